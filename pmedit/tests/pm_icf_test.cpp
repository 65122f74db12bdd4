/*
** Tests of the ICI format editor: the new table, the cell edits and what
** they change, the file written and read back (cells with tabs and
** backslashes), the files refused whole, a read-only file, a missing one,
** a failed write and the quit that follows, the reset at the table
** position, a table that cannot open, the table's completion and abort,
** the disk store and the model-access source.
*/
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "pm_fixture.h"

namespace {

using pm_fixture::Pm;
namespace drv = hux::driver;

// Every body put in a file for reading gets this frame first, and a written file is compared
// against it plus its rows. The refusal cases vary it: another number on the second or third line,
// or no frame at all, makes the read fail with "frame" in the error text.
const char *const kFrame = "s typed file\ni 1\ni 37\n";

// Starts from the modulation curve editor that the base fixture opens, then turns the same
// environment into the format editor. The base set-up has to run first, since it allocates and
// installs the environment that m() reads. The base tear-down serves unchanged.
struct Icf : Pm {
    void SetUp() override {
        Pm::SetUp();
        ASSERT_EQ(pm_icf_init_env(), 1);
        drv::settle();
    }
    // Read afresh from the model at each use, because pm_icf_init_env and a reset put a new table
    // in place of the old one. It is -1 while no table is open.
    int table() { return m()->table_index; }
    HuxT_Dbox *dialog() { return Hux_Table_Dbox(table()); }
    // Returns 1 when the table takes the text and 0 when it refuses it, as the type column does
    // for a word outside its three choices.
    int type(int row, int col, const std::string &text) {
        return drv::edit_cell(dialog(), "table", row, col, text);
    }
    // Copies the table cell by cell as text. A cell without a value comes out as "", so
    // comparisons do not tell an unset cell from an empty one.
    std::vector<std::vector<std::string>> rows() {
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < Hux_Table_Num_Rows(table()); r++) {
            out.emplace_back();
            for (int c = 0; c < Hux_Table_Num_Cols(table()); c++) {
                const char *v = Hux_Table_Cell_Value(Hux_Table_Cell_Ptr(table(), r, c));
                out.back().push_back(v ? v : "");
            }
        }
        return out;
    }
    std::string path(const char *name) { return tmp->file(std::string(name) + ".ic.m"); }
    std::string file_text(const char *name) {
        std::ifstream in(path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete before the next read. An existing file of that name is replaced.
    void file_put(const char *name, const std::string &text) {
        std::ofstream(path(name), std::ios::binary) << text;
    }
    /* Three fields, the second's type chosen, saved as name. */
    void three_fields(const char *name) {
        // Needs a new table of one row. The order matters: typing the name at 0,0 creates row 1,
        // and the name at 1,0 creates row 2, so neither row could be filled earlier. The name at
        // 2,0 adds an empty fourth row, which is saved with the others. A failed ASSERT here
        // leaves this helper but not the test that called it.
        ASSERT_EQ(type(0, 0, "seq"), 1);
        ASSERT_EQ(type(0, 1, "integer"), 1);
        ASSERT_EQ(type(0, 2, "0"), 1);
        ASSERT_EQ(type(1, 0, "tab\tname"), 1);
        ASSERT_EQ(type(1, 1, "double"), 1);
        ASSERT_EQ(type(1, 2, "c:\\dir\\"), 1);
        ASSERT_EQ(type(2, 0, "payload"), 1);
        ASSERT_EQ(type(2, 1, "structure"), 1);
        ASSERT_EQ(pm_icf_write_confirm(name, nullptr), 1);
    }
    // Compares whole lines, so the caller must give the logged text exactly; a part of a line does
    // not match.
    static bool logged(const std::string &line) {
        for (const std::string &l : drv::log())
            if (l == line) return true;
        return false;
    }
    static std::string errors() {
        // Joins the collected error texts, one a line, so that a single find covers them whatever
        // their number or order.
        std::string out;
        for (int i = 0; i < KelX_Error_Count(); i++) out += std::string(KelX_Error_Text(i)) + "\n";
        return out;
    }
};

using Rows = std::vector<std::vector<std::string>>;
const Rows kOneEmpty = {{"", "", ""}};

} // namespace

/* ------------------------------------------------------------------------
** The new editor and its cells
*/
TEST_F(Icf, ANewEditorShowsTheThreeTitlesAndOneEmptyRow) {
    EXPECT_EQ(m()->ed_mode, PMC_KIND_ICI);
    ASSERT_NE(table(), -1);
    EXPECT_EQ(rows(), kOneEmpty);
    ASSERT_NE(drv::dialog("ICI Format"), nullptr);
    // Row -1 in the description is the row of column titles, above data row 0.
    EXPECT_NE(drv::describe(dialog()).find("-1: Attr Name | Type | Default Value |"),
              std::string::npos);
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(dialog()), "edit_ici_format");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(Hux_Tool_Active_Tfile_Type_Get(), 37);
    /* The table fills the tool (800 by 600) less 220 pixels; its prompts
    ** open 17 pixels below it. */
    HuxT_Bbox box{};
    Hux_Dbox_Bounds_Get(dialog(), &box);
    // The right edge is the tool's width less 4 (800 gives 796) and the bottom is its height less
    // 220 (600 gives 380). The prompt position then follows as 380 + 17 = 397.
    EXPECT_EQ(std::vector<int>({box.x1, box.y1, box.x2, box.y2}), std::vector<int>({2, 2, 796, 380}));
    EXPECT_EQ(m()->table_pos.x, 2);
    EXPECT_EQ(m()->table_pos.y, 397);
    /* The modulation curve's graph went with its kind. */
    EXPECT_EQ(graph_windows(), 0);
}

