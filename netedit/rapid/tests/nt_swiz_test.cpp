/*
** The startup wizard's start, flow and pages: the refusals at the start,
** the page paths of each scale by Next and Back, what Quit saves, the
** topology import choice, the defaults the scale page derives, the size
** page's extents and grid spacing, the grid, technologies and review pages.
*/
#include <cmath>

#include "nt_import.h"
#include "nt_swiz_fixture.h"

namespace {

using namespace swiz_test;

using Wizard = Swiz;

/* ------------------------------------------------------------------------
** Start
*/
TEST_F(Wizard, AnObjectInTheModelRefusesTheStartAndSwitchesDrawingOn) {
    // One node is enough to refuse the start. The refusal comes before anything is set up, so
    // inited stays 0 and no dialog opens.
    NtT_Site *node =
        tk::add_site(m(), NtC_Site_Fixed_Node, "n0", 0, 0, 0, 0, 0, tk::real_net_object);
    ASSERT_NE(node, nullptr);
    // Drawing is off on entry, as a caller may leave it, so the 1 below shows that the refusal
    // switched it on.
    nt_env_draw_state_set(env, 0);
    Nt_Swiz_Top();
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::messages()[0],
              (std::vector<std::string>{"Unable to run the Startup Wizard because an object",
                                        "already exists in the scenario. Execute 'Clear Model'",
                                        "to remove all objects."}));
    EXPECT_EQ(nt_env_draw_state_get(env), 1);
    EXPECT_EQ(data()->inited, 0);
    EXPECT_TRUE(drv::dialogs().empty());
}

// The start checks for objects before it checks for a running wizard. The two refusals also differ
// in drawing: "already up" leaves it as it was, the objects message switches it on.
TEST_F(Wizard, TheObjectsMessageWinsOverARunningWizard) {
    Nt_Swiz_Top();
    ASSERT_EQ(title(), "Startup Wizard");
    /* A second start while it runs: refused, drawing left as it is. */
    nt_env_draw_state_set(env, 0);
    Nt_Swiz_Top();
    EXPECT_EQ(drv::message_text(drv::messages().back()),
              "Startup Wizard package is already up. | Operation canceled.");
    EXPECT_EQ(nt_env_draw_state_get(env), 0);
    /* With a node in the model the objects message comes instead. */
    tk::add_site(m(), NtC_Site_Fixed_Node, "n0", 0, 0, 0, 0, 0, tk::real_net_object);
    Nt_Swiz_Top();
    EXPECT_EQ(drv::messages().back()[0], "Unable to run the Startup Wizard because an object");
    EXPECT_EQ(nt_env_draw_state_get(env), 1);
    EXPECT_EQ(data()->up, 1); /* the running wizard is left alone */
}

// Nt_Swiz_Start looks at the preference first and, when it is off, returns without touching the
// drawing state. Nt_Swiz_Top, which most tests here call, starts without that question.
TEST_F(Wizard, StartRunsOnlyWithThePreferenceOn) {
    nt_env_draw_state_set(env, 0);
    ZorE_Use_Startup_Wizard = 0;
    Nt_Swiz_Start();
    EXPECT_EQ(data()->up, 0);
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_EQ(nt_env_draw_state_get(env), 0); /* as the caller set it */
    ZorE_Use_Startup_Wizard = 1;
    Nt_Swiz_Start();
    EXPECT_EQ(title(), "Startup Wizard");
    EXPECT_EQ(data()->inited, 1);
    /* The lists of the run: the unit names in unit order. */
    EXPECT_EQ(lines(data()->unit_names),
              (Words{"degrees", "meters", "kilometers", "feet", "miles"}));
}

// The failure is reported on each level it passes through: two prints of severity 1, then one of
// severity 2. The end state is that of a refused start: drawing on and no wizard up.
TEST_F(Wizard, AFailedAllocationEndsTheStartWithBothPrints) {
    nt_env_draw_state_set(env, 0);
    KelX_Alloc_Fail_After(1);
    Nt_Swiz_Top();
    // Zero switches the allocation failure off. The write failure in the install tests works the
    // other way: there 0 makes the write fail and -1 switches it off.
    KelX_Alloc_Fail_After(0);
    std::vector<std::string> texts;
    for (const auto &e : drv::error_prints()) {
        // Unlike the install tests, this one takes all prints, so one from any other program fails
        // it.
        EXPECT_EQ(e.program, NTC_SWIZ_PACKAGE);
        texts.push_back(std::to_string(e.severity) + " " + e.text);
    }
    EXPECT_EQ(texts, (Words{"1 Memory allocation failed. | Unable to open Wizard.",
                            "1 Failed to initial the Startup Wizard.",
                            "2 Failed to initial the Startup Wizard."}));
    EXPECT_EQ(nt_env_draw_state_get(env), 1);
    EXPECT_EQ(data()->up, 0);
}

