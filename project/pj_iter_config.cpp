/*
** The "Specify Traffic Growth" dialog: the current scenario's traffic
** growth study edited on the declarative dialog builder, its preview of
** every run's traffic level in the growth table, and the buttons that
** store the study, drop the edits, or store it and start the runs at once.
** One such dialog is open per project window (the environment's slot).
*/
#include "pj_int.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "glim.h"
#include "pj_iter_config.h"

namespace {

// Made texts are cut to one character less than this, so 511 characters is the longest that
// singular, plural or a start time can yield.
constexpr int kTextMax = 512;        /* the longest text a procedure makes */
constexpr int kRateColumn = 1;       /* the only column ever edited */
constexpr const char *kTitle = "Specify Traffic Growth";

/* The dialog's state: the builder's, with the study's scenario, the growth
** table's column titles and texts, and the read-only cell last clicked. */
struct PjT_Iter_Ltsc_State : PjT_Iter_Dbox_State {
    // Borrowed from the project, not owned: the dialog has to be taken down, by
    // pj_iter_long_term_study_close, before the scenario goes away.
    PjT_Scenario *scenario = nullptr;
    PjT_Tool_Env_State *env = nullptr; /* whose slot holds the dialog */
    // The display procedure returns these for row -1. They repeat the column titles given to the
    // builder in declare, so the two lists change together.
    const char *titles[3] = {"Start Time", "Growth Rate", "Traffic Level"};
    // One text per run, with entry i belonging to run i. Only growth_rates holds input of its own;
    // the other two are derived afresh by each refresh, so an edit goes into growth_rates and is
    // followed by a refresh.
    std::vector<std::string> start_times, growth_rates, traffic_levels;
    // -1 in both means that no read-only rate cell is remembered.
    int clicked_row = -1, clicked_col = -1;
};

// The dialog keeps its state as an untyped pointer made from a PjT_Iter_Dbox_State pointer, so it
// must be cast back to that type first and only then down to the derived one. Casting straight to
// the derived type would be right only while both share one address. The result is null once the
// destroy handler has cleared the state.
PjT_Iter_Ltsc_State *state_of_dialog(HuxT_Dbox *d) {
    return static_cast<PjT_Iter_Ltsc_State *>(
        static_cast<PjT_Iter_Dbox_State *>(Hux_Dbox_State_Get(d)));
}
PjT_Iter_Ltsc_State *state_of(HuxT_Control *c) { return state_of_dialog(Hux_Ctl_Owner(c)); }

// Looks a control up by its element id; an id the builder does not know gives null, which the
// setters below accept and ignore.
HuxT_Control *ctl(PjT_Iter_Ltsc_State *s, int id) {
    PjT_Iter_Ui_Elem *e = pj_iter_ui_elem_by_id_get(s, id);
    return e ? e->control : nullptr;
}
HuxT_Control *named(PjT_Iter_Ltsc_State *s, const char *name) {
    return Hux_Dbox_Ctl_Get(s->dialog, name);
}

// Gives an empty text for a missing control or missing data, so callers can parse or compare the
// result without a null test.
const char *text_of(HuxT_Control *c) {
    const char *t = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    return t ? t : "";
}
void text_set(HuxT_Control *c, const char *text) {
    if (c) Hux_Ctl_Data_Set(c, const_cast<char *>(text));
}
int position_of(HuxT_Control *c) { return Hux_Ctl_Popup_Current_Get(c); }
// The position travels in the pointer value itself, not through a pointer to an int: position 5 is
// passed as the address 5.
void position_set(HuxT_Control *c, int pos) {
    if (c) Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(pos)));
}
// A check box's data is its state held as a pointer value, so any non-null value means checked.
int checked(HuxT_Control *c) { return c && Hux_Ctl_Data_Get(c) != nullptr; }
void check_set(HuxT_Control *c, int on) {
    if (c) Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(on ? 1 : 0)));
}

/* 1 while the growth type menu is at one of the two table types. */
bool table_type(PjT_Iter_Ltsc_State *s) {
    // Rests on the order of the menu items in declare: 0 and 1 are the simple-rate types, 2 and 3
    // the types given by table. It reads the menu and not the study, so it follows the user's
    // choice before anything is stored.
    return position_of(ctl(s, PjC_Iter_Growth_Type_Menu_UI_Elem_Id)) > 1;
}

// The format must take exactly one double. A result longer than 63 characters is cut, not overrun.
std::string format(const char *fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}
std::string format_int(int v) { return std::to_string(v); }

// The slot is cleared only if it still names this dialog, so another dialog's entry is left alone.
// The destroy handler deletes the state, so the caller must copy out of s whatever it needs later
// and not touch s after this call.
void destroy_dialog(PjT_Iter_Ltsc_State *s) {
    if (s->env && s->env->traffic_growth_dbox == s->dialog) s->env->traffic_growth_dbox = nullptr;
    Hux_Dbox_Destroy(s->dialog);
}

/* The word made singular: a final "s" (either case) dropped. */
std::string singular(std::string w) {
    if (!w.empty() && (w.back() == 's' || w.back() == 'S')) w.pop_back();
    return w.substr(0, kTextMax - 1);
}

/* The word made plural: one ending in "s" stays; "x", "z", "j", "sh" and
** "ch" take "es"; any other takes "s". */
std::string plural(std::string w) {
    // Compares the end of the word without regard to case. The tail itself must be given in lower
    // case, since only the word's characters are lowered.
    auto ends = [&](const char *tail) {
        const size_t n = std::strlen(tail);
        if (w.size() < n) return false;
        for (size_t i = 0; i < n; i++)
            if (std::tolower(static_cast<unsigned char>(w[w.size() - n + i])) != tail[i]) return false;
        return true;
    };
    // A word already in the plural comes back unchanged, so the procedure can be applied again
    // each time the source field changes: "month" gives "months", and "months" stays "months".
    if (ends("s")) return w.substr(0, kTextMax - 1);
    if (ends("x") || ends("z") || ends("j") || ends("sh") || ends("ch")) w += "es";
    else w += "s";
    return w.substr(0, kTextMax - 1);
}

