/*
** This is the implementation of the storage operations of a scenario: its
** saved state, storing its unsaved models (after a per-revision backup of
** the files a store is about to overwrite), copying its files under
** another name, duplicating it, preserving it for another program to
** read, detaching and reattaching its open files, renaming, reordering and
** deleting it, discarding its results, and the status of its results.
*/
#include "pj_int.h"

#include <initializer_list>

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "an_int.h"

namespace {

// The operations below log in STARTED and FINISHED pairs; a STARTED line without its partner shows
// that the operation returned early.
void log_write(const std::string &text) { Kel_Session_Log_Write(text.c_str(), 0); }

// Returns null when the list can't be made, so a caller may pass on an error with no text. The
// list belongs to whoever receives it.
KelT_Textlist *lines_of(std::initializer_list<const char *> lines) {
    KelT_Textlist *list = Kel_Textlist_Create();
    for (const char *l : lines)
        if (list) Kel_Textlist_Append(list, l);
    return list;
}

/* The four models' saved tests, each only when its environment exists. */
bool network_saved(const PjT_Tool_Scenario_State *st) {
    return !st->network_env || st->network_env->model->saved;
}
bool probe_saved(const PjT_Tool_Scenario_State *st) {
    return !st->probe_env || st->probe_env->model->saved;
}
bool simulation_saved(const PjT_Tool_Scenario_State *st) {
    return !st->simulation_env || st->simulation_env->model->saved;
}
// The analysis environment carries the flag itself; the other three keep it in their model.
bool analysis_saved(const PjT_Tool_Scenario_State *st) {
    return !st->analysis_env || st->analysis_env->saved;
}

std::string backups_dir() {
    char dir[KELC_TFILE_PATH_SIZE] = "";
    Kel_File_Path_Construct(KelE_Env_Admin_Dir, "bk", dir, sizeof dir);
    return dir;
}

/* Opens the scenario's four models before a store; a network written
** without its configuration would leave the panels of the old one, so an
** unsaved network makes the configuration unsaved too. */
void models_open(PjT_Scenario *sc, PjT_Tool_Scenario_State *st) {
    // The getters are called for their effect, the opening of the models, and their results are
    // not needed. The network's flag is looked at after that, once the model behind it is the
    // opened one.
    pj_tool_scenario_network_model_get(sc);
    pj_tool_scenario_probe_model_get(sc);
    pj_tool_scenario_simulation_model_get(sc);
    pj_tool_scenario_analysis_model_get(sc);
    if (!network_saved(st) && st->analysis_env) st->analysis_env->saved = 0;
}

/* Stores each unsaved model of the mask that is not locked out, its file
** (target) associated with the project owner first: in place, or under
** the target name for this write only.  Counts the stores that wrote, and
** tells whether any failed. */
void models_store(PjT_Tool_Scenario_State *st, const char *target, const char *owner, int mask,
                  bool in_place, int *wrote, bool *failed) {
    // Ties a model's bit in the file mask to its file kind, to the open flag that locks it out and
    // to its store call. The saved flag is read while the table is built, so storing one model
    // can't change the decision for the next.
    struct Model {
        int bit, kind;
        unsigned lockout;
        bool saved;
        int (*store)(PjT_Tool_Scenario_State *st, const char *name);
    };
    // Lambdas without captures convert to plain function pointers, which gives four different
    // store calls one type. The bits must match the table in pj_tool_scenario_save_as, which works
    // out beforehand what this function will write.
    const Model models[] = {
        {0x1, 4, PJC_LOCKOUT_NETWORK, network_saved(st),
         [](PjT_Tool_Scenario_State *s, const char *n) {
             return nt_model_disk_store(s->network_env, n);
         }},
        {0x2, 27, PJC_LOCKOUT_PROBE, probe_saved(st),
         [](PjT_Tool_Scenario_State *s, const char *n) {
             return pb_model_disk_store(s->probe_env, n);
         }},
        {0x4, EXC_SEQ_FILE_KIND, PJC_LOCKOUT_SIMULATION, simulation_saved(st),
         [](PjT_Tool_Scenario_State *s, const char *n) {
             return ex_model_disk_store(s->simulation_env, n);
         }},
        {0x8, 32, PJC_LOCKOUT_ANALYSIS, analysis_saved(st),
         [](PjT_Tool_Scenario_State *s, const char *n) {
             return an_model_disk_store(s->analysis_env, n);
         }},
    };
    for (const Model &m : models) {
        // With mask 0x5, an unsaved network and a saved simulation, only the network is written:
        // probe and analysis are outside the mask and the simulation has nothing to store.
        if (!(mask & m.bit) || m.saved || (st->open_flags & m.lockout)) continue;
        Kel_Tfile_Update_Assoc(m.kind, target, PJC_PROJECT_FILE_KIND, owner);
        // A failure doesn't stop the loop, so the remaining models still get stored. The flag is
        // only raised here, never cleared; the caller sets it first.
        if (m.store(st, in_place ? nullptr : target) == 1) (*wrote)++;
        else *failed = true;
    }
}

} // namespace

