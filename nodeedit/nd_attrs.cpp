/*
** The model attributes dialog of the node editor: the attributes a node
** model declares for itself, edited in the object editing dialogs'
** model attributes dialog, which may not give them a name that the
** model's interface descriptions or every network node already use.
**
** The dialog answers later, maybe while another node window is current:
** its state is the model it was opened for, and both answers act on that
** model only (the current model then may be another one, whose attribute
** list the answer would overwrite while the first model's open-dialog
** mark stayed set).  nd_close, read and clear close it first.
*/
#include <string.h>

#include "cavo.h"
#include "nd_int.h"

extern "C" void nd_edit_mdl_attrs_ok(void *state_ptr, KelT_Ll_Desc *attr_list) {
    KEL_FN("nd_edit_mdl_attrs_ok");
    auto *model = static_cast<NdT_Model *>(state_ptr);
    model->model_attrs_dbox = nullptr;
    model->saved = 0;
    model->backed_up = 0;
    /* The new list holds the old one's definitions and the added ones. */
    if (model->model_attrs != attr_list) Kel_Ll_Destroy(model->model_attrs);
    model->model_attrs = attr_list;
}

extern "C" void nd_edit_mdl_attrs_cancel(void *state_ptr, KelT_Ll_Desc *attr_list) {
    KEL_FN("nd_edit_mdl_attrs_cancel");
    auto *model = static_cast<NdT_Model *>(state_ptr);
    model->model_attrs_dbox = nullptr;
    if (model->model_attrs != attr_list) Kel_Ll_Destroy(model->model_attrs);
    model->model_attrs = attr_list;
}

extern "C" void nd_attrs_open(void) {
    KEL_FN("nd_attrs_open");
    NdT_Model *model = NdI_Model_Ptr;
    NdT_Env_State *env = NdI_Env_State_Ptr;
    if (!model || !env) return;
    if (model->model_attrs_dbox) {
        Hux_Msg(1, "The model attr. dialog box is already open", nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    if (!model->model_attrs) model->model_attrs = Kel_Ll_Create();
    obj_attrdlist_pubrefs_update(model->model_attrs);
    KelT_Textlist *names = Kel_Textlist_Create();
    for (int i = 0; names && model->intf_descs && i < model->intf_descs->count; i++) {
        auto *desc = static_cast<ObjT_Attr_Intf_Desc *>(model->intf_descs->items[i]);
        Kel_Textlist_Append_Unique(names, desc->attr_name);
    }
    if (names) nt_attr_inst_attrs_names_get(7, names);
    if (!env->invalid_attr_names) env->invalid_attr_names = Kel_Ll_Create();
    mdl_attr_dbox_setup_invalid_list(env->invalid_attr_names, names); /* takes names */
    model->model_attrs_dbox =
        mdl_attrs_edit_dbox_open(model->model_attrs, env->invalid_attr_names, nd_edit_mdl_attrs_ok,
                                 nd_edit_mdl_attrs_cancel, model);
    Hux_Restore_Button();
}
