/*
** The network editor (library tovan), internal declarations: the
** procedures, dialog callbacks, comparators and library globals its parts
** share and that nothing outside the library calls.  The library's sources
** and its tests include this header; everything else includes nt.h.
** Nothing declared here is exported from libtovan.so.
*/
#ifndef NT_INT_H
#define NT_INT_H

#include "nt.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Environment: the installed environment and its sub-states (set by
** nt_install_env), the canvas origin
*/
extern NtT_Env_State *NtI_Env_State_Ptr;
extern NtT_Select_State *NtI_Select_State_Ptr;
extern NtT_Rapid_Data *NtI_Rapid_Data_Ptr;
extern NtT_Swiz_Data *NtI_Swiz_Data_Ptr;
/* The canvas origin handed to the model graphics. */
extern HuxT_Point NtI_Org;

/* While the current subnet is selected (and not the top), its parent
** becomes current; *changed is 1 when the current subnet changed, else 0. */
void nt_selected_climb(int *changed);
void nt_selected_objects_draw(void);

/* ------------------------------------------------------------------------
** Model file commands
*/
void nt_model_write(void);
void nt_model_read(void);
void nt_model_save(void);
int nt_model_write_confirm(const char *name, void *prompt_state);
int nt_model_write_and_update_cache(void *model);
int nt_model_write_file_bkup(void *model);
void nt_model_read_confirm_update(const char *name);
void nt_model_read_confirm_no_update(const char *name);
/* The migration warning (opened by the model commands when the
** preference asks for it). */
void nt_warning_open(void);

/* ------------------------------------------------------------------------
** Naming and redraw
*/
int nt_object_name_exists(const char *name);
int nt_site_name_exists(const char *name);
int nt_link_name_exists(const char *name);
void nt_site_new_name(int kind, char *buffer);
void nt_link_new_name(NtT_Model *model, NtT_Link *link, char *buffer);
int nt_object_new_name_index(const char *tmpl, int kind, int options);
/* The highest n >= 0 such that some site (which 1) or link (which 2) of
** the subnet parent_id is named prefix, n in decimal without sign or
** leading zeros, suffix; -1 when none is (nt_names.cpp: kept up to date
** as names change, so a question does not scan the subnet). */
int nt_name_index_max(NtT_Model *m, int parent_id, int which, const char *prefix,
                      const char *suffix);
/* The hit index of the canvas (nt_site_grid.cpp): a grid over the
** positions of each subnet's sites, following the object base's name
** watch (nt_site_grid_name_watch) and every position stored.
** nt_site_grid_visit calls visit for every site of the subnet sub whose
** box may meet the canvas area (a superset; visit returns 1 to stop):
** 1 when stopped, 0 when all were visited, -1 when the grid cannot answer
** for the area (no view, an area near the 16-bit ends of the canvas, or
** one so large that asking every site is no slower), and the caller asks
** every site.  nt_site_grid_find is nt_site_find through the grid;
** *answered 0 when the grid could not answer. */
void nt_site_grid_name_watch(NtT_Model *m, int parent_id, int which, const char *name, int delta,
                             void *rec);
int nt_site_grid_visit(NtT_Model *m, NtT_Site *sub, const HuxT_Bbox *area,
                       int (*visit)(NtT_Site *site, void *data), void *data);
NtT_Site *nt_site_grid_find(NtT_Model *m, NtT_Site *sub, HuxT_Point *point, int *answered);
/* The links in the same grid, under the cells their segments' boxes meet.
** nt_link_grid_visit calls visit, in list order, for every link of sub
** whose path may come within the hit tolerance of area (a superset), as
** drawn clipped to the canvas (clipped 1) or not; it returns as
** nt_site_grid_visit does.  Every change of a link's path points (made,
** redefined, moved with its ends or the selection, converted to other
** units) calls nt_link_grid_path_changed; a move of a subnet's contents
** or a change of units, nt_site_grid_drop, which forgets the grids of
** every subnet of m but keep (null: all; rebuilt on their next question). */
int nt_link_grid_visit(NtT_Model *m, NtT_Site *sub, const HuxT_Bbox *area, int clipped,
                       int (*visit)(NtT_Link *link, void *data), void *data);
void nt_link_grid_path_changed(NtT_Link *link);
void nt_site_grid_drop(NtT_Model *m, NtT_Site *keep);
/* The place of a site (which 0) or link (1) in its subnet's list order as
** its grid holds it, ULLONG_MAX when no grid holds it. */
unsigned long long nt_site_grid_order(int which, const void *rec);
/* The selection as a set, so that clearing it costs what is selected:
** nt_selection_visit calls visit for every site (which 0) or link (1) of
** m whose selection flag is set (visit returns 1 to stop): those of other
** subnets first, then the current subnet's in list order.  Whatever sets
** a flag of a site or link already in its model calls nt_selection_note
** (objects entering a model are noted by the name watch). */
int nt_selection_visit(NtT_Model *m, int which, int (*visit)(void *rec, void *data), void *data);
void nt_selection_note(int which, void *rec);
/* Forgets the set of m's objects that may be selected, to be gathered
** again from the lists on the next visit: for an operation that adds many
** objects at once, so that they do not enter the set one by one. */
void nt_selection_forget(NtT_Model *m);

/* ------------------------------------------------------------------------
** Client state slots
*/
void nt_model_blocks_to_state_convert(NtT_Model *model);

/* ------------------------------------------------------------------------
** Subnet navigation (nt_subnet_install and nt_tool_set_subnet_title_text
** are published, nt.h)
*/
void nt_model_scroll(NtT_Model *nt_model_ptr, double origin_x, double origin_y);
void nt_obj_attr_dboxes_hide(NtT_Site *nsptr);
void nt_obj_attr_dboxes_show(NtT_Site *nsptr);

/* ------------------------------------------------------------------------
** Neighbouring services: locate and logical selection (collect/); rapid
** configuration (nt.h, rapid/nt_rapid.h); the startup wizard
** (rapid/nt_swiz.h).  The model progress (collect/nt_progress.cpp) is
** published in nt.h.
*/
/* Opens the Find Node dialog. */
void nt_locate_init(void);
/* Frees the installed environment's logical selection state (its logic
** field, set); the caller clears the field. */
void nt_logic_dealloc(void);
/* Ends the startup wizard's run on the record when one is going on (the
** environment is closed or emptied): its pages and state are freed, up and
** inited cleared (rapid/nt_swiz.cpp). */
void nt_swiz_env_end(NtT_Swiz_Data *data);