/* ========================================================================
** The saved state
*/

extern "C" int pj_tool_scenario_saved_is(PjT_Scenario *sc_ptr) {
    // A scenario without a state has had nothing loaded, so it holds no unsaved change and counts
    // as saved. Otherwise the four models and the traffic must all be saved.
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st) return 1;
    return network_saved(st) && probe_saved(st) && simulation_saved(st) && analysis_saved(st) &&
                   pj_wyt_saved_is(st->traffic)
               ? 1
               : 0;
}

namespace {

/* The saved and backed-up flags of the scenario's four models. */
void models_saved_set(PjT_Scenario *sc_ptr, int saved) {
    // Needs all four environments, which pj_tool_scenario_state_create guarantees. The traffic
    // keeps its own flag, so pj_tool_scenario_saved_is can still return 0 after the models are
    // marked saved.
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st) return;
    st->network_env->model->saved = st->network_env->model->backed_up = saved;
    st->probe_env->model->saved = st->probe_env->model->backed_up = saved;
    st->simulation_env->model->saved = st->simulation_env->model->backed_up = saved;
    st->analysis_env->saved = st->analysis_env->backed_up = saved;
}

} // namespace

extern "C" void pj_tool_scenario_saved_set(PjT_Scenario *sc_ptr) { models_saved_set(sc_ptr, 1); }

// After this, the next save writes each of the four models that is not locked out, changed or not.
extern "C" void pj_tool_scenario_unsave(PjT_Scenario *sc_ptr) { models_saved_set(sc_ptr, 0); }

/* ========================================================================
** Storing
*/

extern "C" int pj_tool_scenario_revision_backup(int type, const char *p_s_name,
                                                const char *backup_name, const char *backup_dir,
                                                int force) {
    char from[KELC_TFILE_PATH_SIZE], to[KELC_TFILE_PATH_SIZE];
    // 0 means that no copy was made, whatever the cause: no backup name, no source path, a backup
    // already there without force, or a failed copy. Callers can't take it for an error.
    if (!backup_name || !*backup_name ||
        Kel_Tfile_Path(type, p_s_name, from, sizeof from) == -1)
        return 0;
    if (Kel_Tfile_Compose_Path(type, backup_name, backup_dir, to, sizeof to) != 1) return 0;
    // Without force an existing backup is kept, so the first copy made for a revision is the one
    // that lasts.
    if (force || Kel_File_Verify(to) != 1) return Kel_File_Copy(from, to) == 1 ? 1 : 0;
    return 0;
}

