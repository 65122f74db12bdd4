/*
** Reports and service level agreements as probe files: the "Define Report"
** dialog, which hands a new or read report probe model to the network
** editor's statistics chooser, and the two choosers that set which
** agreement files (kind 81) and which report files (kind 80) the current
** scenario's runs apply, kept in its simulation set "scenario".
*/
#include "pj_int.h"

#include <cstdio>
#include <cstring>

#include "yarutl_gstat.h"

namespace {

constexpr int kReportKind = PBC_REPORT_FILE_KIND;
constexpr int kSlaKind = PBC_SLA_FILE_KIND;
// Shown when the scenario's simulation set cannot be had, both on opening a chooser and on its OK.
constexpr const char *kSimsetLocked =
    "Cannot Choose Reports because Advanced Configure Simulation editor is open.";

/* The statistics chooser on the report model, which owns it from now. */
void report_chooser_open(PbT_Model *model) {
    // Callers pass the result of pb_model_create unchecked; a failed creation ends here without a
    // chooser.
    if (!model) return;
    Hux_Set_Cursor(1, 3);
    Nt_Collect_Report_Stats_Chooser_Create(model, 0);
    Hux_Set_Cursor(1, 0);
}

// Finds a control by name in the dialog that holds ctl, so the click handlers need no state of
// their own.
HuxT_Control *ctl_of(HuxT_Control *ctl, const char *name) {
    return Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(ctl), name);
}

int checked(HuxT_Control *ctl) {
    // The control's data pointer carries a plain number, not an address: zero is off, anything
    // else on. A missing control counts as off.
    return ctl && reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(ctl)) != 0;
}

void check_set(HuxT_Control *ctl, int on) {
    // Any nonzero value is stored as 1. The step through intptr_t gives the integer the width of a
    // pointer before the cast.
    if (ctl) Hux_Ctl_Data_Set(ctl, reinterpret_cast<void *>(static_cast<intptr_t>(on ? 1 : 0)));
}

/* One of the two check boxes was clicked: it turns the other off and
** decides whether the file menu can be used. */
void report_switch(HuxT_Control *ctl, const char *other, int menu_enabled) {
    // The clicked box itself is left alone. A click on "New Report" writes 0 to rep_open_checkbox
    // and disables the menu; a click on "Open Report" writes 0 to rep_new_checkbox and enables it.
    // The menu follows which box was clicked, not the value that box now has.
    check_set(ctl_of(ctl, other), 0);
    Hux_Ctl_Enable_Set(ctl_of(ctl, "rep_file_menu"), menu_enabled);
    Hux_Dbox_Refresh_Force(Hux_Ctl_Owner(ctl));
}

} // namespace

/* ========================================================================
** Define Report
*/

extern "C" int pj_report_create_dbox_new_sw(HuxT_Control *ctl_ptr) {
    report_switch(ctl_ptr, "rep_open_checkbox", 0);
    return 0;
}

extern "C" int pj_report_create_dbox_open_sw(HuxT_Control *ctl_ptr) {
    report_switch(ctl_ptr, "rep_new_checkbox", 1);
    return 0;
}

extern "C" int pj_report_create_dbox_cancel(HuxT_Control *ctl_ptr) {
    // No model exists before OK, so closing the dialog is all there is to undo.
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl_ptr));
    return 0;
}

extern "C" int pj_report_create_dbox_ok(HuxT_Control *ctl_ptr) {
    KEL_FN("pj_report_create_dbox_ok");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl_ptr);
    PbT_Model *model = pb_model_create(PbC_Model_Report);
    /* Whatever "Open Report" shows, only "New Report" on skips the read. */
    if (model && !checked(Hux_Dbox_Ctl_Get(d, "rep_new_checkbox"))) {
        char name[KELC_TFILE_NAME_MAX + 1];
        // The text is copied, cut to the buffer's size if need be, because it belongs to a control
        // of the dialog that is destroyed below.
        std::snprintf(name, sizeof name, "%s",
                      Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(d, "rep_file_menu")));
        /* A file that does not read leaves the model empty: the chooser
        ** opens on it all the same. */
        Pb_Model_Read_File(model, PbC_Model_Report, name, 0);
    }
    // The dialog may go just now, after its check box and menu have been read. The model does not
    // depend on it.
    Hux_Dbox_Destroy(d);
    report_chooser_open(model);
    return 0;
}

