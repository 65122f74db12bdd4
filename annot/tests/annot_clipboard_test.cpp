/*
** The shared and private annotation clipboards.
*/
#include "annot_fixture.h"

namespace annot_test {
namespace {

using AnnotClipboard = AnnotTest;

TEST_F(AnnotClipboard, SharedClipboardIsOneAndResetRenewsItsTime) {
    AnnotT_Clipboard *cb = Annot_Clipboard_Get_Global();
    ASSERT_NE(cb, nullptr);
    // A second call has to return the same pointer, not an equal clipboard.
    EXPECT_EQ(Annot_Clipboard_Get_Global(), cb);
    EXPECT_EQ(Annot_Clipboard_Annotlist(cb), cb->annot_list);
    // The shared clipboard is not created by this test, so it is emptied first; otherwise
    // leftovers could upset the count of 3.
    Annot_Clipboard_Reset(cb);
    for (int i = 0; i < 3; i++) Annot_Clipboard_Obj_Add(cb, annot_obj_create(AnnotC_Line, 0));
    // The time is read after the additions, so the later strict comparison shows the effect of the
    // reset alone.
    double before = cb->time;
    EXPECT_EQ(cb->annot_list->count, 3);
    Annot_Clipboard_Reset(cb);
    EXPECT_EQ(cb->annot_list->count, 0);
    EXPECT_GT(cb->time, before);
}

TEST_F(AnnotClipboard, ShapesAreRebasedToParentZeroKeepingTheirCanvasBox) {
    ed.parent_shift = 10; /* parent 5 lies 50 pixels right of parent 0 */
    AnnotT_Clipboard *cb = Annot_Clipboard_Create();
    AnnotT_Obj *rect = annot_obj_create(AnnotC_Shape, 5);
    obj_attr_set_dbl(rect->objptr, "x position", 0, 100);
    obj_attr_set_dbl(rect->objptr, "y position", 0, 80);
    obj_attr_set_dbl(rect->objptr, "width", 0, 40);
    obj_attr_set_dbl(rect->objptr, "height", 0, 20);
    HuxT_Bbox before;
    // The box is taken before the shape is added, because adding rewrites the id and position of
    // the annotation itself.
    Annot_Bbox_Coord_Loc_To_Hux(rect, &before);
    AnnotT_Obj *line = annot_obj_create(AnnotC_Line, 5);
    Annot_Line_Point_Append(line, 1, 2);
    Annot_Clipboard_Obj_Add(cb, rect);
    Annot_Clipboard_Obj_Add(cb, line);
    EXPECT_EQ(rect->id, 0);
    // The 50 pixel shift of parent 5 moves into the coordinate: 100 + 50 = 150.
    EXPECT_DOUBLE_EQ(attr_dbl(rect, "x position"), 150); /* re-based, not just relabelled */
    HuxT_Bbox after;
    Annot_Bbox_Coord_Loc_To_Hux(rect, &after);
    EXPECT_EQ(before.x1, after.x1);
    EXPECT_EQ(before.y1, after.y1);
    EXPECT_EQ(before.x2, after.x2);
    EXPECT_EQ(before.y2, after.y2);
    // The line, unlike the shape, keeps its parent and its point when added.
    EXPECT_EQ(line->id, 5);
    EXPECT_EQ(Annot_Line_Points_Get(line)->count, 1);
    Annot_Clipboard_Destroy(cb);
}

TEST_F(AnnotClipboard, CopiesAreIndependent) {
    AnnotT_Clipboard *cb = Annot_Clipboard_Create();
    AnnotT_Obj *a = annot_obj_create(AnnotC_Shape, 0);
    obj_attr_set_str(a->objptr, "name", 0, "original");
    Annot_Clipboard_Obj_Add(cb, a);
    Annot_Clipboard_Obj_Add(cb, annot_obj_create(AnnotC_Text, 0));
    AnnotT_Clipboard *copy = Annot_Clipboard_Copy(cb);
    ASSERT_NE(copy, nullptr);
    // The source is destroyed before the copy is looked at, so a copy that shared its annotations
    // would not survive the checks below.
    Annot_Clipboard_Destroy(cb);
    ASSERT_EQ(copy->annot_list->count, 2);
    auto *c0 = static_cast<AnnotT_Obj *>(copy->annot_list->items[0]);
    EXPECT_EQ(attr_str(c0, "name"), "original");
    // The order of the items is kept too: the shape first, the text second.
    EXPECT_EQ(static_cast<AnnotT_Obj *>(copy->annot_list->items[1])->type, AnnotC_Text);
    Annot_Clipboard_Destroy(copy);
}

} // namespace
} // namespace annot_test
