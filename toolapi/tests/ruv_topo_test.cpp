// Tests of topology navigation: the top-level subnet and parents, the
// children of subnets and the rows of compound values (by index and by
// name), the whole model by type, associations and connections, and the
// reach of each kind of link.
#include "ruv_fixture.h"

using namespace ruvtest;

namespace {

/* A subnet "west" in the top subnet with a node, a nested subnet with its
** own node, a link and an annotation directly inside it. */
struct Topo : Ruv {
    // The nesting is top > west > inner > deep, with w1 beside inner in west and east beside west
    // in top. The three levels let the tests tell direct children from deeper ones.
    NtT_Site *west = nullptr, *inner = nullptr, *w1 = nullptr, *deep = nullptr, *east = nullptr;
    NtT_Link *wl = nullptr;
    AnnotT_Obj *note = nullptr;
    // Creation order matters twice here. A parent must exist before its id is passed on, and the
    // expected lists in the tests follow the order in which the objects are made, so an object
    // added or moved here changes those lists.
    void SetUp() override {
        Ruv::SetUp();
        west = site(NtC_Site_Fixed_Subnet, "west");
        w1 = site(NtC_Site_Fixed_Node, "w1", west->id);
        inner = site(NtC_Site_Mobile_Subnet, "inner", west->id);
        deep = site(NtC_Site_Fixed_Node, "deep", inner->id);
        // With no parent id given, the site lands in the top subnet, where the children test looks
        // for it.
        east = site(NtC_Site_Sat_Node, "east");
        wl = link(NtC_Link_Duplex, "wl", w1, inner, west->id);
        // Shape 1 is an ellipse, so note matches the mask for shapes but not the rectangle type.
        note = annot(AnnotC_Shape, "note", 1, west->id);
    }
    RuvT_Obj_Handle child(NtT_Site *parent, int type, int i) {
        return Ruv_Topo_Child_Get(h(parent), type, i);
    }
    // Hands the count call and the get call to names with the same parent and type, so one
    // comparison of lists exercises both functions. The parent handle is made once and shared by
    // both lambdas.
    Lines children(NtT_Site *parent, int type) {
        RuvT_Obj_Handle p = h(parent);
        return names([&] { return Ruv_Topo_Child_Count_Get(p, type); },
                     [&](int i) { return Ruv_Topo_Child_Get(p, type, i); });
    }
    Lines objects(int type) {
        return names([&] { return Ruv_Topo_Object_Count_Get(mdl(), type); },
                     [&](int i) { return Ruv_Topo_Object_Get(mdl(), type, i); });
    }
    Lines assoc(RuvT_Obj_Handle ref, int dir, int type) {
        return names([&] { return Ruv_Topo_Assoc_Count_Get(ref, dir, type); },
                     [&](int i) { return Ruv_Topo_Assoc_Get(ref, dir, type, i); });
    }
    // Order matters: a is the source and b the destination, so swapping them can give another
    // list.
    Lines connect(RuvT_Obj_Handle a, RuvT_Obj_Handle b, int type = RuvC_Obj_Mtype_All) {
        return names([&] { return Ruv_Topo_Connect_Count_Get(a, b, type); },
                     [&](int i) { return Ruv_Topo_Connect_Get(a, b, type, i); });
    }
    // Takes over the reach list and destroys it, so a caller passes a fresh result straight in and
    // must not touch it afterwards. A null list gives no names.
    static Lines reach_names(KelT_Ll_Desc *reach) {
        Lines out;
        // The items are pointers to handles, so the names have to be copied out as strings before
        // the list is destroyed below.
        for (int i = 0; reach && i < reach->count; i++)
            out.push_back(name_of(*static_cast<RuvT_Obj_Handle *>(reach->items[i])));
        ruv_topo_reach_list_destroy(reach);
        return out;
    }
};

TEST_F(Topo, TopAndParents) {
    RuvT_Obj_Handle t = Ruv_Topo_Top_Get(mdl());
    EXPECT_EQ(t.obj_ptr, top());
    EXPECT_EQ(t.obj_type, RuvC_Obj_Type_Subnet_Fix);
    EXPECT_EQ(t.mdl_ptr, m());
    RuvT_Obj_Handle got{};
    // The lambda keeps the returned handle in got while prints_of collects the messages, so a
    // single call is checked for both its result and its output.
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Parent_Get(t); }), Lines{}); /* the top has none */
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    EXPECT_EQ(Ruv_Topo_Parent_Get(h(deep)).obj_ptr, inner);
    EXPECT_EQ(Ruv_Topo_Parent_Get(h(deep)).obj_type, RuvC_Obj_Type_Subnet_Mob);
    EXPECT_EQ(Ruv_Topo_Parent_Get(h(wl)).obj_ptr, west);
    EXPECT_EQ(Ruv_Topo_Parent_Get(h(note)).obj_ptr, west);
    EXPECT_EQ(Ruv_Topo_Parent_Get(h(inner)).obj_ptr, west);
    /* A model handle of another type; a model without sites, quietly. */
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Top_Get({m(), RuvC_Model_Attr_Desc}); }),
              Lines{"2 Topology Subpackage: ruv model handle type not supported"});
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    // A zeroed model with a real but empty site list, so the lookup meets a list of length 0
    // rather than a null pointer.
    NtT_Model empty{};
    empty.site_list = Kel_Ll_Create();
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Top_Get({&empty, RuvC_Model_Nt}); }), Lines{});
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    // The list was created by hand for a model on the stack, so it is also released by hand.
    Kel_Ll_Destroy(empty.site_list);
    /* Not installed: the frame says so. */
    RuvT_Obj_Handle loose = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Parent_Get(loose); }),
              Lines{"2 Object Subpackage: invalid ruv object handle type"});
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    // The object was put in no model, so the test itself has to destroy it.
    Ruv_Obj_Destroy(loose);
    /* A node of the model named as in none is no handle the interface gave. */
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Parent_Get({deep, nullptr, RuvC_Model_None, 10}); }),
              Lines{"2 Topology Subpackage: invalid ruv object handle"});
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    // Here the object and the model pointer are both real and only the model type is wrong, which
    // gives a different message from the handle with no model above.
    RuvT_Obj_Handle desc_child{deep, m(), RuvC_Model_Attr_Desc, 10};
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Parent_Get(desc_child); }),
              Lines{"2 Topology Subpackage: ruv model handle type not supported"});
}

