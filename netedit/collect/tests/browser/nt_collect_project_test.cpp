// The browsers and the project editor's chooser registry: every close of
// a browser takes it out of the registry of the current scenario, whatever
// window is current.
#include <algorithm>

#include "collect_fixture.h"
#include "yarutl_gstat.h"

/* Test-local stand-ins of the project editor's entries, found by name
** (the test program exports them). */
/* The stand-ins have the project editor's own types: they are called
** through pointers of those types. */
static int g_scenario_store = 0;
static PjT_Scenario *const g_scenario = reinterpret_cast<PjT_Scenario *>(&g_scenario_store);
static std::vector<HuxT_Dbox *> g_registry;
static NtT_Model *g_project_network = nullptr;
extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) { return g_scenario; }
extern "C" NtT_Model *pj_tool_global_network_model_get(void) { return g_project_network; }
extern "C" void pj_tool_collect_chooser_remove(PjT_Scenario *scenario, HuxT_Dbox *dbox) {
    if (scenario != g_scenario) return;
    g_registry.erase(std::remove(g_registry.begin(), g_registry.end(), dbox), g_registry.end());
}

/* The probe library's capture mode dialog, likewise: the request is kept
** for the test to answer. */
static std::vector<std::string> g_cmode_calls;
static ObjT_Attr_Query_State *g_cmode_request = nullptr;
extern "C" void pb_cmode_dbox_open(const char *pb_name, const char *cmode_str, int pos,
                                   ObjT_Attr_Query_State *state) {
    g_cmode_calls.push_back(std::string(pb_name) + " [" + cmode_str + "] at " +
                            std::to_string(pos & 0xffff) + "," + std::to_string(pos >> 16));
    g_cmode_request = state;
}

namespace {

using namespace ct;

struct Project : Collect {};

TEST_F(Project, EveryCloseOfABrowserLeavesTheRegistry) {
    NtT_Site *s = router("router", {{"load"}});
    NtT_Link *wan = tk::add_link(m(), NtC_Link_Simplex, "wan", nullptr, nullptr, 0, nullptr,
                                 std::vector<tk::Point>{{0, 0}, {10, 0}});
    // Closed by OK, by Cancel and by the toolkit (a window closing it).
    for (const char *how : {"OK", "Cancel", ""}) {
        HuxT_Dbox *node = nt_local_node_collect_browser_create(s, &pb, "router", 0);
        HuxT_Dbox *link = nt_local_link_collect_browser_create(wan, &pb, "wan", 0);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(link, nullptr);
        g_registry = {node, link};
        if (*how) {
            ASSERT_TRUE(drv::press_button(node, how));
        } else {
            Hux_Dbox_Destroy(node);
        }
        EXPECT_EQ(g_registry, std::vector<HuxT_Dbox *>{link}) << how;
        Hux_Dbox_Destroy(link);
        EXPECT_TRUE(g_registry.empty()) << how;
    }
}

} // namespace

namespace {

using namespace ct;

struct Cmode : Collect {
    void answer(const char *text, int cancelled) {
        ASSERT_NE(g_cmode_request, nullptr);
        ObjT_Attr_Query_State *q = g_cmode_request;
        g_cmode_request = nullptr;
        q->completion(q, text, cancelled);
    }
};

TEST_F(Cmode, TheCaptureModeDialogAnswersIntoTheStatisticUnlessCancelledOrTheBrowserClosed) {
    NtT_Site *s = router("router", {{"load"}});
    HuxT_Dbox *d = nt_local_node_collect_browser_create(s, &pb, "router", (40 << 16) | 30);
    ASSERT_NE(d, nullptr);
    const std::string load = "top/Module Statistics/ip/load";
    Yar_Text_Set(&state(d, load)->stat_dptr->capture_mode, "all values");
    g_cmode_calls.clear();
    // One request per row: (text, cancelled, capture mode after it).
    struct Step {
        const char *text;
        int cancelled;
        const char *after;
    } steps[] = {{"bucket/10/mean", 0, "bucket/10/mean"}, {nullptr, 1, "bucket/10/mean"}};
    for (const Step &st : steps) {
        ASSERT_TRUE(click(d, load, true));
        ASSERT_TRUE(drv::choose_menu("Change Collection Mode"));
        answer(st.text, st.cancelled);
        EXPECT_STREQ(state(d, load)->stat_dptr->capture_mode, st.after);
    }
    // Opened beside the browser with the statistic's name and mode.
    ASSERT_EQ(g_cmode_calls.size(), 2u);
    EXPECT_EQ(g_cmode_calls[0], "load [all values] at 535,40");
    // An answer after the browser closed reaches nothing (the sanitizer
    // watches the freed node).
    ASSERT_TRUE(click(d, load, true));
    ASSERT_TRUE(drv::choose_menu("Change Collection Mode"));
    Hux_Dbox_Destroy(d);
    answer("bucket/5/sum", 0);
}

} // namespace

namespace {

using namespace ct;

struct ProjectReport : Collect {
    NtT_Model net{};
    void TearDown() override {
        Collect::TearDown();
        g_project_network = nullptr;
        nt_model_free(&net);
    }
};

TEST_F(ProjectReport, TheReportBrowserOffersTheProjectsNetworkNotTheCurrentWindows) {
    node_model("window_model", "none", {{"delay"}});
    node_model("project_model", "none", {{"jitter"}});
    NtT_Site *w = tk::add_site(m(), NtC_Site_Fixed_Node, "w", 0, 10, 10);
    obj_attr_set_str(w->attr_obj, "model", 0, "window_model");
    ASSERT_EQ(nt_model_init(&net), 1);
    ASSERT_EQ(nt_model_top_subnet_add(&net), 1);
    NtT_Site *p = tk::add_site(&net, NtC_Site_Fixed_Node, "p", 0, 10, 10);
    ASSERT_NE(p, nullptr);
    obj_attr_set_str(p->attr_obj, "model", 0, "project_model");
    for (NtT_Model *project : {&net, static_cast<NtT_Model *>(nullptr)}) {
        g_project_network = project;
        PbT_Model *report = pb_model_create(PbC_Model_Report);
        Nt_Collect_Report_Stats_Chooser_Create(report, 0);
        HuxT_Dbox *d = drv::dialog("Define Report: unnamed");
        ASSERT_NE(d, nullptr);
        // Without the project's network, the current window's.
        const char *want = project ? "jitter" : "delay";
        const char *other = project ? "delay" : "jitter";
        EXPECT_NE(drv::tree_node(d, kTree, std::string("top/Node Statistics/") + want), nullptr);
        EXPECT_EQ(drv::tree_node(d, kTree, std::string("top/Node Statistics/") + other), nullptr);
        ASSERT_TRUE(drv::press_button(d, "Cancel"));
    }
}

} // namespace