/* The source field decides the form: singular for a number equal to 1,
** plural for any other number, none for a text that is no number. */
int number_form(PjT_Iter_Ui_Elem *source) {
    const char *t = text_of(source->control);
    if (!Kel_Str_Is_Double(t)) return -1;
    // The comparison is by value, so any spelling of the number one selects the singular, while 0
    // and 12 both select the plural.
    return Kel_Str_To_Double(t) == 1 ? 1 : 0;
}

/* The number of simulations as the number-of-simulations field holds it
** once validated: an integer as it stands, another number rounded, else 0. */
int validated_sims(PjT_Iter_Ltsc_State *s) {
    HuxT_Control *c = ctl(s, PjC_Iter_Num_Sims_UI_Elem_Id);
    if (!c) return 0;
    // This may show a message, put the study's run count back into the field and move the focus,
    // so asking for the count is not free of side effects. The text is read afterwards because the
    // validator may just have replaced it.
    pj_iter_num_runs_edit_validate(c);
    const char *t = text_of(c);
    if (Kel_Str_Is_Integer(t)) return Kel_Str_To_Int(t);
    if (Kel_Str_Is_Double(t)) {
        // Adding 0.5 before the cast rounds a positive number to the nearest integer: 2.7 becomes
        // 3.2 and is cut to 3. The limits are tested first because casting a double outside the
        // range of int is undefined.
        const double v = Kel_Str_To_Double(t) + 0.5;
        return v >= 2147483647.0 ? 2147483647 : v <= -2147483647.0 ? -2147483647 : static_cast<int>(v);
    }
    return 0;
}

// The shared test of the click, convert, store and tab procedures for a cell that holds a run's
// rate. The column and row are tested first, so the count field is validated only for a click or
// edit in the rate column.
bool rate_cell(PjT_Iter_Ltsc_State *s, int row, int col) {
    return col == kRateColumn && row >= 0 && row < validated_sims(s);
}

/* Rebuilds the three columns from the controls: the start times, the
** rates cut or filled up to the number of simulations, and the levels by
** the growth rule the runs use. */
void pj_iter_ui_growth_table_values_refresh(PjT_Iter_Ltsc_State *s) {
    KEL_FN("pj_iter_ui_growth_table_values_refresh");
    try {
        // A negative count is taken as no rows, which keeps the resize and the loops below within
        // range.
        const int n = std::max(0, validated_sims(s));
        HuxT_Control *table = ctl(s, PjC_Iter_Growth_Table_UI_Elem_Id);
        if (table) Hux_Ctl_Table_Rows_Set(table, n, 0);
        HuxT_Control *units = ctl(s, PjC_Iter_Time_Unit_Menu_UI_Elem_Id);
        // The menu may be showing its singular or its plural items, depending on the number beside
        // it; singular brings both to the same word. With "months" chosen and 3 as the number, the
        // rows read "Month 3", "Month 6", "Month 9".
        std::string unit = singular(Hux_Ctl_Popup_Current_Text(units));
        if (!unit.empty()) unit[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(unit[0])));
        const int k = Kel_Str_To_Int(text_of(ctl(s, PjC_Iter_Num_Time_Units_Edit_Field_UI_Elem_Id)));
        s->start_times.clear();
        for (int i = 0; i < n; i++)
            s->start_times.push_back((unit + " " + std::to_string(static_cast<long long>(i + 1) * k))
                                         .substr(0, kTextMax - 1));
        // Rates beyond the count are dropped for good: going from 12 runs to 4 and back to 12
        // fills the last eight rows from the simple rate field, not with what they held before.
        if (static_cast<int>(s->growth_rates.size()) > n) s->growth_rates.resize(n);
        // Rates already present are kept and only the missing rows are filled. The first row gets
        // "0" because the first run is at the starting level; a later one gets the simple rate, or
        // "10.0" if that field holds no number.
        const char *simple = text_of(ctl(s, PjC_Iter_Growth_Rate_Edit_Field_UI_Elem_Id));
        while (static_cast<int>(s->growth_rates.size()) < n)
            s->growth_rates.push_back(s->growth_rates.empty()  ? "0"
                                      : Kel_Str_Is_Double(simple) ? simple
                                                                  : "10.0");
        // An unexpected menu position is reported and treated as type 0, so the table is still
        // filled.
        int type = position_of(ctl(s, PjC_Iter_Growth_Type_Menu_UI_Elem_Id));
        if (type < 0 || type > 3) {
            Kel_Error_Print(2, PjC_Package, "I don't understand the growth type menu arrangement.",
                            nullptr, nullptr);
            type = 0;
        }
        /* The preview is the runs' own rule over the rates shown: a simple
        ** type shows "0" in its first row and its rate in every later one,
        ** which is that type's rule read as a table. */
        std::vector<double> rates;
        for (const std::string &r : s->growth_rates) rates.push_back(Kel_Str_To_Double(r.c_str()));
        PjT_Traf_Trend rule{};
        // pj_iter_level_next applies a table entry only for an index below run_count, so the count
        // must match the rates gathered above.
        rule.run_count = n;
        // Maps simple type 0 to table type 2 and compound type 1 to table type 3. With the rates
        // "0", "10.0", "10.0" the levels are 100, 110, 120 for the first and 100, 110, 121 for the
        // second.
        rule.growth_type = type < 2 ? type + 2 : type;
        // The rule only borrows the vector's storage for this loop. It is a local record and must
        // not be freed or handed on as a study.
        rule.rate_or_table.table = rates.data();
        s->traffic_levels.clear();
        // Traffic levels are percentages of the starting traffic, and each pass feeds the previous
        // level back in, so the rows must be worked out in order.
        double level = 100;
        for (int i = 0; i < n; i++) {
            level = pj_iter_level_next(&rule, i, level);
            s->traffic_levels.push_back(format("%.2f %%", level));
        }
    } catch (const std::bad_alloc &) {
        // The exception is stopped here because the callers are C procedures called by the dialog.
        // The columns may then differ in length, which the display procedure allows for by
        // checking each one's own size.
        Kel_Error_Print(2, PjC_Package, "Out of memory.", nullptr, nullptr);
    }
}

