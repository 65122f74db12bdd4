// Tests of the annotation bridge: the callbacks the network editor gives the
// annotation library when it is installed, the mapping between canvas
// pixels and a subnet's units, annotation names, finding annotations and
// their coordinate conversions, and an annotation made through the
// annotation library landing in the model and on the canvas.
#include <dlfcn.h>

#include <cmath>
#include <string>
#include <vector>

#include "nme_testkit_netenv.h"

namespace {
using namespace tk;

/* ------------------------------------------------------------------------
** The fixture: the placing fixture's environment, with the object table
** extended by the real annotation sets of the attribute tables library
** (loaded by name, as the host loads it).
*/
struct Annot_Rows {
    std::vector<AttrT_Object_Row> rows;
    bool ok = false;
    Annot_Rows() {
        std::string lib = std::string(NME_BINARY_DIR) + "/lib/libsilta.so";
        void *h = dlopen(lib.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!h) return;
        const char *names[3][2] = {{"AnnotI_Shape_Static_Attr_Def", "AnnotI_Shape_Attr_Def"},
                                   {"AnnotI_Line_Static_Attr_Def", "AnnotI_Line_Attr_Def"},
                                   {"AnnotI_Text_Static_Attr_Def", "AnnotI_Text_Attr_Def"}};
        const int counts[3] = {8, 7, 9};
        tk::net_table_install();
        KelX_Error_Echo_Set(0); /* the rows the table lacks are asked for below */
        rows.resize(56);
        for (int id = 0; id < 53; id++) { /* every row installed before stays */
            rows[id] = AttrT_Object_Row{nullptr, nullptr, 0, nullptr, id, 0};
            int count = obj_attr_def_count_get(id);
            AttrT_Def *defs = count > 0 ? obj_attr_def_array_get(id) : nullptr;
            if (defs) rows[id] = AttrT_Object_Row{defs[0].sdef, defs, count, nullptr, id, 0};
        }
        for (int k = 0; k < 3; k++) {
            auto *sdefs = static_cast<AttrT_Static_Def *>(dlsym(h, names[k][0]));
            auto *defs = static_cast<AttrT_Def *>(dlsym(h, names[k][1]));
            if (!sdefs || !defs) return;
            rows[53 + k] = AttrT_Object_Row{sdefs, defs, counts[k], nullptr, 53 + k, 0};
        }
        KelX_Errors_Clear();
        ok = true;
    }
};

struct AnnotBridge : Canvas {
    void SetUp() override {
        static Annot_Rows *annot_rows = new Annot_Rows; /* for the whole run */
        if (!annot_rows->ok) GTEST_SKIP() << "the attribute tables library cannot be loaded";
        Canvas::SetUp(); /* over the plain table, whose rows the annotation rows extend */
        obj_object_table_set(annot_rows->rows.data(), static_cast<int>(annot_rows->rows.size()));
    }

