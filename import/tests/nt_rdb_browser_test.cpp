/*
** Tests of the question and answer browser: opening it once per scenario
** and refusing a missing or unreadable database, the tree and its colours
** under each filter, the advanced options moving the buttons, the
** selection for the group assignment, the single inspector, OK writing
** the database (or keeping the browser when it cannot) and offering the
** import, and the conversion of the scenario's submap path.
*/
#include <sys/stat.h>

#include "nt_rdb_fixture.h"

namespace rdb {
PjT_Project *g_project = nullptr;
PjT_Scenario *g_scenario = nullptr;
} // namespace rdb

/* The project editor's getters, which the browser finds by name. */
extern "C" PjT_Project *pj_tool_global_project_get(void) { return rdb::g_project; }
extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) { return rdb::g_scenario; }

namespace rdb {
namespace {

using Browser = Fixture;

/* The root's node and everything under it, opened as the user opens them. */
std::string opened(HuxT_Dbox *d, const std::vector<std::string> &paths) {
    for (const std::string &p : paths) drv::tree_node(d, "tree", p);
    return drv::tree_text(d, "tree");
}

TEST_F(Browser, OpensOncePerScenarioAndOnlyOnADatabaseThatReads) {
    /* No database: the message alone, the flag clear. */
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Q/A database does not exist |  | "}));
    EXPECT_EQ(pj_scenario_response_db_is_open(first), 0);
    EXPECT_EQ(drv::dialog("Question/Answer Browser"), nullptr);
    /* A file that is not a database. */
    put(JORC_QA_FILE_KIND, "campus", "not a database\n");
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(messages().back(), "Q/A database could not be read |  | ");
    EXPECT_EQ(pj_scenario_response_db_is_open(first), 0);

    database();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(pj_scenario_response_db_is_open(first), 1);
    EXPECT_EQ(open(), nullptr); /* a second request does nothing */
    EXPECT_EQ(drv::dialogs().size(), 1u);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "import_topology");

