/*
** Attribute definition tables, network section: how the network sets are
** written (internal to the library).
**
** A current set is a list of records made by rec() and its modifiers, each
** record one line of the set's table; the network editor's handlers come
** into the slots from attr_net_pending.h.  A set of an earlier release is
** its kind's current set with the differences of that release applied
** (dropped, added and changed records).  Both are evaluated at compile
** time; a mistake (an attribute a set does not hold, a wrong count) fails
** the build.  NT_DEFINE then spells a set out as the exported C array.
*/
#ifndef ATTR_NET_REC_H
#define ATTR_NET_REC_H

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "attr_net.h"
#include "attr_net_pending.h"

namespace ntrec {

/* ------------------------------------------------------------------------
** Records
*/
/* Type codes under short names, as the sets' tables read. */
constexpr int Int = AttrC_Integer;
constexpr int Dbl = AttrC_Double;
constexpr int Toggle = AttrC_Toggle;
constexpr int Str = AttrC_String;
constexpr int File = AttrC_Typed_File;
constexpr int Icon = AttrC_Icon_Name;
constexpr int Offered = AttrC_Offered;
constexpr int Color = AttrC_Color;
constexpr int Action = AttrC_Action;
constexpr int Ext = AttrC_Extended;

/* One side of a value range. */
struct Limit {
    double value;
    int kind;
};
constexpr Limit incl(double v) { return {v, AttrC_Limit_Inclusive}; }
constexpr Limit excl(double v) { return {v, AttrC_Limit_Exclusive}; }
constexpr Limit unlimited{AttrC_None_Dbl, AttrC_Limit_None};

/* A record under construction: the modifiers return a changed copy. */
struct R : AttrT_Static_Def {
    constexpr R num(double v) const { R r = *this; r.default_value = v; return r; }
    constexpr R text(const char *t) const { R r = *this; r.default_text = t; return r; }
    constexpr R units(const char *u) const { R r = *this; r.AttrT_Static_Def::units = u; return r; }
    constexpr R file(int kind) const { R r = *this; r.file_type = kind; return r; }
    constexpr R limits(Limit low, Limit high) const {
        R r = *this;
        r.low_limit = low.value;
        r.low_limit_kind = low.kind;
        r.high_limit = high.value;
        r.high_limit_kind = high.kind;
        return r;
    }
    constexpr R test(AttrT_Test_Hndl t) const { R r = *this; r.test_hndl = t; return r; }
    constexpr R flags(int a, int b, int class_word) const {
        R r = *this;
        r.flags_a = a;
        r.flags_b = b;
        r.AttrT_Static_Def::class_word = class_word;
        return r;
    }
};

/* A record with the object library's default handlers, no default value,
** no limits and no typed file; a, b and class_word are flag word A, flag
** word B and the class word. */
constexpr R rec(const char *name, int type, int a, int b, int class_word, const char *help1,
                const char *help2 = nullptr)
{
    R r{};
    r.name = name;
    r.AttrT_Static_Def::units = nullptr;
    r.type = type;
    r.file_type = AttrC_No_File_Type;
    r.flags_a = a;
    r.comp_defs = nullptr;
    r.comp_count = 0;
    r.flags_b = b;
    r.symbol_list = nullptr;
    r.AttrT_Static_Def::class_word = class_word;
    r.filter_param = 0;
    r.always_one = 1;
    r.query_proc = nullptr;
    r.test_hndl = obj_hndl_null_test;
    r.pre_insert_hndl = obj_hndl_pre_insert;
    r.post_insert_hndl = obj_hndl_post_insert;
    r.present_hndl = obj_hndl_present;
    r.recalc_hndl = obj_hndl_recalc;
    r.enum_hndl = nullptr;
    r.info_hndl = obj_hndl_info;
    r.enum_other_hndl = nullptr;
    r.default_value = AttrC_None_Dbl;
    r.default_text = nullptr;
    r.always_two = 2;
    r.low_limit = AttrC_None_Dbl;
    r.low_limit_kind = AttrC_Limit_None;
    r.high_limit = AttrC_None_Dbl;
    r.high_limit_kind = AttrC_Limit_None;
    r.help_lines[0] = help1;
    r.help_lines[1] = help2;
    for (int i = 2; i < 6; i++)
        r.help_lines[i] = nullptr;
    return r;
}

/* Records several kinds share. */
constexpr R ext_attrs = rec("Extended Attrs.", Ext, 1, 0, 0, "The user's own attributes of the object.");
constexpr R tooltip = rec("tooltip", Str, 5, 3, 0, "Text shown when the pointer rests on the object.")
                          .text("").test(obj_hndl_string_test);
constexpr R user_id = rec("user id", Int, 1, 27, 1, "A number of the user's own choice for the object.")
                          .num(0);
constexpr R doc_file(const char *dflt)
{
    return rec("doc file", Str, 5, 3, 0, "Documentation file that describes the object.")
        .text(dflt).test(obj_hndl_string_test);
}

/* ------------------------------------------------------------------------
** Binding of the network editor's handlers
*/
[[noreturn]] inline void fail(const char *why) { throw why; }

constexpr bool same(const char *a, const char *b) { return std::string_view(a) == b; }

constexpr AttrT_Static_Def &find(AttrT_Static_Def *recs, std::size_t n, const char *name)
{
    for (std::size_t i = 0; i < n; i++)
        if (same(recs[i].name, name))
            return recs[i];
    fail("the set holds no attribute of that name");
}

constexpr const NtT_Handler_Function &binding(const char *handler)
{
    for (const NtT_Handler_Binding &b : NtI_Handler_Bindings)
        if (same(b.handler, handler))
            return b.function;
    fail("a pending slot names a handler NtI_Handler_Bindings does not list");
}

/* Puts fn into the slot when it is bound; a pending slot keeps its default. */
constexpr void slot_bind(AttrT_Static_Def &r, int slot, const NtT_Handler_Function &fn)
{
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
    default:
        fail("unknown slot kind");
    }
}

