/*
** The node editor (kobel): node models of modules joined by packet
** streams, statistic wires and logical transmitter/receiver associations.
**
** The host keeps one environment (NdT_Env_State) per node editor window
** and calls nd_install_env with it each time the window becomes current;
** every entry point without an environment argument works on the
** installed environment and its model (NdI_Model_Ptr).  Calling order:
** nd_alloc_env, nd_install_env, nd_init_env, then a read or open of a
** model if one is wanted; at the end nd_quit (or nd_quit_check first) and
** nd_close.  Everything runs on the host's GUI thread.
**
** Only what is declared here with ND_EXPORT is exported from the library.
*/
#ifndef ND_H
#define ND_H

#include "annot.h"
#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define ND_EXPORT __attribute__((visibility("default")))
#else
#define ND_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Records
*/
/* The selection state of a window, filled at every press. */
typedef struct NdT_Select_State {
    int kind;           /* under the last press: -1 none, 0 connection,
                                 1 module, 2 annotation */
    NdT_Module *module; /* the pressed module, or null */
    NdT_Connection *connection;
    AnnotT_Obj *annotation;
    int modifiers;            /* the event's modifier word at the press */
    int selection_changed;    /* 1 when the press changed the pressed object */
    int complete_first_click; /* 1 while the deferred end is still to run */
} NdT_Select_State;

/* One node editor window; all fields start zero.  The model is the first
** word: nd_model_backup, nd_model_disk_store and nd_model_unlock take it
** from there. */
typedef struct NdT_Env_State {
    NdT_Model *model;                         /* owned by the environment */
    ObjT_AD_Dbox_Registry attr_dbox_registry; /* attribute dialogs of this model */
    KelT_Ll_Desc *invalid_attr_names;         /* names a new model attribute may not take */
    HuxT_Dbox *intf_dbox;                     /* the open "Node Interfaces" dialog */
    NdT_Select_State select_state;
    HuxT_Dbox *annot_palette; /* the window's annotation palette */
} NdT_Env_State;

/* The current node model (exported data; the probe editor may point it at
** the node model of its probe model). */
ND_EXPORT extern NdT_Model *NdI_Model_Ptr;

/* ------------------------------------------------------------------------
** Environment and lifecycle
*/
/* A new environment whose model is empty and named "unnamed"; null when
** memory runs out (nothing is left allocated). */
ND_EXPORT NdT_Env_State *nd_alloc_env(void);
ND_EXPORT void nd_install_env(NdT_Env_State *envptr);
/* Initialises the installed environment and its model: 1. */
ND_EXPORT int nd_init_env(void);
/* Frees the environment, its model and its annotation palette. */
ND_EXPORT void nd_close(NdT_Env_State *env);
/* Marks the current model changed (not saved, not backed up, not known to
** the self-description database). */
ND_EXPORT void nd_model_unsave(void);
/* Draws the current model and shows its name as the window's file name. */
ND_EXPORT int nd_redraw(void);

/* ------------------------------------------------------------------------
** Annotation services
*/
ND_EXPORT void nd_coord_trans_loc_to_hux(int parent_id, double *coord, HuxT_Point *vpptr);
ND_EXPORT void nd_coord_trans_hux_to_loc(int parent_id, HuxT_Point *vpptr, double *coord);
ND_EXPORT void nd_dimen_trans(int parent_id, double *ratio);
ND_EXPORT int nd_id_get(void);

/* ------------------------------------------------------------------------
** Modules: palette tools, connectivity listing, hit test
*/
ND_EXPORT void nd_create_processor(void);
ND_EXPORT void nd_create_queue(void);
ND_EXPORT void nd_create_igen(void);
ND_EXPORT void nd_create_cgen(void);
ND_EXPORT void nd_create_pttx(void);
ND_EXPORT void nd_create_ptrx(void);
ND_EXPORT void nd_create_butx(void);
ND_EXPORT void nd_create_burx(void);
ND_EXPORT void nd_create_ratx(void);
ND_EXPORT void nd_create_rarx(void);
ND_EXPORT void nd_create_antenna(void);
ND_EXPORT void nd_create_esys(void);
ND_EXPORT void nd_module_connectivity(void);
/* The module of the node model whose icon box holds the canvas point (the
** first in module order; modules without an icon are never found), or
** null. */
ND_EXPORT NdT_Module *nd_module_find(NdT_Model *ndmptr, HuxT_Point *vpptr);

