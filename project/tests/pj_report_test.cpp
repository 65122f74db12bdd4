/*
** Report definition and the choosers of agreement and report files: the
** statistics chooser opened at once without report files, the dialog
** "Define Report" over them, and the choosers that write the files chosen
** into the scenario's simulation set, refused while a separate simulation
** editor holds its sequence.
*/
#include "pj_command_fixture.h"
#include "yarutl_gstat.h"

namespace {

namespace drv = hux::driver;

// Drives the report dialogs by control name, as a user would, and checks the browsers opened, the
// attribute lists written and the messages shown. What a dialog offers depends on the probe model
// files on disk, so a test writes them before opening it. Choices are read back from the
// simulation set of scenario a. That set can be had only while no separate editor holds the
// sequence, and the last two tests take it away before and after a chooser opens.
class PjReport : public pjt::Commands_Ab {
protected:
    /* An empty probe model file of the type under the name. */
    void probe_file(int type, const char *name) {
        PbT_Model *m = pb_model_create(type);
        // A failed ASSERT leaves only this helper; the calling test goes on without the file.
        ASSERT_NE(m, nullptr);
        std::snprintf(m->name, sizeof m->name, "%s", name);
        ASSERT_EQ(pb_model_write_file(m), 1);
        pb_model_destroy(m);
    }
    // Fetched again on each call, because the answer turns null once the advanced editor has the
    // sequence.
    ExT_Simset *set() { return pj_tool_scenario_simulation_set_get(scenario("a")); }
    std::vector<std::string> listed(const char *attr) {
        std::vector<std::string> out;
        KelT_Textlist *lines = nullptr;
        // No set, an attribute that cannot be read and an empty list all come back as an empty
        // vector.
        if (set() && obj_attr_get(nullptr, set()->object, attr, &lines) == 1)
            for (int i = 0; i < Kel_Textlist_Count(lines); i++)
                out.emplace_back(Kel_Textlist_Line_Get(lines, i));
        return out;
    }
    void list_set(const char *attr, std::vector<const char *> names) {
        KelT_Textlist *l = Kel_Textlist_Create();
        for (const char *n : names) Kel_Textlist_Append(l, n);
        // The set must be there: it is dereferenced untested, so lists are stored before the
        // advanced editor opens.
        ASSERT_EQ(obj_attr_set(nullptr, set()->object, attr, 0, static_cast<const KelT_Textlist *>(l)), 1);
        Kel_Textlist_Destroy(l);
    }
    /* The browsers of the network editor's report chooser open now. */
    std::vector<std::string> report_browsers() {
        std::vector<std::string> out;
        for (HuxT_Dbox *d : drv::dialogs()) {
            std::string t = Hux_Dbox_Title_Get(d);
            // Matches at the start of the title only. The dialog "Define Report" has no colon and
            // is not counted.
            if (t.rfind("Define Report: ", 0) == 0) out.push_back(t);
        }
        return out;
    }
};

TEST_F(PjReport, WithoutReportFilesTheStatisticsChooserOpensAtOnce) {
    Pj_Report_Creation_Dbox_Create();
    EXPECT_EQ(drv::dialog("Define Report"), nullptr);
    EXPECT_EQ(report_browsers(), std::vector<std::string>{"Define Report: unnamed"});
    EXPECT_EQ(drv::counters().cursor_shape, 0) << "the busy cursor given back";
}

TEST_F(PjReport, TheDialogOffersTheReportFilesAndItsBoxesExcludeEachOther) {
    probe_file(PbC_Model_Report, "r1");
    probe_file(PbC_Model_Report, "r2");
    Pj_Report_Creation_Dbox_Create();
    HuxT_Dbox *d = drv::dialog("Define Report");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(report_browsers().empty());
    // "Open Report" starts ticked with the first file shown, so pressing OK at once would open r1.
    EXPECT_EQ(drv::describe(d), "dialog Define Report\n"
                                "  checkbox rep_new_checkbox: 0\n"
                                "  checkbox rep_open_checkbox: 1\n"
                                "  popup rep_file_menu: r1 [r1 | r2]\n"
                                "  button Cancel: Cancel\n"
                                "  button OK: OK\n");
    HuxT_Bbox b{};
    Hux_Ctl_Bounds_Get(drv::control(d, "rep_file_menu"), &b);
    // The four numbers are corners, not sizes: the menu is 160 wide and 24 high.
    EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2}), std::vector<int>({120, 44, 280, 68}));
    EXPECT_EQ(std::string(Hux_Ctl_Help_Card_Get(drv::control(d, "rep_new_checkbox"))),
              "Create New Report");

    // A box keeps its tick as control data, null meaning off. Ticking one clears the other, and
    // the menu is enabled only along with "Open Report"; the second half goes back to check the
    // other direction.
    ASSERT_TRUE(drv::set_check(d, "rep_new_checkbox", true));
    EXPECT_EQ(Hux_Ctl_Data_Get(drv::control(d, "rep_open_checkbox")), nullptr);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(drv::control(d, "rep_file_menu")));
    ASSERT_TRUE(drv::set_check(d, "rep_open_checkbox", true));
    EXPECT_EQ(Hux_Ctl_Data_Get(drv::control(d, "rep_new_checkbox")), nullptr);
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(drv::control(d, "rep_file_menu")));
}

