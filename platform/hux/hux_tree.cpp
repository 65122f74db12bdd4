/*
** Tree controls and their nodes: creation, appended and ordered insertion,
** icons, open status, client state, the walk over a subtree and the
** destruction of a tree with its states; the driver's clicks on a node
** and its text picture of a tree.
*/
#include <algorithm>
#include <cctype>

#include "hux_internal.h"

struct HuxT_Tree_Node {
    std::string text;
    HuxT_Tree_Node_Proc left = nullptr, right = nullptr, dbl_left = nullptr, children_proc = nullptr;
    HuxT_Tree_State_Copy_Proc copy = nullptr;
    HuxT_Tree_State_Destroy_Proc destroy = nullptr;
    HuxT_Icon *open_icon = nullptr, *closed_icon = nullptr;
    void *state = nullptr;
    int options = 0;
    int open_status = 0;
    bool children_computed = false; /* the children procedure has run */
    HuxT_Tree_Node *parent = nullptr;
    /* The children in order.  A child taken off leaves a hole (null) that
    ** the next look at the children closes (kids()), so that taking every
    ** child off one by one stays linear. */
    std::vector<HuxT_Tree_Node *> children;
    size_t holes = 0;  /* nulls in children */
    size_t slot = 0;   /* where it stood among its parent's children when placed */
    HuxT_Control *selected_in = nullptr; /* the control whose selection it is */

    std::vector<HuxT_Tree_Node *> &kids() {
        if (holes) {
            children.erase(std::remove(children.begin(), children.end(), nullptr), children.end());
            for (size_t i = 0; i < children.size(); i++) children[i]->slot = i;
            holes = 0;
        }
        return children;
    }
};

HuxT_Tree_Node *Hux_Tree_Node_Create(const char *text, HuxT_Tree_Node_Proc left,
                                     HuxT_Tree_Node_Proc right, HuxT_Tree_Node_Proc dbl_left,
                                     HuxT_Tree_Node_Proc compute_children,
                                     HuxT_Tree_State_Copy_Proc copy,
                                     HuxT_Tree_State_Destroy_Proc destroy, HuxT_Icon *open_icon,
                                     HuxT_Icon *closed_icon, void *state, int options) {
    auto *n = new HuxT_Tree_Node;
    n->copy = copy;
    n->text = hux_str(text);
    n->left = left;
    n->right = right;
    n->dbl_left = dbl_left;
    n->children_proc = compute_children;
    n->destroy = destroy;
    n->open_icon = open_icon;
    n->closed_icon = closed_icon;
    n->state = state;
    n->options = options;
    return n;
}

HuxT_Tree_Node *Hux_Tree_Node_Copy(HuxT_Tree_Node *from) {
    if (!from) return nullptr;
    auto *n = new HuxT_Tree_Node;
    n->text = from->text;
    n->left = from->left;
    n->right = from->right;
    n->dbl_left = from->dbl_left;
    n->children_proc = from->children_proc;
    n->copy = from->copy;
    n->destroy = from->destroy;
    n->open_icon = from->open_icon;
    n->closed_icon = from->closed_icon;
    /* A state without a copy procedure is not shared when the node owns
    ** it (a destroy procedure would free it twice). */
    n->state = from->copy ? from->copy(from->state) : from->destroy ? nullptr : from->state;
    n->options = from->options;
    n->open_status = from->open_status;
    return n;
}

void Hux_Tree_Node_Text_Set(HuxT_Tree_Node *n, const char *text) {
    if (n) n->text = hux_str(text);
}

void Hux_Tree_Node_Expand(HuxT_Control *tree, HuxT_Tree_Node *n) {
    if (!n || n->children_computed || !n->children_proc || Hux_Tree_Node_Child_Count(n) > 0) return;
    n->children_computed = true;
    n->open_status = 0;
    n->children_proc(tree, n);
}

/* Takes the node off its parent: its place is found from where it was put
** (a later insertion before it moves it, then it is looked for). */
static void hux_tree_detach(HuxT_Tree_Node *n) {
    HuxT_Tree_Node *p = n->parent;
    if (!p) return;
    auto &sib = p->children;
    if (n->slot < sib.size() && sib[n->slot] == n) {
        sib[n->slot] = nullptr;
        p->holes++;
    } else {
        auto &k = p->kids();
        k.erase(std::remove(k.begin(), k.end(), n), k.end());
        for (size_t i = 0; i < k.size(); i++) k[i]->slot = i;
    }
    n->parent = nullptr;
}

