/*
** The dialogs over one scenario's network and traffic (the traffic
** browser, its traffic panel and scaling dialog, the edge device browser)
** against the scenario and the project going while they are open: another
** scenario's deletion and a switch leave them, their own scenario's
** deletion and every end of the project take them down, so that nothing a
** user does to them afterwards reads a freed record.
*/
#include "pj_window_fixture.h"

#include <functional>
#include <string>

#include "hux_driver.h"
#include "pj_nb.h"
#include "pj_wyt_panel.h"
#include "wyt.h"

namespace {

namespace drv = hux::driver;

class PjDialogsClose : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        project_open({"a", "b", "c"});
    }
    /* Traffic from na to a new node nb of the current scenario's network,
    ** then the traffic browser with na selected, the panel of the pair and
    ** the scaling dialog. */
    void traffic_dialogs_open(const char *scenario) {
        NtT_Model *net = pj_tool_global_network_model_get();
        ASSERT_NE(net, nullptr);
        NtT_Site *na = nt_objbase_site_by_name(net, 0, "na");
        NtT_Site *nb = tk::add_site(net, NtC_Site_Fixed_Node, "nb");
        ASSERT_TRUE(na && nb);
        WytT_Manager *m =
            pj_wyt_create(PjI_Tool_Scenario_State_Ptr->traffic, (std::string("P-") + scenario).c_str(), 0);
        ASSERT_NE(m, nullptr);
        auto full = [net](NtT_Site *site) {
            char text[1024] = "";
            nt_tree_full_name_get(net, site->attr_obj, site->parent_id, text);
            return std::string(text);
        };
        const int s = m->add_mapping(full(na).c_str()), d = m->add_mapping(full(nb).c_str());
        WytT_Data_List list;
        list.append(0, 60, 60000, 600);
        m->add_source(s, 1);
        m->add_destination(s, d, true);
        m->insert_data(s, d, &list);
        Pj_Nb_Obj_Browser_With_Wyt();
        HuxT_Dbox *browser = drv::dialog("Traffic Browser");
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(drv::click_tree_node(browser, "v_network", "<- top/<- na"));
        drv::answer_menu("View   Traffic");
        ASSERT_TRUE(drv::click_tree_node(browser, "v_traffic", "-> top/-> nb", true));
        ASSERT_NE(drv::dialog("Traffic"), nullptr);
        ASSERT_TRUE(drv::press_button(browser, "b_scale"));
        ASSERT_NE(drv::dialog("Scale Network Traffic"), nullptr);
    }
    bool traffic_dialogs_shown() {
        return drv::dialog("Traffic Browser") && drv::dialog("Traffic") &&
               drv::dialog("Scale Network Traffic") && pj_nb_browser_count() == 1;
    }
    bool traffic_dialogs_gone() {
        return !drv::dialog("Traffic Browser") && !drv::dialog("Traffic") &&
               !drv::dialog("Scale Network Traffic") && pj_nb_browser_count() == 0;
    }
    /* What a user would do next to each of them, were they still open. */
    void traffic_dialogs_use() {
        if (HuxT_Dbox *d = drv::dialog("Traffic")) drv::press_button(d, "b_ok");
        if (HuxT_Dbox *d = drv::dialog("Scale Network Traffic")) {
            drv::set_field(d, "f_value", "10");
            drv::press_button(d, "b_ok");
        }
        if (HuxT_Dbox *d = drv::dialog("Traffic Browser")) {
            drv::click_tree_node(d, "v_network", "<- top/<- na");
            drv::press_button(d, "b_refresh");
        }
    }
    int switch_to(const char *name) { return pj_tool_scenario_existing_start(scenario(name)); }
};

TEST_F(PjDialogsClose, TrafficDialogsStayThroughASwitchAndGoWithTheirScenario) {
    traffic_dialogs_open("a");
    pj_tool_scenario_delete(scenario("c"));
    EXPECT_TRUE(traffic_dialogs_shown()) << "another scenario's deletion leaves them";
    ASSERT_EQ(switch_to("b"), 1);
    EXPECT_TRUE(traffic_dialogs_shown()) << "a switch leaves them over a's traffic, which stays";
    pj_tool_scenario_delete(scenario("a"));
    EXPECT_TRUE(traffic_dialogs_gone());
    traffic_dialogs_use();
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("b"));
}

TEST_F(PjDialogsClose, TrafficDialogsGoWithEveryEndOfTheProject) {
    const struct {
        const char *how;
        std::function<void()> end;
    } ends[] = {
        {"another project opened", [] { ASSERT_EQ(pj_tool_open("P"), 1); }},
        {"a new project", [] { ASSERT_EQ(pj_tool_new(), 1); }},
        {"the window closed", [this] { window_env_reopen(); }},
    };
    for (const auto &e : ends) {
        SCOPED_TRACE(e.how);
        if (!project() || std::string(pj_project_name_get(project())) != "P") {
            ASSERT_EQ(pj_tool_open("P"), 1);
        }
        traffic_dialogs_open("a");
        ASSERT_TRUE(traffic_dialogs_shown());
        e.end();
        EXPECT_TRUE(traffic_dialogs_gone());
        traffic_dialogs_use();
    }
}

