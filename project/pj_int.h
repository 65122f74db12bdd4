/*
** The project editor's internal declarations: its library globals, the
** chooser registry, the typed-file filter it hands the network editor and
** the traffic wrapper and study operations of the traffic tools that share
** the library.  Not exported: the tests link the library's objects.
*/
#ifndef PJ_INT_H
#define PJ_INT_H

#include "pj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PjC_Package "Project Tool"

/* The typed-file kind of a scenario's results file and of each run's. */
#define PJC_RESULTS_FILE_KIND 29

/* The installed project window and its current scenario's state: set only
** by the install and by the switch of scenario. */
extern PjT_Tool_Env_State *PjI_Tool_Env_State_Ptr;
extern PjT_Tool_Scenario_State *PjI_Tool_Scenario_State_Ptr;

/* The dialogs' layout: a rectangle from its four edges, and a control
** placed at one. */
inline HuxT_Bbox pj_box(int left, int top, int right, int bottom) {
    HuxT_Bbox b{};
    b.x1 = left;
    b.y1 = top;
    b.x2 = right;
    b.y2 = bottom;
    return b;
}
inline void pj_ctl_bounds_set(HuxT_Control *ctl, int left, int top, int right, int bottom) {
    const HuxT_Bbox b = pj_box(left, top, right, bottom);
    Hux_Ctl_Bounds_Set(ctl, &b);
}
/* A dialog's OK button in the bottom right corner of its content area (w
** by h) and the button beside it (Cancel) to its left. */
inline void pj_ok_cancel_bounds_set(HuxT_Control *ok, HuxT_Control *beside, int w, int h) {
    pj_ctl_bounds_set(ok, w - 90, h - 34, w - 10, h - 10);
    pj_ctl_bounds_set(beside, w - 180, h - 34, w - 100, h - 10);
}

/* The dialogs over a project (Import, Export, Manage Scenarios), each
** tracked from its opening until it is destroyed, so that the project's
** end takes them down: they would act on a freed project.  The close
** destroys the project's dialogs (their destroy handles forget them).  The
** Cancel of such a dialog destroys it, its edits dropped.  A dialog over
** one scenario's models or traffic (the network and traffic browsers, the
** traffic panels, the traffic scaling dialog) is tracked with its scenario
** (and so with the scenario's project): the scenario's deletion and the
** project's end take it down, its edits dropped.  A dialog that edits a
** traffic manager (the traffic panel, the scaling dialog) is tracked with
** the manager too: the manager's wrapper takes it down before the manager
** is deleted or replaced (a traffic import hands the scenario another).
** ours */
void pj_tool_project_dialog_track(HuxT_Dbox *dialog, PjT_Project *project);
void pj_tool_scenario_dialog_track(HuxT_Dbox *dialog, PjT_Scenario *scenario);
void pj_tool_traffic_dialog_track(HuxT_Dbox *dialog, PjT_Scenario *scenario,
                                  const WytT_Manager *manager);
void pj_tool_project_dialog_forget(HuxT_Dbox *dialog);
void pj_tool_project_dialogs_close(PjT_Project *project);
void pj_tool_scenario_dialogs_close(PjT_Scenario *scenario);
void pj_tool_traffic_dialogs_close(const WytT_Manager *manager);
int pj_tool_project_dialog_cancel(HuxT_Control *ctl);

/* An attribute's value as its text (OBJC_TEXT_SIZE; "" when none) and
** stored from a text (a symbol, a number or a text), without tests or
** handlers: 1, or -1 when the object has no such attribute or the text
** is no value of it. */
inline int pj_attr_text_get(ObjT_Object *obj, const char *name, char *text) {
    ObjT_Attr *attr = nullptr;
    text[0] = '\0';
    return obj && obj_attr_obtain_by_name(obj, name, &attr) == 1 ? obj_attr_value_get(nullptr, attr, text)
                                                                : -1;
}
inline int pj_attr_text_set(ObjT_Object *obj, const char *name, const char *text) {
    ObjT_Attr *attr = nullptr;
    return obj && obj_attr_obtain_by_name(obj, name, &attr) == 1
               ? obj_attr_value_set(nullptr, obj, attr, 0, 0, text)
               : -1;
}

/* The project-scenario name of the scenario in its project into out
** (PJC_NAME_SIZE bytes): 1, or -1 (out "") when the scenario has no
** project or the name is too long. */
int pj_tool_scenario_ps_name(const PjT_Scenario *sc_ptr, char *out);
/* The scenario's state, or null. */
PjT_Tool_Scenario_State *pj_tool_scenario_state(const PjT_Scenario *sc_ptr);
/* The network model of the scenario's state as it is (nothing is opened),
** or null without a state. */
NtT_Model *pj_tool_scenario_network(const PjT_Scenario *sc_ptr);

