/*
** This is the implementation of the edge device browser "Selecting Edge
** Devices": the scenario's network as a tree of subnets and nodes in which
** the user marks nodes as edge devices, weighs them, imports the edge
** device lists of other projects, and accepts or cancels the changes.
** Every edge node shows its weight and its share of the whole; every
** subnet holding edge devices is marked and weighs their sum.  The browser
** edits the project's list in place; the list's backup undoes it all.
*/
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "kel.h"
#include "nt_import_int.h"

namespace {

constexpr int kEdgeKind = 79;
constexpr size_t kTextRoom = 512;
constexpr const char *kTitle = "Selecting Edge Devices";
constexpr const char *kWeightTitle = "Set Weight of Edge Device";
constexpr long long kWeightMax = 2147483647; /* a device's weight is an int */

/* The hierarchical names the class builds. */
char text_buffer[kTextRoom];
/* While the devices are matched the shares are shown once at the end:
** each device would otherwise relabel every edge node. */
bool shares_deferred = false;
/* The row of the last right click, which the weight menu acts on. */
Weight_Menu_Info weight_menu_info = {nullptr, nullptr};
KelT_Textlist *right_click_full_menu_items = nullptr;
KelT_Textlist *right_click_nodec_menu_items = nullptr;

/* The open browsers: one per list, so that no browser holds a device that
** another has taken out of the list. */
std::vector<Nt_Edge_Device_Dbox_State *> &browsers() {
    static std::vector<Nt_Edge_Device_Dbox_State *> open;
    return open;
}

void forget_browser(Nt_Edge_Device_Dbox_State *s) {
    auto &b = browsers();
    b.erase(std::remove(b.begin(), b.end(), s), b.end());
}

Nt_Edge_Device_Site_State *site_state_of(HuxT_Tree_Node *node) {
    return static_cast<Nt_Edge_Device_Site_State *>(Hux_Tree_Node_State_Get(node));
}

Nt_Edge_Device_Dbox_State *browser_of(HuxT_Control *ctl) {
    return static_cast<Nt_Edge_Device_Dbox_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

HuxT_Bbox box(int l, int t, int r, int b) { return {(short)l, (short)t, (short)r, (short)b}; }

/* The menu lists, made once. */
void menu_lists_make() {
    if (right_click_full_menu_items) return;
    right_click_full_menu_items = Kel_Textlist_Create();
    right_click_nodec_menu_items = Kel_Textlist_Create();
    for (const char *e : {"Increase Weight by 1", "Decrease Weight by 1", "Set Weight..."})
        Kel_Textlist_Append(right_click_full_menu_items, e);
    for (const char *e : {"Increase Weight by 1", "Set Weight..."})
        Kel_Textlist_Append(right_click_nodec_menu_items, e);
}

} // namespace

/* ========================================================================
** Site states
*/

const NtrT_Row_Ops Nt_Edge_Device_Site_State::ops = {
    Hux_Tree_Node_Text_Order_Case_Insens, Nt_Edge_Device_Site_State::relabel_row,
    [](NtrT_Row *row) { delete static_cast<Nt_Edge_Device_Site_State *>(row); }};

namespace {

/* What the children of a subnet are made from. */
struct Children_Of {
    std::vector<NtT_Site *> sites;
    NtT_Model *model;
    NtT_Site_Tree *tree;
    NtrT_Site_Texts *texts;
};

NtrT_Row *child_make(NtrT_Row *parent, int i, void *client) {
    auto *c = static_cast<Children_Of *>(client);
    return new (std::nothrow) Nt_Edge_Device_Site_State(
        static_cast<Nt_Edge_Device_Site_State *>(parent), c->sites[(size_t)i], c->model, c->tree,
        c->texts);
}

/* A child's fate in a filter: shown when edge, or when every row shows. */
int child_keep(NtrT_Row *row, void *client) {
    const int just_show_edges = *static_cast<int *>(client);
    if (static_cast<Nt_Edge_Device_Site_State *>(row)->filter_tree(just_show_edges))
        return NTRC_MARKED;
    return just_show_edges ? NTRC_HIDE : NTRC_SHOW;
}

} // namespace

Nt_Edge_Device_Site_State::Nt_Edge_Device_Site_State(Nt_Edge_Device_Site_State *parent_state,
                                                     NtT_Site *site, NtT_Model *model,
                                                     NtT_Site_Tree *tree,
                                                     NtrT_Site_Texts *texts)
    : model_(model), site_id_(site ? site->id : -1) {
    parent = parent_state;
    node_ = site && NT_SITE_IS_SUBNET(site->type) ? 0 : 1;
    container = !node_;
    weight_ = node_ ? 1 : 0;
    NtrT_Site_Texts own; /* a row made on its own reads through its own slots */
    if (!texts) texts = &own;
    char name[kTextRoom];
    ntr_site_name(texts, site, name, sizeof name);
    try {
        name_ = name;
    } catch (const std::bad_alloc &) {
        /* out of memory: the row goes without its name */
    }
    name_length_ = (int)name_.size();
    HuxT_Icon *icon = ntr_site_icon(texts, site);
    node = Hux_Tree_Node_Create(name_.c_str(), left_click, right_click, double_left, compute_children,
                                nullptr, nullptr, icon, icon, this, node_ ? 0 : 4);
    if (node_ || !tree || !site) return;
    /* The children are listed before any is made: making a child subnet
    ** moves the site tree.  A child that cannot be made leaves the subnet
    ** without children. */
    Children_Of of{ntr_site_tree_children(tree, site->id), model, tree, texts};
    ntr_row_children_make(this, (int)of.sites.size(), child_make, &of, &ops);
}

void *Nt_Edge_Device_Site_State::operator new(size_t size, const std::nothrow_t &) noexcept {
    return Kel_Pool_Alloc(size);
}
void *Nt_Edge_Device_Site_State::operator new(size_t size) {
    if (void *block = Kel_Pool_Alloc(size)) return block;
    throw std::bad_alloc();
}
void Nt_Edge_Device_Site_State::operator delete(void *block, size_t size) noexcept {
    Kel_Pool_Free(block, size);
}

Nt_Edge_Device_Site_State::~Nt_Edge_Device_Site_State() {
    if (weight_menu_info.site_state == this) weight_menu_info = {nullptr, nullptr};
    ntr_row_release(this, &ops);
}

Nt_Edge_Device_Site_State *Nt_Edge_Device_Site_State::root() {
    Nt_Edge_Device_Site_State *s = this;
    while (s->get_parent()) s = s->get_parent();
    return s;
}

/* The top subnet's name is not part of a hierarchical name: the names are
** those the model utilities give a node (nt_tree_full_name_get), so that a
** device the browser adds matches its node when the list is read again. */
void Nt_Edge_Device_Site_State::get_hname(char *hname_str) const {
    std::vector<const Nt_Edge_Device_Site_State *> line;
    for (const Nt_Edge_Device_Site_State *s = this; s && s->parent; s = s->get_parent())
        line.push_back(s);
    std::string name;
    for (auto it = line.rbegin(); it != line.rend(); ++it) {
        if (!name.empty()) name += '.';
        name += (*it)->name_;
    }
    snprintf(hname_str, kTextRoom, "%s", name.c_str());
}

void Nt_Edge_Device_Site_State::set_attached(int value, HuxT_Tree_Node *parent_node_ptr) {
    ntr_row_attach(this, value != 0, parent_node_ptr, ops.order);
}

/* ------------------------------------------------------------------------
** Labels and weights, carried up the tree
*/

void Nt_Edge_Device_Site_State::set_name(int percent) {
    /* "<name> [<weight>] (<percent>%) <---", put together by hand: every
    ** edge node is labelled so at each showing of the shares. */
    char label[kTextRoom + 64];
    char *at = label, *end = label + sizeof label;
    auto put = [&](const char *text, size_t n) {
        n = std::min(n, (size_t)(end - at));
        std::memcpy(at, text, n);
        at += n;
    };
    put(name_.data(), name_.size());
    put(" [", 2);
    at = std::to_chars(at, end, weight_).ptr;
    put("] (", 3);
    at = std::to_chars(at, end, percent).ptr;
    put("%) <---", 8); /* with its NUL */
    label[sizeof label - 1] = '\0';
    Hux_Tree_Node_Text_Set(node, label);
}

void Nt_Edge_Device_Site_State::set_percent(long long sum_weight) {
    if (node_) {
        if (!marked) return;
        /* Truncated toward zero; a sum of 0 cannot come with an edge node,
        ** and gives 0 rather than a division by it. */
        set_name(sum_weight > 0 ? (int)((double)weight_ * 100.0 / (double)sum_weight) : 0);
        return;
    }
    if (marked_children > 0)
        for (int i = 0; i < child_count; i++) get_child(i)->set_percent(sum_weight);
}

/* The label of the mark: the name; an edge subnet's with its arrow, an
** edge node's with its weight and share. */
void Nt_Edge_Device_Site_State::relabel() {
    if (!marked) Hux_Tree_Node_Text_Set(node, name_.c_str());
    else if (!node_) Hux_Tree_Node_Text_Set(node, (name_ + " <---").c_str());
    else if (!shares_deferred) set_percent(root()->weight_);
}

void Nt_Edge_Device_Site_State::relabel_row(NtrT_Row *row) {
    static_cast<Nt_Edge_Device_Site_State *>(row)->relabel();
}

/* The subnets above gain d, and every share is shown anew (unless the
** devices are being matched: then once, after the last). */
void Nt_Edge_Device_Site_State::carry_weight(long long d) {
    for (Nt_Edge_Device_Site_State *p = get_parent(); p; p = p->get_parent()) p->weight_ += d;
    if (shares_deferred) return;
    Nt_Edge_Device_Site_State *top = root();
    top->set_percent(top->weight_);
}

void Nt_Edge_Device_Site_State::shares_show() { set_percent(weight_); }

void Nt_Edge_Device_Site_State::make_edge(int recurse) {
    if (!recurse || !node_) {
        marked = true;
        relabel();
        return;
    }
    if (marked) return; /* counted already */
    ntr_row_mark(this, &ops);
    carry_weight(weight_);
}

void Nt_Edge_Device_Site_State::make_not_edge(int recurse) {
    if (!recurse || !marked) {
        marked = false;
        relabel();
        return;
    }
    if (node_) {
        ntr_row_unmark(this, false, &ops);
    } else {
        /* A subnet cleared below: it goes unmarked, and its subnet counts
        ** one edge child less. */
        marked_children = 0;
        marked = false;
        relabel();
        if (parent) ntr_row_unmark(parent, false, &ops);
    }
    carry_weight(-weight_);
}

void Nt_Edge_Device_Site_State::add_weight(long long d) {
    weight_ += d;
    if (node_ && device_) device_->set_weight((int)weight_);
    carry_weight(d);
}

void Nt_Edge_Device_Site_State::set_weight(long long w, HuxT_Control *tree) {
    if (w == weight_) return;
    add_weight(w - weight_);
    if (tree) Hux_Ctl_Refresh(tree);
}

void Nt_Edge_Device_Site_State::clear_marks(int recurse, int remove_devices) {
    for (int i = 0; i < child_count; i++) get_child(i)->clear_marks(0, remove_devices);
    marked_children = 0;
    if (node_ && device_) {
        if (remove_devices) device_->remove_device(); /* the device is gone with it */
        device_ = nullptr;
    }
    /* A node keeps its weight, so that a node marked again gets its last
    ** one; a subnet's goes once its parents have lost it. */
    make_not_edge(recurse);
    if (!node_) weight_ = 0;
}

Nt_Edge_Device_Site_State *Nt_Edge_Device_Site_State::make_edge(const char *hname, int a_weight) {
    if (!hname) return nullptr;
    const char *rest = hname; /* what is left for the children */
    if (parent) {
        if (strncmp(hname, name_.c_str(), (size_t)name_length_) != 0) return nullptr;
        rest = hname + name_length_;
        if (*rest == '\0') {
            /* A node marked already (two devices naming it) does not
            ** answer: its weight would count twice. */
            if (!node_ || marked) return nullptr;
            weight_ = a_weight;
            make_edge(1);
            return this;
        }
        if (*rest != '.') return nullptr;
        rest++;
    }
    for (int i = 0; i < child_count; i++)
        if (Nt_Edge_Device_Site_State *found = get_child(i)->make_edge(rest, a_weight))
            return found;
    return nullptr;
}

int Nt_Edge_Device_Site_State::filter_tree(int just_show_edges) {
    if (node_) return marked ? 1 : 0;
    if (ntr_row_children_filter(this, child_keep, &just_show_edges, ops.order) > 0) {
        make_edge(0);
        return 1;
    }
    make_not_edge(0);
    return 0;
}

/* ------------------------------------------------------------------------
** Clicks
*/

void Nt_Edge_Device_Site_State::left_click(HuxT_Control *tree, HuxT_Tree_Node *node) {
    if (Nt_Edge_Device_Site_State *s = site_state_of(node)) s->do_left_click(tree);
}

void Nt_Edge_Device_Site_State::right_click(HuxT_Control *tree, HuxT_Tree_Node *node) {
    if (Nt_Edge_Device_Site_State *s = site_state_of(node)) s->do_right_click(tree, Hux_Point);
}

void Nt_Edge_Device_Site_State::double_left(HuxT_Control *tree, HuxT_Tree_Node *node) {
    if (Nt_Edge_Device_Site_State *s = site_state_of(node)) s->do_double_left(tree);
}

/* The tree is built whole when the browser opens or is refreshed. */
void Nt_Edge_Device_Site_State::compute_children(HuxT_Control *, HuxT_Tree_Node *) {}

void Nt_Edge_Device_Site_State::do_left_click(HuxT_Control *tree) {
    Nt_Edge_Device_Dbox_State *b = root()->browser;
    if (node_) {
        if (marked) {
            if (device_) device_->remove_device();
            device_ = nullptr;
            make_not_edge(1);
        } else if (b && b->list) {
            get_hname(text_buffer);
            if (Nt_Edge_Device_Info *d = b->list->add_device(text_buffer, (int)weight_, 1)) {
                device_ = d;
                make_edge(1);
            }
        }
    } else if (marked) {
        make_children_not_edge(1);
    }
    if (tree) Hux_Ctl_Refresh(tree);
}

void Nt_Edge_Device_Site_State::do_right_click(HuxT_Control *tree, HuxT_Point point) {
    if (!node_ || !marked) return;
    menu_lists_make();
    weight_menu_info = {this, tree};
    HuxT_Dbox *menu = Hux_Dbox_Mmenu_Open(
        Hux_Point_Pack(point.x, point.y),
        weight_ < 2 ? right_click_nodec_menu_items : right_click_full_menu_items,
        (int)0x80000005u, -1, 8, 0, right_click_menu_handler);
    /* The menu goes with the browser, which its choice acts on. */
    Nt_Edge_Device_Dbox_State *b = root()->browser;
    if (menu && b && b->dialog) Hux_Dbox_Depend_Register(menu, b->dialog);
}

void Nt_Edge_Device_Site_State::right_click_menu_handler(HuxT_Menu_Event *ev) {
    Weight_Menu_Info info = weight_menu_info;
    weight_menu_info = {nullptr, nullptr};
    if (!ev || !info.site_state || ev->index < 0) return;
    const char *entry = Hux_Dbox_Menu_Item_Text_Get(ev, ev->index);
    if (!entry) return;
    Nt_Edge_Device_Site_State *s = info.site_state;
    if (strcmp(entry, "Increase Weight by 1") == 0) {
        if (s->weight_ >= kWeightMax) return; /* a node's weight stays an int */
        s->add_weight(1);
        if (info.tree) Hux_Ctl_Refresh(info.tree);
    } else if (strcmp(entry, "Decrease Weight by 1") == 0) {
        if (s->weight_ < 2) return; /* weights never fall below 1 */
        s->remove_weight(1);
        if (info.tree) Hux_Ctl_Refresh(info.tree);
    } else if (strcmp(entry, "Set Weight...") == 0) {
        Nt_Edge_Device_Dbox_State *b = s->root()->browser;
        if (b && b->weight_dbox) Hux_Dbox_Destroy(b->weight_dbox);
        auto *w = new (std::nothrow) Nt_Edge_Device_Weight_Dbox(&info);
        if (w && !w->dialog) delete w;
    }
}

/* The left click's action, then the network editor shows the site: the
** editor is found by name, since it links this library. */
void Nt_Edge_Device_Site_State::do_double_left(HuxT_Control *tree) {
    do_left_click(tree);
    using Select = void (*)(NtT_Locate_State *, int);
    using Destroy = void (*)(NtT_Locate_State *);
    auto select = reinterpret_cast<Select>(dlsym(RTLD_DEFAULT, "nt_locate_state_node_select"));
    auto destroy = reinterpret_cast<Destroy>(dlsym(RTLD_DEFAULT, "nt_locate_state_destroy"));
    /* A site deleted since the tree was built is not shown. */
    NtT_Site *site = model_ ? nt_site_id_to_ptr(model_, site_id_) : nullptr;
    if (site && select) ntr_row_locate(this, site, select, destroy);
}

/* ========================================================================
** The weight dialog
*/

Nt_Edge_Device_Weight_Dbox::Nt_Edge_Device_Weight_Dbox(Weight_Menu_Info *menu_info)
    : info(*menu_info) {
    Nt_Edge_Device_Dbox_State *b =
        info.tree ? browser_of(info.tree) : nullptr;
    if (!b || !info.site_state) return;
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(b->dialog, &r);
    r.x1 = (short)(r.x1 + 50);
    r.y1 = (short)(r.y1 + 50);
    r.x2 = (short)(r.x2 + 10);
    dialog = Hux_Dbox_Create(kWeightTitle, &r, 29, this);
    if (!dialog) return;
    Hux_Dbox_Action_Set(dialog, 6, destroy_dbox);
    HuxT_Bbox lr = box(10, 10, 90, 34), fr = box(100, 10, 180, 34), okr = box(100, 44, 180, 68),
              cr = box(10, 44, 90, 68);
    Hux_Dbox_Ctl_Add(dialog, Hux_Ctl_Label_Create("lw_weight", &lr, 0, "Weight:"));
    char text[32];
    snprintf(text, sizeof text, "%lld", info.site_state->get_weight());
    weight_field = Hux_Ctl_Edit_Field_Create("fw_weight", &fr, 0, text);
    Hux_Dbox_Ctl_Add(dialog, weight_field);
    HuxT_Control *ok = Hux_Ctl_Button_Create("bw_ok", &okr, 0, "OK", ok_callback);
    Hux_Ctl_Strings_Set(ok, "Set weight value to edge device", "Apply and close", nullptr,
                        nullptr);
    Hux_Dbox_Ctl_Add(dialog, ok);
    Hux_Dbox_Ctl_Default_Set(dialog, ok);
    HuxT_Control *cancel = Hux_Ctl_Button_Create("Cancel", &cr, 0, "Cancel", cancel_callback);
    Hux_Ctl_Strings_Set(cancel, "Discard changes and close dialog box.", "Discard and close",
                        nullptr, nullptr);
    Hux_Dbox_Ctl_Add(dialog, cancel);
    /* It acts on a row of the browser: it goes with the browser. */
    Hux_Dbox_Depend_Register(dialog, b->dialog);
    b->weight_dbox = dialog;
    Hux_Dbox_Show(dialog);
}

int Nt_Edge_Device_Weight_Dbox::ok_callback(HuxT_Control *ctl) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    auto *w = static_cast<Nt_Edge_Device_Weight_Dbox *>(Hux_Dbox_State_Get(d));
    if (!w) return 0;
    const char *text = static_cast<const char *>(Hux_Ctl_Data_Get(w->weight_field));
    /* The whole field must be a number: "3x" or "" is no weight. */
    char *end = nullptr;
    errno = 0;
    const long long value = text ? strtoll(text, &end, 10) : 0;
    const bool number = text && end != text && *end == '\0' && errno == 0;
    if (!number || value <= 0) {
        Hux_Msg(1, "Weight must be greater than 0", "", "");
        return 0;
    }
    if (value > kWeightMax) {
        Hux_Msg(1, "Weight must be at most 2147483647", "", "");
        return 0;
    }
    w->info.site_state->set_weight(value, w->info.tree);
    Hux_Dbox_Destroy(d);
    return 1;
}

