/*
** The Configure Simulation dialog: the current scenario's duration and
** unit, values per statistic, seed, program, simulation attributes, log,
** web report and start date, edited on texts and on a copy of the
** scenario's simulation set, written back by OK or Run.
*/
#include "pj_int.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "cavo.h"

namespace {

// Runs parallel to kUnitsStored, item for item. OK strips the parentheses from the chosen item, so
// "week(s)" becomes "weeks", and units_item finds that text again at the next opening. A unit
// added or reworded here must therefore reduce to its stored form by losing "(" and ")" alone, and
// it also changes the counts of 5 written out in units_item and at the menu.
const char *const kUnits[] = {"week(s)", "day(s)", "hour(s)", "minute(s)", "second(s)"};
const char *const kUnitsStored[] = {"weeks", "days", "hours", "minutes", "seconds"};
// The popup's items are the program names as stored, since the chosen text is written back
// unchanged. Item 1 is preselected only for "sx_cosim"; any other stored name shows "sx_runsim".
const char *const kPrograms[] = {"sx_runsim", "sx_cosim"};

// Everything one open dialog works on, held as the dialog's state from creation until the destroy
// handler deletes it. The two lists run in parallel: entry n of values is the text for entry n of
// definitions, and table row n shows both. Edits stay in values, in set_copy and in the controls
// until pj_command_simconfig_attrs_set carries them to the scenario, so Cancel only has to destroy
// the dialog.
struct Simconfig_State {
    PjT_Scenario *scenario;
    KelT_Ll_Desc *values;      /* char * (Kel_Alloc_Memory), one per definition */
    KelT_Ll_Desc *definitions; /* AttrT_Def *, the library's */
    // Working value for the cell input opened by a left click; each click refills it from the
    // row's text. It lives here rather than on the handler's stack because the input is still
    // given its address when the handler returns.
    ObjT_Attr_Value edit_value;
    HuxT_Dbox *dialog;
    HuxT_Control *duration_label, *units_menu, *collect_count_label, *seed_label, *prog_label,
        *attrs_label;
    HuxT_Control *duration_field, *collect_count_field, *seed_field, *prog_menu, *attr_table,
        *log_checkbox, *web_report_checkbox, *date_time_button, *cancel_button, *ok_button,
        *run_button;
    // Ours, destroyed with the state. The Date/Time dialog is handed this copy instead of the
    // scenario's own set, which keeps its changes open to Cancel.
    ExT_Simset *set_copy;
};

// Lets a control's callback reach the state through the dialog that owns it. Null once the destroy
// handler has cleared the dialog's state.
Simconfig_State *state_of(HuxT_Control *ctl) {
    return static_cast<Simconfig_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

// Null for a row outside the list, including the header row -1 and the -1 that table_right_action
// starts from. The table callbacks rely on this as their row check.
AttrT_Def *definition_at(Simconfig_State *s, int row) {
    if (!s || !s->definitions || row < 0 || row >= Kel_Ll_Count(s->definitions)) return nullptr;
    return static_cast<AttrT_Def *>(Kel_Ll_Position_N(s->definitions, row));
}

bool definition_row(Simconfig_State *s, int row) { return definition_at(s, row) != nullptr; }

// Checked against the values list's own count, because that list can be null or shorter than the
// definitions. Callers put an empty text in place of a null.
const char *value_at(Simconfig_State *s, int row) {
    if (!s || !s->values || row < 0 || row >= Kel_Ll_Count(s->values)) return nullptr;
    return static_cast<const char *>(Kel_Ll_Position_N(s->values, row));
}

// The copy comes from Kel_Alloc_Memory because entries of the values list are released with
// Kel_Unimem_Free. A null text gives an empty string; a null result means the allocation failed.
char *text_dup(const char *text) {
    size_t n = std::strlen(text ? text : "");
    char *out = static_cast<char *>(Kel_Alloc_Memory(n + 1));
    if (out) std::memcpy(out, text ? text : "", n + 1);
    return out;
}

int text_width(HuxT_Control *ctl) {
    HuxT_Area area{};
    Hux_Text_Area(Hux_Ctl_Label_Get(ctl), 8, &area);
    return area.width;
}

// The caller destroys the list. It is null when the list cannot be created.
KelT_Textlist *items_of(const char *const *texts, int n) {
    KelT_Textlist *items = Kel_Textlist_Create();
    for (int i = 0; items && i < n; i++) Kel_Textlist_Append(items, texts[i]);
    return items;
}

/* The stored units text's item: any other text is seconds. */
int units_item(const char *units) {
    // For example "hours" gives item 2, while an empty or unknown text falls through to item 4,
    // "second(s)".
    for (int i = 0; i < 5; i++)
        if (std::strcmp(units, kUnitsStored[i]) == 0) return i;
    return 4;
}

// An empty result can mean an empty attribute, a missing one or a null object; callers cannot tell
// these apart.
std::string attr_text(ObjT_Object *obj, const char *name) {
    ObjT_Attr *attr = nullptr;
    char text[OBJC_TEXT_SIZE] = "";
    if (obj && obj_attr_obtain_by_name(obj, name, &attr) == 1) obj_attr_value_get(nullptr, attr, text);
    return text;
}

// Does nothing, and reports nothing, when the object is null or has no attribute of that name.
void attr_text_set(ObjT_Object *obj, const char *name, const std::string &value) {
    ObjT_Attr *attr = nullptr;
    if (obj && obj_attr_obtain_by_name(obj, name, &attr) == 1)
        obj_attr_value_set(nullptr, obj, attr, 0, 1, value.c_str());
}

/* A field's text as a number of the kind: false when it is not one. */
bool number_read(const char *text, double *out) {
    char *end = nullptr;
    double d = std::strtod(text ? text : "", &end);
    while (end && (*end == ' ' || *end == '\t')) end++;
    // end equal to text means no digits were read, as with an empty field. Blanks after the number
    // were skipped above, so "12 " passes while "12x" fails. The finite test is needed because
    // strtod also accepts "inf" and "nan".
    if (!text || end == text || (end && *end) || !std::isfinite(d)) return false;
    *out = d;
    return true;
}

bool whole_read(const char *text, int *out) {
    // Read as a double first, so the range can be checked before the cast: converting a double
    // that does not fit an int is undefined. "1e3" is accepted as 1000 and "2.5" is refused.
    double d = 0;
    if (!number_read(text, &d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
        return false;
    *out = static_cast<int>(d);
    return true;
}

// Builds one sentence from the two parts, such as "Seed must be a whole number.", so the rule has
// to read on after "must be".
void field_refused(const char *field, const char *rule) {
    char line[256];
    std::snprintf(line, sizeof line, "%s must be %s.", field, rule);
    Hux_Msg(1, line, nullptr, nullptr);
}

// Declared ahead because the dialog's construction installs it, while its body stands after the
// handler it calls.
int table_right_action(HuxT_Control *ctl);

} // namespace

extern "C" {

// The one place where the state of a finished dialog is released, whichever of OK, Run or Cancel
// destroyed it. Handlers must not touch the state after Hux_Dbox_Destroy.
int pj_command_simconfig_destroy_handle(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    auto *s = static_cast<Simconfig_State *>(Hux_Dbox_State_Get(dbox_ptr));
    if (!s) return 0;
    if (s->values) {
        while (Kel_Ll_Count(s->values) > 0) Kel_Unimem_Free(Kel_Ll_Delete_Position(s->values, 0));
        Kel_Ll_Destroy(s->values);
    }
    Kel_Ll_Destroy(s->definitions); /* the cells; the definitions are the library's */
    obj_attr_value_reset(&s->edit_value);
    ex_simset_destroy(s->set_copy);
    // Cleared before the delete, so that a later lookup through the dialog finds null instead of
    // freed memory; the resize handler and a second call of this one test for that.
    Hux_Dbox_State_Set(dbox_ptr, nullptr);
    delete s;
    return 0;
}

// Places all controls from the dialog's present size, both once after construction and on each
// resize. Every control must already exist, since the pointers are used without a check.
void pj_command_simconfig_update(void *state_ptr) {
    auto *s = static_cast<Simconfig_State *>(state_ptr);
    /* The client area is the whole dialog here (the toolkit draws no frame). */
    HuxT_Bbox bounds{};
    Hux_Dbox_Bounds_Get(s->dialog, &bounds);
    int w = bounds.x2 - bounds.x1, h = bounds.y2 - bounds.y1;
    // The widest of the four labels that have a field beside them sets the fields' common left
    // edge. The attributes label is left out, as its table lies below it.
    int m = 0;
    for (HuxT_Control *label : {s->duration_label, s->collect_count_label, s->seed_label, s->prog_label})
        m = std::max(m, text_width(label));
    HuxT_Control *labels[] = {s->duration_label, s->collect_count_label, s->seed_label,
                              s->prog_label, s->attrs_label};
    // Rows are 32 apart and 22 high: row 2, the seed, runs from 74 to 96. The field loop below
    // uses the same steps, which keeps labels and fields level.
    for (int i = 0; i < 5; i++) pj_ctl_bounds_set(labels[i], 10, 10 + 32 * i, text_width(labels[i]) + 20, 32 + 32 * i);
    pj_ctl_bounds_set(s->attr_table, 10, 170, w - 10, h - 110);
    int col1 = Hux_Ctl_Table_Col_Width_Get(s->attr_table, 1);
    // The value column keeps its present width and the name column takes what is left, less 22. In
    // a dialog 356 wide with a value column of 100, the name column gets 336 - 100 - 22 = 214.
    int widths[2] = {(w - 20) - col1 - 22, col1};
    Hux_Ctl_Table_Column_Widths_Set(s->attr_table, widths);
    pj_ctl_bounds_set(s->units_menu, w - 110, 10, w - 10, 32);
    HuxT_Control *fields[] = {s->duration_field, s->collect_count_field, s->seed_field, s->prog_menu};
    for (int i = 0; i < 4; i++) pj_ctl_bounds_set(fields[i], m + 20, 10 + 32 * i, w - 120, 32 + 32 * i);
    pj_ok_cancel_bounds_set(s->ok_button, s->run_button, w, h);
    pj_ctl_bounds_set(s->cancel_button, w - 270, h - 34, w - 190, h - 10);
    pj_ctl_bounds_set(s->date_time_button, w - 100, h - 68, w - 10, h - 44);
    int right = text_width(s->log_checkbox) + 42;
    pj_ctl_bounds_set(s->web_report_checkbox, 10, h - 68, right, h - 44);
    pj_ctl_bounds_set(s->log_checkbox, 10, h - 100, right, h - 78);
}

int pj_command_simconfig_resize_handle(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    if (void *s = Hux_Dbox_State_Get(dbox_ptr)) pj_command_simconfig_update(s);
    return 0;
}

// Row -1 is the header. The text is copied to a static buffer, so the pointer outlives a
// replacement of the row's value but is overwritten by the next call; texts over 511 characters
// are cut.
const char *pj_command_simconfig_table_display(HuxT_Control *tbl, int row, int col) {
    static char text[512];
    Simconfig_State *s = state_of(tbl);
    const char *shown = "";
    if (row == -1) shown = col == 0 ? "Attribute" : "Value";
    else if (AttrT_Def *def = definition_at(s, row))
        shown = col == 0 ? (def->name ? def->name : "") : (value_at(s, row) ? value_at(s, row) : "");
    std::snprintf(text, sizeof text, "%s", shown);
    return text;
}

int pj_command_simconfig_table_left(HuxT_Control *tbl, int row, int col) {
    // An edit still open elsewhere in the table has to close first. If it does not, the click is
    // dropped and that edit stays.
    if (Hux_Ctl_Table_Cell_Edit_Close(tbl) != 1) return 0;
    Simconfig_State *s = state_of(tbl);
    AttrT_Def *def = definition_at(s, row);
    if (!def) return 0;
    if (col == 0) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 0;
    }
    obj_value_set_from_text_symbol(def, value_at(s, row) ? value_at(s, row) : "", &s->edit_value);
    obj_value_tblcell_input_open(0, 0, def, &s->edit_value, tbl, row, col, 1);
    return 0;
}

// Shows the attribute's help lines for a click in the name column; the value column only reports
// itself read-only.
int pj_command_simconfig_table_right(HuxT_Control *tbl, int row, int col) {
    Simconfig_State *s = state_of(tbl);
    if (col == 1) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 0;
    }
    AttrT_Def *def = definition_at(s, row);
    if (!def) return 0;
    char title[OBJC_TEXT_SIZE + 32];
    std::snprintf(title, sizeof title, "Attribute Description: %s", def->name ? def->name : "");
    KelT_Textlist *help = Kel_Textlist_Create();
    if (def->sdef)
        for (const char *line : def->sdef->help_lines)
            if (line) Kel_Textlist_Append(help, line);
    HuxT_Bbox dialog{};
    Hux_Dbox_Bounds_Get(s->dialog, &dialog);
    HuxT_Bbox table{};
    Hux_Ctl_Bounds_Get(tbl, &table);
    // A box of 300 by 300 to the right of the dialog, level with the table. The table's top is
    // relative to the dialog, hence the sum: a dialog from (4, 4) to (360, 470) with its table at
    // 170 gives (370, 174) to (670, 474).
    HuxT_Bbox rect = pj_box(dialog.x2 + 10, dialog.y1 + table.y1, dialog.x2 + 310, dialog.y1 + table.y1 + 300);
    Hux_Pad_Dbox_Open_Basic(title, help, &rect, 215, nullptr);
    Kel_Textlist_Destroy(help);
    return 0;
}

// Turns an edited cell's text into the value that the store callback receives. It returns 0
// without setting a value when the text is refused or when "Edit..." switches the cell to free
// text entry.
int pj_command_simconfig_table_convert(HuxT_Control *tbl, int row, int col, const char *text,
                                       HuxT_Value *value) {
    Simconfig_State *s = state_of(tbl);
    AttrT_Def *def = definition_at(s, row);
    if (col != 1 || !def) return 1;
    // Tested before the attribute's own check, because "Edit..." is a request and not a value.
    if (text && std::strcmp(text, "Edit...") == 0) {
        Hux_Ctl_Table_Cell_Text_Edit(tbl, row, col);
        return 0;
    }
    if (ex_simattr_attr_test(def, text ? text : "") == 0) {
        // The range from 0 to the largest int covers the whole text whatever its length.
        Hux_Ctl_Table_Cell_Edit_Range_Set(tbl, 0, 2147483647);
        obj_attr_error(def, 5);
        return 0;
    }
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

// Puts the converted text in the row's place in the values list. Nothing reaches the scenario
// until OK or Run.
int pj_command_simconfig_table_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    Simconfig_State *s = state_of(tbl);
    AttrT_Def *def = definition_at(s, row);
    if (col != 1 || !def || !s->values || row >= Kel_Ll_Count(s->values)) return 0;
    std::string text = Hux_Dbox_Value_String_Get(value) ? Hux_Dbox_Value_String_Get(value) : "";
    if (def->props && def->props->type == AttrC_Toggle) {
        /* A toggle is kept in the form the object library shows it. */
        ObjT_Attr_Value v;
        obj_attr_value_init(&v);
        char shown[OBJC_TEXT_SIZE] = "";
        // If the text cannot be read as a toggle, shown stays empty and the text is kept as
        // entered.
        if (obj_value_set_from_text_symbol(def, text.c_str(), &v) == 1) obj_value_present(def, &v, shown);
        obj_attr_value_reset(&v);
        if (shown[0]) text = shown;
    }
    // Copied before the old entry is deleted: a failed allocation then leaves the old value
    // standing, and the list keeps one entry per definition.
    char *replaced = text_dup(text.c_str());
    if (!replaced) return 0;
    Kel_Unimem_Free(Kel_Ll_Delete_Position(s->values, row));
    Kel_Ll_Insert_Position(s->values, replaced, row);
    return 1;
}

// Tells the table which cells Tab may stop at: the value column of rows that have a definition.
int pj_command_simconfig_table_tab(HuxT_Control *tbl, int row, int col) {
    return col == 1 && definition_row(state_of(tbl), row) ? 1 : 0;
}

// Carries the dialog's contents to the scenario for OK and Run. It returns 1 when all was accepted
// and -1 otherwise, on which both callers leave the dialog open.
int pj_command_simconfig_attrs_set(void *state_ptr) {
    auto *s = static_cast<Simconfig_State *>(state_ptr);
    const char *duration_text = static_cast<const char *>(Hux_Ctl_Data_Get(s->duration_field));
    const char *count_text = static_cast<const char *>(Hux_Ctl_Data_Get(s->collect_count_field));
    const char *seed_text = static_cast<const char *>(Hux_Ctl_Data_Get(s->seed_field));
    /* Each field is a number the set can take, or nothing is written. */
    double duration = 0;
    int collect_count = 0, seed = 0;
    if (!number_read(duration_text, &duration) || duration <= 0) {
        field_refused("Duration", "a number above 0");
        return -1;
    }
    if (!whole_read(count_text, &collect_count) || collect_count < 0) {
        field_refused("Values Per Statistic", "a whole number of 0 or more");
        return -1;
    }
    if (!whole_read(seed_text, &seed)) {
        field_refused("Seed", "a whole number");
        return -1;
    }
    // "minute(s)" becomes "minutes", the form units_item compares with.
    std::string units = Hux_Ctl_Popup_Current_Text(s->units_menu);
    std::string stripped;
    for (char c : units)
        if (c != '(' && c != ')') stripped += c;
    int log = Hux_Ctl_Data_Get(s->log_checkbox) ? 1 : 0;
    std::string program = Hux_Ctl_Popup_Current_Text(s->prog_menu);
    std::string start_date = attr_text(s->set_copy->object, "Start date");
    std::string start_time = attr_text(s->set_copy->object, "Start time");
    std::string recording = attr_text(s->set_copy->object, "Date recording");
    int web_report = Hux_Ctl_Data_Get(s->web_report_checkbox) ? 1 : 0;
    // Fetched anew rather than remembered from the opening, since an advanced editor may have
    // taken the model in the meantime.
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(s->scenario);
    if (!set) return -1; /* the sequence has gone to another editor: nothing is written */
    // Only these three texts are carried over from the copy. Anything else the Date/Time dialog
    // were to change in the copy would need a line of its own here.
    attr_text_set(set->object, "Start date", start_date);
    attr_text_set(set->object, "Start time", start_time);
    attr_text_set(set->object, "Date recording", recording);
    obj_attr_set_int(set->object, "Generate web report", ObjC_Set_Test, web_report);
    if (pj_tool_scenario_simulation_configuration_set(s->scenario, duration, stripped.c_str(),
                                                      collect_count, seed, log, program.c_str()) != 1)
        return -1;
    // Both lists go together, as a value is matched to its attribute by position.
    if (pj_tool_scenario_simulation_attributes_set(s->scenario, s->definitions, s->values) != 1)
        return -1;
    return 1;
}

int pj_command_simconfig_ok_handle(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    if (pj_command_simconfig_attrs_set(Hux_Dbox_State_Get(dbox)) == 1) Hux_Dbox_Destroy(dbox);
    return 0;
}

int pj_command_simconfig_run_handle(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    auto *s = static_cast<Simconfig_State *>(Hux_Dbox_State_Get(dbox));
    if (pj_command_simconfig_attrs_set(s) != 1) return 0;
    // Saved first, because destroying the dialog deletes the state that holds it.
    PjT_Scenario *scenario = s->scenario;
    Hux_Dbox_Destroy(dbox);
    pj_tool_scenario_execute(scenario, 0);
    return 0;
}

int pj_command_simconfig_cancel_handle(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 0;
}

int pj_command_simconfig_start_time_proc(HuxT_Control *ctl) {
    Simconfig_State *s = state_of(ctl);
    if (s) ex_simattr_start_time_dbox_open(s->dialog, s->set_copy);
    return 0;
}

// Opens the dialog on the current scenario. The argument is the "Date recording" to use where the
// scenario has none set yet; a null counts as "none".
void pj_command_simulation_configure(const char *date_time_default_str) {
    KEL_FN("pj_command_simulation_configure");
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    double duration = 0;
    char units[OBJC_TEXT_SIZE] = "", prog[OBJC_TEXT_SIZE] = "";
    int collect_count = 0, seed = 0, log = 0;
    // Refused before anything is allocated, so this return and the next have nothing to release.
    if (pj_tool_scenario_simulation_configuration_get(sc, &duration, units, &collect_count, &seed,
                                                      &log, prog) == -1) {
        Hux_Msg(1, "Cannot configure simulation because advanced editor is open.", nullptr, nullptr);
        return;
    }
    if (pj_tool_scenario_simulation_running(sc) == 1) {
        Hux_Msg(1, "Cannot configure simulation because simulation is currently running.", nullptr,
                nullptr);
        return;
    }
    // The braces zero every pointer, so members not yet filled in read as null.
    auto *s = new (std::nothrow) Simconfig_State{};
    if (!s) return;
    obj_attr_value_init(&s->edit_value);
    s->scenario = sc;
    s->set_copy = ex_simset_copy(pj_tool_scenario_simulation_set_get(sc));
    ObjT_Attr *recording = nullptr;
    // Only a recording of "not set" takes the caller's default; one already chosen is kept. The
    // default goes into the copy, so it reaches the scenario only with OK or Run.
    if (!s->set_copy || obj_attr_obtain_by_name(s->set_copy->object, "Date recording", &recording) != 1 ||
        (attr_text(s->set_copy->object, "Date recording") == "not set" &&
         obj_attr_value_set(nullptr, s->set_copy->object, recording, 0, 1,
                            date_time_default_str ? date_time_default_str : "none") == -1)) {
        ex_simset_destroy(s->set_copy);
        delete s;
        return;
    }
    s->definitions = Kel_Ll_Create();
    if (s->definitions) ex_simattr_obtain_simattrs(pj_tool_scenario_network_model_get(sc), s->definitions);
    // Asked for after the definitions are filled in, since the values are fetched for that list.
    s->values = pj_tool_scenario_simulation_attributes_get(sc, s->definitions);

    HuxT_Bbox rect = pj_box(4, 4, 360, 470);
    s->dialog = Hux_Dbox_Create("Configure Simulation", &rect, 11, s);
    if (!s->dialog) {
        // Without a dialog there is no destroy handler to run, so the lists and the copy are
        // released here.
        Kel_Ll_Destroy(s->definitions);
        if (s->values) {
            while (Kel_Ll_Count(s->values) > 0) Kel_Unimem_Free(Kel_Ll_Delete_Position(s->values, 0));
            Kel_Ll_Destroy(s->values);
        }
        ex_simset_destroy(s->set_copy);
        delete s;
        return;
    }
    // From here on the destroy handler releases the state, and no later path in this function may
    // delete it.
    Hux_Dbox_Action_Set(s->dialog, 6, pj_command_simconfig_destroy_handle);
    Hux_Dbox_Action_Set(s->dialog, 7, pj_command_simconfig_resize_handle);
    Hux_Dbox_Help_Card_Set(s->dialog, "configure_simulation");

    HuxT_Bbox none = pj_box(0, 0, 0, 0);
    // Gives a new control its description and action texts and puts it in the dialog. Controls are
    // created with empty bounds; pj_command_simconfig_update places them at the end.
    auto add = [&](HuxT_Control *ctl, const char *description, const char *action,
                   const char *fourth = nullptr) {
        Hux_Ctl_Strings_Set(ctl, description, action, nullptr, fourth);
        Hux_Dbox_Ctl_Add(s->dialog, ctl);
        return ctl;
    };
    char text[64];
    s->duration_label = add(Hux_Ctl_Label_Create("DurationLabel", &none, 0, "Duration:"),
                            "Simulation duration in seconds", nullptr);
    // Written with six decimals, so 3600 shows as "3600.000000", which number_read takes back as
    // 3600.
    std::snprintf(text, sizeof text, "%lf", duration);
    s->duration_field = add(Hux_Ctl_Edit_Field_Create("DurationField", &none, 0, text),
                            "Simulation duration", nullptr);
    KelT_Textlist *unit_items = items_of(kUnits, 5);
    s->units_menu = add(Hux_Ctl_Popup_Menu_Create("DurationUnits", &none, 0, unit_items,
                                                  units_item(units), 5),
                        "Time units for simulation duration", nullptr);
    Kel_Textlist_Destroy(unit_items);
    s->collect_count_label = add(Hux_Ctl_Label_Create("CollectCountLabel", &none, 0, "Values Per Statistic:"),
                                 "Default number of values collected per statistic", nullptr);
    std::snprintf(text, sizeof text, "%d", collect_count);
    s->collect_count_field = add(Hux_Ctl_Edit_Field_Create("CollectCount", &none, 0, text),
                                 "Default number of values collected per statistic", nullptr);
    s->seed_label = add(Hux_Ctl_Label_Create("SeedLabel", &none, 0, "Seed:"),
                        "Seed for random number generator", nullptr);
    s->prog_label = add(Hux_Ctl_Label_Create("ProgLabel", &none, 0, "Simulation Program:"), nullptr, nullptr);
    KelT_Textlist *prog_items = items_of(kPrograms, 2);
    s->prog_menu = add(Hux_Ctl_Popup_Menu_Create("Prog", &none, 0, prog_items,
                                                 std::strcmp(prog, "sx_cosim") == 0 ? 1 : 0, 0),
                       "Simulation program to execute", nullptr);
    Kel_Textlist_Destroy(prog_items);
    std::snprintf(text, sizeof text, "%d", seed);
    s->seed_field = add(Hux_Ctl_Edit_Field_Create("Seed", &none, 0, text),
                        "Seed for random number generator", nullptr);
    s->attrs_label = add(Hux_Ctl_Label_Create("SimAttrsLabel", &none, 0, "Simulation Attributes:"),
                         "Advanced simulation attributes", nullptr);
    int widths[2] = {180, 100};
    s->attr_table = add(Hux_Ctl_Table_Create("SimAttrs", &none, 0, 0,
                                             s->definitions ? Kel_Ll_Count(s->definitions) : 0, 2,
                                             widths, pj_command_simconfig_table_left,
                                             pj_command_simconfig_table_display,
                                             pj_command_simconfig_table_convert,
                                             pj_command_simconfig_table_store,
                                             pj_command_simconfig_table_tab),
                        "Simulation Attributes", nullptr, "Show Details");
    // Both table actions lead to the same attribute description.
    Hux_Ctl_Action_Set(s->attr_table, 2, table_right_action);
    Hux_Ctl_Action_Set(s->attr_table, 11, table_right_action);
    s->log_checkbox = add(Hux_Ctl_Checkbox_Create("Simulation_Log", &none, 0, "Enable Simulation Log", log),
                          nullptr, nullptr);
    int web_report = 0;
    obj_attr_get(nullptr, s->set_copy->object, "Generate web report", &web_report);
    s->web_report_checkbox = add(Hux_Ctl_Checkbox_Create("Gen_web_rep", &none, 0, "Generate web report",
                                                         web_report),
                                 nullptr, nullptr);
    s->date_time_button = add(Hux_Ctl_Button_Create("date_time_btn", &none, 0, "Date/Time...",
                                                    pj_command_simconfig_start_time_proc),
                              nullptr, "Set start date and time");
    s->cancel_button = add(Hux_Ctl_Button_Create("Cancel", &none, 0, "Cancel",
                                                 pj_command_simconfig_cancel_handle),
                           nullptr, "Cancel Changes");
    s->run_button = add(Hux_Ctl_Button_Create("Run", &none, 0, "Run", pj_command_simconfig_run_handle),
                        nullptr, "Accept Changes and Run Simulation");
    s->ok_button = add(Hux_Ctl_Button_Create("Ok", &none, 0, "OK", pj_command_simconfig_ok_handle),
                       nullptr, "Accept Changes");
    Hux_Dbox_Ctl_Default_Set(s->dialog, s->ok_button);
    Hux_Ctl_Focus_Set(s->duration_field);
    // Must follow the last control's creation and precede the showing, as every control still has
    // empty bounds.
    pj_command_simconfig_update(s);
    Hux_Dbox_Show(s->dialog);
}

// The two openings differ only in the date recording given to a scenario that has none: "none"
// here, "current" for the other.
void pj_command_simulation_configure_base(void) { pj_command_simulation_configure("none"); }
void pj_command_simulation_configure_iter(void) { pj_command_simulation_configure("current"); }

} /* extern "C" */

namespace {

// The table's actions pass only the control, so the cell is taken from the selection. If that
// leaves -1 in place, definition_at finds no attribute and nothing opens.
int table_right_action(HuxT_Control *ctl) {
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(ctl, &row, &col);
    return pj_command_simconfig_table_right(ctl, row, col);
}

} // namespace