void table_redraw(PjT_Iter_Ltsc_State *s) {
    HuxT_Control *table = ctl(s, PjC_Iter_Growth_Table_UI_Elem_Id);
    if (table) Hux_Ctl_Table_Cell_Refresh_All(table);
}

/* The builder's element made, each kind from its declaration. */
PjT_Iter_Dep_Pair *enable_pair(int id, PjT_Iter_Enable_Proc p) {
    return pj_iter_elem_id_enable_dep_func_pair_create(id, p);
}
PjT_Iter_Dep_Pair *value_pair(int id, PjT_Iter_Value_Proc p) {
    return pj_iter_elem_id_value_dep_func_pair_create(id, p);
}

void label(PjT_Iter_Ltsc_State *s, int id, const char *text) {
    PjT_Iter_Elem_Args a;
    a.text = text;
    pj_iter_hux_dbox_elem_add(s, PjC_Iter_Ui_Label, id, a);
}
/* An edit field 22 high; its dependencies are added by the caller before
** the field is declared (field_add), which then sets its validator. */
PjT_Iter_Elem_Args field_args(const char *name, const char *description, const char *text,
                              int width) {
    PjT_Iter_Elem_Args a;
    a.name = name;
    a.description = description;
    a.text = text;
    a.width = width;
    a.height = 22;
    return a;
}
void field_add(PjT_Iter_Ltsc_State *s, int id, const PjT_Iter_Elem_Args &a,
               PjT_Iter_Validator validator) {
    pj_iter_hux_dbox_elem_add(s, PjC_Iter_Ui_Edit_Field, id, a);
    PjT_Iter_Ui_Elem *e = pj_iter_ui_elem_by_id_get(s, id);
    // The validator is set after the element is added because there is no element to hold it
    // before that.
    if (e) e->validator = validator;
}
void row_end(PjT_Iter_Ltsc_State *s, int kind, int id) {
    pj_iter_hux_dbox_elem_add(s, kind, id, PjT_Iter_Elem_Args{});
}

