/*
** The Manage Scenarios dialog: its table of rows (pj_command_manage.cpp),
** the refresh every callback ends with, the cell menus and checks, and
** the Delete, Discard Results, Collect Results and Cancel buttons (OK is
** pj_command_manage_ok.cpp).  The dialog holds the rows only: nothing of
** the project changes before OK.  The toolkit does not make it modal, so
** it goes with its project when the project window closes or discards it.
*/
#include "pj_int.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The words units_worded gives the rows, so a stored "hours" shows as an entry of this menu. OK
// strips the parentheses again: "hour(s)" goes back as "hours". A new entry has to fit both
// conversions.
const char *const kUnitsMenu[] = {"second(s)", "minute(s)", "hour(s)", "day(s)", "week(s)"};

// Null once the destroy handler or OK has emptied the dialog's state, so callbacks test the result
// before they use it.
PjT_Command_Manage_State *state_of(HuxT_Control *ctl) {
    return static_cast<PjT_Command_Manage_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

int rows_count(const PjT_Command_Manage_State *s) { return Kel_Ll_Count(s->rows); }

// Null for a row out of range. The buttons rely on this: with nothing selected they ask for row -1
// and mark nothing.
PjT_Command_Manage_Row *row_at(const PjT_Command_Manage_State *s, int row) {
    return pj_command_manage_row_get(s, row);
}

int extent(const char *text, int font) {
    HuxT_Area area{};
    Hux_Text_Area(text, font, &area);
    return area.width;
}

int widest(std::initializer_list<const char *> texts) {
    int w = 0;
    for (const char *t : texts) w = std::max(w, extent(t, 4));
    return w;
}

void menu(HuxT_Control *tbl, const std::vector<std::string> &entries) {
    std::vector<const char *> names;
    for (const std::string &e : entries) names.push_back(e.c_str());
    Hux_Ctl_Table_Cell_Menu_Edit(tbl, names.data(), static_cast<int>(names.size()));
}

/* Takes the row out and puts it at position to (of the list without it). */
void row_move(PjT_Command_Manage_State *s, int from, int to) {
    void *row = Kel_Ll_Delete_Position(s->rows, from);
    if (row) Kel_Ll_Insert_Position(s->rows, row, to);
}

// Places all the controls from the dialog's present size. It reads their labels and column widths,
// so every control must exist before the first call.
void layout(PjT_Command_Manage_State *s) {
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(s->dialog, &w, &h);
    const int label_right = 10 + extent(Hux_Ctl_Label_Get(s->label), 8) + 10;
    pj_ctl_bounds_set(s->label, 10, 10, label_right, 32);
    pj_ctl_bounds_set(s->project_name, label_right + 10, 10, label_right + 10 + 100, 32);
    pj_ctl_bounds_set(s->table, 10, 42, w - 10, h - 44);
    int widths[6], sum = 0;
    for (int c = 0; c < 6; c++) sum += widths[c] = Hux_Ctl_Table_Col_Width_Get(s->table, c);
    // The name column takes up the slack, so the six widths add up to w - 45 whatever they were
    // before. With w = 640 and a sum of 500, it grows by 595 - 500 = 95; with a sum above 595 it
    // shrinks.
    widths[1] += (w - 20) - 25 - sum;
    Hux_Ctl_Table_Column_Widths_Set(s->table, widths);
    int left = 10;
    HuxT_Control *const buttons[] = {s->delete_button, s->discard_button, s->collect_button};
    for (int i = 0; i < 3; i++) {
        // A label narrower than 80 counts as 80. The first button then runs from 10 to 100 and the
        // second starts at 110; the third gets 10 more than the others.
        const int width = std::max(extent(Hux_Ctl_Label_Get(buttons[i]), 8), 80) + (i == 2 ? 20 : 10);
        pj_ctl_bounds_set(buttons[i], left, h - 34, left + width, h - 10);
        left += width + 10;
    }
    pj_ok_cancel_bounds_set(s->ok_button, s->cancel_button, w, h);
}

/* The name column's menu of the extra row: new, or a duplicate of a row. */
void extra_row_menu(PjT_Command_Manage_State *s, HuxT_Control *tbl) {
    // The chosen entry comes back as the text pj_command_manage_row_add parses: exactly "<new>",
    // or "<duplicate> " with its space and then a row's whole name. Changing the wording here
    // means changing it there.
    std::vector<std::string> entries{"<new>"};
    for (int i = 0; i < rows_count(s); i++) entries.push_back(std::string("<duplicate> ") + row_at(s, i)->name);
    menu(tbl, entries);
}

// Offers the places the row can move to. The row just above is left out, since going after it
// changes nothing, and "<leave>" stands for that. For C in A, B, C the menu is "<first>", "<after>
// A", "<leave>".
void order_menu(PjT_Command_Manage_State *s, HuxT_Control *tbl, int row) {
    std::vector<std::string> entries;
    if (row > 0) entries.emplace_back("<first>");
    for (int i = 0; i < rows_count(s); i++) {
        if (i == row) entries.emplace_back("<leave>");
        else if (i != row - 1) entries.push_back(std::string("<after> ") + row_at(s, i)->name);
    }
    menu(tbl, entries);
}

// The first entry is the plain status, and choosing it takes back a discard or collect mark. The
// bracketed words must stay those the store callback compares.
void results_menu(HuxT_Control *tbl, int results) {
    switch (results) {
    case 0: menu(tbl, {"none requested"}); break;
    case 2: menu(tbl, {"out of date", "<collect>", "<discard>"}); break;
    case 3: menu(tbl, {"up to date", "<recollect>", "<discard>"}); break;
    default: menu(tbl, {"uncollected", "<collect>"}); break;
    }
}

/* Delete, Discard Results, Collect Results: the open edit closed first. */
PjT_Command_Manage_State *button_state(HuxT_Control *ctl) {
    PjT_Command_Manage_State *s = state_of(ctl);
    // Closing the edit can run the convert and store callbacks. If the text is refused, the button
    // does nothing; if it is stored, the state is fetched afresh, as the dialog may have lost it
    // meanwhile.
    if (!s || Hux_Ctl_Table_Cell_Edit_Close(s->table) != 1) return nullptr;
    return state_of(ctl);
}

} // namespace

