/*
** Tests of the axis arithmetic: marks of a range, time marks, the common
** factor, number and time texts, calendar dates and clipping geometry.
*/
#include "kel.h"

#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The step is the smallest of 1, 2 or 5 times a power of ten whose marks, after both bounds are
// rounded outward, make no more intervals than the target. For -3 to 7 with a target of 4, a step
// of 2 gives -4 to 8, six intervals, while 5 gives -5 to 10, three. The rounding comes before the
// count, so dividing the plain range by the step is not enough.
TEST(KelMarks, RoundOutwardToOneTwoFiveSteps) {
    struct Case {
        double low, high;
        int target;
        double rl, rh, step;
    } cases[] = {
        {0, 1, 4, 0, 1, 0.5},         // 0.1 and 0.2 give 10 and 5 intervals
        {0.02, 0.97, 4, 0, 1, 0.5},
        {0, 100, 5, 0, 100, 20},      // exactly 5 intervals of 20
        {0, 100, 4, 0, 100, 50},      // 20 would make 5
        {-3, 7, 12, -3, 7, 1},
        {-3, 7, 4, -5, 10, 5},        // 2 would make 6 intervals
        {0.1, 0.35, 3, 0.1, 0.4, 0.1},
        {1e6, 5e6, 8, 1e6, 5e6, 5e5},       // exactly 8 intervals
        {7, 3, 4, 3, 7, 1},            // swapped bounds
        {5, 5, 4, 4.5, 5.5, 0.5},      // one value widened by a tenth
        {0, 0, 4, -1, 1, 0.5},         // zero widened by 1
    };
    for (const Case &c : cases) {
        double rl = -99, rh = -99, st = -99;
        EXPECT_EQ(Kel_Segment_Mark_Core(c.low, c.high, &rl, &rh, &st, c.target), 1);
        EXPECT_DOUBLE_EQ(rl, c.rl) << c.low << " " << c.high << " " << c.target;
        EXPECT_DOUBLE_EQ(rh, c.rh) << c.low << " " << c.high << " " << c.target;
        EXPECT_DOUBLE_EQ(st, c.step) << c.low << " " << c.high << " " << c.target;
        // The quotient may miss a whole number by a rounding error, so it is rounded before it is
        // compared.
        EXPECT_LE(std::round((rh - rl) / st), c.target);
    }
}

TEST(KelMarks, MultiplesOfSmallStepsAreExactDecimals) {
    double rl, rh, st;
    Kel_Segment_Mark_Core(0.28, 0.61, &rl, &rh, &st, 5);
    // These checks are exact on purpose. EXPECT_DOUBLE_EQ allows 4 units in the last place and
    // would accept 7 * 0.1 for 0.7. Step 0.1 is chosen because 0.2 to 0.7 makes five intervals,
    // just the target.
    EXPECT_EQ(st, 0.1);
    EXPECT_EQ(rl, 0.2); // 2 / 10, not 2 * 0.1
    EXPECT_EQ(rh, 0.7); // 7 / 10: 7 * 0.1 would be 0.7000000000000001
    Kel_Segment_Mark_Core(-0.3, -0.05, &rl, &rh, &st, 2);
    EXPECT_EQ(st, 0.2);
    EXPECT_EQ(rl, -0.4);
    EXPECT_EQ(rh, 0.0);
    // The upper bound is -0.25 steps from zero, and rounding that up gives -0.0 in IEEE
    // arithmetic. The sign has to be removed, or an axis could be labelled "-0".
    EXPECT_FALSE(std::signbit(rh)); // no negative zero
}

