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

/* The row of the site among row and the rows below it, found again by
** its id (the tree may have been built anew since the panel opened), or
** null.  The children of a site row are site rows of the same tree. */
template <class Row> Row *row_find(NtrT_Row *row, int site_id) {
    if (!row) return nullptr;
    Row *r = static_cast<Row *>(row);
    if (r->site_id == site_id) return r;
    for (int i = 0; i < row->child_count; i++)
        if (Row *found = row_find<Row>(row->children[i], site_id)) return found;
    return nullptr;
}

void nb_pair_saved(PjT_Nb_Dbox_State *nb, int source_site_id, int dest_site_id) {
    if (!pj_nb_state_alive(nb)) return;
    /* The destinations shown are the selected source's: only its pairs
    ** mark a destination row. */
    PjT_Nb_Src_Site_State *selected = nb->selected_src;
    if (selected && selected->site_id == source_site_id) {
        if (PjT_Nb_Dest_State *row = row_find<PjT_Nb_Dest_State>(nb->root_dest, dest_site_id))
            if (row->is_node() && !row->is_destination()) row->make_dest();
        if (nb->traffic_tree_ptr) Hux_Ctl_Refresh(nb->traffic_tree_ptr);
    }
    /* The source's row shows its traffic whichever row is selected now. */
    WytT_Manager *manager = pj_nb_manager(nb);
    if (!manager) return;
    if (auto *src = row_find<PjT_Nb_Src_Site_State>(nb->root_src, source_site_id))
        src->check_source_status(manager, nb);
}

unsigned long nb_identity(PjT_Nb_Dbox_State *nb) { return pj_nb_state_alive(nb) ? nb->serial : 0; }

PjT_Scenario *nb_scenario(PjT_Nb_Dbox_State *nb) {
    return pj_nb_state_alive(nb) ? nb->scenario : nullptr;
}

const PjT_Wyt_Nb_Procs browser_procs = {nb_dialog,         nb_source,   nb_dest,    nb_pair_saved,
                                        pj_nb_check_sites, nb_identity, nb_scenario};

} // namespace

const PjT_Wyt_Nb_Procs *PjI_Wyt_Nb_Procs = &browser_procs;
