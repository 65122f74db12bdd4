// The network attribute sets: counts, record invariants, telling records,
// the sets of earlier releases, the pending handler slots, and objects made
// from the built definitions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "attr_net_pending.h"
#include "attr_test_util.h"

namespace {

using namespace attrtest;
using NetSet = TableSet;

// An entry gives the set's id, the id of its base set, the prefix of its table names and its
// record count. Sets 33 to 42 name themselves as base, and the later entries name one of those
// ten: 76 has base 35 and holds 13 records against the 19 of set 35. The base ties an old set to
// the handler slots listed for the current one and gives the release 60K comparison its partner,
// so a wrong base changes what several tests below expect.
const std::vector<NetSet> kSets = {
    ATTR_SET_U(33, 33, NtI_Bus, 22),          ATTR_SET_U(34, 34, NtI_Node_Fix, 14),
    ATTR_SET_U(35, 35, NtI_Node_Mob, 19),     ATTR_SET_U(36, 36, NtI_Node_Sat, 18),
    ATTR_SET_U(37, 37, NtI_Ptdup, 24),        ATTR_SET_U(38, 38, NtI_Ptsimp, 22),
    ATTR_SET(39, 39, NtI_Subnet_Fix, 14),     ATTR_SET(40, 40, NtI_Subnet_Mob, 20),
    ATTR_SET(41, 41, NtI_Subnet_Sat, 19),     ATTR_SET_U(42, 42, NtI_Tap, 13),
    ATTR_SET(62, 39, NtI_Subnet_Fix40, 14),   ATTR_SET(63, 40, NtI_Subnet_Mob40, 20),
    ATTR_SET(64, 41, NtI_Subnet_Sat40, 18),   ATTR_SET_U(76, 35, NtI_Node_Mob35, 13),
    ATTR_SET_U(77, 39, NtI_Subnet_Fix35, 15), ATTR_SET_U(78, 36, NtI_Node_Sat35, 14),
    ATTR_SET_U(80, 36, NtI_Node_Sat51A, 16),  ATTR_SET(81, 41, NtI_Subnet_Sat51A, 18),
    ATTR_SET_U(82, 33, NtI_Bus60C, 20),       ATTR_SET_U(83, 34, NtI_Node_Fix60C, 13),
    ATTR_SET_U(84, 35, NtI_Node_Mob60C, 18),  ATTR_SET_U(85, 36, NtI_Node_Sat60C, 17),
    ATTR_SET_U(86, 37, NtI_Ptdup60C, 22),     ATTR_SET_U(87, 38, NtI_Ptsimp60C, 20),
    ATTR_SET_U(88, 42, NtI_Tap60C, 11),       ATTR_SET_U(89, 33, NtI_Bus60K, 22),
    ATTR_SET_U(90, 37, NtI_Ptdup60K, 24),     ATTR_SET_U(91, 38, NtI_Ptsimp60K, 22),
    ATTR_SET_U(92, 42, NtI_Tap60K, 13),
};

// The lookup goes by id, since ids and positions in kSets differ: set 62 stands at index 10. The
// result is a reference into kSets, which lives as long as the program, so tests can hold on to
// it.
const NetSet &set_of(int id) { return set_in(kSets, id); }

// ---------------------------------------------------------------------------
// Counts and the object table
// ---------------------------------------------------------------------------

TEST(NetSets, ObjectTableRowsNameEverySetWithItsCount) {
    // The tests that loop over kSets would still pass if an entry were lost from it, so the number
    // is pinned first. A new set needs this figure raised and a line in the count map of the
    // NetPending test.
    ASSERT_EQ(kSets.size(), 29u);
    for (const NetSet &s : kSets) {
        // The object table is indexed by set id directly, so a row that slips by one place shows
        // up here as the wrong addresses for its id.
        const AttrT_Object_Row &row = ZorI_Object_Table[s.id];
        // These are addresses, not contents: the row must point at the very table the set names,
        // and a second table with equal records would fail.
        EXPECT_EQ(row.static_defs, s.sdefs) << "row " << s.id;
        EXPECT_EQ(row.defs, s.defs) << "row " << s.id;
        EXPECT_EQ(row.count, s.count) << "row " << s.id;
        // The address of the count word is compared, not its value. For a set without such a word
        // the entry holds null, and the row must then hold null too.
        EXPECT_EQ(row.unhint_count, s.unhint) << "row " << s.id;
        EXPECT_EQ(row.format_flag, 0) << "row " << s.id;
    }
}

// ---------------------------------------------------------------------------
// Invariants of every record
// ---------------------------------------------------------------------------

TEST(NetSets, EveryRecordKeepsTheLayoutInvariants) {
    // These are the values the flag words and the class may take in the network sets. The nonzero
    // flags_b values share their two low bits and differ above them: 27 is 16 + 8 + 3, and 51 is
    // 32 + 16 + 3. A new record with another value has to be admitted here as well as in its
    // table.
    const std::set<int> flags_a = {1, 3, 5, 33}, flags_b = {0, 3, 11, 19, 27, 51},
                        classes = {0, 1, 3, 5};
    for (const NetSet &s : kSets) {
        // The names are gathered afresh for each set, because "name" or "color" may recur between
        // sets but not within one. Lookups by name, in index_of and in the handler slot tests,
        // rely on a name meaning one record.
        std::set<std::string> seen;
        for (int i = 0; i < s.count; i++) {
            const AttrT_Static_Def &r = s.sdefs[i];
            SCOPED_TRACE("set " + std::to_string(s.id) + " #" + std::to_string(i));
            // This has to be the fatal form and come before the insert below, since building a
            // std::string from a null pointer is undefined.
            ASSERT_NE(r.name, nullptr);
            EXPECT_TRUE(seen.insert(r.name).second) << r.name << " twice";
            expect_layout_invariants(r, flags_a, flags_b, classes);
            // No compound and no symbol list in these sets.
            EXPECT_EQ(r.info_hndl, &obj_hndl_info);
            // A record with components or a symbol list would need all of these expectations
            // changed together, as they hold for the sets as a whole and not per attribute.
            EXPECT_EQ(r.comp_defs, nullptr);
            EXPECT_EQ(r.comp_count, 0);
            EXPECT_EQ(r.symbol_list, nullptr);
        }
    }
}

// ---------------------------------------------------------------------------
// Telling records, field by field
// ---------------------------------------------------------------------------

/* Every record of the current sets 33 to 42, in their order, then the
** telling records of earlier releases. */
const RecCase kRecCases[] = {
    {34, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "f", kNone, 0, kNone, 0, nullptr},
    {34, 1, "model", AttrC_Offered, nullptr, 0, 3, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {34, 2, "user id", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {34, 3, "priority", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, -32000, 1, 32000, 1,
     nullptr},
    {34, 4, "condition", AttrC_Toggle, nullptr, 0, 1, 27, 1, 1, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {34, 5, "WYT source", AttrC_String, nullptr, 0, 1, 27, 0, kNone, "none", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {34, 6, "x position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {34, 7, "y position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {34, 8, "altitude", AttrC_Double, nullptr, 0, 1, 27, 0, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {34, 9, "threshold", AttrC_Double, "pixels/unit", 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {34, 10, "icon name", AttrC_Icon_Name, nullptr, 0, 1, 3, 5, kNone, "fixed_comm", kNone, 0,
     kNone, 0, nullptr},
    {34, 11, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {34, 12, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nt_node", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {34, 13, "tooltip", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {35, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "m", kNone, 0, kNone, 0, nullptr},
    {35, 1, "model", AttrC_Offered, nullptr, 0, 3, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {35, 2, "user id", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {35, 3, "priority", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, 0, 1, 32000, 1, nullptr},
    {35, 4, "condition", AttrC_Toggle, nullptr, 0, 1, 27, 1, 1, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {35, 5, "WYT source", AttrC_String, nullptr, 0, 1, 27, 0, kNone, "none", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {35, 6, "x position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {35, 7, "y position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {35, 8, "altitude", AttrC_Double, nullptr, 0, 1, 27, 0, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {35, 9, "trajectory", AttrC_Typed_File, nullptr, 24, 3, 11, 5, kNone, "NONE", kNone, 0, kNone,
     0, nullptr},
    {35, 10, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 12, nullptr, kNone, 0, kNone, 0, nullptr},
    {35, 11, "bearing", AttrC_Double, nullptr, 0, 1, 11, 5, 0, nullptr, 0, 1, 360, 2, nullptr},
    {35, 12, "ground speed", AttrC_String, nullptr, 0, 1, 11, 5, kNone, nullptr, kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {35, 13, "ascent rate", AttrC_String, nullptr, 0, 1, 11, 5, kNone, nullptr, kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {35, 14, "threshold", AttrC_Double, "pixels/unit", 0, 1, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {35, 15, "icon name", AttrC_Icon_Name, nullptr, 0, 1, 3, 5, kNone, "mobile_comm", kNone, 0,
     kNone, 0, nullptr},
    {35, 16, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {35, 17, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nt_node", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {35, 18, "tooltip", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {36, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "s", kNone, 0, kNone, 0, nullptr},
    {36, 1, "model", AttrC_Offered, nullptr, 0, 3, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {36, 2, "user id", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {36, 3, "priority", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, 0, 1, 32000, 1, nullptr},
    {36, 4, "condition", AttrC_Toggle, nullptr, 0, 1, 27, 1, 1, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {36, 5, "WYT source", AttrC_String, nullptr, 0, 1, 27, 0, kNone, "none", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {36, 6, "x position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {36, 7, "y position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {36, 8, "altitude", AttrC_Double, nullptr, 0, 1, 27, 0, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {36, 9, "orbit", AttrC_Typed_File, nullptr, 23, 3, 11, 5, 0, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {36, 10, "Import STK Orbit", AttrC_Action, nullptr, 0, 33, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {36, 11, "phase", AttrC_Double, "sec.", 0, 3, 27, 5, 0, nullptr, kNone, 0, kNone, 0, nullptr},
    {36, 12, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 61, nullptr, kNone, 0, kNone, 0, nullptr},
    {36, 13, "threshold", AttrC_Double, "pixels/unit", 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {36, 14, "icon name", AttrC_Icon_Name, nullptr, 0, 1, 3, 5, kNone, "sat_comm", kNone, 0, kNone,
     0, nullptr},
    {36, 15, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {36, 16, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nt_node", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {36, 17, "tooltip", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {39, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "fixed_n", kNone, 0, kNone, 0,
     nullptr},
    {39, 1, "priority", AttrC_Integer, nullptr, 0, 1, 11, 1, 0, nullptr, 0, 1, 32000, 1, nullptr},
    {39, 2, "user id", AttrC_Integer, nullptr, 0, 1, 11, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {39, 3, "x position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {39, 4, "y position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {39, 5, "x span", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {39, 6, "y span", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {39, 7, "threshold", AttrC_Double, "pixels/unit", 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {39, 8, "map", AttrC_Typed_File, nullptr, 39, 1, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {39, 9, "icon name", AttrC_Icon_Name, nullptr, 0, 1, 3, 5, kNone, "subnet", kNone, 0, kNone, 0,
     nullptr},
    {39, 10, "outline color", AttrC_Color, nullptr, 0, 1, 3, 5, 3, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {39, 11, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {39, 12, "attribute promotion", AttrC_Toggle, nullptr, 0, 1, 3, 0, 0, nullptr, kNone, 0, kNone,
     0, nullptr},
    {39, 13, "doc file", AttrC_String, nullptr, 0, 1, 51, 0, kNone, "nt_fixed_subnet", kNone, 0,
     kNone, 0, obj_hndl_string_test},
    {40, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "mobile_n", kNone, 0, kNone, 0,
     nullptr},
    {40, 1, "priority", AttrC_Integer, nullptr, 0, 1, 11, 1, 0, nullptr, 0, 1, 32000, 1, nullptr},
    {40, 2, "user id", AttrC_Integer, nullptr, 0, 1, 11, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {40, 3, "x position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {40, 4, "y position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {40, 5, "altitude", AttrC_Double, nullptr, 0, 1, 3, 0, 0, nullptr, kNone, 0, kNone, 0, nullptr},
    {40, 6, "x span", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {40, 7, "y span", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {40, 8, "threshold", AttrC_Double, "pixels/unit", 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {40, 9, "map", AttrC_Typed_File, nullptr, 39, 1, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {40, 10, "icon name", AttrC_Icon_Name, nullptr, 0, 1, 3, 5, kNone, "subnet (mobile)", kNone, 0,
     kNone, 0, nullptr},
    {40, 11, "outline color", AttrC_Color, nullptr, 0, 1, 3, 5, 3, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {40, 12, "trajectory", AttrC_Typed_File, nullptr, 24, 3, 11, 5, kNone, "NONE", kNone, 0, kNone,
     0, nullptr},
    {40, 13, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 12, nullptr, kNone, 0, kNone, 0, nullptr},
    {40, 14, "bearing", AttrC_Double, nullptr, 0, 1, 11, 5, 0, nullptr, 0, 1, 360, 2, nullptr},
    {40, 15, "ground speed", AttrC_String, nullptr, 0, 1, 11, 5, kNone, nullptr, kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {40, 16, "ascent rate", AttrC_String, nullptr, 0, 1, 11, 5, kNone, nullptr, kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {40, 17, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {40, 18, "attribute promotion", AttrC_Toggle, nullptr, 0, 1, 3, 0, 0, nullptr, kNone, 0, kNone,
     0, nullptr},
    {40, 19, "doc file", AttrC_String, nullptr, 0, 1, 51, 0, kNone, "nt_mobile_subnet", kNone, 0,
     kNone, 0, obj_hndl_string_test},
    {41, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "sat_n", kNone, 0, kNone, 0, nullptr},
    {41, 1, "priority", AttrC_Integer, nullptr, 0, 1, 11, 1, 0, nullptr, 0, 1, 32000, 1, nullptr},
    {41, 2, "user id", AttrC_Integer, nullptr, 0, 1, 11, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {41, 3, "x position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {41, 4, "y position", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {41, 5, "altitude", AttrC_Double, nullptr, 0, 1, 3, 0, 0, nullptr, kNone, 0, kNone, 0, nullptr},
    {41, 6, "x span", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {41, 7, "y span", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {41, 8, "threshold", AttrC_Double, "pixels/unit", 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {41, 9, "map", AttrC_Typed_File, nullptr, 39, 1, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {41, 10, "icon name", AttrC_Icon_Name, nullptr, 0, 1, 3, 5, kNone, "subnet (satellite)", kNone,
     0, kNone, 0, nullptr},
    {41, 11, "outline color", AttrC_Color, nullptr, 0, 1, 3, 5, 3, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {41, 12, "orbit", AttrC_Typed_File, nullptr, 23, 3, 11, 5, 0, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {41, 13, "phase", AttrC_Double, "sec.", 0, 3, 11, 5, 0, nullptr, kNone, 0, kNone, 0, nullptr},
    {41, 14, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 61, nullptr, kNone, 0, kNone, 0, nullptr},
    {41, 15, "Import STK Orbit", AttrC_Action, nullptr, 0, 33, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {41, 16, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {41, 17, "attribute promotion", AttrC_Toggle, nullptr, 0, 1, 3, 0, 0, nullptr, kNone, 0, kNone,
     0, nullptr},
    {41, 18, "doc file", AttrC_String, nullptr, 0, 1, 51, 0, kNone, "nt_satellite_subnet", kNone, 0,
     kNone, 0, obj_hndl_string_test},
    {38, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "ls", kNone, 0, kNone, 0, nullptr},
    {38, 1, "model", AttrC_Offered, nullptr, 0, 3, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {38, 2, "transmitter", AttrC_Offered, nullptr, 0, 3, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {38, 3, "receiver", AttrC_Offered, nullptr, 0, 3, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {38, 4, "channel count", AttrC_Integer, nullptr, 0, 1, 19, 1, 1, nullptr, kNone, 0, kNone, 0,
     obj_hndl_ipos_test},
    {38, 5, "delay", AttrC_Double, "sec.", 0, 1, 27, 1, 0, nullptr, kNone, 0, kNone, 0,
     obj_hndl_dposeq_test},
    {38, 6, "ber", AttrC_Double, "err/bit", 0, 1, 27, 1, 0, nullptr, 0, 1, 1, 1, nullptr},
    {38, 7, "data rate", AttrC_Double, "bps", 0, 3, 27, 1, 1024, nullptr, 0, 2, kNone, 0,
     obj_hndl_dpos_test},
    {38, 8, "packet formats", AttrC_String, nullptr, 0, 1, 19, 1, kNone,
     "all formatted,unformatted", kNone, 0, kNone, 0, obj_hndl_string_test},
    {38, 9, "condition", AttrC_Toggle, nullptr, 0, 1, 27, 1, 1, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {38, 10, "user id", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {38, 11, "cost", AttrC_Double, nullptr, 0, 1, 27, 1, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {38, 12, "txdel model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dpt_txdel", kNone, 0,
     kNone, 0, nullptr},
    {38, 13, "propdel model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dpt_propdel", kNone,
     0, kNone, 0, nullptr},
    {38, 14, "error model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dpt_error", kNone, 0,
     kNone, 0, nullptr},
    {38, 15, "ecc model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dpt_ecc", kNone, 0,
     kNone, 0, nullptr},
    {38, 16, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {38, 17, "Redefine Path", AttrC_Action, nullptr, 0, 1, 0, 5, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {38, 18, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {38, 19, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nt_link", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {38, 20, "tooltip", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {38, 21, "line style", AttrC_Offered, nullptr, 0, 1, 3, 5, kNone, "solid", kNone, 0, kNone, 0,
     nullptr},
    {37, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "ld", kNone, 0, kNone, 0, nullptr},
    {37, 1, "model", AttrC_Offered, nullptr, 0, 3, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {37, 2, "transmitter a", AttrC_Offered, nullptr, 0, 3, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {37, 3, "receiver a", AttrC_Offered, nullptr, 0, 3, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {37, 4, "transmitter b", AttrC_Offered, nullptr, 0, 3, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {37, 5, "receiver b", AttrC_Offered, nullptr, 0, 3, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {37, 6, "channel count", AttrC_Integer, nullptr, 0, 1, 19, 1, 1, nullptr, kNone, 0, kNone, 0,
     obj_hndl_ipos_test},
    {37, 7, "delay", AttrC_Double, "sec.", 0, 1, 27, 1, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {37, 8, "ber", AttrC_Double, "err/bit", 0, 1, 27, 1, 0, nullptr, 0, 1, 1, 1, nullptr},
    {37, 9, "data rate", AttrC_Double, "bps", 0, 3, 27, 1, 1024, nullptr, 0, 2, kNone, 0,
     obj_hndl_dpos_test},
    {37, 10, "packet formats", AttrC_String, nullptr, 0, 1, 19, 1, kNone,
     "all formatted,unformatted", kNone, 0, kNone, 0, obj_hndl_string_test},
    {37, 11, "condition", AttrC_Toggle, nullptr, 0, 1, 27, 1, 1, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {37, 12, "user id", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {37, 13, "cost", AttrC_Double, nullptr, 0, 1, 27, 1, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {37, 14, "txdel model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dpt_txdel", kNone, 0,
     kNone, 0, nullptr},
    {37, 15, "propdel model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dpt_propdel", kNone,
     0, kNone, 0, nullptr},
    {37, 16, "error model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dpt_error", kNone, 0,
     kNone, 0, nullptr},
    {37, 17, "ecc model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dpt_ecc", kNone, 0,
     kNone, 0, nullptr},
    {37, 18, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {37, 19, "Redefine Path", AttrC_Action, nullptr, 0, 1, 0, 5, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {37, 20, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {37, 21, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nt_link", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {37, 22, "tooltip", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {37, 23, "line style", AttrC_Offered, nullptr, 0, 1, 3, 5, kNone, "solid", kNone, 0, kNone, 0,
     nullptr},
    {33, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "lb", kNone, 0, kNone, 0, nullptr},
    {33, 1, "model", AttrC_Offered, nullptr, 0, 3, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {33, 2, "channel count", AttrC_Integer, nullptr, 0, 1, 19, 1, 1, nullptr, 0, 2, kNone, 0,
     nullptr},
    {33, 3, "delay", AttrC_Double, "sec/m", 0, 1, 27, 1, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {33, 4, "ber", AttrC_Double, "err/bit", 0, 1, 27, 1, 0, nullptr, 0, 1, 1, 1, nullptr},
    {33, 5, "data rate", AttrC_Double, "bps", 0, 3, 27, 1, 1024, nullptr, 0, 2, kNone, 0,
     obj_hndl_dpos_test},
    {33, 6, "packet formats", AttrC_String, nullptr, 0, 1, 19, 1, kNone,
     "all formatted,unformatted", kNone, 0, kNone, 0, obj_hndl_string_test},
    {33, 7, "condition", AttrC_Toggle, nullptr, 0, 1, 27, 1, 1, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {33, 8, "user id", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {33, 9, "cost", AttrC_Double, nullptr, 0, 1, 27, 1, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {33, 10, "txdel model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dbu_txdel", kNone, 0,
     kNone, 0, nullptr},
    {33, 11, "closure model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dbu_closure", kNone,
     0, kNone, 0, nullptr},
    {33, 12, "propdel model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dbu_propdel", kNone,
     0, kNone, 0, nullptr},
    {33, 13, "coll model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dbu_coll", kNone, 0,
     kNone, 0, nullptr},
    {33, 14, "error model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dbu_error", kNone, 0,
     kNone, 0, nullptr},
    {33, 15, "ecc model", AttrC_Typed_File, nullptr, 10, 1, 19, 1, kNone, "dbu_ecc", kNone, 0,
     kNone, 0, nullptr},
    {33, 16, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 11, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {33, 17, "Redefine Path", AttrC_Action, nullptr, 0, 1, 0, 5, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {33, 18, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {33, 19, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nt_bus", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {33, 20, "tooltip", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {33, 21, "line style", AttrC_Offered, nullptr, 0, 1, 3, 0, kNone, "solid", kNone, 0, kNone, 0,
     nullptr},
    {42, 0, "name", AttrC_String, nullptr, 0, 3, 3, 5, kNone, "lt", kNone, 0, kNone, 0, nullptr},
    {42, 1, "model", AttrC_Offered, nullptr, 0, 3, 3, 3, kNone, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {42, 2, "transmitter", AttrC_Offered, nullptr, 0, 3, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {42, 3, "receiver", AttrC_Offered, nullptr, 0, 3, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {42, 4, "condition", AttrC_Toggle, nullptr, 0, 1, 27, 1, 1, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {42, 5, "user id", AttrC_Integer, nullptr, 0, 1, 27, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {42, 6, "cost", AttrC_Double, nullptr, 0, 1, 27, 1, 0, nullptr, 0, 1, kNone, 0, nullptr},
    {42, 7, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {42, 8, "Redefine Path", AttrC_Action, nullptr, 0, 1, 0, 5, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {42, 9, "Extended Attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0, kNone,
     0, nullptr},
    {42, 10, "doc file", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "nt_bus_tap", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {42, 11, "tooltip", AttrC_String, nullptr, 0, 5, 3, 0, kNone, "", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {42, 12, "line style", AttrC_Offered, nullptr, 0, 1, 3, 5, kNone, "solid", kNone, 0, kNone, 0,
     nullptr},
    // Earlier releases: the records they change or add.
    {62, 9, "Subnet View", AttrC_Action, nullptr, 0, 1, 0, 5, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {76, 12, "extended attrs.", AttrC_Extended, nullptr, 0, 1, 0, 0, kNone, nullptr, kNone, 0,
     kNone, 0, nullptr},
    {77, 5, "x center", AttrC_Double, nullptr, 0, 1, 3, 5, 0, nullptr, kNone, 0, kNone, 0, nullptr},
    {77, 11, "subnet view", AttrC_Action, nullptr, 0, 1, 0, 5, kNone, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {77, 13, "outline color", AttrC_Color, nullptr, 0, 1, 3, 5, 31, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {78, 8, "orbit", AttrC_Typed_File, nullptr, 23, 1, 11, 5, 0, "NONE", kNone, 0, kNone, 0,
     nullptr},
    {78, 9, "phase", AttrC_Double, "sec.", 0, 1, 27, 5, 0, nullptr, kNone, 0, kNone, 0, nullptr},
    {81, 17, "doc file", AttrC_String, nullptr, 0, 5, 19, 0, kNone, "nt_satellite_subnet", kNone, 0,
     kNone, 0, obj_hndl_string_test},
    {83, 12, "doc file", AttrC_String, nullptr, 0, 1, 19, 0, kNone, "nt_node", kNone, 0, kNone, 0,
     obj_hndl_string_test},
    {86, 18, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 63, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {87, 2, "transmitter", AttrC_Offered, nullptr, 0, 1, 3, 1, 0, nullptr, kNone, 0, kNone, 0,
     nullptr},
    {87, 16, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 47, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {88, 7, "color", AttrC_Color, nullptr, 0, 1, 3, 5, 42, nullptr, kNone, 0, kNone, 0,
     obj_hndl_iposeq_test},
    {91, 21, "line style", AttrC_Offered, nullptr, 0, 1, 51, 5, kNone, "solid", kNone, 0, kNone, 0,
     nullptr},
};

/* The bound procedure of a handler in a slot of kind slot, or null while
** the handler is pending (the slot then keeps the object library's default). */
const void *bound_function(const char *handler, int slot) {
    // A linear search by handler name. A handler with no binding and one whose binding is not
    // bound both end in the null at the bottom, so callers cannot tell them apart; the test of
    // bindings against slots further down is what catches a slot naming an unknown handler.
    for (const NtT_Handler_Binding &b : NtI_Handler_Bindings) {
        if (std::strcmp(b.handler, handler) != 0 || !b.function.bound) continue;
        const NtT_Handler_Function &f = b.function;
        // The slot kind picks which member of the binding is read. If a handler is bound with a
        // procedure of another kind, the member read here is null, and the callers then treat the
        // slot as pending.
        switch (slot) {
        case NtC_Slot_Query: return (const void *)f.query;
        case NtC_Slot_Test: return (const void *)f.test;
        case NtC_Slot_Pre_Insert:
        // Both insert kinds share one member, so a handler listed for a pre-insert and a
        // post-insert slot is expected to be the same procedure in both. The two enum kinds share
        // enumerate in the same way.
        case NtC_Slot_Post_Insert: return (const void *)f.insert;
        case NtC_Slot_Present: return (const void *)f.present;
        case NtC_Slot_Enum:
        case NtC_Slot_Enum_Other: return (const void *)f.enumerate;
        }
    }
    // Also reached for a slot kind the switch does not list, because the switch then falls out and
    // the loop goes on.
    return nullptr;
}

bool lists(const NtT_Pending_Slot &e, int id) {
    // An entry can serve several sets, so its ids are searched in full. Places that hold no set
    // must hold a number that is no set's id.
    for (int s : e.sets)
        if (s == id) return true;
    return false;
}

/* The test handler a record must hold: a bound network editor handler
** listed for its attribute, else the table's own (or the null test). */
const void *expected_test(const NetSet &s, const char *attr, AttrT_Test_Hndl table_test) {
    // The entries are tried in table order and the first one with a bound test procedure wins. An
    // entry that matches but is still pending does not end the search; it leaves the record with
    // the handler given in kRecCases.
    for (const NtT_Pending_Slot &e : NtI_Pending_Slots) {
        // An entry listed for the base set counts for the derived set as well: for a record of set
        // 83, entries that list 83 or 34 are considered.
        if (e.slot != NtC_Slot_Test || !(lists(e, s.id) || lists(e, s.base))) continue;
        // Unused places in attrs are null and are skipped rather than taken as the end of the
        // list. The names are compared with case, so "extended attrs." of set 76 is not matched by
        // an entry for "Extended Attrs.".
        for (const char *a : e.attrs)
            if (a != nullptr && std::strcmp(a, attr) == 0)
                if (const void *f = bound_function(e.handler, NtC_Slot_Test)) return f;
    }
    // A null in the last column of kRecCases thus means the null test, not an empty slot. For an
    // attribute with a pending test slot that column has to stay null, because
    // pending_slots_checked demands the library default there; any other handler would make the
    // two tests contradict each other.
    return table_test ? (const void *)table_test : (const void *)&obj_hndl_null_test;
}

TEST(NetSets, TellingRecordsHoldTheirValues) {
    // The rows are independent of each other and name their own set and position, so their order
    // in the table does not matter. That is why the current sets can stand in the order 34, 35,
    // 36, 39 and so on.
    for (const RecCase &c : kRecCases) {
        const NetSet &s = set_of(c.set);
        SCOPED_TRACE("set " + std::to_string(c.set) + " #" + std::to_string(c.pos) + " " + c.name);
        // A position past the end must stop the test here, before the record is read. For set 34
        // with 14 records, position 13 is the last that passes.
        ASSERT_LT(c.pos, s.count);
        expect_record(s.sdefs, c);
        const AttrT_Static_Def &r = s.sdefs[c.pos];
        // The test handler is compared apart from the row, because the right answer depends on the
        // bindings. For "condition" of set 34 the row says obj_hndl_iposeq_test, and that holds
        // until a bound handler is listed for the attribute; the bound one is expected from then
        // on, with no edit to the row.
        EXPECT_EQ((const void *)r.test_hndl, expected_test(s, c.name, c.test));
    }
}

/* The record table above lists every record of every current set, so that
** no record's values go unchecked: among them the mobile sites' trajectory
** "color", whose default 12 is the colour a defined trajectory path is
** drawn in. */
TEST(NetSets, RecordTableCoversEveryRecordOfTheCurrentSets) {
    // The range is the ten current sets, whose ids run without a gap. Sets of earlier releases are
    // left out on purpose of the loop, since kRecCases holds just some of their records.
    for (int id = 33; id <= 42; id++) {
        const NetSet &s = set_of(id);
        // A set of positions, so a position listed twice counts once and does not make up for one
        // that is absent.
        std::set<int> listed;
        for (const RecCase &c : kRecCases)
            if (c.set == id) listed.insert(c.pos);
        // This loop names the records that have no row, which the size comparison below could not
        // do.
        for (int i = 0; i < s.count; i++)
            EXPECT_TRUE(listed.count(i)) << "set " << id << " #" << i << " " << s.sdefs[i].name;
        // With the loop above this proves that the positions are exactly 0 to count - 1. Rows 0 to
        // 14 for a set of 14 records would satisfy the loop, but give a size of 15 here.
        EXPECT_EQ(listed.size(), static_cast<size_t>(s.count)) << "set " << id;
    }
    // The two mobile sets are the ones that have a "color" directly after "trajectory": records 9
    // and 10 in set 35, and 12 and 13 in set 40. Checking the neighbour by name guards against
    // picking up another colour, such as the "outline color" that set 40 holds at 11.
    for (int id : {35, 40}) {
        const NetSet &s = set_of(id);
        int color = index_of(s, "color");
        ASSERT_GE(color, 0);
        EXPECT_EQ(s.sdefs[color].default_value, 12) << id;
        EXPECT_EQ(s.sdefs[color - 1].name, std::string("trajectory")) << id;
    }
}

TEST(NetSets, DefaultNamesAndIcons) {
    // The first text is the default object name and the second the default icon. A null icon means
    // that the set must have no "icon name" attribute at all, which is the case for the link sets
    // 33, 37, 38 and 42.
    const std::map<int, std::pair<const char *, const char *>> cases = {
        {34, {"f", "fixed_comm"}},
        {35, {"m", "mobile_comm"}},
        {36, {"s", "sat_comm"}},
        {39, {"fixed_n", "subnet"}},
        {40, {"mobile_n", "subnet (mobile)"}},
        {41, {"sat_n", "subnet (satellite)"}},
        {38, {"ls", nullptr}},
        {37, {"ld", nullptr}},
        {33, {"lb", nullptr}},
        {42, {"lt", nullptr}},
    };
    for (const auto &[id, c] : cases) {
        const NetSet &s = set_of(id);
        // The name text below is read from record 0 without a search, so this line first makes
        // sure that "name" still comes first.
        EXPECT_STREQ(s.sdefs[0].name, "name");
        EXPECT_STREQ(s.sdefs[0].default_text, c.first) << id;
        int icon = index_of(s, "icon name");
        if (c.second == nullptr) {
            // index_of gives -1 for an attribute the set does not have.
            EXPECT_EQ(icon, -1) << id;
        } else {
            EXPECT_STREQ(s.sdefs[icon].default_text, c.second) << id;
        }
    }
}

// ---------------------------------------------------------------------------
// Sets of earlier releases
// ---------------------------------------------------------------------------

TEST(NetSets, EarlierReleasesListTheirAttributesInOrder) {
    // The full lists pin order as well as content. Against its base 41, set 64 lacks "Import STK
    // Orbit" and "doc file" and gains "Subnet View": 19 - 2 + 1 = 18 names. Set 76 is set 35
    // without six attributes, so 13. Spelling counts too: sets 76 to 78 write "extended attrs." in
    // small letters, while set 64 uses capitals.
    const std::map<int, std::vector<std::string>> cases = {
        {76,
         {"name", "model", "user id", "priority", "condition", "x position", "y position",
          "altitude", "trajectory", "color", "threshold", "icon name", "extended attrs."}},
        {77,
         {"name", "priority", "user id", "x position", "y position", "x center", "y center",
          "x span", "y span", "threshold", "map", "subnet view", "icon name", "outline color",
          "extended attrs."}},
        {78,
         {"name", "model", "user id", "priority", "condition", "x position", "y position",
          "altitude", "orbit", "phase", "color", "threshold", "icon name", "extended attrs."}},
        {64,
         {"name", "priority", "user id", "x position", "y position", "altitude", "x span", "y span",
          "threshold", "map", "Subnet View", "icon name", "outline color", "orbit", "phase",
          "color", "Extended Attrs.", "attribute promotion"}},
    };
    // The comparison is of whole vectors, so a name that moved fails just as one that is absent or
    // added does.
    for (const auto &[id, names] : cases) EXPECT_EQ(names_of(set_of(id)), names) << "set " << id;
}

TEST(NetSets, Release60KDiffersOnlyInTheLineStyleFlagWord) {
    for (int id : {89, 90, 91, 92}) {
        // The partner comes from the base in kSets: 89 is compared with 33, 90 with 37, 91 with 38
        // and 92 with 42.
        const NetSet &old = set_of(id), &cur = set_of(old.base);
        // The loop uses one index for both tables, so the counts must agree before it starts.
        ASSERT_EQ(old.count, cur.count);
        for (int i = 0; i < old.count; i++) {
            bool line_style = std::strcmp(cur.sdefs[i].name, "line style") == 0;
            // Both values are pinned, not merely their difference. 51 is 3 with 48 added, so the
            // old records carry two more bits than the current ones.
            if (line_style) {
                EXPECT_EQ(cur.sdefs[i].flags_b, 3);
                EXPECT_EQ(old.sdefs[i].flags_b, 51);
            }
            // The last argument is false for "line style" alone, whose flag words were checked
            // just above and are known to differ. For the other records it stays true, so that the
            // word is compared with the rest.
            expect_same_records(old.sdefs[i], cur.sdefs[i], !line_style);
        }
    }
}

TEST(NetSets, Release60CHasNoTooltipAndNoLinkLineStyle) {
    // The counts in kSets fit this: the node sets 83 to 85 are one record shorter than their
    // bases, as with 14 and 13, and the link sets 82 and 86 to 88 are two shorter, as with 22 and
    // 20.
    for (int id : {82, 83, 84, 85, 86, 87, 88}) {
        const NetSet &s = set_of(id);
        EXPECT_EQ(index_of(s, "tooltip"), -1) << id;
        EXPECT_EQ(index_of(s, "line style"), -1) << id;
        // "doc file" is present in these sets, unlike in sets 76 to 78. Finding it also shows that
        // the two -1 results above come from absent attributes and not from a lookup that finds
        // nothing.
        EXPECT_NE(index_of(s, "doc file"), -1) << id;
    }
}

// ---------------------------------------------------------------------------
// Pending handler slots
// ---------------------------------------------------------------------------

/* The slot of kind slot of r, as an address to compare, and the object
** library's default for it. */
std::pair<const void *, const void *> slot_and_default(const AttrT_Static_Def &r, int slot) {
    // The casts bring handlers of different types to one type that can be compared. The query and
    // the two enum kinds have null as their default, while the test, insert and present kinds have
    // a library procedure, so an unfilled slot is not simply a null one.
    switch (slot) {
    case NtC_Slot_Query: return {(const void *)r.query_proc, nullptr};
    case NtC_Slot_Test: return {(const void *)r.test_hndl, (const void *)&obj_hndl_null_test};
    case NtC_Slot_Pre_Insert:
        return {(const void *)r.pre_insert_hndl, (const void *)&obj_hndl_pre_insert};
    case NtC_Slot_Post_Insert:
        return {(const void *)r.post_insert_hndl, (const void *)&obj_hndl_post_insert};
    case NtC_Slot_Present: return {(const void *)r.present_hndl, (const void *)&obj_hndl_present};
    case NtC_Slot_Enum: return {(const void *)r.enum_hndl, nullptr};
    case NtC_Slot_Enum_Other: return {(const void *)r.enum_other_hndl, nullptr};
    }
    // The failure has to be recorded here. The nulls returned below would match the null that
    // bound_function gives for an unknown kind, and the caller's comparison would pass without a
    // word.
    ADD_FAILURE() << "slot kind " << slot;
    return {nullptr, nullptr};
}

/* The pending slots of a set: the entries of its own id and, for every
** attribute it shares, of the current set it derives from. */
int pending_slots_checked(const NetSet &s) {
    int n = 0;
    for (const NtT_Pending_Slot &e : NtI_Pending_Slots) {
        // For a current set, base and id are the same, so inherited is forced to false and its
        // entries count as own. A derived set can meet both conditions with one entry, which is
        // still visited once.
        bool own = lists(e, s.id), inherited = s.base != s.id && lists(e, s.base);
        if (!own && !inherited) continue;
        for (const char *attr : e.attrs) {
            if (attr == nullptr) continue;
            // The entry's attributes are looked up in the set at hand, not in the base, because
            // positions shift between releases: "color" is record 10 in set 35 but record 9 in set
            // 76.
            int i = index_of(s, attr);
            if (i < 0) {
                // An absent attribute is accepted when the entry came through the base alone,
                // since an old set may lack what a later release added. An entry that lists the
                // set itself must name attributes the set has, so there a misspelt name fails.
                // Skipped attributes do not enter the count.
                EXPECT_TRUE(inherited && !own)
                    << e.handler << " names " << attr << " of set " << s.id;
                continue;
            }
            auto [slot, dflt] = slot_and_default(s.sdefs[i], e.slot);
            // The same handler name decides both cases: once its binding is bound, this test
            // expects the procedure in the slot, and until then the library default. Binding a
            // handler without putting it in the records therefore fails here.
            const void *bound = bound_function(e.handler, e.slot);
            EXPECT_EQ(slot, bound ? bound : dflt)
                << e.handler << " in " << attr << " of set " << s.id;
            // The count is of pairs of entry and attribute, so one entry that names three
            // attributes of the set adds 3.
            n++;
        }
    }
    return n;
}

TEST(NetPending, EveryListedSlotHoldsItsHandlerAndEachSetItsCount) {
    // Handler slots each set's table names beside the object library's: the
    // bound handler, or the default while the handler is pending.
    const std::map<int, int> expected = {
        {33, 16}, {34, 22}, {35, 27}, {36, 25}, {37, 19}, {38, 18}, {39, 27}, {40, 33},
        {41, 31}, {42, 20}, {62, 28}, {63, 34}, {64, 31}, {76, 24}, {77, 36}, {78, 24},
        {80, 24}, {81, 30}, {82, 13}, {83, 22}, {84, 27}, {85, 25}, {86, 16}, {87, 15},
        {88, 17}, {89, 16}, {90, 19}, {91, 18}, {92, 20},
    };
    // The count guards against checks that silently vanish: an entry that loses a set id or an
    // attribute would otherwise just be checked less often. The release 60K sets have the figures
    // of their bases, as with 16 for 89 and 33, and the 60C link sets have three fewer, as with 13
    // for 82. A set with no line in the map makes at() throw std::out_of_range.
    for (const NetSet &s : kSets)
        EXPECT_EQ(pending_slots_checked(s), expected.at(s.id)) << "set " << s.id;
}

TEST(NetPending, BindingsAndSlotsNameTheSameHandlers) {
    // Here bound collects the names of all bindings, pending ones included; it is the list of
    // known handlers, not of those with a procedure.
    std::set<std::string> bound, named;
    for (const NtT_Handler_Binding &b : NtI_Handler_Bindings) {
        // A second binding of the same name would be ambiguous, since bound_function returns from
        // the first bound one it meets.
        EXPECT_TRUE(bound.insert(b.handler).second) << b.handler << " twice";
        // A pending handler has no procedure; a bound one has exactly one.
        const NtT_Handler_Function &f = b.function;
        // The double negation turns each pointer into 0 or 1, so the sum is the number of
        // procedures set. A flag without a procedure gives 0 against 1, and a procedure without
        // the flag gives 1 against 0; both fail.
        int procs = !!f.query + !!f.test + !!f.insert + !!f.present + !!f.enumerate;
        EXPECT_EQ(procs, f.bound ? 1 : 0) << b.handler;
    }
    for (const NtT_Pending_Slot &e : NtI_Pending_Slots) named.insert(e.handler);
    // Equality works in both directions. A slot whose handler has no binding would pass for
    // pending in the tests above, and a binding that no slot names would have no effect on any
    // record; either one leaves the sets unequal.
    EXPECT_EQ(bound, named);
}

// ---------------------------------------------------------------------------
// Objects made from the built definitions
// ---------------------------------------------------------------------------

TEST(NetObjects, FixedNodeReadsItsDefaultsAndLimits) {
    AttrT_Def *defs = obj_attr_def_array_get(34);
    // The lookup by id must yield the fixed node's own array, which is then used for the object.
    // The fatal form keeps a wrong or null array from being indexed below.
    ASSERT_EQ(defs, NtI_Node_Fix_Attr_Def);
    ASSERT_EQ(obj_attr_def_count_get(34), 14);
    // Record 6 of set 34 in kRecCases is "x position", so the definitions keep the order of the
    // static records.
    EXPECT_STREQ(defs[6].name, "x position");
    // The count is read through the library by id and then from the word itself, which shows that
    // the table row and the word belong together. For this set it equals the full count of 14.
    EXPECT_EQ(obj_attr_def_unhint_count_get(34), 14);
    EXPECT_EQ(NtI_Node_Fix_Unhint_Attr_Count, 14);

    ObjT_Object *obj = nullptr;
    // A return of 1 means success here and in the calls below, while a refused value gives -1. The
    // object belongs to the test from here on and is given back by obj_object_destroy at the end.
    ASSERT_EQ(obj_object_create(nullptr, defs, 14, &obj), 1);
    char text[OBJC_TEXT_SIZE];
    ASSERT_EQ(obj_attr_get(nullptr, obj, "name", text), 1);
    EXPECT_STREQ(text, "f");
    ASSERT_EQ(obj_attr_get(nullptr, obj, "model", text), 1);
    EXPECT_STREQ(text, "NONE");
    ASSERT_EQ(obj_attr_get(nullptr, obj, "icon name", text), 1);
    EXPECT_STREQ(text, "fixed_comm");
    // The variable starts at -1 so that the expected 0.0 must have been written by the call. The
    // condition below starts at 0 for the same reason, as its default is 1.
    double x = -1;
    ASSERT_EQ(obj_attr_get(nullptr, obj, "x position", &x), 1);
    EXPECT_EQ(x, 0.0);
    int condition = 0;
    ASSERT_EQ(obj_attr_get(nullptr, obj, "condition", &condition), 1);
    EXPECT_EQ(condition, 1);

    // "priority" takes -32000 to 32000 inclusive on a fixed node.
    EXPECT_EQ(obj_attr_set_int(obj, "priority", ObjC_Set_Test, -32000), 1);
    // One past the upper limit is refused. The lower limit itself was accepted just before, which
    // shows that the limit flag 1 in the record of "priority" means inclusive.
    EXPECT_EQ(obj_attr_set_int(obj, "priority", ObjC_Set_Test, 32001), -1);
    int priority = 0;
    ASSERT_EQ(obj_attr_get(nullptr, obj, "priority", &priority), 1);
    // The refused 32001 must leave the object as it was, so the value read is the -32000 set
    // before it.
    EXPECT_EQ(priority, -32000);
    obj_object_destroy(obj);
}

TEST(NetObjects, MobileNodeLimitsPriorityAndBearing) {
    AttrT_Def *defs = obj_attr_def_array_get(35);
    ASSERT_NE(defs, nullptr);
    ObjT_Object *obj = nullptr;
    ASSERT_EQ(obj_object_create(nullptr, defs, obj_attr_def_count_get(35), &obj), 1);
    // The limits differ from the fixed node's: the record of set 35 has 0 as its lower bound where
    // set 34 has -32000, so -1 is refused here although it lies within the fixed node's range.
    EXPECT_EQ(obj_attr_set_int(obj, "priority", ObjC_Set_Test, -1), -1);
    EXPECT_EQ(obj_attr_set_int(obj, "priority", ObjC_Set_Test, 32000), 1);
    // The record of "bearing" is 0 with flag 1 and 360 with flag 2, which gives a half-open range.
    // So 0.0 passes, 359.5 passes and 360.0 itself is refused, unlike the 32000 of "priority",
    // whose upper flag is 1.
    EXPECT_EQ(obj_attr_set_dbl(obj, "bearing", ObjC_Set_Test, 0.0), 1);
    EXPECT_EQ(obj_attr_set_dbl(obj, "bearing", ObjC_Set_Test, 359.5), 1);
    EXPECT_EQ(obj_attr_set_dbl(obj, "bearing", ObjC_Set_Test, 360.0), -1);
    obj_object_destroy(obj);
}

TEST(NetObjects, EveryNetworkSetBuildsAndTheRelease40NodeWordsStayZero) {
    for (const NetSet &s : kSets) {
        // The address from the lookup is compared with the one in kSets, which ties the id to the
        // array that the object is then made from.
        EXPECT_EQ(obj_attr_def_array_get(s.id), s.defs) << s.id;
        ObjT_Object *obj = nullptr;
        // Fatal, because obj would still be null after a failed creation and must not go on to the
        // destroy call. The count comes from kSets, so a set whose array and count disagree is
        // tried with the count the other tests use.
        ASSERT_EQ(obj_object_create(nullptr, s.defs, s.count, &obj), 1) << s.id;
        obj_object_destroy(obj);
        // Not every set has an unhint word; those without one hold null here and are passed over.
        // Where there is a word, it must equal the full record count, and it is read after the
        // set's definitions were fetched and used.
        if (s.unhint != nullptr) {
            EXPECT_EQ(*s.unhint, s.count) << s.id;
        }
    }
    // These three words belong to no entry of kSets, whose sets with 40 in their names are the
    // subnets 62 to 64. They are checked after the loop, so that fetching and using the
    // definitions of all the listed sets is shown to leave them at zero.
    EXPECT_EQ(NtI_Node_Fix40_Unhint_Attr_Count, 0);
    EXPECT_EQ(NtI_Node_Mob40_Unhint_Attr_Count, 0);
    EXPECT_EQ(NtI_Node_Sat40_Unhint_Attr_Count, 0);
}

} // namespace
