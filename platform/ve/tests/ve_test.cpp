/*
** Tests of the result vector stand-in: the special values, copies that
** keep the abscissa form, alignment, integrals, ordering and truncation.
*/
#include "ve.h"

#include "nme_testkit_ve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using tk::Pts;

/* A vector with explicit abscissae holding the points. */
void make(VeT_Vector *v, const Pts &p) {
    // Ve_Init clears the pointers without freeing them, so v must own nothing here. Tests that
    // fill the same vector twice call Ve_Free on it first.
    Ve_Init(v);
    ASSERT_EQ(Ve_Alloc_Entries(v, static_cast<int>(p.y.size())), 1);
    // Flag 1 asks for zeroed abscissae without computing them from start and step, since the loop
    // below writes each one. With no points the capacity is 0, so this still returns 1, allocates
    // nothing, and the loop does not run.
    ASSERT_EQ(Ve_Time_Prepare(v, 1), 1);
    for (size_t i = 0; i < p.y.size(); i++) {
        v->abscissae[i] = p.x[i];
        v->ordinates[i] = p.y[i];
    }
}

// Ve_X reads the abscissa in either form, so a uniform vector and an explicit one with the same
// values give equal points.
Pts points(const VeT_Vector *v) {
    Pts p;
    for (int i = 0; i < v->length; i++) {
        p.x.push_back(Ve_X(v, i));
        p.y.push_back(v->ordinates[i]);
    }
    return p;
}

uint64_t bits(double d) {
    uint64_t b;
    // Copying the bytes gives the exact bit pattern, so two doubles that differ in the last bit do
    // not pass as equal.
    std::memcpy(&b, &d, sizeof b);
    return b;
}

TEST(VeSpecial, NotComputedIsTheProductNotTheLiteral) {
    EXPECT_EQ(bits(VeC_Not_Computed), 0x54CB6E83B85F253CULL);
    EXPECT_NE(VeC_Not_Computed, 3e100);
    // The literal differs from the constant in its bits and still counts as ordinary: lying close
    // to a special value is not enough to be one.
    EXPECT_TRUE(Ve_Is_Ordinary(3e100));
    for (double s : {VeC_Plus_Inf, VeC_Minus_Inf, VeC_Undefined, VeC_Not_Computed, VeC_End_Of_Data})
        EXPECT_FALSE(Ve_Is_Ordinary(s)) << s;
    EXPECT_TRUE(Ve_Is_Ordinary(-1e100));
    EXPECT_TRUE(Ve_Is_Ordinary(0.0));
}

TEST(VeCopy, CloneKeepsUniformFormAndIsIndependent) {
    VeT_Vector a, b;
    Ve_Init(&a);
    Ve_Init(&b);
    ASSERT_EQ(Ve_Alloc_Entries(&a, 3), 1);
    a.start = 10;
    a.step = 2;
    a.ordinates[1] = 5;
    std::strcpy(a.name, "load");
    ASSERT_EQ(Ve_Clone(&a, &b), 1);
    EXPECT_EQ(b.abscissae, nullptr);
    // The copy holds no abscissa array, so this is computed from the copied start and step: 10 + 2
    // * 2 = 14.
    EXPECT_EQ(Ve_X(&b, 2), 14.0);
    EXPECT_STREQ(b.name, "load");
    b.ordinates[1] = 7;
    // Had the clone shared the ordinate array, the 7 written to b would show up here, and the two
    // releases below would free it twice.
    EXPECT_EQ(a.ordinates[1], 5);
    /* Flag 0 makes the abscissa explicit with the same values. */
    ASSERT_EQ(Ve_Time_Prepare(&b, 0), 1);
    ASSERT_NE(b.abscissae, nullptr);
    EXPECT_EQ(points(&b).x, (std::vector<double>{10, 12, 14}));
    Ve_Free(&a);
    Ve_Free(&b);
    EXPECT_EQ(a.length, 0);
}

TEST(VeExtrema, SkipSpecialOrdinates) {
    VeT_Vector v;
    make(&v, {{3, 1, 2}, {VeC_Plus_Inf, -4, 9}});
    Ve_Set_Extrema(&v);
    EXPECT_EQ(v.max_val, 9);
    EXPECT_EQ(v.min_val, -4);
    // The time extrema cover every point, also the one at 3 whose ordinate is special. The value
    // extrema above pass over that ordinate.
    EXPECT_EQ(v.max_time, 3);
    EXPECT_EQ(v.min_time, 1);
    Ve_Free(&v);
}

