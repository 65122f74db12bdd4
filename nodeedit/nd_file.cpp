/*
** Node model files, locks and quitting: the node editor's file commands
** and menu covers, each a thin call of the editor skeleton's operation on
** the node model (typed-file kind 6).
*/
#include <stdio.h>

#include "nd_int.h"

/* ========================================================================
** What reading and clearing do to a node model
*/
static void model_empty(void *model) { nd_model_empty(static_cast<NdT_Model *>(model)); }

static int model_read(void *model, const char *name) {
    return nd_model_read_file(static_cast<NdT_Model *>(model), name, 1);
}

static void model_post_ops(void *model) { nd_model_read_post_ops(static_cast<NdT_Model *>(model)); }

/* The empty model of a new window (the skeleton then names it "unnamed"):
** a failed read leaves nothing behind that Save could write over the file
** that failed. */
static void model_read_failed(void *model) {
    auto *m = static_cast<NdT_Model *>(model);
    nd_model_init(m);
    nd_model_assignments_build(m);
}

static void model_rebuild(void *model) {
    auto *m = static_cast<NdT_Model *>(model);
    nd_model_init(m); /* also the three icon names */
    Kel_Str_Dyn_Replace(&m->node_type_icons.fixed_icon, "fixed_comm");
    Kel_Str_Dyn_Replace(&m->node_type_icons.mobile_icon, "mobile_comm");
    Kel_Str_Dyn_Replace(&m->node_type_icons.sat_icon, "sat_comm");
    nd_model_assignments_build(m);
}

static const EdsT_Read_Ops kReadOps = {model_empty, model_read, model_post_ops, model_read_failed,
                                       0, 0};
static const EdsT_Clear_Ops kClearOps = {model_empty, model_rebuild};

/* ========================================================================
** Reading
*/
extern "C" void nd_model_read_confirm(const char *name) {
    KEL_FN("nd_model_read_confirm");
    if (NdI_Current_Conn_Ptr) NdI_Current_Conn_Ptr = nullptr;
    eds_read_confirm(NdI_Editor, kReadOps, name);
}

extern "C" void nd_model_read(void) {
    KEL_FN("nd_model_read");
    eds_read_prompt(NdI_Editor, nd_model_read_confirm);
}

extern "C" int nd_model_open(const char *model_name) {
    KEL_FN("nd_model_open");
    return eds_model_open(NdI_Editor, nd_model_read_confirm, model_name);
}

/* ========================================================================
** Writing
*/
extern "C" int nd_model_write_and_update_cache(void *model) {
    KEL_FN("nd_model_write_and_update_cache");
    return eds_write_and_update(NdI_Editor, model);
}

extern "C" int nd_model_write_confirm(const char *name, void *) {
    KEL_FN("nd_model_write_confirm");
    return eds_write_confirm(NdI_Editor, name, nd_model_write_and_update_cache);
}

static void write_confirm_proc(const char *name) { nd_model_write_confirm(name, nullptr); }

extern "C" void nd_model_write(void) {
    KEL_FN("nd_model_write");
    eds_write_prompt(NdI_Editor, write_confirm_proc);
}

extern "C" void nd_model_save(void) {
    KEL_FN("nd_model_save");
    eds_save(NdI_Editor, nd_model_write, write_confirm_proc);
}

/* ========================================================================
** Covers
*/
extern "C" void nd_cover_save(void) {
    KEL_FN("nd_cover_save");
    eds_cover(nullptr, nd_model_save);
}
extern "C" void nd_shortcut_cover_save(void) {
    KEL_FN("nd_shortcut_cover_save");
    eds_cover(hux_dbox_save, nd_model_save);
}
extern "C" void nd_cover_save_as(void) {
    KEL_FN("nd_cover_save_as");
    eds_cover(hux_dbox_save, nd_model_write);
}
extern "C" void nd_cover_load(void) {
    KEL_FN("nd_cover_load");
    eds_cover(hux_dbox_load, nd_model_read);
}
extern "C" void nd_cover_new(void) {
    KEL_FN("nd_cover_new");
    eds_cover(nullptr, Hux_Toolop_New_Mdl);
}
extern "C" void nd_cover_open(void) {
    KEL_FN("nd_cover_open");
    eds_cover(nullptr, Hux_Toolop_Open_Mdl);
}

/* ========================================================================
** Clearing, quitting, storing, locks, comments
*/
extern "C" void nd_model_clear_confirm(void) {
    KEL_FN("nd_model_clear_confirm");
    if (NdI_Current_Conn_Ptr) NdI_Current_Conn_Ptr = nullptr;
    eds_clear_confirm(NdI_Editor, kClearOps);
}

extern "C" void nd_model_clear(void) {
    KEL_FN("nd_model_clear");
    eds_clear(NdI_Editor, nd_model_clear_confirm);
}

extern "C" void nd_quit_core(void) {
    KEL_FN("nd_quit_core");
    nd_refs_deregister(NdI_Model_Ptr);
    eds_quit_core(NdI_Editor);
}

extern "C" void nd_quit(void) {
    KEL_FN("nd_quit");
    eds_quit(NdI_Editor, nd_quit_core, nd_model_write_and_update_cache);
}

extern "C" int nd_quit_check(void) {
    KEL_FN("nd_quit_check");
    return eds_quit_check(NdI_Editor);
}

extern "C" void nd_model_backup(NdT_Env_State *ndmptr) {
    KEL_FN("nd_model_backup");
    eds_backup(NdI_Editor, ndmptr ? ndmptr->model : nullptr);
}

extern "C" int nd_model_disk_store(NdT_Env_State *env_state_ptr, const char *override_file_name) {
    KEL_FN("nd_model_disk_store");
    return eds_disk_store(NdI_Editor, env_state_ptr ? env_state_ptr->model : nullptr,
                          override_file_name);
}

extern "C" void nd_lock_unlock(void) {
    KEL_FN("nd_lock_unlock");
    eds_lock_unlock(NdI_Editor);
}

extern "C" void nd_model_unlock(NdT_Env_State *env) {
    KEL_FN("nd_model_unlock");
    eds_unlock(NdI_Editor, env ? env->model : nullptr);
}

extern "C" void nd_comments(void) {
    KEL_FN("nd_comments");
    eds_comments(NdI_Editor);
}
