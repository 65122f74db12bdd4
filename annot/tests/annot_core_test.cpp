/*
** Registration, the hide flag, hit testing, handles, boxes, default names,
** the work-area tests and the conversions.
*/
#include "annot_fixture.h"

namespace annot_test {
namespace {

using AnnotCore = AnnotTest;

TEST_F(AnnotCore, HiddenAnnotationsAreNeitherHitNorBoxedAndReadUnselected) {
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20, 0, 0);
    // The state is stored as selected so that the two getters can be told apart while hidden: one
    // reports unselected, the other the stored value.
    a->selection_state = AnnotC_Selected;
    HuxT_Point inside = pt(100, 100), corner = pt(80, 90);
    HuxT_Bbox all = {0, 0, 799, 599};
    // No handle has the number -9, so finding it afterwards shows that a miss leaves the output
    // alone.
    int hn = -9;
    Annot_Hide_Flag_Set(1);
    EXPECT_EQ(Annot_Obj_Find(a, &inside), 0);
    EXPECT_EQ(Annot_Obj_Mark_Find(a, &corner, &hn), 0);
    EXPECT_EQ(hn, -9);
    EXPECT_EQ(Annot_Obj_Included(a, &all), 0);
    HuxT_Bbox b = box_of(a);
    // The combined bits are 0 only if all four coordinates are 0.
    EXPECT_EQ(b.x1 | b.y1 | b.x2 | b.y2, 0);
    EXPECT_EQ(Annot_Get_Selection(a), AnnotC_Unselected);
    EXPECT_EQ(Annot_Obj_Selected_State_Get(a), AnnotC_Selected);
    // The flag belongs to no single annotation. Clearing it must bring back hits and selection
    // without anything being set again on the annotation.
    Annot_Hide_Flag_Set(0);
    EXPECT_EQ(Annot_Obj_Find(a, &inside), 1);
    EXPECT_EQ(Annot_Obj_Included(a, &all), 1);
    EXPECT_EQ(Annot_Get_Selection(a), AnnotC_Selected);
}

TEST_F(AnnotCore, AnnotationOfAnotherParentIsNeverHit) {
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20, 0, 0, /*id*/ 5);
    HuxT_Point p = pt(100, 100);
    EXPECT_EQ(Annot_Obj_Find(a, &p), 0);
    // Only the shown parent changes here, so the hit that follows depends on the ids matching and
    // not on the position.
    ed.current_id = 5;
    EXPECT_EQ(Annot_Obj_Find(a, &p), 1);
}

TEST_F(AnnotCore, HitTestsByKindAndFill) {
    /* Boxes 80..120 x 90..110. */
    struct Case {
        // Shape 0 is the rectangle and 1 the ellipse; fill 0 means filled and 1 means outline
        // only.
        int shape, fill, x, y, hit;
    } cases[] = {
        {0, 1, 80, 100, 1},                       /* outline rectangle: on its left edge */
        {0, 1, 100, 100, 0},                      /* ... not in its middle */
        {0, 0, 100, 100, 1},                      /* filled rectangle: anywhere inside */
        {0, 0, 130, 100, 0}, {1, 1, 100, 90, 1},  /* outline ellipse: top of the outline */
        {1, 1, 100, 100, 0}, {1, 0, 100, 100, 1}, /* filled ellipse: its centre */
        {1, 0, 81, 91, 0},                        /* ... not the box corner */
        {7, 0, 100, 100, 0},                      /* unknown shape */
    };
    for (const Case &c : cases) {
        AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20, c.shape, c.fill);
        HuxT_Point p = pt(c.x, c.y);
        // The ellipse has half axes 20 and 10. Its box corner case 81, 91 lies 19 and 9 from the
        // centre, and 0.9025 + 0.81 is more than 1, so it is outside.
        EXPECT_EQ(Annot_Obj_Find(a, &p), c.hit)
            << "shape " << c.shape << " fill " << c.fill << " at " << c.x << "," << c.y;
    }
    AnnotT_Obj *t = ed.add_text(100, 100, 40, 20, "hello");
    // The box ends at x 120, so the two points lie on either side of its right edge.
    HuxT_Point in = pt(110, 95), out = pt(125, 95);
    EXPECT_EQ(Annot_Obj_Find(t, &in), 1);
    EXPECT_EQ(Annot_Obj_Find(t, &out), 0);
    AnnotT_Obj *l = ed.add_line({{10, 10}, {110, 10}});
    // The line runs along y 10: one pixel away still hits, twenty do not.
    HuxT_Point on = pt(60, 11), off = pt(60, 30);
    EXPECT_EQ(Annot_Obj_Find(l, &on), 1);
    EXPECT_EQ(Annot_Obj_Find(l, &off), 0);
}

