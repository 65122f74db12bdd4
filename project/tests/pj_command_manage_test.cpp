/*
** Manage Scenarios' rows: what each row reads of its scenario, that edits
** of the rows leave the project alone, the texts of the cells, and the
** rows added as "<new>" and "<duplicate> " with the names they get.
*/
#include "pj_command_fixture.h"

#include <utime.h>

#include <ctime>

#include <memory>

namespace {

// Lets unique_ptr end a state through its own destroy function. unique_ptr skips the deleter for a
// null pointer, so a failed create is never passed on.
struct State_Free {
    void operator()(PjT_Command_Manage_State *s) const { pj_command_manage_state_destroy(s); }
};
using State = std::unique_ptr<PjT_Command_Manage_State, State_Free>;

// Works on the rows directly, with no dialog up. The helpers turn rows and cells into plain
// strings, so a test can compare a whole list in one expectation.
class PjManage : public pjt::Commands {
protected:
    // The project has to be open before the state is created, because the rows are read from it at
    // that moment. The result can be null, so callers assert it first.
    State open_rows(std::vector<const char *> scenarios) {
        project_open(scenarios);
        return State(pj_command_manage_state_create(project()));
    }
    // Relies on row_get giving null one past the last row. That null is the only end mark used
    // here, so the size of the result is also the number of rows.
    static std::vector<std::string> names(const PjT_Command_Manage_State *s) {
        std::vector<std::string> out;
        for (int i = 0; pj_command_manage_row_get(s, i); i++)
            out.emplace_back(pj_command_manage_row_get(s, i)->name);
        return out;
    }
    // The six calls share one buffer. Each text is copied into a std::string before the next call
    // can write over it. Row -1 is accepted too and gives the headings.
    static std::vector<std::string> row_texts(const PjT_Command_Manage_State *s, int row) {
        std::vector<std::string> out;
        char buf[PJC_MANAGE_PROGRAM_SIZE];
        for (int col = 0; col < 6; col++)
            out.emplace_back(pj_command_manage_cell_text(s, row, col, buf));
        return out;
    }
};

TEST_F(PjManage, RowsReadEachScenarioInProjectOrder) {
    project_open({"a", "b", "c"});
    // These values are chosen to be told apart, so a field read from the wrong place shows up in
    // the checks of row b below.
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_set(scenario("b"), 2.5, "minutes", 500, 7,
                                                            0, "sx_cosim"),
              1);
    // Unlike "minutes" above, this unit has no entry in the units menu, which tests that the row
    // takes the scenario's text unchanged.
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_set(scenario("c"), 3, "fortnights", 1, 2,
                                                            1, "sx_runsim"),
              1);
    /* Results of a newer than its models: up to date. */
    put(29, "P-a", "results");
    // One day ahead (86400 seconds), so the file counts as newer than anything the test has just
    // written, however coarse the file system's times are.
    const time_t later = time(nullptr) + 86400;
    struct utimbuf newer{later, later};
    ASSERT_EQ(utime(path(29, "P-a").c_str(), &newer), 0);
    // Checked on the scenario itself before any row exists, so a mismatch at row 0 further down
    // can only come from reading the row.
    ASSERT_EQ(pj_tool_scenario_results_status_get(scenario("a")), 3);
    std::vector<int> saved;
    // Taken before the state is created, to compare with what the rows recorded. The "== 1" folds
    // every other answer to 0, the only other value expected in a row.
    for (const char *name : {"a", "b", "c"}) saved.push_back(pj_tool_scenario_saved_is(scenario(name)) == 1);
    State s(pj_command_manage_state_create(project()));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->project, project());
    EXPECT_EQ(s->selected, -1);
    EXPECT_EQ(names(s.get()), (std::vector<std::string>{"a", "b", "c"}));
    for (int i = 0; i < 3; i++) {
        const PjT_Command_Manage_Row *r = pj_command_manage_row_get(s.get(), i);
        EXPECT_EQ(r->index, i);
        EXPECT_EQ(r->number, i);
        EXPECT_EQ(r->saved, saved[i]); /* as when the dialog opened */
        // The four marks are flags of 0 or 1, so a sum of 0 means that none of them is set.
        EXPECT_EQ(r->delete_mark + r->discard + r->collect + r->is_new, 0);
        EXPECT_EQ(r->source, nullptr);
    }
    EXPECT_EQ(pj_command_manage_row_get(s.get(), 0)->results, 3);
    EXPECT_EQ(pj_command_manage_row_get(s.get(), 1)->results,
              pj_tool_scenario_results_status_get(scenario("b")));
    const PjT_Command_Manage_Row *b = pj_command_manage_row_get(s.get(), 1);
    // A row holds two copies of a setting, the value as read and the one being edited. They start
    // equal; an edit changes only the second, so the difference tells what was edited.
    EXPECT_EQ(b->duration_read, 2.5);
    EXPECT_EQ(b->duration, 2.5);
    EXPECT_STREQ(b->units_read, "minute(s)"); /* in the menu's wording */
    EXPECT_STREQ(b->units, "minute(s)");
    EXPECT_EQ(b->collect_count_read, 500);
    EXPECT_EQ(b->collect_count, 500);
    EXPECT_EQ(b->seed_read, 7);
    EXPECT_EQ(b->seed, 7);
    EXPECT_EQ(b->log_read, 0);
    EXPECT_STREQ(b->program, "sx_cosim");
    const PjT_Command_Manage_Row *c = pj_command_manage_row_get(s.get(), 2);
    EXPECT_STREQ(c->units, "fortnights"); /* a unit the menu does not word is kept */
    EXPECT_EQ(c->log_read, 1);
    // Index 3 is one past the last of three rows and -1 is one before the first. Both must give
    // null, since loops over the rows stop on it.
    EXPECT_EQ(pj_command_manage_row_get(s.get(), 3), nullptr);
    EXPECT_EQ(pj_command_manage_row_get(s.get(), -1), nullptr);
}

