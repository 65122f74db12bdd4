/*
** Dialogs and their controls: creation, copy, dependants, client types,
** show and hide; buttons, labels, check boxes, edit fields and areas,
** icons, pop-ups, tables with their five procedures, frames, menus, pop-up
** lists, text pads and the verification text appenders.
*/
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "hux_internal.h"

/* ------------------------------------------------------------------------
** Dialog records
*/
bool hux_dbox_alive(const HuxT_Dbox *dbox) {
    // Compares the pointer with the list of live dialogs and does not follow it, so it can be
    // asked about a dialog that has been destroyed. Most functions here begin with this test and
    // do nothing, or give a neutral answer, when it fails.
    if (!dbox) return false;
    auto &d = hux_g().dialogs;
    return std::find(d.begin(), d.end(), dbox) != d.end();
}

// A new dialog may be allocated at the address of a destroyed one, and the pointer alone would
// then match. The serial tells the two apart; code that keeps a dialog across callbacks should
// keep both.
bool hux_dbox_alive(const HuxT_Dbox *dbox, long serial) {
    return hux_dbox_alive(dbox) && dbox->serial == serial;
}

void hux_dbox_destroy_if(HuxT_Dbox *dbox, long serial) {
    // For a caller that decided earlier to destroy a dialog: if it has gone since, or its address
    // holds another one, nothing happens.
    if (hux_dbox_alive(dbox, serial)) Hux_Dbox_Destroy(dbox);
}

HuxT_Dbox *hux_dbox_new(int kind, const std::string &title) {
    static long serials = 0;
    auto *d = new HuxT_Dbox;
    // Serials start at 1 and are not reused, so 0 and negative numbers match no dialog.
    d->serial = ++serials;
    d->kind = kind;
    d->title = title;
    d->window = hux_g().current_window;
    // Links the dialog's sensitive area back to the dialog; Hux_Dbox_Copy has to restore this link
    // after it copies the fields.
    d->area.data = d;
    // Added at the end, so the list runs from oldest to newest. The search by client type and the
    // reset both depend on that order.
    hux_g().dialogs.push_back(d);
    return d;
}

// Frees the control and what it owns, but does not take it out of a dialog; a caller that keeps
// the dialog must unlink the control first.
static void hux_ctl_free(HuxT_Control *c) {
    hux_textlist_free(c->lines_out);
    Hux_Tree_Node_Destroy(c->tree_root);
    delete c;
}

HuxT_Dbox *Hux_Dbox_Create(const char *title, const HuxT_Bbox *rect, int style, void *state) {
    HuxT_Dbox *d = hux_dbox_new(HUX_DBOX_DIALOG, hux_str(title));
    if (rect) d->rect = *rect;
    // The sensitive area has the same bounds as the dialog and must follow each change of rect.
    d->area.box = d->rect;
    d->style = style;
    // Kept as a bare pointer that the dialog does not free. A procedure set for event 6 can
    // release it, as chooser_destroyed does.
    d->state = state;
    return d;
}

HuxT_Dbox *Hux_Dbox_Copy(HuxT_Dbox *t) {
    if (!hux_dbox_alive(t)) return nullptr;
    HuxT_Dbox *d = hux_dbox_new(t->kind, t->title);
    // The original's fields go through a temporary, which is put right before it overwrites d. The
    // serial and the back link made by hux_dbox_new would otherwise be replaced by those of the
    // original.
    HuxT_Dbox copy = *t; /* fields first, then what must not be shared */
    copy.controls.clear();
    copy.dependants.clear();
    // The copy starts hidden and on its own: it takes over neither the dependants nor the parent.
    copy.parent = nullptr;
    copy.shown = copy.active = false;
    copy.refreshes = 0;
    copy.area.data = d;
    copy.default_ctl = nullptr;
    copy.serial = d->serial;
    *d = copy;
    for (HuxT_Control *c : t->controls) {
        auto *n = new HuxT_Control(*c);
        n->owner = d;
        // The list belongs to the original control, which will free it; sharing it would free it
        // twice. The tree below is cut off for the same reason.
        n->lines_out = nullptr;
        n->edit_open = false;
        n->tree_root = nullptr; /* a tree is not copied */
        d->controls.push_back(n);
        // The default control must be the copy's own one, so it is matched while walking, not
        // copied as a pointer to the original's control.
        if (t->default_ctl == c) d->default_ctl = n;
    }
    return d;
}

/* The control with the focus; it goes with its dialog. */
static HuxT_Control *&hux_focus_ctl() {
    // One focus serves all dialogs, so giving it to a control takes it from the one that had it.
    static HuxT_Control *focus = nullptr;
    return focus;
}

void Hux_Dbox_Destroy(HuxT_Dbox *d) {
    // The procedures called below may try to destroy this same dialog, which is still on the live
    // list at that point. The flag makes such a nested call return at once.
    if (!hux_dbox_alive(d) || d->destroying) return;
    d->destroying = true;
    // Focus and device window are let go first, so that neither still points here when the memory
    // is freed.
    Hux_Ctl_Focus_End(d);
    if (hux_g().device_window == d) hux_g().device_window = nullptr;
    /* A menu dismissed (by the user, or with what it depends on) runs its
    ** close procedure, once, before it goes. */
    if (d->kind == HUX_DBOX_MENU && d->menu_close_due && d->menu_close && !hux_g().resetting) {
        // Cleared before the call. Hux_Menu_Close clears it too, so a menu closed by the program
        // does not run the procedure, while one closed along with its parent has the flag set
        // again below.
        d->menu_close_due = false;
        d->menu_close();
    }
    /* Dependants go first; each takes itself off this list when destroyed. */
    while (!d->dependants.empty()) {
        // Takes the last dependant and reads the list afresh each time round, because destroying
        // one may change the list. The parent link is cut first, so the dependant does not look
        // for itself here.
        HuxT_Dbox *dep = d->dependants.back();
        d->dependants.pop_back();
        dep->parent = nullptr;
        dep->menu_close_due = true;
        Hux_Dbox_Destroy(dep);
    }
    std::vector<HuxT_Dbox *> with;
    // Emptied into a local vector: while the others are destroyed, their own clean-up edits the
    // closes_with lists of the remaining dialogs, this one included, and that must not disturb the
    // loop.
    with.swap(d->closes_with);
    std::vector<long> serials;
    // Serials are taken before the first one is destroyed, since destroying one may take others
    // with it and their addresses may be reused. A dialog already gone gets -1, which matches
    // nothing.
    for (HuxT_Dbox *w : with) serials.push_back(hux_dbox_alive(w) ? w->serial : -1);
    for (size_t i = 0; i < with.size(); i++)
        if (hux_dbox_alive(with[i], serials[i])) {
            with[i]->menu_close_due = true;
            Hux_Dbox_Destroy(with[i]);
        }
    // Event 6 tells the client that the dialog is going. Dependants are gone by now, but this
    // dialog is still alive with its controls, so Hux_Dbox_State_Get still works inside the
    // procedure.
    auto it = d->procs.find(6);
    if (it != d->procs.end() && it->second) {
        HuxT_Dbox_Event_Record ev{6, d, 0, 0, {}, {}, 0};
        it->second(d, &ev);
    }
    // Reached with a parent only when the dialog goes by itself; a parent that is being destroyed
    // has already cleared the link.
    if (d->parent) {
        auto &deps = d->parent->dependants;
        deps.erase(std::remove(deps.begin(), deps.end(), d), deps.end());
    }
    auto &all = hux_g().dialogs;
    // From here on hux_dbox_alive denies the dialog, and what remains is to remove the other
    // pointers to it.
    all.erase(std::remove(all.begin(), all.end(), d), all.end());
    for (HuxT_Dbox *o : all) {
        auto &cw = o->closes_with;
        cw.erase(std::remove(cw.begin(), cw.end(), d), cw.end());
    }
    // The slot is emptied, not erased, so that every other menu and dialog keeps the area index it
    // was given.
    for (auto &m : hux_g().menus_by_index)
        if (m == d) m = nullptr;
    // Freed last, after every procedure that could still look at the controls or the items has
    // run.
    for (HuxT_Control *c : d->controls) hux_ctl_free(c);
    for (HuxT_Menu_Item *item : d->items) Hux_Dbox_Menu_Item_Destroy(item);
    delete d;
}

void hux_dbox_show(HuxT_Dbox *d) {
    // Logs only the step from hidden to shown, and only for dialogs and pads, so showing a visible
    // dialog again adds no line. One without a title is marked, and Hux_Dbox_Title_Set logs it
    // once it has a name.
    if (!d->shown && (d->kind == HUX_DBOX_DIALOG || d->kind == HUX_DBOX_PAD)) {
        if (d->title.empty()) d->untitled_shown = true;
        else hux_log("dialog opened: " + d->title);
    }
    d->shown = true;
}

