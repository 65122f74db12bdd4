// Tests of background maps, the Map Grid Properties menu and the unit
// change of a subnet.
#include <fstream>

#include "nme_testkit_netenv.h"

namespace {
using namespace tk;

// Shared by the map tests and, through Bounded_Views, the view limit tests. A site made in the top
// subnet starts in degrees, so most tests here begin by moving one to a metric unit.
struct Map : Canvas {
    /* A fixed subnet of the top, changed to meters. */
    NtT_Site *metric(const char *name = "campus") {
        // The spans 2 and 1 are degrees of the top subnet, and the unit change then restates the
        // same extent in meters. The check is an EXPECT because an ASSERT does a bare return,
        // which does not compile in a function that returns a value.
        NtT_Site *s = site(NtC_Site_Fixed_Subnet, name, 0, 0, 0, 2, 1);
        EXPECT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), s, NtC_Unit_Meters), 1);
        return s;
    }
    std::vector<std::string> entries() { return drv::menu_entries(); }
};

TEST_F(Map, MetersToKilometersScalesViewsAndContents) {
    NtT_Site *s = metric();
    EXPECT_EQ(s->subnet_data->unit, NtC_Unit_Meters);
    EXPECT_EQ(s->subnet_data->y_dir, 1);
    // The unit change further down names no subnet and acts on the installed one, so s has to be
    // installed first.
    nt_subnet_install(s->id);
    // Zooming adds a second view, so the loops below show that a unit change converts every view
    // of the subnet and not just the current one. The assertion on the count also guards the
    // indexing of the view list.
    nt_map_zoom_box_core(s, s->subnet_data->min_x, s->subnet_data->min_y, 0, 0);
    ASSERT_EQ(views(s), 2);
    double res[2];
    for (int i = 0; i < 2; i++) {
        auto *v = static_cast<NtT_Map_View *>(s->subnet_data->bkg_desc.views->items[i]);
        v->grid_step = 100;
        res[i] = v->resolution;
    }
    // Contents of several kinds are placed before the change: a node with a negative coordinate, a
    // subnet with spans, and a link with a path point of its own. Lengths divide by 1000, so 1500
    // becomes 1.5, -250 becomes -0.25 and a span of 400 becomes 0.4.
    NtT_Site *node = site(0, "n", s->id, 1500, -250);
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", s->id, 1000, 1000, 400, 200);
    NtT_Link *l = link(NtC_Link_Duplex, "l", {{2000, 3000}}, s->id);
    ASSERT_EQ(nt_map_grid_unit_set_core(m(), NtC_Unit_Kilometers), 1);
    for (int i = 0; i < 2; i++) {
        auto *v = static_cast<NtT_Map_View *>(s->subnet_data->bkg_desc.views->items[i]);
        // Resolution is pixels per unit, so it moves the opposite way to lengths: a kilometer
        // covers 1000 times the pixels of a meter, while the grid step of 100 shrinks to 0.1.
        EXPECT_NEAR(v->resolution / res[i], 1000, 1e-6);
        EXPECT_DOUBLE_EQ(v->grid_step, 0.1);
        EXPECT_DOUBLE_EQ(v->sbar_x, 0.5);
    }
    EXPECT_NEAR(attr(node, "x position"), 1.5, 1e-9);
    EXPECT_NEAR(attr(node, "y position"), -0.25, 1e-9);
    EXPECT_NEAR(attr(inner, "x span"), 0.4, 1e-9);
    EXPECT_NEAR(attr(inner, "y span"), 0.2, 1e-9);
    auto *c = static_cast<NtT_Coord *>(l->path->items[0]);
    EXPECT_NEAR(c->x, 2, 1e-9);
    EXPECT_NEAR(c->y, 3, 1e-9);
    EXPECT_EQ(node->unit, NtC_Unit_Kilometers);
    EXPECT_EQ(l->unit, NtC_Unit_Kilometers);
    /* The extent follows: the node keeps its place within it. */
    EXPECT_NEAR(s->subnet_data->max_x - s->subnet_data->min_x,
                2 * nt_unit_meters(NtC_Unit_Degrees) / 1000, 1e-6);
}

