/*
** The getters of a scenario's models and the lock-out of the probe,
** simulation sequence and analysis models to a separate editor window:
** the scenario is written first, its choosers closed, the project's copy
** emptied and unlocked; the getter answers null while the window is open
** and reads the file again once it has gone.
*/
#include "pj_window_fixture.h"

#include "zor.h"

namespace {

class PjLockout : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        project_file("P", {"a"});
        network_file("P-a", "na");
        ASSERT_EQ(pj_tool_open("P"), 1);
    }
    void TearDown() override {
        ZorX_Reset();
        Window::TearDown();
    }
};

TEST_F(PjLockout, TheProbeOfAnUnsavedScenarioIsWrittenThenHandedOver) {
    PjT_Scenario *a = scenario("a");
    PbT_Model *probe = pj_tool_scenario_probe_model_get(a);
    ASSERT_NE(probe, nullptr);
    probe->saved = 0; /* the scenario has changes */
    HuxT_Dbox *chooser = nt_global_collect_browser_create(pj_tool_global_network_model_get(), probe,
                                                          Hux_Point_Pack(5, 5));
    ASSERT_NE(chooser, nullptr);
    pj_tool_collect_chooser_global_set(a, chooser);
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_probe_model_lockout(a, &err), 1);
    EXPECT_EQ(err, nullptr);
    EXPECT_TRUE(exists(27, "P-a"));            /* written first */
    EXPECT_TRUE(hux::driver::dialogs().empty()); /* its chooser closed */
    EXPECT_EQ(Kel_Tfile_Locked(27, "P-a"), 0);   /* the project's copy let go */
    EXPECT_EQ(state("a")->open_flags & 0x202u, 0x202u);

    /* A separate probe window on the file: the getter answers null. */
    ASSERT_NE(ZorX_Env_Open("probe", "P-a"), nullptr);
    EXPECT_EQ(pj_tool_scenario_probe_model_get(a), nullptr);
    EXPECT_EQ(pj_tool_scenario_probe_model_get(a), nullptr);
    ASSERT_EQ(Zor_Close_Environment(), 1);
    pj_tool_install_env(env);
    PbT_Model *back = pj_tool_scenario_probe_model_get(a);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->name, "P-a");
    EXPECT_EQ(state("a")->open_flags & 0x202u, 0x2u);
    EXPECT_EQ(Kel_Tfile_Locked(27, "P-a"), 1);
}

TEST_F(PjLockout, ASavedScenarioIsNotWrittenAgain) {
    PjT_Scenario *a = scenario("a");
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_analysis_model_lockout(a, &err), 1);
    EXPECT_FALSE(exists(32, "P-a")); /* neither written */
    EXPECT_FALSE(std::filesystem::exists(path(32, "P-a") + ".bkup")); /* nor backed up */
    EXPECT_EQ(pj_tool_scenario_analysis_model_get(a), state("a")->analysis_env);
    /* Without an analysis window the model is taken back at once. */
    EXPECT_EQ(state("a")->open_flags & 0x808u, 0x8u);
}

TEST_F(PjLockout, AScenarioThatCannotBeWrittenIsNotLockedOut) {
    PjT_Scenario *a = scenario("a");
    pj_tool_scenario_simulation_model_get(a)->saved = 0;
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(EXC_SEQ_FILE_KIND, "P-a", &other), 1);
    KelT_Textlist *err = nullptr;
    EXPECT_EQ(pj_tool_scenario_simulation_model_lockout(a, &err), -1);
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(tk::lines(err)[0], "Cannot save changes to disk, perhaps because of file ");
    Kel_Textlist_Destroy(err);
    EXPECT_EQ(state("a")->open_flags & PJC_LOCKOUT_SIMULATION, 0u);
    Kel_Tfile_Unlock(EXC_SEQ_FILE_KIND, "P-a", &other);
}

TEST_F(PjLockout, TheGettersReturnTheirModels) {
    PjT_Scenario *a = scenario("a");
    EXPECT_EQ(pj_tool_scenario_network_model_get(a), state("a")->network_env->model);
    EXPECT_EQ(pj_tool_scenario_simulation_model_get(a), state("a")->simulation_env->model);
    EXPECT_EQ(pj_tool_scenario_analysis_model_get(a), state("a")->analysis_env);
    PjT_Scenario *loose = pj_scenario_create("loose"); /* of no project: no state made */
    EXPECT_EQ(pj_tool_scenario_probe_model_get(loose), nullptr);
    pj_scenario_destroy(loose);
}

} // namespace
