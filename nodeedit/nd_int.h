/*
** The node editor's internals: the library globals, the functions the
** editor's sources share, the editor's description for the skeleton, and
** the indexes of names and ports that keep default naming and port choice
** from rescanning the model.  Nothing here is exported.
*/
#ifndef ND_INT_H
#define ND_INT_H

#include "edskel.h"
#include "nd.h"
#include "yargfx.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Library globals (the window installed last)
*/
extern NdT_Env_State *NdI_Env_State_Ptr;
extern NdT_Select_State *NdI_Select_State_Ptr;
extern int NdI_Current_Color; /* 63: the toolkit's selection colour */
extern HuxT_Point NdI_Org;    /* canvas origin of every drawing */
extern HuxT_Point NdI_Hndl_Org;
extern NdT_Connection *NdI_Current_Conn_Ptr; /* the connection being drawn */
extern HuxT_Path NdI_Connection_Path;
extern HuxT_Point NdI_Pr_Attr_Dbox_Location;
extern HuxT_Rect NdI_Module_Rect; /* 0, 0, 32, 32 */

/* ------------------------------------------------------------------------
** Environment (nd_env.cpp)
*/
void nd_module_set_selection(NdT_Module *module, int mark);
void nd_connection_set_selection(NdT_Connection *connection, int mark);
/* A copy of the module (its own attribute object), or null. */
NdT_Module *nd_module_copy(NdT_Module *mptr);
/* A copy of the connection (its own path and attribute object), or null. */
NdT_Connection *nd_connection_copy(NdT_Connection *cptr);
/* Closes the model's open dialogs that answer later (promotion,
** self-description, model attributes, and the interfaces dialog when the
** model is the installed one's): none may outlive the model's content. */
void nd_model_dialogs_close(NdT_Model *model);
/* Empties the model: closes its dialogs, destroys its annotations, frees the rest
** (nd_model_free) and forgets its indexes. */
void nd_model_empty(NdT_Model *model);
/* Builds the model's core assignment list (the promoted attributes of a
** network node) into assignments. */
void nd_model_assignments_build(NdT_Model *model);
/* What an empty node model holds once nd_model_init made it: the three
** default node type icons and the assignments list. */
void nd_model_defaults_set(NdT_Model *model);

/* ------------------------------------------------------------------------
** Self-description palette (nd_selfdesc.cpp)
*/
struct NdT_Selfdesc_State;
/* Copies src into dst with every "<var>" replaced by "<from..to>" (bounds
** written with padding digits); dst, or null when either is null. */
char *nd_selfdesc_portgroup_name_expand(const char *src, char *dst, const char *var, int from,
                                        int to, int padding);
/* name, or the first "name_<n>" (n from 1) that no control of the dialog
** bears, into out. */
void nd_dbox_icon_ctl_name_unique(HuxT_Dbox *dbox, const char *name, char *out, size_t size);
/* 1 (after its message) when the port set's range overlaps another port
** set's of the icons with the same transmitter or receiver name, else 0. */
int nd_dbox_selfdesc_port_overlap_check(struct NdT_Selfdesc_State *state, KelT_Ll_Desc *icons);
/* Closes the model's open self-description palette (nothing stored). */
void nd_selfdesc_dialog_close(NdT_Model *model);

/* ------------------------------------------------------------------------
** Node Interfaces (nd_intf.cpp)
*/
/* The attributes a node of the model can offer as interface attributes:
** the promoted attributes of a network node, then those the model's
** modules promote (new definitions, listed in *promoted_out as well), in
** name order.  Null when memory runs out.  Freed with
** nd_intf_attr_defs_free. */
KelT_Ll_Desc *nd_intf_attr_defs(NdT_Model *model, KelT_Ll_Desc **promoted_out);
void nd_intf_attr_defs_free(KelT_Ll_Desc *defs, KelT_Ll_Desc *promoted);

/* The node editor as the skeleton sees it. */
extern const EdsT_Editor NdI_Editor;

