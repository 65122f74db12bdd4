// Tables of text cells: the row text form going out and coming back, the
// lines it refuses, the cell edits the driver makes through the column
// procedures' phases, opening, completion and abort; and the report
// writer's recorded markup stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"

namespace drv = hux::driver;

namespace {

// A null value is stored as an empty string, so the log cannot tell the two apart.
struct Call {
    int row, col, when;
    std::string value;
};
// Both column procedures append here in call order, so the index gives the sequence of phases and
// col tells which column was asked.
std::vector<Call> g_calls;
int g_answer_prompt = HUXC_TABLE_EDIT_PROMPT;
int g_completions = 0, g_aborts = 0;

// Serves columns 0 and 2. Phase 30 asks how the cell is edited, and the answer comes from
// g_answer_prompt so that a test can switch editing off; phase 40 brings the entered text.
int prompt_col(HuxT_Table_Cell *cell, int when, const char *value, KelT_Textlist **) {
    g_calls.push_back({Hux_Table_Cell_Row(cell), Hux_Table_Cell_Col(cell), when, value ? value : ""});
    return when == 30 ? g_answer_prompt : 1;
}
int choice_col(HuxT_Table_Cell *cell, int when, const char *value, KelT_Textlist **choices) {
    g_calls.push_back({Hux_Table_Cell_Row(cell), Hux_Table_Cell_Col(cell), when, value ? value : ""});
    // Only phase 30 writes choices. Phase 40 gets 0 here, yet "green" is still stored in the
    // choice test, so a 0 at that phase is no refusal.
    if (when != 30) return 0;
    *choices = Kel_Textlist_Create();
    Kel_Textlist_Append(*choices, "red");
    Kel_Textlist_Append(*choices, "green");
    return HUXC_TABLE_EDIT_CHOICE;
}
void completion() { g_completions++; }
int abort_proc() {
    g_aborts++;
    return 0;
}

// Every test starts with one open table of one blank row and three columns. t is -1 while no table
// is open.
struct Table : ::testing::Test {
    int t = -1;
    void SetUp() override {
        drv::reset();
        g_calls.clear();
        g_answer_prompt = HUXC_TABLE_EDIT_PROMPT;
        g_completions = g_aborts = 0;
        t = open(1);
        // A fatal failure here skips the test body, but TearDown still runs and then passes -1 to
        // the close.
        ASSERT_NE(t, -1);
    }
    void TearDown() override {
        Hux_Table_Close(t);
        drv::reset();
    }
    // The column calls name no table: they gather columns between Init and Open, so Init must come
    // first and Open last. Columns are numbered from 0 in the order they are added.
    static int open(int rows) {
        Hux_Table_Init();
        Hux_Table_Column_Add("Name", prompt_col, 10);
        Hux_Table_Column_Add("Colour", choice_col, 8);
        Hux_Table_Column_Add("Note", prompt_col, 12);
        const HuxT_Bbox box = {2, 2, 400, 200};
        return Hux_Table_Open(&box, completion, abort_proc, 0, 0, 0, rows);
    }
    std::vector<std::string> rows_of(int table) {
        KelT_Textlist *list = Kel_Textlist_Create();
        // A fatal assertion cannot be used in a function that returns a value; with this one the
        // list is also destroyed after a failure.
        EXPECT_EQ(Hux_Table_Textlist(table, list), 1);
        std::vector<std::string> out;
        for (int i = 0; i < Kel_Textlist_Count(list); i++) out.push_back(Kel_Textlist_Line_Get(list, i));
        Kel_Textlist_Destroy(list);
        return out;
    }
    int set_list(int table, const std::vector<std::string> &lines) {
        KelT_Textlist *list = Kel_Textlist_Create();
        for (const std::string &l : lines) Kel_Textlist_Append(list, l.c_str());
        // The list is destroyed right after the call, so cells read later cannot lean on its
        // strings. The result is 1 when the lines are taken and -1 when they are refused.
        int rc = Hux_Table_Set_List(table, list);
        Kel_Textlist_Destroy(list);
        return rc;
    }
    std::string cell(int table, int row, int col) {
        // A cell without text gives null, from which a std::string must not be built. Tests that
        // care about the difference ask for the value directly.
        const char *v = Hux_Table_Cell_Value(Hux_Table_Cell_Ptr(table, row, col));
        return v ? v : "";
    }
    HuxT_Dbox *dialog() { return Hux_Table_Dbox(t); }
};

} // namespace

