/*
** This is the implementation of the project tool environment's host
** entries (allocate, install, initialise, close) and of the scenario
** states they are made of: each bundles the network, probe, simulation
** sequence and analysis environments of one scenario with its traffic
** wrapper and its chooser registry.
*/
#include "pj_int.h"

#include "an_int.h"

/* ========================================================================
** Scenario states
*/

extern "C" PjT_Tool_Scenario_State *pj_tool_scenario_state_create(int view) {
    KEL_FN("pj_tool_scenario_state_create");
    auto *st =
        static_cast<PjT_Tool_Scenario_State *>(Kel_Alloc_Memory(sizeof(PjT_Tool_Scenario_State)));
    if (!st) return nullptr;
    st->view = view;
    st->open_flags = 0;
    st->network_env = nt_alloc_env();
    st->probe_env = pb_alloc_env();
    st->simulation_env = ex_alloc_env();
    st->analysis_env = an_alloc_env();
    st->traffic = pj_wyt_wrapper_create();
    st->choosers = pj_tool_collect_chooser_state_create();
    if (!st->network_env || !st->probe_env || !st->simulation_env || !st->analysis_env ||
        !st->traffic || !st->choosers) {
        /* A state without all six is no state: what was made goes. */
        pj_tool_scenario_state_close(st);
        return nullptr;
    }
    return st;
}

extern "C" void pj_tool_scenario_state_close(PjT_Tool_Scenario_State *st) {
    KEL_FN("pj_tool_scenario_state_close");
    if (!st) return;
    /* The choosers show the probe model: they go before the environments,
    ** and the registry after them. */
    if (st->choosers) pj_tool_collect_chooser_state_close(st->choosers);
    if (st->network_env) {
        /* So do the edge device browsers over the network. */
        Nt_Edge_Devices_Browsers_Network_Close(st->network_env->model);
        nt_model_unlock(st->network_env);
        nt_close(st->network_env);
    }
    if (st->probe_env) {
        pb_model_unlock(st->probe_env);
        pb_close(st->probe_env);
    }
    if (st->simulation_env) {
        ex_model_unlock(st->simulation_env);
        ex_close(st->simulation_env);
    }
    if (st->analysis_env) {
        an_model_unlock(st->analysis_env);
        an_close(st->analysis_env);
    }
    pj_wyt_destroy(st->traffic);
    pj_tool_collect_chooser_state_destroy(st->choosers);
    if (PjI_Tool_Scenario_State_Ptr == st) PjI_Tool_Scenario_State_Ptr = nullptr;
    Kel_Free_Memory(st);
}

extern "C" void pj_tool_scenario_state_install(PjT_Tool_Scenario_State *st) {
    KEL_FN("pj_tool_scenario_state_install");
    if (!st) return;
    /* The probe editor points the current network and node models at its
    ** own copies; the network editor's install, later, puts the network
    ** back at the scenario's. */
    pb_standard_install_env(st->probe_env);
    ex_install_env(st->simulation_env);
    an_install_env(st->analysis_env);
    nt_install_env(st->network_env);
    pj_wyt_wrapper_active_set(st->traffic);
}

extern "C" void pj_tool_scenario_state_init(PjT_Tool_Scenario_State *st) {
    KEL_FN("pj_tool_scenario_state_init");
    if (!st) return;
    pb_init_env_no_update();
    ex_init_env_no_update();
    an_model_init(st->analysis_env);
    nt_init_env_no_update();
    /* The network editor's initialisation has just cleared its filter and
    ** made the tool's kind its own. */
    st->network_env->tfile_filter = pj_tool_tfiles_filter;
    Hux_Tool_Active_Tfile_Type_Set(PJC_PROJECT_FILE_KIND);
}

/* ========================================================================
** Host entries
*/

extern "C" PjT_Tool_Env_State *pj_tool_alloc_env(void) {
    KEL_FN("pj_tool_alloc_env");
    auto *env = static_cast<PjT_Tool_Env_State *>(Kel_Alloc_Memory(sizeof(PjT_Tool_Env_State)));
    if (!env) return nullptr;
    env->traffic_growth_dbox = nullptr;
    env->scenario_state = pj_tool_scenario_state_create(Hux_Sensarea_View_Active_Get());
    if (!env->scenario_state) {
        Kel_Free_Memory(env);
        return nullptr;
    }
    env->project = nullptr;
    env->execution_sequence = nullptr;
    return env;
}

extern "C" void pj_tool_install_env(PjT_Tool_Env_State *env_state_ptr) {
    KEL_FN("pj_tool_install_env");
    if (!env_state_ptr) return;
    PjI_Tool_Env_State_Ptr = env_state_ptr;
    PjI_Tool_Scenario_State_Ptr = env_state_ptr->scenario_state;
    pj_tool_scenario_state_install(env_state_ptr->scenario_state);
    /* A merge of alias sets into the installed project changes the
    ** installed network. */
    nt_node_alias_network_proc_set(pj_tool_alias_network);
}

extern "C" int pj_tool_init_env(PjT_Tool_Env_State *env_state_ptr) {
    KEL_FN("pj_tool_init_env");
    if (!env_state_ptr || env_state_ptr != PjI_Tool_Env_State_Ptr) return -1;
    pj_tool_scenario_state_init(env_state_ptr->scenario_state);
    return 1;
}

extern "C" void pj_tool_close_env(PjT_Tool_Env_State *env_state_ptr) {
    KEL_FN("pj_tool_close_env");
    if (!env_state_ptr) return;
    pj_command_scenario_requests_close(env_state_ptr);
    pj_tool_project_discard(env_state_ptr);
    PjT_Tool_Scenario_State *own = env_state_ptr->scenario_state;
    env_state_ptr->scenario_state = nullptr;
    pj_tool_scenario_state_close(own);
    /* The globals would name freed records: cleared, until the next
    ** install sets them. */
    if (PjI_Tool_Env_State_Ptr == env_state_ptr) PjI_Tool_Env_State_Ptr = nullptr;
    if (PjI_Tool_Scenario_State_Ptr == own) PjI_Tool_Scenario_State_Ptr = nullptr;
    Kel_Free_Memory(env_state_ptr);
}
