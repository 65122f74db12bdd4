// The execution interface and engine: handles, queries, runs of built-in
// and compiled filters, macro elements run again through one handle, the
// engine's refusals and the dumps.
#include <gtest/gtest.h>

#include "fi_test_util.h"

namespace {

using namespace fitest;

// Runs filters by handle and compares the points, the result codes and the last message shown.
// Models are built in memory and written by compile_to; the tests then open them by name, query
// their inputs and parameters into lists of their own and execute them. One test goes below that
// interface and steps single elements by hand, to look at the intermediate vectors between two
// elements. Where a handle is run twice, the second run must give what the first gave, so a run
// may leave nothing behind in the handle.
struct ExecTest : FileTest {};

// Parameter defaults come back as text, so the expected ones are printed by the same library
// routine and not spelled out. The result is copied into the string before the local buffer goes.
std::string num(double v) {
    char t[KELC_NUM_TEXT_SIZE];
    return Kel_Str_From_Double(v, t);
}

TEST_F(ExecTest, HandlesCountUpAndAFailedOpenConsumesNone) {
    // The 77 is a marker: a refused open must leave the caller's variable as it was.
    int h0 = -1, h1 = -1, h2 = -1, bad = 77;
    ASSERT_EQ(Fi_Exec_Open("gain", &h0), 1);
    ASSERT_EQ(Fi_Exec_Open("gain", &h1), 1);
    // Handles are compared with h0 and not with fixed numbers, so the test does not depend on what
    // was opened earlier in the process.
    EXPECT_EQ(h1, h0 + 1);
    EXPECT_EQ(Fi_Exec_Open("no_such_filter", &bad), -1);
    EXPECT_EQ(bad, 77);
    ASSERT_EQ(Fi_Exec_Open("mean", &h2), 1);
    // If h0 is 5, h1 is 6 and h2 must be 7; an 8 would mean that the refused open had used up a
    // number.
    EXPECT_EQ(h2, h1 + 1);
    EXPECT_EQ(Fi_Exec_Close(h1), 1);
    // The second close is refused, and so are both queries and the run below, since h1 no longer
    // names an open filter.
    EXPECT_EQ(Fi_Exec_Close(h1), -1);
    KelT_Ll_Desc *list = Kel_Ll_Create(), *defaults = Kel_Ll_Create();
    EXPECT_EQ(Fi_Exec_Inputs_Query(h1, list), -1);
    EXPECT_EQ(Fi_Exec_Params_Query(h1, list, defaults), -1);
    EXPECT_EQ(execute(h1, {{"input 0", at_index({1})}}, {{"gain", 2}}).result, -1);
    int h3 = -1;
    ASSERT_EQ(Fi_Exec_Open("gain", &h3), 1);
    EXPECT_EQ(h3, h2 + 1); // a closed handle is never handed out again
    // h1 is left out because it is closed already and would give -1 here.
    for (int h : {h0, h2, h3}) EXPECT_EQ(Fi_Exec_Close(h), 1);
    Kel_Ll_Destroy(list);
    Kel_Ll_Destroy(defaults);
}

TEST_F(ExecTest, BuiltinQueriesAndRun) {
    int h = -1;
    ASSERT_EQ(Fi_Exec_Open("gain", &h), 1);
    KelT_Ll_Desc *names = Kel_Ll_Create(), *defaults = Kel_Ll_Create();
    ASSERT_EQ(Fi_Exec_Inputs_Query(h, names), 1);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"input 0"}));
    // The same list is used again; the check after it wants "gain" alone, so the input name of the
    // query before may not linger.
    ASSERT_EQ(Fi_Exec_Params_Query(h, names, defaults), 1);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"gain"}));
    EXPECT_EQ(texts(defaults), (std::vector<std::string>{num(1.0)}));
    Outcome r = execute(h, {{"input 0", at_index({1, 2, 3})}}, {{"gain", 2.5}});
    ASSERT_EQ(r.result, 1);
    // Each value is multiplied by 2.5, and the result has just the three points of the input,
    // without an end marker.
    EXPECT_EQ(r.points.y, (std::vector<double>{2.5, 5, 7.5}));
    EXPECT_EQ(r.draw_style, 3);
    EXPECT_EQ(r.max_val, 7.5);
    EXPECT_EQ(r.min_val, 2.5);
    EXPECT_EQ(Fi_Exec_Close(h), 1);

    ASSERT_EQ(Fi_Exec_Open("limiter", &h), 1);
    // The parameters are asked for before the inputs here, the other way round from gain: the two
    // queries do not depend on their order.
    ASSERT_EQ(Fi_Exec_Params_Query(h, names, defaults), 1);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"min_val", "max_val"}));
    EXPECT_EQ(texts(defaults), (std::vector<std::string>{num(-2e100), num(1e100)}));
    ASSERT_EQ(Fi_Exec_Inputs_Query(h, names), 1);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"input 0"}));
    EXPECT_EQ(Fi_Exec_Close(h), 1);
    Kel_Ll_Destroy(names);
    Kel_Ll_Destroy(defaults);
}

