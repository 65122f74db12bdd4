/*
** Running scenarios: one execution sequence per project, its completion
** once after the last run, a second run refused while one goes, a list
** that stops at a scenario that cannot be added, the project's sequence
** file, the discard of a running project, and the current subnet's
** animation toggled.  The programs are scripts of a system directory of
** the test's own, but for one run of the real program.
*/
#include "pj_window_fixture.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pb.h"

namespace {

namespace fs = std::filesystem;

class PjExec : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        /* "sx_runsim" ends at once; "sx_cosim" when the gate file exists. */
        script("sx_runsim", "echo \"simulated 1 of 1 seconds\"");
        script("sx_cosim", "while [ ! -e \"$3/go\" ]; do sleep 0.01; done");
        project_open({"a", "b"});
    }
    void program(PjT_Scenario *sc, const char *prog) {
        ASSERT_EQ(ex_simset_prog_set(pj_tool_scenario_simulation_set_get(sc), prog), 1);
    }
    void gate_open() { std::ofstream(models + "/go") << ""; }
    std::string last_message() {
        std::vector<std::string> m = messages();
        return m.empty() ? "" : m.back();
    }
    /* The execution's own files left in the administration directory. */
    int exec_files() {
        int n = 0;
        for (auto &e : fs::directory_iterator(admin))
            n += e.path().filename().string().rfind(".sim-", 0) == 0;
        return n;
    }
    int completed() { return pj_iter_completed_count(0); }
    int completed_ok() { return pj_iter_completed_count(1); }
    std::vector<std::string> run_names() {
        std::vector<std::string> names;
        ExT_Model *seq = env->execution_sequence;
        for (int i = 0; seq && i < Kel_Ll_Count(seq->simsets); i++)
            names.push_back(ex_simset_name_get(
                static_cast<ExT_Simset *>(Kel_Ll_Position_N(seq->simsets, i))));
        return names;
    }
};

TEST_F(PjExec, ARunCompletesOnceAfterItsProgramEnded) {
    PjT_Scenario *a = scenario("a");
    int before = completed(), ok = completed_ok();
    pj_tool_scenario_execute(a, 0);
    ASSERT_NE(env->execution_sequence, nullptr);
    EXPECT_STREQ(env->execution_sequence->name, "P-a");
    EXPECT_EQ(run_names(), std::vector<std::string>{"a"});
    EXPECT_EQ(pj_tool_scenario_simulation_running(nullptr), 1);
    EXPECT_EQ(completed(), before); /* not inside the start */
    Kel_Process_Wait_All();
    EXPECT_EQ(pj_tool_scenario_simulation_running(a), 0);
    EXPECT_EQ(completed(), before + 1);
    EXPECT_EQ(completed_ok(), ok + 1);
    EXPECT_EQ(exec_files(), 0);
    EXPECT_EQ(last_message(), "No statistics chosen for collection. | Running simulation anyway.");
    /* The next run replaces the finished sequence. */
    pj_tool_scenario_execute(a, 0);
    EXPECT_EQ(pj_tool_scenario_simulation_running(a), 1);
    Kel_Process_Wait_All();
    EXPECT_EQ(completed(), before + 2);
}

TEST_F(PjExec, AProgramThatCannotStartCompletesWithAFailedStatus) {
    PjT_Scenario *a = scenario("a");
    program(a, "sx_absent");
    int before = completed(), ok = completed_ok();
    pj_tool_scenario_execute(a, 0);
    Kel_Process_Wait_All();
    EXPECT_EQ(completed(), before + 1);
    EXPECT_EQ(completed_ok(), ok);
}

