/*
** The palette's configure dialog "Configure Palette": chooses whether a
** palette selects its models by keywords (edited in the keyword dialog)
** or by a custom model list (chosen among the saved lists or edited in
** place), works on the palette's own state so that every change shows at
** once, and keeps a copy of that state from which Cancel restores it.
** While the dialog is open the palette is in edit mode: a click on an
** icon selects it, and a model placed onto the palette joins its list.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

#include "nt_int.h"

namespace {

// Pop-up item that stands for no list. It is taken out once a list gets a name, and Cancel leaves
// the palette's pop-up alone while this item is current.
const char kNone[] = "NONE";
// Name a list carries from its first change until it is saved. OK looks at the modified flag, not
// at this name, to decide whether to ask for a file name.
const char kUnnamed[] = "unnamed";
const int kStripHeight = 42; /* the palette's control strip */
// The rightmost fixed button ends at x = 430, so a narrower dialog would cut it off. The bottom
// row ends at y = 124.
const int kMinWidth = 435, kHeight = 142;

/* The controls that list mode enables and keyword mode disables. */
const char *const kListControls[] = {"cml_popup", "cml_clear", "cml_cut",
                                     "cml_links", "cml_nodes", "cml_save"};

NtT_Browser *browser_of(HuxT_Dbox *palette) {
    return static_cast<NtT_Browser *>(Hux_Icon_Palette_State_Get(palette));
}

// Null once nt_browser_configure_state_destroy has run, since that clears the dialog's state;
// callers test for it.
NtT_Browser_Configure_State *state_of(HuxT_Dbox *configure) {
    return static_cast<NtT_Browser_Configure_State *>(Hux_Dbox_State_Get(configure));
}

/* The palette of a configure dialog: its parent, else the one recorded. */
NtT_Browser *palette_of(HuxT_Dbox *configure) {
    if (NtT_Browser *b = browser_of(Hux_Dbox_Parent(configure))) return b;
    NtT_Browser_Configure_State *cs = state_of(configure);
    return cs ? cs->browser : nullptr;
}

// The texts are copied, so they stay valid when popup_set replaces the items they came from.
std::vector<std::string> popup_items(HuxT_Control *popup) {
    std::vector<std::string> items;
    for (int i = 0; i < Hux_Ctl_Popup_Count(popup); i++) items.push_back(Hux_Ctl_Popup_Item(popup, i));
    return items;
}

// Compares exactly, case included, and gives the first match or -1. Model names, by contrast, are
// compared without case elsewhere in this file.
int popup_find(HuxT_Control *popup, const char *name) {
    for (int i = 0; i < Hux_Ctl_Popup_Count(popup); i++)
        if (strcmp(Hux_Ctl_Popup_Item(popup, i), name) == 0) return i;
    return -1;
}

// current is an index into items as passed. The text list built here is temporary and is destroyed
// as soon as the control has been set.
void popup_set(HuxT_Control *popup, const std::vector<std::string> &items, int current) {
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return; /* the pop-up stays as it was */
    for (const std::string &item : items) Kel_Textlist_Append(list, item.c_str());
    Hux_Ctl_Popup_Items_Set(popup, list, current);
    Kel_Textlist_Destroy(list);
}

void open_failed() { Hux_Msg(2, "Memory allocation failed.", "Unable to open dialog box.", ""); }

/* Adds a control with its help text (the first help string). */
HuxT_Control *control_add(HuxT_Dbox *d, HuxT_Control *ctl, const char *help, int enabled) {
    Hux_Ctl_Strings_Set(ctl, help, nullptr, nullptr, nullptr);
    Hux_Ctl_Enable_Set(ctl, enabled);
    Hux_Dbox_Ctl_Add(d, ctl);
    return ctl;
}

// The box is taken by value so that callers can write it as a braced literal.
HuxT_Control *button_add(HuxT_Dbox *d, const char *name, HuxT_Bbox r, const char *label,
                         const char *help, HuxT_Ctl_Proc proc, int enabled) {
    return control_add(d, Hux_Ctl_Button_Create(name, &r, 0, label, proc), help, enabled);
}