void declare(PjT_Iter_Ltsc_State *s) {
    label(s, 1, "Run");
    {
        PjT_Iter_Elem_Args a = field_args("NumSims", "Number of simulations to run", "12", 30);
        // With a single run there is no spacing between runs to state and no storage choice to
        // make: pj_iter_simrun_completed collates and removes run files only for two runs or more.
        for (int id : {103, 4, 5, 29, 30})
            a.enable_deps.push_back(enable_pair(id, pj_iter_edit_field_not_equal_1));
        a.value_deps = {value_pair(3, pj_iter_by_edit_field_label_sing_or_plural_make),
                        value_pair(27, pj_iter_growth_table_update)};
        field_add(s, PjC_Iter_Num_Sims_UI_Elem_Id, a, pj_iter_num_runs_edit_validate);
    }
    label(s, 3, "simulations");
    label(s, 103, "each separated by");
    {
        PjT_Iter_Elem_Args a =
            field_args("NumTimeUnits", "Time represented between each simulation", "1", 30);
        // The number beside the menu decides the singular or plural form of the unit names, and it
        // also scales the start times, so both need redoing when it changes.
        a.value_deps = {value_pair(5, pj_iter_by_edit_field_popup_menu_items_sing_or_plural_make),
                        value_pair(27, pj_iter_growth_table_update)};
        field_add(s, PjC_Iter_Num_Time_Units_Edit_Field_UI_Elem_Id, a, nullptr);
    }
    {
        PjT_Iter_Elem_Args a;
        a.name = "TimeUnits";
        a.description = "Time units";
        a.current = 5;
        // The item order is part of the study's format: the position is stored as time_unit, and
        // pj_iter_delta_to_ov_delta takes 0 to 4 as fixed numbers of seconds and 5 and 6 as months
        // and years. Reordering the items would change the meaning of stored studies.
        a.items = {"seconds", "minutes", "hours", "days", "weeks", "months", "years"};
        a.value_deps = {value_pair(27, pj_iter_growth_table_update)};
        pj_iter_hux_dbox_elem_add(s, PjC_Iter_Ui_Popup_Menu, PjC_Iter_Time_Unit_Menu_UI_Elem_Id, a);
    }
    {
        PjT_Iter_Elem_Args a;
        a.width = -6;
        pj_iter_hux_dbox_elem_add(s, PjC_Iter_Ui_Hspace, 1600, a);
    }
    label(s, 170, ".");
    row_end(s, PjC_Iter_Ui_Newline, 190);
    row_end(s, PjC_Iter_Ui_Hgroove, 20);
    label(s, 21, "Use");
    {
        PjT_Iter_Elem_Args a;
        a.name = "TrafficGrowthType";
        a.description = "Whether growth is specified via table or simple rate";
        a.current = 0;
        // The positions are stored as growth_type and are the cases of pj_iter_level_next, so this
        // order must not change without that procedure and table_type.
        a.items = {"simple traffic growth", "compound traffic growth",
                   "simple traffic growth by table:", "compound traffic growth by table:"};
        for (int id : {23, 24, 25}) a.enable_deps.push_back(enable_pair(id, pj_iter_menu_lt_2));
        // A change of type needs the levels recomputed, and a move to a simple type also needs the
        // rates refilled from the rate field. The reset does nothing for the table types, so the
        // user's rates survive a change between those two.
        a.value_deps = {value_pair(27, pj_iter_growth_table_update),
                        value_pair(27, pj_iter_growth_table_reset)};
        pj_iter_hux_dbox_elem_add(s, PjC_Iter_Ui_Popup_Menu, PjC_Iter_Growth_Type_Menu_UI_Elem_Id, a);
    }
    row_end(s, PjC_Iter_Ui_Newline, 220);
    label(s, 23, "at a rate of");
    {
        PjT_Iter_Elem_Args a = field_args("SimpleGrowthRate", "Simple growth rate", "10.0",
                                          pj_iter_str_width_get("100.00", 8) + 15);
        // A reset and not an update: an update keeps the rates already in the rows, so a new
        // simple rate would not show in them.
        a.value_deps = {value_pair(27, pj_iter_growth_table_reset)};
        field_add(s, PjC_Iter_Growth_Rate_Edit_Field_UI_Elem_Id, a,
                  pj_iter_simple_grwoth_edit_validate);
    }
    label(s, 25, "% per simulation.");
    row_end(s, PjC_Iter_Ui_Newline, 26);
    {
        PjT_Iter_Elem_Args a;
        a.name = "TrafficGrowthRates";
        a.description = "Traffic growth rates";
        // Starts empty; the refresh sets the row count from the number of simulations.
        a.rows = 0;
        a.visible_rows = 3;
        a.columns = {{"Start Time", 130}, {"Growth Rate", -1}, {"Traffic Level", 125}};
        a.click = pj_iter_long_term_study_growth_table_left;
        a.display = pj_iter_long_term_study_growth_table_display;
        a.convert = pj_iter_long_term_study_growth_table_convert;
        a.store = pj_iter_long_term_study_growth_table_store;
        a.tab = pj_iter_long_term_study_growth_table_tab;
        // The table depends on itself: the store procedure runs this dependency so that an edited
        // rate brings new traffic levels in its own row and the later ones.
        a.value_deps = {value_pair(27, pj_iter_growth_table_update)};
        pj_iter_hux_dbox_elem_add(s, PjC_Iter_Ui_Table, PjC_Iter_Growth_Table_UI_Elem_Id, a);
    }
    row_end(s, PjC_Iter_Ui_Newline, 270);
    row_end(s, PjC_Iter_Ui_Hgroove, 28);
    label(s, 29, "Store");
    {
        PjT_Iter_Elem_Args a;
        a.name = "StorageMethod";
        a.description = "Store results from each simulation, or just summary results";
        a.options = 1;
        a.vertical = 0;
        // The first item is stored as storage method 0, which keeps every run's result file. The
        // second is stored as 1, which lets pj_iter_simrun_completed remove those files after a
        // successful collation.
        a.items = {"results for each simulation", "only summary results ."};
        a.current = 0;
        pj_iter_hux_dbox_elem_add(s, PjC_Iter_Ui_Mutex_Boxes, 30, a);
    }
    row_end(s, PjC_Iter_Ui_Newline, 32);
    {
        PjT_Iter_Elem_Args a;
        a.height = 10;
        pj_iter_hux_dbox_elem_add(s, PjC_Iter_Ui_Vspace, 37, a);
    }
    s->right_extent = static_cast<short>(s->right_extent + 55);
    const PjT_Iter_Button_Decl buttons[] = {
        {40, "OK", "OK", 1, 1, "OK", pj_iter_ok},
        {39, "Cancel", "Cancel", 0, 0, "Cancel", pj_iter_long_term_study_cancel_handle},
        {38, "RunSimulations", "Run simulations now", 1, 0, "Run now", pj_iter_runnow},
        {37, "ScheduleTask", "Schedule automated simulations", 0, 0, "Schedule...",
         pj_iter_long_term_study_sched_task_handle},
        {41, "ConfigSim", "Configure simulation parameters", 0, 0, "Configure Sim...",
         pj_iter_open_config_sim},
    };
    // The 5 is the number of buttons in the array above and must change with it.
    pj_iter_hux_dbox_right_to_left_buttons_add(s, 5, buttons);
}

/* The completion of the study's runs, in the simulation-set library's
** own type. */
void study_run_complete(void *sim_dbox_ptr, void *state_ptr, int *sim_compl_status) {
    pj_iter_simrun_completed(sim_dbox_ptr, static_cast<PjT_Iter_Runstate *>(state_ptr),
                             sim_compl_status);
}
void study_run_free(void *state_ptr) { Kel_Free_Memory(state_ptr); }

// True only when the attribute can be read and its list has at least one line; a missing set
// counts as listing nothing.
bool lists_some(ExT_Simset *set, const char *attr) {
    KelT_Textlist *lines = nullptr;
    return set && obj_attr_get(nullptr, set->object, attr, &lines) == 1 && lines &&
           Kel_Textlist_Count(lines) > 0;
}

} // namespace

/* ========================================================================
** Loading and storing the study
*/

