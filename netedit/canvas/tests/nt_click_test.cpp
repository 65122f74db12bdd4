// Tests of canvas clicks: presses with their single-click completion and
// modifiers, the rubber-band area, drags of links, the read-only
// preference, double clicks, help mode and the middle click's action.
#include "nme_testkit_netenv.h"

using namespace tk;

namespace {

// The tests work on three fixed nodes in the subnet with id 0, all at latitude 40 and 40 degrees
// of longitude apart. The canvas shows 2 pixels per degree here, so neighbours lie 80 pixels from
// each other.
struct Click : Ops {
    NtT_Site *a = nullptr, *b = nullptr, *c = nullptr;
    void SetUp() override {
        Ops::SetUp();
        a = site(NtC_Site_Fixed_Node, "a", 0, -100, 40);
        b = site(NtC_Site_Fixed_Node, "b", 0, -60, 40);
        c = site(NtC_Site_Fixed_Node, "c", 0, -20, 40);
    }
    // The order is a, b, c, so {1, 1, 0} means a and b are selected and c is not.
    std::vector<int> flags() { return {a->selected, b->selected, c->selected}; }
};

TEST_F(Click, PlainPressSelectsAndDropsTheRestWhenNoDoubleClickFollows) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 50, 0, 40, 40);
    NtT_Site *inner = site(NtC_Site_Fixed_Node, "inner", sub->id, 50, 0);
    nt_site_select_set(b, 1);
    // One selected node lies beside a and the other inside sub, which shows whether the later
    // deselection reaches past the subnet on display.
    nt_site_select_set(inner, 1);
    click_at(-100, 40);
    EXPECT_EQ(flags(), (std::vector<int>{1, 1, 0})); /* at once: only added */
    EXPECT_EQ(inner->selected, 1);
    drv::no_double_click();
    EXPECT_EQ(flags(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(inner->selected, 0); /* every subnet */
}

TEST_F(Click, PressOnOneOfSeveralSelectedKeepsAllAndDragMovesAll) {
    for (NtT_Site *s : {a, b, c}) nt_site_select_set(s, 1);
    // The button stays down from here, so the drag below continues this same press.
    press_at(-60, 40);
    // The wait for a second click ends before the drag. Were the rest dropped at this point, as
    // after a press on an unselected node, only b would move.
    drv::no_double_click();
    EXPECT_EQ(flags(), (std::vector<int>{1, 1, 1}));
    ASSERT_TRUE(drv::drag(20, -10));
    EXPECT_EQ(flags(), (std::vector<int>{1, 1, 1}));
    /* 20 px right, 10 px up: +10 degrees of longitude, +5 of latitude. */
    EXPECT_DOUBLE_EQ(pos(a, "x position"), -90);
    EXPECT_DOUBLE_EQ(pos(b, "x position"), -50);
    EXPECT_DOUBLE_EQ(pos(c, "x position"), -10);
    for (NtT_Site *s : {a, b, c}) EXPECT_DOUBLE_EQ(pos(s, "y position"), 45);
    // The move leaves the model marked as unsaved.
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Click, ModifiersOfAPress) {
    struct Case {
        const char *what;
        bool pressed_selected; /* b before the press */
        int mods;
        int b_after;
        // This is the value drv::drag must return after the press. It is false only where the
        // toggle has just deselected b, although a is still selected then.
        bool arms_move;
    } cases[] = {
        {"toggle on selected", true, QELC_STATE_TOGGLE, 0, false},
        {"extend on selected", true, QELC_STATE_EXTEND, 1, true},
        {"toggle on unselected", false, QELC_STATE_TOGGLE, 1, true},
        {"extend on unselected", false, QELC_STATE_EXTEND, 1, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Each row starts from the same selection: a always, b as the row says, c never.
        nt_obj_deselect_all(m());
        nt_site_select_set(a, 1);
        nt_site_select_set(b, k.pressed_selected);
        double x0 = pos(b, "x position");
        press_at(-60, 40, k.mods);
        drv::no_double_click();
        EXPECT_EQ(b->selected, k.b_after);
        EXPECT_EQ(a->selected, 1); /* the rest stays */
        EXPECT_EQ(drv::drag(10, 0), k.arms_move);
        if (k.arms_move) {
            // 10 pixels at 2 pixels per degree make 5 degrees, so b goes from -60 to -55.
            EXPECT_DOUBLE_EQ(pos(b, "x position"), x0 + 5);
        }
        obj_attr_set_dbl(b->attr_obj, "x position", 0, x0);
        // A drag that was armed moved the selected a along with b. Both go back, so that the next
        // row's press at (-60, 40) meets b again.
        obj_attr_set_dbl(a->attr_obj, "x position", 0, -100);
    }
}

TEST_F(Click, PressOnEmptyCanvasDeselectsAllOnlyWithoutModifiers) {
    nt_site_select_set(a, 1);
    press_at(-100, -40, QELC_STATE_EXTEND);
    // The release comes at the pressed pixel with the same modifier, so no area is spanned.
    drv::release(pixel(-100, -40).x, pixel(-100, -40).y, QELC_STATE_EXTEND);
    drv::no_double_click();
    EXPECT_EQ(a->selected, 1);
    click_at(-100, -40);
    EXPECT_EQ(a->selected, 1); /* not before the double-click wait ends */
    drv::no_double_click();
    EXPECT_EQ(a->selected, 0);
    EXPECT_EQ(Hux_State_Depth(), 0); /* the area's state is gone */
}

TEST_F(Click, RubberBandSelectsWhollyEnclosedObjectsFromNinePixels) {
    // Areas are given in pixels relative to the centre of a; b lies 80 pixels to its right and c
    // 160.
    HuxT_Point pa = pixel(-100, 40);
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 50, 0, 40, 40);
    NtT_Site *inner = site(NtC_Site_Fixed_Node, "inner", sub->id, 50, 0);
    nt_site_select_set(inner, 1);
    /* 8 by 8 pixels is a click: nothing changes, not even elsewhere. */
    drv::drag_area(pa.x - 20, pa.y - 20, pa.x - 12, pa.y - 12);
    // The one selected object is inner, in another subnet, so the count is not limited to the
    // subnet on display.
    EXPECT_EQ(selected_count(), 1);
    /* 9 pixels in one direction is an area (empty here): replace mode
    ** drops the selection of other subnets too. */
    drv::drag_area(pa.x - 30, pa.y - 30, pa.x - 21, pa.y - 30);
    EXPECT_EQ(inner->selected, 0);
    /* a and b wholly inside, c only partly. */
    HuxT_Point pc = pixel(-20, 40);
    // The area ends at the centre of c, which leaves half of its icon outside.
    drv::drag_area(pa.x - 20, pa.y - 20, pc.x, pc.y + 20);
    EXPECT_EQ(flags(), (std::vector<int>{1, 1, 0}));
    /* Toggle flips what is inside (a off); extend only adds (c). */
    drv::drag_area(pa.x - 20, pa.y - 20, pa.x + 20, pa.y + 20, QELC_STATE_TOGGLE);
    // The toggled area reaches 20 pixels from a on each side; b, at 80 pixels, is outside it and
    // keeps its selection.
    EXPECT_EQ(flags(), (std::vector<int>{0, 1, 0}));
    drv::drag_area(pc.x - 20, pc.y - 20, pc.x + 20, pc.y + 20, QELC_STATE_EXTEND);
    EXPECT_EQ(flags(), (std::vector<int>{0, 1, 1}));
}

TEST_F(Click, DraggingALinkNeedsAnAttachedSelectedSite) {
    NtT_Link *l = plink(NtC_Link_Duplex, "ab", a, b, {{-100, 40}, {-80, 20}, {-60, 40}});
    HuxT_Point mid = pixel(-80, 20);
    // The press lands on the link's middle point, away from both nodes.
    drv::press(mid.x, mid.y);
    EXPECT_EQ(l->selected, 1);
    // The drag is accepted because the press armed a move; the refusal comes as a message, and the
    // link's points stay as they were.
    EXPECT_TRUE(drv::drag(10, 0));
    EXPECT_EQ(last_message(), "No attached sites selected. | Operation canceled.");
    EXPECT_EQ(points(l)[1].first, -80);
    /* With an end selected the drag moves that end (the link, selected
    ** with it, bends along). */
    nt_site_select_set(a, 1);
    // The link is still selected from the first press, and extend keeps it and a selected
    // together.
    drv::press(mid.x, mid.y, QELC_STATE_EXTEND);
    EXPECT_TRUE(drv::drag(10, 0));
    // 10 pixels are 5 degrees: the end at a goes from -100 to -95 and the middle from -80 to -75,
    // while the end at unselected b stays at -60.
    EXPECT_EQ(points(l), (std::vector<std::pair<double, double>>{{-95, 40}, {-75, 20}, {-60, 40}}));
    EXPECT_DOUBLE_EQ(pos(a, "x position"), -95);
}

TEST_F(Click, ReadOnlyPressesSelectButNeverArmAMove) {
    Kel_Pref_Bool_Set("NtE_Readonly", 1);
    press_at(-100, 40);
    EXPECT_EQ(a->selected, 1);
    // The same press without the preference would let the drag through; here it returns false and
    // a stays in place.
    EXPECT_FALSE(drv::drag(20, 0));
    EXPECT_DOUBLE_EQ(pos(a, "x position"), -100);
}

TEST_F(Click, HelpModePressChangesNoSelection) {
    Hux_Help_Mode_Set(1);
    click_at(-100, 40);
    // Help mode is still on when the double-click wait ends, so the completion of the click is
    // covered as well as the press.
    drv::no_double_click();
    Hux_Help_Mode_Set(0);
    EXPECT_EQ(selected_count(), 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(Click, DoubleClickUndoesItsFirstPressAndEntersASubnet) {
    NtT_Site *sub = site(NtC_Site_Fixed_Subnet, "sub", 0, 50, 0, 40, 40);
    HuxT_Point p = pixel(50, 0);
    drv::press(p.x, p.y);
    drv::release(p.x, p.y);
    // The first click selects sub at once, which gives the double click something to undo. The
    // wait is not ended in between, as that would complete the single click.
    EXPECT_EQ(sub->selected, 1);
    drv::double_click(p.x, p.y);
    EXPECT_EQ(sub->selected, 0);
    EXPECT_EQ(m()->current_subnet, sub->id);
}

TEST_F(Click, DoubleClickOnAShapeOrAwayFromALinkMarkChangesNothing) {
    NtT_Link *l = plink(NtC_Link_Simplex, "ab", a, b, {{-100, 40}, {-60, 40}});
    // This point is halfway along the straight link, 40 pixels from either node.
    HuxT_Point p = pixel(-80, 40);
    drv::press(p.x, p.y, QELC_STATE_EXTEND); /* selects the link */
    drv::double_click(p.x, p.y);
    EXPECT_EQ(l->selected, 0); /* the press is undone, nothing more */
    EXPECT_TRUE(drv::dialogs().empty());
}

TEST_F(Click, MiddleClickRunsTheObjectsActionOrTheDefault) {
    HuxX_Ruv_Action_Register("fixed", "<DEFAULT>", "describe");
    HuxX_Ruv_Action_Register("duplex_link", "sw_middle", "trace");
    // The link kind has both a default and a middle-click entry, so the trace expected below shows
    // that the specific one wins. The node has only the default to fall back on.
    HuxX_Ruv_Action_Register("duplex_link", "<DEFAULT>", "describe");
    plink(NtC_Link_Duplex, "ab", a, b, {{-100, 40}, {-80, 20}, {-60, 40}});
    auto actions = [] {
        std::vector<std::string> out;
        // Only log lines that begin with "action: " are kept, in the order they were logged.
        for (auto &line : drv::log())
            if (line.rfind("action: ", 0) == 0) out.push_back(line);
        return out;
    };
    HuxT_Point pa = pixel(-100, 40), pl = pixel(-80, 20);
    drv::middle_click(pa.x, pa.y);
    drv::middle_click(pl.x, pl.y);
    drv::middle_click(pa.x, pa.y - 200); /* empty canvas */
    auto got = actions();
    // Two actions for three clicks show that the one on empty canvas ran nothing. The check must
    // stop the test on failure, since got is indexed next.
    ASSERT_EQ(got.size(), 2u);
    // For the node, the reported place is 16 pixels to the right of the click, at the same height.
    EXPECT_EQ(got[0].rfind("action: describe at " + std::to_string(pa.x + 16) + "," +
                               std::to_string(pa.y),
                           0),
              0u)
        << got[0];
    EXPECT_NE(got[0].find("a"), std::string::npos);
    // For the link, it is 8 pixels below the click, at the same x.
    EXPECT_EQ(got[1].rfind(
                  "action: trace at " + std::to_string(pl.x) + "," + std::to_string(pl.y + 8), 0),
              0u)
        << got[1];
}

} // namespace