/* The network editor's typed-file filter: a name without a hyphen passes;
** one with a hyphen only when it is the current scenario's project-scenario
** name.  The kind is not consulted. */
int pj_tool_tfiles_filter(int tfile_type, const char *name);

/* ------------------------------------------------------------------------
** The chooser registry (records from the memory category "Collect Chooser
** State")
*/
/* A new registry, or null when the category has no record left. */
PjT_Tool_Collect_Chooser_State *pj_tool_collect_chooser_state_create(void);
/* Empties and frees the registry; the dialogs are left alone.  Null does
** nothing. */
void pj_tool_collect_chooser_state_destroy(PjT_Tool_Collect_Chooser_State *cc_sptr);
/* The listed chooser whose title is the statistics browser's title for the
** object ("Choose Results: %s"), the first in list order; null when none
** (or the scenario has no state or registry). */
HuxT_Dbox *pj_tool_collect_chooser_find(PjT_Scenario *sc_ptr, const char *hier_link_node_name);
void pj_tool_collect_chooser_add(PjT_Scenario *sc_ptr, HuxT_Dbox *chooser_dptr);
HuxT_Dbox *pj_tool_collect_chooser_global_get(PjT_Scenario *sc_ptr);
void pj_tool_collect_chooser_global_set(PjT_Scenario *sc_ptr, HuxT_Dbox *global_chooser_dptr);
/* Destroys the global chooser (cleared) and then every listed one, each
** taken off the list before its dialog goes: of the scenario, or of the
** registry itself. */
void pj_tool_collect_choosers_close(PjT_Scenario *sc_ptr);
void pj_tool_collect_chooser_state_close(PjT_Tool_Collect_Chooser_State *cc);

/* ------------------------------------------------------------------------
** Scenario states
*/
/* A new state of the view with all six parts (null, with what was made
** freed again, when one cannot be made). */
PjT_Tool_Scenario_State *pj_tool_scenario_state_create(int view);
/* Closes the state's choosers, unlocks and closes its four environments,
** destroys its traffic wrapper and registry and frees it (the library's
** scenario-state global is cleared when it named it).  Null does nothing. */
void pj_tool_scenario_state_close(PjT_Tool_Scenario_State *st);
/* Installs the environments: probe, simulation sequence, analysis,
** network, then the traffic wrapper. */
void pj_tool_scenario_state_install(PjT_Tool_Scenario_State *st);
/* Initialises the installed environments without drawing, hands the
** network environment the typed-file filter and makes the tool's kind the
** project's. */
void pj_tool_scenario_state_init(PjT_Tool_Scenario_State *st);

/* ------------------------------------------------------------------------
** The project (its lifecycle), scenario switching and storage
*/
void pj_tool_project_discard(PjT_Tool_Env_State *env_state_ptr);
void pj_tool_menus_setup(void);
/* Opens or locks out the scenario's models of the flags on its installed
** environments: 1, or -1 when it has no state. */
int pj_tool_scenario_model_files_open(PjT_Scenario *sc_ptr, unsigned open_flags);
void pj_tool_project_backup(PjT_Project *pj_ptr);
int pj_tool_project_saved_is(PjT_Project *pj_ptr);
void pj_tool_saved_set(void);
/* The longest names line a save in place shows. */
#define PJC_NAMES_LINE_MAX ((size_t)511)

int pj_tool_scenario_open(PjT_Scenario *sc_ptr, unsigned open_flags, int leave_installed);
int pj_tool_scenario_set(PjT_Scenario *sc_ptr, int is_new);
void pj_tool_scenarios_menu_fill(HuxT_Mb_Header *menu_header);
void pj_tool_scenarios_menu_choose(HuxT_Mb_Item *menu_item);

void pj_tool_scenario_saved_set(PjT_Scenario *sc_ptr);
/* The opposite: the scenario's four models marked changed, not backed up,
** so that the next save writes each (nothing without a state). */
void pj_tool_scenario_unsave(PjT_Scenario *sc_ptr);
int pj_tool_scenario_revision_backup(int type, const char *p_s_name, const char *backup_name,
                                     const char *backup_dir, int force);
/* Files of that scenario name left on disk (from a scenario taken out, or
** of none) would come back as the models of a new scenario of the name:
** they go now, journalled, between the OVERWRITING lines of the log, so
** that closing without saving still puts them back.  Nothing without
** such files. */
/* ours */
void pj_tool_scenario_files_overwrite(PjT_Project *pj_ptr, const char *scenario_name);
int pj_tool_scenario_save_as(PjT_Scenario *sc_ptr, const char *override_project_name,
                             const char *override_scenario_name, int file_types_mask);
