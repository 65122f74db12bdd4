/*
** Tests of strings, dotted fields and numbers, as tables of cases.
*/
#include "nme_testkit.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The two orders have opposite signs. For "a" and "b", Kel_String_Order gives 1 because its first
// argument sorts first, while Kel_Compare_String gives -1 as strcmp would. Swapping one for the
// other as a comparator reverses a sort. The case-insensitive order keeps the sign of
// Kel_String_Order, and a string sorts after its own prefix, so "ab" against "a" gives -1.
TEST(KelString, OrderConventionsAndFind) {
    EXPECT_EQ(Kel_String_Equal("a", "a"), 1);
    EXPECT_EQ(Kel_String_Equal("a", "A"), 0);
    // Null compares equal to the empty string, so callers need not tell the two apart.
    EXPECT_EQ(Kel_String_Equal(nullptr, ""), 1);
    EXPECT_EQ(Kel_String_Order("a", "b"), 1); /* the first sorts first */
    EXPECT_EQ(Kel_String_Order("b", "a"), -1);
    EXPECT_EQ(Kel_String_Order("a", "a"), 0);
    EXPECT_EQ(Kel_Compare_String("a", "b"), -1); /* strcmp's sign */
    EXPECT_EQ(Kel_Compare_String("b", "a"), 1);
    EXPECT_EQ(Kel_String_Order_Case_Insens("Apple", "apple"), 0);
    EXPECT_EQ(Kel_String_Order_Case_Insens("apple", "Banana"), 1);
    EXPECT_EQ(Kel_String_Order_Case_Insens("ab", "a"), -1);
    // The result is a zero-based index, or -1 when the text is absent. The match heeds case, and
    // an empty search text is found at 0.
    EXPECT_EQ(Kel_String_Find("1 TO 5", " TO "), 1);
    EXPECT_EQ(Kel_String_Find("1 to 5", " TO "), -1);
    EXPECT_EQ(Kel_String_Find("x", ""), 0);
    EXPECT_EQ(Kel_Filename_Equal("unnamed", "unnamed"), 1);
    EXPECT_EQ(Kel_Filename_Equal("unnamed", "Unnamed"), 0);
}

// Several rows sit in pairs on either side of a limit: ED 9F BF passes and ED A0 80 fails, F4 8F
// BF BF passes and F4 90 80 80 fails. A check that looks only at the lead byte and the count of
// continuation bytes would accept all four. Null and "" count as valid.
TEST(KelString, Utf8ValidityFollowsTheWellFormedSequences) {
    struct {
        const char *text;
        int valid;
    } cases[] = {
        {"", 1},
        {nullptr, 1},
        {"plain ascii", 1},
        {"\xc3\xa9", 1},         /* U+00E9 */
        {"\xe2\x82\xac", 1},     /* U+20AC */
        {"\xf0\x9f\x98\x80", 1}, /* U+1F600 */
        {"\xf4\x8f\xbf\xbf", 1}, /* U+10FFFF, the last */
        {"\xef\xbf\xbd", 1},     /* U+FFFD */
        {"\xff\xfe", 0},         /* never in UTF-8 */
        {"\x80", 0},             /* a continuation byte alone */
        {"\xc3", 0},             /* cut short by the end */
        {"\xe2\x82x", 0},        /* cut short by another byte */
        {"\xc0\xaf", 0},         /* overlong "/" */
        {"\xc1\xbf", 0},
        {"\xe0\x80\xaf", 0},     /* overlong */
        {"\xf0\x80\x80\xaf", 0}, /* overlong */
        {"\xed\xa0\x80", 0},     /* a surrogate, U+D800 */
        {"\xed\x9f\xbf", 1},     /* U+D7FF, just below */
        {"\xf4\x90\x80\x80", 0}, /* past U+10FFFF */
        {"\xf5\x80\x80\x80", 0},
        {"ok\xc3\xa9\xff", 0}, /* good, then bad */
    };
    for (const auto &c : cases)
        EXPECT_EQ(Kel_Str_Utf8_Valid(c.text), c.valid) << (c.text ? c.text : "(null)");
}

