/*
** The traffic growth dialog: one per project window, its controls loaded
** from the scenario's study and stored back, the growth table's preview,
** its read-only and editable rates, the validators and dependencies, and
** Run now's refusals and its start of the study's runs.
*/
#include "pj_command_fixture.h"

#include <fstream>

#include "glim.h"
#include "pj_iter_config.h"

namespace {

namespace drv = hux::driver;

constexpr const char *kTitle = "Specify Traffic Growth";

// The tests drive the dialog by control name and compare it with study(), the record it is loaded
// from and stored to. The dialog is looked up afresh at each use, because a pointer kept from
// before a close would be stale.
class PjIterConfig : public pjt::Commands_Ab {
protected:
    void SetUp() override {
        Commands_Ab::SetUp();
        // The stub simulator prints one progress line and ends, so a started run finishes without
        // real work.
        script("sx_runsim", "echo \"simulated 1 of 1 seconds\"");
    }
    PjT_Traf_Trend &study() { return scenario("a")->study; }
    /* The study of 12 runs a month apart growing by 10 % a run. */
    /* A table the record holds goes first: the record owns it. */
    void table_free() {
        // Growth types 2 and 3 hold a table and types 0 and 1 a rate, so the type decides whether
        // there is something to free. It must still be the old type here, which is why both study
        // helpers call this before they set a new one.
        if (study().growth_type == 2 || study().growth_type == 3)
            Kel_Free_Memory(study().rate_or_table.table);
        study().rate_or_table.table = nullptr;
    }
    void simple_study(int type = 0, double rate = 10) {
        table_free();
        study().run_count = 12;
        // The unit is an index into the dialog's list, which starts with second at 0, so 5 is
        // month.
        study().time_unit = 5;
        study().interval = 1;
        study().growth_type = type;
        study().rate_or_table.rate = rate;
    }
    /* A study of a table of rates, the record's own. */
    void table_study(int type, std::vector<double> rates) {
        study().run_count = static_cast<int>(rates.size());
        study().time_unit = 5;
        study().interval = 1;
        table_free();
        // The table comes from Kel_Alloc_Memory to match the Kel_Free_Memory that releases it, and
        // holds one rate for each run because run_count is set from the same vector.
        auto *t = static_cast<double *>(Kel_Alloc_Memory(sizeof(double) * rates.size()));
        for (size_t i = 0; i < rates.size(); i++) t[i] = rates[i];
        study().growth_type = type;
        study().rate_or_table.table = t;
    }
    HuxT_Dbox *open() {
        pj_iter_long_term_study_configure();
        return drv::dialog(kTitle);
    }
    HuxT_Dbox *dialog() { return drv::dialog(kTitle); }
    HuxT_Control *control(const char *name) { return drv::control(dialog(), name); }
    PjT_Iter_Dbox_State *builder() {
        return static_cast<PjT_Iter_Dbox_State *>(Hux_Dbox_State_Get(dialog()));
    }
    // Gives null both for an unknown id and for an element without a control, such as a space or a
    // groove.
    HuxT_Control *element(int id) {
        PjT_Iter_Ui_Elem *e = pj_iter_ui_elem_by_id_get(builder(), id);
        return e ? e->control : nullptr;
    }
    std::vector<std::string> column(int col) {
        std::vector<std::string> out;
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(control("TrafficGrowthRates")); r++)
            out.push_back(drv::cell_text(dialog(), "TrafficGrowthRates", r, col));
        return out;
    }
    std::string field(const char *name) {
        return static_cast<const char *>(Hux_Ctl_Data_Get(control(name)));
    }
    // Run now refuses a scenario with no statistic to collect, so tests that expect a run to
    // start, or a later refusal, add this probe first.
    void add_probe() {
        PbT_Model *pb = pj_tool_scenario_probe_model_get(scenario("a"));
        ASSERT_NE(pb, nullptr);
        PbT_Probe *p = pb_probe_create(PbC_Probe_Globstat);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(pb_objbase_probe_add(pb->probes, p, 1), 1);
    }
};

