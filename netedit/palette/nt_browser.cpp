/*
** The object palette windows: opening one (cascading from where the last
** one opened or closed), its title, its pop-up of custom model lists and
** what choosing a list does, its controls, its rebuilds and the list of
** open palettes.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"
#include "zor.h"

// Zero means no type has been generated yet. The first open generates one, and it is then set on
// each palette dialog the toolkit opens.
int NtI_Browser_Dbox_Type = 0;
// Holds the NtT_Browser records, null until the first open. A record joins before its dialog
// exists and leaves before it is freed, so code walking the list can meet one whose dbox is not
// set.
KelT_Ll_Desc *NtL_Palette_List = nullptr;
// Where the next palette opens. Each successful open shifts all four edges by 25, so the second
// one gets {325, 170, 760, 440} at the same size, and closing a palette overwrites this with that
// palette's own bounds.
HuxT_Bbox ntl_browser_dbox_bounds = {300, 145, 735, 415};

namespace {

// Stands in the pop-up when there is no list file to offer. The title code compares against this
// exact text, so both uses must keep sharing the constant.
const char kNone[] = "NONE";

// The cast is valid only for a dialog opened by nt_browser_create, which hands its record to the
// toolkit as the palette state.
NtT_Browser *browser_of(HuxT_Dbox *dbox) {
    return static_cast<NtT_Browser *>(Hux_Icon_Palette_State_Get(dbox));
}

/* The subnet, node and link icon infos joined into one list (the infos
** stay the state's); null when memory runs out. */
KelT_Ll_Desc *icons_joined(NtT_Browser *b) {
    KelT_Ll_Desc *all = Kel_Ll_Create();
    // The order here is the order the palette receives: subnets, then nodes, then links. A null
    // part is skipped, so lists of 2, null and 3 icons give a joined list of 5.
    for (KelT_Ll_Desc *part : {b->subnet_icons, b->node_icons, b->link_icons})
        for (int i = 0; all && part && i < part->count; i++)
            Kel_Ll_Append_Tail(all, Kel_Ll_Position_N(part, i));
    // The caller destroys this list after use, but must leave the infos in it alone.
    return all;
}

/* The pop-up's items made again from the list files on offer; the first
** item current. */
void cml_popup_refill(NtT_Browser *b) {
    HuxT_Control *popup = Hux_Dbox_Ctl_Get(b->dbox, "cml_popup");
    KelT_Textlist *items = Kel_Textlist_Create();
    if (!popup || !items) {
        Kel_Textlist_Destroy(items);
        return;
    }
    nt_browser_build_cml_list(b, items);
    Hux_Ctl_Popup_Items_Set(popup, items, 0);
    Kel_Textlist_Destroy(items);
}

// Compares pointers without looking inside the dialog, so a dialog of another sort can be asked
// about before its state is cast to a palette record.
bool is_open_palette(HuxT_Dbox *dbox) {
    for (int i = 0; NtL_Palette_List && i < NtL_Palette_List->count; i++)
        if (static_cast<NtT_Browser *>(Kel_Ll_Position_N(NtL_Palette_List, i))->dbox == dbox)
            return true;
    return false;
}

} // namespace

/* ========================================================================
** Opening and closing
*/
extern "C" int nt_browser_open(void) {
    KEL_FN("nt_browser_open");
    if (!NtI_Browser_Dbox_Type) NtI_Browser_Dbox_Type = Hux_Dbox_Client_Type_Gen();
    if (!NtL_Palette_List) NtL_Palette_List = Kel_Ll_Create();
    KelT_Catmem_Desc *desc = nt_browser_desc_get();
    auto *b = desc ? static_cast<NtT_Browser *>(Kel_Catmem_Alloc(desc, 0)) : nullptr;
    // The record goes on the list before the dialog is made, and nt_browser_create takes it off
    // again if the dialog fails. The tests run left to right, so nothing is appended when the
    // record or the list is missing.
    if (!b || !NtL_Palette_List || Kel_Ll_Append_Tail(NtL_Palette_List, b) == -1) {
        Kel_Unimem_Free(b);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create model palette.", nullptr);
        return -1;
    }
    /* No current network model: the palette starts from an empty keyword
    ** list rather than reading through a null model. */
    const KelT_Textlist *model_keys = NtI_Model_Ptr ? NtI_Model_Ptr->keywords : nullptr;
    // The palette gets a list of its own, because choosing another custom list replaces the
    // palette's keywords and must not pull the model's list away with them.
    b->keywords =
        model_keys && model_keys->count > 0 ? Kel_Textlist_Copy(model_keys) : Kel_Textlist_Create();
    nt_browser_create(b);
    Hux_Restore_Button();
    return 1;
}