TEST(KelMarks, TargetZeroTakesTheLayersCountAndBadBoundsAreRefused) {
    double rl, rh, st;
    // A target of 0 selects the default. The two ranges lie on either side of it: 0 to 10 in steps
    // of 1 is still taken, while 0 to 11 is not and the step goes to 2.
    EXPECT_EQ(Kel_Segment_Mark_Core(0, 9.5, &rl, &rh, &st, 0), 1);
    EXPECT_EQ(st, 1); // 10 intervals of 1 fit KELC_MARK_TARGET_DEFAULT
    EXPECT_EQ(rh, 10);
    EXPECT_EQ(Kel_Segment_Mark_Core(0, 10.5, &rl, &rh, &st, 0), 1);
    EXPECT_EQ(st, 2); // 11 intervals of 1 would be one too many
    EXPECT_EQ(Kel_Segment_Mark_Core(NAN, 1, &rl, &rh, &st, 4), -1);
    // Refused bounds still give a usable axis, 0 to 1 with step 1, so a caller that ignores the
    // result does not go on with unset values.
    EXPECT_EQ(rl, 0);
    EXPECT_EQ(rh, 1);
    EXPECT_EQ(st, 1);
    // Around zero no step gives one interval: the range stays.
    EXPECT_EQ(Kel_Segment_Mark_Core(-5, 5, &rl, &rh, &st, 1), 1);
    EXPECT_EQ(rl, -5);
    EXPECT_EQ(rh, 5);
    EXPECT_EQ(st, 10);
    // Wider than doubles reach: bounds kept.
    EXPECT_EQ(Kel_Segment_Mark_Core(-1.5e308, 1.5e308, &rl, &rh, &st, 2), 1);
    EXPECT_EQ(rl, -1.5e308);
    EXPECT_TRUE(std::isfinite(st));
}

// Without a target argument the limit is 100 intervals: -10 to 40 in steps of 0.5 makes exactly
// 100 and stays, while -10.3 would start at -10.5, make 101 and so move to a step of 1. Bounds
// that are already marks must not move at all, which is why the checks are exact.
TEST(KelMarks, BoundsOnTheirMarksComeBackUnchanged) {
    struct Case {
        double low, high, rl, rh, step;
    } cases[] = {
        {0, 360, 0, 360, 5},      // an antenna plane keeps its full turn
        {-10, 40, -10, 40, 0.5},  // the initial modulation curve
        {0, 5, 0, 5, 0.05},       // the initial density
        {0, 37.3, 0, 37.5, 0.5},  // off the marks: rounded outward
        {-10.3, 40, -11, 40, 1},  // 101 intervals of 0.5 would be one too many
        {40, -10, -10, 40, 0.5},  // swapped
    };
    for (const Case &c : cases) {
        double rl = -99, rh = -99, st = -99;
        EXPECT_EQ(Kel_Segment_Mark(c.low, c.high, &rl, &rh, &st), 1);
        EXPECT_EQ(rl, c.rl) << c.low << " " << c.high;
        EXPECT_EQ(rh, c.rh) << c.low << " " << c.high;
        EXPECT_EQ(st, c.step) << c.low << " " << c.high;
    }
    double rl, rh, st;
    EXPECT_EQ(Kel_Segment_Mark(0, INFINITY, &rl, &rh, &st), -1);
}

// Steps follow clock units instead of powers of ten, and the format follows the step, not the
// length of the range. For 10 to 7000 the step is 900 seconds: the bounds become 0 and 7200, eight
// intervals, and the unit is minutes although the range covers two hours.
TEST(KelTimeMarks, LadderOfClockStepsAndTheirUnit) {
    struct Case {
        double low, high;
        double rl, rh, step;
        int format;
    } cases[] = {
        {0, 4, 0, 4, 0.5, KELC_TIME_FMT_SECONDS},  // below a second a step
        {0, 40, 0, 40, 5, KELC_TIME_FMT_SECONDS},
        {0, 100, 0, 105, 15, KELC_TIME_FMT_SECONDS},
        {0, 600, 0, 600, 120, KELC_TIME_FMT_MINUTES},
        {10, 7000, 0, 7200, 900, KELC_TIME_FMT_MINUTES},
        {0, 86400, 0, 86400, 10800, KELC_TIME_FMT_HOURS},
        {0, 10 * 86400, 0, 10 * 86400, 2 * 86400, KELC_TIME_FMT_DAYS},
    };
    for (const Case &c : cases) {
        double rl, rh, st;
        // The start value is no unit the cases expect, so a call that failed to set the format
        // would be noticed.
        int fmt = -1;
        EXPECT_EQ(Kel_Segment_Time_Mark(c.low, c.high, &rl, &rh, &st, &fmt), 1);
        EXPECT_DOUBLE_EQ(st, c.step) << c.high;
        EXPECT_DOUBLE_EQ(rl, c.rl) << c.high;
        EXPECT_DOUBLE_EQ(rh, c.rh) << c.high;
        EXPECT_EQ(fmt, c.format) << c.high;
        EXPECT_LE(std::round((rh - rl) / st), KELC_TIME_MARK_TARGET);
    }
}