int Nt_Edge_Device_Weight_Dbox::cancel_callback(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int Nt_Edge_Device_Weight_Dbox::destroy_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *w = static_cast<Nt_Edge_Device_Weight_Dbox *>(Hux_Dbox_State_Get(dbox));
    Hux_Dbox_State_Set(dbox, nullptr);
    if (w && w->info.tree) {
        Nt_Edge_Device_Dbox_State *b = browser_of(w->info.tree);
        if (b && b->weight_dbox == dbox) b->weight_dbox = nullptr;
    }
    delete w;
    return 1;
}

/* ========================================================================
** The browser
*/

namespace {

/* The site-state tree of the model's network, its root attached (its node
** is the tree control's). */
Nt_Edge_Device_Site_State *site_tree_build(NtT_Model *model) {
    NtT_Site *top = model ? nt_site_id_to_ptr(model, 0) : nullptr;
    NtT_Site_Tree *tree = model ? Nt_Site_Tree_Create(model) : nullptr;
    NtrT_Site_Texts texts; /* the slots of the sites' names and icons, for this build */
    auto *root = new Nt_Edge_Device_Site_State(nullptr, top, model, tree, &texts);
    if (tree) Nt_Site_Tree_Destroy(tree);
    root->set_attached(1); /* its node is the tree control's */
    return root;
}

void controls_place(Nt_Edge_Device_Dbox_State *s) {
    int w = 0, h = 0;
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(s->dialog, &r);
    w = r.x2 - r.x1;
    h = r.y2 - r.y1;
    auto place = [&](const char *name, HuxT_Bbox b) {
        if (HuxT_Control *c = Hux_Dbox_Ctl_Get(s->dialog, name)) Hux_Ctl_Bounds_Set(c, &b);
    };
    place("b_ok", box(w - 90, h - 34, w - 10, h - 10));
    place("b_cancel", box(w - 180, h - 34, w - 100, h - 10));
    place("b_import", box(10, h - 34, 90, h - 10));
    place("c_just_devices", box(10, h - 68, s->modal ? w - 10 : w - 100, h - 44));
    if (!s->modal) place("b_refresh", box(w - 90, h - 68, w - 10, h - 44));
    place("v_network", box(10, 10, w - 10, h - 78));
}

int destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *s = static_cast<Nt_Edge_Device_Dbox_State *>(Hux_Dbox_State_Get(dbox));
    Hux_Dbox_State_Set(dbox, nullptr);
    if (s) {
        s->going = true;
        delete s;
    }
    return 1;
}

