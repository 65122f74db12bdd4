/*
** The result chooser's operations the rest of the editor uses: the
** statistical functions on one statistic, the filter run over chosen
** statistics, the valid-data test and the order of scalar names (the
** dialog's tests are an_chooser_dbox_test.cpp).
*/
#include "an_test_util.h"
#include "fi.h"

namespace {

using namespace antest;

class AnChooser : public Fixture {};

TEST_F(AnChooser, FunctionsNameTheStatisticAndRecordTheirOperation) {
    struct Case {
        int function, time_units;
        double interval;
        const char *stat, *label;
        int mode, kind;
    };
    // The name is built as function text, then the interval in brackets for functions 4 and 5
    // only, then "of" and the old name. The time unit shows up in two places: in the name for
    // function 5 (1 gives month, 0 gives sec) and in the horizontal label for function 11 (0 gives
    // sec, 7 gives generic).
    const Case cases[] = {
        {4, 0, 0.5, "Frequency [sampling interval = 0.5] of IP.Load", "value", 3, AnC_Op_Sample_Hist},
        {5, 1, 2.5, "Total Time (month) [sampling interval = 2.5] of IP.Load", "value", 3, AnC_Op_Time_Hist},
        {5, 0, 0.1, "Total Time (sec) [sampling interval = 0.1] of IP.Load", "value", 3, AnC_Op_Time_Hist},
        {6, 0, 0, "Probability Density of IP.Load", "value", 3, AnC_Op_Pdf},
        {7, 0, 0, "Prob [<= value] of IP.Load", "value", 3, AnC_Op_Cdf},
        {8, 0, 0, "Prob [= value] of IP.Load", "value", 3, AnC_Op_Pmf},
        {11, 0, 0, "[% of values in compliance] of IP.Load", "time (sec)", 0, AnC_Op_Compliance},
        {11, 7, 0, "[% of values in compliance] of IP.Load", "time (generic)", 0, AnC_Op_Compliance},
    };
    for (const Case &c : cases) {
        Vector_Ptr v(stat_of(at_index({1, 2, 2})));
        Kel_Str_Dyn_Replace(&v->stat_name, "IP.Load");
        // Must be set before the call, which takes the unit for its texts from the data.
        v->data.time_units = c.time_units;
        int mode = 0;
        an_chooser_vector_function_execute(v.get(), c.function, c.interval, &mode);
        EXPECT_EQ(text(v->stat_name), c.stat) << c.function;
        EXPECT_EQ(text(v->horiz_label), c.label) << c.function;
        EXPECT_EQ(mode, c.mode) << c.function;
        ASSERT_EQ(v->operations->count, 1) << c.function;
        auto *op = static_cast<AnT_Template_Op *>(v->operations->items[0]);
        EXPECT_EQ(op->kind, c.kind);
        // Only the two histogram kinds keep their interval; the others hold -1, not the 0 passed
        // in. The comparison relies on those two kinds having the lowest values of the kinds
        // listed.
        EXPECT_EQ(op->hist_params[0], c.kind <= AnC_Op_Time_Hist ? c.interval : -1.0);
        // The operation records the statistic's full label, not the "IP.Load" put in stat_name.
        EXPECT_EQ(tk::lines(op->input_labels), std::vector<std::string>{"f: a.b"});
    }
    /* Any other function changes nothing. */
    Vector_Ptr v(stat_of(at_index({1, 2})));
    // A value no case above produces, so a stray write of 0 or 3 would show.
    int mode = 5;
    an_chooser_vector_function_execute(v.get(), 3, 1.0, &mode);
    EXPECT_EQ(mode, 5);
    EXPECT_EQ(v->operations->count, 0);
    EXPECT_EQ(v->stat_name, nullptr);
}

TEST_F(AnChooser, AFilterRunTakesTheStatisticsInTurnFromTheStartIndex) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    AnT_Vector *a = stat_of(at_index({1, 2}), "F: a"), *b = stat_of(at_index({10, 20}), "F: b");
    // Gives b a history of one operation, so the result must carry that one first and the filter's
    // own second.
    Kel_Ll_Append_Tail(b->operations, An_Template_Op_Alloc());
    static_cast<AnT_Template_Op *>(b->operations->items[0])->kind = AnC_Op_Pdf;
    b->not_replayable = 1;
    Kel_Str_Dyn_Replace(&b->horiz_scalar, "H");
    b->from_scalar_data = 1;
    Kel_Ll_Append_Tail(list, a);
    Kel_Ll_Append_Tail(list, b);
    KelT_Textlist *inputs = Kel_Textlist_Create(), *names = Kel_Textlist_Create(), *values = Kel_Textlist_Create();
    Kel_Textlist_Append(inputs, "input 0");
    Kel_Textlist_Append(inputs, "input 1");
    int h = -1;
    ASSERT_EQ(Fi_Exec_Open("adder", &h), 1);
    /* From index 1 past the end of the list: back to 1, not to 0. */
    Vector_Ptr r(an_chooser_vector_filter_execute("adder", h, inputs, names, values, list, 1, nullptr));
    ASSERT_TRUE(r);
    std::vector<double> y = points(&r->data).y;
    ASSERT_GE(y.size(), 2u);
    // Both inputs read b: 10 + 10 = 20 and 20 + 20 = 40. Going back to index 0 for the second
    // input would give 11 and 22.
    EXPECT_EQ(y[0], 20);
    EXPECT_EQ(y[1], 40);
    EXPECT_STREQ(r->full_name, "F: b");
    EXPECT_STREQ(r->horiz_scalar, "H");
    EXPECT_EQ(r->from_scalar_data, 1);
    EXPECT_EQ(r->not_replayable, 1);
    ASSERT_EQ(r->operations->count, 2);
    // The result needs its own records because it lives to the end of the test, after b has been
    // deallocated.
    EXPECT_NE(r->operations->items[0], b->operations->items[0]) << "copied operation by operation";
    auto *op = static_cast<AnT_Template_Op *>(r->operations->items[1]);
    EXPECT_EQ(op->kind, AnC_Op_Filter);
    EXPECT_STREQ(op->filter_name, "adder");
    EXPECT_EQ(tk::lines(op->input_names), (std::vector<std::string>{"input 0", "input 1"}));
    EXPECT_EQ(tk::lines(op->input_labels), (std::vector<std::string>{"F: b", "F: b"}));
    Fi_Exec_Close(h);