// Builds the controls for the mode the palette is in at the opening. The two checkboxes, OK and
// Cancel are enabled in both modes; the rest follow the mode, and the switch procedures later flip
// the same controls by name.
void controls_create(HuxT_Dbox *d, NtT_Browser *b, int list_mode, const char *list_name,
                     int width) {
    // Any nonzero list_mode becomes 1, and km is its opposite. With list_mode 0, lm is 0 and km is
    // 1: "Keywords" is ticked, "Modify..." is enabled and the list controls are disabled.
    int lm = list_mode ? 1 : 0, km = list_mode ? 0 : 1;
    HuxT_Bbox r = {10, 10, 110, 32};
    HuxT_Control *kc = Hux_Ctl_Checkbox_Create("keywords_checkbox", &r, 0, "Keywords", km);
    Hux_Ctl_Action_Set(kc, 0, nt_browser_configure_keyword_sw);
    control_add(d, kc, "Use keywords to select models", 1);
    button_add(d, "keywords_mod", {120, 10, 200, 32}, "Modify...", "Select the keywords to use",
               nt_browser_configure_modify_keywords, km);
    r = {10, 42, 110, 64};
    HuxT_Control *lc = Hux_Ctl_Checkbox_Create("cml_checkbox", &r, 0, "Model List", lm);
    Hux_Ctl_Action_Set(lc, 0, nt_browser_configure_cml_sw);
    control_add(d, lc, "Use a custom model list to select models", 1);
    KelT_Textlist *items = Kel_Textlist_Create();
    nt_browser_build_cml_list(b, items);
    // A list name that is not among the items gives a negative index, which is turned into item 0
    // below; keyword mode starts at item 0 too.
    int current = list_mode ? Kel_Textlist_Line_Find(items, list_name) : 0;
    r = {120, 42, 250, 64};
    HuxT_Control *popup =
        Hux_Ctl_Popup_Menu_Create("cml_popup", &r, 0, items, current < 0 ? 0 : current, 10);
    Kel_Textlist_Destroy(items);
    Hux_Ctl_Action_Set(popup, 0, nt_browser_configure_cml_menu);
    control_add(d, popup, nullptr, lm);
    button_add(d, "cml_clear", {210, 10, 290, 32}, "Clear", "Clear all models from the model list",
               nt_browser_configure_cml_clear, lm);
    button_add(d, "cml_cut", {300, 10, 380, 32}, "Cut", "Cut selected models from the model list",
               nt_browser_configure_cml_cut, lm);
    button_add(d, "cml_links", {260, 42, 340, 64}, "Link Models",
               "Select link mdoels from complete list", nt_browser_configure_cml_links, lm);
    button_add(d, "cml_nodes", {350, 42, 430, 64}, "Node Models",
               "Select node mdoels from complete list", nt_browser_configure_cml_nodes, lm);
    // The bottom row is placed from the right edge, so it moves with the palette's width. At width
    // 435, OK spans 335 to 415, Cancel 245 to 325 and Save 155 to 235. The casts are needed
    // because braces refuse to narrow an int to short.
    short w = (short)width;
    HuxT_Control *ok =
        button_add(d, "ok", {(short)(w - 100), 100, (short)(w - 20), 124}, "OK",
                   "Accept changes for model selection", nt_browser_configure_ok, 1);
    Hux_Dbox_Ctl_Default_Set(d, ok);
    button_add(d, "cancel", {(short)(w - 190), 100, (short)(w - 110), 124}, "Cancel",
               "Cancel changes for model selection", nt_browser_configure_cancel, 1);
    button_add(d, "cml_save", {(short)(w - 280), 100, (short)(w - 200), 124}, "Save",
               "Save model list", nt_browser_configure_cml_save, lm);
}

/* The palette's state made again from its keywords, which it keeps. */
void rebuild_keeping_keywords(NtT_Browser *b) {
    // The list is detached during the reset and put back afterwards, so the same list object lives
    // on. The refresh then builds the palette from what it says.
    KelT_Textlist *keywords = b->keywords;
    b->keywords = nullptr;
    nt_browser_state_reset(b);
    b->keywords = keywords;
    nt_browser_refresh_from_state(b);
}

/* The palette's state made from a new copy of keywords. */
void rebuild_from_keywords(NtT_Browser *b, const KelT_Textlist *keywords) {
    // The reset comes before the copy, so keywords must not be the palette's own list; callers
    // pass the dialog's saved copy. Null gives an empty list.
    nt_browser_state_reset(b);
    b->keywords = keywords ? Kel_Textlist_Copy(keywords) : Kel_Textlist_Create();
    // The palette is made active for the rebuild. Callers follow with
    // nt_browser_configure_edit_tail, which activates the configure dialog again and puts the new
    // icons into edit mode.
    Hux_Dbox_Activate(b->dbox);
    nt_browser_refresh_from_state(b);
}

/* The icon procedures of the two modes and the selection of edit mode,
** applied to each control of the palette (Hux_Dbox_Ctl_List_Iterate has
** no client word: the selection's settings are kept here for the call). */
struct Selection {
    // Borrowed from a string local to nt_browser_configure_sel_obj, so it is valid just for that
    // one iteration and null otherwise.
    const char *name;
    // A node model and a link model may share a name, so the kind has to match as well.
    bool node;
    int on;
} g_selection = {nullptr, false, 0};

bool is_icon(HuxT_Control *c) { return Hux_Ctl_Type_Get(c) == HUXC_CTL_ICON; }

int edit_mode_ctl(HuxT_Control *c) {
    if (!is_icon(c)) return 0;
    // Subnet icons get no procedure here, so a click cannot select them. The selection helpers
    // below skip them for the same reason.
    Hux_Ctl_Action_Set(c, 0, nt_browser_ctl_is_subnet(c) ? nullptr : nt_browser_configure_sel_obj);
    // Clears the other two slots, so that the view procedure that create mode puts into slot 2
    // does not run while the palette is being edited.
    Hux_Ctl_Action_Set(c, 1, nullptr);
    Hux_Ctl_Action_Set(c, 2, nullptr);
    return 0;
}

