/*
** Tests of the whole-file operations on typed files: paths, removal,
** copies and moves with their locks, owners, modification times,
** revisions by session, the listing of several kinds, quiet name checks
** and the session log.
*/
#include "nme_testkit.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// The directories, admin folder, locks, session and error count belong to the whole process, so
// each test sets them anew and does not depend on what ran before.
class KelTfileOps : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"kel_tfile_ops"};
    std::string models, second, admin;
    const char *saved_admin = nullptr;
    void SetUp() override {
        models = temp_.file("models");
        second = temp_.file("second");
        admin = temp_.file("admin");
        mkdir(models.c_str(), 0755);
        mkdir(second.c_str(), 0755);
        mkdir(admin.c_str(), 0755);
        const char *dirs[] = {models.c_str(), second.c_str()};
        // The order matters to the tests: models is the first directory, where new files go, and a
        // file in second is reached only by searching on.
        ASSERT_EQ(Kel_Tfile_Dirs_Set(2, dirs), 1);
        saved_admin = KelE_Env_Admin_Dir;
        // The global holds a bare pointer into the admin string, so that string must not change
        // during a test. TearDown puts the old pointer back before the fixture's strings are
        // destroyed.
        KelE_Env_Admin_Dir = admin.c_str();
        KelX_Error_Echo_Set(0);
        // Starting from zero lets tests compare KelX_Error_Count with an exact number.
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
        KelX_Tfile_Session_New();
    }
    void TearDown() override {
        // Taken off here so that the hook cannot fire in later tests. TearDown also runs when an
        // assertion has ended the test early.
        KelX_Session_Log_Hook_Set(nullptr);
        KelE_Env_Admin_Dir = saved_admin;
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }
    // An empty dir means the first directory. Only the suffix comes from the library; the rest of
    // the expected path is put together here.
    std::string path(int kind, const std::string &name, const std::string &dir = "") {
        return (dir.empty() ? models : dir) + "/" + name + Kel_Tfile_Suffix(kind);
    }
    // Writes the file directly, without the lock and revision handling of Kel_Tfile_Write, so it
    // stands for a file made by someone else. A failed assertion leaves only this helper, and the
    // calling test goes on.
    void put(int kind, const std::string &name, const std::string &text,
             const std::string &dir = "") {
        ASSERT_TRUE(tk::file_put(path(kind, name, dir), text));
    }
    bool exists(const std::string &p) { return access(p.c_str(), F_OK) == 0; }
};

// Blanks and dashes are allowed, a slash is not. Of the names made of dots, only "." and ".." are
// refused, so "..." passes. The length limit is inclusive: KELC_TFILE_NAME_MAX characters pass and
// one more fails.
TEST_F(KelTfileOps, ValidNameIsTheTypedFileRuleWithoutAPrint) {
    struct Case {
        const char *name;
        int valid;
    } cases[] = {{"a", 1},    {"a-b", 1}, {"with space", 1}, {"", 0},
                 {".", 0},    {"..", 0},  {"a/b", 0},        {"...", 1}};
    for (const Case &c : cases) EXPECT_EQ(Kel_Valid_Name(c.name), c.valid) << c.name;
    std::string longest(KELC_TFILE_NAME_MAX, 'x');
    EXPECT_EQ(Kel_Valid_Name(longest.c_str()), 1);
    EXPECT_EQ(Kel_Valid_Name((longest + "x").c_str()), 0);
    EXPECT_EQ(Kel_Valid_Name(nullptr), 0);
    // The refusals above must not have recorded an error, which is what sets this check apart from
    // using a bad name in a file operation.
    EXPECT_EQ(KelX_Error_Count(), 0);
    EXPECT_EQ(Kel_String_Char_Occurences("a-b-c", '-'), 2);
    EXPECT_EQ(Kel_String_Char_Occurences("abc", '-'), 0);
    EXPECT_EQ(Kel_String_Char_Occurences(nullptr, '-'), 0);
}

