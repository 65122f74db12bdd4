/*
** The derived link model editor: the derived model editor
** (nt_model_edit.cpp) on a derived link model file of kind 51, with the
** link family's record (nt_link_view.cpp).  Its self-description button
** opens the self-description dialog on the editor's copy, with Inherit
** (which reads the parent's) and the priority; the dialog closes with the
** editor.
*/
#include "nt_model_dbox.h"
#include "selfdesc_dbox.h"

using namespace nt_model_dbox;

HuxT_Point NtI_Link_Dbox_Location = {20, 20};

/* ========================================================================
** The dialog's procedures
*/
extern "C" void nt_link_edit_changed_set(HuxT_Dbox *edit_dbox_ptr, int changed) {
    edit_changed_set(edit_dbox_ptr, changed);
}

/* OK of the self-description dialog: the edited copy becomes the
** editor's; 1 lets the dialog close. */
extern "C" int nt_link_edit_selfdesc_update(SelfdescT_Base *selfdesc_ptr, HuxT_Dbox *,
                                            void *state_ptr, int is_inheriting) {
    auto *st = static_cast<NtT_Model_Edit_State *>(state_ptr);
    if (Selfdesc_Base_Transfer(static_cast<SelfdescT_Base *>(st->selfdesc), selfdesc_ptr) != 1) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        return -1;
    }
    st->deriv_mod->selfdesc_inherited = is_inheriting;
    st->selfdesc_db_current = 0;
    nt_link_edit_changed_set(st->dbox, 1);
    return 1;
}

extern "C" int nt_link_edit_selfdesc(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_Model_Edit_State *st = edit_state(d);
    if (!st) return -1;
    st->dbox = d;
    int options = SELFDESCC_INHERIT | SELFDESCC_PRIORITY;
    if (st->deriv_mod->selfdesc_inherited == 1) options |= SELFDESCC_INHERITED;
    /* The record's first word is the parent's name, which Inherit reads. */
    HuxT_Dbox *sd = Selfdesc_Dbox_Selfdesc_Editdbox_Open(
        st->model_name, st, nt_link_edit_selfdesc_update, nullptr, nullptr,
        static_cast<SelfdescT_Base *>(st->selfdesc),
        reinterpret_cast<const char *const *>(st->deriv_mod), options);
    if (!sd) return -1;
    Hux_Dbox_Depend_Register(sd, d);
    return 1;
}

/* ========================================================================
** Opening
*/
extern "C" void nt_link_edit(const char *model_name, ObjT_Deriv_Mod *deriv_mod_ptr) {
    KEL_FN("nt_link_edit");
    edit_open(NtI_Link_Model_Kind, model_name, deriv_mod_ptr);
}
