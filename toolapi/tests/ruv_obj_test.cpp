// Tests of objects a tool makes: what can be seen and the subnet shown,
// creation of each type, installation into a subnet with the names and
// views it gives, and links installed between two objects.
#include <cmath>
#include <string>
#include <vector>

#include "ruv_fixture.h"

using namespace ruvtest;
namespace drv = hux::driver;

namespace {

// The helpers follow the life of an object: made creates it outside any model, placed also
// installs it, and connected joins two objects with it. Installing takes the handle by address and
// fills in its model, so a handle copied earlier still reads as not installed.
struct Obj : Ruv {
    Obj() : Ruv(true) {}

    /* A new object of the type, named (null: left unnamed) and placed. */
    RuvT_Obj_Handle made(int type, const char *name = nullptr, double x = 0, double y = 0) {
        RuvT_Obj_Handle o = Ruv_Obj_Create(type);
        EXPECT_EQ(Ruv_Obj_Invalid(o), 0) << type;
        // Without a name the object goes to installation unnamed, which is what makes the
        // installation choose one.
        if (name) {
            EXPECT_EQ(Ruv_Obj_Attr_Set(o, "name", name), 1);
        }
        // Positions are set for sites alone; for links and annotations x and y are ignored.
        if (ruv_obj_type_is_a(type, RuvC_Obj_Mtype_Site)) {
            Ruv_Obj_Attr_Set(o, "x position", x);
            Ruv_Obj_Attr_Set(o, "y position", y);
        }
        return o;
    }
    RuvT_Obj_Handle shown() { return Ruv_Nt_Subnet_Current_Get(mdl()); }
    /* Installed into the subnet (the shown one by default). */
    RuvT_Obj_Handle placed(int type, const char *name = nullptr, double x = 0, double y = 0,
                           RuvT_Obj_Handle *parent = nullptr) {
        RuvT_Obj_Handle o = made(type, name, x, y);
        // The subnet shown is asked for on each call, so after a test changes it, objects placed
        // without a parent go to the new one. A parent is passed as a pointer so that null can
        // stand for this default.
        Ruv_Obj_Install(parent ? *parent : shown(), &o);
        EXPECT_EQ(ruv_obj_model_is_set(o), 1) << (name ? name : "");
        return o;
    }
    RuvT_Obj_Handle connected(int type, RuvT_Obj_Handle a, RuvT_Obj_Handle b,
                              const char *name = nullptr) {
        RuvT_Obj_Handle l = made(type, name);
        // The outcome is not checked here, unlike in placed. Tests that depend on the link assert
        // its model type themselves.
        Ruv_Obj_Install_Connect(a, b, &l);
        return l;
    }
    /* How many texts of the name the canvas shows (a site's label). */
    static int labels(const std::string &name) {
        // Texts are compared whole, so a longer name that contains this one is not counted.
        int n = 0;
        for (const auto &f : drv::display_list())
            if (f.kind == "text" && f.text == name) n++;
        return n;
    }
    static double dbl(RuvT_Obj_Handle o, const char *attr) {
        // NAN equals nothing, itself included, so a get that writes no value fails the comparison
        // that follows.
        double v = NAN;
        Ruv_Obj_Attr_Get(o, attr, &v);
        return v;
    }
};

/* ========================================================================
** Visibility and the subnet shown
*/
TEST_F(Obj, TheShownSubnetAndWhatLiesDirectlyInItAreVisible) {
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "sub", 10, 10);
    RuvT_Obj_Handle node = placed(RuvC_Obj_Type_Node_Fix, "n", 5, 5);
    RuvT_Obj_Handle deep = placed(RuvC_Obj_Type_Node_Fix, "deep", 0, 0, &sub);
    RuvT_Obj_Handle loose = made(RuvC_Obj_Type_Node_Fix, "loose");
    EXPECT_EQ(ruv_obj_visible(shown()), 1);
    EXPECT_EQ(ruv_obj_visible(node), 1);
    EXPECT_EQ(ruv_obj_visible(sub), 1);
    EXPECT_EQ(ruv_obj_visible(deep), 0);
    EXPECT_EQ(ruv_obj_visible(loose), 0);
    /* An object of a model that is not the one being edited, never. */
    NtT_Model other{};
    // The same node under another model's address: the object pointer is good, so the model is
    // what decides.
    RuvT_Obj_Handle foreign = node;
    foreign.mdl_ptr = &other;
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(ruv_obj_visible(foreign), 0); }), Lines{});
    /* Drawing a hidden object draws nothing. */
    size_t before = drv::display_list().size();
    ruv_obj_draw(deep);
    ruv_obj_draw(foreign);
    EXPECT_EQ(drv::display_list().size(), before);
    /* The subnet shown, changed: what lay in it is hidden now. */
    ASSERT_EQ(Ruv_Nt_Subnet_Current_Set(sub), 1);
    // The model keeps the id of the shown subnet, not its address.
    EXPECT_EQ(m()->current_subnet, static_cast<NtT_Site *>(sub.obj_ptr)->id);
    EXPECT_EQ(ruv_obj_visible(deep), 1);
    EXPECT_EQ(ruv_obj_visible(node), 0);
    // Not installed, so no model owns it and the test has to destroy it.
    Ruv_Obj_Destroy(loose);
}

