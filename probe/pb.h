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
PB_EXPORT void pb_cover_new(void);
PB_EXPORT void pb_cover_open(void);
PB_EXPORT void pb_cover_load(void);
PB_EXPORT void pb_cover_save(void);
PB_EXPORT void pb_shortcut_cover_save(void);
PB_EXPORT void pb_cover_save_as(void);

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

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PB_H */
