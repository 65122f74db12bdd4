// Tests of changes a tool makes to installed objects: selection, the
// point paths of links and lines with the taps of a moved bus, the
// nearest point of a path, and taking objects out of the model again
// (uninstalled, emptied, copied and destroyed).
#include <cmath>

#include "ruv_fixture.h"

using namespace ruvtest;
namespace drv = hux::driver;

namespace {

// Passing true to the base has the top subnet installed on the canvas, so what the interface draws
// lands in the display list that figures() and marks() read. The builders make objects through the
// interface calls a tool would use and expect success with EXPECT, so a failed build is reported
// while the test body still runs on.
struct Edit : Ruv {
    Edit() : Ruv(true) {}

    // Asked anew at each call, so the default parent of placed() and bus_along() follows a later
    // Ruv_Nt_Subnet_Current_Set.
    RuvT_Obj_Handle shown() { return Ruv_Nt_Subnet_Current_Get(mdl()); }
    // Name and position are set while the object is still in no model, so it arrives in the subnet
    // complete. x and y go to site types alone; for an annotation they are dropped without a word.
    // A parent left as {} has a null obj_ptr and stands for the shown subnet.
    RuvT_Obj_Handle placed(int type, const char *name, double x = 0, double y = 0,
                           RuvT_Obj_Handle parent = {}) {
        RuvT_Obj_Handle o = Ruv_Obj_Create(type);
        if (name) Ruv_Obj_Attr_Set(o, "name", name);
        if (ruv_obj_type_is_a(type, RuvC_Obj_Mtype_Site)) {
            Ruv_Obj_Attr_Set(o, "x position", x);
            Ruv_Obj_Attr_Set(o, "y position", y);
        }
        // Install takes the handle by address and fills in its model, so the handle returned below
        // is one that later calls accept as installed.
        Ruv_Obj_Install(parent.obj_ptr ? parent : shown(), &o);
        EXPECT_EQ(ruv_obj_model_is_set(o), 1) << (name ? name : "");
        return o;
    }
    // Either end may come first, and for a tap one of the two is the bus. The tests use both
    // orders on purpose.
    RuvT_Obj_Handle connected(int type, RuvT_Obj_Handle a, RuvT_Obj_Handle b) {
        RuvT_Obj_Handle l = Ruv_Obj_Create(type);
        Ruv_Obj_Install_Connect(a, b, &l);
        EXPECT_EQ(ruv_obj_model_is_set(l), 1);
        return l;
    }
    // A bus has no end nodes, so it goes in by plain Install and not by Install_Connect. Its path
    // is built beforehand: inserting at the current count appends, so the points keep the order
    // given.
    RuvT_Obj_Handle bus_along(const std::vector<std::pair<double, double>> &pts,
                              RuvT_Obj_Handle parent = {}) {
        RuvT_Obj_Handle bus = Ruv_Obj_Create(RuvC_Obj_Type_Lkbus);
        for (auto [x, y] : pts)
            Ruv_Obj_Path_Point_Position_N_Insert(bus, Ruv_Obj_Path_Num_Points_Get(bus), x, y);
        Ruv_Obj_Install(parent.obj_ptr ? parent : shown(), &bus);
        return bus;
    }
    using Points = std::vector<std::pair<double, double>>;
    // Both coordinates start as NAN, which equals nothing, itself included. A fetch that wrote no
    // value therefore fails the comparison and cannot pass on a leftover number.
    static Points points(RuvT_Obj_Handle o) {
        Points out;
        for (int i = 0; i < Ruv_Obj_Path_Num_Points_Get(o); i++) {
            double x = NAN, y = NAN;
            Ruv_Obj_Path_Point_Position_N_Get(o, i, &x, &y);
            out.push_back({x, y});
        }
        return out;
    }
    static size_t figures() { return drv::display_list().size(); }
    // The || binds tighter than +=, so a figure adds 1 or 0. Other figures may be of these kinds
    // too, so the selection test compares with a count taken beforehand and not with a fixed
    // number.
    static int marks() {
        int n = 0;
        for (const auto &f : drv::display_list()) n += f.kind == "box" || f.kind == "mark";
        return n;
    }
    int count(int type) { return Ruv_Topo_Object_Count_Get(mdl(), type); }
};

/* ========================================================================
** Selection
*/
TEST_F(Edit, SelectionIsStoredAsGivenAndDrawnWhereItShows) {
    RuvT_Obj_Handle n = placed(RuvC_Obj_Type_Node_Fix, "n", 5, 5);
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "sub", 20, 20);
    RuvT_Obj_Handle deep = placed(RuvC_Obj_Type_Node_Fix, "deep", 0, 0, sub);
    RuvT_Obj_Handle note = placed(RuvC_Obj_Type_Annot_Text, "note");
    // Set after the objects are placed, because installing them may clear it; the check further
    // down can then show that selecting leaves the flag alone.
    m()->saved = 1;
    int boxes = marks();
    EXPECT_EQ(Ruv_Obj_Selected_Status_Set(n, 5), 1);
    // The record keeps the 5 as given, while the status call folds it to 1. Code that reads the
    // field directly must test for non-zero, not for 1.
    EXPECT_EQ(static_cast<NtT_Site *>(n.obj_ptr)->selected, 5);
    EXPECT_EQ(Ruv_Obj_Selected_Status_Get(n), 1);
    EXPECT_EQ(marks(), boxes + 1); /* the selected node shows its box */
    /* A node of a subnet not shown changes with nothing drawn. */
    size_t before = figures();
    EXPECT_EQ(Ruv_Obj_Selected_Status_Set(deep, 1), 1);
    EXPECT_EQ(Ruv_Obj_Selected_Status_Get(deep), 1);
    EXPECT_EQ(figures(), before);
    /* Annotations hold -2 and -1. */
    EXPECT_EQ(Ruv_Obj_Selected_Status_Set(note, 7), 1);
    // Both annotation states are non-zero numbers, so the field cannot be tested as a truth value
    // the way a site's can: an unselected note would read as selected. The setter turns 7 into the
    // selected state and 0 into the unselected one, and the getter maps them back to 1 and 0.
    EXPECT_EQ(static_cast<AnnotT_Obj *>(note.obj_ptr)->selection_state, AnnotC_Selected);
    EXPECT_EQ(Ruv_Obj_Selected_Status_Get(note), 1);
    EXPECT_EQ(Ruv_Obj_Selected_Status_Set(note, 0), 1);
    EXPECT_EQ(static_cast<AnnotT_Obj *>(note.obj_ptr)->selection_state, AnnotC_Unselected);
    EXPECT_EQ(Ruv_Obj_Selected_Status_Get(note), 0);
    /* The selected walk sees what changed; the model is not marked. */
    EXPECT_EQ(Ruv_Model_Selected_Count_Get(mdl()), 2);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(Ruv_Obj_Selected_Status_Set(n, 0), 1);
    EXPECT_EQ(marks(), boxes);
    EXPECT_EQ(Ruv_Model_Selected_Count_Get(mdl()), 1);
    /* Neither a compound value nor the invalid handle has a selection; a
    ** node named as a compound value is no handle the interface gave. */
    Held held;
    // The last row joins a real node pointer to the compound type. It is refused with another text
    // than the first two: there the type has no selection, here the pointer and the type do not
    // belong together.
    const struct {
        RuvT_Obj_Handle h;
        const char *said;
    } refused[] = {
        {ruv_obj_invalid(), "unsupported ruv object handle type"},
        {held.comp, "unsupported ruv object handle type"},
        {{n.obj_ptr, m(), 0, RuvC_Obj_Type_Comp}, "invalid ruv object handle"},
    };
    for (const auto &c : refused) {
        // Starts at -1, so a returned 0 is seen to come from the call.
        int got = -1;
        Lines said{std::string("2 Object Subpackage: ") + c.said};
        EXPECT_EQ(prints_of([&] { got = Ruv_Obj_Selected_Status_Set(c.h, 1); }), said);
        EXPECT_EQ(got, 0);
        EXPECT_EQ(prints_of([&] { got = Ruv_Obj_Selected_Status_Get(c.h); }), said);
        EXPECT_EQ(got, 0);
    }
}