void Hux_Dbox_Show(HuxT_Dbox *d) {
    if (hux_dbox_alive(d)) hux_dbox_show(d);
}
void Hux_Dbox_Hide(HuxT_Dbox *d) {
    // Dropping untitled_shown as well means that a title given while the dialog is hidden is not
    // logged; the next show does that.
    if (hux_dbox_alive(d)) d->shown = d->active = d->untitled_shown = false;
}
void Hux_Dbox_Activate(HuxT_Dbox *d) {
    if (!hux_dbox_alive(d)) return;
    // Clears the flag everywhere first, so at most one dialog is active, and Hux_Dbox_Focus_Get
    // can stop at the first it finds.
    for (HuxT_Dbox *o : hux_g().dialogs) o->active = false;
    hux_dbox_show(d);
    d->active = true;
}
int Hux_Dbox_Is_Shown(HuxT_Dbox *d) { return hux_dbox_alive(d) && d->shown; }

/* ------------------------------------------------------------------------
** Commands offered to the focused dialog
*/
void Hux_Dbox_Cmd_Handler_Set(HuxT_Dbox *d, int command, HuxT_Dbox_Cmd_Proc proc) {
    // Commands outside the known range are ignored. A null proc removes the handler, after which
    // the command is answered with 0 again.
    if (!hux_dbox_alive(d) || command < 0 || command >= HUXC_DBOX_CMD_COUNT) return;
    if (proc) d->cmds[command] = proc;
    else d->cmds.erase(command);
}

HuxT_Dbox *Hux_Dbox_Focus_Get(void) {
    // A dialog must be both active and shown to receive commands.
    for (HuxT_Dbox *d : hux_g().dialogs)
        if (d->active && d->shown) return d;
    return nullptr;
}

/* The one operation behind hux_dbox_<command>: the focused dialog's
** handler's answer, or 0 when there is none to ask. */
static int hux_dbox_cmd_offer(int command) {
    HuxT_Dbox *d = Hux_Dbox_Focus_Get();
    if (!d) return 0;
    auto it = d->cmds.find(command);
    // The handler is given the command as well, so one procedure can serve several of them.
    return it != d->cmds.end() && it->second ? it->second(d, command) : 0;
}

int hux_dbox_save(void) { return hux_dbox_cmd_offer(HUXC_DBOX_CMD_SAVE); }
int hux_dbox_load(void) { return hux_dbox_cmd_offer(HUXC_DBOX_CMD_LOAD); }
int hux_dbox_print(void) { return hux_dbox_cmd_offer(HUXC_DBOX_CMD_PRINT); }
int hux_dbox_cut(void) { return hux_dbox_cmd_offer(HUXC_DBOX_CMD_CUT); }
int hux_dbox_copy(void) { return hux_dbox_cmd_offer(HUXC_DBOX_CMD_COPY); }
int hux_dbox_paste(void) { return hux_dbox_cmd_offer(HUXC_DBOX_CMD_PASTE); }
int hux_dbox_zoom(void) { return hux_dbox_cmd_offer(HUXC_DBOX_CMD_ZOOM); }
int hux_dbox_unzoom(void) { return hux_dbox_cmd_offer(HUXC_DBOX_CMD_UNZOOM); }

void hux_sysop_page_prints(void) {
    hux_g().counters.page_prints++;
    hux_log("page print: " + hux_win().filename);
}

void Hux_Dbox_Title_Set(HuxT_Dbox *d, const char *title) {
    if (!hux_dbox_alive(d)) return;
    d->title = hux_str(title);
    // A dialog opened without a title gets its log line here, at its first non-empty title. The
    // mark is then removed, so later changes of title are not logged as openings.
    if (d->untitled_shown && d->shown && !d->title.empty()) {
        d->untitled_shown = false;
        hux_log("dialog opened: " + d->title);
    }
}
void Hux_Dbox_Titlebar_Set(HuxT_Dbox *d, int shown) {
    if (hux_dbox_alive(d)) d->titlebar = shown != 0;
}
int Hux_Dbox_Titlebar_Get(HuxT_Dbox *d) { return hux_dbox_alive(d) && d->titlebar ? 1 : 0; }
const char *Hux_Dbox_Title_Get(HuxT_Dbox *d) { return hux_dbox_alive(d) ? d->title.c_str() : ""; }
void Hux_Dbox_Help_Card_Set(HuxT_Dbox *d, const char *card) {
    if (hux_dbox_alive(d)) d->help_card = hux_str(card);
}
const char *Hux_Dbox_Help_Card_Get(HuxT_Dbox *d) {
    return hux_dbox_alive(d) ? d->help_card.c_str() : "";
}
int Hux_Dbox_Style_Get(HuxT_Dbox *d) { return hux_dbox_alive(d) ? d->style : 0; }
void Hux_Dbox_Style_Set(HuxT_Dbox *d, int style) {
    if (hux_dbox_alive(d)) d->style = style;
}
void Hux_Dbox_Bounds_Get(HuxT_Dbox *d, HuxT_Bbox *rect) {
    // A dialog that is gone gives an all-zero box, so rect is filled in either case.
    if (rect) *rect = hux_dbox_alive(d) ? d->rect : HuxT_Bbox{};
}
void Hux_Dbox_Bounds_Set(HuxT_Dbox *d, const HuxT_Bbox *rect) {
    // Both boxes change together; the dialog's rect and its sensitive area must not drift apart.
    if (hux_dbox_alive(d) && rect) d->rect = d->area.box = *rect;
}
void Hux_Dbox_Content_Area_Get(HuxT_Dbox *d, int *width, int *height) {
    HuxT_Bbox r{};
    Hux_Dbox_Bounds_Get(d, &r);
    int w = r.x2 - r.x1, h = r.y2 - r.y1;
    if (hux_dbox_alive(d) && !d->controls.empty()) {
        // With controls present the dialog's own size is dropped, and the furthest right and
        // bottom edges count, measured from the dialog's corner. A chooser showing four rows
        // measures 290 by 144 this way, though its box is 300 by 180.
        w = h = 0;
        for (const HuxT_Control *c : d->controls) {
            w = std::max(w, static_cast<int>(c->rect.x2));
            h = std::max(h, static_cast<int>(c->rect.y2));
        }
    }
    if (width) *width = w;
    if (height) *height = h;
}
void Hux_Dbox_Move(HuxT_Dbox *d, int point) {
    if (!hux_dbox_alive(d)) return;
    int x = Hux_Point_X(point), y = Hux_Point_Y(point);
    // Keeps the size while the corner moves: 10, 20, 110, 70 moved to 50, 50 becomes 50, 50, 150,
    // 100.
    d->rect = {x, y, x + d->rect.x2 - d->rect.x1, y + d->rect.y2 - d->rect.y1};
    d->area.box = d->rect;
}
int Hux_Dbox_Next_Point(HuxT_Dbox *d) {
    // Offers a place for the next dialog beside this one: 5 pixels to the right of it, level with
    // its top.
    if (!hux_dbox_alive(d)) return Hux_Point_Pack(10, 10);
    return Hux_Point_Pack(d->rect.x2 + 5, d->rect.y1);
}
// Gives null once the dialog has been destroyed, so a control's procedure can test the state
// before using it, as chooser_click does.
void *Hux_Dbox_State_Get(HuxT_Dbox *d) { return hux_dbox_alive(d) ? d->state : nullptr; }
void Hux_Dbox_State_Set(HuxT_Dbox *d, void *state) {
    if (hux_dbox_alive(d)) d->state = state;
}
void Hux_Dbox_Action_Set(HuxT_Dbox *d, int event, HuxT_Dbox_Proc proc) {
    // One procedure per event: setting it again replaces the earlier one. A null may be stored,
    // which is why Hux_Dbox_Destroy tests the procedure as well as the entry.
    if (hux_dbox_alive(d)) d->procs[event] = proc;
}
HuxT_Dbox_Proc Hux_Dbox_Action_Get(HuxT_Dbox *d, int event) {
    if (!hux_dbox_alive(d)) return nullptr;
    auto it = d->procs.find(event);
    return it != d->procs.end() ? it->second : nullptr;
}
HuxT_Dbox *Hux_Dbox_Parent(HuxT_Dbox *d) { return hux_dbox_alive(d) ? d->parent : nullptr; }
void Hux_Dbox_Bounds_Compute(HuxT_Dbox *d, int width, int height, HuxT_Bbox *bounds) {
    if (!bounds) return;
    HuxT_Bbox r{};
    // Computes a box of the given size at the dialog's present corner and leaves the dialog as it
    // is; for a dialog that is gone the corner is 0, 0.
    Hux_Dbox_Bounds_Get(d, &r);
    *bounds = {r.x1, r.y1, (short)(r.x1 + width), (short)(r.y1 + height)};
}
void Hux_Dbox_Enable_Set(HuxT_Dbox *d, int enabled) {
    if (hux_dbox_alive(d)) d->enabled = enabled != 0;
}
int Hux_Dbox_Is_Enabled(HuxT_Dbox *d) { return hux_dbox_alive(d) && d->enabled ? 1 : 0; }
bool hux_dbox_usable(const HuxT_Dbox *d) { return hux_dbox_alive(d) && d->enabled; }