int pj_tool_scenario_preserve(PjT_Scenario *sc_ptr, KelT_Textlist **err_msgs_ptr);
void pj_tool_scenario_detach(PjT_Scenario *sc_ptr);
void pj_tool_scenario_reattach(PjT_Scenario *sc_ptr);
int pj_tool_scenario_results_status_get(PjT_Scenario *sc_ptr);
void pj_tool_scenario_results_register(PjT_Scenario *sc_ptr);

struct AnT_Model *pj_tool_scenario_analysis_model_get(PjT_Scenario *sc_ptr);
/* Empties the scenario (made current first): its four models, named
** after the scenario again, and its canvas; the project is then unsaved.
** The traffic, the results and the study stay. */
void pj_tool_scenario_clear(PjT_Scenario *sc_ptr);

/* ------------------------------------------------------------------------
** The canvas's right-click menus
*/
/* The record of an open right-click menu (the toolkit's memory category,
** freed with Kel_Unimem_Free): the click point first, so that it serves
** where a point is asked, then the object the menu is about. */
typedef struct PjT_Right_Click_State {
    short x, y;
    NtT_Site *node;
    NtT_Link *link;
    struct AnnotT_Obj *annot;
} PjT_Right_Click_State;
/* Opens the menu of the item list (which the toolkit takes over), or else
** of the names (an empty one a separator), near the record's point; the
** record travels with the menu and its interaction state to select_proc,
** or goes when the menu is closed without a choice.  The menu, or null
** (the record still the caller's). */
/* ours: the result */
HuxT_Dbox *pj_tool_right_click_menu_open(PjT_Right_Click_State *state,
                                         KelT_Textlist *item_name_list, KelT_Ll_Desc *item_list,
                                         HuxT_Menu_Proc select_proc);
void pj_tool_right_click_annot_menu_open(struct AnnotT_Obj *annot_ptr, int click_point);
void pj_tool_right_click_dead_space_menu_open(int click_point);
void pj_tool_right_click_node_select(HuxT_Menu_Event *ev);
void pj_tool_right_click_link_select(HuxT_Menu_Event *ev);
void pj_tool_right_click_annot_select(HuxT_Menu_Event *ev);
void pj_tool_right_click_dead_space_select(HuxT_Menu_Event *ev);
void pj_tool_right_click_name_node(void);
void pj_tool_right_click_name_link(void);
void pj_tool_right_click_name_abort(void);
/* The current scenario's simulation log, all of it or only what concerns
** the object (a hierarchical name, or null). */
void pj_tool_project_current_simset_log_display(const char *filter_object_name);

/* ------------------------------------------------------------------------
** Probe references, model descriptions and the project tools' cancel
*/
/* The scenario's probes that name the object by its old name follow its
** new hierarchical name; nothing while a separate editor holds the probe
** model. */
void pj_tool_probe_site_ref_update(PjT_Scenario *sc_ptr, NtT_Site *site_ptr,
                                   const char *old_site_name);
void pj_tool_probe_link_ref_update(PjT_Scenario *sc_ptr, NtT_Link *link_ptr, const char *old_name);
/* The comments of the node's model (its derived node model's when there is
** one) or the link's model in a read-only text window at the point; an
** error print when the model does not read. */
void pj_tool_node_desc_view(NtT_Site *node_ptr, const HuxT_Point *click_point_ptr);
void pj_tool_link_desc_view(NtT_Link *link_ptr, const HuxT_Point *click_point_ptr);
/* The browser's and the import's cancel: the devices from before the
** user's changes are the project's again. */
void pj_tool_edge_devices_browser_cancel(Nt_Edge_Device_Array *original_devices_ptr);

/* ------------------------------------------------------------------------
** Results of the current scenario
*/
struct AnT_Panel;
/* The title of a growth study's "Period" set for a period of d in the
** unit (0 seconds, 1 months, else none), into out (128 bytes): "Every 30
** Days", "Every Week", "Every 2 Years", ..., "Every Time Period". */
/* ours */
void pj_tool_period_title(int unit, double d, char *out);
/* Empties the list, then adds the hierarchical names of the selected
** sites, then of the selected links, of the installed network, in list
** order. */
void pj_tool_target_paths_get(KelT_Textlist *target_paths);
/* The result chooser of the current scenario's results, limited to the
** target paths when given (may be null), comparing the scenarios when
** asked; the messages of a scenario without results instead. */
void pj_tool_results_view(KelT_Textlist *target_paths, int compare_scenarios);
int pj_tool_results_view_show(void *client_state, struct AnT_Panel *panel);
int pj_tool_results_view_add(void *client_state, struct AnT_Panel *panel);
void pj_tool_results_view_abort(void *client_state);
void pj_tool_topn_results_chooser_open(void);
/* Goes to the node or link of the dotted hierarchical name and selects it
** (nothing for a name that names neither). */
void pj_tool_netobj_by_name_find(const char *site_name);
/* The statistics chooser of the whole network for the current scenario. */
void pj_tool_results_choose(void);


