/*
** A scenario's storage: the saved test, a store that writes only what
** changed (the configuration with its network), locked-out models kept out,
** copies under another name, duplication with and without results,
** preservation with its journal and the refusals, rename, reorder, delete
** (its choosers first, the window left naming nothing freed), results
** discarded and the results status.
*/
#include "pj_window_fixture.h"

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "zor.h"

namespace {

// Checks how a scenario is stored, renamed, duplicated and removed, by looking at what each call
// leaves behind. Each test starts with project P open in a window, with scenario a as the current
// one and b not yet opened. A test clears a model's saved flag or puts files on disk, makes the
// call, and then compares the files, the log lines and the window's globals. Files are found by a
// kind number and a name joined from project and scenario, so scenario a's network is kind 4 under
// P-a.
class PjStore : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
        // Both files must be on disk before the open reads them. Scenario a gets a network holding
        // the one node na; b is just a name in the project's list.
        project_file("P", {"a", "b"});
        network_file("P-a", "na");
        ASSERT_EQ(pj_tool_open("P"), 1);
    }
};

TEST_F(PjStore, AScenarioWithoutAStateIsSavedAndPreservesNothing) {
    PjT_Scenario *b = scenario("b");
    EXPECT_EQ(pj_tool_scenario_saved_is(b), 1);
    // The pointer starts as a junk non-null value, so finding null afterwards proves that the call
    // itself cleared it.
    KelT_Textlist *err = reinterpret_cast<KelT_Textlist *>(1);
    EXPECT_EQ(pj_tool_scenario_preserve(b, &err), 1);
    EXPECT_EQ(err, nullptr);
    EXPECT_TRUE(log().empty());
}

TEST_F(PjStore, StoringANetworkWritesItsConfigurationToo) {
    PjT_Scenario *a = scenario("a");
    // Clearing the flag is how these tests make a model count as changed, with no need to edit it.
    pj_tool_global_network_model_get()->saved = 0;
    int wrote = 0;
    ASSERT_EQ(pj_tool_scenario_save(a, -1, &wrote), 1);
    EXPECT_EQ(wrote, 1);
    // The changed network brings its kind 32 file with it, while the unchanged probe model, kind
    // 27, gets no file. This shows the store goes model by model.
    EXPECT_TRUE(exists(32, "P-a"));
    EXPECT_FALSE(exists(27, "P-a"));
    int kind = 0;
    char owner[PJC_NAME_SIZE];
    // Storing also records whose file this is: the network P-a belongs to the kind 5 file, the
    // project, named P.
    ASSERT_EQ(Kel_Tfile_Assoc_Get(4, "P-a", &kind, owner, sizeof owner), 1);
    EXPECT_EQ(kind, 5);
    EXPECT_STREQ(owner, "P");
    // wrote still holds 1 from the first save, so reading 0 here proves that the call sets it even
    // when it writes nothing.
    ASSERT_EQ(pj_tool_scenario_save(a, -1, &wrote), 1);
    EXPECT_EQ(wrote, 0); /* nothing changed since */
}

TEST_F(PjStore, ALockedOutModelIsNeitherStoredNorAFailure) {
    PjT_Scenario *a = scenario("a");
    pj_tool_scenario_probe_model_get(a)->saved = 0; /* the lock-out writes it first */
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_probe_model_lockout(a, &err), 1);
    // The text on disk at the moment of the lock-out is kept, so that the later save can be shown
    // not to have touched it.
    std::string handed = tk::file_text(path(27, "P-a"));
    ASSERT_NE(handed, "");
    ASSERT_NE(ZorX_Env_Open("probe", "P-a"), nullptr); /* the separate window holds it */
    // Opening the probe window moves away from the project window, which has to be installed again
    // before its scenario is saved.
    pj_tool_install_env(env);
    // The scenario's state still reaches the model although it is locked out. Marking it changed
    // gives the save a reason to write it, so a wrote of 0 shows that the lock-out held it back.
    state("a")->probe_env->model->saved = 0;
    int wrote = 0;
    EXPECT_EQ(pj_tool_scenario_save(a, -1, &wrote), 1);
    EXPECT_EQ(wrote, 0);
    EXPECT_EQ(tk::file_text(path(27, "P-a")), handed);
    ZorX_Reset();
    pj_tool_install_env(env);
}