TEST_F(ExecTest, ANotOpenHandleStillEmptiesTheCallersLists) {
    // Inputs and a parameter are handed over so that the lists have something in them when the
    // handle is refused.
    Outcome r =
        execute(123456, {{"input 0", at_index({1})}, {"input 1", at_index({2})}}, {{"gain", 1}});
    EXPECT_EQ(r.result, -1);
}

/* A compiled filter "pair": a (a gain of 2) feeding the first input of b
** (an adder); its inputs are a.input0 and b.input1. */
void compile_pair() {
    FiT_Model *m = fi_model_create();
    FiT_Elem *a = add_elem(m, "a", "gain"), *b = add_elem(m, "b", "adder");
    obj_attr_set(nullptr, a->attr_obj, "gain", 0, 2.0);
    add_conn(m, a, b, 0);
    // The tests open the compiled file by name, so the model in memory can be freed right after it
    // is written.
    compile_to(m, "pair");
    fi_model_free(m);
}

TEST_F(ExecTest, CompiledFilterRunsElementsAndKeepsSharedVectors) {
    compile_pair();
    int h = -1;
    ASSERT_EQ(Fi_Exec_Open("pair", &h), 1);
    KelT_Ll_Desc *names = Kel_Ll_Create(), *defaults = Kel_Ll_Create();
    ASSERT_EQ(Fi_Exec_Inputs_Query(h, names), 1);
    EXPECT_EQ(texts(names), (std::vector<std::string>{"a.input0", "b.input1"}));
    ASSERT_EQ(Fi_Exec_Params_Query(h, names, defaults), 1);
    // The gain of a was given a value and not promoted, so the compiled filter leaves no parameter
    // to its caller.
    EXPECT_TRUE(texts(names).empty());
    for (int run = 0; run < 2; run++) {
        Outcome r =
            execute(h, {{"a.input0", at_index({1, 2})}, {"b.input1", at_index({10, 20})}}, {});
        ASSERT_EQ(r.result, 1) << run;
        // With the gain of 2 this is 1*2+10 = 12 and 2*2+20 = 24. The result of this compiled
        // filter closes with an EOD point, unlike the run of the built-in gain above.
        EXPECT_EQ(r.points.y, (std::vector<double>{12, 24, EOD})) << run;
    }
    // A parameter that no element takes leaves the run inconsistent.
    size_t before = message_count();
    // Both inputs are given properly, so the parameter of the unknown element z is the sole reason
    // for the refusal.
    Outcome bad =
        execute(h, {{"a.input0", at_index({1})}, {"b.input1", at_index({1})}}, {{"z.bias", 1}});
    EXPECT_EQ(bad.result, -1);
    ASSERT_EQ(message_count(), before + 1);
    EXPECT_EQ(last_message(),
              (std::vector<std::string>{"Inconsistency in filter model.",
                                        "Try recompiling filter model.", "Execution failed."}));
    EXPECT_EQ(Fi_Exec_Close(h), 1);
    Kel_Ll_Destroy(names);
    Kel_Ll_Destroy(defaults);
}

