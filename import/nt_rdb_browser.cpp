/*
** The question and answer browser: the part of a project's database that
** belongs to the scenario's last import, as a tree of elements coloured by
** what still needs an answer (red), what holds such an element below it
** (yellow) and the rest (green); its filters, the selection for the group
** assignment, the inspector on a right click, and OK, which writes the
** database whole and offers to import again.
*/
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "nt_import.h"
#include "nt_rdb.h"

// Indexed by NtT_RDb_Node_Color when icon names are built, so the order must follow the enum: 0
// green, 1 red, 2 yellow.
const char *const NtI_RDb_Node_Color_Strings[3] = {"green", "red", "yellow"};

namespace {

/* Offsets of the advanced options. */
const int kAdvancedShift = 5000; /* to the right while hidden */
const int kButtonsShift = 70;    /* the buttons up while hidden */

// The first four positions pick a row of the table in nt_rdb_browser_filter_apply, so the order
// here and there must match. "Advanced" is also compared by its text in filter_action.
const char *const kFilters[] = {"All", "Needs Attention", "Required", "User-specified", "Advanced"};
// yes_no_filter compares the first two texts literally; any other text, "Don't Care" included,
// counts as no filter (-1).
const char *const kYesNo[] = {"Yes", "No", "Don't Care"};
// These and kButtons must match the control names given in nt_rdb_browser_create: a name that is
// not found is skipped without a message and would simply not move.
const char *const kAdvancedCtls[] = {"advanced_text", "changed_text", "changed",
                                     "needs_response_text", "needs_response"};
const char *const kButtons[] = {"ok", "cancel", "group"};


NtT_RDb_Node_State *node_state(HuxT_Tree_Node *node) {
    return static_cast<NtT_RDb_Node_State *>(Hux_Tree_Node_State_Get(node));
}

HuxT_Icon *icon_of(const std::string &name) {
    HuxT_Icon *icon = Hux_Find_Icon(name.c_str(), 0);
    return icon ? icon : Hux_Icon_Register(name.c_str(), 16, 16);
}

// The name is built from what the node state holds now, so colour and selected must be set before
// the call. A selected red node gets "<type>_red_check".
void icons_refresh(HuxT_Tree_Node *node) {
    NtT_RDb_Node_State *ns = node_state(node);
    std::string name = std::string(Jor_Response_Type_As_String(ns->element->get_entry()->get_type())) + "_" +
                       NtI_RDb_Node_Color_Strings[ns->color] + (ns->selected ? "_check" : "");
    HuxT_Icon *icon = icon_of(name);
    Hux_Tree_Node_Icons_Set(node, icon, icon);
}

// A node owns its state record but not the element in it: that belongs to the response tree and
// outlives every rebuild of the control.
void node_state_destroy(void *state) { Kel_Unimem_Free(state); }

void node_left(HuxT_Control *tree, HuxT_Tree_Node *node);
void node_right(HuxT_Control *tree, HuxT_Tree_Node *node);

/* A green node of the element; a branch when the element has children. */
HuxT_Tree_Node *node_create(Jor_Response_Tree_Node *element) {
    // The record comes zero-filled, so a new node starts unselected. This fits
    // nt_rdb_browser_filter_apply, which empties the selection list whenever it makes new nodes.
    auto *ns = static_cast<NtT_RDb_Node_State *>(nt_rdb_alloc("Response Db node state", sizeof(NtT_RDb_Node_State)));
    if (!ns) return nullptr;
    ns->element = element;
    ns->color = NtC_RDb_Green;
    HuxT_Tree_Node *node = Hux_Tree_Node_Create(element->get_name(), node_left, node_right, nullptr, nullptr,
                                                nullptr, node_state_destroy, nullptr, nullptr, ns,
                                                element->num_children() > 0 ? 4 : 0);
    // Without a node nothing will call node_state_destroy, so the record is freed here.
    if (!node) {
        Kel_Unimem_Free(ns);
        return nullptr;
    }
    icons_refresh(node);
    return node;
}

NtT_RDb_Edit_State *state_of_ctl(HuxT_Control *ctl) { return nt_rdb_browser_state(Hux_Ctl_Owner(ctl)); }

/* The popup's filter value: "Yes" 1, "No" 0, anything else -1. */
int yes_no_filter(HuxT_Dbox *browser, const char *popup) {
    const char *t = Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(browser, popup));
    if (t && std::strcmp(t, "Yes") == 0) return 1;
    if (t && std::strcmp(t, "No") == 0) return 0;
    return -1;
}

