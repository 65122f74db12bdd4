/*
** Model selection of rapid configuration: the "Model Selection Options"
** dialog (keywords, or a custom model list, the keywords edited through
** the palette's keyword dialog over a windowless palette record), the
** filling of the topology dialogs' model popups from the network model's
** selection, the dependent type popups and the bus orientation boxes.
*/
#include <stdint.h>
#include <string.h>
#include <strings.h>

#include <initializer_list>

#include "rapid/nt_rapid.h"
#include "rapid/nt_swiz.h"

namespace {
// Reaches the dialog's state through the control that fired, so the procedures below need no
// global for it. The result is null for a null control, a control without a dialog, or a dialog
// whose state was already cleared by nt_rapid_select_models_state_destroy; callers test it before
// use.
NtT_Rapid_Select_State *select_state(HuxT_Control *ctl) {
    HuxT_Dbox *d = ctl ? Hux_Ctl_Owner(ctl) : nullptr;
    return d ? static_cast<NtT_Rapid_Select_State *>(Hux_Dbox_State_Get(d)) : nullptr;
}

// A name that the dialog does not have is passed over silently.
void ctl_enable(HuxT_Dbox *d, const char *name, int on) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, name);
    if (c) Hux_Ctl_Enable_Set(c, on);
}

void check_set(HuxT_Dbox *d, const char *name, int on) { nt_swiz_checkbox_set(d, name, on); }

KelT_Textlist *model_keywords() { return NtI_Model_Ptr ? NtI_Model_Ptr->keywords : nullptr; }
} // namespace

/* ========================================================================
** The dialog
*/
extern "C" int nt_rapid_select_models(HuxT_Control *select_ctl_ptr) {
    KEL_FN("nt_rapid_select_models");
    HuxT_Dbox *owner = select_ctl_ptr ? Hux_Ctl_Owner(select_ctl_ptr) : nullptr;
    if (!owner || !NtI_Model_Ptr) return 0;
    HuxT_Bbox ob;
    Hux_Dbox_Bounds_Get(owner, &ob);
    // The dialog opens 2 units below its owner, as wide as the owner and 142 high: an owner whose
    // y2 is 300 gives a box from 302 to 444.
    HuxT_Bbox bounds = {ob.x1, ob.y2 + 2, ob.x2, ob.y2 + 2 + 142};
    auto *st = static_cast<NtT_Rapid_Select_State *>(Kel_Alloc_Memory(sizeof(NtT_Rapid_Select_State)));
    if (!st) return 0;
    // The model's keyword list carries either plain keywords or the name of a model list, so the
    // starting mode is read from it. After that use_cml follows the mode boxes and decides which
    // branch OK takes.
    st->use_cml = Nt_Keywords_Is_Cml(model_keywords()) ? 1 : 0;
    st->browser = static_cast<NtT_Browser *>(Kel_Catmem_Alloc(nt_browser_desc_get(), 0));
    if (!st->browser) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", "Unable to open dialog box.",
                        nullptr);
        Kel_Free_Memory(st);
        return 0;
    }
    // Edits go to a list owned by the browser record: a copy of the model's keywords, or an empty
    // list when the model is on a model list, whose entry is not a keyword to edit. Cancel can
    // therefore drop the record and leave the model as it was.
    if (st->use_cml) {
        Nt_Keywords_Cml_Name_Get(model_keywords(), st->cml_name);
        st->browser->keywords = Kel_Textlist_Create();
    } else {
        st->browser->keywords = Kel_Textlist_Copy(model_keywords());
    }
    HuxT_Dbox *d = Hux_Dbox_Create("Model Selection Options", &bounds, 13, st);
    if (!d) {
        // The destroy procedure is registered further down, once a dialog exists, so a failed
        // creation has to release the browser record and the state here.
        nt_browser_state_destroy(st->browser);
        Kel_Free_Memory(st);
        return 0;
    }
    // From here on the destruction of the dialog releases the state, whether OK or Cancel leads to
    // it, so neither of them frees it.
    Hux_Dbox_Action_Set(d, 6, nt_rapid_select_models_state_destroy);
    Hux_Dbox_Help_Card_Set(d, "rapid_configuration_model_selection");
    int w = bounds.x2 - bounds.x1;

    HuxT_Bbox r = {10, 10, 103, 34};
    nt_swiz_checkbox_add(d, "keywords_checkbox", &r, 1, "Keywords", !st->use_cml,
                         nt_rapid_select_models_dbox_keyword_sw, "Use keywords to select models",
                         "");
    r = {120, 10, 230, 34};
    HuxT_Control *mod =
        nt_swiz_ctl_add(d, Hux_Ctl_Button_Create("keywords_mod", &r, 0, "Modify...",
                                                 nt_rapid_select_models_modify_keywords),
                        "Select the keywords to use", "");
    if (mod && st->use_cml) Hux_Ctl_Enable_Set(mod, 0);
    r = {10, 44, 103, 68};
    nt_swiz_checkbox_add(d, "cml_checkbox", &r, 1, "Model List", st->use_cml,
                         nt_rapid_select_models_dbox_cml_sw,
                         "Use a custom model list to select models", "");
    KelT_Textlist *lists =
        Kel_Tfile_Filtered_Name_List_Get(NTC_CML_FILE_KIND, NtI_Env_State_Ptr->tfile_filter);
    if (!lists) lists = Kel_Textlist_Create();
    // The popup needs at least one item to show. OK recognizes this entry and leaves the model
    // alone when it is the one chosen.
    if (lists && Kel_Textlist_Count(lists) == 0) Kel_Textlist_Append(lists, "NONE");
    r = {120, 44, 230, 68};
    HuxT_Control *pop =
        Hux_Ctl_Popup_Menu_Create("cml_popup", &r, 0, lists, 0, Kel_Textlist_Count(lists));
    if (pop && Hux_Dbox_Ctl_Add(d, pop) == 1) {
        // A list name that is not among the files found gives -1, and the popup is then left as it
        // was created.
        int at = st->use_cml ? Kel_Textlist_Line_Find(lists, st->cml_name) : -1;
        if (at >= 0) Hux_Ctl_Data_Set(pop, reinterpret_cast<void *>(intptr_t{at}));
        if (!st->use_cml) Hux_Ctl_Enable_Set(pop, 0);
    }
    Kel_Textlist_Destroy(lists);
    r = {w - 100, 78, w - 20, 102};
    HuxT_Control *ok = nt_swiz_ctl_add(
        d, Hux_Ctl_Button_Create("ok", &r, 0, "OK", nt_rapid_select_models_ok),
        "Accept changes for model selection", "");
    if (ok) Hux_Dbox_Ctl_Default_Set(d, ok);
    r = {w - 190, 78, w - 110, 102};
    nt_swiz_ctl_add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel",
                                             nt_rapid_select_models_cancel),
                    "Cancel changes for model selection", "");
    Hux_Dbox_Show(d);
    return 0;
}

