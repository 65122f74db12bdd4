/*
** Tests of the parameter models' sampled functions and link model record
** in the model utilities: each rule of yarutl_pm.h as a table of cases
** (initialisation, resampling with its sample count, smoothing), the
** copies, the reset and release of what a function holds, the plane
** arrays, and the link model record emptied and freed.  Allocation
** failures leave the records as the header says.
*/
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "yarutl_pm.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<double> samples(const PmT_Function &f) {
    return f.values ? std::vector<double>(f.values, f.values + f.num_samples)
                    : std::vector<double>{};
}

/* A function of the given samples from x_min in steps of spacing, y 0..50. */
struct Fn {
    PmT_Function f{};
    Fn(std::vector<double> v, double x_min = 0, double spacing = 1) {
        EXPECT_EQ(pm_function_init(&f, x_min, 0, 50, spacing, static_cast<int>(v.size())), 1);
        for (size_t i = 0; i < v.size(); i++) f.values[i] = v[i];
    }
    ~Fn() { pm_function_contents_free(&f); }
    void impulse(double x, double area) {
        if (!f.impulses) f.impulses = Kel_Ll_Create();
        auto *imp = static_cast<PmT_Impulse *>(Kel_Alloc_Memory(sizeof(PmT_Impulse)));
        *imp = {x, area};
        Kel_Ll_Append_Tail(f.impulses, imp);
    }
};

class PmFunction : public ::testing::Test {
protected:
    void TearDown() override { KelX_Alloc_Fail_After(0); }
};

} // namespace

/* ------------------------------------------------------------------------
** Initialisation
*/
TEST_F(PmFunction, InitTakesValidGridsAndRefusesTheRest) {
    struct Case {
        double x_min, y_min, y_max, spacing;
        int n;
        int rc;
        double first; /* the value of every sample on success */
    } cases[] = {
        {-10.0, 0.0, 1.0, 0.1, 500, 1, 0.0},
        {0, 0.2, 1, 1, 3, 1, 0.2},  /* 0 held in a range above it */
        {0, -5, -1, 1, 2, 1, -1},   /* and below it */
        {0, -1, 1, 1, 1, 1, 0.0},   /* one sample */
        {0, 0, 1, 1, 0, -1, 0},     /* no sample */
        {0, 0, 1, 1, -3, -1, 0},
        {0, 0, 1, 1, PMC_FUNCTION_SAMPLES_MAX + 1, -1, 0},
        {0, 0, 1, 0, 4, -1, 0},     /* spacing 0 */
        {0, 0, 1, -0.5, 4, -1, 0},
        {0, 0, 1, 1e-300, 4, 1, 0.0},
        {0, 1, 1, 1, 4, -1, 0},     /* y_min not below y_max */
        {0, 1 - 1e-15, 1, 1, 4, 1, 1 - 1e-15},
        {kNan, 0, 1, 1, 4, -1, 0},
        {0, 0, kInf, 1, 4, -1, 0},
        {0, 0, 1, kInf, 4, -1, 0},
    };
    for (const Case &c : cases) {
        PmT_Function f{};
        f.x_min = 7; /* kept on a refusal */
        EXPECT_EQ(pm_function_init(&f, c.x_min, c.y_min, c.y_max, c.spacing, c.n), c.rc)
            << c.n << " " << c.spacing << " " << c.y_min;
        if (c.rc == 1) {
            EXPECT_EQ(f.num_samples, c.n);
            EXPECT_EQ(f.x_min, c.x_min);
            EXPECT_EQ(f.x_spacing, c.spacing);
            EXPECT_EQ(f.y_min, c.y_min);
            EXPECT_EQ(f.y_max, c.y_max);
            EXPECT_EQ(samples(f), std::vector<double>(static_cast<size_t>(c.n), c.first));
            EXPECT_EQ(f.impulses, nullptr);
        } else {
            EXPECT_EQ(f.values, nullptr);
            EXPECT_EQ(f.num_samples, 0);
            EXPECT_EQ(f.x_min, 7);
        }
        pm_function_contents_free(&f);
    }
}