// Each separator ends a line, so three commas in "a,b,,c" give four lines, one of them empty, and
// a trailing separator leaves an empty last line. Empty text still gives one empty line, and an
// empty separator splits nothing.
TEST(KelString, ToListSplitsAtEverySeparator) {
    struct {
        const char *text, *sep;
        std::vector<std::string> want;
    } cases[] = {
        {"a,b,,c", ",", {"a", "b", "", "c"}},
        {"", ",", {""}},
        {"1 TO 5", " TO ", {"1", "5"}},
        {"a,", ",", {"a", ""}},
        {"abc", "", {"abc"}},
    };
    for (auto &c : cases) {
        // The caller owns the returned list and destroys it on each pass.
        KelT_Textlist *tl = Kel_String_To_List(c.text, c.sep);
        EXPECT_EQ(tk::lines(tl), c.want) << c.text;
        Kel_Textlist_Destroy(tl);
    }
}

// Head and tail cut at the first separator, strip at the last: "radio.tx.busy" gives "radio",
// "tx.busy" and "radio.tx". The return value tells whether a separator was found, not whether the
// field has text, so ".lead" returns 1 with an empty head. Without a separator, head and strip
// hold the whole text and the tail is empty.
TEST(KelString, DottedFields) {
    struct {
        const char *text, *sep, *head, *tail, *strip;
        int found;
    } cases[] = {
        {"radio.tx.busy", ".", "radio", "tx.busy", "radio.tx", 1},
        {"busy", ".", "busy", "", "busy", 0},
        {"group:name", ":", "group", "name", "group", 1},
        {".lead", ".", "", "lead", "", 1},
        {"trail.", ".", "trail", "", "trail", 1},
        {"orbit.v", ".", "orbit", "v", "orbit", 1},
        {"", ".", "", "", "", 0},
    };
    // The three calls share this buffer, so each result must be compared before the next call
    // overwrites it.
    char out[64];
    for (auto &c : cases) {
        EXPECT_EQ(Kel_Str_Head_Field(c.text, c.sep, out, sizeof out), c.found) << c.text;
        EXPECT_STREQ(out, c.head) << c.text;
        EXPECT_EQ(Kel_Str_Tail_Field(c.text, c.sep, out, sizeof out), c.found) << c.text;
        EXPECT_STREQ(out, c.tail) << c.text;
        EXPECT_EQ(Kel_Str_Strip_Tail_Field(c.text, c.sep, out, sizeof out), c.found) << c.text;
        EXPECT_STREQ(out, c.strip) << c.text;
    }
    // The head "abcdef" needs seven bytes. A short buffer gives -1 but still receives a terminated
    // beginning, here three characters and the null.
    char small[4];
    EXPECT_EQ(Kel_Str_Head_Field("abcdef.g", ".", small, sizeof small), -1);
    EXPECT_STREQ(small, "abc");
}