int pj_tool_scenario_probe_model_lockout(PjT_Scenario *sc_ptr, KelT_Textlist **err_msgs_ptr);
int pj_tool_scenario_simulation_model_lockout(PjT_Scenario *sc_ptr, KelT_Textlist **err_msgs_ptr);
int pj_tool_scenario_analysis_model_lockout(PjT_Scenario *sc_ptr, KelT_Textlist **err_msgs_ptr);

/* ------------------------------------------------------------------------
** Alias sets, model-access code and the density viewer
*/
/* The network of the installed project, for a merge of alias sets into
** that project; null for any other project. */
/* ours */
NtT_Model *pj_tool_alias_network(PjT_Project *project);
/* One open alias set chooser, its client state (Kel_Alloc_Memory): the
** sets chosen (edited by the chooser), the names of all alias script
** files (the chooser's to free) and an empty third list. */
typedef struct PjT_Command_Alias_Import_State {
    KelT_Textlist *chosen;
    KelT_Textlist *available;
    KelT_Textlist *extra;
} PjT_Command_Alias_Import_State;
/* The chooser's procedures: OK merges the chosen sets oldest first (or,
** with none chosen, clears the project script's modifications); Cancel
** does nothing; the destroy frees the chosen and extra lists and the
** state. */
void pj_command_import_alias_sets_ok_cb(void *client_state_ptr);
void pj_command_import_alias_sets_cancel_cb(void *client_state_ptr);
void pj_command_import_alias_sets_destroy_cb(void *client_state_ptr);
/* The export prompt's OK (the prompt status 2), the write under the chosen
** name, and the abort; the overwrite question's answers, which free the
** copy of the name they were given. */
int pj_command_export_alias_set_ok(const char *name, void *state_ptr);
void pj_command_export_alias_set_ok_overwrite(const char *state_ptr);
void pj_command_export_alias_set_ok_overwrite_abort(void *state_ptr);
/* ours */
void pj_command_export_alias_set_overwrite_yes(void *client);
/* ours */
void pj_command_export_alias_set_overwrite_no(void *client);
/* Generates the code of one database under the base name and moves the
** file to final_name when one is given and differs (whatever the status),
** then tells at level 2 what was produced or could not be. */
struct BimT_Model;
void pj_command_partial_bim_code_gen(struct BimT_Model *model_id, const char *base_name,
                                     const char *final_name);
/* The density menu's select (the chosen name in Hux_String) and abort. */
void pj_command_pdf_open_select(void);
void pj_command_pdf_open_abort(void);

/* ------------------------------------------------------------------------
** The project menu commands' callbacks and the save-as core
*/
/* Why the name rule of projects and scenarios refuses a name, naming the
** character refused where one is ("A name must not hold '/'."); "" for a
** name it takes. */
const char *pj_command_name_refusal(const char *candidate);
/* The room of a chosen project name (cut to one less). */
#define PJC_CHOSEN_NAME_SIZE 512
void pj_command_project_open_select(void);
void pj_command_project_open_abort(void);
void pj_command_projects_delete_select(HuxT_Menu_Event *ev);
void pj_command_projects_delete_close(void);
void pj_command_projects_delete_confirm(void *state);
void pj_command_projects_delete_abort(void *state);
void pj_command_project_close_save(void);
void pj_command_project_close_nosave(void);
void pj_command_project_close_cancel(void);
int pj_command_project_save_as_select(const char *string, void *state);
void pj_command_project_save_as_abort(void *state);
/* Passes a name the project name rule takes (1); a name it refuses is
** told in a message box naming why, and 0 asks for another. */
int pj_command_project_save_as_file_name_validation(const char *candidate, void *state);
/* Saves the current project under the new name and makes it that
** project: 1, or -1 when the save failed (the window then edits the
** project of the new name all the same). */
int pj_command_project_save_as_do(const char *project_name);
/* The save failure notice (error lines in one dialog) in the wording after
** Save, after Close Project's save, or after Save As and a failed project
** rename. */
#define PJC_SAVE_NOTICE_SHORT 0
#define PJC_SAVE_NOTICE_NEW_PROJECT 1
#define PJC_SAVE_NOTICE_SAVE_AS 2
void pj_command_project_save_failure_notify(int wording);

/* ------------------------------------------------------------------------
** The new and duplicate scenario request
*/
/* Starts a request: the source to duplicate (null: a new scenario), and
** whether the project name and the scenario name are asked. */
void pj_command_scenario_new_or_dup(PjT_Scenario *original_sc_ptr, int ask_project_name,
                                    int ask_scenario_name);
