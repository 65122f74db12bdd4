/*
** The probe editor's environment: the library globals, allocating,
** installing as the editor of one of the three model types, initialising
** and closing an environment, the change marks, memory backup, disk
** store, locks, quitting and clearing.  Every typed-file operation takes
** the kind of the model's type through the skeleton's editor of that
** type.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "pb_int.h"
#include "zor.h"

PbT_Env_State *PbI_Env_State_Ptr = nullptr;
PbT_Model *PbI_Model_Ptr = nullptr;
PbT_Select_State *PbI_Select_State_Ptr = nullptr;
int PbI_Tool_Type = PbC_Model_Standard;
KelT_Ll_Desc *PbI_Clipboard = nullptr;
KelT_Ll_Desc *PbI_Temp_Clipboard = nullptr;
HuxT_Point PbI_Ref_Point = {0, 0};
HuxT_Rect PbI_Probe_Rect = {0, 0, 28, 28};
HuxT_Point PbI_Org = {0, 0};
HuxT_Point PbI_Network_Origin = {0, 0};
HuxT_Point PbI_Node_Origin = {0, 0};

/* ========================================================================
** The editor as the skeleton sees it, one per model type
*/
static EdsT_Model_Fields model_fields(void *model) {
    auto *m = static_cast<PbT_Model *>(model);
    return EdsT_Model_Fields{m->name,  sizeof m->name, &m->saved, &m->backed_up,
                             &m->lock, &m->new_file,   nullptr};
}

static void *current_model() { return PbI_Model_Ptr; }

static int write_file(void *model) { return pb_model_write_file(static_cast<PbT_Model *>(model)); }

#define PB_EDITOR(kind)                                                                            \
    {                                                                                              \
        kind, "Probe", nullptr, model_fields, current_model, write_file,                           \
            "Unable to save probe model (%s)", Kel_String_Equal, nullptr                                    \
    }
static const EdsT_Editor kEditors[PBC_MODEL_TYPE_COUNT] = {PB_EDITOR(PBC_STANDARD_FILE_KIND),
                                                           PB_EDITOR(PBC_REPORT_FILE_KIND),
                                                           PB_EDITOR(PBC_SLA_FILE_KIND)};
#undef PB_EDITOR

const EdsT_Editor &pb_editor(int model_type) {
    return kEditors[model_type >= 0 && model_type < PBC_MODEL_TYPE_COUNT ? model_type : 0];
}

const EdsT_Editor &pb_installed_editor(void) {
    return pb_editor(PbI_Model_Ptr ? PbI_Model_Ptr->type : PbI_Tool_Type);
}

static const EdsT_Editor &env_editor(PbT_Env_State *env) {
    return pb_editor(env && env->model ? env->model->type : PbI_Tool_Type);
}

/* ========================================================================
** Environment and lifecycle
*/
extern "C" int pb_tool_current_type_get(void) { return PbI_Tool_Type; }

extern "C" PbT_Env_State *pb_alloc_env(void) {
    KEL_FN("pb_alloc_env");
    auto *env = static_cast<PbT_Env_State *>(
        eds_env_alloc(pb_editor(0), sizeof(PbT_Env_State), sizeof(PbT_Model)));
    if (!env) {
        Kel_Error_Print(2, "Pb", "Insufficient memory to open Probe Editor.", "Operation canceled.",
                        nullptr);
        return nullptr;
    }
    env->globstats = nullptr;
    return env;
}

/* The window's globals, the probe model's own network and node as the
** network and node editors' current models, and the toolkit's file kind
** of the type being installed (PbI_Tool_Type). */
static void env_publish(void *e) {
    auto *env = static_cast<PbT_Env_State *>(e);
    PbI_Env_State_Ptr = env;
    PbI_Model_Ptr = env->model;
    PbI_Select_State_Ptr = &env->select_state;
    NdI_Model_Ptr = &env->model->own_node;
    NtI_Model_Ptr = &env->model->own_network;
    Hux_Tool_Active_Tfile_Type_Set(pb_editor(PbI_Tool_Type).kind);
}

/* The model's own network and node copies refer to no other model.  The
** copies are the model's own, whichever network model is current: in a
** project window the scenario's network editor is installed after the
** probe editor, so the current network is the scenario's, not the copy. */
static void refs_reset(PbT_Model *m) {
    NtT_Model *net = &m->own_network;
    for (KelT_Textlist **refs :
         {&net->process_refs, &net->node_refs, &net->map_refs, &net->orbit_refs, &net->traj_refs}) {
        Kel_Textlist_Destroy(*refs);
        *refs = Kel_Textlist_Create();
    }
    Kel_Textlist_Destroy(m->own_node.processes);
    m->own_node.processes = Kel_Textlist_Create();
}

/* An empty model of the installed type, with no references and both views
** at their origins. */
static void env_fill(void *e) {
    PbT_Model *m = static_cast<PbT_Env_State *>(e)->model;
    m->type = PbI_Tool_Type; /* every file of the model takes its type's kind */
    refs_reset(m);
    memset(m->net_origin, 0, sizeof m->net_origin);
    memset(m->node_origin, 0, sizeof m->node_origin);
}

static ObjT_AD_Dbox_Registry *env_registry(void *e) {
    return &static_cast<PbT_Env_State *>(e)->attr_dboxes;
}

static int env_model_init(void *m) { return pb_model_init(static_cast<PbT_Model *>(m)); }

/* One per model type, each with the skeleton's editor of its type: no
** annotations, an init that starts from the model as it is (no emptying)
** and leaves the selection colour, failures reported as the probe
** editor's. */
#define PB_ENV_OPS(type)                                                                           \
    {&kEditors[type], env_publish, nullptr, nullptr, env_registry, nullptr, env_model_init,        \
     env_fill, nullptr, 0, "Pb"}
