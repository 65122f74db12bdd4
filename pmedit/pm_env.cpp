/*
** This is the implementation of the parameter model editors' environment
** and common commands: the table of kinds, allocation, install, the common
** start of every initialisation, close, and the file, storage and editing
** commands, each a thin dispatch over the current model's kind record
** (pm_int.h).
*/
#include "pm_int.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "zor.h"

PmT_Model *Pmptr = nullptr;
PmT_Env_State *PmI_Env_State_Ptr = nullptr;
HuxT_Point P = {0, 0};

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

/* The open environments, in the order they were made. */
std::vector<PmT_Env_State *> &envs() {
    static std::vector<PmT_Env_State *> list;
    return list;
}

void name_set(PmT_Model *m, const char *name) {
    std::snprintf(m->name, sizeof m->name, "%s", name ? name : "");
}

/* A command the kind does not have. */
void absent(const PmT_Kind &k) {
    if (k.absent_restores) Hux_Restore_Button();
}

PmT_Env_State *env_of(const PmT_Model *m) { return pm_env_of(m); }

/* What the model holds besides its records: the function, the planes, the
** graph (its window first) and the view's vertices. */
void model_contents_release(PmT_Model *m) {
    if (const PmT_Kind &k = pm_kind_of(m); k.release) k.release(m);
    pm_graph_close(m);
    pm_function_contents_free(&m->Function);
    pm_mem_plane_array_free(m->phi_plane_array, m->num_phi_planes);
    m->phi_plane_array = nullptr;
    m->num_phi_planes = 0;
    m->Function_Ptr = nullptr;
    pm_graph_work_free(m);
    Kel_Free_Memory(m->points_3d);
    m->points_3d = nullptr;
}

/* The model without a kind: a command it lacks releases the button. */
const PmT_Kind kKindNone = {
    .mode = PMC_KIND_NONE,
    .editor = pm_editor(0, "Parameter Model"),
    .absent_restores = 1,
    .ord_floor = -kInf,
    .ord_ceiling = kInf,
};

const PmT_Kind *const kKinds[] = {&kKindNone,    &PmI_Kind_Mod, &PmI_Kind_Pdf, &PmI_Kind_Pdf_View,
                                   &PmI_Kind_Ant, &PmI_Kind_Icf, &PmI_Kind_Lnk};

} // namespace

/* ========================================================================
** Kinds, fields and the models alive
*/
const PmT_Kind &pm_kind_of(const PmT_Model *m) {
    for (const PmT_Kind *k : kKinds)
        if (m && k->mode == m->ed_mode) return *k;
    return kKindNone;
}

const PmT_Kind &pm_kind(void) { return pm_kind_of(Pmptr); }

EdsT_Model_Fields pm_fields(void *model) {
    auto *m = static_cast<PmT_Model *>(model);
    /* The link-read flag is the self-description database's concern of a
    ** link model only. */
    return EdsT_Model_Fields{m->name,       sizeof m->name, &m->saved,
                             &m->backed_up, &m->locked,     &m->new_file,
                             m->ed_mode == PMC_KIND_LINK ? &m->link_read : nullptr};
}

void *pm_current_model(void) { return Pmptr; }

PmT_Env_State *pm_env_of(const PmT_Model *m) {
    for (PmT_Env_State *env : envs())
        if (m && env->model == m) return env;
    return nullptr;
}

bool pm_model_alive(const PmT_Model *m) { return m && env_of(m); }

PmT_Model *pm_zone_owner(const AnT_Zone *zone) {
    for (PmT_Env_State *env : envs())
        if (zone && env->model && env->model->zone == zone) return env->model;
    return nullptr;
}

PmT_Model *pm_table_owner(int table) {
    for (PmT_Env_State *env : envs())
        if (table != -1 && env->model && env->model->ed_mode == PMC_KIND_ICI &&
            env->model->table_index == table)
            return env->model;
    return nullptr;
}

PmT_Model *pm_graph_owner(HuxT_Dbox *dbox) {
    for (PmT_Env_State *env : envs()) {
        PmT_Model *m = env->model;
        if (dbox && m && m->panel && m->panel->window == dbox) return m;
    }
    return nullptr;
}

