/*
** The network and traffic browsers: the source tree's rows, order and
** markers, its filters, the destination tree of the selected source, the
** traffic menus (copy, cut, paste, clear) with the clipboard that outlives
** the browsers, Clear All Traffic, the "WYT source" warning, the top row
** after a filter and the rows of objects deleted since.
*/
#include "pj_window_fixture.h"

#include <sstream>

#include "hux_driver.h"
#include "pj_nb.h"
#include "wyt.h"

namespace {

namespace drv = hux::driver;

// Drives the network and traffic browsers through their dialogs and compares the text of their
// trees with the model and the traffic manager behind them. The network is na and nb joined by
// link l1, plus subnet sub holding nc. Most tests put traffic into the manager, open a browser,
// pick a source in v_network, and then read or edit its destinations in v_traffic. Traffic is
// normally added before the browser opens, because a tree already shown does not follow changes
// made directly in the manager.
class PjBrowser : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        project_open({"a"});
        net = pj_tool_global_network_model_get();
        ASSERT_NE(net, nullptr);
        // na is already in the opened scenario's network; the other objects are added here.
        na = nt_objbase_site_by_name(net, 0, "na");
        nb = tk::add_site(net, NtC_Site_Fixed_Node, "nb");
        sub = tk::add_site(net, NtC_Site_Fixed_Subnet, "sub");
        ASSERT_TRUE(na && nb && sub);
        nc = tk::add_site(net, NtC_Site_Fixed_Node, "nc", sub->id);
        ASSERT_NE(nc, nullptr);
        link = tk::add_link(net, NtC_Link_Duplex, "l1", na, nb);
        ASSERT_NE(link, nullptr);
        // Made from the state of the scenario current at this moment, so it belongs to "a" even
        // after a test switches to another one.
        manager = pj_wyt_create(PjI_Tool_Scenario_State_Ptr->traffic, "P-a", 0);
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        while (HuxT_Dbox *d = drv::dialog("Traffic Browser")) pj_nb_obj_browser_destroy(d);
        while (HuxT_Dbox *d = drv::dialog("Network Browser")) pj_nb_obj_browser_destroy(d);
        EXPECT_EQ(pj_nb_browser_count(), 0);
        EXPECT_EQ(Hux_State_Depth(), 0);
        Window::TearDown();
    }
    /* Traffic from the first to the second of one element. */
    void traffic(NtT_Site *from, NtT_Site *to) {
        const int s = manager->add_mapping(full(from).c_str());
        const int d = manager->add_mapping(full(to).c_str());
        WytT_Data_List list;
        // 60000 and 600 over 60 s are 1000 and 10 a second, the same rates that create_traffic()
        // types into the panel.
        list.append(0, 60, 60000, 600);
        manager->add_source(s, 1);
        manager->add_destination(s, d, true);
        manager->insert_data(s, d, &list);
    }
    // Gives the dotted path from the top subnet, such as top.nb, which is the form the manager's
    // mappings use.
    std::string full(NtT_Site *site) {
        char text[1024] = "";
        nt_tree_full_name_get(net, site->attr_obj, site->parent_id, text);
        return text;
    }
    HuxT_Dbox *traffic_browser() {
        Pj_Nb_Obj_Browser_With_Wyt();
        return drv::dialog("Traffic Browser");
    }
    std::string tree(HuxT_Dbox *d, const char *name) {
        std::string t = drv::tree_text(d, name), out;
        /* rows only: no icons or open marks */
        std::istringstream in(t);
        for (std::string line; std::getline(in, line);) {
            // Cuts each row at its first " [". A row without one is kept whole, as find() then
            // gives npos.
            line = line.substr(0, line.find(" ["));
            out += line + "\n";
        }
        return out;
    }
    /* "Create Traffic" on the destination row of the path: the panel's
    ** rates of 1000 bps and 10 packets/s over 0 to 60 s, saved. */
    void create_traffic(HuxT_Dbox *d, const char *path) {
        // The answer is queued before the click because the menu is modal and asks for it while
        // the click is still being handled. A failed ASSERT in here ends only this helper.
        drv::answer_menu("Create Traffic");
        ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", path, true));
        HuxT_Dbox *panel = drv::dialog("Traffic");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(drv::set_field(panel, "e_from", "0"));
        ASSERT_TRUE(drv::set_field(panel, "e_to", "60"));
        ASSERT_TRUE(drv::set_field(panel, "e_bps", "1000"));
        ASSERT_TRUE(drv::set_field(panel, "e_pps", "10"));
        ASSERT_TRUE(drv::press_button(panel, "b_apply"));
        ASSERT_TRUE(drv::press_button(panel, "b_ok"));
    }
    NtT_Model *net = nullptr;
    NtT_Site *na = nullptr, *nb = nullptr, *nc = nullptr, *sub = nullptr;
    NtT_Link *link = nullptr;
    WytT_Manager *manager = nullptr;
    std::string last; /* the entries of the last modal menu */
};