// A refused change returns 0 and leaves the shown subnet as it was.
TEST_F(Obj, ShownSubnetRefusals) {
    RuvT_Obj_Handle got{};
    EXPECT_EQ(prints_of([&] { got = Ruv_Nt_Subnet_Current_Get(ruv_model_invalid()); }),
              Lines{"2 Network Subpackage: invalid ruv model handle"});
    EXPECT_EQ(got.obj_type, RuvC_Obj_Type_Invalid);
    EXPECT_EQ(got.obj_ptr, nullptr);
    EXPECT_EQ(prints_of([&] { got = Ruv_Nt_Subnet_Current_Get({m(), RuvC_Model_Attr_Desc}); }),
              Lines{"2 Network Subpackage: invalid ruv model handle type"});
    EXPECT_EQ(got.obj_type, RuvC_Obj_Type_Invalid);

    // A proper subnet that was not installed: the type is right and the model is missing.
    RuvT_Obj_Handle sub = made(RuvC_Obj_Type_Subnet_Mob, "loose");
    RuvT_Obj_Handle node = placed(RuvC_Obj_Type_Node_Fix, "n");
    const struct {
        RuvT_Obj_Handle h;
        Lines said;
    } cases[] = {
        {ruv_obj_invalid(), {"2 Network Subpackage: invalid ruv object handle"}},
        {sub, {"4 Network Subpackage: subnet does not belong to a model"}},
        /* A node shown as a subnet would leave the canvas without a view. */
        {node, {"2 Network Subpackage: invalid ruv object handle type"}},
        {{top(), m(), RuvC_Model_Attr_Desc, RuvC_Obj_Type_Subnet_Fix},
         {"2 Network Subpackage: invalid ruv model handle type"}},
    };
    for (const auto &c : cases) {
        int result = -1;
        EXPECT_EQ(prints_of([&] { result = Ruv_Nt_Subnet_Current_Set(c.h); }), c.said);
        EXPECT_EQ(result, 0);
        // 0 is the id of the top subnet, the one shown from the start.
        EXPECT_EQ(m()->current_subnet, 0);
    }
    Ruv_Obj_Destroy(sub);
}

/* ========================================================================
** Creation
*/
TEST_F(Obj, CreationOfEachType) {
    // Each row gives a type, whether an object comes of it and the lines printed. The metatypes
    // are refused, as they name families and not one kind of object, and the invalid type is
    // refused without a line.
    const struct {
        int type;
        bool made;
        Lines said;
    } cases[] = {
        {RuvC_Obj_Mtype_All, false, {"2 Object Subpackage: invalid ruv object handle type"}},
        {RuvC_Obj_Mtype_Site, false, {"2 Object Subpackage: invalid ruv object type"}},
        {RuvC_Obj_Mtype_Link, false, {"2 Object Subpackage: invalid ruv object type"}},
        {RuvC_Obj_Mtype_Annot, false, {"2 Object Subpackage: invalid ruv annot object type"}},
        {RuvC_Obj_Mtype_Annot_Shape, false, {"2 Object Subpackage: invalid ruv annot object type"}},
        {RuvC_Obj_Type_Comp, false,
         {"2 Object Subpackage: Creating compound attribute objects | should be done using | "
          "Ruv_Obj_Comp_Obj_From_Attr_Desc_Get ()."}},
        {RuvC_Obj_Mtype_Generic, false,
         {"2 Object Subpackage: Creating generic objects is | neither necessary nor allowed."}},
        {RuvC_Obj_Type_Comp_Child, false,
         {"2 Object Subpackage: Creating generic objects is | neither necessary nor allowed."}},
        {RuvC_Obj_Type_Invalid, false, {}},
        {26, false, {"2 Object Subpackage: invalid ruv object handle type or metatype"}},
        {RuvC_Obj_Type_Subnet_Fix, true, {}},
        {RuvC_Obj_Type_Subnet_Mob, true, {}},
        {RuvC_Obj_Type_Subnet_Sat, true, {}},
        {RuvC_Obj_Type_Node_Fix, true, {}},
        {RuvC_Obj_Type_Node_Mob, true, {}},
        {RuvC_Obj_Type_Node_Sat, true, {}},
        {RuvC_Obj_Type_Lksimp, true, {}},
        {RuvC_Obj_Type_Lkdup, true, {}},
        {RuvC_Obj_Type_Lkbus, true, {}},
        {RuvC_Obj_Type_Lktap, true, {}},
        {RuvC_Obj_Type_Annot_Line, true, {}},
        {RuvC_Obj_Type_Annot_Text, true, {}},
        {RuvC_Obj_Type_Annot_Shape_Rect, true, {}},
        {RuvC_Obj_Type_Annot_Shape_Ellipse, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        RuvT_Obj_Handle o{};
        EXPECT_EQ(prints_of([&] { o = Ruv_Obj_Create(c.type); }), c.said);
        EXPECT_EQ(Ruv_Obj_Invalid(o), c.made ? 0 : 1);
        // A refused type has no object behind the handle, so the checks below and the destroy do
        // not apply to it.
        if (!c.made) continue;
        EXPECT_EQ(o.obj_type, c.type);
        // A new object belongs to no model until it is installed, which is how the install calls
        // tell a fresh handle from a used one.
        EXPECT_EQ(o.mdl_ptr, nullptr);
        EXPECT_EQ(o.mdl_type, RuvC_Model_None);
        EXPECT_EQ(name_of(o), "");
        /* The type the record gives reads back as the type asked for. */
        if (ruv_obj_type_is_a(c.type, RuvC_Obj_Mtype_Site)) {
            auto *s = static_cast<NtT_Site *>(o.obj_ptr);
            EXPECT_EQ(ruv_obj_nt_site_type_convert(s->type), c.type);
            // Subnet data is there exactly when the type is a subnet, so both directions are
            // checked: a subnet with none and a node with some would each fail.
            EXPECT_EQ(s->subnet_data != nullptr, ruv_obj_type_is_a(c.type, RuvC_Obj_Mtype_Subnet) == 1);
            EXPECT_EQ(s->selected, 0);
        } else if (ruv_obj_type_is_a(c.type, RuvC_Obj_Mtype_Link)) {
            auto *l = static_cast<NtT_Link *>(o.obj_ptr);
            EXPECT_EQ(ruv_obj_nt_link_type_convert(l->type), c.type);
            EXPECT_NE(l->end_data, nullptr);
            // The path starts empty; points come from the tool or from the connection.
            EXPECT_EQ(Ruv_Obj_Path_Num_Points_Get(o), 0);
        } else {
            EXPECT_EQ(ruv_obj_annot_type_get(static_cast<AnnotT_Obj *>(o.obj_ptr)), c.type);
        }
        // Every type made here can also be destroyed without having been installed.
        EXPECT_EQ(prints_of([&] { Ruv_Obj_Destroy(o); }), Lines{});
    }
}

// The expected value is read from the attribute's own definition, so the test holds when the
// default is changed.
TEST_F(Obj, ASubnetGetsTheDefaultsOfItsKind) {
    RuvT_Obj_Handle sub = made(RuvC_Obj_Type_Subnet_Fix);
    ObjT_Attr *attr = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(static_cast<NtT_Site *>(sub.obj_ptr)->attr_obj, "priority",
                                      &attr),
              1);
    // Starts at an unlikely value, so a get that wrote nothing would not pass for the default.
    int priority = -99;
    EXPECT_EQ(Ruv_Obj_Attr_Get(sub, "priority", &priority), 1);
    EXPECT_EQ(priority, obj_attr_def_default_value(attr->def)->ival);
    EXPECT_EQ(static_cast<NtT_Site *>(sub.obj_ptr)->attr_obj->count, 14);
    Ruv_Obj_Destroy(sub);
}

