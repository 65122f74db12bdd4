/*
** The probe editor (jostu): probe models, which name what a simulation of
** a scenario collects on the objects of its network model.  Its window is
** one canvas in three parts: the probe area across the top, the network
** view (one subnet of the probe model's own network copy) below on the
** left and the node view (the node model of the node picked last) below
** on the right.
**
** The host, or the project editor for each scenario, keeps one
** environment (PbT_Env_State) per probe model and installs it as the
** editor of standard (pb_standard_install_env), report
** (pb_report_install_env) or service level (pb_sla_install_env) probe
** models, each time it becomes current; every entry point without an
** environment argument works on the installed one.  Calling order:
** pb_alloc_env, an install, pb_init_env (or pb_init_env_no_update), then
** reads and commands; pb_model_unlock and pb_close at the end.  Every
** typed-file operation uses the kind of the model's type (27, 80, 81).
** Everything runs on the host's GUI thread.
**
** Only what is declared here with PB_EXPORT is exported from the library.
*/
#ifndef PB_H
#define PB_H

#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define PB_EXPORT __attribute__((visibility("default")))
#else
#define PB_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Records
*/
/* The selection state of the probe area, filled at every press. */
typedef struct PbT_Select_State {
    PbT_Probe *probe; /* under the pointer at the last press, or null */
    int modifiers;    /* the press event's modifier bits */
    int selection_changed;
    int first_click_pending;
} PbT_Select_State;

/* One probe editor environment; the model is the first word. */
typedef struct PbT_Env_State {
    PbT_Model *model; /* owned by the environment */
    ObjT_AD_Dbox_Registry attr_dboxes;
    PbT_Select_State select_state;
    KelT_Ll_Desc *globstats; /* global statistics of the network, or null */
} PbT_Env_State;

/* The state of one open capture mode dialog, freed with the dialog. */
typedef struct PbT_Cmode_Dbox_State {
    ObjT_Attr_Query_State *query_state; /* the caller's; not owned */
    char *name;                         /* owned copy, or null */
    int layout;                         /* 0 simple, 1 advanced with "Advanced", 2 without */
    int reset;                          /* 1: bucket sums are reset */
    int capture_mode;                   /* index into PbI_Cmode_Strings */
    int bucket_mode;                    /* index into PbI_Bmode_Strings */
    HuxT_Dbox *parent;                  /* the calling dialog's parent, or null */
} PbT_Cmode_Dbox_State;

/* ------------------------------------------------------------------------
** Environment and lifecycle
*/
/* The model type of the installed editor (0, 1, 2). */
PB_EXPORT int pb_tool_current_type_get(void);
/* A new environment and probe model record named "unnamed"; null (with an
** error print) when memory runs out. */
PB_EXPORT PbT_Env_State *pb_alloc_env(void);
PB_EXPORT void pb_standard_install_env(PbT_Env_State *env);
PB_EXPORT void pb_report_install_env(PbT_Env_State *env);
PB_EXPORT void pb_sla_install_env(PbT_Env_State *env);
/* An empty model of the installed type: 1.  pb_init_env also shows the
** name and draws. */
PB_EXPORT int pb_init_env_no_update(void);
PB_EXPORT int pb_init_env(void);
/* Frees the environment, its model and its cached statistics; neither
** unlocks the file nor draws. */
PB_EXPORT void pb_close(PbT_Env_State *env);
PB_EXPORT void pb_model_unsave(void);
PB_EXPORT void pb_model_saved(void);
PB_EXPORT void pb_model_backup(PbT_Env_State *env);
/* Writes the environment's model without prompting: 1 or -1. */
PB_EXPORT int pb_model_disk_store(PbT_Env_State *env, const char *override_name);
PB_EXPORT void pb_lock_unlock(void);
PB_EXPORT void pb_model_unlock(PbT_Env_State *env);
PB_EXPORT void pb_quit(void);
PB_EXPORT void pb_quit_core(void);
/* 1 when the editor may quit without asking, else 0. */
PB_EXPORT int pb_quit_check(void);
PB_EXPORT void pb_model_clear(void);
PB_EXPORT void pb_model_clear_confirm(void);
PB_EXPORT void pb_model_clear_no_update(void);

/* ------------------------------------------------------------------------
** Model files and covers
*/
PB_EXPORT void pb_model_read_import(const char *name, int post_read);
PB_EXPORT void pb_model_read_confirm_no_update(const char *name);
PB_EXPORT void pb_model_read_confirm_update(const char *name);
PB_EXPORT void pb_model_read_post_ops(PbT_Model *model, const char *name);
PB_EXPORT void pb_model_read(void);
PB_EXPORT int pb_model_open(const char *name);
PB_EXPORT int pb_model_open_no_update(const char *name);
PB_EXPORT int pb_model_write_confirm(const char *name, void *state);
PB_EXPORT void pb_model_write(void);
PB_EXPORT void pb_model_save(void);
EDS_FILE_COVERS_DECL(PB_EXPORT, pb)

