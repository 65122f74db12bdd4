/*
** The import logs: their names, the lines an append writes (one per line
** break), the messages of a log that cannot be opened or written, and the
** log following its scenario through renames, copies and removal, without
** touching any file when the names form no file name.
*/
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "nme_testkit.h"
#include "nme_testkit_dirs.h"
#include "nt_import_int.h"

namespace {

class ImportLog : public tk::Model_Dirs_Test {
protected:
    ImportLog() : Model_Dirs_Test("import_log") {}
    std::string log(const std::string &name) { return text(83, name); }
    bool has(const std::string &name) { return Kel_Tfile_Exists(83, name.c_str()) == 1; }
    bool printed(const char *text) { return tk::errors_text().find(text) != std::string::npos; }
};

TEST_F(ImportLog, NamesAndAccessorsOfAState) {
    NtT_Import_Log_State *s = Nt_Import_Log_State_Create("net", "base");
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(Nt_Import_Log_Project_Name_Get(s), "net");
    EXPECT_STREQ(Nt_Import_Log_Scenario_Name_Get(s), "base");
    /* The name lives in one buffer: the first result reads as the second. */
    const char *first = Nt_Import_Log_Tfile_Name_Get(s);
    EXPECT_STREQ(first, "net-base");
    Nt_Import_Log_Scenario_Name_Set(s, "peak");
    const char *second = Nt_Import_Log_Tfile_Name_Get(s);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "net-peak");

    NtT_Import_Log_State *blank = Nt_Import_Log_State_Blank_Create();
    ASSERT_NE(blank, nullptr);
    KelX_Errors_Clear();
    EXPECT_EQ(Nt_Import_Log_Tfile_Name_Get(blank), nullptr);
    EXPECT_TRUE(printed("Operation requires complete")) << tk::errors_text();
    Nt_Import_Log_Project_Name_Set(blank, "net");
    EXPECT_EQ(Nt_Import_Log_Tfile_Name_Get(blank), nullptr); /* still no scenario */
    Nt_Import_Log_Scenario_Name_Set(blank, "x");
    EXPECT_STREQ(Nt_Import_Log_Tfile_Name_Get(blank), "net-x");

    /* A null state: every accessor prints and gives nothing. */
    KelX_Errors_Clear();
    EXPECT_EQ(Nt_Import_Log_Project_Name_Get(nullptr), nullptr);
    EXPECT_EQ(Nt_Import_Log_Scenario_Name_Get(nullptr), nullptr);
    Nt_Import_Log_Project_Name_Set(nullptr, "a");
    EXPECT_EQ(Nt_Import_Log_Tfile_Name_Get(nullptr), nullptr);
    EXPECT_EQ(KelX_Error_Count(), 4);
    EXPECT_TRUE(printed("Attempt to access a null"));
    for (auto *st : {s, blank}) Nt_Import_Log_State_Destroy(st);
    Nt_Import_Log_State_Destroy(nullptr);
}

TEST_F(ImportLog, AppendsWriteOneLinePerLineBreakAndCreateTheLog) {
    NtT_Import_Log_State *s = Nt_Import_Log_State_Create("net", "base");
    struct Case {
        const char *message;
        const char *adds;
    } cases[] = {
        {"one", "one\n"},
        {"two\nlines", "two\nlines\n"},
        {"ends\n", "ends\n"},
        {"\nTraffic import started now.\n", "\nTraffic import started now.\n"},
        {"", "\n"},
    };
    std::string expected;
    EXPECT_FALSE(has("net-base"));
    for (const Case &c : cases) {
        ASSERT_EQ(Nt_Import_Log_Message_String_Append(s, c.message), 1) << c.message;
        expected += c.adds;
        EXPECT_EQ(log("net-base"), expected) << c.message;
    }
    EXPECT_EQ(Nt_Import_Log_Message_String_Append(s, nullptr), 1); /* writes nothing */
    EXPECT_EQ(log("net-base"), expected);

    KelT_Textlist *lines = Kel_Textlist_Create();
    for (const char *l : {"first", "second", "third"}) Kel_Textlist_Append(lines, l);
    ASSERT_EQ(Nt_Import_Log_Message_List_Append(s, lines), 1);
    EXPECT_EQ(log("net-base"), expected + "first\nsecond\nthird\n");
    Kel_Textlist_Destroy(lines);
    Nt_Import_Log_State_Destroy(s);
}

