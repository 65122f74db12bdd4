/*
** Statistics collection browsers of the network editor: the tree of
** statistics with a check-box icon on every node, the browser dialogs that
** show it, and the pass that loads what a probe model already collects
** into a tree.  The project editor opens the browsers through nt.h; the
** rest is the library's own.
*/
#ifndef NT_COLLECT_H
#define NT_COLLECT_H

#include "nt_int.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The state of one browser dialog. */
typedef void (*NtT_Collect_Save_Proc)(PbT_Model *pb_model_ptr, HuxT_Tree_Node *root,
                                      void *client_state_ptr);
typedef struct NtT_Collect_Dbox_State {
    PbT_Model *pb_model_ptr;
    NtT_Collect_Save_Proc save_proc;
    HuxT_Tree_Node *root;
    void *client_state_ptr;
} NtT_Collect_Dbox_State;

/* Icons, looked up once (nt_collect_startup). */
extern HuxT_Icon *ntl_checkbox_icon_ptr;
extern HuxT_Icon *ntl_blank_icon_ptr;
extern HuxT_Icon *ntl_anim_icon_ptr;
extern HuxT_Icon *ntl_dot_checkbox_icon_ptr;

/* The number of report browsers open: while above 0 no statistic menu
** offers statistic animation.  Only a report browser's own close lowers
** it (a Cancel of another browser leaves it). */
extern int NtL_Chooser_Type;

void nt_collect_startup(void);
/* A Kel_Alloc_Memory copy of the text (null as empty), or null. */
char *nt_collect_text_copy(const char *text);
NtT_Collect_Node_State *nt_collect_node_state_create(StatT_Desc *stat_dptr, int node_type);
void nt_collect_node_state_destroy(void *state);

HuxT_Tree_Node *nt_collect_root_node_create(HuxT_Tree_Node *root_root_node_ptr, const char *name,
                                            int sorted, KelT_Ll_Desc *stat_desc_lptr,
                                            PbT_Model *pb_model_ptr, int probe_type,
                                            const char *hier_name);
HuxT_Tree_Node *nt_collect_root_node_create_with_handlers(
    HuxT_Tree_Node *root_root_node_ptr, const char *name, int sorted,
    KelT_Ll_Desc *stat_desc_lptr, PbT_Model *pb_model_ptr, int probe_type,
    const char *hier_name, HuxT_Tree_Node_Proc left, HuxT_Tree_Node_Proc right,
    HuxT_Tree_Node_Proc dbl_left, HuxT_Tree_Node_Proc compute_children);
HuxT_Tree_Node *nt_collect_auto_anim_node_create(HuxT_Tree_Node *parent, const char *text,
                                                 PbT_Model *pb_model_ptr,
                                                 const char *subnet_path, const char *node_name,
                                                 const char *module_name);
/* A branch node with no state (the trees' "top" and plain headings). */
HuxT_Tree_Node *nt_collect_branch_node_create(const char *text, HuxT_Tree_Node_Proc left,
                                              HuxT_Tree_Node_Proc right,
                                              HuxT_Tree_Node_Proc dbl_left,
                                              HuxT_Tree_Node_Proc compute_children);
/* Gives every node above the node "dot_checkbox", and chosen 1 to the
** groups among them. */
void nt_collect_mark_ancestors(HuxT_Tree_Node *node);
void nt_collect_node_icon_set(HuxT_Tree_Node *node, HuxT_Icon *icon);

void nt_collect_node_left(HuxT_Control *tree, HuxT_Tree_Node *node);
void nt_collect_node_right(HuxT_Control *tree, HuxT_Tree_Node *node);
void nt_collect_node_dbl_left(HuxT_Control *tree, HuxT_Tree_Node *node);
void nt_collect_node_compute_children(HuxT_Control *tree, HuxT_Tree_Node *node);

