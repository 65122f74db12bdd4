// Dialogs driven as a user would: named controls, buttons, tables with
// their convert-then-store protocol, dependants, copies, client types and
// menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hux_driver.h"

namespace drv = hux::driver;

namespace {

// The client state of the test dialog: a table of (name, count) rows and a
// trace of the procedure calls in order.
struct Test_State {
    // The fixture fills two rows while the table has three, so row 2 exists on screen with nothing
    // behind it until cell_store grows this vector.
    std::vector<std::pair<std::string, int>> rows;
    // Tests compare this with exact lists, so a new push in any table procedure changes what they
    // must expect.
    std::vector<std::string> calls;
    std::string applied;
    // cell_action reads both flags at the moment of the click, so a test may set them after SetUp
    // has built and shown the dialog.
    bool read_only_col0 = false;
    bool menu_col0 = false;
};

// The way from a control to its state runs through the owning dialog, so the control must already
// be added to a dialog that was created with a Test_State. Any other state pointer would be cast
// wrongly without notice.
Test_State *state_of(HuxT_Control *c) {
    return static_cast<Test_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(c)));
}

// The button finds the text through its own dialog, not through a global, and copies it into a
// std::string so the result outlives later edits of the field.
int apply_pressed(HuxT_Control *c) {
    HuxT_Control *f = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(c), "name");
    state_of(c)->applied = static_cast<const char *>(Hux_Ctl_Data_Get(f));
    return 0;
}

// Runs on a click, before any edit opens. What it calls on the table here decides whether that
// click leads to a text edit, a menu or nothing.
int cell_action(HuxT_Control *t, int row, int col) {
    Test_State *s = state_of(t);
    s->calls.push_back("action " + std::to_string(row) + " " + std::to_string(col));
    HuxT_Table_Event ev{};
    Hux_Ctl_Table_Event_Get(t, &ev);
    // Single clicks leave no event line, which keeps the usual trace to one "action" entry. A
    // double click on row 2, column 1 adds "event 2 1 x2" after "action 2 1".
    if (ev.click_count != 1)
        s->calls.push_back("event " + std::to_string(ev.row) + " " + std::to_string(ev.col) + " x" +
                           std::to_string(ev.click_count));
    if (col == 0 && s->read_only_col0) Hux_Ctl_Table_Cell_Read_Only(t);
    // Static storage keeps the entries valid after the action returns, while the menu is still
    // waiting for its choice. "bad" is offered on purpose, because cell_convert refuses it in
    // column 0.
    static const char *const menu[] = {"linear", "bad"};
    if (col == 0 && s->menu_col0) Hux_Ctl_Table_Cell_Menu_Edit(t, menu, 2);
    return 1;
}

// Answers for titles as well as cells: row -1 gives the column's title, and a row the client has
// no data for shows as blank.
const char *cell_display(HuxT_Control *t, int row, int col) {
    // The returned pointer must outlive the call, hence the static buffer. The next call for a
    // stored cell overwrites it, so a caller has to use or copy one cell's text before asking for
    // another.
    static std::string buf;
    Test_State *s = state_of(t);
    if (row == -1) return col == 0 ? "Name" : "Count";
    // Row 2 of the fixture's three-row table takes this path, since the client starts with two
    // rows.
    if (row >= (int)s->rows.size()) return "";
    buf = col == 0 ? s->rows[row].first : std::to_string(s->rows[row].second);
    return buf.c_str();
}

// Column 1 takes digits only; column 0 any text but "bad".
int cell_convert(HuxT_Control *t, int row, int col, const char *text, HuxT_Value *v) {
    Test_State *s = state_of(t);
    // Recorded before the text is judged, so a refused convert still shows in the trace and a test
    // can tell "refused" from "not asked".
    s->calls.push_back("convert " + std::to_string(row) + " " + std::to_string(col));
    std::string txt = text;
    if (col == 1) {
        // The empty check is needed because find_first_not_of finds nothing in an empty text, and
        // std::stoi would then throw. A sign is no digit either, so "-5" is refused just as "x1"
        // is.
        if (txt.empty() || txt.find_first_not_of("0123456789") != std::string::npos) return 0;
        Hux_Dbox_Value_Int_Set(v, std::stoi(txt));
        return 1;
    }
    if (txt == "bad") return 0;
    Hux_Dbox_Value_String_Set(v, text);
    return 1;
}

// Reached after cell_convert has accepted the text, so it takes the typed value and does no
// checking of the text itself.
int cell_store(HuxT_Control *t, int row, int col, HuxT_Value *v) {
    Test_State *s = state_of(t);
    s->calls.push_back("store " + std::to_string(row) + " " + std::to_string(col));
    // Storing into row 2 when two rows exist resizes to three. The new row starts as an empty name
    // and count 0, so the column not being stored has a defined value.
    if (row >= (int)s->rows.size()) s->rows.resize(row + 1);
    // Kind 3 carries text and kind 1 an integer, matching the two setters used in cell_convert. A
    // value of another kind changes nothing, though the store still reports success.
    if (col == 0 && v->kind == 3) s->rows[row].first = v->text;
    if (col == 1 && v->kind == 1) s->rows[row].second = v->ival;
    return 1;
}

// Builds one shown dialog holding a field, a button, a checkbox, a label and a table whose
// procedures all work on st. Tests act through the driver or the library and then look at st, so
// the dialog must not outlive the fixture object.
class DboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left behind, since dialogs are found by title and listed
        // across the whole program.
        drv::reset();
        HuxT_Bbox r{10, 10, 310, 210};
        // The dialog holds the address of st, not a copy, which is why tests can change st
        // directly and see the procedures react.
        d = Hux_Dbox_Create("Test Dialog", &r, 0x805, &st);
        // All the controls share one rectangle. The driver reaches them by name, so overlapping
        // does not matter here.
        HuxT_Bbox b{0, 0, 80, 24};
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Field_Create("name", &b, 0, "initial"));
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("apply", &b, 0, "Apply", apply_pressed));
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Checkbox_Create("flag", &b, 0, "Flag", 0));
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("lbl", &b, 0, "Label text"));
        // Column 0 is 100 wide and column 1 is 40; the row test reads the first of these back.
        int widths[2] = {100, 40};
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Table_Create("tbl", &b, 0, 0, 3, 2, widths, cell_action,
                                                 cell_display, cell_convert, cell_store, nullptr));
        st.rows = {{"one", 1}, {"two", 2}};
        Hux_Dbox_Show(d);
    }
    // Runs before the fixture's members are destroyed, so the dialog is gone while the st it
    // points to still exists.
    void TearDown() override { drv::reset(); }
    Test_State st;
    HuxT_Dbox *d = nullptr;
};

TEST_F(DboxTest, ControlsAreFoundByNameAndOwned) {
    HuxT_Control *f = Hux_Dbox_Ctl_Get(d, "name");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Hux_Ctl_Owner(f), d);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "missing"), nullptr);
    EXPECT_EQ(Hux_Dbox_State_Get(d), &st);
    // A second control of the same name is refused.
    HuxT_Bbox b{0, 0, 1, 1};
    HuxT_Control *dup = Hux_Ctl_Label_Create("name", &b, 0, "x");
    // The refusal leaves the control with its caller, which is what lets the same pointer be added
    // to another dialog just below.
    EXPECT_EQ(Hux_Dbox_Ctl_Add(d, dup), -1);
    HuxT_Dbox *other = Hux_Dbox_Create("Other", &b, 0, nullptr);
    EXPECT_EQ(Hux_Dbox_Ctl_Add(other, dup), 1); // still free to go elsewhere
    EXPECT_EQ(drv::dialog("Test Dialog"), d);
    EXPECT_EQ(Hux_Dbox_Style_Get(d), 0x805);
}

/* A control taken off its dialog is the caller's again: the dialog no
** longer finds, draws or defaults to it, its name is free, and it can be
** given back, text and all. */
TEST_F(DboxTest, AControlTakenOffItsDialogCanComeBack) {
    HuxT_Control *f = Hux_Dbox_Ctl_Get(d, "name");
    ASSERT_TRUE(drv::set_field(d, "name", "kept"));
    // Making the field both default and focused gives the later take something to undo; otherwise
    // the null focus checked below would prove nothing.
    Hux_Dbox_Ctl_Default_Set(d, f);
    Hux_Ctl_Focus_Set(f);
    HuxT_Dbox *other = Hux_Dbox_Create("Other", nullptr, 0, nullptr);
    Hux_Dbox_Ctl_Take(other, f); /* not its control: nothing */
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "name"), f);
    Hux_Dbox_Ctl_Take(d, f);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "name"), nullptr);
    // A control without an owner has no dialog state to reach, so procedures such as state_of
    // depend on its being added again first.
    EXPECT_EQ(Hux_Ctl_Owner(f), nullptr);
    EXPECT_EQ(Hux_Ctl_Focus_Get(), nullptr);
    EXPECT_FALSE(drv::set_field(d, "name", "x"));
    for (const drv::Control_Info &c : drv::controls(d)) EXPECT_NE(c.name, "name");
    // The add succeeds under the old name, which shows that the take released the name and not
    // just the control.
    ASSERT_EQ(Hux_Dbox_Ctl_Add(d, f), 1);
    EXPECT_STREQ(static_cast<const char *>(Hux_Ctl_Data_Get(f)), "kept");
    /* Taken again and freed by its holder, as a dialog's owner does. */
    Hux_Dbox_Ctl_Take(d, f);
    Hux_Ctl_Destroy(f);
    // Taking a null control must be harmless, so a holder need not check before giving one up.
    Hux_Dbox_Ctl_Take(d, nullptr);
    Hux_Dbox_Destroy(other);
}

