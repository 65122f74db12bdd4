/*
** Object palette contents: the palette state record, its icon infos (the
** three subnet icons, and per node or link model one icon per object kind
** the model has an icon for), built from the models whose keywords match
** the palette's keywords or from the custom model list they name, and the
** list of every keyword the models carry.
*/
#include <stdio.h>
#include <strings.h>

#include <string>

#include "nt_int.h"

// Fills and empties the NtT_Browser record behind a palette. nt_browser_state_build creates the
// icon lists with the subnet icons in them, then takes the custom list path or the keyword path,
// depending on the record's keywords. Both paths collect model names in the record's cml and pass
// them to the node and link icon functions, which look up a model's icon names and leave the
// sorted insertion to nt_browser_icon_info_add. An icon info carries its object kind as a
// separately allocated int, which is later read back from the control. nt_browser_state_reset
// releases what a build made and has to come before another build on the same record.
KelT_Catmem_Desc *NtI_Browser_Desc = nullptr;

namespace {

const int kNodeKind = 6, kDerivNodeKind = 49, kLinkKind = 50, kDerivLinkKind = 51;

// Indexed by object kind, 0 to 9, so the row order must follow the NtC_Icon_ values. A label is a
// format with one %s for the model name; the subnet rows have none because model_icons_add is
// called for node and link kinds only.
struct Kind_Text {
    const char *std_icon;
    const char *label; /* when a model's icons would look alike */
};
const Kind_Text kKinds[10] = {{"fixed_comm", "%s (fix)"},   {"mobile_comm", "%s (mob)"},
                              {"sat_comm", "%s (sat)"},     {"simp_pt_lk", "%s (simplex)"},
                              {"dup_pt_lk", "%s (duplex)"}, {"bus_lk", "%s (bus)"},
                              {"bus_tap", "%s (tap)"},      {"subnet", nullptr},
                              {"subnet (mobile)", nullptr}, {"subnet (satellite)", nullptr}};

struct Subnet_Icon {
    int kind;
    const char *name, *doc, *tooltip;
};
const Subnet_Icon kSubnets[3] = {
    {NtC_Icon_Subnet_Fix, "subnet", "nt_fixed_subnet", "fixed subnet"},
    {NtC_Icon_Subnet_Mob, "subnet (mobile)", "nt_mobile_subnet", "mobile subnet"},
    {NtC_Icon_Subnet_Sat, "subnet (satellite)", "nt_satellite_subnet", "satellite subnet"}};

// An empty name is like nothing, not even another empty one, so two kinds without an icon do not
// force labels on the rest.
bool same_icon(const char *a, const char *b) { return a[0] && strcasecmp(a, b) == 0; }

/* Adds one icon per non-empty icon name of the model, kinds first_kind on;
** labelled with the kind when any two of the names are alike. */
void model_icons_add(KelT_Ll_Desc *list, int first_kind, int count, const char *model,
                     char icons[][OBJC_TEXT_SIZE], const char *doc, const char *tooltip) {
    // One matching pair labels all of the model's icons: with "pc", "PC" and "dish" for a node
    // model m, the labels become "m (fix)", "m (mob)" and "m (sat)", although the third icon is
    // distinct.
    bool alike = false;
    for (int i = 0; i < count; i++)
        for (int j = i + 1; j < count; j++) alike = alike || same_icon(icons[i], icons[j]);
    for (int i = 0; i < count; i++) {
        // Skipped rather than compacted: the position i is also the offset from first_kind, so a
        // model with only a third node icon still gets the satellite kind.
        if (!icons[i][0]) continue;
        char label[NTC_BROWSER_TEXT_SIZE];
        if (alike) snprintf(label, sizeof label, kKinds[first_kind + i].label, model);
        else snprintf(label, sizeof label, "%s", model);
        nt_browser_icon_info_add(list, first_kind + i, model, icons[i], label, doc, tooltip);
    }
}

/* The names of the files of the two kinds, the first kind's first, sorted
** case-insensitively (a name of both kinds stands twice). */
KelT_Textlist *model_names(int first_kind, int second_kind) {
    KelT_Textlist *all = Kel_Textlist_Create();
    if (!all) return nullptr;
    for (int kind : {first_kind, second_kind}) {
        KelT_Textlist *names = Kel_Tfile_Name_List(kind);
        for (int i = 0; names && i < names->count; i++)
            Kel_Textlist_Append(all, Kel_Textlist_Line_Get(names, i));
        Kel_Textlist_Destroy(names);
    }
    Kel_Textlist_Sort(all, Kel_String_Order_Case_Insens);
    return all;
}

/* One family of a keyword build: the progress bar over the names, the
** matching names into out and their icons added; the count matched. */
int keyword_scan(NtT_Browser *b, const char *bar, int first_kind, int second_kind,
                 int (*match)(const KelT_Textlist *, const char *), KelT_Textlist *out,
                 void (*icons_add)(NtT_Browser *, const char *)) {
    KelT_Textlist *names = model_names(first_kind, second_kind);
    int n = names ? names->count : 0, found = 0;
    // Long scans advance the bar in about twenty steps, short ones name by name: 100 names give a
    // step of 5, 60 names a step of 1.
    int step = n > 60 ? n / 20 : 1;
    Hux_Progress_Bar_Start(bar, n);
    for (int i = 0; i < n; i++) {
        if ((i + 1) % step == 0) Hux_Progress_Bar_Advance(step);
        const char *name = Kel_Textlist_Line_Get(names, i);
        if (match(b->keywords, name)) {
            Kel_Textlist_Append(out, name);
            // Counts matching models, not icons: a model whose icon lookup fails adds nothing to
            // the palette but is still in out and in the count.
            found++;
            icons_add(b, name);
        }
    }
    // Covers the names after the last full step: 65 names at step 3 advance 21 times in the loop,
    // to 63.
    Hux_Progress_Bar_Advance(step);
    Hux_Progress_Bar_End();
    Kel_Textlist_Destroy(names);
    return found;
}

} // namespace