TEST_F(PmFunction, InitWithoutMemoryHoldsNoSamples) {
    PmT_Function f{};
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(pm_function_init(&f, 0, 0, 1, 1, 10), -1);
    EXPECT_EQ(f.values, nullptr);
    EXPECT_EQ(f.num_samples, 0);
}

/* ------------------------------------------------------------------------
** Resampling
*/
TEST_F(PmFunction, ResizeInterpolatesLinearlyAndHoldsTheEnds) {
    struct Case {
        double x_lo, x_hi, spacing;
        std::vector<double> want;
    } cases[] = {
        /* the same grid: the samples come back exactly */
        {0, 5, 1, {0, 10, 0, 10, 0}},
        /* twice as fine; past the last sample its value holds */
        {0, 5, 0.5, {0, 5, 10, 5, 0, 5, 10, 5, 0, 0}},
        /* before the first sample its value holds */
        {-2, 2, 1, {0, 0, 0, 10}},
        /* a count of 6.5 rounds away from 0 to 7 */
        {3.5, 10, 1, {5, 0, 0, 0, 0, 0, 0}},
        /* coarser than the function */
        {0, 5, 2.5, {0, 5}},
    };
    for (const Case &c : cases) {
        Fn fn({0, 10, 0, 10, 0});
        ASSERT_EQ(pm_function_resize(&fn.f, c.x_lo, 1, c.x_hi, 20, c.spacing), 1) << c.x_lo;
        EXPECT_EQ(samples(fn.f), c.want) << c.x_lo << " " << c.x_hi << " " << c.spacing;
        EXPECT_EQ(fn.f.x_min, c.x_lo);
        EXPECT_EQ(fn.f.x_spacing, c.spacing);
        EXPECT_EQ(fn.f.y_min, 1);
        EXPECT_EQ(fn.f.y_max, 20);
    }
}

TEST_F(PmFunction, ResizeCountIsTheNearestIntegerAndAtLeastOne) {
    struct Case {
        double x_lo, x_hi, spacing;
        int count;
    } cases[] = {
        /* a resolution of 11 over -10 to 40: the quotient is a hair off 11,
        ** which truncation would make 10 */
        {-10, 40, 50.0 / 11, 11},
        {-10, 40, 0.1, 500},
        {-10, 40, 50.0 / 1000, 1000},
        {0, 1, 0.4, 3},  /* 2.5 */
        {0, 1, 0.6, 2},  /* 1.67 */
        {0, 1, 0.7, 1},  /* 1.43 */
        {0, 0.04, 0.1, 1}, /* 0.4 gives no sample: one */
    };
    for (const Case &c : cases) {
        Fn fn({1, 2, 3});
        ASSERT_EQ(pm_function_resize(&fn.f, c.x_lo, 0, c.x_hi, 1, c.spacing), 1) << c.spacing;
        EXPECT_EQ(fn.f.num_samples, c.count) << c.x_lo << " " << c.x_hi << " " << c.spacing;
    }
}

