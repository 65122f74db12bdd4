/*
** Stand-in for the network editor's collection part (statistics
** collection, logical object selection, locating a node by name or alias,
** reports and exports) until it is built: the two operations the core
** calls.  This file is replaced whole by the collection part's sources.
*/
#include <assert.h>

#include "nt_int.h"

/* The Find Node dialog belongs to the node locate facility; this one is
** an empty dialog with the facility's title and help card, its Apply
** button disabled. */
extern "C" void nt_locate_init(void) {
    KEL_FN("nt_locate_init");
    HuxT_Bbox rect = {100, 100, 400, 220};
    HuxT_Dbox *d = Hux_Dbox_Create("Find Node", &rect, 0, nullptr);
    if (!d) return;
    Hux_Dbox_Help_Card_Set(d, "find_node");
    HuxT_Bbox brect = {10, 80, 90, 100};
    HuxT_Control *apply = Hux_Ctl_Button_Create("apply", &brect, 0, "Apply", nullptr);
    if (apply && Hux_Dbox_Ctl_Add(d, apply) == 1) Hux_Ctl_Enable_Set(apply, 0);
    Hux_Dbox_Activate(d);
}

/* The logical selection state is one block of memory here; the caller
** clears the field. */
extern "C" void nt_logic_dealloc(void) {
    KEL_FN("nt_logic_dealloc");
    assert(NtI_Env_State_Ptr && NtI_Env_State_Ptr->logic); /* callers test the field first */
    Kel_Free_Memory(NtI_Env_State_Ptr->logic);
}
