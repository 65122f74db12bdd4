// The built-in filters through their dispatcher: every special-value rule
// of the edge cases as one table, the dispatcher's refusals, and the
// progress report.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fi_test_util.h"
#include "zor.h"

namespace {

using namespace fitest;

// One row of the edge case table. The position of a vector in inputs decides its input number,
// because run names it "input 0", "input 1" and so on. A parameter left out of params stays as the
// dispatcher and the fresh object have it, which is how rows such as "limiter defaults" test the
// default values.
struct Case {
    const char *what;
    const char *filter;
    std::vector<std::pair<const char *, double>> params;
    std::vector<Pts> inputs;
    Pts expect;
};

/* Runs the filter of that name through the dispatcher; the result's
** points, or nothing when it refused. */
bool run(const char *filter, const std::vector<std::pair<const char *, double>> &params,
         const std::vector<Pts> &inputs, Pts *out, const std::vector<std::string> &names = {}) {
    // Each run gets an object of its own, so a parameter set by one row cannot reach the next.
    ObjT_Object *obj = elem_object();
    KelT_Ll_Desc *inv = Kel_Ll_Create(), *par = Kel_Ll_Create();
    // An input past the end of names falls back to its numbered name. Most tests therefore pass no
    // names, and the tests of the naming rules pass one for each input.
    for (size_t i = 0; i < inputs.size(); i++)
        Kel_Ll_Append_Tail(
            inv, inv_cell(i < names.size() ? names[i] : "input " + std::to_string(i), inputs[i]));
    for (auto &p : params) Kel_Ll_Append_Tail(par, param_cell(p.first, p.second));
    FiT_Exec_Outv outv{};
    // The filter is chosen by its kind number, so each run also goes through the lookup from name
    // to kind.
    int r = fi_builtin_execute(obj, fi_elem_type_from_name(filter), inv, par, &outv);
    // These two checks come before the early return on purpose: the dispatcher must leave both
    // lists empty whether it ran the filter or refused it.
    EXPECT_EQ(inv->count, 0);
    EXPECT_EQ(par->count, 0);
    Kel_Ll_Destroy(inv);
    Kel_Ll_Destroy(par);
    obj_object_destroy(obj);
    // Only a result of 1 counts as a run. On a refusal *out keeps what the caller put there, and
    // there is no result vector to read or release.
    if (r != 1) return false;
    EXPECT_EQ(outv.dest_elem_id, -1);
    // A single reference means the result belongs to this caller alone, which gives it back with
    // one release below.
    EXPECT_EQ(outv.vec->ref_count, 1);
    *out = points_of(outv.vec->vector);
    // The points must be read before this release, since it drops the one reference the vector
    // has.
    fi_exec_vec_release(outv.vec);
    return true;
}

// A result without points. It differs from a refusal: run still returns true, and a parameter such
// as a delay of PINF or a shift of NC ends this way.
const Pts empty{};

// In the expected values at_index places the ordinates at abscissae 0, 1, 2 and so on; where
// points share or skip an abscissa both lists are written out. Several filters close their result
// with an EOD point that repeats the last abscissa. The differentiator on {1, 3, 2} gives 3 - 1 =
// 2 at 0 and 2 - 3 = -1 at 1, each slope at its left point, then EOD at 1 again. The average and
// sum filters instead turn the last input point into EOD, so {4, 0} averages to {4, EOD}.
TEST(FiBuiltin, EdgeCases) {
    // Some rows traced. The reciprocal of {2, 0, -4} crosses zero with a change of sign, so the
    // one zero becomes PINF, UNDEF and MINF at abscissa 1 and three points become five; exponent
    // -1 stops after three. The limiter tests the lower bound first: with min 4 and max 1, 0 and 2
    // become 4, and 9 becomes 1. The time average holds each left value: 1 over [0, 1) and 3 over
    // [1, 3) give (1 + 6) / 3 = 7/3. A moving window of 2 at 0.5 is cut to [0, 1.5], giving 4 *
    // 0.5 / 1.5.
    const std::vector<Case> cases = {
        {"gain 2.5", "gain", {{"gain", 2.5}}, {at_index({1, 2, 3})}, at_index({2.5, 5, 7.5})},
        {"gain at a marker value",
         "gain",
         {{"gain", EOD}},
         {at_index({1, 0, EOD, PINF})},
         at_index({UNDEF, UNDEF, UNDEF, UNDEF})},
        {"gain -inf",
         "gain",
         {{"gain", MINF}},
         {at_index({0, EOD, 3})},
         at_index({UNDEF, MINF, MINF})},
        {"gain -1 flips infinities, keeps markers",
         "gain",
         {{"gain", -1}},
         {at_index({PINF, MINF, EOD, 2})},
         at_index({MINF, PINF, EOD, -2})},
        {"gain 0 of an infinity",
         "gain",
         {{"gain", 0}},
         {at_index({PINF, 4})},
         at_index({UNDEF, 0})},
        {"reciprocal through a sign change",
         "reciprocal",
         {},
         {at_index({2, 0, -4})},
         {{0, 1, 1, 1, 2}, {0.5, PINF, UNDEF, MINF, -0.25}}},
        {"reciprocal, same sign",
         "reciprocal",
         {},
         {at_index({2, 0, 4})},
         {{0, 1, 2}, {0.5, PINF, 0.25}}},
        {"reciprocal, leading zero", "reciprocal", {}, {at_index({0, 5})}, at_index({PINF, 0.2})},
        {"reciprocal of a single zero", "reciprocal", {}, {at_index({0})}, at_index({UNDEF})},
        {"reciprocal, trailing zero",
         "reciprocal",
         {},
         {at_index({4, 0})},
         {{0, 1, 1}, {0.25, PINF, UNDEF}}},
        {"reciprocal of markers and infinities",
         "reciprocal",
         {},
         {at_index({NC, MINF})},
         at_index({NC, 0})},
        {"adder",
         "adder",
         {},
         {at_index({PINF, PINF, 1, 2}), at_index({MINF, 3, EOD, 4})},
         {{0, 1, 3, 3}, {UNDEF, PINF, 6, EOD}}},
        {"adder, undefined first",
         "adder",
         {},
         {at_index({UNDEF, 1}), at_index({NC, NC})},
         {{0, 1, 1}, {UNDEF, NC, EOD}}},
        {"adder, empty first input", "adder", {}, {empty, at_index({1, 2})}, at_index({1, 2})},
        {"adder, empty second input", "adder", {}, {at_index({3}), empty}, at_index({3})},
        {"multiplier",
         "multiplier",
         {},
         {at_index({0, -2, MINF, UNDEF, 3}), at_index({PINF, PINF, MINF, 5, 0})},
         {{0, 1, 2, 3, 4, 4}, {UNDEF, MINF, PINF, UNDEF, 0, EOD}}},
        {"exponent 0",
         "exponentiator",
         {{"exponent", 0}},
         {at_index({PINF, MINF, 3, EOD})},
         at_index({1, 1, 1, EOD})},
        {"-inf cubed",
         "exponentiator",
         {{"exponent", 3}},
         {at_index({MINF, 2})},
         at_index({MINF, 8})},
        {"-inf squared", "exponentiator", {{"exponent", 2}}, {at_index({MINF})}, at_index({PINF})},
        {"-inf to a half",
         "exponentiator",
         {{"exponent", 0.5}},
         {at_index({MINF, -4})},
         at_index({UNDEF, UNDEF})},
        {"exponent +inf",
         "exponentiator",
         {{"exponent", PINF}},
         {at_index({2, 0, -1})},
         at_index({PINF, 0, UNDEF})},
        {"exponent -1 is the reciprocal cut to n points",
         "exponentiator",
         {{"exponent", -1}},
         {at_index({2, 0, -4})},
         {{0, 1, 1}, {0.5, PINF, UNDEF}}},
        {"exponent a marker", "exponentiator", {{"exponent", UNDEF}}, {at_index({2})}, empty},
        {"logarithm",
         "logarithm",
         {},
         {at_index({0, MINF, 100, PINF, EOD})},
         at_index({UNDEF, UNDEF, 2, PINF, EOD})},
        {"delay", "delay_element", {{"delay", 2}}, {at_index({5, 6})}, {{2, 3}, {5, 6}}},
        {"delay special", "delay_element", {{"delay", PINF}}, {at_index({5})}, empty},
        {"time window reordered",
         "time_window",
         {{"min_time", 5}, {"max_time", 2}},
         {at_index({0, 1, 2, 3, 4, 5, 6})},
         {{2, 3, 4, 5}, {2, 3, 4, 5}}},
        {"constant shift",
         "constant_shift",
         {{"shift", 1.5}},
         {at_index({1, PINF, EOD})},
         at_index({2.5, PINF, EOD})},
        {"constant shift special", "constant_shift", {{"shift", NC}}, {at_index({1})}, empty},
        {"limiter defaults",
         "limiter",
         {},
         {at_index({PINF, MINF, 5, EOD})},
         at_index({PINF, MINF, 5, EOD})},
        {"limiter clips -inf",
         "limiter",
         {{"min_val", 0}},
         {at_index({MINF, 5})},
         at_index({0, 5})},
        {"limiter, crossed bounds",
         "limiter",
         {{"min_val", 4}, {"max_val", 1}},
         {at_index({0, 2, 9})},
         at_index({4, 4, 1})},
        {"limiter, marker bound", "limiter", {{"max_val", EOD}}, {at_index({1})}, empty},
        {"abscissa filter", "abscissa_filter", {}, {{{1, 2}, {7, 8}}}, {{1, 2, 2}, {1, 2, EOD}}},
        {"time average of one point", "time_average", {}, {at_index({4})}, empty},
        {"time average",
         "time_average",
         {},
         {{{0, 1, 3}, {1, 3, 5}}},
         {{0, 1, 3}, {1, 7.0 / 3.0, 7.0 / 3.0}}},
        {"time average stays undefined",
         "time_average",
         {},
         {at_index({PINF, MINF, 3})},
         at_index({PINF, UNDEF, UNDEF})},
        {"time average of markers",
         "time_average",
         {},
         {at_index({UNDEF, 2, EOD, NC})},
         at_index({UNDEF, 2, EOD, 2})},
        {"moving average",
         "moving_average",
         {{"window", 1}},
         {at_index({7, 7, 7, 7, 7})},
         {{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}, {7, 7, 7, 7, 7, 7, 7, EOD}}},
        /* A square wave of period 2: each value holds over [x, x + 1). A
        ** window of 1 follows it, one of 2 evens it out (near the ends
        ** the window is cut to the vector and averages what is left). */
        {"moving average, window 1",
         "moving_average",
         {{"window", 1}},
         {at_index({0, 4, 0, 4, 0})},
         {{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}, {0, 2, 4, 2, 0, 2, 4, EOD}}},
        {"moving average, window 2",
         "moving_average",
         {{"window", 2}},
         {at_index({0, 4, 0, 4, 0})},
         {{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}, {2 / 1.5, 2, 2, 2, 2, 2, 4 / 1.5, EOD}}},
        {"moving average, window 0", "moving_average", {{"window", 0}}, {at_index({1, 2})}, empty},
        {"moving average, window -1",
         "moving_average",
         {{"window", -1}},
         {at_index({1, 2})},
         empty},
        {"moving average of one point", "moving_average", {}, {{{3}, {4}}}, {{3}, {4}}},
        /* Abscissae as far apart as doubles go: a range or a step twice a
        ** double's largest cannot be held, nor made a count of points. */
        {"moving average across every double",
         "moving_average",
         {{"window", 1}},
         {{{-1e308, 1e308}, {7, 7}}},
         {{0, 1e308}, {7, EOD}}},
        {"moving average from 0 to the largest doubles",
         "moving_average",
         {{"window", 1}},
         {{{0, 1e308}, {7, 7}}},
         {{5e307, 1e308}, {0, EOD}}},
        {"differentiator", "differentiator", {}, {at_index({1, 3, 2})}, {{0, 1, 1}, {2, -1, EOD}}},
        {"differentiator from +inf",
         "differentiator",
         {},
         {at_index({PINF, 5})},
         {{0, 0}, {MINF, EOD}}},
        {"differentiator, equal abscissae",
         "differentiator",
         {},
         {{{0, 0, 1}, {1, 2, 3}}},
         {{0, 0, 0}, {UNDEF, 1, EOD}}},
        {"differentiator stops at the end of data",
         "differentiator",
         {},
         {at_index({1, 2, EOD, 7})},
         {{0, 0}, {1, EOD}}},
        {"integrator", "integrator", {}, {{{0, 1, 3}, {2, 2, 2}}}, {{0, 1, 3, 3}, {0, 2, 6, EOD}}},
        /* Each step takes the value of its left point: 1 over [0, 1), 2 over [1, 3). */
        {"integrator from the left points",
         "integrator",
         {},
         {{{0, 1, 3}, {1, 2, 4}}},
         {{0, 1, 3, 3}, {0, 1, 5, EOD}}},
        {"integrator, equal last abscissae",
         "integrator",
         {},
         {{{0, 1, 1}, {2, 2, 2}}},
         {{0, 1, 1}, {0, 2, EOD}}},
        {"integrator of one point", "integrator", {}, {{{5}, {1}}}, {{5, 5}, {0, EOD}}},
        {"integrator through infinities",
         "integrator",
         {},
         {at_index({PINF, PINF, MINF, 1})},
         {{0, 1, 2, 3, 3}, {0, PINF, PINF, UNDEF, EOD}}},
        {"glitch notch",
         "glitch_notch",
         {},
         {{{0, 1, 1, 1, 2}, {10, 11, 12, 13, 14}}},
         {{0, 1, 2}, {10, 13, 14}}},
        {"glitch notch keeps a point before the end of data",
         "glitch_notch",
         {},
         {{{0, 0}, {1, EOD}}},
         {{0, 0}, {1, EOD}}},
        {"average", "average", {}, {at_index({1, 3, EOD})}, at_index({1, 2, EOD})},
        {"average over a marker",
         "average",
         {},
         {at_index({2, UNDEF, 4, 9})},
         at_index({2, 2, 3, EOD})},
        {"mean is average", "mean", {}, {at_index({4, 0})}, at_index({4, EOD})},
        {"sample sum", "sample_sum", {}, {at_index({1, 2, 3, 4})}, at_index({1, 3, 6, EOD})},
        {"sample sum of opposite infinities",
         "sample_sum",
         {},
         {at_index({PINF, MINF, 2, 0})},
         at_index({PINF, UNDEF, UNDEF, EOD})},
    };
    // All rows must be accepted, even those with a useless parameter, because the filters answer
    // these with special values or an empty result and not with a refusal.
    for (const Case &c : cases) {
        Pts got;
        // A refusal ends the test here, as got would hold no result to compare. A wrong result
        // below is only recorded, so one run can list several failing rows by their what text.
        ASSERT_TRUE(run(c.filter, c.params, c.inputs, &got)) << c.what;
        EXPECT_EQ(got, c.expect) << c.what;
    }
}

// The distances of 1, 1.5, 2 and 0.4 from the value 1 are 0, 0.5, 1 and 0.6. With a tolerance of
// 0.5 the second point lies exactly on the limit and is dropped, so the points at abscissae 2 and
// 3 remain and keep their own abscissae.
TEST(FiBuiltin, ValueNotchKeepsOnlyDistancesAboveTheTolerance) {
    // The tolerance is a global and not a parameter of the filter, so its old value is kept here
    // and put back at the end for the tests that follow.
    double saved = ZorE_Value_Notch_Filter_Tolerance;
    ZorE_Value_Notch_Filter_Tolerance = 0.5;
    Pts got;
    ASSERT_TRUE(run("value_notch", {{"value", 1}}, {at_index({1, 1.5, 2, 0.4})}, &got));
    EXPECT_EQ(got, (Pts{{2, 3}, {2, 0.4}}));
    // When the notch removes every point the run still succeeds, with an empty result.
    ASSERT_TRUE(run("value_notch", {{"value", 1}}, {at_index({1.2})}, &got));
    EXPECT_EQ(got, empty);
    ZorE_Value_Notch_Filter_Tolerance = saved;
}

// The marker has to come through a gain of 2 unchanged while the literal beside it is doubled to
// 6e100. A marker test with a tolerance would risk taking the ordinary number for the marker, so
// the comparison has to be exact.
TEST(FiBuiltin, NotComputedIsTheProductAndSurvivesByItsBits) {
    // 3e100 written as a literal is an ordinary number to every filter.
    Pts got;
    ASSERT_TRUE(run("gain", {{"gain", 2}}, {at_index({NC, 3e100})}, &got));
    EXPECT_EQ(got.y[0], NC);
    EXPECT_EQ(got.y[1], 6e100);
}

// The loop goes over the kinds by number and takes each name and input count from the built-in
// tables, so a filter added to those tables is covered here without an edit.
TEST(FiBuiltin, EveryFilterGivesAnEmptyResultForAnEmptyInput) {
    for (int k = 0; k < FiC_Builtin_Count; k++) {
        // The dispatcher refuses a wrong number of inputs, so each filter gets as many empty
        // vectors as its table entry asks for.
        std::vector<Pts> inputs(static_cast<size_t>(FiI_Builtin_Num_Inputs[k]));
        // One point is put in beforehand, so the comparison with empty fails unless the run has
        // really replaced it.
        Pts got{{1}, {1}};
        ASSERT_TRUE(run(FiI_Builtin_Names[k], {}, inputs, &got)) << FiI_Builtin_Names[k];
        EXPECT_EQ(got, empty) << FiI_Builtin_Names[k];
    }
}

// This test calls the filter function directly and not through run, because it has to look at the
// input vector after the call: the filter sorts it in place.
TEST(FiBuiltin, MovingAverageWarnsOnceAndSortsItsInput) {
    ObjT_Object *obj = elem_object();
    // Without the dispatcher nobody else prepares the object, so its parameters must be set before
    // the filter reads them.
    fi_builtin_params_set(obj, 7);
    VeT_Vector *in = vec_of({{2, 0, 1}, {5, 5, 5}});
    VeT_Vector out;
    Ve_Init(&out);
    // The hook below is a lambda without captures, and it can reach this list only because the
    // list is static. A static also outlives the test body, hence the clear before use.
    static std::vector<std::string> warnings;
    warnings.clear();
    KelX_Error_Hook_Set([](int, const char *program, const char *t) {
        // The program name may be null, and building a std::string from a null pointer is
        // undefined, so an empty text takes its place.
        warnings.push_back(std::string(program ? program : "") + ": " + t);
    });
    fi_builtin_exec_avg_mov(obj, &in, &out);
    // The hook is removed before the first assertion, so a failure that leaves the test early
    // cannot leave it installed for later tests.
    KelX_Error_Hook_Set(nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Input Vector Contained Out-of-Order Entries:"), std::string::npos);
    EXPECT_NE(warnings[0].find("Reordering Before Executing"), std::string::npos);
    // The abscissae {2, 0, 1} come back as {0, 1, 2} in the caller's own vector. Equal ordinates
    // mean that this line checks the order of the abscissae and not which ordinate travelled with
    // which.
    EXPECT_EQ(points_of(in), (Pts{{0, 1, 2}, {5, 5, 5}}));
    EXPECT_EQ(out.ordinates[out.length - 1], EOD);
    Ve_Free(&out);
    Ve_Destroy(in);
    obj_object_destroy(obj);
}

// One call the dispatcher has to refuse. The length of names is also the number of inputs passed,
// and text is the first line of the message, the part that tells the refusals apart.
struct Refusal {
    const char *what;
    const char *filter;
    std::vector<std::pair<const char *, double>> params;
    std::vector<std::string> names;
    const char *text;
};

// The wrong counts and the wrong names are separate refusals. For the gain, "input 1" passes the
// count, since one input is right, and fails on its number, which has to be 0. "input 0" and
// "input0" name the same input, so the adder gets the right count but input 0 twice.
TEST(FiBuiltin, DispatcherRefusals) {
    const std::vector<Refusal> refusals = {
        {"same input twice",
         "adder",
         {},
         {"input 0", "input0"},
         "Multiple specifications of a single input."},
        {"not an input name", "gain", {}, {"signal"}, "Mismatch in submodel input name."},
        {"input number past the inputs",
         "gain",
         {},
         {"input 1"},
         "Mismatch in submodel input name."},
        {"negative input number", "gain", {}, {"input -1"}, "Mismatch in submodel input name."},
        {"three inputs to the adder",
         "adder",
         {},
         {"input 0", "input 1", "input 2"},
         "Mismatch in number of inputs to submodel."},
        {"no inputs", "gain", {}, {}, "Mismatch in number of inputs to submodel."},
        {"unknown parameter",
         "gain",
         {{"gain", 2}, {"bias", 1}},
         {"input 0"},
         "Parameter name mismatch occurred."},
    };
    for (const Refusal &r : refusals) {
        // Each input is a valid vector of one point, so the names, their count or the parameters
        // are the sole cause of a refusal.
        std::vector<Pts> inputs(r.names.size(), at_index({1}));
        size_t before = message_count();
        Pts got;
        // run also checks here that the refused call has emptied both lists.
        EXPECT_FALSE(run(r.filter, r.params, inputs, &got, r.names)) << r.what;
        // Exactly one message must have been added. Without this assertion the next check could
        // read the message of an earlier row.
        ASSERT_EQ(message_count(), before + 1) << r.what;
        EXPECT_EQ(last_message(), (std::vector<std::string>{r.text, "Try recompiling filter model.",
                                                            "Execution failed."}))
            << r.what;
    }
}

// The number may follow the word directly or after a mix of spaces and tabs. The names also arrive
// in the order 1, 0, so the order of the list does not have to follow the input numbers.
TEST(FiBuiltin, InputNamesAllowAnyRunOfBlanks) {
    Pts got;
    ASSERT_TRUE(run("adder", {}, {at_index({1}), at_index({2})}, &got, {"input1", "input \t 0"}));
    EXPECT_EQ(got, (Pts{{0, 0}, {3, EOD}}));
}

// Parameters are applied in list order and the unknown name in the middle stops the work. The
// object therefore keeps min_val = 3 from before it, while max_val, which comes after it, still
// has its default. run would destroy the object, so the call is written out here.
TEST(FiBuiltin, ParametersAppliedBeforeARefusalStaySet) {
    ObjT_Object *obj = elem_object();
    KelT_Ll_Desc *inv = Kel_Ll_Create(), *par = Kel_Ll_Create();
    Kel_Ll_Append_Tail(par, param_cell("min_val", 3));
    Kel_Ll_Append_Tail(par, param_cell("nothing", 1));
    Kel_Ll_Append_Tail(par, param_cell("max_val", 4));
    Kel_Ll_Append_Tail(inv, inv_cell("input 0", at_index({1})));
    FiT_Exec_Outv outv{};
    EXPECT_EQ(fi_builtin_execute(obj, 13, inv, par, &outv), -1);
    // A refusal hands back no vector, so there is nothing to release.
    EXPECT_EQ(outv.vec, nullptr);
    double lo = 0, hi = 0;
    EXPECT_EQ(obj_attr_get(nullptr, obj, "min_val", &lo), 1);
    EXPECT_EQ(obj_attr_get(nullptr, obj, "max_val", &hi), 1);
    EXPECT_EQ(lo, 3);
    // This is the default and not the 4 from the list, which shows that the third parameter was
    // not applied.
    EXPECT_EQ(hi, 1e100);
    Kel_Ll_Destroy(inv);
    Kel_Ll_Destroy(par);
    obj_object_destroy(obj);
}

// Runs a gain over the given number of points and returns the progress texts it caused. The
// indicator is cleared first, so reports of earlier runs are not counted.
std::vector<std::string> progress_of(int points) {
    hux::driver::indicator_clear();
    Pts got;
    std::vector<double> y(static_cast<size_t>(points), 1.0);
    EXPECT_TRUE(run("gain", {}, {at_index(y)}, &got));
    auto ind = hux::driver::indicator();
    // If the count and the list agree, no report is missing from the list and the callers may
    // compare it as a whole.
    EXPECT_EQ(ind.count, static_cast<long long>(ind.latest.size()));
    return ind.latest;
}

// With 100 points there is one report, at the start. With 1000 points a report comes every 100
// points, from 0 to 90 per cent; the end of the run is not reported as 100.
TEST(FiBuiltinProgress, OnceUpToAHundredPointsThenEveryTenth) {
    EXPECT_EQ(progress_of(100), (std::vector<std::string>{"0 per cent processed"}));
    std::vector<std::string> every_tenth;
    for (int p = 0; p < 100; p += 10)
        every_tenth.push_back(std::to_string(p) + " per cent processed");
    EXPECT_EQ(progress_of(1000), every_tenth);
}

// With an interval of 10 and 25 points the chunks are [0, 10), [10, 20) and [20, 25), the last one
// cut to what is left. Each report is made from the start of a chunk: 0 * 100 / 25 = 0, 10 * 100 /
// 25 = 40 and 20 * 100 / 25 = 80.
TEST(FiBuiltinProgress, ChunksEndAtTheReportPointsAndPercentagesUse64Bits) {
    // The interval is a global that other runs read too, so it is restored at the end of the test.
    int saved = FiI_Builtin_Update_Int;
    FiI_Builtin_Update_Int = 10;
    hux::driver::indicator_clear();
    std::vector<std::pair<int, int>> chunks;
    fi::progress_loop(25, [&](int from, int to) { chunks.push_back({from, to}); });
    EXPECT_EQ(chunks, (std::vector<std::pair<int, int>>{{0, 10}, {10, 20}, {20, 25}}));
    EXPECT_EQ(hux::driver::indicator().latest,
              (std::vector<std::string>{"0 per cent processed", "40 per cent processed",
                                        "80 per cent processed"}));
    // 25,000,000 * 100 does not fit 32 bits.
    fi::progress_report(25000000, 30000000);
    // 2,500,000,000 is above the largest signed 32-bit value, 2,147,483,647. Divided by 30,000,000
    // it gives 83.3, which is cut to 83.
    EXPECT_EQ(hux::driver::indicator().latest.back(), "83 per cent processed");
    FiI_Builtin_Update_Int = saved;
}

// Names are matched with their case, so "Gain" is not the gain. An unknown name, the empty one and
// "(NONE)" all give 19 and no error, and "mean" and "average" are two names of one kind.
TEST(FiBuiltin, ElementKindFromName) {
    const std::map<std::string, int> kinds = {{"mean", 16},       {"average", 16}, {"gain", 0},
                                              {"sample_sum", 18}, {"adder", 2},    {"(NONE)", 19},
                                              {"my_filter", 19},  {"Gain", 19},    {"", 19}};
    for (auto &[name, kind] : kinds) EXPECT_EQ(fi_elem_type_from_name(name.c_str()), kind) << name;
}

} // namespace