/* A record whose dialog the toolkit did not open leaves the list of open
** palettes and is freed: the operations on that list expect a dialog. */
extern "C" void nt_browser_create(NtT_Browser *browser_ptr) {
    KEL_FN("nt_browser_create");
    NtT_Browser *b = browser_ptr;
    // Must be null before the title is built, since a set configure_dbox selects the "Edit Mode: "
    // prefix.
    b->configure_dbox = nullptr;
    nt_browser_state_build(b);
    KelT_Ll_Desc *all = icons_joined(b);
    // Opened with an empty title because the real one depends on the pop-up, which is looked up
    // through b->dbox. The title can therefore be set only after this assignment.
    b->dbox =
        all ? Hux_Icon_Palette_Open("", &ntl_browser_dbox_bounds, all, nt_browser_net_obj_create,
                                    nullptr, nt_browser_net_obj_view, nullptr,
                                    nt_browser_palette_destroy, nt_browser_controls_add, 42, b, 2)
            : nullptr;
    // Only the temporary joined list goes, whether or not the dialog opened. The icon infos still
    // belong to the record's three lists.
    Kel_Ll_Destroy(all);
    if (!b->dbox) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.",
                        "Unable to create model icon palette.", nullptr);
        // Taken off the list before the record is destroyed, so that no later walk over the open
        // palettes reaches freed memory.
        if (NtL_Palette_List) Kel_Ll_Delete_Element(NtL_Palette_List, b);
        nt_browser_state_destroy(b);
        return;
    }
    Hux_Dbox_Client_Type_Set(b->dbox, NtI_Browser_Dbox_Type);
    Hux_Dbox_Help_Card_Set(b->dbox, "open_object_palette");
    nt_browser_title_set(b);
    // Shifted only after a successful open, so a failed attempt leaves the cascade where it was.
    ntl_browser_dbox_bounds.x1 += 25;
    ntl_browser_dbox_bounds.y1 += 25;
    ntl_browser_dbox_bounds.x2 += 25;
    ntl_browser_dbox_bounds.y2 += 25;
}

// Given to the toolkit as the palette's destroy callback. The bounds are read before the record
// goes, because the dialog pointer is stored in it. A palette closed at {500, 200, 935, 470} makes
// the next one open exactly there, and the one after that 25 further on.
extern "C" void nt_browser_palette_destroy(void *state_ptr) {
    KEL_FN("nt_browser_palette_destroy");
    auto *b = static_cast<NtT_Browser *>(state_ptr);
    if (!b) return;
    if (NtL_Palette_List) Kel_Ll_Delete_Element(NtL_Palette_List, b);
    if (b->dbox) Hux_Dbox_Bounds_Get(b->dbox, &ntl_browser_dbox_bounds);
    nt_browser_state_destroy(b);
}