// Must follow every change of the selection list, or the button would not match what there is to
// assign.
void group_enable(NtT_RDb_Edit_State *st) {
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(st->browser, "group"), st->selection->count > 0);
}

/* Selects or deselects the node and every node below it: each one's flag
** and "_check" icon, and the selection list in one pass. */
void selection_set(NtT_RDb_Edit_State *st, HuxT_Tree_Node *node, int selected) {
    std::vector<HuxT_Tree_Node *> changed; /* nodes whose flag changes */
    std::pair<std::vector<HuxT_Tree_Node *> *, int> how{&changed, selected};
    Hux_Tree_Node_Map(
        node,
        [](HuxT_Tree_Node *n, void *client) {
            auto *h = static_cast<std::pair<std::vector<HuxT_Tree_Node *> *, int> *>(client);
            NtT_RDb_Node_State *ns = node_state(n);
            // Only nodes that really change are collected, which keeps the list free of
            // duplicates. With child A selected already, selecting its parent P with children A
            // and B adds only P and B.
            if ((ns->selected != 0) == (h->second != 0)) return;
            ns->selected = h->second;
            icons_refresh(n);
            h->first->push_back(n);
        },
        &how);
    KelT_Ll_Desc *sel = st->selection;
    if (selected) {
        Kel_Ll_Reserve(sel, sel->count + static_cast<int>(changed.size()));
        for (HuxT_Tree_Node *n : changed) Kel_Ll_Append_Tail(sel, n);
        return;
    }
    // The set makes deselecting one pass over the list instead of a search for each node; the
    // nodes that stay keep their order.
    std::unordered_set<void *> gone(changed.begin(), changed.end());
    std::vector<void *> kept; /* the selection without the nodes deselected */
    for (int i = 0; i < sel->count; i++)
        if (!gone.count(Kel_Ll_Position_N(sel, i))) kept.push_back(Kel_Ll_Position_N(sel, i));
    Kel_Ll_Clear(sel);
    for (void *n : kept) Kel_Ll_Append_Tail(sel, n);
}

void node_left(HuxT_Control *tree, HuxT_Tree_Node *node) {
    NtT_RDb_Edit_State *st = state_of_ctl(tree);
    if (!st) return;
    // The clicked node's own flag decides for the whole branch: a click on an unselected parent
    // selects everything below it, children selected before included.
    selection_set(st, node, node_state(node)->selected ? 0 : 1);
    group_enable(st);
    Hux_Ctl_Refresh(tree);
}

void node_right(HuxT_Control *tree, HuxT_Tree_Node *node) {
    NtT_RDb_Edit_State *st = state_of_ctl(tree);
    if (!st) return;
    // The pointer in the state keeps the browser to one inspector: a later right click loads the
    // new node into the open one.
    if (!st->inspector) {
        st->inspector = nt_response_db_inspector(st);
        if (!st->inspector) return;
        Hux_Dbox_Show(st->inspector);
    }
    nt_response_db_inspector_update(st->inspector, node);
}

// The bounds are the same each time, so the tree made by a filter change takes the place of the
// one it replaces.
HuxT_Control *tree_ctl_create(HuxT_Tree_Node *root, int extra) {
    HuxT_Bbox r{10, 10, 490, 370};
    return Hux_Ctl_Tree_Create("tree", &r, root, 0x860 | (extra ? 0x8 : 0));
}

