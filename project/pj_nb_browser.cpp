/*
** The network browser and the traffic browser: the dialog, its source
** tree of its scenario's network (a row per subnet, node and link,
** a bus's taps below it), the filters of its check boxes, its refresh and
** close, and the source rows' marks and clicks.  The destination side is
** pj_nb_dest.cpp; the rows' shared tree is nettree.h.
*/
#include "pj_nb.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "nt.h"
#include "wyt.h"


namespace {

// Builds and runs a dialog that shows a scenario's network as a tree of source rows and, in its
// traffic form, a tree of destinations beside it. pj_nb_obj_browser_create allocates the state and
// has the rows built recursively, then pj_nb_dbox_state_compute places the controls and runs the
// filter. Rows stay in their parent's arrays whether shown or not; filter_tree picks the ones
// whose nodes hang in the tree control and marks them from the traffic manager. Clicks find their
// row through the node's state and report to PjT_Nb_Dest_State. The attached flag says who
// destroys a node, so rows must go before the control that holds their nodes.
constexpr const char *kTitle = "Network Browser";
KelT_Catmem_Desc *site_pool = nullptr;
KelT_Catmem_Desc *link_pool = nullptr;
HuxT_Icon *PjI_Nb_Obj_Link_Icon = nullptr;
HuxT_Icon *PjI_Nb_Obj_Inconsistent_Link_Icon = nullptr;
// Holds the address of each live browser state from creation until browser_state_free. The set is
// a function static, so it is constructed at its first use whatever the order of other static
// objects.
std::set<const PjT_Nb_Dbox_State *> &open_browsers() {
    static std::set<const PjT_Nb_Dbox_State *> open;
    return open;
}


/* A row's name into its 512-byte buffer, cut on purpose there: the row
** shows it, and a cut shows as the start of the name. */
void text_set(char *to, const char *text) {
    std::snprintf(to, 512, "%.*s", 511, text ? text : "");
}

/* The traffic location id of the node's full hierarchical name in the
** manager, -1 when it has none (or without manager). */
int location_id(NtT_Model *model, NtT_Site *site, WytT_Manager *manager, char *buffer) {
    // The buffer is left untouched here, so its content means nothing to the caller after a -1
    // from a missing manager.
    if (!manager) return -1;
    buffer[0] = '\0';
    nt_tree_full_name_get(model, site->attr_obj, site->parent_id, buffer);
    // A throwing lookup is turned into -1, because this runs inside row constructors and an
    // exception there would abandon a half-built tree.
    try {
        return manager->get_location_id(buffer);
    } catch (...) {
        return -1;
    }
}

/* The rows of a subnet made one by one from the lists of the build. */
struct Child_Lists {
    // The lists live on the constructor's stack and reach the row makers as a void pointer, so
    // they are valid just for that one call; a row copies what it needs and keeps no pointer to
    // them.
    PjT_Nb_Build *build;
    std::vector<NtT_Site *> sites;
    std::vector<NtT_Link *> links;
};

// Makes child i of a subnet; for a child that is itself a subnet the constructor runs this again
// for the next level, with the same build.
NtrT_Row *make_site_row(NtrT_Row *parent, int i, void *client) {
    auto *c = static_cast<Child_Lists *>(client);
    auto *row = new PjT_Nb_Src_Site_State(static_cast<PjT_Nb_Src_State *>(parent), c->sites[i],
                                          c->build->model, *c->build);
    // The class's operator new is noexcept and may return null, in which case the constructor is
    // skipped and row is null. A row that was constructed but is not ok is deleted here, so the
    // caller sees one kind of failure: null.
    if (row && !row->ok()) {
        delete row;
        return nullptr;
    }
    return row;
}

// Serves two lists with the same index rule: a subnet's links without taps, and a bus's taps. A
// tap is no bus, so the recursion from a bus ends one level down.
NtrT_Row *make_link_row(NtrT_Row *parent, int i, void *client) {
    auto *c = static_cast<Child_Lists *>(client);
    auto *row = new PjT_Nb_Src_Link_State(static_cast<PjT_Nb_Src_State *>(parent), c->links[i],
                                          c->build->model, *c->build);
    if (row && !row->ok()) {
        delete row;
        return nullptr;
    }
    return row;
}

void src_row_destroy(NtrT_Row *row) { delete static_cast<PjT_Nb_Src_State *>(row); }

/* The text of a site row as marks show it after an edit. */
void src_row_relabel(NtrT_Row *row) {
    auto *s = static_cast<PjT_Nb_Src_State *>(row);
    // Link rows fail this cast and keep their text, since source marks exist on site rows alone.
    if (auto *site = dynamic_cast<PjT_Nb_Src_Site_State *>(s)) {
        if (site->is_source()) site->make_src(true);
        else site->make_not_src(true);
    }
}

// Registers the pool at the first allocation and keeps it in the caller's static. A failed
// registration leaves the pool null, so this allocation returns null and the next one tries to
// register again.
void *pool_alloc(KelT_Catmem_Desc *&pool, const char *name, size_t size) {
    if (!pool) pool = Kel_Catmem_Register(name, size);
    return pool ? Kel_Catmem_Alloc(pool, size) : nullptr;
}

// The node stores a void pointer made from a PjT_Nb_Src_State pointer, so it has to be cast back
// to exactly that type. Both row constructors convert this to the base class before handing it
// over for that reason.
PjT_Nb_Src_State *src_state_of(HuxT_Tree_Node *node) {
    return static_cast<PjT_Nb_Src_State *>(Hux_Tree_Node_State_Get(node));
}

} // namespace

NtT_Model *pj_nb_network(const PjT_Nb_Dbox_State *state_ptr) {
    return state_ptr ? pj_tool_scenario_network(state_ptr->scenario) : nullptr;
}

WytT_Manager *pj_nb_manager(const PjT_Nb_Dbox_State *state_ptr) {
    PjT_Tool_Scenario_State *st = state_ptr ? pj_tool_scenario_state(state_ptr->scenario) : nullptr;
    return st ? pj_wyt_get(st->traffic) : nullptr;
}

