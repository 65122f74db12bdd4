// The bounded line reader: where lines end, what a record's fields are,
// where a line's bound lies, and the exact refusals both its readers show.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lineread.h"

namespace {

using Lines = std::vector<std::string>;

Lines lines_of(const std::string &text, int *count = nullptr) {
    lineread::Reader in(text.data(), text.size());
    Lines out;
    std::string_view line;
    while (in.next(line)) out.emplace_back(line);
    EXPECT_EQ(in.pos(), text.size());
    EXPECT_TRUE(in.rest().empty());
    if (count) *count = in.line();
    return out;
}

/* Every record of a text, or the refusal that stopped it ("" when none). */
struct Records {
    std::vector<Lines> fields;
    std::vector<int> lines; /* the line of each record */
    std::string why;
};

/* The same read through the views, each record's views copied before the
** next is read. */
Records view_records_of(const std::string &text, size_t line_max) {
    lineread::Reader in(text.data(), text.size());
    Records r;
    std::vector<std::string_view> fields;
    std::string unescaped;
    int got;
    while ((got = in.next_words(line_max, fields, unescaped, r.why)) == 1) {
        r.fields.emplace_back(fields.begin(), fields.end());
        r.lines.push_back(in.line());
    }
    if (got == 0) {
        EXPECT_TRUE(fields.empty());
    }
    return r;
}

/* Every record read as texts, which the views read the same. */
Records records_of(const std::string &text, size_t line_max) {
    lineread::Reader in(text.data(), text.size());
    Records r;
    Lines fields;
    int got;
    while ((got = in.next_words(line_max, fields, r.why)) == 1) {
        r.fields.push_back(fields);
        r.lines.push_back(in.line());
    }
    if (got == 0) {
        EXPECT_TRUE(fields.empty());
        EXPECT_TRUE(r.why.empty());
    }
    Records views = view_records_of(text, line_max);
    EXPECT_EQ(views.fields, r.fields);
    EXPECT_EQ(views.lines, r.lines);
    EXPECT_EQ(views.why, r.why);
    return r;
}

} // namespace

TEST(LineRead, LinesEndAtALineFeedWithoutTheCarriageReturnBeforeIt) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}}, /* the last line without a line feed */
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r", {""}},
        {"a\r\r\n", {"a\r"}}, /* one carriage return goes */
        {"a\rb\n", {"a\rb"}}, /* a lone one ends nothing */
        {"a\r", {"a"}},       /* nor at the end */
        {std::string("a\0b\n\0", 5), {std::string("a\0b", 3), std::string("\0", 1)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        int count = -1;
        EXPECT_EQ(lines_of(c.text, &count), c.lines);
        EXPECT_EQ(count, (int)c.lines.size());
    }
    /* A null text reads as empty, whatever size it is given with. */
    lineread::Reader none(nullptr, 10);
    std::string_view line;
    EXPECT_FALSE(none.next(line));
    EXPECT_EQ(none.line(), 0);
    EXPECT_EQ(none.at("empty"), "line 0: empty");
}

TEST(LineRead, AResumedReaderGoesOnWhereTheLastOneStopped) {
    const std::string text = "# head\nx 1\n\ny \"2 3\"\r\nz";
    Records whole = records_of(text, 100);
    ASSERT_EQ(whole.fields.size(), 3u);
    EXPECT_EQ(whole.lines, (std::vector<int>{2, 4, 5}));
    /* One reader a record, each starting where the one before stopped. */
    size_t pos = 0;
    int line = 0;
    std::vector<Lines> fields;
    std::vector<int> lines;
    for (;;) {
        lineread::Reader in(text.data(), text.size(), pos, line);
        Lines f;
        std::string why;
        if (in.next_words(100, f, why) != 1) break;
        fields.push_back(f);
        lines.push_back(in.line());
        pos = in.pos();
        line = in.line();
    }
    EXPECT_EQ(fields, whole.fields);
    EXPECT_EQ(lines, whole.lines);
    /* A position past the end reads nothing. */
    lineread::Reader past(text.data(), text.size(), text.size() + 5, 9);
    std::string_view l;
    EXPECT_FALSE(past.next(l));
    EXPECT_EQ(past.line(), 9);
}