int create_mode_ctl(HuxT_Control *c) {
    if (!is_icon(c)) return 0;
    // A selection has meaning in edit mode alone, so it is dropped on the way out.
    if (Hux_Ctl_Icon_Selected_Get(c)) Hux_Ctl_Icon_Selected_Set(c, 0);
    Hux_Ctl_Action_Set(c, 0, nt_browser_net_obj_create);
    Hux_Ctl_Action_Set(c, 1, nullptr);
    // Subnet icons can be created from but have no view procedure.
    Hux_Ctl_Action_Set(c, 2, nt_browser_ctl_is_subnet(c) ? nullptr : nt_browser_net_obj_view);
    return 0;
}

int deselect_ctl(HuxT_Control *c) {
    if (is_icon(c) && !nt_browser_ctl_is_subnet(c)) Hux_Ctl_Icon_Selected_Set(c, 0);
    return 0;
}

// Sets the wanted state on every icon of the same model, so that duplicates change together. With
// name "eth", node true and on 1, a node icon "ETH" is selected while a link icon "eth" is left as
// it is. g_selection.name must be set before the iteration.
int select_ctl(HuxT_Control *c) {
    if (is_icon(c) && !nt_browser_ctl_is_subnet(c) &&
        strcasecmp(Hux_Ctl_Name(c), g_selection.name) == 0 &&
        (nt_browser_ctl_is_node(c) == 1) == g_selection.node)
        Hux_Ctl_Icon_Selected_Set(c, g_selection.on);
    return 0;
}

} // namespace

// Common entry check of the dialog's control procedures. On 0 nothing is written to ctx. Callers
// unpack the result by position as dialog, state, palette, so the order of the structure's fields
// matters.
extern "C" int nt_browser_configure_ctx(HuxT_Dbox *configure_dbox_ptr,
                                        NtT_Browser_Configure_Ctx *ctx) {
    NtT_Browser_Configure_State *cs = state_of(configure_dbox_ptr);
    NtT_Browser *b = palette_of(configure_dbox_ptr);
    if (!cs || !b || !ctx) return 0;
    *ctx = {configure_dbox_ptr, cs, b};
    return 1;
}

/* ========================================================================
** Pop-up items
*/
extern "C" void nt_browser_popup_name_current(HuxT_Control *popup, const char *name) {
    // A name already offered is just made current. A new one goes in front: {NONE, a} with "b"
    // becomes {b, NONE, a} with item 0 current. The control's own procedure is not called from
    // here.
    if (!popup || !name) return;
    int at = popup_find(popup, name);
    if (at >= 0) {
        // A pop-up's data word holds the index of its current item, not a pointer to anything.
        Hux_Ctl_Data_Set(popup, reinterpret_cast<void *>(static_cast<intptr_t>(at)));
        return;
    }
    std::vector<std::string> items = popup_items(popup);
    items.insert(items.begin(), name);
    popup_set(popup, items, 0);
}

// Does nothing if the name is not offered; otherwise it drops every item equal to it.
extern "C" void nt_browser_popup_remove(HuxT_Control *popup, const char *name) {
    if (!popup || !name || popup_find(popup, name) < 0) return;
    // The current item is remembered by its text, because indexes shift when an item goes. From
    // {unnamed, NONE, a} with a current at 2, removing NONE leaves {unnamed, a} with a current at
    // 1. If the removed item was current, item 0 takes its place.
    std::string current = Hux_Ctl_Popup_Current_Text(popup);
    std::vector<std::string> items, all = popup_items(popup);
    for (const std::string &item : all)
        if (item != name) items.push_back(item);
    int at = 0;
    for (size_t i = 0; i < items.size(); i++)
        if (items[i] == current) at = (int)i;
    popup_set(popup, items, at);
}

/* ========================================================================
** Palette state copies
*/
extern "C" NtT_Browser *nt_browser_state_copy(NtT_Browser *browser_ptr) {
    // The caller owns the result and must give it to nt_browser_state_destroy. A transfer that
    // fails part way is destroyed here, so callers see either a whole copy or null.
    KEL_FN("nt_browser_state_copy");
    KelT_Catmem_Desc *desc = nt_browser_desc_get();
    auto *copy = desc ? static_cast<NtT_Browser *>(Kel_Catmem_Alloc(desc, 0)) : nullptr;
    if (!copy) return nullptr;
    if (nt_browser_state_transfer(browser_ptr, copy) != 1) {
        nt_browser_state_destroy(copy);
        return nullptr;
    }
    return copy;
}

/* A source without a list (one whose list could not be made) gives a
** destination without one; that is no failed copy. */
extern "C" int nt_browser_state_transfer(const NtT_Browser *src, NtT_Browser *dst) {
    // The destination's old contents are overwritten, not freed, so it must be newly allocated or
    // just reset, as Cancel does. Returns 1, or -1 when an argument is null or the list cannot be
    // copied.
    KEL_FN("nt_browser_state_transfer");
    if (!src || !dst) return -1;
    // The two dialog pointers are shared with the source; the keywords, the list and the icon
    // lists are duplicated.
    dst->dbox = src->dbox;
    dst->configure_dbox = src->configure_dbox;
    dst->keywords = src->keywords ? Kel_Textlist_Copy(src->keywords) : Kel_Textlist_Create();
    dst->cml = nullptr;
    // Fails just when the source has a list and its copy does not come about. The icon lists have
    // not been set at that point.
    if (src->cml && !(dst->cml = Nt_Cml_Copy(src->cml))) return -1;
    dst->node_icons = Hux_Icon_Info_List_Copy(src->node_icons, nt_browser_icon_info_state_dup);
    dst->link_icons = Hux_Icon_Info_List_Copy(src->link_icons, nt_browser_icon_info_state_dup);
    dst->subnet_icons = Hux_Icon_Info_List_Copy(src->subnet_icons, nt_browser_icon_info_state_dup);
    return 1;
}

