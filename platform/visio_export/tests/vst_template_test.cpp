/*
** The drawing template reader and the program's command line: what they
** take, what they refuse and why.
*/
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "nme_testkit.h"
#include "vst_template.h"

namespace {

// Feeds the template reader and the command line reader with texts held in memory, without running
// the program. Tests of good input compare the parsed fields. Tests of bad input are tables in
// which a row pairs one fault with the reason expected for it. Template reasons are compared by
// their beginning, command line reasons in full, so rewording a message in vst_template.cpp may
// need a change here.
const char *const kGood =
    "# comment\n"
    "diagram_template 1\n"
    "\n"
    "title  Import Network Model \n"
    "margin 0.5\r\n"
    "shape node fixed_node 0.75 0.5\n"
    "shape link duplex 0.03 0\n"
    "end\n"
    "# trailing comment\n";

// The sample mixes in what the reader has to skip or trim: comments before the header and after
// "end", a blank line, extra blanks around the title and one line ending in CR LF.
TEST(DiagramTemplate, ReadsEveryLineKind) {
    vst::Template t;
    std::string why;
    ASSERT_TRUE(vst::parse(kGood, &t, &why)) << why;
    EXPECT_EQ(t.title, "Import Network Model");
    EXPECT_EQ(t.margin, 0.5);
    ASSERT_EQ(t.shapes.size(), 2u);
    EXPECT_EQ(t.shapes[0].kind, "node");
    EXPECT_EQ(t.shapes[0].name, "fixed_node");
    EXPECT_EQ(t.shapes[0].width, 0.75);
    EXPECT_EQ(t.shapes[1].kind, "link");
    EXPECT_EQ(t.shapes[1].height, 0);
}

// Takes the template from the source tree. The example in the document has to match it byte for
// byte, so the two are edited together.
TEST(DiagramTemplate, ShippedTemplateReads) {
    std::ifstream in(NME_SOURCE_DIR "/platform/visio_export/Import_Network_Model.vst");
    std::stringstream s;
    s << in.rdbuf();
    vst::Template t;
    std::string why;
    EXPECT_TRUE(vst::parse(s.str(), &t, &why)) << why;
    /* The document shows it whole as its example. */
    EXPECT_EQ(tk::doc_example("diagram-template-file.md"), s.str());
}

// Several rows stand one step past a limit: a name of 65 characters against 64, a line of 1025
// against 1024, a width of 101 against 100 inches. The long line is refused although it is a
// comment, because length is checked before content.
TEST(DiagramTemplate, RefusesBadTemplatesWithTheReason) {
    const std::string head = "diagram_template 1\ntitle T\n";
    struct Case {
        std::string text;
        const char *why;
    } cases[] = {
        {"", "an empty template"},
        {"# only a comment\n", "an empty template"},
        {"drawing 1\nend\n", "line 1: not a diagram template"},
        {"diagram_template 2\nend\n", "line 1: template version \"2\" is not read (only 1)"},
        {"diagram_template 1 extra\n", "line 1: not a diagram template"},
        {head + "shape node n 1 1\n", "the template ends without \"end\""},
        {head + "shape node n 1 1\nend\nshape node m 1 1\n", "line 5: text after \"end\""},
        {"diagram_template 1\nshape node n 1 1\nend\n", "the template has no title"},
        {head + "end\n", "the template has no shape"},
        {head + "title U\n", "line 3: a second title"},
        {"diagram_template 1\ntitle\n", "line 2: a title needs a text"},
        {head + "margin -1\n", "line 3: the margin must be one number"},
        {head + "margin 1 2\n", "line 3: the margin must be one number"},
        {head + "margin 1\nmargin 1\n", "line 4: a second margin"},
        {head + "shape node n 1\n", "line 3: a shape is:"},
        {head + "shape box n 1 1\n", "line 3: unknown shape kind \"box\""},
        {head + "shape node n/x 1 1\n", "line 3: a shape name is"},
        {head + "shape node " + std::string(65, 'n') + " 1 1\n", "line 3: a shape name is"},
        {head + "shape node n 0 1\n", "line 3: a shape's width must be above 0"},
        {head + "shape node n 1 -1\n", "line 3: a shape's width must be above 0"},
        {head + "shape node n 1e999 1\n", "line 3: a shape's width must be above 0"},
        {head + "shape node n 101 1\n", "line 3: a shape's width must be above 0"},
        {head + "shape node n 1x 1\n", "line 3: a shape's width must be above 0"},
        {head + "shape node n 1 1\nshape node n 2 2\n", "line 4: a second node shape \"n\""},
        {head + "colour red\n", "line 3: unknown line \"colour\""},
        {head + "title\x01x\n", "line 3: a control character"},
        {head + std::string("shape node n 1 1\0\n", 19), "line 3: a control character"},
        {head + std::string(1025, '#') + "\n", "line 3: longer than 1024 characters"},
        {std::string(vst::kMaxBytes + 1, '\n'), "the template is larger than 1048576 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        vst::Template t;
        // A mark that must outlive the refusal: parse fills a Template of its own and moves it out
        // at the very end.
        t.title = "kept";
        std::string why;
        EXPECT_FALSE(vst::parse(c.text, &t, &why));
        // With position 0 given, rfind can match at the start only, so 0 means that the reason
        // begins with the expected text.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        EXPECT_EQ(t.title, "kept"); /* a refused template changes nothing */
    }
}

// Shapes are told apart by kind and name together, so a node "bus" and a link "bus" do not clash.
// The link's height of 0 is allowed as well.
TEST(DiagramTemplate, SameNameInAnotherKindIsAllowed) {
    vst::Template t;
    std::string why;
    EXPECT_TRUE(vst::parse("diagram_template 1\ntitle T\nshape node bus 1 1\n"
                           "shape link bus 1 0\nend\n",
                           &t, &why))
        << why;
}

// There is no program name here, so options stand at even indexes and values at odd ones. The
// table of refusals below counts on these positions.
std::vector<std::string> good_args() {
    return {"-m",           "campus", "-page_width", "8.5", "-page_height", "11",
            "-export_path", "/tmp/x", "-win_height", "200", "-win_width",   "200"};
}

TEST(DiagramCommandLine, ReadsTheTwelveArgumentsInAnyOrder) {
    vst::Drawing_Args a;
    std::string why;
    ASSERT_TRUE(vst::parse_args(good_args(), &a, &why)) << why;
    EXPECT_EQ(a.model, "campus");
    EXPECT_EQ(a.page_width, 8.5);
    EXPECT_EQ(a.page_height, 11);
    EXPECT_EQ(a.export_path, "/tmp/x");
    EXPECT_EQ(a.win_height, 200);
    std::vector<std::string> swapped = good_args();
    // Swaps the first pair with the last, option and value alike, so that "-win_width" leads and
    // "-m" comes last.
    std::swap(swapped[0], swapped[10]);
    std::swap(swapped[1], swapped[11]);
    // The same Drawing_Args is used again, since a successful parse replaces it whole.
    ASSERT_TRUE(vst::parse_args(swapped, &a, &why)) << why;
    EXPECT_EQ(a.model, "campus");
    EXPECT_EQ(a.win_width, 200);
}

TEST(DiagramCommandLine, RefusesWithTheReason) {
    struct Case {
        // Counted from 0, while the message counts from 1: the row that changes word 7 expects
        // "argument 8".
        size_t at;         /* the word replaced */
        const char *value; /* its new text; null drops the last word */
        const char *why;
    } cases[] = {
        {0, "-model", "unknown argument \"-model\""},
        {11, nullptr, "\"-win_width\" needs a value"},
        {10, "-m", "\"-m\" given twice"},
        {1, "", "bad value \"\" for \"-m\""},
        {1, "a/b", "bad value \"a/b\" for \"-m\""},
        {1, "..", "bad value \"..\" for \"-m\""},
        {3, "0", "bad value \"0\" for \"-page_width\""},
        {5, "eleven", "bad value \"eleven\" for \"-page_height\""},
        {9, "2.5", "bad value \"2.5\" for \"-win_height\""},
        {9, "-3", "bad value \"-3\" for \"-win_height\""},
        {7, "/tmp/a\nb", "a control character in argument 8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> w = good_args();
        // Dropping the last word leaves 11 words, so "-win_width" stands at the end without a
        // value. The row's index plays no part then.
        if (c.value) w[c.at] = c.value;
        else w.pop_back();
        vst::Drawing_Args a;
        std::string why;
        EXPECT_FALSE(vst::parse_args(w, &a, &why));
        EXPECT_EQ(why, c.why);
    }
    std::vector<std::string> short_line = good_args();
    // Cuts off "-win_width" with its value. The ten words left are whole pairs, so the loop over
    // them succeeds and the check for missing options gives the reason.
    short_line.resize(10);
    vst::Drawing_Args a;
    std::string why;
    EXPECT_FALSE(vst::parse_args(short_line, &a, &why));
    EXPECT_EQ(why, "\"-win_width\" is missing");
}

} // namespace