/* ========================================================================
** Installation and names
*/
TEST_F(Obj, NodesAreNamedAfterTheirKindInTheirSubnet) {
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix);
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix);
    EXPECT_EQ(name_of(a), "node_0");
    EXPECT_EQ(name_of(b), "node_1");
    /* Renamed, node_0 leaves two fixed nodes counted: the next is node_2. */
    ASSERT_EQ(Ruv_Obj_Attr_Set(a, "name", "x"), 1);
    EXPECT_EQ(name_of(placed(RuvC_Obj_Type_Node_Fix)), "node_2");
    /* The highest index in use wins over the count; other kinds count apart. */
    ASSERT_EQ(Ruv_Obj_Attr_Set(b, "name", "node_5"), 1);
    // The fixed nodes are now x, node_5 and node_2. The count alone would give 3, the highest
    // index gives 5 + 1 = 6, and the larger is used.
    EXPECT_EQ(name_of(placed(RuvC_Obj_Type_Node_Fix)), "node_6");
    EXPECT_EQ(name_of(placed(RuvC_Obj_Type_Node_Mob)), "mobile_node_0");
    /* A number that does not read back the same is no index. */
    placed(RuvC_Obj_Type_Node_Sat, "sat_node_07");
    // Read as a number, 07 would make the next one 8. Written back it is 7, not 07, so it does not
    // count as an index, and the one satellite node there gives 1.
    EXPECT_EQ(name_of(placed(RuvC_Obj_Type_Node_Sat)), "sat_node_1");
    /* A name set beforehand is kept, even when taken. */
    RuvT_Obj_Handle twin = placed(RuvC_Obj_Type_Node_Fix, "node_6");
    // Names need not be unique: two nodes of the subnet are now called node_6.
    EXPECT_EQ(name_of(twin), "node_6");
    /* Each subnet names on its own; a bus by its count and template. */
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix);
    EXPECT_EQ(name_of(sub), "subnet_0");
    // The new subnet has no fixed nodes yet, so it starts at 0 although its parent is already past
    // 6.
    EXPECT_EQ(name_of(placed(RuvC_Obj_Type_Node_Fix, nullptr, 0, 0, &sub)), "node_0");
    EXPECT_EQ(name_of(placed(RuvC_Obj_Type_Lkbus)), "bus_0");
    EXPECT_EQ(name_of(placed(RuvC_Obj_Type_Lkbus)), "bus_1");
    EXPECT_EQ(name_of(placed(RuvC_Obj_Type_Annot_Text)), "text_0");
}

