/*
** Stand-ins of the traffic panel and the traffic scaling dialog until they
** are built: weak definitions that open nothing, so that the traffic
** browser's menu entries and its scale button have something to call.
** The built dialogs replace them.
*/
#include "pj_int.h"

__attribute__((weak)) PjT_Wyt_Panel *pj_wyt_panel_create(WytT_Manager *, PjT_Nb_Dbox_State *,
                                                         PjT_Nb_Dest_State *, bool) {
    return nullptr;
}

__attribute__((weak)) PjT_Wyt_Scale *pj_wyt_scale_create(WytT_Manager *, PjT_Nb_Dbox_State *) {
    return nullptr;
}