/* A dependant has one parent: registering again moves it. */
void Hux_Dbox_Depend_Register(HuxT_Dbox *dep, HuxT_Dbox *parent) {
    if (!hux_dbox_alive(dep) || !hux_dbox_alive(parent) || dep == parent) return;
    // Climbs from the new parent to the top. Finding dep on the way means the parent already
    // depends on it, and Hux_Dbox_Depend_Hide and Hux_Dbox_Depend_Show would then call each other
    // without end.
    for (HuxT_Dbox *p = parent; p; p = p->parent)
        if (p == dep) return; /* would make a cycle */
    // Leaves the old parent's list first; otherwise destroying the old parent would still take
    // this dialog with it.
    if (dep->parent) {
        auto &deps = dep->parent->dependants;
        deps.erase(std::remove(deps.begin(), deps.end(), dep), deps.end());
    }
    dep->parent = parent;
    parent->dependants.push_back(dep);
}

void Hux_Dbox_Depend_Hide(HuxT_Dbox *d) {
    if (!hux_dbox_alive(d)) return;
    Hux_Dbox_Hide(d);
    // Goes down through dependants of dependants; this ends because Hux_Dbox_Depend_Register
    // refuses cycles.
    for (HuxT_Dbox *dep : d->dependants) Hux_Dbox_Depend_Hide(dep);
}
void Hux_Dbox_Depend_Show(HuxT_Dbox *d) {
    if (!hux_dbox_alive(d)) return;
    // The parent is shown before its dependants, so openings are logged from the outside in.
    Hux_Dbox_Show(d);
    for (HuxT_Dbox *dep : d->dependants) Hux_Dbox_Depend_Show(dep);
}

// Incremented before it is returned, so the first type is 1 and 0 remains the answer for a dialog
// that is gone.
int Hux_Dbox_Client_Type_Gen(void) { return ++hux_g().client_types; }
void Hux_Dbox_Client_Type_Set(HuxT_Dbox *d, int type) {
    if (hux_dbox_alive(d)) d->client_type = type;
}
int Hux_Dbox_Client_Type_Get(HuxT_Dbox *d) { return hux_dbox_alive(d) ? d->client_type : 0; }

/* The procedure may destroy dialogs: the set is taken first and each is
** checked to be alive before the call. */
void Hux_Dbox_Client_Type_Proc_Apply(int type, HuxT_Dbox_Apply_Proc proc) {
    if (!proc) return;
    std::vector<HuxT_Dbox *> of_type;
    // Dialogs that the procedure itself opens are not in this set and are not visited.
    for (HuxT_Dbox *d : hux_g().dialogs)
        if (d->client_type == type) of_type.push_back(d);
    for (HuxT_Dbox *d : of_type)
        if (hux_dbox_alive(d)) proc(d);
}

HuxT_Dbox *Hux_Dbox_Find_Client_Type_Novirt(HuxT_Point point, int type) {
    auto &all = hux_g().dialogs;
    // Walks from newest to oldest, so where two shown dialogs of the type overlap, the one made
    // later is found.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->client_type == type && (*it)->shown && in_bbox(&point, &(*it)->rect)) return *it;
    return nullptr;
}

HuxT_Sensarea *Hux_Dbox_Sensarea_Get(HuxT_Dbox *d) {
    // Points into the dialog itself, so it is good only as long as the dialog lives.
    return hux_dbox_alive(d) ? &d->area : nullptr;
}

/* ------------------------------------------------------------------------
** Sensitive-area dependencies, tooltips of dialogs, zoom keys
*/
static HuxT_Dbox *hux_area_dialog(HuxT_Sensarea *area) {
    // Compares addresses and does not read the area, so an area whose dialog has gone finds no
    // owner.
    for (HuxT_Dbox *d : hux_g().dialogs)
        if (&d->area == area) return d;
    return nullptr;
}

static void hux_closes_with(HuxT_Dbox *owner, int dependant_index, bool add) {
    // An index outside the table or an emptied slot gives null, which the next line refuses.
    // Unlike the parent link of a dependant, several owners may name the same dialog here, and the
    // first of them to go closes it.
    HuxT_Dbox *dep = Hux_Dbox_Area_Index_To_Ptr(dependant_index);
    if (!hux_dbox_alive(owner) || !hux_dbox_alive(dep) || owner == dep) return;
    auto &cw = owner->closes_with;
    // Removing first serves both uses: it is the whole of a removal, and it keeps an added dialog
    // from being listed twice.
    cw.erase(std::remove(cw.begin(), cw.end(), dep), cw.end());
    if (add) cw.push_back(dep);
}

void Hux_Sensarea_Depend_Register(HuxT_Sensarea *area, int dependant_index) {
    hux_closes_with(hux_area_dialog(area), dependant_index, true);
}
void Hux_Sensarea_Depend_Remove(HuxT_Sensarea *area, int dependant_index) {
    hux_closes_with(hux_area_dialog(area), dependant_index, false);
}
void Hux_Sensarea_Index_Depend_Register(int area_index, int dependant_index) {
    hux_closes_with(Hux_Dbox_Area_Index_To_Ptr(area_index), dependant_index, true);
}
void Hux_Sensarea_Index_Depend_Remove(int area_index, int dependant_index) {
    hux_closes_with(Hux_Dbox_Area_Index_To_Ptr(area_index), dependant_index, false);
}

void Hux_Dbox_Indicator(HuxT_Dbox *d, const char *text) {
    Hux_Globals &g = hux_g();
    // The previous tooltip goes in any case, so a call with null or empty text, or for a dialog
    // that is gone, just hides it.
    g.tooltip.clear();
    g.tooltip_visible = false;
    if (!hux_dbox_alive(d) || !text || !*text) return;
    std::string t = text;
    for (size_t from = 0;;) {
        // Cuts at each newline and keeps empty pieces: "a\nb" gives two lines, and "a\n" gives "a"
        // and an empty one.
        size_t nl = t.find('\n', from);
        g.tooltip.push_back(t.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    g.tooltip_visible = true;
    hux_log("tooltip: " + hux::driver::message_text(g.tooltip));
}

void Hux_Dbox_Zoom_Handled_Set(int handled) { hux_g().zoom_handled = handled; }
int Hux_Dbox_Zoom_Handled_Get(void) { return hux_g().zoom_handled; }
void *Hux_Icon_Palette_State_Get(HuxT_Dbox *d) {
    return hux_dbox_alive(d) ? d->palette_state : nullptr;
}
void Hux_Icon_Palette_State_Set(HuxT_Dbox *d, void *state) {
    if (hux_dbox_alive(d)) d->palette_state = state;
}

/* ------------------------------------------------------------------------
** Controls
*/
static HuxT_Control *hux_ctl_new(int kind, const char *name, const HuxT_Bbox *rect, int style) {
    // A new control belongs to whoever made it until Hux_Dbox_Ctl_Add accepts it; one that is not
    // added must be given to Hux_Ctl_Destroy.
    auto *c = new HuxT_Control;
    c->kind = kind;
    c->name = hux_str(name);
    if (rect) c->rect = *rect;
    c->style = style;
    return c;
}

HuxT_Control *Hux_Ctl_Button_Create(const char *name, const HuxT_Bbox *rect, int style,
                                    const char *label, HuxT_Ctl_Proc proc) {
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_BUTTON, name, rect, style);
    c->label = hux_str(label);
    c->action = proc;
    return c;
}

HuxT_Control *Hux_Ctl_Label_Create(const char *name, const HuxT_Bbox *rect, int style,
                                   const char *text) {
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_LABEL, name, rect, style);
    c->label = hux_str(text);
    return c;
}

HuxT_Control *Hux_Ctl_Checkbox_Create(const char *name, const HuxT_Bbox *rect, int style,
                                      const char *label, int state) {
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_CHECKBOX, name, rect, style);
    c->label = hux_str(label);
    // Any non-zero state is stored as 1, so later comparisons can rely on 0 or 1.
    c->state = state ? 1 : 0;
    return c;
}

HuxT_Control *Hux_Ctl_Edit_Field_Create(const char *name, const HuxT_Bbox *rect, int style,
                                        const char *text) {
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_EDIT_FIELD, name, rect, style);
    c->text = hux_str(text);
    return c;
}

HuxT_Control *Hux_Ctl_Edit_Area_Create(const char *name, const HuxT_Bbox *rect, int a, int b,
                                       KelT_Textlist *lines) {
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_EDIT_AREA, name, rect, a);
    // b lands in range_to, the field that Hux_Ctl_Edit_Range_Set later overwrites as its upper
    // end.
    c->range_to = b;
    hux_text_to_lines(lines, c->lines);
    return c;
}

HuxT_Control *Hux_Ctl_Icon_Create(const char *name, const HuxT_Bbox *rect, int style,
                                  const char *icon_name, int state, HuxT_Ctl_Proc proc) {
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_ICON, name, rect, style);
    c->icon_name = hux_str(icon_name);
    c->state = state ? 1 : 0;
    c->action = proc;
    return c;
}

HuxT_Control *Hux_Ctl_Popup_Menu_Create(const char *name, const HuxT_Bbox *rect, int style,
                                        KelT_Textlist *items, int initial, int visible) {
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_POPUP, name, rect, style);
    hux_text_to_lines(items, c->items);
    // The chosen entry is the control's state, which Hux_Ctl_Popup_Current_Get reads back.
    c->state = initial;
    c->vis_rows = visible;
    return c;
}

