/*
** The project window's canvas: the menus of a node, a subnet, a link and
** the empty canvas with their separators and item states, their record
** freed once whichever way the menu ends (a choice, Set Name's OK or
** abort, a menu closed without a choice), the statistics browser of an
** object kept to one, the simulation log's absence, and a press on an
** analysis panel kept from the network editor's selection.
*/
#include "pj_window_fixture.h"

#include "hux_driver.h"
#include "zor.h"

namespace {

namespace drv = hux::driver;

class PjCanvas : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
        project_file("P", {"a"});
        network_file("P-a", "na");
        analysis_file("P-a", {"Load"});
        ASSERT_TRUE(tk::node_model_write("router", {{{NdC_Module_Processor, "ip", 0}}, {}, {}, {}, {}}));
        ASSERT_EQ(pj_tool_open("P"), 1);
        net = pj_tool_global_network_model_get();
        ASSERT_NE(net, nullptr);
        na = nt_objbase_site_by_name(net, 0, "na");
        ASSERT_NE(na, nullptr);
        ASSERT_EQ(obj_attr_set_str(na->attr_obj, "model", 0, "router"), 1);
    }
    /* The interaction states left must be those the test began with. */
    void TearDown() override {
        EXPECT_EQ(Hux_State_Depth(), 0);
        Window::TearDown();
    }
    NtT_Model *net = nullptr;
    NtT_Site *na = nullptr;
};

const std::vector<std::string> kNodeMenu = {
    "Edit Attributes", "Set Name", "View Node Description", "", "Choose Individual Statistics", "",
    "View Results", "Compare Results", "", "View Simulation Log", "", "Edit Aliases",
    "Select Similar Nodes"};

TEST_F(PjCanvas, TheObjectMenusAndTheirSeparators) {
    const struct {
        int type, options;
        std::vector<std::string> entries;
    } rows[] = {
        {NtC_Site_Fixed_Node, 0, kNodeMenu},
        {NtC_Site_Mobile_Node, 1,
         {"Edit Attributes", "View Node Description", "", "Choose Individual Statistics", "",
          "View Results", "Compare Results", "", "View Simulation Log", "", "Edit Aliases",
          "Select Similar Nodes"}},
        {NtC_Site_Fixed_Subnet, 0, {"Edit Attributes", "Set Name", "Advanced Edit Attributes"}},
        {NtC_Site_Sat_Subnet, 1, {"Edit Attributes", "Advanced Edit Attributes"}},
    };
    int n = 0;
    for (const auto &r : rows) {
        NtT_Site *s = tk::add_site(net, r.type, ("s" + std::to_string(n++)).c_str());
        ASSERT_NE(s, nullptr);
        pj_tool_right_click_node_menu_open(s, Hux_Point_Pack(30, 40), r.options);
        EXPECT_EQ(drv::menu_entries(), r.entries) << r.type << " " << r.options;
        ASSERT_TRUE(drv::close_menu()); /* its record goes with it */
    }
    pj_tool_right_click_node_menu_open(nullptr, 0, 0);
    EXPECT_TRUE(drv::menu_entries().empty());

    NtT_Site *nb = tk::add_site(net, NtC_Site_Fixed_Node, "nb");
    NtT_Link *l1 = tk::add_link(net, NtC_Link_Duplex, "l1", na, nb);
    ASSERT_NE(l1, nullptr);
    pj_tool_right_click_link_menu_open(l1, 0, 0);
    EXPECT_EQ(drv::menu_entries(),
              (std::vector<std::string>{"Edit Attributes", "Set Name", "View Link Description", "",
                                        "Choose Individual Statistics", "", "View Results",
                                        "Compare Results", "", "View Simulation Log", "",
                                        "Select Similar Links"}));
    ASSERT_TRUE(drv::choose_menu("Select Similar Links"));
}

TEST_F(PjCanvas, TheEmptySpaceMenuOffersTheSubnetsAnimation) {
    /* The entries as the toolkit shows them: "---" a separator, "[ ] " an
    ** unchecked and "[x] " a checked entry. */
    const std::vector<std::string> common = {
        "Go To Parent Subnetwork", "Zoom To Selection", "Zoom In", "Zoom Out", "Zoom To Window", "---",
        "Choose Reports", "Choose Individual Statistics", "---", "View Results", "Compare Results",
        "Find Top Results", "---", "View Simulation Log", "---"};
    std::vector<std::string> unchecked = common, checked = common;
    unchecked.push_back("[ ] Record Animation");
    checked.push_back("[x] Record Animation");

    Hux_Point = {900, 900};
    pj_tool_right_click();
    EXPECT_EQ(drv::menu_entries_at({}), unchecked);
    ASSERT_TRUE(drv::choose_menu("Record Animation")); /* adds the probe */
    drv::reset();
    pj_tool_right_click_dead_space_menu_open(0);
    EXPECT_EQ(drv::menu_entries_at({}), checked);
    ASSERT_TRUE(drv::close_menu());

    /* A separate probe editor holds the probes: the menu ends with its
    ** separator. */
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_probe_model_lockout(scenario("a"), &err), 1);
    Kel_Textlist_Destroy(err);
    ASSERT_NE(ZorX_Env_Open("probe", "P-a"), nullptr);
    pj_tool_install_env(env);
    pj_tool_right_click_dead_space_menu_open(0);
    EXPECT_EQ(drv::menu_entries_at({}), common);
    ASSERT_TRUE(drv::choose_menu("Zoom In"));
    ZorX_Reset();
    pj_tool_install_env(env);
}

