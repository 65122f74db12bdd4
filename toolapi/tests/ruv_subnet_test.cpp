// Tests of a subnet's background map, grid and view as a tool reads and
// changes them, of link consistency marks, and of the progress bar and
// the registry of global state pointers.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "ruv_fixture.h"
#include "yargfx.h"

using namespace ruvtest;
namespace drv = hux::driver;

namespace {

// Fixture for the cases below. Its helpers turn a site into the handle a tool would hold, and go
// back from the handle through obj_ptr to the editor's own record, so a case can make a call
// through the tool interface and then compare the answer with the stored fields. The model's saved
// flag and the driver's counters serve as witnesses: a case sets or reads them first, makes the
// call, and checks what moved.
struct Subnets : Ruv {
    Subnets() : Ruv(true) {}

    RuvT_Obj_Handle top_h() { return h(top()); }
    /* A subnet inside the top one, turned to meters. */
    RuvT_Obj_Handle metric(const char *name, int parent = 0) {
        // The unit is set through the same call that the grid cases test. The check is an EXPECT
        // because ASSERT needs a function returning void, so a failure here is reported and the
        // case goes on.
        RuvT_Obj_Handle s = h(site(NtC_Site_Fixed_Subnet, name, parent, 10, 10));
        EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(s, RuvC_Nt_Grid_Units_Op,
                                                    RuvC_Nt_Grid_Unit_Meters),
                  1);
        return s;
    }
    // obj_ptr is cast without a check, so id_of, data, view and views may be given only handles of
    // sites, and the last three only handles of subnets.
    static int id_of(RuvT_Obj_Handle s) { return static_cast<NtT_Site *>(s.obj_ptr)->id; }
    static NtT_Subnet_Data *data(RuvT_Obj_Handle s) {
        return static_cast<NtT_Site *>(s.obj_ptr)->subnet_data;
    }
    // Fetch this again after a zoom: the zoom pushes another view, and a pointer taken before it
    // still names the older one.
    static NtT_Map_View *view(RuvT_Obj_Handle s) { return nt_subnet_map_view(data(s)); }
    static int views(RuvT_Obj_Handle s) { return data(s)->bkg_desc.views->count; }
    void map_file(const char *name, const char *text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a case asks for the map.
        std::ofstream(dir + "/" + name + ".map") << text;
    }
    // A running total of the driver; cases compare it with a value taken just before the call.
    static int resets() { return drv::counters().resets; }
    /* The point of the view at its scroll position, which a resolution
    ** change keeps. */
    static void kept_point(RuvT_Obj_Handle s, double *x, double *y) {
        // The scroll fraction becomes an offset in subnet units, added to the view's origin. With
        // sbar_x 0.25, x_dir 1 and resolution 2 the offset is 0.25 * 10000 / 2 = 1250; at
        // resolution 6 it would be about 417, so the point stays put only if the origin or the
        // fraction moves with the resolution.
        NtT_Map_View *v = view(s);
        NtT_Subnet_Data *d = data(s);
        *x = v->minx_x + v->sbar_x * 10000 / (d->x_dir * v->resolution);
        *y = v->minx_y + v->sbar_y * 10000 / (d->y_dir * v->resolution);
    }
    /* The model written to its file text and read back into a new model:
    ** 1 when the reader takes it. */
    int reads_back() {
        size_t size = 0;
        char *text = nt_model_file_text(m(), &size);
        // A model that gives no text answers -1, distinct from the reader's 1. The return comes
        // before the second model is set up, so there is nothing to free yet.
        if (text == nullptr) return -1;
        NtT_Model back{};
        nt_model_init(&back);
        int rc = nt_model_file_text_read(&back, text, size, "test");
        // The second model is freed whether or not the reader took the text, and the text itself
        // goes back through Kel_Free_Memory.
        nt_model_free(&back);
        Kel_Free_Memory(text);
        return rc;
    }
};