int pj_command_scenario_new_abort(KelT_Textlist *values, void *state);
void pj_command_scenario_new_overwrite(void *state);
void pj_command_scenario_new_overwrite_abort(void *state);
/* Takes down the prompts of the window's requests, which end with them. */
/* ours */
void pj_command_scenario_requests_close(PjT_Tool_Env_State *window);

/* ------------------------------------------------------------------------
** The scenario commands: the clear question's yes, and the completion of
** an animation viewer, which does nothing
*/
void pj_command_scenario_clear_confirm(void);
void pj_command_scenario_animation_view_handle(void *handler_data, int child_status);

/* ------------------------------------------------------------------------
** The Import and Export dialogs
*/
/* The kinds each dialog's menu offers, by position: a name and its
** typed-file kind, each table ending with a null name and kind 0. */
#define PJC_COMMAND_KINDS 9
extern const char *const PjI_Command_Import_Type_Names[PJC_COMMAND_KINDS + 1];
extern const int PjI_Command_Import_Type_Files[PJC_COMMAND_KINDS + 1];
extern const char *const PjI_Command_Export_Type_Names[PJC_COMMAND_KINDS + 1];
extern const int PjI_Command_Export_Type_Files[PJC_COMMAND_KINDS + 1];

typedef struct PjT_Command_Import_State {
    PjT_Project *project;
    int kind;                       /* position in the kind menu */
    KelT_Textlist *file_names;      /* the files of the kind */
    int selected;                   /* row, -1 none */
    KelT_Textlist *scenario_names;  /* "<all scenarios>" and a chosen project's; null none */
    HuxT_Dbox *dialog;
    HuxT_Control *kind_menu, *table, *scenario_menu, *cancel_button, *ok_button;
} PjT_Command_Import_State;

typedef struct PjT_Command_Export_State {
    PjT_Project *project; /* null once it went while the overwrite question was up */
    int kind;             /* position in the kind menu */
    char export_name[512];
    HuxT_Dbox *dialog;
    HuxT_Control *kind_menu, *label, *name_field, *cancel_button, *ok_button;
} PjT_Command_Export_State;

/* Copies the scenarios of the list of another project (its files on disk)
** into the project as new scenarios, each named "<project>_<scenario>" or,
** when that name is taken (a scenario, or files of one) or does not fit,
** the next free name; the last copied becomes current.  A scenario whose
** files cannot all be copied is left out whole, and named in one notice.
** The number copied. */
/* ours */
int pj_command_import_scenarios(PjT_Project *pj_ptr, const char *from_project,
                                const KelT_Textlist *scenarios);
void pj_command_import_update(PjT_Command_Import_State *state, int select_row, int refresh_table);
int pj_command_import_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *ev);
int pj_command_import_choose(HuxT_Control *ctl);
int pj_command_import_table_left(HuxT_Control *tbl, int row, int col);
const char *pj_command_import_table_display(HuxT_Control *tbl, int row, int col);
int pj_command_import_table_convert(HuxT_Control *tbl, int row, int col, const char *text,
                                    HuxT_Value *value);
int pj_command_import_table_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
int pj_command_import_table_tab(HuxT_Control *tbl, int row, int col);
int pj_command_import_cancel_handle(HuxT_Control *ctl);
int pj_command_import_ok_handle(HuxT_Control *ctl);
void pj_command_export_update(PjT_Command_Export_State *state);
int pj_command_export_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *ev);
int pj_command_export_choose(HuxT_Control *ctl);
int pj_command_export_cancel_handle(HuxT_Control *ctl);
int pj_command_export_ok_handle(HuxT_Control *ctl);
void pj_command_export_ok_overwrite(void *state);
void pj_command_export_ok_cancel(void *state);
/* The project is going: an overwrite question still up then writes
** nothing.  ours */
void pj_command_export_close(PjT_Project *pj_ptr);

/* ------------------------------------------------------------------------
** The Manage Scenarios dialog: one row per scenario, copies of what the
** dialog shows and edits, applied to the project only by OK
*/
#define PJC_MANAGE_NAME_SIZE 132
#define PJC_MANAGE_PROGRAM_SIZE 512
#define PJC_MANAGE_UNITS_SIZE 32
typedef struct PjT_Command_Manage_Row {
    char name[PJC_MANAGE_NAME_SIZE]; /* as edited */
    int index;  /* the scenario's position in the project; -1 for a row added here */
    int number; /* shown, from 0 over the rows not marked for deletion; -1 when marked */
    int saved;
    int results; /* 0 none requested, 2 out of date, 3 up to date, else uncollected */
    int delete_mark, discard, collect, is_new;
    double duration_read;
    int collect_count_read, seed_read, log_read;
    double duration;
    int collect_count, seed, log; /* carried to OK unchanged */
    char program[PJC_MANAGE_PROGRAM_SIZE];
    char units_read[PJC_MANAGE_UNITS_SIZE]; /* in the units menu's wording */
    char units[PJC_MANAGE_UNITS_SIZE];
    struct PjT_Command_Manage_Row *source; /* a duplicate's row of an existing scenario */
} PjT_Command_Manage_Row;