extern "C" {

// Brings numbers, layout, buttons and table in line with the rows. select_row is a position in the
// list as it stands at the call, or -1 for none; it and s->selected are both corrected for rows
// dropped here.
void pj_command_scenarios_manage_update(PjT_Command_Manage_State *s, int select_row,
                                        int refresh_table) {
    /* Rows added here and marked for deletion go. */
    for (int i = rows_count(s) - 1; i >= 0; i--) {
        PjT_Command_Manage_Row *r = row_at(s, i);
        // Rows of the project stay in the table when marked, showing "<delete>", because OK still
        // needs them to delete their scenarios.
        if (!r->delete_mark || r->index != -1) continue;
        // No other row is left pointing at the freed one: a duplicate's source is a row read from
        // the project, even when it was made from an added row.
        Kel_Free_Memory(Kel_Ll_Delete_Position(s->rows, i));
        if (select_row == i) select_row = -1;
        else if (select_row > i) select_row--;
        if (s->selected == i) s->selected = -1;
        else if (s->selected > i) s->selected--;
    }
    int number = 0;
    for (int i = 0; i < rows_count(s); i++) {
        PjT_Command_Manage_Row *r = row_at(s, i);
        // Marked rows are skipped in the count, and -1 leaves their number cell blank. A, B
        // marked, C get 0, -1, 1 and show "1", "", "2".
        r->number = r->delete_mark ? -1 : number++;
    }
    layout(s);
    // One row more than the list holds: the extra row at the end, where scenarios are added.
    Hux_Ctl_Table_Rows_Set(s->table, rows_count(s) + 1, 0);
    const int any = select_row >= 0 && select_row < rows_count(s);
    Hux_Ctl_Enable_Set(s->discard_button, any);
    Hux_Ctl_Enable_Set(s->collect_button, any);
    Hux_Ctl_Enable_Set(s->delete_button, any && !Kel_Pref_Bool("NtE_Readonly"));
    if (refresh_table) Hux_Ctl_Refresh(s->table);
    // Opens the name for editing only when the selection changes. A caller that wants the edit
    // opened sets s->selected to -1 first; one that has opened its own edit sets it to that row
    // first.
    if (any && select_row != s->selected) {
        Hux_Ctl_Table_Cell_Text_Edit(s->table, select_row, 1);
        Hux_Ctl_Table_Cell_Edit_Dirty_Set(s->table);
        s->selected = select_row;
    }
}

// Frees the rows with the dialog. OK empties the state before it destroys the dialog, so the rows
// then outlive it and pj_command_manage_apply frees them.
int pj_command_scenarios_manage_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    pj_tool_project_dialog_forget(dialog);
    pj_command_manage_state_destroy(static_cast<PjT_Command_Manage_State *>(Hux_Dbox_State_Get(dialog)));
    Hux_Dbox_State_Set(dialog, nullptr);
    return 1;
}

