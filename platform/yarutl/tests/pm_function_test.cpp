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
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "nme_testkit.h"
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
    // At least one sample is needed, since pm_function_init refuses a count of 0 and the EXPECT
    // here would fail.
    Fn(std::vector<double> v, double x_min = 0, double spacing = 1) {
        EXPECT_EQ(pm_function_init(&f, x_min, 0, 50, spacing, static_cast<int>(v.size())), 1);
        for (size_t i = 0; i < v.size(); i++) f.values[i] = v[i];
    }
    ~Fn() { pm_function_contents_free(&f); }
    // The list is built by hand instead of through pm_function_impulse_add. The function owns the
    // list and the record from then on, and the destructor releases them with the samples.
    void impulse(double x, double area) {
        if (!f.impulses) f.impulses = Kel_Ll_Create();
        auto *imp = static_cast<PmT_Impulse *>(Kel_Alloc_Memory(sizeof(PmT_Impulse)));
        *imp = {x, area};
        Kel_Ll_Append_Tail(f.impulses, imp);
    }
};

class PmFunction : public ::testing::Test {
protected:
    // Some tests end with the allocation failure still armed, and an ASSERT can leave one early,
    // so it is switched off here and cannot reach the next test.
    void TearDown() override { KelX_Alloc_Fail_After(0); }
};

} // namespace

/* ------------------------------------------------------------------------
** Initialisation
*/
TEST_F(PmFunction, InitTakesValidGridsAndRefusesTheRest) {
    // A new sample is 0 held within the ordinate range: 0.2 to 1 gives 0.2, and -5 to -1 gives -1.
    // The range must not be empty, but a width of 1e-15 is enough, as is a spacing of 1e-300. For
    // the refused rows the value in first is not looked at.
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
        // A value that no row passes in, so that a refusal which had already stored the new x_min
        // would show.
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
    // The five samples lie at 0 to 4. The new count is (x_hi - x_lo) / spacing rounded, and x_hi
    // itself gets no sample. In the second row 5 / 0.5 gives 10 samples at 0 to 4.5: the one at
    // 0.5 lies halfway between 0 and 10 and becomes 5, and the one at 4.5 holds the last value, 0.
    // In the last row the sample at 2.5 lies between 0 and 10 and becomes 5.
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
        // Mind the order of the arguments: both low ends come first, abscissa then ordinate, and
        // then both high ends. The ordinate range 1 to 20 is taken over as given, although samples
        // of 0 lie below it.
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
        // Three samples go in whatever the row, so the count that comes out depends on the range
        // and the spacing alone.
        Fn fn({1, 2, 3});
        ASSERT_EQ(pm_function_resize(&fn.f, c.x_lo, 0, c.x_hi, 1, c.spacing), 1) << c.spacing;
        EXPECT_EQ(fn.f.num_samples, c.count) << c.x_lo << " " << c.x_hi << " " << c.spacing;
    }
}

TEST_F(PmFunction, ResizeRefusesBadRangesAndLeavesTheFunction) {
    // The last two rows are well formed and fail by their count. The quotient 1 / 1e-300 must be
    // checked while it is still a double, since converting a value beyond the range of int is
    // undefined.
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
        // The pointer is kept as well as the values: a refusal must not even replace the array by
        // an equal one.
        const double *before = fn.f.values;
        EXPECT_EQ(pm_function_resize(&fn.f, c.x_lo, c.y_lo, c.x_hi, c.y_hi, c.spacing), -1)
            << c.x_lo << " " << c.x_hi << " " << c.spacing;
        EXPECT_EQ(fn.f.values, before);
        EXPECT_EQ(samples(fn.f), (std::vector<double>{3, 4, 5}));
        EXPECT_EQ(fn.f.x_min, 0);
        EXPECT_EQ(fn.f.x_spacing, 1);
    }
    Fn fn({3, 4, 5});
    // The range is valid here and would give 10 samples, so the lack of memory is what fails it.
    // The new array must be obtained before the old one is given up, or the samples could not
    // survive.
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(pm_function_resize(&fn.f, 0, 0, 10, 1, 1), -1);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{3, 4, 5}));
}