TEST_F(PjManage, EditingTheRowsLeavesTheProjectAlone) {
    State s = open_rows({"a", "b"});
    ASSERT_TRUE(s);
    PjT_Command_Manage_Row *a = pj_command_manage_row_get(s.get(), 0);
    // From here the rows differ from the project in every way tested: a new name, another
    // duration, a deletion mark and two more rows. The checks below then ask the project, not the
    // state.
    std::snprintf(a->name, sizeof a->name, "renamed");
    a->duration = 99;
    a->delete_mark = 1;
    ASSERT_NE(pj_command_manage_row_add(s.get(), "<duplicate> b"), nullptr);
    ASSERT_NE(pj_command_manage_row_add(s.get(), "<new>"), nullptr);
    // The state now has four rows, but the project must still count its own two scenarios.
    EXPECT_EQ(pj_project_scenario_count_get(project()), 2);
    ASSERT_NE(scenario("a"), nullptr);
    EXPECT_EQ(scenario("renamed"), nullptr);
    double duration = 0;
    // The getter takes null for each value that is not wanted, so only the duration is fetched.
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_get(scenario("a"), &duration, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr),
              1);
    EXPECT_NE(duration, 99);
    // b1 and scenario1 are the names the two added rows took. Adding a row must not create files
    // under them.
    EXPECT_FALSE(exists(4, "P-b1"));
    EXPECT_FALSE(exists(4, "P-scenario1"));
}

TEST_F(PjManage, CellsShowTheRowsMarksAndEditedValues) {
    State s = open_rows({"a", "b"});
    ASSERT_TRUE(s);
    // Row -1 is the heading row, so headings and cells come out of the same function.
    EXPECT_EQ(row_texts(s.get(), -1), (std::vector<std::string>{"# ", "Scenario Name", "Saved",
                                                                 "Results", "Sim Duration",
                                                                 "Time Units"}));
    PjT_Command_Manage_Row *a = pj_command_manage_row_get(s.get(), 0);
    // The fields are set by hand so that the expected texts do not depend on what a freshly made
    // scenario holds.
    a->duration = 2.5;
    std::snprintf(a->units, sizeof a->units, "day(s)");
    a->saved = 1;
    a->results = 0;
    std::vector<std::string> texts = row_texts(s.get(), 0);
    // The first cell counts from one: row a has number 0 and shows "1". The duration is printed
    // without trailing zeros, 2.5 as "2.5".
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "a", "saved", "none requested", "2.5", "day(s)"}));
    /* The results column: the marks first, then the status. */
    struct Case {
        // Any status other than 0, 2 and 3 reads "uncollected", here 1, 4 and -1. A mark hides the
        // status: with results 3, discard alone gives "<discard>", and discard with collect gives
        // "<recollect>".
        int results, discard, collect;
        const char *text;
    } results[] = {{0, 0, 0, "none requested"}, {2, 0, 0, "out of date"}, {3, 0, 0, "up to date"},
                   {1, 0, 0, "uncollected"},    {4, 0, 0, "uncollected"}, {-1, 0, 0, "uncollected"},
                   {3, 1, 1, "<recollect>"},    {3, 1, 0, "<discard>"},   {2, 0, 1, "<collect>"}};
    // Every round sets all three fields, so nothing is left over from the case before.
    for (const Case &c : results) {
        a->results = c.results;
        a->discard = c.discard;
        a->collect = c.collect;
        EXPECT_EQ(row_texts(s.get(), 0)[3], c.text) << c.results << c.discard << c.collect;
    }
    /* The state column: deletion over duplicate over new over saved. */
    PjT_Command_Manage_Row *dup = pj_command_manage_row_add(s.get(), "<duplicate> b");
    // The pointer a is used again after rows have been added, so adding a row must not move the
    // ones already there.
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(row_texts(s.get(), 2)[2], "<duplicate>");
    // The row is still a duplicate, but the mark takes precedence in the state column. Setting the
    // field does not renumber anything, so the test sets the number to -1 itself.
    dup->delete_mark = 1;
    dup->number = -1;
    EXPECT_EQ(row_texts(s.get(), 2)[2], "<delete>");
    EXPECT_EQ(row_texts(s.get(), 2)[0], ""); /* no number while marked */
    ASSERT_NE(pj_command_manage_row_add(s.get(), "<new>"), nullptr);
    // The new row shows "4" because it stands fourth, although the row above it has lost its
    // number. Its duration of 1 and "hour(s)" are the starting values of a new row.
    EXPECT_EQ(row_texts(s.get(), 3), (std::vector<std::string>{"4", "scenario1", "<new>",
                                                                "none requested", "1", "hour(s)"}));
    a->saved = 0;
    EXPECT_EQ(row_texts(s.get(), 0)[2], "unsaved");
    /* The extra row and outside the columns: empty. */
    EXPECT_EQ(row_texts(s.get(), 4), std::vector<std::string>(6, ""));
    char buf[PJC_MANAGE_PROGRAM_SIZE];
    // The columns run from 0 to 5, so 6 and -1 lie just outside on either side.
    EXPECT_STREQ(pj_command_manage_cell_text(s.get(), 0, 6, buf), "");
    EXPECT_STREQ(pj_command_manage_cell_text(s.get(), 0, -1, buf), "");
}