/* ------------------------------------------------------------------------
** Annotation bridge
*/
void nt_new_annot_obj(AnnotT_Obj *new_obj_ptr);
int nt_new_name_obj(AnnotT_Obj *aobjptr, const char *tmpl, int num_objs);
int nt_annot_name_exists(const char *name);
void nt_annot_coord_trans_loc_to_hux(int parent_id, double *coord_ptr, HuxT_Point *vpptr);
void nt_annot_coord_trans_hux_to_loc(int parent_id, HuxT_Point *vpptr, double *coord_ptr);
void nt_annot_width_trans(int id, double *ratio);
void nt_annot_height_trans(int id, double *ratio);
int nt_current_id_get(void);
void nt_dimensions_get(HuxT_Bbox *bbox_ptr);
void nt_current_org_get(HuxT_Point *point);
HuxT_Dbox **nt_palette_ptr_get(void);
/* nt_coord_trans_hux_to_loc, nt_coord_trans_loc_to_hux, nt_width_trans and
** nt_height_trans are published (nt.h): the probe editor's network view
** converts through them. */
void nt_annot_subnet_data_get(NtT_Model *model_ptr, int parent_id, NtT_Subnet_Data *snd_ptr);
AnnotT_Obj *nt_annot_obj_mark_find(NtT_Model *ntmptr, HuxT_Point *vpptr, int *sel_hn_pptr);
void nt_annot_selected_copy(KelT_Ll_Desc *obj_set);
void nt_annot_coords_to_hux(AnnotT_Obj *aobjptr);
void nt_annot_coords_to_loc(NtT_Model *model_ptr, AnnotT_Obj *aobjptr);
void nt_editor_annot_coords_to_loc(AnnotT_Obj *aobjptr);
void nt_annot_boundingbox_update(double *move_extents_ptr, AnnotT_Obj *aobjptr);

/* ========================================================================
** Placing nodes and subnets, selection, hit testing, zoom, maps, grid
** and units, command packets (nt_pos, nt_select, nt_zoom, nt_map,
** nt_aci, palette/nt_palette_stub)
*/

/* ------------------------------------------------------------------------
** Placing and position checks (nt_pos)
**
** A placement request lives in the toolkit's interaction state, after its
** word[0]: word[1] site kind, [2] icon name, [3] model name, [4] the kind's
** attribute definitions, [5] their count, [6] the object palette dialog
** that started it (or null), [7] doc file, [8] tooltip.  The texts are the
** starter's and must outlive the placement.
*/
enum {
    NtC_Req_Kind = 1,
    NtC_Req_Icon = 2,
    NtC_Req_Model = 3,
    NtC_Req_Defs = 4,
    NtC_Req_Count = 5,
    NtC_Req_Palette = 6,
    NtC_Req_Doc = 7,
    NtC_Req_Tooltip = 8
};
extern HuxT_Rect NtI_Site_Rect; /* (0, 0, 32, 32) */

void nt_site_locate(void);
void nt_site_locate_repeat(int site_type, const char *icon_name, const char *doc_file,
                           const char *tooltip, const char *model_name, AttrT_Def *attr_def_ptr,
                           int attr_count, HuxT_Dbox *src_browser_dbox_ptr);
/* Creates a site in the current subnet; 1 with *site_out set, or -1 after
** the refusal's message (nothing added). */
int nt_site_locate_core(int site_type, AttrT_Def *attr_defs, int attr_count, const char *model_name,
                        const char *icon_name, const char *doc_file, const char *tooltip,
                        const char *name, double x, double y, double x_span, double y_span,
                        NtT_Site **site_out);
int nt_create_subnet_fix_non_interactive(double xpos, double ypos, double x_span, double y_span,
                                         const char *name, NtT_Site **site_out);
void nt_site_position_error(const char *str);
void nt_site_span_error(const char *str);
/* 1 when the point (subnet units) lies in the subnet's extent (edges
** included; in degrees the extent may cross the 180 meridian), else -1. */
int nt_site_position_verify(NtT_Site *current_snptr, double x_pos, double y_pos);
/* 1 when [new_pos_min, new_pos_max] lies in the extent along x (x_bounds
** 1) or y, else -1. */
int nt_site_bounds_verify(NtT_Site *current_snptr, double new_pos_min, double new_pos_max,
                          int x_bounds);
/* -1 when a path point of a link of that subnet lies outside it; else 1
** (also for links of other subnets). */
int nt_link_bounds_verify(NtT_Link *lk_ptr, NtT_Site *current_nptr);

/* ------------------------------------------------------------------------
** Selection (nt_select).  Objects of the current subnet are redrawn at
** once; objects of other subnets only change their flag.
*/
void nt_site_select_set(NtT_Site *site, int status);
void nt_link_select_set(NtT_Link *link, int status);
/* options bit 1: a subnet's contents too; bit 2: at every depth. */
void nt_site_select_set_core(NtT_Site *site, int status, int options);
void nt_annot_select_set(AnnotT_Obj *annot, int state); /* -2 or -1 */
/* Deselects the first three lists and selects the last three under one
** hide / show of the sensitive areas; null lists are empty.  0. */
int nt_select_change_opt(NtT_Model *model, KelT_Ll_Desc *sites_off, KelT_Ll_Desc *links_off,
                         KelT_Ll_Desc *annots_off, KelT_Ll_Desc *sites_on, KelT_Ll_Desc *links_on,
                         KelT_Ll_Desc *annots_on);
void nt_obj_deselect_all_except(NtT_Model *model, NtT_Site *site, NtT_Link *link,
                                AnnotT_Obj *annot);
void nt_obj_deselect_all(NtT_Model *model);
void nt_selection_mode_deselect_asneeded(void);
void nt_select_state_toggle_selection(NtT_Select_State *state);
void nt_select_proc(NtT_Select_State *state);
int nt_deselect_proc(NtT_Select_State *state);
/* The selection's box in the current subnet's units; the number of
** selected objects there (0: outputs untouched).  *single_site (when the
** pointer is given) is the site when it is the only one, else null. */
int nt_select_bounding_box_determine(NtT_Model *model, double *min_x, double *min_y, double *max_x,
                                     double *max_y, NtT_Site **single_site);

/* ------------------------------------------------------------------------
** Hit testing and the selected list (nt_select).  All work on the
** current subnet of the model given; the first hit in list order wins.
*/
NtT_Site *nt_site_find(NtT_Model *model, HuxT_Point *point);
/* *segment gets the hit segment, or -1 with a null result. */
NtT_Link *nt_link_find(NtT_Model *model, HuxT_Point *point, int *segment);
/* options bit 1: test the unclipped path. */
NtT_Link *nt_link_find_core(NtT_Model *model, HuxT_Point *point, int *segment, int options);
NtT_Link *nt_link_mark_find(NtT_Model *model, HuxT_Point *point);
void nt_site_object_type_get(NtT_Site *site, char *text); /* >= 17 chars */
void nt_link_object_type_get(NtT_Link *link, char *text); /* >= 13 chars */
/* Appends the ObjT_Object of every selected site, link, annotation. */
void nt_selected_list_gen(NtT_Model *model, KelT_Ll_Desc *list);

/* ------------------------------------------------------------------------
** Zoom (nt_zoom)
*/
/* Pushes the view that shows the box (corners at the canvas's upper left
** and lower right, subnet units); neither redraws nor marks the model. */
void nt_map_zoom_box_core(NtT_Site *subnet, double upper_left_x, double upper_left_y,
                          double lower_right_x, double lower_right_y);
/* The subnet point at the window's upper left for the view's stored
** scroll positions, and the anchoring of a view at such a point (the
** point in the middle of the scroll area, stored positions 0.5). */
void nt_view_window_origin(const NtT_Subnet_Data *snd, const NtT_Map_View *view, double *ox,
                           double *oy);
void nt_view_anchor(NtT_Map_View *view, int x_dir, int y_dir, double ox, double oy);
/* Pops and frees views from the end of the subnet's stack down to keep. */
void nt_map_views_drop_to(NtT_Subnet_Data *snd, int keep);
/* Hands the visible canvas to the model graphics, which refresh the
** model's pixel_bbox from it. */
void nt_map_zone_define(NtT_Model *model);
/* The value truncated to five significant digits (unchanged when it is
** not finite). */
double nt_signif5_truncate(double value);

