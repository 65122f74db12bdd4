/*
** Verification dumps of statistic descriptions and promoted statistic
** descriptions: their fields as labelled lines of a verification text list.
*/
#include "stat_dbox_int.h"

void Stat_Verify_Desc_Dump(const char *pref, StatT_Desc *state_ptr, KelT_Textlist *tl_ptr) {
    KEL_FN("Stat_Verify_Desc_Dump");
    if (!state_ptr || !tl_ptr) return;
    Hux_Verify_Append_String(pref, "name", tl_ptr, stat_nz(state_ptr->name));
    Hux_Verify_Append_Int(pref, "count", tl_ptr, state_ptr->count);
    Hux_Verify_Append_Textlist(pref, "desc_tl", tl_ptr, state_ptr->desc_tl);
}

void Stat_Verify_Intf_Desc_Dump(const char *pref, StatT_Intf_Desc *stat_idesc_ptr,
                                KelT_Textlist *tlptr) {
    KEL_FN("Stat_Verify_Intf_Desc_Dump");
    if (!stat_idesc_ptr || !tlptr) return;
    Hux_Verify_Append_String(pref, "original stat name", tlptr, stat_nz(stat_idesc_ptr->orig_name));
    Hux_Verify_Append_String(pref, "promoted stat name", tlptr, stat_nz(stat_idesc_ptr->prom_name));
    /* The label is spelled as the verification files have always had it. */
    Hux_Verify_Append_Int(pref, "overide description", tlptr, stat_idesc_ptr->override_desc);
    if (stat_idesc_ptr->override_desc)
        Hux_Verify_Append_Textlist(pref, "Promoted stat description", tlptr,
                                   stat_idesc_ptr->prom_desc_tl);
}
