/*
** This is the implementation of the project menu's alias set commands:
** Import Alias Sets, a chooser of the alias script files whose chosen sets
** are merged, oldest first, into the project's alias script and its
** network's node aliases; and Export Alias Set, which writes a copy of the
** project's script, with the network's aliases as they are now, under a
** name asked for.
*/
#include "pj_int.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "dro.h"

namespace {

const HuxT_Point kAt = {50, 50}; /* where the chooser, prompt and notices open */

/* The notice shown in place of an import or export while every alias is
** applied: nothing is read or written. */
bool apply_all_refused(const char *first_line) {
    if (!Kel_Pref_Bool("NtE_Apply_All_Aliases")) return false;
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, first_line);
    Kel_Textlist_Append(lines, "you must set the 'apply_all_aliases'");
    Kel_Textlist_Append(lines, "environment attribute to 'false'");
    if (HuxT_Dbox *d = Hux_Notify_Dbox_Create(kAt, lines, nullptr, nullptr)) Hux_Dbox_Show(d);
    Kel_Textlist_Destroy(lines); /* the notice keeps its own copy */
    return true;
}

/* The modification times of the alias script files being sorted, each
** read once before the sort so that comparing does not read them again;
** a name not in it is read when compared. */
std::unordered_map<std::string, long> &sort_times() {
    static std::unordered_map<std::string, long> times;
    return times;
}

long alias_time(const char *name) {
    auto &times = sort_times();
    auto it = times.find(name ? name : "");
    return it != times.end() ? it->second : Kel_Tfile_Mod_Date_Get(DROC_SCRIPT_FILE_KIND, name);
}

int order_proc(const void *a, const void *b) {
    return pj_command_import_alias_sets_order(static_cast<const char *>(a),
                                              static_cast<const char *>(b));
}

/* The project's merge of the sets of the list walked from its end. */
void merge_reversed(const KelT_Textlist *sorted, PjT_Project *project) {
    KelT_Textlist *oldest_first = Kel_Textlist_Create();
    for (int i = Kel_Textlist_Count(sorted) - 1; oldest_first && i >= 0; i--)
        Kel_Textlist_Append(oldest_first, Kel_Textlist_Line_Get(sorted, i));
    if (!oldest_first) return; /* out of memory: nothing merged */
    /* The merge tells its own refusals; the sets it took are merged. */
    nt_node_alias_merge(oldest_first, project, pj_project_name_get(project), 0);
    Kel_Textlist_Destroy(oldest_first);
}

} // namespace

/* ========================================================================
** Import Alias Sets
*/
extern "C" int pj_command_import_alias_sets_order(const char *file1, const char *file2) {
    /* Compared as signed integers: equal times answer -1. */
    return alias_time(file1) > alias_time(file2) ? 1 : -1;
}

extern "C" void pj_command_import_alias_sets(void) {
    KEL_FN("pj_command_import_alias_sets");
    if (Kel_Pref_Bool("NtE_Readonly")) return;
    if (apply_all_refused("In order to import alias files,")) return;
    PjT_Project *project = pj_tool_global_project_get();
    if (!project) return;
    auto *state = static_cast<PjT_Command_Alias_Import_State *>(
        Kel_Alloc_Memory(sizeof(PjT_Command_Alias_Import_State)));
    if (!state) return;
    state->chosen = Kel_Textlist_Create();
    state->available = Kel_Tfile_Name_List(DROC_SCRIPT_FILE_KIND);
    state->extra = Kel_Textlist_Create();
    if (!state->chosen || !state->available || !state->extra) {
        Kel_Textlist_Destroy(state->available);
        pj_command_import_alias_sets_destroy_cb(state);
        return;
    }
    const char *own = pj_project_name_get(project);
    if (Kel_Textlist_Line_Find(state->available, own) >= 0) Kel_Textlist_Append(state->chosen, own);
    /* The chooser owns the available list from here on. */
    if (!Hux_Pvase_Open_Client(kAt, state->chosen, state->available, state->extra, state,
                               pj_command_import_alias_sets_destroy_cb,
                               pj_command_import_alias_sets_ok_cb,
                               pj_command_import_alias_sets_cancel_cb, 0))
        pj_command_import_alias_sets_destroy_cb(state);
}

