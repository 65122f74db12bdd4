// The results description reader: a good description's elements and
// options as written, and each refusal with its line and reason.
#include <gtest/gtest.h>

#include <string>

#include "zor_results.h"

namespace zr = zor::results;

namespace {

// The sample mixes quoted and bare names, options in differing order, a comment line and a blank
// line, so one parse exercises the reader broadly. parse fills d and returns an empty string on
// success or the reason for a refusal, which is why results are compared with text. A new element
// in the sample needs its row in want, the two counts of 9 and perhaps the fixed indexes further
// down changed with it.
TEST(ResultsDescription, ElementsOptionsAndDepths) {
    const std::string text = "# a comment before the version\n"
                             "results description 1\n"
                             "date \"Nov 5 1998\"\n"
                             "time 13:00:00\n"
                             "object campus\n"
                             "  object node_0\n"
                             "    group queue\n"
                             "      statistic \"delay (sec)\" data d.vec bounds 0 1 style 0\n"
                             "  statistic thr data t.vec threshold >= 95 compliance 90 a.vec b.vec\n"
                             "\n"
                             "statistic util data u.vec summary mn.vec mx.vec sd.vec units months\n"
                             "statistic state data s.vec enumerated states annotation \" <fifo>\"\n"
                             "statistic e2e\n"
                             "  report \"run 1\" data r.vec style bar-chart\n";
    zr::Description d;
    // ASSERT stops the test here on a refusal; the indexed reads further down would otherwise run
    // past a short or empty element list.
    ASSERT_EQ(zr::parse(text, d), "");
    EXPECT_EQ(d.date, "Nov 5 1998");
    EXPECT_EQ(d.time, "13:00:00");
    ASSERT_EQ(d.elements.size(), 9u);
    // Elements come back as one flat list in the order written, with the tree held in depth alone:
    // two blanks of indent make one level. The statistic "delay (sec)" has six blanks and so depth
    // 3, while thr after it drops back to two blanks, depth 1, which makes it a sibling of node_0
    // under campus.
    struct Want {
        int kind, depth;
        const char *name;
    } want[] = {{zr::kObject, 0, "campus"}, {zr::kObject, 1, "node_0"},
                {zr::kGroup, 2, "queue"},   {zr::kStatistic, 3, "delay (sec)"},
                {zr::kStatistic, 1, "thr"}, {zr::kStatistic, 0, "util"},
                {zr::kStatistic, 0, "state"}, {zr::kStatistic, 0, "e2e"},
                {zr::kReport, 1, "run 1"}};
    for (size_t i = 0; i < 9; i++) {
        EXPECT_EQ(d.elements[i].kind, want[i].kind) << i;
        EXPECT_EQ(d.elements[i].depth, want[i].depth) << i;
        EXPECT_EQ(d.elements[i].name, want[i].name) << i;
    }
    const zr::Element &delay = d.elements[3];
    EXPECT_EQ(delay.line, 8);
    EXPECT_EQ(delay.data, "d.vec");
    EXPECT_TRUE(delay.bounds);
    EXPECT_EQ(delay.upper, 1);
    EXPECT_EQ(delay.style, 0);
    const zr::Element &thr = d.elements[4];
    // The comparison is kept as a code: ">=" is 3 here, and ">" comes out as 1 in the written file
    // below, matching their places in the refusal's list ">, <, >= or <=".
    EXPECT_EQ(thr.threshold, 3);
    EXPECT_EQ(thr.threshold_value, 95);
    EXPECT_EQ(thr.compliance, 90);
    // compliance takes a percentage and then two series; the second of them, b.vec, is the
    // violations.
    EXPECT_EQ(thr.violations, "b.vec");
    // summary takes three series, and the last one is the standard deviation.
    EXPECT_EQ(d.elements[5].sum_sd, "sd.vec");
    EXPECT_EQ(d.elements[5].units, 1);
    EXPECT_EQ(d.elements[6].dictionary, "states");
    EXPECT_EQ(d.elements[6].annotation, " <fifo>");
    EXPECT_EQ(d.elements[7].data, ""); // its report holds the data
    // A style name becomes its position, from 0, in the list that the unknown style refusal
    // prints: sample-hold is 0, linear 3 and bar-chart 5. The number itself is accepted too, as
    // "style 0" on delay shows.
    EXPECT_EQ(d.elements[8].style, 5);
    EXPECT_EQ(d.elements[3].style, 0);
    EXPECT_EQ(d.elements[4].style, 3); // linear unless given
}

TEST(ResultsDescription, RefusalsNameTheLine) {
    const std::string v = "results description 1\n";
    // Several rows sit one step past a limit: a name of 512 bytes against 511, a line of 65537
    // blanks against 65536, a compliance of 101 against 100. The 101 row also gives a threshold,
    // so that the missing threshold refusal cannot be what stops it. 1e999 is too large for a
    // double and is refused as no number. The NUL row passes its length, 11, because a plain
    // literal would end at the NUL; the eight characters of "object a" come first, hence column 9.
    struct Case {
        std::string text, why;
    } cases[] = {
        {"", "line 0: empty: the first line must be \"results description 1\""},
        {"statistic a data a.vec\n", "line 1: the first line must be \"results description 1\""},
        {"results description 2\n",
         "line 1: a results description of another version (this reader reads \"results "
         "description 1\")"},
        {v + "objet a\n",
         "line 2: unknown word \"objet\" (object, group, statistic, report, date or time)"},
        {v + "object a\n    object b\n", "line 3: indented deeper than one level below the line before"},
        {v + "object a\n   object b\n", "line 3: an indent of 3 blanks (two a level)"},
        {v + "object a\n\tobject b\n", "line 3: indent with blanks, two a level, not tabs"},
        {v + "object a b\n", "line 2: an object takes a name only"},
        {v + "group\n", "line 2: \"group\" needs a name"},
        {v + "object \"\"\n", "line 2: an empty name"},
        {v + "statistic a\n", "line 2: statistic \"a\" has no data and no report"},
        {v + "report r data r.vec\n", "line 2: a report lies directly below a statistic"},
        {v + "object o\n  report r data r.vec\n", "line 3: a report lies directly below a statistic"},
        {v + "statistic s\n  report r\n", "line 3: a report needs its data"},
        {v + "statistic s\n  report r data r.vec\n    object o\n",
         "line 4: nothing lies below a report"},
        {v + "statistic s data\n", "line 2: \"data\" takes 1 value"},
        {v + "statistic s data a.vec colour 3\n",
         "line 2: unknown option \"colour\" (data, annotation, units, style, bounds, threshold, "
         "compliance, summary or enumerated)"},
        {v + "statistic s data a.vec units weeks\n",
         "line 2: unknown units \"weeks\" (seconds, months or generic)"},
        {v + "statistic s data a.vec style 7\n",
         "line 2: unknown style \"7\" (sample-hold, bar, discrete, linear, square-wave, bar-chart "
         "or 0 to 6)"},
        {v + "statistic s data a.vec bounds 0 x\n", "line 2: bounds must be two numbers"},
        {v + "statistic s data a.vec bounds 2 1\n", "line 2: the lower bound lies above the upper one"},
        {v + "statistic s data a.vec bounds 0 1e999\n", "line 2: bounds must be two numbers"},
        {v + "statistic s data a.vec threshold = 1\n",
         "line 2: unknown comparison \"=\" (>, <, >= or <=)"},
        {v + "statistic s data a.vec compliance 101 t.vec v.vec threshold > 1\n",
         "line 2: a compliance must be a percentage from 0 to 100"},
        {v + "statistic s data a.vec compliance 90 t.vec v.vec\n",
         "line 2: compliance series need a threshold"},
        {v + "statistic s data a.vec summary a.vec b.vec\n", "line 2: \"summary\" takes 3 values"},
        {v + "statistic s data a.vec enumerated \"\"\n", "line 2: a dictionary name must not be empty"},
        {v + "statistic s data a.vec\ndate \"Nov 5 1998\"\n",
         "line 3: \"date\" must come before the elements"},
        {v + "date a\ndate b\n", "line 3: a second \"date\""},
        {v + "time a b\n", "line 2: \"time\" takes one text (quote it)"},
        {v + "statistic \"open\n", "line 2: unterminated quoted text"},
        {v + "statistic \"\xff\" data a.vec\n", "line 2: the name is not UTF-8 text"},
        {v + "statistic " + std::string(512, 'n') + " data a.vec\n",
         "line 2: the name longer than 511 bytes"},
        {v + std::string(std::string(65537, ' ') + "\n"), "line 2: longer than 65536 characters"},
        {v + std::string("object a\0b\n", 11), "line 2: a NUL byte in column 9"},
    };
    for (const Case &c : cases) {
        zr::Description d;
        // The failure note is cut to 80 characters, since one of the texts is over 65000
        // characters long.
        EXPECT_EQ(zr::parse(c.text, d), c.why) << c.text.substr(0, 80);
    }
}

TEST(ResultsDescription, LimitsOfDepthAndCount) {
    std::string text = "results description 1\n";
    for (int i = 0; i < 33; i++) text += std::string(2 * i, ' ') + "object o\n";
    zr::Description d;
    EXPECT_EQ(zr::parse(text, d), "line 34: more than 32 levels"); // the 33rd level
    std::string ok = "results description 1\n";
    // These 31 objects fill depths 0 to 30, leaving depth 31 for the statistic below them.
    for (int i = 0; i < 31; i++) ok += std::string(2 * i, ' ') + "object o\n";
    ok += std::string(62, ' ') + "statistic s data s.vec\n"; // level 32: the last allowed
    EXPECT_EQ(zr::parse(ok, d), "");
    EXPECT_EQ(d.elements.back().depth, 31);
    std::string many = "results description 1\n";
    for (size_t i = 0; i < zr::kMaxElements + 1; i++) many += "object o\n";
    EXPECT_EQ(zr::parse(many, d), "line 100002: more than 100000 elements");
}

} // namespace