// Choosing an entry takes effect at once. The advanced controls are shown or hidden first, then
// the tree is made anew from the popups' values.
int filter_action(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    const char *t = Hux_Ctl_Popup_Current_Text(ctl);
    nt_rdb_browser_advanced_show(d, t && std::strcmp(t, "Advanced") == 0);
    nt_rdb_browser_filter_apply(d);
    return 1;
}

// Shared by the "Reapply Filter" button and the two advanced popups. The values of those popups
// count only while the filter popup stands on "Advanced".
int reapply_action(HuxT_Control *ctl) {
    nt_rdb_browser_filter_apply(Hux_Ctl_Owner(ctl));
    return 1;
}

/* The platform whose import OK offers to run. */
NtT_Import_Type ok_import_type = 0;
void ok_import_yes() {
    if (ok_import_type == 0) nt_import();
    else nt_pelso_import();
}

int ok_action(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    NtT_RDb_Edit_State *st = nt_rdb_browser_state(d);
    if (!st) return 1;
    // Copied before Hux_Dbox_Destroy, since the state it comes from is freed with the dialog.
    ok_import_type = st->import_type;
    /* A database that cannot be written keeps the browser and its edits:
    ** closing would lose them, and an import now would not see them. */
    if (nt_rdb_tree_write(st) != 1) {
        Hux_Msg(1, "Q/A database could not be written.", "", "");
        return 1;
    }
    Hux_Dbox_Destroy(d);
    Hux_Confirm_Basic_Open("Your changes will take effect during the next import. Do you wish to import now?",
                           ok_import_yes, nullptr);
    return 1;
}

int cancel_action(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int group_action(HuxT_Control *ctl) {
    nt_rdb_group_assign_dbox_create(Hux_Ctl_Owner(ctl));
    return 1;
}

// Runs as the dialog goes, whether by OK or Cancel, and releases what the browser owns. After
// Cancel the edits vanish with the tree, as only ok_action writes it.
int state_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    auto *st = static_cast<NtT_RDb_Edit_State *>(Hux_Dbox_State_Get(d));
    if (!st) return 1;
    // Cleared first, so that nt_rdb_browser_state answers null from here on and its callers turn
    // back instead of using a record being freed.
    Hux_Dbox_State_Set(d, nullptr);
    Kel_Ll_Destroy(st->selection);
    if (st->subtree) {
        // The whole tree is reached through the subtree, so it has to be deleted before the
        // subtree object.
        delete st->subtree->get_tree();
        delete st->subtree;
    }
    delete st->dictionary;
    /* The flag of the scenario the browser was opened for, whichever is
    ** current now. */
    if (st->scenario) pj_scenario_response_db_open_set(st->scenario, 0);
    Kel_Unimem_Free(st);
    return 1;
}

// initial is a position counted from 0: the filter popup, made with 5 and 1, starts on "Needs
// Attention", and the yes/no popups, made with 3 and 2, on "Don't Care".
HuxT_Control *popup_make(const char *name, HuxT_Bbox r, const char *const *items, int count, int initial,
                         HuxT_Ctl_Proc proc) {
    KelT_Textlist *list = Kel_Textlist_Create();
    for (int i = 0; i < count; i++) Kel_Textlist_Append(list, items[i]);
    HuxT_Control *c = Hux_Ctl_Popup_Menu_Create(name, &r, 0, list, initial, count);
    Kel_Textlist_Destroy(list);
    if (c) Hux_Ctl_Action_Set(c, 0, proc);
    return c;
}

/* The path of names from the selected node up to, not including, the root,
** root-most first. */
std::vector<std::string> selected_save(HuxT_Control *tree) {
    // Names are kept rather than node pointers, because the nodes are destroyed before
    // selected_restore runs. The path is empty when nothing or only the root is selected.
    std::vector<std::string> path;
    HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(tree);
    for (HuxT_Tree_Node *n = Hux_Ctl_Tree_Selected_Node_Get(tree); n && n != root; n = Hux_Tree_Node_Parent_Get(n))
        path.insert(path.begin(), node_state(n)->element->get_name());
    return path;
}

