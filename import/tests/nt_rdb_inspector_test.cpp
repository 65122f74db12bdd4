/*
** Tests of the inspector "Response Characteristics": its rows, typing a
** characteristic and its value, deleting, the value menus of known values
** and built-in hints, the model override, OK handing the working copy to
** the element (an interface type reaching its whole group) and the
** Suggestions texts.
*/
#include "nt_rdb_fixture.h"

namespace rdb {
namespace {

class Inspector : public Fixture {
protected:
    HuxT_Dbox *browser = nullptr;
    void SetUp() override {
        Fixture::SetUp();
        browser = open_all();
    }
    /* The inspector on the element of that path. */
    HuxT_Dbox *inspect(const std::string &path) {
        EXPECT_TRUE(drv::click_tree_node(browser, "tree", path, true));
        return drv::dialog("Response Characteristics");
    }
    static int rows(HuxT_Dbox *d) { return Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "charact_table")); }
    static std::string cell(HuxT_Dbox *d, int row, int col) { return drv::cell_text(d, "charact_table", row, col); }
    static std::vector<std::string> row(HuxT_Dbox *d, int r) { return {cell(d, r, 0), cell(d, r, 1), cell(d, r, 2)}; }
    NtT_RDb_Inspector_State *state(HuxT_Dbox *d) {
        return static_cast<NtT_RDb_Inspector_State *>(Hux_Dbox_State_Get(d));
    }
    Jor_Response_Tree_Node *element_at(const std::vector<std::string> &path) {
        return element(nt_rdb_browser_state(browser)->subtree->get_tree(), path);
    }
    std::vector<std::string> sug(HuxT_Dbox *d) {
        KelT_Textlist *lines = nt_rdb_inspector_sug_lines(state(d));
        std::vector<std::string> out = tk::lines(lines);
        Kel_Textlist_Destroy(lines);
        return out;
    }
};

TEST_F(Inspector, RowsShowTheWorkingCopyWithoutItsModelAndGroupPairs) {
    EXPECT_EQ(nt_rdb_inspector_table_rows(0, 6), 6);
    EXPECT_EQ(nt_rdb_inspector_table_rows(5, 6), 6);
    EXPECT_EQ(nt_rdb_inspector_table_rows(6, 6), 7);
    HuxT_Dbox *d = inspect("top/lan/r1");
    ASSERT_NE(d, nullptr);
    /* Three pairs less the node model: two rows of pairs, six in all. */
    EXPECT_EQ(rows(d), 6);
    EXPECT_EQ(row(d, -1), (std::vector<std::string>{"Characteristic", "Value", "Set by"}));
    EXPECT_EQ(row(d, 0), (std::vector<std::string>{"machine type", "", "default"}));
    EXPECT_EQ(row(d, 1), (std::vector<std::string>{"location", "hall", "system"}));
    EXPECT_EQ(row(d, 2), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(d, "override_label")), std::string("Override node model:  "));
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(d, "model")), std::string("Node:"));
    /* The import model pair: the override offered, unchecked, its button off. */
    EXPECT_TRUE(enabled(d, "c_override"));
    EXPECT_EQ(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "c_override")), nullptr);
    EXPECT_FALSE(enabled(d, "override"));
    /* A port: its group pair out of the table, no model to override. */
    d = inspect("top/lan/r1/p0");
    EXPECT_EQ(row(d, 0), (std::vector<std::string>{"interface type", "Ethernet", "default"}));
    EXPECT_EQ(cell(d, 1, 0), "");
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(d, "override_label")), std::string("Override model"));
    EXPECT_FALSE(enabled(d, "override_label"));
    EXPECT_FALSE(enabled(d, "c_override"));
    /* Six pairs: seven rows. */
    Jor_Response_Tree_Value_Entry *e = element_at({"empty"})->get_entry();
    for (const char *c : {"a", "b", "c", "d", "e", "f"}) e->add_pair(pair(c, "v", JorC_No, JorC_Yes));
    d = inspect("top/empty");
    EXPECT_EQ(rows(d), 7);
    EXPECT_EQ(row(d, 5), (std::vector<std::string>{"f", "v", "user"}));
}