    /* A parameter read from its text, kept in the operation too. */
    Kel_Textlist_Delete_Position(inputs, 1);
    // Names and values are parallel lists: the text at one position belongs to the name at the
    // same position.
    Kel_Textlist_Append(names, "gain");
    Kel_Textlist_Append(values, "2.5");
    ASSERT_EQ(Fi_Exec_Open("gain", &h), 1);
    Vector_Ptr g(an_chooser_vector_filter_execute("gain", h, inputs, names, values, list, 0, nullptr));
    ASSERT_TRUE(g);
    // One input is left and the start index is 0, so only a is read: 1 and 2 times 2.5.
    EXPECT_EQ(points(&g->data).y, (std::vector<double>{2.5, 5}));
    auto *gop = static_cast<AnT_Template_Op *>(g->operations->items[0]);
    // One parameter takes two items, its name and then its value, the latter stored as a double
    // and no longer as text.
    ASSERT_EQ(gop->params->count, 2);
    EXPECT_STREQ(static_cast<char *>(gop->params->items[0]), "gain");
    EXPECT_EQ(*static_cast<double *>(gop->params->items[1]), 2.5);
    /* A start index beyond the list, or a run that fails: nothing. */
    EXPECT_EQ(an_chooser_vector_filter_execute("gain", h, inputs, names, values, list, 2, nullptr), nullptr);
    Fi_Exec_Close(h);
    // Index 0 is valid and the same call succeeded above, so the null comes from the closed
    // handle.
    EXPECT_EQ(an_chooser_vector_filter_execute("gain", h, inputs, names, values, list, 0, nullptr), nullptr);
    Kel_Textlist_Destroy(inputs);
    Kel_Textlist_Destroy(names);
    Kel_Textlist_Destroy(values);
    // The runs leave the statistics and the text lists with the caller, who releases them here.
    an_dealloc_vector(a);
    an_dealloc_vector(b);
    Kel_Ll_Destroy(list);
}

TEST(AnChooserTexts, ValidDataAndTheOrderOfNames) {
    // In these rows an ordinary number counts only if another entry follows it: {1, UNDEF} passes,
    // while {1} and {UNDEF, 1} do not. Infinities and the other special values do not count
    // themselves.
    const std::pair<std::vector<double>, int> valid[] = {
        {{}, 0},           {{1}, 0},    {{UNDEF, 1}, 0}, {{1, UNDEF}, 1},
        {{PINF, MINF, 3}, 0}, {{NC, 2, EOD}, 1}, {{EOD, EOD}, 0},
    };
    for (auto &[y, want] : valid) {
        Vector_Ptr v(stat_of(at_index(y)));
        EXPECT_EQ(an_trace_has_valid_data(v.get()), want) << y.size();
    }
    // The sign is the reverse of strcmp: 1 means the first name sorts earlier.
    EXPECT_EQ(an_string_compare("a", "b"), 1);
    EXPECT_EQ(an_string_compare("b", "a"), -1);
    // Equal names give -1 and not 0, so a caller cannot detect equality from the result.
    EXPECT_EQ(an_string_compare("a", "a"), -1);
    // "B" is 66 and "a" is 97 in ASCII, so capitals come before all small letters.
    EXPECT_EQ(an_string_compare("B", "a"), 1) << "byte order";
}

} // namespace