TEST_F(PjBrowser, ThePlainBrowserShowsLinksNodesAndSubnetsInThatOrder) {
    Pj_Nb_Obj_Browser();
    HuxT_Dbox *d = drv::dialog("Network Browser");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(tree(d, "v_network"), "top\n"
                                    "  na <-> nb (l1)\n"
                                    "  na\n"
                                    "  nb\n"
                                    "  sub\n"
                                    "    nc\n");
    // Only selected objects: a selected empty subnet stays, the rest goes.
    NtT_Site *empty = tk::add_site(net, NtC_Site_Fixed_Subnet, "empty");
    // Rereads the network so that the subnet just added has a row before the filter is applied.
    ASSERT_TRUE(drv::press_button(d, "b_refresh"));
    empty->selected = 1;
    nb->selected = 1;
    ASSERT_TRUE(drv::set_check(d, "c_just_selected", true));
    // sub goes because neither it nor nc is selected; top stays although it is not selected
    // itself.
    EXPECT_EQ(tree(d, "v_network"), "top\n  nb\n  empty\n");
    ASSERT_TRUE(drv::press_button(d, "b_close"));
    EXPECT_EQ(drv::dialog("Network Browser"), nullptr);
}

TEST_F(PjBrowser, TheTreeListsLinksNodesThenSubnetsWhateverTheModelsOrder) {
    struct Case {
        const char *what;
        const char *order; /* s: the subnet and its node, x and y: nodes, l: their link */
    } cases[] = {
        {"the subnet last", "yxls"},
        {"the subnet made first", "syxl"},
        {"the subnet between the nodes", "ysxl"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        nt_model_clear_no_update(); /* a new top subnet; the objects made in the case's order */
        // The clear replaces the fixture's network, so the model is fetched again and the loop
        // works only with objects it makes itself.
        net = pj_tool_global_network_model_get();
        NtT_Site *x = nullptr, *y = nullptr;
        // One object is made per letter, in the order of the string. The l has to come after both
        // x and y, because the link needs its two ends.
        for (const char *o = c.order; *o; o++) {
            if (*o == 's') {
                NtT_Site *sub_made = tk::add_site(net, NtC_Site_Fixed_Subnet, "s");
                ASSERT_NE(sub_made, nullptr);
                ASSERT_NE(tk::add_site(net, NtC_Site_Fixed_Node, "in", sub_made->id), nullptr);
            } else if (*o == 'l') {
                ASSERT_NE(tk::add_link(net, NtC_Link_Duplex, "l", x, y), nullptr);
            } else {
                (*o == 'x' ? x : y) = tk::add_site(net, NtC_Site_Fixed_Node, *o == 'x' ? "x" : "y");
            }
        }
        Pj_Nb_Obj_Browser();
        HuxT_Dbox *d = drv::dialog("Network Browser");
        ASSERT_NE(d, nullptr);
        /* The link, the nodes, the subnet with its node. */
        EXPECT_EQ(tree(d, "v_network"), "top\n  x <-> y (l)\n  x\n  y\n  s\n    in\n");
        // Closed before the next pass clears the network that its rows refer to.
        pj_nb_obj_browser_destroy(d);
    }
}

TEST_F(PjBrowser, ABrowserKeepsItsScenariosNetworkAndTrafficAcrossASwitch) {
    traffic(na, nc);
    HuxT_Dbox *d = traffic_browser();
    ASSERT_NE(d, nullptr);
    const std::string own = "<- top\n  <- na\n";
    // Off and on again runs the filter afresh, so the expected view is known to come from
    // filtering and not just from opening.
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", true));
    EXPECT_EQ(tree(d, "v_network"), "<- top\n  <- na\n");
    /* Another scenario, shown now: its network holds na and nb too, and
    ** its traffic goes from nb. */
    PjT_Scenario *b = pj_scenario_create("b");
    ASSERT_EQ(pj_project_scenario_append(project(), b), 1);
    ASSERT_EQ(pj_tool_scenario_existing_start(b), 1);
    NtT_Model *b_net = pj_tool_global_network_model_get();
    ASSERT_NE(b_net, net);
    NtT_Site *b_na = tk::add_site(b_net, NtC_Site_Fixed_Node, "na");
    NtT_Site *b_nb = tk::add_site(b_net, NtC_Site_Fixed_Node, "nb");
    ASSERT_TRUE(b_na && b_nb);
    WytT_Manager *b_traffic = pj_wyt_create(PjI_Tool_Scenario_State_Ptr->traffic, "P-b", 0);
    ASSERT_NE(b_traffic, nullptr);
    // The direction is the reverse of the first scenario's. A browser that looked at the shown
    // scenario by mistake would find the same names but list nb as the source instead of na.
    const int from = b_traffic->add_mapping("top.nb"), to = b_traffic->add_mapping("top.na");
    WytT_Data_List list;
    list.append(0, 60, 600, 6);
    b_traffic->add_source(from, 1);
    b_traffic->add_destination(from, to, true);
    b_traffic->insert_data(from, to, &list);
    /* The browser still shows its own scenario: refreshed, refiltered and
    ** with a source chosen. */
    ASSERT_TRUE(drv::press_button(d, "b_refresh"));
    EXPECT_EQ(tree(d, "v_network"), own);
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", true));
    EXPECT_EQ(tree(d, "v_network"), own);
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n  -> sub\n    -> nc\n");
    /* Traffic made in it goes to its own scenario's manager. */
    ASSERT_TRUE(drv::set_check(d, "c_just_dests", false));
    create_traffic(d, "-> top/   nb");
    // nc from the start and nb from the panel make two destinations, while the other scenario's
    // single pair stays as it was.
    EXPECT_EQ(manager->get_num_destinations(na->wyt_location_id), 2);
    EXPECT_EQ(b_traffic->get_num_sources(), 1);
    EXPECT_EQ(b_traffic->get_num_destinations(from), 1);
    /* What acts on the window's canvas waits until its scenario is shown. */
    na->selected = 0;
    // With the other scenario shown, a double click must not select anything and a right click
    // must offer no menu. The same double click works again once "a" is back.
    ASSERT_TRUE(drv::double_click_tree_node(d, "v_network", "<- top/<- na"));
    EXPECT_EQ(na->selected, 0);
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na", true));
    EXPECT_TRUE(drv::menu_entries().empty());
    ASSERT_EQ(pj_tool_scenario_existing_start(scenario("a")), 1);
    ASSERT_TRUE(drv::double_click_tree_node(d, "v_network", "<- top/<- na"));
    EXPECT_EQ(na->selected, 1);
    /* It goes with its scenario, not with the other. */
    pj_tool_scenario_delete(b);
    // Comparing the pointer shows that it is still the same dialog and not a new one with the same
    // title.
    EXPECT_EQ(drv::dialog("Traffic Browser"), d);
    pj_tool_scenario_delete(scenario("a"));
    EXPECT_EQ(drv::dialog("Traffic Browser"), nullptr);
}

TEST_F(PjBrowser, OnlySourcesShowsTheSourcesAndTheSubnetsHoldingThem) {
    traffic(nc, na);
    HuxT_Dbox *d = traffic_browser();
    ASSERT_NE(d, nullptr);
    // The source is nc, but sub and top are marked as well because they hold it. na, nb and the
    // link have no rows while the filter is on.
    EXPECT_EQ(tree(d, "v_network"), "<- top\n  <- sub\n    <- nc\n");
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    // A site row starts with "<- " when marked and with three blanks when not; a link row has
    // neither. The paths given to the click helpers must contain those blanks, as in "<- top/
    // nb".
    EXPECT_EQ(tree(d, "v_network"), "<- top\n"
                                    "  na <-> nb (l1)\n"
                                    "     na\n"
                                    "     nb\n"
                                    "  <- sub\n"
                                    "    <- nc\n");
}

TEST_F(PjBrowser, SelectingASourceMarksItsDestinations) {
    traffic(na, nc);
    HuxT_Dbox *d = traffic_browser();
    ASSERT_NE(d, nullptr);
    HuxT_Control *dests = Hux_Dbox_Ctl_Get(d, "c_just_dests");
    // Without a selected source there is nothing to filter destinations by, so the box starts
    // disabled.
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(dests));
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(dests));
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n  -> sub\n    -> nc\n");
    // Status 0 is open here; after the click on the subnet below, the same call gives 1 for
    // closed.
    EXPECT_EQ(Hux_Tree_Node_Open_Status_Get(Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(d, "v_traffic"))), 0);
    // A subnet closes the destinations and disables the box; the marks stay.
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top"));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(dests));
    EXPECT_EQ(Hux_Tree_Node_Open_Status_Get(Hux_Ctl_Tree_Root_Get(Hux_Dbox_Ctl_Get(d, "v_traffic"))), 1);
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n  -> sub\n    -> nc\n");
}