TEST_F(Inspector, ANameComesBeforeItsValueAndAnEmptyNameDropsOnlyANewPair) {
    HuxT_Dbox *d = inspect("top/lan/r1");
    ASSERT_NE(d, nullptr);
    /* A value typed into the new row before its name is refused. */
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 2, 1, "x"), -1);
    EXPECT_EQ(state(d)->editing, nullptr);
    EXPECT_EQ(state(d)->working->num_pairs(), 2);
    /* A name first: the pair, as the user's, and a new empty row. */
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 2, 0, "  vendor "), 1);
    EXPECT_EQ(row(d, 2), (std::vector<std::string>{"vendor", "", "default"}));
    EXPECT_EQ(state(d)->working->get_pair("vendor")->get_intend(), JorC_Yes);
    EXPECT_EQ(row(d, 3), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 2, 1, "acme"), 1);
    EXPECT_EQ(row(d, 2), (std::vector<std::string>{"vendor", "acme", "user"}));
    /* An empty name: a new pair dropped, an existing one kept. */
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 3, 0, "   "), 1);
    EXPECT_EQ(state(d)->working->num_pairs(), 3);
    EXPECT_EQ(state(d)->editing, nullptr);
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 1, 0, ""), 1);
    EXPECT_EQ(cell(d, 1, 0), "location");
    /* A row after the new one is refused. */
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 5, 0, "z"), -1);
    /* Nothing reaches the element before OK; Cancel leaves it as it was. */
    EXPECT_EQ(element_at({"lan", "r1"})->get_entry()->get_pair("vendor"), nullptr);
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(element_at({"lan", "r1"})->get_entry()->get_pair("vendor"), nullptr);
    EXPECT_EQ(nt_rdb_browser_state(browser)->inspector, nullptr);
}

TEST_F(Inspector, DeletingTheRowBeingEditedLetsGoOfItsPair) {
    HuxT_Dbox *d = inspect("top/lan/r1");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(enabled(d, "delete"));
    ASSERT_TRUE(drv::click_cell(d, "charact_table", 1, 0));
    EXPECT_TRUE(enabled(d, "delete"));
    EXPECT_EQ(state(d)->editing, state(d)->working->get_pair(1));
    ASSERT_TRUE(drv::press_button(d, "delete"));
    EXPECT_EQ(state(d)->editing, nullptr);
    EXPECT_EQ(state(d)->working->get_pair("location"), nullptr);
    EXPECT_EQ(rows(d), 6);
    /* A new pair started and abandoned goes with the next element (the
    ** sanitizer would see it leak otherwise). */
    ASSERT_TRUE(drv::click_cell(d, "charact_table", 1, 0));
    EXPECT_EQ(state(d)->existing, 0);
    d = inspect("top/lan/h1");
    EXPECT_EQ(state(d)->editing, nullptr);
    /* The element's own entry was never touched. */
    EXPECT_NE(element_at({"lan", "r1"})->get_entry()->get_pair("location"), nullptr);
}

TEST_F(Inspector, TheValueMenuMergesTheHintsInTextOrderAndEndsWithEdit) {
    Jor_Dict *dict = nt_rdb_browser_state(browser)->dictionary;
    /* "layout" has "ring" from the database. */
    KelT_Textlist *menu = nt_rdb_tl_get("layout", dict);
    EXPECT_EQ(tk::lines(menu), (std::vector<std::string>{"bus", "none", "ring", "star", "Edit..."}));
    Kel_Textlist_Destroy(menu);
    /* Hints without known values: no menu. */
    EXPECT_EQ(nt_rdb_tl_get("units", dict), nullptr);
    dict->add_entry("units", "Meters");
    menu = nt_rdb_tl_get("units", dict);
    EXPECT_EQ(tk::lines(menu), (std::vector<std::string>{"Degrees", "Feet", "Kilometers", "Meters", "Miles", "Edit..."}));
    Kel_Textlist_Destroy(menu);
    /* In the table: the menu, and "Edit..." switching to typing. */
    HuxT_Dbox *d = inspect("top/lan/h1");
    ASSERT_TRUE(drv::click_cell(d, "charact_table", 1, 1));
    EXPECT_EQ(drv::cell_menu_entries(d, "charact_table"),
              (std::vector<std::string>{"bus", "none", "ring", "star", "Edit..."}));
    EXPECT_EQ(drv::choose_cell_menu(d, "charact_table", "star"), 1);
    EXPECT_EQ(row(d, 1), (std::vector<std::string>{"layout", "star", "user"}));
    ASSERT_TRUE(drv::click_cell(d, "charact_table", 1, 1));
    EXPECT_EQ(drv::choose_cell_menu(d, "charact_table", "Edit..."), 0);
    EXPECT_EQ(cell(d, 1, 1), "star");
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 1, 1, "mesh"), 1);
    EXPECT_EQ(cell(d, 1, 1), "mesh");
    /* A characteristic without known values: a plain text edit. */
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 2, 0, "vendor"), 1);
    EXPECT_EQ(drv::edit_cell(d, "charact_table", 2, 1, "acme"), 1);
    EXPECT_EQ(cell(d, 2, 1), "acme");
}

