/*
** Manage Scenarios' OK applied to the project: renames that exchange or
** pass names along without a file moved over another, a rename that
** fails leaving every scenario with its own name and files, new and
** duplicated scenarios, deletions (the current one, all of them), the
** order, simulation settings, discarded and collected results, and the
** project's new name.
*/
#include "pj_command_fixture.h"

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace drv = hux::driver;

// Deleter that lets a test leave early, as a failed ASSERT does, without leaking the state. Once
// apply has released the pointer, this never runs for it.
struct State_Free {
    void operator()(PjT_Command_Manage_State *s) const { pj_command_manage_state_destroy(s); }
};
using State = std::unique_ptr<PjT_Command_Manage_State, State_Free>;

// The tests share one path: open_named writes and opens a project, rows takes a state from it, the
// test edits the rows, apply hands the state over, and the project, files, log and notices are
// checked. The state has to be created after open_named, since it is built from the project open
// at that moment.
class PjManageOk : public pjt::Commands {
protected:
    /* The project "P" of the scenarios, each network of one node named
    ** after its scenario ("n_a" for "a"), the first current. */
    void open_named(std::vector<const char *> scenarios) {
        /* What a case before left of the project goes first. */
        window_env_reopen();
        // rfind with position 0 can match only at the start, so this takes each entry whose name
        // begins with "P". remove_all also takes folders, which matters because one test creates a
        // folder named like a network file. Tests that loop over cases come through here once per
        // case and must not see the previous case's files.
        for (auto &e : std::filesystem::directory_iterator(models))
            if (e.path().filename().string().rfind("P", 0) == 0) std::filesystem::remove_all(e.path());
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
        // The project file and the network files must all be on disk before the project is opened
        // below.
        project_file("P", scenarios);
        for (const char *s : scenarios)
            network_file(std::string("P-") + s, (std::string("n_") + s).c_str());
        // A gtest ASSERT returns from the function it stands in, so it needs a void function; that
        // is why this helper gives back nothing and the tests ask project() afterwards.
        ASSERT_EQ(pj_tool_open("P"), 1);
        // Cleared last, so that opening leaves no lines behind. Tests that compare the whole log
        // or count its lines rely on seeing just what came after this.
        pjt::log_lines().clear();
    }
    State rows() { return State(pj_command_manage_state_create(project())); }
    static PjT_Command_Manage_Row *row(const State &s, int i) {
        return pj_command_manage_row_get(s.get(), i);
    }
    // Writes straight into the row's fixed buffer; text longer than PJC_MANAGE_NAME_SIZE - 1
    // characters would be cut. The row must exist, as the pointer is not checked.
    static void name(const State &s, int i, const char *text) {
        std::snprintf(row(s, i)->name, PJC_MANAGE_NAME_SIZE, "%s", text);
    }
    // The row is taken out before it is put back, so "to" counts in the list that is one shorter.
    // With a, b, c, d, moving 0 to 3 leaves b, c, d and then inserts at the end: b, c, d, a.
    static void move(const State &s, int from, int to) {
        void *r = Kel_Ll_Delete_Position(s->rows, from);
        Kel_Ll_Insert_Position(s->rows, r, to);
    }
    // release passes the state on and leaves s null, so no row may be read or edited through s
    // afterwards. Anything a test wants to compare with must be saved before this call. The
    // defaults mean no selected row and no new project name.
    void apply(State &s, int selected = -1, const char *project_name = nullptr) {
        pj_command_manage_apply(s.release(), selected, project_name);
        drv::settle();
    }
    // Names come in project order, so comparing this list checks the order of the scenarios as
    // well as which ones exist.
    std::vector<std::string> scenario_names() {
        std::vector<std::string> out;
        for (int i = 0; i < pj_project_scenario_count_get(project()); i++)
            out.emplace_back(pj_project_scenario_get_at(project(), i)->name);
        return out;
    }
    /* The node of the network file of the scenario: whose models it holds. */
    std::string models_of(const std::string &scenario) {
        const std::string text = tk::file_text(path(4, "P-" + scenario));
        const size_t at = text.find("\"n_");
        // Carries a failed first search through to the return, which then gives an empty string.
        // When found, the length drops the three characters of the quote and n_: with the opening
        // quote at 10, "n_a" closes at 14, and 14 - 10 - 3 = 1 leaves "a".
        const size_t end = at == std::string::npos ? at : text.find('"', at + 1);
        return end == std::string::npos ? "" : text.substr(at + 3, end - at - 3);
    }
    /* The model files left under names of no scenario of the project. */
    std::vector<std::string> stray_files() {
        std::vector<std::string> out;
        const std::vector<std::string> names = scenario_names();
        for (auto &e : std::filesystem::directory_iterator(models)) {
            std::string f = e.path().filename().string();
            if (f.rfind("P-", 0) != 0) continue;
            // Takes what stands between "P-" and the first dot: in "P-ab.x" the dot is at 4, so 2
            // characters, "ab". A scenario name that itself held a dot would be cut short, so the
            // names used with this helper have none.
            std::string scenario = f.substr(2, f.find('.') - 2);
            if (std::find(names.begin(), names.end(), scenario) == names.end()) out.push_back(f);
        }
        // Directory order is unspecified; sorting makes the result comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Counts log entries, not text lines: an entry holding several lines counts once, and just its
    // beginning is compared.
    int lines_starting(const std::string &head) {
        int n = 0;
        for (const std::string &l : pjt::log_lines()) n += l.rfind(head, 0) == 0;
        return n;
    }
};

/* ------------------------------------------------------------------------
** Renames
*/

TEST_F(PjManageOk, ARenameLogsTheUsersNamesAndMovesTheFiles) {
    open_named({"a", "b"});
    State s = rows();
    name(s, 0, "x");
    apply(s);
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"x", "b"}));
    EXPECT_EQ(models_of("x"), "a");
    EXPECT_FALSE(exists(4, "P-a"));
    EXPECT_EQ(pjt::log_lines(), (std::vector<std::string>{
                               "STARTED CREATING SCENARIO: x\n\tBY RENAMING SCENARIO: a\n\tIN "
                               "PROJECT: P",
                               "FINISHED CREATING SCENARIO: x"}));
    /* The window's scenario followed: its network is the renamed one. */
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("x"));
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"n_a"}));
}