TEST(VeExtrema, SpecialsOnlyEmptyAndUniformAbscissae) {
    VeT_Vector v;
    make(&v, {{5, 4}, {VeC_Undefined, VeC_End_Of_Data}}); /* no ordinary ordinate */
    // A start value other than 0 shows that the call writes zeros itself when no ordinate is
    // ordinary, rather than leaving the fields as they were.
    v.max_val = v.min_val = 7;
    Ve_Set_Extrema(&v);
    EXPECT_EQ(v.max_val, 0);
    EXPECT_EQ(v.min_val, 0);
    EXPECT_EQ(v.max_time, 5);
    EXPECT_EQ(v.min_time, 4);
    Ve_Free(&v);
    Ve_Init(&v);
    Ve_Set_Extrema(&v); /* empty: all zero */
    EXPECT_EQ(v.max_time, 0);
    ASSERT_EQ(Ve_Alloc_Entries(&v, 4), 1); /* uniform, falling: 10, 8, 6, 4 */
    v.start = 10;
    v.step = -2;
    v.ordinates[0] = -VeC_Plus_Inf * 0.5; /* ordinary, large and negative */
    v.ordinates[3] = VeC_Minus_Inf;
    Ve_Set_Extrema(&v);
    // For a uniform abscissa the extremes come from the first and last entry alone. With a
    // negative step the first is the larger: 10 against 10 + 3 * -2 = 4.
    EXPECT_EQ(v.max_time, 10);
    EXPECT_EQ(v.min_time, 4);
    EXPECT_EQ(v.min_val, -VeC_Plus_Inf * 0.5);
    // The maximum comes from entries 1 and 2, which still hold the zeros of the allocation.
    EXPECT_EQ(v.max_val, 0);
    Ve_Free(&v);
}

