/*
** The Unrecognized Traffic Assistant: the sources a traffic import could
** not match, grouped by archive or subnet, beside the marked network tree
** whose marks are the sites the groups' hints suggest.  The user selects
** sources, asks for suggestions, picks a node and assigns: the node takes
** each source's name as an alias, recorded in the project's alias script.
** Alias sets can be applied, and Close offers to import again.  The
** automatic assignment is in nt_unrec_assign.cpp.
*/
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "nt_unrec.h"

namespace {

// Runs the assistant dialog and keeps the state behind each node of its source and network trees.
// Static callbacks find the assistant through the owning dialog's title and state and then work on
// selection_, the chosen source nodes, and selected_site_, the target. show_hints marks sites from
// the selection's hints; assign_sources empties the selection into the target and destroys the
// source nodes, a group going with its last source. Destroying a source node deletes its state, so
// the node must leave selection_ first. Closing goes through prompts, the last of which deletes
// the assistant.
constexpr const char *kTitle = "Unrecognized Traffic Assistant";

/* A record of the named memory category (registered on first use), or
** null when memory runs out. */
void *pool_alloc(const char *category, size_t size) {
    // Callers pass one fixed category name per class, so each class draws its records from its own
    // category.
    KelT_Catmem_Desc *cat = Kel_Catmem_Register(category, size);
    return cat ? Kel_Catmem_Alloc(cat, size) : nullptr;
}

HuxT_Icon *icon_of(const char *name) {
    // The icon is looked up first and registered, at 16 by 16, only when the lookup finds none.
    HuxT_Icon *icon = Hux_Find_Icon(name, 0);
    return icon ? icon : Hux_Icon_Register(name, 16, 16);
}

/* A function of an editor that links this library, found by name (null
** when that editor is not loaded). */
template <typename T> T editor_symbol(const char *name) {
    // The lookup covers the symbols loaded in the running process. The cast checks nothing: T has
    // to match the function's real signature, and callers have to allow for a null result.
    return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
}

HuxT_Bbox box(int l, int t, int r, int b) { return HuxT_Bbox{l, t, r, b}; }

/* The width of a text in font 8. */
int text_width(const char *text) {
    HuxT_Area a{};
    Hux_Text_Area(text, 8, &a);
    return a.width;
}

/* The groups of a description, archive groups first, as the assistant
** reads them; a group without a hint list is given an empty one. */
struct Unrec_Group {
    const char *name;
    KelT_Textlist *sources;
    KelT_Textlist *hints;
    bool archive;
};

std::vector<Unrec_Group> groups_of(TrafT_Unrec_Srcs_Desc *desc) {
    std::vector<Unrec_Group> out;
    if (!desc) return out;
    // The entries returned point into the description and own nothing, so the description has to
    // outlive them. Archive groups come first because the list is built in the order of these two.
    for (KelT_Ll_Desc *list : {desc->archive_groups, desc->subnet_groups}) {
        for (int i = 0; i < Kel_Ll_Count(list); i++) {
            auto *g = static_cast<TrafT_Unrec_Group *>(Kel_Ll_Position_N(list, i));
            if (!g) continue;
            if (!g->hints) g->hints = Kel_Textlist_Create(); /* the group owns it from now */
            out.push_back({g->name, g->sources, g->hints, list == desc->archive_groups});
        }
    }
    return out;
}

} // namespace

/* ========================================================================
** Source states
*/

void *Nt_Unrec_Source_State::operator new(size_t size) noexcept {
    // As this operator is noexcept, a null result makes the new expression yield null without
    // running the constructor. The null checks after new in this dialog depend on that.
    return pool_alloc("Unrec source state", size);
}
void Nt_Unrec_Source_State::operator delete(void *record) { Kel_Unimem_Free(record); }

Nt_Unrec_Source_State::Nt_Unrec_Source_State(Node_Type kind, const char *name, KelT_Textlist *hints)
    : kind_(kind), hints_(hints), never_had_hints_(num_hints() == 0) {
    const char *unsel = "src_unsel", *sel = "src_sel";
    if (kind == Archive_Group) unsel = "file_unsel", sel = "file_sel";
    if (kind == Subnet_Group) unsel = "net_unsel", sel = "net_sel";
    unselected_icon_ = icon_of(unsel);
    selected_icon_ = icon_of(sel);
    Kel_Str_Dyn_Replace(&name_, name);
    if (is_container()) selected_children_ = Kel_Ll_Create();
    // The node carries this state and destroy_proc, so destroying the node deletes the state. A
    // state whose node could not be created has no such owner, and build deletes it by hand.
    tree_node_ = Hux_Tree_Node_Create(name_ ? name_ : "", left_click, nullptr, nullptr, nullptr,
                                      nullptr, destroy_proc, unselected_icon_, unselected_icon_,
                                      this, is_container() ? 4 : 0);
}

Nt_Unrec_Source_State::~Nt_Unrec_Source_State() {
    // The hint list is not released here, since it belongs to the description's group and other
    // states point at it.
    Kel_Ll_Destroy(selected_children_);
    Kel_Free_Memory(name_);
}

Nt_Unrec_Source_State *Nt_Unrec_Source_State::of(HuxT_Tree_Node *node) {
    /* The source tree's root carries no state. */
    return static_cast<Nt_Unrec_Source_State *>(Hux_Tree_Node_State_Get(node));
}

void Nt_Unrec_Source_State::destroy_proc(void *state) {
    delete static_cast<Nt_Unrec_Source_State *>(state);
}

void Nt_Unrec_Source_State::set_selected(bool flag) {
    // This changes only the flag and the icon. The group's list of selected children and the
    // assistant's selection are kept by the callers, which have to change them together with it.
    selected_ = flag;
    HuxT_Icon *icon = flag ? selected_icon_ : unselected_icon_;
    Hux_Tree_Node_Icons_Set(tree_node_, icon, icon);
}

void Nt_Unrec_Source_State::add_hint(const char *text) {
    // The list is shared, so a hint added through one source shows up for its whole group: after
    // one source of a hintless group is assigned to lab.r1, the sources left there are offered
    // lab.r1. A text already in the list is not added twice.
    if (hints_ && text && Kel_Textlist_Line_Find(hints_, text) < 0) Kel_Textlist_Append(hints_, text);
}

void Nt_Unrec_Source_State::get_hint_n(int n, char *text, size_t size) const {
    const char *h = hints_ ? Kel_Textlist_Line_Get(hints_, n) : nullptr;
    if (size == 0) return;
    // A missing line gives an empty string, and a text longer than the buffer is cut and still
    // terminated.
    std::snprintf(text, size, "%s", h ? h : "");
}

void Nt_Unrec_Source_State::add_selected_child(Nt_Unrec_Source_State *child) {
    // Plain sources have no list, so the call does nothing for them. The check for the child keeps
    // the count equal to the number of distinct selected children, which the group's own mark is
    // decided by.
    if (selected_children_ && Kel_Ll_Position_Of(selected_children_, child) < 0)
        Kel_Ll_Append_Tail(selected_children_, child);
}

void Nt_Unrec_Source_State::remove_selected_child(Nt_Unrec_Source_State *child) {
    if (selected_children_) Kel_Ll_Delete_Element(selected_children_, child);
}

void Nt_Unrec_Source_State::unselect_all_children() {
    // Only the list is emptied; the children keep their flags and icons until the caller resets
    // them.
    if (selected_children_) Kel_Ll_Clear(selected_children_);
}

int Nt_Unrec_Source_State::num_selected_children() const { return Kel_Ll_Count(selected_children_); }

