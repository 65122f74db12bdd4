// What the tests of the attribute sets share: a set as the object table
// should name it, look-ups in a set, and word-by-word record comparison.
#ifndef ATTR_TEST_UTIL_H
#define ATTR_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "attrtab.h"

namespace attrtest {

/* One set: its object type id, the id of the current set it derives from
** (itself for a current set), arrays, count and count word. */
struct TableSet {
    int id;
    int base;
    const AttrT_Static_Def *sdefs;
    AttrT_Def *defs;
    int count;
    int *unhint;
};

#define ATTR_SET(id, base, name, count)                                                            \
    { id, base, name##_Static_Attr_Def, name##_Attr_Def, count, nullptr }
#define ATTR_SET_U(id, base, name, count)                                                          \
    { id, base, name##_Static_Attr_Def, name##_Attr_Def, count, &name##_Unhint_Attr_Count }

/* The set of object type id id among sets; throws when there is none. */
inline const TableSet &set_in(const std::vector<TableSet> &sets, int id) {
    for (const TableSet &s : sets)
        if (s.id == id) return s;
    throw std::out_of_range("no set " + std::to_string(id));
}

inline int index_of(const TableSet &s, const char *name) {
    for (int i = 0; i < s.count; i++)
        if (std::strcmp(s.sdefs[i].name, name) == 0) return i;
    return -1;
}

inline std::vector<std::string> names_of(const TableSet &s) {
    std::vector<std::string> names;
    for (int i = 0; i < s.count; i++) names.push_back(s.sdefs[i].name);
    return names;
}

inline uint64_t bits(double d) {
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

inline bool same_text(const char *a, const char *b) {
    return (a == nullptr || b == nullptr) ? a == b : std::strcmp(a, b) == 0;
}

inline const char *shown(const char *text) { return text != nullptr ? text : "(null)"; }

/* One telling record of a table and the values of its words. */
constexpr double kNone = AttrC_None_Dbl;

struct RecCase {
    int set;
    int pos;
    const char *name;
    int type;
    const char *units;
    int file; // 0: no typed file
    int a, b, cls;
    double dflt;
    const char *text;
    double low;
    int low_kind;
    double high;
    int high_kind;
    AttrT_Test_Hndl test; // null: the null test, or the test a binding table puts there
};

/* The record at c's position of sdefs holds c's values; the test handler
** is the caller's to check. */
inline void expect_record(const AttrT_Static_Def *sdefs, const RecCase &c) {
    const AttrT_Static_Def &r = sdefs[c.pos];
    EXPECT_STREQ(r.name, c.name);
    EXPECT_EQ(r.type, c.type);
    EXPECT_TRUE(same_text(r.units, c.units)) << shown(r.units);
    EXPECT_EQ(r.file_type, c.file ? c.file : AttrC_No_File_Type);
    EXPECT_EQ(r.flags_a, c.a);
    EXPECT_EQ(r.flags_b, c.b);
    EXPECT_EQ(r.class_word, c.cls);
    EXPECT_EQ(bits(r.default_value), bits(c.dflt));
    EXPECT_TRUE(same_text(r.default_text, c.text)) << shown(r.default_text);
    EXPECT_EQ(bits(r.low_limit), bits(c.low));
    EXPECT_EQ(r.low_limit_kind, c.low_kind);
    EXPECT_EQ(bits(r.high_limit), bits(c.high));
    EXPECT_EQ(r.high_limit_kind, c.high_kind);
}

/* The words every record of a table holds whatever its kind: procedures
** in words 13 to 17 (recalc always obj_hndl_recalc), the fixed words, flag
** and class words among the values a family uses, no flag word B on
** extended attributes and actions, a typed-file kind exactly on typed
** files, "none" doubles as the exact -1e100 with limit kind 0, and a help
** line.  The caller checks the words its family sets apart (compounds,
** symbols, info handlers). */
inline void expect_layout_invariants(const AttrT_Static_Def &r, const std::set<int> &flags_a,
                                     const std::set<int> &flags_b, const std::set<int> &classes) {
    EXPECT_NE(r.test_hndl, nullptr);
    EXPECT_NE(r.pre_insert_hndl, nullptr);
    EXPECT_NE(r.post_insert_hndl, nullptr);
    EXPECT_NE(r.present_hndl, nullptr);
    EXPECT_EQ(r.recalc_hndl, &obj_hndl_recalc);
    EXPECT_NE(r.info_hndl, nullptr);
    EXPECT_EQ(r.filter_param, 0);
    EXPECT_EQ(r.always_one, 1);
    EXPECT_EQ(r.always_two, 2);
    EXPECT_EQ(r.zero_21 | r.zero_24 | r.zero_27 | r.zero_31 | r.zero_35, 0);
    EXPECT_TRUE(flags_a.count(r.flags_a)) << r.flags_a;
    EXPECT_TRUE(flags_b.count(r.flags_b)) << r.flags_b;
    EXPECT_TRUE(classes.count(r.class_word)) << r.class_word;
    if (r.type == AttrC_Extended || r.type == AttrC_Action) {
        EXPECT_EQ(r.flags_b, 0);
    }
    EXPECT_EQ(r.file_type == AttrC_No_File_Type, r.type != AttrC_Typed_File);
    for (double d : {r.default_value, r.low_limit, r.high_limit}) {
        if (d < -1e99) {
            EXPECT_EQ(bits(d), 0xd4b249ad2594c37dull);
        }
    }
    EXPECT_EQ(r.low_limit_kind == AttrC_Limit_None, bits(r.low_limit) == bits(AttrC_None_Dbl));
    EXPECT_EQ(r.high_limit_kind == AttrC_Limit_None, bits(r.high_limit) == bits(AttrC_None_Dbl));
    EXPECT_NE(r.help_lines[0], nullptr);
}

/* Compares two records word by word, flag word B only when asked. */
inline void expect_same_records(const AttrT_Static_Def &a, const AttrT_Static_Def &b,
                                bool with_flags_b) {
    SCOPED_TRACE(a.name);
    EXPECT_STREQ(a.name, b.name);
    EXPECT_TRUE(same_text(a.units, b.units));
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.file_type, b.file_type);
    EXPECT_EQ(a.flags_a, b.flags_a);
    if (with_flags_b) {
        EXPECT_EQ(a.flags_b, b.flags_b);
    }
    EXPECT_EQ(a.comp_defs, b.comp_defs);
    EXPECT_EQ(a.comp_count, b.comp_count);
    EXPECT_TRUE(same_text(a.symbol_list, b.symbol_list));
    EXPECT_EQ(a.class_word, b.class_word);
    EXPECT_EQ(a.query_proc, b.query_proc);
    EXPECT_EQ(a.test_hndl, b.test_hndl);
    EXPECT_EQ(a.pre_insert_hndl, b.pre_insert_hndl);
    EXPECT_EQ(a.post_insert_hndl, b.post_insert_hndl);
    EXPECT_EQ(a.present_hndl, b.present_hndl);
    EXPECT_EQ(a.enum_hndl, b.enum_hndl);
    EXPECT_EQ(a.info_hndl, b.info_hndl);
    EXPECT_EQ(a.enum_other_hndl, b.enum_other_hndl);
    EXPECT_EQ(bits(a.default_value), bits(b.default_value));
    EXPECT_TRUE(same_text(a.default_text, b.default_text));
    EXPECT_EQ(bits(a.low_limit), bits(b.low_limit));
    EXPECT_EQ(a.low_limit_kind, b.low_limit_kind);
    EXPECT_EQ(bits(a.high_limit), bits(b.high_limit));
    EXPECT_EQ(a.high_limit_kind, b.high_limit_kind);
    for (int i = 0; i < 6; i++) EXPECT_TRUE(same_text(a.help_lines[i], b.help_lines[i]));
}

} // namespace attrtest

#endif /* ATTR_TEST_UTIL_H */
