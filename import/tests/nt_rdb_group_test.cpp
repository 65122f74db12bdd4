/*
** Tests of the group assignment "Group Characteristic Assignment" and the
** model chooser "Set Model": the characteristics offered for a selection,
** the model rows and where the buttons stand, what OK assigns (and what it
** leaves), and the chooser's lists.
*/
#include "nt_rdb_fixture.h"

namespace rdb {
namespace {

class Group : public Fixture {
protected:
    HuxT_Dbox *browser = nullptr;
    void SetUp() override {
        Fixture::SetUp();
        browser = open_all();
    }
    HuxT_Dbox *assign(const std::vector<std::string> &paths) {
        for (const std::string &p : paths) EXPECT_TRUE(drv::click_tree_node(browser, "tree", p));
        EXPECT_TRUE(drv::press_button(browser, "group"));
        return drv::dialog("Group Characteristic Assignment");
    }
    static std::vector<std::string> offered(HuxT_Dbox *g) {
        std::vector<std::string> out;
        HuxT_Control *t = Hux_Dbox_Ctl_Get(g, "charact_table");
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(t); r++) out.push_back(drv::cell_text(g, "charact_table", r, 0));
        return out;
    }
    Jor_Response_Tree_Value_Entry *entry(const std::vector<std::string> &path) {
        return element(nt_rdb_browser_state(browser)->subtree->get_tree(), path)->get_entry();
    }
    static int top(HuxT_Dbox *g, const char *ctl) { return bounds(g, ctl).y1; }
};

TEST_F(Group, ANodeAndItsPortsOfferTheirCharacteristicsOnceAndAModelRow) {
    HuxT_Dbox *g = assign({"top/lan/r1"});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(offered(g), (std::vector<std::string>{"machine type", "location", "interface type", "speed"}));
    EXPECT_EQ(drv::cell_text(g, "charact_table", -1, 1), "Value");
    /* The node model row, no link model row; the buttons after it. */
    EXPECT_NE(Hux_Dbox_Ctl_Get(g, "b_node_override"), nullptr);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(g, "b_link_override"), nullptr);
    EXPECT_FALSE(enabled(g, "b_node_override"));
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(g, "node_override_label")), std::string("Override node model:  NONE"));
    EXPECT_EQ(top(g, "b_node_override"), 205);
    EXPECT_EQ(top(g, "ok"), 240);
    EXPECT_EQ(top(g, "cancel"), 240);
    ASSERT_TRUE(drv::press_button(g, "cancel"));
    /* Both models: the link row at 240, the buttons at 275. */
    ASSERT_TRUE(drv::click_tree_node(browser, "tree", "top/lan/r1")); /* r1 and its ports deselected */
    g = assign({"top/lan/h1", "top/l1"});
    EXPECT_EQ(top(g, "b_node_override"), 205);
    EXPECT_EQ(top(g, "b_link_override"), 240);
    EXPECT_EQ(top(g, "ok"), 275);
    EXPECT_EQ(top(g, "cancel"), 275);
    EXPECT_EQ(offered(g), (std::vector<std::string>{"machine type", "layout"}));
}

TEST_F(Group, OkAssignsWhatWasTypedAsTheUsersAnswersFromTheLastRowUp) {
    HuxT_Dbox *g = assign({"top/lan/r1"});
    ASSERT_NE(g, nullptr);
    /* location typed, speed typed and cleared, a number for machine type. */
    ASSERT_EQ(value(g, 1, "annex"), 1);
    ASSERT_EQ(value(g, 3, "1000"), 1);
    ASSERT_EQ(value(g, 3, ""), 1);
    ASSERT_EQ(value(g, 0, "7200"), 1);
    /* The model row's box unchecked: no model is written. */
    ASSERT_TRUE(drv::set_check(g, "c_node_override", true));
    EXPECT_TRUE(enabled(g, "b_node_override"));
    ASSERT_TRUE(drv::set_check(g, "c_node_override", false));
    ASSERT_TRUE(drv::press_button(g, "ok"));
    EXPECT_EQ(drv::dialog("Group Characteristic Assignment"), nullptr);
    Jor_Response_Tree_Value_Entry *r1 = entry({"lan", "r1"});
    EXPECT_STREQ(r1->get_pair("location")->get_value(), "annex");
    EXPECT_EQ(r1->get_pair("location")->get_intend(), JorC_Yes);
    EXPECT_STREQ(r1->get_pair("machine type")->get_value(), "7200");
    EXPECT_STREQ(entry({"lan", "r1", "p2"})->get_pair("speed")->get_value(), "100");
    EXPECT_STREQ(r1->get_pair("node model")->get_value(), "");
    EXPECT_EQ(r1->get_pair("node model")->get_intend(), JorC_No);
    /* Texts enter the dictionary, numbers never. */
    Jor_Dict *dict = nt_rdb_browser_state(browser)->dictionary;
    KelT_Textlist *l = dict->get_values_as_textlist("location");
    EXPECT_EQ(tk::lines(l), (std::vector<std::string>{"annex", "hall"}));
    Kel_Textlist_Destroy(l);
    l = dict->get_values_as_textlist("machine type");
    EXPECT_EQ(tk::lines(l), (std::vector<std::string>{"host"}));
    Kel_Textlist_Destroy(l);
    /* r1's model is still an open question: red, and still selected. */
    EXPECT_NE(tree(browser).find("    r1 [node_red_check]"), std::string::npos);
    /* The browser's selection stays. */
    EXPECT_EQ(nt_rdb_browser_state(browser)->selection->count, 4);
}

