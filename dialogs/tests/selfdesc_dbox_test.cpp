/*
** Tests of the self-description dialog and its one-of and range value
** dialogs, driven through the toolkit's driver.
*/
#include "dialogs_fixture.h"

using namespace dlgtest;

namespace {

// Control names by which the tests look up the dialog's two tables. Hux_Dbox_Ctl_Get answers null
// for a name the dialog lacks, so a misspelt name here would look like a missing table.
const char *const kReq = "Req_table";
const char *const kAssgn = "Assgn_table";

// What the accept and created callbacks leave behind for a test to read. The fields that start at
// -1 show whether accept ran at all, since it overwrites them. The test sets answer before
// pressing OK: 1 lets the dialog close, 0 keeps it open.
struct Accepted {
    int calls = 0;
    int answer = 1;
    int inherited = -1;
    int priority = -1;
    std::vector<std::string> reqs; /* "name|comparator|value" */
    int created = 0;
    bool controls_at_create = false;
};

// Flattens the requirements in list order, so a whole list can be compared in one expectation. A
// requirement named speed with comparator Equals (0) and value 10 becomes "speed|0|10". Name and
// value must not be null, because std::string cannot be built from a null pointer.
std::vector<std::string> req_rows(const SelfdescT_Base *base) {
    std::vector<std::string> out;
    for (int i = 0; i < base->reqs->count; i++) {
        auto *r = static_cast<SelfdescT_Req *>(Kel_Ll_Position_N(base->reqs, i));
        out.push_back(std::string(r->name) + "|" + std::to_string(r->comparator) + "|" + r->value);
    }
    return out;
}

// Stands in for the dialog's owner when OK is pressed. It copies what it needs as strings and
// numbers, so the tests never touch the passed base after the dialog has closed.
int accept(SelfdescT_Base *base, HuxT_Dbox *, void *state, int inherited) {
    auto *a = static_cast<Accepted *>(state);
    a->calls++;
    a->inherited = inherited;
    a->priority = base->priority;
    a->reqs = req_rows(base);
    return a->answer;
}

// Looks for the requirements table at the moment of the call. The tests expect it to be absent,
// which fixes that this callback comes before the tables are made.
void created(HuxT_Dbox *dbox, void *state) {
    auto *a = static_cast<Accepted *>(state);
    a->created++;
    a->controls_at_create = Hux_Dbox_Ctl_Get(dbox, kReq) != nullptr;
}

// Appends one requirement to a base. The record is not freed here: it stays in the base's list.
// Tests call this before opening the dialog, because the dialog works on its own copy and would
// not see later additions.
void add_req(SelfdescT_Base *base, const char *name, int comparator, const char *value) {
    SelfdescT_Req *r = selfdesc_base_req_create();
    Yar_Text_Set(&r->name, name);
    r->comparator = comparator;
    Yar_Text_Set(&r->value, value);
    Kel_Ll_Append_Tail(base->reqs, r);
}

class Selfdesc : public Dialogs_Test {
protected:
    void SetUp() override {
        Dialogs_Test::SetUp();
        base = Selfdesc_Base_Create();
    }
    // The dialogs go first, through the parent's teardown, and the base they were opened on after
    // them. The link models are cleared so that a model stored under "lk" by one test is not
    // inherited in the next.
    void TearDown() override {
        Dialogs_Test::TearDown();
        Selfdesc_Base_Destroy(base);
        YarX_Deriv_Link_Models_Clear();
    }
    // Opens the dialog with this fixture's record as callback state. A null result is reported
    // with EXPECT, since the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    HuxT_Dbox *open(int options, const HuxT_Bbox *pane = nullptr) {
        HuxT_Dbox *d = Selfdesc_Dbox_Selfdesc_Editdbox_Open("lk", &acc, accept, pane, created, base,
                                                            &source, options);
        EXPECT_NE(d, nullptr);
        return d;
    }
    // Both value dialogs name their table "onecol", so this serves the range and the one-of dialog
    // alike. The text list it fetches is destroyed here once its lines are copied.
    std::vector<std::string> frame_lines(HuxT_Dbox *value_dbox) {
        KelT_Textlist *tl = Hux_Frame_Onecol_Table_Data_Get(Hux_Dbox_Ctl_Get(value_dbox, "onecol"));
        std::vector<std::string> out = tk::lines(tl);
        Kel_Textlist_Destroy(tl);
        return out;
    }
    SelfdescT_Base *base = nullptr;
    // A member rather than a local, because the dialog is given its address and not just the text.
    // The same name appears in the title and selects the derived link model.
    const char *source = "lk";
    Accepted acc;
};

} // namespace

