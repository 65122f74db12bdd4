/*
** Tests of the typed files: names and kinds, model directories, atomic
** writes under injected failures, refused names, locks, write-protect and
** backup, and the line print.
*/
#include "nme_testkit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<std::string> dir_entries(const std::string &dir) {
    std::vector<std::string> out;
    DIR *d = opendir(dir.c_str());
    while (struct dirent *e = d ? readdir(d) : nullptr)
        if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, ".."))
            out.emplace_back(e->d_name);
    if (d) closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

class KelTfile : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"kel_tfile"};
    void SetUp() override {
        dir = temp_.path();
        second = dir + "/second";
        mkdir(second.c_str(), 0755);
        main_dir = dir + "/main";
        mkdir(main_dir.c_str(), 0755);
        const char *dirs[] = {main_dir.c_str(), second.c_str()};
        ASSERT_EQ(Kel_Tfile_Dirs_Set(2, dirs), 1);
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
    }
    void TearDown() override {
        KelX_Tfile_Write_Fail_After(-1);
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }
    std::string path(int kind, const std::string &name, const std::string &in = "") {
        return (in.empty() ? main_dir : in) + "/" + name + Kel_Tfile_Suffix(kind);
    }
    void put(const std::string &p, const std::string &text) { std::ofstream(p) << text; }
    std::string dir, main_dir, second;
};

TEST_F(KelTfile, NoSuffixEndsWithAnother) {
    int kinds = 0;
    for (int a = 0; a < 100; a++) {
        const char *sa = Kel_Tfile_Suffix(a);
        if (!sa) continue;
        kinds++;
        for (int b = 0; b < 100; b++) {
            const char *sb = Kel_Tfile_Suffix(b);
            if (!sb || a == b) continue;
            size_t la = std::strlen(sa), lb = std::strlen(sb);
            EXPECT_FALSE(la >= lb && std::strcmp(sa + la - lb, sb) == 0) << sa << " / " << sb;
        }
    }
    EXPECT_EQ(kinds, 45); /* the overview's kinds plus orbit, background map, the report
                             and service level probe models, the alias script, scalar
                             results, model-access source, animation history, question
                             and answer database, the self-description database,
                             traffic import model, public
                             attribute descriptions, a density's simulation form, the
                             packet trace and its calculation's results, the
                             characteristic dictionary of a topology platform */
    EXPECT_STREQ(Kel_Tfile_Suffix(52), ".ad.m");
    EXPECT_STREQ(Kel_Tfile_Suffix(70), ".sddb");
    EXPECT_STREQ(Kel_Tfile_Suffix(20), ".pd.s");
    EXPECT_EQ(Kel_Tfile_Suffix(3), nullptr);
}

TEST_F(KelTfile, WriteReadExistsDeleteAndDirectories) {
    EXPECT_EQ(Kel_Tfile_Exists(4, "net"), 0);
    EXPECT_EQ(Kel_Tfile_Check(4, "net", 0), -1);
    ASSERT_EQ(Kel_Tfile_Write(4, "net", "hello\n", 6, nullptr), 1);
    EXPECT_EQ(tk::file_text(path(4, "net")), "hello\n");
    EXPECT_EQ(Kel_Tfile_Exists(4, "net"), 1);
    EXPECT_EQ(Kel_Tfile_Exists(6, "net"), 0); /* another kind */
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(4, "net", &size);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(size, 6u);
    EXPECT_STREQ(text, "hello\n");
    for (int i = 0; i < KELC_TFILE_READ_PADDING; i++) /* zeros a parser may read ahead into */
        ASSERT_EQ(text[6 + i], '\0') << i;
    Kel_Free_Memory(text);
    /* A file longer than one block of a guess (a pipe-like size) reads whole too. */
    std::string big(100000, 'x');
    big[99999] = 'y';
    ASSERT_EQ(Kel_Tfile_Write(4, "big", big.data(), big.size(), nullptr), 1);
    text = Kel_Tfile_Read_Text(4, "big", &size);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text, size), big);
    Kel_Free_Memory(text);

    /* A file only in the second directory is read from there; a write goes
    ** to the first directory and then shadows it. */
    put(path(6, "node", second), "old node");
    char p[512];
    ASSERT_EQ(Kel_Tfile_Path_Get(6, "node", p, sizeof p), 1);
    EXPECT_EQ(std::string(p), path(6, "node", second));
    ASSERT_EQ(Kel_Tfile_Write(6, "node", "new node", 8, nullptr), 1);
    ASSERT_EQ(Kel_Tfile_Path_Get(6, "node", p, sizeof p), 1);
    EXPECT_EQ(std::string(p), path(6, "node"));
    EXPECT_EQ(tk::file_text(path(6, "node", second)), "old node");

    EXPECT_EQ(Kel_Tfile_Delete(4, "net"), 1);
    EXPECT_EQ(Kel_Tfile_Exists(4, "net"), 0);
    EXPECT_EQ(Kel_Tfile_Delete(4, "net"), -1);
    EXPECT_EQ(Kel_Tfile_Read_Text(4, "net", nullptr), nullptr);
    EXPECT_GT(KelX_Error_Count(), 0);
}

int keep_starting_with_b(int, const char *name, void *) { return name[0] == 'b' ? 1 : 0; }

TEST_F(KelTfile, NameListOfAKindSortedUniqueAndFiltered) {
    for (const char *n : {"beta", "alpha", "Gamma", "bravo"}) put(path(64, n), "");
    put(path(64, "alpha", second), ""); /* the same name twice */
    put(path(64, "delta", second), "");
    put(path(4, "network"), "");            /* another kind */
    put(main_dir + "/.x.pk.m.tmp.1.1", ""); /* a temporary file */
    mkdir(path(64, "adir").c_str(), 0755);  /* not a file */
    KelT_Textlist *names = Kel_Tfile_Name_List(64);
    EXPECT_EQ(tk::lines(names),
              (std::vector<std::string>{"Gamma", "alpha", "beta", "bravo", "delta"}));
    Kel_Textlist_Destroy(names);
    names = Kel_Tfile_Name_List_Filtered(64, keep_starting_with_b, nullptr);
    EXPECT_EQ(tk::lines(names), (std::vector<std::string>{"beta", "bravo"}));
    Kel_Textlist_Destroy(names);
    EXPECT_EQ(Kel_Tfile_Name_List(3), nullptr);
}