// Stores what is unsaved under the scenario's composed name. A negative backup_revision skips the
// backup. One failed store gives -1, yet the others may have been written, so *saved_something_ptr
// can be 1 together with -1.
extern "C" int pj_tool_scenario_save(PjT_Scenario *sc_ptr, int backup_revision,
                                     int *saved_something_ptr) {
    KEL_FN("pj_tool_scenario_save");
    PjT_Project *p = pj_scenario_project_get(sc_ptr);
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps);
    const char *owner = pj_project_name_get(p);
    // The backup has to come before any store, while the files still hold the earlier contents. A
    // scenario with nothing unsaved overwrites nothing and needs none.
    if (backup_revision >= 0 && !pj_tool_scenario_saved_is(sc_ptr)) {
        char name[PJC_NAME_SIZE] = "";
        pj_files_project_scenario_backup_name_compose(owner, pj_scenario_name_get(sc_ptr),
                                                      backup_revision, name);
        // The network file, kind 4, acts as the gate for the whole set. On the first save of
        // revision 7 it is copied and the other four kinds follow by force; on the second its
        // backup exists, the call returns 0 and all are left alone.
        std::string dir = backups_dir();
        /* The files of a revision are copied once, before its first store. */
        if (pj_tool_scenario_revision_backup(4, ps, name, dir.c_str(), 0))
            for (int kind : {27, EXC_SEQ_FILE_KIND, 32, 76})
                pj_tool_scenario_revision_backup(kind, ps, name, dir.c_str(), 1);
    }
    int wrote = 0;
    bool failed = false;
    if (PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr)) {
        models_open(sc_ptr, st);
        models_store(st, ps, owner, PJC_FILE_KINDS_ALL, true, &wrote, &failed);
        // Traffic is stored apart from the four models because its state lives in the wrapper, and
        // only when a manager is loaded. The wrapper gets its name before the save, as pj_wyt_save
        // takes none.
        if (st->traffic && st->traffic->manager && !pj_wyt_saved_is(st->traffic)) {
            Kel_Tfile_Update_Assoc(76, ps, PJC_PROJECT_FILE_KIND, owner);
            pj_wyt_wrapper_name_set(st->traffic, ps);
            if (pj_wyt_save(st->traffic) == 1) wrote++;
            else failed = true;
        }
    }
    if (saved_something_ptr) *saved_something_ptr = wrote > 0 ? 1 : 0;
    return failed ? -1 : 1;
}

// Writes the scenario under another project name, scenario name or both; a null name keeps the
// present one, and two nulls make it an ordinary save without a backup. Files on disk are copied
// and unsaved models are written straight to the target. The open models keep their own names.
extern "C" int pj_tool_scenario_save_as(PjT_Scenario *sc_ptr, const char *override_project_name,
                                        const char *override_scenario_name, int file_types_mask) {
    KEL_FN("pj_tool_scenario_save_as");
    if (!override_project_name && !override_scenario_name)
        return pj_tool_scenario_save(sc_ptr, -1, nullptr);
    const char *project = pj_project_name_get(pj_scenario_project_get(sc_ptr));
    const char *to_project = override_project_name ? override_project_name : project;
    const char *to_scenario =
        override_scenario_name ? override_scenario_name : pj_scenario_name_get(sc_ptr);
    char target[PJC_NAME_SIZE];
    if (pj_files_project_scenario_name_compose(to_project, to_scenario, target) != 1) return -1;
    /* A model about to be written under the new name is not copied first:
    ** each file is made once. */
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    // Collects the bits of whatever will be written from memory, under the same conditions
    // models_store applies; 0x40 stands for the traffic.
    int written = 0;
    if (st) {
        models_open(sc_ptr, st);
        // Taken after models_open, which can make the analysis unsaved because of the network.
        const struct {
            int bit;
            unsigned lockout;
            bool saved;
        } models[] = {{0x1, PJC_LOCKOUT_NETWORK, network_saved(st)},
                      {0x2, PJC_LOCKOUT_PROBE, probe_saved(st)},
                      {0x4, PJC_LOCKOUT_SIMULATION, simulation_saved(st)},
                      {0x8, PJC_LOCKOUT_ANALYSIS, analysis_saved(st)}};
        for (const auto &m : models)
            if (!m.saved && !(st->open_flags & m.lockout)) written |= m.bit;
        if (st->traffic && st->traffic->manager && !pj_wyt_saved_is(st->traffic)) written |= 0x40;
    }
    // With file mask 0xF and only the network unsaved, written is 0x1: the copy handles 0xE and
    // the store below writes the network. A bit outside the file mask has no effect, since
    // models_store tests the mask again.
    bool failed = pj_files_scenario_copy_selective(project, pj_scenario_name_get(sc_ptr),
                                                   to_project, to_scenario,
                                                   file_types_mask & ~written) != 1;
    // A copy that failed doesn't prevent the stores; the result is -1 in either case. The false
    // argument makes each store use the target name instead of writing in place.
    if (st) {
        int wrote = 0;
        models_store(st, target, to_project, file_types_mask, false, &wrote, &failed);
        if ((file_types_mask & 0x40) && st->traffic && st->traffic->manager &&
            !pj_wyt_saved_is(st->traffic)) {
            Kel_Tfile_Update_Assoc(76, target, PJC_PROJECT_FILE_KIND, to_project);
            if (pj_wyt_save_as(st->traffic, target) != 1) failed = true;
        }
    }
    // Reached after a failure too, so the target isn't left locked.
    pj_files_scenario_unlock(to_project, to_scenario);
    return failed ? -1 : 1;
}

