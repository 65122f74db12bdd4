/*
** Interactive creation and resizing, driven as the user would.
*/
#include "annot_fixture.h"

namespace annot_test {
namespace {

namespace drv = hux::driver;
using AnnotCreate = AnnotTest;

// The box is cut to the work area rather than refused: the right edge goes from 340 to 300 and the
// left edge stays at 250, so the shape ends up 50 wide.
TEST_F(AnnotCreate, DraggedRectangleIsClippedNamedDrawnAndAdopted) {
    ed.work = {0, 0, 300, 300};
    // The fixture has already installed ed, so it is installed again once the work area has
    // changed.
    ed.install();
    Annot_Obj_Create_Rect();
    EXPECT_EQ(drv::input_kind(), "locate");
    drv::drag_area(250, 100, 340, 130); /* sticks out on the right */
    // This has to be an ASSERT, because the next line indexes the vector and must not run on an
    // empty one.
    ASSERT_EQ(ed.annots.size(), 1u);
    AnnotT_Obj *a = ed.annots[0];
    EXPECT_EQ(ed.name_of(a), "shape_0");
    EXPECT_EQ(attr_int(a, "shape"), 0);
    HuxT_Bbox b = box_of(a);
    EXPECT_EQ(b.x1, 250);
    EXPECT_EQ(b.x2, 300);
    EXPECT_TRUE(drv::messages().empty());
    EXPECT_EQ(figures(), std::vector<std::string>{"box 250,100 300,130 color 48"});
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(AnnotCreate, TooSmallBoxIsRefusedAndAddsNothing) {
    Annot_Obj_Create_Ellipse();
    // The height of 40 is ample, so the width of 2 alone causes the refusal. Together with the 3 x
    // 3 box below, this puts the smallest accepted side at 3.
    drv::drag_area(100, 100, 102, 140); /* 2 x 40 */
    EXPECT_TRUE(ed.annots.empty());
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::messages()[0],
              (std::vector<std::string>{"Height and/or width of bounding box not large enough.",
                                        "Unable to create object."}));
    EXPECT_TRUE(figures().empty());

    Annot_Obj_Create_Ellipse();
    drv::drag_area(100, 100, 103, 103); /* 3 x 3 is enough */
    ASSERT_EQ(ed.annots.size(), 1u);
    EXPECT_EQ(attr_int(ed.annots[0], "shape"), 1);
}

TEST_F(AnnotCreate, CreationModeRepeatsAlsoAfterARefusal) {
    // With the mode on, one create command keeps asking for further boxes, so the three drags
    // below share a single call.
    Hux_Create_Mode_Set(1);
    Annot_Obj_Create_Rect();
    drv::drag_area(10, 10, 50, 50);
    EXPECT_EQ(drv::input_kind(), "locate");
    drv::drag_area(60, 60, 61, 90); /* refused */
    EXPECT_EQ(drv::input_kind(), "locate");
    drv::drag_area(100, 100, 150, 150);
    EXPECT_EQ(ed.annots.size(), 2u);
    // This was the third drag, yet it gets the second name: a refused box uses up no number.
    EXPECT_EQ(ed.name_of(ed.annots[1]), "shape_1");
    drv::right_click(5, 5); /* cancels */
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(Hux_State_Depth(), 0);
    // The mode is set by a global call and not through the editor, so it is put back here. The
    // checks above are EXPECTs, so a failed one does not skip this line.
    Hux_Create_Mode_Set(0);
}

TEST_F(AnnotCreate, LineIsDrawnAlongThePathAndAskedAgainOutsideTheWorkArea) {
    ed.work = {0, 0, 200, 200};
    ed.install();
    Annot_Obj_Create_Line();
    EXPECT_EQ(drv::input_kind(), "path");
    drv::path_click(10, 10);
    // Only x is out of range, 250 against a right edge of 200. One such point rejects the whole
    // path, including the valid point at 10,10.
    drv::path_click(250, 50); /* outside */
    drv::path_complete(250, 50);
    EXPECT_TRUE(ed.annots.empty());
    ASSERT_EQ(drv::messages().size(), 1u);
    EXPECT_EQ(drv::messages()[0][0], "Specified location must be within the workspace.");
    EXPECT_TRUE(figures().empty()); /* the rejected band is gone */
    // The command asks again by itself; the path that follows is entered without a second create
    // call and has to start from its first point.
    EXPECT_EQ(drv::input_kind(), "path");

    drv::path_click(10, 10);
    drv::path_click(150, 50);
    drv::path_complete(150, 50);
    ASSERT_EQ(ed.annots.size(), 1u);
    EXPECT_EQ(ed.name_of(ed.annots[0]), "line_0");
    // Completing on the spot of the last click adds no further point, so two clicks give two
    // points.
    EXPECT_EQ(Annot_Line_Points_Get(ed.annots[0])->count, 2);
    // The list is compared with the text of its own first figure, so this holds when exactly one
    // figure is shown; the next line checks its kind.
    EXPECT_EQ(figures(), std::vector<std::string>{drv::figure_text(drv::display_list()[0])});
    EXPECT_EQ(drv::display_list()[0].kind, "path");
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(AnnotCreate, AbandonedLineIsDroppedAndIconsPopUp) {
    Annot_Palette_Open();
    ASSERT_TRUE(drv::press_button(ed.palette, "i_line"));
    EXPECT_EQ(drv::input_kind(), "path");
    drv::path_click(10, 10);
    drv::path_click(40, 40);
    drv::path_abort();
    EXPECT_TRUE(ed.annots.empty());
    // A control's data is null while its icon is up, so this shows that the abort also released
    // the icon pressed in the palette.
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(ed.palette, "i_line")), nullptr);
    EXPECT_TRUE(figures().empty());
    EXPECT_EQ(Hux_State_Depth(), 0);
}

// A text is adopted only when its dialog goes away, and the editor that receives it is the one
// installed when the command began.
TEST_F(AnnotCreate, TextOpensItsDialogAndIsAdoptedByTheEditorCurrentAtTheStart) {
    Annot_Obj_Create_Text();
    drv::click(200, 100);
    HuxT_Dbox *dlg = drv::dialog("Text");
    ASSERT_NE(dlg, nullptr);
    // The dialog goes 8 left of and 8 below the top-left corner of the text's box. The clicked
    // position 200,100 plays no part in this yet.
    EXPECT_EQ(textlist_last_point().x, -8); /* from the empty box at 0, 0 */
    EXPECT_EQ(textlist_last_point().y, 8);
    EXPECT_TRUE(ed.annots.empty());

    // Another editor becomes current while the dialog is still open, which is the case where
    // adoption could go to the wrong one.
    Editor other;
    other.install();
    // Destroying the dialog without entering a text still adopts the annotation, at the position
    // clicked earlier.
    Hux_Dbox_Destroy(dlg); /* cancelled */
    ASSERT_EQ(ed.annots.size(), 1u);
    EXPECT_TRUE(other.annots.empty());
    EXPECT_DOUBLE_EQ(attr_dbl(ed.annots[0], "x position"), 200);
    EXPECT_DOUBLE_EQ(attr_dbl(ed.annots[0], "y position"), 100);
    EXPECT_EQ(ed.name_of(ed.annots[0]), "text_0");

    ed.install();
    textlist_refuse_next();
    Annot_Obj_Create_Text();
    drv::click(50, 50);
    // The one annotation is left from the first half of the test.
    EXPECT_EQ(ed.annots.size(), 1u); /* no dialog, nothing adopted */
    EXPECT_EQ(drv::input_kind(), "");
}

TEST_F(AnnotCreate, PressInsideThePaletteGoesToThePalette) {
    Annot_Palette_Open();
    HuxT_Bbox at = {500, 0, 700, 120};
    // Fixed bounds make sure that the press at 550,50 falls inside the palette and the later drag
    // from 10,10 to 60,60 outside it.
    Hux_Dbox_Bounds_Set(ed.palette, &at);
    // A static can be used by the lambda without a capture, which it needs in order to convert to
    // a plain function pointer. It outlives the test, so it is zeroed separately for repeated
    // runs.
    static int presses;
    presses = 0;
    Hux_Dbox_Sensarea_Get(ed.palette)->left_proc = [](void *) { presses++; };
    Annot_Obj_Create_Rect();
    drv::press(550, 50);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(drv::input_kind(), "locate"); /* still asking for a position */
    drv::drag_area(10, 10, 60, 60);
    EXPECT_EQ(ed.annots.size(), 1u);
}

TEST_F(AnnotCreate, ResizeKeepsTheOppositeCorner) {
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20); /* 80..120 x 90..110 */
    Annot_Obj_Draw(a);
    int hn = 0;
    Annot_Obj_Resize(a, &hn);
    // Starting the resize sets Hux_Point to the corner of the grabbed handle, here the top-left
    // one.
    EXPECT_EQ(Hux_Point.x, 80);
    EXPECT_EQ(Hux_Point.y, 90);
    EXPECT_TRUE(figures().empty()); /* erased while resizing */
    drv::release(60, 70);
    HuxT_Bbox b = box_of(a);
    EXPECT_EQ(b.x1, 60);
    EXPECT_EQ(b.y1, 70);
    EXPECT_EQ(b.x2, 120);
    EXPECT_EQ(b.y2, 110);
    EXPECT_EQ(figures(), std::vector<std::string>{"box 60,70 120,110 color 48"});
    EXPECT_EQ(Hux_State_Depth(), 0);