/* ========================================================================
** Grid properties
*/
TEST_F(Subnets, GridValuesOutsideTheirCodesAreRefusedAndLeaveTheSavedFlag) {
    RuvT_Obj_Handle s = metric("s");
    // One call and its expected outcome. Only one of dbl and code is passed, chosen by op; the
    // other is filler. stored holds tenths for the double operations, so 2.5 is written as 25.
    struct Case {
        int op;
        double dbl;
        int code;
        const char *print; /* null: accepted */
        int stored;        /* the code or tenths of the value read back */
    };
    // The code rows sit on both sides of each range's ends: 2344 and 2348 are refused, 2345 and
    // 2347 taken. 1e-300 is positive and finite, yet still refused as a resolution. Order matters:
    // accepted rows change the view for the rows after them, and the last accepted style, colour
    // and unit are what the checks after the loop expect.
    const Case cases[] = {
        {RuvC_Nt_Grid_Division_Op, 0.0, 0, "invalid grid step value", 0},
        {RuvC_Nt_Grid_Division_Op, -1.0, 0, "invalid grid step value", 0},
        {RuvC_Nt_Grid_Division_Op, NAN, 0, "invalid grid step value", 0},
        {RuvC_Nt_Grid_Division_Op, INFINITY, 0, "invalid grid step value", 0},
        {RuvC_Nt_Grid_Division_Op, 2.5, 0, nullptr, 25},
        {RuvC_Nt_Grid_Resolution_Op, 0.0, 0, "invalid grid resolution value", 0},
        {RuvC_Nt_Grid_Resolution_Op, -3.0, 0, "invalid grid resolution value", 0},
        {RuvC_Nt_Grid_Resolution_Op, INFINITY, 0, "invalid grid resolution value", 0},
        {RuvC_Nt_Grid_Resolution_Op, 1e-300, 0, "invalid grid resolution value", 0},
        {RuvC_Nt_Grid_Resolution_Op, 4.0, 0, nullptr, 40},
        {RuvC_Nt_Grid_Draw_Style_Op, 0, 2344,
         "Invalid nt grid draw style. | Must be an RuvT_Nt_Grid_Draw_Style.", 0},
        {RuvC_Nt_Grid_Draw_Style_Op, 0, 2348,
         "Invalid nt grid draw style. | Must be an RuvT_Nt_Grid_Draw_Style.", 0},
        {RuvC_Nt_Grid_Draw_Style_Op, 0, 2345, nullptr, 2345},
        {RuvC_Nt_Grid_Draw_Style_Op, 0, 2347, nullptr, 2347},
        {RuvC_Nt_Grid_Color_Op, 0, 3455,
         "Invalid nt grid draw color. | Must be an RuvT_Nt_Grid_Draw_Color.", 0},
        {RuvC_Nt_Grid_Color_Op, 0, 3520,
         "Invalid nt grid draw color. | Must be an RuvT_Nt_Grid_Draw_Color.", 0},
        {RuvC_Nt_Grid_Color_Op, 0, 3456, nullptr, 3456},
        {RuvC_Nt_Grid_Color_Op, 0, 3519, nullptr, 3519},
        {RuvC_Nt_Grid_Units_Op, 0, 4566, "Invalid nt grid unit. | Must be an RuvT_Nt_Grid_Unit.",
         0},
        {RuvC_Nt_Grid_Units_Op, 0, 4572, "Invalid nt grid unit. | Must be an RuvT_Nt_Grid_Unit.",
         0},
        {RuvC_Nt_Grid_Units_Op, 0, 4571, nullptr, 4571},
        {1233, 0, 0, "invalid nt grid set/get operation code", 0},
        {1239, 0, 0, "invalid nt grid set/get operation code", 0},
    };
    for (const Case &c : cases) {
        // A copy, not a pointer, so that a refused call can be compared with the view as it stood.
        // It is taken anew for each row because accepted rows change the view.
        NtT_Map_View before = *view(s);
        // Starting from 1 makes both outcomes visible: a refusal must leave it, an accepted value
        // must clear it to 0.
        m()->saved = 1;
        int rc = -1;
        Lines p = prints_of([&] {
            // The type of the value follows the operation: a double for step and resolution, an
            // int for the rest. The two calls cannot share one conditional argument, since C++
            // would convert the int to a double.
            bool dbl = c.op == RuvC_Nt_Grid_Division_Op || c.op == RuvC_Nt_Grid_Resolution_Op;
            rc = dbl ? Ruv_Nt_Subnet_Grid_Properties_Set(s, c.op, c.dbl)
                     : Ruv_Nt_Subnet_Grid_Properties_Set(s, c.op, c.code);
        });
        // Names the row in the failure messages of the checks that follow.
        SCOPED_TRACE(std::to_string(c.op) + " " + std::to_string(c.dbl) + " " +
                     std::to_string(c.code));
        if (c.print) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(p, Lines{std::string("2 Network Subpackage: ") + c.print});
            EXPECT_EQ(m()->saved, 1);
            EXPECT_EQ(view(s)->grid_step, before.grid_step);
            EXPECT_EQ(view(s)->resolution, before.resolution);
            EXPECT_EQ(view(s)->grid_style, before.grid_style);
            EXPECT_EQ(view(s)->grid_color, before.grid_color);
            continue;
        }
        EXPECT_EQ(rc, 1);
        EXPECT_EQ(p, Lines{});
        EXPECT_EQ(m()->saved, 0);
        if (c.op == RuvC_Nt_Grid_Division_Op || c.op == RuvC_Nt_Grid_Resolution_Op) {
            double got = 0;
            EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(s, c.op, &got), 1);
            EXPECT_DOUBLE_EQ(got * 10, c.stored);
        } else {
            int got = 0;
            EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(s, c.op, &got), 1);
            EXPECT_EQ(got, c.stored);
        }
    }
    /* What was stored is what the model file keeps. */
    EXPECT_EQ(view(s)->grid_style, 2);
    // The view keeps a code as its distance from the first one accepted: colour 3519 - 3456 = 63,
    // and style 2347 - 2345 = 2 above.
    EXPECT_EQ(view(s)->grid_color, 63);
    EXPECT_EQ(data(s)->unit, NtC_Unit_Miles);
    EXPECT_EQ(reads_back(), 1);
}