/* ========================================================================
** Paths
*/
TEST_F(Edit, PathPointsInsertedAndDeleted) {
    // This link is never installed: its path can be edited without a model or end nodes. No model
    // will release it, so the test destroys it itself.
    RuvT_Obj_Handle l = Ruv_Obj_Create(RuvC_Obj_Type_Lksimp);
    Ruv_Obj_Path_Point_Position_N_Insert(l, 0, 1, 1);
    Ruv_Obj_Path_Point_Position_N_Insert(l, 1, 2, 2); /* at the count: appended */
    Ruv_Obj_Path_Point_Position_N_Insert(l, 0, 0, 0); /* at 0: first */
    EXPECT_EQ(points(l), (Points{{0, 0}, {1, 1}, {2, 2}}));
    /* Positions outside the path do nothing and say nothing. */
    EXPECT_EQ(prints_of([&] {
                  // With three points, insertion accepts positions 0 to 3 and deletion 0 to 2. The
                  // four calls take the first value past either end of those ranges: 4 and -1,
                  // then 3 and -1.
                  Ruv_Obj_Path_Point_Position_N_Insert(l, 4, 9, 9);
                  Ruv_Obj_Path_Point_Position_N_Insert(l, -1, 9, 9);
                  Ruv_Obj_Path_Point_Position_N_Delete(l, 3);
                  Ruv_Obj_Path_Point_Position_N_Delete(l, -1);
              }),
              Lines{});
    EXPECT_EQ(points(l), (Points{{0, 0}, {1, 1}, {2, 2}}));
    // Position 3 lies outside the three points, so the fetch must leave its outputs alone. A
    // caller that does not check the count keeps whatever its variables held, here 42 and 43.
    double x = 42, y = 43;
    Ruv_Obj_Path_Point_Position_N_Get(l, 3, &x, &y);
    EXPECT_EQ(x, 42);
    EXPECT_EQ(y, 43);
    Ruv_Obj_Path_Point_Position_N_Delete(l, 1);
    EXPECT_EQ(points(l), (Points{{0, 0}, {2, 2}}));
    Ruv_Obj_Path_Point_Position_N_Delete(l, 2); /* of a two-point path */
    EXPECT_EQ(points(l), (Points{{0, 0}, {2, 2}}));
    Ruv_Obj_Destroy(l);
    /* A line annotation's points; nodes and texts have none. */
    RuvT_Obj_Handle line = placed(RuvC_Obj_Type_Annot_Line, "line");
    // Set after the line is placed, so the 0 expected below comes from the inserted point: unlike
    // a selection, a path change marks the model as unsaved.
    m()->saved = 1;
    Ruv_Obj_Path_Point_Position_N_Insert(line, 0, 3, 4);
    EXPECT_EQ(points(line), (Points{{3, 4}}));
    EXPECT_EQ(m()->saved, 0);
    RuvT_Obj_Handle n = placed(RuvC_Obj_Type_Node_Fix, "n");
    RuvT_Obj_Handle text = placed(RuvC_Obj_Type_Annot_Text, "t");
    for (RuvT_Obj_Handle h : {n, text}) {
        int got = -1;
        EXPECT_EQ(prints_of([&] { got = Ruv_Obj_Path_Num_Points_Get(h); }),
                  Lines{"2 Object Subpackage: unsupported ruv object handle type"});
        EXPECT_EQ(got, 0);
    }
}

