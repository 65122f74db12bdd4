// The web report stand-in: the page written from a results file, its
// refusals (the old page kept), and the record of what was asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kel.h"
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "plon.h"
#include "ve.h"
#include "yarutl_ov.h"

namespace {

// Exercises the report calls against real results files written into the model directories of the
// fixture. The results helper builds a small file, a test generates the report from it, and the
// page helper reads the page back through plon_report_path_get, so the path function is checked
// along the way. SetUp clears the request log because it belongs to the process and would
// otherwise carry lines over from the test before.
class Plon : public tk::Model_Dirs_Test {
protected:
    Plon() : Model_Dirs_Test("plon") {}
    void SetUp() override {
        Model_Dirs_Test::SetUp();
        PlonX_Requests_Clear();
    }
    /* A results file: node "na" with the statistic "Load" of the values,
    ** and "Delay" of none, with a tagged series "a<b>" of none when
    ** tagged. */
    void results(const std::string &name, std::initializer_list<double> values,
                 bool tagged = true) {
        OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        // The number returned for an added element serves as the parent of the next ones, which
        // produces the dotted paths the tests look for, such as na.Load.
        int node = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "na", nullptr);
        int load = Ov_Writer_Element_Add(w, node, OvC_Elem_Statistic, "Load", nullptr);
        int delay = Ov_Writer_Element_Add(w, node, OvC_Elem_Statistic, "Delay", nullptr);
        if (tagged) {
            ASSERT_GE(Ov_Writer_Element_Add(w, delay, OvC_Elem_Report, "a<b>", nullptr), 0);
        }
        VeT_Vector v;
        Ve_Init(&v);
        ASSERT_EQ(Ve_Alloc_Entries(&v, static_cast<int>(values.size())), 1);
        int i = 0;
        for (double d : values) v.ordinates[i++] = d;
        v.step = 1;
        // Only Load is given a vector. Delay and the tagged series get none, and this is what
        // gives their rows "none" and 0.
        ASSERT_EQ(Ov_Writer_Vector_Set(w, load, &v), 1);
        Ve_Free(&v);
        ASSERT_EQ(Ov_Writer_Write(w, name.c_str()), 1);
        Ov_Writer_Destroy(w);
    }
    std::string page(const char *p, const char *s) {
        char path[4096];
        EXPECT_EQ(plon_report_path_get(p, s, path, sizeof path), 1);
        return tk::file_text(path);
    }
};

TEST_F(Plon, ReportListsEachStatisticWithItsMean) {
    results("P-S", {1, 2, 6});
    ASSERT_EQ(plon_ui_report_generate("P", "S"), 1);
    // Ties the path function to a fixed place, so that a wrong path shared by writer and reader
    // would be noticed.
    EXPECT_EQ(page("P", "S"), tk::file_text(models + "/P-S.html"));
    const std::string html = page("P", "S");
    EXPECT_NE(html.find("<title>Web report P-S</title>"), std::string::npos);
    // The mean is (1 + 2 + 6) / 3 = 3 and the number of values happens to be 3 as well.
    EXPECT_NE(html.find("<tr><td>na.Load</td><td>3</td><td>3</td></tr>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>na.Delay</td><td>none</td><td>0</td></tr>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>na.Delay.a&lt;b&gt;</td><td>none</td><td>0</td></tr>"),
              std::string::npos)
        << "names are escaped";
    EXPECT_EQ(std::string(PlonX_Requests()), "generate P S\n");
}

TEST_F(Plon, TheDocumentsExampleIsWhatIsWritten) {
    // Written without the tagged series, as the whole page is compared with the documented
    // example. A change to the page layout has to be made in that document too.
    results("campus-busy", {1, 2, 6}, false);
    ASSERT_EQ(plon_ui_report_generate("campus", "busy"), 1);
    const std::string example = tk::doc_example("web-report-file.md");
    ASSERT_FALSE(example.empty());
    EXPECT_EQ(page("campus", "busy"), example);
}

TEST_F(Plon, SpecialValuesAreLeftOutOfTheMean) {
    results("P-S", {4, VeC_Undefined, 8});
    ASSERT_EQ(plon_ui_report_generate("P", "S"), 1);
    // The mean is (4 + 8) / 2 = 6, while the count of 3 still includes the undefined value.
    EXPECT_NE(page("P", "S").find("<td>na.Load</td><td>6</td><td>3</td>"), std::string::npos);
}

TEST_F(Plon, RefusalsKeepTheOldReport) {
    results("P-S", {1});
    ASSERT_EQ(plon_ui_report_generate("P", "S"), 1);
    const std::string old = page("P", "S");
    // Overwrites the good results file only after the old page has been read, so the first case
    // meets a page that exists and results that no longer open or read.
    ASSERT_TRUE(tk::file_put(path(29, "P-S"), "OVECFILE not really"));
    struct Case {
        const char *p, *s, *why;
    } cases[] = {
        {"P", "S", "a results file refused"},
        {"P", "T", "no results file"},
        {"", "S", "an empty project name"},
        {"P", "../S", "a scenario name holding a slash"},
        {nullptr, "S", "no project name"},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so that the count proves this very refusal printed an error and
        // not an earlier one.
        KelX_Errors_Clear();
        EXPECT_EQ(plon_ui_report_generate(c.p, c.s), -1) << c.why;
        EXPECT_GT(KelX_Error_Count(), 0) << c.why;
    }
    EXPECT_EQ(page("P", "S"), old);
    EXPECT_FALSE(std::filesystem::exists(models + "/P-T.html"));
}

TEST_F(Plon, NameBoundary) {
    // With the hyphen the joined names take 63 + 1 + 63 = 127 bytes, the longest accepted, and 63
    // + 1 + 64 = 128, one too many.
    const std::string p(63, 'p'), s63(63, 's'), s64(64, 's');
    results(p + "-" + s63, {1});
    EXPECT_EQ(plon_ui_report_generate(p.c_str(), s63.c_str()), 1) << "127 bytes";
    char path[4096];
    EXPECT_EQ(plon_report_path_get(p.c_str(), s64.c_str(), path, sizeof path), -1) << "128 bytes";
    EXPECT_STREQ(path, "");
    // "/P-S.html" alone has 9 characters, so 8 bytes are too few whatever the directory is.
    char small[8];
    EXPECT_EQ(plon_report_path_get("P", "S", small, sizeof small), -1);
}

TEST_F(Plon, ViewOnlyRecords) {
    plon_ui_report_view("P", "S");
    plon_ui_report_view(nullptr, "S");
    // The null project leaves an empty field between two spaces.
    EXPECT_EQ(std::string(PlonX_Requests()), "view P S\nview  S\n");
    EXPECT_FALSE(std::filesystem::exists(models + "/P-S.html"));
    PlonX_Requests_Clear();
    EXPECT_STREQ(PlonX_Requests(), "");
}

} // namespace
