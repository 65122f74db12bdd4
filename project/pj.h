/*
** The project editor (library pralo): what the host, the other editor
** libraries and the network import call.  Only what this header declares
** with PJ_EXPORT is exported from libpralo.so; the rest of the library is
** declared in pj_int.h and hidden.
**
** A project window shows one scenario of one project.  The scenario's
** four models live in the environments of four other editors (network,
** probe, simulation sequence, analysis), bundled per scenario in a
** PjT_Tool_Scenario_State with the scenario's traffic wrapper and its
** registry of open statistic choosers.  Every name has C linkage;
** operations without an environment argument act on the installed
** project window.
*/
#ifndef PJ_H
#define PJ_H

#include "hux.h"
#include "kel.h"
#include "nt.h"
#include "nt_import.h"
#include "pb.h"
#include "tavro.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define PJ_EXPORT __attribute__((visibility("default")))
#else
#define PJ_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct AnT_Model; /* the analysis editor's environment is its model */

/* ------------------------------------------------------------------------
** Records
*/

/* The traffic manager of the outside traffic library, and a scenario's
** wrapper of it: no manager until one is made on demand, the traffic
** file's base name (a Kel_Alloc_Memory text, or null) and whether the
** manager is attached to that file. */
#ifdef __cplusplus
} /* extern "C" */
class WytT_Manager; /* the traffic library's, wyt.h */
extern "C" {
#else
typedef struct WytT_Manager WytT_Manager;
#endif
typedef struct PjT_Wyt_Manager_Wrap {
    WytT_Manager *manager;
    char *file_name;
    int attached;
} PjT_Wyt_Manager_Wrap;

/* The registry of a scenario's open statistic chooser dialogs: the
** "Choose Results" browsers of single nodes and links (HuxT_Dbox *, at
** most one an object), and the scenario-wide chooser.  It holds the
** dialogs without owning them. */
typedef struct PjT_Tool_Collect_Chooser_State {
    KelT_Ll_Desc *local_choosers;
    HuxT_Dbox *global_chooser;
} PjT_Tool_Collect_Chooser_State;

/* Open flags of a scenario state: models opened, and models locked out
** because a separate editor window holds their file. */
#define PJC_OPEN_NETWORK 0x1
#define PJC_OPEN_PROBE 0x2
#define PJC_OPEN_SIMULATION 0x4
#define PJC_OPEN_ANALYSIS 0x8
#define PJC_OPEN_TRAFFIC 0x10
#define PJC_OPEN_ALL 0x1F
#define PJC_LOCKOUT_NETWORK 0x100
#define PJC_LOCKOUT_PROBE 0x200
#define PJC_LOCKOUT_SIMULATION 0x400
#define PJC_LOCKOUT_ANALYSIS 0x800
#define PJC_LOCKOUT_TRAFFIC 0x1000

/* One scenario's state, from the first time its scenario is opened in the
** window until the scenario goes, the project is discarded or the window
** closes.  Each environment is freed only by its own editor's close. */
typedef struct PjT_Tool_Scenario_State {
    int view;            /* the canvas's sensitive-area view, -1 until first shown */
    unsigned open_flags; /* PJC_OPEN_ and PJC_LOCKOUT_ bits */
    NtT_Env_State *network_env;
    PbT_Env_State *probe_env;
    ExT_Env_State *simulation_env;
    struct AnT_Model *analysis_env;
    PjT_Wyt_Manager_Wrap *traffic;
    PjT_Tool_Collect_Chooser_State *choosers;
} PjT_Tool_Scenario_State;

/* The project tool environment, one per project window. */
typedef struct PjT_Tool_Env_State {
    PjT_Project *project;                   /* null until opened or made */
    PjT_Tool_Scenario_State *scenario_state; /* the current scenario's */
    ExT_Model *execution_sequence;          /* the project's last started run, or null */
    HuxT_Dbox *traffic_growth_dbox;         /* the open "Specify Traffic Growth" dialog */
} PjT_Tool_Env_State;

/* ------------------------------------------------------------------------
** Host entries of a project window
*/
/* A new environment with a first scenario state of the active view; null
** when it or any of the state's six parts cannot be made (nothing kept). */
PJ_EXPORT PjT_Tool_Env_State *pj_tool_alloc_env(void);
PJ_EXPORT void pj_tool_install_env(PjT_Tool_Env_State *env_state_ptr);
/* 1, or -1 (nothing done) for an environment that is not the installed
** one. */
PJ_EXPORT int pj_tool_init_env(PjT_Tool_Env_State *env_state_ptr);
/* Discards the project, closes the window's scenario state and frees the
** environment; the library's globals naming them are cleared. */
PJ_EXPORT void pj_tool_close_env(PjT_Tool_Env_State *env_state_ptr);
/* Opens the named project in the installed window (a project it holds is
** discarded first): 1, or -1 after the typed file's status report when the
** project file is refused. */
PJ_EXPORT int pj_tool_open(const char *project_name);
/* A new project in the installed window: 1, or -1. */
PJ_EXPORT int pj_tool_new(void);
PJ_EXPORT void pj_tool_backup(PjT_Tool_Env_State *env_state_ptr);
PJ_EXPORT void pj_tool_unlock(PjT_Tool_Env_State *env_state_ptr);
/* Saves the project in place (override null) or under another name: 1
** when nothing needed saving, else the project file writer's result, -1
** when any scenario's store failed. */
PJ_EXPORT int pj_tool_save(PjT_Tool_Env_State *env_state_ptr, const char *override_project_name);
PJ_EXPORT int pj_tool_save_core(PjT_Project *pj_ptr, const char *override_project_name);
/* 1 when the installed project is saved and closing needs no
** confirmation, else 0. */
PJ_EXPORT int pj_tool_saved_is(void);
/* Marks the current scenario's four models and the project changed. */
PJ_EXPORT void pj_tool_unsave(void);

/* ------------------------------------------------------------------------
** Scenarios: switching, storage and their models
*/
PJ_EXPORT int pj_tool_scenario_new_start(PjT_Scenario *sc_ptr);
PJ_EXPORT int pj_tool_scenario_existing_start(PjT_Scenario *sc_ptr);
PJ_EXPORT void pj_tool_project_open(const char *project_name);
PJ_EXPORT void pj_tool_project_close(void);
PJ_EXPORT int pj_tool_scenario_saved_is(PjT_Scenario *sc_ptr);
/* Stores the scenario's unsaved models (their files of the revision kept
** first when backup_revision is 0 or more); *saved_something_ptr (may be
** null) tells whether anything was written: 1, or -1 when a store failed. */
PJ_EXPORT int pj_tool_scenario_save(PjT_Scenario *sc_ptr, int backup_revision,
                                    int *saved_something_ptr);
PJ_EXPORT void pj_tool_scenario_duplicate(PjT_Scenario *old_sc_ptr, PjT_Scenario *new_sc_ptr,
                                          int duplicate_results);
PJ_EXPORT void pj_tool_scenario_rename(PjT_Scenario *sc_ptr, const char *new_project_name,
                                       const char *new_scenario_name);
PJ_EXPORT void pj_tool_scenario_reorder(PjT_Scenario *sc_ptr, int index);
PJ_EXPORT void pj_tool_scenario_delete(PjT_Scenario *sc_ptr);
PJ_EXPORT void pj_tool_scenario_results_discard(KelT_Ll_Desc *scenario_list);
/* The scenario's models, opened on first use; the probe and simulation
** getters answer null while a separate editor window holds the model. */
PJ_EXPORT NtT_Model *pj_tool_scenario_network_model_get(PjT_Scenario *sc_ptr);
PJ_EXPORT PbT_Model *pj_tool_scenario_probe_model_get(PjT_Scenario *sc_ptr);
PJ_EXPORT ExT_Model *pj_tool_scenario_simulation_model_get(PjT_Scenario *sc_ptr);
/* The scenario's simulation set "scenario", made in its sequence on first
** use and refreshed from the sequence (network, probe, vector and traffic
** files); null while the sequence is not available. */
PJ_EXPORT ExT_Simset *pj_tool_scenario_simulation_set_get(PjT_Scenario *sc_ptr);
/* Adds the scenario's runs to an execution sequence: 1, or -1 with the
** error lines (the caller's to show and destroy) in *err_msgs_ptr. */
PJ_EXPORT int pj_tool_simulation_sequence_scenario_add(ExT_Model *simseq_ptr, PjT_Scenario *sc_ptr,
                                                       KelT_Textlist **err_msgs_ptr);
/* 1 while the project's execution sequence runs (the scenario is not
** consulted), else 0. */
PJ_EXPORT int pj_tool_scenario_simulation_running(PjT_Scenario *sc_ptr);
/* Runs the scenarios of the list (PjT_Scenario *) in one execution
** sequence; nothing runs when one cannot be added or a run goes on. */
PJ_EXPORT void pj_tool_scenario_list_execute(KelT_Ll_Desc *scenario_list, int in_background);

/* ------------------------------------------------------------------------
** The installed window's project, scenario and network, for the rest of
** the editor, the network editor, the network import and the external-tool
** interface; null rather than a failure when nothing is installed
*/
PJ_EXPORT PjT_Tool_Env_State *pj_tool_global_state_get(void);
PJ_EXPORT PjT_Project *pj_tool_global_project_get(void);
PJ_EXPORT void pj_tool_global_project_set(PjT_Project *project_ptr);
PJ_EXPORT PjT_Scenario *pj_tool_global_scenario_get(void);
PJ_EXPORT NtT_Model *pj_tool_global_network_model_get(void);

/* A statistics browser leaves the scenario's registry when it goes: the
** global chooser slot is cleared when it is that dialog, else the first
** list entry holding it is deleted (nothing when absent, or when the
** scenario has no state or registry). */
PJ_EXPORT void pj_tool_collect_chooser_remove(PjT_Scenario *sc_ptr, HuxT_Dbox *chooser_dptr);

/* ------------------------------------------------------------------------
** The project menu commands: each returns once its menu, prompt or
** confirmation is up; the callback of the answer does the work
*/
/* New Project: a new project window ("Project" "unnamed" reported when
** the host cannot open one). */
PJ_EXPORT void pj_command_project_new(void);
/* Open Project: the menu of projects; the chosen one is brought forward
** when a window holds it, else opened in a new window. */
PJ_EXPORT void pj_command_project_open(void);
/* Delete Projects: a menu of every project that stays up while projects
** are deleted one after another, each after a confirmation; a project a
** window holds is refused. */
PJ_EXPORT void pj_command_projects_delete(void);
/* Close Project: at once when saved, else after the close confirmation
** (save; revert the files to their last save; cancel the host's quit). */
PJ_EXPORT void pj_command_project_close(void);
/* Save (Save As for a project never saved) and Save As (a name prompt). */
PJ_EXPORT void pj_command_project_save(void);
PJ_EXPORT void pj_command_project_save_as(void);
/* Compares a project name with the part of a model file name before its
** first hyphen (Kel_Compare_String): 0 when that file is the project's. */
PJ_EXPORT int pj_command_project_name_match_proc(const char *elem1, const char *elem2);

/* ------------------------------------------------------------------------
** Run, results, web reports, advanced editors and the covers of the
** host's commands, each of the current scenario
*/
/* Runs the current scenario; chooses its results over the whole network. */
PJ_EXPORT void pj_command_scenario_execute(void);
PJ_EXPORT void pj_command_choose_results(void);
/* Generates the current scenario's web report when it has results: none
** requested or none collected is told at level 2 and nothing is made;
** results out of date are told at level 1 and the report is made all the
** same.  Viewing never checks the results. */
PJ_EXPORT void pj_command_generate_reports(void);
PJ_EXPORT void pj_command_view_reports(void);
PJ_EXPORT void pj_command_define_report(void);
/* The advanced editors: the scenario's probe model, analysis configuration
** or simulation sequence handed to a separate editor window of its kind
** (locked out of the project window until that window goes), or that
** window brought forward when it is open; an empty editor of the kind
** when no tool window shows a file.  The simulation one is refused while
** a run goes, and its sequence holds the "scenario" set. */
PJ_EXPORT void pj_command_choose_results_advanced(void);
PJ_EXPORT void pj_command_view_results_advanced(void);
PJ_EXPORT void pj_command_sim_advanced(void);
/* The simulation log of the current scenario, all of it. */
PJ_EXPORT void pj_command_cover_simlog(void);
/* The menu's Save saves the project; the shortcut and the Open shortcut
** first offer themselves to the focused dialog, and act only when it does
** not take them.  New and Open are the host's own. */
PJ_EXPORT void pj_command_cover_save(void);
PJ_EXPORT void pj_command_shortcut_cover_save(void);
PJ_EXPORT void pj_command_cover_load(void);
PJ_EXPORT void pj_command_cover_new(void);
PJ_EXPORT void pj_command_cover_open(void);

/* ------------------------------------------------------------------------
** Alias sets, model-access code and the density viewer
*/
/* Import Alias Sets: a chooser of the alias script files (the project's
** own chosen at first when it has one); nothing while the network is
** read-only, a notice while every alias is applied. */
PJ_EXPORT void pj_command_import_alias_sets(void);
/* 1 when file1's alias script file is newer than file2's, else -1 (equal
** times included): the order the chosen sets are sorted by. */
PJ_EXPORT int pj_command_import_alias_sets_order(const char *file1, const char *file2);
/* Export Alias Set: a copy of the project's alias script written under a
** name asked for (an existing file is overwritten only after a question). */
PJ_EXPORT void pj_command_export_alias_set(void);
/* Model-access code of the current network model ("<name>.zor.c"), and of
** every model of the project: each scenario's network, probe model and
** simulation sequence (a model a separate window holds left out) and its
** results file when it has one, under "<P-S>-nt", "-pb", "-seq" and
** "-ov", then the project's own under its name. */
PJ_EXPORT void pj_command_bim_code_gen(void);
PJ_EXPORT void pj_command_full_bim_code_gen(void);
/* A density chosen from the menu of densities, opened in the density
** viewer. */
PJ_EXPORT void pj_command_pdf_view(void);
/* Import Traffic: the "Traffic Import" dialog over the project's edge
** devices (pj_tool_qlt_import). */
PJ_EXPORT void pj_command_import_traffic(void);

/* ------------------------------------------------------------------------
** Adding a scenario by name: New Scenario, Duplicate Scenario (the name
** asked in the prompt "Enter Name") and the answer of that prompt
*/
PJ_EXPORT void pj_command_scenario_new(void);
PJ_EXPORT void pj_command_scenario_duplicate(void);
/* The prompt's select procedure on its values (the scenario name, or the
** project name then the scenario name) and the request's state: 0 when a
** name is refused (the prompt stays), 1 when the scenario was made, 2 when
** the overwrite confirmation is up. */
PJ_EXPORT int pj_command_scenario_new_select(KelT_Textlist *values, void *state);

/* ------------------------------------------------------------------------
** Host entries: verification, command packets, current objects and the
** model-access conversion, each of the current scenario
*/
/* Registers the network, probe, simulation-set and analysis elements, in
** that order, under "<tool_name>-<current scenario>". */
PJ_EXPORT void pj_tool_verify_elements_register(const char *tool_name);
/* Command packets: "command" (integer at 4) 0x2000000 adds a scenario
** under the proposed name, 0x2000001 renames the current scenario to
** "scenario name" (a 256-byte text slot at 540); others are ignored, and
** so is every packet while no project is open. */
#define PJC_ACI_SCENARIO_NEW 0x2000000
#define PJC_ACI_SCENARIO_RENAME 0x2000001
#define PJC_ACI_COMMAND_OFFSET 4
#define PJC_ACI_NAME_OFFSET 540
PJ_EXPORT void pj_tool_aci_cmd_handler(YatT_Packet pk_hndl, PjT_Tool_Env_State *env_state_ptr);
/* The network editor's answers for the current scenario's network. */
PJ_EXPORT KelT_Ll_Desc *pj_tool_current_objects_return(void);
PJ_EXPORT void *pj_tool_to_bim_convert(int options);

/* ------------------------------------------------------------------------
** Name rules, scenario recovery and error lines
*/
/* 1 when the OS layer takes the text as a name and it holds no hyphen
** (the separator of a project-scenario name), else 0. */
PJ_EXPORT int pj_command_project_name_valid(const char *candidate);
PJ_EXPORT int pj_command_scenario_name_valid(const char *candidate);
/* The Scenario Recovery dialog's text: 18 lines and ".END". */
PJ_EXPORT extern const char *const PjI_Command_Orphans_Text[19];
/* Offers the recovery of the discovered scenarios (nothing for an empty
** list); the dialog keeps its own copy of the list. */
PJ_EXPORT void pj_command_orphans_query(KelT_Textlist *scenario_name_lptr);
PJ_EXPORT int pj_command_orphans_query_recover_handle(HuxT_Control *ctl);
PJ_EXPORT int pj_command_orphans_query_ignore_handle(HuxT_Control *ctl);
/* Shows the lines in one dialog with a "Close" button; the dialog keeps
** its own copy (the caller frees its list). */
PJ_EXPORT void pj_command_errors_notify(KelT_Textlist *err_msgs);
/* The Configure Simulation dialog of the current scenario; an unset "Date
** recording" is offered as "none" (the menu command) or "current" (the
** traffic growth study). */
PJ_EXPORT void pj_command_simulation_configure_base(void);
/* Manage Scenarios: one table of the installed project's scenarios whose
** edits (names, order, new and duplicated scenarios, deletions, results
** to discard or collect, simulation durations) and the project's name are
** applied together by OK; Cancel drops them. */
PJ_EXPORT void pj_command_scenarios_manage(void);
PJ_EXPORT void pj_command_simulation_configure_iter(void);
PJ_EXPORT int pj_command_errors_notify_close_handler(HuxT_Dbox *dbox_ptr, void *state_ptr);

/* ------------------------------------------------------------------------
** One model of a scenario moved to or from a model file of another name
*/
/* Writes the scenario's model of the typed-file kind (4, 27, 28, 32, 76) as
** it is in memory under export_name, leaving its name and saved state; a
** model a separate editor window holds is refused with a message.  Any
** other kind: the scenario's file of that kind, when there is one, is
** copied. */
PJ_EXPORT void pj_tool_scenario_export(PjT_Scenario *sc_ptr, int tfile_type,
                                       const char *export_name);
/* Makes the scenario current and replaces its model of the kind by the
** file's contents (kept under the scenario's name, unsaved); any other
** kind is copied to the scenario's file of that kind. */
PJ_EXPORT void pj_tool_scenario_import(PjT_Scenario *sc_ptr, int tfile_type,
                                       const char *import_name);
/* Imports the network model into the current scenario and draws it. */
PJ_EXPORT void Pj_Tool_Scenario_Network_Import(const char *network_model_name);

/* ------------------------------------------------------------------------
** The scenario commands of the project menu, each on the current scenario
*/
/* Clear Scenario: asks "Do you want to empty out the scenario?" and empties
** the scenario current when the user answers yes. */
PJ_EXPORT void pj_command_scenario_clear(void);
/* View and Compare Results, and the top results browser. */
PJ_EXPORT void pj_command_scenario_results_view(void);
PJ_EXPORT void pj_command_scenario_results_compare(void);
PJ_EXPORT void pj_command_scenario_topn_view(void);
/* The same limited to the selected nodes, subnets and links (the whole
** scenario when none is selected). */
PJ_EXPORT void pj_command_selected_results_view(void);
PJ_EXPORT void pj_command_selected_results_compare(void);
/* Adds, or takes away, the automatic animation of the current subnet. */
PJ_EXPORT void pj_command_scenario_auto_anim_toggle(void);
/* Starts the animation viewer program on the scenario's animation history
** and returns at once; any number of viewers may run. */
PJ_EXPORT void pj_command_scenario_animation_view(void);
/* Import and Export: the dialogs moving one model of the current scenario
** from or to a model file, and (Import) whole scenarios of another project
** into this one.  Import does nothing while the network is read-only. */
PJ_EXPORT void pj_command_scenario_import(void);
PJ_EXPORT void pj_command_scenario_export(void);

/* ------------------------------------------------------------------------
** The project window's canvas: the host's events.  A left press or double
** click on an analysis panel fires the panel, elsewhere it goes to the
** network editor; a right press opens the project's menu of what lies
** under the point; the redraw draws the network, then the panels.
*/
PJ_EXPORT int pj_tool_redraw(void);
PJ_EXPORT void pj_tool_left_click(void);
PJ_EXPORT void pj_tool_dbl_left_click(void);
PJ_EXPORT void pj_tool_right_click(void);
PJ_EXPORT void pj_tool_middle_click(void);
PJ_EXPORT int pj_tool_tooltip_show(void);
/* The project window's menu of a node or subnet at the click point (x the
** low, y the high 16 bits); options bit 0 leaves out Set Name (the
** network browsers' menus).  Nothing for a null node. */
PJ_EXPORT void pj_tool_right_click_node_menu_open(NtT_Site *node_ptr, int click_point, int options);
/* The same for a link: its menu, Set Name left out by options bit 0. */
PJ_EXPORT void pj_tool_right_click_link_menu_open(NtT_Link *link_ptr, int click_point, int options);
/* A modal menu of the caller's names near the point; the caller's
** procedure, which reads only the chosen entry, has run when it returns. */
PJ_EXPORT void pj_tool_right_click_traffic_menu_open(KelT_Textlist *item_list, int click_point,
                                                     HuxT_Menu_Proc select_proc);

/* ------------------------------------------------------------------------
** Services of the project window for the network editor and the menus
*/
/* After the network editor renamed a node or subnet, or a link, of the
** current scenario: the scenario's probes follow the new name (the probe
** model is marked changed even when no probe named the object). */
PJ_EXPORT void pj_tool_hndl_site_name_postins(NtT_Site *site_ptr, const char *old_name);
PJ_EXPORT void pj_tool_hndl_link_name_postins(NtT_Link *link_ptr, const char *old_link_name);
/* The export of the current scenario's network to the diagram program:
** the scenario is preserved first, so that the program reads its files. */
PJ_EXPORT void pj_tool_visio_export(void);
/* The traffic import and the edge devices browser over the project's edge
** devices, opened for the project on first use. */
PJ_EXPORT void pj_tool_qlt_import(void);
PJ_EXPORT void pj_tool_edge_devices_browser_open(void);

/* ------------------------------------------------------------------------
** Client states of a project: one opaque state per client type registered
** with the OS layer (the identifier's slot), owned by the project while
** stored
*/
/* Stores the state in the identifier's slot (the slot array made on first
** use), handing a different state stored there before to the type's
** destroy procedure; marks the project unsaved.  1, or -1 (nothing
** released or stored) when the array cannot be made or the identifier has
** no slot. */
PJ_EXPORT int Pj_Client_State_Store(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr,
                                    void *client_state_ptr);
/* Takes the state out of its slot, the caller's from now on (null when
** none); marks the project unsaved in every case. */
PJ_EXPORT void *Pj_Client_State_Fetch(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr);
/* The stored state (null when none), left in its slot; the project's
** saved status stays as it was. */
PJ_EXPORT void *Pj_Client_State_Access(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr);

/* ------------------------------------------------------------------------
** Traffic: the current scenario's manager for the network import, and the
** run record of a scenario's runs
*/
/* The wrapper's manager, or null (null wrapper, no manager yet). */
PJ_EXPORT WytT_Manager *pj_wyt_get(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr);
/* Gives the current wrapper the manager, which it owns from then on: its
** old manager is deleted unless it is the one given, and the wrapper is
** no longer attached to its file (its name stays).  Without a current
** wrapper nothing happens and the manager stays the caller's. */
PJ_EXPORT void pj_wyt_manager_set(WytT_Manager *wyt_manager);

/* The record of one scenario's runs, from their start until their
** completion frees it. */
typedef struct PjT_Iter_Runstate {
    int run_count;
    char project_name[512];
    char scenario_name[512];
    int storage_method;
    double result_interval;
    int interval_kind; /* 0 the interval counts seconds, 1 months */
    int web_report;    /* non-zero: a web report follows the runs */
} PjT_Iter_Runstate;
/* A new run record of the scenario (null for no scenario or when memory
** runs out): the study's run count, storage and interval in result-file
** terms, and the web report flag of its simulation set (0 without one). */
PJ_EXPORT PjT_Iter_Runstate *pj_iter_runstate_create(PjT_Scenario *scenario);

/* ------------------------------------------------------------------------
** Traffic studies, service level agreements and reports: argument-less
** entries of the host's menus
*/
/* The "Specify Traffic Growth" dialog of the current scenario's study
** (the open one brought forward: one a project window). */
PJ_EXPORT void pj_iter_long_term_study_configure(void);
/* A new "Define Service Level Agreement" dialog (several may be open). */
PJ_EXPORT void Pj_Sla_Define(void);

/* The network browser of the current scenario's network (menu command),
** and the traffic browser of its traffic sources and destinations. */
PJ_EXPORT void Pj_Nb_Obj_Browser(void);
PJ_EXPORT void Pj_Nb_Obj_Browser_With_Wyt(void);
/* "Define Report": the statistics chooser on a new report, or on the
** report probe file chosen in the dialog "Define Report" when there are
** such files. */
PJ_EXPORT void Pj_Report_Creation_Dbox_Create(void);
/* The choosers of the agreement files (kind 81) and the report files
** (kind 80) the current scenario's runs apply. */
PJ_EXPORT void Pj_Results_Sla_Choose(void);
PJ_EXPORT void Pj_Results_Report_Choose(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PJ_H */
