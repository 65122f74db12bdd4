/*
** The traffic browser's destinations: the tree of the network's nodes and
** subnets marked with the destinations of the selected source, the
** right-click menus that create, view, copy, cut, paste and clear the
** traffic of one pair, the traffic clipboard, the check of the sites'
** "WYT source", the check boxes' filters and the buttons for the whole
** network (Scale Network Traffic, Clear All Traffic).
*/
#include "pj_nb.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "nt.h"
#include "wyt.h"


namespace {


/* Runs f on the traffic library; false when it throws (nothing reaches
** the host). */
template <class F> bool guarded(F f) {
    // The catch-all drops the exception itself, so a caller learns just that f failed. Callers
    // that want a result give their variable a default before the call (false, -1 or nullptr), and
    // that default stands when f throws before assigning it.
    try {
        f();
        return true;
    } catch (...) {
        return false;
    }
}

// Client data for make_dest_row. The object lives on the stack of the parent row's constructor and
// borrows both pointers, so it must not be kept beyond the ntr_row_children_make call.
struct Dest_Children {
    PjT_Nb_Build *build;
    const std::vector<NtT_Site *> *sites;
};

// Builds the row of the i-th site of the list. The constructor makes the row's own children
// through this same function, so a subnet comes back with its whole subtree built.
NtrT_Row *make_dest_row(NtrT_Row *parent, int i, void *client) {
    auto *c = static_cast<Dest_Children *>(client);
    auto *row = new PjT_Nb_Dest_State(static_cast<PjT_Nb_Dest_State *>(parent), (*c->sites)[i],
                                      c->build->model, *c->build);
    // The class's operator new can return null, in which case the constructor has not run. A row
    // that was constructed but is not ok is deleted here, so the caller gets a usable row or null.
    if (row && !row->ok()) {
        delete row;
        return nullptr;
    }
    return row;
}

void dest_row_destroy(NtrT_Row *row) { delete static_cast<PjT_Nb_Dest_State *>(row); }

// Writes the text again from the row's name and its present mark; the mark itself does not change.
void dest_row_relabel(NtrT_Row *row) {
    auto *d = static_cast<PjT_Nb_Dest_State *>(row);
    d->set_destination(d->marked);
}

PjT_Nb_Dest_State *dest_of(HuxT_Tree_Node *node) {
    return static_cast<PjT_Nb_Dest_State *>(Hux_Tree_Node_State_Get(node));
}

// Decides about one child row and then descends into it. With the filter on, a row that is no
// destination is hidden before the descent, so the rows below it keep their earlier filter state
// until their subnet is shown again.
int keep_dest(NtrT_Row *row, void *client) {
    auto *d = static_cast<PjT_Nb_Dest_State *>(row);
    const bool just = *static_cast<bool *>(client);
    if (!d->is_destination() && just) return NTRC_HIDE;
    d->filter_tree(just);
    return d->is_destination() ? NTRC_MARKED : NTRC_SHOW;
}

/* The full hierarchical name of a site of the network into the buffer. */
void full_name(NtT_Model *model, NtT_Site *site, char *buffer) {
    // Emptied first, so the buffer holds a valid string even if the lookup writes nothing.
    buffer[0] = '\0';
    nt_tree_full_name_get(model, site->attr_obj, site->parent_id, buffer);
}

/* A location id for the site of the network: its own, else its full name
** mapped in the manager now; -1 when the manager refuses the name. */
int location_of(WytT_Manager *manager, NtT_Model *model, NtT_Site *site) {
    // Zero is a valid id; a negative one means unmapped. A new id is stored in the site, so the
    // next call returns here without asking the manager. When add_mapping throws, the site keeps
    // its negative id and callers must test for it.
    if (site->wyt_location_id >= 0) return site->wyt_location_id;
    full_name(model, site, PjT_Nb_Dest_State::full_name_buffer);
    int id = -1;
    if (guarded([&] { id = manager->add_mapping(PjT_Nb_Dest_State::full_name_buffer); }))
        site->wyt_location_id = id;
    return site->wyt_location_id;
}

/* What a traffic menu's choice acts on: the browser and the row of the
** click, the manager and the pair's sites as they are now (the selected
** source's and the row's).  false when any is missing or gone. */
struct Menu_Pair {
    // The menu procedures receive nothing but the event, so the pair is read from the two statics
    // that right_click filled. The member order matters: manager is initialised from s, which must
    // come first.
    PjT_Nb_Dbox_State *s = PjT_Nb_Dest_State::current_state_ptr;
    PjT_Nb_Dest_State *row = PjT_Nb_Dest_State::dest_state_ptr;
    WytT_Manager *manager = pj_nb_manager(s);
    NtT_Site *src = nullptr, *dst = nullptr;
    // Fills src and dst, which are null until this call, so it has to run before they are used.
    // The sites are looked up again because the network can change between the click and the
    // choice.
    bool ok() {
        src = s && s->selected_src ? s->selected_src->get_verified_site() : nullptr;
        dst = row ? row->get_verified_site() : nullptr;
        return s && row && manager && src && dst;
    }
};

void dest_tree_refresh(PjT_Nb_Dbox_State *s) {
    if (s && s->traffic_tree_ptr) Hux_Ctl_Refresh(s->traffic_tree_ptr);
}

std::string entry_of(HuxT_Menu_Event *ev) {
    const char *t = ev ? Hux_Dbox_Menu_Item_Text_Get(ev, ev->index) : nullptr;
    return t ? t : "";
}

} // namespace