TEST_F(Icf, TheTableIsAtLeastAHundredHighInASmallTool) {
    // The size has to change before the editor is started again, because the table takes its box
    // from the tool when it opens. Here 250 - 220 would leave 30, so the bottom is raised to 100,
    // and the prompts move with it to 100 + 17 = 117.
    Hux_Tool_Size_Set(300, 250);
    ASSERT_EQ(pm_icf_init_env(), 1);
    HuxT_Bbox box{};
    Hux_Dbox_Bounds_Get(dialog(), &box);
    EXPECT_EQ(std::vector<int>({box.x2, box.y2}), std::vector<int>({296, 100}));
    EXPECT_EQ(m()->table_pos.y, 117);
    EXPECT_EQ(Hux_Table_Num_Rows(table()), 1);
}

TEST_F(Icf, ANameTypedIntoTheLastRowAddsAnEmptyRowBelowOtherCellsNone) {
    const struct {
        int row, col;
        int rows_after;
    } cases[] = {
        {0, 1, 1}, /* the type of the last row */
        {0, 2, 1}, /* its default value */
        {0, 0, 2}, /* its name: a new last row */
        {0, 0, 2}, /* the same row again: it is no longer the last */
        {1, 2, 2},
        {1, 0, 3},
    };
    // The cases share one table and build on each other: the second name at 0,0 adds nothing
    // because the first already put a row below it. Reordering them would change the expected
    // counts.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        // Both flags are set again before each edit, so that every case shows on its own that an
        // edit clears them.
        m()->saved = m()->backed_up = 1;
        // The type column takes none but its three words, so "x" would be refused there.
        ASSERT_EQ(type(c.row, c.col, c.col == 1 ? "double" : "x"), 1);
        EXPECT_EQ(Hux_Table_Num_Rows(table()), c.rows_after);
        EXPECT_EQ(m()->saved, 0);
        EXPECT_EQ(m()->backed_up, 0);
    }
    EXPECT_EQ(rows().back(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(Icf, TheTypeChoiceOffersThreeTypesAndCountsAsAChangeWhenCancelled) {
    // Opens the choice without picking anything, so the cell stays empty while the flags already
    // report a change.
    ASSERT_TRUE(drv::click_cell(dialog(), "table", 0, 1));
    EXPECT_EQ(m()->saved, 0) << "opening the choice is a change";
    EXPECT_EQ(m()->backed_up, 0);
    EXPECT_EQ(rows(), kOneEmpty);
    // The match is exact, including case: "Integer" is refused although "integer" is a choice, and
    // so is an empty text.
    for (const char *refused : {"float", "Integer", ""}) {
        EXPECT_EQ(type(0, 1, refused), 0) << refused;
        EXPECT_EQ(rows(), kOneEmpty);
    }
    for (const char *t : {"integer", "double", "structure"}) {
        EXPECT_EQ(type(0, 1, t), 1) << t;
        EXPECT_EQ(rows()[0][1], t);
    }
    /* The choice procedure hands back exactly the three, in order. */
    KelT_Textlist *choices = nullptr;
    // Calls the cell procedure directly, without the dialog. The list it hands back belongs to the
    // caller, which is why the test destroys it.
    EXPECT_EQ(pm_icf_set_type(Hux_Table_Cell_Ptr(table(), 0, 1), 30, nullptr, &choices), 50);
    ASSERT_NE(choices, nullptr);
    ASSERT_EQ(Kel_Textlist_Count(choices), 3);
    EXPECT_STREQ(Kel_Textlist_Line_Get(choices, 0), "integer");
    EXPECT_STREQ(Kel_Textlist_Line_Get(choices, 1), "double");
    EXPECT_STREQ(Kel_Textlist_Line_Get(choices, 2), "structure");
    Kel_Textlist_Destroy(choices);
    /* Other phases edit nothing. */
    m()->saved = 1;
    EXPECT_EQ(pm_icf_set_type(Hux_Table_Cell_Ptr(table(), 0, 1), 40, "double", nullptr), -12345678);
    EXPECT_EQ(pm_icf_set_prompt(Hux_Table_Cell_Ptr(table(), 0, 0), 31, nullptr, nullptr), 1);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(Hux_Table_Num_Rows(table()), 1);
}

/* ------------------------------------------------------------------------
** Writing and reading
*/
TEST_F(Icf, ATableOfThreeRowsWritesThreeLinesAfterTheFrameAndReadsBack) {
    three_fields("hdr");
    EXPECT_EQ(m()->saved, 1);
    EXPECT_STREQ(m()->name, "hdr");
    EXPECT_STREQ(Hux_Tool_Filename_Get(), "hdr");
    /* Three rows (the third's name opened no fourth: it is typed into the
    ** row that the second opened)... */
    ASSERT_EQ(Hux_Table_Num_Rows(table()), 4);
    // Real tabs separate the cells, so a tab inside a cell is written as a backslash and a t, and
    // a backslash as two. The last line, two tabs alone, is the empty row that the third name
    // added.
    EXPECT_EQ(file_text("hdr"), std::string(kFrame) +
                                    "seq\tinteger\t0\n"
                                    "tab\\tname\tdouble\tc:\\\\dir\\\\\n"
                                    "payload\tstructure\t\n"
                                    "\t\t\n");
    const Rows written = rows();
    // A new table comes first, so that the rows compared below can come from nowhere but the file.
    ASSERT_EQ(pm_icf_init_env(), 1);
    ASSERT_EQ(pm_icf_read_confirm("hdr"), 1);
    EXPECT_EQ(rows(), written);
    EXPECT_EQ(rows()[1][0], "tab\tname");
    EXPECT_EQ(rows()[1][2], "c:\\dir\\");
    EXPECT_STREQ(m()->name, "hdr");
    EXPECT_NE(m()->locked, 0);
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_TRUE(drv::messages().empty());
}

// The reader keeps the file's row count: no empty row is added after a filled last one, and one
// that the file holds is kept. Types are not checked against the three choices, a backslash and n
// become a newline inside the cell, and a last line without its newline still counts.
TEST_F(Icf, AReadLoadsTheRowsAsTheFileHoldsThem) {
    const struct {
        const char *body;
        Rows rows;
    } cases[] = {
        {"a\tinteger\t1\n", {{"a", "integer", "1"}}},
        {"a\tinteger\t1\n\t\t\n", {{"a", "integer", "1"}, {"", "", ""}}},
        {"\t\t\n\t\t\n", {{"", "", ""}, {"", "", ""}}},
        {"a\tany type\t\\n\n", {{"a", "any type", "\n"}}},
        {"", kOneEmpty}, /* no rows: the row to type into */
        {"last\tline\tno end", {{"last", "line", "no end"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        file_put("in", std::string(kFrame) + c.body);
        ASSERT_EQ(pm_icf_read_confirm("in"), 1);
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(Icf, AFileThatDoesNotReadIsRefusedWholeAndTheTableStays) {
    three_fields("keep");
    // The unsaved edit gives the refusals something to lose: a read that cleared the table or set
    // the flags before checking the whole file would show in the comparisons below.
    ASSERT_EQ(type(3, 0, "unsaved"), 1);
    const Rows before = rows();
    const std::string long_cell(HUXC_TABLE_TEXT_MAX, 'x');
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {std::string(kFrame) + "a\tb\tc\ntwo\tcells\n", "line 2 does not hold three cells"},
        {std::string(kFrame) + "a\tb\tc\td\n", "line 1 does not hold three cells"},
        {std::string(kFrame) + "a\\q\tb\tc\n", "line 1 holds a bad escape"},
        {std::string(kFrame) + "a\tb\tc\\\n", "line 1 holds a bad escape"},
        {std::string(kFrame) + "a\tb\t" + long_cell + "\n", "line 1 is longer than 8191 bytes"},
        {"s typed file\ni 2\ni 37\na\tb\tc\n", ""}, /* a later frame: the OS layer says so */
        {"a\tb\tc\n", ""},
        {"s typed file\ni 1\ni 17\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why.empty() ? c.text.substr(0, 20) : c.why);
        file_put("bad", c.text);
        // Emptied for each case, so that the text searched for below comes from this read and not
        // from an earlier one.
        KelX_Errors_Clear();
        drv::forget_seen();
        EXPECT_EQ(pm_icf_read_confirm("bad"), -1);
        EXPECT_EQ(rows(), before);
        EXPECT_STREQ(m()->name, "keep");
        EXPECT_EQ(m()->saved, 0);
        EXPECT_EQ(m()->backed_up, 0);
        EXPECT_TRUE(logged("status: ICI Format bad")) << "the file status report";
        EXPECT_NE(errors().find(c.why.empty() ? "frame" : c.why), std::string::npos) << errors();
        // A refused file must not stay locked, since the model keeps its earlier name and does not
        // hold this one.
        EXPECT_EQ(Kel_Tfile_Locked(37, "bad"), 0);
    }
    /* What is one byte shorter is read. */
    file_put("bad", std::string(kFrame) + "a\tb\t" + long_cell.substr(4) + "\n");
    EXPECT_EQ(pm_icf_read_confirm("bad"), 1);
    EXPECT_EQ(rows()[0][2].size(), long_cell.size() - 4);
}

// A missing file is told apart from one that does not read: both answer -1 and keep the table, but
// here there is no message, no error text and no status report.
TEST_F(Icf, AMissingFileLeavesTableNameAndFlagsQuietly) {
    three_fields("keep");
    ASSERT_EQ(type(3, 0, "unsaved"), 1);
    const Rows before = rows();
    KelX_Errors_Clear();
    drv::forget_seen();
    EXPECT_EQ(pm_icf_read_confirm("absent"), -1);
    EXPECT_EQ(rows(), before);
    EXPECT_STREQ(m()->name, "keep");
    EXPECT_EQ(m()->saved, 0);
    EXPECT_TRUE(drv::messages().empty());
    EXPECT_EQ(KelX_Error_Count(), 0);
    EXPECT_FALSE(logged("status: ICI Format absent"));
    /* The earlier file's lock went all the same. */
    EXPECT_EQ(m()->locked, 0);
    EXPECT_EQ(Kel_Tfile_Locked(37, "keep"), 0);
}

TEST_F(Icf, AReadOnlyFileRingsOnceAndSaysSo) {
    file_put("held", std::string(kFrame) + "a\tinteger\t1\n");
    // The address of this variable stands for a second holder of the lock, so the editor finds the
    // file taken. The same address gives it back at the end.
    int other = 0;
    ASSERT_EQ(Kel_Tfile_Lock(37, "held", &other), 1);
    drv::forget_seen();
    ASSERT_EQ(pm_icf_read_confirm("held"), 1);
    EXPECT_EQ(rows(), (Rows{{"a", "integer", "1"}}));
    // The rows load although the lock was refused; a zero here is how the model shows that it does
    // not hold the file.
    EXPECT_EQ(m()->locked, 0);
    EXPECT_TRUE(logged("bell: 1"));
    EXPECT_EQ(last_message(), "ICI Format (held) is read-only.");
    EXPECT_EQ(m()->saved, 1);
    Kel_Tfile_Unlock(37, "held", &other);
}

TEST_F(Icf, AFailedWriteLeavesTheModelUnsavedAndTheQuitAsks) {
    three_fields("fmt");
    const std::string written = file_text("fmt");
    ASSERT_EQ(type(3, 0, "more"), 1);
    // The failure is armed again before the second write, so that both ways of saving are tested,
    // and -1 switches it off before the file is compared and the quit runs.
    KelX_Tfile_Write_Fail_After(0);
    EXPECT_EQ(pm_icf_write_confirm("fmt", nullptr), -1);
    KelX_Tfile_Write_Fail_After(0);
    EXPECT_EQ(pm_icf_model_write(m()), -1);
    KelX_Tfile_Write_Fail_After(-1);
    EXPECT_EQ(file_text("fmt"), written) << "the old file stays whole";
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(pm_icf_quit_check(), 0);
    // The count taken before the quit is also the index of the first question that the quit asks.
    const size_t asked = drv::questions().size();
    pm_icf_quit();
    drv::settle();
    ASSERT_GT(drv::questions().size(), asked);
    EXPECT_EQ(drv::questions()[asked].text, "Save changes to \"fmt\"?");
}

TEST_F(Icf, SaveAsAsksTheNameAndOpenReadsByName) {
    ASSERT_EQ(type(0, 0, "a"), 1);
    // The answer is queued before the command, so it is waiting when the file prompt comes up.
    drv::answer_file("named");
    pm_cover_save_as();
    drv::settle();
    EXPECT_STREQ(m()->name, "named");
    EXPECT_EQ(m()->saved, 1);
    // The prompt offers the name the model had before the save, which is still "unnamed" at that
    // point.
    EXPECT_EQ(drv::questions().back().text, "write model (kind 37) as unnamed");
    ASSERT_EQ(pm_icf_init_env(), 1);
    EXPECT_EQ(pm_model_open("named"), 1);
    EXPECT_EQ(rows(), (Rows{{"a", "", ""}, {"", "", ""}}));
    /* A failed open answers 1 too: it is only a read. */
    EXPECT_EQ(pm_model_open("absent"), 1);
    EXPECT_STREQ(m()->name, "named");
}

TEST_F(Icf, QuitOfASavedFormatClosesTheTableAndGivesUpTheFile) {
    three_fields("fmt");
    // Saving under a name takes the file's lock too, not just reading it; the quit has to release
    // it.
    ASSERT_NE(Kel_Tfile_Locked(37, "fmt"), 0);
    EXPECT_EQ(pm_icf_quit_check(), 1);
    pm_icf_quit();
    drv::settle();
    EXPECT_EQ(drv::dialog("ICI Format"), nullptr);
    EXPECT_EQ(m()->table_index, -1);
    EXPECT_EQ(Kel_Tfile_Locked(37, "fmt"), 0);
}

/* ------------------------------------------------------------------------
** Reset, the table's own actions, a table that cannot open
*/
TEST_F(Icf, ResetOfAChangedFormatAsksAtTheTablePositionAndLeavesANewTable) {
    three_fields("fmt");
    // A reset empties the table but keeps the file's name and lock, so a later save goes to the
    // same file. The model counts as unsaved because the empty table no longer matches what that
    // file holds.
    const int lock = m()->locked;
    ASSERT_EQ(type(3, 0, "more"), 1);
    drv::answer_confirm(false);
    pm_reset_graph();
    drv::settle();
    EXPECT_TRUE(logged("question at 2,397: lose changes?"));
    // Four rows from the saved format and one more from the name typed into the last of them.
    EXPECT_EQ(Hux_Table_Num_Rows(table()), 5) << "refused: the table stays";
    drv::answer_confirm(true);
    pm_reset_graph();
    drv::settle();
    EXPECT_EQ(rows(), kOneEmpty);
    EXPECT_EQ(drv::dialogs().size(), 1u) << "the old table's dialog went";
    EXPECT_STREQ(m()->name, "fmt");
    EXPECT_EQ(m()->locked, lock);
    EXPECT_EQ(m()->saved, 0);
    EXPECT_EQ(m()->backed_up, 0);
    /* A saved format is reset without a question. */
    ASSERT_EQ(type(0, 0, "x"), 1);
    // Set by hand after the edit, so the reset sees a saved model and skips the question. The zero
    // expected at the end is therefore the reset's own doing.
    m()->saved = 1;
    const size_t asked = drv::questions().size();
    pm_reset_graph();
    drv::settle();
    EXPECT_EQ(drv::questions().size(), asked);
    EXPECT_EQ(rows(), kOneEmpty);
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(Icf, ReturnInTheTableSavesAsAndClosingItQuits) {
    ASSERT_EQ(type(0, 0, "a"), 1);
    drv::answer_file("done");
    // 13 is the carriage return. The file name must be queued beforehand, as the results are
    // checked straight after the key without settling.
    ASSERT_TRUE(drv::key_dialog(dialog(), 13));
    EXPECT_STREQ(m()->name, "done");
    EXPECT_EQ(m()->saved, 1);
    ASSERT_TRUE(drv::close_dialog(dialog()));
    EXPECT_EQ(m()->table_index, -1) << "a saved format quits at once";
    EXPECT_EQ(drv::dialog("ICI Format"), nullptr);
}

TEST_F(Icf, ATableThatCannotOpenIsAnErrorPrintAndEveryCommandChecksIt) {
    // With the right edge at the width less 4, a tool 5 wide puts it at 1, left of the table's
    // left edge at 2.
    Hux_Tool_Size_Set(5, 600); /* a box of no width */
    KelX_Errors_Clear();
    // Starting the editor still answers 1 when its table fails to open; the index of -1 is what
    // tells the other commands.
    ASSERT_EQ(pm_icf_init_env(), 1);
    EXPECT_EQ(m()->table_index, -1);
    EXPECT_NE(errors().find("Unable to open ICI format table"), std::string::npos) << errors();
    EXPECT_NE(errors().find("Automatically quitting editor mode."), std::string::npos);
    file_put("in", std::string(kFrame) + "a\tb\tc\n");
    EXPECT_EQ(pm_icf_read_confirm("in"), -1);
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(pm_icf_write_confirm("out", nullptr), -1);
    EXPECT_EQ(pm_icf_model_write(m()), -1);
    EXPECT_FALSE(exists(37, "out"));
    // Neither call has a result to check: the test is that both return with no table open.
    pm_print_rep();
    pm_bim_code_gen();
    EXPECT_EQ(Hux_Table_Num_Rows(-1), 0);
}

/* ------------------------------------------------------------------------
** Storage and the model-access source
*/
TEST_F(Icf, DiskStoreAndBackupWriteTheTable) {
    ASSERT_EQ(type(0, 0, "a"), 1);
    // Storing a copy writes the table under the given name without taking that name over or
    // marking the model saved. The backup likewise goes to a file of its own and sets backed_up;
    // the plain file "unnamed" is not created by it.
    EXPECT_EQ(pm_model_disk_store(env, "copy"), 1);
    EXPECT_EQ(file_text("copy"), std::string(kFrame) + "a\t\t\n\t\t\n");
    EXPECT_STREQ(m()->name, "unnamed");
    EXPECT_EQ(m()->saved, 0);
    pm_model_backup(env);
    EXPECT_EQ(access(tmp->file("unnamed.ic.m.bkup").c_str(), R_OK), 0);
    EXPECT_EQ(m()->backed_up, 1);
    EXPECT_EQ(access(tmp->file("unnamed.ic.m").c_str(), R_OK), -1);
}

TEST_F(Icf, TheModelAccessSourceIsWrittenFromTheTable) {
    three_fields("fmt");
    pm_bim_code_gen();
    ASSERT_TRUE(exists(34, "fmt"));
    EXPECT_EQ(drv::messages().back(), (std::vector<std::string>{"producing BIM source code in file:",
                                                                "    'fmt.zor.c'", "done"}));
    char path[PATH_MAX];
    ASSERT_EQ(Kel_Tfile_Path_Get(34, "fmt", path, sizeof path), 1);
    // The count is of rows, not of named fields: three_fields leaves three filled rows and the
    // empty last one, which makes 4.
    EXPECT_NE(tk::file_text(path).find("4 objects"), std::string::npos) << "one a row";
}