/* ========================================================================
** Edit mode and create mode of the palette
*/
extern "C" void nt_browser_obj_edit_mode_set(NtT_Browser *browser_ptr, HuxT_Dbox_Proc button_proc) {
    // The procedures sit on the single icon controls, so this must run again whenever the
    // palette's icons have been rebuilt. button_proc takes the palette's action 1, which the
    // opening code saves beforehand.
    KEL_FN("nt_browser_obj_edit_mode_set");
    Hux_Dbox_Action_Set(browser_ptr->dbox, 1, button_proc);
    Hux_Dbox_Ctl_List_Iterate(browser_ptr->dbox, edit_mode_ctl);
}

// Undoes edit mode. The forced redraw is needed because icons may have lost their selection mark.
extern "C" void nt_browser_obj_create_mode_set(NtT_Browser *browser_ptr,
                                               HuxT_Dbox_Proc button_proc) {
    KEL_FN("nt_browser_obj_create_mode_set");
    Hux_Dbox_Action_Set(browser_ptr->dbox, 1, button_proc);
    Hux_Dbox_Ctl_List_Iterate(browser_ptr->dbox, create_mode_ctl);
    Hux_Dbox_Refresh_Force(browser_ptr->dbox);
}

extern "C" int nt_browser_configure_dbox_left(HuxT_Dbox *browser_dbox_ptr,
                                              HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_browser_configure_dbox_left");
    // A press on the strip's own controls must not drop the selection: y = 42 still counts as
    // strip, y = 43 clears the selected icons.
    if (Hux_Point.y <= kStripHeight) return 0; /* the control strip */
    Hux_Dbox_Ctl_List_Iterate(browser_dbox_ptr, deselect_ctl);
    Hux_Dbox_Refresh_Force(browser_dbox_ptr);
    return 0;
}

extern "C" int nt_browser_configure_sel_obj(HuxT_Control *icon_ctl_ptr) {
    KEL_FN("nt_browser_configure_sel_obj");
    const char *name = Hux_Ctl_Name(icon_ctl_ptr);
    if (!name || !*name) return 0;
    std::string clicked = name; /* the controls are not rebuilt meanwhile */
    // The clicked icon decides for its duplicates: if it is selected, they are deselected along
    // with it, and the other way round. Icons of other models keep their state, so several models
    // can be selected at once.
    g_selection = {clicked.c_str(), nt_browser_ctl_is_node(icon_ctl_ptr) == 1,
                   Hux_Ctl_Icon_Selected_Get(icon_ctl_ptr) ? 0 : 1};
    HuxT_Dbox *palette = Hux_Ctl_Owner(icon_ctl_ptr);
    Hux_Dbox_Ctl_List_Iterate(palette, select_ctl);
    // The name points into a local string, so it must not outlive this call.
    g_selection = {nullptr, false, 0};
    Hux_Dbox_Refresh_Force(palette);
    return 0;
}

// Last step after a rebuild of the palette while the dialog is open. It does nothing when no
// dialog is recorded.
extern "C" void nt_browser_configure_edit_tail(NtT_Browser *browser_ptr) {
    HuxT_Dbox *configure = browser_ptr->configure_dbox;
    if (!configure) return;
    Hux_Dbox_Activate(configure);
    HuxT_Bbox a, b;
    Hux_Dbox_Bounds_Get(configure, &a);
    Hux_Dbox_Bounds_Get(browser_ptr->dbox, &b);
    // The palette's redraw can have painted over the dialog where the two overlap, so the dialog
    // is drawn again in that case.
    if (bbox_intersect(&a, &b)) Hux_Dbox_Refresh_Force(configure);
    nt_browser_obj_edit_mode_set(browser_ptr, nt_browser_configure_dbox_left);
}