/* ========================================================================
** Rows
*/
const NtrT_Row_Ops PjT_Nb_Dest_State::ops = {PjT_Nb_Dest_State::order_nodes, dest_row_relabel,
                                             dest_row_destroy};
KelT_Catmem_Desc *PjT_Nb_Dest_State::memory_desc = nullptr;
// Set together with dest_state_ptr by right_click and read by Menu_Pair when an entry is chosen.
PjT_Nb_Dbox_State *PjT_Nb_Dest_State::current_state_ptr = nullptr;
PjT_Nb_Dest_State *PjT_Nb_Dest_State::dest_state_ptr = nullptr;
// The clipboard, shared by all browsers and owned here. Null means it is empty, and then the menus
// offer no "Paste  Traffic".
WytT_Data_List *PjT_Nb_Dest_State::traffic_to_paste = nullptr;
// Scratch space shared by all rows, valid until the next row writes to it. The three extra
// characters are room for the "-> " or "   " marker before a name.
char PjT_Nb_Dest_State::text_buffer[512 + 3];
char PjT_Nb_Dest_State::wyt_source_attr_str[512];
char PjT_Nb_Dest_State::full_name_buffer[512];

// Being noexcept, a null return makes the new expression yield null and skip the constructor,
// which make_dest_row relies on. The category is registered with the size of the first request, so
// the class must not gain larger derived classes that share this operator.
void *PjT_Nb_Dest_State::operator new(size_t size) noexcept {
    /* A category that cannot be had is asked for again next time. */
    if (!memory_desc) memory_desc = Kel_Catmem_Register("Traffic dest node state", size);
    return memory_desc ? Kel_Catmem_Alloc(memory_desc, size) : nullptr;
}
void PjT_Nb_Dest_State::operator delete(void *mem) noexcept { Kel_Unimem_Free(mem); }

// Builds the row and, for a subnet, the rows below it. A node is also tied to its location in the
// traffic manager here, by its full hierarchical name rather than by the shorter label shown in
// the tree.
PjT_Nb_Dest_State::PjT_Nb_Dest_State(PjT_Nb_Dest_State *parent_state, NtT_Site *site,
                                     NtT_Model *model, PjT_Nb_Build &build)
    : site_id(site->id), site_ptr(site), model_ptr(model) {
    parent = parent_state;
    is_node_ = !NT_SITE_IS_SUBNET(site->type);
    container = !is_node_;
    name[0] = '\0';
    if (is_node_) {
        text_buffer[0] = '\0';
        nt_tree_full_name_get(model, site->attr_obj, site->parent_id, text_buffer);
        // Reset before the lookup, so with no manager, or when the lookup throws, the site counts
        // as unmapped. location_of can map it later, when traffic is pasted.
        site->wyt_location_id = -1;
        if (build.manager)
            guarded([&] { site->wyt_location_id = build.manager->get_location_id(text_buffer); });
    }
    ntr_site_name(&build.texts, site, name, sizeof name);
    HuxT_Icon *icon = ntr_site_icon(&build.texts, site);
    // The row itself is passed as the node's state; dest_of gets it back from there in the click
    // and ordering callbacks.
    node = Hux_Tree_Node_Create(name, left_click, right_click, double_left, compute_children,
                                nullptr, nullptr, icon, icon, this, is_node_ ? 0 : 4);
    if (!node || is_node_) return;
    /* The subnet's sites in the order of the model's list, nodes and
    ** subnets mixed; a failure leaves it childless. */
    auto found = build.sites.find(site_id);
    // A subnet without an entry in the map has no sites and stays a childless row.
    if (found == build.sites.end()) return;
    Dest_Children kids{&build, &found->second};
    ntr_row_children_make(this, static_cast<int>(found->second.size()), make_dest_row, &kids, &ops);
}

