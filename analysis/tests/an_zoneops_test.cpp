/*
** The means and confidence intervals of a statistic's groups of values
** that share an abscissa, at each level of the Graph Operations dialog.
*/
#include <cmath>

#include "an_test_util.h"

namespace {

using namespace antest;

/* Two-sided Student t quantiles with 2 degrees of freedom at 80, 90, 95,
** 98 and 99 percent (the published tables). */
constexpr double kT2[] = {1.885618083, 2.919985580, 4.302652730, 6.964556734, 9.924843201};

class AnConfidence : public Fixture {
protected:
    Vector_Ptr stat(const Pts &p) { return Vector_Ptr(stat_of(p)); }
    static std::vector<double> widths(const AnT_Vector *v) {
        std::vector<double> out;
        for (int i = 0; v->ci_widths && i < v->ci_data.length; i++) out.push_back(v->ci_widths[i]);
        return out;
    }
};

TEST_F(AnConfidence, ThreeRunsMergedByTimeGiveThreeGroupsAtEachLevel) {
    /* Three runs saved at 0, 10 and 20, merged in time order: each time's
    ** values 1, 2, 3 (variance 1), 10, 10, 13 (variance 3) and 4, 6, 8. */
    Vector_Ptr v = stat({{0, 0, 0, 10, 10, 10, 20, 20, 20}, {1, 2, 3, 10, 10, 13, 4, 6, 8}});
    for (int level = 0; level < 5; level++) {
        SCOPED_TRACE(level);
        an_zoneops_calc_ci(v.get(), level);
        ASSERT_EQ(v->ci_computed, 1);
        EXPECT_EQ(v->ci_level_computed, level);
        EXPECT_EQ(points(&v->ci_data), (Pts{{0, 10, 20}, {2, 11, 6}}));
        const std::vector<double> w = widths(v.get());
        ASSERT_EQ(w.size(), 3u);
        /* Full width: 2 t sqrt(variance / 3). */
        EXPECT_NEAR(w[0], 2 * kT2[level] * std::sqrt(1.0 / 3), 1e-6);
        EXPECT_NEAR(w[1], 2 * kT2[level] * std::sqrt(3.0 / 3), 1e-6);
        EXPECT_NEAR(w[2], 2 * kT2[level] * std::sqrt(4.0 / 3), 1e-6);
    }
}

/* How many ordinary values a group holds decides whether it has an
** interval: two or more. */
TEST_F(AnConfidence, GroupsOfFewOrSpecialValues) {
    struct Case {
        const char *what;
        Pts points;
        Pts means;
        std::vector<bool> has_width;
    } cases[] = {
        {"one of three undefined: two values, still an interval", {{0, 0, 0}, {1, UNDEF, 3}}, {{0}, {2}}, {true}},
        {"all special: the last ordinate, no interval", {{0, 0}, {PINF, UNDEF}}, {{0}, {UNDEF}}, {false}},
        {"one value a time", {{0, 5}, {7, 9}}, {{0, 5}, {7, 9}}, {false, false}},
        {"two equal values: an interval of no width", {{1, 1}, {0.1, 0.1}}, {{1}, {0.1}}, {true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Vector_Ptr v = stat(c.points);
        an_zoneops_calc_ci(v.get(), 2);
        EXPECT_EQ(points(&v->ci_data), c.means);
        const std::vector<double> w = widths(v.get());
        ASSERT_EQ(w.size(), c.has_width.size());
        for (size_t i = 0; i < w.size(); i++) {
            if (c.has_width[i]) {
                EXPECT_GE(w[i], 0.0) << i;
            } else {
                EXPECT_EQ(w[i], -1.0) << i;
            }
        }
    }
    /* Equal values whose one-pass variance rounds below 0 give a width of
    ** 0, never a failed interval. */
    Vector_Ptr equal = stat({{0, 0, 0}, {0.1, 0.1, 0.1}});
    an_zoneops_calc_ci(equal.get(), 4);
    ASSERT_EQ(widths(equal.get()).size(), 1u);
    EXPECT_NEAR(widths(equal.get())[0], 0.0, 1e-9);
}

TEST_F(AnConfidence, EvenlySpacedValuesAreGroupsOfOneAndARaisedLevelWidens) {
    Vector_Ptr even(an_vector_create());
    ASSERT_EQ(Ve_Alloc_Entries(&even->data, 3), 1);
    even->data.start = 0;
    even->data.step = 2;
    for (int i = 0; i < 3; i++) even->data.ordinates[i] = 10 + i;
    an_zoneops_calc_ci(even.get(), 2);
    EXPECT_EQ(points(&even->ci_data), (Pts{{0, 2, 4}, {10, 11, 12}}));
    EXPECT_EQ(widths(even.get()), (std::vector<double>{-1, -1, -1}));

    Vector_Ptr v = stat({{0, 0, 0}, {1, 2, 3}});
    an_zoneops_calc_ci(v.get(), 2);
    const double at95 = widths(v.get())[0];
    an_zoneops_calc_ci(v.get(), 4);
    EXPECT_GT(widths(v.get())[0], at95);
}

/* A statistic out of time order: the groups come out in abscissa order,
** each keeping its own width. */
TEST_F(AnConfidence, GroupsOutOfOrderKeepTheirWidths) {
    Vector_Ptr v = stat({{20, 20, 0, 0}, {4, 8, 1, 1}});
    an_zoneops_calc_ci(v.get(), 2);
    EXPECT_EQ(points(&v->ci_data), (Pts{{0, 20}, {1, 6}}));
    const std::vector<double> w = widths(v.get());
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0], 0.0, 1e-9);
    EXPECT_GT(w[1], 10.0);
}

} // namespace