// Given to the toolkit when the palette opens. It reaches the record through the dialog's state
// rather than through b->dbox, which nt_browser_create assigns only when the open call returns.
extern "C" void nt_browser_controls_add(HuxT_Dbox *dbox_ptr) {
    KEL_FN("nt_browser_controls_add");
    HuxT_Bbox brect = {220, 10, 400, 32};
    HuxT_Control *button = Hux_Ctl_Button_Create("Configure Palette", &brect, 0,
                                                 "Configure Palette...", nt_browser_configure);
    Hux_Ctl_Strings_Set(button, nullptr, "Choose node and link models to display (advanced)",
                        nullptr, nullptr);
    Hux_Dbox_Ctl_Add(dbox_ptr, button);
    Hux_Dbox_Ctl_Default_Set(dbox_ptr, button);
    KelT_Textlist *items = Kel_Textlist_Create();
    nt_browser_build_cml_list(browser_of(dbox_ptr), items);
    // Shares the row with the button: the pop-up spans 20 to 200 and the button 220 to 400, so
    // widening either one uses up the gap of 20.
    HuxT_Bbox prect = {20, 10, 200, 32};
    HuxT_Control *popup = Hux_Ctl_Popup_Menu_Create("cml_popup", &prect, 0, items, 0, 10);
    Kel_Textlist_Destroy(items);
    Hux_Ctl_Strings_Set(popup, nullptr, "Choose node and link models to display", nullptr, nullptr);
    Hux_Ctl_Action_Set(popup, 0, nt_browser_cml_menu);
    Hux_Dbox_Ctl_Add(dbox_ptr, popup);
}

/* ========================================================================
** Titles and the list pop-up
*/
extern "C" void nt_browser_title_build(NtT_Browser *browser_ptr, char *title_buf) {
    KEL_FN("nt_browser_title_build");
    NtT_Browser *b = browser_ptr;
    const size_t size = NTC_BROWSER_TEXT_SIZE;
    const char *prefix = b->configure_dbox ? "Edit Mode: " : "";
    HuxT_Control *conf_popup =
        b->configure_dbox ? Hux_Dbox_Ctl_Get(b->configure_dbox, "cml_popup") : nullptr;
    // A real name in the configure dialog's pop-up outranks "NONE" in the palette's own. Without
    // this test a palette being edited under a name could still be titled "(NONE)".
    bool conf_names_list = conf_popup && strcmp(Hux_Ctl_Popup_Current_Text(conf_popup), kNone);
    HuxT_Control *popup = b->dbox ? Hux_Dbox_Ctl_Get(b->dbox, "cml_popup") : nullptr;
    if (!conf_names_list && popup && strcmp(Hux_Ctl_Popup_Current_Text(popup), kNone) == 0) {
        snprintf(title_buf, size, "%sObject Palette: (NONE)", prefix);
        return;
    }
    if (Nt_Keywords_Is_Cml(b->keywords)) {
        char name[KELC_TFILE_NAME_MAX + 1];
        Nt_Keywords_Cml_Name_Get(b->keywords, name);
        snprintf(title_buf, size, "%sObject Palette: (%s)", prefix, name);
        return;
    }
    int count = b->keywords ? b->keywords->count : 0;
    const char *first = Kel_Textlist_Line_Get(b->keywords, 0);
    // A single empty line counts as no keyword. One line "atm" gives "Object Palette from
    // Keywords: atm", and lines "atm" and "lan" give "Object Palette from Keywords: atm, ...".
    if (count == 0 || (count == 1 && !first[0]))
        snprintf(title_buf, size, "%sObject Palette from Keywords: <any>", prefix);
    else if (count == 1)
        snprintf(title_buf, size, "%sObject Palette from Keywords: %s", prefix, first);
    else snprintf(title_buf, size, "%sObject Palette from Keywords: %s, ...", prefix, first);
}

extern "C" void nt_browser_title_set(NtT_Browser *browser_ptr) {
    char title[NTC_BROWSER_TEXT_SIZE];
    nt_browser_title_build(browser_ptr, title);
    Hux_Dbox_Title_Set(browser_ptr->dbox, title);
}