/* ------------------------------------------------------------------------
** Background maps, grid and units (nt_map)
*/
void nt_map_load_confirm(const char *ds_name);
void nt_map_grid_option_choose(HuxT_Menu_Event *ev);
void nt_map_grid_unit_set(HuxT_Menu_Event *ev);
void nt_map_grid_res_unit_str(char *string);
int nt_map_grid_unit_set_core(NtT_Model *mdl_ptr, int new_unit);
int nt_map_grid_unit_no_model_set_core(NtT_Site *subnet_ptr, int new_unit, double ref_x,
                                       double ref_y);

/* ------------------------------------------------------------------------
** Command packets (nt_aci)
*/
void nt_aci_cmd_display_set(YatT_Packet packet, NtT_Model *model);
void nt_aci_cmd_attr_set(YatT_Packet packet, NtT_Model *model);
/* Sets the attributes of tuple_count tuples from first_offset on obj;
** option bit 1 reports attributes that are not found.  1 when one was
** set, else 0. */
int nt_aci_object_attrs_set(YatT_Packet packet, int first_offset, int tuple_count, ObjT_Object *obj,
                            const char *obj_name, int options);
int nt_aci_obj_yat_set_type_compat(int attr_type, int packet_type); /* 1 or 0 */

/* ------------------------------------------------------------------------
** Object palette: what placing and link paths reach of it (palette/)
*/
extern int NtI_Browser_Dbox_Type;
/* 1 while the palette dialog has its configure dialog open, else 0 (also
** for a dialog that is no palette). */
int nt_browser_config_mode_get(HuxT_Dbox *palette);
/* Adds a model (mdl_type 7 node, 240 link) to the list of the palette
** while its configure dialog is open and in list mode: 1 added or already
** there (case ignored), -1 refused (silently when the palette is not being
** configured, else with a message box or an error print). */
int nt_browser_configure_add(HuxT_Dbox *browser_dbox_ptr, const char *mdl_name, int mdl_type);

/* ========================================================================
** Attribute handlers of names, geometry, drawing, orbits and trajectories
** (ntsp_hndl_name, ntsp_hndl_geom), Define Trajectory (nt_traj) and the
** STK orbit import (nt_stk)
*/

/* ------------------------------------------------------------------------
** Values a pre-insert handler keeps for the post-insert handler of the
** same change, and the canvas origin the handlers draw with (0, 0).
*/
#define NTC_HNDL_TEXT_SIZE 512
extern char NtI_Hndl_Old_Site_Name[NTC_HNDL_TEXT_SIZE];
extern char NtI_Hndl_Old_Link_Name[NTC_HNDL_TEXT_SIZE];
extern double NtI_Hndl_Preins_Pos;
extern double NtI_Hndl_Preins_Span;
extern HuxT_Point NtI_Hndl_Org;

/* ------------------------------------------------------------------------
** Names (ntsp_hndl_name)
*/
/* Replaces the prefix old_prefix of every transceiver value at the site's
** link ends by new_prefix, then does the same one subnet level up with the
** parent's name put before both prefixes, up to the top subnet. */
void nt_site_update_trx_names(int site_id, const char *old_prefix, const char *new_prefix);
/* The site ids at a link's ends, -1 for none: a point-to-point link's
** source (end A) and destination (end B), a tap's tapped node as its
** destination, none for a bus.  A set end reference wins over its id. */
void nt_link_end_ids_get(const NtT_Link *link, int *src, int *dest);
/* The link's end record read as the record of its kind (the one place that
** casts end_data): null for a null link, a link of another kind, or one
** without an end record.  A bus has no end data to read. */
NtT_Link_Simplex_End *nt_link_simplex_end(const NtT_Link *link);
NtT_Link_Duplex_End *nt_link_duplex_end(const NtT_Link *link);
NtT_Link_Tap_End *nt_link_tap_end(const NtT_Link *link);
/* Regenerates the generated names of the site's links (of a bus's taps)
** that still begin with the name generated from the old name. */
void nt_site_update_gen_link_names(NtT_Site *site, NtT_Model *model, const char *old_name);
void nt_bus_update_gen_link_names(NtT_Link *bus, NtT_Model *model, const char *old_bus_name);

/* ------------------------------------------------------------------------
** Geometry, drawing, orbits and trajectories (ntsp_hndl_geom)
*/

/* ------------------------------------------------------------------------
** Define Trajectory (nt_traj): the dialog's state record.  The path's
** points are canvas points; coordinates and trajectory name are the
** state's copies, null until OK.
*/
typedef struct NtT_Traj_Dbox_State {
    HuxT_Path path;
    double time_step;
    double def_alt;
    char *coordinates; /* "absolute" or "relative" */
    char *traj_name;
} NtT_Traj_Dbox_State;

void nt_traj_edit_fields_create(HuxT_Dbox *dbox);
int nt_traj_def_path_op(HuxT_Control *ctl);
void nt_traj_def_path_done(HuxT_Path *path);
void nt_traj_def_path_abort(void);
int nt_traj_def_radio_select_op(HuxT_Control *ctl);
int nt_traj_def_ok_op(HuxT_Control *ctl);
int nt_traj_def_cancel_op(HuxT_Control *ctl);
/* Writes the trajectory file of the dialog's state and closes the dialog
** (also when the file cannot be opened). */
void nt_traj_write_confirm(HuxT_Dbox *dbox);
NtT_Traj_Dbox_State *nt_traj_dbox_state_create(void);
int nt_traj_dbox_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
int nt_traj_def_draw_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);

/* ------------------------------------------------------------------------
** STK orbit import (nt_stk): one state per opened dialog, from the memory
** category "STK orbit import dbox state"; the dialog's destroy frees it.
*/
typedef struct NtT_Stk_Import_State {
    ObjT_Object *object;              /* whose "orbit" is set, or null (menu) */
    char *file_path;                  /* the path field's text at OK, or null */
    char orbit_name[512];             /* the STK file's base name without its last dotted field */
    HuxT_Control *requesting_control; /* the attribute dialog's control, or null */
} NtT_Stk_Import_State;

NtT_Stk_Import_State *nt_stk_import_dbox_state_alloc(void);
HuxT_Dbox *nt_stk_orbit_import_dialog_open(NtT_Stk_Import_State *state);
int nt_stk_orbit_import_browse(HuxT_Control *ctl);
int nt_stk_orbit_import_cancel(HuxT_Control *ctl);
int nt_stk_orbit_import_ok(HuxT_Control *ctl);
int nt_stk_import_file_choose_ok(HuxT_Dbox *dbox, const char *path);
void nt_stk_import_file_choose_cancel(void);
void nt_stk_import_file(NtT_Stk_Import_State *state);
void nt_stk_overwrite_file_confirm(HuxT_Dbox *dbox);

/* ========================================================================
** Canvas clicks and area selection, moving objects, cut, copy and paste
** (nt_click, nt_move, nt_copy, nt_cut, nt_paste)
*/

/* ------------------------------------------------------------------------
** Canvas clicks (nt_click).  The three entries act at Hux_Point on the
** installed environment and leave the canvas in line with the flags.
*/
/* The selection step of a press on an object whose flag is cur_selected. */
void nt_select_obj_down_click_select_process(int cur_selected, int *allow_movement,
                                             int *selection_changed);
