// The library exports exactly what its public header declares (read from
// `nm -D`), and the header builds as a C file of its own.
#include <gtest/gtest.h>

#include <stdio.h>

#include <set>
#include <string>

#include "nme_testkit.h"

extern "C" int ruv_c_header_check(void);

TEST(RuvExports, ExactlyThePublicHeader) {
    std::set<std::string> declared = tk::declared_names("toolapi/ruv.h", "RUV_EXPORT"),
                          exported = tk::exported_names("libsunto.so");
    ASSERT_GT(declared.size(), 30u); /* the header was read */
    ASSERT_FALSE(exported.empty()) << "nm -D gave nothing";
    for (const std::string &n : exported)
        EXPECT_EQ(declared.count(n), 1u) << "exported, not in ruv.h: " << n;
    for (const std::string &n : declared)
        EXPECT_EQ(exported.count(n), 1u) << "in ruv.h, not exported: " << n;
    for (const char *n : {"ruv_error", "ruv_obj_type_is_a", "ruv_iterator_success_handler",
                          "ruv_walk_fetch_begin", "ruv_model_not_saved"})
        EXPECT_EQ(exported.count(n), 0u) << n;
}

TEST(RuvExports, HeaderIsPlainC) { EXPECT_EQ(ruv_c_header_check(), 1); }

/* The sample tools are C against ruv.h and need no library but this one
** (grid, which hands over text lists, the OS layer's too). */
class RuvSampleTool : public ::testing::TestWithParam<const char *> {};

TEST_P(RuvSampleTool, NeedsOnlyTheInterface) {
    std::string cmd = std::string("readelf -d '") + NME_BINARY_DIR + "/lib/lib" + GetParam() + ".so'";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> needed;
    char line[512];
    while (fgets(line, sizeof line, p)) {
        std::string l = line;
        size_t open = l.find("Shared library: [");
        if (open == std::string::npos) continue;
        std::string lib = l.substr(open + 17, l.find(']', open) - open - 17);
        /* A sanitizer build adds its runtimes to every library. */
        if (lib.rfind("libasan", 0) != 0 && lib.rfind("libubsan", 0) != 0 &&
            lib.rfind("libclang_rt", 0) != 0)
            needed.insert(lib);
    }
    pclose(p);
    std::set<std::string> wanted{"libsunto.so", "libc.so.6"};
    if (std::string(GetParam()) == "grid") wanted.insert("libkel.so");
    EXPECT_EQ(needed, wanted);
}

INSTANTIATE_TEST_SUITE_P(Samples, RuvSampleTool, ::testing::Values("census", "ring", "grid"));
