// Tests of the command packets: dispatch, NT_DISP_SET and NT_ATTR_SET.
#include "nme_testkit_netenv.h"

namespace {
using namespace tk;

/* A packet with its fields written at the layout's offsets. */
struct Packet {
    // The wrapper owns this packet from its creation in the constructor to Yat_Packet_Destroy in
    // the destructor.
    YatT_Packet p;
    explicit Packet(int size) : p(Yat_Packet_Create(size)) {}
    // Leaves an empty packet in the source, so that the two destructors do not both destroy the
    // same one. Copying is deleted for that reason, and the helpers that return a Packet by value
    // rely on this move.
    Packet(Packet &&o) : p(o.p) { o.p = YatT_Packet{}; }
    Packet(const Packet &) = delete;
    ~Packet() { Yat_Packet_Destroy(&p); }
    // Each setter returns the packet, so that writes can be chained; writing an offset again
    // replaces the field, which lets a test spoil one value of a good packet.
    Packet &i(int off, int v) {
        EXPECT_EQ(Yat_Packet_Field_Set(p, off, "", YATC_INTEGER, &v), 1);
        return *this;
    }
    Packet &d(int off, double v) {
        EXPECT_EQ(Yat_Packet_Field_Set(p, off, "", YATC_DOUBLE, &v), 1);
        return *this;
    }
    Packet &t(int off, const char *v) {
        EXPECT_EQ(Yat_Packet_Field_Set(p, off, "", YATC_TEXT, v), 1);
        return *this;
    }
};

struct Aci : Canvas {
    std::vector<std::string> errors() { return drv::errors(); }
    // Compares whole messages, so a test must spell out the complete text, values included.
    bool error_has(const std::string &text) {
        for (auto &e : errors())
            if (e == text) return true;
        return false;
    }
    /* NT_DISP_SET of the top subnet: grid option 1, division 5, colour. */
    Packet display(const char *subnet, int color, double cx, double cy, double sx, double sy,
                   const char *units = "degrees") {
        // The last field, a double at 1096, ends at 1104, the size of the packet.
        Packet k(1104);
        k.i(4, NT_DISP_SET).t(540, subnet).i(796, 1).d(800, 5).t(808, units).i(1064, color);
        k.d(1072, cx).d(1080, cy).d(1088, sx).d(1096, sy);
        return k;
    }
};

TEST_F(Aci, UnknownCommandIsReportedWithItsValue) {
    // Eight bytes just hold the command, an integer at offset 4.
    Packet k(8);
    k.i(4, 7);
    nt_aci_cmd_handler(k.p, env);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "Received invalid command (7)");
    EXPECT_EQ(KelX_Error_Severity(0), 3);
    Packet shorter(6); /* no room for the command */
    nt_aci_cmd_handler(shorter.p, env);
    // The first error is still in the list, so 2 means that the short packet added one of its own.
    EXPECT_EQ(errors().size(), 2u);
}

TEST_F(Aci, DisplaySetShowsTheAreaWithANewView) {
    m()->saved = 1;
    Packet k = display("top", 63, 0, 0, 100, 50);
    nt_aci_cmd_handler(k.p, env);
    EXPECT_TRUE(errors().empty()) << errors()[0];
    ASSERT_EQ(views(top()), 2);
    NtT_Map_View *v = view(top());
    /* 800 x 600 pixels over 100 x 50 degrees: the width decides (8 per
    ** degree); the height grows to 75 about its centre. */
    EXPECT_DOUBLE_EQ(v->resolution, 8);
    EXPECT_DOUBLE_EQ(v->minx_x, -50);
    // The upper edge, since latitude falls down the canvas: 600 pixels at 8 per degree show 75
    // degrees, and 0 + 75 / 2 is 37.5.
    EXPECT_DOUBLE_EQ(v->minx_y, 37.5);
    EXPECT_EQ(v->grid_style, 1);
    EXPECT_EQ(v->grid_color, 63);
    EXPECT_DOUBLE_EQ(v->grid_step, 5);
    EXPECT_EQ(m()->saved, 0);
    auto tr = drv::aci_trace();
    ASSERT_GE(tr.size(), 3u);
    EXPECT_EQ(tr[0], "Yat_Aci: Received 'NT_DISP_SET' command");
    EXPECT_EQ(tr[1], "Yat_Aci: Found subnet (top)");
    /* A second packet starts again from the first view. */
    nt_aci_cmd_handler(k.p, env);
    // If the view of the first packet were kept, the count would be 3.
    EXPECT_EQ(views(top()), 2);
}

