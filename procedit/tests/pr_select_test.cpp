// Tests of presses, double clicks, area selection and label moves.
#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

// The layout is shared by the tests: a and b lie 200 apart on one line, c is well away from both,
// and ab bends through (200, 30), where a press hits the transition and no state.
struct Select : Process {
    PrT_State *a = nullptr, *b = nullptr, *c = nullptr;
    PrT_Transition *ab = nullptr;
    void SetUp() override {
        Process::SetUp();
        a = place(100, 100);
        b = place(300, 100);
        c = place(500, 300);
        ab = connect({{100, 100}, {200, 30}, {300, 100}});
        ASSERT_TRUE(a && b && c && ab);
    }
};

constexpr int kToggle = QELC_STATE_TOGGLE, kExtend = QELC_STATE_EXTEND;

TEST_F(Select, APlainClickSelectsAndItsEndDeselectsTheOthers) {
    // A select_info of -2 is selected, -1 is not.
    b->select_info = -2;
    ab->select_info = -2;
    drv::click(100, 100);
    EXPECT_EQ(a->select_info, -2);
    EXPECT_EQ(b->select_info, -2); /* not until the toolkit says no double click follows */
    drv::no_double_click();
    EXPECT_EQ(a->select_info, -2);
    EXPECT_EQ(b->select_info, -1);
    EXPECT_EQ(ab->select_info, -1);
}

TEST_F(Select, APlainClickOnASelectedStateKeepsTheGroup) {
    a->select_info = -2;
    b->select_info = -2;
    // The press lands on an object that is already selected, so even the end of the click leaves
    // the others alone and the group stays together.
    drv::click(100, 100);
    drv::no_double_click();
    EXPECT_EQ(a->select_info, -2);
    EXPECT_EQ(b->select_info, -2);
}

TEST_F(Select, AToggleClickOnASelectedTransitionDeselectsItAndCannotDragIt) {
    ab->select_info = -2;
    a->select_info = -2;
    // State a is selected as well, so a drag would have something to move. The toggle has just
    // deselected the object under the pointer, and drag() returning false shows that no move was
    // started.
    drv::press(200, 30, kToggle);
    EXPECT_EQ(ab->select_info, -1);
    EXPECT_FALSE(drv::drag(40, 40));
    EXPECT_EQ(a->x, 100);
}

TEST_F(Select, DraggingATransitionWithoutSelectedEndsIsRefused) {
    drv::press(200, 30);
    // Here the drag does start, because the plain press selected ab. It is then canceled, since
    // neither end state is selected.
    EXPECT_TRUE(drv::drag(40, 40));
    EXPECT_EQ(last_message(), "No attached states selected. | Operation canceled.");
    EXPECT_EQ(a->x, 100);
}

/* The grid of state positions behind the occupied-position test follows
** a move: the old place is free, the new one taken to just under the
** radius. */
TEST_F(Select, APlacementAfterAMoveMeetsTheStatesWhereTheyAreNow) {
    HuxT_Point was = {100, 100};
    // Asking before the drag makes sure that the old place has been looked up once. The answers
    // after the move then show that the grid was updated, not first built from the new position.
    ASSERT_EQ(pr_state_pos_occupied(&was), 1); /* the grid follows the model */
    drv::press(100, 100);
    ASSERT_TRUE(drv::drag(0, 100));
    ASSERT_EQ(a->y, 200);
    drv::no_double_click();
    // State a is now at (100, 200). A point 29 away, such as (129, 200) or (100, 171), is
    // occupied, and one exactly 30 away is free. The last case is b, which did not move.
    struct Case {
        int x, y, occupied;
    } cases[] = {{100, 100, 0}, {100, 200, 1}, {129, 200, 1}, {130, 200, 0},
                 {100, 171, 1}, {100, 170, 0}, {300, 100, 1}};
    for (const Case &k : cases) {
        HuxT_Point p = {static_cast<short>(k.x), static_cast<short>(k.y)};
        EXPECT_EQ(pr_state_pos_occupied(&p), k.occupied) << k.x << ", " << k.y;
    }
    EXPECT_NE(place(100, 100), nullptr);
    EXPECT_EQ(place(100, 200), nullptr);
}

TEST_F(Select, DraggingASelectedStateMovesItAndItsTransitionEnd) {
    // The point is copied by value, since the move changes the path and a pointer into it could
    // not show the old position.
    HuxT_Point end_before = *Hux_Path_Point_N(&ab->path, 0);
    drv::press(100, 100);
    ASSERT_TRUE(drv::drag(0, 100));
    EXPECT_EQ(a->y, 200);
    EXPECT_EQ(b->y, 100);
    EXPECT_NE(Hux_Path_Point_N(&ab->path, 0)->y, end_before.y);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
    /* Onto an unselected state: refused, nothing moves. */
    drv::no_double_click();
    // The drag is given as an offset: from (100, 200) by (200, -100) it ends on (300, 100),
    // exactly where b is.
    drv::press(100, 200);
    ASSERT_TRUE(drv::drag(200, -100));
    EXPECT_EQ(last_message(),
              "One or more selected locations already occupied. | Operation canceled.");
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(a->y, 200);
}