TEST_F(Inspector, OkRefusesAnOverriddenModelWithoutANameAndAppliesTheCopy) {
    HuxT_Dbox *d = inspect("top/lan/r1");
    ASSERT_TRUE(drv::set_check(d, "c_override", true));
    EXPECT_TRUE(enabled(d, "override"));
    for (const char *value : {"NONE", ""}) {
        state(d)->model_pair->set_value(value);
        ASSERT_TRUE(drv::press_button(d, "ok"));
        EXPECT_EQ(messages().back(), "You must specify a valid model name.");
        EXPECT_EQ(drv::dialog("Response Characteristics"), d);
    }
    /* Set Model without any list offers "NONE"; its OK stores it. */
    ASSERT_TRUE(drv::press_button(d, "override"));
    HuxT_Dbox *chooser = drv::dialog("Set Model");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(drv::controls(chooser)[2].entries, (std::vector<std::string>{"NONE"}));
    ASSERT_TRUE(drv::press_button(chooser, "ok"));
    EXPECT_STREQ(state(d)->model_pair->get_value(), "NONE");
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(d, "override_label")), std::string("Override node model:  NONE"));
    state(d)->model_pair->set_value("router");
    EXPECT_EQ(value(d, 0, "Cisco"), 1);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(drv::dialog("Response Characteristics"), nullptr);
    Jor_Response_Tree_Value_Entry *e = element_at({"lan", "r1"})->get_entry();
    EXPECT_STREQ(e->get_pair("machine type")->get_value(), "Cisco");
    EXPECT_EQ(e->get_pair("machine type")->get_intend(), JorC_Yes);
    EXPECT_STREQ(e->get_pair("node model")->get_value(), "router");
    EXPECT_EQ(e->get_pair("node model")->get_intend(), JorC_Yes);
    /* r1 has no question left but its port's: yellow now. */
    EXPECT_NE(tree(browser).find("    r1 [node_yellow]"), std::string::npos);
}

TEST_F(Inspector, APortsInterfaceTypeReachesItsGroupAndRecoloursTheTree) {
    HuxT_Dbox *d = inspect("top/lan/r1/p1");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(value(d, 0, "FDDI"), 1);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    for (const char *port : {"p0", "p1"})
        EXPECT_STREQ(element_at({"lan", "r1", port})->get_entry()->get_pair("interface type")->get_value(), "FDDI")
            << port;
    /* p0's question is still open: its pair keeps its flags. */
    EXPECT_NE(tree(browser).find("      p0 [port_red]"), std::string::npos);
    EXPECT_EQ(element_at({"lan", "r1", "p0"})->get_entry()->get_pair("if group")->get_value(), std::string("g1"));
}