/* ========================================================================
** Icon infos
*/
extern "C" void nt_browser_icon_list_destroy(KelT_Ll_Desc *icon_info_lptr) {
    for (int i = 0; icon_info_lptr && i < icon_info_lptr->count; i++) {
        auto *info = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(icon_info_lptr, i));
        // The kind is freed apart from its info, and first, since the pointer to it is read from
        // the info.
        Kel_Free_Memory(info->client_state);
        Hux_Icon_Info_Destroy(info);
    }
    Kel_Ll_Destroy(icon_info_lptr);
}

// Compares control names, which for models are the model names without the kind label, so "m
// (fix)" and "m (sat)" order as equal. The sign is the reverse of strcmp: -1 means that the first
// element comes after the second.
extern "C" int nt_browser_icon_info_order(const void *elem_a, const void *elem_b) {
    auto *a = static_cast<const HuxT_Icon_Info *>(elem_a);
    auto *b = static_cast<const HuxT_Icon_Info *>(elem_b);
    return Kel_String_Order_Case_Insens(a->control_name, b->control_name);
}

// Inserts one icon in order. On a null list, a kind outside 0 to 9 or a failed allocation the list
// stays as it was and the caller is not told.
extern "C" void nt_browser_icon_info_add(KelT_Ll_Desc *icon_info_lptr, int obj_type,
                                         const char *control_name, const char *icon_name,
                                         const char *display_name, const char *doc_file,
                                         const char *tooltip) {
    KEL_FN("nt_browser_icon_info_add");
    if (!icon_info_lptr || obj_type < 0 || obj_type > 9) return;
    // On the heap because it becomes the info's client state and must live as long as the info;
    // nt_browser_icon_list_destroy frees it.
    int *kind = static_cast<int *>(Kel_Alloc_Memory(sizeof(int)));
    if (!kind) return;
    *kind = obj_type;
    HuxT_Icon_Info *info = Hux_Icon_Info_Create(control_name, icon_name, display_name,
                                                kKinds[obj_type].std_icon, tooltip, doc_file, kind);
    if (!info) {
        Kel_Free_Memory(kind);
        return;
    }
    /* After the last info that orders before or with it: the icons of one
    ** model stay together, in the order they were added. */
    int pos = icon_info_lptr->count;
    // Walks back from the tail: adding b to a, c moves past c (order -1), stops at a and inserts
    // at position 1.
    while (pos > 0 &&
           nt_browser_icon_info_order(Kel_Ll_Position_N(icon_info_lptr, pos - 1), info) == -1)
        pos--;
    // The list did not take the info, so both allocations are still owned here.
    if (Kel_Ll_Insert_Position(icon_info_lptr, info, pos) == -1) {
        Kel_Free_Memory(kind);
        Hux_Icon_Info_Destroy(info);
    }
}

