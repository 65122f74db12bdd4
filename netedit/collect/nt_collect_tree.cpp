/*
** The statistics collection tree and its browser dialog: node states,
** check-box icons, group lists, animation nodes, clicks that propagate
** the icons upwards, the statistic menu, and the dialog with its OK,
** Cancel, resize and destroy actions.
*/
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "nt_collect.h"

// Builds check-box trees of statistics and animations, shows them in a browser dialog, and keeps
// what the user picked in a state attached to the tree nodes. The icon lookup must come before any
// tree is built, because new nodes start with the blank icon and later tests compare against that
// same pointer. Clicks and menu choices change a node's chosen value and its icon together, then
// carry the mark up or down the tree. Menus and requests that can outlast the browser refer to it
// by a serial number, looked up again when the answer arrives. OK passes the tree to the save
// procedure, and closing the dialog releases its state and serial.
HuxT_Icon *ntl_checkbox_icon_ptr = nullptr;
// Doubles as the test value for "nothing chosen": ntl_shows_choice compares icon pointers with it,
// so an unchosen node has to carry exactly this icon.
HuxT_Icon *ntl_blank_icon_ptr = nullptr;
HuxT_Icon *ntl_anim_icon_ptr = nullptr;
// Marks a group or another ancestor that has something chosen beneath it, as opposed to the plain
// check of a chosen leaf.
HuxT_Icon *ntl_dot_checkbox_icon_ptr = nullptr;
// Zero lets the statistic menu offer the animation entry; any other value leaves that entry out.
int NtL_Chooser_Type = 0;

static KelT_Catmem_Desc *ntl_node_state_desc = nullptr;

/* The menus and dialogs opened from a statistic hold its tree node; they
** reach it through the browser's serial, which is dropped when the browser
** closes, so that a late choice finds nothing instead of a freed node. */
static std::map<long, HuxT_Dbox *> &ntl_live_browsers() {
    // Keyed by serial, with ntl_browser_serials as its inverse. Both are filled when a browser
    // opens and erased when it closes, so a change to one needs the same change to the other.
    static std::map<long, HuxT_Dbox *> live;
    return live;
}
static std::map<HuxT_Dbox *, long> &ntl_browser_serials() {
    static std::map<HuxT_Dbox *, long> serials;
    return serials;
}

// Null is copied as empty text. The caller owns the result and must expect null when the
// allocation fails.
extern "C" char *nt_collect_text_copy(const char *text) {
    size_t n = std::strlen(text ? text : "");
    auto *copy = static_cast<char *>(Kel_Alloc_Memory(n + 1));
    if (copy) std::memcpy(copy, text ? text : "", n);
    return copy;
}

extern "C" void nt_collect_startup(void) {
    // The first icon pointer serves as the "already loaded" flag, so repeated calls cost nothing
    // once it is set.
    if (ntl_checkbox_icon_ptr) return;
    ntl_checkbox_icon_ptr = Hux_Find_Icon("checkbox", 0);
    ntl_blank_icon_ptr = Hux_Find_Icon("blank_checkbox", 0);
    ntl_anim_icon_ptr = Hux_Find_Icon("anim_checkbox", 0);
    ntl_dot_checkbox_icon_ptr = Hux_Find_Icon("dot_checkbox", 0);
}

// stat_dptr is borrowed: destroying the state does not free the descriptor. Roots, groups and
// animation nodes pass null here.
extern "C" NtT_Collect_Node_State *nt_collect_node_state_create(StatT_Desc *stat_dptr,
                                                                int node_type) {
    // The memory category is registered on first use, so no separate set-up call is needed before
    // the first node.
    if (!ntl_node_state_desc)
        ntl_node_state_desc =
            Kel_Catmem_Register("Data collect node state", sizeof(NtT_Collect_Node_State));
    auto *s = static_cast<NtT_Collect_Node_State *>(Kel_Catmem_Alloc(ntl_node_state_desc, 0));
    if (!s) return nullptr;
    s->node_type = node_type;
    s->stat_dptr = stat_dptr;
    return s;
}

extern "C" void nt_collect_node_state_destroy(void *state) {
    auto *s = static_cast<NtT_Collect_Node_State *>(state);
    if (!s) return;
    // Roots and animation nodes own their hier_name. Statistic and group states point at the
    // root's copy, so freeing it for them too would release the same memory once per node.
    if (s->node_type == NTC_COLLECT_ROOT || s->node_type == NTC_COLLECT_ANIM) {
        Stat_Desc_List_Destroy(s->stat_desc_lptr);
        Kel_Free_Memory(s->hier_name);
    }
    Kel_Unimem_Free(s);
}