// A null scenario counts as not shown, even when the global scenario is null too and the two would
// compare equal.
bool pj_nb_scenario_shown(const PjT_Nb_Dbox_State *state_ptr) {
    return state_ptr && state_ptr->scenario && state_ptr->scenario == pj_tool_global_scenario_get();
}

/* ========================================================================
** Source rows
*/
const NtrT_Row_Ops PjT_Nb_Src_State::ops = {PjT_Nb_Src_State::order_nodes, src_row_relabel,
                                            src_row_destroy};
// Scratch shared by all source rows: a three-character mark, a name of up to 511 characters and
// the terminator make 3 + 511 + 1 = 515 bytes. Its content lasts until the next row uses it, so it
// has to be handed on at once.
char PjT_Nb_Src_State::text_buffer[512 + 3];

PjT_Nb_Src_State::PjT_Nb_Src_State(PjT_Nb_Src_State *parent_state, NtT_Model *model)
    : model_ptr(model) {
    parent = parent_state;
    attached = false;
}

PjT_Nb_Src_State::~PjT_Nb_Src_State() {
    /* An attached node goes with its parent's node (or the control). */
    if (node && !attached) Hux_Tree_Node_Destroy(node);
    node = nullptr;
}

// Passes order_nodes along, so a row attached on its own takes the same sorted place as one
// attached in a batch.
void PjT_Nb_Src_State::set_attached(bool value, HuxT_Tree_Node *parent_node) {
    ntr_row_attach(this, value, parent_node, order_nodes);
}

// The control calls these static functions for every row; the state behind the node then picks the
// site or link behaviour. A node without a state is ignored.
void PjT_Nb_Src_State::left_click(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr) {
    if (PjT_Nb_Src_State *s = src_state_of(node_ptr)) s->do_left_click(ctl_ptr);
}

void PjT_Nb_Src_State::right_click(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr) {
    // The click position comes from the toolkit's global Hux_Point and is copied at once, before
    // the handler below can run other toolkit calls.
    QelT_Point point{};
    point.x = Hux_Point.x;
    point.y = Hux_Point.y;
    if (PjT_Nb_Src_State *s = src_state_of(node_ptr)) s->do_right_click(ctl_ptr, point);
}

void PjT_Nb_Src_State::double_left(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr) {
    if (PjT_Nb_Src_State *s = src_state_of(node_ptr)) s->do_double_left(ctl_ptr);
}

void PjT_Nb_Src_State::compute_children(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr) {
    if (PjT_Nb_Src_State *s = src_state_of(node_ptr)) s->do_compute_children(ctl_ptr);
}

/* Links first, then nodes, then subnets; within a kind the texts, marks
** included, without regard to case.  Below 0 puts node1 first. */
int PjT_Nb_Src_State::order_nodes(HuxT_Tree_Node *node1_ptr, HuxT_Tree_Node *node2_ptr) {
    PjT_Nb_Src_State *a = src_state_of(node1_ptr), *b = src_state_of(node2_ptr);
    const int text = Hux_Tree_Node_Text_Order_Case_Insens(node1_ptr, node2_ptr);
    // A node without a row sorts after those that have one, and two such nodes go by text. For
    // rows, a link "z" against a node "a" gives -1, so the kind wins over the text; two subnets
    // fall back to the text.
    if (!a) return b ? 1 : text;
    if (!b) return -1;
    if (a->is_subnet()) return b->is_subnet() ? text : 1;
    if (b->is_subnet()) return -1;
    if (!a->is_link() && b->is_link()) return 1;
    if (a->is_link() && !b->is_link()) return -1;
    return text;
}

/* ------------------------------------------------------------------------
** Site rows
*/
void *PjT_Nb_Src_Site_State::operator new(size_t size) noexcept {
    return pool_alloc(site_pool, "Network site state", size);
}
void PjT_Nb_Src_Site_State::operator delete(void *mem) noexcept { Kel_Unimem_Free(mem); }

// Keeps both the id and the pointer of the site, which get_verified_site later compares.
// Constructing a subnet constructs everything below it, so a call with the top site yields the
// whole tree.
PjT_Nb_Src_Site_State::PjT_Nb_Src_Site_State(PjT_Nb_Src_State *parent_state, NtT_Site *site,
                                             NtT_Model *model, PjT_Nb_Build &build)
    : PjT_Nb_Src_State(parent_state, model), site_id(site->id), site_ptr(site) {
    is_node_ = !NT_SITE_IS_SUBNET(site->type);
    container = !is_node_;
    name[0] = '\0';
    // The id is stored in the site itself, and the filter and source checks read it from there. A
    // build without a manager overwrites it with -1.
    if (is_node_) site->wyt_location_id = location_id(model, site, build.manager, text_buffer);
    ntr_site_name(&build.texts, site, name, sizeof name);
    HuxT_Icon *icon = ntr_site_icon(&build.texts, site);
    node = Hux_Tree_Node_Create(name, left_click, right_click, double_left, compute_children,
                                nullptr, nullptr, icon, icon, static_cast<PjT_Nb_Src_State *>(this),
                                is_node_ ? 0 : 4);
    // A missing node ends the construction early; the row makers and the root builder see it
    // through ok() and delete the row.
    if (!node || is_node_) return;
    /* The child subnets, then the child nodes, and the links that are not
    ** a bus's taps, all read while this subnet is the tree's current site. */
    Child_Lists lists{&build, ntr_site_tree_children(build.tree, site_id), {}};
    // The links must be collected before any child row is made: a child subnet's constructor moves
    // the shared tree on to its own site, and the count and positions read here would then belong
    // to that subnet.
    for (int i = 0, n = Nt_Site_Tree_Child_Link_Count_Get(build.tree); i < n; i++)
        if (NtT_Link *l = Nt_Site_Tree_Child_Link_Nth_Get(build.tree, i))
            if (l->type != NtC_Link_Tap) lists.links.push_back(l);
    /* A failure leaves the subnet without children (or links). */
    ntr_row_children_make(this, static_cast<int>(lists.sites.size()), make_site_row, &lists, &ops);
    ntr_rows_make(this, &links, &link_count, static_cast<int>(lists.links.size()), make_link_row,
                  &lists, &ops);
}