TEST_F(Subnets, GridGetCodesAndItsRefusals) {
    RuvT_Obj_Handle s = metric("s");
    int code = 0;
    EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(top_h(), RuvC_Nt_Grid_Units_Op, &code), 1);
    EXPECT_EQ(code, RuvC_Nt_Grid_Unit_Degrees);
    EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(s, RuvC_Nt_Grid_Units_Op, &code), 1);
    EXPECT_EQ(code, RuvC_Nt_Grid_Unit_Meters);
    /* A node, and an unknown code, are refused with nothing written. */
    RuvT_Obj_Handle n = h(site(NtC_Site_Fixed_Node, "n"));
    // A value that is no unit code, so a write by a refused call would show.
    code = -7;
    // Both calls run under one capture, so the expected lines stand in call order. The expected
    // list needs its outer parentheses, because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(prints_of([&] {
                  EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(n, RuvC_Nt_Grid_Units_Op, &code), 0);
                  EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(s, 1240, &code), 0);
              }),
              (Lines{"2 Network Subpackage: invalid ruv object handle type",
                     "2 Network Subpackage: invalid nt grid set/get operation code"}));
    EXPECT_EQ(code, -7);
    /* Without a view only the unit reads. */
    KelT_Ll_Desc *stack = data(s)->bkg_desc.views;
    KelT_Ll_Desc *none = Kel_Ll_Create();
    // The real view list is set aside and an empty one put in its place. It has to be put back
    // before the empty one is destroyed, or the subnet would be left pointing at freed memory.
    data(s)->bkg_desc.views = none;
    double step = -1;
    EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(s, RuvC_Nt_Grid_Division_Op, &step), 0);
    EXPECT_EQ(step, -1);
    // The unit belongs to the subnet's own record, not to a view, so it still reads with the list
    // empty.
    EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(s, RuvC_Nt_Grid_Units_Op, &code), 1);
    EXPECT_EQ(prints_of([&] {
                  EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(s, RuvC_Nt_Grid_Division_Op, 1.0), 0);
              }),
              Lines{"2 Network Subpackage: No map view data."});
    data(s)->bkg_desc.views = stack;
    Kel_Ll_Destroy(none);
}

TEST_F(Subnets, ColourOfADisabledGridIsStoredWithoutARedraw) {
    ASSERT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(top_h(), RuvC_Nt_Grid_Draw_Style_Op,
                                                RuvC_Nt_Grid_Style_Disabled),
              1);
    // Taken after the style change, so a redraw caused by that change is not counted against the
    // colour.
    int before = resets();
    EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(top_h(), RuvC_Nt_Grid_Color_Op, 3500), 1);
    // 3500 - 3456 = 44: the colour is stored although the grid is disabled.
    EXPECT_EQ(view(top_h())->grid_color, 44);
    EXPECT_EQ(resets(), before);
    /* A dashed grid of the subnet shown is redrawn. */
    Ruv_Nt_Subnet_Grid_Properties_Set(top_h(), RuvC_Nt_Grid_Draw_Style_Op,
                                      RuvC_Nt_Grid_Style_Dashed);
    before = resets();
    EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(top_h(), RuvC_Nt_Grid_Color_Op, 3501), 1);
    EXPECT_EQ(resets(), before + 1);
    /* A subnet that is not shown is never redrawn. */
    RuvT_Obj_Handle s = metric("s");
    before = resets();
    EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(s, RuvC_Nt_Grid_Division_Op, 3.0), 1);
    EXPECT_EQ(resets(), before);
}