extern "C" void pj_command_import_alias_sets_ok_cb(void *client_state_ptr) {
    KEL_FN("pj_command_import_alias_sets_ok_cb");
    auto *state = static_cast<PjT_Command_Alias_Import_State *>(client_state_ptr);
    PjT_Project *project = pj_tool_global_project_get();
    if (!state || !project) return;
    /* Each file's time once, then the sort: the newest first. */
    auto &times = sort_times();
    times.clear();
    for (int i = 0; i < Kel_Textlist_Count(state->chosen); i++) {
        const char *name = Kel_Textlist_Line_Get(state->chosen, i);
        times[name] = Kel_Tfile_Mod_Date_Get(DROC_SCRIPT_FILE_KIND, name);
    }
    Kel_Ll_Sort(state->chosen, order_proc);
    times.clear();
    const int count = Kel_Textlist_Count(state->chosen);
    if (count == 0) {
        /* Nothing chosen: the script's modifications go, the network keeps
        ** what was merged. */
        if (project->alias_script) {
            Dro_Script_Mods_Clear(static_cast<DroT_Script *>(project->alias_script));
            pj_project_saved_status_set(project, 0); /* the next save writes the script */
        }
        return;
    }
    if (count == 1 &&
        std::strcmp(Kel_Textlist_Line_Get(state->chosen, 0), pj_project_name_get(project)) == 0)
        return; /* the project's own set alone: nothing to merge */
    /* The order procedure puts the newest first; the sets are merged
    ** oldest first, so that a newer set's alias of a node stands. */
    merge_reversed(state->chosen, project);
    /* The script changed even where no node of the network did: the next
    ** save writes it. */
    pj_project_saved_status_set(project, 0);
}

extern "C" void pj_command_import_alias_sets_cancel_cb(void *client_state_ptr) {
    (void)client_state_ptr;
}

extern "C" void pj_command_import_alias_sets_destroy_cb(void *client_state_ptr) {
    auto *state = static_cast<PjT_Command_Alias_Import_State *>(client_state_ptr);
    if (!state) return;
    Kel_Textlist_Destroy(state->chosen);
    Kel_Textlist_Destroy(state->extra);
    Kel_Free_Memory(state);
}

/* ========================================================================
** Export Alias Set
*/
extern "C" void pj_command_export_alias_set(void) {
    KEL_FN("pj_command_export_alias_set");
    if (apply_all_refused("In order to export the current alias file,")) return;
    PjT_Project *project = pj_tool_global_project_get();
    if (!project) return;
    Hux_Prompt_Dbox_Open("Enter name of exported alias set:", &kAt, pj_project_name_get(project),
                         pj_command_export_alias_set_ok,
                         pj_command_export_alias_set_ok_overwrite_abort, 1, nullptr, 0);
}

extern "C" int pj_command_export_alias_set_ok(const char *name, void *state_ptr) {
    KEL_FN("pj_command_export_alias_set_ok");
    (void)state_ptr;
    /* The typed-file layer would refuse a bad name with an error print
    ** alone: the user is told, as the Export dialog tells it. */
    if (!name || !Kel_Valid_Name(name)) {
        Hux_Msg(1, "Invalid model name.", "", "");
        return 2;
    }
    if (Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, name)) {
        Kel_Ring(1);
        HuxT_Point corner{0, 0};
        Hux_Sector_Corner(&corner);
        char question[PJC_CHOSEN_NAME_SIZE + 64];
        std::snprintf(question, sizeof question, "Alias file (%s) already exists.  Overwrite?",
                      name);
        /* The name must outlive the question: the confirmation gets a copy. */
        char *kept = nullptr;
        if (Kel_Str_Dyn_Replace(&kept, name) != 1) return 2;
        Hux_Confirm_Dbox_Open(&corner, question, pj_command_export_alias_set_overwrite_yes,
                              pj_command_export_alias_set_overwrite_no, kept);
        return 2;
    }
    pj_command_export_alias_set_ok_overwrite(name);
    return 2;
}

extern "C" void pj_command_export_alias_set_ok_overwrite(const char *state_ptr) {
    KEL_FN("pj_command_export_alias_set_ok_overwrite");
    PjT_Project *project = pj_tool_global_project_get();
    if (!project || !state_ptr) return;
    if (!project->alias_script) {
        project->alias_script = Dro_Script_Attach(pj_project_name_get(project), 0, 0);
        if (!project->alias_script) return; /* the attach told why */
    }
    DroT_Script *copy = Dro_Script_Copy(static_cast<DroT_Script *>(project->alias_script));
    if (!copy) return;
    /* The set written holds the network's aliases as they are now (edited
    ** since a merge, or given by a tool), over what the script holds; the
    ** script library tells its own failures, and a node it refuses keeps
    ** the script's entry. */
    nt_node_alias_script_update(copy, pj_tool_alias_network(project));
    if (Dro_Script_Name_Set(copy, state_ptr) == 1) Dro_Script_Write(copy);
    Dro_Script_Detach(copy, 0, 0);
}

extern "C" void pj_command_export_alias_set_ok_overwrite_abort(void *state_ptr) {
    (void)state_ptr;
}

/* The confirmation's answers: the kept name is written on yes, and freed
** either way. */
extern "C" void pj_command_export_alias_set_overwrite_yes(void *client) {
    pj_command_export_alias_set_ok_overwrite(static_cast<const char *>(client));
    Kel_Free_Memory(client);
}

extern "C" void pj_command_export_alias_set_overwrite_no(void *client) {
    pj_command_export_alias_set_ok_overwrite_abort(client);
    Kel_Free_Memory(client);
}

extern "C" NtT_Model *pj_tool_alias_network(PjT_Project *project) {
    return project && project == pj_tool_global_project_get() ? pj_tool_global_network_model_get()
                                                              : nullptr;
}