TEST_F(Edit, APathChangeOfAShownLinkIsDrawnAround) {
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a", 0, 0);
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 10, 0);
    RuvT_Obj_Handle l = connected(RuvC_Obj_Type_Lkdup, a, b);
    // Gathers the point lists of the path figures drawn at the moment of the call. The size is
    // asserted before element 0 is read, since an empty result would make that read undefined.
    auto paths = [] {
        std::vector<std::vector<HuxT_Point>> out;
        for (const auto &f : drv::display_list())
            if (f.kind == "path") out.push_back(f.points);
        return out;
    };
    ASSERT_EQ(paths().size(), 1u);
    EXPECT_EQ(paths()[0].size(), 2u);
    m()->saved = 1;
    Ruv_Obj_Path_Point_Position_N_Insert(l, 1, 5, 5);
    ASSERT_EQ(paths().size(), 1u); /* the old picture gone, the new one drawn */
    EXPECT_EQ(paths()[0].size(), 3u);
    EXPECT_EQ(m()->saved, 0);
    Ruv_Obj_Path_Point_Position_N_Delete(l, 1);
    ASSERT_EQ(paths().size(), 1u);
    EXPECT_EQ(paths()[0].size(), 2u);
}

TEST_F(Edit, NearestPointOfAPath) {
    KelT_Ll_Desc *path = Kel_Ll_Create();
    // The path is an L: segment 0 runs from (0, 0) to (10, 0) and segment 1 from there to (10,
    // 10). The list stores pointers to blocks allocated one by one, which the test frees itself.
    for (auto [x, y] : Points{{0, 0}, {10, 0}, {10, 10}}) {
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        *c = {x, y, 0};
        Kel_Ll_Append_Tail(path, c);
    }
    const struct {
        double px, py, x, y;
        int seg;
    } cases[] = {
        {5, 5, 5, 0, 0},   {12, 5, 10, 5, 1}, {-3, 0, 0, 0, 0},
        {8, 2, 8, 0, 0},   /* as near to both segments: the first */
        {10, 15, 10, 10, 1}, {10, 0, 10, 0, 0},
    };
    // (12, 5) is 2 away from segment 1 but over 5 from the end of segment 0, so segment 1 wins at
    // (10, 5). (8, 2) is 2 away from both and stays with segment 0. (-3, 0) and (10, 15) lie past
    // the ends of the path and are held to its end points. The shared corner (10, 0) counts as
    // segment 0.
    for (const auto &c : cases) {
        double x = NAN, y = NAN;
        int seg = -1;
        ruv_obj_minimize_dist_from_point_to_path(c.px, c.py, path, &x, &y, &seg);
        EXPECT_EQ(x, c.x) << c.px << "," << c.py;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py;
        EXPECT_EQ(seg, c.seg) << c.px << "," << c.py;
    }
    /* A segment of length zero is met at its start. */
    double nx = NAN, ny = NAN;
    // Start and end are both (2, 2), so projecting onto the segment would divide by a length of
    // zero. The distance to (5, 6) is that of the offsets 3 and 4, which is 5.
    EXPECT_DOUBLE_EQ(dist_from_seg_to_point_get(2, 2, 2, 2, 5, 6, &nx, &ny), 5);
    EXPECT_EQ(nx, 2);
    EXPECT_EQ(ny, 2);
    /* Fewer than two points: nothing written. */
    while (path->count > 1) Kel_Free_Memory(Kel_Ll_Delete_Position(path, path->count - 1));
    // One point is left in the path, which makes no segment. The 7s show that the outputs are not
    // touched, so a caller has to set them beforehand or check the count.
    double x = 7, y = 7;
    int seg = 7;
    ruv_obj_minimize_dist_from_point_to_path(1, 1, path, &x, &y, &seg);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(seg, 7);
    // The remaining block is freed before the list, since its pointer is read from the list's
    // items.
    for (int i = 0; i < path->count; i++) Kel_Free_Memory(path->items[i]);
    Kel_Ll_Destroy(path);
}

