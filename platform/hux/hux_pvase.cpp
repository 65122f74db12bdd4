/*
** The pick list: a dialog that builds a list of names from a set of names
** offered and, when the user accepts, puts it into the caller's text list
** in place.
*/
#include "hux_internal.h"

namespace {

/* The pick list's destroy procedure: the owner's destroy procedure last. */
int pick_destroyed(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    // Hux_Pvase_Open_Client passes null for the owner's procedures, so its dialogs run only the
    // client procedure on the next line.
    if (d->pick_destroy) d->pick_destroy(d->pick_owner);
    if (d->pick_client_destroy) d->pick_client_destroy(d->pick_client);
    // Freed after the client's procedure has run, so that procedure can still read the choices.
    Kel_Textlist_Destroy(d->pick_owned_choices);
    d->pick_owned_choices = nullptr;
    return 1;
}

} // namespace

HuxT_Dbox *Hux_Pvase_Open_State(HuxT_Point point, KelT_Textlist *edited,
                                const KelT_Textlist *choices, int a, HuxT_Dbox *owner,
                                HuxT_Pvase_Proc destroy, HuxT_Pvase_Proc accept,
                                HuxT_Pvase_Proc cancel, int option) {
    (void)a, (void)option;
    // The dialog needs a list to put the accepted names into. It keeps this pointer, so the list
    // must outlive the dialog.
    if (!edited) return nullptr;
    HuxT_Bbox rect = {point.x, point.y, (short)(point.x + 300), (short)(point.y + 300)};
    HuxT_Dbox *d = Hux_Dbox_Create("Pick List", &rect, 0, nullptr);
    if (!d) return nullptr;
    d->pick_edited = edited;
    hux_text_to_lines(const_cast<KelT_Textlist *>(choices), d->pick_choices);
    // The work lines start as the caller's present list. The user's changes are made on them,
    // which leaves the caller's list alone until accept.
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

HuxT_Dbox *Hux_Pvase_Open_Client(HuxT_Point point, KelT_Textlist *edited, KelT_Textlist *choices,
                                 const KelT_Textlist *extra, void *client,
                                 HuxT_Client_Proc destroy, HuxT_Client_Proc accept,
                                 HuxT_Client_Proc cancel, int option) {
    (void)extra;
    HuxT_Dbox *d = Hux_Pvase_Open_State(point, edited, choices, 0, nullptr, nullptr, nullptr,
                                        nullptr, option);
    // The choices pass to this function even when it fails, a null edited list included, so the
    // caller must not free them in either case.
    if (!d) {
        Kel_Textlist_Destroy(choices);
        return nullptr;
    }
    d->pick_client = client;
    d->pick_client_destroy = destroy;
    d->pick_client_accept = accept;
    d->pick_client_cancel = cancel;
    // From here pick_destroyed frees the list. Hux_Pvase_Open_State does not set this field, so
    // its callers keep their choices.
    d->pick_owned_choices = choices;
    return d;
}

/* ------------------------------------------------------------------------
** The check-list dialog and the notice (ours in their form): plain
** dialogs of labels, check boxes named by their names, and buttons.
*/
namespace {

// Made by Hux_Pvase_Treeview_Open, carried as the dialog's state and deleted by
// checklist_destroyed. The names are those that really got a check box, in the order given.
struct Checklist {
    std::vector<std::string> names;
    HuxT_Checklist_Proc done;
    void *state;
    // Set by OK before it destroys the dialog, so that the destroy procedure does not answer a
    // second time.
    bool answered = false;
};

/* Lays out rows of 24 pixels from the top of a 300-wide dialog. */
HuxT_Bbox row_box(int row, int x0 = 10, int x1 = 290) {
    // Row 0 spans 10 to 32 and row 2 spans 58 to 80: boxes 22 high with a gap of 2.
    return {(short)x0, (short)(10 + 24 * row), (short)x1, (short)(32 + 24 * row)};
}

Checklist *checklist_of(HuxT_Control *ctl) {
    return static_cast<Checklist *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

int checklist_ok(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    Checklist *c = checklist_of(ctl);
    // The ticked names follow the order of the names, not the order of ticking. OK with nothing
    // ticked answers an empty list, which is how done tells it from the null of a cancel.
    KelT_Textlist *ticked = Kel_Textlist_Create();
    for (const std::string &n : c->names)
        if (Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, n.c_str()))) Kel_Textlist_Append(ticked, n.c_str());
    c->answered = true;
    Hux_Dbox_Hide(d);
    // The list is destroyed right after the call, so done must copy what it wants to keep.
    if (c->done) c->done(c->state, ticked);
    Kel_Textlist_Destroy(ticked);
    // Comes last, because the destroy procedure deletes the check list that c points to.
    Hux_Dbox_Destroy(d);
    return 0;
}

// Leaves answered false, so checklist_destroyed gives the null answer.
int checklist_cancel(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 0;
}

/* Whatever ends the dialog short of OK answers null, once. */
int checklist_destroyed(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    auto *c = static_cast<Checklist *>(Hux_Dbox_State_Get(d));
    // Cleared before done is called, so a second pass through here finds null and neither answers
    // nor deletes again.
    Hux_Dbox_State_Set(d, nullptr);
    if (c && !c->answered && c->done) c->done(c->state, nullptr);
    delete c;
    return 1;
}

int notice_close(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 0;
}

} // namespace

