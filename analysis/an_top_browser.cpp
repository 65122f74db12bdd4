/*
** The top results browser, "Select Statistic for Top Results": one
** collected-statistic tree per tag of a results file and one for the
** untagged statistics, shown as a tree of tags, link and node statistics,
** groups and statistics.  "Find Top Results" computes the chosen
** statistic's values (once) and opens a top objects dialog on the objects
** that have them.  The browser owns its trees; the file stays open while
** any info of it lives, in the trees or in a top objects dialog.
*/
#include <cstdio>
#include <string>

#include "an_int.h"

namespace {

// Control names double as lookup keys: creation, clicks, the find action and resizing all reach
// the controls through them. Creation collects the tags, builds a statistics tree for each and
// hangs nodes on it that point straight into those trees. A left click sets the find button by
// whether the node carries a statistic, and the find action reads the same pointer from the
// selected node. The trees must therefore outlive each use of the nodes, and the destroy callback
// frees them last.
const char *const kTreeCtl = "collected stats tv ctl";
const char *const kFindCtl = "Find Min/Max";

KelT_Catmem_Desc *browser_category() {
    return Kel_Catmem_Register("Analysis collected statistic info", sizeof(AnT_Collected_Stat_Tree));
}

AnT_Collected_Browser_State *browser_of(HuxT_Dbox *d) {
    return static_cast<AnT_Collected_Browser_State *>(Hux_Dbox_State_Get(d));
}

// A node with a null state. The button update and the find action tell it from a statistic's node
// by that alone.
HuxT_Tree_Node *branch(const char *text, HuxT_Tree_Node_Proc left, int options) {
    return Hux_Tree_Node_Create(text, left, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                options);
}

// The node's state is the statistic itself, borrowed from a tree in the browser's list; the node
// does not own it.
HuxT_Tree_Node *statistic_node(AnT_Collected_Stat_Statistic *stat) {
    return Hux_Tree_Node_Create(stat->name, an_collected_stat_node_left, an_collected_stat_node_right, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, stat, 0);
}

/* Below parent: a node per group of groups holding its statistics, then a
** node per statistic of stats. */
void statistics_add(HuxT_Tree_Node *parent, const KelT_Ll_Desc *groups, const KelT_Ll_Desc *stats) {
    // Either list may be null, which counts as empty. A group without statistics still gets its
    // node, with nothing below it.
    for (int g = 0; groups && g < groups->count; g++) {
        auto *group = static_cast<AnT_Collected_Stat_Group *>(groups->items[g]);
        HuxT_Tree_Node *gn = branch(group->name, an_collected_stat_intermediate_left, 0);
        for (int s = 0; group->statistics && s < group->statistics->count; s++)
            Hux_Tree_Node_Child_Add(gn, statistic_node(static_cast<AnT_Collected_Stat_Statistic *>(group->statistics->items[s])));
        Hux_Tree_Node_Child_Add(parent, gn);
    }
    for (int s = 0; stats && s < stats->count; s++)
        Hux_Tree_Node_Child_Add(parent, statistic_node(static_cast<AnT_Collected_Stat_Statistic *>(stats->items[s])));
}

/* The tree of the tag (globals left out), kept by the browser, shown
** below the node. */
void tag_tree_make(AnT_Collected_Browser_State *st, AnT_Chooser_File_Ref *ref, OvT_Element *root, const char *tag,
                   HuxT_Tree_Node *node) {
    AnT_Collected_Stat_Tree *tree = An_Collected_Stat_Tree_Build(ref, root, tag, 0);
    // Without a tree the tag's node stays in the browser, with no link or node branch below it.
    if (!tree) return;
    // The tree is stored before any node is made from it, so no node can point into a tree that
    // the browser failed to keep and that is freed here.
    if (Kel_Ll_Append_Tail(st->trees, tree) != 1) {
        an_collected_stat_tree_contents_free(tree);
        Kel_Unimem_Free(tree);
        return;
    }
    HuxT_Tree_Node *links = branch("Link Statistics", an_collected_stat_intermediate_left, 4);
    HuxT_Tree_Node *nodes = branch("Node Statistics", an_collected_stat_intermediate_left, 4);
    Hux_Tree_Node_Child_Add(node, links);
    Hux_Tree_Node_Child_Add(node, nodes);
    statistics_add(links, tree->link_groups, tree->link_stats);
    statistics_add(nodes, tree->node_groups, tree->node_stats);
}

// Also serves creation failures, so both a null state and a state whose list was never created are
// accepted.
void browser_state_free(AnT_Collected_Browser_State *st) {
    if (!st) return;
    for (int i = 0; st->trees && i < st->trees->count; i++) {
        auto *tree = static_cast<AnT_Collected_Stat_Tree *>(st->trees->items[i]);
        an_collected_stat_tree_contents_free(tree); /* the infos release the file */
        Kel_Unimem_Free(tree);
    }
    Kel_Ll_Destroy(st->trees);
    Kel_Unimem_Free(st);
}

} // namespace

