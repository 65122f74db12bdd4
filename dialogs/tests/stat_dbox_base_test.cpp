/*
** Tests of the registration dialog and of what the statistic dialogs
** share (placement helpers, templates, pads, capture-mode requests),
** driven through the toolkit's driver as a user would.
*/
#include <dlfcn.h>

#include <cstdlib>

#include "dialogs_fixture.h"

using namespace dlgtest;

namespace {

// Name of the registration table's control, used for every cell the tests read or edit.
const char *const kTable = "t_stat_reg";

/* What an OK or cancel callback saw. */
struct Seen {
    int calls = 0;
    std::vector<std::string> rows; /* "name/group/count" */
};

// Serves as both the OK and the cancel callback, so the tests tell the two apart only by which
// button they pressed. A null name or group is written as empty text: a statistic "b" in group "g"
// with count 0 gives "b/g/0", one without a group "b//0". Rows of an earlier call are dropped,
// while the number of calls adds up.
void record(void *state, KelT_Ll_Desc *list) {
    auto *seen = static_cast<Seen *>(state);
    seen->calls++;
    seen->rows.clear();
    for (int i = 0; i < list->count; i++) {
        auto *d = static_cast<StatT_Desc *>(Kel_Ll_Position_N(list, i));
        seen->rows.push_back(std::string(d->name ? d->name : "") + "/" +
                             (d->group ? d->group : "") + "/" + std::to_string(d->count));
    }
}

class Base : public Dialogs_Test {
protected:
    // Keeps the list in the fixture, which releases it at teardown. A second call in one test
    // would lose the first list, so tests that need another dialog call Stat_Dbox_Base_Desc_Open
    // themselves and destroy their own list.
    HuxT_Dbox *open(std::vector<StatT_Desc *> descs) {
        caller = mk_list(descs);
        HuxT_Dbox *d = Stat_Dbox_Base_Desc_Open(caller, record, record, &seen, "Declare Stats");
        EXPECT_NE(d, nullptr);
        return d;
    }
    // The dialogs are taken down before the list they were opened with is destroyed.
    void TearDown() override {
        Dialogs_Test::TearDown();
        Stat_Desc_List_Destroy(caller);
    }
    HuxT_Control *table(HuxT_Dbox *d) { return Hux_Dbox_Ctl_Get(d, kTable); }
    KelT_Ll_Desc *caller = nullptr;
    Seen seen;
};

} // namespace

/* ------------------------------------------------------------------------
** Shared construction
*/

TEST(StatDboxLayout, PlacementHelpers) {
    // A plain TEST has no fixture to reset the toolkit, so it is done here before anything is
    // measured.
    drv::reset();
    // The heights expected below rest on this: a table is 25 for each row plus 31. Eight rows make
    // 231, from 10 to 241, and two rows make 81, from 251 to 332.
    ASSERT_EQ(stat_dbox_row_height(), 25); /* font 4 is 14 high */
    HuxT_Bbox above = {10, 10, 685, 241}, r;
    struct Case {
        const char *what;
        HuxT_Bbox got;
        HuxT_Bbox want;
    };
    // Each result is copied into the list at once, because the same box is reused for the next
    // helper.
    std::vector<Case> cases;
    stat_dbox_first_table(&r, 675, 8);
    cases.push_back({"first_table", r, {10, 10, 685, 241}});
    // The new table starts 10 below the one above and takes its left edge, but has its own width
    // and number of rows.
    stat_dbox_below_table(&r, &above, 100, 2);
    cases.push_back({"below_table", r, {10, 251, 110, 332}});
    stat_dbox_first_label(&r, 151, 50);
    cases.push_back({"first_label", r, {10, 151, 60, 169}});
    // Unlike a table, a label follows directly at the bottom edge of the box above, 241, and takes
    // over its full width.
    stat_dbox_below_label(&r, &above);
    cases.push_back({"below_label", r, {10, 241, 685, 259}});
    HuxT_Bbox label = {10, 151, 60, 169};
    // Label and field both start 8 to the right of the given label, at 68, and share its top. They
    // differ in height: 18 for the label, 22 for the field.
    stat_dbox_right_label(&r, &label, 75);
    cases.push_back({"right_label", r, {68, 151, 143, 169}});
    stat_dbox_right_field(&r, &label, 50);
    cases.push_back({"right_field", r, {68, 151, 118, 173}});
    stat_dbox_first_button_width(&r, 300, 80);
    cases.push_back({"first_button_width", r, {10, 300, 90, 324}});
    HuxT_Bbox button = {10, 300, 90, 324};
    stat_dbox_right_button(&r, &button);
    cases.push_back({"right_button", r, {100, 300, 180, 324}});
    // The last button is placed from the right edge: 685 less the width of 80 gives 605. The one
    // to its left ends 10 before that, at 595.
    stat_dbox_last_button(&r, 251, 685);
    cases.push_back({"last_button", r, {605, 251, 685, 275}});
    HuxT_Bbox ok = {605, 251, 685, 275};
    stat_dbox_left_button(&r, &ok);
    cases.push_back({"left_button", r, {515, 251, 595, 275}});
    for (auto &c : cases) {
        EXPECT_EQ(c.got.x1, c.want.x1) << c.what;
        EXPECT_EQ(c.got.y1, c.want.y1) << c.what;
        EXPECT_EQ(c.got.x2, c.want.x2) << c.what;
        EXPECT_EQ(c.got.y2, c.want.y2) << c.what;
    }
}