TEST_F(Edit, MovingABusPathMovesItsTaps) {
    RuvT_Obj_Handle bus = bus_along({{0, 0}, {10, 0}, {20, 0}});
    RuvT_Obj_Handle other = bus_along({{0, 30}, {20, 30}});
    RuvT_Obj_Handle n1 = placed(RuvC_Obj_Type_Node_Fix, "n1", 10, 5);
    RuvT_Obj_Handle n2 = placed(RuvC_Obj_Type_Node_Fix, "n2", 18, 5);
    RuvT_Obj_Handle n3 = placed(RuvC_Obj_Type_Node_Fix, "n3", 5, 25);
    RuvT_Obj_Handle t1 = connected(RuvC_Obj_Type_Lktap, n1, bus);
    RuvT_Obj_Handle t2 = connected(RuvC_Obj_Type_Lktap, bus, n2);
    RuvT_Obj_Handle t3 = connected(RuvC_Obj_Type_Lktap, n3, other);
    // Point 0 is the end on the bus and point 1 the end at the node, whichever was named first
    // when connecting: t1 was made from node to bus and t2 from bus to node, and both are checked
    // in this order.
    EXPECT_EQ(points(t1), (Points{{10, 0}, {10, 5}}));
    /* The middle point moved up: each tap's bus end to its nearest point. */
    Ruv_Obj_Path_Point_Position_N_Delete(bus, 1);
    // The bus now runs (0, 0), (10, 10), (20, 0). Between the two calls it was a straight line for
    // a moment; the expected ends depend on the final path and the node positions alone.
    Ruv_Obj_Path_Point_Position_N_Insert(bus, 1, 10, 10);
    /* n1 (10, 5) is as near to both segments: the first one's point. */
    EXPECT_EQ(points(t1), (Points{{7.5, 7.5}, {10, 5}}));
    Points p2 = points(t2);
    ASSERT_EQ(p2.size(), 2u);
    EXPECT_EQ(p2[1], (std::pair<double, double>{18, 5}));
    /* n2 (18, 5) onto the segment (10, 10)-(20, 0). */
    EXPECT_NEAR(p2[0].first, 16.5, 1e-9);
    EXPECT_NEAR(p2[0].second, 3.5, 1e-9);
    // The tap also records which bus segment it sits on, and this index has to move together with
    // the point.
    EXPECT_EQ(static_cast<NtT_Link_Tap_End *>(static_cast<NtT_Link *>(t2.obj_ptr)->end_data)->link_seg, 1);
    /* A tap of another bus stays; a tap without points is skipped. */
    EXPECT_EQ(points(t3), (Points{{5, 30}, {5, 25}}));
    // The points are taken out directly in the record, to get a tap with an empty path. Moving its
    // bus must then neither print nor give it points.
    auto *t3l = static_cast<NtT_Link *>(t3.obj_ptr);
    while (t3l->path->count) Kel_Free_Memory(Kel_Ll_Delete_Position(t3l->path, 0));
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Path_Point_Position_N_Insert(other, 1, 10, 40); }), Lines{});
    EXPECT_EQ(points(t3), Points{});
}