/* The next name of a stem: its digits cut, counted up from n + 1, the
** first free among every row ignoring case. */
TEST_F(PjManage, AddedRowsTakeTheNextFreeNameOfTheirStem) {
    // Each case names two rows, adds a value and gives the expected name. For "<duplicate> base7"
    // with BASE8 present, the stem is base and n is 7; 8 is taken by BASE8, so the name is base9.
    // For x09 the digits read as 9, so the next is x10 and the leading zero is lost.
    struct Case {
        std::vector<const char *> rows;
        const char *value;
        const char *name; /* null: nothing added */
    } cases[] = {
        {{"base7", "lab"}, "<duplicate> base7", "base8"},
        {{"base7", "lab"}, "<new>", "scenario1"},
        {{"base7", "BASE8"}, "<duplicate> base7", "base9"},
        {{"base7", "base9"}, "<duplicate> base7", "base8"}, /* first free, not max + 1 */
        {{"scenario1", "scenario2"}, "<new>", "scenario3"},
        {{"scenario1", "scenario2"}, "<duplicate> scenario2", "scenario3"},
        {{"scenario1", "scenario3"}, "<duplicate> scenario1", "scenario2"},
        {{"Scenario1", "z"}, "<new>", "scenario2"}, /* case blocks */
        {{"lab", "z"}, "<duplicate> lab", "lab1"},  /* no digits: n = 0 */
        {{"x09", "z"}, "<duplicate> x09", "x10"},
        {{"x9", "x10"}, "<duplicate> x9", "x11"},
        {{"a", "z"}, "<duplicate> A", nullptr}, /* the whole name, exactly */
        {{"a", "z"}, "<duplicate> ", nullptr},
        {{"a", "z"}, "<duplicate>a", nullptr},
        {{"a", "z"}, "<New>", nullptr},
        {{"a", "z"}, "a", nullptr},
    };
    // Two scenarios are enough for every case, because their names are only placeholders that each
    // case overwrites in its rows.
    project_open({"r0", "r1"});
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value) + " on " + c.rows[0] + ", " + c.rows[1]);
        // A fresh state for each case, so a row added in one case cannot block a name in the next.
        State s(pj_command_manage_state_create(project()));
        ASSERT_TRUE(s);
        for (int i = 0; i < 2; i++) /* the rows' names as edited */
            std::snprintf(pj_command_manage_row_get(s.get(), i)->name, PJC_MANAGE_NAME_SIZE, "%s",
                          c.rows[i]);
        // The search for a free name looks at the names in the rows as edited, not at r0 and r1 in
        // the project.
        PjT_Command_Manage_Row *row = pj_command_manage_row_add(s.get(), c.value);
        if (!c.name) {
            EXPECT_EQ(row, nullptr);
            // A refused value must leave the list as it was, not add a row without a name.
            EXPECT_EQ(names(s.get()).size(), 2u);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_STREQ(row->name, c.name);
            EXPECT_EQ(pj_command_manage_row_get(s.get(), 2), row); /* at the end */
        }
    }
}