TEST_F(Table, OpensWithItsRowsInADialogOfItsOwn) {
    EXPECT_EQ(Hux_Table_Num_Rows(t), 1);
    EXPECT_EQ(Hux_Table_Num_Cols(t), 3);
    ASSERT_EQ(drv::dialog("Table"), dialog());
    /* A title named before the open is the next table's only. */
    Hux_Table_Init();
    Hux_Table_Title_Set("Colours");
    Hux_Table_Column_Add("A", prompt_col, 4);
    const HuxT_Bbox box = {0, 0, 10, 10};
    int named = Hux_Table_Open(&box, nullptr, nullptr, 0, 0, 0, 1);
    ASSERT_EQ(drv::dialog("Colours"), Hux_Table_Dbox(named));
    Hux_Table_Close(named);
    EXPECT_EQ(drv::dialog("Colours"), nullptr);
    const std::string shown = drv::describe(dialog());
    EXPECT_NE(shown.find("-1: Name | Colour | Note |"), std::string::npos) << shown;
    // Rows and columns count from 0, so row 1 and column 3 are each one past the end.
    EXPECT_EQ(Hux_Table_Cell_Ptr(t, 1, 0), nullptr);
    EXPECT_EQ(Hux_Table_Cell_Ptr(t, 0, 3), nullptr);
    EXPECT_EQ(Hux_Table_Cell_Value(Hux_Table_Cell_Ptr(t, 0, 0)), nullptr); /* no text yet */
    Hux_Table_Close(t);
    EXPECT_EQ(Hux_Table_Num_Rows(t), 0);
    EXPECT_EQ(drv::dialog("Table"), nullptr);
    // With -1 here TearDown does not close the same table number a second time.
    t = -1;
}

/* The table's dialog draws its cells itself: its picture shows each header
** once, not hidden under a second drawing of the table. */
TEST_F(Table, PictureShowsTheCellsOnce) {
    const std::string svg = drv::dialog_svg(dialog());
    for (const char *header : {">Name</text>", ">Colour</text>", ">Note</text>"}) {
        const size_t at = svg.find(header);
        EXPECT_NE(at, std::string::npos) << header << "\n" << svg;
        // The second search starts one past the first hit. Had there been no hit, npos + 1 wraps
        // to 0 and the whole text is searched again, so only the first check fails.
        EXPECT_EQ(svg.find(header, at + 1), std::string::npos) << header << "\n" << svg;
    }
}

TEST_F(Table, RefusesToOpenWithoutColumnsOrInAnEmptyBox) {
    // flat runs from 0 to 0 in height and narrow from 5 to 5 in width, so each is empty in one
    // direction only.
    const HuxT_Bbox good = {0, 0, 10, 10}, flat = {0, 0, 10, 0}, narrow = {5, 0, 5, 10};
    Hux_Table_Init();
    EXPECT_EQ(Hux_Table_Open(&good, nullptr, nullptr, 0, 0, 0, 1), -1);
    for (const HuxT_Bbox *box : {&flat, &narrow, static_cast<const HuxT_Bbox *>(nullptr)}) {
        // Each round starts again with one good column, which leaves the box as the only ground
        // for refusal.
        Hux_Table_Init();
        Hux_Table_Column_Add("A", prompt_col, 4);
        EXPECT_EQ(Hux_Table_Open(box, nullptr, nullptr, 0, 0, 0, 1), -1);
    }
    Hux_Table_Init();
    Hux_Table_Column_Add("A", prompt_col, 4);
    int one = Hux_Table_Open(&good, nullptr, nullptr, 0, 0, 0, 1);
    EXPECT_NE(one, -1);
    EXPECT_NE(one, t);
    Hux_Table_Close(one);
}

TEST_F(Table, AnyCellTextGoesOutAndComesBackUnchanged) {
    const std::vector<std::vector<std::string>> rows = {
        {"plain", "red", ""},
        {"tab\there", "back\\slash", "line\nend"},
        {"\\t is not a tab", "\\", "\t\n\\"},
        {"", "", ""},
    };
    for (size_t r = 1; r < rows.size(); r++) Hux_Table_Add_Blank_Line(t);
    KelT_Textlist *lines = Kel_Textlist_Create();
    std::vector<std::string> expected;
    for (size_t r = 0; r < rows.size(); r++) {
        std::string line;
        for (size_t c = 0; c < 3; c++) {
            // Builds the expected row text by hand: backslash, tab and newline become two bytes
            // each, and real tabs stand only between cells. A cell holding a backslash and a t
            // thus goes out with two backslashes and a t, and cannot be mistaken for a tab.
            for (char ch : rows[r][c])
                line += ch == '\\' ? std::string("\\\\") : ch == '\t' ? std::string("\\t")
                        : ch == '\n' ? std::string("\\n") : std::string(1, ch);
            if (c < 2) line += '\t';
        }
        expected.push_back(line);
        Kel_Textlist_Append(lines, line.c_str());
    }
    // Set_List adds to the rows already there, so the table is emptied first; otherwise row r of
    // the input would not be row r of the table.
    Hux_Table_Lines_Free(t);
    EXPECT_EQ(Hux_Table_Num_Rows(t), 0);
    ASSERT_EQ(Hux_Table_Set_List(t, lines), 1);
    Kel_Textlist_Destroy(lines);
    ASSERT_EQ(Hux_Table_Num_Rows(t), 4);
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(cell(t, r, c), rows[r][c]) << r << "," << c;
    EXPECT_EQ(rows_of(t), expected);
    EXPECT_EQ(Hux_Table_Cell_Row(Hux_Table_Cell_Ptr(t, 3, 2)), 3);
    EXPECT_EQ(Hux_Table_Cell_Col(Hux_Table_Cell_Ptr(t, 3, 2)), 2);
    EXPECT_EQ(Hux_Table_Cell_Table(Hux_Table_Cell_Ptr(t, 3, 2)), t);
}

