/*
** The interface tables of the model dialogs ("attrs", "keywords",
** "obj_types"): see edskel_intf.h.
*/
#include "edskel_intf.h"

#include <stdio.h>
#include <string.h>

#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "cavo.h"

namespace {

// The callback is optional; a dialog without one is simply not told.
void changed(EdsT_Intf_Tables *t) {
    if (t->changed_set) t->changed_set(t->dbox, 1);
}

// A control the dialog lacks is skipped, so shared code may name buttons that just some of the
// dialogs have.
void enable(EdsT_Intf_Tables *t, const char *name, int on) {
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(t->dbox, name)) Hux_Ctl_Enable_Set(c, on);
}

// An object type counts as supported when its slot exists and holds a non-empty string.
bool slot_set(char **slot) { return slot && *slot && **slot; }

// Gives null for the title row (-1), for rows past the end and before the rows exist, so callers
// test the result and not the row.
AttrT_Def *row_def(EdsT_Intf_Tables *t, int row) {
    if (!t->rows || row < 0 || row >= t->rows->count) return nullptr;
    return static_cast<AttrT_Def *>(t->rows->items[row]);
}

bool compound(const AttrT_Def *def) { return def->props && def->props->type == AttrC_Compound; }

/* An attribute its model promotes: its status may be "promoted". */
bool promotable(const AttrT_Def *def) { return obj_attr_def_flags_get(def) & AttrC_Flag_B_8; }

/* The position of each name's first assignment, and the list as it was
** when the positions were taken. */
struct Assign_Index {
    const KelT_Ll_Desc *list = nullptr;
    int count = -1;
    // The item array's address is compared as well, so an array that was replaced shows even when
    // list and count look the same.
    void *const *items = nullptr;
    std::unordered_map<std::string, int> at;
};

// Gives the index ready for use, rebuilt when the list, its count or its array differs from what
// was recorded. Null means there was no memory for it, and the caller has to search the list
// itself.
Assign_Index *assign_index(EdsT_Intf_Tables *t) {
    auto *ix = static_cast<Assign_Index *>(t->assign_index);
    const KelT_Ll_Desc *l = t->assignments;
    if (ix && ix->list == l && l && ix->count == l->count && ix->items == l->items) return ix;
    if (!ix) {
        ix = new (std::nothrow) Assign_Index;
        if (!ix) return nullptr;
        t->assign_index = ix;
    }
    ix->at.clear();
    ix->list = l;
    ix->count = l ? l->count : -1;
    ix->items = l ? l->items : nullptr;
    try {
        for (int i = 0; l && i < l->count; i++) {
            auto *a = static_cast<const ObjT_Attr_Assign *>(l->items[i]);
            // emplace leaves an existing key alone, so the first assignment of a name wins: for a,
            // b, a the index holds a at 0 and b at 1. Entries without a name are filed under "".
            ix->at.emplace(a->name ? a->name : "", i);
        }
    } catch (const std::bad_alloc &) {
        ix->count = -1; /* not kept: the next look-up searches the list */
        ix->at.clear();
        return nullptr;
    }
    return ix;
}

// A position from the index is checked against the name before use. A miss is answered with null
// and no search of the list, so code that renames or replaces entries in place must call
// eds_intf_assignments_changed.
ObjT_Attr_Assign *assignment(EdsT_Intf_Tables *t, const AttrT_Def *def) {
    if (!t->assignments || !def->name) return nullptr;
    Assign_Index *ix = assign_index(t);
    if (!ix) return obj_attr_assignlist_find(t->assignments, def->name);
    auto it = ix->at.find(def->name);
    if (it == ix->at.end()) return nullptr;
    auto *a = static_cast<ObjT_Attr_Assign *>(t->assignments->items[it->second]);
    if (a->name && !strcmp(a->name, def->name)) return a;
    /* Moved by a change nobody told: searched once, found again next time. */
    eds_intf_assignments_changed(t);
    return obj_attr_assignlist_find(t->assignments, def->name);
}

void assign_index_free(EdsT_Intf_Tables *t) {
    delete static_cast<Assign_Index *>(t->assign_index);
    t->assign_index = nullptr;
}