/* The user closing the browser by its frame ignores the changes, as its
** Cancel does. */
int closed_by_frame(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, "b_cancel"))
        Nt_Edge_Device_Dbox_State::cancel_cb(c);
    return 1;
}

} // namespace

Nt_Edge_Device_Dbox_State::Nt_Edge_Device_Dbox_State(
    Nt_Edge_Device_Array *an_edge_array, NtT_Model *nt_model_ptr, int a_modal,
    NtT_Edge_Devices_Cancel_Proc a_cancel_proc, void (*a_dc_cb)(void *, Nt_Edge_Device_Array &),
    void *a_state_ptr)
    : list(an_edge_array), modal(a_modal), dc_cb(a_dc_cb), state_ptr(a_state_ptr),
      cancel_proc(a_cancel_proc), model(nt_model_ptr) {
    HuxT_Bbox bounds = box(40, 40, 440, 440);
    dialog = Hux_Dbox_Create(kTitle, &bounds, modal == 1 ? 15 : 11, this);
    if (!dialog) return;
    browsers().push_back(this);
    Hux_Dbox_Help_Card_Set(dialog, "select_edge_devices");
    Hux_Dbox_Action_Set(dialog, 7, resize_dbox);
    Hux_Dbox_Action_Set(dialog, 6, destroyed);
    Hux_Dbox_Action_Set(dialog, 10, closed_by_frame);
    root = site_tree_build(model);
    root->browser = this;
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(dialog, &w, &h);
    auto button = [&](const char *name, const char *label, HuxT_Bbox r, HuxT_Ctl_Proc proc,
                      const char *help, const char *tip) {
        HuxT_Control *c = Hux_Ctl_Button_Create(name, &r, 0, label, proc);
        Hux_Ctl_Strings_Set(c, help, tip, nullptr, nullptr);
        Hux_Dbox_Ctl_Add(dialog, c);
        return c;
    };
    HuxT_Control *ok = button("b_ok", "OK", box(w - 90, h - 34, w - 10, h - 10), ok_cb,
                              "Close the Dialog Box and save edge devices.", "Close and Save");
    Hux_Dbox_Ctl_Default_Set(dialog, ok);
    button("b_cancel", "Cancel", box(w - 180, h - 34, w - 100, h - 10), cancel_cb,
           "Ignore the changes to set of devices.", "Ignore Changes");
    button("b_import", "Import", box(10, h - 34, 90, h - 10), import_cb,
           "Import edge device list from .edge files.", "Import Edge Device List");
    HuxT_Bbox cr = box(10, h - 68, modal ? w - 10 : w - 100, h - 44);
    HuxT_Control *check = Hux_Ctl_Checkbox_Create("c_just_devices", &cr, 0,
                                                  "Only Show Edge Devices", only_edge);
    Hux_Ctl_Strings_Set(check, "Show or hide non edge router sites", "Toggle Mode", nullptr,
                        nullptr);
    Hux_Ctl_Action_Set(check, 0, filter_devices_handler);
    Hux_Dbox_Ctl_Add(dialog, check);
    if (!modal)
        button("b_refresh", "Refresh", box(w - 90, h - 68, w - 10, h - 44), refresh_cb,
               "Refresh the Network Tree.", "Refresh Network Tree");
    HuxT_Bbox tr = box(10, 10, w - 10, h - 78);
    tree = Hux_Ctl_Tree_Create("v_network", &tr, root->get_tree_node(), 104);
    Hux_Dbox_Ctl_Add(dialog, tree);
    match_devices();
    filter();
    Hux_Dbox_Show(dialog);
    created = 1;
}