// The bound of larger magnitude decides. From 0.001 up to just below 1e6 the factor stays 1;
// outside that it is the power of a thousand that leaves a value from 1 up to 1000. So 0.0005 is
// shown as 500 with 1e-6, and -2.5e6 as -2.5 with 1e6.
TEST(KelCommonFactor, PowersOfAThousandOutsideTheNearRange) {
    struct Case {
        double low, high, factor;
    } cases[] = {
        {0, 999999, 1},   {0, 1e6, 1e6},     {-2.5e6, 1, 1e6}, {0, 999e6, 1e6},
        {0, 1e9, 1e9},    {0, 0.001, 1},     {0, 0.0005, 1e-6}, {0, 0, 1},
        {1e-7, 2e-7, 1e-9},
    };
    for (const Case &c : cases) {
        double sl, sh, f;
        EXPECT_EQ(Kel_Common_Factor(c.low, c.high, &sl, &sh, &f), 1);
        EXPECT_DOUBLE_EQ(f, c.factor) << c.low << " " << c.high;
        EXPECT_DOUBLE_EQ(sh, c.high / c.factor);
    }
    double sl, sh, f;
    EXPECT_EQ(Kel_Common_Factor(0, INFINITY, &sl, &sh, &f), -1);
    // On refusal the factor is 1, so dividing by it afterwards changes nothing.
    EXPECT_EQ(f, 1);
}

// The first number is the digits before the point, a minus sign included: -50 to 50 needs 3. The
// second is the decimals the step needs, 2 for 0.25, with at most 6 for a step such as 1/3 that
// never ends. A first number of 0 asks for the exponent form, as for 1e16.
TEST(KelNumberText, RecommendedDigitsAndTheirTexts) {
    struct Case {
        double low, high, step;
        int id, fd;
        double value;
        const char *text;
    } cases[] = {
        {0, 1, 0.25, 1, 2, 0.75, "0.75"},
        {0, 1, 0.5, 1, 1, 0.5, "0.5"},
        {0, 100, 20, 3, 0, 40, "40"},
        {-50, 50, 25, 3, 0, -25, "-25"},
        {0, 2.5, 0.0, 1, 4, 1.25, "1.2500"}, // step 0 counts as range / 8: 0.3125
        {0, 1, 1.0 / 3, 1, 6, 1.0 / 3, "0.333333"},
        {-0.004, 0.004, 0.001, 2, 3, -0.0001, "0.000"}, // rounds to zero: no sign
        {0, 1e16, 1e15, 0, 6, 2e15, "2.000000e+15"},
    };
    for (const Case &c : cases) {
        int id = -1, fd = -1;
        EXPECT_EQ(Kel_Na_Format_Recommend_Based_On_Range(c.low, c.high, c.step, 1, &id, &fd), 1);
        EXPECT_EQ(id, c.id) << c.high;
        EXPECT_EQ(fd, c.fd) << c.high;
        char out[KELC_NA_TEXT_SIZE];
        // -0.0001 with three decimals would read "-0.000", so the sign is dropped after rounding,
        // not before.
        EXPECT_STREQ(Kel_Na_Double_To_String(c.value, id, fd, 2, 2, 1, out), c.text);
    }
}