TEST_F(PmFunction, ResizeKeepsValuesOutsideTheRangeAndTheImpulses) {
    Fn fn({0, 40, 0});
    fn.impulse(9.5, 0.25);
    // The new ranges leave out both the sample 40 and the impulse at 9.5. Neither is dropped or
    // changed, so a later resize to wider ranges still finds them.
    ASSERT_EQ(pm_function_resize(&fn.f, 0, 0, 3, 1, 1), 1);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{0, 40, 0})); /* not clipped to 0..1 */
    ASSERT_NE(fn.f.impulses, nullptr);
    ASSERT_EQ(fn.f.impulses->count, 1);
    EXPECT_EQ(static_cast<PmT_Impulse *>(fn.f.impulses->items[0])->x, 9.5);
    /* A function without samples resamples to zeros. */
    PmT_Function empty{};
    // Only the spacing is set. The values are null and the count is 0, so there is nothing to
    // interpolate from or to hold at the ends.
    empty.x_spacing = 1;
    ASSERT_EQ(pm_function_resize(&empty, 0, 0, 3, 1, 1), 1);
    EXPECT_EQ(samples(empty), (std::vector<double>{0, 0, 0}));
    pm_function_contents_free(&empty);
}

/* ------------------------------------------------------------------------
** Smoothing
*/
TEST_F(PmFunction, SmoothWeighsNeighboursOneTwoOne) {
    // Each result is (left + 2 * own + right) / 4, and an end sample stands in for its missing
    // neighbour. For 0 and 4 that gives (0 + 0 + 4) / 4 = 1 and (0 + 8 + 4) / 4 = 3; a lone 4
    // stays 4.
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
    // Smoothing needs memory because each result is made from the old neighbours. Overwriting 0,
    // 8, 0 from the left would take the new 2 for the middle one and give (2 + 16 + 0) / 4 = 4.5
    // instead of 4.
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(pm_function_smooth(&fn.f), -1);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{0, 8, 0}));
}

