/*
** This is the implementation of the project commands of the host's menus:
** New Project, Open Project, Delete Projects, Close Project, Save and Save
** As, with the callbacks of the menus, confirmations and prompts they
** open, the save-as core the Manage Scenarios dialog shares, and the
** name-matching procedure the host may sort model names with.  Each
** command returns once its question is up; the work is done by the
** callback of the answer.
*/
#include "pj_int.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "dro.h"
#include "zor.h"

/* One open Delete Projects menu. */
typedef struct PjT_Command_Delete_State {
    HuxT_Dbox *menu;
    int entry; /* the entry being handled, -1 when none */
    char name[PJC_CHOSEN_NAME_SIZE];
} PjT_Command_Delete_State;

/* One open Save As prompt. */
typedef struct PjT_Command_Save_As_State {
    PjT_Project *scratch;
    PjT_Project *found; /* the project being overwritten, while it is */
    char old_name[PJC_CHOSEN_NAME_SIZE];
} PjT_Command_Save_As_State;

namespace {

void log_write(const std::string &text) { Kel_Session_Log_Write(text.c_str(), 0); }

/* The text an entry of the Delete Projects menu shows once its project is
** gone; the confirmation knows such an entry by it. */
const char *const kDeletedEntry = " -------- ";

/* A chosen name, cut on purpose to the room of the buffer: no project
** name of the file system is that long, so a cut one is refused later as
** a name that names no project. */
void chosen_copy(char *out, const char *text) {
    std::snprintf(out, PJC_CHOSEN_NAME_SIZE, "%.*s", PJC_CHOSEN_NAME_SIZE - 1, text ? text : "");
}

/* Open Project and Delete Projects hang their menu on a project window:
** without one current (none, minimised, or another editor's) they open a
** placeholder, which every callback that ends them closes again. */
void placeholder_open() {
    if (Hux_Tool_Count() == 0 || Hux_Tool_Minimized() == 1 ||
        std::strcmp(Hux_Tool_Name_Get(), "project") != 0)
        Zor_Phony_Env_Open("");
}

void placeholder_close() {
    /* The current window only: never one that shows another tool's, say
    ** while the toolkit's own canvas window is selected. */
    ZorT_Env *current = Zor_Current_Env_Ptr();
    if (current && current->type_name && !current->type_name[0] && Hux_Tool_Name_Get()[0] == '\0')
        Zor_Close_Environment();
}

int corner_point() {
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    return Hux_Point_Pack(corner.x, corner.y);
}

/* The project window holding the project, or null. */
ZorT_Env *project_window(const char *project_name) {
    return Hux_Env_Type_And_Mdl_Find("project", project_name);
}

void being_edited(const char *project_name) {
    std::string line = "Project (" + std::string(project_name) + ") is being edited.";
    Hux_Msg(2, line.c_str(), "Project not removed.", "");
}

PjT_Command_Delete_State *delete_state() {
    HuxT_State *state = Hux_State_Ptr();
    return state ? static_cast<PjT_Command_Delete_State *>(state->client) : nullptr;
}

void delete_other(void) {}

/* Saves the project in place for Save As to its own name.  The project
** file then says it is the user's: the never-saved mark goes before the
** write (and comes back when the save fails), and the project is written
** even when nothing else changed. */
int save_in_place(PjT_Tool_Env_State *env) {
    PjT_Project *p = env->project;
    int never_saved = pj_project_never_saved_get(p);
    if (never_saved) {
        pj_project_never_saved_set(p, 0);
        pj_project_saved_status_set(p, 0);
    }
    int result = pj_tool_save(env, nullptr);
    if (result != 1) pj_project_never_saved_set(p, never_saved);
    return result;
}

} // namespace

/* ========================================================================
** The save failure notice: its opening lines, then those of the wording
*/

extern "C" void pj_command_project_save_failure_notify(int wording) {
    KelT_Textlist *lines = Kel_Textlist_Create();
    if (!lines) return;
    Kel_Textlist_Append(lines, "Cannot save changes to disk.");
    Kel_Textlist_Append(lines, "");
    Kel_Textlist_Append(lines, "This may be because of a full disk or because the project's ");
    switch (wording) {
    case PJC_SAVE_NOTICE_SHORT:
        Kel_Textlist_Append(lines, "model directory is write-protected.");
        break;
    case PJC_SAVE_NOTICE_NEW_PROJECT:
        Kel_Textlist_Append(lines,
                            "model directory is write-protected.  If this is a new project, ");
        Kel_Textlist_Append(lines, "then you should make sure that the first model directory in ");
        Kel_Textlist_Append(lines, "the 'mod_dirs' Preference exists and is writeable.");
        break;
    default:
        Kel_Textlist_Append(lines, "model directory is write-protected.  Also, you should make ");
        Kel_Textlist_Append(lines, "sure that the first model directory in the 'mod_dirs' ");
        Kel_Textlist_Append(lines, "Preference exists and is writeable.");
        break;
    }
    pj_command_errors_notify(lines);
    Kel_Textlist_Destroy(lines);
}

