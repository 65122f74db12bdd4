/*
** Placing, moving and selecting probes, the picks that write what a probe
** measures, and the editing commands (copy, cut, paste with a suffix, the
** attribute dialog, the report).
*/
#include "cavo.h"
#include "pb_fixture.h"

namespace {

using pb_fixture::Probe;
namespace drv = hux::driver;

// The buffer starts empty, so an attribute the call does not fill in, such as "object" on a node
// probe, reads as "". A check for "" therefore cannot tell an absent attribute from an empty one.
std::string attr(PbT_Probe *p, const char *name) {
    char text[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, p->object, name, text);
    return text;
}

int probe_count(PbT_Model *m) { return m->probes->count; }
// New probes go to the end of the list, so the count taken before an action is the index of the
// probe it adds. The index is not checked here; callers assert the count first.
PbT_Probe *nth(PbT_Model *m, int i) { return static_cast<PbT_Probe *>(m->probes->items[i]); }

/* A press at (x, y) in the window with the modifiers, as the host's select
** action receives it. */
void press(int x, int y, int mods = 0) {
    // The position goes into two globals, the toolkit's point and the event, and both must agree.
    // The modifiers are written on each press so that none is left over from the one before.
    Hux_Point = {static_cast<short>(x), static_cast<short>(y)};
    QelS_Event.state = mods;
    QelS_Event.x = static_cast<short>(x);
    QelS_Event.y = static_cast<short>(y);
    pb_select();
}

/* ------------------------------------------------------------------------
** Placement
*/
TEST_F(Probe, PlacementIsRefusedOutsideTheAreaAndOnAnotherProbe) {
    pb_probe_icon_set(add_probe(PbC_Probe_Node, 100, 100, "first"));
    m()->saved = 1;
    // The first probe's icon covers 86 to 114 in both directions, so a click at (110,110) falls on
    // it while one at x 160 is clear of it. The case that succeeds comes last because it clears
    // the saved flag, which is set just once before the loop.
    struct Case {
        int x, y;
        const char *message; /* null: placed */
    } cases[] = {
        {100, 300, "Probe icons must be placed in the | probe area at the top of the display"},
        {110, 110, "Probe icons may not be placed on | top of one another."},
        {160, 100, nullptr},
    };
    for (const Case &c : cases) {
        drv::reset();
        int before = probe_count(m());
        pb_probe_link_create();
        ASSERT_EQ(drv::input_kind(), "rect");
        drv::click(c.x, c.y);
        // Refused or placed, the command must leave no input state behind on the stack.
        EXPECT_EQ(Hux_State_Depth(), 0);
        if (c.message) {
            EXPECT_EQ(last_message(), c.message);
            EXPECT_EQ(probe_count(m()), before);
            EXPECT_EQ(m()->saved, 1);
            continue;
        }
        ASSERT_EQ(probe_count(m()), before + 1);
        PbT_Probe *p = nth(m(), before);
        EXPECT_EQ(p->type, PbC_Probe_Link);
        EXPECT_EQ(p->x, c.x);
        EXPECT_EQ(p->y, c.y);
        ASSERT_NE(p->icon, nullptr);
        EXPECT_STREQ(p->icon->name, "std_probe_link");
        EXPECT_FALSE(attr(p, "name").empty());
        EXPECT_EQ(m()->saved, 0);
    }
}

TEST_F(Probe, PlacementTakesTheProbeAreasScrollAndRepeatsInCreateMode) {
    // The click is in window coordinates and the probe in those of the scrolled area, so the
    // origin is added: 50+30 gives 80 and 60+5 gives 65.
    m()->probe_origin[0] = 30;
    m()->probe_origin[1] = 5;
    Hux_Create_Mode_Set(1);
    pb_globstat_probe_create();
    drv::click(50, 60);
    // The first click has already started the second placement, so leaving create mode here does
    // not take it back: the click at 150 still places a probe.
    Hux_Create_Mode_Set(0);
    ASSERT_EQ(probe_count(m()), 1);
    EXPECT_EQ(nth(m(), 0)->x, 80);
    EXPECT_EQ(nth(m(), 0)->y, 65);
    EXPECT_EQ(drv::input_kind(), "rect"); /* the next placement of the type */
    drv::click(150, 60);
    ASSERT_EQ(probe_count(m()), 2);
    EXPECT_EQ(nth(m(), 1)->type, PbC_Probe_Globstat);
    EXPECT_NE(attr(nth(m(), 0), "name"), attr(nth(m(), 1), "name"));
}

// The rectangle reaches 14 units from the centre and includes its edges: for a centre of 100, 86
// and 114 hit and 115 misses. A probe without an icon cannot be hit even at its exact centre.
TEST_F(Probe, HitTestUsesTheIconRectangleAndSkipsProbesWithoutIcon) {
    PbT_Probe *a = add_probe(PbC_Probe_Node, 100, 100, "a");
    PbT_Probe *b = add_probe(PbC_Probe_Node, 300, 100, "b");
    pb_probe_icon_set(a);
    b->icon = nullptr;
    struct Case {
        int x, y;
        PbT_Probe *hit;
    } cases[] = {{86, 86, a}, {114, 114, a}, {115, 100, nullptr}, {300, 100, nullptr}};
    for (const Case &c : cases) {
        HuxT_Point at = {static_cast<short>(c.x), static_cast<short>(c.y)};
        EXPECT_EQ(pb_probe_find(&at), c.hit) << c.x << "," << c.y;
    }
}

// Columns are 40 apart starting at 54, so the tenth probe is at 54+9*40 = 414 and the eleventh
// returns to x 54 one row down, at y 94. The caller's counter, raised by the call, says how far
// the batch has come; zero starts a new batch.
TEST_F(Probe, GridPlacesTenARowAndStartsABatchBelowTheLowestProbe) {
    int counter = 0;
    PbT_Probe p{};
    pb_probe_position_set(&p, m()->probes, &counter); /* empty model */
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(p.x, 54);
    EXPECT_EQ(p.y, 54);
    for (int i = 1; i < 10; i++) pb_probe_position_set(&p, m()->probes, &counter);
    EXPECT_EQ(p.x, 414);
    EXPECT_EQ(p.y, 54);
    pb_probe_position_set(&p, m()->probes, &counter); /* the eleventh */
    EXPECT_EQ(p.x, 54);
    EXPECT_EQ(p.y, 94);
    // Without list and counter the call continues from the previous position, one column to the
    // right: 54+40 = 94.
    pb_probe_position_set(&p, nullptr, nullptr); /* goes on without a list */
    EXPECT_EQ(p.x, 94);

    // The lowest probe decides where the next batch starts, not the last in the list: 134+40 =
    // 174, although "high" at y 20 was added later.
    add_probe(PbC_Probe_Node, 54, 134, "low");
    add_probe(PbC_Probe_Node, 94, 20, "high");
    counter = 0;
    pb_probe_position_set(&p, m()->probes, &counter);
    EXPECT_EQ(p.x, 54);
    EXPECT_EQ(p.y, 174);
}

/* ------------------------------------------------------------------------
** Moving
*/
TEST_F(Probe, MoveIsRefusedOnlyWhenAMovedProbeLandsExactlyOnAnUnselectedOne) {
    // Three probes in a row, 100 apart, so that a drag by exactly 100 brings b onto c, while a
    // lands on the place b is leaving.
    PbT_Probe *a = add_probe(PbC_Probe_Node, 100, 100, "a");
    PbT_Probe *b = add_probe(PbC_Probe_Node, 200, 100, "b");
    PbT_Probe *c = add_probe(PbC_Probe_Node, 300, 100, "c");
    for (PbT_Probe *p : {a, b, c}) pb_probe_icon_set(p);
    a->selected = b->selected = 1;
    m()->saved = 1;
    pb_obj_move(nullptr);
    ASSERT_EQ(drv::input_kind(), "plist");
    ASSERT_TRUE(drv::drag(100, 0)); /* b onto c */
    // One clash refuses the move as a whole: a, which had no unselected probe in its way, stays
    // where it was too, and the model still counts as saved.
    EXPECT_EQ(last_message(), "Probe icons may not be placed on | top of one another.");
    EXPECT_EQ(a->x, 100);
    EXPECT_EQ(b->x, 200);
    EXPECT_EQ(m()->saved, 1);

    pb_obj_move(nullptr);
    // Moving accepts overlapping icons, unlike placing: b ends at 301, a single unit from c at
    // 300. Other selected probes do not count as obstacles, since they move along.
    ASSERT_TRUE(drv::drag(101, 0)); /* near c, not on it; a onto b's old place */
    EXPECT_EQ(a->x, 201);
    EXPECT_EQ(b->x, 301);
    EXPECT_EQ(c->x, 300);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);

