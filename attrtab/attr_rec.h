/*
** Attribute definition tables: how a set of records is written (internal to
** the library).
**
** A set is a list of records made by rec() and its modifiers, each record
** one line of the set's table.  A set of an earlier release is its kind's
** current set with the differences of that release applied (dropped, added
** and changed records).  Both are evaluated at compile time; a mistake (an
** attribute a set does not hold, a wrong count) fails the build.
** ATTR_DEFINE then spells a set out as the exported C array.
**
** Each family of object kinds binds its editor's handlers into the records
** through a header of its own (attr_net_rec.h, attr_node_rec.h).
*/
#ifndef ATTR_REC_H
#define ATTR_REC_H

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "obj.h"

namespace attrrec {

/* ------------------------------------------------------------------------
** Records
*/
/* Type codes under short names, as the sets' tables read. */
constexpr int Int = AttrC_Integer;
constexpr int Dbl = AttrC_Double;
constexpr int Toggle = AttrC_Toggle;
constexpr int SymDbl = AttrC_Symbolic_Double;
constexpr int Str = AttrC_String;
constexpr int Args = AttrC_Distrib_Args;
constexpr int File = AttrC_Typed_File;
constexpr int Icon = AttrC_Icon_Name;
constexpr int Offered = AttrC_Offered;
constexpr int Rows = AttrC_Row_List;
constexpr int Color = AttrC_Color;
constexpr int Action = AttrC_Action;
constexpr int Ext = AttrC_Extended;
constexpr int Comp = AttrC_Compound;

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
    constexpr R num(double v) const {
        R r = *this;
        r.default_value = v;
        return r;
    }
    constexpr R text(const char *t) const {
        R r = *this;
        r.default_text = t;
        return r;
    }
    constexpr R units(const char *u) const {
        R r = *this;
        r.AttrT_Static_Def::units = u;
        return r;
    }
    constexpr R file(int kind) const {
        R r = *this;
        r.file_type = kind;
        return r;
    }
    constexpr R symbols(const char *s) const {
        R r = *this;
        r.symbol_list = s;
        return r;
    }
    constexpr R limits(Limit low, Limit high) const {
        R r = *this;
        r.low_limit = low.value;
        r.low_limit_kind = low.kind;
        r.high_limit = high.value;
        r.high_limit_kind = high.kind;
        return r;
    }
    constexpr R test(AttrT_Test_Hndl t) const {
        R r = *this;
        r.test_hndl = t;
        return r;
    }
    constexpr R pre(AttrT_Pre_Insert_Hndl p) const {
        R r = *this;
        r.pre_insert_hndl = p;
        return r;
    }
    constexpr R post(AttrT_Post_Insert_Hndl p) const {
        R r = *this;
        r.post_insert_hndl = p;
        return r;
    }
    constexpr R info(AttrT_Info_Hndl i) const {
        R r = *this;
        r.info_hndl = i;
        return r;
    }
    /* Compound sub-definitions: the n records of defs (words 5 and 6). */
    constexpr R sub(const AttrT_Static_Def *defs, int n) const {
        R r = *this;
        r.comp_defs = defs;
        r.comp_count = n;
        return r;
    }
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
                const char *help2 = nullptr) {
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
    for (int i = 2; i < 6; i++) r.help_lines[i] = nullptr;
    return r;
}

/* Records of many kinds. */
constexpr R ext_attrs =
    rec("Extended Attrs.", Ext, 1, 0, 0, "The user's own attributes of the object.");
constexpr R doc_file(const char *dflt) {
    return rec("doc file", Str, 5, 3, 0, "Documentation file that describes the object.")
        .text(dflt)
        .test(obj_hndl_string_test);
}

/* ------------------------------------------------------------------------
** Looking records up while a set is built
*/
[[noreturn]] inline void fail(const char *why) { throw why; }

constexpr bool same(const char *a, const char *b) { return std::string_view(a) == b; }

constexpr AttrT_Static_Def &find(AttrT_Static_Def *recs, std::size_t n, const char *name) {
    for (std::size_t i = 0; i < n; i++)
        if (same(recs[i].name, name)) return recs[i];
    fail("the set holds no attribute of that name");
}

/* Calls apply(record, line) for each attribute of each line of lines that
** lists set_id: a line names its attributes in attrs (null-terminated) and
** its sets in sets (object type ids, 0-terminated).  The binding tables of
** the editors are such lines. */
template <class Line, std::size_t K, class Apply>
constexpr void for_each_named(int set_id, AttrT_Static_Def *recs, std::size_t n,
                              const Line (&lines)[K], Apply apply) {
    for (const Line &line : lines) {
        bool named = false; /* the line lists set_id */
        for (int s : line.sets) named = named || s == set_id;
        if (!named) continue;
        for (const char *attr : line.attrs)
            if (attr != nullptr) apply(find(recs, n, attr), line);
    }
}

