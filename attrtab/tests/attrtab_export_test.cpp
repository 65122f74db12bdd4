// The attribute tables library exports exactly what its section headers
// mark with ATTRTAB_EXPORT (read from `nm -D`): the tables, their counts
// and the name tables, nothing else.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "nme_testkit.h"

TEST(AttrtabExports, ExactlyTheSectionHeaders) {
    std::set<std::string> declared;
    for (const char *section : {"attr_annot.h", "attr_esd.h", "attr_filter.h", "attr_net.h",
                                "attr_node.h", "attr_objtab.h", "attr_pk.h", "attr_proc.h",
                                "attr_sim.h"})
        for (const std::string &n :
             tk::declared_names(std::string("attrtab/") + section, "ATTRTAB_EXPORT"))
            declared.insert(n);
    /* The probe section declares each set through PB_SET(name, count). */
    std::string probe = tk::file_text(NME_SOURCE_DIR "/attrtab/attr_probe.h");
    const std::regex set(R"(\nPB_SET\((\w+), \d+\))");
    for (auto it = std::sregex_iterator(probe.begin(), probe.end(), set);
         it != std::sregex_iterator(); ++it) {
        declared.insert((*it)[1].str() + "_Static_Attr_Def");
        declared.insert((*it)[1].str() + "_Attr_Def");
    }
    std::set<std::string> exported = tk::exported_names("libsilta.so");
    ASSERT_GT(declared.size(), 200u) << "the headers were not read";
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
    for (const std::string &n : exported) EXPECT_EQ(declared.count(n), 1u) << "exported: " << n;
    for (const std::string &n : declared) EXPECT_EQ(exported.count(n), 1u) << "declared: " << n;
}
