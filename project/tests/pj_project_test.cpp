/*
** A project window's project: New with and without the scenario prompt,
** the discard of a project never saved, opening a project (its current
** scenario's files read once, a refused project file, the discovery of
** scenarios it does not know), the Scenarios menu hook, saving in place
** (the names line, failures, revision backups), saving under another
** name, backups, locks and the saved state.
*/
#include "pj_window_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

// Both preferences are switched off, so a test that calls pj_tool_new gets project1 with scenario1
// and no prompt to answer. The test of the prompt turns its preference on again in its own body.
class PjProject : public pjt::Window {
protected:
    void SetUp() override {
        // The base set-up runs first, so the two preferences below are the last thing set before
        // the test body starts.
        Window::SetUp();
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
    }
};

TEST_F(PjProject, NewWithoutThePromptWritesAProjectMarkedNeverSaved) {
    ASSERT_EQ(pj_tool_new(), 1);
    PjT_Project *p = project();
    EXPECT_STREQ(pj_project_name_get(p), "project1");
    ASSERT_EQ(pj_project_scenario_count_get(p), 1);
    EXPECT_STREQ(pj_project_scenario_get_at(p, 0)->name, "scenario1");
    EXPECT_EQ(pj_project_never_saved_get(p), 1);
    // The number picks the kind of file: 5 is the project file. Further down, 4 is a scenario's
    // network file, 27 its probe model and 32 its configuration.
    EXPECT_TRUE(exists(5, "project1"));
    // The mark has to be in the file as well as in memory.
    EXPECT_NE(tk::file_text(path(5, "project1")).find("\"never_saved\": true"), std::string::npos);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "project1-scenario1");

    // The discard drops the project in memory and removes its file too; its two log lines are
    // compared as the whole log.
    pj_tool_project_discard(env);
    EXPECT_EQ(project(), nullptr);
    EXPECT_FALSE(exists(5, "project1"));
    EXPECT_EQ(log(), (std::vector<std::string>{"STARTED REMOVING TEMPORARY PROJECT: project1",
                                               "FINISHED REMOVING TEMPORARY PROJECT: project1"}));
}

TEST_F(PjProject, NewWithThePromptNamesTheScenarioAndDropsThePlaceholder) {
    Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 1);
    // The answers are handed over before pj_tool_new runs, and the scenarios are counted only
    // after settle(), when the placeholder has gone.
    hux::driver::answer_prompt(std::vector<std::string>{"project1", "scenario1"});
    ASSERT_EQ(pj_tool_new(), 1);
    hux::driver::settle();
    PjT_Project *p = project();
    ASSERT_EQ(pj_project_scenario_count_get(p), 1); /* "unnamed" went */
    EXPECT_STREQ(pj_project_scenario_get_at(p, 0)->name, "scenario1");
    EXPECT_EQ(pj_project_never_saved_get(p), 1);
    EXPECT_TRUE(exists(5, "project1"));
}

// The project file lists a and b. The network file P-x carries the project's prefix but belongs to
// neither, so opening offers x for recovery, while P-a is read as the current scenario's file.
TEST_F(PjProject, OpeningReadsTheCurrentScenarioOnceAndOffersUnknownScenarios) {
    project_file("P", {"a", "b"});
    network_file("P-a", "in_a");
    network_file("P-x", "orphan");
    analysis_file("P-a", {"delay"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "P-a");
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"in_a"}));
    // An exact comparison: a lock-out bit set beside the open bits would fail it too.
    EXPECT_EQ(env->scenario_state->open_flags, (unsigned)PJC_OPEN_ALL);
    /* The scenario's configuration read, its panel shown. */
    AnT_Model *config = env->scenario_state->analysis_env;
    EXPECT_STREQ(config->name, "P-a");
    ASSERT_EQ(an_list_count(config->panels), 1);
    auto *panel = static_cast<AnT_Panel *>(config->panels->items[0]);
    ASSERT_NE(panel->window, nullptr);
    EXPECT_EQ(hux::driver::dialog("delay"), panel->window);
    EXPECT_EQ(state("b"), nullptr); /* the other scenario reads nothing yet */

    HuxT_Dbox *recovery = hux::driver::dialog("Scenario Recovery");
    ASSERT_NE(recovery, nullptr);
    auto *lines = static_cast<KelT_Textlist *>(
        Hux_Ctl_Data_Get(hux::driver::control(recovery, "Orphans Information")));
    // The first two lines, the quoted orphan and a blank one, are checked by text below; the other
    // 18 only by their count.
    ASSERT_EQ(Kel_Textlist_Count(lines), 2 + 18);
    EXPECT_STREQ(Kel_Textlist_Line_Get(lines, 0), "    \"x\"");
    EXPECT_STREQ(Kel_Textlist_Line_Get(lines, 1), "");
    ASSERT_TRUE(hux::driver::press_button(recovery, "Recover"));
    // The recovered scenario does not keep the name x; it joins the project with a suffix, and the
    // message and the menu show that longer name.
    EXPECT_NE(scenario("x_RECOVERED"), nullptr);
    EXPECT_EQ(messages().back(), "Added scenario (x_RECOVERED) to project.");

    /* The Scenarios menu lists the project's scenarios. */
    std::vector<std::string> items;
    ASSERT_TRUE(hux::driver::menubar_open("Scenarios", &items));
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "x_RECOVERED"}));
}