// The named values are matched exactly, not by range: 1.5e100 lies between two of them and is
// written as a number. Keep 3.0 * 1e100 as a product, since its rounded result need not have the
// same bits as the literal 3e100.
TEST(KelNumberText, SpecialValuesAreWrittenByName) {
    struct Case {
        double v;
        const char *name;
    } cases[] = {{1e100, "+inf"},
                 {-2e100, "-inf"},
                 {2e100, "undefined"},
                 {3.0 * 1e100, "not computed"},
                 {4e100, "end of data"}};
    for (const Case &c : cases) {
        char out[KELC_NA_TEXT_SIZE];
        EXPECT_STREQ(Kel_Na_Double_To_String(c.v, 0, 0, 2, 2, 1, out), c.name);
        EXPECT_STREQ(Kel_Na_Time_Str_Format(c.v, 1, 1, 0, out), c.name);
    }
    char out[KELC_NA_TEXT_SIZE];
    // Three digits were asked for, but the value does not fit them, so the exponent form is used
    // with the two decimals kept.
    EXPECT_STREQ(Kel_Na_Double_To_String(1.5e100, 3, 2, 2, 2, 1, out), "1.50e+100");
    // With 0 digits before the point, the exponent form is used even for a value that would be
    // short when written out.
    EXPECT_STREQ(Kel_Na_Double_To_String(12345.678, 0, 2, 2, 2, 1, out), "1.23e+04");
}

// In automatic mode the visible width picks the unit, not the value, so all marks of one axis
// share a unit: 3600 reads "60m" at a width of 7199 and "1h" at 7200. A unit is taken from twice
// its length on: 120, 7200 and 172800 seconds. The month code only adds its suffix, without
// scaling the value.
TEST(KelTimeText, UnitsByCodeOrByTheVisibleWidth) {
    struct Case {
        double v, visible;
        int code;
        const char *text;
    } cases[] = {
        {90, 0, KELC_TIME_FMT_MINUTES, "1.5m"},
        {90, 0, KELC_TIME_FMT_SECONDS, "90s"},
        {7200, 0, KELC_TIME_FMT_HOURS, "2h"},
        {172800, 0, KELC_TIME_FMT_DAYS, "2d"},
        {3, 0, KELC_TIME_FMT_MONTHS, "3mo"},
        {30, 119, KELC_TIME_FMT_AUTO, "30s"},    // below 120 seconds
        {60, 120, KELC_TIME_FMT_AUTO, "1m"},     // from 120 on minutes
        {3600, 7199, KELC_TIME_FMT_AUTO, "60m"},
        {3600, 7200, KELC_TIME_FMT_AUTO, "1h"},
        {86400, 172800, KELC_TIME_FMT_AUTO, "1d"},
        {-30, 60, 99, "-30s"},                   // a code out of range is automatic
        {-0.0, 60, 1, "0s"},
    };
    for (const Case &c : cases) {
        char out[KELC_NA_TEXT_SIZE];
        EXPECT_STREQ(Kel_Na_Time_Str_Format(c.v, 1e9, c.visible, c.code, out), c.text)
            << c.v << " " << c.code;
    }
}

/* What the format writes reads back; anything else is the undefined value. */
TEST(KelNaTime, TimeTextsReadBackOrAreUndefined) {
    struct Case {
        const char *text;
        double value;
    };
    // A bare number counts as seconds, spaces around the text are allowed, and months come back as
    // their own number, unscaled. Everything after the number must be one known unit: "2hh" is
    // refused, and so is "inf", although strtod would read it as a number.
    const Case cases[] = {
        {"90s", 90}, {"1.5m", 90}, {"2h", 7200}, {" 1d ", 86400}, {"3mo", 3}, {"-30s", -30}, {"42", 42},
        {"1e3s", 1000}, {"", 2e100}, {"s", 2e100}, {"2 weeks", 2e100}, {"2hh", 2e100}, {"inf", 2e100},
        {"16:00:00", 2e100},
    };
    for (const Case &c : cases) EXPECT_EQ(Kel_Na_Time_Str_Parse(c.text), c.value) << c.text;
    EXPECT_EQ(Kel_Na_Time_Str_Parse(nullptr), 2e100);
    // Relies on the codes from seconds to days being consecutive. 5400 seconds is 90m, 1.5h or
    // 0.0625d, so the text must keep four decimals for the days to read back exactly.
    for (int code = KELC_TIME_FMT_SECONDS; code <= KELC_TIME_FMT_DAYS; code++) {
        char out[KELC_NA_TEXT_SIZE];
        EXPECT_EQ(Kel_Na_Time_Str_Parse(Kel_Na_Time_Str_Format(5400, 1e9, 1, code, out)), 5400) << out;
    }
}