/* A save over an existing model that fails part-way, at any byte, leaves
** the old file byte for byte and no temporary file behind. */
TEST_F(KelTfile, FailedWriteLeavesOldFileByteForByte) {
    const std::string old_text = std::string("old model\n\0binary\xff tail\n", 23);
    put(path(4, "model"), old_text);
    ASSERT_EQ(tk::file_text(path(4, "model")), old_text);
    chmod(path(4, "model").c_str(), 0640);
    const std::string new_text = "a new and longer model text that replaces the old one\n";
    for (long fail_at : {0L, 1L, 10L, (long)new_text.size() - 1}) {
        KelX_Errors_Clear();
        KelX_Tfile_Write_Fail_After(fail_at);
        EXPECT_EQ(Kel_Tfile_Write(4, "model", new_text.data(), new_text.size(), nullptr), -1)
            << fail_at;
        EXPECT_EQ(tk::file_text(path(4, "model")), old_text) << fail_at;
        EXPECT_EQ(dir_entries(main_dir), (std::vector<std::string>{"model.nt.m"})) << fail_at;
        EXPECT_GT(KelX_Error_Count(), 0);
    }
    /* The hook is one-shot: the next save goes through, keeping the mode. */
    ASSERT_EQ(Kel_Tfile_Write(4, "model", new_text.data(), new_text.size(), nullptr), 1);
    EXPECT_EQ(tk::file_text(path(4, "model")), new_text);
    struct stat st;
    ASSERT_EQ(stat(path(4, "model").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

/* A file its mode makes read-only is not replaced, in a folder the user
** may write: the save is refused as a read-only folder refuses it, and the
** file stays as it was, mode and owner included.  A write bit of any class
** that applies is enough to replace it. */
TEST_F(KelTfile, AReadOnlyFileIsNotReplaced) {
    struct Case {
        mode_t mode;
        bool replaced;
    } cases[] = {{0444, false}, {0400, false}, {0644, true}, {0200, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        put(path(6, "kept"), "old\n");
        ASSERT_EQ(chmod(path(6, "kept").c_str(), c.mode), 0);
        KelX_Errors_Clear();
        EXPECT_EQ(Kel_Tfile_Write(6, "kept", "new\n", 4, nullptr), c.replaced ? 1 : -1);
        struct stat st;
        ASSERT_EQ(stat(path(6, "kept").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, c.mode);
        chmod(path(6, "kept").c_str(), 0644);
        EXPECT_EQ(tk::file_text(path(6, "kept")), c.replaced ? "new\n" : "old\n");
        if (!c.replaced) {
            EXPECT_EQ(tk::errors_text(),
                      "Typed file: cannot create | " + path(6, "kept") + " | Permission denied\n");
        }
        EXPECT_EQ(dir_entries(main_dir), std::vector<std::string>{"kept.nd.m"});
    }
}

/* The temporary file a killed save left is taken away by the next write in
** its directory, once its process no longer runs; those of running
** processes (this one among them) and other hidden files stay. */
TEST_F(KelTfile, NextWriteRemovesTemporaryFilesOfProcessesThatNoLongerRun) {
    pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    const std::string live = std::to_string(getppid()), self = std::to_string(getpid());
    const std::vector<std::string> kept = {
        ".big.nt.m.tmp." + live + ".1",  /* a save of a running process */
        ".big.nt.m.tmp." + self + ".99", /* one of this process */
        ".notes.tmp",                    /* not a temporary file of a write */
        ".big.nt.m.tmp.x" + std::to_string(dead) + ".1",
    };
    const std::string stale = ".big.nt.m.tmp." + std::to_string(dead) + ".3";
    for (const std::string &name : kept) put(main_dir + "/" + name, "part");
    put(main_dir + "/" + stale, "part of a killed save");
    put(second + "/" + stale, "another directory, not written");
    ASSERT_EQ(Kel_Tfile_Write(4, "small", "text", 4, nullptr), 1);
    std::vector<std::string> want = kept;
    want.push_back("small.nt.m");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(dir_entries(main_dir), want);
    EXPECT_EQ(dir_entries(second), (std::vector<std::string>{stale}));
}

TEST_F(KelTfile, FailedLineWriteAndAbortSaveNothing) {
    put(path(24, "traj"), "old\n");
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 24, "traj", nullptr, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Kel_File_Print(f, "@|", 2), 1);
    EXPECT_EQ(Kel_File_Print(f, "$|", "two\nlines"), -1);
    EXPECT_EQ(Kel_File_Close(f), -1);
    EXPECT_EQ(tk::file_text(path(24, "traj")), "old\n");
    f = Kel_Tfile_Open(KELC_TFILE_WRITE, 24, "traj", nullptr, 0);
    ASSERT_NE(f, nullptr);
    Kel_File_Print(f, "@|", 1);
    Kel_File_Abort(f);
    EXPECT_EQ(tk::file_text(path(24, "traj")), "old\n");
    EXPECT_EQ(dir_entries(main_dir), (std::vector<std::string>{"traj.trj.m"}));
}

TEST_F(KelTfile, LinePrintAndScanRoundTrip) {
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 24, "t", nullptr, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Kel_File_Print(f, "@|", 3), 1);
    EXPECT_EQ(Kel_File_Print(f, "%|", 0.1), 1);
    EXPECT_EQ(Kel_File_Print(f, "$|", "meters"), 1);
    EXPECT_EQ(Kel_File_Print(f, "$|", "1,       2,       0"), 1);
    EXPECT_EQ(Kel_File_Print(f, "#|", 1), -1);
    KelX_Errors_Clear();
    ASSERT_EQ(Kel_File_Close(f), -1); /* the bad format spoiled the write */
    f = Kel_Tfile_Open(KELC_TFILE_WRITE, 24, "t", nullptr, 0);
    Kel_File_Print(f, "@|", 3);
    Kel_File_Print(f, "%|", 0.1);
    Kel_File_Print(f, "$|", "meters");
    Kel_File_Print(f, "$|", "1,       2,       0");
    ASSERT_EQ(Kel_File_Close(f), 1);
    EXPECT_EQ(tk::file_text(path(24, "t")), "3\n0.1\nmeters\n1,       2,       0\n");

    f = Kel_Tfile_Open(KELC_TFILE_READ, 24, "t", nullptr, 0);
    ASSERT_NE(f, nullptr);
    int n = 0;
    double step = 0;
    char text[64];
    EXPECT_EQ(Kel_File_Scan(f, "@|", &n), 1);
    EXPECT_EQ(Kel_File_Scan(f, "%|", &step), 1);
    EXPECT_EQ(Kel_File_Scan(f, "$|", text, sizeof text), 1);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(step, 0.1);
    EXPECT_STREQ(text, "meters");
    EXPECT_EQ(Kel_File_Scan(f, "@|", &n), -1); /* "1,  2,  0" is no integer */
    EXPECT_EQ(Kel_File_Scan(f, "@|", &n), 0);  /* end of file */
    EXPECT_EQ(Kel_File_Close(f), 1);
}

TEST_F(KelTfile, OutsideNamesAreRefused) {
    put(dir + "/x.nt.m", "outside");
    const char *bad[] = {"../x", "a/b", "", ".", "..", "/etc/passwd", "../main/y"};
    int lock = 0;
    for (const char *name : bad) {
        KelX_Errors_Clear();
        EXPECT_EQ(Kel_Tfile_Name_Valid(name), -1) << name;
        ASSERT_EQ(KelX_Error_Count(), 1) << name;
        EXPECT_NE(std::string(KelX_Error_Text(0)).find("refused model name"), std::string::npos);
        EXPECT_EQ(Kel_Tfile_Exists(4, name), 0) << name;
        EXPECT_EQ(Kel_Tfile_Write(4, name, "x", 1, nullptr), -1) << name;
        EXPECT_EQ(Kel_Tfile_Open(KELC_TFILE_READ, 4, name, nullptr, 0), nullptr) << name;
        EXPECT_EQ(Kel_Tfile_Read_Text(4, name, nullptr), nullptr) << name;
        EXPECT_EQ(Kel_Tfile_Delete(4, name), -1) << name;
        EXPECT_EQ(Kel_Tfile_Lock(4, name, &lock), -1) << name;
    }
    EXPECT_EQ(Kel_Tfile_Name_Valid(nullptr), -1);
    EXPECT_EQ(Kel_Tfile_Name_Valid_N("ok\0../x", 7), -1); /* a NUL inside */
    EXPECT_EQ(Kel_Tfile_Name_Valid_N("ok", 2), 1);
    EXPECT_EQ(Kel_Tfile_Name_Valid(std::string(128, 'n').c_str()), -1);
    EXPECT_EQ(Kel_Tfile_Name_Valid(std::string(127, 'n').c_str()), 1);
    EXPECT_EQ(Kel_Tfile_Name_Valid("..x"), 1); /* only "." and ".." themselves */
    EXPECT_EQ(tk::file_text(dir + "/x.nt.m"), "outside");
    EXPECT_EQ(dir_entries(main_dir), std::vector<std::string>{});
}

TEST_F(KelTfile, SecondLockFailsUntilUnlocked) {
    int editor1 = 0, editor2 = 0;
    ASSERT_EQ(Kel_Tfile_Lock(4, "net", &editor1), 1);
    EXPECT_NE(editor1, 0);
    EXPECT_EQ(Kel_Tfile_Lock(4, "net", &editor1), 1); /* already its own */
    EXPECT_EQ(Kel_Tfile_Lock(4, "net", &editor2), -1);
    EXPECT_EQ(editor2, 0);
    EXPECT_EQ(Kel_Tfile_Lock(6, "net", &editor2), 1);    /* another kind is another file */
    EXPECT_EQ(Kel_Tfile_Unlock(4, "net", &editor2), -1); /* not its lock */
    EXPECT_EQ(Kel_Tfile_Locked(4, "net"), 1);

    /* Writing and deleting a file locked by another editor are refused. */
    EXPECT_EQ(Kel_Tfile_Write(4, "net", "x", 1, nullptr), -1);
    EXPECT_EQ(Kel_Tfile_Write(4, "net", "x", 1, &editor2), -1);
    EXPECT_EQ(Kel_Tfile_Write(4, "net", "x", 1, &editor1), 1);
    EXPECT_EQ(Kel_Tfile_Delete(4, "net"), -1);

    EXPECT_EQ(Kel_Tfile_Unlock(4, "net", &editor1), 1);
    EXPECT_EQ(editor1, 0);
    EXPECT_EQ(Kel_Tfile_Unlock(4, "net", &editor1), -1);
    int editor2_second = editor2;
    EXPECT_EQ(Kel_Tfile_Lock(4, "net", &editor2_second), 1);
}

/* A child process that takes the lock of the model and holds it until
** told to end: its pid, and the pipe that tells it (closing it ends the
** child); -1 when it could not lock. */
struct Holder {
    pid_t pid = -1;
    int tell = -1;
    bool locked = false;
};
Holder hold_in_another_process(int kind, const char *name) {
    int ready[2], tell[2];
    Holder h;
    if (pipe(ready) != 0 || pipe(tell) != 0) return h;
    std::fflush(nullptr); /* nothing of this process's buffers is written twice */
    h.pid = fork();
    if (h.pid == 0) {
        close(ready[0]);
        close(tell[1]); /* so that the parent's close is the end of the pipe */
        int word = 0;
        char ok = Kel_Tfile_Lock(kind, name, &word) == 1 ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        char c;
        (void)!read(tell[0], &c, 1); /* until the parent closes its end */
        std::exit(0); /* a normal end: what the layer does at exit runs */
    }
    close(ready[1]);
    close(tell[0]);
    char ok = 'n';
    h.locked = read(ready[0], &ok, 1) == 1 && ok == 'y';
    close(ready[0]);
    h.tell = tell[1];
    return h;
}
/* Ends the holder: it lets its lock go, or is killed and the system does. */
void end_holder(Holder &h, bool kill_it) {
    if (kill_it) kill(h.pid, SIGKILL);
    close(h.tell);
    int status = 0;
    waitpid(h.pid, &status, 0);
}

/* A lock holds between processes: while another process holds the model,
** this one can neither lock, write nor delete it, and is told "locked by
** another editor"; once that process ends, the lock is gone: at a normal
** end with its lock file, when killed with the file left behind, holding
** no lock, and taken over. */
TEST_F(KelTfile, ALockHoldsBetweenProcessesUntilItsProcessEnds) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        Holder other = hold_in_another_process(6, "shared");
        ASSERT_TRUE(other.locked);
        int mine = 0;
        EXPECT_EQ(Kel_Tfile_Locked(6, "shared"), 1);
        EXPECT_EQ(Kel_Tfile_Lock(6, "shared", &mine), -1);
        EXPECT_EQ(mine, 0);
        KelX_Errors_Clear();
        EXPECT_EQ(Kel_Tfile_Write(6, "shared", "x", 1, &mine), -1);
        EXPECT_NE(tk::errors_text().find("Typed file: locked by another editor: | shared | .nd.m"),
                  std::string::npos)
            << tk::errors_text();
        EXPECT_FALSE(std::ifstream(path(6, "shared")).good()) << "nothing written";
        EXPECT_EQ(Kel_Tfile_Locked(6, "other"), 0); /* another model is free */
        end_holder(other, killed);
        EXPECT_EQ(dir_entries(main_dir).size(), killed ? 1u : 0u) << "the lock file";
        EXPECT_EQ(Kel_Tfile_Locked(6, "shared"), 0);
        ASSERT_EQ(Kel_Tfile_Lock(6, "shared", &mine), 1);
        EXPECT_EQ(Kel_Tfile_Write(6, "shared", "x", 1, &mine), 1);
        /* And the other way round: a process locks nothing this one holds. */
        Holder late = hold_in_another_process(6, "shared");
        EXPECT_FALSE(late.locked);
        end_holder(late, false);
        EXPECT_EQ(Kel_Tfile_Unlock(6, "shared", &mine), 1);
        EXPECT_EQ(dir_entries(main_dir), std::vector<std::string>{"shared.nd.m"})
            << "an unlock takes its lock file away";
        EXPECT_EQ(Kel_Tfile_Delete(6, "shared"), 1);
    }
}

/* Where no lock file can be made (a folder the user cannot write, or
** none at all), a lock still holds within the process. */
TEST_F(KelTfile, ALockWithoutALockFileHoldsWithinTheProcess) {
    std::string missing = dir + "/missing";
    const char *dirs[] = {missing.c_str()};
    ASSERT_EQ(Kel_Tfile_Dirs_Set(1, dirs), 1);
    int a = 0, b = 0;
    EXPECT_EQ(Kel_Tfile_Lock(6, "ro", &a), 1);
    EXPECT_EQ(Kel_Tfile_Lock(6, "ro", &b), -1);
    EXPECT_EQ(Kel_Tfile_Locked(6, "ro"), 1);
    EXPECT_EQ(Kel_Tfile_Unlock(6, "ro", &a), 1);
    EXPECT_EQ(Kel_Tfile_Locked(6, "ro"), 0);
}

struct Fake_Model {
    char name[KELC_TFILE_NAME_MAX + 1];
    const char *text;
    int lock;
    int writes;
};

int write_model(void *m) {
    Fake_Model *model = (Fake_Model *)m;
    model->writes++;
    return Kel_Tfile_Write(4, model->name, model->text, std::strlen(model->text), &model->lock);
}

TEST_F(KelTfile, WriteProtectMovesLockAndRestoresNameOnFailure) {
    Fake_Model m = {"first", "v1", 0, 0};
    ASSERT_EQ(Kel_Tfile_Lock(4, "first", &m.lock), 1);
    ASSERT_EQ(Kel_Tfile_Write_Protect(4, "second", m.name, &m, write_model, &m.lock, 1), 1);
    EXPECT_STREQ(m.name, "second");
    EXPECT_EQ(tk::file_text(path(4, "second")), "v1");
    EXPECT_EQ(Kel_Tfile_Locked(4, "first"), 0);
    EXPECT_EQ(Kel_Tfile_Locked(4, "second"), 1);

    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(4, "taken", &other), 1);
    EXPECT_EQ(Kel_Tfile_Write_Protect(4, "taken", m.name, &m, write_model, &m.lock, 1), -1);
    EXPECT_EQ(Kel_Tfile_Write_Protect(4, "../up", m.name, &m, write_model, &m.lock, 1), -1);
    EXPECT_STREQ(m.name, "second");
    EXPECT_EQ(m.writes, 1);

    m.text = "v2";
    KelX_Tfile_Write_Fail_After(1);
    EXPECT_EQ(Kel_Tfile_Write_Protect(4, "third", m.name, &m, write_model, &m.lock, 1), -1);
    EXPECT_STREQ(m.name, "second");
    EXPECT_EQ(Kel_Tfile_Exists(4, "third"), 0);
    EXPECT_EQ(Kel_Tfile_Locked(4, "second"), 1);

    /* Save under its own name, passing its own name field. */
    ASSERT_EQ(Kel_Tfile_Write_Protect(4, m.name, m.name, &m, write_model, &m.lock, 0), 1);
    EXPECT_EQ(tk::file_text(path(4, "second")), "v2");
}