// Gives the node one picture in both icon slots, so that ntl_shows_choice can judge a node by its
// open icon alone.
extern "C" void nt_collect_node_icon_set(HuxT_Tree_Node *node, HuxT_Icon *icon) {
    Hux_Tree_Node_Icons_Set(node, icon, icon);
}

// May be null: branch nodes are created without a state, so callers test the result before using
// it.
static NtT_Collect_Node_State *ntl_state(HuxT_Tree_Node *node) {
    return static_cast<NtT_Collect_Node_State *>(Hux_Tree_Node_State_Get(node));
}

// Starts at the parent and climbs to the top; the node itself is left to the caller. It must
// already hang in the tree, or there is nothing to climb.
extern "C" void nt_collect_mark_ancestors(HuxT_Tree_Node *node) {
    for (HuxT_Tree_Node *up = Hux_Tree_Node_Parent_Get(node); up; up = Hux_Tree_Node_Parent_Get(up)) {
        nt_collect_node_icon_set(up, ntl_dot_checkbox_icon_ptr);
        NtT_Collect_Node_State *s = ntl_state(up);
        // A group counts as chosen as soon as one member is, so the next click on the group clears
        // it. Other ancestors get the icon alone.
        if (s && s->node_type == NTC_COLLECT_GROUP) s->chosen = 1;
    }
}

// The node takes charge of the state: the destroy procedure is passed along with it, and is left
// out when there is no state to release.
static HuxT_Tree_Node *ntl_node_make(const char *text, NtT_Collect_Node_State *state, int options,
                                     HuxT_Tree_Node_Proc left, HuxT_Tree_Node_Proc right,
                                     HuxT_Tree_Node_Proc dbl_left, HuxT_Tree_Node_Proc children) {
    return Hux_Tree_Node_Create(text, left, right, dbl_left, children, nullptr,
                                state ? nt_collect_node_state_destroy : nullptr,
                                ntl_blank_icon_ptr, ntl_blank_icon_ptr, state, options);
}

// A branch has no state, so the default click handlers return at once on it, yet its icon still
// follows the choices below it through nt_collect_mark_ancestors.
extern "C" HuxT_Tree_Node *nt_collect_branch_node_create(const char *text,
                                                         HuxT_Tree_Node_Proc left,
                                                         HuxT_Tree_Node_Proc right,
                                                         HuxT_Tree_Node_Proc dbl_left,
                                                         HuxT_Tree_Node_Proc children) {
    return ntl_node_make(text, nullptr, 4, left, right, dbl_left, children);
}

static void ntl_insert(HuxT_Tree_Node *parent, HuxT_Tree_Node *child, int sorted) {
    if (sorted)
        Hux_Tree_Node_Child_Ordered_Add(parent, child, Hux_Tree_Node_Text_Order_Case_Insens);
    else
        Hux_Tree_Node_Child_Add(parent, child);
}

