/*
** The network import library exports exactly what its public header
** declares: every name nt_import.h marks NT_IMPORT_EXPORT, and nothing else
** (read from `nm -D`).
*/
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "nme_testkit.h"

namespace {

/* The functions nt_import.h marks NT_IMPORT_EXPORT at the start of a line. */
std::set<std::string> header_names() {
    std::string s = tk::file_text(std::string(NME_SOURCE_DIR) + "/import/nt_import.h");
    std::set<std::string> names;
    const std::regex decl(R"((^|\n)NT_IMPORT_EXPORT\s+[^;(]*?\b([A-Za-z_]\w*)\s*\()");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), decl); it != std::sregex_iterator();
         ++it)
        names.insert((*it)[2].str());
    return names;
}

} // namespace

TEST(ImportExports, ExactlyThePublicHeader) {
    std::set<std::string> declared = header_names(), exported;
    for (const std::string &n : tk::exported_names("libtovanimport.so"))
        if (n.rfind("__odr_asan", 0) != 0) exported.insert(n); /* the sanitizer's indicators */
    ASSERT_EQ(declared, (std::set<std::string>{"nt_import", "nt_pelso_import",
                                               "nt_import_platform_get", "nt_import_start_count"}));
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
    for (const std::string &n : exported)
        EXPECT_EQ(declared.count(n), 1u) << "exported, not in nt_import.h: " << n;
    for (const std::string &n : declared)
        EXPECT_EQ(exported.count(n), 1u) << "in nt_import.h, not exported: " << n;
}