// Fills the caller's list with the names of the list files that pass the environment's filter, or
// with a null filter when there is no environment. The palette argument is not used, so every
// palette is offered the same names.
extern "C" void nt_browser_build_cml_list(NtT_Browser *, KelT_Textlist *cml_list_ptr) {
    KEL_FN("nt_browser_build_cml_list");
    if (!cml_list_ptr) return;
    KelT_Textlist *names = Kel_Tfile_Filtered_Name_List_Get(
        NTC_CML_FILE_KIND, NtI_Env_State_Ptr ? NtI_Env_State_Ptr->tfile_filter : nullptr);
    // With no names the list still gets one item, "NONE", which the title code recognises.
    if (names && names->count > 0) Kel_Textlist_Transfer(cml_list_ptr, names);
    else Kel_Textlist_Append(cml_list_ptr, kNone);
    Kel_Textlist_Destroy(names);
}

extern "C" void nt_browser_refresh_titles(void) {
    KEL_FN("nt_browser_refresh_titles");
    if (!Zor_Current_Env_Ptr() || !NtL_Palette_List || NtL_Palette_List->count == 0) return;
    for (int i = 0; i < NtL_Palette_List->count; i++) {
        auto *b = static_cast<NtT_Browser *>(Kel_Ll_Position_N(NtL_Palette_List, i));
        // A record is listed before its dialog is open, and both calls below work on the dialog.
        if (!b->dbox) continue;
        nt_browser_title_set(b);
        cml_popup_refill(b);
    }
}

// Switches the palette to the list chosen in the pop-up. last_cml_name may be null; otherwise it
// needs KELC_TFILE_NAME_MAX + 1 bytes, and it is written only when the choice is taken up.
extern "C" void nt_browser_cml_menu_set_new(HuxT_Control *ctl_ptr, HuxT_Dbox *browser_dbox_ptr,
                                            char *last_cml_name) {
    KEL_FN("nt_browser_cml_menu_set_new");
    NtT_Browser *b = browser_of(browser_dbox_ptr);
    if (!b || !ctl_ptr) return;
    std::string chosen = Hux_Ctl_Popup_Current_Text(ctl_ptr);
    // "unnamed" is the modified list already on show, so choosing it changes nothing and leaves
    // last_cml_name untouched.
    if (chosen == "unnamed") return;
    KelT_Textlist *keywords = Kel_Textlist_Create();
    if (!keywords) return;
    // The new keyword list is completed before the old state is touched, so a rejected name costs
    // the palette nothing.
    if (Nt_Keywords_Cml_Name_Set(keywords, chosen.c_str()) != 1) {
        /* A name no list file can have: the palette stays as it was. */
        Kel_Textlist_Destroy(keywords);
        Hux_Msg(2, "Custom model list name is not valid:", chosen.c_str(), "");
        return;
    }
    // The reset must come before the assignment, because it disposes of whatever keywords the
    // record holds at that moment.
    nt_browser_state_reset(b);
    b->keywords = keywords;
    if (last_cml_name) snprintf(last_cml_name, KELC_TFILE_NAME_MAX + 1, "%s", chosen.c_str());
    KelT_Textlist *items = Kel_Textlist_Create();
    // Choosing a named list drops "unnamed" from the pop-up, which shifts the positions. With
    // items "unnamed", "a", "b" and "b" chosen, the new list is "a", "b" and the current item
    // moves from 2 to 1, hence the fresh search by name.
    for (int i = 0; items && i < Hux_Ctl_Popup_Count(ctl_ptr); i++) {
        const char *item = Hux_Ctl_Popup_Item(ctl_ptr, i);
        if (strcmp(item, "unnamed") != 0) Kel_Textlist_Append(items, item);
    }
    if (items) {
        int current = Kel_Textlist_Line_Find(items, chosen.c_str());
        Hux_Ctl_Popup_Items_Set(ctl_ptr, items, current < 0 ? 0 : current);
        Kel_Textlist_Destroy(items);
    }
    Hux_Dbox_Activate(browser_dbox_ptr);
    nt_browser_refresh_from_state(b);
}