/* One group list: a root holding the statistics of the list; statistics
** of one non-empty group go under one group node (an ungrouped statistic
** of that name serves as it).  The root takes the list. */
extern "C" HuxT_Tree_Node *nt_collect_root_node_create_with_handlers(
    HuxT_Tree_Node *root_root, const char *name, int sorted, KelT_Ll_Desc *list,
    PbT_Model *pb_model_ptr, int probe_type, const char *hier_name, HuxT_Tree_Node_Proc left,
    HuxT_Tree_Node_Proc right, HuxT_Tree_Node_Proc dbl_left, HuxT_Tree_Node_Proc children) {
    KEL_FN("nt_collect_root_node_create_with_handlers");
    NtT_Collect_Node_State *rs = nt_collect_node_state_create(nullptr, NTC_COLLECT_ROOT);
    if (!rs) {
        // The list was handed over by the call, so it is released here even though no root exists
        // to hold it.
        Stat_Desc_List_Destroy(list);
        return nullptr;
    }
    // From here the root's state owns the list and the descriptors the leaves point into;
    // destroying the root's state releases them.
    rs->stat_desc_lptr = list;
    rs->hier_name = nt_collect_text_copy(hier_name ? hier_name : "");
    HuxT_Tree_Node *root = ntl_node_make(name, rs, 4, left, right, dbl_left, children);
    // With a null root_root the new root stands alone, as a browser's top node can.
    if (root_root) ntl_insert(root_root, root, sorted);
    /* The children of each new node are gathered first and put in place
    ** once, in text order, equal texts as they came (what inserting each
    ** in order gives, without a search and a shift of its siblings an
    ** insert).  The root's children by text: the first made of each text
    ** is the one a group finds. */
    std::unordered_map<HuxT_Tree_Node *, std::vector<HuxT_Tree_Node *>> kids;
    std::unordered_map<std::string, HuxT_Tree_Node *> at_root;
    // emplace keeps the first node of a given text and ignores later ones. Given an ungrouped
    // "Delay" and then "Jitter" of group "Delay", Jitter goes under the Delay statistic. In the
    // opposite order a group node Delay is made first, and the ungrouped Delay becomes a second
    // root child with the same text.
    auto add = [&kids, &at_root, root](HuxT_Tree_Node *parent, HuxT_Tree_Node *child, const char *text) {
        kids[parent].push_back(child);
        if (parent == root) at_root.emplace(text, child);
    };
    for (int i = 0; list && i < list->count; i++) {
        auto *d = static_cast<StatT_Desc *>(list->items[i]);
        NtT_Collect_Node_State *s = nt_collect_node_state_create(d, NTC_COLLECT_STAT);
        // Running out of memory ends the loop but not the build: the nodes gathered so far are
        // still attached and the root is returned.
        if (!s) break;
        s->source_kind = probe_type;
        // Shared with the root, not copied; the root's state must stay the one that frees it.
        s->hier_name = rs->hier_name;
        HuxT_Tree_Node *leaf = ntl_node_make(d->name, s, 0, left, right, dbl_left, children);
        HuxT_Tree_Node *parent = root;
        if (d->group && *d->group) {
            // The lookup is exact while the later sort ignores case, so groups "Delay" and "delay"
            // stay two nodes that end up side by side.
            auto found = at_root.find(d->group);
            parent = found == at_root.end() ? nullptr : found->second;
            if (!parent) {
                NtT_Collect_Node_State *gs = nt_collect_node_state_create(nullptr, NTC_COLLECT_GROUP);
                if (!gs) {
                    // The leaf is not in kids yet and would be reached by nobody, so it is
                    // destroyed here, and its state goes with it.
                    Hux_Tree_Node_Destroy(leaf);
                    break;
                }
                gs->hier_name = rs->hier_name;
                parent = ntl_node_make(d->group, gs, 4, left, right, dbl_left, children);
                add(root, parent, d->group);
            }
        }
        add(parent, leaf, d->name ? d->name : "");
    }
    // The map's own order is arbitrary, which does no harm: each parent's children are sorted and
    // attached independently of the other parents.
    for (auto &[parent, nodes] : kids) {
        std::stable_sort(nodes.begin(), nodes.end(), [](HuxT_Tree_Node *a, HuxT_Tree_Node *b) {
            return Hux_Tree_Node_Text_Order_Case_Insens(a, b) < 0;
        });
        for (HuxT_Tree_Node *n : nodes) Hux_Tree_Node_Child_Add(parent, n);
    }
    // Comes after the children are attached, because the root is the only way this call is given
    // to reach them.
    Nt_Collect_Stats_Tree_Probe_Model_Load(root, pb_model_ptr, rs->hier_name);
    return root;
}

extern "C" HuxT_Tree_Node *nt_collect_root_node_create(HuxT_Tree_Node *root_root,
                                                       const char *name, int sorted,
                                                       KelT_Ll_Desc *list, PbT_Model *pb_model_ptr,
                                                       int probe_type, const char *hier_name) {
    // The same build with this library's own click handlers; ownership of the list passes on in
    // the same way.
    return nt_collect_root_node_create_with_handlers(
        root_root, name, sorted, list, pb_model_ptr, probe_type, hier_name, nt_collect_node_left,
        nt_collect_node_right, nt_collect_node_dbl_left, nt_collect_node_compute_children);
}

extern "C" HuxT_Tree_Node *nt_collect_auto_anim_node_create(HuxT_Tree_Node *parent,
                                                            const char *text,
                                                            PbT_Model *pb_model_ptr,
                                                            const char *subnet_path,
                                                            const char *node_name,
                                                            const char *module_name) {
    NtT_Collect_Node_State *s = nt_collect_node_state_create(nullptr, NTC_COLLECT_ANIM);
    if (!s) return nullptr;
    // The path grows with the names given: "net.a", "n1" and "q" make "net.a.n1.q" with kind 15,
    // without the module "net.a.n1" with kind 14, and the subnet alone "net.a" with kind 13. A
    // module name without a node name is ignored.
    std::string name = subnet_path ? subnet_path : "";
    s->source_kind = 13;
    if (node_name) {
        name += std::string(".") + node_name;
        s->source_kind = 14;
        if (module_name) {
            name += std::string(".") + module_name;
            s->source_kind = 15;
        }
    }
    // This node has its own copy of the path, unlike a statistic leaf, and its state frees it.
    s->hier_name = nt_collect_text_copy(name.c_str());
    HuxT_Tree_Node *n = ntl_node_make(text, s, 0, nt_collect_node_left, nt_collect_node_right,
                                      nt_collect_node_dbl_left, nt_collect_node_compute_children);
    Hux_Tree_Node_Child_Ordered_Add(parent, n, Hux_Tree_Node_Text_Order_Case_Insens);
    // An animation probe already in the model under this path makes the node start out chosen.
    if (pb_model_ptr && pb_objbase_probe_find(pb_model_ptr->probes, nullptr, nullptr, 2,
                                              name.c_str())) {
        s->chosen = 1;
        nt_collect_node_icon_set(n, ntl_checkbox_icon_ptr);
        // Works only after the node was added to its parent above, since the marking climbs
        // through parent links.
        nt_collect_mark_ancestors(n);
    }
    return n;
}

