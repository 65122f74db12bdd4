/*
** The getters of the installed window, the typed-file filter handed to the
** network editor, and the registry of a scenario's statistic choosers.
*/
#include "pj_fixture.h"

namespace {

// Sets up a project with two scenarios, a and b, and installs it by hand through the two global
// state pointers. Only a gets a scenario state, so b serves as the scenario without one in the
// lookups. The getters and the filter start from the globals, while the registry calls take the
// scenario as an argument. Browsers made here leave the registry through their destroy action,
// which asks the globals for the current scenario, so the pointers must stay installed while
// browsers are being closed.
class Registry : public pjt::Dirs {
protected:
    PjT_Tool_Env_State env{};
    PjT_Tool_Scenario_State state{};
    PjT_Scenario *a = nullptr, *b = nullptr;
    void SetUp() override {
        Dirs::SetUp();
        env.project = pj_project_create("P");
        a = pj_scenario_create("a");
        b = pj_scenario_create("b");
        // TearDown destroys only the project, not a or b themselves.
        ASSERT_EQ(pj_project_scenario_append(env.project, a), 1);
        ASSERT_EQ(pj_project_scenario_append(env.project, b), 1);
        ASSERT_EQ(pj_project_current_scenario_set(env.project, a), 1);
        state.choosers = pj_tool_collect_chooser_state_create();
        ASSERT_NE(state.choosers, nullptr);
        pj_scenario_model_state_set(a, &state);
        env.scenario_state = &state;
        PjI_Tool_Env_State_Ptr = &env;
        PjI_Tool_Scenario_State_Ptr = &state;
    }
    void TearDown() override {
        pj_tool_collect_chooser_state_destroy(state.choosers);
        // env and state are members of this fixture, so the globals would otherwise point at a
        // dead object once the test ends.
        PjI_Tool_Env_State_Ptr = nullptr;
        PjI_Tool_Scenario_State_Ptr = nullptr;
        pj_project_destroy(env.project);
        Dirs::TearDown();
    }
    /* A browser as the network editor makes it: it leaves the current
    ** scenario's registry when it goes. */
    static int browser_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
        destroyed().push_back(Hux_Dbox_Title_Get(d));
        // The current scenario is asked for here, not the one the browser was added to, so a test
        // closing browsers of a needs a to be current.
        pj_tool_collect_chooser_remove(pj_tool_global_scenario_get(), d);
        return 1;
    }
    static std::vector<std::string> &destroyed() {
        // One list for the whole process: titles stay from test to test, so a test that compares
        // it clears it first.
        static std::vector<std::string> titles;
        return titles;
    }
    HuxT_Dbox *browser(const std::string &object) {
        char title[1024];
        nt_collect_broswer_name_set(object.c_str(), title);
        HuxT_Bbox r{0, 0, 100, 100};
        HuxT_Dbox *d = Hux_Dbox_Create(title, &r, 0, nullptr);
        Hux_Dbox_Action_Set(d, 6, browser_destroy);
        return d;
    }
};

TEST_F(Registry, GettersFollowTheInstalledWindow) {
    EXPECT_EQ(pj_tool_global_state_get(), &env);
    EXPECT_EQ(pj_tool_global_project_get(), env.project);
    EXPECT_EQ(pj_tool_global_scenario_get(), a);
    EXPECT_EQ(pj_tool_global_network_model_get(), nullptr); /* no network environment */
    // env still holds the project; only the pointers go, so the nulls below come from the missing
    // installation.
    PjI_Tool_Env_State_Ptr = nullptr;
    PjI_Tool_Scenario_State_Ptr = nullptr;
    EXPECT_EQ(pj_tool_global_project_get(), nullptr);
    EXPECT_EQ(pj_tool_global_scenario_get(), nullptr);
    EXPECT_EQ(pj_tool_global_network_model_get(), nullptr);
    pj_tool_global_project_set(nullptr); /* nothing installed: nothing done */
}