// Walks the element tree depth first and takes the names of reports as tags, without descending
// into a report. Reports "Beta", "none", "alpha" and "Beta" in different containers give the tags
// "Beta" and "alpha", which the caller then sorts to "alpha", "Beta". "none" is skipped because
// the caller builds its tree separately.
void an_collected_stat_tag_list_determine(const OvT_Element *elem, KelT_Textlist *tags) {
    const int n = elem ? Ov_File_Element_Child_Count_Get(elem) : 0;
    for (int i = 0; i < n; i++) {
        const OvT_Element *child = Ov_File_Element_Child_Get_At(elem, i);
        if (!child) continue;
        if (Ov_File_Element_Type_Get(child) == OvC_Elem_Report) {
            const char *name = Ov_File_Element_Name_Get(child);
            if (!Kel_String_Equal(name, "none")) Kel_Textlist_Append_Unique(tags, name);
        } else if (Ov_File_Element_Child_Count_Get(child) > 0) {
            an_collected_stat_tag_list_determine(child, tags);
        }
    }
}

HuxT_Dbox *an_collected_stat_minmax_browser_create(const char *ov_file_name, HuxT_Point position,
                                                   const char *custom_name, AnT_Topn_Custom_Proc custom_proc) {
    KEL_FN("an_collected_stat_minmax_browser_create");
    // A null name becomes an empty text, since the message below could not be built from a null
    // pointer.
    const char *name = ov_file_name ? ov_file_name : "";
    OvT_File *file = Ov_File_Open(name);
    if (!file) {
        std::string line = std::string("Unable to open the results file (") + name + ")";
        Hux_Msg(1, line.c_str(), "", "");
        return nullptr;
    }
    AnT_Chooser_File_Ref *ref = an_chooser_file_ref_create(file);
    auto *st = static_cast<AnT_Collected_Browser_State *>(Kel_Catmem_Alloc(browser_category(), sizeof(AnT_Collected_Browser_State)));
    KelT_Textlist *tags = Kel_Textlist_Create();
    HuxT_Tree_Node *root = branch("top", an_collected_stat_top_left, 0);
    if (st) st->trees = Kel_Ll_Create();
    if (!ref || !st || !st->trees || !tags || !root) {
        // Once the reference exists the file is given up through it; only without one is it closed
        // directly. Doing both would release it twice.
        if (ref) an_chooser_file_ref_dec(ref);
        else Ov_File_Close(file);
        browser_state_free(st);
        Kel_Textlist_Destroy(tags);
        Hux_Tree_Node_Destroy(root);
        return nullptr;
    }
    OvT_Element *top = Ov_File_Root_Element_Get(file);
    an_collected_stat_tag_list_determine(top, tags);
    Kel_Textlist_Sort(tags, Kel_String_Order_Case_Insens);
    for (int i = 0; i < Kel_Textlist_Count(tags); i++) {
        HuxT_Tree_Node *tag = branch(Kel_Textlist_Line_Get(tags, i), an_collected_stat_top_left, 4);
        // The tag is attached before its tree is built, so it shows even when that fails.
        Hux_Tree_Node_Child_Add(root, tag);
        tag_tree_make(st, ref, top, Kel_Textlist_Line_Get(tags, i), tag);
    }
    // The untagged statistics get no tag node: their link and node branches hang directly on the
    // root, after the sorted tags.
    tag_tree_make(st, ref, top, "none", root);
    Kel_Textlist_Destroy(tags);
    /* The file lives in memory from now, as long as an info refers to it. */
    Ov_File_Detach(file);
    an_chooser_file_ref_dec(ref);

    HuxT_Bbox at{position.x, position.y, position.x + 100, position.y + 100};
    HuxT_Dbox *d = Hux_Dbox_Create("Select Statistic for Top Results", &at, 27, st);
    // The destroy callback is not set yet, so nodes and state are freed by hand, the nodes first
    // because they point into the state's trees.
    if (!d) {
        Hux_Tree_Node_Destroy(root);
        browser_state_free(st);
        return nullptr;
    }
    // Only the pointer is kept and it is read again at each find, so the caller's text must
    // outlive the browser.
    st->custom_name = custom_name;
    st->custom_proc = custom_proc;
    // From here on the destroy callback frees the state; no later path may free it as well.
    Hux_Dbox_Action_Set(d, 6, an_collected_browser_destroy_callback);
    Hux_Dbox_Action_Set(d, 7, an_collected_browser_resize_callback);
    HuxT_Bbox r{10, 10, 285, 285};
    // If the control cannot be added, nothing else owns the nodes, so they are destroyed here. The
    // dialog still opens.
    if (Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create(kTreeCtl, &r, root, 104)) != 1) Hux_Tree_Node_Destroy(root);
    r = {205, 295, 285, 319};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("close", &r, 0, "Close", an_collected_browser_close));
    r = {75, 295, 195, 319};
    HuxT_Control *find = Hux_Ctl_Button_Create(kFindCtl, &r, 0, "Find Top Results", an_collected_browser_find);
    // Nothing is selected at first, so the button starts disabled until a click on a statistic
    // enables it.
    if (Hux_Dbox_Ctl_Add(d, find) == 1) Hux_Ctl_Enable_Set(find, 0);
    Hux_Dbox_Help_Card_Set(d, "statistic_view_maxmin");
    Hux_Dbox_Show(d);
    return d;
}