    /* A fixed subnet of the top subnet in its own unit and resolution,
    ** whose view shows the point (0, 0) at the canvas's upper left. */
    NtT_Site *subnet(const char *name, int unit, double resolution) {
        NtT_Site *s = site(NtC_Site_Fixed_Subnet, name, 0, 10, 10, 20, 20);
        nt_subnet_data_dealloc(s->subnet_data);
        s->subnet_data = nt_subnet_data_alloc();
        nt_subnet_data_init(top()->subnet_data, s, unit, 1.0, resolution, 0, 0);
        nt_map_view_init(view(s), 0, 0, 1.0, resolution, 0, 0, 0, 0);
        return s;
    }
    /* An annotation of the model, made as the model reader makes them. */
    AnnotT_Obj *annot(int type, int parent, const char *name, double x = 0, double y = 0,
                      double w = 0, double h = 0) {
        AnnotT_Obj *a = annot_obj_create(type, parent);
        EXPECT_NE(a, nullptr);
        obj_attr_set_str(a->objptr, "name", 0, name);
        if (type != AnnotC_Line) {
            obj_attr_set_dbl(a->objptr, "x position", 0, x);
            obj_attr_set_dbl(a->objptr, "y position", 0, y);
            obj_attr_set_dbl(a->objptr, "width", 0, w);
            obj_attr_set_dbl(a->objptr, "height", 0, h);
        }
        Kel_Ll_Append_Tail(m()->annot_list, a);
        return a;
    }
    static double dattr(AnnotT_Obj *a, const char *name) {
        double v = 0;
        obj_attr_get(nullptr, a->objptr, name, &v);
        return v;
    }
    static std::string sattr(AnnotT_Obj *a, const char *name) {
        char v[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, a->objptr, name, v);
        return v;
    }
    HuxT_Point to_hux(int parent, double x, double y) {
        double c[2] = {x, y};
        HuxT_Point p = {-1, -1};
        nt_coord_trans_loc_to_hux(m(), parent, c, &p);
        return p;
    }
};

/* ------------------------------------------------------------------------
** The callbacks
*/
/* A record of another editor, registered before the network editor. */
int other_editor_calls = 0;
void other_new_obj(AnnotT_Obj *a) {
    other_editor_calls++;
    Annot_Obj_Destroy(a);
}
int other_id_get() {
    other_editor_calls++;
    return 77;
}

TEST_F(AnnotBridge, InstallRegistersTheNetworkCallbacksOverTheLastEditor) {
    AnnotT_Obj_Handlers other = {};
    other.new_obj_proc = other_new_obj;
    other.current_id_get_proc = other_id_get;
    Annot_Obj_Handlers_Reg(&other);
    other_editor_calls = 0;
    nt_install_env(env);
    EXPECT_EQ(m()->saved, 1); /* installing changes no flag */

    /* The slots the library asks act on the installed network editor. */
    HuxT_Bbox work;
    nt_dimensions_get(&work);
    EXPECT_EQ(work.x1, NtI_Org.x);
    EXPECT_EQ(work.y1, NtI_Org.y);
    EXPECT_EQ(work.x2 - work.x1, Hux_Tool_Width() + 10000);
    EXPECT_EQ(work.y2 - work.y1, Hux_Tool_Height() + 10000);
    HuxT_Point org = {-5, -5};
    nt_current_org_get(&org);
    EXPECT_EQ(org.x, NtI_Org.x);
    EXPECT_EQ(org.y, NtI_Org.y);
    EXPECT_EQ(nt_palette_ptr_get(), &env->annot_palette);
    EXPECT_EQ(nt_current_id_get(), 0);

    /* The palette the library opens goes into this window's slot. */
    Annot_Palette_Open();
    EXPECT_NE(env->annot_palette, nullptr);
    EXPECT_EQ(drv::dialog("Annotation"), env->annot_palette);

    /* A rectangle dragged out on the canvas through the library. */
    Annot_Obj_Create_Rect();
    drv::drag_area(5100, 5100, 5160, 5140);
    EXPECT_EQ(other_editor_calls, 0);
    ASSERT_EQ(m()->annot_list->count, 1);
    auto *a = static_cast<AnnotT_Obj *>(m()->annot_list->items[0]);
    EXPECT_EQ(sattr(a, "name"), "shape_0");
    EXPECT_EQ(a->id, 0);
    EXPECT_EQ(a->unit, NtC_Unit_Degrees);
    EXPECT_EQ(m()->saved, 0);
    /* Its centre is in the top subnet's degrees: pixel (5000 + px, 5000 +
    ** py) is longitude -180 + px / 2, latitude 90 - py / 2. */
    EXPECT_NEAR(dattr(a, "x position"), -180 + 130 / 2.0, 1);
    EXPECT_NEAR(dattr(a, "y position"), 90 - 120 / 2.0, 1);
    EXPECT_NEAR(std::fabs(dattr(a, "width")), 30, 1);
    EXPECT_NEAR(std::fabs(dattr(a, "height")), 20, 1);
    /* ... and it is on the canvas where it was dragged out. */
    bool drawn = false;
    for (const auto &f : drv::display_list())
        if (f.kind == "box" && f.points.size() == 2 && f.points[0].x == 5100 &&
            f.points[0].y == 5100 && f.points[1].x == 5160 && f.points[1].y == 5140)
            drawn = true;
    EXPECT_TRUE(drawn) << drv::svg();
    /* The next one is numbered past it. */
    Annot_Obj_Create_Ellipse();
    drv::drag_area(5300, 5300, 5340, 5340);
    ASSERT_EQ(m()->annot_list->count, 2);
    EXPECT_EQ(sattr(static_cast<AnnotT_Obj *>(m()->annot_list->items[1]), "name"), "shape_1");
}

TEST_F(AnnotBridge, NewAnnotationTakesTheCurrentSubnetAndItsUnit) {
    NtT_Site *km = subnet("far", NtC_Unit_Kilometers, 4);
    nt_subnet_install(km->id);
    m()->saved = m()->backed_up = 1;
    EXPECT_EQ(nt_current_id_get(), km->id);
    Annot_Obj_Create_Rect();
    drv::drag_area(5100, 5100, 5140, 5140);
    ASSERT_EQ(m()->annot_list->count, 1);
    auto *a = static_cast<AnnotT_Obj *>(m()->annot_list->items[0]);
    EXPECT_EQ(a->id, km->id);
    EXPECT_EQ(a->unit, NtC_Unit_Kilometers);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    /* Its size is in kilometers: 40 pixels at 4 pixels per kilometer. */
    EXPECT_NEAR(std::fabs(dattr(a, "width")), 10, 0.5);
    /* The centre maps back onto the dragged box's centre. */
    HuxT_Point c = to_hux(km->id, dattr(a, "x position"), dattr(a, "y position"));
    EXPECT_NEAR(c.x, 5120, 1);
    EXPECT_NEAR(c.y, 5120, 1);
}

/* ------------------------------------------------------------------------
** The mapping
*/
TEST_F(AnnotBridge, MappingFollowsTheSubnetsPresentViewAndItsYDirection) {
    NtT_Site *m_sub = subnet("meters", NtC_Unit_Meters, 5);
    struct {
        NtT_Site *s;
        int y_sign; /* canvas y per unit of y, in units of the resolution */
    } cases[] = {{top(), -1}, {m_sub, 1}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.s->id);
        double res = view(c.s)->resolution;
        HuxT_Point p0 = to_hux(c.s->id, 1, 1), p1 = to_hux(c.s->id, 3, 4);
        EXPECT_EQ(p1.x - p0.x, std::lround(2 * res));
        EXPECT_EQ(p1.y - p0.y, c.y_sign * std::lround(3 * res));
        /* And back: a pixel gives the point it shows. */
        double xy[2];
        nt_coord_trans_hux_to_loc(m(), c.s->id, &p1, xy);
        EXPECT_NEAR(xy[0], 3, 0.5 / res);
        EXPECT_NEAR(xy[1], 4, 0.5 / res);
        double w = 0, h = 0;
        nt_width_trans(m(), c.s->id, &w);
        nt_height_trans(m(), c.s->id, &h);
        EXPECT_DOUBLE_EQ(w, 1 / res);
        EXPECT_DOUBLE_EQ(h, c.y_sign / res);
        /* The installed-model forms the library calls give the same. */
        double w2 = 0, h2 = 0;
        nt_annot_width_trans(c.s->id, &w2);
        nt_annot_height_trans(c.s->id, &h2);
        EXPECT_EQ(w2, w);
        EXPECT_EQ(h2, h);
        double pt[2] = {3, 4};
        HuxT_Point q;
        nt_annot_coord_trans_loc_to_hux(c.s->id, pt, &q);
        EXPECT_EQ(q.x, p1.x);
        EXPECT_EQ(q.y, p1.y);
    }
    /* A zoomed view on top of the stack is the one used from then on. */
    HuxT_Point before = to_hux(m_sub->id, 3, 4);
    NtT_Map_View *first = view(m_sub);
    NtT_Map_View *z = nt_map_view_push(m_sub->subnet_data);
    ASSERT_NE(z, nullptr);
    nt_map_view_init(z, first->minx_x, first->minx_y, 1, first->resolution * 2, 0, 0, 0.5, 0.5);
    HuxT_Point after = to_hux(m_sub->id, 3, 4);
    HuxT_Point origin = to_hux(m_sub->id, first->minx_x, first->minx_y);
    EXPECT_EQ(after.x - origin.x, 2 * (before.x - origin.x));
    /* An id that names no subnet leaves the outputs as they were. */
    HuxT_Point untouched = to_hux(9999, 1, 1);
    EXPECT_EQ(untouched.x, -1);
    double r = 42;
    nt_width_trans(m(), 9999, &r);
    EXPECT_EQ(r, 42);
    NtT_Subnet_Data snd = {};
    snd.unit = 3;
    nt_annot_subnet_data_get(m(), 9999, &snd);
    EXPECT_EQ(snd.unit, 3);
    nt_annot_subnet_data_get(m(), m_sub->id, &snd);
    EXPECT_EQ(snd.unit, NtC_Unit_Meters);
}