namespace {
/* A click on a mode box: switches to that mode when the other one is on;
** the clicked box stays ticked either way. */
int mode_switch(HuxT_Control *ctl, int to_cml) {
    NtT_Rapid_Select_State *st = select_state(ctl);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    // The two boxes act as one choice: on a change the popup and the Modify button trade their
    // enabled state and the other box is cleared. Nothing reaches the model before OK, and edited
    // keywords stay in the browser record, so going to the list mode and back keeps them.
    if (st && st->use_cml != to_cml) {
        st->use_cml = to_cml;
        ctl_enable(d, "cml_popup", to_cml);
        check_set(d, to_cml ? "keywords_checkbox" : "cml_checkbox", 0);
        ctl_enable(d, "keywords_mod", !to_cml);
        Hux_Dbox_Refresh_Force(d);
    }
    // Done on both paths, so that a click on the box of the mode already on cannot leave both
    // boxes clear.
    check_set(d, to_cml ? "cml_checkbox" : "keywords_checkbox", 1);
    return 1;
}
} // namespace

extern "C" int nt_rapid_select_models_dbox_keyword_sw(HuxT_Control *ctl_ptr) {
    return mode_switch(ctl_ptr, 0);
}

extern "C" int nt_rapid_select_models_dbox_cml_sw(HuxT_Control *ctl_ptr) {
    return mode_switch(ctl_ptr, 1);
}