/* ========================================================================
** The model
*/
void pm_model_init(PmT_Model *m) {
    name_set(m, "unnamed");
    m->saved = 1;
    m->locked = 0;
    m->Abc_Lb = m->Ord_Lb = 0.0;
    m->Abc_Ub = m->Ord_Ub = 1.0;
    m->Linear_Abc = 0.0;
    m->table_index = -1;
    m->table_pos = HuxT_Point{0, 0};
    m->Function = PmT_Function{};
    m->Function_Ptr = nullptr;
    m->panel = nullptr;
    m->zone = nullptr;
    m->trace = nullptr;
    m->last_entry = -1;
    m->last_value = 0.0;
    m->graph_work[0] = m->graph_work[1] = nullptr;
    m->num_phi_planes = 0;
    m->current_plane = 0;
    m->phi_plane_array = nullptr;
    m->points_3d = nullptr;
    m->rot3d_angle = 0;
    m->backed_up = 1;
    m->new_file = 1; /* no file of it exists yet */
    m->link_read = 0;
    for (int &open : m->bound_prompt_open) open = 0;
}

bool pm_init_common(int mode) {
    PmT_Env_State *env = PmI_Env_State_Ptr;
    if (!env || !env->model) return false;
    PmT_Model *m = env->model;
    /* A model started over gives up the file the previous kind held, its
    ** windows (before the panel list is emptied) and its contents. */
    const PmT_Kind &previous = pm_kind_of(m);
    if (m->locked && previous.editor.kind) Kel_Tfile_Unlock(previous.editor.kind, m->name, &m->locked);
    model_contents_release(m);
    m->ed_mode = mode;
    pm_model_init(m);
    an_model_release(&m->analysis);
    an_model_init(&m->analysis);
    Amptr = &m->analysis;
    m->locked = 0;
    name_set(m, "unnamed");
    pm_lnk_model_init(m->link_model);
    if (env->attr_dboxes) Kel_Ll_Clear(env->attr_dboxes);
    else env->attr_dboxes = Kel_Ll_Create();
    return true;
}

void pm_model_changed(PmT_Model *m) {
    if (!m) return;
    m->saved = 0;
    m->backed_up = 0;
    m->link_read = 0;
}

void pm_graph_work_free(PmT_Model *m) {
    for (void *&buffer : m->graph_work) {
        Kel_Free_Memory(buffer);
        buffer = nullptr;
    }
}

void pm_draw_header(PmT_Model *m) {
    if (m && m == Pmptr) Hux_Set_Tool_Filename(m->name);
}

int pm_model_write_file(void *pmptr) {
    auto *m = static_cast<PmT_Model *>(pmptr);
    if (!m) return -1;
    const PmT_Kind &k = pm_kind_of(m);
    if (!k.model_write) return 1;
    return k.model_write(m);
}

/* ========================================================================
** Environment entries
*/
extern "C" PmT_Env_State *pm_alloc_env(void) {
    KEL_FN("pm_alloc_env");
    auto *env = static_cast<PmT_Env_State *>(
        eds_env_alloc(kKindNone.editor, sizeof(PmT_Env_State), sizeof(PmT_Model)));
    if (!env) return nullptr;
    PmT_Model *m = env->model;
    pm_model_init(m);
    an_model_init(&m->analysis);
    if (pm_lnk_model_alloc(&m->link_model) != 1 || !m->analysis.panels ||
        !m->analysis.added_panels || !m->analysis.changed_panels) {
        pm_lnk_model_free(&m->link_model); /* made when only the lists failed */
        an_model_release(&m->analysis);
        eds_env_free(env);
        return nullptr;
    }
    envs().push_back(env);
    return env;
}

extern "C" void pm_install_env(PmT_Env_State *env) {
    KEL_FN("pm_install_env");
    PmI_Env_State_Ptr = env;
    Pmptr = env ? env->model : nullptr;
    Amptr = Pmptr ? &Pmptr->analysis : nullptr;
}

extern "C" int pm_init_env(void) {
    KEL_FN("pm_init_env");
    if (!pm_init_common(PMC_KIND_NONE)) return 1;
    Pmptr->saved = 1;
    Pmptr->backed_up = 1;
    pm_draw_header(Pmptr);
    return 1;
}

extern "C" void pm_close(PmT_Env_State *env) {
    KEL_FN("pm_close");
    if (!env) return;
    if (PmT_Model *m = env->model) {
        model_contents_release(m); /* the graph's window before its configuration */
        an_model_release(&m->analysis);
        pm_lnk_model_free(&m->link_model);
        if (Pmptr == m) Pmptr = nullptr;
    }
    auto &list = envs();
    list.erase(std::remove(list.begin(), list.end(), env), list.end());
    Kel_Ll_Destroy(env->attr_dboxes);
    if (PmI_Env_State_Ptr == env) PmI_Env_State_Ptr = nullptr;
    eds_env_free(env);
}