TEST_F(ExecTest, OneOutputFeedingTwoInputsIsOneSharedVector) {
    FiT_Model *m = fi_model_create();
    FiT_Elem *a = add_elem(m, "a", "gain"), *b = add_elem(m, "b", "adder");
    add_conn(m, a, b, 0);
    add_conn(m, a, b, 1);
    KelT_Ll_Desc *inv = Kel_Ll_Create(), *par = Kel_Ll_Create(), *temp = Kel_Ll_Create();
    KelT_Ll_Desc *stack = Kel_Ll_Create();
    // The element step is called directly and not through Fi_Execute, so the test itself puts the
    // model on the stack.
    Kel_Ll_Append_Tail(stack, m);
    Kel_Ll_Append_Tail(inv, inv_cell("a.input0", at_index({3})));
    EXPECT_EQ(fi_exec_outputs_build(m), 1);
    ASSERT_EQ(fi_exec_elem_execute(a, inv, par, temp, stack), 1);
    // One run of a leaves a cell for each of its two connections, though it computed a single
    // vector.
    ASSERT_EQ(temp->count, 2);
    auto *c0 = static_cast<FiT_Exec_Outv *>(temp->items[0]);
    auto *c1 = static_cast<FiT_Exec_Outv *>(temp->items[1]);
    // The cells differ in the input they go to and share the vector. The count of 2 keeps the
    // vector alive until both cells have let go of it.
    EXPECT_EQ(c0->vec, c1->vec);
    EXPECT_EQ(c0->vec->ref_count, 2);
    EXPECT_EQ(c0->dest_index, 0);
    EXPECT_EQ(c1->dest_index, 1);
    ASSERT_EQ(fi_exec_elem_execute(b, inv, par, temp, stack), 1);
    // b has taken both cells and left one of its own. The gain of a is the default 1, so the value
    // is 3+3 = 6.
    ASSERT_EQ(temp->count, 1);
    EXPECT_EQ(points_of(static_cast<FiT_Exec_Outv *>(temp->items[0])->vec->vector).y,
              (std::vector<double>{6, EOD}));
    fi_exec_outvec_list_free(temp);
    for (KelT_Ll_Desc *l : {inv, par, temp, stack}) Kel_Ll_Destroy(l);
    fi_model_free(m);
}

TEST_F(ExecTest, MacroElementKeepsItsSetParameterOverRunsAndQueries) {
    // inner: one gain element g whose "gain" is left to its user.
    FiT_Model *inner = fi_model_create();
    FiT_Elem *g = add_elem(inner, "g", "gain");
    ObjT_Attr *gain = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(g->attr_obj, "gain", &gain), 1);
    // Promotion hands the parameter on to the user of the compiled filter, where it appears as
    // "g.gain".
    obj_attr_promote(gain);
    compile_to(inner, "inner");
    fi_model_free(inner);
    // outer: a macro element m of inner, with g.gain set to 3, and a
    // second one, n, whose g.gain stays for the caller.
    FiT_Model *outer = fi_model_create();
    FiT_Elem *mac = add_elem(outer, "m", "inner");
    FiT_Elem *nac = add_elem(outer, "n", "inner");
    EXPECT_EQ(input_names(mac), (std::vector<std::string>{"g.input0"}));
    // A value set on the macro element settles the parameter for m. That is why the query below
    // lists n.g.gain and not m.g.gain.
    EXPECT_EQ(obj_attr_set(nullptr, mac->attr_obj, "g.gain", 0, 3.0), 1);
    FiT_Elem *sum = add_elem(outer, "s", "adder");
    add_conn(outer, mac, sum, 0);
    add_conn(outer, nac, sum, 1);
    compile_to(outer, "outer");
    fi_model_free(outer);

    int h = -1;
    ASSERT_EQ(Fi_Exec_Open("outer", &h), 1);
    KelT_Ll_Desc *names = Kel_Ll_Create(), *defaults = Kel_Ll_Create();
    ASSERT_EQ(Fi_Exec_Inputs_Query(h, names), 1);
    // Each level puts its element name in front: input0 of g is "g.input0" in inner and
    // "m.g.input0" in outer.
    EXPECT_EQ(texts(names), (std::vector<std::string>{"m.g.input0", "n.g.input0"}));
    std::vector<std::pair<std::string, Pts>> inputs = {{"m.g.input0", at_index({1, 2})},
                                                       {"n.g.input0", at_index({1, 1})}};
    // Query and run alternate twice, because either could lose the 3 set on m or leave the
    // caller's 10 behind.
    for (int run = 0; run < 2; run++) {
        ASSERT_EQ(Fi_Exec_Params_Query(h, names, defaults), 1);
        EXPECT_EQ(texts(names), (std::vector<std::string>{"n.g.gain"})) << run;
        texts(defaults);
        Outcome r = execute(h, inputs, {{"n.g.gain", 10}});
        ASSERT_EQ(r.result, 1) << run;
        // m gives 1*3 and 2*3, n gives 1*10 twice, so the sums are 3+10 = 13 and 6+10 = 16.
        EXPECT_EQ(r.points.y, (std::vector<double>{13, 16, EOD})) << run;
    }
    EXPECT_EQ(Fi_Exec_Close(h), 1);
    Kel_Ll_Destroy(names);
    Kel_Ll_Destroy(defaults);
}