/* Puts the child (off any parent) at that place among the parent's. */
static void hux_tree_place(HuxT_Tree_Node *parent, HuxT_Tree_Node *child, size_t at) {
    auto &c = parent->kids();
    child->parent = parent;
    child->slot = at;
    if (at >= c.size()) {
        child->slot = c.size();
        c.push_back(child);
        return;
    }
    c.insert(c.begin() + static_cast<std::ptrdiff_t>(at), child);
    for (size_t i = at + 1; i < c.size(); i++) c[i]->slot = i;
}

void Hux_Tree_Node_Child_Add(HuxT_Tree_Node *parent, HuxT_Tree_Node *child) {
    if (!parent || !child || child == parent) return;
    hux_tree_detach(child);
    hux_tree_place(parent, child, parent->kids().size());
}

void Hux_Tree_Node_Child_Insert(HuxT_Tree_Node *parent, HuxT_Tree_Node *child, int index) {
    if (!parent || !child || child == parent) return;
    hux_tree_detach(child);
    hux_tree_place(parent, child, index < 0 ? 0 : static_cast<size_t>(index));
}

void Hux_Tree_Node_Remove(HuxT_Tree_Node *n) {
    if (n) hux_tree_detach(n);
}

int Hux_Tree_Node_Index_Get(HuxT_Tree_Node *n) {
    if (!n || !n->parent) return -1;
    auto &c = n->parent->kids();
    return static_cast<int>(std::find(c.begin(), c.end(), n) - c.begin());
}

/* ASCII letters folded inline, as tolower does in the C locale; a byte
** above 127 is itself (a sort of many siblings compares often). */
static inline int hux_fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