extern "C" int nt_rapid_select_models_modify_keywords(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_rapid_select_models_modify_keywords");
    NtT_Rapid_Select_State *st = select_state(ctl_ptr);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl_ptr);
    if (!st) return 0;
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    const int at[2] = {b.x2 + 2, b.y1};
    // The keyword dialog edits this dialog's own browser record and opens just to the right of it.
    // Its OK procedure marks the edit in the state, where the OK of this dialog looks for it
    // later.
    HuxT_Dbox *kd = nt_browser_keyword_dbox_create_generic(
        st->browser, nt_rapid_select_models_modify_keywords_ok, at);
    /* A dependant goes before this dialog, so the record outlives it. */
    if (kd) Hux_Dbox_Depend_Register(kd, d);
    return 0;
}

extern "C" int nt_rapid_select_models_modify_keywords_ok(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_rapid_select_models_modify_keywords_ok");
    HuxT_Dbox *kd = Hux_Ctl_Owner(ctl_ptr);
    // The parent and its state are fetched before the generic OK runs, so nothing is asked of the
    // keyword dialog after that call. A return other than 0 leaves keywords_changed as it was.
    HuxT_Dbox *parent = kd ? Hux_Dbox_Parent(kd) : nullptr;
    auto *st =
        parent ? static_cast<NtT_Rapid_Select_State *>(Hux_Dbox_State_Get(parent)) : nullptr;
    if (nt_browser_keyword_ok_generic(ctl_ptr) == 0 && st) st->keywords_changed = 1;
    return 0;
}

extern "C" int nt_rapid_select_models_ok(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_rapid_select_models_ok");
    NtT_Rapid_Select_State *st = select_state(ctl_ptr);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl_ptr);
    if (!st || !NtI_Model_Ptr) return 0;
    if (st->use_cml) {
        char chosen[NTC_RAPID_FIELD_BUFFER];
        nt_rapid_popup_str_get(d, "cml_popup", chosen);
        /* "NONE" stands for no list file at all: naming a list "NONE"
        ** would leave the model's selection pointing at nothing. */
        if (strcmp(chosen, "NONE") != 0 && strcasecmp(chosen, st->cml_name) != 0) {
            // Reached for a name that differs, letter case aside, from the one in cml_name.
            // Choosing the current list again thus skips both the write and the rebuilding of the
            // popups.
            Nt_Keywords_Cml_Name_Set(model_keywords(), chosen);
            nt_rapid_dbox_rehash();
        }
    } else if (st->keywords_changed || Nt_Keywords_Is_Cml(model_keywords())) {
        // Reached when keywords were edited, or when the model is still on a model list: then its
        // entry has to go even if no keyword was touched, or the model would stay in list mode.
        // The lines are exchanged inside the model's own textlist, so pointers to that list stay
        // good.
        Kel_Textlist_Lines_Dealloc(model_keywords());
        Kel_Textlist_Transfer(model_keywords(), st->browser->keywords);
        nt_rapid_dbox_rehash();
    }
    // Must come after the transfer, because it runs the state's destroy procedure, which releases
    // the browser record that held the new keywords.
    Hux_Dbox_Destroy(d);
    return 0;
}

extern "C" int nt_rapid_select_models_cancel(HuxT_Control *ctl_ptr) {
    KEL_FN("nt_rapid_select_models_cancel");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl_ptr));
    return 0;
}

extern "C" int nt_rapid_select_models_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_rapid_select_models_state_destroy");
    auto *st = static_cast<NtT_Rapid_Select_State *>(Hux_Dbox_State_Get(dbox_ptr));
    if (!st) return 1;
    nt_browser_state_destroy(st->browser);
    // Detached before the memory is freed, so a later lookup through select_state yields null
    // instead of a stale pointer.
    Hux_Dbox_State_Set(dbox_ptr, nullptr);
    Kel_Free_Memory(st);
    return 1;
}

/* ========================================================================
** Model popups
*/
extern "C" int nt_rapid_model_popup_flags(const NtT_Rapid_Template_Popup_Mft *p) {
    // Builds the flags for the model list query from a popup's kinds and subtype. Either kind may
    // match, and a node match is taken before a link match. A node popup gives 0x6 for subtype 1
    // and 0x1e otherwise; a link popup gives 0x41 for subtype 3 and 0x1e1 for a subtype without a
    // case. Zero means neither, and nt_rapid_rehash then offers just "NONE".
    auto node = [](int k) { return k == 6 || k == 49; };
    auto link = [](int k) { return k == 50 || k == 51; };
    if (node(p->model_kind) || node(p->derived_kind))
        return 0x2 | (p->subtype == 1 ? 0x4 : 0x4 | 0x8 | 0x10);
    if (!link(p->model_kind) && !link(p->derived_kind)) return 0;
    switch (p->subtype) {
    case 1: return 0x1 | 0x20 | 0x40;
    case 2: return 0x1 | 0x20;
    case 3: return 0x1 | 0x40;
    case 4: return 0x1 | 0x100;
    case 5: return 0x1 | 0x80;
    default: return 0x1 | 0x20 | 0x40 | 0x80 | 0x100;
    }
}