TEST_F(Select, DoubleClickAboveTheCentreOpensEnterExecsAndElseExitExecs) {
    KelT_Textlist *enter = Kel_Textlist_Create(), *exit = Kel_Textlist_Create();
    Kel_Textlist_Append(enter, "on_enter();");
    Kel_Textlist_Append(exit, "on_exit();");
    obj_attr_set(nullptr, a->attr_obj, "Enter Execs", 0, enter);
    obj_attr_set(nullptr, a->attr_obj, "Exit Execs", 0, exit);
    Kel_Textlist_Destroy(enter);
    Kel_Textlist_Destroy(exit);
    // The centre is at y 100. Only 99 counts as above it; the centre line itself belongs to the
    // exit side.
    struct Case {
        int y;
        const char *shown;
    } cases[] = {{99, "on_enter();"}, {100, "on_exit();"}, {110, "on_exit();"}};
    for (const Case &c : cases) {
        // The reset lets each case find its own "Text" dialog and not an earlier one. Canvas and
        // environment have to be set up again after it, before the first press.
        drv::reset();
        bind_canvas();
        pr_install_env(env);
        a->select_info = -1;
        drv::press(100, c.y);
        EXPECT_EQ(a->select_info, -2);
        drv::double_click(100, c.y);
        EXPECT_EQ(a->select_info, -1) << c.y; /* the press's selection undone */
        HuxT_Dbox *text = drv::dialog("Text");
        ASSERT_NE(text, nullptr) << c.y;
        EXPECT_NE(drv::describe(text).find(c.shown), std::string::npos) << drv::describe(text);
    }
}

TEST_F(Select, AreasSelectByModifiers) {
    /* Boxes: a (80..120, 80..120), b (280..320), c (480..520, 280..320). */
    struct Case {
        const char *what;
        int x1, y1, x2, y2, mods;
        // The before values are set ahead of the drag and the last three are expected after it; b
        // starts unselected in each case.
        int before_a, before_c;
        int a, b, c;
    } cases[] = {
        {"too small", 70, 70, 78, 78, 0, -2, -1, -2, -1, -1},
        {"plain", 70, 70, 130, 130, 0, -1, -2, -2, -1, -1},
        {"nine by one", 70, 70, 79, 71, 0, -2, -2, -1, -1, -1},
        {"toggle", 70, 70, 130, 130, kToggle, -2, -2, -1, -1, -2},
        {"extend", 70, 70, 130, 130, kExtend, -1, -2, -2, -1, -2},
    };
    // An area of 8 by 8 is too small and changes nothing, while 9 by 1 is enough: it reaches no
    // box, so it clears the selection. Toggle flips a and leaves c outside the area as it was;
    // extend adds a and keeps c.
    for (const Case &k : cases) {
        a->select_info = k.before_a;
        b->select_info = -1;
        c->select_info = k.before_c;
        ab->select_info = -1;
        drv::drag_area(k.x1, k.y1, k.x2, k.y2, k.mods);
        EXPECT_EQ(a->select_info, k.a) << k.what;
        EXPECT_EQ(b->select_info, k.b) << k.what;
        EXPECT_EQ(c->select_info, k.c) << k.what;
        drv::no_double_click();
        EXPECT_EQ(Hux_State_Depth(), 0) << k.what;
    }
}

TEST_F(Select, AStateWithoutIconIsCaughtByItsSixtyBox) {
    // Without an icon the box is 60 wide around (500, 300), so 470..530 by 270..330, which the
    // area encloses with 5 to spare on each side.
    c->icon = nullptr;
    drv::drag_area(465, 265, 535, 335);
    EXPECT_EQ(c->select_info, -2);
}

TEST_F(Select, ALabelMovesToTheIntegerCentreOfThePlacedRectangle) {
    obj_attr_set_str(ab->attr_obj, "condition", 0, "DONE");
    drv::press(ab->label_x, ab->label_y);
    ASSERT_EQ(drv::input_kind(), "rect");
    // Halves are truncated: 10 + 5 / 2 is 12 and 40 + 7 / 2 is 43.
    Hux_Rect = {10, 40, 5, 7}; /* the placed rectangle, as the toolkit leaves it */
    pr_trans_label_locate();
    EXPECT_EQ(ab->label_x, 12);
    EXPECT_EQ(ab->label_y, 43);
    EXPECT_EQ(m()->saved, 0);
}

} // namespace