TEST_F(AnnotCore, ResizeHandlesAreTheCornersWithinThreePixelsLowestWins) {
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20); /* 80..120 x 90..110 */
    struct Case {
        // Handles 0 and 1 are the left and right corners at y1, 2 and 3 those at y2. The point 83,
        // 110 is exactly three pixels off and counts; 76, 90 is four off and does not.
        int x, y, found, handle;
    } cases[] = {
        {78, 88, 1, 0},   {120, 90, 1, 1}, {83, 110, 1, 2},
        {121, 112, 1, 3}, {76, 90, 0, -1}, {100, 90, 0, -1},
    };
    for (const Case &c : cases) {
        // The number is set again for each case, so a miss must leave -1 and not the handle of the
        // case before.
        int hn = -1;
        HuxT_Point p = pt(c.x, c.y);
        EXPECT_EQ(Annot_Obj_Mark_Find(a, &p, &hn), c.found) << c.x << "," << c.y;
        EXPECT_EQ(hn, c.handle) << c.x << "," << c.y;
    }
    // The box is 98..102 on both axes, so its centre is two pixels from every corner.
    AnnotT_Obj *tiny = ed.add_shape(100, 100, 4, 4); /* all four zones overlap */
    int hn = -1;
    HuxT_Point centre = pt(100, 100);
    EXPECT_EQ(Annot_Obj_Mark_Find(tiny, &centre, &hn), 1);
    EXPECT_EQ(hn, 0);
}

TEST_F(AnnotCore, DefaultNamesStartAboveTheEditorsIndexAndSkipTakenNames) {
    AnnotT_Obj *s0 = ed.add_shape(10, 10, 4, 4);
    obj_attr_set_str(s0->objptr, "name", 0, "shape_0");
    AnnotT_Obj *s2 = ed.add_shape(10, 10, 4, 4);
    obj_attr_set_str(s2->objptr, "name", 0, "shape_2");
    char name[ANNOTC_TEXT_SIZE];
    // This shape is not added to the editor, so it does not count towards the editor's
    // annotations; its type alone supplies the "shape" prefix.
    AnnotT_Obj *fresh = annot_obj_create(AnnotC_Shape, 0);
    // The search starts one above the reported index, so the gap at shape_1 is not used.
    ed.reported_index = 2;
    annot_obj_new_name(fresh, name);
    EXPECT_STREQ(name, "shape_3");
    AnnotT_Obj *t = ed.add_text(10, 10, 4, 4, "");
    // A text takes the next shape name, which shows that names are unique across all kinds and not
    // just within one.
    obj_attr_set_str(t->objptr, "name", 0, "shape_3");
    annot_obj_new_name(fresh, name);
    EXPECT_STREQ(name, "shape_4");
    // With -1 the search starts at 0.
    ed.reported_index = -1;
    annot_obj_new_name(fresh, name);
    EXPECT_STREQ(name, "shape_1"); /* shape_0 is taken */
    // Two shapes and one text make the count 3, so the search starts at 4.
    ed.reported_index = INT_MIN;   /* the editor's own count: 3 */
    annot_obj_new_name(fresh, name);
    EXPECT_STREQ(name, "shape_4");
    Annot_Obj_Destroy(fresh);

    AnnotT_Obj *line = annot_obj_create(AnnotC_Line, 0);
    AnnotT_Obj *text = annot_obj_create(AnnotC_Text, 0);
    ed.reported_index = 0;
    annot_obj_new_name(line, name);
    EXPECT_STREQ(name, "line_1");
    annot_obj_new_name(text, name);
    EXPECT_STREQ(name, "text_1");
    Annot_Obj_Destroy(line);
    Annot_Obj_Destroy(text);
}