TEST_F(DboxTest, FieldSetThenButtonPressed) {
    EXPECT_TRUE(drv::set_field(d, "name", "typed"));
    EXPECT_TRUE(drv::press_button("Test Dialog", "apply"));
    EXPECT_EQ(st.applied, "typed");
    EXPECT_TRUE(drv::set_check(d, "flag", true));
    // A checkbox keeps its value in the data pointer itself, so the pointer is converted to an
    // integer and not followed. An edit field's data, by contrast, points to text.
    EXPECT_EQ((intptr_t)Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "flag")), 1);
    // A disabled button is not pressed; a wrong kind is not a button.
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(d, "apply"), 0);
    // The press above left "typed" here. Without clearing it, the empty check below could not show
    // that the disabled button stayed unpressed.
    st.applied.clear();
    EXPECT_FALSE(drv::press_button(d, "apply"));
    EXPECT_EQ(st.applied, "");
    EXPECT_FALSE(drv::press_button(d, "name"));
    EXPECT_FALSE(drv::set_field(d, "nope", "x"));
}

TEST_F(DboxTest, CellEditConvertsBeforeStoring) {
    EXPECT_EQ(drv::cell_text(d, "tbl", -1, 0), "Name"); // titles from row -1
    // The result tells three cases apart throughout these tests: 1 for a stored edit, 0 for one
    // the convert refused, and -1 when no edit took place.
    EXPECT_EQ(drv::edit_cell(d, "tbl", 1, 1, "42"), 1);
    EXPECT_EQ(st.rows[1].second, 42);
    // The order matters as much as the entries: the action may still prevent the edit, and the
    // store must see a value that was already converted.
    std::vector<std::string> want = {"action 1 1", "convert 1 1", "store 1 1"};
    EXPECT_EQ(st.calls, want);
    EXPECT_EQ(drv::cell_text(d, "tbl", 1, 1), "42");
    // Text travels as kind 3.
    EXPECT_EQ(drv::edit_cell(d, "tbl", 2, 0, "three"), 1);
    // The client had two rows, so this store went through the growing path in cell_store.
    EXPECT_EQ(st.rows[2].first, "three");
}

TEST_F(DboxTest, RefusedConvertStoresNothingAndKeepsTheEditOpen) {
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "tbl");
    EXPECT_EQ(drv::edit_cell(d, "tbl", 0, 1, "x1"), 0);
    EXPECT_EQ(st.rows[0].second, 1);
    // The last call being the convert shows that nothing followed the refusal. The convert refuses
    // "x1" at its first character.
    EXPECT_EQ(st.calls.back(), "convert 0 1");
    // The edit stays open after a refusal so the user can correct the text instead of losing it.
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Open(t), 1);
    // Closing the pending edit converts again and is refused again.
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(t), 0);
    // A click on another cell cannot leave a refused edit.
    EXPECT_FALSE(drv::click_cell(d, "tbl", 1, 0));
    // Quitting drops the text without converting it. It is the way out of an edit whose text keeps
    // being refused.
    Hux_Ctl_Table_Cell_Edit_Quit(t);
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(t), 1); // nothing open
    // A search from the end limited to position 0 tests for a prefix, so this fails on an entry
    // that begins with "store", whatever cell it names.
    for (auto &c : st.calls) EXPECT_EQ(c.rfind("store", 0), std::string::npos) << c;
}

TEST_F(DboxTest, TypedEditIsStoredWhenClosed) {
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "tbl");
    // Unlike edit_cell, this types and leaves the edit open, so the client still holds "one" until
    // the close below runs convert and store.
    EXPECT_EQ(drv::type_cell(d, "tbl", 0, 0, "uno"), 1);
    EXPECT_EQ(st.rows[0].first, "one");
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(t), 1);
    EXPECT_EQ(st.rows[0].first, "uno");
    int row, col;
    Hux_Ctl_Table_Selection_Get(t, &row, &col);
    // Closing the edit ends the typing but keeps the cell selected.
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

TEST_F(DboxTest, ReadOnlyCellOpensNoEdit) {
    st.read_only_col0 = true;
    // The flag makes cell_action mark the cell during the click, so the edit is given up before
    // any text reaches cell_convert.
    EXPECT_EQ(drv::edit_cell(d, "tbl", 0, 0, "changed"), -1);
    EXPECT_EQ(st.rows[0].first, "one");
    EXPECT_EQ(st.calls.size(), 1u); // the action only
}

TEST_F(DboxTest, RowsAddRemoveAndClampTheSelection) {
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "tbl");
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(t), 3);
    EXPECT_EQ(Hux_Ctl_Table_Col_Width_Get(t, 0), 100);
    // The row count belongs to the table and is separate from the client's vector: it goes from 3
    // to 4 here while st.rows keeps its two entries.
    Hux_Ctl_Table_Row_Insert(t, 0);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(t), 4);
    // With four rows the last one is row 3. Deleting the selected last row would leave the
    // selection pointing past the end, so it is cleared to -1.
    Hux_Ctl_Table_Selection_Set(t, 3, 0);
    Hux_Ctl_Table_Row_Delete(t, 3);
    int row, col;
    Hux_Ctl_Table_Selection_Get(t, &row, &col);
    EXPECT_EQ(row, -1);
    Hux_Ctl_Table_Rows_Set(t, 0, 1);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(t), 0);
    // Row 0 still has data in st, yet the edit is refused, because the table's own row count
    // decides which cells exist.
    EXPECT_EQ(drv::edit_cell(d, "tbl", 0, 0, "x"), -1); // no such row now
}

// The action learns how many clicks the click counts; the count is the
// click's only, the next single click counts one again.
TEST_F(DboxTest, ADoubleClickCountsTwo) {
    ASSERT_TRUE(drv::click_cell(d, "tbl", 2, 1, 2));
    ASSERT_TRUE(drv::click_cell(d, "tbl", 1, 0));
    // Zero clicks is not a click, so the action does not run and no third action appears in the
    // trace.
    EXPECT_FALSE(drv::click_cell(d, "tbl", 1, 0, 0));
    // The second click has no "event" line, which cell_action writes for counts other than one.
    // That absence shows the 2 did not carry over.
    EXPECT_EQ(st.calls, (std::vector<std::string>{"action 2 1", "event 2 1 x2", "action 1 0"}));
    HuxT_Table_Event ev{};
    Hux_Ctl_Table_Event_Get(Hux_Dbox_Ctl_Get(d, "name"), &ev); /* no table */
    EXPECT_EQ(ev.click_count, 0);
    // The record started as zeros, so a row of -1 proves that the call wrote its "no event" answer
    // and did not merely leave the record alone.
    EXPECT_EQ(ev.row, -1);
}

// A click on a column's title reaches the action with row -1 and leaves the
// selection as it was; a column outside the table is no click.
TEST_F(DboxTest, HeaderClicksReachTheActionWithoutSelecting) {
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "tbl");
    // A cell is selected first so that the header clicks have a selection they could disturb; the
    // check at the end expects (1, 1) back.
    ASSERT_TRUE(drv::click_cell(d, "tbl", 1, 1));
    st.calls.clear();
    EXPECT_TRUE(drv::click_header(d, "tbl", 0));
    EXPECT_TRUE(drv::click_header(d, "tbl", 1));
    EXPECT_FALSE(drv::click_header(d, "tbl", 2));
    EXPECT_FALSE(drv::click_header(d, "tbl", -1));
    EXPECT_FALSE(drv::click_header(d, "nosuch", 0));
    EXPECT_EQ(st.calls, (std::vector<std::string>{"action -1 0", "action -1 1"}));
    // Both start at 0, so reading 1 and 1 shows the values came from the table.
    int row = 0, col = 0;
    Hux_Ctl_Table_Selection_Get(t, &row, &col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 1);
}