// The environment can be emptied while a page is open. The run has to end with it: dialogs closed,
// the state pointer cleared and both flags at 0, or the next start would be refused as already up.
TEST_F(Wizard, EmptyingTheEnvironmentEndsARunStillGoing) {
    after_scale(NtC_Swiz_Scale_Office);
    ASSERT_EQ(title(), "Specify Size");
    nt_init_env_no_update();
    EXPECT_EQ(data()->up, 0);
    EXPECT_EQ(data()->inited, 0);
    EXPECT_EQ(data()->state, nullptr);
    EXPECT_TRUE(drv::dialogs().empty());
    /* A new run starts afresh. */
    Nt_Swiz_Top();
    EXPECT_EQ(title(), "Startup Wizard");
}

// An event number the flow does not know is reported with severity 3 and changes nothing: the page
// shown stays.
TEST_F(Wizard, AnUnknownFlowEventIsAnInternalError) {
    Nt_Swiz_Top();
    nt_swiz_flow(data(), 9);
    ASSERT_EQ(drv::error_prints().size(), 1u);
    EXPECT_EQ(drv::error_prints()[0].severity, 3);
    EXPECT_EQ(drv::error_prints()[0].text, "Internal Error.");
    EXPECT_EQ(title(), "Startup Wizard");
}

/* ------------------------------------------------------------------------
** Page paths
*/
TEST_F(Wizard, PagePathsFollowTheSkipRulesOfEachScale) {
    // Both lists leave out the page the walk starts from and include the one it ends on. Logical
    // skips the size and grid pages. The size page shows as "Choose Map" or "Specify Size",
    // depending on whether the scale takes its extent from a map.
    struct {
        int scale;
        Words forward; /* from the scale page to the technologies page */
        Words backward;
    } cases[] = {
        {NtC_Swiz_Scale_Logical, {"Select Technologies"}, {"Choose Network Scale"}},
        {NtC_Swiz_Scale_Enterprise,
         {"Choose Enterprise Sizing Method", "Specify Size", "Select Grid Properties",
          "Select Technologies"},
         {"Select Grid Properties", "Specify Size", "Choose Enterprise Sizing Method",
          "Choose Network Scale"}},
        {NtC_Swiz_Scale_World,
         {"Choose Map", "Select Grid Properties", "Select Technologies"},
         {"Select Grid Properties", "Choose Map", "Choose Network Scale"}},
        {NtC_Swiz_Scale_Office,
         {"Specify Size", "Select Grid Properties", "Select Technologies"},
         {"Select Grid Properties", "Specify Size", "Choose Network Scale"}},
        {NtC_Swiz_Scale_Maps,
         {"Choose Map", "Select Grid Properties", "Select Technologies"},
         {"Select Grid Properties", "Choose Map", "Choose Network Scale"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale);
        to_scale_page();
        // The scale constant doubles as the row number in the table, here and in the selection
        // check below, so the rows must stay in the order of the constants.
        ASSERT_TRUE(cell("scale_table", c.scale));
        // Forward and back are walked in one run, so the way back also shows that pages already
        // built can be returned to.
        EXPECT_EQ(walk("next_button", "Select Technologies"), c.forward);
        EXPECT_EQ(walk("back_button", "Choose Network Scale"), c.backward);
        /* The pages left by going back were destroyed; the scale page is
        ** kept and shows its row again. */
        for (int p : {NtC_Swiz_Page_Size, NtC_Swiz_Page_Grid, NtC_Swiz_Page_Final})
            EXPECT_EQ(data()->dbox_inited[p], 0) << p;
        // -1 is no row a click could have chosen, so a selection that was not filled in fails the
        // check.
        int row = -1, col = -1;
        Hux_Ctl_Table_Selection_Get(Hux_Dbox_Ctl_Get(page(), "scale_table"), &row, &col);
        EXPECT_EQ(row, c.scale);
        // Quit ends the run, so the next case starts from the welcome page with nothing carried
        // over.
        ASSERT_TRUE(quit());
        EXPECT_EQ(data()->inited, 0);
        EXPECT_TRUE(drv::dialogs().empty());
    }
}

TEST_F(Wizard, TheWelcomePageHasNoBackAndTheReviewEndsWithOk) {
    Nt_Swiz_Top();
    EXPECT_EQ(Hux_Dbox_Ctl_Get(page(), "back_button"), nullptr);
    EXPECT_EQ(Hux_Dbox_Help_Card_Get(page()), std::string("startup_wizard"));
    EXPECT_EQ(Hux_Dbox_Style_Get(page()), 17);
    /* Next at the lower right of the controls, Quit 10 to its left. */
    HuxT_Bbox n{}, q{};
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(page(), "next_button"), &n);
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(page(), "cancel_button"), &q);
    // Both buttons are 80 by 24. Quit's left edge is 284 - 10 - 80 = 194, the same sum that
    // nt_swiz_control_left makes.
    EXPECT_EQ((std::vector<int>{n.x1, n.y1, n.x2, n.y2}), (std::vector<int>{284, 254, 364, 278}));
    EXPECT_EQ((std::vector<int>{q.x1, q.y1, q.x2, q.y2}), (std::vector<int>{194, 254, 274, 278}));
    ASSERT_TRUE(quit());
    // Logical is the shortest way to the review: a single Next from the technologies page.
    after_scale(NtC_Swiz_Scale_Logical);
    ASSERT_TRUE(next());
    EXPECT_EQ(title(), "Review");
    // The control keeps the name next_button and only its label changes, so next() and walk() work
    // on the review page as well.
    EXPECT_EQ(label("next_button"), "OK");
    EXPECT_NE(Hux_Dbox_Ctl_Get(page(), "back_button"), nullptr);
}

