// The filter sets: connection and element records, the built-in filter
// parameters and the two name tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attr_test_util.h"
#include "attrtab.h"
#include "fi.h"

namespace {

using attrtest::bits;

// Checks the filter tables from the outside in: first that the object table points at the
// connection and element sets, then the defaults, help and handlers of their records, and last the
// parameters of the 19 built-in filters. Two small helpers turn names and help lines into string
// vectors, so that a whole list is compared by content and order in one step. The parameter test
// depends on a library call that has to come before its loop.
std::vector<std::string> names(const AttrT_Static_Def *defs, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; i++) out.push_back(defs[i].name);
    return out;
}

// Collects the help lines in order and drops the null ones, so an expected list names just the
// lines in use. A record without help gives an empty vector.
std::vector<std::string> help(const AttrT_Static_Def &d) {
    std::vector<std::string> out;
    for (const char *line : d.help_lines)
        if (line) out.push_back(line);
    return out;
}

TEST(FilterSets, RowsOneAndTwoAreTheConnectionAndTheElement) {
    // Compares addresses, not contents: the object table has to refer to these very arrays, and a
    // copy with equal records would fail.
    EXPECT_EQ(ZorI_Object_Table[1].static_defs, FiI_Conn_Static_Attr_Def);
    EXPECT_EQ(ZorI_Object_Table[1].defs, FiI_Conn_Attr_Def);
    EXPECT_EQ(ZorI_Object_Table[1].count, 5);
    EXPECT_EQ(ZorI_Object_Table[2].static_defs, FiI_Elem_Static_Attr_Def);
    EXPECT_EQ(ZorI_Object_Table[2].count, 4);
    // Order counts as well as content, because the tests below reach the records by fixed index,
    // such as c[4] for "doc file".
    EXPECT_EQ(names(FiI_Conn_Static_Attr_Def, 5),
              (std::vector<std::string>{"dest input", "color", "Align Path", "Redefine Path",
                                        "doc file"}));
    EXPECT_EQ(names(FiI_Elem_Static_Attr_Def, 4),
              (std::vector<std::string>{"name", "filter model", "icon name", "doc file"}));
}

TEST(FilterSets, ElementAndConnectionDefaultsTypesAndHelp) {
    const AttrT_Static_Def *e = FiI_Elem_Static_Attr_Def;
    EXPECT_STREQ(e[0].default_text, "f");
    EXPECT_EQ(e[1].type, AttrC_Typed_File);
    EXPECT_EQ(e[1].file_type, 46);
    EXPECT_STREQ(e[1].default_text, "gain");
    EXPECT_EQ(e[2].type, AttrC_Icon_Name);
    EXPECT_STREQ(e[2].default_text, "filter");
    EXPECT_STREQ(e[3].default_text, "fi_element");
    EXPECT_EQ(e[3].test_hndl, obj_hndl_string_test);
    // Each vector entry is one help line, so moving a line break fails the test even when the
    // running text stays the same.
    EXPECT_EQ(help(e[2]), (std::vector<std::string>{
                              "This attribute allows the user to modify the bitmap",
                              "used to represent the", "filter element", "within the display."}));
    const AttrT_Static_Def *c = FiI_Conn_Static_Attr_Def;
    EXPECT_STREQ(c[0].default_text, "input");
    EXPECT_EQ(c[1].type, AttrC_Color);
    EXPECT_EQ(c[1].default_value, 63);
    EXPECT_EQ(c[2].type, AttrC_Action);
    EXPECT_EQ(c[3].type, AttrC_Action);
    EXPECT_STREQ(c[4].default_text, "fi_connection");
    // Both "doc file" records must show the same help, so the text is compared between them and
    // not spelled out.
    EXPECT_EQ(help(c[4]), help(e[3]));
}

TEST(FilterSets, TheFilterEditorsHandlersFillTheirSlots) {
    const AttrT_Static_Def *e = FiI_Elem_Static_Attr_Def, *c = FiI_Conn_Static_Attr_Def;
    // One record with the handlers expected in its slots. The pointer to the record also supplies
    // the name for the failure trace.
    struct Row {
        const AttrT_Static_Def *def;
        AttrT_Test_Hndl test;
        AttrT_Pre_Insert_Hndl pre;
        AttrT_Post_Insert_Hndl post;
        // Null where the record offers no enumeration; of the nine rows only "dest input" expects
        // a handler.
        AttrT_Enum_Hndl enumerate;
    } rows[] = {
        {&e[0], fisp_hndl_elem_name_test, fisp_hndl_elem_name_preins, fisp_hndl_elem_name_postins,
         nullptr},
        {&e[1], obj_hndl_null_test, fisp_hndl_fimodel_preins, fisp_hndl_fimodel_postins, nullptr},
        {&e[2], obj_hndl_null_test, fisp_hndl_icon_preins, fisp_hndl_icon_postins, nullptr},
        {&e[3], obj_hndl_string_test, obj_hndl_pre_insert, obj_hndl_post_insert, nullptr},
        {&c[0], obj_hndl_null_test, fisp_hndl_conn_dest_preins, fisp_hndl_conn_dest_postins,
         fisp_hndl_conn_dest_enum},
        {&c[1], obj_hndl_null_test, obj_hndl_pre_insert, fisp_hndl_conn_color_set, nullptr},
        {&c[2], obj_hndl_null_test, obj_hndl_pre_insert, fisp_hndl_conn_align, nullptr},
        {&c[3], obj_hndl_null_test, obj_hndl_pre_insert, fisp_hndl_conn_redef, nullptr},
        {&c[4], obj_hndl_string_test, obj_hndl_pre_insert, obj_hndl_post_insert, nullptr},
    };
    // The four handlers that vary come from the row. The present and info handlers are the object
    // library's for all nine records, so they are compared with constants.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.def->name);
        EXPECT_EQ(r.def->test_hndl, r.test);
        EXPECT_EQ(r.def->pre_insert_hndl, r.pre);
        EXPECT_EQ(r.def->post_insert_hndl, r.post);
        EXPECT_EQ(r.def->enum_hndl, r.enumerate);
        EXPECT_EQ(r.def->present_hndl, obj_hndl_present);
        EXPECT_EQ(r.def->info_hndl, obj_hndl_info);
    }
}