TEST_F(Subnets, AResolutionChangeKeepsThePointAtTheScrollPosition) {
    RuvT_Obj_Handle s = metric("s");
    // Two different fractions, neither of them zero, so that the scroll position counts and a
    // mix-up of the axes would show.
    view(s)->sbar_x = 0.25;
    view(s)->sbar_y = 0.75;
    double x0, y0, x1, y1;
    kept_point(s, &x0, &y0);
    double r0 = view(s)->resolution;
    ASSERT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(s, RuvC_Nt_Grid_Resolution_Op, r0 * 3), 1);
    kept_point(s, &x1, &y1);
    // The tolerance grows with the size of the coordinate, as the rounding error of a double does.
    EXPECT_NEAR(x1, x0, 1e-9 * (1 + std::fabs(x0)));
    EXPECT_NEAR(y1, y0, 1e-9 * (1 + std::fabs(y0)));
    EXPECT_DOUBLE_EQ(view(s)->resolution, r0 * 3);
    /* In degrees, the y axis pointing up, the same. */
    kept_point(top_h(), &x0, &y0);
    ASSERT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(top_h(), RuvC_Nt_Grid_Resolution_Op, 7.5), 1);
    kept_point(top_h(), &x1, &y1);
    EXPECT_NEAR(x1, x0, 1e-9);
    EXPECT_NEAR(y1, y0, 1e-9);
}

TEST_F(Subnets, UnitChangesTheEditorRefusesAnswerZeroAndLeaveTheSavedFlag) {
    RuvT_Obj_Handle s = metric("s");
    // This one lies inside s, which is in meters, so it is the subnet that may not turn to
    // degrees.
    RuvT_Obj_Handle inner = h(site(NtC_Site_Fixed_Subnet, "inner", id_of(s), 1, 1));
    struct Case {
        RuvT_Obj_Handle sub;
        int unit;
        int rc;
    };
    /* The top subnet stays in degrees; degrees only inside degrees. */
    for (Case c : {Case{top_h(), RuvC_Nt_Grid_Unit_Meters, 0},
                   Case{inner, RuvC_Nt_Grid_Unit_Degrees, 0},
                   Case{top_h(), RuvC_Nt_Grid_Unit_Degrees, 1},
                   Case{s, RuvC_Nt_Grid_Unit_Meters, 1}, Case{inner, RuvC_Nt_Grid_Unit_Feet, 1}}) {
        int unit_before = data(c.sub)->unit;
        m()->saved = 1;
        // Earlier prints are dropped, so the check that the editor says why sees only what this
        // call printed.
        KelX_Errors_Clear();
        EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(c.sub, RuvC_Nt_Grid_Units_Op, c.unit), c.rc)
            << c.unit;
        // Setting the unit a subnet already has, as the rows for the top subnet in degrees and for
        // s in meters do, counts as a change and clears the flag too.
        EXPECT_EQ(m()->saved, c.rc == 1 ? 0 : 1) << c.unit;
        if (c.rc == 0) {
            EXPECT_EQ(data(c.sub)->unit, unit_before);
            EXPECT_FALSE(prints().empty()) << "the editor says why";
        } else {
            // The stored unit is the tool's code less the code for degrees, so degrees are stored
            // as 0.
            EXPECT_EQ(data(c.sub)->unit, c.unit - RuvC_Nt_Grid_Unit_Degrees);
        }
    }
}

TEST_F(Subnets, GridSetNeedsAnInstalledSubnet) {
    // Created but put in no model, so this case has to destroy it itself at the end.
    RuvT_Obj_Handle loose = Ruv_Obj_Create(RuvC_Obj_Type_Subnet_Fix);
    ASSERT_FALSE(Ruv_Obj_Invalid(loose));
    EXPECT_EQ(prints_of([&] {
                  EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Set(loose, RuvC_Nt_Grid_Division_Op,
                                                              1.0),
                            0);
              }),
              Lines{"2 Network Subpackage: Cannot set grid properties until | subnet has been "
                    "installed."});
    /* Reading it works. */
    int unit = 0;
    EXPECT_EQ(Ruv_Nt_Subnet_Grid_Properties_Get(loose, RuvC_Nt_Grid_Units_Op, &unit), 1);
    Ruv_Obj_Destroy(loose);
}