/* ========================================================================
** Duplicate, preserve, detach and reattach
*/

extern "C" void pj_tool_scenario_files_overwrite(PjT_Project *pj_ptr, const char *scenario_name) {
    // With no files under that name there is nothing to remove, and nothing is logged.
    if (!pj_files_scenario_exists(pj_ptr, scenario_name)) return;
    const std::string name = scenario_name;
    log_write("STARTED OVERWRITING SCENARIO: " + name + "\n\tIN PROJECT: " +
              pj_project_name_get(pj_ptr));
    pj_files_scenario_remove(pj_ptr, scenario_name, 0);
    log_write("FINISHED OVERWRITING SCENARIO: " + name);
}

// Both scenarios must already belong to the same project; otherwise nothing happens. The new one
// receives the old one's files, study, import state and import log. The result of the file copy is
// not passed back.
extern "C" void pj_tool_scenario_duplicate(PjT_Scenario *old_sc_ptr, PjT_Scenario *new_sc_ptr,
                                           int duplicate_results) {
    KEL_FN("pj_tool_scenario_duplicate");
    PjT_Project *p = pj_scenario_project_get(old_sc_ptr);
    if (!p || p != pj_scenario_project_get(new_sc_ptr)) return;
    std::string project = pj_project_name_get(p), from = old_sc_ptr->name, to = new_sc_ptr->name;
    log_write("STARTED CREATING SCENARIO: " + to + "\n\tBY DUPLICATING SCENARIO: " + from +
              "\n\tIN PROJECT: " + project);
    // Files left under the new name go first. The copy may omit kinds, such as results when
    // duplicate_results is 0, and old files of those kinds would otherwise pass for the new
    // scenario's.
    pj_tool_scenario_files_overwrite(p, to.c_str());
    pj_tool_scenario_save_as(old_sc_ptr, project.c_str(), to.c_str(),
                             duplicate_results ? PJC_FILE_KINDS_ALL : PJC_FILE_KINDS_NO_RESULTS);
    pj_iter_duplicate(&old_sc_ptr->study, &new_sc_ptr->study);
    // The new scenario gets its own copy of the import state, so the two don't hold the same
    // record.
    pj_scenario_import_state_set(new_sc_ptr,
                                 Nt_Import_State_Copy(pj_scenario_import_state_get(old_sc_ptr)));
    NtT_Import_Log_State *log = Nt_Import_Log_State_Create(project.c_str(), from.c_str());
    if (!log) {
        Kel_Error_Print(1, PjC_Package, "Unable to create import log state.\n", nullptr, nullptr);
        return;
    }
    // Nt_Import_Log_Duplicate hands back a state for the new log; it isn't used further and is
    // released at once. The source log's state is released separately.
    Nt_Import_Log_State_Destroy(Nt_Import_Log_Duplicate(log, to.c_str()));
    Nt_Import_Log_State_Destroy(log);
    log_write("FINISHED CREATING SCENARIO: " + to);
}

// Puts unsaved changes on disk while keeping the last saved files so that they can be restored.
// Returns 1 when everything was saved already or has now been written, otherwise -1 with a message
// list that the caller owns if err_msgs_ptr was given.
extern "C" int pj_tool_scenario_preserve(PjT_Scenario *sc_ptr, KelT_Textlist **err_msgs_ptr) {
    KEL_FN("pj_tool_scenario_preserve");
    if (err_msgs_ptr) *err_msgs_ptr = nullptr;
    if (pj_tool_scenario_saved_is(sc_ptr)) return 1;
    PjT_Project *p = pj_scenario_project_get(sc_ptr);
    log_write(std::string("STARTED PRESERVING SCENARIO: ") + pj_scenario_name_get(sc_ptr) +
              "\n\tIN PROJECT: " + pj_project_name_get(p));
    // Asked before anything is detached or written, so a refusal leaves the files and the open
    // models as they were.
    if (!pj_project_scenario_preserve_can(p, sc_ptr)) {
        if (err_msgs_ptr)
            *err_msgs_ptr = lines_of({"Cannot save changes to disk because there appears to be ",
                                      "interference from another process editing this project.",
                                      "", "If you wish to proceed, you may save this project with ",
                                      "a different name using the Save As operation."});
        return -1;
    }
    // The open files are let go while the project keeps the saved ones. The reattach runs whatever
    // the result, so a failure doesn't leave the traffic detached. The result is kept in a
    // variable because it is tested only after that.
    pj_tool_scenario_detach(sc_ptr);
    int kept = pj_project_scenario_preserve(p, sc_ptr);
    pj_tool_scenario_reattach(sc_ptr);
    /* Without the saved files kept, "Don't save" could not put them back:
    ** nothing is written then. */
    if (kept != 1 || pj_tool_scenario_save(sc_ptr, -1, nullptr) == -1) {
        if (err_msgs_ptr)
            *err_msgs_ptr = lines_of({"Cannot save changes to disk, perhaps because of file ",
                                      "permissions.", "",
                                      "If you wish to proceed, you may save this project with ",
                                      "a different name using the Save As operation."});
        return -1;
    }
    log_write(std::string("FINISHED PRESERVING SCENARIO: ") + pj_scenario_name_get(sc_ptr));
    return 1;
}

