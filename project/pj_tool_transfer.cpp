/*
** This is the implementation of the moves of one model of a scenario to or
** from a model file of the user's choice, and of the emptying of a whole
** scenario.  An export writes the model as it is in memory under the other
** name and leaves its own name and saved state alone; a model that a
** separate editor window holds is refused.  An import makes the scenario
** current and replaces its model by the file's contents, which reach the
** scenario's own files at its next save.  A kind that is no model of the
** window is copied whole as a typed file.
*/
#include "pj_int.h"

#include <stdio.h>

#include "an_int.h"

namespace {

const int kNetworkKind = 4, kProbeKind = 27, kSimulationKind = 28, kAnalysisKind = 32,
          kTrafficKind = 76;

struct Model_Kind {
    int kind;
    unsigned open, lockout;
    const char *refusal;
};
const Model_Kind kModelKinds[] = {
    {kNetworkKind, PJC_OPEN_NETWORK, PJC_LOCKOUT_NETWORK, "Network model is locked or unreadable."},
    {kProbeKind, PJC_OPEN_PROBE, PJC_LOCKOUT_PROBE, "Probe model is locked or unreadable."},
    {kSimulationKind, PJC_OPEN_SIMULATION, PJC_LOCKOUT_SIMULATION,
     "Simulation sequence model is locked or unreadable."},
    {kAnalysisKind, PJC_OPEN_ANALYSIS, PJC_LOCKOUT_ANALYSIS,
     "Analysis Configuration model is locked or unreadable."},
    {kTrafficKind, PJC_OPEN_TRAFFIC, PJC_LOCKOUT_TRAFFIC, "Traffic Import model is locked or unreadable."},
};

const Model_Kind *model_kind(int tfile_type) {
    for (const Model_Kind &k : kModelKinds)
        if (k.kind == tfile_type) return &k;
    return nullptr;
}

void busy(bool on) {
    Hux_Set_Cursor(1, on ? 3 : 0);
    Hux_Force_Gfx();
}

/* Writes the scenario's model of the kind under the name. */
void model_export(PjT_Tool_Scenario_State *st, int kind, const char *name) {
    switch (kind) {
    case kNetworkKind:
        nt_model_disk_store(st->network_env, name);
        break;
    case kProbeKind:
        pb_model_disk_store(st->probe_env, name);
        break;
    case kSimulationKind:
        ex_model_disk_store(st->simulation_env, name);
        break;
    case kAnalysisKind:
        an_model_disk_store(st->analysis_env, name);
        break;
    default:
        pj_wyt_save_as(st->traffic, name);
        return; /* the traffic library takes no lock on what it writes */
    }
    Kel_Tfile_Unlock_Forced(kind, name);
}

} // namespace

extern "C" void pj_tool_scenario_export(PjT_Scenario *sc_ptr, int tfile_type,
                                        const char *export_name) {
    KEL_FN("pj_tool_scenario_export");
    if (!sc_ptr || !export_name) return;
    busy(true);
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps);
    if (const Model_Kind *k = model_kind(tfile_type)) {
        /* The getters take a model back once its separate window is gone. */
        pj_tool_scenario_network_model_get(sc_ptr);
        pj_tool_scenario_probe_model_get(sc_ptr);
        pj_tool_scenario_simulation_model_get(sc_ptr);
        pj_tool_scenario_analysis_model_get(sc_ptr);
        pj_tool_scenario_open(sc_ptr, k->open, 0);
        PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
        if (!st || (st->open_flags & k->lockout)) Hux_Msg(1, k->refusal, "", "");
        else model_export(st, tfile_type, export_name);
    } else if (Kel_Tfile_Exists(tfile_type, ps)) {
        Kel_Tfile_Copy(tfile_type, ps, export_name);
    }
    busy(false);
}

extern "C" void pj_tool_scenario_import(PjT_Scenario *sc_ptr, int tfile_type,
                                        const char *import_name) {
    KEL_FN("pj_tool_scenario_import");
    if (!sc_ptr || !import_name) return;
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps);
    Kel_Tfile_Update_Assoc(tfile_type, import_name, PJC_PROJECT_FILE_KIND,
                           pj_project_name_get(pj_scenario_project_get(sc_ptr)));
    if (!model_kind(tfile_type)) {
        if (Kel_Tfile_Exists(tfile_type, import_name))
            Kel_Tfile_Copy(tfile_type, import_name, ps);
        return;
    }
    pj_tool_scenario_set(sc_ptr, 0);
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    switch (tfile_type) {
    case kNetworkKind:
        nt_model_read_import(import_name);
        break;
    case kProbeKind:
        pj_tool_collect_choosers_close(sc_ptr);
        pb_model_read_import(import_name, 0);
        if (st && st->probe_env && st->network_env)
            pb_set_network_by_ref(st->probe_env->model, st->network_env->model);
        break;
    case kSimulationKind:
        ex_model_import(import_name);
        break;
    case kAnalysisKind:
        an_model_import(import_name);
        an_command_show_all_panels();
        break;
    default: {
        if (!st) break;
        /* The imported traffic lives in memory until the scenario is saved
        ** under its own name. */
        pj_wyt_destroy(st->traffic);
        st->traffic = pj_wyt_wrapper_create();
        if (st->traffic) pj_wyt_create(st->traffic, import_name, 1);
        if (st == PjI_Tool_Scenario_State_Ptr) pj_wyt_wrapper_active_set(st->traffic);
        break;
    }
    }
}

extern "C" void Pj_Tool_Scenario_Network_Import(const char *network_model_name) {
    KEL_FN("Pj_Tool_Scenario_Network_Import");
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    if (!sc || !network_model_name) return;
    pj_tool_scenario_import(sc, kNetworkKind, network_model_name);
    if (PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc))
        nt_env_draw_state_set(st->network_env, 1);
}

extern "C" void pj_tool_scenario_clear(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_clear");
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st) return;
    if (st != PjI_Tool_Scenario_State_Ptr) pj_tool_scenario_set(sc_ptr, 0);
    st = pj_tool_scenario_state(sc_ptr);
    if (!st || st != PjI_Tool_Scenario_State_Ptr) return;
    /* The scenario keeps a view of its own: the emptied canvas is shown
    ** through a new one, which the next switch brings back. */
    if (st->view >= 0) {
        Hux_Sensarea_View_Close(st->view);
        st->view = Hux_Sensarea_View_New();
        Hux_Sensarea_View_Active_Set(st->view, 2, 0);
    }
    nt_model_clear_no_update();
    pb_model_clear_no_update();
    ex_model_clear_no_update();
    an_model_clear_no_update();
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps);
    if (st->network_env && st->network_env->model)
        snprintf(st->network_env->model->name, sizeof st->network_env->model->name, "%s", ps);
    if (st->probe_env && st->probe_env->model)
        snprintf(st->probe_env->model->name, sizeof st->probe_env->model->name, "%s", ps);
    if (st->simulation_env && st->simulation_env->model)
        snprintf(st->simulation_env->model->name, sizeof st->simulation_env->model->name, "%s",
                 ps);
    if (st->analysis_env) {
        snprintf(st->analysis_env->name, sizeof st->analysis_env->name, "%s", ps);
        an_model_ov_file_name_set(st->analysis_env, ps);
    }
    pj_tool_unsave();
    Hux_Restore_Button();
    nt_subnet_install(-1);
    Hux_Set_Tool_Filename(ps);
    Hux_Reset();
}