    // With nothing selected the command must stop before it starts a drag, hence the empty input
    // kind.
    a->selected = b->selected = 0;
    pb_obj_move(nullptr);
    EXPECT_EQ(last_message(), "No probes are selected. | Operation canceled.");
    EXPECT_EQ(drv::input_kind(), "");
}

/* ------------------------------------------------------------------------
** Selection in the probe area
*/
struct Selection : Probe {
    // The probes belong to the model's list; these pointers only give the tests short names for
    // them. Their icons are 100 apart and do not touch, so a press at one centre hits one probe.
    PbT_Probe *a = nullptr, *b = nullptr, *c = nullptr;
    void SetUp() override {
        // The base has to run first, because the probes are added to the model it sets up.
        Probe::SetUp();
        a = add_probe(PbC_Probe_Node, 100, 100, "a");
        b = add_probe(PbC_Probe_Node, 200, 100, "b");
        c = add_probe(PbC_Probe_Node, 300, 100, "c");
        for (PbT_Probe *p : {a, b, c}) pb_probe_icon_set(p);
    }
    // Joins the names in the fixed order a, b, c, whatever order they were selected in, so a
    // result can be compared with a plain string such as "ac".
    std::string selected() const {
        std::string s;
        for (PbT_Probe *p : {a, b, c}) s += p->selected == 1 ? attr(p, "name") : "";
        return s;
    }
};