PjT_Nb_Src_Site_State::~PjT_Nb_Src_Site_State() {
    // Links sit in their own array beside children, so they need this separate release. The base
    // destructor runs last and sees to the row's own node if it is still unattached.
    ntr_rows_destroy(&links, &link_count, &ops);
    ntr_row_release(this, &ops);
}

NtT_Site *PjT_Nb_Src_Site_State::get_verified_site() const {
    // Looks the id up afresh and compares addresses without reading through site_ptr, which may
    // point to a site deleted since the tree was built. A site gone, or another object under the
    // same id, gives null, and the click handlers then do nothing.
    NtT_Site *s = nt_site_id_to_ptr(model_ptr, site_id);
    return s == site_ptr ? s : nullptr;
}

// The marked flag is set whatever mark_name says; mark_name just chooses between the bare name and
// the name with its prefix.
void PjT_Nb_Src_Site_State::make_src(bool mark_name) {
    marked = true;
    if (!mark_name) Hux_Tree_Node_Text_Set(node, name);
    else {
        std::snprintf(text_buffer, sizeof text_buffer, "<- %s", name);
        Hux_Tree_Node_Text_Set(node, text_buffer);
    }
}

void PjT_Nb_Src_Site_State::make_not_src(bool mark_name) {
    marked = false;
    if (!mark_name) Hux_Tree_Node_Text_Set(node, name);
    else {
        // Three blanks match the width of the "<- " mark, so the name starts after the same number
        // of characters in marked and unmarked rows.
        std::snprintf(text_buffer, sizeof text_buffer, "   %s", name);
        Hux_Tree_Node_Text_Set(node, text_buffer);
    }
}

// Returns whether the row earns a place by itself: a source, a selected object, or a subnet with
// something to show. The parent acts on the result; for the root, which has no parent, the caller
// ignores it. Example with a manager: a subnet of three nodes, one of them a source, shows one row
// under just_show_srcs and three without it, and marked_children is 1 in both cases.
bool PjT_Nb_Src_Site_State::filter_tree(bool mark_names, bool just_show_srcs,
                                        bool just_show_selected, WytT_Manager *wyt_manager) {
    if (is_node_) {
        // Cleared first, so a row that is no source, or is filtered by selection, does not keep a
        // count from an earlier filter run.
        dest_count = 0;
        // Selection takes precedence over traffic: the manager is not asked and the row loses its
        // mark.
        if (just_show_selected) {
            make_not_src(false);
            return site_ptr->selected != 0;
        }
        bool source = false;
        if (wyt_manager) {
            try {
                source = wyt_manager->is_source_id(site_ptr->wyt_location_id);
                // If this call throws after the id was found to be a source, the handler takes the
                // source status back and dest_count stays 0.
                if (source) dest_count = wyt_manager->get_num_destinations(site_ptr->wyt_location_id);
            } catch (...) {
                source = false; /* an id the manager does not know is no source */
            }
        }
        if (source) make_src(mark_names);
        else make_not_src(wyt_manager ? mark_names : false);
        return source;
    }
    // All rows come off before any goes back, so the batch below starts from an empty subnet and
    // no row can be attached twice when the filter is run again.
    ntr_rows_detach(links, link_count);
    ntr_rows_detach(children, child_count);
    // The starting value decides for a subnet with nothing to show. A selected subnet stays
    // visible although nothing inside it is selected, and without a manager every subnet counts as
    // shown; with one, an empty subnet returns false.
    bool result = just_show_selected ? site_ptr->selected != 0 : !wyt_manager;
    int source_children = 0;
    NtrT_Attach_Batch batch(node, order_nodes);
    for (int i = 0; i < child_count; i++) {
        auto *child = static_cast<PjT_Nb_Src_Site_State *>(children[i]);
        if (child->filter_tree(mark_names, just_show_srcs, just_show_selected, wyt_manager)) {
            batch.add(child);
            source_children++;
            result = true;
        } else if (!just_show_srcs && !just_show_selected) {
            batch.add(child);
            result = true;
        }
    }
    for (int i = 0; i < link_count; i++) {
        auto *link = static_cast<PjT_Nb_Src_Link_State *>(links[i]);
        // Links have no traffic of their own, so a view of sources leaves all of them out,
        // selected or not. A bus comes or goes as one row; its taps are not filtered one by one.
        if (!just_show_srcs && (!just_show_selected || link->get_link()->selected)) {
            batch.add(link);
            result = true;
        }
    }
    batch.attach();
    marked_children = source_children;
    if (!wyt_manager) make_not_src(false);
    else if (source_children > 0) make_src(mark_names);
    else make_not_src(mark_names);
    return result;
}

void PjT_Nb_Src_Site_State::add_source() { ntr_row_mark(this, &ops); }

void PjT_Nb_Src_Site_State::remove_source(HuxT_Tree_Node *child_node) {
    // The node is taken out just when it still hangs directly below this subnet; it may already be
    // detached or sit elsewhere.
    if (child_node && Hux_Tree_Node_Parent_Get(child_node) == node) Hux_Tree_Node_Remove(child_node);
    ntr_row_unmark(this, child_node != nullptr, &ops);
}

