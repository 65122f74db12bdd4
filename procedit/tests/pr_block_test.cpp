// Tests of the code block pads, the name list editors, the model and
// simulation attribute dialogs and the hit tests.
#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

using Blocks = Process;

// Pads are looked up by title like any dialog; the result is null when none with that title is
// open, which the closing test relies on.
HuxT_Dbox *open_pad(const char *title) { return drv::dialog(title); }

TEST_F(Blocks, ASecondOpeningOfAPadIsRefusedAndCancelKeepsTheText) {
    Kel_Textlist_Append(m()->hb_area.text, "old line");
    pr_hb_open();
    HuxT_Dbox *pad = open_pad("header block");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(m()->hb_area.visible, 1);
    EXPECT_NE(m()->hb_area.pad_index, -1);
    // The refusal must leave the open pad as it is, hence the look at its lines after the message.
    pr_hb_open();
    EXPECT_EQ(last_message(), "An editing pad for 'header block' is already open");
    EXPECT_EQ(drv::pad_lines(pad), std::vector<std::string>{"old line"});
    drv::set_pad_lines(pad, {"typed"});
    // Closing without saving drops the typed line: the block keeps its old text and the model
    // still counts as saved.
    ASSERT_TRUE(drv::pad_close(pad));
    EXPECT_EQ(m()->hb_area.visible, 0);
    EXPECT_EQ(m()->hb_area.pad_index, -1);
    EXPECT_EQ(tk::lines(m()->hb_area.text), std::vector<std::string>{"old line"});
    EXPECT_EQ(m()->saved, 1);
    pr_hb_open(); /* it opens again */
    EXPECT_EQ(m()->hb_area.visible, 1);
}

TEST_F(Blocks, AcceptKeepsTheTextTheMovedBoundsAndTheScrollPosition) {
    pr_fb_open();
    HuxT_Dbox *pad = open_pad("function block");
    ASSERT_NE(pad, nullptr);
    drv::set_pad_lines(pad, {"int f(void);", "int g(void);"});
    // The box is given as left, top, right, bottom, so bounds[0] is the left edge, 10, and
    // bounds[3] the bottom one, 220.
    drv::move_pad(pad, HuxT_Bbox{10, 20, 310, 220});
    drv::scroll_pad(pad, 1);
    ASSERT_TRUE(drv::pad_save(pad));
    EXPECT_EQ(tk::lines(m()->fb_area.text), (std::vector<std::string>{"int f(void);", "int g(void);"}));
    EXPECT_EQ(m()->fb_area.bounds[0], 10);
    EXPECT_EQ(m()->fb_area.bounds[3], 220);
    EXPECT_EQ(m()->fb_area.line_num, 1);
    EXPECT_EQ(m()->fb_area.visible, 0);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Blocks, APadTooLargeToShowIsAskedForAtHalfSizeNextTime) {
    int r[4] = {50, 50, 450, 350}; /* 400 x 300 */
    memcpy(m()->db_area.bounds, r, sizeof r);
    // The limit of 300 x 200 lies between the full size, 400 x 300, and half of it, 200 x 150. The
    // first opening therefore fails and the second succeeds.
    drv::set_pad_limit(300, 200);
    pr_db_open();
    EXPECT_EQ(m()->db_area.visible, 0);
    EXPECT_EQ(m()->db_area.bounds[0], 50);
    EXPECT_EQ(m()->db_area.bounds[1], 50);
    // Only the far corner moves: 50 + 200 is 250 and 50 + 150 is 200.
    EXPECT_EQ(m()->db_area.bounds[2], 250); /* 200 x 150 from the same corner */
    EXPECT_EQ(m()->db_area.bounds[3], 200);
    pr_db_open();
    EXPECT_EQ(m()->db_area.visible, 1);
}

/* With another process window current, accepting the first window's pad
** marks the first model changed (else its quit would lose the edit). */
TEST_F(Blocks, APadMarksTheModelThatOwnsItsBlockNotTheCurrentOne) {
    pr_tb_open();
    HuxT_Dbox *pad = open_pad("termination block");
    ASSERT_NE(pad, nullptr);
    PrT_Env_State *other = pr_alloc_env();
    ASSERT_NE(other, nullptr);
    // The new environment is installed before pr_init_env, which takes no argument, and it stays
    // current while the first window's pad is saved.
    pr_install_env(other);
    pr_init_env();
    drv::set_pad_lines(pad, {"done();"});
    ASSERT_TRUE(drv::pad_save(pad));
    EXPECT_EQ(env->model->saved, 0);
    EXPECT_EQ(env->model->backed_up, 0);
    EXPECT_EQ(tk::lines(env->model->tb_area.text), std::vector<std::string>{"done();"});
    // The current model must stay saved; a pad that marked whichever model is current would fail
    // here.
    EXPECT_EQ(other->model->saved, 1);
    pr_close(other);
    pr_install_env(env);
}

