// The node model attribute sets: the object table rows, record invariants,
// telling records, compounds and their rows, symbol maps, the queue of
// release 3.0, the handler binding table, the name tables, and objects made
// from the built definitions.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "attr_node_rec.h"
#include "attr_test_util.h"
#include "nt.h"
#include "yarhdl.h"
#include "yarutl_node.h"

namespace {

using namespace attrtest;

// The list most tests here loop over, and the one set_of searches. The first number of an entry is
// the id a test asks for: set_of(60) gives the queue of release 3.0 and set_of(24) the current
// one. The last number is the count of records the set must have, so adding an attribute to a set
// means raising it here, as well as any position or order list below that names that set.
const std::vector<TableSet> kSets = {
    ATTR_SET(11, 11, NdI_Ant, 10),       ATTR_SET(12, 12, NdI_Assoc, 6),
    ATTR_SET(13, 13, NdI_Burx, 6),       ATTR_SET(14, 14, NdI_Burxch, 2),
    ATTR_SET(15, 15, NdI_Butx, 5),       ATTR_SET(16, 16, NdI_Butxch, 2),
    ATTR_SET(17, 17, NdI_Cgen, 14),      ATTR_SET(18, 18, NdI_Igen, 13),
    ATTR_SET_U(19, 19, NdI_Proc, 12),    ATTR_SET(20, 20, NdI_Ptrx, 6),
    ATTR_SET(21, 21, NdI_Ptrxch, 2),     ATTR_SET(22, 22, NdI_Pttx, 5),
    ATTR_SET(23, 23, NdI_Pttxch, 2),     ATTR_SET_U(24, 24, NdI_Queue, 13),
    ATTR_SET(25, 25, NdI_Rarx, 16),      ATTR_SET(26, 26, NdI_Rarxch, 6),
    ATTR_SET(27, 27, NdI_Ratx, 12),      ATTR_SET(28, 28, NdI_Ratxch, 6),
    ATTR_SET(29, 29, NdI_Stat, 17),      ATTR_SET(30, 30, NdI_Strm, 10),
    ATTR_SET(31, 31, NdI_Subq, 2),       ATTR_SET_U(32, 32, NdI_Esys, 15),
    ATTR_SET_U(60, 24, NdI_Queue30, 12),
};

// Looks a set up by its id, not by its place in kSets; entry 0 has id 11.
const TableSet &set_of(int id) { return set_in(kSets, id); }

// Finds a record by its attribute name, so callers do not depend on its position. It returns a
// reference and so has no value to give for a missing name, and the fatal ASSERT macros work only
// in functions returning void. It therefore throws; GoogleTest reports the exception as a failure
// of the running test, with the name and set in its text.
const AttrT_Static_Def &rec_of(int id, const char *name) {
    const TableSet &s = set_of(id);
    int i = index_of(s, name);
    if (i < 0) throw std::out_of_range(std::string("no ") + name + " in set " + std::to_string(id));
    return s.sdefs[i];
}

/* The object type ids of the module kinds 0 to 11. */
const int kModuleIds[NdC_Module_Kind_Count] = {19, 24, 18, 17, 22, 20, 15, 13, 27, 25, 11, 32};

// ---------------------------------------------------------------------------
// The object table
// ---------------------------------------------------------------------------

TEST(NodeSets, ObjectTableRowsNameEverySetWithItsCount) {
    // The ids 11 to 32 are 22 sets and id 60 makes 23. The fixed number keeps the loops over kSets
    // from passing quietly after an entry was dropped.
    ASSERT_EQ(kSets.size(), 23u);
    for (const TableSet &s : kSets) {
        // The object table is indexed by the type id itself, which is why type_id below must equal
        // the index used here.
        const AttrT_Object_Row &row = ZorI_Object_Table[s.id];
        SCOPED_TRACE("row " + std::to_string(s.id));
        // The arrays are compared by address: the row has to refer to the very arrays of the set,
        // and a copy with equal contents would fail. The same goes for unhint_count, which points
        // to the word that the build test further down reads through s.unhint.
        EXPECT_EQ(row.static_defs, s.sdefs);
        EXPECT_EQ(row.defs, s.defs);
        EXPECT_EQ(row.count, s.count);
        EXPECT_EQ(row.unhint_count, s.unhint);
        EXPECT_EQ(row.type_id, s.id);
        EXPECT_EQ(row.format_flag, 0);
        // The object library finds the row by its type id.
        EXPECT_EQ(obj_attr_def_array_get(s.id), s.defs);
        EXPECT_EQ(obj_attr_def_count_get(s.id), s.count);
    }
}

// ---------------------------------------------------------------------------
// Invariants of every record
// ---------------------------------------------------------------------------

TEST(NodeSets, EveryRecordKeepsTheLayoutInvariants) {
    // The values accepted for the two flag words and the class word over all 23 sets. A record
    // that needs a new combination fails here until its value is added to the matching set.
    const std::set<int> flags_a = {1, 5, 33}, flags_b = {0, 3, 11, 19, 27},
                        classes = {0, 1, 3, 4, 5};
    for (const TableSet &s : kSets) {
        // Starts empty for each set, because the same name may occur in several sets ("name" opens
        // every module set) but not twice in one.
        std::set<std::string> seen;
        for (int i = 0; i < s.count; i++) {
            const AttrT_Static_Def &r = s.sdefs[i];
            SCOPED_TRACE("set " + std::to_string(s.id) + " #" + std::to_string(i));
            // Fatal, because the name goes into a std::string on the next line, which must not be
            // built from a null pointer.
            ASSERT_NE(r.name, nullptr);
            // insert gives false in second when the name is already present. Names must be unique
            // within a set since attributes are looked up by name, here through rec_of and at run
            // time through obj_attr_obtain_by_name; with two equal names a lookup could not tell
            // which record is meant.
            EXPECT_TRUE(seen.insert(r.name).second) << r.name << " twice";
            expect_layout_invariants(r, flags_a, flags_b, classes);
            EXPECT_EQ(r.enum_other_hndl, nullptr);
            // Sub-definitions exactly on the compounds, two records each;
            // the compounds' information comes from the handler library.
            EXPECT_EQ(r.comp_defs != nullptr, r.type == AttrC_Compound);
            // The two records are "count" and "list", in that order;
            // EachCompoundPointsToItsRowKind checks their contents. Other types must have 0, to
            // agree with their null comp_defs.
            EXPECT_EQ(r.comp_count, r.type == AttrC_Compound ? 2 : 0);
            // Compounds are left out here because their information handler depends on the row
            // kind; kCompCases names the one expected for each.
            if (r.type != AttrC_Compound) {
                EXPECT_EQ(r.info_hndl, &obj_hndl_info);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Telling records, field by field
// ---------------------------------------------------------------------------

const RecCase kRecCases[] = {
    {19, 0, "name", AttrC_String, nullptr, 0, 1, 3, 1, kNone, "p", kNone, 0, kNone, 0, nullptr},
    {19, 1, "process model", AttrC_Typed_File, nullptr, 9, 1, 3, 3, kNone, "sink", kNone, 0, kNone,
     0, nullptr},
    {19, 2, "intrpt interval", AttrC_Symbolic_Double, "sec.", 0, 1, 27, 1, kNone, nullptr, kNone, 0,
     kNone, 0, obj_hndl_dpos_test},
    {19, 7, "priority", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, -32767, 1, 32767, 1,
     nullptr},
    {19, 11, "doc file", AttrC_String, nullptr, 0, 1, 19, 0, kNone, "nd_module", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {24, 0, "name", AttrC_String, nullptr, 0, 1, 3, 5, kNone, "p", kNone, 0, kNone, 0, nullptr},
    {24, 1, "process model", AttrC_Typed_File, nullptr, 9, 1, 3, 3, kNone, "pc_fifo", kNone, 0,
     kNone, 0, nullptr},
    {24, 2, "subqueue", AttrC_Compound, nullptr, 0, 1, 27, 1, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {18, 2, "interarrival args", AttrC_Distrib_Args, nullptr, 0, 1, 11, 1, kNone, "1.0", kNone, 0,
     kNone, 0, nullptr},
    {18, 7, "packet format", AttrC_Typed_File, nullptr, 64, 1, 11, 1, kNone, "NONE", kNone, 0,
     kNone, 0, nullptr},
    {18, 9, "stop time", AttrC_Double, "sec.", 0, 1, 11, 1, 1e100, nullptr, 0, 1, kNone, 0,
     nullptr},
    {18, 12, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nd_ideal_generator", kNone, 0,
     kNone, 0, obj_hndl_string_test},
    {17, 5, "field (0) pdf", AttrC_Typed_File, nullptr, 18, 1, 11, 1, kNone, "constant", kNone, 0,
     kNone, 0, nullptr},
    {17, 8, "clock cycle", AttrC_Double, "sec.", 0, 1, 11, 1, 1, nullptr, 0, 2, kNone, 0, nullptr},
    {22, 1, "channel", AttrC_Compound, nullptr, 0, 1, 11, 4, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {20, 2, "ecc threshold", AttrC_Double, "err/bit", 0, 1, 11, 0, 0, nullptr, 0, 1, 1, 1, nullptr},
    {13, 2, "ecc threshold", AttrC_Double, "err/bit", 0, 1, 11, 5, 0, nullptr, 0, 1, 1, 1, nullptr},
    {27, 2, "modulation", AttrC_Typed_File, nullptr, 21, 1, 11, 1, kNone, "bpsk", kNone, 0, kNone,
     0, nullptr},
    {27, 3, "rxgroup model", AttrC_Typed_File, nullptr, 10, 1, 3, 1, kNone, "dra_rxgroup", kNone, 0,
     kNone, 0, nullptr},
    {25, 3, "noise figure", AttrC_Double, nullptr, 0, 1, 11, 1, 1, nullptr, 1, 1, 1e100, 1,
     nullptr},
    {25, 12, "ecc model", AttrC_Typed_File, nullptr, 10, 1, 3, 1, kNone, "dra_ecc", kNone, 0, kNone,
     0, nullptr},
    {11, 1, "pattern", AttrC_Typed_File, nullptr, 17, 1, 11, 1, kNone, "isotropic", kNone, 0, kNone,
     0, nullptr},
    {11, 3, "pointing ref. theta", AttrC_Double, "deg.", 0, 1, 11, 1, 180, nullptr, 0, 1, 360, 1,
     nullptr},
    {11, 4, "target latitude", AttrC_Double, "deg.", 0, 1, 11, 1, 0, nullptr, -180, 1, 180, 1,
     nullptr},
    {11, 6, "target altitude", AttrC_Double, "m", 0, 1, 11, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {11, 7, "icon name", AttrC_Icon_Name, nullptr, 0, 1, 3, 1, kNone, "antenna", kNone, 0, kNone, 0,
     nullptr},
    {32, 0, "name", AttrC_String, nullptr, 0, 1, 3, 1, kNone, "v", kNone, 0, kNone, 0, nullptr},
    {32, 2, "esys model", AttrC_Typed_File, nullptr, 57, 1, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {32, 4, "edit process model", AttrC_Action, nullptr, 0, 33, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {31, 0, "bit capacity", AttrC_Double, "bits", 0, 1, 27, 1, 1e100, nullptr, 0, 1, kNone, 0,
     obj_hndl_dposeq_test},
    {23, 0, "data rate", AttrC_Double, "bps", 0, 1, 27, 1, 1024, nullptr, 0, 2, kNone, 0,
     obj_hndl_dpos_test},
    {14, 1, "packet formats", AttrC_String, nullptr, 0, 1, 19, 1, kNone,
     "all formatted,unformatted", kNone, 0, kNone, 0, obj_hndl_string_test},
    {28, 0, "data rate", AttrC_Double, "bps", 0, 1, 27, 1, 1024, nullptr, 0, 2, kNone, 0,
     obj_hndl_dpos_no_unspec_test},
    {28, 3, "min frequency", AttrC_Double, "MHz", 0, 1, 27, 1, 30, nullptr, 0, 1, kNone, 0,
     obj_hndl_dposeq_test},
    {28, 5, "power", AttrC_Double, "W", 0, 1, 27, 1, 100, nullptr, 0, 1, kNone, 0,
     obj_hndl_dposeq_test},
    {26, 2, "bandwidth", AttrC_Double, "kHz", 0, 1, 27, 1, 10, nullptr, 0, 2, kNone, 0,
     obj_hndl_dpos_test},
    {26, 5, "processing gain", AttrC_Symbolic_Double, "dB", 0, 1, 27, 1, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {30, 1, "src stream", AttrC_Offered, nullptr, 0, 1, 3, 1, 0, "0", kNone, 0, kNone, 0, nullptr},
    {30, 4, "delay", AttrC_Double, "sec.", 0, 1, 11, 1, 0, nullptr, kNone, 0, kNone, 0,
     obj_hndl_dposeq_test},
    {30, 5, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 3, nullptr, kNone, 0, kNone, 0, nullptr},
    {30, 6, "Align Path", AttrC_Action, nullptr, 0, 1, 0, 5, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {29, 2, "src stat", AttrC_Offered, nullptr, 0, 1, 3, 1, kNone, "", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {29, 3, "dest stat", AttrC_Offered, nullptr, 0, 1, 3, 1, kNone, "instat [0]", kNone, 0, kNone,
     0, nullptr},
    {29, 6, "rising edge trigger", AttrC_Toggle, nullptr, 0, 1, 11, 1, 1, nullptr, kNone, 0, kNone,
     0, nullptr},
    {29, 11, "high threshold trigger", AttrC_Symbolic_Double, nullptr, 0, 1, 11, 1, kNone, nullptr,
     kNone, 0, kNone, 0, nullptr},
    {29, 12, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 48, nullptr, kNone, 0, kNone, 0, nullptr},
    {12, 1, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 56, nullptr, kNone, 0, kNone, 0, nullptr},
    {12, 5, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nd_association", kNone, 0, kNone,
     0, obj_hndl_string_test},
    // The queue of release 3.0: its "subqueue" has flag word B 11.
    {60, 2, "subqueue", AttrC_Compound, nullptr, 0, 1, 11, 1, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
};

/* The node editor's handler a line of the binding table puts into the
** test slot of attr in set id, or null when no line names it. */
const NdT_Slot_Binding *test_binding(int id, const char *attr) {
    for (const NdT_Slot_Binding &b : NdI_Slot_Bindings) {
        // A line for another slot kind may name the same set and attribute, so the kind has to be
        // tested first.
        if (b.slot != NdC_Slot_Test) continue;
        bool listed = false;
        // The whole array is scanned, including the zeros that fill it up after the last set. They
        // cannot match, as no set in kRecCases has the id 0.
        for (int s : b.sets) listed = listed || s == id;
        for (const char *a : b.attrs)
            if (listed && a != nullptr && std::strcmp(a, attr) == 0) return &b;
    }
    // Null tells the caller that the record's test handler is not set by the binding table, so the
    // expectation has to come from the case itself.
    return nullptr;
}

// Compares the records picked in kRecCases with their listed values. A case addresses its record
// by set and position, so inserting an attribute in the middle of a set shifts the positions of
// all later cases of that set. The test slot is checked apart from the other fields, because its
// expected value has two sources.
TEST(NodeSets, TellingRecordsHoldTheirValues) {
    for (const RecCase &c : kRecCases) {
        const TableSet &s = set_of(c.set);
        SCOPED_TRACE("set " + std::to_string(c.set) + " #" + std::to_string(c.pos) + " " + c.name);
        // Fatal, because the position is used as an index right after; a case past the end of its
        // set would read outside the array. It ends the whole test, so later cases are not checked
        // until this one is right.
        ASSERT_LT(c.pos, s.count);
        expect_record(s.sdefs, c);
        const AttrT_Static_Def &r = s.sdefs[c.pos];
        // A line of the binding table takes precedence over the test column of the case, so the
        // cases need not name the node editor's handlers. This check shows just that the record
        // and the table agree; whether the table holds the right function is checked by the
        // NodeBindings tests.
        if (const NdT_Slot_Binding *b = test_binding(c.set, c.name)) {
            EXPECT_EQ(r.test_hndl, b->function.test) << b->handler;
        } else {
            // A null in the test column stands for the library's obj_hndl_null_test, not for an
            // empty slot. "priority" of set 19 is such a case as long as no binding line names it.
            EXPECT_EQ(r.test_hndl, c.test ? c.test : &obj_hndl_null_test);
        }
    }
}

// Checks the first record and the last three of each module set. The cases stand in the order of
// the module kinds, as kModuleIds and NdI_Module_Name_Table do: kind 2 gives id 18, the name "g",
// the icon "ideal_gen" and the trace text "ideal generator". A new kind needs an entry at the same
// place in all of them.
TEST(NodeSets, ModuleKindsDefaultNamesIconsAndDocumentation) {
    struct Case {
        const char *name, *icon, *doc;
    };
    const Case cases[NdC_Module_Kind_Count] = {
        {"p", "processor", "nd_module"},          {"p", "queue", "nd_module"},
        {"g", "ideal_gen", "nd_ideal_generator"}, {"g", "clocked_gen", "nd_clocked_generator"},
        {"pt", "pt_tx", "nd_ptp_transmitter"},    {"pr", "pt_rx", "nd_ptp_receiver"},
        {"bt", "bu_tx", "nd_bus_transmitter"},    {"br", "bu_rx", "nd_bus_receiver"},
        {"rt", "ra_tx", "nd_radio_transmitter"},  {"rr", "ra_rx", "nd_radio_receiver"},
        {"a", "antenna", "nd_antenna"},           {"v", "esys_module", "nd_module"},
    };
    // kind indexes kModuleIds, cases and the name table together, so a swap in one of them shows
    // up as a wrong name or icon.
    for (int kind = 0; kind < NdC_Module_Kind_Count; kind++) {
        const TableSet &s = set_of(kModuleIds[kind]);
        SCOPED_TRACE(NdI_Module_Name_Table[kind]);
        EXPECT_STREQ(s.sdefs[0].name, "name");
        EXPECT_STREQ(s.sdefs[0].default_text, cases[kind].name);
        // Every module set ends with its icon, the user's attributes and
        // the documentation file.
        ASSERT_GE(s.count, 3);
        // Counted from the end because the sets differ in length. With 12 records the processor
        // has its icon name at 9 and its doc file at 11; with 10 records the antenna has them at 7
        // and 9.
        EXPECT_STREQ(s.sdefs[s.count - 3].name, "icon name");
        EXPECT_STREQ(s.sdefs[s.count - 3].default_text, cases[kind].icon);
        EXPECT_STREQ(s.sdefs[s.count - 2].name, "Extended Attrs.");
        EXPECT_STREQ(s.sdefs[s.count - 1].name, "doc file");
        EXPECT_STREQ(s.sdefs[s.count - 1].default_text, cases[kind].doc);
    }
}

// Compares the full name lists of eight sets, so a missing, additional or moved attribute fails
// alike. Sets 26 and 28 share their first five names and differ in the last, "processing gain"
// against "power". In set 32 "esys model" and "subqueue" come between "process model" and "edit
// process model", which puts "intrpt interval" at 5 instead of the 2 it has in set 19.
TEST(NodeSets, AttributesInTheirOrder) {
    const std::map<int, std::vector<std::string>> cases = {
        {19,
         {"name", "process model", "intrpt interval", "begsim intrpt", "endsim intrpt",
          "failure intrpts", "recovery intrpts", "priority", "super priority", "icon name",
          "Extended Attrs.", "doc file"}},
        {32,
         {"name", "process model", "esys model", "subqueue", "edit process model",
          "intrpt interval", "begsim intrpt", "endsim intrpt", "failure intrpts",
          "recovery intrpts", "priority", "super priority", "icon name", "Extended Attrs.",
          "doc file"}},
        {25,
         {"name", "channel", "modulation", "noise figure", "ecc threshold", "ragain model",
          "power model", "bkgnoise model", "inoise model", "snr model", "ber model", "error model",
          "ecc model", "icon name", "Extended Attrs.", "doc file"}},
        {27,
         {"name", "channel", "modulation", "rxgroup model", "txdel model", "closure model",
          "chanmatch model", "tagain model", "propdel model", "icon name", "Extended Attrs.",
          "doc file"}},
        {29,
         {"name", "submodule", "src stat", "dest stat", "intrpt method", "delay",
          "rising edge trigger", "falling edge trigger", "repeated value trigger",
          "zero crossing trigger", "low threshold trigger", "high threshold trigger", "color",
          "Align Path", "Redefine Path", "Extended Attrs.", "doc file"}},
        {30,
         {"name", "src stream", "dest stream", "intrpt method", "delay", "color", "Align Path",
          "Redefine Path", "Extended Attrs.", "doc file"}},
        {26,
         {"data rate", "packet formats", "bandwidth", "min frequency", "spreading code",
          "processing gain"}},
        {28,
         {"data rate", "packet formats", "bandwidth", "min frequency", "spreading code", "power"}},
    };
    // A non-fatal check, so one run reports every set whose order is wrong.
    for (const auto &[id, names] : cases) EXPECT_EQ(names_of(set_of(id)), names) << "set " << id;
}

// ---------------------------------------------------------------------------
// Compounds and their rows
// ---------------------------------------------------------------------------

struct CompCase {
    int set;                      // the module set holding the compound
    const char *attr;             // "subqueue" or "channel"
    const AttrT_Static_Def *comp; // its compound array
    const AttrT_Static_Def *rows; // the row kind's set
    int row_id;                   // the row kind's object type id
    int row_count;                // records of a row
    AttrT_Info_Hndl info;         // the row kind's information handler
    AttrT_Test_Hndl count_test;   // the test of "count"
};

// The three sets with a "subqueue" share one compound array and one row set, so a change to the
// subqueue rows reaches the queue, the release 3.0 queue and set 32 at once. Each "channel" has
// arrays of its own. The last column differs with reason: a subqueue count has the null test and
// may be 0, while a channel count has obj_hndl_ipos_test and refuses 0.
const CompCase kCompCases[] = {
    {24, "subqueue", NdI_Subq_Static_Comp_Attr_Def, NdI_Subq_Static_Attr_Def, 31, 2,
     nd_hndl_subq_info, obj_hndl_null_test},
    {60, "subqueue", NdI_Subq_Static_Comp_Attr_Def, NdI_Subq_Static_Attr_Def, 31, 2,
     nd_hndl_subq_info, obj_hndl_null_test},
    {32, "subqueue", NdI_Subq_Static_Comp_Attr_Def, NdI_Subq_Static_Attr_Def, 31, 2,
     nd_hndl_subq_info, obj_hndl_null_test},
    {22, "channel", NdI_Pttxch_Static_Comp_Attr_Def, NdI_Pttxch_Static_Attr_Def, 23, 2,
     nd_hndl_pttxch_info, obj_hndl_ipos_test},
    {20, "channel", NdI_Ptrxch_Static_Comp_Attr_Def, NdI_Ptrxch_Static_Attr_Def, 21, 2,
     nd_hndl_ptrxch_info, obj_hndl_ipos_test},
    {15, "channel", NdI_Butxch_Static_Comp_Attr_Def, NdI_Butxch_Static_Attr_Def, 16, 2,
     nd_hndl_butxch_info, obj_hndl_ipos_test},
    {13, "channel", NdI_Burxch_Static_Comp_Attr_Def, NdI_Burxch_Static_Attr_Def, 14, 2,
     nd_hndl_burxch_info, obj_hndl_ipos_test},
    {27, "channel", NdI_Ratxch_Static_Comp_Attr_Def, NdI_Ratxch_Static_Attr_Def, 28, 6,
     nd_hndl_ratxch_info, obj_hndl_ipos_test},
    {25, "channel", NdI_Rarxch_Static_Comp_Attr_Def, NdI_Rarxch_Static_Attr_Def, 26, 6,
     nd_hndl_rarxch_info, obj_hndl_ipos_test},
};

// Follows the chain from a compound record to its two sub-records and on to the row set: comp_defs
// of the compound leads to "count" and "list", and comp_defs of "list" leads to the records of one
// row. The compounds are counted first, so a new one cannot be added without a case in kCompCases.
TEST(NodeCompounds, EachCompoundPointsToItsRowKind) {
    int compounds = 0; /* compound records over all node sets */
    for (const TableSet &s : kSets)
        for (int i = 0; i < s.count; i++) compounds += s.sdefs[i].type == AttrC_Compound;
    // Sets 13, 15, 20, 22, 24, 25, 27, 32 and 60 hold one compound each, which makes nine. This
    // number, the size of kCompCases and the table itself change together.
    EXPECT_EQ(compounds, 9);
    ASSERT_EQ(std::size(kCompCases), 9u);
    for (const CompCase &c : kCompCases) {
        SCOPED_TRACE("set " + std::to_string(c.set) + " " + c.attr);
        const AttrT_Static_Def &r = rec_of(c.set, c.attr);
        EXPECT_EQ(r.type, AttrC_Compound);
        // An address comparison: sets with the same row kind have to share the compound array
        // instead of holding equal copies.
        EXPECT_EQ(r.comp_defs, c.comp);
        EXPECT_EQ(r.comp_count, NdC_Comp_Attr_Count);
        EXPECT_EQ(r.post_insert_hndl, &obj_comp_attr_post_insert);
        EXPECT_EQ(r.info_hndl, c.info);
        EXPECT_EQ(r.test_hndl, &obj_hndl_null_test);

        // The order is fixed, the count first and the row list second. The names and types checked
        // below would both fail if the two were swapped.
        const AttrT_Static_Def &count = c.comp[0], &list = c.comp[1];
        EXPECT_STREQ(count.name, "count");
        EXPECT_EQ(count.type, AttrC_Integer);
        EXPECT_EQ(count.class_word, AttrC_Class_Count);
        // The default of 1 is what gives a new object one row, as
        // BuiltRowsShareTheRowKindsRunTimeDefinitions sees it: row 0 exists and row 1 is null.
        EXPECT_EQ(count.default_value, 1.0);
        EXPECT_EQ(count.test_hndl, c.count_test);
        EXPECT_EQ(count.post_insert_hndl, &obj_hndl_count_post_insert);
        EXPECT_EQ(count.info_hndl, &obj_hndl_info);
        EXPECT_EQ(count.comp_defs, nullptr);
        EXPECT_STREQ(list.name, "list");
        EXPECT_EQ(list.type, AttrC_Row_List);
        // The last link of the chain. The list refers to the same static array that the object
        // table holds under row_id, so a row made through a compound and an object made from that
        // table row have the same attributes.
        EXPECT_EQ(list.comp_defs, c.rows);
        EXPECT_EQ(list.comp_count, c.row_count);
        // The list carries the same information handler as the compound, so asking for information
        // on either one gives the same text; CompoundInformationListsTheRows calls both.
        EXPECT_EQ(list.info_hndl, c.info);
        EXPECT_EQ(list.post_insert_hndl, &obj_hndl_post_insert);

        // The row kind's set is the object table row of its id.
        EXPECT_EQ(ZorI_Object_Table[c.row_id].static_defs, c.rows);
        // The count is stored in two places, in the list record and in the object table row, and
        // both are checked against row_count. Adding an attribute to a row kind means changing
        // both.
        EXPECT_EQ(ZorI_Object_Table[c.row_id].count, c.row_count);
    }
}

// Does for built objects what the test above does for the static records: makes a queue and a
// radio receiver with their defaults and looks at the rows they got.
TEST(NodeCompounds, BuiltRowsShareTheRowKindsRunTimeDefinitions) {
    // A queue's subqueue rows and a radio receiver's channel rows are made
    // from the run-time arrays of rows 31 and 26.
    const struct {
        int id;
        const char *attr;
        AttrT_Def *row_defs;
        int row_count;
    } cases[] = {{24, "subqueue", NdI_Subq_Attr_Def, 2}, {25, "channel", NdI_Rarxch_Attr_Def, 6}};
    for (const auto &c : cases) {
        ObjT_Object *obj = nullptr;
        ASSERT_EQ(obj_object_create(nullptr, obj_attr_def_array_get(c.id),
                                    obj_attr_def_count_get(c.id), &obj),
                  1);
        ObjT_Attr *attr = nullptr;
        ASSERT_EQ(obj_attr_obtain_by_name(obj, c.attr, &attr), 1);
        // Rows are numbered from 0, and asking for one past the last gives null, not an error.
        // That is used below to show that exactly one row was made.
        ObjT_Object *row = obj_comp_attr_row_get(attr, 0);
        ASSERT_NE(row, nullptr) << "one row by default";
        EXPECT_EQ(obj_comp_attr_row_get(attr, 1), nullptr);
        // The row points to the set's own run-time array. All rows of a kind share these
        // definitions, so code that changes one through a row changes it for the others as well.
        EXPECT_EQ(row->defs, c.row_defs);
        EXPECT_EQ(row->count, c.row_count);
        // The row belongs to obj and is not destroyed on its own; row and attr must not be used
        // after this.
        obj_object_destroy(obj);
    }
}

// ---------------------------------------------------------------------------
// Symbol maps
// ---------------------------------------------------------------------------

TEST(NodeSets, EverySymbolListMapsItsNamesInOrder) {
    // Three names, so the values 0, 1 and 2. The string is shared by the failure and recovery
    // attributes of sets 19, 24, 60 and 32, eight of the eleven entries below.
    const std::string intrpts = "disabled,local only,network wide";
    const std::map<std::pair<int, std::string>, std::string> lists = {
        {{19, "failure intrpts"}, intrpts},
        {{19, "recovery intrpts"}, intrpts},
        {{24, "failure intrpts"}, intrpts},
        {{24, "recovery intrpts"}, intrpts},
        {{60, "failure intrpts"}, intrpts},
        {{60, "recovery intrpts"}, intrpts},
        {{32, "failure intrpts"}, intrpts},
        {{32, "recovery intrpts"}, intrpts},
        {{26, "processing gain"}, "channel bw/dr"},
        {{30, "intrpt method"}, "forced,scheduled,quiet"},
        {{29, "intrpt method"}, "forced,scheduled"},
    };
    // Closes the check from the other side. A record whose symbols are not in the table fails at
    // the lookup, while an entry whose record has no symbols, or is gone, fails only because found
    // stays below the size of the table.
    size_t found = 0; /* records with a symbol list */
    for (const TableSet &s : kSets) {
        for (int i = 0; i < s.count; i++) {
            const AttrT_Static_Def &r = s.sdefs[i];
            if (r.symbol_list == nullptr) continue;
            found++;
            auto it = lists.find({s.id, r.name});
            // Fatal, because the entry is read right after through the iterator, which must not be
            // the end of the map.
            ASSERT_NE(it, lists.end()) << "set " << s.id << " " << r.name << " has symbols";
            EXPECT_EQ(std::string(r.symbol_list), it->second);
            // The i-th name is the value i in the built definition.
            AttrT_Def *def = obj_attr_def_find(obj_attr_def_array_get(s.id), s.count, r.name);
            ASSERT_NE(def, nullptr);
            std::vector<std::string> names;
            // Cuts the list at its commas. For "forced,scheduled,quiet", 22 characters long, p
            // takes the values 0, 7 and 17; the last search finds no comma, so q becomes 22 and p
            // then 23, which ends the loop. A list without a comma, such as "channel bw/dr", gives
            // one name.
            for (size_t p = 0, q; p <= it->second.size(); p = q + 1) {
                q = it->second.find(',', p);
                if (q == std::string::npos) q = it->second.size();
                names.push_back(it->second.substr(p, q - p));
            }
            for (int v = 0; v < static_cast<int>(names.size()); v++) {
                // Starts at -1, so a call that reports success without writing a value cannot pass
                // for the first symbol, whose value is 0.
                int value = -1;
                EXPECT_EQ(obj_attr_symbol_to_value(def, names[v].c_str(), &value), 1) << names[v];
                EXPECT_EQ(value, v) << names[v];
                // The way back from value to name must give the same name, so both directions are
                // checked for each symbol.
                EXPECT_STREQ(obj_attr_value_to_symbol(def, v), names[v].c_str());
            }
            // The first value past the end has no name: for the interrupt lists that is 3, and the
            // answer has to be null.
            EXPECT_EQ(obj_attr_value_to_symbol(def, static_cast<int>(names.size())), nullptr);
        }
    }
    EXPECT_EQ(found, lists.size());
}

// ---------------------------------------------------------------------------
// The queue of release 3.0
// ---------------------------------------------------------------------------

TEST(NodeSets, Release30QueueLacksTheDocFileAndHoldsSubqueuesInFlagWord11) {
    // The old set is compared with the current one record by record at equal positions. This works
    // because the one missing attribute, "doc file", is the last of set 24, so nothing before it
    // is shifted. An attribute added to the current queue alone would break this test, as the old
    // set stays at 12 records.
    const TableSet &old = set_of(60), &cur = set_of(24);
    // Fatal, since the loop below indexes both arrays with the same i and relies on the old set
    // being the shorter one.
    ASSERT_EQ(old.count, cur.count - 1);
    EXPECT_EQ(index_of(old, "doc file"), -1);
    for (int i = 0; i < old.count; i++) {
        // The "subqueue" record is found by name in the current set, and the same position is then
        // read in the old one. Its flag words 27 and 11 differ by 16, that is, in a single bit.
        bool subqueue = std::strcmp(cur.sdefs[i].name, "subqueue") == 0;
        if (subqueue) {
            EXPECT_EQ(cur.sdefs[i].flags_b, 27);
            EXPECT_EQ(old.sdefs[i].flags_b, 11);
        }
        // The last argument is false for "subqueue" alone, the one record whose second flag word
        // is expected to differ; its two values were checked just above.
        expect_same_records(old.sdefs[i], cur.sdefs[i], !subqueue);
    }
}

// ---------------------------------------------------------------------------
// The handler binding table
// ---------------------------------------------------------------------------

/* The slot of kind slot of r. */
const void *slot_of(const AttrT_Static_Def &r, int slot) {
    // The slots have different function types, so they are cast to plain pointers that the tests
    // can compare with one another and with a result of dlsym. An empty slot comes back as null.
    switch (slot) {
    case NdC_Slot_Query: return (const void *)r.query_proc;
    case NdC_Slot_Test: return (const void *)r.test_hndl;
    case NdC_Slot_Pre_Insert: return (const void *)r.pre_insert_hndl;
    case NdC_Slot_Post_Insert: return (const void *)r.post_insert_hndl;
    case NdC_Slot_Present: return (const void *)r.present_hndl;
    case NdC_Slot_Enum: return (const void *)r.enum_hndl;
    }
    // Needed because null alone would not be noticed: for an unknown kind slot_of gives null for
    // the record and for function_of too, and the two would compare equal. A new slot kind needs
    // its case above.
    ADD_FAILURE() << "slot kind " << slot;
    return nullptr;
}

/* The function a line of the binding table puts into its slots, as the
** node sets' binder puts it into a blank record. */
const void *function_of(const NdT_Slot_Binding &b) {
    // The record starts with all its slots null, so what is read back can only come from the
    // binder. If the binder wrote to a slot other than the one the line names, the result would be
    // null.
    AttrT_Static_Def r{};
    ndrec::slot_bind(r, b);
    return slot_of(r, b.slot);
}

/* The object library's default of a slot kind. */
const void *slot_default(int slot) {
    // The query and enumerate kinds have no default function, so their untouched slot is null.
    switch (slot) {
    case NdC_Slot_Test: return (const void *)&obj_hndl_null_test;
    case NdC_Slot_Pre_Insert: return (const void *)&obj_hndl_pre_insert;
    case NdC_Slot_Post_Insert: return (const void *)&obj_hndl_post_insert;
    case NdC_Slot_Present: return (const void *)&obj_hndl_present;
    default: return nullptr; /* query and enumerate */
    }
}

// Walks every line of the binding table over its sets and attributes, and compares the function in
// the record with the one the line binds. The count per set then catches lines that lost or gained
// a set or an attribute, which the comparison alone would not show.
TEST(NodeBindings, EveryListedSlotHoldsItsLinesFunctionAndEachSetItsCount) {
    std::map<int, int> slots; /* slots bound per set */
    for (const NdT_Slot_Binding &b : NdI_Slot_Bindings) {
        for (int id : b.sets) {
            // The list of sets ends at the first 0 and the list of attributes at the first null,
            // so nothing may be placed after those marks.
            if (id == 0) break;
            for (const char *attr : b.attrs) {
                if (attr == nullptr) break;
                // Every attribute of a line must exist in every set of that line; otherwise rec_of
                // throws and the test ends. If two lines bound different functions to the same
                // slot, one of the two comparisons would fail here.
                EXPECT_EQ(slot_of(rec_of(id, attr), b.slot), function_of(b))
                    << b.handler << " in " << attr << " of set " << id;
                // Counts slots, not attributes: "packet formats" in set 26 has a query and a
                // present function and so counts 2.
                slots[id]++;
            }
        }
    }
    // Names and icons of every module; process models; the external
    // system's model and action; the connections' names, ports, ends,
    // colours and path actions; the channels' packet formats.
    const std::map<int, int> expected = {
        {11, 5}, {13, 5}, {15, 5}, {17, 5}, {18, 5},  {20, 5}, {22, 5}, {25, 5},
        {27, 5}, {19, 7}, {24, 7}, {60, 7}, {32, 10}, {30, 8}, {29, 8}, {12, 4},
        {14, 2}, {16, 2}, {21, 2}, {23, 2}, {26, 2},  {28, 2},
    };
    // Compares whole maps, so a set without bindings must be absent. Set 31, the subqueue rows, is
    // the one set of kSets not listed, and a line that names it would add a key and fail here.
    EXPECT_EQ(slots, expected);
}

// Ties the names written in the binding table to real functions, by looking each name up in the
// running process. Together with the test above this covers the whole path: the name gives the
// exported function, the table line holds that function, and the record's slot holds it too.
TEST(NodeBindings, TheTableNamesEveryNodeEditorHandlerOnceAndHoldsTheExportOfItsName) {
    const std::set<std::string> node_handlers = {
        "ndsp_hndl_name_test",
        "ndsp_hndl_name_pre_insert",
        "ndsp_hndl_name_post_insert",
        "ndsp_hndl_icon_pre_insert",
        "ndsp_hndl_icon_post_insert",
        "ndsp_hndl_model_test",
        "ndsp_hndl_prmodel_post_insert",
        "ndsp_hndl_esys_model_test",
        "ndsp_hndl_esys_model_post_insert",
        "ndsp_hndl_esys_editproc",
        "ndsp_hndl_submodule_enum",
        "ndsp_hndl_stat_query",
        "ndsp_hndl_stat_enum",
        "ndsp_hndl_stat_pre_insert",
        "ndsp_hndl_strm_src_enum",
        "ndsp_hndl_strm_src_present",
        "ndsp_hndl_strm_dest_present",
        "ndsp_hndl_conn_color_set",
        "ndsp_hndl_conn_align",
        "ndsp_hndl_conn_redefine",
    };
    // Serves two checks: a failed insert shows a handler with two lines, and the finished set is
    // compared with the expected names at the end. A handler used in several sets therefore has to
    // list them in one line.
    std::set<std::string> named;
    for (const NdT_Slot_Binding &b : NdI_Slot_Bindings) {
        EXPECT_TRUE(named.insert(b.handler).second) << b.handler << " twice";
        // The prefix is 10 characters long. The two handlers starting with "nt_" are skipped here;
        // ChannelPacketFormatsTakeTheNetworkEditorsDialog checks their functions.
        if (std::strncmp(b.handler, "ndsp_hndl_", 10) != 0) continue;
        // Each line holds the node editor's export of that name; the
        // statistic query, which comes with the statistic dialogs, holds
        // the default of its slot kind until then.
        if (std::strcmp(b.handler, "ndsp_hndl_stat_query") == 0) {
            // Once this handler gets a function of its own, the comparison fails, and the special
            // case has to go so that the handler is looked up like the others.
            EXPECT_EQ(function_of(b), slot_default(b.slot)) << b.handler;
            continue;
        }
        // RTLD_DEFAULT searches the symbols visible to the whole process. The lookup goes by the
        // plain name, so it finds a handler only if that has C linkage and is in a dynamic symbol
        // table; a static or hidden function gives null even though it is linked in.
        void *exported = dlsym(RTLD_DEFAULT, b.handler);
        // Checked separately, because a line holding a null function would otherwise compare equal
        // to a failed lookup.
        EXPECT_NE(exported, nullptr) << b.handler;
        EXPECT_EQ(function_of(b), exported) << b.handler;
    }
    std::set<std::string> expected = node_handlers;
    // The 20 node editor handlers and these two make 22 names. The sets are compared as a whole,
    // so a handler missing from the table and one not listed here both fail.
    expected.insert({"nt_attr_pkfmt_query_proc", "nt_attr_pkfmt_present"});
    EXPECT_EQ(named, expected);
}

TEST(NodeBindings, ChannelPacketFormatsTakeTheNetworkEditorsDialog) {
    // The six channel row kinds, in the order of the module kinds 4 to 9 that hold them. The
    // binding covers two slots, query and present; the test slot stays with the object library's
    // string test.
    for (int id : {23, 21, 16, 14, 28, 26}) {
        const AttrT_Static_Def &r = rec_of(id, "packet formats");
        EXPECT_EQ(r.query_proc, &nt_attr_pkfmt_query_proc) << id;
        EXPECT_EQ(r.present_hndl, &nt_attr_pkfmt_present) << id;
        EXPECT_EQ(r.test_hndl, &obj_hndl_string_test) << id;
    }
}

// ---------------------------------------------------------------------------
// Name tables
// ---------------------------------------------------------------------------

TEST(NodeNameTables, ModuleKindsTheirNamesAndRows) {
    // The cases are indexed by module kind. For a kind without rows the submodule name is an empty
    // string and not null, its count is 0 and its definitions are null. Set 32 does hold a
    // "subqueue" compound, but its kind, "esys entity", is entered here without rows, so code that
    // needs those rows cannot find them through these tables.
    const struct {
        const char *name, *submodule;
        int row_id; // -1: no rows
    } cases[NdC_Module_Kind_Count] = {
        {"processor", "", -1},
        {"queue", "subqueue", 31},
        {"ideal generator", "", -1},
        {"clocked generator", "", -1},
        {"pt-to-pt transmitter", "channel", 23},
        {"pt-to-pt receiver", "channel", 21},
        {"bus transmitter", "channel", 16},
        {"bus receiver", "channel", 14},
        {"radio transmitter", "channel", 28},
        {"radio receiver", "channel", 26},
        {"antenna", "", -1},
        {"esys entity", "", -1},
    };
    for (int kind = 0; kind < NdC_Module_Kind_Count; kind++) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        EXPECT_STREQ(NdI_Module_Name_Table[kind], cases[kind].name);
        EXPECT_STREQ(NdI_Submodule_Name_Table[kind], cases[kind].submodule);
        if (cases[kind].row_id < 0) {
            EXPECT_EQ(NdI_Submodule_Attr_Count_Table[kind], 0);
            EXPECT_EQ(NdI_Submodule_Attr_Def_Table[kind], nullptr);
        } else {
            // The table entries must be the same array and count that the object library gives for
            // the row id, for example row 31 with 2 records for the queue.
            EXPECT_EQ(NdI_Submodule_Attr_Count_Table[kind],
                      obj_attr_def_count_get(cases[kind].row_id));
            EXPECT_EQ(NdI_Submodule_Attr_Def_Table[kind],
                      obj_attr_def_array_get(cases[kind].row_id));
        }
    }
}

TEST(NodeNameTables, ConnectionKindsEndWithANullEntry) {
    // names and ids are indexed by connection kind and need an entry for each; the loop runs to
    // NdC_Connection_Kind_Count, not to the size of these arrays.
    const char *names[] = {"packet stream", "statistic wire", "logical tx/rx association"};
    const int ids[] = {30, 29, 12};
    for (int kind = 0; kind < NdC_Connection_Kind_Count; kind++) {
        EXPECT_STREQ(NdI_Connection_Name_Table[kind], names[kind]);
        EXPECT_EQ(NdI_Connection_Attr_Def_Table[kind], obj_attr_def_array_get(ids[kind]));
        EXPECT_EQ(NdI_Connection_Attr_Count_Table[kind], obj_attr_def_count_get(ids[kind]));
    }
    // The name and definition tables have one entry more than there are kinds, and that entry is
    // null, so they can be walked without knowing the count.
    EXPECT_EQ(NdI_Connection_Name_Table[NdC_Connection_Kind_Count], nullptr);
    EXPECT_EQ(NdI_Connection_Attr_Def_Table[NdC_Connection_Kind_Count], nullptr);
}

// ---------------------------------------------------------------------------
// Objects made from the built definitions
// ---------------------------------------------------------------------------

TEST(NodeObjects, EveryNodeSetBuildsAndItsCountWordIsWritten) {
    // Making an object has to work for each set, the row kinds included, without a parent or any
    // values given.
    for (const TableSet &s : kSets) {
        ObjT_Object *obj = nullptr;
        ASSERT_EQ(obj_object_create(nullptr, obj_attr_def_array_get(s.id), s.count, &obj), 1)
            << s.id;
        obj_object_destroy(obj);
        // Read after the object is destroyed: the word belongs to the set and not to the object.
        // Where the set gives its address, the word is also read directly, to show that the
        // library's function and the set's own variable agree.
        EXPECT_EQ(obj_attr_def_unhint_count_get(s.id), s.count) << s.id;
        if (s.unhint != nullptr) {
            EXPECT_EQ(*s.unhint, s.count) << s.id;
        }
    }
}

TEST(NodeObjects, ProcessorDefaultsSymbolsAndLimits) {
    ObjT_Object *obj = nullptr;
    ASSERT_EQ(obj_object_create(nullptr, obj_attr_def_array_get(19), NdC_Proc_Attr_Count, &obj), 1);
    char text[OBJC_TEXT_SIZE];
    ASSERT_EQ(obj_attr_get(nullptr, obj, "process model", text), 1);
    EXPECT_STREQ(text, "sink");
    // Starts at -1 so that the expected 0 must have been written by the call. The attribute is
    // read here as a number, while the next one is set and read as text; a symbolic attribute
    // takes both forms.
    int failures = -1;
    ASSERT_EQ(obj_attr_get(nullptr, obj, "failure intrpts", &failures), 1);
    EXPECT_EQ(failures, 0); /* "disabled" */
    ObjT_Attr *attr = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(obj, "recovery intrpts", &attr), 1);
    EXPECT_EQ(obj_attr_value_set(nullptr, obj, attr, 0, ObjC_Set_Test, "network wide"), 1);
    ASSERT_EQ(obj_attr_value_get(nullptr, attr, text), 1);
    EXPECT_STREQ(text, "network wide");
    // The limits come from the "priority" record, -32767 to 32767 with both ends allowed. The
    // lower limit is one above the smallest 16-bit value, so -32768 is refused just like 32768. A
    // refused value gives -1.
    EXPECT_EQ(obj_attr_set_int(obj, "priority", ObjC_Set_Test, 32767), 1);
    EXPECT_EQ(obj_attr_set_int(obj, "priority", ObjC_Set_Test, 32768), -1);
    EXPECT_EQ(obj_attr_set_int(obj, "priority", ObjC_Set_Test, -32768), -1);
    obj_object_destroy(obj);
}

TEST(NodeObjects, ChannelCountsAreTestedAndRowsFollowThem) {
    ObjT_Object *obj = nullptr;
    ASSERT_EQ(obj_object_create(nullptr, obj_attr_def_array_get(27), NdC_Ratx_Attr_Count, &obj), 1);
    // A channel count must be positive; a subqueue count may be 0.
    EXPECT_EQ(obj_attr_set_int(obj, "channel.count", ObjC_Set_Test | ObjC_Set_Insert, 0), -1);
    // Raises the count from the default 1 to 2, which makes the row "channel [1]" that the next
    // lines use. Without this step that path would name no row.
    EXPECT_EQ(obj_attr_set_int(obj, "channel.count", ObjC_Set_Test | ObjC_Set_Insert, 2), 1);
    double power = 0;
    ASSERT_EQ(obj_attr_get(nullptr, obj, "channel [1].power", &power), 1);
    // The new row has the default of "power" in set 28, so rows added later start with the same
    // values as the first.
    EXPECT_EQ(power, 100.0);
    // The radio data rate may not be left unspecified.
    EXPECT_EQ(obj_attr_set_dbl(obj, "channel [1].data rate", ObjC_Set_Test, ObjC_Unspec_Dbl), -1);
    obj_object_destroy(obj);

    // obj is used again for a second object; the first was destroyed above, so nothing is lost
    // when the pointer is overwritten.
    ASSERT_EQ(obj_object_create(nullptr, obj_attr_def_array_get(24), NdC_Queue_Attr_Count, &obj),
              1);
    // The 0 that was refused for the channels passes here, because "count" of the subqueues has
    // the null test.
    EXPECT_EQ(obj_attr_set_int(obj, "subqueue.count", ObjC_Set_Test | ObjC_Set_Insert, 0), 1);
    ObjT_Attr *subqueue = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(obj, "subqueue", &subqueue), 1);
    // With a count of 0 even the default row is gone, so code that walks the rows must cope with
    // null at index 0.
    EXPECT_EQ(obj_comp_attr_row_get(subqueue, 0), nullptr);
    obj_object_destroy(obj);
}

TEST(NodeObjects, CompoundInformationListsTheRows) {
    ObjT_Object *obj = nullptr;
    ASSERT_EQ(obj_object_create(nullptr, obj_attr_def_array_get(24), NdC_Queue_Attr_Count, &obj),
              1);
    ASSERT_EQ(obj_attr_set_int(obj, "subqueue.count", ObjC_Set_Test | ObjC_Set_Insert, 2), 1);
    // Changes a single value in the second row, so the text below shows a default row and a
    // changed row side by side.
    ASSERT_EQ(obj_attr_set_dbl(obj, "subqueue [1].pk capacity", ObjC_Set_Test, 50.0), 1);
    ObjT_Attr *subqueue = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(obj, "subqueue", &subqueue), 1);
    // The handler the record names, on the compound and on its row list.
    ObjT_Attr *list_attr = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(obj, "subqueue.list", &list_attr), 1);
    // The handler is taken from the static record and called directly, once for the compound and
    // once for its row list; both must give the same lines.
    for (ObjT_Attr *attr : {subqueue, list_attr}) {
        KelT_Textlist *lines = Kel_Textlist_Create();
        attr->def->sdef->info_hndl(obj, attr, lines);
        int n = Kel_Textlist_Count(lines);
        // Fatal, since the lines are then read from n - 3 on, which would be negative for a
        // shorter list. The handler may put other lines first, so the three expected ones are
        // counted from the end: the heading and one for each of the two rows.
        ASSERT_GE(n, 3);
        EXPECT_STREQ(Kel_Textlist_Line_Get(lines, n - 3), "Subqueues: 2");
        EXPECT_STREQ(Kel_Textlist_Line_Get(lines, n - 2),
                     "subqueue [0]: bit capacity = 1e+100 bits, pk capacity = 1e+100 pks");
        EXPECT_STREQ(Kel_Textlist_Line_Get(lines, n - 1),
                     "subqueue [1]: bit capacity = 1e+100 bits, pk capacity = 50 pks");
        // Each pass makes its own list and destroys it here, after the last line has been
        // compared, as the strings are read from the list.
        Kel_Textlist_Destroy(lines);
    }
    obj_object_destroy(obj);
}

TEST(NodeObjects, NodeModelFileKeepsSubqueuesAndRadioChannels) {
    // The model utilities make modules from the object table rows, and the
    // node model file carries their compound rows through a round trip.
    NdT_Model *model = nd_model_create();
    ASSERT_NE(model, nullptr);
    NdT_Module *queue = nd_module_alloc(NdC_Module_Queue, "q_0");
    NdT_Module *radio = nd_module_alloc(NdC_Module_Ratx, "rt_0");
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(radio, nullptr);
    // The module's attribute object uses the shared run-time array of its set, the same one the
    // object table names.
    EXPECT_EQ(queue->attr_obj->defs, NdI_Queue_Attr_Def);
    EXPECT_EQ(radio->attr_obj->defs, NdI_Ratx_Attr_Def);
    // The count has to be raised before "subqueue [2]" is set, as a new queue has one row. The
    // radio needs no such step, because its "channel [0]" exists by default.
    ASSERT_EQ(
        obj_attr_set_int(queue->attr_obj, "subqueue.count", ObjC_Set_Test | ObjC_Set_Insert, 3), 1);
    ASSERT_EQ(obj_attr_set_dbl(queue->attr_obj, "subqueue [2].pk capacity", ObjC_Set_Test, 16.0),
              1);
    ASSERT_EQ(obj_attr_set_dbl(radio->attr_obj, "channel [0].power", ObjC_Set_Test, 2.5), 1);
    // The modules go into the model here and are not destroyed one by one; the test ends with
    // nd_model_destroy alone.
    ASSERT_EQ(nd_module_add(model, queue), 1);
    ASSERT_EQ(nd_module_add(model, radio), 1);
    size_t size = 0;
    char *text = nd_model_file_text(model, &size);
    ASSERT_NE(text, nullptr);

    NdT_Model *back = nd_model_create();
    ASSERT_NE(back, nullptr);
    // Despite its name this call does not end the model: back is filled by the read that follows
    // and released by nd_model_destroy at the end.
    nd_model_free(back);
    ASSERT_EQ(nd_model_file_text_read(back, text, size, "round trip"), 1);
    // The text was made by nd_model_file_text and is released by the caller, here as soon as it
    // has been read.
    Kel_Free_Memory(text);
    // The modules are found again by kind and name in the second model, so the values checked
    // below come from the text and not from the objects set above.
    NdT_Module *q = nd_module_find_by_name(back, NdC_Module_Queue, "q_0");
    NdT_Module *r = nd_module_find_by_name(back, NdC_Module_Ratx, "rt_0");
    ASSERT_NE(q, nullptr);
    ASSERT_NE(r, nullptr);
    int count = 0;
    ASSERT_EQ(obj_attr_get(nullptr, q->attr_obj, "subqueue.count", &count), 1);
    // All three values differ from their defaults: 3 against 1 row, 16 against a capacity of
    // 1e100, and 2.5 against a power of 100. A value lost on the way would therefore show as its
    // default.
    EXPECT_EQ(count, 3);
    double pk = 0, power = 0;
    ASSERT_EQ(obj_attr_get(nullptr, q->attr_obj, "subqueue [2].pk capacity", &pk), 1);
    // 16 and 2.5 are exact in binary and short in decimal, so they can be compared for equality
    // after passing through text.
    EXPECT_EQ(pk, 16.0);
    ASSERT_EQ(obj_attr_get(nullptr, r->attr_obj, "channel [0].power", &power), 1);
    EXPECT_EQ(power, 2.5);
    nd_model_destroy(back);
    nd_model_destroy(model);
}

} // namespace