extern "C" void pj_iter_dbox_ctls_set(HuxT_Dbox *dialog) {
    // Loads the study into the controls and then derives the table from them. The rates are
    // appended to growth_rates, so the list must be empty on entry, as it is when the dialog has
    // just been made.
    PjT_Iter_Ltsc_State *s = state_of_dialog(dialog);
    if (!s || !s->scenario) return;
    const PjT_Traf_Trend &study = s->scenario->study;
    text_set(ctl(s, PjC_Iter_Num_Sims_UI_Elem_Id), format_int(study.run_count).c_str());
    position_set(named(s, "TimeUnits"),
                 study.time_unit >= 0 && study.time_unit <= 6 ? study.time_unit : 0);
    text_set(named(s, "NumTimeUnits"), format_int(static_cast<int>(study.interval)).c_str());
    check_set(named(s, "StorageMethod0"), study.storage_method == 0);
    check_set(named(s, "StorageMethod1"), study.storage_method != 0);
    position_set(named(s, "TrafficGrowthType"),
                 study.growth_type >= 0 && study.growth_type <= 3 ? study.growth_type : 0);
    // The type menu must already be set, since table_type reads it. The test on the study's own
    // type below keeps the rate from being read out of a record that holds a table pointer.
    if (table_type(s)) {
        for (int i = 0; study.rate_or_table.table && i < study.run_count; i++)
            s->growth_rates.push_back(format("%g", study.rate_or_table.table[i]));
    } else if (study.growth_type == 0 || study.growth_type == 1) {
        text_set(named(s, "SimpleGrowthRate"), format("%g", study.rate_or_table.rate).c_str());
    }
    // Comes last because it reads the count, unit, type and rate back from the controls. Rates
    // loaded from a table are kept as they are; for a simple type the empty list is filled from
    // the rate field.
    pj_iter_ui_growth_table_values_refresh(s);
}

// Writes the controls and the rate list into the scenario's study. This is where the dialog
// changes the study, so until it runs the edits can be dropped without undoing anything.
extern "C" void pj_iter_dbox_ctls_get(HuxT_Dbox *dialog) {
    KEL_FN("pj_iter_dbox_ctls_get");
    PjT_Iter_Ltsc_State *s = state_of_dialog(dialog);
    if (!s || !s->scenario) return;
    PjT_Traf_Trend &study = s->scenario->study;
    pj_project_saved_status_set(pj_scenario_project_get(s->scenario), 0);
    study.run_count = Kel_Str_To_Int(text_of(ctl(s, PjC_Iter_Num_Sims_UI_Elem_Id)));
    const int unit = position_of(named(s, "TimeUnits"));
    study.time_unit = unit >= 0 && unit <= 6 ? unit : 5;
    study.interval = Kel_Str_To_Double(text_of(named(s, "NumTimeUnits")));
    study.storage_method = checked(named(s, "StorageMethod0")) ? 0 : 1;
    /* The table a record held is the record's to free, whichever type
    ** replaces it: a rate written over its pointer would lose it. */
    if (study.growth_type == 2 || study.growth_type == 3) {
        // The test above needs the type the record had before this store, which is why growth_type
        // is written only at the end. Setting the new type earlier could free a rate as if it were
        // a pointer, or leave the old table unfreed.
        Kel_Free_Memory(study.rate_or_table.table);
        study.rate_or_table.table = nullptr;
    }
    if (table_type(s)) {
        double *table = nullptr;
        if (study.run_count > 0) {
            // The record gets a table of its own from the same allocator that frees it on the next
            // store; it must not be given the storage of growth_rates, which goes with the dialog.
            table = static_cast<double *>(Kel_Alloc_Memory(sizeof(double) * study.run_count));
            if (!table) Kel_Error_Print(2, PjC_Package, "Out of memory.", nullptr, nullptr);
        }
        /* Rows the table never showed count 0. */
        for (int i = 0; table && i < study.run_count; i++)
            table[i] = i < static_cast<int>(s->growth_rates.size())
                           ? Kel_Str_To_Double(s->growth_rates[i].c_str())
                           : 0;
        // The table stays null when there are no runs or the allocation failed; pj_iter_level_next
        // then leaves the level unchanged.
        study.rate_or_table.table = table;
    } else {
        study.rate_or_table.rate = Kel_Str_To_Double(text_of(named(s, "SimpleGrowthRate")));
    }
    const int type = position_of(named(s, "TrafficGrowthType"));
    study.growth_type = type >= 0 && type <= 3 ? type : 0;
}

/* ========================================================================
** Validators, enable tests and value dependencies
*/

extern "C" int pj_iter_num_runs_edit_validate(HuxT_Control *c) {
    // Returns 1 for a usable count. Otherwise the study's last stored count replaces the bad text,
    // so validated_sims, which reads the field after this call, goes on with the stored number.
    if (Kel_Str_To_Int(text_of(c)) >= 1) return 1;
    Hux_Msg(1, "Number of simulation runs must be 1 or greater", nullptr, nullptr);
    PjT_Iter_Ltsc_State *s = state_of(c);
    if (s && s->scenario) text_set(c, format_int(s->scenario->study.run_count).c_str());
    Hux_Ctl_Refresh(c);
    Hux_Ctl_Focus_Set(c);
    return 0;
}

// Accepts zero and any positive number. A rejected text is replaced by a usable rate, so the table
// is not built from it.
extern "C" int pj_iter_simple_grwoth_edit_validate(HuxT_Control *c) {
    const char *t = text_of(c);
    if (Kel_Str_Is_Double(t) && Kel_Str_To_Double(t) >= 0) {
        Hux_Ctl_Focus_Set(c);
        return 1;
    }
    Hux_Msg(1, "Growth rate must be non-negative.", nullptr, nullptr);
    /* A record that holds a table has no rate to show again: the
    ** declared rate stands in for it. */
    PjT_Iter_Ltsc_State *s = state_of(c);
    const PjT_Traf_Trend *study = s && s->scenario ? &s->scenario->study : nullptr;
    text_set(c, study && (study->growth_type == 0 || study->growth_type == 1)
                    ? format("%g", study->rate_or_table.rate).c_str()
                    : "10.0");
    Hux_Ctl_Refresh(c);
    return 0;
}

// Gives 1 to enable the dependents and 0 to disable them. Only an integer equal to 1 disables; a
// text that is not an integer leaves them enabled.
extern "C" int pj_iter_edit_field_not_equal_1(PjT_Iter_Ui_Elem *source) {
    const char *t = text_of(source->control);
    return Kel_Str_Is_Integer(t) && Kel_Str_To_Int(t) == 1 ? 0 : 1;
}