// The reader accepts full month names in any case, extra spaces and single digits, and the writer
// gives one fixed form, so "  december 11 1998 " comes back as "Fri Dec 11 1998". The first and
// last cases are the two ends of the range, years 1 and 9999.
TEST(KelDates, TextsReadInUtcAndWrittenBack) {
    struct Case {
        const char *date, *time;
        long long seconds;
        const char *text;
    } cases[] = {
        {"Jan 1 1970", "00:00:00", 0, "00:00:00 Thu Jan 1 1970"},
        {"Dec 31 1998", "23:00:00", 915145200, "23:00:00 Thu Dec 31 1998"},
        {"  december 11 1998 ", " 0:0:5 ", 913334405, "00:00:05 Fri Dec 11 1998"},
        {"Feb 29 2000", "12:30:15", 951827415, "12:30:15 Tue Feb 29 2000"},
        {"Dec 31 1969", "23:59:59", -1, "23:59:59 Wed Dec 31 1969"},
        {"Jan 1 1", "00:00:00", -62135596800LL, "00:00:00 Mon Jan 1 1"},
        {"Dec 31 9999", "23:59:59", 253402300799LL, "23:59:59 Fri Dec 31 9999"},
    };
    for (const Case &c : cases) {
        // -1 is a valid count, the second before 1970, so success can be told only by the return
        // value and never by the number.
        long long n = 42;
        EXPECT_EQ(Kel_Date_From_Strings(c.date, c.time, &n), 1) << c.date;
        EXPECT_EQ(n, c.seconds) << c.date;
        char out[KELC_DATE_TEXT_SIZE];
        EXPECT_EQ(Kel_Date_To_Str(n, out), 1);
        EXPECT_STREQ(out, c.text);
    }
}

// Covers days a month does not have, years outside 1 to 9999, a month name cut at neither its
// short nor its full form, trailing text, and fields out of range. A second of 60 is refused too,
// so leap seconds cannot be given.
TEST(KelDates, RefusedTextsLeaveTheCountAlone) {
    struct Case {
        const char *date, *time;
    } cases[] = {
        {"unspecified", "00:00:00"}, {"Feb 29 1999", "00:00:00"}, {"Feb 30 2000", "00:00:00"},
        {"Apr 31 2000", "00:00:00"}, {"Jan 0 2000", "00:00:00"},  {"Jan 1 0", "00:00:00"},
        {"Jan 1 10000", "00:00:00"}, {"Janu 1 2000", "00:00:00"}, {"Jan 1 2000 x", "00:00:00"},
        {"Jan 1 2000", "24:00:00"},  {"Jan 1 2000", "23:60:00"},  {"Jan 1 2000", "23:59:60"},
        {"Jan 1 2000", "12:00"},     {"Jan 1 2000", "12:00:00x"}, {"Jan 1 2000", "-1:00:00"},
        {"Jan 1 2000", ""},          {"", "00:00:00"},
    };
    for (const Case &c : cases) {
        long long n = 42;
        EXPECT_EQ(Kel_Date_From_Strings(c.date, c.time, &n), -1) << c.date << " / " << c.time;
        // Nothing may be written before both texts have been checked; a good date with a bad time
        // must leave the old count.
        EXPECT_EQ(n, 42);
    }
    EXPECT_EQ(Kel_Date_From_Strings(nullptr, "00:00:00", nullptr), -1);
    char out[KELC_DATE_TEXT_SIZE] = "x";
    EXPECT_EQ(Kel_Date_To_Str(253402300800LL, out), -1); // the first second of year 10000
    // A refused count empties the text, so the old content cannot be taken for a date.
    EXPECT_STREQ(out, "");
    EXPECT_EQ(Kel_Date_To_Str(-62135596801LL, out), -1);
}