// Each refusal returns -1 and must leave unit, resolution and positions as they were; a conversion
// begun before the check would show up in the comparisons that follow it.
TEST_F(Map, RefusalsConvertNothing) {
    NtT_Site *s = metric();
    // With s in kilometers, inner has a parent that is not in degrees, which is the condition for
    // the first refusal.
    ASSERT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), s, NtC_Unit_Kilometers), 1);
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "inner", s->id, 0, 0, 0.5, 0.5);
    NtT_Site *node = site(0, "n", inner->id, 0.1, 0.1);
    double res = view(inner)->resolution;
    EXPECT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), inner, NtC_Unit_Degrees), -1);
    EXPECT_EQ(drv::errors().back(),
              "Degrees can only be used as units for | subnets whose parents are also "
              "dimensioned | in degrees. Operation canceled.");
    EXPECT_EQ(inner->subnet_data->unit, NtC_Unit_Kilometers);
    EXPECT_DOUBLE_EQ(view(inner)->resolution, res);
    EXPECT_DOUBLE_EQ(attr(node, "x position"), 0.1);

    EXPECT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), top(), NtC_Unit_Meters), -1);
    EXPECT_EQ(drv::errors().back(), "Cannot assign new units for top subnet.");
    // Asking the top subnet for degrees, the unit it already has, succeeds with 1; only a
    // different unit is refused.
    EXPECT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), top(), NtC_Unit_Degrees), 1);

    // The rule seen from the parent's side: holder has a child in degrees, so moving holder to
    // meters would leave a degree subnet inside a metric one. This refusal arrives as a message,
    // while the two above arrive as errors.
    NtT_Site *holder = site(NtC_Site_Fixed_Subnet, "holder", 0, 50, 50, 10, 10);
    site(NtC_Site_Fixed_Subnet, "deg", holder->id, 50, 50, 1, 1);
    EXPECT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), holder, NtC_Unit_Meters), -1);
    EXPECT_EQ(last_message(), "Cannot replace subnet units. | Subnet contains other subnets "
                              "that use degrees. | ");
    EXPECT_EQ(holder->subnet_data->unit, NtC_Unit_Degrees);
}

TEST_F(Map, DegreesToKilometersAndBack) {
    NtT_Site *s = site(NtC_Site_Fixed_Subnet, "f", 0, 0, 0, 2, 1);
    double res = view(s)->resolution;
    ASSERT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), s, NtC_Unit_Kilometers), 1);
    // The y direction belongs to the unit: it is 1 in kilometers and -1 in degrees, so a
    // conversion between the two has to flip it along with the scaling.
    EXPECT_EQ(s->subnet_data->y_dir, 1);
    double km_per_degree = nt_unit_meters(NtC_Unit_Degrees) / 1000;
    EXPECT_NEAR(view(s)->resolution, res / km_per_degree, 1e-9);
    ASSERT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), s, NtC_Unit_Degrees), 1);
    EXPECT_EQ(s->subnet_data->y_dir, -1);
    EXPECT_NEAR(view(s)->resolution, res, 1e-6);
    // The extent is centered on the site at 0, 0 with spans 2 and 1. Hence min_x is 0 - 2/2 = -1,
    // and with y running the other way in degrees min_y is the upper edge, 0 + 1/2 = 0.5.
    EXPECT_NEAR(s->subnet_data->min_x, -1, 1e-9);
    EXPECT_NEAR(s->subnet_data->min_y, 0.5, 1e-9);
}