/* ========================================================================
** The view's corners
*/
TEST_F(Subnets, AZoomPushesAViewShowingTheWholeArea) {
    RuvT_Obj_Handle s = metric("s");
    int id = id_of(s);
    // One link belongs to the subnet zoomed and the other to the top one. Both are marked as
    // drawn, and the zoom must clear the mark of the first only.
    NtT_Link *inside = link(NtC_Link_Duplex, "in", site(NtC_Site_Fixed_Node, "a", id),
                            site(NtC_Site_Fixed_Node, "b", id), id);
    NtT_Link *outside =
        link(NtC_Link_Duplex, "out", site(NtC_Site_Fixed_Node, "c"), site(NtC_Site_Fixed_Node, "d"));
    inside->link_drawn = outside->link_drawn = 1;
    int pixel_bbox[4];
    // The window's size enters the resolution, so it is set to known numbers for this case and put
    // back at the end.
    memcpy(pixel_bbox, m()->pixel_bbox, sizeof pixel_bbox);
    const int zone[4] = {0, 0, 800, 400}; /* 801 by 401 pixels */
    memcpy(m()->pixel_bbox, zone, sizeof zone);
    int n = views(s);
    double grid = view(s)->grid_step;
    m()->saved = 1;
    ASSERT_EQ(Ruv_Nt_Subnet_View_Coords_Set(s, 0, 0, 100, 50), 1);
    EXPECT_EQ(views(s), n + 1);
    // The smaller ratio wins so that the whole area fits: 801 / 100 = 8.01 against 401 / 50 =
    // 8.02.
    EXPECT_DOUBLE_EQ(view(s)->resolution, 8.01); /* min(801 / 100, 401 / 50) */
    // The pushed view takes over the grid step of the one it covers.
    EXPECT_EQ(view(s)->grid_step, grid);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(inside->link_drawn, 0);
    EXPECT_EQ(outside->link_drawn, 1);
    double ulx, uly, lrx, lry;
    ASSERT_EQ(Ruv_Nt_Subnet_View_Coords_Get(s, &ulx, &uly, &lrx, &lry), 1);
    EXPECT_NEAR(ulx, 0, 1e-9);
    EXPECT_NEAR(uly, 0, 1e-9);
    EXPECT_NEAR(lrx, 100, 1e-9);
    // Width decided the resolution, so the height has room to spare: 401 / 8.01 is about 50.06,
    // slightly past the 50 asked for.
    EXPECT_NEAR(lry, 401 / 8.01, 1e-9);
    EXPECT_EQ(reads_back(), 1);
    memcpy(m()->pixel_bbox, pixel_bbox, sizeof pixel_bbox);
}

TEST_F(Subnets, ZoomRefusalsPushNothing) {
    RuvT_Obj_Handle s = metric("s");
    struct Case {
        RuvT_Obj_Handle sub;
        double ulx, uly, lrx, lry;
        const char *print;
        int rc;
    };
    const char *upside = "2 Network Subpackage: right-bottom corner is above/left of left-top "
                         "corner on zoom";
    const char *span = "4 Network Subpackage: subnet coordinates are out of span on zoom";
    // rc is both the expected answer and the number of views pushed. A corner out of span is only
    // reported: the zoom still goes ahead and answers 1. NaN equals nothing, so that row is not
    // caught as an equal edge but refused with the print for corners the wrong way round.
    for (Case c : {
             Case{s, 5, 0, 5, 10, "4 Network Subpackage: ul_x == lr_x on zoom", 0},
             Case{s, 0, 5, 10, 5, "4 Network Subpackage: ul_y == lr_y on zoom", 0},
             Case{s, 0, 10, 10, 0, upside, 0},  /* meters: y grows downwards */
             Case{s, 10, 0, 0, 10, upside, 0},
             Case{s, 0, NAN, 10, 10, upside, 0},
             Case{top_h(), -10, 0, 10, 10, upside, 0}, /* degrees: y grows upwards */
             Case{top_h(), -200, 50, -100, 10, span, 1},
             Case{top_h(), -10, 95, 10, 10, span, 1},
             Case{top_h(), -10, 10, 10, -10, nullptr, 1},
         }) {
        // Counted again for each row, since the accepted rows leave their views on the list.
        int n = views(c.sub);
        int rc = -1;
        Lines p = prints_of([&] { rc = Ruv_Nt_Subnet_View_Coords_Set(c.sub, c.ulx, c.uly, c.lrx, c.lry); });
        SCOPED_TRACE(std::to_string(c.ulx) + "," + std::to_string(c.uly) + " " +
                     std::to_string(c.lrx) + "," + std::to_string(c.lry));
        EXPECT_EQ(rc, c.rc);
        EXPECT_EQ(p, c.print ? Lines{c.print} : Lines{});
        EXPECT_EQ(views(c.sub), n + c.rc);
    }
}

TEST_F(Subnets, AZoomOfTheSubnetShownScrollsTheWindowThere) {
    int before = resets();
    ASSERT_EQ(Ruv_Nt_Subnet_View_Coords_Set(top_h(), -20, 20, 20, -20), 1);
    EXPECT_GT(resets(), before);
    double ulx, uly, lrx, lry;
    ASSERT_EQ(Ruv_Nt_Subnet_View_Coords_Get(top_h(), &ulx, &uly, &lrx, &lry), 1);
    EXPECT_NEAR(ulx, -20, 1e-6);
    EXPECT_NEAR(uly, 20, 1e-6);
    // The lower right corner depends on the shape of the window, as the 401 / 8.01 above shows, so
    // only its side is checked.
    EXPECT_GT(lrx, ulx);
    EXPECT_LT(lry, uly);
}