// Each row spoils one thing in an otherwise acceptable packet, and the refusal must leave the
// stack at its single view. The node made first serves the last row, a name that exists but is no
// subnet.
TEST_F(Aci, DisplaySetRefusals) {
    site(0, "node_0");
    struct {
        const char *subnet;
        int color;
        double cx, sx;
        const char *units;
        const char *error;
    } cases[] = {
        {"top", 64, 0, 100, "degrees", "Invalid color (64)"},
        {"top", 3, 0, 100, "parsecs", "Invalid type of units (parsecs) specified."},
        {"top", 3, 0, 100, "meters", "Unable to change subnet's units to (meters)."},
        {"top", 3, 500, 100, "degrees",
         "View coordinates are invalid for the specified subnet. | Zoom operation aborted."},
        {"top", 3, 0, 0, "degrees",
         "View coordinates are invalid for the specified subnet. | Zoom operation aborted."},
        {"nowhere", 3, 0, 100, "degrees",
         "Unable to locate subnet (nowhere) in hierarchial name (nowhere)"},
        {"node_0", 3, 0, 100, "degrees", "Name (node_0) does not identify a subnet."},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.error);
        // Two rows expect the same message, so one left over from the row before could pass for
        // the present one.
        KelX_Errors_Clear();
        Packet k = display(c.subnet, c.color, c.cx, 0, c.sx, 50, c.units);
        nt_aci_cmd_display_set(k.p, m());
        EXPECT_TRUE(error_has(c.error));
        EXPECT_EQ(views(top()), 1);
    }
    KelX_Errors_Clear();
    Packet k = display("top", 3, 0, 0, 100, 50);
    k.d(800, 0.0);
    nt_aci_cmd_display_set(k.p, m());
    EXPECT_TRUE(error_has("Invalid grid division value (0). Value must be greater than 0.0"));
    // The division is made valid again first, so that the grid option is the only fault left.
    k.d(800, 1).i(796, 3);
    nt_aci_cmd_display_set(k.p, m());
    EXPECT_TRUE(error_has("Invalid grid display option (3)"));
}

TEST_F(Aci, DisplaySetClampsToTheExtent) {
    // Centre 170 and width 40 ask for 150 to 190; the right edge is cut to 180, which leaves 30
    // degrees. Unlike the refusals, this reports an error and still pushes a view.
    Packet k = display("top", 3, 170, 0, 40, 50);
    nt_aci_cmd_display_set(k.p, m());
    EXPECT_TRUE(error_has("Maximum X coordinate being restricted to subnet's extent (180)."));
    EXPECT_EQ(views(top()), 2);
    /* 30 by 50 degrees: the height decides and the width grows about its
    ** centre, from the clamped left edge. */
    EXPECT_DOUBLE_EQ(view(top())->resolution, 12);
    // At 12 pixels per degree the canvas shows 66.67 degrees, 36.67 more than the box; half of
    // that goes to the left, so the edge lies near 131.67.
    EXPECT_DOUBLE_EQ(view(top())->minx_x, 150 - (800.0 / 12 - 30) / 2);
}

TEST_F(Aci, DisplaySetSwitchesToTheSubnet) {
    NtT_Site *s = site(NtC_Site_Fixed_Subnet, "campus", 0, 0, 0, 10, 10);
    Packet k = display("campus", 3, 0, 0, 4, 4);
    nt_aci_cmd_display_set(k.p, m());
    EXPECT_EQ(m()->current_subnet, s->id);
    EXPECT_EQ(views(s), 2);
    EXPECT_EQ(views(top()), 1);
}

struct AttrSet : Aci {
    /* NT_ATTR_SET on name with count tuples written from offset 800. */
    Packet packet(const char *name, int count, int tuples, int size = 0) {
        // The count field and the room for tuples are given apart, so that a test can make them
        // disagree.
        Packet k(size ? size : 800 + 516 * tuples);
        k.i(4, NT_ATTR_SET).t(540, name).i(796, count);
        return k;
    }
    // A tuple takes 516 bytes: the name at 0, the packet type at 256 and the value at 260. The
    // caller writes the value, because its field type depends on ptype.
    static void tuple(Packet &k, int n, const char *attr, int ptype) {
        k.t(800 + 516 * n, attr).i(800 + 516 * n + 256, ptype);
    }
};

