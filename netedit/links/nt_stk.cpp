/*
** Import of satellite orbits from STK orbit files (".sa", ".v"): a small
** dialog takes the file's path, the orbit conversion library writes an
** orbit file (kind 23) named after the STK file, and, when the import was
** asked for by a satellite's "Import STK Orbit" attribute, that object's
** "orbit" is set to the new orbit.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"
#include "vund.h"

namespace {

const char *const kTitle = "Import STK orbit file";
const char *const kPackage = "STK orbit conversion";
// The same kind number serves the overwrite test, so the existence check looks among orbit files
// only.
const int kOrbitKind = 23;

/* Where the file chooser starts: "." until a file is first chosen. */
std::string &last_path() {
    // Kept for the whole run and shared by every import dialog. It holds the full path last picked
    // in the chooser; a path typed into the field does not change it.
    static std::string path = ".";
    return path;
}

// Null for a null dialog, and also once the destroy action has cleared the state, so callers test
// the result before using it.
NtT_Stk_Import_State *state_of(HuxT_Dbox *dbox) {
    return dbox ? static_cast<NtT_Stk_Import_State *>(Hux_Dbox_State_Get(dbox)) : nullptr;
}

/* The dialog's destroy action: the state and its path go with it. */
int state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    NtT_Stk_Import_State *s = state_of(dbox);
    if (s) {
        // The path is a separate allocation, so it goes before the record that points to it.
        // Clearing the dialog's state afterwards makes a later state_of give null instead of a
        // freed record.
        Kel_Free_Memory(s->file_path);
        Kel_Unimem_Free(s);
        Hux_Dbox_State_Set(dbox, nullptr);
    }
    return 0;
}

// The copy belongs to the caller. A null text is copied as an empty one, so null comes back only
// when memory runs out; "a.sa" takes 5 bytes with its terminator.
char *text_copy(const char *text) {
    size_t n = strlen(text ? text : "") + 1;
    char *copy = static_cast<char *>(Kel_Alloc_Memory(n));
    if (copy) memcpy(copy, text ? text : "", n);
    return copy;
}

/* The toolkit's callback forms of the published operations. */
void choose_ok_cb(void *client, const char *path) {
    nt_stk_import_file_choose_ok(static_cast<HuxT_Dbox *>(client), path);
}
void choose_cancel_cb(void *) { nt_stk_import_file_choose_cancel(); }
void overwrite_cb(void *client) { nt_stk_overwrite_file_confirm(static_cast<HuxT_Dbox *>(client)); }

/* Imports the file of the dialog's state and closes the dialog. */
void import_and_close(HuxT_Dbox *dbox) {
    // The import must come first: destroying the dialog frees the state it reads. The dialog
    // closes whether or not the import succeeded, since no result is returned.
    nt_stk_import_file(state_of(dbox));
    Hux_Dbox_Destroy(dbox);
}

} // namespace

/* ========================================================================
** Entries and the dialog
*/
extern "C" NtT_Stk_Import_State *nt_stk_import_dbox_state_alloc(void) {
    KEL_FN("nt_stk_import_dbox_state_alloc");
    static KelT_Catmem_Desc *cat = nullptr;
    // Registered at the first call and reused after that; if registration fails, the pointer stays
    // null and the next call tries again.
    if (!cat)
        cat = Kel_Catmem_Register("STK orbit import dbox state", sizeof(NtT_Stk_Import_State));
    if (!cat) return nullptr;
    return static_cast<NtT_Stk_Import_State *>(Kel_Catmem_Alloc(cat, 0));
}

// Without a query state the import has no object, and only the orbit file is written.
extern "C" void *nt_stk_orbit_import_from_obj(ObjT_Attr_Query_State *qstate) {
    KEL_FN("nt_stk_orbit_import_from_obj");
    NtT_Stk_Import_State *s = nt_stk_import_dbox_state_alloc();
    if (!s) return nullptr;
    if (qstate) {
        s->object = qstate->object;
        s->requesting_control = static_cast<HuxT_Control *>(qstate->control);
    }
    HuxT_Dbox *dbox = nt_stk_orbit_import_dialog_open(s);
    // No dialog took over the state, so it is still this function's to free.
    if (!dbox) Kel_Unimem_Free(s);
    /* The query is not answered: the import sets "orbit" itself. */
    return dbox;
}

