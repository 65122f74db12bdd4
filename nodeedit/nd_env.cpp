/*
** The node editor's environment: the library globals, allocating,
** installing, initialising and closing an environment, marking the model
** changed, the redraw entry, selection marks and the copying of module
** and connection records.
*/
#include <stdio.h>
#include <string.h>

#include "nd_int.h"

NdT_Env_State *NdI_Env_State_Ptr = nullptr;
NdT_Model *NdI_Model_Ptr = nullptr;
// Points into the current environment's own select_state, not to a separate allocation, so it is
// valid only as long as that environment is.
NdT_Select_State *NdI_Select_State_Ptr = nullptr;
int NdI_Current_Color = 63;
HuxT_Point NdI_Org = {0, 0};
// Origin that the attribute handlers draw with, while nd_redraw and the selection marks use
// NdI_Org.
HuxT_Point NdI_Hndl_Org = {0, 0};
// Non-null only while a path redefinition is in progress. The completion compares its connection
// with this pointer and drops the new path if they differ, so whatever removes a connection or its
// model must clear it.
NdT_Connection *NdI_Current_Conn_Ptr = nullptr;
HuxT_Path NdI_Connection_Path = {};
HuxT_Point NdI_Pr_Attr_Dbox_Location = {0, 0};

/* ========================================================================
** The editor as the skeleton sees it
*/
static EdsT_Model_Fields model_fields(void *model) {
    // Hands the skeleton pointers to the model's own fields, so a write through them changes the
    // model directly and they are good only while the model exists.
    auto *m = static_cast<NdT_Model *>(model);
    return EdsT_Model_Fields{
        m->name,      sizeof m->name,         &m->saved, &m->backed_up, &m->locked,
        &m->new_file, &m->selfdesc_db_current};
}

// A function and not a stored pointer, because NdI_Model_Ptr changes whenever another environment
// is published, while the NdI_Editor table is constant.
static void *current_model() { return NdI_Model_Ptr; }

static int write_file(void *model) { return nd_model_write_file(static_cast<NdT_Model *>(model)); }

extern "C" const EdsT_Editor NdI_Editor = {
    NDC_MODEL_FILE_KIND, "Node",     &YarI_Node_Model_Depot,      model_fields,
    current_model,       write_file, "Unable to save model (%s)", Kel_String_Equal,
    nullptr};

/* ========================================================================
** Model contents
*/
extern "C" void nd_model_dialogs_close(NdT_Model *model) {
    if (!model) return;
    if (model->stat_dbox) {
        // Here and for the other dialogs the field is cleared before the destroy call, so code
        // that runs during the destruction finds no dialog to close a second time.
        HuxT_Dbox *dbox = static_cast<HuxT_Dbox *>(model->stat_dbox);
        model->stat_dbox = nullptr;
        Hux_Dbox_Destroy(dbox);
    }
    nd_selfdesc_dialog_close(model);
    if (model->model_attrs_dbox) {
        HuxT_Dbox *dbox = static_cast<HuxT_Dbox *>(model->model_attrs_dbox);
        model->model_attrs_dbox = nullptr;
        Hux_Dbox_Destroy(dbox);
    }
    // The interface dialog belongs to the environment, not the model, so it is closed only when
    // this model is the one in the current environment.
    if (NdI_Env_State_Ptr && NdI_Env_State_Ptr->model == model && NdI_Env_State_Ptr->intf_dbox) {
        HuxT_Dbox *dbox = NdI_Env_State_Ptr->intf_dbox;
        NdI_Env_State_Ptr->intf_dbox = nullptr;
        Hux_Dbox_Destroy(dbox);
    }
}

extern "C" void nd_model_empty(NdT_Model *model) {
    if (!model) return;
    // Dialogs go first, while the model they show is still whole. The annotation objects are
    // destroyed one by one and their list then cleared, so nd_model_free meets no pointers to
    // destroyed objects, and the index forgets the model before its contents are freed.
    nd_model_dialogs_close(model);
    for (int i = 0; model->annotations && i < model->annotations->count; i++)
        Annot_Obj_Destroy(static_cast<AnnotT_Obj *>(model->annotations->items[i]));
    if (model->annotations) Kel_Ll_Clear(model->annotations);
    nd_index_forget(model);
    nd_model_free(model);
}