TEST_F(PjExec, ASecondRunWhileOneGoesIsRefusedAndTheFirstGoesOn) {
    PjT_Scenario *a = scenario("a"), *b = scenario("b");
    program(a, "sx_cosim");
    pj_tool_scenario_execute(a, 0);
    ExT_Model *first = env->execution_sequence;
    ASSERT_NE(first, nullptr);
    pj_tool_scenario_execute(b, 0);
    EXPECT_EQ(last_message(), "Cannot run more than one simulation | within the same project.");
    EXPECT_EQ(env->execution_sequence, first);
    KelT_Ll_Desc *list = Kel_Ll_Create();
    Kel_Ll_Append_Tail(list, b);
    KelX_Errors_Clear();
    pj_tool_scenario_list_execute(list, 0);
    EXPECT_NE(tk::errors_text().find("Cannot run more than one simulation"), std::string::npos);
    EXPECT_EQ(env->execution_sequence, first);
    EXPECT_EQ(ex_model_running(first), 1);
    int before = completed();
    gate_open();
    Kel_Process_Wait_All();
    EXPECT_EQ(completed(), before + 1);
    /* Finished: the list runs now, both scenarios in one sequence. */
    pj_tool_scenario_list_execute(list, 0);
    Kel_Ll_Append_Tail(list, a);
    ASSERT_NE(env->execution_sequence, nullptr);
    EXPECT_STREQ(env->execution_sequence->name, "P");
    Kel_Process_Wait_All();
    EXPECT_EQ(completed(), before + 2);
    Kel_Ll_Destroy(list);
}

TEST_F(PjExec, AListRunsEveryScenarioAndCompletesEachOnce) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    Kel_Ll_Append_Tail(list, scenario("a"));
    Kel_Ll_Append_Tail(list, scenario("b"));
    int before = completed();
    pj_tool_scenario_list_execute(list, 0);
    EXPECT_EQ(run_names(), (std::vector<std::string>{"a", "b"}));
    Kel_Process_Wait_All();
    EXPECT_EQ(completed(), before + 2); /* one completion, each run state's */
    /* An empty or absent list does nothing. */
    ExT_Model *done = env->execution_sequence;
    Kel_Ll_Clear(list);
    pj_tool_scenario_list_execute(list, 0);
    pj_tool_scenario_list_execute(nullptr, 0);
    EXPECT_EQ(env->execution_sequence, done);
    Kel_Ll_Destroy(list);
}

TEST_F(PjExec, AScenarioThatCannotBeAddedStartsNothing) {
    /* b cannot be preserved: another holds its sequence file. */
    pj_tool_scenario_simulation_model_get(scenario("b"))->saved = 0;
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(EXC_SEQ_FILE_KIND, "P-b", &other), 1);
    KelT_Ll_Desc *list = Kel_Ll_Create();
    Kel_Ll_Append_Tail(list, scenario("a"));
    Kel_Ll_Append_Tail(list, scenario("b"));
    int before = completed();
    pj_tool_scenario_list_execute(list, 0);
    EXPECT_EQ(env->execution_sequence, nullptr);
    EXPECT_EQ(last_message(), "Cannot run simulation.");
    pj_tool_scenario_execute(scenario("b"), 0);
    EXPECT_EQ(env->execution_sequence, nullptr);
    EXPECT_EQ(last_message(), "Cannot run simulation.");
    Kel_Process_Wait_All();
    EXPECT_EQ(completed(), before);
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
    Kel_Ll_Destroy(list); /* the run states made went with the sequence: no leak */
    Kel_Tfile_Unlock(EXC_SEQ_FILE_KIND, "P-b", &other);
}

TEST_F(PjExec, ClosingTheProjectDuringARunEndsItsProgramsWithoutCompletion) {
    program(scenario("a"), "sx_cosim");
    pj_tool_scenario_execute(scenario("a"), 0);
    ASSERT_EQ(Kel_Process_Pending_Count(), 1);
    int before = completed();
    auto start = std::chrono::steady_clock::now();
    pj_tool_close_env(env);
    env = nullptr;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
    Kel_Process_Wait_All();
    EXPECT_EQ(completed(), before);
    EXPECT_EQ(exec_files(), 0); /* its sequence and output files went */
}