// Installation links the object to its parent, adds it to the model's list, draws it if its subnet
// is shown, and marks the model as changed.
TEST_F(Obj, InstallationAddsDrawsAndMarksTheModel) {
    m()->saved = m()->backed_up = 1;
    RuvT_Obj_Handle n = made(RuvC_Obj_Type_Node_Fix, "alpha", 3, 4);
    // Counted after the creation, so the difference below is the work of the installation.
    int sites = m()->site_list->count;
    // Creating and placing an object draws nothing; the label appears with the installation.
    EXPECT_EQ(labels("alpha"), 0);
    RuvT_Obj_Handle parent = shown();
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Install(parent, &n); }), Lines{});
    EXPECT_EQ(n.mdl_ptr, m());
    EXPECT_EQ(n.mdl_type, RuvC_Model_Nt);
    EXPECT_EQ(m()->site_list->count, sites + 1);
    auto *s = static_cast<NtT_Site *>(n.obj_ptr);
    EXPECT_EQ(s->parent, top());
    EXPECT_EQ(s->parent_id, 0);
    // The site takes the unit of the subnet it lies in, so its position is read in the parent's
    // unit.
    EXPECT_EQ(s->unit, top()->subnet_data->unit);
    // The id given must lead back to the same site, as other records refer to sites by it.
    EXPECT_EQ(nt_site_id_to_ptr(m(), s->id), s);
    EXPECT_EQ(labels("alpha"), 1); /* drawn */
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    /* Into a subnet not shown: added, not drawn. */
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "sub", 20, 20);
    placed(RuvC_Obj_Type_Node_Fix, "beta", 0, 0, &sub);
    EXPECT_EQ(labels("beta"), 0);
    /* An annotation and a bus go to their lists, in the subnet. */
    RuvT_Obj_Handle note = placed(RuvC_Obj_Type_Annot_Shape_Ellipse, "note", 0, 0, &sub);
    // For an annotation, id holds the id of the subnet it lies in.
    EXPECT_EQ(static_cast<AnnotT_Obj *>(note.obj_ptr)->id, static_cast<NtT_Site *>(sub.obj_ptr)->id);
    // New annotations go to the end of the list.
    EXPECT_EQ(Kel_Ll_Position_Of(m()->annot_list, note.obj_ptr), m()->annot_list->count - 1);
    EXPECT_EQ(ruv_obj_annot_type_get(static_cast<AnnotT_Obj *>(note.obj_ptr)),
              RuvC_Obj_Type_Annot_Shape_Ellipse);
    RuvT_Obj_Handle bus = placed(RuvC_Obj_Type_Lkbus, "bus", 0, 0, &sub);
    EXPECT_EQ(static_cast<NtT_Link *>(bus.obj_ptr)->parent, sub.obj_ptr);
    // The three children are beta, the note and the bus, so one count covers all three lists.
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(sub, RuvC_Obj_Mtype_All), 3);
}

// Each row breaks one condition and keeps the rest in order, so the line printed tells which check
// refused it.
TEST_F(Obj, InstallationRefusals) {
    RuvT_Obj_Handle node = placed(RuvC_Obj_Type_Node_Fix, "n");
    RuvT_Obj_Handle simplex = made(RuvC_Obj_Type_Lksimp, "s");
    RuvT_Obj_Handle loose_sub = made(RuvC_Obj_Type_Subnet_Fix, "ls");
    RuvT_Obj_Handle fresh = made(RuvC_Obj_Type_Node_Fix, "f");
    const struct {
        RuvT_Obj_Handle parent;
        RuvT_Obj_Handle *obj;
        Lines said;
    } cases[] = {
        {shown(), nullptr, {"2 Object Subpackage: attempt to install a NULL object"}},
        {shown(), &node, {"2 Object Subpackage: attempt to install on already installed object"}},
        {loose_sub, &fresh,
         {"2 Object Subpackage: Destination of installation must | belong to a model."}},
        {{top(), m(), RuvC_Model_Attr_Desc, RuvC_Obj_Type_Subnet_Fix},
         &fresh,
         {"2 Object Subpackage: unsupported ruv model handle type"}},
        {shown(), &simplex, {"2 Object Subpackage: use Install_Connect to install a non-bus link"}},
        {node, &fresh, {"2 Object Subpackage: invalid attempt to install into a non-subnet"}},
    };
    int sites = m()->site_list->count, links = m()->link_list->count;
    for (const auto &c : cases) {
        // The install gets the handle's address and could write to it, so its value is kept for
        // comparison. In the row without an object the invalid handle stands in and is not looked
        // at.
        RuvT_Obj_Handle before = c.obj ? *c.obj : ruv_obj_invalid();
        EXPECT_EQ(prints_of([&] { Ruv_Obj_Install(c.parent, c.obj); }), c.said);
        if (c.obj) {
            EXPECT_EQ(c.obj->mdl_ptr, before.mdl_ptr);
            EXPECT_EQ(c.obj->mdl_type, before.mdl_type);
        }
    }
    // Neither list has grown, so each check comes before anything is added.
    EXPECT_EQ(m()->site_list->count, sites);
    EXPECT_EQ(m()->link_list->count, links);
    for (RuvT_Obj_Handle o : {simplex, loose_sub, fresh}) Ruv_Obj_Destroy(o);
}