HuxT_Control *Hux_Ctl_Table_Create(const char *name, const HuxT_Bbox *rect, int style, int a,
                                   int rows, int cols, const int *widths,
                                   HuxT_Table_Cell_Proc action, HuxT_Table_Display_Proc display,
                                   HuxT_Table_Convert_Proc convert, HuxT_Table_Store_Proc store,
                                   HuxT_Table_Cell_Proc tab) {
    (void)a;
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_TABLE, name, rect, style);
    c->rows = rows > 0 ? rows : 0;
    c->cols = cols > 0 ? cols : 0;
    // One width for each column, 0 when none are given, so that Hux_Ctl_Table_Col_Width_Get can
    // index by any valid column.
    for (int i = 0; i < c->cols; i++) c->widths.push_back(widths ? widths[i] : 0);
    c->t_action = action;
    // The table keeps no cell contents: display supplies the text, while convert and store take
    // edited text back. Any of the procedures may be null.
    c->t_display = display;
    c->t_convert = convert;
    c->t_store = store;
    c->t_tab = tab;
    // All rows count as in view until Hux_Ctl_Table_Rows_Vis_Set says otherwise.
    c->vis_rows = c->rows;
    return c;
}

int Hux_Dbox_Ctl_Add(HuxT_Dbox *d, HuxT_Control *c) {
    // On -1 the control still belongs to the caller, who must free it or add it elsewhere; on 1
    // the dialog owns it and frees it when destroyed.
    if (!hux_dbox_alive(d) || !c || c->owner) return -1;
    /* Unnamed controls (labels, mostly) may be many; a name is one's. */
    if (!c->name.empty() && Hux_Dbox_Ctl_Get(d, c->name.c_str())) return -1;
    c->owner = d;
    d->controls.push_back(c);
    return 1;
}

void Hux_Ctl_Destroy(HuxT_Control *c) {
    // Does nothing for a control that sits in a dialog, since the dialog will free it.
    if (c && !c->owner) hux_ctl_free(c);
}

void Hux_Dbox_Ctl_Take(HuxT_Dbox *d, HuxT_Control *c) {
    // Hands the control back to the caller without freeing it; it can then be added to another
    // dialog or destroyed.
    if (!hux_dbox_alive(d) || !c || c->owner != d) return;
    d->controls.erase(std::remove(d->controls.begin(), d->controls.end(), c), d->controls.end());
    // The dialog's default and the toolkit's focus are both cleared, so neither points to a
    // control that has left.
    if (d->default_ctl == c) d->default_ctl = nullptr;
    if (hux_focus_ctl() == c) hux_focus_ctl() = nullptr;
    c->owner = nullptr;
}

void Hux_Dbox_Ctl_Remove(HuxT_Dbox *d, HuxT_Control *c) {
    // Repeats the tests of Hux_Dbox_Ctl_Take because that function reports no failure: without
    // them a control that it refused to take out would be freed below while its dialog still held
    // it.
    if (!hux_dbox_alive(d) || !c || c->owner != d) return;
    Hux_Dbox_Ctl_Take(d, c);
    hux_ctl_free(c);
}

HuxT_Control *Hux_Dbox_Ctl_Get(HuxT_Dbox *d, const char *name) {
    if (!hux_dbox_alive(d) || !name) return nullptr;
    // An empty name finds the first unnamed control, because several of those may exist; other
    // names are unique within a dialog.
    for (HuxT_Control *c : d->controls)
        if (c->name == name) return c;
    return nullptr;
}

void Hux_Dbox_Ctl_Default_Set(HuxT_Dbox *d, HuxT_Control *c) {
    if (hux_dbox_alive(d)) d->default_ctl = c;
}

void Hux_Dbox_Ctl_List_Iterate(HuxT_Dbox *d, HuxT_Ctl_Proc proc) {
    if (!hux_dbox_alive(d) || !proc) return;
    // Walks a copy, so a control that the procedure adds neither upsets the loop nor is visited.
    std::vector<HuxT_Control *> list = d->controls;
    for (HuxT_Control *c : list) proc(c);
}

HuxT_Dbox *Hux_Ctl_Owner(HuxT_Control *c) { return c ? c->owner : nullptr; }
int Hux_Ctl_Type_Get(HuxT_Control *c) { return c ? c->kind : 0; }
const char *Hux_Ctl_Name_Get(HuxT_Control *c) { return c ? c->name.c_str() : ""; }

void *Hux_Ctl_Data_Get(HuxT_Control *c) {
    if (!c) return nullptr;
    // What the pointer means depends on the kind: a number, a text, a list of lines or the
    // client's own data.
    switch (c->kind) {
    case HUXC_CTL_ICON:
        if (c->palette_icon) return c->client;
        // The number itself travels in the pointer; the caller casts it back and must not follow
        // it.
        return (void *)(intptr_t)c->state;
    case HUXC_CTL_CHECKBOX:
    case HUXC_CTL_POPUP: return (void *)(intptr_t)c->state;
    // Points to the control's own text, so it goes stale as soon as that text changes.
    case HUXC_CTL_EDIT_FIELD: return (void *)c->text.c_str();
    case HUXC_CTL_EDIT_AREA:
        // The list is rebuilt on every call and the previous one freed. The control owns it, so a
        // caller must neither free it nor hold it across another call.
        hux_textlist_free(c->lines_out);
        c->lines_out = hux_lines_to_text(c->lines);
        return c->lines_out;
    default: return c->client;
    }
}

void Hux_Ctl_Data_Set(HuxT_Control *c, void *data) {
    if (!c) return;
    // Takes the same forms that Hux_Ctl_Data_Get returns, kind by kind.
    switch (c->kind) {
    case HUXC_CTL_CHECKBOX:
    // Any non-null pointer means on, so the number 2 passed as data is stored as 1.
    case HUXC_CTL_ICON: c->state = data ? 1 : 0; break;
    case HUXC_CTL_POPUP: c->state = (int)(intptr_t)data; break;
    case HUXC_CTL_EDIT_FIELD: c->text = hux_str((const char *)data); break;
    case HUXC_CTL_EDIT_AREA:
        // Emptied first, so the new lines replace the old ones and are not added after them.
        c->lines.clear();
        hux_text_to_lines((KelT_Textlist *)data, c->lines);
        break;
    default: c->client = data;
    }
}

void Hux_Ctl_Strings_Set(HuxT_Control *c, const char *help, const char *tooltip, const char *s3,
                         const char *s4) {
    if (!c) return;
    const char *all[4] = {help, tooltip, s3, s4};
    // All four are replaced at once: passing null clears that string and does not keep the old
    // one.
    for (int i = 0; i < 4; i++) c->strings[i] = hux_str(all[i]);
}

void Hux_Ctl_Action_Set(HuxT_Control *c, int event, HuxT_Ctl_Proc proc) {
    if (!c) return;
    // Events 1 and 3 share the two places of more_actions, since 1 / 2 is 0 and 3 / 2 is 1. Every
    // number other than 1, 2 and 3 sets the main action.
    if (event == 2) c->right_action = proc; /* the right click */
    else if (event == 1 || event == 3) c->more_actions[event / 2] = proc;
    else c->action = proc;
}

HuxT_Ctl_Proc Hux_Ctl_Action_Get(HuxT_Control *c, int event) {
    if (!c) return nullptr;
    if (event == 2) return c->right_action;
    // Must use the same mapping as Hux_Ctl_Action_Set, or a procedure would be read back from the
    // wrong place.
    if (event == 1 || event == 3) return c->more_actions[event / 2];
    return c->action;
}

void Hux_Ctl_Focus_End(HuxT_Dbox *d) {
    // Focus held by a control of another dialog is left alone.
    if (hux_focus_ctl() && Hux_Ctl_Owner(hux_focus_ctl()) == d) hux_focus_ctl() = nullptr;
}

void Hux_Ctl_Enable_Set(HuxT_Control *c, int enabled) {
    if (c) c->enabled = enabled != 0;
}
int Hux_Ctl_Is_Enabled(HuxT_Control *c) { return c && c->enabled ? 1 : 0; }
void Hux_Ctl_Enable(HuxT_Control *c) { Hux_Ctl_Enable_Set(c, 1); }
void Hux_Ctl_Disable(HuxT_Control *c) { Hux_Ctl_Enable_Set(c, 0); }
void Hux_Ctl_Visible_Set(HuxT_Control *c, int visible) {
    if (c) c->visible = visible != 0;
}
int Hux_Ctl_Is_Visible(HuxT_Control *c) { return c && c->visible ? 1 : 0; }
int Hux_Ctl_Popup_Current_Get(HuxT_Control *c) {
    return c && c->kind == HUXC_CTL_POPUP ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))) : 0;
}
int Hux_Ctl_Edit_Contents_Set_Core(HuxT_Control *c, KelT_Textlist *lines) {
    // A null list is refused here, so the area keeps its contents.
    if (!c || c->kind != HUXC_CTL_EDIT_AREA || !lines) return -1;
    Hux_Ctl_Data_Set(c, lines);
    return 1;
}
void Hux_Ctl_Bounds_Get(HuxT_Control *c, HuxT_Bbox *rect) {
    if (c && rect) *rect = c->rect;
}
void Hux_Ctl_Bounds_Set(HuxT_Control *c, const HuxT_Bbox *rect) {
    if (c && rect) c->rect = *rect;
}
void Hux_Ctl_Refresh(HuxT_Control *c) {
    if (!c) return;
    // A refresh is recorded, on the control and in the toolkit's total; nothing is drawn at this
    // point.
    c->refreshes++;
    hux_g().counters.refreshes++;
}
// Takes any control, and null to drop the focus. Hux_Dbox_Ctl_Focus_Set is the form that first
// checks that the control belongs to the dialog.
void Hux_Ctl_Focus_Set(HuxT_Control *c) { hux_focus_ctl() = c; }
void Hux_Dbox_Ctl_Focus_Set(HuxT_Dbox *d, HuxT_Control *c) {
    if (d && c && Hux_Ctl_Owner(c) == d) Hux_Ctl_Focus_Set(c);
}
HuxT_Control *Hux_Ctl_Focus_Get(void) { return hux_focus_ctl(); }
void Hux_Ctl_Edit_Range_Set(HuxT_Control *c, int from, int to) {
    if (!c) return;
    c->range_from = from;
    c->range_to = to;
}
const char *Hux_Ctl_Label_Get(HuxT_Control *c) { return c ? c->label.c_str() : ""; }
void Hux_Ctl_Label_Set(HuxT_Control *c, const char *text) {
    if (c) c->label = hux_str(text);
}

