// Tests of the external system port and model attribute sets: names, types,
// defaults, limits and the external system editor's handlers in their
// slots.
#include <gtest/gtest.h>
#include <string.h>

#include "attrtab.h"
#include "esys.h"

namespace {

// Compares the port and model records of the external system sets with tables of expected rows.
// Each test writes its rows in table order and hands them to check(), which pairs record and row
// by index. Words that a row has no field for, such as symbol lists, units and file type, are then
// checked one at a time. The last step asks the object library for the counts it holds for both
// sets.
struct Expect {
    const char *name;
    int type;
    double dflt;
    const char *text;
    double low;
    AttrT_Test_Hndl test;
    AttrT_Pre_Insert_Hndl pre;
    AttrT_Post_Insert_Hndl post;
};

// In the low column of a row it means that the record has no lower limit.
constexpr double none = AttrC_None_Dbl;

void check(const AttrT_Static_Def *defs, int n, const Expect *expect) {
    for (int i = 0; i < n; i++) {
        const AttrT_Static_Def &d = defs[i];
        const Expect &e = expect[i];
        // Names the expected row in each failure message, since the loop would otherwise report
        // the same source lines for every record.
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(d.name, e.name);
        EXPECT_EQ(d.type, e.type);
        // Plain equality is enough: the expected defaults are small whole numbers or the none
        // constant itself, so no rounding comes in.
        EXPECT_EQ(d.default_value, e.dflt);
        // A null text in a row means "not compared", not "must be null".
        if (e.text) {
            EXPECT_STREQ(d.default_text, e.text);
        }
        EXPECT_EQ(d.low_limit, e.low);
        // The kind is derived from the limit. "width" has low 1, so it must be inclusive and 1
        // itself is within range; "color" has none, so its kind must be AttrC_Limit_None.
        EXPECT_EQ(d.low_limit_kind, e.low == none ? AttrC_Limit_None : AttrC_Limit_Inclusive);
        EXPECT_EQ(d.test_hndl, e.test);
        EXPECT_EQ(d.pre_insert_hndl, e.pre);
        EXPECT_EQ(d.post_insert_hndl, e.post);
    }
}

TEST(EsdSets, PortRecordsBindTheEditorsHandlers) {
    const AttrT_Test_Hndl null_test = obj_hndl_null_test;
    const AttrT_Pre_Insert_Hndl pre = obj_hndl_pre_insert;
    const AttrT_Post_Insert_Hndl post = obj_hndl_post_insert;
    // Sized by the library's own count: a surplus row does not compile, and a missing one leaves a
    // null name that fails the name comparison.
    const Expect port[EsdC_Port_Attr_Count] = {
        {"name", AttrC_String, none, "p", none, esdsp_hndl_name_test, esdsp_hndl_name_pre_insert,
         esdsp_hndl_name_post_insert},
        {"comment", AttrC_String, none, "", none, null_test, esdsp_hndl_name_pre_insert,
         esdsp_hndl_name_post_insert},
        {"dimension", AttrC_Integer, 0, nullptr, 0, esdsp_hndl_dimension_test,
         esdsp_hndl_dimension_pre_insert, esdsp_hndl_dimension_post_insert},
        {"direction", AttrC_Integer, 0, nullptr, none, null_test, esdsp_hndl_direction_pre_insert,
         esdsp_hndl_direction_post_insert},
        {"type", AttrC_Integer, 4, nullptr, none, null_test, pre, post},
        {"expand vector", AttrC_Toggle, 0, nullptr, none, esdsp_hndl_expand_test,
         esdsp_hndl_expand_pre_insert, esdsp_hndl_expand_post_insert},
        {"color", AttrC_Color, 8, nullptr, none, null_test, pre, esdsp_hndl_port_color_set},
        {"extended attrs.", AttrC_Extended, none, nullptr, none, null_test, pre, post},
    };
    check(EsdI_Port_Static_Attr_Def, EsdC_Port_Attr_Count, port);
    // Indexes 3 and 4 are "direction" and "type", integers that carry a list of symbols.
    EXPECT_STREQ(EsdI_Port_Static_Attr_Def[3].symbol_list, "In,Out,In/Out,NC");
    EXPECT_STREQ(EsdI_Port_Static_Attr_Def[4].symbol_list,
                 "integer,double,string,boolean,stdlogic,bit,character,pointer,undefined");
    // Index 7 is "extended attrs.", a kind of record that carries no flag word B.
    EXPECT_EQ(EsdI_Port_Static_Attr_Def[7].flags_b, 0);
}

TEST(EsdSets, ModelRecordsBindTheEditorsHandlers) {
    const AttrT_Test_Hndl null_test = obj_hndl_null_test;
    const AttrT_Pre_Insert_Hndl pre = obj_hndl_pre_insert;
    const AttrT_Post_Insert_Hndl post = obj_hndl_post_insert;
    // "width" and "height" share one set of handlers and the lower limit 1; they differ in name
    // and default, 8 against 9.
    const Expect model[EsdC_Model_Attr_Count] = {
        {"name", AttrC_String, none, "External System", none, null_test,
         esdsp_hndl_esd_name_pre_insert, esdsp_hndl_esd_name_post_insert},
        {"simulator", AttrC_Typed_File, none, "NONE", none, null_test, pre, post},
        {"source description", AttrC_String, none, "", none, null_test, pre, post},
        {"width", AttrC_Integer, 8, nullptr, 1, esdsp_hndl_esd_xyport_test,
         esdsp_hndl_esd_xyport_pre_insert, esdsp_hndl_esd_xyport_post_insert},
        {"height", AttrC_Integer, 9, nullptr, 1, esdsp_hndl_esd_xyport_test,
         esdsp_hndl_esd_xyport_pre_insert, esdsp_hndl_esd_xyport_post_insert},
        {"color", AttrC_Color, 63, nullptr, none, null_test, pre, esdsp_hndl_esd_color_set},
        {"extended attrs.", AttrC_Extended, none, nullptr, none, null_test, pre, post},
    };
    check(EsdI_Model_Static_Attr_Def, EsdC_Model_Attr_Count, model);
    // This 58 is the file type of "simulator", unrelated to the 58 passed to the count look-up
    // below.
    EXPECT_EQ(EsdI_Model_Static_Attr_Def[1].file_type, 58);
    EXPECT_STREQ(EsdI_Model_Static_Attr_Def[3].units, "ports");
    // Goes through the library's look-up to show that ids 58 and 59 lead to sets of the right
    // size. The port lists eight rows and the model seven, so swapped entries would be noticed.
    EXPECT_EQ(obj_attr_def_count_get(58), EsdC_Port_Attr_Count);
    EXPECT_EQ(obj_attr_def_count_get(59), EsdC_Model_Attr_Count);
}

} // namespace