TEST_F(Selfdesc, EmptySelfDescriptionShowsTwoTablesOfThreeRows) {
    HuxT_Dbox *d = open(0);
    EXPECT_STREQ(Hux_Dbox_Title_Get(d), "lk Self-description");
    EXPECT_EQ(acc.created, 1);
    // The callback ran, as the count above shows, but found no requirements table yet.
    EXPECT_FALSE(acc.controls_at_create);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, kReq)), 3);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, kAssgn)), 3);
    // Row -1 addresses the column headings.
    EXPECT_EQ(drv::cell_text(d, kReq, -1, 0), "Characteristic");
    EXPECT_EQ(drv::cell_text(d, kReq, -1, 1), "Comparator");
    EXPECT_EQ(drv::cell_text(d, kAssgn, -1, 0), "Attribute");
    EXPECT_EQ(drv::cell_text(d, kAssgn, -1, 1), "Type");
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "row_delete")));
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "Inherit"), nullptr);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "priority_field"), nullptr);
}

// The priority option is combined with view-only to show that the field still appears but is
// disabled, while the buttons and the Inherit box that could change something are not made at all.
TEST_F(Selfdesc, ViewOnlyShowsOnlyCloseAndNeverAccepts) {
    add_req(base, "speed", SelfdescC_Equals, "10");
    HuxT_Dbox *d = open(SELFDESCC_VIEW_ONLY | SELFDESCC_PRIORITY);
    for (const char *ctl : {"OK", "Cancel", "row_delete", "Inherit"})
        EXPECT_EQ(Hux_Dbox_Ctl_Get(d, ctl), nullptr) << ctl;
    ASSERT_NE(Hux_Dbox_Ctl_Get(d, "Close"), nullptr);
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "priority_field")));
    // An answer of -1 means the cell takes no typing. Row 0 holds a requirement and row 1 is
    // empty, so both changing and adding are covered.
    EXPECT_EQ(drv::type_cell(d, kReq, 0, 0, "x"), -1);
    EXPECT_EQ(drv::type_cell(d, kReq, 1, 0, "x"), -1);
    EXPECT_EQ(drv::type_cell(d, kAssgn, 0, 0, "x"), -1);
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 0), "speed");
    ASSERT_TRUE(drv::press_button(d, "Close"));
    EXPECT_FALSE(is_open(d));
    EXPECT_EQ(acc.calls, 0);
}