/* ------------------------------------------------------------------------
** Quit and the preferences
*/
TEST_F(Wizard, QuitWritesThePreferencesOnlyWhenOneChanged) {
    // What counts is whether a value differs from the one the run started with, not whether a box
    // was clicked. When one differs, both are written.
    struct {
        const char *page_box; /* the check box touched, or null */
        bool on;
        Words writes;
    } cases[] = {
        {nullptr, false, {}},
        {"use_wizard", false, {"use_metric", "use_startup_wizard"}},
        {"use_metric", true, {"use_metric", "use_startup_wizard"}},
        {"use_metric", false, {}}, /* set to what it was */
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page_box ? c.page_box : "none");
        // The preferences are globals that the case before may have changed, so each case sets its
        // own start values and clears the record of writes.
        ZorE_Use_Metric = 0;
        ZorE_Use_Startup_Wizard = 1;
        KelX_Env_Attr_Changes_Clear();
        // The counter runs on through the cases, so only the difference is compared.
        int syncs = drv::counters().envdb_syncs;
        Nt_Swiz_Top();
        // The wizard box is on the welcome page, but the metric box is on the scale page, two
        // Nexts further on.
        if (c.page_box && std::string(c.page_box) == "use_metric") {
            ASSERT_TRUE(next());
            ASSERT_TRUE(next());
        }
        if (c.page_box) {
            ASSERT_TRUE(drv::set_check(page(), c.page_box, c.on));
        }
        nt_env_draw_state_set(env, 0);
        ASSERT_TRUE(quit());
        EXPECT_EQ(pref_writes(), c.writes);
        // The two writes share one sync of the database, and without writes there is none.
        EXPECT_EQ(drv::counters().envdb_syncs - syncs, c.writes.empty() ? 0 : 1);
        EXPECT_EQ(nt_env_draw_state_get(env), 1);
        EXPECT_EQ(data()->up, 0);
    }
}

// Choosing an import on the topology page makes Next end the wizard and start the import. The test
// covers the choice taken back, the choice kept, and a second platform tried in the same program
// run.
TEST_F(Wizard, AnImportChoiceLeavesTheWizardBeforeTheImportStarts) {
    Nt_Swiz_Top();
    ASSERT_TRUE(drv::set_check(page(), "use_wizard", false)); /* not saved by an import */
    ASSERT_TRUE(next());
    ASSERT_EQ(title(), "Initial Topology");
    // Row -1 is the table's header.
    EXPECT_EQ(drv::cell_text(page(), "import_table", -1, 0), "Initial Topology");
    EXPECT_EQ(drv::cell_text(page(), "import_table", 1, 0), "Import Orvane QXV");
    /* A row, then Empty, then Next: on to the scale page. */
    ASSERT_TRUE(cell("import_table", 2));
    // Row 0 is the empty topology. Clicking it takes back the import chosen just before, so Next
    // goes on through the wizard.
    ASSERT_TRUE(cell("import_table", 0));
    ASSERT_TRUE(next());
    EXPECT_EQ(title(), "Choose Network Scale");
    ASSERT_TRUE(back());
    ASSERT_TRUE(cell("import_table", 1));
    // The page is left by Back, not Next, so a choice that survives was stored by the click
    // itself.
    ASSERT_TRUE(back());
    ASSERT_TRUE(next()); /* rebuilt with the last choice selected */
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(Hux_Dbox_Ctl_Get(page(), "import_table"), &row, &col);
    EXPECT_EQ(row, 1);
    nt_env_draw_state_set(env, 0);
    // The error check at the end must see only prints made from here on, and questions are counted
    // for the same reason.
    KelX_Errors_Clear();
    const size_t asked = drv::questions().size();
    ASSERT_TRUE(next());
    /* The first platform's import starts: it asks before it overwrites
    ** the wizard's network (declined here). */
    drv::settle();
    ASSERT_EQ(drv::questions().size(), asked + 1);
    EXPECT_EQ(drv::questions().back().text, "Overwrite current network model?");
    // The wizard has ended in full, with its dialogs gone and drawing on, although the import was
    // declined.
    EXPECT_EQ(data()->inited, 0);
    EXPECT_TRUE(drv::dialogs().empty());
    EXPECT_EQ(nt_env_draw_state_get(env), 1);
    // The wizard box was cleared on the welcome page. Quit would have written that; leaving by an
    // import does not.
    EXPECT_TRUE(pref_writes().empty());
    /* The other platform cannot follow in the same run. */
    ZorE_Use_Startup_Wizard = 1;
    Nt_Swiz_Top();
    ASSERT_TRUE(next());
    ASSERT_TRUE(cell("import_table", 2));
    ASSERT_TRUE(next());
    // The first import counts as started even though its question was declined. The second is
    // refused by a print of the import package, not by a wizard message.
    ASSERT_FALSE(drv::error_prints().empty());
    EXPECT_EQ(drv::error_prints().back().severity, 2);
    EXPECT_EQ(drv::error_prints().back().program, "Pelso NetView Import");
    EXPECT_EQ(drv::error_prints().back().text,
              "Unable to perform NetView import after starting Varlume import | Please restart "
              "this application to perform NetView import");
}