/* ------------------------------------------------------------------------
** Names, finding, conversions
*/
TEST_F(AnnotBridge, NamesCountEveryAnnotationOfTheModelAndNothingElse) {
    EXPECT_EQ(nt_new_name_obj(nullptr, "text_%d", 0), -1);
    NtT_Site *s1 = subnet("s1", NtC_Unit_Meters, 1);
    annot(AnnotC_Text, 0, "text_3");
    annot(AnnotC_Text, s1->id, "text_03"); /* does not format back to itself */
    annot(AnnotC_Shape, s1->id, "text_2");
    site(NtC_Site_Fixed_Node, "text_9");
    EXPECT_EQ(nt_new_name_obj(nullptr, "text_%d", 0), 3);
    EXPECT_EQ(nt_new_name_obj(nullptr, "shape_%d", 0), -1);
    EXPECT_EQ(nt_annot_name_exists("text_03"), 1); /* in another subnet */
    EXPECT_EQ(nt_annot_name_exists("text_9"), 0);  /* only a node bears it */
    EXPECT_EQ(nt_annot_name_exists("text_"), 0);
}

TEST_F(AnnotBridge, FindLooksAtTheCurrentSubnetOnlyAndTakesTheEarliest) {
    NtT_Site *s1 = subnet("s1", NtC_Unit_Degrees, 2);
    /* Two rectangles one over the other in the top subnet, and one at the
    ** same place of s1; the point lies on their left edges. */
    AnnotT_Obj *other = annot(AnnotC_Shape, s1->id, "other", 0, 0, 40, 40);
    AnnotT_Obj *first = annot(AnnotC_Shape, 0, "first", 0, 0, 40, 40);
    annot(AnnotC_Shape, 0, "second", 0, 0, 40, 40);
    HuxT_Point p = to_hux(0, -20, 0);
    EXPECT_EQ(nt_annot_obj_find(m(), &p), first);
    HuxT_Point far = to_hux(0, 100, 60);
    EXPECT_EQ(nt_annot_obj_find(m(), &far), nullptr);
    nt_subnet_install(s1->id);
    HuxT_Point q = to_hux(s1->id, -20, 0);
    EXPECT_EQ(nt_annot_obj_find(m(), &q), other);
    EXPECT_EQ(nt_annot_obj_find(nullptr, &q), nullptr);
}