// Compares the manager's present count with the one remembered in dest_count and changes the tree
// at the step between none and some. Going from 0 to 2 marks the row, 2 to 1 merely updates the
// count, and 1 to 0 unmarks it.
void PjT_Nb_Src_Site_State::check_source_status(WytT_Manager *wyt_manager,
                                                PjT_Nb_Dbox_State *state_ptr) {
    if (!is_node_ || !wyt_manager) return;
    bool source = false;
    int n = 0;
    try {
        source = wyt_manager->is_source_id(site_ptr->wyt_location_id);
        if (source) n = wyt_manager->get_num_destinations(site_ptr->wyt_location_id);
    } catch (...) {
        source = false;
    }
    const bool hide = state_ptr && state_ptr->just_show_srcs;
    if (n > 0 && dest_count == 0) {
        ntr_row_mark(this, &ops);
        if (state_ptr) Hux_Ctl_Refresh(state_ptr->network_tree_ptr);
    } else if (n == 0 && dest_count != 0) {
        /* No destination left: the row, and a subnet left without
        ** sources, go from an "Only Sources" view. */
        ntr_row_unmark(this, hide, &ops);
        if (state_ptr) Hux_Ctl_Refresh(state_ptr->network_tree_ptr);
    }
    // Updated last, because the tests above need the old count. A failed lookup is remembered as
    // 0.
    dest_count = source ? n : 0;
}

void PjT_Nb_Src_Site_State::clear_sources(WytT_Manager *wyt_manager) {
    if (is_node_) {
        /* Every source of the network goes, also one this row does not
        ** show as marked (made a source since it was filtered). */
        if (wyt_manager) {
            try {
                // The manager is asked again instead of trusting the row's mark, and a node that
                // is no source is passed over.
                if (wyt_manager->is_source_id(site_ptr->wyt_location_id))
                    wyt_manager->remove_source(site_ptr->wyt_location_id);
            } catch (...) {
                /* a source the manager no longer has is cleared already */
            }
        }
        make_not_src(true);
        dest_count = 0;
        return;
    }
    make_not_src(true);
    // Goes through the array and not the tree control, so children hidden by the current filter
    // are cleared as well.
    for (int i = 0; i < child_count; i++)
        static_cast<PjT_Nb_Src_Site_State *>(children[i])->clear_sources(wyt_manager);
    marked_children = 0;
}

void PjT_Nb_Src_Site_State::notify_selection(HuxT_Control *ctl_ptr) {
    // Hands over this row as the source whose destinations are wanted; link rows hand over null,
    // which stands for no source.
    PjT_Nb_Dest_State::network_node_selected(ctl_ptr, this);
}

void PjT_Nb_Src_Site_State::do_left_click(HuxT_Control *ctl_ptr) { notify_selection(ctl_ptr); }

void PjT_Nb_Src_Site_State::do_right_click(HuxT_Control *ctl_ptr, QelT_Point &point) {
    // Checked before the selection is reported and the menu opened, since the site is about to be
    // used as a live object.
    NtT_Site *site = get_verified_site();
    if (!site) return;
    notify_selection(ctl_ptr);
    /* The window's menu acts on the network it shows. */
    if (pj_nb_scenario_shown(pj_nb_state_of(ctl_ptr)))
        pj_tool_right_click_node_menu_open(site, Hux_Point_Pack(point.x, point.y), 1);
}

void PjT_Nb_Src_Site_State::do_double_left(HuxT_Control *ctl_ptr) {
    NtT_Site *site = get_verified_site();
    if (!site) return;
    notify_selection(ctl_ptr);
    // Locating works on the window's network, so a browser whose scenario is not the one shown
    // stops after reporting the selection.
    if (pj_nb_scenario_shown(pj_nb_state_of(ctl_ptr)))
        ntr_row_locate(this, site, nt_locate_state_node_select, nt_locate_state_destroy);
}

/* ------------------------------------------------------------------------
** Link rows
*/
void *PjT_Nb_Src_Link_State::operator new(size_t size) noexcept {
    return pool_alloc(link_pool, "Network Link state", size);
}
void PjT_Nb_Src_Link_State::operator delete(void *mem) noexcept { Kel_Unimem_Free(mem); }

PjT_Nb_Src_Link_State::PjT_Nb_Src_Link_State(PjT_Nb_Src_State *parent_state, NtT_Link *link,
                                             NtT_Model *model, PjT_Nb_Build &build)
    : PjT_Nb_Src_State(parent_state, model), link_id(link->id), link_ptr(link) {
    is_bus_ = link->type == NtC_Link_Bus;
    container = is_bus_;
    name[0] = '\0';
    char attr[OBJC_TEXT_SIZE] = "";
    // A failed read may leave something in attr, so it is emptied before the name is composed.
    if (obj_attr_get(nullptr, link->attr_obj, "name", attr) != 1) attr[0] = '\0';
    if (is_bus_ || nt_link_name_complex_generated(link, model)) {
        text_set(name, attr);
    } else {
        char *base = nt_link_complex_base_name(link, model);
        // An ordinary link shows its base name followed by its own name: base "LAN" and attribute
        // "port 3" give "LAN (port 3)". The combined string can exceed the row's buffer, and
        // text_set cuts it.
        text_set(name, (std::string(base ? base : "") + " (" + attr + ")").c_str());
        // The base name is this caller's to free; text_set has already copied it.
        Kel_Free_Memory(base);
    }
    // Both icons are looked up together and kept for later rows. The test is on the first alone,
    // so while "link" is not found each new link row looks up both again.
    if (!PjI_Nb_Obj_Link_Icon) {
        PjI_Nb_Obj_Link_Icon = Hux_Find_Icon("link", 0);
        PjI_Nb_Obj_Inconsistent_Link_Icon = Hux_Find_Icon("inconsistent_link", 0);
    }
    HuxT_Icon *icon = link->cons_errors && Kel_Ll_Count(link->cons_errors) > 0
                          ? PjI_Nb_Obj_Inconsistent_Link_Icon
                          : PjI_Nb_Obj_Link_Icon;
    node = Hux_Tree_Node_Create(name, left_click, right_click, double_left, compute_children,
                                nullptr, nullptr, icon, icon, static_cast<PjT_Nb_Src_State *>(this),
                                is_bus_ ? 4 : 0);
    if (!node || !is_bus_) return;
    /* The taps hang below the bus at once; the bus row is expandable even
    ** without any. */
    if (build.taps.empty() && build.model) {
        for (int i = 0, n = Kel_Ll_Count(build.model->link_list); i < n; i++) {
            auto *l = static_cast<NtT_Link *>(Kel_Ll_Position_N(build.model->link_list, i));
            if (l && l->type == NtC_Link_Tap && l->end_data)
                build.taps[static_cast<NtT_Link_Tap_End *>(l->end_data)->bus_id].push_back(l);
        }
        build.taps[-2]; /* the index is made, even when no bus has a tap */
    }
    auto found = build.taps.find(link_id);
    if (found == build.taps.end()) return;
    // The tap list is copied out of the index, so making the tap rows does not depend on the map
    // staying unchanged.
    Child_Lists lists{&build, {}, found->second};
    if (ntr_rows_make(this, &children, &child_count, static_cast<int>(lists.links.size()),
                      make_link_row, &lists, &ops) != 1)
        return;
    // Taps are hung below the bus here because the subnet's filter attaches the bus row itself but
    // does not go down into it.
    NtrT_Attach_Batch batch(node, order_nodes);
    for (int i = 0; i < child_count; i++) batch.add(children[i]);
}

