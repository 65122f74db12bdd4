// The report browser: its buttons, the count of open report browsers that
// keeps statistic animations out of every menu, Save and Save As through
// "Save Report Model" with the overwrite question, a failed write that
// loses nothing, and Import All over the same report model.
#include "collect_fixture.h"
#include "yarutl_gstat.h"

namespace {

using namespace ct;

// The network holds one node, a, whose model offers the node statistic delay. That statistic is
// what the tests tick, save and look for again.
struct Report : Collect {
    // Points into a model the browser owns, so it is good only while that browser, or the one
    // Import All puts in its place, is open. After a close the tests look dialogs up by a literal
    // title instead of calling browser().
    PbT_Model *report = nullptr;
    void SetUp() override {
        Collect::SetUp();
        node_model("router_a", "none", {{"delay"}});
        NtT_Site *a = tk::add_site(m(), NtC_Site_Fixed_Node, "a", 0, 10, 10);
        obj_attr_set_str(a->attr_obj, "model", 0, "router_a");
    }
    /* Opens the report browser over a new report probe model (the browser
    ** owns it). */
    void open(const char *name = "unnamed") {
        report = pb_model_create(PbC_Model_Report);
        ASSERT_NE(report, nullptr);
        // The name has to be set before the browser is created, because the title is made from it.
        std::snprintf(report->name, sizeof report->name, "%s", name);
        Nt_Collect_Report_Stats_Chooser_Create(report, 0);
    }
    // Finds the browser by the name the model holds now, and gives null when no dialog has that
    // title.
    HuxT_Dbox *browser() { return drv::dialog(std::string("Define Report: ") + report->name); }
    static HuxT_Dbox *save_as() { return drv::dialog("Save Report Model"); }
    static std::vector<int> box(HuxT_Dbox *d, const char *ctl) {
        HuxT_Bbox b;
        Hux_Ctl_Bounds_Get(drv::control(d, ctl), &b);
        return {b.x1, b.y1, b.x2, b.y2};
    }
};

TEST_F(Report, BrowserOffersTheNetworksStatisticsUnderItsFourButtons) {
    open("r0");
    HuxT_Dbox *d = browser();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(Hux_Dbox_Is_Shown(d));
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "define_report_stats");
    EXPECT_NE(drv::tree_node(d, kTree, "top/Node Statistics/delay"), nullptr);
    struct Case {
        const char *ctl;
        std::vector<int> box;
    } cases[] = {{"Import All Statistics", {10, 495, 140, 517}},
                 {"Save", {330, 495, 410, 519}},
                 {"Save As", {240, 495, 320, 519}},
                 {"Cancel", {150, 495, 230, 519}}};
    for (const Case &c : cases) EXPECT_EQ(box(d, c.ctl), c.box) << c.ctl;
    EXPECT_EQ(drv::control(d, "OK"), nullptr);
}

// NtL_Chooser_Type is above zero while a report browser is open. The local browser stays open
// throughout, so its changing menu shows that the mark is read when the menu opens, not when the
// browser is created.
TEST_F(Report, WhileAReportBrowserIsOpenNoBrowserOffersStatisticAnimations) {
    open();
    NtT_Site *r = router("router", {{"load"}});
    // Closes a menu left open before the click and its own menu after reading it, so each call
    // sees only the entries of the menu it opened.
    auto entries = [&](HuxT_Dbox *d) {
        drv::close_menu();
        EXPECT_TRUE(click(d, "top/Module Statistics/ip/load", true));
        std::vector<std::string> e = drv::menu_entries();
        drv::close_menu();
        return e;
    };
    HuxT_Dbox *local = nt_local_node_collect_browser_create(r, &pb, "router", 0);
    EXPECT_EQ(entries(local).size(), 3u);
    // Another browser's Cancel leaves the report browser's mark.
    HuxT_Dbox *other = nt_local_node_collect_browser_create(r, &pb, "router", 0);
    // If each browser's close lowered the mark, this Cancel would bring the animation entry back
    // while the report browser is still open.
    ASSERT_TRUE(drv::press_button(other, "Cancel"));
    EXPECT_EQ(entries(local).size(), 3u);
    // The report browser's own close takes it away.
    ASSERT_TRUE(drv::press_button(browser(), "Cancel"));
    EXPECT_EQ(entries(local).front(), "Record Statistic Animation");
    EXPECT_EQ(NtL_Chooser_Type, 0);
}

