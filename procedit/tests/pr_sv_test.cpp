// Tests of the state variables dialog: the table over the parsed block,
// the type menu, comments, deleting, and the block written at OK.
#include "pr_fixture.h"

namespace {
using namespace pr_fixture;

using V = std::vector<std::string>;

struct StateVars : Process {
    // The lines are added to the current model's block, not put in place of it. open({}) therefore
    // shows the block as it stands, which the tests use to read back what an earlier OK wrote.
    HuxT_Dbox *open(const V &block) {
        for (const std::string &l : block) Kel_Textlist_Append(m()->sv_area.text, l.c_str());
        pr_sv_open();
        return drv::dialog("state variables");
    }
    // The count includes the empty last row, so a block of two variables gives 3.
    static int rows(HuxT_Dbox *d) { return Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "sv_table")); }
    static std::string cell(HuxT_Dbox *d, int row, int col) {
        return drv::cell_text(d, "sv_table", row, col);
    }
    // The dialog's own state gives access to what the table does not show: the change flag, the
    // type menu and the full comments.
    static PrT_Sv_Dbox_State *st(HuxT_Dbox *d) {
        return static_cast<PrT_Sv_Dbox_State *>(Hux_Dbox_State_Get(d));
    }
    V block() { return tk::lines(m()->sv_area.text); }
    // The comments are kept in the order of the rows, so a row number is also the index of its
    // comment. The row must be one that holds a variable.
    static KelT_Textlist *comment_at_row(HuxT_Dbox *d, int row) {
        return static_cast<KelT_Textlist *>(st(d)->comments->items[row]);
    }
};

TEST_F(StateVars, TheTableShowsTheParsedBlockWithAnEmptyLastRow) {
    // In the block a declaration is the type, a tab, a backslash and the name, and a comment
    // belongs to the variable after it. The blank line makes no row, so four lines give two
    // variables.
    HuxT_Dbox *d = open({"/* packets */", "int\t\\count;", "", "double\t\\rate;"});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rows(d), 3);
    // Row -1 holds the column headings.
    EXPECT_EQ((V{cell(d, -1, 0), cell(d, -1, 1), cell(d, -1, 2)}), (V{"Type", "Name", "Comments"}));
    EXPECT_EQ((V{cell(d, 0, 0), cell(d, 0, 1), cell(d, 0, 2)}), (V{"int", "count", "packets"}));
    EXPECT_EQ((V{cell(d, 1, 0), cell(d, 1, 1), cell(d, 1, 2)}), (V{"double", "rate", ""}));
    EXPECT_EQ(cell(d, 2, 0), "");
    EXPECT_EQ(m()->sv_area.visible, 1);
    EXPECT_EQ(Hux_Dbox_Area_Index_To_Ptr(m()->sv_area.pad_index), d);
    // Only one dialog may be open for a block, and a second request ends in a message. The check
    // is made per block, so the temporary variables can still be opened.
    pr_sv_open();
    EXPECT_EQ(last_message(), "An dialog box for 'state variables' is already open");
    pr_tv_open(); /* another block opens */
    EXPECT_EQ(m()->tv_area.visible, 1);
    // Cancel has to release the block, with visible back to 0 and pad_index to -1, or it would
    // still count as open. The text is left exactly as it was.
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(m()->sv_area.visible, 0);
    EXPECT_EQ(m()->sv_area.pad_index, -1);
    EXPECT_EQ(block(), (V{"/* packets */", "int\t\\count;", "", "double\t\\rate;"}));
}