TEST_F(Selfdesc, NewRowsStartWithTheirName) {
    HuxT_Dbox *d = open(0);
    // Without a name the row has no requirement behind it, so its comparator and value cells take
    // no typing.
    EXPECT_EQ(drv::type_cell(d, kReq, 0, 1, "Equals"), -1);
    EXPECT_EQ(drv::type_cell(d, kReq, 0, 2, "v"), -1);
    EXPECT_EQ(drv::edit_cell(d, kReq, 0, 0, "   "), 1); /* only blanks: nothing */
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 0), "");
    EXPECT_EQ(drv::edit_cell(d, kReq, 0, 0, "  bw  "), 1);
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 0), "  bw  "); /* as typed */
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 1), "Equals");
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 2), "");
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "row_delete")));
    EXPECT_EQ(drv::edit_cell(d, kReq, 0, 0, "  "), 1); /* blanks over a name keep it */
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 0), "  bw  ");

    // The two tables treat blanks differently: a requirement keeps its name as typed, an
    // assignment loses the blanks around it.
    EXPECT_EQ(drv::edit_cell(d, kAssgn, 0, 0, "  rate "), 1);
    EXPECT_EQ(drv::cell_text(d, kAssgn, 0, 0), "rate"); /* stripped */
    EXPECT_EQ(drv::cell_text(d, kAssgn, 0, 1), "Constant");
    EXPECT_EQ(drv::edit_cell(d, kAssgn, 0, 2, "42"), 1);
    EXPECT_EQ(drv::cell_text(d, kAssgn, 0, 2), "42");
    ASSERT_TRUE(drv::click_cell(d, kAssgn, 0, 1));
    EXPECT_EQ(drv::choose_cell_menu(d, kAssgn, "Characteristic"), 1);
    EXPECT_EQ(drv::cell_text(d, kAssgn, 0, 1), "Characteristic");

    // The last row is asked for again on each pass because the table grows as names are added. In
    // the end there are four requirements and one empty row, hence 5.
    for (const char *name : {"a", "b", "c"})
        EXPECT_EQ(
            drv::edit_cell(d, kReq, Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, kReq)) - 1, 0, name),
            1);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, kReq)), 5);
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(acc.calls, 1);
    // The comparator 0 is the Equals each new row starts with, and a value never entered comes out
    // as empty text.
    EXPECT_EQ(acc.reqs, (std::vector<std::string>{"  bw  |0|", "a|0|", "b|0|", "c|0|"}));
    EXPECT_EQ(base->reqs->count, 0); /* the caller's copy is untouched */
}

TEST_F(Selfdesc, ComparatorNamesAreLookedUp) {
    add_req(base, "speed", SelfdescC_Equals, "10");
    HuxT_Dbox *d = open(0);
    ASSERT_TRUE(drv::click_cell(d, kReq, 0, 1));
    EXPECT_EQ(drv::choose_cell_menu(d, kReq, "Contains"), 1);
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 1), "Contains");
    // Starts out empty and is filled further down, where it must be cleared again after the store.
    HuxT_Value v = {0, 0, 0, nullptr};
    // The converter is called directly because the text is no comparator's name and could not be
    // picked from the menu. Its answer 0 means refused.
    EXPECT_EQ(selfdesc_requirements_convert(Hux_Dbox_Ctl_Get(d, kReq), 0, 1, "Bogus", &v), 0);
    EXPECT_TRUE(drv::messages().empty()); /* refused without a message */
    /* A store of the wrong kind changes nothing. */
    ASSERT_TRUE(drv::click_cell(d, kReq, 0, 1));
    // The cell is selected first, so the refusal comes from the value being a string and not from
    // a missing selection.
    Hux_Dbox_Value_String_Set(&v, "Range");
    EXPECT_EQ(selfdesc_requirements_store(Hux_Dbox_Ctl_Get(d, kReq), 0, 1, &v), -1);
    Hux_Value_Clear(&v);
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 1), "Contains");
}

// The first value splits at " TO " into the lines "1" and "5" and is joined again on OK. The
// second has no such separator, so both bounds start empty.
TEST_F(Selfdesc, RangeDialogEditsTheBounds) {
    add_req(base, "speed", SelfdescC_Range, "1 TO 5");
    add_req(base, "size", SelfdescC_Range, "big");
    HuxT_Dbox *d = open(0);
    // Although typing is refused, the attempt also opens the range dialog, which the next line
    // looks up.
    EXPECT_EQ(drv::type_cell(d, kReq, 0, 2, "typed"), -1); /* a dialog, not a text edit */
    HuxT_Dbox *range = drv::dialog("Set Range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(frame_lines(range), (std::vector<std::string>{"1", "5"}));
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(range, &b);
    EXPECT_EQ(b.x2 - b.x1, 250);
    ASSERT_TRUE(drv::press_button(range, "OK"));
    EXPECT_FALSE(is_open(range));
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 2), "1 TO 5");

    ASSERT_TRUE(drv::click_cell(d, kReq, 1, 2));
    range = drv::dialog("Set Range");
    EXPECT_EQ(frame_lines(range), (std::vector<std::string>{"", ""}));
    ASSERT_TRUE(drv::press_button(range, "OK"));
    // Two empty bounds are joined like any others, so accepting the dialog replaces "big" with the
    // bare separator.
    EXPECT_EQ(drv::cell_text(d, kReq, 1, 2), " TO ");
}

