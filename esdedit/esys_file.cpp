/*
** External system definition files, locks, quitting and prints: the
** editor's file commands and menu covers, most of them thin calls of the
** editor skeleton on the external system model (typed-file kind 57), the
** report of the selected ports, the graphic print and the model-access
** source generation.
*/
#include <stdio.h>
#include <string.h>

#include "bim.h"
#include "cavo.h"
#include "esys_int.h"
#include "zor.h"

/* ========================================================================
** What reading and clearing do to an external system model
*/
static void model_empty(void *model) {
    auto *m = static_cast<EsdT_Model *>(model);
    EsdT_Display_Options options = m->display_options; /* kept by the free */
    esd_model_free(m);
    m->display_options = options;
}

static int model_read(void *model, const char *name) {
    return esd_model_read_file(static_cast<EsdT_Model *>(model), name, 1);
}

/* After a good read: the grid from the file's options, the chip size and
** the colours and rectangles of its ports. */
static void model_post_ops(void *model) {
    auto *m = static_cast<EsdT_Model *>(model);
    EsdT_Display_Options &o = m->display_options;
    o.grid_unit = o.port_footprint + o.port_spacing;
    EsdI_Display_Options = o;
    esys_grid_publish();
    esys_chip_dimension_calc(m);
    m->color = esd_attr_int(m->attr_obj, "color");
    for (int i = 0; i < m->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(m->ports->items[i]);
        p->color = esd_attr_int(p->attr_obj, "color");
        esys_gfx_port_rect_calc(m, p);
    }
}

/* An empty model as after a clear, without the unsaved mark. */
static void model_rebuild(void *model) {
    auto *m = static_cast<EsdT_Model *>(model);
    esd_model_init(m);
    esys_model_attr_create(m);
    EsdI_Display_Options = m->display_options;
    esys_chip_place_default(m);
}

/* After a failed read the window holds the empty model an empty window
** holds (the skeleton then names it "unnamed", without a lock). */
static void model_read_failed(void *model) { model_rebuild(static_cast<EsdT_Model *>(model)); }

static const EdsT_Read_Ops kReadOps = {model_empty, model_read, model_post_ops, model_read_failed,
                                       0, 0};
static const EdsT_Clear_Ops kClearOps = {model_empty, model_rebuild};

/* ========================================================================
** Reading
*/
extern "C" void esys_model_read_confirm(const char *name) {
    KEL_FN("esys_model_read_confirm");
    if (!EsdI_Model_Ptr) return;
    eds_read_confirm(EsdI_Editor, kReadOps, name);
}

EDS_READ_ENTRIES(EsdI_Editor, esys_model_read, esys_model_open, esys_model_read_confirm)

/* ========================================================================
** Writing
*/
static int write_and_update(void *model) { return eds_write_and_update(EsdI_Editor, model); }

extern "C" int esys_model_write_confirm(const char *name) {
    KEL_FN("esys_model_write_confirm");
    return eds_write_confirm(EsdI_Editor, name, write_and_update);
}

static void write_confirm_proc(const char *name) { esys_model_write_confirm(name); }

EDS_WRITE_ENTRIES(EsdI_Editor, esys_model_write, esys_model_save, write_confirm_proc)

/* ========================================================================
** Covers
*/
EDS_FILE_COVERS(esys, esys_model_save, esys_model_write, esys_model_read)
EDS_PRINT_COVER(esys)

/* ========================================================================
** Clearing, quitting, storing, locks, comments
*/
extern "C" void esys_model_clear_confirm(void) {
    KEL_FN("esys_model_clear_confirm");
    if (!EsdI_Model_Ptr) return;
    eds_clear_confirm(EsdI_Editor, kClearOps);
    Hux_Reset(); /* the rebuilt model, drawn */
}

EDS_CLEAR_ENTRY(EsdI_Editor, esys_model_clear, esys_model_clear_confirm)
EDS_QUIT_CORE(esys, EsdI_Editor)

EDS_STORE_ENTRIES(esys, EsdT_Env_State, EsdI_Editor, write_and_update)

extern "C" int esys_model_disk_store(EsdT_Env_State *env) {
    KEL_FN("esys_model_disk_store");
    return eds_disk_store(EsdI_Editor, env ? env->model : nullptr, nullptr);
}

/* ========================================================================
** Report, graphic print, model-access source
*/
extern "C" int esys_print_rep(void) {
    KEL_FN("esys_print_rep");
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!m) return -1;
    if (obj_rep_open("esdrep", "External System Model Report: ", m->name, ZorE_Doc_Header_1,
                     ZorE_Doc_Header_2) == -1) {
        Hux_Restore_Button();
        return -1;
    }
    obj_rep_model_header_print(m->comments, 0, 0, 0, "External System ");
    for (int i = 0; m->ports && i < m->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(m->ports->items[i]);
        if (p->selected != 1) continue;
        char name[OBJC_TEXT_SIZE];
        esys_port_name_get(p, name);
        obj_rep_object_print(p->attr_obj, "External System Port", name, ZorE_Verbose_Report);
        obj_rep_blank_lines_print(1);
    }
    obj_rep_close();
    Hux_Restore_Button();
    return 1;
}

static void curmod_draw(void) {
    if (EsdI_Model_Ptr) esys_model_draw(EsdI_Model_Ptr, &EsdI_Org);
}

extern "C" void esys_print_gr(void) {
    KEL_FN("esys_print_gr");
    if (!EsdI_Model_Ptr) return;
    char title[256];
    snprintf(title, sizeof title, "External System Model Graphic: %s", EsdI_Model_Ptr->name);
    Hux_Hc_Divert_Gfx("esysgfx", title, curmod_draw, 0);
    Hux_Restore_Button();
}

extern "C" void esys_bim_code_gen(void) {
    KEL_FN("esys_bim_code_gen");
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!m) return;
    Bim_Init(2, 0, 0);
    eds_bim_code_gen(bim_esd_to_db(m), m->name, ".bim.c");
}