// Looking at direct children is enough: a choice deeper down has already put the dotted icon on
// the nodes between. A node without children shows no choice.
static bool ntl_shows_choice(HuxT_Tree_Node *n) {
    for (int i = 0; i < Hux_Tree_Node_Child_Count(n); i++)
        if (Hux_Tree_Node_Open_Icon_Get(Hux_Tree_Node_Child_Get(n, i)) != ntl_blank_icon_ptr)
            return true;
    return false;
}

/* A click toggles the node; the icons above follow, and a group hands
** its new choice to its statistics. */
extern "C" void nt_collect_node_left(HuxT_Control *tree, HuxT_Tree_Node *node) {
    KEL_FN("nt_collect_node_left");
    NtT_Collect_Node_State *s = ntl_state(node);
    // Roots and stateless branch nodes do not react to clicks; their icons change only as a result
    // of clicks below them.
    if (!s || s->node_type == NTC_COLLECT_ROOT) return;
    bool group = s->node_type == NTC_COLLECT_GROUP;
    // Any value other than 0 counts as chosen, so a click on a statistic set to record animation
    // (2) clears it as well.
    if (s->chosen == 0) {
        s->chosen = 1;
        nt_collect_node_icon_set(node, group ? ntl_dot_checkbox_icon_ptr : ntl_checkbox_icon_ptr);
        nt_collect_mark_ancestors(node);
    } else {
        s->chosen = 0;
        nt_collect_node_icon_set(node, ntl_blank_icon_ptr);
        // Works from the bottom up, so each ancestor is judged after the icon below it was
        // settled. With A and B chosen in a group, clearing A leaves the group dotted because of
        // B; clearing B then blanks the group, and next the root if no other child shows a choice.
        for (HuxT_Tree_Node *up = Hux_Tree_Node_Parent_Get(node); up;
             up = Hux_Tree_Node_Parent_Get(up)) {
            if (ntl_shows_choice(up)) continue;
            nt_collect_node_icon_set(up, ntl_blank_icon_ptr);
            NtT_Collect_Node_State *us = ntl_state(up);
            if (us && us->node_type == NTC_COLLECT_GROUP) us->chosen = 0;
        }
    }
    // With one of three statistics chosen the group already counts as chosen, so the first click
    // on it clears all three and a second click chooses all three. An animation mark of 2 on a
    // member is overwritten by 0 or 1.
    if (group) {
        for (int i = 0; i < Hux_Tree_Node_Child_Count(node); i++) {
            HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(node, i);
            if (NtT_Collect_Node_State *cs = ntl_state(c)) cs->chosen = s->chosen;
            nt_collect_node_icon_set(c, s->chosen ? Hux_Find_Icon("checkbox", 0)
                                                  : ntl_blank_icon_ptr);
        }
    }
    Hux_Ctl_Refresh(tree);
}

extern "C" void nt_collect_node_dbl_left(HuxT_Control *, HuxT_Tree_Node *) {}
// Has nothing to compute: the root builder attaches all statistics and groups before the tree is
// shown.
extern "C" void nt_collect_node_compute_children(HuxT_Control *, HuxT_Tree_Node *) {}

/* ------------------------------------------------------------------------
** The statistic menu
*/
namespace {
/* What a menu or dialog opened from a statistic keeps: the browser by its
** serial, and the node. */
struct Ntl_Node_Ref {
    // Serial 0 stands for "no browser". Real serials start at 1, so a reference holding 0 finds no
    // node.
    long browser;
    // Not to be followed directly, since the node dies with its browser; ntl_ref_node checks the
    // serial first.
    HuxT_Tree_Node *node;
    HuxT_Control *tree;
};
} // namespace

// The receiver owns the reference. It ends in ntl_draw_style_menu_end or
// nt_collect_cmode_dbox_callback, or in the opening function when that one fails early.
static Ntl_Node_Ref *ntl_ref_make(HuxT_Control *tree, HuxT_Tree_Node *node) {
    auto *r = static_cast<Ntl_Node_Ref *>(Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(Ntl_Node_Ref)));
    if (!r) return nullptr;
    auto it = ntl_browser_serials().find(Hux_Ctl_Owner(tree));
    r->browser = it == ntl_browser_serials().end() ? 0 : it->second;
    r->node = node;
    r->tree = tree;
    return r;
}