Nt_Edge_Device_Dbox_State::~Nt_Edge_Device_Dbox_State() {
    forget_browser(this);
    /* The site states go before the tree control that holds their nodes. */
    delete root;
    root = nullptr;
    Kel_Textlist_Destroy(chosen_files);
    if (!going && dialog) {
        going = true;
        Hux_Dbox_State_Set(dialog, nullptr);
        Hux_Dbox_Destroy(dialog);
    }
}

namespace {

/* The nodes of the browser by hierarchical name (siblings may share a
** name): an open-addressed table over one text of all the names, so that
** a network of many nodes costs no record a node and few cache misses a
** look-up.  Nodes of one name are met in the order they were added. */
class Nodes_Index {
public:
    explicit Nodes_Index(size_t nodes) {
        size_t n = 16;
        while (n < 2 * nodes) n *= 2;
        slots_.resize(n);
        names_.reserve(nodes * 12);
    }
    void add(const std::string &name, Nt_Edge_Device_Site_State *row) {
        if (2 * (count_ + 1) > slots_.size()) grow();
        place({static_cast<uint32_t>(hash(name.data(), name.size())), names_.size(), row});
        names_.append(name.c_str(), name.size() + 1); /* with its NUL */
        count_++;
    }
    /* The first node of the name that is no edge device yet, or null. */
    Nt_Edge_Device_Site_State *find_unmarked(const char *name, size_t length) const {
        const size_t h = hash(name, length), mask = slots_.size() - 1;
        for (size_t i = h & mask; slots_[i].row; i = (i + 1) & mask) {
            const Slot &s = slots_[i];
            if (s.hash == (uint32_t)h && names_.compare(s.offset, length + 1, name, length + 1) == 0 &&
                !s.row->is_edge())
                return s.row;
        }
        return nullptr;
    }

private:
    struct Slot {
        uint32_t hash = 0;   /* the low bits of the name's hash */
        size_t offset = 0;   /* the name in names_ */
        Nt_Edge_Device_Site_State *row = nullptr; /* null: a free slot */
    };
    static size_t hash(const char *name, size_t length) {
        return std::hash<std::string_view>{}(std::string_view(name, length));
    }
    void place(Slot slot) {
        const size_t mask = slots_.size() - 1;
        size_t i = slot.hash & mask;
        while (slots_[i].row) i = (i + 1) & mask;
        slots_[i] = slot;
    }
    /* Twice the room, the slots put again in the order they were added
    ** (their names' order in names_), which keeps twins in order. */
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.resize(old.size() * 2);
        std::vector<const Slot *> taken;
        for (const Slot &s : old)
            if (s.row) taken.push_back(&s);
        std::sort(taken.begin(), taken.end(),
                  [](const Slot *a, const Slot *b) { return a->offset < b->offset; });
        for (const Slot *s : taken) place(*s);
    }
    std::vector<Slot> slots_;
    std::string names_; /* every name added, each with its NUL */
    size_t count_ = 0;
};