TEST_F(PjDialogsClose, TheTrafficPanelOfAnotherScenarioGoesWhenThatOneIsDeleted) {
    ASSERT_EQ(switch_to("b"), 1);
    traffic_dialogs_open("b");
    ASSERT_EQ(switch_to("a"), 1);
    EXPECT_TRUE(traffic_dialogs_shown());
    pj_tool_scenario_delete(scenario("b"));
    EXPECT_TRUE(traffic_dialogs_gone());
    traffic_dialogs_use();
    EXPECT_EQ(pj_tool_global_scenario_get(), scenario("a"));
}

TEST_F(PjDialogsClose, ATrafficImportsManagerTakesDownThePanelAndTheScalingDialogOnly) {
    traffic_dialogs_open("a");
    /* Handed its own manager back, the wrapper keeps it, and them. */
    pj_wyt_manager_set(pj_wyt_get(state("a")->traffic));
    EXPECT_TRUE(traffic_dialogs_shown());
    /* Another manager, as the traffic import hands the scenario one. */
    pj_wyt_manager_set(new WytT_Manager(0));
    EXPECT_EQ(drv::dialog("Traffic"), nullptr);
    EXPECT_EQ(drv::dialog("Scale Network Traffic"), nullptr);
    traffic_dialogs_use();
    EXPECT_NE(drv::dialog("Traffic Browser"), nullptr) << "the browser reads the scenario's manager anew";
    EXPECT_EQ(pj_nb_browser_count(), 1);
}

TEST_F(PjDialogsClose, AHostResetFreesTheBrowsersWithTheirDialogs) {
    Pj_Nb_Obj_Browser();
    Pj_Nb_Obj_Browser_With_Wyt();
    ASSERT_EQ(pj_nb_browser_count(), 2);
    drv::reset();
    EXPECT_EQ(pj_nb_browser_count(), 0);
}

TEST_F(PjDialogsClose, ABrowserOpenedAfterAnotherClosedIsNeverTakenForIt) {
    Pj_Nb_Obj_Browser_With_Wyt();
    HuxT_Dbox *first = drv::dialog("Traffic Browser");
    ASSERT_NE(first, nullptr);
    auto *first_state = static_cast<PjT_Nb_Dbox_State *>(Hux_Dbox_State_Get(first));
    const unsigned long first_id = PjI_Wyt_Nb_Procs->identity(first_state);
    EXPECT_NE(first_id, 0UL);
    ASSERT_TRUE(drv::press_button(first, "b_close"));
    EXPECT_EQ(PjI_Wyt_Nb_Procs->identity(first_state), 0UL) << "closed";
    Pj_Nb_Obj_Browser_With_Wyt();
    HuxT_Dbox *second = drv::dialog("Traffic Browser");
    ASSERT_NE(second, nullptr);
    auto *second_state = static_cast<PjT_Nb_Dbox_State *>(Hux_Dbox_State_Get(second));
    /* Even in the first one's freed record, it has an identity of its own. */
    EXPECT_NE(PjI_Wyt_Nb_Procs->identity(second_state), 0UL);
    EXPECT_NE(PjI_Wyt_Nb_Procs->identity(second_state), first_id);
}

TEST_F(PjDialogsClose, TheEdgeDeviceBrowserGoesWithTheScenarioOfItsNetwork) {
    ASSERT_EQ(switch_to("b"), 1);
    pj_tool_edge_devices_browser_open();
    HuxT_Dbox *browser = drv::dialog("Selecting Edge Devices");
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(drv::click_tree_node(browser, "v_network", "top/na")); /* a change */
    ASSERT_EQ(switch_to("a"), 1);
    pj_tool_scenario_delete(scenario("c"));
    EXPECT_EQ(drv::dialog("Selecting Edge Devices"), browser) << "a switch and c's going leave it";
    pj_tool_scenario_delete(scenario("b"));
    EXPECT_EQ(drv::dialog("Selecting Edge Devices"), nullptr);
    if (HuxT_Dbox *d = drv::dialog("Selecting Edge Devices")) drv::press_button(d, "b_refresh");
    /* Taken down as its Cancel does: the project keeps the devices as they
    ** were before the change. */
    auto *devices = static_cast<Nt_Edge_Device_Array *>(pj_project_edge_devices_get(project()));
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(devices), 1);
    /* One over the current scenario's network opens again and stays. */
    pj_tool_edge_devices_browser_open();
    ASSERT_NE(drv::dialog("Selecting Edge Devices"), nullptr);
}

} // namespace