/* A press on a resize handle of a selected annotation of the current
** subnet resizes that annotation, not one of another subnet at the same
** place and earlier in the list. */
TEST_F(AnnotBridge, ResizeHandleInTheCurrentSubnetResizesThatAnnotation) {
    NtT_Site *s1 = subnet("s1", NtC_Unit_Degrees, 2);
    AnnotT_Obj *other = annot(AnnotC_Shape, s1->id, "other", 0, 0, 40, 40);
    AnnotT_Obj *mine = annot(AnnotC_Shape, 0, "mine", 0, 0, 40, 40);
    Annot_Set_Selection(other, AnnotC_Selected, 0);
    Annot_Set_Selection(mine, AnnotC_Selected, 0);
    HuxT_Bbox box;
    Annot_Obj_Bbox_Get(mine, &box);
    HuxT_Point h = {static_cast<short>(box.x2 + 2), static_cast<short>(box.y2 + 2)};
    int hn = -1;
    EXPECT_EQ(nt_annot_obj_mark_find(m(), &h, &hn), mine);
    EXPECT_EQ(hn, 3);

    Hux_Window_Proc_Set(Hux_Window_Current(), HUXC_WIN_LEFT_PRESS, nt_obj_select);
    drv::press(h.x, h.y);
    ASSERT_EQ(drv::input_kind(), "area");
    drv::release(box.x2 + 20, box.y2 + 40);
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(Hux_State_Depth(), 0);
    HuxT_Bbox now;
    Annot_Obj_Bbox_Get(mine, &now);
    EXPECT_EQ(now.x1, box.x1);
    EXPECT_EQ(now.y1, box.y1);
    EXPECT_EQ(now.x2, box.x2 + 20);
    EXPECT_EQ(now.y2, box.y2 + 40);
    EXPECT_EQ(dattr(other, "width"), 40);
    EXPECT_EQ(dattr(other, "height"), 40);
}

