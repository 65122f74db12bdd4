/*
** The traffic import tests' project, network, servers and archives, and
** the project editor's entries this program answers.
*/
#include "nt_traffic_fixture.h"

#include <sys/stat.h>

#include "dro.h"

namespace traffic {

// Sets up and takes down the world the import tests run in, and answers the lookups the import
// makes of the project editor. SetUp publishes one project and scenario through the globals, which
// the C entries below hand out, and hangs the fixture's own state on that scenario. A manager
// installed through pj_wyt_manager_set travels the same route, scenario to state to wrapper, and
// so ends in the fixture's wrap, where TearDown finds and deletes it. Dialogs must go first in
// TearDown, since they work on all of this.
PjT_Project *g_project = nullptr;
PjT_Scenario *g_scenario = nullptr;
int g_manager_sets = 0;

// The end is derived, so header and intervals agree: the default start 1700000000 with 5 intervals
// of 60 gives 1700000300. The rates rise by 1000 per interval, here 1000 to 5000.
std::string Archive::text() const {
    const long end = start + static_cast<long>(interval) * intervals;
    std::string t = "#traffic_archive\t1\nhost\t" + host + "\ndevice\t" + device + "\nmedia\t" + media +
                    "\nspeed\t100000000\nstart\t" + std::to_string(start) + "\nend\t" +
                    std::to_string(end) + "\ninterval_start\t" + std::to_string(start) +
                    "\ninterval_end\t" + std::to_string(end) + "\ninterval\t" +
                    std::to_string(interval) + "\nintervals\t" + std::to_string(intervals) + "\nrates";
    // With no intervals the loop below adds nothing, and this tab alone leaves the rates line with
    // an empty value.
    if (intervals == 0) t += "\t";
    for (int i = 0; i < intervals; ++i) t += "\t" + std::to_string(1000 * (i + 1));
    t += "\nrows\t" + std::to_string(rows.size()) + "\n";
    for (const std::string &r : rows) t += r + "\n";
    return t;
}

void Fixture::SetUp() {
    Model_Dirs_Test::SetUp();
    drv::reset();
    tk::net_table_install();
    ASSERT_EQ(nt_model_init(&model), 1);
    ASSERT_EQ(nt_model_top_subnet_add(&model), 1);
    for (const char *n : {"a", "b", "c"}) ASSERT_NE(tk::add_site(&model, NtC_Site_Fixed_Node, n, 0), nullptr);
    // The scenario will point at state, and state at members of the fixture, so these links hold
    // only while the fixture lives.
    network_env.model = &model;
    state.network_env = &network_env;
    state.traffic = &wrap;
    g_project = pj_project_create("P");
    ASSERT_NE(g_project, nullptr);
    g_scenario = pj_scenario_create("base");
    pj_project_scenario_append(g_project, g_scenario);
    pj_scenario_model_state_set(g_scenario, &state);
    g_manager_sets = 0;

    archive_dir = temp_.file("archives");
    server_root = temp_.file("servers");
    mkdir(archive_dir.c_str(), 0755);
    mkdir(server_root.c_str(), 0755);
    for (const char *s : {"srvA", "srvB"}) mkdir((server_root + "/" + s).c_str(), 0755);
    Kel_Pref_Text_Set("NtE_Traffic_Archive_Path", archive_dir.c_str());
    Kel_Pref_Text_Set("VexE_Server_Root", server_root.c_str());
    KelT_Textlist *servers = Kel_Textlist_Create();
    Kel_Textlist_Append(servers, "srvA");
    Kel_Textlist_Append(servers, "srvB");
    Kel_Pref_Textlist_Set("NtE_Vex_Servers", servers);
    Kel_Textlist_Destroy(servers);
}

void Fixture::TearDown() {
    drv::reset(); /* the dialogs go before the scenario */
    // The state is a member of the fixture, not the project's, so it is unhooked before the
    // project is destroyed.
    pj_scenario_model_state_set(g_scenario, nullptr);
    /* The assistant of an import with unknown sources attached the
    ** project's alias script; the project editor detaches it at its end. */
    Dro_Script_Detach(static_cast<DroT_Script *>(g_project->alias_script), 0, 0);
    pj_project_destroy(g_project);
    g_project = nullptr;
    g_scenario = nullptr;
    // Whatever manager was installed last belongs to the wrapper. Deleting null is fine when no
    // test installed one.
    delete wrap.manager;
    wrap.manager = nullptr;
    nt_model_free(&model);
    Kel_Pref_Reset_Defaults();
    Model_Dirs_Test::TearDown();
}

void Fixture::put_archive(const std::string &folder, const std::string &name, const Archive &a) {
    std::string dir;
    size_t from = 0;
    // For "x/y" the passes make "x" and then "x/y". A folder that exists already only makes mkdir
    // fail, which is ignored.
    while (from <= folder.size()) { /* each folder of the path made */
        size_t slash = folder.find('/', from);
        if (slash == std::string::npos) slash = folder.size();
        dir = folder.substr(0, slash);
        mkdir(dir.c_str(), 0755);
        from = slash + 1;
    }
    ASSERT_TRUE(tk::file_put(folder + "/" + name, a.text()));
}

std::vector<std::string> Fixture::remembered() {
    std::vector<std::string> out;
    KelT_Ll_Desc *l = Nt_Import_State_Archives_Get(import_state());
    for (int i = 0; i < Kel_Ll_Count(l); ++i) {
        auto *a = static_cast<NtT_Import_Archive_State *>(Kel_Ll_Position_N(l, i));
        out.push_back(std::string(a->path ? a->path : "") + " " + std::to_string(static_cast<long>(a->start)) +
                      " " + std::to_string(static_cast<long>(a->end)));
    }
    return out;
}

} // namespace traffic

/* The project editor's entries the import finds by name. */
extern "C" PjT_Project *pj_tool_global_project_get(void) { return traffic::g_project; }
extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) { return traffic::g_scenario; }
extern "C" WytT_Manager *pj_wyt_get(PjT_Wyt_Manager_Wrap *wrap) { return wrap ? wrap->manager : nullptr; }
// Takes over the manager: the one it replaces is deleted, unless the same pointer is set again. A
// call without a scenario or traffic wrapper is still counted but stores nothing.
extern "C" void pj_wyt_manager_set(WytT_Manager *manager) {
    traffic::g_manager_sets++;
    auto *state = traffic::g_scenario
                      ? static_cast<PjT_Tool_Scenario_State *>(pj_scenario_model_state_get(traffic::g_scenario))
                      : nullptr;
    if (!state || !state->traffic) return;
    if (state->traffic->manager != manager) delete state->traffic->manager;
    state->traffic->manager = manager;
}
