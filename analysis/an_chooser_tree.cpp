/*
** The result chooser's tree: one node per results file with its
** statistics below it arranged by object and grouped by tag, one node per
** open panel with its statistics, the check-box icons that follow the
** selection, the same statistic found in the other files, and the test
** that a node still refers to existing data.
*/
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "an_int.h"

// Null until an_chooser_initialize has run. The disabled icon is more than a picture: fix_icons
// and the select click compare a node's open icon with this pointer to tell a statistic without
// usable data.
HuxT_Icon *AnI_Chooser_Icon_Disabled = nullptr, *AnI_Chooser_Icon_Checked = nullptr,
          *AnI_Chooser_Icon_Blank = nullptr, *AnI_Chooser_Icon_Dot = nullptr,
          *AnI_Chooser_Icon_Group = nullptr;

namespace {

// Every node state is drawn from this category, so an_chooser_initialize must run before the first
// node with a state is made.
KelT_Catmem_Desc *node_state_category = nullptr;
int chooser_set_up = 0; /* the one-time set-up has run */

// The last two fields, owns_file and vector_identity, start at 0. The caller sets them afterwards
// where they matter: a file node takes ownership, a copy or a statistic node gets its identity.
// Null means no memory.
AnT_Chooser_Tree_Node_State *state_alloc(int selectable, int kind, void *file_or_panel, void *elem) {
    auto *s = static_cast<AnT_Chooser_Tree_Node_State *>(Kel_Catmem_Alloc(node_state_category, 0));
    if (!s) return nullptr;
    *s = {selectable, kind, file_or_panel, elem, 0, 0};
    return s;
}

// Null for a group node, which has no state, and for file, panel and panel statistic nodes.
AnT_Chooser_Tree_Node_State *element_state(HuxT_Tree_Node *node) {
    AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(node);
    return s && s->kind == AnC_Chooser_Node_Element ? s : nullptr;
}

// Null has two meanings: the node is of another kind, or it is an element node for a target path
// the file does not hold. Callers that must tell these apart ask element_state as well.
OvT_Element *node_element(HuxT_Tree_Node *node) {
    AnT_Chooser_Tree_Node_State *s = element_state(node);
    return s ? static_cast<OvT_Element *>(s->element_or_vector) : nullptr;
}

// Both icons are set alike, so reading the open icon is enough to know what a node shows.
void icons_set(HuxT_Tree_Node *node, HuxT_Icon *icon) { Hux_Tree_Node_Icons_Set(node, icon, icon); }

/* The only child of a short-circuited statistic, else the element. */
const OvT_Element *data_element(const OvT_Element *e) {
    // A null element comes back as null, since the test answers 0 for it.
    return an_file_element_is_short_circuited(e) ? Ov_File_Element_Child_Get_At(e, 0) : e;
}

/* Collects the element nodes below node, depth first, passing through
** group nodes and nodes of other kinds (their children stand in for
** them); an element node's own children are not visited. */
void element_nodes_collect(HuxT_Tree_Node *node, std::vector<HuxT_Tree_Node *> &out) {
    for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++) {
        HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(node, i);
        // An element node without an element, made for a target path not found, is neither
        // collected nor entered.
        if (node_element(c)) out.push_back(c);
        else if (!element_state(c)) element_nodes_collect(c, out);
    }
}

/* Takes every node that is the node or lies below it out of the
** selection. */
void selection_remove_subtree(KelT_Ll_Desc *selection, HuxT_Tree_Node *node) {
    // Runs backwards, so a deletion shifts just the entries that were already looked at.
    for (int i = an_list_count(selection) - 1; i >= 0; i--) {
        auto *s = static_cast<HuxT_Tree_Node *>(selection->items[i]);
        // Climbs from the selected node instead of searching the subtree. The parents are read
        // here, so the nodes must still be in the tree.
        for (HuxT_Tree_Node *up = s; up; up = Hux_Tree_Node_Parent_Get(up))
            if (up == node) {
                Kel_Ll_Delete_Position(selection, i);
                break;
            }
    }
}

/* Removes the node and its subtree from the tree and the selection. */
void node_drop(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *node) {
    // The selection holds plain node pointers and must let go of them before the nodes are
    // destroyed. Without a dialog state there is no selection to clear.
    if (state) selection_remove_subtree(state->selection, node);
    Hux_Tree_Node_Destroy(node);
}

// Looks the address up in the model's list and does not read the panel here, so it can be asked
// about a panel that may be gone. Without a model the answer is false.
bool panel_listed(const AnT_Panel *panel) {
    return panel && Amptr && Kel_Ll_Position_Of(Amptr->panels, panel) >= 0;
}

} // namespace

/* ------------------------------------------------------------------------
** Set-up and node states
*/
void an_chooser_initialize(void) {
    // Later calls return here, so the category is registered once and the icon pointers stay the
    // same, which the comparisons with the disabled icon rely on.
    if (chooser_set_up) return;
    node_state_category =
        Kel_Catmem_Register("analysis chooser tree node state", sizeof(AnT_Chooser_Tree_Node_State));
    AnI_Chooser_Icon_Disabled = Hux_Find_Icon("disabled_checkbox", 0);
    AnI_Chooser_Icon_Checked = Hux_Find_Icon("checkbox", 0);
    AnI_Chooser_Icon_Blank = Hux_Find_Icon("blank_checkbox", 0);
    AnI_Chooser_Icon_Dot = Hux_Find_Icon("dot_checkbox", 0);
    // Found under the same name as the blank icon: a group with nothing selected below it looks
    // like an unselected statistic.
    AnI_Chooser_Icon_Group = Hux_Find_Icon("blank_checkbox", 0);
    chooser_set_up = 1;
}

AnT_Chooser_Tree_Node_State *an_chooser_node_state(HuxT_Tree_Node *node) {
    return static_cast<AnT_Chooser_Tree_Node_State *>(Hux_Tree_Node_State_Get(node));
}

AnT_Chooser_Dbox_State *an_chooser_tree_state(HuxT_Control *tree) {
    // The tree control has no state of its own here; the chooser's state hangs on the dialog that
    // owns it. A null control gives null, which callers take as no dialog.
    return tree ? static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(tree))) : nullptr;
}

