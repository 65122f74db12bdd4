/*
** The process editor's internals: the library globals, the functions the
** editor's sources share and the editor's description for the skeleton.
** Nothing here is exported.
*/
#ifndef PR_INT_H
#define PR_INT_H

#include "cavo.h"
#include "edskel.h"
#include "pr.h"
#include "yargfx.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Library globals (the window installed last)
*/
extern PrT_Env_State *PrI_Env_State_Ptr;
extern PrT_Model *PrI_Model_Ptr;
extern PrT_Select_State *PrI_Select_State_Ptr;
extern PrT_Clipboard PrI_Clipboard;
extern char PrI_Clipboard_Suffix[512];
extern HuxT_Point PrI_Org;      /* (0, 0), never changed */
extern HuxT_Point PrI_Hndl_Org; /* the handlers' origin: (0, 0) */
extern int PrI_Current_Color;
extern HuxT_Rect PrI_State_Rect; /* 0, 0, 60, 60 */
extern HuxT_Path PrI_Trans_Path;
extern PrT_Transition *PrI_Current_Trans_Ptr;
extern HuxT_Point PrI_Pr_Attr_Dbox_Location;

/* The process editor as the skeleton sees it. */
extern const EdsT_Editor PrI_Editor;

/* The distance under which a point hits a state and a state is occupied. */
#define PRC_STATE_RADIUS 30.0

/* ------------------------------------------------------------------------
** Environment (pr_env.cpp)
*/
/* Marks the model changed: saved and backed_up 0. */
void pr_model_changed(PrT_Model *model);
/* Empties the model: destroys its annotations and frees the rest. */
void pr_model_empty(PrT_Model *model);
/* Builds the interface attribute assignments of an empty model. */
void pr_model_assigns_build(PrT_Model *model);
/* The six blocks' pad rectangles from (50, 50, 50 + W, 50 + H), +30 each. */
void pr_model_edarea_init(PrT_Model *model);
/* Draws the current model: 0. */
int pr_curmod_draw(void);
/* Selection marks, each drawn off and on again. */
void pr_state_set_selection(PrT_State *state, int mark);
void pr_transition_set_selection(PrT_Transition *transition, int mark);
/* The object's "name" into text (OBJC_TEXT_SIZE); "" when none. */
void pr_object_name_get(ObjT_Object *obj, char *text);

/* ------------------------------------------------------------------------
** Annotation services (pr_annot.cpp)
*/
void pr_new_annot_obj(AnnotT_Obj *aobjptr);
int pr_annot_name_exists(const char *name);
void pr_dimen_trans(int id, double *ratio);
int pr_id_get(void);
void pr_dimensions_get(HuxT_Bbox *box);
void pr_org_get(HuxT_Point *org);
HuxT_Dbox **pr_palette_ptr_get(void);
AnnotT_Obj *pr_annot_obj_find(PrT_Model *model, HuxT_Point *point);
AnnotT_Obj *pr_annot_obj_mark_find(PrT_Model *model, HuxT_Point *point, int *handle);
void pr_annot_locplist_obj_add_mask(HuxT_Locplist *list, AnnotT_Obj *annotation, int colour,
                                    int mask);

/* ------------------------------------------------------------------------
** Model files (pr_file.cpp)
*/
void pr_model_read_confirm(const char *name);
int pr_model_write_confirm(const char *name, void *unused);
int pr_model_write_and_update_cache(void *model);
void pr_model_clear_confirm(void);
void pr_quit_core(void);

/* ------------------------------------------------------------------------
** States and transitions (pr_state.cpp)
*/
int pr_state_locate(void);
void pr_init_state_locate(void);
int pr_state_find_init(PrT_Model *model, PrT_State **result);
int pr_trans_src_test(HuxT_Point *point);
int pr_trans_dest_test(HuxT_Point *point);
void pr_transition_create_path(HuxT_Path *path);
void pr_transition_abort_path(void);
/* Starts the path input of a new (mode 0) or redefined (1) transition. */
void pr_transition_path_start(PrT_Transition *transition, int mode);
/* Default names into name (512 characters). */
void pr_state_new_name(char *name);
void pr_transition_new_name(char *name);
int pr_state_name_exists(const char *name);
int pr_transition_name_exists(const char *name);
int pr_state_pos_occupied(HuxT_Point *point);
void pr_selected_move(PrT_Select_State *select_state);
/* The state named name in the current model, or null. */
PrT_State *pr_state_by_name(const char *name);