TEST_F(KelTfileOps, PathsOfFilesThatExistAndFilesToBe) {
    char p[KELC_TFILE_PATH_SIZE];
    EXPECT_EQ(Kel_Tfile_Path(4, "net", p, sizeof p), -1);
    // The file lies only in the second directory, so finding it shows that the search goes past
    // the first. A missing file and a short buffer both give -1 without recording an error.
    put(4, "net", "x", second);
    ASSERT_EQ(Kel_Tfile_Path(4, "net", p, sizeof p), 1);
    EXPECT_EQ(std::string(p), path(4, "net", second));
    char small[8];
    EXPECT_EQ(Kel_Tfile_Path(4, "net", small, sizeof small), -1);
    EXPECT_EQ(KelX_Error_Count(), 0);

    // Composing only joins folder, name and suffix; the file need not exist. A kind that has no
    // typed files, here 3, is refused.
    ASSERT_EQ(Kel_Tfile_Compose_Path(28, "P-S.r2", "/x/bk", p, sizeof p), 1);
    EXPECT_EQ(std::string(p), "/x/bk/P-S.r2.seq");
    EXPECT_EQ(Kel_Tfile_Compose_Path(3, "a", "/x", p, sizeof p), -1);

    // Under the admin folder the subfolder is also created, so the caller can write into it at
    // once.
    ASSERT_EQ(Kel_File_Path_Construct(admin.c_str(), "bk", p, sizeof p), 1);
    EXPECT_EQ(std::string(p), admin + "/bk");
    EXPECT_EQ(Kel_File_Is_Dir(p), 1);
    /* Another folder is composed, never made. */
    ASSERT_EQ(Kel_File_Path_Construct(models.c_str(), "bk", p, sizeof p), 1);
    EXPECT_EQ(Kel_File_Is_Dir(p), 0);
}

// The lock belongs to the name and not to the file on disk. It outlives the removal, still has to
// be released by its holder, and can be released with the file gone. Removing a second time fails
// because there is no file left.
TEST_F(KelTfileOps, RemoveTakesTheFileButNotTheLock) {
    put(27, "probe", "x");
    int lock = 0;
    ASSERT_EQ(Kel_Tfile_Lock(27, "probe", &lock), 1);
    EXPECT_EQ(Kel_Tfile_Remove(27, "probe"), 1);
    EXPECT_FALSE(exists(path(27, "probe")));
    EXPECT_EQ(Kel_Tfile_Locked(27, "probe"), 1);
    EXPECT_EQ(Kel_Tfile_Remove(27, "probe"), -1);
    EXPECT_EQ(Kel_Tfile_Unlock(27, "probe", &lock), 1);
}

// The source is found in the second directory, but the copy lands in the first, and the source
// stays as it was.
TEST_F(KelTfileOps, CopyWritesTheFirstDirectoryAndRefusesALockedTarget) {
    put(4, "a", "alpha", second);
    ASSERT_EQ(Kel_Tfile_Copy(4, "a", "b"), 1);
    EXPECT_EQ(tk::file_text(path(4, "b")), "alpha");
    EXPECT_EQ(tk::file_text(path(4, "a", second)), "alpha");

    // The earlier copy left "alpha" in b. Without this new text, a copy that wrongly went through
    // would look the same as a refused one.
    put(4, "b", "old");
    int lock = 0;
    ASSERT_EQ(Kel_Tfile_Lock(4, "b", &lock), 1);
    EXPECT_EQ(Kel_Tfile_Copy(4, "a", "b"), -1);
    EXPECT_EQ(tk::file_text(path(4, "b")), "old");
    // A missing source must not leave an empty target behind.
    EXPECT_EQ(Kel_Tfile_Copy(4, "missing", "c"), -1);
    EXPECT_FALSE(exists(path(4, "c")));
    EXPECT_EQ(Kel_Tfile_Unlock(4, "b", &lock), 1);
}

// Unlike a copy, a move stays in the directory where the file was found, here the second. The lock
// changes name with the file: it was taken as "old" and is released as "new".
TEST_F(KelTfileOps, MoveKeepsTheDirectoryAndTakesTheLockAlong) {
    put(32, "old", "conf", second);
    int lock = 0;
    ASSERT_EQ(Kel_Tfile_Lock(32, "old", &lock), 1);
    ASSERT_EQ(Kel_Tfile_Move(32, "old", "new"), 1);
    EXPECT_FALSE(exists(path(32, "old", second)));
    EXPECT_EQ(tk::file_text(path(32, "new", second)), "conf");
    EXPECT_EQ(Kel_Tfile_Locked(32, "old"), 0);
    EXPECT_EQ(Kel_Tfile_Unlock(32, "new", &lock), 1);

    // Moving a file onto its own name succeeds and must not lose it; the last check of this test
    // still reads "conf". A locked target refuses the move and leaves both files unchanged.
    EXPECT_EQ(Kel_Tfile_Move(32, "new", "new"), 1);
    EXPECT_EQ(Kel_Tfile_Move(32, "gone", "x"), -1);
    int other = 0;
    put(32, "taken", "t", second);
    ASSERT_EQ(Kel_Tfile_Lock(32, "taken", &other), 1);
    EXPECT_EQ(Kel_Tfile_Move(32, "new", "taken"), -1);
    EXPECT_EQ(tk::file_text(path(32, "taken", second)), "t");
    EXPECT_EQ(tk::file_text(path(32, "new", second)), "conf");
}