TEST_F(PjStore, ACopyWithoutOverrideNamesIsAPlainSave) {
    PjT_Scenario *a = scenario("a");
    pj_tool_global_network_model_get()->saved = 0;
    // With neither a project nor a scenario name to override, the files go under their own names
    // and the model counts as saved, as after an ordinary save.
    EXPECT_EQ(pj_tool_scenario_save_as(a, nullptr, nullptr, PJC_FILE_KINDS_ALL), 1);
    EXPECT_EQ(pj_tool_global_network_model_get()->saved, 1);
    // With Q as the project name the copy lands in Q-a, yet the open model keeps the name P-a, so
    // later saves still go to P.
    EXPECT_EQ(pj_tool_scenario_save_as(a, "Q", nullptr, PJC_FILE_KINDS_ALL), 1);
    EXPECT_TRUE(exists(4, "Q-a"));
    EXPECT_STREQ(pj_tool_global_network_model_get()->name, "P-a");
}

TEST_F(PjStore, DuplicatingCopiesResultsOnlyWhenAsked) {
    put(29, "P-a", "results");
    PjT_Scenario *a = scenario("a");
    for (int with_results : {0, 1}) {
        std::string name = with_results ? "with" : "without";
        PjT_Scenario *copy = pj_scenario_create(name.c_str());
        // The copy joins the project first, because its file names are built from the project's
        // name: scenario "with" becomes P-with.
        ASSERT_EQ(pj_project_scenario_append(project(), copy), 1);
        // Emptied on each pass, so that front and back are the first and last lines of this
        // duplication.
        pjt::log_lines().clear();
        pj_tool_scenario_duplicate(a, copy, with_results);
        EXPECT_TRUE(exists(4, "P-" + name)) << name;
        EXPECT_EQ(exists(29, "P-" + name), with_results == 1) << name;
        EXPECT_EQ(log().front(), "STARTED CREATING SCENARIO: " + name +
                                     "\n\tBY DUPLICATING SCENARIO: a\n\tIN PROJECT: P");
        EXPECT_EQ(log().back(), "FINISHED CREATING SCENARIO: " + name);
    }
    /* Files of the new name already there go first, inside the CREATING lines. */
    PjT_Scenario *again = pj_scenario_create("stale");
    ASSERT_EQ(pj_project_scenario_append(project(), again), 1);
    put(40, "P-stale", "old animation");
    pjt::log_lines().clear();
    pj_tool_scenario_duplicate(a, again, 0);
    EXPECT_FALSE(exists(40, "P-stale"));
    // The four lines are the outer CREATING pair at 0 and 3 with the OVERWRITING pair between
    // them. Without a leftover file the inner pair would have no reason to appear.
    ASSERT_EQ(log().size(), 4u);
    EXPECT_EQ(log()[1], "STARTED OVERWRITING SCENARIO: stale\n\tIN PROJECT: P");
    EXPECT_EQ(log()[2], "FINISHED OVERWRITING SCENARIO: stale");
}

TEST_F(PjStore, ARevertAfterAPreserveLeavesTheFilesAsLastSaved) {
    PjT_Scenario *a = scenario("a");
    std::string saved = tk::file_text(path(4, "P-a"));
    ASSERT_NE(tk::add_site(pj_tool_global_network_model_get(), NtC_Site_Fixed_Node, "new"), nullptr);
    // The added node alone is not relied on to mark the model; the flag is cleared so that the
    // preserve has something to write.
    pj_tool_global_network_model_get()->saved = 0;
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_preserve(a, &err), 1);
    EXPECT_EQ(err, nullptr);
    // Preserving writes to the scenario's real file, not to a side copy, which is why the revert
    // below has to put back the old text and remove the new kind 32 file.
    EXPECT_NE(tk::file_text(path(4, "P-a")).find("\"new\""), std::string::npos);
    EXPECT_TRUE(exists(32, "P-a"));
    EXPECT_EQ(log().back(), "FINISHED PRESERVING SCENARIO: a");
    ASSERT_EQ(pj_project_file_changes_revert(project()), 1);
    EXPECT_EQ(tk::file_text(path(4, "P-a")), saved);
    EXPECT_FALSE(exists(32, "P-a")); /* it was not there at the last save */
}

