/*
** This is the implementation of the getters of a scenario's models, which
** open a model on first use, and of the lock-out of the probe, simulation
** sequence and analysis models: the scenario is saved, the project's copy
** unlocked and emptied so that a separate editor window can hold the file,
** and the getter takes the model back once that window has gone.
*/
#include "pj_int.h"

#include <initializer_list>

#include "an_int.h"
#include "zor.h"

namespace {

struct Lockout_Kind {
    const char *tool_type; /* the separate window's editor kind */
    unsigned open, lockout;
};
const Lockout_Kind kProbe{"probe", PJC_OPEN_PROBE, PJC_LOCKOUT_PROBE};
const Lockout_Kind kSimulation{"simulation", PJC_OPEN_SIMULATION, PJC_LOCKOUT_SIMULATION};
const Lockout_Kind kAnalysis{"analysis", PJC_OPEN_ANALYSIS, PJC_LOCKOUT_ANALYSIS};

/* The state once the model is open, or null while a separate window holds
** it (or the scenario has no state). */
PjT_Tool_Scenario_State *model_take(PjT_Scenario *sc, const Lockout_Kind &k) {
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc);
    if (st && (st->open_flags & k.lockout)) {
        char ps[PJC_NAME_SIZE];
        pj_tool_scenario_ps_name(sc, ps);
        if (Hux_Env_Type_And_Mdl_Find(k.tool_type, ps)) return nullptr;
        st->open_flags &= ~(k.open | k.lockout);
    }
    pj_tool_scenario_open(sc, k.open, 0);
    st = pj_tool_scenario_state(sc);
    return st && !(st->open_flags & k.lockout) ? st : nullptr;
}

int lockout(PjT_Scenario *sc, KelT_Textlist **err_msgs_ptr, const Lockout_Kind &k,
            bool choosers) {
    if (err_msgs_ptr) *err_msgs_ptr = nullptr;
    if (!pj_tool_scenario_saved_is(sc) && pj_tool_scenario_preserve(sc, err_msgs_ptr) == -1)
        return -1;
    if (choosers) pj_tool_collect_choosers_close(sc);
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc);
    pj_tool_scenario_open(sc, k.open | k.lockout, 0);
    if (st && (st->open_flags & k.lockout)) return 1;
    if (err_msgs_ptr) {
        KelT_Textlist *lines = Kel_Textlist_Create();
        for (const char *l : {"Cannot save changes to disk.", "",
                              "If you wish to proceed, you may save this project with ",
                              "a different name using the Save As operation."})
            if (lines) Kel_Textlist_Append(lines, l);
        *err_msgs_ptr = lines;
    }
    return -1;
}

} // namespace

extern "C" NtT_Model *pj_tool_scenario_network_model_get(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_network_model_get");
    pj_tool_scenario_open(sc_ptr, PJC_OPEN_NETWORK, 0);
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    return st && st->network_env ? st->network_env->model : nullptr;
}

extern "C" PbT_Model *pj_tool_scenario_probe_model_get(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_probe_model_get");
    PjT_Tool_Scenario_State *st = model_take(sc_ptr, kProbe);
    return st && st->probe_env ? st->probe_env->model : nullptr;
}

extern "C" ExT_Model *pj_tool_scenario_simulation_model_get(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_simulation_model_get");
    PjT_Tool_Scenario_State *st = model_take(sc_ptr, kSimulation);
    return st && st->simulation_env ? st->simulation_env->model : nullptr;
}

extern "C" AnT_Model *pj_tool_scenario_analysis_model_get(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_analysis_model_get");
    PjT_Tool_Scenario_State *st = model_take(sc_ptr, kAnalysis);
    return st ? st->analysis_env : nullptr;
}

extern "C" int pj_tool_scenario_probe_model_lockout(PjT_Scenario *sc_ptr,
                                                    KelT_Textlist **err_msgs_ptr) {
    KEL_FN("pj_tool_scenario_probe_model_lockout");
    return lockout(sc_ptr, err_msgs_ptr, kProbe, true);
}

extern "C" int pj_tool_scenario_simulation_model_lockout(PjT_Scenario *sc_ptr,
                                                         KelT_Textlist **err_msgs_ptr) {
    KEL_FN("pj_tool_scenario_simulation_model_lockout");
    return lockout(sc_ptr, err_msgs_ptr, kSimulation, false);
}

extern "C" int pj_tool_scenario_analysis_model_lockout(PjT_Scenario *sc_ptr,
                                                       KelT_Textlist **err_msgs_ptr) {
    KEL_FN("pj_tool_scenario_analysis_model_lockout");
    return lockout(sc_ptr, err_msgs_ptr, kAnalysis, false);
}