TEST_F(PjBrowser, CopyPasteCutAndClearEditThePairsTraffic) {
    traffic(na, nc);
    HuxT_Dbox *d = traffic_browser();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    // Shows the destinations without traffic too; otherwise nb would have no row to paste onto.
    ASSERT_TRUE(drv::set_check(d, "c_just_dests", false));
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n     na\n     nb\n  -> sub\n    -> nc\n");
    // Copy nc's traffic, paste it onto nb twice (the clipboard stays).
    drv::answer_menu("Copy   Traffic");
    ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", "-> top/-> sub/-> nc", true));
    for (int i = 0; i < 2; i++) {
        drv::answer_menu("Paste  Traffic");
        // The first paste marks nb, which changes its row text from "   nb" to "-> nb", so the
        // second pass needs another path.
        ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", i ? "-> top/-> nb" : "-> top/   nb", true));
    }
    const int src = na->wyt_location_id;
    EXPECT_TRUE(manager->is_destination_id(src, nb->wyt_location_id));
    WytT_Data_List *got = manager->get_data(src, nb->wyt_location_id);
    // One element after two pastes: the second replaced the first instead of adding to it.
    ASSERT_EQ(got->size(), 1);
    // The caller owns the list that get_data() returns.
    delete got;
    EXPECT_EQ(manager->get_num_destinations(src), 2);
    // With only the destinations shown, cutting the subnet's last one hides it.
    ASSERT_TRUE(drv::set_check(d, "c_just_dests", true));
    drv::answer_menu("Cut    Traffic");
    ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", "-> top/-> sub/-> nc", true));
    // sub loses its mark and its row together with nc, its only marked child.
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n  -> nb\n");
    EXPECT_FALSE(manager->is_destination_id(src, nc->wyt_location_id));
    drv::answer_menu("Clear  Traffic");
    ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", "-> top/-> nb", true));
    EXPECT_EQ(tree(d, "v_traffic"), "   top\n");
    // na has no destination left: it goes from the Only Sources view.
    EXPECT_EQ(tree(d, "v_network"), "   top\n");
}

