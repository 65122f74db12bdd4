/*
** Indexes of a packet format kept by the editor: the first field bearing
** each name and a grid of the fields' boxes.  The name tests of a default
** name, a rename and a paste, and the occupancy test of a placement or a
** paste ask these instead of walking the fields, so placing n fields one
** by one costs O(n) rather than O(n^2).
**
** An index answers as a walk of the field list in order would.  It is
** built from the list whenever the list is not the one or of the count it
** was built from, or an attribute value was stored anywhere since it last
** followed the model (a rename, a size that changed a box).  The editor
** reports what it changes itself: a field it placed (pk_index_field_added),
** values it stored on fields not in the list (pk_index_values_mine),
** fields it moved (pk_index_drop).
*/
#include <string>
#include <unordered_map>
#include <vector>

#include "edskel_grid.h"
#include "pk_int.h"

namespace {

struct Format_Index {
    EdsT_List_Stamp stamp;                              /* of the field list */
    std::unordered_map<std::string, PkT_Field *> named; /* the first of each name */
    EdsT_Box_Grid boxes{PKC_GRID_X * 32};               /* keyed by list position */
};

std::unordered_map<const PkT_Model *, Format_Index> &indexes() {
    static auto *all = new std::unordered_map<const PkT_Model *, Format_Index>; /* for the process */
    return *all;
}

HuxT_Bbox box_of(const HuxT_Rect &r) {
    HuxT_Bbox b;
    rect_to_bbox(&r, &b);
    return b;
}

void field_enter(Format_Index &ix, PkT_Field *f, long position) {
    char name[OBJC_TEXT_SIZE];
    pk_field_name_get(f, name);
    ix.named.emplace(name, f);
    ix.boxes.insert(f, box_of(f->box), position);
}

Format_Index &index_of(PkT_Model *m) {
    Format_Index &ix = indexes()[m];
    if (ix.stamp.follows(m->fields)) return ix;
    ix.named.clear();
    ix.boxes.clear();
    for (int i = 0; m->fields && i < m->fields->count; i++)
        field_enter(ix, static_cast<PkT_Field *>(m->fields->items[i]), i);
    ix.stamp.take(m->fields);
    return ix;
}

/* The format's index as it stands, or null when it has none. */
Format_Index *index_raw(const PkT_Model *m) {
    auto it = indexes().find(m);
    return it == indexes().end() ? nullptr : &it->second;
}

} // namespace

extern "C" PkT_Field *pk_index_field_named(PkT_Model *m, const char *name) {
    if (!m || !m->fields || !name) return nullptr;
    Format_Index &ix = index_of(m);
    auto it = ix.named.find(name);
    return it == ix.named.end() ? nullptr : it->second;
}

extern "C" int pk_index_box_occupied(PkT_Model *m, const HuxT_Bbox *probe, int obj_select_flags) {
    if (!m || !m->fields || !probe) return 0;
    static std::vector<const void *> near; /* kept from one question to the next */
    index_of(m).boxes.meeting(*probe, near);
    for (const void *p : near) {
        auto *f = static_cast<const PkT_Field *>(p);
        bool counts = obj_select_flags == 0   ? !f->selected
                      : obj_select_flags == 1 ? f->selected != 0
                                              : true;
        HuxT_Bbox b = box_of(f->box);
        if (counts && b.x1 <= probe->x2 && probe->x1 <= b.x2 && b.y1 <= probe->y2 &&
            probe->y1 <= b.y2)
            return 1;
    }
    return 0;
}

extern "C" void pk_index_field_added(PkT_Model *m, PkT_Field *f) {
    if (Format_Index *ix = index_raw(m))
        if (ix->stamp.appended(m->fields)) field_enter(*ix, f, m->fields->count - 1);
}

extern "C" void pk_index_values_mine(PkT_Model *m) {
    if (Format_Index *ix = index_raw(m)) ix->stamp.values_mine(m->fields);
}

extern "C" void pk_index_drop(PkT_Model *m) {
    if (Format_Index *ix = index_raw(m)) ix->stamp.drop();
}

extern "C" void pk_index_forget(PkT_Model *m) { indexes().erase(m); }