/* The model and simulation attribute dialogs store into, clear the flag
** of and mark the model they were opened on, whichever window is current
** when they close. */
TEST_F(Blocks, AttributeDialogsActOnTheModelTheyWereOpenedOn) {
    // Each row is one dialog closed by one button. The member pointer names the open flag to
    // watch, and changed tells whether that button should leave the model unsaved.
    struct Case {
        void (*open)(void);
        const char *title, *button;
        int PrT_Model::*flag;
        bool changed;
        const char *again;
    } cases[] = {
        {pr_attrs_open, "Model Attributes", "b_ok", &PrT_Model::model_attrs_open, true,
         "The model attr. dialog box is already open"},
        {pr_attrs_open, "Model Attributes", "b_cancel", &PrT_Model::model_attrs_open, false,
         "The model attr. dialog box is already open"},
        {pr_sim_attrs_open, "Simulation Attributes", "b_ok", &PrT_Model::sim_attrs_open, true,
         "The sim attr. dialog box is already open"},
        {pr_sim_attrs_open, "Simulation Attributes", "b_cancel", &PrT_Model::sim_attrs_open,
         false, "The sim attr. dialog box is already open"},
    };
    for (const Case &c : cases) {
        // The pass before left its second window current and may have marked the model changed, so
        // both are set back before the dialog opens.
        pr_install_env(env);
        env->model->saved = env->model->backed_up = 1;
        c.open();
        ASSERT_NE(drv::dialog(c.title), nullptr) << c.title;
        EXPECT_EQ(env->model->*c.flag, 1);
        // The second opening must only give the message; the flag is already 1.
        c.open();
        EXPECT_EQ(last_message(), c.again);
        PrT_Env_State *other = pr_alloc_env();
        ASSERT_NE(other, nullptr);
        pr_install_env(other);
        pr_init_env();
        ASSERT_TRUE(drv::press_button(c.title, c.button));
        EXPECT_EQ(env->model->*c.flag, 0) << c.button;
        EXPECT_EQ(env->model->saved, c.changed ? 0 : 1) << c.title << c.button;
        EXPECT_EQ(other->model->saved, 1) << c.title << c.button;
        // The other model's flag was never set. This checks that the second window shows no open
        // dialog of its own.
        EXPECT_EQ(other->model->*c.flag, 0);
        pr_close(other);
    }
    pr_install_env(env);
}

TEST_F(Blocks, ClosingAWindowClosesItsPadsAndDialogs) {
    pr_hb_open();
    pr_attrs_open();
    ASSERT_NE(drv::dialog("Model Attributes"), nullptr);
    pr_close(env);
    // The environment has just been closed, so the fixture's pointer to it is dropped and must not
    // be used again.
    env = nullptr;
    EXPECT_EQ(drv::dialog("Model Attributes"), nullptr);
    EXPECT_EQ(open_pad("header block"), nullptr);
}

TEST_F(Blocks, TheExternalFileListMarksTheModelChangedAtOnce) {
    // No edit is made in the list: opening it is enough to mark the model.
    pr_edit_ext_fs();
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
}

TEST_F(Blocks, AStateIsHitWithinThirtyAndTheEarlierOfTwoWins) {
    PrT_State *a = place(100, 100), *b = place(130, 100);
    ASSERT_TRUE(a && b);
    // The states stand 30 apart. A point 29 below the first hits it and one 30 below misses, so
    // the limit itself is outside. At x 115 both are 15 away and the first placed wins; at 150
    // only the second is near, 20 away; at 160 it is 30 away and missed. The points all lie
    // straight below or beside a state, so nothing is tested on a diagonal.
    struct Case {
        int x, y;
        PrT_State *hit;
    } cases[] = {{100, 129, a}, {100, 130, nullptr}, {115, 100, a}, {150, 100, b},
                 {160, 100, nullptr}};
    for (const Case &c : cases) {
        HuxT_Point p = {(short)c.x, (short)c.y};
        EXPECT_EQ(pr_state_find(m(), &p), c.hit) << c.x << "," << c.y;
    }
    b->icon = nullptr; /* never hit without an icon */
    // The same point hit this state in the table above, so the miss can only come from the icon.
    HuxT_Point p = {150, 100};
    EXPECT_EQ(pr_state_find(m(), &p), nullptr);
}

} // namespace
