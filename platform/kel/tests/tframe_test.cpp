/*
** Tests of the typed-file frame: the header a framed write puts first, the
** body read after it, the headers a framed read refuses (each with its
** reason, both sides of the version), the close as another kind, the
** update close of a write that failed, and unframed files left alone.
*/
#include "nme_testkit.h"
#include "nme_testkit_dirs.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

class KelFrame : public tk::Model_Dirs_Test {
protected:
    KelFrame() : Model_Dirs_Test("kel_tframe") {}
    void TearDown() override {
        KelX_Tfile_Write_Fail_After(-1);
        Model_Dirs_Test::TearDown();
    }
    std::string slurp(const std::string &p) { return tk::file_text(p); }
    void put(const std::string &p, const std::string &text) { std::ofstream(p) << text; }
    /* A framed file of kind 17 holding one integer. */
    int write_framed(const char *name, int value, int close_kind = 17) {
        KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 17, name, nullptr, KELC_TFILE_FRAMED);
        if (!f) return -1;
        Kel_File_Ptbl_Write_Int(f, value);
        return Kel_Tfile_Update_Close(f, close_kind, 1);
    }
    std::string last_error() {
        const int n = KelX_Error_Count();
        return n ? KelX_Error_Text(n - 1) : "";
    }
};

TEST_F(KelFrame, AFramedWriteStartsWithTheHeaderAndItsBodyReadsBack) {
    ASSERT_EQ(write_framed("p", 42), 1);
    EXPECT_EQ(slurp(path(17, "p")), "s typed file\ni 1\ni 17\ni 42\n");
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, 17, "p", nullptr, KELC_TFILE_FRAMED);
    ASSERT_NE(f, nullptr);
    int v = 0;
    EXPECT_EQ(Kel_File_Ptbl_Read_Int(f, &v), 1) << "the read starts at the body";
    EXPECT_EQ(v, 42);
    char rest[8];
    EXPECT_EQ(Kel_File_Read_Line(f, rest, sizeof rest), 0);
    EXPECT_EQ(Kel_Tfile_Update_Close(f, 17, 0), 1) << "a read closes as it is";
    /* Unframed, the same file shows its header as values. */
    f = Kel_Tfile_Open(KELC_TFILE_READ, 17, "p", nullptr, 0);
    char tag[32];
    EXPECT_EQ(Kel_File_Ptbl_Read_String(f, tag, sizeof tag), 1);
    EXPECT_STREQ(tag, "typed file");
    Kel_File_Close(f);
}

TEST_F(KelFrame, AFramedReadRefusesAHeaderThatDoesNotRead) {
    struct Case {
        const char *text;
        const char *reason;
    };
    const Case cases[] = {
        {"", "no typed-file frame"},
        {"i 42\n", "no typed-file frame"},
        {"s typed files\ni 1\ni 17\n", "no typed-file frame"},
        {"s typed file\n", "the frame has no version"},
        {"s typed file\ns 1\ni 17\n", "the frame has no version"},
        {"s typed file\ni 2\ni 17\n", "written by a later release (frame version 2)"},
        {"s typed file\ni 0\ni 17\n", "an unknown frame version"},
        {"s typed file\ni -1\ni 17\n", "an unknown frame version"},
        {"s typed file\ni 1\n", "the frame names no kind"},
        {"s typed file\ni 1\ni 21\n", "a file of kind 21, not of kind 17"},
    };
    for (const Case &c : cases) {
        put(path(17, "bad"), c.text);
        KelX_Errors_Clear();
        EXPECT_EQ(Kel_Tfile_Open(KELC_TFILE_READ, 17, "bad", nullptr, KELC_TFILE_FRAMED), nullptr)
            << c.text;
        EXPECT_NE(last_error().find("the frame does not read: | bad.pa.m | " + std::string(c.reason)),
                  std::string::npos)
            << last_error();
    }
    /* Version 1 exactly, the kind exactly: read. */
    put(path(17, "good"), "s typed file\ni 1\ni 17\n");
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, 17, "good", nullptr, KELC_TFILE_FRAMED);
    ASSERT_NE(f, nullptr);
    Kel_File_Close(f);
    EXPECT_EQ(Kel_Tfile_Open(KELC_TFILE_READ, 17, "missing", nullptr, KELC_TFILE_FRAMED), nullptr);
}

TEST_F(KelFrame, AnUpdateCloseCommitsOnlyAGoodWriteOfItsOwnKind) {
    ASSERT_EQ(write_framed("p", 1), 1);
    const std::string old = slurp(path(17, "p"));
    KelX_Errors_Clear();
    EXPECT_EQ(write_framed("p", 2, 21), -1) << "closed as another kind";
    EXPECT_NE(last_error().find("closed as another kind"), std::string::npos) << last_error();
    EXPECT_EQ(slurp(path(17, "p")), old);
    /* A write that fails on the way, in the body or in the header. */
    for (long after : {24L, 14L, 0L}) {
        KelX_Tfile_Write_Fail_After(after);
        EXPECT_EQ(write_framed("p", 3), -1) << after;
        EXPECT_EQ(slurp(path(17, "p")), old) << after;
    }
    EXPECT_EQ(Kel_Tfile_Update_Close(nullptr, 17, 1), -1);
    /* An unframed write closes with an update too, as any kind. */
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 37, "plain", nullptr, 0);
    ASSERT_NE(f, nullptr);
    Kel_File_Print(f, "$|", "row");
    EXPECT_EQ(Kel_Tfile_Update_Close(f, 37, 0), 1);
    EXPECT_EQ(slurp(path(37, "plain")), "row\n");
}

TEST_F(KelFrame, ABackupOfAFramedFileIsFramedToo) {
    int lock = 0;
    auto writer = [](void *) -> int {
        KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, 17, "b", nullptr, KELC_TFILE_FRAMED);
        return f && Kel_File_Ptbl_Write_Int(f, 7) == 1 ? Kel_Tfile_Update_Close(f, 17, 1) : -1;
    };
    ASSERT_EQ(Kel_Tfile_Memory_Backup(17, "b", nullptr, writer, &lock), 1);
    EXPECT_EQ(slurp(path(17, "b") + ".bkup"), "s typed file\ni 1\ni 17\ni 7\n");
    EXPECT_EQ(Kel_Tfile_Exists(17, "b"), 0);
}

} // namespace