// Brings the popups in line with a changed model selection. The search ends at the first dialog
// found shown, and hidden ones are not touched. A null ring_dbox is taken as a sign that the
// dialogs do not exist yet.
extern "C" void nt_rapid_dbox_rehash(void) {
    KEL_FN("nt_rapid_dbox_rehash");
    NtT_Rapid_Data *r = NtI_Rapid_Data_Ptr;
    if (!r || !r->ring_dbox) return;
    struct Pair {
        HuxT_Dbox *d;
        NtT_Rapid_Template_Dbox *desc;
    };
    const Pair pairs[] = {{r->ring_dbox, &NtI_Rapid_Ring_Dbox}, {r->star_dbox, &NtI_Rapid_Star_Dbox},
                          {r->bus_dbox, &NtI_Rapid_Bus_Dbox},   {r->tree_dbox, &NtI_Rapid_Tree_Dbox},
                          {r->full_dbox, &NtI_Rapid_Full_Dbox}, {r->rand_dbox, &NtI_Rapid_Rand_Dbox},
                          {r->unco_dbox, &NtI_Rapid_Unco_Dbox}};
    for (const Pair &p : pairs) {
        if (p.d && Hux_Dbox_Is_Shown(p.d)) {
            nt_rapid_rehash(p.d, p.desc);
            return;
        }
    }
}

extern "C" void nt_rapid_rehash(HuxT_Dbox *dp, NtT_Rapid_Template_Dbox *desc) {
    KEL_FN("nt_rapid_rehash");
    for (int i = 0; dp && i < desc->model_popup_count; i++) {
        const NtT_Rapid_Template_Popup_Mft &p = desc->model_popups[i];
        HuxT_Control *pop = Hux_Dbox_Ctl_Get(dp, p.name);
        if (!pop) continue;
        int flags = nt_rapid_model_popup_flags(&p);
        KelT_Textlist *items = Kel_Textlist_Create();
        if (flags && items) items = Nt_Cml_Model_List_Query(model_keywords(), flags, items);
        // Without a list this popup keeps its old items, and the loop goes on with the next one.
        if (!items) continue;
        // The head entry goes in before the search, so index 0 is "NONE" and a found index already
        // counts it: with NONE, a, b and b current, at is 2. The current text has to be read
        // before the new items replace the old ones.
        Kel_Textlist_Insert_Head(items, "NONE");
        char current[NTC_RAPID_FIELD_BUFFER];
        nt_rapid_popup_str_get(dp, p.name, current);
        int at = Kel_Textlist_Line_Find(items, current);
        Hux_Ctl_Popup_Items_Set(pop, items, at >= 0 ? at : 0);
        // The former choice is gone and the popup fell back to "NONE", so its selection procedure
        // is run as if the user had picked that. Otherwise a type popup that depends on it would
        // go on offering the types of the old model.
        if (at < 0 && p.proc) p.proc(pop);
        Kel_Textlist_Destroy(items);
    }
}

/* ========================================================================
** Type popups
*/
extern "C" KelT_Textlist *nt_rapid_link_model_select_type_avail_tl(const char *name) {
    KelT_Textlist *l = Kel_Textlist_Create();
    if (!l) return nullptr;
    if (!name || strcmp(name, "NONE") == 0) {
        Kel_Textlist_Append(l, "NONE");
        return l;
    }
    char simplex[OBJC_TEXT_SIZE] = "", duplex[OBJC_TEXT_SIZE] = "", bus[OBJC_TEXT_SIZE] = "",
         tap[OBJC_TEXT_SIZE] = "";
    // A non-empty icon name is the sign that the model has that form. Bus and tap names are
    // fetched but not offered, so a model with neither of the other two gives an empty list. The
    // ring and randomized mesh generators compare the chosen text with "Simplex", so the spelling
    // must agree.
    nt_link_model_data_icon_names_get(name, simplex, duplex, bus, tap, nullptr, nullptr);
    if (simplex[0]) Kel_Textlist_Append(l, "Simplex");
    if (duplex[0]) Kel_Textlist_Append(l, "Duplex");
    return l;
}