PjT_Nb_Src_Link_State::~PjT_Nb_Src_Link_State() { ntr_row_release(this, &ops); }

NtT_Link *PjT_Nb_Src_Link_State::get_verified_link() const {
    NtT_Link *l = nt_link_id_to_ptr(model_ptr, link_id);
    return l == link_ptr ? l : nullptr;
}

void PjT_Nb_Src_Link_State::notify_selection(HuxT_Control *ctl_ptr) {
    PjT_Nb_Dest_State::network_node_selected(ctl_ptr, nullptr);
}

void PjT_Nb_Src_Link_State::do_left_click(HuxT_Control *ctl_ptr) { notify_selection(ctl_ptr); }

void PjT_Nb_Src_Link_State::do_right_click(HuxT_Control *ctl_ptr, QelT_Point &point) {
    NtT_Link *link = get_verified_link();
    if (!link) return;
    notify_selection(ctl_ptr);
    if (pj_nb_scenario_shown(pj_nb_state_of(ctl_ptr)))
        pj_tool_right_click_link_menu_open(link, Hux_Point_Pack(point.x, point.y), 1);
}

void PjT_Nb_Src_Link_State::do_double_left(HuxT_Control *ctl_ptr) {
    NtT_Link *link = get_verified_link();
    if (!link) return;
    notify_selection(ctl_ptr);
    if (pj_nb_scenario_shown(pj_nb_state_of(ctl_ptr)))
        ntr_row_locate(this, link, nt_locate_state_link_select, nt_locate_state_destroy);
}

/* ========================================================================
** Trees of a model
*/
namespace {

/* A build over the model's site tree; the manager gives location ids. */
template <class F>
auto with_build(NtT_Model *model, WytT_Manager *manager, F f)
    -> decltype(f(std::declval<PjT_Nb_Build &>())) {
    // The build, its indexes and its site tree last for this one call, so a row must not keep a
    // pointer into any of them. The result is taken before the tree is destroyed.
    PjT_Nb_Build build;
    build.model = model;
    build.manager = manager;
    build.tree = model ? Nt_Site_Tree_Create(model) : nullptr;
    auto result = f(build);
    Nt_Site_Tree_Destroy(build.tree);
    return result;
}

} // namespace

PjT_Nb_Src_Site_State *pj_nb_src_root_build(NtT_Model *model, WytT_Manager *manager) {
    NtT_Site *top = nullptr;
    // Site id 0 is looked up as the top of the network; a model without it has no tree.
    if (!model || nt_objbase_site_id_to_ptr(model, 0, &top) != 1 || !top) return nullptr;
    return with_build(model, manager, [&](PjT_Nb_Build &build) -> PjT_Nb_Src_Site_State * {
        // The subnet constructor reads its children from this site tree, so without one the build
        // gives up before making a row.
        if (!build.tree) return nullptr;
        auto *root = new PjT_Nb_Src_Site_State(nullptr, top, model, build);
        if (root && !root->ok()) {
            delete root;
            return nullptr;
        }
        /* The root's node belongs to the tree control. */
        if (root) root->set_attached(true);
        return root;
    });
}

PjT_Nb_Dest_State *pj_nb_dest_root_build(NtT_Model *model, WytT_Manager *manager) {
    NtT_Site *top = nullptr;
    if (!model || nt_objbase_site_id_to_ptr(model, 0, &top) != 1 || !top) return nullptr;
    return with_build(model, manager, [&](PjT_Nb_Build &build) -> PjT_Nb_Dest_State * {
        // Groups the sites by parent in one walk before the root row is made: parents 0, 0 and 5
        // give two entries under 0 and one under 5.
        for (int i = 0, n = Kel_Ll_Count(model->site_list); i < n; i++)
            if (auto *s = static_cast<NtT_Site *>(Kel_Ll_Position_N(model->site_list, i)))
                build.sites[s->parent_id].push_back(s);
        auto *root = new PjT_Nb_Dest_State(nullptr, top, model, build);
        if (root && !root->ok()) {
            delete root;
            return nullptr;
        }
        // Set although no control exists yet; if the control cannot be made, traffic_side_make has
        // to take the flag back, or nobody would destroy the root's node.
        if (root) root->attached = true;
        return root;
    });
}

/* ========================================================================
** The dialog
*/
PjT_Nb_Dbox_State *pj_nb_state_of(HuxT_Control *ctl_ptr) {
    HuxT_Dbox *d = ctl_ptr ? Hux_Ctl_Owner(ctl_ptr) : nullptr;
    // Yields null once browser_state_free has cleared the dialog's state, so callbacks have to
    // test the result.
    return d ? static_cast<PjT_Nb_Dbox_State *>(Hux_Dbox_State_Get(d)) : nullptr;
}

