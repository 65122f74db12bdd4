/*
** The Configure Simulation dialog: what it shows of the scenario's set
** (units, program, date recording of each entry), what OK, Run and Cancel
** write, the fields refused before anything is written, the simulation
** attribute table (refusals, "Edit...", toggles, the description pad), the
** start date dialog on the set's copy, and the layout on a resize.
*/
#include "pj_window_fixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace drv = hux::driver;

namespace {

class PjSimconfig : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        project_open({"a"});
    }
    PjT_Scenario *a() { return scenario("a"); }
    // Goes through the getter at each call, so tests read the scenario's stored set and not the
    // copy an open dialog works on.
    ExT_Simset *set() { return pj_tool_scenario_simulation_set_get(a()); }
    std::string text(ExT_Simset *s, const char *name) {
        ObjT_Attr *attr = nullptr;
        char buf[OBJC_TEXT_SIZE] = "";
        if (obj_attr_obtain_by_name(s->object, name, &attr) == 1) obj_attr_value_get(nullptr, attr, buf);
        return buf;
    }
    // An assertion that fails in here ends this helper alone; the calling test goes on and is
    // marked failed.
    void text_set(ExT_Simset *s, const char *name, const char *value) {
        ObjT_Attr *attr = nullptr;
        ASSERT_EQ(obj_attr_obtain_by_name(s->object, name, &attr), 1);
        ASSERT_EQ(obj_attr_value_set(nullptr, s->object, attr, 0, 0, value), 1);
    }
    // Returns null when the command opened no dialog, which the test of a going run relies on. The
    // command also decides the date recording that OK writes where the set still says "not set":
    // "none" from the base command, "current" from the other.
    HuxT_Dbox *open(bool iter = false) {
        if (iter) pj_command_simulation_configure_iter();
        else pj_command_simulation_configure_base();
        return drv::dialog("Configure Simulation");
    }
    std::string popup(HuxT_Dbox *d, const char *name) {
        return Hux_Ctl_Popup_Current_Text(drv::control(d, name));
    }
    // The data of a text field is its text. This does not hold for "Prog", whose data is an item
    // number and is read with a cast instead.
    std::string field(HuxT_Dbox *d, const char *name) {
        return static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(d, name)));
    }
    std::string last_message() {
        std::vector<std::string> m = messages();
        return m.empty() ? "" : m.back();
    }
    /* The row of a simulation attribute in the table. */
    int row_of(HuxT_Dbox *d, const std::string &name) {
        // Gives -1 when the name is not found. Since cell_text takes row -1 for the column titles,
        // a caller has to check the row before using it.
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(drv::control(d, "SimAttrs")); r++)
            if (drv::cell_text(d, "SimAttrs", r, 0) == name) return r;
        return -1;
    }
};

TEST_F(PjSimconfig, TheDialogShowsTheStoredUnitsAndProgram) {
    // The third case holds texts the dialog has no item for. Both setters take them, and the
    // dialog then shows its fallback, seconds and program item 0, which OK writes back:
    // "fortnights" becomes "seconds" and "other" becomes "sx_runsim".
    struct Case {
        const char *units, *shown, *stored, *prog;
        int prog_item;
    } cases[] = {
        {"minutes", "minute(s)", "minutes", "sx_runsim", 0},
        {"weeks", "week(s)", "weeks", "sx_cosim", 1},
        {"fortnights", "second(s)", "seconds", "other", 0},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(ex_simset_duration_units_attr_set(set(), c.units), 1);
        ASSERT_EQ(ex_simset_prog_set(set(), c.prog), 1);
        HuxT_Dbox *d = open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(popup(d, "DurationUnits"), c.shown);
        EXPECT_EQ(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(drv::control(d, "Prog"))), c.prog_item);
        EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "configure_simulation");
        ASSERT_TRUE(drv::press_button(d, "Ok"));
        EXPECT_EQ(drv::dialog("Configure Simulation"), nullptr);
        char units[OBJC_TEXT_SIZE], prog[OBJC_TEXT_SIZE];
        ex_simset_duration_units_attr_get(set(), units);
        ex_simset_prog_get(set(), prog);
        EXPECT_STREQ(units, c.stored);
        EXPECT_STREQ(prog, c.prog_item ? "sx_cosim" : "sx_runsim");
    }
}

