// Tests of the archiver wrapper: its tokens and messages, the command it
// prints and the argument vector the archiver receives, the archiver's exit
// status, and a library really built through the "LIB" stand-in.
#include "child_run.h"

namespace {

using childrun::run;

class Arcwrap : public childrun::ScratchTest {
protected:
    // Runs arcwrap, invoked by name, with `first` first on the search path
    // (the built programs by default).
    childrun::Result arcwrap(std::vector<std::string> args, const std::string &first = "") {
        args.insert(args.begin(), "arcwrap");
        std::string path = childrun::bin_dir() + ":" + childrun::system_path();
        if (!first.empty()) path = first + ":" + path;
        return run("arcwrap", args, path, dir);
    }
    // A fake "LIB" in the scratch folder, found before the stand-in: it prints
    // each argument it receives on a line of its own and exits with `status`.
    std::string fake_lib(int status) {
        mkdir(path("fake").c_str(), 0755);
        write("fake/LIB",
              "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\nexit " +
                  std::to_string(status) + "\n",
              true);
        return path("fake");
    }
};

TEST_F(Arcwrap, RefusedCommandLines) {
    struct Case {
        std::vector<std::string> args;
        const char *out;
    } cases[] = {
        {{}, "arcwrap: No input file specified; exiting...\n"},
        {{"IF", "r.txt"}, "arcwrap: No output file specified; exiting...\n"},
        {{"OF", "out.a"}, "arcwrap: No input file specified; exiting...\n"},
        {{"OP", "lib", "IF", "a", "OF", "b"}, "arcwrap: Unsupported operation: lib (exiting...)\n"},
        // The operation is checked as it is read, before the file names.
        {{"OP", "Arch"}, "arcwrap: Unsupported operation: Arch (exiting...)\n"},
        {{"if", "a"}, "arcwrap: Unrecognized token: if (exiting...)\n"},
        {{"IF", "a", "OF", "b", "vm"}, "arcwrap: Unrecognized token: vm (exiting...)\n"},
        // A keyword's value is the next argument, whatever it reads.
        {{"IF", "OF", "b"}, "arcwrap: Unrecognized token: b (exiting...)\n"},
        // A keyword with no value after it reads as an empty value.
        {{"IF"}, "arcwrap: No input file specified; exiting...\n"},
        {{"IF", "a", "OF"}, "arcwrap: No output file specified; exiting...\n"},
        {{"IF", "a", "OF", "b", "IF"}, "arcwrap: No input file specified; exiting...\n"},
        {{"IF", "a", "OF", "b", "OP"}, "arcwrap: Unsupported operation:  (exiting...)\n"},
    };
    std::string fake = fake_lib(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto r = arcwrap(c.args, fake);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.status, 1);
    }
}

TEST_F(Arcwrap, CommandTextAndArchiverArguments) {
    struct Case {
        std::vector<std::string> args;
        const char *command;  // as printed
        const char *received; // the fake archiver's argument lines
    } cases[] = {
        {{"IF", "r.txt", "OF", "out.a"},
         "LIB /nologo @r.txt /OUT:out.a",
         "[/nologo]\n[@r.txt]\n[/OUT:out.a]\n"},
        {{"OP", "arch", "OF", "out.a", "IF", "my objs.txt"},
         "LIB /nologo @\"my objs.txt\" /OUT:out.a",
         "[/nologo]\n[@my objs.txt]\n[/OUT:out.a]\n"},
        {{"IF", "r.txt", "OF", "my lib.a"},
         "LIB /nologo @r.txt /OUT:\"my lib.a\"",
         "[/nologo]\n[@r.txt]\n[/OUT:my lib.a]\n"},
        // Only the space character asks for quotes; nothing is escaped.
        {{"IF", "a\tb", "OF", "x\"y"},
         "LIB /nologo @a\tb /OUT:x\"y",
         "[/nologo]\n[@a\tb]\n[/OUT:x\"y]\n"},
        // A repeated keyword's last value wins.
        {{"IF", "first", "OF", "o1", "IF", "second", "OF", "o2"},
         "LIB /nologo @second /OUT:o2",
         "[/nologo]\n[@second]\n[/OUT:o2]\n"},
    };
    std::string fake = fake_lib(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        auto r = arcwrap(c.args, fake);
        EXPECT_EQ(r.out,
                  std::string("### arcwrap: issued the command: ") + c.command + "\n" + c.received);
        EXPECT_EQ(r.status, 0);
    }
}