/* Samples near the largest double: the weighted sum and the difference of
** two neighbours overflow, the results do not. */
TEST_F(PmFunction, SmoothAndResizeKeepSamplesNearTheLargestDoubleFinite) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // In the second row the middle sum 2 * 1e308 is above the largest double, about 1.8e308, while
    // its quarter 5e307 is an ordinary number. In the last row the first result is (-kMax - 2 *
    // kMax + kMax) / 4 = -kMax / 2, so the terms have to be scaled down before they are added.
    struct Case {
        std::vector<double> in, out;
    } smoothed[] = {
        {{0, kMax / 2, 0}, {kMax / 8, kMax / 4, kMax / 8}}, /* the sum just a number */
        {{0, 1e308, 0}, {2.5e307, 5e307, 2.5e307}},
        {{kMax, kMax, kMax}, {kMax, kMax, kMax}},
        {{-kMax, kMax, -kMax}, {-kMax / 2, 0, -kMax / 2}},
    };
    for (const Case &c : smoothed) {
        Fn fn(c.in);
        ASSERT_EQ(pm_function_smooth(&fn.f), 1);
        ASSERT_EQ(samples(fn.f).size(), c.out.size());
        for (size_t i = 0; i < c.out.size(); i++) {
            EXPECT_DOUBLE_EQ(samples(fn.f)[i], c.out[i]) << c.in[1] << " " << i; /* to the last bits */
            EXPECT_TRUE(std::isfinite(samples(fn.f)[i]));
        }
        // A null refusal means that the function can be written, which ties smoothing to the file
        // form below: its result must still be one that the writer accepts.
        EXPECT_EQ(pm_function_write_refusal(&fn.f), nullptr);
    }
    /* Halfway between the two ends of the doubles lies 0. */
    Fn fn({-kMax, kMax});
    // The new samples lie at 0, 0.5, 1 and 1.5. The difference kMax - (-kMax) is infinite, so the
    // two neighbours have to be weighted one by one: 0.5 * -kMax + 0.5 * kMax = 0. The last sample
    // holds the end value.
    ASSERT_EQ(pm_function_resize(&fn.f, 0, 0, 2, 1, 0.5), 1);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{-kMax, 0, kMax, kMax}));
    Fn near({-1e308, 1e308});
    // This makes 8 samples. The one at 0.25 is 0.75 * -1e308 + 0.25 * 1e308 = -0.5e308, and the
    // one at 0.5 is 0.
    ASSERT_EQ(pm_function_resize(&near.f, 0, 0, 2, 1, 0.25), 1);
    EXPECT_DOUBLE_EQ(samples(near.f)[1], -0.5e308);
    EXPECT_EQ(samples(near.f)[2], 0.0);
    for (double v : samples(near.f)) EXPECT_TRUE(std::isfinite(v)) << v;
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
    // The list and each record in it must be the copy's own. If they were shared, releasing the
    // copy below would leave from with freed impulses, which its destructor would release again.
    EXPECT_NE(to.impulses, from.f.impulses);
    EXPECT_NE(to.impulses->items[0], from.f.impulses->items[0]);
    to.values[0] = 99;
    EXPECT_EQ(from.f.values[0], 1);
    pm_function_contents_free(&to);
    /* Every allocation of the copy may fail: to then holds nothing. */
    for (int n = 1; n <= 3; n++) {
        // A fresh zeroed function for each round, so that a leftover of one failure cannot be
        // mistaken for one of the next.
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
    // A reset keeps the array, its length and the grid, setting the samples to 0 and dropping the
    // impulses. The release below also gives up the array and sets the count to 0, but keeps the
    // spacing.
    pm_function_reset(&fn.f);
    EXPECT_EQ(samples(fn.f), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(fn.f.impulses, nullptr);
    EXPECT_EQ(fn.f.x_min, 4);
    // The destructor of fn releases the contents a second time, so the call must leave null
    // pointers behind and accept them.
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
        // The planes come without samples, and each one needs its own pm_function_init before use.
        // The 8 samples by 45 here are the plane's own and not part of the array.
        EXPECT_EQ(planes[i].values, nullptr);
        ASSERT_EQ(pm_function_init(&planes[i], 0, 0, 1, 45, 8), 1);
    }
    // The array carries no length of its own, so the count must be the one it was allocated with.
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
    // Every list gets a record of its own type and the data pointer a block, so that
    // pm_lnk_model_init has something of each kind to release.
    Kel_Ll_Append_Tail(m->model_attrs, obj_attr_def_named_create("rate", 1));
    Kel_Ll_Append_Tail(m->intf_descs, obj_attr_intf_desc_create("rate", 0, "1"));
    Kel_Ll_Append_Tail(m->assignments, obj_attr_assign_create("rate", 0, nullptr));
    Kel_Ll_Append_Tail(m->selfdesc->reqs, selfdesc_base_req_create());
    m->data = static_cast<NtT_Link_Model_Data *>(Kel_Alloc_Memory(sizeof(NtT_Link_Model_Data)));
    // The record is emptied but not taken apart: the lists themselves stay allocated, as the
    // counts read below require, while data goes back to null.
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
    // The free takes the address of the caller's pointer and sets it to null, which makes the
    // second free below harmless.
    EXPECT_EQ(m, nullptr);
    pm_lnk_model_free(&m);
    /* Out of memory at any step: nothing is left allocated. */
    for (int n = 1; n <= 9; n++) {
        // The pointer starts as a value that is not null and is not a record, so the check below
        // passes only if the failing call has itself written null. It must not be followed.
        PmT_Link_Model *failed = reinterpret_cast<PmT_Link_Model *>(1);
        KelX_Alloc_Fail_After(n);
        int rc = pm_lnk_model_alloc(&failed);
        KelX_Alloc_Fail_After(0);
        // The range of n may go beyond the number of allocations the call makes. For such an n it
        // succeeds, and the record has to be freed like any other.
        if (rc == 1) {
            pm_lnk_model_free(&failed);
            continue;
        }
        EXPECT_EQ(failed, nullptr) << n;
    }
}

