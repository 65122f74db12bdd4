/*
** Tests of link creation along a drawn path, the projection of a tap onto
** its bus, the transceiver candidates and their choice at the link ends,
** the node selection dialog, and the lookups around link ends.
*/
#include "nme_testkit_netenv.h"

namespace {

using namespace tk;
namespace drv = hux::driver;

class LinkEdit : public Links {
protected:
    void click(double x, double y) {
        HuxT_Point p = canvas(x, y);
        drv::path_click(p.x, p.y);
    }
    void two_nodes() {
        node_model("m1", {{NdC_Module_Pttx, "tx", 1e6, "ip"}, {NdC_Module_Ptrx, "rx", 1e6, "ip"}});
        node_model("m2", {{NdC_Module_Pttx, "tx", 1e6, "ip"}, {NdC_Module_Ptrx, "rx", 1e6, "ip"}});
        n1 = add_site(NtC_Site_Fixed_Node, "n1", "m1", 10, 10);
        n2 = add_site(NtC_Site_Fixed_Node, "n2", "m2", 40, 10);
    }
    int start(int kind) { return nt_link_create_kind(kind, nullptr, "doc", "tip", nullptr); }
    NtT_Site *n1 = nullptr, *n2 = nullptr;
};

/* A window closed while a path is drawn releases the link that never
** reached the model (the sanitizer run reports it otherwise), for a first
** start and for a restart over an earlier one, and leaves a model that
** is not its own current. */
TEST_F(LinkEdit, AWindowClosedDuringAPathReleasesItsLink) {
    NtT_Env_State *second = nt_alloc_env();
    ASSERT_NE(second, nullptr);
    nt_install_env(second);
    nt_init_env_no_update();
    ASSERT_EQ(start(NtC_Link_Simplex), 1);
    ASSERT_EQ(start(NtC_Link_Bus), 1);
    EXPECT_EQ(drv::input_kind(), "path");
    EXPECT_NE(second->link_create.link, nullptr);
    EXPECT_EQ(second->model->link_list->count, 0);
    /* The current model is one another editor lent, as a probe window
    ** lends its own network: the close keeps it. */
    NtI_Model_Ptr = env->model;
    nt_close(second); /* as the window's close does: the path is still open */
    EXPECT_EQ(NtI_Current_Link_Ptr, nullptr);
    EXPECT_EQ(NtI_Env_State_Ptr, nullptr);
    EXPECT_EQ(NtI_Model_Ptr, env->model);
    nt_install_env(env);
}

TEST_F(LinkEdit, SimplexBetweenTwoNodesGetsItsTransceivers) {
    two_nodes();
    ASSERT_EQ(start(NtC_Link_Simplex), 1);
    EXPECT_EQ(drv::input_kind(), "path");
    click(10, 10);
    click(40, 10);
    ASSERT_EQ(m->link_list->count, 1);
    auto *l = static_cast<NtT_Link *>(m->link_list->items[0]);
    EXPECT_EQ(text(l->attr_obj, "name"), "n1 -> n2");
    EXPECT_EQ(text(l->attr_obj, "transmitter"), "n1.tx");
    EXPECT_EQ(text(l->attr_obj, "receiver"), "n2.rx");
    EXPECT_EQ(text(l->attr_obj, "tooltip"), "tip");
    EXPECT_EQ(l->path->count, 2);
    EXPECT_EQ(m->saved, 0);
    EXPECT_EQ(drv::input_kind(), ""); /* create mode is off: no restart */
    EXPECT_EQ(Hux_State_Depth(), 0);
    /* Another link from n1: its only transmitter is taken. */
    Hux_Create_Mode_Set(1);
    ASSERT_EQ(start(NtC_Link_Simplex), 1);
    click(10, 10);
    click(40, 10);
    ASSERT_EQ(m->link_list->count, 2);
    auto *l2 = static_cast<NtT_Link *>(m->link_list->items[1]);
    EXPECT_EQ(text(l2->attr_obj, "name"), "n1 -> n2 2");
    EXPECT_EQ(text(l2->attr_obj, "transmitter"), "n1.NONE");
    EXPECT_EQ(text(l2->attr_obj, "receiver"), "n2.NONE");
    EXPECT_EQ(drv::input_kind(), "path"); /* restarted in create mode */
    drv::path_abort();
    EXPECT_EQ(Hux_State_Depth(), 0);
}

TEST_F(LinkEdit, LoopBackNeedsAnIntermediatePoint) {
    two_nodes();
    start(NtC_Link_Simplex);
    click(10, 10);
    click(10, 10);
    EXPECT_EQ(m->link_list->count, 0);
    EXPECT_EQ(last_message(), "Loop-back links must have at least | one intermediate point. "
                              "Operation canceled.");
    start(NtC_Link_Simplex);
    click(10, 10);
    click(25, 30); /* nothing there: an intermediate point */
    click(10, 10);
    ASSERT_EQ(m->link_list->count, 1);
    EXPECT_EQ(static_cast<NtT_Link *>(m->link_list->items[0])->path->count, 3);
}

TEST_F(LinkEdit, PointOutsideTheSubnetRefusesThePath) {
    two_nodes();
    NtT_Site *sub = add_site(NtC_Site_Fixed_Subnet, "sub", nullptr, 20, 40);
    nt_subnet_install(sub->id);
    NtT_Site *a = add_site(NtC_Site_Fixed_Node, "a", "m1", 17, 42, sub->id);
    NtT_Site *b = add_site(NtC_Site_Fixed_Node, "b", "m2", 23, 38, sub->id);
    (void)a, (void)b;
    int rings = KelX_Ring_Count();
    start(NtC_Link_Duplex);
    click(17, 42);
    click(60, 80); /* far outside the subnet */
    click(70, 80);
    click(23, 38);
    EXPECT_EQ(m->link_list->count, 0);
    EXPECT_EQ(KelX_Ring_Count(), rings + 1);
    EXPECT_EQ(last_message(),
              "All link points must be within subnet boundaries. | Operation canceled.");
    EXPECT_EQ(m->saved, 1);
}

TEST_F(LinkEdit, EndValidatorCodes) {
    two_nodes();
    NtT_Site *mob = add_site(NtC_Site_Mobile_Node, "mob", "m1", 60, 10);
    start(NtC_Link_Simplex);
    HuxT_Point empty = canvas(25, 40), node = canvas(10, 10), mobile = canvas(60, 10);
    EXPECT_EQ(nt_ptsimp_src_valid(&empty), -1);
    EXPECT_EQ(nt_ptsimp_src_valid(&mobile), 0);
    EXPECT_EQ(nt_ptsimp_dest_valid(&empty), 0);
    EXPECT_EQ(nt_ptsimp_dest_valid(&mobile), -1);
    EXPECT_EQ(nt_ptsimp_src_valid(&node), 1);
    EXPECT_EQ(static_cast<NtT_Link_Simplex_End *>(NtI_Current_Link_Ptr->end_data)->src_site_id,
              n1->id);
    drv::path_abort();
    start(NtC_Link_Duplex);
    EXPECT_EQ(nt_ptdup_src_valid(&empty), 2);
    EXPECT_EQ(last_message(), "First point of a link most be a node or subnet.");
    EXPECT_EQ(nt_tap_src_valid(&node), -1); /* no bus there */
    QelS_Event.code = QELC_EV_LEFT_PRESS;
    EXPECT_EQ(nt_bus_dest_valid(&empty), 0);
    QelS_Event.code = QELC_EV_DOUBLE_CLICK;
    EXPECT_EQ(nt_bus_dest_valid(&empty), 1);
    drv::path_abort();
    (void)mob;
}

TEST_F(LinkEdit, TapProjectionOntoItsSegment) {
    NtT_Site *n = add_site(NtC_Site_Fixed_Node, "n", nullptr);
    NtT_Link *bus = add_link(NtC_Link_Bus, "B", nullptr, nullptr);
    NtT_Link *tap = add_link(NtC_Link_Tap, "T", n, nullptr, bus);
    auto *e = static_cast<NtT_Link_Tap_End *>(tap->end_data);
    e->link_seg = 0; /* bus from (5, 5) to (15, 5) */
    auto pt = [](NtT_Link *l, int i) { return static_cast<NtT_Coord *>(l->path->items[i]); };
    pt(tap, 0)->x = 8;
    pt(tap, 0)->y = 9;
    pt(tap, 1)->x = 8;
    pt(tap, 1)->y = 20;
    nt_bus_tap_segment_project(bus, tap);
    EXPECT_DOUBLE_EQ(pt(tap, 0)->x, 8);
    EXPECT_DOUBLE_EQ(pt(tap, 0)->y, 5);
    EXPECT_DOUBLE_EQ(pt(tap, 1)->y, 20); /* not lined up in y: stays */
    /* Beyond the segment's end: onto the nearer end, a lined-up x moves. */
    pt(tap, 0)->x = 20;
    pt(tap, 0)->y = 7;
    pt(tap, 1)->x = 20;
    nt_bus_tap_segment_project(bus, tap);
    EXPECT_DOUBLE_EQ(pt(tap, 0)->x, 15);
    EXPECT_DOUBLE_EQ(pt(tap, 0)->y, 5);
    EXPECT_DOUBLE_EQ(pt(tap, 1)->x, 15);
    EXPECT_DOUBLE_EQ(pt(tap, 1)->y, 20);
}

TEST_F(LinkEdit, OrderOfTransceiverObjects) {
    node_model("mo",
               {{NdC_Module_Pttx, "b_tx", 1e6, "ip"},
                {NdC_Module_Pttx, "a_tx", 1e6, "ip"},
                {NdC_Module_Pttx, "u_tx", ObjC_Unspec_Dbl, "ip"},
                {NdC_Module_Ptrx, "rx", 1e6, "ip"}},
               {{0, 3}});
    NtT_Site *n = add_site(NtC_Site_Fixed_Node, "n", "mo");
    auto names = [&](int options) {
        KelT_Ll_Desc *l = Kel_Ll_Create();
        nt_site_get_trx_list(n->id, l, NdC_Module_Pttx, options);
        std::vector<std::string> v;
        for (int i = 0; i < l->count; i++) {
            auto *t = static_cast<NtT_Trx_Object *>(l->items[i]);
            v.push_back(std::string(t->trx_name[0]) + (t->count == 2 ? "+" : ""));
        }
        nd_chanobjs_list_free(l);
        Kel_Ll_Destroy(l);
        return v;
    };
    EXPECT_EQ(names(0), (std::vector<std::string>{"a_tx", "b_tx", "u_tx", "b_tx+"}));
    EXPECT_EQ(names(4), (std::vector<std::string>{"b_tx+", "a_tx", "b_tx", "u_tx"}));
    /* A subnet has no transceivers: an internal error. */
    NtT_Site *sub = add_site(NtC_Site_Fixed_Subnet, "s", nullptr);
    KelT_Ll_Desc *l = Kel_Ll_Create();
    int errs = KelX_Error_Count();
    nt_trx_list_build(sub->id, NdC_Module_Pttx, l, INT_MAX, 0);
    EXPECT_EQ(l->count, 0);
    ASSERT_EQ(KelX_Error_Count(), errs + 1);
    EXPECT_NE(std::string(KelX_Error_Text(errs)).find("Site (s) is a subnet."), std::string::npos);
    Kel_Ll_Destroy(l);
}

TEST_F(LinkEdit, DuplexPairsAtOneEndAreMatchedByRole) {
    /* End a: single modules; end b: a transmitter-receiver pair.  The
    ** formats only fit when each transmitter is matched with the other
    ** end's receiver. */
    node_model("ma", {{NdC_Module_Pttx, "txA", 1e6, "ip"}, {NdC_Module_Ptrx, "rxA", 1e6, "tcp"}});
    node_model("mb", {{NdC_Module_Pttx, "txB", 1e6, "tcp"}, {NdC_Module_Ptrx, "rxB", 1e6, "ip"}},
               {{0, 1}});
    NtT_Site *a = add_site(NtC_Site_Fixed_Node, "a", "ma");
    NtT_Site *b = add_site(NtC_Site_Fixed_Node, "b", "mb", 40, 10);
    NtT_Link *d = add_link(NtC_Link_Duplex, "D", a, b);
    EXPECT_EQ(nt_link_trx_choose(d), 1);
    EXPECT_EQ(text(d->attr_obj, "transmitter a"), "a.txA");
    EXPECT_EQ(text(d->attr_obj, "receiver a"), "a.rxA");
    EXPECT_EQ(text(d->attr_obj, "transmitter b"), "b.txB");
    EXPECT_EQ(text(d->attr_obj, "receiver b"), "b.rxB");
    nt_link_consistency_check(m, d);
    EXPECT_EQ(d->cons_errors, nullptr);
}

TEST_F(LinkEdit, TapWithoutBusReceiversAndRechoose) {
    node_model("mt", {{NdC_Module_Butx, "btx", 1e6, "ip"}});
    NtT_Site *n = add_site(NtC_Site_Fixed_Node, "n", "mt");
    NtT_Link *bus = add_link(NtC_Link_Bus, "B", nullptr, nullptr);
    NtT_Link *tap = add_link(NtC_Link_Tap, "T", n, nullptr, bus);
    EXPECT_EQ(nt_bustap_trx_set(tap), 1);
    EXPECT_EQ(text(tap->attr_obj, "transmitter"), "n.btx");
    EXPECT_EQ(text(tap->attr_obj, "receiver"), "n.NONE");
    node_model("mt", {});
    EXPECT_EQ(nt_bustap_trx_set(tap), -1);
    EXPECT_EQ(text(tap->attr_obj, "transmitter"), "n.NONE");
    /* Choosing again keeps the node a value names. */
    node_model("mt", {{NdC_Module_Butx, "btx2", 1e6, "ip"}});
    nt_link_trx_rechoose(tap, 0);
    EXPECT_EQ(text(tap->attr_obj, "transmitter"), "n.btx2");
}

TEST_F(LinkEdit, SubnetEndOpensTheNodeSelectionDialog) {
    two_nodes();
    NtT_Site *sub = add_site(NtC_Site_Fixed_Subnet, "sub", nullptr, 25, 40);
    node_model("m3", {{NdC_Module_Ptrx, "rx", 1e6, "ip"}});
    NtT_Site *inner = add_site(NtC_Site_Fixed_Node, "n3", "m3", 25, 40, sub->id);
    start(NtC_Link_Simplex);
    click(10, 10);
    click(25, 40);
    ASSERT_EQ(m->link_list->count, 1);
    auto *l = static_cast<NtT_Link *>(m->link_list->items[0]);
    HuxT_Dbox *d = drv::dialog("Select Node");
    ASSERT_NE(d, nullptr);
    std::string pic = drv::describe(d);
    EXPECT_NE(pic.find("label rx node"), std::string::npos) << pic;
    EXPECT_NE(pic.find("sub.n3"), std::string::npos) << pic;
    EXPECT_EQ(l->close_dbox, d);
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(text(l->attr_obj, "transmitter"), "n1.tx");
    EXPECT_EQ(text(l->attr_obj, "receiver"), "sub.n3.rx");
    EXPECT_EQ(l->close_dbox, nullptr);
    EXPECT_EQ(nt_link_node_attached(l, inner), 1);
    EXPECT_EQ(nt_link_node_attached(l, n2), 0);
    EXPECT_STREQ(nt_site_hname_get(inner, 0), "sub.n3");
    EXPECT_STREQ(nt_site_hname_get(inner, sub->id), "n3");
    /* A link deleted while its dialog is open closes the dialog. */
    nt_link_trx_choose_prompt(l, 0);
    ASSERT_NE(drv::dialog("Select Node"), nullptr);
    l->close_proc(l);
    EXPECT_EQ(drv::dialog("Select Node"), nullptr);
}

TEST_F(LinkEdit, NameListOfFreeTransceiversBelowASubnet) {
    node_model("m3", {{NdC_Module_Ptrx, "rx1", 1e6, "ip"}, {NdC_Module_Ptrx, "rx2", 1e6, "ip"}});
    NtT_Site *sub = add_site(NtC_Site_Fixed_Subnet, "sub", nullptr, 25, 40);
    NtT_Site *a = add_site(NtC_Site_Fixed_Node, "x", "m3", 25, 40, sub->id);
    add_site(NtC_Site_Fixed_Node, "y", "m3", 26, 40, sub->id);
    NtT_Site *t = add_site(NtC_Site_Fixed_Node, "t", "m3", 10, 10);
    NtT_Link *l = add_link(NtC_Link_Simplex, "L", t, sub);
    set(l, "receiver", "sub.x.rx1"); /* taken, seen from the node itself */
    EXPECT_EQ(nt_trx_used(a->id, "rx1"), 1);
    EXPECT_EQ(nt_trx_used(a->id, "rx2"), 0);
    KelT_Textlist *names = Kel_Textlist_Create();
    nt_trx_name_list_build(sub->id, sub->id, "", NdC_Module_Ptrx, names, INT_MAX, 0);
    std::vector<std::string> got;
    for (int i = 0; i < names->count; i++) got.push_back(Kel_Textlist_Line_Get(names, i));
    EXPECT_EQ(got, (std::vector<std::string>{"sub.x.rx2", "sub.y.rx1", "sub.y.rx2"}));
    Kel_Textlist_Destroy(names);
}

} // namespace