/* Names exchanged or passed along in one OK: every scenario ends under
** its row's name with its own models, each rename logged once with the
** user's names, and no file left under a temporary name. */
TEST_F(PjManageOk, ExchangedAndPassedOnNamesEndWithTheRowsNames) {
    // The renames field counts the rows whose name changes, not the moves needed to get there. A
    // circle of three has no free name to start from, yet must log 3 renames and not a fourth for
    // a step in between.
    struct Case {
        const char *what;
        std::vector<const char *> renamed; /* row i's new name, for a, b, c, d */
        int renames;
    } cases[] = {
        {"a and b exchanged", {"b", "a", "c", "d"}, 2},
        {"a circle of three", {"b", "c", "a", "d"}, 3},
        {"passed along, the free end last", {"b", "c", "x", "d"}, 3},
        {"passed along, the free end first", {"x", "a", "b", "d"}, 3},
        {"two exchanges", {"b", "a", "d", "c"}, 4},
        {"a letter case only", {"A", "b", "c", "d"}, 1},
        {"exchanged in other letter case", {"B", "A", "c", "d"}, 2},
        {"unchanged", {"a", "b", "c", "d"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open_named({"a", "b", "c", "d"});
        State s = rows();
        // Names are written one at a time, so two rows may briefly share one: in the first case
        // row 0 is already "b" while row 1 still is. What counts is the set of names at apply.
        for (int i = 0; i < 4; i++) name(s, i, c.renamed[i]);
        apply(s);
        const std::vector<std::string> expected(c.renamed.begin(), c.renamed.end());
        EXPECT_EQ(scenario_names(), expected);
        const std::vector<const char *> original = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; i++) /* the scenario of row i holds row i's models */
            EXPECT_EQ(models_of(expected[i]), original[i]) << expected[i];
        /* Under each old name that no row took: nothing. */
        for (const char *old : original) {
            // The comparison is exact in letter case. In the case that turns "a" into "A", the old
            // name "a" therefore counts as not taken, and nothing may be left under it.
            if (std::find(expected.begin(), expected.end(), old) == expected.end()) {
                EXPECT_FALSE(exists(4, std::string("P-") + old)) << old;
            }
        }
        EXPECT_EQ(lines_starting("STARTED CREATING SCENARIO: "), c.renames);
        EXPECT_EQ(lines_starting("FINISHED CREATING SCENARIO: "), c.renames);
        // The search respects letter case, so the regular "BY RENAMING SCENARIO" lines do not trip
        // it; a lower-case "renaming" anywhere in a line does.
        for (const std::string &l : pjt::log_lines()) EXPECT_EQ(l.find("renaming"), std::string::npos) << l;
        EXPECT_EQ(stray_files(), std::vector<std::string>{});
        EXPECT_TRUE(notice_lines().empty());
    }
}

// One refused move spreads along the chain: a cannot become x, so the name a stays taken and b
// cannot have it, so b stays taken and the new row cannot be created. The rename of c to q depends
// on none of these and must still go through.
TEST_F(PjManageOk, ARenameThatFailsLeavesEachScenarioItsNameAndFilesAndSaysSo) {
    open_named({"a", "b", "c"});
    /* A folder where a's network would go: the move is refused. */
    std::filesystem::create_directory(path(4, "P-x"));
    State s = rows();
    name(s, 0, "x");
    name(s, 1, "a"); /* waits for a, which does not move */
    name(s, 2, "q");
    ASSERT_NE(pj_command_manage_row_add(s.get(), "<new>"), nullptr);
    name(s, 3, "b"); /* a new row under the name b keeps */
    apply(s);
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "b", "q"}));
    EXPECT_EQ(models_of("a"), "a");
    EXPECT_EQ(models_of("b"), "b");
    EXPECT_EQ(models_of("q"), "c");
    // The whole list is compared, so the order counts too: the refused renames in row order, then
    // the refused creation.
    EXPECT_EQ(notice_lines(), (std::vector<std::string>{
                                  "Cannot rename scenario (a) to (x): it is named (a).",
                                  "Cannot rename scenario (b) to (a): it is named (b).",
                                  "Cannot create scenario (b)."}));
}