PjT_Nb_Dest_State::~PjT_Nb_Dest_State() {
    // A menu may still be open on this row. With the pointer cleared, the choice finds no row and
    // Menu_Pair::ok() refuses it.
    if (dest_state_ptr == this) dest_state_ptr = nullptr;
    ntr_row_release(this, &ops);
}

// Guards against a site deleted since the tree was built. The id must still lead to the same
// object: if it now leads to nothing, or to another site that took over the id, the result is
// null.
NtT_Site *PjT_Nb_Dest_State::get_verified_site() const {
    NtT_Site *s = nt_site_id_to_ptr(model_ptr, site_id);
    return s == site_ptr ? s : nullptr;
}

void PjT_Nb_Dest_State::set_destination(bool destination_on) {
    // The mark is recorded even for a row without a tree node; just the text needs one. A name
    // "web" becomes "-> web" or "   web", and since order_nodes compares these texts, a changed
    // mark can also change the row's place.
    marked = destination_on;
    if (!node) return;
    std::snprintf(text_buffer, sizeof text_buffer, destination_on ? "-> %s" : "   %s", name);
    Hux_Tree_Node_Text_Set(node, text_buffer);
}

// Sets the marks of the whole subtree for one source and tells the parent whether this row is
// marked. Without a manager the subtree ends up unmarked.
bool PjT_Nb_Dest_State::set_dest_flags(WytT_Manager *wyt_manager, int source_id) {
    if (is_node_) {
        bool on = false;
        if (wyt_manager)
            guarded([&] { on = wyt_manager->is_destination_id(source_id, site_ptr->wyt_location_id); });
        set_destination(on);
        return on;
    }
    // The loop does not stop at the first hit, because each child has to update its own mark and
    // text. The count covers direct children: a subnet holding two marked nodes stores 2, while
    // its parent counts that subnet as 1.
    int count = 0;
    for (int i = 0; i < child_count; i++)
        if (static_cast<PjT_Nb_Dest_State *>(children[i])->set_dest_flags(wyt_manager, source_id))
            count++;
    marked_children = count;
    set_destination(count > 0);
    return marked;
}

void PjT_Nb_Dest_State::filter_tree(bool just_show_dests) {
    // The address of the parameter is good for the length of this call, which is enough because
    // keep_dest filters the lower levels by recursion before it returns.
    ntr_row_children_filter(this, keep_dest, &just_show_dests, order_nodes);
}

void PjT_Nb_Dest_State::attach_node(HuxT_Tree_Node *parent_node) {
    ntr_row_attach(this, true, parent_node, order_nodes);
}

void PjT_Nb_Dest_State::detach_node(HuxT_Tree_Node *) { ntr_row_attach(this, false, nullptr, nullptr); }

void PjT_Nb_Dest_State::make_dest() { ntr_row_mark(this, &ops); }

// The filter flag is needed because a row that loses its mark must not stay visible while just
// destinations are shown.
void PjT_Nb_Dest_State::make_no_dest(bool just_show_dests) {
    ntr_row_unmark(this, just_show_dests, &ops);
}

// Removes the marked destinations of one source from the manager and unmarks their rows. It does
// not hide anything, so the caller has to run filter_tree afterwards.
void PjT_Nb_Dest_State::clear_dests(WytT_Manager *wyt_manager, int source_id) {
    if (is_node_) {
        if (!marked) return;
        if (wyt_manager)
            guarded([&] { wyt_manager->remove_destination(source_id, site_ptr->wyt_location_id); });
        set_destination(false);
        return;
    }
    // A count of zero means nothing below is marked, so the whole branch can be skipped. This
    // holds as long as marked_children is kept in step with the children's marks.
    if (marked_children <= 0) return;
    set_destination(false);
    for (int i = 0; i < child_count; i++)
        static_cast<PjT_Nb_Dest_State *>(children[i])->clear_dests(wyt_manager, source_id);
    marked_children = 0;
}