/* ========================================================================
** Uninstalling
*/
TEST_F(Edit, ANodeTakesItsLinksWithIt) {
    RuvT_Obj_Handle n = placed(RuvC_Obj_Type_Node_Fix, "hub", 5, 5);
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a", 0, 0);
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 10, 0);
    // The hub is the first end of two links and the second end of one, so removal has to look at
    // both ends. The link between a and b does not touch it and has to survive.
    connected(RuvC_Obj_Type_Lkdup, n, a);
    connected(RuvC_Obj_Type_Lksimp, b, n);
    connected(RuvC_Obj_Type_Lksimp, n, b);
    RuvT_Obj_Handle ab = connected(RuvC_Obj_Type_Lkdup, a, b);
    Ruv_Obj_Attr_Set(n, "y position", 7.0);
    m()->saved = 1;
    size_t drawn = drv::display_list().size();
    // Uninstall rewrites the handle it is given. Working on a copy keeps n with its old fields, to
    // compare the object pointer with afterwards.
    RuvT_Obj_Handle held = n;
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Uninstall(&held); }), Lines{});
    EXPECT_EQ(held.mdl_ptr, nullptr);
    EXPECT_EQ(held.mdl_type, RuvC_Model_None);
    EXPECT_EQ(held.obj_ptr, n.obj_ptr);
    EXPECT_EQ(count(RuvC_Obj_Mtype_Link), 1);
    EXPECT_EQ(Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_Link, 0).obj_ptr, ab.obj_ptr);
    EXPECT_EQ(Kel_Ll_Position_Of(m()->site_list, n.obj_ptr), -1);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_LT(drv::display_list().size(), drawn); /* the node and its links taken off */
    /* Its attributes stay; installed elsewhere it is a node again. */
    EXPECT_EQ(name_of(held), "hub");
    double y = 0;
    EXPECT_EQ(Ruv_Obj_Attr_Get(held, "y position", &y), 1);
    EXPECT_EQ(y, 7);
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "sub", 30, 30);
    Ruv_Obj_Install(sub, &held);
    EXPECT_EQ(held.mdl_type, RuvC_Model_Nt);
    EXPECT_EQ(Ruv_Topo_Child_Get_By_Name(sub, RuvC_Obj_Mtype_Node, "hub").obj_ptr, n.obj_ptr);
    /* Not installed any more: refused. */
    RuvT_Obj_Handle loose = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Uninstall(&loose); }),
              Lines{"2 Object Subpackage: unsupported ruv model handle type"});
    Ruv_Obj_Destroy(loose);
}

TEST_F(Edit, ANodeTakesItsTapAndLeavesTheBus) {
    RuvT_Obj_Handle bus = bus_along({{0, 0}, {10, 0}});
    RuvT_Obj_Handle n1 = placed(RuvC_Obj_Type_Node_Fix, "n1", 2, 5);
    RuvT_Obj_Handle n2 = placed(RuvC_Obj_Type_Node_Fix, "n2", 8, 5);
    connected(RuvC_Obj_Type_Lktap, n1, bus);
    RuvT_Obj_Handle t2 = connected(RuvC_Obj_Type_Lktap, bus, n2);
    RuvT_Obj_Handle held = n1;
    Ruv_Obj_Uninstall(&held);
    EXPECT_EQ(held.mdl_type, RuvC_Model_None);
    EXPECT_EQ(count(RuvC_Obj_Mtype_Link), 2);
    EXPECT_EQ(Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_Link, 0).obj_ptr, bus.obj_ptr);
    EXPECT_EQ(Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_Link, 1).obj_ptr, t2.obj_ptr);
    // Uninstalling leaves the node alive in no model, so it is released here through the rewritten
    // handle; n1 still names the model it has left.
    Ruv_Obj_Destroy(held);
}

TEST_F(Edit, ABusTakesItsTapsAndLeavesTheirNodes) {
    RuvT_Obj_Handle bus = bus_along({{0, 0}, {10, 0}});
    RuvT_Obj_Handle n1 = placed(RuvC_Obj_Type_Node_Fix, "n1", 2, 5);
    RuvT_Obj_Handle n2 = placed(RuvC_Obj_Type_Node_Fix, "n2", 8, 5);
    connected(RuvC_Obj_Type_Lktap, n1, bus);
    connected(RuvC_Obj_Type_Lktap, bus, n2);
    // Joins the same two nodes without the bus. It shows that the taps go because they hang on the
    // bus, not because of the nodes they reach.
    RuvT_Obj_Handle d = connected(RuvC_Obj_Type_Lkdup, n1, n2);
    RuvT_Obj_Handle held = bus;
    Ruv_Obj_Uninstall(&held);
    EXPECT_EQ(held.mdl_type, RuvC_Model_None);
    EXPECT_EQ(count(RuvC_Obj_Mtype_Link), 1);
    EXPECT_EQ(Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_Link, 0).obj_ptr, d.obj_ptr);
    EXPECT_EQ(count(RuvC_Obj_Mtype_Node), 2);
    Ruv_Obj_Destroy(held);
}

