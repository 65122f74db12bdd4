/*
** A scenario's results in the project window: the file sets registered
** from the files on disk (the scenario alone, the project's scenarios with
** the registered one selected, a growth study's periods and their title),
** the result chooser opened by the results status with its options, the
** scenario-wide statistics chooser kept to one, the top results refused
** without a results file, the selected objects as target paths and an
** object found by its dotted name.
*/
#include "pj_window_fixture.h"

#include "hux_driver.h"
#include "zor.h"

namespace {

class PjResults : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        project_open({"a", "b", "c"});
    }
    /* A results file of one statistic, naming a study when collated. */
    void results_file(const std::string &name, int collated = 0, int unit = 0,
                      double length = 0) {
        OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        int n = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "na", nullptr);
        Ov_Writer_Element_Add(w, n, OvC_Elem_Statistic, "Load", nullptr);
        if (collated) {
            ASSERT_EQ(Ov_Writer_Trend_Set(w, 1, unit, length), 1);
        }
        ASSERT_EQ(Ov_Writer_Write(w, name.c_str()), 1);
        Ov_Writer_Destroy(w);
    }
    /* The registered sets of the scenario's configuration, one text each:
    ** name, title, files, nicknames and selection. */
    std::vector<std::string> sets(const char *sc) {
        std::vector<std::string> out;
        AnT_Model *m = state(sc) ? state(sc)->analysis_env : nullptr;
        if (!m || !m->file_sets) return out;
        auto lines = [](const KelT_Textlist *l) {
            std::string t;
            for (int i = 0; i < Kel_Textlist_Count(l); i++)
                t += (i ? "," : "") + std::string(Kel_Textlist_Line_Get(l, i));
            return t;
        };
        for (int i = 0; i < Kel_Ll_Count(m->file_sets); i++) {
            auto *s = static_cast<AnT_Model_File_Set *>(Kel_Ll_Position_N(m->file_sets, i));
            out.push_back(std::string(s->name) + "|" + s->title + "|" + lines(s->file_names) +
                          "|" + lines(s->nicknames) + "|" + lines(s->selected));
        }
        return out;
    }
    void register_of(const char *sc) {
        ASSERT_EQ(pj_tool_scenario_open(scenario(sc), PJC_OPEN_ANALYSIS, 0), 1);
        pj_tool_scenario_results_register(scenario(sc));
    }
    AnT_Chooser_Dbox_State *chooser(const char *title) {
        HuxT_Dbox *d = hux::driver::dialog(title);
        return d ? static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(d)) : nullptr;
    }
    /* Probes the scenario's results status counts as chosen. */
    void probe_chosen() {
        PbT_Model *pb = pj_tool_scenario_probe_model_get(scenario("a"));
        ASSERT_NE(pb, nullptr);
        ASSERT_EQ(Kel_Ll_Append_Tail(pb->probes, Kel_Alloc_Memory(64)), 1);
    }
};

TEST_F(PjResults, TheScenarioSetsFollowTheResultFilesOnDisk) {
    /* No other scenario has results: "this" alone. */
    results_file("P-a");
    register_of("a");
    EXPECT_EQ(sets("a"), (std::vector<std::string>{"this|This Scenario|P-a|a|"}));
    EXPECT_STREQ(state("a")->analysis_env->ov_file_name, "P-a");

    /* Two of three: the scenarios with files, the registered one selected;
    ** one without a file between them selects none. */
    results_file("P-c");
    register_of("a");
    EXPECT_EQ(sets("a"), (std::vector<std::string>{
                             "this|This Scenario|P-a|a|",
                             "Scenario|All Scenarios|P-a,P-c|a,c|",
                             "SelectedScenario|Select Scenarios|P-a,P-c|a,c|a"}));
    register_of("c");
    EXPECT_EQ(sets("c")[2], "SelectedScenario|Select Scenarios|P-a,P-c|a,c|c");
    register_of("b");
    EXPECT_EQ(sets("b"), (std::vector<std::string>{
                             "this|This Scenario|P-b|b|",
                             "Scenario|All Scenarios|P-a,P-c|a,c|",
                             "SelectedScenario|Select Scenarios|P-a,P-c|a,c|"}));

    /* Rebuilt from scratch: a file gone takes its entries with it. */
    ASSERT_EQ(Kel_Tfile_Delete(29, "P-c"), 1);
    register_of("a");
    EXPECT_EQ(sets("a"), (std::vector<std::string>{"this|This Scenario|P-a|a|"}));
}