// Results come grouped as sites, then links, then annotations, each group in creation order.
// Neither the parent itself nor deep, which is one level further down, is listed.
TEST_F(Topo, ChildrenAreTheDirectOnesInListOrder) {
    EXPECT_EQ(children(west, RuvC_Obj_Mtype_All), (Lines{"w1", "inner", "wl", "note"}));
    EXPECT_EQ(children(west, RuvC_Obj_Mtype_Site), (Lines{"w1", "inner"}));
    EXPECT_EQ(children(west, RuvC_Obj_Mtype_Subnet), (Lines{"inner"}));
    EXPECT_EQ(children(west, RuvC_Obj_Mtype_Link), (Lines{"wl"}));
    EXPECT_EQ(children(west, RuvC_Obj_Mtype_Annot_Shape), (Lines{"note"}));
    EXPECT_EQ(children(west, RuvC_Obj_Type_Annot_Shape_Rect), (Lines{}));
    EXPECT_EQ(children(inner, RuvC_Obj_Mtype_All), (Lines{"deep"}));
    // Only east qualifies, as w1 and deep are nodes that sit inside nested subnets.
    EXPECT_EQ(children(top(), RuvC_Obj_Mtype_Node), (Lines{"east"}));
    // Starting from -1 shows that the 0 checked below came from the call and not from the initial
    // value.
    int count = -1;
    EXPECT_EQ(prints_of([&] { count = Ruv_Topo_Child_Count_Get(h(west), RuvC_Obj_Type_Comp); }),
              Lines{});
    EXPECT_EQ(count, 0);
    RuvT_Obj_Handle got{};
    // west has four children, so the valid indexes are 0 to 3, and these are the nearest values
    // outside at either end. Both are refused without a message.
    for (int index : {-1, 4}) {
        EXPECT_EQ(prints_of([&] { got = child(west, RuvC_Obj_Mtype_All, index); }), Lines{});
        EXPECT_EQ(Ruv_Obj_Invalid(got), 1) << index;
    }
    // Index 2 is the third child: w1 is 0, inner is 1 and wl is 2.
    got = child(west, RuvC_Obj_Mtype_All, 2);
    EXPECT_EQ(got.obj_ptr, wl);
    EXPECT_EQ(got.obj_type, RuvC_Obj_Type_Lkdup);
    EXPECT_EQ(got.mdl_ptr, m());
}