TEST_F(Base, OpensTitledCopyWithButtonsAndEmptyTable) {
    HuxT_Dbox *d = open({});
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "Declare Stats");
    EXPECT_TRUE(Hux_Dbox_Is_Shown(d));
    // Eight rows are shown even when there is no statistic at all.
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(table(d)), 8);
    EXPECT_EQ(Hux_Ctl_Table_Cols_Get(table(d)), 9);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "delete")));
    EXPECT_EQ(drv::cell_text(d, kTable, -1, 0), "Stat Name");
    EXPECT_EQ(drv::cell_text(d, kTable, -1, 8), "High Bound");
    // The columns run from 0 to 8, so column 9 lies outside the table and gives this text instead
    // of a cell's content.
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 9), "Error");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 0), "");
    /* The template stays hidden behind every copy. */
    HuxT_Dbox *tmpl = nullptr;
    // The copies carry the caller's title, so the template can be told apart by the title it was
    // built with.
    for (HuxT_Dbox *x : drv::dialogs())
        if (std::string(Hux_Dbox_Title_Get(x)) == "Statistic Description Registration") tmpl = x;
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(Hux_Dbox_Is_Shown(tmpl));
}

// Both dialogs are copies of one template, so anything kept on the template and not on the copy
// would show up as one dialog's edit appearing in the other.
TEST_F(Base, TwoOpenDialogsKeepTheirOwnState) {
    HuxT_Dbox *a = open({mk_stat("a")});
    Seen seen_b;
    KelT_Ll_Desc *list_b = mk_list({mk_stat("b")});
    HuxT_Dbox *b = Stat_Dbox_Base_Desc_Open(list_b, record, record, &seen_b, "Other");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(drv::edit_cell(a, kTable, 1, 0, "a2"), 1);
    EXPECT_EQ(drv::cell_text(b, kTable, 1, 0), "");
    // The dialogs are closed in the opposite order to their opening, so neither may depend on
    // being the latest.
    ASSERT_TRUE(drv::press_button(b, "ok"));
    ASSERT_TRUE(drv::press_button(a, "ok"));
    EXPECT_EQ(seen_b.rows, (std::vector<std::string>{"b//0"}));
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"a//0", "a2//0"}));
    Stat_Desc_List_Destroy(list_b);
}

// The template is kept between openings. Once the toolkit has destroyed it, the next opening must
// notice that and build a new one, not copy a dialog that is gone.
TEST_F(Base, TemplateIsRebuiltAfterTheToolkitDroppedIt) {
    HuxT_Dbox *d = open({mk_stat("a")});
    drv::reset(); /* destroys every dialog, the template too */
    KelT_Ll_Desc *list = mk_list({mk_stat("z")});
    Seen again;
    d = Stat_Dbox_Base_Desc_Open(list, record, record, &again, "Again");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 0), "z");
    Stat_Desc_List_Destroy(list);
}

/* ------------------------------------------------------------------------
** Cells
*/