/* Ends a press as a single click: drops the rest of the selection unless
** a modifier was held or the press left its object as it was. */
void nt_select_complete_first_click(NtT_Select_State *state);
void nt_select_double_click_canceled(void);
void nt_obj_select_area(void);
/* The press's grabber: motion (0), drag start, release (1). */
int nt_select_noop(NtT_Select_State *state);
void nt_initiate_move_proc(NtT_Select_State *state);
int nt_select_mouse_up_proc(NtT_Select_State *state);
void nt_middle_ruv_action(void);

/* ------------------------------------------------------------------------
** Moving objects (nt_move).  An extent is four doubles: min x, min y,
** max x, max y (subnet units); a new one is 1e100, 1e100, -2e100, -2e100.
*/
void nt_obj_move(NtT_Select_State *state);
void nt_obj_move_locate(int dx, int dy);
void nt_boundingbox_update(double *extent, double x, double y);
/* Outlines of an annotation: pasting (colour as given for shapes) and
** moving (with the outline mask). */
void nt_annot_locplist_obj_add(HuxT_Locplist *lptr, AnnotT_Obj *aobjptr, int color);
void nt_annot_locplist_obj_add_mask(HuxT_Locplist *lptr, AnnotT_Obj *aobjptr, int color, int mask);

/* ------------------------------------------------------------------------
** Cut, copy and paste (nt_copy, nt_cut, nt_paste).  The network clipboard
** lives as long as the library; a paste leaves it as it was.
*/
extern NtT_Model *NtI_Clipboard;      /* object base (yarutl_net.h) */
extern NtT_Model *NtI_Temp_Clipboard; /* working copy of a paste */
extern double NtI_Clipboard_Time;     /* shared annotation clipboard's time at copy/cut */
extern double NtI_Ref_Coord[2];       /* origin of an outline paste */
/* The clipboards, made on first use (null when memory runs out). */
NtT_Model *nt_clipboard_get(void);
NtT_Model *nt_temp_clipboard_get(void);
void nt_obj_copy(void);
void nt_obj_cut(void);
void nt_obj_paste(void);
/* Selects, at every depth, the contents of every selected subnet. */
void nt_selected_subnets_fill(NtT_Model *model);
/* "%d object(s) copied to clipboard." with the clipboard's count. */
void nt_clipboard_copied_msg(void);
/* Takes a link off the canvas before it leaves the model. */
void nt_link_erase(NtT_Link *link);
/* Orbit and trajectory descriptions after objects left (update, with the
** purges) or entered (sync) the model. */
void nt_orbit_and_trajectory_info_sync(NtT_Model *model, HuxT_Point *org);
int nt_obj_paste_outline_locate(int dx, int dy);
int nt_obj_paste_box_locate(void);
void nt_paste_area_calc(double width, double height, int clip_unit, double cx, double cy,
                        HuxT_Rect *rect);
void nt_paste_names_test(double x, double y, int root, int clip_unit, const char *suffix);
/* 1 when no pasted top-level name followed by the suffix clashes with a
** name of its kind in the current subnet, else 0. */
int nt_paste_names_suffix_test(int root, const char *suffix);
void nt_obj_paste_suffix_set(void);
void nt_obj_paste_complete(int root, int clip_unit, double x, double y, const char *suffix);

/* ========================================================================
** Attribute handlers of actions, tests, models and enumerations
** (ntsp_hndl_act, ntsp_hndl_model) and the value dialogs of "packet
** formats" and of the vector speeds (nt_attr_pkfmt, nt_attr_vector_dbox)
*/

/* ------------------------------------------------------------------------
** Actions and tests (ntsp_hndl_act)
*/
void nt_link_redefine_path(HuxT_Path *path);
void nt_link_redefine_abort(void);
int nt_link_redef_src_valid(HuxT_Point *point);
int nt_link_redef_dest_valid(HuxT_Point *point);

/* ------------------------------------------------------------------------
** Models and enumerations (ntsp_hndl_model)
*/
/* 1 when a transceiver value of the link carries the modified-locally
** flag (4), else 0 (always 0 for a bus). */
int nt_link_trx_modified_local(NtT_Link *link);
/* Append to out each model of names that supports the site or link kind
** (a non-empty icon name for it). */
void nt_site_model_list_append(int site_kind, const KelT_Textlist *names, KelT_Textlist *out);
void nt_link_model_list_append(int link_kind, const KelT_Textlist *names, KelT_Textlist *out);
typedef void (*NtT_Model_List_Append)(int kind, const KelT_Textlist *names, KelT_Textlist *out);
/* Appends to list, through append, the model files of file_kind and of
** its derived kind deriv_kind that support the object kind, then sorts
** the list (case-insensitive). */
void nt_model_file_list_append(int kind, int file_kind, int deriv_kind, KelT_Textlist *list,
                               NtT_Model_List_Append append);
void nt_trx_enum(ObjT_Object *obj, ObjT_Attr *attr, int site_id, int module_kind,
                 KelT_Textlist *list);
/* -1 for an empty text or "NONE", else 1. */
int nt_trx_name_non_null(const char *text);

/* ------------------------------------------------------------------------
** Supported packet formats dialog (nt_attr_pkfmt)
*/
#define NTC_PKFMT_NAME_SIZE 256
typedef struct NtT_Attr_Pkfmt_Entry {
    char name[NTC_PKFMT_NAME_SIZE];
    int supported; /* 1 supported, 0 not */
} NtT_Attr_Pkfmt_Entry;

/* One per open dialog (the toolkit's memory category); freed by the
** dialog's destroy action. */
typedef struct NtT_Attr_Pkfmt_State {
    KelT_Ll_Desc *entries; /* NtT_Attr_Pkfmt_Entry *, in table order */
    ObjT_Attr_Query_State *qstate;
} NtT_Attr_Pkfmt_State;

extern const char *const NtI_Attr_Pkfmt_Column_Titles[2];
extern char NtI_Attr_Pkfmt_Cell_Text[NTC_PKFMT_NAME_SIZE];

/* Builds and shows the dialog (lists read, not kept); null when memory
** runs out. */
HuxT_Dbox *nt_attr_pkfmt_dbox_open(ObjT_Attr_Query_State *qstate, const KelT_Textlist *values,
                                   const KelT_Textlist *files, int all_formatted, int unformatted);
int nt_attr_pkfmt_ok(HuxT_Control *ctl);
int nt_attr_pkfmt_cancel(HuxT_Control *ctl);
int nt_attr_pkfmt_all_formats_handler(HuxT_Control *ctl);
int nt_attr_pkfmt_table_left(HuxT_Control *tbl, int row, int col);
const char *nt_attr_pkfmt_table_display(HuxT_Control *tbl, int row, int col);
int nt_attr_pkfmt_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
/* The size of the new value text (with its terminator; 0 when nothing is
** included) and the text itself into out (that size). */
int nt_attr_pkfmt_str_size(const KelT_Ll_Desc *entries, int all_formatted, int unformatted);
void nt_attr_pkfmt_str_build(const KelT_Ll_Desc *entries, int all_formatted, int unformatted,
                             char *out);
void nt_attr_pkfmt_bboxes_configure(HuxT_Dbox *dbox, int visible_rows);
void nt_attr_pkfmt_table_width_estimate(const KelT_Textlist *values, const KelT_Textlist *files,
                                        int *widths);
