/*
** What the traffic import calls of the traffic graph, the archive aliases
** and the Unrecognized Traffic Assistant, until those land: the graph
** cannot be opened, the menus close at once, and the assistant is never
** opened (the description it would take over is freed).  This file goes
** when they land.
*/
#include "nt_fsb.h"

HuxT_Dbox *nt_graph_create(HuxT_Dbox *) { return nullptr; }

void nt_import_traf_folder_popup(HuxT_Menu_Event *menu) { nt_fsb_menu_done(menu ? menu->menu : nullptr); }

void nt_import_traf_virtual_popup(HuxT_Menu_Event *menu) { nt_fsb_menu_done(menu ? menu->menu : nullptr); }

Nt_Unrec_Dbox_State *Nt_Unrec_Sources_Browser(TrafT_Unrec_Srcs_Desc *unrec_src_dptr,
                                              Nt_Edge_Device_Array *, NtT_Model *,
                                              NtT_Edge_Devices_Cancel_Proc) {
    Traf_Unrec_Srcs_Desc_Destroy(unrec_src_dptr);
    return nullptr;
}

void nt_import_unrec_auto_assign_and_delete(Nt_Unrec_Dbox_State *) {}