TEST_F(Edit, TheShownSubnetUninstalledGivesTheViewToItsParentEmptied) {
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "sub", 20, 20);
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a", 0, 0, sub);
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 1, 1, sub);
    connected(RuvC_Obj_Type_Lkdup, a, b);
    // The nested subnet has nodes, a link and an annotation of its own, so emptying has to go down
    // more than one level.
    RuvT_Obj_Handle nested = placed(RuvC_Obj_Type_Subnet_Fix, "nested", 2, 2, sub);
    RuvT_Obj_Handle c = placed(RuvC_Obj_Type_Node_Fix, "c", 0, 0, nested);
    RuvT_Obj_Handle d = placed(RuvC_Obj_Type_Node_Fix, "d", 1, 0, nested);
    connected(RuvC_Obj_Type_Lksimp, c, d);
    placed(RuvC_Obj_Type_Annot_Text, "note", 0, 0, sub);
    placed(RuvC_Obj_Type_Annot_Line, "line", 0, 0, nested);
    RuvT_Obj_Handle stays = placed(RuvC_Obj_Type_Node_Fix, "stays", 9, 9);
    ASSERT_EQ(Ruv_Nt_Subnet_Current_Set(sub), 1);
    RuvT_Obj_Handle held = sub;
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Uninstall(&held); }), Lines{});
    // 0 is the place of the top subnet, the first entry of site_list. The view must leave the
    // subnet along with its removal, or it would show something no longer in the model.
    EXPECT_EQ(m()->current_subnet, 0);
    EXPECT_EQ(held.mdl_type, RuvC_Model_None);
    /* Only the top and the node beside the subnet are left. */
    EXPECT_EQ(count(RuvC_Obj_Mtype_All), 2);
    EXPECT_EQ(Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_Node, 0).obj_ptr, stays.obj_ptr);
    EXPECT_EQ(m()->annot_list->count, 0);
    /* Moved back in, the subnet is empty (its content was destroyed). */
    Ruv_Obj_Install(Ruv_Topo_Top_Get(mdl()), &held);
    EXPECT_EQ(held.mdl_type, RuvC_Model_Nt);
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(held, RuvC_Obj_Mtype_All), 0);
    EXPECT_EQ(name_of(held), "sub");
}

TEST_F(Edit, UninstallRefusals) {
    RuvT_Obj_Handle top_h = Ruv_Topo_Top_Get(mdl());
    Held held;
    // Same object as the row, but typed as the generic metatype, which has a refusal of its own.
    RuvT_Obj_Handle generic = held.row;
    generic.obj_type = RuvC_Obj_Mtype_Generic;
    const struct {
        RuvT_Obj_Handle h;
        const char *said;
    } cases[] = {
        {{top(), m(), RuvC_Model_Invalid, RuvC_Obj_Type_Subnet_Fix}, "invalid ruv model handle"},
        {generic, "cannot uninstall generics"},
        {held.comp, "cannot uninstall compound objects"},
        {{top(), m(), RuvC_Model_Attr_Desc, RuvC_Obj_Type_Subnet_Fix},
         "unsupported ruv model handle type"},
        {top_h, "error getting parent"},
        /* Handles the interface never gave: the top subnet said to be in no
        ** model, a site's attribute object as a compound value. */
        {{top(), nullptr, RuvC_Model_Invalid, RuvC_Obj_Type_Subnet_Fix}, "invalid ruv object handle"},
        {{top()->attr_obj, m(), RuvC_Model_Nt, RuvC_Obj_Type_Comp}, "invalid ruv object handle"},
    };
    int all = count(RuvC_Obj_Mtype_All);
    for (const auto &c : cases) {
        // A fresh copy for each case, since the call may write to its handle. Comparing with the
        // table entry afterwards shows that a refusal leaves the model type as it was.
        RuvT_Obj_Handle h = c.h;
        EXPECT_EQ(prints_of([&] { Ruv_Obj_Uninstall(&h); }),
                  Lines{std::string("2 Object Subpackage: ") + c.said});
        EXPECT_EQ(h.mdl_type, c.h.mdl_type);
    }
    EXPECT_EQ(count(RuvC_Obj_Mtype_All), all);
}

TEST_F(Edit, AnObjectListedNoMoreIsNotFound) {
    RuvT_Obj_Handle n = placed(RuvC_Obj_Type_Node_Fix, "n");
    // Takes the site off the model's lists behind the interface's back, so the handle still claims
    // a model that no longer holds the object. Uninstall has to search the lists and not rely on
    // the handle.
    ASSERT_EQ(nt_objbase_site_remove(m(), static_cast<NtT_Site *>(n.obj_ptr)), 1);
    RuvT_Obj_Handle stale = n;
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Uninstall(&stale); }),
              Lines{"2 Object Subpackage: couldn't find object in model"});
    EXPECT_EQ(stale.mdl_type, RuvC_Model_Nt); /* left as it was */
    // The model no longer lists the site, so the test frees the record itself.
    nt_site_free(static_cast<NtT_Site *>(n.obj_ptr));
}

