/*
** The probe editor's internals: the library globals, the editor's
** description for the skeleton, and the operations its sources share.
** Nothing here is exported.
*/
#ifndef PB_INT_H
#define PB_INT_H

#include "annot.h"
#include "edskel.h"
#include "nd.h"
#include "nt.h"
#include "pb.h"
#include "yargfx.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Library globals (the environment installed last)
*/
extern PbT_Env_State *PbI_Env_State_Ptr;
extern PbT_Model *PbI_Model_Ptr;
extern PbT_Select_State *PbI_Select_State_Ptr;
extern int PbI_Tool_Type;
extern KelT_Ll_Desc *PbI_Clipboard;      /* shared by every environment */
extern KelT_Ll_Desc *PbI_Temp_Clipboard; /* while a paste completes */
extern HuxT_Point PbI_Ref_Point;
extern HuxT_Rect PbI_Probe_Rect; /* 0, 0, 28, 28 */
extern HuxT_Point PbI_Org;       /* (0, 0) for the scroll bars */
extern HuxT_Point PbI_Network_Origin;
extern HuxT_Point PbI_Node_Origin;

/* The environment's cached global statistics are let go. */
void pb_globstats_drop(PbT_Env_State *env);
void pb_install_env_core(PbT_Env_State *env, int type);

/* ------------------------------------------------------------------------
** Views (pb_view.cpp)
*/
void pb_netset_enter(void);
/* net_origin from the network's current map view (fractions x 10000). */
void pb_net_origin_from_view(PbT_Model *model, NtT_Model *network);

/* ------------------------------------------------------------------------
** Drawing (pb_draw.cpp)
*/
void pb_probe_box_calc(HuxT_Bbox *box);
void pb_net_box_calc(HuxT_Bbox *box);
void pb_node_box_calc(HuxT_Bbox *box);
void pb_probe_set_draw(void);
void pb_probe_set_draw_ignore_sensareas(void);
void pb_network_draw(void);
void pb_network_draw_ignore_sensareas(void);
void pb_node_draw(void);
void pb_node_draw_ignore_sensareas(void);
void pb_probe_draw(PbT_Probe *probe);
void pb_probe_icon_draw(PbT_Probe *probe);
void pb_probe_name_draw(PbT_Probe *probe);
void pb_selected_objects_draw(void);
void pb_sbar_overlap_set(HuxT_Sbar *sbar, const HuxT_Bbox *box);
void pb_probe_panel_scroll(HuxT_Sbar *sbar);
void pb_net_panel_scroll(HuxT_Sbar *sbar);
void pb_node_panel_scroll(HuxT_Sbar *sbar);
/* The common scroll step: position moves by the part used, within 0 to
** 10000; redraw runs when it changed. */
void pb_panel_scroll_aux(HuxT_Sbar *sbar, int extent, short *position, void (*redraw)(void));

/* The annotation callbacks of the two views. */
void pb_annot_null_new_obj_proc(AnnotT_Obj *aobjptr);
int pb_annot_null_new_name_obj_proc(AnnotT_Obj *aobjptr, const char *name_template, int count);
int pb_annot_null_name_exists_proc(const char *name);
HuxT_Dbox **pb_annot_null_pal_get_proc(void);
void pb_network_annot_trans_to_hux(int parent_id, double *coord, HuxT_Point *vpptr);
void pb_network_annot_trans_to_local(int parent_id, HuxT_Point *vpptr, double *coord);
void pb_network_annot_width_trans(int parent_id, double *ratio);
void pb_network_annot_height_trans(int parent_id, double *ratio);
int pb_network_annot_subnet_ID_get(void);
void pb_network_annot_dimensions_get(HuxT_Bbox *box);
void pb_node_annot_dimensions_get(HuxT_Bbox *box);
void pb_network_annot_org_get(HuxT_Point *org);
void pb_node_annot_org_get(HuxT_Point *org);