// The value is split at commas, one line for each part, and OK joins the lines again. An empty
// value gives no lines at all, not a single blank one.
TEST_F(Selfdesc, OneOfDialogShowsOneLinePerValue) {
    add_req(base, "codec", SelfdescC_One_Of, "a,b,c");
    add_req(base, "none", SelfdescC_One_Of, "");
    HuxT_Dbox *d = open(0);
    ASSERT_TRUE(drv::click_cell(d, kReq, 0, 2));
    HuxT_Dbox *oneof = drv::dialog("Set Value");
    ASSERT_NE(oneof, nullptr);
    EXPECT_EQ(frame_lines(oneof), (std::vector<std::string>{"a", "b", "c"}));
    ASSERT_TRUE(drv::press_button(oneof, "OK"));
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 2), "a,b,c");

    ASSERT_TRUE(drv::click_cell(d, kReq, 1, 2));
    oneof = drv::dialog("Set Value");
    EXPECT_TRUE(frame_lines(oneof).empty());
    ASSERT_TRUE(drv::press_button(oneof, "Cancel"));
    EXPECT_FALSE(is_open(oneof));
}

// The value dialogs are separate windows that may still be open when their requirement, or the
// whole self-description dialog, has gone. Pressing OK in one must then close it without writing
// anywhere.
TEST_F(Selfdesc, ValueDialogOutlivingItsRequirementWritesNothing) {
    add_req(base, "speed", SelfdescC_Range, "1 TO 5");
    add_req(base, "codec", SelfdescC_One_Of, "a,b");
    HuxT_Dbox *d = open(0);
    ASSERT_TRUE(drv::click_cell(d, kReq, 1, 2));
    HuxT_Dbox *oneof = drv::dialog("Set Value");
    // Clicking the name cell selects row 1, the row that the delete button then removes while its
    // one-of dialog is still up.
    ASSERT_TRUE(drv::click_cell(d, kReq, 1, 0));
    ASSERT_TRUE(drv::press_button(d, "row_delete"));
    EXPECT_EQ(drv::cell_text(d, kReq, 1, 0), "");
    ASSERT_TRUE(drv::press_button(oneof, "OK")); /* the requirement is gone */

    ASSERT_TRUE(drv::click_cell(d, kReq, 0, 2));
    HuxT_Dbox *range = drv::dialog("Set Range");
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_FALSE(is_open(d));
    ASSERT_TRUE(drv::press_button(range, "OK")); /* the dialog is gone */
    EXPECT_EQ(acc.calls, 0);
}

TEST_F(Selfdesc, PriorityFieldAndAcceptAnswer) {
    base->priority = 5;
    // Two dialogs are open on the same base, one without and one with the priority field, so that
    // their heights can be compared: the field adds 22.
    HuxT_Dbox *plain = open(0);
    HuxT_Bbox b0;
    Hux_Dbox_Bounds_Get(plain, &b0);
    HuxT_Dbox *d = open(SELFDESCC_PRIORITY);
    HuxT_Bbox b8;
    Hux_Dbox_Bounds_Get(d, &b8);
    EXPECT_EQ((b8.y2 - b8.y1) - (b0.y2 - b0.y1), 22);
    EXPECT_EQ(Hux_Dbox_Ctl_Get(d, "Inherit"), nullptr);
    EXPECT_EQ(static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "priority_field"))),
              std::string("5"));

    acc.answer = 0;
    // Only the leading digits count: "12x" is accepted as 12, and "abc" further down, with none,
    // as 0.
    ASSERT_TRUE(drv::set_field(d, "priority_field", "12x"));
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(acc.calls, 1);
    EXPECT_EQ(acc.priority, 12);
    EXPECT_TRUE(is_open(d)); /* an answer other than 1 keeps it open */
    acc.answer = 1;
    ASSERT_TRUE(drv::set_field(d, "priority_field", "abc"));
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(acc.priority, 0);
    EXPECT_FALSE(is_open(d));
}