TEST_F(PjIterConfig, TheStudyLoadsIntoTheControlsAndTheTablePreviewsIt) {
    simple_study();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(env->traffic_growth_dbox, d);
    EXPECT_EQ(std::string(Hux_Dbox_Help_Card_Get(d)), "traffic_trend");
    EXPECT_EQ(field("NumSims"), "12");
    EXPECT_EQ(std::string(Hux_Ctl_Popup_Current_Text(control("TimeUnits"))), "month") << "one month apart";
    EXPECT_EQ(Hux_Ctl_Focus_Get(), control("NumSims"));
    std::vector<std::string> starts, rates, levels;
    // Simple growth adds 10 points a run to the first run's 100: month 2 has 110.00 % and month 12
    // has 100 + 10 * 11 = 210.00 %. The first run is the base, so its rate reads 0.
    for (int i = 1; i <= 12; i++) {
        starts.push_back("Month " + std::to_string(i));
        rates.push_back(i == 1 ? "0" : "10");
        char l[32];
        std::snprintf(l, sizeof l, "%.2f %%", 100.0 + 10 * (i - 1));
        levels.push_back(l);
    }
    EXPECT_EQ(column(0), starts);
    EXPECT_EQ(column(1), rates);
    EXPECT_EQ(column(2), levels);
    // Row -1 is the heading, which column() leaves out because it starts at row 0.
    EXPECT_EQ(drv::cell_text(d, "TrafficGrowthRates", -1, 2), "Traffic Level");
    /* The buttons, right to left from OK. */
    std::vector<std::string> names;
    std::vector<int> rights;
    for (const char *n : {"OK", "Cancel", "RunSimulations", "ScheduleTask", "ConfigSim"}) {
        HuxT_Bbox b{};
        Hux_Ctl_Bounds_Get(control(n), &b);
        rights.push_back(b.x2);
        names.push_back(Hux_Ctl_Label_Get(control(n)));
    }
    EXPECT_EQ(names, std::vector<std::string>(
                         {"OK", "Cancel", "Run now", "Schedule...", "Configure Sim..."}));
    for (size_t i = 1; i < rights.size(); i++) EXPECT_LT(rights[i], rights[i - 1]);
    HuxT_Bbox bounds{};
    Hux_Dbox_Bounds_Get(d, &bounds);
    // The dialog is fitted to what the builder placed: its furthest right and lowest edges plus
    // fixed margins of 24 and 46.
    EXPECT_EQ(bounds.x2, builder()->right_extent + 24);
    EXPECT_EQ(bounds.y2, builder()->bottom_extent + 46);
}