HuxT_Dbox *nt_collect_browser_create_stat_tree_only(HuxT_Tree_Node *root, int dbox_pt,
                                                    const char *title, PbT_Model *pb_model_ptr,
                                                    void *client_state_ptr, HuxT_Bbox *bounds);
HuxT_Dbox *nt_collect_browser_create(HuxT_Tree_Node *root_stat_node_ptr, int dbox_pt,
                                     const char *title, PbT_Model *pb_model_ptr,
                                     NtT_Collect_Save_Proc ok_proc, void *client_state_ptr);
int nt_collect_ok(HuxT_Control *ctl);
int nt_collect_cancel(HuxT_Control *ctl);
int nt_collect_browser_resize_callback(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
int nt_collect_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
void nt_collect_rc_menu_select(HuxT_Menu_Event *ev);
void nt_collect_browser_disp_menu_select(HuxT_Menu_Event *ev);
void nt_collect_browser_disp_menu_close(void);
void nt_collect_cmode_dbox_callback(ObjT_Attr_Query_State *query_state, const char *text,
                                    int cancelled);

/* Probe model side. */
void Nt_Collect_Stats_Tree_Probe_Model_Load(HuxT_Tree_Node *root, PbT_Model *pb_model_ptr,
                                            const char *hier_name);
PbT_Probe *nt_collect_stat_anim_probe_find(KelT_Ll_Desc *probes, const char *stat);
/* The object a tree names for the probe into name_out (1024): its target
** object name, a link probe's channel left out when it is "channel [0]"
** or none.  1, or -1 (an empty name) when it names none. */
int nt_collect_probe_tree_object_get(PbT_Probe *probe, char *name_out);
/* The probe that collects the statistic of a tree node of that source
** kind on the object the tree names (ignored for a global statistic):
** the first of its type, statistic, group and object; for a statistic of
** one link, else one saved without a group.  Null when there is none, or
** for an animation. */
PbT_Probe *nt_collect_stat_probe_find(KelT_Ll_Desc *probes, const StatT_Desc *d, int source_kind,
                                      const char *object);
void nt_collect_stats_tree_node_icons_set(HuxT_Tree_Node *node, NtT_Collect_Node_State *state,
                                          KelT_Ll_Desc *probe_objbase, const char *hier_name);
void nt_collect_browser_local_ok(PbT_Model *pb_model_ptr, HuxT_Tree_Node *root,
                                 void *client_state_ptr);
void nt_collect_stats_tv_save_to_pb_model(PbT_Model *pb_model_ptr, HuxT_Tree_Node *root,
                                          void *client_state_ptr);
void nt_collect_browser_local_probe_gen(HuxT_Tree_Node *node, void *map_state_ptr);
PbT_Probe *nt_collect_auto_anim_probe_create(PbT_Model *pb_model_ptr, const char *subnet_path,
                                             const char *node_name, const char *module_name);
PbT_Probe *nt_collect_stat_anim_probe_create(PbT_Probe *pb_ptr, StatT_Desc *stat_dptr,
                                             PbT_Model *pb_model_ptr);

/* 1 (the start) while OK of a local or global browser first warns about
** chosen statistics captured with "all values". */
extern int ntl_collect_warn_advanced;
void nt_collect_low_check(HuxT_Control *ok);
void nt_collect_local_probe_low_check(HuxT_Tree_Node *node, void *low_check_state_ptr);
int nt_collect_low_check_ok(HuxT_Control *ctl);
int nt_collect_low_check_cancel(HuxT_Control *ctl);
int nt_collect_low_check_not(HuxT_Control *ctl);

/* The project editor's operations, found by name in the running process
** (null when that library is not loaded). */
PjT_Scenario *nt_collect_pj_tool_global_scenario_get(void);
NtT_Model *nt_collect_pj_tool_global_network_model_get(void);
void nt_collect_pj_tool_collect_chooser_remove(PjT_Scenario *scenario, HuxT_Dbox *dbox);

#ifdef __cplusplus
}
#endif

#endif
