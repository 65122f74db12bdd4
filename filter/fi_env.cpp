/*
** The filter editor's window: its environment (allocate, install,
** initialise, close), the file commands on the filter model file (thin
** calls of the editor skeleton on kind 31, with the filter read's own
** messages), clear, quit, backup, disk store, lock, comments, Compile,
** redraw and the prints.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "edskel.h"
#include "fi_int.h"
#include "zor.h"

FiT_Env *FiI_Env_State_Ptr = nullptr;
FiT_Select_State *FiI_Select_State_Ptr = nullptr;

/* ========================================================================
** The editor as the skeleton sees it
*/
static EdsT_Model_Fields model_fields(void *model) {
    auto *m = static_cast<FiT_Model *>(model);
    return EdsT_Model_Fields{m->name, sizeof m->name, &m->saved, &m->backed_up,
                             &m->lock, nullptr,       nullptr};
}

static void *current_model() { return FiI_Model_Ptr; }

static int write_file(void *model) { return fi_model_write_file(static_cast<FiT_Model *>(model)); }

static const EdsT_Editor kEditor = {
    FiC_Model_Kind,  "Filter model",      nullptr, model_fields, current_model, write_file,
    "Unable to save model (%s)", Kel_Filename_Equal, nullptr};

static int write_and_update(void *model) { return eds_write_and_update(kEditor, model); }

/* ========================================================================
** Lifecycle
*/
extern "C" FiT_Env *fi_env_alloc(void) {
    KEL_FN("fi_env_alloc");
    return static_cast<FiT_Env *>(eds_env_alloc(kEditor, sizeof(FiT_Env), sizeof(FiT_Model)));
}

extern "C" void fi_env_install(FiT_Env *env_ptr) {
    KEL_FN("fi_env_install");
    if (!env_ptr) return;
    FiI_Env_State_Ptr = env_ptr;
    FiI_Model_Ptr = env_ptr->model;
    FiI_Select_State_Ptr = &env_ptr->select_state;
    Hux_Set_Tool_Filename(env_ptr->model->name);
}

extern "C" int fi_env_init(void) {
    KEL_FN("fi_env_init");
    FiT_Env *env = FiI_Env_State_Ptr;
    if (!env) return 1; /* the host always installs first */
    Obj_AD_Dbox_Registry_Init(&env->attr_dbox_registry);
    fi_model_init(env->model);
    Hux_Tool_Active_Tfile_Type_Set(FiC_Model_Kind);
    return 1;
}

extern "C" void fi_env_close(FiT_Env *env_ptr) {
    KEL_FN("fi_env_close");
    if (!env_ptr) return;
    FiT_Model *m = env_ptr->model;
    fi_model_free(m); /* frees the record too */
    if (FiI_Model_Ptr == m) FiI_Model_Ptr = nullptr;
    if (FiI_Env_State_Ptr == env_ptr) { /* no global may point at freed memory */
        FiI_Env_State_Ptr = nullptr;
        FiI_Select_State_Ptr = nullptr;
    }
    eds_env_release(env_ptr);
}

extern "C" void fi_env_unsave(void) {
    KEL_FN("fi_env_unsave");
    eds_model_unsave(kEditor);
}

/* ========================================================================
** Reading
*/
static void model_empty(void *model) { fi_model_clear(static_cast<FiT_Model *>(model)); }

/* Opens, locks and reads the file; the model takes the name.  A file that
** another editor holds locked is read all the same, read-only. */
static int model_read(void *model, const char *name) {
    auto *m = static_cast<FiT_Model *>(model);
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, FiC_Model_Kind, name, &m->lock, 0);
    if (!f) {
        char line[FiC_Model_Name_Size + 64];
        snprintf(line, sizeof line, "Unable to open filter file (%s)", name);
        Hux_Msg(1, line, nullptr, nullptr);
        return -1;
    }
    if (fi_model_read(m, f) != 1) {
        Hux_Set_Tool_Filename(m->name);
        char line[FiC_Model_Name_Size + 64];
        snprintf(line, sizeof line, "Unable to read filter model (%s)", name);
        Hux_Msg(1, line, nullptr, nullptr);
        Kel_Tfile_Close(f);
        return -1;
    }
    Kel_Tfile_Close(f);
    if (Kel_Tfile_Lock(FiC_Model_Kind, name, &m->lock) != 1) m->lock = 0;
    if (m->lock == 0) {
        Kel_Ring(1);
        char line[FiC_Model_Name_Size + 64];
        snprintf(line, sizeof line, "Filter model (%s) is read-only.", name);
        Hux_Msg(1, line, nullptr, nullptr);
    }
    snprintf(m->name, sizeof m->name, "%s", name);
    return 1;
}

/* A file that failed part way may have left the elements read before the
** failure: the model is emptied again, so that nothing half read remains. */
static void model_read_failed(void *model) { fi_model_clear(static_cast<FiT_Model *>(model)); }

static const EdsT_Read_Ops kReadOps = {model_empty, model_read, nullptr, model_read_failed, 1, 1};

/* The selection state names objects of the model being replaced. */
static void select_state_forget() {
    if (FiI_Select_State_Ptr) *FiI_Select_State_Ptr = FiT_Select_State{};
}

static void read_confirmed(const char *name) { fi_env_read_confirmed(name); }