extern "C" void Pj_Report_Creation_Dbox_Create(void) {
    KEL_FN("Pj_Report_Creation_Dbox_Create");
    KelT_Textlist *files = Kel_Tfile_Name_List(kReportKind);
    // With no report files there is nothing to open, so the dialog is skipped and the chooser
    // starts on an empty model.
    if (Kel_Textlist_Count(files) == 0) {
        Kel_Textlist_Destroy(files);
        report_chooser_open(pb_model_create(PbC_Model_Report));
        return;
    }
    const HuxT_Bbox rect = pj_box(10, 10, 290, 112);
    HuxT_Dbox *d = Hux_Dbox_Create("Define Report", &rect, 0, nullptr);
    if (!d) {
        Kel_Textlist_Destroy(files);
        return;
    }
    HuxT_Bbox b = pj_box(10, 10, 110, 34);
    HuxT_Control *c = Hux_Ctl_Checkbox_Create("rep_new_checkbox", &b, 0, "New Report", 0);
    Hux_Ctl_Strings_Set(c, "Create New Report", "Create New Report", nullptr, nullptr);
    Hux_Ctl_Action_Set(c, 0, pj_report_create_dbox_new_sw);
    Hux_Dbox_Ctl_Add(d, c);
    b = pj_box(10, 44, 110, 68);
    // The two boxes are created with opposite values, 0 for "New Report" and 1 for "Open Report".
    // OK without a click therefore reads the file shown in the menu. The control names are the
    // keys by which the handlers find them.
    c = Hux_Ctl_Checkbox_Create("rep_open_checkbox", &b, 0, "Open Report", 1);
    Hux_Ctl_Strings_Set(c, "Open Report", "Open Report", nullptr, nullptr);
    Hux_Ctl_Action_Set(c, 0, pj_report_create_dbox_open_sw);
    Hux_Dbox_Ctl_Add(d, c);
    b = pj_box(120, 44, 280, 68);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Popup_Menu_Create("rep_file_menu", &b, 0, files, 0,
                                                  Kel_Textlist_Count(files)));
    // The menu has been built from the list and its count has been taken, so the list is released
    // here, as on the two early returns.
    Kel_Textlist_Destroy(files);
    b = pj_box(110, 78, 190, 102);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Cancel", &b, 0, "Cancel", pj_report_create_dbox_cancel));
    b = pj_box(200, 78, 280, 102);
    c = Hux_Ctl_Button_Create("OK", &b, 0, "OK", pj_report_create_dbox_ok);
    Hux_Dbox_Ctl_Add(d, c);
    Hux_Dbox_Ctl_Default_Set(d, c);
    Hux_Dbox_Show(d);
    Hux_Dbox_Activate(d);
}

/* ========================================================================
** The choosers of the agreement and report files a scenario applies
*/

extern "C" PjT_Results_Choose_State *pj_results_choose_state_create(void) {
    auto *s = static_cast<PjT_Results_Choose_State *>(Kel_Alloc_Memory(sizeof(PjT_Results_Choose_State)));
    if (!s) return nullptr;
    // The memory is raw and no constructor runs. Zeroing gives the fields defined values, so a
    // state whose lists were made just in part can go through the ordinary destroy function.
    std::memset(s, 0, sizeof *s);
    s->all_names = Kel_Textlist_Create();
    s->chosen_names = Kel_Textlist_Create();
    s->instructions = Kel_Textlist_Create();
    if (!s->all_names || !s->chosen_names || !s->instructions) {
        pj_results_choose_state_destroy(s);
        return nullptr;
    }
    return s;
}

// The state owns its three lists and its title. They are released before the state itself, since
// their pointers are read from it.
extern "C" void pj_results_choose_state_destroy(PjT_Results_Choose_State *state) {
    if (!state) return;
    Kel_Textlist_Destroy(state->all_names);
    Kel_Textlist_Destroy(state->chosen_names);
    Kel_Textlist_Destroy(state->instructions);
    Kel_Free_Memory(state->title);
    Kel_Free_Memory(state);
}

extern "C" void pj_results_choose_destroy_client(void *client_state_ptr) {
    pj_results_choose_state_destroy(static_cast<PjT_Results_Choose_State *>(client_state_ptr));
}