TEST_F(KelTfile, MemoryBackupWritesBesideTheModelFile) {
    Fake_Model m = {"net", "saved", 0, 0};
    ASSERT_EQ(Kel_Tfile_Write(4, "net", m.text, 5, nullptr), 1);
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(4, "net", &other), 1); /* the backup needs no lock */
    m.text = "edited";
    ASSERT_EQ(Kel_Tfile_Memory_Backup(4, "net", &m, write_model, &m.lock), 1);
    EXPECT_EQ(tk::file_text(path(4, "net")), "saved");
    EXPECT_EQ(tk::file_text(path(4, "net") + ".bkup"), "edited");
    /* After the backup, writes go to the model file again. */
    EXPECT_EQ(Kel_Tfile_Write(4, "net", "x", 1, &other), 1);
    EXPECT_EQ(tk::file_text(path(4, "net")), "x");
    KelT_Textlist *names = Kel_Tfile_Name_List(4);
    EXPECT_EQ(tk::lines(names), std::vector<std::string>{"net"});
    Kel_Textlist_Destroy(names);
}

TEST_F(KelTfile, PlainFilesByPath) {
    put(dir + "/orbit.sa", "x");
    EXPECT_EQ(Kel_File_Verify((dir + "/orbit.sa").c_str()), 1);
    EXPECT_EQ(Kel_File_Verify((dir + "/missing.sa").c_str()), -1);
    EXPECT_EQ(Kel_File_Verify(dir.c_str()), -1); /* a directory */
    EXPECT_EQ(Kel_File_Verify(""), -1);
    char base[64];
    EXPECT_EQ(Kel_File_Base_Name_Get("/a/b/orbit.sa", base, sizeof base), 1);
    EXPECT_STREQ(base, "orbit.sa");
    EXPECT_EQ(Kel_File_Base_Name_Get("plain", base, sizeof base), 1);
    EXPECT_STREQ(base, "plain");
    KelT_File *f = Kel_File_Open_Path((dir + "/orbit.sa").c_str());
    ASSERT_NE(f, nullptr);
    char line[8];
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), 1);
    EXPECT_STREQ(line, "x");
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), 0);
    Kel_File_Close(f);
}