// Runs when a node is copied for a tag. A file node split into two tags leaves three nodes
// pointing at one open file, and just the original closes it. The copies are put below that
// original.
void *an_chooser_tree_node_state_copy(void *state) {
    auto *from = static_cast<AnT_Chooser_Tree_Node_State *>(state);
    if (!from) return nullptr;
    AnT_Chooser_Tree_Node_State *s =
        state_alloc(from->selectable, from->kind, from->file_or_panel, from->element_or_vector);
    if (s) s->vector_identity = from->vector_identity;
    return s; /* owns_file 0: a copy never closes the file */
}

void an_chooser_tree_node_state_destroy(void *state) {
    auto *s = static_cast<AnT_Chooser_Tree_Node_State *>(state);
    if (!s) return;
    // Element nodes also keep a file pointer in this field, but they borrow it; the file belongs
    // to its file node or, for the model's results, to the dialog state.
    if (s->kind == AnC_Chooser_Node_File && s->owns_file)
        Ov_File_Close(static_cast<OvT_File *>(s->file_or_panel));
    Kel_Unimem_Free(s);
}

// A group node carries no state, and the walks in this file use that: collecting and finding pass
// through it to its children, and an_chooser_tree_node_verify answers 1 for it. The children
// procedure may be null when the caller adds the children itself.
HuxT_Tree_Node *an_chooser_tree_group_node_create(const char *text, HuxT_Tree_Node_Proc children) {
    return Hux_Tree_Node_Create(text, an_chooser_tree_unselect_left_click, an_chooser_tree_no_right_click,
                                an_chooser_tree_no_double_left_click, children, nullptr, nullptr,
                                AnI_Chooser_Icon_Group, AnI_Chooser_Icon_Group, nullptr, 4);
}

/* ------------------------------------------------------------------------
** Element tests
*/
int an_file_element_is_short_circuited(const OvT_Element *e) {
    // A statistic with exactly one child, itself a leaf, is shown as one selectable line under the
    // statistic's name rather than as a branch with a single entry.
    return e && Ov_File_Element_Type_Get(e) == OvC_Elem_Statistic && Ov_File_Element_Child_Count_Get(e) == 1 &&
           Ov_File_Element_Is_Leaf(Ov_File_Element_Child_Get_At(e, 0));
}

// Wider than Ov_File_Element_Is_Leaf, for display. Partition and populate ask the narrower test
// instead, because they sort the file's real leaves, and for them a short-circuited statistic is
// still a parent.
int an_file_element_is_leaf(const OvT_Element *e) {
    return e && (Ov_File_Element_Is_Leaf(e) || an_file_element_is_short_circuited(e));
}

int an_file_element_valid_data_has(const OvT_Element *e) {
    if (!an_file_element_is_leaf(e)) return 0;
    // Asks for bit 2 alone, the bit the message function below takes as usable data. A
    // short-circuited statistic is judged by its child.
    return Ov_File_Element_Valid_Vector_Has(data_element(e), 2) == 2;
}

// Answers 1 with a reason in message, or 0 with message empty when the element has usable data.
// The buffer must hold AnC_Text_Size characters.
int an_file_element_invalid_data_message_get(const OvT_Element *e, char *message) {
    message[0] = '\0';
    if (!e) {
        std::snprintf(message, AnC_Text_Size, "Statistic has no data.");
        return 1;
    }
    // The mask 30 is 2 + 4 + 8 + 16, so one call covers both questions. An answer of 6 contains 2
    // and counts as data, 4 gives the invalid or infinite text, and 0 gives the no data text, as
    // does an element that is no leaf.
    int bits = an_file_element_is_leaf(e) ? Ov_File_Element_Valid_Vector_Has(data_element(e), 30) : 0;
    if (bits & 2) return 0;
    std::snprintf(message, AnC_Text_Size, "%s",
                  bits & 28 ? "Statistic has only invalid or infinite values." : "Statistic has no data.");
    return 1;
}

/* ------------------------------------------------------------------------
** File nodes
*/
HuxT_Tree_Node *an_chooser_tree_file_node_add(HuxT_Tree_Node *parent, const char *file_name,
                                              OvT_File *opened) {
    // With opened null the node gets a compute procedure that later opens the file by the node's
    // text, so file_name must then be the real file name and not a nickname.
    AnT_Chooser_Tree_Node_State *s = state_alloc(0, AnC_Chooser_Node_File, opened, nullptr);
    // On null the file passed in still belongs to the caller, who has to close it.
    if (!s) return nullptr;
    // From here the node's state closes the file when it is destroyed, also a file that is opened
    // later.
    s->owns_file = 1;
    HuxT_Tree_Node *n = Hux_Tree_Node_Create(
        file_name, an_chooser_tree_unselect_left_click, an_chooser_tree_no_right_click,
        an_chooser_tree_no_double_left_click, opened ? nullptr : an_chooser_tree_root_file_elements_compute,
        an_chooser_tree_node_state_copy, an_chooser_tree_node_state_destroy, AnI_Chooser_Icon_Group,
        AnI_Chooser_Icon_Group, s, 4);
    /* Filled when first opened: shown closed until then. */
    if (!opened) Hux_Tree_Node_Open_Status_Set(n, 1);
    Hux_Tree_Node_Child_Add(parent, n);
    return n;
}