// Counting, fetching by index and fetching by name must all refuse a bad parent in the same way,
// so each row of the table is run through all three.
TEST_F(Topo, ChildrenRefusals) {
    // One bad parent and the exact lines each call prints for it; an empty list means the refusal
    // is silent.
    struct Case {
        RuvT_Obj_Handle parent;
        Lines said;
    };
    RuvT_Obj_Handle loose = Ruv_Obj_Create(RuvC_Obj_Type_Subnet_Fix);
    const Case cases[] = {
        {loose, {}}, /* not installed: 0, quietly */
        {{west, m(), RuvC_Model_Attr_Desc, 7}, {"2 Topology Subpackage: invalid ruv model handle type"}},
        {h(w1), {"2 Topology Subpackage: invalid ruv object handle type"}},
        {h(wl), {"2 Topology Subpackage: invalid ruv object handle type"}},
        /* Handles the interface never gave: a subnet of the model named as
        ** in none, a site's attribute object as a generic object. */
        {{west, nullptr, RuvC_Model_None, 7}, {"2 Topology Subpackage: invalid ruv object handle"}},
        {{w1->attr_obj, m(), 0, RuvC_Obj_Mtype_Generic},
         {"2 Topology Subpackage: invalid ruv object handle"}},
    };
    for (const Case &c : cases) {
        int count = -1;
        RuvT_Obj_Handle got{};
        EXPECT_EQ(prints_of([&] { count = Ruv_Topo_Child_Count_Get(c.parent, RuvC_Obj_Mtype_All); }),
                  c.said);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Child_Get(c.parent, RuvC_Obj_Mtype_All, 0); }),
                  c.said);
        EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
        EXPECT_EQ(prints_of([&] {
                      // w1 is a real child of west, so for the rows that name west the invalid
                      // result comes from the refused handle and not from an unknown name.
                      got = Ruv_Topo_Child_Get_By_Name(c.parent, RuvC_Obj_Mtype_All, "w1");
                  }),
                  c.said);
        EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    }
    // Destroyed only after the loop, because the first row holds a handle to this object.
    Ruv_Obj_Destroy(loose);
}

// The extra link shares the name w1 with a node in the same subnet, so a lookup by name has two
// candidates and the type decides which are considered.
TEST_F(Topo, ChildByNameIsExactAndTakesTheFirstOfSubnets) {
    NtT_Link *twin = link(NtC_Link_Simplex, "w1", w1, inner, west->id);
    RuvT_Obj_Handle got = Ruv_Topo_Child_Get_By_Name(h(west), RuvC_Obj_Mtype_All, "w1");
    EXPECT_EQ(got.obj_ptr, w1); /* sites before links */
    EXPECT_EQ(got.obj_type, RuvC_Obj_Type_Node_Fix);
    // The type filter passes over the node of the same name, so the link is found.
    got = Ruv_Topo_Child_Get_By_Name(h(west), RuvC_Obj_Mtype_Link, "w1");
    EXPECT_EQ(got.obj_ptr, twin);
    EXPECT_EQ(got.obj_type, RuvC_Obj_Type_Lksimp);
    EXPECT_EQ(Ruv_Topo_Child_Get_By_Name(h(west), RuvC_Obj_Mtype_All, "note").obj_ptr, note);
    // The three misses differ: W1 differs in case, deep is a grandchild of west, and w1 exists but
    // is not a subnet.
    EXPECT_EQ(Ruv_Obj_Invalid(Ruv_Topo_Child_Get_By_Name(h(west), RuvC_Obj_Mtype_All, "W1")), 1);
    EXPECT_EQ(Ruv_Obj_Invalid(Ruv_Topo_Child_Get_By_Name(h(west), RuvC_Obj_Mtype_All, "deep")), 1);
    EXPECT_EQ(Ruv_Obj_Invalid(Ruv_Topo_Child_Get_By_Name(h(west), RuvC_Obj_Mtype_Subnet, "w1")), 1);
}