// Enables the simple rate's controls for the two simple types. The table types take their rates
// from the table, so the single rate has no use there.
extern "C" int pj_iter_menu_lt_2(PjT_Iter_Ui_Elem *source) {
    const int pos = position_of(source->control);
    return pos == 0 || pos == 1 ? 1 : 0;
}

extern "C" void pj_iter_by_edit_field_label_sing_or_plural_make(PjT_Iter_Ui_Elem *dependent,
                                                                PjT_Iter_Ui_Elem *source) {
    const int form = number_form(source);
    // A text that is no number leaves the label as it stands. With "simulations" as the label, 1
    // gives "simulation" and a later 12 brings back "simulations".
    if (form < 0 || !dependent->control) return;
    const std::string text = Hux_Ctl_Label_Get(dependent->control);
    Hux_Ctl_Label_Set(dependent->control, (form ? singular(text) : plural(text)).c_str());
    Hux_Ctl_Refresh(dependent->control);
}

extern "C" void pj_iter_by_edit_field_popup_menu_items_sing_or_plural_make(
    PjT_Iter_Ui_Elem *dependent, PjT_Iter_Ui_Elem *source) {
    const int form = number_form(source);
    HuxT_Control *menu = dependent->control;
    if (form < 0 || !menu) return;
    // The items are rebuilt in their old order and the current position is passed along with them,
    // so the chosen unit stays chosen while its wording changes.
    KelT_Textlist *items = Kel_Textlist_Create();
    if (!items) return;
    for (int i = 0; i < Hux_Ctl_Popup_Count(menu); i++) {
        const std::string item = Hux_Ctl_Popup_Item(menu, i);
        Kel_Textlist_Append(items, (form ? singular(item) : plural(item)).c_str());
    }
    Hux_Ctl_Popup_Items_Set(menu, items, position_of(menu));
    Kel_Textlist_Destroy(items);
    Hux_Ctl_Refresh(menu);
}

// Recomputes the table but keeps the rates in it. The dependent serves only to find the dialog;
// the source is not needed because the refresh reads every control itself.
extern "C" void pj_iter_growth_table_update(PjT_Iter_Ui_Elem *dependent, PjT_Iter_Ui_Elem *) {
    PjT_Iter_Ltsc_State *s = state_of_dialog(dependent->dialog);
    if (!s) return;
    pj_iter_ui_growth_table_values_refresh(s);
    table_redraw(s);
}

// Unlike the update, this throws the rates away first, so that the refresh fills every row again
// from the simple rate field.
extern "C" void pj_iter_growth_table_reset(PjT_Iter_Ui_Elem *dependent, PjT_Iter_Ui_Elem *) {
    PjT_Iter_Ltsc_State *s = state_of_dialog(dependent->dialog);
    if (!s || table_type(s)) return; /* the user's rates stay */
    s->start_times.clear();
    s->growth_rates.clear();
    s->traffic_levels.clear();
    pj_iter_ui_growth_table_values_refresh(s);
    table_redraw(s);
}

/* ========================================================================
** The growth table's procedures
*/

extern "C" const char *pj_iter_long_term_study_growth_table_display(HuxT_Control *tbl, int row,
                                                                     int col) {
    PjT_Iter_Ltsc_State *s = state_of(tbl);
    if (!s || col < 0 || col > 2) return "";
    // The dialog asks for the column titles as row -1.
    if (row == -1) return s->titles[col];
    const std::vector<std::string> &texts =
        col == 0 ? s->start_times : col == 1 ? s->growth_rates : s->traffic_levels;
    // The text belongs to the state and holds only until the next refresh or reset rebuilds the
    // column. A row outside the column shows as empty.
    return row >= 0 && row < static_cast<int>(texts.size()) ? texts[row].c_str() : "";
}

// Opens a rate cell for editing under a table type and keeps it read only otherwise. The first
// click on a read-only rate cell is just remembered; a second click on the same cell explains how
// to make the table editable. A click on any other cell clears that memory and the selection.
extern "C" int pj_iter_long_term_study_growth_table_left(HuxT_Control *tbl, int row, int col) {
    PjT_Iter_Ltsc_State *s = state_of(tbl);
    if (!s) return 0;
    if (rate_cell(s, row, col)) {
        if (table_type(s)) {
            s->clicked_row = s->clicked_col = -1;
            Hux_Ctl_Table_Cell_Edit_Dirty_Set(tbl);
            return 0;
        }
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        if (row == s->clicked_row && col == s->clicked_col)
            Hux_Msg(2, "Table for specifying traffic growth is read only.",
                    "Select 'simple traffic growth by table' or 'compound traffic growth by table'",
                    nullptr);
        s->clicked_row = row;
        s->clicked_col = col;
        return 0;
    }
    s->clicked_row = s->clicked_col = -1;
    Hux_Ctl_Table_Cell_Read_Only(tbl);
    Hux_Ctl_Table_Cell_Selection_Set(tbl, -1, -1);
    return 0;
}

extern "C" int pj_iter_long_term_study_growth_table_convert(HuxT_Control *tbl, int row, int col,
                                                            const char *text, HuxT_Value *value) {
    PjT_Iter_Ltsc_State *s = state_of(tbl);
    // The same rule as for the simple rate: a number, zero or more. Returning 0 refuses the text
    // before the store procedure can put it among the rates; cells that hold no run's rate are not
    // checked.
    if (s && rate_cell(s, row, col) &&
        (!text || !*text || !Kel_Str_Is_Double(text) || Kel_Str_To_Double(text) < 0)) {
        Hux_Msg(1, "Growth rates must be non-negative numbers.", nullptr, nullptr);
        return 0;
    }
    Hux_Dbox_Value_String_Set(value, text ? text : "");
    return 1;
}

