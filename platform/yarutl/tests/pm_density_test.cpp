/*
** Tests of the densities in the model utilities: normalising to mass 1
** (samples by the rectangle rule plus the impulses' areas) and what has
** no mass, impulses added in order and the ones refused, and the
** simulation form: the steps written in abscissa order with their
** cumulative probabilities, read back, the forms that are not written,
** and every fault its reader refuses.
*/
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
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

struct Imp {
    double x, area;
    bool operator==(const Imp &o) const { return x == o.x && area == o.area; }
};

/* A density of the given samples from x_min by spacing and impulses. */
struct Density {
    PmT_Function f{};
    // pm_function_init refuses a count of 0, so a density without samples gets its x_min and
    // spacing by hand and keeps null values and an ordinate range of 0 to 0. A refused impulse
    // fails the test here, before the call under test.
    Density(std::vector<double> v, double x_min = 0, double spacing = 1,
            std::vector<Imp> impulses = {}) {
        if (!v.empty()) {
            EXPECT_EQ(pm_function_init(&f, x_min, 0, 1, spacing, static_cast<int>(v.size())), 1);
            for (size_t i = 0; i < v.size(); i++) f.values[i] = v[i];
        } else {
            f.x_min = x_min;
            f.x_spacing = spacing;
        }
        for (const Imp &i : impulses) EXPECT_EQ(pm_function_impulse_add(&f, i.x, i.area), 1);
    }
    // The object owns the samples and the list that f points to. Pass it by reference or as &d.f:
    // a copy would hold the same pointers, and both destructors would release them.
    ~Density() { pm_function_contents_free(&f); }
    std::vector<double> samples() const {
        return f.values ? std::vector<double>(f.values, f.values + f.num_samples)
                        : std::vector<double>{};
    }
    std::vector<Imp> impulses() const {
        std::vector<Imp> out;
        // The list stays null until an impulse has been accepted, so it is tested before its count
        // is read.
        for (int i = 0; f.impulses && i < f.impulses->count; i++) {
            const auto *p = static_cast<const PmT_Impulse *>(f.impulses->items[i]);
            out.push_back({p->x, p->area});
        }
        return out;
    }
    // Summed here apart from the library, so that it can check the library's scaling. Samples 2
    // and 2 spaced by 1 with areas 3 and 1 give 2 + 2 + 3 + 1 = 8.
    double mass() const {
        double m = 0;
        for (double v : samples()) m += v * f.x_spacing;
        for (const Imp &i : impulses()) m += i.area;
        return m;
    }
};

} // namespace