TEST_F(Subnets, ZoomsFarOutsideTheModelStillReadBack) {
    RuvT_Obj_Handle s = metric("s");
    ASSERT_EQ(Ruv_Nt_Subnet_View_Coords_Set(s, -1e15, -1e15, 1e15, 1e15), 1);
    // Near 1e14 neighbouring doubles are 1/64 apart, so 1e14 + 1 is still a different number and
    // the corners do not count as equal. The two zooms leave one view with a tiny resolution and
    // one with a far larger one for the file text to carry.
    ASSERT_EQ(Ruv_Nt_Subnet_View_Coords_Set(s, 1e14, 1e14, 1e14 + 1, 1e14 + 1), 1);
    EXPECT_EQ(reads_back(), 1);
}

/* ========================================================================
** Background maps
*/
int Recoveries = 0;
// The handler is a plain function pointer and can capture nothing, so it counts in a global that
// the case sets to 0 before use.
void count_recovery(int) { Recoveries++; }

TEST_F(Subnets, AMapThatCannotLoadLeavesNoneAndNoRecoveryRunsMeanwhile) {
    map_file("coast", "map 1\nline -10 10 0 0 10 10\n");
    RuvT_Obj_Handle s = top_h();
    Kel_Error_Reg_Recov_Handler(count_recovery);
    Recoveries = 0;
    m()->saved = 1;
    EXPECT_EQ(Ruv_Nt_Subnet_Map_Set(s, "coast"), 1);
    EXPECT_STREQ(Ruv_Nt_Subnet_Map_Get(s), "coast");
    // An ASSERT, because the next line reads through the pointer.
    ASSERT_NE(data(s)->bkg_desc.map, nullptr);
    EXPECT_STREQ(data(s)->bkg_desc.map->name, "coast");
    EXPECT_EQ(m()->saved, 0);

    m()->saved = 1;
    KelX_Errors_Clear();
    // The failed load also drops the coast map set before it; the subnet does not fall back to the
    // old one.
    EXPECT_EQ(Ruv_Nt_Subnet_Map_Set(s, "nowhere"), 0);
    EXPECT_EQ(Ruv_Nt_Subnet_Map_Get(s), nullptr);
    char map[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, top()->attr_obj, "map", map);
    // The attribute holds the word "none", which Ruv_Nt_Subnet_Map_Get turns into a null answer.
    EXPECT_STREQ(map, "none");
    EXPECT_EQ(data(s)->bkg_desc.map, nullptr);
    EXPECT_EQ(data(s)->bkg_loaded, 0);
    // Unlike a refused grid value, a failed map changes the subnet, so the flag is cleared
    // although the call answered 0.
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Recoveries, 0); /* the load's prints ran no recovery */
    // The handler registered above must still be the one in place after both loads. It is then
    // taken out so that later cases do not run it.
    EXPECT_EQ(Kel_Error_Recov_Handler_Get(), &count_recovery);
    Kel_Error_Reg_Recov_Handler(nullptr);
    /* "None" in any case reads as no map. */
    obj_attr_set_str(top()->attr_obj, "map", 0, "NoNe");
    EXPECT_EQ(Ruv_Nt_Subnet_Map_Get(s), nullptr);
}

TEST_F(Subnets, ASubnetInNoModelTakesItsMapFromTheCache) {
    map_file("isle", "map 1\nline 0 0 1 1\n");
    RuvT_Obj_Handle a = Ruv_Obj_Create(RuvC_Obj_Type_Subnet_Fix);
    RuvT_Obj_Handle b = Ruv_Obj_Create(RuvC_Obj_Type_Subnet_Fix);
    EXPECT_EQ(Ruv_Nt_Subnet_Map_Set(a, "isle"), 1);
    // With the file gone, the second subnet can get the map only from what the first load kept.
    std::remove((dir + "/isle.map").c_str());
    EXPECT_EQ(Ruv_Nt_Subnet_Map_Set(b, "isle"), 1); /* read once, kept */
    EXPECT_STREQ(Ruv_Nt_Subnet_Map_Get(b), "isle");
    /* Each subnet owns its own record. */
    EXPECT_NE(data(a)->bkg_desc.map, data(b)->bkg_desc.map);
    EXPECT_EQ(Ruv_Nt_Subnet_Map_Set(a, "lost"), 0);
    EXPECT_EQ(Ruv_Nt_Subnet_Map_Get(a), nullptr);
    Ruv_Obj_Destroy(a);
    Ruv_Obj_Destroy(b);
    // The kept map outlives both subnets, so it is emptied here; otherwise a later case asking for
    // this name could be given it without a file.
    YarX_Depot_Empty(YarI_Map_Model_Depot);
}