TEST(VeAllign, UnionOfAbscissaeOverTheCommonRangeHoldingLastValues) {
    VeT_Vector a, b, a2, b2;
    make(&a, {{0, 2, 4}, {1, 2, 3}});
    make(&b, {{1, 2, 5}, {10, 20, 30}});
    Ve_Init(&a2);
    Ve_Init(&b2);
    ASSERT_EQ(Ve_Allign(&a, &b, &a2, &b2), 1);
    Pts pa = points(&a2), pb = points(&b2);
    // The common range runs from max(0, 1) = 1 to min(4, 5) = 4, so of the union 0, 1, 2, 4, 5 the
    // outer two fall away.
    EXPECT_EQ(pa.x, (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(pb.x, pa.x);
    EXPECT_EQ(pa.y, (std::vector<double>{1, 2, 3}));
    // At 4 the second vector has no point of its own and holds the 20 from 2; its 30 at 5 lies
    // outside the range. Likewise the first vector's value at 1 is the one it took at 0.
    EXPECT_EQ(pb.y, (std::vector<double>{10, 20, 20}));
    for (VeT_Vector *v : {&a, &b, &a2, &b2}) Ve_Free(v);
}

/* The time join pairs the two values held at each common abscissa and
** leaves out pairs with a special value. */
TEST(VeScatter, PairsOfValuesHeldAtCommonTimesWithoutSpecialValues) {
    VeT_Vector a, b, out;
    make(&a, {{0, 2, 4}, {1, VeC_Undefined, 3}});
    make(&b, {{1, 2, 5}, {10, 20, 30}});
    Ve_Init(&out);
    ASSERT_EQ(Ve_Scatter(&a, &b, &out), 1);
    Pts p = points(&out);
    // Aligned at 1, 2 and 4, the first vector gives 1, undefined, 3 and the second 10, 20, 20. The
    // pair at 2 is dropped, and the first vector's values become the abscissae.
    EXPECT_EQ(p.x, (std::vector<double>{1, 3}));
    EXPECT_EQ(p.y, (std::vector<double>{10, 20}));
    EXPECT_EQ(out.draw_style, 2);
    EXPECT_EQ(out.max_val, 20);
    // The null check comes before out is touched, so out still owns its points and is released
    // below.
    EXPECT_EQ(Ve_Scatter(&a, nullptr, &out), -1);
    for (VeT_Vector *v : {&a, &b, &out}) Ve_Free(v);
}

TEST(VeAllign, CasesOfRangesRepeatsAndForms) {
    struct Case {
        const char *what;
        Pts a, b;
        std::vector<double> x, ya, yb;
    } cases[] = {
        {"disjoint ranges", {{0, 1}, {1, 2}}, {{2, 3}, {5, 6}}, {}, {}, {}},
        {"an empty input", {{}, {}}, {{0, 1}, {5, 6}}, {}, {}, {}},
        {"a repeated abscissa counts once",
         {{0, 1, 1, 2}, {1, 2, 3, 4}},
         {{0, 2}, {7, 8}},
         {0, 1, 2},
         {1, 3, 4},
         {7, 7, 8}},
        {"one point in common", {{0, 1}, {1, 2}}, {{1, 5}, {9, 9}}, {1}, {2}, {9}},
    };
    // For disjoint ranges the lower limit, 2, exceeds the upper, 1, so no abscissa qualifies and
    // both outputs end empty with a result of 1. With a repeated abscissa the walk reads past both
    // points at 1 before emitting, so the later value, 3, is the one held.
    for (const Case &c : cases) {
        VeT_Vector a, b, a2, b2;
        make(&a, c.a);
        make(&b, c.b);
        make(&a2, {{9}, {9}}); /* old points are released first */
        Ve_Init(&b2);
        ASSERT_EQ(Ve_Allign(&a, &b, &a2, &b2), 1) << c.what;
        Pts pa = points(&a2), pb = points(&b2);
        EXPECT_EQ(pa.x, c.x) << c.what;
        EXPECT_EQ(pb.x, c.x) << c.what;
        EXPECT_EQ(pa.y, c.ya) << c.what;
        EXPECT_EQ(pb.y, c.yb) << c.what;
        for (VeT_Vector *v : {&a, &b, &a2, &b2}) Ve_Free(v);
    }
    /* A uniform abscissa aligns with an explicit one. */
    VeT_Vector u, e, u2, e2;
    Ve_Init(&u);
    Ve_Alloc_Entries(&u, 3); /* abscissae 0, 1, 2 */
    u.ordinates[2] = 4;
    make(&e, {{0.5, 2}, {1, 2}});
    Ve_Init(&u2);
    Ve_Init(&e2);
    ASSERT_EQ(Ve_Allign(&u, &e, &u2, &e2), 1);
    // The range starts at 0.5, where u holds its entry 0 and so gives 0. The output abscissae are
    // explicit even though u is uniform.
    EXPECT_EQ(points(&u2).x, (std::vector<double>{0.5, 1, 2}));
    EXPECT_EQ(points(&u2).y, (std::vector<double>{0, 0, 4}));
    EXPECT_EQ(points(&e2).y, (std::vector<double>{1, 1, 2}));
    for (VeT_Vector *v : {&u, &e, &u2, &e2}) Ve_Free(v);
}

TEST(VeIntegral, HeldValuesAndTheFirstSpecialInside) {
    VeT_Vector v;
    make(&v, {{0, 1, 2, 3}, {2, 4, VeC_Undefined, 1}});
    EXPECT_DOUBLE_EQ(Ve_Segment_Integral(&v, 0, 1), 2.0);
    // Half a unit of the value 2 plus half a unit of the value 4. The undefined entry starts at 2,
    // beyond the upper limit, and is not reached.
    EXPECT_DOUBLE_EQ(Ve_Segment_Integral(&v, 0.5, 1.5), 1.0 + 2.0);
    // The hold from 2 to 2.5 is undefined, so that special value is returned in place of the sum
    // gathered up to there, 1 + 4 = 5.
    EXPECT_EQ(Ve_Segment_Integral(&v, 0.5, 2.5), VeC_Undefined);
    Ve_Free(&v);
}

TEST(VeOrder, VerifyAndStableSort) {
    VeT_Vector v;
    make(&v, {{2, 0, 2, 1}, {1, 2, 3, 4}});
    EXPECT_EQ(Ve_Time_Order_Verify(&v), 0);
    ASSERT_EQ(Ve_Time_Order(&v), 1);
    EXPECT_EQ(Ve_Time_Order_Verify(&v), 1);
    Pts p = points(&v);
    EXPECT_EQ(p.x, (std::vector<double>{0, 1, 2, 2}));
    // Both entries at abscissa 2 keep their original order, 1 before 3. An unstable sort could
    // swap them, which would change the value held from there on.
    EXPECT_EQ(p.y, (std::vector<double>{2, 4, 1, 3}));
    Ve_Free(&v);
}

/* A uniform abscissa whose step goes back is put in order too: it is
** made explicit, its points reversed. */
TEST(VeOrder, AStepGoingBackBecomesExplicitAbscissaeInOrder) {
    VeT_Vector v;
    Ve_Init(&v);
    ASSERT_EQ(Ve_Alloc_Entries(&v, 3), 1);
    v.start = 4, v.step = -2;
    for (int i = 0; i < 3; i++) v.ordinates[i] = 10 + i;
    EXPECT_EQ(Ve_Time_Order_Verify(&v), 0);
    // The sort needs an abscissa array to permute, so 4, 2, 0 are written out from start and step
    // first, while the ordinates still stand in that order.
    ASSERT_EQ(Ve_Time_Order(&v), 1);
    ASSERT_NE(v.abscissae, nullptr);
    EXPECT_EQ(Ve_Time_Order_Verify(&v), 1);
    Pts p = points(&v);
    EXPECT_EQ(p.x, (std::vector<double>{0, 2, 4}));
    EXPECT_EQ(p.y, (std::vector<double>{12, 11, 10}));
    Ve_Free(&v);
}

TEST(VeTruncate, KeepsTheClosedRangeAlsoInPlace) {
    VeT_Vector v;
    make(&v, {{0, 1, 2, 3}, {5, 6, 7, 8}});
    // Source and target are the same record. The kept entries are gathered into temporary columns
    // before the target's arrays are freed; otherwise the copy would read released memory.
    ASSERT_EQ(Ve_Truncate_MinMax(&v, &v, 1, 2), 1);
    Pts p = points(&v);
    EXPECT_EQ(p.x, (std::vector<double>{1, 2}));
    EXPECT_EQ(p.y, (std::vector<double>{6, 7}));
    Ve_Free(&v);
}

TEST(VeRecords, CreateFromTheCategoryAndMove) {
    VeT_Vector *a = Ve_Create();
    VeT_Vector *b = Ve_Create();
    ASSERT_TRUE(a && b);
    // Counted after both records exist, so destroying the two must lower it by exactly 2. The
    // arrays of points come from calloc and are not in this count.
    int live = Kel_Catmem_Live_Count(OvI_Obtype_Vector);
    ASSERT_EQ(Ve_Alloc_Entries(a, 4), 1);
    // The arrays change owner and a is initialised again, so destroying both records afterwards
    // frees the arrays once. The emptied a is still a record that has to be destroyed.
    Ve_Move(a, b);
    EXPECT_EQ(a->length, 0);
    EXPECT_EQ(a->ordinates, nullptr);
    EXPECT_EQ(b->length, 4);
    Ve_Destroy(a);
    Ve_Destroy(b);
    EXPECT_EQ(Kel_Catmem_Live_Count(OvI_Obtype_Vector), live - 2);
}

/* ------------------------------------------------------------------------
** The fields a results file gives a vector, and the series beside its
** ordinates
*/
/* Three points with every series: entry i carries i in each. */
void make_full(VeT_Vector *v) {
    // The abscissae are out of order on purpose of the sort test: the tags, ordinate / 10, come
    // out as 2, 0, 1, so a series left unsorted would no longer match its ordinates.
    make(v, {{2, 0, 1}, {20, 0, 10}});
    ASSERT_EQ(Ve_Alloc_Summary(v), 1);
    ASSERT_EQ(Ve_Alloc_Bucket_Summary(v), 1);
    for (int i = 0; i < 3; i++) {
        double tag = v->ordinates[i] / 10;
        v->thresh_totals[i] = v->thresh_violations[i] = tag;
        v->sum_min[i] = v->sum_max[i] = v->sum_stddev[i] = tag;
    }
    v->time_units = 1;
    v->vector_type = VeC_Type_Summary;
    v->upper_bound = 9;
    v->thresh_kind = VeC_Thresh_Ge;
    v->compliance_pct = 95;
    Kel_Str_Dyn_Replace(&v->dict_name, "states");
}

/* Each series of entry i holds the same tag as the ordinate / 10. */
void expect_series_follow(const VeT_Vector *v) {
    for (int i = 0; i < v->length; i++) {
        double tag = v->ordinates[i] / 10;
        for (const double *a : {v->thresh_totals, v->thresh_violations, v->sum_min, v->sum_max, v->sum_stddev}) {
            // Stops this helper before a missing series is indexed. For a vector of length 0
            // nothing is checked, so callers test the points separately.
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a[i], tag) << i;
        }
    }
}

TEST(VeSeries, CloneMoveOrderAndCutCarryEverySeries) {
    VeT_Vector a, b, c;
    // Clone, copy, move and truncation free what the target holds, so b and c must be initialised
    // before they serve as targets.
    Ve_Init(&a);
    Ve_Init(&b);
    Ve_Init(&c);
    EXPECT_EQ(a.upper_bound, VeC_Unset);
    EXPECT_EQ(a.lower_bound, VeC_Unset);
    make_full(&a);
    ASSERT_EQ(Ve_Clone(&a, &b), 1);
    EXPECT_EQ(b.vector_type, VeC_Type_Summary);
    EXPECT_EQ(b.time_units, 1);
    EXPECT_EQ(b.upper_bound, 9);
    EXPECT_EQ(b.compliance_pct, 95);
    ASSERT_NE(b.dict_name, nullptr);
    // Each vector owns its text and frees it in Ve_Free, so the clone needs its own copy.
    EXPECT_NE(b.dict_name, a.dict_name);
    EXPECT_STREQ(b.dict_name, "states");
    EXPECT_NE(b.sum_min, a.sum_min);
    expect_series_follow(&b);

    ASSERT_EQ(Ve_Time_Order(&b), 1);
    EXPECT_EQ(points(&b).x, (std::vector<double>{0, 1, 2}));
    expect_series_follow(&b);
    ASSERT_EQ(Ve_Truncate_MinMax(&b, &c, 1, 2), 1);
    EXPECT_EQ(points(&c).y, (std::vector<double>{10, 20}));
    expect_series_follow(&c);

    /* A copy takes points and series, keeping its own other fields. */
    c.time_units = 0;
    ASSERT_EQ(Ve_Copy(&a, &c), 1);
    // Ve_Copy leaves the 0 set just above, whereas a clone would have brought a's 1.
    EXPECT_EQ(c.time_units, 0);
    EXPECT_EQ(c.length, 3);
    expect_series_follow(&c);

    /* A move takes the whole record and leaves an empty one. */
    Ve_Move(&b, &c);
    // Truncation and Ve_Copy did not give c a name, so this text can only have come with the move.
    EXPECT_STREQ(c.dict_name, "states");
    EXPECT_EQ(c.time_units, 1);
    expect_series_follow(&c);
    EXPECT_EQ(b.length, 0);
    EXPECT_EQ(b.dict_name, nullptr);
    EXPECT_EQ(b.sum_min, nullptr);
    EXPECT_EQ(b.upper_bound, VeC_Unset);

    /* Room anew keeps which series a vector holds, abscissa uniform. */
    ASSERT_EQ(Ve_Alloc_Data(&c, 5), 1);
    EXPECT_EQ(c.length, 5);
    // The flag of the abscissa array is masked out when room is made anew, so c, explicit until
    // now, becomes uniform with start 0 and step 1.
    EXPECT_EQ(c.abscissae, nullptr);
    EXPECT_NE(c.sum_stddev, nullptr);
    EXPECT_NE(c.thresh_totals, nullptr);
    EXPECT_EQ(c.sum_stddev[4], 0.0);
    /* Release frees texts and series; the other fields stay. */
    Ve_Free(&a);
    EXPECT_EQ(a.dict_name, nullptr);
    EXPECT_EQ(a.thresh_totals, nullptr);
    EXPECT_EQ(a.vector_type, VeC_Type_Summary);
    EXPECT_EQ(Ve_Alloc_Summary(&a), -1) << "no room";
    Ve_Free(&b);
    Ve_Free(&c);
}

TEST(VeSearch, PrevAndPostEntriesStayInsideTheData) {
    VeT_Vector v;
    make(&v, {{0, 1, 1, 3}, {0, 0, 0, 0}});
    /* x, the last entry at or before it, the first at or after it. */
    const double cases[][3] = {{-5, 0, 0}, {0, 0, 0}, {0.5, 0, 1}, {1, 2, 1},
                               {2, 2, 3},  {3, 3, 3}, {9, 3, 3}};
    for (auto &c : cases) {
        // With the repeated abscissa 1 the two searches part: the previous entry is the later one,
        // 2, and the next entry the earlier one, 1. Beyond either end both settle on the nearest
        // entry.
        EXPECT_EQ(Ve_Prev_Entry(&v, c[0]), int(c[1])) << c[0];
        EXPECT_EQ(Ve_Post_Entry(&v, c[0]), int(c[2])) << c[0];
    }
    Ve_Free(&v);
    ASSERT_EQ(Ve_Alloc_Entries(&v, 4), 1); /* uniform 0, 1, 2, 3 */
    EXPECT_EQ(Ve_Prev_Entry(&v, 2.5), 2);
    EXPECT_EQ(Ve_Post_Entry(&v, 2.5), 3);
    Ve_Free(&v);
    EXPECT_EQ(Ve_Prev_Entry(&v, 0), -1);
    EXPECT_EQ(Ve_Post_Entry(&v, 0), -1);
}

TEST(VeExtrema, DeclaredBoundsWidenOnlyWhenSet) {
    VeT_Vector v;
    make(&v, {{0, 1}, {2, 3}});
    const double cases[][4] = {/* lower, upper, min, max */
                               {VeC_Unset, VeC_Unset, 2, 3}, {-4e100, VeC_Plus_Inf, 2, 3},
                               {0, 10, 0, 10},               {2.5, 2.5, 2, 3}};
    for (auto &c : cases) {
        // The extrema are computed from the data again on each call, so the 0 and 10 of the third
        // case do not linger into the fourth. There both bounds are 2.5, inside the data, and
        // narrow nothing.
        Ve_Set_Extrema_By_Bounds(&v, c[0], c[1]);
        EXPECT_EQ(v.min_val, c[2]) << c[0];
        EXPECT_EQ(v.max_val, c[3]) << c[1];
    }
    Ve_Free(&v);
}

/* ------------------------------------------------------------------------
** Statistics of values
*/
struct Stat_Case {
    const char *what;
    Pts in;
    // Passed as params[0]. Where it is 0 or -1 the expected bins take their width from the gap
    // between the values, 0.25 for 0.25 and 0.5, and a single distinct value gets width 1.
    double interval;
    int result;
    Pts out;
};

TEST(VeStats, HistogramsBinByTheSamplingInterval) {
    const double U = VeC_Undefined, E = VeC_End_Of_Data;
    const Stat_Case occurrences[] = {
        {"distinct values, gap 1", {{0, 1, 2, 3, 4}, {3, 1, 3, 2, U}}, 0.0, 1, {{1, 2, 3, 4}, {1, 1, 2, E}}},
        {"never set (-1) as 0", {{0, 1, 2}, {0.5, 0.25, 0.5}}, -1.0, 1, {{0.25, 0.5, 0.75}, {1, 2, E}}},
        {"width 2, below 0 too", {{0, 1, 2, 3, 4}, {0.5, 1.9, 2, 5, -0.1}}, 2.0, 1,
         {{-2, 0, 2, 4, 6}, {1, 2, 1, 1, E}}},
        {"one value", {{0}, {7}}, 0.0, 1, {{7, 8}, {1, E}}},
        {"no ordinary value", {{0, 1}, {U, E}}, 0.0, -1, {}},
        {"an interval that is no number", {{0}, {1}}, NAN, -1, {}},
        {"values that are no finite numbers are left out", {{0, 1, 2, 3}, {NAN, 2, INFINITY, 2}}, 0.0, 1,
         {{2, 3}, {2, E}}},
    };
    for (const Stat_Case &c : occurrences) {
        VeT_Vector in, out;
        make(&in, c.in);
        Ve_Init(&out);
        double params[5] = {c.interval, 0, 0, 0, 0};
        EXPECT_EQ(Ve_Occurence_Histogram(&in, params, &out), c.result) << c.what;
        // A filled histogram has one entry more than it has bins, the right edge of the last bin,
        // marked end of data. With width 2, -0.1 falls in the bin starting at -2, not in the one
        // at 0. A refused case leaves out empty.
        EXPECT_EQ(points(&out), c.out) << c.what;
        Ve_Free(&in);
        Ve_Free(&out);
    }
    /* Time spent: each value held until the next abscissa. */
    VeT_Vector in, out;
    make(&in, {{0, 1, 3, 6}, {5, 7, 5, U}});
    Ve_Init(&out);
    double params[5] = {0, 0, 0, 0, 0};
    EXPECT_EQ(Ve_Timespan_Histogram(&in, params, &out), 1);
    // The value 5 is held from 0 to 1 and from 3 to 6, in total 4; 7 is held from 1 to 3. The
    // special entry at 6 gets no bin but ends the last hold.
    EXPECT_EQ(points(&out), (Pts{{5, 7, 9}, {4, 2, E}}));
    EXPECT_EQ(out.max_val, 4);
    Ve_Free(&in);
    Ve_Free(&out);
}

TEST(VeStats, DistributionsOfTheValues) {
    const double U = VeC_Undefined, E = VeC_End_Of_Data;
    VeT_Vector in, out;
    make(&in, {{0, 1, 2, 3, 4}, {2, 1, 2, 3, U}});
    Ve_Init(&out);
    Ve_Sample_Cdf(&in, &out);
    // Four ordinary values count, the undefined one does not: one is at or below 1, three at or
    // below 2, four at or below 3.
    EXPECT_EQ(points(&out), (Pts{{1, 2, 3}, {0.25, 0.75, 1}}));
    ASSERT_EQ(Ve_Sample_Pmf(&in, &out), 1);
    EXPECT_EQ(points(&out), (Pts{{1, 2, 3, 4}, {0.25, 0.5, 0.25, E}}));
    /* Density: 4 values in 2 bins of width 1, areas adding up to 1. */
    Ve_Free(&in);
    make(&in, {{0, 1, 2, 3}, {0, 1, 2, 3}});
    Ve_Sample_Pdf(&in, &out);
    // The abscissae are bin centres. The range 0 to 3 splits into two bins 1.5 wide with two of
    // the four values each, so the density is 0.5 / 1.5 = 1/3.
    EXPECT_EQ(points(&out), (Pts{{0.75, 2.25}, {1.0 / 3, 1.0 / 3}}));
    Ve_Free(&in);
    make(&in, {{0, 1}, {4, 4}});
    Ve_Sample_Pdf(&in, &out);
    EXPECT_EQ(points(&out), (Pts{{4}, {1}}));
    Ve_Free(&in);
    make(&in, {{0, 1, 2, 3}, {NAN, 1, -INFINITY, 3}});
    Ve_Sample_Pdf(&in, &out);
    EXPECT_EQ(points(&out), (Pts{{1.5, 2.5}, {0.5, 0.5}}));
    Ve_Free(&in);
    make(&in, {{0}, {U}});
    Ve_Sample_Pdf(&in, &out);
    // The two points of the previous density must be gone, although there was no ordinary value to
    // replace them.
    EXPECT_EQ(out.length, 0);
    EXPECT_EQ(Ve_Sample_Pmf(&in, &out), -1);
    Ve_Free(&in);
    Ve_Free(&out);
}

TEST(VeStats, ComplianceOverTime) {
    VeT_Vector in, out;
    make(&in, {{0, 1, 2}, {0, 0, 0}});
    Ve_Init(&out);
    EXPECT_EQ(Ve_Bucket_Threshold_Calc(&in, &out), -1) << "no compliance series";
    ASSERT_EQ(Ve_Alloc_Bucket_Summary(&in), 1);
    const double totals[] = {10, 0, 4}, violations[] = {1, 0, 4};
    std::copy(totals, totals + 3, in.thresh_totals);
    std::copy(violations, violations + 3, in.thresh_violations);
    in.time_units = 1;
    in.compliance_pct = 95;
    ASSERT_EQ(Ve_Bucket_Threshold_Calc(&in, &out), 1);
    // One violation in 10 gives 90 %, and 4 in 4 give 0 %. A bucket with a total of 0 has no ratio
    // and becomes undefined.
    EXPECT_EQ(points(&out), (Pts{{0, 1, 2}, {90, VeC_Undefined, 0}}));
    EXPECT_EQ(out.time_units, 1);
    EXPECT_EQ(out.thresh_kind, VeC_Thresh_Ge);
    EXPECT_EQ(out.thresh_value, 95);
    Ve_Free(&in);
    Ve_Free(&out);
}

/* Ve_Stats over a range of entries: the plain sample mean, the expected
** value weighted by the time each value is held, the sample variance, and
** Student t intervals of the mean. */
TEST(VeStats, MeansVarianceIntervalsAndExtremaOfARange) {
    VeT_Vector v;
    make(&v, {{0, 1, 3, 7}, {1, 2, 3, 100}});
    double s[VeC_Stats_Count];
    ASSERT_EQ(Ve_Stats(&v, 0, 2, 1, s), 1); /* the last entry left out */
    EXPECT_DOUBLE_EQ(s[0], 2);               /* sample mean */
    EXPECT_DOUBLE_EQ(s[1], 5.0 / 3);         /* 1 held 1, 2 held 2, 3 for no time */
    EXPECT_DOUBLE_EQ(s[2], 1);
    EXPECT_DOUBLE_EQ(s[3], 1);
    // With three values and a variance of 1 the standard error is 1 / sqrt(3); 4.302652730 is the
    // two-sided 95 % Student t factor for 2 degrees of freedom.
    EXPECT_NEAR(s[8], 2 - 4.302652730 / std::sqrt(3.0), 1e-6); /* the 95 % pair */
    EXPECT_NEAR(s[9], 2 + 4.302652730 / std::sqrt(3.0), 1e-6);
    EXPECT_DOUBLE_EQ(s[14], 1);
    EXPECT_DOUBLE_EQ(s[15], 3);
    /* The whole vector: 3 is held 4 to the last entry. */
    ASSERT_EQ(Ve_Stats(&v, 0, 3, 1, s), 1);
    // The 100 in the last entry is held for no time and adds nothing here, yet it does count for
    // the maximum below.
    EXPECT_DOUBLE_EQ(s[1], (1 * 1 + 2 * 2 + 3 * 4) / 7.0);
    EXPECT_DOUBLE_EQ(s[15], 100);
    Ve_Free(&v);
}

TEST(VeStats, SpecialValuesOneValueAndRangesRefused) {
    struct Case {
        const char *what;
        Pts points;
        // Both first and last are entry indices and belong to the range, so 1, 1 is one entry and
        // 1, 0 is empty.
        int first, last, option, result;
        double mean, variance, upper95;
    } cases[] = {
        {"a special value left out", {{0, 1, 2}, {1, VeC_Undefined, 3}}, 0, 2, 1, 1, 2, 2, 2 + 12.706204736},
        {"one value: no variance, no interval", {{0, 1}, {4, 5}}, 1, 1, 1, 1, 5, 0, -1},
        {"equal values: a variance of 0, never below", {{0, 1, 2}, {0.1, 0.1, 0.1}}, 0, 2, 1, 1, 0.1, 0, 0.1},
        {"only special values", {{0, 1}, {VeC_Plus_Inf, VeC_End_Of_Data}}, 0, 1, 1, -1, VeC_Undefined,
         VeC_Undefined, VeC_Undefined},
        {"the last entry is the vector's last", {{0, 1}, {1, 3}}, 0, 1, 1, 1, 2, 2, 2 + 12.706204736},
        {"past the vector's last", {{0, 1}, {1, 3}}, 0, 2, 1, -1, VeC_Undefined, VeC_Undefined, VeC_Undefined},
        {"before the first", {{0, 1}, {1, 3}}, -1, 1, 1, -1, VeC_Undefined, VeC_Undefined, VeC_Undefined},
        {"an empty range", {{0, 1}, {1, 3}}, 1, 0, 1, -1, VeC_Undefined, VeC_Undefined, VeC_Undefined},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        VeT_Vector v;
        make(&v, c.points);
        double s[VeC_Stats_Count];
        EXPECT_EQ(Ve_Stats(&v, c.first, c.last, c.option, s), c.result);
        // Refused ranges are expected to fill the results with the undefined value. At that
        // magnitude neighbouring doubles lie much further apart than the tolerance, so this
        // demands an exact match.
        EXPECT_NEAR(s[0], c.mean, 1e-9);
        EXPECT_NEAR(s[2], c.variance, 1e-9);
        // For the values 1 and 3 the variance is 2 and the standard error sqrt(2 / 2) = 1, so the
        // upper limit is the mean plus the t factor for 1 degree of freedom.
        EXPECT_NEAR(s[9], c.upper95, 1e-6);
        Ve_Free(&v);
    }
    /* Option 0 counts every value, special ones too. */
    VeT_Vector v;
    make(&v, {{0, 1}, {1, VeC_Undefined}});
    double s[VeC_Stats_Count];
    ASSERT_EQ(Ve_Stats(&v, 0, 1, 0, s), 1);
    // Slot 15 is the maximum. Under option 0 the undefined entry takes part as a plain number, and
    // it is larger than 1.
    EXPECT_DOUBLE_EQ(s[15], VeC_Undefined);
    Ve_Free(&v);
}

} // namespace
