/*
** This is the implementation of the analysis editor's environment and of
** its configuration file commands: allocate, install, initialise, close
** and quit; new, open, load, read without update, import; save, save as,
** the writer of scroll-independent rectangles, memory backup, disk store;
** clear, lock, unlock, comments, and the menu covers.  The environment is
** the configuration itself (AnT_Model); the commands are thin calls of the
** editor skeleton over AnI_Editor, whose saved flag follows the
** configuration's lists of changed panels (an_model_saved).
*/
#include <cstdio>
#include <string>

#include "an_int.h"
#include "edskel.h"
#include "zor.h"

namespace {

EdsT_Model_Fields model_fields(void *model) {
    auto *m = static_cast<AnT_Model *>(model);
    return EdsT_Model_Fields{m->name, sizeof m->name, &m->saved, &m->backed_up, &m->lock_state,
                             nullptr, nullptr};
}

void *current_model() { return Amptr; }

void mark_saved(void *model) { an_model_saved(static_cast<AnT_Model *>(model)); }

int write_and_update(void *model);

bool unnamed(const AnT_Model *m) { return Kel_String_Equal(m->name, "unnamed"); }

/* What an earlier configuration of the window held goes at init: its lock
** and its contents. */
void model_empty(void *model) {
    auto *m = static_cast<AnT_Model *>(model);
    if (!unnamed(m)) Kel_Tfile_Unlock(32, m->name, &m->lock_state);
    an_model_contents_dealloc(m);
}

int model_init(void *model) {
    an_model_init(static_cast<AnT_Model *>(model));
    return 1;
}

void publish(void *env) { Amptr = static_cast<AnT_Model *>(env); }

/* The panels are windows of their own: the work area's pointer does
** nothing. */
void work_area_fill(void *) { Hux_Work_Mouse(Kel_Vnop); }

} // namespace

extern "C" const EdsT_Editor AnI_Editor = {
    32,
    "Analysis Configuration",
    nullptr,
    model_fields,
    current_model,
    an_model_normalized_write_file,
    "Unable to save analysis configuration (%s)",
    Kel_String_Equal,
    nullptr, /* "lose model changes?" */
    mark_saved,
};

namespace {

/* The environment is the configuration itself. */
const EdsT_Env_Ops kEnvOps = {&AnI_Editor, publish,    nullptr,        nullptr, nullptr,
                              model_empty,  model_init, work_area_fill, nullptr, 0,
                              "an",         1};

int write_and_update(void *model) { return eds_write_and_update(AnI_Editor, model); }

void write_confirm_name(const char *name) { an_write_confirm(name); }

} // namespace

/* ========================================================================
** The environment
*/
extern "C" AnT_Model *an_alloc_env(void) {
    KEL_FN("an_alloc_env");
    auto *m = static_cast<AnT_Model *>(Kel_Alloc_Memory(sizeof(AnT_Model)));
    if (m) std::snprintf(m->name, sizeof m->name, "unnamed");
    return m;
}

extern "C" void an_install_env(AnT_Model *env) {
    KEL_FN("an_install_env");
    eds_env_install(kEnvOps, env);
}

extern "C" int an_init_env_no_update(void) {
    KEL_FN("an_init_env_no_update");
    return eds_env_init(kEnvOps, Amptr, 0);
}

extern "C" int an_init_env(void) {
    KEL_FN("an_init_env");
    return eds_env_init(kEnvOps, Amptr, 1);
}

extern "C" void an_close(AnT_Model *env) {
    KEL_FN("an_close");
    /* The record goes with its contents; the file stays locked until
    ** an_model_unlock or the quit gives the lock up. */
    an_model_destroy(env);
}

extern "C" int an_quit_check(void) {
    KEL_FN("an_quit_check");
    return eds_quit_check(AnI_Editor);
}

extern "C" void an_quit_core(void) {
    KEL_FN("an_quit_core");
    AnT_Model *m = Amptr;
    if (!m) return;
    if (!unnamed(m)) Kel_Tfile_Unlock(32, m->name, &m->lock_state);
    Ov_File_Close(m->ov_file);
    m->ov_file = nullptr;
    zor_tool_close(m);
}

extern "C" void an_quit(void) {
    KEL_FN("an_quit");
    Hux_Restore_Button();
    eds_quit(AnI_Editor, an_quit_core, an_model_normalized_write_file);
}

/* ========================================================================
** Opening and reading
*/
extern "C" void an_read_set_no_update(const char *name) {
    KEL_FN("an_read_set_no_update");
    AnT_Model *m = Amptr;
    if (!m || !name) return;
    std::string chosen = name; /* name may be the configuration's own */
    an_model_building_release(m);
    /* The file held so far is given up only once the new one is open: one
    ** that does not open leaves the configuration as it was, lock and
    ** all. */
    struct Held {
        AnT_Model *m;
        std::string name;
    } held{m, m->name};
    auto give_up = [](void *data) {
        auto *h = static_cast<Held *>(data);
        Kel_Tfile_Unlock(32, h->name.c_str(), &h->m->lock_state);
    };
    if (an_model_read_file_core(m, chosen.c_str(), 1, give_up, &held) != 1) {
        Hux_Tfile_Status_Report("Analysis Configuration", chosen.c_str());
        return;
    }
    if (m->lock_state == 0) Hux_Tfile_Status_Report("Analysis Configuration", chosen.c_str());
}