/* ------------------------------------------------------------------------
** The scale page's defaults
*/
TEST_F(Wizard, ScaleNextDerivesTheDefaultsOfEachScale) {
    // The defaults depend on the scale, and metric picks only the unit: Enterprise is 1500 by 1000
    // in miles or in kilometers, with the numbers not converted.
    struct {
        int scale;
        bool metric;
        // from_map and create_subnet are both set by the scale: World and Maps take a map and stay
        // in the top subnet, while the others start with dimensions and make a subnet of their
        // own.
        int from_map, create_subnet, show_grid, zoom;
        double x, y;
        // An index into the unit names: 0 degrees, 1 meters, 2 kilometers, 3 feet, 4 miles.
        int unit;
        const char *subnet;
    } cases[] = {
        {NtC_Swiz_Scale_World, false, 1, 0, 1, 0, 180, 90, 0, "World Network"},
        {NtC_Swiz_Scale_Enterprise, false, 0, 1, 1, 0, 1500, 1000, 4, "Enterprise Network"},
        {NtC_Swiz_Scale_Enterprise, true, 0, 1, 1, 0, 1500, 1000, 2, "Enterprise Network"},
        {NtC_Swiz_Scale_Campus, true, 0, 1, 1, 0, 10, 10, 2, "Campus Network"},
        {NtC_Swiz_Scale_Office, false, 0, 1, 1, 0, 100, 100, 3, "Office Network"},
        {NtC_Swiz_Scale_Office, true, 0, 1, 1, 0, 100, 100, 1, "Office Network"},
        {NtC_Swiz_Scale_Logical, false, 0, 1, 0, 0, 100, 100, 3, "Logical Network"},
        {NtC_Swiz_Scale_Maps, true, 1, 0, 1, 1, 180, 90, 0, "Choose From Maps Network"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + (c.metric ? " metric" : ""));
        after_scale(c.scale, c.metric);
        NtT_Swiz_State *s = state();
        EXPECT_EQ((std::vector<int>{s->from_map, s->create_subnet, s->show_grid, s->zoom}),
                  (std::vector<int>{c.from_map, c.create_subnet, c.show_grid, c.zoom}));
        EXPECT_EQ(s->x_span, c.x);
        EXPECT_EQ(s->y_span, c.y);
        EXPECT_EQ(s->grid_unit, c.unit);
        EXPECT_EQ(s->size_unit, c.unit);
        // The name is the scale's text with " Network" added. It is set even for World and Maps,
        // which make no subnet.
        EXPECT_EQ(s->subnet_name, std::string(c.subnet));
        // Only the map scales have a spacing to check this early. For the scales sized by
        // dimensions it is worked out when the size page is left.
        if (c.from_map) {
            EXPECT_EQ(s->grid_spacing, 15);
        }
        ASSERT_TRUE(quit());
    }
}

