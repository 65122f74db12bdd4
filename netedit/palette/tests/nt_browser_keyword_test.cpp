/*
** Tests of the keyword dialog "Modify Keywords" over a record without a
** window, as rapid configuration opens it: its rows and their order, the
** layout from the toolkit's character cell, toggling, and what OK
** reports.
*/
#include "nt_palette_fixture.h"

namespace {

using namespace palette_test;

// rec starts zeroed, so it has no dialog and no keyword list until open() gives it one. The
// helpers read the dialog back through the toolkit, so the tests see what is shown.
struct Keyword_Dialog : Palette_Test {
    NtT_Browser rec{}; /* a record that only carries keywords */
    // Static because ok_proc is handed over as a plain function pointer and has no fixture to
    // store into. -1 means that OK has not run.
    static int last_ok;

    void TearDown() override {
        drv::reset(); /* the dialog goes before the record */
        nt_browser_state_reset(&rec);
        Palette_Test::TearDown();
    }
    static int ok_proc(HuxT_Control *ok) {
        last_ok = nt_browser_keyword_ok_generic(ok);
        return 0;
    }
    // rec owns its keyword list, so the old one is destroyed before a new one is set. While a
    // dialog of rec is open the create call returns null, so a loop must close each dialog before
    // it calls this again.
    HuxT_Dbox *open(const Words &keywords) {
        Kel_Textlist_Destroy(rec.keywords);
        rec.keywords = words(keywords);
        const int at[2] = {40, 60};
        return nt_browser_keyword_dbox_create_generic(&rec, ok_proc, at);
    }
    /* The rows as "<keyword> <status>". */
    static Words rows(HuxT_Dbox *d) {
        Words out;
        HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "table");
        for (int r = 0; r < Hux_Ctl_Table_Rows_Get(t); r++)
            out.push_back(drv::cell_text(d, "table", r, 0) + " " + drv::cell_text(d, "table", r, 1));
        return out;
    }
    // Without a control name this gives the dialog's own bounds. A control's bounds count from the
    // dialog's corner: OK ends at 260 in a dialog 270 wide that starts at 40.
    static HuxT_Bbox box(HuxT_Dbox *d, const char *ctl = nullptr) {
        HuxT_Bbox b{};
        if (ctl) Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(d, ctl), &b);
        else Hux_Dbox_Bounds_Get(d, &b);
        return b;
    }
};
int Keyword_Dialog::last_ok = -1;

TEST_F(Keyword_Dialog, UnsetRowsFirstThenSetRowsEachInCaseInsensitiveOrder) {
    node("n1", {"f"}, {"Zeta", "alpha", "lan"});
    link("l1", {"s"}, {"Beta", "wan", "gamma"});
    // ALPHA covers alpha and wan covers wan, which leaves four of the six model words unset. With
    // the three set keywords that makes seven rows.
    HuxT_Dbox *d = open({"wan", "Orphan", "ALPHA"});
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Modify Keywords");
    EXPECT_STREQ(Hux_Dbox_Help_Card_Get(d), "nt_browser_modify_keywords");
    EXPECT_EQ(Hux_Dbox_Style_Get(d), 21);
    /* A keyword no model carries stays, set; a set keyword is not offered
    ** again in another case. */
    EXPECT_EQ(rows(d), (Words{"Beta not set", "gamma not set", "lan not set", "Zeta not set",
                              "ALPHA set", "Orphan set", "wan set"}));
    EXPECT_EQ(drv::cell_text(d, "table", -1, 0), "Model Keywords");
    EXPECT_EQ(drv::cell_text(d, "table", -1, 1), "Status");
    HuxT_Control *table = Hux_Dbox_Ctl_Get(d, "table");
    EXPECT_STREQ(Hux_Ctl_Tooltip_Get(table), "Set/Unset Keyword");
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "OK") != nullptr, true);
    EXPECT_NE(drv::describe(d).find("button cancel: Cancel"), std::string::npos);
    EXPECT_EQ(rec.keyword_entries->count, 7);
}