static int hux_casecmp(const std::string &a, const std::string &b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        int x = hux_fold((unsigned char)a[i]), y = hux_fold((unsigned char)b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Hux_Tree_Node_Text_Order_Case_Insens(HuxT_Tree_Node *a, HuxT_Tree_Node *b) {
    /* The nodes' own texts, not copies: a sort of many siblings compares
    ** often. */
    static const std::string none;
    return hux_casecmp(a ? a->text : none, b ? b->text : none);
}

void Hux_Tree_Node_Child_Ordered_Add(HuxT_Tree_Node *parent, HuxT_Tree_Node *child,
                                     HuxT_Tree_Node_Order_Proc order) {
    if (!parent || !child || child == parent) return;
    if (!order) order = Hux_Tree_Node_Text_Order_Case_Insens;
    hux_tree_detach(child);
    auto &c = parent->kids();
    auto at = std::find_if(c.begin(), c.end(),
                           [&](HuxT_Tree_Node *o) { return order(o, child) > 0; });
    hux_tree_place(parent, child, static_cast<size_t>(at - c.begin()));
}

static void hux_tree_free(HuxT_Tree_Node *n) {
    for (HuxT_Tree_Node *c : n->kids()) {
        c->parent = nullptr;
        hux_tree_free(c);
    }
    if (n->destroy && n->state) n->destroy(n->state);
    if (n->selected_in) n->selected_in->tree_selected = nullptr;
    delete n;
}

void Hux_Tree_Node_Destroy(HuxT_Tree_Node *n) {
    if (!n) return;
    hux_tree_detach(n);
    hux_tree_free(n);
}

HuxT_Tree_Node *Hux_Tree_Node_Parent_Get(HuxT_Tree_Node *n) { return n ? n->parent : nullptr; }
int Hux_Tree_Node_Child_Count(HuxT_Tree_Node *n) {
    return n ? (int)(n->children.size() - n->holes) : 0;
}
HuxT_Tree_Node *Hux_Tree_Node_Child_Get(HuxT_Tree_Node *n, int i) {
    if (!n || i < 0 || i >= (int)n->kids().size()) return nullptr;
    return n->children[i];
}
HuxT_Tree_Node *Hux_Tree_Node_Child_Find(HuxT_Tree_Node *n, const char *text) {
    if (!n || !text) return nullptr;
    for (HuxT_Tree_Node *c : n->kids())
        if (c->text == text) return c;
    return nullptr;
}
const char *Hux_Tree_Node_Text_Get(HuxT_Tree_Node *n) { return n ? n->text.c_str() : nullptr; }
void *Hux_Tree_Node_State_Get(HuxT_Tree_Node *n) { return n ? n->state : nullptr; }
int Hux_Tree_Node_Options_Get(HuxT_Tree_Node *n) { return n ? n->options : 0; }
void Hux_Tree_Node_Icons_Set(HuxT_Tree_Node *n, HuxT_Icon *open_icon, HuxT_Icon *closed_icon) {
    if (!n) return;
    n->open_icon = open_icon;
    n->closed_icon = closed_icon;
}
HuxT_Icon *Hux_Tree_Node_Open_Icon_Get(HuxT_Tree_Node *n) { return n ? n->open_icon : nullptr; }
HuxT_Icon *Hux_Tree_Node_Closed_Icon_Get(HuxT_Tree_Node *n) { return n ? n->closed_icon : nullptr; }
void Hux_Tree_Node_Open_Status_Set(HuxT_Tree_Node *n, int status) {
    if (n) n->open_status = status;
}
int Hux_Tree_Node_Open_Status_Get(HuxT_Tree_Node *n) { return n ? n->open_status : 0; }

void Hux_Tree_Node_Map(HuxT_Tree_Node *n, void (*proc)(HuxT_Tree_Node *, void *), void *client) {
    if (!n || !proc) return;
    proc(n, client);
    /* A copy: the procedure may not change the children of the node it is
    ** handed, but a walk must not depend on that. */
    std::vector<HuxT_Tree_Node *> kids = n->kids();
    for (HuxT_Tree_Node *c : kids) Hux_Tree_Node_Map(c, proc, client);
}

HuxT_Control *Hux_Ctl_Tree_Create(const char *name, const HuxT_Bbox *rect, HuxT_Tree_Node *root,
                                  int options) {
    auto *c = new HuxT_Control;
    c->kind = HUXC_CTL_TREE;
    c->name = hux_str(name);
    if (rect) c->rect = *rect;
    c->style = options;
    c->tree_root = root;
    return c;
}

HuxT_Tree_Node *Hux_Ctl_Tree_Root_Get(HuxT_Control *t) {
    return t && t->kind == HUXC_CTL_TREE ? t->tree_root : nullptr;
}

void Hux_Ctl_Tree_Root_Set(HuxT_Control *t, HuxT_Tree_Node *root) {
    if (!t || t->kind != HUXC_CTL_TREE) return;
    if (t->tree_selected) Hux_Ctl_Tree_Selected_Node_Set(t, nullptr);
    t->tree_root = root;
}

/* The rows a node shows: itself and, while it is open, its children's. */
static int hux_tree_row_count(HuxT_Tree_Node *n) {
    int rows = 1;
    if (n->open_status == 0)
        for (HuxT_Tree_Node *c : n->kids()) rows += hux_tree_row_count(c);
    return rows;
}

int Hux_Ctl_Tree_Row_Count_Get(HuxT_Control *t) {
    HuxT_Tree_Node *root = Hux_Ctl_Tree_Root_Get(t);
    return root ? hux_tree_row_count(root) : 0;
}

int Hux_Ctl_Tree_Top_Row_Get(HuxT_Control *t) {
    return t && t->kind == HUXC_CTL_TREE ? t->top_row : 0;
}

void Hux_Ctl_Tree_Top_Row_Set(HuxT_Control *t, int row) {
    if (t && t->kind == HUXC_CTL_TREE) t->top_row = row;
}

int Hux_Ctl_Tree_Visible_Rows_Get(HuxT_Control *t) {
    if (!t || t->kind != HUXC_CTL_TREE) return 0;
    const int height = t->rect.y2 - t->rect.y1 - 2 * HUXC_TREE_MARGIN;
    return height > 0 ? height / HUXC_TREE_ROW_HEIGHT : 0;
}

HuxT_Tree_Node *Hux_Ctl_Tree_Selected_Node_Get(HuxT_Control *t) {
    return t && t->kind == HUXC_CTL_TREE ? t->tree_selected : nullptr;
}

void Hux_Ctl_Tree_Selected_Node_Set(HuxT_Control *t, HuxT_Tree_Node *n) {
    if (!t || t->kind != HUXC_CTL_TREE) return;
    if (t->tree_selected) t->tree_selected->selected_in = nullptr;
    t->tree_selected = n;
    if (n) n->selected_in = t;
}

/* ------------------------------------------------------------------------
** Driver
*/
static void tree_rows(HuxT_Tree_Node *n, int depth, std::vector<Hux_Tree_Row> &out) {
    out.push_back({depth, n->text, n->open_status == 0 ? n->open_icon : n->closed_icon});
    if (n->open_status == 0)
        for (HuxT_Tree_Node *c : n->kids()) tree_rows(c, depth + 1, out);
}

std::vector<Hux_Tree_Row> hux_tree_rows(const HuxT_Control *tree) {
    std::vector<Hux_Tree_Row> out;
    if (tree && tree->kind == HUXC_CTL_TREE && tree->tree_root) tree_rows(tree->tree_root, 0, out);
    /* The view starts at its top row. */
    if (tree && tree->top_row > 0)
        out.erase(out.begin(), out.begin() + std::min<size_t>(out.size(), tree->top_row));
    return out;
}

namespace hux::driver {

static HuxT_Control *tree_ctl(HuxT_Dbox *d, const std::string &tree) {
    HuxT_Control *c = hux_dbox_usable(d) ? Hux_Dbox_Ctl_Get(d, tree.c_str()) : nullptr;
    return c && c->enabled && c->kind == HUXC_CTL_TREE ? c : nullptr;
}

std::vector<std::string> tree_path_names(const std::string &path) {
    std::vector<std::string> names(1);
    for (size_t i = 0; i < path.size(); i++) {
        if (path[i] == '\\' && i + 1 < path.size() && path[i + 1] == '/') {
            names.back() += '/';
            i++;
        } else if (path[i] == '/') {
            names.emplace_back();
        } else {
            names.back() += path[i];
        }
    }
    return names;
}

HuxT_Tree_Node *tree_node(HuxT_Dbox *d, const std::string &tree, const std::string &path) {
    HuxT_Control *c = tree_ctl(d, tree);
    HuxT_Tree_Node *n = c ? c->tree_root : nullptr;
    if (!n) return nullptr;
    const std::vector<std::string> names = tree_path_names(path);
    if (names[0] != n->text) return nullptr;
    /* Each node on the way is opened, as the user opens it to see the
    ** next: its children are computed on that first opening. */
    for (size_t i = 1; n && i < names.size(); i++) {
        Hux_Tree_Node_Expand(c, n);
        n = Hux_Tree_Node_Child_Find(n, names[i].c_str());
    }
    return n;
}

bool click_tree_node(HuxT_Dbox *d, const std::string &tree, const std::string &path, bool right) {
    HuxT_Tree_Node *n = tree_node(d, tree, path);
    if (!n) return false;
    HuxT_Tree_Node_Proc proc = right ? n->right : n->left;
    /* A left click selects the node before its procedure runs. */
    if (!right) Hux_Ctl_Tree_Selected_Node_Set(tree_ctl(d, tree), n);
    if (proc) proc(tree_ctl(d, tree), n);
    settle();
    return true;
}

bool double_click_tree_node(HuxT_Dbox *d, const std::string &tree, const std::string &path) {
    HuxT_Tree_Node *n = tree_node(d, tree, path);
    if (!n) return false;
    /* The first press of a double click selects, as a left click does. */
    Hux_Ctl_Tree_Selected_Node_Set(tree_ctl(d, tree), n);
    if (n->dbl_left) n->dbl_left(tree_ctl(d, tree), n);
    settle();
    return true;
}

static void tree_lines(HuxT_Tree_Node *n, int depth, std::string &out) {
    out.append(2 * depth, ' ');
    out += n->text;
    out += " [";
    out += n->open_icon ? n->open_icon->name : "";
    out += "]";
    if (n->options & 4) out += n->open_status ? " +" : " -";
    out += "\n";
    for (HuxT_Tree_Node *c : n->kids()) tree_lines(c, depth + 1, out);
}

std::string tree_text(HuxT_Dbox *d, const std::string &tree) {
    HuxT_Control *c = tree_ctl(d, tree);
    std::string out;
    if (c && c->tree_root) tree_lines(c->tree_root, 0, out);
    return out;
}

} // namespace hux::driver