TEST_F(StateVars, ClickingTheEmptyRowAddsAVariableWithoutMarkingAChange) {
    HuxT_Dbox *d = open({});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rows(d), 1);
    // The empty row turns into a variable with default type and name, and a new empty row follows
    // it, so there is again a place to add the next one.
    ASSERT_TRUE(drv::click_cell(d, "sv_table", 0, 1));
    EXPECT_EQ(rows(d), 2);
    EXPECT_EQ(cell(d, 0, 0), "int");
    EXPECT_EQ(cell(d, 0, 1), "new_variable");
    EXPECT_EQ(st(d)->changed, 0);
    // OK writes the block and marks the model even though changed is 0; the test shows that the
    // flag does not decide whether the rows are written.
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(block(), (V{"int\t\\new_variable;", ""}));
    EXPECT_EQ(m()->saved, 0);
}

TEST_F(StateVars, TheTypeMenuHeadingsEditAndUserTypes) {
    HuxT_Dbox *d = open({"Objid\t\\queue;"});
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::click_cell(d, "sv_table", 0, 0));
    // A heading can be chosen like an entry but is refused with 0, and the type stays.
    EXPECT_EQ(drv::choose_cell_menu(d, "sv_table", "[C Types    ]"), 0);
    EXPECT_EQ(cell(d, 0, 0), "Objid");
    EXPECT_EQ(st(d)->changed, 0);
    ASSERT_TRUE(drv::click_cell(d, "sv_table", 0, 0));
    // Menu entries are indented by three spaces under their heading; the indent is not part of the
    // type that goes into the cell.
    EXPECT_EQ(drv::choose_cell_menu(d, "sv_table", "   Packet *"), 1);
    EXPECT_EQ(cell(d, 0, 0), "Packet *");
    EXPECT_EQ(st(d)->changed, 1);
    /* Edit... lets the user type a type of their own */
    ASSERT_TRUE(drv::click_cell(d, "sv_table", 0, 0));
    // The 0 does not mean a refusal here: the cell is left open for typing, and the new text
    // counts only when the edit is closed. The spaces around it are removed.
    EXPECT_EQ(drv::choose_cell_menu(d, "sv_table", "Edit..."), 0);
    ASSERT_TRUE(drv::retype_cell(d, "sv_table", "  my_type_t  "));
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(Hux_Dbox_Ctl_Get(d, "sv_table")), 1);
    EXPECT_EQ(cell(d, 0, 0), "my_type_t");
    V types = tk::lines(st(d)->type_menu);
    ASSERT_GE(types.size(), 2u);
    // The typed type is added at the end of the menu under its own heading, so it can be chosen
    // for other variables.
    EXPECT_EQ(types[types.size() - 2], "[User Types ]");
    EXPECT_EQ(types.back(), "   my_type_t");
    /* an empty text is refused with a message */
    EXPECT_EQ(drv::edit_cell(d, "sv_table", 0, 1, "   "), 0);
    EXPECT_EQ(last_message(), "Variable type or name must not be an empty string.");
    EXPECT_EQ(cell(d, 0, 1), "queue");
}

TEST_F(StateVars, DuplicateWrittenNamesAreRefusedAtOk) {
    HuxT_Dbox *d = open({"int\t\\a;", "double\t\\a;"});
    ASSERT_NE(d, nullptr);
    // The press itself works, but the dialog stays open and the model is not marked, so the user
    // can correct the name.
    ASSERT_TRUE(drv::press_button(d, "OK"));
    auto shown = drv::messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), (V{"The state variable (a) appears more",
                               "than once in the state variable table.",
                               "Duplicate variable names are not allowed."}));
    EXPECT_EQ(drv::dialog("state variables"), d);
    EXPECT_EQ(m()->saved, 1);
    /* the comparison is of the written names */
    EXPECT_EQ(drv::edit_cell(d, "sv_table", 1, 1, "a[4]"), 1);
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(drv::dialog("state variables"), nullptr);
    // Each declaration is followed by a blank line in the written block.
    EXPECT_EQ(block(), (V{"int\t\\a;", "", "double\t\\a[4];", ""}));
}

