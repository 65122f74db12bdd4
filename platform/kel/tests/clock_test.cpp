/* The wall clock, its texts and the host name. */
#include <gtest/gtest.h>

#include <string.h>
#include <unistd.h>

#include "kel.h"

namespace {

class KelClock : public ::testing::Test {
protected:
    void TearDown() override {
        KelX_Clock_Fail_Set(0);
        KelX_Clock_Release();
        KelX_Host_Name_Set(nullptr);
    }
};

TEST_F(KelClock, FixedClockStepsOnEveryRead) {
    KelX_Clock_Set(915145200, 7); /* 23:00:00 Thu Dec 31 1998 */
    const char *text = Kel_Time_String();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "23:00:00 Thu Dec 31 1998");
    long long now = 0;
    EXPECT_EQ(Kel_Date_Current_Get(&now), 1);
    EXPECT_EQ(now, 915145207) << "the text's read moved the clock on by its step";
    EXPECT_STREQ(Kel_Time_String(), "23:00:14 Thu Dec 31 1998");
    KelX_Clock_Release();
    EXPECT_EQ(Kel_Date_Current_Get(&now), 1);
    EXPECT_GT(now, 1700000000LL) << "the system's clock again";
}

TEST_F(KelClock, FailingClockGivesNoTextAndDateZero) {
    KelX_Clock_Set(1000, 0);
    KelX_Clock_Fail_Set(1);
    EXPECT_EQ(Kel_Time_String(), nullptr);
    long long now = 55;
    EXPECT_EQ(Kel_Date_Current_Get(&now), -1);
    EXPECT_EQ(now, 0);
    EXPECT_EQ(Kel_Date_Current_Get(nullptr), -1);
    KelX_Clock_Fail_Set(0);
    EXPECT_EQ(Kel_Date_Current_Get(&now), 1);
    EXPECT_EQ(now, 1000);
}

TEST_F(KelClock, LengthsInWords) {
    const struct {
        long long seconds;
        const char *text;
    } cases[] = {
        {0, "0 seconds"},
        {1, "1 second"},
        {59, "59 seconds"},
        {60, "1 minute"},
        {61, "1 minute and 1 second"},
        {3600 + 120 + 1, "1 hour, 2 minutes and 1 second"},
        {86400, "1 day"},
        {2 * 86400 + 3 * 3600, "2 days and 3 hours"},
        {86400 + 1, "1 day and 1 second"},
    };
    for (const auto &c : cases) {
        char out[80];
        EXPECT_EQ(Kel_Date_Time_Length_To_English_Convert(c.seconds, out, sizeof out), 1);
        EXPECT_STREQ(out, c.text) << c.seconds;
    }
}

TEST_F(KelClock, LengthRefusals) {
    char out[16] = "x";
    EXPECT_EQ(Kel_Date_Time_Length_To_English_Convert(-1, out, sizeof out), -1);
    EXPECT_STREQ(out, "");
    /* "1 minute and 1 second" needs 22 bytes with its end */
    char small[21] = "x";
    EXPECT_EQ(Kel_Date_Time_Length_To_English_Convert(61, small, sizeof small), -1);
    EXPECT_STREQ(small, "");
    char exact[22];
    EXPECT_EQ(Kel_Date_Time_Length_To_English_Convert(61, exact, sizeof exact), 1);
    EXPECT_EQ(Kel_Date_Time_Length_To_English_Convert(61, nullptr, 10), -1);
    EXPECT_EQ(Kel_Date_Time_Length_To_English_Convert(61, exact, 0), -1);
}

TEST_F(KelClock, HostNameIsTheSystemsUnlessSet) {
    char system[256] = "";
    ASSERT_EQ(gethostname(system, sizeof system - 1), 0);
    ASSERT_NE(Kel_Host_Name(), nullptr);
    EXPECT_STREQ(Kel_Host_Name(), system);
    KelX_Host_Name_Set("netview-host");
    EXPECT_STREQ(Kel_Host_Name(), "netview-host");
    KelX_Host_Name_Set(nullptr);
    EXPECT_STREQ(Kel_Host_Name(), system);
}

} // namespace