/* Only regular files are read by path: a folder, a FIFO (whose open
** would wait for a writer for ever) and a device are refused at once. */
TEST_F(KelTfile, PlainFilesThatAreNoRegularFilesAreRefusedAtOnce) {
    std::string fifo = dir + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &p : {dir, fifo, std::string("/dev/zero")}) {
        KelX_Errors_Clear();
        KelT_File *f = Kel_File_Open_Path(p.c_str());
        EXPECT_EQ(f, nullptr) << p;
        if (f) Kel_File_Close(f);
        EXPECT_NE(tk::errors_text().find("not a regular file: | " + p), std::string::npos)
            << tk::errors_text();
    }
}

/* A line is read up to the buffer: one that does not fit is refused after
** the buffer's bytes (a file of the largest size read, all zeros and no
** line end, is refused at once, not read whole), and the next read starts
** on the line after it. */
TEST_F(KelTfile, ALineIsReadNoFurtherThanItsBuffer) {
    std::string p = dir + "/zeros.sa";
    put(p, "");
    ASSERT_EQ(truncate(p.c_str(), KELC_FILE_READ_MAX), 0); /* sparse: no disk, no time */
    KelT_File *f = Kel_File_Open_Path(p.c_str());
    ASSERT_NE(f, nullptr);
    char line[8];
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), -1);
    Kel_File_Close(f);
    /* Lines of 7 bytes fit a buffer of 8, of 8 do not; after one that did
    ** not, the next line reads whole. */
    put(p, "1234567\n12345678\nnext\n123456789\n");
    f = Kel_File_Open_Path(p.c_str());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), 1);
    EXPECT_STREQ(line, "1234567");
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), -1);
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), 1);
    EXPECT_STREQ(line, "next");
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), -1);
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), 0); /* its rest, then the end */
    Kel_File_Close(f);
    /* The scanned lines are bound the same way. */
    put(path(24, "z"), "");
    ASSERT_EQ(truncate(path(24, "z").c_str(), Kel_Tfile_Read_Max(24)), 0);
    f = Kel_Tfile_Open(KELC_TFILE_READ, 24, "z", nullptr, 0);
    ASSERT_NE(f, nullptr);
    int n = 0;
    EXPECT_EQ(Kel_File_Scan(f, "@|", &n), -1);
    Kel_File_Close(f);
}

