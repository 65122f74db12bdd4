// Tests of the walks kept between fetches: every walk fetched in order
// resumes, and a change of what a walk reads, made between two fetches,
// gives the results a walk made anew gives (a table of walks by changes).
#include <functional>

#include "ruv_fixture.h"

using namespace ruvtest;

namespace {

struct Walk : Ruv {
    NtT_Site *s[6] = {}, *sub = nullptr;
    NtT_Link *d01 = nullptr, *x12 = nullptr, *d20 = nullptr, *bus = nullptr;
    AnnotT_Obj *a[5] = {};

    /* Nodes s0..s5 (s3 and s5 joined to nothing), a subnet with a node,
    ** links between s0, s1 and s2, a bus tapped by all three, three
    ** rectangles, an ellipse and a text; some of each selected. */
    void build() {
        nt_model_free(m());
        nt_model_init(m());
        nt_model_top_subnet_add(m());
        m()->current_subnet = 0;
        for (int i = 0; i < 6; i++) s[i] = site(NtC_Site_Fixed_Node, ("s" + std::to_string(i)).c_str());
        sub = site(NtC_Site_Fixed_Subnet, "sub");
        site(NtC_Site_Fixed_Node, "inside", sub->id);
        d01 = link(NtC_Link_Duplex, "d01", s[0], s[1]);
        x12 = link(NtC_Link_Simplex, "x12", s[1], s[2]);
        d20 = link(NtC_Link_Duplex, "d20", s[2], s[0]);
        bus = link(NtC_Link_Bus, "bus", nullptr, nullptr);
        for (int i = 0; i < 3; i++)
            link(NtC_Link_Tap, ("t" + std::to_string(i)).c_str(), s[i], nullptr, 0, bus);
        a[0] = annot(AnnotC_Shape, "a0", 0);
        a[1] = annot(AnnotC_Text, "a1");
        a[2] = annot(AnnotC_Shape, "a2", 1);
        a[3] = annot(AnnotC_Shape, "a3", 0);
        a[4] = annot(AnnotC_Shape, "a4", 0);
        for (NtT_Site *x : {s[0], s[2], s[4]}) x->selected = 1;
        x12->selected = 1;
        a[0]->selection_state = a[2]->selection_state = AnnotC_Selected;
        nt_selection_touch();
    }

