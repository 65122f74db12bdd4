// Capture-mode texts: what each text parses to, that format writes texts
// parse reads back the same, and the texts the grammar refuses.
#include <gtest/gtest.h>

#include <string>

#include "yarutl.h"

namespace {

// The starting values are ones parse is not expected to give, so a field still at -9 was not
// written. A reset of 7 means the text said nothing about resetting.
struct Parts {
    int mode = -9, values = -9, total = -9, bucket = -9, reset = 7;
    double seconds = -9;
};

// Returns what the parser returns, 1 for a text it takes and -1 for one it refuses.
int parse(const char *text, Parts *p) {
    return pb_cmode_parse(text, &p->mode, &p->values, &p->seconds, &p->total, &p->bucket, &p->reset);
}

TEST(CaptureModeText, PartsOfEachForm) {
    // Parts a text does not name come back as 0, except reset, which is left alone. "bucket/total
    // 300/sum_time/no reset" gives mode 2, total 300, bucket 3 and reset 0.
    struct Case {
        const char *text;
        int mode, values;
        double seconds;
        int total, bucket, reset;
    } cases[] = {
        {"normal", 0, 0, 0, 0, 0, 7},
        {"sample/every 10 values", 1, 10, 0, 0, 0, 7},
        {"sample/every 2.5 seconds", 1, 0, 2.5, 0, 0, 7},
        {"sample/total default", 1, 0, 0, PBC_CMODE_DEFAULT_TOTAL, 0, 7},
        {"bucket/total 300/sum_time/no reset", 2, 0, 0, 300, 3, 0},
        {"bucket/max value/reset", 2, 0, 0, 0, 6, 1},
        {" glitch removal ", 3, 0, 0, 0, 0, 7},
    };
    for (const Case &c : cases) {
        // Made anew per case, so no part of an earlier text can pass for this one's.
        Parts p;
        EXPECT_EQ(parse(c.text, &p), 1) << c.text;
        EXPECT_EQ(p.mode, c.mode) << c.text;
        EXPECT_EQ(p.values, c.values) << c.text;
        EXPECT_DOUBLE_EQ(p.seconds, c.seconds) << c.text;
        EXPECT_EQ(p.total, c.total) << c.text;
        EXPECT_EQ(p.bucket, c.bucket) << c.text;
        EXPECT_EQ(p.reset, c.reset) << c.text;
    }
}

TEST(CaptureModeText, TextsOutsideTheGrammarAreRefused) {
    // Among them are a fraction of a value, a part given twice, a total without its number and a
    // slash with nothing after it.
    for (const char *text : {"", "sometimes", "sample/every 3.5 values", "sample/every x seconds",
                             "sample/every 1 values/every 2 values", "bucket/sum/sum",
                             "sample/total", "normal/"}) {
        Parts p;
        EXPECT_EQ(parse(text, &p), -1) << text;
        // A refused text still sets the mode, to 0 in place of the starting -9.
        EXPECT_EQ(p.mode, 0) << text;
    }
    // Null for the text and for every result is refused as well.
    EXPECT_EQ(pb_cmode_parse(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
}

TEST(CaptureModeText, FormatReadsBackThroughParse) {
    // format takes the total as text, "40" or "default", where parse gives a number.
    struct Case {
        int mode, values;
        double seconds;
        const char *total;
        int bucket;
        const char *text;
    } cases[] = {
        {0, 0, 0, "", 0, "normal"},
        {1, 0, 0.25, "", 0, "sample/every 0.25 seconds"},
        {1, 12, 0, "", 0, "sample/every 12 values"},
        {1, 0, 0, "default", 0, "sample/total default"},
        {2, 0, 0, "40", 3, "bucket/total 40/sum_time"},
        {2, 0, 0, "", 1, "bucket/sample mean"},
        {3, 5, 0, "", 2, "glitch removal/every 5 values"}, /* the bucket mode is the bucket's */
        {9, 0, 0, "", 9, "normal"},                        /* unknown indexes */
    };
    for (const Case &c : cases) {
        char text[256];
        pb_cmode_format(text, c.mode, c.values, c.seconds, c.total, c.bucket);
        EXPECT_STREQ(text, c.text);
        Parts p;
        ASSERT_EQ(parse(text, &p), 1) << text;
        // Mode, total and bucket are not compared: the unknown mode 9 is written as "normal",
        // which reads as 0, and glitch removal drops its bucket of 2. The expected text covers
        // them.
        EXPECT_EQ(p.values, c.values) << text;
        EXPECT_DOUBLE_EQ(p.seconds, c.seconds) << text;
    }
    // The constant that "total default" parses to is told apart from an ordinary total such as
    // 100.
    EXPECT_TRUE(pb_cmode_default_total(PBC_CMODE_DEFAULT_TOTAL));
    EXPECT_FALSE(pb_cmode_default_total(100));
}

} // namespace