// The press changes the selection at once or leaves it, and also decides whether a drag may
// follow. In the table the sole case without a move of a is the toggle that deselects it.
TEST_F(Selection, PressRulesAndTheEndOfTheFirstClick) {
    struct Case {
        const char *before;
        int x, mods;
        const char *after;
        bool grabber; /* a drag moves */
    } cases[] = {
        {"bc", 100, 0, "a", true},                 /* plain on unselected: the only one */
        {"ab", 100, 0, "ab", true},                /* plain on selected: the group stays */
        {"ab", 100, QELC_STATE_TOGGLE, "b", false}, /* toggle on selected */
        {"b", 100, QELC_STATE_TOGGLE, "ab", true},
        {"b", 100, QELC_STATE_EXTEND, "ab", true},
        {"ab", 100, QELC_STATE_EXTEND, "ab", true},
    };
    for (const Case &k : cases) {
        drv::reset();
        // The names are single letters, so the first character is enough to look a probe up in the
        // case's string.
        for (PbT_Probe *p : {a, b, c}) p->selected = strchr(k.before, attr(p, "name")[0]) ? 1 : 0;
        // An earlier case may have dragged a down to 140, and the press aims at y 100. The other
        // probes are not put back: b may drift downwards, but it stays in its own column, out of
        // the way of the press.
        a->y = 100;
        press(k.x, 100, k.mods);
        // A press may be the first half of a double click, so the wait for a second one has to end
        // before the result is read.
        drv::no_double_click();
        EXPECT_EQ(selected(), k.after) << k.before << " mods " << k.mods;
        // The distance of 40 makes the outcome readable from a alone: its y becomes 140 if it
        // moved and is still 100 if not.
        drv::drag(0, 40); /* out of the grabber: the selected probes move */
        EXPECT_EQ(a->y == 140, k.grabber) << k.before << " mods " << k.mods;
    }
}

// The first press of a double click has already acted as a plain press and selected the probe. The
// double-click action has to undo that, so a probe that was unselected ends unselected and a
// selected one stays selected.
TEST_F(Selection, DoubleClickLeavesTheSelectionAsBeforeItsFirstPress) {
    for (int was : {0, 1}) {
        drv::reset();
        a->selected = was;
        press(100, 100);
        // The press leaves a grabber waiting for a drag; it is removed before the double-click
        // action is called directly.
        Hux_Grabber_Deinstall();
        pb_dbl_left();
        EXPECT_EQ(a->selected, was);
    }
}

