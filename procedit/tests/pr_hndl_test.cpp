// Tests of the attribute special handlers of states and transitions, run
// as an attribute dialog runs them (a set with the insert handlers).
#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

// Two states 200 apart on one row, joined by a transition that the tests edit through its
// attributes. The base SetUp has to run first, because placing and connecting need the installed
// environment and its model.
struct Handlers : Process {
    PrT_State *a = nullptr, *b = nullptr;
    PrT_Transition *ab = nullptr;
    void SetUp() override {
        Process::SetUp();
        a = place(100, 100);
        b = place(300, 100);
        // The first and last clicks fall on the positions of a and b; the middle one adds a bend,
        // so the path starts with three points.
        ab = connect({{100, 100}, {200, 50}, {300, 100}});
        ASSERT_TRUE(a && b && ab);
    }
};

constexpr int kInsert = ObjC_Set_Insert;

TEST_F(Handlers, StatusSwapsTheFourIcons) {
    struct Case {
        int status;
        const char *names[4];
    } cases[] = {
        {1, {"forced_state", "forced_state.s", "forced_state_gs", "forced_state_gs.s"}},
        {0, {"unforced_state", "unforced_state.s", "unforced_state_gs", "unforced_state_gs.s"}},
    };
    // Both cases act on the same state, so the second also proves that status 0 undoes what status
    // 1 set.
    for (const Case &c : cases) {
        obj_attr_set_int(a->attr_obj, "status", kInsert, c.status);
        EXPECT_STREQ(a->icon->name, c.names[0]);
        EXPECT_STREQ(a->icon_selected->name, c.names[1]);
        EXPECT_STREQ(a->icon_gs->name, c.names[2]);
        EXPECT_STREQ(a->icon_gs_selected->name, c.names[3]);
        int icons = 0;
        // Only icons at a's position count, which leaves out b at x 300. An old icon left behind
        // on a swap would make this 2.
        for (const auto &f : drv::display_list())
            if (f.kind == "icon" && f.points[0].x == 100 && f.points[0].y == 100) icons++;
        EXPECT_EQ(icons, 1) << c.status;
    }
}

TEST_F(Handlers, RenamingAStateLeavesExactlyTheNewName) {
    obj_attr_set_str(a->attr_obj, "name", kInsert, "idle");
    EXPECT_EQ(texts_on_canvas("idle"), 1);
    EXPECT_EQ(texts_on_canvas("st_0"), 0);
}

TEST_F(Handlers, AConditionMarksThePathOnlyWhenItAppearsOrGoes) {
    struct Case {
        const char *attr, *value;
        int has_condition;
        const char *label;
    } cases[] = {
        {"condition", "ARRIVAL", 1, "ARRIVAL"},
        {"condition", "DEPARTURE", 1, "DEPARTURE"},
        {"executive", "serve()", 1, "DEPARTURE / serve()"},
        {"condition", "", 0, " / serve()"},
    };
    // The cases build on each other: the third keeps DEPARTURE from the second, giving "DEPARTURE
    // / serve()", and the fourth empties only the condition, so the separator stays in front of
    // "serve()".
    for (const Case &c : cases) {
        obj_attr_set_str(ab->attr_obj, c.attr, kInsert, c.value);
        EXPECT_EQ(ab->path.drawing_style, c.has_condition) << c.value;
        EXPECT_EQ(texts_on_canvas(c.label), 1) << c.label;
        int paths = 0;
        for (const auto &f : drv::display_list()) paths += f.kind == "path";
        EXPECT_EQ(paths, 1) << c.value;
    }
}

TEST_F(Handlers, ColourAndDrawingStyleGoIntoThePath) {
    obj_attr_set_int(ab->attr_obj, "color", kInsert, 12);
    EXPECT_EQ(ab->path.color, 12);
    obj_attr_set_int(ab->attr_obj, "drawing style", kInsert, 0);
    EXPECT_EQ(ab->path.line_style, 0);
    obj_attr_set_int(ab->attr_obj, "drawing style", kInsert, 1);
    EXPECT_EQ(ab->path.line_style, 1);
}

TEST_F(Handlers, RedefinePathReplacesThePathOrKeepsItOnAbort) {
    obj_attr_set(nullptr, ab->attr_obj, "Redefine Path", kInsert);
    ASSERT_EQ(drv::input_kind(), "path");
    drv::path_abort();
    // An aborted input must leave the original three points in place.
    EXPECT_EQ(Hux_Path_Point_Count(&ab->path), 3);
    EXPECT_EQ(m()->transitions->count, 1);
    obj_attr_set(nullptr, ab->attr_obj, "Redefine Path", kInsert);
    // Four clicks, again from a to b, so the new count of 4 cannot be mistaken for the old path.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{100, 100}, {150, 200}, {250, 200},
                                                         {300, 100}})
        drv::path_click(x, y);
    EXPECT_EQ(Hux_Path_Point_Count(&ab->path), 4);
    EXPECT_EQ(m()->transitions->count, 1);
    // No input state may remain stacked once the path is complete.
    EXPECT_EQ(Hux_State_Depth(), 0);
}

/* The delete action runs inside the transition's own dialog: the
** transition leaves the model at once, its dialog closes and it is freed
** only once the action has returned. */
TEST_F(Handlers, DeleteRemovesTheTransitionAndClosesItsDialogAfterwards) {
    // The edit acts at Hux_Point, so it is put on the transition's path first.
    Hux_Point = *Hux_Path_Point_N(&ab->path, 1);
    pr_edit_obj();
    ASSERT_NE(drv::dialog("st_0 -> st_1"), nullptr);
    // Set beforehand so that the 0 expected below can only come from the deletion.
    m()->saved = 1;
    prsp_hndl_trans_delete(ab->attr_obj, nullptr, nullptr);
    EXPECT_EQ(m()->transitions->count, 0);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_NE(drv::dialog("st_0 -> st_1"), nullptr); /* still open inside the action */
    // Runs the deferred closing; ab must not be used after this.
    drv::settle();
    EXPECT_EQ(drv::dialog("st_0 -> st_1"), nullptr);
}

} // namespace
