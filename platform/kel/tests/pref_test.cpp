/*
** Tests of the preferences: defaults, typed access, bound variables, and
** the round trip through the preferences file.
*/
#include "nme_testkit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A fixture that puts the process-wide preferences and error list into a known state around each
// test. SetUp turns the error echo off, clears the errors and resets the values, so a test can
// count the errors that it causes itself; TearDown resets the values again and turns the echo back
// on. The reset restores values but does not remove definitions: a preference defined in one test
// is still known to the tests after it. Tests that use the preferences file write or read it at
// the path in file, inside a directory of their own.
class KelPref : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"kel_pref"};
    void SetUp() override {
        dir = temp_.path();
        file = dir + "/prefs";
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        Kel_Pref_Reset_Defaults();
    }
    void TearDown() override {
        Kel_Pref_Reset_Defaults();
        KelX_Error_Echo_Set(1);
    }
    std::string dir, file;
};

// A preference answers to its full name and to its key, which is the name without its prefix, in
// lower case: ZorE_No_Snap is also no_snap.
TEST_F(KelPref, DefaultsAndLookupByNameOrKey) {
    EXPECT_EQ(Kel_Pref_Type("ZorE_No_Snap"), KELC_PREF_BOOLEAN);
    EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), 0);
    EXPECT_EQ(Kel_Pref_Bool("ZorE_Use_Startup_Wizard"), 1);
    EXPECT_EQ(Kel_Pref_Type("use_network_editor_warning"), KELC_PREF_BOOLEAN);
    EXPECT_EQ(Kel_Pref_Type("NtE_Network_Keywords"), KELC_PREF_TEXTLIST);
    // An unknown name has type 0, which is how a caller tells it from a known preference whose
    // value happens to be 0; the typed read returns 0 in both cases.
    EXPECT_EQ(Kel_Pref_Type("no such preference"), 0);
    EXPECT_EQ(Kel_Pref_Int("no such preference"), 0);
    EXPECT_STREQ(Kel_Pref_Text("ZorE_Spreadsheet_Prog"), "");
    // Set through the key and read through the full name, to show that both reach one stored
    // value.
    ASSERT_EQ(Kel_Pref_Bool_Set("no_snap", 1), 1);
    EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), 1);
}

// A setter of another type returns -1 instead of converting, even where the value would fit, as
// 1.0 would in an integer.
TEST_F(KelPref, TypedSettersRefuseTheWrongType) {
    ASSERT_EQ(Kel_Pref_Define("NtE_Test_Count", KELC_PREF_INT, "7", nullptr), 1);
    ASSERT_EQ(Kel_Pref_Define("NtE_Test_Scale", KELC_PREF_DOUBLE, "0.5", nullptr), 1);
    EXPECT_EQ(Kel_Pref_Int("NtE_Test_Count"), 7);
    EXPECT_EQ(Kel_Pref_Double("NtE_Test_Scale"), 0.5);
    EXPECT_EQ(Kel_Pref_Text_Set("NtE_Test_Count", "x"), -1);
    EXPECT_EQ(Kel_Pref_Double_Set("NtE_Test_Count", 1.0), -1);
    EXPECT_EQ(Kel_Pref_Int_Set("Nobody", 1), -1);
    EXPECT_EQ(Kel_Pref_Set_From_Text("NtE_Test_Count", "seven"), -1);
    // Still the default 7: none of the refused calls above may leave a partial change.
    EXPECT_EQ(Kel_Pref_Int("NtE_Test_Count"), 7);
    // Blanks around a number are skipped, so " 12 " reads as 12.
    EXPECT_EQ(Kel_Pref_Set_From_Text("NtE_Test_Count", " 12 "), 1);
    EXPECT_EQ(Kel_Pref_Int("NtE_Test_Count"), 12);
    EXPECT_EQ(Kel_Pref_Set_From_Text("ZorE_No_Snap", "yes"), 1);
    EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), 1);
    EXPECT_EQ(Kel_Pref_Set_From_Text("ZorE_No_Snap", "maybe"), -1);
    // A default that does not read as its type makes the whole definition fail, so the name stays
    // unknown and has type 0 on the next line.
    EXPECT_EQ(Kel_Pref_Define("NtE_Bad", KELC_PREF_INT, "x", nullptr), -1);
    EXPECT_EQ(Kel_Pref_Type("NtE_Bad"), 0);
    EXPECT_EQ(Kel_Pref_Define("NtE_Bad", 99, "", nullptr), -1);
    // Seven calls above return -1. The bound is a minimum, so the test does not fix exactly how
    // many reports they make.
    EXPECT_GE(KelX_Error_Count(), 6);
}