int nt_attr_pkfmt_entries_sort_inc(const void *a, const void *b);
int nt_attr_pkfmt_entries_sort(const void *a, const void *b);
void nt_attr_pkfmt_all_toggle(NtT_Attr_Pkfmt_State *state, int supported);

/* ------------------------------------------------------------------------
** Vector speed dialog (nt_attr_vector_dbox)
*/
extern int nt_vector_ground_speed_dbox_is;
HuxT_Dbox *nt_vector_dbox_create(const char *obj_name, const char *attr_name, const char *value,
                                 int point, ObjT_Attr_Query_State *qstate);
int nt_vector_dbox_ok(HuxT_Control *ctl);
int nt_vector_dbox_cancel(HuxT_Control *ctl);
int nt_vector_dbox_radio_left(HuxT_Control *ctl);
int nt_vector_dbox_field_focus(HuxT_Control *ctl);
void nt_vector_speed_ctls_enable(HuxT_Dbox *dbox);
void nt_vector_length_time_ctls_enable(HuxT_Dbox *dbox);

/* ========================================================================
** Right-click menus, tooltips and right-click editing (nt_menu), the
** migration warning and similar-object selection (nt_migrate)
*/

/* ------------------------------------------------------------------------
** Right-click menus (nt_menu).  A right click's record, from the toolkit's
** memory category (Kel_Catmem_Alloc with HuxI_Memory_Desc); exactly one
** of the menu's selection procedures, the name prompt's completion or
** abort, or the menu's closing without a choice frees it.  It begins with
** the click point, so it serves as the click point of the attribute
** dialog operations below.
*/
typedef struct NtT_Right_Click_State {
    short x; /* the canvas point of the right click */
    short y;
    NtT_Site *site;    /* the site under the point, or null */
    NtT_Link *link;    /* the link under the point, or null */
    int segment;       /* the link's hit segment; -1 when no link was found */
    AnnotT_Obj *annot; /* the annotation under the point, or null */
    void *popup;       /* the menu, later the name prompt */
} NtT_Right_Click_State;

void nt_right_click_node_select(HuxT_Menu_Event *ev);
void nt_right_click_link_select(HuxT_Menu_Event *ev);
void nt_right_click_annot_select(HuxT_Menu_Event *ev);
void nt_right_click_dead_space_select(HuxT_Menu_Event *ev);
void nt_right_click_name_node(void);
void nt_right_click_name_link(void);
void nt_right_click_name_abort(void);
/* Opens an object's attribute dialog, frozen (all but the attributes of
** NtE_Editable_Attributes) while NtE_Readonly is set; the dialog or null. */
HuxT_Dbox *nt_obj_dbox_attr_open(ObjT_Object *obj, HuxT_Point *point, const char *title,
                                 NtT_AD_Dbox_Registry *registry, int options);
/* External-tool actions of the attribute dialogs of sites and links. */
void nt_obj_site_hndl_ruv_action(ObjT_Object *obj, ObjT_Attr *action);
void nt_obj_link_hndl_ruv_action(ObjT_Object *obj, ObjT_Attr *action);

/* ------------------------------------------------------------------------
** Migration warning and similar-object selection (nt_migrate)
*/
/* The migration text: 92 lines, the last ".END" ending the block. */
#define NTC_MIGRATION_INFO_LINES 92
extern const char *const NtI_Migration_Info_Text[NTC_MIGRATION_INFO_LINES];
void nt_migration_info_show(void);
int nt_warning_continue_handle(HuxT_Control *ctl);
int nt_warning_leave_handle(HuxT_Control *ctl);
int nt_warning_use_warn_check(HuxT_Control *ctl);

/* ========================================================================
** Object palette, custom model lists and keyword matching (palette/:
** nt_keys, nt_cml, nt_browser_state, nt_browser, nt_browser_create,
** nt_browser_keyword, nt_browser_configure, nt_browser_cml_edit)
*/

/* ------------------------------------------------------------------------
** Keyword matching (nt_keys).  A model's keyword reader: the model's
** keywords appended to the list, -1 when the model does not read.
*/
typedef int (*NtT_Keywords_Read_Proc)(const char *model_name, KelT_Textlist *list);
/* 1 when the model matches the keyword list, else 0: every non-empty
** keyword is among the model's (case ignored), and the model carries
** "hidden" exactly when the list does; an unreadable model never matches
** (an error print names it).  A null list counts as empty. */
int nt_browser_keys_match(const KelT_Textlist *keyword_tlptr, const char *model_name,
                          NtT_Keywords_Read_Proc read_proc);
int nt_browser_node_keys_match(const KelT_Textlist *keyword_tlptr, const char *model_name);
int nt_browser_link_keys_match(const KelT_Textlist *keyword_tlptr, const char *model_name);

/* ------------------------------------------------------------------------
** Custom model lists and their file (nt_cml, docs/custom-model-list-file.md).
** Each name list holds no two names equal but for case and is sorted by
** case-insensitive order; the record owns both lists.
*/
#define NTC_CML_NAME_SIZE 64  /* the record's name field, terminator included */
#define NTC_CML_LINE_SIZE 512 /* the reader's line buffer */
#define NTC_CML_FILE_KIND 56
typedef struct NtT_Cml {
    char name[NTC_CML_NAME_SIZE];
    KelT_Textlist *node_list;
    KelT_Textlist *link_list;
} NtT_Cml;

/* A new empty list named "unnamed", or null when memory runs out. */
NtT_Cml *Nt_Cml_Create(void);
void Nt_Cml_Destroy(NtT_Cml *cml_ptr); /* null does nothing */
/* A copy with the source's name and both lists; null when memory runs out. */
NtT_Cml *Nt_Cml_Copy(const NtT_Cml *src_cml_ptr);
/* Adds to each list of dest the source's names it does not hold (case
** ignored), then sorts both; the source is unchanged. */
void Nt_Cml_Append_Unique(const NtT_Cml *src_cml_ptr, NtT_Cml *dest_cml);
/* Removes the node names with neither a kind-6 nor a kind-49 file and the
** link names with neither a kind-50 nor a kind-51 file. */
void Nt_Cml_Prune_Invalid(NtT_Cml *cml_ptr);
void nt_cml_print(const NtT_Cml *cml_ptr); /* diagnostic, standard output */
/* Write: 1, or -1 when the seek or a line write fails (nothing printed).
** Read: the names of the file added to the record's lists, 1; -1 for a
** file that is not a list (quietly for a wrong or missing first line,
** else with an error print saying why; the names read stay, unsorted).
** Neither opens nor closes the file. */
int Nt_Cml_Write(KelT_File *fdesc, const NtT_Cml *cml_ptr);
int Nt_Cml_Read(KelT_File *fdesc, NtT_Cml *cml_ptr);
KelT_Textlist *Nt_Cml_Nodelist_Get(NtT_Cml *cml_ptr); /* the record's own list */
KelT_Textlist *Nt_Cml_Linklist_Get(NtT_Cml *cml_ptr);
/* Makes the keyword list name the list cml_name: "custom_model_list" and
** the name, or "(private)" for the current network model's own name (case
** ignored).  A name that is no valid typed-file name is refused with an
** error print and the keyword list is left as it was: 1, or -1. */
int Nt_Keywords_Cml_Name_Set(KelT_Textlist *keywords_tlptr, const char *cml_name);