typedef struct PjT_Command_Manage_State {
    PjT_Project *project;
    KelT_Ll_Desc *rows; /* PjT_Command_Manage_Row *, in table order */
    int selected;       /* -1 none */
    HuxT_Dbox *dialog;
    HuxT_Control *label, *project_name, *table;
    HuxT_Control *delete_button, *discard_button, *collect_button, *cancel_button, *ok_button;
} PjT_Command_Manage_State;

/* A state of one row per scenario of the project, in project order, each
** read once from its scenario (configuration, results status, saved
** state); no dialog yet.  Null when memory runs out (nothing kept). */
/* ours */
PjT_Command_Manage_State *pj_command_manage_state_create(PjT_Project *pj_ptr);
/* Frees the rows and the state (the dialog is left alone); null does
** nothing. */
/* ours */
void pj_command_manage_state_destroy(PjT_Command_Manage_State *state);
/* The row at position, or null. */
/* ours */
PjT_Command_Manage_Row *pj_command_manage_row_get(const PjT_Command_Manage_State *state, int row);
/* The name a row added from base gets: base's trailing digits cut off and
** read as n (0 without digits; a run of more than 18 digits stays in the
** stem), then the stem with n + 1, n + 2, ..., the first that no row's
** name equals ignoring case (rows marked for deletion count), into out
** (PJC_MANAGE_NAME_SIZE bytes).  1, or -1 when no such name fits a model
** name. */
/* ours */
int pj_command_manage_name_next(const PjT_Command_Manage_State *state, const char *base,
                                char *out);
/* Adds a row at the end for the extra row's value: "<new>", or
** "<duplicate> " and the whole name of the row to copy.  The new row, or
** null (nothing added) for another value, a name no row has, a name that
** does not fit, or memory running out. */
/* ours */
PjT_Command_Manage_Row *pj_command_manage_row_add(PjT_Command_Manage_State *state,
                                                  const char *value);
/* The text of a cell (row -1 the headers; the extra last row and beyond
** empty) in the caller's buffer of PJC_MANAGE_PROGRAM_SIZE bytes. */
/* ours */
const char *pj_command_manage_cell_text(const PjT_Command_Manage_State *state, int row, int col,
                                        char *buf);

/* Applies the rows' edits to the state's project (the installed one) and
** frees the state: renames, new and duplicated scenarios, deletions, the
** scenario shown (the one of the selected row when it still has one),
** order, simulation settings, discarded results, the runs collecting
** results, and last the project's new name when one is given (null:
** none).  What could not be done is listed in one notice. */
/* ours */
void pj_command_manage_apply(PjT_Command_Manage_State *state, int selected,
                             const char *new_project_name);
/* The dialog over such a state, of the installed project (nothing without
** one), and its callbacks; the state is the dialog's until it goes, or
** until OK takes it to apply it. */
void pj_command_scenarios_manage_update(PjT_Command_Manage_State *state, int select_row,
                                        int refresh_table);
int pj_command_scenarios_manage_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *ev);
int pj_command_scenarios_manage_table_left(HuxT_Control *tbl, int row, int col);
const char *pj_command_scenarios_manage_table_display(HuxT_Control *tbl, int row, int col);
int pj_command_scenarios_manage_table_convert(HuxT_Control *tbl, int row, int col, const char *text,
                                              HuxT_Value *value);
int pj_command_scenarios_manage_table_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
int pj_command_scenarios_manage_table_tab(HuxT_Control *tbl, int row, int col);
int pj_command_scenarios_manage_delete_handle(HuxT_Control *ctl);
int pj_command_scenarios_manage_discard_handle(HuxT_Control *ctl);
int pj_command_scenarios_manage_collect_handle(HuxT_Control *ctl);
int pj_command_scenarios_manage_cancel_handle(HuxT_Control *ctl);
int pj_command_scenarios_manage_ok_handle(HuxT_Control *ctl);

/* ------------------------------------------------------------------------
** The scenario's simulation set "scenario" and its configuration
*/
/* Every pointer but sim_prog_buf (OBJC_TEXT_SIZE) may be null: 1, or -1
** when the scenario has no set. */
int pj_tool_scenario_simulation_configuration_get(PjT_Scenario *sc_ptr, double *duration_ptr,
                                                  char *duration_units, int *collect_count_ptr,
                                                  int *seed_ptr, int *log_ptr, char *sim_prog_buf);