/* ------------------------------------------------------------------------
** Writing the results file
*/
#include <sys/stat.h>

#include "nme_testkit.h"
#include "yarutl_ov.h"

namespace {

// googletest builds a new fixture for each test, so each starts with its own dir. The descriptions
// name their vectors without a folder, yet put stores them in dir: the tests pass only if the
// writer finds them there.
class ResultsWrite : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"zor_results"};
    // Returns the full path, so that a description can be stored and handed to write in one step.
    std::string put(const std::string &name, const std::string &text) {
        tk::file_put(dir.file(name), text);
        return dir.file(name);
    }
    // Any failure of stat counts as absent, not just a missing file.
    bool exists(const std::string &name) {
        struct stat s;
        return stat(dir.file(name).c_str(), &s) == 0;
    }
};

TEST_F(ResultsWrite, EveryOptionReachesTheResultsFile) {
    // Four points that include an infinite and an undefined ordinate, to show that both survive
    // being written and read back.
    put("d.vec", "0 1\n1 +inf\n2 undefined\n3 4\n");
    put("t.vec", "0 10\n1 10\n2 10\n3 10\n");
    // Its values differ from the constant 10 of t.vec, so series stored in the wrong order show up
    // in the checks below.
    put("v.vec", "0 1\n1 0\n2 2\n3 0\n");
    std::string desc = put("campus.txt", "results description 1\n"
                                         "date \"Nov 5 1998\"\n"
                                         "time 13:00:00\n"
                                         "object campus\n"
                                         "  statistic delay data d.vec units months style bar-chart "
                                         "bounds 0 5 threshold \">\" 2 compliance 90 t.vec v.vec\n"
                                         "  statistic state data d.vec enumerated link_states\n"
                                         "  statistic util data d.vec summary t.vec v.vec t.vec\n"
                                         "  statistic e2e\n"
                                         "    report \"run 1\" data d.vec annotation \" <fifo>\"\n");
    ASSERT_EQ(zr::write(desc, dir.file("campus.ov")), "");
    // The checks read the finished file back through the Ov_ functions, so they cover what reached
    // the disk and not the writer's own state.
    OvT_File *f = Ov_File_Open_Path(dir.file("campus.ov").c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(Ov_File_Start_Date_Get(f), "Nov 5 1998");
    EXPECT_STREQ(Ov_File_Start_Time_Get(f), "13:00:00");
    VeT_Vector v;
    Ve_Init(&v);
    // An element is looked up by the names on its path joined with dots. The blank in
    // "campus.e2e.run 1" further down comes from the quoted name and needs no quoting in the path.
    ASSERT_EQ(Ov_File_Vector_Build(f, "campus.delay", &v), 1);
    EXPECT_EQ(v.length, 4);
    EXPECT_EQ(v.ordinates[1], VeC_Plus_Inf);
    EXPECT_EQ(v.ordinates[2], VeC_Undefined);
    EXPECT_EQ(v.time_units, 1);
    EXPECT_EQ(v.draw_style, 5);
    EXPECT_EQ(v.lower_bound, 0);
    EXPECT_EQ(v.upper_bound, 5);
    EXPECT_EQ(v.thresh_kind, 1);
    EXPECT_EQ(v.thresh_value, 2);
    EXPECT_EQ(v.compliance_pct, 90);
    ASSERT_NE(v.thresh_violations, nullptr);
    // Point 2 of v.vec has the value 2; t.vec would have given 10 here.
    EXPECT_EQ(v.thresh_violations[2], 2);
    ASSERT_EQ(Ov_File_Vector_Build(f, "campus.state", &v), 1);
    EXPECT_EQ(v.vector_type, VeC_Type_Enumerated);
    EXPECT_STREQ(v.dict_name, "link_states");
    // The same v is filled again without a new Ve_Init. The lower bound of 0 from campus.delay
    // must not linger, as this statistic gives no bounds.
    EXPECT_EQ(v.lower_bound, VeC_Unset);
    ASSERT_EQ(Ov_File_Vector_Build(f, "campus.util", &v), 1);
    EXPECT_EQ(v.vector_type, VeC_Type_Summary);
    ASSERT_NE(v.sum_max, nullptr);
    // The summary was given as t.vec, v.vec, t.vec, so the maximum comes from v.vec, whose first
    // value is 1, and the deviation from t.vec, whose values are 10.
    EXPECT_EQ(v.sum_max[0], 1);
    EXPECT_EQ(v.sum_stddev[3], 10);
    OvT_Element *r = Ov_File_Element_Find(f, "campus.e2e.run 1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Ov_File_Element_Type_Get(r), OvC_Elem_Report);
    // One byte beyond the longest text, for the closing NUL.
    char annotation[OvC_Text_Max + 1];
    EXPECT_EQ(Ov_File_Element_Annotation_Determine(r, annotation), 1);
    EXPECT_STREQ(annotation, " <fifo>");
    Ve_Free(&v);
    Ov_File_Close(f);
}

// Covers refusals from the data files, from the parser, from reading the description and from
// opening the output. After the table rows and the special files it also checks that no results
// file is left behind.
TEST_F(ResultsWrite, RefusalsWriteNoFile) {
    put("d.vec", "0 1\n1 2\n");
    // One point against the two of d.vec: a summary series must have as many points as its data.
    put("short.vec", "0 1\n");
    put("bad.vec", "0 1 2\n");
    struct Case {
        std::string text, why;
    } cases[] = {
        {"results description 1\nstatistic s data missing.vec\n", ":2: missing.vec: "},
        {"results description 1\nstatistic s data bad.vec\n", ":2: bad.vec: "},
        {"results description 1\nstatistic s data d.vec summary d.vec short.vec d.vec\n",
         ":2: short.vec has 1 points, its data 2"},
        {"results description 1\nobjet s\n", ":2: unknown word \"objet\""},
    };
    for (const Case &c : cases) {
        std::string desc = put("r.txt", c.text);
        std::string why = zr::write(desc, dir.file("r.ov"));
        // rfind with position 0 can match only at the start, so this is a prefix test. It leaves
        // the end open: for missing.vec and bad.vec the wording after the file name is not fixed
        // here.
        EXPECT_EQ(why.rfind(desc + c.why, 0), 0u) << why;
        EXPECT_FALSE(exists("r.ov")) << c.text;
    }
    // With no description to read there is no line to name, so the message gives the path alone.
    EXPECT_EQ(zr::write(dir.file("none.txt"), dir.file("r.ov")),
              "cannot read \"" + dir.file("none.txt") + "\"");
    /* A description that is no regular file, or larger than a description
    ** may be, is refused at once, saying why: a FIFO's open would wait for
    ** ever, /dev/zero never ends. */
    tk::Hang_Guard guard(20, "the results description read of a special file");
    for (tk::Special kind : tk::specials) {
        SCOPED_TRACE(tk::special_name(kind));
        const std::string at = dir.file("special.txt");
        // The size passed is one byte over the read limit, the smallest that must be refused. The
        // cast comes before the addition so that the sum is done in long long.
        ASSERT_TRUE(tk::special_make(kind, at, static_cast<long long>(KELC_FILE_READ_MAX) + 1));
        // Taken before the call and compared after it: a refusal must leave the special file as it
        // was.
        const std::string before = tk::special_state(at);
        EXPECT_EQ(zr::write(at, dir.file("r.ov")),
                  "cannot read \"" + at + "\": " + tk::special_why(kind, KELC_FILE_READ_MAX));
        EXPECT_EQ(tk::special_state(at), before);
        EXPECT_FALSE(exists("r.ov"));
        // Each kind is made at the same path, so the old one has to go before the next round.
        std::remove(at.c_str());
    }
    // Description and data are both good here, which leaves the output path as the sole cause of
    // failure. The missing folders are not created, and the message names the output, not the
    // description.
    std::string desc = put("ok.txt", "results description 1\nstatistic s data d.vec\n");
    EXPECT_EQ(zr::write(desc, dir.file("no/such/folder.ov")),
              "cannot write \"" + dir.file("no/such/folder.ov") + "\"");
}

} // namespace