/* ------------------------------------------------------------------------
** New, duplicated and deleted scenarios, and the one shown
*/

TEST_F(PjManageOk, ADuplicateOfADeletedScenarioIsMadeFirstWithItsModelsAndResults) {
    open_named({"a", "b"});
    put(29, "P-a", "results of a");
    State s = rows();
    // The duplicate is requested while a is still unmarked, and a is marked for deletion
    // afterwards. At apply the copy has to be made before a's files go, or a1 would have neither
    // models nor results to take.
    ASSERT_NE(pj_command_manage_row_add(s.get(), "<duplicate> a"), nullptr);
    ASSERT_NE(pj_command_manage_row_add(s.get(), "<new>"), nullptr);
    row(s, 0)->delete_mark = 1;
    apply(s);
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"b", "a1", "scenario1"}));
    EXPECT_EQ(models_of("a1"), "a");
    EXPECT_EQ(text(29, "P-a1"), "results of a");
    EXPECT_FALSE(pj_files_scenario_exists(project(), "scenario1")); /* a new one starts empty */
    /* a was current: another is shown, and nothing names a's state. */
    ASSERT_NE(pj_tool_global_scenario_get(), nullptr);
    // The fixture's environment and the global pointer must both have moved to the state of the
    // scenario now shown; either one still pointing at the state of a would fail here.
    EXPECT_EQ(env->scenario_state, pj_tool_scenario_state(pj_tool_global_scenario_get()));
    EXPECT_EQ(PjI_Tool_Scenario_State_Ptr, env->scenario_state);
    EXPECT_EQ(scenario("a"), nullptr);
}