TEST_F(PjIterConfig, EachGrowthTypePreviewsTheLevelsItsRunsGet) {
    struct Case {
        int type;
        std::vector<double> table; /* empty: a simple rate of 10 over 3 runs */
        std::vector<std::string> levels;
    } cases[] = {
        {0, {}, {"100.00 %", "110.00 %", "120.00 %"}},
        {1, {}, {"100.00 %", "110.00 %", "121.00 %"}},
        {2, {5, 10}, {"105.00 %", "115.00 %"}},
        {3, {5, 10}, {"105.00 %", "115.50 %"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        if (c.table.empty()) {
            simple_study(c.type);
            study().run_count = 3;
        } else {
            table_study(c.type, c.table);
        }
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(column(2), c.levels);
        /* The runs' own rule gives the same levels. */
        double level = 100;
        // Each level is worked out from the one before, so the runs are taken in order starting
        // from 100. This ties the preview to the rule the runs themselves use.
        for (int i = 0; i < study().run_count; i++) {
            level = pj_iter_level_next(&study(), i, level);
            char l[32];
            std::snprintf(l, sizeof l, "%.2f %%", level);
            EXPECT_EQ(c.levels[i], l);
        }
        // The dialog is closed so that the next case opens a new one, loaded from the changed
        // study; an open one would just be brought forward.
        ASSERT_TRUE(drv::press_button(dialog(), "Cancel"));
    }
}

TEST_F(PjIterConfig, OpeningAgainBringsTheOpenOneForwardAndEveryCloseClearsTheSlot) {
    simple_study();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    // A hidden dialog still exists and still fills the window's slot, so the second request has to
    // show this same one and give it the focus instead of building another. Counting by title
    // would find a duplicate.
    Hux_Dbox_Hide(d);
    pj_iter_long_term_study_configure();
    int shown = 0;
    for (HuxT_Dbox *x : drv::dialogs()) shown += std::string(Hux_Dbox_Title_Get(x)) == kTitle;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Hux_Dbox_Is_Shown(d));
    EXPECT_EQ(Hux_Dbox_Focus_Get(), d);
    struct Close {
        const char *how;
        void (*close)(HuxT_Dbox *);
    } closes[] = {{"OK", [](HuxT_Dbox *x) { drv::press_button(x, "OK"); }},
                  {"Cancel", [](HuxT_Dbox *x) { drv::press_button(x, "Cancel"); }},
                  {"the toolkit", [](HuxT_Dbox *x) { drv::close_dialog(x); }}};
    for (const Close &c : closes) {
        SCOPED_TRACE(c.how);
        // The first round closes the dialog left open above; the later rounds find none and open
        // their own. Each way of closing must clear the slot, or the next request would reach for
        // a destroyed dialog.
        if (!dialog()) {
            ASSERT_NE(open(), nullptr);
        }
        c.close(dialog());
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(env->traffic_growth_dbox, nullptr);
    }
}

TEST_F(PjIterConfig, TheDialogGoesWithItsScenarioOrProject) {
    simple_study();
    ASSERT_NE(open(), nullptr);
    // The close names a scenario, and the dialog goes just when it is the one being edited.
    // Deleting scenario a then has to close it, since the dialog would otherwise store into a
    // study that is gone.
    pj_iter_long_term_study_close(env, scenario("b"));
    EXPECT_NE(dialog(), nullptr) << "another scenario's going leaves it";
    pj_tool_scenario_delete(scenario("a"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(env->traffic_growth_dbox, nullptr);
    ASSERT_EQ(pj_tool_open("P"), 1);
    ASSERT_NE(open(), nullptr);
    pj_tool_close_env(env);
    // The window's state ended with the close, so the pointer is cleared to keep later code from
    // using it.
    env = nullptr;
    EXPECT_EQ(dialog(), nullptr) << "the window took it down";
}

TEST_F(PjIterConfig, OneSimulationDisablesTheIntervalAndStorageAndReadsSingular) {
    simple_study();
    ASSERT_NE(open(), nullptr);
    const int dependents[] = {103, 4, 5, 29, 30};
    ASSERT_TRUE(drv::set_field(dialog(), "NumSims", "1"));
    // One id can stand for several elements, as the boxes of a mutual exclusion group do, so all
    // that carry it are checked and not just the first. Going back to 2 shows that the disabling
    // is undone.
    for (int id : dependents)
        for (PjT_Iter_Ui_Elem *e : pj_iter_ui_elems_by_id_get(builder(), id))
            EXPECT_FALSE(Hux_Ctl_Is_Enabled(e->control)) << id;
    EXPECT_EQ(std::string(Hux_Ctl_Label_Get(element(3))), "simulation");
    EXPECT_EQ(column(0), std::vector<std::string>{"Month 1"});
    ASSERT_TRUE(drv::set_field(dialog(), "NumSims", "2"));
    for (int id : dependents)
        for (PjT_Iter_Ui_Elem *e : pj_iter_ui_elems_by_id_get(builder(), id))
            EXPECT_TRUE(Hux_Ctl_Is_Enabled(e->control)) << id;
    EXPECT_EQ(std::string(Hux_Ctl_Label_Get(element(3))), "simulations");
}

TEST_F(PjIterConfig, TheIntervalMakesTheUnitsSingularOrPluralAndStepsTheStartTimes) {
    simple_study();
    study().run_count = 3;
    study().time_unit = 0;
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::set_field(dialog(), "NumTimeUnits", "1"));
    std::vector<std::string> items;
    for (int i = 0; i < Hux_Ctl_Popup_Count(control("TimeUnits")); i++)
        items.push_back(Hux_Ctl_Popup_Item(control("TimeUnits"), i));
    EXPECT_EQ(items, std::vector<std::string>(
                         {"second", "minute", "hour", "day", "week", "month", "year"}));
    EXPECT_EQ(column(0), std::vector<std::string>({"Second 1", "Second 2", "Second 3"}));
    ASSERT_TRUE(drv::set_field(dialog(), "NumTimeUnits", "2"));
    EXPECT_EQ(std::string(Hux_Ctl_Popup_Item(control("TimeUnits"), 6)), "years");
    // A start time is the interval times the run's number, so with an interval of 2 the runs start
    // at 2, 4 and 6, the first included.
    EXPECT_EQ(column(0), std::vector<std::string>({"Second 2", "Second 4", "Second 6"}));
    ASSERT_TRUE(drv::choose_popup(dialog(), "TimeUnits", "hours"));
    EXPECT_EQ(column(0), std::vector<std::string>({"Hour 2", "Hour 4", "Hour 6"}));
    // Text that is no number leaves the unit names as the last good interval, 2, had made them:
    // plural.
    ASSERT_TRUE(drv::set_field(dialog(), "NumTimeUnits", "abc")); /* no number: left as it was */
    EXPECT_EQ(std::string(Hux_Ctl_Popup_Item(control("TimeUnits"), 6)), "years");
}

TEST_F(PjIterConfig, ANumberOfSimulationsBelowOneIsRefusedAndTheStoredCountShown) {
    simple_study();
    ASSERT_NE(open(), nullptr);
    // After a refusal the field shows the study's 12 again, keeps the focus and leaves the 12 rows
    // alone. 0 is the nearest refused value, and the 1 tried after the loop the nearest accepted
    // one.
    for (const char *bad : {"0", "-3", "abc"}) {
        SCOPED_TRACE(bad);
        drv::forget_seen();
        ASSERT_TRUE(drv::set_field(dialog(), "NumSims", bad));
        EXPECT_EQ(messages(), std::vector<std::string>{"Number of simulation runs must be 1 or greater"});
        EXPECT_EQ(field("NumSims"), "12");
        EXPECT_EQ(Hux_Ctl_Focus_Get(), control("NumSims"));
        EXPECT_EQ(column(0).size(), 12u);
    }
    drv::forget_seen();
    ASSERT_TRUE(drv::set_field(dialog(), "NumSims", "1"));
    EXPECT_TRUE(messages().empty()) << "1 is the least accepted";
}

TEST_F(PjIterConfig, ASimpleRateOfZeroPassesAndANegativeOneShowsTheStoredRate) {
    simple_study(0, 7.5);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::set_field(dialog(), "SimpleGrowthRate", "0"));
    EXPECT_TRUE(messages().empty());
    // Row 1 is the first to show the new rate, as row 0 reads 0 anyway. Without growth the twelfth
    // run stays at 100.00 %.
    EXPECT_EQ(column(1)[1], "0");
    EXPECT_EQ(column(2)[11], "100.00 %");
    ASSERT_TRUE(drv::set_field(dialog(), "SimpleGrowthRate", "-1"));
    EXPECT_EQ(messages(), std::vector<std::string>{"Growth rate must be non-negative."});
    // The field goes back to 7.5, the rate in the study, and not to the 0 accepted a moment ago,
    // because an accepted field is not stored before the dialog is. The table still previews that
    // 0.
    EXPECT_EQ(field("SimpleGrowthRate"), "7.5");
    EXPECT_EQ(column(1)[1], "0") << "a refused rate changes no row";
}

TEST_F(PjIterConfig, SimpleRatesAreReadOnlyUntilATableTypeIsChosen) {
    simple_study();
    study().run_count = 3;
    ASSERT_NE(open(), nullptr);
    const std::string read_only =
        "Table for specifying traffic growth is read only. | Select 'simple traffic growth by "
        "table' or 'compound traffic growth by table'";
    // edit_cell answers -1 when no edit opens, 0 when the value is refused and 1 when it is taken.
    // This attempt also counts as the first click on the cell, so the next click on it brings the
    // message.
    EXPECT_EQ(drv::edit_cell(dialog(), "TrafficGrowthRates", 1, 1, "5"), -1) << "no edit opens";
    EXPECT_TRUE(messages().empty()) << "a first click says nothing";
    ASSERT_TRUE(drv::click_cell(dialog(), "TrafficGrowthRates", 1, 1));
    EXPECT_EQ(messages(), std::vector<std::string>{read_only});
    drv::forget_seen();
    // The dialog remembers the last cell clicked. Going to another cell in between makes the
    // return a first click again, which stays silent.
    ASSERT_TRUE(drv::click_cell(dialog(), "TrafficGrowthRates", 0, 0)); /* another cell forgets */
    ASSERT_TRUE(drv::click_cell(dialog(), "TrafficGrowthRates", 1, 1));
    EXPECT_TRUE(messages().empty());

    ASSERT_TRUE(drv::choose_popup(dialog(), "TrafficGrowthType", "compound traffic growth by table:"));
    EXPECT_EQ(column(1), std::vector<std::string>({"0", "10", "10"})) << "the values kept";
    for (int id : {23, 24, 25}) EXPECT_FALSE(Hux_Ctl_Is_Enabled(element(id))) << id;
    // The levels after a changed row are recomputed by compounding: 100, then 110, then 110 * 1.2
    // = 132.
    EXPECT_EQ(drv::edit_cell(dialog(), "TrafficGrowthRates", 2, 1, "20"), 1);
    EXPECT_EQ(column(2), std::vector<std::string>({"100.00 %", "110.00 %", "132.00 %"}));
    EXPECT_EQ(drv::edit_cell(dialog(), "TrafficGrowthRates", 0, 0, "x"), -1) << "only rates";
    // Tab may enter a rate in an existing row. Row 3 lies past the three rows 0 to 2, and column 2
    // holds the computed levels, so both are turned down.
    EXPECT_EQ(pj_iter_long_term_study_growth_table_tab(control("TrafficGrowthRates"), 2, 1), 1);
    EXPECT_EQ(pj_iter_long_term_study_growth_table_tab(control("TrafficGrowthRates"), 3, 1), 0);
    EXPECT_EQ(pj_iter_long_term_study_growth_table_tab(control("TrafficGrowthRates"), 2, 2), 0);
}

TEST_F(PjIterConfig, ABadRateIsRefusedAndOkWaitsForAGoodOne) {
    table_study(2, {5, 10});
    ASSERT_NE(open(), nullptr);
    for (const char *bad : {"abc", "-0.5", ""}) {
        SCOPED_TRACE(bad);
        drv::forget_seen();
        EXPECT_EQ(drv::edit_cell(dialog(), "TrafficGrowthRates", 1, 1, bad), 0);
        EXPECT_EQ(messages(), std::vector<std::string>{"Growth rates must be non-negative numbers."});
        ASSERT_TRUE(drv::press_button(dialog(), "OK"));
        EXPECT_NE(dialog(), nullptr) << "OK does nothing while the cell is refused";
        // A refused value leaves the cell's edit open, and that is what holds OK back. The edit is
        // ended here so that the next bad value starts from a closed cell.
        Hux_Ctl_Table_Cell_Edit_Quit(control("TrafficGrowthRates"));
    }
    EXPECT_EQ(drv::edit_cell(dialog(), "TrafficGrowthRates", 1, 1, "0"), 1) << "0 passes";
    ASSERT_TRUE(drv::press_button(dialog(), "OK"));
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_NE(study().rate_or_table.table, nullptr);
    EXPECT_EQ(study().rate_or_table.table[0], 5);
    EXPECT_EQ(study().rate_or_table.table[1], 0);
}

TEST_F(PjIterConfig, OkStoresTheControlsAndSetsAnUnsetDateRecording) {
    simple_study();
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(scenario("a"));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(pj_attr_text_set(set->object, "Date recording", "not set"), 1);
    // The project is marked saved beforehand, so the 0 read after OK can come from nothing but the
    // storing of the study.
    pj_project_saved_status_set(project(), 1);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::set_field(dialog(), "NumSims", "4"));
    ASSERT_TRUE(drv::set_field(dialog(), "NumTimeUnits", "2"));
    // The interval of 2 has to be typed first, since it turns the list's names plural and "weeks"
    // is chosen by its text.
    ASSERT_TRUE(drv::choose_popup(dialog(), "TimeUnits", "weeks"));
    ASSERT_TRUE(drv::set_check(dialog(), "StorageMethod1", true));
    ASSERT_TRUE(drv::choose_popup(dialog(), "TrafficGrowthType", "simple traffic growth by table:"));
    // Four simulations leave rows 0 to 3, so this is the last one. The stored table is the 0 and
    // the tens carried over from the simple rate, with 2.5 at its end.
    EXPECT_EQ(drv::edit_cell(dialog(), "TrafficGrowthRates", 3, 1, "2.5"), 1);
    ASSERT_TRUE(drv::press_button(dialog(), "OK"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(study().run_count, 4);
    EXPECT_EQ(study().time_unit, 4);
    EXPECT_EQ(study().interval, 2);
    EXPECT_EQ(study().storage_method, 1);
    EXPECT_EQ(study().growth_type, 2);
    ASSERT_NE(study().rate_or_table.table, nullptr);
    EXPECT_EQ(std::vector<double>(study().rate_or_table.table, study().rate_or_table.table + 4),
              std::vector<double>({0, 10, 10, 2.5}));
    EXPECT_EQ(pj_project_saved_status_get(project()), 0);
    char date[OBJC_TEXT_SIZE];
    ASSERT_EQ(pj_attr_text_get(pj_tool_scenario_simulation_set_get(scenario("a"))->object,
                               "Date recording", date),
              1);
    EXPECT_STREQ(date, "current");
}

TEST_F(PjIterConfig, CancelKeepsTheStudyAsItWas) {
    simple_study();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::set_field(dialog(), "NumSims", "3"));
    ASSERT_TRUE(drv::press_button(dialog(), "Cancel"));
    // What is typed stays in the controls until the dialog is stored, so the 3 never reaches the
    // study.
    EXPECT_EQ(study().run_count, 12);
    EXPECT_EQ(study().rate_or_table.rate, 10);
}

TEST_F(PjIterConfig, StoringASimpleTypeOverATableFreesTheTable) {
    /* Under the address sanitizer a table left behind is a leak. */
    table_study(3, {1, 2, 3});
    ASSERT_NE(open(), nullptr);
    // This choice is type 1, which takes a single rate. Storing it replaces the table of type 3,
    // so the table has to be freed before the type and the rate are overwritten.
    ASSERT_TRUE(drv::choose_popup(dialog(), "TrafficGrowthType", "compound traffic growth"));
    ASSERT_TRUE(drv::set_field(dialog(), "SimpleGrowthRate", "4"));
    ASSERT_TRUE(drv::press_button(dialog(), "OK"));
    EXPECT_EQ(study().growth_type, 1);
    EXPECT_EQ(study().rate_or_table.rate, 4);
}

TEST_F(PjIterConfig, ATableStoredForMoreRunsThanRowsShownCountsTheMissingOnesZero) {
    table_study(2, {5, 6});
    ASSERT_NE(open(), nullptr);
    /* The count typed without leaving the field: no row was made for it. */
    Hux_Ctl_Data_Set(control("NumSims"), const_cast<char *>("4"));
    // Setting the data directly runs no focus handler, so the table still has two rows while the
    // field says 4. The storing step is called by itself to show that it sizes the table by the
    // count and reads no row that is not there.
    pj_iter_dbox_ctls_get(dialog());
    EXPECT_EQ(study().run_count, 4);
    ASSERT_NE(study().rate_or_table.table, nullptr);
    EXPECT_EQ(std::vector<double>(study().rate_or_table.table, study().rate_or_table.table + 4),
              std::vector<double>({5, 6, 0, 0}));
}

TEST_F(PjIterConfig, ScheduleAndConfigureSimLeaveTheDialogOpen) {
    simple_study();
    ASSERT_NE(open(), nullptr);
    // The count is taken beforehand and the difference checked, so that tasks opened earlier in
    // the same process do not matter.
    const int scheduled = GlimX_Open_Count();
    ASSERT_TRUE(drv::press_button(dialog(), "ScheduleTask"));
    EXPECT_EQ(GlimX_Open_Count(), scheduled + 1);
    ASSERT_TRUE(drv::press_button(dialog(), "ConfigSim"));
    EXPECT_NE(drv::dialog("Configure Simulation"), nullptr);
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(PjIterConfig, RunNowWithoutStatisticsIsIgnoredAndTheDialogStays) {
    simple_study();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::set_field(dialog(), "NumSims", "3"));
    ASSERT_TRUE(drv::press_button(dialog(), "RunSimulations"));
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "No statistics are chosen for collection. | Ignoring request to run "
                              "simulations."});
    EXPECT_NE(dialog(), nullptr);
    // The refusal comes before anything is stored: the 3 in the field is not copied, and no
    // sequence is left in the window.
    EXPECT_EQ(study().run_count, 12) << "nothing stored";
    EXPECT_EQ(env->execution_sequence, nullptr);
}