/* ------------------------------------------------------------------------
** Tables
*/
static bool hux_is_table(HuxT_Control *t) { return t && t->kind == HUXC_CTL_TABLE; }

int Hux_Ctl_Table_Rows_Get(HuxT_Control *t) { return hux_is_table(t) ? t->rows : 0; }
int Hux_Ctl_Table_Cols_Get(HuxT_Control *t) { return hux_is_table(t) ? t->cols : 0; }
int Hux_Ctl_Table_Col_Width_Get(HuxT_Control *t, int col) {
    return hux_is_table(t) && col >= 0 && col < t->cols ? t->widths[col] : 0;
}

static void hux_table_clamp(HuxT_Control *t) {
    // Called after the number of rows shrinks. If it falls from 10 to 3, a selection on row 5 is
    // dropped, an edit on row 4 is closed without being stored, and a top row of 7 becomes 2. A
    // table left empty gets top row 0.
    if (t->sel_row >= t->rows) t->sel_row = t->sel_col = -1;
    if (t->edit_open && t->edit_row >= t->rows) t->edit_open = false;
    if (t->top_row >= t->rows) t->top_row = t->rows > 0 ? t->rows - 1 : 0;
}

void Hux_Ctl_Table_Rows_Set(HuxT_Control *t, int rows, int redraw) {
    if (!hux_is_table(t)) return;
    t->rows = rows > 0 ? rows : 0;
    hux_table_clamp(t);
    if (redraw) Hux_Ctl_Refresh(t);
}
void Hux_Ctl_Table_Row_Insert(HuxT_Control *t, int before) {
    if (!hux_is_table(t)) return;
    t->rows++;
    // The selection stays with its row: inserting before row 2 moves a selection on row 3 to 4 and
    // leaves one on row 1. The second test keeps -1, no selection, from being counted up when
    // before is negative.
    if (t->sel_row >= before && t->sel_row >= 0) t->sel_row++;
}
void Hux_Ctl_Table_Row_Delete(HuxT_Control *t, int row) {
    if (!hux_is_table(t) || row < 0 || row >= t->rows) return;
    t->rows--;
    // Deleting the selected row clears the selection; deleting one above it moves the selection
    // up, so 4 becomes 3 and still marks the same row.
    if (t->sel_row == row) t->sel_row = t->sel_col = -1;
    else if (t->sel_row > row) t->sel_row--;
    if (t->edit_open && t->edit_row == row) t->edit_open = false;
    hux_table_clamp(t);
}
void Hux_Ctl_Table_Rows_Vis_Set(HuxT_Control *t, int rows) {
    if (hux_is_table(t)) t->vis_rows = rows;
}
int hux_ctl_table_height_compute(int rows, int options) {
    (void)options;
    // Twenty pixels for each row and for the title row: 5 rows need 120, and a table with none
    // still needs 20.
    return 20 * ((rows > 0 ? rows : 0) + 1);
}
void Hux_Ctl_Table_Top_Row_Set(HuxT_Control *t, int row) {
    if (hux_is_table(t)) t->top_row = row < 0 ? 0 : row;
}
int Hux_Ctl_Table_Top_Row_Get(HuxT_Control *t) { return hux_is_table(t) ? t->top_row : 0; }
void Hux_Ctl_Table_Row_Show(HuxT_Control *t, int row) {
    if (!hux_is_table(t) || row < 0) return;
    // At least one row counts as visible, otherwise the window of rows would be empty and no top
    // row could show the one asked for.
    int vis = t->vis_rows > 0 ? t->vis_rows : 1;
    // Scrolls no further than needed. With 4 rows in view from row 0, asking for row 6 makes row 3
    // the top; from there, asking for row 1 makes row 1 the top. A row already in view changes
    // nothing.
    if (row < t->top_row) t->top_row = row;
    if (row >= t->top_row + vis) t->top_row = row - vis + 1;
}
void Hux_Ctl_Table_Selection_Get(HuxT_Control *t, int *row, int *col) {
    if (row) *row = hux_is_table(t) ? t->sel_row : -1;
    if (col) *col = hux_is_table(t) ? t->sel_col : -1;
}
void Hux_Ctl_Table_Selection_Set(HuxT_Control *t, int row, int col) {
    if (!hux_is_table(t)) return;
    // One negative number clears both, so the selection is either a whole cell or none.
    const bool none = row < 0 || col < 0; /* -1 or -2: no cell selected */
    t->sel_row = none ? -1 : row;
    t->sel_col = none ? -1 : col;
}
void Hux_Ctl_Table_Cell_Selection_Set(HuxT_Control *t, int row, int col) {
    Hux_Ctl_Table_Selection_Set(t, row, col);
}
void Hux_Ctl_Table_Event_Get(HuxT_Control *t, HuxT_Table_Event *event) {
    if (!event) return;
    *event = HuxT_Table_Event{-1, -1, 0};
    if (!hux_is_table(t)) return;
    // The event is read from the selection, so the clicked cell must have been selected before the
    // table's action asks for it.
    event->row = t->sel_row;
    event->col = t->sel_col;
    event->click_count = t->click_count;
}
void Hux_Ctl_Table_Cell_Read_Only(HuxT_Control *t) {
    // Called from a table's action to mark that the click opens no text edit;
    // Hux_Ctl_Table_Cell_Text_Edit takes the mark back.
    if (hux_is_table(t)) t->read_only_click = true;
}

/* Converts and stores text for a cell: 1 stored (store's -1 still ends the
** edit), 0 refused by convert. */
int hux_table_commit(HuxT_Control *t, int row, int col, const std::string &text) {
    HuxT_Value v{0, 0, 0, nullptr};
    // Anything but 1 from convert refuses the text. Without convert every text is accepted and
    // stored as a string value.
    int ok = t->t_convert ? t->t_convert(t, row, col, text.c_str(), &v) : 1;
    if (ok != 1) {
        // Cleared on refusal too, since convert may have put a text into the value before it
        // refused.
        Hux_Value_Clear(&v);
        return 0;
    }
    if (!t->t_convert) Hux_Dbox_Value_String_Set(&v, text.c_str());
    // The value is cleared right after, so store must copy any text it wants to keep. The table is
    // not used again past this point, because store may have destroyed it.
    if (t->t_store) t->t_store(t, row, col, &v);
    Hux_Value_Clear(&v);
    return 1;
}