// An area counts as one when a side reaches 9; 8 by 8 is still a click, and a click with toggle
// leaves the selection alone. In a real area the plain press replaces the selection, toggle flips
// the probes inside and extend adds them.
TEST_F(Selection, AreasBelowNineCountAsClicksOnEmptySpace) {
    struct Case {
        int w, h, mods;
        const char *before, *after;
    } cases[] = {
        {8, 8, 0, "ab", ""},     /* a click on empty space: the plain one deselects */
        {8, 8, QELC_STATE_TOGGLE, "ab", "ab"},
        {9, 0, 0, "ab", ""},     /* the area rule: nothing lies inside */
        {150, 40, 0, "c", "ab"}, /* replace: exactly those inside */
        {150, 40, QELC_STATE_TOGGLE, "a", "b"},
        {150, 40, QELC_STATE_EXTEND, "ac", "abc"},
        {150, 20, 0, "c", ""}, /* the icons stick out of it */
    };
    for (const Case &k : cases) {
        drv::reset();
        for (PbT_Probe *p : {a, b, c}) p->selected = strchr(k.before, attr(p, "name")[0]) ? 1 : 0;
        // (80,80) is empty space just outside a's icon, which begins at 86. An area 150 by 40
        // reaches (230,120) and so encloses the icons of a (86 to 114) and b (186 to 214), but not
        // c. With a height of 20 it ends at y 100 and cuts through the icons, which then do not
        // count as inside.
        press(80, 80, k.mods);
        ASSERT_EQ(drv::input_kind(), "area");
        drv::release(80 + k.w, 80 + k.h, k.mods);
        drv::no_double_click();
        EXPECT_EQ(selected(), k.after) << k.w << "x" << k.h << " mods " << k.mods;
        EXPECT_EQ(Hux_State_Depth(), 0);
    }
}

/* ------------------------------------------------------------------------
** Picks
*/
struct Picks : Probe {
    // The sites and links belong to the model's own network; the module and its attribute object
    // belong to the test.
    NtT_Site *lan = nullptr, *srv = nullptr;
    NtT_Link *wire = nullptr, *tap = nullptr;
    ObjT_Object *module_obj = nullptr;
    NdT_Module module{};
    void SetUp() override {
        Probe::SetUp();
        NtT_Model *net = &m()->own_network;
        // Builds top, then lan inside it, then the nodes srv and gw inside lan. The picks spell
        // out this chain, which is where "top.lan.srv" in the expectations comes from.
        NtT_Site *top = tk::add_site(net, NtC_Site_Fixed_Subnet, "top", 0, 10, 10);
        ASSERT_NE(top, nullptr);
        lan = tk::add_site(net, NtC_Site_Fixed_Subnet, "lan", top->id, 1, 1);
        ASSERT_NE(lan, nullptr);
        srv = tk::add_site(net, NtC_Site_Fixed_Node, "srv", lan->id, 1, 1);
        NtT_Site *gw = tk::add_site(net, NtC_Site_Fixed_Node, "gw", lan->id, 3, 3);
        wire = tk::add_link(net, NtC_Link_Duplex, "wire", srv, gw, lan->id);
        NtT_Link *bus = tk::add_link(net, NtC_Link_Bus, "bus", nullptr, nullptr, lan->id);
        tap = tk::add_link(net, NtC_Link_Tap, "tap", srv, nullptr, lan->id, bus);
        ASSERT_TRUE(srv && wire && tap);
        // Sets what the two views show. A module carries just its own name, so a module pick takes
        // the subnet and node parts from here.
        m()->subnet = lan;
        m()->node = srv;
        ASSERT_EQ(obj_object_create(nullptr, obj_attr_def_array_get(19), obj_attr_def_count_get(19),
                                    &module_obj),
                  1);
        obj_attr_set_str(module_obj, "name", 0, "ip");
        // The attribute object is the one member filled in; the rest of the module stays zero.
        module.attr_obj = module_obj;
    }
    void TearDown() override {
        // The model does not hold this object, so the test destroys it itself, before the base
        // takes down the rest.
        obj_object_destroy(module_obj);
        Probe::TearDown();
    }
};