TEST_F(Obj, ASubnetOfSpansZeroTakesATenthOfTheVisibleArea) {
    double x1, y1, x2, y2;
    // The visible area of the parent is the measure for the default spans below.
    nt_visible_dimensions(m(), top()->subnet_data, &x1, &y1, &x2, &y2);
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "s");
    EXPECT_DOUBLE_EQ(dbl(sub, "x span"), (x2 - x1) / 10);
    EXPECT_DOUBLE_EQ(dbl(sub, "y span"), (y2 - y1) / 10);
    /* A fixed subnet takes its parent's unit, a tenth of its division and
    ** ten times its resolution. */
    auto *s = static_cast<NtT_Site *>(sub.obj_ptr);
    const NtT_Map_View *pv = nt_subnet_map_view(top()->subnet_data);
    const NtT_Map_View *v = nt_subnet_map_view(s->subnet_data);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(s->subnet_data->unit, top()->subnet_data->unit);
    // With a tenth of the span and ten times the resolution, the new subnet fills as many pixels
    // as its parent's visible area, and a tenth of the grid step keeps the grid lines equally far
    // apart on the screen.
    EXPECT_DOUBLE_EQ(v->grid_step, pv->grid_step / 10);
    EXPECT_DOUBLE_EQ(v->resolution, pv->resolution * 10);
    /* Spans given are kept, one of them 0 replaces both. */
    RuvT_Obj_Handle given = made(RuvC_Obj_Type_Subnet_Fix, "g");
    Ruv_Obj_Attr_Set(given, "x span", 3.0);
    Ruv_Obj_Attr_Set(given, "y span", 4.0);
    Ruv_Obj_Install(shown(), &given);
    EXPECT_DOUBLE_EQ(dbl(given, "x span"), 3.0);
    EXPECT_DOUBLE_EQ(dbl(given, "y span"), 4.0);
    RuvT_Obj_Handle half = made(RuvC_Obj_Type_Subnet_Fix, "h");
    Ruv_Obj_Attr_Set(half, "x span", 3.0);
    // The x span of 3 is given up as well: one span of 0 makes both take the default, so the
    // subnet does not end up with one chosen side and one default side.
    Ruv_Obj_Attr_Set(half, "y span", 0.0);
    Ruv_Obj_Install(shown(), &half);
    EXPECT_DOUBLE_EQ(dbl(half, "x span"), (x2 - x1) / 10);
}

TEST_F(Obj, OneSignificantDigit) {
    // The leading digit is rounded and the power of ten kept: 370 is 3.7 times 100 and gives 400.
    // Between 10 and 20 the turn is at 15, so 14.9 gives 10. At 0.95 the digit rounds up to ten,
    // which carries to 1. Zero has no leading digit and stays 0.
    const struct {
        double in, out;
    } cases[] = {{370, 400}, {0.037, 0.04}, {5, 5}, {14.9, 10}, {15, 20},
                 {0.95, 1},  {1, 1},        {9.6, 10}, {0, 0}};
    // Compared with a tolerance, as results such as 0.04 have no exact binary form.
    for (const auto &c : cases) EXPECT_NEAR(ruv_one_digit_round(c.in), c.out, 1e-12) << c.in;
}

// Inside a parent measured in degrees, a mobile subnet gets a unit by its size: metres below 2000
// metres, kilometres from there on. The rows at 1999 and 2000 hold the limit from both sides.
TEST_F(Obj, AMobileSubnetInDegreesGetsMetresOrKilometres) {
    const double per_degree = nt_unit_meters(NtC_Unit_Degrees);
    // The model keeps the corners of the area in pixels. Taking 2 from the difference gives the
    // usable size: 802 - 0 - 2 = 800 and 602 - 0 - 2 = 600.
    const int zone[4] = {0, 0, 802, 602}; /* the work area, 800 x 600 inside */
    for (int i = 0; i < 4; i++) m()->pixel_bbox[i] = zone[i];
    const struct {
        double metres;
        int unit;
        double extent; /* in the unit */
    } cases[] = {{1500, NtC_Unit_Meters, 1500}, {1999, NtC_Unit_Meters, 1999},
                 {2000, NtC_Unit_Kilometers, 2}, {2500, NtC_Unit_Kilometers, 2.5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.metres);
        RuvT_Obj_Handle sub = made(RuvC_Obj_Type_Subnet_Mob, nullptr, 0, 0);
        // The spans are set in the parent's degrees, before the subnet has a unit of its own; the
        // installation converts them.
        Ruv_Obj_Attr_Set(sub, "x span", c.metres / per_degree);
        Ruv_Obj_Attr_Set(sub, "y span", c.metres / per_degree / 2);
        Ruv_Obj_Install(shown(), &sub);
        auto *s = static_cast<NtT_Site *>(sub.obj_ptr);
        EXPECT_EQ(s->subnet_data->unit, c.unit);
        const NtT_Map_View *v = nt_subnet_map_view(s->subnet_data);
        ASSERT_NE(v, nullptr);
        // The smaller scale wins, so the whole subnet fits both ways. For 1500 metres it is 800 /
        // 1500 = 0.533 across and 600 / 750 = 0.8 down, so 0.533. For 2 kilometres it is 400
        // against 600, so 400.
        double scale = std::fmin((zone[2] - zone[0] - 2) / c.extent,
                                 (zone[3] - zone[1] - 2) / (c.extent / 2));
        // The tolerance grows with the scale, which runs from about 0.4 to 400 over these rows.
        EXPECT_NEAR(v->resolution, scale, scale * 1e-9);
        EXPECT_NEAR(v->grid_step, ruv_one_digit_round(50 / scale), 1e-9);
    }
}