TEST_F(Subnets, ClearEmptiesTheSubnetAndRefusesOtherObjects) {
    RuvT_Obj_Handle s = metric("s");
    int id = id_of(s);
    site(NtC_Site_Fixed_Node, "a", id);
    site(NtC_Site_Fixed_Node, "b", id);
    RuvT_Obj_Handle kept = h(site(NtC_Site_Fixed_Node, "kept"));
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(s, RuvC_Obj_Mtype_All), 2);
    EXPECT_EQ(Ruv_Nt_Subnet_Clear(s), 1);
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(s, RuvC_Obj_Mtype_All), 0);
    // A node is refused, and the name check after it shows that it survived both this call and the
    // clearing of its sibling subnet.
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Nt_Subnet_Clear(kept), 0); }),
              Lines{"2 Network Subpackage: invalid ruv object handle type"});
    EXPECT_EQ(name_of(kept), "kept");
}

/* ========================================================================
** Link consistency marks
*/
TEST_F(Subnets, LinkMarksAreOneBlankLineOrNone) {
    NtT_Link *l = link(NtC_Link_Duplex, "l", site(NtC_Site_Fixed_Node, "a"),
                       site(NtC_Site_Fixed_Node, "b"));
    RuvT_Obj_Handle lh = h(l);
    // Fetches the list on each call rather than holding the pointer, since setting a mark replaces
    // the list. A link without one gives an empty result.
    auto lines = [&] {
        Lines out;
        const KelT_Textlist *t = Ruv_Nt_Link_Consistency_Error_Msg_Get(lh);
        for (int i = 0; t && i < Kel_Textlist_Count(t); i++)
            out.push_back(Kel_Textlist_Line_Get(t, i));
        return out;
    };
    EXPECT_EQ(Ruv_Nt_Link_Consistency_Get(lh), 0);
    // The mark is the presence of a message list, not a number: any non-zero value leaves one
    // blank line, so 5 reads back as 1, and 0 takes the list away.
    EXPECT_EQ(Ruv_Nt_Link_Consistency_Set(lh, 5), 1);
    EXPECT_EQ(Ruv_Nt_Link_Consistency_Get(lh), 1);
    EXPECT_EQ(lines(), Lines{" "});
    EXPECT_EQ(Ruv_Nt_Link_Consistency_Set(lh, 0), 1);
    EXPECT_EQ(Ruv_Nt_Link_Consistency_Error_Msg_Get(lh), nullptr);
    EXPECT_EQ(Ruv_Nt_Link_Consistency_Get(lh), 0);

    KelT_Textlist *mine = Kel_Textlist_Create();
    for (const char *t : {"one", "two", "three"}) Kel_Textlist_Append(mine, t);
    EXPECT_EQ(Ruv_Nt_Link_Consistency_Error_Msg_Set(lh, mine), 1);
    EXPECT_EQ(lines(), (Lines{"one", "two", "three"}));
    EXPECT_NE(Ruv_Nt_Link_Consistency_Error_Msg_Get(lh), mine); /* a copy */
    // Setting the mark again replaces the three messages with the single blank line instead of
    // keeping them.
    EXPECT_EQ(Ruv_Nt_Link_Consistency_Set(lh, 1), 1);
    EXPECT_EQ(lines(), Lines{" "});
    EXPECT_EQ(Kel_Textlist_Count(mine), 3); /* the tool's list is its own */
    Kel_Textlist_Destroy(mine);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Nt_Link_Consistency_Error_Msg_Set(lh, nullptr), 0); }),
              Lines{"2 Network Link Consistency Subpackage: Message text list is NIL"});
    // The refused null list left the earlier mark as it was.
    EXPECT_EQ(lines(), Lines{" "});

    int flushes = drv::counters().gfx_flushes;
    Ruv_Nt_Link_Consistency_Update_Display();
    EXPECT_EQ(drv::counters().gfx_flushes, flushes + 1);
}

TEST_F(Subnets, LinkMarksRefuseEveryHandleButALink) {
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n");
    const std::string not_link = "2 Network Link Consistency Subpackage: object is not a link";
    const std::string invalid = "2 Network Link Consistency Subpackage: invalid ruv object handle";
    // A real list with a line in it, so the refusal can come only from the handle and not from the
    // check for a null list.
    KelT_Textlist *msg = Kel_Textlist_Create();
    Kel_Textlist_Append(msg, "why");
    for (const auto &[handle, print] : {std::pair{h(n), not_link}, std::pair{ruv_obj_invalid(), invalid}}) {
        const auto hd = handle; /* a lambda may not capture a structured binding (clang) */
        // Each of the four calls must print its complaint once, hence four equal lines for one
        // handle.
        EXPECT_EQ(prints_of([&] {
                      EXPECT_EQ(Ruv_Nt_Link_Consistency_Set(hd, 1), 0);
                      EXPECT_EQ(Ruv_Nt_Link_Consistency_Get(hd), 0);
                      EXPECT_EQ(Ruv_Nt_Link_Consistency_Error_Msg_Set(hd, msg), 0);
                      EXPECT_EQ(Ruv_Nt_Link_Consistency_Error_Msg_Get(hd), nullptr);
                  }),
                  (Lines{print, print, print, print}));
    }
    Kel_Textlist_Destroy(msg);
}

