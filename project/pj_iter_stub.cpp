/*
** Stand-in for the traffic studies, service levels and traffic tools until
** they are built: the scenario's traffic manager wrapper over a manager
** that keeps the traffic file's bytes as they are (so a traffic file goes
** through a save, an attach, an import and an export unchanged), the run
** record of a scenario's runs and its completion, the conversion of a
** study period and the copy of a study.  The report and study dialogs are
** not built yet: their entries record the request.  This file is replaced
** whole by the traffic tools' sources.
*/
#include "pj_int.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>

struct WytT_Manager {
    std::string bytes;       /* the traffic file as it was read, or as set */
    bool needs_save = false; /* changed since it was read or saved */
};

PjT_Wyt_Manager_Wrap *PjI_Current_Wrap = nullptr;

namespace {

constexpr int kTrafficKind = 76;

std::map<std::string, int> &requests() {
    static std::map<std::string, int> counts;
    return counts;
}

int write_bytes(const WytT_Manager *m, const char *name) {
    int lock = 0; /* the traffic file is nobody's to lock here */
    return Kel_Tfile_Write(kTrafficKind, name, m->bytes.data(), m->bytes.size(), &lock) == 1
               ? 1
               : -1;
}

bool read_bytes(WytT_Manager *m, const char *name) {
    if (!name || !Kel_Tfile_Exists(kTrafficKind, name)) return true; /* no traffic yet */
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(kTrafficKind, name, &size);
    if (!text) return false;
    m->bytes.assign(text, size);
    Kel_Free_Memory(text);
    return true;
}

} // namespace

/* ========================================================================
** Traffic wrappers
*/

extern "C" PjT_Wyt_Manager_Wrap *pj_wyt_wrapper_create(void) {
    return static_cast<PjT_Wyt_Manager_Wrap *>(Kel_Alloc_Memory(sizeof(PjT_Wyt_Manager_Wrap)));
}

extern "C" void pj_wyt_wrapper_active_set(PjT_Wyt_Manager_Wrap *wrapper) {
    PjI_Current_Wrap = wrapper;
}

extern "C" void pj_wyt_destroy(PjT_Wyt_Manager_Wrap *wrapper) {
    if (!wrapper) return;
    if (PjI_Current_Wrap == wrapper) PjI_Current_Wrap = nullptr;
    delete wrapper->manager;
    Kel_Free_Memory(wrapper->file_name);
    Kel_Free_Memory(wrapper);
}

extern "C" int pj_wyt_backup(PjT_Wyt_Manager_Wrap *) { return 1; }
extern "C" int pj_wyt_unlock(PjT_Wyt_Manager_Wrap *) { return 1; }

extern "C" void pj_wyt_wrapper_name_set(PjT_Wyt_Manager_Wrap *wrapper, const char *name) {
    if (!wrapper) return;
    if (!Kel_String_Equal(wrapper->file_name, name)) wrapper->attached = 0;
    Kel_Str_Dyn_Replace(&wrapper->file_name, name);
}

extern "C" int pj_wyt_saved_is(PjT_Wyt_Manager_Wrap *wrapper) {
    return !wrapper || !wrapper->manager || !wrapper->manager->needs_save ? 1 : 0;
}

extern "C" int pj_wyt_save(PjT_Wyt_Manager_Wrap *wrapper) {
    KEL_FN("pj_wyt_save");
    if (pj_wyt_saved_is(wrapper)) return 1;
    if (!wrapper->file_name || write_bytes(wrapper->manager, wrapper->file_name) != 1) return -1;
    /* Saved to its base name, the manager reads from that file from now. */
    wrapper->attached = 1;
    wrapper->manager->needs_save = false;
    return 1;
}

extern "C" int pj_wyt_save_as(PjT_Wyt_Manager_Wrap *wrapper, const char *name) {
    KEL_FN("pj_wyt_save_as");
    if (!wrapper || !wrapper->manager) return 1;
    return name ? write_bytes(wrapper->manager, name) : -1;
}

extern "C" int pj_wyt_detach(PjT_Wyt_Manager_Wrap *) {
    /* The manager holds its whole file in memory already: nothing is read
    ** from the file after a detach. */
    return 1;
}

extern "C" int pj_wyt_attach(PjT_Wyt_Manager_Wrap *wrapper, const char *name) {
    if (!wrapper || !wrapper->manager || !wrapper->attached) return 1;
    return Kel_Str_Dyn_Replace(&wrapper->file_name, name) == 1 ? 1 : -1;
}