void Nt_Unrec_Source_State::left_click(HuxT_Control *tree, HuxT_Tree_Node *node) {
    Nt_Unrec_Dbox_State *a = Nt_Unrec_Dbox_State::of(Hux_Ctl_Owner(tree));
    if (a) a->handle_source_node_selection(node);
}

/* ========================================================================
** Site states: rows of the marked network tree
*/

const NtrT_Row_Ops Nt_Unrec_Site_State::ops = {Nt_Unrec_Site_State::order_nodes,
                                               Nt_Unrec_Site_State::relabel,
                                               Nt_Unrec_Site_State::destroy};

void *Nt_Unrec_Site_State::operator new(size_t size) noexcept {
    return pool_alloc("Unrec site state", size);
}
void Nt_Unrec_Site_State::operator delete(void *record) { Kel_Unimem_Free(record); }

namespace {
// What the row constructor hands through the shared row code to its children. It lives on the
// constructor's stack, so the children must be made before ntr_row_children_make returns.
struct Site_Make {
    NtT_Model *model;
    NtT_Site_Tree *tree;
    int current_subnet;
    const std::vector<NtT_Site *> *sites;
    NtrT_Site_Texts *texts;
};

NtrT_Row *site_child_make(NtrT_Row *parent, int i, void *client) {
    auto *m = static_cast<Site_Make *>(client);
    // This constructor call makes the whole subtree below the child, since the constructor calls
    // back here for the child's own children.
    Nt_Unrec_Site_State *child =
        new Nt_Unrec_Site_State(static_cast<Nt_Unrec_Site_State *>(parent), (*m->sites)[(size_t)i],
                                m->model, m->tree, m->current_subnet, m->texts);
    // A row without a tree node could not be shown or hold children, so it is deleted and reported
    // as not made.
    if (child && !child->get_tree_node()) {
        delete child;
        return nullptr;
    }
    return child;
}
} // namespace

Nt_Unrec_Site_State::Nt_Unrec_Site_State(Nt_Unrec_Site_State *parent_state, NtT_Site *site,
                                         NtT_Model *model, NtT_Site_Tree *tree, int current_subnet,
                                         NtrT_Site_Texts *texts)
    : site_(site) {
    parent = parent_state;
    name_[0] = '\0';
    // A null site is not a node and is therefore treated as a container. A site without an
    // attribute object keeps an empty name and no icon.
    node_flag_ = site && !NT_SITE_IS_SUBNET(site->type);
    container = !node_flag_;
    HuxT_Icon *icon = nullptr;
    if (site && site->attr_obj) {
        ntr_site_name(texts, site, name_, sizeof name_);
        icon = ntr_site_icon(texts, site);
    }
    node = Hux_Tree_Node_Create(name_, left_click, right_click, double_click, nullptr, nullptr,
                                nullptr, icon, icon, this, node_flag_ ? 0 : 4);
    // The recursion ends at nodes, which have no children; only a subnet with a site and a site
    // tree goes on to build rows below itself.
    if (!node || node_flag_ || !site || !tree) return;
    std::vector<NtT_Site *> sites = ntr_site_tree_children(tree, site->id);
    Site_Make make{model, tree, current_subnet, &sites, texts};
    ntr_row_children_make(this, (int)sites.size(), site_child_make, &make, &ops);
}

Nt_Unrec_Site_State::~Nt_Unrec_Site_State() { ntr_row_release(this, &ops); }

void Nt_Unrec_Site_State::destroy(NtrT_Row *row) { delete static_cast<Nt_Unrec_Site_State *>(row); }

void Nt_Unrec_Site_State::relabel(NtrT_Row *row) {
    auto *s = static_cast<Nt_Unrec_Site_State *>(row);
    if (!s->node) return;
    // The text is rebuilt from name_ each time, so the arrow cannot pile up and goes away once the
    // mark is gone.
    std::string text = s->name_;
    if (s->marked) text += " <---";
    Hux_Tree_Node_Text_Set(s->node, text.c_str());
}

Nt_Unrec_Site_State *Nt_Unrec_Site_State::of(HuxT_Tree_Node *n) {
    return static_cast<Nt_Unrec_Site_State *>(Hux_Tree_Node_State_Get(n));
}

int Nt_Unrec_Site_State::order_nodes(HuxT_Tree_Node *a, HuxT_Tree_Node *b) {
    Nt_Unrec_Site_State *x = of(a), *y = of(b);
    bool xn = x && x->node_flag_, yn = y && y->node_flag_;
    // Nodes come before subnets whatever their names: node r1 against subnet lab gives -1. The
    // names decide only between two rows of the same sort.
    if (xn != yn) return xn ? -1 : 1;
    int c = Kel_String_Order_Case_Insens(x ? x->name_ : "", y ? y->name_ : "");
    return -c; /* the OS layer's order answers 1 when the first goes first */
}

Nt_Unrec_Site_State *Nt_Unrec_Site_State::child_find(const char *name) const {
    for (int i = 0; i < child_count; i++) {
        auto *c = static_cast<Nt_Unrec_Site_State *>(children[i]);
        // The match is exact and case-sensitive, covers direct children only and answers with the
        // first one found. It searches the row's own array, not the nodes currently shown in the
        // tree.
        if (std::strcmp(c->name_, name) == 0) return c;
    }
    return nullptr;
}

void Nt_Unrec_Site_State::set_attached(bool value, HuxT_Tree_Node *parent_node) {
    ntr_row_attach(this, value, parent_node, order_nodes);
}

namespace {
int filter_keep(NtrT_Row *row, void *client) {
    bool just_hinted = *static_cast<bool *>(client);
    // Filters the child's subtree first, so a subnet is judged by the marks found below it. An
    // unmarked row is hidden only when just the recommended sites are wanted.
    bool hinted = static_cast<Nt_Unrec_Site_State *>(row)->filter_tree(just_hinted);
    return hinted ? NTRC_MARKED : just_hinted ? NTRC_HIDE : NTRC_SHOW;
}
} // namespace

bool Nt_Unrec_Site_State::filter_tree(bool just_show_hinted) {
    if (node_flag_) return marked;
    // filter_tree and filter_keep call each other down the tree; the result is the number of
    // children that came back marked.
    int hinted = ntr_row_children_filter(this, filter_keep, &just_show_hinted, order_nodes);
    bool was = marked;
    // The row's own mark has to be added again after the children are counted: a subnet named by a
    // hint with two marked children gets 3, and with none it gets 1 and stays marked.
    if (self_hinted_) marked_children = hinted + 1; /* its own mark counts as one */
    marked = hinted > 0 || self_hinted_;
    if (was != marked) relabel(this);
    return marked;
}

void Nt_Unrec_Site_State::make_hinted(bool recurse) {
    /* A subnet a hint names (a name cut short) counts its own mark as one
    ** of its marked children. */
    self_hinted_ = true;
    if (recurse) {
        // With recurse the shared row code does the marking and carries it up to the parents;
        // without it only this row changes and the parents' counts stay as they were.
        ntr_row_mark(this, &ops);
        return;
    }
    marked = true;
    relabel(this);
}

void Nt_Unrec_Site_State::make_not_hinted(bool recurse) {
    self_hinted_ = false;
    if (recurse) {
        ntr_row_unmark(this, false, &ops);
        return;
    }
    marked = false;
    relabel(this);
}