void an_chooser_tree_file_nodes_add(AnT_Chooser_Dbox_State *state, KelT_Textlist *target_paths) {
    AnT_Model *m = Amptr;
    HuxT_Tree_Node *parent = state->file_parent_node;
    // In these two modes there is one file, the model's own. Its elements go straight below the
    // parent without a file node, so the dialog state keeps the file pointer instead.
    if (state->chooser_options & (AnC_Chooser_Model_Results | AnC_Chooser_Compare)) {
        OvT_File *f = m && Ov_File_Exists(m->ov_file_name) ? Ov_File_Open(m->ov_file_name) : nullptr;
        if (f) an_chooser_tree_file_node_setup(state, parent, f, target_paths);
        state->model_results_file = f;
        // Status 0 shows a node open and 1 shows it closed.
        Hux_Tree_Node_Open_Status_Set(parent, 0);
        return;
    }
    /* The sources: the registered sets, or all period results files. */
    struct Source {
        const KelT_Textlist *names, *nicknames;
    };
    std::vector<Source> sources;
    KelT_Textlist *periods = nullptr; /* the temporary list of kind 29 names */
    // Registered sets take precedence; the list of period files is read when there are none.
    if (m && an_list_count(m->file_sets) > 0) {
        for (int i = 0; i < an_list_count(m->file_sets); i++) {
            auto *set = static_cast<AnT_Model_File_Set *>(m->file_sets->items[i]);
            sources.push_back({set->file_names, set->nicknames});
        }
    } else {
        periods = Kel_Tfile_Name_List(29);
        if (periods) Kel_Textlist_Sort(periods, Kel_String_Order_Case_Insens);
        sources.push_back({periods, nullptr});
    }
    for (const Source &src : sources) {
        for (int k = 0; k < Kel_Textlist_Count(src.names); k++) {
            const char *file = Kel_Textlist_Line_Get(src.names, k);
            const char *nick = src.nicknames ? Kel_Textlist_Line_Get(src.nicknames, k) : nullptr;
            const char *label = nick ? nick : file;
            // The first entry with a label wins. A file listed in two sets appears once, and a
            // second file under an already used nickname is left out.
            if (Hux_Tree_Node_Child_Find(parent, label)) continue;
            // Target paths have to be looked up in the file at once. A nickname also forces the
            // file open now, because the later opening goes by the node's text: with the label
            // "base" for the file "run1" it would ask for "base".
            const bool open_now = Kel_Textlist_Count(target_paths) > 0 || std::strcmp(label, file) != 0;
            OvT_File *f = open_now ? Ov_File_Open(file) : nullptr;
            HuxT_Tree_Node *n = an_chooser_tree_file_node_add(parent, label, f);
            if (!n) {
                // No node took the file over, so it is closed here.
                Ov_File_Close(f);
                continue;
            }
            // For a file not opened yet this does nothing, and the node fills itself when it is
            // first opened.
            an_chooser_tree_file_node_setup(state, n, f, target_paths);
            if (!f) continue;
            // The model's own file has its node shown open and stays attached. Another file is
            // detached if there is more than one name in its source or more than one source, and
            // just after the set-up has read its elements.
            if (m && std::strcmp(file, m->ov_file_name) == 0)
                Hux_Tree_Node_Open_Status_Set(n, 0);
            else if (Kel_Textlist_Count(src.names) > 1 || sources.size() > 1)
                Ov_File_Detach(f); /* a failure leaves it attached: still readable */
        }
    }
    // The source entries point into this list, so it has to last until the loop is done. It is
    // null when file sets were used.
    Kel_Textlist_Destroy(periods);
}

// Fills a file node that was made without its file. It serves the tree and also
// an_chooser_tree_across_files_select; a node that already has its file is left alone, so its
// elements are not added twice.
void an_chooser_tree_root_file_elements_compute(HuxT_Control *tree, HuxT_Tree_Node *node) {
    AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(node);
    if (!s || s->kind != AnC_Chooser_Node_File || s->file_or_panel) return;
    // The node's text is the file name here, since nodes with another label get their file when
    // made. If opening fails the pointer stays null and a later call tries again.
    OvT_File *f = Ov_File_Open(Hux_Tree_Node_Text_Get(node));
    if (!f) return; /* the node stays empty, without a message */
    // Stored first: the state was marked as owner when the node was made, so the file is now
    // closed with the node.
    s->file_or_panel = f;
    an_chooser_tree_root_file_elements_add(an_chooser_tree_state(tree), node, f);
    // Must follow the adding, since it rearranges the element nodes it finds below the file node.
    an_chooser_tree_file_elements_by_tag_partition(node);
}

void an_chooser_tree_root_file_elements_add(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *node,
                                            OvT_File *ov_file) {
    // A missing dialog state counts as no options, which puts the elements straight below the
    // node.
    const int options = state ? state->chooser_options : 0;
    // Both start at the file node and move to a group node of their own if the option asks for it,
    // so the loop below need not know whether groups exist.
    HuxT_Tree_Node *globals = node, *objects = node;
    if (options & AnC_Chooser_Global_Group) {
        globals = an_chooser_tree_group_node_create("Global Statistics", nullptr);
        Hux_Tree_Node_Child_Add(node, globals);
    }
    if (options & AnC_Chooser_Object_Group) {
        objects = an_chooser_tree_group_node_create("Object Statistics", nullptr);
        Hux_Tree_Node_Child_Add(node, objects);
    }
    OvT_Element *root = Ov_File_Root_Element_Get(ov_file);
    for (int i = 0; i < Ov_File_Element_Child_Count_Get(root); i++) {
        OvT_Element *e = Ov_File_Element_Child_Get_At(root, i);
        const int type = Ov_File_Element_Type_Get(e);
        // Groups and statistics at the top level belong to no object; elements of other types go
        // with the objects.
        const bool global = type == OvC_Elem_Group || type == OvC_Elem_Statistic;
        an_chooser_tree_file_element_node_add(global ? globals : objects, e, Ov_File_Element_Name_Get(e),
                                              an_file_element_is_leaf(e));
    }
}

namespace {

/* Adds below the file node the elements of one form of a target path: the
** object at the path and its siblings named after it with a bracketed
** suffix, "<name> [<text>]", with at least one character between the
** brackets.  How many nodes it added. */
int target_form_add(HuxT_Tree_Node *file_node, OvT_File *ov_file, const char *path) {
    char parent_path[AnC_Text_Size], child[AnC_Text_Size], label[AnC_Text_Size];
    OvT_Element *e = Ov_File_Element_Find(ov_file, path);
    OvT_Element *pe = Ov_File_Path_Parent_Path_Get(path, parent_path, sizeof parent_path) == 1
                          ? Ov_File_Element_Find(ov_file, parent_path)
                          : nullptr;
    int added = 0;
    // Without a parent in the file there are no siblings to look at, and the path's own element is
    // still tried below.
    if (pe && Ov_File_Path_Child_Name_Get(path, child, sizeof child) == 1) {
        const size_t len = std::strlen(child);
        for (int i = 0; i < Ov_File_Element_Child_Count_Get(pe); i++) {
            OvT_Element *c = Ov_File_Element_Child_Get_At(pe, i);
            const char *name = Ov_File_Element_Name_Get(c);
            const size_t n = std::strlen(name);
            // The 4 is a blank, two brackets and one character between them. For "cpu", of length
            // 3, "cpu [0]" has 7 characters and passes, "cpu []" has 6 and fails, and "cpu2 [0]"
            // fails because " [" does not follow "cpu" directly.
            if (n < len + 4 || std::strncmp(name, child, len) != 0 || std::strncmp(name + len, " [", 2) != 0 ||
                name[n - 1] != ']')
                continue;
            // The label is the full path, as for the element at the path itself, so equal names
            // under different objects can be told apart. A sibling whose path cannot be built is
            // left out.
            if (Ov_File_Path_Concatenate(parent_path, name, label, sizeof label) != 1) continue;
            an_chooser_tree_file_element_node_add(file_node, c, label, an_file_element_is_leaf(c));
            added++;
        }
    }
    if (e) an_chooser_tree_file_element_node_add(file_node, e, path, an_file_element_is_leaf(e));
    // A sum of 0 over both forms of a path is what makes the set-up add a node without data.
    return added + (e ? 1 : 0);
}

} // namespace

