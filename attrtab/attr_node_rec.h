/*
** Attribute definition tables, node section: how the node sets are written
** (internal to the library).
**
** The records are made as attr_rec.h makes them; the editor handlers come
** into the slots from attr_node_pending.h, applied by each set's object
** type id.  The queue of release 3.0 is the current queue's records with
** that release's differences, bound by its own id.
*/
#ifndef ATTR_NODE_REC_H
#define ATTR_NODE_REC_H

#include "attr_node.h"
#include "attr_node_pending.h"
#include "attr_rec.h"

namespace ndrec {

using namespace attrrec;

/* Puts the binding's function into its slot of r.  Reading the union in
** the field of the line's slot kind is what a constant expression allows
** only when the line filled that field: a mismatch fails the build. */
constexpr void slot_bind(AttrT_Static_Def &r, const NdT_Slot_Binding &b) {
    switch (b.slot) {
    case NdC_Slot_Query: r.query_proc = b.function.query; break;
    case NdC_Slot_Test: r.test_hndl = b.function.test; break;
    case NdC_Slot_Pre_Insert: r.pre_insert_hndl = b.function.pre_insert; break;
    case NdC_Slot_Post_Insert: r.post_insert_hndl = b.function.post_insert; break;
    case NdC_Slot_Present: r.present_hndl = b.function.present; break;
    case NdC_Slot_Enum: r.enum_hndl = b.function.enum_hndl; break;
    default: fail("unknown slot kind");
    }
}

/* Applies every line of NdI_Slot_Bindings that lists the set id. */
constexpr void bind(int set_id, AttrT_Static_Def *recs, std::size_t n) {
    for_each_named(set_id, recs, n, NdI_Slot_Bindings, slot_bind);
}

/* The set of object type id set_id: recs with the editor handlers bound. */
template <std::size_t N>
constexpr std::array<AttrT_Static_Def, N> bound(int set_id, std::array<AttrT_Static_Def, N> recs) {
    bind(set_id, recs.data(), N);
    return recs;
}

} // namespace ndrec

#endif /* ATTR_NODE_REC_H */
