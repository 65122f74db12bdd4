// The save pass of a local browser: probes made for newly ticked
// statistics and animations with their objects split from the
// hierarchical name, statistic animations added and removed, settings of
// kept probes brought up to date, and removals that take exactly the
// unticked statistics' probes.
#include <algorithm>
#include <cstring>

#include "collect_fixture.h"

namespace {

using namespace ct;

struct Save : Collect {
    HuxT_Dbox *d = nullptr;
    NtT_Site *site = nullptr;
    void open(const char *name = "router") {
        site = router("router", {{"load", "cpu"}, {"drops", "", 3}}, {{"delay"}});
        ASSERT_NE(site, nullptr);
        reopen(name);
    }
    void reopen(const char *name = "router") {
        d = nt_local_node_collect_browser_create(site, &pb, name, 0);
        ASSERT_NE(d, nullptr);
    }
    void ok() { ASSERT_TRUE(drv::press_button(d, "OK")); }
    /* The probes as "type stat @ subnet|node|module|submodule". */
    std::vector<std::string> probes() {
        return probe_lines({"subnet", "node", "module", "submodule"}, true);
    }
    static constexpr const char *kIp = "top/Module Statistics/ip";
};

TEST_F(Save, TickedStatisticsBecomeProbesOnTheirObjectsSplitFromTheName) {
    open("top.lan.router");
    ASSERT_TRUE(click(d, "top/Node Statistics/delay"));
    ASSERT_TRUE(click(d, std::string(kIp) + "/cpu/load"));
    ASSERT_TRUE(click(d, "top/Module Statistics/q.subqueue/queue size (packets)"));
    ASSERT_TRUE(click(d, "top/Animations/Node Animation"));
    pb.saved = 1;
    ok();
    EXPECT_EQ(drv::dialog("Choose Results: top.lan.router"), nullptr);
    EXPECT_EQ(pb.saved, 0);
    std::vector<std::string> got = probes();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{
                       "0 delay @ top.lan|router||",
                       "0 load @ top.lan|router|ip|",
                       "0 queue size (packets) @ top.lan|router|q|subqueue",
                       "2  @ top.lan|router||",
                   }))
        << ::testing::PrintToString(got);
}

TEST_F(Save, UntickingRemovesExactlyThatStatisticsProbeAndAnimationWhateverIsSelected) {
    PbT_Probe *load = node_probe("load", "cpu", "top", "router", "ip");
    PbT_Probe *anim = anim_probe(load);
    PbT_Probe *drops = node_probe("drops", "", "top", "router", "ip");
    PbT_Probe *elsewhere = node_probe("load", "cpu", "top", "other", "ip");
    ASSERT_NE(anim, nullptr);
    // The probe editor's selection holds probes the browser does not touch.
    drops->selected = 1;
    elsewhere->selected = 1;
    HuxT_Bbox r = {0, 0, 10, 10};
    load->dialog = Hux_Dbox_Create("load attributes", &r, 0, nullptr);
    open();
    ASSERT_EQ(icon(d, std::string(kIp) + "/cpu/load"), "anim_checkbox");
    ASSERT_TRUE(click(d, std::string(kIp) + "/cpu/load"));
    ok();
    ASSERT_EQ(pb.probes->count, 2);
    EXPECT_EQ(pb.probes->items[0], drops);
    EXPECT_EQ(pb.probes->items[1], elsewhere);
    EXPECT_EQ(drv::dialog("load attributes"), nullptr); // closed with its probe
}