TEST_F(PjManage, RowsMarkedForDeletionAndAddedRowsBlockNames) {
    State s = open_rows({"scenario1"});
    ASSERT_TRUE(s);
    // The mark only announces the deletion. The row still holds scenario1, so the first "<new>"
    // must pass over that name.
    pj_command_manage_row_get(s.get(), 0)->delete_mark = 1;
    PjT_Command_Manage_Row *first = pj_command_manage_row_add(s.get(), "<new>");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "scenario2");
    // The row just added blocks its name at once, though the project does not know it yet.
    // Otherwise two rows would both become scenario2.
    PjT_Command_Manage_Row *second = pj_command_manage_row_add(s.get(), "<new>");
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->name, "scenario3");
    EXPECT_EQ(names(s.get()), (std::vector<std::string>{"scenario1", "scenario2", "scenario3"}));
}

// Calls the naming function directly. It returns 1 with the name in out, or -1 when the result
// would be too long.
TEST_F(PjManage, NamesThatCannotBeCountedOrDoNotFit) {
    State s = open_rows({"a"});
    ASSERT_TRUE(s);
    char out[PJC_MANAGE_NAME_SIZE];
    /* More than 18 digits stay in the stem. */
    const std::string digits19(19, '9');
    // Nineteen nines would exceed a signed 64-bit integer, whose largest value is about 9.2e18.
    // They count as text, so n is 0 and a 1 is appended.
    ASSERT_EQ(pj_command_manage_name_next(s.get(), ("x" + digits19).c_str(), out), 1);
    EXPECT_EQ(std::string(out), "x" + digits19 + "1");
    const std::string digits18(18, '9');
    // Eighteen nines are still read as a number. Adding one gives 1 followed by eighteen zeros,
    // which is a digit longer and still fits in 64 bits.
    ASSERT_EQ(pj_command_manage_name_next(s.get(), ("x" + digits18).c_str(), out), 1);
    EXPECT_EQ(std::string(out), "x1" + std::string(18, '0'));
    /* A model name holds 127 characters: the stem and its number must fit. */
    const std::string stem126(126, 'n');
    // 126 characters and the digit 1 make exactly 127, the longest name allowed.
    ASSERT_EQ(pj_command_manage_name_next(s.get(), stem126.c_str(), out), 1);
    EXPECT_EQ(std::string(out), stem126 + "1");
    const std::string stem127(127, 'n');
    // The stem alone fills the 127 characters, so even a single digit is too much.
    EXPECT_EQ(pj_command_manage_name_next(s.get(), stem127.c_str(), out), -1);
    // The input is 127 characters long and would itself fit, but 9 becomes 10, which makes 128.
    // The length has to be judged on the new number, not on the old one.
    EXPECT_EQ(pj_command_manage_name_next(s.get(), (stem126 + "9").c_str(), out), -1); /* 10 */
    // An empty name has an empty stem and n = 0, so the result is the bare number 1.
    EXPECT_EQ(pj_command_manage_name_next(s.get(), "", out), 1);
    EXPECT_STREQ(out, "1");
}

// Shows which parts of a row travel to its duplicate. Results, marks, settings and edits do; the
// index, number, saved flag and deletion mark belong to the row itself and do not.
TEST_F(PjManage, ADuplicateCopiesItsSourcesResultsConfigurationAndMarks) {
    project_open({"a", "b"});
    ASSERT_EQ(pj_tool_scenario_simulation_configuration_set(scenario("a"), 4, "days", 9, 3, 0,
                                                            "sx_cosim"),
              1);
    State s(pj_command_manage_state_create(project()));
    ASSERT_TRUE(s);
    PjT_Command_Manage_Row *a = pj_command_manage_row_get(s.get(), 0);
    a->results = 3;
    a->discard = 1;
    a->collect = 1;
    a->duration = 6; /* the edit travels with the copy */
    a->saved = 1;
    PjT_Command_Manage_Row *dup = pj_command_manage_row_add(s.get(), "<duplicate> a");
    ASSERT_NE(dup, nullptr);
    EXPECT_STREQ(dup->name, "a1");
    // An index of -1 says that no scenario of the project stands behind this row yet.
    EXPECT_EQ(dup->index, -1);
    EXPECT_EQ(dup->is_new, 1);
    EXPECT_EQ(dup->number, 2);
    EXPECT_EQ(dup->saved, 0);
    EXPECT_EQ(dup->results, 3);
    EXPECT_EQ(dup->discard, 1);
    EXPECT_EQ(dup->collect, 1);
    // Both copies of the duration are taken over, 4 as read and 6 as edited, so the duplicate
    // still shows that its duration was changed.
    EXPECT_EQ(dup->duration_read, 4);
    EXPECT_EQ(dup->duration, 6);
    EXPECT_STREQ(dup->units_read, "day(s)");
    EXPECT_EQ(dup->collect_count, 9);
    EXPECT_EQ(dup->seed, 3);
    EXPECT_EQ(dup->log, 0);
    EXPECT_STREQ(dup->program, "sx_cosim");
    // The source points at the row itself, so that row must stay alive and in place as long as the
    // duplicate refers to it.
    EXPECT_EQ(dup->source, a);
    /* A duplicate of a row added here copies that row's source. */
    PjT_Command_Manage_Row *again = pj_command_manage_row_add(s.get(), "<duplicate> a1");
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->name, "a2");
    // The source is a and not the row a1 that was named. It thus leads in one step to a row with a
    // scenario in the project, however long the chain of duplicates.
    EXPECT_EQ(again->source, a);
    EXPECT_EQ(again->number, 3);
    /* A new row has none, and a duplicate of it none either. */
    PjT_Command_Manage_Row *fresh = pj_command_manage_row_add(s.get(), "<new>");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->source, nullptr);
    EXPECT_EQ(fresh->index, -1);
    EXPECT_EQ(fresh->results, 0);
    // Nothing was read for a new row, so the value read is 0 while the edited one starts at 1.0.
    // The two differ from the start, unlike in rows taken from the project.
    EXPECT_EQ(fresh->duration_read, 0);
    EXPECT_EQ(fresh->duration, 1.0);
    EXPECT_EQ(fresh->log, 1);
    EXPECT_EQ(fresh->collect_count + fresh->seed + fresh->discard + fresh->collect, 0);
    EXPECT_STREQ(fresh->program, "");
    PjT_Command_Manage_Row *copy = pj_command_manage_row_add(s.get(), "<duplicate> scenario1");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name, "scenario2");
    // There is no source to hand on, so the copy of a new row is as good as new and only takes
    // over its settings.
    EXPECT_EQ(copy->source, nullptr);
    EXPECT_EQ(copy->duration, 1.0);
    /* A duplicate of a row marked for deletion is not marked itself. */
    pj_command_manage_row_get(s.get(), 1)->delete_mark = 1;
    PjT_Command_Manage_Row *of_deleted = pj_command_manage_row_add(s.get(), "<duplicate> b");
    ASSERT_NE(of_deleted, nullptr);
    // If the mark were copied, the duplicate would be deleted along with the row it was meant to
    // replace.
    EXPECT_EQ(of_deleted->delete_mark, 0);
    EXPECT_EQ(of_deleted->source, pj_command_manage_row_get(s.get(), 1));
}

} // namespace