/* ------------------------------------------------------------------------
** Statistic dialogs.  nd_stat_dbox opens the "Statistic Promotion" dialog
** on the current model's promoted statistics (one per model); its answer
** goes to the model it was opened for.  ndsp_hndl_stat_query is the query
** procedure of a statistic wire's "src stat": the source module's
** statistics in the "Available Statistics" dialog, the choice handed back
** as "group.name [index]" (group and index parts when present).
*/
ND_EXPORT void nd_stat_dbox(void);
ND_EXPORT void nd_stat_dbox_ok(void *state, KelT_Ll_Desc *list);
ND_EXPORT void nd_stat_dbox_cancel(void *state, KelT_Ll_Desc *list);
ND_EXPORT void *ndsp_hndl_stat_query(ObjT_Attr_Query_State *qstate);
ND_EXPORT void ndsp_hndl_stat_query_ok(void *state, StatT_Desc *desc, int index);
ND_EXPORT void ndsp_hndl_stat_query_cancel(void *state, StatT_Desc *desc, int index);

/* ------------------------------------------------------------------------
** Self-description.  Nd_Dbox_Pal_Selfdesc_Open opens the "Self-Description"
** icon palette on the NdT_Selfdesc held in the caller's slot (which must
** stay valid until the palette closes: close it before releasing it);
** options: 1 view only, 2 offer "Inherit" (the first word of
** client_state_ptr then points to the name of the model Inherit reads), 4
** start inherited.  OK destroys the slot's record, stores a new one there
** and hands it to update_proc (with client_state_ptr, the inherited flag
** and update_data).  The palette, or null.  The caller tests the record's
** dbox mark first: a second palette on one record is not refused here.
** nd_dbox_selfdesc_open is the menu command on the current model; its
** update procedure stores into the model the palette was opened for.
*/
typedef void (*NdT_Selfdesc_Update_Proc)(NdT_Selfdesc *new_record, void *client_state,
                                         int inherited, void *update_data);
ND_EXPORT HuxT_Dbox *Nd_Dbox_Pal_Selfdesc_Open(void **selfdesc_pptr, void *client_state_ptr,
                                               NdT_Selfdesc_Update_Proc update_proc,
                                               const char *model_name_str, int options,
                                               void *update_data);
ND_EXPORT void nd_dbox_selfdesc_open(void);
ND_EXPORT void nd_dbox_pal_selfdesc_update(NdT_Selfdesc *new_record, void *client_state,
                                           int inherited, void *update_data);

/* ------------------------------------------------------------------------
** Node Interfaces: nd_dbox_attrib_hints opens the "Node Interfaces" dialog
** on the current model (one per window): its interface attributes and
** their status, keywords, node types and comments, edited on copies; OK
** writes them into the model the dialog was opened for and marks it
** unsaved; Cancel drops the edits.
*/
ND_EXPORT void nd_dbox_attrib_hints(void);

/* ------------------------------------------------------------------------
** Model attributes: nd_attrs_open opens the "Model Attributes" dialog on
** the current model's own attributes (one per model); a new attribute may
** not take a name of the model's interface descriptions nor of a network
** node's attributes.  The answers act on the model the dialog was opened
** for: OK stores the edited list and marks the model unsaved and not
** backed up; cancel keeps the list.
*/
ND_EXPORT void nd_attrs_open(void);
ND_EXPORT void nd_edit_mdl_attrs_ok(void *state_ptr, KelT_Ll_Desc *attr_list);
ND_EXPORT void nd_edit_mdl_attrs_cancel(void *state_ptr, KelT_Ll_Desc *attr_list);

/* ------------------------------------------------------------------------
** Output of the current model.  nd_print_rep prints the report "ndrep"
** (1, or -1 when the report cannot be opened); nd_cover_print offers the
** print to the focused dialog, else prints the window's page;
** nd_print_gr prints the canvas as the graphic "ndgfx"; nd_bim_code_gen
** writes the model access source "<name>.zor.c" and tells the user.
*/
ND_EXPORT int nd_print_rep(void);
EDS_PRINT_COVER_DECL(ND_EXPORT, nd)
ND_EXPORT void nd_print_gr(void);
ND_EXPORT void nd_bim_code_gen(void);

/* ------------------------------------------------------------------------
** Verification: nd_verify_elements_register registers under the name the
** elements "Module ->", "Connection ->", "Clipboard" and "Model" with
** their options, the click handler and the name translator.
** Nd_Verify_Model_Dump appends the "Full" dump of a node model under the
** prefix.
*/
ND_EXPORT void nd_verify_elements_register(const char *name);
ND_EXPORT void Nd_Verify_Model_Dump(const char *pref, NdT_Model *state_ptr, KelT_Textlist *tl_ptr);

/* ------------------------------------------------------------------------
** Connections: palette tools
*/
ND_EXPORT void nd_stream_create(void);
ND_EXPORT void nd_statwire_create(void);
ND_EXPORT void nd_assoc_create(void);