// The two boxes write from_map, which decides the form of the next page. Back from that page keeps
// the choice, but Next on the scale page sets the defaults of the scale again and loses it.
TEST_F(Wizard, TheSizingMethodBoxesActAsAPairAndASecondScaleNextResetsThem) {
    after_scale(NtC_Swiz_Scale_Enterprise);
    ASSERT_EQ(title(), "Choose Enterprise Sizing Method");
    // The control is looked up on each call, because the page shown changes in between.
    auto on = [&](const char *box) { return Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(page(), box)) != 0; };
    EXPECT_TRUE(on("enterprise_dim_ckbox"));
    EXPECT_FALSE(on("enterprise_map_ckbox"));
    ASSERT_TRUE(drv::set_check(page(), "enterprise_map_ckbox", true));
    // Setting one box clears the other, so exactly one is on.
    EXPECT_FALSE(on("enterprise_dim_ckbox"));
    EXPECT_EQ(state()->from_map, 1);
    ASSERT_TRUE(next());
    EXPECT_EQ(title(), "Choose Map");
    ASSERT_TRUE(back());
    EXPECT_TRUE(on("enterprise_map_ckbox"));
    /* Clicking the box already on leaves it on. */
    ASSERT_TRUE(drv::set_check(page(), "enterprise_map_ckbox", false));
    EXPECT_TRUE(on("enterprise_map_ckbox"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(next());
    // The scale was not changed. Passing its page again is enough to go back to dimensions.
    EXPECT_EQ(state()->from_map, 0);
    EXPECT_TRUE(on("enterprise_dim_ckbox"));
}

/* ------------------------------------------------------------------------
** Size page
*/
TEST_F(Wizard, MapExtentsWithoutAMapFromAMapAndForAMapThatFailsToLoad) {
    file(NTC_MAP_FILE_KIND, "coast", "map 1\nline -10 40 -5 44\nline 2 48 3 50\n");
    file(NTC_MAP_FILE_KIND, "broken", "not a map\n");
    // The table lists the maps by name, so "broken" is row 0 and "coast" row 1. Coast runs from
    // -10 to 3 and from 40 to 50, which makes 13 by 10 around (-3.5, 45). No map gives 15 by 10
    // and a map that fails to load 50 by 50, both around the origin.
    struct {
        int row; /* -1: no map chosen */
        double x, y, cx, cy;
    } cases[] = {{-1, 15, 10, 0, 0}, {1, 13, 10, -3.5, 45}, {0, 50, 50, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        after_scale(NtC_Swiz_Scale_Maps);
        ASSERT_EQ(title(), "Choose Map");
        EXPECT_EQ(drv::cell_text(page(), "sizea_table", -1, 0), "Map List");
        EXPECT_EQ(drv::cell_text(page(), "sizea_table", 1, 0), "coast");
        if (c.row >= 0) {
            ASSERT_TRUE(cell("sizea_table", c.row));
        }
        // The map is loaded on leaving the page. A failed load does not hold the user there; the
        // fallback extent is used and the grid page opens.
        ASSERT_TRUE(next());
        EXPECT_EQ(title(), "Select Grid Properties");
        NtT_Swiz_State *s = state();
        EXPECT_EQ(s->size_unit, NtC_Unit_Degrees);
        EXPECT_DOUBLE_EQ(s->x_span, c.x);
        EXPECT_DOUBLE_EQ(s->y_span, c.y);
        EXPECT_DOUBLE_EQ(s->center_x, c.cx);
        EXPECT_DOUBLE_EQ(s->center_y, c.cy);
        ASSERT_TRUE(quit());
    }
}

// Having no map files is a normal case: the table has no rows but keeps the height of one, and
// Next behaves as if no map had been chosen.
TEST_F(Wizard, WithoutMapFilesTheMapTableIsEmptyAndNextTakesTheDefaultExtent) {
    after_scale(NtC_Swiz_Scale_World);
    ASSERT_EQ(title(), "Choose Map");
    HuxT_Control *t = Hux_Dbox_Ctl_Get(page(), "sizea_table");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(t), 0);
    HuxT_Bbox r{};
    Hux_Ctl_Bounds_Get(t, &r);
    EXPECT_EQ(r.y2 - r.y1, hux_ctl_table_height_compute(1, 0)); /* one row's height */
    ASSERT_TRUE(next());
    // The extent changes from the scale's 180 by 90 to 15 by 10, but the spacing keeps the scale's
    // 15. Worked out from 15 across it would have been 1.25.
    NtT_Swiz_State *s = state();
    EXPECT_EQ((std::vector<double>{s->x_span, s->y_span, s->center_x, s->center_y}),
              (std::vector<double>{15, 10, 0, 0}));
    EXPECT_EQ(s->grid_spacing, 15); /* no subnet, no zoom */
}

// The state keeps the loaded map so that it need not be read again. That record belongs to one
// name, so a click on another row must drop it, or the next extent would be that of the old map.
TEST_F(Wizard, AMapChoiceForgetsTheMapLoadedBefore) {
    file(NTC_MAP_FILE_KIND, "east", "map 1\nline 10 0 20 10\n");
    file(NTC_MAP_FILE_KIND, "west", "map 1\nline -20 0 -10 30\n");
    after_scale(NtC_Swiz_Scale_Maps);
    ASSERT_TRUE(cell("sizea_table", 0));
    ASSERT_TRUE(next());
    ASSERT_NE(state()->map_data, nullptr);
    // East runs from 10 to 20, so its centre is 15. West, chosen below, runs from -20 to -10 and
    // 30 high, which gives -15 and 30.
    EXPECT_DOUBLE_EQ(state()->center_x, 15);
    ASSERT_TRUE(back());
    /* The page comes back with the choice selected. */
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(Hux_Dbox_Ctl_Get(page(), "sizea_table"), &row, &col);
    EXPECT_EQ(row, 0);
    ASSERT_TRUE(cell("sizea_table", 1));
    // Dropped by the click itself, before Next loads the new map.
    EXPECT_EQ(state()->map_data, nullptr);
    EXPECT_STREQ(state()->map_name, "west");
    ASSERT_TRUE(next());
    EXPECT_DOUBLE_EQ(state()->center_x, -15);
    EXPECT_DOUBLE_EQ(state()->y_span, 30);
}

// Text that is no number does not stop the page. It is reported once, with severity 3, and each
// field is handled on its own: x keeps 100 while y takes the new 60.
TEST_F(Wizard, LettersAsASpanAreReportedOnceAndTheOldSpanKept) {
    after_scale(NtC_Swiz_Scale_Office, true);
    ASSERT_EQ(title(), "Specify Size");
    ASSERT_TRUE(drv::set_field(page(), "x_span_input", "wide"));
    ASSERT_TRUE(drv::set_field(page(), "y_span_input", "60"));
    ASSERT_TRUE(next());
    EXPECT_EQ(title(), "Select Grid Properties");
    ASSERT_EQ(drv::error_prints().size(), 1u);
    EXPECT_EQ(drv::error_prints()[0].severity, 3);
    EXPECT_EQ(drv::error_prints()[0].text, "Invalid Size: Please input a number.");
    EXPECT_EQ(state()->x_span, 100);
    EXPECT_EQ(state()->y_span, 60);
    // From the larger span: the kept 100 in 8 cells.
    EXPECT_EQ(state()->grid_spacing, 12.5);
}

// Numbers that are out of range are handled differently from letters: the page stays and a message
// gives the reason. A span must be above 0 and, converted from its unit, no more than 360 degrees
// for x and 180 for y.
TEST_F(Wizard, ASpanNotAboveZeroOrPastTheWorldKeepsThePageWithTheReason) {
    const std::string small = "Invalid Size: the x and y spans must be above 0. | "
                              "Please correct the size.";
    const std::string large = "Invalid Size: the network must fit the world, 360 by 180 "
                              "degrees. | Please correct the size.";
    /* The office's spans are in meters: the world is about 40,075 by
    ** 20,038 kilometers. */
    struct Case {
        // Kept as text, since it is typed into the fields and compared with them afterwards.
        // 4.008e7 m is 40,080 km, just past the world's width, and 2.004e7 m is 20,040 km, just
        // past its height. 4e7 by 2e7 still fits.
        const char *x, *y;
        std::string message; /* "" moves on */
    } cases[] = {
        {"0", "60", small},        {"100", "-5", small}, {"4.008e7", "100", large},
        {"100", "2.004e7", large}, {"4e7", "2e7", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.x) + " x " + c.y);
        nt_swiz_env_end(data()); /* each case a run of its own */
        after_scale(NtC_Swiz_Scale_Office, true);
        ASSERT_EQ(title(), "Specify Size");
        ASSERT_TRUE(drv::set_field(page(), "x_span_input", c.x));
        ASSERT_TRUE(drv::set_field(page(), "y_span_input", c.y));
        ASSERT_TRUE(next());
        // The one case that fits has no message to compare and no page to stay on.
        if (c.message.empty()) {
            EXPECT_EQ(title(), "Select Grid Properties");
            continue;
        }
        EXPECT_EQ(title(), "Specify Size");
        EXPECT_EQ(tk::last_message(), c.message);
        /* Nothing typed is lost. */
        EXPECT_STREQ(static_cast<const char *>(
                         Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(page(), "x_span_input"))),
                     c.x);
    }
}

