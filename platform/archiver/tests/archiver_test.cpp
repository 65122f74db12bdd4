// Tests of the archiver stand-in "LIB": response files, the library built
// through `ar`, and its failures.
#include "child_run.h"

namespace {

using childrun::run;

class ArchiverLib : public childrun::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        std::filesystem::copy_file(childrun::fixture_dir() + "/alpha.o", path("alpha.o"));
        std::filesystem::copy_file(childrun::fixture_dir() + "/beta.o", path("obj beta.o"));
    }
    childrun::Result lib(std::vector<std::string> args) {
        args.insert(args.begin(), "LIB");
        return run("LIB", args, childrun::bin_dir() + ":" + childrun::system_path(), dir);
    }
};

TEST_F(ArchiverLib, ResponseFileSeparatorsAndQuotes) {
    struct Case {
        const char *response;
        const char *members;
    } cases[] = {
        {"alpha.o\n\"obj beta.o\"\n", "alpha.o\nobj beta.o\n"},
        {"  alpha.o \t \"obj beta.o\"", "alpha.o\nobj beta.o\n"},
        {"\"obj beta.o\"\r\nalpha.o\r\n", "obj beta.o\nalpha.o\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.response);
        write("objs.rsp", c.response);
        auto r = lib({"/nologo", "@objs.rsp", "/OUT:out.a"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(members("out.a"), c.members);
    }
}

TEST_F(ArchiverLib, RebuildHoldsOnlyTheListedObjects) {
    write("both.rsp", "alpha.o \"obj beta.o\"");
    write("one.rsp", "alpha.o");
    ASSERT_EQ(lib({"@both.rsp", "/OUT:out.a"}).status, 0);
    ASSERT_EQ(lib({"@one.rsp", "/OUT:out.a"}).status, 0);
    EXPECT_EQ(members("out.a"), "alpha.o\n");
}

TEST_F(ArchiverLib, NameWithLeadingDashIsAnObject) {
    std::filesystem::copy_file(path("alpha.o"), path("-x.o"));
    write("objs.rsp", "-x.o");
    auto r = lib({"@objs.rsp", "/OUT:out.a"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(members("out.a"), "-x.o\n");
}

/* A run killed before its rename leaves its temporary beside the library:
** the next run takes away those of processes that no longer run, and
** leaves those of running processes and of other libraries. */
TEST_F(ArchiverLib, TheTemporariesOfRunsThatEndedAreTakenAway) {
    pid_t gone = fork(); /* a process that has ended: its pid runs nothing */
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    std::string stale = "out.a.LIB" + std::to_string(gone) + ".tmp";
    std::string running = "out.a.LIB" + std::to_string(getpid()) + ".tmp";
    std::string other = "other.a.LIB" + std::to_string(gone) + ".tmp";
    for (const std::string &f : {stale, running, other}) write(f, "partial");
    write("objs.rsp", "alpha.o");
    ASSERT_EQ(lib({"@objs.rsp", "/OUT:out.a"}).status, 0);
    EXPECT_EQ(members("out.a"), "alpha.o\n");
    EXPECT_FALSE(std::filesystem::exists(path(stale)));
    EXPECT_TRUE(std::filesystem::exists(path(running)));
    EXPECT_TRUE(std::filesystem::exists(path(other)));
}

TEST_F(ArchiverLib, FailuresExitOneAndKeepTheOldLibrary) {
    write("objs.rsp", "alpha.o");
    ASSERT_EQ(lib({"@objs.rsp", "/OUT:out.a"}).status, 0);
    write("missing.rsp", "alpha.o nothere.o");
    write("open.rsp", "alpha.o \"obj beta.o");
    std::filesystem::create_directory(path("adir"));

    struct Case {
        std::vector<std::string> args;
        const char *message; // part of the message on standard error
    } cases[] = {
        {{"/nologo", "@absent.rsp", "/OUT:out.a"}, "cannot open response file 'absent.rsp'"},
        {{"@open.rsp", "/OUT:out.a"}, "unterminated quote"},
        {{"@adir", "/OUT:out.a"}, "cannot read response file 'adir': Is a directory"},
        {{"@objs.rsp"}, "no output library"},
        {{"@missing.rsp", "/OUT:out.a"}, "nothere.o"}, // ar's own complaint
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        auto r = lib(c.args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(members("out.a"), "alpha.o\n");
    }
    EXPECT_EQ(lib({"@absent.rsp", "/OUT:out.a"}).status, 1);
    // No temporary is left behind.
    int entries = 0;
    for ([[maybe_unused]] auto &e : std::filesystem::directory_iterator(dir)) entries++;
    EXPECT_EQ(entries, 7); // alpha.o, obj beta.o, out.a, adir and the three response files
}

} // namespace