TEST_F(PmFunction, ResizeRefusesBadRangesAndLeavesTheFunction) {
    struct Case {
        double x_lo, y_lo, x_hi, y_hi, spacing;
    } cases[] = {
        {0, 0, 0, 1, 1},       /* empty abscissa range */
        {2, 0, 1, 1, 1},
        {0, 1, 4, 1, 1},       /* empty ordinate range */
        {0, 0, 4, 1, 0},       /* spacing 0 */
        {0, 0, 4, 1, -1},
        {kNan, 0, 4, 1, 1},
        {0, 0, kInf, 1, 1},
        {0, 0, 4, kNan, 1},
        {0, 0, 1e9, 1, 1},     /* beyond the most samples */
        {0, 0, 1, 1, 1e-300},  /* a count beyond any int */
    };
    for (const Case &c : cases) {
        Fn fn({3, 4, 5});
        const double *before = fn.f.values;
        EXPECT_EQ(pm_function_resize(&fn.f, c.x_lo, c.y_lo, c.x_hi, c.y_hi, c.spacing), -1)
            << c.x_lo << " " << c.x_hi << " " << c.spacing;
        EXPECT_EQ(fn.f.values, before);
        EXPECT_EQ(samples(fn.f), (std::vector<double>{3, 4, 5}));
        EXPECT_EQ(fn.f.x_min, 0);
        EXPECT_EQ(fn.f.x_spacing, 1);
    }
    Fn fn({3, 4, 5});
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(pm_function_resize(&fn.f, 0, 0, 10, 1, 1), -1);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{3, 4, 5}));
}

TEST_F(PmFunction, ResizeKeepsValuesOutsideTheRangeAndTheImpulses) {
    Fn fn({0, 40, 0});
    fn.impulse(9.5, 0.25);
    ASSERT_EQ(pm_function_resize(&fn.f, 0, 0, 3, 1, 1), 1);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{0, 40, 0})); /* not clipped to 0..1 */
    ASSERT_NE(fn.f.impulses, nullptr);
    ASSERT_EQ(fn.f.impulses->count, 1);
    EXPECT_EQ(static_cast<PmT_Impulse *>(fn.f.impulses->items[0])->x, 9.5);
    /* A function without samples resamples to zeros. */
    PmT_Function empty{};
    empty.x_spacing = 1;
    ASSERT_EQ(pm_function_resize(&empty, 0, 0, 3, 1, 1), 1);
    EXPECT_EQ(samples(empty), (std::vector<double>{0, 0, 0}));
    pm_function_contents_free(&empty);
}

/* ------------------------------------------------------------------------
** Smoothing
*/
TEST_F(PmFunction, SmoothWeighsNeighboursOneTwoOne) {
    struct Case {
        std::vector<double> in, out;
    } cases[] = {
        {{4}, {4}},
        {{0, 4}, {1, 3}},
        {{0, 8, 0}, {2, 4, 2}},
        {{5, 5, 5}, {5, 5, 5}},
        {{0, 4, 8, 12}, {1, 4, 8, 11}}, /* a line: only its ends move */
    };
    for (const Case &c : cases) {
        Fn fn(c.in);
        fn.impulse(1, 1);
        ASSERT_EQ(pm_function_smooth(&fn.f), 1);
        EXPECT_EQ(samples(fn.f), c.out);
        EXPECT_EQ(fn.f.impulses->count, 1);
    }
    Fn fn({0, 8, 0});
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(pm_function_smooth(&fn.f), -1);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{0, 8, 0}));
}