/* A window never drawn has no work area: the toolkit's work window gives
** the scale, never a scale of nothing. */
TEST_F(Obj, AMobileSubnetBeforeTheWindowIsDrawnTakesTheToolkitsWorkArea) {
    // An area of zeros is how the model looks before its first drawing.
    for (int &v : m()->pixel_bbox) v = 0;
    RuvT_Obj_Handle sub = made(RuvC_Obj_Type_Subnet_Mob, nullptr, 0, 0);
    // Both spans are 1000 metres, below the limit for kilometres, so the resolution is in pixels
    // per metre. As the subnet is square, the shorter side of the area decides.
    Ruv_Obj_Attr_Set(sub, "x span", 1000 / nt_unit_meters(NtC_Unit_Degrees));
    Ruv_Obj_Attr_Set(sub, "y span", 1000 / nt_unit_meters(NtC_Unit_Degrees));
    Ruv_Obj_Install(shown(), &sub);
    const NtT_Map_View *v = nt_subnet_map_view(static_cast<NtT_Site *>(sub.obj_ptr)->subnet_data);
    ASSERT_NE(v, nullptr);
    /* Right and bottom are the last pixels: the area less 2 is W - 3. */
    double side = std::fmin(Hux_Tool_Width(), Hux_Tool_Height()) - 3;
    EXPECT_NEAR(v->resolution, side / 1000, 1e-9);
    // The grid step comes from dividing by the scale, so a scale of nothing would leave no usable
    // step.
    EXPECT_GT(v->grid_step, 0);
}

TEST_F(Obj, ASubnetWithoutAModelBeingEditedIsNotInstalled) {
    // Fetched while a model is still being edited, so the parent handle itself is valid and the
    // refusal comes from the missing current model.
    RuvT_Obj_Handle parent = shown();
    RuvT_Obj_Handle sub = made(RuvC_Obj_Type_Subnet_Fix, "s");
    NtT_Model *edited = NtI_Model_Ptr;
    NtI_Model_Ptr = nullptr;
    int sites = m()->site_list->count;
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Install(parent, &sub); }),
              Lines{"2 Object Subpackage: unable to get current network model"});
    // Put back before the checks and the destroy, and before the teardown needs it.
    NtI_Model_Ptr = edited;
    // The handle must still read as not installed. Otherwise the tool could neither install it
    // again nor know that it has to destroy it.
    EXPECT_EQ(sub.mdl_type, RuvC_Model_None);
    EXPECT_EQ(m()->site_list->count, sites);
    Ruv_Obj_Destroy(sub);
}

/* ========================================================================
** Links between two objects
*/
TEST_F(Obj, PointToPointLinksAreNamedAfterTheirEndsLiterally) {
    /* Names of the tool's own text that look like formats stay text. */
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a%s", 0, 0);
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 10, 0);
    RuvT_Obj_Handle x = placed(RuvC_Obj_Type_Node_Fix, "x%n", 0, 10);
    // Three links between the same pair: the first takes the base name, the others a number after
    // it, starting at 2.
    RuvT_Obj_Handle l1 = connected(RuvC_Obj_Type_Lkdup, a, b);
    RuvT_Obj_Handle l2 = connected(RuvC_Obj_Type_Lkdup, a, b);
    RuvT_Obj_Handle l3 = connected(RuvC_Obj_Type_Lkdup, a, b);
    RuvT_Obj_Handle l4 = connected(RuvC_Obj_Type_Lksimp, x, b);
    RuvT_Obj_Handle l5 = connected(RuvC_Obj_Type_Lksimp, x, b, "mine");
    // A duplex link has arrows both ways in its name, a simplex link one from source to
    // destination.
    EXPECT_EQ(name_of(l1), "a%s <-> b");
    EXPECT_EQ(name_of(l2), "a%s <-> b 2");
    EXPECT_EQ(name_of(l3), "a%s <-> b 3");
    EXPECT_EQ(name_of(l4), "x%n -> b");
    EXPECT_EQ(name_of(l5), "mine");
    // The ends are read again, as building the link's name must not change theirs.
    EXPECT_EQ(name_of(a), "a%s");
    EXPECT_EQ(name_of(b), "b");
    EXPECT_EQ(name_of(x), "x%n");
    EXPECT_EQ(m()->link_list->count, 5);
    /* A link of a name that holds no number of the base is not counted. */
    ASSERT_EQ(Ruv_Obj_Attr_Set(l3, "name", "a%s <-> b 03"), 1);
    // The links left of this pair are the base and number 2, since 03 does not read back the same.
    // The next is 2 + 1 = 3, free again since the rename.
    EXPECT_EQ(name_of(connected(RuvC_Obj_Type_Lkdup, a, b)), "a%s <-> b 3");
}