    /* Another scenario has a browser of its own; the first one's going
    ** clears its own scenario's flag, whichever is current. */
    g_scenario = second;
    HuxT_Dbox *other = open();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(pj_scenario_response_db_is_open(first), 0);
    EXPECT_EQ(pj_scenario_response_db_is_open(second), 1);
    g_scenario = first;
    EXPECT_NE(open(), nullptr);
}

TEST_F(Browser, TheTreeShowsWhatTheFilterPassesColouredByWhatNeedsAttention) {
    database();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    /* "Needs Attention" first: the questions and the elements above them. */
    EXPECT_EQ(opened(d, {"top/lan/r1"}),
              "top [subnet_yellow] -\n"
              "  lan [subnet_yellow] -\n"
              "    r1 [node_red] -\n"
              "      p0 [port_red]\n");
    ASSERT_TRUE(drv::choose_popup(d, "filter", "All"));
    EXPECT_EQ(opened(d, {"top/lan/r1"}),
              "top [subnet_yellow] -\n"
              "  empty [subnet_green]\n"
              "  l1 [link_green]\n"
              "  lan [subnet_yellow] -\n"
              "    h1 [node_green]\n"
              "    r1 [node_red] -\n"
              "      p0 [port_red]\n"
              "      p1 [port_green]\n"
              "      p2 [port_green]\n");
    /* Required: the questions; the user's answers are none yet. */
    ASSERT_TRUE(drv::choose_popup(d, "filter", "Required"));
    EXPECT_EQ(opened(d, {"top/lan/r1"}),
              "top [subnet_yellow] -\n"
              "  lan [subnet_yellow] -\n"
              "    r1 [node_red] -\n"
              "      p0 [port_red]\n");
    /* No element passes: the root alone, green. */
    ASSERT_TRUE(drv::choose_popup(d, "filter", "User-specified"));
    EXPECT_EQ(tree(d), "top [subnet_green] -\n");
}

TEST_F(Browser, AHiddenQuestionColoursNothingAndNoQuestionLeavesTheRootGreen) {
    database([](Jor_Response_Tree &t) {
        Jor_Response_Tree_Node *top = t.root_make("top");
        Jor_Response_Tree_Node *s = top->add_child("s", JorC_Type_Subnet, nullptr);
        s->add_child("n", JorC_Type_Node, nullptr)->get_entry()->add_pair(pair("x", "1", JorC_No, JorC_Yes));
    });
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(tree(d), "top [subnet_green] -\n");
    ASSERT_TRUE(drv::choose_popup(d, "filter", "User-specified"));
    EXPECT_EQ(opened(d, {"top/s"}), "top [subnet_green] -\n  s [subnet_green] -\n    n [node_green]\n");
}

TEST_F(Browser, AdvancedOptionsMoveTheButtonsAndFilterAsTheNamedFiltersDo) {
    database();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    const std::string attention = opened(d, {"top/lan/r1"});
    HuxT_Bbox dialog_hidden{};
    Hux_Dbox_Bounds_Get(d, &dialog_hidden);
    const struct {
        const char *ctl;
        HuxT_Bbox hidden, shown;
    } places[] = {
        {"ok", {410, 415, 490, 440}, {410, 485, 490, 510}},
        {"cancel", {320, 415, 400, 440}, {320, 485, 400, 510}},
        {"group", {190, 415, 290, 440}, {190, 485, 290, 510}},
        {"changed", {5380, 415, 5490, 440}, {380, 415, 490, 440}},
        {"needs_response_text", {5190, 450, 5370, 475}, {190, 450, 370, 475}},
    };
    auto at = [&](bool shown) {
        for (const auto &p : places) {
            SCOPED_TRACE(p.ctl);
            HuxT_Bbox b = bounds(d, p.ctl), w = shown ? p.shown : p.hidden;
            EXPECT_EQ(std::vector<int>({b.x1, b.y1, b.x2, b.y2}), std::vector<int>({w.x1, w.y1, w.x2, w.y2}));
        }
    };
    at(false);
    ASSERT_TRUE(drv::choose_popup(d, "filter", "Advanced"));
    at(true);
    HuxT_Bbox dialog_shown{};
    Hux_Dbox_Bounds_Get(d, &dialog_shown);
    EXPECT_EQ(dialog_shown.y2 - dialog_hidden.y2, 70);
    /* User answers no, questions yes: what "Needs Attention" shows. */
    ASSERT_TRUE(drv::choose_popup(d, "changed", "No"));
    ASSERT_TRUE(drv::choose_popup(d, "needs_response", "Yes"));
    EXPECT_EQ(opened(d, {"top/lan/r1"}), attention);
    ASSERT_TRUE(drv::choose_popup(d, "filter", "All"));
    at(false);
    ASSERT_TRUE(drv::choose_popup(d, "filter", "All")); /* already hidden: nothing moves */
    at(false);
}

TEST_F(Browser, ASubnetSelectsAllBelowItAndGroupAssignFollowsTheSelection) {
    database();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    NtT_RDb_Edit_State *st = nt_rdb_browser_state(d);
    ASSERT_TRUE(drv::choose_popup(d, "filter", "All"));
    EXPECT_FALSE(enabled(d, "group"));
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan/r1"));
    EXPECT_EQ(st->selection->count, 4); /* r1 and its three ports */
    EXPECT_TRUE(enabled(d, "group"));
    const std::string shown = opened(d, {"top/lan/r1"});
    for (const char *line : {"    r1 [node_red_check] -\n", "      p0 [port_red_check]\n", "      p2 [port_green_check]\n",
                             "    h1 [node_green]\n"})
        EXPECT_NE(shown.find(line), std::string::npos) << line;
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan"));
    EXPECT_EQ(st->selection->count, 6); /* lan, h1 added; r1's nodes once each */
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan"));
    EXPECT_EQ(st->selection->count, 0);
    EXPECT_FALSE(enabled(d, "group"));
    EXPECT_EQ(tree(d).find("_check"), std::string::npos);
    /* A reapplied filter empties the selection: its nodes are gone. */
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan/h1"));
    EXPECT_EQ(st->selection->count, 1);
    ASSERT_TRUE(drv::press_button(d, "apply"));
    EXPECT_EQ(st->selection->count, 0);
    EXPECT_FALSE(enabled(d, "group"));
}

TEST_F(Browser, AFilterHidingTheSelectedElementSelectsTheDeepestShownOneOfItsPath) {
    database();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::choose_popup(d, "filter", "All"));
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan/r1/p1"));
    ASSERT_TRUE(drv::choose_popup(d, "filter", "Needs Attention"));
    HuxT_Tree_Node *sel = Hux_Ctl_Tree_Selected_Node_Get(nt_rdb_browser_tree(d));
    ASSERT_NE(sel, nullptr);
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(sel), "r1");
    /* Its ancestors opened on the way. */
    EXPECT_EQ(Hux_Tree_Node_Open_Status_Get(Hux_Tree_Node_Parent_Get(sel)), 0);
    /* Shown again: the element itself. */
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan/r1/p0"));
    ASSERT_TRUE(drv::choose_popup(d, "filter", "All"));
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(Hux_Ctl_Tree_Selected_Node_Get(nt_rdb_browser_tree(d))), "p0");
}

