/*
** The library exports exactly what its public header declares: every name
** marked NT_EXPORT in nt.h, and nothing else (read from `nm -D`).
*/
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

TEST(NtExports, ExactlyThePublicHeader) {
    std::set<std::string> declared = tk::declared_names("netedit/nt.h", "NT_EXPORT"),
                          exported = tk::exported_names("libtovan.so");
    ASSERT_GT(declared.size(), 100u); /* the header was read */
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
    for (const std::string &n : exported)
        EXPECT_EQ(declared.count(n), 1u) << "exported, not in nt.h: " << n;
    for (const std::string &n : declared)
        EXPECT_EQ(exported.count(n), 1u) << "in nt.h, not exported: " << n;
    // Internal operations stay hidden (spot checks of each kind of name).
    for (const char *n :
         {"nt_site_locate_core", "nt_link_create", "nt_hierarchy_sort", "NtI_Env_State_Ptr",
          "nt_link_trx_node_dbox_ok_proc", "nt_browser_configure_add", "nt_rapid_ring_ok",
          "nt_rapid_bounds_calc"})
        EXPECT_EQ(exported.count(n), 0u) << n;
}