/* ------------------------------------------------------------------------
** Network and node views
*/
PB_EXPORT void pb_set_network_by_name(PbT_Model *model, const char *network_name);
PB_EXPORT void pb_set_network_by_ref(PbT_Model *model, NtT_Model *network);
PB_EXPORT void pb_netset(void);
PB_EXPORT void pb_netup(void);
PB_EXPORT void pb_node_model_set(const char *name);

/* ------------------------------------------------------------------------
** Drawing, zoom
*/
PB_EXPORT void pb_model_draw(void);
/* The window's redraw (the toolkit calls it when it resets the window
** after clearing it): pb_model_draw, 1. */
PB_EXPORT int pb_redraw(void);
PB_EXPORT void pb_cover_zoom(void);
PB_EXPORT void pb_zoom(void);
PB_EXPORT void pb_cover_unzoom(void);
PB_EXPORT void pb_unzoom(void);

/* ------------------------------------------------------------------------
** Verification: registers under the name the project editor (or the host)
** passes the elements "Probe ->", "Clipboard" and "Model" with their
** options, the click handler and the name translator.
*/
PB_EXPORT void pb_verify_elements_register(const char *name);

/* ------------------------------------------------------------------------
** Placing probes: the creating commands (types 0, 7, 1, 2, 3, 4, 5, 6)
** start a placement in the probe area that pb_probe_locate completes.
*/
PB_EXPORT void pb_probe_node_create(void);
PB_EXPORT void pb_probe_link_create(void);
PB_EXPORT void pb_cpl_probe_create(void);
PB_EXPORT void pb_anim_probe_create(void);
PB_EXPORT void pb_ca_probe_create(void);
PB_EXPORT void pb_simattr_probe_create(void);
PB_EXPORT void pb_globstat_probe_create(void);
PB_EXPORT void pb_statanim_probe_create(void);
/* Picks the object under the pointer as the selected probes' coupled one. */
PB_EXPORT void pb_cpl_select(void);
/* The grid of probes that other libraries write into a probe model: the
** next position (x 54 to 414 by 40, rows 40 apart) goes to the probe.  A
** caller sets *batch_counter to 0 before each batch and passes the
** model's probes; the first call of a batch starts one row below the
** lowest probe of the list (at y 54 for an empty list) and counts the
** batch.  Without a list, or with a counter other than 0, the position
** goes on from the previous call. */
PB_EXPORT void pb_probe_position_set(PbT_Probe *probe, KelT_Ll_Desc *list, int *batch_counter);

/* ------------------------------------------------------------------------
** Selection, clicks and editing commands
*/
PB_EXPORT void pb_select(void);
PB_EXPORT void pb_dbl_left(void);
PB_EXPORT void pb_obj_edit(void);
EDS_EDIT_COVERS_DECL(PB_EXPORT, pb)
EDS_PRINT_COVER_DECL(PB_EXPORT, pb)
PB_EXPORT void pb_obj_copy(void);
PB_EXPORT void pb_obj_cut(void);
PB_EXPORT void pb_obj_paste(void);
PB_EXPORT void pb_print_rep(void);
PB_EXPORT void pb_bim_code_gen(void);
PB_EXPORT void pb_comments(void);

/* ------------------------------------------------------------------------
** Attribute handlers of the probe sets (the object library calls them
** with the probe's attribute object, or its dialog's working copy) and
** the look-ups they share with the statistic queries.
*/
PB_EXPORT int pbsp_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
PB_EXPORT void pbsp_hndl_name_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                     const ObjT_Attr_Value *value);
PB_EXPORT int pbsp_hndl_window_name_test(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *value);
PB_EXPORT int pbsp_hndl_scalar_data_test(ObjT_Object *obj, ObjT_Attr *attr,
                                         const ObjT_Attr_Value *value);
PB_EXPORT int pbsp_hndl_label_test(ObjT_Object *obj, ObjT_Attr *attr,
                                   const ObjT_Attr_Value *value);
PB_EXPORT void pbsp_hndl_submodule_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                               const ObjT_Attr_Value *value);
PB_EXPORT void pbsp_hndl_aprobe_subnet_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                   const ObjT_Attr_Value *value);
PB_EXPORT void pbsp_hndl_aprobe_node_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                 const ObjT_Attr_Value *value);
PB_EXPORT void pbsp_hndl_aprobe_module_post_insert(ObjT_Object *obj, ObjT_Attr *attr,
                                                   const ObjT_Attr_Value *value);