/* A row without state after one with state; nodes before subnets; then
** the texts, markers included, without regard to case ("   " rows before
** "-> " rows of a kind). */
int PjT_Nb_Dest_State::order_nodes(HuxT_Tree_Node *node1_ptr, HuxT_Tree_Node *node2_ptr) {
    PjT_Nb_Dest_State *a = dest_of(node1_ptr), *b = dest_of(node2_ptr);
    // When neither row has state, neither test below returns and the texts decide, just as they do
    // for two rows of the same kind.
    if (!a || !b) {
        if (a) return -1;
        if (b) return 1;
    } else if (a->is_node_ != b->is_node_) {
        return a->is_node_ ? -1 : 1;
    }
    return Hux_Tree_Node_Text_Order_Case_Insens(node1_ptr, node2_ptr);
}

/* ========================================================================
** Selecting a source
*/
void PjT_Nb_Dest_State::network_node_selected(HuxT_Control *parent_ctl_ptr,
                                              PjT_Nb_Src_Site_State *site_state_ptr) {
    PjT_Nb_Dbox_State *s = pj_nb_state_of(parent_ctl_ptr);
    // Nothing happens unless the browser shows traffic and has a destination tree to mark.
    if (!s || !s->show_wyt || !s->root_dest) return;
    NtT_Site *site = site_state_ptr ? site_state_ptr->get_verified_site() : nullptr;
    if (site && !NT_SITE_IS_SUBNET(site->type)) {
        // Done just on the change from no source to a source. Going from one source straight to
        // another leaves the root row as the user has it.
        if (!s->selected_src) Hux_Tree_Node_Open_Status_Set(s->root_dest->get_tree_node(), 0);
        if (s->selected_src == site_state_ptr) return;
        // The marks must be set before the filter runs, because keep_dest decides by them.
        s->root_dest->set_dest_flags(pj_nb_manager(s), site->wyt_location_id);
        s->root_dest->filter_tree(s->just_show_dests);
        s->selected_src = site_state_ptr;
        Hux_Ctl_Enable(s->just_dests_ptr);
    } else {
        /* A link, a subnet, a site gone or none: the rows keep their marks. */
        Hux_Tree_Node_Open_Status_Set(s->root_dest->get_tree_node(), 1);
        // Without a selected source, right_click opens no menu, so the marks left on the rows
        // cannot be acted on.
        s->selected_src = nullptr;
        Hux_Ctl_Disable(s->just_dests_ptr);
    }
    dest_tree_refresh(s);
}

/* ========================================================================
** The right-click menus
*/
void PjT_Nb_Dest_State::right_click(HuxT_Control *ctl_ptr, HuxT_Tree_Node *node_ptr) {
    KEL_FN("PjT_Nb_Dest_State::right_click");
    PjT_Nb_Dest_State *row = dest_of(node_ptr);
    PjT_Nb_Dbox_State *s = pj_nb_state_of(ctl_ptr);
    if (!row || !row->is_node_ || !s || !s->selected_src) return;
    // Kept in statics for Menu_Pair, since the menu procedure is called later with nothing but its
    // event.
    current_state_ptr = s;
    dest_state_ptr = row;
    KelT_Textlist *items = Kel_Textlist_Create();
    if (!items) return;
    HuxT_Menu_Proc proc;
    if (row->is_destination()) {
        // The inner spaces pad the entries to one width, 14 characters. The procedures compare the
        // full text, so a change here must be repeated there, spaces included.
        for (const char *t : {"View   Traffic", "Copy   Traffic", "Cut    Traffic", "Clear  Traffic"})
            Kel_Textlist_Append(items, t);
        proc = right_click_select_existing_destination;
    } else {
        Kel_Textlist_Append(items, "Create Traffic");
        proc = right_click_select_new_destination;
    }
    if (traffic_to_paste) Kel_Textlist_Append(items, "Paste  Traffic");
    pj_tool_right_click_traffic_menu_open(items, Hux_Point_Pack(Hux_Point.x, Hux_Point.y), proc);
    Kel_Textlist_Destroy(items);
}

