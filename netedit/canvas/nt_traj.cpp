/*
** Define Trajectory: a dialog whose path input draws a trajectory on the
** canvas of the current subnet, and the writer of the trajectory file
** (typed-file kind 24, layout in yarutl_traj.h) that it makes of the path.
** One dialog at most is open per network window (the environment's
** traj_dbox).
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"

namespace {

// Takes a trajectory from dialog to file in stages that share one heap state record, hung on the
// dialog and reached again through it. Path input fills the record's points while the dialog is
// hidden, OK checks the fields and copies them into the record, and the writer reads the record
// alone, apart from the current subnet. The writer may run directly from OK or later from the
// overwrite question, so what it needs must be in the record before either. Destroying the dialog
// ends the record, so no handler may use it afterwards.
const int kTrajKind = NTC_TRAJ_FILE_KIND;

/* The label and field pairs of the dialog, built in this order. */
struct Field_Row {
    // The control names are also lookup keys: OK fetches the fields by the same literals, and the
    // altitude label is recognised by its name. A rename here has to be made there too.
    const char *label_name;
    HuxT_Bbox label_box;
    const char *label_text;
    const char *field_name;
    HuxT_Bbox field_box;
    const char *default_text;
};
const Field_Row kFieldRows[] = {
    {"l_time_step",
     {20, 10, 145, 35},
     "Time Step (sec.)",
     "e_time_step",
     {155, 11, 295, 34},
     "60.0"},
    {"l_def_alt", {20, 45, 145, 70}, "Default Altitude", "e_def_alt", {155, 46, 295, 69}, "0.0"},
    {"l_traj_name",
     {20, 80, 145, 105},
     "Trajectory Name",
     "e_traj_name",
     {155, 81, 295, 104},
     "unnamed"},
};

// Null both without an environment and without an open dialog. The path callbacks need this
// because they are not handed the dialog.
HuxT_Dbox *traj_dbox() {
    return NtI_Env_State_Ptr ? static_cast<HuxT_Dbox *>(NtI_Env_State_Ptr->traj_dbox) : nullptr;
}

NtT_Traj_Dbox_State *state_of(HuxT_Dbox *dbox) {
    return dbox ? static_cast<NtT_Traj_Dbox_State *>(Hux_Dbox_State_Get(dbox)) : nullptr;
}

/* Closes the dialog; its destroy action frees the state. */
void dialog_close(HuxT_Dbox *dbox) {
    // The pointer is cleared only if it still names this dialog, so closing one never forgets
    // another.
    if (NtI_Env_State_Ptr && NtI_Env_State_Ptr->traj_dbox == dbox)
        NtI_Env_State_Ptr->traj_dbox = nullptr;
    Hux_Dbox_Destroy(dbox);
}

// A missing control and a control without data both read as empty text, so callers can test the
// first character without a null check.
const char *field_text(HuxT_Dbox *dbox, const char *name) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name);
    const char *text = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    return text ? text : "";
}

// The checkbox keeps its state as an integer stored in the data pointer itself; the pointer is
// never followed. A missing control counts as unchecked.
bool checked(HuxT_Dbox *dbox, const char *name) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name);
    return c && reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) != 0;
}

/* A refusal of OK: the message, the bell; the dialog stays. */
int refuse(const char *line1, const char *line2) {
    Hux_Msg(2, line1, line2, nullptr);
    Kel_Ring(1);
    return 0;
}

// Returns null when the allocation fails; the count includes the terminating zero.
char *text_copy(const char *text) {
    size_t n = strlen(text) + 1;
    char *copy = static_cast<char *>(Kel_Alloc_Memory(n));
    if (copy) memcpy(copy, text, n);
    return copy;
}

// The old text is freed before the new one is copied, so text must not point into field. After a
// failed copy field is null, which OK tests for.
void text_replace(char *&field, const char *text) {
    Kel_Free_Memory(field);
    field = text_copy(text);
}

void write_cb(void *client) { nt_traj_write_confirm(static_cast<HuxT_Dbox *>(client)); }

