/*
** Internals of the filter editor library: the model records, the
** execution records and the built-in filters.  Hidden from other
** libraries; the tests link the library's objects directly.
*/
#ifndef FI_INT_H
#define FI_INT_H

#include <stdint.h>

#include "attr_filter.h"
#include "cavo.h"
#include "fi.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "ve.h"
#include "yarutl_filter.h"

#ifdef __cplusplus
extern "C" {
#endif

#define FiC_Macro_Kind 19 /* the kind of a macro filter element */

/* A visit step: (element, attribute object, list handed in, list handed
** on); 1 or -1. */
typedef int (*FiT_Visit_Step)(FiT_Elem *elem, ObjT_Object *obj, KelT_Ll_Desc *in,
                              KelT_Ll_Desc *out);

/* Makes the record an empty model named "unnamed"; 1, or -1 when its
** lists cannot be made. */
int fi_model_init(FiT_Model *model_ptr);
/* Frees every connection and element and both alias lists, then
** initialises the record again (the name becomes "unnamed"). */
void fi_model_clear(FiT_Model *model_ptr);
/* fi_model_clear, then the record.  Null does nothing. */
void fi_model_free(FiT_Model *model_ptr);
/* A new initialised model record, or null. */
FiT_Model *fi_model_create(void);
/* The first element, in list order, with the id, or null. */
FiT_Elem *fi_model_elem_from_id(FiT_Model *model_ptr, int elem_id);
/* 1 when an element bears the name, else 0. */
int fi_model_elem_name_used(FiT_Model *model_ptr, const char *name_str);
/* The model's indexes behind the three questions above and the hit test
** fi_model_elem_in_pos (fi_index.cpp), built from the element list when
** it changed under them or a value was stored since they last followed
** the model.  The editor reports its own changes: an element it appended
** and named (_elem_added); values it stored on an element not yet in the
** list, nothing of the list's elements changed since the last question
** (_values_mine); elements it moved (_drop: built anew on the next
** question).  _forget drops the model's indexes (its record is emptied or
** freed). */
void fi_index_elem_added(FiT_Model *model_ptr, FiT_Elem *elem_ptr);
void fi_index_values_mine(FiT_Model *model_ptr);
void fi_index_drop(FiT_Model *model_ptr);
void fi_index_forget(FiT_Model *model_ptr);
/* Writes a free element name into name_str (FiC_Name_Size bytes). */
void fi_model_elem_name_uniq(FiT_Model *model_ptr, char *name_str);

/* A new element (not yet in the model) with the next id, kind gain and
** its parameters and inputs; null when memory runs out. */
FiT_Elem *fi_elem_create(FiT_Model *model_ptr);
/* A copy with the same id, attribute values and inputs, no destinations
** and no loaded filter; null when memory runs out. */
FiT_Elem *fi_elem_copy(const FiT_Elem *elem_ptr);
void fi_elem_free(FiT_Elem *elem_ptr);
int fi_elem_params_update(FiT_Elem *elem_ptr, ObjT_Object *obj_ptr);
void fi_elem_inputs_update(FiT_Elem *elem_ptr, FiT_Model *model_ptr, int graphics_flag);
int fi_elem_visit(FiT_Elem *elem_ptr, ObjT_Object *obj_ptr, KelT_Ll_Desc *visit_stack,
                  KelT_Ll_Desc *in_ll, KelT_Ll_Desc *out_ll, FiT_Visit_Step pre,
                  FiT_Visit_Step post);
/* How many visits so far found a filter that contains itself (each said
** "Filter model (%s) contains itself"): compilation compares the count
** before and after its visits. */
int fi_elem_visit_loops_found(void);
/* fi_elem_visit with a fresh visit stack and in list, results into out. */
int fi_elem_visit_top(FiT_Elem *elem_ptr, ObjT_Object *obj_ptr, KelT_Ll_Desc *out_ll,
                      FiT_Visit_Step pre, FiT_Visit_Step post);
int fi_elem_param_pre_upd(FiT_Elem *elem, ObjT_Object *obj, KelT_Ll_Desc *in, KelT_Ll_Desc *out);
int fi_elem_param_post_upd(FiT_Elem *elem, ObjT_Object *obj, KelT_Ll_Desc *in, KelT_Ll_Desc *out);
int fi_elem_input_pre_upd(FiT_Elem *elem, ObjT_Object *obj, KelT_Ll_Desc *in, KelT_Ll_Desc *out);
int fi_elem_input_post_upd(FiT_Elem *elem, ObjT_Object *obj, KelT_Ll_Desc *in, KelT_Ll_Desc *out);
void fi_elem_conn_remap(FiT_Elem *elem_ptr, FiT_Model *model_ptr, int graphics_flag);
/* The text of the element's attribute of that name ("" when missing or
** not a text); its "name" and "filter model" texts. */
const char *fi_elem_text(const FiT_Elem *elem_ptr, const char *attr_name);
const char *fi_elem_name(const FiT_Elem *elem_ptr);
const char *fi_elem_filter_name(const FiT_Elem *elem_ptr);

FiT_Conn *fi_conn_create(FiT_Model *model_ptr);
FiT_Conn *fi_conn_copy(const FiT_Conn *conn_ptr);
void fi_conn_free(FiT_Conn *conn_ptr);

/* ------------------------------------------------------------------------
** Icons, hit tests and drawing.  Every figure is drawn with the toolkit's
** exclusive-or pixel operation (6), so drawing an object a second time
** erases it: a change of look is draw, change, draw.
*/
/* The origin of every drawing of the editor (0, 0 at load). */
extern HuxT_Point FiI_Pt_Origin;
/* The icon becomes the one named by the "icon name" attribute, or the
** toolkit's "filter" icon when there is none (null when even that is
** missing). */
void fi_elem_icon_set(FiT_Elem *elem_ptr);
/* The first element, in list order, whose hit box (the icon's hit size
** centred on its position) holds the point; mask bit 1 takes unselected
** elements, bit 2 selected ones (255 all).  An element without an icon
** never hits.  Null when none does. */
FiT_Elem *fi_model_elem_in_pos(FiT_Model *model_ptr, const HuxT_Point *pos_ptr, int elem_type_mask);
/* The first connection, in list order, whose path is hit at the point, or
** null. */
FiT_Conn *fi_model_conn_in_pos(FiT_Model *model_ptr, const HuxT_Point *loc_ptr);
/* The projection procedure of Hux_Defpath_Project (client: the model):
** new_pt becomes where the segment from prev toward cur meets the icon of
** the element with that id; -1 with new_pt = cur when there is none. */
int fi_model_to_elem_prj(void *model_ptr, const HuxT_Point *prev_pt_ptr,
                         const HuxT_Point *cur_pt_ptr, HuxT_Point *new_pt_ptr, int elem_id);
/* Every element (options 0), then every connection (options 0). */
void fi_model_draw(FiT_Model *model_ptr, const HuxT_Point *origin_ptr);
/* An element: its two label lines, then its icon and, when selected, its
** selection mark.  Option bit 1 hides the sensitive areas over it during
** the drawing.  An element without an icon is reported, not drawn. */
void fi_elem_draw(FiT_Elem *elem_ptr, const HuxT_Point *origin_ptr); /* options 1 */
void fi_elem_draw_core(FiT_Elem *elem_ptr, const HuxT_Point *origin_ptr, int options);
void fi_elem_label_draw(FiT_Elem *elem_ptr, const HuxT_Point *origin_ptr);
void fi_elem_icon_draw(FiT_Elem *elem_ptr, const HuxT_Point *origin_ptr);
/* Every connection of the model that leaves or enters the element. */
void fi_elem_conn_draw(FiT_Elem *elem_ptr, FiT_Model *model_ptr, const HuxT_Point *origin_ptr);
/* A connection: its path with the ends projected onto the icons of its
** source and destination, highlighted when selected.  Option bit 1 hides
** the sensitive areas over it during the drawing. */
void fi_conn_draw(FiT_Conn *conn_ptr, FiT_Model *model_ptr, const HuxT_Point *origin_ptr);
void fi_conn_draw_core(FiT_Conn *conn_ptr, FiT_Model *model_ptr, const HuxT_Point *origin_ptr,
                       int options);

/* ------------------------------------------------------------------------
** Compilation of the current model into its compiled filter file (kind
** 46).  The analysis refuses a model that has no single output or whose
** elements cannot all fire; otherwise the alias stage asks, in modeless
** prompts, a name for each open input and then each promoted parameter,
** and ends by writing the file, or by an abort that writes nothing.  The
** model is left in firing order, its open inputs under their qualified
** names ("<element>.<input>"), its connections grouped by source.
*/
/* The model being edited (set by the editor's install). */
extern FiT_Model *FiI_Model_Ptr;
/* 1 when the alias stage started (or already ended with the write), -1
** after the refusal's message. */
int fi_compile(void);
int fi_compile_outputs_build(void);
int fi_compile_exec_list_build(void);
int fi_compile_elem_fire(FiT_Elem *elem_ptr, KelT_Ll_Desc *exec_ll_ptr);
/* Starts the alias stage over the promoted parameters' definitions (taken
** over) and the open inputs' descriptors, of which only the qualified
** names are kept. */
void fi_compile_aliases_set(KelT_Ll_Desc *param_ll, KelT_Ll_Desc *input_ll);
void fi_compile_input_alias_prompt(void);
void fi_compile_param_alias_prompt(void);
void fi_compile_input_alias_set(void);
void fi_compile_param_alias_set(void);
void fi_compile_abort(void);
void fi_compile_abort_quiet(void);
/* Writes the compiled file under the model's name; a file that cannot be
** opened or closed is reported with two lines, never as a success. */
void fi_compile_finish(void);

/* ------------------------------------------------------------------------
** The printed model report "firep": the selection when there is one (each
** selected element with the selected connections leaving it, then the
** selected connections whose source is not selected), else every element
** with all connections leaving it.  Nothing is printed when the report
** cannot be opened.
*/
void fi_model_rep_print(FiT_Model *mptr, int verbose_report);
void fi_elem_rep_print(FiT_Elem *elem_ptr, int verbose_report);
void fi_conn_rep_print(FiT_Conn *conn_ptr, FiT_Model *model_ptr, int verbose_report);

/* Files: the model body and the compiled form's aliases (the body's
** writers fi_model_write and fi_model_write_file are the model
** utilities', yarutl_filter.h). */
int fi_model_read(FiT_Model *model_ptr, KelT_File *fdesc);
int fi_elem_read(FiT_Elem **elem_pptr, KelT_File *fdesc);
int fi_conn_read(FiT_Conn **conn_pptr, KelT_File *fdesc);
int fi_model_read_exec(FiT_Model **model_pptr, KelT_File *fdesc);
int fi_model_write_exec(FiT_Model *model_ptr, KelT_File *fdesc);

/* ------------------------------------------------------------------------
** The editor window (its records and entry points are in fi.h).
*/
#define FiC_Model_Kind 31    /* the filter model file */
#define FiC_Compiled_Kind 46 /* the compiled filter file */

extern FiT_Env *FiI_Env_State_Ptr;
extern FiT_Select_State *FiI_Select_State_Ptr;
/* The rectangle shown at the pointer while a new element is placed. */
extern HuxT_Rect FiI_Element_Rect;

/* Reads the filter model file into the current model: 1, or -1 after
** "Unable to open filter file (%s)" or "Unable to read filter model
** (%s)", the model then empty and named "unnamed". */
int fi_env_read_confirmed(const char *name);
/* Writes the current model under name: 1, or -1 with the flags kept. */
int fi_env_write_confirmed(const char *name);
int fi_env_compile_confirmed(const char *name);
void fi_env_clear_confirmed(void);
void fi_env_quit_core(void);
void fi_env_save(void);
void fi_env_draw(void);

/* The toolkit's callbacks of the canvas commands' interactions. */
int fi_env_elem_place(void);
int fi_env_conn_src_valid(HuxT_Point *loc_ptr);
int fi_env_conn_dest_valid(HuxT_Point *loc_ptr);
void fi_env_conn_place(HuxT_Path *path_ptr);
void fi_select_noop(void *state_ptr);
void fi_initiate_move_proc(void *state_ptr);
void fi_deselect_proc(void *state_ptr);
void fi_env_area_select(void);
/* Appends the attribute object of every selected element, then of every
** selected connection, each in list order. */
void fi_selected_to_list(void *model_ptr, KelT_Ll_Desc *sel_obj_ptr);
/* The scratch path that Redefine Path fills, and its callbacks. */
extern HuxT_Path FiI_Path_Tmp;
int fisp_conn_redef_src_valid(HuxT_Point *loc_ptr);
int fisp_conn_redef_dest_valid(HuxT_Point *loc_ptr);
void fisp_conn_redef_complete(HuxT_Path *path_ptr);
void fisp_conn_redef_abort(void);

/* ------------------------------------------------------------------------
** Clipboard and moves: a record of elements and connections.  The
** library's clipboard owns what it holds; a move buffer only refers to
** the model's objects.
*/
typedef struct FiT_Clipboard {
    KelT_Ll_Desc *elem_ll; /* FiT_Elem */
    KelT_Ll_Desc *conn_ll; /* FiT_Conn */
} FiT_Clipboard;

extern FiT_Clipboard *FiI_Clipboard;
void fi_cb_init(FiT_Clipboard *cb_ptr);
/* Frees every connection, then every element, held. */
void fi_cb_clear(FiT_Clipboard *cb_ptr);
/* Fills the record from the current model's selection: copies (copy), the
** objects themselves taken out of the model (cut), or the objects left in
** it (neither: a move).  A connection goes in with both its elements, or
** with either under or_option; a cut destroys the connections it leaves
** without an element.  msg_option reports the count.  1, or -1 after "No
** objects are selected.". */
int fi_cb_selected_enter(FiT_Clipboard *cb_ptr, int copy_option, int cut_option, int or_option,
                         int msg_option);
/* Starts dragging the selection with the connections attached to it. */
void fi_cb_selected_move(FiT_Select_State *sel_state_ptr);
void fi_cb_locate(FiT_Clipboard *cb_ptr, HuxT_Displace_Proc handler,
                  FiT_Select_State *sel_state_ptr, int options);
void fi_cb_place(int dx, int dy);
void fi_cb_redraw_place(int dx, int dy);
void fi_cb_display(void);
/* Adds copies of the record's objects, selected, each element's name
** followed by the suffix; each pasted connection feeds its element copy's
** same input.  Refused as a whole (-1) for an occupied position, a name
** taken or a suffix holding "."; 1 when added. */
int fi_cb_add(FiT_Clipboard *cb_ptr, const char *suffix_str);

/* ------------------------------------------------------------------------
** Execution records.  Every list is a KelT_Ll_Desc of pointers to cells.
*/
/* A result vector shared by the cells that point to it: released (with
** its record) when the last of them lets go. */
typedef struct FiT_Exec_Vec {
    VeT_Vector *vector;
    int ref_count;
} FiT_Exec_Vec;

/* A cell of an input vector list: the name (owned) and a reference. */
typedef struct FiT_Exec_Inv {
    char *name;
    FiT_Exec_Vec *vec;
} FiT_Exec_Inv;

/* A cell of a parameter list: the name (owned) and the value. */
typedef struct FiT_Exec_Param {
    char *name;
    double value;
} FiT_Exec_Param;

/* A cell of an output or temporary vector list. */
typedef struct FiT_Exec_Outv {
    int dest_elem_id; /* -1 for a filter's result */
    int dest_index;
    FiT_Exec_Vec *vec;
} FiT_Exec_Outv;

/* A built-in filter's operation: the element's attribute object, the input
** vectors by input number, and a fresh result record to fill. */
typedef void (*FiT_Builtin_Exec_Func)(ObjT_Object *obj, VeT_Vector **vp_array, VeT_Vector *ov_ptr);

extern const int FiI_Builtin_Num_Inputs[FiC_Builtin_Count];
extern const FiT_Builtin_Exec_Func FiI_Builtin_Exec_Funcs[FiC_Builtin_Count];
/* The progress interval and text shared by the built-ins. */
extern int FiI_Builtin_Update_Int;
extern char FiI_Builtin_Exec_Msg[64];

/* Runs a built-in filter of kind type (0 to 18) on the element's attribute
** object: applies the parameter cells, checks the inputs, fills outv_ptr
** with a new shared result (destination -1, count 1).  Both lists end
** empty in every case.  1, or -1 after a three-line message box. */
int fi_builtin_execute(ObjT_Object *obj_ptr, int type, KelT_Ll_Desc *inv_ll_ptr,
                       KelT_Ll_Desc *param_ll_ptr, FiT_Exec_Outv *outv_ptr);

void fi_builtin_exec_gain(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_recip(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_sum(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_prod(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_exp(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_log(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_avg_time(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_avg_mov(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_deriv(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_integ(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_delay(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_window(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_shift(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_limit(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_glitch(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_value(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_mean(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_abscissa(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);
void fi_builtin_exec_summation(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov);

/* Gives the attribute object the parameters of built-in kind type (0 to
** 18), keeping the values of those it already holds. */
int fi_builtin_params_set(ObjT_Object *obj, int type);
/* The element kind of a "filter model" text ("mean" is "average"): the
** index of a built-in name, or 19. */
int fi_elem_type_from_name(const char *name);

/* List release: each empties the list from the head, releasing its cells
** (and a shared vector when its last reference goes). */
void fi_exec_invec_list_free(KelT_Ll_Desc *list);
void fi_exec_param_list_free(KelT_Ll_Desc *list);
void fi_exec_outvec_list_free(KelT_Ll_Desc *list);
/* Releases the model stack from the head, freeing every model but the
** bottom one (the open filter's, which the interface keeps). */
void fi_exec_model_list_free(KelT_Ll_Desc *stack);

/* The engine (each 1, or -1 after its message with every list released). */
int fi_exec_model_execute(FiT_Model *model_ptr, KelT_Ll_Desc *inv, KelT_Ll_Desc *par,
                          FiT_Exec_Outv *outv, KelT_Ll_Desc *stack);
int fi_exec_elem_execute(FiT_Elem *elem_ptr, KelT_Ll_Desc *inv, KelT_Ll_Desc *par,
                         KelT_Ll_Desc *temp, KelT_Ll_Desc *stack);
/* Rebuilds every element's destination list from the connections; the
** number of elements without a destination. */
int fi_exec_outputs_build(FiT_Model *model_ptr);
/* Appends a parameter cell for each dynamic double attribute of the object
** that holds a value of its own; the attributes stay on the object. */
void fi_exec_params_from_attrs(KelT_Ll_Desc *par, ObjT_Object *obj);

/* The diagnostic dumps to standard output; each returns 1. */
int fi_exec_inv_list_test(KelT_Ll_Desc *list);
int fi_exec_param_list_test(KelT_Ll_Desc *list);
int fi_exec_default_list_test(KelT_Ll_Desc *list);
int fi_exec_outv_list_test(KelT_Ll_Desc *list);

/* A new shared vector holding vec (taken over) with count 1, or null. */
FiT_Exec_Vec *fi_exec_vec_create(VeT_Vector *vec);
/* Drops one reference; the last one releases the vector and its record. */
void fi_exec_vec_release(FiT_Exec_Vec *ev);

/* ------------------------------------------------------------------------
** Verification dumps: each appends the labelled lines of the sections the
** option selects ("Full": all but the connection path and the selected
** objects) under the prefix; the record dumps write every field.
*/
void fi_verify_element_dump(const char *pref, FiT_Elem *state_ptr, const char *option,
                            KelT_Textlist *tl_ptr);
void fi_verify_connection_dump(const char *pref, FiT_Conn *state_ptr, const char *option,
                               KelT_Textlist *tl_ptr);
void fi_verify_model_dump(const char *pref, FiT_Model *state_ptr, const char *option,
                          KelT_Textlist *tl_ptr);
void Fi_Verify_Input_Desc_Dump(const char *pref, FiT_Input_Desc *state_ptr, KelT_Textlist *tl_ptr);
void Fi_Verify_Output_Desc_Dump(const char *pref, FiT_Output_Desc *state_ptr, KelT_Textlist *tl_ptr);
void Fi_Verify_Alias_Dump(const char *pref, FiT_Alias *state_ptr, KelT_Textlist *tl_ptr);
void fi_verify_function_element(void *state_ptr, KelT_Textlist *tl_ptr);
void fi_verify_function_connection(void *state_ptr, KelT_Textlist *tl_ptr);
void fi_verify_function_clipboard(void *state_ptr, KelT_Textlist *tl_ptr);
void fi_verify_function_model(void *state_ptr, KelT_Textlist *tl_ptr);
void fi_verify_left(void);
void fi_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr);

#ifdef __cplusplus
} /* extern "C" */

namespace fi {

/* The special ordinates, as the filters test them. */
inline bool is_inf(double y) { return y == VeC_Plus_Inf || y == VeC_Minus_Inf; }
inline bool is_marker(double y) {
    return y == VeC_Undefined || y == VeC_Not_Computed || y == VeC_End_Of_Data;
}
/* Every special value has a magnitude of at least 1e100, so a smaller one
** is ordinary without further compares. */
inline bool is_ordinary(double y) {
    return (y < VeC_Plus_Inf && y > -VeC_Plus_Inf) || Ve_Is_Ordinary(y);
}
inline bool is_special(double y) { return !is_ordinary(y); }
inline double flip(double y) { return y == VeC_Plus_Inf ? VeC_Minus_Inf : VeC_Plus_Inf; }

/* The result holds n points with an explicit abscissa; false (the result
** left empty) when memory runs out. */
bool result_alloc(VeT_Vector *ov, int n);

/* Walks [0, m) in chunks that end at the progress points (multiples of
** FiI_Builtin_Update_Int), reporting at each and calling body(from, to)
** for the points between, so that the per-point loop carries no test. */
void progress_report(int64_t i, int64_t m);
template <class Body> void progress_loop(int m, Body &&body) {
    int64_t interval = FiI_Builtin_Update_Int > 0 ? FiI_Builtin_Update_Int : 1;
    for (int64_t i = 0; i < m;) {
        if (i % interval == 0) progress_report(i, m);
        int64_t end = (i / interval + 1) * interval;
        if (end > m) end = m;
        body(static_cast<int>(i), static_cast<int>(end));
        i = end;
    }
}

} // namespace fi
#endif

#endif /* FI_INT_H */
