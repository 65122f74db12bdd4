/*
** The import logs follow their scenarios (copied, renamed, removed, with
** the messages of a failure), and the project's edge devices are read from
** their file, saved when changed and copied under a new project name.
*/
#include <gtest/gtest.h>

#include <string>

#include "nme_testkit.h"
#include "nt_import.h"

namespace {

class ImportStub : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"import_stub"};
    void SetUp() override {
        const char *dirs[] = {temp_.c_str()};
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, dirs), 1);
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        KelX_Tfile_Locks_Clear();
    }
    void TearDown() override {
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }
    std::string text(int kind, const std::string &name) {
        return tk::file_text(temp_.file(name + Kel_Tfile_Suffix(kind)));
    }
};

TEST_F(ImportStub, LogsAreCopiedRenamedAndRemovedWithTheirScenario) {
    ASSERT_TRUE(tk::file_put(temp_.file("net-base.ilog"), "imported\n"));
    NtT_Import_Log_State *base = Nt_Import_Log_State_Create("net", "base");
    ASSERT_NE(base, nullptr);
    EXPECT_STREQ(Nt_Import_Log_Tfile_Name_Get(base), "net-base");
    NtT_Import_Log_State *copy = Nt_Import_Log_Duplicate(base, "copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(text(83, "net-copy"), "imported\n");
    EXPECT_EQ(text(83, "net-base"), "imported\n");
    ASSERT_EQ(Nt_Import_Log_Rename(base, nullptr, "peak"), 1);
    EXPECT_EQ(text(83, "net-peak"), "imported\n");
    EXPECT_FALSE(Kel_Tfile_Exists(83, "net-base"));
    ASSERT_EQ(Nt_Import_Log_Rename(base, "other", "peak"), 1); /* a new project name too */
    EXPECT_TRUE(Kel_Tfile_Exists(83, "other-peak"));
    EXPECT_EQ(Nt_Import_Log_Delete(copy), 1);
    EXPECT_FALSE(Kel_Tfile_Exists(83, "net-copy"));
    EXPECT_EQ(Nt_Import_Log_Delete(copy), -1); /* nothing to remove */
    EXPECT_EQ(Nt_Import_Log_Rename(nullptr, "a", "b"), -1);

    /* A state whose names make no file name touches no file. */
    NtT_Import_Log_State *half = Nt_Import_Log_State_Create(nullptr, "peak");
    EXPECT_EQ(Nt_Import_Log_Delete(half), -1);
    EXPECT_NE(tk::errors_text().find("Unable to generate log file name"), std::string::npos);
    EXPECT_TRUE(Kel_Tfile_Exists(83, "other-peak"));

    /* A copy onto a locked log fails with its message, the state made all the same. */
    int lock = 0;
    ASSERT_EQ(Kel_Tfile_Lock(83, "other-held", &lock), 1);
    NtT_Import_Log_State *held = Nt_Import_Log_Duplicate(base, "held");
    ASSERT_NE(held, nullptr);
    EXPECT_NE(tk::errors_text().find("Unable to copy import log file."), std::string::npos);
    Kel_Tfile_Unlock(83, "other-held", &lock);
    for (auto *s : {base, copy, half, held}) Nt_Import_Log_State_Destroy(s);
    Nt_Import_Log_State_Destroy(nullptr);
}

TEST_F(ImportStub, EdgeDevicesReadSaveAndCopy) {
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(nullptr), 1);
    Nt_Edge_Device_Array *none = Nt_Edge_Devices_Open("P", nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Nt_Edge_Devices_Count(none), 0);
    Nt_Edge_Devices_Save(none, "P"); /* unmodified: no file */
    EXPECT_FALSE(Kel_Tfile_Exists(79, "P"));
    ASSERT_EQ(Nt_Edge_Devices_Add(none, "top.r1", 3), 1);
    ASSERT_EQ(Nt_Edge_Devices_Add(none, "top.r2", 1), 1);
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(none), 0);
    Nt_Edge_Devices_Save(none, "P");
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(none), 1);
    Nt_Edge_Devices_Delete(none);

    Nt_Edge_Device_Array *read = Nt_Edge_Devices_Open("P", nullptr);
    ASSERT_EQ(Nt_Edge_Devices_Count(read), 2);
    EXPECT_STREQ(Nt_Edge_Devices_Name(read, 1), "top.r2");
    EXPECT_EQ(Nt_Edge_Devices_Weight(read, 0), 3);
    EXPECT_EQ(Nt_Edge_Devices_Matched(read, 0), 0); /* no network to match */
    EXPECT_EQ(Nt_Edge_Devices_Saved_Is(read), 1);
    Nt_Edge_Devices_Save_As(read, "P", "Q");
    EXPECT_EQ(text(79, "Q"), text(79, "P"));
    Nt_Edge_Devices_Delete(read);
    Nt_Edge_Devices_Save_As(nullptr, "Q", "R"); /* no list: the file is copied */
    EXPECT_EQ(text(79, "R"), text(79, "P"));

    /* A record that does not read ends the read; those before stay. */
    ASSERT_TRUE(tk::file_put(temp_.file("S.ef"), "i 3\ns a\ni 2\ns a\ni 9\ns b\ni 0\n"));
    Nt_Edge_Device_Array *bad = Nt_Edge_Devices_Open("S", nullptr);
    ASSERT_EQ(Nt_Edge_Devices_Count(bad), 1); /* "a" once, its first weight; b's weight 0 refused */
    EXPECT_EQ(Nt_Edge_Devices_Weight(bad, 0), 2);
    Nt_Edge_Devices_Delete(bad);

    int before = nt_import_request_count("traffic import");
    EXPECT_EQ(nt_import_qlt(nullptr, nullptr, nullptr), nullptr);
    Nt_Edge_Devices_Browser(nullptr, nullptr, nullptr);
    EXPECT_EQ(nt_import_request_count("traffic import"), before + 1);
    EXPECT_GE(nt_import_request_count("edge devices"), 1);
}

} // namespace