TEST_F(StateVars, CommentsAreCleanedAndTheirEndsAligned) {
    struct Case {
        const char *line, *clean;
    } cases[] = {{"/* note */", "note"},   {"// first", "first"},      {"a // b", "a // b"},
                 {"  x */ y  ", "x  y"},    {"", ""},                   {"/**/", ""},
                 {"//", ""},               {" /* */ mid // end", "mid // end"}};
    for (const Case &c : cases) {
        char out[64];
        pr_sv_dbox_comment_line_clean(c.line, out);
        EXPECT_STREQ(out, c.clean) << c.line;
    }
    HuxT_Dbox *d = open({"int\t\\n;"});
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::click_cell(d, "sv_table", 0, 2));
    HuxT_Dbox *pad = drv::dialog("Comments for variable (n)");
    ASSERT_NE(pad, nullptr);
    // The second line is stored without its comment signs. The cell shows just the first line, but
    // OK writes both, padding "a" to the five characters of "abcde" so that the closing signs line
    // up.
    drv::set_pad_lines(pad, {"a", "/* abcde */"});
    ASSERT_TRUE(drv::pad_save(pad));
    EXPECT_EQ(cell(d, 0, 2), "a");
    EXPECT_EQ(st(d)->changed, 1);
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(block(), (V{"/* a     */", "/* abcde */", "int\t\\n;", ""}));
}

/* What OK writes is read back into the same rows. */
TEST_F(StateVars, TheWrittenBlockReadsBackIntoTheSameRows) {
    // The input is unlike what OK writes: no tabs or backslashes, one comment behind its
    // declaration and one over two lines.
    HuxT_Dbox *d = open({"Packet *pk; // last", "int buf[10];", "/* two", "   lines */", "double r;"});
    ASSERT_NE(d, nullptr);
    V before;
    // The empty last row is left out, as it holds no variable.
    for (int r = 0; r < rows(d) - 1; r++)
        for (int c = 0; c < 3; c++) before.push_back(cell(d, r, c));
    ASSERT_TRUE(drv::press_button(d, "OK"));
    // The comment behind the declaration is written in front of it, and the star goes with the
    // type and not with the name.
    EXPECT_EQ(block()[0], "/* last */");
    EXPECT_EQ(block()[1], "Packet *\t\\pk;");
    d = open({});
    ASSERT_NE(d, nullptr);
    V after;
    for (int r = 0; r < rows(d) - 1; r++)
        for (int c = 0; c < 3; c++) after.push_back(cell(d, r, c));
    EXPECT_EQ(after, before);
    // The table cells cannot show that the second comment line survived, so the stored comment
    // itself is checked.
    EXPECT_EQ(tk::lines(comment_at_row(d, 2)), (V{"two", "lines"}));
}

TEST_F(StateVars, DeleteRemovesTheSelectedRowOnly) {
    HuxT_Dbox *d = open({"int\t\\a;", "/* of b */", "int\t\\b;", "int\t\\c;"});
    ASSERT_NE(d, nullptr);
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "sv_table");
    // The three variables and the empty row make 4; neither a missing selection nor the empty row
    // may remove anything.
    ASSERT_TRUE(drv::press_button(d, "Delete")); /* nothing selected */
    EXPECT_EQ(rows(d), 4);
    Hux_Ctl_Table_Selection_Set(t, 3, 0); /* the empty last row */
    ASSERT_TRUE(drv::press_button(d, "Delete"));
    EXPECT_EQ(Kel_Textlist_Count(st(d)->types), 3);
    // Row 1 is b, the one variable with a comment. When c moves up into its place the comment cell
    // must be empty, which shows that the comment was removed together with its type and name.
    Hux_Ctl_Table_Selection_Set(t, 1, 1);
    ASSERT_TRUE(drv::press_button(d, "Delete"));
    EXPECT_EQ((V{cell(d, 0, 1), cell(d, 1, 1), cell(d, 1, 2)}), (V{"a", "c", ""}));
    EXPECT_EQ(rows(d), 3);
    EXPECT_EQ(st(d)->changed, 0);
    EXPECT_EQ(Hux_Ctl_Table_Top_Row_Get(t), 0);
    /* only a deletion: Edit Ascii switches at once, the block unchanged */
    ASSERT_TRUE(drv::press_button(d, "Edit Ascii"));
    EXPECT_TRUE(drv::questions().empty());
    ASSERT_EQ(drv::dialogs().size(), 1u); /* the dialog gave way to the block's text pad */
    // The deletion was made in the table and not in the block, so the pad still shows all four
    // lines.
    EXPECT_EQ(drv::pad_lines(drv::dialogs()[0]), block());
    EXPECT_EQ(m()->sv_area.visible, 1);
    EXPECT_EQ(block().size(), 4u);
}

