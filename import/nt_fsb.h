/*
** The traffic import inside the library: the "Traffic Import" dialog, its
** browser of traffic servers and archives (nt_fsb.cpp), the import core
** that turns the chosen archives into the current scenario's traffic
** (nt_import_traffic.cpp), and what the traffic graph and archive aliases
** (nt_import_graph.cpp) take of the dialog.  Nothing here is exported; the
** project editor and the host reach the traffic import through
** nt_import_qlt and nt_import_traffic_automatic (nt_import.h).
**
** Ownership: the dialog's state owns the server list (destroyed with the
** dialog); every server element, archive descriptor and folder list
** belongs to its server; a tree node's element state is freed with the
** node, never its server element.
*/
#ifndef NT_FSB_H
#define NT_FSB_H

#include "hux.h"
#include "kel.h"
#include "nt_import_int.h"
#include "traf.h"
#include "vex.h"
#include "yarutl.h"

struct NtT_FSB_Element_State;

/* A click procedure of the dialog, run on the element state of the node
** clicked, the address of its selected flag (which it may change: a left
** procedure that sets it back refuses the click) and the dialog. */
typedef void (*NtT_FSB_Click_Proc)(NtT_FSB_Element_State *elem_ptr, bool *selected_ptr,
                                   HuxT_Dbox *dbox_ptr);

/* The dialog's state, one per dialog; freed by the dialog's destroy
** procedure with the server list. */
struct NtT_FSB_State {
    HuxT_Dbox *dbox = nullptr;
    KelT_Ll_Desc *server_lptr = nullptr; /* Vex_Server *, owned */
    NtT_FSB_Click_Proc left_proc = nullptr;
    NtT_FSB_Click_Proc right_proc = nullptr;
    long archive_start = 0; /* of the archive last shown, whole seconds */
    long archive_end = 0;
    int interval_duration = 0; /* seconds */
    long selection_start = 0; /* the request interval last shown or committed */
    long selection_end = 0;
    HuxT_Tree_Node *current_node = nullptr; /* the node last clicked */
    double threshold = 0.0; /* octets per second, written by the core */
    int modified = 0;       /* set by every selection change */
    Nt_Edge_Device_Array *edge_devices_ptr = nullptr; /* the project's, passed on */
    NtT_Model *nt_model_ptr = nullptr;
    NtT_Edge_Devices_Cancel_Proc cancel_proc = nullptr;
};

/* The state of every server, folder and archive node of both trees. */
struct NtT_FSB_Element_State {
    Vex_Server_Elem *server_elem = nullptr; /* the server's */
    bool folder = false;                    /* servers and folders */
    bool virtual_archive = false;
    bool selected = false;
    char *selected_icon = nullptr; /* Kel_Alloc_Memory texts, owned */
    char *unselected_icon = nullptr;
    HuxT_Tree_Node *coupled_node = nullptr; /* the same archive in the other tree */
    HuxT_Control *tree_ctl = nullptr;       /* the tree that holds this node */
};

/* ------------------------------------------------------------------------
** The dialog (nt_fsb.cpp)
*/
/* Builds the dialog over the servers (the dialog owns the list from then
** on, also when it fails: destroyed with it), not shown: the dialog, or
** null when the server tree could not be built. */
HuxT_Dbox *nt_fsb_create(const char *title, KelT_Ll_Desc *server_lptr, NtT_FSB_Click_Proc left_proc,
                         NtT_FSB_Click_Proc right_proc, Nt_Edge_Device_Array *edge_devices_ptr,
                         NtT_Model *nt_model_ptr, NtT_Edge_Devices_Cancel_Proc cancel_proc);
/* The dialog's state (null for null or another dialog's). */
NtT_FSB_State *nt_fsb_state_get(HuxT_Dbox *dbox_ptr);
/* The element state of a node of either tree, or null. */
NtT_FSB_Element_State *nt_fsb_element_state_get(HuxT_Tree_Node *node);
/* Commits the From and To fields into the current archive's request
** interval: 1 (also with no current node or a folder), or -1 after the
** message "Date must be of the format:" (nothing stored). */
int nt_fsb_update(HuxT_Dbox *dbox_ptr);
/* Writes both dates into "selection_from_val" and "selection_to_val"
** ("Jan 14 19:40:30 1992" form) and refreshes them. */
void nt_import_traf_selection_update(HuxT_Dbox *dbox_ptr, long start_time, long end_time);
/* The click procedures of the traffic import. */
void nt_import_traf_left(NtT_FSB_Element_State *elem_ptr, bool *selected_ptr, HuxT_Dbox *dbox_ptr);
void nt_import_traf_right(NtT_FSB_Element_State *elem_ptr, bool *selected_ptr, HuxT_Dbox *dbox_ptr);
/* The tree procedures of folder and archive nodes. */
void nt_fsb_element_left(HuxT_Control *tree_ptr, HuxT_Tree_Node *node);
void nt_fsb_element_right(HuxT_Control *tree_ptr, HuxT_Tree_Node *node);
/* Reads a folder's (or server's) elements once and adds their nodes,
** coupling the selected archives of that folder with them. */
void nt_fsb_element_compute_children(HuxT_Control *tree_ptr, HuxT_Tree_Node *node);
/* Records the node's selection, updates the buttons and fields, and
** mirrors an archive into the other tree (made there when missing and
** selected). */
void nt_fsb_element_selection_set(HuxT_Dbox *dbox_ptr, HuxT_Tree_Node *node, bool selected);
/* A new archive node on the element (not in any tree): folder flag 0,
** icons and virtual flag from its descriptor, the click procedures. */
HuxT_Tree_Node *nt_fsb_archive_node_create(Vex_Server_Elem *elem_ptr, const char *text);
/* Gives the node the selected or unselected icon of its state. */
void nt_fsb_element_icon_set(HuxT_Tree_Node *node);
/* Links two nodes of the same archive, each knowing its tree. */
void nt_fsb_nodes_couple(HuxT_Tree_Node *server_node, HuxT_Control *server_tree,
                         HuxT_Tree_Node *selection_node, HuxT_Control *selection_tree);