static const EdsT_Env_Ops kEnvOps[PBC_MODEL_TYPE_COUNT] = {
    PB_ENV_OPS(PbC_Model_Standard), PB_ENV_OPS(PbC_Model_Report), PB_ENV_OPS(PbC_Model_Sla)};
#undef PB_ENV_OPS

static const EdsT_Env_Ops &env_ops(int type) {
    return kEnvOps[type >= 0 && type < PBC_MODEL_TYPE_COUNT ? type : 0];
}

extern "C" void pb_install_env_core(PbT_Env_State *env, int type) {
    if (!env) return;
    PbI_Tool_Type = type;
    eds_env_install(env_ops(type), env);
}

extern "C" void pb_standard_install_env(PbT_Env_State *env) {
    KEL_FN("pb_standard_install_env");
    pb_install_env_core(env, PbC_Model_Standard);
}
extern "C" void pb_report_install_env(PbT_Env_State *env) {
    KEL_FN("pb_report_install_env");
    pb_install_env_core(env, PbC_Model_Report);
}
extern "C" void pb_sla_install_env(PbT_Env_State *env) {
    KEL_FN("pb_sla_install_env");
    pb_install_env_core(env, PbC_Model_Sla);
}

extern "C" int pb_init_env_no_update(void) {
    KEL_FN("pb_init_env_no_update");
    return eds_env_init(env_ops(PbI_Tool_Type), PbI_Env_State_Ptr, 0);
}

extern "C" int pb_init_env(void) {
    KEL_FN("pb_init_env");
    pb_init_env_no_update();
    if (PbI_Model_Ptr) {
        Hux_Set_Tool_Filename(PbI_Model_Ptr->name);
        pb_model_draw();
    }
    return 1;
}

extern "C" void pb_globstats_drop(PbT_Env_State *env) {
    if (!env || !env->globstats) return;
    Stat_Desc_List_Destroy(env->globstats);
    env->globstats = nullptr;
}

static void sbars_destroy(PbT_Model *m) {
    for (HuxT_Sbar **bar : {&m->net_hsbar, &m->net_vsbar, &m->node_hsbar, &m->node_vsbar,
                            &m->probe_hsbar, &m->probe_vsbar}) {
        Hux_Dbox_Sbar_Destroy(*bar);
        *bar = nullptr;
    }
}

extern "C" void pb_close(PbT_Env_State *env) {
    KEL_FN("pb_close");
    if (!env) return;
    PbT_Model *m = env->model;
    pb_model_free(m);
    sbars_destroy(m);
    pb_globstats_drop(env);
    if (PbI_Env_State_Ptr == env) { /* no global may point at freed memory */
        PbI_Env_State_Ptr = nullptr;
        PbI_Model_Ptr = nullptr;
        PbI_Select_State_Ptr = nullptr;
        if (NtI_Model_Ptr == &m->own_network) NtI_Model_Ptr = nullptr;
        if (NdI_Model_Ptr == &m->own_node) NdI_Model_Ptr = nullptr;
    }
    eds_env_free(env);
}

extern "C" void pb_model_unsave(void) {
    KEL_FN("pb_model_unsave");
    eds_model_unsave(pb_installed_editor());
}

extern "C" void pb_model_saved(void) {
    KEL_FN("pb_model_saved");
    if (!PbI_Model_Ptr) return;
    PbI_Model_Ptr->saved = 1;
    PbI_Model_Ptr->backed_up = 1;
}

extern "C" void pb_model_backup(PbT_Env_State *env) {
    KEL_FN("pb_model_backup");
    eds_backup(env_editor(env), env ? env->model : nullptr);
}

extern "C" int pb_model_disk_store(PbT_Env_State *env, const char *override_name) {
    KEL_FN("pb_model_disk_store");
    return eds_disk_store(env_editor(env), env ? env->model : nullptr, override_name);
}

extern "C" void pb_lock_unlock(void) {
    KEL_FN("pb_lock_unlock");
    eds_lock_unlock(pb_installed_editor());
}

extern "C" void pb_model_unlock(PbT_Env_State *env) {
    KEL_FN("pb_model_unlock");
    eds_unlock(env_editor(env), env ? env->model : nullptr);
}

/* ========================================================================
** Quitting and clearing
*/
static int write_and_update(void *model) {
    return eds_write_and_update(pb_installed_editor(), model);
}

extern "C" void pb_quit_core(void) {
    KEL_FN("pb_quit_core");
    if (PbI_Model_Ptr) nt_refs_deregister(&PbI_Model_Ptr->own_network);
    eds_quit_core(pb_installed_editor());
}

extern "C" void pb_quit(void) {
    KEL_FN("pb_quit");
    eds_quit(pb_installed_editor(), pb_quit_core, write_and_update);
}

extern "C" int pb_quit_check(void) {
    KEL_FN("pb_quit_check");
    return eds_quit_check(pb_installed_editor());
}

extern "C" void pb_model_clear_no_update(void) {
    KEL_FN("pb_model_clear_no_update");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    std::string name = m->name;
    int lock = m->lock, type = m->type;
    pb_model_free(m);
    pb_model_init(m);
    m->type = type;
    snprintf(m->name, sizeof m->name, "%s", name.c_str());
    Hux_Set_Tool_Filename(m->name);
    m->lock = lock;
    pb_model_unsave();
}

extern "C" void pb_model_clear_confirm(void) {
    KEL_FN("pb_model_clear_confirm");
    Hux_Close_All_Areas(0);
    pb_model_clear_no_update();
    Hux_Reset();
    Hux_Restore_Button();
}

EDS_CLEAR_ENTRY(pb_installed_editor(), pb_model_clear, pb_model_clear_confirm)