TEST_F(KelTfile, DirectoryListRules) {
    EXPECT_EQ(Kel_Tfile_Dir_Count(), 2);
    EXPECT_EQ(std::string(Kel_Tfile_Dir_Get(0)), main_dir);
    const char *bad[] = {""};
    EXPECT_EQ(Kel_Tfile_Dirs_Set(1, bad), -1);
    EXPECT_EQ(Kel_Tfile_Dir_Count(), 2);
    Kel_Tfile_Dirs_Set(0, nullptr);
    EXPECT_EQ(Kel_Tfile_Dir_Count(), 1);
    EXPECT_STREQ(Kel_Tfile_Dir_Get(0), ".");
    EXPECT_EQ(Kel_Tfile_Dir_Get(1), nullptr);
}

} // namespace

namespace {

/* Every way a write fails is counted once, with where and why; a write
** that succeeds, and a read that fails, count nothing. */
TEST_F(KelTfile, FailedWritesAreCountedWithTheirReason) {
    struct Case {
        const char *what;
        std::function<int()> write;
        std::string text; /* the start of what the failure says */
    };
    int holder = 0, other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(4, "held", &holder), 1);
    auto missing = main_dir + "/gone";
    const Case cases[] = {
        {"a name holding '/'", [] { return Kel_Tfile_Write(4, "a/b", "x", 1, nullptr); },
         "\"a/b\": a model name must not hold '/'."},
        {"an unknown kind", [] { return Kel_Tfile_Write(1000, "m", "x", 1, nullptr); },
         "\"m\": an unknown file kind"},
        {"a file another holds", [&] { return Kel_Tfile_Write(4, "held", "x", 1, &other); },
         "\"held\": locked by another editor"},
        {"a folder that is gone",
         [&] {
             const char *dirs[] = {missing.c_str()};
             Kel_Tfile_Dirs_Set(1, dirs);
             return Kel_Tfile_Write(4, "m", "x", 1, nullptr);
         },
         "\"" + missing + "\": cannot create a file there: No such file or directory"},
        {"a write that fails on the way",
         [&] {
             const char *dirs[] = {main_dir.c_str()};
             Kel_Tfile_Dirs_Set(1, dirs);
             KelX_Tfile_Write_Fail_After(0);
             return Kel_Tfile_Write(4, "m", "xyz", 3, nullptr);
         },
         "\"" + path(4, "m") + "\": a write failed"},
    };
    for (const Case &c : cases) {
        long before = KelX_Write_Failure_Count();
        EXPECT_EQ(c.write(), -1) << c.what;
        EXPECT_EQ(KelX_Write_Failure_Count(), before + 1) << c.what;
        EXPECT_EQ(std::string(KelX_Write_Failure_Text()), c.text) << c.what;
    }
    long before = KelX_Write_Failure_Count();
    EXPECT_EQ(Kel_Tfile_Write(4, "fine", "x", 1, nullptr), 1);
    EXPECT_EQ(Kel_Tfile_Read_Text(4, "no_such_model", nullptr), nullptr);
    EXPECT_EQ(KelX_Write_Failure_Count(), before);
}