TEST_F(PjStore, PreservingIsRefusedWhenAnotherProcessChangedTheProject) {
    pj_tool_global_network_model_get()->saved = 0;
    // One added space leaves the project's content the same but makes the file differ from what
    // this window last knew, which is enough for a refusal.
    put(5, "P", tk::file_text(path(5, "P")) + " ");
    KelT_Textlist *err = nullptr;
    // The refusal is -1, not 0, and comes with a list of lines that the caller must destroy.
    EXPECT_EQ(pj_tool_scenario_preserve(scenario("a"), &err), -1);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(tk::lines(err),
              (std::vector<std::string>{"Cannot save changes to disk because there appears to be ",
                                        "interference from another process editing this project.",
                                        "", "If you wish to proceed, you may save this project with ",
                                        "a different name using the Save As operation."}));
    Kel_Textlist_Destroy(err);
    EXPECT_NE(log().back().find("STARTED PRESERVING"), std::string::npos); /* no FINISHED line */
}

TEST_F(PjStore, RenamingTheCurrentScenarioRetitlesTheWindow) {
    PjT_Scenario *a = scenario("a");
    // A null project name keeps the scenario in its own project. The new name has to reach the
    // files, the open models, the environments and the window's title together.
    pj_tool_scenario_rename(a, nullptr, "renamed");
    EXPECT_STREQ(a->name, "renamed");
    EXPECT_TRUE(exists(4, "P-renamed"));
    EXPECT_STREQ(pj_tool_global_network_model_get()->name, "P-renamed");
    EXPECT_STREQ(state("renamed")->analysis_env->name, "P-renamed");
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "P-renamed");
    // Renaming b, which is not the current scenario, must leave the title at P-renamed.
    pj_tool_scenario_rename(scenario("b"), nullptr, "other");
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "P-renamed");
    // The hyphen is also what joins project and scenario in file names such as P-a.
    pj_tool_scenario_rename(scenario("other"), nullptr, "bad-name"); /* refused */
    EXPECT_NE(scenario("other"), nullptr);
}

TEST_F(PjStore, RenamingMovesTheImportLogAndARefusedNameMovesNothing) {
    put(83, "P-a", "log of a");
    put(83, "P-b", "log of b");
    pj_tool_scenario_rename(scenario("b"), nullptr, "c");
    EXPECT_FALSE(exists(83, "P-b"));
    EXPECT_EQ(tk::file_text(path(83, "P-c")), "log of b");
    // Three kinds of refusal: a name another scenario already has, a name with a hyphen, and an
    // empty one. The first matters most for the logs, since moving c's log to P-a would overwrite
    // the log of a.
    for (const char *refused : {"a", "bad-name", ""}) {
        pj_tool_scenario_rename(scenario("c"), nullptr, refused);
        EXPECT_NE(scenario("c"), nullptr) << refused;
        EXPECT_EQ(tk::file_text(path(83, "P-c")), "log of b") << refused;
        EXPECT_EQ(tk::file_text(path(83, "P-a")), "log of a") << refused;
    }
    EXPECT_EQ(pj_project_scenario_count_get(project()), 2);
}

TEST_F(PjStore, ARefusedRenameIntoAnotherProjectTakesItsLogCopyBack) {
    put(83, "P-a", "log of a");
    /* A folder where the renamed network file would go: the move fails. */
    ASSERT_EQ(mkdir(path(4, "P-c").c_str(), 0755), 0);
    // The target project is Q but the blocked path lies in P, so the failure comes once the log
    // has been copied to Q-c. The scenario must then keep its old name and its own log.
    pj_tool_scenario_rename(scenario("a"), "Q", "c");
    rmdir(path(4, "P-c").c_str());
    EXPECT_NE(scenario("a"), nullptr);
    EXPECT_EQ(scenario("c"), nullptr);
    EXPECT_FALSE(exists(83, "Q-c")); /* the copy taken back */
    EXPECT_EQ(tk::file_text(path(83, "P-a")), "log of a");
}

TEST_F(PjStore, ReorderingMovesTheScenario) {
    // Position 0 turns the order a, b into b, a. The current scenario stays a, so it is not tied
    // to a place in the list.
    pj_tool_scenario_reorder(scenario("b"), 0);
    EXPECT_STREQ(pj_project_scenario_get_at(project(), 0)->name, "b");
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("a"));
}

