/*
** The marked network tree of the browsers: rows and their children,
** attaching in order, the filter, marks counted up the tree, the view's
** top row, the double click's locate and the sites' texts (nettree.h).
*/
#include "nettree.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "kel.h"
#include "nt.h"

/* ========================================================================
** Children
*/
int ntr_rows_make(NtrT_Row *parent, NtrT_Row ***rows, int *count, int want,
                  NtrT_Row *(*make)(NtrT_Row *, int, void *), void *client,
                  const NtrT_Row_Ops *ops) {
    *rows = nullptr;
    *count = 0;
    if (want <= 0) return 1;
    auto *made = static_cast<NtrT_Row **>(Kel_Alloc_Memory(sizeof(NtrT_Row *) * want));
    if (!made) return -1;
    for (int i = 0; i < want; i++) {
        NtrT_Row *child = make(parent, i, client);
        if (!child) {
            /* Back to childless: the rows made so far go again. */
            int done = i;
            ntr_rows_destroy(&made, &done, ops);
            return -1;
        }
        made[i] = child;
    }
    *rows = made;
    *count = want;
    return 1;
}

int ntr_row_children_make(NtrT_Row *row, int count, NtrT_Row *(*make)(NtrT_Row *, int, void *),
                          void *client, const NtrT_Row_Ops *ops) {
    return ntr_rows_make(row, &row->children, &row->child_count, count, make, client, ops);
}

std::vector<NtT_Site *> ntr_site_tree_children(NtT_Site_Tree *tree, int subnet_id) {
    std::vector<NtT_Site *> out;
    if (!tree || Nt_Site_Tree_Current_Site_Set(tree, subnet_id) != 1) return out;
    const int subnets = Nt_Site_Tree_Child_Subnet_Count_Get(tree);
    const int nodes = Nt_Site_Tree_Child_Node_Count_Get(tree);
    out.reserve(static_cast<size_t>(subnets + nodes));
    for (int i = 0; i < subnets; i++)
        if (NtT_Site *s = Nt_Site_Tree_Child_Subnet_Nth_Get(tree, i)) out.push_back(s);
    for (int i = 0; i < nodes; i++)
        if (NtT_Site *s = Nt_Site_Tree_Child_Node_Nth_Get(tree, i)) out.push_back(s);
    return out;
}

void ntr_rows_destroy(NtrT_Row ***rows, int *count, const NtrT_Row_Ops *ops) {
    NtrT_Row **array = *rows;
    const int n = *count;
    *rows = nullptr;
    *count = 0;
    if (!array) return;
    /* From the last: the toolkit takes the last child off its node at once. */
    for (int i = n - 1; i >= 0; i--)
        if (array[i] && array[i]->attached) ntr_row_attach(array[i], false, nullptr, nullptr);
    for (int i = 0; i < n; i++)
        if (array[i]) ops->destroy(array[i]);
    Kel_Free_Memory(array);
}

void ntr_row_release(NtrT_Row *row, const NtrT_Row_Ops *ops) {
    ntr_rows_destroy(&row->children, &row->child_count, ops);
    if (row->node && !row->attached) Hux_Tree_Node_Destroy(row->node);
    row->node = nullptr;
}

/* ========================================================================
** Attaching
*/
void ntr_row_attach(NtrT_Row *row, bool value, HuxT_Tree_Node *parent_node,
                    HuxT_Tree_Node_Order_Proc order) {
    if (row->attached == value) return;
    row->attached = value;
    if (!row->node) return;
    if (!value) {
        Hux_Tree_Node_Remove(row->node);
        return;
    }
    if (!parent_node && row->parent) parent_node = row->parent->node;
    Hux_Tree_Node_Child_Ordered_Add(parent_node, row->node, order);
}

void ntr_rows_detach(NtrT_Row *const *rows, int count) {
    for (int i = count - 1; i >= 0; i--)
        if (rows[i]) ntr_row_attach(rows[i], false, nullptr, nullptr);
}