/* Applies every entry of NtI_Pending_Slots that names the set id. */
constexpr void bind(int set_id, AttrT_Static_Def *recs, std::size_t n)
{
    for (const NtT_Pending_Slot &e : NtI_Pending_Slots) {
        bool named = false; /* the entry lists set_id */
        for (int s : e.sets)
            named = named || s == set_id;
        if (!named)
            continue;
        const NtT_Handler_Function &fn = binding(e.handler);
        for (const char *attr : e.attrs)
            if (attr != nullptr)
                slot_bind(find(recs, n, attr), e.slot, fn);
    }
}

/* A current set: its records with the editor's handlers bound. */
template <std::size_t N>
constexpr std::array<AttrT_Static_Def, N> set(int set_id, const R (&recs)[N])
{
    std::array<AttrT_Static_Def, N> out{};
    for (std::size_t i = 0; i < N; i++)
        out[i] = recs[i];
    bind(set_id, out.data(), N);
    return out;
}

/* ------------------------------------------------------------------------
** Sets of earlier releases
*/
struct Edit {
    enum Op { Drop, Add, Flags, Default } op;
    const char *name;      /* the record changed or dropped */
    int position;          /* Add: position in the derived set */
    AttrT_Static_Def rec;  /* Add: the record */
    int flags_a, flags_b;  /* Flags: new words, -1 keeps one */
    double value;          /* Default: the new default number */
};

constexpr Edit drop(const char *name) { return {Edit::Drop, name, 0, {}, 0, 0, 0}; }
constexpr Edit add(int position, const R &r) { return {Edit::Add, r.name, position, r, 0, 0, 0}; }
constexpr Edit flags_of(const char *name, int a, int b) { return {Edit::Flags, name, 0, {}, a, b, 0}; }
constexpr Edit flag_a(const char *name, int a) { return flags_of(name, a, -1); }
constexpr Edit flag_b(const char *name, int b) { return flags_of(name, -1, b); }
constexpr Edit default_of(const char *name, double v) { return {Edit::Default, name, 0, {}, 0, 0, v}; }

/* The set of release set_id: src with edits applied, M records.  Records
** kept stay in src's order; added ones take their given positions. */
template <std::size_t M, std::size_t N>
constexpr std::array<AttrT_Static_Def, M> derive(int set_id, const std::array<AttrT_Static_Def, N> &src,
                                                 std::initializer_list<Edit> edits)
{
    std::array<AttrT_Static_Def, N> work = src;
    bool dropped[N] = {};
    for (const Edit &e : edits) {
        if (e.op == Edit::Add)
            continue;
        AttrT_Static_Def &r = find(work.data(), N, e.name);
        if (e.op == Edit::Drop)
            dropped[&r - work.data()] = true;
        if (e.op == Edit::Flags && e.flags_a >= 0)
            r.flags_a = e.flags_a;
        if (e.op == Edit::Flags && e.flags_b >= 0)
            r.flags_b = e.flags_b;
        if (e.op == Edit::Default)
            r.default_value = e.value;
    }
    std::array<AttrT_Static_Def, M> out{};
    std::size_t next = 0; /* next record of work to place */
    for (std::size_t i = 0; i < M; i++) {
        bool added = false; /* an added record takes position i */
        for (const Edit &e : edits)
            if (e.op == Edit::Add && e.position == static_cast<int>(i)) {
                out[i] = e.rec;
                added = true;
            }
        if (added)
            continue;
        while (next < N && dropped[next])
            next++;
        if (next == N)
            fail("the derived set is longer than its records");
        out[i] = work[next++];
    }
    while (next < N && dropped[next])
        next++;
    if (next != N)
        fail("the derived set is shorter than its records");
    bind(set_id, out.data(), M);
    return out;
}

} // namespace ntrec

/* ------------------------------------------------------------------------
** Spelling a set out as an exported C array: NT_DEFINE(NtI_..., 14, arr)
** with the literal count.
*/
#define NT_E1(a) a[0]
#define NT_E2(a) NT_E1(a), a[1]
#define NT_E3(a) NT_E2(a), a[2]
#define NT_E4(a) NT_E3(a), a[3]
#define NT_E5(a) NT_E4(a), a[4]
#define NT_E6(a) NT_E5(a), a[5]
#define NT_E7(a) NT_E6(a), a[6]
#define NT_E8(a) NT_E7(a), a[7]
#define NT_E9(a) NT_E8(a), a[8]
#define NT_E10(a) NT_E9(a), a[9]
#define NT_E11(a) NT_E10(a), a[10]
#define NT_E12(a) NT_E11(a), a[11]
#define NT_E13(a) NT_E12(a), a[12]
#define NT_E14(a) NT_E13(a), a[13]
#define NT_E15(a) NT_E14(a), a[14]
#define NT_E16(a) NT_E15(a), a[15]
#define NT_E17(a) NT_E16(a), a[16]
#define NT_E18(a) NT_E17(a), a[17]
#define NT_E19(a) NT_E18(a), a[18]
#define NT_E20(a) NT_E19(a), a[19]
#define NT_E21(a) NT_E20(a), a[20]
#define NT_E22(a) NT_E21(a), a[21]
#define NT_E23(a) NT_E22(a), a[22]
#define NT_E24(a) NT_E23(a), a[23]

#define NT_DEFINE(cname, n, arr)                                   \
    static_assert((arr).size() == (n), #cname ": count differs"); \
    const AttrT_Static_Def cname[n] = {NT_E##n(arr)}

#endif /* ATTR_NET_REC_H */
