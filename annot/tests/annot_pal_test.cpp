/*
** The annotation palette of each editor and the shared hide check box.
*/
#include "annot_fixture.h"

namespace annot_test {
namespace {

namespace drv = hux::driver;
using AnnotPalette = AnnotTest;

TEST_F(AnnotPalette, OpensOncePerEditorWithItsSixControls) {
    Annot_Palette_Open();
    HuxT_Dbox *first = ed.palette;
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(first), "Annotation");
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(first), "annotation");
    for (const char *c : {"i_rect", "i_ellipse", "i_line", "i_text", "c_hide", "b_close"})
        EXPECT_NE(Hux_Dbox_Ctl_Get(first, c), nullptr) << c;
    // A second open in the same editor reuses the dialog, while another editor gets one of its
    // own.
    Annot_Palette_Open();
    EXPECT_EQ(ed.palette, first);
    EXPECT_EQ(drv::dialogs().size(), 1u);

    Editor other;
    other.install();
    Annot_Palette_Open();
    EXPECT_NE(other.palette, nullptr);
    EXPECT_NE(other.palette, first);
    EXPECT_EQ(drv::dialogs().size(), 2u);
    Hux_Dbox_Destroy(other.palette);
    EXPECT_EQ(other.palette, nullptr); /* the destroy event empties the slot */
}

TEST_F(AnnotPalette, HideCheckBoxHidesInEveryEditor) {
    Annot_Palette_Open();
    AnnotT_Obj *a = ed.add_shape(100, 100, 40, 20);
    Annot_Obj_Draw(a);
    Editor other;
    other.install();
    Annot_Palette_Open();
    // The second palette is opened before the box is checked, so its own check box does not yet
    // show the new state.
    HuxT_Dbox *other_pal = other.palette;
    ed.install();
    ASSERT_TRUE(drv::set_check(ed.palette, "c_hide", true));
    EXPECT_NE(Annot_Hide_Flag_Get(), 0);
    EXPECT_GE(drv::counters().resets, 1);
    // The point lies on the left edge of the box 80..120 x 90..110; a hidden annotation is not
    // found even there.
    HuxT_Point p = pt(80, 100);
    EXPECT_EQ(Annot_Obj_Find(a, &p), 0);
    other.install();
    // Activating a palette brings its check box in line with the shared flag, so this has to come
    // before the check box is read.
    Annot_Palette_Activate(other_pal);
    EXPECT_NE(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(other_pal, "c_hide")), nullptr);
}

TEST_F(AnnotPalette, PickingAnotherIconPopsTheFirstUpAndCloseCancels) {
    Annot_Palette_Open();
    HuxT_Dbox *pal = ed.palette;
    ASSERT_TRUE(drv::press_button(pal, "i_rect"));
    EXPECT_EQ(drv::input_kind(), "locate");
    // The second icon is pressed while the first command is still waiting for a position. The
    // first is cancelled, so the drag below yields a single ellipse, shape 1.
    ASSERT_TRUE(drv::press_button(pal, "i_ellipse"));
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(pal, "i_rect")), nullptr);
    EXPECT_NE(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(pal, "i_ellipse")), nullptr);
    drv::drag_area(10, 10, 50, 50);
    ASSERT_EQ(ed.annots.size(), 1u);
    EXPECT_EQ(attr_int(ed.annots[0], "shape"), 1);
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(pal, "i_ellipse")), nullptr);

    ASSERT_TRUE(drv::press_button(pal, "i_rect"));
    // Closing the palette with a command pending also ends that command and takes its input state
    // off the stack.
    ASSERT_TRUE(drv::press_button(pal, "b_close"));
    EXPECT_EQ(ed.palette, nullptr);
    EXPECT_EQ(drv::input_kind(), "");
    EXPECT_EQ(Hux_State_Depth(), 0);
}

// An editor with a display-only mapping gets no dialog at all, although the call itself is
// harmless.
TEST_F(AnnotPalette, DisplayOnlyEditorHasNoPalette) {
    Editor probe;
    probe.mapping = Mapping::Display_Only;
    probe.install();
    Annot_Palette_Open();
    EXPECT_TRUE(drv::dialogs().empty());
}

} // namespace
} // namespace annot_test