/* Marks the sequence unsaved and writes duration, units, collect count,
** seed, program and log flag in this order, stopping at the first the set
** refuses: 1, or -1 (the values before it written). */
int pj_tool_scenario_simulation_configuration_set(PjT_Scenario *sc_ptr, double duration,
                                                  const char *duration_units, int collect_count,
                                                  int seed, int log, const char *sim_prog);
/* A new list of value texts, one per definition (AttrT_Def *) in order:
** the set's value, else the definition's default shown as text; a null
** definition gives a null entry.  Freed with pj_tool_text_list_destroy;
** null without a set or a list. */
KelT_Ll_Desc *pj_tool_scenario_simulation_attributes_get(PjT_Scenario *sc_ptr,
                                                         KelT_Ll_Desc *attr_def_list_ptr);
/* Stores value i for definition i (both present), replacing the set's
** value of that name or appending the name: 1, or -1. */
int pj_tool_scenario_simulation_attributes_set(PjT_Scenario *sc_ptr, KelT_Ll_Desc *attr_def_list_ptr,
                                               KelT_Ll_Desc *value_strings_ptr);
void pj_tool_scenario_simulation_animtion_enable(PjT_Scenario *sc_ptr);
/* Adds the scenario's runs to the execution sequence: one copy of its
** set for an ordinary run, one per growth run.  1, or -1 (with the
** preservation's error lines in *err_msgs_ptr when it failed). */
/* ------------------------------------------------------------------------
** Running scenarios: the project's one execution sequence at a time
*/
/* Runs the scenario (refused with a message while a run goes on). */
void pj_tool_scenario_execute(PjT_Scenario *sc_ptr, int in_background);
/* The completion of a list's runs: each run state's completion in order. */
void pj_tool_scenario_list_execution_complete(void *sim_dbox_ptr, void *state_ptr,
                                              int *sim_compl_status);
/* Writes the sequence file filename of copies of every scenario's set. */
void pj_tool_project_simulation_sequence_build(PjT_Project *pj_ptr, const char *filename);
/* Toggles the automatic animation of the current subnet. */
void pj_tool_subnet_anim_set(void);
int pj_tool_simulation_sequence_scenario_add(ExT_Model *simseq_ptr, PjT_Scenario *sc_ptr,
                                             KelT_Textlist **err_msgs_ptr);
/* Frees a list of Kel_Alloc_Memory texts and the list. */
/* ours */
void pj_tool_text_list_destroy(KelT_Ll_Desc *list);

/* ------------------------------------------------------------------------
** Traffic wrappers (pj_wyt.cpp) and growth studies (pj_iter.cpp).  A null
** wrapper is accepted everywhere; results are 1 or -1, and no exception
** of the traffic library leaves these functions.
*/
PjT_Wyt_Manager_Wrap *pj_wyt_wrapper_create(void);
/* The current wrapper (PjI_Current_Wrap), or null. */
extern PjT_Wyt_Manager_Wrap *PjI_Current_Wrap;
void pj_wyt_wrapper_active_set(PjT_Wyt_Manager_Wrap *wrapper);
void pj_wyt_destroy(PjT_Wyt_Manager_Wrap *wrapper);
int pj_wyt_backup(PjT_Wyt_Manager_Wrap *wrapper);
int pj_wyt_unlock(PjT_Wyt_Manager_Wrap *wrapper);
void pj_wyt_wrapper_name_set(PjT_Wyt_Manager_Wrap *wrapper, const char *name);
int pj_wyt_saved_is(PjT_Wyt_Manager_Wrap *wrapper);
int pj_wyt_save(PjT_Wyt_Manager_Wrap *wrapper);
int pj_wyt_save_as(PjT_Wyt_Manager_Wrap *wrapper, const char *name);
int pj_wyt_detach(PjT_Wyt_Manager_Wrap *wrapper);
/* Binds an attached wrapper's manager to the file of the new name and
** takes the name: 1; -1 for a null wrapper or when the binding fails (the
** old name then stays); 1 without action when there is nothing attached. */
int pj_wyt_attach(PjT_Wyt_Manager_Wrap *wrapper, const char *name);
/* The wrapper's manager, made on first use: read from the file of the
** name (attached, the name taken, unless load_all), or empty when there is
** none or it is refused; with load_all the data are read whole and bound
** to no file.  Null for a null wrapper or when memory runs out. */
WytT_Manager *pj_wyt_create(PjT_Wyt_Manager_Wrap *wrapper, const char *name, int load_all);
/* The current wrapper's manager, or null. */
WytT_Manager *pj_wyt_current_manager_get(void);

