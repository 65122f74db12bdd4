// The results description reader: a good description's elements and
// options as written, and each refusal with its line and reason.
#include <gtest/gtest.h>

#include <string>

#include "zor_results.h"

namespace zr = zor::results;

namespace {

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
    ASSERT_EQ(zr::parse(text, d), "");
    EXPECT_EQ(d.date, "Nov 5 1998");
    EXPECT_EQ(d.time, "13:00:00");
    ASSERT_EQ(d.elements.size(), 9u);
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
    EXPECT_EQ(thr.threshold, 3);
    EXPECT_EQ(thr.threshold_value, 95);
    EXPECT_EQ(thr.compliance, 90);
    EXPECT_EQ(thr.violations, "b.vec");
    EXPECT_EQ(d.elements[5].sum_sd, "sd.vec");
    EXPECT_EQ(d.elements[5].units, 1);
    EXPECT_EQ(d.elements[6].dictionary, "states");
    EXPECT_EQ(d.elements[6].annotation, " <fifo>");
    EXPECT_EQ(d.elements[7].data, ""); // its report holds the data
    EXPECT_EQ(d.elements[8].style, 5);
    EXPECT_EQ(d.elements[3].style, 0);
    EXPECT_EQ(d.elements[4].style, 3); // linear unless given
}

TEST(ResultsDescription, RefusalsNameTheLine) {
    const std::string v = "results description 1\n";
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
        EXPECT_EQ(zr::parse(c.text, d), c.why) << c.text.substr(0, 80);
    }
}

TEST(ResultsDescription, LimitsOfDepthAndCount) {
    std::string text = "results description 1\n";
    for (int i = 0; i < 33; i++) text += std::string(2 * i, ' ') + "object o\n";
    zr::Description d;
    EXPECT_EQ(zr::parse(text, d), "line 34: more than 32 levels"); // the 33rd level
    std::string ok = "results description 1\n";
    for (int i = 0; i < 31; i++) ok += std::string(2 * i, ' ') + "object o\n";
    ok += std::string(62, ' ') + "statistic s data s.vec\n"; // level 32: the last allowed
    EXPECT_EQ(zr::parse(ok, d), "");
    EXPECT_EQ(d.elements.back().depth, 31);
    std::string many = "results description 1\n";
    for (size_t i = 0; i < zr::kMaxElements + 1; i++) many += "object o\n";
    EXPECT_EQ(zr::parse(many, d), "line 100002: more than 100000 elements");
}

} // namespace