/* Fills "Selected Archives" and the merge mode from the current
** scenario's import settings. */
void nt_fsb_previous_state_reload(HuxT_Dbox *dbox_ptr);
/* The buttons. */
int nt_fsb_import(HuxT_Control *ctl_ptr);
int nt_fsb_save(HuxT_Control *ctl_ptr);
int nt_fsb_finish(HuxT_Control *ctl_ptr, bool do_import);
int nt_fsb_cancel(HuxT_Control *ctl_ptr);
int nt_fsb_selection_set(HuxT_Control *ctl_ptr);

/* The right-click menus ("Add Archive Alias" on a folder, "Edit Alias" on
** an archive alias) run with an interaction state pushed for them: its
** client word the element state, word[1] the selected flag's address
** (bool *), word[2] the dialog.  The menu procedure ends with
** nt_fsb_menu_done(menu), which pops that state and closes the menu; a
** menu dismissed without a choice pops it through its close procedure. */
void nt_fsb_menu_done(HuxT_Dbox *menu);

/* ------------------------------------------------------------------------
** The traffic graph and archive aliases (nt_import_graph.cpp)
*/
/* The "Traffic Graph" of the dialog's current archive, not shown; null
** when its rates cannot be read. */
HuxT_Dbox *nt_graph_create(HuxT_Dbox *fsb_dbox_ptr);
/* The menu procedures of the folder's and the alias's menus. */
void nt_import_traf_folder_popup(HuxT_Menu_Event *menu);
void nt_import_traf_virtual_popup(HuxT_Menu_Event *menu);

/* ------------------------------------------------------------------------
** The import core (nt_import_traffic.cpp)
*/
/* 0 automatic first pass, 1 automatic second pass, 2 Import, 3 Save. */
typedef int NtT_Import_Mode;

/* One server and the archives chosen on it (Vex_Archive_Desc *, the
** server's), for one run. */
struct NtT_Fsb_Selection_Item {
    Vex_Server *server;
    KelT_Ll_Desc *archive_lptr;
};

/* The totals of one run; the span starts at one second. */
struct NtT_import_traffic_summary_data {
    double bits;
    double packets;
    double span;
};

class Nt_Unrec_Dbox_State;

/* The scenario's traffic manager (its model state's wrapper's), or null
** when it has none, no model state or no project editor is loaded. */
WytT_Manager *nt_import_scenario_wyt_get(PjT_Scenario *sc_ptr);
/* The network model of the scenario's network environment, or null. */
NtT_Model *nt_import_scenario_network_model(PjT_Scenario *sc_ptr);

/* Runs an import: modes 0 and 1 take a scenario and no control, 2 and 3
** a control of the dialog and no scenario.  1 when the run finished or
** stopped at a user error that leaves the dialog open; -1 for wrong
** arguments or a failed automatic second pass. */
int nt_import_traffic_core(HuxT_Control *ctl_ptr, PjT_Scenario *sc_ptr, NtT_Import_Mode import_mode);
/* Imports the archives of the list of NtT_Fsb_Selection_Item into the
** current scenario: the Unrecognized Traffic Assistant when it was
** opened, else null. */
Nt_Unrec_Dbox_State *nt_import_traf_ok(KelT_Ll_Desc *selection_lptr, HuxT_Dbox *dbox_ptr);
/* The progress procedure handed to every server: a count of 0 or more
** starts the bar, -1 advances it, -2 ends it, -3 retitles it. */
void nt_import_traf_progress(char *title, int count_or_option);
/* The message procedure handed to every server. */
void nt_import_traf_message(const char *text);
/* The order of selection items by server name (0 for the same name). */
int nt_fsb_selection_item_test(const void *a, const void *b);
/* The log writers of a run. */
void nt_import_archive_group_info_log(NtT_Import_Log_State *log, const NtT_Fsb_Selection_Item *item);
void nt_import_unrec_srcs_log(NtT_Import_Log_State *log, TrafT_Unrec_Srcs_Desc *unrec_src_dptr);
void nt_import_summary_data_init(NtT_import_traffic_summary_data *summary);
void nt_import_summary_data_record(NtT_import_traffic_summary_data *summary, WytT_Manager *wyt_ptr);
void nt_import_summary_information_log(NtT_Import_Log_State *log, NtT_import_traffic_summary_data summary);
/* Brings the project's aliases up to date from every alias set, newest
** first, and applies them to the current network. */
void nt_import_qlt_alias_merge_all(TrafT_Update_Progress_Proc progress);
/* 1 when the first alias script is newer than the second, else -1. */
int nt_import_qlt_alias_sets_order(const void *file1, const void *file2);

#endif /* NT_FSB_H */
