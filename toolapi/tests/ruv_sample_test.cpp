// Tests of the sample tools run as the host runs them, on a network where
// they find nothing of what they look for: each says so, refuses nothing
// it should not and keeps nothing it allocated (the sanitizer build's leak
// check makes the host end with a failure when a tool leaks).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "nme_testkit.h"

namespace {

TEST(RuvSampleTools, OnAnEmptyNetworkSayWhatTheyMissAndKeepNothing) {
    tk::Temp_Dir temp{"ruv_sample"};
    const std::string dir = temp.path();
    /* Each tool twice: a state or list kept from the first run would show
    ** as a leak of two. */
    std::ofstream(dir + "/t.zor") << "load silta\n"
                                     "load tovan\n"
                                     "tool_load state state_register\n"
                                     "open network\n"
                                     "tool grid grid\n"
                                     "tool state state_set\n"
                                     "tool grid grid\n"
                                     "tool state state_set\n";
    std::string cmd = "cd '" + dir + "' && KEL_ADMIN_DIR='" + dir + "' '" NME_BINARY_DIR +
                      "/bin/zor' run t.zor >out 2>err";
    int raw = std::system(cmd.c_str());
    std::string out = tk::file_text(dir + "/out"), err = tk::file_text(dir + "/err");
    ASSERT_TRUE(WIFEXITED(raw)) << out << err;
    EXPECT_EQ(WEXITSTATUS(raw), 0) << out << err;
    for (const char *line : {"grid: no subnet west", "grid: no link to mark", "state: network set 1",
                             "state: network set again 0", "state: no host h1",
                             "state: node h1 set 0", "state: no project state",
                             "state: network: 7, 2.5, \"ab\""}) {
        std::string want = std::string(line) + "\n";
        size_t first = out.find(want);
        EXPECT_NE(first, std::string::npos) << line << "\n" << out;
        if (first != std::string::npos) {
            EXPECT_NE(out.find(want, first + 1), std::string::npos) << line << " (the second run)";
        }
    }
}

} // namespace