// Gives a copied info an int of its own, so that freeing one info's client state does not take the
// kind from the other. A null source or a failed allocation gives null, which nt_browser_ctl_kind
// reports as -1.
extern "C" void *nt_browser_icon_info_state_dup(void *src_state_ptr) {
    if (!src_state_ptr) return nullptr;
    int *kind = static_cast<int *>(Kel_Alloc_Memory(sizeof(int)));
    if (kind) *kind = *static_cast<int *>(src_state_ptr);
    return kind;
}

// -1 lies outside the kinds that nt_browser_icon_info_add accepts, so a control without data
// cannot be mistaken for an icon of some kind.
extern "C" int nt_browser_ctl_kind(HuxT_Control *icon_ctl_ptr) {
    auto *kind = static_cast<int *>(Hux_Ctl_Data_Get(icon_ctl_ptr));
    return kind ? *kind : -1;
}

extern "C" void nt_browser_state_node_icons_add(NtT_Browser *browser, const char *model_name) {
    KEL_FN("nt_browser_state_node_icons_add");
    // The slots must stand in the order of the node kinds, fixed, mobile, satellite, because
    // model_icons_add turns the position into the kind. They start empty so that a slot the lookup
    // leaves alone yields no icon.
    char icons[3][OBJC_TEXT_SIZE] = {"", "", ""};
    char doc[OBJC_TEXT_SIZE] = "", tooltip[OBJC_TEXT_SIZE] = "";
    if (nd_model_data_icon_names_get(model_name, icons[0], icons[1], icons[2], doc, tooltip) == -1)
        return;
    model_icons_add(browser->node_icons, NtC_Icon_Fix, 3, model_name, icons, doc, tooltip);
}

extern "C" void nt_browser_state_link_icons_add(NtT_Browser *browser, const char *model_name) {
    KEL_FN("nt_browser_state_link_icons_add");
    // Same rule for the link kinds: simplex, duplex, bus, tap.
    char icons[4][OBJC_TEXT_SIZE] = {"", "", "", ""};
    char doc[OBJC_TEXT_SIZE] = "", tooltip[OBJC_TEXT_SIZE] = "";
    if (nt_link_model_data_icon_names_get(model_name, icons[0], icons[1], icons[2], icons[3], doc,
                                          tooltip) == -1)
        return;
    model_icons_add(browser->link_icons, NtC_Icon_Simplex, 4, model_name, icons, doc, tooltip);
}

/* ========================================================================
** Building the state
*/
extern "C" KelT_Catmem_Desc *nt_browser_desc_get(void) {
    // Registered on first use and kept, so later calls share one descriptor.
    if (!NtI_Browser_Desc)
        NtI_Browser_Desc = Kel_Catmem_Register("model palette", sizeof(NtT_Browser));
    return NtI_Browser_Desc;
}