TEST_F(DboxTest, CellMenuChoiceGoesThroughConvertAndStore) {
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "tbl");
    // The click selects the cell that the menu below belongs to. With menu_col0 unset, the action
    // offers no menu of its own.
    ASSERT_TRUE(drv::click_cell(d, "tbl", 0, 0));
    const char *names[] = {"linear", "bad"};
    Hux_Ctl_Table_Cell_Menu_Edit(t, names, 2);
    EXPECT_EQ(drv::choose_cell_menu(d, "tbl", "bad"), 0);
    // The menu has to be offered again, as the refused choice used up the first one.
    Hux_Ctl_Table_Cell_Menu_Edit(t, names, 2);
    EXPECT_EQ(drv::choose_cell_menu(d, "tbl", "linear"), 1);
    EXPECT_EQ(st.rows[0].first, "linear");
    EXPECT_EQ(drv::choose_cell_menu(d, "tbl", "linear"), -1); // menu gone
}

// A click that offers a menu is answered by `cell` with an entry's text;
// a refused entry stores nothing and a text that is no entry is no edit.
TEST_F(DboxTest, CellAnswersTheMenuItsClickOffers) {
    // From here cell_action opens the menu during the click itself, so edit_cell has to pick an
    // entry where it would otherwise type.
    st.menu_col0 = true;
    EXPECT_EQ(drv::edit_cell(d, "tbl", 0, 0, "linear"), 1);
    EXPECT_EQ(st.rows[0].first, "linear");
    // "bad" is an entry, so it reaches cell_convert and is refused with 0. "other" is no entry,
    // which gives -1 instead.
    EXPECT_EQ(drv::edit_cell(d, "tbl", 1, 0, "bad"), 0);
    EXPECT_EQ(st.rows[1].first, "two");
    EXPECT_EQ(drv::edit_cell(d, "tbl", 1, 0, "other"), -1);
    EXPECT_EQ(st.rows[1].first, "two");
    // Column 1 offers no menu: typed text as before.
    EXPECT_EQ(drv::edit_cell(d, "tbl", 1, 1, "7"), 1);
    EXPECT_EQ(st.rows[1].second, 7);
}

// The text edit opened by the program, outside a click, starts from the
// displayed text, is stored by the next close, and cannot leave a refused
// edit elsewhere.
TEST_F(DboxTest, TextEditOpensOutsideAClick) {
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "tbl");
    // No click comes first, so cell_action does not run and the edit has to select its cell by
    // itself.
    Hux_Ctl_Table_Cell_Text_Edit(t, 1, 0);
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Open(t), 1);
    int row, col;
    Hux_Ctl_Table_Selection_Get(t, &row, &col);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
    // No cell is named, because the text goes into whichever edit is open.
    ASSERT_TRUE(drv::retype_cell(d, "tbl", "deux"));
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(t), 1);
    EXPECT_EQ(st.rows[1].first, "deux");
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Open(t), 0);
    // Untouched, the close stores the shown text again.
    Hux_Ctl_Table_Cell_Text_Edit(t, 0, 0);
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(t), 1);
    EXPECT_EQ(st.rows[0].first, "one");
    // The name alone would read "one" with or without a store, so the trace is what shows that the
    // unchanged text really was stored.
    EXPECT_EQ(st.calls.back(), "store 0 0");
    // A refused edit elsewhere keeps its cell.
    EXPECT_EQ(drv::edit_cell(d, "tbl", 0, 1, "x"), 0);
    // Opening here would first have to close the edit at (0, 1), whose "x" is refused again. The
    // selection therefore stays at (0, 1) and the old edit remains open.
    Hux_Ctl_Table_Cell_Text_Edit(t, 1, 0);
    Hux_Ctl_Table_Selection_Get(t, &row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(t), 0);
    // Outside the table: nothing opens.
    Hux_Ctl_Table_Cell_Edit_Quit(t);
    // With rows 0 to 2 and columns 0 to 1, these are one row too far, the title row, and one
    // column too far. The first pair names its type so that the bare braces after it can follow.
    for (auto [r, c] : {std::pair{3, 0}, {-1, 0}, {0, 2}}) {
        Hux_Ctl_Table_Cell_Text_Edit(t, r, c);
        EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Open(t), 0) << r << " " << c;
    }
}

TEST_F(DboxTest, NegativeSelectionClearsIt) {
    HuxT_Control *t = Hux_Dbox_Ctl_Get(d, "tbl");
    // One negative part is enough to clear both: row 1 with column -2 ends as (-1, -1), not as a
    // half-set selection.
    for (auto [r, c] : {std::pair{-2, -2}, {-1, -1}, {1, -2}, {-2, 0}}) {
        // A real selection is set before each case, so a call that did nothing would leave (1, 1)
        // and fail.
        Hux_Ctl_Table_Selection_Set(t, 1, 1);
        Hux_Ctl_Table_Selection_Set(t, r, c);
        // 5 is neither a cell of this table nor the cleared value, so an output left unwritten
        // would show.
        int row = 5, col = 5;
        Hux_Ctl_Table_Selection_Get(t, &row, &col);
        EXPECT_EQ(row, -1) << r << " " << c;
        EXPECT_EQ(col, -1) << r << " " << c;
    }
    Hux_Ctl_Table_Selection_Set(t, 0, 0); // the first cell is a cell
    int row, col;
    Hux_Ctl_Table_Selection_Get(t, &row, &col);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
}

// Width is the number of characters times the font's cell width. "Project Name:" has 13
// characters, so font 8 at 8 each gives 104. An empty text has width 0 but keeps the full line
// height.
TEST(HuxFonts, TableAndLabelFontsHaveFixedCells) {
    struct Case {
        int font;
        const char *text;
        int width, height;
    } cases[] = {{4, "9999", 28, 14}, {4, "", 0, 14}, {3, "9999", 24, 12},
                 {8, "Project Name:", 104, 16}, {7, "ab", 14, 14}, {11, "ab", 16, 16},
                 {12, "ab", 20, 20}};
    // Puts the cell sizes back to their defaults, since the driver lets a test replace them for
    // the whole program.
    drv::reset();
    for (const Case &c : cases) {
        HuxT_Area a{0, 0};
        Hux_Text_Area(c.text, c.font, &a);
        EXPECT_EQ(a.width, c.width) << c.font << " " << c.text;
        EXPECT_EQ(a.height, c.height) << c.font << " " << c.text;
    }
}

TEST_F(DboxTest, CopyIsIndependent) {
    HuxT_Dbox *c = Hux_Dbox_Copy(d);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, d);
    // The original is on screen, but the copy starts hidden and needs its own show.
    EXPECT_FALSE(Hux_Dbox_Is_Shown(c));
    drv::set_field(c, "name", "in copy");
    EXPECT_STREQ((const char *)Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "name")), "initial");
    EXPECT_EQ(Hux_Ctl_Owner(Hux_Dbox_Ctl_Get(c, "name")), c);
    // Destroying the original first makes the edit below fail if the copy still leaned on the
    // original's controls.
    Hux_Dbox_Destroy(d);
    EXPECT_EQ(drv::edit_cell(c, "tbl", 0, 1, "7"), 1); // procedures came along
    // The controls are separate but the client state is shared: the copy's store procedure wrote
    // into the same st.
    EXPECT_EQ(st.rows[0].second, 7);
}

// Destroy procedures record their dialog's title, in order.
std::vector<std::string> destroyed;
// The title is still readable at this point, so a destroy procedure can identify a dialog that is
// on its way out. The expected 6 is the event number the procedure is registered under.
int on_destroy(HuxT_Dbox *d, HuxT_Dbox_Event_Record *ev) {
    EXPECT_EQ(ev->event, 6);
    destroyed.push_back(Hux_Dbox_Title_Get(d));
    return 0;
}