/* ------------------------------------------------------------------------
** Normalising
*/
TEST(PmDensity, NormalizeScalesSamplesAndImpulsesToMassOne) {
    // Each wanted value is the given one divided by the mass. In the third row the mass is 8, so a
    // sample becomes 2 / 8 = 0.25 and the areas 3 / 8 = 0.375 and 1 / 8 = 0.125. The numbers
    // divide without rounding, which the exact comparisons below need.
    struct Case {
        const char *what;
        std::vector<double> samples;
        double spacing;
        std::vector<Imp> impulses;
        std::vector<double> want_samples;
        std::vector<Imp> want_impulses;
    } cases[] = {
        {"samples only, mass 2", {1, 1, 1, 1}, 0.5, {}, {0.5, 0.5, 0.5, 0.5}, {}},
        {"one impulse on zero samples", {0, 0, 0}, 0.01, {{2.5, 0.5}}, {0, 0, 0}, {{2.5, 1.0}}},
        {"samples and impulses, in their order",
         {2, 2},
         1,
         {{3, 3}, {-1, 1}},
         {0.25, 0.25},
         {{3, 0.375}, {-1, 0.125}}},
        {"mass 1 already", {0.5, 0.5}, 1, {}, {0.5, 0.5}, {}},
        {"impulses without samples", {}, 1, {{1, 0.25}, {2, 0.25}}, {}, {{1, 0.5}, {2, 0.5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Density d(c.samples, 0, c.spacing, c.impulses);
        ASSERT_EQ(pm_function_normalize(&d.f), 1);
        EXPECT_EQ(d.samples(), c.want_samples);
        EXPECT_EQ(d.impulses(), c.want_impulses);
        EXPECT_NEAR(d.mass(), 1.0, 1e-15);
        if (!c.samples.empty()) {
            EXPECT_EQ(d.f.y_max, 1.0) << "the ordinate range stays";
        }
    }
}

TEST(PmDensity, NormalizeOfTheInitialDensityWithAnImpulseIsWithinTheTolerance) {
    /* 500 samples by 0.01 whose sum is no round number, and an impulse. */
    std::vector<double> v(500);
    // The squared sine keeps the samples between 0.1 and 0.8, so the mass is above 0 while the sum
    // rounds at many steps. That is why the tolerance below is wider than the 1e-15 of the small
    // tables.
    for (int i = 0; i < 500; i++) v[static_cast<size_t>(i)] = 0.1 + 0.7 * std::sin(i * 0.37) * std::sin(i * 0.37);
    Density d(v, 0.0, 0.01, {{2.5, 0.5}});
    ASSERT_EQ(pm_function_normalize(&d.f), 1);
    EXPECT_NEAR(d.mass(), 1.0, 1e-12);
    EXPECT_EQ(d.impulses()[0].x, 2.5);
    /* Again: it stays at 1. */
    ASSERT_EQ(pm_function_normalize(&d.f), 1);
    EXPECT_NEAR(d.mass(), 1.0, 1e-12);
}

TEST(PmDensity, NormalizeLeavesADensityOfNoMassAsItIs) {
    // A mass must be finite and above 0 to divide by. The third row sums to -1 + 0.5 = -0.5, which
    // would turn the signs round; in the last 1e308 * 10 overflows to infinity, and dividing by
    // that would wipe the samples to 0.
    struct Case {
        const char *what;
        std::vector<double> samples;
        double spacing;
    } cases[] = {
        {"all zero", {0, 0, 0}, 0.01},
        {"nothing at all", {}, 1},
        {"negative mass", {-1, 0.5}, 1},
        {"a mass too large to sum", {1e308, 1e308}, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Density d(c.samples, 0, c.spacing);
        EXPECT_EQ(pm_function_normalize(&d.f), -1);
        EXPECT_EQ(d.samples(), c.samples);
    }
    EXPECT_EQ(pm_function_normalize(nullptr), -1);
}

/* ------------------------------------------------------------------------
** Impulses
*/
TEST(PmDensity, ImpulsesAreAddedInOrderAndTheBadOnesRefused) {
    // An area must be finite and above 0, however small: 1e-300 passes. The abscissa must be
    // finite too but need not lie on the grid. The list is compared after each case, so a refusal
    // must leave the earlier impulses untouched.
    struct Case {
        double x, area;
        int rc;
    } cases[] = {
        {2.5, 0.3, 1},      {7.0, 0.1, 1} /* outside the range */,
        {-3, 1e-300, 1},    {2.5, 0.2, 1} /* a second one at 2.5 */,
        {1, 0, -1},         {1, -0.5, -1},
        {1, kInf, -1},      {1, kNan, -1},
        {kInf, 0.1, -1},    {kNan, 0.1, -1},
    };
    Density d({0, 0}, 0, 1);
    std::vector<Imp> want;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.area);
        EXPECT_EQ(pm_function_impulse_add(&d.f, c.x, c.area), c.rc);
        if (c.rc == 1) want.push_back({c.x, c.area});
        EXPECT_EQ(d.impulses(), want);
    }
    /* A first impulse refused makes no list. */
    Density empty({0}, 0, 1);
    EXPECT_EQ(pm_function_impulse_add(&empty.f, 1, 0), -1);
    EXPECT_EQ(empty.f.impulses, nullptr);
    /* Without memory nothing is added, and no list is left behind. */
    for (int n = 1; n <= 2; n++) {
        // The impulse itself is a valid one, so memory is the one cause of the -1. The same
        // density serves both rounds and must come out of the first with its list still null.
        KelX_Alloc_Fail_After(n);
        EXPECT_EQ(pm_function_impulse_add(&empty.f, 1, 1), -1) << n;
        KelX_Alloc_Fail_After(0);
        EXPECT_EQ(empty.f.impulses, nullptr) << n;
    }
}

/* ------------------------------------------------------------------------
** The simulation form
*/
namespace {

// Each test gets a folder of its own, and the typed file search is pointed at that folder alone.
// path(), put() and get() reach the same files directly, so a test can set or check the bytes
// without the code under test.
class PmSimForm : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"pmsim"};
    void SetUp() override {
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
    }
    void TearDown() override {
        // The failure is switched off with -1, not 0: 0 is itself a limit, used by the failed
        // write test. This runs even when an ASSERT has left a test early.
        KelX_Tfile_Write_Fail_After(-1);
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    // The suffix must be the one the library gives to files of PMC_PDF_SIM_FILE_KIND; with
    // another, get() would return an empty text and put() would write a file that the reader does
    // not find.
    std::string path(const char *name) { return dir.file(std::string(name) + ".pd.s"); }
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
    static std::vector<double> of(const double *v, int n) {
        return v ? std::vector<double>(v, v + n) : std::vector<double>{};
    }
};

/* One impulse of probability 0.25 at 0, then a cell of width 1 at 1. */
const std::string kGood = "s density simulation form\ni 1\ns d\nd 2\n"
                          "a 2\n0\n1\na 2\n0\n1\na 2\n0.25\n1\n";

// Only the first match is replaced, and a missing one fails the test, since the row would then
// hold the unchanged form. The abscissae and the widths of kGood have the same text, so the rows
// below add the start of the next array to pick one of them.
std::string replaced(std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

} // namespace

TEST_F(PmSimForm, StepsAreInAbscissaOrderWithTheirCumulativeProbabilities) {
    /* Cells at 1.0 (mass 0.05) and 1.5 (mass 0.1); impulses added out of
    ** order, one at the first cell's abscissa (it comes first), one inside
    ** a cell, one far outside the range, and two at one abscissa (kept in
    ** the order they were added). */
    Density d({0.1, 0.2}, 1.0, 0.5,
              {{9, 0.5}, {1.0, 0.2}, {1.25, 0.15}, {0.5, 0.05}, {0.5, 0.05}});
    ASSERT_EQ(pm_pdf_sim_form_write("d", &d.f), 1) << last_error();
    PmT_Pdf_Sim_Form form{};
    ASSERT_EQ(pm_pdf_sim_form_read("d", &form), 1) << last_error();
    EXPECT_STREQ(form.name, "d");
    const double mass = 0.05 + 0.1 + 0.5 + 0.2 + 0.15 + 0.05 + 0.05;
    EXPECT_NEAR(form.mass, mass, 1e-15);
    ASSERT_EQ(form.count, 7);
    // The grid gives cells at 1.0 and 1.0 + 0.5 = 1.5, and the five impulses are sorted in among
    // them. The width tells them apart: 0 for an impulse, the spacing 0.5 for a cell.
    EXPECT_EQ(of(form.abscissae, 7), (std::vector<double>{0.5, 0.5, 1.0, 1.0, 1.25, 1.5, 9}));
    EXPECT_EQ(of(form.widths, 7), (std::vector<double>{0, 0, 0, 0.5, 0, 0.5, 0}));
    // A cell's mass is its sample times the spacing, 0.1 * 0.5 = 0.05 for the one at 1.0. The
    // total is 1.1, so the fourth step has (0.05 + 0.05 + 0.2 + 0.05) / 1.1, about 0.318.
    const std::vector<double> masses = {0.05, 0.05, 0.2, 0.05, 0.15, 0.1, 0.5};
    double running = 0;
    for (int i = 0; i < 7; i++) {
        running += masses[static_cast<size_t>(i)];
        EXPECT_NEAR(form.cumulative[i], running / mass, 1e-15) << i;
    }
    EXPECT_EQ(form.cumulative[6], 1.0) << "the last is exactly 1";
    pm_pdf_sim_form_free(&form);
    EXPECT_EQ(form.abscissae, nullptr);
    EXPECT_EQ(form.count, 0);
    /* The documented lines, for a form of one impulse and one cell. */
    Density small({0.75}, 1.0, 1.0, {{0, 0.25}});
    ASSERT_EQ(pm_pdf_sim_form_write("small", &small.f), 1);
    // The mass is 0.25 + 0.75 * 1 = 1 where kGood has 2, and the cumulative values 0.25 and 1 are
    // the same, so the name and the mass are the two lines that differ.
    EXPECT_EQ(get("small"), replaced(replaced(kGood, "s d\n", "s small\n"), "d 2\n", "d 1\n"));
}

TEST_F(PmSimForm, AFormIsNotWrittenForADensityOfNoMassAndAnOldOneGoes) {
    Density good({0.5}, 0, 1, {{0, 0.5}});
    // The second row has a mass above 0, 0.5 - 0.1 + 1 = 1.4, and is refused for the sample
    // itself, which would make the cumulative probabilities fall. In the last row the sum of 2e308
    // exceeds the largest double, about 1.8e308.
    struct Case {
        const char *what;
        std::vector<double> samples;
        std::vector<Imp> impulses;
        const char *reason;
    } cases[] = {
        {"all zero", {0, 0}, {}, "no mass"},
        {"a negative sample", {0.5, -0.1}, {{1, 1}}, "negative sample"},
        {"a mass too large", {1e308, 1e308}, {}, "no mass"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(pm_pdf_sim_form_write("dens", &good.f), 1);
        ASSERT_EQ(Kel_Tfile_Exists(PMC_PDF_SIM_FILE_KIND, "dens"), 1);
        Density bad(c.samples, 0, 1, c.impulses);
        KelX_Errors_Clear();
        EXPECT_EQ(pm_pdf_sim_form_write("dens", &bad.f), -1);
        EXPECT_NE(last_error().find(c.reason), std::string::npos) << last_error();
        EXPECT_NE(last_error().find("dens"), std::string::npos);
        // A refused density takes the old form with it, unlike a write that fails, which keeps it
        // (next test). A form left here could be taken for that of the refused density.
        EXPECT_EQ(Kel_Tfile_Exists(PMC_PDF_SIM_FILE_KIND, "dens"), 0) << "the old form is gone";
    }
}

TEST_F(PmSimForm, AFailedWriteKeepsTheOldFormAndNamesTheFile) {
    Density first({0.5}, 0, 1, {{0, 0.5}});
    ASSERT_EQ(pm_pdf_sim_form_write("d", &first.f), 1);
    const std::string old = get("d");
    Density second({1.0}, 0, 1);
    for (long after : {0L, 30L}) {
        KelX_Errors_Clear();
        KelX_Tfile_Write_Fail_After(after);
        EXPECT_EQ(pm_pdf_sim_form_write("d", &second.f), -1) << after;
        EXPECT_NE(last_error().find("Density simulation form not written"), std::string::npos)
            << last_error();
        EXPECT_EQ(get("d"), old) << after;
    }
    /* A name that cannot be a file. */
    EXPECT_EQ(pm_pdf_sim_form_write("a/b", &second.f), -1);
    /* The same density written at last. */
    ASSERT_EQ(pm_pdf_sim_form_write("d", &second.f), 1);
    // The limit was not taken back before this last write, so its success also shows that an
    // injected failure ends with the write it hits. The texts must differ, or the checks above
    // that the old form stayed would prove nothing.
    EXPECT_NE(get("d"), old);
}

TEST_F(PmSimForm, TheReaderRefusesEveryFault) {
    // Each faulty row departs from a readable form in one respect, so that the reason can be tied
    // to it. The last probability may miss 1 by 1e-10 but not by 2e-9, and equal neighbouring
    // abscissae are in order.
    struct Case {
        const char *what;
        std::string text;
        const char *reason; /* null: reads */
    } cases[] = {
        {"the documented form", kGood, nullptr},
        {"one step", "s density simulation form\ni 1\ns d\nd 1\na 1\n0\na 1\n0\na 1\n1\n",
         nullptr},
        {"the last 1e-10 below 1", replaced(kGood, "0.25\n1\n", "0.25\n0.9999999999\n"), nullptr},
        {"the last 2e-9 below 1", replaced(kGood, "0.25\n1\n", "0.25\n0.999999998\n"),
         "last cumulative probability is not 1"},
        {"equal abscissae", replaced(kGood, "a 2\n0\n1\na 2\n0\n1\n", "a 2\n1\n1\na 2\n0\n1\n"),
         nullptr},
        {"another tag", replaced(kGood, "density simulation form", "density"), "tag"},
        {"a newer version", replaced(kGood, "i 1", "i 2"), "newer version"},
        {"version 0", replaced(kGood, "i 1", "i 0"), "unknown version"},
        {"mass 0", replaced(kGood, "d 2", "d 0"), "mass"},
        {"a negative mass", replaced(kGood, "d 2", "d -2"), "mass"},
        {"an infinite mass", replaced(kGood, "d 2", "d inf"), "mass"},
        {"no step", "s density simulation form\ni 1\ns d\nd 1\na 0\na 0\na 0\n", "no step"},
        {"arrays of two lengths", replaced(kGood, "a 2\n0.25\n1\n", "a 1\n1\n"), "differ"},
        {"abscissae out of order", replaced(kGood, "a 2\n0\n1\na 2", "a 2\n1\n0\na 2"),
         "not in order"},
        {"a negative width", replaced(kGood, "a 2\n0\n1\na 2\n0.25", "a 2\n-1\n1\na 2\n0.25"),
         "width is below 0"},
        {"a probability below 0", replaced(kGood, "0.25\n1\n", "-0.25\n1\n"), "outside 0 to 1"},
        {"a probability above 1", replaced(kGood, "0.25\n1\n", "1.5\n1\n"), "outside 0 to 1"},
        {"decreasing probabilities",
         "s density simulation form\ni 1\ns d\nd 1\na 3\n0\n1\n2\na 3\n0\n0\n0\na 3\n0.5\n0.4\n1\n",
         "decrease"},
        {"a nan abscissa", replaced(kGood, "a 2\n0\n1\na 2", "a 2\nnan\n1\na 2"), "no finite"},
        {"an infinite width", replaced(kGood, "a 2\n0\n1\na 2\n0.25", "a 2\n0\ninf\na 2\n0.25"),
         "no finite"},
        {"a count beyond the file", replaced(kGood, "a 2\n0.25", "a 200000\n0.25"),
         "do not read"},
        {"text after the form", kGood + "i 0\n", "text after the form"},
        {"an empty file", "", "tag"},
        {"cut after the name", kGood.substr(0, kGood.find("d 2")), "mass"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        put("case", c.text);
        // Without this a message from the row before could satisfy the search for the reason.
        KelX_Errors_Clear();
        PmT_Pdf_Sim_Form form{};
        const int rc = pm_pdf_sim_form_read("case", &form);
        if (!c.reason) {
            EXPECT_EQ(rc, 1) << last_error();
            EXPECT_GE(form.count, 1);
        } else {
            EXPECT_EQ(rc, -1);
            // A refusal leaves nothing behind, even when the fault lies in the last array and the
            // others have been read already.
            EXPECT_EQ(form.count, 0);
            EXPECT_EQ(form.abscissae, nullptr);
            EXPECT_EQ(form.widths, nullptr);
            EXPECT_EQ(form.cumulative, nullptr);
            EXPECT_NE(last_error().find(c.reason), std::string::npos) << last_error();
            EXPECT_NE(last_error().find("case"), std::string::npos) << "names the file";
        }
        pm_pdf_sim_form_free(&form);
    }
    PmT_Pdf_Sim_Form form{};
    EXPECT_EQ(pm_pdf_sim_form_read("absent", &form), -1);
    EXPECT_NE(last_error().find("not found"), std::string::npos);
}
