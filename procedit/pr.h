/*
** The process editor (fenri): process models drawn as state-transition
** diagrams, with the code blocks, name lists and attribute dialogs of the
** model.
**
** The host keeps one environment (PrT_Env_State) per process editor window
** and calls pr_install_env with it each time the window becomes current;
** every entry point without an environment argument works on the
** installed environment and its model (PrI_Model_Ptr).  Calling order:
** pr_alloc_env, pr_install_env, pr_init_env, then a read or open of a
** model if one is wanted; at the end pr_quit (or pr_quit_check first) and
** pr_close.  One clipboard of states and transitions serves every window
** of the library.  Everything runs on the host's GUI thread.
**
** Only what is declared here with PR_EXPORT is exported from the library.
*/
#ifndef PR_H
#define PR_H

#include "annot.h"
#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define PR_EXPORT __attribute__((visibility("default")))
#else
#define PR_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Records
*/
/* The selection state of a window, filled at every press. */
typedef struct PrT_Select_State {
    int kind; /* under the last press: -1 none, 0 state, 1 transition, 2 annotation */
    PrT_State *state;
    PrT_Transition *transition;
    AnnotT_Obj *annot;
    int modifiers; /* the event's modifier word at the press */
    int changed;   /* 1 when the press changed the pressed object */
    int dbl_armed; /* 1 while the deferred end of the click is to run */
} PrT_Select_State;

/* One process editor window; all fields start zero.  The model is the
** first word. */
typedef struct PrT_Env_State {
    PrT_Model *model; /* owned by the environment */
    ObjT_AD_Dbox_Registry attr_dbox_registry;
    KelT_Ll_Desc *mdl_attr_dboxes; /* open model and simulation attribute dialogs */
    PrT_Select_State select_state;
    HuxT_Dbox *intf_dbox;
    HuxT_Dbox *annot_palette;
} PrT_Env_State;

/* The library's clipboard of states and transitions. */
typedef struct PrT_Clipboard {
    int init_state_id; /* the initial state when it was copied, else -1 */
    KelT_Ll_Desc *states;
    KelT_Ll_Desc *transitions;
    double time; /* the shared annotation clipboard's stamp when filled */
} PrT_Clipboard;

/* ------------------------------------------------------------------------
** Environment and lifecycle
*/
/* A new environment whose model is named "unnamed"; null when memory runs
** out (nothing is left allocated). */
PR_EXPORT PrT_Env_State *pr_alloc_env(void);
PR_EXPORT void pr_install_env(PrT_Env_State *env);
/* Initialises the installed environment and its model: 1. */
PR_EXPORT int pr_init_env(void);
/* Frees the environment, its model and its annotation palette. */
PR_EXPORT void pr_close(PrT_Env_State *env);
PR_EXPORT int pr_redraw(void);
PR_EXPORT void pr_model_unsave(void);
PR_EXPORT void pr_model_clear(void);
EDS_STORE_ENTRIES_DECL(PR_EXPORT, pr, PrT_Env_State)
EDS_DISK_STORE_ENTRY_DECL(PR_EXPORT, pr, PrT_Env_State)
PR_EXPORT void pr_edit_kp_help(void);

/* Annotation callbacks (the canvas is drawn 1:1). */
PR_EXPORT int pr_new_name_obj(AnnotT_Obj *aobjptr, const char *name_template, int count);
PR_EXPORT void pr_coord_trans_loc_to_hux(int parent_id, double *coord, HuxT_Point *vpptr);
PR_EXPORT void pr_coord_trans_hux_to_loc(int parent_id, HuxT_Point *vpptr, double *coord);

/* ------------------------------------------------------------------------
** Model files and covers
*/
PR_EXPORT void pr_model_read(void);
/* Reads the named model after the unsaved-changes confirmation: 0. */
PR_EXPORT int pr_model_open(const char *name);
PR_EXPORT void pr_model_write(void);
PR_EXPORT void pr_model_save(void);
EDS_FILE_COVERS_DECL(PR_EXPORT, pr)
EDS_EDIT_COVERS_DECL(PR_EXPORT, pr)
EDS_PRINT_COVER_DECL(PR_EXPORT, pr)

/* ------------------------------------------------------------------------
** States and transitions
*/
PR_EXPORT void pr_state_create(void);
PR_EXPORT void pr_init_state_set(void);
/* 1, or -1 when no transition was made. */
PR_EXPORT int pr_transition_create(void);
PR_EXPORT void pr_edit_obj(void);

/* ------------------------------------------------------------------------
** Code blocks, lists and model attribute dialogs
*/
PR_EXPORT void pr_edit_ext_fs(void);
PR_EXPORT void pr_edit_pkf_declare(void);
PR_EXPORT void pr_sv_open(void);
PR_EXPORT void pr_tv_open(void);
PR_EXPORT void pr_hb_open(void);
PR_EXPORT void pr_db_open(void);
PR_EXPORT void pr_tb_open(void);
PR_EXPORT void pr_fb_open(void);
PR_EXPORT void pr_attrs_open(void);
PR_EXPORT void pr_sim_attrs_open(void);

/* ------------------------------------------------------------------------
** Compilation, generated code, child models, reports and statistics
*/
/* Writes the model (asking for a name while it is "unnamed"), then
** compiles it. */
PR_EXPORT void pr_code_file(void);
PR_EXPORT void pr_bim_code_gen(void);
PR_EXPORT void pr_ref_list_open(void);
PR_EXPORT void pr_list_code(void);
PR_EXPORT void pr_print_rep(void);
PR_EXPORT void pr_print_gr(void);
PR_EXPORT void pr_stat_dbox_local(void);
PR_EXPORT void pr_stat_dbox_global(void);
/* The "Process Interfaces" dialog of the installed window (one at a time). */
PR_EXPORT void pr_dbox_attrib_hints(void);

/* ------------------------------------------------------------------------
** Selection and clipboard
*/
PR_EXPORT void pr_select_obj(void);
PR_EXPORT void pr_dbl_left(void);
PR_EXPORT void pr_selected_copy(void);
PR_EXPORT void pr_selected_cut(void);
PR_EXPORT void pr_selected_paste(void);

/* ------------------------------------------------------------------------
** Attribute special handlers of states and transitions
*/
PR_EXPORT void prsp_hndl_state_name_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
PR_EXPORT void prsp_hndl_state_name_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
PR_EXPORT void prsp_hndl_state_status_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
PR_EXPORT void prsp_hndl_translab_preins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
PR_EXPORT void prsp_hndl_translab_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
PR_EXPORT void prsp_hndl_transcol_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
PR_EXPORT void prsp_hndl_transtyle_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
PR_EXPORT void prsp_hndl_trans_redefine(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
/* Named by no attribute: removes the transition from the current model
** and frees it. */
PR_EXPORT void prsp_hndl_trans_delete(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);

/* ------------------------------------------------------------------------
** Verification: registers under the name the host passes the elements
** "State ->", "Transition ->", "Clipboard" and "Model" with their options,
** the click handler and the name translator.
*/
PR_EXPORT void pr_verify_elements_register(const char *name);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PR_H */