TEST_F(Keyword_Dialog, LayoutFollowsTheRowsAndTheCharacterCell) {
    /* Font 4 answers 7 x 14 unless set otherwise: rows are 23 high. */
    struct Case {
        int entries, visible;
    } cases[] = {{0, 1}, {5, 6}, {7, 8}, {8, 8}, {12, 8}};
    // No model exists here, so the rows come from the set keywords alone. The height has room for
    // one row more than there are entries, up to eight: 5 entries give 6, and 12 give 8.
    for (const Case &c : cases) {
        Words set;
        for (int i = 0; i < c.entries; i++) set.push_back("k" + std::to_string(i));
        HuxT_Dbox *d = open(set);
        ASSERT_NE(d, nullptr);
        // The heading takes the extra row. No entries give (1 + 1) x 23 + 14 = 60, twelve give (8
        // + 1) x 23 + 14 = 221.
        int table_bottom = (c.visible + 1) * 23 + 4 + 10;
        EXPECT_EQ(box(d, "table").y2, table_bottom) << c.entries;
        EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "table")), c.entries);
        HuxT_Bbox b = box(d);
        EXPECT_EQ(b.x1, 40);
        EXPECT_EQ(b.y1, 60);
        EXPECT_EQ(b.x2 - b.x1, 270); /* 134 + 69 + 20 and 15 x 7 + 40 are less */
        EXPECT_EQ(b.y2 - b.y1, table_bottom + 44);
        HuxT_Bbox ok = box(d, "OK"), cancel = box(d, "cancel");
        EXPECT_EQ(ok.x1, 180);
        EXPECT_EQ(ok.x2, 260);
        EXPECT_EQ(ok.y1, table_bottom + 10);
        EXPECT_EQ(ok.y2, table_bottom + 34);
        EXPECT_EQ(cancel.x1, 90);
        EXPECT_EQ(cancel.x2, 170);
        ASSERT_TRUE(drv::press_button(d, "cancel"));
    }
}

TEST_F(Keyword_Dialog, ColumnWidthsFromTheCharacterWidth) {
    drv::set_font_cell(4, 8, 16);
    struct Case {
        Words set, unset;
        int col0, col1;
        int dialog_width; /* of a dialog over the set keywords alone */
    } cases[] = {
        {{"short"}, {"fourteen_chars"}, 153, 79, 270}, /* the title's 14 */
        {{"a_keyword_of_twenty_"}, {}, 211, 79, 310},  /* (20 + 2) x 8 x 1.2 */
        {{"x"}, {"twenty_one_letters_x_"}, 220, 79, 270},
    };
    // Column 0 takes the longest keyword of both lists, but at least the title's 14 characters,
    // plus 2, times 8 x 1.2, cut to a whole number: 23 x 9.6 = 220.8 gives 220.
    for (const Case &c : cases) {
        KelT_Textlist *set = words(c.set), *unset = words(c.unset);
        int widths[2] = {0, 0};
        nt_browser_keyword_table_width_estimate(widths, set, unset);
        EXPECT_EQ(widths[0], c.col0);
        EXPECT_EQ(widths[1], c.col1);
        Kel_Textlist_Destroy(set);
        Kel_Textlist_Destroy(unset);
        // The dialog sees only the set words, as no model carries the unset ones. So the last case
        // is back at the minimum of 270, because 153 + 79 + 20 = 252 is less.
        HuxT_Dbox *d = open(c.set);
        EXPECT_EQ(box(d).x2 - box(d).x1, c.dialog_width);
        ASSERT_TRUE(drv::press_button(d, "cancel"));
    }
    /* Rows follow the cell height: (1 + 1) x (16 + 9) + 4 + 10. */
    HuxT_Dbox *d = open({});
    EXPECT_EQ(box(d, "table").y2, 64);
}

