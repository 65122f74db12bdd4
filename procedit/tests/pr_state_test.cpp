// Tests of placing states, the initial state, default names, drawing
// transitions and the attribute dialog of the object under the pointer.
#include <math.h>

#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

using States = Process;

TEST_F(States, TheFirstStateIsInitialAndNamesCarryTheNextIdWithRepeats) {
    PrT_State *first = place(100, 100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m()->init_state_id, first->id);
    EXPECT_EQ(name(first), "st_0");
    EXPECT_NE(first->icon, nullptr);
    EXPECT_STREQ(first->icon->name, "unforced_state");
    EXPECT_STREQ(first->icon_gs_selected->name, "unforced_state_gs.s");
    EXPECT_EQ(m()->saved, 0);
    PrT_State *second = place(300, 100);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m()->init_state_id, first->id); /* later states are not */
    /* With next_state_id 4 the name is st_4, and repeats take "_0". */
    m()->next_state_id = 4;
    struct Case {
        int x;
        const char *name;
    } cases[] = {{500, "st_4"}, {700, "st_4_0"}, {900, "st_4_0_0"}};
    for (const Case &c : cases) {
        // Setting the counter back makes each new state take the id 4 again. Only the name is made
        // unique: the third state finds both "st_4" and "st_4_0" in use and gets the suffix twice.
        m()->next_state_id = 4;
        PrT_State *s = place(c.x, 100);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(name(s), c.name);
        EXPECT_EQ(s->id, 4);
    }
}

TEST_F(States, AStateCloserThanThirtyIsOccupied) {
    ASSERT_NE(place(100, 100), nullptr);
    // The limit is exclusive: a distance of 29, as at (100, 71), is occupied, and exactly 30 is
    // free.
    struct Case {
        int x, y;
        bool occupied;
    } cases[] = {{121, 121, true}, /* 29.7 away */
                 {130, 100, false},
                 {100, 130, false},
                 {100, 71, true}};
    for (const Case &c : cases) {
        HuxT_Point p = {(short)c.x, (short)c.y};
        EXPECT_EQ(pr_state_pos_occupied(&p), c.occupied ? 1 : 0) << c.x << "," << c.y;
    }
    int before = (int)drv::messages().size();
    // One call covers both clicks. The refused click adds no state and gives one message, and the
    // second click places the state without another pr_state_create().
    pr_state_create();
    drv::click(121, 121);
    EXPECT_EQ(m()->states->count, 1);
    EXPECT_EQ(last_message(), "The selected position is occupied | Please select a new location.");
    EXPECT_EQ((int)drv::messages().size(), before + 1);
    EXPECT_EQ(drv::input_kind(), "rect"); /* the locate starts again */
    drv::click(130, 100);
    EXPECT_EQ(m()->states->count, 2);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(States, ASelfTransitionNeedsAnIntermediatePoint) {
    ASSERT_NE(place(100, 100), nullptr);
    // Both points hit the same state and nothing lies between them, so the path would have no
    // visible course.
    EXPECT_EQ(connect({{100, 100}, {100, 100}}), nullptr);
    EXPECT_EQ(last_message(),
              "Self-Transitions must have at least | one intermediate point. Operation canceled.");
    EXPECT_EQ(m()->transitions->count, 0);
    EXPECT_EQ(m()->next_transition_id, 1); /* the refused one was freed, its id spent */
    PrT_Transition *t = connect({{100, 100}, {160, 40}, {100, 100}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Hux_Path_Point_Count(&t->path), 3);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(States, ANewTransitionEndsOnTheOutlinesAndIsNamedAndLabelled) {
    PrT_State *a = place(100, 100), *b = place(300, 100);
    ASSERT_TRUE(a && b);
    // The path is drawn from centre to centre, but its two ends are then moved to the edges of the
    // icons; the middle point stays a point of its own.
    PrT_Transition *t = connect({{100, 100}, {200, 40}, {300, 100}});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->src_state_id, a->id);
    EXPECT_EQ(t->dest_state_id, b->id);
    EXPECT_EQ(name(t), "tr_0");
    HuxT_Point *first = Hux_Path_Point_N(&t->path, 0), *last = Hux_Path_Point_N(&t->path, 2);
    double r_src = hypot(first->x - a->x, first->y - a->y);
    double r_dest = hypot(last->x - b->x, last->y - b->y);
    // The outline is taken as a circle of half the icon's width. Truncating each coordinate can
    // shift an end by nearly 1 in x and in y, about 1.41 together, which the tolerance of 1.5
    // allows.
    EXPECT_NEAR(r_src, a->icon->width / 2, 1.5); /* ends truncated to the pixel */
    EXPECT_NEAR(r_dest, b->icon->width / 2, 1.5);
    /* The label sits halfway along the first segment, truncated. */
    HuxT_Point *second = Hux_Path_Point_N(&t->path, 1);
    // The halves are taken from the shortened first segment, so the label depends on the end at
    // the outline and not on the centre of the state.
    EXPECT_EQ(t->label_x, (first->x + second->x) / 2);
    EXPECT_EQ(t->label_y, (first->y + second->y) / 2);
    EXPECT_EQ(t->path.line_style, 1); /* drawn as a spline */
    EXPECT_EQ(t->path.drawing_style, 0);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(States, AbandoningANewTransitionAddsNothing) {
    ASSERT_NE(place(100, 100), nullptr);
    ASSERT_EQ(pr_transition_create(), 1);
    // The first click already starts a path at the state, so the abort has something to discard.
    // Neither a transition nor a pending input state may remain.
    drv::path_click(100, 100);
    drv::path_abort();
    EXPECT_EQ(m()->transitions->count, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(States, ChoosingTheInitialStateOnEmptyCanvasSaysSo) {
    PrT_State *a = place(100, 100), *b = place(300, 100);
    ASSERT_TRUE(a && b);
    pr_init_state_set();
    // No state is near (500, 500). That click uses up the request and keeps a as the initial
    // state, so pr_init_state_set() must be called again before b can be chosen.
    drv::click(500, 500);
    EXPECT_EQ(last_message(), "No State Selected | Operation canceled");
    EXPECT_EQ(m()->init_state_id, a->id);
    pr_init_state_set();
    drv::click(300, 100);
    EXPECT_EQ(m()->init_state_id, b->id);
}

TEST_F(States, EditObjectTitlesTheDialogByStateOrByTheTransitionsEnds) {
    ASSERT_NE(place(100, 100), nullptr);
    ASSERT_NE(place(300, 100), nullptr);
    ASSERT_NE(connect({{100, 100}, {200, 200}, {300, 100}}), nullptr);
    // pr_edit_obj() takes the pointer position from Hux_Point, so the test sets it directly
    // instead of clicking.
    Hux_Point = {100, 100};
    pr_edit_obj();
    EXPECT_NE(drv::dialog("(st_0) Attributes"), nullptr);
    // The middle point is read back from the stored path, which makes sure that the pointer is on
    // the transition. The title is built from the names of its two end states.
    HuxT_Point *mid = Hux_Path_Point_N(&trans_at(0)->path, 1);
    Hux_Point = *mid;
    pr_edit_obj();
    EXPECT_NE(drv::dialog("st_0 -> st_1"), nullptr);
}

} // namespace