extern "C" void pj_command_project_new(void) {
    KEL_FN("pj_command_project_new");
    if (Hux_Env_Open_From_Editor_Name("project") == -1)
        Hux_Tfile_Status_Report("Project", "unnamed");
}

/* ========================================================================
** Open Project
*/

extern "C" void pj_command_project_open(void) {
    KEL_FN("pj_command_project_open");
    placeholder_open();
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    Hux_Tfile_Menu_Open(PJC_PROJECT_FILE_KIND, &corner, pj_command_project_open_select,
                        pj_command_project_open_abort, 1);
}

extern "C" void pj_command_project_open_select(void) {
    KEL_FN("pj_command_project_open_select");
    char name[PJC_CHOSEN_NAME_SIZE];
    chosen_copy(name, Hux_String);
    placeholder_close();
    if (ZorT_Env *open = project_window(name)) {
        Zor_Install_Environment(open);
        return;
    }
    pj_tool_project_open(name);
    /* The window opened is current; a project that did not open leaves
    ** the window that was. */
    if (PjT_Scenario *sc = pj_tool_global_scenario_get()) pj_tool_scenario_existing_start(sc);
}

extern "C" void pj_command_project_open_abort(void) { placeholder_close(); }

/* ========================================================================
** Delete Projects
*/

extern "C" void pj_command_projects_delete(void) {
    KEL_FN("pj_command_projects_delete");
    placeholder_open();
    int point = corner_point();
    auto *st =
        static_cast<PjT_Command_Delete_State *>(Kel_Alloc_Memory(sizeof(PjT_Command_Delete_State)));
    HuxT_State *holder = st ? Hux_Alloc_State() : nullptr;
    if (!holder) {
        Kel_Free_Memory(st);
        placeholder_close();
        return;
    }
    st->entry = -1;
    holder->client = st;
    /* One listing of the model directories. */
    KelT_Textlist *names = Kel_Tfile_Name_List(PJC_PROJECT_FILE_KIND);
    Hux_Menu_Init();
    for (int i = 0; i < Kel_Textlist_Count(names); i++)
        Hux_Menu_Add_Entry(Kel_Textlist_Line_Get(names, i));
    Kel_Textlist_Destroy(names);
    int index = Hux_Menu_Open(point, 1, 10, 1, "Delete Projects", pj_command_projects_delete_select,
                              pj_command_projects_delete_close, delete_other);
    st->menu = Hux_Dbox_Area_Index_To_Ptr(index);
}

extern "C" void pj_command_projects_delete_select(HuxT_Menu_Event *ev) {
    KEL_FN("pj_command_projects_delete_select");
    PjT_Command_Delete_State *st = delete_state();
    if (!st || !ev) return;
    chosen_copy(st->name, Hux_Dbox_Menu_Item_Text_Get(ev, ev->index));
    st->entry = ev->index;
    if (project_window(st->name)) {
        being_edited(st->name);
        st->entry = -1;
        return;
    }
    std::string question = "Delete project (" + std::string(st->name) + ") permanently?";
    HuxT_Dbox *confirm = Hux_Confirm_Dbox_Create(Hux_Menu_Next_Point(st->menu), question.c_str(),
                                                 st, pj_command_projects_delete_confirm,
                                                 pj_command_projects_delete_abort);
    Hux_Dbox_Show(confirm);
}

extern "C" void pj_command_projects_delete_confirm(void *state) {
    KEL_FN("pj_command_projects_delete_confirm");
    auto *st = static_cast<PjT_Command_Delete_State *>(state);
    if (!st) return;
    if (std::strcmp(st->name, kDeletedEntry) != 0) {
        log_write(std::string("STARTED DELETING PROJECT: ") + st->name);
        pj_files_project_remove(st->name, -1);
        log_write(std::string("FINISHED DELETING PROJECT: ") + st->name);
        Hux_Refresh_Menu_Area(st->menu, st->entry, kDeletedEntry);
    }
    st->entry = -1;
}