TEST_F(AnnotCore, DisplayOnlyEditorGetsNoDefaultNameAndNoEndlessSearch) {
    Editor probe;
    probe.mapping = Mapping::Display_Only;
    // Installing the probe puts it in place of the fixture's editor for the naming call below.
    probe.install();
    AnnotT_Obj *a = annot_obj_create(AnnotC_Shape, 0);
    // The buffer starts non-empty, so the empty result must have been written by the call.
    char name[ANNOTC_TEXT_SIZE] = "x";
    annot_obj_new_name(a, name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(hux::driver::errors().size(), 1u);
    Annot_Obj_Destroy(a);
}

TEST_F(AnnotCore, OnlyTheLastRegisteredEditorCounts) {
    Editor other;
    other.current_id = 7;
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20, 0, 0);
    HuxT_Point p = pt(100, 100);
    other.install();
    EXPECT_EQ(Annot_Obj_Find(a, &p), 0); /* the shown parent is now 7 */
    // Installing the first editor again is enough to restore the hit; the annotation itself was
    // not touched.
    ed.install();
    EXPECT_EQ(Annot_Obj_Find(a, &p), 1);
}

TEST_F(AnnotCore, WorkAreaPlacementMovesAndClips) {
    ed.work = {0, 0, 100, 100};
    // The second box passes the right edge by 30, and the placement test only reports this without
    // moving anything.
    HuxT_Bbox inside = {10, 10, 50, 50}, out = {90, 20, 130, 40};
    EXPECT_EQ(Annot_Obj_Place_Test(inside), 1);
    EXPECT_EQ(Annot_Obj_Place_Test(out), -1);

    // x and y are the expected origin after the move. In the last case the box ends at 110, ten
    // too far, so y goes from 90 to 80.
    struct Case {
        HuxT_Bbox box;
        short x, y;
    } cases[] = {
        {{-10, 20, 30, 40}, 0, 20},  /* left of the work area */
        {{90, 20, 130, 40}, 60, 20}, /* right: moved left by the excess */
        {{-20, -5, 150, 40}, 0, 0},  /* both sides: left edge on the left */
        {{10, 90, 30, 110}, 10, 80},
    };
    for (const Case &c : cases) {
        HuxT_Bbox b = c.box;
        HuxT_Rect r;
        Annot_Obj_Bounds_Set(&b, &r);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        // Moving never shrinks the box: the third case stays 170 wide although the work area has
        // only 100.
        EXPECT_EQ(r.width, c.box.x2 - c.box.x1);
        EXPECT_EQ(b.x1, c.box.x1); /* the box itself is left alone */
    }
    HuxT_Bbox clip = {-20, -5, 150, 40};
    // Unlike the move above, this changes the box in place and cuts it at the work area; y2 is
    // already inside and stays 40.
    Annot_Obj_Dimension_Set(&clip);
    EXPECT_EQ(clip.x1, 0);
    EXPECT_EQ(clip.y1, 0);
    EXPECT_EQ(clip.x2, 100);
    EXPECT_EQ(clip.y2, 40);
}