TEST_F(PjResults, AGrowthStudyRegistersThePeriodsThatExist) {
    PjT_Traf_Trend *study = pj_scenario_traf_trend_get(scenario("a"));
    study->run_count = 3;
    study->time_unit = 3; /* days */
    study->interval = 30;
    results_file("P-a", 1, 0, 2592000.0);
    results_file("P-a-0s");
    results_file("P-a-5184000s"); /* run 1's file, P-a-2592000s, is missing */
    register_of("a");
    EXPECT_EQ(sets("a"), (std::vector<std::string>{
                             "this|Traffic Growth|P-a|a|",
                             "Period|Every 30 Days|P-a-0s,P-a-5184000s|0s,5184000s|",
                             "SelectedPeriod|Select Time Periods|P-a-0s,P-a-5184000s|0s,5184000s|"}));

    /* One run, or a file that is no collated summary: no periods. */
    study->run_count = 1;
    register_of("a");
    EXPECT_EQ(sets("a").size(), 1u);
    study->run_count = 3;
    results_file("P-a");
    register_of("a");
    EXPECT_EQ(sets("a"), (std::vector<std::string>{"this|This Scenario|P-a|a|"}));
}

TEST_F(PjResults, ThePeriodTitleComparesExactly) {
    const struct {
        int unit;
        double d;
        const char *title;
    } rows[] = {
        {0, 604800, "Every Week"},
        {0, 1209600, "Every 2 Weeks"},
        {0, 864000, "Every 10 Days"}, /* 10 / 7 weeks is no whole number */
        {0, 907200, "Every 10.5 Days"},
        {0, 2592000, "Every 30 Days"},
        {0, 86400, "Every Day"},
        {0, 86399, "Every 86399 Seconds"},
        {0, 1, "Every Second"},
        {0, 30, "Every 30 Seconds"},
        {0, 31557600, "Every Year"},
        {0, 63115200, "Every 2 Years"},
        {0, 31557599, "Every 365.25 Days"},
        {1, 3, "Every 3 Months"},
        {1, 1, "Every Month"},
        {1, 12, "Every Year"},
        {1, 24, "Every 2 Years"},
        {1, 13, "Every 1.08333 Years"},
        {5, 1, "Every Time Period"},
        {-1, 1, "Every Time Period"},
    };
    for (const auto &r : rows) {
        char title[128];
        pj_tool_period_title(r.unit, r.d, title);
        EXPECT_STREQ(title, r.title) << r.unit << " " << r.d;
    }
}

TEST_F(PjResults, ViewingFollowsTheResultsStatus) {
    /* 0: nothing chosen; 1: chosen, not collected. */
    pj_tool_results_view(nullptr, 0);
    /* A level 2 message shows two lines, the second empty. */
    EXPECT_EQ(messages(), (std::vector<std::string>{"No statistics chosen for collection. | "}));
    probe_chosen();
    hux::driver::reset();
    pj_tool_results_view(nullptr, 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"No results have been collected yet. | "}));
    EXPECT_EQ(chooser("View Results"), nullptr);

    /* 2: noted, then the chooser opens. */
    results_file("P-a");
    pj_tool_global_network_model_get()->saved = 0;
    hux::driver::reset();
    pj_tool_results_view(nullptr, 0);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Current results are out of date"}));
    ASSERT_NE(chooser("View Results"), nullptr);
    EXPECT_EQ(chooser("View Results")->chooser_options, 0x8D);
    EXPECT_EQ(chooser("View Results")->show_handler, pj_tool_results_view_show);
    EXPECT_EQ(chooser("View Results")->add_handler, pj_tool_results_view_add);
    EXPECT_EQ(chooser("View Results")->close_handler, pj_tool_results_view_abort);

    /* Limited to objects, and comparing. */
    hux::driver::reset();
    KelT_Textlist *paths = Kel_Textlist_Create();
    Kel_Textlist_Append(paths, "na");
    pj_tool_results_view(paths, 0);
    ASSERT_NE(chooser("View Results"), nullptr);
    EXPECT_EQ(chooser("View Results")->chooser_options, 0x81);
    Kel_Textlist_Destroy(paths);
    hux::driver::reset();
    pj_tool_results_view(nullptr, 1);
    ASSERT_NE(chooser("Compare Results"), nullptr);
    EXPECT_EQ(chooser("Compare Results")->chooser_options, 0xCD);
}