// The name in capitals counts as unnamed too: Save asks for a name here, as it does for "unnamed",
// while a report called r1 is written at once.
TEST_F(Report, SaveOfANewReportAsksItsNameThenWritesAndCloses) {
    open("UNNAMED");
    ASSERT_TRUE(click(browser(), "top/Node Statistics/delay"));
    ASSERT_TRUE(drv::press_button(browser(), "Save"));
    HuxT_Dbox *s = save_as();
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(s), "report_save_as");
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(drv::control(s, "rep_file_name_edit"))),
                 "UNNAMED");
    EXPECT_EQ(box(s, "rep_file_name_edit"), (std::vector<int>{90, 10, 250, 32}));
    EXPECT_EQ(box(s, "OK"), (std::vector<int>{170, 42, 250, 66}));
    EXPECT_EQ(box(s, "Cancel"), (std::vector<int>{80, 42, 160, 66}));
    ASSERT_TRUE(drv::set_field(s, "rep_file_name_edit", "r1"));
    ASSERT_TRUE(drv::press_button(s, "OK"));
    EXPECT_TRUE(Kel_Tfile_Exists(80, "r1"));
    EXPECT_EQ(save_as(), nullptr);
    EXPECT_EQ(drv::dialog("Define Report: UNNAMED"), nullptr);
    EXPECT_EQ(NtL_Chooser_Type, 0);
    // The file holds the chosen statistic on every node.
    PbT_Model back{};
    // Reading the file into a fresh model checks what was written, not what was in memory; the
    // report's own model went with its browser. The node is "*" and not "a", since a report
    // applies to every node.
    ASSERT_EQ(Pb_Model_Read_File(&back, PbC_Model_Report, "r1", 0), 1);
    ASSERT_EQ(back.probes->count, 1);
    EXPECT_EQ(text(static_cast<PbT_Probe *>(back.probes->items[0]), "node"), "*");
    pb_model_free(&back);
}

TEST_F(Report, AnExistingNameAsksBeforeOverwritingAndNoLeavesBothOpen) {
    open("r1");
    ASSERT_TRUE(drv::press_button(browser(), "Save")); // a named report: written at once
    ASSERT_TRUE(Kel_Tfile_Exists(80, "r1"));
    EXPECT_EQ(drv::dialogs().size(), 0u);

    open("r2");
    ASSERT_TRUE(drv::press_button(browser(), "Save As"));
    ASSERT_TRUE(drv::set_field(save_as(), "rep_file_name_edit", "r1"));
    // The answer is set before OK is pressed because the question is put and answered within that
    // press.
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::press_button(save_as(), "OK"));
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().text, "Report 'r1' already exists, overwrite?");
    ASSERT_NE(save_as(), nullptr);
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(NtL_Chooser_Type, 1);

    drv::answer_confirm(true);
    // The field still holds r1 after the refusal, so pressing OK again meets the same question,
    // this time answered yes.
    ASSERT_TRUE(drv::press_button(save_as(), "OK"));
    EXPECT_EQ(save_as(), nullptr);
    EXPECT_EQ(drv::dialog("Define Report: r2"), nullptr);
    EXPECT_EQ(NtL_Chooser_Type, 0);
}

TEST_F(Report, AFailedWriteSaysSoAndKeepsTheModelAndBothDialogs) {
    open();
    ASSERT_TRUE(drv::press_button(browser(), "Save"));
    ASSERT_TRUE(drv::set_field(save_as(), "rep_file_name_edit", "r3"));
    // With 0 the very first write fails. The -1 after the press lifts this, which the second OK
    // needs in order to succeed.
    KelX_Tfile_Write_Fail_After(0);
    ASSERT_TRUE(drv::press_button(save_as(), "OK"));
    KelX_Tfile_Write_Fail_After(-1);
    EXPECT_EQ(tk::last_message(), "Unable to save report model (r3).");
    EXPECT_FALSE(Kel_Tfile_Exists(80, "r3"));
    ASSERT_NE(save_as(), nullptr);
    ASSERT_NE(drv::dialog("Define Report: unnamed"), nullptr); // the title it opened with
    EXPECT_EQ(NtL_Chooser_Type, 1);
    // The same dialog saves once the write can succeed.
    ASSERT_TRUE(drv::press_button(save_as(), "OK"));
    EXPECT_TRUE(Kel_Tfile_Exists(80, "r3"));
    EXPECT_EQ(NtL_Chooser_Type, 0);
}

// Save As puts the ticked statistics into the model before it asks for a name, so cancelling the
// name still leaves one probe there. Import All relies on that model to show delay ticked again.
TEST_F(Report, ImportAllReopensOverTheSameModelAndCancelOfSaveAsKeepsTheBrowser) {
    open("r4");
    ASSERT_TRUE(click(browser(), "top/Node Statistics/delay"));
    ASSERT_TRUE(drv::press_button(browser(), "Save As"));
    ASSERT_TRUE(drv::press_button(save_as(), "Cancel"));
    ASSERT_NE(browser(), nullptr);
    EXPECT_EQ(report->probes->count, 1); // the save pass ran

    // No site uses router_b, so jitter can reach the tree only through Import All, which also
    // takes in models outside the network.
    node_model("router_b", "none", {{"jitter"}}); // in the model directory only
    ASSERT_TRUE(drv::press_button(browser(), "Import All Statistics"));
    // One dialog means the old browser closed as the new one opened. The model must outlive that
    // close, and the mark must end at 1, neither lost nor counted twice.
    EXPECT_EQ(drv::dialogs().size(), 1u);
    HuxT_Dbox *d = browser();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(drv::tree_node(d, kTree, "top/Node Statistics/jitter"), nullptr);
    EXPECT_EQ(icon(d, "top/Node Statistics/delay"), "checkbox");
    EXPECT_EQ(NtL_Chooser_Type, 1);
}

} // namespace