/* Every written form of a boolean, in any case; anything else is refused
** and leaves the value as it was. */
TEST_F(KelPref, EveryBooleanSpellingReadsItsValue) {
    const struct {
        const char *text;
        int want; /* -1: refused */
    } cases[] = {{"1", 1},     {"true", 1}, {"yes", 1},   {"on", 1}, {"TRUE", 1}, {"Yes", 1},
                 {"oN", 1},    {"0", 0},    {"false", 0}, {"no", 0}, {"off", 0},  {"FALSE", 0},
                 {"No", 0},    {"OFF", 0},  {"2", -1},    {"y", -1}, {"t", -1},   {"", -1},
                 {"yes!", -1}, {"of", -1},  {"truth", -1}};
    for (const auto &c : cases) {
        // Each spelling is tried from both values. From one start alone, a refused text that was
        // wrongly stored as that same value would pass unnoticed.
        for (int before : {0, 1}) {
            ASSERT_EQ(Kel_Pref_Bool_Set("ZorE_No_Snap", before), 1);
            // The result tells whether the text was accepted, not what it means: "off" returns 1
            // and stores 0.
            EXPECT_EQ(Kel_Pref_Set_From_Text("ZorE_No_Snap", c.text), c.want < 0 ? -1 : 1)
                << '"' << c.text << '"';
            EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), c.want < 0 ? before : c.want)
                << '"' << c.text << "\" from " << before;
        }
    }
}

TEST_F(KelPref, BoundVariablesFollowEveryChange) {
    // These locals are bound by address below, and TearDown resets every preference. The test
    // therefore unbinds them at its end, or that reset would write to variables that no longer
    // exist. The values -1 and null cannot be mistaken for what the definitions store.
    int warn = -1;
    const char *prog = nullptr;
    KelT_Textlist *keywords = nullptr;
    // Defining a known preference again with an address binds the variable and fills it at once
    // from the default, here 1 for "true".
    ASSERT_EQ(Kel_Pref_Define("ZorE_Use_Network_Editor_Warning", KELC_PREF_BOOLEAN, "true", &warn),
              1);
    ASSERT_EQ(Kel_Pref_Define("ZorE_Spreadsheet_Prog", KELC_PREF_TEXT, "", &prog), 1);
    ASSERT_EQ(Kel_Pref_Define("NtE_Network_Keywords", KELC_PREF_TEXTLIST, "", &keywords), 1);
    EXPECT_EQ(warn, 1);
    ASSERT_NE(prog, nullptr);
    ASSERT_NE(keywords, nullptr);

    int off = 0;
    // The new value is passed by the preference's type: a boolean by the address of an int, a text
    // as the string itself, a list as the list.
    EXPECT_EQ(Kel_Env_Attr_Value_Change("use_network_editor_warning", &off), 1);
    EXPECT_EQ(warn, 0);
    EXPECT_EQ(Kel_Env_Attr_Value_Change("ZorE_Spreadsheet_Prog", "calc --view"), 1);
    EXPECT_STREQ(prog, "calc --view");
    KelT_Textlist *kw = Kel_String_To_List("wan,lan", ",");
    EXPECT_EQ(Kel_Env_Attr_Value_Change("NtE_Network_Keywords", kw), 1);
    // The list is destroyed before keywords is examined, so the preference has to hold its own
    // copy of the items.
    Kel_Textlist_Destroy(kw);
    EXPECT_EQ(tk::lines(keywords), (std::vector<std::string>{"wan", "lan"}));
    EXPECT_EQ(Kel_Env_Attr_Value_Change("nobody", &off), -1);

    // A reset also goes through the bound variables: warn returns from 0 to the 1 of the
    // definition above, and the keyword list becomes empty.
    Kel_Pref_Reset_Defaults();
    EXPECT_EQ(warn, 1);
    EXPECT_EQ(Kel_Textlist_Count(keywords), 0);
    /* Leave the preferences as they were for the other tests. */
    for (const char *n :
         {"ZorE_Use_Network_Editor_Warning", "ZorE_Spreadsheet_Prog", "NtE_Network_Keywords"})
        Kel_Pref_Unbind(n);
    // Defines it once more with "false" and no variable, because the default "true" given above
    // would otherwise stay for later tests.
    Kel_Pref_Define("ZorE_Use_Network_Editor_Warning", KELC_PREF_BOOLEAN, "false", nullptr);
    Kel_Pref_Double_Set("ZorE_Spreadsheet_Prog", 0.0); /* refused: the binding is gone */
    EXPECT_STREQ(prog, "");
}