// Three sources have traffic and only na is selected, so an empty manager shows that the button
// works on all of them and not on the selection.
TEST_F(PjBrowser, ClearAllTrafficEmptiesTheManagerOfEverySource) {
    traffic(na, nc);
    traffic(nb, na);
    traffic(nc, nb);
    HuxT_Dbox *d = traffic_browser();
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    ASSERT_TRUE(drv::press_button(d, "b_clear"));
    EXPECT_EQ(manager->get_num_sources(), 0);
    EXPECT_EQ(tree(d, "v_network"), "   top\n");
}

TEST_F(PjBrowser, ADestinationWhoseWytSourceIsNoneStillGetsTheTraffic) {
    traffic(na, nb);
    // Set before the browser opens. The attribute does not block the paste: the pair gets its
    // traffic, and a message warns that the simulation will not use it.
    ASSERT_EQ(obj_attr_set_str(nc->attr_obj, "WYT source", 0, "none"), 1);
    HuxT_Dbox *d = traffic_browser();
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    ASSERT_TRUE(drv::set_check(d, "c_just_dests", false));
    drv::answer_menu("Copy   Traffic");
    ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", "-> top/-> nb", true));
    // The queued answer has closed the menu, so no entries are left waiting.
    EXPECT_EQ(drv::menu_entries().size(), 0u);
    drv::answer_menu("Paste  Traffic");
    ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", "-> top/   sub/   nc", true));
    EXPECT_TRUE(manager->is_destination_id(na->wyt_location_id, nc->wyt_location_id));
    const auto msgs = drv::messages();
    ASSERT_FALSE(msgs.empty());
    EXPECT_EQ(msgs.back(), (std::vector<std::string>{
                               "Destination site will not use traffic in simulation",
                               "\"WYT Source\" attribute equals \"none\""}));
}