// The predicates judge the whole text, while the conversions take the number it starts with.
// "12abc" is therefore no number but converts to 12, and "1e3" is 1 as an int, which stops at the
// "e", but 1000 as a double.
TEST(KelNumber, ParsingTable) {
    // Strict differs from the plain double test only in refusing the blanks around " 12 ". An
    // integer beyond the int range is not an integer, and its conversion stops at the nearest
    // limit, whereas "1e999" converts to 0.0 and not to infinity. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int literal.
    struct {
        const char *text;
        int is_double, strict, is_int;
        int to_int;
        double to_double;
    } cases[] = {
        {"42", 1, 1, 1, 42, 42.0},
        {"-7", 1, 1, 1, -7, -7.0},
        {"+3", 1, 1, 1, 3, 3.0},
        {" 12 ", 1, 0, 1, 12, 12.0},
        {"1.5", 1, 1, 0, 1, 1.5},
        {".5", 1, 1, 0, 0, 0.5},
        {"5.", 1, 1, 0, 5, 5.0},
        {"1e3", 1, 1, 0, 1, 1000.0},
        {"2.5E-2", 1, 1, 0, 2, 0.025},
        {"1e", 0, 0, 0, 1, 1.0}, /* a dangling exponent is no number */
        {"12abc", 0, 0, 0, 12, 12.0},
        {"abc", 0, 0, 0, 0, 0.0},
        {"", 0, 0, 0, 0, 0.0},
        {" ", 0, 0, 0, 0, 0.0},
        {".", 0, 0, 0, 0, 0.0},
        {"-", 0, 0, 0, 0, 0.0},
        {"0x10", 0, 0, 0, 0, 0.0},
        {"inf", 0, 0, 0, 0, 0.0},
        {"nan", 0, 0, 0, 0, 0.0},
        {"1e999", 0, 0, 0, 1, 0.0},
        {"1 2", 0, 0, 0, 1, 1.0},
        {"99999999999", 1, 1, 0, 2147483647, 99999999999.0},
        {"-99999999999", 1, 1, 0, -2147483647 - 1, -99999999999.0},
    };
    for (auto &c : cases) {
        EXPECT_EQ(Kel_Str_Is_Double(c.text), c.is_double) << '"' << c.text << '"';
        EXPECT_EQ(Kel_Str_Is_Double_Strict(c.text), c.strict) << '"' << c.text << '"';
        EXPECT_EQ(Kel_Str_Is_Integer(c.text), c.is_int) << '"' << c.text << '"';
        EXPECT_EQ(Kel_Str_To_Int(c.text), c.to_int) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(Kel_Str_To_Double(c.text), c.to_double) << '"' << c.text << '"';
    }
    EXPECT_EQ(Kel_Str_Is_Double(nullptr), 0);
}

// The text must be short and exact at once: 0.1 is written "0.1", yet values such as 1/3 and
// 5e-324, the smallest subnormal double, must come back unchanged. The writers return the caller's
// buffer, which is why a call can stand inside the comparison.
TEST(KelNumber, WrittenFormReadsBackExactly) {
    char out[KELC_NUM_TEXT_SIZE];
    EXPECT_STREQ(Kel_Str_From_Double(0.1, out), "0.1");
    EXPECT_STREQ(Kel_Str_From_Double(-4e100, out), "-4e+100");
    EXPECT_STREQ(Kel_Str_From_Int(-12, out), "-12");
    for (double v : {1.0 / 3.0, 1e-300, -123456.789, 2.0e100, 0.0, 5e-324}) {
        Kel_Str_From_Double(v, out);
        EXPECT_EQ(Kel_Str_Is_Double_Strict(out), 1) << out;
        // Exact equality is needed here, as EXPECT_DOUBLE_EQ would let a few lost units in the
        // last place pass.
        EXPECT_EQ(Kel_Str_To_Double(out), v) << out;
    }
}

// The value is about mantissa times ten to the power, with the mantissa cut toward zero to the
// wanted digits: -98765.4 with 3 digits gives -987 and 2. The cut must not follow binary noise:
// 0.3 is stored slightly below three tenths but still gives 30000, not 29999. Zero gives 0 and 0.
TEST(KelNumber, SignificantTruncation) {
    struct {
        double value;
        int digits;
        double mantissa;
        int power;
    } cases[] = {
        {123.456789, 5, 12345, -2},
        {0.3, 5, 30000, -5},
        {-98765.4, 3, -987, 2},
        {1.0, 1, 1, 0},
        {0.0, 5, 0, 0},
        {99999.9, 5, 99999, 0},
        {1e-20, 2, 10, -21},
        {0.1 + 0.2, 5, 30000, -5},
    };
    for (auto &c : cases) {
        double m;
        int p;
        // An assertion that ends the test, because m and p have no value to compare if the call
        // fails.
        ASSERT_EQ(Kel_Na_Dbl_Signif_Truncate(c.value, c.digits, &m, &p), 1) << c.value;
        EXPECT_EQ(m, c.mantissa) << c.value;
        EXPECT_EQ(p, c.power) << c.value;
    }
    double m;
    int p;
    EXPECT_EQ(Kel_Na_Dbl_Signif_Truncate(NAN, 5, &m, &p), -1);
    EXPECT_EQ(Kel_Na_Dbl_Signif_Truncate(1.0, 0, &m, &p), -1);
}