/* An update's text is changed by the kind's comments procedure: here one
** that appends each line as "# line". */
int hash_comments(const char *text, size_t size, const KelT_Textlist *lines, char **out,
                  size_t *out_size) {
    std::string s(text, size);
    if (s.rfind("ok", 0) != 0) return -1;
    for (int i = 0; i < Kel_Textlist_Count(lines); i++)
        s += std::string("# ") + Kel_Textlist_Line_Get(lines, i) + "\n";
    *out = static_cast<char *>(Kel_Alloc_Memory(s.size() + 1));
    std::memcpy(*out, s.c_str(), s.size() + 1);
    *out_size = s.size();
    return 1;
}

TEST_F(KelTfile, AnUpdateNeedsTheLockAndIsWrittenOnlyByItsUpdateClose) {
    Kel_Tfile_Hdr_Comments_Proc_Set(8, hash_comments);
    put(path(8, "upd", second), "ok\n");
    KelT_Textlist *lines = Kel_Textlist_Create();
    Kel_Textlist_Append(lines, "one");
    int mine = 0, other = 0;
    /* Without the lock, or with another holder's, no update opens. */
    EXPECT_EQ(Kel_Tfile_Open(KELC_TFILE_UPDATE, 8, "upd", &mine, 0), nullptr);
    ASSERT_EQ(Kel_Tfile_Lock(8, "upd", &other), 1);
    EXPECT_EQ(Kel_Tfile_Open(KELC_TFILE_UPDATE, 8, "upd", &mine, 0), nullptr);
    ASSERT_EQ(Kel_Tfile_Unlock(8, "upd", &other), 1);
    ASSERT_EQ(Kel_Tfile_Lock(8, "upd", &mine), 1);
    EXPECT_EQ(Kel_Tfile_Open(KELC_TFILE_UPDATE, 8, "missing", &mine, 0), nullptr);

    /* Closed without its update, the file stays as it was. */
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_UPDATE, 8, "upd", &mine, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(Kel_File_Path(f)), path(8, "upd", second)); /* where it is */
    EXPECT_EQ(Kel_Tfile_Hdr_Comments_Add(f, 8, lines), 1);
    EXPECT_EQ(Kel_Tfile_Hdr_Comments_Add(f, 9, lines), -1); /* a kind without a procedure */
    Kel_Tfile_Close(f);
    EXPECT_EQ(tk::file_text(path(8, "upd", second)), "ok\n");

    f = Kel_Tfile_Open(KELC_TFILE_UPDATE, 8, "upd", &mine, 0);
    ASSERT_EQ(Kel_Tfile_Hdr_Comments_Add(f, 8, lines), 1);
    ASSERT_EQ(Kel_Tfile_Hdr_Comments_Add(f, 8, lines), 1);
    EXPECT_EQ(Kel_Tfile_Update_Close(f, 8, 1), 1);
    EXPECT_EQ(tk::file_text(path(8, "upd", second)), "ok\n# one\n# one\n");
    EXPECT_NE(access(path(8, "upd").c_str(), F_OK), 0); /* not written beside it */

    /* A text the procedure refuses is left as it is. */
    put(path(8, "upd", second), "bad\n");
    f = Kel_Tfile_Open(KELC_TFILE_UPDATE, 8, "upd", &mine, 0);
    EXPECT_EQ(Kel_Tfile_Hdr_Comments_Add(f, 8, lines), -1);
    EXPECT_EQ(Kel_Tfile_Update_Close(f, 8, 1), 1);
    EXPECT_EQ(tk::file_text(path(8, "upd", second)), "bad\n");
    /* A file opened otherwise takes no comments. */
    f = Kel_Tfile_Open(KELC_TFILE_READ, 8, "upd", nullptr, 0);
    EXPECT_EQ(Kel_Tfile_Hdr_Comments_Add(f, 8, lines), -1);
    Kel_File_Close(f);
    for (const std::string &e : dir_entries(second)) EXPECT_EQ(e.find(".tmp."), std::string::npos) << e;
    Kel_Tfile_Unlock(8, "upd", &mine);
    Kel_Tfile_Hdr_Comments_Proc_Set(8, nullptr);
    Kel_Textlist_Destroy(lines);
}

} // namespace