// Lets go of the analysis output file and the traffic file so that the files can be moved or
// copied underneath. The callers here follow it with pj_tool_scenario_reattach, which attaches the
// traffic.
extern "C" void pj_tool_scenario_detach(PjT_Scenario *sc_ptr) {
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st) return;
    if (st->analysis_env && st->analysis_env->ov_file) Ov_File_Detach(st->analysis_env->ov_file);
    pj_wyt_detach(st->traffic);
}

// Composes the file name anew from the window's project and the scenario's present name, so after
// a successful rename it attaches the moved file and after a refused one the old file.
extern "C" void pj_tool_scenario_reattach(PjT_Scenario *sc_ptr) {
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    if (!st || !st->traffic) return;
    char ps[PJC_NAME_SIZE];
    if (pj_files_project_scenario_name_compose(pj_project_name_get(pj_tool_global_project_get()),
                                               pj_scenario_name_get(sc_ptr), ps) == 1)
        pj_wyt_attach(st->traffic, ps);
}

/* ========================================================================
** Rename, reorder, delete
*/

extern "C" void pj_tool_scenario_rename(PjT_Scenario *sc_ptr, const char *new_project_name,
                                        const char *new_scenario_name) {
    KEL_FN("pj_tool_scenario_rename");
    // Runs in a fixed order: check the name, move or copy the import log, rename in the project
    // with the files detached, then undo the log step or update the open models. Nothing is
    // returned, so a caller has to look at the scenario's name to learn the outcome.
    PjT_Project *p = pj_scenario_project_get(sc_ptr);
    if (!p || !new_scenario_name) return;
    /* A name the project will refuse moves nothing: the import log would
    ** otherwise go to that name (over the log of a scenario that has it). */
    PjT_Scenario *holder = pj_project_scenario_find(p, new_scenario_name);
    char ps[PJC_NAME_SIZE];
    // A holder that is this very scenario is no clash. That lets a project being saved under a new
    // name keep its scenario names. The composed name is kept in ps for the open models further
    // down.
    if (!pj_command_scenario_name_valid(new_scenario_name) || (holder && holder != sc_ptr) ||
        pj_files_project_scenario_name_compose(new_project_name ? new_project_name
                                                                : pj_project_name_get(p),
                                               new_scenario_name, ps) != 1)
        return;
    // Copies, because the rename replaces the scenario's name and the undo step needs the old one.
    std::string old_project = pj_project_name_get(p), old_scenario = sc_ptr->name;
    NtT_Import_Log_State *log = Nt_Import_Log_State_Create(old_project.c_str(), old_scenario.c_str());
    if (!log) {
        Kel_Error_Print(1, PjC_Package, "Unable to create import log state.\n", nullptr, nullptr);
        return;
    }
    /* Into a project saved under a new name the log is copied: the project
    ** left behind stays on disk as it was last saved, its log with it. */
    const bool other_project =
        new_project_name && strcasecmp(new_project_name, old_project.c_str()) != 0;
    // The project names were compared without case, so going from "Net" to "net" counts as the
    // same project and renames the log instead of copying it.
    NtT_Import_Log_State *copy = nullptr;
    if (other_project) copy = Nt_Import_Log_Copy_To(log, new_project_name, new_scenario_name);
    else Nt_Import_Log_Rename(log, new_project_name, new_scenario_name);
    // The traffic and analysis files must not be held open while the project moves them.
    pj_tool_scenario_detach(sc_ptr);
    int renamed = pj_project_scenario_rename(p, sc_ptr, new_scenario_name);
    pj_tool_scenario_reattach(sc_ptr);
    /* The model utilities refused (a file that would not move): the models
    ** keep their names and the log goes back. */
    if (renamed != 1) {
        // Undoes exactly what was done: a copy is deleted, a renamed log gets its old names back.
        // For another project whose copy could not be made there is nothing to undo.
        if (copy) Nt_Import_Log_Delete(copy);
        else if (!other_project)
            Nt_Import_Log_Rename(log, old_project.c_str(), old_scenario.c_str());
    }
    Nt_Import_Log_State_Destroy(copy);
    Nt_Import_Log_State_Destroy(log);
    if (renamed != 1) return;
    // Only models already opened carry the old name in memory. Each is given ps, cut to fit its
    // buffer if need be; a model not opened yet is left alone. The analysis also has its output
    // file's name changed.
    if (PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr)) {
        if (st->open_flags & PJC_OPEN_NETWORK)
            std::snprintf(st->network_env->model->name, sizeof st->network_env->model->name, "%s",
                          ps);
        if (st->open_flags & PJC_OPEN_PROBE)
            std::snprintf(st->probe_env->model->name, sizeof st->probe_env->model->name, "%s", ps);
        if (st->open_flags & PJC_OPEN_SIMULATION)
            std::snprintf(st->simulation_env->model->name,
                          sizeof st->simulation_env->model->name, "%s", ps);
        if (st->open_flags & PJC_OPEN_ANALYSIS) {
            std::snprintf(st->analysis_env->name, sizeof st->analysis_env->name, "%s", ps);
            an_model_ov_file_name_set(st->analysis_env, ps);
        }
    }
    // The subnet title and the tool's file name show the current scenario, so renaming any other
    // one leaves them as they are.
    if (sc_ptr == pj_tool_global_scenario_get()) {
        PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
        if (st) nt_tool_set_subnet_title_text(st->network_env->model);
        Hux_Set_Tool_Filename(ps);
    }
}