TEST_F(PjIterConfig, RunNowIsRefusedWhileASequenceRunsOrTheSimulationEditorHoldsIt) {
    // The stub waits until a file named go appears in the directory given as its third argument.
    // The run therefore stays active for as long as the test needs it.
    script("sx_cosim", "while [ ! -e \"$3/go\" ]; do sleep 0.01; done");
    simple_study();
    add_probe();
    ASSERT_EQ(ex_simset_prog_set(pj_tool_scenario_simulation_set_get(scenario("a")), "sx_cosim"), 1);
    pj_command_scenario_execute();
    ASSERT_EQ(pj_tool_scenario_simulation_running(scenario("a")), 1);
    // The running sequence is remembered to show that the refused request neither replaces nor
    // destroys it.
    ExT_Model *running = env->execution_sequence;
    ASSERT_NE(open(), nullptr);
    drv::forget_seen();
    ASSERT_TRUE(drv::press_button(dialog(), "RunSimulations"));
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Cannot run more than one simulation | within the same project at the "
                              "same time."});
    EXPECT_EQ(env->execution_sequence, running);
    EXPECT_NE(dialog(), nullptr);
    // The file must exist before the wait below, or the stub would never end. The temporary stream
    // closes at the end of the statement and leaves an empty file.
    std::ofstream(models + "/go") << "";
    Kel_Process_Wait_All();
    ASSERT_EQ(pj_tool_scenario_simulation_running(scenario("a")), 0);

    pj_command_sim_advanced();
    // While the advanced editor is open the scenario gives no simulation model, and that is the
    // state the second refusal is about.
    ASSERT_EQ(pj_tool_scenario_simulation_model_get(scenario("a")), nullptr);
    drv::forget_seen();
    ASSERT_TRUE(drv::press_button(dialog(), "RunSimulations"));
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Cannot run simulations while Advanced Configure Simulation editor is "
                              "open."});
    EXPECT_EQ(env->execution_sequence, nullptr) << "the finished one destroyed";
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(PjIterConfig, ASuccessfulRunNowStoresTheStudyStartsItsRunsAndCloses) {
    simple_study();
    add_probe();
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(drv::set_field(dialog(), "NumSims", "3"));
    // The completion is counted once for the whole study and not once a run, so three runs raise
    // the count by one.
    const int completed = pj_iter_completed_count(0);
    ASSERT_TRUE(drv::press_button(dialog(), "RunSimulations"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(env->traffic_growth_dbox, nullptr);
    EXPECT_EQ(study().run_count, 3);
    ExT_Model *seq = env->execution_sequence;
    ASSERT_NE(seq, nullptr);
    EXPECT_STREQ(seq->name, "P-a Traffic Growth");
    std::vector<std::string> runs;
    for (int i = 0; i < Kel_Ll_Count(seq->simsets); i++)
        runs.push_back(ex_simset_name_get(static_cast<ExT_Simset *>(Kel_Ll_Position_N(seq->simsets, i))));
    EXPECT_EQ(runs, std::vector<std::string>({"a_1", "a_2", "a_3"}));
    // The runs are started in the background: the dialog has closed already while the sequence
    // still counts as running, and the completion comes with the wait.
    EXPECT_EQ(pj_tool_scenario_simulation_running(scenario("a")), 1);
    Kel_Process_Wait_All();
    EXPECT_EQ(pj_iter_completed_count(0), completed + 1) << "the study's completion ran";
}

} // namespace