TEST_F(PjBrowser, TurningAFilterOffNearTheEndKeepsAFullPage) {
    // Enough nodes for the tree to be longer than its visible part; otherwise the top row could
    // not move at all.
    for (int i = 0; i < 40; i++)
        ASSERT_NE(tk::add_site(net, NtC_Site_Fixed_Node, ("m" + std::to_string(i)).c_str()), nullptr);
    traffic(na, nb);
    HuxT_Dbox *d = traffic_browser();
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "v_network");
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    const int rows = Hux_Ctl_Tree_Row_Count_Get(t), visible = Hux_Ctl_Tree_Visible_Rows_Get(t);
    ASSERT_GT(rows, visible);
    // Starts two rows before the end, a position that no longer exists once the filter leaves only
    // top and na.
    Hux_Ctl_Tree_Top_Row_Set(t, rows - 2);
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", true));
    EXPECT_EQ(Hux_Ctl_Tree_Top_Row_Get(t), 0); // two rows left: never below 0
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    // Turning the filter off does not bring back the earlier position; the view stays at the top.
    EXPECT_EQ(Hux_Ctl_Tree_Top_Row_Get(t), 0);
    Hux_Ctl_Tree_Top_Row_Set(t, rows - 2);
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", true));
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    EXPECT_EQ(Hux_Ctl_Tree_Top_Row_Get(t), 0);
    Hux_Ctl_Tree_Top_Row_Set(t, rows - 2); // near the end of the full view
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", true));
    Hux_Ctl_Tree_Top_Row_Set(t, rows - 2); // a stale top beyond the rows
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    // The stale top row must be pulled back to the last one that still fills the view. With 46
    // rows and 20 visible that is row 26; row 44 would show two rows and leave the rest blank.
    EXPECT_EQ(Hux_Ctl_Tree_Top_Row_Get(t), rows - visible); // a full page
}