TEST_F(Group, UnderNeedsAttentionOnlyOpenQuestionsAreOfferedAndSet) {
    ASSERT_TRUE(drv::choose_popup(browser, "filter", "Needs Attention"));
    /* p1 answered by the user beforehand: it keeps its answer. */
    entry({"lan", "r1", "p1"})->get_pair("interface type")->set_intend(JorC_Yes);
    entry({"lan", "r1", "p1"})->get_pair("interface type")->set_required(JorC_Yes);
    HuxT_Dbox *g = assign({"top/lan/r1"});
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(offered(g), (std::vector<std::string>{"machine type", "interface type"}));
    EXPECT_NE(Hux_Dbox_Ctl_Get(g, "b_node_override"), nullptr); /* r1's model is an open question */
    ASSERT_EQ(value(g, 1, "Token Ring"), 1);
    ASSERT_TRUE(drv::press_button(g, "ok"));
    /* p0 took it and gave it to its group, p1 among them (a group has one
    ** type), p2 has none and gets none. */
    EXPECT_STREQ(entry({"lan", "r1", "p0"})->get_pair("interface type")->get_value(), "Token Ring");
    EXPECT_EQ(entry({"lan", "r1", "p0"})->get_pair("interface type")->get_intend(), JorC_Yes);
    EXPECT_STREQ(entry({"lan", "r1", "p1"})->get_pair("interface type")->get_value(), "Token Ring");
    EXPECT_EQ(entry({"lan", "r1", "p2"})->get_pair("interface type"), nullptr);
    EXPECT_NE(tree(browser).find("p0 [port_green"), std::string::npos);
}

TEST_F(Group, AModelMustBeNamedBeforeItIsAssigned) {
    HuxT_Dbox *g = assign({"top/lan/h1", "top/l1"});
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(drv::set_check(g, "c_link_override", true));
    ASSERT_TRUE(drv::press_button(g, "ok"));
    EXPECT_EQ(messages().back(), "You must specifying a valid model name.");
    ASSERT_NE(drv::dialog("Group Characteristic Assignment"), nullptr);
    /* Set Model on the link pair: without lists, "NONE", still refused. */
    ASSERT_TRUE(drv::press_button(g, "b_link_override"));
    HuxT_Dbox *chooser = drv::dialog("Set Model");
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(drv::press_button(chooser, "ok"));
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(g, "link_override_label")), std::string("Override link model:  NONE"));
    ASSERT_TRUE(drv::press_button(g, "ok"));
    EXPECT_EQ(messages().back(), "You must specifying a valid model name.");
    /* A Cancel of Set Model changes nothing. */
    ASSERT_TRUE(drv::press_button(g, "b_link_override"));
    ASSERT_TRUE(drv::press_button(drv::dialog("Set Model"), "cancel"));
    EXPECT_EQ(drv::dialog("Set Model"), nullptr);
    ASSERT_TRUE(drv::press_button(g, "cancel"));
    EXPECT_STREQ(entry({"l1"})->get_pair("link model")->get_value(), "ethernet");
}

TEST_F(Group, SetModelOffersTheCustomModelListsAndNoneWithoutModels) {
    put(56, "campus_lan", "node models:\nhost\nlink models:\nethernet\n");
    put(56, "backbone", "node models:\nlink models:\n");
    HuxT_Dbox *g = assign({"top/lan/h1"});
    ASSERT_TRUE(drv::set_check(g, "c_node_override", true));
    ASSERT_TRUE(drv::press_button(g, "b_node_override"));
    HuxT_Dbox *chooser = drv::dialog("Set Model");
    ASSERT_NE(chooser, nullptr);
    std::vector<drv::Control_Info> ctls = drv::controls(chooser);
    EXPECT_EQ(ctls[2].name, "cml menu");
    EXPECT_EQ(ctls[2].entries, (std::vector<std::string>{"backbone", "campus_lan"}));
    /* No network editor here to ask for the list's models: "NONE". */
    EXPECT_EQ(ctls[3].entries, (std::vector<std::string>{"NONE"}));
    ASSERT_TRUE(drv::choose_popup(chooser, "cml menu", "campus_lan"));
    EXPECT_EQ(drv::controls(chooser)[3].entries, (std::vector<std::string>{"NONE"}));
    KelT_Textlist *names = nt_rdb_model_list_create(1, "campus_lan");
    EXPECT_EQ(tk::lines(names), (std::vector<std::string>{"NONE"}));
    Kel_Textlist_Destroy(names);
}

} // namespace
} // namespace rdb