HuxT_Dbox *Hux_Pvase_Treeview_Open(HuxT_Point point, const char *title, const KelT_Textlist *lines,
                                   const KelT_Textlist *names, const KelT_Textlist *ticked,
                                   HuxT_Checklist_Proc done, void *state) {
    const int nl = Kel_Textlist_Count(lines), nn = Kel_Textlist_Count(names);
    // One row for each line and name, plus 60 for the margins and buttons. With 2 lines and 3
    // names the height is 60 + 24 * 5 = 180, and the buttons in row 5 span 130 to 152.
    HuxT_Bbox rect = {point.x, point.y, (short)(point.x + 300), (short)(point.y + 60 + 24 * (nl + nn))};
    auto *c = new Checklist{{}, done, state};
    HuxT_Dbox *d = Hux_Dbox_Create(title ? title : "", &rect, 0, c);
    if (!d) {
        // The destroy procedure is not set yet, so the check list is deleted here, and done is not
        // called.
        delete c;
        return nullptr;
    }
    Hux_Dbox_Action_Set(d, 6, checklist_destroyed);
    for (int i = 0; i < nl; i++) {
        HuxT_Bbox r = row_box(i);
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create(("l_" + std::to_string(i)).c_str(), &r, 0,
                                                 Kel_Textlist_Line_Get(lines, i)));
    }
    for (int i = 0; i < nn; i++) {
        const char *n = Kel_Textlist_Line_Get(names, i);
        // The names continue below the lines, so with 2 lines the first name is in row 2.
        HuxT_Bbox r = row_box(nl + i);
        if (Hux_Dbox_Ctl_Get(d, n)) continue; /* a name given twice shows once */
        // A name is kept only if its check box was added, since checklist_ok looks up a control
        // for each kept name. The box starts ticked if the name is found in ticked.
        if (Hux_Dbox_Ctl_Add(d, Hux_Ctl_Checkbox_Create(n, &r, 0, n, Kel_Textlist_Line_Find(ticked, n) >= 0)) == 1)
            c->names.emplace_back(n);
    }
    // Both buttons share the row under the last name, Cancel on the left and OK on the right.
    HuxT_Bbox ok = row_box(nl + nn, 200, 290), cancel = row_box(nl + nn, 100, 190);
    HuxT_Control *b = Hux_Ctl_Button_Create("OK", &ok, 0, "OK", checklist_ok);
    Hux_Dbox_Ctl_Add(d, b);
    Hux_Dbox_Ctl_Default_Set(d, b);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Cancel", &cancel, 0, "Cancel", checklist_cancel));
    Hux_Dbox_Show(d);
    return d;
}

// The state is handed to the dialog as it is. Nothing here frees it, so that is left to the
// caller, for instance in its destroy procedure.
HuxT_Dbox *Hux_Notify_Dbox_Create(HuxT_Point point, const KelT_Textlist *lines, void *state,
                                  HuxT_Dbox_Proc destroy) {
    const int nl = Kel_Textlist_Count(lines);
    // With 3 lines the height is 60 + 72 = 132, and the button in row 3 spans 82 to 104.
    HuxT_Bbox rect = {point.x, point.y, (short)(point.x + 300), (short)(point.y + 60 + 24 * nl)};
    HuxT_Dbox *d = Hux_Dbox_Create("Notice", &rect, 0, state);
    if (!d) return nullptr;
    if (destroy) Hux_Dbox_Action_Set(d, 6, destroy);
    for (int i = 0; i < nl; i++) {
        HuxT_Bbox r = row_box(i);
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create(("l_" + std::to_string(i)).c_str(), &r, 0,
                                                 Kel_Textlist_Line_Get(lines, i)));
    }
    HuxT_Bbox close = row_box(nl, 200, 290);
    HuxT_Control *b = Hux_Ctl_Button_Create("Close", &close, 0, "Close", notice_close);
    Hux_Dbox_Ctl_Add(d, b);
    Hux_Dbox_Ctl_Default_Set(d, b);
    Hux_Dbox_Show(d);
    return d;
}
