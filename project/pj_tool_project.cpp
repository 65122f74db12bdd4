/*
** This is the implementation of a project window's project: opening a
** named project, making a new one, discarding it, saving it (in place or
** under another name), its memory backups, the release of its locks, its
** saved state, the lazy opening of a scenario's model files through the
** open flags, the registry of the dialogs over a project, and the hook of
** the host's Scenarios menu.
*/
#include "pj_int.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "an_int.h"
#include "dro.h"
#include "zor.h"

namespace {

void log_write(const std::string &text) { Kel_Session_Log_Write(text.c_str(), 0); }

/* The open dialogs over a project, each with its project and, for one over
** a scenario of it, that scenario. */
struct Tracked_Dialog {
    HuxT_Dbox *dialog;
    PjT_Project *project;
    PjT_Scenario *scenario;
    const WytT_Manager *traffic; /* the manager a traffic dialog edits */
};
std::vector<Tracked_Dialog> &project_dialogs() {
    static std::vector<Tracked_Dialog> list;
    return list;
}

/* Destroys the tracked dialogs the predicate picks; their destroy handles
** forget them. */
template <class F> void tracked_dialogs_close(F of) {
    std::vector<HuxT_Dbox *> picked;
    for (const Tracked_Dialog &t : project_dialogs())
        if (of(t)) picked.push_back(t.dialog);
    for (HuxT_Dbox *d : picked) Hux_Dbox_Destroy(d);
}

/* Busy while a save or a backup runs. */
struct Busy_Cursor {
    Busy_Cursor() {
        Hux_Set_Cursor(1, 3);
        Hux_Force_Gfx();
    }
    ~Busy_Cursor() {
        Hux_Set_Cursor(1, 0);
        Hux_Force_Gfx();
    }
};

/* The window's own scenario state made ready for another project: its
** choosers closed, its models unlocked and emptied, its traffic and open
** flags dropped, so that the next project's scenario reads its own files
** (the flags of the project before would keep its models). */
void own_state_reset(PjT_Tool_Env_State *env) {
    PjT_Tool_Scenario_State *st = env->scenario_state;
    if (!st) {
        /* The window's scenario was deleted and none made current since:
        ** the next project gets a state of its own. */
        env->scenario_state = pj_tool_scenario_state_create(Hux_Sensarea_View_Active_Get());
        if (env->scenario_state && env == PjI_Tool_Env_State_Ptr) {
            PjI_Tool_Scenario_State_Ptr = env->scenario_state;
            pj_tool_scenario_state_install(env->scenario_state);
            pj_tool_scenario_state_init(env->scenario_state);
        }
        return;
    }
    pj_tool_collect_chooser_state_close(st->choosers);
    nt_model_unlock(st->network_env);
    pb_model_unlock(st->probe_env);
    ex_model_unlock(st->simulation_env);
    an_model_unlock(st->analysis_env);
    PjT_Wyt_Manager_Wrap *fresh = pj_wyt_wrapper_create();
    if (fresh) {
        pj_wyt_destroy(st->traffic);
        st->traffic = fresh;
    }
    st->open_flags = 0;
    if (env == PjI_Tool_Env_State_Ptr) {
        PjI_Tool_Scenario_State_Ptr = st;
        pj_tool_scenario_state_install(st);
        /* The configuration's contents go first: its initialisation drops
        ** what it holds without freeing it. */
        an_model_clear_no_update();
        pj_tool_scenario_state_init(st);
    }
}

/* Gives the scenario the window's own state and makes it the project's
** current one. */
void own_state_bind(PjT_Tool_Env_State *env, PjT_Scenario *sc) {
    pj_scenario_model_state_set(sc, env->scenario_state);
    pj_project_current_scenario_set(env->project, sc);
}

/* Tells which scenarios lost the network model file that the save of the
** project file found written; a scenario never saved, or one missing only
** another model's file, opens empty without a word. */
void missing_networks_tell(const PjT_Project *p) {
    std::string names;
    for (int i = 0; i < pj_project_scenario_count_get(p); i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(p, i);
        char ps[PJC_NAME_SIZE];
        if (!pj_scenario_network_saved_get(sc) || pj_tool_scenario_ps_name(sc, ps) != 1 ||
            Kel_Tfile_Exists(4, ps))
            continue;
        names += (names.empty() ? "" : ", ") + std::string(sc->name);
    }
    if (names.empty()) return;
    const std::string line = "Missing network model files of scenarios: (" + names + ").";
    Hux_Msg(2, line.c_str(), "They were saved with the project; they open empty.", "");
}

} // namespace

