// The global statistics tree: gathered from every node model of the model
// directories or from the scenario's network, merged with the probe
// model's statistics so that each shows once; the global browser and the
// wildcard probes its save makes.
#include "collect_fixture.h"
#include "yarutl_gstat.h"

namespace {

using namespace ct;

// Holds the tree that a test builds directly in top and destroys it before the base TearDown frees
// pb, the probe model it was merged with. A test that opens the browser instead leaves top null.
struct Global : Collect {
    HuxT_Tree_Node *top = nullptr;
    void TearDown() override {
        Hux_Tree_Node_Destroy(top);
        Collect::TearDown();
    }
    // Texts of the direct children only, in tree order, so the comparisons check the sorting as
    // well as the content.
    static std::vector<std::string> children(HuxT_Tree_Node *n) {
        std::vector<std::string> out;
        for (int i = 0; i < Hux_Tree_Node_Child_Count(n); i++)
            out.push_back(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(n, i)));
        return out;
    }
    // Searches under top, so top must be set first.
    HuxT_Tree_Node *group(const char *name) { return Hux_Tree_Node_Child_Find(top, name); }
};

// The two node models overlap on purpose. "ip packets" is declared by both top processes, "arp
// requests" is reached only through the child process they share, and "delay" is promoted by both
// nodes, yet each is expected once.
TEST_F(Global, AllModelsListEveryStatisticOnceAndEveryLinkKindsStatistics) {
    process_model("ip_proc", {{"ip packets"}}, {"arp_proc"});
    process_model("tcp_proc", {{"tcp retransmits"}, {"ip packets"}}, {"arp_proc"});
    process_model("arp_proc", {{"arp requests"}});
    node_model("router_a", "ip_proc", {{"delay"}, {"load", "cpu"}});
    node_model("router_b", "tcp_proc", {{"delay"}, {"jitter"}});
    // The last argument, 1, gathers from all the node models, so no network is passed.
    top = nt_global_collect_node_create(nullptr, &pb, 1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(children(top),
              (std::vector<std::string>{"Global Statistics", "Node Statistics", "Link Statistics"}));
    EXPECT_EQ(children(group("Global Statistics")),
              (std::vector<std::string>{"arp requests", "ip packets", "tcp retransmits"}));
    // "load" does not appear at this level because it belongs to the group "cpu", which is listed
    // in its place; statistics without a group stand directly under the heading.
    EXPECT_EQ(children(group("Node Statistics")),
              (std::vector<std::string>{"cpu", "delay", "jitter"}));
    // Link statistics under their link kinds' groups: throughput is the
    // statistic of both, once in each.
    HuxT_Tree_Node *links = group("Link Statistics");
    EXPECT_EQ(children(links), (std::vector<std::string>{"bus", "point-to-point"}));
    EXPECT_EQ(children(Hux_Tree_Node_Child_Find(links, "bus")),
              (std::vector<std::string>{"bus utilization", "collision count",
                                        "throughput (bits/sec)"}));
    EXPECT_EQ(children(Hux_Tree_Node_Child_Find(links, "point-to-point")),
              (std::vector<std::string>{"bit error rate", "queuing delay (sec)",
                                        "throughput (bits/sec)", "utilization"}));
    // The uses of the node models were registered only while each was read.
    EXPECT_EQ(YarX_Depot_Use_Count(YarI_Node_Model_Depot, "router_a"), 0);
    std::vector<drv::Progress> bars = drv::progress_bars();
    // Fatal, because bars[0] is read next.
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars[0].title, "Obtaining All Statistics");
    // The total is the number of node models, here router_a and router_b, and the two advances
    // below bring the bar exactly to it.
    EXPECT_EQ(bars[0].total, 2);
    EXPECT_EQ(bars[0].advances, (std::vector<int>{1, 1})); // one per node model read

    // The groups' nodes stand for every node or link.
    auto *st = static_cast<NtT_Collect_Node_State *>(
        Hux_Tree_Node_State_Get(Hux_Tree_Node_Child_Find(group("Node Statistics"), "delay")));
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->source_kind, 6);
    // Subnet and node are both wildcards, joined by a dot.
    EXPECT_STREQ(st->hier_name, "*.*");
}

// Although all models are asked for, none was written, so the tree holds only the statistic of the
// probe added here. The link kinds' statistics are absent too, unlike in the test above, where
// node models exist.
TEST_F(Global, NoNodeModelsGatherNothingButWhatTheProbeModelCollects) {
    PbT_Probe *p = node_probe("delay", "", "*", "*");
    ASSERT_NE(p, nullptr);
    top = nt_global_collect_node_create(nullptr, &pb, 1);
    EXPECT_EQ(children(group("Node Statistics")), std::vector<std::string>{"delay"});
    EXPECT_TRUE(children(group("Link Statistics")).empty());
    HuxT_Tree_Node *delay = Hux_Tree_Node_Child_Get(group("Node Statistics"), 0);
    // The probe already collects delay, and its node is expected to show this icon from the start,
    // without a click.
    EXPECT_STREQ(Hux_Tree_Node_Open_Icon_Get(delay)->name, "checkbox");
}