// Fills a node in one of two ways: without target paths with the file's whole top level, otherwise
// with just what matches the targets. The node may be a file node or, for the model's results, the
// parent of the tree.
void an_chooser_tree_file_node_setup(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *file_node,
                                     OvT_File *ov_file, KelT_Textlist *target_paths) {
    if (!ov_file) return;
    if (Kel_Textlist_Count(target_paths) == 0) {
        an_chooser_tree_root_file_elements_add(state, file_node, ov_file);
    } else {
        /* A results file names an object as its probe did: from the top
        ** subnet ("top.backbone") or from below it ("backbone"), the way
        ** the editors name the selected objects.  Both forms of a path are
        ** looked for, as the simulation program looks a probe's object up. */
        static const char kTop[] = "top.";
        for (int t = 0; t < Kel_Textlist_Count(target_paths); t++) {
            const char *path = Kel_Textlist_Line_Get(target_paths, t);
            const bool from_top = std::strncmp(path, kTop, sizeof kTop - 1) == 0;
            // "top.backbone" gives "backbone", and "backbone" gives "top.backbone". The path
            // "top." alone leaves an empty second form, which is not looked up.
            const std::string other = from_top ? std::string(path + sizeof kTop - 1) : kTop + std::string(path);
            int added = target_form_add(file_node, ov_file, path);
            if (!other.empty()) added += target_form_add(file_node, ov_file, other.c_str());
            /* A path with nothing in the file still gets its node. */
            if (added == 0) an_chooser_tree_file_element_node_add(file_node, nullptr, path, an_file_element_is_leaf(nullptr));
        }
    }
    // Done once after the last path, because it sorts the leaves of everything below the node
    // together.
    an_chooser_tree_file_elements_by_tag_partition(file_node);
}

/* ------------------------------------------------------------------------
** Element nodes
*/
HuxT_Tree_Node *an_chooser_tree_file_element_node_add(HuxT_Tree_Node *parent, OvT_Element *e,
                                                      const char *label, int leaf) {
    // A null element makes a node that can be seen but not selected, whatever leaf says.
    const bool is_leaf = e && leaf;
    // Whether a leaf can be selected is settled now from its data and asked again at a click if it
    // was refused. The file is kept beside the element so that an_chooser_tree_node_verify can ask
    // whether it changed on disk.
    AnT_Chooser_Tree_Node_State *s =
        state_alloc(is_leaf ? an_file_element_valid_data_has(e) : 0, AnC_Chooser_Node_Element,
                    e ? Ov_File_Element_File_Get(e) : nullptr, e);
    if (!s) return nullptr;
    HuxT_Icon *icon = is_leaf ? (s->selectable ? AnI_Chooser_Icon_Blank : AnI_Chooser_Icon_Disabled)
                              : AnI_Chooser_Icon_Group;
    // A leaf answers to selecting and preview and has no children procedure. Anything else
    // unselects on a click and builds its children when they are needed.
    HuxT_Tree_Node *n =
        is_leaf ? Hux_Tree_Node_Create(label, an_chooser_tree_select_left_click, an_chooser_tree_preview_right_click,
                                       an_chooser_tree_no_double_left_click, nullptr, an_chooser_tree_node_state_copy,
                                       an_chooser_tree_node_state_destroy, icon, icon, s, 0)
                : Hux_Tree_Node_Create(label, an_chooser_tree_unselect_left_click, an_chooser_tree_no_right_click,
                                       an_chooser_tree_no_double_left_click, an_chooser_tree_file_elements_compute,
                                       an_chooser_tree_node_state_copy, an_chooser_tree_node_state_destroy, icon,
                                       icon, s, 4);
    // Its children get no nodes yet; it is shown closed until
    // an_chooser_tree_file_elements_compute adds them.
    if (!is_leaf && e && Ov_File_Element_Child_Count_Get(e) > 0) Hux_Tree_Node_Open_Status_Set(n, 1);
    /* Before the first element child whose element's name the label
    ** precedes; at the end when there is none. */
    const int count = Hux_Tree_Node_Child_Count(parent);
    int at = count;
    /* The children stand in that order: when the label does not precede
    ** the last element child's name, none comes after it. */
    int last = count - 1;
    while (last >= 0 && !node_element(Hux_Tree_Node_Child_Get(parent, last))) last--;
    // Kel_String_Order_Case_Insens is positive when its first text comes first, the reverse of
    // strcmp. Elements that arrive in order are settled by this one comparison and go to the end.
    const bool at_end = last < 0 || Kel_String_Order_Case_Insens(
                                        label, Ov_File_Element_Name_Get(node_element(Hux_Tree_Node_Child_Get(parent, last)))) <= 0;
    // With the children "alpha", "load" and "queue", the label "delay" comes before "queue", so
    // the loop runs and stops at "load" with position 1. Children without an element are skipped
    // but still count in the position.
    for (int i = 0; !at_end && i < count; i++) {
        OvT_Element *ce = node_element(Hux_Tree_Node_Child_Get(parent, i));
        if (ce && Kel_String_Order_Case_Insens(label, Ov_File_Element_Name_Get(ce)) > 0) {
            at = i;
            break;
        }
    }
    Hux_Tree_Node_Child_Insert(parent, n, at);
    return n;
}

void an_chooser_tree_file_elements_compute(HuxT_Control *, HuxT_Tree_Node *node) {
    OvT_Element *e = node_element(node);
    // Existing children mean the level was built before, by opening or by a search; adding again
    // would double them. Just one level is made, and the branches in it wait for their own turn.
    if (!e || Hux_Tree_Node_Child_Count(node) > 0) return;
    for (int i = 0; i < Ov_File_Element_Child_Count_Get(e); i++) {
        OvT_Element *c = Ov_File_Element_Child_Get_At(e, i);
        an_chooser_tree_file_element_node_add(node, c, Ov_File_Element_Name_Get(c), an_file_element_is_leaf(c));
    }
}