extern "C" int pj_iter_long_term_study_growth_table_store(HuxT_Control *tbl, int row, int col,
                                                          HuxT_Value *value) {
    PjT_Iter_Ltsc_State *s = state_of(tbl);
    if (!s) return 0;
    // The size is checked as well as the count because the count field may already ask for more
    // rows than the last refresh made.
    if (rate_cell(s, row, col) && row < static_cast<int>(s->growth_rates.size()))
        s->growth_rates[row] = Hux_Dbox_Value_String_Get(value);
    // Runs the table's dependency on itself, so the levels are recomputed from the new rate.
    pj_iter_ui_elem_dependencies_handle(pj_iter_ui_elem_by_id_get(s, PjC_Iter_Growth_Table_UI_Elem_Id));
    return 0;
}

extern "C" int pj_iter_long_term_study_growth_table_tab(HuxT_Control *tbl, int row, int col) {
    PjT_Iter_Ltsc_State *s = state_of(tbl);
    return s && rate_cell(s, row, col) ? 1 : 0;
}

/* ========================================================================
** Buttons and the dialog's handlers
*/

extern "C" int pj_iter_ok(HuxT_Control *c) {
    KEL_FN("pj_iter_ok");
    PjT_Iter_Ltsc_State *s = state_of(c);
    if (!s) return 0;
    // A rate still being typed is not yet in growth_rates. Closing the edit passes it through the
    // checks; if it cannot be closed, the dialog stays open and nothing is stored.
    if (Hux_Ctl_Table_Cell_Edit_Close(ctl(s, PjC_Iter_Growth_Table_UI_Elem_Id)) != 1) return 0;
    pj_iter_dbox_ctls_get(s->dialog);
    ExT_Model *seq = s->scenario ? pj_tool_scenario_simulation_model_get(s->scenario) : nullptr;
    if (ExT_Simset *set = seq ? ex_model_simset_find(seq, "scenario") : nullptr) {
        char date[OBJC_TEXT_SIZE];
        // The buffer is compared only if the read succeeded, since it is not set before. A date
        // other than "not set" is left as the user chose it.
        if (pj_attr_text_get(set->object, "Date recording", date) == 1 &&
            std::strcmp(date, "not set") == 0)
            pj_attr_text_set(set->object, "Date recording", "current");
    }
    destroy_dialog(s);
    return 0;
}

extern "C" int pj_iter_long_term_study_cancel_handle(HuxT_Control *c) {
    // The edits live in the controls and in the state, so destroying the dialog is enough to drop
    // them; the study was not written.
    if (PjT_Iter_Ltsc_State *s = state_of(c)) destroy_dialog(s);
    return 0;
}

extern "C" int pj_iter_long_term_study_sched_task_handle(HuxT_Control *) {
    Sched_Edit_Dbox_Open();
    return 0;
}

extern "C" int pj_iter_open_config_sim(HuxT_Control *) {
    pj_command_simulation_configure_iter();
    return 0;
}

// Stores the study and starts its runs. The tests that can refuse the request come before the
// store, so such a refusal leaves the dialog open and the study as it was. A failure to build the
// sequence comes after the store: the dialog stays open, but the study already holds the edits.
extern "C" int pj_iter_runnow(HuxT_Control *c) {
    KEL_FN("pj_iter_runnow");
    PjT_Iter_Ltsc_State *s = state_of(c);
    // Copied out of the state because the environment is used again after checks that may end in
    // the dialog's destruction.
    PjT_Tool_Env_State *env = s ? s->env : nullptr;
    PjT_Scenario *current = pj_tool_global_scenario_get();
    if (!s || !env || !current || !s->scenario) return 0;
    char base[PJC_NAME_SIZE] = "";
    pj_tool_scenario_ps_name(current, base);
    PbT_Model *probes = pj_tool_scenario_probe_model_get(current);
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(current);
    const bool other_files = lists_some(set, "SLA probe files") || lists_some(set, "Report probe files");
    // The request is refused only when a probe model is present, it has no probes, and the
    // simulation set lists no probe files of either kind. Any one source of statistics is enough
    // to go on.
    if (probes && pb_objbase_probe_count_get(probes->probes) < 1 && !other_files) {
        Hux_Msg(2, "No statistics are chosen for collection.", "Ignoring request to run simulations.",
                nullptr);
        return 0;
    }
    // Comes before the store for the same reason as in pj_iter_ok: an open cell's rate would
    // otherwise be left out of the runs.
    if (Hux_Ctl_Table_Cell_Edit_Close(ctl(s, PjC_Iter_Growth_Table_UI_Elem_Id)) != 1) return 0;
    // The environment holds one sequence at a time. One left from earlier runs is destroyed to
    // make room, but not while its simulation is still running.
    if (env->execution_sequence) {
        if (pj_tool_scenario_simulation_running(current) == 1) {
            Hux_Msg(2, "Cannot run more than one simulation",
                    "within the same project at the same time.", nullptr);
            return 0;
        }
        ex_model_destroy(env->execution_sequence);
        env->execution_sequence = nullptr;
    }
    // Kept in a local because the scenario is still needed after destroy_dialog has taken s away.
    PjT_Scenario *sc = s->scenario;
    if (!pj_tool_scenario_simulation_model_get(sc)) {
        Hux_Msg(1, "Cannot run simulations while Advanced Configure Simulation editor is open.",
                nullptr, nullptr);
        return 0;
    }
    pj_iter_dbox_ctls_get(s->dialog);
    char name[PJC_NAME_SIZE + 32];
    std::snprintf(name, sizeof name, "%s Traffic Growth", base);
    ExT_Model *seq = ex_model_create(name);
    KelT_Textlist *errs = nullptr;
    if (!seq || pj_tool_simulation_sequence_scenario_add(seq, sc, &errs) != 1) {
        // The sequence is not yet in the environment's slot, so it must be destroyed here, and the
        // error list is freed once it has been shown.
        ex_model_destroy(seq);
        if (errs) {
            pj_command_errors_notify(errs);
            Kel_Textlist_Destroy(errs);
        }
        Hux_Msg(1, "Cannot run simulation.", nullptr, nullptr);
        return 0;
    }
    // From here the environment keeps the sequence; a later request finds it in the slot and
    // destroys it before making another.
    env->execution_sequence = seq;
    destroy_dialog(s); /* s is gone from here on */
    PjT_Project *project = pj_scenario_project_get(sc);
    pj_files_scenario_remove_selective(project, sc, 48, -1);
    // Taken after the store, because the record copies the run count, interval and storage method
    // from the study. Later edits to the study do not alter what the completion procedure uses.
    PjT_Iter_Runstate *runs = pj_iter_runstate_create(sc);
    if (!runs || ex_exec_completion_callback_register(seq, study_run_complete, runs) != 1) {
        // Without a successful registration nothing else holds the record, so it is freed here.
        Kel_Free_Memory(runs);
        Hux_Msg(1, "Cannot run simulation.", nullptr, nullptr);
        return 0;
    }
    ex_exec_state_free_register(seq, study_run_free);
    /* A start refused leaves the sequence, which frees the run record when
    ** it goes. */
    if (ex_execute_continue(seq, 5) != 1) Hux_Msg(1, "Cannot run simulation.", nullptr, nullptr);
    return 0;
}

