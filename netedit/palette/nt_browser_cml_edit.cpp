/*
** Editing a palette's custom model list from its configure dialog in list
** mode: Cut (the models of the selected icons), Clear, the link and node
** pick lists over every model file, and Save to a list file.  Every change
** but Save makes the list the modified list "unnamed"; the palette always
** shows the list being edited.
*/
#include <string.h>
#include <strings.h>

#include <string>
#include <utility>
#include <vector>

#include "nt_int.h"

namespace {

// The pop-up entry for a list with unsaved changes. Saving removes it in favour of the name saved
// under.
const char kUnnamed[] = "unnamed";
const char kNone[] = "NONE";

/* Removes every icon info of the model name (case ignored). */
void icons_remove(KelT_Ll_Desc *icons, const char *name) {
    for (int i = icons ? icons->count - 1 : -1; i >= 0; i--) {
        auto *info = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(icons, i));
        if (strcasecmp(info->control_name, name) != 0) continue;
        // The info leaves the list before it is destroyed, and its client_state is freed while the
        // info can still be read.
        Kel_Ll_Delete_Position(icons, i);
        Kel_Free_Memory(info->client_state);
        Hux_Icon_Info_Destroy(info);
    }
}

/* The selected icon controls of the palette being cut: name and kind
** (Hux_Dbox_Ctl_List_Iterate has no client word). */
std::vector<std::pair<std::string, int>> *g_selected = nullptr;

// Runs only while g_selected points at a list, which the Cut code arranges around the iteration.
// Names are stored as strings of their own, so they outlast the icons.
int collect_selected(HuxT_Control *c) {
    if (Hux_Ctl_Type_Get(c) == HUXC_CTL_ICON && Hux_Ctl_Icon_Selected_Get(c))
        g_selected->emplace_back(Hux_Ctl_Name(c), nt_browser_ctl_kind(c));
    return 0;
}

/* What tells the two pick lists apart. */
struct Family {
    // Fetches this family's model names from the custom list. The pick list is opened on the
    // result and edits it in place.
    KelT_Textlist *(*list)(NtT_Cml *);
    int kinds[2]; /* the files offered, in this order */
    // Members are named by pointer, so that one set of functions can serve both families:
    // cs->*f.choices is link_choices for kLinks and node_choices for kNodes.
    KelT_Textlist *NtT_Browser_Configure_State::*choices;
    HuxT_Dbox *NtT_Browser_Configure_State::*pick;
    KelT_Ll_Desc *NtT_Browser::*icons;
    void (*icons_add)(NtT_Browser *, const char *);
    HuxT_Pvase_Proc accept, destroy;
};
// Filled by position, so the entries here and in kNodes must follow the order of the fields in
// Family.
const Family kLinks = {Nt_Cml_Linklist_Get,
                       {50, 51},
                       &NtT_Browser_Configure_State::link_choices,
                       &NtT_Browser_Configure_State::link_pick,
                       &NtT_Browser::link_icons,
                       nt_browser_state_link_icons_add,
                       nt_browser_configure_links_pvase_ok,
                       nt_browser_configure_links_pvase_destroy};
const Family kNodes = {Nt_Cml_Nodelist_Get,
                       {6, 49},
                       &NtT_Browser_Configure_State::node_choices,
                       &NtT_Browser_Configure_State::node_pick,
                       &NtT_Browser::node_icons,
                       nt_browser_state_node_icons_add,
                       nt_browser_configure_nodes_pvase_ok,
                       nt_browser_configure_nodes_pvase_destroy};