int Hux_Ctl_Table_Cell_Edit_Close(HuxT_Control *t) {
    // With no edit open there is nothing to refuse, so this counts as closed.
    if (!hux_is_table(t) || !t->edit_open) return 1;
    /* Closed before store runs: store may destroy the dialog. */
    t->edit_open = false;
    // Returns without touching t again after a store. Reopening below is possible because a
    // refusal comes from convert, before store has run.
    if (hux_table_commit(t, t->edit_row, t->edit_col, t->edit_text)) return 1;
    t->edit_open = true; /* refused: the edit stays open */
    return 0;
}
void Hux_Ctl_Table_Cell_Edit_Quit(HuxT_Control *t) {
    // Abandons the edit: the typed text goes to neither convert nor store.
    if (hux_is_table(t)) t->edit_open = false;
}
int Hux_Ctl_Table_Cell_Edit_Open(HuxT_Control *t) {
    return hux_is_table(t) && t->edit_open ? 1 : 0;
}
int Hux_Ctl_Table_Cell_Edit_Begin(HuxT_Control *t, int row, int col) {
    if (!hux_is_table(t) || row < 0 || row >= t->rows || col < 0 || col >= t->cols) return -1;
    // An edit open in another cell is closed first, which stores its text. If that text is
    // refused, the old edit stays open and the new one does not begin.
    if (t->edit_open && (t->edit_row != row || t->edit_col != col) &&
        !Hux_Ctl_Table_Cell_Edit_Close(t))
        return -1;
    t->sel_row = row;
    t->sel_col = col;
    t->edit_open = true;
    t->edit_row = row;
    t->edit_col = col;
    // The edit starts from what the cell displays, copied at once so that it does not depend on
    // how long display's string lasts. Beginning again in the same cell discards what was typed
    // there.
    t->edit_text = t->t_display ? hux_str(t->t_display(t, row, col)) : std::string();
    return 1;
}
void Hux_Ctl_Table_Cell_Edit_Dirty_Set(HuxT_Control *t) { (void)t; }
void Hux_Ctl_Table_Cell_Menu_Edit(HuxT_Control *t, const char *const *names, int count) {
    if (!hux_is_table(t)) return;
    // Replaces the previous choices; with null names the menu ends up empty.
    t->cell_menu.clear();
    for (int i = 0; i < count && names; i++) t->cell_menu.push_back(hux_str(names[i]));
    t->read_only_click = true; /* a menu, not a text edit */
}
int Hux_Ctl_Table_Cell_Update(HuxT_Control *t, int row, int col, HuxT_Value *value) {
    if (!hux_is_table(t) || !value) return -1;
    // The program's own way to store a value: convert is skipped and the value remains the
    // caller's to clear. The answer is that of store, or 1 when there is none.
    int r = t->t_store ? t->t_store(t, row, col, value) : 1;
    Hux_Ctl_Refresh(t);
    return r;
}
void Hux_Ctl_Table_Cell_Refresh_All(HuxT_Control *t) { Hux_Ctl_Refresh(t); }
void Hux_Ctl_Table_Cell_Refresh(HuxT_Control *t, int row, int col) {
    if (hux_is_table(t) && row >= 0 && row < t->rows && col >= 0 && col < t->cols)
        Hux_Ctl_Refresh(t);
}

void Hux_Dbox_Value_String_Set(HuxT_Value *v, const char *text) {
    if (!v) return;
    // Frees the text already held, so the value must be initialised before its first use, as
    // hux_table_commit does, and the new text must not be the value's own.
    Hux_Value_Clear(v);
    v->kind = 3;
    std::string s = hux_str(text);
    // One byte more than the length, for the terminating zero that the copy below includes. If the
    // allocation fails, the text stays null and reads back as empty.
    v->text = (char *)Kel_Alloc_Memory(s.size() + 1);
    if (v->text) std::copy(s.c_str(), s.c_str() + s.size() + 1, v->text);
}
const char *Hux_Dbox_Value_String_Get(const HuxT_Value *v) { return v && v->text ? v->text : ""; }
void Hux_Ctl_Table_Column_Widths_Set(HuxT_Control *t, const int *widths) {
    if (!hux_is_table(t) || !widths) return;
    // The caller's array must hold one width for every column of the table, since it carries no
    // length of its own.
    for (int c = 0; c < t->cols && c < static_cast<int>(t->widths.size()); c++) t->widths[c] = widths[c];
    Hux_Ctl_Refresh(t);
}
void Hux_Ctl_Table_Cell_Text_Edit(HuxT_Control *t, int row, int col) {
    if (!hux_is_table(t) || row < 0 || row >= t->rows || col < 0 || col >= t->cols) return;
    if (Hux_Ctl_Table_Cell_Edit_Begin(t, row, col) != 1) return; /* a refused edit stays */
    // A text edit takes the place of a cell menu offered earlier, so both the choices and the
    // read-only mark go.
    t->cell_menu.clear();
    t->read_only_click = false;
}
void Hux_Ctl_Table_Cell_Edit_Range_Set(HuxT_Control *t, int from, int to) {
    if (hux_is_table(t)) Hux_Ctl_Edit_Range_Set(t, from, to);
}
void Hux_Dbox_Value_Int_Set(HuxT_Value *v, int n) {
    if (!v) return;
    Hux_Value_Clear(v);
    // Kind 1 marks a number in ival, as kind 3 marks a string in text.
    v->kind = 1;
    v->ival = n;
}
void Hux_Value_Clear(HuxT_Value *v) {
    if (!v) return;
    // The text must be null or come from Kel_Alloc_Memory. The value is zeroed afterwards, so the
    // same text is not freed again by a later clear.
    Kel_Free_Memory(v->text);
    *v = {0, 0, 0, nullptr};
}

/* ------------------------------------------------------------------------
** Frames
*/
HuxT_Control *Hux_Frame_Onecol_Table_Create(HuxT_Dbox *d, const HuxT_Bbox *rect, const char *title,
                                            const char *label, KelT_Textlist *lines, int a, int b) {
    (void)a, (void)b;
    HuxT_Control *c = hux_ctl_new(HUXC_CTL_FRAME, "onecol", rect, 0);
    c->title = hux_str(title);
    c->label = hux_str(label);
    hux_text_to_lines(lines, c->lines);
    if (Hux_Dbox_Ctl_Add(d, c) < 0) {
        // Names must be unique within a dialog, so a further frame gets the number of controls
        // added to its name: in a dialog with three controls it becomes "onecol3".
        c->name = "onecol" + std::to_string(d ? d->controls.size() : 0);
        if (Hux_Dbox_Ctl_Add(d, c) < 0) {
            // Refused twice, so no dialog owns the frame and it has to be freed here.
            hux_ctl_free(c);
            return nullptr;
        }
    }
    return c;
}
KelT_Textlist *Hux_Frame_Onecol_Table_Data_Get(HuxT_Control *f) {
    // A new list is built for each call and the frame keeps no pointer to it, so it is the
    // caller's to free.
    return f ? hux_lines_to_text(f->lines) : nullptr;
}
HuxT_Control *Hux_Frame_Nfield_Create(HuxT_Dbox *d, const HuxT_Bbox *rect, const char *title,
                                      const char *label, KelT_Textlist *labels,
                                      KelT_Textlist *values) {
    // A frame of fields is a one-column frame whose lines hold the values, with the labels kept
    // beside them. That is why Hux_Frame_Nfield_Data_Get can return the values through the
    // one-column function.
    HuxT_Control *c = Hux_Frame_Onecol_Table_Create(d, rect, title, label, values, 0, 0);
    if (c) hux_text_to_lines(labels, c->labels);
    return c;
}
KelT_Textlist *Hux_Frame_Nfield_Data_Get(HuxT_Control *f) {
    return Hux_Frame_Onecol_Table_Data_Get(f);
}
void Hux_Frame_Nfield_Destroy(HuxT_Control *f) {
    if (!f) return;
    // Unlinked from its dialog before it is freed, or the dialog would free it a second time when
    // destroyed.
    if (HuxT_Dbox *d = f->owner) {
        auto &cs = d->controls;
        cs.erase(std::remove(cs.begin(), cs.end(), f), cs.end());
    }
    hux_ctl_free(f);
}

/* ------------------------------------------------------------------------
** Menus and pop-up lists
*/
static HuxT_Dbox *hux_menu_new(int kind, const std::string &title, int point,
                               const std::vector<std::string> &entries) {
    HuxT_Dbox *m = hux_dbox_new(kind, title);
    int x = Hux_Point_X(point), y = Hux_Point_Y(point);
    // Fixed at 120 pixels wide and 20 for each entry: three entries at 50, 40 give 50, 40, 170,
    // 100.
    m->rect = {x, y, x + 120, y + 20 * (int)entries.size()};
    m->area.box = m->rect;
    m->entries = entries;
    m->shown = true;
    // When an interaction state is open, its first word is set to the new menu, so code working
    // with that state can find it.
    if (HuxT_State *s = Hux_State_Ptr()) s->word[0] = m;
    return m;
}

// A menu is built in steps: empty the shared list here, add entries one at a time, then open. Two
// menus cannot be built at the same time.
void Hux_Menu_Init(void) { hux_g().menu_building.clear(); }
void Hux_Menu_Add_Entry(const char *text) { hux_g().menu_building.push_back(hux_str(text)); }

int Hux_Menu_Open(int point, int scroll, int count, int b, const char *title, HuxT_Menu_Proc choose,
                  HuxT_Proc close, HuxT_Proc other) {
    (void)b, (void)other;
    Hux_Globals &g = hux_g();
    std::vector<std::string> entries = g.menu_building;
    // The count shortens the list unless scroll is 1: five entries with a count of 3 keep the
    // first three. A larger or negative count changes nothing.
    if (scroll != 1 && count >= 0 && count < (int)entries.size()) entries.resize(count);
    // Emptied once taken, so a program that skips Hux_Menu_Init does not get these entries again
    // in its next menu.
    g.menu_building.clear();
    HuxT_Dbox *m = hux_menu_new(HUX_DBOX_MENU, hux_str(title), point, entries);
    m->choose = choose;
    m->menu_close = close;
    // The size before the push is the position the menu is about to take, so these two lines must
    // stay in this order.
    m->area_index = (int)g.menus_by_index.size();
    g.menus_by_index.push_back(m);
    return m->area_index;
}

HuxT_Dbox *Hux_Dbox_Area_Index_To_Ptr(int index) {
    auto &v = hux_g().menus_by_index;
    // Null for an index that was not given out, and also for one whose menu or dialog has been
    // destroyed.
    return index >= 0 && index < (int)v.size() ? v[index] : nullptr;
}