/* ========================================================================
** Opening and the modes of the dialog
*/
extern "C" int nt_browser_configure(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure");
    HuxT_Dbox *palette = Hux_Ctl_Owner(ctl_ptr);
    NtT_Browser *b = browser_of(palette);
    if (!b) return 0;
    // One dialog per palette: pressing the button again brings the open one forward and leaves its
    // saved state untouched.
    if (b->configure_dbox) {
        Hux_Dbox_Activate(b->configure_dbox);
        return 0;
    }
    // Fields not set below, such as chosen_list, keyword_dbox and the pick list choices, are
    // expected to start as zero: Cancel tests chosen_list[0], and the destroy procedure hands the
    // choices to be destroyed.
    auto *cs = static_cast<NtT_Browser_Configure_State *>(
        Kel_Alloc_Memory(sizeof(NtT_Browser_Configure_State)));
    if (!cs) {
        open_failed();
        return 0;
    }
    // There is no separate mode flag on the palette; its keywords tell whether it shows a list,
    // and which one.
    cs->list_mode = Nt_Keywords_Is_Cml(b->keywords);
    char list_name[KELC_TFILE_NAME_MAX + 1];
    if (cs->list_mode) Nt_Keywords_Cml_Name_Get(b->keywords, list_name);
    else snprintf(list_name, sizeof list_name, "%s", kUnnamed);
    cs->modified = 0;
    cs->browser = b;
    // Taken while configure_dbox is still null, so restoring this copy also makes the palette
    // forget the dialog.
    cs->saved_state = nt_browser_state_copy(b);
    // What keyword mode will rebuild from. In a list palette the keywords name the list, so
    // keyword mode starts there with an empty set.
    cs->saved_keywords = cs->list_mode || !b->keywords ? Kel_Textlist_Create()
                                                       : Kel_Textlist_Copy(b->keywords);
    if (!cs->saved_state || !cs->saved_keywords) {
        nt_browser_state_destroy(cs->saved_state);
        Kel_Textlist_Destroy(cs->saved_keywords);
        Kel_Free_Memory(cs);
        open_failed();
        return 0;
    }
    // Must be read before edit mode replaces action 1 just below. It is put back when the dialog
    // closes.
    cs->saved_dbox_proc = Hux_Dbox_Action_Get(palette, 1);
    HuxT_Control *palette_popup = Hux_Dbox_Ctl_Get(palette, "cml_popup");
    // Kept for Cancel in a keyword palette, whose keywords do not say which pop-up item was
    // showing.
    snprintf(cs->opening_popup, sizeof cs->opening_popup, "%s",
             palette_popup ? Hux_Ctl_Popup_Current_Text(palette_popup) : "");
    nt_browser_obj_edit_mode_set(b, nt_browser_configure_dbox_left);

    HuxT_Bbox pb;
    Hux_Dbox_Bounds_Get(palette, &pb);
    // As wide as the palette but never below the minimum: a palette 300 wide gives 435, one 600
    // wide gives 600. The dialog starts 2 below the palette's lower edge.
    int width = pb.x2 - pb.x1 < kMinWidth ? kMinWidth : pb.x2 - pb.x1;
    HuxT_Bbox rect = {pb.x1, (short)(pb.y2 + 2), (short)(pb.x1 + width),
                      (short)(pb.y2 + 2 + kHeight)};
    HuxT_Dbox *d = Hux_Dbox_Create("Configure Palette", &rect, 9, cs);
    // The destroy procedure is not installed yet, so everything is undone by hand. The state is
    // freed last because the saved procedure is read from it.
    if (!d) {
        nt_browser_state_destroy(cs->saved_state);
        Kel_Textlist_Destroy(cs->saved_keywords);
        nt_browser_obj_create_mode_set(b, cs->saved_dbox_proc);
        Kel_Free_Memory(cs);
        return 0;
    }
    // From here on destroying the dialog frees cs, so no other path may free it.
    Hux_Dbox_Action_Set(d, 6, nt_browser_configure_state_destroy);
    Hux_Dbox_Help_Card_Set(d, "configure_object_palette");
    controls_create(d, b, cs->list_mode, list_name, width);
    // Marks the palette as being configured. nt_browser_configure_add and the one-dialog check
    // above rely on it, and the title is made anew after it.
    b->configure_dbox = d;
    nt_browser_title_set(b);
    Hux_Dbox_Refresh_Force(palette);
    Hux_Dbox_Show(d);
    Hux_Dbox_Depend_Register(d, palette);
    return 0;
}

extern "C" int nt_browser_configure_keyword_sw(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_keyword_sw");
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx)) return 0;
    auto [d, cs, b] = ctx;
    if (!cs->list_mode) {
        // The click has unticked the box of the mode already in force, so it is ticked again. The
        // two checkboxes thus act as a pair of which one stays on.
        Hux_Ctl_Data_Set(ctl_ptr, reinterpret_cast<void *>(1));
        return 0;
    }
    nt_browser_configure_picks_close(cs);
    cs->list_mode = 0;
    for (const char *name : kListControls) Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, name), 0);
    Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(d, "cml_checkbox"), nullptr);
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "keywords_mod"), 1);
    Hux_Dbox_Refresh_Force(d);
    // Returns to the keywords last accepted in this dialog, or to those at the opening.
    // cs->modified may stay set, which does no harm to OK since it tests the mode too.
    rebuild_from_keywords(b, cs->saved_keywords);
    nt_browser_configure_edit_tail(b);
    return 0;
}

extern "C" int nt_browser_configure_cml_sw(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_cml_sw");
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx)) return 0;
    auto [d, cs, b] = ctx;
    if (cs->list_mode) {
        // As in the keyword switch, a click cannot turn off the mode in force.
        Hux_Ctl_Data_Set(ctl_ptr, reinterpret_cast<void *>(1));
        return 0;
    }
    /* A keyword dialog still open would give the palette keywords again. */
    if (b->keyword_entries && cs->keyword_dbox) Hux_Dbox_Destroy(cs->keyword_dbox);
    cs->keyword_dbox = nullptr;
    cs->list_mode = 1;
    for (const char *name : kListControls) Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, name), 1);
    Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(d, "keywords_checkbox"), nullptr);
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "keywords_mod"), 0);
    // The palette is not rebuilt: its present contents become the start of an unnamed list, and
    // its icons are still in edit mode. saved_keywords is left alone, so switching back finds the
    // keywords again.
    nt_browser_configure_cml_unnamed_set(b, cs);
    Hux_Dbox_Refresh_Force(d);
    return 0;
}

