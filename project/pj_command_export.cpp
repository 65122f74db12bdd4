/*
** The Export dialog: a menu of model kinds and the name of the model file
** to write from the current scenario, or, for "Project Simulation
** Sequence", the sequence of the whole project.  An existing file of the
** kind and name is replaced only after the user agreed, and only by an
** export that writes: the model's write (or the typed file's copy) puts
** the new file in place once it is whole, so an export that is refused or
** has nothing to copy leaves the old file as it was.  The dialog holds its
** project and goes with it.
*/
#include "pj_int.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

extern "C" {
const char *const PjI_Command_Export_Type_Names[PJC_COMMAND_KINDS + 1] = {
    "Network Model", "Probe Model", "Scenario Simulation Sequence", "Project Simulation Sequence",
    "Analysis Configuration", "Results", "Animation", "Traffic Import Model", "Custom Model List",
    nullptr};
const int PjI_Command_Export_Type_Files[PJC_COMMAND_KINDS + 1] = {4, 27, 28, 28, 32, 29, 40, 76, 56, 0};
}

namespace {

const int kProjectSequenceKind = 3; /* the position of "Project Simulation Sequence" */

/* The states the overwrite question holds until it is answered. */
std::vector<PjT_Command_Export_State *> &asking() {
    static std::vector<PjT_Command_Export_State *> list;
    return list;
}

void answered(PjT_Command_Export_State *s) {
    auto &list = asking();
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
}

PjT_Command_Export_State *state_of(HuxT_Control *ctl) {
    return static_cast<PjT_Command_Export_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

} // namespace

extern "C" {

void pj_command_export_update(PjT_Command_Export_State *s) {
    int w = 0, h = 0;
    Hux_Dbox_Content_Area_Get(s->dialog, &w, &h);
    HuxT_Area area{};
    Hux_Text_Area("Model Name:", 8, &area);
    const int top = (h - 22) / 2;
    pj_ctl_bounds_set(s->kind_menu, (w - 180) / 2, 10, (w - 180) / 2 + 180, 34);
    pj_ctl_bounds_set(s->label, 10, top, 10 + area.width, top + 22);
    pj_ctl_bounds_set(s->name_field, 10 + area.width + 10, top, w - 10, top + 22);
    pj_ok_cancel_bounds_set(s->ok_button, s->cancel_button, w, h);
    Hux_Ctl_Enable_Set(s->label, 1);
    Hux_Ctl_Enable_Set(s->name_field, 1);
}

int pj_command_export_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    pj_tool_project_dialog_forget(dialog);
    Kel_Free_Memory(Hux_Dbox_State_Get(dialog));
    Hux_Dbox_State_Set(dialog, nullptr);
    return 1;
}

int pj_command_export_choose(HuxT_Control *ctl) {
    PjT_Command_Export_State *s = state_of(ctl);
    if (!s) return 1;
    const int kind = Hux_Ctl_Popup_Current_Get(ctl);
    if (kind != s->kind && kind >= 0 && kind < PJC_COMMAND_KINDS) s->kind = kind;
    pj_command_export_update(s);
    return 1;
}

int pj_command_export_cancel_handle(HuxT_Control *ctl) { return pj_tool_project_dialog_cancel(ctl); }

void pj_command_export_ok_overwrite(void *state) {
    KEL_FN("pj_command_export_ok_overwrite");
    auto *s = static_cast<PjT_Command_Export_State *>(state);
    answered(s);
    if (!s || !s->project) { /* its project went while the question was up */
        Kel_Free_Memory(s);
        return;
    }
    /* Nothing is removed first: what writes replaces the old file whole,
    ** and what is refused leaves it. */
    if (s->kind == kProjectSequenceKind)
        pj_tool_project_simulation_sequence_build(s->project, s->export_name);
    else
        pj_tool_scenario_export(pj_project_current_scenario_get(s->project),
                                PjI_Command_Export_Type_Files[s->kind], s->export_name);
    Kel_Free_Memory(s);
}

void pj_command_export_ok_cancel(void *state) {
    answered(static_cast<PjT_Command_Export_State *>(state));
    Kel_Free_Memory(state);
}

int pj_command_export_ok_handle(HuxT_Control *ctl) {
    KEL_FN("pj_command_export_ok_handle");
    HuxT_Dbox *dialog = Hux_Ctl_Owner(ctl);
    auto *s = static_cast<PjT_Command_Export_State *>(Hux_Dbox_State_Get(dialog));
    if (!s) return 1;
    Hux_Dbox_State_Set(dialog, nullptr);
    const char *typed = static_cast<const char *>(Hux_Ctl_Data_Get(s->name_field));
    const std::string name = typed ? typed : "";
    Hux_Dbox_Destroy(dialog);
    if (!Kel_Valid_Name(name.c_str()) || name.size() >= sizeof s->export_name) {
        Hux_Msg(1, "Invalid model name.", "", "");
        Kel_Free_Memory(s);
        return 1;
    }
    std::snprintf(s->export_name, sizeof s->export_name, "%s", name.c_str());
    const int tfile_kind = PjI_Command_Export_Type_Files[s->kind];
    if (Kel_Tfile_Exists(tfile_kind, s->export_name)) {
        HuxT_Point corner{0, 0};
        Hux_Sector_Corner(&corner);
        const std::string question = std::string(PjI_Command_Export_Type_Names[s->kind]) + " file (" +
                                     s->export_name + ") already exists.  Overwrite?";
        asking().push_back(s);
        Hux_Confirm_Dbox_Open(&corner, question.c_str(), pj_command_export_ok_overwrite,
                              pj_command_export_ok_cancel, s);
    } else {
        pj_command_export_ok_overwrite(s);
    }
    return 1;
}

void pj_command_scenario_export(void) {
    KEL_FN("pj_command_scenario_export");
    PjT_Project *p = pj_tool_global_project_get();
    if (!p) return;
    auto *s = static_cast<PjT_Command_Export_State *>(Kel_Alloc_Memory(sizeof(PjT_Command_Export_State)));
    if (!s) return;
    *s = PjT_Command_Export_State{};
    s->project = p;
    const HuxT_Bbox rect = pj_box(4, 4, 340, 160), none = pj_box(0, 0, 10, 10);
    s->dialog = Hux_Dbox_Create("Export", &rect, 5, s);
    Hux_Dbox_Help_Card_Set(s->dialog, "export");
    Hux_Dbox_Action_Set(s->dialog, 6, pj_command_export_destroy_handle);
    KelT_Textlist *kinds = Kel_Textlist_Create();
    for (int i = 0; i < PJC_COMMAND_KINDS; i++) Kel_Textlist_Append(kinds, PjI_Command_Export_Type_Names[i]);
    s->kind_menu = Hux_Ctl_Popup_Menu_Create("ExportChoice", &none, 0, kinds, 0, PJC_COMMAND_KINDS);
    Kel_Textlist_Destroy(kinds);
    Hux_Ctl_Action_Set(s->kind_menu, 0, pj_command_export_choose);
    s->label = Hux_Ctl_Label_Create("ExportLabel", &none, 0, "Model Name:");
    s->name_field = Hux_Ctl_Edit_Field_Create("ExportName", &none, 32, "");
    s->cancel_button = Hux_Ctl_Button_Create("Cancel", &none, 0, "Cancel", pj_command_export_cancel_handle);
    Hux_Ctl_Strings_Set(s->cancel_button, "", "Cancel Changes", "", "");
    s->ok_button = Hux_Ctl_Button_Create("Ok", &none, 0, "OK", pj_command_export_ok_handle);
    Hux_Ctl_Strings_Set(s->ok_button, "", "Accept Changes", "", "");
    for (HuxT_Control *c : {s->kind_menu, s->label, s->name_field, s->cancel_button, s->ok_button})
        Hux_Dbox_Ctl_Add(s->dialog, c);
    Hux_Dbox_Ctl_Default_Set(s->dialog, s->ok_button);
    Hux_Dbox_Ctl_Focus_Set(s->dialog, s->name_field);
    pj_command_export_update(s);
    pj_tool_project_dialog_track(s->dialog, p);
    Hux_Dbox_Show(s->dialog);
}

void pj_command_export_close(PjT_Project *pj_ptr) {
    for (PjT_Command_Export_State *s : asking())
        if (s->project == pj_ptr) s->project = nullptr;
}

} /* extern "C" */