// The box is given as its low corner, then its high corner. Only crossings with the border count,
// so a segment wholly inside gives 0 just like one that misses; a caller has to tell those two
// apart itself. Two crossings come in the direction of the segment, and a corner that is touched
// counts once although it lies on two sides.
TEST(KelGeometry, SegmentCrossingsOfABox) {
    const double box[4] = {0, 0, 10, 10};
    struct Case {
        double seg[4];
        int count;
        double p1[2], p2[2];
    } cases[] = {
        {{-5, 5, 15, 5}, 2, {0, 5}, {10, 5}},     // through
        {{15, 5, -5, 5}, 2, {10, 5}, {0, 5}},     // through, in the segment's order
        {{5, 5, 20, 5}, 1, {10, 5}, {}},          // from inside out
        {{-10, 5, 5, 5}, 1, {0, 5}, {}},          // from outside in
        {{2, 2, 8, 8}, 0, {}, {}},                // wholly inside
        {{-5, -5, -1, 20}, 0, {}, {}},            // missing
        {{-5, 15, 15, -5}, 2, {0, 10}, {10, 0}},  // along the diagonal, corner to corner
        {{-5, 5, 5, -5}, 1, {0, 0}, {}},          // touching the corner (0, 0)
        {{5, 20, 5, -1e6}, 2, {5, 10}, {5, 0}},   // far beyond: through top and bottom
        {{5, 5, INFINITY, 5}, 0, {}, {}},         // not finite: none
        {{NAN, 5, 20, 5}, 0, {}, {}},
    };
    for (const Case &c : cases) {
        double p1[2] = {-1, -1}, p2[2] = {-1, -1};
        int n = -1;
        // The count comes back twice, as the result and through the last argument, and the two
        // must agree.
        EXPECT_EQ(Kel_Na_Line_Box_Intersect(box, c.seg, p1, p2, &n), c.count);
        EXPECT_EQ(n, c.count);
        if (c.count >= 1) {
            // A crossing on a very long segment, such as the one down to -1e6, is subject to
            // rounding, hence a tolerance instead of equality.
            EXPECT_NEAR(p1[0], c.p1[0], 1e-9) << c.seg[0] << "," << c.seg[1];
            EXPECT_NEAR(p1[1], c.p1[1], 1e-9) << c.seg[0] << "," << c.seg[1];
        }
        if (c.count == 2) {
            EXPECT_NEAR(p2[0], c.p2[0], 1e-9);
            EXPECT_NEAR(p2[1], c.p2[1], 1e-9);
        }
        if (c.count < 2) {
            EXPECT_EQ(p2[0], -1); // left alone
        }
    }
}