extern "C" void nt_browser_configure_cml_unnamed_set(NtT_Browser *browser_ptr,
                                                     NtT_Browser_Configure_State *state_ptr) {
    KEL_FN("nt_browser_configure_cml_unnamed_set");
    NtT_Browser *b = browser_ptr;
    // The list's name is stored in the keywords, so there must be a keyword list to hold it.
    if (!b->keywords) b->keywords = Kel_Textlist_Create();
    Nt_Keywords_Cml_Name_Set(b->keywords, kUnnamed);
    // Makes OK ask for a file name before it closes the dialog.
    state_ptr->modified = 1;
    nt_browser_title_set(b);
    Hux_Dbox_Refresh_Force(b->dbox);
    HuxT_Control *popup = Hux_Dbox_Ctl_Get(b->configure_dbox, "cml_popup");
    // Works on the dialog's pop-up, not the palette's. Naming comes before removing, so the pop-up
    // is not emptied in between when NONE was its one item.
    nt_browser_popup_name_current(popup, kUnnamed);
    nt_browser_popup_remove(popup, kNone);
}

/* ========================================================================
** Keywords and lists chosen
*/
extern "C" int nt_browser_configure_modify_keywords(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_modify_keywords");
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx)) return 0;
    auto [d, cs, b] = ctx;
    if (b->keyword_entries) { /* its keyword dialog is open */
        // keyword_dbox can be null here, when the keyword dialog was not opened by this button;
        // the press then has no effect.
        if (cs->keyword_dbox) Hux_Dbox_Activate(cs->keyword_dbox);
        return 0;
    }
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(d, &r);
    // The keyword dialog opens 2 to the right of this one, level with its top.
    const int at[2] = {r.x2 + 2, r.y1};
    HuxT_Dbox *kd =
        nt_browser_keyword_dbox_create_generic(b, nt_browser_configure_modify_keywords_ok, at);
    if (!kd) return 0;
    Hux_Dbox_Depend_Register(kd, d);
    cs->keyword_dbox = kd;
    return 0;
}

extern "C" int nt_browser_configure_modify_keywords_ok(HuxT_Control *ok_ctl_ptr) {
    KEL_FN("nt_browser_configure_modify_keywords_ok");
    HuxT_Dbox *d = Hux_Dbox_Parent(Hux_Ctl_Owner(ok_ctl_ptr)); /* read before the core */
    int unchanged = nt_browser_keyword_ok_generic(ok_ctl_ptr);
    NtT_Browser_Configure_State *cs = state_of(d);
    NtT_Browser *b = palette_of(d);
    if (!cs || !b) return 0;
    // Forgotten before the test for a change, so that the pointer is cleared on both outcomes.
    cs->keyword_dbox = nullptr;
    if (unchanged) return 0;
    Kel_Textlist_Destroy(cs->saved_keywords);
    // Later returns to keyword mode start from these. The copy is also needed now, since the
    // rebuild resets the palette before it reads the keywords.
    cs->saved_keywords = Kel_Textlist_Copy(b->keywords);
    rebuild_from_keywords(b, cs->saved_keywords);
    nt_browser_configure_edit_tail(b);
    return 0;
}

extern "C" int nt_browser_configure_cml_menu(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_cml_menu");
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx)) return 0;
    auto [d, cs, b] = ctx;
    nt_browser_configure_picks_close(cs);
    nt_browser_cml_menu_set_new(ctl_ptr, b->dbox, nullptr);
    // The palette now shows the list picked in the pop-up, not an edited one, so OK can close
    // without asking for a name.
    cs->modified = 0;
    nt_browser_configure_edit_tail(b);
    return 0;
}

/* The palette's own pop-up rebuilt the palette: its list is a saved one,
** which Cancel keeps, and its icons need edit mode again. */
extern "C" void nt_browser_configure_palette_list_chosen(NtT_Browser *browser_ptr,
                                                         const char *cml_name) {
    // Null when the palette is not being configured; there is then nothing to record.
    NtT_Browser_Configure_State *cs = state_of(browser_ptr->configure_dbox);
    if (!cs) return;
    snprintf(cs->chosen_list, sizeof cs->chosen_list, "%s", cml_name);
    cs->modified = 0;
    nt_browser_configure_edit_tail(browser_ptr);
}

/* ========================================================================
** OK, saving and Cancel
*/
extern "C" int nt_browser_configure_ok(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_ok");
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx)) return 0;
    auto [d, cs, b] = ctx;
    // Both tests are needed: a list edited and then left for keyword mode leaves modified at 1
    // with list_mode 0, and that closes at once. Otherwise the dialog stays open until the save
    // prompt is confirmed and the file is written.
    if (!(cs->list_mode && cs->modified)) {
        nt_browser_configure_close_final(d, b);
        return 0;
    }
    nt_browser_configure_save_prompt(b, nt_browser_configure_close_save_confirm);
    return 0;
}