TEST_F(PjManageOk, TheSelectedRowsScenarioIsShownElseTheCurrentOne) {
    // The four cases are a plain selection, no selection, a selection that is itself deleted, and
    // index 3, one past the last of three rows. All but the first fall back to a, which open_named
    // left current.
    struct Case {
        int selected;
        bool delete_selected;
        const char *shown;
    } cases[] = {{2, false, "c"}, {-1, false, "a"}, {2, true, "a"}, {3, false, "a"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected);
        open_named({"a", "b", "c"});
        State s = rows();
        if (c.delete_selected) row(s, c.selected)->delete_mark = 1;
        apply(s, c.selected);
        EXPECT_STREQ(pj_tool_global_scenario_get()->name, c.shown);
        EXPECT_EQ(site_names(pj_tool_global_network_model_get()),
                  (std::vector<std::string>{std::string("n_") + c.shown}));
    }
}

TEST_F(PjManageOk, WithEveryScenarioDeletedANewEmptyScenario1IsShown) {
    // One scenario is called scenario1 on purpose: the replacement takes the same name, so it
    // meets files the deleted one left and must not load them.
    open_named({"scenario1", "b"});
    State s = rows();
    row(s, 0)->delete_mark = 1;
    row(s, 1)->delete_mark = 1;
    apply(s);
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"scenario1"}));
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("scenario1"));
    /* The deleted scenario's files of that name do not come back as its models. */
    EXPECT_TRUE(site_names(pj_tool_global_network_model_get()).empty());
    const std::vector<std::string> &log = pjt::log_lines();
    // The name had files, so the creation is logged as overwriting.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "STARTED OVERWRITING SCENARIO: scenario1\n\tIN PROJECT: P"),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "FINISHED OVERWRITING SCENARIO: scenario1"),
              log.end());
    /* Closing without saving puts the deleted scenarios' files back. */
    ASSERT_EQ(pj_project_file_changes_revert(project()), 1);
    // The node was written as "n_scenario1", so getting "scenario1" here shows the old network
    // file is back on disk.
    EXPECT_EQ(models_of("scenario1"), "scenario1");
}

TEST_F(PjManageOk, ANewRowsNameWithFilesOfNoScenarioStartsEmpty) {
    open_named({"a"});
    // Written after the project was opened with just a, so the file belongs to no scenario while
    // its name is the one the new row will get.
    network_file("P-scenario1", "n_orphan");
    State s = rows();
    ASSERT_NE(pj_command_manage_row_add(s.get(), "<new>"), nullptr);
    apply(s);
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "scenario1"}));
    EXPECT_FALSE(exists(4, "P-scenario1"));
    EXPECT_EQ(lines_starting("STARTED OVERWRITING SCENARIO: scenario1"), 1);
}

/* ------------------------------------------------------------------------
** Order
*/