TEST(LineRead, RecordsSplitIntoWordsAndQuotedTexts) {
    const struct {
        std::string text;
        std::vector<Lines> fields;
    } cases[] = {
        {"a b\n", {{"a", "b"}}},
        {"  a\t\tb  \n", {{"a", "b"}}}, /* tabs are blanks too */
        {"a\n\n   \n\t\nb", {{"a"}, {"b"}}},
        {"# a \"comment\n  # another\nx\n", {{"x"}}},
        {"a #b\n", {{"a", "#b"}}}, /* '#' only opens a comment line */
        {"\"a b\" c\n", {{"a b", "c"}}},
        {"\"\" x\n", {{"", "x"}}},
        {"\"q\\\"q\" \"b\\\\s\"\n", {{"q\"q", "b\\s"}}},
        {"a\r\nb c\r\n", {{"a"}, {"b", "c"}}},
        {"caf\xc3\xa9 \xff\n", {{"caf\xc3\xa9", "\xff"}}}, /* bytes above 0x7f pass */
        {"last line", {{"last", "line"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        Records r = records_of(c.text, 100);
        EXPECT_EQ(r.why, "");
        EXPECT_EQ(r.fields, c.fields);
    }
}

TEST(LineRead, ViewsOfEscapedTextsStayGoodBesideEachOther) {
    /* Several texts with escapes in one line, long enough that their room
    ** would move were it to grow while they are split: every view still
    ** reads its own text, and the plain ones point into the line. */
    const std::string a(40, 'a'), b(40, 'b');
    const std::string line = "\"" + a + "\\\"\" w \"" + b + "\\\\\" \"plain\" \"\\\"\"";
    std::vector<std::string_view> fields;
    std::string unescaped;
    ASSERT_EQ(lineread::words_split(line, fields, unescaped), "");
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0], a + "\"");
    EXPECT_EQ(fields[1], "w");
    EXPECT_EQ(fields[2], b + "\\");
    EXPECT_EQ(fields[3], "plain");
    EXPECT_EQ(fields[4], "\"");
    for (int i : {1, 3}) {
        EXPECT_GE(fields[i].data(), line.data());
        EXPECT_LT(fields[i].data(), line.data() + line.size());
    }
    /* The next split empties the room first. */
    ASSERT_EQ(lineread::words_split("\"x\\\\\"", fields, unescaped), "");
    EXPECT_EQ(unescaped, "x\\");
}

TEST(LineRead, ANameIndexFindsEachNameOnceWhateverItsSize) {
    std::vector<std::string> names;
    lineread::Name_Index index;
    auto name_of = [&names](int i) -> const std::string & { return names[(size_t)i]; };
    EXPECT_EQ(index.find("x", name_of), -1); /* empty, never grown */
    /* Growing from nothing past several doublings, every name kept. */
    for (int i = 0; i < 5000; i++) {
        names.push_back("n" + std::to_string(i));
        ASSERT_EQ(index.insert(names.back(), i, name_of), i);
    }
    EXPECT_EQ(index.size(), 5000u);
    for (int i = 0; i < 5000; i += 7) EXPECT_EQ(index.find("n" + std::to_string(i), name_of), i);
    /* A name given again keeps its first number, and the count. */
    EXPECT_EQ(index.insert("n42", 9999, name_of), 42);
    EXPECT_EQ(index.size(), 5000u);
    /* Names that differ by a prefix, a suffix or only in their length. */
    for (std::string_view missing : {std::string_view(""), std::string_view("n"),
                                     std::string_view("n5000"), std::string_view("n00"),
                                     std::string_view("N1"), std::string_view("n1 "),
                                     std::string_view("n42\0", 4)})
        EXPECT_EQ(index.find(missing, name_of), -1) << missing;
    /* An empty name is a name too. */
    names.push_back("");
    EXPECT_EQ(index.insert("", 5000, name_of), 5000);
    EXPECT_EQ(index.find("", name_of), 5000);
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find("n1", name_of), -1);
    /* Reserved room: the same answers. */
    index.reserve(10);
    EXPECT_EQ(index.insert("n1", 1, name_of), 1);
    EXPECT_EQ(index.find("n1", name_of), 1);
}