/* Stores into the dialog's assignments and, in a derived model editor,
** the record's: the derived editor's modes are 1 (status) and 2 (value),
** an open model's 5 and 6. */
int assign_store(EdsT_Intf_Tables *t, const AttrT_Def *def, int status,
                 const ObjT_Attr_Value *value, bool with_status) {
    bool derived = t->variant == EDSC_INTF_DERIVED;
    int mode = with_status ? (derived ? 1 : 5) : (derived ? 2 : 6);
    // The dialog's list is made on the first store, so a null list is a valid start.
    if (!t->assignments && !(t->assignments = Kel_Ll_Create())) return -1;
    int r = obj_attr_assignlist_modify(t->assignments, def, status, value, mode);
    // The modification may add, remove or replace entries, so the recorded positions are given up
    // whatever its result.
    eds_intf_assignments_changed(t);
    // The record's list follows only after the dialog's own list took the change, and its result
    // then becomes the result of the store.
    if (r == 1 && derived && t->model_assignments)
        r = obj_attr_assignlist_modify(t->model_assignments, def, status, value, mode);
    return r;
}

HuxT_Control *attrs_of(EdsT_Intf_Tables *t) { return Hux_Dbox_Ctl_Get(t->dbox, "attrs"); }

/* The record of a dialog's tables, through whichever of them it has. */
EdsT_Intf_Tables *tables_of_dbox(HuxT_Dbox *d) {
    // The first of the three tables that exists and carries a record gives it, so a dialog may
    // have just some of them.
    for (const char *name : {"attrs", "keywords", "obj_types"})
        if (EdsT_Intf_Tables *t = eds_intf_tables(Hux_Dbox_Ctl_Get(d, name))) return t;
    return nullptr;
}

void props_done(EdsT_Intf_Tables *t, bool ok);

} // namespace

// The record hangs on the table control as its data pointer. A control without data gives null,
// which the callbacks test for.
EdsT_Intf_Tables *eds_intf_tables(HuxT_Control *tbl) {
    return tbl ? static_cast<EdsT_Intf_Tables *>(Hux_Ctl_Data_Get(tbl)) : nullptr;
}

void eds_intf_assignments_changed(EdsT_Intf_Tables *t) {
    // No list has a count of -1, so the next look-up rebuilds the index. The index object itself
    // is kept for that.
    if (auto *ix = t ? static_cast<Assign_Index *>(t->assign_index) : nullptr) ix->count = -1;
}

// Frees what the tables hold for themselves: the index, the property dialog's leftovers and the
// saved icons. The record, its rows and its assignments are left to the caller.
void eds_intf_tables_release(EdsT_Intf_Tables *t) {
    if (!t) return;
    assign_index_free(t);
    /* A property dialog answers into the record, and a compound value
    ** table into its assignments: they go first. */
    if (t->registry) Obj_AD_Dbox_Registry_Close(t->registry);
    if (HuxT_Control *tbl = t->dbox ? attrs_of(t) : nullptr) obj_value_tblcell_compound_close(tbl);
    // Closing counts as not answered, so a description made just for the open property dialog
    // leaves the model's list again.
    props_done(t, false);
    for (char *&icon : t->saved_icons) {
        Kel_Free_Memory(icon);
        icon = nullptr;
    }
}

// The caller owns the returned list. Null means that the list could not be made or that applying
// the descriptions failed, in which case the partly filled list is destroyed here.
KelT_Ll_Desc *eds_intf_rows_build(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *intf_descs) {
    KelT_Ll_Desc *rows = Kel_Ll_Create();
    if (!rows) return nullptr;
    if (obj_attrdlist_idlist_apply(defs, intf_descs, rows) < 0) {
        obj_attrdlist_destroy(rows);
        return nullptr;
    }
    obj_attr_def_order(rows);
    return rows;
}

// Rebuilds the rows from the definitions and descriptions after either of them changed. Row
// numbers and row definitions taken before the call no longer hold.
int eds_intf_rows_refill(EdsT_Intf_Tables *t) {
    /* A compound value table shows a row's definition and assignment. */
    if (HuxT_Control *tbl = attrs_of(t)) obj_value_tblcell_compound_close(tbl);
    if (!t->rows && !(t->rows = Kel_Ll_Create())) return -1;
    obj_attrdlist_reset(t->rows);
    int r = obj_attrdlist_idlist_apply(t->attr_defs, t->intf_descs ? *t->intf_descs : nullptr, t->rows);
    // After a failure the table is shown empty and not with some of its rows; the steps below
    // still run so that the control matches the list.
    if (r < 0) obj_attrdlist_reset(t->rows);
    obj_attr_def_order(t->rows);
    if (HuxT_Control *tbl = attrs_of(t)) {
        Hux_Ctl_Table_Rows_Set(tbl, t->rows->count, 1);
        Hux_Ctl_Table_Selection_Set(tbl, -1, -1);
    }
    // The selection was just cleared, and the property button needs a selected row.
    enable(t, "edit_props", 0);
    return r < 0 ? -1 : 1;
}