extern "C" void nd_model_assignments_build(NdT_Model *model) {
    // The definition list is only a working copy: it is filled, pruned of non-promoted entries,
    // turned into assignments and destroyed. The old assignments are released after the new ones
    // are built, and if no working list can be made the model keeps what it had.
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    if (!defs) return;
    nt_attr_inst_attrs_get(7, defs); /* a node of a network model */
    obj_attrdlist_nonprom_prune(defs);
    KelT_Ll_Desc *list = obj_attrdlist_assignlist_create_core(defs, 1);
    Kel_Ll_Destroy(defs);
    obj_attr_assignlist_destroy(static_cast<KelT_Ll_Desc *>(model->assignments));
    model->assignments = list;
}

extern "C" void nd_model_defaults_set(NdT_Model *m) {
    /* nd_model_init made the process list and the three icon names. */
    Kel_Str_Dyn_Replace(&m->node_type_icons.fixed_icon, "fixed_comm");
    Kel_Str_Dyn_Replace(&m->node_type_icons.mobile_icon, "mobile_comm");
    Kel_Str_Dyn_Replace(&m->node_type_icons.sat_icon, "sat_comm");
    nd_model_assignments_build(m);
}

/* ========================================================================
** Environment and lifecycle
*/
extern "C" NdT_Env_State *nd_alloc_env(void) {
    KEL_FN("nd_alloc_env");
    // The skeleton does not know the node types, so it is given the sizes of both records,
    // environment and model.
    return static_cast<NdT_Env_State *>(
        eds_env_alloc(NdI_Editor, sizeof(NdT_Env_State), sizeof(NdT_Model)));
}

static void env_publish(void *e) {
    auto *env = static_cast<NdT_Env_State *>(e);
    // The three globals are switched together, so model and selection state belong to the same
    // environment as NdI_Env_State_Ptr.
    NdI_Env_State_Ptr = env;
    NdI_Model_Ptr = env->model;
    NdI_Select_State_Ptr = &env->select_state;
}

static const AnnotT_Obj_Handlers kAnnotHandlers = {
    nd_new_annot_obj,          nd_new_name_obj, nd_annot_name_exists, nd_coord_trans_loc_to_hux,
    nd_coord_trans_hux_to_loc, nd_dimen_trans,  nd_dimen_trans,       nd_id_get,
    nd_dimensions_get,         nd_org_get,      nd_palette_ptr_get};

/* What an empty node model holds beyond its name and flags. */
static void env_fill(void *e) {
    auto *env = static_cast<NdT_Env_State *>(e);
    nd_model_defaults_set(env->model);
    // An existing list is emptied and reused, so filling the same environment again does not leak
    // one.
    if (env->invalid_attr_names) Kel_Ll_Clear(env->invalid_attr_names);
    else env->invalid_attr_names = Kel_Ll_Create();
}

static const EdsT_Env_Ops kEnvOps = {
    &NdI_Editor,
    env_publish,
    &kAnnotHandlers,
    [](void *e) { return static_cast<NdT_Env_State *>(e)->annot_palette; },
    [](void *e) { return &static_cast<NdT_Env_State *>(e)->attr_dbox_registry; },
    [](void *m) { nd_model_empty(static_cast<NdT_Model *>(m)); },
    [](void *m) { return nd_model_init(static_cast<NdT_Model *>(m)); },
    env_fill,
    [] { return NdI_Current_Color; }};

extern "C" void nd_install_env(NdT_Env_State *envptr) {
    KEL_FN("nd_install_env");
    eds_env_install(kEnvOps, envptr);
}

extern "C" int nd_init_env(void) {
    KEL_FN("nd_init_env");
    // Works on the environment published last, so nd_install_env has to come first.
    return eds_env_init(kEnvOps, NdI_Env_State_Ptr);
}