TEST(DboxDepend, DependantsAreDestroyedWithTheirParent) {
    drv::reset();
    destroyed.clear();
    HuxT_Bbox r{0, 0, 10, 10};
    HuxT_Dbox *p = Hux_Dbox_Create("parent", &r, 0, nullptr);
    HuxT_Dbox *a = Hux_Dbox_Create("a", &r, 0, nullptr);
    HuxT_Dbox *b = Hux_Dbox_Create("b", &r, 0, nullptr);
    HuxT_Dbox *aa = Hux_Dbox_Create("aa", &r, 0, nullptr);
    HuxT_Dbox *other = Hux_Dbox_Create("other", &r, 0, nullptr);
    for (HuxT_Dbox *x : {p, a, b, aa, other}) Hux_Dbox_Action_Set(x, 6, on_destroy);
    // The dependant comes first and the parent second. The result is parent with a and b under it,
    // and aa under a.
    Hux_Dbox_Depend_Register(a, p);
    Hux_Dbox_Depend_Register(b, p);
    Hux_Dbox_Depend_Register(aa, a);
    Hux_Dbox_Depend_Register(p, aa); // a cycle is refused
    // A dependant destroyed alone leaves its parent's list.
    Hux_Dbox_Destroy(b);
    Hux_Dbox_Depend_Hide(p);
    // The deepest dialog is the one checked, because hiding it shows that the call goes down more
    // than one level.
    EXPECT_FALSE(Hux_Dbox_Is_Shown(aa));
    Hux_Dbox_Depend_Show(p);
    EXPECT_TRUE(Hux_Dbox_Is_Shown(aa));
    Hux_Dbox_Destroy(p);
    // "b" went alone. Destroying the parent then works from the bottom up: aa before a, and a
    // before the parent, so a destroy procedure still finds the dialogs above it.
    std::vector<std::string> want = {"b", "aa", "a", "parent"};
    EXPECT_EQ(destroyed, want);
    ASSERT_EQ(drv::dialogs().size(), 1u);
    // A dialog registered under nobody survives, which shows that the destruction follows the
    // registrations and not the whole list.
    EXPECT_EQ(drv::dialogs()[0], other);
    Hux_Dbox_Destroy(p); // already gone: nothing happens
}

std::vector<HuxT_Dbox *> applied;
// The apply call passes the dialog and nothing else, so the results have to gather in a variable
// at file scope.
void collect(HuxT_Dbox *d) { applied.push_back(d); }

TEST(DboxClientType, TypesTagDialogsForApplyAndFind) {
    drv::reset();
    applied.clear();
    int t1 = Hux_Dbox_Client_Type_Gen(), t2 = Hux_Dbox_Client_Type_Gen();
    EXPECT_NE(t1, t2);
    // The two rectangles overlap between 50 and 100, so a point can lie in a alone or in both.
    HuxT_Bbox r1{0, 0, 100, 100}, r2{50, 50, 200, 200};
    HuxT_Dbox *a = Hux_Dbox_Create("a", &r1, 0, nullptr);
    HuxT_Dbox *b = Hux_Dbox_Create("b", &r2, 0, nullptr);
    HuxT_Dbox *c = Hux_Dbox_Create("c", &r2, 0, nullptr);
    Hux_Dbox_Client_Type_Set(a, t1);
    Hux_Dbox_Client_Type_Set(b, t1);
    Hux_Dbox_Client_Type_Set(c, t2);
    EXPECT_EQ(Hux_Dbox_Client_Type_Get(c), t2);
    // Neither dialog has been shown yet, so applying to a type reaches hidden dialogs too, unlike
    // the find calls below.
    Hux_Dbox_Client_Type_Proc_Apply(t1, collect);
    EXPECT_EQ(applied, (std::vector<HuxT_Dbox *>{a, b}));
    Hux_Dbox_Show(a);
    Hux_Dbox_Show(b);
    // (60, 60) is inside both rectangles, whereas (10, 10) below is inside a alone, so it is found
    // although b came later.
    EXPECT_EQ(Hux_Dbox_Find_Client_Type_Novirt({60, 60}, t1), b); // latest wins
    EXPECT_EQ(Hux_Dbox_Find_Client_Type_Novirt({10, 10}, t1), a);
    EXPECT_EQ(Hux_Dbox_Find_Client_Type_Novirt({60, 60}, t2), nullptr); // hidden
    // Any function that takes one dialog and returns nothing fits here, including the library's
    // own.
    Hux_Dbox_Client_Type_Proc_Apply(t1, Hux_Dbox_Depend_Hide);
    EXPECT_FALSE(Hux_Dbox_Is_Shown(a));
    drv::reset();
}

// Menu procedures: the chosen entry's text, read through the event.
std::vector<std::string> chosen;
// The event carries an index, not the text. The text is copied at once because the entry can be
// replaced or the menu closed later.
void menu_choose(HuxT_Menu_Event *ev) {
    chosen.push_back(Hux_Dbox_Menu_Item_Text_Get(ev, ev->index));
}

/* The rows shown hold the first entries of a menu that does not scroll; a
** scrolling one keeps them all. */
TEST(DboxMenu, RowsShownAndScrolling) {
    for (int scroll : {0, 1}) {
        drv::reset();
        // The entries are added between this call and the open and are not passed to it, so the
        // library holds the list in between. The three steps must stay in this order.
        Hux_Menu_Init();
        for (const char *e : {"a", "b", "c"}) Hux_Menu_Add_Entry(e);
        // The open returns an index and not a pointer, so it has to be turned into the dialog
        // before the menu can be closed.
        HuxT_Dbox *m = Hux_Dbox_Area_Index_To_Ptr(
            Hux_Menu_Open(Hux_Point_Pack(5, 5), scroll, 2, 0, "Rows", nullptr, nullptr, nullptr));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(drv::menu_entries(), scroll ? (std::vector<std::string>{"a", "b", "c"})
                                              : (std::vector<std::string>{"a", "b"}));
        Hux_Menu_Close(m);
    }
}

TEST(DboxMenu, MenusAreChosenByTheDriver) {
    drv::reset();
    chosen.clear();
    HuxT_State *s = Hux_Alloc_State();
    Hux_Menu_Init();
    Hux_Menu_Add_Entry("Division");
    Hux_Menu_Add_Entry("Style");
    int idx = Hux_Menu_Open(Hux_Point_Pack(5, 5), 0, 2, 0, "Grid", menu_choose, nullptr, nullptr);
    HuxT_Dbox *m = Hux_Dbox_Area_Index_To_Ptr(idx);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(s->word[0], m); // the interaction keeps its menu
    EXPECT_EQ(drv::menu_entries(), (std::vector<std::string>{"Division", "Style"}));
    EXPECT_TRUE(drv::choose_menu("Style"));
    // Replaces the text of entry 0 in the open menu. Choosing index 0 next must report "Division
    // 5", which shows that the text is looked up at the moment of the choice.
    Hux_Refresh_Menu_Area(m, 0, "Division 5");
    EXPECT_TRUE(drv::choose_menu(0));
    EXPECT_EQ(chosen, (std::vector<std::string>{"Style", "Division 5"}));
    Hux_Menu_Close(m);
    // After the close the index leads to no dialog, so one kept by a client is answered with null
    // and not with an old pointer.
    EXPECT_EQ(Hux_Dbox_Area_Index_To_Ptr(idx), nullptr);
    EXPECT_FALSE(drv::choose_menu(0));
    // Pairs with the allocation at the start of the test and comes after the menu kept in that
    // state has been closed.
    Hux_Dealloc_State();

    // A right-button menu goes away after its choice.
    KelT_Textlist *tl = Kel_Textlist_Create();
    Kel_Textlist_Append(tl, "Zoom In");
    Kel_Textlist_Append(tl, "Zoom Out");
    HuxT_Dbox *pm = Hux_Dbox_Mmenu_Open(0, tl, 0x80000005, -1, 8, 0, menu_choose);
    // The list is destroyed while the menu is still open, so the choice below works only if the
    // menu has its own copy of the texts.
    Kel_Textlist_Destroy(tl);
    EXPECT_TRUE(drv::choose_menu("Zoom Out"));
    EXPECT_EQ(chosen.back(), "Zoom Out");
    // The pointer is compared and not followed, as the menu it named no longer exists.
    for (HuxT_Dbox *x : drv::dialogs()) EXPECT_NE(x, pm);
    EXPECT_FALSE(drv::choose_menu("nothing"));
}

// What a menu of entries hands its procedures: the chosen entry's text,
// state, index and parent path, or no entry when it is dismissed.
std::vector<std::string> item_calls;
// Turns one call into one line. A choice of Solid under Grid gives "default Solid 0 state 3 under
// Grid"; a dismissed menu gives "default - -1 state 0".
void item_record(const char *who, HuxT_Menu_Event *ev) {
    std::string line = who;
    const char *text = ev ? Hux_Dbox_Menu_Item_Text_Get(ev, ev->index) : nullptr;
    line += text ? std::string(" ") + text : " -";
    // -9 marks a null event and so stays apart from the index -1 that a dismissed menu's event
    // carries.
    line += " " + std::to_string(ev ? ev->index : -9);
    // The item is looked up even when nothing was chosen, so both calls must cope with having no
    // item; the state is then 0.
    line += " state " + std::to_string(Hux_Dbox_Menu_Item_State_Get(Hux_Dbox_Menu_Item_Get(ev)));
    if (ev && ev->parent) line += std::string(" under ") + Hux_Dbox_Menu_Item_Text_Get(ev->parent, ev->parent->index);
    item_calls.push_back(line);
}
// Two procedures that differ in one word, so a line shows whether the menu's common procedure or
// the item's own one ran.
void item_default(HuxT_Menu_Event *ev) { item_record("default", ev); }
void item_own(HuxT_Menu_Event *ev) { item_record("own", ev); }

