/*
** The animation viewer stand-in run as the project window runs it: the
** history it reads from the model directories it is given, the line it
** appends to its log, and its refusals with their exit statuses.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "child_run.h"
#include "kel.h"
#include "yarutl_ah.h"

namespace {

// Each test starts the viewer as a child process, so everything it needs passes through the
// environment, the arguments and files in the scratch folder. The results come back as the exit
// status, the error text and the log in the admin folder.
class Viewer : public childrun::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        for (const char *d : {"admin", "models", "other"}) std::filesystem::create_directory(path(d));
        setenv("KEL_ADMIN_DIR", path("admin").c_str(), 1);
        // The list is split at colons. "models" stands second, so finding P-a there also shows
        // that the search goes past the first directory.
        setenv("KEL_MODEL_DIRS", (path("other") + ":" + path("models")).c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KEL_ADMIN_DIR");
        unsetenv("KEL_MODEL_DIRS");
        // history() clears the list itself, but a failed assertion there returns early and would
        // leave it set for the next test.
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    /* A history of two objects and three frames in the folder. */
    void history(const char *folder, const char *name) {
        const std::string d = path(folder);
        const char *dirs[] = {d.c_str()};
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, dirs), 1);
        int kinds[] = {AHC_OBJECT_NODE, AHC_OBJECT_LINK};
        char n0[] = "top.a", n1[] = "top.a->b";
        char *names[] = {n0, n1};
        // Two objects over three frames need 2 * 3 = 6 values, and one time for each frame. The
        // record starts with the duration 3, then the object count 2 and the frame count 3.
        double times[] = {1, 2, 3}, values[] = {1, 2, 3, 4, 5, 6};
        AhT_History h{3, 2, 3, kinds, names, times, values};
        ASSERT_EQ(Ah_History_Write(name, &h), 1);
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    childrun::Result view(std::vector<std::string> args) const {
        // The program skips its first argument as its own name, so without this one the first real
        // option would be lost.
        args.insert(args.begin(), "qz_vuanim");
        return childrun::run(childrun::bin_dir() + "/qz_vuanim", args, childrun::system_path(), dir);
    }
    std::string log() const { return tk::file_text(path("admin/qz_vuanim.log")); }
};

TEST_F(Viewer, ReadsTheHistoryAndLogsWhatItWasGiven) {
    history("models", "P-a");
    auto r = view({"-m", "P-a", "-auto_play"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto r2 = view({"-m", "P-a"});
    ASSERT_EQ(r2.status, 0) << r2.err;
    const std::string text = log();
    // Each log line opens with the process id, which changes from run to run, so the search starts
    // at the tab after it.
    EXPECT_NE(text.find("\t-m\tP-a\t-auto_play\tread 2 objects, 3 frames, 3 seconds, playing\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\t-m\tP-a\tread 2 objects, 3 frames, 3 seconds\n"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2); /* one line a run, appended */
}

TEST_F(Viewer, TheEnvironmentFileNamesTheModelDirectories) {
    history("other", "P-b");
    write("env", "# the viewer's environment\nmod_dirs " + path("other") + "\n");
    // With the variable gone, the environment file is the only source of model directories.
    unsetenv("KEL_MODEL_DIRS");
    auto r = view({"-env_db", path("env"), "-m", "P-b", "-auto_play"});
    EXPECT_EQ(r.status, 0) << r.err;
    /* Without it, the directories of the environment only. */
    write("env2", "mod_dirs " + path("models") + "\n");
    // P-b lies in "other" while env2 names "models". The command line is good and only the history
    // fails to read, hence 1 and not 2.
    EXPECT_EQ(view({"-env_db", path("env2"), "-m", "P-b", "-auto_play"}).status, 1);
}

TEST_F(Viewer, RefusesWhatItCannotShow) {
    history("models", "P-a");
    write("models/P-bad.ah", "NMEANIMH but not a history");
    // Status 2 comes from the command line or the environment file, before a history is looked
    // for; status 1 means the read itself failed. A second -m is reported as unexpected because
    // the option is taken once.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char *why;
    } const cases[] = {
        {{}, 2, "no animation history given (-m)"},
        {{"-auto_play"}, 2, "no animation history given (-m)"},
        {{"-m"}, 2, "-m needs a value"},
        {{"-m", "P-a", "-m", "P-a"}, 2, "unexpected argument \"-m\""},
        {{"-m", "P-a", "-play"}, 2, "unexpected argument \"-play\""},
        {{"-m", "../P-a"}, 2, "not a model name: ../P-a"},
        {{"-env_db", path("no_such_env"), "-m", "P-a"}, 2, "the environment file does not read"},
        {{"-m", "P-missing"}, 1, "the animation history does not read: P-missing"},
        {{"-m", "P-bad"}, 1, "the animation history does not read: P-bad"},
    };
    for (const Case &c : cases) {
        // The log is appended to, so an earlier case's "refused: " line would otherwise satisfy
        // the last check.
        std::filesystem::remove(path("admin/qz_vuanim.log"));
        auto r = view(c.args);
        EXPECT_EQ(r.status, c.status) << c.why;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_NE(log().find("refused: "), std::string::npos) << c.why;
    }
}

} // namespace
