/*
** The parameter model editors' library exports exactly what its public
** header declares: every name pm.h marks PM_EXPORT, and nothing else (read
** from `nm -D`).
*/
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

TEST(PmExports, ExactlyThePublicHeader) {
    std::set<std::string> declared = tk::declared_names("pmedit/pm.h", "PM_EXPORT"),
                          exported = tk::exported_names("libharpo.so");
    ASSERT_EQ(declared.count("Pmptr"), 1u);
    ASSERT_EQ(declared.count("pm_cover_save"), 1u);
    ASSERT_EQ(declared.count("pm_mod_init_env"), 1u);
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
    for (const std::string &n : exported)
        EXPECT_EQ(declared.count(n), 1u) << "exported, not in pm.h: " << n;
    for (const std::string &n : declared)
        EXPECT_EQ(exported.count(n), 1u) << "in pm.h, not exported: " << n;
}