/* Fetches in order, with objects installed and taken out between them:
** each fetch sees the lists as they stand. */
TEST_F(Edit, FetchesBetweenInstallsAndRemovalsSeeTheListsAsTheyStand) {
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a");
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b");
    placed(RuvC_Obj_Type_Node_Fix, "c");
    // Fetching by index goes through the interface each time. Asking for rising indexes with
    // changes in between would expose a walk that resumed from a remembered place in an outdated
    // list.
    auto nth = [&](int i) { return name_of(Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_Node, i)); };
    EXPECT_EQ(nth(0), "a");
    RuvT_Obj_Handle held = a;
    Ruv_Obj_Uninstall(&held);
    EXPECT_EQ(nth(1), "c"); /* b moved to index 0 */
    EXPECT_EQ(nth(0), "b");
    // The node returns at the end of the list, not at its old place: the order is now b, c, a.
    Ruv_Obj_Install(shown(), &held);
    EXPECT_EQ(nth(1), "c");
    EXPECT_EQ(nth(2), "a");
    EXPECT_EQ(Ruv_Obj_Selected_Status_Set(b, 1), 1);
    EXPECT_EQ(name_of(Ruv_Model_Selected_Get(mdl(), 0)), "b");
    EXPECT_EQ(Ruv_Obj_Selected_Status_Set(held, 1), 1);
    EXPECT_EQ(name_of(Ruv_Model_Selected_Get(mdl(), 1)), "a");
    RuvT_Obj_Handle note = placed(RuvC_Obj_Type_Annot_Text, "note");
    Ruv_Obj_Selected_Status_Set(note, 1);
    // Annotations come after the sites in the selected walk, so the note has index 2 behind b and
    // a.
    EXPECT_EQ(name_of(Ruv_Model_Selected_Get(mdl(), 2)), "note");
    Ruv_Obj_Destroy(note);
    // With the note destroyed two objects are selected, and index 2 gives the invalid handle, not
    // the record just freed.
    EXPECT_EQ(Ruv_Obj_Invalid(Ruv_Model_Selected_Get(mdl(), 2)), 1);
}

/* ========================================================================
** Copies and destruction
*/
TEST_F(Edit, ACopyIsUninstalledAndInstallsAsASecondObject) {
    RuvT_Obj_Handle n = placed(RuvC_Obj_Type_Node_Mob, "n", 3, 4);
    RuvT_Obj_Handle copy = Ruv_Obj_Copy(n);
    ASSERT_EQ(Ruv_Obj_Invalid(copy), 0);
    EXPECT_NE(copy.obj_ptr, n.obj_ptr);
    EXPECT_EQ(copy.obj_type, RuvC_Obj_Type_Node_Mob);
    EXPECT_EQ(copy.mdl_type, RuvC_Model_None);
    EXPECT_EQ(copy.mdl_ptr, nullptr);
    EXPECT_EQ(name_of(copy), "n");
    // The copy still carries the name "n", and an equal name does not keep it out of the subnet:
    // both nodes are counted.
    Ruv_Obj_Install(shown(), &copy);
    EXPECT_EQ(copy.mdl_type, RuvC_Model_Nt);
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(shown(), RuvC_Obj_Mtype_Node), 2);
    /* Links, annotations, compound and generic objects copy too. */
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a");
    RuvT_Obj_Handle l = connected(RuvC_Obj_Type_Lkdup, a, n);
    RuvT_Obj_Handle note = placed(RuvC_Obj_Type_Annot_Shape_Ellipse, "e");
    Held held;
    // A row copies to the type Generic_Copy, not Comp_Child. The difference matters for ownership:
    // a row belongs to its compound, while its copy is the tool's to destroy.
    const struct {
        RuvT_Obj_Handle of;
        int type;
    } cases[] = {{l, RuvC_Obj_Type_Lkdup},
                 {note, RuvC_Obj_Type_Annot_Shape_Ellipse},
                 {held.row, RuvC_Obj_Type_Generic_Copy},
                 {held.copy, RuvC_Obj_Type_Generic_Copy},
                 {held.comp, RuvC_Obj_Type_Comp}};
    for (const auto &c : cases) {
        RuvT_Obj_Handle k = Ruv_Obj_Copy(c.of);
        EXPECT_EQ(k.obj_type, c.type);
        EXPECT_EQ(k.mdl_type, RuvC_Model_None);
        EXPECT_NE(k.obj_ptr, c.of.obj_ptr);
        EXPECT_EQ(prints_of([&] { Ruv_Obj_Destroy(k); }), Lines{});
    }
    // The copied link was never added to the model, so the list still holds the one that was
    // connected.
    EXPECT_EQ(m()->link_list->count, 1);
    RuvT_Obj_Handle got{};
    EXPECT_EQ(prints_of([&] { got = Ruv_Obj_Copy(ruv_obj_invalid()); }),
              Lines{"2 Object Subpackage: unsupported ruv object handle type"});
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
}

