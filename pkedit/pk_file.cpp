/*
** Packet format files and the packet-level commands: reading, writing,
** saving, clearing, quitting, storing, locks and comments (thin calls of
** the editor skeleton on the packet format, typed-file kind 64), the menu
** covers, the packet attribute dialog, the report, the graphic print and
** the source generation through the model access library.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "bim.h"
#include "cavo.h"
#include "pk_int.h"
#include "zor.h"

/* ========================================================================
** What reading and clearing do to a packet format
*/
static void model_empty(void *model) { pk_model_empty(static_cast<PkT_Model *>(model)); }

static int model_read(void *model, const char *name) {
    return pk_model_read_file(static_cast<PkT_Model *>(model), name, 1);
}

static const EdsT_Read_Ops kReadOps = {model_empty, model_read, nullptr, nullptr, 0, 0};
static const EdsT_Clear_Ops kClearOps = {model_empty, nullptr};

/* The press state names a field of the model being replaced. */
static void select_state_forget() {
    if (PkI_Select_State_Ptr) *PkI_Select_State_Ptr = PkT_Select_State{};
}

/* ========================================================================
** Reading and writing
*/
extern "C" void pk_model_read_confirmed(const char *requested_name) {
    KEL_FN("pk_model_read_confirmed");
    select_state_forget();
    eds_read_confirm(PkI_Editor, kReadOps, requested_name);
}

EDS_READ_ENTRIES(PkI_Editor, pk_model_read_button, pk_model_open, pk_model_read_confirmed)

static int write_and_update(void *model) { return eds_write_and_update(PkI_Editor, model); }

EDS_WRITE_CONFIRM_ENTRY(PkI_Editor, pk_model_write_confirm, write_and_update)
EDS_WRITE_ENTRIES(PkI_Editor, pk_model_write_button, pk_model_save, pk_model_write_confirm_name)

/* ========================================================================
** Covers
*/
EDS_FILE_COVERS(pk, pk_model_save, pk_model_write_button, pk_model_read_button)
EDS_EDIT_COVERS(pk, pk_selected_cut, pk_selected_copy, pk_paste_button)
EDS_PRINT_COVER(pk)

/* ========================================================================
** Clearing, quitting, storing, locks, comments
*/
extern "C" void pk_model_clear_confirmed(void) {
    KEL_FN("pk_model_clear_confirmed");
    select_state_forget();
    eds_clear_confirm(PkI_Editor, kClearOps);
}

EDS_CLEAR_ENTRY(PkI_Editor, pk_model_clear_button, pk_model_clear_confirmed)
EDS_QUIT_CORE(pk, PkI_Editor)

EDS_STORE_ENTRIES(pk, PkT_Env_State, PkI_Editor, write_and_update)

extern "C" int pk_model_disk_store(PkT_Env_State *state) {
    KEL_FN("pk_model_disk_store");
    return eds_disk_store(PkI_Editor, state ? state->model : nullptr, nullptr);
}

/* ========================================================================
** Packet attributes, report, graphic print, source generation
*/
extern "C" void pk_attrs_button(void) {
    KEL_FN("pk_attrs_button");
    if (PkI_Model_Ptr && PkI_Env_State_Ptr) {
        HuxT_Point at = {0, 0};
        Obj_Dbox_Attr_Open(PkI_Model_Ptr->packet, &at, "Packet level attributes",
                           &PkI_Env_State_Ptr->attr_dbox_registry, 0);
    }
    Hux_Restore_Button();
}

static void field_print(PkT_Field *f, int flags) {
    char name[OBJC_TEXT_SIZE];
    pk_field_name_get(f, name);
    obj_rep_object_print(f->object, "Packet Field", name, flags);
}

extern "C" void pk_print_rep(void) {
    KEL_FN("pk_print_rep");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m || obj_rep_open("pfrep", "Packet Format Report: ", m->name, ZorE_Doc_Header_1,
                           ZorE_Doc_Header_2) == -1) {
        Hux_Restore_Button();
        return;
    }
    obj_rep_object_print(m->packet, "Overall Packet Attributes", m->name, 0);
    int printed = 0; /* selected fields printed */
    for (int i = 0; i < m->fields->count; i++) {
        auto *f = static_cast<PkT_Field *>(m->fields->items[i]);
        if (!f->selected) continue;
        field_print(f, 0);
        printed++;
    }
    for (int i = 0; printed == 0 && i < m->fields->count; i++)
        field_print(static_cast<PkT_Field *>(m->fields->items[i]), 1);
    obj_rep_close();
    Hux_Restore_Button();
}

static void curmod_draw_proc() { pk_curmod_draw(); }

extern "C" void pk_print_gfx_button(void) {
    KEL_FN("pk_print_gfx_button");
    char title[256];
    snprintf(title, sizeof title, "Packet Format Model Graphic: %s",
             PkI_Model_Ptr ? PkI_Model_Ptr->name : "");
    Hux_Hc_Divert_Gfx("pkedgfx", title, curmod_draw_proc, 0);
    Hux_Restore_Button();
}

extern "C" void *bim_pkf_model_to_db(PkT_Model *model) {
    KEL_FN("bim_pkf_model_to_db");
    if (!model) return nullptr;
    return Bim_Model_Create(model->name, model->fields->count + 1); /* the packet too */
}

extern "C" void pk_bim_code_button(void) {
    KEL_FN("pk_bim_code_button");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m) return;
    Bim_Init(1, 0, 0);
    auto *db = static_cast<BimT_Model *>(bim_pkf_model_to_db(m));
    char line[256];
    snprintf(line, sizeof line, "    '%s.bim.c'", m->name);
    Hux_Msg(2, "producing BIM source code in file:", line, nullptr);
    if (db) Bim_Model_Code_Gen(db, m->name);
    if (db && BimS_Oper_Status == 1) Hux_Msg(3, "producing BIM source code in file:", line, "done");
    else Hux_Msg(2, "unable to produce source in file:", line, nullptr);
    Bim_Model_Destroy(db);
    Hux_Restore_Button();
}