TEST_F(AttrSet, TuplesOfEachPacketType) {
    NtT_Site *inner = site(NtC_Site_Fixed_Subnet, "campus");
    NtT_Site *n = site(0, "router", inner->id);
    m()->saved = 1;
    Packet k = packet("campus.router", 4, 4);
    tuple(k, 0, "priority", 0);
    k.i(800 + 260, 7);
    tuple(k, 1, "x position", 1);
    k.d(800 + 516 + 260, 12.5);
    tuple(k, 2, "y position", 3);
    k.t(800 + 2 * 516 + 260, "-3.25");
    // Had this tuple been accepted, the priority would no longer be the 7 set by the first one.
    tuple(k, 3, "priority", 2); /* a string for an integer: refused */
    k.t(800 + 3 * 516 + 260, "9");
    nt_aci_cmd_handler(k.p, env);
    int prio = 0;
    obj_attr_get(nullptr, n->attr_obj, "priority", &prio);
    EXPECT_EQ(prio, 7);
    EXPECT_DOUBLE_EQ(attr(n, "x position"), 12.5);
    EXPECT_DOUBLE_EQ(attr(n, "y position"), -3.25);
    EXPECT_TRUE(error_has("Incompatible type specified for attribute (priority) on object "
                          "(campus.router)."));
    EXPECT_EQ(m()->saved, 0); /* a quit now asks first */
    ObjT_Attr *a = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(n->attr_obj, "priority", &a), 1);
    EXPECT_TRUE(a->value.flags & ObjC_Value_Set);
}

TEST_F(AttrSet, MissingAttributesAndObjects) {
    site(0, "router");
    Packet k = packet("router", 1, 1);
    tuple(k, 0, "no such", 0);
    nt_aci_cmd_attr_set(k.p, m());
    EXPECT_TRUE(error_has("Failed to find attribute (no such) on object (router)."));
    // No attribute was set, so the model must not be marked changed.
    EXPECT_EQ(m()->saved, 1);
    KelX_Errors_Clear();
    Packet gone = packet("nobody", 1, 1);
    nt_aci_cmd_attr_set(gone.p, m());
    EXPECT_TRUE(errors().empty()); /* an unknown object: nothing happens */
}

TEST_F(AttrSet, TupleCountFromOutsideMustFitThePacket) {
    NtT_Site *n = site(0, "router");
    // A negative count, one tuple more than the packet holds, and a count whose size overflows:
    // 516 * 2^30 is a multiple of 2^32, so 32 bits would keep 0 of it and the size would seem to
    // fit.
    for (int count : {-1, 2, 1 << 30}) {
        SCOPED_TRACE(count);
        KelX_Errors_Clear();
        Packet k = packet("router", count, 1);
        tuple(k, 0, "priority", 0);
        k.i(800 + 260, 5);
        nt_aci_cmd_attr_set(k.p, m());
        int prio = 0;
        obj_attr_get(nullptr, n->attr_obj, "priority", &prio);
        // The first tuple is complete and valid, yet its 5 is not stored: a bad count refuses the
        // whole packet, with one error.
        EXPECT_EQ(prio, 0);
        EXPECT_EQ(errors().size(), 1u);
        EXPECT_EQ(m()->saved, 1);
    }
}

TEST_F(AttrSet, TypeCompatibilityTable) {
    struct {
        int attr;
        // Indexed by the packet type of a tuple: 0 integer, 1 double, 2 string, 3 text that is
        // converted. Row 0 thus takes an integer or text, but neither a double nor a string.
        bool ok[4];
    } table[] = {{0, {1, 0, 0, 1}},  {1, {0, 1, 0, 1}},  {3, {0, 1, 0, 1}},  {2, {0, 0, 1, 1}},
                 {4, {0, 0, 1, 1}},  {6, {0, 0, 1, 1}},  {7, {0, 0, 1, 1}},  {8, {0, 0, 1, 1}},
                 {10, {1, 0, 0, 0}}, {14, {0, 0, 0, 1}}, {5, {0, 0, 0, 0}},  {9, {0, 0, 0, 0}},
                 {11, {0, 0, 0, 0}}, {12, {0, 0, 0, 0}}, {13, {0, 0, 0, 0}}, {15, {0, 0, 0, 0}}};
    for (auto &row : table)
        for (int p = 0; p < 4; p++)
            EXPECT_EQ(nt_aci_obj_yat_set_type_compat(row.attr, p), row.ok[p] ? 1 : 0)
                << row.attr << " / " << p;
    // Type 4 lies past the last column and is refused even for an attribute type that takes
    // others.
    EXPECT_EQ(nt_aci_obj_yat_set_type_compat(0, 4), 0);
}

} // namespace
