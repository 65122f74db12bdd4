/*
** The packet format editor's environment: the library globals, allocating,
** installing, initialising and closing an environment, marking the model
** changed, and the editor's description for the skeleton.
*/
#include <stdio.h>
#include <string.h>

#include "pk_int.h"

PkT_Env_State *PkI_Env_State_Ptr = nullptr;
PkT_Model *PkI_Model_Ptr = nullptr;
PkT_Select_State *PkI_Select_State_Ptr = nullptr;
KelT_Ll_Desc *PkI_Clipboard = nullptr;
HuxT_Point PkI_Org = {0, 0};

/* ========================================================================
** The editor as the skeleton sees it
*/
static EdsT_Model_Fields model_fields(void *model) {
    auto *m = static_cast<PkT_Model *>(model);
    return EdsT_Model_Fields{m->name, sizeof m->name, &m->saved, &m->backed_up,
                             &m->lock, nullptr,       nullptr};
}

static void *current_model() { return PkI_Model_Ptr; }

static int write_file(void *model) { return pk_model_write_file(static_cast<PkT_Model *>(model)); }

extern "C" const EdsT_Editor PkI_Editor = {
    PKC_MODEL_FILE_KIND,         "Packet format",  nullptr,
    model_fields,                current_model,    write_file,
    "Unable to save model (%s)", Kel_String_Equal, "Lose model changes?"};

/* ========================================================================
** Environment and lifecycle
*/
extern "C" PkT_Env_State *pk_alloc_env(void) {
    KEL_FN("pk_alloc_env");
    PkT_Model *model = pk_empty_model_create();
    if (!model) return nullptr;
    void *env = eds_env_wrap(sizeof(PkT_Env_State), model);
    if (!env) pk_model_destroy(model); /* nothing is left allocated */
    return static_cast<PkT_Env_State *>(env);
}

extern "C" void pk_install_env(PkT_Env_State *envptr) {
    KEL_FN("pk_install_env");
    if (!envptr) return;
    PkI_Env_State_Ptr = envptr;
    PkI_Model_Ptr = envptr->model;
    PkI_Select_State_Ptr = &envptr->select_state;
}

extern "C" int pk_init_env(void) {
    KEL_FN("pk_init_env");
    PkT_Env_State *env = PkI_Env_State_Ptr;
    if (!env) return 1; /* the host always installs first */
    Hux_Tool_Active_Tfile_Type_Set(PKC_MODEL_FILE_KIND);
    Obj_AD_Dbox_Registry_Init(&env->attr_dbox_registry);
    Hux_Set_Tool_Filename(env->model->name);
    pk_model_redraw();
    return 1;
}

extern "C" void pk_close(PkT_Env_State *envptr) {
    KEL_FN("pk_close");
    if (!envptr) return;
    PkT_Model *m = envptr->model;
    if (m) {
        /* An open conversion pad would call back with a freed record. */
        for (int i = 0; m->conv_dboxes && i < m->conv_dboxes->count; i++)
            Hux_Dbox_Destroy(static_cast<PkT_Conv_Edit_State *>(m->conv_dboxes->items[i])->dbox);
        Kel_Tfile_Unlock(PKC_MODEL_FILE_KIND, m->name, &m->lock);
        pk_index_forget(m);
        pk_model_destroy(m);
        envptr->model = nullptr;
    }
    eds_env_forget(envptr, m, PkI_Env_State_Ptr, PkI_Model_Ptr, PkI_Select_State_Ptr);
    eds_env_release(envptr);
}

extern "C" void pk_model_unsave(void) {
    KEL_FN("pk_model_unsave");
    eds_model_unsave(PkI_Editor);
}

extern "C" void pk_verify_elements_register(void) { KEL_FN("pk_verify_elements_register"); }
