/*
** Tests of the function stack: the guard balances on every return, and an
** unbalanced stack prints the right error and ends the program.
*/
#include "kel.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The hook only records the status, so control returns to the test after an error that would
// otherwise end the program.
int end_status = -1;
int end_calls = 0;
void end_hook(int status) {
    end_status = status;
    end_calls++;
}

class KelFstack : public ::testing::Test {
protected:
    void SetUp() override {
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_End_Hook_Set(end_hook);
        end_status = -1;
        end_calls = 0;
        depth0 = KelI_Fstack_Depth;
    }
    void TearDown() override {
        KelX_End_Hook_Set(nullptr);
        KelX_Error_Echo_Set(1);
        // Put back by hand, since a test may leave the depth off balance and the counter outlives
        // the fixture.
        KelI_Fstack_Depth = depth0;
    }
    int depth0 = 0;
};

int inner(int n) {
    KEL_FN("inner");
    if (n == 0) return 0; /* early return */
    EXPECT_STREQ(Kel_Fstack_Name(0), "inner");
    return n;
}

int outer(int n) {
    KEL_FN("outer");
    // outer(2) takes the early return of inner(0) and gives 0 + 1; outer(1) gives inner(1), also
    // 1.
    if (n > 1) return inner(0) + 1;
    EXPECT_STREQ(Kel_Fstack_Name(0), "outer");
    return inner(n);
}

TEST_F(KelFstack, GuardBalancesOnEveryReturn) {
    EXPECT_EQ(outer(2), 1);
    EXPECT_EQ(outer(1), 1);
    EXPECT_EQ(KelI_Fstack_Depth, depth0);
    EXPECT_EQ(KelX_Error_Count(), 0);
    EXPECT_EQ(end_calls, 0);
}

/* A function that enters a frame and forgets to leave it. */
void leaky() {
    static const KelT_Fstack_Info info = {"leaky", ""};
    static int calls = 0;
    // Both objects are static so that their addresses stay valid while the frame remains entered
    // after the return.
    Kel_Fstack_Enter(&info, &calls, __LINE__);
}

void caller_of_leaky() {
    KEL_FN("caller_of_leaky");
    leaky();
}

// The caller enters at depth0 + 1 and leaky leaves depth0 + 2, so the caller's guard finds one
// frame too many as it returns.
TEST_F(KelFstack, DeeperFrameLeftOverIsReportedByName) {
    caller_of_leaky();
    ASSERT_EQ(end_calls, 1);
    EXPECT_EQ(end_status, 1);
    ASSERT_EQ(KelX_Error_Count(), 1);
    EXPECT_EQ(std::string(KelX_Error_Text(0)),
              std::string(KelS_Fstack_Std_Err_String) + " | leaky");
    EXPECT_EQ(KelI_Fstack_Depth, depth0);
}

void unwinder() {
    KEL_FN("unwinder");
    KelI_Fstack_Depth--; /* something popped our frame */
}

TEST_F(KelFstack, ShallowerStackIsAbnormalUnwinding) {
    unwinder();
    ASSERT_EQ(end_calls, 1);
    ASSERT_EQ(KelX_Error_Count(), 1);
    EXPECT_STREQ(KelX_Error_Text(0), KelS_Fstack_Abnml_Err_String);
}

void recurse(int n) {
    KEL_FN("recurse");
    if (n > 0) recurse(n - 1);
}

TEST_F(KelFstack, DepthBeyondTheRecordsWrapsAround) {
    // recurse(n) holds n + 1 frames at its deepest, so this goes 11 beyond the size.
    recurse(KELC_FSTACK_SIZE + 10);
    EXPECT_EQ(KelI_Fstack_Depth, depth0);
    EXPECT_EQ(end_calls, 0);
}

} // namespace