/* The browser makes its tree anew at each filter: the inspector follows
** its element to the new node, or to none while the filter hides it, and
** its OK still hands the copy to the element. */
TEST_F(Inspector, AReappliedFilterMovesTheInspectorToItsElementsNewNode) {
    HuxT_Dbox *d = inspect("top/lan/r1/p1");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::choose_popup(browser, "filter", "Needs Attention")); /* p1 hidden */
    EXPECT_EQ(state(d)->tree_node, nullptr);
    EXPECT_EQ(value(d, 0, "FDDI"), 1);
    EXPECT_EQ(sug(d)[0], "There are no questions for this port.");
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_STREQ(element_at({"lan", "r1", "p1"})->get_entry()->get_pair("interface type")->get_value(), "FDDI");
    EXPECT_STREQ(element_at({"lan", "r1", "p0"})->get_entry()->get_pair("interface type")->get_value(), "FDDI");
    d = inspect("top/lan/r1/p0");
    HuxT_Tree_Node *before = state(d)->tree_node;
    ASSERT_TRUE(drv::choose_popup(browser, "filter", "All"));
    ASSERT_NE(state(d)->tree_node, nullptr);
    EXPECT_NE(state(d)->tree_node, before);
    EXPECT_STREQ(Hux_Tree_Node_Text_Get(state(d)->tree_node), "p0");
    ASSERT_TRUE(drv::press_button(d, "ok"));
}

TEST_F(Inspector, ANodeMissingItsModelIsToldWhatToCreate) {
    Jor_Response_Tree_Value_Entry *e = element_at({"lan", "r1"})->get_entry();
    delete e->remove_pair("machine type");
    element_at({"lan", "r1", "p0"})->get_entry()->get_pair("interface type")->set_required(JorC_No);
    HuxT_Dbox *d = inspect("top/lan/r1");
    EXPECT_EQ(sug(d), (std::vector<std::string>{
                          "There are no questions remaining for this node or any of its ports, and the",
                          "node model is not specified.  There is not a node in the",
                          "model library that matches this node.\n", "\n",
                          "NOTE:  If you have modified the characteristics of this node or",
                          "any of its ports since the last import, re-importing may choose a model",
                          "for this node.\n", "\n",
                          "You may be able to use the Device Creator to create a matching model.",
                          "Please attempt to create a node model with machine type", "(unknown)",
                          "and the following interfaces:\n", "\t(1) Needs attention\n", "\t(1) Ethernet\n",
                          "\t(1) Not available\n", "\n", "Note that if this machine type is not available in the",
                          "Device Creator, you can choose a different machine type",
                          "that will meet your requirements.\n", "\n",
                          "WARNING:  Overriding the node model can cause problems during simulation",
                          "due to an invalid node model being chosen.  Only override the node model",
                          "if you are certain of what you are doing.  Any time you override a node",
                          "model, be sure to use the 'Verify Links' operation.\n"}));
    ASSERT_TRUE(drv::press_button(d, "sug"));
    HuxT_Dbox *pad = drv::dialog("Suggestions");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(drv::pad_lines(pad).size(), 24u);
}

TEST_F(Inspector, SuggestionsNameTheOpenQuestionsOfEachKind) {
    HuxT_Dbox *d = inspect("top/lan/r1");
    std::vector<std::string> lines = sug(d);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "In order to allow for accurate model selection,please provide values for the following "
                        "characteristics:\n");
    EXPECT_EQ(lines[1], "\tmachine type\n"); /* the model is no question of its own */
    EXPECT_EQ(lines[2], "\n");
    EXPECT_EQ(lines[3], "NOTE:  This node's ports need attention.");
    d = inspect("top/lan/r1/p0");
    EXPECT_EQ(sug(d), (std::vector<std::string>{"Please provide values for the following characteristics:\n",
                                                "\tinterface type\n"}));
    d = inspect("top/l1");
    EXPECT_EQ(sug(d)[0], "There are no questions for this link, and there is");
    EXPECT_EQ(sug(d).size(), 7u);
    d = inspect("top/lan");
    EXPECT_EQ(sug(d), (std::vector<std::string>{"There are no questions for this subnet.",
                                                "This subnet does not require attention.\n", "\n",
                                                "NOTE:  This subnet has descendants that require attention.\n"}));
    /* An answered question since the import. */
    d = inspect("top/lan/r1/p1");
    state(d)->working->get_pair("interface type")->set_required(JorC_Yes);
    state(d)->working->get_pair("interface type")->set_intend(JorC_Yes);
    EXPECT_EQ(sug(d)[1], "New questions have been answered since the last import.");
}

} // namespace
} // namespace rdb