// A name without a hyphen is kept; one with a hyphen must be the project's name, the hyphen and
// the current scenario's name in full.
TEST_F(Registry, TheFilterOffersOnlyTheCurrentScenariosFiles) {
    struct Case {
        const char *name;
        int kept;
    } cases[] = {{"core", 1}, {"P-a", 1}, {"P-b", 0}, {"Q-a", 0}, {"P-", 0}, {"-", 0}};
    for (const Case &c : cases) EXPECT_EQ(pj_tool_tfiles_filter(56, c.name), c.kept) << c.name;
    // The same two names swap places, so the scenario is looked up at each call.
    ASSERT_EQ(pj_project_current_scenario_set(env.project, b), 1);
    EXPECT_EQ(pj_tool_tfiles_filter(56, "P-a"), 0);
    EXPECT_EQ(pj_tool_tfiles_filter(56, "P-b"), 1);
    PjI_Tool_Env_State_Ptr = nullptr; /* no project: every hyphen is dropped */
    EXPECT_EQ(pj_tool_tfiles_filter(56, "P-b"), 0);
    EXPECT_EQ(pj_tool_tfiles_filter(56, "core"), 1);
}

TEST_F(Registry, FindAddRemoveAndTheGlobalChooser) {
    HuxT_Dbox *n1 = browser("top.n1"), *n2 = browser("top.n2");
    pj_tool_collect_chooser_add(a, n1);
    pj_tool_collect_chooser_add(a, n2);
    pj_tool_collect_chooser_add(a, n2); /* twice, removed once: one entry left */
    EXPECT_EQ(pj_tool_collect_chooser_find(a, "top.n2"), n2);
    EXPECT_EQ(pj_tool_collect_chooser_find(a, "top.n3"), nullptr);
    EXPECT_EQ(pj_tool_collect_chooser_find(b, "top.n1"), nullptr); /* b has no state */
    pj_tool_collect_chooser_remove(a, n2);
    // Three entries, n1, n2 and n2, less one n2 leave two, and the find still meets the other n2.
    EXPECT_EQ(Kel_Ll_Count(state.choosers->local_choosers), 2);
    EXPECT_EQ(pj_tool_collect_chooser_find(a, "top.n2"), n2);
    HuxT_Dbox *global = browser("global");
    pj_tool_collect_chooser_global_set(a, global);
    EXPECT_EQ(pj_tool_collect_chooser_global_get(a), global);
    EXPECT_EQ(pj_tool_collect_chooser_global_get(b), nullptr);
    pj_tool_collect_chooser_remove(a, global);
    EXPECT_EQ(pj_tool_collect_chooser_global_get(a), nullptr);
    EXPECT_EQ(Kel_Ll_Count(state.choosers->local_choosers), 2);
    pj_tool_collect_chooser_remove(a, global); /* not registered: nothing */
    // n1 is registered with a; removal through b must not reach it.
    pj_tool_collect_chooser_remove(b, n1);
    EXPECT_EQ(Kel_Ll_Count(state.choosers->local_choosers), 2);
    // Its destroy action tries the removal once more and finds no entry.
    Hux_Dbox_Destroy(global);
}

TEST_F(Registry, ClosingDestroysEveryChooserOnce) {
    destroyed().clear();
    pj_tool_collect_chooser_add(a, browser("top.n1"));
    pj_tool_collect_chooser_add(a, browser("top.n2"));
    pj_tool_collect_chooser_global_set(a, browser("global"));
    pj_tool_collect_choosers_close(a);
    // The global chooser goes first, then the local ones in the order added. Each title appears
    // once although every browser removes itself from the list while the closing is under way.
    EXPECT_EQ(destroyed(), (std::vector<std::string>{"Choose Results: global",
                                                     "Choose Results: top.n1",
                                                     "Choose Results: top.n2"}));
    EXPECT_EQ(Kel_Ll_Count(state.choosers->local_choosers), 0);
    EXPECT_EQ(pj_tool_collect_chooser_global_get(a), nullptr);
    EXPECT_TRUE(hux::driver::dialogs().empty());
    pj_tool_collect_choosers_close(b); /* no state: nothing */
}

TEST_F(Registry, ARegistryThatCannotBeMadeIsNone) {
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(pj_tool_collect_chooser_state_create(), nullptr);
    // Zero ends the forced failures; the creation that follows succeeds.
    KelX_Alloc_Fail_After(0);
    PjT_Tool_Collect_Chooser_State *cc = pj_tool_collect_chooser_state_create();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->global_chooser, nullptr);
    EXPECT_EQ(Kel_Ll_Count(cc->local_choosers), 0);
    pj_tool_collect_chooser_state_destroy(cc);
    pj_tool_collect_chooser_state_destroy(nullptr);
}

} // namespace