HuxT_Dbox *Hux_Dbox_Mmenu_Open(int point, KelT_Textlist *entries, int flags, int a, int b, int c,
                               HuxT_Menu_Proc choose) {
    (void)flags, (void)a, (void)b, (void)c;
    std::vector<std::string> lines;
    hux_text_to_lines(entries, lines);
    HuxT_Dbox *m = hux_menu_new(HUX_DBOX_MENU, "", point, lines);
    m->choose = choose;
    return m;
}

/* Takes the entries out of a list the toolkit was handed, and the list. */
static std::vector<HuxT_Menu_Item *> hux_items_take(KelT_Ll_Desc *list) {
    std::vector<HuxT_Menu_Item *> items;
    // Null positions are skipped, so the vector may be shorter than the list. The items now belong
    // to whoever holds the vector, and the caller must not use the list again.
    for (int i = 0, n = Kel_Ll_Count(list); i < n; i++)
        if (auto *item = static_cast<HuxT_Menu_Item *>(Kel_Ll_Position_N(list, i)))
            items.push_back(item);
    Kel_Ll_Destroy(list);
    return items;
}

HuxT_Menu_Item *Hux_Dbox_Menu_Item_Create(const char *text, KelT_Ll_Desc *submenu,
                                          HuxT_Menu_Proc proc, int state) {
    auto *item = new (std::nothrow) HuxT_Menu_Item;
    // On failure the submenu has not been taken, so it is still the caller's.
    if (!item) return nullptr;
    item->text = hux_str(text);
    item->proc = proc;
    item->state = state;
    // Noted separately because an empty submenu leaves sub empty and could not be told from no
    // submenu.
    item->has_sub = submenu != nullptr;
    if (submenu) item->sub = hux_items_take(submenu);
    return item;
}
HuxT_Menu_Item *Hux_Dbox_Menu_Separator_Create(void) {
    auto *item = new (std::nothrow) HuxT_Menu_Item;
    if (item) item->separator = true;
    return item;
}
void Hux_Dbox_Menu_Item_Destroy(HuxT_Menu_Item *item) {
    if (!item) return;
    // Children go before their parent, down through all levels, so destroying a top item releases
    // its whole tree.
    for (HuxT_Menu_Item *s : item->sub) Hux_Dbox_Menu_Item_Destroy(s);
    delete item;
}

HuxT_Dbox *Hux_Dbox_Mmenu_Open_Core(HuxT_Point corner, KelT_Ll_Desc *entries, unsigned int flags,
                                    int a, int b, int c, HuxT_Menu_Proc default_proc) {
    (void)flags, (void)a, (void)b, (void)c;
    std::vector<HuxT_Menu_Item *> items = hux_items_take(entries);
    std::vector<std::string> texts;
    // Separators add their text too, so position i means the same in entries and in items.
    for (HuxT_Menu_Item *item : items) texts.push_back(item->text);
    HuxT_Dbox *m = hux_menu_new(HUX_DBOX_MENU, "", Hux_Point_Pack(corner.x, corner.y), texts);
    // Moved only after the texts were read. From here the menu owns the items and Hux_Dbox_Destroy
    // frees them.
    m->items = std::move(items);
    m->choose = default_proc;
    return m;
}

HuxT_Menu_Item *Hux_Dbox_Menu_Item_Get(HuxT_Menu_Event *ev) { return ev ? ev->item : nullptr; }
int Hux_Dbox_Menu_Item_State_Get(const HuxT_Menu_Item *item) { return item ? item->state : 0; }

const char *Hux_Dbox_Menu_Item_Text_Get(HuxT_Menu_Event *ev, int index) {
    if (!ev || !hux_dbox_alive(ev->menu)) return nullptr;
    if (ev->item) {
        // The index counts within the level the user chose from: the submenu of the parent event's
        // item, or the menu's top level when there is none. Separators keep their place in the
        // count but give null.
        const auto &siblings = ev->parent && ev->parent->item ? ev->parent->item->sub : ev->menu->items;
        return index >= 0 && index < (int)siblings.size() && !siblings[index]->separator
                   ? siblings[index]->text.c_str()
                   : nullptr;
    }
    // Menus opened from plain strings have no items, so the text comes from the entries.
    auto &e = ev->menu->entries;
    return index >= 0 && index < (int)e.size() ? e[index].c_str() : nullptr;
}

void Hux_Refresh_Menu_Area(HuxT_Dbox *m, int entry, const char *text) {
    if (hux_dbox_alive(m) && entry >= 0 && entry < (int)m->entries.size())
        m->entries[entry] = hux_str(text);
}
void Hux_Menu_Unhighlight(HuxT_Dbox *m) {
    if (hux_dbox_alive(m)) m->highlighted = -1;
}
int Hux_Menu_Next_Point(HuxT_Dbox *m) { return Hux_Dbox_Next_Point(m); }
void Hux_Menu_Close(HuxT_Dbox *m) {
    if (!hux_dbox_alive(m)) return;
    // Cleared so that Hux_Dbox_Destroy skips the close procedure, which is meant for a menu
    // dismissed in some other way.
    m->menu_close_due = false;
    Hux_Dbox_Destroy(m);
}

HuxT_Dbox *Hux_Menu_Dbox_Create_Generic(int point, KelT_Textlist *entries, int a, int visible,
                                        const char *title, HuxT_List_Select_Proc select,
                                        HuxT_Client_Proc close, void *state,
                                        const char *cancel_label, int width) {
    (void)a, (void)visible, (void)cancel_label, (void)width;
    std::vector<std::string> lines;
    hux_text_to_lines(entries, lines);
    HuxT_Dbox *m = hux_menu_new(HUX_DBOX_LIST, hux_str(title), point, lines);
    m->shown = false; /* the caller shows it */
    m->list_select = select;
    m->list_close = close;
    m->list_state = state;
    return m;
}

/* ------------------------------------------------------------------------
** Text pads
*/
HuxT_Dbox *Hux_Pad_Dbox_Builtin_Open_Simple_Wrap(const char *title, KelT_Textlist *lines,
                                                 const HuxT_Bbox *rect, int flags,
                                                 HuxT_Pad_Proc save, HuxT_Pad_Proc close,
                                                 HuxT_Dbox *owner) {
    (void)flags;
    HuxT_Dbox *p = hux_dbox_new(HUX_DBOX_PAD, hux_str(title));
    if (rect) p->rect = p->area.box = *rect;
    // The pad works on its own copy of the lines; Hux_Pad_Dbox_Contents_Transfer brings them back
    // to a list.
    hux_text_to_lines(lines, p->pad_lines);
    p->pad_save = save;
    p->pad_close = close;
    p->pad_owner = owner;
    hux_dbox_show(p);
    return p;
}

void Hux_Pad_Dbox_Contents_Transfer(HuxT_Dbox *pad, KelT_Textlist *dest) {
    if (!hux_dbox_alive(pad) || !dest) return;
    // Appends to what dest already holds; a caller who wants the pad's text alone must pass an
    // empty list.
    for (auto &l : pad->pad_lines) hux_textlist_append(dest, l);
}

int Hux_Edit_Area_Line_List_File_Write(const KelT_Textlist *lines, const char *path, int options) {
    (void)options;
    KelT_File *file = path != nullptr && *path ? Kel_File_Open(path, 2) : nullptr;
    if (file == nullptr) return -1;
    for (int i = 0; i < Kel_Textlist_Count(lines); ++i) {
        const char *line = Kel_Textlist_Line_Get(lines, i);
        // Each line is written with a newline after it, the last one included. The first failure
        // abandons the file and answers -1.
        if (Kel_File_Write(file, line, std::strlen(line)) != 1 || Kel_File_Write(file, "\n", 1) != 1) {
            Kel_File_Abort(file);
            return -1;
        }
    }
    // The close decides the result, so an error that shows up only there is still reported as -1.
    return Kel_File_Close(file) == 1 ? 1 : -1;
}

HuxT_Dbox *Hux_Pad_Dbox_Open_Basic(const char *title, KelT_Textlist *lines, const HuxT_Bbox *rect,
                                   int option, int *pad_id) {
    HuxT_Dbox *p = Hux_Pad_Dbox_Builtin_Open_Simple_Wrap(title, lines, rect, option, nullptr,
                                                         nullptr, nullptr);
    if (pad_id) *pad_id = (int)hux_g().dialogs.size();
    return p;
}

HuxT_Dbox *Hux_Pad_Dbox_Open_Simple(const char *title, KelT_Textlist *lines, const int *bounds,
                                    int line_num, HuxT_Pad_State_Proc save,
                                    HuxT_Pad_State_Proc cancel, void *state, int *status,
                                    int limit) {
    (void)limit;
    Hux_Globals &g = hux_g();
    HuxT_Bbox box = {0, 0, 0, 0};
    // Four numbers in the order left, top, right, bottom; without them the box is all zero, which
    // passes any size limit.
    if (bounds) box = {(short)bounds[0], (short)bounds[1], (short)bounds[2], (short)bounds[3]};
    // A limit of 0 or less is no limit, and a box exactly at the limit still fits: with a greatest
    // width of 600, 600 passes and 601 does not.
    bool too_big = (g.pad_max_w > 0 && box.x2 - box.x1 > g.pad_max_w) ||
                   (g.pad_max_h > 0 && box.y2 - box.y1 > g.pad_max_h);
    // Written before the early return, so the caller learns why no pad came back: -1 for too big,
    // 0 for opened.
    if (status) *status = too_big ? -1 : 0;
    if (too_big) return nullptr;
    HuxT_Dbox *p =
        Hux_Pad_Dbox_Builtin_Open_Simple_Wrap(title, lines, &box, 0, nullptr, nullptr, nullptr);
    p->pad_state_save = save;
    p->pad_state_cancel = cancel;
    p->pad_state = state;
    p->pad_top_line = line_num;
    return p;
}