// One pick serves probes of different types at once: a simulation attribute probe gets the whole
// dotted name in one attribute, a node probe gets it split into subnet, node and module.
// Unselected probes are left alone.
TEST_F(Picks, ModuleLinkAndTapPicksWriteIntoTheSelectedProbes) {
    /* Each probe takes the attributes it has: "object" is the simulation
    ** attribute probe's. */
    PbT_Probe *on = add_probe(PbC_Probe_Simattr, 100, 100, "on");
    PbT_Probe *node = add_probe(PbC_Probe_Node, 150, 100, "node");
    PbT_Probe *off = add_probe(PbC_Probe_Simattr, 200, 100, "off");
    on->selected = node->selected = 1;
    pb_evproc_module_click(&module, 0);
    EXPECT_EQ(attr(on, "object"), "top.lan.srv.ip");
    EXPECT_EQ(attr(node, "subnet"), "top.lan");
    EXPECT_EQ(attr(node, "node"), "srv");
    EXPECT_EQ(attr(node, "module"), "ip");
    EXPECT_EQ(attr(off, "object"), "");
    // Takes the node probe out of the selection, so that the link picks below act on the two
    // others.
    node->selected = 0;

    PbT_Probe *link = add_probe(PbC_Probe_Link, 300, 100, "link");
    link->selected = 1;
    m()->saved = 1;
    // A tap is not a valid target: the pick must change no attribute, keep the earlier module name
    // in "object", and leave the model saved.
    pb_evproc_link_click(tap);
    EXPECT_EQ(attr(link, "link"), "");
    EXPECT_EQ(attr(on, "object"), "top.lan.srv.ip");
    EXPECT_EQ(m()->saved, 1);
    // The wire runs between two nodes, but its name is built from the subnet that holds it, giving
    // "top.lan.wire" with no node part.
    pb_evproc_link_click(wire);
    EXPECT_EQ(attr(link, "link"), "wire");
    EXPECT_EQ(attr(link, "subnet"), "top.lan");
    EXPECT_EQ(attr(on, "object"), "top.lan.wire");
    EXPECT_EQ(m()->saved, 0);
}

// The second argument selects which set of attributes is written: 1 fills the "coupled" ones and
// leaves the plain "module" empty, 0 in the other tests fills the plain ones.
TEST_F(Picks, CoupledPicksWriteTheCoupledAttributes) {
    PbT_Probe *p = add_probe(PbC_Probe_Coupled, 100, 100, "cpl");
    p->selected = 1;
    pb_evproc_module_click(&module, 1);
    EXPECT_EQ(attr(p, "coupled subnet"), "top.lan");
    EXPECT_EQ(attr(p, "coupled node"), "srv");
    EXPECT_EQ(attr(p, "coupled module"), "ip");
    EXPECT_EQ(attr(p, "module"), "");
}

// The model may be marked as changed only if some probe took the pick. All three kinds of pick are
// tried against one saved flag, so a single one that clears it fails the test.
TEST_F(Picks, WithNoProbeSelectedNothingChangesAndTheModelStaysSaved) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "p");
    m()->saved = 1;
    pb_evproc_module_click(&module, 0);
    pb_evproc_link_click(wire);
    pb_evproc_node_click(srv, 0);
    EXPECT_EQ(attr(p, "object"), "");
    EXPECT_EQ(attr(p, "node"), "");
    EXPECT_EQ(m()->saved, 1);
}

// Picking a subnet also steers the views. The node shown before no longer fits the pick and is
// cleared, while the network's current subnet follows the picked one.
TEST_F(Picks, ASubnetPickEmptiesTheNodeView) {
    PbT_Probe *p = add_probe(PbC_Probe_Simattr, 100, 100, "p");
    p->selected = 1;
    pb_evproc_net_click(lan, 0);
    EXPECT_EQ(attr(p, "object"), "top.lan");
    EXPECT_EQ(m()->node, nullptr);
    EXPECT_EQ(m()->subnet, lan);
    EXPECT_EQ(m()->own_network.current_subnet, lan->id);
}

TEST_F(Picks, PointerOutsideBothViewsPicksNothing) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "p");
    p->selected = 1;
    m()->saved = 1;
    Hux_Point = {100, 100}; /* the probe area */
    // The command takes no position; it goes by the global point set above.
    pb_cpl_select();
    EXPECT_EQ(attr(p, "coupled subnet"), "");
    EXPECT_EQ(m()->saved, 1);
}