int pj_command_scenarios_manage_table_left(HuxT_Control *tbl, int row, int col) {
    PjT_Command_Manage_State *s = state_of(tbl);
    // The open edit is settled before anything else, and a refused text keeps it open. The state
    // and the row count are read after the close, since its store may have changed both.
    if (!s || Hux_Ctl_Table_Cell_Edit_Close(tbl) != 1) return 1;
    if ((s = state_of(tbl)) == nullptr) return 1;
    if (row == rows_count(s)) {
        if (col == 0 || col == 1) extra_row_menu(s, tbl);
        else Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 1;
    }
    if (row < 0 || row > rows_count(s)) {
        Hux_Ctl_Table_Selection_Set(tbl, -2, -2);
        s->selected = -1;
        pj_command_scenarios_manage_update(s, -1, 0);
        Hux_Ctl_Table_Cell_Edit_Close(tbl);
        return 1;
    }
    PjT_Command_Manage_Row *r = row_at(s, row);
    switch (col) {
    case 0: order_menu(s, tbl, row); break;
    case 1:
    case 4:
        Hux_Ctl_Table_Cell_Text_Edit(tbl, row, col);
        Hux_Ctl_Table_Cell_Edit_Dirty_Set(tbl);
        // Set before the update, which would otherwise see a new selection and open the name cell,
        // even for a click on the duration.
        s->selected = row;
        pj_command_scenarios_manage_update(s, row, 0);
        break;
    // The first entry also serves to undo: any choice but "<delete>" clears the mark.
    case 2: menu(tbl, {r->saved ? "saved" : "unsaved", "<delete>"}); break;
    case 3: results_menu(tbl, r->results); break;
    // The two pointers are a range, not two strings, so the menu gets all five units.
    case 5: menu(tbl, {kUnitsMenu, kUnitsMenu + 5}); break;
    default: Hux_Ctl_Table_Cell_Read_Only(tbl); break;
    }
    return 1;
}

const char *pj_command_scenarios_manage_table_display(HuxT_Control *tbl, int row, int col) {
    // Shared by all calls: a number or duration written here lasts until the next cell is asked
    // for. Names and units are returned from the row itself.
    static char buf[PJC_MANAGE_PROGRAM_SIZE];
    PjT_Command_Manage_State *s = state_of(tbl);
    if (!s) return "";
    return pj_command_manage_cell_text(s, row, col, buf);
}