TEST_F(AnnotBridge, CoordinatesToPixelsAndBack) {
    NtT_Site *m_sub = subnet("meters", NtC_Unit_Meters, 4);
    AnnotT_Obj *shape = annot(AnnotC_Shape, m_sub->id, "s", 5, 6, 8, 10);
    AnnotT_Obj *line = annot(AnnotC_Line, m_sub->id, "l");
    Annot_Line_Point_Append(line, 1, 2);
    Annot_Line_Point_Append(line, 3, -2);
    HuxT_Point c = to_hux(m_sub->id, 5, 6), l1 = to_hux(m_sub->id, 3, -2);
    nt_annot_coords_to_hux(shape);
    nt_annot_coords_to_hux(line);
    /* The centre holds pixels, the size still units. */
    EXPECT_EQ(dattr(shape, "x position"), c.x);
    EXPECT_EQ(dattr(shape, "y position"), c.y);
    EXPECT_EQ(dattr(shape, "width"), 8);
    auto *pt = static_cast<AnnotT_Point *>(Annot_Line_Points_Get(line)->items[1]);
    EXPECT_EQ(pt->x, l1.x);
    EXPECT_EQ(pt->y, l1.y);
    /* The way back scales the size by the present units per pixel. */
    nt_annot_coords_to_loc(m(), shape);
    nt_editor_annot_coords_to_loc(line);
    EXPECT_NEAR(dattr(shape, "x position"), 5, 0.25);
    EXPECT_NEAR(dattr(shape, "y position"), 6, 0.25);
    EXPECT_DOUBLE_EQ(dattr(shape, "width"), 8 / 4.0);
    EXPECT_DOUBLE_EQ(dattr(shape, "height"), 10 / 4.0);
    EXPECT_NEAR(pt->x, 3, 0.25);
    EXPECT_NEAR(pt->y, -2, 0.25);
}

TEST_F(AnnotBridge, BoundingBoxWidensByEachKind) {
    AnnotT_Obj *shape = annot(AnnotC_Shape, 0, "s", 10, 20, 4, 6);
    AnnotT_Obj *line = annot(AnnotC_Line, 0, "l");
    Annot_Line_Point_Append(line, -3, 50);
    double e[4] = {1e100, 1e100, -2e100, -2e100};
    nt_annot_boundingbox_update(e, shape);
    EXPECT_DOUBLE_EQ(e[0], 8);
    EXPECT_DOUBLE_EQ(e[1], 17);
    EXPECT_DOUBLE_EQ(e[2], 12);
    EXPECT_DOUBLE_EQ(e[3], 23);
    nt_annot_boundingbox_update(e, line);
    EXPECT_DOUBLE_EQ(e[0], -3);
    EXPECT_DOUBLE_EQ(e[3], 50);
}

} // namespace