/* Unmarks the rows below row without propagation; a subtree without a
** mark in it is left alone (marks are always counted up the tree). */
void nt_unrec_rows_unmark(NtrT_Row *row) {
    for (int i = 0; i < row->child_count; i++) {
        NtrT_Row *c = row->children[i];
        // An unmarked row with a count of 0 has no mark below it, so the whole branch can be
        // skipped. This relies on every mark being counted in the rows above it.
        if (!c->marked && c->marked_children == 0) continue;
        nt_unrec_rows_unmark(c);
        // The row's own hint flag has to go with the mark, or the next filter_tree would mark the
        // row again.
        static_cast<Nt_Unrec_Site_State *>(c)->self_hinted_ = false;
        c->marked_children = 0;
        if (c->marked) {
            c->marked = false;
            Nt_Unrec_Site_State::ops.relabel(c);
        }
    }
}

void Nt_Unrec_Site_State::make_children_unhinted(bool recurse) {
    nt_unrec_rows_unmark(this);
    self_hinted_ = false;
    marked_children = 0;
    if (!marked) return;
    // The rows below are clean by now, so what remains is this row's own mark. It is taken back
    // through the parents when there are any; the root has none and just clears itself.
    if (recurse && parent) {
        ntr_row_unmark(this, false, &ops);
        return;
    }
    marked = false;
    relabel(this);
}

std::string Nt_Unrec_Site_State::get_hname() const {
    std::vector<const char *> names;
    // The root has no parent and is left out: r1 in subnet lab below the root gives lab.r1, and
    // the root itself gives an empty string. open_and_select_site takes paths of this same form.
    for (const Nt_Unrec_Site_State *s = this; s && s->parent; s = s->parent_get()) names.push_back(s->name_);
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += ".";
        out += *it;
    }
    return out;
}

void Nt_Unrec_Site_State::left_click(HuxT_Control *tree, HuxT_Tree_Node *n) {
    Nt_Unrec_Dbox_State *a = Nt_Unrec_Dbox_State::of(Hux_Ctl_Owner(tree));
    Nt_Unrec_Site_State *s = of(n);
    if (!a || !s) return;
    // Clicking a subnet clears the target, because the Assign button accepts only nodes.
    a->set_selected_node(s->node_flag_ ? s : nullptr, 1);
}

void Nt_Unrec_Site_State::right_click(HuxT_Control *tree, HuxT_Tree_Node *n) {
    left_click(tree, n);
    Nt_Unrec_Site_State *s = of(n);
    using Menu_Open = void (*)(NtT_Site *, int, int);
    auto open = editor_symbol<Menu_Open>("pj_tool_right_click_node_menu_open");
    if (!s || !open) return;
    HuxT_Point p = Hux_Point;
    /* The point: x in the low and y in the high 16 bits; 1 leaves out the
    ** rename entry. */
    open(s->site_, (p.x & 0xffff) | (p.y << 16), 1);
}

void Nt_Unrec_Site_State::double_click(HuxT_Control *tree, HuxT_Tree_Node *n) {
    left_click(tree, n);
    Nt_Unrec_Site_State *s = of(n);
    if (!s) return;
    using Select = void (*)(NtT_Locate_State *, int);
    using Destroy = void (*)(NtT_Locate_State *);
    ntr_row_locate(s, s->site_, editor_symbol<Select>("nt_locate_state_node_select"),
                   editor_symbol<Destroy>("nt_locate_state_destroy"));
}

/* ========================================================================
** The assistant
*/

void *Nt_Unrec_Dbox_State::operator new(size_t size) noexcept {
    return pool_alloc("Unrec dbox state", size);
}
void Nt_Unrec_Dbox_State::operator delete(void *record) { Kel_Unimem_Free(record); }

Nt_Unrec_Dbox_State *Nt_Unrec_Dbox_State::of(HuxT_Dbox *dbox) {
    // The state pointer is untyped, so the title is what shows that the dialog is an assistant
    // before the cast. Changing the dialog's title without kTitle would make the callbacks find no
    // assistant and do nothing.
    if (!dbox || std::strcmp(Hux_Dbox_Title_Get(dbox), kTitle) != 0) return nullptr;
    return static_cast<Nt_Unrec_Dbox_State *>(Hux_Dbox_State_Get(dbox));
}

namespace {
Nt_Unrec_Dbox_State *assistant_of(HuxT_Control *ctl) { return Nt_Unrec_Dbox_State::of(Hux_Ctl_Owner(ctl)); }

/* The dialog going by another way than the assistant's own deletion (the
** host taking its windows down): the assistant goes with it. */
int dbox_destroy_proc(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Nt_Unrec_Dbox_State *a = Nt_Unrec_Dbox_State::of(dbox);
    if (!a) return 1;
    // Both links are cut before the delete: the dialog no longer leads to the assistant, and the
    // assistant's destructor sees no dialog and does not destroy this one a second time.
    Hux_Dbox_State_Set(dbox, nullptr);
    a->dbox_forget();
    delete a;
    return 1;
}
} // namespace

Nt_Unrec_Dbox_State::Nt_Unrec_Dbox_State(TrafT_Unrec_Srcs_Desc *unrec_src_dptr,
                                         Nt_Edge_Device_Array *edge_devices_ptr,
                                         NtT_Model *nt_model_ptr,
                                         NtT_Edge_Devices_Cancel_Proc cancel_proc)
    : model_(nt_model_ptr), edge_devices_(edge_devices_ptr), desc_(unrec_src_dptr),
      cancel_proc_(cancel_proc) {
    // A constructor cannot return a failure, so the result is kept in built_ for the caller to ask
    // about before using the object.
    built_ = build();
}