/* Opens the family's pick list, or raises the one open. */
int pick_open(HuxT_Control *ctl, const Family &f) {
    NtT_Browser_Configure_Ctx ctx;
    // Without a custom list in the palette there is nothing for the pick list to edit.
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl), &ctx) || !ctx.browser->cml) return 0;
    // Binds by position to the context's fields, here and in the functions below, so reordering
    // those fields would silently change what d, cs and b mean.
    auto [d, cs, b] = ctx;
    if (cs->*f.pick) {
        Hux_Dbox_Activate(cs->*f.pick);
        return 0;
    }
    KelT_Textlist *choices = Kel_Textlist_Create();
    if (!choices) return 0;
    for (int kind : f.kinds) {
        KelT_Textlist *names = Kel_Tfile_Name_List(kind);
        for (int i = 0; names && i < names->count; i++)
            Kel_Textlist_Append(choices, Kel_Textlist_Line_Get(names, i));
        Kel_Textlist_Destroy(names);
    }
    // Kept in the configure state because the choices must last as long as the pick list.
    // pick_gone frees them when it is destroyed.
    cs->*f.choices = choices;
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(d, &r);
    // Just right of the configure dialog, level with its top: a dialog with right edge 735 and top
    // 145 puts the pick list at 737, 145.
    HuxT_Point at = {(short)(r.x2 + 2), (short)r.y1};
    HuxT_Dbox *pick = Hux_Pvase_Open_State(at, f.list(b->cml), choices, 0, d, f.destroy, f.accept,
                                           nt_browser_configure_pvase_cancel, 4);
    // With no pick list open the choices are released here, and the pointer is cleared so that
    // nothing frees them a second time.
    if (!pick) {
        Kel_Textlist_Destroy(choices);
        cs->*f.choices = nullptr;
        return 0;
    }
    cs->*f.pick = pick;
    // The palette stays disabled while the pick list is up. Accepting, cancelling and
    // nt_browser_configure_picks_close each enable it again, and any new way of closing must do so
    // too.
    Hux_Dbox_Enable_Set(b->dbox, 0);
    return 0;
}

/* The edited list is the palette's: its family's icons are made again. */
void pick_accepted(HuxT_Dbox *configure, const Family &f) {
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(configure, &ctx)) return;
    auto [d, cs, b] = ctx;
    Hux_Dbox_Enable_Set(b->dbox, 1);
    nt_browser_configure_cml_unnamed_set(b, cs);
    nt_browser_icon_list_destroy(b->*f.icons);
    // A fresh list must be in place before the loop, since the old one has just been destroyed and
    // icons_add adds to the palette's record.
    b->*f.icons = Kel_Ll_Create();
    KelT_Textlist *list = f.list(b->cml);
    for (int i = 0; list && i < list->count; i++) f.icons_add(b, Kel_Textlist_Line_Get(list, i));
    Hux_Dbox_Activate(b->dbox);
    nt_browser_icons_refresh(b->dbox);
    nt_browser_configure_edit_tail(b);
}

// The pick list's destroy callback. Clearing the pick pointer matters as much as freeing the
// choices: pick_open would otherwise try to raise a dialog that no longer exists.
void pick_gone(HuxT_Dbox *configure, const Family &f) {
    auto *cs = static_cast<NtT_Browser_Configure_State *>(Hux_Dbox_State_Get(configure));
    if (!cs) return;
    Kel_Textlist_Destroy(cs->*f.choices);
    cs->*f.choices = nullptr;
    cs->*f.pick = nullptr;
}

} // namespace

/* ========================================================================
** Cut and Clear
*/
extern "C" int nt_browser_configure_cml_cut(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_cml_cut");
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx)) return 0;
    auto [d, cs, b] = ctx;
    std::vector<std::pair<std::string, int>> selected;
    // Points at a local vector, so it is set only for the iteration and cleared straight after.
    g_selected = &selected;
    Hux_Dbox_Ctl_List_Iterate(b->dbox, collect_selected);
    g_selected = nullptr;
    // With nothing selected the list is not marked as modified.
    if (selected.empty()) return 0;
    for (const auto &[name, kind] : selected) {
        bool node = kind >= NtC_Icon_Fix && kind <= NtC_Icon_Sat;
        bool link = kind >= NtC_Icon_Simplex && kind <= NtC_Icon_Tap;
        if (!node && !link) continue; /* a subnet icon: nothing to remove */
        KelT_Textlist *list = node ? Nt_Cml_Nodelist_Get(b->cml) : Nt_Cml_Linklist_Get(b->cml);
        // The name list loses one matching entry, while icons_remove drops every icon of that
        // name. Cutting node "Foo" from "bar", "foo" deletes position 1 and all node icons named
        // foo in any case. If the name is not listed, only the icons go.
        int at = Kel_Textlist_Line_Find_Case_Insens(list, name.c_str());
        if (at >= 0) Kel_Textlist_Delete_Position(list, at);
        icons_remove(node ? b->node_icons : b->link_icons, name.c_str());
    }
    nt_browser_configure_cml_unnamed_set(b, cs);
    nt_browser_icons_refresh(b->dbox);
    nt_browser_configure_edit_tail(b);
    return 0;
}