TEST_F(StateVars, EditAsciiAsksAfterAChange) {
    HuxT_Dbox *d = open({"int\t\\a;"});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(drv::edit_cell(d, "sv_table", 0, 1, "b"), 1);
    // The answer is set before the press, since the question is asked and answered during it. No
    // keeps the dialog open; yes drops the edit, so the block still says a and the model stays
    // unmarked.
    drv::answer_confirm(false);
    ASSERT_TRUE(drv::press_button(d, "Edit Ascii"));
    ASSERT_EQ(drv::questions().size(), 1u);
    EXPECT_EQ(drv::questions()[0].text, "Lose changes to state variables ?");
    EXPECT_EQ(drv::dialog("state variables"), d);
    drv::answer_confirm(true);
    ASSERT_TRUE(drv::press_button(d, "Edit Ascii"));
    EXPECT_EQ(m()->sv_area.visible, 1);
    EXPECT_EQ(block(), V{"int\t\\a;"});
    EXPECT_EQ(m()->saved, 1);
}

/* With another process window current, the dialog's OK marks and its Edit
** Ascii opens the block of the model it was opened on. */
TEST_F(StateVars, TheDialogWorksOnItsOwnModel) {
    HuxT_Dbox *d = open({"int\t\\a;"});
    ASSERT_NE(d, nullptr);
    PrT_Env_State *other = pr_alloc_env();
    ASSERT_NE(other, nullptr);
    pr_install_env(other);
    pr_init_env();
    // The dialog was opened while env was current, so OK has to mark env's model although other is
    // installed now.
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(env->model->saved, 0);
    EXPECT_EQ(other->model->saved, 1);
    pr_install_env(env);
    // open() works on the current model, so env must be installed around it; other is made current
    // again before the button is pressed.
    d = open({});
    pr_install_env(other);
    ASSERT_TRUE(drv::press_button(d, "Edit Ascii"));
    EXPECT_EQ(env->model->sv_area.visible, 1);
    EXPECT_EQ(other->model->sv_area.visible, 0);
    /* the block's pad, saved, marks the block's model */
    env->model->saved = 1;
    ASSERT_FALSE(drv::dialogs().empty());
    ASSERT_TRUE(drv::pad_save(drv::dialogs().back()));
    EXPECT_EQ(env->model->saved, 0);
    EXPECT_EQ(other->model->saved, 1);
    pr_close(other);
    pr_install_env(env);
}

/* A window that closes takes the dialog and its comment pad along. */
TEST_F(StateVars, ClosingTheWindowClosesTheDialogAndItsCommentPad) {
    PrT_Env_State *other = pr_alloc_env();
    ASSERT_NE(other, nullptr);
    pr_install_env(other);
    pr_init_env();
    // The dialog opens while other is current and so belongs to it. Its comment pad is a second
    // window, which must also be gone after pr_close().
    HuxT_Dbox *d = open({"int\t\\a;"});
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::click_cell(d, "sv_table", 0, 2));
    ASSERT_NE(drv::dialog("Comments for variable (a)"), nullptr);
    pr_close(other);
    EXPECT_EQ(drv::dialog("state variables"), nullptr);
    EXPECT_EQ(drv::dialog("Comments for variable (a)"), nullptr);
    pr_install_env(env);
}

} // namespace
