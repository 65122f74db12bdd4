/*
** Indexes of a filter model kept by the editor: its elements by id, the
** names they bear, and a grid of their hit boxes.  The id look-up behind
** every connection's drawing, the name test of a default name or a paste
** and the hit test of a placement ask these instead of walking the
** elements, so building, selecting, copying or pasting a model of n
** elements costs O(n) rather than O(n^2).
**
** An index answers as a walk of the element list in order would: the
** first element bearing an id, the first whose hit box holds a point.  It
** is built from the list whenever the list is not the one or of the count
** it was built from, or an attribute value was stored anywhere since it
** last followed the model (a rename, an icon that changed with its
** filter).  The editor reports what it changes itself: an element it
** placed (fi_index_elem_added), values it stored on an element not in the
** list yet (fi_index_values_mine), elements it moved (fi_index_drop).
*/
#include <string>
#include <unordered_map>
#include <vector>

#include "edskel_grid.h"
#include "fi_int.h"

namespace {

struct Model_Index {
    EdsT_List_Stamp stamp;                          /* of the element list */
    std::unordered_map<int, FiT_Elem *> by_id;      /* the first of each id */
    std::unordered_map<std::string, int> names;     /* elements bearing each name */
    EdsT_Box_Grid boxes{128};                       /* hit boxes, keyed by list position */
};

std::unordered_map<const FiT_Model *, Model_Index> &indexes() {
    static auto *all = new std::unordered_map<const FiT_Model *, Model_Index>; /* for the process */
    return *all;
}

/* The box of the hit tests: the icon's hit size centred on the position,
** halves truncated. */
HuxT_Bbox hit_box(const FiT_Elem *e) {
    int w = e->icon->hit_width, h = e->icon->hit_height;
    return HuxT_Bbox{e->x - w / 2, e->y - h / 2, e->x + w / 2, e->y + h / 2};
}

void elem_enter(Model_Index &ix, FiT_Elem *e, long position) {
    ix.by_id.emplace(e->id, e);
    ix.names[fi_elem_name(e)]++;
    if (e->icon) ix.boxes.insert(e, hit_box(e), position);
}

Model_Index &index_of(FiT_Model *m) {
    Model_Index &ix = indexes()[m];
    if (ix.stamp.follows(m->elem_ll)) return ix;
    ix.by_id.clear();
    ix.names.clear();
    ix.boxes.clear();
    for (int i = 0; m->elem_ll && i < m->elem_ll->count; i++)
        elem_enter(ix, static_cast<FiT_Elem *>(m->elem_ll->items[i]), i);
    ix.stamp.take(m->elem_ll);
    return ix;
}

/* The model's index as it stands, or null when it has none. */
Model_Index *index_raw(const FiT_Model *m) {
    auto it = indexes().find(m);
    return it == indexes().end() ? nullptr : &it->second;
}

} // namespace

extern "C" FiT_Elem *fi_model_elem_from_id(FiT_Model *m, int elem_id) {
    Model_Index &ix = index_of(m);
    auto it = ix.by_id.find(elem_id);
    return it == ix.by_id.end() ? nullptr : it->second;
}

extern "C" int fi_model_elem_name_used(FiT_Model *m, const char *name_str) {
    Model_Index &ix = index_of(m);
    return name_str && ix.names.count(name_str) ? 1 : 0;
}

extern "C" FiT_Elem *fi_model_elem_in_pos(FiT_Model *m, const HuxT_Point *pos, int mask) {
    if (pos == nullptr) return nullptr;
    Model_Index &ix = index_of(m);
    static std::vector<const void *> near; /* kept from one question to the next */
    ix.boxes.meeting(HuxT_Bbox{pos->x, pos->y, pos->x, pos->y}, near);
    for (const void *p : near) {
        auto *e = static_cast<FiT_Elem *>(const_cast<void *>(p));
        if (e->icon == nullptr || !(mask & (e->selected ? 2 : 1))) continue;
        HuxT_Bbox box = hit_box(e);
        if (in_bbox(pos, &box)) return e;
    }
    return nullptr;
}

extern "C" void fi_index_elem_added(FiT_Model *m, FiT_Elem *e) {
    if (Model_Index *ix = index_raw(m))
        if (ix->stamp.appended(m->elem_ll)) elem_enter(*ix, e, m->elem_ll->count - 1);
}

extern "C" void fi_index_values_mine(FiT_Model *m) {
    if (Model_Index *ix = index_raw(m)) ix->stamp.values_mine(m->elem_ll);
}

extern "C" void fi_index_drop(FiT_Model *m) {
    if (Model_Index *ix = index_raw(m)) ix->stamp.drop();
}

extern "C" void fi_index_forget(FiT_Model *m) { indexes().erase(m); }