TEST_F(PjSimconfig, OkWritesTheFieldsAndEachEntryItsDateRecording) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(field(d, "DurationField"), "1.000000");
    ASSERT_TRUE(drv::set_field(d, "DurationField", "2.5"));
    ASSERT_TRUE(drv::set_field(d, "CollectCount", "40"));
    ASSERT_TRUE(drv::set_field(d, "Seed", "77"));
    ASSERT_TRUE(drv::choose_popup(d, "DurationUnits", "day(s)"));
    ASSERT_TRUE(drv::set_check(d, "Simulation_Log", true));
    ASSERT_TRUE(drv::set_check(d, "Gen_web_rep", true));
    EXPECT_EQ(text(set(), "Date recording"), "not set"); /* the copy only, so far */
    ASSERT_TRUE(drv::press_button(d, "Ok"));
    double duration = 0;
    char units[OBJC_TEXT_SIZE], prog[OBJC_TEXT_SIZE];
    int count = 0, seed = 0, log = 0;
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_get(a(), &duration, units, &count, &seed, &log, prog), 1);
    EXPECT_EQ(duration, 2.5);
    EXPECT_STREQ(units, "days");
    EXPECT_EQ(count, 40);
    EXPECT_EQ(seed, 77);
    EXPECT_EQ(log, 1);
    EXPECT_EQ(text(set(), "Date recording"), "none");
    int web = 0;
    obj_attr_get(nullptr, set()->object, "Generate web report", &web);
    EXPECT_EQ(web, 1);
    /* From the growth study "current"; a value other than "not set" stays. */
    text_set(set(), "Date recording", "not set");
    // The attribute was put back to "not set" first, as OK had stored "none" and a stored choice
    // is kept. The open after this one uses the base command, which would give "none", yet
    // "current" stays.
    ASSERT_TRUE(drv::press_button(open(true), "Ok"));
    EXPECT_EQ(text(set(), "Date recording"), "current");
    ASSERT_TRUE(drv::press_button(open(), "Ok"));
    EXPECT_EQ(text(set(), "Date recording"), "current");
}

TEST_F(PjSimconfig, CancelWritesNothing) {
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::set_field(d, "DurationField", "9"));
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(drv::dialog("Configure Simulation"), nullptr);
    EXPECT_EQ(ex_simset_duration_attr_get(set()), 1);
    EXPECT_EQ(text(set(), "Date recording"), "not set");
}

TEST_F(PjSimconfig, AFieldThatIsNoValueIsRefusedNamingItAndNothingIsWritten) {
    // Duration refuses 0 itself while the count takes it. "2.5" is a number but not a whole one,
    // and 99999999999 is made of digits but lies beyond what a 32-bit integer holds.
    struct Case {
        const char *field, *text, *message;
    } cases[] = {
        {"DurationField", "abc", "Duration must be a number above 0."},
        {"DurationField", "0", "Duration must be a number above 0."},
        {"DurationField", "-1", "Duration must be a number above 0."},
        {"CollectCount", "-1", "Values Per Statistic must be a whole number of 0 or more."},
        {"CollectCount", "2.5", "Values Per Statistic must be a whole number of 0 or more."},
        {"Seed", "x1", "Seed must be a whole number."},
        {"Seed", "99999999999", "Seed must be a whole number."},
    };
    for (const Case &c : cases) {
        HuxT_Dbox *d = open();
        // A valid change made next to the bad field. If OK wrote this box before it had checked
        // the fields, the stored report flag would read 1 below.
        ASSERT_TRUE(drv::set_check(d, "Gen_web_rep", true));
        ASSERT_TRUE(drv::set_field(d, c.field, c.text));
        ASSERT_TRUE(drv::press_button(d, "Ok"));
        EXPECT_EQ(drv::dialog("Configure Simulation"), d) << c.text; /* stays open */
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(text(set(), "Date recording"), "not set") << c.text; /* nothing written */
        int web = 0;
        obj_attr_get(nullptr, set()->object, "Generate web report", &web);
        EXPECT_EQ(web, 0);
        ASSERT_TRUE(drv::press_button(d, "Run")); /* refused too: nothing runs */
        EXPECT_EQ(env->execution_sequence, nullptr);
        ASSERT_TRUE(drv::press_button(d, "Cancel"));
    }
    /* The boundaries' other sides are written. */
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::set_field(d, "DurationField", "0.001"));
    ASSERT_TRUE(drv::set_field(d, "CollectCount", "0"));
    ASSERT_TRUE(drv::set_field(d, "Seed", "-5"));
    ASSERT_TRUE(drv::press_button(d, "Ok"));
    EXPECT_EQ(drv::dialog("Configure Simulation"), nullptr);
    EXPECT_EQ(ex_simset_collect_count_attr_get(set()), 0);
}