/* A new link between a and b takes the pair's base name while no link of
** the subnet holds it and none holds a number of it above 0 (beside
** "a <-> b 0" it still takes the base); otherwise one more than the
** highest number, 2 at the least, so never a name a link holds.  Each case
** in a subnet of its own, its links made in this order. */
TEST_F(Obj, ALinkTakesItsBaseNameWhileThatNameIsFree) {
    // Each row lists the links already there and the name the next one must get. The reversed pair
    // "b <-> a" has another base, so its numbers do not count.
    const struct {
        std::vector<std::string> there;
        const char *named;
    } cases[] = {
        {{}, "a <-> b"},
        {{"a <-> b 0"}, "a <-> b"},
        {{"a <-> b 07"}, "a <-> b"}, /* no number of the base */
        {{"b <-> a", "b <-> a 3"}, "a <-> b"},
        {{"a <-> b"}, "a <-> b 2"},
        {{"a <-> b 1"}, "a <-> b 2"},
        {{"a <-> b 5"}, "a <-> b 6"},
        {{"a <-> b", "a <-> b 2"}, "a <-> b 3"},
        {{"a <-> b", "a <-> b 0"}, "a <-> b 2"},
        /* The base taken after a lower number: still not given again. */
        {{"a <-> b 0", "a <-> b"}, "a <-> b 2"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named + std::string(" after ") + std::to_string(c.there.size()));
        // The number is raised here, so the subnets lie at x 10, 20 and so on, each at a place of
        // its own.
        std::string sub_name = "sub" + std::to_string(n++);
        RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, sub_name.c_str(), 10.0 * n, 10);
        // Every subnet has its own a and b. Links are numbered by subnet, so the rows do not
        // affect each other.
        RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a", 0, 0, &sub);
        RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 5, 0, &sub);
        for (const std::string &name : c.there) {
            RuvT_Obj_Handle l = connected(RuvC_Obj_Type_Lkdup, a, b, name.c_str());
            // The name given must have been kept, or the row would not test what it says.
            ASSERT_EQ(name_of(l), name);
        }
        RuvT_Obj_Handle l = connected(RuvC_Obj_Type_Lkdup, a, b);
        ASSERT_EQ(l.mdl_type, RuvC_Model_Nt);
        EXPECT_EQ(name_of(l), c.named);
        // The new link and those of the row are all children of this subnet, so none replaced
        // another.
        EXPECT_EQ(Ruv_Topo_Child_Count_Get(sub, RuvC_Obj_Mtype_Link), static_cast<int>(c.there.size()) + 1);
    }
}

TEST_F(Obj, APointToPointLinkRunsFromEndToEndAroundThePointsGiven) {
    m()->saved = 1;
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a", 1, 2);
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 7, 8);
    RuvT_Obj_Handle l = made(RuvC_Obj_Type_Lksimp);
    // One point is set before the ends are known. Connecting puts the source's position in front
    // of it and the destination's behind it, which makes three.
    Ruv_Obj_Path_Point_Position_N_Insert(l, 0, 4, 4);
    /* The transceiver choice reads the end nodes' models ("NONE" here, a
    ** file the typed-file layer lacks); the interface itself says nothing. */
    for (const std::string &line : prints_of([&] { Ruv_Obj_Install_Connect(a, b, &l); }))
        EXPECT_EQ(line.find("Object Subpackage"), std::string::npos) << line;
    ASSERT_EQ(l.mdl_type, RuvC_Model_Nt);
    EXPECT_EQ(l.mdl_ptr, m());
    auto *link = static_cast<NtT_Link *>(l.obj_ptr);
    auto *e = static_cast<NtT_Link_Simplex_End *>(link->end_data);
    // The ends are kept both as pointers and as ids, and the two have to agree.
    EXPECT_EQ(e->src_site, a.obj_ptr);
    EXPECT_EQ(e->dest_site, b.obj_ptr);
    EXPECT_EQ(e->src_site_id, static_cast<NtT_Site *>(a.obj_ptr)->id);
    EXPECT_EQ(link->parent, top());
    ASSERT_EQ(Ruv_Obj_Path_Num_Points_Get(l), 3);
    // The first and last rows are the positions of a and b, the middle one the point given above.
    const double want[3][2] = {{1, 2}, {4, 4}, {7, 8}};
    for (int i = 0; i < 3; i++) {
        double x = NAN, y = NAN;
        Ruv_Obj_Path_Point_Position_N_Get(l, i, &x, &y);
        EXPECT_EQ(x, want[i][0]) << i;
        EXPECT_EQ(y, want[i][1]) << i;
    }
    // The new link goes to the end of the list.
    EXPECT_EQ(Kel_Ll_Position_Of(m()->link_list, link), m()->link_list->count - 1);
    EXPECT_EQ(m()->saved, 0);
    // The topology calls find the link from its ends without a further step by the tool.
    EXPECT_EQ(Ruv_Topo_Connect_Count_Get(a, b, RuvC_Obj_Mtype_All), 1);
}

// The tap gets two points, the nearest one on the bus and the site's position. It also keeps the
// index of the bus segment it meets.
TEST_F(Obj, ATapMeetsItsBusAtTheNearestPoint) {
    RuvT_Obj_Handle bus = made(RuvC_Obj_Type_Lkbus, "bus");
    // Inserting at the current number of points appends each one, so the bus runs right along y =
    // 0 and then up along x = 10: segments 0 and 1.
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}})
        Ruv_Obj_Path_Point_Position_N_Insert(bus, Ruv_Obj_Path_Num_Points_Get(bus), x, y);
    // The path must be there before a tap is connected, as a tap needs a segment to meet.
    Ruv_Obj_Install(shown(), &bus);
    RuvT_Obj_Handle n = placed(RuvC_Obj_Type_Node_Fix, "n", 5, 5);
    RuvT_Obj_Handle far = placed(RuvC_Obj_Type_Node_Fix, "far", 12, 5);
    /* Either end may be the bus. */
    RuvT_Obj_Handle t1 = connected(RuvC_Obj_Type_Lktap, n, bus);
    RuvT_Obj_Handle t2 = connected(RuvC_Obj_Type_Lktap, bus, far);
    ASSERT_EQ(t1.mdl_type, RuvC_Model_Nt);
    ASSERT_EQ(t2.mdl_type, RuvC_Model_Nt);
    // From n at (5, 5) both segments are 5 away, at (5, 0) and (10, 5), and the first one is kept.
    // From far at (12, 5) the point (10, 5) on segment 1 is 2 away, nearer than the corner (10, 0)
    // on segment 0.
    const struct {
        RuvT_Obj_Handle tap, site;
        double x, y;
        int seg;
        const char *name;
    } cases[] = {{t1, n, 5, 0, 0, "bus - n"}, {t2, far, 10, 5, 1, "bus - far"}};
    for (const auto &c : cases) {
        auto *e = static_cast<NtT_Link_Tap_End *>(static_cast<NtT_Link *>(c.tap.obj_ptr)->end_data);
        EXPECT_EQ(e->bus, bus.obj_ptr);
        EXPECT_EQ(e->site, c.site.obj_ptr);
        EXPECT_EQ(e->link_seg, c.seg);
        double x = NAN, y = NAN;
        // Point 0 is the one on the bus and point 1 the one at the site, whichever end was named
        // first.
        Ruv_Obj_Path_Point_Position_N_Get(c.tap, 0, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        Ruv_Obj_Path_Point_Position_N_Get(c.tap, 1, &x, &y);
        EXPECT_EQ(x, dbl(c.site, "x position"));
        EXPECT_EQ(name_of(c.tap), c.name);
    }
    EXPECT_EQ(Ruv_Topo_Assoc_Count_Get(bus, RuvC_Topo_Assoc_Dir_In, RuvC_Obj_Mtype_All), 2);
}