// Unlike the children calls, this covers each level of nesting and includes the top subnet itself.
// The order is again sites, links, annotations.
TEST_F(Topo, WholeModelByType) {
    EXPECT_EQ(objects(RuvC_Obj_Mtype_Subnet), (Lines{"top", "west", "inner"}));
    EXPECT_EQ(objects(RuvC_Obj_Mtype_Node), (Lines{"w1", "deep", "east"}));
    EXPECT_EQ(objects(RuvC_Obj_Mtype_All),
              (Lines{"top", "west", "w1", "inner", "deep", "east", "wl", "note"}));
    EXPECT_EQ(objects(RuvC_Obj_Type_Node_Sat), (Lines{"east"}));
    EXPECT_EQ(objects(RuvC_Obj_Mtype_Generic), (Lines{}));
    int count = -1;
    EXPECT_EQ(prints_of([&] { count = Ruv_Topo_Object_Count_Get(ruv_model_invalid(), 0); }),
              Lines{"2 Topology Subpackage: invalid ruv model handle"});
    EXPECT_EQ(count, 0);
    RuvT_Obj_Handle got{};
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Object_Get({m(), RuvC_Model_Attr_Desc}, 0, 0); }),
              Lines{"2 Topology Subpackage: model type not supported"});
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    // An index below zero is quiet, whereas a bad model handle prints a message.
    EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Object_Get(mdl(), 0, -1); }), Lines{});
    EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
}

// In asks for what a link leads into and Out for what it comes from. For the simplex ab from a to
// b, In gives b and Out gives a; a duplex link gives both ends either way, destination first.
TEST_F(Topo, ReachOfEachKindOfLink) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a"), *b = site(NtC_Site_Fixed_Node, "b");
    NtT_Link *ab = link(NtC_Link_Simplex, "ab", a, b), *dup = link(NtC_Link_Duplex, "dup", a, b);
    NtT_Link *bus = link(NtC_Link_Bus, "bus", nullptr, nullptr);
    NtT_Link *ta = link(NtC_Link_Tap, "ta", a, nullptr, 0, bus);
    NtT_Link *tb = link(NtC_Link_Tap, "tb", b, nullptr, 0, bus);
    const int In = RuvC_Topo_Assoc_Dir_In, Out = RuvC_Topo_Assoc_Dir_Out;
    EXPECT_EQ(reach_names(ruv_topo_objs_which_link_goes_dir(ab, In, mdl())), Lines{"b"});
    EXPECT_EQ(reach_names(ruv_topo_objs_which_link_goes_dir(ab, Out, mdl())), Lines{"a"});
    EXPECT_EQ(reach_names(ruv_topo_objs_which_link_goes_dir(dup, In, mdl())), (Lines{"b", "a"}));
    EXPECT_EQ(reach_names(ruv_topo_objs_which_link_goes_dir(dup, Out, mdl())), (Lines{"b", "a"}));
    // A bus reaches its taps, not the nodes behind them, and the tap made last comes first.
    EXPECT_EQ(reach_names(ruv_topo_objs_which_link_goes_dir(bus, In, mdl())), (Lines{"tb", "ta"}));
    // A tap reaches its node and its bus in both senses, node first.
    EXPECT_EQ(reach_names(ruv_topo_objs_which_link_goes_dir(ta, Out, mdl())), (Lines{"a", "bus"}));
    // The type of a live link is broken on purpose to reach the error branch. It has to be put
    // back afterwards, since ta stays in the model and is read again through its bus.
    ta->type = 9;
    Lines got;
    EXPECT_EQ(prints_of([&] { got = reach_names(ruv_topo_objs_which_link_goes_dir(ta, In, mdl())); }),
              Lines{"2 Topology Subpackage: invalid link type"});
    EXPECT_EQ(got, Lines{});
    ta->type = NtC_Link_Tap;
    // The same reach put as a yes or no question about one object: ab leads into b but not into a,
    // and the tap tb leads into its bus.
    EXPECT_EQ(ruv_topo_link_goes_dir_obj(ab, In, b, mdl()), 1);
    EXPECT_EQ(ruv_topo_link_goes_dir_obj(ab, In, a, mdl()), 0);
    EXPECT_EQ(ruv_topo_link_goes_dir_obj(tb, In, bus, mdl()), 1);
    EXPECT_EQ(ruv_topo_dir_opposite_get(In), Out);
    EXPECT_EQ(ruv_topo_dir_opposite_get(Out), In);
    int dir = -1;
    // An unknown direction is reported and then answered with In. As dir started at -1, that value
    // must come from the call.
    EXPECT_EQ(prints_of([&] { dir = ruv_topo_dir_opposite_get(2); }),
              Lines{"2 Topology Subpackage: invalid assoc. direction"});
    EXPECT_EQ(dir, In);
}