/* ------------------------------------------------------------------------
** Palette contents (nt_browser_state).  Icon kinds 0 fixed, 1 mobile,
** 2 satellite node; 3 simplex, 4 duplex, 5 bus, 6 bus tap link; 7 fixed,
** 8 mobile, 9 satellite subnet.
*/
enum {
    NtC_Icon_Fix = 0,
    NtC_Icon_Mob = 1,
    NtC_Icon_Sat = 2,
    NtC_Icon_Simplex = 3,
    NtC_Icon_Duplex = 4,
    NtC_Icon_Bus = 5,
    NtC_Icon_Tap = 6,
    NtC_Icon_Subnet_Fix = 7,
    NtC_Icon_Subnet_Mob = 8,
    NtC_Icon_Subnet_Sat = 9
};
#define NTC_BROWSER_TEXT_SIZE 512 /* labels and titles */

/* The state of one object palette, from the memory category "model
** palette".  dbox is null for a record without a window.  keywords, cml
** and the three lists of icon infos (HuxT_Icon_Info *, each with an int
** client state holding its kind) are owned. */
typedef struct NtT_Browser {
    HuxT_Dbox *dbox;
    KelT_Textlist *keywords;
    KelT_Ll_Desc *keyword_entries; /* rows of an open keyword dialog */
    HuxT_Dbox *configure_dbox;     /* the open configure dialog, or null */
    NtT_Cml *cml;
    KelT_Ll_Desc *node_icons;
    KelT_Ll_Desc *link_icons;
    KelT_Ll_Desc *subnet_icons;
} NtT_Browser;

extern KelT_Catmem_Desc *NtI_Browser_Desc;
/* Registers the category on first use; null when memory runs out. */
KelT_Catmem_Desc *nt_browser_desc_get(void);
void nt_browser_state_build(NtT_Browser *browser_ptr);
void nt_browser_state_create_from_keywords(NtT_Browser *browser);
void nt_browser_state_create_from_cml(NtT_Browser *browser_ptr);
void nt_browser_state_node_icons_add(NtT_Browser *browser, const char *model_name);
void nt_browser_state_link_icons_add(NtT_Browser *browser, const char *model_name);
/* Gives the record new empty node and link icon-info lists and a subnet
** list of the three subnet icons. */
void nt_browser_state_lists_init(NtT_Browser *browser_ptr);
/* Destroys a list of icon infos with each info's client state; null does
** nothing. */
void nt_browser_icon_list_destroy(KelT_Ll_Desc *icon_info_lptr);
void nt_browser_icon_info_add(KelT_Ll_Desc *icon_info_lptr, int obj_type, const char *control_name,
                              const char *icon_name, const char *display_name, const char *doc_file,
                              const char *tooltip);
int nt_browser_icon_info_order(const void *elem_a, const void *elem_b);
void *nt_browser_icon_info_state_dup(void *src_state_ptr);
/* A new list (the caller's) of every non-empty keyword of every model,
** one per keyword ignoring case, in case-insensitive order. */
KelT_Textlist *nt_browser_get_keywords(void);
/* Frees cml, the icon lists and keywords; the record stays. */
void nt_browser_state_reset(NtT_Browser *browser);
void nt_browser_state_destroy(void *state_ptr);
/* The kind an icon control carries, -1 for none. */
int nt_browser_ctl_kind(HuxT_Control *icon_ctl_ptr);

/* ------------------------------------------------------------------------
** Palette windows (nt_browser)
*/
extern KelT_Ll_Desc *NtL_Palette_List;    /* NtT_Browser *, open palettes */
extern HuxT_Bbox ntl_browser_dbox_bounds; /* where the next palette opens */
void nt_browser_title_build(NtT_Browser *browser_ptr, char *title_buf);
void nt_browser_title_set(NtT_Browser *browser_ptr); /* built, then set */
void nt_browser_create(NtT_Browser *browser_ptr);
void nt_browser_palette_destroy(void *state_ptr);
void nt_browser_controls_add(HuxT_Dbox *dbox_ptr);
void nt_browser_build_cml_list(NtT_Browser *browser_ptr, KelT_Textlist *cml_list_ptr);
int nt_browser_cml_menu(HuxT_Control *ctl_ptr);
/* Makes the palette of browser_dbox_ptr use the list chosen in the pop-up
** ctl_ptr (nothing for "unnamed"); the name goes to last_cml_name (null,
** or KELC_TFILE_NAME_MAX + 1 bytes). */
void nt_browser_cml_menu_set_new(HuxT_Control *ctl_ptr, HuxT_Dbox *browser_dbox_ptr,
                                 char *last_cml_name);
void nt_browser_refresh_from_state(NtT_Browser *browser_ptr);
void nt_browser_rebuild_set(void);
int nt_browser_ctl_is_node(HuxT_Control *icon_ctl_ptr);
int nt_browser_ctl_is_subnet(HuxT_Control *icon_ctl_ptr);
/* Shows the palette's subnet, node and link icon infos, in that order. */
void nt_browser_icons_refresh(HuxT_Dbox *browser_dbox_ptr);

/* ------------------------------------------------------------------------
** The keyword dialog (nt_browser_keyword): "Modify Keywords" over the
** keyword list of any NtT_Browser record, a palette's or one without a
** window.  Its OK procedure, the caller's, calls
** nt_browser_keyword_ok_generic first (which destroys the dialog); a
** caller that registers the dialog as a dependant of its own dialog
** (Hux_Dbox_Depend_Register) reaches that one as the keyword dialog's
** parent, to be read before the core runs.
*/
#define NTC_BROWSER_KEYWORD_SIZE 256
typedef struct NtT_Browser_Keyword_Entry {
    char keyword[NTC_BROWSER_KEYWORD_SIZE];
    int set; /* 1 set, 0 not set */
} NtT_Browser_Keyword_Entry;
extern const char *const NtI_Browser_Keyword_Column_Titles[2];
extern char NtI_Browser_Keyword_Cell_Text[NTC_BROWSER_KEYWORD_SIZE];
/* Opens the dialog at position (x, y) over browser's keywords; the
** dialog, or null (no message) when an entry cannot be allocated or a
** keyword dialog is already open over the record. */
HuxT_Dbox *nt_browser_keyword_dbox_create_generic(NtT_Browser *browser, HuxT_Ctl_Proc ok_proc,
                                                  const int position[2]);
/* Stores the set keywords, sorted case-insensitively, as the record's new
** keyword list and destroys the dialog: 0 when the list changed (another
** count, or a line that differs ignoring case), 1 when not. */
int nt_browser_keyword_ok_generic(HuxT_Control *ok_ctl_ptr);
int nt_browser_keyword_cancel(HuxT_Control *cancel_ctl_ptr);
void nt_browser_keyword_bboxes_configure(HuxT_Dbox *dbox_ptr, int num_visible);
void nt_browser_keyword_table_width_estimate(int table_width[2], const KelT_Textlist *inc_lptr,
                                             const KelT_Textlist *not_inc_lptr);
int nt_browser_keyword_table_left(HuxT_Control *ctl_ptr, int row, int col);
const char *nt_browser_keyword_table_display(HuxT_Control *ctl_ptr, int row, int col);
int nt_browser_keyword_entries_sort_inc(const void *entry1_ptr, const void *entry2_ptr);
int nt_browser_keyword_entries_sort(const void *entry1_ptr, const void *entry2_ptr);
int nt_browser_keyword_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *ev_ptr);
/* Frees a list of keyword entries with its entries; null does nothing. */
void nt_browser_keyword_entries_free(KelT_Ll_Desc *entries);