/* Writes the file's lines; false when any line failed. */
bool lines_write(KelT_File *f, NtT_Traj_Dbox_State *s, NtT_Site *sub) {
    NtT_Subnet_Data *sd = sub ? sub->subnet_data : nullptr;
    const int unit = sd ? sd->unit : NtC_Unit_Degrees;
    const bool relative = s->coordinates && strcmp(s->coordinates, "relative") == 0;
    KelT_Ll_Desc *points = s->path.points;
    const int n = points ? points->count : 0;
    // The header is the point count, the time step, the unit name and the coordinate mode, in that
    // order. The chain stops at the first failed print, and ok then keeps the later point lines
    // from being printed.
    bool ok = Kel_File_Print(f, "@|", n) == 1 && Kel_File_Print(f, "%|", s->time_step) == 1 &&
              Kel_File_Print(f, "$|", nt_unit_index_to_name(unit)) == 1 &&
              Kel_File_Print(f, "$|", relative ? "relative" : "absolute") == 1;
    double ox = 0, oy = 0; /* the first point, subtracted when relative */
    for (int i = 0; i < n; i++) {
        double x, y;
        // The path is held in canvas points until now; the subnet's data turns each one into
        // subnet units as it is written.
        nt_virtual_to_unit_prec(sd, static_cast<HuxT_Point *>(points->items[i]), &x, &y);
        // With relative coordinates, unit points (10, 5) and (12, 9) come out as 0, 0 and 2, 4.
        // With absolute ones the origin stays 0, 0 and the subtraction changes nothing.
        if (i == 0 && relative) {
            ox = x;
            oy = y;
        }
        char xs[64], ys[64], line[256];
        snprintf(xs, sizeof xs, "%g,", x - ox);
        snprintf(ys, sizeof ys, "%g,", y - oy);
        // The comma is part of the padded text, so columns start at 0, 20 and 40: 1.5 becomes
        // "1.5," and 16 spaces. A %g number with its comma takes at most 14 characters and cannot
        // push the next column. Each point gets the same default altitude.
        snprintf(line, sizeof line, "%-20s%-20s%-20g", xs, ys, s->def_alt);
        ok = ok && Kel_File_Print(f, "$|", line) == 1;
    }
    /* The points are written: they go now, the path stays empty. */
    Hux_Path_Points_Dealloc(&s->path);
    return ok;
}

} // namespace

/* ========================================================================
** State and dialog
*/
extern "C" NtT_Traj_Dbox_State *nt_traj_dbox_state_create(void) {
    KEL_FN("nt_traj_dbox_state_create");
    auto *s = static_cast<NtT_Traj_Dbox_State *>(Kel_Alloc_Memory(sizeof(NtT_Traj_Dbox_State)));
    return s; /* zero-filled: no points, no texts */
}

extern "C" int nt_traj_dbox_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_traj_dbox_state_destroy");
    NtT_Traj_Dbox_State *s = state_of(dbox);
    // Repeats the clearing in dialog_close for a dialog destroyed by another route, which would
    // otherwise leave a dangling pointer and keep nt_traj_define from opening a new one.
    if (NtI_Env_State_Ptr && NtI_Env_State_Ptr->traj_dbox == dbox)
        NtI_Env_State_Ptr->traj_dbox = nullptr;
    if (!s) return 0;
    Hux_Path_Points_Dealloc(&s->path);
    Kel_Free_Memory(s->coordinates);
    Kel_Free_Memory(s->traj_name);
    /* The record itself is ours too: nothing else refers to it. */
    Kel_Free_Memory(s);
    // Clearing the dialog's state pointer makes a later state_of give null instead of the freed
    // record.
    Hux_Dbox_State_Set(dbox, nullptr);
    return 0;
}

extern "C" int nt_traj_def_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_traj_def_draw_hndl");
    return 0;
}

extern "C" void nt_traj_edit_fields_create(HuxT_Dbox *dbox) {
    KEL_FN("nt_traj_edit_fields_create");
    NtT_Site *sub = nt_current_subnet(NtI_Model_Ptr);
    int unit = sub && sub->subnet_data ? sub->subnet_data->unit : NtC_Unit_Degrees;
    // Only the label is affected: the file header still names the subnet's own unit, degrees
    // included.
    if (unit == NtC_Unit_Degrees) unit = NtC_Unit_Meters; /* altitudes are never in degrees */
    for (const Field_Row &r : kFieldRows) {
        std::string label = r.label_text;
        if (strcmp(r.label_name, "l_def_alt") == 0)
            label += std::string(" (") + nt_unit_index_to_symbol(unit) + ")";
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create(r.label_name, &r.label_box, 0, label.c_str()));
        Hux_Dbox_Ctl_Add(dbox,
                         Hux_Ctl_Edit_Field_Create(r.field_name, &r.field_box, 0, r.default_text));
    }
    Hux_Ctl_Edit_Range_Set(Hux_Dbox_Ctl_Get(dbox, "e_time_step"), 0, 256);
}

