// The host's filter runs: a script applies a filter to vector files and
// prints or writes the result; bad vector files and filters are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nme_testkit.h"

namespace {

// Runs the host program on short scripts and checks its exit status and what it printed. Each run
// writes the script and its vector files into a temporary folder, starts the host there through a
// shell and collects the output up to its end. Good runs are compared in full; refused ones must
// exit with 1 and contain the expected message.
struct HostRun {
    int status;
    std::string out;
};

/* Runs the script text with the host in a fresh private folder holding
** the files; the folder goes with the test. */
class Host_Dir {
public:
    // The folder lives as long as this object, so a test that reads a written file must keep the
    // object past the run.
    tk::Temp_Dir dir{"fi_host"};
    HostRun run(const std::string &script,
                const std::vector<std::pair<std::string, std::string>> &files) {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the host starts.
        for (auto &[file, text] : files) std::ofstream(dir.file(file)) << text;
        std::ofstream(dir.file("run.zor")) << script;
        // Changing into the folder lets scripts use bare file names. Error output is merged in, so
        // a stray warning would break the exact comparisons too.
        std::string cmd = "cd '" + dir.path() + "' && KEL_ADMIN_DIR='" + dir.path() + "' '" +
                          NME_BINARY_DIR + "/bin/zor' run run.zor 2>&1";
        FILE *p = popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        // pclose waits for the host and gives a wait status, from which the exit code is taken
        // below.
        int status = pclose(p);
        return {WEXITSTATUS(status), out};
    }
};

HostRun host(const std::string &script,
             const std::vector<std::pair<std::string, std::string>> &files) {
    // The folder is removed on return, which suits tests that need the printed output alone.
    return Host_Dir().run(script, files);
}

// Three points, with a comment line, an empty line and a trailing comment that the reader has to
// skip.
const std::string kTrace = "# a trace\n0 1\n1 2\n\n2 3   # last\n";

TEST(FilterHost, GainPrintsAndSampleSumWrites) {
    Host_Dir h;
    // The "-" prints the result, while a file name in its place writes it. The input is named once
    // with a leading @ and once without.
    HostRun r = h.run("filter_run gain - @in.vec gain=2.5\n"
                      "filter_run sample_sum out.vec in.vec\n",
                      {{"in.vec", kTrace}});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "point: 0 2.5\npoint: 1 5\npoint: 2 7.5\n");
    std::ifstream written(h.dir.file("out.vec"));
    std::stringstream ss;
    ss << written.rdbuf();
    // The running sum is 1, then 1+2 = 3; the last point is the special value written as "end".
    EXPECT_EQ(ss.str(), "0 1\n1 3\n2 end\n");
}

TEST(FilterHost, SpecialValuesReadAndWriteByName) {
    HostRun r = host("filter_run reciprocal - in.vec\n",
                     {{"in.vec", "0 2\n1 0\n2 -4\n3 not_computed\n"}});
    EXPECT_EQ(r.status, 0) << r.out;
    // Four points become six: the zero at time 1 lies between the results 0.5 and -0.25, so it
    // turns into +inf, undefined and -inf at that same time. The value not_computed passes
    // through.
    EXPECT_EQ(r.out, "point: 0 0.5\npoint: 1 +inf\npoint: 1 undefined\npoint: 1 -inf\n"
                     "point: 2 -0.25\npoint: 3 not_computed\n");
}

TEST(FilterHost, Refusals) {
    struct Case {
        const char *what, *script, *file, *message;
    };
    const Case cases[] = {
        {"unknown filter", "filter_run nothing_like_it - in.vec\n", "0 1\n",
         "no filter \"nothing_like_it\""},
        {"too many files", "filter_run gain - in.vec in.vec\n", "0 1\n",
         "filter \"gain\" takes 1 input vector file (\"input 0\"), got 2"},
        {"too few files", "filter_run adder - in.vec\n", "0 1\n",
         "filter \"adder\" takes 2 input vector files (\"input 0\", \"input 1\"), got 1"},
        {"bad point", "filter_run gain - in.vec\n", "0 1\n1 two\n", "in.vec:2: not a point"},
        {"bad parameter value", "filter_run gain - in.vec gain=lots\n", "0 1\n",
         "the value of parameter \"gain\" is no number nor special value"},
        {"unknown parameter", "filter_run gain - in.vec bias=1\n", "0 1\n",
         "filter \"gain\" has no parameter \"bias\"; its parameters: \"gain\""},
        {"near miss of a parameter", "filter_run limiter - in.vec max_vals=1\n", "0 1\n",
         "filter \"limiter\" has no parameter \"max_vals\" (did you mean \"max_val\"?); its "
         "parameters: \"min_val\", \"max_val\""},
        {"a parameter of a filter with none", "filter_run reciprocal - in.vec gain=2\n", "0 1\n",
         "filter \"reciprocal\" has no parameter \"gain\"; it has none"},
        {"missing vector file", "filter_run gain - nothing.vec\n", "0 1\n",
         "cannot read the vector file \"nothing.vec\": No such file or directory"},
        {"output to a folder that is not there", "filter_run gain no/such/out.vec in.vec\n",
         "0 1\n", "cannot write \"no/such/out.vec\": No such file or directory"},
    };
    for (const Case &c : cases) {
        HostRun r = host(c.script, {{"in.vec", c.file}});
        EXPECT_EQ(r.status, 1) << c.what;
        // The message is searched for within the output, so the host may print more around it.
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.what << ": " << r.out;
    }
}

} // namespace