// Orders by address, which serves identity and says nothing about how nodes are shown.
int an_chooser_tree_file_element_node_order(HuxT_Tree_Node *a, HuxT_Tree_Node *b) {
    const OvT_Element *x = node_element(a), *y = node_element(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// The same order as above against a bare element, so nodes sorted by the one can be searched with
// the other.
int an_chooser_tree_file_element_node_test(HuxT_Tree_Node *node, const OvT_Element *e) {
    const OvT_Element *x = node_element(node);
    return x < e ? -1 : x > e ? 1 : 0;
}

/* ------------------------------------------------------------------------
** Grouping by tag
*/
void an_chooser_tree_file_elements_by_tag_partition(HuxT_Tree_Node *chosen) {
    // Splits the leaves below chosen by tag. A tag gets a copy of chosen with the tag as its text,
    // holding its own leaves, while chosen keeps the untagged ones. With leaves tagged "avg" and
    // "max" and some untagged, chosen ends with the nodes "avg" and "max" first and the untagged
    // elements after them.
    std::vector<HuxT_Tree_Node *> nodes;
    element_nodes_collect(chosen, nodes);
    /* E, walked with non-leaves replaced in place by their children: a
    ** stack of elements, the next on top. */
    std::vector<OvT_Element *> stack, untagged;
    // Pushed from last to first, as the children are below, so that the leaves come off the stack
    // in the order of the tree.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) stack.push_back(node_element(*it));
    KelT_Textlist *tags = Kel_Textlist_Create();
    std::vector<std::vector<OvT_Element *>> tagged;
    while (!stack.empty()) {
        OvT_Element *e = stack.back();
        stack.pop_back();
        // The walk follows the file's elements and not the nodes, so leaves under branches that
        // were never opened are found too.
        if (!Ov_File_Element_Is_Leaf(e)) {
            for (int i = Ov_File_Element_Child_Count_Get(e) - 1; i >= 0; i--)
                stack.push_back(Ov_File_Element_Child_Get_At(e, i));
            continue;
        }
        const char *name = Ov_File_Element_Name_Get(e);
        // The tag is the name of a report leaf. Leaves of another type, and reports named "none",
        // stay under chosen.
        if (Ov_File_Element_Type_Get(e) != OvC_Elem_Report || std::strcmp(name, "none") == 0) {
            untagged.push_back(e);
            continue;
        }
        int at = Kel_Textlist_Line_Find(tags, name);
        // Finds the place of a new tag among the sorted ones. With "avg" and "max" present,
        // "bucket" gets position 1, and "min" comes before neither and goes to 2.
        if (at < 0) {
            at = Kel_Textlist_Count(tags);
            for (int i = 0; i < Kel_Textlist_Count(tags); i++)
                if (Kel_String_Order_Case_Insens(name, Kel_Textlist_Line_Get(tags, i)) > 0) {
                    at = i;
                    break;
                }
            Kel_Textlist_Insert_Position(tags, name, at);
            // The leaf lists run parallel to the tags, so a new list goes in at the same position;
            // otherwise later leaves would land under the wrong tag.
            tagged.insert(tagged.begin() + at, std::vector<OvT_Element *>{});
        }
        tagged[size_t(at)].push_back(e);
    }
    if (tagged.empty()) {
        /* Nothing tagged: the tree stays as built, the leaves where they
        ** are (the population would rebuild the same). */
        Kel_Textlist_Destroy(tags);
        return;
    }
    std::vector<HuxT_Tree_Node *> copies;
    for (int k = 0; k < Kel_Textlist_Count(tags); k++) {
        // Copied while chosen is still complete, because the call to populate below removes
        // branches from it. A copied file node does not own the file.
        HuxT_Tree_Node *c = Hux_Tree_Node_Copy(chosen);
        Hux_Tree_Node_Text_Set(c, Kel_Textlist_Line_Get(tags, k));
        copies.push_back(c);
    }
    KelT_Ll_Desc *list = Kel_Ll_Create();
    for (OvT_Element *e : untagged) Kel_Ll_Append_Tail(list, e);
    // Chosen is populated before the copies are inserted. Were they already below it, the
    // collecting walk would pass through them and take their element nodes for those of chosen.
    an_chooser_tree_file_elements_populate(chosen, list);
    for (size_t k = 0; k < copies.size(); k++) {
        Kel_Ll_Clear(list);
        for (OvT_Element *e : tagged[k]) Kel_Ll_Append_Tail(list, e);
        an_chooser_tree_file_elements_populate(copies[k], list);
        // Position k puts the tag nodes ahead of the other children, in tag order.
        Hux_Tree_Node_Child_Insert(chosen, copies[k], static_cast<int>(k));
    }
    Kel_Ll_Destroy(list);
    Kel_Textlist_Destroy(tags);
}

namespace {
/* The element nodes of S in the subtree of node leave it. */
void set_erase_subtree(std::unordered_map<const OvT_Element *, HuxT_Tree_Node *> &set, HuxT_Tree_Node *node) {
    if (OvT_Element *e = node_element(node)) {
        // The entry is erased just when it names this very node; one that has moved on to another
        // node for the same element stays.
        auto hit = set.find(e);
        if (hit != set.end() && hit->second == node) set.erase(hit);
    }
    for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++) set_erase_subtree(set, Hux_Tree_Node_Child_Get(node, i));
}
} // namespace

// Gives each leaf in the list a node below the given one, making the missing levels on the way,
// then removes the old branches that were left empty. The leaves are not nested under their
// statistic: a leaf's node takes the statistic's name and place.
void an_chooser_tree_file_elements_populate(HuxT_Tree_Node *node, KelT_Ll_Desc *leaves) {
    std::vector<HuxT_Tree_Node *> nodes;
    element_nodes_collect(node, nodes);
    /* L, with each node's element beside it (a node may go meanwhile), and
    ** S: element nodes by element identity (a hash map in place of the
    ** ordered set: the same lookups, without the order). */
    std::vector<std::pair<HuxT_Tree_Node *, const OvT_Element *>> list;
    std::unordered_map<const OvT_Element *, HuxT_Tree_Node *> set;
    set.reserve(nodes.size() * 2 + size_t(an_list_count(leaves)) * 2);
    for (HuxT_Tree_Node *n : nodes) {
        list.emplace_back(n, node_element(n));
        set[node_element(n)] = n;
    }
    for (int i = 0; i < an_list_count(leaves); i++) {
        auto *x = static_cast<OvT_Element *>(leaves->items[i]);
        OvT_Element *a = x;
        // Finds the nearest statistic at or above the leaf, whose name the node will show. Without
        // one, a stays the leaf itself and its own name is used.
        for (OvT_Element *p = x; p; p = Ov_File_Element_Parent_Get(p))
            if (Ov_File_Element_Type_Get(p) == OvC_Elem_Statistic) {
                a = p;
                break;
            }
        // One level is made per turn, from the top down. For a leaf x in statistic S in object P
        // in object Q, with just Q having a node, the first turn adds P below Q, and the second
        // adds x below P, labelled S.
        while (set.find(x) == set.end()) {
            /* Up from a to the nearest ancestor with a node; past the top
            ** level (the file's root has no node) the target is the node
            ** being populated. */
            OvT_Element *cur = a, *prev = nullptr;
            HuxT_Tree_Node *target = node;
            // When this stops, target is the node to add to, and prev is the element one step
            // below it on the way to the leaf, the next level to make.
            for (; cur && Ov_File_Element_Parent_Get(cur); prev = cur, cur = Ov_File_Element_Parent_Get(cur)) {
                auto hit = set.find(cur);
                if (hit != set.end()) {
                    target = hit->second;
                    break;
                }
            }
            if (!prev && target != node) {
                /* a itself has a node: it gives way to the leaf's. */
                HuxT_Tree_Node *former = Hux_Tree_Node_Parent_Get(target);
                // Must come before the destroy, since the walk reads the nodes; entries left
                // behind would send later lookups to destroyed nodes.
                set_erase_subtree(set, target);
                Hux_Tree_Node_Destroy(target);
                target = former ? former : node;
                prev = a;
            }
            HuxT_Tree_Node *added =
                prev == a ? an_chooser_tree_file_element_node_add(target, x, Ov_File_Element_Name_Get(a), 1)
                          : an_chooser_tree_file_element_node_add(target, prev, Ov_File_Element_Name_Get(prev), 0);
            if (!added) break; /* no memory: the leaf is left out */
            // The leaf is entered under itself and not under its statistic, which ends the loop. A
            // level in between is entered under its own element, so the next turn finds it and
            // goes one deeper.
            set[prev == a ? x : prev] = added;
        }
    }
    /* Nodes of L still in the tree without children whose element is no
    ** leaf go. */
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto hit = set.find(it->second);
        // Compares the pointer without following it: a node replaced above is destroyed already,
        // which is why its element was saved beside it.
        if (hit == set.end() || hit->second != it->first) continue; /* gone already */
        HuxT_Tree_Node *n = it->first;
        // A branch that was never opened and received no leaf has no children here. It goes, so
        // that a tag's copy does not show objects without a statistic of that tag.
        if (Hux_Tree_Node_Child_Count(n) == 0 && !Ov_File_Element_Is_Leaf(it->second)) {
            set.erase(hit);
            Hux_Tree_Node_Destroy(n);
        }
    }
    for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++) {
        HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(node, i);
        AnT_Chooser_Tree_Node_State *st = an_chooser_node_state(c);
        // Opens the groups and elements directly below the node, and leaves file and panel nodes
        // as they are.
        if (!st || st->kind == AnC_Chooser_Node_Element) Hux_Tree_Node_Open_Status_Set(c, 0);
    }
}