TEST_F(KelPref, FileRoundTripKeepsEveryValue) {
    ASSERT_EQ(Kel_Pref_Define("NtE_Test_Ratio", KELC_PREF_DOUBLE, "1", nullptr), 1);
    Kel_Pref_Bool_Set("ZorE_Use_Metric", 1);
    // One third has no exact decimal form, and the check after the read is for equality, so the
    // writer must put out enough digits to give back the same double.
    Kel_Pref_Double_Set("NtE_Test_Ratio", 1.0 / 3.0);
    // Holds what a line-based file would lose unless it is escaped: blanks at both ends, a
    // backslash, a tab and a line break.
    Kel_Pref_Text_Set("ZorE_Doc_Header_1", "  padded \\ back\tslash, comma\nnext  ");
    Kel_Pref_Text_Set("ZorE_Doc_Header_2", "\v\f blanks the reader trims \r");
    KelT_Textlist *kw = Kel_Textlist_Create();
    // The items hold the list's own separator, blanks at the edges, an empty item and a backslash.
    // "a,b" must come back as one item, not two.
    for (const char *l : {"a,b", " lead", "", "back\\slash", "\rcr\v"}) Kel_Textlist_Append(kw, l);
    Kel_Pref_Textlist_Set("NtE_Network_Keywords", kw);
    ASSERT_EQ(Kel_Pref_Write(file.c_str()), 1);

    // Without this reset the values would still be in memory, and the checks below would pass even
    // if the read did nothing.
    Kel_Pref_Reset_Defaults();
    EXPECT_EQ(Kel_Pref_Bool("ZorE_Use_Metric"), 0);
    ASSERT_EQ(Kel_Pref_Read(file.c_str(), 0), 1) << tk::errors_text();
    EXPECT_EQ(Kel_Pref_Bool("ZorE_Use_Metric"), 1);
    EXPECT_EQ(Kel_Pref_Double("NtE_Test_Ratio"), 1.0 / 3.0);
    EXPECT_STREQ(Kel_Pref_Text("ZorE_Doc_Header_1"), "  padded \\ back\tslash, comma\nnext  ");
    EXPECT_STREQ(Kel_Pref_Text("ZorE_Doc_Header_2"), "\v\f blanks the reader trims \r");
    EXPECT_EQ(tk::lines(Kel_Pref_Textlist("NtE_Network_Keywords")), tk::lines(kw));
    Kel_Textlist_Destroy(kw);
}

