/*
** What the traffic import calls of the Unrecognized Traffic Assistant,
** until it lands: the assistant is never opened (the description it would
** take over is freed).  This file goes when it lands.
*/
#include "nt_fsb.h"

Nt_Unrec_Dbox_State *Nt_Unrec_Sources_Browser(TrafT_Unrec_Srcs_Desc *unrec_src_dptr,
                                              Nt_Edge_Device_Array *, NtT_Model *,
                                              NtT_Edge_Devices_Cancel_Proc) {
    Traf_Unrec_Srcs_Desc_Destroy(unrec_src_dptr);
    return nullptr;
}

void nt_import_unrec_auto_assign_and_delete(Nt_Unrec_Dbox_State *) {}
