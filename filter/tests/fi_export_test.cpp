// The library exports the execution interface and nothing else.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

TEST(FiExports, TheExecutionInterfaceOnly) {
    std::string cmd =
        "nm -D --defined-only " + std::string(NME_BINARY_DIR) + "/lib/libgilda.so 2>/dev/null";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> functions;
    char line[1024];
    while (std::fgets(line, sizeof line, p)) {
        char addr[64], type[8], name[512];
        if (std::sscanf(line, "%63s %7s %511s", addr, type, name) == 3 && type[0] == 'T')
            functions.insert(name);
    }
    pclose(p);
    std::set<std::string> wanted = {"Fi_Exec_Open", "Fi_Exec_Inputs_Query", "Fi_Exec_Params_Query",
                                    "Fi_Execute", "Fi_Exec_Close"};
    std::set<std::string> ours;
    for (const std::string &f : functions)
        if (f.rfind("_init", 0) != 0 && f.rfind("_fini", 0) != 0) ours.insert(f);
    EXPECT_EQ(ours, wanted);
}