TEST_F(PjStore, DeletingAScenarioClosesItsChoosersFirst) {
    PjT_Scenario *b = scenario("b");
    // The chooser is built on b's network and probe models, so b needs an open state of its own
    // while a stays current.
    ASSERT_EQ(pj_tool_scenario_open(b, PJC_OPEN_ALL, 0), 1);
    HuxT_Dbox *chooser = nt_global_collect_browser_create(
        state("b")->network_env->model, state("b")->probe_env->model, Hux_Point_Pack(5, 5));
    ASSERT_NE(chooser, nullptr);
    pj_tool_collect_chooser_global_set(b, chooser);
    put(83, "P-b", "imported");
    // The chooser refers to models that go with the state. It must be closed before they are
    // freed, or it would be left holding freed memory.
    pj_tool_scenario_delete(b);
    EXPECT_EQ(scenario("b"), nullptr);
    EXPECT_TRUE(hux::driver::dialogs().empty());
    EXPECT_FALSE(exists(83, "P-b")); /* its import log goes with it */
}

TEST_F(PjStore, DeletingTheInstalledScenarioLeavesNothingNamingIt) {
    PjT_Scenario *a = scenario("a");
    pj_tool_scenario_delete(a);
    // The state was reachable through the window, through a global pointer and through the model
    // getter. All three must give null, since a pointer left behind would name freed memory.
    EXPECT_EQ(env->scenario_state, nullptr);
    EXPECT_EQ(PjI_Tool_Scenario_State_Ptr, nullptr);
    EXPECT_EQ(pj_tool_global_network_model_get(), nullptr);
    ASSERT_EQ(pj_tool_scenario_existing_start(scenario("b")), 1); /* the caller's next step */
    EXPECT_NE(env->scenario_state, nullptr);
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("b"));
}

TEST_F(PjStore, AfterTheInstalledScenarioGoesTheWindowOpensAProjectAgain) {
    pj_tool_scenario_delete(scenario("a"));
    ASSERT_EQ(env->scenario_state, nullptr);
    // The window has no state left after the delete, so this open must make a new one, not fill in
    // the old.
    ASSERT_EQ(pj_tool_open("P"), 1); /* a state of its own for the next project */
    ASSERT_NE(env->scenario_state, nullptr);
    EXPECT_EQ(PjI_Tool_Scenario_State_Ptr, env->scenario_state);
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("a")); /* as the file on disk says */
    // The network code keeps its own pointer to the current model, and it must match the window's
    // new state or edits would go to a different model.
    EXPECT_EQ(NtI_Model_Ptr, env->scenario_state->network_env->model);
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"na"}));
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "P-a");
}

TEST_F(PjStore, AfterTheInstalledScenarioGoesTheWindowCloses) {
    PjT_Scenario *b = scenario("b");
    // With b open too, the window holds a second state that is not the installed one. Once a is
    // gone, closing has to find and free that one as well.
    ASSERT_EQ(pj_tool_scenario_open(b, PJC_OPEN_ALL, 0), 1);
    pj_tool_scenario_delete(scenario("a"));
    pj_tool_close_env(env); /* the other scenario's state goes too (sanitizer build) */
    // The window is closed, so the fixture's pointer must no longer name it.
    env = nullptr;
    EXPECT_EQ(pj_tool_global_state_get(), nullptr);
    EXPECT_EQ(PjI_Tool_Scenario_State_Ptr, nullptr);
}

TEST_F(PjStore, DeletingWhenNoImportLogStateCanBeMadeStillFreesTheState) {
    PjT_Scenario *b = scenario("b");
    ASSERT_EQ(pj_tool_scenario_open(b, PJC_OPEN_NETWORK, 0), 1);
    /* The import log state's allocation is the first after the environments
    ** close: made to fail by counting the allocations of a clean delete is
    ** brittle, so every allocation from the first fails in turn. */
    KelX_Alloc_Fail_After(1);
    // The delete returns nothing to check; what counts is that it runs to its end and takes the
    // scenario off the project even though memory is refused.
    pj_tool_scenario_delete(b);
    // Zero turns the failures off again, before the checks allocate anything.
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(scenario("b"), nullptr);
}