TEST_F(Browser, TwoRightClicksLeaveOneInspectorOnTheSecondElement) {
    database();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan/r1", true));
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan/r1/p0", true));
    int inspectors = 0;
    for (HuxT_Dbox *x : drv::dialogs()) inspectors += std::string(Hux_Dbox_Title_Get(x)) == "Response Characteristics";
    EXPECT_EQ(inspectors, 1);
    HuxT_Dbox *insp = drv::dialog("Response Characteristics");
    EXPECT_EQ(nt_rdb_browser_state(d)->inspector, insp);
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(insp, "model")), std::string("Port:"));
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(insp, "model_name")), std::string("p0"));
    /* The inspector goes with its browser. */
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(drv::dialog("Response Characteristics"), nullptr);
}

TEST_F(Browser, OkWritesTheDatabaseAndOffersTheImportOfItsPlatform) {
    database();
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        HuxT_Dbox *d = open();
        ASSERT_NE(d, nullptr);
        /* An answer given through the group assignment. */
        ASSERT_TRUE(drv::choose_popup(d, "filter", "All"));
        ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan/r1/p0"));
        nt_rdb_charact_set(nt_rdb_browser_state(d)->selection, "interface type", "FDDI", 1, -1, -1);
        drv::answer_confirm(yes);
        ASSERT_TRUE(drv::press_button(d, "ok"));
        EXPECT_EQ(drv::dialog("Question/Answer Browser"), nullptr);
        /* Yes starts the first platform's import, which asks before it
        ** overwrites the network. */
        ASSERT_EQ(drv::questions().size(), yes ? 2u : 1u);
        EXPECT_EQ(drv::questions()[0].text,
                  "Your changes will take effect during the next import. Do you wish to import now?");
        if (yes) {
            EXPECT_EQ(drv::questions()[1].text, "Overwrite current network model?");
        }
        auto disk = on_disk();
        Jor_Response_Tree_Pair *p = element(disk.get(), {"lan", "r1", "p0"})->get_entry()->get_pair("interface type");
        EXPECT_STREQ(p->get_value(), "FDDI");
        EXPECT_EQ(p->get_intend(), JorC_Yes);
        EXPECT_EQ(pj_scenario_response_db_is_open(first), 0);
        drv::reset();
    }
    /* The second platform's browser starts the second platform's import,
    ** which this run refuses: the first one ran. */
    HuxT_Dbox *d = nt_response_db_edit_core(1);
    ASSERT_NE(d, nullptr);
    drv::answer_confirm(true);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    ASSERT_EQ(drv::questions().size(), 1u) << "no question of overwriting";
    ASSERT_FALSE(drv::error_prints().empty());
    EXPECT_EQ(drv::error_prints().back().program, "Pelso NetView Import");
    EXPECT_EQ(drv::error_prints().back().text,
              "Unable to perform NetView import after starting Varlume import | Please restart "
              "this application to perform NetView import");
}