extern "C" void nt_traj_define(void) {
    KEL_FN("nt_traj_define");
    // A second request while a dialog is open, even one hidden for path input, does nothing.
    if (!NtI_Env_State_Ptr || NtI_Env_State_Ptr->traj_dbox) return;
    NtT_Traj_Dbox_State *s = nt_traj_dbox_state_create();
    const HuxT_Bbox rect = {0, 0, 300, 210};
    HuxT_Dbox *dbox = s ? Hux_Dbox_Create("Define Trajectory", &rect, 0, s) : nullptr;
    if (!dbox) {
        // No dialog exists to run the destroy action, so the record is freed here by hand.
        Kel_Free_Memory(s);
        Kel_Error_Print(1, KelS_Program_Name, "Allocation failed.",
                        "Trajectory Definition Dialog box could not be created", nullptr);
        return;
    }
    NtI_Env_State_Ptr->traj_dbox = dbox;
    Hux_Dbox_Action_Set(dbox, 6, nt_traj_dbox_state_destroy);
    Hux_Dbox_Action_Set(dbox, 4, nt_traj_def_draw_hndl);
    Hux_Dbox_Help_Card_Set(dbox, "define_trajectory");
    const HuxT_Bbox path_box = {10, 175, 110, 200}, cancel_box = {120, 175, 200, 200},
                    ok_box = {210, 175, 290, 200}, abs_box = {20, 115, 270, 135},
                    rel_box = {20, 145, 290, 165};
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Button_Create("Define Path", &path_box, 0, "Define Path",
                                                 nt_traj_def_path_op));
    Hux_Dbox_Ctl_Add(
        dbox, Hux_Ctl_Button_Create("Cancel", &cancel_box, 0, "Cancel", nt_traj_def_cancel_op));
    HuxT_Control *ok = Hux_Ctl_Button_Create("OK", &ok_box, 0, "OK", nt_traj_def_ok_op);
    Hux_Dbox_Ctl_Add(dbox, ok);
    Hux_Dbox_Ctl_Default_Set(dbox, ok);
    // The initial values 1 and 0 start the pair with exactly one box checked, as the shared click
    // action keeps it.
    HuxT_Control *abs_ctl =
        Hux_Ctl_Checkbox_Create("absolute", &abs_box, 0, "Use Absolute Coordinates", 1);
    HuxT_Control *rel_ctl =
        Hux_Ctl_Checkbox_Create("relative", &rel_box, 0, "Use Relative Coordinates", 0);
    Hux_Ctl_Action_Set(abs_ctl, 0, nt_traj_def_radio_select_op);
    Hux_Ctl_Action_Set(rel_ctl, 0, nt_traj_def_radio_select_op);
    Hux_Dbox_Ctl_Add(dbox, abs_ctl);
    Hux_Dbox_Ctl_Add(dbox, rel_ctl);
    nt_traj_edit_fields_create(dbox);
    Hux_Dbox_Show(dbox);
}

// Makes two checkboxes act as radio buttons: the clicked one is set to 1 and the other to 0.
// Clicking the checked box again leaves it checked, so the pair is never both off.
extern "C" int nt_traj_def_radio_select_op(HuxT_Control *ctl) {
    KEL_FN("nt_traj_def_radio_select_op");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    for (const char *name : {"absolute", "relative"}) {
        HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name);
        if (!c) continue;
        Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(c == ctl ? 1 : 0)));
        Hux_Ctl_Refresh(c);
    }
    return 0;
}

/* ========================================================================
** The path
*/
extern "C" int nt_traj_def_path_op(HuxT_Control *ctl) {
    KEL_FN("nt_traj_def_path_op");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NtT_Traj_Dbox_State *s = state_of(dbox);
    if (!s) return 0;
    // The dialog is hidden, not destroyed, because the path input fills the path inside its state.
    // The done and abort callbacks each release the state allocated here and show the dialog
    // again.
    Hux_Dbox_Hide(dbox);
    Hux_Alloc_State();
    /* Null validators: every click is a path point, a double click ends. */
    Hux_Defpath(nt_traj_def_path_done, Hux_Color_Fg_Recommend(12), 1.0, &s->path, 0, 0, nullptr,
                nullptr, 3, 1, 0, 1, 0, 0, 1, &Hux_Point, nt_traj_def_path_abort);
    return 0;
}