/* ========================================================================
** Open, new, discard
*/

extern "C" int pj_tool_open(const char *project_name) {
    KEL_FN("pj_tool_open");
    PjT_Tool_Env_State *env = PjI_Tool_Env_State_Ptr;
    if (!env || !project_name) return -1;
    if (env->project) {
        pj_tool_project_discard(env);
        own_state_reset(env);
    }
    if (!env->scenario_state) return -1;
    /* A project file that is refused opens no project: nothing of it could
    ** be saved over the file. */
    PjT_Project *p = pj_project_make(project_name);
    if (!p) {
        Hux_Tfile_Status_Report("Project", project_name);
        return -1;
    }
    env->project = p;
    PjT_Scenario *sc = pj_project_current_scenario_make(p);
    if (!sc) {
        Kel_Error_Print(2, PjC_Package, "Insufficient memory to create object.", project_name,
                        nullptr);
        return -1;
    }
    own_state_bind(env, sc);
    pj_tool_scenario_model_files_open(sc, PJC_OPEN_ALL);
    pj_tool_menus_setup();
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc, ps);
    nt_subnet_install(-1);
    Hux_Set_Tool_Filename(ps);
    nt_env_draw_state_set(env->scenario_state->network_env, 0);
    nt_env_draw_state_set(env->scenario_state->network_env, 1);
    an_model_show_panels();
    missing_networks_tell(p);
    /* Files of scenarios the project does not know: offered for recovery. */
    KelT_Textlist *found = Kel_Textlist_Create();
    if (found && pj_files_project_scenario_list_discover(pj_project_name_get(p), found) == 1) {
        for (int i = 0; i < Kel_Textlist_Count(found);)
            if (pj_project_scenario_find(p, Kel_Textlist_Line_Get(found, i)))
                Kel_Textlist_Delete_Position(found, i);
            else i++;
        if (Kel_Textlist_Count(found) > 0) pj_command_orphans_query(found);
    }
    Kel_Textlist_Destroy(found);
    return 1;
}

extern "C" int pj_tool_new(void) {
    KEL_FN("pj_tool_new");
    PjT_Tool_Env_State *env = PjI_Tool_Env_State_Ptr;
    if (!env) return -1;
    if (env->project) {
        pj_tool_project_discard(env);
        own_state_reset(env);
    }
    if (!env->scenario_state) return -1;
    char name[PJC_NAME_SIZE];
    PjT_Project *p = pj_project_name_next("project", PJC_PROJECT_FILE_KIND, name) == 1
                         ? pj_project_make(name)
                         : nullptr;
    PjT_Scenario *sc = p ? pj_scenario_create(nullptr) : nullptr;
    if (!sc || pj_project_scenario_insert_at(p, sc, 0) != 1) {
        pj_scenario_destroy(sc);
        pj_project_destroy(p);
        Kel_Error_Print(2, PjC_Package, "Insufficient memory to create object.", "New project",
                        nullptr);
        return -1;
    }
    env->project = p;
    own_state_bind(env, sc);
    pj_tool_menus_setup();
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc, ps);
    if (ZorE_Use_Startup_Wizard) nt_env_draw_state_set(env->scenario_state->network_env, 0);
    nt_subnet_install(-1);
    Hux_Set_Tool_Filename(ps);
    Hux_Reset();
    if (ZorE_Use_Scenario_Prompt) {
        pj_command_scenario_new_or_dup(nullptr, 1, 1);
    } else {
        char scenario[PJC_NAME_SIZE];
        if (pj_project_scenario_name_next(p, "scenario", scenario) == 1)
            pj_scenario_name_set(sc, scenario);
        /* The file is written with its mark, so that it says what it is. */
        pj_project_never_saved_set(p, 1);
        pj_project_write_file(p);
        /* The window showed the scenario before it had its name. */
        pj_tool_scenario_ps_name(sc, ps);
        Hux_Set_Tool_Filename(ps);
        pj_tool_scenario_new_start(sc);
    }
    return 1;
}