/* Indexes the nodes below the row: one walk, so that each device is found
** by one look-up. */
void nodes_index(Nt_Edge_Device_Site_State *row, const std::string &prefix, Nodes_Index &index) {
    std::string name;
    for (int i = 0; i < row->get_child_count(); i++) {
        Nt_Edge_Device_Site_State *c = row->get_child(i);
        name = prefix;
        if (!name.empty()) name += '.';
        name += c->get_src_name();
        if (c->is_node()) index.add(name, c);
        else nodes_index(c, name, index);
    }
}

} // namespace

/* As make_edge(hname, weight) on the root finds each device's node, through
** an index of the nodes' names. */
void Nt_Edge_Device_Dbox_State::match_devices() {
    root->clear_marks_only();
    Nodes_Index index((size_t)list->get_num_elements());
    nodes_index(root, "", index);
    shares_deferred = true;
    for (int i = 0; i < list->get_num_elements(); i++) {
        Nt_Edge_Device_Info *d = (*list)[i];
        /* A node marked already counts once: the next of its name. */
        Nt_Edge_Device_Site_State *at = index.find_unmarked(d->get_hname(), strlen(d->get_hname()));
        if (at) {
            at->set_weight_only(d->get_weight());
            at->make_edge(1);
            at->set_device_ptr(d);
        }
        list->set_match(i, at ? 1 : 0);
    }
    shares_deferred = false;
    root->shares_show();
}