int Hux_Pad_Dbox_Top_Line_Num_Get(HuxT_Dbox *pad) {
    return hux_dbox_alive(pad) ? pad->pad_top_line : 0;
}

/* A dialog takes its area index when first asked: the same numbering as
** the menus', so that Hux_Dbox_Area_Index_To_Ptr finds it again. */
int Hux_Dbox_Ptr_To_Area_Index(HuxT_Dbox *dbox) {
    if (!hux_dbox_alive(dbox)) return -1;
    // A negative index means none has been given yet. Later calls return the same number, and the
    // slot is emptied when the dialog is destroyed.
    if (dbox->area_index < 0) {
        Hux_Globals &g = hux_g();
        dbox->area_index = (int)g.menus_by_index.size();
        g.menus_by_index.push_back(dbox);
    }
    return dbox->area_index;
}

void hux_dbox_help(void) {
    // Every call opens a further dialog; an earlier one is not looked for.
    hux_dbox_show(hux_dbox_new(HUX_DBOX_DIALOG, "Help"));
}

void Hux_Browser_Launch(const char *url) { hux_log("browser: " + hux_str(url)); }

int Hux_Help_Card_Show(const char *card) {
    if (!card || !*card) return -1;
    hux_log("help card: " + hux_str(card));
    return 1;
}

int HuxE_Epad_Width = 600;
int HuxE_Epad_Height = 400;

HuxT_Dbox *Hux_Pad_Dbox_File_Open_Generic(const char *title, const char *path,
                                          const HuxT_Bbox *rect, int a, int b, void *state,
                                          HuxT_Pad_File_Proc save, HuxT_Pad_File_Proc close,
                                          int *status) {
    (void)a;
    (void)b;
    // Set to failure first, so each early return below already reports it; 1 is written only once
    // the pad is shown.
    if (status) *status = -1;
    /* A regular file only: a FIFO's open would wait for ever, /dev/zero
    ** never ends; a missing file is the caller's to tell. */
    char why[256];
    size_t size = 0;
    char *text = path ? Kel_File_Read_Regular(path, KELC_FILE_READ_MAX, &size, why, sizeof why)
                      : nullptr;
    if (!text) {
        // errno is that of the failed read, so it must be tested before anything else can change
        // it. A missing file and a null path are passed over without a message.
        if (path && errno != ENOENT)
            Kel_Error_Print(2, KelS_Program_Name, "File cannot be read:", path, why);
        return nullptr;
    }
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; i++) {
        // A newline ends a line and does not begin another: "a\nb\n" gives two lines, and an empty
        // file gives none.
        if (text[i] == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    Kel_Free_Memory(text);
    // Keeps a last line that has no newline after it.
    if (!line.empty()) lines.push_back(line);
    HuxT_Dbox *p = hux_dbox_new(HUX_DBOX_PAD, hux_str(title));
    if (rect) p->rect = p->area.box = *rect;
    p->pad_lines = lines;
    p->pad_file_save = save;
    p->pad_file_close = close;
    p->pad_file_state = state;
    hux_dbox_show(p);
    if (status) *status = 1;
    return p;
}

// Answers 1 without doing anything. Hux_Pad_Dbox_File_Open uses it for both saving and closing, so
// such a pad writes nothing back through them.
static int file_pad_close(HuxT_Dbox *, void *) { return 1; }

HuxT_Dbox *Hux_Pad_Dbox_File_Open(const char *path, const HuxT_Bbox *rect, int line_num,
                                  int limit, int *status) {
    (void)limit;
    HuxT_Dbox *p = Hux_Pad_Dbox_File_Open_Generic(path, path, rect, 0, 0, nullptr, file_pad_close,
                                                  file_pad_close, status);
    // Set after the pad has been shown, and skipped when the file could not be opened.
    if (p) p->pad_top_line = line_num;
    return p;
}

HuxT_Dbox *Hux_Pad_Dbox_Create(const char *title, KelT_Textlist *lines, const HuxT_Bbox *rect,
                               int a, int b, int limit, int options, HuxT_Pad_State_Proc save,
                               HuxT_Pad_State_Proc close, void *state) {
    (void)a, (void)b, (void)limit, (void)options;
    HuxT_Dbox *p =
        Hux_Pad_Dbox_Builtin_Open_Simple_Wrap(title, lines, rect, 0, nullptr, nullptr, nullptr);
    p->pad_state_save = save;
    // Closing and cancelling share this field, so Hux_Pad_Dbox_Open_Simple's cancel and this close
    // are reached in the same way.
    p->pad_state_cancel = close;
    p->pad_state = state;
    return p;
}

void Hux_Pad_Dbox_Cursor_Line_Set(HuxT_Dbox *dbox, int line) {
    if (hux_dbox_alive(dbox)) dbox->cursor_line = line;
}

int Hux_Pad_Dbox_Cursor_Line_Get(HuxT_Dbox *dbox) {
    return hux_dbox_alive(dbox) ? dbox->cursor_line : -1;
}

void Hux_Pad_Dbox_Print_Args_Set(HuxT_Dbox *pad, const KelT_Textlist *args) {
    if (!hux_dbox_alive(pad)) return;
    // The new arguments replace the old ones; an empty list leaves the pad with none.
    pad->pad_print_args.clear();
    for (int i = 0; i < Kel_Textlist_Count(args); i++) pad->pad_print_args.emplace_back(Kel_Textlist_Line_Get(args, i));
}

int Hux_Pad_Dbox_File_Write(HuxT_Dbox *pad, const char *path) {
    if (!hux_dbox_alive(pad) || !path) return -1;
    // Written beside the target and renamed over it at the end, so a failed write leaves the
    // existing file untouched. Being in the same directory keeps the rename within one file
    // system.
    std::string tmp = std::string(path) + ".pad-tmp";
    FILE *out = fopen(tmp.c_str(), "w");
    if (!out) return -1;
    bool ok = true;
    // After the first failure ok stays false and the remaining lines are not written.
    for (const std::string &l : pad->pad_lines) ok = ok && fprintf(out, "%s\n", l.c_str()) >= 0;
    // fclose stands first so that the file is closed even after a failed write; with the operands
    // swapped it would be skipped. Buffered text may reach the disk only here, so its result
    // counts too.
    ok = fclose(out) == 0 && ok;
    if (!ok || rename(tmp.c_str(), path) != 0) {
        // Whether the write or the rename failed, the temporary file is removed and not left
        // behind.
        remove(tmp.c_str());
        return -1;
    }
    return 1;
}

/* ------------------------------------------------------------------------
** Verification dumps
*/
void Hux_Verify_Append_String(const char *prefix, const char *label, KelT_Textlist *out,
                              const char *value) {
    // Prefix and label are joined without a space, so a prefix has to bring its own: "  " and
    // "rows" with value 4 give "  rows: 4".
    hux_textlist_append(out, hux_str(prefix) + hux_str(label) + ": " + hux_str(value));
}
void Hux_Verify_Append_Int(const char *prefix, const char *label, KelT_Textlist *out, int value) {
    Hux_Verify_Append_String(prefix, label, out, std::to_string(value).c_str());
}
void Hux_Verify_Append_Double(const char *prefix, const char *label, KelT_Textlist *out,
                              double value) {
    char text[64];
    // Six significant digits, so 0.1234567 is written as 0.123457 and 2.0 as 2.
    snprintf(text, sizeof text, "%g", value);
    Hux_Verify_Append_String(prefix, label, out, text);
}
void Hux_Verify_Append_Textlist(const char *prefix, const char *label, KelT_Textlist *out,
                                KelT_Textlist *value) {
    hux_textlist_append(out, hux_str(prefix) + hux_str(label) + ":");
    std::vector<std::string> lines;
    hux_text_to_lines(value, lines);
    // The heading stands on a line of its own, and each line of the value follows with two spaces
    // before it, without the prefix.
    for (auto &l : lines) hux_textlist_append(out, "  " + l);
}

/* Destroys every dialog, newest first (reset between tests). */
void hux_dialogs_reset() {
    Hux_Globals &g = hux_g();
    // Keeps menus from running their close procedures during the reset. Procedures for event 6
    // still run, so client state released there is released as usual.
    g.resetting = true;
    while (!g.dialogs.empty()) Hux_Dbox_Destroy(g.dialogs.back());
    g.resetting = false;
    g.zoom_handled = 0;
    // Emptied after the dialogs have gone, because destroying each one still clears its slot. New
    // area indices then start at 0 again, so one kept from before the reset may name another
    // dialog.
    g.menus_by_index.clear();
    // Client types begin again at 1, so a type generated before the reset must be generated anew.
    g.client_types = 0;
}
