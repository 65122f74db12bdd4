/*
** The analysis editor library exports exactly what its public header
** declares: every name an.h marks AN_EXPORT, and nothing else (read from
** `nm -D`).
*/
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "nme_testkit.h"

TEST(AnExports, ExactlyThePublicHeader) {
    std::set<std::string> declared = tk::declared_names("analysis/an.h", "AN_EXPORT"),
                          exported = tk::exported_names("libmerix.so");
    ASSERT_EQ(declared.count("Amptr"), 1u);
    ASSERT_EQ(declared.count("An_Panel_Base_Init"), 1u);
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
    for (const std::string &n : exported)
        EXPECT_EQ(declared.count(n), 1u) << "exported, not in an.h: " << n;
    for (const std::string &n : declared)
        EXPECT_EQ(exported.count(n), 1u) << "in an.h, not exported: " << n;
}
