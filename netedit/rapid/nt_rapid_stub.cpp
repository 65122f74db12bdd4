/*
** Stand-in for the network editor's rapid configuration and startup
** wizard part until it is built: the clean-up of the rapid configuration
** dialogs that the model commands call.  This file is replaced whole by
** the rapid configuration part's sources.
*/
#include "nt_int.h"

extern "C" void nt_rapid_dboxes_destroy(void) {
    KEL_FN("nt_rapid_dboxes_destroy");
    NtT_Rapid_Data *r = NtI_Env_State_Ptr ? &NtI_Env_State_Ptr->rapid : nullptr;
    if (!r || !r->inited) return;
    HuxT_Dbox **dboxes[] = {&r->random_dbox,    &r->top_dbox,       &r->ring_dbox,
                            &r->star_dbox,      &r->bus_dbox,       &r->tree_dbox,
                            &r->full_mesh_dbox, &r->rand_mesh_dbox, &r->unconnected_dbox};
    for (HuxT_Dbox **d : dboxes) {
        if (*d) Hux_Dbox_Destroy(*d);
        *d = nullptr;
    }
    r->inited = 0;
}