TEST_F(Map, GridStepThatTruncatesToZero) {
    NtT_Site *s = metric();
    // A step of 0 stays 0 however it is scaled, so the conversion has to put its smallest step,
    // 0.00001, in its place.
    view(s)->grid_step = 0;
    ASSERT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), s, NtC_Unit_Kilometers), 1);
    EXPECT_DOUBLE_EQ(view(s)->grid_step, 0.00001);
}

TEST_F(Map, GridMenuEntriesAndPicks) {
    NtT_Site *s = metric();
    nt_subnet_install(s->id);
    view(s)->grid_step = 100;
    nt_map_grid_set();
    auto e = entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0], "division  : 100");
    EXPECT_EQ(e[1], "drawing   : none");
    EXPECT_EQ(e[2], "color     : " + std::string(Qel_Color_Name(0)));
    EXPECT_EQ(e[4], "units     : meters");
    char unit[64];
    nt_map_grid_res_unit_str(unit);
    EXPECT_STREQ(unit, "pixels/m");

    m()->saved = 1;
    // The answer is supplied before the pick, because the pick is what opens the prompt. Text that
    // is not a number leaves the step at 100, yet the model is still marked as unsaved.
    drv::answer_prompt("not a number");
    drv::choose_menu(0);
    EXPECT_EQ(m()->saved, 0); /* the pick alone marks the model */
    EXPECT_DOUBLE_EQ(view(s)->grid_step, 100);
    drv::answer_prompt("25");
    drv::choose_menu(0);
    EXPECT_DOUBLE_EQ(view(s)->grid_step, 25);
    EXPECT_EQ(entries()[0], "division  : 25");

    // Each pick of the drawing entry moves to another style, and three picks arrive at style 0.
    // The color check below depends on that, since it expects no redraw for a grid that is not
    // drawn.
    for (int i = 0; i < 3; i++) drv::choose_menu(1);
    EXPECT_EQ(view(s)->grid_style, 0);
    int resets = drv::counters().resets;
    drv::choose_menu(2);
    drv::choose_color(4);
    EXPECT_EQ(view(s)->grid_color, 4);
    EXPECT_EQ(drv::counters().resets, resets); /* style 0: no redraw */

    drv::answer_prompt("40");
    drv::choose_menu(3);
    EXPECT_DOUBLE_EQ(view(s)->resolution, 40);
    EXPECT_EQ(Hux_State_Depth(), 1); /* the grid menu's own */

    /* A fixed subnet is offered degrees; picking kilometers converts. */
    drv::choose_menu(4);
    e = entries();
    // Degrees are offered because the parent, the top subnet, is in degrees. The mobile subnet in
    // the next test has the same parent but gets only the four other units.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0], "degrees");
    ASSERT_TRUE(drv::choose_menu("kilometers"));
    EXPECT_EQ(s->subnet_data->unit, NtC_Unit_Kilometers);
    EXPECT_EQ(entries()[4], "units     : kilometers"); /* the menu opened again */
    EXPECT_EQ(Hux_State_Depth(), 1);
}

TEST_F(Map, UnitsMenuOfAMobileSubnetAndOfTheTop) {
    NtT_Site *mob = site(NtC_Site_Mobile_Subnet, "mob", 0, 0, 0, 2, 1);
    nt_subnet_install(mob->id);
    nt_map_grid_set();
    drv::choose_menu(4);
    auto e = entries();
    EXPECT_EQ(e, (std::vector<std::string>{"meters", "kilometers", "feet", "miles"}));
    drv::close_menu();
    drv::close_menu();
    drv::reset();
    nt_subnet_install(0);
    nt_map_grid_set();
    drv::choose_menu(4);
    drv::choose_menu("degrees");
    // The menu refuses even degrees for the top subnet, although the core call accepts that same
    // unit and returns 1.
    EXPECT_EQ(last_message(), "Cannot assign new units for top subnet. | Operation canceled.");
}