TEST_F(PjBrowser, ARowWhoseObjectWasDeletedOpensNoMenu) {
    HuxT_Dbox *d = traffic_browser();
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    // Takes nb out of the network without freeing it, so the browser's row still refers to a valid
    // object. It is freed at the end, after the browser has gone.
    ASSERT_EQ(nt_objbase_site_remove(net, nb), 1);
    // (with Only Sources off the top shows "<- " since a child subnet shows rows)
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/   nb", true)) << tree(d, "v_network");
    EXPECT_TRUE(drv::menu_entries().empty());
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/   na", true));
    // The counterpart: a row whose object still exists does open its menu. No answer was queued,
    // so the menu stays open and has to be closed before the browser is destroyed.
    EXPECT_FALSE(drv::menu_entries().empty());
    ASSERT_TRUE(drv::close_menu());
    pj_nb_obj_browser_destroy(d);
    nt_site_dealloc(nb);
}

TEST_F(PjBrowser, ANetworkOfOnlyTheTopSubnetShowsOneRow) {
    // The link goes before the sites it joins, and nc before the subnet holding it. The removed
    // objects are then the test's own to free, which it does only after both browsers are closed.
    ASSERT_EQ(nt_objbase_link_remove(net, link), 1);
    for (NtT_Site *site : {na, nb, nc, sub}) ASSERT_EQ(nt_objbase_site_remove(net, site), 1);
    Pj_Nb_Obj_Browser();
    HuxT_Dbox *plain = drv::dialog("Network Browser");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(tree(plain, "v_network"), "top\n");
    HuxT_Dbox *d = traffic_browser();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(tree(d, "v_network"), "   top\n"); // marked as no source
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    EXPECT_EQ(tree(d, "v_network"), "   top\n");
    pj_nb_obj_browser_destroy(d);
    pj_nb_obj_browser_destroy(plain);
    nt_link_dealloc(link);
    for (NtT_Site *site : {na, nb, nc, sub}) nt_site_dealloc(site);
}

TEST_F(PjBrowser, ABusHoldsItsTapsAndIsExpandableWithoutAny) {
    NtT_Link *bus = tk::add_link(net, NtC_Link_Bus, "bus0", nullptr, nullptr);
    NtT_Link *empty = tk::add_link(net, NtC_Link_Bus, "bus1", nullptr, nullptr);
    ASSERT_TRUE(bus && empty);
    // A tap has one site and, as its last argument, the bus it hangs on; the tree places it under
    // that bus.
    ASSERT_NE(tk::add_link(net, NtC_Link_Tap, "t_a", na, nullptr, 0, bus), nullptr);
    ASSERT_NE(tk::add_link(net, NtC_Link_Tap, "t_b", nb, nullptr, 0, bus), nullptr);
    Pj_Nb_Obj_Browser();
    HuxT_Dbox *d = drv::dialog("Network Browser");
    ASSERT_NE(d, nullptr);
    const std::string rows = tree(d, "v_network");
    // Only the rows before the first ordinary link are compared: the buses come ahead of it, each
    // followed by its taps.
    EXPECT_EQ(rows.substr(0, rows.find("  na <-> nb")), "top\n"
                                                      "  bus0\n"
                                                      "    bus0 - na (t_a)\n"
                                                      "    bus0 - nb (t_b)\n"
                                                      "  bus1\n")
        << rows;
    // a branch without children: the picture shows it open (" -")
    const std::string text = drv::tree_text(d, "v_network");
    // Searches the raw text, since tree() strips the part that shows whether a branch is open. The
    // match starts at the line break, hence the + 1 to reach the row itself.
    const size_t at = text.find("\n  bus1 [");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    EXPECT_EQ(line.substr(line.size() - 2), " -") << line;
}

TEST_F(PjBrowser, SelectingTheSameSourceTwiceDoesNotRefilter) {
    traffic(na, nb);
    manager->add_mapping(full(nc).c_str()); // known to the rows when they are made
    HuxT_Dbox *d = traffic_browser();
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n  -> nb\n");
    traffic(na, nc); // behind the browser's back
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    // nc is missing although the manager now has it: a second click on the source already selected
    // changes nothing.
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n  -> nb\n");
    // Selecting the subnet drops the remembered source, so the next click on na counts as a new
    // selection and filters again, this time finding nc.
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top")); // a subnet: no source
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n  -> nb\n  -> sub\n    -> nc\n");
}