// Expects the icon lists and the keywords to be in place, as nt_browser_state_build leaves them.
extern "C" void nt_browser_state_create_from_keywords(NtT_Browser *browser) {
    KEL_FN("nt_browser_state_create_from_keywords");
    if (nd_model_mdl_data_cache_empty())
        Hux_Msg(2, "Building node and link model list.", "This may take a moment.", "");
    browser->cml = Nt_Cml_Create();
    if (!browser->cml) return; /* only the subnet icons */
    // Stays off across both scans; a return added between here and Kel_Tfile_Reorder_On would
    // leave it off.
    Kel_Tfile_Reorder_Off();
    // The matching names go into the cml as well, so the record holds its model names in the same
    // place whichever path built it.
    int nodes = keyword_scan(browser, "Processing Node Models", kDerivNodeKind, kNodeKind,
                             nt_browser_node_keys_match, browser->cml->node_list,
                             nt_browser_state_node_icons_add);
    int links = keyword_scan(browser, "Processing Link Models", kDerivLinkKind, kLinkKind,
                             nt_browser_link_keys_match, browser->cml->link_list,
                             nt_browser_state_link_icons_add);
    Kel_Tfile_Reorder_On();
    char l1[NTC_BROWSER_TEXT_SIZE], l2[NTC_BROWSER_TEXT_SIZE];
    snprintf(l1, sizeof l1, "%d matching node models found.", nodes);
    snprintf(l2, sizeof l2, "%d matching link models found.", links);
    Hux_Msg(2, l1, l2, "");
}

extern "C" void nt_browser_state_create_from_cml(NtT_Browser *browser_ptr) {
    KEL_FN("nt_browser_state_create_from_cml");
    NtT_Browser *b = browser_ptr;
    b->cml = Nt_Cml_Create();
    if (!b->cml) return;
    // Nt_Keywords_Cml_Name_Get takes no size and writes up to this many bytes, so the buffer must
    // not be smaller.
    char requested[KELC_TFILE_NAME_MAX + 1];
    Nt_Keywords_Cml_Name_Get(b->keywords, requested);
    KelT_File *f = Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, requested);
    if (!f) {
        // The requested list does not open: fall back on the first list that the environment's
        // filter lets through, if there is one.
        KelT_Textlist *offered = Kel_Tfile_Filtered_Name_List_Get(
            NTC_CML_FILE_KIND, NtI_Env_State_Ptr ? NtI_Env_State_Ptr->tfile_filter : nullptr);
        const char *first = Kel_Textlist_Line_Get(offered, 0);
        if (first) f = Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, first);
        if (f) {
            char line[NTC_BROWSER_TEXT_SIZE];
            snprintf(line, sizeof line, "Opening (%s) instead.", first);
            Hux_Msg(3, "Unable to open custom model list", requested, line);
            // The keywords now name the list that was really opened, so a later build from them
            // asks for that one. If it bears the open model's own name, it is stored as
            // "(private)".
            Nt_Keywords_Cml_Name_Set(b->keywords, first);
        } else {
            Hux_Msg(3, "Unable to open custom model list", requested, "");
        }
        // Only now, since first points into this list and is used up to here.
        Kel_Textlist_Destroy(offered);
        if (!f) return; /* only the subnet icons */
    }
    int rc = Nt_Cml_Read(f, b->cml);
    Kel_Tfile_Close(f);
    // Names read before the error remain in the cml but get no icons; Nt_Cml_Model_List_Query, by
    // contrast, still uses such names.
    if (rc != 1) {
        char line[NTC_BROWSER_TEXT_SIZE];
        snprintf(line, sizeof line, "Custom model list (%s):", requested);
        Hux_Msg(2, line, "Error, invalid file format.", "");
        return;
    }
    // Before the icons, so that names whose model file is gone are never looked up.
    Nt_Cml_Prune_Invalid(b->cml);
    for (int i = 0; i < b->cml->node_list->count; i++)
        nt_browser_state_node_icons_add(b, Kel_Textlist_Line_Get(b->cml->node_list, i));
    for (int i = 0; i < b->cml->link_list->count; i++)
        nt_browser_state_link_icons_add(b, Kel_Textlist_Line_Get(b->cml->link_list, i));
}

// Overwrites the three list pointers without freeing them, so the record must be new or reset.
extern "C" void nt_browser_state_lists_init(NtT_Browser *browser_ptr) {
    NtT_Browser *b = browser_ptr;
    b->node_icons = Kel_Ll_Create();
    b->link_icons = Kel_Ll_Create();
    b->subnet_icons = Kel_Ll_Create();
    for (const Subnet_Icon &s : kSubnets)
        nt_browser_icon_info_add(b->subnet_icons, s.kind, s.name, s.name, s.name, s.doc, s.tooltip);
}