extern "C" void pj_tool_project_discard(PjT_Tool_Env_State *env_state_ptr) {
    KEL_FN("pj_tool_project_discard");
    if (!env_state_ptr) return;
    /* The growth dialog edits a scenario of the project. */
    pj_iter_long_term_study_close(env_state_ptr, nullptr);
    if (env_state_ptr->execution_sequence) {
        ex_model_destroy(env_state_ptr->execution_sequence);
        env_state_ptr->execution_sequence = nullptr;
    }
    PjT_Project *p = env_state_ptr->project;
    if (!p) return;
    /* The dialogs over it, and an overwrite question still up, would act
    ** on a freed project. */
    pj_tool_project_dialogs_close(p);
    pj_command_export_close(p);
    pj_tool_scenario_detach(pj_project_current_scenario_get(p));
    for (int i = 0; i < pj_project_scenario_count_get(p); i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(p, i);
        PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc);
        if (st && st != env_state_ptr->scenario_state) pj_tool_scenario_state_close(st);
        pj_scenario_model_state_set(sc, nullptr);
    }
    if (pj_project_never_saved_get(p)) {
        log_write(std::string("STARTED REMOVING TEMPORARY PROJECT: ") + pj_project_name_get(p));
        Kel_Tfile_Remove(PJC_PROJECT_FILE_KIND, pj_project_name_get(p));
        log_write(std::string("FINISHED REMOVING TEMPORARY PROJECT: ") + pj_project_name_get(p));
    }
    /* The project's alias script goes with it: a save wrote what was to
    ** be kept. */
    Dro_Script_Detach(static_cast<DroT_Script *>(p->alias_script), 0, 0);
    p->alias_script = nullptr;
    /* The edge devices opened for the project go with it. */
    Nt_Edge_Devices_Delete(static_cast<Nt_Edge_Device_Array *>(pj_project_edge_devices_get(p)));
    pj_project_edge_devices_set(p, nullptr);
    pj_project_destroy(p);
    env_state_ptr->project = nullptr;
}

/* ========================================================================
** The dialogs over a project
*/
extern "C" void pj_tool_project_dialog_track(HuxT_Dbox *dialog, PjT_Project *project) {
    if (dialog) project_dialogs().push_back({dialog, project, nullptr, nullptr});
}

extern "C" void pj_tool_scenario_dialog_track(HuxT_Dbox *dialog, PjT_Scenario *scenario) {
    pj_tool_traffic_dialog_track(dialog, scenario, nullptr);
}

extern "C" void pj_tool_traffic_dialog_track(HuxT_Dbox *dialog, PjT_Scenario *scenario,
                                             const WytT_Manager *manager) {
    if (dialog && (scenario || manager))
        project_dialogs().push_back(
            {dialog, scenario ? pj_scenario_project_get(scenario) : nullptr, scenario, manager});
}

extern "C" void pj_tool_project_dialog_forget(HuxT_Dbox *dialog) {
    auto &list = project_dialogs();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [dialog](const Tracked_Dialog &t) { return t.dialog == dialog; }),
               list.end());
}

extern "C" void pj_tool_project_dialogs_close(PjT_Project *project) {
    tracked_dialogs_close([project](const Tracked_Dialog &t) { return t.project == project; });
}

extern "C" void pj_tool_scenario_dialogs_close(PjT_Scenario *scenario) {
    if (!scenario) return;
    tracked_dialogs_close([scenario](const Tracked_Dialog &t) { return t.scenario == scenario; });
}

extern "C" void pj_tool_traffic_dialogs_close(const WytT_Manager *manager) {
    if (!manager) return;
    tracked_dialogs_close([manager](const Tracked_Dialog &t) { return t.traffic == manager; });
}