/* The node of the reference while its browser is open, else null. */
static HuxT_Tree_Node *ntl_ref_node(const Ntl_Node_Ref *r) {
    // Testing the serial rather than the dialog's address matters: a new dialog may get the
    // address of a closed one, but serials only count up, so an old reference still finds nothing.
    return r && ntl_live_browsers().count(r->browser) ? r->node : nullptr;
}

static void ntl_toggle_animation(HuxT_Control *tree, HuxT_Tree_Node *node,
                                 NtT_Collect_Node_State *s) {
    // Switching animation off goes back to 1, so the statistic itself stays chosen; switching it
    // on from 0 or 1 goes to 2.
    if (s->chosen == 2) {
        s->chosen = 1;
        nt_collect_node_icon_set(node, Hux_Find_Icon("checkbox", 0));
    } else {
        int before = s->chosen;
        s->chosen = 2;
        nt_collect_node_icon_set(node, ntl_anim_icon_ptr);
        // A node that was already chosen has marked its ancestors before, so climbing is needed
        // only when coming from 0.
        if (before == 0) nt_collect_mark_ancestors(node);
    }
    Hux_Ctl_Refresh(tree);
}

static void ntl_description_open(HuxT_Dbox *browser, StatT_Desc *d) {
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(browser, &b);
    // A 300 by 300 box, 5 to the right of the browser: with x2 = 510 and y1 = 20 it is {515, 20,
    // 815, 320}.
    HuxT_Bbox at = {b.x2 + 5, b.y1, b.x2 + 305, b.y1 + 300};
    std::string title = std::string("Statistic Description: ") + (d->name ? d->name : "");
    int pad_id = 0;
    Hux_Pad_Dbox_Open_Basic(title.c_str(), d->desc_tl, &at, 215, &pad_id);
}

// Takes over the reference: it is freed here if no interaction state can be had, and otherwise
// belongs to the state until the menu ends.
static void ntl_draw_style_menu_open(HuxT_Dbox *browser, Ntl_Node_Ref *ref, StatT_Desc *d) {
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        Kel_Unimem_Free(ref);
        return;
    }
    st->client = ref;
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(browser, &b);
    std::string title = std::string("Choose Draw Style: ") + (d->draw_style ? d->draw_style : "");
    Hux_Menu_Init();
    for (const char *e : {"linear", "discrete", "sample-hold", "bar", "square-wave", "bar chart"})
        Hux_Menu_Add_Entry(e);
    Hux_Menu_Open(Hux_Point_Pack(b.x2 + 5, b.y1), 0, 6, 1, title.c_str(), nt_collect_browser_disp_menu_select,
                  nt_collect_browser_disp_menu_close, nullptr);
}

/* Releases the draw style menu's interaction state and its reference. */
static void ntl_draw_style_menu_end(HuxT_Dbox *menu) {
    HuxT_State *st = Hux_State_Ptr();
    if (st) Kel_Unimem_Free(st->client);
    // The menu is null when the close handler calls, as the menu is then already closing; after a
    // selection it has to be closed here.
    if (menu) Hux_Menu_Close(menu);
    Hux_Dealloc_State();
}

// If the browser has closed meanwhile, the choice is dropped, but the menu and its reference are
// still released.
extern "C" void nt_collect_browser_disp_menu_select(HuxT_Menu_Event *ev) {
    HuxT_State *st = Hux_State_Ptr();
    HuxT_Tree_Node *node = st ? ntl_ref_node(static_cast<Ntl_Node_Ref *>(st->client)) : nullptr;
    NtT_Collect_Node_State *s = node ? ntl_state(node) : nullptr;
    const char *text = Hux_Dbox_Menu_Item_Text_Get(ev, ev->index);
    if (s && s->stat_dptr && text) Kel_Str_Dyn_Replace(&s->stat_dptr->draw_style, text);
    ntl_draw_style_menu_end(ev->menu);
}

extern "C" void nt_collect_browser_disp_menu_close(void) { ntl_draw_style_menu_end(nullptr); }

/* The capture mode dialog's answer: the statistic takes the new text
** unless it was cancelled or its browser has closed; the request goes. */
extern "C" void nt_collect_cmode_dbox_callback(ObjT_Attr_Query_State *q, const char *text,
                                               int cancelled) {
    // A null request gives a null reference, which ntl_ref_node answers with null, so the lines
    // below need no test of their own.
    auto *ref = static_cast<Ntl_Node_Ref *>(q ? q->client_data : nullptr);
    HuxT_Tree_Node *node = ntl_ref_node(ref);
    NtT_Collect_Node_State *s = node ? ntl_state(node) : nullptr;
    if (!cancelled && text && s && s->stat_dptr) Kel_Str_Dyn_Replace(&s->stat_dptr->capture_mode, text);
    // Both are released whatever the answer was. The reference is taken out of the request first,
    // as the request is freed last.
    Kel_Unimem_Free(ref);
    Kel_Free_Memory(q);
}