/* ------------------------------------------------------------------------
** Model files, locks and quitting
*/
ND_EXPORT void nd_model_read(void);
/* Reads the named model after the unsaved-changes confirmation: 0. */
ND_EXPORT int nd_model_open(const char *model_name);
ND_EXPORT void nd_model_write(void);
ND_EXPORT void nd_model_save(void);
EDS_FILE_COVERS_DECL(ND_EXPORT, nd)
ND_EXPORT void nd_model_clear(void);
EDS_STORE_ENTRIES_DECL(ND_EXPORT, nd, NdT_Env_State)
EDS_DISK_STORE_ENTRY_DECL(ND_EXPORT, nd, NdT_Env_State)

/* ------------------------------------------------------------------------
** Clipboard commands: the covers offer the command to the dialog that has
** the focus first.  Copy and Cut report "%d object(s) copied into
** clipboard."; Paste lets the user drag the contents to their place and
** asks for a naming suffix when names would clash.
*/
EDS_EDIT_COVERS_DECL(ND_EXPORT, nd)
ND_EXPORT void nd_selected_copy(void);
ND_EXPORT void nd_selected_cut(void);
ND_EXPORT void nd_selected_paste(void);

/* ------------------------------------------------------------------------
** Canvas: left press, double click and the attribute command, each at
** the toolkit's Hux_Point.
*/
ND_EXPORT void nd_select_obj(void);
ND_EXPORT void nd_dbl_left(void);
ND_EXPORT void nd_edit_obj(void);

/* ------------------------------------------------------------------------
** Attribute special handlers, named in the attribute definition tables
** (the range tests, the count handlers and the delete action are bound
** by name by their callers).  Each works on the current node model and
** reaches its module or connection through the attribute object's owner.
*/
ND_EXPORT int ndsp_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_name_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_name_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_icon_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_icon_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value);
ND_EXPORT int ndsp_hndl_model_test(ObjT_Object *obj, ObjT_Attr *attr,
                                   const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_prmodel_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *value);
ND_EXPORT int ndsp_hndl_esys_model_test(ObjT_Object *obj, ObjT_Attr *attr,
                                        const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_esys_model_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                const ObjT_Attr_Value *value);
/* The "edit process model" action: the module's process model in the
** process editor (an open window on it made current, else a new one). */
ND_EXPORT void ndsp_hndl_esys_editproc(ObjT_Object *obj, ObjT_Attr *attr,
                                       const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_submodule_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
/* 100 entries "instat [n]", each marked " <in use>" when taken. */
ND_EXPORT void ndsp_hndl_stat_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
ND_EXPORT void ndsp_hndl_stat_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_strm_src_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
ND_EXPORT void ndsp_hndl_strm_src_present(ObjT_Object *obj, const ObjT_Attr_Value *value,
                                          const AttrT_Def *def, char *out);
ND_EXPORT void ndsp_hndl_strm_dest_present(ObjT_Object *obj, const ObjT_Attr_Value *value,
                                           const AttrT_Def *def, char *out);
/* "<attr_name> [<port>]" into out (OBJC_TEXT_SIZE). */
ND_EXPORT void ndsp_hndl_strm_present(const ObjT_Attr_Value *value, const AttrT_Def *def,
                                      const char *attr_name, char *out);
ND_EXPORT int ndsp_hndl_prio_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
ND_EXPORT int ndsp_hndl_theta_test(ObjT_Object *obj, ObjT_Attr *attr,
                                   const ObjT_Attr_Value *value);
ND_EXPORT int ndsp_hndl_phi_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
ND_EXPORT int ndsp_hndl_lat_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
ND_EXPORT int ndsp_hndl_lon_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
/* Count post-insert handlers: the compound's "list" trimmed from its end
** or grown with new sub-objects to the new count. */
ND_EXPORT void ndsp_hndl_subqnum_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_pttxcc_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_ptrxcc_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_butxcc_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_burxcc_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_ratxcc_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_rarxcc_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *value);

/* Connection actions.  Redefine Path lets the user draw a new path between
** the connection's own modules; Align Path puts its points on a grid of 8;
** both, the colour and the delete mark the model changed.  The delete
** closes the connection's dialogs and forgets the press and the
** redefinition that name it before it frees the connection. */
ND_EXPORT void ndsp_hndl_conn_redefine(ObjT_Object *obj, ObjT_Attr *attr,
                                       const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_conn_align(ObjT_Object *obj, ObjT_Attr *attr,
                                    const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_conn_color_set(ObjT_Object *obj, ObjT_Attr *attr,
                                        const ObjT_Attr_Value *value);
ND_EXPORT void ndsp_hndl_conn_delete(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ND_H */