// The order set here is the one in which pj_tool_scenarios_menu_fill lists the scenarios, and by
// which pj_tool_scenarios_menu_choose counts back to one.
extern "C" void pj_tool_scenario_reorder(PjT_Scenario *sc_ptr, int index) {
    pj_project_scenario_index_set(pj_tool_global_project_get(), sc_ptr, index);
}

// Removes a scenario from the window's project and frees it. What uses its models is closed first
// (the study, then the dialogs), then the state, and the record itself last. After a successful
// removal sc_ptr is no longer valid.
extern "C" void pj_tool_scenario_delete(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_delete");
    if (!sc_ptr) return;
    PjT_Project *p = pj_tool_global_project_get();
    pj_iter_long_term_study_close(PjI_Tool_Env_State_Ptr, sc_ptr);
    /* The browsers, traffic panels and scaling dialogs over its network
    ** and traffic would act on freed records. */
    pj_tool_scenario_dialogs_close(sc_ptr);
    if (PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr)) {
        /* The installed scenario's environments are the window's and the
        ** four editors': none of them may name the state once it is gone,
        ** until the caller makes another scenario current. */
        if (PjT_Tool_Env_State *env = PjI_Tool_Env_State_Ptr)
            if (env->scenario_state == st) env->scenario_state = nullptr;
        pj_tool_scenario_state_close(st); /* choosers first, then the environments */
        // Without this, pj_tool_scenario_state would go on finding the freed state through the
        // scenario.
        pj_scenario_model_state_set(sc_ptr, nullptr);
        NtT_Import_Log_State *log = Nt_Import_Log_State_Create(pj_project_name_get(p), sc_ptr->name);
        if (log) {
            Nt_Import_Log_Delete(log);
            Nt_Import_Log_State_Destroy(log);
        } else {
            Kel_Error_Print(1, PjC_Package, "Unable to create import log state.\n", nullptr,
                            nullptr);
        }
    }
    int index = pj_project_scenario_index_get(p, sc_ptr);
    // The record is freed only once the project has given it up; otherwise the project's list
    // would still hold it.
    if (index >= 0 && pj_project_scenario_remove_at(p, index) == 1) pj_scenario_destroy(sc_ptr);
}

/* ========================================================================
** Results
*/