TEST_F(Base, NameRulesRefuseWithTheirMessages) {
    HuxT_Dbox *d = open({mk_stat("s1"), mk_stat("s2", "g")});
    struct Case {
        const char *text;
        const char *message;
    } cases[] = {
        {"a.b", "Invalid name. | Periods (.) not valid."},
        {"", "Invalid name. | Empty string not valid."},
        {"x[1]", "Invalid name. | Square brackets [] not valid."},
        {"y]", "Invalid name. | Square brackets [] not valid."},
        {"s1", "(s1) is an invalid statistic name. | Name and Group already used."},
    };
    // Row 2 is the empty row after the two statistics. An answer of 0 means the name was refused,
    // and the cell must stay empty, so no half-made statistic is left behind. "s1" clashes because
    // a new row has no group and neither has the existing "s1".
    for (auto &c : cases) {
        EXPECT_EQ(drv::edit_cell(d, kTable, 2, 0, c.text), 0) << c.text;
        EXPECT_EQ(last_message(), c.message) << c.text;
        EXPECT_EQ(drv::cell_text(d, kTable, 2, 0), "") << c.text;
    }
    /* The same name in another group is a different statistic. */
    EXPECT_EQ(drv::edit_cell(d, kTable, 2, 0, "s2"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 2, 0), "s2");
    EXPECT_EQ(drv::cell_text(d, kTable, 2, 1), "Single");
    // A Single statistic has no count to show.
    EXPECT_EQ(drv::cell_text(d, kTable, 2, 2), "N/A");
}

TEST_F(Base, BoundsMustBeNumbers) {
    HuxT_Dbox *d = open({mk_stat("s")});
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 7, "abc"), 0);
    EXPECT_EQ(
        drv::messages().back(),
        (std::vector<std::string>{"The string", "abc", "does not represent a numeric value."}));
    // The text is read as a number and shown from that number, so "1e3" comes back as 1000.
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 7, "1e3"), 1);
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 8, "-2.5"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 7), "1000");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 8), "-2.5");
}

TEST_F(Base, FirstNameInEmptyListCreatesSingleStatistic) {
    HuxT_Dbox *d = open({});
    // Naming the empty row creates the statistic, with count 0, which is what the table shows as
    // Single.
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 0, "s"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 1), "Single");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 7), "0");
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"s//0"}));
    EXPECT_FALSE(is_open(d));
    EXPECT_EQ(caller->count, 0); /* the caller's list is never changed */
}

TEST_F(Base, ClickPastTheLastRowGoesToTheEmptyRowsName) {
    HuxT_Dbox *d = open({mk_stat("a")});
    // Column 5 would normally ask for a capture mode, but row 1 has no statistic yet, so no
    // request is made and the selection moves to the name cell.
    EXPECT_TRUE(drv::click_cell(d, kTable, 1, 5));
    EXPECT_TRUE(cmode_calls().empty());
    // Start values that no selection can have, so the checks below pass only if both were really
    // written.
    int row = -9, col = -9;
    Hux_Ctl_Table_Selection_Get(table(d), &row, &col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
    /* Nothing is typed into another column of the empty row, nor below it. */
    EXPECT_EQ(drv::type_cell(d, kTable, 1, 4, "g"), -1);
    // New statistics can be started only in the first empty row, here row 1, so row 5 takes no
    // typing.
    EXPECT_EQ(drv::type_cell(d, kTable, 5, 0, "far"), -1);
    EXPECT_EQ(drv::edit_cell(d, kTable, 1, 0, "b"), 1);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"a//0", "b//0"}));
}

// The mode is not stored apart from the count: 0 is Single, anything higher Dimensioned. Switching
// to Single therefore loses the 5, and switching back starts at 1.
TEST_F(Base, ModeTogglesAndCountNeedsDimensioned) {
    HuxT_Dbox *d = open({mk_stat("a", nullptr, 5)});
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 1), "Dimensioned");
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 1));
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 1), "Single");
    EXPECT_EQ(drv::type_cell(d, kTable, 0, 2, "4"), -1); /* no count for Single */
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 1));
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 2), "1"); /* not 5 again */
    // Counts below 1 are not refused but raised to 1, so the edit is answered with 1 and the
    // statistic stays Dimensioned.
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 2, "0"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 2), "1");
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 2, "-3"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 2), "1");
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 2, "3"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 2), "3");
}

TEST_F(Base, DrawStyleMenuAndGroup) {
    HuxT_Dbox *d = open({mk_stat("a")});
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 6));
    EXPECT_EQ(drv::choose_cell_menu(d, kTable, "bar chart"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 6), "bar chart");
    // An entry the menu does not have is answered with -1.
    EXPECT_EQ(drv::choose_cell_menu(d, kTable, "dotted"), -1);
    EXPECT_EQ(drv::edit_cell(d, kTable, 0, 4, "grp"), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 4), "grp");
}

