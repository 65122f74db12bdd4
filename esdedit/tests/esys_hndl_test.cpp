// Tests of the external system port's and model's attribute handlers, run
// through the object library as an attribute dialog stores a value.
#include "esys_fixture.h"

namespace {
using namespace esys_fixture;

using Handlers = Esd;

// Stores attribute values through the object library with tests and handlers switched on, as a
// dialog does, and checks the result, the refusal text and the effect on model and picture. Ports
// are first placed by simulated clicks, so their sides and offsets decide which values are
// refused. An accepted value stays in force for the steps after it, which makes the order within a
// test matter.
TEST_F(Handlers, PortNameTestRefusesDotsAndOtherPortsNamesButNotItsOwn) {
    EsdT_Port *a = place(1, 0), *b = place(1, 1);
    ASSERT_TRUE(a && b);
    struct Case {
        const char *name;
        int result;
        const char *refusal;
    } cases[] = {{"port_1", -1, "Name already exists for another object."},
                 {"in.x", -1, "Name may not contain a '.'"},
                 {"port_0", 1, ""}, /* its own name, set again */
                 {"clock", 1, ""}};
    // The order counts: "port_0" has to be tried before "clock" is accepted, while it is still the
    // port's own name.
    for (const Case &c : cases) {
        // Emptied each time so that an earlier refusal cannot satisfy the comparison.
        obj_attr_error_string_set("");
        EXPECT_EQ(set_str(a->attr_obj, "name", c.name), c.result) << c.name;
        if (c.result == -1) {
            EXPECT_STREQ(obj_attr_error_string_get(), c.refusal) << c.name;
        }
    }
    EXPECT_EQ(name(a), "clock");
    EXPECT_EQ(set_str(a->attr_obj, "comment", "with.dot"), 1); /* comments are free */
}

TEST_F(Handlers, WidthAndHeightTestsLookAtTheirOwnSides) {
    // Offsets start at 0, so a port at offset 5 on the top needs a width of 6, and one at offset 3
    // on the left a height of 4. Each test must ignore the other's port: width is not held up by
    // the left side, nor height by the top.
    ASSERT_NE(place(1, 5), nullptr);
    ASSERT_NE(place(3, 3), nullptr);
    struct Case {
        const char *attr;
        int value, result;
        const char *refusal;
    } cases[] = {
        {"width", 5, -1, "Width must be enough to support existing ports on the top and bottom."},
        {"width", 6, 1, ""},
        {"height", 3, -1, "Height must be enough to support existing ports on the left and right."},
        {"height", 4, 1, ""}};
    for (const Case &c : cases) {
        EXPECT_EQ(set_int(m()->attr_obj, c.attr, c.value), c.result) << c.attr << c.value;
        if (c.result == -1) {
            EXPECT_STREQ(obj_attr_error_string_get(), c.refusal);
        }
    }
    EXPECT_EQ(m()->chip_width, 6 * 24);
    EXPECT_EQ(m()->chip_height, 4 * 24);
    // The left port's y is the middle of its cell: 120 + 72 + 12 = 204.
    EXPECT_EQ(port(1)->rect.y, 120 + 3 * 24 + 12); /* rectangles follow */
}

TEST_F(Handlers, VectorPortsMayNotReachTheirNeighbourOrTheEdge) {
    // The top side has cells 0 to 7, so these ports leave one free cell after p, at 3, and none
    // after last.
    EsdT_Port *p = place(1, 2), *above = place(1, 4), *last = place(1, 7);
    ASSERT_TRUE(p && above && last);
    const char *refusal = "Expanded vector port can't overlap an existing port or ESD edge";
    EXPECT_EQ(set_int(p->attr_obj, "dimension", 3), 1); /* collapsed: anything goes */
    // Three cells from offset 2 would cover 2, 3 and 4, and 4 is taken. With dimension 2 the port
    // covers 2 and 3 and may expand.
    EXPECT_EQ(set_int(p->attr_obj, "expand vector", 1), -1);
    EXPECT_STREQ(obj_attr_error_string_get(), refusal);
    EXPECT_EQ(set_int(p->attr_obj, "dimension", 2), 1);
    EXPECT_EQ(set_int(p->attr_obj, "expand vector", 1), 1);
    EXPECT_EQ(set_int(p->attr_obj, "dimension", 3), -1); /* expanded: the rule holds */
    EXPECT_STREQ(obj_attr_error_string_get(), refusal);
    EXPECT_EQ(set_int(last->attr_obj, "dimension", 1), 1);
    EXPECT_EQ(set_int(last->attr_obj, "expand vector", 1), 1);
    // From offset 7 a second cell would be number 8, past the edge of a chip 8 cells wide.
    EXPECT_EQ(set_int(last->attr_obj, "dimension", 2), -1);
}

/* A colour or direction change leaves one picture of the port, in its new
** look; a name change one label. */
TEST_F(Handlers, DrawingHooksKeepOnePictureInTheNewLook) {
    EsdT_Port *p = place(1, 0);
    ASSERT_NE(p, nullptr);
    // Counts the boxes on the display list by colour. A picture drawn anew without removing the
    // old one would leave a box in the former colour, so each change is checked for one box in the
    // new colour and none in the old.
    auto boxes_in = [](int color) {
        int n = 0;
        for (const auto &f : drv::display_list())
            if (f.kind == "box" && f.color == color) n++;
        return n;
    };
    ASSERT_EQ(set_int(p->attr_obj, "color", 12), 1);
    EXPECT_EQ(p->color, 12);
    EXPECT_EQ(boxes_in(12), 1);
    EXPECT_EQ(boxes_in(8), 0);
    ASSERT_EQ(set_int(m()->attr_obj, "color", 5), 1);
    EXPECT_EQ(m()->color, 5);
    EXPECT_EQ(boxes_in(5), 1);
    EXPECT_EQ(boxes_in(63), 0);
    ASSERT_EQ(set_int(p->attr_obj, "direction", 1), 1);
    EXPECT_EQ(p->drawn_direction, 1);
    ASSERT_EQ(set_str(p->attr_obj, "name", "clk"), 1);
    ASSERT_EQ(set_str(m()->attr_obj, "name", "Chip A"), 1);
    std::string svg = drv::svg();
    // The former labels must be gone as well as the new ones present; otherwise two texts would
    // lie over each other.
    EXPECT_EQ(svg.find("port_0"), std::string::npos) << svg;
    EXPECT_NE(svg.find("clk"), std::string::npos);
    EXPECT_NE(svg.find("Chip A"), std::string::npos);
    EXPECT_EQ(svg.find("External System"), std::string::npos);
}

} // namespace