// Checks a text before it is stored; 0 refuses it. Names and durations of existing rows are
// checked, and anything else, the extra row's choice included, passes as it is.
int pj_command_scenarios_manage_table_convert(HuxT_Control *tbl, int row, int col,
                                              const char *text, HuxT_Value *value) {
    PjT_Command_Manage_State *s = state_of(tbl);
    if (!s || !text) return 0;
    if (row >= 0 && row < rows_count(s) && col == 1) {
        if (!pj_command_scenario_name_valid(text)) {
            Hux_Msg(1, ("Invalid scenario name: (" + std::string(text) + ").").c_str(), "", "");
            return 0;
        }
        // Compared without regard to case and against all other rows, so a row marked for deletion
        // still keeps its name from being used.
        for (int i = 0; i < rows_count(s); i++)
            if (i != row && strcasecmp(row_at(s, i)->name, text) == 0) {
                Hux_Msg(1, "Duplicate scenario names are not allowed.", "", "");
                return 0;
            }
        // Files under a name no scenario of the project bears belong to something else. A name
        // freed by a rename in this dialog passes, because the project still has it until OK: once
        // "a" is called "c", "b" may become "a".
        if (!pj_project_scenario_find(s->project, text) && pj_files_scenario_exists(s->project, text)) {
            Hux_Msg(2, ("Conflicting scenario name: (" + std::string(text) + ").").c_str(),
                    "Possible interference from another process editing this project.", "");
            return 0;
        }
    } else if (row >= 0 && row < rows_count(s) && col == 4) {
        // The negated comparison also turns away a NaN, which a test for <= 0 would let through.
        if (!*text || !Kel_Str_Is_Double(text) || !(Kel_Str_To_Double(text) > 0)) {
            Hux_Msg(1, "Simulation durations must be positive numbers.", "", "");
            return 0;
        }
    }
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

int pj_command_scenarios_manage_table_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    PjT_Command_Manage_State *s = state_of(tbl);
    if (!s) return -1;
    const std::string text = Hux_Dbox_Value_String_Get(value);
    if (row == rows_count(s)) {
        if (!pj_command_manage_row_add(s, text.c_str())) return -1;
        // The count is read after the addition, so this selects the new row and opens its name for
        // editing.
        pj_command_scenarios_manage_update(s, rows_count(s) - 1, 1);
        return 1;
    }
    PjT_Command_Manage_Row *r = row_at(s, row);
    if (!r) return -1;
    switch (col) {
    case 0: {
        int to = -1;
        if (text == "<first>") to = 0;
        else if (text.rfind("<after> ", 0) == 0) {
            // The position is counted without the moved row. In A, B, C, D, moving A after C gives
            // 2 (B, C, A, D), while moving D after A gives 0 + 1 = 1 (A, D, B, C). "<leave>" keeps
            // -1 and moves nothing.
            for (int i = 0; i < rows_count(s) && to < 0; i++)
                if (text.compare(8, std::string::npos, row_at(s, i)->name) == 0) to = i < row ? i + 1 : i;
        }
        if (to >= 0) row_move(s, row, to);
        pj_command_scenarios_manage_update(s, to, 1);
        break;
    }
    case 1:
        std::snprintf(r->name, sizeof r->name, "%s", text.c_str());
        // Kept for a button whose press closed this edit: its handler takes the row from
        // s->selected. The update gets -1 so that no new edit opens.
        s->selected = row;
        pj_command_scenarios_manage_update(s, -1, 0);
        break;
    case 2:
        r->delete_mark = 0;
        s->selected = -1;
        if (text == "<delete>") {
            r->delete_mark = 1;
            // This frees r when the row was added in the dialog, so r must not be used after it.
            pj_command_scenarios_manage_update(s, -1, 1);
        } else {
            pj_command_scenarios_manage_update(s, row, 1);
        }
        break;
    case 3:
        // "<recollect>" sets both marks, and the plain status clears both. OK discards before it
        // runs, so both together mean fresh results.
        r->discard = text == "<recollect>" || text == "<discard>";
        r->collect = text == "<recollect>" || text == "<collect>";
        break;
    case 4:
        r->duration = Kel_Str_To_Double(text.c_str());
        s->selected = row;
        pj_command_scenarios_manage_update(s, -1, 0);
        break;
    default: std::snprintf(r->units, sizeof r->units, "%s", text.c_str()); break;
    }
    return 1;
}

int pj_command_scenarios_manage_table_tab(HuxT_Control *, int, int col) { return col == 1 || col == 4; }

int pj_command_scenarios_manage_delete_handle(HuxT_Control *ctl) {
    PjT_Command_Manage_State *s = button_state(ctl);
    if (!s) return 1;
    if (PjT_Command_Manage_Row *r = row_at(s, s->selected)) r->delete_mark = 1;
    s->selected = -1;
    pj_command_scenarios_manage_update(s, -1, 1);
    Hux_Ctl_Table_Cell_Edit_Close(s->table);
    return 1;
}

// Adds one mark and leaves the other, so Discard Results followed by Collect Results shows
// "<recollect>". Clearing s->selected makes the update open the row's name again.
static int mark_selected(HuxT_Control *ctl, bool discard) {
    PjT_Command_Manage_State *s = button_state(ctl);
    if (!s) return 1;
    const int selected = s->selected;
    if (PjT_Command_Manage_Row *r = row_at(s, selected)) (discard ? r->discard : r->collect) = 1;
    s->selected = -1;
    pj_command_scenarios_manage_update(s, selected, 1);
    return 1;
}

