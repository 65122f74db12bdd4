// The process state and transition sets: their records in table order and
// the process editor's handlers in the slots that name them.
#include <gtest/gtest.h>
#include <string.h>

#include "attrtab.h"
#include "pr.h"

namespace {

// Compares the static attribute records of two process objects with a table of expected values,
// one row for each record. A row points straight at its record, so a single loop serves both
// arrays, and a record that has moved shows up as a mismatch in its row. The closing checks tie
// the two arrays to entries 51 and 52 of the object table. The expectations are non-fatal, so a
// run goes on past a mismatch and reports the later ones too.
TEST(ProcessSets, StateAndTransitionRecordsNameTheEditorsHandlers) {
    struct Case {
        const AttrT_Static_Def *def;
        const char *name;
        int type;
        const char *symbols, *dflt_text;
        double dflt;
        AttrT_Pre_Insert_Hndl pre;
        AttrT_Post_Insert_Hndl post;
        int flags_a, flags_b, cls;
    } cases[] = {
        {&PrI_State_Static_Attr_Def[0], "name", AttrC_String, nullptr, "st", AttrC_None_Dbl,
         prsp_hndl_state_name_preins, prsp_hndl_state_name_postins, 1, 3, 5},
        {&PrI_State_Static_Attr_Def[1], "Enter Execs", AttrC_Text_List, "name", nullptr,
         AttrC_None_Dbl, obj_hndl_pre_insert, obj_hndl_post_insert, 1, 3, 5},
        {&PrI_State_Static_Attr_Def[2], "Exit Execs", AttrC_Text_List, "name", nullptr,
         AttrC_None_Dbl, obj_hndl_pre_insert, obj_hndl_post_insert, 1, 3, 5},
        {&PrI_State_Static_Attr_Def[3], "status", AttrC_Toggle, "forced,unforced", nullptr, 0,
         obj_hndl_pre_insert, prsp_hndl_state_status_postins, 1, 3, 5},
        {&PrI_State_Static_Attr_Def[4], "doc file", AttrC_String, nullptr, "pr_state",
         AttrC_None_Dbl, obj_hndl_pre_insert, obj_hndl_post_insert, 5, 3, 0},
        {&PrI_Trans_Static_Attr_Def[0], "name", AttrC_String, nullptr, "tr", AttrC_None_Dbl,
         obj_hndl_pre_insert, obj_hndl_post_insert, 1, 3, 5},
        {&PrI_Trans_Static_Attr_Def[1], "condition", AttrC_String, nullptr, nullptr,
         AttrC_None_Dbl, prsp_hndl_translab_preins, prsp_hndl_translab_postins, 1, 3, 1},
        {&PrI_Trans_Static_Attr_Def[2], "executive", AttrC_String, nullptr, nullptr,
         AttrC_None_Dbl, prsp_hndl_translab_preins, prsp_hndl_translab_postins, 1, 3, 5},
        {&PrI_Trans_Static_Attr_Def[3], "color", AttrC_Color, nullptr, nullptr, 63,
         obj_hndl_pre_insert, prsp_hndl_transcol_postins, 1, 3, 5},
        {&PrI_Trans_Static_Attr_Def[4], "drawing style", AttrC_Toggle, "spline,line", nullptr, 1,
         obj_hndl_pre_insert, prsp_hndl_transtyle_postins, 1, 3, 5},
        {&PrI_Trans_Static_Attr_Def[5], "Redefine Path", AttrC_Action, nullptr, nullptr,
         AttrC_None_Dbl, obj_hndl_pre_insert, prsp_hndl_trans_redefine, 1, 0, 5},
        {&PrI_Trans_Static_Attr_Def[6], "doc file", AttrC_String, nullptr, "pr_transition",
         AttrC_None_Dbl, obj_hndl_pre_insert, obj_hndl_post_insert, 5, 3, 0},
    };
    for (const Case &c : cases) {
        const AttrT_Static_Def &d = *c.def;
        // The name is compared by its characters, not by its address, and carries no message
        // because a failure prints both strings anyway.
        EXPECT_STREQ(d.name, c.name);
        EXPECT_EQ(d.type, c.type) << c.name;
        // Null and empty count as the same here: a row with nullptr passes whether the record
        // holds a null pointer or "". Turning null into "" first also keeps std::string from being
        // built from a null pointer.
        EXPECT_EQ(d.symbol_list ? std::string(d.symbol_list) : "",
                  c.symbols ? std::string(c.symbols) : "")
            << c.name;
        EXPECT_EQ(d.default_text ? std::string(d.default_text) : "",
                  c.dflt_text ? std::string(c.dflt_text) : "")
            << c.name;
        // The comparison is exact. Rows without a numeric default expect the marker AttrC_None_Dbl
        // itself, so a record holding 0 in its place fails unless the marker is 0.
        EXPECT_EQ(d.default_value, c.dflt) << c.name;
        EXPECT_EQ(d.pre_insert_hndl, c.pre) << c.name;
        EXPECT_EQ(d.post_insert_hndl, c.post) << c.name;
        EXPECT_EQ(d.flags_a, c.flags_a) << c.name;
        EXPECT_EQ(d.flags_b, c.flags_b) << c.name;
        EXPECT_EQ(d.class_word, c.cls) << c.name;
        /* Every text attribute but the text lists has the string test. */
        EXPECT_EQ(d.test_hndl == obj_hndl_string_test, c.type == AttrC_String)
            << c.name;
    }
    // This compares addresses, so a copy of the array with equal contents would not pass. The
    // counts match the rows above: records 0 to 4 make 5, and 0 to 6 make 7.
    EXPECT_EQ(ZorI_Object_Table[51].static_defs, PrI_State_Static_Attr_Def);
    EXPECT_EQ(ZorI_Object_Table[51].count, 5);
    EXPECT_EQ(ZorI_Object_Table[52].static_defs, PrI_Trans_Static_Attr_Def);
    EXPECT_EQ(ZorI_Object_Table[52].count, 7);
}

} // namespace
