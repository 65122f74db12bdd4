/*
** Tests of selecting, moving and the clipboard of fields: clicks with and
** without modifiers, double clicks, areas, moves, cut, copy and paste with
** a naming suffix, and group editing in a field's attribute dialog.
*/
#include "pk_fixture.h"

namespace {

using pk_fixture::Packet;
namespace drv = hux::driver;

struct Select : Packet {
    PkT_Field *a = nullptr, *b = nullptr, *c = nullptr;
    void SetUp() override {
        Packet::SetUp();
        a = place_at(0, 0);
        b = place_at(0, 60);
        c = place_at(300, 0);
        ASSERT_TRUE(a && b && c);
    }
    std::string selected() {
        std::string s;
        for (PkT_Field *f : {a, b, c}) s += f->selected ? "1" : "0";
        return s;
    }
};

TEST_F(Select, APlainClickSelectsOneFieldOnceTheFirstClickEnds) {
    pk_select_proc(a);
    drv::click(80, 75); /* b */
    EXPECT_EQ(selected(), "11" "0");
    drv::no_double_click();
    EXPECT_EQ(selected(), "010");
    drv::click(600, 500); /* empty canvas */
    drv::no_double_click();
    EXPECT_EQ(selected(), "000");
}

TEST_F(Select, ModifiersToggleAndExtend) {
    drv::click(80, 15);
    drv::no_double_click();
    drv::click(80, 75, QELC_STATE_EXTEND);
    drv::no_double_click();
    EXPECT_EQ(selected(), "110");
    drv::click(80, 15, QELC_STATE_TOGGLE);
    drv::no_double_click();
    EXPECT_EQ(selected(), "010");
}

TEST_F(Select, ADoubleClickLeavesTheSelectionAsBefore) {
    pk_select_proc(c);
    drv::click(80, 15); /* a: selected by the press */
    drv::double_click(80, 15);
    EXPECT_EQ(selected(), "001");
}

TEST_F(Select, AreasSelectOnlyWhenLargeEnoughAndHonourModifiers) {
    struct Case {
        int x1, y1, x2, y2, mods;
        const char *before, *after;
    } cases[] = {
        {-5, -5, 3, 45, 0, "000", "000"},                  /* 8 by 50, a not inside */
        {-5, -5, 170, 100, 0, "001", "110"},               /* a and b inside; c dropped */
        {-5, -5, 3, 3, 0, "001", "001"},                   /* 8 by 8: a click */
        {-5, -5, 170, 100, QELC_STATE_TOGGLE, "101", "011"},
        {-5, -5, 170, 100, QELC_STATE_EXTEND, "101", "111"},
    };
    for (const Case &k : cases) {
        PkT_Field *fields[] = {a, b, c};
        for (int i = 0; i < 3; i++) fields[i]->selected = k.before[i] == '1';
        drv::drag_area(k.x1, k.y1, k.x2, k.y2, k.mods);
        EXPECT_EQ(selected(), k.after) << k.x2 << "," << k.y2 << " mods " << k.mods;
    }
    /* An area of 8 by 50 that holds a field selects it. */
    for (PkT_Field *f : {a, b, c}) f->selected = 0;
    PkT_Field *thin = place_at(500, 300);
    ASSERT_NE(thin, nullptr);
    ASSERT_EQ(type_value(thin->object, "size", "0"), 1); /* 20 wide */
    drv::drag_area(506, 340, 498, 290); /* pressed beside the field */
    EXPECT_EQ(thin->selected, 0) << "narrower than the field";
    drv::drag_area(525, 340, 495, 292);
    EXPECT_EQ(thin->selected, 1);
}

/* The grid of field boxes behind the occupancy test follows a move (the
** moved fields go to the end of the list): the old place is free, the new
** box taken up to the edges it does not share. */
TEST_F(Select, APlacementAfterAMoveMeetsTheFieldsWhereTheyAreNow) {
    const HuxT_Rect was = a->box;
    ASSERT_EQ(pk_pos_occupied(&was, 2), 1);
    pk_select_proc(a);
    drv::press(80, 15);
    ASSERT_TRUE(drv::drag(0, 300));
    ASSERT_EQ(a->box.y, 300);
    EXPECT_EQ(pk_pos_occupied(&was, 2), 0);
    struct Case {
        int dx, dy, occupied;
    } cases[] = {{0, 0, 1}, {a->box.width - 5, 0, 1}, {a->box.width, 0, 0}, {0, 30, 0}, {0, -30, 0}};
    for (const Case &k : cases) {
        HuxT_Rect r = a->box;
        r.x = static_cast<short>(r.x + k.dx);
        r.y = static_cast<short>(r.y + k.dy);
        EXPECT_EQ(pk_pos_occupied(&r, 2), k.occupied) << k.dx << ", " << k.dy;
    }
    EXPECT_NE(place_at(0, 0), nullptr);
    EXPECT_EQ(place_at(0, 300), nullptr);
}

TEST_F(Select, MovingSnapsAndRefusesAnOccupiedTarget) {
    pk_select_proc(a);
    pk_select_proc(b);
    drv::press(80, 15);
    ASSERT_TRUE(drv::drag(152, 33)); /* grabber, then the outlines */
    EXPECT_EQ(a->box.x, 150);
    EXPECT_EQ(a->box.y, 30);
    EXPECT_EQ(b->box.y, 90);
    EXPECT_EQ(m()->saved, 0);
    /* Onto c, which stays put: nothing moves. */
    drv::press(230, 45);
    ASSERT_TRUE(drv::drag(150, -30));
    EXPECT_EQ(last_message(), "The selected position is occupied | Operation canceled.");
    EXPECT_EQ(a->box.x, 150);
}

TEST_F(Select, CutCopyAndPasteWithASuffix) {
    ASSERT_EQ(type_value(a->object, "name", "a"), 1);
    ASSERT_EQ(type_value(b->object, "name", "b"), 1);
    pk_selected_copy();
    EXPECT_EQ(last_message(), "No objects are selected. | Operation canceled.");
    pk_select_proc(a);
    pk_select_proc(b);
    pk_selected_copy();
    EXPECT_EQ(last_message(), "2 object(s) copied to clipboard.");
    /* a and b are still there: a suffix is asked, and goes on both. */
    drv::answer_prompt("_1");
    pk_paste_button();
    ASSERT_TRUE(drv::drag(0, 210));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "field_2", "a_1", "b_1"}));
    EXPECT_EQ(last_message(), "2 object(s) copied from clipboard.");
    EXPECT_EQ(field(3)->box.y, 210);
    /* An empty suffix clashes: nothing is pasted. */
    drv::answer_prompt("");
    pk_paste_button();
    ASSERT_TRUE(drv::drag(0, 400));
    EXPECT_EQ(last_message(), "Field named (a) already exists. | Operation canceled.");
    EXPECT_EQ(m()->fields->count, 5);
    /* Cut takes the selected fields out; the clipboard pastes them under
    ** their own names where no name clashes. */
    for (int i = 0; i < m()->fields->count; i++) field(i)->selected = 0;
    pk_select_proc(field(3));
    pk_select_proc(field(4));
    pk_selected_cut();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "field_2"}));
    pk_paste_button();
    ASSERT_TRUE(drv::drag(0, 0));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "field_2", "a_1", "b_1"}));
    EXPECT_EQ(PkI_Clipboard->count, 2); /* pasted copies: the clipboard keeps its own */
}

