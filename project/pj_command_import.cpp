/*
** The Import dialog: a menu of model kinds and a table of the model files
** of the kind chosen; OK (or a double click on a row) imports that file
** into the current scenario, or, for the kind "Project", copies scenarios
** of the project chosen into the open one as new scenarios.  The dialog
** holds its project: it goes when the project's window closes or discards
** the project.
*/
#include "pj_int.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern "C" {
// This table and the one of file kinds below are read by the same position: position 3 shows
// "Analysis Configuration" and lists files of kind 32. An entry added or moved in one must be
// added or moved in the other, and kProjectKind must follow "Project".
const char *const PjI_Command_Import_Type_Names[PJC_COMMAND_KINDS + 1] = {
    "Network Model", "Probe Model", "Simulation Sequence", "Analysis Configuration", "Project",
    "Results",       "Animation",   "Traffic Import Model", "Custom Model List",     nullptr};
const int PjI_Command_Import_Type_Files[PJC_COMMAND_KINDS + 1] = {4, 27, 28, 32, 5, 29, 40, 76, 56, 0};
}

namespace {

const int kProjectKind = 4; /* the position of "Project" in the menu */
// Put at the head of the scenario menu, so item 0 means every scenario and the scenarios
// themselves start at item 1.
const char *const kAllScenarios = "<all scenarios>";

// Answers null once the OK handler has taken the state from the dialog, so the control handlers
// test for it before they do anything.
PjT_Command_Import_State *state_of(HuxT_Control *ctl) {
    return static_cast<PjT_Command_Import_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

// Frees the two lists and the state itself. The project is only pointed to and is left alone.
void state_destroy(PjT_Command_Import_State *s) {
    if (!s) return;
    Kel_Textlist_Destroy(s->file_names);
    Kel_Textlist_Destroy(s->scenario_names);
    Kel_Free_Memory(s);
}

// Places the controls from the content area's present size. In an area 440 wide the kind menu runs
// from 130 to 310, and the table takes the height between the menu above and the bottom row.
void layout(PjT_Command_Import_State *s) {
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(s->dialog, &w, &h);
    pj_ctl_bounds_set(s->kind_menu, (w - 180) / 2, 10, (w - 180) / 2 + 180, 34);
    pj_ctl_bounds_set(s->scenario_menu, 10, h - 34, w - 190, h - 10);
    pj_ctl_bounds_set(s->table, 10, 44, w - 10, h - 44);
    pj_ok_cancel_bounds_set(s->ok_button, s->cancel_button, w, h);
}

/* The scenario menu of no project: one empty item, disabled. */
void scenario_menu_empty(PjT_Command_Import_State *s) {
    KelT_Textlist *one = Kel_Textlist_Create();
    Kel_Textlist_Append(one, "");
    Hux_Ctl_Popup_Items_Set(s->scenario_menu, one, 0);
    Kel_Textlist_Destroy(one);
    Hux_Ctl_Enable_Set(s->scenario_menu, 0);
}

/* The free name for a scenario copied in: the composed name, or else that
** name followed by 1, 2, ..., cut where it would not fit a scenario name
** of the project; "" when none can be made. */
std::string free_name(const PjT_Project *p, const std::string &composed,
                      const std::set<std::string> &taken) {
    char ps[PJC_NAME_SIZE];
    // A name fits when it is valid by itself and also composes with the project's name. The
    // composed text in ps is not used, only whether composing succeeded.
    auto fits = [&](const std::string &name) {
        return pj_command_scenario_name_valid(name.c_str()) &&
               pj_files_project_scenario_name_compose(pj_project_name_get(p), name.c_str(), ps) == 1;
    };
    if (fits(composed) && !taken.count(composed)) return composed;
    // The characters left for the scenario's part after the project's name and one more for the
    // separator. With a limit of 32 and a project name of 10, room would be 21. The inner minimum
    // keeps this unsigned subtraction from wrapping when the project's name is as long as the
    // limit.
    const size_t room = KELC_TFILE_NAME_MAX - std::min<size_t>(KELC_TFILE_NAME_MAX,
                                                               std::strlen(pj_project_name_get(p)) + 1);
    for (long n = 1; n < 1000000; n++) {
        const std::string digits = std::to_string(n);
        // Must come before the cut below, where room - digits.size() would wrap to a huge length.
        if (digits.size() > room) break;
        // The number is kept whole and the composed name gives way: with room for 21 characters,
        // number 12 follows at most the first 19 characters of the name.
        const std::string name = composed.substr(0, room - digits.size()) + digits;
        if (!fits(name)) return "";
        if (!taken.count(name)) return name;
    }
    return "";
}

void log_write(const std::string &text) { Kel_Session_Log_Write(text.c_str(), 0); }

} // namespace

extern "C" {

// Copies each listed scenario under a free name and appends it to the project. A scenario that
// fails is reported and skipped while the rest go on, so the count returned may be less than the
// number asked for.
int pj_command_import_scenarios(PjT_Project *pj_ptr, const char *from_project,
                                const KelT_Textlist *scenarios) {
    KEL_FN("pj_command_import_scenarios");
    if (!pj_ptr || !from_project || Kel_Textlist_Count(scenarios) == 0) return 0;
    const char *into = pj_project_name_get(pj_ptr);
    // Both listings are read once, before any copy is made, and are released on every return,
    // including the one where only one of them could be made.
    std::unique_ptr<PjT_Files_Listing, void (*)(PjT_Files_Listing *)> source(
        pj_files_listing_create(from_project), pj_files_listing_destroy),
        target(pj_files_listing_create(into), pj_files_listing_destroy);
    if (!source || !target) return 0;
    /* Taken: the project's scenarios and every scenario name that has
    ** files of the project on disk. */
    std::set<std::string> taken;
    for (int i = 0; i < pj_project_scenario_count_get(pj_ptr); i++)
        taken.insert(pj_scenario_name_get(pj_project_scenario_get_at(pj_ptr, i)));
    KelT_Textlist *on_disk = Kel_Textlist_Create();
    pj_files_listing_scenarios_get(target.get(), on_disk);
    for (int i = 0; i < Kel_Textlist_Count(on_disk); i++) taken.insert(Kel_Textlist_Line_Get(on_disk, i));
    Kel_Textlist_Destroy(on_disk);

    KelT_Textlist *errors = nullptr;
    // The list is made at the first error, so a null list after the loop means there is nothing to
    // tell the user.
    auto error = [&errors](const std::string &line) {
        if (!errors) errors = Kel_Textlist_Create();
        Kel_Textlist_Append(errors, line.c_str());
    };
    PjT_Scenario *last = nullptr;
    int imported = 0;
    for (int i = 0; i < Kel_Textlist_Count(scenarios); i++) {
        const char *from = Kel_Textlist_Line_Get(scenarios, i);
        // Starts empty so that a composition that yields nothing can be told. The name is then
        // joined by hand, "net" and "base" giving "net_base", and free_name cuts it if it is too
        // long.
        char composed[PJC_NAME_SIZE] = "";
        pj_files_project_scenario_name_compose_delim(from_project, from, '_', composed);
        const std::string name = free_name(
            pj_ptr, *composed ? composed : std::string(from_project) + "_" + from, taken);
        // An empty name and a failed creation both leave sc null and share the one error below.
        PjT_Scenario *sc = name.empty() ? nullptr : pj_scenario_create(name.c_str());
        if (!sc) {
            error(std::string("Cannot name a copy of scenario (") + from + ") of project (" +
                  from_project + ").");
            continue;
        }
        log_write("STARTED IMPORTING SCENARIO: " + name + "\n\tINTO PROJECT: " + into +
                  "\n\tFROM SCENARIO: " + from + "\n\tFROM PROJECT: " + from_project);
        /* A copy that fails leaves nothing of the scenario behind. */
        if (pj_files_scenario_copy_listed(source.get(), from, into, name.c_str()) != 1) {
            // Not yet appended to the project, so the scenario is still this function's to
            // destroy. The same holds where the append fails.
            pj_scenario_destroy(sc);
            error(std::string("Cannot copy the files of scenario (") + from + ") of project (" +
                  from_project + ").");
            continue;
        }
        pj_files_scenario_unlock(into, name.c_str());
        if (pj_project_scenario_append(pj_ptr, sc) != 1) {
            pj_scenario_destroy(sc);
            error("Cannot add scenario (" + name + ").");
            continue;
        }
        // The target listing was read before the loop and does not know this copy, so the name is
        // added here to keep a later scenario from getting it too.
        taken.insert(name);
        log_write("FINISHED IMPORTING SCENARIO: " + name);
        last = sc;
        imported++;
    }
    // Started once, after the loop: only the last scenario imported, and none if all failed.
    if (last) pj_tool_scenario_existing_start(last);
    if (errors) {
        pj_command_errors_notify(errors);
        Kel_Textlist_Destroy(errors);
    }
    return imported;
}

// Brings the controls in line with a selection, where -1 means no row. The kind must already be
// set in the state, because it decides whether a row fills the scenario menu.
void pj_command_import_update(PjT_Command_Import_State *s, int select_row, int refresh_table) {
    layout(s);
    Hux_Ctl_Enable_Set(s->ok_button, select_row >= 0);
    if (refresh_table) Hux_Ctl_Table_Rows_Set(s->table, Kel_Textlist_Count(s->file_names), 1);
    // Placed after the layout, the OK button and the row count, so those are refreshed even when
    // the selection is the same. The scenario list is not read again for a row already selected.
    if (select_row == s->selected) return;
    if (s->kind == kProjectKind && select_row >= 0) {
        Kel_Textlist_Destroy(s->scenario_names);
        s->scenario_names = Kel_Textlist_Create();
        pj_files_scenario_list_get(Kel_Textlist_Line_Get(s->file_names, select_row), s->scenario_names);
        // Added after the list is filled, so scenarios "a" and "b" stand at items 1 and 2.
        Kel_Textlist_Append_Head(s->scenario_names, kAllScenarios);
        Hux_Ctl_Popup_Items_Set(s->scenario_menu, s->scenario_names, 0);
        Hux_Ctl_Enable_Set(s->scenario_menu, 1);
    } else if (s->scenario_names) {
        Kel_Textlist_Destroy(s->scenario_names);
        s->scenario_names = nullptr;
        scenario_menu_empty(s);
    }
    if (select_row >= 0) Hux_Ctl_Table_Cell_Selection_Set(s->table, select_row, 0);
    else Hux_Ctl_Table_Cell_Selection_Set(s->table, -2, -2);
    // Set last, since the test above needs the previous row.
    s->selected = select_row;
}

int pj_command_import_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    pj_tool_project_dialog_forget(dialog);
    // After OK the dialog's state is already null, and nothing is freed here.
    state_destroy(static_cast<PjT_Command_Import_State *>(Hux_Dbox_State_Get(dialog)));
    Hux_Dbox_State_Set(dialog, nullptr);
    return 1;
}

int pj_command_import_choose(HuxT_Control *ctl) {
    PjT_Command_Import_State *s = state_of(ctl);
    if (!s) return 1;
    const int kind = Hux_Ctl_Popup_Current_Get(ctl);
    if (kind == s->kind || kind < 0 || kind >= PJC_COMMAND_KINDS) return 1;
    // Set before the update, which judges by the new kind. Leaving "Project" with a row selected
    // thus drops the scenario list and empties its menu.
    s->kind = kind;
    Kel_Textlist_Destroy(s->file_names);
    s->file_names = Kel_Tfile_Name_List(PjI_Command_Import_Type_Files[kind]);
    // The old row belongs to the list just freed, so the selection is cleared.
    pj_command_import_update(s, -1, 1);
    return 1;
}

int pj_command_import_table_left(HuxT_Control *tbl, int row, int) {
    PjT_Command_Import_State *s = state_of(tbl);
    if (!s) return 1;
    Hux_Ctl_Table_Cell_Read_Only(tbl);
    // A click on the heading or below the last name clears the selection and disables OK.
    if (row < 0 || row >= Kel_Textlist_Count(s->file_names)) {
        pj_command_import_update(s, -1, 1);
        return 1;
    }
    pj_command_import_update(s, row, 1);
    HuxT_Table_Event ev{};
    Hux_Ctl_Table_Event_Get(tbl, &ev);
    // The update above has already recorded the row that the OK handler imports. That handler
    // frees the state, so s must not be used after this call.
    if (ev.click_count > 1) pj_command_import_ok_handle(Hux_Dbox_Ctl_Get(s->dialog, "Ok"));
    return 1;
}

const char *pj_command_import_table_display(HuxT_Control *tbl, int row, int) {
    if (row < 0) return "Model Name";
    PjT_Command_Import_State *s = state_of(tbl);
    const char *name = s ? Kel_Textlist_Line_Get(s->file_names, row) : nullptr;
    return name ? name : "";
}

int pj_command_import_table_convert(HuxT_Control *, int, int, const char *text, HuxT_Value *value) {
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}
// Changes nothing: the file names in the table are only for choosing.
int pj_command_import_table_store(HuxT_Control *, int, int, HuxT_Value *) { return 0; }
int pj_command_import_table_tab(HuxT_Control *, int, int) { return 0; }

int pj_command_import_cancel_handle(HuxT_Control *ctl) { return pj_tool_project_dialog_cancel(ctl); }

int pj_command_import_ok_handle(HuxT_Control *ctl) {
    KEL_FN("pj_command_import_ok_handle");
    HuxT_Dbox *dialog = Hux_Ctl_Owner(ctl);
    auto *s = static_cast<PjT_Command_Import_State *>(Hux_Dbox_State_Get(dialog));
    if (!s) return 1;
    // Taken from the dialog first, so that destroying the dialog does not free the state still
    // needed below.
    Hux_Dbox_State_Set(dialog, nullptr);
    // Read while the menu still exists, before the dialog is destroyed.
    const int chosen = Hux_Ctl_Popup_Current_Get(s->scenario_menu);
    Hux_Dbox_Destroy(dialog);
    // Points into the state's list of names, so the state is destroyed only after the import.
    const char *model = s->selected >= 0 ? Kel_Textlist_Line_Get(s->file_names, s->selected) : nullptr;
    if (model && s->kind == kProjectKind) {
        KelT_Textlist *scenarios = Kel_Textlist_Create();
        // Skips item 0. With "a" and "b" listed, choice 0 takes both and choice 2 takes "b" alone.
        // A project without scenarios gives an empty list, for which the import returns 0.
        for (int i = 1; i < Kel_Textlist_Count(s->scenario_names); i++)
            if (chosen == 0 || chosen == i)
                Kel_Textlist_Append(scenarios, Kel_Textlist_Line_Get(s->scenario_names, i));
        pj_command_import_scenarios(s->project, model, scenarios);
        Kel_Textlist_Destroy(scenarios);
    } else if (model) {
        pj_tool_scenario_import(pj_project_current_scenario_get(s->project),
                                PjI_Command_Import_Type_Files[s->kind], model);
    }
    state_destroy(s);
    return 1;
}

void pj_command_scenario_import(void) {
    KEL_FN("pj_command_scenario_import");
    PjT_Project *p = pj_tool_global_project_get();
    if (!p || Kel_Pref_Bool("NtE_Readonly")) return;
    auto *s = static_cast<PjT_Command_Import_State *>(Kel_Alloc_Memory(sizeof(PjT_Command_Import_State)));
    if (!s) return;
    *s = PjT_Command_Import_State{};
    s->project = p;
    // Position 0, the same one the kind menu is created with.
    s->file_names = Kel_Tfile_Name_List(PjI_Command_Import_Type_Files[0]);
    // Zero would mean the first row.
    s->selected = -1;
    // The second box only serves to create the controls; the first update gives them their real
    // bounds.
    const HuxT_Bbox rect = pj_box(4, 4, 440, 340), none = pj_box(0, 0, 10, 10);
    s->dialog = Hux_Dbox_Create("Import", &rect, 5, s);
    Hux_Dbox_Help_Card_Set(s->dialog, "import");
    Hux_Dbox_Action_Set(s->dialog, 6, pj_command_import_destroy_handle);
    KelT_Textlist *kinds = Kel_Textlist_Create(), *one = Kel_Textlist_Create();
    for (int i = 0; i < PJC_COMMAND_KINDS; i++) Kel_Textlist_Append(kinds, PjI_Command_Import_Type_Names[i]);
    Kel_Textlist_Append(one, "");
    s->kind_menu = Hux_Ctl_Popup_Menu_Create("ImportChoice", &none, 0, kinds, 0, PJC_COMMAND_KINDS);
    Hux_Ctl_Action_Set(s->kind_menu, 0, pj_command_import_choose);
    const int widths[1] = {400};
    s->table = Hux_Ctl_Table_Create("ImportTable", &none, 0, 1, Kel_Textlist_Count(s->file_names), 1,
                                    widths, pj_command_import_table_left,
                                    pj_command_import_table_display, pj_command_import_table_convert,
                                    pj_command_import_table_store, pj_command_import_table_tab);
    s->scenario_menu = Hux_Ctl_Popup_Menu_Create("ScenarioChoice", &none, 0, one, 0, 1);
    Hux_Ctl_Enable_Set(s->scenario_menu, 0);
    Kel_Textlist_Destroy(kinds);
    Kel_Textlist_Destroy(one);
    s->cancel_button = Hux_Ctl_Button_Create("Cancel", &none, 0, "Cancel", pj_command_import_cancel_handle);
    Hux_Ctl_Strings_Set(s->cancel_button, "", "Cancel Changes", "", "");
    // The table's double click finds this button by the name "Ok".
    s->ok_button = Hux_Ctl_Button_Create("Ok", &none, 0, "OK", pj_command_import_ok_handle);
    Hux_Ctl_Strings_Set(s->ok_button, "", "Accept Changes", "", "");
    for (HuxT_Control *c : {s->kind_menu, s->table, s->scenario_menu, s->cancel_button, s->ok_button})
        Hux_Dbox_Ctl_Add(s->dialog, c);
    Hux_Dbox_Ctl_Default_Set(s->dialog, s->ok_button);
    // Needs all the controls to exist, as it places them. The table was created with its row
    // count, so no refresh is asked for.
    pj_command_import_update(s, -1, 0);
    pj_tool_project_dialog_track(s->dialog, p);
    Hux_Dbox_Show(s->dialog);
}

} /* extern "C" */