void pj_nb_src_tree_filter(PjT_Nb_Dbox_State *s) {
    if (!s || !s->root_src) return;
    if (s->show_wyt)
        s->root_src->filter_tree(true, s->just_show_srcs, s->just_show_selected, pj_nb_manager(s));
    else
        s->root_src->filter_tree(false, s->just_show_srcs, s->just_show_selected, nullptr);
}

int pj_nb_browser_count(void) { return static_cast<int>(open_browsers().size()); }

bool pj_nb_state_alive(const PjT_Nb_Dbox_State *state_ptr) {
    // Compares the address without reading through it, so the question may be asked about a state
    // that has been freed. A new browser at the same address would also answer true; the serial
    // given at creation tells the two apart.
    return state_ptr && open_browsers().count(state_ptr) != 0;
}

namespace {

int browser_destroyed(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *);

HuxT_Control *ctl_add(HuxT_Dbox *d, HuxT_Control *c, const char *help, const char *tip) {
    // Accepts null, so a create call can be nested straight in the argument and its failure comes
    // out as null here.
    if (!c || Hux_Dbox_Ctl_Add(d, c) != 1) return nullptr;
    if (help) Hux_Ctl_Strings_Set(c, help, tip, nullptr, nullptr);
    return c;
}

HuxT_Control *button_add(HuxT_Dbox *d, const char *name, const char *label, HuxT_Ctl_Proc proc,
                         const char *help, const char *tip) {
    // These bounds are provisional; place() gives the control its real position by name when the
    // layout is computed.
    const HuxT_Bbox r = pj_box(0, 0, 80, 24);
    return ctl_add(d, Hux_Ctl_Button_Create(name, &r, 0, label, proc), help, tip);
}

HuxT_Control *check_add(HuxT_Dbox *d, const char *name, const char *label, bool on,
                        HuxT_Ctl_Proc proc, const char *help, const char *tip) {
    const HuxT_Bbox r = pj_box(0, 0, 160, 24);
    HuxT_Control *c = ctl_add(d, Hux_Ctl_Checkbox_Create(name, &r, 0, label, on ? 1 : 0), help, tip);
    if (c) Hux_Ctl_Action_Set(c, 0, proc);
    return c;
}

void place(HuxT_Dbox *d, const char *name, int l, int t, int r, int b) {
    // A name the dialog does not have is skipped without notice, so a mistyped name shows up just
    // as a control left at its first position.
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(d, name)) pj_ctl_bounds_set(c, l, t, r, b);
}

/* The traffic side, made once: its controls, the scenario's manager and
** the destination tree.  false when the browser cannot have it. */
bool traffic_side_make(PjT_Nb_Dbox_State *s) {
    HuxT_Dbox *d = s->dbox_ptr;
    const HuxT_Bbox r = pj_box(270, 10, 430, 34);
    s->traffic_label_ptr = ctl_add(d, Hux_Ctl_Label_Create("l_traffic", &r, 0, "Destinations:"),
                                   nullptr, nullptr);
    s->just_sources_ptr =
        check_add(d, "c_just_sources", "Only Sources", s->just_show_srcs,
                  PjT_Nb_Dest_State::filter_sources_handler,
                  "Show complete network, or just nodes with traffic to others", "Toggle Mode");
    // Set together with the check box's initial true, since the filter reads the state and the
    // user sees the box; the two must start out equal.
    s->just_show_dests = true;
    s->just_dests_ptr =
        check_add(d, "c_just_dests", "Only Node's Destinations", true,
                  PjT_Nb_Dest_State::filter_dests_handler,
                  "Show complete network, or just destinations of selected node", "Toggle Mode");
    s->scale_ptr = button_add(d, "b_scale", "Scale Network Traffic",
                              PjT_Nb_Dest_State::scale_handler, nullptr, nullptr);
    s->clear_ptr = button_add(d, "b_clear", "Clear All Traffic", PjT_Nb_Dest_State::clear_handler,
                              nullptr, nullptr);
    PjT_Tool_Scenario_State *st = pj_tool_scenario_state(s->scenario);
    WytT_Manager *manager = pj_nb_manager(s);
    /* The traffic file is named as the scenario's other files are. */
    char base[PJC_NAME_SIZE] = "";
    // A manager is created when the scenario has traffic but none exists yet. Without traffic or a
    // usable name it stays null and the browser cannot be opened in its traffic form.
    if (!manager && st && st->traffic && pj_tool_scenario_ps_name(s->scenario, base) == 1)
        manager = pj_wyt_create(st->traffic, base, 0);
    if (!manager) return false;
    try {
        s->root_dest = pj_nb_dest_root_build(pj_nb_network(s), manager);
        if (!s->root_dest) return false;
        s->root_dest->filter_tree(s->just_show_dests);
    } catch (...) {
        return false;
    }
    const HuxT_Bbox tr = pj_box(270, 44, 520, 394);
    HuxT_Control *tree = Hux_Ctl_Tree_Create("v_traffic", &tr, s->root_dest->get_tree_node(), 104);
    s->traffic_tree_ptr = ctl_add(d, tree, nullptr, nullptr);
    if (!s->traffic_tree_ptr) {
        /* The root's node is the row's again. */
        if (tree) {
            // The root is taken out first, so that destroying the control does not destroy a node
            // that the row still refers to; clearing attached below then leaves the node to the
            // row's destructor.
            Hux_Ctl_Tree_Root_Set(tree, nullptr);
            Hux_Ctl_Destroy(tree);
        }
        s->root_dest->attached = false;
        return false;
    }
    s->selected_src = nullptr;
    Hux_Tree_Node_Open_Status_Set(s->root_dest->get_tree_node(), 1);
    // Set at the very end, so a failure at an earlier step does not count as a finished traffic
    // side.
    s->traffic_ctls_made = true;
    return true;
}

} // namespace