namespace {

namespace drv = hux::driver;

/* The dialog over the rows: its table, a row added from the extra row,
** the checks of names and durations that keep the cell open, and Cancel,
** which leaves the project as it was. */
class PjManageDialog : public pjt::Commands {
protected:
    // Opens the project first, then the dialog over it, and looks the dialog up by its title. The
    // result is null when it did not come up, so callers assert it.
    HuxT_Dbox *open(std::vector<const char *> scenarios) {
        project_open(scenarios);
        pj_command_scenarios_manage();
        drv::settle();
        return drv::dialog("Manage Scenarios");
    }
    // Reads what the table shows, not what the state holds, so a change that never reached the
    // screen fails the test.
    std::string cell(HuxT_Dbox *d, int row, int col) {
        return drv::cell_text(d, "ScenarioTable", row, col);
    }
    /* The menu a click on the cell opens (none: empty). */
    std::vector<std::string> menu_of(HuxT_Dbox *d, int row, int col) {
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(drv::click_cell(d, "ScenarioTable", row, col));
        return drv::cell_menu_entries(d, "ScenarioTable");
    }
    // Reads the name column down to the first empty cell, which is the extra row at the end of the
    // table.
    std::vector<std::string> names(HuxT_Dbox *d) {
        std::vector<std::string> out;
        for (int r = 0; !cell(d, r, 1).empty(); r++) out.push_back(cell(d, r, 1));
        return out;
    }
    // The names in the project, in its order, to set against the names in the dialog.
    std::vector<std::string> scenario_names() {
        std::vector<std::string> out;
        for (int i = 0; i < pj_project_scenario_count_get(project()); i++)
            out.emplace_back(pj_project_scenario_get_at(project(), i)->name);
        return out;
    }
};

TEST_F(PjManageDialog, ShowsTheRowsAndAnEmptyLastRowWithButtonsOffUntilASelection) {
    HuxT_Dbox *d = open({"base7", "lab"});
    ASSERT_NE(d, nullptr);
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(d, "ScenarioTable");
    // Two scenarios and the extra row make three.
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(tbl), 3);
    EXPECT_EQ(cell(d, 0, 1), "base7");
    EXPECT_EQ(cell(d, 1, 0), "2");
    EXPECT_EQ(cell(d, 2, 1), "");
    // Without a selection there is no row for the buttons to act on, and a press must report
    // false.
    for (const char *b : {"Delete", "Discard", "Collect"}) EXPECT_FALSE(drv::press_button(d, b)) << b;
    /* A click on a name selects its row while the edit is open. */
    ASSERT_EQ(drv::type_cell(d, "ScenarioTable", 1, 1, "lab"), 1);
    EXPECT_TRUE(drv::press_button(d, "Collect"));
    EXPECT_EQ(cell(d, 1, 3), "<collect>");
}