TEST_F(Keyword_Dialog, OkReportsWhetherTheKeywordsChanged) {
    node("n", {"f"}, {"a", "b", "c"});
    struct Case {
        Words keywords;
        std::vector<std::pair<int, int>> clicks; /* row, column */
        int result;
        Words after;
    } cases[] = {
        {{"a", "b"}, {}, 1, {"a", "b"}},
        {{"b", "a"}, {}, 0, {"a", "b"}},     /* the same keywords, sorted */
        {{"A", "b"}, {}, 1, {"A", "b"}},     /* case is no change */
        {{"a", "b"}, {{0, 1}}, 0, {"a", "b", "c"}}, /* row 0 is "c", not set */
        {{"a", "b"}, {{0, 0}}, 1, {"a", "b"}},      /* the keyword column */
        {{"a", "b"}, {{1, 1}, {1, 1}}, 1, {"a", "b"}},
        {{"a"}, {{2, 1}}, 0, {}},
    };
    // OK rebuilds the list from the set rows and answers 1 if nothing changed, 0 if something did.
    // Order counts: b, a comes back as a, b and reports 0. The double click on row 1 cancels out
    // only because rows keep their places after a toggle.
    for (const Case &c : cases) {
        HuxT_Dbox *d = open(c.keywords);
        ASSERT_NE(d, nullptr);
        for (auto [row, col] : c.clicks) ASSERT_TRUE(drv::click_cell(d, "table", row, col));
        // Cleared for each case, so that an OK which never reaches ok_proc cannot pass on the
        // result of the case before.
        last_ok = -1;
        ASSERT_TRUE(drv::press_button(d, "OK"));
        EXPECT_EQ(last_ok, c.result) << ::testing::PrintToString(c.keywords);
        EXPECT_EQ(lines(rec.keywords), c.after) << ::testing::PrintToString(c.keywords);
        EXPECT_EQ(drv::dialog("Modify Keywords"), nullptr);
        EXPECT_EQ(rec.keyword_entries, nullptr);
    }
}

TEST_F(Keyword_Dialog, AClickTogglesOnlyTheStatusAndOpensNoTextEdit) {
    node("n", {"f"}, {"a"});
    HuxT_Dbox *d = open({});
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "table");
    int refreshes = drv::control_refreshes(t);
    ASSERT_TRUE(drv::click_cell(d, "table", 0, 0));
    EXPECT_EQ(drv::cell_text(d, "table", 0, 1), "not set");
    EXPECT_EQ(drv::control_refreshes(t), refreshes);
    ASSERT_TRUE(drv::click_cell(d, "table", 0, 1));
    EXPECT_EQ(drv::cell_text(d, "table", 0, 1), "set");
    EXPECT_EQ(drv::control_refreshes(t), refreshes + 1);
    // edit_cell clicks the cell before it types, and -1 says that no text edit opened.
    EXPECT_EQ(drv::edit_cell(d, "table", 0, 1, "typed"), -1);
    EXPECT_EQ(drv::cell_text(d, "table", 0, 1), "not set"); /* that click toggled back */
}

TEST_F(Keyword_Dialog, CancelKeepsTheListAndOneDialogAtATimePerRecord) {
    node("n", {"f"}, {"a"});
    // The order matters: OK would store a, b, so finding b, a afterwards shows that cancel wrote
    // nothing back.
    HuxT_Dbox *d = open({"b", "a"});
    ASSERT_NE(d, nullptr);
    const int at[2] = {0, 0};
    EXPECT_EQ(nt_browser_keyword_dbox_create_generic(&rec, ok_proc, at), nullptr);
    // Row 0 is a, which is set. The click unsets it in the dialog's entries only.
    ASSERT_TRUE(drv::click_cell(d, "table", 0, 1));
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(drv::dialog("Modify Keywords"), nullptr);
    EXPECT_EQ(lines(rec.keywords), (Words{"b", "a"}));
    EXPECT_EQ(rec.keyword_entries, nullptr);
    EXPECT_NE(nt_browser_keyword_dbox_create_generic(&rec, ok_proc, at), nullptr);
}

TEST_F(Keyword_Dialog, NoKeywordsAnywhereGivesAnEmptyTable) {
    HuxT_Dbox *d = open({});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "table")), 0);
    EXPECT_GE(box(d).x2 - box(d).x1, 270);
    ASSERT_TRUE(drv::press_button(d, "OK"));
    // An empty list that stays empty counts as unchanged.
    EXPECT_EQ(last_ok, 1);
    EXPECT_EQ(lines(rec.keywords), Words{});
}

} // namespace
