/*
** The derived node model editor: the derived model editor
** (nt_model_edit.cpp) on a derived node model file of kind 49, with the
** node family's record (nt_node_view.cpp).  Its self-description button
** opens the node editor's palette on the editor's copy, once at a time.
*/
#include "nt_model_dbox.h"

using namespace nt_model_dbox;

HuxT_Point NtI_Dmod_Dbox_Location = {20, 20};

/* ========================================================================
** The dialog's procedures
*/
extern "C" void nt_node_edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed) {
    edit_changed_set(edit_dbox_ptr, changed);
}

extern "C" void nt_node_edit_selfdesc_update(NdT_Selfdesc *new_record, void *client_state,
                                             int inherited, void *update_data) {
    auto *record = static_cast<ObjT_Deriv_Mod *>(client_state);
    auto *st = static_cast<NtT_Model_Edit_State *>(update_data);
    if (record) record->selfdesc_inherited = inherited;
    st->selfdesc = new_record; /* the palette's slot holds it already */
    st->selfdesc_db_current = 0;
    nt_node_edit_changed_set(st->dbox, 1);
}

extern "C" int nt_node_edit_selfdesc(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Model_Edit_State *st = edit_state(d);
    if (!st) return -1;
    st->dbox = d;
    return node_selfdesc_open(reinterpret_cast<NdT_Selfdesc **>(&st->selfdesc), st->deriv_mod,
                              nt_node_edit_selfdesc_update, st->model_name,
                              st->deriv_mod->selfdesc_inherited == 1 ? 6 : 2, st);
}

/* ========================================================================
** Opening
*/
extern "C" void nt_node_edit(const char *model_name, ObjT_Deriv_Mod *deriv_mod_ptr) {
    KEL_FN("nt_node_edit");
    edit_open(NtI_Node_Model_Kind, model_name, deriv_mod_ptr);
}