TEST_F(Browser, AnOkThatCannotWriteKeepsTheBrowserAndItsEditsAndAsksNothing) {
    database();
    const std::string before = text(JORC_QA_FILE_KIND, "campus");
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::click_tree_node(d, "tree", "top/lan/r1/p0"));
    nt_rdb_charact_set(nt_rdb_browser_state(d)->selection, "interface type", "FDDI", 1, -1, -1);
    ASSERT_EQ(chmod(path(JORC_QA_FILE_KIND, "campus").c_str(), 0444), 0);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    chmod(path(JORC_QA_FILE_KIND, "campus").c_str(), 0644);
    EXPECT_EQ(drv::dialog("Question/Answer Browser"), d);
    EXPECT_EQ(messages().back(), "Q/A database could not be written.");
    EXPECT_TRUE(drv::questions().empty());
    EXPECT_EQ(text(JORC_QA_FILE_KIND, "campus"), before);
    EXPECT_EQ(pj_scenario_response_db_is_open(first), 1);
    /* The edit is still there, and the next OK writes it. */
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    auto disk = on_disk();
    EXPECT_STREQ(element(disk.get(), {"lan", "r1", "p0"})->get_entry()->get_pair("interface type")->get_value(), "FDDI");
}

TEST_F(Browser, TheDictionaryTakesTheDatabasesTextsButNoNumber) {
    database();
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    Jor_Dict *dict = nt_rdb_browser_state(d)->dictionary;
    KelT_Textlist *types = dict->get_values_as_textlist("interface type");
    EXPECT_EQ(tk::lines(types), (std::vector<std::string>{"Ethernet"}));
    Kel_Textlist_Destroy(types);
    EXPECT_EQ(dict->get_values_as_textlist("speed"), nullptr); /* "100" */
    KelT_Textlist *machines = dict->get_values_as_textlist("machine type");
    EXPECT_EQ(tk::lines(machines), (std::vector<std::string>{"host"}));
    Kel_Textlist_Destroy(machines);
}

TEST_F(Browser, TheTreeStartsAtTheSubnetOfTheScenariosLastImport) {
    database();
    ASSERT_EQ(Nt_Import_State_Subnet_Set(pj_scenario_import_state_get(first), "Root\x01lan"), 1);
    HuxT_Dbox *d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(nt_rdb_browser_state(d)->root->get_name(), "lan");
    EXPECT_EQ(opened(d, {"lan/r1"}), "lan [subnet_yellow] -\n  r1 [node_red] -\n    p0 [port_red]\n");
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    /* A submap the database does not hold yet: an empty subnet of that name. */
    ASSERT_EQ(Nt_Import_State_Subnet_Set(pj_scenario_import_state_get(first), "Root\x01new.one"), 1);
    d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(tree(d), "new_one [subnet_green]\n");
}

TEST(SubmapPath, TheRootsNameAndItsSeparatorGoTheRestBecomesDotted) {
    const struct {
        std::string submap, full, parent;
    } cases[] = {
        {"Root\x01IP.Net\x01Seg 1", "IP_Net.Seg 1", "IP_Net"},
        {"Root\x01IP.Net", "IP_Net", ""},
        {"Root", "", ""},         /* the root alone */
        {"", "", ""},             /* nothing saved */
        {"R\x01" "a\x01" "b\x01" "c", "a.b.c", "a.b"}, /* a root of any length */
        {"Root\x01", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.submap);
        char full[64], parent[64];
        nt_import_submap_path_convert(c.submap.c_str(), full, parent, sizeof full);
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(parent, c.parent);
    }
    char small[4];
    nt_import_submap_path_convert("Root\x01" "abcdef", small, nullptr, sizeof small);
    EXPECT_STREQ(small, "abc");
    const int levels[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto &l : levels) {
        int a = 9, b = 9;
        nt_import_convert_aggregation(l[0], &a, &b);
        EXPECT_EQ(a, l[1]);
        EXPECT_EQ(b, l[1]);
    }
    nt_import_convert_aggregation(1, nullptr, nullptr);
}

} // namespace
} // namespace rdb
