/*
** The filter editor library (gilda): filter models of built-in and macro
** filters, their files, and the execution interface through which another
** library (the analysis editor) applies a filter to result vectors.
**
** Only what is declared here is exported from the library.
**
** Execution interface.  A filter is named by a compiled filter file
** (typed-file kind 46) or by a built-in filter name ("gain", "adder", ...).
** Fi_Exec_Open gives an integer handle, counted from 0 and never reused;
** the queries list a filter's input names and its parameter names with
** their defaults; Fi_Execute runs it any number of times; Fi_Exec_Close
** ends it.  Every call returns 1 for success and -1 for failure.
**
** Ownership of the caller's lists (all KelT_Ll_Desc):
**  - Fi_Execute's input list holds pairs in turn: a name (a Kel_Alloc_Memory
**    text), then that input's VeT_Vector (a record of OvI_Obtype_Vector);
**    its parameter list pairs of a name and a double (a Kel_Alloc_Memory
**    block).  Both lists end empty in every case: the run owns what they
**    held and releases it.
**  - The lists the queries fill hold Kel_Alloc_Memory texts that then
**    belong to the caller.
*/
#ifndef FI_H
#define FI_H

#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "ve.h"
#include "yarutl_filter.h"

#if defined(__GNUC__)
#define FI_EXPORT __attribute__((visibility("default")))
#else
#define FI_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Opens the filter of that name; *desc_ptr receives the handle.  A name
** that is neither built in nor a readable compiled filter gives -1 with no
** message and consumes no handle. */
FI_EXPORT int Fi_Exec_Open(const char *model_name, int *desc_ptr);
/* Fills the list (emptied first) with the filter's input names. */
FI_EXPORT int Fi_Exec_Inputs_Query(int desc, KelT_Ll_Desc *input_name_ll_ptr);
/* Fills the lists (emptied first) with the parameter names and their
** defaults as text. */
FI_EXPORT int Fi_Exec_Params_Query(int desc, KelT_Ll_Desc *param_name_ll_ptr,
                                   KelT_Ll_Desc *default_ll_ptr);
/* Runs the filter; on success the result's points go into vec_ptr, whose
** draw style becomes 3.  On failure vec_ptr is untouched. */
FI_EXPORT int Fi_Execute(int desc, KelT_Ll_Desc *ext_input_ll_ptr, KelT_Ll_Desc *ext_param_ll_ptr,
                         VeT_Vector *vec_ptr);
/* Closes the handle; -1 when it is not open. */
FI_EXPORT int Fi_Exec_Close(int desc);

/* ------------------------------------------------------------------------
** The editor window.  The host keeps one environment per filter editor
** window and installs it each time the window becomes current; every
** entry point without an environment argument works on the installed
** environment's model.  Calling order: fi_env_alloc, fi_env_install,
** fi_env_init, then a read or open if wanted; at the end fi_env_quit (or
** fi_quit_check first) and fi_env_close.
*/
/* The object under the last press: kind 1 an element, 0 a connection;
** was_selected 1 when the press found it selected already. */
typedef struct FiT_Select_State {
    int kind;
    FiT_Elem *elem;
    FiT_Conn *conn;
    int was_selected;
} FiT_Select_State;

/* One filter editor window; the model is the first word (the host reads
** it). */
typedef struct FiT_Env {
    FiT_Model *model; /* owned by the environment */
    ObjT_AD_Dbox_Registry attr_dbox_registry;
    FiT_Select_State select_state;
} FiT_Env;

/* A new environment with a model record named "unnamed" (its lists are
** made by fi_env_init); null when memory runs out. */
FI_EXPORT FiT_Env *fi_env_alloc(void);
FI_EXPORT void fi_env_install(FiT_Env *env_ptr);
FI_EXPORT int fi_env_init(void);
FI_EXPORT void fi_env_close(FiT_Env *env_ptr);
FI_EXPORT void fi_env_unsave(void);
/* Files: a read that fails leaves an empty model named "unnamed" without
** a lock; a file another editor locks is read read-only (bell and
** "Filter model (%s) is read-only."). */
FI_EXPORT int fi_model_open(const char *model_name);
FI_EXPORT void fi_env_read(void);
EDS_FILE_COVERS_DECL(FI_EXPORT, fi)
FI_EXPORT void fi_env_write(void);
FI_EXPORT void fi_model_unlock(FiT_Env *env_ptr);
/* 1 when nothing needed storing or the store succeeded, else -1. */
FI_EXPORT int fi_model_disk_store(FiT_Env *env_ptr);
FI_EXPORT void fi_env_backup(FiT_Env *env_ptr);
FI_EXPORT int fi_quit_check(void);
FI_EXPORT void fi_env_quit(void);
FI_EXPORT void fi_env_clear(void);
FI_EXPORT void fi_env_lock_unlock(void);
FI_EXPORT void fi_env_comments_view(void);
/* Writes the model under a name the user confirms, then compiles it. */
FI_EXPORT void fi_env_compile(void);
FI_EXPORT void fi_env_redraw(void);
EDS_PRINT_COVER_DECL(FI_EXPORT, fi)
FI_EXPORT void fi_env_gfx_print(void);
FI_EXPORT void fi_env_rep_print(void);
/* Canvas commands: place an element, draw a connection, press, open an
** attribute dialog, double click. */
FI_EXPORT int fi_env_elem_create(void);
FI_EXPORT int fi_env_conn_create(void);
FI_EXPORT void fi_env_obj_select(void);
FI_EXPORT void fi_env_obj_edit(void);
FI_EXPORT void fi_env_dbl_left(void);
/* Clipboard: the covers offer the command to a focused dialog first. */
EDS_EDIT_COVERS_DECL(FI_EXPORT, fi)
FI_EXPORT void fi_cb_selected_cut(void);
FI_EXPORT void fi_cb_selected_copy(void);
FI_EXPORT void fi_cb_paste(void);

/* ------------------------------------------------------------------------
** Attribute special handlers of the filter element and connection, named
** by the attribute tables.  The name test refuses a name another element
** bears and a name holding "."; "dest input" moves a connection to the
** first open input of the chosen name, or leaves it on the input it fed.
*/
FI_EXPORT int fisp_hndl_elem_name_test(ObjT_Object *obj, ObjT_Attr *attr,
                                       const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_elem_name_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_elem_name_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_fimodel_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                        const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_fimodel_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_icon_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_icon_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                      const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_conn_dest_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_conn_dest_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_conn_dest_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
FI_EXPORT void fisp_hndl_conn_color_set(ObjT_Object *obj, ObjT_Attr *attr,
                                        const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_conn_align(ObjT_Object *obj, ObjT_Attr *attr,
                                    const ObjT_Attr_Value *value);
FI_EXPORT void fisp_hndl_conn_redef(ObjT_Object *obj, ObjT_Attr *attr,
                                    const ObjT_Attr_Value *value);

/* ------------------------------------------------------------------------
** Verification: fi_verify_elements_register registers under the tool name
** the element, connection, clipboard and model kinds with their options,
** the click handler of mouse button 1 and the name translator.
*/
FI_EXPORT void fi_verify_elements_register(const char *tool_name);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* FI_H */
