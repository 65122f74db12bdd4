/*
** One model of a scenario moved out and in: an export writes the model as
** it is in memory and leaves its name, saved state and the window's
** current scenario alone, refuses a model a separate window holds and
** writes it once that window is gone; a plain kind is copied whole, also
** onto its own name; an import replaces the model (the probe model bound
** to the scenario's network, its choosers closed first; the traffic held
** in memory until the next save); a clear empties the scenario and keeps
** its models' names.
*/
#include "pj_window_fixture.h"
#include "wyt.h"

#include "hux_driver.h"
#include "zor.h"

namespace {

class PjTransfer : public pjt::Window {
protected:
    void SetUp() override {
        Window::SetUp();
        project_open({"a", "b"});
    }
    bool holds(int kind, const char *name, const std::string &text) {
        return tk::file_text(path(kind, name)).find(text) != std::string::npos;
    }
};

TEST_F(PjTransfer, AnExportWritesTheModelInMemoryOfAnyScenario) {
    PjT_Scenario *b = scenario("b");
    NtT_Model *net_b = pj_tool_scenario_network_model_get(b);
    ASSERT_NE(net_b, nullptr);
    ASSERT_NE(tk::add_site(net_b, NtC_Site_Fixed_Node, "only_in_memory"), nullptr);
    net_b->saved = 0;
    PjT_Tool_Scenario_State *current = PjI_Tool_Scenario_State_Ptr;
    ASSERT_EQ(current, state("a"));

    pj_tool_scenario_export(b, 4, "copy_of_b");
    EXPECT_TRUE(holds(4, "copy_of_b", "only_in_memory"));
    EXPECT_FALSE(holds(4, "P-b", "only_in_memory")); /* the scenario itself is not saved */
    EXPECT_STREQ(net_b->name, "P-b");
    EXPECT_EQ(net_b->saved, 0);
    EXPECT_EQ(PjI_Tool_Scenario_State_Ptr, current);
    EXPECT_EQ(hux::driver::counters().cursor_shape, 0); /* the busy cursor is restored */
    int lock = 0;
    EXPECT_EQ(Kel_Tfile_Lock(4, "copy_of_b", &lock), 1); /* left unlocked */
    Kel_Tfile_Unlock(4, "copy_of_b", &lock);
    EXPECT_TRUE(messages().empty());
}

TEST_F(PjTransfer, AModelASeparateWindowHoldsIsNotExported) {
    PjT_Scenario *a = scenario("a");
    PbT_Model *probes = pj_tool_scenario_probe_model_get(a);
    ASSERT_NE(probes, nullptr);
    PbT_Probe *p = pb_probe_create(PbC_Probe_Node);
    obj_attr_set_str(p->object, "node", 0, "kept_probe");
    ASSERT_EQ(pb_objbase_probe_add(probes->probes, p, 1), 1);
    probes->saved = 0;
    KelT_Textlist *err = nullptr;
    ASSERT_EQ(pj_tool_scenario_probe_model_lockout(a, &err), 1);
    Kel_Textlist_Destroy(err);
    ASSERT_NE(ZorX_Env_Open("probe", "P-a"), nullptr);
    pj_tool_install_env(env);

    pj_tool_scenario_export(a, 27, "probes_out");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Probe model is locked or unreadable."}));
    EXPECT_FALSE(exists(27, "probes_out"));

    /* The window gone, the model is read again and written. */
    ZorX_Reset();
    pj_tool_install_env(env);
    hux::driver::reset();
    pj_tool_scenario_export(a, 27, "probes_out");
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(holds(27, "probes_out", "kept_probe"));
}

TEST_F(PjTransfer, APlainKindIsCopiedWhole) {
    put(29, "P-a", "the results");
    pj_tool_scenario_export(scenario("a"), 29, "results_out");
    EXPECT_EQ(tk::file_text(path(29, "results_out")), "the results");
    pj_tool_scenario_export(scenario("a"), 29, "P-a"); /* onto itself */
    EXPECT_EQ(tk::file_text(path(29, "P-a")), "the results");
    /* No file of the kind: nothing is written either way. */
    pj_tool_scenario_export(scenario("b"), 29, "none_out");
    EXPECT_FALSE(exists(29, "none_out"));
    pj_tool_scenario_import(scenario("b"), 29, "missing");
    EXPECT_FALSE(exists(29, "P-b"));
    pj_tool_scenario_import(scenario("b"), 29, "results_out");
    EXPECT_EQ(tk::file_text(path(29, "P-b")), "the results");
    EXPECT_EQ(PjI_Tool_Scenario_State_Ptr, state("a")); /* not made current */
    int kind = 0;
    char owner[PJC_NAME_SIZE];
    ASSERT_EQ(Kel_Tfile_Assoc_Get(29, "results_out", &kind, owner, sizeof owner), 1);
    EXPECT_EQ(kind, PJC_PROJECT_FILE_KIND);
    EXPECT_STREQ(owner, "P");
}

TEST_F(PjTransfer, AnImportedProbeModelIsBoundToTheScenariosNetwork) {
    /* A probe model file of another name, with one probe. */
    PjT_Scenario *b = scenario("b");
    PbT_Model *probes_b = pj_tool_scenario_probe_model_get(b);
    PbT_Probe *p = pb_probe_create(PbC_Probe_Node);
    obj_attr_set_str(p->object, "node", 0, "imported_probe");
    ASSERT_EQ(pb_objbase_probe_add(probes_b->probes, p, 1), 1);
    ASSERT_EQ(pb_model_disk_store(state("b")->probe_env, "outside_probes"), 1);

    pj_tool_results_choose(); /* a chooser of scenario a, open */
    ASSERT_NE(pj_tool_collect_chooser_global_get(scenario("a")), nullptr);
    pj_tool_scenario_import(scenario("a"), 27, "outside_probes");
    EXPECT_EQ(pj_tool_collect_chooser_global_get(scenario("a")), nullptr);
    PbT_Model *probes = state("a")->probe_env->model;
    ASSERT_EQ(Kel_Ll_Count(probes->probes), 1);
    EXPECT_EQ(tk::attr_text(static_cast<PbT_Probe *>(Kel_Ll_Position_N(probes->probes, 0))->object,
                            "node"),
              "imported_probe");
    EXPECT_EQ(probes->network, state("a")->network_env->model);
    EXPECT_STREQ(probes->name, "P-a");
}

TEST_F(PjTransfer, ImportedTrafficWaitsInMemoryForTheNextSave) {
    WytT_Manager outside(0);
    outside.add_mapping("top.imported");
    const std::string traffic = outside.file_text();
    put(76, "outside_traffic", traffic);
    PjT_Wyt_Manager_Wrap *old = state("a")->traffic;
    pj_tool_scenario_import(scenario("a"), 76, "outside_traffic");
    PjT_Wyt_Manager_Wrap *now = state("a")->traffic;
    ASSERT_NE(now, nullptr);
    (void)old; /* freed: only its replacement may be looked at */
    EXPECT_EQ(PjI_Current_Wrap, now);
    EXPECT_EQ(now->file_name, nullptr);
    EXPECT_EQ(pj_wyt_saved_is(now), 0);
    EXPECT_FALSE(exists(76, "P-a"));
    int wrote = 0;
    ASSERT_EQ(pj_tool_scenario_save(scenario("a"), -1, &wrote), 1);
    EXPECT_EQ(tk::file_text(path(76, "P-a")), traffic);
    EXPECT_EQ(tk::file_text(path(76, "outside_traffic")), traffic); /* left alone */
}

TEST_F(PjTransfer, TheNetworkImportEntryFillsTheCurrentScenario) {
    network_file("outside_net", "from_outside");
    Pj_Tool_Scenario_Network_Import("outside_net");
    NtT_Model *net = pj_tool_global_network_model_get();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(site_names(net), (std::vector<std::string>{"from_outside"}));
    EXPECT_STREQ(net->name, "P-a");
    EXPECT_EQ(net->saved, 0);
}

TEST_F(PjTransfer, ClearingKeepsTheNamesAndMarksTheProjectChanged) {
    /* b is cleared from a: it becomes current. */
    ASSERT_EQ(pj_tool_scenario_open(scenario("b"), PJC_OPEN_ALL, 0), 1);
    ASSERT_EQ(pj_project_saved_status_get(project()), 1);
    pj_tool_scenario_clear(scenario("b"));
    PjT_Tool_Scenario_State *st = state("b");
    ASSERT_EQ(PjI_Tool_Scenario_State_Ptr, st);
    EXPECT_TRUE(site_names(st->network_env->model).empty());
    EXPECT_STREQ(st->network_env->model->name, "P-b");
    EXPECT_STREQ(st->probe_env->model->name, "P-b");
    EXPECT_STREQ(st->simulation_env->model->name, "P-b");
    EXPECT_STREQ(st->analysis_env->name, "P-b");
    EXPECT_STREQ(st->analysis_env->ov_file_name, "P-b");
    EXPECT_EQ(pj_project_saved_status_get(project()), 0);
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "P-b");
    /* Its view serves the next switch. */
    const int view = st->view;
    ASSERT_EQ(pj_tool_scenario_set(scenario("a"), 0), 1);
    ASSERT_EQ(pj_tool_scenario_set(scenario("b"), 0), 1);
    EXPECT_EQ(Hux_Sensarea_View_Active_Get(), view);
    pj_tool_scenario_clear(nullptr);
}

} // namespace
