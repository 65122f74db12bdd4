/*
** The project menu's run, report and cover commands: what each routes to,
** and the web report's preconditions by the scenario's results status.
*/
#include <utime.h>

#include <ctime>
#include <filesystem>

#include "pj_command_fixture.h"
#include "plon.h"

namespace {

// Runs the report, cover and shortcut commands and observes where each one goes: the record of
// report requests, the messages, the report on disk, or a dialog that takes the command. The
// helpers move scenario a through its results statuses by choosing a probe and then writing
// results, and an unsaved model makes those results out of date. A dialog with the focus and a
// handler is offered the shortcut first.
class PjCommandRun : public pjt::Commands_Ab {
protected:
    void SetUp() override {
        Commands_Ab::SetUp();
        PlonX_Requests_Clear();
    }
    /* A results file of the scenario "a" of one statistic of two values,
    ** newer than its models. */
    void results() {
        OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        int n = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "na", nullptr);
        int s = Ov_Writer_Element_Add(w, n, OvC_Elem_Statistic, "Load", nullptr);
        // Two values, 1 and 4, whose mean of 2.5 is what the report is later searched for.
        VeT_Vector v;
        Ve_Init(&v);
        ASSERT_EQ(Ve_Alloc_Entries(&v, 2), 1);
        v.ordinates[0] = 1;
        v.ordinates[1] = 4;
        v.step = 1;
        ASSERT_EQ(Ov_Writer_Vector_Set(w, s, &v), 1);
        Ve_Free(&v);
        ASSERT_EQ(Ov_Writer_Write(w, "P-a"), 1);
        Ov_Writer_Destroy(w);
        // Sets the file's time a day ahead, 86400 seconds, so that it is newer than the models
        // even if all were written within the same second.
        const time_t later = time(nullptr) + 86400;
        struct utimbuf newer{later, later};
        ASSERT_EQ(utime(path(29, "P-a").c_str(), &newer), 0);
    }
    void probe_chosen() {
        PbT_Model *pb = pj_tool_scenario_probe_model_get(scenario("a"));
        ASSERT_NE(pb, nullptr);
        // Takes the scenario from status 0, no statistics chosen, to status 1, chosen but without
        // results.
        ASSERT_EQ(pb_objbase_probe_add(pb->probes, pb_probe_create(PbC_Probe_Node), 1), 1);
    }
    /* A dialog with the focus. */
    HuxT_Dbox *taker() {
        // The caller has to destroy the dialog; while it exists with the focus, it stands in the
        // way of the shortcuts.
        HuxT_Bbox r = {0, 0, 100, 100};
        HuxT_Dbox *d = Hux_Dbox_Create("Taker", &r, 0, nullptr);
        hux::driver::focus(d);
        return d;
    }
    bool report_written() { return std::filesystem::exists(models + "/P-a.html"); }
};