// Returns 1 or -1 and has already told the user why. The second line comes from the caller, as it
// says what the invalid value prevents.
int eds_intf_assignments_check(EdsT_Intf_Tables *t, const char *second_line) {
    char bad[OBJC_TEXT_SIZE] = "";
    const int valid = obj_attrdlist_idlist_validate(
        t->attr_defs, t->intf_descs ? *t->intf_descs : nullptr, t->assignments, bad);
    if (valid == 1) return 1;
    // Running out of memory is kept apart from an invalid value, because no attribute name can be
    // given for it.
    if (valid == -2) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", "Model is not saved.", nullptr);
        return -1;
    }
    char line[OBJC_TEXT_SIZE + 40];
    snprintf(line, sizeof line, "Value set for attribute (%s)", bad);
    Hux_Msg(2, line, second_line, nullptr);
    return -1;
}

// Either every copy is made and the caller owns them all, or the result is -1 and out is left
// empty. The check comes first, so nothing is copied from invalid assignments.
int eds_intf_copies_make(EdsT_Intf_Tables *t, EdsT_Intf_Copies *out) {
    *out = EdsT_Intf_Copies{};
    if (eds_intf_assignments_check(t, "is invalid.  Model is not saved.") != 1) return -1;
    HuxT_Control *area = Hux_Dbox_Ctl_Get(t->dbox, "comments");
    out->comments =
        Kel_Textlist_Copy(area ? static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(area)) : nullptr);
    out->intf_descs = obj_attr_idlist_copy(t->intf_descs ? *t->intf_descs : nullptr);
    out->assignments = obj_attr_assignlist_copy(t->assignments);
    out->keywords = t->keywords ? Kel_Textlist_Copy(t->keywords) : nullptr;
    // A null keyword copy counts as a failure only when there were keywords to copy.
    if (out->comments && out->intf_descs && out->assignments && (out->keywords || !t->keywords))
        return 1;
    // Some of these may be null, since any one of the copies can have failed. Clearing out
    // afterwards keeps the caller from freeing them a second time.
    Kel_Textlist_Destroy(out->comments);
    obj_attr_idlist_destroy(out->intf_descs);
    obj_attr_assignlist_destroy(out->assignments);
    Kel_Textlist_Destroy(out->keywords);
    *out = EdsT_Intf_Copies{};
    Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", "Model is not saved.", nullptr);
    return -1;
}

void eds_intf_dbox_closed(HuxT_Dbox *dbox, HuxT_Dbox **intf_dbox, HuxT_Point *location) {
    // Cleared only when it names this dialog, so the reference to another one stays.
    if (intf_dbox && *intf_dbox == dbox) *intf_dbox = nullptr;
    HuxT_Bbox r;
    // The bounds are read from the dialog, so this has to be called while it still exists.
    Hux_Dbox_Bounds_Get(dbox, &r);
    if (location) *location = HuxT_Point{static_cast<short>(r.x1), static_cast<short>(r.y1)};
}

/* ========================================================================
** "attrs"
*/
const char *eds_intf_attr_display(HuxT_Control *tbl, int row, int col) {
    // One buffer serves the value column of every table, and the next value cell overwrites it; a
    // caller that needs the text longer must copy it.
    static char text[OBJC_TEXT_SIZE];
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    static const char *const titles[] = {"Attribute Name", "Status", "Initial Value"};
    // Titles are answered before the record is used, so they show even on a table that has none
    // yet.
    if (row < 0) return col >= 0 && col < 3 ? titles[col] : "";
    AttrT_Def *def = t ? row_def(t, row) : nullptr;
    if (!def) return "";
    const ObjT_Attr_Assign *a = assignment(t, def);
    switch (col) {
    case 0: return def->name;
    case 1:
        // A missing assignment, and any status other than set or hidden, is shown under the
        // promoted name.
        return obj_attr_assign_op_name(a && (a->status == ObjC_Assign_Set || a->status == ObjC_Assign_Hidden)
                                           ? a->status
                                           : ObjC_Assign_Promoted);
    case 2:
        text[0] = '\0';
        if (a) {
            // A promoted assignment leaves the cell blank. Without an assignment, a promotable
            // attribute is blank too, and another one shows its default.
            if (a->status != ObjC_Assign_Promoted) obj_value_present(def, &a->value, text);
        } else if (!promotable(def)) {
            /* Its default, as a value not set on the object itself (the
            ** set bit does not show in the text). */
            obj_value_present(def, obj_attr_def_default_value(def), text);
        }
        return text;
    default: return "";
    }
}