void selected_restore(HuxT_Control *tree, const std::vector<std::string> &path) {
    HuxT_Tree_Node *at = Hux_Ctl_Tree_Root_Get(tree);
    // Each name found moves the selection one level down, so a hidden element leaves its nearest
    // shown ancestor selected. For the path a, b, c with b filtered out, a ends up selected.
    for (const std::string &name : path) {
        HuxT_Tree_Node *next = nullptr;
        for (int i = 0; !next && i < Hux_Tree_Node_Child_Count(at); i++) {
            HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(at, i);
            if (name == node_state(c)->element->get_name()) next = c;
        }
        if (!next) break;
        Hux_Tree_Node_Open_Status_Set(at, 0);
        Hux_Ctl_Tree_Selected_Node_Set(tree, next);
        at = next;
    }
}

// Goes through the element and everything below it, so the value menus can offer texts already
// used elsewhere in the subtree.
void dict_walk(Jor_Dict *dict, Jor_Response_Tree_Node *n) {
    Jor_Response_Tree_Value_Entry *e = n->get_entry();
    for (int i = 0; i < e->num_pairs(); i++) {
        const Jor_Response_Tree_Pair *p = e->get_pair(i);
        if (*p->get_value() && Kel_Str_Is_Double_Strict(p->get_value()) != 1)
            dict->add_entry(p->get_charact(), p->get_value());
    }
    for (int i = 0; i < n->num_children(); i++) dict_walk(dict, n->get_child(i));
}

// The one number carries three signals: 0 or more starts a bar of that length, -2 ends it, and any
// other negative advances it by one step. So 40 starts a bar of 40, and each -1 moves it on.
void selfdesc_progress(char *text, int n) {
    if (n >= 0) Hux_Progress_Bar_Start(text, n);
    else if (n == -2) Hux_Progress_Bar_End();
    else Hux_Progress_Bar_Advance(1);
}

} // namespace

/* ========================================================================
** Shared by the editor's dialogs
*/

void *nt_rdb_alloc(const char *category, size_t size) {
    KelT_Catmem_Desc *cat = Kel_Catmem_Register(category, size);
    void *record = cat ? Kel_Catmem_Alloc(cat, 0) : nullptr;
    if (!record) Kel_Error_Print(1, "Topology Import", "Allocation failed.", category, nullptr);
    return record;
}

int nt_rdb_value_menu_edit(HuxT_Control *tbl, const char *charact, Jor_Dict *dict) {
    KelT_Textlist *menu = nt_rdb_tl_get(charact, dict);
    if (!menu) return 0;
    // The pointers lead into the menu's own lines, so the menu may be destroyed only after the
    // cell edit has been given them.
    std::vector<const char *> names; /* the menu's texts, the list's own */
    for (int i = 0; i < Kel_Textlist_Count(menu); i++) names.push_back(Kel_Textlist_Line_Get(menu, i));
    Hux_Ctl_Table_Cell_Menu_Edit(tbl, names.data(), static_cast<int>(names.size()));
    Kel_Textlist_Destroy(menu);
    return 1;
}