extern "C" void pj_results_choose_ok_hndl(void *client_state_ptr) {
    KEL_FN("pj_results_choose_ok_hndl");
    auto *s = static_cast<PjT_Results_Choose_State *>(client_state_ptr);
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    if (!s || !sc) return;
    // Asked for again instead of being kept from the opening, because the editor may have taken
    // the set while the chooser was up. In that case the choice is not written and the user gets
    // the message.
    ExT_Simset *set = pj_tool_scenario_simulation_set_get(sc);
    if (!set) {
        Hux_Msg(1, kSimsetLocked, nullptr, nullptr);
        return;
    }
    // Replaces the attribute's whole list with the chosen names. With nothing ticked, an empty
    // list is written, which removes the earlier choice.
    obj_attr_set(nullptr, set->object, s->attr_name, 0,
                 static_cast<const KelT_Textlist *>(s->chosen_names));
    // Reached just after a write, so a refused OK does not mark the project as changed.
    pj_tool_unsave();
}

// Cancel has nothing to undo, because the simulation set is not written before OK. The state is
// freed by chooser_done.
extern "C" void pj_results_choose_cancel_hndl(void *) {}

namespace {

/* The toolkit's chooser ends once: with the names ticked after OK, else
** with none; either way the state goes with it. */
void chooser_done(void *client, const KelT_Textlist *ticked) {
    auto *s = static_cast<PjT_Results_Choose_State *>(client);
    // The pointer tells OK from cancel, not the number of names: an empty list that is not null
    // still takes the OK path.
    if (ticked) {
        // Must come before the OK handler, which writes chosen_names and does not see the ticked
        // list.
        Kel_Textlist_Transfer(s->chosen_names, ticked);
        pj_results_choose_ok_hndl(s);
    } else {
        pj_results_choose_cancel_hndl(s);
    }
    // Last, since both handlers above are given the state.
    pj_results_choose_destroy_client(s);
}

void chooser_start(const char *attr, int kind, const char *title, const char *line1,
                   const char *line2) {
    PjT_Results_Choose_State *s = pj_results_choose_state_create();
    if (!s) return;
    // The attribute name serves twice: pj_results_chooser_create reads the present choice by it
    // and the OK handler writes the new one.
    std::snprintf(s->attr_name, sizeof s->attr_name, "%s", attr);
    s->tfile_kind = kind;
    Kel_Str_Dyn_Replace(&s->title, title);
    Kel_Textlist_Append(s->instructions, line1);
    Kel_Textlist_Append(s->instructions, line2);
    // Hands the state over. It may already be freed when this returns, so s must not be used
    // afterwards.
    pj_results_chooser_create(s);
}

} // namespace

// Takes ownership of the state on each path: it is destroyed here when the chooser cannot open,
// and by chooser_done once the chooser has ended.
extern "C" void pj_results_chooser_create(PjT_Results_Choose_State *state) {
    KEL_FN("pj_results_chooser_create");
    if (!state) return;
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    ExT_Simset *set = sc ? pj_tool_scenario_simulation_set_get(sc) : nullptr;
    if (!set) {
        // No scenario at all ends silently; a scenario whose set cannot be had brings the message.
        if (sc) Hux_Msg(1, kSimsetLocked, nullptr, nullptr);
        pj_results_choose_state_destroy(state);
        return;
    }
    KelT_Textlist *lines = nullptr;
    // The files applied so far become the chooser's first ticks. If the attribute cannot be read,
    // chosen_names stays empty and nothing is ticked.
    if (obj_attr_get(nullptr, set->object, state->attr_name, &lines) == 1)
        Kel_Textlist_Transfer(state->chosen_names, lines);
    KelT_Textlist *all = Kel_Tfile_Name_List(state->tfile_kind);
    Kel_Textlist_Transfer(state->all_names, all);
    Kel_Textlist_Destroy(all);
    // On success the state now belongs to the open chooser and must not be touched here. On
    // failure it is destroyed at once.
    if (!Hux_Pvase_Treeview_Open(HuxT_Point{10, 10}, state->title ? state->title : "",
                                 state->instructions, state->all_names, state->chosen_names,
                                 chooser_done, state))
        pj_results_choose_state_destroy(state);
}

extern "C" void Pj_Results_Sla_Choose(void) {
    // The first string is the attribute's name in the simulation set, not a label. Changing it
    // would lose sight of choices already stored under it.
    chooser_start("SLA probe files", kSlaKind, "Service Level Agreements",
                  "Select the service level agreement(s)", "that apply to this scenario.");
}

extern "C" void Pj_Results_Report_Choose(void) {
    chooser_start("Report probe files", kReportKind, "Reports", "Select the report(s) you want to",
                  "generate for this scenario.");
}