TEST_F(PjSimconfig, NoDialogWhileTheSequenceIsHeldOrARunGoes) {
    KelT_Textlist *err = nullptr;
    /* A run that goes on until its gate opens. */
    std::string sys = temp_.file("sys");
    std::filesystem::create_directories(sys + "/bin");
    // Stands in for the simulation program: it loops until a file "go" exists in the directory
    // given as its third argument. The test creates that file in models, so the two must be the
    // same directory or the wait below never ends. The temporary stream closes at the end of the
    // statement, before chmod makes the script executable.
    std::ofstream(sys + "/bin/sx_runsim") << "#!/bin/sh\nwhile [ ! -e \"$3/go\" ]; do sleep 0.01; done\n";
    chmod((sys + "/bin/sx_runsim").c_str(), 0755);
    KelX_Sys_Dir_Set(sys.c_str());
    pj_tool_scenario_execute(a(), 0);
    // The execute call returns while the script is still looping, so this open comes in the middle
    // of the run.
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(last_message(), "Cannot configure simulation because simulation is currently running.");
    std::ofstream(models + "/go") << "";
    // Waits for the script to see the file and end. Without it the next open could still meet the
    // run and be refused.
    Kel_Process_Wait_All();
    KelX_Sys_Dir_Set(nullptr);
    EXPECT_NE(open(), nullptr);
    Hux_Dbox_Destroy(drv::dialog("Configure Simulation"));
    (void)err;
}

TEST_F(PjSimconfig, TheAttributeTableRefusesTestsAndStoresValues) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    int tsf = row_of(d, "Traffic Scaling Factor");
    ASSERT_GE(tsf, 0);
    EXPECT_EQ(drv::cell_text(d, "SimAttrs", -1, 0), "Attribute");
    EXPECT_EQ(drv::cell_text(d, "SimAttrs", -1, 1), "Value");
    EXPECT_EQ(drv::cell_text(d, "SimAttrs", tsf, 1), "1");
    /* A refused value keeps the edit open; an accepted one is stored. */
    EXPECT_EQ(drv::edit_cell(d, "SimAttrs", tsf, 1, "lots"), 0);
    EXPECT_TRUE(Hux_Ctl_Table_Cell_Edit_Open(drv::control(d, "SimAttrs")));
    // edit_cell gives 0 when the value was not stored and leaves the edit open, so a refused try
    // is followed by a quit before the next one starts. The "-1" tried next is a number and still
    // refused.
    Hux_Ctl_Table_Cell_Edit_Quit(drv::control(d, "SimAttrs"));
    EXPECT_EQ(drv::edit_cell(d, "SimAttrs", tsf, 1, "-1"), 0);
    Hux_Ctl_Table_Cell_Edit_Quit(drv::control(d, "SimAttrs"));
    EXPECT_EQ(drv::edit_cell(d, "SimAttrs", tsf, 1, "2"), 1);
    EXPECT_EQ(drv::cell_text(d, "SimAttrs", tsf, 1), "2");
    /* "Edit..." opens the free text edit instead of storing. */
    EXPECT_EQ(drv::edit_cell(d, "SimAttrs", tsf, 1, "Edit..."), 0);
    Hux_Ctl_Table_Cell_Edit_Quit(drv::control(d, "SimAttrs"));
    EXPECT_EQ(drv::cell_text(d, "SimAttrs", tsf, 1), "2");
    ASSERT_TRUE(drv::press_button(d, "Ok"));
    // Names and values are two lists in step: the index found in one picks the value in the other.
    int at = Kel_Textlist_Line_Find(set()->simattr_names, "Traffic Scaling Factor");
    ASSERT_GE(at, 0);
    EXPECT_STREQ(Kel_Textlist_Line_Get(set()->simattr_values, at), "2");
}