int nt_rdb_value_convert(HuxT_Control *tbl, int row, int col, const char *text, HuxT_Value *value) {
    // Only column 1 treats this text as a command; in column 0 it is taken like any other value.
    // Returning 0 keeps "Edit..." itself from being stored.
    if (col == 1 && text && std::strcmp(text, "Edit...") == 0) {
        Hux_Ctl_Table_Cell_Text_Edit(tbl, row, col);
        return 0;
    }
    if (col != 0 && col != 1) return 0;
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

/* ========================================================================
** Filters and colours
*/

int nt_rdb_filter_compare(JorT_Bool flag, int filter) {
    if (filter == -1) return 1;
    if (filter == 1) return flag == JorC_Yes;
    // Every flag value other than JorC_Yes counts as no here, not just one particular value.
    return flag != JorC_Yes;
}

int nt_rdb_filter_apply(Jor_Response_Tree_Node *element, int intend_filter, int required_filter) {
    // Needed for elements without pairs: the loop below would find nothing to pass, and "All"
    // would hide them.
    if (intend_filter == -1 && required_filter == -1) return 1;
    Jor_Response_Tree_Value_Entry *e = element->get_entry();
    for (int i = 0; i < e->num_pairs(); i++) {
        const Jor_Response_Tree_Pair *p = e->get_pair(i);
        // One and the same pair must pass both tests. With filters 0 and 1, a pair that is
        // unanswered but not required and another that is required but answered do not make the
        // element pass.
        if (nt_rdb_filter_compare(p->get_intend(), intend_filter) &&
            nt_rdb_filter_compare(p->get_required(), required_filter))
            return 1;
    }
    return 0;
}

// Looks for a pair that is required (1) but not marked intend yes (0), the same test as the "Needs
// Attention" filter, so that filter shows the red elements and the path to them.
int nt_rdb_needs_attention(Jor_Response_Tree_Node *element) { return nt_rdb_filter_apply(element, 0, 1); }

void nt_rdb_node_icon_set(HuxT_Tree_Node *node, NtT_RDb_Node_Color color) {
    node_state(node)->color = color;
    icons_refresh(node);
}

HuxT_Tree_Node *nt_rdb_tree_create(Jor_Response_Tree_Node *element, NtT_RDb_Edit_State *st, int *flag) {
    HuxT_Tree_Node *node = nullptr;
    // Children are built before the node is coloured, as its colour depends on theirs. A child the
    // filter hides returns before it sets the flag, so a hidden question does not turn its parent
    // yellow.
    if (nt_rdb_filter_apply(element, st->intend_filter, st->required_filter)) node = node_create(element);
    int level = 0; /* set by a child that is red or yellow */
    std::vector<HuxT_Tree_Node *> kids;
    for (int i = 0; i < element->num_children(); i++)
        if (HuxT_Tree_Node *k = nt_rdb_tree_create(element->get_child(i), st, &level)) kids.push_back(k);
    // An element that fails the filter still gets a node when something below it passes; otherwise
    // the shown child would have no parent to hang from.
    if (!kids.empty() && !node) node = node_create(element);
    if (!node) {
        // There are children here only when node_create failed; they have no parent yet, so they
        // must be destroyed one by one.
        for (HuxT_Tree_Node *k : kids) Hux_Tree_Node_Destroy(k);
        return nullptr;
    }
    /* Case ignored, equal texts in the database's order: one sort instead
    ** of an ordered insertion each, so a subnet of many elements stays
    ** linear in them. */
    std::stable_sort(kids.begin(), kids.end(), [](HuxT_Tree_Node *a, HuxT_Tree_Node *b) {
        return Hux_Tree_Node_Text_Order_Case_Insens(a, b) < 0;
    });
    for (HuxT_Tree_Node *k : kids) Hux_Tree_Node_Child_Add(node, k);
    // The element's own open question wins over its children's: red even when a child is red too.
    // The flag is only ever raised, so the caller sets it to 0 first and siblings can share it.
    if (nt_rdb_needs_attention(element)) {
        nt_rdb_node_icon_set(node, NtC_RDb_Red);
        *flag = 1;
    } else if (level) {
        nt_rdb_node_icon_set(node, NtC_RDb_Yellow);
        *flag = 1;
    }
    return node;
}

void nt_rdb_recursive_color_filter_apply(HuxT_Tree_Node *node, int *flag) {
    if (!node) return;
    int level = 0;
    for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++)
        nt_rdb_recursive_color_filter_apply(Hux_Tree_Node_Child_Get(node, i), &level);
    NtT_RDb_Node_Color c = nt_rdb_needs_attention(node_state(node)->element) ? NtC_RDb_Red
                           : level                                           ? NtC_RDb_Yellow
                                                                             : NtC_RDb_Green;
    if (c != NtC_RDb_Green) *flag = 1;
    // Icons are rebuilt only for nodes whose colour differs, which spares most of the work when
    // few values changed.
    if (c != node_state(node)->color) nt_rdb_node_icon_set(node, c);
}