// Opens the editor that fits the column: a menu for the status, a value editor for the value, and
// row selection for the name. Returns 1 when the click led to something, -1 when the cell cannot
// be edited.
int eds_intf_attr_edit(HuxT_Control *tbl, int row, int col) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t || !t->rows || t->rows->count == 0) return -1;
    AttrT_Def *def = row_def(t, row);
    if (!def) {
        // A click outside the rows also takes back the selection, and with it the property button.
        Hux_Ctl_Table_Selection_Set(tbl, -1, -1);
        enable(t, "edit_props", 0);
        return -1;
    }
    if (col == 1) {
        KelT_Textlist *names = obj_attr_assign_op_name_list();
        if (!names) return -1;
        int at = Kel_Textlist_Line_Find(names, obj_attr_assign_op_name(ObjC_Assign_Promoted));
        // An attribute the model does not promote is not offered that status. The position is
        // tested because the name may not be found in the list.
        if (!promotable(def) && at >= 0) Kel_Textlist_Delete_Position(names, at);
        std::vector<const char *> items;
        for (int i = 0; i < Kel_Textlist_Count(names); i++) items.push_back(Kel_Textlist_Line_Get(names, i));
        Hux_Ctl_Table_Cell_Menu_Edit(tbl, items.data(), (int)items.size());
        // items holds pointers got from names, so the list is destroyed after the menu call and
        // not before.
        Kel_Textlist_Destroy(names);
        return 1;
    }
    ObjT_Attr_Assign *a = col == 2 ? assignment(t, def) : nullptr;
    // Under this rule a promoted attribute's value cannot be edited and falls through to the
    // read-only case. A text list value without lines gets an empty list first, so the editor has
    // one to work on.
    if (a && (t->attr_rules & EDSC_INTF_VALUE_WITH_STATUS)) {
        if (a->status == ObjC_Assign_Promoted) a = nullptr;
        else if (a->value.type == AttrC_Text_List && !a->value.lines &&
                 !(a->value.lines = Kel_Textlist_Create()))
            return -1;
    }
    if (a) return obj_value_tblcell_input_open(0, 0, def, &a->value, tbl, row, col, 9);
    // What arrives here is the name column or a value that cannot be edited. Only the name column
    // goes on to select the row and enable the property button, which eds_intf_props_op depends
    // on.
    Hux_Ctl_Table_Cell_Read_Only(tbl);
    if (col != 0) return -1;
    Hux_Ctl_Table_Selection_Set(tbl, row, 0);
    enable(t, "edit_props", 1);
    return 1;
}

// Checks the typed or chosen text and puts it into value for eds_intf_attr_store. Returns 1 when
// it is accepted and 0 to refuse it; value is left alone when refused.
int eds_intf_attr_convert(HuxT_Control *tbl, int row, int col, const char *text,
                          HuxT_Value *value) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    AttrT_Def *def = t ? row_def(t, row) : nullptr;
    if (!def || !text) return 0;
    if (col == 1) {
        int status = obj_attr_assign_op_from_name(text);
        if (status < 0) return 0;
        Hux_Dbox_Value_Int_Set(value, status);
        return 1;
    }
    if (col == 2 && compound(def)) {
        /* Its rows are edited in the compound value table, whose OK hands
        ** the cell to store. */
        ObjT_Attr_Assign *a = assignment(t, def);
        // The cell's own text is refused either way. "Edit..." opens the compound table on the
        // assignment's value, so it needs an assignment to exist.
        if (a && strcmp(text, "Edit...") == 0)
            obj_value_tblcell_open_compound(0, 0, def, &a->value, tbl, OBJC_COMPOUND_EDIT);
        return 0;
    }
    if (col != 2 || !obj_adef_value_tblcell_input_test(text, def, tbl, row, col, 0)) return 0;
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