void NtrT_Attach_Batch::attach() {
    if (rows_.empty()) return;
    if (!node_ || Hux_Tree_Node_Child_Count(node_) > 0) {
        /* Siblings already there: each goes in among them. */
        for (NtrT_Row *r : rows_) ntr_row_attach(r, true, node_, order_);
        rows_.clear();
        return;
    }
    /* Into an empty node, ordered insertions one by one give the stable
    ** sort of the rows: sort once, then append. */
    HuxT_Tree_Node_Order_Proc order = order_ ? order_ : Hux_Tree_Node_Text_Order_Case_Insens;
    std::stable_sort(rows_.begin(), rows_.end(), [order](const NtrT_Row *a, const NtrT_Row *b) {
        return order(a->node, b->node) < 0;
    });
    for (NtrT_Row *r : rows_) {
        if (r->attached) continue;
        r->attached = true;
        if (r->node) Hux_Tree_Node_Child_Add(node_, r->node);
    }
    rows_.clear();
}

/* ========================================================================
** Filtering
*/
int ntr_row_children_filter(NtrT_Row *row, int (*keep)(NtrT_Row *, void *), void *client,
                            HuxT_Tree_Node_Order_Proc order) {
    ntr_rows_detach(row->children, row->child_count);
    NtrT_Attach_Batch batch(row->node, order);
    int marked = 0;
    for (int i = 0; i < row->child_count; i++) {
        NtrT_Row *child = row->children[i];
        const int fate = keep(child, client);
        if (fate == NTRC_MARKED) marked++;
        if (fate != NTRC_HIDE) batch.add(child);
    }
    batch.attach();
    row->marked_children = marked;
    return marked;
}

/* ========================================================================
** Marks counted up the tree
*/
void ntr_row_mark(NtrT_Row *row, const NtrT_Row_Ops *ops) {
    for (; row; row = row->parent) {
        if (row->container) row->marked_children++;
        if (row->marked) return;
        row->marked = true;
        if (ops->relabel) ops->relabel(row);
    }
}

void ntr_row_unmark(NtrT_Row *row, bool hide, const NtrT_Row_Ops *ops) {
    for (; row; row = row->parent) {
        if (row->container) {
            if (row->marked_children > 0) row->marked_children--;
            if (row->marked_children > 0) return;
        }
        if (!row->marked) return;
        row->marked = false;
        if (ops->relabel) ops->relabel(row);
        if (hide && row->parent) ntr_row_attach(row, false, nullptr, nullptr);
    }
}

/* ========================================================================
** The view
*/
int ntr_top_row(int rows, int top, int visible) {
    int wanted;
    if (top > rows) wanted = rows > visible ? rows - visible : 0;
    else if (top + visible <= rows) wanted = top;
    else wanted = rows - visible;
    return wanted < 0 ? 0 : wanted;
}

void ntr_tree_top_row_keep(HuxT_Control *tree) {
    if (!tree) return;
    Hux_Ctl_Tree_Top_Row_Set(tree, ntr_top_row(Hux_Ctl_Tree_Row_Count_Get(tree),
                                               Hux_Ctl_Tree_Top_Row_Get(tree),
                                               Hux_Ctl_Tree_Visible_Rows_Get(tree)));
}

/* ========================================================================
** The double click
*/
static void ntr_text_copy(char *to, const char *from) {
    std::strncpy(to, from ? from : "", NTC_LOCATE_NAME_SIZE - 1);
    to[NTC_LOCATE_NAME_SIZE - 1] = '\0';
}