using Ntl_Cmode_Open = void (*)(const char *, const char *, int, ObjT_Attr_Query_State *);

/* The probe library links this one: its capture mode dialog is found by
** name in the running process. */
static void ntl_cmode_open(HuxT_Dbox *browser, Ntl_Node_Ref *ref, StatT_Desc *d) {
    // The compiler cannot check this cast: Ntl_Cmode_Open has to match the real signature of
    // pb_cmode_dbox_open. The lookup gives null when no loaded library exports the name.
    auto open = reinterpret_cast<Ntl_Cmode_Open>(dlsym(RTLD_DEFAULT, "pb_cmode_dbox_open"));
    if (!open) {
        Hux_Msg(2, "Capture modes cannot be edited.", "The probe editor is not loaded.", nullptr);
        Kel_Unimem_Free(ref);
        return;
    }
    auto *q = static_cast<ObjT_Attr_Query_State *>(Kel_Alloc_Memory(sizeof(ObjT_Attr_Query_State)));
    if (!q) {
        Kel_Unimem_Free(ref);
        return;
    }
    q->dbox = browser;
    q->completion = nt_collect_cmode_dbox_callback;
    // The request now carries the reference, and the completion callback frees the two together.
    q->client_data = ref;
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(browser, &b);
    open(d->name ? d->name : "", d->capture_mode ? d->capture_mode : "",
         Hux_Point_Pack(b.x2 + 5, b.y1), q);
}

extern "C" void nt_collect_node_right(HuxT_Control *tree, HuxT_Tree_Node *node) {
    KEL_FN("nt_collect_node_right");
    NtT_Collect_Node_State *s = ntl_state(node);
    if (!s || s->node_type != NTC_COLLECT_STAT) return;
    KelT_Textlist *entries = Kel_Textlist_Create();
    if (!entries) return;
    // nt_collect_rc_menu_select tells the entries apart by their exact text, so a wording changed
    // here or in the list below must be changed there too.
    if (NtL_Chooser_Type == 0 && s->source_kind != 6 && s->source_kind != 7)
        Kel_Textlist_Append(entries, s->chosen == 2 ? "Don't Record Statistic Animation"
                                                    : "Record Statistic Animation");
    for (const char *e : {"Change Collection Mode", "Statistic Description", "Change Draw Style"})
        Kel_Textlist_Append(entries, e);
    /* The interaction state keeps the node, its control and its browser's
    ** serial in its words: a menu closed without a choice leaves nothing
    ** of ours behind. */
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        Kel_Textlist_Destroy(entries);
        return;
    }
    auto it = ntl_browser_serials().find(Hux_Ctl_Owner(tree));
    st->word[1] = node;
    st->word[2] = tree;
    // The serial is stored as a pointer-sized value and cast back by the select handler; it is
    // never a real address.
    st->word[3] = reinterpret_cast<void *>(
        static_cast<intptr_t>(it == ntl_browser_serials().end() ? 0 : it->second));
    Hux_Dbox_Mmenu_Open(Hux_Point_Pack(Hux_Point.x, Hux_Point.y), entries, (int)0x80000005, -1, 8, 0, nt_collect_rc_menu_select);
    Kel_Textlist_Destroy(entries);
}

extern "C" void nt_collect_rc_menu_select(HuxT_Menu_Event *ev) {
    KEL_FN("nt_collect_rc_menu_select");
    HuxT_State *st = Hux_State_Ptr();
    // Zero-initialised, so with no interaction state the serial is 0 and the lookup below yields
    // no node.
    Ntl_Node_Ref held{};
    if (st) {
        held.node = static_cast<HuxT_Tree_Node *>(st->word[1]);
        held.tree = static_cast<HuxT_Control *>(st->word[2]);
        held.browser = static_cast<long>(reinterpret_cast<intptr_t>(st->word[3]));
    }
    HuxT_Tree_Node *node = ntl_ref_node(&held);
    HuxT_Control *tree = held.tree;
    const char *t = Hux_Dbox_Menu_Item_Text_Get(ev, ev->index);
    std::string text = t ? t : "";
    // The words and the item text were copied out above, because the state must not be read after
    // this call.
    if (st) Hux_Dealloc_State();
    NtT_Collect_Node_State *s = node ? ntl_state(node) : nullptr;
    if (!s || !s->stat_dptr) return;
    // The control is used only once the node was found, which shows the browser is still open;
    // before that the pointer may be stale.
    HuxT_Dbox *browser = Hux_Ctl_Owner(tree);
    Ntl_Node_Ref *ref = nullptr; /* for what outlives the menu */
    // A reference is allocated just for the two choices whose dialog or menu answers later; the
    // others finish within this call and would have nobody to free it.
    if (text == "Change Collection Mode" || text == "Change Draw Style") {
        ref = ntl_ref_make(tree, node);
        if (!ref) return;
    }
    if (text == "Record Statistic Animation" || text == "Don't Record Statistic Animation") {
        ntl_toggle_animation(tree, node, s);
    } else if (text == "Change Collection Mode") {
        ntl_cmode_open(browser, ref, s->stat_dptr);
        return; /* the request keeps the reference */
    } else if (text == "Statistic Description") {
        ntl_description_open(browser, s->stat_dptr);
    } else if (text == "Change Draw Style") {
        ntl_draw_style_menu_open(browser, ref, s->stat_dptr);
        return; /* the menu keeps the reference */
    }
}