// For a site, each link found is followed by the objects it reaches, so a gives ab and then b. The
// type filter applies to the results, not to the path: asking b for nodes still finds a through
// the link ab.
TEST_F(Topo, AssociationsOfSitesAndLinks) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a"), *b = site(NtC_Site_Fixed_Node, "b");
    NtT_Link *ab = link(NtC_Link_Simplex, "ab", a, b);
    const int In = RuvC_Topo_Assoc_Dir_In, Out = RuvC_Topo_Assoc_Dir_Out, All = RuvC_Obj_Mtype_All;
    EXPECT_EQ(assoc(h(a), Out, All), (Lines{"ab", "b"}));
    EXPECT_EQ(assoc(h(a), In, All), (Lines{}));
    EXPECT_EQ(assoc(h(b), In, RuvC_Obj_Mtype_Node), (Lines{"a"}));
    // The sense is that of the reference, the reverse of the reach functions: In on a link gives
    // the object that goes into it, here a, where the reach of ab for In was b.
    EXPECT_EQ(assoc(h(ab), In, All), (Lines{"a"}));
    EXPECT_EQ(assoc(h(ab), Out, All), (Lines{"b"}));
    /* A duplex link goes both ways: the reference is among the far ends. */
    NtT_Site *c = site(NtC_Site_Fixed_Node, "c"), *d = site(NtC_Site_Fixed_Node, "d");
    link(NtC_Link_Duplex, "cd", c, d);
    EXPECT_EQ(assoc(h(c), In, All), (Lines{"cd", "d", "c"}));
    EXPECT_EQ(assoc(h(c), Out, All), (Lines{"cd", "d", "c"}));
    /* A node tapped twice on one bus: each object once. */
    NtT_Link *bus = link(NtC_Link_Bus, "bus", nullptr, nullptr);
    link(NtC_Link_Tap, "t1", c, nullptr, 0, bus);
    link(NtC_Link_Tap, "t2", c, nullptr, 0, bus);
    // Traced: cd adds itself, d and c. t1 adds itself and the bus, as its node c is already
    // listed. t2 then adds only itself, because both c and the bus are there.
    EXPECT_EQ(assoc(h(c), In, All), (Lines{"cd", "d", "c", "t1", "bus", "t2"}));
    EXPECT_EQ(assoc(h(bus), In, All), (Lines{"t2", "t1"}));
    EXPECT_EQ(assoc(h(bus), Out, All), (Lines{"t2", "t1"}));
    // From a bus the search stops at the taps, so the nodes they belong to are not found even when
    // nodes are asked for.
    EXPECT_EQ(assoc(h(bus), Out, RuvC_Obj_Mtype_Node), (Lines{}));
}

TEST_F(Topo, AssociationRefusals) {
    // Here said holds just the end of the message; the loop puts the common prefix in front of it.
    struct Case {
        RuvT_Obj_Handle ref;
        int dir;
        const char *said;
    };
    RuvT_Obj_Handle loose = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
    const Case cases[] = {
        {h(note), 0, "object type not supported"},
        {h(w1), 2, "invalid assoc. direction"},
        {{w1, m(), RuvC_Model_Invalid, 10}, 0, "invalid ruv model handle"},
        {loose, 0, "ruv model handle type not supported"},
        {{w1, nullptr, RuvC_Model_None, 10}, 0, "invalid ruv object handle"},
    };
    for (const Case &c : cases) {
        int count = -1;
        RuvT_Obj_Handle got{};
        Lines said{std::string("2 Topology Subpackage: ") + c.said};
        EXPECT_EQ(prints_of([&] { count = Ruv_Topo_Assoc_Count_Get(c.ref, c.dir, 0); }), said);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(prints_of([&] { got = Ruv_Topo_Assoc_Get(c.ref, c.dir, 0, 0); }), said);
        EXPECT_EQ(Ruv_Obj_Invalid(got), 1);
    }
    Ruv_Obj_Destroy(loose);
}