namespace {

/* Whether the link's attributes were made from its kind's object table row. */
bool of_its_row(NtT_Link *l) {
    ObjT_Attr *a = nullptr;
    if (obj_attr_obtain_by_name(l->attr_obj, "name", &a) != 1 || !a) return false;
    return a->def == obj_attr_def_array_get(nt_link_type_id(l->type));
}

/* Every link kind through the link-create entry, from the first click to
** the link in the model: its kind and attribute set, its ends, its path and
** its name. */
TEST_F(LinkEdit, EveryKindIsCreatedThroughTheEntry) {
    two_nodes();
    ASSERT_EQ(start(NtC_Link_Duplex), 1);
    click(10, 10);
    click(40, 10);
    ASSERT_EQ(m->link_list->count, 1);
    auto *dup = static_cast<NtT_Link *>(m->link_list->items[0]);
    EXPECT_EQ(dup->type, NtC_Link_Duplex);
    auto *de = static_cast<NtT_Link_Duplex_End *>(dup->end_data);
    EXPECT_EQ(de->a_site_id, n1->id);
    EXPECT_EQ(de->b_site_id, n2->id);
    EXPECT_EQ(text(dup->attr_obj, "name"), "n1 <-> n2");
    EXPECT_TRUE(of_its_row(dup));

    ASSERT_EQ(start(NtC_Link_Bus), 1);
    click(10, 30);
    click(40, 30);
    HuxT_Point end = canvas(60, 30);
    QelS_Event.code = QELC_EV_DOUBLE_CLICK;
    drv::path_complete(end.x, end.y);
    ASSERT_EQ(m->link_list->count, 2);
    auto *bus = static_cast<NtT_Link *>(m->link_list->items[1]);
    EXPECT_EQ(bus->type, NtC_Link_Bus);
    EXPECT_TRUE(of_its_row(bus));
    EXPECT_GE(bus->path->count, 2);

    ASSERT_EQ(start(NtC_Link_Tap), 1);
    click(25, 30); /* on the bus */
    click(10, 10); /* the node */
    ASSERT_EQ(m->link_list->count, 3);
    auto *tap = static_cast<NtT_Link *>(m->link_list->items[2]);
    EXPECT_EQ(tap->type, NtC_Link_Tap);
    EXPECT_TRUE(of_its_row(tap));
    auto *te = static_cast<NtT_Link_Tap_End *>(tap->end_data);
    EXPECT_EQ(te->bus, bus);
    EXPECT_EQ(te->bus_id, bus->id);
    EXPECT_EQ(te->site_id, n1->id);
    EXPECT_EQ(tap->parent_id, 0);
    EXPECT_EQ(Hux_State_Depth(), 0);
    EXPECT_EQ(start(4), -1); /* no such kind */
    EXPECT_EQ(start(-1), -1);
}

/* A start while an earlier creation was left without a path releases the
** earlier link (the sanitizer run sees a leak otherwise) and creates the
** new kind. */
TEST_F(LinkEdit, NewCreationReleasesTheLinkAnAbandonedOneLeft) {
    two_nodes();
    ASSERT_EQ(start(NtC_Link_Simplex), 1);
    NtT_Link *left = NtI_Current_Link_Ptr;
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(start(NtC_Link_Duplex), 1);
    ASSERT_NE(NtI_Current_Link_Ptr, nullptr);
    EXPECT_NE(NtI_Current_Link_Ptr, left);
    EXPECT_EQ(NtI_Current_Link_Ptr->type, NtC_Link_Duplex);
    click(10, 10);
    click(40, 10);
    ASSERT_EQ(m->link_list->count, 1);
    EXPECT_EQ(static_cast<NtT_Link *>(m->link_list->items[0])->type, NtC_Link_Duplex);
}

} // namespace