extern "C" void nt_traj_def_path_done(HuxT_Path *path) {
    KEL_FN("nt_traj_def_path_done");
    Hux_Dealloc_State();
    if (path) Hux_Draw_Longpath(path, 6);
    if (HuxT_Dbox *dbox = traj_dbox()) Hux_Dbox_Show(dbox);
}

extern "C" void nt_traj_def_path_abort(void) {
    KEL_FN("nt_traj_def_path_abort");
    Hux_Dealloc_State();
    if (HuxT_Dbox *dbox = traj_dbox()) Hux_Dbox_Show(dbox);
}

/* ========================================================================
** OK, Cancel and the file
*/
extern "C" int nt_traj_def_ok_op(HuxT_Control *ctl) {
    KEL_FN("nt_traj_def_ok_op");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NtT_Traj_Dbox_State *s = state_of(dbox);
    if (!s) return 0;
    const char *step = field_text(dbox, "e_time_step");
    if (!Kel_Str_Is_Double_Strict(step) || !(Kel_Str_To_Double(step) > 0.0))
        return refuse("Illegal time step specified.", "Re-enter value.");
    const char *alt = field_text(dbox, "e_def_alt");
    if (!*alt || !Kel_Str_Is_Double_Strict(alt))
        return refuse("Illegal altitude specified.", "Re-enter value.");
    const char *name = field_text(dbox, "e_traj_name");
    if (!*name) return refuse("Illegal trajectory name specified.", "Re-enter value.");
    if (Hux_Path_Point_Count(&s->path) < 1)
        return refuse("No trajectory specified.", "Please define trajectory.");
    s->time_step = Kel_Str_To_Double(step);
    s->def_alt = Kel_Str_To_Double(alt);
    text_replace(s->coordinates, checked(dbox, "relative") ? "relative" : "absolute");
    text_replace(s->traj_name, name);
    // A copy that failed ends OK here, before any file is touched, and the dialog stays open.
    if (!s->coordinates || !s->traj_name) return 0;
    // The question gets the dialog as its client pointer, and write_cb hands that on to the same
    // writer the direct branch calls.
    if (Kel_Tfile_Exists(kTrajKind, s->traj_name))
        Hux_Confirm_Dbox_Create(Hux_Dbox_Next_Point(dbox), "Overwrite existing file?", dbox,
                                write_cb, nullptr);
    else nt_traj_write_confirm(dbox);
    Hux_Restore_Button();
    return 0;
}

extern "C" int nt_traj_def_cancel_op(HuxT_Control *ctl) {
    KEL_FN("nt_traj_def_cancel_op");
    dialog_close(Hux_Ctl_Owner(ctl));
    Hux_Restore_Button();
    return 0;
}

// Also reached from the overwrite callback, so it takes the name from the state rather than from
// the edit field.
extern "C" void nt_traj_write_confirm(HuxT_Dbox *dbox) {
    KEL_FN("nt_traj_write_confirm");
    NtT_Traj_Dbox_State *s = state_of(dbox);
    if (!s || !s->traj_name) return;
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, kTrajKind, s->traj_name, nullptr, 0);
    if (!f) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to open trajectory file for writing.",
                        nullptr, nullptr);
    } else {
        bool ok = lines_write(f, s, nt_current_subnet(NtI_Model_Ptr));
        /* A failed line fails the close: no file with a missing line is kept. */
        if (Kel_File_Close(f) == 1 && ok) {
            char line[OBJC_TEXT_SIZE + 64];
            snprintf(line, sizeof line, "Completed writing of trajectory file (%s)", s->traj_name);
            Hux_Msg(1, line, nullptr, nullptr);
            yardep_replace(YarI_Trajectory_Model_Depot, s->traj_name);
            nt_redraw();
        }
    }
    // The dialog goes whether the file was written or not, and the state and its texts go with it,
    // so s must not be used below.
    dialog_close(dbox);
}
