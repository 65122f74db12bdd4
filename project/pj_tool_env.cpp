/*
** This is the implementation of the project tool environment's globals
** and getters, the typed-file filter the network editor is handed, and
** the registry of a scenario's open statistic choosers.
*/
#include "pj_int.h"

#include <cstdio>
#include <cstring>

PjT_Tool_Env_State *PjI_Tool_Env_State_Ptr = nullptr;
PjT_Tool_Scenario_State *PjI_Tool_Scenario_State_Ptr = nullptr;

/* ========================================================================
** Getters
*/

extern "C" PjT_Tool_Env_State *pj_tool_global_state_get(void) { return PjI_Tool_Env_State_Ptr; }

extern "C" PjT_Project *pj_tool_global_project_get(void) {
    return PjI_Tool_Env_State_Ptr ? PjI_Tool_Env_State_Ptr->project : nullptr;
}

extern "C" void pj_tool_global_project_set(PjT_Project *project_ptr) {
    if (PjI_Tool_Env_State_Ptr) PjI_Tool_Env_State_Ptr->project = project_ptr;
}

extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) {
    return pj_project_current_scenario_get(pj_tool_global_project_get());
}

extern "C" NtT_Model *pj_tool_global_network_model_get(void) {
    PjT_Tool_Scenario_State *st = PjI_Tool_Scenario_State_Ptr;
    return st && st->network_env ? st->network_env->model : nullptr;
}

extern "C" int pj_tool_scenario_ps_name(const PjT_Scenario *sc_ptr, char *out) {
    if (!out) return -1;
    out[0] = '\0';
    PjT_Project *p = pj_scenario_project_get(sc_ptr);
    if (!p) return -1;
    return pj_files_project_scenario_name_compose(pj_project_name_get(p),
                                                  pj_scenario_name_get(sc_ptr), out);
}

extern "C" PjT_Tool_Scenario_State *pj_tool_scenario_state(const PjT_Scenario *sc_ptr) {
    return static_cast<PjT_Tool_Scenario_State *>(pj_scenario_model_state_get(sc_ptr));
}

extern "C" NtT_Model *pj_tool_scenario_network(const PjT_Scenario *sc_ptr) {
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    return st && st->network_env ? st->network_env->model : nullptr;
}

/* ========================================================================
** The typed-file filter
*/

extern "C" int pj_tool_tfiles_filter(int, const char *name) {
    if (!name || !std::strchr(name, '-')) return 1;
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    char own[PJC_NAME_SIZE];
    return sc && pj_tool_scenario_ps_name(sc, own) == 1 && std::strcmp(own, name) == 0 ? 1 : 0;
}

/* ========================================================================
** The chooser registry
*/

namespace {

KelT_Catmem_Desc *chooser_category() {
    static KelT_Catmem_Desc *cat =
        Kel_Catmem_Register("Collect Chooser State", sizeof(PjT_Tool_Collect_Chooser_State));
    return cat;
}

PjT_Tool_Collect_Chooser_State *registry_of(const PjT_Scenario *sc_ptr) {
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    return st ? st->choosers : nullptr;
}

} // namespace

extern "C" PjT_Tool_Collect_Chooser_State *pj_tool_collect_chooser_state_create(void) {
    KEL_FN("pj_tool_collect_chooser_state_create");
    auto *cc = static_cast<PjT_Tool_Collect_Chooser_State *>(
        Kel_Catmem_Alloc(chooser_category(), 0));
    if (!cc) return nullptr;
    cc->local_choosers = Kel_Ll_Create();
    if (!cc->local_choosers) {
        Kel_Unimem_Free(cc);
        return nullptr;
    }
    return cc;
}

extern "C" void pj_tool_collect_chooser_state_destroy(PjT_Tool_Collect_Chooser_State *cc_sptr) {
    if (!cc_sptr) return;
    Kel_Ll_Destroy(cc_sptr->local_choosers);
    Kel_Unimem_Free(cc_sptr);
}

extern "C" HuxT_Dbox *pj_tool_collect_chooser_find(PjT_Scenario *sc_ptr,
                                                   const char *hier_link_node_name) {
    PjT_Tool_Collect_Chooser_State *cc = registry_of(sc_ptr);
    if (!cc || !hier_link_node_name) return nullptr;
    char title[NTC_COLLECT_TITLE_SIZE];
    nt_collect_broswer_name_set(hier_link_node_name, title);
    for (int i = 0; i < Kel_Ll_Count(cc->local_choosers); i++) {
        auto *d = static_cast<HuxT_Dbox *>(Kel_Ll_Position_N(cc->local_choosers, i));
        if (std::strcmp(Hux_Dbox_Title_Get(d), title) == 0) return d;
    }
    return nullptr;
}

extern "C" void pj_tool_collect_chooser_add(PjT_Scenario *sc_ptr, HuxT_Dbox *chooser_dptr) {
    PjT_Tool_Collect_Chooser_State *cc = registry_of(sc_ptr);
    if (cc && chooser_dptr && Kel_Ll_Append_Tail(cc->local_choosers, chooser_dptr) != 1)
        Kel_Error_Print(1, PjC_Package, "Allocation failed.",
                        "The chooser is not closed with its scenario.", nullptr);
}

extern "C" void pj_tool_collect_chooser_remove(PjT_Scenario *sc_ptr, HuxT_Dbox *chooser_dptr) {
    PjT_Tool_Collect_Chooser_State *cc = registry_of(sc_ptr);
    if (!cc || !chooser_dptr) return;
    if (cc->global_chooser == chooser_dptr) cc->global_chooser = nullptr;
    else Kel_Ll_Delete_Element(cc->local_choosers, chooser_dptr);
}

extern "C" HuxT_Dbox *pj_tool_collect_chooser_global_get(PjT_Scenario *sc_ptr) {
    PjT_Tool_Collect_Chooser_State *cc = registry_of(sc_ptr);
    return cc ? cc->global_chooser : nullptr;
}

extern "C" void pj_tool_collect_chooser_global_set(PjT_Scenario *sc_ptr,
                                                   HuxT_Dbox *global_chooser_dptr) {
    if (PjT_Tool_Collect_Chooser_State *cc = registry_of(sc_ptr))
        cc->global_chooser = global_chooser_dptr;
}

extern "C" void pj_tool_collect_chooser_state_close(PjT_Tool_Collect_Chooser_State *cc) {
    KEL_FN("pj_tool_collect_chooser_state_close");
    if (!cc) return;
    /* The global chooser goes while registered: its destroy procedure's
    ** removal clears the slot, cleared here again. */
    if (HuxT_Dbox *global = cc->global_chooser) Hux_Dbox_Destroy(global);
    cc->global_chooser = nullptr;
    /* Each listed browser is taken off first, so that its own removal finds
    ** nothing. */
    while (Kel_Ll_Count(cc->local_choosers) > 0)
        Hux_Dbox_Destroy(static_cast<HuxT_Dbox *>(Kel_Ll_Delete_Position(cc->local_choosers, 0)));
}

extern "C" void pj_tool_collect_choosers_close(PjT_Scenario *sc_ptr) {
    pj_tool_collect_chooser_state_close(registry_of(sc_ptr));
}