/* ========================================================================
** Progress bar, global state pointers, windows over the canvas
*/
TEST_F(Subnets, AProgressBarWhoseMaximumChangesEndsFull) {
    // The driver keeps the bars of earlier cases too, so the new one is found by count and taken
    // from the end.
    size_t before = drv::progress_bars().size();
    Ruv_Progress_Bar_Start("Checking", 15);
    for (int i = 0; i < 15; i++) Ruv_Progress_Bar_Advance(1);
    // The maximum changes when the bar already stands at 15 of 15. The five advances that follow
    // must then bring the sum to 15 + 5 = 20.
    Ruv_Progress_Bar_End_Change(20);
    for (int i = 0; i < 5; i++) Ruv_Progress_Bar_Advance(1);
    Ruv_Progress_Bar_End();
    auto bars = drv::progress_bars();
    ASSERT_EQ(bars.size(), before + 1);
    // Refers into the local copy of the list, so it stays valid while the driver is called again
    // below.
    const drv::Progress &bar = bars.back();
    EXPECT_EQ(bar.title, "Checking");
    EXPECT_EQ(bar.total, 20);
    int sum = 0;
    for (int a : bar.advances) sum += a;
    EXPECT_EQ(sum, bar.total);
    EXPECT_TRUE(bar.ended);
    /* With no bar open a change is nothing. */
    Ruv_Progress_Bar_End_Change(99);
    EXPECT_EQ(drv::progress_bars().back().total, 20);
}

/* The registry lives as long as the process: each case uses names of
** its own and takes them out again. */
TEST_F(Subnets, StatePointersAreUniqueByNameAndKeptInNameOrder) {
    int one = 1, two = 2, three = 3, four = 4;
    // Preset to a known address, so that a failed lookup can be seen to leave it alone.
    void *got = &one;
    EXPECT_EQ(Ruv_State_Pointer_Get("spam", &got), 0);
    EXPECT_EQ(got, &one); /* untouched */
    EXPECT_EQ(Ruv_State_Pointer_Deregister("spam"), 0);
    // Registered as b, a, c, d, so the order a, b, c, d read below comes from the registry and not
    // from the calls.
    EXPECT_EQ(Ruv_State_Pointer_Register("b", &two), 1);
    EXPECT_EQ(Ruv_State_Pointer_Register("a", &one), 1);
    EXPECT_EQ(Ruv_State_Pointer_Register("c", &three), 1);
    EXPECT_EQ(Ruv_State_Pointer_Register("d", &four), 1);
    // A name in use is refused without a print, and the first pointer stays, as the lookup that
    // follows shows.
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_State_Pointer_Register("d", nullptr), 0); }), Lines{});
    EXPECT_EQ(Ruv_State_Pointer_Get("d", &got), 1);
    EXPECT_EQ(got, &four);
    const char *names[8];
    int n = ruv_state_pointer_names(names, 8);
    // Guards the four reads from names. It also needs other cases to have taken their own names
    // out again.
    ASSERT_EQ(n, 4);
    EXPECT_EQ((Lines{names[0], names[1], names[2], names[3]}), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(Ruv_State_Pointer_Deregister("c"), 1);
    EXPECT_EQ(Ruv_State_Pointer_Deregister("c"), 0);
    EXPECT_EQ(Ruv_State_Pointer_Get("c", &got), 0);
    EXPECT_EQ(got, &four);
    /* Names are exact: case counts. */
    EXPECT_EQ(Ruv_State_Pointer_Get("A", &got), 0);
    EXPECT_EQ(prints(), Lines{});
    // "a" is registered at this point, so the null destination is the one reason left to refuse.
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_State_Pointer_Get("a", nullptr), 0); }),
              Lines{"2 Ruv Programmatic Editor Interface / Global State Subpackage: Illegal nil "
                    "state pointer passed into function"});
    for (const char *name : {"a", "b", "d"}) EXPECT_EQ(Ruv_State_Pointer_Deregister(name), 1);
    EXPECT_EQ(ruv_state_pointer_names(names, 8), 0);
}

TEST_F(Subnets, DialogsOverTheCanvasHideAndShowAgain) {
    // Copied by value before and after, because the driver's counters run on from earlier cases
    // and only the difference counts.
    drv::Counters before = drv::counters();
    Ruv_State_Dialogs_Hide();
    Ruv_State_Dialogs_Show();
    drv::Counters after = drv::counters();
    EXPECT_EQ(after.sensarea_hides, before.sensarea_hides + 1);
    EXPECT_EQ(after.sensarea_shows, before.sensarea_shows + 1);
    EXPECT_EQ(after.sensarea_box.x1, -20000);
    EXPECT_EQ(after.sensarea_box.y2, 20000);
}

} // namespace
