/*
** The traffic browser as its traffic panels and scaling dialogs see it
** (PjT_Wyt_Nb_Procs of pj_wyt_panel.h): the browser's dialog, its selected
** source, a destination row's site, the rows of a pair a panel saved, and
** the "WYT source" warnings.  A panel may outlive its browser: every
** procedure first asks whether the browser is still open.
*/
#include "pj_nb.h"
#include "pj_wyt_panel.h"

namespace {

HuxT_Dbox *nb_dialog(PjT_Nb_Dbox_State *nb) {
    return pj_nb_state_alive(nb) ? nb->dbox_ptr : nullptr;
}

NtT_Site *nb_source(PjT_Nb_Dbox_State *nb) {
    return pj_nb_state_alive(nb) && nb->selected_src ? nb->selected_src->get_verified_site()
                                                     : nullptr;
}

NtT_Site *nb_dest(PjT_Nb_Dest_State *row) { return row ? row->get_verified_site() : nullptr; }

/* The destination row of the site, found again by its id (the tree may
** have been built anew since the panel opened). */
PjT_Nb_Dest_State *dest_row(PjT_Nb_Dest_State *row, int site_id) {
    if (!row) return nullptr;
    if (row->site_id == site_id) return row;
    for (int i = 0; i < row->child_count; i++)
        if (PjT_Nb_Dest_State *r = dest_row(static_cast<PjT_Nb_Dest_State *>(row->children[i]), site_id))
            return r;
    return nullptr;
}

void nb_pair_saved(PjT_Nb_Dbox_State *nb, int source_site_id, int dest_site_id) {
    if (!pj_nb_state_alive(nb)) return;
    WytT_Manager *manager = pj_nb_manager();
    /* The destinations shown are the selected source's: only its pairs
    ** change their marks. */
    PjT_Nb_Src_Site_State *src = nb->selected_src;
    if (!src || src->site_id != source_site_id) return;
    if (PjT_Nb_Dest_State *row = dest_row(nb->root_dest, dest_site_id))
        if (row->is_node() && !row->is_destination()) row->make_dest();
    if (manager) src->check_source_status(manager, nb);
    if (nb->traffic_tree_ptr) Hux_Ctl_Refresh(nb->traffic_tree_ptr);
}

unsigned long nb_identity(PjT_Nb_Dbox_State *nb) { return pj_nb_state_alive(nb) ? nb->serial : 0; }

const PjT_Wyt_Nb_Procs browser_procs = {nb_dialog,     nb_source,         nb_dest,
                                        nb_pair_saved, pj_nb_check_sites, nb_identity};

} // namespace

const PjT_Wyt_Nb_Procs *PjI_Wyt_Nb_Procs = &browser_procs;