TEST_F(AnnotCore, CanvasRectangleRoundTripsThroughAttributes) {
    for (Mapping m : {Mapping::Ordinary, Mapping::Reverse_Y}) {
        ed.mapping = m;
        ed.scale_x = 2.0;
        ed.scale_y = 0.5;
        // The mapping and scales are set before the install in each test here that changes them,
        // whereas current_id and work are changed without one.
        ed.install();
        AnnotT_Obj *a = annot_obj_create(AnnotC_Shape, 0);
        HuxT_Rect r = {30, 40, 60, 20};
        Annot_Rect_Coord_Hux_To_Loc(&r, a);
        // Model lengths are pixels times scale: 60 * 2.0 = 120 and 20 * 0.5 = 10. The height must
        // be positive in both mappings.
        EXPECT_DOUBLE_EQ(attr_dbl(a, "width"), 120);
        EXPECT_DOUBLE_EQ(attr_dbl(a, "height"), 10);
        HuxT_Bbox b;
        Annot_Bbox_Coord_Loc_To_Hux(a, &b);
        EXPECT_EQ(b.x1, 30);
        EXPECT_EQ(b.x2, 90);
        EXPECT_EQ(b.y1, 40); /* y1 <= y2 also with y reversed */
        EXPECT_EQ(b.y2, 60);
        Annot_Obj_Destroy(a);
    }
}

TEST_F(AnnotCore, LengthsUseTheScaleMagnitudeOneWayAndTheSignTheOther) {
    ed.mapping = Mapping::Reverse_Y;
    ed.scale_y = 0.5;
    ed.install();
    short px = 0;
    annot_coord_length_loc_to_hux(0, 1, 7.9, &px);
    // 7.9 / 0.5 is 15.8, and the result stays positive although y is reversed.
    EXPECT_EQ(px, 15); /* 15.8 truncated */
    double loc = 0;
    annot_coord_length_hux_to_loc(0, 1, 10, &loc);
    // The way back keeps the sign, 10 * -0.5, so code that stores a size has to take the magnitude
    // itself.
    EXPECT_DOUBLE_EQ(loc, -5.0);
}

TEST_F(AnnotCore, LinePathCarriesPointsAndLooksAndInsertStoresModelPoints) {
    ed.scale_x = 2.0;
    ed.install();
    AnnotT_Obj *l = ed.add_line({{20, 10}, {100, 50}, {40, 90}});
    obj_attr_set_int(l->objptr, "color", 0, 4);
    obj_attr_set_int(l->objptr, "line style", 0, 1);
    obj_attr_set_int(l->objptr, "head arrow", 0, 1);
    HuxT_Path path;
    Annot_Line_Path_Build(l, &path);
    ASSERT_EQ(Hux_Path_Point_Count(&path), 3);
    // Points are numbered from 0, so this is the second one: x is 100 / 2.0 = 50, while y has no
    // scaling.
    EXPECT_EQ(Hux_Path_Point_N(&path, 1)->x, 50);
    EXPECT_EQ(Hux_Path_Point_N(&path, 1)->y, 50);
    EXPECT_EQ(path.color, 4);
    EXPECT_EQ(path.line_style, 1);
    EXPECT_EQ(path.head_arrow, 1);
    // The tail arrow was not set above, so the path must show its default.
    EXPECT_EQ(path.tail_arrow, 0);
    HuxT_Bbox b = box_of(l);
    EXPECT_EQ(b.x1, 10);
    EXPECT_EQ(b.x2, 50);
    EXPECT_EQ(b.y2, 90);

    // The shift is in canvas pixels: the first point goes from 10 to 15 and is stored as 15 * 2.0
    // = 30.
    Hux_Shift_Longpath(&path, 5, 0);
    Annot_Obj_Line_Insert(&path, l);
    // The path's points are released before the line is read, so the line must hold its own
    // points.
    Hux_Path_Points_Dealloc(&path);
    KelT_Ll_Desc *pts = Annot_Line_Points_Get(l);
    // Three points and not six: inserting a path replaces the old points.
    ASSERT_EQ(pts->count, 3);
    EXPECT_DOUBLE_EQ(static_cast<AnnotT_Point *>(pts->items[0])->x, 30);
}

} // namespace
} // namespace annot_test
