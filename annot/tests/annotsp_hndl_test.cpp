/*
** The annotation attribute handlers, run by the object library's set.
*/
#include "annot_fixture.h"

namespace annot_test {
namespace {

namespace drv = hux::driver;
using AnnotHandlers = AnnotTest;
// The tests use these flags for edits that the handlers may refuse with -1, and plain 0 to put
// starting values in place.
constexpr int kSet = ObjC_Set_Test | ObjC_Set_Insert;

TEST_F(AnnotHandlers, NamesStayUniqueAndFreeOfDots) {
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20);
    obj_attr_set_str(a->objptr, "name", 0, "box_a");
    AnnotT_Obj *b = ed.add_shape(200, 100, 40, 20);
    obj_attr_set_str(b->objptr, "name", 0, "box_b");
    // The annotation being renamed is left out of the search for duplicates, so setting a name
    // again to itself succeeds.
    EXPECT_EQ(obj_attr_set_str(a->objptr, "name", kSet, "box_a"), 1); /* its own name */
    EXPECT_EQ(obj_attr_set_str(a->objptr, "name", kSet, "box_b"), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), "Name already exists for another object.");
    EXPECT_EQ(obj_attr_set_str(a->objptr, "name", kSet, "box.c"), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), "Name may not contain a '.'");
    EXPECT_EQ(obj_attr_set_str(a->objptr, "name", kSet, "box_c"), 1);
    EXPECT_EQ(attr_str(a, "name"), "box_c");

    Editor probe;
    probe.mapping = Mapping::Display_Only;
    probe.install();
    // The name is free and has no dot; it is refused because the current editor has a display-only
    // mapping.
    EXPECT_EQ(obj_attr_set_str(a->objptr, "name", kSet, "anything"), -1);
}

TEST_F(AnnotHandlers, MovesAndResizesMustStayInTheWorkArea) {
    ed.work = {0, 0, 300, 300};
    ed.install();
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20);
    // Positions are centres: with a width of 40, x = 10 would span -10..30. The refused value is
    // not stored, as the next line shows.
    EXPECT_EQ(obj_attr_set_dbl(a->objptr, "x position", kSet, 10), -1); /* left half out */
    EXPECT_DOUBLE_EQ(attr_dbl(a, "x position"), 100);
    EXPECT_EQ(obj_attr_set_dbl(a->objptr, "x position", kSet, 30), 1);
    // With a height of 20 the box would span 285..305 and cross the lower limit of 300.
    EXPECT_EQ(obj_attr_set_dbl(a->objptr, "y position", kSet, 295), -1);
    // The centre is now at x = 30, so a width of 100 would span -20..80, while 50 spans 5..55 and
    // is accepted.
    EXPECT_EQ(obj_attr_set_dbl(a->objptr, "width", kSet, 100), -1); /* about the centre */
    EXPECT_EQ(obj_attr_set_dbl(a->objptr, "width", kSet, 50), 1);
    // About y = 100 this would span -50..250. It is refused although 300 is no more than the
    // height of the work area.
    EXPECT_EQ(obj_attr_set_dbl(a->objptr, "height", kSet, 300), -1);
}

TEST_F(AnnotHandlers, EditsEraseBeforeAndDrawAfter) {
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20);
    Annot_Obj_Draw(a);
    // The old picture has to be erased in the old colour before the value changes. Were it not,
    // the exclusive-or would leave the box in colour 48 beside the new one.
    obj_attr_set_int(a->objptr, "color", kSet, 3);
    EXPECT_EQ(figures(), std::vector<std::string>{"box 80,90 120,110 color 3"});
    obj_attr_set_int(a->objptr, "fill", kSet, 0);
    obj_attr_set_dbl(a->objptr, "x position", kSet, 150);
    // A fill value of 0 gives the filled form, and the move to x = 150 spans 130..170. One figure
    // is left after both edits.
    EXPECT_EQ(figures(), std::vector<std::string>{"fill_box 130,90 170,110 color 3"});
}