TEST_F(Map, BackgroundMapLoadAndFailure) {
    {
        // The inner block closes the stream, so the text has reached the file before the load
        // reads it.
        std::ofstream f(dir + "/coast.map");
        f << "map 1\n# a coast\nline -10 10 0 0 10 10\n";
    }
    NtT_Subnet_Data *d = top()->subnet_data;
    nt_map_load_confirm("coast");
    ASSERT_NE(d->bkg_desc.map, nullptr);
    EXPECT_STREQ(d->bkg_desc.map->name, "coast");
    EXPECT_EQ(d->bkg_draw, 1);
    EXPECT_EQ(d->bkg_loaded, 1);
    nt_redraw();
    bool path = false;
    // The map's one line statement has three points and has to be drawn as a single path of three
    // points, which is what the search looks for.
    for (auto &fig : drv::display_list())
        path = path || (fig.kind == "path" && fig.points.size() == 3);
    EXPECT_TRUE(path);
    {
        std::ofstream f(dir + "/bad.map");
        f << "map 1\nline 1 2 x 4\n";
    }
    // A failed load does not keep the previous map: coast is dropped and background drawing is
    // switched off. No message is raised for this or for the missing file.
    nt_map_load_confirm("bad");
    EXPECT_EQ(d->bkg_desc.map, nullptr);
    EXPECT_EQ(d->bkg_draw, 0);
    nt_map_load_confirm("missing");
    EXPECT_EQ(d->bkg_desc.map, nullptr);
    EXPECT_TRUE(drv::messages().empty());
}

/* The map reader's refusals, each named with its line and reason. */
TEST_F(Map, AMapFileIsReadOrRefusedWithItsReason) {
    // Line numbers count comments and blank lines too, so a file with nothing but those is
    // reported at its last line, 2. A header of "map 01" is refused as a later release although
    // its value is 1, while "map 0" and "map -1" do not count as a header at all.
    const struct {
        const char *text;
        int line;
        const char *why; /* null: it reads */
    } cases[] = {
        {"map 1\nline 0 0 1 1\n", 0, nullptr},
        {"# a header comment\n\nmap 1 # version one\n", 0, nullptr},
        {"map 1 anything\n", 1, "The first statement holds more than \"map 1\"."},
        {"map 1x\n", 1, "The file does not begin with \"map 1\"."},
        {"map 0\n", 1, "The file does not begin with \"map 1\"."},
        {"map -1\n", 1, "The file does not begin with \"map 1\"."},
        {"map\n", 1, "The file does not begin with \"map 1\"."},
        {"chart 1\n", 1, "The file does not begin with \"map 1\"."},
        {"map 2\n", 1, "The map was written by a later release (map 2); this release reads map 1."},
        {"map 01\n", 1, "The map was written by a later release (map 01); this release reads map 1."},
        {"map 1\nline 1 2 x 4\n", 2, "A coordinate is not a number."},
        {"map 1\nline 1 2 3\n", 2, "A line needs two or more points of two coordinates."},
        {"map 1\nshape 1 2 3 4\n", 2, "Unknown statement."},
        {"\n# nothing\n", 2, "The file is empty."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        { std::ofstream(dir + "/case.map") << c.text; }
        // Errors accumulate, so they are cleared for each case; otherwise the exact counts below
        // would include those of earlier cases.
        KelX_Errors_Clear();
        NtT_Bkg_Map *map = nullptr;
        EXPECT_EQ(nt_bkg_data_set_load(m(), "case", &map), c.why ? -1 : 1);
        if (c.why) {
            EXPECT_EQ(map, nullptr);
            ASSERT_EQ(KelX_Error_Count(), 1);
            EXPECT_EQ(KelX_Error_Text(0), "Unable to read background map. | Map (case), line " +
                                              std::to_string(c.line) + ": | " + c.why);
        } else {
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(KelX_Error_Count(), 0);
        }
        // The caller releases the map. After a refusal the pointer is still null, and the release
        // is relied on to accept that.
        Kel_Free_Memory(map);
    }
    /* The document's example: a coast of three points, a border of two. */
    {
        const std::string example = tk::doc_example("map-file.md");
        ASSERT_NE(example, "");
        std::ofstream(dir + "/coast.map") << example;
        NtT_Bkg_Map *map = nullptr;
        ASSERT_EQ(nt_bkg_data_set_load(m(), "coast", &map), 1) << tk::errors_text();
        ASSERT_EQ(nt_bkg_map_line_count("coast"), 2);
        int points = 0;
        // Coordinates come as a flat run of x, y pairs, point i at xy[2 * i] and xy[2 * i + 1].
        // Indexes 4 and 5 are therefore the third point, and the assertion on the count has to
        // come before they are read.
        const double *xy = nt_bkg_map_line_get("coast", 0, &points);
        ASSERT_EQ(points, 3);
        EXPECT_EQ(xy[4], -8);
        EXPECT_EQ(xy[5], 43);
        nt_bkg_map_line_get("coast", 1, &points);
        EXPECT_EQ(points, 2);
        Kel_Free_Memory(map);
    }
    /* A name of 127 bytes is a map's; one of 128 is refused with a print. */
    for (size_t length : {127u, 128u}) {
        std::string name(length, 'n');
        NtT_Bkg_Map *map = nullptr;
        KelX_Errors_Clear();
        int rc = nt_bkg_data_set_load(m(), name.c_str(), &map);
        // Both lengths fail, so the return value cannot tell them apart. The reason does: at 127
        // it must not speak of length, and at 128 the message quotes the first 127 bytes followed
        // by dots.
        if (length == 127) { /* taken as a name: no such file */
            EXPECT_EQ(rc, -1);
            ASSERT_GE(KelX_Error_Count(), 1);
            EXPECT_EQ(std::string(KelX_Error_Text(KelX_Error_Count() - 1)).find("longer than"),
                      std::string::npos);
        } else {
            EXPECT_EQ(rc, -1);
            ASSERT_EQ(KelX_Error_Count(), 1);
            EXPECT_EQ(KelX_Error_Text(0), "Unable to read background map. | Map (" +
                                              name.substr(0, 127) +
                                              "...): | The map name is longer than 127 bytes.");
        }
        Kel_Free_Memory(map);
    }
}

} // namespace