void PjT_Nb_Dest_State::right_click_select_new_destination(HuxT_Menu_Event *mptr) {
    KEL_FN("PjT_Nb_Dest_State::right_click_select_new_destination");
    Menu_Pair p;
    if (!p.ok()) return;
    const std::string entry = entry_of(mptr);
    WytT_Manager *manager = p.manager;
    if (entry == "Create Traffic") {
        // The warnings come first, but they do not prevent the panel from opening.
        pj_nb_check_sites(p.src, p.dst);
        pj_wyt_panel_create(manager, p.s, p.row, true);
    } else if (entry == "Paste  Traffic" && traffic_to_paste) {
        NtT_Model *model = pj_nb_network(p.s);
        // Both ids are obtained before the manager's traffic is touched, so a refused name leaves
        // the pair without a half-made entry.
        const int src_id = location_of(manager, model, p.src),
                  dst_id = location_of(manager, model, p.dst);
        if (src_id < 0 || dst_id < 0) return;
        const bool pasted = guarded([&] {
            // The order counts: the source must exist before its destination, and the pair before
            // its data. A source that is already known is not added a second time.
            if (!manager->is_source_id(src_id)) manager->add_source(src_id, 1);
            manager->add_destination(src_id, dst_id, true);
            manager->insert_data(src_id, dst_id, traffic_to_paste);
        });
        if (!pasted) return;
        p.row->make_dest();
        // This paste may have given the site its first destination, so its standing as a source is
        // worked out again once the row is marked.
        p.s->selected_src->check_source_status(manager, p.s);
        pj_nb_check_sites(p.src, p.dst);
        dest_tree_refresh(p.s);
    }
}

void PjT_Nb_Dest_State::right_click_select_existing_destination(HuxT_Menu_Event *mptr) {
    KEL_FN("PjT_Nb_Dest_State::right_click_select_existing_destination");
    Menu_Pair p;
    if (!p.ok()) return;
    const std::string entry = entry_of(mptr);
    WytT_Manager *manager = p.manager;
    // The ids are used as they stand, without location_of, since a pair marked as existing traffic
    // has been mapped already.
    const int src_id = p.src->wyt_location_id, dst_id = p.dst->wyt_location_id;
    if (entry == "View   Traffic") {
        pj_nb_check_sites(p.src, p.dst);
        pj_wyt_panel_create(manager, p.s, p.row, false);
        return;
    }
    if (entry == "Copy   Traffic") {
        WytT_Data_List *copy = nullptr;
        // The clipboard is replaced just when the read succeeded; after a throw the earlier
        // traffic can still be pasted.
        if (guarded([&] { copy = manager->get_data(src_id, dst_id); })) store_traffic(copy);
        return;
    }
    if (entry == "Paste  Traffic" && traffic_to_paste) {
        /* The pair's data are replaced; the counts above stay. */
        guarded([&] {
            manager->remove_data(src_id, dst_id);
            manager->insert_data(src_id, dst_id, traffic_to_paste);
        });
        p.row->make_dest();
        pj_nb_check_sites(p.src, p.dst);
    } else if (entry == "Cut    Traffic") {
        WytT_Data_List *cut = nullptr;
        // The data are fetched before the destination is removed. If that fails, the cut ends here
        // with the pair and the clipboard unchanged.
        if (!guarded([&] { cut = manager->get_data(src_id, dst_id); })) return;
        store_traffic(cut);
        guarded([&] { manager->remove_destination(src_id, dst_id); });
        p.row->make_no_dest(p.s->just_show_dests);
    } else if (entry == "Clear  Traffic") {
        guarded([&] { manager->remove_destination(src_id, dst_id); });
        p.row->make_no_dest(p.s->just_show_dests);
    } else {
        // An unknown entry changed nothing, so the status check and the refresh below are skipped.
        return;
    }
    // Shared end of paste, cut and clear. Removing a pair may have taken the source's last
    // destination, so its status has to be checked again.
    p.s->selected_src->check_source_status(manager, p.s);
    dest_tree_refresh(p.s);
}

// Takes ownership of the list and frees the one held before. Passing null empties the clipboard.
void PjT_Nb_Dest_State::store_traffic(WytT_Data_List *traffic) {
    // Without this test, storing the held list again would delete it and keep a dangling pointer.
    if (traffic == traffic_to_paste) return;
    delete traffic_to_paste;
    traffic_to_paste = traffic;
}