// In these cases the spacing is the largest of 1, 1.25, 2.5 and 5 times a power of ten that is not
// above an eighth of the larger span. For 950 an eighth is 118.75, so 100 is taken; for 1500 it is
// 187.5, so 125. Neighbouring steps are at most a factor of 2 apart, which keeps the count below
// 16.
TEST_F(Wizard, GridSpacingGivesEightToFifteenCellsAcrossTheLargerSpan) {
    struct {
        double x, y, spacing;
    } cases[] = {{1500, 1000, 125}, {1000, 10, 125}, {180, 90, 12.5}, {100, 100, 12.5},
                 {10, 10, 1.25},    {950, 1, 100},   {600, 0, 50},    {0.3, 0.2, 0.025},
                 {-1500, 10, 125},  {8, 0, 1},       {0, 0, 15}};
    for (const auto &c : cases) {
        // No span gives a negative spacing, so a result that was not set shows up.
        double s = -1;
        nt_swiz_calc_grid_spacing(c.x, c.y, &s);
        EXPECT_DOUBLE_EQ(s, c.spacing) << c.x << " x " << c.y;
        // Two zero spans have no size to divide and get the fixed 15, so the cell count does not
        // apply. One zero span is fine, and the sign of a span is ignored.
        if (c.x != 0 || c.y != 0) {
            double m = std::fmax(std::fabs(c.x), std::fabs(c.y));
            EXPECT_GE(m / s, 8) << c.x;
            EXPECT_LT(m / s, 16) << c.x;
        }
    }
}