TEST_F(Table, ALineThatIsNoRowLeavesTheTableAsItWas) {
    ASSERT_EQ(set_list(t, {"a\tb\tc"}), 1);
    // The x's and the two separating tabs make exactly HUXC_TABLE_TEXT_MAX bytes, the longest row
    // accepted; one more byte is refused.
    const std::string at_max = std::string(HUXC_TABLE_TEXT_MAX - 2, 'x') + "\t\t";
    // Three columns need exactly two real tabs, so one tab, three tabs and the empty line all
    // fail. So do an unknown escape and a lone backslash at the end.
    const struct {
        std::string line;
        int check;
    } cases[] = {
        {"a\tb\tc", 1},
        {"\t\t", 1},
        {at_max, 1},
        {at_max + "y", -1},
        {"a\tb", -1},
        {"a\tb\tc\td", -1},
        {"a\\x\tb\tc", -1},
        {"a\tb\tc\\", -1},
        {"a\\\\\tb\tc\\t", 1},
        {"", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        EXPECT_EQ(Hux_Table_Text_Check(c.line.c_str(), 3), c.check);
        const int rows = Hux_Table_Num_Rows(t);
        // The good row comes before the tested one, so a refusal must also keep out the line
        // already read: the list is taken whole or not at all.
        EXPECT_EQ(set_list(t, {"new\tr\tow", c.line}), c.check);
        EXPECT_EQ(Hux_Table_Num_Rows(t), c.check == 1 ? rows + 2 : rows);
        EXPECT_EQ(cell(t, 1, 0), "a");
    }
    EXPECT_EQ(Hux_Table_Text_Check(nullptr, 3), -1);
}

TEST_F(Table, APromptCellStoresTheTextAndReportsIt) {
    ASSERT_EQ(drv::edit_cell(dialog(), "table", 0, 0, "speed"), 1);
    EXPECT_EQ(cell(t, 0, 0), "speed");
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].when, 30);
    EXPECT_EQ(g_calls[1].when, 40);
    EXPECT_EQ(g_calls[1].value, "speed");
    EXPECT_EQ(g_calls[1].row, 0);
    EXPECT_EQ(g_calls[1].col, 0);
    /* A column that answers neither edit leaves the cell as it is. */
    g_answer_prompt = 0;
    // The result -1 means the cell offers no edit, unlike 0, which the choice and length tests get
    // for a text that is refused.
    EXPECT_EQ(drv::edit_cell(dialog(), "table", 0, 2, "no"), -1);
    EXPECT_EQ(cell(t, 0, 2), "");
}

TEST_F(Table, AChoiceCellTakesOnlyAnEntryOffered) {
    EXPECT_EQ(drv::edit_cell(dialog(), "table", 0, 1, "blue"), 0);
    EXPECT_EQ(cell(t, 0, 1), "");
    // The refused edit has logged calls of its own; without this the count of two below would not
    // be that of the second edit.
    g_calls.clear();
    EXPECT_EQ(drv::edit_cell(dialog(), "table", 0, 1, "green"), 1);
    EXPECT_EQ(cell(t, 0, 1), "green");
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].when, 40);
    EXPECT_EQ(g_calls[1].value, "green");
    /* The offer belongs to the cell clicked: a prompt cell takes any text. */
    EXPECT_EQ(drv::edit_cell(dialog(), "table", 0, 2, "blue"), 1);
}

TEST_F(Table, AnEditThatWouldMakeTheRowTooLongIsRefused) {
    const std::string half(HUXC_TABLE_TEXT_MAX / 2, 'x');
    ASSERT_EQ(drv::edit_cell(dialog(), "table", 0, 0, half), 1);
    /* Each tab is written as two bytes: half of them fit no more. */
    const std::string rest(HUXC_TABLE_TEXT_MAX - half.size() - 2, 'y');
    EXPECT_EQ(drv::edit_cell(dialog(), "table", 0, 2, rest + "\t"), 0);
    // The x's, the y's and two separators come to exactly the maximum. The tab tried before would
    // have added two bytes, as its escape.
    EXPECT_EQ(drv::edit_cell(dialog(), "table", 0, 2, rest), 1);
    EXPECT_EQ(rows_of(t)[0].size(), static_cast<size_t>(HUXC_TABLE_TEXT_MAX));
}