// The submenu list has to be complete before the "Grid" item is created around it. Among the
// entries, "Dashed" has a procedure of its own; the others fall back on the one given to the open
// call.
HuxT_Dbox *item_menu() {
    KelT_Ll_Desc *grid = Kel_Ll_Create(), *top = Kel_Ll_Create();
    // The last argument is the item's state. As the test shows, 3 appears checked, 1 unchecked, 9
    // greyed and 0 without a mark.
    Kel_Ll_Append_Tail(grid, Hux_Dbox_Menu_Item_Create("Solid", nullptr, nullptr, 3));
    Kel_Ll_Append_Tail(grid, Hux_Dbox_Menu_Item_Create("Dashed", nullptr, item_own, 1));
    Kel_Ll_Append_Tail(grid, Hux_Dbox_Menu_Item_Create("Off", nullptr, nullptr, 9));
    Kel_Ll_Append_Tail(top, Hux_Dbox_Menu_Item_Create("Edit", nullptr, nullptr, 0));
    Kel_Ll_Append_Tail(top, Hux_Dbox_Menu_Separator_Create());
    Kel_Ll_Append_Tail(top, Hux_Dbox_Menu_Item_Create("Grid", grid, nullptr, 0));
    return Hux_Dbox_Mmenu_Open_Core({5, 5}, top, 0x80000005u, -1, 8, 0, item_default);
}

TEST(DboxMenu, MenusOfEntriesWalkSubmenusAndRunOneProcedure) {
    drv::reset();
    item_calls.clear();
    ASSERT_NE(item_menu(), nullptr);
    EXPECT_EQ(drv::menu_entries_at({}), (std::vector<std::string>{"Edit", "---", "Grid >"}));
    EXPECT_EQ(drv::menu_entries_at({"Grid"}), (std::vector<std::string>{"[x] Solid", "[ ] Dashed", "(grey) Off"}));
    EXPECT_TRUE(drv::menu_entries_at({"Edit"}).empty()) << "no submenu";
    EXPECT_FALSE(drv::choose_menu_path({"Grid"})) << "a submenu is not chosen";
    EXPECT_FALSE(drv::choose_menu_path({"Grid", "Off"})) << "greyed";
    EXPECT_FALSE(drv::choose_menu_path({"Grid", "Thick"}));
    // The three refused choices above must leave the menu open as well as run nothing, since the
    // next choice uses the same menu.
    EXPECT_TRUE(item_calls.empty());
    EXPECT_TRUE(drv::choose_menu_path({"Grid", "Solid"}));
    EXPECT_TRUE(drv::menu_entries_at({}).empty()) << "the menu closed after its choice";
    // A choice closes the menu, so it has to be built again for the next one.
    item_menu();
    EXPECT_TRUE(drv::choose_menu_path({"Grid", "Dashed"}));
    item_menu();
    EXPECT_TRUE(drv::choose_menu("Edit"));
    item_menu();
    EXPECT_TRUE(drv::close_menu());
    // There is one line for each choice: "Dashed" ran its own procedure and the common one did not
    // run as well. Closing without a choice still reports, with index -1.
    EXPECT_EQ(item_calls, (std::vector<std::string>{"default Solid 0 state 3 under Grid", "own Dashed 1 state 1 under Grid",
                                                    "default Edit 0 state 0", "default - -1 state 0"}));
}

TEST(DboxDescribe, ShowsControlsAndTableRows) {
    drv::reset();
    HuxT_Bbox r{0, 0, 10, 10};
    HuxT_Dbox *d = Hux_Dbox_Create("Pick", &r, 0, nullptr);
    KelT_Textlist *items = Kel_Textlist_Create();
    Kel_Textlist_Append(items, "NONE");
    Kel_Textlist_Append(items, "n1");
    Kel_Textlist_Append(items, "Bus  ");
    // The popup starts at entry 0, "NONE", and keeps its own copy of the entries, because the list
    // is destroyed right after.
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Popup_Menu_Create("pop", &r, 0, items, 0, 10));
    Kel_Textlist_Destroy(items);
    HuxT_Control *label = Hux_Ctl_Label_Create("l_x", &r, 0, "X  ");
    EXPECT_TRUE(drv::choose_popup(d, "pop", "n1"));
    // A popup's data is the index of the chosen entry held in the pointer itself; "n1" is entry 1.
    EXPECT_EQ((intptr_t)Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "pop")), 1);
    EXPECT_FALSE(drv::choose_popup(d, "pop", "n2"));
    /* Every entry is shown, without the blanks an entry ends with; no line
    ** ends with a blank (a label's). */
    Hux_Dbox_Ctl_Add(d, label);
    // The chosen entry stands before the bracket and the full list inside it. "Bus  " and "X  "
    // lose their trailing blanks in the description, though the stored texts keep them.
    EXPECT_EQ(drv::describe(d),
              "dialog Pick (hidden)\n  popup pop: n1 [NONE | n1 | Bus]\n  label l_x: X\n");
    /* An entry is chosen as it is shown, or as it is written. */
    EXPECT_TRUE(drv::choose_popup(d, "pop", "Bus"));
    EXPECT_EQ((intptr_t)Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "pop")), 2);
    EXPECT_TRUE(drv::choose_popup(d, "pop", "Bus  "));
    // The match is on the whole entry, so the beginning of "Bus" is not enough.
    EXPECT_FALSE(drv::choose_popup(d, "pop", "Bu"));
    std::vector<drv::Control_Info> controls = drv::controls(d);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[0].kind, "popup");
    EXPECT_EQ(controls[0].name, "pop");
    EXPECT_EQ(controls[0].entries, (std::vector<std::string>{"NONE", "n1", "Bus"}));
    drv::reset();
    EXPECT_TRUE(drv::controls(d).empty()); /* the dialog is gone */
}

} // namespace

namespace {

// A store procedure may close its own dialog (an OK-like cell).
int store_and_close(HuxT_Control *t, int, int, HuxT_Value *) {
    // The table is still inside its own store call at this point, so once this returns its code
    // must not touch the control or the dialog again.
    Hux_Dbox_Destroy(Hux_Ctl_Owner(t));
    return 1;
}

// Covers both ways into the store procedure, since either one has to survive the dialog
// disappearing beneath it.
TEST(DboxTable, StoreMayDestroyTheDialog) {
    drv::reset();
    HuxT_Bbox r{0, 0, 10, 10};
    int w = 10;
    for (int via_close = 0; via_close < 2; via_close++) {
        HuxT_Dbox *d = Hux_Dbox_Create("Closing", &r, 0, nullptr);
        // Action, display and convert are all null, so this also shows that an edit reaches the
        // store without them.
        HuxT_Control *t = Hux_Ctl_Table_Create("t", &r, 0, 0, 1, 1, &w, nullptr, nullptr, nullptr,
                                               store_and_close, nullptr);
        Hux_Dbox_Ctl_Add(d, t);
        if (via_close) {
            ASSERT_EQ(drv::type_cell(d, "t", 0, 0, "x"), 1);
            // Success is still reported although the table no longer exists; t and d must not be
            // used after this line.
            EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(t), 1);
        } else {
            EXPECT_EQ(drv::edit_cell(d, "t", 0, 0, "x"), 1);
        }
        EXPECT_TRUE(drv::dialogs().empty());
    }
}

} // namespace

// The commands offered to the focused dialog: only the dialog with the
// focus is asked, only for the commands it has handlers for, and its
// handler's answer is what the editor sees.
namespace {
std::vector<std::string> offered;
// Writes the title with the command number, so the trace shows which dialog was asked. Returning 1
// claims the command.
int take_cmd(HuxT_Dbox *d, int command) {
    offered.push_back(std::string(Hux_Dbox_Title_Get(d)) + " " + std::to_string(command));
    return 1;
}
// Declines without leaving a trace, so the save below appears in the result it returns and not in
// the list of offers.
int decline_cmd(HuxT_Dbox *, int) { return 0; }
} // namespace

