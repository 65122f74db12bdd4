// The chooser of strings: rows chosen and unchosen by clicks, the chosen
// strings handed over in the order offered after Yes, nothing after No or
// when it goes with the dialog it depends on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"

namespace drv = hux::driver;

namespace {

// Each test opens the chooser through the fixture, drives it with simulated clicks and button
// presses, then checks the output list and how often each answer callback ran. The callbacks get
// the fixture's counters back through their untyped context pointer, so both must cast it to the
// type passed in open().
struct Answers {
    int yes = 0, no = 0;
};
void on_yes(void *c) { static_cast<Answers *>(c)->yes++; }
void on_no(void *c) { static_cast<Answers *>(c)->no++; }

std::vector<std::string> lines(const KelT_Textlist *t) {
    std::vector<std::string> out;
    for (int i = 0; i < Kel_Textlist_Count(t); i++) out.emplace_back(Kel_Textlist_Line_Get(t, i));
    return out;
}

class HuxChooser : public ::testing::Test {
  protected:
    void SetUp() override {
        drv::reset();
        for (const char *s : {"alpha", "beta", "gamma"}) Kel_Textlist_Append(strings, s);
    }
    void TearDown() override {
        // Reset runs while both lists still exist, since a test may end with a chooser that was
        // given them.
        drv::reset();
        Kel_Textlist_Destroy(strings);
        Kel_Textlist_Destroy(chosen);
    }
    HuxT_Dbox *open() {
        return Hux_Chooser_Strings_Open({10, 10}, "Pick", "Files", "Import?", "Yes", "No", strings,
                                        chosen, on_yes, on_no, &answers);
    }
    // The test framework builds a new fixture for each test, so the output list starts empty and
    // the counters at zero.
    KelT_Textlist *strings = Kel_Textlist_Create();
    KelT_Textlist *chosen = Kel_Textlist_Create();
    Answers answers;
};

TEST_F(HuxChooser, YesHandsOverTheChosenRowsInTheOrderOffered) {
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    // Row -1 is the header.
    EXPECT_EQ(drv::cell_text(d, "t_strings", -1, 0), "Files");
    EXPECT_EQ(Hux_Ctl_Label_Get(drv::control(d, "l_question")), std::string("Import?"));
    // Clicked as gamma, beta, alpha, then beta again: alpha and gamma remain, and come out in list
    // order although gamma was clicked first.
    ASSERT_TRUE(drv::click_cell(d, "t_strings", 2, 0));
    ASSERT_TRUE(drv::click_cell(d, "t_strings", 1, 0));
    ASSERT_TRUE(drv::click_cell(d, "t_strings", 0, 0));
    ASSERT_TRUE(drv::click_cell(d, "t_strings", 1, 0)); /* unchosen again */
    // Column 1 shows the mark, even though the clicks landed in column 0.
    EXPECT_EQ(drv::cell_text(d, "t_strings", 0, 1), "x");
    EXPECT_EQ(drv::cell_text(d, "t_strings", 1, 1), "");
    ASSERT_TRUE(drv::press_button(d, "b_yes"));
    EXPECT_EQ(lines(chosen), (std::vector<std::string>{"alpha", "gamma"}));
    EXPECT_EQ(answers.yes, 1);
    EXPECT_EQ(answers.no, 0);
    EXPECT_EQ(drv::dialog("Pick"), nullptr);
}

TEST_F(HuxChooser, NoOrTheOwnerGoingHandsOverNothing) {
    HuxT_Dbox *d = open();
    ASSERT_TRUE(drv::click_cell(d, "t_strings", 0, 0));
    ASSERT_TRUE(drv::press_button(d, "b_no"));
    EXPECT_EQ(answers.no, 1);
    EXPECT_EQ(Kel_Textlist_Count(chosen), 0);

    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *owner = Hux_Dbox_Create("Owner", &r, 0, nullptr);
    d = open();
    Hux_Dbox_Depend_Register(d, owner);
    ASSERT_TRUE(drv::click_cell(d, "t_strings", 0, 0));
    Hux_Dbox_Destroy(owner);
    EXPECT_EQ(drv::dialog("Pick"), nullptr);
    EXPECT_EQ(answers.yes, 0);
    // Still 1 from the first half: destroying the owner runs neither callback.
    EXPECT_EQ(answers.no, 1);
    EXPECT_EQ(Kel_Textlist_Count(chosen), 0);
}

TEST_F(HuxChooser, AnEmptyOfferStillAsks) {
    // Only the lines go; the list itself must survive for open() and TearDown.
    Kel_Textlist_Lines_Dealloc(strings);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    // With no rows, even row 0 cannot be clicked.
    EXPECT_FALSE(drv::click_cell(d, "t_strings", 0, 0));
    ASSERT_TRUE(drv::press_button(d, "b_yes"));
    EXPECT_EQ(answers.yes, 1);
    EXPECT_EQ(Kel_Textlist_Count(chosen), 0);
}

} // namespace