// Takes what the convert callback accepted: a status number in ival for column 1, a text for a
// plain value, and for a compound value the assignment as it already stands.
int eds_intf_attr_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    AttrT_Def *def = t ? row_def(t, row) : nullptr;
    if (!def || !value || (col != 1 && col != 2)) return -1;
    changed(t);
    int r;
    if (col == 1) {
        /* The chosen status with the definition's default, not set on the
        ** object itself: a copy, the row's own default left as it is. */
        ObjT_Attr_Value dflt;
        obj_attr_value_init(&dflt);
        if (obj_attr_value_copy(&dflt, obj_attr_def_default_value(def)) < 0) return -1;
        obj_value_assign_status_modify(&dflt, 0, ObjC_Value_Set);
        int status = value->ival;
        ObjT_Attr_Assign *a = assignment(t, def);
        // With this rule, "packet formats" takes no status but promoted, set or hidden; any other
        // choice is replaced by the status it already has.
        if ((t->attr_rules & EDSC_INTF_PACKET_FORMATS_KEEP) && a && def->name &&
            !strcmp(def->name, "packet formats") && status != ObjC_Assign_Promoted &&
            status != ObjC_Assign_Set && status != ObjC_Assign_Hidden)
            status = a->status;
        r = assign_store(t, def, status, &dflt, true);
        obj_attr_value_reset(&dflt);
    } else if (compound(def)) {
        /* The compound value table wrote the assignment's value: the
        ** record's assignments take it too. */
        ObjT_Attr_Assign *a = assignment(t, def);
        r = a ? assign_store(t, def, ObjC_Assign_Set, &a->value, false) : -1;
    } else {
        ObjT_Attr_Value v;
        obj_attr_value_init(&v);
        r = obj_value_set_from_text_symbol(def, value->text ? value->text : "", &v);
        // Text that does not convert is not stored, and the value is reset on both paths.
        if (r == 1) r = assign_store(t, def, ObjC_Assign_Set, &v, false);
        obj_attr_value_reset(&v);
    }
    // One store can change more than its own cell: choosing the promoted status also blanks the
    // value column.
    Hux_Ctl_Table_Cell_Refresh_All(tbl);
    return r == 1 ? 1 : -1;
}

/* ========================================================================
** The object editing dialogs of the tables
*/
namespace {

/* The property dialog went: its reference with it and, unless it was
** answered by OK, the description made for it. */
void props_done(EdsT_Intf_Tables *t, bool ok) {
    obj_attr_props_ref_destroy(t->props_ref);
    t->props_ref = nullptr;
    ObjT_Attr_Intf_Desc *made = t->props_new_desc;
    t->props_new_desc = nullptr;
    // The description is destroyed only if it could be taken out of the list, so the list is not
    // left holding a freed pointer. After OK it stays, as the list now owns the user's answer.
    if (!ok && made && t->intf_descs && *t->intf_descs &&
        Kel_Ll_Delete_Element(*t->intf_descs, made) == 1)
        obj_attr_intf_desc_destroy(made);
}

/* An open property dialog goes, with a description made for it: Rename/Merge
** makes the descriptions anew, so the one it edits would be gone. */
void props_close(EdsT_Intf_Tables *t) {
    // The dialog was opened on the reference's property list, so it closes before props_done
    // destroys the reference.
    if (t->registry) Obj_AD_Dbox_Registry_Close(t->registry);
    props_done(t, false);
}

void props_update(void *client, ObjT_Attr_Intf_Desc *) {
    auto *t = static_cast<EdsT_Intf_Tables *>(client);
    // The record is settled as answered first, so no later close can take the new description out
    // again. The rows are then rebuilt because they are derived from the descriptions.
    props_done(t, true);
    eds_intf_rows_refill(t);
    changed(t);
}

void props_cancel(void *client, ObjT_Attr_Intf_Desc *) {
    props_done(static_cast<EdsT_Intf_Tables *>(client), false);
}

void ids_update(void *client, KelT_Ll_Desc *descs) {
    auto *t = static_cast<EdsT_Intf_Tables *>(client);
    props_close(t); /* one opened while this dialog was */
    // The rows must follow the new descriptions before the assignments are worked out, since both
    // the creation and the stripping below go by them.
    eds_intf_rows_refill(t);
    KelT_Ll_Desc *made = obj_idlist_assignlist_create(descs, t->rows, t->assignments);
    if (!t->assignments) t->assignments = Kel_Ll_Create();
    if (made) obj_assignlist_unique_add(t->assignments, made);
    obj_attr_assignlist_destroy(made);
    obj_attr_assignlist_invalid_strip(t->assignments, t->rows);
    // The list was changed in place, and an addition and a removal could leave its count as it
    // was, so the index is told outright.
    eds_intf_assignments_changed(t);
    changed(t);
}

void ids_cancel(void *, KelT_Ll_Desc *) {}

// Empty text is stored as a null field, which eds_intf_doc_op reads back as "". A null field
// pointer means that the dialog does not have this text.
void doc_field_store(char **field, const char *text) {
    if (!field) return;
    if (text && *text) {
        Kel_Str_Dyn_Replace(field, text);
    } else {
        Kel_Free_Memory(*field);
        *field = nullptr;
    }
}

void doc_update(void *client, const char *doc_file, const char *tooltip) {
    auto *t = static_cast<EdsT_Intf_Tables *>(client);
    doc_field_store(t->doc_file, doc_file);
    doc_field_store(t->tooltip, tooltip);
    changed(t);
}

void doc_cancel(void *) {}

} // namespace