TEST_F(Save, AnimationsAreAddedToKeptProbesAndInstancesAnimateAll) {
    PbT_Probe *drops = node_probe("drops", "", "top", "router", "ip");
    open();
    ASSERT_TRUE(click(d, std::string(kIp) + "/drops", true));
    ASSERT_TRUE(drv::choose_menu("Record Statistic Animation"));
    ok();
    ASSERT_EQ(pb.probes->count, 2);
    EXPECT_EQ(pb.probes->items[0], drops);
    auto *a = static_cast<PbT_Probe *>(pb.probes->items[1]);
    EXPECT_EQ(a->type, PbC_Probe_Statanim);
    EXPECT_EQ(text(a, "statistic").substr(text(a, "statistic").size() - 4), " [*]")
        << text(a, "statistic");

    // Back to plain collection: the animation goes, the probe stays.
    reopen();
    ASSERT_EQ(icon(d, std::string(kIp) + "/drops"), "anim_checkbox");
    ASSERT_TRUE(click(d, std::string(kIp) + "/drops", true));
    ASSERT_TRUE(drv::choose_menu("Don't Record Statistic Animation"));
    ok();
    ASSERT_EQ(pb.probes->count, 1);
    EXPECT_EQ(pb.probes->items[0], drops);
}

TEST_F(Save, KeptProbesTakeTheTreesDrawStyleAndCancelWritesNothing) {
    PbT_Probe *drops = node_probe("drops", "", "top", "router", "ip");
    open();
    ASSERT_TRUE(click(d, std::string(kIp) + "/drops", true));
    ASSERT_TRUE(drv::choose_menu("Change Draw Style"));
    ASSERT_TRUE(drv::choose_menu("bar"));
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(text(drops, "draw style"), "linear");

    reopen();
    ASSERT_TRUE(click(d, std::string(kIp) + "/drops", true));
    ASSERT_TRUE(drv::choose_menu("Change Draw Style"));
    ASSERT_TRUE(drv::choose_menu("bar"));
    ok();
    EXPECT_EQ(text(drops, "draw style"), "bar");
    EXPECT_EQ(pb.probes->count, 1);
}

TEST_F(Save, StatisticsCollectingAllValuesAreNamedBeforeTheSave) {
    site = router("router", {{"a"}, {"b"}, {"c"}, {"d"}});
    reopen();
    const std::string ip = std::string(kIp) + "/";
    for (const char *stat : {"a", "b", "c", "d"}) {
        ASSERT_TRUE(click(d, ip + stat));
        if (*stat != 'd') Yar_Text_Set(&state(d, ip + stat)->stat_dptr->capture_mode, "all values");
    }
    ASSERT_TRUE(drv::press_button(d, "OK"));
    HuxT_Dbox *w = drv::dialog("Low-Level Statistics Selected");
    ASSERT_NE(w, nullptr);
    auto *lines = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(drv::control(w, "low_lowel_question")));
    ASSERT_EQ(Kel_Textlist_Count(lines), 5);
    EXPECT_STREQ(Kel_Textlist_Line_Get(lines, 0),
                 "You have selected the following low-level statistics to be collected:");
    EXPECT_STREQ(Kel_Textlist_Line_Get(lines, 2), "\"a\", \"b\" and \"c\"");
    // No keeps the browser with its choices; the box turns the warning off.
    ASSERT_TRUE(drv::set_check(w, "don't_ask", true));
    ASSERT_TRUE(drv::press_button(w, "no"));
    EXPECT_EQ(drv::dialog("Low-Level Statistics Selected"), nullptr);
    ASSERT_NE(drv::dialog("Choose Results: top.router"), nullptr);
    EXPECT_EQ(pb.probes->count, 0);
    ASSERT_TRUE(drv::press_button(d, "OK")); // saves without asking now
    EXPECT_EQ(drv::dialog("Low-Level Statistics Selected"), nullptr);
    EXPECT_EQ(pb.probes->count, 4);
}