TEST_F(PjManageDialog, TheExtraRowAddsNewAndDuplicateRows) {
    HuxT_Dbox *d = open({"base7", "lab"});
    ASSERT_NE(d, nullptr);
    // Row 2 is the extra row. Once it is filled it becomes an ordinary row and a new extra row
    // follows, so the next addition goes to row 3.
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 2, 1, "<duplicate> base7"), 1);
    EXPECT_EQ(cell(d, 2, 1), "base8");
    EXPECT_EQ(cell(d, 2, 2), "<duplicate>");
    // The number column of the extra row takes these values as well as the name column does.
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 3, 0, "<new>"), 1);
    EXPECT_EQ(cell(d, 3, 1), "scenario1");
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "ScenarioTable")), 5);
    /* Marked for deletion, a row added here goes at the next refresh. */
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 3, 2, "<delete>"), 1);
    // Down from five to four: a row with no scenario behind it can go at once, whereas a
    // scenario's row stays and shows "<delete>".
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, "ScenarioTable")), 4);
    EXPECT_EQ(cell(d, 3, 1), "");
    EXPECT_EQ(pj_project_scenario_count_get(project()), 2);
}

TEST_F(PjManageDialog, RefusedNamesAndDurationsKeepTheCellOpen) {
    HuxT_Dbox *d = open({"a", "b"});
    ASSERT_NE(d, nullptr);
    // Leaves a file for a scenario name the project does not list. Taking that name in a row would
    // collide with the file.
    network_file("P-orphan");
    // Column 1 holds the names and column 4 the durations. The rows are a and b, so "B" clashes
    // with b because case is ignored.
    struct Case {
        int col;
        const char *text;
        std::string message;
    } cases[] = {
        {1, "B", "Duplicate scenario names are not allowed."},
        {1, "x-y", "Invalid scenario name: (x-y)."},
        {1, "x\xe9", "Invalid scenario name: (x\xe9)."},
        {1, "orphan", "Conflicting scenario name: (orphan). | Possible interference from another "
                      "process editing this project."},
        {4, "0", "Simulation durations must be positive numbers."},
        {4, "-1", "Simulation durations must be positive numbers."},
        {4, "abc", "Simulation durations must be positive numbers."},
        {4, "", "Simulation durations must be positive numbers."},
    };
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(d, "ScenarioTable");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Counting before and after shows that a refusal gives exactly one message, not one from
        // each check.
        const size_t before = drv::messages().size();
        EXPECT_EQ(drv::edit_cell(d, "ScenarioTable", 0, c.col, c.text), 0);
        ASSERT_EQ(drv::messages().size(), before + 1);
        EXPECT_EQ(drv::message_text(drv::messages().back()), c.message);
        EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Open(tbl), 1);
        // Drops the refused text. The cell would otherwise still be open when the next case
        // starts.
        Hux_Ctl_Table_Cell_Edit_Quit(tbl);
    }
    EXPECT_EQ(drv::edit_cell(d, "ScenarioTable", 0, 4, "2.5"), 1);
    EXPECT_EQ(cell(d, 0, 4), "2.5");
    // The duplicate check has to leave out the row being edited, or changing a to A would be
    // refused.
    EXPECT_EQ(drv::edit_cell(d, "ScenarioTable", 0, 1, "A"), 1); /* its own name in another case */
    EXPECT_EQ(cell(d, 0, 1), "A");
    // The dialog shows A by now, so finding a in the project afterwards proves that the accepted
    // edit was dropped too.
    ASSERT_TRUE(drv::press_button(d, "Cancel"));
    EXPECT_EQ(drv::dialog("Manage Scenarios"), nullptr);
    EXPECT_NE(scenario("a"), nullptr);
    EXPECT_EQ(scenario("A"), nullptr);
}

TEST_F(PjManageDialog, TheOrderMenuOffersWhereTheRowCanGo) {
    HuxT_Dbox *d = open({"a", "b", "c"});
    ASSERT_NE(d, nullptr);
    using V = std::vector<std::string>;
    /* No "<first>" on the first row, no "<after> " for the row just above. */
    EXPECT_EQ(menu_of(d, 0, 0), (V{"<leave>", "<after> b", "<after> c"}));
    EXPECT_EQ(menu_of(d, 1, 0), (V{"<first>", "<leave>", "<after> c"}));
    EXPECT_EQ(menu_of(d, 2, 0), (V{"<first>", "<after> a", "<leave>"}));
    // Picks from the menu that the click on row 2 just above left open, so it is c that moves to
    // the front. The order of these lines matters.
    ASSERT_EQ(drv::choose_cell_menu(d, "ScenarioTable", "<first>"), 1);
    EXPECT_EQ(names(d), (V{"c", "a", "b"}));
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 3, 0, "<new>"), 1);
    EXPECT_EQ(menu_of(d, 0, 0), (V{"<leave>", "<after> a", "<after> b", "<after> scenario1"}));
    // The open menu belongs to c in row 0. Moving down, c ends behind scenario1 and the rows
    // between close up.
    ASSERT_EQ(drv::choose_cell_menu(d, "ScenarioTable", "<after> scenario1"), 1);
    EXPECT_EQ(names(d), (V{"a", "b", "scenario1", "c"}));
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 3, 0, "<after> a"), 1); /* upwards */
    EXPECT_EQ(names(d), (V{"a", "c", "b", "scenario1"}));
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 1, 0, "<leave>"), 1);
    EXPECT_EQ(names(d), (V{"a", "c", "b", "scenario1"}));
    // The numbers follow the order on display: scenario1 was added at the end, moved up as c went
    // below it, and is fourth again.
    EXPECT_EQ(cell(d, 3, 0), "4");
    /* Nothing moved in the project yet. */
    EXPECT_EQ(scenario_names(), (V{"a", "b", "c"}));
}

