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
/* Ties a dialog that writes into the model when it ends to the model:
** pr_close closes it first (pr_model_dboxes_close). */
void pr_model_dbox_tie(PrT_Model *model, HuxT_Dbox *dbox);
void pr_model_dboxes_close(PrT_Model *model);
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
/* After the editor moved states of the current model: the grid of state
** positions behind pr_state_pos_occupied is built anew on its next
** question. */
void pr_state_grid_drop(void);
void pr_selected_move(PrT_Select_State *select_state);
/* The state named name in the current model, or null. */
PrT_State *pr_state_by_name(const char *name);

/* ------------------------------------------------------------------------
** Code blocks, pads, dialogs and hit tests (pr_block.cpp)
*/
void pr_tl_area_open(PrT_Tl_Area *area);
/* The same for a block of owner, which need not be the current model. */
void pr_tl_area_open_for(PrT_Model *owner, PrT_Tl_Area *area);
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
** Compilation and compile errors (pr_comp.cpp)
*/
/* One line of the generated source that the compiler reported, and where
** the user wrote it: section 1 header, 2 state variables, 3 function
** block, 5 a state's executive (enter_exit 0 enter, 1 exit, in
** state_name), 6 temporary variables, 7 diagnostic, 8 termination block;
** 0 and any other unknown.  offset is the line within it, from 0. */
typedef struct PrT_Comp_Err_Record {
    int line_num;
    char file_name[512];
    char err_str[512];
    int offset;
    int section;
    int enter_exit;
    char state_name[512];
} PrT_Comp_Err_Record;

/* Writes under name and compiles after a good write: the write's result. */
int pr_model_compile_confirm(const char *name, void *unused);
void pr_code_comp(void);
/* Reads the message file and opens the compile errors dialog on it (or
** the two pads when nothing was recognised): 1, or -1 when the file
** cannot be opened (nothing shown). */
int pr_code_comp_errors_display(const char *path, int is_c);
PrT_Comp_Err_Record *pr_comp_err_record_create(int line_num, const char *err_str,
                                               const char *file_name);
void pr_comp_err_record_destroy(PrT_Comp_Err_Record *record);
void pr_code_comp_err_record_section_fill(KelT_Ll_Desc *records);
/* The dialog takes over the records and the messages' lines (raw). */
HuxT_Dbox *pr_code_comp_err_dbox_open(KelT_Ll_Desc *records, KelT_Textlist *raw);
const char *pr_code_comp_err_table_display(HuxT_Control *table, int row, int col);
int pr_code_comp_err_table_left(HuxT_Control *table, int row, int col);
int pr_code_comp_err_table_convert(HuxT_Control *table, int row, int col, const char *text,
                                   HuxT_Value *value);
int pr_code_comp_err_table_store(HuxT_Control *table, int row, int col, HuxT_Value *value);
int pr_code_comp_err_table_filter(HuxT_Control *table, int row, int col);
void pr_code_comp_err_goto(int offset, int section, int enter_exit, const char *state_name);
PrT_Tl_Area *pr_code_comp_err_area_from_section(int section);
int pr_code_comp_err_dbox_close(HuxT_Control *ctl);
int pr_code_comp_err_dbox_cc_show(HuxT_Control *ctl);

/* ------------------------------------------------------------------------
** Report (pr_report.cpp)
*/
void pr_state_print_rep(PrT_State *state, int verbose);
void pr_transition_print_rep(PrT_Transition *transition, int verbose);

/* ------------------------------------------------------------------------
** Statistic declarations (pr_stat.cpp): the dialogs' callbacks, whose
** state is the model the dialog was opened on.
*/
void pr_stat_dbox_local_ok(void *state, KelT_Ll_Desc *list);
void pr_stat_dbox_local_cancel(void *state, KelT_Ll_Desc *list);
void pr_stat_dbox_global_ok(void *state, KelT_Ll_Desc *list);
void pr_stat_dbox_global_cancel(void *state, KelT_Ll_Desc *list);

/* ------------------------------------------------------------------------
** Process interfaces dialog (pr_intf.cpp)
*/
void pr_attr_edit_changed_set(HuxT_Dbox *dbox, int changed);
int pr_attr_edit_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
int pr_attr_edit_close_op(HuxT_Control *ctl);
int pr_attr_edit_ids(HuxT_Control *ctl);
/* Validates and writes the dialog's copies into its model, then closes
** the dialog: 1, or -1 (a message says why; the dialog stays open). */
int pr_attr_edit_save(HuxT_Dbox *dbox);
int pr_attr_edit_save_op(HuxT_Control *ctl);

/* ------------------------------------------------------------------------
** State variables dialog (pr_sv.cpp)
*/
/* One open dialog.  The four row lists hold one entry per row, in the same
** order; comments holds a KelT_Textlist * or null per row.  model is the
** model the dialog was opened on (its OK marks it, its Edit Ascii opens
** its block); comment_pad the open comment pad, closed with the dialog. */
typedef struct PrT_Sv_Dbox_State {
    PrT_Tl_Area *area;
    KelT_Textlist *types;
    KelT_Textlist *bare_names;
    KelT_Textlist *written_names;
    KelT_Textlist *type_menu;
    KelT_Ll_Desc *comments;
    int changed;
    int pad_row;
    HuxT_Dbox *dbox_to_redraw;
    PrT_Model *model;
    HuxT_Dbox *comment_pad;
} PrT_Sv_Dbox_State;

extern const char *const PrI_Sv_Col_Names[3];

void pr_sv_dbox_open(PrT_Tl_Area *tla_ptr);
PrT_Sv_Dbox_State *pr_sv_dbox_state_create(PrT_Tl_Area *tla_ptr);
void pr_sv_dbox_state_destroy(PrT_Sv_Dbox_State *st);
int pr_sv_table_left(HuxT_Control *ctl_ptr, int row, int col);
const char *pr_sv_table_display(HuxT_Control *ctl_ptr, int row, int col);
int pr_sv_table_convert(HuxT_Control *ctl_ptr, int row, int col, const char *text,
                        HuxT_Value *val_ptr);
int pr_sv_table_store(HuxT_Control *ctl_ptr, int row, int col, HuxT_Value *value);
int pr_sv_table_filter(HuxT_Control *ctl_ptr, int row, int col);
int pr_sv_dbox_ok(HuxT_Control *ctl);
int pr_sv_dbox_cancel(HuxT_Control *ctl);
int pr_sv_dbox_delete(HuxT_Control *ctl);
int pr_sv_dbox_edit_ascii(HuxT_Control *ctl);
void pr_sv_dbox_edit_ascii_confirm(HuxT_Dbox *dbox);
void pr_sv_dbox_edit_ascii_cancel(HuxT_Dbox *dbox);
int pr_sv_dbox_comments_save(HuxT_Dbox *pad, void *state);
int pr_sv_dbox_comments_close(HuxT_Dbox *pad, void *state);
/* Copies source without its leading white space and trailing spaces into
** dest (room for source's length + 1); null or all blank gives "". */
void pr_sv_string_whitespace_strip(const char *source, char *dest);
/* Copies the comment line without its comment delimiters ("/ *" and "* /"
** anywhere, "//" at its start), trailing spaces and leading white space. */
void pr_sv_dbox_comment_line_clean(const char *src_str, char *dest_str);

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
