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
    nd_model_init(m);
    nd_model_defaults_set(m);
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

EDS_READ_ENTRIES(NdI_Editor, nd_model_read, nd_model_open, nd_model_read_confirm)

/* ========================================================================
** Writing
*/
extern "C" int nd_model_write_and_update_cache(void *model) {
    KEL_FN("nd_model_write_and_update_cache");
    return eds_write_and_update(NdI_Editor, model);
}

EDS_WRITE_CONFIRM_ENTRY(NdI_Editor, nd_model_write_confirm, nd_model_write_and_update_cache)
EDS_WRITE_ENTRIES(NdI_Editor, nd_model_write, nd_model_save, nd_model_write_confirm_name)

/* ========================================================================
** Covers
*/
EDS_FILE_COVERS(nd, nd_model_save, nd_model_write, nd_model_read)

/* ========================================================================
** Clearing, quitting, storing, locks, comments
*/
extern "C" void nd_model_clear_confirm(void) {
    KEL_FN("nd_model_clear_confirm");
    if (NdI_Current_Conn_Ptr) NdI_Current_Conn_Ptr = nullptr;
    eds_clear_confirm(NdI_Editor, kClearOps);
}

EDS_CLEAR_ENTRY(NdI_Editor, nd_model_clear, nd_model_clear_confirm)

extern "C" void nd_quit_core(void) {
    KEL_FN("nd_quit_core");
    nd_refs_deregister(NdI_Model_Ptr);
    eds_quit_core(NdI_Editor);
}

EDS_STORE_ENTRIES(nd, NdT_Env_State, NdI_Editor, nd_model_write_and_update_cache)

EDS_DISK_STORE_ENTRY(nd, NdT_Env_State, NdI_Editor)