/* ------------------------------------------------------------------------
** The palette's configure dialog (nt_browser_configure) and the editing
** of its custom model list (nt_browser_cml_edit).  While the dialog is
** open the palette is in edit mode.  The state record is the dialog's;
** the palette is its parent.
*/
typedef struct NtT_Browser_Configure_State {
    NtT_Browser *saved_state;      /* the palette as it was at the opening */
    int modified;                  /* 1: the list changed since chosen or saved */
    int list_mode;                 /* 1: by a custom model list, 0: by keywords */
    KelT_Textlist *saved_keywords; /* what keyword mode gives the palette */
    HuxT_Dbox_Proc saved_dbox_proc; /* the palette's procedure 1 at the opening */
    KelT_Textlist *link_choices;   /* while the link pick list is up, else null */
    KelT_Textlist *node_choices;   /* while the node pick list is up, else null */
    /* Our own: */
    NtT_Browser *browser;          /* the palette's state */
    HuxT_Dbox *link_pick;          /* the open pick lists, or null */
    HuxT_Dbox *node_pick;
    HuxT_Dbox *keyword_dbox;       /* the keyword dialog opened by "Modify..." */
    char opening_popup[KELC_TFILE_NAME_MAX + 1]; /* the palette pop-up's item then */
    char chosen_list[KELC_TFILE_NAME_MAX + 1];   /* chosen in the palette's pop-up since, or "" */
} NtT_Browser_Configure_State;

/* What a procedure of a configure dialog works on: the dialog, its state
** record and its palette's state.  1, or 0 (ctx untouched) when the
** dialog has no state or no palette. */
typedef struct NtT_Browser_Configure_Ctx {
    HuxT_Dbox *dbox;
    NtT_Browser_Configure_State *state;
    NtT_Browser *browser;
} NtT_Browser_Configure_Ctx;
int nt_browser_configure_ctx(HuxT_Dbox *configure_dbox_ptr, NtT_Browser_Configure_Ctx *ctx);

int nt_browser_configure(HuxT_Control *ctl_ptr);
int nt_browser_configure_keyword_sw(HuxT_Control *ctl_ptr);
int nt_browser_configure_cml_sw(HuxT_Control *ctl_ptr);
int nt_browser_configure_modify_keywords(HuxT_Control *ctl_ptr);
int nt_browser_configure_modify_keywords_ok(HuxT_Control *ok_ctl_ptr);
int nt_browser_configure_cml_menu(HuxT_Control *ctl_ptr);
int nt_browser_configure_ok(HuxT_Control *ctl_ptr);
int nt_browser_configure_cancel(HuxT_Control *ctl_ptr);
int nt_browser_configure_close_save_confirm(const char *cml_name, void *browser_ptr);
void nt_browser_configure_save_cancel(void *browser_ptr);
/* Opens the list file write prompt of the palette (the palette disabled
** until it ends) with confirm as its confirm procedure. */
void nt_browser_configure_save_prompt(NtT_Browser *browser_ptr, HuxT_Tfile_Confirm_Proc confirm);
/* Writes the palette's list as the list file cml_name, then makes the
** palette's keywords name it: 1, or -1 with a message box (the palette's
** keywords, pop-up and title unchanged, no file half written). */
int nt_browser_configure_save_cml_core(const char *cml_name, NtT_Browser *browser_ptr);
void nt_browser_configure_close_final(HuxT_Dbox *configure_dbox_ptr, NtT_Browser *browser_ptr);
int nt_browser_configure_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *ev_ptr);
/* A copy of the palette state from the category "model palette"; null
** when memory runs out. */
NtT_Browser *nt_browser_state_copy(NtT_Browser *browser_ptr);
/* Copies src into dst (whose own lists the caller freed): 1, or -1 when
** the list copy fails.  keyword_entries is not copied. */
int nt_browser_state_transfer(const NtT_Browser *src, NtT_Browser *dst);
void nt_browser_obj_create_mode_set(NtT_Browser *browser_ptr, HuxT_Dbox_Proc button_proc);
void nt_browser_obj_edit_mode_set(NtT_Browser *browser_ptr, HuxT_Dbox_Proc button_proc);
void nt_browser_configure_cml_unnamed_set(NtT_Browser *browser_ptr,
                                          NtT_Browser_Configure_State *state_ptr);
int nt_browser_configure_dbox_left(HuxT_Dbox *browser_dbox_ptr, HuxT_Dbox_Event_Record *event);
int nt_browser_configure_sel_obj(HuxT_Control *icon_ctl_ptr);
/* A list chosen in the palette's own pop-up while it is being configured. */
void nt_browser_configure_palette_list_chosen(NtT_Browser *browser_ptr, const char *cml_name);
/* The steps after every change of the palette's icons while it is being
** configured: the configure dialog active (redrawn when it overlaps the
** palette) and the palette in edit mode again. */
void nt_browser_configure_edit_tail(NtT_Browser *browser_ptr);
/* In a pop-up: makes the item equal to name current, or puts name first
** and makes it current; removes every item equal to name. */
void nt_browser_popup_name_current(HuxT_Control *popup, const char *name);
void nt_browser_popup_remove(HuxT_Control *popup, const char *name);
/* Closes the pick lists of the configure dialog (before the palette's list
** is replaced under them): the palette is enabled again. */
void nt_browser_configure_picks_close(NtT_Browser_Configure_State *state_ptr);

int nt_browser_configure_cml_cut(HuxT_Control *ctl_ptr);
int nt_browser_configure_cml_clear(HuxT_Control *ctl_ptr);
int nt_browser_configure_cml_links(HuxT_Control *ctl_ptr);
int nt_browser_configure_cml_nodes(HuxT_Control *ctl_ptr);
void nt_browser_configure_links_pvase_ok(HuxT_Dbox *configure_dbox_ptr);
void nt_browser_configure_nodes_pvase_ok(HuxT_Dbox *configure_dbox_ptr);
void nt_browser_configure_pvase_cancel(HuxT_Dbox *configure_dbox_ptr);
void nt_browser_configure_links_pvase_destroy(HuxT_Dbox *configure_dbox_ptr);
void nt_browser_configure_nodes_pvase_destroy(HuxT_Dbox *configure_dbox_ptr);
int nt_browser_configure_cml_save(HuxT_Control *ctl_ptr);
int nt_browser_configure_save_confirm(const char *cml_name, void *browser_ptr);

/* ------------------------------------------------------------------------
** Creating network objects from an icon (nt_browser_create)
*/
int nt_browser_net_obj_create(HuxT_Control *ctl_ptr);
int nt_browser_net_obj_view(HuxT_Control *ctl_ptr);
/* The node model description view (palette/nt_node_view.cpp) of the
** palette icon's model (the control's name): -1 when it has none, else 1. */
int nt_node_view_op(HuxT_Control *ctl_ptr);
/* Opens the read-only description view of the node or derived node model
** of that name: 1, or -1 (reported) when it cannot be read. */
int nt_node_view(const char *model_name);

/* ------------------------------------------------------------------------
** The derived node model editor (palette/nt_node_edit.cpp)
*/
/* Where the next derived model editor or model view opens. */
extern HuxT_Point NtI_Dmod_Dbox_Location;
/* Edits the derived node model file of that name (kind 49), or, with an
** empty or null name, derives a new model from the prepared record (its
** parent name, comments, keywords and model data filled), which the
** editor takes over.  Reports and opens nothing when a model cannot be
** read. */
void nt_node_edit(const char *model_name, ObjT_Deriv_Mod *deriv_mod_ptr);
/* Marks the editor changed (1: "Save..." the default button) or not. */
void nt_node_edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed);