// Lays out and fills the dialog for its current form, and returns 1, or -1 without a state or when
// the traffic side cannot be made. The caller at creation treats anything but 1 as a reason to
// drop the dialog.
int pj_nb_dbox_state_compute(HuxT_Dbox *dbox_ptr, bool remove_controls) {
    KEL_FN("pj_nb_dbox_state_compute");
    (void)remove_controls; /* made once: the controls are placed, never made again */
    auto *s = static_cast<PjT_Nb_Dbox_State *>(Hux_Dbox_State_Get(dbox_ptr));
    if (!s) return -1;
    HuxT_Dbox *d = dbox_ptr;
    place(d, s->show_wyt ? "l_sources" : "c_just_selected", 10, 10, 260, 34);
    place(d, "v_network", 10, 44, 260, 394);
    HuxT_Bbox bounds{};
    Hux_Dbox_Bounds_Get(d, &bounds);
    if (!s->show_wyt) {
        place(d, "b_refresh", 90, 404, 170, 428);
        place(d, "b_close", 180, 404, 260, 428);
        // Sizes are added to the dialog's present corner, so it stays where it is. From the
        // initial corner 40, 40 this gives 310 and 478, the rectangle used at creation.
        bounds.x2 = static_cast<short>(bounds.x1 + 270);
        bounds.y2 = static_cast<short>(bounds.y1 + 438);
        Hux_Dbox_Bounds_Set(d, &bounds);
        pj_nb_src_tree_filter(s);
        return 1;
    }
    Hux_Dbox_Title_Set(d, "Traffic Browser");
    // Comes before the source filter, because it may create the manager that the filter then asks
    // for.
    if (!s->traffic_ctls_made && !traffic_side_make(s)) return -1;
    place(d, "v_traffic", 270, 44, 520, 394);
    pj_nb_src_tree_filter(s);
    // The destinations are brought in line with the source tree's current selection; with no row
    // selected, the null call stands for no source.
    HuxT_Tree_Node *selected = Hux_Ctl_Tree_Selected_Node_Get(s->network_tree_ptr);
    if (PjT_Nb_Src_State *row = selected ? src_state_of(selected) : nullptr)
        row->notify_selection(s->traffic_tree_ptr);
    else
        PjT_Nb_Dest_State::network_node_selected(s->traffic_tree_ptr, nullptr);
    place(d, "l_traffic", 270, 10, 430, 34);
    place(d, "c_just_dests", 270, 404, 430, 428);
    place(d, "c_just_sources", 10, 404, 170, 428);
    place(d, "b_scale", 10, 438, 170, 462);
    place(d, "b_clear", 180, 438, 300, 462);
    place(d, "b_refresh", 350, 438, 430, 462);
    place(d, "b_close", 440, 438, 520, 462);
    bounds.x2 = static_cast<short>(bounds.x1 + 530);
    // The traffic form is 530 by 472: two tree columns of 250 with gaps of 10, and one more row of
    // buttons.
    bounds.y2 = static_cast<short>(bounds.y1 + 472);
    Hux_Dbox_Bounds_Set(d, &bounds);
    return 1;
}

HuxT_Dbox *pj_nb_obj_browser_create(bool show_wyt, bool filter_sources) {
    KEL_FN("pj_nb_obj_browser_create");
    /* The browser is its scenario's: the one shown now. */
    PjT_Scenario *scenario = pj_tool_global_scenario_get();
    NtT_Model *model = pj_tool_scenario_network(scenario);
    if (!model) return nullptr;
    // Plain memory: no constructor or destructor runs for the state, so a member that needs
    // either, such as a std::string, must not be added to it.
    auto *s = static_cast<PjT_Nb_Dbox_State *>(Kel_Alloc_Memory(sizeof(PjT_Nb_Dbox_State)));
    if (!s) return nullptr;
    s->scenario = scenario;
    const HuxT_Bbox rect = pj_box(40, 40, 310, 478);
    s->dbox_ptr = Hux_Dbox_Create(kTitle, &rect, 11, s);
    if (!s->dbox_ptr) {
        Kel_Free_Memory(s);
        return nullptr;
    }
    HuxT_Dbox *d = s->dbox_ptr;
    Hux_Dbox_Help_Card_Set(d, "traffic_browser");
    HuxT_Control *close =
        button_add(d, "b_close", "Close", pj_nb_close_cb, "Close the Network Browser.",
                   "Close Network Browser");
    Hux_Dbox_Ctl_Default_Set(d, close);
    button_add(d, "b_refresh", "Refresh", pj_nb_refresh_cb, "Refresh the Network Browser.",
               "Refresh Network Browser");
    s->show_wyt = show_wyt;
    s->just_show_selected = false;
    if (show_wyt) {
        const HuxT_Bbox r = pj_box(10, 10, 260, 34);
        ctl_add(d, Hux_Ctl_Label_Create("l_sources", &r, 0, "Sources:"), nullptr, nullptr);
    } else {
        check_add(d, "c_just_selected", "Show Only Selected Objects", false,
                  PjT_Nb_Dest_State::filter_selected_handler,
                  "Show only selected nodes and links or show complete network", "Toggle Mode");
    }
    s->root_src = pj_nb_src_root_build(model, pj_nb_manager(s));
    const HuxT_Bbox tr = pj_box(10, 44, 260, 394);
    s->network_tree_ptr =
        s->root_src ? ctl_add(d, Hux_Ctl_Tree_Create("v_network", &tr, s->root_src->get_tree_node(), 104),
                              nullptr, nullptr)
                    : nullptr;
    s->traffic_ctls_made = false;
    // Has to be set before the layout is computed, because the "Only Sources" check box takes its
    // initial value from it and the first filter run reads it.
    s->just_show_srcs = filter_sources;
    static unsigned long last_serial = 0;
    // Counts up for each browser created, so two states that get the same address one after the
    // other still differ.
    s->serial = ++last_serial;
    // From here on each way out goes through browser_state_free, which takes the entry out again.
    open_browsers().insert(s);
    /* A host reset or the end of its scenario destroys the dialog: the
    ** state goes with it. */
    Hux_Dbox_Action_Set(d, 6, browser_destroyed);
    pj_tool_scenario_dialog_track(d, scenario);
    // A missing tree control skips the layout altogether. In that case the root's node never
    // reached a control, so it is given back to its row before the common teardown.
    if (!s->network_tree_ptr || pj_nb_dbox_state_compute(d, true) != 1) {
        /* Not shown: the dialog, the trees and the state go once. */
        if (!s->network_tree_ptr && s->root_src) {
            s->root_src->set_attached(false);
        }
        pj_nb_obj_browser_destroy(d);
        return nullptr;
    }
    Hux_Dbox_Show(d);
    return d;
}