extern "C" int pj_iter_long_term_study_config_destroy_handle(HuxT_Dbox *dialog,
                                                             HuxT_Dbox_Event_Record *) {
    PjT_Iter_Ltsc_State *s = state_of_dialog(dialog);
    // Cleared before the state is deleted, so a procedure called later for this dialog finds null
    // and returns instead of using freed memory.
    Hux_Dbox_State_Set(dialog, nullptr);
    if (!s) return 1;
    if (s->env && s->env->traffic_growth_dbox == dialog) s->env->traffic_growth_dbox = nullptr;
    // Deleted through the derived type so that the column vectors and their strings are released
    // too.
    delete s;
    return 1;
}

/* ========================================================================
** The entry, and the dialog taken down with its scenario or project
*/

extern "C" void pj_iter_long_term_study_close(PjT_Tool_Env_State *env_state_ptr,
                                              PjT_Scenario *sc_ptr) {
    HuxT_Dbox *d = env_state_ptr ? env_state_ptr->traffic_growth_dbox : nullptr;
    PjT_Iter_Ltsc_State *s = d ? state_of_dialog(d) : nullptr;
    // With no scenario given, whichever dialog is open is closed; with one given, a dialog that
    // edits another scenario is left open. Edits not yet stored are lost.
    if (!s || (sc_ptr && s->scenario != sc_ptr)) return;
    destroy_dialog(s);
}

extern "C" void pj_iter_long_term_study_configure(void) {
    KEL_FN("pj_iter_long_term_study_configure");
    PjT_Tool_Env_State *env = pj_tool_global_state_get();
    if (!env) return;
    // A second request brings the open dialog forward and leaves its edits and its scenario as
    // they are.
    if (env->traffic_growth_dbox) {
        Hux_Dbox_Activate(env->traffic_growth_dbox);
        return;
    }
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    if (!sc) return;
    auto *s = new (std::nothrow) PjT_Iter_Ltsc_State;
    if (!s) {
        Kel_Error_Print(2, PjC_Package, "Out of memory.", nullptr, nullptr);
        return;
    }
    s->scenario = sc;
    s->env = env;
    // A provisional size: the real one is known only after declare has laid out the elements, and
    // replaces it below.
    const HuxT_Bbox placeholder = pj_box(4, 4, 400, 300);
    // The pointer is stored as the base type, which is the type state_of_dialog casts it back to;
    // the two must agree.
    s->dialog = Hux_Dbox_Create(kTitle, &placeholder, 9, static_cast<PjT_Iter_Dbox_State *>(s));
    if (!s->dialog) {
        // No dialog exists whose destroy handler could delete the state, so it is deleted here.
        delete s;
        return;
    }
    env->traffic_growth_dbox = s->dialog;
    // From here the dialog's destruction also deletes the state and clears the environment's slot.
    Hux_Dbox_Action_Set(s->dialog, 6, pj_iter_long_term_study_config_destroy_handle);
    Hux_Dbox_Action_Set(s->dialog, 4, pj_iter_long_term_study_config_draw_handle);
    Hux_Dbox_Help_Card_Set(s->dialog, "traffic_trend");
    pj_iter_hux_dbox_state_init(s);
    pj_iter_hux_dbox_horiz_spacing_set(s, 10);
    pj_iter_hux_dbox_vert_spacing_set(s, 10);
    declare(s);
    HuxT_Bbox bounds{};
    pj_iter_hux_dbox_bounds_get(s, &bounds);
    Hux_Dbox_Bounds_Set(s->dialog, &bounds);
    // Needs the controls that declare made, since it looks them up by id and by name.
    pj_iter_dbox_ctls_set(s->dialog);
    pj_iter_hux_dbox_elem_focus_set(s, PjC_Iter_Num_Sims_UI_Elem_Id);
    pj_iter_long_term_study_config_arrange_labels(s->dialog);
    Hux_Dbox_Show(s->dialog);
    Hux_Dbox_Activate(s->dialog);
    // Run once by hand, after the study is loaded, so that the enabled controls, the singular or
    // plural wording and the table match the loaded values and not the declared defaults. Rates
    // loaded from a study's table are kept, because the reset returns early for the table types.
    pj_iter_hux_dbox_elems_enable_dependencies_handle(s);
    pj_iter_hux_dbox_elems_value_dependencies_handle(s);
}