TEST_F(PjReport, OkReadsTheFileShownUnlessNewReportIsOn) {
    probe_file(PbC_Model_Report, "r1");
    probe_file(PbC_Model_Report, "r2");
    // "New Report" alone decides: with it off the file in the menu is opened, whatever "Open
    // Report" says.
    struct Case {
        bool new_on, open_on;
        const char *browser;
    } cases[] = {{false, true, "Define Report: r2"},
                 {false, false, "Define Report: r2"}, /* "Open Report" off as well */
                 {true, false, "Define Report: unnamed"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.browser);
        // Browsers left by the case before would be counted by report_browsers, which expects
        // exactly one.
        for (HuxT_Dbox *old : drv::dialogs()) Hux_Dbox_Destroy(old);
        Pj_Report_Creation_Dbox_Create();
        HuxT_Dbox *d = drv::dialog("Define Report");
        ASSERT_NE(d, nullptr);
        // Chosen before "New Report" is ticked, since that disables the menu. r2 is not the
        // default, so its title proves that the menu was read.
        ASSERT_TRUE(drv::choose_popup(d, "rep_file_menu", "r2"));
        if (c.new_on) {
            ASSERT_TRUE(drv::set_check(d, "rep_new_checkbox", true));
        }
        // Written straight into the control, so the handler that keeps the boxes exclusive does
        // not run. That is how the second case gets both boxes off; false becomes a null pointer.
        Hux_Ctl_Data_Set(drv::control(d, "rep_open_checkbox"),
                         reinterpret_cast<void *>(static_cast<intptr_t>(c.open_on)));
        ASSERT_TRUE(drv::press_button(d, "OK"));
        EXPECT_EQ(drv::dialog("Define Report"), nullptr) << "the dialog goes first";
        EXPECT_EQ(report_browsers(), std::vector<std::string>{c.browser});
    }
}

TEST_F(PjReport, CancelOpensNothing) {
    // Needed to get the dialog at all: without a report file the browser would open at once and
    // there would be nothing to cancel.
    probe_file(PbC_Model_Report, "r1");
    Pj_Report_Creation_Dbox_Create();
    ASSERT_TRUE(drv::press_button("Define Report", "Cancel"));
    EXPECT_EQ(drv::dialog("Define Report"), nullptr);
    EXPECT_TRUE(report_browsers().empty());
}