// A connection is a link that can be followed from the first object to the second, so the simplex
// ab counts only from a to b, while the duplex ba counts both ways although it was drawn from b.
TEST_F(Topo, ConnectionsFromOneNodeToAnother) {
    NtT_Site *a = site(NtC_Site_Fixed_Node, "a"), *b = site(NtC_Site_Fixed_Node, "b");
    NtT_Site *mob = site(NtC_Site_Mobile_Node, "mob");
    link(NtC_Link_Simplex, "ab", a, b);
    EXPECT_EQ(connect(h(a), h(b)), Lines{"ab"});
    EXPECT_EQ(connect(h(b), h(a)), Lines{});
    link(NtC_Link_Duplex, "ba", b, a);
    EXPECT_EQ(connect(h(a), h(b)), (Lines{"ab", "ba"}));
    EXPECT_EQ(connect(h(b), h(a)), Lines{"ba"});
    EXPECT_EQ(connect(h(a), h(b), RuvC_Obj_Type_Lkdup), Lines{"ba"});
    // A link to a mobile node is not reported as a connection in either direction, and no message
    // is printed.
    link(NtC_Link_Duplex, "amob", a, mob);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(connect(h(a), h(mob)), Lines{}); }), Lines{});
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(connect(h(mob), h(a)), Lines{}); }), Lines{});
    /* A tap joins its node to itself; a bus joins no two nodes. */
    NtT_Link *bus = link(NtC_Link_Bus, "bus", nullptr, nullptr);
    link(NtC_Link_Tap, "ta", a, nullptr, 0, bus);
    link(NtC_Link_Tap, "tb", b, nullptr, 0, bus);
    // A duplex link reaches both its ends, so ba and amob each lead from a back to a, and ta does
    // so as a tap. The simplex ab is absent because it leads only to b.
    EXPECT_EQ(connect(h(a), h(a)), (Lines{"ba", "amob", "ta"}));
    EXPECT_EQ(connect(h(a), h(b), RuvC_Obj_Mtype_Link), (Lines{"ab", "ba"}));
    // Each tap leads back to its bus. They come in creation order here, the reverse of the order
    // in the associations of a bus.
    EXPECT_EQ(connect(h(bus), h(bus)), (Lines{"ta", "tb"}));
    /* Different models: nothing, quietly; an invalid source says so; a
    ** node named in a model that does not hold it is no handle given. */
    RuvT_Obj_Handle loose_a = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
    RuvT_Obj_Handle loose_b = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(connect(h(a), loose_b), Lines{}); }), Lines{});
    // The pointer to b is genuine, but this zeroed model does not contain it, so the handle is
    // refused with a message instead of being treated as a quiet mismatch of models.
    NtT_Model other{};
    RuvT_Obj_Handle elsewhere{b, &other, RuvC_Model_Nt, 10};
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(connect(h(a), elsewhere), Lines{}); }),
              Lines{"2 Topology Subpackage: invalid ruv object handle"});
    int count = -1;
    EXPECT_EQ(prints_of([&] {
                  count = Ruv_Topo_Connect_Count_Get({a, m(), RuvC_Model_Invalid, 10}, h(b), 0);
              }),
              Lines{"2 Topology Subpackage: invalid model handle"});
    EXPECT_EQ(count, 0);
    EXPECT_EQ(prints_of([&] {
                  // Neither object has a model, so this is not the quiet case of differing models
                  // tried above with a and loose_b, and the model type is reported.
                  count = Ruv_Topo_Connect_Count_Get(loose_a, loose_b, 0);
              }),
              Lines{"2 Topology Subpackage: ruv model handle type not supported"});
    Ruv_Obj_Destroy(loose_a);
    Ruv_Obj_Destroy(loose_b);
}

} // namespace