/* The document's example reads to the values it describes, and the
** writer writes each of its lines as it stands. */
TEST_F(KelPref, TheDocumentsExampleReadsAndIsWhatTheWriterWrites) {
    const std::string example = tk::doc_example("preferences-file.md");
    // An empty example would leave the loop at the end with no line to check.
    ASSERT_NE(example, "");
    std::ofstream(file) << example;
    ASSERT_EQ(Kel_Pref_Read(file.c_str(), 0), 1) << tk::errors_text();
    EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), 1);
    EXPECT_STREQ(Kel_Pref_Text("ZorE_Spreadsheet_Prog"), " edges\\and\ttabs ");
    EXPECT_EQ(tk::lines(Kel_Pref_Textlist("NtE_Network_Keywords")),
              (std::vector<std::string>{"a,b", "c", "d"}));
    EXPECT_EQ(tk::lines(Kel_Pref_Textlist("NtE_Tooltip_Site_Attributes")),
              (std::vector<std::string>{"name", "model"}));
    std::string again = dir + "/again";
    ASSERT_EQ(Kel_Pref_Write(again.c_str()), 1);
    const std::string written = tk::file_text(again);
    // Each line of the example must occur in the written text together with its line end. The
    // output may hold other preferences too, and the order of the lines is not checked.
    std::istringstream lines(example);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(written.find(line + "\n"), std::string::npos) << line << "\n" << written;
}

TEST_F(KelPref, BadLinesAreReportedAndTheRestIsRead) {
    std::ofstream(file) << "# comment\n\n"
                           "no_snap = true\n"
                           "this line has no equals sign\n"
                           "use_metric = perhaps\n"
                           "spreadsheet_prog = sheet\\q\n"
                           "verbose_report=1\n"
                           "future_setting = kept as it is\n";
    // The result is -1 if any line is bad, yet the good lines before and after it take effect, so
    // -1 does not mean that nothing was read.
    EXPECT_EQ(Kel_Pref_Read(file.c_str(), 0), -1);
    EXPECT_EQ(KelX_Error_Count(), 3);
    EXPECT_NE(tk::errors_text().find(file + ":4"), std::string::npos);
    EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), 1);
    EXPECT_EQ(Kel_Pref_Bool("ZorE_Use_Metric"), 0);
    // The value with the bad escape is dropped whole; "sheet" is not kept as a part of it.
    EXPECT_STREQ(Kel_Pref_Text("ZorE_Spreadsheet_Prog"), "");
    EXPECT_EQ(Kel_Pref_Bool("ZorE_Verbose_Report"), 1);
    EXPECT_STREQ(Kel_Pref_Text("future_setting"), "kept as it is");

    /* The unknown key survives a write; defined later, it takes its value. */
    std::string again = dir + "/again";
    ASSERT_EQ(Kel_Pref_Write(again.c_str()), 1);
    EXPECT_NE(tk::file_text(again).find("future_setting = kept as it is\n"), std::string::npos);
    // The text kept from the file wins over the default given here. The two meet because the key
    // of NtE_Future_Setting is future_setting.
    ASSERT_EQ(Kel_Pref_Define("NtE_Future_Setting", KELC_PREF_TEXT, "default", nullptr), 1);
    EXPECT_STREQ(Kel_Pref_Text("NtE_Future_Setting"), "kept as it is");

    // The second argument only decides whether a missing file counts as success: 1 with it set, -1
    // without.
    EXPECT_EQ(Kel_Pref_Read((dir + "/missing").c_str(), 1), 1);
    EXPECT_EQ(Kel_Pref_Read((dir + "/missing").c_str(), 0), -1);
}

/* A folder, a FIFO, /dev/zero or a file larger than a preferences file
** may be is refused at once, saying why, even where a missing file is
** none of the caller's concern; the preferences stay as they were. */
TEST_F(KelPref, APreferencesFileThatIsNoRegularFileIsRefusedAtOnce) {
    const size_t max = size_t{16} << 20; /* the largest preferences file */
    // Opening a FIFO that has no writer can block, and /dev/zero never ends, so a read that does
    // not check first would hang the test run.
    tk::Hang_Guard guard(20, "the preferences read of a special file");
    for (tk::Special kind : tk::specials) {
        SCOPED_TRACE(tk::special_name(kind));
        std::string at = dir + "/special";
        // For the oversized file the length is one byte past the limit, 16777217; the end of the
        // test covers the limit itself.
        ASSERT_TRUE(tk::special_make(kind, at, static_cast<long long>(max) + 1));
        const std::string before = tk::special_state(at);
        for (int missing_ok : {0, 1}) {
            KelX_Errors_Clear();
            EXPECT_EQ(Kel_Pref_Read(at.c_str(), missing_ok), -1);
            // The whole error text is compared, so each refusal must make exactly one report, with
            // the path and the reason.
            EXPECT_EQ(tk::errors_text(), "Preferences: cannot read | " + at + " | " +
                                             tk::special_why(kind, max) + "\n");
        }
        EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), 0);
        EXPECT_EQ(tk::special_state(at), before);
        // The next kind is made at the same path, so this one has to go first.
        std::remove(at.c_str());
    }
    /* A file of the largest size reads. */
    std::ofstream(file) << "no_snap = 1\n";
    ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(max)), 0); /* NUL bytes after the line */
    KelX_Errors_Clear();
    // The result is not checked, because the NUL bytes that fill up the file form a bad line. What
    // matters is that the size is not refused and that the first line takes effect.
    Kel_Pref_Read(file.c_str(), 0);
    EXPECT_EQ(tk::errors_text().find("cannot read"), std::string::npos) << tk::errors_text();
    EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), 1);
}

