/*
** Icon palettes: a dialog of icon controls made from a list of icon infos,
** below a strip of controls its client adds, and the texts an icon control
** carries (name, icon name, help card, tooltip).
*/
#include <algorithm>
#include <cstring>
#include <vector>

#include "hux_internal.h"

namespace {

// Null comes back both for a null text and for a failed allocation, so a caller that must tell
// them apart checks its input as well, as Hux_Icon_Info_Create does. The length counts the
// terminating zero, so "ab" takes 3 bytes.
char *dup_text(const char *t) {
    if (!t) return nullptr;
    size_t n = std::strlen(t) + 1;
    char *c = static_cast<char *>(Kel_Alloc_Memory(n));
    if (c) std::memcpy(c, t, n);
    return c;
}

constexpr int kCell = 72; /* an icon's cell: the icon and its label */

/* Drops the palette's icon controls and makes one per icon info, laid out
** in rows of cells below the control strip. */
void icons_rebuild(HuxT_Dbox *d, KelT_Ll_Desc *infos) {
    // Icon controls are deleted and made afresh on each call, so a pointer to one taken earlier is
    // dead afterwards. Controls without palette_icon keep their place at the front of the list.
    auto &ctls = d->controls;
    // Selection is carried over by client pointer, not by name or position. It has to be gathered
    // before the loop below deletes the controls. An icon with a null client loses its selection,
    // and icons that share a client pointer all come back selected if one of them was.
    std::vector<void *> selected; /* client states of the selected icons */
    for (HuxT_Control *c : ctls)
        if (c->palette_icon && c->state && c->client) selected.push_back(c->client);
    for (auto it = ctls.begin(); it != ctls.end();) {
        if ((*it)->palette_icon) {
            delete *it;
            // erase returns the next position, so the iterator advances only in the other branch.
            it = ctls.erase(it);
        } else {
            ++it;
        }
    }
    int width = d->rect.x2 - d->rect.x1;
    // At least one column, since per_row divides below. A width of 300 gives 300 / 72 = 4 columns,
    // and a width under 72 still gives 1.
    int per_row = width / kCell > 0 ? width / kCell : 1;
    for (int i = 0; infos && i < infos->count; i++) {
        auto *info = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(infos, i));
        // The cell position comes from i, so a null entry leaves its cell empty and the later
        // icons do not move up.
        if (!info) continue;
        auto *c = new HuxT_Control;
        c->kind = HUXC_CTL_ICON;
        c->palette_icon = true;
        c->owner = d;
        c->name = hux_str(info->control_name);
        /* The icon name stays the model's (it names the placed object's
        ** icon); nothing is drawn here, so the standard icon is not used. */
        c->icon_name = hux_str(info->icon_name);
        c->label = hux_str(info->display_name);
        // Slots 0 and 1 must agree with Hux_Ctl_Help_Card_Get and Hux_Ctl_Tooltip_Get, which read
        // them back by number.
        c->strings[0] = hux_str(info->doc_file);
        c->strings[1] = hux_str(info->tooltip);
        c->client = info->client_state;
        c->state = c->client && std::find(selected.begin(), selected.end(), c->client) !=
                                    selected.end();
        // The procedures are copied into each control here, so the dialog's icon_procs must be set
        // before the icons are built.
        c->action = d->icon_procs[0];
        c->right_action = d->icon_procs[2];
        // With 4 columns and a strip of 40, icon 5 goes to column 1, row 1: x = 72, y = 40 + 72 =
        // 112, and its box runs to 143 and 183.
        short x = (short)((i % per_row) * kCell),
              y = (short)(d->strip_height + (i / per_row) * kCell);
        c->rect = HuxT_Bbox{x, y, (short)(x + kCell - 1), (short)(y + kCell - 1)};
        ctls.push_back(c);
    }
}

int palette_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    if (d->palette_destroy) d->palette_destroy(d->palette_state);
    return 1;
}

} // namespace

// All six texts are copied, so the caller keeps its own. The client state is stored as the bare
// pointer. Null means that an allocation failed.
extern "C" HuxT_Icon_Info *Hux_Icon_Info_Create(const char *control_name, const char *icon_name,
                                                const char *display_name, const char *std_icon_name,
                                                const char *tooltip, const char *doc_file,
                                                void *client_state) {
    auto *info = static_cast<HuxT_Icon_Info *>(Kel_Alloc_Memory(sizeof(HuxT_Icon_Info)));
    if (!info) return nullptr;
    // The two arrays run in parallel: the order of the inputs must match that of the outputs
    // below.
    const char *in[] = {control_name, icon_name, display_name, std_icon_name, tooltip, doc_file};
    char **out[] = {&info->control_name,  &info->icon_name, &info->display_name,
                    &info->std_icon_name, &info->tooltip,   &info->doc_file};
    for (int i = 0; i < 6; i++) {
        *out[i] = dup_text(in[i]);
        // A null input with a null copy is a text left out, not a failure. Only a given text
        // without a copy abandons the info.
        if (in[i] && !*out[i]) {
            Hux_Icon_Info_Destroy(info);
            return nullptr;
        }
    }
    info->client_state = client_state;
    return info;
}

// Frees the info and its texts but not the client state, which stays with whoever supplied it.
extern "C" void Hux_Icon_Info_Destroy(HuxT_Icon_Info *info) {
    if (!info) return;
    char *texts[] = {info->control_name,  info->icon_name, info->display_name,
                     info->std_icon_name, info->tooltip,   info->doc_file};
    for (char *t : texts) Kel_Free_Memory(t);
    Kel_Free_Memory(info);
}