// The return value is -1, no project is left in the window, and the refused file stays as it was,
// byte for byte.
TEST_F(PjProject, AProjectFileThatIsRefusedOpensNothing) {
    put(5, "P", "{\"format\": \"nme-project\", \"version\": 9}");
    EXPECT_EQ(pj_tool_open("P"), -1);
    EXPECT_EQ(project(), nullptr);
    EXPECT_EQ(tk::file_text(path(5, "P")), "{\"format\": \"nme-project\", \"version\": 9}");
}

// Both projects call their scenario "a", so only the site read and the model's full name (Q-a, not
// P-a) show which project the global model came from.
TEST_F(PjProject, ASecondOpenReadsTheNewProjectsModels) {
    project_file("P", {"a"});
    network_file("P-a", "from_p");
    project_file("Q", {"a"});
    network_file("Q-a", "from_q");
    ASSERT_EQ(pj_tool_open("P"), 1);
    ASSERT_EQ(pj_tool_open("Q"), 1);
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"from_q"}));
    EXPECT_STREQ(pj_tool_global_network_model_get()->name, "Q-a");
    EXPECT_EQ(Kel_Tfile_Locked(4, "P-a"), 0); /* P's model is let go */
}

TEST_F(PjProject, DiscardingClosesTheBrowsersOfEveryScenario) {
    project_file("P", {"a", "b"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    PjT_Scenario *a = scenario("a"), *b = scenario("b");
    // Opening the project gives a state to its current scenario a only. b is opened here because
    // state("b") is dereferenced below for its models.
    ASSERT_EQ(pj_tool_scenario_open(b, PJC_OPEN_ALL, 0), 1);
    HuxT_Dbox *on_a = nt_global_collect_browser_create(
        pj_tool_scenario_network_model_get(a), pj_tool_scenario_probe_model_get(a),
        Hux_Point_Pack(5, 5));
    HuxT_Dbox *on_b = nt_global_collect_browser_create(
        state("b")->network_env->model, state("b")->probe_env->model, Hux_Point_Pack(9, 9));
    ASSERT_NE(on_a, nullptr);
    ASSERT_NE(on_b, nullptr);
    // The two browsers are registered by different routes, one as the global chooser of a and one
    // added to b, and the discard has to close both.
    pj_tool_collect_chooser_global_set(a, on_a);
    pj_tool_collect_chooser_add(b, on_b);
    ASSERT_EQ(pj_tool_open("P"), 1); /* discards the first opening */
    EXPECT_TRUE(hux::driver::dialogs().empty());
    // The scenario is looked up again because the pointer a belongs to the project that the second
    // opening discarded.
    EXPECT_EQ(pj_tool_collect_chooser_global_get(scenario("a")), nullptr);
}

TEST_F(PjProject, SavingAnUnchangedProjectDoesNothing) {
    project_file("P", {"a"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    // Opening may log and show messages of its own; both records are emptied so that what follows
    // is the save's alone.
    pjt::log_lines().clear();
    hux::driver::forget_seen();
    EXPECT_EQ(pj_tool_save(env, nullptr), 1);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(PjProject, SavingInPlaceWritesTheChangedScenariosAndNamesThem) {
    project_file("P", {"a", "b", "c"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    for (const char *n : {"b", "c"}) {
        ASSERT_EQ(pj_tool_scenario_open(scenario(n), PJC_OPEN_ALL, 0), 1);
        // Clearing saved is how these tests mark a model changed. Scenario a is left alone, so the
        // save must write no P-a.
        state(n)->network_env->model->saved = 0;
    }
    pjt::log_lines().clear();
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    EXPECT_TRUE(exists(4, "P-b"));
    EXPECT_TRUE(exists(32, "P-b")); /* the configuration goes with its network */
    EXPECT_FALSE(exists(4, "P-a"));
    char p[KELC_TFILE_PATH_SIZE];
    ASSERT_EQ(Kel_Tfile_Path(5, "P", p, sizeof p), 1);
    // The message has two lines, joined here by " | ". The second line starts with a space of its
    // own, hence the two spaces before "b, c".
    EXPECT_EQ(messages().back(), "Wrote Project: (" + std::string(p) + ") |  b, c");
    EXPECT_EQ(log().front(), "STARTED SAVING PROJECT: P");
    EXPECT_EQ(log().back(), "FINISHED SAVING PROJECT: P\n");
    EXPECT_EQ(pj_tool_saved_is(), 1);
}

// The 40 names have 27 or 28 characters, 1110 together; with 39 separators of two characters and
// the leading space the full line would be 1189, well past the limit of 511.
TEST_F(PjProject, TheNamesLineStopsAt511Characters) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; i++) names.push_back("scenario_with_a_long_name_" + std::to_string(i));
    // These pointers point into the strings of names, so names must not change while c is in use.
    std::vector<const char *> c;
    for (auto &n : names) c.push_back(n.c_str());
    project_file("P", c);
    ASSERT_EQ(pj_tool_open("P"), 1);
    for (auto &n : names) {
        ASSERT_EQ(pj_tool_scenario_open(scenario(n.c_str()), PJC_OPEN_NETWORK, 0), 1);
        state(n.c_str())->network_env->model->saved = 0;
    }
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    // The raw messages are taken here, not the joined text, so that the second line can be
    // measured by itself.
    auto all = hux::driver::messages();
    ASSERT_FALSE(all.empty());
    ASSERT_EQ(all.back().size(), 2u);
    EXPECT_EQ(all.back()[1].size(), 511u);
    // The 28 characters are the leading space and the 27 of the first name: the line is cut at its
    // end, not at its start.
    EXPECT_EQ(all.back()[1].compare(0, 28, " scenario_with_a_long_name_0"), 0);
}

TEST_F(PjProject, AFailedWriteStillStoresTheOthers) {
    project_file("P", {"a", "b", "c"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    for (const char *n : {"a", "b", "c"}) {
        ASSERT_EQ(pj_tool_scenario_open(scenario(n), PJC_OPEN_NETWORK, 0), 1);
        state(n)->network_env->model->saved = 0;
    }
    int other = 0; /* another editor holds b's network file */
    // The address of a local variable serves as the other holder, and the unlock must pass the
    // same one. b sits between a and c, so finding P-c written proves that the save went on after
    // the failure.
    ASSERT_EQ(Kel_Tfile_Lock(4, "P-b", &other), 1);
    EXPECT_EQ(pj_tool_save(env, nullptr), -1);
    EXPECT_TRUE(exists(4, "P-a"));
    EXPECT_TRUE(exists(4, "P-c"));
    EXPECT_FALSE(exists(4, "P-b"));
    EXPECT_EQ(messages().back(),
              "Some of the file write operations failed. | Check recent log messages for details.");
    Kel_Tfile_Unlock(4, "P-b", &other);
}

TEST_F(PjProject, TwoSavesWithinOneRevisionBackTheFilesUpOnce) {
    project_file("P", {"a"});
    network_file("P-a", "as_saved");
    KelX_Tfile_Session_New(); /* a session of its own */
    ASSERT_EQ(pj_tool_open("P"), 1);
    // The revision is read before any save because the backup's name carries it. Both saves happen
    // in this one session, and the revision must still be the same after the first.
    int rev = Kel_Tfile_Revision(5, "P");
    NtT_Model *net = pj_tool_global_network_model_get();
    net->saved = 0;
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    std::string backup = admin + "/bk/P-a.r" + std::to_string(rev) + ".nt.m";
    std::string first = tk::file_text(backup);
    // The backup holds the network as it was before the save, so it contains the site put there by
    // network_file.
    EXPECT_NE(first.find("as_saved"), std::string::npos);
    EXPECT_EQ(Kel_Tfile_Revision(5, "P"), rev);
    ASSERT_NE(tk::add_site(net, NtC_Site_Fixed_Node, "second"), nullptr);
    net->saved = 0;
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    EXPECT_EQ(tk::file_text(backup), first); /* the second save copies nothing */
    EXPECT_NE(tk::file_text(path(4, "P-a")).find("second"), std::string::npos);
}

TEST_F(PjProject, OldRevisionsBackupsAreDropped) {
    project_file("P", {"a"});
    network_file("P-a", "n");
    mkdir((admin + "/bk").c_str(), 0700);
    ASSERT_TRUE(tk::file_put(admin + "/bk/P-a.r1.nt.m", "old"));
    // Each round starts a session and saves once, which moves the project on by a revision and
    // leaves the backup of r1 behind as an old one.
    for (int s = 0; s < 4; s++) { /* four more sessions save the project */
        KelX_Tfile_Session_New();
        PjT_Project *p = pj_project_make("P");
        ASSERT_EQ(pj_project_save(p, 0), 1);
        pj_project_destroy(p);
    }
    KelX_Tfile_Session_New();
    ASSERT_EQ(pj_tool_open("P"), 1);
    pj_tool_global_network_model_get()->saved = 0;
    pjt::log_lines().clear();
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    EXPECT_NE(access((admin + "/bk/P-a.r1.nt.m").c_str(), F_OK), 0);
    // Entry 0 is the save's own start line, so the discard begins directly after it.
    EXPECT_EQ(log()[1], "STARTED DISCARDING OLD PROJECT BACKUP: P");
}

/* Backups go once the revision saved is above the count kept, not at it. */
TEST_F(PjProject, OldBackupsGoOnlyOnceTheRevisionPassesTheCountKept) {
    // The two cases sit on either side of the limit, and each has its own project so that the
    // revisions of one do not count for the other.
    struct Case {
        const char *project;
        int revision;
        bool discarded;
    } cases[] = {{"P3", KelE_Tfile_Backup_Count, false}, {"P4", KelE_Tfile_Backup_Count + 1, true}};
    mkdir((admin + "/bk").c_str(), 0700);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.revision);
        const std::string p = c.project, ps = p + "-a";
        project_file(c.project, {"a"}); /* revision 1 */
        network_file(ps, "n");
        const std::string first = admin + "/bk/" + ps + ".r1.nt.m";
        ASSERT_TRUE(tk::file_put(first, "old"));
        // project_file gives revision 1, the loop saves for 2 up to revision - 1, and the session
        // begun after it brings the last step. For a revision of 4 the loop runs twice, for r = 2
        // and 3, and the check after opening expects 4.
        for (int r = 2; r < c.revision; r++) { /* a session a revision */
            KelX_Tfile_Session_New();
            PjT_Project *saved = pj_project_make(c.project);
            ASSERT_EQ(pj_project_save(saved, 0), 1);
            pj_project_destroy(saved);
        }
        KelX_Tfile_Session_New();
        ASSERT_EQ(pj_tool_open(c.project), 1);
        ASSERT_EQ(Kel_Tfile_Revision(5, c.project), c.revision);
        // Without a change the save would do nothing, and no backup would be looked at.
        pj_tool_global_network_model_get()->saved = 0;
        pjt::log_lines().clear();
        ASSERT_EQ(pj_tool_save(env, nullptr), 1);
        // access returns non-zero once the file is gone, so the comparison reads as "was it
        // discarded".
        EXPECT_EQ(access(first.c_str(), F_OK) != 0, c.discarded);
        const std::vector<std::string> lines = log();
        const bool logged =
            std::find(lines.begin(), lines.end(), "STARTED DISCARDING OLD PROJECT BACKUP: " + p) !=
            lines.end();
        EXPECT_EQ(logged, c.discarded);
        const std::string session = tk::file_text(Kel_Session_Log_Path());
        // The text leaves out the first word, so it matches both the start line and the finish
        // line: two hits for one discard. The project name keeps the cases apart.
        EXPECT_EQ(pjt::occurrences(session, "DISCARDING OLD PROJECT BACKUP: " + p), c.discarded ? 2 : 0)
            << "the session log holds what was done";
    }
}

TEST_F(PjProject, SavingUnderAnotherNameCopiesEveryScenario) {
    project_file("P", {"a", "b"});
    network_file("P-a", "na");
    network_file("P-b", "nb");
    ASSERT_EQ(pj_tool_open("P"), 1);
    ASSERT_EQ(pj_tool_save(env, "Q"), 1);
    EXPECT_TRUE(exists(5, "Q"));
    // b is not the current scenario and was never opened here, yet its network must reach the new
    // name.
    EXPECT_NE(tk::file_text(path(4, "Q-b")).find("nb"), std::string::npos);
    EXPECT_STREQ(pj_project_name_get(project()), "P"); /* the window's project keeps its name */
    EXPECT_EQ(log().front(), "STARTED SAVING PROJECT: Q\n\tFROM PROJECT: P");
    /* The project file, written after its scenarios, found each network
    ** file there. */
    const std::string q = tk::file_text(path(5, "Q"));
    EXPECT_EQ(pjt::occurrences(q, "\"network\": true"), 2) << q;
    /* A scenario that cannot be written leaves no project file listing it. */
    int other = 0; /* another editor holds b's network file under the new name */
    ASSERT_EQ(Kel_Tfile_Lock(4, "R-b", &other), 1);
    // The save fails as a whole, and because the project file comes last, R is never written.
    EXPECT_EQ(pj_tool_save(env, "R"), -1);
    Kel_Tfile_Unlock(4, "R-b", &other);
    EXPECT_FALSE(exists(5, "R"));
    EXPECT_FALSE(exists(4, "R-b"));
    EXPECT_EQ(log().back(), "FINISHED SAVING PROJECT: R");
}

TEST_F(PjProject, OpeningTellsWhichScenarioLostTheNetworkFileItsSaveWrote) {
    /* a and d kept their network, b lost it, c never had one (its save
    ** wrote none), d lost its probe model only. */
    for (const char *s : {"a", "b", "d"}) network_file(std::string("P-") + s);
    put(27, "P-d", "{}");
    project_file("P", {"a", "b", "c", "d"});
    ASSERT_EQ(Kel_Tfile_Remove(4, "P-b"), 1);
    ASSERT_EQ(Kel_Tfile_Remove(27, "P-d"), 1);
    hux::driver::forget_seen();
    ASSERT_EQ(pj_tool_open("P"), 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Missing network model files of scenarios: (b). | They were saved "
                              "with the project; they open empty."}));
    /* Saved again, the project file no longer says b had one: the next
    ** opening is silent. */
    pj_tool_unsave();
    // The unsave before this is needed: a save of an unchanged project would leave the old record
    // of b in the file.
    ASSERT_EQ(pj_tool_save(env, nullptr), 1);
    ASSERT_EQ(Kel_Tfile_Remove(4, "P-a"), 1); /* a's own, lost as well */
    hux::driver::forget_seen();
    ASSERT_EQ(pj_tool_open("P"), 1);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Missing network model files of scenarios: (a). | They were saved "
                              "with the project; they open empty."}));
    /* A file of an older version says nothing of its scenarios. */
    std::string v3 = tk::file_text(path(5, "P"));
    // Each pass cuts from the key through the end of its line, newline included, and the loop ends
    // when no key is left.
    for (size_t at; (at = v3.find("\"network\": ")) != std::string::npos;)
        v3.erase(at, v3.find('\n', at) - at + 1);
    // The 12 characters are exactly "version": 4 with its quotes. If the file held another
    // version, find would return npos and replace would throw, failing the test.
    v3.replace(v3.find("\"version\": 4"), 12, "\"version\": 3");
    put(5, "P", v3);
    hux::driver::forget_seen();
    ASSERT_EQ(pj_tool_open("P"), 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PjProject, ABackupTakesOnlyTheScenariosWithChanges) {
    project_file("P", {"a", "b"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    // b is given a state, so it is passed over for having no changes and not for being unopened.
    ASSERT_EQ(pj_tool_scenario_open(scenario("b"), PJC_OPEN_ALL, 0), 1);
    state("a")->analysis_env->backed_up = 0; /* a's only change */
    pjt::log_lines().clear();
    pj_tool_backup(env);
    EXPECT_EQ(state("a")->network_env->model->backed_up, 1);
    EXPECT_EQ(state("a")->analysis_env->backed_up, 1);
    /* a's configuration went to its backup file, b's nowhere; neither
    ** file itself was written. */
    EXPECT_TRUE(std::filesystem::exists(path(32, "P-a") + ".bkup"));
    EXPECT_FALSE(std::filesystem::exists(path(32, "P-b") + ".bkup"));
    EXPECT_FALSE(exists(32, "P-a"));
    // The whole log is compared, so any line about b would fail the test.
    EXPECT_EQ(log(), (std::vector<std::string>{"STARTED BACKING UP SCENARIO: a\n\tIN PROJECT: P",
                                               "FINISHED BACKING UP SCENARIO: a"}));
}

TEST_F(PjProject, UnlockingReleasesEveryLockOfTheProject) {
    project_file("P", {"a"});
    network_file("P-a");
    ASSERT_EQ(pj_tool_open("P"), 1);
    // The locks are checked as held first; otherwise the zeros after the unlock would prove
    // nothing.
    EXPECT_EQ(Kel_Tfile_Locked(5, "P"), 1);
    EXPECT_EQ(Kel_Tfile_Locked(4, "P-a"), 1);
    pj_tool_unlock(env);
    EXPECT_EQ(Kel_Tfile_Locked(5, "P"), 0);
    EXPECT_EQ(Kel_Tfile_Locked(4, "P-a"), 0);
}

TEST_F(PjProject, TheSavedStateFollowsEveryModel) {
    project_file("P", {"a"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    EXPECT_EQ(pj_tool_saved_is(), 1);
    pj_tool_unsave();
    EXPECT_EQ(pj_tool_saved_is(), 0);
    EXPECT_EQ(pj_tool_global_network_model_get()->saved, 0);
    pj_tool_saved_set();
    EXPECT_EQ(pj_tool_saved_is(), 1);
    // One changed model is enough to make the whole project unsaved, even just after everything
    // was marked saved.
    env->scenario_state->simulation_env->model->saved = 0;
    EXPECT_EQ(pj_tool_saved_is(), 0);
}

TEST_F(PjProject, AScenarioWithoutAStateOpensNothing) {
    project_file("P", {"a", "b"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    // The call reports -1 and does not create the missing state; pj_tool_scenario_open is what the
    // other tests use to give a scenario one.
    EXPECT_EQ(pj_tool_scenario_model_files_open(scenario("b"), PJC_OPEN_ALL), -1);
    EXPECT_EQ(state("b"), nullptr);
}

TEST_F(PjProject, ALockOutRequestedWithItsOpenBitEmptiesTheModelOnce) {
    project_file("P", {"a"});
    ASSERT_EQ(pj_tool_open("P"), 1);
    PjT_Scenario *a = scenario("a");
    ASSERT_EQ(pj_tool_scenario_model_files_open(a, PJC_OPEN_PROBE | PJC_LOCKOUT_PROBE), 1);
    // The mask keeps two bits and demands both, whatever else the opening set.
    EXPECT_EQ(state("a")->open_flags & 0x202u, 0x202u);
    EXPECT_EQ(state("a")->probe_env->model->saved, 0); /* emptied: the editor marks it changed */
    // Set back by hand, so that a second emptying would show as 0 again.
    state("a")->probe_env->model->saved = 1;
    ASSERT_EQ(pj_tool_scenario_model_files_open(a, PJC_OPEN_PROBE), 1);
    EXPECT_EQ(state("a")->probe_env->model->saved, 1); /* nothing read or emptied again */
}

} // namespace