void ntr_row_locate(const NtrT_Row *row, void *object,
                    void (*select)(NtT_Locate_State *, int),
                    void (*destroy)(NtT_Locate_State *)) {
    KEL_FN("ntr_row_locate");
    if (!row || !select) return;
    auto *state = static_cast<NtT_Locate_State *>(Kel_Alloc_Memory(sizeof(NtT_Locate_State)));
    auto *line =
        static_cast<NtT_Locate_Table_Row *>(Kel_Alloc_Memory(sizeof(NtT_Locate_Table_Row)));
    if (state) state->rows = Kel_Ll_Create();
    if (!state || !state->rows || !line || Kel_Ll_Append_Tail(state->rows, line) != 1) {
        /* Nothing to show: what was had goes again. */
        Kel_Free_Memory(line);
        if (state && state->rows) Kel_Ll_Destroy(state->rows);
        Kel_Free_Memory(state);
        return;
    }
    state->flag = 1;
    const NtrT_Row *around = row->parent ? row->parent : row;
    ntr_text_copy(line->node_name, Hux_Tree_Node_Text_Get(row->node));
    ntr_text_copy(line->subnet_name, Hux_Tree_Node_Text_Get(around->node));
    line->object = object;
    select(state, 0);
    if (destroy) destroy(state);
    else {
        Kel_Free_Memory(line);
        Kel_Ll_Destroy(state->rows);
        Kel_Free_Memory(state);
    }
}

/* ========================================================================
** Site texts
*/
namespace {

/* The built-in text attribute's value through the slot: its text, or null
** when it has none or is promoted; *reached is false when the slot does
** not reach the attribute (not a built-in attribute of the site). */
const char *slot_text(NtT_Site *site, ObjT_Attr_Slot *slot, const char *attr, bool *reached) {
    ObjT_Attr *a = site && site->attr_obj ? obj_attr_slot_find(site->attr_obj, slot, attr) : nullptr;
    *reached = a != nullptr || !site || !site->attr_obj;
    return a && !(a->value.flags & ObjC_Value_Promoted) ? a->value.text : nullptr;
}

/* The text into out (size bytes, at least 1), cut to fit. */
void text_put(char *out, size_t size, const char *text) {
    const size_t n = text ? strnlen(text, size - 1) : 0;
    std::memcpy(out, text ? text : "", n);
    out[n] = '\0';
}

} // namespace

void ntr_site_text_attr(NtT_Site *site, ObjT_Attr_Slot *slot, const char *attr, char *out,
                        size_t size) {
    if (!out || size == 0) return;
    bool reached = true;
    const char *value = slot_text(site, slot, attr, &reached);
    if (!reached) {
        /* Not a built-in attribute of the site: the read by name, which
        ** also reaches user attributes. */
        char text[OBJC_TEXT_SIZE] = "";
        value = obj_attr_get(nullptr, site->attr_obj, attr, text) == 1 ? text : nullptr;
        text_put(out, size, value);
        return;
    }
    text_put(out, size, value);
}

namespace {
int site_kind(const NtT_Site *site) { return site && NT_SITE_IS_SUBNET(site->type) ? 0 : 1; }
} // namespace

void ntr_site_name(NtrT_Site_Texts *texts, NtT_Site *site, char *out, size_t size) {
    ntr_site_text_attr(site, &texts->name[site_kind(site)], "name", out, size);
}

HuxT_Icon *ntr_site_icon(NtrT_Site_Texts *texts, NtT_Site *site) {
    ObjT_Attr_Slot *slot = &texts->icon[site_kind(site)];
    bool reached = true;
    const char *value = slot_text(site, slot, "icon name", &reached);
    char by_name[OBJC_TEXT_SIZE];
    if (!reached) {
        ntr_site_text_attr(site, slot, "icon name", by_name, sizeof by_name);
        value = by_name;
    } else if (value && value == texts->icon_text) {
        /* The same text as the last site's (most sites hold their kind's
        ** default): nothing changed while the record lasts. */
        return texts->icon_found;
    }
    char name[OBJC_TEXT_SIZE];
    text_put(name, sizeof name, value);
    /* The sites of a tree mostly share a few icons: the toolkit is asked
    ** again only when the name changes. */
    if (!texts->icon_known || texts->icon_name != name) {
        texts->icon_name = name;
        texts->icon_found = name[0] ? Hux_Find_Icon(name, 0) : nullptr;
        texts->icon_known = true;
    }
    texts->icon_text = reached ? value : nullptr;
    return texts->icon_found;
}