// Here the network decides what is listed. "unused" is a written node model like router_a, but no
// site refers to it, so its statistic must not show up.
TEST_F(Global, ScenarioNetworkGathersItsObjectsAndMergesTheProbeModel) {
    process_model("ip_proc", {{"ip packets"}});
    node_model("router_a", "ip_proc", {{"delay"}});
    node_model("unused", "ip_proc", {{"not in the network"}});
    NtT_Site *a = tk::add_site(m(), NtC_Site_Fixed_Node, "a", 0, 10, 10);
    obj_attr_set_str(a->attr_obj, "model", 0, "router_a");
    // The only link is a bus, so "bus" is the only link group expected, without the point-to-point
    // one.
    tk::add_link(m(), NtC_Link_Bus, "bus", nullptr, nullptr, 0, nullptr,
                 std::vector<tk::Point>{{0, 0}, {10, 0}});
    node_probe("delay", "", "*", "*");      // the same statistic as the network's: once
    node_probe("queue size", "", "*", "*"); // only in the probe model
    top = nt_global_collect_node_create(m(), &pb, 0);
    EXPECT_EQ(children(group("Global Statistics")), std::vector<std::string>{"ip packets"});
    EXPECT_EQ(children(group("Node Statistics")),
              (std::vector<std::string>{"delay", "queue size"}));
    EXPECT_EQ(children(group("Link Statistics")), std::vector<std::string>{"bus"});
    EXPECT_EQ(children(Hux_Tree_Node_Child_Find(group("Link Statistics"), "bus")),
              (std::vector<std::string>{"bus utilization", "collision count",
                                        "throughput (bits/sec)"}));
    // nt_progress_destroy sets the procedure back to null, so a value left here would mean that
    // the gathering did not close its bracket.
    EXPECT_EQ(m()->progress_proc, nullptr); // registered only while gathering
}

// Follows one browser session from the menu to the saved probes. The process model "none" is never
// written, so the node offers just its promoted "delay", and the simplex link supplies the
// point-to-point group.
TEST_F(Global, BrowserWritesWildcardProbesAndOffersNoAnimationOnThem) {
    node_model("router_a", "none", {{"delay"}});
    NtT_Site *a = tk::add_site(m(), NtC_Site_Fixed_Node, "a", 0, 10, 10);
    obj_attr_set_str(a->attr_obj, "model", 0, "router_a");
    tk::add_link(m(), NtC_Link_Simplex, "l", nullptr, nullptr, 0, nullptr,
                 std::vector<tk::Point>{{0, 0}, {10, 0}});
    HuxT_Dbox *d = nt_global_collect_browser_create(m(), &pb, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Choose Results");
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "statistic_collection_global");
    // The right click opens the menu, whose full list is compared, so an animation entry would
    // fail the test. The menu is closed before the left clicks that choose the statistics.
    ASSERT_TRUE(click(d, "top/Node Statistics/delay", true));
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"Change Collection Mode",
                                                             "Statistic Description",
                                                             "Change Draw Style"}));
    drv::close_menu();
    ASSERT_TRUE(click(d, "top/Node Statistics/delay"));
    ASSERT_TRUE(click(d, "top/Link Statistics/point-to-point/utilization"));
    ASSERT_TRUE(drv::press_button(d, "OK"));
    // Two statistics were chosen on a probe model that began empty, so OK must add exactly two
    // probes. The check is fatal because items 0 and 1 are read next.
    ASSERT_EQ(pb.probes->count, 2);
    auto *node = static_cast<PbT_Probe *>(pb.probes->items[0]);
    auto *link = static_cast<PbT_Probe *>(pb.probes->items[1]);
    EXPECT_EQ(node->type, PbC_Probe_Node);
    EXPECT_EQ(text(node, "subnet") + "|" + text(node, "node"), "*|*");
    EXPECT_EQ(link->type, PbC_Probe_Link);
    // The subnet and the link are wildcards, but the channel is a definite one, the first by
    // index.
    EXPECT_EQ(text(link, "subnet") + "|" + text(link, "link") + "|" + text(link, "channel"),
              "*|*|channel [0]");
    EXPECT_EQ(text(link, "group"), "point-to-point"); // the results keep it a link statistic
}

} // namespace