/* ------------------------------------------------------------------------
** Editing commands
*/
TEST_F(Probe, CopyAndCutWithNothingSelectedAreCanceled) {
    add_probe(PbC_Probe_Node, 100, 100, "p");
    m()->saved = 1;
    // Both commands run against the same model, so a cut that removed anything before checking the
    // selection would show up in the count below.
    for (void (*command)(void) : {pb_obj_copy, pb_obj_cut}) {
        drv::reset();
        command();
        EXPECT_EQ(last_message(), "No probes selected | Operation canceled");
    }
    EXPECT_EQ(probe_count(m()), 1);
    EXPECT_EQ(m()->saved, 1);
}

// The copied probe is still in the model, so its name would occur twice after the paste; the new
// name is the old one plus the suffix entered.
TEST_F(Probe, PasteAsksForASuffixWhileCopiedNamesAreInUse) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "p");
    add_probe(PbC_Probe_Node, 160, 100, "p_0");
    pb_probe_icon_set(p);
    p->selected = 1;
    pb_obj_copy();
    EXPECT_EQ(last_message(), "1 object(s) copied to clipboard.");

    /* The suffix entered still clashes with "p_0": asked again with "_0_0". */
    drv::answer_prompt("_0");
    // Both answers are queued before the paste begins and are used in order. The first would give
    // "p_0", which exists, so the question is repeated; the second gives "p_x", which is free.
    drv::answer_prompt("_x");
    pb_obj_paste();
    ASSERT_EQ(drv::input_kind(), "plist");
    drv::drag(10, 10);
    drv::settle();
    auto q = drv::questions();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].text, "naming suffix >");
    // "_1" avoids both names in use, since "p_0" is taken and "p_1" is not. After a clash the
    // proposal is the rejected suffix with "_0" added.
    EXPECT_EQ(q[0].proposed, "_1");
    EXPECT_EQ(q[1].proposed, "_0_0");
    ASSERT_EQ(probe_count(m()), 3);
    EXPECT_EQ(attr(nth(m(), 2), "name"), "p_x");
    // The selection passes from the original to the pasted probe, so that a following command acts
    // on the new one.
    EXPECT_EQ(nth(m(), 2)->selected, 1);
    EXPECT_EQ(p->selected, 0);
    EXPECT_EQ(last_message(), "1 object(s) copied from clipboard.");
    EXPECT_EQ(PbI_Clipboard->count, 1); /* the clipboard stays */
    EXPECT_EQ(Hux_State_Depth(), 0);
}

// The cut takes "p" out of the model, which frees its name, so the paste can bring it back
// unchanged without a question.
TEST_F(Probe, PasteAfterCutNeedsNoSuffixAndACutClosesTheProbesDialog) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "p");
    pb_probe_icon_set(p);
    p->selected = 1;
    pb_obj_menu_open(p, nullptr);
    ASSERT_NE(p->dialog, nullptr);
    ASSERT_NE(drv::dialog("(p) Attributes"), nullptr);
    // The open dialog edits this probe and has to go with it. From here on the test does not use p
    // again and reaches the pasted probe through the list.
    pb_obj_cut();
    EXPECT_EQ(drv::dialog("(p) Attributes"), nullptr);
    EXPECT_EQ(probe_count(m()), 0);

    pb_obj_paste();
    // A drag by nothing drops the probe at the place the paste proposes. Halves are rounded down,
    // so 499 gives 249 and the final position is (263,139).
    drv::drag(0, 0);
    drv::settle();
    EXPECT_TRUE(drv::questions().empty());
    ASSERT_EQ(probe_count(m()), 1);
    EXPECT_EQ(attr(nth(m(), 0), "name"), "p");
    /* Centred in the probe area (0..499 by 0..250) plus half the placement box. */
    EXPECT_EQ(nth(m(), 0)->x, 249 + 14);
    EXPECT_EQ(nth(m(), 0)->y, 125 + 14);
}

TEST_F(Probe, PasteOfAnEmptyClipboardIsCanceled) {
    // The clipboard is global to the process: it is null until something creates it, and may still
    // hold probes copied by another test.
    if (PbI_Clipboard) pb_objbase_free(PbI_Clipboard, 0);
    pb_obj_paste();
    EXPECT_EQ(last_message(), "Clipboard is empty. Operation canceled.");
    EXPECT_EQ(drv::input_kind(), "");
}