TEST_F(AnnotHandlers, FirstTextFitsTheWidthLaterTextsWrap) {
    AnnotT_Obj *t = annot_obj_create(AnnotC_Text, 0);
    ed.annots.push_back(t);
    obj_attr_set_dbl(t->objptr, "x position", 0, 200);
    obj_attr_set_dbl(t->objptr, "y position", 0, 200);
    // The text has no width yet, so it takes that of its longest line, the 13 characters of "a
    // longer line".
    text_set(t, "short\na longer line");
    EXPECT_DOUBLE_EQ(attr_dbl(t, "width"), 13 * 7);
    EXPECT_DOUBLE_EQ(attr_dbl(t, "height"), 2 * 14);
    // The width of 13 characters is now kept. "and more words" has 14, so the text breaks into "a
    // longer line", "and more" and "words".
    text_set(t, "a longer line and more words");
    EXPECT_DOUBLE_EQ(attr_dbl(t, "width"), 13 * 7);
    EXPECT_DOUBLE_EQ(attr_dbl(t, "height"), 3 * 14);
    EXPECT_EQ(drv::display_list().size(), 3u); /* drawn once, in its new form */
}

TEST_F(AnnotHandlers, WidthOfANeverFittedTextBecomesItsLongestLine) {
    AnnotT_Obj *t = annot_obj_create(AnnotC_Text, 0);
    ed.annots.push_back(t);
    obj_attr_set_dbl(t->objptr, "x position", 0, 200);
    obj_attr_set_dbl(t->objptr, "y position", 0, 200);
    // The last argument stores the text without running the fit, so the width is still unset when
    // it is first edited.
    text_set(t, "abc", 0);
    // The edit succeeds, but the value stored is the fitted 3 * 7 = 21 and not the 70 asked for;
    // only the second edit is taken literally.
    EXPECT_EQ(obj_attr_set_dbl(t->objptr, "width", kSet, 70), 1);
    EXPECT_DOUBLE_EQ(attr_dbl(t, "width"), 21);
    EXPECT_EQ(obj_attr_set_dbl(t->objptr, "width", kSet, 70), 1);
    EXPECT_DOUBLE_EQ(attr_dbl(t, "width"), 70); /* a given width stays from now */
}

TEST_F(AnnotHandlers, TextSizesMustLeaveRoomForTheWords) {
    AnnotT_Obj *t = ed.add_text(200, 200, 70, 28, "one two three");
    EXPECT_EQ(obj_attr_set_dbl(t->objptr, "width", kSet, 28), -1); /* "three" is 35 */
    // At five characters a line the three words take a line each, and the height grows by itself
    // from 28 to 42.
    EXPECT_EQ(obj_attr_set_dbl(t->objptr, "width", kSet, 35), 1);
    EXPECT_DOUBLE_EQ(attr_dbl(t, "height"), 3 * 14);
    // The height may not go below the three lines of 14, so 41 is refused and 42 is the least
    // accepted.
    EXPECT_EQ(obj_attr_set_dbl(t->objptr, "height", kSet, 41), -1);
    EXPECT_EQ(obj_attr_set_dbl(t->objptr, "height", kSet, 42), 1);
}

TEST_F(AnnotHandlers, RedefinePathReplacesPointsOrRestoresOnAbort) {
    AnnotT_Obj *l = ed.add_line({{10, 10}, {60, 60}});
    Annot_Obj_Draw(l);
    auto before = figures();
    // The command only starts the input and returns; the points are replaced when the path is
    // completed, and an abort leaves the old two in place.
    obj_attr_set(nullptr, l->objptr, "Redefine Path", kSet);
    EXPECT_EQ(drv::input_kind(), "path");
    EXPECT_TRUE(figures().empty()); /* erased exactly once */
    drv::path_click(20, 20);
    drv::path_abort();
    EXPECT_EQ(figures(), before);
    EXPECT_EQ(Annot_Line_Points_Get(l)->count, 2);

    Annot_Set_Selection(l, AnnotC_Selected, 1);
    obj_attr_set(nullptr, l->objptr, "Redefine Path", kSet);
    drv::path_click(100, 100);
    drv::path_click(150, 120);
    // The path ends away from the last click, so the end point counts as a third point.
    drv::path_complete(200, 100);
    EXPECT_EQ(Annot_Line_Points_Get(l)->count, 3);
    auto figs = drv::display_list();
    ASSERT_EQ(figs.size(), 1u);
    EXPECT_EQ(figs[0].selected, 1);
    // Drawing once more cancels the picture only if it matches the line's current points and
    // selection.
    Annot_Obj_Draw(l);
    EXPECT_TRUE(figures().empty()); /* the picture is the line's own */
    EXPECT_EQ(Hux_State_Depth(), 0);
}

} // namespace
} // namespace annot_test