TEST_F(Base, TabAnswers) {
    HuxT_Dbox *d = open({mk_stat("single"), mk_stat("dim", nullptr, 2)});
    HuxT_Control *t = table(d);
    // The answer is 1 for a name and for the count of a Dimensioned statistic. It is 0 for the
    // count of a Single one, for the mode and description cells, which are clicked and not typed
    // in, and for the empty row 2.
    EXPECT_EQ(stat_dbox_base_stat_reg_tab_proc(t, 0, 0), 1);
    EXPECT_EQ(stat_dbox_base_stat_reg_tab_proc(t, 0, 2), 0);
    EXPECT_EQ(stat_dbox_base_stat_reg_tab_proc(t, 1, 1), 0);
    EXPECT_EQ(stat_dbox_base_stat_reg_tab_proc(t, 1, 3), 0);
    EXPECT_EQ(stat_dbox_base_stat_reg_tab_proc(t, 1, 2), 1);
    EXPECT_EQ(stat_dbox_base_stat_reg_tab_proc(t, 2, 0), 0);
}

// The number of rows is the larger of 8 and one more than the statistics. Seven fit in 8 rows, the
// eighth makes it 9, and deleting one brings it back to 8.
TEST_F(Base, TableGrowsToKeepOneEmptyRow) {
    std::vector<StatT_Desc *> seven;
    for (const char *n : {"a", "b", "c", "d", "e", "f", "g"}) seven.push_back(mk_stat(n));
    HuxT_Dbox *d = open(seven);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(table(d)), 8);
    EXPECT_EQ(drv::edit_cell(d, kTable, 7, 0, "h"), 1);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(table(d)), 9);
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 0));
    ASSERT_TRUE(drv::press_button(d, "delete"));
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(table(d)), 8);
}

/* ------------------------------------------------------------------------
** OK, Cancel and Delete
*/

TEST_F(Base, OkAndCancelTidyTheListAndCallOnce) {
    HuxT_Dbox *d = open({mk_stat("b", "g"), mk_stat(nullptr), mk_stat("a"), mk_stat("c")});
    /* Editing a group makes a duplicate pair, which the sort removes. */
    EXPECT_EQ(drv::edit_cell(d, kTable, 3, 0, "b"), 1);
    // The rename alone is allowed, since "b" without a group differs from "b" in "g". It is the
    // group edit, which is not checked for duplicates, that makes the pair.
    EXPECT_EQ(drv::edit_cell(d, kTable, 3, 4, "g"), 1);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.calls, 1);
    // Of the four statistics the unnamed one and one of the pair are gone, and the rest are sorted
    // by name.
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"a//0", "b/g/0"}));
    EXPECT_EQ(caller->count, 4);

    Seen cancelled;
    KelT_Ll_Desc *list = mk_list({mk_stat("z"), mk_stat(""), mk_stat("y")});
    HuxT_Dbox *c = Stat_Dbox_Base_Desc_Open(list, record, record, &cancelled, "C");
    // Cancel hands over a tidied list too: the statistic with an empty name is dropped and "y"
    // comes before "z".
    ASSERT_TRUE(drv::press_button(c, "cancel"));
    EXPECT_EQ(cancelled.calls, 1);
    EXPECT_EQ(cancelled.rows, (std::vector<std::string>{"y//0", "z//0"}));
    EXPECT_FALSE(is_open(c));
    Stat_Desc_List_Destroy(list);
}

TEST_F(Base, RefusedPendingEditKeepsOkFromClosing) {
    HuxT_Dbox *d = open({mk_stat("a")});
    // type_cell leaves the text pending in the cell, where edit_cell would also commit it. OK has
    // to commit it first, and the refused name then stops the closing.
    ASSERT_EQ(drv::type_cell(d, kTable, 0, 0, "bad.name"), 1);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.calls, 0);
    EXPECT_TRUE(is_open(d));
    EXPECT_EQ(last_message(), "Invalid name. | Periods (.) not valid.");
    ASSERT_TRUE(drv::press_button(d, "cancel")); /* abandons the edit */
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"a//0"}));
}

TEST_F(Base, DeleteRemovesTheSelectedRowOnly) {
    HuxT_Dbox *d = open({mk_stat("a"), mk_stat("b")});
    // Delete is pressed with a row selected that has no statistic, so nothing may be removed.
    ASSERT_TRUE(drv::click_cell(d, kTable, 2, 0)); /* the empty row */
    ASSERT_TRUE(drv::press_button(d, "delete"));
    EXPECT_EQ(drv::cell_text(d, kTable, 1, 0), "b");
    // The group cell is as good as the name cell for choosing the row to delete.
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 4));
    ASSERT_TRUE(drv::press_button(d, "delete"));
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 0), "b");
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"b//0"}));
}

/* ------------------------------------------------------------------------
** Description pad and capture modes
*/

