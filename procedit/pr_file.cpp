/*
** Process model files, locks and quitting: the process editor's file
** commands and menu covers, each a thin call of the editor skeleton's
** operation on the process model (typed-file kind 9).
*/
#include <stdio.h>
#include <string.h>

#include "pr_int.h"

/* ========================================================================
** What reading and clearing do to a process model
*/
static void model_empty(void *model) { pr_model_empty(static_cast<PrT_Model *>(model)); }

static int model_read(void *model, const char *name) {
    return pr_model_read_file(static_cast<PrT_Model *>(model), name, 0, 1);
}

static void model_post_ops(void *model) {
    auto *m = static_cast<PrT_Model *>(model);
    pr_model_read_post_ops(m, m->name);
    pr_model_edarea_init(m); /* the pads at their default places, whatever the file held */
}

/* The empty model of a new window (the skeleton then names it "unnamed"):
** a failed read leaves nothing behind that Save could write over the file
** that failed. */
static void model_read_failed(void *model) {
    auto *m = static_cast<PrT_Model *>(model);
    pr_model_init(m);
    pr_model_edarea_init(m);
    pr_model_assigns_build(m);
}

/* Clearing keeps the blocks' pad rectangles. */
static int kept_bounds[6][4];
static PrT_Tl_Area *areas_of(PrT_Model *m, int i) {
    PrT_Tl_Area *a[] = {&m->hb_area, &m->sv_area, &m->tv_area,
                        &m->fb_area, &m->db_area, &m->tb_area};
    return a[i];
}

static void model_clear_free(void *model) {
    auto *m = static_cast<PrT_Model *>(model);
    for (int i = 0; i < 6; i++) memcpy(kept_bounds[i], areas_of(m, i)->bounds, sizeof kept_bounds[i]);
    pr_model_empty(m);
}

static void model_rebuild(void *model) {
    auto *m = static_cast<PrT_Model *>(model);
    pr_model_init(m);
    for (int i = 0; i < 6; i++) memcpy(areas_of(m, i)->bounds, kept_bounds[i], sizeof kept_bounds[i]);
    pr_model_assigns_build(m);
}

static const EdsT_Read_Ops kReadOps = {model_empty, model_read, model_post_ops, model_read_failed,
                                       0, 0};
static const EdsT_Clear_Ops kClearOps = {model_clear_free, model_rebuild};

/* ========================================================================
** Reading
*/
extern "C" void pr_model_read_confirm(const char *name) {
    KEL_FN("pr_model_read_confirm");
    eds_read_confirm(PrI_Editor, kReadOps, name);
}

EDS_READ_ENTRIES(PrI_Editor, pr_model_read, pr_model_open, pr_model_read_confirm)

/* ========================================================================
** Writing
*/
extern "C" int pr_model_write_and_update_cache(void *model) {
    KEL_FN("pr_model_write_and_update_cache");
    auto *m = static_cast<PrT_Model *>(model);
    if (m && strlen(m->name) > 15) /* a warning only: the write goes on */
        Hux_Msg(3, "Warning: When binding a simulation, only the first",
                "15 char. will be recognized by the linker. Other",
                "proc. models with the same base will cause an error.");
    return eds_write_and_update(PrI_Editor, model);
}

EDS_WRITE_CONFIRM_ENTRY(PrI_Editor, pr_model_write_confirm, pr_model_write_and_update_cache)
EDS_WRITE_ENTRIES(PrI_Editor, pr_model_write, pr_model_save, pr_model_write_confirm_name)

/* ========================================================================
** Covers
*/
EDS_FILE_COVERS(pr, pr_model_save, pr_model_write, pr_model_read)

/* ========================================================================
** Clearing, quitting, storing, locks, comments
*/
extern "C" void pr_model_clear_confirm(void) {
    KEL_FN("pr_model_clear_confirm");
    eds_clear_confirm(PrI_Editor, kClearOps);
}

EDS_CLEAR_ENTRY(PrI_Editor, pr_model_clear, pr_model_clear_confirm)
EDS_QUIT_CORE(pr, PrI_Editor)

EDS_STORE_ENTRIES(pr, PrT_Env_State, PrI_Editor, pr_model_write_and_update_cache)

EDS_DISK_STORE_ENTRY(pr, PrT_Env_State, PrI_Editor)