TEST_F(PjReport, EachChooserOffersItsKindAndWritesTheNamesTickedAtOk) {
    // Files of both types lie on disk together, so each chooser has to pick out its own kind.
    for (const char *n : {"s1", "s2", "s3"}) probe_file(PbC_Model_Sla, n);
    probe_file(PbC_Model_Report, "r1");
    // The list expected afterwards is the one stored before plus the box ticked: s2 stored and s3
    // ticked give s2 and s3, while s1 is offered but stays out.
    struct Case {
        void (*open)(void);
        const char *title, *attr, *line0;
        std::vector<const char *> before;
        std::vector<std::string> offered;
        const char *tick;
        std::vector<std::string> after;
    } cases[] = {
        {Pj_Results_Sla_Choose, "Service Level Agreements", "SLA probe files",
         "Select the service level agreement(s)", {"s2"}, {"s1", "s2", "s3"}, "s3", {"s2", "s3"}},
        {Pj_Results_Report_Choose, "Reports", "Report probe files", "Select the report(s) you want to",
         {}, {"r1"}, "r1", {"r1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // Stored before the chooser opens, because the ticks shown at opening come from this list.
        list_set(c.attr, c.before);
        // Marked saved here so that the 0 read after OK shows the change was noted.
        pj_project_saved_status_set(project(), 1);
        c.open();
        HuxT_Dbox *d = drv::dialog(c.title);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(std::string(Hux_Ctl_Label_Get(drv::control(d, "l_0"))), c.line0);
        std::vector<std::string> offered;
        // Each checkbox bears the name of its file, so the names in control order are the files
        // offered.
        for (auto &info : drv::controls(d))
            if (info.kind == "checkbox") offered.push_back(info.name);
        EXPECT_EQ(offered, c.offered);
        for (const char *b : c.before)
            EXPECT_NE(Hux_Ctl_Data_Get(drv::control(d, b)), nullptr) << b << " shown ticked";
        ASSERT_TRUE(drv::set_check(d, c.tick, true));
        ASSERT_TRUE(drv::press_button(d, "OK"));
        EXPECT_EQ(listed(c.attr), c.after);
        EXPECT_EQ(pj_project_saved_status_get(project()), 0) << "the project unsaved";
        EXPECT_EQ(drv::dialog(c.title), nullptr);
    }
}

TEST_F(PjReport, NoFileChosenWritesAnEmptyListAndCancelWritesNothing) {
    probe_file(PbC_Model_Sla, "s1");
    list_set("SLA probe files", {"s1"});
    Pj_Results_Sla_Choose();
    ASSERT_TRUE(drv::press_button("Service Level Agreements", "Cancel"));
    EXPECT_EQ(listed("SLA probe files"), std::vector<std::string>{"s1"});
    Pj_Results_Sla_Choose();
    // The box came up ticked from the stored list; clearing it leaves no choice, and OK must then
    // replace s1 with an empty list rather than keep it.
    ASSERT_TRUE(drv::set_check("Service Level Agreements", "s1", false));
    ASSERT_TRUE(drv::press_button("Service Level Agreements", "OK"));
    EXPECT_TRUE(listed("SLA probe files").empty());
}

TEST_F(PjReport, BothChoosersAreRefusedWhileTheSequenceIsHeldElsewhere) {
    const std::string refusal =
        "Cannot Choose Reports because Advanced Configure Simulation editor is open.";
    pj_command_sim_advanced();
    ASSERT_EQ(pj_tool_scenario_simulation_set_get(scenario("a")), nullptr);
    // Drops the messages shown so far, so that only the refusals are compared.
    drv::forget_seen();
    Pj_Results_Sla_Choose();
    Pj_Results_Report_Choose();
    // Both choosers give the same text; the one for service level agreements also speaks of
    // reports.
    EXPECT_EQ(messages(), std::vector<std::string>({refusal, refusal}));
    EXPECT_EQ(drv::dialog("Service Level Agreements"), nullptr);
    EXPECT_EQ(drv::dialog("Reports"), nullptr);
}

TEST_F(PjReport, AnOkAfterTheSequenceWentElsewhereIsRefusedToo) {
    probe_file(PbC_Model_Sla, "s1");
    Pj_Results_Sla_Choose();
    ASSERT_TRUE(drv::set_check("Service Level Agreements", "s1", true));
    // The chooser opened while the set could still be had, so the check at opening has passed. OK
    // has to look for the set again instead of relying on that.
    pj_command_sim_advanced();
    drv::forget_seen();
    ASSERT_TRUE(drv::press_button("Service Level Agreements", "OK"));
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Cannot Choose Reports because Advanced Configure Simulation editor is open."});
}

} // namespace
