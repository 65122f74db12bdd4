// The local browsers: the tree of one node (animations, module and
// submodule statistics, node statistics) and of one link, their titles,
// and the refusals when there is nothing to show.
#include "collect_fixture.h"

namespace {

using namespace ct;

struct Local : Collect {};

// The whole tree is compared as one text, so a changed order, depth, icon or open mark shows up in
// a single check. The case table below then looks at what the nodes carry, which the text can't
// show.
TEST_F(Local, NodeOfTheTopSubnetIsNamedFromTopAndItsTreeOpensOnNodeStatistics) {
    // The pair {"load", "cpu"} is a statistic and its group: the tree puts load under a cpu
    // heading inside module ip. The second list gives the node's own statistics, shown under Node
    // Statistics.
    NtT_Site *s = router("router", {{"load", "cpu"}}, {{"end-to-end delay"}});
    ASSERT_NE(s, nullptr);
    // The position packs y in the high 16 bits and x in the low 16, so (30 << 16) | 20 opens the
    // browser at x 20, y 30. The bounds checked below add a size of 500 by 550 to that corner.
    HuxT_Dbox *d = nt_local_node_collect_browser_create(s, &pb, "router", (30 << 16) | 20);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Choose Results: top.router");
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "statistic_collection_object");
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    EXPECT_EQ(b.x1, 20);
    EXPECT_EQ(b.y1, 30);
    EXPECT_EQ(b.x2, 520);
    EXPECT_EQ(b.y2, 580);
    EXPECT_EQ(drv::tree_text(d, kTree),
              "top [blank_checkbox] -\n"
              "  Animations [blank_checkbox] +\n"
              "    Node Animation [blank_checkbox]\n"
              "    Process Animations [blank_checkbox] -\n"
              "      ip [blank_checkbox]\n"
              "      q [blank_checkbox]\n"
              "  Module Statistics [blank_checkbox] +\n"
              "    ip [blank_checkbox] +\n"
              "      cpu [blank_checkbox] -\n"
              "        load [blank_checkbox]\n"
              "    q.subqueue [blank_checkbox] +\n"
              "      queue size (packets) [blank_checkbox]\n"
              "      queuing delay (sec) [blank_checkbox]\n"
              "      throughput (bits/sec) [blank_checkbox]\n"
              "  Node Statistics [blank_checkbox] -\n"
              "    end-to-end delay [blank_checkbox]\n")
        << drv::tree_text(d, kTree);

    // Each node stands for its object under its source kind.
    struct Case {
        const char *path;
        int type, kind;
        const char *name;
    } cases[] = {
        {"top/Animations/Node Animation", NTC_COLLECT_ANIM, 14, "top.router"},
        {"top/Animations/Process Animations/ip", NTC_COLLECT_ANIM, 15, "top.router.ip"},
        {"top/Module Statistics/ip", NTC_COLLECT_ROOT, 0, "top.router.ip"},
        {"top/Module Statistics/ip/cpu/load", NTC_COLLECT_STAT, 4, "top.router.ip"},
        {"top/Module Statistics/q.subqueue/queuing delay (sec)", NTC_COLLECT_STAT, 5,
         "top.router.q.subqueue"},
        {"top/Node Statistics/end-to-end delay", NTC_COLLECT_STAT, 2, "top.router"},
    };
    // The object's name depends on the row: node rows give top.router, module rows add the module,
    // and q.subqueue adds both of its parts. The group cpu is a heading only and never enters the
    // name.
    for (const Case &c : cases) {
        NtT_Collect_Node_State *st = state(d, c.path);
        ASSERT_NE(st, nullptr) << c.path;
        EXPECT_EQ(st->node_type, c.type) << c.path;
        EXPECT_EQ(st->source_kind, c.kind) << c.path;
        EXPECT_STREQ(st->hier_name, c.name) << c.path;
    }
    EXPECT_EQ(state(d, "top/Animations"), nullptr); // headings carry no state
    // OK and Cancel below the tree.
    HuxT_Bbox ok, cancel;
    // Control boxes count from the dialog's own corner: this browser stands at 20,30, yet OK has
    // the same box as Save in a report browser opened at 0. Both buttons are 80 by 24 with a gap
    // of 10.
    Hux_Ctl_Bounds_Get(drv::control(d, "OK"), &ok);
    Hux_Ctl_Bounds_Get(drv::control(d, "Cancel"), &cancel);
    EXPECT_EQ((std::vector<int>{ok.x1, ok.y1, ok.x2, ok.y2}),
              (std::vector<int>{330, 495, 410, 519}));
    EXPECT_EQ((std::vector<int>{cancel.x1, cancel.y1, cancel.x2, cancel.y2}),
              (std::vector<int>{240, 495, 320, 519}));
}

// A bare name gets "top." in front, as router does above, while a name that already holds its
// subnet path is taken as it is, both in the title and in the nodes' object names.
TEST_F(Local, NodeNamedWithItsSubnetKeepsTheNameAndAnUnreadableModelGivesNoBrowser) {
    NtT_Site *s = router("gw", {});
    HuxT_Dbox *d = nt_local_node_collect_browser_create(s, &pb, "top.lan.gw", 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Choose Results: top.lan.gw");
    EXPECT_STREQ(state(d, "top/Animations/Node Animation")->hier_name, "top.lan.gw");

    // The same site is used again with only its model attribute changed, so the refusal can come
    // only from the model that can't be read.
    obj_attr_set_str(s->attr_obj, "model", 0, "no_such_model");
    // The first browser is still open, so the check compares counts instead of expecting zero; an
    // equal count shows that the refused call left no dialog behind.
    size_t before = drv::dialogs().size();
    EXPECT_EQ(nt_local_node_collect_browser_create(s, &pb, "gw", 0), nullptr);
    EXPECT_EQ(drv::dialogs().size(), before);
}

TEST_F(Local, LinkBrowserShowsItsKindsStatisticsOrSaysItHasNone) {
    NtT_Link *wan = tk::add_link(m(), NtC_Link_Duplex, "wan", nullptr, nullptr, 0, nullptr,
                                 std::vector<tk::Point>{{0, 0}, {10, 0}});
    // Zeroed except for its type and never added to the network, the tap is enough to show that
    // the refusal rests on the link's kind.
    NtT_Link tap{}; // a bus tap: its kind has no statistics
    tap.type = NtC_Link_Tap;
    ASSERT_NE(wan, nullptr);
    size_t before = drv::dialogs().size();
    EXPECT_EQ(nt_local_link_collect_browser_create(&tap, &pb, "top.tap", 0), nullptr);
    EXPECT_EQ(drv::dialogs().size(), before);
    EXPECT_EQ(tk::last_message(), "This link has no statistics.");

    HuxT_Dbox *d = nt_local_link_collect_browser_create(wan, &pb, "wan", 0);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Choose Results: top.wan");
    EXPECT_EQ(state(d, "top/utilization"), nullptr); // under its link kind's group
    NtT_Collect_Node_State *st = state(d, "top/point-to-point/utilization");
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->source_kind, 3);
    EXPECT_STREQ(st->hier_name, "top.wan");
}

} // namespace