extern "C" int nt_browser_cml_menu(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_browser_cml_menu");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    char chosen[KELC_TFILE_NAME_MAX + 1] = "";
    nt_browser_cml_menu_set_new(ctl_ptr, dbox, chosen);
    NtT_Browser *b = browser_of(dbox);
    // chosen is still empty if the choice was not taken up, and the configure dialog is then not
    // told of any new list.
    if (b && b->configure_dbox && chosen[0]) nt_browser_configure_palette_list_chosen(b, chosen);
    /* Without a current network model there is no keyword list to keep
    ** the choice in, and nothing to mark unsaved. */
    if (b && NtI_Model_Ptr && NtI_Model_Ptr->keywords) {
        // Putting the choice into the model's keywords makes palettes opened later start from it,
        // since nt_browser_open takes its keywords from there.
        Kel_Textlist_Transfer(NtI_Model_Ptr->keywords, b->keywords);
        nt_model_unsave();
    }
    return 0;
}

/* ========================================================================
** Rebuilds
*/
extern "C" void nt_browser_refresh_from_state(NtT_Browser *browser_ptr) {
    KEL_FN("nt_browser_refresh_from_state");
    NtT_Browser *b = browser_ptr;
    nt_browser_state_build(b);
    nt_browser_title_set(b);
    nt_browser_icons_refresh(b->dbox);
}

extern "C" void nt_browser_icons_refresh(HuxT_Dbox *browser_dbox_ptr) {
    KEL_FN("nt_browser_icons_refresh");
    NtT_Browser *b = browser_of(browser_dbox_ptr);
    KelT_Ll_Desc *all = b ? icons_joined(b) : nullptr;
    if (all) Hux_Icon_Palette_Update(browser_dbox_ptr, all);
    Kel_Ll_Destroy(all);
}

// Rebuilds only palettes driven by plain keywords. Those showing a custom list or being configured
// are passed over, so edits in progress survive.
extern "C" void nt_browser_rebuild_set(void) {
    KEL_FN("nt_browser_rebuild_set");
    for (int i = 0; NtL_Palette_List && i < NtL_Palette_List->count; i++) {
        auto *b = static_cast<NtT_Browser *>(Kel_Ll_Position_N(NtL_Palette_List, i));
        if (Nt_Keywords_Is_Cml(b->keywords) || b->configure_dbox) continue;
        KelT_Textlist *keywords = b->keywords;
        // Detached so that the reset does not dispose of the list, then put back for
        // nt_browser_state_build to work from.
        b->keywords = nullptr; /* kept through the reset */
        nt_browser_state_reset(b);
        b->keywords = keywords;
        nt_browser_state_build(b);
        KelT_Ll_Desc *all = icons_joined(b);
        // The updates in the loop use the variant without a refresh, and a single Hux_Reset
        // follows once all the palettes are done.
        Hux_Icon_Palette_Update_Norefresh(b->dbox, all);
        Kel_Ll_Destroy(all);
    }
    Hux_Reset();
}

extern "C" int nt_browser_config_mode_get(HuxT_Dbox *palette) {
    KEL_FN("nt_browser_config_mode_get");
    // Checked first because browser_of would read another dialog's state as a palette record.
    if (!is_open_palette(palette)) return 0;
    NtT_Browser *b = browser_of(palette);
    return b && b->configure_dbox ? 1 : 0;
}

extern "C" int nt_browser_ctl_is_node(HuxT_Control *icon_ctl_ptr) {
    int kind = nt_browser_ctl_kind(icon_ctl_ptr);
    // A range test, so it depends on the order of the icon kinds: a kind added between these two
    // bounds counts as a node. The subnet test below works the same way with its own bounds.
    return kind >= NtC_Icon_Fix && kind <= NtC_Icon_Sat ? 1 : 0;
}

extern "C" int nt_browser_ctl_is_subnet(HuxT_Control *icon_ctl_ptr) {
    int kind = nt_browser_ctl_kind(icon_ctl_ptr);
    return kind >= NtC_Icon_Subnet_Fix && kind <= NtC_Icon_Subnet_Sat ? 1 : 0;
}