TEST_F(ExecTest, MacroFailures) {
    // A macro naming itself, and one naming a missing compiled filter.
    FiT_Model *m = fi_model_create();
    FiT_Elem *e = add_elem(m, "e", "gain");
    obj_attr_set(nullptr, e->attr_obj, "filter model", 0, "loop");
    // The name was stored without the flags that run the handlers, so the kind of a macro element
    // is set by hand.
    e->kind = 19;
    compile_to(m, "loop");
    obj_attr_set(nullptr, e->attr_obj, "filter model", 0, "missing");
    compile_to(m, "dangling");
    fi_model_free(m);
    struct F {
        const char *filter;
        std::vector<std::string> message;
    };
    for (const F &f :
         {F{"loop",
            {"Illegal filter model.", "Model (loop) contains itself.", "Execution failed."}},
          F{"dangling", {"Could not open filter model (missing).", "Execution failed."}}}) {
        int h = -1;
        // Opening works for both filters; the fault inside shows when the run reaches the macro
        // element.
        ASSERT_EQ(Fi_Exec_Open(f.filter, &h), 1);
        size_t before = message_count();
        EXPECT_EQ(execute(h, {}, {}).result, -1) << f.filter;
        ASSERT_GT(message_count(), before);
        EXPECT_EQ(last_message(), f.message);
        EXPECT_EQ(Fi_Exec_Close(h), 1);
    }
}

TEST_F(ExecTest, TwoResultsAreInconsistent) {
    FiT_Model *m = fi_model_create();
    // The two elements are not connected, so both results are left over at the end where a filter
    // has one.
    add_elem(m, "a", "gain");
    add_elem(m, "b", "gain");
    compile_to(m, "two");
    fi_model_free(m);
    int h = -1;
    ASSERT_EQ(Fi_Exec_Open("two", &h), 1);
    EXPECT_EQ(execute(h, {{"a.input0", at_index({1})}, {"b.input0", at_index({1})}}, {}).result,
              -1);
    EXPECT_EQ(last_message()[0], "Inconsistency in filter model.");
    EXPECT_EQ(Fi_Exec_Close(h), 1);
}

TEST(ExecDumps, PrintEachListAsTheyAre) {
    KelT_Ll_Desc *inv = Kel_Ll_Create(), *par = Kel_Ll_Create(), *defs = Kel_Ll_Create();
    KelT_Ll_Desc *outv = Kel_Ll_Create();
    // The values 1 and 4 lie at times 0 and 1, which gives the four extremes in the expected text.
    FiT_Exec_Inv *cell = inv_cell("a.input0", at_index({1, 4}));
    std::snprintf(cell->vec->vector->name, VeC_Name_Size, "load");
    Kel_Ll_Append_Tail(inv, cell);
    Kel_Ll_Append_Tail(par, param_cell("g.gain", 2.5));
    Kel_Ll_Append_Tail(defs, text("1"));
    auto *o = static_cast<FiT_Exec_Outv *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Outv)));
    o->dest_elem_id = 4;
    o->dest_index = 1;
    Kel_Ll_Append_Tail(outv, o);
    testing::internal::CaptureStdout();
    EXPECT_EQ(fi_exec_inv_list_test(inv), 1);
    EXPECT_EQ(fi_exec_param_list_test(par), 1);
    EXPECT_EQ(fi_exec_default_list_test(defs), 1);
    EXPECT_EQ(fi_exec_outv_list_test(outv), 1);
    // The dump of the defaults ends without a line end, so the next heading follows "value (1)"
    // directly after its own leading one.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nExamining execution input vector list...\n"
              "Element (0):\tInput vector \"a.input0\" - Data vector name \"load\"\n"
              "\t\tmax_val = 4; min_val = 1; max_time = 1; min_time = 0\n"
              "\nExamining execution parameter list...\n"
              "Element (0):\tParameter \"g.gain\", value (2.5)\n"
              "\nExamining parameter default list...\n"
              "value (1)"
              "\nExamining execution output/temporary vector list...\n"
              "Element (0):\tIntermediate / output vector - dest_id = 4, dest_index = 1\n");
    fi_exec_invec_list_free(inv);
    fi_exec_param_list_free(par);
    // The default text and the output cell were allocated singly, so they are freed singly, and
    // before the list that leads to the text is destroyed.
    Kel_Free_Memory(defs->items[0]);
    Kel_Free_Memory(o);
    for (KelT_Ll_Desc *l : {inv, par, defs, outv}) Kel_Ll_Destroy(l);
}

} // namespace