TEST_F(Table, ReturnCompletesAndClosingAborts) {
    EXPECT_TRUE(drv::key_dialog(dialog(), 13));
    EXPECT_EQ(g_completions, 1);
    drv::key_dialog(dialog(), 65);
    EXPECT_EQ(g_completions, 1);
    // abort_proc only counts and returns 0, so the table stays open for TearDown to close.
    EXPECT_TRUE(drv::close_dialog(dialog()));
    EXPECT_EQ(g_aborts, 1);
    EXPECT_NE(dialog(), nullptr); /* the abort's client closes the table, or not */
}

TEST_F(Table, ABlankLineAddsAnEmptyRowAtTheEnd) {
    ASSERT_EQ(set_list(t, {"a\tb\tc"}), 1);
    Hux_Table_Add_Blank_Line(t);
    EXPECT_EQ(rows_of(t), (std::vector<std::string>{"\t\t", "a\tb\tc", "\t\t"}));
}

/* ------------------------------------------------------------------------
** The report writer
*/
namespace {
std::vector<std::string> g_hooked;
void hook(const char *line) { g_hooked.push_back(line); }
} // namespace

TEST(Report, RecordsEveryCallInOrderAndHandsTheStreamOverAtClose) {
    drv::reset();
    g_hooked.clear();
    HuxX_Report_Hook_Set(hook);
    Rep_Put("before any report");
    ASSERT_EQ(Hux_Hc_Rep_Open("icrep", "Title: ", "m\"1"), 1);
    // Only one report can be open. The refused call leaves no line in the recorded stream.
    EXPECT_EQ(Hux_Hc_Rep_Open("other", "", ""), -1);
    Rep_Header("h1", "", 2);
    Rep_Font_Load(1, 12, 0);
    Rep_Text_Init(0);
    Rep_Page_Reserve(5);
    Rep_Softtab_Set(260, 635, -1);
    Rep_Vbox(250, 1000, 2, 1);
    Rep_Put("@:c(%d,Field %d)@:n", 625, 0);
    // Arguments are put in as they are: the %d inside the second one is not formatted again, and
    // its backslash is doubled only by the quoting of the recorded line.
    Rep_Put("@:t%s@:t%s@:n", "Attr Name", "a\\b %d");
    Rep_Vline_Start(625);
    Rep_Vline_Stop(625);
    Rep_Hline(250, 1000);
    // The hook is handed nothing while the report is open; all thirteen lines arrive with the
    // close.
    EXPECT_TRUE(g_hooked.empty());
    Hux_Hc_Rep_Close();
    const std::vector<std::string> expected = {
        "Hux_Hc_Rep_Open(\"icrep\", \"Title: \", \"m\\\"1\")",
        "Rep_Header(\"h1\", \"\", 2)",
        "Rep_Font_Load(1, 12, 0)",
        "Rep_Text_Init(0)",
        "Rep_Page_Reserve(5)",
        "Rep_Softtab_Set(260, 635, -1)",
        "Rep_Vbox(250, 1000, 2, 1)",
        "Rep_Put(\"@:c(625,Field 0)@:n\")",
        "Rep_Put(\"@:tAttr Name@:ta\\\\b %d@:n\")",
        "Rep_Vline_Start(625)",
        "Rep_Vline_Stop(625)",
        "Rep_Hline(250, 1000)",
        "Hux_Hc_Rep_Close()",
    };
    EXPECT_EQ(g_hooked, expected);
    ASSERT_EQ(Hux_Hc_Rep_Last_Count(), static_cast<int>(expected.size()));
    EXPECT_EQ(Hux_Hc_Rep_Last_Line(1), expected[1]);
    EXPECT_EQ(Hux_Hc_Rep_Last_Line(-1), nullptr);
    /* Closed, it takes no more calls; a new report can open. */
    Rep_Put("after");
    EXPECT_EQ(Hux_Hc_Rep_Last_Count(), static_cast<int>(expected.size()));
    EXPECT_EQ(Hux_Hc_Rep_Open("", "", ""), -1);
    EXPECT_EQ(Hux_Hc_Rep_Open("again", "", ""), 1);
    Hux_Hc_Rep_Close();
    // The hook is global, so it is taken out before other tests run.
    HuxX_Report_Hook_Set(nullptr);
    drv::reset();
}