/* ------------------------------------------------------------------------
** Code blocks, pads, dialogs and hit tests (pr_block.cpp)
*/
void pr_tl_area_open(PrT_Tl_Area *area);
int pr_tl_area_save(HuxT_Dbox *pad, PrT_Tl_Area *area);
int pr_tl_area_cancel(HuxT_Dbox *pad, PrT_Tl_Area *area);
/* Closes the open pads of the model's blocks (its window closes or its
** blocks are replaced), without their callbacks. */
void pr_tl_area_close_all(PrT_Model *model);
PrT_State *pr_state_find(PrT_Model *model, HuxT_Point *point);
PrT_Transition *pr_transition_find(PrT_Model *model, HuxT_Point *point);

/* ------------------------------------------------------------------------
** Selection (pr_select.cpp)
*/
void pr_select_proc(PrT_Select_State *st);
int pr_deselect_proc(PrT_Select_State *st);
void pr_select_state_toggle_selection(PrT_Select_State *st);
void pr_deselect_all_excpet(PrT_Model *model, PrT_Select_State *st);
void pr_select_complete_first_click(PrT_Select_State *st);
void pr_select_double_click_canceled(void);
void pr_select_area(void);
int pr_trans_label_move(void);
void pr_trans_label_locate(void);
int pr_trans_label_hit_test(PrT_Transition *transition, HuxT_Point *point);

/* ------------------------------------------------------------------------
** Clipboard (pr_clip.cpp)
*/
void pr_clipboard_init(PrT_Clipboard *clip);
void pr_clipboard_reset(PrT_Clipboard *clip);
PrT_State *pr_state_copy(PrT_State *state);
PrT_Transition *pr_transition_copy(PrT_Transition *transition);
void pr_selected_to_list(void *model, KelT_Ll_Desc *list);
/* Fills both clipboards from the selection: 1, or -1 when nothing was
** selected. */
int pr_selected_to_clipboard(PrT_Clipboard *clip, AnnotT_Clipboard *aclip, int copy, int cut,
                             int or_option, int message);
void pr_clipboard_locate(PrT_Clipboard *clip, AnnotT_Clipboard *aclip, HuxT_Displace_Proc place,
                         PrT_Select_State *st, int options);
void pr_clipboard_redraw_place(int dx, int dy);
int pr_state_unsel_pos_occupied(HuxT_Point *point);
/* Frees a move's temporary clipboards without touching what they list. */
void pr_clipboard_release_temp(PrT_Clipboard *clip, AnnotT_Clipboard *aclip);

/* ------------------------------------------------------------------------
** Verification (pr_verify.cpp): the section dumps of a state, a
** transition and a model under an option, a code block's dump, the
** element procedures, the click handler and the translator
*/
void pr_verify_state_dump(const char *pref, PrT_State *state, const char *option,
                          KelT_Textlist *tl_ptr);
void pr_verify_transition_dump(const char *pref, PrT_Transition *transition, const char *option,
                               KelT_Textlist *tl_ptr);
void pr_verify_model_dump(const char *pref, PrT_Model *model, const char *option,
                          KelT_Textlist *tl_ptr);
void Pr_Verify_Tl_Area_Dump(const char *pref, PrT_Tl_Area *area, KelT_Textlist *tl_ptr);
void pr_verify_function_state(void *state_ptr, KelT_Textlist *tl_ptr);
void pr_verify_function_transition(void *state_ptr, KelT_Textlist *tl_ptr);
void pr_verify_function_clipboard(void *state_ptr, KelT_Textlist *tl_ptr);
void pr_verify_function_model(void *state_ptr, KelT_Textlist *tl_ptr);
void pr_verify_left(void);
void pr_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PR_INT_H */