TEST(HuxDbox, CommandsGoToTheFocusedDialogOnly) {
    drv::reset();
    offered.clear();
    HuxT_Bbox r = {0, 0, 100, 100};
    HuxT_Dbox *a = Hux_Dbox_Create("a", &r, 0, nullptr);
    HuxT_Dbox *b = Hux_Dbox_Create("b", &r, 0, nullptr);
    Hux_Dbox_Cmd_Handler_Set(a, HUXC_DBOX_CMD_COPY, take_cmd);
    Hux_Dbox_Cmd_Handler_Set(a, HUXC_DBOX_CMD_SAVE, decline_cmd);
    Hux_Dbox_Cmd_Handler_Set(b, HUXC_DBOX_CMD_PASTE, take_cmd);
    EXPECT_EQ(Hux_Dbox_Focus_Get(), nullptr);
    EXPECT_EQ(hux_dbox_copy(), 0); /* nobody has the focus */
    Hux_Dbox_Activate(a);
    EXPECT_EQ(Hux_Dbox_Focus_Get(), a);
    EXPECT_EQ(hux_dbox_copy(), 1);
    // A handler that declines and a missing handler look the same to the caller: both give 0.
    EXPECT_EQ(hux_dbox_save(), 0);  /* the handler declined */
    EXPECT_EQ(hux_dbox_paste(), 0); /* b has it, but b has no focus */
    EXPECT_EQ(hux_dbox_cut(), 0);   /* no handler */
    ASSERT_TRUE(drv::focus(b));
    EXPECT_EQ(hux_dbox_paste(), 1);
    EXPECT_EQ(hux_dbox_copy(), 0);
    /* A copy keeps the handlers; hiding or a click on the canvas drops the focus. */
    HuxT_Dbox *c = Hux_Dbox_Copy(a);
    drv::focus(c);
    EXPECT_EQ(hux_dbox_copy(), 1);
    Hux_Dbox_Hide(c);
    EXPECT_EQ(hux_dbox_copy(), 0);
    drv::focus(a);
    // Focusing nothing stands for the click on the canvas and takes the focus from a without
    // hiding it.
    drv::focus(nullptr);
    EXPECT_EQ(hux_dbox_copy(), 0);
    drv::focus(a);
    // Setting a null handler removes the one that was there, so the command goes unclaimed even
    // though a has the focus.
    Hux_Dbox_Cmd_Handler_Set(a, HUXC_DBOX_CMD_COPY, nullptr);
    EXPECT_EQ(hux_dbox_copy(), 0);
    Hux_Dbox_Destroy(a);
    EXPECT_EQ(Hux_Dbox_Focus_Get(), nullptr);
    EXPECT_FALSE(drv::focus(a));
    // The last "a 4" comes from the copy c, which took over the title of a along with its
    // handlers. The calls that returned 0 added nothing.
    EXPECT_EQ(offered, (std::vector<std::string>{"a 4", "b 5", "a 4"}));
    hux_sysop_page_prints();
    EXPECT_EQ(drv::counters().page_prints, 1);
}

// Icon palettes: one icon control per info, in list order, carrying the
// info's texts and client state; an update replaces the icons and keeps
// the strip's controls; the destroy procedure gets the palette state.
namespace {

std::vector<std::string> g_palette_calls;

// Reads the client state back as an int through the control, so each line proves that the icon got
// the pointer from its own info.
int icon_left(HuxT_Control *c) {
    g_palette_calls.push_back(std::string("left ") + Hux_Ctl_Name(c) + " " +
                              std::to_string(*static_cast<int *>(Hux_Ctl_Data_Get(c))));
    return 1;
}
// Joins the icon name, help card and tooltip. The test right-clicks the icon whose info has all of
// these texts, as the second one was given no tooltip or help card.
int icon_right(HuxT_Control *c) {
    g_palette_calls.push_back(std::string("right ") + Hux_Ctl_Icon_Name(c) + " " +
                              Hux_Ctl_Help_Card_Get(c) + " " + Hux_Ctl_Tooltip_Get(c));
    return 0;
}
void palette_gone(void *state) { g_palette_calls.push_back(static_cast<const char *>(state)); }
// Adds the strip's own control to the palette. It starts at entry 1, so "b" is its current text,
// and it has to survive an update of the icons.
void strip(HuxT_Dbox *d) {
    KelT_Textlist *items = Kel_Textlist_Create();
    Kel_Textlist_Append(items, "a");
    Kel_Textlist_Append(items, "b");
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Popup_Menu_Create("pick", nullptr, 0, items, 1, 5));
    Kel_Textlist_Destroy(items);
}
// Allocates a new value and adds 100, so a copied state differs from the original in both address
// and number. Whoever holds the copied list has to delete these values.
void *dup_int(void *s) { return new int(*static_cast<int *>(s) + 100); }

TEST(HuxIconPalette, IconsCarryTheirInfosAndUpdatesReplaceThem) {
    drv::reset();
    g_palette_calls.clear();
    // The infos point into this array, so it must outlive the palette and its icons.
    int kinds[3] = {0, 1, 4};
    KelT_Ll_Desc *infos = Kel_Ll_Create();
    Kel_Ll_Append_Tail(
        infos, Hux_Icon_Info_Create("m", "fix", "m (fix)", "fixed_comm", "tip", "doc", &kinds[0]));
    Kel_Ll_Append_Tail(infos, Hux_Icon_Info_Create("m", "mob", "m (mob)", "mobile_comm", nullptr,
                                                   nullptr, &kinds[1]));
    char state[] = "destroyed";
    HuxT_Bbox r = {10, 10, 300, 200};
    HuxT_Dbox *d = Hux_Icon_Palette_Open("pal", &r, infos, icon_left, nullptr, icon_right, nullptr,
                                         palette_gone, strip, 42, state, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Hux_Icon_Palette_State_Get(d), state);
    EXPECT_TRUE(drv::click_icon(d, "m (mob)"));
    EXPECT_TRUE(drv::click_icon(d, "m (fix)", "fix", true));
    // When an icon name is given along with the display name, both must match the same icon. "m
    // (fix)" has the icon name "fix", so "mob" hits nothing.
    EXPECT_FALSE(drv::click_icon(d, "m (fix)", "mob"));
    // "m (mob)" carries the state 1, and its control is named "m" like its neighbour's, so the
    // name alone would not tell the two icons apart.
    EXPECT_EQ(g_palette_calls, (std::vector<std::string>{"left m 1", "right fix doc tip"}));
    HuxT_Control *pick = Hux_Dbox_Ctl_Get(d, "pick");
    EXPECT_STREQ(Hux_Ctl_Popup_Current_Text(pick), "b");
    KelT_Ll_Desc *copy = Hux_Icon_Info_List_Copy(infos, dup_int);
    ASSERT_EQ(Kel_Ll_Count(copy), 2);
    auto *c1 = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(copy, 1));
    EXPECT_STREQ(c1->display_name, "m (mob)");
    EXPECT_EQ(c1->tooltip, nullptr);
    // The original state was 1, and dup_int made it 101, so the copied list does not share the
    // original pointer.
    EXPECT_EQ(*static_cast<int *>(c1->client_state), 101);
    KelT_Ll_Desc *next = Kel_Ll_Create();
    Kel_Ll_Append_Tail(next,
                       Hux_Icon_Info_Create("l", "dup", "l", nullptr, nullptr, nullptr, &kinds[2]));
    Hux_Icon_Palette_Update(d, next);
    EXPECT_FALSE(drv::click_icon(d, "m (mob)"));
    EXPECT_TRUE(drv::click_icon(d, "l"));
    EXPECT_NE(Hux_Dbox_Ctl_Get(d, "pick"), nullptr);
    // The new icon carries the third value of the array, 4.
    EXPECT_EQ(g_palette_calls.back(), "left l 4");
    // The palette goes first, while the infos, their states and the palette's own state text are
    // all still alive.
    Hux_Dbox_Destroy(d);
    EXPECT_EQ(g_palette_calls.back(), "destroyed");
    // All three lists still belong to the test, including the two given to the palette, so they
    // are freed here.
    for (KelT_Ll_Desc *l : {infos, copy, next}) {
        for (int i = 0; i < Kel_Ll_Count(l); i++) {
            auto *info = static_cast<HuxT_Icon_Info *>(Kel_Ll_Position_N(l, i));
            // The copied states alone came from new; the others point into the local array. The
            // pointer has to be read out of the info before the info itself is destroyed.
            if (l == copy) delete static_cast<int *>(info->client_state);
            Hux_Icon_Info_Destroy(info);
        }
        Kel_Ll_Destroy(l);
    }
}

} // namespace