/* ------------------------------------------------------------------------
** The link model description view and the derived link model editor
** (palette/nt_link_view.cpp, palette/nt_link_edit.cpp): the node ones'
** twins on link models (kinds 50 and 51)
*/
/* Where the next link model view or derived link model editor opens. */
extern HuxT_Point NtI_Link_Dbox_Location;
/* The view of the palette icon's link model (the control's name): -1 when
** it has none, else 1. */
int nt_link_view_op(HuxT_Control *ctl_ptr);
/* Opens the read-only description view of the link or derived link model
** of that name: 1, or -1 (reported) when it cannot be read. */
int nt_link_view(const char *model_name);
/* As nt_node_edit, on derived link models. */
void nt_link_edit(const char *model_name, ObjT_Deriv_Mod *deriv_mod_ptr);
void nt_link_edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed);

/* ------------------------------------------------------------------------
** Verification (verify/nt_verify.cpp): the section dumps of a site, a link
** and a model under an option, the element procedures, the click handler,
** the translator and the startup wizard's dump
*/
void nt_verify_site_dump(const char *pref, NtT_Site *state_ptr, const char *option,
                         KelT_Textlist *tl_ptr);
void nt_verify_link_dump(const char *pref, NtT_Link *state_ptr, const char *option,
                         KelT_Textlist *tl_ptr);
void nt_verify_model_dump(const char *pref, NtT_Model *state_ptr, const char *option,
                          KelT_Textlist *tl_ptr);
void nt_verify_function_node(void *state_ptr, KelT_Textlist *tl_ptr);
void nt_verify_function_link(void *state_ptr, KelT_Textlist *tl_ptr);
void nt_verify_function_clipboard(void *state_ptr, KelT_Textlist *tl_ptr);
void nt_verify_function_model(void *state_ptr, KelT_Textlist *tl_ptr);
void nt_verify_function_state(void *state_ptr, KelT_Textlist *tl_ptr);
void nt_verify_left(void);
void nt_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr);
void Nt_Verify_Swiz_Dump(const char *pref, NtT_Swiz_Data *state_ptr, KelT_Textlist *tl_ptr);

/* ========================================================================
** Collection (collect/): progress, node locate, logical selection,
** hierarchical names and aliases, the alias file and dialog, the report
** and the summary
*/
/* The progress procedure nt_progress_register gives a model. */
void nt_progress_state_update(void *title, int n);

/* Node locate (nt_locate) */
void nt_locate_bounds_calc(void);
HuxT_Dbox *nt_locate_dbox_create(void);
void nt_locate_deselect_all(void);
int nt_locate_row_order(const void *a, const void *b);
int nt_locate_find(HuxT_Control *ctl);
int nt_locate_apply(HuxT_Control *ctl);
int nt_locate_cancel(HuxT_Control *ctl);
int nt_locate_ok(HuxT_Control *ctl);

/* Logical selection (nt_logic, nt_logic_sel).  One row of the criteria
** table. */
typedef struct NtT_Logic_Criterion {
    int prop;         /* 1 "Require", 0 "Consider" */
    char *attr_name;  /* owned dynamic text */
    int comp;         /* index into the comparison list */
    char *value_text; /* owned dynamic text; emptied when the name changes */
    ObjT_Attr_Value value;
} NtT_Logic_Criterion;
/* The installed environment's state, or null. */
NtT_Logic_State *nt_logic_state(void);
void nt_logic_init(void);
/* The dialog of the state (its dialog state, read by its destroy handler). */
HuxT_Dbox *nt_logic_dbox_create(NtT_Logic_State *state);
void nt_logic_bounds_calc(void);
/* The rectangle a control was laid out in (the layout's statics), or null. */
const HuxT_Bbox *nt_logic_control_bounds(const char *name);
int nt_logic_ckbox_get(HuxT_Dbox *dbox, const char *name);
KelT_Textlist *nt_logic_prop_tl(void);
KelT_Textlist *nt_logic_comp_tl(void);
KelT_Textlist *nt_logic_none_tl(void);
KelT_Textlist *nt_logic_name_tl(void);
KelT_Textlist *nt_logic_val_tl(int row);
const char *nt_logic_prop_to_text(int prop);
int nt_logic_text_to_prop(const char *text);
int nt_logic_text_to_comp(const char *text);
int nt_logic_row_valid(int row);
AttrT_Def *nt_logic_attr_desc(int row);
void nt_logic_site_update(NtT_Logic_State *state);
void nt_logic_sel_data_build(ObjT_Sel_Data *sel_data);
void nt_logic_sel_crit_apply(void);
int nt_site_in_scope(NtT_Site *site, NtT_Site *current, int cur, int child, int other);
int nt_site_ancestor(NtT_Site *site, NtT_Site *subnet);
int nt_link_in_scope(NtT_Link *link, NtT_Site *current, int cur, int child, int other);
int nt_link_ancestor(NtT_Link *link, NtT_Site *subnet);

/* Hierarchical names and aliases (nt_hname) */
/* nt_site_hname_get (links/nt_links.h) gives the hierarchical names. */
int Nt_Hname_Site_Pair_Sort(const void *a, const void *b);
void Nt_Aliases_Delete(KelT_Ll_Desc *pairs);
/* Frees one alias pair with its name pair and alias list. */
void nt_hname_alias_pair_free(NtT_Hname_Alias_Pair *pair);

/* The alias file (nt_alias_file) */
void nt_aliases_export_to_text(const char *path);
KelT_Ll_Desc *nt_aliases_import_from_text(const char *path, int overwrite);
char *nt_aliases_get_default_filename(const char *folder);
void nt_aliases_missing_nodes_report(KelT_Textlist *missing);

/* The summary (nt_csv): the name of the next summary file, created empty
** in the temporary directory, into path (at least 1024 bytes); 1, or -1. */
int nt_csv_file_create(char *path, size_t size);
int nt_csv_rep_generate(NtT_Model *model, KelT_File *fdesc, const KelT_Textlist *node_summary,
                        const KelT_Textlist *link_summary, const KelT_Textlist *node_detail,
                        const KelT_Textlist *link_detail, const char *node_tooltip_alias,
                        const char *link_tooltip_alias);

/* The export to the diagram program (nt_visio): copies the drawing
** template into export_path and starts the export program on the saved
** model file of that name, or, while another export runs, has it wait for
** that one: 1 started or waiting (its completion reports the end),
** -1 when the template could not be copied, the model has no file or the
** program could not be started (each shown in a message). */
int nt_visio_net_export(const char *net_name, double page_width, double page_height,
                        const char *export_path);
/* The export program's completion: the message of its end, then the start
** of the next export that waits for it. */
void nt_visio_export_cb(void *handler_data, int child_status);
/* The first text of the export program's error file into err_str (at most
** size - 1 bytes; "" when there is no readable text). */
void nt_visio_err_read(char *err_str, size_t size);
/* Closes the export dialogs opened over the window env (it is closing). */
void nt_visio_env_close(NtT_Env_State *env);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* Links, transceivers, link consistency and Check Links. */
#include "links/nt_links.h"

#endif /* NT_INT_H */