TEST_F(ImportLog, ALogThatCannotBeOpenedOrWrittenIsReportedAndKept) {
    NtT_Import_Log_State *s = Nt_Import_Log_State_Create("net", "base");
    ASSERT_EQ(Nt_Import_Log_Message_String_Append(s, "kept"), 1);
    /* A failing write leaves the log as it was. */
    KelX_Tfile_Write_Fail_After(7); /* the log's 5 bytes copied, then 2 */
    KelX_Errors_Clear();
    EXPECT_EQ(Nt_Import_Log_Message_String_Append(s, "lost line"), -1);
    EXPECT_TRUE(printed("Error writing to log file.")) << tk::errors_text();
    EXPECT_EQ(log("net-base"), "kept\n");

    /* A state without names, a log another holder locks, and a log its
    ** mode keeps from being written: neither append opens it. */
    NtT_Import_Log_State *half = Nt_Import_Log_State_Create(nullptr, "base");
    int other = 0;
    for (int fault = 0; fault < 3; fault++) {
        NtT_Import_Log_State *st = fault == 0 ? half : s;
        if (fault == 1) {
            ASSERT_EQ(Kel_Tfile_Lock(83, "net-base", &other), 1);
        }
        if (fault == 2) {
            Kel_Tfile_Unlock(83, "net-base", &other);
            chmod(path(83, "net-base").c_str(), 0444);
        }
        for (int list = 0; list < 2; list++) {
            KelX_Errors_Clear();
            KelT_Textlist *one = Kel_Textlist_Create();
            Kel_Textlist_Append(one, "x");
            int rc = list ? Nt_Import_Log_Message_List_Append(st, one)
                          : Nt_Import_Log_Message_String_Append(st, "x");
            Kel_Textlist_Destroy(one);
            EXPECT_EQ(rc, -1) << fault << list;
            EXPECT_TRUE(printed("Unable to open log file corresponding")) << fault << list;
            EXPECT_TRUE(printed("to import log state object.")) << fault << list;
            EXPECT_TRUE(printed("Error should be reported earlier.")) << fault << list;
        }
    }
    chmod(path(83, "net-base").c_str(), 0644);
    EXPECT_EQ(log("net-base"), "kept\n");
    for (auto *st : {s, half}) Nt_Import_Log_State_Destroy(st);
}

TEST_F(ImportLog, WhatTheImportsWriteTellsAMissingClockAndAFailedAppend) {
    NtT_Import_Log_State *s = Nt_Import_Log_State_Create("net", "base");
    KelX_Clock_Set(1700000000, 2);
    EXPECT_EQ(nt_import_log_time_text("\nRun started %s.\n"), "\nRun started 22:13:20 Tue Nov 14 2023.\n");
    const long long start = nt_import_log_date_now(), end = nt_import_log_date_now();
    EXPECT_EQ(end - start, 2);
    /* A length needs both dates: either one unknown gives no line. */
    const struct {
        long long start, end;
        const char *line;
    } lengths[] = {{start, end, "Took 2 seconds."}, {0, end, ""}, {start, 0, ""}, {0, 0, ""}};
    for (const auto &l : lengths)
        EXPECT_EQ(nt_import_log_duration_text("Took ", l.start, l.end), l.line) << l.start << " " << l.end;

    KelX_Errors_Clear();
    KelX_Clock_Fail_Set(1);
    EXPECT_EQ(nt_import_log_time_text("Run started %s."), "");
    EXPECT_TRUE(printed("representation of the current")) << tk::errors_text();
    EXPECT_EQ(nt_import_log_date_now(), 0);
    EXPECT_TRUE(printed("Will not log import times")) << tk::errors_text();
    KelX_Clock_Fail_Set(0);
    KelX_Clock_Release();

    nt_import_log_text(s, "kept");
    EXPECT_EQ(log("net-base"), "kept\n");
    KelX_Errors_Clear();
    chmod(path(83, "net-base").c_str(), 0444);
    nt_import_log_text(s, "lost");
    EXPECT_TRUE(printed("Error writing message to import log.")) << tk::errors_text();
    chmod(path(83, "net-base").c_str(), 0644);
    EXPECT_EQ(log("net-base"), "kept\n");
    Nt_Import_Log_State_Destroy(s);
}