TEST_F(Edit, DestroyFreesWhatItMayAndKeepsWhatItMustNot) {
    RuvT_Obj_Handle a = placed(RuvC_Obj_Type_Node_Fix, "a");
    RuvT_Obj_Handle b = placed(RuvC_Obj_Type_Node_Fix, "b", 5, 5);
    connected(RuvC_Obj_Type_Lkdup, a, b);
    // Destroying an installed node takes it out of the model first, and its link with it. The
    // handle a must not be used after this.
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Destroy(a); }), Lines{});
    EXPECT_EQ(count(RuvC_Obj_Mtype_Link), 0);
    EXPECT_EQ(count(RuvC_Obj_Mtype_Node), 1);
    /* The top subnet cannot be taken out: it is kept, and only reported. */
    RuvT_Obj_Handle top_h = Ruv_Topo_Top_Get(mdl());
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Destroy(top_h); }),
              Lines{"2 Object Subpackage: error getting parent"});
    EXPECT_EQ(m()->site_list->items[0], top());
    EXPECT_EQ(name_of(top_h), "top");
    /* The generic metatype itself; a row, which its compound owns. */
    Held held;
    RuvT_Obj_Handle generic = held.row;
    generic.obj_type = RuvC_Obj_Mtype_Generic;
    // The metatype names a family of types and no actual object, so Destroy refuses it with a
    // message. As a row, below, the same pointer is passed over silently.
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Destroy(generic); }),
              Lines{"2 Object Subpackage: invalid ruv object handle type"});
    generic.obj_type = RuvC_Obj_Type_Comp_Child;
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Destroy(generic); }), Lines{});
    // Both rows are still there. Had Destroy freed one, the compound would free it a second time
    // when the holder releases it.
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(held.comp, RuvC_Obj_Mtype_All), 2);
    EXPECT_EQ(Ruv_Obj_Invalid(held.row), 0); /* still its compound's */
    EXPECT_EQ(name_of(top_h), "top");
}

TEST_F(Edit, EmptyingASubnetDestroysEverythingDirectlyInIt) {
    RuvT_Obj_Handle sub = placed(RuvC_Obj_Type_Subnet_Fix, "sub", 20, 20);
    RuvT_Obj_Handle prev{};
    for (int i = 0; i < 6; i++) {
        std::string name = "n" + std::to_string(i);
        RuvT_Obj_Handle n = placed(RuvC_Obj_Type_Node_Fix, name.c_str(), i, 0, sub);
        // Chains n0 to n5 with five links; the first node has no predecessor. Taking out a node
        // thus removes links as well, so the lists shrink by more than one entry while the subnet
        // is being emptied.
        if (i) connected(RuvC_Obj_Type_Lkdup, prev, n);
        prev = n;
    }
    RuvT_Obj_Handle bus = bus_along({{0, 5}, {10, 5}}, sub);
    connected(RuvC_Obj_Type_Lktap, prev, bus);
    RuvT_Obj_Handle nested = placed(RuvC_Obj_Type_Subnet_Mob, "nested", 1, 1, sub);
    placed(RuvC_Obj_Type_Node_Fix, "deep", 0, 0, nested);
    placed(RuvC_Obj_Type_Annot_Text, "note", 0, 0, sub);
    RuvT_Obj_Handle outside = placed(RuvC_Obj_Type_Node_Fix, "outside", 50, 50);
    RuvT_Obj_Handle far = placed(RuvC_Obj_Type_Node_Fix, "far", 60, 50);
    // This link lies outside the emptied subnet, and its survival shows that clearing stays within
    // bounds.
    RuvT_Obj_Handle kept = connected(RuvC_Obj_Type_Lkdup, outside, far);
    ruv_obj_subnet_clear(sub);
    EXPECT_EQ(Ruv_Topo_Child_Count_Get(sub, RuvC_Obj_Mtype_All), 0);
    EXPECT_EQ(count(RuvC_Obj_Mtype_Link), 1);
    EXPECT_EQ(Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_Link, 0).obj_ptr, kept.obj_ptr);
    EXPECT_EQ(count(RuvC_Obj_Mtype_Site), 4); /* top, sub, outside, far */
    EXPECT_EQ(m()->annot_list->count, 0);
    EXPECT_EQ(sub.mdl_type, RuvC_Model_Nt);
    /* A node is no subnet: nothing happens. */
    ruv_obj_subnet_clear(outside);
    EXPECT_EQ(count(RuvC_Obj_Mtype_Site), 4);
}

} // namespace
