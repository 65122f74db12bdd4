def sub(p, old, new):
    s=open(p).read(); assert old in s, (p, old[:70]); s=s.replace(old,new,1); open(p,'w').write(s)
# the core opens and drives the assistant through its own header
sub('import/nt_import_traffic.cpp','#include "nt_fsb.h"\n','#include "nt_fsb.h"\n#include "nt_unrec.h"\n')
sub('import/nt_import_traffic.cpp','''        if (import_mode == 0 && assistant) {
            nt_import_unrec_auto_assign_and_delete(assistant);''','''        if (import_mode == 0 && assistant) {
            /* Assigned without asking; the second pass sees the aliases. */
            assistant->auto_assign_traffic(Hux_Dbox_Ctl_Get(assistant->dbox_get(), "b_auto"), 0);
            Hux_Dbox_Hide(assistant->dbox_get());
            delete assistant;''')
sub('import/nt_fsb.h','''
/* The Unrecognized Traffic Assistant, as the core uses it: opened on a
** description it takes over; auto-assigned, hidden and deleted by the
** first automatic pass. */
Nt_Unrec_Dbox_State *Nt_Unrec_Sources_Browser(TrafT_Unrec_Srcs_Desc *unrec_src_dptr,
                                              Nt_Edge_Device_Array *edge_devices_ptr,
                                              NtT_Model *nt_model_ptr,
                                              NtT_Edge_Devices_Cancel_Proc cancel_proc);
void nt_import_unrec_auto_assign_and_delete(Nt_Unrec_Dbox_State *unrec_ptr);
''','')
sub('import/nt_import_traffic_stub.cpp','''
Nt_Unrec_Dbox_State *Nt_Unrec_Sources_Browser(TrafT_Unrec_Srcs_Desc *unrec_src_dptr,
                                              Nt_Edge_Device_Array *, NtT_Model *,
                                              NtT_Edge_Devices_Cancel_Proc) {
    Traf_Unrec_Srcs_Desc_Destroy(unrec_src_dptr);
    return nullptr;
}

void nt_import_unrec_auto_assign_and_delete(Nt_Unrec_Dbox_State *) {}
''','')
sub('import/nt_import_traffic_stub.cpp','''** What the traffic import calls of the traffic graph, the archive aliases
** and the Unrecognized Traffic Assistant, until those land: the graph
** cannot be opened, the menus close at once, and the assistant is never
** opened (the description it would take over is freed).  This file goes
** when they land.''','''** What the traffic import calls of the traffic graph and the archive
** aliases, until those land: the graph cannot be opened and the menus
** close at once.  This file goes when they land.''')