// No holder is passed, so this call frees a lock that its owner never released. It returns 1 if it
// released a lock, 0 if there was none and -1 for a bad name, so 0 is not a failure.
TEST_F(KelTfileOps, ForcedUnlockReleasesAnyHolderOfThisProcess) {
    int lock = 0;
    ASSERT_EQ(Kel_Tfile_Lock(28, "seq", &lock), 1);
    EXPECT_EQ(Kel_Tfile_Unlock_Forced(28, "seq"), 1);
    EXPECT_EQ(Kel_Tfile_Locked(28, "seq"), 0);
    EXPECT_EQ(Kel_Tfile_Unlock_Forced(28, "seq"), 0);
    int other = 0;
    EXPECT_EQ(Kel_Tfile_Lock(28, "seq", &other), 1); /* free for another holder now */
    EXPECT_EQ(Kel_Tfile_Unlock_Forced(28, "a/b"), -1);
}

TEST_F(KelTfileOps, OwnersAndModificationTimes) {
    int kind = 0;
    char owner[KELC_TFILE_NAME_MAX + 1] = "";
    EXPECT_EQ(Kel_Tfile_Assoc_Get(4, "P-S", &kind, owner, sizeof owner), 0);
    // An owner can be recorded before the file exists, as "P-S" is written only further down. The
    // second call replaces the owner and does not add another.
    ASSERT_EQ(Kel_Tfile_Update_Assoc(4, "P-S", 5, "P"), 1);
    ASSERT_EQ(Kel_Tfile_Update_Assoc(4, "P-S", 5, "Q"), 1);
    ASSERT_EQ(Kel_Tfile_Assoc_Get(4, "P-S", &kind, owner, sizeof owner), 1);
    EXPECT_EQ(kind, 5);
    EXPECT_STREQ(owner, "Q");
    // The owner's name must pass the same rule as a file name.
    EXPECT_EQ(Kel_Tfile_Update_Assoc(4, "P-S", 5, "a/b"), -1);

    double stamp = 0;
    EXPECT_EQ(Kel_Tfile_Modification_Timestamp_Get(4, "P-S", &stamp), -1);
    put(4, "P-S", "x");
    // The first entry is the access time and the second the modification time. They differ so that
    // reading the wrong one shows: 2000 seconds and 500000000 nanoseconds give 2000.5, which the
    // date call cuts to 2000.
    struct timespec times[2] = {{1000, 250000000}, {2000, 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path(4, "P-S").c_str(), times, 0), 0);
    ASSERT_EQ(Kel_Tfile_Modification_Timestamp_Get(4, "P-S", &stamp), 1);
    EXPECT_DOUBLE_EQ(stamp, 2000.5);
    EXPECT_EQ(Kel_Tfile_Mod_Date_Get(4, "P-S"), 2000) << "whole seconds";
    EXPECT_EQ(Kel_Tfile_Mod_Date_Get(4, "none"), -1);
    EXPECT_EQ(Kel_Tfile_Mod_Date_Get(4, "a/b"), -1);
}

// The answer is the number this session's writing has or will have, not just a stored count. Two
// writes in one session both give 1. After a new session begins it is 2 even before a write, and
// the first write then keeps it at 2.
TEST_F(KelTfileOps, ARevisionCountsTheSessionsThatWroteTheFile) {
    EXPECT_EQ(Kel_Tfile_Revision(5, "P"), -1); /* no file yet */
    ASSERT_EQ(Kel_Tfile_Write(5, "P", "1", 1, nullptr), 1);
    EXPECT_EQ(Kel_Tfile_Revision(5, "P"), 1);
    ASSERT_EQ(Kel_Tfile_Write(5, "P", "2", 1, nullptr), 1);
    EXPECT_EQ(Kel_Tfile_Revision(5, "P"), 1); /* the same session */
    KelX_Tfile_Session_New();
    EXPECT_EQ(Kel_Tfile_Revision(5, "P"), 2); /* what this session's first write makes */
    ASSERT_EQ(Kel_Tfile_Write(5, "P", "3", 1, nullptr), 1);
    EXPECT_EQ(Kel_Tfile_Revision(5, "P"), 2);

    /* A file written by someone else (a bundled project) starts at 0. */
    put(5, "bundled", "x");
    // With no stored revision the count is taken as 0, so this session's first write would make it
    // 1.
    EXPECT_EQ(Kel_Tfile_Revision(5, "bundled"), 1);
    /* Kinds that own no files keep no revision, and no file beside them. */
    ASSERT_EQ(Kel_Tfile_Write(4, "net", "n", 1, nullptr), 1);
    EXPECT_EQ(Kel_Tfile_Revision(4, "net"), -1);
    EXPECT_FALSE(exists(models + "/.net.nt.m.rev"));

    /* The revision goes with a move and with a removal. */
    ASSERT_EQ(Kel_Tfile_Move(5, "P", "R"), 1);
    EXPECT_EQ(Kel_Tfile_Revision(5, "R"), 2);
    ASSERT_EQ(Kel_Tfile_Remove(5, "R"), 1);
    EXPECT_FALSE(exists(models + "/.R.prj.rev"));
    // After a removal the name starts again at 1. A revision left over from the removed file would
    // still give 2 here.
    ASSERT_EQ(Kel_Tfile_Write(5, "R", "4", 1, nullptr), 1);
    EXPECT_EQ(Kel_Tfile_Revision(5, "R"), 1);
}

