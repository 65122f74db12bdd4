/*
** The editors' grid of object boxes (edskel_grid.h).
*/
#include "edskel_grid.h"

#include <algorithm>

#include "obj.h"

int EdsT_Box_Grid::cell_of(int v) const {
    // Rounds down for negative values too, where plain division would round toward zero and make
    // cell 0 twice as wide. With a cell of 64, 63 gives 0, 64 gives 1, -1 and -64 give -1, and -65
    // gives -2.
    return v >= 0 ? v / cell_ : -((-(static_cast<long>(v)) + cell_ - 1) / cell_);
}

// A box of 16 by 16 cells (256) still goes into the cells, one of 17 by 16 (272) is wide. A box
// whose edges are reversed across cells gives a width or height of 0 or less and counts as wide,
// since the cell loops would skip it.
bool EdsT_Box_Grid::is_wide(const HuxT_Bbox &b) const {
    long w = static_cast<long>(cell_of(b.x2)) - cell_of(b.x1) + 1;
    long h = static_cast<long>(cell_of(b.y2)) - cell_of(b.y1) + 1;
    return w <= 0 || h <= 0 || w * h > EdsC_Grid_Wide_Cells;
}

void EdsT_Box_Grid::clear() {
    entries_.clear();
    cells_.clear();
    wide_.clear();
}

void EdsT_Box_Grid::insert(const void *obj, const HuxT_Bbox &box, long order) {
    // The old entry must go first: emplace would keep it, and its slots would stay in the old
    // cells.
    erase(obj);
    bool wide = is_wide(box);
    entries_.emplace(obj, Entry{box, order, wide});
    const Slot slot{obj, box, order};
    if (wide) {
        wide_.push_back(slot);
        return;
    }
    for (int cx = cell_of(box.x1); cx <= cell_of(box.x2); cx++)
        for (int cy = cell_of(box.y1); cy <= cell_of(box.y2); cy++) cells_[key(cx, cy)].push_back(slot);
}

void EdsT_Box_Grid::erase(const void *obj) {
    auto it = entries_.find(obj);
    if (it == entries_.end()) return;
    const Entry &e = it->second;
    auto drop = [obj](std::vector<Slot> &v) {
        auto at = std::find_if(v.begin(), v.end(), [obj](const Slot &s) { return s.obj == obj; });
        if (at != v.end()) v.erase(at);
    };
    if (e.wide) {
        drop(wide_);
    } else {
        // The stored box is walked, not a current one, so exactly the cells that insert filled are
        // visited even if the object has moved since.
        for (int cx = cell_of(e.box.x1); cx <= cell_of(e.box.x2); cx++)
            for (int cy = cell_of(e.box.y1); cy <= cell_of(e.box.y2); cy++) {
                auto c = cells_.find(key(cx, cy));
                if (c == cells_.end()) continue;
                drop(c->second);
                if (c->second.empty()) cells_.erase(c);
            }
    }
    entries_.erase(it);
}

void EdsT_Box_Grid::meeting(const HuxT_Bbox &q, std::vector<const void *> &out) const {
    out.clear();
    // found_ is shared by the questions put to one grid, so two of them must not run at the same
    // time.
    found_.clear();
    auto offer = [&q, this](const Slot &s) {
        const HuxT_Bbox &b = s.box;
        if (b.x1 <= q.x2 && q.x1 <= b.x2 && b.y1 <= q.y2 && q.y1 <= b.y2) found_.push_back(s);
    };
    for (const Slot &s : wide_) offer(s);
    if (is_wide(q)) { /* a large question: every object */
        for (const auto &[obj, e] : entries_)
            if (!e.wide) offer(Slot{obj, e.box, e.order});
    } else {
        for (int cx = cell_of(q.x1); cx <= cell_of(q.x2); cx++)
            for (int cy = cell_of(q.y1); cy <= cell_of(q.y2); cy++) {
                auto c = cells_.find(key(cx, cy));
                if (c == cells_.end()) continue;
                for (const Slot &s : c->second) offer(s);
            }
    }
    /* An object under several cells of the question is offered once. */
    std::sort(found_.begin(), found_.end(), [](const Slot &a, const Slot &b) {
        // Slots of one object carry the same key, and the pointer breaks ties between equal keys,
        // so repeats end up side by side for the loop below to skip.
        return a.order != b.order ? a.order < b.order : a.obj < b.obj;
    });
    for (size_t i = 0; i < found_.size(); i++)
        if (i == 0 || found_[i].obj != found_[i - 1].obj) out.push_back(found_[i].obj);
}

bool EdsT_List_Stamp::follows(const KelT_Ll_Desc *l) const {
    return l && list == l && count == l->count && stores == ObjX_Attr_Store_Count();
}

void EdsT_List_Stamp::take(const KelT_Ll_Desc *l) {
    list = l;
    count = l ? l->count : -1;
    stores = ObjX_Attr_Store_Count();
}

bool EdsT_List_Stamp::appended(const KelT_Ll_Desc *l) {
    // Exactly one more item than at the last take is accepted: a stamp with count 5 accepts a list
    // of 6, and with 7 it is dropped, so follows then fails.
    if (!l || list != l || count != l->count - 1) {
        drop();
        return false;
    }
    take(l);
    return true;
}

void EdsT_List_Stamp::values_mine(const KelT_Ll_Desc *l) {
    if (l && list == l && count == l->count) stores = ObjX_Attr_Store_Count();
}
