/*
** The advanced editors: one of the scenario's models handed to a separate
** editor window, once, then brought forward; an empty editor without a
** project window showing a file; the simulation editor refused during a
** run and given a sequence that holds the "scenario" set; a refused
** lock-out's lines; and a window that does not open, after which the
** project reads the model back.
*/
#include <fstream>

#include "pj_command_fixture.h"

namespace {

namespace drv = hux::driver;

// The cases call the menu commands directly on the fixture's open project and judge them by three
// traces: the editor manager's request log, the lock-out bits in the scenario's open_flags, and
// the messages told. A lock-out hands the model out of the project, so the project's getters are
// also used to see who holds it.
class PjAdvanced : public pjt::Commands_Ab {};

TEST_F(PjAdvanced, TheProbeEditorOpensOnceThenComesForward) {
    pj_command_choose_results_advanced();
    // The whole log is compared, which pins the order: the command looks for a window already
    // holding the model before it opens one.
    EXPECT_EQ(requests(), "find probe P-a\nopen probe P-a\n");
    ASSERT_NE(Hux_Env_Type_And_Mdl_Find("probe", "P-a"), nullptr);
    EXPECT_EQ(state("a")->open_flags & PJC_LOCKOUT_PROBE, PJC_LOCKOUT_PROBE);
    const int windows = ZorX_Env_Count();
    ZorX_Env_Requests_Clear();
    // Opening the editor moved the focus away from the project window, so both the manager's
    // environment and the tool's are put back before the command runs again.
    Zor_Install_Environment(window_env);
    pj_tool_install_env(env);
    pj_command_choose_results_advanced();
    EXPECT_EQ(pjt::occurrences(requests(), "open probe"), 0) << requests();
    EXPECT_EQ(pjt::occurrences(requests(), "install probe P-a"), 1) << requests();
    EXPECT_EQ(ZorX_Env_Count(), windows);
    EXPECT_EQ(pj_tool_scenario_probe_model_get(scenario("a")), nullptr)
        << "held by the separate window";
}

TEST_F(PjAdvanced, WithoutAWindowShowingAFileEachOpensAnEmptyEditor) {
    struct Case {
        void (*command)(void);
        const char *type;
    } cases[] = {{pj_command_choose_results_advanced, "probe"},
                 {pj_command_view_results_advanced, "analysis"},
                 {pj_command_sim_advanced, "simulation"}};
    // Two starting points: no environment at all, and a single placeholder environment that has no
    // file name.
    for (bool placeholder : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.type);
            while (ZorX_Env_Count() > 0) Zor_Close_Environment();
            if (placeholder) {
                ASSERT_NE(Zor_Phony_Env_Open("network"), nullptr); /* no file name */
            }
            ZorX_Env_Requests_Clear();
            KelX_Errors_Clear();
            c.command();
            // The file name is empty, so the log line ends in the space after the type: "open
            // probe " and not "open probe P-a".
            EXPECT_NE(requests().find(std::string("open ") + c.type + " \n"), std::string::npos)
                << requests();
        }
    }
    EXPECT_EQ(state("a")->open_flags & (PJC_LOCKOUT_PROBE | PJC_LOCKOUT_ANALYSIS |
                                        PJC_LOCKOUT_SIMULATION),
              0u)
        << "nothing locked out";
}

TEST_F(PjAdvanced, TheSimulationEditorIsRefusedDuringARun) {
    script("sx_cosim", "while [ ! -e \"$3/go\" ]; do sleep 0.01; done");
    ASSERT_EQ(ex_simset_prog_set(pj_tool_scenario_simulation_set_get(scenario("a")), "sx_cosim"),
              1);
    pj_command_scenario_execute();
    ASSERT_EQ(pj_tool_scenario_simulation_running(scenario("a")), 1);
    // Drops what starting the run told, so that the refusal must be the one message left.
    drv::forget_seen();
    ZorX_Env_Requests_Clear();
    pj_command_sim_advanced();
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Cannot configure simulation because simulation is currently running."});
    // An empty log means the refusal comes before any search for a window.
    EXPECT_EQ(requests(), "");
    EXPECT_EQ(state("a")->open_flags & PJC_LOCKOUT_SIMULATION, 0u);
    // Creates the empty file the script waits for; without it the wait below would not end.
    std::ofstream(models + "/go") << "";
    Kel_Process_Wait_All();
}

TEST_F(PjAdvanced, TheSimulationEditorsSequenceHoldsTheScenarioSet) {
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(scenario("a"));
    ASSERT_NE(seq, nullptr);
    // Checked first, so that finding the set later proves the command added it.
    ASSERT_EQ(ex_sequence_find_simset(seq, "scenario"), nullptr) << "a sequence without the set";
    pj_command_sim_advanced();
    ZorT_Env *sim = Hux_Env_Type_And_Mdl_Find("simulation", "P-a");
    ASSERT_NE(sim, nullptr);
    // Looks at the model the editor itself read, not at the project's copy.
    auto *held = static_cast<ExT_Env_State *>(sim->state);
    ASSERT_NE(held->model, nullptr);
    EXPECT_NE(ex_sequence_find_simset(held->model, "scenario"), nullptr)
        << "the file the window read holds the set";
}

TEST_F(PjAdvanced, ARefusedLockOutShowsItsLinesAndKeepsTheModel) {
    ExT_Model *seq = pj_tool_scenario_simulation_model_get(scenario("a"));
    seq->saved = 0; /* the scenario must be written first, and cannot be */
    int other = 0;
    // The lock is taken under a key of the case's own, so the project counts as another holder and
    // its write of the sequence is refused.
    ASSERT_EQ(Kel_Tfile_Lock(EXC_SEQ_FILE_KIND, "P-a", &other), 1);
    ZorX_Env_Requests_Clear();
    pj_command_sim_advanced();
    EXPECT_FALSE(notice_lines().empty()) << "the lock-out's error lines";
    EXPECT_EQ(messages().back(), "Cannot open advanced editor.");
    EXPECT_EQ(pjt::occurrences(requests(), "open simulation"), 0);
    // The same pointer, so the model was neither released nor read anew.
    EXPECT_EQ(pj_tool_scenario_simulation_model_get(scenario("a")), seq) << "still the project's";
    Kel_Tfile_Unlock(EXC_SEQ_FILE_KIND, "P-a", &other);
}

TEST_F(PjAdvanced, AWindowThatCannotOpenLeavesTheModelToBeReadBack) {
    /* No editor of the type "probe" is known now: the window cannot open. */
    ASSERT_EQ(ZorX_Editor_Register("pb", "probe_gone", 27, "jostu"), 1);
    pj_command_choose_results_advanced();
    EXPECT_EQ(Hux_Env_Type_And_Mdl_Find("probe", "P-a"), nullptr);
    // The lock-out comes before the open and is not undone when the open fails; the bit stays set
    // until the getter below finds no window holding the model and clears it.
    EXPECT_EQ(state("a")->open_flags & PJC_LOCKOUT_PROBE, PJC_LOCKOUT_PROBE) << "released";
    PbT_Model *back = pj_tool_scenario_probe_model_get(scenario("a"));
    ASSERT_NE(back, nullptr) << "the next getter call reads it back";
    EXPECT_STREQ(back->name, "P-a");
    EXPECT_EQ(state("a")->open_flags & PJC_LOCKOUT_PROBE, 0u);
    // The registration outlives the case and the fixture's TearDown restores the project kind
    // alone, so the probe editor is put back here.
    ASSERT_EQ(ZorX_Editor_Register("pb", "probe", 27, "jostu"), 1);
}

} // namespace
