/*
** Tests of the one-text date form "Jan 14 19:40:30 1992": what is written
** reads back to the same second, and anything else is refused with the
** count left alone.
*/
#include "kel.h"

#include <string>
#include <gtest/gtest.h>

namespace {

TEST(KelDateText, WrittenWithoutTheDayAndReadBack) {
    struct Case {
        long long seconds;
        const char *text;
    } cases[] = {
        {0, "Jan 1 00:00:00 1970"},
        {695418030, "Jan 14 19:40:30 1992"},
        {951827415, "Feb 29 12:30:15 2000"},
        {-1, "Dec 31 23:59:59 1969"},
        {-62135596800LL, "Jan 1 00:00:00 1"},
        {253402300799LL, "Dec 31 23:59:59 9999"},
    };
    for (const Case &c : cases) {
        char out[KELC_DATE_TEXT_SIZE] = "x";
        EXPECT_EQ(Kel_Date_To_Str_No_Day(c.seconds, out), 1);
        EXPECT_STREQ(out, c.text);
        long long n = 42;
        EXPECT_EQ(Kel_Date_From_Single_String(out, &n), 1) << out;
        EXPECT_EQ(n, c.seconds) << out;
    }
}

TEST(KelDateText, LooserSpellingsRead) {
    struct Case {
        const char *text;
        long long seconds;
    } cases[] = {
        {"  jan 14 19:40:30 1992 ", 695418030},
        {"January\t14 19:40:30 1992", 695418030},
        {"JAN 14 7:0:0 1992", 695372400},
    };
    for (const Case &c : cases) {
        long long n = 42;
        EXPECT_EQ(Kel_Date_From_Single_String(c.text, &n), 1) << c.text;
        EXPECT_EQ(n, c.seconds) << c.text;
    }
}

TEST(KelDateText, RefusedTextsLeaveTheCountAlone) {
    const std::string long_text = "Jan 14 19:40:30 1992" + std::string(40, ' ');
    const char *cases[] = {
        "yesterday",
        "",
        "Jan 14 1992",                 // no time
        "Jan 14 19:40:30",             // no year
        "Jan 14 19:40:30 1992 x",      // a fifth word
        "14 Jan 19:40:30 1992",        // day first
        "Jan 14 1992 19:40:30",        // year before the time
        "Feb 30 12:00:00 2000",        // no such day
        "Jan 14 24:00:00 1992",        // hour out of range
        "Jan 14 19:40 1992",           // time without seconds
        "Thu Jan 14 19:40:30 1992",    // the weekday form
        "19:40:30 Thu Jan 14 1992",    // Kel_Date_To_Str's form
        long_text.c_str(),
    };
    for (const char *text : cases) {
        long long n = 42;
        EXPECT_EQ(Kel_Date_From_Single_String(text, &n), -1) << '"' << text << '"';
        EXPECT_EQ(n, 42);
    }
    EXPECT_EQ(Kel_Date_From_Single_String(nullptr, nullptr), -1);
    char out[KELC_DATE_TEXT_SIZE] = "x";
    EXPECT_EQ(Kel_Date_To_Str_No_Day(253402300800LL, out), -1);
    EXPECT_STREQ(out, "");
}

} // namespace