/* A key whose own part (the name without its prefix) would be written as a
** line that reads back otherwise, or not at all, is a bad line. */
TEST_F(KelPref, KeysThatCannotBeWrittenBackAreSkipped) {
    // Written without their prefix, these keys would give a line with no key, a comment line, and
    // a key whose leading blank is trimmed. Only the last line is good.
    std::ofstream(file) << "ZorE_ = 1\n"
                           "ZorE_#hidden = 2\n"
                           "ZorE_\vx = 3\n"
                           "NtE_Kept = 5\n";
    EXPECT_EQ(Kel_Pref_Read(file.c_str(), 0), -1);
    EXPECT_EQ(KelX_Error_Count(), 3);
    EXPECT_STREQ(Kel_Pref_Text("kept"), "5");
    std::string again = dir + "/again";
    ASSERT_EQ(Kel_Pref_Write(again.c_str()), 1);
    // Everything the writer put out must read without a bad line, so the skipped keys cannot have
    // reached the file.
    EXPECT_EQ(Kel_Pref_Read(again.c_str(), 0), 1);
    KelX_Pref_Unknown_Forget();
}

TEST_F(KelPref, ForgettingUnknownKeysKeepsDefinedValues) {
    /* a key no test defines: "future_setting" is defined by an earlier one */
    std::ofstream(file) << "no_snap = true\nunheard_setting = kept\n";
    // An unknown key alone does not make a read fail.
    ASSERT_EQ(Kel_Pref_Read(file.c_str(), 0), 1);
    KelX_Pref_Unknown_Forget();
    EXPECT_EQ(Kel_Pref_Type("unheard_setting"), 0);
    EXPECT_EQ(Kel_Pref_Bool("ZorE_No_Snap"), 1);
    ASSERT_EQ(Kel_Pref_Write(file.c_str()), 1);
    EXPECT_EQ(tk::file_text(file).find("unheard_setting"), std::string::npos);
}

/* A NUL byte inside a value would be read as a shorter value: the line is
** skipped with the others that do not read, and the value stays. */
TEST_F(KelPref, LineWithANulByteIsSkipped) {
    ASSERT_EQ(Kel_Pref_Define("NtE_Test_Count", KELC_PREF_INT, "7", nullptr), 1);
    std::string text = "test_count = 12";
    text += '\0';
    text += "9\nverbose_report = 1\nspreadsheet_prog = ca";
    text += '\0';
    text += "lc\nfuture";
    text += '\0';
    text += " = x\n";
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(Kel_Pref_Read(file.c_str(), 0), -1);
    EXPECT_EQ(KelX_Error_Count(), 3) << tk::errors_text();
    EXPECT_NE(tk::errors_text().find(file + ":1"), std::string::npos);
    // Cut at the NUL, the line would read as a valid 12; the value must stay 7.
    EXPECT_EQ(Kel_Pref_Int("NtE_Test_Count"), 7);
    EXPECT_STREQ(Kel_Pref_Text("ZorE_Spreadsheet_Prog"), "");
    EXPECT_EQ(Kel_Pref_Bool("ZorE_Verbose_Report"), 1);
    EXPECT_EQ(Kel_Pref_Type("future"), 0);
}