extern "C" int pj_tool_project_dialog_cancel(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

extern "C" void pj_tool_menus_setup(void) {
    KEL_FN("pj_tool_menus_setup");
    HuxT_Mb *bar = Hux_Mb_Active_Bar_Get();
    for (int n = 0; n < Hux_Mb_Bar_Header_Count(bar); n++) {
        HuxT_Mb_Header *header = Hux_Mb_Bar_Header_Position_N(bar, n);
        if (std::strcmp(Hux_Mb_Menu_Header_Title_Get(header), "Scenarios") == 0)
            Hux_Mb_Menu_Header_Procedure_Set(header, pj_tool_scenarios_menu_fill);
    }
}

/* ========================================================================
** Opening a scenario's model files
*/

extern "C" int pj_tool_scenario_model_files_open(PjT_Scenario *sc_ptr, unsigned open_flags) {
    KEL_FN("pj_tool_scenario_model_files_open");
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st) return -1;
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps);
    unsigned have = st->open_flags;
    auto wanted = [&](unsigned open, unsigned lockout) {
        return (open_flags & open) && !(have & (open | lockout));
    };
    auto lock_out = [&](unsigned lockout) { return (open_flags & lockout) && !(have & lockout); };

    if (lock_out(PJC_LOCKOUT_NETWORK)) {
        nt_model_unlock(st->network_env);
        nt_model_clear_no_update();
    } else if (wanted(PJC_OPEN_NETWORK, PJC_LOCKOUT_NETWORK)) {
        if (Kel_Tfile_Exists(4, ps)) nt_model_open_no_update(ps);
        else std::snprintf(st->network_env->model->name, sizeof st->network_env->model->name, "%s", ps);
    }
    if (lock_out(PJC_LOCKOUT_PROBE)) {
        pb_model_unlock(st->probe_env);
        pb_model_clear_no_update();
    } else if (wanted(PJC_OPEN_PROBE, PJC_LOCKOUT_PROBE)) {
        PbT_Model *pm = st->probe_env->model;
        if (Kel_Tfile_Exists(27, ps)) {
            pb_model_open_no_update(ps);
            /* Bound to the scenario's own network: nothing on disk changes. */
            pb_set_network_by_ref(st->probe_env->model, st->network_env->model);
            st->probe_env->model->saved = 1;
            st->probe_env->model->backed_up = 1;
        } else {
            std::snprintf(pm->name, sizeof pm->name, "%s", ps);
        }
    }
    if (lock_out(PJC_LOCKOUT_SIMULATION)) {
        ex_model_unlock(st->simulation_env);
        ex_model_clear_no_update();
    } else if (wanted(PJC_OPEN_SIMULATION, PJC_LOCKOUT_SIMULATION)) {
        if (Kel_Tfile_Exists(EXC_SEQ_FILE_KIND, ps)) ex_model_open_no_update(ps);
        else
            std::snprintf(st->simulation_env->model->name, sizeof st->simulation_env->model->name,
                          "%s", ps);
    }
    if (lock_out(PJC_LOCKOUT_ANALYSIS)) {
        an_model_unlock(st->analysis_env);
        an_model_clear_no_update();
    } else if (wanted(PJC_OPEN_ANALYSIS, PJC_LOCKOUT_ANALYSIS)) {
        if (Kel_Tfile_Exists(32, ps)) an_model_open_no_update(ps);
        else std::snprintf(st->analysis_env->name, sizeof st->analysis_env->name, "%s", ps);
        pj_tool_scenario_results_register(sc_ptr);
    }
    st->open_flags |= open_flags;
    return 1;
}

/* ========================================================================
** Backup, save, unlock and the saved state
*/