TEST_F(PjCanvas, SetNameHandsTheRecordToThePrompt) {
    /* OK renames through the network editor. */
    pj_tool_right_click_node_menu_open(na, 0, 0);
    drv::answer_prompt("renamed");
    ASSERT_TRUE(drv::choose_menu("Set Name"));
    drv::settle();
    EXPECT_EQ(tk::name_of(na->attr_obj), "renamed");
    ASSERT_FALSE(drv::questions().empty());
    EXPECT_EQ(drv::questions().back().proposed, "na");
    /* Abort keeps the name. */
    pj_tool_right_click_node_menu_open(na, 0, 0);
    drv::cancel_prompt();
    ASSERT_TRUE(drv::choose_menu("Set Name"));
    drv::settle();
    EXPECT_EQ(tk::name_of(na->attr_obj), "renamed");
    /* An entry with no action only frees its record. */
    pj_tool_right_click_node_menu_open(na, 0, 0);
    ASSERT_TRUE(drv::choose_menu(3)); /* a separator */
}

TEST_F(PjCanvas, OneStatisticsBrowserPerObject) {
    pj_tool_right_click_node_menu_open(na, Hux_Point_Pack(20, 30), 0);
    ASSERT_TRUE(drv::choose_menu("Choose Individual Statistics"));
    /* The browser names a node of the top subnet from "top". */
    HuxT_Dbox *first = pj_tool_collect_chooser_find(scenario("a"), "top.na");
    ASSERT_NE(first, nullptr);
    const size_t open = drv::dialogs().size();
    pj_tool_right_click_node_menu_open(na, 0, 0);
    ASSERT_TRUE(drv::choose_menu("Choose Individual Statistics"));
    EXPECT_EQ(drv::dialogs().size(), open);
    EXPECT_EQ(pj_tool_collect_chooser_find(scenario("a"), "top.na"), first);
    EXPECT_EQ(Kel_Ll_Count(state("a")->choosers->local_choosers), 1);
    pj_tool_collect_chooser_remove(scenario("a"), first);
    Hux_Dbox_Destroy(first);

    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_probe_model_lockout(scenario("a"), &err), 1);
    Kel_Textlist_Destroy(err);
    ASSERT_NE(ZorX_Env_Open("probe", "P-a"), nullptr);
    pj_tool_install_env(env);
    drv::reset();
    pj_tool_right_click_node_menu_open(na, 0, 0);
    ASSERT_TRUE(drv::choose_menu("Choose Individual Statistics"));
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Cannot Choose Results because Advanced editor is open."}));
    ZorX_Reset();
    pj_tool_install_env(env);
}

/* The caller's menu reads only its chosen entry: no record or interaction
** state is left behind (the fixture's end checks the states).  The menu is
** modal: the queued answer is chosen before the call returns, and without
** one (or with a text it does not hold) it closes with no choice. */
TEST_F(PjCanvas, TheTrafficMenuRunsTheCallersProcedure) {
    static std::string chosen;
    auto open = [] {
        chosen = "(none)";
        KelT_Textlist *names = Kel_Textlist_Create();
        Kel_Textlist_Append(names, "to na");
        Kel_Textlist_Append(names, "to nb");
        pj_tool_right_click_traffic_menu_open(names, Hux_Point_Pack(10, 10),
                                              [](HuxT_Menu_Event *ev) {
                                                  const char *t =
                                                      Hux_Dbox_Menu_Item_Text_Get(ev, ev->index);
                                                  chosen = t ? t : "";
                                              });
        Kel_Textlist_Destroy(names);
    };
    drv::answer_menu("to nb");
    open();
    EXPECT_EQ(chosen, "to nb");
    EXPECT_EQ(Hux_State_Depth(), 0);
    EXPECT_TRUE(drv::menu_entries().empty()); // gone with the choice
    for (const char *answer : {"", "to n"}) {
        if (*answer) drv::answer_menu(answer);
        open();
        EXPECT_EQ(chosen, "(none)") << answer;
        EXPECT_TRUE(drv::menu_entries().empty()) << answer;
    }
    EXPECT_EQ(drv::queued_answers(), 0);
}

TEST_F(PjCanvas, AMissingSimulationLogIsSaid) {
    pj_tool_right_click_node_menu_open(na, 0, 0);
    ASSERT_TRUE(drv::choose_menu("View Simulation Log"));
    EXPECT_EQ(messages(), (std::vector<std::string>{"\"P-a\" log file does not exist."}));
}

TEST_F(PjCanvas, APressOnAPanelNeverReachesTheNetworkSelection) {
    ASSERT_NE(pj_tool_scenario_analysis_model_get(scenario("a")), nullptr);
    an_model_show_panels();
    AnT_Panel *panel = static_cast<AnT_Panel *>(Kel_Ll_Position_N(Amptr->panels, 0));
    ASSERT_NE(panel->window, nullptr);
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(panel->window, &b);
    na->selected = 1;
    an_panel_zone(panel, 0)->draw_request = 0;
    Hux_Point = {static_cast<short>(b.x1 + 5), static_cast<short>(b.y1 + 5)};
    pj_tool_left_click();
    EXPECT_EQ(an_panel_zone(panel, 0)->draw_request, 1); /* fired */
    EXPECT_EQ(na->selected, 1);
    EXPECT_EQ(drv::input_kind(), "");
    pj_tool_dbl_left_click();
    EXPECT_EQ(na->selected, 1);
    EXPECT_EQ(drv::input_kind(), "");
    /* Beside the panels the press is the network editor's: on an empty
    ** spot it starts its rubber band. */
    Hux_Point = {static_cast<short>(b.x2 + 50), static_cast<short>(b.y2 + 50)};
    pj_tool_left_click();
    EXPECT_NE(drv::input_kind(), "");
    drv::release(b.x2 + 50, b.y2 + 50);
    EXPECT_EQ(pj_tool_redraw(), nt_redraw());
}

} // namespace