extern "C" KelT_Ll_Desc *Hux_Icon_Info_List_Copy(const KelT_Ll_Desc *list,
                                                 void *(*dup)(void *state)) {
    // A null list gives an empty copy, so a null result always means failure.
    KelT_Ll_Desc *copy = Kel_Ll_Create();
    if (!copy) return nullptr;
    for (int i = 0; list && i < list->count; i++) {
        auto *s = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(list, i));
        // With dup each copy gets the state that dup returns. Without it the copy and the original
        // share one client pointer.
        HuxT_Icon_Info *n = Hux_Icon_Info_Create(s->control_name, s->icon_name, s->display_name,
                                                 s->std_icon_name, s->tooltip, s->doc_file,
                                                 dup ? dup(s->client_state) : s->client_state);
        if (!n || Kel_Ll_Append_Tail(copy, n) < 0) {
            // Reached with n null or with n made but not appended. In the second case n is not yet
            // in the list, so the loop below would miss it.
            Hux_Icon_Info_Destroy(n);
            for (int j = 0; j < copy->count; j++)
                Hux_Icon_Info_Destroy(static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(copy, j)));
            Kel_Ll_Destroy(copy);
            return nullptr;
        }
    }
    return copy;
}

// The dialog keeps no pointer to infos, but its controls keep the client pointers found there,
// which selection relies on at each update.
extern "C" HuxT_Dbox *Hux_Icon_Palette_Open(const char *title, const HuxT_Bbox *rect,
                                            KelT_Ll_Desc *infos, HuxT_Ctl_Proc proc0,
                                            HuxT_Ctl_Proc proc1, HuxT_Ctl_Proc proc2,
                                            HuxT_Ctl_Proc proc3, HuxT_Data_Proc destroy,
                                            HuxT_Palette_Controls_Proc controls, int strip_height,
                                            void *state, int option) {
    (void)option;
    HuxT_Dbox *d = Hux_Dbox_Create(title, rect, 0, nullptr);
    if (!d) return nullptr;
    d->icon_procs[0] = proc0;
    d->icon_procs[1] = proc1;
    d->icon_procs[2] = proc2;
    d->icon_procs[3] = proc3;
    d->palette_state = state;
    d->palette_destroy = destroy;
    d->strip_height = strip_height;
    // Through palette_destroy, slot 6 passes the client's state to the client's own destroy
    // procedure.
    d->procs[6] = palette_destroy;
    // Runs once the state and the strip height are set and before the icons are built, so the
    // client's controls precede the icons in the list.
    if (controls) controls(d);
    icons_rebuild(d, infos);
    Hux_Dbox_Show(d);
    return d;
}

// Rebuilds without redrawing, for a caller that refreshes later itself. Like
// Hux_Icon_Palette_Update, it ignores a dialog that is no longer alive.
extern "C" void Hux_Icon_Palette_Update_Norefresh(HuxT_Dbox *d, KelT_Ll_Desc *infos) {
    if (hux_dbox_alive(d)) icons_rebuild(d, infos);
}

extern "C" void Hux_Icon_Palette_Update(HuxT_Dbox *d, KelT_Ll_Desc *infos) {
    if (!hux_dbox_alive(d)) return;
    icons_rebuild(d, infos);
    Hux_Dbox_Refresh_Force(d);
}

// This text and those of the getters below belong to the control. For a palette icon they last no
// longer than the next update, which deletes the control.
extern "C" const char *Hux_Ctl_Name(HuxT_Control *c) { return c ? c->name.c_str() : ""; }
extern "C" const char *Hux_Ctl_Icon_Name(HuxT_Control *c) { return c ? c->icon_name.c_str() : ""; }
extern "C" const char *Hux_Ctl_Help_Card_Get(HuxT_Control *c) {
    return c ? c->strings[0].c_str() : "";
}
extern "C" const char *Hux_Ctl_Tooltip_Get(HuxT_Control *c) {
    return c ? c->strings[1].c_str() : "";
}

extern "C" int Hux_Ctl_Icon_Selected_Get(HuxT_Control *c) {
    return c && c->palette_icon && c->state ? 1 : 0;
}

// Changes this icon alone; other selected icons stay selected.
extern "C" void Hux_Ctl_Icon_Selected_Set(HuxT_Control *c, int selected) {
    if (!c || !c->palette_icon) return;
    c->state = selected ? 1 : 0;
    Hux_Ctl_Refresh(c);
}

// In a popup, state holds the index of the current item, where in an icon it is the selected flag.
// The index is stored unchecked, and null items empty the popup.
extern "C" void Hux_Ctl_Popup_Items_Set(HuxT_Control *c, const KelT_Textlist *items, int current) {
    if (!c || c->kind != HUXC_CTL_POPUP) return;
    c->items.clear();
    for (int i = 0; items && i < items->count; i++)
        c->items.push_back(hux_str(Kel_Textlist_Line_Get(items, i)));
    c->state = current;
}

extern "C" const char *Hux_Ctl_Popup_Current_Text(HuxT_Control *c) {
    // An index outside the items counts as no choice: with 3 items, both -1 and 3 give an empty
    // text.
    if (!c || c->kind != HUXC_CTL_POPUP || c->state < 0 || c->state >= (int)c->items.size())
        return "";
    return c->items[c->state].c_str();
}

extern "C" int Hux_Ctl_Popup_Count(HuxT_Control *c) {
    return c && c->kind == HUXC_CTL_POPUP ? (int)c->items.size() : 0;
}

extern "C" const char *Hux_Ctl_Popup_Item(HuxT_Control *c, int n) {
    if (!c || c->kind != HUXC_CTL_POPUP || n < 0 || n >= (int)c->items.size()) return "";
    return c->items[n].c_str();
}