extern "C" void nd_close(NdT_Env_State *env) {
    KEL_FN("nd_close");
    if (!env) return;
    if (env->annot_palette) {
        Hux_Dbox_Destroy(env->annot_palette);
        env->annot_palette = nullptr;
    }
    // A redefinition in progress belongs to the current model, so it is dropped only when that is
    // the model being closed.
    if (NdI_Current_Conn_Ptr && env->model == NdI_Model_Ptr) NdI_Current_Conn_Ptr = nullptr;
    nd_move_abandoned_free();
    if (env->intf_dbox) {
        // Destroyed here because nd_model_dialogs_close handles this dialog only for the current
        // environment. With the field cleared, nd_model_empty below does not destroy it again.
        Hux_Dbox_Destroy(env->intf_dbox);
        env->intf_dbox = nullptr;
    }
    nd_model_empty(env->model);
    Kel_Ll_Destroy(env->invalid_attr_names);
    // Closing an environment that is not the current one leaves the globals of the current one
    // alone.
    if (NdI_Env_State_Ptr == env) { /* no global may point at freed memory */
        NdI_Env_State_Ptr = nullptr;
        NdI_Select_State_Ptr = nullptr;
        if (NdI_Model_Ptr == env->model) NdI_Model_Ptr = nullptr;
    }
    // Comes last, since env->model is still read for the comparison above.
    eds_env_free(env);
}

extern "C" void nd_model_unsave(void) {
    KEL_FN("nd_model_unsave");
    eds_model_unsave(NdI_Editor);
}

extern "C" int nd_redraw(void) {
    KEL_FN("nd_redraw");
    // Returns 1 with or without a model, so the result does not tell whether something was drawn.
    if (!NdI_Model_Ptr) return 1;
    nd_model_draw(NdI_Model_Ptr, &NdI_Org);
    Hux_Set_Tool_Filename(NdI_Model_Ptr->name);
    return 1;
}

/* ========================================================================
** Selection marks and copies
*/
extern "C" void nd_module_set_selection(NdT_Module *module, int mark) {
    if (!module) return;
    // Drawing twice is a toggle: the first call takes off the picture made with the old mark, the
    // second puts on the one with the new. Setting select_info before the first call would leave
    // the old picture on screen.
    nd_module_draw(module, &NdI_Org);
    module->select_info = mark;
    nd_module_draw(module, &NdI_Org);
}

extern "C" void nd_connection_set_selection(NdT_Connection *connection, int mark) {
    if (!connection) return;
    // Same order as for modules: off with the old mark, then on with the new.
    nd_connection_draw(NdI_Model_Ptr, connection, &NdI_Org);
    connection->select_info = mark;
    nd_connection_draw(NdI_Model_Ptr, connection, &NdI_Org);
}

extern "C" NdT_Module *nd_module_copy(NdT_Module *mptr) {
    if (!mptr) return nullptr;
    auto *copy = static_cast<NdT_Module *>(Kel_Alloc_Memory(sizeof(NdT_Module)));
    if (!copy) return nullptr;
    *copy = *mptr;
    // The record copy shares the original's attribute object until this line. The new object is
    // made with the copy as its owner, which is how handlers later find their way from an
    // attribute to its module. The id and icon stay those of the original.
    copy->attr_obj = nullptr;
    if (obj_object_copy(mptr->attr_obj, &copy->attr_obj, copy) == -1) {
        Kel_Free_Memory(copy);
        return nullptr;
    }
    return copy;
}

extern "C" NdT_Connection *nd_connection_copy(NdT_Connection *cptr) {
    if (!cptr) return nullptr;
    auto *copy = static_cast<NdT_Connection *>(Kel_Alloc_Memory(sizeof(NdT_Connection)));
    if (!copy) return nullptr;
    *copy = *cptr;
    // After the plain record copy, path and attribute object still refer to the original's, so
    // both are handed over to be duplicated, with the copy as owner. Any result but 1 frees the
    // record and gives null.
    if (eds_path_object_copy(&cptr->path, &copy->path, cptr->attr_obj, &copy->attr_obj, copy) !=
        1) {
        Kel_Free_Memory(copy);
        return nullptr;
    }
    return copy;
}