TEST_F(ImportLog, TheLogFollowsItsScenario) {
    ASSERT_TRUE(tk::file_put(path(83, "net-base"), "imported\n"));
    NtT_Import_Log_State *base = Nt_Import_Log_State_Create("net", "base");
    NtT_Import_Log_State *copy = Nt_Import_Log_Duplicate(base, "copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(Nt_Import_Log_Project_Name_Get(copy), "net");
    EXPECT_EQ(log("net-copy"), "imported\n");
    EXPECT_EQ(log("net-base"), "imported\n");
    /* A copy into another project leaves the original where it is. */
    NtT_Import_Log_State *moved = Nt_Import_Log_Copy_To(base, "saved", "base");
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(Nt_Import_Log_Project_Name_Get(moved), "saved");
    EXPECT_EQ(log("saved-base"), "imported\n");
    EXPECT_EQ(log("net-base"), "imported\n");
    Nt_Import_Log_State_Destroy(moved);
    ASSERT_EQ(Nt_Import_Log_Rename(base, nullptr, "peak"), 1);
    EXPECT_EQ(log("net-peak"), "imported\n");
    EXPECT_FALSE(has("net-base"));
    ASSERT_EQ(Nt_Import_Log_Rename(base, "other", "peak"), 1); /* a new project too */
    EXPECT_TRUE(has("other-peak"));
    EXPECT_EQ(Nt_Import_Log_Delete(copy), 1);
    EXPECT_FALSE(has("net-copy"));
    EXPECT_EQ(Nt_Import_Log_Delete(copy), -1); /* nothing left to remove */
    EXPECT_EQ(Nt_Import_Log_Rename(nullptr, "a", "b"), -1);
    EXPECT_EQ(Nt_Import_Log_Duplicate(nullptr, "b"), nullptr);
    /* A duplicate of a scenario without a log makes no file. */
    NtT_Import_Log_State *none = Nt_Import_Log_Duplicate(copy, "none");
    EXPECT_FALSE(has("net-none"));

    /* A copy onto a locked log fails with its message; the state is made. */
    int lock = 0;
    ASSERT_EQ(Kel_Tfile_Lock(83, "other-held", &lock), 1);
    KelX_Errors_Clear();
    NtT_Import_Log_State *held = Nt_Import_Log_Duplicate(base, "held");
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(printed("Unable to copy import log file."));
    Kel_Tfile_Unlock(83, "other-held", &lock);
    for (auto *s : {base, copy, none, held}) Nt_Import_Log_State_Destroy(s);
}

TEST_F(ImportLog, NamesThatFormNoFileNameTouchNoFile) {
    ASSERT_TRUE(tk::file_put(path(83, "net-base"), "imported\n"));
    const std::string longest(127 - 4, 's'); /* "net-" and 123: the longest name */
    struct Case {
        const char *what;
        const char *project;
        std::string scenario;
        bool valid;
    } cases[] = {
        {"the longest name", "net", longest, true},
        {"one character too long", "net", longest + "s", false},
        {"no project", nullptr, "base", false},
    };
    for (const Case &c : cases) {
        NtT_Import_Log_State *s = Nt_Import_Log_State_Create(c.project, c.scenario.c_str());
        EXPECT_EQ(Nt_Import_Log_Tfile_Name_Get(s) != nullptr, c.valid) << c.what;
        if (!c.valid) {
            KelX_Errors_Clear();
            EXPECT_EQ(Nt_Import_Log_Delete(s), -1) << c.what;
            EXPECT_TRUE(printed("Unable to generate log file name")) << c.what;
            EXPECT_EQ(Nt_Import_Log_Message_String_Append(s, "x"), -1) << c.what;
            /* Renaming from a name that forms none moves nothing. */
            EXPECT_EQ(Nt_Import_Log_Rename(s, "net", "moved"), 1) << c.what;
            EXPECT_FALSE(has("net-moved")) << c.what;
        } else {
            EXPECT_EQ(Nt_Import_Log_Message_String_Append(s, "x"), 1);
            /* Renaming to a name that forms none leaves the log where it is. */
            EXPECT_EQ(Nt_Import_Log_Rename(s, nullptr, (c.scenario + "s").c_str()), 1);
            EXPECT_TRUE(has("net-" + c.scenario)) << c.what;
        }
        EXPECT_EQ(log("net-base"), "imported\n") << c.what;
        Nt_Import_Log_State_Destroy(s);
    }
}

} // namespace