TEST(FilterSets, BuiltinNamesAndParameterTable) {
    // The position in this list is the filter number k, and the counts and params below follow the
    // same order. All three must change together.
    const std::vector<std::string> expect_names = {
        "gain",          "reciprocal",   "adder",           "multiplier",     "exponentiator",
        "logarithm",     "time_average", "moving_average",  "differentiator", "integrator",
        "delay_element", "time_window",  "constant_shift",  "limiter",        "glitch_notch",
        "value_notch",   "average",      "abscissa_filter", "sample_sum"};
    // Number of parameters for each filter. For example, k = 11 is "time_window" with 2, which
    // matches "min_time" and "max_time" in params[11].
    const int counts[19] = {1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 2, 1, 2, 0, 1, 0, 0, 0};
    struct P {
        const char *name;
        double dflt;
    };
    // Expected parameter names and defaults, with an empty list where the count is 0. The -2e100
    // of "min_val" is a different value from AttrC_None_Dbl, which is -1e100, so it does not read
    // as "no default".
    const std::vector<std::vector<P>> params = {{{"gain", 1.0}},
                                                {},
                                                {},
                                                {},
                                                {{"exponent", 1.0}},
                                                {},
                                                {},
                                                {{"window", 1.0}},
                                                {},
                                                {},
                                                {{"delay", 0.0}},
                                                {{"min_time", 0.0}, {"max_time", 1e100}},
                                                {{"shift", 0.0}},
                                                {{"min_val", -2e100}, {"max_val", 1e100}},
                                                {},
                                                {{"value", 0.0}},
                                                {},
                                                {},
                                                {}};
    // Has to run before the loop, which reads the props of the filled definitions. It is an ASSERT
    // so that the test stops here if no array comes back.
    ASSERT_NE(obj_attr_def_array_get(3), nullptr); // builds the table
    for (int k = 0; k < 19; k++) {
        // The right side is a std::string, so the text is compared and not the pointer.
        EXPECT_EQ(FiI_Builtin_Names[k], expect_names[static_cast<size_t>(k)]);
        const FiT_Builtin_Param_Desc &d = FiI_Builtin_Params[k];
        // Stops the test on a wrong count, because the inner loop uses d.count to index params[k];
        // a count above the expected one would read past the end of that list.
        ASSERT_EQ(d.count, counts[k]) << k;
        // Holds both ways: a filter without parameters has a null array, and one with parameters
        // must have an array.
        EXPECT_EQ(d.defs == nullptr, d.count == 0) << k;
        for (int i = 0; i < d.count; i++) {
            const P &p = params[static_cast<size_t>(k)][static_cast<size_t>(i)];
            EXPECT_STREQ(d.defs[i].name, p.name);
            // The checks after this one go through props, so a null must end the test here.
            ASSERT_NE(d.defs[i].props, nullptr);
            EXPECT_EQ(d.defs[i].props->type, AttrC_Double);
            // Compares the bit patterns, which is stricter than ==: a default of -0.0 would not
            // pass for 0.0.
            EXPECT_EQ(bits(d.defs[i].props->value.dval), bits(p.dflt)) << p.name;
            // Sets filter parameters apart from ordinary attributes, whose records hold 0 in this
            // word.
            EXPECT_EQ(d.defs[i].sdef->filter_param, 1);
            EXPECT_EQ(d.defs[i].sdef->file_type, AttrC_No_File_Type);
            EXPECT_EQ(d.defs[i].sdef->low_limit_kind, AttrC_Limit_None);
            // Only k = 7, the "window" of "moving_average", has a value test; the other parameters
            // use the null test.
            EXPECT_EQ(d.defs[i].sdef->test_hndl,
                      k == 7 ? obj_hndl_dposeq_test : obj_hndl_null_test);
        }
    }
    // Compared byte for byte, including the trailing space of the second line.
    EXPECT_EQ(
        help(FiI_P_Limit_Static_Attr_Def[0]),
        (std::vector<std::string>{"This attribute specfies the lower", "limit of the range within ",
                                  "which all ordinate values are constrained."}));
    // The "value" parameter has no help, so all of its help lines must be null.
    EXPECT_TRUE(help(FiI_P_Value_Static_Attr_Def[0]).empty());
}

} // namespace
