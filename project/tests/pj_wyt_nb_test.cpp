/*
** The traffic panel and the scaling dialog opened from the traffic browser:
** a pair created through "Create Traffic" and saved marks its rows; a save
** after the browser was refreshed or closed finds its rows again by site id
** or leaves them, and marks its source whichever source is selected;
** Cancel gives the sites back their ids of before; the scaling dialog
** opens beside the browser.
*/
#include "pj_window_fixture.h"

#include <sstream>

#include "hux_driver.h"
#include "pj_nb.h"
#include "pj_wyt_panel.h"
#include "wyt.h"

namespace {

namespace drv = hux::driver;

class PanelBrowser : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        network_open(net, na);
        if (HasFatalFailure()) return;
        nb = tk::add_site(net, NtC_Site_Fixed_Node, "nb");
        ASSERT_NE(nb, nullptr);
        manager = pj_wyt_create(PjI_Tool_Scenario_State_Ptr->traffic, "P-a", 0);
        ASSERT_NE(manager, nullptr);
        Pj_Nb_Obj_Browser_With_Wyt();
        d = drv::dialog("Traffic Browser");
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(drv::set_check(d, "c_just_sources", false));
        ASSERT_TRUE(drv::click_tree_node(d, "v_network", "   top/   na"));
        ASSERT_TRUE(drv::set_check(d, "c_just_dests", false));
    }
    void TearDown() override {
        while (HuxT_Dbox *t = drv::dialog("Traffic")) Hux_Dbox_Destroy(t);
        while (HuxT_Dbox *t = drv::dialog("Traffic Browser")) pj_nb_obj_browser_destroy(t);
        Window::TearDown();
    }
    /* "Create Traffic" on the row, 8 bps and 1 pkt/s from 0 to 10 applied. */
    HuxT_Dbox *create(const char *row) {
        drv::answer_menu("Create Traffic");
        EXPECT_TRUE(drv::click_tree_node(d, "v_traffic", row, true));
        HuxT_Dbox *t = drv::dialog("Traffic");
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        drv::set_field(t, "e_to", "10");
        drv::set_field(t, "e_bps", "8");
        drv::set_field(t, "e_pps", "1");
        EXPECT_TRUE(drv::press_button(t, "b_apply"));
        return t;
    }
    std::string tree(const char *name) {
        std::string t = drv::tree_text(d, name), out;
        std::istringstream in(t);
        for (std::string line; std::getline(in, line);) out += line.substr(0, line.find(" [")) + "\n";
        return out;
    }
    static HuxT_Bbox bounds(HuxT_Dbox *dialog) {
        HuxT_Bbox b{};
        Hux_Dbox_Bounds_Get(dialog, &b);
        return b;
    }
    double bits() {
        WytT_Data_List *l = manager->get_data(na->wyt_location_id, nb->wyt_location_id);
        const double b = l->size() ? l->head()->get_bits() : -1;
        delete l;
        return b;
    }
    NtT_Model *net = nullptr;
    NtT_Site *na = nullptr, *nb = nullptr;
    WytT_Manager *manager = nullptr;
    HuxT_Dbox *d = nullptr;
};

TEST_F(PanelBrowser, ASavedPairMarksItsDestinationAndItsSource) {
    HuxT_Dbox *t = create("   top/   nb");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(bounds(t).x1, bounds(d).x1 + 50);
    EXPECT_EQ(bounds(t).y1, bounds(d).y1 + 50);
    ASSERT_TRUE(drv::press_button(t, "b_ok"));
    EXPECT_EQ(bits(), 80);
    EXPECT_NE(tree("v_traffic").find("-> nb"), std::string::npos) << tree("v_traffic");
    EXPECT_NE(tree("v_network").find("<- na"), std::string::npos) << tree("v_network");
    /* View shows the saved pair outside edit mode. */
    drv::answer_menu("View   Traffic");
    ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", "-> top/-> nb", true));
    ASSERT_NE(drv::dialog("Traffic"), nullptr);
    EXPECT_EQ(drv::control(drv::dialog("Traffic"), "e_from"), nullptr);
}