extern "C" void an_read_set_update(const char *name) {
    KEL_FN("an_read_set_update");
    AnT_Model *m = Amptr;
    if (!m || !name) return;
    std::string chosen = name;
    an_clear_pos();
    Hux_Close_All_Areas(0);
    Hux_Reset_Scroll_Bars();
    an_read_set_no_update(chosen.c_str());
    an_model_show_panels();
    /* Templates, and data to fill them from: the user is asked. */
    const bool vectors =
        m->ov_file && Ov_File_Element_Child_Count_Get(Ov_File_Root_Element_Get(m->ov_file)) > 0;
    const bool scalars = Kel_Textlist_Count(m->scalar_data_set.scalar_names) > 0;
    if (an_template_config_template_exists() == 1 && (vectors || scalars)) an_template_config_load();
    Hux_Set_Tool_Filename(m->name);
    an_model_saved(m);
    Hux_Reset();
    Hux_Restore_Button();
}

static void read_confirm_name(const char *name) { an_read_set_update(name); }

extern "C" void an_read_model(void) {
    KEL_FN("an_read_model");
    eds_read_prompt(AnI_Editor, read_confirm_name);
}

extern "C" int an_model_open(const char *name) {
    KEL_FN("an_model_open");
    return eds_model_open(AnI_Editor, read_confirm_name, name);
}

extern "C" int an_model_open_no_update(const char *name) {
    KEL_FN("an_model_open_no_update");
    an_read_set_no_update(name);
    return 0;
}

extern "C" void an_model_import(const char *name) {
    KEL_FN("an_model_import");
    AnT_Model *m = Amptr;
    if (!m || !name) return;
    std::string chosen = name;
    /* The configuration keeps its own file: its name and the lock on it. */
    std::string kept = m->name;
    const int lock = m->lock_state;
    an_command_remove_all_panels();
    an_model_building_release(m);
    if (an_model_read_file(m, chosen.c_str(), 0) != 1)
        Hux_Tfile_Status_Report("Analysis Configuration", chosen.c_str());
    std::snprintf(m->name, sizeof m->name, "%s", kept.c_str());
    m->lock_state = lock;
    an_model_unsave_core(m, nullptr, AnC_Unsave_Changed);
}

/* ========================================================================
** Saving
*/
int an_model_normalized_write_file(void *model) {
    auto *m = static_cast<AnT_Model *>(model);
    if (!m) return -1;
    double h = 0, v = 0;
    Hux_Get_Scroll_Bars(&h, &v);
    const int dx = an_scroll_pixels(h), dy = an_scroll_pixels(v);
    for (int i = 0; i < an_list_count(m->panels); i++) {
        auto *p = static_cast<AnT_Panel *>(m->panels->items[i]);
        if (!p->window) continue;
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(p->window, &b);
        p->stored_rect = {b.x1 - dx, b.y1 - dy, b.x2 - dx, b.y2 - dy};
    }
    return an_model_write_file(m);
}

extern "C" void an_model_saved(AnT_Model *m) {
    KEL_FN("an_model_saved");
    if (!m) return;
    m->saved = 1;
    m->backed_up = 1;
    Kel_Ll_Clear(m->added_panels);
    Kel_Ll_Clear(m->changed_panels);
}

extern "C" int an_write_confirm(const char *name) {
    KEL_FN("an_write_confirm");
    return eds_write_confirm(AnI_Editor, name, write_and_update);
}

extern "C" void an_write_model(void) {
    KEL_FN("an_write_model");
    eds_write_prompt(AnI_Editor, write_confirm_name);
}

extern "C" void an_model_save(void) {
    KEL_FN("an_model_save");
    eds_save(AnI_Editor, an_write_model, write_confirm_name);
}

extern "C" void an_model_backup(AnT_Model *m) {
    KEL_FN("an_model_backup");
    eds_backup(AnI_Editor, m);
}

extern "C" int an_model_disk_store(AnT_Model *m, const char *override_name) {
    KEL_FN("an_model_disk_store");
    return eds_disk_store(AnI_Editor, m, override_name);
}

/* ========================================================================
** Covers: New and Open are the toolkit's; the menu's Save writes at once;
** the rest is offered to the focused dialog first.  The editor has no
** clipboard of its own: cut, copy and paste are the dialog's alone.
*/
EDS_FILE_COVERS(an, an_model_save, an_write_model, an_read_model)
EDS_EDIT_COVERS(an, nullptr, nullptr, nullptr)
EDS_PRINT_COVER(an)

extern "C" void an_print_gr(void) {
    KEL_FN("an_print_gr");
    eds_graphic_print("angfx", "Analysis Configuration Graphic: %s", Amptr ? Amptr->name : "",
                      an_draw_model, 1);
}

/* ========================================================================
** Clearing, locks and comments
*/
extern "C" void an_model_clear_no_update(void) {
    KEL_FN("an_model_clear_no_update");
    AnT_Model *m = Amptr;
    if (!m) return;
    Kel_Tfile_Unlock(32, m->name, &m->lock_state);
    an_model_contents_dealloc(m);
    an_model_init(m);
    an_model_saved(m);
}

extern "C" void an_model_clear_confirm(void) {
    KEL_FN("an_model_clear_confirm");
    Hux_Close_All_Areas(0);
    an_model_clear_no_update();
    Hux_Reset();
    Hux_Restore_Button();
}

EDS_CLEAR_ENTRY(AnI_Editor, an_model_clear, an_model_clear_confirm)

extern "C" void an_lock_unlock(void) {
    KEL_FN("an_lock_unlock");
    eds_lock_unlock(AnI_Editor);
}

extern "C" void an_model_unlock(AnT_Model *m) {
    KEL_FN("an_model_unlock");
    if (m && !unnamed(m)) eds_unlock(AnI_Editor, m);
}

extern "C" void an_comments(void) {
    KEL_FN("an_comments");
    eds_comments(AnI_Editor);
}