int eds_intf_props_op(HuxT_Control *button) {
    EdsT_Intf_Tables *t = tables_of_dbox(Hux_Ctl_Owner(button));
    int row = -1, col = -1;
    // row stays -1 when there is no record or no selection, and both then end in the message
    // below.
    if (t) Hux_Ctl_Table_Selection_Get(attrs_of(t), &row, &col);
    AttrT_Def *def = t ? row_def(t, row) : nullptr;
    if (!def) {
        Kel_Error_Print(4, KelS_Program_Name, "Couldn't find definition for selected attribute.",
                        "Aborting operation.", nullptr);
        return -1;
    }
    if (!t->intf_descs) return -1;
    /* A property dialog open already goes first (its reference, and a
    ** description made for it, with it). */
    props_close(t);
    if (!*t->intf_descs && !(*t->intf_descs = Kel_Ll_Create())) return -1;
    // The search comes after props_close, which may have destroyed a description of the same name
    // that was still in the list.
    ObjT_Attr_Intf_Desc *desc = obj_attr_intf_desc_list_proname_search(*t->intf_descs, def->name);
    if (!desc) {
        desc = obj_attr_intf_create_from_attr(def);
        if (!desc || Kel_Ll_Append_Tail(*t->intf_descs, desc) != 1) {
            obj_attr_intf_desc_destroy(desc);
            return -1;
        }
        // Noted only once it is in the list. From here on a failure, a cancel or a close goes
        // through props_done, which takes it out again.
        t->props_new_desc = desc;
    }
    t->props_ref = obj_attr_props_ref_create(nullptr);
    if (!t->props_ref) {
        props_done(t, false);
        return -1;
    }
    // A description that names several attributes merges the properties of them all; one without
    // names works on the selected attribute alone, through a temporary list of one name.
    KelT_Textlist *names = Kel_Textlist_Count(desc->names) ? desc->names : nullptr;
    KelT_Textlist *own = names ? nullptr : Kel_Textlist_Create();
    if (own) Kel_Textlist_Append(own, def->name);
    int merged = obj_attrdlist_named_list_propsref_merge(t->attr_defs, names ? names : own,
                                                         t->props_ref->props);
    Kel_Textlist_Destroy(own);
    // A failed merge and a dialog that did not open are undone alike: the reference goes, and so
    // does a description made above.
    if (merged != 1 || !Obj_AD_Dbox_Mod_Open(t->registry, def, t->props_ref->props, desc, 0, 0,
                                             100, 100, props_update, props_cancel, t)) {
        props_done(t, false);
        return -1;
    }
    return 1;
}

// Collects the names offered in the dialog from the caller's sources, the hidden assignments and
// both definition lists, in that order. The loops add a name just once. If the name list cannot be
// made, the loops are skipped and the result is -1.
int eds_intf_ids_open(EdsT_Intf_Tables *t, const EdsT_Intf_Names_Source *sources, int count,
                      const KelT_Ll_Desc *hidden_from, const KelT_Ll_Desc *more_defs) {
    KelT_Textlist *names = Kel_Textlist_Create();
    for (int i = 0; names && sources && i < count; i++) sources[i].names_get(sources[i].kind, names);
    for (int i = 0; names && hidden_from && i < hidden_from->count; i++) {
        auto *a = static_cast<const ObjT_Attr_Assign *>(hidden_from->items[i]);
        if (a->status == ObjC_Assign_Hidden) Kel_Textlist_Append_Unique(names, a->name);
    }
    const KelT_Ll_Desc *lists[] = {more_defs, t ? t->attr_defs : nullptr};
    for (const KelT_Ll_Desc *defs : lists)
        for (int i = 0; names && defs && i < defs->count; i++)
            Kel_Textlist_Append_Unique(names, static_cast<AttrT_Def *>(defs->items[i])->name);
    HuxT_Dbox *d = nullptr;
    if (t) props_close(t);
    // The dialog edits the model's description list in place, so an empty one is created when the
    // model has none.
    if (names && t && t->intf_descs && (*t->intf_descs || (*t->intf_descs = Kel_Ll_Create())))
        d = obj_attr_intf_desc_dbox_open(t->attr_defs, *t->intf_descs, names, ids_update,
                                         ids_cancel, t, "Rename/Merge Attributes", 4);
    if (d) Hux_Dbox_Depend_Register(d, t->dbox); /* it edits the dialog's lists */
    Kel_Textlist_Destroy(names);
    return d ? 1 : -1;
}