TEST_F(PanelBrowser, CancelGivesTheSitesTheirIdsOfBefore) {
    EXPECT_EQ(na->wyt_location_id, -1);
    HuxT_Dbox *t = create("   top/   nb");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(drv::press_button(t, "b_cancel"));
    EXPECT_EQ(na->wyt_location_id, -1);
    EXPECT_EQ(nb->wyt_location_id, -1);
    EXPECT_EQ(manager->get_num_sources(), 0);
    EXPECT_EQ(tree("v_traffic").find("->"), std::string::npos) << tree("v_traffic");
}

TEST_F(PanelBrowser, ASaveAfterARefreshOrACloseUsesNoRowGone) {
    HuxT_Dbox *t = create("   top/   nb");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(drv::press_button(d, "b_refresh")); /* every row made anew */
    ASSERT_TRUE(drv::press_button(t, "b_ok"));
    EXPECT_EQ(bits(), 80);
    /* The refresh left no source selected: the source's row shows the
    ** traffic, the destinations wait for the next selection. */
    EXPECT_NE(tree("v_network").find("<- na"), std::string::npos) << tree("v_network");

    drv::answer_menu("View   Traffic");
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "<- top/<- na"));
    ASSERT_TRUE(drv::click_tree_node(d, "v_traffic", "-> top/-> nb", true));
    t = drv::dialog("Traffic");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(drv::press_button(d, "b_close"));
    EXPECT_EQ(drv::dialog("Traffic Browser"), nullptr);
    ASSERT_TRUE(drv::set_check(t, "c_edit", true));
    ASSERT_TRUE(drv::set_check(t, "c_scale", true));
    ASSERT_TRUE(drv::set_field(t, "e_scale", "100"));
    ASSERT_TRUE(drv::press_button(t, "b_apply"));
    ASSERT_TRUE(drv::press_button(t, "b_ok")); /* the panel outlived its browser */
    EXPECT_EQ(bits(), 160);
}

TEST_F(PanelBrowser, ASaveMarksItsSourceWhileAnotherSourceIsSelected) {
    HuxT_Dbox *t = create("   top/   nb");
    ASSERT_NE(t, nullptr);
    /* The user goes on to another node before saving. */
    ASSERT_TRUE(drv::click_tree_node(d, "v_network", "   top/   nb")) << tree("v_network");
    EXPECT_EQ(tree("v_network").find("<- na"), std::string::npos) << tree("v_network");
    ASSERT_TRUE(drv::press_button(t, "b_ok"));
    EXPECT_EQ(bits(), 80);
    EXPECT_NE(tree("v_network").find("<- na"), std::string::npos) << tree("v_network");
    /* nb's destinations are shown: na's pair marks none of them. */
    EXPECT_EQ(tree("v_traffic").find("->"), std::string::npos) << tree("v_traffic");
}

TEST_F(PanelBrowser, ScaleNetworkTrafficOpensBesideTheBrowser) {
    ASSERT_TRUE(drv::press_button(create("   top/   nb"), "b_ok"));
    ASSERT_TRUE(drv::press_button(d, "b_scale"));
    HuxT_Dbox *s = drv::dialog("Scale Network Traffic");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(bounds(s).x1, bounds(d).x1 + 50);
    EXPECT_EQ(bounds(s).x2, bounds(d).x2 + 10);
    ASSERT_TRUE(drv::set_field(s, "f_value", "-100"));
    ASSERT_TRUE(drv::press_button(s, "b_ok"));
    EXPECT_EQ(bits(), 0);
    EXPECT_TRUE(manager->is_destination_id(na->wyt_location_id, nb->wyt_location_id));
}

} // namespace