void Nt_Edge_Device_Dbox_State::filter() {
    root->filter_tree(only_edge);
    if (tree) Hux_Ctl_Refresh(tree);
}

HuxT_Tree_Node *Nt_Edge_Device_Dbox_State::open_and_select_site(const char *hname_str) {
    if (!hname_str || !tree) return nullptr;
    HuxT_Tree_Node *at = nullptr;
    Nt_Edge_Device_Site_State *s = root;
    std::string rest = hname_str;
    while (s && !rest.empty()) {
        const size_t dot = rest.find('.');
        const std::string part = rest.substr(0, dot);
        rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
        Nt_Edge_Device_Site_State *next = nullptr;
        for (int i = 0; i < s->get_child_count() && !next; i++)
            if (part == s->get_child(i)->get_src_name()) next = s->get_child(i);
        if (!next) break;
        Hux_Tree_Node_Open_Status_Set(s->get_tree_node(), 0);
        s = next;
        at = s->get_tree_node();
    }
    if (at) Hux_Ctl_Tree_Selected_Node_Set(tree, at);
    return at;
}

int Nt_Edge_Device_Dbox_State::resize_dbox(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *s = static_cast<Nt_Edge_Device_Dbox_State *>(Hux_Dbox_State_Get(dbox));
    if (!s) return 0;
    HuxT_Bbox r;
    Hux_Dbox_Bounds_Get(dbox, &r);
    if (r.x2 - r.x1 < 280 || r.y2 - r.y1 < 136) {
        r.x2 = (short)std::max<int>(r.x2, r.x1 + 280);
        r.y2 = (short)std::max<int>(r.y2, r.y1 + 136);
        Hux_Dbox_Bounds_Set(dbox, &r);
    }
    controls_place(s);
    return 1;
}