/* ------------------------------------------------------------------------
** Annotation services (nd_annot.cpp)
*/
void nd_new_annot_obj(AnnotT_Obj *aobjptr);
int nd_new_name_obj(AnnotT_Obj *aobjptr, const char *name_template, int count);
int nd_annot_name_exists(const char *name);
void nd_dimensions_get(HuxT_Bbox *bbox_ptr);
void nd_org_get(HuxT_Point *org_ptr);
HuxT_Dbox **nd_palette_ptr_get(void);
AnnotT_Obj *nd_annot_obj_find(NdT_Model *model, HuxT_Point *vpptr);
AnnotT_Obj *nd_annot_obj_mark_find(NdT_Model *model, HuxT_Point *vpptr, int *handle);
void nd_annot_locplist_obj_add_mask(HuxT_Locplist *location_list, AnnotT_Obj *annotation,
                                    int colour, int mask);

/* ------------------------------------------------------------------------
** Modules and names (nd_module.cpp)
*/
void nd_module_create_locate(int kind);
int nd_module_locate(void);
void nd_connectivity_sel(void);
/* Default names into name_out (room for 512 characters). */
void nd_module_new_name(NdT_Module *module, char *name_out);
void nd_connection_new_name(NdT_Connection *connection, char *name_out);
int nd_object_name_exists(const char *name);
int nd_module_name_exists(const char *name);
int nd_connection_name_exists(const char *name);
int nd_module_pos_occupied(HuxT_Point *point);
int nd_module_unsel_pos_occupied(HuxT_Point *point);
/* The box a module takes: its icon's size centred on its position (32 by
** 32 without an icon). */
HuxT_Bbox nd_module_icon_box(const NdT_Module *module);
/* The name template of a module kind or connection type, or null. */
const char *nd_module_template(int kind);
const char *nd_connection_template(int type);
/* The object's "name" into text (OBJC_TEXT_SIZE); "" when none. */
void nd_object_name_get(ObjT_Object *obj, char *text);

/* ------------------------------------------------------------------------
** Connections (nd_conn.cpp)
*/
int nd_connection_create(int conn_type, AttrT_Def *attr_def_ptr, int attr_count,
                         HuxT_Path_Valid_Proc src_valid, HuxT_Path_Valid_Proc dest_valid,
                         int style1, int style2, int style3, int color);
void nd_connection_create_path(HuxT_Path *pathptr);
int nd_stream_src_valid(HuxT_Point *vpptr);
int nd_stream_dest_valid(HuxT_Point *vpptr);
int nd_stat_src_valid(HuxT_Point *vpptr);
int nd_stat_dest_valid(HuxT_Point *vpptr);
int nd_assoc_src_valid(HuxT_Point *vpptr);
int nd_assoc_dest_valid(HuxT_Point *vpptr);
void nd_conn_last_occupied(int conn_type, int module_id, int direction, int *last_occ_ptr);
void nd_conn_first_available(int conn_type, int module_id, int direction, int *index_ptr);
int nd_conn_available(int conn_type, int module_id, int direction, int index);
void nd_stream_last_occupied(int module_id, int direction, int *last_occ_ptr);
void nd_stream_first_available(int module_id, int direction, int *index_ptr);
int nd_stream_available(int module_id, int direction, int index);
void nd_stat_last_occupied(int module_id, int direction, int *last_occ_ptr);
void nd_stat_first_available(int module_id, int direction, int *index_ptr);
int nd_stat_available(int module_id, int direction, int index);
/* Fills list (emptied first) with the free stream ports of one end. */
void nd_stream_list_build(int module_id, int strm_type, KelT_Textlist *list_ptr, int extent);
NdT_Connection *nd_connection_find(NdT_Model *ndmptr, HuxT_Point *vpptr);
/* The compound attribute of a module kind's submodules: "subqueue" (queue,
** external system), "channel" (the six transmitter and receiver kinds),
** or null. */
const char *nd_submodule_word(int type);

/* ------------------------------------------------------------------------
** Clipboard (nd_clip.cpp) and moving the selection (nd_move.cpp).  The
** node editor clipboard holds modules and connections; the annotations of
** the same Copy or Cut go to the annotation clipboard shared by every
** editor.  The clipboard owns its records, except the temporary one of a
** move, which holds the model's own.
*/
typedef struct NdT_Clipboard {
    KelT_Ll_Desc *modules;     /* NdT_Module *, in the order added */
    KelT_Ll_Desc *connections; /* NdT_Connection * */
    double time_stamp; /* of the last reset, or the shared clipboard's time
                          at the Copy or Cut that filled it */
} NdT_Clipboard;