extern "C" void pj_command_projects_delete_abort(void *state) {
    auto *st = static_cast<PjT_Command_Delete_State *>(state);
    if (!st) return;
    Hux_Menu_Unhighlight(st->menu);
    st->entry = -1;
}

extern "C" void pj_command_projects_delete_close(void) {
    KEL_FN("pj_command_projects_delete_close");
    Kel_Free_Memory(delete_state());
    Hux_Dealloc_State();
    placeholder_close();
}

/* ========================================================================
** Close Project
*/

extern "C" void pj_command_project_close(void) {
    KEL_FN("pj_command_project_close");
    PjT_Project *p = pj_tool_global_project_get();
    if (!p || pj_tool_saved_is()) {
        pj_tool_project_close();
        return;
    }
    Hux_Tfile_Close_Confirm(PJC_PROJECT_FILE_KIND, pj_project_name_get(p), 0,
                            pj_command_project_close_save, pj_command_project_close_nosave,
                            pj_command_project_close_cancel);
}

extern "C" void pj_command_project_close_save(void) {
    KEL_FN("pj_command_project_close_save");
    if (pj_tool_save(PjI_Tool_Env_State_Ptr, nullptr) == 1) pj_tool_project_close();
    else pj_command_project_save_failure_notify(PJC_SAVE_NOTICE_NEW_PROJECT);
}

extern "C" void pj_command_project_close_nosave(void) {
    KEL_FN("pj_command_project_close_nosave");
    PjT_Project *p = pj_tool_global_project_get();
    if (p) {
        std::string name = pj_project_name_get(p);
        log_write("STARTED REVERTING PROJECT: " + name);
        pj_project_file_changes_revert(p);
        pj_tool_backup(PjI_Tool_Env_State_Ptr);
        log_write("FINISHED REVERTING PROJECT: " + name);
    }
    pj_tool_project_close();
}

extern "C" void pj_command_project_close_cancel(void) { zor_quit_cancel(); }

/* ========================================================================
** Save and Save As
*/

extern "C" void pj_command_project_save(void) {
    KEL_FN("pj_command_project_save");
    PjT_Project *p = pj_tool_global_project_get();
    if (!p) return;
    if (pj_project_never_saved_get(p)) {
        pj_command_project_save_as();
        return;
    }
    if (pj_tool_save(PjI_Tool_Env_State_Ptr, nullptr) == -1)
        pj_command_project_save_failure_notify(PJC_SAVE_NOTICE_SHORT);
}

extern "C" void pj_command_project_save_as(void) {
    KEL_FN("pj_command_project_save_as");
    PjT_Project *p = pj_tool_global_project_get();
    if (!p) return;
    auto *st = static_cast<PjT_Command_Save_As_State *>(
        Kel_Alloc_Memory(sizeof(PjT_Command_Save_As_State)));
    if (!st) return;
    chosen_copy(st->old_name, pj_project_name_get(p));
    st->scratch = pj_project_create(st->old_name);
    if (!st->scratch) {
        Kel_Free_Memory(st);
        Kel_Error_Print(2, PjC_Package, "Insufficient memory to create object.", "Save As",
                        nullptr);
        return;
    }
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    Hux_Tfile_Write_Protect_Dbox_With_Validation(
        PJC_PROJECT_FILE_KIND, st->old_name, pj_command_project_save_as_select,
        pj_command_project_save_as_abort, 0, st, &corner, 0,
        pj_command_project_save_as_file_name_validation);
}

extern "C" int pj_command_project_save_as_file_name_validation(const char *candidate, void *) {
    if (pj_command_project_name_valid(candidate)) return 1;
    /* Asked again: the user is told why, as by the other name entries (two
    ** lines: the toolkit shows as many as it is told). */
    const std::string line = "Invalid project name: (" + std::string(candidate ? candidate : "") + ").";
    Hux_Msg(2, line.c_str(), pj_command_name_refusal(candidate), "");
    return 0;
}

