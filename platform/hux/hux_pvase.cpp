/*
** The pick list: a dialog that builds a list of names from a set of names
** offered and, when the user accepts, puts it into the caller's text list
** in place.
*/
#include "hux_internal.h"

namespace {

/* The pick list's destroy procedure: the owner's destroy procedure last. */
int pick_destroyed(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    if (d->pick_destroy) d->pick_destroy(d->pick_owner);
    return 1;
}

} // namespace

HuxT_Dbox *Hux_Pvase_Open_State(HuxT_Point point, KelT_Textlist *edited,
                                const KelT_Textlist *choices, int a, HuxT_Dbox *owner,
                                HuxT_Pvase_Proc destroy, HuxT_Pvase_Proc accept,
                                HuxT_Pvase_Proc cancel, int option) {
    (void)a, (void)option;
    if (!edited) return nullptr;
    HuxT_Bbox rect = {point.x, point.y, (short)(point.x + 300), (short)(point.y + 300)};
    HuxT_Dbox *d = Hux_Dbox_Create("Pick List", &rect, 0, nullptr);
    if (!d) return nullptr;
    d->pick_edited = edited;
    hux_text_to_lines(const_cast<KelT_Textlist *>(choices), d->pick_choices);
    hux_text_to_lines(edited, d->pick_work);
    d->pick_owner = owner;
    d->pick_destroy = destroy;
    d->pick_accept = accept;
    d->pick_cancel = cancel;
    d->procs[6] = pick_destroyed;
    if (hux_dbox_alive(owner)) Hux_Dbox_Depend_Register(d, owner);
    Hux_Dbox_Show(d);
    return d;
}