extern "C" WytT_Manager *pj_wyt_create(PjT_Wyt_Manager_Wrap *wrapper, const char *name,
                                       int load_all) {
    KEL_FN("pj_wyt_create");
    if (!wrapper) return nullptr;
    if (wrapper->manager) return wrapper->manager;
    auto *m = new (std::nothrow) WytT_Manager;
    if (!m || !read_bytes(m, name)) {
        delete m;
        return nullptr;
    }
    if (load_all) {
        /* Detached from its file, the manager holds what no file of the
        ** wrapper holds yet: it needs saving. */
        Kel_Free_Memory(wrapper->file_name);
        wrapper->file_name = nullptr;
        wrapper->attached = 0;
        m->needs_save = true;
    } else if (Kel_Str_Dyn_Replace(&wrapper->file_name, name) == 1) {
        wrapper->attached = 1;
    }
    wrapper->manager = m;
    return m;
}

extern "C" const char *pj_wyt_manager_bytes(const WytT_Manager *manager, size_t *size_out) {
    if (!manager) return nullptr;
    if (size_out) *size_out = manager->bytes.size();
    return manager->bytes.data();
}

extern "C" int pj_wyt_manager_bytes_set(WytT_Manager *manager, const char *bytes, size_t size) {
    if (!manager) return -1;
    manager->bytes.assign(bytes ? bytes : "", bytes ? size : 0);
    manager->needs_save = true;
    return 1;
}

/* ========================================================================
** Studies and runs
*/

extern "C" void pj_iter_delta_to_ov_delta(int unit, double length, int *period_unit_ptr,
                                          double *period_length_ptr) {
    static const double kSeconds[] = {1, 60, 3600, 86400, 604800};
    if (unit < 0 || unit > 6 || !period_unit_ptr || !period_length_ptr) return;
    if (unit <= 4) {
        *period_unit_ptr = 0;
        *period_length_ptr = length * kSeconds[unit];
    } else {
        *period_unit_ptr = 1;
        *period_length_ptr = unit == 5 ? length : length * 12;
    }
}

extern "C" void pj_iter_duplicate(const PjT_Traf_Trend *from_study, PjT_Traf_Trend *to_study) {
    KEL_FN("pj_iter_duplicate");
    if (pj_traf_trend_copy(from_study, to_study) != 1)
        Kel_Error_Print(2, PjC_Package, "Insufficient memory to create object.",
                        "The traffic growth study was not copied.", nullptr);
}

extern "C" PjT_Iter_Runstate *pj_iter_runstate_create(PjT_Scenario *scenario) {
    KEL_FN("pj_iter_runstate_create");
    if (!scenario) return nullptr;
    auto *rs = static_cast<PjT_Iter_Runstate *>(Kel_Alloc_Memory(sizeof(PjT_Iter_Runstate)));
    if (!rs) return nullptr;
    const PjT_Traf_Trend &study = scenario->study;
    rs->run_count = study.run_count;
    rs->storage_method = study.storage_method;
    std::snprintf(rs->project_name, sizeof rs->project_name, "%s",
                  pj_project_name_get(pj_scenario_project_get(scenario)));
    std::snprintf(rs->scenario_name, sizeof rs->scenario_name, "%s", scenario->name);
    pj_iter_delta_to_ov_delta(study.time_unit, study.interval, &rs->interval_kind,
                              &rs->result_interval);
    /* The scenario's "scenario" set, when its sequence is open, says whether
    ** a web report follows the runs. */
    PjT_Tool_Scenario_State *state = pj_tool_scenario_state(scenario);
    ExT_Simset *set = state && state->simulation_env
                          ? ex_model_simset_find(state->simulation_env->model, "scenario")
                          : nullptr;
    int web = 0;
    if (set && obj_attr_get(nullptr, set->object, "Generate web report", &web) == 1)
        rs->web_report = web;
    return rs;
}

extern "C" void pj_iter_simrun_completed(void *, PjT_Iter_Runstate *run_state,
                                         int *sim_compl_status) {
    requests()["run completed"]++;
    if (sim_compl_status && *sim_compl_status) requests()["run completed ok"]++;
    Kel_Free_Memory(run_state);
}

extern "C" void pj_iter_long_term_study_configure(void) { requests()["study configure"]++; }
extern "C" void Pj_Results_Report_Choose(void) { requests()["report choose"]++; }
extern "C" void Pj_Report_Creation_Dbox_Create(void) { requests()["report define"]++; }

extern "C" int pj_iter_request_count(const char *what) {
    auto it = requests().find(what ? what : "");
    return it == requests().end() ? 0 : it->second;
}
