/*
** The project editor exports exactly what its public header declares:
** every name marked PJ_EXPORT in pj.h, and nothing else (read from
** `nm -D`).
*/
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

TEST(PjExports, ExactlyThePublicHeader) {
    std::set<std::string> declared = tk::declared_names("project/pj.h", "PJ_EXPORT"),
                          exported = tk::exported_names("libpralo.so");
    ASSERT_GT(declared.size(), 10u); /* the header was read */
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
    for (const std::string &n : exported)
        EXPECT_EQ(declared.count(n), 1u) << "exported, not in pj.h: " << n;
    for (const std::string &n : declared)
        EXPECT_EQ(exported.count(n), 1u) << "in pj.h, not exported: " << n;
    // The library's globals and internal operations stay hidden.
    for (const char *n : {"PjI_Tool_Env_State_Ptr", "pj_tool_tfiles_filter", "pj_wyt_save",
                          "pj_tool_collect_chooser_add", "pj_wyt_create"})
        EXPECT_EQ(exported.count(n), 0u) << n;
}
