// Tests of moving the selection: which ends and bends of links move by
// their move status, subnets with their contents, annotations, the
// subnet bounds check and the refusal when nothing movable is selected.
#include "nme_testkit_netenv.h"

using namespace tk;

namespace {

using Pts = std::vector<std::pair<double, double>>;

// Provides two nodes 40 degrees apart on one level, which serve as the ends of the links under
// test.
struct Move : Ops {
    NtT_Site *a = nullptr, *b = nullptr;
    void SetUp() override {
        Ops::SetUp();
        a = site(NtC_Site_Fixed_Node, "a", 0, -100, 40);
        b = site(NtC_Site_Fixed_Node, "b", 0, -60, 40);
    }
    /* Presses on a (selected beforehand) and drags by 20 pixels right:
    ** 10 degrees. */
    bool drag_a(int dx = 20, int dy = 0) {
        // The position is read from the attributes, so the press lands on a even after an earlier
        // drag has moved it.
        press_at(pos(a, "x position"), pos(a, "y position"), QELC_STATE_EXTEND);
        return drv::drag(dx, dy);
    }
};

TEST_F(Move, LinkEndsAndBendsFollowTheirMoveStatus) {
    // The number in each name is a sum: 1 for the link itself, 8 for its source, 16 for its other
    // end, so both ends and the link give 25. An end follows its node, while the bend follows only
    // the link. With status 9 the source goes from -100 to -90 and the bend from -80 to -70, and
    // the end at -60 stays.
    struct Case {
        const char *what;
        int type;
        bool a_sel, b_sel, link_sel;
        Pts after;
    } cases[] = {
        {"simplex, source only (8)",
         NtC_Link_Simplex,
         true,
         false,
         false,
         {{-90, 40}, {-80, 20}, {-60, 40}}},
        {"simplex, source and link (9)",
         NtC_Link_Simplex,
         true,
         false,
         true,
         {{-90, 40}, {-70, 20}, {-60, 40}}},
        {"duplex, both ends (24)",
         NtC_Link_Duplex,
         true,
         true,
         false,
         {{-90, 40}, {-80, 20}, {-50, 40}}},
        {"duplex, both ends and link (25)",
         NtC_Link_Duplex,
         true,
         true,
         true,
         {{-90, 40}, {-70, 20}, {-50, 40}}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // The pass before may have left a at -90 and b at -50. Only x needs putting back, as these
        // drags are level.
        obj_attr_set_dbl(a->attr_obj, "x position", 0, -100);
        obj_attr_set_dbl(b->attr_obj, "x position", 0, -60);
        NtT_Link *l = plink(k.type, "ab", a, b, {{-100, 40}, {-80, 20}, {-60, 40}});
        nt_obj_deselect_all(m());
        nt_site_select_set(a, k.a_sel);
        nt_site_select_set(b, k.b_sel);
        nt_link_select_set(l, k.link_sel);
        ASSERT_TRUE(drag_a());
        EXPECT_EQ(points(l), k.after);
        // Taken out of the model first and freed afterwards, so the model never holds a freed
        // link. The next pass makes a new link with the same name.
        nt_objbase_link_remove(m(), l);
        nt_link_dealloc(l);
    }
}

TEST_F(Move, SelectedBusMovesWholeAndAStatusOneLinkStays) {
    // The bus has no end nodes, so its own selection is all that can move it.
    NtT_Link *bus = plink(NtC_Link_Bus, "bus", nullptr, nullptr, {{-120, 0}, {-40, 0}});
    NtT_Link *ab = plink(NtC_Link_Simplex, "ab", a, b, {{-100, 40}, {-60, 40}});
    nt_link_select_set(bus, 1);
    nt_link_select_set(ab, 1); /* selected but neither end: status 1 */
    // The bus goes from -120..-40 to -110..-30. The point at -118 is therefore on it only before
    // the move, and the one at -35 only after it.
    HuxT_Point p = pixel(-80, 0), head = pixel(-118, 0), past = pixel(-35, 0);
    EXPECT_EQ(nt_link_find(m(), &head, nullptr), bus); /* and the hit index is built */
    EXPECT_EQ(nt_link_find(m(), &past, nullptr), nullptr);
    drv::press(p.x, p.y, QELC_STATE_EXTEND);
    ASSERT_TRUE(drv::drag(20, 0));
    EXPECT_EQ(points(bus), (Pts{{-110, 0}, {-30, 0}}));
    EXPECT_EQ(points(ab), (Pts{{-100, 40}, {-60, 40}}));
    /* Clicks find the bus where it went. */
    EXPECT_EQ(nt_link_find(m(), &head, nullptr), nullptr);
    EXPECT_EQ(nt_link_find(m(), &past, nullptr), bus);
}

TEST_F(Move, SubnetTakesItsContentsAndOtherSubnetsStay) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 50, 0, 40, 40);
    NtT_Site *inner = site(NtC_Site_Fixed_Node, "inner", sub->id, 55, 5);
    NtT_Site *other = site(NtC_Site_Fixed_Subnet, "other", 0, 120, 0, 20, 20);
    NtT_Site *far = site(NtC_Site_Fixed_Node, "far", other->id, 120, 0);
    // Only the subnet is selected, not inner. The node inside has to move because its subnet does.
    nt_site_select_set(sub, 1);
    nt_site_select_set(far, 1); /* selected, in another subnet */
    HuxT_Point p = pixel(50, 0);
    drv::press(p.x, p.y, QELC_STATE_EXTEND);
    ASSERT_TRUE(drv::drag(20, 20));
    EXPECT_DOUBLE_EQ(pos(sub, "x position"), 60);
    // Screen y grows downwards and canvas y upwards, so 20 pixels down take y from 0 to -10.
    EXPECT_DOUBLE_EQ(pos(sub, "y position"), -10);
    EXPECT_DOUBLE_EQ(pos(inner, "x position"), 65);
    EXPECT_DOUBLE_EQ(pos(inner, "y position"), -5);
    // The frame is 40 wide around x = 50 and so began at 30. It moves by the same 10 degrees.
    EXPECT_DOUBLE_EQ(sub->subnet_data->min_x, 40); /* its frame went along */
    EXPECT_DOUBLE_EQ(pos(far, "x position"), 120);
}