TEST_F(Base, DescriptionPadOpensOncePerRow) {
    HuxT_Dbox *d = open({mk_stat("a", nullptr, 0, {"old line"})});
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 3));
    // The pad is titled with the statistic's name, which is how the driver finds it.
    HuxT_Dbox *pad = drv::dialog("a");
    ASSERT_NE(pad, nullptr);
    HuxT_Bbox db, pb;
    Hux_Dbox_Bounds_Get(d, &db);
    Hux_Dbox_Bounds_Get(pad, &pb);
    // The pad stands 5 to the right of the dialog, is 150 wide and has the same top and bottom.
    EXPECT_EQ(pb.x1, db.x2 + 5);
    EXPECT_EQ(pb.x2, db.x2 + 155);
    EXPECT_EQ(pb.y1, db.y1);
    EXPECT_EQ(pb.y2, db.y2);
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 3));
    EXPECT_EQ(last_message(), "Description operation already up.");

    // The save is called directly, so the pad does not close by itself and is destroyed by the
    // test. After the save its row may open a new pad.
    EXPECT_EQ(stat_dbox_base_desc_save(pad, d), 1);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 3), "old line");
    size_t shown = drv::messages().size();
    Hux_Dbox_Destroy(pad);
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 3)); /* free again after the save */
    // An unchanged number of messages shows that the click was not refused as a second pad for the
    // row.
    EXPECT_EQ(drv::messages().size(), shown);
    HuxT_Dbox *pad2 = drv::dialog("a");
    ASSERT_NE(pad2, nullptr);
    EXPECT_EQ(stat_dbox_base_desc_close(pad2, d), 1);
    // Closing once ends the row's pad. The second close finds none open and reports it, but still
    // answers 1.
    EXPECT_EQ(stat_dbox_base_desc_close(pad2, d), 1);
    EXPECT_EQ(last_message(), "Internal error: | stat_dbox_base_desc_close");
    Hux_Dbox_Destroy(pad2);
}

TEST_F(Base, CaptureModeRequestAndAnswers) {
    StatT_Desc *s = mk_stat("a", "g");
    Yar_Text_Set(&s->capture_mode, "old");
    HuxT_Dbox *d = open({s, mk_stat("b")});
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 5));
    ASSERT_EQ(cmode_calls().size(), 1u);
    // This reference is valid only until the next request, as adding one may move the vector's
    // elements. The later answers therefore index the vector afresh.
    Cmode_Call &call = cmode_calls()[0];
    EXPECT_EQ(call.name, "a");
    EXPECT_EQ(call.cmode, "old");
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    // The request asks for a place 5 below the dialog's lower left corner, with both coordinates
    // packed into one int.
    EXPECT_EQ(call.point, Hux_Point_Pack(b.x1, b.y2 + 5));
    EXPECT_EQ(call.qstate->dbox, d);
    EXPECT_EQ(call.qstate->control, table(d));
    cmode_answer(call, "new");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 5), "new");

    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 5));
    cmode_answer(cmode_calls()[1], nullptr); /* Cancel */
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 5), "new");

    /* An answer for a deleted row is dropped, not written into the row
    ** that took its place. */
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 5));
    // The click has selected row 0, so "a" is deleted while its request is open and "b" moves up
    // into that row.
    ASSERT_TRUE(drv::press_button(d, "delete"));
    cmode_answer(cmode_calls()[2], "late");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 0), "b");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 5), "");

    /* An answer after the dialog closed is dropped too. */
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 5));
    // The request is still open when the dialog closes, so its answer must not reach the dialog or
    // the list it worked on.
    ASSERT_TRUE(drv::press_button(d, "ok"));
    cmode_answer(cmode_calls()[3], "later");
    EXPECT_EQ(seen.rows, (std::vector<std::string>{"b//0"}));
}

/* The statistic dialogs link nothing of the probe editor (it links them):
** a Capture Mode cell calls the dialog registered with them, here this
** program's. */
TEST_F(Base, CaptureModeDialogIsTheRegisteredOne) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process and does not load
    // it, so the check cannot cause what it looks for.
    void *jostu = dlopen("libjostu.so", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(jostu, nullptr) << "the probe editor was loaded with the dialogs";
    // A handle obtained this way still counts as a reference and has to be given back.
    if (jostu) dlclose(jostu);
    HuxT_Dbox *d = open({mk_stat("a")});
    ASSERT_TRUE(drv::click_cell(d, kTable, 0, 5));
    ASSERT_EQ(cmode_calls().size(), 1u);
    EXPECT_EQ(cmode_calls()[0].name, "a");
    cmode_answer(cmode_calls()[0], "sample/every 2 values");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 5), "sample/every 2 values");
}