PB_EXPORT void pbsp_hndl_rep_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
PB_EXPORT void pbsp_hndl_submod_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
PB_EXPORT void pbsp_hndl_channel_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
PB_EXPORT void pbsp_hndl_simattr_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
PB_EXPORT void pbsp_hndl_trace_style_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
PB_EXPORT void pbsp_hndl_stat_anim_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
/* The object to read a probe's values from: its open dialog's working copy,
** else its own. */
PB_EXPORT ObjT_Object *pb_probe_obj_get(PbT_Probe *probe);
/* The node model of the node (kept by the model utilities' depot), or
** null after saying why when the subnet or node is not found. */
PB_EXPORT NdT_Model *pb_probe_node_model_get(const char *subnet_name, const char *node_name);
/* 1 with the module's kind and its number of subqueues or channels; -1
** (both -1) when the probe's module cannot be found. */
PB_EXPORT int pb_probe_module_props_get(PbT_Probe *probe, int *kind, int *count);
/* 1 with the link's kind and its "channel count"; -1 (both -1) when the
** link cannot be found or has no channel count. */
PB_EXPORT int pb_probe_link_props_get(PbT_Probe *probe, int *kind, int *count);

/* The query procedures of the probes' "statistic": node and coupled
** statistic probes (the node model's, module's or submodule's statistics),
** global statistic probes (the network's, kept in the environment's
** globstats until the network changes) and link statistic probes (those of
** the link's kind).  Each gives the statistic selection dialog it opened,
** or null after answering the query as cancelled. */
PB_EXPORT void *pbsp_hndl_stat_query(ObjT_Attr_Query_State *qstate);
PB_EXPORT void *pbsp_hndl_globstat_query(ObjT_Attr_Query_State *qstate);
PB_EXPORT void *pbsp_hndl_link_stat_query(ObjT_Attr_Query_State *qstate);
/* The selection dialog's answers: OK with the chosen description (null
** cancels) and index sets the probe's group, draw style, capture mode and
** bounds and answers the statistic text ("name", or "name [index]" for a
** dimensioned statistic); Cancel answers cancelled. */
PB_EXPORT void pbsp_hndl_stat_query_ok(void *state, StatT_Desc *desc, int index);
PB_EXPORT void pbsp_hndl_stat_query_cancel(void *state, StatT_Desc *desc, int index);

/* ------------------------------------------------------------------------
** The capture mode dialog.  Its caller hands a query state shaped like the
** object library's ObjT_Attr_Query_State (object null outside attribute
** dialogs; dbox the calling dialog) and receives the new capture-mode
** text, or a cancellation, through its completion: (state, text, 0) or
** (state, null, 1), once, at OK or Cancel.  pos is a packed screen point
** (x in the low 16 bits, y in the high).
*/
/* The simple layout, with reset on, depending on the calling dialog's
** parent; nothing more when the dialog cannot be made. */
PB_EXPORT void pb_cmode_dbox_open(const char *pb_name, const char *cmode_str, int pos,
                                  ObjT_Attr_Query_State *state_ptr);
/* The query procedure of the probes' "capture mode": the advanced layout
** without "Advanced" beside the attribute dialog; null after answering a
** cancellation (a node statistic probe on an external system port, or no
** dialog). */
PB_EXPORT void *pbsp_hndl_cmode_query(ObjT_Attr_Query_State *query_state);
/* Builds a dialog of the layout (layout 0 becomes 1 for capture mode 0),
** not yet shown; null when the toolkit refuses. */
PB_EXPORT HuxT_Dbox *pb_cmode_dbox_create(const char *pb_name, const char *cmode_str, int pos,
                                          ObjT_Attr_Query_State *state_ptr, int layout, int reset,
                                          HuxT_Dbox *parent);
/* The controls' text into *text_out (the caller frees it with
** Kel_Free_Memory): 1, or -1 after showing why when validate is 1. */
PB_EXPORT int pb_cmode_get(HuxT_Dbox *dbox, char **text_out, int validate);
PB_EXPORT void pb_cmode_dbox_update(HuxT_Dbox *dbox, int mode);
PB_EXPORT int pb_cmode_dbox_in_advanced_mode(HuxT_Dbox *dbox);
PB_EXPORT int pb_cmode_dbox_cmode_left(HuxT_Control *ctl);
PB_EXPORT int pb_cmode_dbox_bmode_left(HuxT_Control *ctl);
PB_EXPORT int pb_cmode_dbox_radio_left(HuxT_Control *ctl);
PB_EXPORT int pb_cmode_dbox_field_focus(HuxT_Control *ctl);
PB_EXPORT int pb_cmode_dbox_popup_total_cb(HuxT_Control *ctl);
PB_EXPORT void pb_cmode_total_select(void);
PB_EXPORT void pb_cmode_total_abort(void);
PB_EXPORT int pb_cmode_dbox_reset_cb(HuxT_Control *ctl);
PB_EXPORT int pb_cmode_dbox_advanced_cb(HuxT_Control *ctl);
PB_EXPORT int pb_cmode_dbox_ok(HuxT_Control *ctl);
PB_EXPORT int pb_cmode_dbox_cancel(HuxT_Control *ctl);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PB_H */
