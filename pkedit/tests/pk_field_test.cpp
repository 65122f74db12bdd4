/*
** Tests of fields on the grid: snapping, occupancy, placing and default
** names, and the layout of a field box's name and size texts.
*/
#include "pk_fixture.h"

namespace {

using pk_fixture::Packet;
namespace drv = hux::driver;

TEST(PkGrid, SnapMovesTowardZero) {
    struct Case {
        short x, y, sx, sy;
    } cases[] = {{7, 34, 5, 30}, {-7, -34, -5, -30}, {5, 30, 5, 30}, {4, 29, 0, 0}, {0, 0, 0, 0},
                 {-4, -29, 0, 0}};
    for (const Case &c : cases) {
        HuxT_Point p = {c.x, c.y}, out = {99, 99};
        pk_pos_snap(&p, &out);
        EXPECT_EQ(out.x, c.sx) << c.x;
        EXPECT_EQ(out.y, c.sy) << c.y;
    }
}

TEST_F(Packet, APlacedFieldHasItsCornerSnappedTowardZero) {
    /* The click is the box's centre; the corner (7, 34) goes to (5, 30). */
    PkT_Field *f = place(7 + 80, 34 + 15);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->box.x, 5);
    EXPECT_EQ(f->box.y, 30);
    EXPECT_EQ(f->box.width, 160);
    EXPECT_EQ(f->box.height, 30);
    EXPECT_EQ(f->size, 32);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(drv::counters().restore_buttons, 1);
}

TEST_F(Packet, OccupancyCountsOverlapsNotSharedEdges) {
    PkT_Field *f = place_at(100, 60);
    ASSERT_NE(f, nullptr);
    struct Case {
        HuxT_Rect box;
        int flags;
        int occupied;
    } cases[] = {
        {{260, 60, 160, 30}, 2, 0}, /* right beside it: an edge shared */
        {{-60, 60, 160, 30}, 2, 0}, /* left beside it: its right edge on the field's left */
        {{100, 90, 160, 30}, 2, 0}, /* right under it */
        {{100, 30, 160, 30}, 2, 0}, /* right above it */
        {{255, 60, 160, 30}, 2, 1}, /* five units into it */
        {{-55, 60, 160, 30}, 2, 1}, /* five units into it from the left */
        {{100, 60, 160, 30}, 0, 1}, /* unselected fields count for 0 */
        {{100, 60, 160, 30}, 1, 0}, /* ... not for 1 */
    };
    for (const Case &c : cases)
        EXPECT_EQ(pk_pos_occupied(&c.box, c.flags), c.occupied)
            << c.box.x << "," << c.box.y << " flags " << c.flags;
    f->selected = 1;
    EXPECT_EQ(pk_pos_occupied(&cases[6].box, 1), 1);
    EXPECT_EQ(pk_pos_occupied(&cases[6].box, 0), 0);
}

TEST_F(Packet, PlacingOntoAFieldIsRefusedAndTheToolAsksAgain) {
    ASSERT_NE(place_at(0, 0), nullptr);
    pk_field_create_button();
    drv::click(100, 20); /* onto field_0 */
    EXPECT_EQ(m()->fields->count, 1);
    EXPECT_EQ(last_message(), "The selected position is occupied | Please select a new location.");
    EXPECT_EQ(drv::input_kind(), "rect");
    drv::click(80, 60);
    EXPECT_EQ(m()->fields->count, 2);
}

TEST_F(Packet, NewNamesStartAtTheFieldCountAndSkipTakenNames) {
    ASSERT_NE(place_at(0, 0), nullptr);
    ASSERT_NE(place_at(0, 30), nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"field_0", "field_1"}));
    ASSERT_EQ(type_value(field(0)->object, "name", "field_2"), 1);
    PkT_Field *f = place_at(0, 60);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(name(f), "field_3");
}

TEST_F(Packet, RepeatModePlacesTheNextFieldWithoutTheTool) {
    Hux_Create_Mode_Set(1);
    ASSERT_NE(place_at(0, 0), nullptr);
    EXPECT_EQ(drv::input_kind(), "rect");
    drv::click(80, 60);
    EXPECT_EQ(m()->fields->count, 2);
}

TEST_F(Packet, SizeTextsGiveWayToTheNameInANarrowBox) {
    static const std::string kLong(110, 'n');
    PkT_Field *f = place_at(0, 0);
    ASSERT_NE(f, nullptr);
    struct Case {
        int size;
        const char *name;
        const char *shown; /* null: no size text */
    } cases[] = {
        {32, "a", "(32 bits)"},
        {-1, "a", "(inherited)"},
        {4, "a", "4"},                               /* a 20-wide box: the short text */
        {8, "ab", "8"},
        {128, kLong.c_str(), nullptr},       /* a 637-wide inner box, a 660-wide name */
        {-1, "sixteen_letters_", "inhrtd."}, /* room for the short text only */
    };
    for (const Case &c : cases) {
        f->size = c.size;
        pk_field_gfx_w_h_assign(c.size, &f->box);
        PkT_Field_Texts t;
        pk_field_texts(f, c.name, &t);
        if (c.shown) {
            EXPECT_STREQ(t.size_text, c.shown) << c.size << " " << c.name;
        } else {
            EXPECT_EQ(t.size_text, nullptr) << c.size << " " << c.name;
        }
    }
}

TEST_F(Packet, DrawingAndErasingLeaveOneBoxPerField) {
    PkT_Field *f = place_at(0, 0);
    ASSERT_NE(f, nullptr);
    auto count = [](const std::string &kind) {
        int n = 0;
        for (const auto &fig : drv::display_list())
            if (fig.kind == kind) n++;
        return n;
    };
    EXPECT_EQ(count("fill_box"), 1);
    pk_select_proc(f);
    EXPECT_EQ(count("mark"), 1);
    pk_deselect_proc(f);
    EXPECT_EQ(count("mark"), 0);
    EXPECT_EQ(count("fill_box"), 1);
    pk_field_erase(f, &PkI_Org);
    EXPECT_EQ(drv::display_list().size(), 0u);
}

} // namespace