TEST_F(Select, PastingOntoAFieldIsRefused) {
    pk_select_proc(a);
    pk_selected_copy();
    pk_paste_button();
    ASSERT_TRUE(drv::drag(300, 0)); /* onto c */
    EXPECT_EQ(last_message(), "The selected position is occupied | Please select a new location.");
    EXPECT_EQ(m()->fields->count, 3);
    drv::answer_prompt("_2"); /* field_0 is taken */
    pk_cover_paste();         /* no dialog has the focus: the editor pastes */
    ASSERT_TRUE(drv::drag(0, 200));
    EXPECT_EQ(m()->fields->count, 4);
}

TEST_F(Select, TheFieldDialogAppliesAChangeToEverySelectedField) {
    pk_select_proc(a);
    pk_select_proc(c);
    Hux_Point = {80, 15};
    pk_obj_edit();
    HuxT_Dbox *d = drv::dialog("(field_0) Attribute");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::set_check(d, "c_group", true));
    ASSERT_EQ(drv::edit_cell(d, "t_attrs", 4, 1, "8"), 1); /* "size" */
    EXPECT_EQ(a->size, 8);
    EXPECT_EQ(c->size, 8);
    EXPECT_EQ(b->size, 32);
    EXPECT_EQ(c->box.width, 40);
}

} // namespace
