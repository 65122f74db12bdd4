/*
** The packet format editor's internals: the library globals, the editor's
** description for the skeleton and the functions its sources share.
** Nothing here is exported.
*/
#ifndef PK_INT_H
#define PK_INT_H

#include "edskel.h"
#include "pk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Library globals (the window installed last)
*/
extern PkT_Env_State *PkI_Env_State_Ptr;
extern PkT_Model *PkI_Model_Ptr;
extern PkT_Select_State *PkI_Select_State_Ptr;
extern KelT_Ll_Desc *PkI_Clipboard; /* PkT_Field *, owned; one per library */
extern HuxT_Point PkI_Org;          /* origin of every drawing: 0, 0 */

/* The packet format editor as the skeleton sees it. */
extern const EdsT_Editor PkI_Editor;

/* ------------------------------------------------------------------------
** Files (pk_file.cpp)
*/
void pk_model_read_confirmed(const char *requested_name);
int pk_model_write_confirm(const char *name, void *state_ptr);
void pk_model_save(void);
void pk_model_clear_confirmed(void);
void pk_quit_core(void);
/* The model access library's handle of the model (a new BimT_Model). */
void *bim_pkf_model_to_db(PkT_Model *model);

/* ------------------------------------------------------------------------
** Fields on the grid (pk_field.cpp)
*/
/* The first field whose box holds the point, or null. */
PkT_Field *pk_field_find(PkT_Model *model_ptr, HuxT_Point *vp_ptr);
/* Copies x and y of src into dest and moves them toward zero onto the
** 5 by 30 grid. */
void pk_pos_snap(const HuxT_Point *src_pt_ptr, HuxT_Point *dest_pt_ptr);
/* 1 when the box (snapped, shrunk by one on each side) meets a field that
** counts: flags 0 unselected fields, 1 selected ones, else all; else 0. */
int pk_pos_occupied(const HuxT_Rect *box, int obj_select_flags);
/* The first free "field_%d" from the model's field count up, into
** name_buf (OBJC_TEXT_SIZE). */
void pk_model_new_field_name(PkT_Model *model_ptr, char *name_buf);
/* The format's indexes (pk_index.cpp), built from the field list when it
** changed under them or a value was stored since they last followed the
** model: the first field bearing the name (null when none), and whether a
** field that counts (flags as pk_pos_occupied) has a box meeting probe
** (edges included).  The editor reports its own changes: a field it
** appended (_field_added); values it stored on fields not in the list,
** nothing of the list's fields changed since the last question
** (_values_mine); fields it moved (_drop: built anew on the next
** question).  _forget drops the format's indexes (it is being freed). */
PkT_Field *pk_index_field_named(PkT_Model *model_ptr, const char *name);
int pk_index_box_occupied(PkT_Model *model_ptr, const HuxT_Bbox *probe, int obj_select_flags);
void pk_index_field_added(PkT_Model *model_ptr, PkT_Field *field_ptr);
void pk_index_values_mine(PkT_Model *model_ptr);
void pk_index_drop(PkT_Model *model_ptr);
void pk_index_forget(PkT_Model *model_ptr);
void pk_field_draw(PkT_Field *fd_ptr, const HuxT_Point *orig_ptr);
void pk_field_erase(PkT_Field *fd_ptr, const HuxT_Point *orig_ptr);
void pk_model_draw(PkT_Model *model_ptr, const HuxT_Point *orig_ptr);
void pk_draw_header(void);
int pk_curmod_draw(void);
void pk_field_locate(void);
/* The texts a field box shows and where (the layout of pk_field_draw). */
typedef struct PkT_Field_Texts {
    HuxT_Rect inner;     /* R: the inner box, texts clipped to it */
    HuxT_Point name_at;  /* top-left of the name */
    const char *size_text; /* the long or the short size text, or null */
    char long_text[32];
    char short_text[32];
} PkT_Field_Texts;
void pk_field_texts(const PkT_Field *field, const char *name, PkT_Field_Texts *out);

/* ------------------------------------------------------------------------
** Selection, moving and the clipboard (pk_select.cpp)
*/
void pk_select_proc(PkT_Field *field);
void pk_deselect_proc(PkT_Field *field);
void pk_deselect_all(void);
void pk_deselect_all_except(PkT_Field *field);
void pk_select_double_click_canceled(void);
void pk_select_complete_first_click(void);
void pk_select_area(void);
void pk_field_move(void);
void pk_field_move_locate(int delta_x, int delta_y);
void pk_selected_to_list(void *model, KelT_Ll_Desc *list);
void pk_obj_paste_locate(int delta_x, int delta_y);
void pk_obj_paste_finish(KelT_Ll_Desc *temp_objbase, const char *suffix);

/* Field lists (the clipboard and its copies). */
void pk_objbase_add(KelT_Ll_Desc *clipboard_ptr, PkT_Field *field);
void pk_objbase_clear(KelT_Ll_Desc *clipboard_ptr);
void pk_objbase_destroy(KelT_Ll_Desc *clipboard_ptr);
void pk_objbase_copy(KelT_Ll_Desc *src_ptr, KelT_Ll_Desc *dest_ptr);
int pk_objbase_selected_count(PkT_Model *model);

/* ------------------------------------------------------------------------
** Attribute handlers (pk_hndl.cpp)
*/
void pksp_hndl_edit_conv_core(ObjT_Object *objptr, int edit_type);
int pksp_edit_conv_stage_save_proc(HuxT_Dbox *dbox_ptr, void *state_ptr);
int pksp_edit_conv_stage_close_proc(HuxT_Dbox *dbox_ptr, void *state_ptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PK_INT_H */
