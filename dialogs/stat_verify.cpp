/*
** Verification dumps of statistic descriptions and promoted statistic
** descriptions: their fields as labelled lines of a verification text list.
*/
#include <string>

#include "stat_dbox_int.h"

/* A description's lines go under "<pref>:", as every record dump's do. */
static std::string stat_verify_prefix(const char *pref) { return std::string(stat_nz(pref)) + ":"; }

void Stat_Verify_Desc_Dump(const char *pref, StatT_Desc *state_ptr, KelT_Textlist *tl_ptr) {
    KEL_FN("Stat_Verify_Desc_Dump");
    if (!state_ptr || !tl_ptr) return;
    std::string p = stat_verify_prefix(pref);
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, stat_nz(state_ptr->name));
    Hux_Verify_Append_Int(p.c_str(), "count", tl_ptr, state_ptr->count);
    Hux_Verify_Append_Textlist(p.c_str(), "desc_tl", tl_ptr, state_ptr->desc_tl);
}

void Stat_Verify_Intf_Desc_Dump(const char *pref, StatT_Intf_Desc *stat_idesc_ptr,
                                KelT_Textlist *tlptr) {
    KEL_FN("Stat_Verify_Intf_Desc_Dump");
    if (!stat_idesc_ptr || !tlptr) return;
    std::string p = stat_verify_prefix(pref);
    Hux_Verify_Append_String(p.c_str(), "original stat name", tlptr,
                             stat_nz(stat_idesc_ptr->orig_name));
    Hux_Verify_Append_String(p.c_str(), "promoted stat name", tlptr,
                             stat_nz(stat_idesc_ptr->prom_name));
    /* The label is spelled as the verification files have always had it. */
    Hux_Verify_Append_Int(p.c_str(), "overide description", tlptr, stat_idesc_ptr->override_desc);
    if (stat_idesc_ptr->override_desc)
        Hux_Verify_Append_Textlist(p.c_str(), "Promoted stat description", tlptr,
                                   stat_idesc_ptr->prom_desc_tl);
}