TEST_F(PjExec, TheProjectsSequenceFileHoldsEveryScenariosSet) {
    pj_tool_project_simulation_sequence_build(project(), "all");
    ExT_Model *seq = ex_model_create(nullptr);
    ASSERT_EQ(ex_model_read_file(seq, "all", 0), 1);
    ASSERT_EQ(Kel_Ll_Count(seq->simsets), 2);
    EXPECT_STREQ(ex_simset_name_get(static_cast<ExT_Simset *>(Kel_Ll_Position_N(seq->simsets, 0))), "a");
    EXPECT_STREQ(ex_simset_name_get(static_cast<ExT_Simset *>(Kel_Ll_Position_N(seq->simsets, 1))), "b");
    ex_model_destroy(seq);
    int other = 0; /* its lock was released */
    EXPECT_EQ(Kel_Tfile_Lock(EXC_SEQ_FILE_KIND, "all", &other), 1);
    Kel_Tfile_Unlock(EXC_SEQ_FILE_KIND, "all", &other);
}

TEST_F(PjExec, TheSubnetsAnimationIsToggledKeepingTheUsersSelection) {
    PjT_Scenario *a = scenario("a");
    PbT_Model *probes = pj_tool_scenario_probe_model_get(a);
    ASSERT_NE(probes, nullptr);
    PbT_Probe *mine = pb_probe_create(PbC_Probe_Node);
    mine->selected = 1;
    ASSERT_EQ(pb_objbase_probe_add(probes->probes, mine, 1), 1);
    probes->saved = 1;
    pj_tool_subnet_anim_set();
    EXPECT_EQ(Kel_Ll_Count(probes->probes), 2);
    EXPECT_EQ(probes->saved, 0);
    std::string subnet = last_message();
    EXPECT_EQ(subnet.rfind("Animation for subnet (", 0), 0u) << subnet;
    EXPECT_NE(subnet.find(") enabled."), std::string::npos);
    char hist[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, pj_tool_scenario_simulation_set_get(a)->object, "anim hist", hist);
    EXPECT_STREQ(hist, "P-a");
    probes->saved = 1;
    pj_tool_subnet_anim_set();
    ASSERT_EQ(Kel_Ll_Count(probes->probes), 1);
    EXPECT_EQ(Kel_Ll_Position_N(probes->probes, 0), mine); /* the selected probe stays */
    EXPECT_EQ(mine->selected, 1);
    EXPECT_EQ(probes->saved, 0);
    EXPECT_NE(last_message().find(") disabled."), std::string::npos);
    obj_attr_get(nullptr, pj_tool_scenario_simulation_set_get(a)->object, "anim hist", hist);
    EXPECT_STREQ(hist, "P-a"); /* the history stays on */
}

/* The real program: the results file holds one statistic per probe. */
TEST_F(PjExec, TheProgramWritesTheScenariosResults) {
    KelX_Sys_Dir_Set(NME_BINARY_DIR);
    PjT_Scenario *a = scenario("a");
    PbT_Model *probes = pj_tool_scenario_probe_model_get(a);
    for (const char *stat : {"Traffic Sent", "Traffic Received"}) {
        PbT_Probe *p = pb_probe_create(PbC_Probe_Globstat);
        obj_attr_set_str(p->object, "statistic", 0, stat);
        ASSERT_EQ(pb_objbase_probe_add(probes->probes, p, 1), 1);
    }
    probes->saved = 0;
    int ok = completed_ok();
    pj_tool_scenario_execute(a, 0);
    Kel_Process_Wait_All();
    char *shown = ex_exec_progress_text();
    EXPECT_EQ(completed_ok(), ok + 1) << shown;
    Kel_Free_Memory(shown);
    OvT_File *f = Ov_File_Open("P-a");
    ASSERT_NE(f, nullptr);
    EXPECT_NE(Ov_File_Element_Find(f, "Traffic Sent"), nullptr);
    EXPECT_NE(Ov_File_Element_Find(f, "Traffic Received"), nullptr);
    Ov_File_Close(f);
}

} // namespace