int Nt_Edge_Device_Dbox_State::filter_devices_handler(HuxT_Control *ctl) {
    Nt_Edge_Device_Dbox_State *s = browser_of(ctl);
    if (!s) return 0;
    s->only_edge = s->only_edge ? 0 : 1;
    s->filter();
    /* Fewer rows may leave the view beyond their end. */
    ntr_tree_top_row_keep(s->tree);
    return 0;
}

int Nt_Edge_Device_Dbox_State::refresh_cb(HuxT_Control *ctl) {
    Nt_Edge_Device_Dbox_State *s = browser_of(ctl);
    if (!s) return 1;
    /* The weight dialog acts on a row about to go. */
    if (s->weight_dbox) Hux_Dbox_Destroy(s->weight_dbox);
    Nt_Edge_Device_Site_State *fresh = site_tree_build(s->model);
    fresh->browser = s;
    HuxT_Tree_Node *old_node = s->root->get_tree_node();
    Hux_Ctl_Tree_Root_Set(s->tree, fresh->get_tree_node());
    delete s->root; /* attached: its own node is left to us */
    Hux_Tree_Node_Destroy(old_node);
    s->root = fresh;
    Hux_Tree_Node_Open_Status_Set(fresh->get_tree_node(), 0);
    s->match_devices();
    s->filter();
    return 1;
}

int Nt_Edge_Device_Dbox_State::import_cb(HuxT_Control *ctl) {
    Nt_Edge_Device_Dbox_State *s = browser_of(ctl);
    if (!s) return 0;
    KelT_Textlist *files = Kel_Tfile_Name_List(kEdgeKind);
    if (!s->chosen_files) s->chosen_files = Kel_Textlist_Create();
    else Kel_Textlist_Lines_Dealloc(s->chosen_files);
    HuxT_Dbox *chooser = files && s->chosen_files
                             ? Hux_Chooser_Strings_Open({100, 100}, "Select Edge Device Files",
                                                        "Files", "Import?", "Yes", "No", files,
                                                        s->chosen_files, ok_import_dbox,
                                                        nullptr, s)
                             : nullptr;
    Kel_Textlist_Destroy(files);
    if (chooser) Hux_Dbox_Depend_Register(chooser, s->dialog);
    return 0;
}