extern "C" void pj_tool_project_backup(PjT_Project *pj_ptr) {
    KEL_FN("pj_tool_project_backup");
    if (!pj_ptr) return;
    for (int i = 0; i < pj_project_scenario_count_get(pj_ptr); i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(pj_ptr, i);
        PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc);
        if (!st) continue;
        NtT_Model *net = st->network_env->model;
        PbT_Model *probe = st->probe_env->model;
        ExT_Model *seq = st->simulation_env->model;
        AnT_Model *an = st->analysis_env;
        if (net->backed_up && probe->backed_up && seq->backed_up && an->backed_up) continue;
        log_write(std::string("STARTED BACKING UP SCENARIO: ") + sc->name + "\n\tIN PROJECT: " +
                  pj_project_name_get(pj_ptr));
        net->backed_up = probe->backed_up = seq->backed_up = an->backed_up = 0;
        nt_model_backup(st->network_env);
        pb_model_backup(st->probe_env);
        ex_model_backup(st->simulation_env);
        an_model_backup(st->analysis_env);
        pj_wyt_backup(st->traffic);
        log_write(std::string("FINISHED BACKING UP SCENARIO: ") + sc->name);
    }
    if (!pj_project_backup_saved_get(pj_ptr)) {
        log_write(std::string("STARTED BACKING UP PROJECT: ") + pj_project_name_get(pj_ptr));
        if (Kel_Tfile_Memory_Backup(PJC_PROJECT_FILE_KIND, pj_project_name_get(pj_ptr), pj_ptr,
                                    pj_project_write_file, &pj_ptr->lock) == 1)
            pj_project_backup_saved_set(pj_ptr, 1);
        log_write(std::string("FINISHED BACKING UP PROJECT: ") + pj_project_name_get(pj_ptr));
    }
}

extern "C" void pj_tool_backup(PjT_Tool_Env_State *env_state_ptr) {
    KEL_FN("pj_tool_backup");
    if (!env_state_ptr) return;
    Busy_Cursor busy;
    pj_tool_project_backup(env_state_ptr->project);
}

extern "C" int pj_tool_save_core(PjT_Project *pj_ptr, const char *override_project_name) {
    KEL_FN("pj_tool_save_core");
    if (!pj_ptr) return -1;
    std::string name = pj_project_name_get(pj_ptr);
    /* The project file is written last, once its scenarios' files are: a
    ** kill or a failed write never leaves a project file that lists a
    ** scenario its save did not write (the file marks each scenario whose
    ** network model file it found, and opening it tells when that file is
    ** gone). */
    if (override_project_name) {
        std::string to = override_project_name;
        log_write("STARTED SAVING PROJECT: " + to + "\n\tFROM PROJECT: " + name);
        bool scenarios_written = true;
        for (int i = 0; i < pj_project_scenario_count_get(pj_ptr); i++)
            if (pj_tool_scenario_save_as(pj_project_scenario_get_at(pj_ptr, i), to.c_str(),
                                         nullptr, PJC_FILE_KINDS_ALL) == -1)
                scenarios_written = false;
        int result = 1;
        if (pj_ptr->alias_script &&
            Dro_Script_Write_As(static_cast<DroT_Script *>(pj_ptr->alias_script), to.c_str()) != 1)
            result = -1;
        Nt_Edge_Devices_Save_As(static_cast<Nt_Edge_Device_Array *>(pj_ptr->edge_devices),
                                name.c_str(), to.c_str());
        if (Kel_Tfile_Exists(69, name.c_str())) Kel_Tfile_Copy(69, name.c_str(), to.c_str());
        /* Over scenario files not all written no project file is made: it
        ** would list what is not there. */
        if (!scenarios_written) result = -1;
        else if (pj_project_write_file_as(pj_ptr, to.c_str()) != 1) result = -1;
        log_write("FINISHED SAVING PROJECT: " + to);
        return result;
    }
    if (pj_tool_project_saved_is(pj_ptr)) return 1;
    log_write("STARTED SAVING PROJECT: " + name);
    std::string names; /* the scenarios that wrote something, cut at 511 characters */
    int revision = Kel_Tfile_Revision(PJC_PROJECT_FILE_KIND, name.c_str());
    if (revision > KelE_Tfile_Backup_Count) {
        int upto = revision - KelE_Tfile_Backup_Count;
        log_write("STARTED DISCARDING OLD PROJECT BACKUP: " + name);
        pj_files_project_backup_remove(name.c_str(), upto);
        log_write("FINISHED DISCARDING OLD PROJECT BACKUP: " + name);
    }
    pj_project_saved_status_set(pj_ptr, 0);
    bool failed = false;
    bool first = true;
    for (int i = 0; i < pj_project_scenario_count_get(pj_ptr); i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(pj_ptr, i);
        int wrote = 0;
        if (pj_tool_scenario_save(sc, revision, &wrote) == -1) failed = true;
        if (!wrote) continue;
        std::string piece = std::string(first ? " " : ", ") + sc->name;
        first = false;
        names += piece.substr(0, PJC_NAMES_LINE_MAX - std::min(names.size(), PJC_NAMES_LINE_MAX));
    }
    if (pj_ptr->alias_script &&
        Dro_Script_Write(static_cast<DroT_Script *>(pj_ptr->alias_script)) != 1)
        failed = true;
    Nt_Edge_Devices_Save(static_cast<Nt_Edge_Device_Array *>(pj_ptr->edge_devices), name.c_str());
    /* In place the project file is written whatever failed before it: it
    ** holds the project's own changes (its scenarios, their order). */
    int result = pj_project_save(pj_ptr, revision);
    if (failed) result = -1;
    log_write("FINISHED SAVING PROJECT: " + name + "\n");
    char path[KELC_TFILE_PATH_SIZE] = "";
    Kel_Tfile_Path(PJC_PROJECT_FILE_KIND, name.c_str(), path, sizeof path);
    std::string wrote = "Wrote Project: (" + std::string(path) + ")";
    Hux_Msg(2, wrote.c_str(), names.c_str(), "");
    if (result != 1)
        Hux_Msg(2, "Some of the file write operations failed.",
                "Check recent log messages for details.", "");
    return result;
}