namespace {

using tk::special_why;

/* A reader by path takes a regular file of at most its size, judged on
** the opened file before a byte is read: a folder, a FIFO (whose open
** would wait for ever), /dev/zero (which never ends) and a larger file are
** refused at once, with the reason; nothing is changed. */
TEST_F(KelTfile, AReadByPathTakesARegularFileOfItsReadersSizeOnly) {
    tk::Hang_Guard guard(20, "a read by path of a special file");
    const size_t max = 100;
    for (tk::Special kind : tk::specials) {
        SCOPED_TRACE(tk::special_name(kind));
        const std::string at = dir + "/special";
        ASSERT_TRUE(tk::special_make(kind, at, max + 1));
        const std::string before = tk::special_state(at);
        char why[256] = "";
        size_t size = 7;
        EXPECT_EQ(Kel_File_Open_Regular(at.c_str(), max, &size, why, sizeof why), -1);
        EXPECT_EQ(why, special_why(kind, max));
        EXPECT_EQ(size, 7u) << "no size given";
        std::strcpy(why, "");
        EXPECT_EQ(Kel_File_Read_Regular(at.c_str(), max, &size, why, sizeof why), nullptr);
        EXPECT_EQ(why, special_why(kind, max));
        /* Without room for the reason, it goes to the error print. */
        KelX_Errors_Clear();
        EXPECT_EQ(Kel_File_Read_Regular(at.c_str(), max, nullptr, nullptr, 0), nullptr);
        EXPECT_EQ(tk::errors_text(),
                  "File cannot be read: | " + at + " | " + special_why(kind, max) + "\n");
        /* Nor does a plain open or a copy read what is no regular file
        ** (they take larger files). */
        if (kind != tk::Special::Sparse) {
            EXPECT_EQ(Kel_File_Open_Path(at.c_str()), nullptr);
            EXPECT_EQ(Kel_File_Copy(at.c_str(), (dir + "/copy").c_str()), -1);
            EXPECT_EQ(tk::special_state(dir + "/copy"), "none");
        }
        EXPECT_EQ(tk::special_state(at), before);
        std::remove(at.c_str());
    }
    /* No file: errno tells it. */
    char why[256] = "";
    errno = 0;
    EXPECT_EQ(Kel_File_Open_Regular((dir + "/none").c_str(), max, nullptr, why, sizeof why), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_STREQ(why, "it cannot be opened: No such file or directory");
    /* A file of the largest size reads whole; one byte more is refused. */
    const std::string text(max, 'x');
    put(dir + "/at", text);
    size_t size = 0;
    int fd = Kel_File_Open_Regular((dir + "/at").c_str(), max, &size, why, sizeof why);
    EXPECT_GE(fd, 0) << why;
    EXPECT_EQ(size, max);
    if (fd >= 0) close(fd);
    char *block = Kel_File_Read_Regular((dir + "/at").c_str(), max, &size, why, sizeof why);
    ASSERT_NE(block, nullptr) << why;
    EXPECT_EQ(std::string(block, size), text);
    EXPECT_EQ(block[size], '\0');
    Kel_Free_Memory(block);
    put(dir + "/above", text + "x");
    EXPECT_EQ(Kel_File_Read_Regular((dir + "/above").c_str(), max, &size, why, sizeof why), nullptr);
    EXPECT_EQ(why, special_why(tk::Special::Sparse, max));
    /* An empty file reads as an empty text. */
    put(dir + "/empty", "");
    block = Kel_File_Read_Regular((dir + "/empty").c_str(), max, &size, why, sizeof why);
    ASSERT_NE(block, nullptr) << why;
    EXPECT_EQ(size, 0u);
    Kel_Free_Memory(block);
}

/* A file may hold more than its size said at its open (it grew since, or
** it is one of the system's own files, which all say 0 bytes): a whole
** read takes what it holds up to its reader's size and refuses it once it
** holds more, never reading on without end. */
TEST_F(KelTfile, AWholeReadRefusesAFileThatGrewPastItsReadersSize) {
    const char *grown = "/proc/self/status"; /* says 0 bytes, holds a few hundred */
    struct stat st;
    if (stat(grown, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0)
        GTEST_SKIP() << grown << " is no regular file that says 0 bytes here";
    const struct {
        size_t max;
        bool reads;
    } cases[] = {{1 << 20, true}, {64, false}, {0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.max);
        char why[256] = "";
        size_t size = 0;
        char *block = Kel_File_Read_Regular(grown, c.max, &size, why, sizeof why);
        if (c.reads) {
            ASSERT_NE(block, nullptr) << why;
            EXPECT_GT(size, 64u);
            EXPECT_LE(size, c.max);
            EXPECT_EQ(std::string(block, size).rfind("Name:", 0), 0u);
            EXPECT_EQ(std::strlen(block), size) << "NUL-terminated after the text";
            Kel_Free_Memory(block);
        } else {
            EXPECT_EQ(block, nullptr);
            EXPECT_EQ(why, "it grew past the " + std::to_string(c.max) + " bytes its reader takes");
        }
    }
}

/* Whatever stands under a model's name is found, so that nothing takes
** the model for a new one; every read of it refuses it at once with an
** error print naming the file and why, and leaves it as it was.  Every
** kind has its largest size; a file one byte larger is refused unread. */
TEST_F(KelTfile, AModelOfASpecialFileIsFoundAndEveryReadRefusesIt) {
    tk::Hang_Guard guard(60, "the typed reads of a special file");
    int kinds = 0;
    for (int kind = 0; kind < 100; kind++) {
        if (!Kel_Tfile_Suffix(kind)) continue;
        kinds++;
        const size_t max = Kel_Tfile_Read_Max(kind);
        EXPECT_EQ(max, kind == 29 || kind == 78 ? KELC_FILE_READ_MAX_PARTS : KELC_FILE_READ_MAX);
        for (tk::Special special : tk::specials) {
            SCOPED_TRACE(std::to_string(kind) + ", " + tk::special_name(special));
            const std::string at = path(kind, "m");
            ASSERT_TRUE(tk::special_make(special, at, static_cast<long long>(max) + 1));
            const std::string before = tk::special_state(at);
            EXPECT_EQ(Kel_Tfile_Exists(kind, "m"), 1);
            KelX_Errors_Clear();
            EXPECT_EQ(Kel_Tfile_Read_Text(kind, "m", nullptr), nullptr);
            const std::string head = special == tk::Special::Sparse
                                         ? "Typed file: too large to read: | "
                                         : "Typed file: not a regular file: | ";
            std::string detail = special_why(special, max);
            if (special != tk::Special::Sparse)
                detail = detail.substr(6, detail.find(',') - 6); /* "a folder" */
            EXPECT_EQ(tk::errors_text(), head + at + " | " + detail + "\n");
            EXPECT_EQ(Kel_Tfile_Open(KELC_TFILE_READ, kind, "m", nullptr, 0), nullptr);
            EXPECT_EQ(Kel_Tfile_Open_Read(kind, "m"), nullptr);
            EXPECT_EQ(Kel_Tfile_Copy(kind, "m", "copy"), -1);
            EXPECT_EQ(Kel_Tfile_Exists(kind, "copy"), 0);
            EXPECT_EQ(tk::special_state(at), before);
            EXPECT_EQ(dir_entries(main_dir), std::vector<std::string>{"m" + std::string(Kel_Tfile_Suffix(kind))})
                << "no temporary or lock file left";
            std::remove(at.c_str());
        }
    }
    EXPECT_EQ(kinds, 45);
}

/* A lock file names the process that holds it and its host. */
TEST_F(KelTfile, ALockFileNamesItsHolder) {
    int word = 0;
    ASSERT_EQ(Kel_Tfile_Lock(4, "held", &word), 1);
    char host[256] = "";
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(tk::file_text(main_dir + "/.held.nt.m.lock"),
              std::to_string(getpid()) + " " + host + "\n");
    EXPECT_EQ(Kel_Tfile_Unlock(4, "held", &word), 1);
    EXPECT_EQ(tk::special_state(main_dir + "/.held.nt.m.lock"), "none");
}

/* A process that holds a model's lock is killed in the middle of its save:
** its lock file and temporary file stay behind.  The next open, save or
** lock of that model takes both away at once (though this process looked
** through the folder a moment before), and the model is as the open or
** the save leaves it. */
TEST_F(KelTfile, TheNextOpenOrSaveOfAModelRemovesWhatAKilledSaveLeft) {
    const std::vector<std::string> ops = {"open", "save", "lock"};
    for (const std::string &op : ops) {
        SCOPED_TRACE(op);
        ASSERT_EQ(Kel_Tfile_Write(4, "m", "old", 3, nullptr), 1); /* the folder looked through */
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::fflush(nullptr);
        pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            int word = 0;
            KelT_File *f = Kel_Tfile_Lock(4, "m", &word) == 1
                               ? Kel_Tfile_Open(KELC_TFILE_WRITE, 4, "m", &word, 0)
                               : nullptr;
            char ok = f && Kel_File_Write(f, "ne", 2) == 1 ? 'y' : 'n';
            std::fflush(nullptr);
            (void)!write(ready[1], &ok, 1);
            pause(); /* killed here, half-way through its save */
            _exit(0);
        }
        close(ready[1]);
        char ok = 'n';
        ASSERT_EQ(read(ready[0], &ok, 1), 1);
        close(ready[0]);
        ASSERT_EQ(ok, 'y');
        kill(saver, SIGKILL);
        ASSERT_EQ(waitpid(saver, nullptr, 0), saver);
        std::vector<std::string> left = dir_entries(main_dir);
        ASSERT_EQ(left.size(), 3u);
        EXPECT_EQ(left[0], ".m.nt.m.lock");
        EXPECT_EQ(left[1].rfind(".m.nt.m.tmp." + std::to_string(saver) + ".", 0), 0u) << left[1];
        EXPECT_EQ(left[2], "m.nt.m");
        int word = 0;
        if (op == "open") {
            KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, 4, "m", nullptr, 0);
            ASSERT_NE(f, nullptr);
            Kel_File_Close(f);
        } else if (op == "save") {
            ASSERT_EQ(Kel_Tfile_Write(4, "m", "new", 3, nullptr), 1);
        } else {
            ASSERT_EQ(Kel_Tfile_Lock(4, "m", &word), 1);
        }
        left = op == "lock" ? std::vector<std::string>{".m.nt.m.lock", "m.nt.m"}
                            : std::vector<std::string>{"m.nt.m"};
        EXPECT_EQ(dir_entries(main_dir), left);
        EXPECT_EQ(tk::file_text(path(4, "m")), op == "save" ? "new" : "old");
        if (word) {
            EXPECT_EQ(Kel_Tfile_Unlock(4, "m", &word), 1);
        }
        ASSERT_EQ(Kel_Tfile_Delete(4, "m"), 1);
    }
}

/* A lock file nobody locks is taken away at the next open when the holder
** it names is gone, or it names none (an older release's empty file, or
** one that does not read); it stays while its holder runs on this host,
** when it names another host (whose processes cannot be asked), and while
** a process holds its lock. */
TEST_F(KelTfile, ALockFileLeftIsRemovedOnlyWhenItsHolderIsGone) {
    pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
    char host[256] = "";
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const std::string here = std::string(" ") + host + "\n";
    const struct {
        const char *what;
        std::string line;
        bool removed;
    } cases[] = {
        {"an older release's empty file", "", true},
        {"a holder that is gone", std::to_string(dead) + here, true},
        {"a line that does not read", "locked\n", true},
        {"a holder that runs", std::to_string(getppid()) + here, false},
        {"a holder of another host", std::to_string(dead) + " elsewhere.example\n", false},
    };
    const std::string lock = main_dir + "/.m.nt.m.lock";
    put(path(4, "m"), "text");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        put(lock, c.line);
        KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, 4, "m", nullptr, 0);
        ASSERT_NE(f, nullptr);
        Kel_File_Close(f);
        EXPECT_EQ(tk::special_state(lock), c.removed ? "none" : "file " + std::to_string(c.line.size()));
        std::remove(lock.c_str());
    }
    /* A lock another process holds stays, whatever its line. */
    Holder other = hold_in_another_process(4, "m");
    ASSERT_TRUE(other.locked);
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, 4, "m", nullptr, 0);
    ASSERT_NE(f, nullptr);
    Kel_File_Close(f);
    EXPECT_EQ(Kel_Tfile_Locked(4, "m"), 1);
    EXPECT_NE(tk::special_state(lock), "none");
    end_holder(other, false);
}

} // namespace