TEST_F(PjResults, ViewingWithTheConfigurationLockedOutIsRefused) {
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_analysis_model_lockout(scenario("a"), &err), 1);
    Kel_Textlist_Destroy(err);
    ASSERT_NE(ZorX_Env_Open("analysis", "P-a"), nullptr);
    pj_tool_install_env(env);
    hux::driver::reset();
    pj_tool_results_view(nullptr, 0);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Cannot View or Compare Results because Advanced editor is open."}));
    ZorX_Reset();
    pj_tool_install_env(env);
}

TEST_F(PjResults, OneScenarioWideChooserAtATime) {
    pj_tool_results_choose();
    HuxT_Dbox *first = pj_tool_collect_chooser_global_get(scenario("a"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(messages().empty());
    pj_tool_results_choose();
    EXPECT_EQ(messages(), (std::vector<std::string>{"A 'Choose Results' dialog is already up."}));
    EXPECT_EQ(pj_tool_collect_chooser_global_get(scenario("a")), first);
    /* Gone (the browser leaves the registry as it goes), the next opens. */
    pj_tool_collect_chooser_remove(scenario("a"), first);
    Hux_Dbox_Destroy(first);
    pj_tool_results_choose();
    EXPECT_NE(pj_tool_collect_chooser_global_get(scenario("a")), nullptr);
}

TEST_F(PjResults, TopResultsNeedAResultsFile) {
    pj_tool_topn_results_chooser_open();
    EXPECT_EQ(messages(), (std::vector<std::string>{"No results currently available"}));
    EXPECT_EQ(hux::driver::dialog("Select Statistic for Top Results"), nullptr);
    /* With one, the browser opens on it. */
    results_file("P-a");
    hux::driver::reset();
    pj_tool_topn_results_chooser_open();
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(hux::driver::dialog("Select Statistic for Top Results"), nullptr);
}

TEST_F(PjResults, SelectedObjectsAndObjectsFoundByName) {
    NtT_Model *m = pj_tool_global_network_model_get();
    ASSERT_NE(m, nullptr);
    NtT_Site *nb = tk::add_site(m, NtC_Site_Fixed_Node, "nb");
    NtT_Site *na = nt_objbase_site_by_name(m, nb->parent_id, "na");
    ASSERT_NE(na, nullptr);
    NtT_Link *l = tk::add_link(m, NtC_Link_Duplex, "l1", na, nb);
    ASSERT_NE(l, nullptr);

    KelT_Textlist *paths = Kel_Textlist_Create();
    Kel_Textlist_Append(paths, "stale");
    pj_tool_target_paths_get(paths);
    EXPECT_EQ(Kel_Textlist_Count(paths), 0);
    nb->selected = na->selected = l->selected = 1;
    pj_tool_target_paths_get(paths);
    ASSERT_EQ(Kel_Textlist_Count(paths), 3);
    EXPECT_STREQ(Kel_Textlist_Line_Get(paths, 0), "na");
    EXPECT_STREQ(Kel_Textlist_Line_Get(paths, 1), "nb");
    EXPECT_STREQ(Kel_Textlist_Line_Get(paths, 2), "l1");
    Kel_Textlist_Destroy(paths);

    /* Found by name: selected alone; an unknown name changes nothing. */
    pj_tool_netobj_by_name_find("nb");
    EXPECT_EQ(nb->selected, 1);
    EXPECT_EQ(na->selected, 0);
    EXPECT_EQ(l->selected, 0);
    pj_tool_netobj_by_name_find("l1");
    EXPECT_EQ(l->selected, 1);
    EXPECT_EQ(nb->selected, 0);
    /* Named from the top subnet, as results files name objects. */
    pj_tool_netobj_by_name_find("top.na");
    EXPECT_EQ(na->selected, 1);
    EXPECT_EQ(l->selected, 0);
    pj_tool_netobj_by_name_find("l1");
    for (const char *nothing : {"nobody.here", "top.nobody", "top", ""}) {
        pj_tool_netobj_by_name_find(nothing);
        EXPECT_EQ(l->selected, 1) << nothing;
    }
}

} // namespace