/* ------------------------------------------------------------------------
** Panel and statistic nodes
*/
void an_chooser_tree_panel_nodes_compute(HuxT_Control *tree, HuxT_Tree_Node *node) {
    // Brings the panel nodes in line with the model's open panels: first nodes of closed panels
    // go, then each open panel has its node found or made and its statistics renewed. The first
    // loop runs backwards because it removes children by index.
    AnT_Chooser_Dbox_State *state = an_chooser_tree_state(tree);
    for (int i = Hux_Tree_Node_Child_Count(node) - 1; i >= 0; i--) {
        HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(node, i);
        AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(c);
        if (!s || s->kind != AnC_Chooser_Node_Panel) continue;
        if (!panel_listed(static_cast<AnT_Panel *>(s->file_or_panel))) {
            // The panel may be gone, so its address is taken out of the state before the node is
            // dropped.
            s->file_or_panel = nullptr;
            node_drop(state, c);
        }
    }
    // Without a model no panel counts as listed, so the loop above has already removed the panel
    // nodes.
    if (!Amptr) return;
    for (int i = 0; i < an_list_count(Amptr->panels); i++) {
        HuxT_Tree_Node *pn = an_chooser_tree_panel_node_add(node, static_cast<AnT_Panel *>(Amptr->panels->items[i]));
        if (!pn) continue;
        an_chooser_tree_panel_vectors_compute(tree, pn);
        Hux_Tree_Node_Open_Status_Set(pn, 0);
    }
}

HuxT_Tree_Node *an_chooser_tree_panel_node_add(HuxT_Tree_Node *parent, AnT_Panel *panel) {
    // An existing node for the panel is used again, which keeps its children and whatever is
    // selected among them.
    HuxT_Tree_Node *n = nullptr;
    for (int i = 0; i < Hux_Tree_Node_Child_Count(parent) && !n; i++) {
        HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(parent, i);
        AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(c);
        if (s && s->kind == AnC_Chooser_Node_Panel && s->file_or_panel == panel) n = c;
    }
    if (!n) {
        AnT_Chooser_Tree_Node_State *s = state_alloc(0, AnC_Chooser_Node_Panel, panel, nullptr);
        if (!s) return nullptr;
        n = Hux_Tree_Node_Create("Panel", an_chooser_tree_unselect_left_click, an_chooser_tree_no_right_click,
                                 an_chooser_tree_no_double_left_click, an_chooser_tree_panel_vectors_compute,
                                 an_chooser_tree_node_state_copy, an_chooser_tree_node_state_destroy,
                                 AnI_Chooser_Icon_Group, AnI_Chooser_Icon_Group, s, 4);
        Hux_Tree_Node_Child_Add(parent, n);
    }
    // Written anew for a reused node too, as the title may have changed. The serial counts from 0
    // and is shown from 1: serial 0 with the title "Delay" reads "panel #1: Delay". The extra 32
    // characters leave room for the prefix.
    char text[AnC_Text_Size + 32];
    if (panel->title && panel->title[0])
        std::snprintf(text, sizeof text, "panel #%d: %s", panel->serial + 1, panel->title);
    else
        std::snprintf(text, sizeof text, "panel #%d", panel->serial + 1);
    Hux_Tree_Node_Text_Set(n, text);
    return n;
}