/* A value longer than any fixed buffer is kept whole, written and read
** back; a buffer too small for it is told so and holds a cut copy. */
TEST_F(KelPref, LongValuesKeepEveryCharacter) {
    const std::string value(100000, 'x');
    // The last character differs from the rest, so the comparison also shows that the very end was
    // kept.
    ASSERT_EQ(Kel_Pref_Text_Set("ZorE_Doc_Header_1", (value + "y").c_str()), 1);
    // An exact fit: 100001 characters and the closing NUL.
    std::string out(value.size() + 2, '\0');
    ASSERT_EQ(Kel_Pref_Get_As_Text("ZorE_Doc_Header_1", out.data(), out.size()), 1);
    EXPECT_EQ(std::string(out.c_str()), value + "y");
    char small[4096];
    EXPECT_EQ(Kel_Pref_Get_As_Text("ZorE_Doc_Header_1", small, sizeof small), -1);
    // The cut copy is still terminated: 4095 characters and the NUL fill the 4096 bytes.
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
    ASSERT_EQ(Kel_Pref_Write(file.c_str()), 1);
    Kel_Pref_Reset_Defaults();
    ASSERT_EQ(Kel_Pref_Read(file.c_str(), 0), 1) << tk::errors_text();
    EXPECT_EQ(std::string(Kel_Pref_Text("ZorE_Doc_Header_1")), value + "y");
}

/* A long run of refused reads keeps only the latest error prints: the
** count goes on, the oldest are let go, the newest stay readable. */
TEST_F(KelPref, LongRunOfRefusedReadsKeepsTheErrorListBounded) {
    std::ofstream(file) << "no_snap = perhaps\n";
    // Each read adds one error, so the list overflows several times, and the 17 makes it stop away
    // from a multiple of its size.
    const int reads = 3 * KELC_ERRORS_KEPT + 17;
    for (int i = 0; i < reads; i++) ASSERT_EQ(Kel_Pref_Read(file.c_str(), 0), -1);
    EXPECT_EQ(KelX_Error_Count(), reads);
    EXPECT_EQ(KelX_Error_Dropped(), reads - KELC_ERRORS_KEPT);
    // Errors keep the index they were given, counted from the first since the last clear. Those
    // below the dropped count have no text and severity 0; the first readable one is at the
    // dropped count itself.
    EXPECT_EQ(KelX_Error_Text(KelX_Error_Dropped() - 1), nullptr);
    EXPECT_EQ(KelX_Error_Severity(0), 0);
    ASSERT_NE(KelX_Error_Text(KelX_Error_Dropped()), nullptr);
    ASSERT_NE(KelX_Error_Text(reads - 1), nullptr);
    EXPECT_NE(std::string(KelX_Error_Text(reads - 1)).find("line skipped"), std::string::npos);
    EXPECT_STREQ(KelX_Error_Program(reads - 1), KelS_Program_Name);
    EXPECT_EQ(KelX_Error_Severity(reads - 1), 2);
    EXPECT_EQ(KelX_Error_Text(reads), nullptr);
    const std::string kept = tk::errors_text();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), KELC_ERRORS_KEPT);
    KelX_Errors_Clear();
    EXPECT_EQ(KelX_Error_Count(), 0);
    EXPECT_EQ(KelX_Error_Dropped(), 0);
}

TEST_F(KelPref, FailedWriteKeepsOldFile) {
    ASSERT_EQ(Kel_Pref_Write(file.c_str()), 1);
    const std::string before = tk::file_text(file);
    // Makes the next write differ from the file, so finding the old text afterwards proves that
    // the failed write did not replace it.
    Kel_Pref_Bool_Set("ZorE_No_Snap", 1);
    // Set only after the good write above, which has to succeed to give the text to compare with.
    KelX_Tfile_Write_Fail_After(5);
    EXPECT_EQ(Kel_Pref_Write(file.c_str()), -1);
    EXPECT_EQ(tk::file_text(file), before);
}

} // namespace