/* ------------------------------------------------------------------------
** The project editor, when it is loaded
*/
static void *ntl_pj_lookup(const char *name) { return dlsym(RTLD_DEFAULT, name); }

/* Each is called through a pointer of the project editor's own type. */
extern "C" PjT_Scenario *nt_collect_pj_tool_global_scenario_get(void) {
    // Without the project editor loaded the lookup is null and so is the result, which callers
    // have to accept as "no scenario".
    auto *f =
        reinterpret_cast<PjT_Scenario *(*)(void)>(ntl_pj_lookup("pj_tool_global_scenario_get"));
    return f ? f() : nullptr;
}

extern "C" NtT_Model *nt_collect_pj_tool_global_network_model_get(void) {
    auto *f =
        reinterpret_cast<NtT_Model *(*)(void)>(ntl_pj_lookup("pj_tool_global_network_model_get"));
    return f ? f() : nullptr;
}

extern "C" void nt_collect_pj_tool_collect_chooser_remove(PjT_Scenario *scenario,
                                                          HuxT_Dbox *dbox) {
    auto *f = reinterpret_cast<void (*)(PjT_Scenario *, HuxT_Dbox *)>(
        ntl_pj_lookup("pj_tool_collect_chooser_remove"));
    // Does nothing when the project editor is absent, so closing a browser works with or without
    // it.
    if (f) f(scenario, dbox);
}

/* ------------------------------------------------------------------------
** The browser dialog
*/
extern "C" HuxT_Dbox *nt_collect_browser_create_stat_tree_only(HuxT_Tree_Node *root, int dbox_pt,
                                                               const char *title,
                                                               PbT_Model *pb_model_ptr,
                                                               void *client_state_ptr,
                                                               HuxT_Bbox *bounds) {
    KEL_FN("nt_collect_browser_create_stat_tree_only");
    // Counted over all browsers of the process and not reset, so no two dialogs share a serial.
    static long serials = 0;
    auto *st = static_cast<NtT_Collect_Dbox_State *>(
        Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(NtT_Collect_Dbox_State)));
    if (!st) {
        // The tree was handed over by the call and is destroyed on failure here and below, so a
        // caller that gets null must not touch root again.
        Hux_Tree_Node_Destroy(root);
        return nullptr;
    }
    st->pb_model_ptr = pb_model_ptr;
    st->root = root;
    st->client_state_ptr = client_state_ptr;
    // The point packs x in the low 16 bits and y in the high 16, both signed: 0xFFF60014 gives x =
    // 20 and y = -10. Without the int16_t casts negative positions would come out as large
    // positive ones.
    int x = (int16_t)(dbox_pt & 0xffff), y = (int16_t)((unsigned)dbox_pt >> 16);
    HuxT_Bbox rect = {x, y, x + 500, y + 550};
    HuxT_Dbox *d = Hux_Dbox_Create(title, &rect, 27, st);
    if (!d) {
        Kel_Unimem_Free(st);
        Hux_Tree_Node_Destroy(root);
        return nullptr;
    }
    // Ties the clean-up to the dialog itself, so OK and Cancel need only destroy it.
    Hux_Dbox_Action_Set(d, 6, nt_collect_state_destroy);
    long serial = ++serials;
    ntl_live_browsers()[serial] = d;
    ntl_browser_serials()[d] = serial;
    HuxT_Bbox tr = {10, 10, 410, 485};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create("Stats Collection Browser", &tr, root, 120));
    // Reports the tree's rectangle so that nt_collect_browser_create can place its buttons
    // relative to it.
    if (bounds) *bounds = tr;
    return d;
}

// The name is also the key by which the resize callback finds the button again, so the two places
// have to agree.
static void ntl_button_add(HuxT_Dbox *d, const char *name, const HuxT_Bbox &r, HuxT_Ctl_Proc proc) {
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create(name, &r, 0, name, proc));
}

