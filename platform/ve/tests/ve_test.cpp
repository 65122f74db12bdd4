/*
** Tests of the result vector stand-in: the special values, copies that
** keep the abscissa form, alignment, integrals, ordering and truncation.
*/
#include "ve.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Pts {
    std::vector<double> x, y;
};

/* A vector with explicit abscissae holding the points. */
void make(VeT_Vector *v, const Pts &p) {
    Ve_Init(v);
    ASSERT_EQ(Ve_Alloc_Entries(v, static_cast<int>(p.y.size())), 1);
    ASSERT_EQ(Ve_Time_Prepare(v, 1), 1);
    for (size_t i = 0; i < p.y.size(); i++) {
        v->abscissae[i] = p.x[i];
        v->ordinates[i] = p.y[i];
    }
}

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
    std::memcpy(&b, &d, sizeof b);
    return b;
}

TEST(VeSpecial, NotComputedIsTheProductNotTheLiteral) {
    EXPECT_EQ(bits(VeC_Not_Computed), 0x54CB6E83B85F253CULL);
    EXPECT_NE(VeC_Not_Computed, 3e100);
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
    EXPECT_EQ(Ve_X(&b, 2), 14.0);
    EXPECT_STREQ(b.name, "load");
    b.ordinates[1] = 7;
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
    EXPECT_EQ(v.max_time, 3);
    EXPECT_EQ(v.min_time, 1);
    Ve_Free(&v);
}

TEST(VeExtrema, SpecialsOnlyEmptyAndUniformAbscissae) {
    VeT_Vector v;
    make(&v, {{5, 4}, {VeC_Undefined, VeC_End_Of_Data}}); /* no ordinary ordinate */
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
    EXPECT_EQ(v.max_time, 10);
    EXPECT_EQ(v.min_time, 4);
    EXPECT_EQ(v.min_val, -VeC_Plus_Inf * 0.5);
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
    EXPECT_EQ(pa.x, (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(pb.x, pa.x);
    EXPECT_EQ(pa.y, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(pb.y, (std::vector<double>{10, 20, 20}));
    for (VeT_Vector *v : {&a, &b, &a2, &b2}) Ve_Free(v);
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
    EXPECT_EQ(points(&u2).x, (std::vector<double>{0.5, 1, 2}));
    EXPECT_EQ(points(&u2).y, (std::vector<double>{0, 0, 4}));
    EXPECT_EQ(points(&e2).y, (std::vector<double>{1, 1, 2}));
    for (VeT_Vector *v : {&u, &e, &u2, &e2}) Ve_Free(v);
}

TEST(VeIntegral, HeldValuesAndTheFirstSpecialInside) {
    VeT_Vector v;
    make(&v, {{0, 1, 2, 3}, {2, 4, VeC_Undefined, 1}});
    EXPECT_DOUBLE_EQ(Ve_Segment_Integral(&v, 0, 1), 2.0);
    EXPECT_DOUBLE_EQ(Ve_Segment_Integral(&v, 0.5, 1.5), 1.0 + 2.0);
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
    EXPECT_EQ(p.y, (std::vector<double>{2, 4, 1, 3}));
    Ve_Free(&v);
}

TEST(VeTruncate, KeepsTheClosedRangeAlsoInPlace) {
    VeT_Vector v;
    make(&v, {{0, 1, 2, 3}, {5, 6, 7, 8}});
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
    int live = Kel_Catmem_Live_Count(OvI_Obtype_Vector);
    ASSERT_EQ(Ve_Alloc_Entries(a, 4), 1);
    Ve_Move(a, b);
    EXPECT_EQ(a->length, 0);
    EXPECT_EQ(a->ordinates, nullptr);
    EXPECT_EQ(b->length, 4);
    Ve_Destroy(a);
    Ve_Destroy(b);
    EXPECT_EQ(Kel_Catmem_Live_Count(OvI_Obtype_Vector), live - 2);
}

} // namespace