TEST_F(Selfdesc, PaneReservesRoomAboveTheTables) {
    HuxT_Bbox pane = {0, 0, 600, 50};
    HuxT_Dbox *d = open(0, &pane);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    EXPECT_EQ(b.x2, 600);
    // The pane's height of 50 is added to the plain dialog's 440, so the bottom edge is at 490.
    EXPECT_EQ(b.y2, 440 + 50);
}

TEST_F(Selfdesc, InheritReadsTheDerivedLinkModel) {
    add_req(base, "own", SelfdescC_Equals, "1");
    HuxT_Dbox *d = open(SELFDESCC_INHERIT | SELFDESCC_PRIORITY);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    // The plain 440 plus 22 for the priority field is 462, and the Inherit box adds another 32,
    // making 494.
    EXPECT_EQ(b.y2, 462 + 32);

    /* An unreadable model: an error print and nothing else changes. */
    ASSERT_TRUE(drv::set_check(d, "Inherit", true));
    ASSERT_EQ(drv::errors().size(), 1u);
    EXPECT_NE(drv::errors()[0].find("Unable to read derived link model (lk)."), std::string::npos);
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 0), "own");
    // The box must be cleared so that checking it again makes the dialog read the model a second
    // time.
    ASSERT_TRUE(drv::set_check(d, "Inherit", false));

    SelfdescT_Base *model = Selfdesc_Base_Create();
    add_req(model, "inherited", SelfdescC_Contains, "x");
    model->priority = 4;
    YarX_Deriv_Link_Model_Set("lk", model);
    // The model is destroyed before the dialog reads it, so the test depends on the setter having
    // kept a copy.
    Selfdesc_Base_Destroy(model);
    ASSERT_TRUE(drv::set_check(d, "Inherit", true));
    // The inherited requirement takes the place of "own" and is not added after it.
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 0), "inherited");
    EXPECT_EQ(drv::cell_text(d, kReq, 0, 1), "Contains");
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "row_delete")));
    HuxT_Control *prio = Hux_Dbox_Ctl_Get(d, "priority_field");
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(prio));
    EXPECT_EQ(static_cast<const char *>(Hux_Ctl_Data_Get(prio)), std::string("4"));
    ASSERT_TRUE(drv::press_button(d, "OK"));
    EXPECT_EQ(acc.inherited, 1);
    // The 3 is the number of Contains.
    EXPECT_EQ(acc.reqs, (std::vector<std::string>{"inherited|3|x"}));
}

// Inheriting replaces the content for good: clearing the box does not bring the earlier
// requirements back, it only makes the inherited ones editable.
TEST_F(Selfdesc, UncheckingInheritKeepsTheInheritedContent) {
    SelfdescT_Base *model = Selfdesc_Base_Create();
    add_req(model, "inherited", SelfdescC_Equals, "x");
    YarX_Deriv_Link_Model_Set("lk", model);
    Selfdesc_Base_Destroy(model);
    HuxT_Dbox *d = open(SELFDESCC_INHERIT | SELFDESCC_INHERITED);
    ASSERT_TRUE(drv::set_check(d, "Inherit", true));
    ASSERT_TRUE(drv::set_check(d, "Inherit", false));
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, "row_delete")));
    ASSERT_TRUE(drv::click_cell(d, kReq, 0, 0));
    ASSERT_TRUE(drv::press_button(d, "row_delete"));
    ASSERT_TRUE(drv::press_button(d, "OK"));
    // As this starts at -1, the 0 also proves that accept ran, without which the empty list below
    // would mean nothing.
    EXPECT_EQ(acc.inherited, 0);
    EXPECT_TRUE(acc.reqs.empty());
}