namespace {

std::vector<std::string> g_pick_calls;
// The procedure receives the owner and not the pick list, which is why the line reads "accept
// owner".
void pick_accepted(HuxT_Dbox *owner) { g_pick_calls.push_back(std::string("accept ") + Hux_Dbox_Title_Get(owner)); }
void pick_cancelled(HuxT_Dbox *) { g_pick_calls.push_back("cancel"); }
void pick_gone(HuxT_Dbox *) { g_pick_calls.push_back("destroy"); }

// Copies the lines out, so the result can be compared after the list has been edited or destroyed.
std::vector<std::string> lines_of(const KelT_Textlist *l) {
    std::vector<std::string> out;
    for (int i = 0; i < Kel_Textlist_Count(l); i++) out.push_back(Kel_Textlist_Line_Get(l, i));
    return out;
}

TEST(PickList, AcceptEditsTheListInPlaceCancelLeavesItAndBothEndIt) {
    drv::reset();
    g_pick_calls.clear();
    HuxT_Dbox *owner = Hux_Dbox_Create("owner", nullptr, 0, nullptr);
    KelT_Textlist *edited = Kel_Textlist_Create(), *choices = Kel_Textlist_Create();
    Kel_Textlist_Append(edited, "b");
    for (const char *c : {"a", "c"}) Kel_Textlist_Append(choices, c);
    // Opens the same pick list on the same two lists each time, so a later opening starts from
    // whatever the earlier one left in the edited list.
    auto open = [&] {
        return Hux_Pvase_Open_State(HuxT_Point{20, 30}, edited, choices, 0, owner, pick_gone,
                                    pick_accepted, pick_cancelled, 4);
    };
    HuxT_Dbox *pick = open();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(Hux_Dbox_Parent(pick), owner);
    EXPECT_EQ(drv::pick_list(pick), (std::vector<std::string>{"b"}));
    // The set is refused as a whole: "b" is known, but one unknown entry is enough.
    EXPECT_FALSE(drv::pick_set(pick, {"b", "z"})); /* z is not offered */
    // "b" comes from the edited list while "a" and "c" come from the choices, and the given order
    // is kept.
    EXPECT_TRUE(drv::pick_set(pick, {"c", "b", "a"}));
    EXPECT_EQ(lines_of(edited), (std::vector<std::string>{"b"})); /* not before accept */
    EXPECT_TRUE(drv::pick_accept(pick));
    EXPECT_EQ(lines_of(edited), (std::vector<std::string>{"c", "b", "a"}));
    // The accept procedure runs before the destroy procedure, so it is called while the pick list
    // is ending and not after.
    EXPECT_EQ(g_pick_calls, (std::vector<std::string>{"accept owner", "destroy"}));
    EXPECT_EQ(drv::dialog("Pick List"), nullptr);

    pick = open();
    EXPECT_TRUE(drv::pick_set(pick, {}));
    EXPECT_TRUE(drv::pick_cancel(pick));
    // The emptied selection was dropped by the cancel, and the three lines from the earlier accept
    // remain.
    EXPECT_EQ(lines_of(edited).size(), 3u);
    EXPECT_EQ(g_pick_calls.back(), "destroy");
    // Entries 0 and 1 belong to the accepted list, so the cancel is entry 2 and the destroy
    // follows it.
    EXPECT_EQ(g_pick_calls[2], "cancel");
    EXPECT_FALSE(drv::pick_accept(owner)); /* no pick list */

    /* A pick list goes with its owner, its destroy procedure last. */
    open();
    Hux_Dbox_Destroy(owner);
    EXPECT_EQ(g_pick_calls.back(), "destroy");
    EXPECT_TRUE(drv::dialogs().empty());
    // The lists belong to the test and are freed once no pick list is left that could still write
    // to them.
    Kel_Textlist_Destroy(edited);
    Kel_Textlist_Destroy(choices);
}

std::vector<std::string> g_prompt_calls;
// The client pointer leads each line, which shows that it came through unchanged. Returning 1 lets
// the prompt end.
int prompt_confirm(const char *name, void *client) {
    g_prompt_calls.push_back(std::string(static_cast<const char *>(client)) + " " + name);
    return 1;
}
void prompt_cancel(void *client) {
    g_prompt_calls.push_back(std::string(static_cast<const char *>(client)) + " cancel");
}

TEST(WritePrompt, ProposesANameAndCallsBackWithTheClient) {
    drv::reset();
    g_prompt_calls.clear();
    char client[] = "c";
    HuxT_Point at = {0, 0};
    // Answers are queued before the prompt opens and used up when the driver settles. One answer
    // is queued here for two prompts, so the second goes unanswered.
    drv::answer_file("chosen");
    Hux_Tfile_Write_Protect_Dbox(56, "proposed", prompt_confirm, prompt_cancel, 0, client, &at, 0);
    drv::settle();
    Hux_Tfile_Write_Protect_Dbox(56, "again", prompt_confirm, prompt_cancel, 0, client, &at, 0);
    drv::settle(); /* unanswered: cancelled */
    EXPECT_EQ(g_prompt_calls, (std::vector<std::string>{"c chosen", "c cancel"}));
    std::vector<drv::Question> q = drv::questions();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].kind, "tfile_write");
    // The question records the name the prompt offered, which differs from the name that was
    // finally given.
    EXPECT_EQ(q[0].proposed, "proposed");
    EXPECT_EQ(q[0].text, "write model (kind 56) as proposed");
}

// Accepts names of three or more characters, so "ab" and "x" are refused and "abc" passes.
int only_long_names(const char *name, void *) { return std::string(name).size() > 2 ? 1 : 0; }

TEST(WritePrompt, AValidationRefusalKeepsThePromptForTheNextName) {
    drv::reset();
    g_prompt_calls.clear();
    char client[] = "c";
    drv::answer_file("ab");
    drv::answer_file("abc");
    Hux_Tfile_Write_Protect_Dbox_With_Validation(5, "p", prompt_confirm, prompt_cancel, 0, client,
                                                 nullptr, 0, only_long_names);
    drv::settle();
    // The refused "ab" does not reach the confirm procedure, which sees just the name that passed.
    EXPECT_EQ(g_prompt_calls, (std::vector<std::string>{"c abc"}));
    // Asking again after a refusal counts as a new question, so one prompt leaves two here.
    EXPECT_EQ(drv::questions().size(), 2u);
    /* Refused and then unanswered: cancelled. */
    g_prompt_calls.clear();
    drv::answer_file("x");
    Hux_Tfile_Write_Protect_Dbox_With_Validation(5, "p", prompt_confirm, prompt_cancel, 0, client,
                                                 nullptr, 0, only_long_names);
    drv::settle();
    EXPECT_EQ(g_prompt_calls, (std::vector<std::string>{"c cancel"}));
}

std::vector<std::string> g_close_calls;
void close_save() { g_close_calls.push_back("save"); }
void close_nosave() { g_close_calls.push_back("nosave"); }
void close_cancel() { g_close_calls.push_back("cancel"); }

TEST(CloseConfirm, AsksAsTheQuitConfirmationDoes) {
    struct Case {
        std::vector<bool> answers;
        const char *call;
        size_t questions;
    };
    // A yes to the first question saves and ends there. A no leads to the second question, where
    // yes closes without saving and no cancels. Without any answer both questions are asked and
    // the result is the same as two noes.
    for (const Case &c : {Case{{true}, "save", 1}, Case{{false, true}, "nosave", 2},
                          Case{{false, false}, "cancel", 2}, Case{{}, "cancel", 2}}) {
        drv::reset();
        g_close_calls.clear();
        for (bool a : c.answers) drv::answer_confirm(a);
        Hux_Tfile_Close_Confirm(5, "lab", 0, close_save, close_nosave, close_cancel);
        drv::settle();
        EXPECT_EQ(g_close_calls, (std::vector<std::string>{c.call}));
        std::vector<drv::Question> q = drv::questions();
        // This has to stop the test on a mismatch, because the entries read below exist only if
        // the count is right.
        ASSERT_EQ(q.size(), c.questions);
        EXPECT_EQ(q[0].text, "Save changes to \"lab\"?");
        if (c.questions > 1) {
            EXPECT_EQ(q[1].text, "Close \"lab\" without saving?");
        }
    }
}

/* The fields' texts at each select, and what select answers: 0 keeps the
** prompt up for the next answer. */
std::vector<std::string> g_multi_calls;
int g_multi_answer = 0;
// Joins the fields with commas into one line, so two fields holding x and y give "select x,y". The
// answer comes from a global so the test can change it between prompts.
int multi_select(KelT_Textlist *values, void *) {
    std::string all;
    for (int i = 0; i < Kel_Textlist_Count(values); i++)
        all += (i ? "," : "") + std::string(Kel_Textlist_Line_Get(values, i));
    g_multi_calls.push_back("select " + all);
    return g_multi_answer;
}
// Records how many fields it was given, which shows that the values are still passed on when the
// prompt is abandoned.
int multi_abort(KelT_Textlist *values, void *) {
    g_multi_calls.push_back("abort " + std::to_string(Kel_Textlist_Count(values)));
    return 2;
}

