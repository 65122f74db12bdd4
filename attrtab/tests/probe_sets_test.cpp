// The probe sets: every row of the object table names its set with its
// count, the records keep the layout every table holds, telling records
// hold their values, and each set of an earlier release is its kind's
// current set less what that release lacked, with its differences.
#include <algorithm>

#include "attr_probe_pending.h"
#include "attr_test_util.h"

namespace {

using namespace attrtest;

// Arguments are the row in the object table, the row of the kind's current set, the stem of the
// array names and the record count. A current set names itself as base. The counts agree with the
// differences tested further down: set 70 has base 48 with 24 records, lacks six of them and so
// has 18.
const std::vector<TableSet> kSets = {
    ATTR_SET(43, 43, PbI_Aprobe, 13),        ATTR_SET(44, 44, PbI_Capb, 13),
    ATTR_SET(45, 45, PbI_Cprobe, 21),        ATTR_SET(46, 46, PbI_Gspb, 20),
    ATTR_SET(47, 47, PbI_Probe_Link, 23),    ATTR_SET(48, 48, PbI_Probe_Node, 24),
    ATTR_SET(49, 49, PbI_Sapb, 5),           ATTR_SET(50, 50, PbI_Stanpb, 22),
    ATTR_SET(61, 50, PbI_Stanpb30, 18),      ATTR_SET(65, 46, PbI_Gspb40A, 11),
    ATTR_SET(66, 46, PbI_Gspb50A, 13),       ATTR_SET(67, 46, PbI_Gspb50J, 14),
    ATTR_SET(68, 48, PbI_Probe_Node40A, 15), ATTR_SET(69, 48, PbI_Probe_Node50A, 17),
    ATTR_SET(70, 48, PbI_Probe_Node50J, 18), ATTR_SET(71, 47, PbI_Probe_Link40A, 14),
    ATTR_SET(72, 47, PbI_Probe_Link50A, 15), ATTR_SET(73, 47, PbI_Probe_Link50J, 17),
    ATTR_SET(74, 50, PbI_Stanpb40A, 20),     ATTR_SET(75, 50, PbI_Stanpb50A, 21),
    ATTR_SET(79, 45, PbI_Cprobe51A, 19),
};

// The count is checked by two routes, the row's own field and obj_attr_def_count_get, so a lookup
// that disagrees with the table is caught.
TEST(ProbeSets, ObjectTableRowsNameEverySetWithItsCount) {
    for (const TableSet &s : kSets) {
        const AttrT_Object_Row &row = ZorI_Object_Table[s.id];
        // The checks below carry no message of their own; the trace adds the row number to each
        // failure in this pass.
        SCOPED_TRACE("row " + std::to_string(s.id));
        EXPECT_EQ(row.static_defs, s.sdefs);
        EXPECT_EQ(row.defs, s.defs);
        EXPECT_EQ(row.count, s.count);
        EXPECT_EQ(row.type_id, s.id);
        EXPECT_EQ(obj_attr_def_count_get(s.id), s.count);
    }
}

TEST(ProbeSets, EveryRecordKeepsTheLayoutInvariants) {
    for (const TableSet &s : kSets)
        for (int i = 0; i < s.count; i++) {
            // Set id and record name together are needed here, because names such as "doc file"
            // occur in several sets.
            SCOPED_TRACE(std::to_string(s.id) + " " + s.sdefs[i].name);
            expect_layout_invariants(s.sdefs[i], {1, 5}, {3}, {0, 1, 3, 5});
        }
}

TEST(ProbeSets, TellingRecordsHoldTheirValues) {
    // A large finite number, not the IEEE infinity; it is the expected default of "vector stop".
    const double inf = 1e100;
    // Each case starts with the set's row, the record's index in that set and its name. In set 48,
    // record 20, "threshold percent", has default 90 and limits 0 to 100, both inclusive. kNone
    // stands for no number and differs from 0: "vector start" of set 79 has a real default of 0
    // and a lower limit of 0, but kNone as its upper limit.
    const RecCase cases[] = {
        {48, 0, "name", AttrC_String, nullptr, 0, 1, 3, 1, kNone, "pb", kNone, 0, kNone, 0, {}},
        {48,
         5,
         "draw style",
         AttrC_Offered,
         nullptr,
         0,
         1,
         3,
         1,
         3,
         "linear",
         kNone,
         0,
         kNone,
         0,
         {}},
        {48,
         11,
         "vector stop",
         AttrC_Double,
         "sec.",
         0,
         1,
         3,
         1,
         inf,
         nullptr,
         kNone,
         0,
         kNone,
         0,
         {}},
        {48,
         17,
         "doc file",
         AttrC_String,
         nullptr,
         0,
         5,
         3,
         0,
         kNone,
         "pb_node_stat_probe",
         kNone,
         0,
         kNone,
         0,
         {}},
        {48,
         20,
         "threshold percent",
         AttrC_Double,
         "",
         0,
         1,
         3,
         1,
         90,
         nullptr,
         0,
         AttrC_Limit_Inclusive,
         100,
         AttrC_Limit_Inclusive,
         {}},
        {47,
         3,
         "channel",
         AttrC_Offered,
         nullptr,
         0,
         1,
         3,
         1,
         kNone,
         nullptr,
         kNone,
         0,
         kNone,
         0,
         {}},
        {45,
         20,
         "doc file",
         AttrC_String,
         nullptr,
         0,
         1,
         3,
         0,
         kNone,
         "pb_coupled_stat_probe",
         kNone,
         0,
         kNone,
         0,
         {}},
        {43, 0, "name", AttrC_String, nullptr, 0, 1, 3, 5, kNone, "apb", kNone, 0, kNone, 0, {}},
        {43,
         10,
         "window width",
         AttrC_Integer,
         "pixels",
         0,
         1,
         3,
         1,
         500,
         nullptr,
         100,
         AttrC_Limit_Inclusive,
         kNone,
         0,
         {}},
        {50,
         16,
         "background color",
         AttrC_Color,
         nullptr,
         0,
         1,
         3,
         0,
         42,
         nullptr,
         kNone,
         0,
         kNone,
         0,
         {}},
        {50,
         20,
         "trace style",
         AttrC_Offered,
         nullptr,
         0,
         1,
         3,
         5,
         3,
         "linear",
         kNone,
         0,
         kNone,
         0,
         {}},
        /* Release 5.0J: "draw style" a plain text without default. */
        {70,
         5,
         "draw style",
         AttrC_String,
         nullptr,
         0,
         1,
         3,
         1,
         kNone,
         nullptr,
         kNone,
         0,
         kNone,
         0,
         {}},
        {70,
         17,
         "doc file",
         AttrC_String,
         nullptr,
         0,
         1,
         3,
         0,
         kNone,
         "pb_node_stat_probe",
         kNone,
         0,
         kNone,
         0,
         {}},
        /* Release 5.1A: captures from time 0 on, doc file flag word A 5. */
        {79,
         8,
         "vector start",
         AttrC_Double,
         "sec.",
         0,
         1,
         3,
         1,
         0,
         nullptr,
         0,
         AttrC_Limit_Inclusive,
         kNone,
         0,
         {}},
        {79,
         4,
         "submodule",
         AttrC_Offered,
         nullptr,
         0,
         1,
         3,
         1,
         kNone,
         nullptr,
         kNone,
         0,
         kNone,
         0,
         {}},
        {79,
         18,
         "doc file",
         AttrC_String,
         nullptr,
         0,
         5,
         3,
         0,
         kNone,
         "pb_coupled_stat_probe",
         kNone,
         0,
         kNone,
         0,
         {}},
        /* Release 3.0: a panel colour, no graph attributes. */
        {61,
         12,
         "panel color",
         AttrC_Color,
         nullptr,
         0,
         1,
         3,
         0,
         5,
         nullptr,
         kNone,
         0,
         kNone,
         0,
         {}},
        {61,
         11,
         "panel height",
         AttrC_Integer,
         "pixels",
         0,
         1,
         3,
         1,
         304,
         nullptr,
         kNone,
         0,
         kNone,
         0,
         {}},
        {75,
         18,
         "trace color",
         AttrC_Color,
         nullptr,
         0,
         1,
         3,
         0,
         63,
         nullptr,
         kNone,
         0,
         kNone,
         0,
         {}},
    };
    for (const RecCase &c : cases) {
        // The trace is put up before the lookup and comparison, so their failures name the case.
        SCOPED_TRACE(std::to_string(c.set) + " " + c.name);
        // The set is found by its row number, not by its place in kSets, so the order of that list
        // is free.
        expect_record(set_in(kSets, c.set).sdefs, c);
    }
    // The test handler follows the record's type in its release: "draw style" is a string in set
    // 70 and takes the string test, though it is an offered value in set 48.
    EXPECT_EQ(set_in(kSets, 70).sdefs[5].test_hndl, &obj_hndl_string_test);
    EXPECT_EQ(set_in(kSets, 79).sdefs[8].test_hndl, &obj_hndl_null_test);
    EXPECT_EQ(set_in(kSets, 48).sdefs[10].test_hndl, &obj_hndl_dposeq_test);
}

// Expected names are computed from the current set rather than written out, so an attribute added
// to a current set must also be added to its earlier sets or to their lists here. Names and order
// alone are compared; values are left to the cases above.
TEST(ProbeSets, EarlierSetsAreTheCurrentLessWhatTheirReleaseLacked) {
    // These six are absent from the earlier node, link and "Gspb" sets, whatever else each one
    // lacks. For set 67 they are the whole difference: 20 less 6 is 14.
    const std::vector<std::string> threshold = {"threshold comparison",
                                                "threshold value",
                                                "threshold percent",
                                                "tag",
                                                "low bound",
                                                "high bound"};
    // Takes its first list by value, so the insertion grows a copy and threshold stays at six
    // names for the rows that follow.
    auto with = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        int id;
        // Used only for membership, so the order is free. A name the base set does not have
        // changes nothing in the expected list.
        std::vector<std::string> lacks;
    } cases[] = {
        {70, threshold},
        {69, with(threshold, {"draw style"})},
        {68, with(threshold, {"draw style", "group", "doc file"})},
        {73, threshold},
        {72, with(threshold, {"draw style", "group"})},
        {71, with(threshold, {"draw style", "group", "doc file"})},
        {67, threshold},
        {66, with(threshold, {"draw style"})},
        {65, with(threshold, {"draw style", "group", "doc file"})},
        {79, {"draw style", "group"}},
        {75, {"group"}},
        {74, {"group", "doc file"}},
    };
    for (const Case &c : cases) {
        const TableSet &s = set_in(kSets, c.id);
        std::vector<std::string> expect;
        // Walks the base in its own order, and the vectors are then compared element by element,
        // so a moved name fails as well as a missing or extra one. Set 74, for example, takes the
        // 22 names of set 50, drops "group" and "doc file" and expects the other 20.
        for (const std::string &n : names_of(set_in(kSets, s.base)))
            if (std::find(c.lacks.begin(), c.lacks.end(), n) == c.lacks.end()) expect.push_back(n);
        EXPECT_EQ(names_of(s), expect) << c.id;
    }
    // Set 61 has no entry in the cases above, so two telling facts are checked directly. Index 12
    // is within its 18 names.
    std::vector<std::string> r30 = names_of(set_in(kSets, 61));
    EXPECT_EQ(r30[12], "panel color");
    EXPECT_EQ(std::count(r30.begin(), r30.end(), "zone number"), 0);
}

// Ties the slot bindings to the tables: a binding that names an attribute one of its sets does not
// hold fails, with the handler and the set's row printed. Each id listed must also be in kSets,
// where the lookup is done.
TEST(ProbeBindings, EveryNamedAttributeIsInEachSetTheLineLists) {
    for (const NdT_Slot_Binding &line : PbI_Slot_Bindings)
        for (int id : line.sets) {
            // Zero ends the list of sets. It cannot be mistaken for a probe set, as row 0 of the
            // object table is the simulation set.
            if (id == 0) break;
            for (const char *attr : line.attrs)
                if (attr) {
                    // Null entries in attrs are skipped rather than ending the walk, so a name
                    // after a gap is still checked. Index 0 is a valid find, hence the comparison
                    // with 0 and not a test for non-zero.
                    EXPECT_GE(index_of(set_in(kSets, id), attr), 0) << line.handler << " " << id;
                }
        }
}

} // namespace