TEST_F(PjSimconfig, TheStartDateDialogEditsTheCopyUntilOk) {
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::press_button(d, "date_time_btn"));
    HuxT_Dbox *start = drv::dialog("Simulation Start Time");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(drv::set_field(start, "Start date", "2026-01-05"));
    ASSERT_TRUE(drv::choose_popup(start, "Date recording", "specified as"));
    // The date takes two steps to the set: this OK writes to the configure dialog's copy, and that
    // dialog's OK writes the copy to the set.
    ASSERT_TRUE(drv::press_button(start, "Ok"));
    EXPECT_EQ(drv::dialog("Simulation Start Time"), nullptr);
    EXPECT_EQ(text(set(), "Start date"), ""); /* the copy only */
    ASSERT_TRUE(drv::press_button(d, "Ok"));
    EXPECT_EQ(text(set(), "Start date"), "2026-01-05");
    EXPECT_EQ(text(set(), "Date recording"), "specified as");
    /* Open with the dialog: it goes with it. */
    d = open();
    ASSERT_TRUE(drv::press_button(d, "date_time_btn"));
    // The start date dialog edits the copy its parent works on, so it must not outlive the parent.
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(drv::dialog("Simulation Start Time"), nullptr);
}

TEST_F(PjSimconfig, RunAppliesAndRunsTheScenario) {
    std::string sys = temp_.file("sys");
    std::filesystem::create_directories(sys + "/bin");
    std::ofstream(sys + "/bin/sx_runsim") << "#!/bin/sh\nexit 0\n";
    chmod((sys + "/bin/sx_runsim").c_str(), 0755);
    KelX_Sys_Dir_Set(sys.c_str());
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::set_field(d, "DurationField", "3"));
    ASSERT_TRUE(drv::press_button(d, "Run"));
    EXPECT_EQ(drv::dialog("Configure Simulation"), nullptr);
    EXPECT_EQ(ex_simset_duration_attr_get(set()), 3);
    // A run that started leaves its sequence here, while the refused Run in the earlier test
    // leaves it null. The wait comes before the directory is reset, so the script has ended by
    // then.
    ASSERT_NE(env->execution_sequence, nullptr);
    Kel_Process_Wait_All();
    KelX_Sys_Dir_Set(nullptr);
}

TEST_F(PjSimconfig, TheLayoutFollowsTheDialogsSize) {
    HuxT_Dbox *d = open();
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(d, &b);
    // Control bounds count from the dialog's own corner, so the expected edges come from its width
    // and height and not from its position.
    int w = b.x2 - b.x1, h = b.y2 - b.y1;
    Hux_Ctl_Bounds_Get(drv::control(d, "Ok"), &b);
    EXPECT_EQ(b.x2, w - 10);
    EXPECT_EQ(b.y2, h - 10);
    Hux_Ctl_Bounds_Get(drv::control(d, "DurationUnits"), &b);
    EXPECT_EQ(b.x1, w - 110);
    Hux_Ctl_Bounds_Get(drv::control(d, "SimAttrs"), &b);
    EXPECT_EQ(b.y1, 170);
    EXPECT_EQ(b.y2, h - 110);
    /* A resize lays the controls out again. */
    HuxT_Bbox wider{4, 4, 560, 600};
    // The box begins at 4, 4, so the dialog is 556 wide and 596 high, the numbers expected below.
    Hux_Dbox_Bounds_Set(d, &wider);
    // The dialog's action 7 is fetched and called by hand; it is the step that lays the controls
    // out for the new bounds.
    HuxT_Dbox_Proc resize = Hux_Dbox_Action_Get(d, 7);
    ASSERT_NE(resize, nullptr);
    resize(d, nullptr);
    Hux_Ctl_Bounds_Get(drv::control(d, "Ok"), &b);
    EXPECT_EQ(b.x2, 556 - 10);
    EXPECT_EQ(b.y2, 596 - 10);
    Hux_Ctl_Bounds_Get(drv::control(d, "SimAttrs"), &b);
    EXPECT_EQ(b.x2, 556 - 10);
    // Column 0 takes what the other parts of the table leave: 536 wide, less 100 and 22, is 414.
    EXPECT_EQ(Hux_Ctl_Table_Col_Width_Get(drv::control(d, "SimAttrs"), 0), (556 - 20) - 100 - 22);
    Hux_Dbox_Destroy(d);
}

} // namespace
