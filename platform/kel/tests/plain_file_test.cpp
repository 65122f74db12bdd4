/*
** Plain files by path: a write through Kel_File_Open lands whole or not at
** all, folders are told from files, temporary paths and exclusive creates.
*/
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kel.h"
#include "nme_testkit.h"

namespace {

/* A private folder for the running test, removed when it ends. */
class KelPlainFile : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"kel_plain"};
    std::string dir() const { return temp_.path(); }
};

std::string slurp(const std::string &p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(KelPlainFile, WriteReplacesTheFileOnlyWhenClosed) {
    std::string p = dir() + "/out.txt";
    std::ofstream(p) << "old";
    KelT_File *f = Kel_File_Open(p.c_str(), 2);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(Kel_File_Write_Line(f, "new"), 1);
    EXPECT_EQ(slurp(p), "old"); /* not yet */
    ASSERT_EQ(Kel_File_Close(f), 1);
    EXPECT_EQ(slurp(p), "new\n");

    f = Kel_File_Open(p.c_str(), 2);
    Kel_File_Write_Line(f, "half");
    Kel_File_Abort(f);
    EXPECT_EQ(slurp(p), "new\n");

    KelX_Error_Echo_Set(0);
    f = Kel_File_Open(p.c_str(), 2);
    Kel_File_Write_Line(f, "two\nlines"); /* refused: the whole write fails */
    EXPECT_EQ(Kel_File_Close(f), -1);
    EXPECT_EQ(slurp(p), "new\n");
    EXPECT_EQ(Kel_File_Open((dir() + "/no/such/dir/x").c_str(), 2), nullptr);
}

TEST_F(KelPlainFile, FoldersTempPathsAndExclusiveCreates) {
    std::string d = dir();
    EXPECT_EQ(Kel_File_Is_Dir(d.c_str()), 1);
    std::string p = d + "/f";
    ::unlink(p.c_str()); /* from an earlier run */
    EXPECT_EQ(Kel_File_Is_Dir(p.c_str()), 0); /* missing */
    EXPECT_EQ(Kel_File_Create_New(p.c_str()), 1);
    EXPECT_EQ(Kel_File_Is_Dir(p.c_str()), 0); /* a file */
    EXPECT_EQ(Kel_File_Create_New(p.c_str()), 0); /* there already */
    EXPECT_EQ(Kel_File_Create_New((d + "/no/such/f").c_str()), -1);
    const char *saved = KelE_Env_Admin_Dir;
    KelE_Env_Admin_Dir = d.c_str();
    char out[256];
    ASSERT_EQ(Kel_File_Temp_Pathname_Get("net_report-0.txt", out, sizeof out), 1);
    EXPECT_EQ(std::string(out), d + "/net_report-0.txt");
    char small[4];
    EXPECT_EQ(Kel_File_Temp_Pathname_Get("long name", small, sizeof small), -1);
    KelE_Env_Admin_Dir = saved;
}

TEST_F(KelPlainFile, TemporaryFilesAreWrittenWholeUnderTheirName) {
    const char *saved = KelE_Env_Admin_Dir;
    const std::string d = dir();
    KelE_Env_Admin_Dir = d.c_str();
    KelX_Error_Echo_Set(0);
    KelT_File *f = Kel_File_Temp_Open("report_0", 2);
    ASSERT_NE(f, nullptr);
    /* A text and two line ends, one, none: "$" lets the next print go on. */
    EXPECT_EQ(Kel_File_Print(f, "$||", "Top"), 1);
    EXPECT_EQ(Kel_File_Print(f, "$", "Rank  "), 1);
    EXPECT_EQ(Kel_File_Print(f, "$", ""), 1);
    EXPECT_EQ(Kel_File_Print(f, "$|", "Name"), 1);
    EXPECT_EQ(Kel_File_Print(f, "$|", nullptr), 1);
    EXPECT_EQ(slurp(d + "/report_0"), ""); /* nothing there before the close */
    ASSERT_EQ(Kel_Tfile_Close(f), 1);
    EXPECT_EQ(slurp(d + "/report_0"), "Top\n\nRank  Name\n\n");
    /* A text holding a line end spoils the write with each format. */
    for (const char *format : {"$||", "$"}) {
        f = Kel_File_Temp_Open("report_0", 2);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(Kel_File_Print(f, format, "a\nb"), -1) << format;
        EXPECT_EQ(Kel_Tfile_Close(f), -1) << format;
        EXPECT_EQ(slurp(d + "/report_0"), "Top\n\nRank  Name\n\n") << format;
    }
    /* Names that would leave the folder, or none, open nothing. */
    for (const char *name : {"", "../x", "a/b"}) EXPECT_EQ(Kel_File_Temp_Open(name, 2), nullptr) << name;
    EXPECT_EQ(Kel_File_Temp_Open(nullptr, 2), nullptr);
    f = Kel_File_Temp_Open("report_0", 0); /* mode 0 reads */
    ASSERT_NE(f, nullptr);
    char line[32];
    EXPECT_EQ(Kel_File_Read_Line(f, line, sizeof line), 1);
    EXPECT_EQ(std::string(line), "Top");
    Kel_File_Close(f);
    KelE_Env_Admin_Dir = saved;
}

} // namespace