extern "C" int pj_tool_save(PjT_Tool_Env_State *env_state_ptr, const char *override_project_name) {
    KEL_FN("pj_tool_save");
    if (!env_state_ptr || !env_state_ptr->project) return -1;
    Busy_Cursor busy;
    return pj_tool_save_core(env_state_ptr->project, override_project_name);
}

extern "C" int pj_tool_project_saved_is(PjT_Project *pj_ptr) {
    if (!pj_ptr || !pj_project_saved_status_get(pj_ptr)) return 0;
    if (!Nt_Edge_Devices_Saved_Is(static_cast<Nt_Edge_Device_Array *>(pj_ptr->edge_devices)))
        return 0;
    for (int i = 0; i < pj_project_scenario_count_get(pj_ptr); i++)
        if (!pj_tool_scenario_saved_is(pj_project_scenario_get_at(pj_ptr, i))) return 0;
    return 1;
}

extern "C" int pj_tool_saved_is(void) {
    PjT_Project *p = pj_tool_global_project_get();
    return pj_tool_project_saved_is(p) && Hux_Tool_Needs_Quit_Confirm() != 1 ? 1 : 0;
}

extern "C" void pj_tool_saved_set(void) {
    PjT_Project *p = pj_tool_global_project_get();
    if (!p) return;
    pj_project_saved_status_set(p, 1);
    for (int i = 0; i < pj_project_scenario_count_get(p); i++)
        pj_tool_scenario_saved_set(pj_project_scenario_get_at(p, i));
}

extern "C" void pj_tool_unsave(void) {
    KEL_FN("pj_tool_unsave");
    nt_model_unsave();
    pb_model_unsave();
    ex_model_unsave();
    an_model_unsave();
    if (PjT_Project *p = pj_tool_global_project_get()) pj_project_saved_status_set(p, 0);
}

extern "C" void pj_tool_unlock(PjT_Tool_Env_State *env_state_ptr) {
    KEL_FN("pj_tool_unlock");
    PjT_Project *p = env_state_ptr ? env_state_ptr->project : nullptr;
    if (!p) return;
    for (int i = 0; i < pj_project_scenario_count_get(p); i++) {
        PjT_Tool_Scenario_State *st = pj_tool_scenario_state(pj_project_scenario_get_at(p, i));
        if (!st) continue;
        nt_model_unlock(st->network_env);
        pb_model_unlock(st->probe_env);
        ex_model_unlock(st->simulation_env);
        an_model_unlock(st->analysis_env);
        pj_wyt_unlock(st->traffic);
    }
    Kel_Tfile_Unlock(PJC_PROJECT_FILE_KIND, pj_project_name_get(p), &p->lock);
}