void pj_nb_check_sites(NtT_Site *src_site_ptr, NtT_Site *dst_site_ptr) {
    const struct {
        NtT_Site *site;
        const char *line;
    } checks[] = {{src_site_ptr, "Source site will not use traffic in simulation"},
                  {dst_site_ptr, "Destination site will not use traffic in simulation"}};
    for (const auto &c : checks) {
        if (!c.site) continue;
        /* The network that holds the site: the browser's, shown or not. */
        nt_attr_site_update_core(nullptr, c.site, 0);
        char *attr = PjT_Nb_Dest_State::wyt_source_attr_str;
        // Stays empty when the attribute cannot be read, so a site without it brings no warning.
        // Source and destination are tested separately, so one pair can bring two messages.
        attr[0] = '\0';
        char value[OBJC_TEXT_SIZE] = "";
        if (obj_attr_get(nullptr, c.site->attr_obj, "WYT source", value) == 1)
            std::snprintf(attr, 512, "%s", value);
        if (std::strcmp(attr, "none") == 0)
            Hux_Msg(2, c.line, "\"WYT Source\" attribute equals \"none\"", " ");
    }
}

/* ========================================================================
** Check boxes and buttons
*/
namespace {

/* Toggles one of the browser's flags and refilters the source tree. */
int src_filter_toggle(HuxT_Control *ctl_ptr, bool PjT_Nb_Dbox_State::*flag) {
    PjT_Nb_Dbox_State *s = pj_nb_state_of(ctl_ptr);
    if (!s) return 0;
    s->*flag = !(s->*flag);
    pj_nb_src_tree_filter(s);
    ntr_tree_top_row_keep(s->network_tree_ptr);
    Hux_Ctl_Refresh(s->network_tree_ptr);
    return 0;
}

} // namespace

int PjT_Nb_Dest_State::filter_selected_handler(HuxT_Control *ctl_ptr) {
    return src_filter_toggle(ctl_ptr, &PjT_Nb_Dbox_State::just_show_selected);
}

int PjT_Nb_Dest_State::filter_sources_handler(HuxT_Control *ctl_ptr) {
    return src_filter_toggle(ctl_ptr, &PjT_Nb_Dbox_State::just_show_srcs);
}

int PjT_Nb_Dest_State::filter_dests_handler(HuxT_Control *ctl_ptr) {
    PjT_Nb_Dbox_State *s = pj_nb_state_of(ctl_ptr);
    // Tested before the flag is flipped, so a click without a destination tree leaves the filter
    // setting as it was.
    if (!s || !s->root_dest) return 0;
    s->just_show_dests = !s->just_show_dests;
    s->root_dest->filter_tree(s->just_show_dests);
    ntr_tree_top_row_keep(s->traffic_tree_ptr);
    dest_tree_refresh(s);
    return 0;
}

int PjT_Nb_Dest_State::scale_handler(HuxT_Control *ctl_ptr) {
    PjT_Nb_Dbox_State *s = pj_nb_state_of(ctl_ptr);
    WytT_Manager *manager = pj_nb_manager(s);
    if (s && manager) pj_wyt_scale_create(manager, s);
    return 1;
}

int PjT_Nb_Dest_State::clear_handler(HuxT_Control *ctl_ptr) {
    KEL_FN("PjT_Nb_Dest_State::clear_handler");
    PjT_Nb_Dbox_State *s = pj_nb_state_of(ctl_ptr);
    WytT_Manager *manager = pj_nb_manager(s);
    if (!s || !manager || !s->root_src) return 1;
    // The destination rows go first, while the manager still knows the selected source. After
    // clear_sources the is_source_id test could no longer succeed, and the old marks would stay in
    // the tree.
    if (s->selected_src && s->root_dest) {
        NtT_Site *src = s->selected_src->get_verified_site();
        bool source = false;
        if (src) guarded([&] { source = manager->is_source_id(src->wyt_location_id); });
        // source can be true just when src was found, so src is not null here.
        if (source) s->root_dest->clear_dests(manager, src->wyt_location_id);
    }
    s->root_src->clear_sources(manager);
    // Both trees are filtered again because rows that have lost their marks may have to disappear
    // under the active check boxes.
    pj_nb_src_tree_filter(s);
    if (s->root_dest) s->root_dest->filter_tree(s->just_show_dests);
    Hux_Ctl_Refresh(s->network_tree_ptr);
    dest_tree_refresh(s);
    return 1;
}