TEST_F(PjCommandRun, TheWebReportFollowsTheResultsStatus) {
    struct Case {
        // The rows run in the order 0, 1, 3, 2, because results must first be up to date before an
        // unsaved model can make them out of date.
        int status;
        std::vector<std::string> messages;
        bool generated;
    } cases[] = {
        /* each case builds on the one before */
        {0, {"No statistics chosen for collection. | "}, false},
        {1, {"No results have been collected yet. | "}, false},
        {3, {}, true},
        {2, {"Current results are out of date"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        if (c.status == 1) probe_chosen();
        if (c.status == 3) results();
        if (c.status == 2) pj_tool_global_network_model_get()->saved = 0;
        ASSERT_EQ(pj_tool_scenario_results_status_get(scenario("a")), c.status);
        hux::driver::reset();
        PlonX_Requests_Clear();
        // Status 3 leaves a report on disk. Without the removal, the row after it would find that
        // file even if no report had been made.
        std::filesystem::remove(models + "/P-a.html");
        pj_command_generate_reports();
        // Outdated results give a message and still a report, while missing statistics or results
        // give a message alone.
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(std::string(PlonX_Requests()), c.generated ? "generate P a\n" : "");
        EXPECT_EQ(report_written(), c.generated) << "the report is made from the results on disk";
    }
    EXPECT_NE(tk::file_text(models + "/P-a.html").find("<td>na.Load</td><td>2.5</td>"),
              std::string::npos);
}

TEST_F(PjCommandRun, ViewingNeverChecksTheResults) {
    pj_command_view_reports();
    EXPECT_EQ(std::string(PlonX_Requests()), "view P a\n");
    EXPECT_TRUE(messages().empty());
}

TEST_F(PjCommandRun, WithoutAProjectWindowReportsAreLeftAlone) {
    pj_tool_close_env(env);
    // The window is gone, so the fixture's pointer must not name it any longer.
    env = nullptr;
    pj_command_generate_reports();
    pj_command_view_reports();
    EXPECT_STREQ(PlonX_Requests(), "");
    EXPECT_TRUE(messages().empty());
}

TEST_F(PjCommandRun, TheSaveShortcutGoesToAFocusedDialogThatTakesIt) {
    pj_tool_unsave();
    ASSERT_EQ(pj_tool_saved_is(), 0);
    HuxT_Dbox *d = taker();
    ASSERT_NE(d, nullptr);
    // Static because the handler is a plain function pointer, which a lambda that captures can't
    // become. It is set to 0 separately, since a static keeps its value if the test is repeated in
    // one process.
    static int taken;
    taken = 0;
    // Counts the call and returns 1, which tells the caller that the dialog took the command.
    Hux_Dbox_Cmd_Handler_Set(d, HUXC_DBOX_CMD_SAVE, [](HuxT_Dbox *, int) { return ++taken, 1; });
    ASSERT_EQ(Hux_Dbox_Focus_Get(), d);
    pj_command_shortcut_cover_save();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(pj_tool_saved_is(), 0) << "the dialog took the save";
    pj_command_cover_save();
    EXPECT_EQ(taken, 1) << "the menu's Save is never offered";
    EXPECT_EQ(pj_tool_saved_is(), 1);
    // With the dialog gone, the same shortcut has to fall through to the project's save.
    Hux_Dbox_Destroy(d);
    pj_tool_unsave();
    pj_command_shortcut_cover_save();
    EXPECT_EQ(pj_tool_saved_is(), 1) << "no dialog: the shortcut saves";
}

TEST_F(PjCommandRun, TheOpenShortcutOpensTheProjectMenuUnlessADialogTakesIt) {
    HuxT_Dbox *d = taker();
    Hux_Dbox_Cmd_Handler_Set(d, HUXC_DBOX_CMD_LOAD, [](HuxT_Dbox *, int) { return 1; });
    // Queued once for two calls: the first must leave it unused, as the dialog takes the command,
    // and the second uses it to dismiss the prompt.
    hux::driver::cancel_file();
    pj_command_cover_load();
    hux::driver::settle();
    EXPECT_EQ(questions(), std::vector<std::string>{});
    Hux_Dbox_Destroy(d);
    pj_command_cover_load();
    hux::driver::settle();
    EXPECT_EQ(questions(), std::vector<std::string>{"tfile_read: menu of models (kind 5)"});
}

TEST_F(PjCommandRun, TheHostsNewAndOpenAreCalled) {
    static int news, opens;
    news = opens = 0;
    HuxX_Toolop_Set([] { news++; }, [] { opens++; });
    pj_command_cover_new();
    pj_command_cover_open();
    pj_command_cover_open();
    // Takes the hooks out again, so that they do not reach into later tests.
    HuxX_Toolop_Set(nullptr, nullptr);
    EXPECT_EQ(news, 1);
    EXPECT_EQ(opens, 2);
}

TEST_F(PjCommandRun, TheSimulationLogIsShownWhole) {
    ASSERT_TRUE(tk::file_put(models + "/P-a.log", "1 na: started\n2 nb: done\n"));
    pj_command_cover_simlog();
    EXPECT_NE(hux::driver::dialog("Simulation Log: P-a"), nullptr) << "no filter in the title";
}

} // namespace