extern "C" void pm_model_unsave(void) {
    KEL_FN("pm_model_unsave");
    pm_model_changed(Pmptr);
}

extern "C" void pm_redraw_service(void) {
    KEL_FN("pm_redraw_service");
    if (!Pmptr) return;
    pm_draw_model(Pmptr);
    pm_draw_header(Pmptr);
}

/* ========================================================================
** Files and storage
*/
namespace {

void read_name(const char *name) {
    if (const PmT_Kind &k = pm_kind(); k.read) k.read(name);
}

void write_name(const char *name) {
    const PmT_Kind &k = pm_kind();
    if (k.write) k.write(name, nullptr);
    else absent(k);
}

} // namespace

extern "C" void pm_read_model(void) {
    KEL_FN("pm_read_model");
    const PmT_Kind &k = pm_kind();
    if (!Pmptr || !k.read) return absent(k);
    if (k.at_table)
        Hux_Tfile_Read_Protect_Pos(k.editor.kind, read_name, eds_unsaved(k.editor, Pmptr),
                                   &Pmptr->table_pos);
    else eds_read_prompt(k.editor, read_name);
}

extern "C" int pm_model_open(const char *name) {
    KEL_FN("pm_model_open");
    const PmT_Kind &k = pm_kind();
    if (!Pmptr || !k.read || !name) {
        absent(k);
        return 1;
    }
    if (k.open_confirms) {
        k.read(name);
        return 1;
    }
    return k.read(name);
}

extern "C" void pm_write_model(void) {
    KEL_FN("pm_write_model");
    const PmT_Kind &k = pm_kind();
    if (!Pmptr || !k.write) return absent(k);
    if (k.at_table)
        Hux_Tfile_Write_Protect_Dbox(k.editor.kind, Pmptr->name, k.write, nullptr,
                                     Pmptr->new_file, nullptr, &Pmptr->table_pos, 0);
    else eds_write_prompt(k.editor, write_name);
}

/* Save: the write prompt while the model is "unnamed", else its writer. */
static void pm_model_save(void) {
    KEL_FN("pm_model_save");
    const PmT_Kind &k = pm_kind();
    if (!Pmptr || !k.write) return absent(k);
    eds_save(k.editor, pm_write_model, write_name);
}

EDS_FILE_COVERS(pm, pm_model_save, pm_write_model, pm_read_model)
EDS_EDIT_COVERS(pm, nullptr, nullptr, nullptr)
EDS_PRINT_COVER(pm)

extern "C" void pm_model_backup(PmT_Env_State *env) {
    KEL_FN("pm_model_backup");
    PmT_Model *m = env ? env->model : nullptr;
    if (!m || m->backed_up == 1) return;
    const PmT_Kind &k = pm_kind_of(m);
    if (k.model_write) eds_backup(k.editor, m);
    m->backed_up = 1;
}

/* Without an override name a model that is saved is not written; one that
** is written counts as saved and no longer known to the self-description
** database.  With one, the model keeps its own name whatever the write
** gives (the skeleton puts it back on a failure too) and its flags. */
extern "C" int pm_model_disk_store(PmT_Env_State *env, const char *override_file_name) {
    KEL_FN("pm_model_disk_store");
    PmT_Model *m = env ? env->model : nullptr;
    if (!m) return -1;
    const bool writes = override_file_name || m->saved != 1;
    const PmT_Kind &k = pm_kind_of(m);
    /* What an open dialog holds goes first; values that do not validate
    ** fail the store as a failed write does. */
    if (writes && k.prepare && k.prepare(env) != 1) {
        char line[PMC_NAME_SIZE + 64];
        std::snprintf(line, sizeof line, k.editor.store_failure,
                      override_file_name ? override_file_name : m->name);
        Hux_Msg(2, "Warning: ", line, nullptr);
        return -1;
    }
    int rc = eds_disk_store(k.editor, m, override_file_name);
    if (rc == 1 && writes && !override_file_name) m->link_read = 0;
    return rc;
}

extern "C" void pm_model_unlock(PmT_Env_State *env) {
    KEL_FN("pm_model_unlock");
    PmT_Model *m = env ? env->model : nullptr;
    if (m && pm_kind_of(m).stores) eds_unlock(pm_kind_of(m).editor, m);
}