// "P-a" exists as two kinds in two directories but is listed once, and the names come without
// their suffixes. A file named exactly like the prefix is left out.
TEST_F(KelTfileOps, OneListingOfSeveralKindsByPrefix) {
    put(4, "P-a", "x");
    put(27, "P-a", "x", second);
    put(32, "P-b", "x");
    put(4, "Q-c", "x");
    put(6, "P-d", "x"); /* a kind not asked for */
    put(4, "P-", "x");  /* nothing after the prefix */
    const int kinds[] = {4, 27, 28, 32};
    KelT_Textlist *names = Kel_Tfile_Name_List_Prefixed(kinds, 4, "P-");
    EXPECT_EQ(tk::lines(names), (std::vector<std::string>{"P-a", "P-b"}));
    Kel_Textlist_Destroy(names);
    // One bad kind refuses the whole request with null, even though the other kind in the array
    // has matching files.
    const int bad[] = {4, 3};
    EXPECT_EQ(Kel_Tfile_Name_List_Prefixed(bad, 2, "P-"), nullptr);
}

// Kept outside the test because the hook is a lambda without captures and cannot reach local
// variables. It outlives the test, hence the clear at its start.
std::vector<std::string> hooked;

TEST_F(KelTfileOps, TheSessionLogAppendsEntriesAndCallsTheHook) {
    hooked.clear();
    KelX_Session_Log_Hook_Set([](const char *text) { hooked.emplace_back(text); });
    // The file indents every line of an entry by one more tab, so the second line, given with one
    // tab, appears with two. The hook receives the text unchanged.
    Kel_Session_Log_Write("STARTED SAVING PROJECT: P\n\tFROM PROJECT: Q", 0);
    Kel_Session_Log_Write("FINISHED SAVING PROJECT: P", 0);
    EXPECT_EQ(hooked, (std::vector<std::string>{"STARTED SAVING PROJECT: P\n\tFROM PROJECT: Q",
                                                "FINISHED SAVING PROJECT: P"}));
    EXPECT_EQ(std::string(Kel_Session_Log_Path()), admin + "/session.log");
    std::string log = tk::file_text(admin + "/session.log");
    EXPECT_NE(log.find("\n\tSTARTED SAVING PROJECT: P\n\t\tFROM PROJECT: Q\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\n\tFINISHED SAVING PROJECT: P\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[" + std::to_string(getpid()) + "]"), std::string::npos);

    /* A log that cannot be written loses the entry, with a print. */
    KelE_Env_Admin_Dir = "/nonexistent-folder-of-no-one";
    Kel_Session_Log_Write("lost", 0);
    EXPECT_EQ(KelX_Error_Count(), 1);
    EXPECT_EQ(hooked.back(), "lost");
}

// The preference and the global are one setting: text set by name shows in KelE_Tfile_Backup_Count
// at once. The reset also brings back the default of 3 for later tests, as the fixture does not
// restore preferences.
TEST_F(KelTfileOps, TheBackupCountIsAPreference) {
    EXPECT_EQ(Kel_Pref_Type("tfile_backup_count"), KELC_PREF_INT);
    ASSERT_EQ(Kel_Pref_Set_From_Text("tfile_backup_count", "5"), 1);
    EXPECT_EQ(KelE_Tfile_Backup_Count, 5);
    Kel_Pref_Reset_Defaults();
    EXPECT_EQ(KelE_Tfile_Backup_Count, 3);
}

} // namespace