/* Every view the editor keeps is one a model file holds: a unit change of
** a wide subnet, unzooming far and a typed resolution keep each view's
** resolution at NTC_VIEW_RES_LEAST or above and its origin within
** NTC_COORD_LIMIT, and the saved model reads back. */
struct Bounded_Views : Map {
    /* Each view of s within the bound. */
    static void expect_bounded(NtT_Site *s) {
        KelT_Ll_Desc *vs = s->subnet_data->bkg_desc.views;
        for (int i = 0; i < vs->count; i++) {
            auto *v = static_cast<NtT_Map_View *>(vs->items[i]);
            SCOPED_TRACE(i);
            EXPECT_GE(v->resolution, NTC_VIEW_RES_LEAST);
            EXPECT_EQ(nt_coord_within_limit(v->minx_x), 1) << v->minx_x;
            EXPECT_EQ(nt_coord_within_limit(v->minx_y), 1) << v->minx_y;
        }
    }
    /* The model saved and read again: the reader's refusal, or "". */
    std::string reread() {
        snprintf(m()->name, sizeof m()->name, "%s", "bounded_views");
        EXPECT_EQ(nt_model_write_file(m()), 1);
        // Reading goes into a separate model, so the model under test stays as it is and the
        // caller can go on with its next case.
        NtT_Model back{};
        EXPECT_EQ(nt_model_init(&back), 1);
        KelX_Errors_Clear();
        int rc = nt_model_read_file(&back, "bounded_views", 0);
        std::string why = KelX_Error_Count() ? KelX_Error_Text(KelX_Error_Count() - 1) : "";
        nt_model_free(&back);
        // A refusal that left no error text becomes "refused", because an empty string here means
        // that the read succeeded.
        return rc == 1 ? "" : why.empty() ? "refused" : why;
    }
};