/* ------------------------------------------------------------------------
** Placement (pb_place.cpp)
*/
void pb_probe_locate(void);
/* The first probe, in list order, that has an icon whose box holds the
** point of the probe area; null when none does. */
PbT_Probe *pb_probe_find(HuxT_Point *point);
void pb_probe_icon_set(PbT_Probe *probe);
void pb_inst_adefs_get(int type, KelT_Ll_Desc *list);
void pb_probe_update(PbT_Probe *probe);
void pb_cpl_network_select(HuxT_Bbox *box);
void pb_cpl_node_select(HuxT_Bbox *box);
void pb_obj_move(PbT_Select_State *state);
int pb_obj_move_locate(int dx, int dy);
/* The probe's icon rectangle around its position; a probe without an
** icon counts missing_size by missing_size. */
void pb_probe_icon_box(const PbT_Probe *probe, int missing_size, HuxT_Bbox *box);
/* 1 for a fixed, mobile or satellite subnet. */
int pb_site_is_subnet(const NtT_Site *site);

/* ------------------------------------------------------------------------
** Selection and clicks (pb_select.cpp)
*/
void pb_probe_select(HuxT_Bbox *box);
void pb_select_obj_down_click_select_process(int currently_selected, int *allow_movement,
                                             int *selection_changed);
void pb_select_double_click_canceled(void);
void pb_select_complete_first_click(PbT_Select_State *state);
int pb_initiate_move_proc(PbT_Select_State *state);
int pb_select_mouse_up_proc(PbT_Select_State *state);
int pb_select_noop(PbT_Select_State *state);
void pb_select_proc(PbT_Select_State *state);
int pb_deselect_proc(PbT_Select_State *state);
void pb_select_state_toggle_selection(PbT_Select_State *state);
void pb_obj_deselect_all_except(PbT_Select_State *state);
void pb_obj_deselect_all(void);
void pb_obj_select_area(void);
void pb_network_select(HuxT_Bbox *box);
void pb_node_select(HuxT_Bbox *box);
void pb_evproc_net_click(NtT_Site *subnet, int coupled);
void pb_evproc_node_click(NtT_Site *node, int coupled);
void pb_evproc_module_click(NdT_Module *module, int coupled);
void pb_evproc_link_click(NtT_Link *link);
/* Sets the attribute in every selected probe (option 4 for automatic
** animation probes), showing it in their open dialogs. */
void pb_attr_update(const char *name, const char *value);

/* ------------------------------------------------------------------------
** Editing commands (pb_edit.cpp)
*/
void pb_obj_menu_open(PbT_Probe *probe, HuxT_Point *point);
void pb_dbox_close_proc(PbT_Probe *probe);
void pb_selected_cut(KelT_Ll_Desc *probes, KelT_Ll_Desc *clip);
void pb_obj_paste_outline_locate(int dx, int dy);
void pb_paste_names_test(int dx, int dy, const char *suffix);
void pb_obj_paste_suffix_set(void);
void pb_obj_paste_complete(int dx, int dy, const char *suffix);
void pb_probe_print_rep(PbT_Probe *probe, int verbose);

/* ------------------------------------------------------------------------
** Zoom (pb_zoom.cpp)
*/
void pb_map_zoom_corner(void);
void pb_map_zoom_box(void);


/* ------------------------------------------------------------------------
** Verification (pb_verify.cpp): the section dumps of a probe and of a
** probe model under an option, the element procedures, the click handler
** and the translator
*/
void pb_verify_probe_dump(const char *pref, PbT_Probe *probe, const char *option,
                          KelT_Textlist *tl_ptr);
void pb_verify_model_dump(const char *pref, PbT_Model *model, const char *option,
                          KelT_Textlist *tl_ptr);
void pb_verify_function_probe(void *state_ptr, KelT_Textlist *tl_ptr);
void pb_verify_function_clipboard(void *state_ptr, KelT_Textlist *tl_ptr);
void pb_verify_function_model(void *state_ptr, KelT_Textlist *tl_ptr);
void pb_verify_left(void);
void pb_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr);

#ifdef __cplusplus
} /* extern "C" */

/* The probe editor of a model type as the skeleton sees it: the typed-file
** kind is the type's (27, 80, 81). */
const EdsT_Editor &pb_editor(int model_type);
/* That of the installed model. */
const EdsT_Editor &pb_installed_editor(void);
#endif

#endif /* PB_INT_H */