// A refused connection leaves the handle, the link's path and the model's list as they were, so
// the tool can correct the call and try again.
TEST_F(Obj, LinkRefusalsChangeNothing) {
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a");
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 5, 0);
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "sub", 20, 20);
    RuvT_Obj_Handle inner = placed(RuvC_Obj_Type_Node_Fix, "inner", 0, 0, &sub);
    RuvT_Obj_Handle bus = placed(RuvC_Obj_Type_Lkbus, "bus");
    // Set after the installation, to leave the bus with too few points for a tap.
    Ruv_Obj_Path_Point_Position_N_Insert(bus, 0, 0, 0); /* one point: no segment */
    RuvT_Obj_Handle loose = made(RuvC_Obj_Type_Node_Fix, "loose");
    // Serves two rows: as a link that may not be installed twice, and as an end that is no site.
    RuvT_Obj_Handle installed = connected(RuvC_Obj_Type_Lkdup, a, b);
    ASSERT_EQ(installed.mdl_type, RuvC_Model_Nt);
    NtT_Model other{};
    /* A node named as a bus of a model that does not hold it. */
    RuvT_Obj_Handle foreign = {b.obj_ptr, &other, RuvC_Model_Nt, RuvC_Obj_Type_Lkbus};
    // Rows of one line each. The checks have an order: with two ends that are not installed, the
    // ends agree with each other and the missing model is named, while one such end gives the line
    // about different models.
    const struct {
        int type; /* the link made, or -1 for the link installed already */
        RuvT_Obj_Handle src, dest;
        const char *said;
    } cases[] = {
        {RuvC_Obj_Type_Node_Fix, a, b, "installee must be a link"},
        {RuvC_Obj_Type_Lkbus, a, b, "use Ruv_Obj_Install () for installing buses"},
        {-1, a, b, "attempt to install on already installed object"},
        /* Ends of two models, before any type is looked at. */
        {RuvC_Obj_Type_Lkdup, a, loose, "link src and dest must be in same model"},
        {RuvC_Obj_Type_Lkdup, a, foreign, "invalid ruv object handle"},
        {RuvC_Obj_Type_Lkdup, loose, loose, "invalid ruv model handle"},
        {RuvC_Obj_Type_Lkdup, a, installed, "a duplex link can only connect two sites"},
        {RuvC_Obj_Type_Lksimp, bus, a, "a simplex link can only connect two sites"},
        {RuvC_Obj_Type_Lktap, a, b, "a tap can only connect a bus to a site"},
        {RuvC_Obj_Type_Lktap, a, bus, "a tap needs a bus of two or more points"},
        {RuvC_Obj_Type_Lkdup, a, inner, "link src and dest must be in the same subnet"},
    };
    // Counted after the one accepted link, so it must hold through all the rows.
    int links = m()->link_list->count;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.said);
        // For -1 this is a copy of the installed link's handle, so what a call writes stays in
        // this row.
        RuvT_Obj_Handle l = c.type < 0 ? installed : Ruv_Obj_Create(c.type);
        RuvT_Obj_Handle before = l;
        EXPECT_EQ(prints_of([&] { Ruv_Obj_Install_Connect(c.src, c.dest, &l); }),
                  Lines{std::string("2 Object Subpackage: ") + c.said});
        EXPECT_EQ(l.mdl_type, before.mdl_type);
        EXPECT_EQ(l.mdl_ptr, before.mdl_ptr);
        if (c.type >= 0) {
            // The positions of the ends go into the path when a link is connected; after a refusal
            // none of them may be left in it. The row that makes a node has no path to look at.
            if (ruv_obj_type_is_a(c.type, RuvC_Obj_Mtype_Link)) {
                EXPECT_EQ(Ruv_Obj_Path_Num_Points_Get(l), 0);
            }
            // A link that was refused still belongs to the tool. The installed one belongs to the
            // model and is left alone.
            Ruv_Obj_Destroy(l);
        }
    }
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Install_Connect(a, b, nullptr); }),
              Lines{"2 Object Subpackage: attempt to install a NULL object"});
    EXPECT_EQ(m()->link_list->count, links);
    Ruv_Obj_Destroy(loose);
}

} // namespace