TEST_F(PjManageDialog, TheStateResultsUnitsAndExtraRowMenus) {
    HuxT_Dbox *d = open({"a", "b"});
    ASSERT_NE(d, nullptr);
    using V = std::vector<std::string>;
    // Gives the test the state behind the dialog. Fields written here must show in the next menu
    // opened, so the menus have to be built from the row at each click.
    auto *s = static_cast<PjT_Command_Manage_State *>(Hux_Dbox_State_Get(d));
    pj_command_manage_row_get(s, 0)->saved = 1;
    pj_command_manage_row_get(s, 1)->saved = 0;
    EXPECT_EQ(menu_of(d, 0, 2), (V{"saved", "<delete>"}));
    EXPECT_EQ(menu_of(d, 1, 2), (V{"unsaved", "<delete>"}));
    // The first entry is the current status. "<discard>" is offered only where results exist, at 2
    // and 3, and with nothing requested (0) there is nothing to choose.
    struct Case {
        int results;
        V menu;
    } cases[] = {{0, {"none requested"}},
                 {2, {"out of date", "<collect>", "<discard>"}},
                 {3, {"up to date", "<recollect>", "<discard>"}},
                 {1, {"uncollected", "<collect>"}},
                 {4, {"uncollected", "<collect>"}}};
    for (const Case &c : cases) {
        pj_command_manage_row_get(s, 0)->results = c.results;
        EXPECT_EQ(menu_of(d, 0, 3), c.menu) << c.results;
    }
    EXPECT_EQ(menu_of(d, 0, 5), (V{"second(s)", "minute(s)", "hour(s)", "day(s)", "week(s)"}));
    EXPECT_EQ(menu_of(d, 2, 0), (V{"<new>", "<duplicate> a", "<duplicate> b"}));
    EXPECT_EQ(menu_of(d, 2, 1), (V{"<new>", "<duplicate> a", "<duplicate> b"}));
    EXPECT_EQ(menu_of(d, 2, 3), V{});
    /* "<recollect>" marks both, the status text neither. */
    pj_command_manage_row_get(s, 0)->results = 3;
    // A sum of 2 means that discard and collect are both set; choosing the plain status text then
    // clears both.
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 0, 3, "<recollect>"), 1);
    EXPECT_EQ(pj_command_manage_row_get(s, 0)->discard + pj_command_manage_row_get(s, 0)->collect, 2);
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 0, 3, "up to date"), 1);
    EXPECT_EQ(pj_command_manage_row_get(s, 0)->discard + pj_command_manage_row_get(s, 0)->collect, 0);
    /* "<delete>" and back. */
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 1, 2, "<delete>"), 1);
    EXPECT_EQ(cell(d, 1, 2), "<delete>");
    EXPECT_EQ(cell(d, 1, 0), "");
    // Choosing the state text again takes the deletion mark off, and the row gets its number back.
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 1, 2, "unsaved"), 1);
    EXPECT_EQ(cell(d, 1, 2), "unsaved");
    EXPECT_EQ(cell(d, 1, 0), "2");
}

TEST_F(PjManageDialog, AReadOnlyNetworkKeepsDeleteOffButTheStateMenuOffersIt) {
    // Set before the dialog opens, so the first selection already meets a read-only network.
    Kel_Pref_Bool_Set("NtE_Readonly", 1);
    HuxT_Dbox *d = open({"a", "b"});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(drv::type_cell(d, "ScenarioTable", 0, 1, "a"), 1); /* a row selected */
    // A row is selected at this point, so it is the preference that keeps the button off and not a
    // missing selection.
    EXPECT_FALSE(drv::press_button(d, "Delete"));
    EXPECT_EQ(menu_of(d, 0, 2).back(), "<delete>");
    ASSERT_EQ(drv::type_cell(d, "ScenarioTable", 1, 1, "b"), 1);
    // Only deletion is held back: discarding results still works with the preference on.
    EXPECT_TRUE(drv::press_button(d, "Discard"));
    EXPECT_EQ(cell(d, 1, 3), "<discard>");
    // Turned off while the dialog is open. The next selection must find Delete usable without the
    // dialog being opened again.
    Kel_Pref_Bool_Set("NtE_Readonly", 0);
    ASSERT_EQ(drv::type_cell(d, "ScenarioTable", 0, 1, "a"), 1);
    EXPECT_TRUE(drv::press_button(d, "Delete"));
    EXPECT_EQ(cell(d, 0, 2), "<delete>");
}