int eds_intf_doc_op(HuxT_Control *button) {
    EdsT_Intf_Tables *t = tables_of_dbox(Hux_Ctl_Owner(button));
    if (!t) return -1;
    // Missing and null texts are both opened as "", so the dialog gets a string in each case.
    const char *doc = t->doc_file && *t->doc_file ? *t->doc_file : "";
    const char *tip = t->tooltip && *t->tooltip ? *t->tooltip : "";
    HuxT_Dbox *d = obj_attr_intf_doc_dbox_open(doc, tip, doc_update, doc_cancel, t,
                                               t->doc_title ? t->doc_title : "Node Attributes", 4);
    if (d) Hux_Dbox_Depend_Register(d, t->dbox);
    return d ? 1 : -1;
}

/* ========================================================================
** "keywords"
*/
const char *eds_intf_keyword_display(HuxT_Control *tbl, int row, int col) {
    (void)col;
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t || row < 0 || row >= Kel_Textlist_Count(t->keywords)) return "";
    return Kel_Textlist_Line_Get(t->keywords, row);
}

int eds_intf_keyword_edit(HuxT_Control *tbl, int row, int col) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t) return -1;
    // In a model editor the rows past the last keyword are closed, and new ones come through the
    // Add button. The derived editor lets them be edited, and the store then appends the text.
    if (t->variant == EDSC_INTF_MODEL && (row < 0 || row >= Kel_Textlist_Count(t->keywords))) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return -1;
    }
    Hux_Ctl_Table_Cell_Edit_Dirty_Set(tbl);
    if (t->variant == EDSC_INTF_DERIVED) Hux_Ctl_Table_Selection_Set(tbl, row, col);
    enable(t, "Delete", 1);
    // Add stays off while a keyword is being edited; the store and the Delete button turn it on
    // again.
    if (t->variant == EDSC_INTF_MODEL) enable(t, "Add", 0);
    return 1;
}

int eds_intf_keyword_convert(HuxT_Control *tbl, int row, int col, const char *text,
                             HuxT_Value *value) {
    (void)col;
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t) return 0;
    if (!text) text = "";
    bool holds = row >= 0 && row < Kel_Textlist_Count(t->keywords);
    if (!*text) {
        if (t->variant == EDSC_INTF_DERIVED) {
            Hux_Msg(1, "Keywords must contain at least one character.", nullptr, nullptr);
            return 0;
        }
        /* A keyword just added (still empty) may be left empty: it goes. */
        if (holds && *Kel_Textlist_Line_Get(t->keywords, row)) {
            Hux_Msg(2, "Keywords must contain at least one character.",
                    "Use Delete button to delete a keyword.", nullptr);
            return 0;
        }
    } else if (strchr(text, ' ')) {
        Hux_Msg(1, "Keywords must not contain spaces.", nullptr, nullptr);
        return 0;
    } else if (strcmp(text, "custom_model_list") == 0) {
        Hux_Msg(2, "Invalid keyword entered.", "Keyword is reserved.", nullptr);
        return 0;
    }
    if (t->variant == EDSC_INTF_DERIVED) enable(t, "Delete", 0);
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

// Non-empty text replaces the row's keyword or, past the end, is appended as a new last one. Empty
// text deletes the row if it exists. The table's row count is set again whenever the list's length
// changed.
int eds_intf_keyword_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    (void)col;
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t || !t->keywords || row < 0) return -1;
    changed(t);
    const char *text = value && value->text ? value->text : "";
    bool holds = row < Kel_Textlist_Count(t->keywords);
    if (*text && holds) {
        Kel_Textlist_Line_Set(t->keywords, row, text);
    } else if (*text) {
        Kel_Textlist_Append(t->keywords, text);
        Hux_Ctl_Table_Rows_Set(tbl, Kel_Textlist_Count(t->keywords), 1);
    } else if (holds) {
        Kel_Textlist_Delete_Position(t->keywords, row);
        Hux_Ctl_Table_Rows_Set(tbl, Kel_Textlist_Count(t->keywords), 1);
        if (t->variant == EDSC_INTF_MODEL) {
            Hux_Ctl_Table_Selection_Set(tbl, -2, -2);
            enable(t, "Delete", 0);
        }
    }
    if (t->variant == EDSC_INTF_MODEL) enable(t, "Add", 1);
    return 1;
}