void an_chooser_tree_panel_vectors_compute(HuxT_Control *tree, HuxT_Tree_Node *node) {
    // Children are matched to statistics by position, counted through the graphs. With 2
    // statistics in the first graph and 3 in the second, the second graph's first one is child 2.
    // Children beyond the last statistic are dropped at the end, from the selection too.
    AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(node);
    // With no panel the count stays 0 and the children are all dropped.
    auto *panel = s ? static_cast<AnT_Panel *>(s->file_or_panel) : nullptr;
    AnT_Chooser_Dbox_State *state = an_chooser_tree_state(tree);
    int i = 0; /* statistics numbered through the graphs */
    if (panel) {
        const int graphs = an_list_count(panel->zones);
        for (int g = 0; g < graphs; g++) {
            AnT_Zone *z = an_panel_zone(panel, g);
            for (int k = 0; k < an_list_count(z->vectors); k++, i++) {
                /* A node that stood for another statistic (this one's
                ** gone or moved) leaves the selection before it is
                ** reused. */
                HuxT_Tree_Node *old = Hux_Tree_Node_Child_Get(node, i);
                AnT_Chooser_Tree_Node_State *os = an_chooser_node_state(old);
                AnT_Vector *v = an_zone_vector(z, k);
                // The address alone is not enough, since a new statistic may lie where a freed one
                // was. Without this the selection, which holds nodes, would pass silently to
                // another statistic.
                if (state && os && (os->element_or_vector != v || os->vector_identity != v->identity))
                    Kel_Ll_Delete_Element(state->selection, old);
                // A graph index of -1 leaves the graph number out of the label when the panel has
                // a single graph.
                an_chooser_tree_vector_node_add(node, i, an_zone_vector(z, k), k, z, graphs > 1 ? g : -1, panel);
            }
        }
    }
    while (Hux_Tree_Node_Child_Count(node) > i) node_drop(state, Hux_Tree_Node_Child_Get(node, i));
}

HuxT_Tree_Node *an_chooser_tree_vector_node_add(HuxT_Tree_Node *parent, int node_index, AnT_Vector *vector,
                                                int, AnT_Zone *zone, int zone_index, AnT_Panel *panel) {
    HuxT_Tree_Node *n = Hux_Tree_Node_Child_Get(parent, node_index);
    // The caller counts up by one from 0, so a node appended here lands at node_index.
    if (!n) {
        AnT_Chooser_Tree_Node_State *s = state_alloc(1, AnC_Chooser_Node_Statistic, panel, vector);
        if (!s) return nullptr;
        n = Hux_Tree_Node_Create("Vector", an_chooser_tree_select_left_click, an_chooser_tree_no_right_click,
                                 an_chooser_tree_no_double_left_click, nullptr, an_chooser_tree_node_state_copy,
                                 an_chooser_tree_node_state_destroy, AnI_Chooser_Icon_Blank, AnI_Chooser_Icon_Blank,
                                 s, 0);
        Hux_Tree_Node_Child_Add(parent, n);
    }
    // A reused node still describes its former statistic, so the whole state is overwritten,
    // identity included. Such nodes can be selected without a test of their data.
    if (AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(n))
        *s = {1, AnC_Chooser_Node_Statistic, panel, vector, 0, vector ? vector->identity : 0};
    char label[AnC_Text_Size];
    an_panel_draw_ordinate_label_determine(zone, vector, label);
    // The index counts from 0: zone 0 of several reads "Graph #1: " before the label.
    std::string text = zone_index >= 0 ? "Graph #" + std::to_string(zone_index + 1) + ": " + label : label;
    Hux_Tree_Node_Text_Set(n, text.c_str());
    return n;
}

/* ------------------------------------------------------------------------
** Icons, clicks and the same statistic in other files
*/
namespace {
// Answers 1 when the node or something below it is selected, so that a branch can show the dot
// while its children show check marks.
int fix_icons(HuxT_Tree_Node *node, const std::unordered_set<const HuxT_Tree_Node *> &selected) {
    AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(node);
    if (s && s->selectable) {
        const bool in = selected.count(node) > 0;
        icons_set(node, in ? AnI_Chooser_Icon_Checked : AnI_Chooser_Icon_Blank);
        return in;
    }
    // A statistic without data cannot be selected but is no group either. It has to be caught
    // before the group icon is set below, or it would lose the mark that the select click looks
    // for.
    if (Hux_Tree_Node_Open_Icon_Get(node) == AnI_Chooser_Icon_Disabled) return 0;
    int any = 0;
    // The call stands on the right of |= and so is made for each child, even after one was found
    // selected; stopping early would leave old icons behind.
    for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++) any |= fix_icons(Hux_Tree_Node_Child_Get(node, i), selected);
    icons_set(node, any ? AnI_Chooser_Icon_Dot : AnI_Chooser_Icon_Group);
    return any;
}
} // namespace

int an_chooser_tree_fix_icons(HuxT_Tree_Node *node, const KelT_Ll_Desc *selection) {
    // Collected into a set once, so the walk over the tree does not search the selection list
    // again at each node.
    std::unordered_set<const HuxT_Tree_Node *> selected;
    selected.reserve(size_t(an_list_count(selection)) * 2);
    for (int i = 0; i < an_list_count(selection); i++)
        selected.insert(static_cast<const HuxT_Tree_Node *>(selection->items[i]));
    return node ? fix_icons(node, selected) : 0;
}

void an_chooser_tree_unselect_left_click(HuxT_Control *tree, HuxT_Tree_Node *node) {
    if (AnT_Chooser_Dbox_State *state = an_chooser_tree_state(tree)) an_chooser_dbox_update(state, nullptr, node);
}

void an_chooser_tree_select_left_click(HuxT_Control *tree, HuxT_Tree_Node *node) {
    AnT_Chooser_Dbox_State *state = an_chooser_tree_state(tree);
    AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(node);
    // The icon serves as the mark of a refused statistic. The element test leaves out nodes made
    // for paths the file does not hold.
    if (Hux_Tree_Node_Open_Icon_Get(node) == AnI_Chooser_Icon_Disabled && node_element(node)) {
        /* Asked again: the file may hold data by now. */
        char reason[AnC_Text_Size];
        if (an_file_element_invalid_data_message_get(node_element(node), reason)) {
            Hux_Msg(2, reason, Hux_Tree_Node_Text_Get(node), "");
        } else {
            // Data has turned up since the node was made, so from now on it behaves like a
            // statistic that had data from the start.
            s->selectable = 1;
            icons_set(node, AnI_Chooser_Icon_Blank);
        }
    }
    // Reached after the message as well; the node's selectable field is then still 0.
    if (state) an_chooser_dbox_update(state, node, nullptr);
}