TEST_F(Bounded_Views, AUnitChangeOfAWideSubnetKeepsItsViewsWithinTheBound) {
    /* 350 by 170 degrees at one pixel a degree: in feet the view's origin
    ** would lie 5000 pixels, 1.8e9 feet, before the window. */
    const struct {
        int unit;
        double res; /* pixels a degree */
    } cases[] = {{NtC_Unit_Feet, 1}, {NtC_Unit_Feet, 0.1}, {NtC_Unit_Meters, 0.1},
                 {NtC_Unit_Feet, 4}, {NtC_Unit_Kilometers, 0.1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " at " << c.res);
        NtT_Site *s = site(NtC_Site_Fixed_Subnet, "wide", 0, 0, 0, 350, 170);
        // Sets up the subnet's data again at the resolution of this case, so that the conversion
        // starts from a known number of pixels a degree.
        nt_subnet_data_init(top()->subnet_data, s, NtC_Unit_Degrees, 10, c.res, 0, 0);
        double degrees_res = view(s)->resolution;
        ASSERT_EQ(nt_map_grid_unit_not_necess_current_set_core(m(), s, c.unit), 1);
        EXPECT_EQ(s->subnet_data->unit, c.unit);
        expect_bounded(s);
        /* A view the bound allows keeps its scale: one degree in the unit. */
        double scaled = degrees_res / (nt_unit_meters(NtC_Unit_Degrees) / nt_unit_meters(c.unit));
        if (scaled >= NTC_VIEW_RES_LEAST) {
            EXPECT_NEAR(view(s)->resolution / scaled, 1, 1e-2);
        }
        EXPECT_EQ(reread(), "");
        // The site is taken out of the model before it is freed, so the model's list never holds a
        // dead pointer, and the next case starts without this subnet.
        ASSERT_EQ(nt_objbase_site_remove(m(), s), 1);
        nt_site_dealloc(s);
    }
}

TEST_F(Bounded_Views, UnzoomingFarStopsAtTheLeastResolution) {
    for (int i = 0; i < 40; i++) nt_unzoom();
    // With a single view, unzooming widens that view instead of adding others, so the count stays
    // at 1 through all 40 steps.
    EXPECT_EQ(views(top()), 1);
    EXPECT_DOUBLE_EQ(view(top())->resolution, NTC_VIEW_RES_LEAST);
    expect_bounded(top());
    EXPECT_EQ(reread(), "");
}

TEST_F(Bounded_Views, ATypedResolutionBelowTheLeastIsRefusedWithTheReason) {
    NtT_Site *s = metric();
    nt_subnet_install(s->id);
    const std::string refusal = "Resolution must be at least 5e-06.";
    // The bound is inclusive: 5e-6 is accepted and 4.9e-6 is refused.
    const struct {
        const char *typed;
        double res; /* 0: refused, the resolution kept */
    } cases[] = {{"4.9e-6", 0}, {"1e-300", 0}, {"5e-6", 5e-6}, {"40", 40}};
    nt_map_grid_set();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        double before = view(s)->resolution;
        // Messages pile up over the loop, so each case compares with the count taken before it:
        // one more after a refusal, none after an accepted value.
        size_t said = drv::messages().size();
        drv::answer_prompt(c.typed);
        ASSERT_TRUE(drv::choose_menu(3));
        EXPECT_DOUBLE_EQ(view(s)->resolution, c.res ? c.res : before);
        EXPECT_EQ(drv::messages().size(), said + (c.res ? 0 : 1));
        if (!c.res) {
            EXPECT_EQ(last_message(), refusal);
        }
        expect_bounded(s);
    }
    // The grid menu was opened once, before the loop, and must still be open after every pick,
    // refused ones included.
    EXPECT_TRUE(drv::close_menu());
    EXPECT_EQ(reread(), "");
}