/* One clipboard for every node editor window; the naming suffix last
** typed at the "naming suffix>" prompt. */
extern NdT_Clipboard NdI_Clipboard;
extern char NdI_Clipboard_Suffix[512];

KelT_Ll_Desc *nd_clipboard_modlist(NdT_Clipboard *cbptr);
KelT_Ll_Desc *nd_clipboard_connlist(NdT_Clipboard *cbptr);
/* Empties both lists (freeing nothing) and stamps the clipboard now. */
void nd_clipboard_init(NdT_Clipboard *cbptr);
/* Frees every module and connection held, then nd_clipboard_init. */
void nd_clipboard_reset(NdT_Clipboard *cbptr);
/* Appends the attribute objects of the selected modules, connections and
** annotations of the model (each group in model order). */
void nd_selected_to_list(NdT_Model *model_ptr, KelT_Ll_Desc *sel_obj_ptr);
/* Fills the two clipboards from the selection: copies (copy_option), the
** model's records taken out of it (cut_option), or the model's records
** left in place (neither: a move).  A connection goes along when both its
** ends go (attach_option 0) or one does (1).  msg_option: the count
** message. */
void nd_selected_to_clipboard(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr, int copy_option,
                              int cut_option, int attach_option, int msg_option);
void nd_clipboard_paste(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr);
/* The floating placement of the clipboards' contents; handler(dx, dy)
** runs with the dragged offset.  sel_state_ptr (may be null) names the
** object drawn with a mark; bit 0 of options: a paste. */
void nd_clipboard_locate(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr, HuxT_Displace_Proc handler,
                         NdT_Select_State *sel_state_ptr, int options);
void nd_clipboard_place(int dx, int dy);
void nd_clipboard_display(void);
/* Adds copies of the clipboards' contents to the current model, their
** names followed by suffix: 1, or -1 when a check refused (nothing
** added). */
int nd_clipboard_draw(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr, const char *suffix,
                      int msg_option);
/* Moves every module and connection point of the clipboard and every
** annotation of the annotation clipboard by (dx, dy). */
void nd_clipboard_shift(NdT_Clipboard *cbptr, AnnotT_Clipboard *acbptr, int dx, int dy);
/* The module of the current model, selected ones left out when
** unselected_only, whose icon box holds the point: for every point of
** the list at once, in time linear in the modules and points.  hits[i]
** is 1 when points[i] is occupied. */
void nd_positions_occupied(const HuxT_Point *points, int count, bool unselected_only, int *hits);

void nd_selected_move(NdT_Select_State *sel_state_ptr);
void nd_clipboard_redraw_place(int dx, int dy);
/* Frees the temporary clipboards of a move whose drop never came. */
void nd_move_abandoned_free(void);

/* ------------------------------------------------------------------------
** Selection (nd_select.cpp)
*/
void nd_select_proc(NdT_Select_State *state);
int nd_deselect_proc(NdT_Select_State *state);
void nd_select_state_toggle_selection(NdT_Select_State *state);
void nd_deselect_all_excpet(NdT_Model *model, NdT_Select_State *state);
void nd_select_obj_down_click_select_process(int currently_selected, int *allow_movement_ptr,
                                             int *selection_changed_ptr);
void nd_select_complete_first_click(NdT_Select_State *state);
void nd_select_double_click_canceled(void);
void nd_select_area(void);
int nd_select_noop(NdT_Select_State *state);
int nd_initiate_move_proc(NdT_Select_State *state);
int nd_select_mouse_up_proc(NdT_Select_State *state);

/* ------------------------------------------------------------------------
** Attribute handlers (nd_hndl.cpp, nd_conn_hndl.cpp)
*/
void nd_default_icon_set(NdT_Module *module);
int nd_attr_strm_order(const char *a, const char *b);
/* The count handlers' work: the object's list_attr holds count objects
** made from defs (attr_count each) afterwards, or fewer when one could not
** be made. */
void ndsp_subcount_post_insert(ObjT_Object *obj, ObjT_Attr *attr, int count, const char *list_attr,
                               AttrT_Def *defs, int attr_count);
int nd_conn_redef_src_valid(HuxT_Point *vpptr);
int nd_conn_redef_dest_valid(HuxT_Point *vpptr);
int ndsp_conn_redefine_complete(HuxT_Path *path);
int ndsp_conn_redefine_abort(void);