bool Nt_Unrec_Dbox_State::build() {
    KEL_FN("Nt_Unrec_Dbox_State::build");
    selection_ = Kel_Ll_Create();
    if (!selection_) return false;
    HuxT_Bbox r = box(10, 10, 20, 20);
    dbox_ = Hux_Dbox_Create(kTitle, &r, 25, this);
    if (!dbox_) return false;
    Hux_Dbox_Help_Card_Set(dbox_, "import_traffic");

    /* The source tree: a container per group, its sources sorted below. */
    HuxT_Tree_Node *root = Hux_Tree_Node_Create("root", nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr, nullptr, 4);
    for (const Unrec_Group &g : groups_of(desc_)) {
        auto *group = new Nt_Unrec_Source_State(
            g.archive ? Nt_Unrec_Source_State::Archive_Group : Nt_Unrec_Source_State::Subnet_Group, g.name,
            g.hints);
        if (!group || !group->get_tree_node()) {
            delete group;
            continue;
        }
        Hux_Tree_Node_Child_Add(root, group->get_tree_node());
        if (!g.sources) continue;
        // Sorting happens in the description's own list, before the nodes are made, so the rows
        // are added in their final order.
        Kel_Textlist_Sort(g.sources, Kel_String_Order);
        for (int i = 0; i < Kel_Textlist_Count(g.sources); i++) {
            // Each source gets its group's hint list itself, not one of its own.
            auto *src = new Nt_Unrec_Source_State(
                g.archive ? Nt_Unrec_Source_State::Archive_Source : Nt_Unrec_Source_State::Subnet_Source,
                Kel_Textlist_Line_Get(g.sources, i), g.hints);
            if (!src || !src->get_tree_node()) {
                delete src;
                continue;
            }
            Hux_Tree_Node_Child_Add(group->get_tree_node(), src->get_tree_node());
        }
    }

    // The middle column fits the wider of the two button texts plus 10, and at least 80. For a
    // text 75 wide w is 85 and R is 715, which puts the network tree at 415 to 715, 300 wide like
    // the source tree.
    const int w = std::max(80, std::max(text_width("Suggestions"), text_width(">> Assign >>")) + 10);
    const int R = 630 + w;
    bool ok = true;
    auto add = [&](HuxT_Control *c) {
        // The running ok is tested last, so later controls are still added after one has failed,
        // while a single failure keeps ok false to the end.
        ok = c && Hux_Dbox_Ctl_Add(dbox_, c) == 1 && ok;
        return c;
    };
    r = box(10, 10, 310, 34);
    add(Hux_Ctl_Label_Create("l_archive_tree", &r, 0, "Unrecognized Sources"));
    r = box(10, 44, 310, 394);
    source_tree_ = add(Hux_Ctl_Tree_Create("v_traffic", &r, root, 120));
    r = box(320, 171, 320 + w, 195);
    suggest_button_ = add(Hux_Ctl_Button_Create("b_suggest", &r, 0, "Suggestions", suggest_cb));
    Hux_Ctl_Strings_Set(suggest_button_, "Compute Appropriate Sites", "Compute Appropriate Sites", nullptr,
                        nullptr);
    Hux_Ctl_Disable(suggest_button_);
    r = box(320, 243, 320 + w, 267);
    assign_button_ = add(Hux_Ctl_Button_Create("b_assign", &r, 0, ">> Assign >>", assign_cb));
    Hux_Ctl_Strings_Set(assign_button_, "Assign Archive to Selected Site", "Assign Archive to Site", nullptr,
                        nullptr);
    Hux_Ctl_Disable(assign_button_);
    r = box(330 + w, 10, R, 34);
    add(Hux_Ctl_Label_Create("l_network_tree", &r, 0, "Network Objects"));

    network_tree_build(model_);
    r = box(330 + w, 44, R, 394);
    network_tree_ = add(Hux_Ctl_Tree_Create("v_network", &r, root_site_ ? root_site_->get_tree_node() : nullptr,
                                            104));
    // The tree control now holds the root's node, and the row has to know it: the flag is read
    // again when the row is released.
    if (root_site_) root_site_->attached = true;

    r = box(330 + w, 404, R, 428);
    HuxT_Control *just = add(Hux_Ctl_Checkbox_Create("c_just_hints", &r, 0, "Only Show Recommended Sites", 0));
    Hux_Ctl_Action_Set(just, 0, filter_hinted_handler);
    Hux_Ctl_Strings_Set(just, "Show or hide unrelated sites", "Toggle Mode", nullptr, nullptr);
    r = box(10, 404, 310, 428);
    add(Hux_Ctl_Label_Create("l_msg", &r, 0, "Suggestions"));
    r = box(10, 438, 310, 518);
    KelT_Textlist *empty = Kel_Textlist_Create();
    msg_area_ = add(Hux_Ctl_Edit_Area_Create("msg_area", &r, 82, 2147483647, empty));
    Kel_Textlist_Destroy(empty);

    r = box(R - 80, 494, R, 518);
    HuxT_Control *close = add(Hux_Ctl_Button_Create("b_ok", &r, 0, "Close", ok_cb));
    Hux_Ctl_Strings_Set(close, "Close the Dialog Box.", "Close Dialog Box", nullptr, nullptr);
    if (close) Hux_Dbox_Ctl_Default_Set(dbox_, close);
    r = box(R - 170, 494, R - 90, 518);
    HuxT_Control *refresh_b = add(Hux_Ctl_Button_Create("b_refresh", &r, 0, "Refresh", refresh_cb));
    Hux_Ctl_Strings_Set(refresh_b, "Refresh the Network Tree.", "Refresh Network Tree", nullptr, nullptr);
    auto width_of = [](const char *text) {
        int t = text_width(text);
        // Both branches agree at the limit: a text 69 wide gives a button of 80, one of 70 also
        // gives 80, and one of 95 gives 105.
        return t < 70 ? 80 : t + 10;
    };
    // The bottom row is laid out from right to left, each button ending 10 before the next, so
    // wider texts push the buttons to the left.
    const int auto_right = R - 180, auto_left = auto_right - width_of("Auto-Assign");
    r = box(auto_left, 494, auto_right, 518);
    HuxT_Control *auto_b = add(Hux_Ctl_Button_Create("b_auto", &r, 0, "Auto-Assign", auto_cb));
    Hux_Ctl_Strings_Set(auto_b, "Automatically assign traffic based on suggestions.", "Auto-Assign Traffic",
                        nullptr, nullptr);
    const int edge_right = auto_left - 10;
    r = box(edge_right - width_of("Edge Devices"), 494, edge_right, 518);
    HuxT_Control *edge_b = add(Hux_Ctl_Button_Create("b_edgedevices", &r, 0, "Edge Devices", edge_devices_cb));
    Hux_Ctl_Strings_Set(edge_b, "Specify nodes considered edge devices", "Specify Edge Devices", nullptr, nullptr);
    // With the preference set there is no button, and this slot of the dialog stays empty.
    if (!Kel_Pref_Bool("NtE_Apply_All_Aliases")) {
        r = box(auto_left, 460, auto_right, 484);
        apply_aliases_button_ = add(Hux_Ctl_Button_Create("Apply Aliases", &r, 0, "Apply Aliases", apply_aliases_cb));
        Hux_Ctl_Strings_Set(apply_aliases_button_, "Apply Alias Sets", "Apply Alias Sets", nullptr, nullptr);
    }
    // A missing network tree counts as a failure too, since there would be nothing to assign to.
    // The pointers are cleared because the destructor still runs on this object and must not use
    // controls that went with the dialog.
    if (!ok || !root_site_) {
        Hux_Dbox_State_Set(dbox_, nullptr);
        Hux_Dbox_Destroy(dbox_);
        dbox_ = nullptr;
        source_tree_ = network_tree_ = nullptr;
        return false;
    }
    // The destroy procedure deletes the assistant, so it is installed only once building can no
    // longer fail; destroying the dialog above must not delete an object still under construction.
    Hux_Dbox_Action_Set(dbox_, 6, dbox_destroy_proc);
    Hux_Dbox_Bounds_Compute(dbox_, R + 10, 528, &r);
    Hux_Dbox_Bounds_Set(dbox_, &r);

    // The rows are filtered before the dialog is shown, so the tree first appears in the state
    // that the filter setting asks for.
    root_site_->filter_tree(only_recommended_ != 0);
    Hux_Dbox_Show(dbox_);

    /* The project's alias script, attached and kept in the project when it
    ** has none yet. */
    if (PjT_Project *project = nt_import_current_project()) {
        if (!project->alias_script)
            project->alias_script = Dro_Script_Attach(pj_project_name_get(project), 0, 0);
        alias_script_ = static_cast<DroT_Script *>(project->alias_script);
    }
    return true;
}

void Nt_Unrec_Dbox_State::network_tree_build(NtT_Model *model) {
    NtT_Site *top = nullptr;
    // The tree hangs from the site with id 0. Every early return leaves root_site_ as it was, so
    // refresh sets it to null beforehand to be able to see a failure.
    if (!model || nt_objbase_site_id_to_ptr(model, 0, &top) != 1 || !top) return;
    NtT_Site_Tree *tree = Nt_Site_Tree_Create(model);
    if (!tree) return;
    NtrT_Site_Texts texts;
    root_site_ = new Nt_Unrec_Site_State(nullptr, top, model, tree, model->current_subnet, &texts);
    // The site tree serves only while the rows are being made and is released as soon as the
    // constructor is done.
    Nt_Site_Tree_Destroy(tree);
    if (root_site_ && !root_site_->get_tree_node()) {
        delete root_site_;
        root_site_ = nullptr;
    }
}