void Nt_Edge_Device_Dbox_State::ok_import_dbox(void *state) {
    auto *s = static_cast<Nt_Edge_Device_Dbox_State *>(state);
    if (!s || !s->chosen_files) return;
    /* The links to the devices go before the devices do. */
    s->root->clear_marks_only();
    s->list->clear();
    for (int i = 0; i < Kel_Textlist_Count(s->chosen_files); i++)
        s->list->add_devices(Kel_Textlist_Line_Get(s->chosen_files, i), s->model);
    Kel_Textlist_Lines_Dealloc(s->chosen_files);
    s->match_devices();
    s->filter();
}

int Nt_Edge_Device_Dbox_State::ok_cb(HuxT_Control *ctl) {
    Nt_Edge_Device_Dbox_State *s = browser_of(ctl);
    if (!s) return 1;
    if (s->dc_cb) s->dc_cb(s->state_ptr, *s->list);
    /* The changes stay, and the list stays modified until it is saved. */
    delete s->list->extract_backup();
    Hux_Dbox_Hide(s->dialog);
    Hux_Dbox_Destroy(s->dialog); /* with the state */
    return 1;
}

int Nt_Edge_Device_Dbox_State::cancel_cb(HuxT_Control *ctl) {
    Nt_Edge_Device_Dbox_State *s = browser_of(ctl);
    if (!s) return 1;
    Hux_Dbox_Hide(s->dialog);
    Nt_Edge_Device_Array *changed = s->list;
    const NtT_Edge_Devices_Cancel_Proc cancel = s->cancel_proc;
    /* The site states link devices of the changed list: they go first. */
    Hux_Dbox_Destroy(s->dialog); /* with the state */
    if (!cancel) {
        /* No caller to adopt another list (the automatic traffic import
        ** passes none): the list its owner holds is put back in place. */
        changed->restore_backup();
        return 1;
    }
    /* With no backup nothing was changed: the list stays as it is.  Else
    ** the caller adopts the list as it was, and the changed one goes. */
    if (Nt_Edge_Device_Array *before = changed->extract_backup()) {
        cancel(before);
        Nt_Edge_Devices_Delete(changed);
    }
    return 1;
}

/* ========================================================================
** Opening
*/

Nt_Edge_Device_Dbox_State *nt_edge_devices_browser_open(
    Nt_Edge_Device_Array *list, NtT_Model *model, int modal, NtT_Edge_Devices_Cancel_Proc cancel_proc,
    void (*dc_cb)(void *, Nt_Edge_Device_Array &), void *state_ptr) {
    KEL_FN("nt_edge_devices_browser_open");
    /* The tree stands on the top subnet: without one there is nothing to
    ** show. */
    if (!list || !model || !nt_site_id_to_ptr(model, 0)) return nullptr;
    /* One browser a list: another would hold devices this one removes. */
    for (Nt_Edge_Device_Dbox_State *open : browsers())
        if (open->list == list) {
            Hux_Dbox_Show(open->dialog);
            return open;
        }
    auto *s = new (std::nothrow)
        Nt_Edge_Device_Dbox_State(list, model, modal, cancel_proc, dc_cb, state_ptr);
    if (!s) return nullptr;
    if (!s->is_ok()) {
        delete s;
        return nullptr;
    }
    return s;
}

void nt_edge_devices_browsers_close(Nt_Edge_Device_Array *list) {
    std::vector<Nt_Edge_Device_Dbox_State *> of_list;
    for (Nt_Edge_Device_Dbox_State *open : browsers())
        if (open->list == list) of_list.push_back(open);
    for (Nt_Edge_Device_Dbox_State *open : of_list) Hux_Dbox_Destroy(open->dialog);
}

extern "C" void Nt_Edge_Devices_Browsers_Network_Close(NtT_Model *network_model) {
    if (!network_model) return;
    std::vector<Nt_Edge_Device_Dbox_State *> over;
    for (Nt_Edge_Device_Dbox_State *open : browsers())
        if (open->model == network_model) over.push_back(open);
    auto still_open = [](Nt_Edge_Device_Dbox_State *s) {
        return std::find(browsers().begin(), browsers().end(), s) != browsers().end();
    };
    /* A cancel hands its caller the list as it was; the caller may take
    ** another browser down with the changed list. */
    for (Nt_Edge_Device_Dbox_State *s : over) {
        if (still_open(s)) closed_by_frame(s->dialog, nullptr);
        if (still_open(s)) Hux_Dbox_Destroy(s->dialog);
    }
}

extern "C" void Nt_Edge_Devices_Browser(Nt_Edge_Device_Array *ed_ptr, NtT_Model *nt_model_ptr,
                                        NtT_Edge_Devices_Cancel_Proc cancel_proc) {
    nt_edge_devices_browser_open(ed_ptr, nt_model_ptr, 0, cancel_proc, nullptr, nullptr);
}