TEST_F(PjManageOk, TheProjectTakesTheRowsOrder) {
    // Moves apply in turn, each to the list the previous one left. "mixed" goes from a, b, c, d by
    // {1, 0} to b, a, c, d and by {3, 1} to b, d, a, c.
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> moves; /* row moves, in turn */
        int deleted;                           /* row deleted after the moves, or -1 */
        bool add;                              /* a new row added at the end, then moved first */
        std::vector<std::string> order;
    } cases[] = {
        {"reversed", {{3, 0}, {3, 1}, {3, 2}}, -1, false, {"d", "c", "b", "a"}},
        {"last first", {{3, 0}}, -1, false, {"d", "a", "b", "c"}},
        {"first last", {{0, 3}}, -1, false, {"b", "c", "d", "a"}},
        {"mixed", {{1, 0}, {3, 1}}, -1, false, {"b", "d", "a", "c"}},
        {"rotated by two", {{0, 3}, {0, 3}}, -1, false, {"c", "d", "a", "b"}},
        {"around a deletion", {{0, 3}}, 1, false, {"b", "d", "a"}},
        {"a new row first", {}, -1, true, {"scenario1", "a", "b", "c", "d"}},
        {"unchanged", {}, -1, false, {"a", "b", "c", "d"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open_named({"a", "b", "c", "d"});
        State s = rows();
        for (auto m : c.moves) move(s, m.first, m.second);
        // The index counts after the moves: {0, 3} gives b, c, d, a, so row 1 is c and b, d, a
        // remain.
        if (c.deleted >= 0) row(s, c.deleted)->delete_mark = 1;
        if (c.add) {
            ASSERT_NE(pj_command_manage_row_add(s.get(), "<new>"), nullptr);
            // The added row is at the end, index 4 behind the four scenarios.
            move(s, 4, 0);
        }
        apply(s);
        EXPECT_EQ(scenario_names(), c.order);
        for (const std::string &n : c.order) {
            // The added scenario has no network file with a node in it, so there are no models to
            // match.
            if (n != "scenario1") {
                EXPECT_EQ(models_of(n), n);
            }
        }
        // No case deletes a, so it must stay current wherever its row ends up.
        EXPECT_STREQ(pj_project_current_scenario_get(project())->name, "a");
    }
}

/* ------------------------------------------------------------------------
** Simulation settings, results and runs
*/

TEST_F(PjManageOk, ChangedSettingsAreWrittenWithTheUnitsAsStored) {
    open_named({"a", "b"});
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_set(scenario("a"), 4, "days", 9, 3, 0,
                                                            "sx_cosim"),
              1);
    // The program of the untouched scenario b is read as the default, and the new scenario is
    // expected to get the same; the test thus does not fix the default's name.
    char fresh_program[OBJC_TEXT_SIZE] = "";
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_get(scenario("b"), nullptr, nullptr,
                                                            nullptr, nullptr, nullptr,
                                                            fresh_program),
              1);
    State s = rows();
    row(s, 0)->duration = 2.5;
    // The row holds the units as "hour(s)", while the scenario must end up with "hours". Only
    // duration and units are edited, so a's other settings, 9, 3, 0 and its program, must come
    // through unchanged.
    std::snprintf(row(s, 0)->units, PJC_MANAGE_UNITS_SIZE, "hour(s)");
    ASSERT_NE(pj_command_manage_row_add(s.get(), "<new>"), nullptr);
    /* b unchanged: its sequence stays as it was. */
    const int b_saved = pj_tool_scenario_saved_is(scenario("b"));
    apply(s);
    struct Expect {
        const char *scenario;
        double duration;
        const char *units;
        int collect, seed, log;
        const char *program;
    } expects[] = {{"a", 2.5, "hours", 9, 3, 0, "sx_cosim"},
                   {"scenario1", 1.0, "hours", 0, 0, 1, fresh_program}};
    for (const Expect &e : expects) {
        SCOPED_TRACE(e.scenario);
        double duration = 0;
        char units[OBJC_TEXT_SIZE] = "", program[OBJC_TEXT_SIZE] = "";
        // Starting at -1 means an expected 0 cannot pass unless the call really wrote it.
        int collect = -1, seed = -1, log = -1;
        ASSERT_EQ(pj_tool_scenario_simulation_configuration_get(scenario(e.scenario), &duration,
                                                                units, &collect, &seed, &log,
                                                                program),
                  1);
        EXPECT_EQ(duration, e.duration);
        EXPECT_STREQ(units, e.units);
        EXPECT_EQ(collect, e.collect);
        EXPECT_EQ(seed, e.seed);
        EXPECT_EQ(log, e.log);
        EXPECT_STREQ(program, e.program);
    }
    EXPECT_EQ(pj_tool_scenario_saved_is(scenario("b")), b_saved);
}