Nt_Unrec_Dbox_State::~Nt_Unrec_Dbox_State() {
    // The question goes first, because its destructor reaches back into this object to clear
    // site_edge_.
    delete site_edge_;
    Kel_Ll_Destroy(selection_);
    selection_ = nullptr;
    if (root_site_) root_site_->attached = network_tree_ != nullptr; /* the control holds its node */
    delete root_site_;
    root_site_ = nullptr;
    // Source states still in the tree point at hint lists released here and are deleted only later
    // with the dialog. Their destructor does not read the hints, and it has to stay that way with
    // this order.
    Traf_Unrec_Srcs_Desc_Destroy(desc_);
    desc_ = nullptr;
    if (dbox_) {
        Hux_Dbox_State_Set(dbox_, nullptr);
        Hux_Dbox_Destroy(dbox_);
    }
}

void Nt_Unrec_Dbox_State::dbox_forget() {
    /* The toolkit runs the destroy procedure before it frees the controls:
    ** the trees are there while the assistant goes, the dialog is going. */
    dbox_ = nullptr;
}

int Nt_Unrec_Dbox_State::num_groups() const {
    return Hux_Tree_Node_Child_Count(Hux_Ctl_Tree_Root_Get(source_tree_));
}

void Nt_Unrec_Dbox_State::set_user_message(const char *msg) {
    if (!msg_area_) return;
    KelT_Textlist *lines = Kel_String_To_List(msg ? msg : "", "\n");
    // The edit area is given at least one line: an empty message becomes one empty line.
    if (lines && Kel_Textlist_Count(lines) == 0) Kel_Textlist_Append(lines, "");
    Hux_Ctl_Edit_Contents_Set_Core(msg_area_, lines);
    Kel_Textlist_Destroy(lines);
    Hux_Ctl_Refresh(msg_area_);
}

std::string Nt_Unrec_Dbox_State::user_message_get() const {
    auto *lines = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(msg_area_));
    std::string out;
    for (int i = 0; i < Kel_Textlist_Count(lines); i++) {
        if (i) out += "\n";
        out += Kel_Textlist_Line_Get(lines, i);
    }
    return out;
}

/* ------------------------------------------------------------------------
** Choosing sources
*/

void Nt_Unrec_Dbox_State::add_source_to_selection(HuxT_Tree_Node *node) {
    // A node is held once, and the order of picking is kept. The list holds bare node pointers, so
    // a node must be removed from it before it is destroyed.
    if (node && Kel_Ll_Position_Of(selection_, node) < 0) Kel_Ll_Append_Tail(selection_, node);
}

void Nt_Unrec_Dbox_State::remove_source_from_selection(HuxT_Tree_Node *node) {
    Kel_Ll_Delete_Element(selection_, node);
}

void Nt_Unrec_Dbox_State::handle_source_node_selection(HuxT_Tree_Node *node) {
    Nt_Unrec_Source_State *s = Nt_Unrec_Source_State::of(node);
    if (!s) return; /* the root */
    HuxT_Tree_Node *parent_node = Hux_Tree_Node_Parent_Get(node);
    // A clicked source also updates its group; for a group, or a source whose parent has no state,
    // this stays null.
    Nt_Unrec_Source_State *group = s->is_source() ? Nt_Unrec_Source_State::of(parent_node) : nullptr;
    if (s->is_selected()) {
        s->set_selected(false);
        if (s->is_container()) {
            for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++) {
                // Clicking a marked group unmarks its sources and takes them out of the selection.
                // The group's own node is not in the selection on this path, as only sources are
                // added to it.
                Nt_Unrec_Source_State *c = Nt_Unrec_Source_State::of(Hux_Tree_Node_Child_Get(node, i));
                if (!c || !c->is_selected()) continue;
                c->set_selected(false);
                remove_source_from_selection(c->get_tree_node());
            }
            s->unselect_all_children();
        } else {
            remove_source_from_selection(node);
            if (group) {
                group->remove_selected_child(s);
                // One missing source is enough to unmark the group, while its other sources stay
                // selected. In a group of 3 with all selected, dropping one leaves 2 and an
                // unmarked group.
                group->set_selected(false);
            }
        }
    } else {
        s->set_selected(true);
        if (s->is_container()) {
            for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++) {
                Nt_Unrec_Source_State *c = Nt_Unrec_Source_State::of(Hux_Tree_Node_Child_Get(node, i));
                // Sources picked singly before are already in both lists; clicking the group adds
                // only the others.
                if (!c || c->is_selected()) continue;
                c->set_selected(true);
                s->add_selected_child(c);
                add_source_to_selection(c->get_tree_node());
            }
        } else {
            add_source_to_selection(node);
            if (group) {
                group->add_selected_child(s);
                // Picking the last source by hand marks the group as if the group itself had been
                // clicked: with 3 sources, the third click makes 3 equal 3.
                if (group->num_selected_children() == Hux_Tree_Node_Child_Count(parent_node))
                    group->set_selected(true);
            }
        }
    }
    update_button_ctls();
    Hux_Ctl_Refresh(source_tree_);
}

void Nt_Unrec_Dbox_State::update_button_ctls() {
    bool any = selection_count() > 0;
    Hux_Ctl_Enable_Set(suggest_button_, any);
    // selected_site_ may also be a subnet, left there by open_and_select_site, so the button needs
    // the extra test for a node.
    Hux_Ctl_Enable_Set(assign_button_, any && selected_site_ && selected_site_->site_is_node());
}

void Nt_Unrec_Dbox_State::set_selected_node(Nt_Unrec_Site_State *site_ptr, int update_ctls) {
    selected_site_ = site_ptr && site_ptr->site_is_node() ? site_ptr : nullptr;
    if (update_ctls) update_button_ctls();
}

/* ------------------------------------------------------------------------
** Suggestions
*/

HuxT_Tree_Node *Nt_Unrec_Dbox_State::open_and_select_site(const char *hname_str) {
    if (!root_site_ || !hname_str) return nullptr;
    // Walks down from the root one name at a time, opening each level on the way. For lab.r1.eth0,
    // where r1 has no child eth0, the walk stops and r1 is returned. When even the first name is
    // unknown, the result is null and the selected site does not change.
    Nt_Unrec_Site_State *at = root_site_;
    HuxT_Tree_Node *found = nullptr;
    std::string_view rest(hname_str);
    while (true) {
        size_t dot = rest.find('.');
        std::string part(rest.substr(0, dot));
        Nt_Unrec_Site_State *child = at->child_find(part.c_str());
        if (!child) break;
        Hux_Tree_Node_Open_Status_Set(at->get_tree_node(), 0);
        Hux_Ctl_Tree_Selected_Node_Set(network_tree_, child->get_tree_node());
        /* A subnet reached by a name cut short still takes what is given
        ** to it: the deepest site reached is the selected site. */
        selected_site_ = child;
        found = child->get_tree_node();
        at = child;
        if (dot == std::string_view::npos) break;
        rest = rest.substr(dot + 1);
    }
    return found;
}