extern "C" int nt_browser_configure_cml_clear(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_cml_clear");
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx)) return 0;
    auto [d, cs, b] = ctx;
    // Must come before the reset, because an open pick list is still editing the list that the
    // reset takes away.
    nt_browser_configure_picks_close(cs);
    nt_browser_state_reset(b);
    // The reset disposed of the old keywords, so the record is given an empty list, and further
    // down an empty custom list to edit.
    b->keywords = Kel_Textlist_Create();
    nt_browser_configure_cml_unnamed_set(b, cs);
    b->cml = Nt_Cml_Create();
    nt_browser_state_lists_init(b);
    Hux_Dbox_Activate(b->dbox);
    nt_browser_icons_refresh(b->dbox);
    nt_browser_configure_edit_tail(b);
    return 0;
}

/* ========================================================================
** The pick lists
*/
extern "C" int nt_browser_configure_cml_links(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_cml_links");
    return pick_open(ctl_ptr, kLinks);
}

extern "C" int nt_browser_configure_cml_nodes(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_cml_nodes");
    return pick_open(ctl_ptr, kNodes);
}

extern "C" void nt_browser_configure_links_pvase_ok(HuxT_Dbox *configure_dbox_ptr) {
    KEL_FN("nt_browser_configure_links_pvase_ok");
    pick_accepted(configure_dbox_ptr, kLinks);
}

extern "C" void nt_browser_configure_nodes_pvase_ok(HuxT_Dbox *configure_dbox_ptr) {
    KEL_FN("nt_browser_configure_nodes_pvase_ok");
    pick_accepted(configure_dbox_ptr, kNodes);
}

// Only enables the palette again. The list is not marked as modified, and freeing the choices is
// left to the destroy callback.
extern "C" void nt_browser_configure_pvase_cancel(HuxT_Dbox *configure_dbox_ptr) {
    KEL_FN("nt_browser_configure_pvase_cancel");
    NtT_Browser_Configure_Ctx ctx;
    if (nt_browser_configure_ctx(configure_dbox_ptr, &ctx)) Hux_Dbox_Enable_Set(ctx.browser->dbox, 1);
}

extern "C" void nt_browser_configure_links_pvase_destroy(HuxT_Dbox *configure_dbox_ptr) {
    pick_gone(configure_dbox_ptr, kLinks);
}

extern "C" void nt_browser_configure_nodes_pvase_destroy(HuxT_Dbox *configure_dbox_ptr) {
    pick_gone(configure_dbox_ptr, kNodes);
}

/* The pick lists edit the palette's list in place: each goes before
** anything replaces that list under it. */
extern "C" void nt_browser_configure_picks_close(NtT_Browser_Configure_State *state_ptr) {
    NtT_Browser_Configure_State *cs = state_ptr;
    // With no pick list open it returns early and leaves the palette's enabled state alone.
    if (!cs || (!cs->link_pick && !cs->node_pick)) return;
    // The pick pointers are not cleared here; that is the job of pick_gone, the callback each pick
    // list was opened with.
    if (cs->link_pick) Hux_Dbox_Destroy(cs->link_pick);
    if (cs->node_pick) Hux_Dbox_Destroy(cs->node_pick);
    // Destroying a pick list is neither an accept nor a cancel, so the palette has to be enabled
    // here.
    if (cs->browser) Hux_Dbox_Enable_Set(cs->browser->dbox, 1);
}

/* ========================================================================
** Save
*/
extern "C" int nt_browser_configure_cml_save(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_cml_save");
    NtT_Browser_Configure_Ctx ctx;
    if (nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx))
        nt_browser_configure_save_prompt(ctx.browser, nt_browser_configure_save_confirm);
    return 0;
}

// Returns 1 once the list is saved and -1 if the save fails, in which case the modified mark and
// the pop-up keep their state.
extern "C" int nt_browser_configure_save_confirm(const char *cml_name, void *browser_ptr) {
    KEL_FN("nt_browser_configure_save_confirm");
    auto *b = static_cast<NtT_Browser *>(browser_ptr);
    if (nt_browser_configure_save_cml_core(cml_name, b) != 1) return -1;
    NtT_Browser_Configure_Ctx ctx;
    if (nt_browser_configure_ctx(b->configure_dbox, &ctx)) {
        ctx.state->modified = 0;
        HuxT_Control *popup = Hux_Dbox_Ctl_Get(b->configure_dbox, "cml_popup");
        // The list now has a real name, so both placeholders leave the pop-up before the saved
        // name is made current.
        nt_browser_popup_remove(popup, kUnnamed);
        nt_browser_popup_remove(popup, kNone);
        nt_browser_popup_name_current(popup, cml_name);
    }
    Hux_Dbox_Refresh_Force(b->dbox);
    return 1;
}