TEST_F(Save, YesOfTheWarningSavesAndClosingTheBrowserClosesTheWarning) {
    site = router("router", {{"a"}});
    for (bool yes : {true, false}) {
        reopen();
        const std::string a = std::string(kIp) + "/a";
        if (!state(d, a)->chosen) {
            ASSERT_TRUE(click(d, a));
        }
        Yar_Text_Set(&state(d, a)->stat_dptr->capture_mode, "all values");
        ASSERT_TRUE(drv::press_button(d, "OK"));
        ASSERT_NE(drv::dialog("Low-Level Statistics Selected"), nullptr) << yes;
        if (yes) {
            ASSERT_TRUE(drv::press_button(drv::dialog("Low-Level Statistics Selected"), "yes"));
            EXPECT_EQ(drv::dialog("Choose Results: top.router"), nullptr);
            EXPECT_EQ(pb.probes->count, 1);
        } else {
            Hux_Dbox_Destroy(d);
            EXPECT_EQ(drv::dialog("Low-Level Statistics Selected"), nullptr);
        }
    }
    EXPECT_EQ(ntl_collect_warn_advanced, 1);
}

TEST_F(Save, TheFirstProbeOfASaveStartsANewRowBelowTheProbesThere) {
    PbT_Probe *old = node_probe("delay", "", "top", "elsewhere");
    old->x = 94;
    old->y = 94;
    open();
    ASSERT_TRUE(click(d, std::string(kIp) + "/drops"));
    ASSERT_TRUE(click(d, std::string(kIp) + "/cpu/load"));
    ok();
    ASSERT_EQ(pb.probes->count, 3);
    std::vector<std::pair<int, int>> at;
    for (int i = 1; i < 3; i++) {
        auto *p = static_cast<PbT_Probe *>(pb.probes->items[i]);
        at.push_back({p->x, p->y});
    }
    // Along one row, 40 apart, the row 40 below the lowest probe.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{54, 134}, {94, 134}}));
    EXPECT_EQ(old->x, 94);
    EXPECT_EQ(old->y, 94);
}

/* The link statistics of one link or of every link: a save writes its
** probes on "channel [0]", and the next tree shows each chosen again. */
struct Link_Save : Collect {
    HuxT_Dbox *d = nullptr;
    NtT_Link *wan = nullptr;
    void SetUp() override {
        Collect::SetUp();
        wan = tk::add_link(m(), NtC_Link_Duplex, "wan", nullptr, nullptr, 0, nullptr,
                           std::vector<tk::Point>{{0, 0}, {10, 0}});
        ASSERT_NE(wan, nullptr);
    }
    void open_local() {
        d = nt_local_link_collect_browser_create(wan, &pb, "wan", 0);
        ASSERT_NE(d, nullptr);
    }
    void open_global() {
        d = nt_global_collect_browser_create(m(), &pb, 0);
        ASSERT_NE(d, nullptr);
    }
    void ok() { ASSERT_TRUE(drv::press_button(d, "OK")); }
    /* The probes as "stat @ subnet|link|channel|group". */
    std::vector<std::string> probes() { return probe_lines({"subnet", "link", "channel", "group"}); }
    static constexpr const char *kUtil = "top/point-to-point/utilization";
};

TEST_F(Link_Save, ALinksSavedProbeIsChosenAgainAndChoosingItAddsNoSecond) {
    open_local();
    ASSERT_TRUE(click(d, kUtil));
    ok();
    const std::vector<std::string> one = {"utilization @ top|wan|channel [0]|point-to-point"};
    ASSERT_EQ(probes(), one);
    open_local();
    EXPECT_EQ(icon(d, kUtil), "checkbox");
    EXPECT_EQ(state(d, kUtil)->chosen, 1);
    EXPECT_EQ(icon(d, "top/point-to-point"), "dot_checkbox");
    ok();
    EXPECT_EQ(probes(), one);
    // Unticked, its probe goes.
    open_local();
    ASSERT_TRUE(click(d, kUtil));
    ok();
    EXPECT_TRUE(probes().empty());
}