namespace {

/* The browser's state freed, before the dialog destroys its trees. */
void browser_state_free(HuxT_Dbox *dbox_ptr) {
    auto *s = static_cast<PjT_Nb_Dbox_State *>(Hux_Dbox_State_Get(dbox_ptr));
    pj_tool_project_dialog_forget(dbox_ptr);
    if (s) {
        /* The rows go before the dialog destroys the nodes attached in its
        ** trees; the roots' own nodes go with the trees. */
        delete s->root_dest;
        delete s->root_src;
        // The static pointers are shared by all browsers and are dropped just when they belong to
        // this one, so closing one browser leaves another's selection alone.
        if (PjT_Nb_Dest_State::current_state_ptr == s) {
            PjT_Nb_Dest_State::current_state_ptr = nullptr;
            PjT_Nb_Dest_State::dest_state_ptr = nullptr;
        }
        // Cleared before the memory is freed, so a second call for the same dialog finds no state
        // and frees nothing twice.
        Hux_Dbox_State_Set(dbox_ptr, nullptr);
        Kel_Free_Memory(s);
        open_browsers().erase(s);
    }
}

int browser_destroyed(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    browser_state_free(dbox_ptr);
    return 1;
}

} // namespace

void pj_nb_obj_browser_destroy(HuxT_Dbox *dbox_ptr) {
    KEL_FN("pj_nb_obj_browser_destroy");
    // Comes before the dialog's own destruction, while the nodes the rows refer to still exist. If
    // that destruction runs browser_destroyed, it finds the state already gone.
    browser_state_free(dbox_ptr);
    Hux_Dbox_Destroy(dbox_ptr);
}

int pj_nb_close_cb(HuxT_Control *ctl_ptr) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl_ptr);
    if (!d) return 1;
    Hux_Dbox_Hide(d);
    // The control that was clicked belongs to this dialog, so ctl_ptr must not be used after this
    // call.
    pj_nb_obj_browser_destroy(d);
    return 1;
}

int pj_nb_refresh_cb(HuxT_Control *ctl_ptr) {
    KEL_FN("pj_nb_refresh_cb");
    PjT_Nb_Dbox_State *s = pj_nb_state_of(ctl_ptr);
    if (!s) return 1;
    // Dropped before the destination rows are replaced further down, as it could otherwise be left
    // pointing at a deleted one.
    if (PjT_Nb_Dest_State::current_state_ptr == s) PjT_Nb_Dest_State::dest_state_ptr = nullptr;
    // The new tree is complete before the old one is touched; if the build fails, the old rows
    // stay in use.
    PjT_Nb_Src_Site_State *fresh = pj_nb_src_root_build(pj_nb_network(s), pj_nb_manager(s));
    if (fresh) {
        // Fetched while the row still exists, because deleting the row loses the way to its node.
        HuxT_Tree_Node *old_node = s->root_src ? s->root_src->get_tree_node() : nullptr;
        delete s->root_src; /* attached: its node stays, now childless */
        s->root_src = fresh;
        // The selected source was a row of the tree just deleted.
        s->selected_src = nullptr;
        // The control is switched to the new root before the old node is destroyed, so it does not
        // hold a destroyed node in between.
        Hux_Ctl_Tree_Root_Set(s->network_tree_ptr, fresh->get_tree_node());
        Hux_Tree_Node_Destroy(old_node);
        Hux_Tree_Node_Open_Status_Set(fresh->get_tree_node(), 0);
    }
    if (s->traffic_ctls_made && s->show_wyt) {
        try {
            PjT_Nb_Dest_State *dest = pj_nb_dest_root_build(pj_nb_network(s), pj_nb_manager(s));
            if (dest) {
                // Filtered before the swap: if this throws, the old destination tree is still in
                // place and in the control.
                dest->filter_tree(s->just_show_dests);
                HuxT_Tree_Node *old_node = s->root_dest ? s->root_dest->get_tree_node() : nullptr;
                delete s->root_dest;
                s->root_dest = dest;
                Hux_Ctl_Tree_Root_Set(s->traffic_tree_ptr, dest->get_tree_node());
                Hux_Tree_Node_Destroy(old_node);
                Hux_Tree_Node_Open_Status_Set(dest->get_tree_node(), 1);
            }
            PjT_Nb_Dest_State::network_node_selected(s->traffic_tree_ptr, nullptr);
            // The new source rows need the filter to be attached and marked, so it runs after each
            // rebuild, here and in the branch without traffic.
            pj_nb_src_tree_filter(s);
        } catch (...) {
            /* the step ends; the trees stay as they are */
        }
    } else {
        pj_nb_src_tree_filter(s);
    }
    Hux_Ctl_Refresh(s->network_tree_ptr);
    return 1;
}

/* ========================================================================
** Menu commands
*/
extern "C" void Pj_Nb_Obj_Browser(void) {
    Hux_Restore_Button();
    pj_nb_obj_browser_create(false, false);
}

extern "C" void Pj_Nb_Obj_Browser_With_Wyt(void) {
    Hux_Restore_Button();
    // The second true starts the traffic browser with its "Only Sources" box checked; the plain
    // browser starts with the complete network.
    pj_nb_obj_browser_create(true, true);
}
