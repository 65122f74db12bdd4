/*
** A uniform grid over the boxes of a model's objects, for the editors'
** position questions (is this point occupied, which object lies under it)
** that would otherwise walk every object of the model: placing n objects
** one by one then costs O(n) rather than O(n^2).
**
** The grid holds each object under the box it was entered with, in the
** cells of the grid that box meets; an object whose box meets more than
** EdsC_Grid_Wide_Cells cells is kept apart and offered to every question.
** It says which objects may meet a box; the editor tests each one offered
** against the object as it stands now, so the answers are the editor's
** own tests.  Objects are offered in the order of the key each was entered
** with (the editor gives its list position, so that the first hit is the
** first in the model's list).  The grid never looks at the objects: the
** editor keeps it in step with what it changes (an object added, removed
** or moved) or drops it to be rebuilt, and keeps with it the stamp of
** the list it was built from (EdsT_List_Stamp).
*/
#ifndef EDSKEL_GRID_H
#define EDSKEL_GRID_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "hux.h"
#include "kel.h"

constexpr int EdsC_Grid_Wide_Cells = 256;

class EdsT_Box_Grid {
public:
    explicit EdsT_Box_Grid(int cell) : cell_(cell > 0 ? cell : 64) {}

    void clear();
    size_t size() const { return entries_.size(); }
    bool holds(const void *obj) const { return entries_.count(obj) != 0; }

    /* Enters obj under box (edges included) with its order key; an object
    ** entered already is moved to the new box and key. */
    void insert(const void *obj, const HuxT_Bbox &box, long order);
    /* Takes obj out (nothing when it is not held). */
    void erase(const void *obj);

    /* The objects entered under a box that meets q (edges included), in
    ** the order of their keys, into out (emptied first). */
    void meeting(const HuxT_Bbox &q, std::vector<const void *> &out) const;

private:
    /* An object as a cell holds it: the box and key it was entered with. */
    struct Slot {
        const void *obj;
        HuxT_Bbox box;
        long order;
    };
    struct Entry {
        HuxT_Bbox box;
        long order;
        bool wide;
    };
    int cell_;
    std::unordered_map<const void *, Entry> entries_;
    std::unordered_map<uint64_t, std::vector<Slot>> cells_;
    std::vector<Slot> wide_;
    mutable std::vector<Slot> found_; /* a question's slots, kept for the next */

    int cell_of(int v) const;
    static uint64_t key(int cx, int cy) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
    }
    bool is_wide(const HuxT_Bbox &b) const;
};

/* What an editor's index of a model's list was built from: the list, its
** count and the object library's store count (ObjX_Attr_Store_Count) at
** the time.  An index that no longer follows its list is built anew on
** its next question; one that the editor brought along itself takes the
** list as it is now. */
struct EdsT_List_Stamp {
    const KelT_Ll_Desc *list = nullptr;
    int count = -1;
    unsigned long stores = 0;

    /* The list, its count and the store count are as they were taken. */
    bool follows(const KelT_Ll_Desc *l) const;
    /* The index was built from l as it is now. */
    void take(const KelT_Ll_Desc *l);
    /* l is the list followed with one item appended since, and the editor
    ** brought the index along: the stamp takes it; false (the stamp
    ** dropped) when the index did not follow l before the append. */
    bool appended(const KelT_Ll_Desc *l);
    /* The values stored since the stamp was taken are the editor's own, on
    ** objects not in the list: the stamp takes the store count (when it
    ** follows l otherwise). */
    void values_mine(const KelT_Ll_Desc *l);
    void drop() { list = nullptr; }
};

#endif /* EDSKEL_GRID_H */