extern "C" int fi_env_read_confirmed(const char *name) {
    KEL_FN("fi_env_read_confirmed");
    if (!FiI_Model_Ptr || !name) return -1;
    select_state_forget();
    std::string chosen = name;
    eds_read_confirm(kEditor, kReadOps, chosen.c_str());
    return Kel_Filename_Equal(FiI_Model_Ptr->name, chosen.c_str()) ? 1 : -1;
}

EDS_READ_ENTRIES(kEditor, fi_env_read, fi_model_open, read_confirmed)

/* ========================================================================
** Writing
*/
extern "C" int fi_env_write_confirmed(const char *name) {
    KEL_FN("fi_env_write_confirmed");
    return eds_write_confirm(kEditor, name, write_and_update) == 1 ? 1 : -1;
}

static void write_confirmed(const char *name) { fi_env_write_confirmed(name); }

EDS_WRITE_ENTRIES(kEditor, fi_env_write, fi_env_save, write_confirmed)

/* ========================================================================
** Covers
*/
EDS_FILE_COVERS(fi, fi_env_save, fi_env_write, fi_env_read)

/* ========================================================================
** Backup, disk store, lock and comments
*/
extern "C" void fi_env_backup(FiT_Env *env_ptr) {
    KEL_FN("fi_env_backup");
    if (env_ptr) eds_backup(kEditor, env_ptr->model);
}

extern "C" int fi_model_disk_store(FiT_Env *env_ptr) {
    KEL_FN("fi_model_disk_store");
    return env_ptr ? eds_disk_store(kEditor, env_ptr->model, nullptr) : -1;
}

extern "C" void fi_model_unlock(FiT_Env *env_ptr) {
    KEL_FN("fi_model_unlock");
    if (env_ptr) eds_unlock(kEditor, env_ptr->model);
}

extern "C" void fi_env_lock_unlock(void) {
    KEL_FN("fi_env_lock_unlock");
    eds_lock_unlock(kEditor);
}

extern "C" void fi_env_comments_view(void) {
    KEL_FN("fi_env_comments_view");
    eds_comments(kEditor);
}

/* ========================================================================
** Clear and quit
*/
static const EdsT_Clear_Ops kClearOps = {model_empty, nullptr};

extern "C" void fi_env_clear_confirmed(void) {
    KEL_FN("fi_env_clear_confirmed");
    select_state_forget();
    eds_clear_confirm(kEditor, kClearOps);
}

extern "C" void fi_env_clear(void) {
    KEL_FN("fi_env_clear");
    eds_clear(kEditor, fi_env_clear_confirmed);
    Hux_Restore_Button();
}

extern "C" int fi_quit_check(void) {
    KEL_FN("fi_quit_check");
    return eds_quit_check(kEditor);
}

EDS_QUIT_CORE(fi_env, kEditor)

extern "C" void fi_env_quit(void) {
    KEL_FN("fi_env_quit");
    eds_quit(kEditor, fi_env_quit_core, write_and_update);
}

/* ========================================================================
** Compile: the model is written under the chosen name, then compiled
** under it; a compilation refused by its analysis gives the old name back.
*/
extern "C" int fi_env_compile_confirmed(const char *name) {
    KEL_FN("fi_env_compile_confirmed");
    FiT_Model *m = FiI_Model_Ptr;
    if (!m || !name) return -1;
    std::string chosen = name;
    if (fi_env_write_confirmed(chosen.c_str()) != 1) {
        Hux_Msg(2, "Unable to write filter model.", "Compilation aborted.", nullptr);
        Hux_Restore_Button();
        return -1;
    }
    std::string kept = m->name;
    snprintf(m->name, sizeof m->name, "%s", chosen.c_str());
    if (fi_compile() == 1) {
        Hux_Set_Tool_Filename(m->name);
        Hux_Restore_Button();
        return 1;
    }
    snprintf(m->name, sizeof m->name, "%s", kept.c_str());
    Hux_Restore_Button();
    return -1;
}

static void compile_confirmed(const char *name) { fi_env_compile_confirmed(name); }

extern "C" void fi_env_compile(void) {
    KEL_FN("fi_env_compile");
    eds_write_prompt(kEditor, compile_confirmed);
}

/* ========================================================================
** Redraw and printing
*/
extern "C" void fi_env_draw(void) {
    KEL_FN("fi_env_draw");
    if (FiI_Model_Ptr) fi_model_draw(FiI_Model_Ptr, &FiI_Pt_Origin);
}

extern "C" void fi_env_redraw(void) {
    KEL_FN("fi_env_redraw");
    if (!FiI_Model_Ptr) return;
    fi_env_draw();
    Hux_Set_Tool_Filename(FiI_Model_Ptr->name);
}

EDS_PRINT_COVER(fi)

extern "C" void fi_env_gfx_print(void) {
    KEL_FN("fi_env_gfx_print");
    if (!FiI_Model_Ptr) return;
    char title[FiC_Model_Name_Size + 32];
    snprintf(title, sizeof title, "Filter Model Graphic: %s", FiI_Model_Ptr->name);
    Hux_Hc_Divert_Gfx("figfx", title, fi_env_draw, 0);
    Hux_Restore_Button();
}

extern "C" void fi_env_rep_print(void) {
    KEL_FN("fi_env_rep_print");
    if (FiI_Model_Ptr) fi_model_rep_print(FiI_Model_Ptr, ZorE_Verbose_Report);
    Hux_Restore_Button();
}