/* The box a move hides and redraws covers the old and the new place in
** every direction: it contains a's centre before and after, and is the
** selection's bounds widened by the displacement. */
TEST_F(Move, RedrawCoversBothPlacesInEveryDirection) {
    const struct { int dx, dy; } cases[] = {{-20, 0}, {0, -20}, {20, 0}, {0, 20}, {-20, -20}};
    int width = -1, height = -1; /* of the bounds before widening */
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // Each pass starts from the same place, so that the sizes compared below differ by the
        // displacement alone.
        obj_attr_set_dbl(a->attr_obj, "x position", 0, -100);
        obj_attr_set_dbl(a->attr_obj, "y position", 0, 40);
        nt_obj_deselect_all(m());
        nt_site_select_set(a, 1);
        HuxT_Point before = pixel(-100, 40);
        ASSERT_TRUE(drag_a(c.dx, c.dy));
        HuxT_Point after = pixel(pos(a, "x position"), pos(a, "y position"));
        EXPECT_EQ(after.x, before.x + c.dx);
        EXPECT_EQ(after.y, before.y + c.dy);
        HuxT_Bbox box = drv::counters().sensarea_box;
        for (HuxT_Point p : {before, after}) {
            EXPECT_LE(box.x1, p.x);
            EXPECT_GE(box.x2, p.x);
            EXPECT_LE(box.y1, p.y);
            EXPECT_GE(box.y2, p.y);
        }
        // Taking off the displacement leaves the size of the selection's own bounds, which must
        // come out the same in each pass. abs() is needed because a drag to the left or upwards
        // has a negative distance.
        int w = box.x2 - box.x1 - abs(c.dx), h = box.y2 - box.y1 - abs(c.dy);
        if (width < 0) width = w, height = h;
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }
}

TEST_F(Move, OutOfSubnetBoundsMovesNothing) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 0, 0, 100, 60);
    // The subnet becomes the one on display, so the press at (0, 0) lands on o and the drag is
    // judged against this subnet's extent. 100 wide around 0, it reaches from -50 to 50.
    nt_subnet_install(sub->id);
    NtT_Site *n = site(NtC_Site_Fixed_Node, "n", sub->id, 45, 0);
    NtT_Site *o = site(NtC_Site_Fixed_Node, "o", sub->id, 0, 0);
    nt_site_select_set(n, 1);
    nt_site_select_set(o, 1);
    int rings = KelX_Ring_Count();
    press_at(0, 0, QELC_STATE_EXTEND);
    HuxT_Point p0 = pixel(0, 0), p1 = pixel(6, 0); /* 45 + 6 leaves the extent */
    // drag() takes pixels, so the 6 units are converted at the scale of the subnet now shown.
    ASSERT_TRUE(drv::drag(p1.x - p0.x, 0));
    EXPECT_EQ(last_message(),
              "The location of one or more objects | is out of subnet bounds. | Move Canceled.");
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_DOUBLE_EQ(pos(n, "x position"), 45);
    // o would have stayed inside at x = 6. It must not move either: one object out of bounds
    // cancels the whole move.
    EXPECT_DOUBLE_EQ(pos(o, "x position"), 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Move, NothingMovableIsRefused) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 50, 0, 40, 40);
    // The only selected node lies in a subnet that is not on display, so the move finds nothing it
    // could take.
    nt_site_select_set(site(NtC_Site_Fixed_Node, "inner", sub->id, 50, 0), 1);
    NtT_Select_State none = {-1, nullptr, nullptr, nullptr, 0, 0, 0};
    nt_obj_move(&none); /* selected only in another subnet */
    EXPECT_EQ(last_message(),
              "No nodes, subnets, or bus links are selected. | Operation canceled.");
    EXPECT_EQ(Hux_State_Depth(), 0);
    // The refusal comes before any dragging starts: no interaction state is left over and no input
    // is being waited for.
    EXPECT_EQ(drv::input_kind(), "");
}

} // namespace