/* Run i's traffic level in percent from run i - 1's (100 before run 0) by
** the study's growth rule: the level the sequence builder gives run i as
** its "Traffic Scaling Factor" (level / 100) and the growth dialog shows. */
/* ours */
double pj_iter_level_next(const PjT_Traf_Trend *study, int i, double level);
/* How many run completions ran so far, all of them (ok_only 0) or those
** with a non-zero status. */
/* ours */
int pj_iter_completed_count(int ok_only);
/* Converts a study period into result-file terms; a unit outside 0 to 6
** leaves both outputs alone. */
void pj_iter_delta_to_ov_delta(int unit, double length, int *period_unit_ptr,
                               double *period_length_ptr);
/* Copies the study with its own texts and table. */
void pj_iter_duplicate(const PjT_Traf_Trend *from_study, PjT_Traf_Trend *to_study);
/* The completion of a scenario's runs: frees the run record. */
void pj_iter_simrun_completed(void *sim_dbox_ptr, PjT_Iter_Runstate *run_state,
                              int *sim_compl_status);
/* Takes down the window's traffic growth dialog when it edits the
** scenario's study (null: whichever it edits); its edits are dropped. */
/* ours */
void pj_iter_long_term_study_close(PjT_Tool_Env_State *env_state_ptr, PjT_Scenario *sc_ptr);

/* ------------------------------------------------------------------------
** Report definition and the choosers of the agreement and report files a
** scenario applies (pj_report.cpp)
*/
/* One open chooser (Kel_Alloc_Memory, freed with its lists and title by
** pj_results_choose_state_destroy). */
typedef struct PjT_Results_Choose_State {
    KelT_Textlist *all_names;    /* the typed files of the kind */
    KelT_Textlist *chosen_names; /* read from the simulation set's attribute */
    char attr_name[512];         /* "SLA probe files" or "Report probe files" */
    int tfile_kind;              /* 81 or 80 */
    char *title;                 /* dynamic: "Service Level Agreements" or "Reports" */
    KelT_Textlist *instructions; /* two lines */
} PjT_Results_Choose_State;
/* A new state with empty lists, or null when memory runs out. */
PjT_Results_Choose_State *pj_results_choose_state_create(void);
void pj_results_choose_state_destroy(PjT_Results_Choose_State *state);
/* Opens the chooser of the state over the current scenario's simulation
** set, which takes the state; without a scenario, or when the set cannot
** be had (a message then), the state is destroyed and nothing opens. */
void pj_results_chooser_create(PjT_Results_Choose_State *state);
/* The chooser's procedures: OK writes the chosen names into the current
** scenario's set and marks it unsaved; Cancel does nothing; the destroy
** frees the state. */
void pj_results_choose_destroy_client(void *client_state_ptr);
void pj_results_choose_ok_hndl(void *client_state_ptr);
void pj_results_choose_cancel_hndl(void *client_state_ptr);
/* The "Define Report" dialog's check boxes and buttons (answer 0). */
int pj_report_create_dbox_new_sw(HuxT_Control *ctl_ptr);
int pj_report_create_dbox_open_sw(HuxT_Control *ctl_ptr);
int pj_report_create_dbox_cancel(HuxT_Control *ctl_ptr);
int pj_report_create_dbox_ok(HuxT_Control *ctl_ptr);

#ifdef __cplusplus
} /* extern "C" */

/* ------------------------------------------------------------------------
** The traffic panel and the traffic scaling dialog (pj_wyt_panel.cpp,
** pj_wyt_scale.cpp), opened by the traffic browser over the records of
** its dialog and of its destination rows.  Neither call lets an exception
** out: a panel or dialog that cannot be built is freed and the result is
** null (what opening a panel added to the manager then stays).
*/
struct PjT_Nb_Dbox_State;
class PjT_Nb_Dest_State;
class PjT_Wyt_Panel;
class PjT_Wyt_Scale;
/* The traffic of the browser's selected source to the row's node, in a
** dialog "Traffic" that edits a copy of it (in edit mode at once when
** start_in_edit_mode); the panel, which its dialog owns, or null. */
PjT_Wyt_Panel *pj_wyt_panel_create(WytT_Manager *wyt_manager, PjT_Nb_Dbox_State *dbox_state_ptr,
                                   PjT_Nb_Dest_State *dest_state, bool start_in_edit_mode);
/* The dialog "Scale Network Traffic" over the manager, placed by the
** browser's dialog; the dialog's record, or null. */
PjT_Wyt_Scale *pj_wyt_scale_create(WytT_Manager *wyt_manager, PjT_Nb_Dbox_State *dbox_state_ptr);
#endif

#endif /* PJ_INT_H */