/* Without a current network model the name proposed is "unnamed". */
extern "C" void nt_browser_configure_save_prompt(NtT_Browser *browser_ptr,
                                                 HuxT_Tfile_Confirm_Proc confirm) {
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    Hux_Tfile_Write_Protect_Dbox(NTC_CML_FILE_KIND, NtI_Model_Ptr ? NtI_Model_Ptr->name : kUnnamed,
                                 confirm, nt_browser_configure_save_cancel, 0, browser_ptr, &corner,
                                 0);
    // Keeps the palette from being changed while the prompt is open. Both ways out enable it
    // again: nt_browser_configure_save_cancel, and the start of
    // nt_browser_configure_save_cml_core.
    Hux_Dbox_Enable_Set(browser_ptr->dbox, 0);
}

extern "C" int nt_browser_configure_close_save_confirm(const char *cml_name, void *browser_ptr) {
    KEL_FN("nt_browser_configure_close_save_confirm");
    auto *b = static_cast<NtT_Browser *>(browser_ptr);
    int rc = nt_browser_configure_save_cml_core(cml_name, b);
    // Closes just after a successful save; on failure the dialog stays open with its changes. The
    // test for null covers a dialog that went away while the prompt was showing.
    if (rc == 1 && b->configure_dbox) nt_browser_configure_close_final(b->configure_dbox, b);
    return rc;
}

extern "C" void nt_browser_configure_save_cancel(void *browser_ptr) {
    KEL_FN("nt_browser_configure_save_cancel");
    Hux_Dbox_Enable_Set(static_cast<NtT_Browser *>(browser_ptr)->dbox, 1);
}

/* The file is committed (closed) before the palette takes the name: a
** list whose write fails at the commit is not named as saved. */
extern "C" int nt_browser_configure_save_cml_core(const char *cml_name, NtT_Browser *browser_ptr) {
    KEL_FN("nt_browser_configure_save_cml_core");
    NtT_Browser *b = browser_ptr;
    // Done before anything can fail, so that an error does not leave the palette disabled.
    Hux_Dbox_Enable_Set(b->dbox, 1);
    KelT_File *f = Kel_Tfile_Open_Write(NTC_CML_FILE_KIND, cml_name);
    if (!f) {
        Hux_Msg(2, "Save operation failed.", "Unable to open file for writing.", "");
        return -1;
    }
    if (Nt_Cml_Write(f, b->cml) != 1) {
        Kel_File_Abort(f); /* the old file stays whole */
        Hux_Msg(2, "Save operation failed.", "Unable to write to file.", "");
        return -1;
    }
    if (Kel_Tfile_Close(f) != 1) {
        Hux_Msg(2, "Save operation failed.", "Unable to write to file.", "");
        return -1;
    }
    if (!b->keywords) b->keywords = Kel_Textlist_Create();
    Nt_Keywords_Cml_Name_Set(b->keywords, cml_name);
    // This is the palette's own pop-up; the one in the configure dialog is not updated here.
    HuxT_Control *popup = Hux_Dbox_Ctl_Get(b->dbox, "cml_popup");
    nt_browser_popup_name_current(popup, cml_name);
    nt_browser_popup_remove(popup, kNone);
    nt_browser_title_set(b);
    return 1;
}

/* The palette's configure_dbox is cleared before the dialog goes, so that
** its destroy procedure sees a configuration that ended. */
extern "C" void nt_browser_configure_close_final(HuxT_Dbox *configure_dbox_ptr,
                                                 NtT_Browser *browser_ptr) {
    KEL_FN("nt_browser_configure_close_final");
    NtT_Browser *b = browser_ptr;
    NtT_Browser_Configure_State *cs = state_of(configure_dbox_ptr);
    // cs is needed here and is freed by the destroy call below, so this has to come first.
    nt_browser_obj_create_mode_set(b, cs ? cs->saved_dbox_proc : nullptr);
    /* Without a current network model there is no keyword list to keep
    ** the choice in. */
    if (NtI_Model_Ptr && NtI_Model_Ptr->keywords && b->keywords) {
        // Puts the choice, keywords or list name alike, into the current network model, which then
        // counts as changed.
        Kel_Textlist_Transfer(NtI_Model_Ptr->keywords, b->keywords);
        nt_model_unsave();
    }
    b->configure_dbox = nullptr;
    Hux_Dbox_Destroy(configure_dbox_ptr);
    nt_browser_title_set(b);
    Hux_Dbox_Refresh_Force(b->dbox);
}

