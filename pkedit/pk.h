/*
** The packet format editor (nadro): packet formats drawn as fields on a
** grid, each field a box carrying its name, type, encoding, size in bits,
** default value and conversion order.
**
** The host keeps one environment (PkT_Env_State) per packet format editor
** window and calls pk_install_env with it each time the window becomes
** current; every entry point without an environment argument works on the
** installed environment and its model.  Calling order: pk_alloc_env,
** pk_install_env, pk_init_env, then a read or open of a model if one is
** wanted; at the end pk_quit (or pk_quit_check first) and pk_close.  The
** attribute tables name the pksp_hndl_ handlers; the object library calls
** them while a packet's or a field's attributes are edited.  Everything
** runs on the host's GUI thread.
**
** Only what is declared here with PK_EXPORT is exported from the library.
*/
#ifndef PK_H
#define PK_H

#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define PK_EXPORT __attribute__((visibility("default")))
#else
#define PK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Records
*/
/* What the last press found; the selection itself is in the fields'
** selected flags. */
typedef struct PkT_Select_State {
    PkT_Field *field; /* under the last press, or null on empty canvas */
    int modifiers;    /* the press event's modifier word */
    int changed;      /* the press changed the pressed field's selection */
    int pending;      /* a first click waits to be completed */
} PkT_Select_State;

/* One packet format editor window; the model is the first word (the host
** reads it). */
typedef struct PkT_Env_State {
    PkT_Model *model;                         /* owned by the environment */
    ObjT_AD_Dbox_Registry attr_dbox_registry; /* attribute dialogs of this window */
    PkT_Select_State select_state;
} PkT_Env_State;

/* ------------------------------------------------------------------------
** Environment and lifecycle
*/
/* A new environment holding an empty model named "unnamed"; null when
** memory or the model cannot be had (nothing is left allocated). */
PK_EXPORT PkT_Env_State *pk_alloc_env(void);
PK_EXPORT void pk_install_env(PkT_Env_State *envptr);
/* Starts the installed environment: 1. */
PK_EXPORT int pk_init_env(void);
/* Unlocks and destroys the environment's model (closing its conversion
** pads) and frees the environment. */
PK_EXPORT void pk_close(PkT_Env_State *envptr);
/* Reads the named packet format after the unsaved-changes confirmation: 0. */
PK_EXPORT int pk_model_open(const char *model_name);
PK_EXPORT void pk_verify_elements_register(void);
/* Marks the current model changed (not saved, not backed up). */
PK_EXPORT void pk_model_unsave(void);

/* ------------------------------------------------------------------------
** File commands and covers
*/
PK_EXPORT void pk_model_read_button(void);
PK_EXPORT void pk_model_write_button(void);
EDS_FILE_COVERS_DECL(PK_EXPORT, pk)
EDS_PRINT_COVER_DECL(PK_EXPORT, pk)
EDS_EDIT_COVERS_DECL(PK_EXPORT, pk)
EDS_STORE_ENTRIES_DECL(PK_EXPORT, pk, PkT_Env_State)
/* Writes the environment's model without prompting: 1 or -1. */
PK_EXPORT int pk_model_disk_store(PkT_Env_State *state);
PK_EXPORT void pk_model_clear_button(void);
PK_EXPORT void pk_attrs_button(void);
PK_EXPORT void pk_print_rep(void);
PK_EXPORT void pk_print_gfx_button(void);
PK_EXPORT void pk_bim_code_button(void);

/* ------------------------------------------------------------------------
** Fields on the canvas
*/
/* Draws every field and shows the model name as the window's file name: 1. */
PK_EXPORT int pk_model_redraw(void);
PK_EXPORT void pk_field_create_button(void);
PK_EXPORT void pk_obj_select(void);
PK_EXPORT void pk_dbl_left(void);
PK_EXPORT void pk_obj_edit(void);
PK_EXPORT void pk_selected_cut(void);
PK_EXPORT void pk_selected_copy(void);
PK_EXPORT void pk_paste_button(void);

/* ------------------------------------------------------------------------
** Attribute special handlers of the packet (row 56) and field (row 57)
*/
PK_EXPORT int pksp_hndl_fillpat_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fillpat_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fillpat_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_edit_conv_stage(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *val);
PK_EXPORT int pksp_hndl_fd_name_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_name_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_name_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_type_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_encoding_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *tlptr);
PK_EXPORT int pksp_hndl_fd_size_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_size_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_size_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_size_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *tlptr);
PK_EXPORT int pksp_hndl_fd_def_val_test(ObjT_Object *obj, ObjT_Attr *attr,
                                        const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_set_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *tlptr);
PK_EXPORT void pksp_hndl_fd_color_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                              const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_conv_order_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                  const ObjT_Attr_Value *val);
PK_EXPORT void pksp_hndl_fd_conv_order_enum(ObjT_Object *obj, ObjT_Attr *attr,
                                            KelT_Textlist *tlptr);
PK_EXPORT void pksp_hndl_edit_fd_conv_stage(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *val);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PK_H */