    using Get = std::function<RuvT_Obj_Handle(int)>;
    struct Walk_Case {
        const char *name;
        std::function<Get(Walk &)> get;
    };
    struct Change {
        const char *name;
        std::function<void(Walk &)> apply;
    };
    /* What a fetch gave, to compare. */
    static std::string said(RuvT_Obj_Handle hd) {
        return Ruv_Obj_Invalid(hd) ? "-" : name_of(hd) + "/" + std::to_string(hd.obj_type);
    }
};

TEST_F(Walk, ChangesBetweenFetchesGiveWhatAWalkAnewGives) {
    constexpr int In = RuvC_Topo_Assoc_Dir_In, Out = RuvC_Topo_Assoc_Dir_Out, All = RuvC_Obj_Mtype_All;
    const Walk_Case walks[] = {
        {"selected", [](Walk &w) -> Get { return [&w](int i) { return Ruv_Model_Selected_Get(w.mdl(), i); }; }},
        {"objects", [](Walk &w) -> Get { return [&w](int i) { return Ruv_Topo_Object_Get(w.mdl(), RuvC_Obj_Mtype_All, i); }; }},
        {"rectangles", [](Walk &w) -> Get {
             return [&w](int i) { return Ruv_Topo_Object_Get(w.mdl(), RuvC_Obj_Type_Annot_Shape_Rect, i); };
         }},
        {"children", [](Walk &w) -> Get { return [&w](int i) { return Ruv_Topo_Child_Get(w.h(w.top()), All, i); }; }},
        {"assoc s0", [](Walk &w) -> Get {
             return [&w](int i) { return Ruv_Topo_Assoc_Get(w.h(w.s[0]), In, All, i); };
         }},
        {"assoc bus", [](Walk &w) -> Get {
             return [&w](int i) { return Ruv_Topo_Assoc_Get(w.h(w.bus), Out, All, i); };
         }},
        {"connect s0 s0", [](Walk &w) -> Get {
             return [&w](int i) { return Ruv_Topo_Connect_Get(w.h(w.s[0]), w.h(w.s[0]), All, i); };
         }},
    };
    const Change changes[] = {
        {"nothing", [](Walk &) {}},
        {"s1 selected", [](Walk &w) { nt_site_select_set(w.s[1], 1); }},
        {"s0 deselected", [](Walk &w) { nt_site_select_set(w.s[0], 0); }},
        {"x12 deselected", [](Walk &w) { nt_link_select_set(w.x12, 0); }},
        {"a1 selected", [](Walk &w) { Annot_Set_Selection(w.a[1], AnnotC_Selected, 0); }},
        {"a node added", [](Walk &w) { w.site(NtC_Site_Fixed_Node, "new"); }},
        {"s3 removed", [](Walk &w) {
             nt_objbase_site_remove(w.m(), w.s[3]);
             nt_site_dealloc(w.s[3]);
             w.s[3] = nullptr;
         }},
        {"a0 an ellipse", [](Walk &w) { obj_attr_set_int(w.a[0]->objptr, "shape", 0, 1); }},
        {"a tap added", [](Walk &w) { w.link(NtC_Link_Tap, "t9", w.s[0], nullptr, 0, w.bus); }},
        {"a link removed", [](Walk &w) {
             nt_objbase_link_remove(w.m(), w.d01);
             nt_link_dealloc(w.d01);
         }},
        {"another walk", [](Walk &w) {
             for (int i = 0; i < 9; i++) Ruv_Topo_Object_Get(w.mdl(), RuvC_Obj_Mtype_Node, i);
         }},
        {"an attribute set", [](Walk &w) { Ruv_Obj_Attr_Set(w.h(w.s[0]), "x position", 7.0); }},
    };
    for (const Walk_Case &wc : walks) {
        for (const Change &ch : changes) {
            build();
            Get get = wc.get(*this);
            /* Fetched in order, then the change, then the rest. */
            ruv_walk_cache_set(1);
            Lines before{said(get(0)), said(get(1))};
            ch.apply(*this);
            Lines kept;
            for (int i = 2; i < 16; i++) kept.push_back(said(get(i)));
            /* The same after the change, every fetch a walk anew. */
            ruv_walk_cache_set(0);
            Lines anew;
            for (int i = 2; i < 16; i++) anew.push_back(said(get(i)));
            ruv_walk_cache_set(1);
            EXPECT_EQ(kept, anew) << wc.name << " after " << ch.name;
            EXPECT_NE(before[0], "-") << wc.name; /* every walk has something to walk */
        }
    }
}

TEST_F(Walk, FetchingInOrderResumesAndOutOfOrderWalksAnew) {
    build();
    RuvT_Model_Handle mh = mdl();
    unsigned long before = ruv_walk_resumes();
    int n = Ruv_Topo_Object_Count_Get(mh, RuvC_Obj_Mtype_All);
    ASSERT_EQ(n, 21);
    Lines in_order, again;
    for (int i = 0; i < n; i++) in_order.push_back(said(Ruv_Topo_Object_Get(mh, 0, i)));
    EXPECT_EQ(ruv_walk_resumes() - before, static_cast<unsigned long>(n - 1));
    /* Backwards, twice the same, skipping: no resume, the same answers. */
    before = ruv_walk_resumes();
    for (int i = n - 1; i >= 0; i--) again.insert(again.begin(), said(Ruv_Topo_Object_Get(mh, 0, i)));
    EXPECT_EQ(again, in_order);
    EXPECT_EQ(said(Ruv_Topo_Object_Get(mh, 0, 3)), in_order[3]);
    EXPECT_EQ(said(Ruv_Topo_Object_Get(mh, 0, 3)), in_order[3]);
    EXPECT_EQ(said(Ruv_Topo_Object_Get(mh, 0, 5)), in_order[5]);
    EXPECT_EQ(ruv_walk_resumes(), before);
}

TEST_F(Walk, NestedWalksEachResume) {
    build();
    RuvT_Obj_Handle s0 = h(s[0]);
    unsigned long before = ruv_walk_resumes();
    Lines seen;
    int nodes = Ruv_Topo_Object_Count_Get(mdl(), RuvC_Obj_Mtype_Node);
    for (int i = 0; i < nodes; i++) {
        RuvT_Obj_Handle node = Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_Node, i);
        int links = Ruv_Topo_Assoc_Count_Get(node, RuvC_Topo_Assoc_Dir_In, RuvC_Obj_Mtype_Link);
        for (int j = 0; j < links; j++)
            seen.push_back(said(Ruv_Topo_Assoc_Get(node, RuvC_Topo_Assoc_Dir_In, RuvC_Obj_Mtype_Link, j)));
    }
    EXPECT_EQ(nodes, 7);
    /* s0: d01, d20, t0 and the bus behind it; s1: d01, t1, bus (x12 goes
    ** In to its destination s2 only); s2: x12, d20, t2, bus. */
    EXPECT_EQ(seen, (Lines{"d01/14", "d20/14", "t0/16", "bus/15", "d01/14", "t1/16", "bus/15",
                           "x12/13", "d20/14", "t2/16", "bus/15"}));
    /* The outer walk resumed past each inner one: 6 outer and 3 + 2 + 3
    ** inner resumes. */
    EXPECT_EQ(ruv_walk_resumes() - before, 14u);
    EXPECT_EQ(Ruv_Topo_Assoc_Count_Get(s0, RuvC_Topo_Assoc_Dir_In, RuvC_Obj_Mtype_Link), 4);
}

TEST_F(Walk, AWalkThatPrintedIsNotKept) {
    build();
    /* An annotation whose shape reads as none: each walk anew prints it. */
    obj_attr_set_int(a[0]->objptr, "shape", 0, 5);
    Lines first = prints_of([&] { Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_All, 17); });
    Lines second = prints_of([&] { Ruv_Topo_Object_Get(mdl(), RuvC_Obj_Mtype_All, 18); });
    EXPECT_EQ(first, Lines{"2 Object Subpackage: invalid annotation shape type"});
    EXPECT_EQ(second, first);
}

} // namespace