// The size and the grid have a unit each. The grid page's pop-up changes only the grid's, so from
// then on the span has to be converted before the spacing is chosen from it.
TEST_F(Wizard, ASpanInAnotherUnitIsConvertedIntoTheGridUnitBeforeTheSpacing) {
    after_scale(NtC_Swiz_Scale_Enterprise, true);
    ASSERT_TRUE(next()); /* dimensions */
    ASSERT_TRUE(next()); /* 1500 x 1000 km */
    EXPECT_EQ(state()->grid_spacing, 125);
    EXPECT_EQ(state()->grid_unit, NtC_Unit_Kilometers);
    ASSERT_TRUE(drv::choose_popup(page(), "grid_unit_value", "miles"));
    EXPECT_EQ(state()->grid_unit, NtC_Unit_Miles);
    ASSERT_TRUE(back());
    // An eighth of 932 is 116.5, which gives 100. Without the conversion, 1500 would have given
    // 125 again.
    ASSERT_TRUE(next()); /* 1500 km is 932 miles */
    EXPECT_EQ(state()->size_unit, NtC_Unit_Kilometers);
    EXPECT_EQ(state()->grid_spacing, 100);
    /* The size page's pop-up sets both units. */
    ASSERT_TRUE(back());
    ASSERT_TRUE(drv::choose_popup(page(), "sizeb_popup", "meters"));
    // On this page one choice sets both units, so no conversion is left to do.
    EXPECT_EQ(state()->size_unit, NtC_Unit_Meters);
    EXPECT_EQ(state()->grid_unit, NtC_Unit_Meters);
}

/* ------------------------------------------------------------------------
** Grid, technologies and review pages
*/
TEST_F(Wizard, TheGridPageOffersAUnitOnlyForANewSubnet) {
    // A new subnet may have any unit, so the grid page offers a pop-up that starts with the
    // scale's unit. The top subnet stays in degrees, which a plain label says. Both controls have
    // the same name.
    struct {
        int scale;
        int kind; /* of grid_unit_value */
        std::string text;
    } cases[] = {{NtC_Swiz_Scale_Office, HUXC_CTL_POPUP, "feet"},
                 {NtC_Swiz_Scale_World, HUXC_CTL_LABEL, "Degrees"}};
    for (const auto &c : cases) {
        after_scale(c.scale);
        ASSERT_TRUE(next());
        ASSERT_EQ(title(), "Select Grid Properties");
        HuxT_Control *u = Hux_Dbox_Ctl_Get(page(), "grid_unit_value");
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(Hux_Ctl_Type_Get(u), c.kind);
        EXPECT_EQ(c.kind == HUXC_CTL_POPUP ? Hux_Ctl_Popup_Current_Text(u) : Hux_Ctl_Label_Get(u),
                  c.text);
        /* A spacing that is no number keeps the old one, quietly. */
        ASSERT_TRUE(drv::set_field(page(), "grid_spacing", "fine"));
        ASSERT_TRUE(drv::set_check(page(), "show_grid_ckbx", false));
        // Read before Next, which is when the typed spacing is looked at.
        double before = state()->grid_spacing;
        ASSERT_TRUE(next());
        EXPECT_EQ(state()->grid_spacing, before);
        // The check box on the same page is still taken over, although the spacing beside it was
        // refused.
        EXPECT_EQ(state()->show_grid, 0);
        EXPECT_TRUE(drv::error_prints().empty());
        ASSERT_TRUE(quit());
    }
}