TEST(MultiPrompt, StaysUpWhileItsSelectRefusesAndClosesOtherwise) {
    // Both 1 and 2 close the prompt in the second half; the first half uses 0 in each round.
    for (int answer : {1, 2}) {
        drv::reset();
        g_multi_calls.clear();
        g_multi_answer = 0;
        KelT_Textlist *labels = Kel_String_To_List("A:|B:", "|");
        KelT_Textlist *values = Kel_String_To_List("a|b", "|");
        drv::answer_prompt(std::vector<std::string>{"x", "y"});
        drv::answer_prompt("only"); /* the second field keeps its text */
        HuxT_Dbox *d = Hux_Prompt_Dbox_Multi_Open("Names", labels, nullptr, values, multi_select,
                                                  multi_abort, 1, nullptr, 5);
        // Both lists are destroyed before the prompt is answered, so the prompt must be working
        // from its own copies.
        Kel_Textlist_Destroy(labels);
        Kel_Textlist_Destroy(values);
        ASSERT_NE(d, nullptr);
        // Field names count from 0, so f_1 is the second field and shows the second starting
        // value.
        EXPECT_EQ(drv::describe(d).find("field f_1: b") != std::string::npos, true);
        drv::settle(); /* both refused, then unanswered: abandoned */
        // The second answer filled the first field alone, and "y" stayed from the answer before
        // it, so a refusal keeps what was typed.
        EXPECT_EQ(g_multi_calls,
                  (std::vector<std::string>{"select x,y", "select only,y", "abort 2"}));
        EXPECT_EQ(drv::dialog("Names"), nullptr);
        EXPECT_EQ(drv::questions()[0].proposed, "a | b");

        g_multi_calls.clear();
        g_multi_answer = answer;
        labels = Kel_String_To_List("A:", "|");
        drv::answer_prompt("z");
        // With no list of starting values the prompt still opens, with one field for its one
        // label.
        Hux_Prompt_Dbox_Multi_Open("One", labels, nullptr, nullptr, multi_select, multi_abort, 1,
                                   nullptr, 5);
        Kel_Textlist_Destroy(labels);
        drv::settle();
        // No abort follows, so a select that closes the prompt is the end of it.
        EXPECT_EQ(g_multi_calls, (std::vector<std::string>{"select z"}));
        EXPECT_EQ(drv::dialog("One"), nullptr) << answer;
    }
}

int g_presses = 0;
int dialog_pressed(HuxT_Dbox *, HuxT_Dbox_Event_Record *ev) {
    // Packs the event number and the height of the press into one number. Event 1 at y 50 gives 1
    // * 1000 + 50 = 1050.
    g_presses = ev->event * 1000 + Hux_Point.y;
    return 0;
}
int button_pressed(HuxT_Control *) { return ++g_presses; }

TEST(DisabledDialog, TakesNoUserActionUntilEnabled) {
    drv::reset();
    g_presses = 0;
    HuxT_Dbox *d = Hux_Dbox_Create("d", nullptr, 0, nullptr);
    HuxT_Bbox r = {0, 0, 10, 10};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("b", &r, 0, "B", button_pressed));
    Hux_Dbox_Action_Set(d, 1, dialog_pressed);
    EXPECT_EQ(Hux_Dbox_Action_Get(d, 1), dialog_pressed);
    EXPECT_EQ(Hux_Dbox_Action_Get(d, 5), nullptr);
    Hux_Dbox_Enable_Set(d, 0);
    EXPECT_EQ(Hux_Dbox_Is_Enabled(d), 0);
    // The button is itself enabled, so the refusal comes from the dialog's own setting.
    EXPECT_FALSE(drv::press_button(d, "b"));
    EXPECT_FALSE(drv::press_dialog_at(d, 5, 50));
    EXPECT_EQ(g_presses, 0);
    Hux_Dbox_Enable_Set(d, 1);
    EXPECT_TRUE(drv::press_dialog_at(d, 5, 50));
    EXPECT_EQ(g_presses, 1050);
    EXPECT_TRUE(drv::press_button(d, "b"));
    // The button procedure adds one to the 1050 left by the dialog's press, so 1051 shows that it
    // ran exactly once.
    EXPECT_EQ(g_presses, 1051);
    HuxT_Bbox bounds;
    Hux_Dbox_Bounds_Set(d, &r);
    // The set rectangle ends at 10, 10, while the computed one takes the requested 300 by 200 from
    // the corner at 0, 0.
    Hux_Dbox_Bounds_Compute(d, 300, 200, &bounds);
    EXPECT_EQ(bounds.x2, 300);
    EXPECT_EQ(bounds.y2, 200);
    Hux_Dbox_Destroy(d);
}

TEST(IconProcedures, EachSlotIsItsOwn) {
    drv::reset();
    g_presses = 0;
    HuxT_Dbox *d = Hux_Dbox_Create("d", nullptr, 0, nullptr);
    HuxT_Control *icon = Hux_Ctl_Icon_Create("i", nullptr, 0, "node", 0, button_pressed);
    Hux_Dbox_Ctl_Add(d, icon);
    /* Clearing procedures 1 and 3 leaves the left click's procedure. */
    Hux_Ctl_Action_Set(icon, 1, nullptr);
    Hux_Ctl_Action_Set(icon, 3, nullptr);
    EXPECT_TRUE(drv::press_button(d, "i"));
    // The procedure given at creation is the one that ran, once, starting from 0.
    EXPECT_EQ(g_presses, 1);
    // Replaces font 4's cell for the whole program. The reset below must bring back the usual
    // width of 7, or later text measurements would change.
    drv::set_font_cell(4, 9, 18);
    HuxT_Area a;
    Hux_Char_Area(4, &a, nullptr);
    EXPECT_EQ(a.width, 9);
    drv::reset();
    Hux_Char_Area(4, &a, nullptr);
    EXPECT_EQ(a.width, 7);
}

TEST(HuxDbox, ContentAreaIsTheDialogUntilControlsAreAdded) {
    drv::reset();
    HuxT_Bbox rect{10, 10, 310, 360};
    HuxT_Dbox *d = Hux_Dbox_Create("content", &rect, 17, nullptr);
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(d, &w, &h);
    // Without controls the area is the size of the rectangle: 310 - 10 = 300 wide and 360 - 10 =
    // 350 high.
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 350);
    HuxT_Bbox a{10, 10, 230, 210}, b{240, 10, 341, 90};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("a", &a, 0, "a"));
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("b", &b, 0, "b"));
    Hux_Dbox_Content_Area_Get(d, &w, &h);
    // The right edge comes from b (341 against 230) and the bottom from a (210 against 90). The
    // left margin of 10 is not taken off, so this is an extent from the dialog's origin.
    EXPECT_EQ(w, 341); /* the right and bottom edges of the controls */
    EXPECT_EQ(h, 210);
    EXPECT_EQ(hux_ctl_table_height_compute(3, 0), 80);
    HuxT_Area area{};
    // The last argument limits how many characters are measured, and -1 means the whole text.
    // "Choose From Maps" has 16 characters at 7 each, which gives 112; a limit of 6 gives 42.
    Hux_Text_Area_Max(4, &area, "Choose From Maps", -1);
    EXPECT_EQ(area.width, 7 * 16);
    Hux_Text_Area_Max(4, &area, "Choose From Maps", 6);
    EXPECT_EQ(area.width, 7 * 6);
    Hux_Dbox_Destroy(d);
}

} // namespace

namespace {

/* A dialog that comes into view says so once, by its title; showing or
** activating it again, and message boxes, say nothing of the kind. */
TEST(DboxOpened, ShowingAHiddenDialogIsLoggedOnce) {
    drv::reset();
    HuxT_Bbox r{0, 0, 10, 10};
    HuxT_Dbox *d = Hux_Dbox_Create("Settings", &r, 0, nullptr);
    EXPECT_TRUE(drv::log().empty()); /* made, not shown */
    Hux_Dbox_Show(d);
    // The dialog is already on screen, so neither this nor the second show adds a line to the log.
    Hux_Dbox_Activate(d);
    Hux_Dbox_Show(d);
    Hux_Msg(1, "a message", nullptr, nullptr);
    Hux_Dbox_Hide(d);
    // Activating a hidden dialog also shows it, and that counts as a new opening, hence the second
    // line for the same title.
    Hux_Dbox_Activate(d); /* shown again after hiding */
    EXPECT_EQ(drv::log(), (std::vector<std::string>{"dialog opened: Settings", "message: a message",
                                                    "dialog opened: Settings"}));
    /* A dialog shown before it has a title is told by the title it gets. */
    drv::reset();
    // With an empty title there is nothing to log it by, so the entry waits for the first title
    // set while the dialog is shown.
    HuxT_Dbox *untitled = Hux_Dbox_Create("", &r, 0, nullptr);
    Hux_Dbox_Show(untitled);
    EXPECT_TRUE(drv::log().empty());
    Hux_Dbox_Title_Set(untitled, "Palette");
    // The opening has been reported by now, so a later change of title adds nothing.
    Hux_Dbox_Title_Set(untitled, "Palette (renamed)");
    EXPECT_EQ(drv::log(), (std::vector<std::string>{"dialog opened: Palette"}));
    drv::reset();
}

} // namespace