TEST(LineRead, RefusalsNameTheLineAndTheReason) {
    const struct {
        std::string text, why;
    } cases[] = {
        {"ok\n\"a b\n", "line 2: a quoted text is not closed"},
        {"\"a b\\\"\n", "line 1: a quoted text is not closed"},
        {"\"a\\\n", "line 1: a backslash ends the line"},
        {"\"a\\n\"\n", "line 1: unknown escape \\n"},
        {"\"a\"b\n", "line 1: a quoted text runs into a word"},
        {"a\"b\"\n", "line 1: a double quote inside a word"},
        {"a\x01\n", "line 1: a control character"},
        {"a\x7f\n", "line 1: a control character"},
        {"a\rb\n", "line 1: a control character"},
        {"\"a\x01\"\n", "line 1: a control character in a quoted text"},
        {"\"a\x7f\"\n", "line 1: a control character in a quoted text"},
        {"\"a\tb\"\n", "line 1: a control character in a quoted text"}, /* a tab too */
        /* NUL bytes: in a record as any control character, and in a line
        ** otherwise skipped as a NUL byte. */
        {std::string("a\0b\n", 4), "line 1: a control character"},
        {std::string("\"a\0\"\n", 5), "line 1: a control character in a quoted text"},
        {std::string("x\n\n# c\0\n", 8), "line 3: a NUL byte"},
        {std::string("  \0\n", 4), "line 1: a control character"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(records_of(c.text, 100).why, c.why);
    }
}

TEST(LineRead, ALineReadsUpToItsBoundAndNotOneByteMore) {
    const size_t max = 16;
    const std::string refused = "line 2: the line is longer than 16 bytes";
    const struct {
        std::string line, ending, why;
    } cases[] = {
        {std::string(max - 1, 'w'), "\n", ""},
        {std::string(max, 'w'), "\n", ""},
        {std::string(max + 1, 'w'), "\n", refused},
        {std::string(max, 'w'), "\r\n", ""}, /* the line end is not counted */
        {std::string(max + 1, 'w'), "\r\n", refused},
        {std::string(max, 'w'), "", ""}, /* nor is a missing one */
        {std::string(max + 1, 'w'), "", refused},
        {"#" + std::string(max - 1, 'c'), "\n", ""}, /* comments are bounded too */
        {"#" + std::string(max, 'c'), "\n", refused},
        {std::string(max + 1, ' '), "\n", refused}, /* and blank lines */
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.size());
        bool last = c.ending.empty(); /* the line ends the text */
        Records r = records_of("first\n" + c.line + c.ending + (last ? "" : "next\n"), max);
        EXPECT_EQ(r.why, c.why);
        /* Read whole, or stopped at the long line with what came before. */
        Lines after = last ? Lines{c.line} : Lines{"next"};
        EXPECT_EQ(r.fields.back(), c.why.empty() ? after : Lines{"first"});
    }
    EXPECT_EQ(lineread::too_long(4096), "the line is longer than 4096 bytes");
    EXPECT_EQ(lineread::at(17, "a line after the last row"), "line 17: a line after the last row");
}

TEST(LineRead, TabsSplitEveryFieldEvenAnEmptyOne) {
    const struct {
        std::string line;
        Lines fields;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\tb c", {"a", "b c"}},
        {"a\t", {"a", ""}},
        {"\ta", {"", "a"}},
        {"\t\t", {"", "", ""}},
        {"a\t\"b\"\t\\", {"a", "\"b\"", "\\"}}, /* no quoting */
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.line));
        std::vector<std::string_view> views = {"stale"};
        lineread::tabs_split(c.line, views);
        EXPECT_EQ(Lines(views.begin(), views.end()), c.fields);
    }
}