extern "C" int pj_command_project_save_as_select(const char *string, void *state) {
    KEL_FN("pj_command_project_save_as_select");
    auto *st = static_cast<PjT_Command_Save_As_State *>(state);
    PjT_Tool_Env_State *env = PjI_Tool_Env_State_Ptr;
    if (!st) return -1;
    char name[PJC_CHOSEN_NAME_SIZE];
    chosen_copy(name, string);
    int result = -1;
    if (!pj_command_project_name_valid(name)) {
        std::string line = "Invalid project name: (" + std::string(name) + ").";
        Hux_Msg(1, line.c_str(), "", "");
    } else if (!env || !env->project) {
        /* The window went while the prompt was up. */
    } else if (strcasecmp(name, st->old_name) != 0 && project_window(name)) {
        /* Its files would go from under the window that edits it. */
        being_edited(name);
    } else {
        if (strcasecmp(name, st->old_name) != 0 && (st->found = pj_project_find(name))) {
            std::string other = pj_project_name_get(st->found);
            log_write("STARTED OVERWRITING PROJECT: " + other);
            int revision = Kel_Tfile_Revision(PJC_PROJECT_FILE_KIND, other.c_str());
            pj_files_project_remove(other.c_str(), revision);
            pj_project_destroy(st->found);
            st->found = nullptr;
            log_write("FINISHED OVERWRITING PROJECT: " + other);
        }
        pj_project_name_set(st->scratch, name);
        if (strcasecmp(name, pj_project_name_get(env->project)) == 0) result = save_in_place(env);
        else result = pj_command_project_save_as_do(name);
    }
    pj_project_never_saved_set(st->scratch, 0);
    pj_project_destroy(st->scratch);
    Kel_Free_Memory(st);
    if (result == -1) pj_command_project_save_failure_notify(PJC_SAVE_NOTICE_SAVE_AS);
    return result;
}

extern "C" void pj_command_project_save_as_abort(void *state) {
    auto *st = static_cast<PjT_Command_Save_As_State *>(state);
    if (!st) return;
    pj_project_destroy(st->scratch);
    Kel_Free_Memory(st);
}

extern "C" int pj_command_project_save_as_do(const char *project_name) {
    KEL_FN("pj_command_project_save_as_do");
    PjT_Tool_Env_State *env = PjI_Tool_Env_State_Ptr;
    PjT_Project *p = env ? env->project : nullptr;
    if (!p || !project_name) return -1;
    const std::string old_name = pj_project_name_get(p);
    if (pj_project_never_saved_get(p)) {
        log_write("STARTED REMOVING TEMPORARY PROJECT: " + old_name);
        Kel_Tfile_Remove(PJC_PROJECT_FILE_KIND, old_name.c_str());
        log_write("FINISHED REMOVING TEMPORARY PROJECT: " + old_name);
    }
    int result = pj_tool_save(env, project_name);
    const int count = pj_project_scenario_count_get(p);
    log_write("STARTED REVERTING PROJECT: " + old_name);
    for (int i = 0; i < count; i++) pj_tool_scenario_detach(pj_project_scenario_get_at(p, i));
    pj_project_file_changes_revert(p);
    /* The project's own hold on its old file goes with the others. */
    Kel_Tfile_Unlock(PJC_PROJECT_FILE_KIND, old_name.c_str(), &p->lock);
    pj_files_project_unlock(old_name.c_str());
    log_write("FINISHED REVERTING PROJECT: " + old_name);
    for (int i = 0; i < count; i++) {
        PjT_Scenario *sc = pj_project_scenario_get_at(p, i);
        pj_tool_scenario_rename(sc, project_name, pj_scenario_name_get(sc));
    }
    pj_project_name_set(p, project_name);
    /* Its alias script is the new project's set from now on. */
    if (p->alias_script) Dro_Script_Name_Set(static_cast<DroT_Script *>(p->alias_script), project_name);
    /* The window holds the file of the name it now edits, as it held the
    ** old one; a file another holder has is left to it. */
    p->lock = 0;
    if (Kel_Tfile_Lock(PJC_PROJECT_FILE_KIND, project_name, &p->lock) != 1) p->lock = 0;
    auto *devices = static_cast<Nt_Edge_Device_Array *>(pj_project_edge_devices_get(p));
    Nt_Edge_Devices_Save(devices, project_name);
    Nt_Edge_Devices_Delete(devices);
    pj_project_edge_devices_set(p, nullptr);
    for (int i = 0; i < count; i++) pj_tool_scenario_reattach(pj_project_scenario_get_at(p, i));
    nt_browser_refresh_titles();
    if (result == 1) {
        pj_tool_saved_set();
        pj_project_never_saved_set(p, 0);
    } else {
        /* What did not reach the new name is written by the next save: no
        ** model counts as saved there. */
        for (int i = 0; i < count; i++) pj_tool_scenario_unsave(pj_project_scenario_get_at(p, i));
    }
    return result;
}

/* ========================================================================
** Names
*/

extern "C" int pj_command_project_name_match_proc(const char *elem1, const char *elem2) {
    char head[PJC_CHOSEN_NAME_SIZE] = "";
    Kel_Str_Head_Field(elem2 ? elem2 : "", "-", head, sizeof head);
    return Kel_Compare_String(elem1 ? elem1 : "", head);
}