// Segments on one line have no single crossing, so the answer is the first shared point going
// along a: for 0 to 10 against 3 to 20 it is 3, and against -3 to 2 it is the start of a, 0.
// Parallel segments apart give no hit, ends that touch do, and a segment of no length is treated
// as a point.
TEST(KelGeometry, SegmentsMeetingOrNot) {
    struct Case {
        double a[4], b[4];
        int hit;
        double x, y;
    } cases[] = {
        {{0, 0, 10, 10}, {0, 10, 10, 0}, 1, 5, 5},
        {{0, 0, 10, 0}, {5, -1, 5, 1}, 1, 5, 0},
        {{0, 0, 10, 0}, {11, -1, 11, 1}, 0, 0, 0},   // beyond the end
        {{0, 5, 10, 5}, {0, 4, 10, 4}, 0, 0, 0},     // parallel
        {{0, 5, 10, 5}, {3, 5, 20, 5}, 1, 3, 5},     // one line, overlapping
        {{0, 5, 10, 5}, {-3, 5, 2, 5}, 1, 0, 5},     // overlap starts at a's start
        {{0, 5, 10, 5}, {11, 5, 20, 5}, 0, 0, 0},    // one line, apart
        {{0, 0, 10, 0}, {10, 0, 10, 5}, 1, 10, 0},   // touching at an end
        {{3, 3, 3, 3}, {0, 0, 6, 6}, 1, 3, 3},       // a point on b
        {{3, 4, 3, 4}, {0, 0, 6, 6}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        double x = -1, y = -1;
        EXPECT_EQ(Kel_Na_Line_Segment_Intersect(c.a, c.b, &x, &y), c.hit) << c.a[0] << c.b[0];
        if (c.hit) {
            EXPECT_DOUBLE_EQ(x, c.x);
            EXPECT_DOUBLE_EQ(y, c.y);
        } else {
            // Without a hit the output keeps its old value, so callers must look at the result
            // first.
            EXPECT_EQ(x, -1);
        }
    }
}

TEST(KelRound, TowardMinusInfinity) {
    // The negative values matter: -0.5 goes to -1, where a cast to int would give 0, and -3.0 is
    // whole already and stays.
    struct Case {
        double v, r;
    } cases[] = {{4.0, 4}, {4.2, 4}, {4.999, 4}, {-0.5, -1}, {-3.0, -3}, {0.0, 0}};
    for (const Case &c : cases) EXPECT_EQ(Kel_Round_Double_Inf(c.v), c.r) << c.v;
}

/* Student t intervals: mean -+ t sqrt(variance / n), t two-sided with
** n - 1 degrees of freedom (the published tables). */
TEST(KelConfidence, StudentBoundsAtEachLevel) {
    struct Case {
        int count;
        double mean, variance;
        double t[KELC_CONFIDENCE_LEVELS];
    } cases[] = {
        {2, 0, 2, {3.077683537, 6.313751515, 12.706204736, 31.820515954, 63.656741163}},
        {3, 10, 3, {1.885618083, 2.919985580, 4.302652730, 6.964556734, 9.924843201}},
        {11, -5, 11, {1.372183641, 1.812461123, 2.228138852, 2.763769458, 3.169272673}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        double b[2 * KELC_CONFIDENCE_LEVELS];
        ASSERT_EQ(Kel_Na_Confidence_Intvls(c.count, c.mean, c.variance, b), 1);
        const double spread = std::sqrt(c.variance / c.count);
        for (int k = 0; k < KELC_CONFIDENCE_LEVELS; k++) {
            // Bounds are stored in pairs by level: the low one at 2k and the high one at 2k + 1,
            // so the array needs twice the number of levels.
            EXPECT_NEAR(b[2 * k], c.mean - c.t[k] * spread, 1e-6) << k;
            EXPECT_NEAR(b[2 * k + 1], c.mean + c.t[k] * spread, 1e-6) << k;
        }
    }
}

// No interval is marked by a low bound of 0 and a high one of -1, which gives the width -1 that no
// real interval can have. The first case has a spread of sqrt(1 / 2), so its width is about 17.97.
// Rounding can push a variance that should be 0 slightly below it, so -1e-18 gives an interval of
// no width instead of a failure.
TEST(KelConfidence, FewValuesOrBadInputGiveNoInterval) {
    struct Case {
        const char *what;
        int count;
        double mean, variance;
        int result;
        double width;
    } cases[] = {
        {"two values: the least that has one", 2, 1, 1, 1, 2 * 12.706204736 * std::sqrt(0.5)},
        {"one value", 1, 1, 1, -1, -1},
        {"none", 0, 0, 0, -1, -1},
        {"a negative variance counts as 0", 3, 1, -1e-18, 1, 0},
        {"a mean that is no number", 3, NAN, 1, -1, -1},
        {"an infinite variance", 3, 1, INFINITY, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        double b[2 * KELC_CONFIDENCE_LEVELS];
        EXPECT_EQ(Kel_Na_Confidence_Intvls(c.count, c.mean, c.variance, b), c.result);
        EXPECT_NEAR(b[5] - b[4], c.width, 1e-6); /* the 95 % pair */
        if (c.result == -1)
            for (int k = 0; k < KELC_CONFIDENCE_LEVELS; k++) {
                EXPECT_EQ(b[2 * k], 0);
                EXPECT_EQ(b[2 * k + 1], -1);
            }
    }
    EXPECT_EQ(Kel_Na_Confidence_Intvls(3, 0, 1, nullptr), -1);
}

/* A column's format writes each of its values in at most 14 characters
** and shows small values with three significant digits. */
TEST(KelNaFormat, AColumnFormatFitsEveryValueInFourteenCharacters) {
    struct Case {
        std::vector<double> values;
        int id, fd;
        std::vector<const char *> texts;
    };
    // The sign and the point count towards the 14: 999999999999.0 takes 12 + 1 + 1 and just fits,
    // while the negative one has 13 before the point and loses its decimals. 1e12 has 13 digits
    // and no room for a decimal, so the whole column goes over to the exponent form. Small values
    // set the decimals: 0.001234 needs 5 to show 0.00123, but 1e-9 stops at the limit of 6.
    const Case cases[] = {
        {{}, 1, 2, {}},
        {{1.5, 20.25}, 2, 2, {"1.50", "20.25"}},
        {{-3, 0.5}, 2, 3, {"-3.000", "0.500"}},
        {{0.001234, 1}, 1, 5, {"0.00123", "1.00000"}},
        {{1e-9, 2}, 1, 6, {"0.000000", "2.000000"}},
        {{0, 0}, 1, 2, {"0.00", "0.00"}},
        {{999999999999.0, 1}, 12, 1, {"999999999999.0", "1.0"}},
        {{-999999999999.0}, 13, 0, {"-999999999999"}},
        {{1e12, 1}, 0, 6, {"1.000000e+12", "1.000000e+00"}},
        {{-2.5e30}, 0, 6, {"-2.500000e+30"}},
        {{1e100, 3.0 * 1.0e100, 7}, 1, 2, {"7.00"}}, /* special values are passed over */
    };
    for (const Case &c : cases) {
        KelT_Na_Format_State *st = Kel_Na_Format_State_Create();
        ASSERT_NE(st, nullptr);
        // The state sees every value before a format is asked for, because one value can change
        // the format of the whole column.
        for (double v : c.values) Kel_Na_Format_State_Update(st, v);
        int id = -1, fd = -1;
        EXPECT_EQ(Kel_Na_Format_Recommend(st, 2, 2, 0, &id, &fd), 1);
        EXPECT_EQ(id, c.id) << c.values.size();
        EXPECT_EQ(fd, c.fd) << c.values.size();
        std::vector<std::string> texts;
        for (double v : c.values) {
            // Special values would be written by name, and they took no part in choosing the
            // format.
            if (v >= 1e99) continue;
            char out[KELC_NA_TEXT_SIZE];
            Kel_Na_Double_To_String(v, id, fd, 0, 1, 1, out);
            EXPECT_LE(std::string(out).size(), size_t(KELC_NA_FORMAT_WIDTH)) << out;
            texts.push_back(out);
        }
        EXPECT_EQ(texts, std::vector<std::string>(c.texts.begin(), c.texts.end()));
        Kel_Na_Format_State_Destroy(st);
    }
    int id = 5, fd = 5;
    EXPECT_EQ(Kel_Na_Format_Recommend(nullptr, 2, 2, 0, &id, &fd), -1);
    // Even on failure both outputs are set, to the exponent form with 6 decimals, which can write
    // any ordinary number.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(fd, 6);
    Kel_Na_Format_State_Update(nullptr, 1.0);
    Kel_Na_Format_State_Destroy(nullptr);
}

} // namespace