/* The model changed (saved and backed_up 0). */
void nd_model_changed(NdT_Model *model);

/* Verification dumps and procedures (nd_verify.cpp). */
void nd_verify_node_dump(const char *pref, NdT_Module *mptr, const char *option,
                         KelT_Textlist *tl_ptr);
void nd_verify_link_dump(const char *pref, NdT_Connection *cptr, const char *option,
                         KelT_Textlist *tl_ptr);
void nd_verify_model_dump(const char *pref, NdT_Model *model, const char *option,
                          KelT_Textlist *tl_ptr);
void nd_verify_function_node(void *state_ptr, KelT_Textlist *tl_ptr);
void nd_verify_function_link(void *state_ptr, KelT_Textlist *tl_ptr);
void nd_verify_function_clipboard(void *state_ptr, KelT_Textlist *tl_ptr);
void nd_verify_function_model(void *state_ptr, KelT_Textlist *tl_ptr);
void nd_verify_left(void);
void nd_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr);

/* One object's report entry (nd_report.cpp). */
void nd_module_print_rep(NdT_Module *mptr, int verbose_report);
void nd_connection_print_rep(NdT_Connection *cptr, int verbose_report);

/* ------------------------------------------------------------------------
** Model files (nd_file.cpp)
*/
void nd_model_read_confirm(const char *name);
int nd_model_write_confirm(const char *name, void *state_ptr);
int nd_model_write_and_update_cache(void *model);
void nd_model_clear_confirm(void);
void nd_quit_core(void);

/* ------------------------------------------------------------------------
** Indexes (nd_index.cpp).  Each model has indexes of its module and
** connection names, of the names read under each default-name template,
** of its objects by kind and modules by id, and of the port indexes in
** use at each module end.  They are rebuilt from the model's lists
** whenever those lists changed under them (another list, another count)
** or an attribute value was stored since they last followed the model
** (ObjX_Attr_Store_Count), so a rename or a port edit anywhere is seen.
** The editor's own changes are reported with the _added, _update and
** _removed calls, which follow them without a rebuild; it asks the indexes
** what a new object needs before it stores that object's values.
*/
void nd_index_module_added(NdT_Model *model, NdT_Module *module);
void nd_index_module_update(NdT_Model *model, NdT_Module *module);
void nd_index_module_removed(NdT_Model *model, NdT_Module *module);
void nd_index_conn_added(NdT_Model *model, NdT_Connection *conn);
void nd_index_conn_update(NdT_Model *model, NdT_Connection *conn);
void nd_index_conn_removed(NdT_Model *model, NdT_Connection *conn);
/* Drops the model's indexes (the model is being emptied or freed). */
void nd_index_forget(NdT_Model *model);
/* How many times an index was built from its model's lists (tests). */
int nd_index_rebuild_count(void);
/* which: 1 modules, 2 connections, 3 both; the number bearing the name. */
int nd_index_name_count(NdT_Model *model, int which, const char *name);
/* Modules of the kind (is_module 1) or connections of the type (0). */
int nd_index_kind_count(NdT_Model *model, int is_module, int kind);
/* The highest n read out of a module name (is_module 1) or connection name
** by the template of that kind or type, -1 when none. */
int nd_index_template_max(NdT_Model *model, int is_module, int kind);
NdT_Module *nd_index_module_by_id(NdT_Model *model, int id);
/* Whether the box of a module (nd_module_icon_box) holds the point: the
** modules near it are found through a grid of their boxes. */
int nd_index_module_box_hit(NdT_Model *model, const HuxT_Point *point);
/* After the editor moved a module of the model: its box follows.  Unlike
** _update, this leaves the attribute values the index last saw alone. */
void nd_index_module_moved(NdT_Model *model, NdT_Module *module);
/* Port indexes in use at (type, module, direction): the highest (-1 none),
** whether one is taken, the lowest free below the highest (else highest +
** 1). */
int nd_index_port_last(NdT_Model *model, int type, int module_id, int direction);
int nd_index_port_taken(NdT_Model *model, int type, int module_id, int direction, int index);
int nd_index_port_first_free(NdT_Model *model, int type, int module_id, int direction);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ND_INT_H */