void nt_rdb_color_filter_apply(HuxT_Control *tree, HuxT_Tree_Node *node) {
    HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(tree);
    // Works from the node upwards, because each parent is judged by the stored colours of its
    // direct children. Colours below the starting node must already be right.
    for (HuxT_Tree_Node *n = node; n && n != root; n = Hux_Tree_Node_Parent_Get(n)) {
        NtT_RDb_Node_Color c = NtC_RDb_Green;
        if (nt_rdb_needs_attention(node_state(n)->element)) {
            c = NtC_RDb_Red;
        } else {
            for (int i = 0; i < Hux_Tree_Node_Child_Count(n); i++)
                if (node_state(Hux_Tree_Node_Child_Get(n, i))->color != NtC_RDb_Green) c = NtC_RDb_Yellow;
        }
        nt_rdb_node_icon_set(n, c);
    }
}

/* ========================================================================
** The browser dialog
*/

NtT_RDb_Edit_State *nt_rdb_browser_state(HuxT_Dbox *browser) {
    // Also null once state_destroy has cleared the dialog's state, so callers must check the
    // result.
    return browser ? static_cast<NtT_RDb_Edit_State *>(Hux_Dbox_State_Get(browser)) : nullptr;
}

HuxT_Control *nt_rdb_browser_tree(HuxT_Dbox *browser) { return Hux_Dbox_Ctl_Get(browser, "tree"); }

HuxT_Dbox *nt_rdb_browser_create(Jor_Response_Subtree *subtree) {
    auto *st = static_cast<NtT_RDb_Edit_State *>(nt_rdb_alloc("Response Db edit state", sizeof(NtT_RDb_Edit_State)));
    KelT_Ll_Desc *selection = st ? Kel_Ll_Create() : nullptr;
    if (!st || !selection) {
        Kel_Unimem_Free(st);
        Kel_Ll_Destroy(selection);
        return nullptr;
    }
    // With both filters at -1 the first tree holds every element, although the popup starts on
    // "Needs Attention"; nt_response_db_edit_core applies the filter before it shows the dialog.
    st->intend_filter = st->required_filter = -1;
    // The controls below are created at their shown places, so the state must say shown; with 0
    // here the hiding call at the end would do nothing.
    st->advanced_shown = 1;
    st->selection = selection;
    st->subtree = subtree;
    st->root = subtree->get_root();
    HuxT_Bbox box{50, 50, 550, 570};
    HuxT_Dbox *d = Hux_Dbox_Create("Question/Answer Browser", &box, 1, st);
    if (!d) {
        Kel_Ll_Destroy(selection);
        Kel_Unimem_Free(st);
        return nullptr;
    }
    st->browser = d;
    Hux_Dbox_Help_Card_Set(d, "import_topology");
    // From here on destroying the dialog also frees the subtree, its tree and the selection. The
    // failure exits above come before this, which leaves the subtree with the caller.
    Hux_Dbox_Action_Set(d, 6, state_destroy);
    int flag = 0;
    HuxT_Tree_Node *root = nt_rdb_tree_create(st->root, st, &flag);
    Hux_Dbox_Ctl_Add(d, tree_ctl_create(root, 0));
    HuxT_Bbox r{10, 380, 40, 405};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("filter_text", &r, 0, "Filter:"));
    Hux_Dbox_Ctl_Add(d, popup_make("filter", {50, 380, 180, 405}, kFilters, 5, 1, filter_action));
    r = {190, 380, 290, 405};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("apply", &r, 0, "Reapply Filter", reapply_action));
    r = {10, 415, 180, 440};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("advanced_text", &r, 0, "Advanced options:"));
    r = {190, 415, 370, 440};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("changed_text", &r, 0, "Show User Answers?"));
    Hux_Dbox_Ctl_Add(d, popup_make("changed", {380, 415, 490, 440}, kYesNo, 3, 2, reapply_action));
    r = {190, 450, 370, 475};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("needs_response_text", &r, 0, "Show Questions?"));
    Hux_Dbox_Ctl_Add(d, popup_make("needs_response", {380, 450, 490, 475}, kYesNo, 3, 2, reapply_action));
    r = {410, 485, 490, 510};
    HuxT_Control *ok = Hux_Ctl_Button_Create("ok", &r, 0, "OK", ok_action);
    Hux_Dbox_Ctl_Add(d, ok);
    Hux_Dbox_Ctl_Default_Set(d, ok);
    r = {320, 485, 400, 510};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", cancel_action));
    r = {190, 485, 290, 510};
    HuxT_Control *group = Hux_Ctl_Button_Create("group", &r, 0, "Group Assign", group_action);
    Hux_Dbox_Ctl_Add(d, group);
    Hux_Ctl_Enable_Set(group, 0);
    // Moves the advanced labels and popups 5000 to the right, out of view but with their values
    // kept. OK goes from 485-510 up to 415-440 and the dialog's bottom edge from 570 to 500.
    nt_rdb_browser_advanced_show(d, 0);
    return d;
}