TEST_F(PjStore, DiscardingResultsOfNoScenarioWritesNoLines) {
    KelT_Ll_Desc *none = Kel_Ll_Create();
    // The list is still empty here, so not even a STARTED line may appear. The same list then gets
    // scenario a, which brings one pair of lines.
    pj_tool_scenario_results_discard(none);
    EXPECT_TRUE(log().empty());
    put(29, "P-a", "r");
    Kel_Ll_Append_Tail(none, scenario("a"));
    pj_tool_scenario_results_discard(none);
    EXPECT_FALSE(exists(29, "P-a"));
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "STARTED DISCARDING RESULTS FOR SCENARIO: a\n\tIN PROJECT: P",
                         "FINISHED DISCARDING RESULTS FOR SCENARIO: a"}));
    Kel_Ll_Destroy(none);
}

TEST_F(PjStore, TheResultsStatusFollowsTheFilesTimes) {
    PjT_Scenario *a = scenario("a");
    EXPECT_EQ(pj_tool_scenario_results_status_get(a), 0); /* no probes, no result file */
    put(29, "P-a", "results");
    // Fixed times are set by hand, so the outcome does not depend on the clock or on how finely
    // the file system keeps time.
    struct utimbuf older{1000, 1000}, newer{2000, 2000};
    ASSERT_EQ(utime(path(4, "P-a").c_str(), &older), 0);
    ASSERT_EQ(utime(path(29, "P-a").c_str(), &newer), 0);
    // Status 3 means the results are up to date: the network is from 1000, the results from 2000.
    // Status 2, further down, means they are out of date, as with a network from 3000.
    EXPECT_EQ(pj_tool_scenario_results_status_get(a), 3);
    ASSERT_EQ(utime(path(4, "P-a").c_str(), &newer), 0); /* same time: not newer */
    EXPECT_EQ(pj_tool_scenario_results_status_get(a), 3);
    struct utimbuf newest{3000, 3000};
    ASSERT_EQ(utime(path(4, "P-a").c_str(), &newest), 0);
    EXPECT_EQ(pj_tool_scenario_results_status_get(a), 2);
    ASSERT_EQ(utime(path(4, "P-a").c_str(), &older), 0);
    // By file times alone the results would be current again, 1000 against 2000. The unsaved
    // change in memory is enough to put them out of date.
    pj_tool_global_network_model_get()->saved = 0;
    EXPECT_EQ(pj_tool_scenario_results_status_get(a), 2);
}

/* Each model file the run reads puts the results out of date once it is
** newer than the results file, and only then. */
TEST_F(PjStore, ResultsGoOutOfDateWhenAModelFileTheRunReadsIsNewer) {
    PjT_Scenario *a = scenario("a");
    put(29, "P-a", "results");
    put(27, "P-a", "probes");
    put(EXC_SEQ_FILE_KIND, "P-a", "sequence");
    // The results stay at 2000, so 1999, 2000 and 2001 in the table test one second before, the
    // same second and one second after.
    const struct utimbuf results{2000, 2000};
    struct Case {
        const char *what;
        int kind;
        // The time given to the file of this case's kind; the other two model files are set to
        // 1000.
        time_t at;
        int status;
    } cases[] = {
        {"network, older", 4, 1999, 3},      {"network, as old", 4, 2000, 3},
        {"network, newer", 4, 2001, 2},      {"probe model, as old", 27, 2000, 3},
        {"probe model, newer", 27, 2001, 2}, {"sequence, as old", EXC_SEQ_FILE_KIND, 2000, 3},
        {"sequence, newer", EXC_SEQ_FILE_KIND, 2001, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // With the other files well before the results, a status of 2 can come from nothing but
        // the file under test. For "sequence, newer" that is 2001 for the sequence and 1000 for
        // the network and probe model.
        const struct utimbuf before{1000, 1000}, at{c.at, c.at};
        for (int kind : {4, 27, EXC_SEQ_FILE_KIND})
            ASSERT_EQ(utime(path(kind, "P-a").c_str(), kind == c.kind ? &at : &before), 0);
        ASSERT_EQ(utime(path(29, "P-a").c_str(), &results), 0);
        EXPECT_EQ(pj_tool_scenario_results_status_get(a), c.status);
    }
}

} // namespace