TEST_F(PjManageDialog, OkRefusesABadProjectNameAndKeepsTheDialog) {
    HuxT_Dbox *d = open({"a", "b"});
    ASSERT_NE(d, nullptr);
    // Puts a second project on disk, so that the name Q is taken.
    project_file("Q", {"z"});
    // An accepted edit that waits for OK. Each refusal below must leave it unapplied, which is why
    // scenario a is looked up every time.
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 0, 1, "x"), 1);
    struct Case {
        const char *name, *message;
    } cases[] = {{"x-y", "Invalid project name: (x-y)."},
                 {"x\xe9", "Invalid project name: (x\xe9)."},
                 {"", "Invalid project name: ()."},
                 {"Q", "Project name already exists."}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(drv::set_field(d, "ProjectName", c.name));
        // The press itself succeeds. The refusal shows in the message and in the same dialog still
        // being up.
        ASSERT_TRUE(drv::press_button(d, "Ok"));
        EXPECT_EQ(messages().back(), c.message);
        EXPECT_EQ(drv::dialog("Manage Scenarios"), d);
        EXPECT_NE(scenario("a"), nullptr);
    }
    /* Its own name in another case renames nothing; OK applies the rows. */
    ASSERT_TRUE(drv::set_field(d, "ProjectName", "p"));
    // After four refusals the waiting edit is still there and is applied now. The project keeps
    // the spelling "P".
    ASSERT_TRUE(drv::press_button(d, "Ok"));
    EXPECT_EQ(drv::dialog("Manage Scenarios"), nullptr);
    EXPECT_STREQ(pj_project_name_get(project()), "P");
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"x", "b"}));
}

TEST_F(PjManageDialog, OkWithARefusedCellLeavesEverythingAsItWas) {
    HuxT_Dbox *d = open({"a", "b"});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 0, 4, "abc"), 0);
    // OK meets the cell still open with "abc". It has to check that text first and stop there,
    // with the same message as leaving the cell would give.
    ASSERT_TRUE(drv::press_button(d, "Ok"));
    EXPECT_EQ(drv::dialog("Manage Scenarios"), d);
    EXPECT_EQ(messages().back(), "Simulation durations must be positive numbers.");
}

// The dialog's rows refer to a project that is about to go away, so it has to close with it, even
// in the middle of an edit.
TEST_F(PjManageDialog, TheDialogGoesWithItsProject) {
    for (bool close_window : {true, false}) {
        SCOPED_TRACE(close_window ? "window closed" : "another project opened");
        HuxT_Dbox *d = open({"a", "b"});
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(drv::type_cell(d, "ScenarioTable", 0, 1, "x"), 1); /* an edit open */
        if (close_window) {
            pj_tool_close_env(env);
            // The closed window must not be reached through this pointer any more.
            env = nullptr;
        } else {
            project_file("Q", {"z"});
            // Opening Q replaces the project in the same window, the second way for the dialog to
            // lose it.
            ASSERT_EQ(pj_tool_open("Q"), 1);
        }
        EXPECT_EQ(drv::dialog("Manage Scenarios"), nullptr);
        // The second round needs a window again to open its project in.
        if (close_window) window_env_open();
    }
}

TEST_F(PjManageDialog, OkWhileAnotherProjectWindowIsInstalledChangesNothing) {
    HuxT_Dbox *d = open({"a", "b"});
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(drv::edit_cell(d, "ScenarioTable", 0, 1, "x"), 1);
    // The dialog belongs to env. Installing another window makes the current project a different
    // one, and OK must not apply the rows to that.
    PjT_Tool_Env_State *other = pj_tool_alloc_env();
    ASSERT_NE(other, nullptr);
    pj_tool_install_env(other);
    ASSERT_TRUE(drv::press_button(d, "Ok"));
    EXPECT_EQ(messages().back(), "The project of these scenarios is not the current one.");
    EXPECT_EQ(drv::dialog("Manage Scenarios"), d);
    EXPECT_NE(scenario("a"), nullptr);
    // The dialog's own window is put back before the other is closed, so the installed one is
    // never a closed window.
    pj_tool_install_env(env);
    pj_tool_close_env(other);
    ASSERT_TRUE(drv::press_button(d, "Ok")); /* its own window again: applied */
    EXPECT_EQ(scenario_names(), (std::vector<std::string>{"x", "b"}));
}

} // namespace