void nt_rdb_browser_advanced_show(HuxT_Dbox *d, int show) {
    NtT_RDb_Edit_State *st = nt_rdb_browser_state(d);
    // The moves are relative to the current bounds, so repeating one would shift everything a
    // second time; a request for the state already in force must stop here.
    if (!st || (st->advanced_shown != 0) == (show != 0)) return;
    const int sign = show ? 1 : -1; /* showing moves left and down */
    auto offset = [&](const char *name, int dx, int dy) {
        HuxT_Control *c = Hux_Dbox_Ctl_Get(d, name);
        if (!c) return;
        HuxT_Bbox b;
        Hux_Ctl_Bounds_Get(c, &b);
        b.x1 += dx;
        b.x2 += dx;
        b.y1 += dy;
        b.y2 += dy;
        Hux_Ctl_Bounds_Set(c, &b);
    };
    for (const char *name : kAdvancedCtls) offset(name, -sign * kAdvancedShift, 0);
    for (const char *name : kButtons) offset(name, 0, sign * kButtonsShift);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    b.y2 += sign * kButtonsShift;
    Hux_Dbox_Bounds_Set(d, &b);
    st->advanced_shown = show ? 1 : 0;
}

void nt_rdb_browser_filter_apply(HuxT_Dbox *d) {
    NtT_RDb_Edit_State *st = nt_rdb_browser_state(d);
    if (!st) return;
    // Rows are {intend, required} in the order of kFilters: everything, required but unanswered,
    // required, answered by the user. Position 4, "Advanced", falls through to the two popups.
    static const int table[][2] = {{-1, -1}, {0, 1}, {-1, 1}, {1, -1}};
    int which = Hux_Ctl_Popup_Current_Get(Hux_Dbox_Ctl_Get(d, "filter"));
    if (which >= 0 && which < 4) {
        st->intend_filter = table[which][0];
        st->required_filter = table[which][1];
    } else {
        st->intend_filter = yes_no_filter(d, "changed");
        st->required_filter = yes_no_filter(d, "needs_response");
    }
    HuxT_Control *old = nt_rdb_browser_tree(d);
    // Has to be read while the old nodes still exist.
    std::vector<std::string> path = old ? selected_save(old) : std::vector<std::string>{};
    int flag = 0;
    HuxT_Tree_Node *root = nt_rdb_tree_create(st->root, st, &flag);
    int extra = 0; /* the tree option of a root shown alone */
    // When nothing passes the filter the top element is shown alone, so the control has a root for
    // the selection code to start from.
    if (!root) {
        root = node_create(st->root);
        extra = 1;
    }
    /* The old nodes go with their control; the group selection named them. */
    Kel_Ll_Clear(st->selection);
    // Both controls are called "tree" and are looked up by that name, so the old one leaves before
    // the new one is added.
    if (old) Hux_Dbox_Ctl_Remove(d, old);
    HuxT_Control *tree = tree_ctl_create(root, extra);
    Hux_Dbox_Ctl_Add(d, tree);
    selected_restore(tree, path);
    // Until this call the inspector still points at a node of the old tree, which is gone; it
    // finds its element again among the new nodes.
    if (st->inspector) nt_rdb_inspector_tree_changed(st->inspector, tree);
    Hux_Ctl_Refresh(tree);
    group_enable(st);
}

