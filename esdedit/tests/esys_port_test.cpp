// Tests of the chip and its ports: placing, default names, occupancy,
// neighbours, room for the ports, the chip resize and the display options.
#include "esys_fixture.h"

namespace {
using namespace esys_fixture;

using Ports = Esd;

// The fixture's chip has its top left corner at (120, 120) and, on a grid of 24, is 8 cells wide
// (192) and 9 high (216). The expected values number the sides 1 top, 2 bottom, 3 left and 4
// right.
TEST_F(Ports, PlacedPortsSitOnTheirSideAndCellWithTheToolsDirection) {
    struct Case {
        int side, offset;
        void (*tool)(void);
        int direction;
    } cases[] = {{1, 0, esys_in_port_create, 0},
                 {2, 7, esys_out_port_create, 1},
                 {3, 8, esys_inout_port_create, 2},
                 {4, 3, esys_in_port_create, 0}};
    for (const Case &c : cases) {
        // The click lands on the centre of the cell and 10 outside the edge. For side 3, offset 8,
        // that is x 110 and y 120 + 8 * 24 + 12 = 324, in the last of the 9 cells.
        int g = 24, along = c.offset * g + 12;
        int x = c.side <= 2 ? 120 + along : c.side == 3 ? 110 : 120 + 192 + 10;
        int y = c.side >= 3 ? 120 + along : c.side == 1 ? 110 : 120 + 216 + 10;
        EsdT_Port *p = place_at(x, y, c.tool);
        ASSERT_NE(p, nullptr) << c.side;
        EXPECT_EQ(p->side, c.side);
        EXPECT_EQ(p->offset, c.offset);
        EXPECT_EQ(int_attr(p->attr_obj, "direction"), c.direction);
        EXPECT_EQ(p->color, 8);
    }
    // Placing a port must clear both flags, or the change could pass for one already stored.
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_NE(drv::svg().find("port_3"), std::string::npos);
}

// The expected names also depend on the number of ports: each is the larger of that number and one
// past the highest strict default name. With "a", "b" and "port_1" the count of 3 wins over 2.
// "port_07" and "port_3x" are not strict, so two such ports give "port_2" and not "port_8" or
// "port_4".
TEST_F(Ports, NewNamesFollowTheHighestStrictDefaultName) {
    struct Case {
        std::vector<std::string> names;
        std::string next;
    } cases[] = {{{}, "port_0"},
                 {{"port_0", "port_5"}, "port_6"},
                 {{"a", "b", "port_1"}, "port_3"},
                 {{"port_07", "port_3x"}, "port_2"},
                 {{"port_2", "x"}, "port_3"}};
    for (const Case &c : cases) {
        for (size_t i = 0; i < c.names.size(); i++) {
            EsdT_Port *p = place(1, (int)i);
            ASSERT_NE(p, nullptr);
            obj_attr_set_str(p->attr_obj, "name", 0, c.names[i].c_str());
        }
        char next[OBJC_TEXT_SIZE];
        esys_port_new_name(nullptr, next);
        EXPECT_EQ(next, c.next) << ::testing::PrintToString(c.names);
        // Without this the ports of one case would count towards the next name of the following
        // one.
        esys_model_clear_confirm();
    }
}

TEST_F(Ports, RefusedPlacesShowTheirMessageAndLocateAgain) {
    ASSERT_NE(place(1, 2), nullptr);
    struct Case {
        int x, y;
        const char *message;
    } cases[] = {
        {120 + 2 * 24 + 12, 100,
         "The selected position is occupied | Please select a new location."},
        {400, 400,
         "The selected position is not adjacent | to the external system | Please select a new "
         "location."},
        {120 + 2 * 24 + 1, 100, /* in the gap before port 2: its cell is taken */
         "The selected position is occupied | Please select a new location."},
    };
    // Each case starts the tool afresh, because a refused click leaves it waiting for another
    // place and the right click then ends it.
    for (const Case &c : cases) {
        esys_in_port_create();
        drv::click(c.x, c.y);
        EXPECT_EQ(last_message(), c.message);
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(drv::input_kind(), "rect"); /* still placing */
        drv::right_click(0, 0);
    }
}

TEST_F(Ports, CreateModePlacesPortAfterPortOfOneDirection) {
    Hux_Create_Mode_Set(1);
    esys_out_port_create();
    drv::click(120 + 12, 110);
    // The second click comes without calling the tool again; it must give a second port of the
    // same direction in the next cell.
    drv::click(120 + 36, 110);
    EXPECT_EQ(drv::input_kind(), "rect");
    ASSERT_EQ(count(), 2);
    EXPECT_EQ(int_attr(port(1)->attr_obj, "direction"), 1);
    EXPECT_EQ(name(port(1)), "port_1");
    Hux_Create_Mode_Set(0);
    drv::right_click(0, 0);
}

TEST_F(Ports, NeighboursAlongASideAndTheEndOfTheSide) {
    EsdT_Port *a = place(1, 1), *b = place(1, 4), *c = place(1, 6), *left = place(3, 5);
    ASSERT_TRUE(a && b && c && left);
    EXPECT_EQ(esys_nearest_neighbor_get(b, 1), c);
    EXPECT_EQ(esys_nearest_neighbor_get(b, 2), a);
    EXPECT_EQ(esys_nearest_neighbor_get(c, 1), nullptr);
    // Offsets run up to an exclusive end, 8 along the top and 9 down the left side. Flags 5 give
    // the next port's offset (a at 1 finds b at 4) or that end when none follows, while flags 1
    // alone give -1. Flags 13 give b the end although c stands at 6, and flags 6 look the other
    // way, down to 0.
    struct Case {
        EsdT_Port *port;
        int flags, offset;
    } cases[] = {{a, 5, 4}, {c, 5, 8}, {c, 1, -1}, {b, 13, 8}, {left, 5, 9}, {a, 6, 0}};
    for (const Case &k : cases)
        EXPECT_EQ(esys_nearest_neighbor_offset_get(k.port, k.flags), k.offset) << k.flags;
}

TEST_F(Ports, RoomForPortsCountsExpandedVectors) {
    EsdT_Port *top = place(1, 5);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(set_int(top->attr_obj, "dimension", 2), 1);
    // Unexpanded, the vector takes only cell 5, so a width of 6 holds it despite its dimension of
    // 2. Expanded it takes cells 5 and 6 and needs 7.
    EXPECT_EQ(esys_esd_width_valid(m(), 6), 1);
    ASSERT_EQ(set_int(top->attr_obj, "expand vector", 1), 1);
    EXPECT_EQ(esys_esd_width_valid(m(), 6), 0);
    EXPECT_EQ(esys_esd_width_valid(m(), 7), 1);
    EXPECT_EQ(esys_esd_height_valid(m(), 1), 1); /* no port left or right */
    EXPECT_EQ(esys_esd_height_valid(m(), 0), 0);
}

/* Resizes by dragging one edge; the right or bottom edge keeps its place
** when the left or top edge is dragged. */
TEST_F(Ports, ChipResizeSnapsToTheGridAndRefusesTooSmallSizes) {
    ASSERT_NE(place(1, 7), nullptr);
    /* right edge 24 to the left: width 7 would drop the port at offset 7 */
    drv::press(312, 200);
    ASSERT_EQ(drv::input_kind(), "resize");
    drv::drag(-24, 0);
    EXPECT_EQ(last_message(),
              "Not enough room to support all attached ports. | Operation canceled");
    EXPECT_EQ(int_attr(m()->attr_obj, "width"), 8);
    EXPECT_EQ(m()->saved, 0); /* from the placement only */
    // Set by hand, so that the 0 expected below can come only from the resize.
    m()->saved = 1;
    /* left edge 30 to the left: snapped, the right edge stays at 312 */
    drv::press(120, 200);
    // The edge would land on 90 and snaps to 96, which makes the width (312 - 96) / 24 = 9 cells.
    drv::drag(-30, 0);
    EXPECT_EQ(int_attr(m()->attr_obj, "width"), 9);
    EXPECT_EQ(m()->chip_x + m()->chip_width, 312);
    EXPECT_EQ(m()->chip_x % 24, 0);
    EXPECT_EQ(m()->saved, 0);
    // The port keeps offset 7 counted from the new left edge, so it moves along with that edge.
    // Its rect.x is the centre of its cell: half the spacing of 6 plus half the footprint of 18.
    EXPECT_EQ(port(0)->rect.x, m()->chip_x + 7 * 24 + 3 + 9);
    /* a drag back onto the same box does nothing */
    m()->saved = 1;
    drv::press(m()->chip_x + m()->chip_width, 200);
    drv::drag(0, 0);
    EXPECT_EQ(m()->saved, 1);
}

TEST_F(Ports, PointerOverAChipEdgeShowsItsResizeCursor) {
    struct Case {
        short x, y;
        int shape;
    } cases[] = {{312, 200, 14}, {120, 120, 15}, {200, 336, 12}, {200, 200, 0}, {600, 600, 0}};
    for (const Case &c : cases) {
        Hux_Point = HuxT_Point{c.x, c.y};
        esys_mouse_proc();
        EXPECT_EQ(drv::counters().cursor_kind, 1);
        EXPECT_EQ(drv::counters().cursor_shape, c.shape) << c.x << "," << c.y;
    }
    /* Init made it the work area's mouse procedure: the pointer moving over
    ** the window gives the same, and a press still selects. */
    for (const Case &c : cases) {
        // A shape that no case expects, so a hover that sets no cursor cannot pass on the shape
        // left by the case before.
        Hux_Set_Cursor(1, 99);
        drv::hover(c.x, c.y);
        EXPECT_EQ(drv::counters().cursor_shape, c.shape) << "over " << c.x << "," << c.y;
    }
    EsdT_Port *p = place(1, 2);
    ASSERT_NE(p, nullptr);
    drv::click(120 + 2 * 24 + 12, 102); /* its cell on the top side */
    EXPECT_EQ(p->selected, 1);
}

TEST_F(Ports, DisplayOptionsRefuseBadValuesAndRegridTheChip) {
    EsdT_Port *p = place(4, 2);
    ASSERT_NE(p, nullptr);
    struct Case {
        const char *spacing, *length, *footprint, *message;
    } refused[] = {
        {"-1", "36", "18", "Port spacing must be zero or greater. | Operation canceled"},
        {"6", "0", "18", "Port length must be greater than zero. | Operation canceled"},
        {"6", "36", "0", "Port footprint must be greater than zero. | Operation canceled"},
        {"6", "36", "x", "Port footprint must be greater than zero. | Operation canceled"}};
    for (const Case &c : refused) {
        esys_display_options_dbox();
        HuxT_Dbox *d = drv::dialog("Display Options");
        ASSERT_NE(d, nullptr);
        // All three fields are written each time, since the refused dialog stays open and still
        // holds the values of the case before.
        drv::set_field(d, "f_spacing", c.spacing);
        drv::set_field(d, "f_length", c.length);
        drv::set_field(d, "f_footprint", c.footprint);
        drv::press_button(d, "ok");
        EXPECT_EQ(last_message(), c.message);
        EXPECT_NE(drv::dialog("Display Options"), nullptr);
        EXPECT_EQ(EsdI_Display_Options.grid_unit, 24);
    }
    esys_display_options_dbox(); /* the open one stays the only one */
    EXPECT_EQ(drv::dialogs().size(), 1u);
    HuxT_Dbox *d = drv::dialog("Display Options");
    // Zero is the lowest spacing allowed. The grid unit is spacing plus footprint, so it goes from
    // 6 + 18 = 24 to 0 + 20 = 20.
    drv::set_field(d, "f_spacing", "0");
    drv::set_field(d, "f_length", "20");
    drv::set_field(d, "f_footprint", "20");
    drv::set_check(d, "show_name", false);
    drv::press_button(d, "ok");
    EXPECT_EQ(drv::dialog("Display Options"), nullptr);
    EXPECT_EQ(EsdI_Display_Options.grid_unit, 20);
    EXPECT_EQ(m()->display_options.grid_unit, 20);
    EXPECT_EQ(m()->display_options.show_names, 0);
    EXPECT_EQ(m()->chip_x % 20, 0);
    // The chip keeps its 8 cells and shrinks from 192 to 160.
    EXPECT_EQ(m()->chip_width, 8 * 20);
    EXPECT_EQ(EsdI_Port_Rect.width, 20);
    // The port stays at offset 2, and its centre is now half of the new cell, 10, past the cell's
    // start.
    EXPECT_EQ(p->rect.y, m()->chip_y + 2 * 20 + 10);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(drv::svg().find("port_0"), std::string::npos); /* names hidden */
}

} // namespace
