// The simulation set: its 29 records in table order, with the
// simulation-set library's name handlers and the value tests named.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "attrtab.h"
#include "tavro.h"

namespace {

// Walks the simulation set's static attribute records in step with a table of expected values,
// where row i describes record i. Position therefore matters: inserting or moving a record shifts
// the later ones against their rows and makes them fail. What varies between records sits in the
// table, while values that follow a fixed rule, such as flags_b and the insert handlers, are
// worked out in the loop.
TEST(SimulationSet, TheRecordsInTableOrder) {
    constexpr double none = AttrC_None_Dbl;
    constexpr int nofile = AttrC_No_File_Type;
    struct Case {
        const char *name;
        // The file type is a column of its own because it doesn't follow from the attribute type:
        // "vector file" is an AttrC_String and still expects 29, while "sim program" expects 0 as
        // a real value.
        int type, file_type;
        double dflt;
        // A row gives its default as a number or as text, not both. "duration units" has "hours"
        // here and none as its number; "seed" has 128 and a null text.
        const char *dflt_text, *symbols;
        int flags_a, cls;
        // The test can't be derived from the type either: "duration units" is an AttrC_String but
        // expects obj_hndl_null_test, unlike the other string attributes.
        AttrT_Test_Hndl test;
    } cases[] = {
        {"name", AttrC_String, nofile, none, "sim", nullptr, 1, 1, ex_hndl_name_test},
        {"sim program", AttrC_Typed_File, 0, none, "sx_runsim", nullptr, 1, 1, obj_hndl_string_test},
        {"network", AttrC_Typed_File, 4, none, nullptr, nullptr, 1, 1, obj_hndl_string_test},
        {"probe file", AttrC_Typed_File, 27, none, nullptr, nullptr, 1, 1, obj_hndl_string_test},
        {"vector file", AttrC_String, 29, none, nullptr, nullptr, 1, 1, obj_hndl_string_test},
        {"scalar file", AttrC_String, 30, none, nullptr, nullptr, 1, 1, obj_hndl_string_test},
        {"seed", AttrC_Integer, nofile, 128, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"duration", AttrC_Double, nofile, 1, nullptr, nullptr, 1, 1, obj_hndl_dpos_test},
        {"update interval", AttrC_Double, nofile, 100000, nullptr, nullptr, 1, 1, obj_hndl_dpos_test},
        {"noprompt", AttrC_Toggle, nofile, 0, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"environment files", AttrC_Text_List, nofile, none, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"anim attempts", AttrC_Integer, nofile, 5, nullptr, nullptr, 1, 1, obj_hndl_iposeq_test},
        {"anim hist", AttrC_String, 40, none, nullptr, nullptr, 1, 1, obj_hndl_string_test},
        {"anim host", AttrC_String, nofile, none, "localhost", nullptr, 1, 1, obj_hndl_string_test},
        {"anim port", AttrC_Integer, nofile, 0, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"anim timeout", AttrC_Double, nofile, 3, nullptr, nullptr, 1, 1, obj_hndl_dposeq_test},
        {"anim view", AttrC_Toggle, nofile, 0, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"multi vector files", AttrC_Toggle, nofile, 0, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"enable logging", AttrC_Toggle, nofile, 0, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"doc file", AttrC_String, nofile, none, nullptr, nullptr, 5, 0, obj_hndl_string_test},
        {"collect count", AttrC_Integer, nofile, 100, nullptr, nullptr, 1, 1, obj_hndl_iposeq_test},
        {"wyt file", AttrC_Typed_File, 76, none, nullptr, nullptr, 1, 1, obj_hndl_string_test},
        {"SLA probe files", AttrC_Text_List, nofile, none, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"Report probe files", AttrC_Text_List, nofile, none, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"Start date", AttrC_String, nofile, none, nullptr, nullptr, 1, 0, obj_hndl_string_test},
        {"Start time", AttrC_String, nofile, none, nullptr, nullptr, 1, 0, obj_hndl_string_test},
        {"Date recording", AttrC_Offered, nofile, none, "not set", "none,current,specified as,not set", 1, 1, obj_hndl_null_test},
        {"Generate web report", AttrC_Toggle, nofile, 0, nullptr, nullptr, 1, 1, obj_hndl_null_test},
        {"duration units", AttrC_String, nofile, none, "hours", "seconds,minutes,hours,days,weeks", 1, 1, obj_hndl_null_test},
    };
    // The loop below runs to ExC_Simset_Attr_Count and indexes both arrays with it. With a row too
    // few it would read past the end of cases, and with one too many the last row would go
    // unchecked, so a difference stops the build.
    static_assert(sizeof cases / sizeof cases[0] == ExC_Simset_Attr_Count);
    for (int i = 0; i < ExC_Simset_Attr_Count; i++) {
        const Case &c = cases[i];
        const AttrT_Static_Def &d = ExI_Simset_Static_Attr_Def[i];
        // The message is the index rather than the name, since the name itself is in doubt here;
        // the later checks can use the name.
        EXPECT_STREQ(d.name, c.name) << i;
        EXPECT_EQ(d.type, c.type) << c.name;
        EXPECT_EQ(d.file_type, c.file_type) << c.name;
        EXPECT_EQ(d.default_value, c.dflt) << c.name;
        // A null text and an empty one compare equal, as the conversion to std::string needs a
        // non-null pointer.
        EXPECT_EQ(d.default_text ? std::string(d.default_text) : "",
                  c.dflt_text ? std::string(c.dflt_text) : "") << c.name;
        EXPECT_EQ(d.symbol_list ? std::string(d.symbol_list) : "",
                  c.symbols ? std::string(c.symbols) : "") << c.name;
        EXPECT_EQ(d.flags_a, c.flags_a) << c.name;
        // Unlike flags_a, which is 5 for "doc file" and 1 elsewhere, this value is the same for
        // the whole set and needs no column.
        EXPECT_EQ(d.flags_b, 3) << c.name;
        EXPECT_EQ(d.class_word, c.cls) << c.name;
        EXPECT_EQ(d.test_hndl, c.test) << c.name;
        // Record 0 is picked by position, not by its text. It alone has ex_hndl_name_insert, and
        // has it in both the pre-insert and the post-insert slot.
        bool named = i == 0;
        EXPECT_EQ(d.pre_insert_hndl, named ? ex_hndl_name_insert : obj_hndl_pre_insert) << c.name;
        EXPECT_EQ(d.post_insert_hndl, named ? ex_hndl_name_insert : obj_hndl_post_insert) << c.name;
    }
}

} // namespace