TEST(KelNumber, GeometryAndSmallHelpers) {
    double dx, dy;
    // The result vector runs from the point to its foot on the segment: from (5,3) to (5,0) is
    // (0,-3). The call returns 1 only if the foot lies on the segment, both ends included.
    EXPECT_EQ(Kel_Na_Pt_Line_Normal(5, 3, 0, 0, 10, 0, &dx, &dy), 1);
    EXPECT_DOUBLE_EQ(dx, 0.0);
    EXPECT_DOUBLE_EQ(dy, -3.0);
    EXPECT_EQ(Kel_Na_Pt_Line_Normal(12, 3, 0, 0, 10, 0, &dx, &dy), 0); /* beyond B */
    EXPECT_EQ(Kel_Na_Pt_Line_Normal(0, 0, 2, 2, 2, 2, &dx, &dy), 0);   /* A == B */
    EXPECT_EQ(Kel_Na_Pt_Line_Normal(10, 4, 0, 0, 10, 0, &dx, &dy), 1); /* at an end */
    EXPECT_DOUBLE_EQ(Kel_Na_Pt_Distance(0, 0, 3, 4), 5.0);
    // Halves round away from zero, so 2.5 and -2.5 move in opposite directions.
    EXPECT_DOUBLE_EQ(Kel_Round_Double(2.5), 3.0);
    EXPECT_DOUBLE_EQ(Kel_Round_Double(-2.5), -3.0);
    EXPECT_DOUBLE_EQ(Kel_Round_Double(2.4), 2.0);
    EXPECT_DOUBLE_EQ(Kel_Pow(10, -2), 0.01);
    EXPECT_DOUBLE_EQ(Kel_Min_Double(2, -1), -1);
    EXPECT_DOUBLE_EQ(Kel_Abs_Val(-4.5), 4.5);
    EXPECT_EQ(Kel_Nop(), 0);
    Kel_Vnop();
}

// The order is the floor of the decimal logarithm of the magnitude, so 0.099 gives -2 and -250
// gives 2. The rows 999.9999 and 1000 check that rounding does not shift a value across a decade.
// Zero and infinity have no decade and give 0.
TEST(KelNumber, MagnitudeOrderIsTheDecadeOfTheValue) {
    struct {
        double value;
        int order;
    } cases[] = {{1, 0},      {9.999, 0}, {10, 1},  {1500, 3},      {999.9999, 2}, {1000, 3},
                 {0.1, -1},   {0.3, -1},  {0.099, -2}, {-250, 2},  {1e-300, -300}, {1e300, 300},
                 {0, 0},      {HUGE_VAL, 0}};
    for (const auto &c : cases) EXPECT_EQ(Kel_Mag_Ord(c.value), c.order) << c.value;
}

// Hexadecimal needs a leading 0x or a trailing h, plus at least one digit, so "0x" and "h" fail.
// The forms are not exclusive: "011111" is both an integer and binary. A number too large for an
// int fails the integer test even though it has only digits.
TEST(KelNumber, StrictFormsAllowNoBlankAndOnlyTheirDigits) {
    struct Case {
        const char *text;
        int integer, hex, binary;
    } cases[] = {
        {"12", 1, 0, 0},   {"-7", 1, 0, 0},      {" 8", 0, 0, 0},     {"8 ", 0, 0, 0},
        {"0x1f", 0, 1, 0},     {"0X1F", 0, 1, 0},    {"1fh", 0, 1, 0},    {"0x", 0, 0, 0},
        {"h", 0, 0, 0},        {"0x1g", 0, 0, 0},    {"011111", 1, 0, 1}, {"0120", 1, 0, 0},
        {"", 0, 0, 0},         {"99999999999", 0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Kel_Str_Is_Integer_Strict(c.text), c.integer) << "'" << c.text << "'";
        EXPECT_EQ(Kel_Str_Is_Hexidecimal_Strict(c.text), c.hex) << "'" << c.text << "'";
        EXPECT_EQ(Kel_Str_Is_Binary_Strict(c.text), c.binary) << "'" << c.text << "'";
    }
    EXPECT_EQ(Kel_Str_Is_Integer_Strict(nullptr), 0);
}

} // namespace