void nt_rdb_dict_update(Jor_Dict *dict, Jor_Response_Tree_Node *element) {
    if (dict && element) dict_walk(dict, element);
}

int nt_rdb_tree_write(NtT_RDb_Edit_State *st) {
    PjT_Project *project =
        st->scenario ? pj_scenario_project_get(st->scenario) : nt_import_current_project();
    if (!project) return -1;
    // Writes the whole tree, not just the subtree on show, so the answers of other parts of the
    // project stay in the file.
    return st->subtree->get_tree()->write_as(pj_project_name_get(project)) == 1 ? 1 : -1;
}

/* ========================================================================
** Opening
*/

HuxT_Dbox *nt_response_db_edit_core(NtT_Import_Type import_type) {
    Hux_Restore_Button();
    PjT_Scenario *sc = nt_import_current_scenario();
    PjT_Project *project = sc ? pj_scenario_project_get(sc) : nullptr;
    if (!project) project = nt_import_current_project();
    if (!sc || !project || pj_scenario_response_db_is_open(sc)) return nullptr;
    // Set before the slow work and the messages. Each failure exit below must clear it again, or
    // the scenario's browser could not be opened any more.
    pj_scenario_response_db_open_set(sc, 1);
    const char *name = pj_project_name_get(project);
    if (!Kel_Tfile_Exists(JORC_QA_FILE_KIND, name)) {
        Hux_Msg(3, "Q/A database does not exist", "", "");
        pj_scenario_response_db_open_set(sc, 0);
        return nullptr;
    }
    auto *tree = new Jor_Response_Tree;
    if (tree->read(name) == JorC_Tree_Failed) {
        Hux_Msg(3, "Q/A database could not be read", "", "");
        delete tree;
        pj_scenario_response_db_open_set(sc, 0);
        return nullptr;
    }
    char path[KELC_TFILE_PATH_SIZE];
    int level = 0;
    nt_import_scenario_submap(sc, path, sizeof path, &level);
    Jor_Response_Subtree *subtree = tree->get_subtree("", path, level);
    HuxT_Dbox *d = nt_rdb_browser_create(subtree);
    // A failed creation leaves both objects here, so they are freed along with the flag.
    if (!d) {
        delete subtree;
        delete tree;
        pj_scenario_response_db_open_set(sc, 0);
        return nullptr;
    }
    NtT_RDb_Edit_State *st = nt_rdb_browser_state(d);
    // Hands the flag over: from now on state_destroy clears it when the dialog goes.
    st->scenario = sc;
    /* The self-description database is used whatever its read reports. */
    Jor_Database sddb("selfdesc", selfdesc_progress);
    // A copy, because the database is local to this function while the browser keeps its
    // dictionary and adds the subtree's values to it.
    st->dictionary = sddb.get_dict()->clone();
    st->import_type = import_type;
    nt_rdb_dict_update(st->dictionary, st->root);
    // Replaces the unfiltered first tree with one that follows the popup, before the dialog is
    // seen.
    nt_rdb_browser_filter_apply(d);
    Hux_Dbox_Show(d);
    return d;
}

extern "C" void nt_response_db_edit(int import_type) { nt_response_db_edit_core(import_type); }