extern "C" void nt_stk_orbit_import_from_menu(void) {
    KEL_FN("nt_stk_orbit_import_from_menu");
    NtT_Stk_Import_State *s = nt_stk_import_dbox_state_alloc();
    if (s && !nt_stk_orbit_import_dialog_open(s)) Kel_Unimem_Free(s);
}

// On success the dialog owns the state and releases it when destroyed. On null the state stays
// with the caller, which must free it.
extern "C" HuxT_Dbox *nt_stk_orbit_import_dialog_open(NtT_Stk_Import_State *state) {
    KEL_FN("nt_stk_orbit_import_dialog_open");
    const HuxT_Bbox rect = {10, 10, 310, 210};
    HuxT_Dbox *dbox = state ? Hux_Dbox_Create(kTitle, &rect, 21, state) : nullptr;
    if (!dbox) {
        Kel_Error_Print(1, kPackage, "Dialog box could not be created.", nullptr, nullptr);
        return nullptr;
    }
    Hux_Dbox_Title_Set(dbox, kTitle);
    Hux_Dbox_Help_Card_Set(dbox, "convert_stk_orbit");
    Hux_Dbox_Action_Set(dbox, 6, state_destroy);
    const HuxT_Bbox label = {10, 10, 150, 30}, field = {155, 10, 305, 32},
                    browse = {315, 10, 395, 32}, cancel = {225, 42, 305, 66},
                    ok = {315, 42, 395, 66};
    Hux_Dbox_Ctl_Add(
        dbox, Hux_Ctl_Label_Create("stk_file_path_label", &label, 0, "STK .v or .sa file path"));
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Edit_Field_Create("stk_file_path", &field, 0, ""));
    Hux_Dbox_Ctl_Add(
        dbox, Hux_Ctl_Button_Create("Browse", &browse, 0, "Browse", nt_stk_orbit_import_browse));
    Hux_Dbox_Ctl_Add(
        dbox, Hux_Ctl_Button_Create("Cancel", &cancel, 0, "Cancel", nt_stk_orbit_import_cancel));
    HuxT_Control *ok_ctl = Hux_Ctl_Button_Create("OK", &ok, 0, "OK", nt_stk_orbit_import_ok);
    Hux_Dbox_Ctl_Add(dbox, ok_ctl);
    Hux_Dbox_Ctl_Default_Set(dbox, ok_ctl);
    // Only an import started from an object's attribute has a dialog holding the requesting
    // control; this dialog is registered as dependent on that one.
    if (state->object && state->requesting_control) {
        HuxT_Dbox *owner = Hux_Ctl_Owner(state->requesting_control);
        if (owner) Hux_Dbox_Depend_Register(dbox, owner);
    }
    Hux_Dbox_Show(dbox);
    return dbox;
}

extern "C" int nt_stk_orbit_import_browse(HuxT_Control *ctl) {
    KEL_FN("nt_stk_orbit_import_browse");
    // The owning dialog travels as the client pointer, which choose_ok_cb casts back to HuxT_Dbox.
    Hux_File_Chooser_Open(kTitle, "OK", last_path().c_str(), "STK Orbit File(*.sa;*.v)",
                          Hux_Ctl_Owner(ctl), choose_ok_cb, choose_cancel_cb);
    return 0;
}

// Only fills in the path field; nothing is read or converted until OK is pressed. A null path
// leaves both the field and the remembered path as they were.
extern "C" int nt_stk_import_file_choose_ok(HuxT_Dbox *dbox, const char *path) {
    KEL_FN("nt_stk_import_file_choose_ok");
    if (!path) return 1;
    last_path() = path;
    HuxT_Control *field = Hux_Dbox_Ctl_Get(dbox, "stk_file_path");
    if (field) {
        Hux_Ctl_Data_Set(field, const_cast<char *>(path));
        Hux_Ctl_Refresh(field);
    }
    return 1;
}

extern "C" void nt_stk_import_file_choose_cancel(void) {
    KEL_FN("nt_stk_import_file_choose_cancel");
}

