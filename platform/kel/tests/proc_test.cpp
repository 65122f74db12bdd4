/*
** Programs started by the layer: arguments passed as they are, exit
** statuses, completions that run only when the event loop collects them
** (in start order, once each), the output file of a waited run, the
** administration directory handed to a child, paths as arguments, the
** system directories and the file copy.
*/
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kel.h"
#include "nme_testkit.h"

namespace {

// Records completions for tests that run small scripts through /bin/sh. The data pointer given to
// a launch leads to a pair of this record and a tag, so one callback serves several processes and
// shows which one ended; pair and record must live until the completion has run.
// Kel_Process_Launch returns at once, and the callback runs later inside
// Kel_Process_Completions_Run, which waits for the running processes when given 1 and takes only
// the ended ones when given 0. The waiting launches return the exit status directly. What a child
// saw is checked through a file that it writes.
struct Done {
    std::vector<std::pair<int, int>> calls; /* (tag, exit status) */
    static void proc(void *data, int status) {
        auto *tag = static_cast<std::pair<Done *, int> *>(data);
        tag->first->calls.push_back({tag->second, status});
    }
};

const char *const kSh = "/bin/sh";

TEST(KelProcess, CompletionGetsTheExitStatusOnlyWhenCollected) {
    // A process ended by a signal reports 128 plus the signal number, as a shell does: 137 for
    // signal 9.
    struct Case {
        const char *script;
        int status;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -9 $$", 128 + 9}};
    Done done;
    std::vector<std::pair<Done *, int>> tags;
    // Each launch keeps the address of an element of tags. Without the reserve, a later push_back
    // could move the elements and leave those addresses dangling.
    tags.reserve(std::size(cases));
    for (size_t i = 0; i < std::size(cases); i++) {
        tags.push_back({&done, (int)i});
        // The list leaves out the program's own name: "-c" is the first argument, not the name.
        const char *argv[] = {"-c", cases[i].script};
        ASSERT_GT(Kel_Process_Launch(kSh, 2, argv, Done::proc, &tags.back(), 1), 0);
    }
    EXPECT_TRUE(done.calls.empty()); /* never inside the launch */
    EXPECT_EQ(Kel_Process_Pending_Count(), (int)std::size(cases));
    EXPECT_EQ(Kel_Process_Completions_Run(1), (int)std::size(cases));
    ASSERT_EQ(done.calls.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); i++) {
        // The tags must come back as 0, 1, 2, 3 whichever process ended first.
        EXPECT_EQ(done.calls[i].first, (int)i); /* start order */
        EXPECT_EQ(done.calls[i].second, cases[i].status) << cases[i].script;
    }
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
    EXPECT_EQ(Kel_Process_Completions_Run(1), 0); /* once each */
    EXPECT_EQ(done.calls.size(), std::size(cases));
}

TEST(KelProcess, CollectingWithoutWaitingLeavesTheRunningOnes) {
    tk::Temp_Dir d("kel_proc");
    std::string gate = d.file("gate");
    Done done;
    std::pair<Done *, int> slow{&done, 1}, quick{&done, 2};
    /* The slow one ends once the gate file exists. */
    std::string wait_gate = "while [ ! -e '" + gate + "' ]; do sleep 0.01; done";
    const char *slow_argv[] = {"-c", wait_gate.c_str()};
    const char *quick_argv[] = {"-c", "exit 5"};
    ASSERT_GT(Kel_Process_Launch(kSh, 2, slow_argv, Done::proc, &slow, 1), 0);
    ASSERT_GT(Kel_Process_Launch(kSh, 2, quick_argv, Done::proc, &quick, 1), 0);
    // Polls for at least 5 seconds, 500 times 10 ms, and stops as soon as one completion has run.
    for (int i = 0; i < 500 && done.calls.empty(); i++) {
        Kel_Process_Completions_Run(0);
        usleep(10000);
    }
    // The quick one is delivered although the slow one started earlier and still runs: start order
    // does not hold back a process that has ended.
    EXPECT_EQ(done.calls, (std::vector<std::pair<int, int>>{{2, 5}}));
    EXPECT_EQ(Kel_Process_Pending_Count(), 1);
    // The gate must exist before the waiting call below, which would otherwise wait for a script
    // that never ends.
    tk::file_put(gate, "");
    EXPECT_EQ(Kel_Process_Completions_Run(1), 1);
    EXPECT_EQ(done.calls.back(), (std::pair<int, int>{1, 0}));
}

TEST(KelProcess, ArgumentsReachTheProgramAsTheyAreWithNoShell) {
    tk::Temp_Dir d("kel_proc");
    std::string out = d.file("args");
    /* $1 is the output; every later argument is written one a line. */
    const char *script = "o=$1; shift; for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$o\"";
    // After -c and the script, the shell takes "sh" as $0, so the output path becomes $1.
    std::vector<const char *> argv = {"-c",       script,   "sh",        out.c_str(),
                                      "two words", "$HOME", "; rm -rf x", "\"q\"", "-m"};
    ASSERT_EQ(Kel_Process_Launch_Wait(kSh, (int)argv.size(), argv.data(), 1), 0);
    // Had a shell parsed the arguments, $HOME would be expanded, the semicolon would start a
    // second command and the quotes would vanish.
    EXPECT_EQ(tk::file_text(out), "two words\n$HOME\n; rm -rf x\n\"q\"\n-m\n");
}

TEST(KelProcess, ProgramThatCannotStartGivesMinusOneAndNoCompletion) {
    tk::Temp_Dir d("kel_proc");
    tk::file_put(d.file("not_executable"), "#!/bin/sh\nexit 0\n");
    Done done;
    std::pair<Done *, int> tag{&done, 0};
    // A missing file, a file without execute permission and an empty name fail in the same way, in
    // both kinds of launch.
    for (std::string prog : {d.file("missing"), d.file("not_executable"), std::string("")}) {
        SCOPED_TRACE(prog);
        EXPECT_EQ(Kel_Process_Launch(prog.c_str(), 0, nullptr, Done::proc, &tag, 1), -1);
        EXPECT_EQ(Kel_Process_Launch_Wait(prog.c_str(), 0, nullptr, 1), -1);
    }
    // Returns 0 even when told to wait, so a failed launch leaves nothing pending.
    EXPECT_EQ(Kel_Process_Completions_Run(1), 0);
    EXPECT_TRUE(done.calls.empty());
}

TEST(KelProcess, WaitedRunWritesItsOutputToTheFile) {
    tk::Temp_Dir d("kel_proc");
    std::string out = d.file("messages");
    // Longer than the new output, so a file that was not emptied first would show a leftover tail.
    tk::file_put(out, "old text that is longer than the new\n");
    const char *argv[] = {"-c", "echo to-out; echo to-err >&2; exit 4"};
    EXPECT_EQ(Kel_Process_Launch_Wait_Output(kSh, 2, argv, out.c_str()), 4);
    EXPECT_EQ(tk::file_text(out), "to-out\nto-err\n");
    // When the output file cannot be made the result is -1, which cannot be confused with an exit
    // status such as the 4 above.
    EXPECT_EQ(Kel_Process_Launch_Wait_Output(kSh, 2, argv, d.file("no/such/dir").c_str()), -1);
}

TEST(KelProcess, ChildFindsTheAdministrationDirectoryInUse) {
    tk::Temp_Dir d("kel_proc");
    const char *saved = KelE_Env_Admin_Dir;
    KelE_Env_Admin_Dir = d.c_str();
    std::string out = d.file("seen");
    std::string script = "printf '%s' \"$KEL_ADMIN_DIR\" > '" + out + "'";
    const char *argv[] = {"-c", script.c_str()};
    // A failed EXPECT lets the test go on, so the global is restored on the next line before the
    // directory that owns its text goes away.
    EXPECT_EQ(Kel_Process_Launch_Wait(kSh, 2, argv, 1), 0);
    KelE_Env_Admin_Dir = saved;
    EXPECT_EQ(tk::file_text(out), d.path());
}

TEST(KelProcess, ChildFindsTheModelDirectoriesInUse) {
    tk::Temp_Dir d("kel_proc");
    std::string out = d.file("seen"), script = "printf '%s' \"$KEL_MODEL_DIRS\" > '" + out + "'";
    const char *argv[] = {"-c", script.c_str()};
    const std::string first = d.file("first"), second = d.file("second");
    const char *dirs[] = {first.c_str(), second.c_str()};
    ASSERT_EQ(Kel_Tfile_Dirs_Set(2, dirs), 1);
    EXPECT_EQ(Kel_Process_Launch_Wait(kSh, 2, argv, 1), 0);
    Kel_Tfile_Dirs_Set(0, nullptr);
    // The directories are joined with a colon, in the order in which they were set.
    EXPECT_EQ(tk::file_text(out), first + ":" + second);
    /* Ours replaces what our own environment said. */
    setenv("KEL_MODEL_DIRS", "/stale", 1);
    EXPECT_EQ(Kel_Process_Launch_Wait(kSh, 2, argv, 1), 0);
    unsetenv("KEL_MODEL_DIRS");
    // With no directories set, the child gets the layer's default one and not the "/stale" of the
    // parent's environment.
    EXPECT_EQ(tk::file_text(out), Kel_Tfile_Dir_Get(0));
}

TEST(KelProcess, PathArgumentNeverReadsAsAnOption) {
    struct Case {
        // A relative path gets "./" in front unless it already starts with "./" or "../"; an
        // absolute one stays as it is. The empty path becomes "./".
        const char *path, *arg;
    } cases[] = {{"-rf", "./-rf"},      {"out", "./out"},   {"", "./"},
                 {"/abs/-x", "/abs/-x"}, {"./rel", "./rel"}, {"../up", "../up"}};
    for (const Case &c : cases) {
        char out[64];
        ASSERT_EQ(Kel_Process_Path_Arg(c.path, out, sizeof out), 1);
        EXPECT_STREQ(out, c.arg);
    }
    char small[4];
    // The result needs 6 bytes with its NUL and the buffer has 4.
    EXPECT_EQ(Kel_Process_Path_Arg("abc", small, sizeof small), -1); /* "./abc" */
}

TEST(KelSysDir, FolderAboveTheProgramUnlessChosen) {
    /* The test program lies in <build>/bin. */
    EXPECT_EQ(std::string(Kel_Sys_Dir_Get()), NME_BINARY_DIR);
    EXPECT_EQ(std::string(Kel_Sys_Bin_Dir_Get()), NME_BINARY_DIR "/bin");
    KelX_Sys_Dir_Set("/opt/sys");
    EXPECT_EQ(std::string(Kel_Sys_Bin_Dir_Get()), "/opt/sys/bin");
    // Null goes back to the directory derived from the program; the chosen one would otherwise
    // stay set for later tests.
    KelX_Sys_Dir_Set(nullptr);
    EXPECT_EQ(std::string(Kel_Sys_Dir_Get()), NME_BINARY_DIR);
}

TEST(KelFileCopy, CopiesWholeOrLeavesTheTargetAsItWas) {
    tk::Temp_Dir d("kel_copy");
    std::string from = d.file("from"), to = d.file("to");
    // The length is given because the text holds a NUL; it also has no final line end, so a copy
    // made by text lines would differ.
    std::string bytes("a\0b\nlast", 8);
    tk::file_put(from, bytes);
    ASSERT_EQ(Kel_File_Copy(from.c_str(), to.c_str()), 1);
    EXPECT_EQ(tk::file_text(to), bytes);
    tk::file_put(to, "kept");
    KelX_Errors_Clear();
    EXPECT_EQ(Kel_File_Copy(d.file("missing").c_str(), to.c_str()), -1);
    EXPECT_EQ(Kel_File_Copy(d.path().c_str(), to.c_str()), -1); /* a folder */
    EXPECT_EQ(tk::file_text(to), "kept");
    EXPECT_EQ(Kel_File_Copy(from.c_str(), d.file("no/such/dir").c_str()), -1);
    // One report for each failed copy: the missing source, the folder, and the target that cannot
    // be made.
    EXPECT_EQ(KelX_Error_Count(), 3);
}

TEST(KelStrictNumber, FiniteValuesOnly) {
    struct Case {
        double value;
        int rc;
        const char *text;
    } cases[] = {{8.5, 1, "8.5"}, {11, 1, "11"}, {0.1, 1, "0.1"}, {-2, 1, "-2"},
                 {1.0 / 0.0, -1, ""}, {-1.0 / 0.0, -1, ""}, {0.0 / 0.0, -1, ""}};
    for (const Case &c : cases) {
        // Starts as "x" so that the empty text expected for infinities and NaN must have been
        // written by the call.
        char out[KELC_NUM_TEXT_SIZE] = "x";
        EXPECT_EQ(Kel_Strict_Str_From_Double(c.value, out), c.rc);
        EXPECT_STREQ(out, c.text);
    }
}

} // namespace