extern "C" KelT_Textlist *nt_rapid_node_model_select_type_avail_tl(const char *name) {
    KelT_Textlist *l = Kel_Textlist_Create();
    if (!l) return nullptr;
    if (!name || strcmp(name, "NONE") == 0) {
        Kel_Textlist_Append(l, "NONE");
        return l;
    }
    char fixed[OBJC_TEXT_SIZE] = "", mobile[OBJC_TEXT_SIZE] = "", sat[OBJC_TEXT_SIZE] = "";
    // As for links, a form is offered when its icon name is not empty. The unconnected net's OK
    // compares the chosen text with "Fixed" and "Mobile" to pick the creation call, so these words
    // must match there.
    nd_model_data_icon_names_get(name, fixed, mobile, sat, nullptr, nullptr);
    if (fixed[0]) Kel_Textlist_Append(l, "Fixed");
    if (mobile[0]) Kel_Textlist_Append(l, "Mobile");
    if (sat[0]) Kel_Textlist_Append(l, "Satellite");
    return l;
}

namespace {
int type_popup_fill(HuxT_Dbox *d, const char *model_popup, const char *type_popup,
                    KelT_Textlist *(*types)(const char *)) {
    if (!d) return 1;
    char model[NTC_RAPID_FIELD_BUFFER];
    nt_rapid_popup_str_get(d, model_popup, model);
    KelT_Textlist *l = types(model);
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, type_popup);
    // Item 0 is selected, so the order of the appends above sets the default: a link model with
    // both forms starts on "Simplex". The list made by types belongs to this function, which
    // destroys it once the popup has been filled.
    if (c && l) Hux_Ctl_Popup_Items_Set(c, l, 0);
    Kel_Textlist_Destroy(l);
    return 1;
}
} // namespace

// The dialog comes from the shared rapid data and not from the control, which is why the argument
// can be ignored here and in the two procedures below.
extern "C" int nt_rapid_ring_link_model_select(HuxT_Control *) {
    return type_popup_fill(NtI_Rapid_Data_Ptr->ring_dbox, "link model", "link_type",
                           nt_rapid_link_model_select_type_avail_tl);
}
extern "C" int nt_rapid_rand_link_model_select(HuxT_Control *) {
    return type_popup_fill(NtI_Rapid_Data_Ptr->rand_dbox, "link model", "link_type",
                           nt_rapid_link_model_select_type_avail_tl);
}
extern "C" int nt_rapid_unco_node_model_select(HuxT_Control *) {
    return type_popup_fill(NtI_Rapid_Data_Ptr->unco_dbox, "node model", "node_type",
                           nt_rapid_node_model_select_type_avail_tl);
}

/* ========================================================================
** Bus orientation
*/
namespace {
// Makes the two orientation boxes act as one choice and enables the placement boxes that go with
// it: top and bottom for a horizontal bus, left and right for a vertical one. Ticks in the
// disabled pair are kept, as nt_rapid_bus_ok looks at the pair of the chosen orientation.
int orientation(int horizontal) {
    HuxT_Dbox *d = NtI_Rapid_Data_Ptr ? NtI_Rapid_Data_Ptr->bus_dbox : nullptr;
    if (!d) return 1;
    for (const char *n : {"c_left", "c_right"}) {
        ctl_enable(d, n, !horizontal);
        if (HuxT_Control *c = Hux_Dbox_Ctl_Get(d, n)) Hux_Ctl_Refresh(c);
    }
    for (const char *n : {"c_top", "c_bot"}) {
        ctl_enable(d, n, horizontal);
        if (HuxT_Control *c = Hux_Dbox_Ctl_Get(d, n)) Hux_Ctl_Refresh(c);
    }
    check_set(d, horizontal ? "c_vert" : "c_horiz", 0);
    check_set(d, horizontal ? "c_horiz" : "c_vert", 1);
    return 1;
}
} // namespace

extern "C" int nt_rapid_bus_horiz_select(HuxT_Control *) { return orientation(1); }
extern "C" int nt_rapid_bus_vert_select(HuxT_Control *) { return orientation(0); }