extern "C" void nt_browser_state_build(NtT_Browser *browser_ptr) {
    KEL_FN("nt_browser_state_build");
    NtT_Browser *b = browser_ptr;
    // First, because both builders may return early, and the palette then still has its subnet
    // icons.
    nt_browser_state_lists_init(b);
    if (!b->keywords) b->keywords = Kel_Textlist_Create();
    if (Nt_Keywords_Is_Cml(b->keywords)) nt_browser_state_create_from_cml(b);
    else nt_browser_state_create_from_keywords(b);
}

// Destroys the keywords too: to rebuild with the same ones, the caller must keep a copy and set it
// before the build. Entries of an open keyword dialog are left alone.
extern "C" void nt_browser_state_reset(NtT_Browser *browser) {
    KEL_FN("nt_browser_state_reset");
    if (!browser) return;
    Nt_Cml_Destroy(browser->cml);
    browser->cml = nullptr;
    nt_browser_icon_list_destroy(browser->node_icons);
    nt_browser_icon_list_destroy(browser->link_icons);
    nt_browser_icon_list_destroy(browser->subnet_icons);
    browser->node_icons = browser->link_icons = browser->subnet_icons = nullptr;
    Kel_Textlist_Destroy(browser->keywords);
    browser->keywords = nullptr;
}

extern "C" void nt_browser_state_destroy(void *state_ptr) {
    KEL_FN("nt_browser_state_destroy");
    auto *b = static_cast<NtT_Browser *>(state_ptr);
    if (!b) return;
    nt_browser_state_reset(b);
    // Not part of the reset, so they are released here, before the record that holds them.
    nt_browser_keyword_entries_free(b->keyword_entries);
    Kel_Unimem_Free(b);
}

/* ========================================================================
** Every keyword of every model
*/
extern "C" KelT_Textlist *nt_browser_get_keywords(void) {
    // The result is sorted, free of duplicates when case is ignored, and the caller's to destroy.
    KEL_FN("nt_browser_get_keywords");
    KelT_Textlist *out = Kel_Textlist_Create();
    if (!out) return nullptr;
    struct Family {
        int first, second;
        int (*read)(const char *, KelT_Textlist *);
    };
    const Family families[2] = {{kNodeKind, kDerivNodeKind, nd_model_read_keywords},
                                {kLinkKind, kDerivLinkKind, nt_link_model_read_keywords}};
    KelT_Textlist *words = Kel_Textlist_Create();
    for (const Family &f : families) {
        KelT_Textlist *names = Kel_Textlist_Create();
        for (int kind : {f.first, f.second}) {
            KelT_Textlist *some = Kel_Tfile_Name_List(kind);
            for (int i = 0; some && i < some->count; i++)
                Kel_Textlist_Append(names, Kel_Textlist_Line_Get(some, i));
            Kel_Textlist_Destroy(some);
        }
        // From the last name back, which decides the spelling kept: if the last model has "WLAN"
        // and an earlier one "Wlan", the list gets "WLAN". Node models are read before link
        // models, so their spelling wins over a link model's.
        for (int i = names ? names->count - 1 : -1; words && i >= 0; i--) {
            // One list serves for all models; emptying it also drops whatever a failed read left
            // behind.
            Kel_Textlist_Lines_Dealloc(words);
            if (f.read(Kel_Textlist_Line_Get(names, i), words) == -1) continue;
            for (int w = 0; w < words->count; w++) {
                const char *word = Kel_Textlist_Line_Get(words, w);
                if (word[0] && Kel_Textlist_Line_Find_Case_Insens(out, word) < 0)
                    Kel_Textlist_Insert_Ordered(out, word, Kel_String_Order_Case_Insens);
            }
        }
        Kel_Textlist_Destroy(names);
    }
    Kel_Textlist_Destroy(words);
    return out;
}