extern "C" void pm_lock_unlock(void) {
    KEL_FN("pm_lock_unlock");
    if (pm_kind().stores) eds_lock_unlock(pm_kind().editor);
}

extern "C" void pm_comments(void) {
    KEL_FN("pm_comments");
    const PmT_Kind &k = pm_kind();
    if (!Pmptr || !k.stores) return absent(k);
    if (k.at_table)
        Hux_Tfile_Comments_Open_Pos(k.editor.kind, Pmptr->name, &Pmptr->locked, &Pmptr->table_pos);
    else eds_comments(k.editor);
}

extern "C" void pm_delete_models(void) {
    KEL_FN("pm_delete_models");
    Hux_Tfile_Delete_Models_Pos(Pmptr ? &Pmptr->table_pos : nullptr);
}

/* ========================================================================
** Editing commands
*/
/* The reset itself: the kind's clear; the model then counts as changed. */
static void pm_model_clear_confirm(void) {
    KEL_FN("pm_model_clear_confirm");
    PmT_Model *m = Pmptr;
    const PmT_Kind &k = pm_kind_of(m);
    if (!m || !k.clear) return absent(k);
    k.clear(m);
    Hux_Restore_Button();
    m->saved = 0;
    m->backed_up = 0;
    m->link_read = 0;
}

extern "C" void pm_reset_graph(void) {
    KEL_FN("pm_reset_graph");
    PmT_Model *m = Pmptr;
    const PmT_Kind &k = pm_kind_of(m);
    if (!m || !k.clear) return absent(k);
    const std::string name = m->name;
    const int locked = m->locked;
    if (k.at_table && m->saved != 1)
        Hux_Confirm_Open("lose changes?", &m->table_pos, pm_model_clear_confirm, nullptr);
    else eds_clear(k.editor, pm_model_clear_confirm);
    /* The question is answered later; the name and lock are the model's
    ** whatever the answer. */
    name_set(m, name.c_str());
    pm_draw_header(m);
    m->locked = locked;
}

extern "C" void pm_normalize(void) {
    KEL_FN("pm_normalize");
    Hux_Restore_Button();
    const PmT_Kind &k = pm_kind();
    if (!Pmptr || !k.normalize) return;
    k.normalize(Pmptr);
    pm_model_changed(Pmptr);
}

extern "C" void pm_lpf(void) {
    KEL_FN("pm_lpf");
    const PmT_Kind &k = pm_kind();
    if (Pmptr && k.smooth) {
        k.smooth(Pmptr); /* a failure is shown; the command counts as a change */
        if (k.view_draw) k.view_draw(Pmptr);
        pm_model_changed(Pmptr);
    }
    Hux_Restore_Button();
}

extern "C" void pm_impulse(void) {
    KEL_FN("pm_impulse");
    Hux_Restore_Button();
    if (const PmT_Kind &k = pm_kind(); Pmptr && k.impulse) k.impulse();
}

extern "C" void pm_bim_code_gen(void) {
    KEL_FN("pm_bim_code_gen");
    Bim_Init(1, 0, 0);
    const PmT_Kind &k = pm_kind();
    if (!Pmptr || !k.to_db) {
        Hux_Restore_Button();
        return;
    }
    /* Values that do not validate leave the model as it is; it is
    ** converted all the same. */
    if (k.prepare && PmI_Env_State_Ptr) k.prepare(PmI_Env_State_Ptr);
    const std::string name = Pmptr->name;
    eds_bim_code_gen(k.to_db(Pmptr), name.c_str(), ".zor.c");
}

extern "C" void pm_lnk_attrs_open(void) {
    KEL_FN("pm_lnk_attrs_open");
    if (const PmT_Kind &k = pm_kind(); Pmptr && k.attrs_open) k.attrs_open();
    Hux_Restore_Button();
}

/* ========================================================================
** Quitting, for every kind's quit entries
*/
int pm_quit_check_of(const PmT_Kind &kind) { return eds_quit_check(kind.editor); }

void pm_quit_of(const PmT_Kind &kind, void (*quit_core)(void)) {
    eds_quit(kind.editor, quit_core, kind.model_write);
}

void pm_quit_core_of(const PmT_Kind &kind) {
    PmT_Model *m = Pmptr;
    if (!m) return;
    /* Also the viewer's: its reads lock the file as the editor's do. */
    if (kind.editor.kind) eds_unlock(kind.editor, m);
    if (kind.release) kind.release(m);
    pm_graph_work_free(m);
    zor_tool_close(PmI_Env_State_Ptr);
}