extern "C" HuxT_Dbox *nt_collect_browser_create(HuxT_Tree_Node *root, int dbox_pt,
                                                const char *title, PbT_Model *pb_model_ptr,
                                                NtT_Collect_Save_Proc ok_proc,
                                                void *client_state_ptr) {
    HuxT_Bbox t;
    HuxT_Dbox *d = nt_collect_browser_create_stat_tree_only(root, dbox_pt, title, pb_model_ptr,
                                                            client_state_ptr, &t);
    if (!d) return nullptr;
    // Also decides ownership: nt_collect_state_destroy frees client_state_ptr when this is
    // nt_collect_browser_local_ok, and leaves it to its owner otherwise.
    static_cast<NtT_Collect_Dbox_State *>(Hux_Dbox_State_Get(d))->save_proc = ok_proc;
    // With the tree at {10, 10, 410, 485}, OK is {330, 495, 410, 519} and Cancel {240, 495, 320,
    // 519}: two 80 by 24 buttons, 10 apart.
    HuxT_Bbox ok = {t.x2 - 80, t.y2 + 10, t.x2, t.y2 + 34};
    HuxT_Bbox cancel = {ok.x1 - 90, ok.y1, ok.x1 - 10, ok.y2};
    ntl_button_add(d, "OK", ok, nt_collect_ok);
    ntl_button_add(d, "Cancel", cancel, nt_collect_cancel);
    Hux_Dbox_Action_Set(d, 7, nt_collect_browser_resize_callback);
    return d;
}

extern "C" int nt_collect_browser_resize_callback(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(d, &w, &h);
    // The tree takes the space left above the buttons, which keep their size and stay in the lower
    // right corner. A content area of 500 by 550 gives the tree {10, 10, 490, 482} and OK {410,
    // 492, 490, 516}.
    HuxT_Bbox tree = {10, 10, w - 10, h - 68};
    HuxT_Bbox ok = {w - 90, h - 58, w - 10, h - 34};
    HuxT_Bbox cancel = {w - 180, h - 58, w - 100, h - 34};
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(d, "Stats Collection Browser"), &tree);
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(d, "OK"), &ok);
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(d, "Cancel"), &cancel);
    return 1;
}

extern "C" int nt_collect_ok(HuxT_Control *ctl) {
    KEL_FN("nt_collect_ok");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    auto *st = static_cast<NtT_Collect_Dbox_State *>(Hux_Dbox_State_Get(d));
    // Hands the decision to the check and returns: on this path nothing is saved or closed here.
    if (ntl_collect_warn_advanced) {
        nt_collect_low_check(ctl);
        return 1;
    }
    // Saving has to come before the destroy below, which releases the state these three arguments
    // are read from.
    if (st && st->save_proc) st->save_proc(st->pb_model_ptr, st->root, st->client_state_ptr);
    Hux_Dbox_Destroy(d);
    return 1;
}

extern "C" int nt_collect_cancel(HuxT_Control *ctl) {
    // Closes without calling the save procedure; the destroy action does the rest of the clean-up.
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

/* Every way of closing a browser ends here: the state goes (with a local
** browser's copy of its object's name) and the project's chooser registry
** forgets the dialog. */
extern "C" int nt_collect_state_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    auto *st = static_cast<NtT_Collect_Dbox_State *>(Hux_Dbox_State_Get(d));
    auto it = ntl_browser_serials().find(d);
    if (it != ntl_browser_serials().end()) {
        // The serial is read through the iterator, so this entry goes first and the iterator's own
        // entry after it.
        ntl_live_browsers().erase(it->second);
        ntl_browser_serials().erase(it);
    }
    // Must precede the release of st, since both the test and the pointer are read from it.
    if (st && st->save_proc == nt_collect_browser_local_ok) Kel_Free_Memory(st->client_state_ptr);
    Kel_Unimem_Free(st);
    // The dialog may still be asked for its state while it closes; null keeps it from handing out
    // the freed one.
    Hux_Dbox_State_Set(d, nullptr);
    nt_collect_pj_tool_collect_chooser_remove(nt_collect_pj_tool_global_scenario_get(), d);
    return 1;
}

// The buffer must hold at least NTC_COLLECT_TITLE_SIZE bytes. A null name leaves just the "Choose
// Results: " prefix.
extern "C" void nt_collect_broswer_name_set(const char *hier_obj_name, char *title_name_buf) {
    /* Cut on purpose past the buffer's size (no hierarchical name is). */
    std::snprintf(title_name_buf, NTC_COLLECT_TITLE_SIZE, "Choose Results: %s",
                  hier_obj_name ? hier_obj_name : "");
}
