// The statistics tree: group lists sharing group nodes, the clicks whose
// check-box icons propagate upwards, the statistic menu, and the load
// that ticks what the probe model already collects.
#include <cstring>

#include "collect_fixture.h"

namespace {

using namespace ct;

struct Tree : Collect {
    HuxT_Dbox *d = nullptr;
    /* The browser of top.router: the processor "ip" offers "load" and
    ** "busy" in group "cpu", "drops" ungrouped and "cpu" itself (an
    ** ungrouped statistic named as the group). */
    void open(const std::vector<Stat> &node_stats = {{"delay"}}) {
        NtT_Site *s = router("router", {{"load", "cpu"}, {"busy", "cpu"}, {"drops"}}, node_stats);
        ASSERT_NE(s, nullptr);
        d = nt_local_node_collect_browser_create(s, &pb, "router", 0);
        ASSERT_NE(d, nullptr);
    }
    static constexpr const char *kIp = "top/Module Statistics/ip";
    /* The texts of a node's children, in order. */
    static std::vector<std::string> texts(HuxT_Tree_Node *at) {
        std::vector<std::string> out;
        for (int i = 0; i < Hux_Tree_Node_Child_Count(at); i++)
            out.push_back(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(at, i)));
        return out;
    }
    static std::string ip(const std::string &rest) { return std::string(kIp) + "/" + rest; }
};