TEST_F(Arcwrap, VerboseAddsTheSecondLine) {
    auto r = arcwrap({"VM", "IF", "r.txt", "OF", "out.a"}, fake_lib(0));
    EXPECT_EQ(r.out, "### arcwrap: issued the command: LIB /nologo @r.txt /OUT:out.a\n"
                     "arcwrap: issued the command: LIB /nologo @r.txt /OUT:out.a\n"
                     "[/nologo]\n[@r.txt]\n[/OUT:out.a]\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(Arcwrap, ArchiverExitStatusPassesThrough) {
    for (int status : {0, 1, 3, 42, 255}) {
        SCOPED_TRACE(status);
        std::filesystem::remove_all(path("fake"));
        auto r = arcwrap({"IF", "r.txt", "OF", "out.a"}, fake_lib(status));
        EXPECT_EQ(r.status, status);
    }
}

TEST_F(Arcwrap, ArchiverKilledBySignalIsStatusOne) {
    mkdir(path("fake").c_str(), 0755);
    write("fake/LIB", "#!/bin/sh\nkill -9 $$\n", true);
    auto r = arcwrap({"IF", "r.txt", "OF", "out.a"}, path("fake"));
    EXPECT_EQ(r.out, "### arcwrap: issued the command: LIB /nologo @r.txt /OUT:out.a\n"
                     "arcwrap: Error getting archiver exit status (Win32 error code: 9)\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(Arcwrap, ArchiverNotFound) {
    mkdir(path("empty").c_str(), 0755);
    // Started by full path: nothing on this search path holds "LIB".
    auto r = run(childrun::bin_dir() + "/arcwrap", {"arcwrap", "IF", "r.txt", "OF", "out.a"},
                 path("empty"), dir);
    EXPECT_EQ(r.out, "### arcwrap: issued the command: LIB /nologo @r.txt /OUT:out.a\n"
                     "arcwrap: Unable to execute archiver (Win32 error code: 2)\n"
                     "Check that Visual C++ has been installed correctly, and that\n"
                     "its BIN directory is included in the Path environment variable.\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(Arcwrap, CommandMustFitTheBuffer) {
    // "LIB /nologo @" + input + " /OUT:o" is 20 characters besides the input;
    // with the terminating null at most 1024 fit.
    std::string fake = fake_lib(0);
    auto fits = arcwrap({"IF", std::string(1003, 'i'), "OF", "o"}, fake);
    EXPECT_EQ(fits.status, 0);
    EXPECT_EQ(fits.out.rfind("### arcwrap: issued the command: LIB /nologo @iii", 0), 0u);

    auto refused = arcwrap({"IF", std::string(1004, 'i'), "OF", "o"}, fake);
    EXPECT_EQ(refused.out,
              "arcwrap: Command too long (1024 characters, at most 1023); exiting...\n");
    EXPECT_EQ(refused.status, 1);
    // Quotes count too.
    refused = arcwrap({"IF", std::string(1000, 'i') + " x", "OF", "o"}, fake);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out.find("[/nologo]"), std::string::npos);
}

TEST_F(Arcwrap, ShellMetacharactersArePassedLiterally) {
    auto r = arcwrap({"IF", "a;touch x", "OF", "$(id>y).a"}, fake_lib(0));
    EXPECT_EQ(r.out, "### arcwrap: issued the command: LIB /nologo @\"a;touch x\" /OUT:$(id>y).a\n"
                     "[/nologo]\n[@a;touch x]\n[/OUT:$(id>y).a]\n");
    // With the real stand-in: the response file does not exist, nothing runs.
    r = arcwrap({"IF", "a;touch x", "OF", "out.a"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open response file 'a;touch x'"), std::string::npos) << r.err;
    EXPECT_FALSE(exists("x"));
    EXPECT_FALSE(exists("y"));
    EXPECT_FALSE(exists("out.a"));
}

TEST_F(Arcwrap, BuildsTheLibraryThroughTheStandIn) {
    std::filesystem::copy_file(childrun::fixture_dir() + "/alpha.o", path("alpha.o"));
    std::filesystem::copy_file(childrun::fixture_dir() + "/beta.o", path("obj beta.o"));
    write("my objs.txt", "alpha.o\n\"obj beta.o\"\n");
    auto r = arcwrap({"IF", "my objs.txt", "OF", "out.a"});
    EXPECT_EQ(r.out, "### arcwrap: issued the command: LIB /nologo @\"my objs.txt\" /OUT:out.a\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(members("out.a"), "alpha.o\nobj beta.o\n");
}

// A response file the stand-in cannot read is refused with its message and
// status 1, which arcwrap passes through as the archiver's exit status.
TEST_F(Arcwrap, UnreadableResponseFileIsRefusedByTheStandIn) {
    mkdir(path("adir").c_str(), 0755);
    auto r = arcwrap({"IF", "adir", "OF", "d.a"});
    EXPECT_EQ(r.out, "### arcwrap: issued the command: LIB /nologo @adir /OUT:d.a\n");
    EXPECT_EQ(r.err, "LIB: cannot read response file 'adir': Is a directory\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(std::filesystem::exists(path("d.a")));
}

} // namespace