    ed.work = {0, 0, 150, 150};
    ed.install();
    // Handle 3 is the bottom-right corner, so 60,70 stays fixed. The release at 200,130 is cut to
    // 150,130: the message appears, but the resize is still carried out.
    hn = 3;
    Annot_Obj_Resize(a, &hn);
    drv::release(200, 130);
    EXPECT_EQ(drv::messages().back(),
              (std::vector<std::string>{"Resizing outside of work area not permitted.", ""}));
    EXPECT_EQ(box_of(a).x2, 150);

    hn = 1;
    Annot_Obj_Resize(a, &hn);
    drv::right_click(0, 0); /* abandoned: drawn back as it was */
    EXPECT_EQ(figures(), std::vector<std::string>{"box 60,70 150,130 color 48"});
    EXPECT_EQ(Hux_State_Depth(), 0);
}

// The line is neither erased nor put into an input state, so the figures before and after the call
// must be equal.
TEST_F(AnnotCreate, ResizingALineDoesNothing) {
    AnnotT_Obj *l = ed.add_line({{10, 10}, {60, 60}});
    Annot_Obj_Draw(l);
    auto before = figures();
    int hn = 0;
    Annot_Obj_Resize(l, &hn);
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(figures(), before);
}

TEST_F(AnnotCreate, ResizedTextIsRewrappedToTheNewWidth) {
    /* Medium font: 7 x 14 pixel cells. */
    AnnotT_Obj *t = ed.add_text(100, 100, 154, 14, "alpha beta gamma");
    Annot_Obj_Draw(t);
    int hn = 3; /* anchor the top-left corner 23,93 */
    Annot_Obj_Resize(t, &hn);
    // The new width of 42 holds six cells of 7, so no two of the words fit on one line and three
    // lines result. The height follows from those lines, not from the release at y 200.
    drv::release(23 + 42, 200); /* 6 characters a line */
    HuxT_Bbox b = box_of(t);
    EXPECT_EQ(b.x2 - b.x1, 42);
    EXPECT_EQ(b.y2 - b.y1, 3 * 14);
    auto figs = drv::display_list();
    ASSERT_EQ(figs.size(), 3u);
    EXPECT_EQ(figs[2].text, "gamma");

    hn = 3;
    Annot_Obj_Resize(t, &hn);
    // A width of 14 holds two characters, but words are not broken, so the box widens to the five
    // cells of "alpha", 5 * 7 = 35.
    drv::release(23 + 14, 200); /* narrower than "alpha" */
    b = box_of(t);
    EXPECT_EQ(b.x2 - b.x1, 35); /* the longest wrapped line */
}

} // namespace
} // namespace annot_test