/* The records of a set, unbound, as an array. */
template <std::size_t N> constexpr std::array<AttrT_Static_Def, N> records(const R (&recs)[N]) {
    std::array<AttrT_Static_Def, N> out{};
    for (std::size_t i = 0; i < N; i++) out[i] = recs[i];
    return out;
}

/* ------------------------------------------------------------------------
** Sets of earlier releases
*/
struct Edit {
    enum Op { Drop, Add, Flags, Default, Replace } op;
    const char *name;     /* the record changed or dropped */
    int position;         /* Add: position in the derived set */
    AttrT_Static_Def rec; /* Add, Replace: the record */
    int flags_a, flags_b; /* Flags: new words, -1 keeps one */
    double value;         /* Default: the new default number */
};

constexpr Edit drop(const char *name) { return {Edit::Drop, name, 0, {}, 0, 0, 0}; }
constexpr Edit add(int position, const R &r) { return {Edit::Add, r.name, position, r, 0, 0, 0}; }
constexpr Edit flags_of(const char *name, int a, int b) {
    return {Edit::Flags, name, 0, {}, a, b, 0};
}
constexpr Edit flag_a(const char *name, int a) { return flags_of(name, a, -1); }
constexpr Edit flag_b(const char *name, int b) { return flags_of(name, -1, b); }
constexpr Edit default_of(const char *name, double v) {
    return {Edit::Default, name, 0, {}, 0, 0, v};
}
/* The record of r's name becomes r, in its place. */
constexpr Edit replace(const R &r) { return {Edit::Replace, r.name, 0, r, 0, 0, 0}; }

/* src with edits applied, M records.  Records kept stay in src's order;
** added ones take their given positions. */
template <std::size_t M, std::size_t N> constexpr std::array<AttrT_Static_Def, M>
edited(const std::array<AttrT_Static_Def, N> &src, std::initializer_list<Edit> edits) {
    std::array<AttrT_Static_Def, N> work = src;
    bool dropped[N] = {};
    for (const Edit &e : edits) {
        if (e.op == Edit::Add) continue;
        AttrT_Static_Def &r = find(work.data(), N, e.name);
        if (e.op == Edit::Drop) dropped[&r - work.data()] = true;
        if (e.op == Edit::Flags && e.flags_a >= 0) r.flags_a = e.flags_a;
        if (e.op == Edit::Flags && e.flags_b >= 0) r.flags_b = e.flags_b;
        if (e.op == Edit::Default) r.default_value = e.value;
        if (e.op == Edit::Replace) r = e.rec;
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
        if (added) continue;
        while (next < N && dropped[next]) next++;
        if (next == N) fail("the derived set is longer than its records");
        out[i] = work[next++];
    }
    while (next < N && dropped[next]) next++;
    if (next != N) fail("the derived set is shorter than its records");
    return out;
}

} // namespace attrrec

/* ------------------------------------------------------------------------
** Spelling a set out as an exported C array: ATTR_DEFINE(NtI_..., 14, arr)
** with the literal count.
*/
#define ATTR_E1(a) a[0]
#define ATTR_E2(a) ATTR_E1(a), a[1]
#define ATTR_E3(a) ATTR_E2(a), a[2]
#define ATTR_E4(a) ATTR_E3(a), a[3]
#define ATTR_E5(a) ATTR_E4(a), a[4]
#define ATTR_E6(a) ATTR_E5(a), a[5]
#define ATTR_E7(a) ATTR_E6(a), a[6]
#define ATTR_E8(a) ATTR_E7(a), a[7]
#define ATTR_E9(a) ATTR_E8(a), a[8]
#define ATTR_E10(a) ATTR_E9(a), a[9]
#define ATTR_E11(a) ATTR_E10(a), a[10]
#define ATTR_E12(a) ATTR_E11(a), a[11]
#define ATTR_E13(a) ATTR_E12(a), a[12]
#define ATTR_E14(a) ATTR_E13(a), a[13]
#define ATTR_E15(a) ATTR_E14(a), a[14]
#define ATTR_E16(a) ATTR_E15(a), a[15]
#define ATTR_E17(a) ATTR_E16(a), a[16]
#define ATTR_E18(a) ATTR_E17(a), a[17]
#define ATTR_E19(a) ATTR_E18(a), a[18]
#define ATTR_E20(a) ATTR_E19(a), a[19]
#define ATTR_E21(a) ATTR_E20(a), a[20]
#define ATTR_E22(a) ATTR_E21(a), a[21]
#define ATTR_E23(a) ATTR_E22(a), a[22]
#define ATTR_E24(a) ATTR_E23(a), a[23]

#define ATTR_DEFINE(cname, n, arr)                                                                 \
    static_assert((arr).size() == (n), #cname ": count differs");                                  \
    const AttrT_Static_Def cname[n] = {ATTR_E##n(arr)}

#endif /* ATTR_REC_H */