/* ------------------------------------------------------------------------
** Copies, reset, release, plane arrays
*/
TEST_F(PmFunction, XferMakesAnIndependentCopy) {
    Fn from({1, 2, 3}, -2, 0.5);
    from.impulse(1.5, 0.3);
    snprintf(from.f.name, sizeof from.f.name, "ber");
    PmT_Function to{};
    ASSERT_EQ(pm_function_xfer(&from.f, &to), 1);
    EXPECT_EQ(samples(to), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(to.x_min, -2);
    EXPECT_EQ(to.x_spacing, 0.5);
    EXPECT_STREQ(to.name, "ber");
    ASSERT_NE(to.impulses, nullptr);
    EXPECT_NE(to.impulses, from.f.impulses);
    EXPECT_NE(to.impulses->items[0], from.f.impulses->items[0]);
    to.values[0] = 99;
    EXPECT_EQ(from.f.values[0], 1);
    pm_function_contents_free(&to);
    /* Every allocation of the copy may fail: to then holds nothing. */
    for (int n = 1; n <= 3; n++) {
        PmT_Function spare{};
        KelX_Alloc_Fail_After(n);
        EXPECT_EQ(pm_function_xfer(&from.f, &spare), -1) << n;
        KelX_Alloc_Fail_After(0);
        EXPECT_EQ(spare.values, nullptr);
        EXPECT_EQ(spare.impulses, nullptr);
    }
}

TEST_F(PmFunction, ResetZeroesAndFreeReleasesKeepingTheGrid) {
    Fn fn({1, 2, 3}, 4, 0.5);
    fn.impulse(1, 1);
    pm_function_reset(&fn.f);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(fn.f.impulses, nullptr);
    EXPECT_EQ(fn.f.x_min, 4);
    pm_function_contents_free(&fn.f);
    EXPECT_EQ(fn.f.values, nullptr);
    EXPECT_EQ(fn.f.num_samples, 0);
    EXPECT_EQ(fn.f.x_spacing, 0.5);
    pm_function_contents_free(nullptr);
}

TEST_F(PmFunction, PlaneArraysAreZeroFilledAndFreedWithTheirPlanes) {
    EXPECT_EQ(pm_function_array_alloc(0), nullptr);
    PmT_Function *planes = pm_function_array_alloc(3);
    ASSERT_NE(planes, nullptr);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(planes[i].values, nullptr);
        ASSERT_EQ(pm_function_init(&planes[i], 0, 0, 1, 45, 8), 1);
    }
    pm_mem_plane_array_free(planes, 3); /* the sanitizer holds the release */
    pm_mem_plane_array_free(nullptr, 3);
}

/* ------------------------------------------------------------------------
** The link model record
*/
TEST_F(PmFunction, LinkModelIsEmptiedByInitAndFreed) {
    PmT_Link_Model *m = nullptr;
    ASSERT_EQ(pm_lnk_model_alloc(&m), 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Kel_Textlist_Count(m->keywords), 0);
    EXPECT_NE(m->selfdesc, nullptr);
    Kel_Textlist_Append(m->keywords, "wan");
    Kel_Textlist_Append(m->comments, "a comment");
    Kel_Ll_Append_Tail(m->model_attrs, obj_attr_def_named_create("rate", 1));
    Kel_Ll_Append_Tail(m->intf_descs, obj_attr_intf_desc_create("rate", 0, "1"));
    Kel_Ll_Append_Tail(m->assignments, obj_attr_assign_create("rate", 0, nullptr));
    Kel_Ll_Append_Tail(m->selfdesc->reqs, selfdesc_base_req_create());
    m->data = static_cast<NtT_Link_Model_Data *>(Kel_Alloc_Memory(sizeof(NtT_Link_Model_Data)));
    pm_lnk_model_init(m);
    EXPECT_EQ(Kel_Textlist_Count(m->keywords), 0);
    EXPECT_EQ(Kel_Textlist_Count(m->comments), 0);
    EXPECT_EQ(m->model_attrs->count, 0);
    EXPECT_EQ(m->intf_descs->count, 0);
    EXPECT_EQ(m->assignments->count, 0);
    EXPECT_EQ(m->selfdesc->reqs->count, 0);
    EXPECT_EQ(m->data, nullptr);
    Kel_Textlist_Append(m->keywords, "kept until the free");
    pm_lnk_model_free(&m);
    EXPECT_EQ(m, nullptr);
    pm_lnk_model_free(&m);
    /* Out of memory at any step: nothing is left allocated. */
    for (int n = 1; n <= 9; n++) {
        PmT_Link_Model *failed = reinterpret_cast<PmT_Link_Model *>(1);
        KelX_Alloc_Fail_After(n);
        int rc = pm_lnk_model_alloc(&failed);
        KelX_Alloc_Fail_After(0);
        if (rc == 1) {
            pm_lnk_model_free(&failed);
            continue;
        }
        EXPECT_EQ(failed, nullptr) << n;
    }
}
