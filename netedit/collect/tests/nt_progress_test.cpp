/*
** The progress of long model operations: what the toolkit's progress bar
** shows while the model utilities call a registered model's procedure,
** and what registering and destroying leave in the model.
*/
#include <gtest/gtest.h>

#include "hux_driver.h"
#include "nt_int.h"

namespace drv = hux::driver;

namespace {

class NtProgress : public ::testing::Test {
protected:
    void SetUp() override { drv::reset(); }
    NtT_Model model_{};
};

TEST_F(NtProgress, ProcedureStartsAdvancesAndEndsTheBar) {
    nt_progress_register(&model_, "Preparing For Apply");
    ASSERT_NE(model_.progress_proc, nullptr);
    model_.progress_proc(model_.progress_data, 0); /* a total of 0 still starts */
    model_.progress_proc(model_.progress_data, -1);
    model_.progress_proc(model_.progress_data, -7); /* any other negative: one step */
    model_.progress_proc(model_.progress_data, -2);
    auto bars = drv::progress_bars();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].title, "Preparing For Apply");
    EXPECT_EQ(bars[0].total, 0);
    EXPECT_EQ(bars[0].advances, (std::vector<int>{1, 1}));
    EXPECT_TRUE(bars[0].ended);
    nt_progress_destroy(&model_);
}

TEST_F(NtProgress, RegisteringAgainReplacesTheTitleWithACopy) {
    std::string title = "Obtaining Statistics";
    nt_progress_register(&model_, title.c_str());
    title = "changed by the caller";
    nt_progress_register(&model_, "Preparing For Logical Selection");
    model_.progress_proc(model_.progress_data, 3);
    EXPECT_EQ(drv::progress_bars().back().title, "Preparing For Logical Selection");
    nt_progress_destroy(&model_);
}

TEST_F(NtProgress, DestroyEndsTheBarOnlyWhenAProcedureIsRegistered) {
    nt_progress_destroy(&model_); /* never registered: nothing */
    EXPECT_EQ(model_.progress_proc, nullptr);
    EXPECT_TRUE(drv::log().empty());

    nt_progress_register(&model_, "t");
    Hux_Progress_Bar_Start("other", 2); /* a bar the operation never started */
    nt_progress_destroy(&model_);
    EXPECT_TRUE(drv::progress_bars().back().ended);
    EXPECT_EQ(model_.progress_proc, nullptr);
    EXPECT_EQ(model_.progress_data, nullptr);
}

TEST_F(NtProgress, NullModelIsIgnored) {
    nt_progress_register(nullptr, "t");
    nt_progress_destroy(nullptr);
    EXPECT_TRUE(drv::progress_bars().empty());
}

} // namespace
