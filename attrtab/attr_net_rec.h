/*
** Attribute definition tables, network section: how the network sets are
** written (internal to the library).
**
** The records are made as attr_rec.h makes them; the network editor's
** handlers come into the slots from attr_net_pending.h.  A set of an
** earlier release is its kind's current set with the differences of that
** release applied, then bound by its own object type id.
*/
#ifndef ATTR_NET_REC_H
#define ATTR_NET_REC_H

#include "attr_net.h"
#include "attr_net_pending.h"
#include "attr_rec.h"

namespace ntrec {

using namespace attrrec;

/* Records several network kinds share. */
constexpr R tooltip =
    rec("tooltip", Str, 5, 3, 0, "Text shown when the pointer rests on the object.")
        .text("")
        .test(obj_hndl_string_test);
constexpr R user_id =
    rec("user id", Int, 1, 27, 1, "A number of the user's own choice for the object.").num(0);

/* ------------------------------------------------------------------------
** Binding of the network editor's handlers
*/
constexpr const NtT_Handler_Function &binding(const char *handler) {
    for (const NtT_Handler_Binding &b : NtI_Handler_Bindings)
        if (same(b.handler, handler)) return b.function;
    fail("a pending slot names a handler NtI_Handler_Bindings does not list");
}

/* Puts fn into the slot when it is bound; a pending slot keeps its default. */
constexpr void slot_bind(AttrT_Static_Def &r, int slot, const NtT_Handler_Function &fn) {
    switch (slot) {
    case NtC_Slot_Query:
        if (r.query_proc != nullptr) fail("two query procedures");
        if (fn.bound) r.query_proc = fn.query;
        break;
    case NtC_Slot_Test:
        if (fn.bound) r.test_hndl = fn.test;
        break;
    case NtC_Slot_Pre_Insert:
        if (fn.bound) r.pre_insert_hndl = fn.insert;
        break;
    case NtC_Slot_Post_Insert:
        if (fn.bound) r.post_insert_hndl = fn.insert;
        break;
    case NtC_Slot_Present:
        if (fn.bound) r.present_hndl = fn.present;
        break;
    case NtC_Slot_Enum:
        if (r.enum_hndl != nullptr) fail("two enumerate handlers");
        if (fn.bound) r.enum_hndl = fn.enumerate;
        break;
    case NtC_Slot_Enum_Other:
        if (r.enum_other_hndl != nullptr) fail("two enumerate-other handlers");
        if (fn.bound) r.enum_other_hndl = fn.enumerate;
        break;
    default: fail("unknown slot kind");
    }
}

/* Applies every entry of NtI_Pending_Slots that names the set id. */
constexpr void bind(int set_id, AttrT_Static_Def *recs, std::size_t n) {
    for_each_named(set_id, recs, n, NtI_Pending_Slots,
                   [](AttrT_Static_Def &r, const NtT_Pending_Slot &e) {
                       slot_bind(r, e.slot, binding(e.handler));
                   });
}

/* A current set: its records with the editor's handlers bound. */
template <std::size_t N>
constexpr std::array<AttrT_Static_Def, N> set(int set_id, const R (&recs)[N]) {
    std::array<AttrT_Static_Def, N> out = records(recs);
    bind(set_id, out.data(), N);
    return out;
}

/* The set of release set_id: src with edits applied, M records, bound. */
template <std::size_t M, std::size_t N> constexpr std::array<AttrT_Static_Def, M>
derive(int set_id, const std::array<AttrT_Static_Def, N> &src, std::initializer_list<Edit> edits) {
    std::array<AttrT_Static_Def, M> out = edited<M>(src, edits);
    bind(set_id, out.data(), M);
    return out;
}

} // namespace ntrec

#endif /* ATTR_NET_REC_H */
