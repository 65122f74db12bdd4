// The browsers and the project editor's chooser registry: every close of
// a browser takes it out of the registry of the current scenario, whatever
// window is current.
#include <algorithm>

#include "collect_fixture.h"

/* Test-local stand-ins of the project editor's entries, found by name
** (the test program exports them). */
static int g_scenario = 0;
static std::vector<HuxT_Dbox *> g_registry;
extern "C" void *pj_tool_global_scenario_get(void) { return &g_scenario; }
extern "C" void pj_tool_collect_chooser_remove(void *scenario, HuxT_Dbox *dbox) {
    if (scenario != &g_scenario) return;
    g_registry.erase(std::remove(g_registry.begin(), g_registry.end(), dbox), g_registry.end());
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