extern "C" void pj_tool_scenario_results_discard(KelT_Ll_Desc *scenario_list) {
    KEL_FN("pj_tool_scenario_results_discard");
    // Removes result kinds only, so the scenario and its models stay in the project. The list and
    // its entries remain the caller's.
    for (int i = 0; i < Kel_Ll_Count(scenario_list); i++) {
        auto *sc = static_cast<PjT_Scenario *>(Kel_Ll_Position_N(scenario_list, i));
        PjT_Project *p = pj_scenario_project_get(sc);
        log_write(std::string("STARTED DISCARDING RESULTS FOR SCENARIO: ") + sc->name +
                  "\n\tIN PROJECT: " + pj_project_name_get(p));
        pj_files_scenario_remove_selective(p, sc, PJC_FILE_KINDS_RESULTS, -1);
        log_write(std::string("FINISHED DISCARDING RESULTS FOR SCENARIO: ") + sc->name);
    }
}

// Returns 3 for results that are up to date, 2 for results older than something they depend on, 1
// for no results though something is set to be collected, and 0 for no results and nothing to
// collect.
extern "C" int pj_tool_scenario_results_status_get(PjT_Scenario *sc_ptr) {
    KEL_FN("pj_tool_scenario_results_status_get");
    char ps[PJC_NAME_SIZE];
    pj_tool_scenario_ps_name(sc_ptr, ps);
    KelT_Textlist *sla = Kel_Textlist_Create(), *reports = Kel_Textlist_Create();
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(sc_ptr);
    // Looks the set up directly instead of through pj_tool_scenario_simulation_set_get, which
    // could create a set or mark the sequence unsaved merely because the status was asked for.
    ExT_Simset *set = st && st->simulation_env
                          ? ex_model_simset_find(st->simulation_env->model, "scenario")
                          : nullptr;
    if (set) {
        KelT_Textlist *lines = nullptr;
        if (obj_attr_get(nullptr, set->object, "SLA probe files", &lines) == 1)
            Kel_Textlist_Transfer(sla, lines);
        if (obj_attr_get(nullptr, set->object, "Report probe files", &lines) == 1)
            Kel_Textlist_Transfer(reports, lines);
    }
    int status;
    if (Kel_Tfile_Exists(PJC_RESULTS_FILE_KIND, ps)) {
        status = 3;
        // Unsaved edits exist only in memory and no file time shows them, so they are tested
        // first. The analysis is left out, and changing it doesn't make results out of date.
        if (st && (!network_saved(st) || !probe_saved(st) || !simulation_saved(st))) status = 2;
        double results = 0;
        if (status == 3 &&
            Kel_Tfile_Modification_Timestamp_Get(PJC_RESULTS_FILE_KIND, ps, &results) == 1) {
            // A file whose time can't be read doesn't count as newer, and neither does an equal
            // time: with results at 100, a network file at 100 leaves the status at 3 and one at
            // 101 makes it 2.
            auto newer = [&](int kind, const char *name) {
                double t = 0;
                return Kel_Tfile_Modification_Timestamp_Get(kind, name, &t) == 1 && t > results;
            };
            if (newer(4, ps) || newer(27, ps) || newer(EXC_SEQ_FILE_KIND, ps)) status = 2;
            // Both loops test the status as well as the index, so they end at the first newer
            // file. They cover the SLA and report probe files named in the set, which the
            // scenario's own name doesn't reach.
            for (int i = 0; status == 3 && i < Kel_Textlist_Count(sla); i++)
                if (newer(81, Kel_Textlist_Line_Get(sla, i))) status = 2;
            for (int i = 0; status == 3 && i < Kel_Textlist_Count(reports); i++)
                if (newer(80, Kel_Textlist_Line_Get(reports, i))) status = 2;
        }
    } else {
        // 0 needs proof that nothing is collected: both lists empty and a probe model present with
        // no probes. A probe model that can't be had leaves no_probes false and gives 1, as does a
        // model with 3 probes.
        PbT_Model *probe = pj_tool_scenario_probe_model_get(sc_ptr);
        bool no_probes = probe && Kel_Ll_Count(probe->probes) == 0;
        status = Kel_Textlist_Count(sla) == 0 && Kel_Textlist_Count(reports) == 0 && no_probes ? 0
                                                                                               : 1;
    }
    Kel_Textlist_Destroy(sla);
    Kel_Textlist_Destroy(reports);
    return status;
}