TEST_F(Probe, AttributeDialogOpensBesideTheIconAndItsCloseForgetsIt) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "p");
    pb_probe_icon_set(p);
    // A scrolled area shows the icon 10 further left in the window, so the dialog's x is 100-10+14
    // = 104. The y origin is not changed, and y becomes 100+14+16 = 130.
    m()->probe_origin[0] = 10;
    pb_obj_menu_open(p, nullptr);
    HuxT_Dbox *d = drv::dialog("(p) Attributes");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(p->dialog, d);
    EXPECT_EQ(Obj_Dbox_Attr_Options_Get(d), 266);
    HuxT_Bbox where;
    Hux_Dbox_Bounds_Get(d, &where);
    EXPECT_EQ(where.x1, 100 - 10 + 14);
    EXPECT_EQ(where.y1, 100 + 14 + 16);
    // However the dialog is closed, the probe must drop its pointer, or it would go on pointing at
    // a destroyed dialog.
    Hux_Dbox_Destroy(d);
    EXPECT_EQ(p->dialog, nullptr);
}

TEST_F(Probe, ReportPrintsTheSelectedProbesOrElseAll) {
    add_probe(PbC_Probe_Node, 100, 100, "first");
    PbT_Probe *second = add_probe(PbC_Probe_Link, 200, 100, "second");
    // Joins the lines of the latest report into one string for searching. Each new report needs a
    // new call, since the string is a copy.
    auto report = [] {
        std::string all;
        for (int i = 0; i < obj_rep_last_line_count(); i++) all += obj_rep_last_line(i) + std::string("\n");
        return all;
    };
    pb_print_rep();
    std::string all = report();
    EXPECT_NE(all.find("Node Statistic Probe"), std::string::npos) << all;
    EXPECT_NE(all.find("Link Statistic Probe"), std::string::npos);
    // One selected probe is enough to narrow the report to the selection, so the node probe's
    // heading has to disappear.
    second->selected = 1;
    pb_print_rep();
    all = report();
    EXPECT_EQ(all.find("Node Statistic Probe"), std::string::npos) << all;
    EXPECT_NE(all.find("second"), std::string::npos);
}

} // namespace

namespace {

/* The process's probe ids running out: the last one is given, and then a
** new probe or a paste is refused with that reason alone. */
TEST_F(Probe, ProbeIdsRunningOutRefuseNewProbesAndPastesWithTheReasonAlone) {
    PbT_Probe *p = add_probe(PbC_Probe_Node, 100, 100, "p");
    pb_probe_icon_set(p);
    // The setter returns the value it replaces, which makes it both the way to read the counter
    // and the way to swap it.
    int kept = YarX_Probe_Next_Id_Set(0); /* the process's counter, put back after */
    int ids = 0;
    // Lends the test's own counter to the process for one action: swaps ids in, runs the action,
    // then reads back how far it got while restoring the real counter. The ids used outside the
    // action are thus not disturbed.
    auto with_ids = [&](const std::function<bool()> &act) {
        YarX_Probe_Next_Id_Set(ids);
        bool added = act();
        ids = YarX_Probe_Next_Id_Set(kept);
        return added;
    };
    // Each attempt clicks 60 further right, clear of the icon before it, so a refusal can come
    // from the ids and not from overlapping probes.
    int x = 160;
    EXPECT_EQ(tk::ids_run_out_fault(&ids, {INT_MAX - 1, INT_MAX}, [&] {
                  return with_ids([&] {
                      int before = probe_count(m());
                      pb_probe_node_create();
                      drv::click(x, 100);
                      x += 60;
                      return probe_count(m()) == before + 1;
                  });
              }),
              "");
    p->selected = 1;
    pb_obj_copy();
    // The paste is tried with the counter at its very end. The suffix is answered in advance, so
    // the name of the copied probe, still in use, is not what stops it.
    EXPECT_EQ(tk::ids_run_out_fault(&ids, {INT_MAX}, [&] {
                  return with_ids([&] {
                      int before = probe_count(m());
                      drv::answer_prompt("_x");
                      pb_obj_paste();
                      drv::drag(10, 10);
                      drv::settle();
                      return probe_count(m()) > before;
                  });
              }),
              "");
    EXPECT_EQ(Hux_State_Depth(), 0);
    // Leaves the process's counter as it was found, for the tests that run afterwards.
    YarX_Probe_Next_Id_Set(kept);
}

} // namespace