void Nt_Unrec_Dbox_State::show_hints() {
    if (!root_site_) return;
    // Old marks are cleared even when the checks below refuse the selection, so arrows from an
    // earlier request do not stay beside a refusal.
    root_site_->make_children_unhinted(true);
    set_user_message("");
    HuxT_Tree_Node *parent_node = nullptr;
    int first_kind = 0;
    Nt_Unrec_Source_State *last = nullptr;
    const char *failed = nullptr;
    bool passed = true;
    for (int i = 0; i < selection_count() && passed; i++) {
        auto *node = static_cast<HuxT_Tree_Node *>(Kel_Ll_Position_N(selection_, i));
        Nt_Unrec_Source_State *s = Nt_Unrec_Source_State::of(node);
        if (!s) continue;
        if (i == 0) {
            parent_node = Hux_Tree_Node_Parent_Get(node);
            first_kind = s->get_kind();
        } else if (Hux_Tree_Node_Parent_Get(node) != parent_node) {
            failed = "In order to get suggestions, selected sources must come from the same subnet or archive.";
            passed = false;
        } else if ((first_kind == 1 || first_kind == 2) && (s->get_kind() == 1 || s->get_kind() == 2) &&
                   s->get_kind() != first_kind) {
            failed = "In order to get suggestions, selected sources must come from only subnets or only "
                     "archives, but not both.";
            passed = false;
        }
        last = s;
    }
    // Looking at the last source is enough for sources of one group, because they share one hint
    // list.
    if (passed && last && last->num_hints() == 0) {
        passed = false;
        if (last->get_kind() == Nt_Unrec_Source_State::Subnet_Source)
            failed = "No suggestions are available. Please assign unrecognized sources to a network object or "
                     "have them automatically assigned to edge devices if any.";
        else if (last->get_kind() == Nt_Unrec_Source_State::Archive_Source)
            failed = "No suggestions are available.  All aliases for which no suggestions are available will "
                     "be assigned to edge devices.";
    }
    if (!passed) {
        // A group selected by the automatic pass can fail here without a text, which leaves the
        // message area empty.
        if (failed) set_user_message(failed);
        Hux_Ctl_Refresh(network_tree_);
        return;
    }
    // Rows hidden by the recommended-only setting are brought back first, so the sites can be
    // opened and selected; the call after the marking hides the rest again.
    if (only_recommended_) root_site_->filter_tree(false);
    int count = 0;
    char hint[1024];
    for (int i = 0; i < selection_count(); i++) {
        Nt_Unrec_Source_State *s =
            Nt_Unrec_Source_State::of(static_cast<HuxT_Tree_Node *>(Kel_Ll_Position_N(selection_, i)));
        if (!s) continue;
        for (int h = 0; h < s->num_hints(); h++) {
            s->get_hint_n(h, hint, sizeof hint);
            // The call also moves selected_site_, so after the loop the last hint that was found
            // is the target, and the Assign button can come on without a click in the network
            // tree.
            HuxT_Tree_Node *found = open_and_select_site(hint);
            if (!found) continue;
            Nt_Unrec_Site_State::of(found)->make_hinted(true);
            count++;
        }
    }
    set_user_message(count == 1  ? "Recommended node is indicated by arrow (<---)."
                     : count > 1 ? "Recommended nodes are indicated by arrows (<---)."
                                 : "Suggested nodes are not available.");
    // The filter runs after all marks are set, since it decides from them which rows to show.
    root_site_->filter_tree(only_recommended_ != 0);
    Hux_Ctl_Refresh(network_tree_);
    update_button_ctls();
}

/* ------------------------------------------------------------------------
** Assigning
*/