int pj_command_scenarios_manage_discard_handle(HuxT_Control *ctl) { return mark_selected(ctl, true); }
int pj_command_scenarios_manage_collect_handle(HuxT_Control *ctl) { return mark_selected(ctl, false); }

int pj_command_scenarios_manage_cancel_handle(HuxT_Control *ctl) {
    return pj_tool_project_dialog_cancel(ctl);
}

void pj_command_scenarios_manage(void) {
    KEL_FN("pj_command_scenarios_manage");
    PjT_Project *p = pj_tool_global_project_get();
    PjT_Command_Manage_State *s = p ? pj_command_manage_state_create(p) : nullptr;
    if (!s) return;
    const HuxT_Bbox rect = pj_box(4, 4, 640, 340);
    s->dialog = Hux_Dbox_Create("Manage Scenarios", &rect, 5, s);
    Hux_Dbox_Help_Card_Set(s->dialog, "manage_scenario");
    Hux_Dbox_Action_Set(s->dialog, 6, pj_command_scenarios_manage_destroy_handle);
    // Placeholder bounds: the update before the dialog is shown lays everything out.
    const HuxT_Bbox none = pj_box(0, 0, 10, 10);
    s->label = Hux_Ctl_Label_Create("ProjectLabel", &none, 0, "Project Name:");
    s->project_name = Hux_Ctl_Edit_Field_Create("ProjectName", &none, 0, pj_project_name_get(p));
    // Each column is as wide as the widest text listed for it plus a margin; the name column's 100
    // is a start that layout adjusts.
    const int widths[6] = {widest({"# ", "9999"}) + 10, 100,
                           widest({"saved", "unsaved", "<delete>"}) + 10,
                           widest({"none requested", "uncollected", "out of date", "up to date",
                                   "<collect>", "<recollect>", "<discard>"}) + 40,
                           widest({"Sim Duration", "999999999"}) + 20,
                           widest({"Time Units", "second(s)", "minute(s)", "hour(s)", "day(s)",
                                   "week(s)"}) + 20};
    s->table = Hux_Ctl_Table_Create("ScenarioTable", &none, 0, 0, rows_count(s) + 1, 6, widths,
                                    pj_command_scenarios_manage_table_left,
                                    pj_command_scenarios_manage_table_display,
                                    pj_command_scenarios_manage_table_convert,
                                    pj_command_scenarios_manage_table_store,
                                    pj_command_scenarios_manage_table_tab);
    struct Button {
        // Points at the state's own field, which the loop below fills; layout and the update reach
        // the buttons through those fields.
        HuxT_Control **slot;
        const char *name, *label, *action;
        HuxT_Ctl_Proc proc;
    } const buttons[] = {
        {&s->delete_button, "Delete", "Delete", "Delete Scenario", pj_command_scenarios_manage_delete_handle},
        {&s->discard_button, "Discard", "Discard Results", "Discard Results For Scenario",
         pj_command_scenarios_manage_discard_handle},
        {&s->collect_button, "Collect", "Collect Results", "Collect Results For Scenario",
         pj_command_scenarios_manage_collect_handle},
        {&s->cancel_button, "Cancel", "Cancel", "Cancel Changes", pj_command_scenarios_manage_cancel_handle},
        {&s->ok_button, "Ok", "OK", "Accept Changes", pj_command_scenarios_manage_ok_handle},
    };
    for (HuxT_Control *c : {s->label, s->project_name, s->table}) Hux_Dbox_Ctl_Add(s->dialog, c);
    for (const Button &b : buttons) {
        *b.slot = Hux_Ctl_Button_Create(b.name, &none, 0, b.label, b.proc);
        Hux_Ctl_Strings_Set(*b.slot, "", b.action, "", "");
        Hux_Dbox_Ctl_Add(s->dialog, *b.slot);
    }
    Hux_Dbox_Ctl_Default_Set(s->dialog, s->ok_button);
    // Needs every control made, and comes before the dialog is shown. With no row selected, the
    // three row buttons start disabled.
    pj_command_scenarios_manage_update(s, -1, 0);
    pj_tool_project_dialog_track(s->dialog, p);
    Hux_Dbox_Show(s->dialog);
}

} /* extern "C" */