/* ------------------------------------------------------------------------
** The file form
*/
namespace {

/* Typed files in a folder of their own, error prints kept quiet. */
class PmFunctionFile : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"pmfile"};
    void SetUp() override {
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        // Locks are held outside the folder's files as far as these tests are concerned, so they
        // are cleared before and after; one kept from an earlier test could make a write here
        // fail.
        KelX_Tfile_Locks_Clear();
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
    }
    void TearDown() override {
        KelX_Tfile_Write_Fail_After(-1);
        KelX_Tfile_Locks_Clear();
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    // The suffix must match the one the library gives to files of PMC_MOD_FILE_KIND, since put()
    // and get() go round the library.
    std::string path(const char *name) { return dir.file(std::string(name) + ".md.m"); }
    void put(const char *name, const std::string &text) {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    std::string get(const char *name) {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static std::string last_error() {
        int n = KelX_Error_Count();
        return n > 0 ? KelX_Error_Text(n - 1) : "";
    }
};

// In order: the tag, the version, the name, x_min, x_spacing, y_min, y_max, the samples after
// their count, the number of impulses, and for each impulse its abscissa and area. The letter
// before a value gives its type, and samples stand one to a line without a letter.
const std::string kGood = "s parameter function\ni 1\ns m\nd -10\nd 0.1\nd 0\nd 1\n"
                          "a 3\n0\n0.25\n0.5\ni 1\nd 2\nd 0.5\n";

// Only the first match is replaced. The version and the impulse count are both written as i 1, so
// the rows below add the start of the next line to say which is meant.
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST_F(PmFunctionFile, WrittenAndReadBackBitForBit) {
    /* Values whose shortest texts are long, an impulse, and a name the
    ** file replaces by its own. */
    Fn fn({0.1 + 0.2, -1e-300, 1.0 / 3.0, 5e300}, -10.0 + 1e-15, 0.1);
    fn.f.y_min = -1.0 / 7.0;
    fn.f.y_max = 1e300;
    fn.impulse(0.30000000000000004, 1.0 / 9.0);
    std::snprintf(fn.f.name, sizeof fn.f.name, "%s", "inner");
    int lock = 0;
    ASSERT_EQ(pm_function_write(PMC_MOD_FILE_KIND, "curve", &fn.f, 1, &lock), 1);
    PmT_Function back{};
    ASSERT_EQ(pm_function_read(PMC_MOD_FILE_KIND, "curve", &back, 0, &lock), 1);
    EXPECT_EQ(samples(back), samples(fn.f));
    // The bytes are compared because == is weaker: it takes 0.0 and -0.0 for equal.
    for (auto [a, b] : {std::pair{back.x_min, fn.f.x_min}, {back.x_spacing, fn.f.x_spacing},
                        {back.y_min, fn.f.y_min}, {back.y_max, fn.f.y_max}})
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " " << b;
    ASSERT_NE(back.impulses, nullptr);
    ASSERT_EQ(back.impulses->count, 1);
    const auto *imp = static_cast<PmT_Impulse *>(back.impulses->items[0]);
    EXPECT_EQ(imp->x, 0.30000000000000004);
    EXPECT_EQ(imp->area, 1.0 / 9.0);
    EXPECT_STREQ(back.name, "curve");
    /* Written again, the same bytes. */
    const std::string first = get("curve");
    ASSERT_EQ(pm_function_write(PMC_MOD_FILE_KIND, "curve", &back, 1, &lock), 1);
    std::string again = get("curve");
    // The writer puts the function's own name, inner, into the file, while the reader sets the
    // name to that of the file, curve. The second writing therefore differs in that one line,
    // which is put back before comparing.
    EXPECT_EQ(replaced(again, "s curve\n", "s inner\n"), first);
    pm_function_contents_free(&back);
}

TEST_F(PmFunctionFile, ReadsTheDocumentedFormAndRefusesEveryFault) {
    // A count must be met by the lines that follow. With a 4 the fourth sample would have to come
    // from the line that holds the impulse count, and with i 2 the second impulse is missing. A
    // missing line end after the last value is accepted.
    struct Case {
        const char *what;
        std::string text;
        const char *reason; /* null: reads */
    } cases[] = {
        {"the documented form", kGood, nullptr},
        {"one sample", replaced(kGood, "a 3\n0\n0.25\n0.5\n", "a 1\n0\n"), nullptr},
        {"no final line end", kGood.substr(0, kGood.size() - 1), nullptr},
        {"another tag", replaced(kGood, "parameter function", "parameter model"), "tag"},
        {"a newer version", replaced(kGood, "i 1\ns m", "i 2\ns m"), "newer version"},
        {"version 0", replaced(kGood, "i 1\ns m", "i 0\ns m"), "unknown version"},
        {"no sample", replaced(kGood, "a 3\n0\n0.25\n0.5\n", "a 0\n"), "no sample"},
        {"a negative count", replaced(kGood, "a 3", "a -1"), "samples do not read"},
        {"a count beyond the file", replaced(kGood, "a 3", "a 2000000000"),
         "samples do not read"},
        {"a count one beyond", replaced(kGood, "a 3", "a 4"), "samples do not read"},
        {"a sample not finite", replaced(kGood, "0.25", "inf"), "sample is no finite"},
        {"a sample nan", replaced(kGood, "0.25", "nan"), "sample is no finite"},
        {"x_min not finite", replaced(kGood, "d -10", "d -inf"), "x_min"},
        {"spacing 0", replaced(kGood, "d 0.1", "d 0"), "x_spacing is not above 0"},
        {"spacing negative", replaced(kGood, "d 0.1", "d -0.1"), "x_spacing is not above 0"},
        {"spacing nan", replaced(kGood, "d 0.1", "d nan"), "x_spacing is no finite"},
        {"y_min equal to y_max", replaced(kGood, "d 0\nd 1\n", "d 1\nd 1\n"),
         "y_min is not below"},
        {"y_min above y_max", replaced(kGood, "d 0\nd 1\n", "d 2\nd 1\n"), "y_min is not below"},
        {"an impulse of area 0", replaced(kGood, "d 0.5\n", "d 0\n"), "area is not above 0"},
        {"an impulse of negative area", replaced(kGood, "d 0.5\n", "d -0.5\n"),
         "area is not above 0"},
        {"an impulse at nan", replaced(kGood, "d 2\n", "d nan\n"), "abscissa is no finite"},
        {"fewer impulses than counted", replaced(kGood, "i 1\nd 2", "i 2\nd 2"), "impulse"},
        {"a negative impulse count", replaced(kGood, "i 1\nd 2\nd 0.5\n", "i -1\n"),
         "negative impulse count"},
        {"text after the function", kGood + "i 0\n", "text after the function"},
        {"an empty file", "", "tag"},
        {"cut after the name", kGood.substr(0, kGood.find("d -10")), "x_min"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put("case", c.text);
        KelX_Errors_Clear();
        PmT_Function f{};
        int lock = 0;
        const int rc = pm_function_read(PMC_MOD_FILE_KIND, "case", &f, 0, &lock);
        if (!c.reason) {
            EXPECT_EQ(rc, 1) << last_error();
            EXPECT_GE(f.num_samples, 1);
        } else {
            // The impulses stand after the samples, so a fault in them is found when the samples
            // are already in memory. These must be released again and the count set back to 0.
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(f.values, nullptr);
            EXPECT_EQ(f.num_samples, 0);
            EXPECT_EQ(f.impulses, nullptr);
            EXPECT_NE(last_error().find(c.reason), std::string::npos) << last_error();
            EXPECT_NE(last_error().find("case"), std::string::npos) << "names the file";
        }
        pm_function_contents_free(&f);
    }
}

/* What the reader refuses is never written: the writer says why before
** it opens the file, which stays as it was.  Samples outside the ordinate
** range and the largest doubles are written and read back. */
TEST_F(PmFunctionFile, TheWriterRefusesWhatTheReaderRefusesBeforeWritingAnything) {
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char *what;
        // Each entry changes one thing in a valid function with three samples and one impulse. The
        // entries capture nothing, which lets them convert to plain function pointers. The one
        // without samples frees the array before it sets the pointer to null, since the destructor
        // could no longer find it.
        void (*make)(PmT_Function &f);
        const char *reason; /* null: written and read back */
    } cases[] = {
        {"the largest doubles", [](PmT_Function &f) { f.values[0] = kMax, f.values[1] = -kMax; },
         nullptr},
        {"a sample far outside the range", [](PmT_Function &f) { f.y_max = 0.5, f.values[1] = 1e308; },
         nullptr},
        {"a sample inf", [](PmT_Function &f) { f.values[1] = kInf; }, "a sample is no finite number"},
        {"a sample nan", [](PmT_Function &f) { f.values[2] = kNan; }, "a sample is no finite number"},
        {"x_min nan", [](PmT_Function &f) { f.x_min = kNan; }, "x_min is no finite number"},
        {"y_max inf", [](PmT_Function &f) { f.y_max = kInf; }, "y_max is no finite number"},
        {"spacing 0", [](PmT_Function &f) { f.x_spacing = 0; }, "x_spacing is not above 0"},
        {"an empty range", [](PmT_Function &f) { f.y_min = f.y_max; }, "y_min is not below y_max"},
        {"no sample", [](PmT_Function &f) { Kel_Free_Memory(f.values), f.values = nullptr, f.num_samples = 0; },
         "no sample"},
        {"an impulse of area 0",
         [](PmT_Function &f) { static_cast<PmT_Impulse *>(f.impulses->items[0])->area = 0; },
         "an impulse's area is not above 0"},
        {"an impulse at inf",
         [](PmT_Function &f) { static_cast<PmT_Impulse *>(f.impulses->items[0])->x = -kInf; },
         "an impulse's abscissa is no finite number"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The old file is put back for each row, since an accepted row overwrites it and a refused
        // one must leave it as it is.
        put("curve", kGood);
        Fn fn({0, 0.25, 0.5});
        fn.impulse(2, 0.5);
        c.make(fn.f);
        KelX_Errors_Clear();
        int lock = 0;
        const int rc = pm_function_write(PMC_MOD_FILE_KIND, "curve", &fn.f, 1, &lock);
        if (!c.reason) {
            ASSERT_EQ(rc, 1) << last_error();
            PmT_Function back{};
            ASSERT_EQ(pm_function_read(PMC_MOD_FILE_KIND, "curve", &back, 0, &lock), 1) << last_error();
            EXPECT_EQ(samples(back), samples(fn.f));
            pm_function_contents_free(&back);
            continue;
        }
        EXPECT_EQ(rc, -1);
        // The refusal can be asked for without writing and gives the bare reason. The error
        // message puts a fixed beginning and the name of the file before the same words.
        EXPECT_STREQ(pm_function_write_refusal(&fn.f), c.reason);
        EXPECT_EQ(last_error(), std::string("Parameter function not written: | curve | ") + c.reason);
        EXPECT_EQ(get("curve"), kGood) << "the old file stays";
        /* At a file's position nothing of it is written: the function
        ** after it reads from where it would have begun. */
        KelT_File *file = Kel_Tfile_Open(KELC_TFILE_WRITE, PMC_MOD_FILE_KIND, "at", nullptr, 0);
        ASSERT_NE(file, nullptr);
        // The file is open already, so the refusal must come before the first line goes out. A tag
        // or a version left here would stand in front of the next function and spoil the reading
        // below.
        EXPECT_EQ(pm_function_write_to_file(file, &fn.f), -1);
        Fn good({1, 2});
        ASSERT_EQ(pm_function_write_to_file(file, &good.f), 1);
        ASSERT_EQ(Kel_File_Close(file), 1);
        PmT_Function back{};
        ASSERT_EQ(pm_function_read(PMC_MOD_FILE_KIND, "at", &back, 0, &lock), 1) << last_error();
        EXPECT_EQ(samples(back), (std::vector<double>{1, 2}));
        pm_function_contents_free(&back);
    }
}

TEST_F(PmFunctionFile, MissingFilesLocksAndFailedWrites) {
    PmT_Function f{};
    // The lock word starts at a value other than 0, so that a failed read that set it to 0 would
    // show.
    int lock = 7;
    EXPECT_EQ(pm_function_read(PMC_MOD_FILE_KIND, "absent", &f, 1, &lock), -1);
    EXPECT_EQ(lock, 7) << "a failed read leaves the lock word";
    EXPECT_NE(last_error().find("not found"), std::string::npos);
    /* Read with the lock flag: the file is locked for this holder. */
    put("held", kGood);
    int mine = 0;
    ASSERT_EQ(pm_function_read(PMC_MOD_FILE_KIND, "held", &f, 1, &mine), 1);
    // The word now marks this holder. The same word must be handed to later writes, which is what
    // tells mine from other below.
    EXPECT_NE(mine, 0);
    pm_function_contents_free(&f);
    /* Another holder reads it all the same, read-only. */
    int other = 0;
    ASSERT_EQ(pm_function_read(PMC_MOD_FILE_KIND, "held", &f, 1, &other), 1);
    // A lock word still at 0 is the sign that the file was read without getting the lock, as the
    // read itself returns 1.
    EXPECT_EQ(other, 0);
    /* ... and cannot write it; the file stays as it was. */
    f.values[0] = 0.75;
    EXPECT_EQ(pm_function_write(PMC_MOD_FILE_KIND, "held", &f, 1, &other), -1);
    EXPECT_EQ(get("held"), kGood);
    /* A write that fails midway leaves the old file whole. */
    KelX_Tfile_Write_Fail_After(20);
    EXPECT_EQ(pm_function_write(PMC_MOD_FILE_KIND, "held", &f, 1, &mine), -1);
    EXPECT_EQ(get("held"), kGood);
    pm_function_contents_free(&f);
}

/* ------------------------------------------------------------------------
** The antenna pattern's planes
*/
namespace {

/* A framed pattern file's text: N, then the planes' lines. */
std::string plane_text(double spacing, const std::vector<double> &v, double x_min = 0) {
    // The text is made by hand so that faulty planes can be written too. std::to_string gives six
    // decimals, enough for the 0 and 5 used as x_min.
    std::string t = "s parameter function\ni 1\ns \nd " + std::to_string(x_min) + "\n";
    char num[64];
    // Seventeen significant digits bring any double back exactly, so neither the spacing nor a
    // sample is altered by passing through the text.
    std::snprintf(num, sizeof num, "d %.17g\n", spacing);
    t += num;
    t += "d -20\nd 30\na " + std::to_string(v.size()) + "\n";
    for (double x : v) {
        std::snprintf(num, sizeof num, "%.17g\n", x);
        t += num;
    }
    return t + "i 0\n";
}
// The frame stands before the contents of a file opened with KELC_TFILE_FRAMED. Its last line
// tells the kind: the final check of the test below changes it and the file no longer opens.
const std::string kFrame = "s typed file\ni 1\ni 17\n";

class PmPatternFile : public PmFunctionFile {
protected:
    std::string pat(const char *name) { return dir.file(std::string(name) + ".pa.m"); }
    // Returns -2 when the file does not open, which keeps a refused frame apart from the -1 of the
    // plane reader. On 1 the caller owns the planes and releases them with the count in n.
    int read(const std::string &text, int *n, PmT_Function **planes) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before it is opened for reading.
        std::ofstream(pat("p"), std::ios::binary) << text;
        KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, PMC_PAT_FILE_KIND, "p", nullptr,
                                      KELC_TFILE_FRAMED);
        if (!f) return -2;
        const int rc = pm_pat_model_read_from_file(f, n, planes);
        Kel_Tfile_Close(f);
        return rc;
    }
};

} // namespace

TEST_F(PmPatternFile, ReadsPlanesOfTheRuleAndRefusesTheRest) {
    // The rule for N planes: each has 2 * N samples, starts at 0 and is spaced 180 / N. One plane
    // has 2 samples by 180, two have 4 by 90, and three have 6 by 60.
    const std::string one = plane_text(180, {3, -4});
    const std::string two = plane_text(90, {0, 1, 2, 3}) + plane_text(90, {4, 5, 6, -7.5});
    struct Case {
        // Planes are numbered from 0 in the messages, so a file that counts 3 and holds one fails
        // at plane 1. The row with 1801 has no planes at all: the count alone is refused, before
        // any plane is read.
        const char *what;
        std::string body;
        const char *reason; /* null: reads */
    } cases[] = {
        {"one plane", "i 1\n" + one, nullptr},
        {"two planes", "i 2\n" + two, nullptr},
        {"no count", "", "no plane count"},
        {"a count of 0", "i 0\n", "a plane count below 1"},
        {"a negative count", "i -3\n", "a plane count below 1"},
        {"1801 planes", "i 1801\n", "more planes than a pattern holds"},
        {"fewer planes than counted", "i 3\n" + plane_text(60, std::vector<double>(6)),
         "plane 1 does not read"},
        {"a plane of three samples", "i 2\n" + plane_text(90, {0, 1, 2}) + plane_text(90, {0, 1, 2, 3}),
         "plane 0 does not hold twice as many samples as there are planes"},
        {"a plane not from 0", "i 1\n" + plane_text(180, {3, -4}, 5), "plane 0 does not start at 0"},
        {"a plane spaced 90 of one", "i 1\n" + plane_text(90, {3, -4}), "plane 0 is not spaced 180 / N"},
        {"a second plane spaced wrong", "i 2\n" + plane_text(90, {0, 1, 2, 3}) + plane_text(45, {0, 1, 2, 3}),
         "plane 1 is not spaced 180 / N"},
        {"text after the planes", "i 1\n" + one + "i 5\n", "text after the last plane"},
    };
    for (const Case &c : cases) {
        KelX_Errors_Clear();
        // Neither start value is a valid result, so the 0 and the null expected after a refusal
        // must have been stored by the reader, even where it fails at the count.
        int n = -1;
        PmT_Function *planes = reinterpret_cast<PmT_Function *>(&n); /* overwritten */
        const int rc = read(kFrame + c.body, &n, &planes);
        if (!c.reason) {
            ASSERT_EQ(rc, 1) << c.what << ": " << last_error();
            ASSERT_NE(planes, nullptr);
            // The last plane is looked at, which shows that all N were filled and not just the
            // first.
            EXPECT_EQ(planes[n - 1].num_samples, 2 * n) << c.what;
            pm_mem_plane_array_free(planes, n);
            continue;
        }
        EXPECT_EQ(rc, -1) << c.what;
        EXPECT_EQ(n, 0) << c.what;
        EXPECT_EQ(planes, nullptr) << c.what;
        EXPECT_NE(last_error().find(c.reason), std::string::npos) << c.what << ": " << last_error();
    }
    /* The two planes as they were written. */
    int n = 0;
    PmT_Function *planes = nullptr;
    ASSERT_EQ(read(kFrame + "i 2\n" + two, &n, &planes), 1);
    EXPECT_EQ(samples(planes[1]), (std::vector<double>{4, 5, 6, -7.5}));
    EXPECT_EQ(planes[1].x_spacing, 90.0);
    pm_mem_plane_array_free(planes, n);
    // Without a file the reader returns -1 like for any other fault, so a failed open may be
    // passed on to it.
    EXPECT_EQ(pm_pat_model_read_from_file(nullptr, &n, &planes), -1);
    EXPECT_EQ(read("s typed file\ni 1\ni 21\ni 1\n" + one, &n, &planes), -2) << "another kind's frame";
}