/* ------------------------------------------------------------------------
** Clicks
*/
void an_collected_stat_button_state_update(HuxT_Control *tree, HuxT_Tree_Node *node) {
    HuxT_Control *find = tree ? Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(tree), kFindCtl) : nullptr;
    // A null node or one without a statistic disables the button.
    if (find) Hux_Ctl_Enable_Set(find, node && Hux_Tree_Node_State_Get(node) ? 1 : 0);
}

// All three left click handlers do the same; the node's state decides the outcome, not the handler
// that ran.
void an_collected_stat_top_left(HuxT_Control *tree, HuxT_Tree_Node *node) { an_collected_stat_button_state_update(tree, node); }
void an_collected_stat_intermediate_left(HuxT_Control *tree, HuxT_Tree_Node *node) {
    an_collected_stat_button_state_update(tree, node);
}
void an_collected_stat_node_left(HuxT_Control *tree, HuxT_Tree_Node *node) { an_collected_stat_button_state_update(tree, node); }
void an_collected_stat_node_right(HuxT_Control *, HuxT_Tree_Node *) {}

int an_collected_browser_find(HuxT_Control *ctl) {
    KEL_FN("an_collected_browser_find");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    AnT_Collected_Browser_State *st = browser_of(d);
    HuxT_Tree_Node *node = Hux_Ctl_Tree_Selected_Node_Get(Hux_Dbox_Ctl_Get(d, kTreeCtl));
    auto *stat = node ? static_cast<AnT_Collected_Stat_Statistic *>(Hux_Tree_Node_State_Get(node)) : nullptr;
    if (!st || !stat) return 0;
    // The flag belongs to the statistic, so a second find on it reuses the values already held in
    // its infos.
    if (!stat->values_computed) {
        An_Collected_Stats_Vals_Calc(stat->infos);
        stat->values_computed = 1;
    }
    // The top objects dialog sorts its list, writes into its entries and destroys them at the end,
    // so it gets a duplicate and the browser's infos stay untouched.
    KelT_Ll_Desc *found = an_top_stat_list_duplicate(stat->infos);
    if (!found) return 0;
    if (found->count > 0) {
        // The list is gone even if the dialog cannot be created, because that path destroys it
        // too. Only the empty list below is destroyed here.
        an_topn_display(found, st->custom_name, st->custom_proc); /* takes the list */
        return 0;
    }
    auto *first = an_list_count(stat->infos) > 0 ? static_cast<AnT_Collected_Stat_Info *>(stat->infos->items[0]) : nullptr;
    std::string line = std::string("statistic (") +
                       (first && first->element ? Ov_File_Element_Name_Get(first->element) : stat->name) + ")";
    Hux_Msg(2, "No data was collected by any object for the", line.c_str(), "");
    an_top_stat_list_destroy(found);
    return 0;
}

int an_collected_browser_close(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 0;
}

int an_collected_browser_resize_callback(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(d, &w, &h);
    // The same places as at creation, now relative to the content area: at 295 by 329 the tree
    // gets 10, 10, 285, 285 and the close button 205, 295, 285, 319, exactly the starting boxes. A
    // change to one set needs the same change in the other.
    const struct {
        const char *name;
        HuxT_Bbox box;
    } layout[] = {{kTreeCtl, {10, 10, w - 10, h - 44}},
                  {"close", {w - 90, h - 34, w - 10, h - 10}},
                  {kFindCtl, {w - 220, h - 34, w - 100, h - 10}}};
    for (const auto &l : layout)
        if (HuxT_Control *c = Hux_Dbox_Ctl_Get(d, l.name)) Hux_Ctl_Bounds_Set(c, &l.box);
    return 0;
}

int an_collected_browser_destroy_callback(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    AnT_Collected_Browser_State *st = browser_of(d);
    // Cleared before the state is freed, so a later lookup finds null instead of freed memory, and
    // the find action then returns at once.
    Hux_Dbox_State_Set(d, nullptr);
    /* The tree control's nodes keep pointers to the statistics, never
    ** used again: the control goes after this action, freeing no state. */
    browser_state_free(st);
    return 0;
}
