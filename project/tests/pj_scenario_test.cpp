/*
** Scenario switching: the first showing makes the scenario's state, reads
** its models, gives it a view and the window's file name; a later one reads
** nothing and brings its view back; opening another scenario's models
** leaves the window's scenario installed; the Scenarios menu; a new
** scenario drops the untouched placeholder.
*/
#include "pj_window_fixture.h"

namespace {

class PjScenario : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        Kel_Pref_Bool_Set("ZorE_Use_Scenario_Prompt", 0);
        Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 0);
        project_file("P", {"a", "b", "c"});
        network_file("P-a", "na");
        network_file("P-b", "nb");
        ASSERT_EQ(pj_tool_open("P"), 1);
    }
};

TEST_F(PjScenario, TheFirstSwitchReadsTheModelsTheSecondNothing) {
    PjT_Scenario *b = scenario("b");
    ASSERT_EQ(pj_tool_scenario_existing_start(b), 1);
    EXPECT_EQ(pj_tool_global_scenario_get(), b);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "P-b");
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"nb"}));
    PjT_Tool_Scenario_State *st = state("b");
    ASSERT_NE(st, nullptr);
    EXPECT_GT(st->view, 0);
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), st->view);
    EXPECT_EQ(env->scenario_state, st);

    ASSERT_EQ(pj_tool_scenario_existing_start(scenario("a")), 1);
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), state("a")->view);
    network_file("other", "changed_on_disk"); /* P-b is locked: its bytes put over it */
    put(4, "P-b", tk::file_text(path(4, "other")));
    Hux_Set_Tool_Filename("elsewhere");
    ASSERT_EQ(pj_tool_scenario_existing_start(b), 1);
    EXPECT_EQ(site_names(pj_tool_global_network_model_get()), (std::vector<std::string>{"nb"}));
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "elsewhere"); /* not set again */
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), st->view);
}

TEST_F(PjScenario, OpeningAnotherScenarioLeavesTheWindowsInstalled) {
    PjT_Tool_Scenario_State *own = env->scenario_state;
    NtT_Model *own_net = pj_tool_global_network_model_get();
    ASSERT_EQ(pj_tool_scenario_open(scenario("c"), 0, 0), 1);
    ASSERT_NE(state("c"), nullptr);
    EXPECT_EQ(state("c")->open_flags, 0u); /* only the state */
    EXPECT_EQ(state("c")->view, -1);
    EXPECT_EQ(NtI_Model_Ptr, own_net);
    ASSERT_EQ(pj_tool_scenario_open(scenario("b"), PJC_OPEN_NETWORK, 0), 1);
    EXPECT_EQ(site_names(state("b")->network_env->model), (std::vector<std::string>{"nb"}));
    EXPECT_EQ(NtI_Model_Ptr, own_net);
    EXPECT_EQ(PjI_Tool_Scenario_State_Ptr, own);
    EXPECT_EQ(Amptr, own->analysis_env);
}

TEST_F(PjScenario, AScenarioOfAnotherProjectIsRefused) {
    PjT_Scenario *stranger = pj_scenario_create("s");
    EXPECT_EQ(pj_tool_scenario_set(stranger, 0), -1);
    EXPECT_EQ(pj_scenario_model_state_get(stranger), nullptr);
    pj_scenario_destroy(stranger);
}

TEST_F(PjScenario, TheMenuListsEachScenarioOnceAndChoosesByPosition) {
    std::vector<std::string> items;
    ASSERT_TRUE(hux::driver::menubar_open("Scenarios", &items));
    ASSERT_TRUE(hux::driver::menubar_open("Scenarios", &items));
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b", "c"}));
    /* Two scenarios of one name: the third item is the third scenario. */
    pj_scenario_name_set(scenario("c"), "b");
    PjT_Scenario *third = pj_project_scenario_get_at(project(), 2);
    ASSERT_TRUE(hux::driver::menubar_choose_at("Scenarios", 2));
    EXPECT_EQ(pj_tool_global_scenario_get(), third);
}

TEST_F(PjScenario, SeparatorsOnlyAfterOtherItems) {
    HuxT_Mb_Header *h = hux::driver::menubar_header("Scenarios");
    HuxT_Mb_Item *item = Hux_Mb_Menu_Item_Create();
    Hux_Mb_Menu_Item_Name_Set(item, "New Scenario");
    Hux_Mb_Menu_Item_Insert(h, item, 0);
    std::vector<std::string> items;
    ASSERT_TRUE(hux::driver::menubar_open("Scenarios", &items));
    EXPECT_EQ(items, (std::vector<std::string>{"New Scenario", "-", "a", "b", "c"}));
    ASSERT_TRUE(hux::driver::menubar_open("Scenarios", &items));
    EXPECT_EQ(items, (std::vector<std::string>{"New Scenario", "-", "a", "b", "c"}));
    /* An item that is no longer in the header does nothing. */
    HuxT_Mb_Item *loose = Hux_Mb_Menu_Item_Create();
    Hux_Mb_Menu_Item_Active_Procedure_Set(loose, pj_tool_scenarios_menu_choose);
    PjT_Scenario *before = pj_tool_global_scenario_get();
    pj_tool_scenarios_menu_choose(loose);
    EXPECT_EQ(pj_tool_global_scenario_get(), before);
    Hux_Mb_Menu_Item_Destroy(loose);
}

TEST_F(PjScenario, ANewScenarioDropsOnlyTheSavedUnnamedPlaceholder) {
    PjT_Scenario *placeholder = pj_scenario_create("unnamed");
    PjT_Scenario *modified = pj_scenario_create("unnamed");
    ASSERT_EQ(pj_project_scenario_append(project(), placeholder), 1);
    ASSERT_EQ(pj_project_scenario_append(project(), modified), 1);
    ASSERT_EQ(pj_tool_scenario_open(modified, PJC_OPEN_NETWORK, 0), 1);
    pj_tool_scenario_state(modified)->network_env->model->saved = 0;
    /* The walk meets the saved placeholder first: it goes, the walk ends. */
    PjT_Scenario *fresh = pj_scenario_create("fresh");
    ASSERT_EQ(pj_project_scenario_append(project(), fresh), 1);
    ASSERT_EQ(pj_tool_scenario_new_start(fresh), 1);
    EXPECT_EQ(pj_project_scenario_index_get(project(), placeholder), -1);
    EXPECT_GE(pj_project_scenario_index_get(project(), modified), 0);
    EXPECT_EQ(pj_tool_global_scenario_get(), fresh);
}

TEST_F(PjScenario, ANewScenarioStartsTheWizardWhenAsked) {
    Kel_Pref_Bool_Set("ZorE_Use_Startup_Wizard", 1);
    PjT_Scenario *fresh = pj_scenario_create("fresh");
    ASSERT_EQ(pj_project_scenario_append(project(), fresh), 1);
    /* A configuration under the scenario's file name: read, its panel
    ** not shown. */
    analysis_file("P-fresh", {"kept"});
    ASSERT_EQ(pj_tool_scenario_new_start(fresh), 1);
    EXPECT_EQ(nt_env_draw_state_get(pj_tool_scenario_state(fresh)->network_env), 0);
    /* The wizard, not the panels. */
    AnT_Model *config = pj_tool_scenario_state(fresh)->analysis_env;
    ASSERT_EQ(an_list_count(config->panels), 1);
    EXPECT_EQ(static_cast<AnT_Panel *>(config->panels->items[0])->window, nullptr);
    EXPECT_EQ(hux::driver::dialog("kept"), nullptr);
    EXPECT_FALSE(hux::driver::dialogs().empty());
}

} // namespace