void an_chooser_tree_preview_right_click(HuxT_Control *tree, HuxT_Tree_Node *node) {
    AnT_Chooser_Dbox_State *state = an_chooser_tree_state(tree);
    if (!state) return;
    // A right click turns the preview check box on when it is off, and does not turn it off. The
    // box is refreshed because its value was set from here and not by the user.
    if (!Hux_Ctl_Data_Get(state->preview_check)) {
        Hux_Ctl_Data_Set(state->preview_check, reinterpret_cast<void *>(intptr_t(1)));
        Hux_Ctl_Refresh(state->preview_check);
    }
    an_chooser_preview_show(state, node);
}

void an_chooser_tree_no_right_click(HuxT_Control *, HuxT_Tree_Node *) {}
void an_chooser_tree_no_double_left_click(HuxT_Control *, HuxT_Tree_Node *) {}
void an_chooser_tree_no_children_compute(HuxT_Control *, HuxT_Tree_Node *) {}

// Carries a selection or its removal over to the same path in the other files. It looks at the
// file nodes directly below the parent, so in the modes that add the model's results without a
// file node it finds none.
void an_chooser_tree_across_files_select(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *node, int select) {
    OvT_Element *e = node_element(node);
    if (!e) return;
    char path[4096];
    // The path is what the files have in common; element pointers differ from file to file. If it
    // cannot be built, nothing is changed.
    if (Ov_File_Element_Path_Determine(e, path, sizeof path) != 1) return;
    OvT_File *own = Ov_File_Element_File_Get(e);
    HuxT_Tree_Node *parent = state->file_parent_node;
    for (int i = 0; i < Hux_Tree_Node_Child_Count(parent); i++) {
        HuxT_Tree_Node *fn = Hux_Tree_Node_Child_Get(parent, i);
        AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(fn);
        if (!s || s->kind != AnC_Chooser_Node_File) continue;
        // A file not opened so far is opened and filled now, so it takes part as well. If that
        // fails it is skipped below.
        if (!s->file_or_panel) an_chooser_tree_root_file_elements_compute(state->tree_ctl, fn);
        auto *f = static_cast<OvT_File *>(s->file_or_panel);
        // The clicked node's own file is skipped; that node is left to the caller.
        if (!f || f == own) continue;
        OvT_Element *other = Ov_File_Element_Find(f, path);
        HuxT_Tree_Node *on = other ? an_chooser_tree_file_element_node_find(state, fn, other) : nullptr;
        if (!on) continue;
        if (select) {
            // A node already selected is not entered a second time.
            if (Kel_Ll_Position_Of(state->selection, on) < 0) Kel_Ll_Append_Tail(state->selection, on);
        } else {
            Kel_Ll_Delete_Element(state->selection, on);
        }
    }
}

HuxT_Tree_Node *an_chooser_tree_file_element_node_find(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *ancestor,
                                                       OvT_Element *sought) {
    for (int i = 0; i < Hux_Tree_Node_Child_Count(ancestor); i++) {
        HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(ancestor, i);
        AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(c);
        OvT_Element *ce = node_element(c);
        // Enters an element's node just when the element is the one sought or lies above it, so
        // the search follows a single path through the elements.
        if (ce && (ce == sought || Ov_File_Element_Descendant_Is(sought, ce))) {
            /* A leaf's node may stand for a short-circuited statistic's
            ** only child under the statistic's name. */
            if (ce == sought) return c;
            // This level may not have been opened, and then has no nodes to search. The call does
            // nothing when children exist, and it makes no use of its tree argument, so a null
            // state will do.
            an_chooser_tree_file_elements_compute(state ? state->tree_ctl : nullptr, c);
            return an_chooser_tree_file_element_node_find(state, c, sought);
        }
        // Other element nodes cannot lead to the one sought. Group nodes and tag copies say
        // nothing about what they hold, so they are searched through.
        if (s && s->kind == AnC_Chooser_Node_Element) continue;
        if (HuxT_Tree_Node *hit = an_chooser_tree_file_element_node_find(state, c, sought)) return hit;
    }
    return nullptr;
}

// Answers 1 while the node's data still exists. file_changed is set to 1 when the cause is a file
// changed on disk and is not reset here, so the caller clears it first and may then test several
// nodes in a row.
int an_chooser_tree_node_verify(HuxT_Tree_Node *node, int *file_changed) {
    AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(node);
    if (!s) return 1;
    switch (s->kind) {
    case AnC_Chooser_Node_File: {
        auto *f = static_cast<OvT_File *>(s->file_or_panel);
        // A file node that has not been opened, or whose file would not open, counts as having no
        // data.
        if (!f) return 0;
        if (Ov_File_Changed(f)) {
            *file_changed = 1;
            return 0;
        }
        return 1;
    }
    case AnC_Chooser_Node_Element: {
        // The node of a target path that the file does not hold.
        if (!s->element_or_vector) return 0;
        auto *f = static_cast<OvT_File *>(s->file_or_panel);
        if (f && Ov_File_Changed(f)) {
            *file_changed = 1;
            return 0;
        }
        return 1;
    }
    case AnC_Chooser_Node_Panel: return panel_listed(static_cast<AnT_Panel *>(s->file_or_panel));
    case AnC_Chooser_Node_Statistic: {
        auto *panel = static_cast<AnT_Panel *>(s->file_or_panel);
        // Has to come first, as the loop below reads the panel's graphs, and a closed panel may no
        // longer be there to read.
        if (!panel_listed(panel)) return 0;
        /* Found by its address and its identity: a statistic made again
        ** at the address of one freed is another. */
        auto *v = static_cast<AnT_Vector *>(s->element_or_vector);
        // The statistic is looked up by address until it is found in a graph, and its identity is
        // read after that, so a freed one is not read.
        for (int g = 0; g < an_list_count(panel->zones); g++)
            if (Kel_Ll_Position_Of(an_panel_zone(panel, g)->vectors, v) >= 0) return v->identity == s->vector_identity;
        return 0;
    }
    default: return 1;
    }
}