void Nt_Unrec_Dbox_State::assign_alias_to_selected_node(const char *alias_str) {
    if (!selected_site_ || !alias_str) return;
    NtT_Site *site = selected_site_->site_get();
    /* The script names the node from the top subnet down. */
    const std::string below = selected_site_->get_hname();
    // get_hname leaves the top out, so its name is put in front here: top net with lab.r1 gives
    // net.lab.r1. For the top itself the name stands alone, without a trailing dot.
    const std::string node_name =
        std::string(root_site_ ? root_site_->name_get() : "") + (below.empty() ? "" : "." + below);
    std::string_view rest(alias_str);
    while (true) {
        size_t comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        // A source name may hold several aliases with commas between them: a, b,,c adds a, b and
        // c. Blanks are dropped only in front of a part. The cast is needed because isspace is
        // undefined for negative char values.
        size_t lead = 0;
        while (lead < part.size() && std::isspace((unsigned char)part[lead])) lead++;
        std::string alias(part.substr(lead));
        /* An empty part (a comma at an end, or two together) names nothing. */
        KelT_Textlist *aliases = alias.empty() ? nullptr : Nt_Node_Aliases_Get(site);
        /* The script's add names the node by its hierarchical name: a
        ** first alias names a node only once the script lists it. */
        if (aliases && Kel_Textlist_Append(aliases, alias.c_str()) == 1 && alias_script_)
            Dro_Script_Op_Add(alias_script_, DROC_OP_ALIAS_ADD, node_name.c_str(), alias.c_str(), nullptr);
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    // The model now differs from what is stored, so both flags are cleared to have it saved and
    // backed up again.
    if (model_) model_->saved = model_->backed_up = 0;
}

void Nt_Unrec_Dbox_State::remove_source_node(HuxT_Tree_Node *node) {
    // The parent and both states have to be read before the node is destroyed, because that also
    // deletes the source's state.
    HuxT_Tree_Node *group_node = Hux_Tree_Node_Parent_Get(node);
    Nt_Unrec_Source_State *group = Nt_Unrec_Source_State::of(group_node);
    Nt_Unrec_Source_State *s = Nt_Unrec_Source_State::of(node);
    remove_source_from_selection(node);
    if (group && s) {
        group->remove_selected_child(s);
        group->set_selected(false);
    }
    /* The toolkit forgets a destroyed node as the tree's selection. */
    Hux_Tree_Node_Destroy(node);
    // An emptied group goes as well, so num_groups drops by one. Callers that loop over groups
    // have to expect this after each removal.
    if (group_node && group && Hux_Tree_Node_Child_Count(group_node) == 0) {
        remove_source_from_selection(group_node);
        Hux_Tree_Node_Destroy(group_node);
    }
}

void Nt_Unrec_Dbox_State::assign_sources(int update_ctls) {
    // Without a target the selection is left as it is. A caller that loops until its sources are
    // gone has to set the site first.
    if (!selected_site_) return;
    while (selection_count() > 0) {
        // Each node is taken out of the list before it is used, so the loop ends even when an
        // entry is a group or has no state; such an entry is just dropped.
        auto *node = static_cast<HuxT_Tree_Node *>(Kel_Ll_Delete_Position(selection_, 0));
        Nt_Unrec_Source_State *s = Nt_Unrec_Source_State::of(node);
        if (!s || !s->is_source()) continue;
        assign_alias_to_selected_node(s->get_name());
        // The hint has to be added before the node is removed, as s is deleted with it. Sources
        // whose group came with hints leave the list alone.
        if (s->never_had_hints()) s->add_hint(selected_site_->get_hname().c_str());
        remove_source_node(node);
    }
    if (root_site_) root_site_->make_children_unhinted(true);
    Hux_Ctl_Refresh(source_tree_);
    Hux_Ctl_Refresh(network_tree_);
    // The automatic passes give 0 here, so that the buttons and the message do not change with
    // each source.
    if (update_ctls) {
        update_button_ctls();
        set_user_message("Selected aliases have been assigned.");
    }
}

/* ------------------------------------------------------------------------
** Alias sets
*/

void Nt_Unrec_Dbox_State::apply_alias_sets() {
    PjT_Project *project = nt_import_current_project();
    const char *project_name = project ? pj_project_name_get(project) : nullptr;
    if (!project_name) return;
    // Lists left from an earlier use are released before new ones replace them.
    Kel_Textlist_Destroy(chosen_sets_);
    Kel_Textlist_Destroy(third_sets_);
    Kel_Textlist_Destroy(available_sets_);
    chosen_sets_ = Kel_Textlist_Create();
    third_sets_ = Kel_Textlist_Create();
    available_sets_ = Kel_Tfile_Name_List(DROC_SCRIPT_FILE_KIND);
    if (!available_sets_) available_sets_ = Kel_Textlist_Create();
    if (!chosen_sets_ || !third_sets_ || !available_sets_) return;
    Kel_Textlist_Append(chosen_sets_, project_name);
    Kel_Textlist_Append_Unique(available_sets_, project_name);
    /* The chooser owns the available list from now on. */
    KelT_Textlist *available = available_sets_;
    available_sets_ = nullptr;
    Hux_Pvase_Open_Client(HuxT_Point{50, 50}, chosen_sets_, available, third_sets_, this, alias_op_destroy_cb,
                          alias_op_ok_cb, alias_op_cancel_cb, 0);
}

namespace {
/* 1 when the first alias set's file is newer than the second's, else -1:
** the OS layer's list sort puts the newer first. */
int alias_sets_order(const char *a, const char *b) {
    // A time that the call does not fill in stays 0, so such a set counts as the oldest.
    double ta = 0, tb = 0;
    Kel_Tfile_Modification_Timestamp_Get(DROC_SCRIPT_FILE_KIND, a, &ta);
    Kel_Tfile_Modification_Timestamp_Get(DROC_SCRIPT_FILE_KIND, b, &tb);
    return ta > tb ? 1 : -1;
}
} // namespace

void Nt_Unrec_Dbox_State::alias_op_ok_cb(void *state) {
    auto *a = static_cast<Nt_Unrec_Dbox_State *>(state);
    PjT_Project *project = nt_import_current_project();
    if (!a || !project) return;
    const char *project_name = pj_project_name_get(project);
    auto *script = static_cast<DroT_Script *>(project->alias_script);
    /* The project's own sets are in memory already, or there is nothing
    ** to read. */
    if (script && (Dro_Script_Mods_Count(script) > 0 || !Kel_Tfile_Exists(DROC_SCRIPT_FILE_KIND, project_name))) {
        int at;
        // The name is searched for again after each deletion, since the chosen list may hold it
        // more than once.
        while ((at = Kel_Textlist_Line_Find(a->chosen_sets_, project_name)) >= 0)
            Kel_Textlist_Delete_Position(a->chosen_sets_, at);
    }
    Kel_Textlist_Sort(a->chosen_sets_, alias_sets_order);
    DroT_Script *target = script;
    // A script that already holds changes is extended in place. Otherwise a new one is started
    // under a temporary name, and the project's own set, if chosen, is read in below like the
    // others. The target takes the project's name only after the merge.
    if (!script || Dro_Script_Mods_Count(script) == 0) {
        Dro_Script_Detach(script, 0, 0);
        target = Dro_Script_Attach("tmp_alias_script", 0, 0);
        project->alias_script = target;
        a->alias_script_ = target;
    }
    if (!target) return;
    for (int i = 0; i < Kel_Textlist_Count(a->chosen_sets_); i++) {
        DroT_Script *set = Dro_Script_Attach(Kel_Textlist_Line_Get(a->chosen_sets_, i), 0, 0);
        if (!set) continue; /* the attach said why */
        for (int n = 0; n < Dro_Script_Op_Count(set); n++) {
            int kind = 0;
            const char *t1 = nullptr, *t2 = nullptr, *t3 = nullptr;
            // An operation that the target already holds with the same kind and texts is skipped,
            // so sets that overlap add it once. The texts come from the set, which is therefore
            // detached only after its last operation has been read.
            if (Dro_Script_Op_Get(set, n, &kind, &t1, &t2, &t3) == 1 && Dro_Script_Find_Mod(target, kind, t1, t2, t3) < 0)
                Dro_Script_Op_Add(target, kind, t1, t2, t3);
        }
        Dro_Script_Detach(set, 0, 0);
    }
    Dro_Script_Name_Set(target, project_name);
    KelT_Ll_Desc *applied = Kel_Ll_Create();
    nt_node_alias_apply_mods_with_feedback(target, a->model_, applied, 0);
    if (a->model_) a->model_->saved = a->model_->backed_up = 0;
    // The pruning reads the texts of the applied operations, so the list is destroyed only
    // afterwards.
    a->prune_aliases(applied);
    Dro_Script_Op_List_Destroy(applied);
}

void Nt_Unrec_Dbox_State::alias_op_cancel_cb(void *) {}

void Nt_Unrec_Dbox_State::alias_op_destroy_cb(void *state) {
    auto *a = static_cast<Nt_Unrec_Dbox_State *>(state);
    if (!a) return;
    Kel_Textlist_Destroy(a->chosen_sets_);
    Kel_Textlist_Destroy(a->third_sets_);
    a->chosen_sets_ = a->third_sets_ = nullptr;
}

HuxT_Tree_Node *Nt_Unrec_Dbox_State::find_source_alias(const char *alias) {
    HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(source_tree_);
    for (int g = 0; g < Hux_Tree_Node_Child_Count(root); g++) {
        HuxT_Tree_Node *group = Hux_Tree_Node_Child_Get(root, g);
        for (int i = 0; i < Hux_Tree_Node_Child_Count(group); i++) {
            HuxT_Tree_Node *n = Hux_Tree_Node_Child_Get(group, i);
            // Compares the full text of each source exactly, group by group, and answers with the
            // first match.
            if (std::strcmp(Hux_Tree_Node_Text_Get(n), alias) == 0) return n;
        }
    }
    return nullptr;
}

void Nt_Unrec_Dbox_State::prune_aliases(const KelT_Ll_Desc *applied) {
    for (int i = 0; i < Kel_Ll_Count(applied); i++) {
        auto *op = static_cast<const DroT_Script_Op *>(Kel_Ll_Position_N(applied, i));
        // The second text of an operation is the alias, as assign_alias_to_selected_node writes
        // it: node name first, then alias. Sources whose alias was applied leave the tree, and a
        // group emptied this way goes with them.
        HuxT_Tree_Node *n = op && op->text[1] ? find_source_alias(op->text[1]) : nullptr;
        if (n) remove_source_node(n);
    }
    Hux_Ctl_Refresh(source_tree_);
}

/* ------------------------------------------------------------------------
** Refresh and close
*/

void Nt_Unrec_Dbox_State::refresh() {
    using Getter = NtT_Model *(*)(void);
    auto get = editor_symbol<Getter>("pj_tool_global_network_model_get");
    NtT_Model *model = get ? get() : model_;
    Nt_Unrec_Site_State *old_root = root_site_;
    // The new tree is built beside the old one, which is kept aside so that a failed build can put
    // it back.
    root_site_ = nullptr;
    network_tree_build(model);
    if (!root_site_) {
        root_site_ = old_root; /* nothing to show instead: the old tree stays */
        return;
    }
    // The model is exchanged only once its tree exists, so model_ and the tree shown keep
    // belonging together.
    model_ = model;
    root_site_->attached = true;
    HuxT_Tree_Node *old_node = Hux_Ctl_Tree_Root_Get(network_tree_);
    Hux_Ctl_Tree_Root_Set(network_tree_, root_site_->get_tree_node());
    /* The old rows go with their nodes; the selected site was one of them. */
    selected_site_ = nullptr;
    if (old_root) {
        // The control has let go of the old root by now, so the flag is cleared before the delete
        // and the row releases its node itself.
        old_root->attached = false;
        delete old_root; /* its node with it, now no tree's */
    } else {
        Hux_Tree_Node_Destroy(old_node);
    }
    Hux_Tree_Node_Open_Status_Set(root_site_->get_tree_node(), 0);
    root_site_->filter_tree(only_recommended_ != 0);
    Hux_Ctl_Refresh(network_tree_);
    update_button_ctls();
}

void Nt_Unrec_Dbox_State::close_request() {
    using Generate = KelT_Ll_Desc *(*)(void);
    using Verify = KelT_Ll_Desc *(*)(KelT_Ll_Desc *);
    using Report = void (*)(KelT_Ll_Desc *);
    using Destroy = void (*)(KelT_Ll_Desc *);
    auto generate = editor_symbol<Generate>("Nt_Hname_Site_Pair_List_Generate");
    auto verify = editor_symbol<Verify>("Nt_Verify_Aliases_Unique");
    auto report = editor_symbol<Report>("Nt_Aliases_Duplicates_Report");
    auto names_destroy = editor_symbol<Destroy>("Nt_Hname_Site_Pair_List_Destroy");
    auto dups_destroy = editor_symbol<Destroy>("Nt_Hname_Alias_Pair_List_Destroy");
    // The check for duplicate aliases runs only when all of its functions were found, as a list
    // that is generated also needs its matching destroy function. Its report does not hold up the
    // closing.
    if (generate && verify && report && names_destroy && dups_destroy) {
        KelT_Ll_Desc *pairs = generate();
        KelT_Ll_Desc *dups = verify(pairs);
        report(dups);
        dups_destroy(dups);
        names_destroy(pairs);
    }
    if (num_groups() > 0) {
        KelT_Textlist *lines = Kel_Textlist_Create();
        Kel_Textlist_Append(lines, "Closing now will leave unrecognized sources in the network.");
        Kel_Textlist_Append(lines, "");
        Kel_Textlist_Append(lines, "Are you sure that you want to continue?");
        Hux_Prompt_Dbox_Generic_Create("Remaining unrecognized sources", lines, 2, "Yes|No", remaining_prompt_cb,
                                       this);
        Kel_Textlist_Destroy(lines);
        return;
    }
    destroy_dbox();
}

int Nt_Unrec_Dbox_State::remaining_prompt_cb(HuxT_Dbox *prompt, void *state) {
    // The buttons are counted from 0 in the order of the prompt's text: Yes is 0 here, while in
    // the reimport prompt, which lists No first, Yes is 1. On No the assistant stays open.
    if (Hux_Prompt_Dbox_Generic_Button_Get(prompt) == 0) static_cast<Nt_Unrec_Dbox_State *>(state)->destroy_dbox();
    return 2;
}

void Nt_Unrec_Dbox_State::destroy_dbox() {
    // The dialog is only hidden here. The assistant has to live on as the state of the prompt,
    // whose callback deletes it on either answer.
    Hux_Dbox_Hide(dbox_);
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "Your changes will take effect during the next import.");
    Kel_Textlist_Append(lines, "");
    Kel_Textlist_Append(lines, "Do you wish to import now?");
    Hux_Prompt_Dbox_Generic_Create("Reimport Traffic", lines, 2, "No|Yes", reimport_prompt_cb, this);
    Kel_Textlist_Destroy(lines);
}