TEST_F(Tree, StatisticsOfOneGroupShareOneGroupNodeAndAStatisticNamedAsTheGroupTakesThem) {
    struct Case {
        const char *what;
        std::vector<Stat> stats;
        int group_type;                    // of the first child named "cpu"
        std::vector<std::string> children; // of "ip"
    } cases[] = {
        {"group first", {{"load", "cpu"}, {"cpu"}, {"busy", "cpu"}, {"drops"}}, NTC_COLLECT_GROUP,
         {"cpu", "cpu", "drops"}},
        {"statistic first", {{"cpu"}, {"load", "cpu"}, {"busy", "cpu"}, {"drops"}},
         NTC_COLLECT_STAT, {"cpu", "drops"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        std::string node = "router" + std::to_string(n++);
        NtT_Site *s = router(node.c_str(), c.stats);
        d = nt_local_node_collect_browser_create(s, &pb, node.c_str(), 0);
        ASSERT_NE(d, nullptr) << c.what;
        HuxT_Tree_Node *ipn = drv::tree_node(d, kTree, kIp);
        EXPECT_EQ(texts(ipn), c.children) << c.what;
        // Both statistics of group "cpu" sit under the first child named "cpu".
        HuxT_Tree_Node *cpu = Hux_Tree_Node_Child_Get(ipn, 0);
        EXPECT_EQ(static_cast<NtT_Collect_Node_State *>(Hux_Tree_Node_State_Get(cpu))->node_type,
                  c.group_type)
            << c.what;
        EXPECT_NE(Hux_Tree_Node_Child_Find(cpu, "load"), nullptr) << c.what;
        EXPECT_NE(Hux_Tree_Node_Child_Find(cpu, "busy"), nullptr) << c.what;
        Hux_Dbox_Destroy(d);
    }
}

/* Children stand in the order of their texts, whatever the case, and
** texts equal but for case as the statistics came; a group's statistics
** alike.  A group named as a statistic but for case is a group of its
** own. */
TEST_F(Tree, ChildrenStandInTextOrderWhateverTheCase) {
    struct Case {
        const char *what;
        std::vector<Stat> stats;
        std::vector<std::string> children;  // of "ip"
        std::vector<std::string> in_group;  // of its child "g", when it has one
    } cases[] = {
        {"case apart", {{"b"}, {"A"}, {"a"}, {"B"}}, {"A", "a", "b", "B"}, {}},
        {"a group named but for case", {{"Delay"}, {"delay"}, {"g"}, {"load", "G"}},
         {"Delay", "delay", "g", "G"}, {}},
        {"a group's statistics", {{"z", "g"}, {"Y", "g"}, {"x"}, {"y", "g"}, {"W", "g"}},
         {"g", "x"}, {"W", "Y", "y", "z"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        std::string node = "sorted" + std::to_string(n++);
        NtT_Site *s = router(node.c_str(), c.stats);
        d = nt_local_node_collect_browser_create(s, &pb, node.c_str(), 0);
        ASSERT_NE(d, nullptr) << c.what;
        HuxT_Tree_Node *ipn = drv::tree_node(d, kTree, kIp);
        EXPECT_EQ(texts(ipn), c.children) << c.what;
        if (!c.in_group.empty()) {
            EXPECT_EQ(texts(Hux_Tree_Node_Child_Find(ipn, "g")), c.in_group) << c.what;
        }
        Hux_Dbox_Destroy(d);
    }
}

TEST_F(Tree, ClicksToggleAndTheDotsClearOnlyWhereNoChildRemainsChosen) {
    open();
    // Each step: the node clicked, then the icons expected of the nodes.
    struct Step {
        std::string click;
        std::vector<std::pair<std::string, std::string>> icons;
    } steps[] = {
        {ip("cpu/load"),
         {{ip("cpu/load"), "checkbox"}, {ip("cpu"), "dot_checkbox"}, {kIp, "dot_checkbox"},
          {"top/Module Statistics", "dot_checkbox"}, {"top", "dot_checkbox"}}},
        {ip("drops"), {{ip("drops"), "checkbox"}, {kIp, "dot_checkbox"}}},
        {ip("cpu/load"),
         {{ip("cpu/load"), "blank_checkbox"}, {ip("cpu"), "blank_checkbox"},
          {kIp, "dot_checkbox"}, {"top", "dot_checkbox"}}},
        {"top/Node Statistics/delay", {{"top/Node Statistics", "dot_checkbox"}}},
        {ip("drops"),
         {{ip("drops"), "blank_checkbox"}, {kIp, "blank_checkbox"},
          {"top/Module Statistics", "blank_checkbox"}, {"top", "dot_checkbox"}}},
        {"top/Node Statistics/delay",
         {{"top/Node Statistics", "blank_checkbox"}, {"top", "blank_checkbox"}}},
    };
    for (const Step &st : steps) {
        ASSERT_TRUE(click(d, st.click)) << st.click;
        for (const auto &[path, want] : st.icons) EXPECT_EQ(icon(d, path), want) << st.click << ": " << path;
    }
    EXPECT_EQ(state(d, ip("cpu"))->chosen, 0);
    // Clicks on roots do nothing; on headings nothing either (no state).
    ASSERT_TRUE(click(d, kIp));
    ASSERT_TRUE(click(d, "top/Animations"));
    EXPECT_EQ(icon(d, kIp), "blank_checkbox");
    EXPECT_EQ(icon(d, "top/Animations"), "blank_checkbox");
}

TEST_F(Tree, GroupClickChoosesAllItsStatisticsAndTheNextClearsThem) {
    open();
    ASSERT_TRUE(click(d, ip("cpu/busy")));
    state(d, ip("cpu/busy"))->chosen = 2; // chosen with statistic animation
    ASSERT_TRUE(click(d, ip("cpu")));     // the group counts as chosen: it clears
    EXPECT_EQ(state(d, ip("cpu"))->chosen, 0);
    EXPECT_EQ(state(d, ip("cpu/busy"))->chosen, 0);
    ASSERT_TRUE(click(d, ip("cpu")));
    for (const char *stat : {"cpu/load", "cpu/busy"}) {
        EXPECT_EQ(state(d, ip(stat))->chosen, 1) << stat;
        EXPECT_EQ(icon(d, ip(stat)), "checkbox") << stat;
    }
    EXPECT_EQ(icon(d, ip("cpu")), "dot_checkbox");
    EXPECT_EQ(icon(d, kIp), "dot_checkbox");
    ASSERT_TRUE(click(d, ip("cpu")));
    EXPECT_EQ(icon(d, ip("cpu/load")), "blank_checkbox");
    EXPECT_EQ(icon(d, kIp), "blank_checkbox");
}

TEST_F(Tree, AnimationMenuEntriesDependOnTheChoiceTheSourceAndOpenReportBrowsers) {
    open();
    const std::vector<std::string> rest = {"Change Collection Mode", "Statistic Description",
                                           "Change Draw Style"};
    auto entries_of = [&](const std::string &path) {
        drv::close_menu();
        EXPECT_TRUE(click(d, path, true));
        return drv::menu_entries();
    };
    std::vector<std::string> want = {"Record Statistic Animation"};
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(entries_of(ip("drops")), want);

    // Recording the animation of an unchosen statistic chooses it and its groups.
    ASSERT_TRUE(drv::choose_menu("Record Statistic Animation"));
    EXPECT_EQ(state(d, ip("cpu/load"))->chosen, 0);
    EXPECT_EQ(state(d, ip("drops"))->chosen, 2);
    EXPECT_EQ(icon(d, ip("drops")), "anim_checkbox");
    EXPECT_EQ(icon(d, kIp), "dot_checkbox");
    want[0] = "Don't Record Statistic Animation";
    EXPECT_EQ(entries_of(ip("drops")), want);
    ASSERT_TRUE(drv::choose_menu("Don't Record Statistic Animation"));
    EXPECT_EQ(state(d, ip("drops"))->chosen, 1);
    EXPECT_EQ(icon(d, ip("drops")), "checkbox");

    // No menu on anything but a statistic.
    drv::close_menu();
    size_t before = drv::dialogs().size();
    ASSERT_TRUE(click(d, ip("cpu"), true));
    ASSERT_TRUE(click(d, "top/Animations/Node Animation", true));
    EXPECT_EQ(drv::dialogs().size(), before);

    // While a report browser is open no statistic offers animation.
    NtL_Chooser_Type = 1;
    EXPECT_EQ(entries_of(ip("drops")), rest);
    drv::close_menu();
}

TEST_F(Tree, DrawStyleAndDescriptionActOnTheStatisticAndNothingAfterTheBrowserCloses) {
    open();
    ASSERT_TRUE(click(d, ip("drops"), true));
    ASSERT_TRUE(drv::choose_menu("Statistic Description"));
    HuxT_Dbox *pad = drv::dialog("Statistic Description: drops");
    ASSERT_NE(pad, nullptr);

    ASSERT_TRUE(click(d, ip("drops"), true));
    ASSERT_TRUE(drv::choose_menu("Change Draw Style"));
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"linear", "discrete", "sample-hold",
                                                             "bar", "square-wave", "bar chart"}));
    ASSERT_TRUE(drv::choose_menu("bar chart"));
    EXPECT_STREQ(state(d, ip("drops"))->stat_dptr->draw_style, "bar chart");
    EXPECT_EQ(Hux_State_Ptr(), nullptr); // the interaction state went with the menu

    // A draw style menu left open while its browser closes changes nothing.
    ASSERT_TRUE(click(d, ip("drops"), true));
    ASSERT_TRUE(drv::choose_menu("Change Draw Style"));
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_TRUE(drv::choose_menu("linear")); // reaches no freed node (the sanitizer watches)
    EXPECT_EQ(Hux_State_Ptr(), nullptr);
}

TEST_F(Tree, LoadTicksCollectedStatisticsWithTheirAnimationsAndSettings) {
    PbT_Probe *load = node_probe("load", "cpu", "top", "router", "ip");
    obj_attr_set_str(load->object, "capture mode", 0, "bucket/100/sum");
    obj_attr_set_str(load->object, "draw style", 0, "discrete");
    ASSERT_NE(anim_probe(load), nullptr);
    node_probe("drops", "", "top", "router", "ip");
    node_probe("busy", "cpu", "top", "other", "ip"); // another node's: not ticked here
    node_probe("delay", "", "top", "router");
    open();

    struct Case {
        std::string path;
        int chosen;
        std::string icon;
    } cases[] = {
        {ip("cpu/load"), 2, "anim_checkbox"}, {ip("drops"), 1, "checkbox"},
        {ip("cpu/busy"), 0, "blank_checkbox"}, {ip("cpu"), 0, "dot_checkbox"},
        {"top/Node Statistics/delay", 1, "checkbox"}, {"top", 0, "dot_checkbox"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(icon(d, c.path), c.icon) << c.path;
        if (NtT_Collect_Node_State *st = state(d, c.path); st && st->node_type == NTC_COLLECT_STAT) {
            EXPECT_EQ(st->chosen, c.chosen) << c.path;
        }
    }
    NtT_Collect_Node_State *ls = state(d, ip("cpu/load"));
    EXPECT_EQ(ls->probe_found, 1);
    EXPECT_EQ(ls->anim_found, 1);
    EXPECT_STREQ(ls->stat_dptr->capture_mode, "bucket/100/sum");
    EXPECT_STREQ(ls->stat_dptr->draw_style, "discrete");
    EXPECT_EQ(state(d, ip("drops"))->anim_found, 0);
}

TEST_F(Tree, AnimationNodesAreTickedFromAutoAnimationProbes) {
    PbT_Probe *a = pb_objbase_probe_auto_anim_create(&pb, "top", "router", "ip", 0, 0, 50, 50);
    ASSERT_NE(a, nullptr);
    pb_objbase_probe_add(pb.probes, a, 1);
    open();
    EXPECT_EQ(icon(d, "top/Animations/Process Animations/ip"), "checkbox");
    EXPECT_EQ(icon(d, "top/Animations/Process Animations/q"), "blank_checkbox");
    EXPECT_EQ(icon(d, "top/Animations/Node Animation"), "blank_checkbox");
    EXPECT_EQ(icon(d, "top/Animations"), "dot_checkbox");
    ASSERT_TRUE(click(d, "top/Animations/Process Animations/ip")); // toggles like a statistic
    EXPECT_EQ(icon(d, "top/Animations"), "blank_checkbox");
}

TEST_F(Tree, ResizeKeepsTheButtonsUnderTheTree) {
    open();
    HuxT_Dbox_Proc resize = Hux_Dbox_Action_Get(d, 7);
    ASSERT_NE(resize, nullptr);
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(d, &w, &h); // the extent the resize is computed from
    resize(d, nullptr);
    HuxT_Bbox t, ok;
    Hux_Ctl_Bounds_Get(drv::control(d, kTree), &t);
    Hux_Ctl_Bounds_Get(drv::control(d, "OK"), &ok);
    EXPECT_EQ(t.x2, w - 10);
    EXPECT_EQ(t.y2, h - 68);
    EXPECT_EQ(ok.x1, w - 90);
    EXPECT_EQ(ok.y1, h - 58);
}

} // namespace

/* Long object names.  A probe whose object's name is longer than an
** attribute text (a long subnet path) is ticked in its object's tree like
** any other: the load reads the whole name.  A browser's title holds a
** hierarchical name whole, up to the 1,023 bytes one can have, and a
** longer text cut to the title's size, as every caller cuts it. */
TEST_F(Tree, LongObjectNamesAreTickedAndTitledWhole) {
    const std::string subnet = "top." + std::string(506, 's'); /* an attribute text's most */
    ASSERT_GT(subnet.size() + std::strlen(".router"), size_t(OBJC_TEXT_SIZE));
    node_probe("delay", "", subnet.c_str(), "router");
    NtT_Site *s = router("router", {{"load", "cpu"}}, {{"delay"}});
    ASSERT_NE(s, nullptr);
    d = nt_local_node_collect_browser_create(s, &pb, (subnet + ".router").c_str(), 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(icon(d, "top/Node Statistics/delay"), "checkbox");
    Hux_Dbox_Destroy(d);

    const std::string head = "Choose Results: ";
    const struct {
        size_t length;
        size_t title_length;
    } cases[] = {{1023, head.size() + 1023}, {1024, NTC_COLLECT_TITLE_SIZE - 1},
                 {4000, NTC_COLLECT_TITLE_SIZE - 1}};
    for (const auto &c : cases) {
        const std::string name = "top." + std::string(c.length - 4, 'n');
        d = nt_local_node_collect_browser_create(s, &pb, name.c_str(), 0);
        ASSERT_NE(d, nullptr) << c.length;
        const std::string title = Hux_Dbox_Title_Get(d);
        EXPECT_EQ(title.size(), c.title_length) << c.length;
        EXPECT_EQ(title, (head + name).substr(0, c.title_length)) << c.length;
        char again[NTC_COLLECT_TITLE_SIZE];
        nt_collect_broswer_name_set(name.c_str(), again);
        EXPECT_EQ(title, again) << c.length;
        Hux_Dbox_Destroy(d);
    }
}