TEST_F(PjManageOk, RecollectDiscardsTheResultsThenRunsTheScenarios) {
    script("sx_runsim", "echo \"simulated 1 of 1 seconds\"");
    open_named({"a", "b", "c"});
    put(29, "P-a", "old results");
    put(29, "P-c", "old results");
    State s = rows();
    row(s, 0)->discard = row(s, 0)->collect = 1; /* <recollect> */
    row(s, 1)->collect = 1;
    row(s, 2)->discard = 1;
    // The marks belong to the rows, so they travel with them; setting them first keeps the indexes
    // above simple.
    move(s, 1, 0); /* b runs first */
    apply(s);
    EXPECT_FALSE(exists(29, "P-c"));
    const int runs_before = pj_iter_completed_count(0);
    ASSERT_NE(env->execution_sequence, nullptr);
    std::vector<std::string> runs;
    for (int i = 0; i < Kel_Ll_Count(env->execution_sequence->simsets); i++)
        runs.emplace_back(ex_simset_name_get(
            static_cast<ExT_Simset *>(Kel_Ll_Position_N(env->execution_sequence->simsets, i))));
    // The runs follow the moved rows, b before a, and c is absent because it was marked for
    // discarding alone.
    EXPECT_EQ(runs, (std::vector<std::string>{"b", "a"}));
    /* The discard came before the run: a's old results went. */
    const std::vector<std::string> &log = pjt::log_lines();
    auto discarded = std::find(log.begin(), log.end(),
                               "STARTED DISCARDING RESULTS FOR SCENARIO: a\n\tIN PROJECT: P");
    ASSERT_NE(discarded, log.end());
    Kel_Process_Wait_All();
    drv::settle();
    // Two more completed runs, one each for a and b. The count is read after the processes have
    // ended and the driver has settled.
    EXPECT_EQ(pj_iter_completed_count(0), runs_before + 2);
}

TEST_F(PjManageOk, ARunIsRefusedWhileAnotherOfTheProjectGoes) {
    // The script loops until a file named go appears in the folder given as its third argument, so
    // the first run lasts exactly as long as the test needs it to.
    script("sx_cosim", "while [ ! -e \"$3/go\" ]; do sleep 0.01; done");
    open_named({"a", "b"});
    ASSERT_EQ(ex_simset_prog_set(pj_tool_scenario_simulation_set_get(scenario("a")), "sx_cosim"), 1);
    pj_tool_scenario_execute(scenario("a"), 0);
    ExT_Model *first = env->execution_sequence;
    ASSERT_NE(first, nullptr);
    State s = rows();
    row(s, 1)->collect = 1;
    // Emptied first, so the message found below can come only from the apply.
    KelX_Errors_Clear();
    apply(s);
    EXPECT_NE(tk::errors_text().find("Cannot run more than one simulation"), std::string::npos);
    // The same pointer as before: the refused run must not replace the sequence that is going.
    EXPECT_EQ(env->execution_sequence, first);
    // Ends the loop of the first run. It has to come before the wait, which would otherwise never
    // return.
    std::ofstream(models + "/go") << "";
    Kel_Process_Wait_All();
}

/* ------------------------------------------------------------------------
** The project's name
*/

TEST_F(PjManageOk, ANewProjectNameComesLastAfterTheScenarioEdits) {
    open_named({"a", "b"});
    State s = rows();
    name(s, 1, "x");
    apply(s, -1, "Q");
    EXPECT_STREQ(pj_project_name_get(project()), "Q");
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "x"}));
    EXPECT_TRUE(exists(5, "Q"));
    // models_of looks under the "P-" prefix, so the renamed file is read directly. Finding n_b in
    // Q-x shows that the scenario's rename and the project's both reached the same file.
    EXPECT_EQ(tk::file_text(path(4, "Q-x")).find("n_b") != std::string::npos, true);
    EXPECT_TRUE(exists(4, "Q-a"));
    EXPECT_TRUE(notice_lines().empty());
}

TEST_F(PjManageOk, AFailedProjectRenameShowsTheSaveAsNoticeAfterTheEdits) {
    open_named({"a", "b"});
    State s = rows();
    name(s, 1, "x");
    pj_tool_global_network_model_get()->saved = 0;
    int other = 0; /* another editor holds the network file a's would be */
    // The address of a local serves as the other holder's identity, so the lock is not the
    // project's own. The unlock must pass the same address.
    ASSERT_EQ(Kel_Tfile_Lock(4, "Q-a", &other), 1);
    apply(s, -1, "Q");
    Kel_Tfile_Unlock(4, "Q-a", &other);
    // The scenario edits stand although the project's rename failed.
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"a", "x"}));
    // front and back need at least one element, hence the ASSERT. Only the first and last notices
    // are fixed here; what lies between is left open.
    ASSERT_FALSE(notice_lines().empty());
    EXPECT_EQ(notice_lines().front(), "Cannot save changes to disk.");
    EXPECT_EQ(notice_lines().back(), "Preference exists and is writeable.");
}

} // namespace