TEST_F(PjBrowser, PasteIsOfferedOnlyOnceTheClipboardHoldsTraffic) {
    // The clipboard is shared by all browsers and outlives them, so traffic copied in an earlier
    // test could still be there and offer Paste too soon.
    PjT_Nb_Dest_State::store_traffic(nullptr);
    traffic(na, nb);
    HuxT_Dbox *d = traffic_browser();
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    ASSERT_TRUE(drv::set_check(d, "c_just_dests", false));
    // Right-clicks the row and keeps the entries of the menu that was asked last. An answer queued
    // beforehand is used up by this click.
    auto offered = [&](const char *path) {
        ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", path, true));
        const auto q = drv::questions();
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q.back().kind, "menu");
        last = q.back().text;
    };
    offered("-> top/   na");
    EXPECT_EQ(last, "Create Traffic");
    offered("-> top/-> nb");
    EXPECT_EQ(last, "View   Traffic | Copy   Traffic | Cut    Traffic | Clear  Traffic");
    drv::answer_menu("Copy   Traffic");
    // This click carries out the queued Copy; only the next one shows the menu with Paste added.
    offered("-> top/-> nb");
    offered("-> top/   na");
    EXPECT_EQ(last, "Create Traffic | Paste  Traffic");
    // Pasting onto a pair that has traffic replaces it; the counts stay.
    WytT_Data_List two;
    // Two elements, against the one already stored for the pair: a result of 2 means replaced,
    // where 1 would mean unchanged and 3 appended.
    two.append(0, 10, 1, 1);
    two.append(10, 20, 2, 2);
    PjT_Nb_Dest_State::store_traffic(new WytT_Data_List(two));
    PjT_Nb_Dbox_State *s = static_cast<PjT_Nb_Dbox_State *>(Hux_Dbox_State_Get(d));
    // nb's row is marked already, so pasting over it must not count it a second time among the
    // top's marked children.
    const int before = s->root_dest->marked_children;
    drv::answer_menu("Paste  Traffic");
    offered("-> top/-> nb");
    EXPECT_EQ(s->root_dest->marked_children, before);
    WytT_Data_List *got = manager->get_data(na->wyt_location_id, nb->wyt_location_id);
    EXPECT_EQ(got->size(), 2);
    delete got;
    EXPECT_EQ(manager->get_num_destinations(na->wyt_location_id), 1);
    // Leaves the clipboard empty for whichever test runs next.
    PjT_Nb_Dest_State::store_traffic(nullptr);
}

TEST_F(PjBrowser, ADoubleClickGoesToTheObjectInTheCanvas) {
    HuxT_Dbox *d = traffic_browser();
    ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
    // Cleared first, so that the 1 found afterwards can only come from the double click.
    na->selected = 0;
    ASSERT_TRUE(drv::double_click_tree_node(d, "v_network", "<- top/   na"));
    EXPECT_EQ(na->selected, 1);
    ASSERT_TRUE(drv::double_click_tree_node(d, "v_network", "<- top/na <-> nb (l1)"));
    EXPECT_EQ(link->selected, 1);
}

TEST_F(PjBrowser, CreateTrafficOpensThePanelAndItsSaveMarksTheRow) {
    traffic(na, nb);
    HuxT_Dbox *d = traffic_browser();
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    ASSERT_TRUE(drv::set_check(d, "c_just_dests", false));
    create_traffic(d, "-> top/   sub/   nc");
    EXPECT_EQ(drv::dialog("Traffic"), nullptr);
    // sub is marked along with nc, because it now holds a destination; na stays unmarked, and the
    // rows without traffic remain since the filter is off.
    EXPECT_EQ(tree(d, "v_traffic"), "-> top\n     na\n  -> nb\n  -> sub\n    -> nc\n");
    EXPECT_EQ(manager->get_num_destinations(na->wyt_location_id), 2);
}

} // namespace
