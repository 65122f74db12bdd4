/*
** The external system definition editor (lumic): a chip with in, out and
** in-out ports on its four edges, stored as an external system definition
** (typed-file kind 57) that names a simulator description (kind 58).
**
** The host keeps one environment (EsdT_Env_State) per editor window and
** calls esys_install_env with it each time the window becomes current;
** every entry point without an environment argument works on the
** installed environment and its model (EsdI_Model_Ptr).  Calling order:
** esys_alloc_env, esys_install_env, esys_init_env or esys_model_open, the
** commands, esys_quit_check / esys_quit, esys_model_unlock and esys_close.
** Everything runs on the host's GUI thread.
**
** Only what is declared here with ESYS_EXPORT is exported from the library.
*/
#ifndef ESYS_H
#define ESYS_H

#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define ESYS_EXPORT __attribute__((visibility("default")))
#else
#define ESYS_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Records
*/
/* The selection state of a window, filled at every press. */
typedef struct EsdT_Select_State {
    EsdT_Port *pressed_port; /* the port under the last press, or null */
    int chip_pressed;        /* 1 when the last press was on the chip body */
    int first_click_pending; /* 1 until the press's first click completes */
    int changed_by_press;    /* 1 when the last press changed the selection */
    int modifiers;           /* the event's modifier word at the press */
    int move_allowed;        /* 1 when a drag of the press may move */
} EsdT_Select_State;

/* Ports (EsdT_Port *) and whether the chip was selected when it was filled. */
typedef struct EsdT_Clipboard {
    KelT_Ll_Desc *ports;
    int chip;
} EsdT_Clipboard;

/* One editor window; all fields start zero.  The model is the first word. */
typedef struct EsdT_Env_State {
    EsdT_Model *model;                        /* owned by the environment */
    ObjT_AD_Dbox_Registry attr_dbox_registry; /* attribute dialogs of this model */
    HuxT_Dbox *intf_dbox;                     /* the open "Model Interface" dialog */
    HuxT_Dbox *options_dbox;                  /* the open "Display Options" dialog */
    EsdT_Select_State select_state;
} EsdT_Env_State;

/* The current external system model (exported data). */
ESYS_EXPORT extern EsdT_Model *EsdI_Model_Ptr;

/* ------------------------------------------------------------------------
** Environment and model commands
*/
/* A new environment whose model is empty and named "unnamed"; null when
** memory runs out (nothing is left allocated). */
ESYS_EXPORT EsdT_Env_State *esys_alloc_env(void);
ESYS_EXPORT void esys_install_env(EsdT_Env_State *env);
/* Starts the installed environment with an empty model: 1. */
ESYS_EXPORT int esys_init_env(void);
ESYS_EXPORT void esys_close(EsdT_Env_State *env);
/* Reads the named file after the unsaved-changes confirmation: 0. */
ESYS_EXPORT int esys_model_open(const char *name);
ESYS_EXPORT void esys_model_read(void);
ESYS_EXPORT void esys_model_write(void);
ESYS_EXPORT void esys_model_save(void);
ESYS_EXPORT void esys_model_unsave(void);
/* Writes the environment's model without prompting: 1 or -1. */
ESYS_EXPORT int esys_model_disk_store(EsdT_Env_State *env);
ESYS_EXPORT void esys_model_clear(void);
EDS_FILE_COVERS_DECL(ESYS_EXPORT, esys)
EDS_PRINT_COVER_DECL(ESYS_EXPORT, esys)
EDS_EDIT_COVERS_DECL(ESYS_EXPORT, esys)
EDS_STORE_ENTRIES_DECL(ESYS_EXPORT, esys, EsdT_Env_State)
/* The report "esdrep" of the selected ports: 1, or -1. */
ESYS_EXPORT int esys_print_rep(void);
ESYS_EXPORT void esys_print_gr(void);
ESYS_EXPORT void esys_bim_code_gen(void);
ESYS_EXPORT int esys_redraw(void);
ESYS_EXPORT void esys_verify_elements_register(void);

/* ------------------------------------------------------------------------
** Chip and ports
*/
ESYS_EXPORT void esys_in_port_create(void);
ESYS_EXPORT void esys_out_port_create(void);
ESYS_EXPORT void esys_inout_port_create(void);
ESYS_EXPORT void esys_display_options_dbox(void);

/* ------------------------------------------------------------------------
** Canvas: presses, double and middle clicks, attribute editing, dialogs
*/
ESYS_EXPORT void esys_select_obj(void);
ESYS_EXPORT void esys_dbl_left(void);
/* The middle-button tool action on the chip: 0. */
ESYS_EXPORT int esys_middle_click(void);
ESYS_EXPORT void esys_edit_obj(void);
ESYS_EXPORT void esys_dbox_attrib_hints(void);

/* ------------------------------------------------------------------------
** Attribute special handlers of object table rows 58 (port) and 59 (model)
*/
ESYS_EXPORT int esdsp_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_name_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                            const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_name_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                             const ObjT_Attr_Value *v);
ESYS_EXPORT int esdsp_hndl_dimension_test(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_dimension_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                 const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_dimension_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                  const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_direction_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                 const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_direction_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                  const ObjT_Attr_Value *v);
ESYS_EXPORT int esdsp_hndl_expand_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_expand_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                              const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_expand_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                               const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_port_color_set(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_esd_name_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_esd_name_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                 const ObjT_Attr_Value *v);
ESYS_EXPORT int esdsp_hndl_esd_xyport_test(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_esd_xyport_pre_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                  const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_esd_xyport_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                   const ObjT_Attr_Value *v);
ESYS_EXPORT void esdsp_hndl_esd_color_set(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *v);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ESYS_H */