// Adds an empty keyword and starts editing it: with three keywords stored, the table grows to four
// rows and row 3 opens. The row has to exist in the list first, as the edit callback of a model
// editor refuses rows beyond it.
int eds_intf_keyword_add_op(HuxT_Control *button) {
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(button), "keywords");
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t) return 1;
    if (!t->keywords && !(t->keywords = Kel_Textlist_Create())) return 1;
    if (Kel_Textlist_Append(t->keywords, "") < 0) return 1;
    int rows = Kel_Textlist_Count(t->keywords);
    Hux_Ctl_Table_Rows_Set(tbl, rows, 1);
    Hux_Ctl_Table_Cell_Edit_Begin(tbl, rows - 1, 0);
    Hux_Ctl_Table_Cell_Edit_Dirty_Set(tbl);
    enable(t, "Delete", 1);
    if (t->variant == EDSC_INTF_MODEL) enable(t, "Add", 0);
    return 1;
}

int eds_intf_keyword_delete_op(HuxT_Control *button) {
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(button), "keywords");
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    if (!t) return 1;
    changed(t);
    int row = -1, col = -1;
    // The selection is read first, because the calls below end the edit and clear it. Without a
    // selection row stays -1 and nothing is deleted.
    Hux_Ctl_Table_Selection_Get(tbl, &row, &col);
    Hux_Ctl_Table_Cell_Edit_Quit(tbl); /* the edit of the row that goes */
    Hux_Ctl_Table_Selection_Set(tbl, t->variant == EDSC_INTF_MODEL ? -2 : -1,
                                t->variant == EDSC_INTF_MODEL ? -2 : -1);
    if (row >= 0 && row < Kel_Textlist_Count(t->keywords)) {
        Kel_Textlist_Delete_Position(t->keywords, row);
        Hux_Ctl_Table_Rows_Set(tbl, Kel_Textlist_Count(t->keywords), 1);
    }
    enable(t, "Delete", 0);
    if (t->variant == EDSC_INTF_MODEL) enable(t, "Add", 1);
    return 1;
}

/* ========================================================================
** "obj_types"
*/
const char *eds_intf_objtype_display(HuxT_Control *tbl, int row, int col) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    static const char *const node_titles[] = {"Node Type", "Supported", "Default Icon"};
    const char *const *titles = t && t->type_titles ? t->type_titles : node_titles;
    if (row < 0) return col >= 0 && col < 3 ? titles[col] : "";
    if (!t || row >= t->type_count) return "";
    // A slot points at the string pointer that holds the type's icon, and may itself be null; such
    // a type shows "no" and an empty icon.
    char **slot = t->type_slots[row];
    switch (col) {
    case 0: return t->type_labels[row] ? t->type_labels[row] : "";
    case 1: return slot_set(slot) ? "yes" : "no";
    case 2: return slot && *slot ? *slot : "";
    default: return "";
    }
}

// A click on the second column switches the type on or off at once; the name column just accepts
// the click, and the icon column refuses it.
int eds_intf_objtype_edit(HuxT_Control *tbl, int row, int col) {
    EdsT_Intf_Tables *t = eds_intf_tables(tbl);
    Hux_Ctl_Table_Cell_Read_Only(tbl); /* cells change by clicks, never by typing */
    if (!t || row < 0 || row >= t->type_count) return -1;
    if (col == 0) return 1;
    if (col != 1) return -1;
    char **slot = t->type_slots[row];
    if (!slot) return -1;
    if (!slot_set(slot)) {
        // The icon the type had when it was switched off comes back before the default is
        // considered, so off and on again loses nothing.
        const char *icon = t->saved_icons[row] ? t->saved_icons[row] : t->default_icons[row];
        if (Kel_Str_Dyn_Replace(slot, icon ? icon : "") != 1) return -1;
        Kel_Free_Memory(t->saved_icons[row]);
        t->saved_icons[row] = nullptr;
    } else {
        int supported = 0;
        // Counts the types still on, this one included. With yes, no, no the count is 1, and
        // switching the first one off is refused.
        for (int i = 0; i < t->type_count; i++) supported += slot_set(t->type_slots[i]);
        if (supported == 1) {
            Hux_Msg(2, "Unable to set to 'no'.",
                    t->types_refusal ? t->types_refusal
                                     : "At least one node type must be supported.",
                    nullptr);
            return -1;
        }
        Kel_Free_Memory(t->saved_icons[row]);
        // The string moves from the slot to saved_icons without a copy, so the slot must be nulled
        // for it to have one owner. eds_intf_tables_release frees it if the type is not switched
        // on again.
        t->saved_icons[row] = *slot;
        *slot = nullptr;
    }
    changed(t);
    Hux_Ctl_Table_Cell_Refresh_All(tbl);
    return 1;
}

// Both accept without doing anything, since eds_intf_objtype_edit has already made the change.
int eds_intf_objtype_convert(HuxT_Control *, int, int, const char *, HuxT_Value *) { return 1; }
int eds_intf_objtype_store(HuxT_Control *, int, int, HuxT_Value *) { return 1; }