extern "C" int nt_stk_orbit_import_cancel(HuxT_Control *ctl) {
    KEL_FN("nt_stk_orbit_import_cancel");
    // Destroying the dialog runs state_destroy, so the state needs no separate release here.
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 0;
}

extern "C" int nt_stk_orbit_import_ok(HuxT_Control *ctl) {
    KEL_FN("nt_stk_orbit_import_ok");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NtT_Stk_Import_State *s = state_of(dbox);
    if (!s) return 0;
    HuxT_Control *field = Hux_Dbox_Ctl_Get(dbox, "stk_file_path");
    const char *path = field ? static_cast<const char *>(Hux_Ctl_Data_Get(field)) : "";
    // OK can be pressed several times in one dialog, after a missing file or an overwrite
    // question, so the path of the earlier attempt is released first.
    Kel_Free_Memory(s->file_path);
    s->file_path = text_copy(path);
    if (!s->file_path) return 0;
    if (Kel_File_Verify(s->file_path) != 1) {
        char line[OBJC_TEXT_SIZE + 64];
        // A path too long for the buffer is cut off in the message; the state keeps it whole.
        snprintf(line, sizeof line, "STK file %s does not exist", s->file_path);
        Hux_Msg(2, line, "Make sure you give the correct full path of the file", " ");
        // The dialog stays open with its text, so the path can be corrected and OK pressed again.
        return -1;
    }
    char base[OBJC_TEXT_SIZE];
    if (Kel_File_Base_Name_Get(s->file_path, base, sizeof base) != 1) base[0] = '\0';
    // The orbit is named after the file without directory or extension: "/data/sat1.sa" gives the
    // base "sat1.sa" and the orbit "sat1".
    Kel_Str_Strip_Tail_Field(base, ".", s->orbit_name, sizeof s->orbit_name);
    if (Kel_Tfile_Exists(kOrbitKind, s->orbit_name)) {
        // The fixed wording takes 35 characters, so the 64 extra bytes leave room for the longest
        // orbit name.
        char question[sizeof s->orbit_name + 64];
        snprintf(question, sizeof question, "Orbit '%s' already exists, overwrite?", s->orbit_name);
        Hux_Confirm_Dbox_Create(Hux_Point_Pack(10, 10), question, dbox, overwrite_cb, nullptr);
        // The import now waits for the answer. Path and orbit name stay in the state, and the
        // dialog remains open until overwrite_cb continues.
        return 0;
    }
    import_and_close(dbox);
    return 0;
}

// Uses the path and orbit name stored when OK was pressed; the field is not read again, so later
// edits to it have no effect on this import.
extern "C" void nt_stk_overwrite_file_confirm(HuxT_Dbox *dbox) {
    KEL_FN("nt_stk_overwrite_file_confirm");
    if (state_of(dbox)) import_and_close(dbox);
}

/* ========================================================================
** The import
*/
extern "C" void nt_stk_import_file(NtT_Stk_Import_State *s) {
    KEL_FN("nt_stk_import_file");
    if (!s || !s->file_path) return;
    // Conversion comes before any change to the object, so a failed one leaves its "orbit"
    // attribute as it was.
    if (Orb_Stk_Orbit_File_To_Telvo_Convert(s->file_path, s->orbit_name) == -1) return;
    if (!s->object) return; /* the menu entry only writes the orbit file */
    ObjT_Attr *attr = nullptr;
    if (obj_attr_obtain_by_name(s->object, "orbit", &attr) != 1 || !attr) {
        // By now the orbit file has been written and it stays, even though the object cannot refer
        // to it.
        Hux_Msg(1, "Cannot set \"orbit\" attr because it does not exist", nullptr, nullptr);
        return;
    }
    int error = 0;
    // The attribute is marked as set on the object only when the new value was accepted.
    if (obj_attr_value_set(&error, s->object, attr, 0, ObjC_Set_Test | ObjC_Set_Insert,
                           s->orbit_name) == 1)
        Obj_Attr_Set_On_Local_Object_Mark(attr);
    if (s->requesting_control) Hux_Ctl_Table_Cell_Refresh_All(s->requesting_control);
}
