/*
** Exclusive-or drawing, selection marks and the selection setter.
*/
#include "annot_fixture.h"

namespace annot_test {
namespace {

namespace drv = hux::driver;
using AnnotGfx = AnnotTest;

// Drawing is exclusive-or, so a second identical draw removes the first. That works only while
// nothing about the annotation changes between the two.
TEST_F(AnnotGfx, DrawingTwiceRestoresTheCanvasForEveryKind) {
    ed.add_shape(100, 100, 40, 20, 0, 1);
    ed.add_shape(200, 100, 40, 20, 1, 0);
    ed.add_line({{10, 10}, {60, 60}, {90, 10}});
    ed.add_text(300, 300, 70, 28, "two words here");
    for (AnnotT_Obj *a : ed.annots) Annot_Obj_Draw(a);
    // One figure each for the two shapes and the line, and two for the text: its width of 70 holds
    // ten characters, which splits it into "two words" and "here".
    EXPECT_EQ(drv::display_list().size(), 1u + 1u + 1u + 2u);
    for (AnnotT_Obj *a : ed.annots) Annot_Obj_Draw(a);
    EXPECT_TRUE(figures().empty());
}

TEST_F(AnnotGfx, SelectingDrawsFourRoundMarksAndDeselectingRestores) {
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20); /* 80..120 x 90..110 */
    Annot_Obj_Draw(a);
    auto before = figures();
    Annot_Set_Selection(a, AnnotC_Selected, 1);
    EXPECT_EQ(a->selection_state, AnnotC_Selected);
    auto figs = drv::display_list();
    // The box itself and its four corner marks.
    ASSERT_EQ(figs.size(), 5u);
    std::vector<std::pair<int, int>> centres;
    for (const auto &f : figs) {
        if (f.kind != "fill_circle") continue;
        EXPECT_EQ(f.radius, 3);
        centres.push_back({f.points[0].x, f.points[0].y});
    }
    EXPECT_EQ(centres,
              (std::vector<std::pair<int, int>>{{80, 90}, {80, 110}, {120, 110}, {120, 90}}));
    auto selected = figures();
    Annot_Set_Selection(a, AnnotC_Selected, 1); /* unchanged: nothing drawn */
    EXPECT_EQ(figures(), selected);
    // The marks are drawn a second time and so cancel out, which leaves the box as it was before
    // the selection.
    Annot_Set_Selection(a, AnnotC_Unselected, 1);
    EXPECT_EQ(figures(), before);
}

TEST_F(AnnotGfx, SelectionWithoutRefreshOnlyStoresAndHiddenChangesNothing) {
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20);
    Annot_Set_Selection(a, AnnotC_Selected, 0);
    EXPECT_EQ(a->selection_state, AnnotC_Selected);
    EXPECT_TRUE(figures().empty());
    Annot_Hide_Flag_Set(1);
    // While annotations are hidden the setter ignores the request altogether, so the state stays
    // selected and is not just left undrawn.
    Annot_Set_Selection(a, AnnotC_Unselected, 1);
    Annot_Obj_Draw(a);
    EXPECT_EQ(a->selection_state, AnnotC_Selected);
    EXPECT_TRUE(figures().empty());
}

TEST_F(AnnotGfx, LinesOfAnotherParentOrOfOnePointAreNotDrawn) {
    // This line has two points and could be drawn, but its parent, 4, is not the one the editor
    // shows.
    Annot_Obj_Draw(ed.add_line({{10, 10}, {60, 60}}, 4));
    Annot_Obj_Draw(ed.add_line({{10, 10}}));
    EXPECT_TRUE(figures().empty());
    AnnotT_Obj *l = ed.add_line({{10, 10}, {60, 60}});
    // The state is stored directly, not through the setter, so the draw below is the first to put
    // anything on the canvas.
    l->selection_state = AnnotC_Selected;
    Annot_Obj_Draw(l);
    auto figs = drv::display_list();
    ASSERT_EQ(figs.size(), 1u);
    EXPECT_EQ(figs[0].selected, 1); /* no corner marks on lines */
}

TEST_F(AnnotGfx, TextLinesAreAnchoredByJustification) {
    /* Medium font cell 7 x 14; box 0..70 x 100..128. */
    AnnotT_Obj *t = ed.add_text(35, 114, 70, 28, "one two three");
    struct Case {
        int justification, x;
    } cases[] = {{0, 0}, {1, 35}, {2, 70}};
    // The anchor moves with the justification: the left edge at 0, the middle at 35 and the right
    // edge at 70.
    for (const Case &c : cases) {
        obj_attr_set_int(t->objptr, "justification", 0, c.justification);
        Annot_Obj_Draw(t);
        auto figs = drv::display_list();
        ASSERT_EQ(figs.size(), 2u);
        EXPECT_EQ(figs[0].text, "one two");
        EXPECT_EQ(figs[0].points[0].x, c.x);
        // A line is anchored at the middle of its 14 pixel row: 107 for the row 100..114 and 121
        // for the row 114..128.
        EXPECT_EQ(figs[0].points[0].y, 100 - 7 + 14);
        EXPECT_EQ(figs[1].points[0].y, 100 - 7 + 28);
        EXPECT_EQ(figs[0].style, c.justification);
        EXPECT_EQ(figs[0].color, 5);
        // Erases the text while its justification is still the one it was drawn with; otherwise
        // the next round would find more than two figures.
        Annot_Obj_Draw(t);
    }
}

TEST_F(AnnotGfx, DrawingIsRelativeToTheEditorsOrigin) {
    ed.org = pt(10, 20);
    ed.install();
    Annot_Obj_Draw(ed.add_shape(100, 100, 40, 20));
    // The box 80,90 120,110 is shifted by the origin 10,20.
    EXPECT_EQ(figures(), std::vector<std::string>{"box 90,110 130,130 color 48"});
}

} // namespace
} // namespace annot_test