// A click on either column of a row switches its technology on or off. The state keeps the chosen
// ones in the order of the clicks, and that order reaches the review and the installation.
TEST_F(Wizard, TechnologiesToggleInClickOrderAndListsWithADashAreNotOffered) {
    // The two headings alone make a valid, empty list. The names on the page are what matters
    // here.
    const char *list = "node models:\nlink models:\n";
    for (const char *n : {"wan", "lan", "lan-old", "atm"}) file(NTC_CML_FILE_KIND, n, list);
    after_scale(NtC_Swiz_Scale_Logical);
    ASSERT_EQ(title(), "Select Technologies");
    EXPECT_EQ(lines(data()->model_lists), (Words{"atm", "lan", "wan"}));
    EXPECT_EQ(drv::cell_text(page(), "model_table", -1, 0), "Model Family");
    EXPECT_EQ(drv::cell_text(page(), "model_table", -1, 1), "Include?");
    // The rows are sorted by name: atm 0, lan 1, wan 2. Clicking wan and then atm gives "wan,
    // atm", which is not the order of the rows.
    ASSERT_TRUE(cell("model_table", 2, 1));
    ASSERT_TRUE(cell("model_table", 0, 0));
    ASSERT_TRUE(cell("model_table", 1));
    ASSERT_TRUE(cell("model_table", 1)); /* twice: not chosen */
    EXPECT_EQ(lines(state()->technologies), (Words{"wan", "atm"}));
    EXPECT_EQ(drv::cell_text(page(), "model_table", 0, 1), "Yes");
    EXPECT_EQ(drv::cell_text(page(), "model_table", 1, 1), "No");
    ASSERT_TRUE(next());
    EXPECT_EQ(drv::cell_text(page(), "final_cml_table", 0, 0), "wan");
    EXPECT_EQ(drv::cell_text(page(), "final_cml_table", 1, 0), "atm");
    /* The page is kept when left: back shows the same rows. */
    ASSERT_TRUE(back());
    // A second click takes each of the two out again. With nothing chosen, the review shows one
    // row that says so.
    ASSERT_TRUE(cell("model_table", 0));
    ASSERT_TRUE(cell("model_table", 2));
    ASSERT_TRUE(next());
    EXPECT_EQ(drv::cell_text(page(), "final_cml_table", 0, 0), "None Selected");
}

// The review prints the state's values with a short unit. Scales sized by dimensions show a size,
// those with a map its name.
TEST_F(Wizard, TheReviewShowsTheValuesAsTheStateHoldsThem) {
    file(NTC_MAP_FILE_KIND, "coast", "map 1\nline 0 0 4 2\n");
    struct {
        int scale;
        bool metric;
        std::vector<std::pair<const char *, const char *>> values;
    } cases[] = {
        {NtC_Swiz_Scale_Enterprise,
         true,
         {{"final_scale_value", "Enterprise"},
          {"final_size_value", "1500 km x 1000 km"},
          {"show_grid_value", "Yes"},
          {"grid_spacing_value", "125 km"}}},
        {NtC_Swiz_Scale_Maps,
         false,
         {{"final_scale_value", "Choose From Maps"},
          {"final_map_value", "coast"},
          {"grid_spacing_value", "0.5 deg"}}},
    };
    // The Maps case zooms to its map, so its spacing comes from the extent: 4 degrees across in 8
    // cells is 0.5. The scale's starting 15 is replaced.
    for (const auto &c : cases) {
        after_scale(c.scale, c.metric);
        // One page more to pass, with dimensions left as the method.
        if (c.scale == NtC_Swiz_Scale_Enterprise) {
            ASSERT_TRUE(next());
        }
        if (c.scale == NtC_Swiz_Scale_Maps) {
            ASSERT_TRUE(cell("sizea_table", 0));
        }
        ASSERT_EQ(walk("next_button", "Review").back(), "Review");
        for (const auto &[name, text] : c.values) EXPECT_EQ(label(name), text) << name;
        ASSERT_TRUE(quit());
    }
}

// The new box takes its size from the arguments and only its position from the reference. Left and
// right share the reference's top edge, below shares its left edge.
TEST_F(Wizard, LayoutHelpersPlaceRelativeToTheReference) {
    HuxT_Bbox ref{100, 50, 180, 72}, out{};
    auto v = [&] { return std::vector<int>{out.x1, out.y1, out.x2, out.y2}; };
    // The gap and width are taken off the reference's left edge: 100 - 10 = 90 is the right side
    // and 90 - 80 = 10 the left. The height of 24 differs from the reference's 22, so the bottom
    // is 74, not 72.
    nt_swiz_control_left(&ref, &out, 10, 80, 24);
    EXPECT_EQ(v(), (std::vector<int>{10, 50, 90, 74}));
    // Measured from the reference's right edge: 180 + 15 = 195, then 75 wide to 270.
    nt_swiz_control_right(&ref, &out, 15, 75, 22);
    EXPECT_EQ(v(), (std::vector<int>{195, 50, 270, 72}));
    // Starts the gap below the bottom edge: 72 + 10 = 82, then 22 high to 104.
    nt_swiz_control_below(&ref, &out, 10, 100, 22);
    EXPECT_EQ(v(), (std::vector<int>{100, 82, 200, 104}));
    EXPECT_EQ(nt_swiz_str_pix_len("Size :"), 48); /* font 8: 8 pixels a character */
}

} // namespace