/* Which saved probes of the link a tree counts as its statistic's: the
** channel the trees write or none, the statistic's group or none (a probe
** written before the link statistics had groups, which the save then
** gives the group); not another channel or another group.  Ticking the
** statistic adds a probe only where none counted. */
TEST_F(Link_Save, ALinksTreeTakesProbesOnItsChannelAndGroupOrSavedWithoutThem) {
    const struct Case {
        const char *channel, *group; /* null: the probe has none */
        bool chosen;
        std::vector<std::string> after_ok;
    } cases[] = {
        {"channel [0]", "point-to-point", true, {"utilization @ top|wan|channel [0]|point-to-point"}},
        {nullptr, "point-to-point", true, {"utilization @ top|wan||point-to-point"}},
        {"", "point-to-point", true, {"utilization @ top|wan||point-to-point"}},
        {"channel [0]", nullptr, true, {"utilization @ top|wan|channel [0]|point-to-point"}},
        {nullptr, nullptr, true, {"utilization @ top|wan||point-to-point"}},
        {"channel [1]", "point-to-point", false,
         {"utilization @ top|wan|channel [1]|point-to-point",
          "utilization @ top|wan|channel [0]|point-to-point"}},
        {"channel [0]", "bus", false,
         {"utilization @ top|wan|channel [0]|bus",
          "utilization @ top|wan|channel [0]|point-to-point"}},
    };
    for (const Case &c : cases) {
        const std::string what = std::string(c.channel ? c.channel : "(none)") + " / " +
                                 (c.group ? c.group : "(none)");
        ASSERT_NE(link_probe("utilization", c.group, "top", "wan", c.channel), nullptr);
        open_local();
        EXPECT_EQ(state(d, kUtil)->chosen, c.chosen ? 1 : 0) << what;
        EXPECT_EQ(icon(d, kUtil), c.chosen ? "checkbox" : "blank_checkbox") << what;
        if (!c.chosen) {
            ASSERT_TRUE(click(d, kUtil));
        }
        ok();
        EXPECT_EQ(probes(), c.after_ok) << what;
        pb_model_free(&pb);
        ASSERT_EQ(pb_model_init(&pb), 1);
    }
}

/* On every link: the wildcard probe a save writes is chosen again and
** shows once; a wildcard probe saved without a group shows under its own
** name, not under a link kind's group (both kinds have throughput). */
TEST_F(Link_Save, EveryLinksProbesShowOnceAndChosenInTheGlobalTree) {
    tk::add_link(m(), NtC_Link_Bus, "lan", nullptr, nullptr, 0, nullptr,
                 std::vector<tk::Point>{{0, 20}, {10, 20}});
    const std::string all = "top/Link Statistics";
    open_global();
    ASSERT_TRUE(click(d, all + "/point-to-point/utilization"));
    ok();
    const std::vector<std::string> one = {"utilization @ *|*|channel [0]|point-to-point"};
    ASSERT_EQ(probes(), one);
    open_global();
    EXPECT_EQ(icon(d, all + "/point-to-point/utilization"), "checkbox");
    EXPECT_EQ(state(d, all + "/utilization"), nullptr); // not a second time, ungrouped
    ok();
    EXPECT_EQ(probes(), one);

    pb_model_free(&pb);
    ASSERT_EQ(pb_model_init(&pb), 1);
    link_probe("throughput (bits/sec)", nullptr, "*", "*", "channel [0]");
    open_global();
    /* The statistic's name holds a "/": its nodes are found by their texts. */
    auto throughput = [&](const char *group) {
        HuxT_Tree_Node *n = drv::tree_node(d, kTree, group ? all + "/" + group : all);
        n = n ? Hux_Tree_Node_Child_Find(n, "throughput (bits/sec)") : nullptr;
        HuxT_Icon *i = n ? Hux_Tree_Node_Open_Icon_Get(n) : nullptr;
        return std::string(i ? i->name : "");
    };
    EXPECT_EQ(throughput(nullptr), "checkbox");
    EXPECT_EQ(throughput("point-to-point"), "blank_checkbox");
    EXPECT_EQ(throughput("bus"), "blank_checkbox");
    ok();
    EXPECT_EQ(probes(), std::vector<std::string>{"throughput (bits/sec) @ *|*|channel [0]|"});
}

} // namespace