int Nt_Unrec_Dbox_State::reimport_prompt_cb(HuxT_Dbox *prompt, void *state) {
    auto *a = static_cast<Nt_Unrec_Dbox_State *>(state);
    bool yes = Hux_Prompt_Dbox_Generic_Button_Get(prompt) == 1;
    // These are copied out because the assistant is deleted before the import starts. Its
    // destructor releases neither the device list nor the model, so both can still be passed on.
    Nt_Edge_Device_Array *edges = a->edge_devices_;
    NtT_Model *model = a->model_;
    NtT_Edge_Devices_Cancel_Proc cancel = a->cancel_proc_;
    delete a;
    if (yes) nt_import_qlt(edges, model, cancel);
    return 2;
}

/* ------------------------------------------------------------------------
** Button procedures
*/

int Nt_Unrec_Dbox_State::suggest_cb(HuxT_Control *ctl) {
    if (Nt_Unrec_Dbox_State *a = assistant_of(ctl)) a->show_hints();
    return 0;
}

int Nt_Unrec_Dbox_State::assign_cb(HuxT_Control *ctl) {
    if (Nt_Unrec_Dbox_State *a = assistant_of(ctl)) a->assign_sources(1);
    return 0;
}

int Nt_Unrec_Dbox_State::filter_hinted_handler(HuxT_Control *ctl) {
    Nt_Unrec_Dbox_State *a = assistant_of(ctl);
    if (!a || !a->root_site_) return 0;
    /* The box's own state: a click toggles it. */
    a->only_recommended_ = Hux_Ctl_Data_Get(ctl) != nullptr;
    a->root_site_->filter_tree(a->only_recommended_ != 0);
    Hux_Ctl_Refresh(a->network_tree_);
    return 0;
}

int Nt_Unrec_Dbox_State::ok_cb(HuxT_Control *ctl) {
    if (Nt_Unrec_Dbox_State *a = assistant_of(ctl)) a->close_request();
    return 0;
}

int Nt_Unrec_Dbox_State::refresh_cb(HuxT_Control *ctl) {
    if (Nt_Unrec_Dbox_State *a = assistant_of(ctl)) a->refresh();
    return 0;
}

int Nt_Unrec_Dbox_State::auto_cb(HuxT_Control *ctl) {
    // The 1 marks a run started by the user: the edge device pass then waits for an answer,
    // whereas the unattended run passes 0 and goes straight on.
    if (Nt_Unrec_Dbox_State *a = assistant_of(ctl)) a->auto_assign_traffic(ctl, 1);
    return 0;
}

int Nt_Unrec_Dbox_State::edge_devices_cb(HuxT_Control *ctl) {
    if (Nt_Unrec_Dbox_State *a = assistant_of(ctl))
        Nt_Edge_Devices_Browser(a->edge_devices_, a->model_, a->cancel_proc_);
    return 0;
}

int Nt_Unrec_Dbox_State::apply_aliases_cb(HuxT_Control *ctl) {
    if (Nt_Unrec_Dbox_State *a = assistant_of(ctl)) a->apply_alias_sets();
    return 0;
}

/* ========================================================================
** The entry
*/

Nt_Unrec_Dbox_State *Nt_Unrec_Sources_Browser(TrafT_Unrec_Srcs_Desc *unrec_src_dptr,
                                              Nt_Edge_Device_Array *edge_devices_ptr, NtT_Model *nt_model_ptr,
                                              NtT_Edge_Devices_Cancel_Proc cancel_proc) {
    KEL_FN("Nt_Unrec_Sources_Browser");
    auto *a = new Nt_Unrec_Dbox_State(unrec_src_dptr, edge_devices_ptr, nt_model_ptr, cancel_proc);
    // The constructor did not run in this case, so nobody has taken over the description yet and
    // it is released here. Either way a failed call uses it up, and the caller must not release it
    // again.
    if (!a) {
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.", "Unrecognized Traffic Assistant", nullptr);
        Traf_Unrec_Srcs_Desc_Destroy(unrec_src_dptr);
        return nullptr;
    }
    if (!a->is_ok()) {
        delete a; /* the description with it */
        return nullptr;
    }
    return a;
}