/* A list chosen in the palette's own pop-up while the dialog was open
** stays; otherwise a list palette gets its list back (or the pop-up's
** list when its own is not offered) and a keyword palette its keywords
** with the pop-up item it showed at the opening. */
extern "C" int nt_browser_configure_cancel(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_configure_cancel");
    NtT_Browser_Configure_Ctx ctx;
    if (!nt_browser_configure_ctx(Hux_Ctl_Owner(ctl_ptr), &ctx)) return 0;
    auto [d, cs, b] = ctx;
    nt_browser_configure_picks_close(cs);
    HuxT_Dbox_Proc saved_proc = cs->saved_dbox_proc;
    // The transfer overwrites without freeing, so the edited state has to be let go first.
    nt_browser_state_reset(b);
    // The saved copy was made before the dialog was recorded, so configure_dbox is null from here
    // on, and the destroy call at the end does not take this for an unexpected close.
    nt_browser_state_transfer(cs->saved_state, b);
    HuxT_Control *popup = Hux_Dbox_Ctl_Get(b->dbox, "cml_popup");
    std::string current = popup ? Hux_Ctl_Popup_Current_Text(popup) : kNone;
    if (current != kNone) {
        // The remembered list counts just while the pop-up still offers it; otherwise the cases
        // below apply.
        if (cs->chosen_list[0] && popup_find(popup, cs->chosen_list) >= 0) {
            nt_browser_popup_name_current(popup, cs->chosen_list);
            Nt_Keywords_Cml_Name_Set(b->keywords, cs->chosen_list);
            rebuild_keeping_keywords(b);
        } else if (Nt_Keywords_Is_Cml(b->keywords)) {
            char name[KELC_TFILE_NAME_MAX + 1];
            Nt_Keywords_Cml_Name_Get(b->keywords, name);
            // Say the palette opened with list "lan". If the pop-up offers it, making it current
            // is enough, as the restored state already has its icons. If the pop-up offers just
            // "wan", the palette takes that name and is rebuilt from it.
            if (popup_find(popup, name) >= 0) {
                nt_browser_popup_name_current(popup, name);
            } else {
                Nt_Keywords_Cml_Name_Set(b->keywords, current.c_str());
                rebuild_keeping_keywords(b);
            }
        } else if (popup_find(popup, cs->opening_popup) >= 0) {
            nt_browser_popup_name_current(popup, cs->opening_popup);
        }
    }
    nt_browser_title_set(b);
    Hux_Dbox_Activate(b->dbox);
    // Makes the controls match the restored state. Create mode must come after this, since it is
    // set on the icon controls themselves.
    nt_browser_icons_refresh(b->dbox);
    nt_browser_obj_create_mode_set(b, saved_proc);
    Hux_Dbox_Activate(d);
    b->configure_dbox = nullptr;
    Hux_Dbox_Destroy(d);
    return 0;
}

extern "C" int nt_browser_configure_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_browser_configure_state_destroy");
    NtT_Browser_Configure_State *cs = state_of(dbox_ptr);
    if (!cs) return 1;
    NtT_Browser *b = cs->browser;
    // OK and Cancel both clear configure_dbox before they destroy the dialog, so for them this
    // test fails and just the memory is released.
    if (b && b->configure_dbox == dbox_ptr) {
        /* Gone neither by OK nor by Cancel (with its palette, or closed by
        ** the toolkit): the palette leaves edit mode as it is. */
        b->configure_dbox = nullptr;
        // Needs cs for the saved procedure, so it comes before the freeing below. The saved state
        // is not restored on this path.
        nt_browser_obj_create_mode_set(b, cs->saved_dbox_proc);
        nt_browser_title_set(b);
    }
    nt_browser_state_destroy(cs->saved_state);
    Kel_Textlist_Destroy(cs->saved_keywords);
    Kel_Textlist_Destroy(cs->link_choices); /* left by no pick list: null */
    Kel_Textlist_Destroy(cs->node_choices);
    Kel_Free_Memory(cs);
    // Makes state_of give null for this dialog afterwards, so a late call does not reach freed
    // memory.
    Hux_Dbox_State_Set(dbox_ptr, nullptr);
    return 1;
}

/* ========================================================================
** Adding a model placed onto the palette
*/
extern "C" int nt_browser_configure_add(HuxT_Dbox *browser_dbox_ptr, const char *mdl_name,
                                        int mdl_type) {
    KEL_FN("nt_browser_configure_add");
    NtT_Browser *b = browser_of(browser_dbox_ptr);
    if (!b || !b->configure_dbox || !mdl_name) return -1;
    if (!Nt_Keywords_Is_Cml(b->keywords)) {
        Hux_Msg(2, "Unable to add model to browser.", "Browser must be in model list mode", "");
        return -1;
    }
    NtT_Browser_Configure_State *cs = state_of(b->configure_dbox);
    // Type 7 goes into the node list and type 240 into the link list; any other type is reported
    // as an error and refused.
    KelT_Textlist *list = mdl_type == 7     ? Nt_Cml_Nodelist_Get(b->cml)
                          : mdl_type == 240 ? Nt_Cml_Linklist_Get(b->cml)
                                            : nullptr;
    if (mdl_type != 7 && mdl_type != 240) {
        Kel_Error_Print(2, KelS_Program_Name, "Unexpected model type.", nullptr, nullptr);
        return -1;
    }
    if (!list || !cs) return -1;
    // Already listed, case ignored: "Eth" matches "eth". Nothing changes then, so the list keeps
    // its name and is not marked modified.
    if (Kel_Textlist_Line_Find_Case_Insens(list, mdl_name) >= 0) return 1;
    // Uses the same case-blind comparison as the search, which keeps the list sorted. The icon is
    // added to the state after this, so a failed insertion leaves the two in agreement.
    if (Kel_Textlist_Insert_Ordered(list, mdl_name, Kel_String_Order_Case_Insens) == -1) return -1;
    if (mdl_type == 7) nt_browser_state_node_icons_add(b, mdl_name);
    else nt_browser_state_link_icons_add(b, mdl_name);
    nt_browser_configure_cml_unnamed_set(b, cs);
    nt_browser_icons_refresh(b->dbox);
    // The refresh may have made new icon controls without edit mode's procedures, so the mode is
    // set again.
    nt_browser_obj_edit_mode_set(b, nt_browser_configure_dbox_left);
    return 1;
}
