/*
** The library exports exactly what its public header declares: every name
** marked NT_EXPORT in nt.h, and nothing else (read from `nm -D`).
*/
#include <gtest/gtest.h>

#include <stdio.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

/* The names nt.h marks NT_EXPORT at the start of a line: the function or
** data item declared. */
std::set<std::string> header_names() {
    std::ifstream in(std::string(NME_SOURCE_DIR) + "/netedit/nt.h");
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::set<std::string> names;
    const std::regex decl(R"((^|\n)NT_EXPORT\s+(extern\s+)?[^;(]*?\b([A-Za-z_]\w*)\s*(\(|;|\[))");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), decl); it != std::sregex_iterator();
         ++it)
        names.insert((*it)[3].str());
    return names;
}

/* The names libtovan.so defines in its dynamic symbol table, but for the
** indicators AddressSanitizer adds beside exported data. */
std::set<std::string> exported_names() {
    std::string cmd = "nm -D --defined-only " + std::string(NME_BINARY_DIR) + "/lib/libtovan.so";
    std::set<std::string> names;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return names;
    char line[4096];
    while (fgets(line, sizeof line, p)) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name && name.rfind("__odr_asan.", 0) != 0)
            names.insert(name);
    }
    pclose(p);
    return names;
}

} // namespace

TEST(NtExports, ExactlyThePublicHeader) {
    std::set<std::string> declared = header_names(), exported = exported_names();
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
