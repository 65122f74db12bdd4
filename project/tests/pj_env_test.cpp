/*
** The project tool environment: allocation (a part that cannot be made is
** a failure that keeps nothing), install in the editors' order, init only
** on the installed environment, and a close that frees everything, closes
** open choosers first and clears the globals that named the window.
*/
#include "pj_window_fixture.h"

namespace {

class PjEnv : public pjt::Window {};

TEST_F(PjEnv, InitMakesTheKindTheProjectsAndHandsTheNetworkTheFilter) {
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 5);
    PjT_Tool_Scenario_State *st = env->scenario_state;
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->network_env->tfile_filter, pj_tool_tfiles_filter);
    EXPECT_EQ(st->view, 0); /* the view active at the allocation */
    EXPECT_EQ(st->open_flags, 0u);
    EXPECT_EQ(pj_tool_global_state_get(), env);
    EXPECT_EQ(pj_tool_global_network_model_get(), st->network_env->model);
    EXPECT_EQ(NtI_Model_Ptr, st->network_env->model); /* the network's install came last */
    EXPECT_EQ(Amptr, st->analysis_env);
    EXPECT_EQ(ExI_Env_State_Ptr, st->simulation_env);
    EXPECT_EQ(PjI_Current_Wrap, st->traffic);
}

TEST_F(PjEnv, InitOfAnEnvironmentNotInstalledChangesNothing) {
    PjT_Tool_Env_State *other = pj_tool_alloc_env();
    ASSERT_NE(other, nullptr);
    Hux_Tool_Active_Tfile_Type_Set(4);
    other->scenario_state->network_env->tfile_filter = nullptr;
    EXPECT_EQ(pj_tool_init_env(other), -1);
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 4);
    EXPECT_EQ(other->scenario_state->network_env->tfile_filter, nullptr);
    EXPECT_EQ(pj_tool_init_env(nullptr), -1);
    pj_tool_close_env(other);
    EXPECT_EQ(pj_tool_global_state_get(), env); /* another window's close leaves ours */
}

TEST_F(PjEnv, AnyPartThatCannotBeMadeFailsTheAllocationWhole) {
    /* Every allocation of pj_tool_alloc_env fails in turn; each failure
    ** gives null and keeps nothing (the sanitizer build checks the leaks). */
    int made = 0;
    for (int n = 1; n < 400 && !made; n++) {
        KelX_Alloc_Fail_After(n);
        PjT_Tool_Env_State *e = pj_tool_alloc_env();
        KelX_Alloc_Fail_After(0);
        if (e) {
            made = n;
            EXPECT_NE(e->scenario_state->network_env, nullptr);
            EXPECT_NE(e->scenario_state->choosers, nullptr);
            pj_tool_close_env(e);
        }
    }
    EXPECT_GT(made, 6) << "the allocation never failed";
    pj_tool_install_env(env);
}

TEST_F(PjEnv, ClosingClearsTheGlobalsThatNamedTheWindow) {
    ASSERT_EQ(pj_tool_new(), 1);
    pj_tool_close_env(env);
    env = nullptr;
    EXPECT_EQ(pj_tool_global_state_get(), nullptr);
    EXPECT_EQ(pj_tool_global_project_get(), nullptr);
    EXPECT_EQ(pj_tool_global_network_model_get(), nullptr);
    EXPECT_EQ(PjI_Tool_Scenario_State_Ptr, nullptr);
}

TEST_F(PjEnv, ClosingWithAChooserOpenClosesItBeforeTheProbeModelGoes) {
    Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
    ASSERT_EQ(pj_tool_new(), 1);
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    NtT_Model *net = pj_tool_scenario_network_model_get(sc);
    PbT_Model *probe = pj_tool_scenario_probe_model_get(sc);
    HuxT_Point at{10, 10};
    HuxT_Dbox *chooser = nt_global_collect_browser_create(net, probe, Hux_Point_Pack(at.x, at.y));
    ASSERT_NE(chooser, nullptr);
    pj_tool_collect_chooser_global_set(sc, chooser);
    pj_tool_close_env(env);
    env = nullptr;
    EXPECT_TRUE(hux::driver::dialogs().empty());
}

} // namespace
