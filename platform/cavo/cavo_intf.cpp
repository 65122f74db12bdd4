/*
** The dialogs of model interfaces: the property dialog of an attribute's
** interface description, the rename/merge dialog of a model's interface
** descriptions, the documentation dialog, and the value input and test of
** an interface table's cells.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "cavo_internal.h"

using namespace cavo;

namespace {

void ctl_add(HuxT_Dbox *dbox, HuxT_Control *ctl) {
    // A null control is skipped and a failed add passes without a message, so a later lookup by
    // name may find nothing.
    if (ctl) Hux_Dbox_Ctl_Add(dbox, ctl);
}

void buttons_add(HuxT_Dbox *dbox, int y, HuxT_Ctl_Proc ok, HuxT_Ctl_Proc cancel) {
    HuxT_Bbox okr = {200, (short)y, 280, (short)(y + 24)}, cr = {290, (short)y, 370, (short)(y + 24)};
    HuxT_Control *okc = Hux_Ctl_Button_Create("b_ok", &okr, 0, "OK", ok);
    ctl_add(dbox, okc);
    ctl_add(dbox, Hux_Ctl_Button_Create("b_cancel", &cr, 0, "Cancel", cancel));
    // OK is made the default button, if it could be made.
    if (okc) Hux_Dbox_Ctl_Default_Set(dbox, okc);
}

// The text belongs to the control, so callers copy it into a std::string before they destroy the
// dialog. A field without data reads as "".
const char *field_text(HuxT_Dbox *dbox, const char *name) {
    auto *t = static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, name)));
    return t ? t : "";
}

/* "Value (<text>) is not valid for attribute (<name>)." with the reason. */
void value_refused(const char *text, const char *name) {
    // Room for two texts of full size and the wording; snprintf cuts anything longer.
    char line[2 * OBJC_TEXT_SIZE + 64];
    snprintf(line, sizeof line, "Value (%s) is not valid for attribute (%s).", text, name);
    const char *why = obj_attr_error_string_get();
    Hux_Msg(why && *why ? 2 : 1, line, why && *why ? why : nullptr, nullptr);
}

bool reads_for(const AttrT_Def *def, const char *text) {
    // A trial read into a scratch value that is reset whether or not the text reads, so nothing is
    // stored. The error string is emptied first, so that value_refused does not show the reason of
    // an earlier failure.
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    obj_attr_error_string_set("");
    bool ok = obj_value_set_from_text_symbol(def, text, &v) == 1;
    obj_attr_value_reset(&v);
    return ok;
}

/* The destroy procedure of a dialog whose record answers no one. */
template <class D> int destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    // Used where closing the window by other means than a button calls no one. The button
    // procedures of those dialogs copy what they need, destroy the dialog, and make their call
    // afterwards.
    D *d = dynamic_cast<D *>(dbox_of(dbox));
    if (!d) return 1;
    unwatch(d);
    delete d;
    return 1;
}

/* ========================================================================
** Property dialog
*/
struct Props_Dbox : Obj_Dbox {
    // Identifies the dialog within its registry: registry_def_close looks for it.
    AttrT_Def *def = nullptr;
    // The definitions that a new default must read for. The list is the caller's and must stay
    // until the dialog ends.
    KelT_Ll_Desc *props = nullptr;
    // The caller's description. OK replaces its default_text, and it is handed to update or
    // cancel.
    ObjT_Attr_Intf_Desc *desc = nullptr;
    ObjT_AD_Dbox_Done_Proc update = nullptr, cancel = nullptr;
    void *client = nullptr;
    // Set by props_end before it destroys the dialog, so that props_destroyed does not call cancel
    // a second time.
    bool answered = false;
};

Props_Dbox *props_of(HuxT_Dbox *dbox) { return dynamic_cast<Props_Dbox *>(dbox_of(dbox)); }

int props_destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Props_Dbox *d = props_of(dbox);
    if (!d) return 1;
    unwatch(d);
    // Everything the call needs is copied before the record is deleted. A dialog that goes without
    // a button, such as one closed with its registry, counts as cancelled, so the caller gets one
    // answer either way.
    bool answered = d->answered;
    ObjT_AD_Dbox_Done_Proc cancel = d->cancel;
    void *client = d->client;
    ObjT_Attr_Intf_Desc *desc = d->desc;
    delete d;
    if (!answered && cancel) cancel(client, desc);
    return 1;
}

/* Ends the dialog with the procedure's answer. */
void props_end(HuxT_Dbox *dbox, bool ok) {
    Props_Dbox *d = props_of(dbox);
    if (!d) return;
    // Must be set before the destroy, which runs props_destroyed and deletes d. For the same
    // reason the procedure, client and description are copied first.
    d->answered = true;
    ObjT_AD_Dbox_Done_Proc proc = ok ? d->update : d->cancel;
    void *client = d->client;
    ObjT_Attr_Intf_Desc *desc = d->desc;
    Hux_Dbox_Destroy(dbox);
    if (proc) proc(client, desc);
}

int props_ok(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Props_Dbox *d = props_of(dbox);
    if (!d) return 1;
    std::string text = field_text(dbox, "f_default");
    // The default must read for every definition in the list. The first that refuses it is named
    // in the message, and the dialog stays open with the description unchanged. An empty field
    // skips the test.
    for (int i = 0; !text.empty() && i < d->props->count; i++) {
        auto *def = static_cast<const AttrT_Def *>(d->props->items[i]);
        if (!reads_for(def, text.c_str())) {
            value_refused(text.c_str(), def->name ? def->name : "");
            return 1;
        }
    }
    // The new text is allocated before the old one is freed, so a failed allocation leaves the
    // description as it was. For an empty field fresh stays null, which removes the default.
    char *fresh = nullptr;
    if (!text.empty() && Kel_Str_Dyn_Replace(&fresh, text.c_str()) != 1) return 1;
    Kel_Free_Memory(d->desc->default_text);
    d->desc->default_text = fresh;
    props_end(dbox, true);
    return 1;
}

int props_cancel(HuxT_Control *ctl) {
    props_end(Hux_Ctl_Owner(ctl), false);
    return 1;
}

/* The read-only property dialog. */
struct Ronly_Dbox : Obj_Dbox {
    AttrT_Def *def = nullptr;
    ObjT_AD_Dbox_Ronly_Proc ok = nullptr;
    void *client = nullptr;
};

int ronly_ok(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    auto *d = dynamic_cast<Ronly_Dbox *>(dbox_of(dbox));
    if (!d) return 1;
    // Copied first because the destroy deletes the record. This is the one place ok is called:
    // closing the dialog in another way calls nothing.
    ObjT_AD_Dbox_Ronly_Proc ok = d->ok;
    void *client = d->client;
    const AttrT_Def *def = d->def;
    Hux_Dbox_Destroy(dbox);
    if (ok) ok(client, def);
    return 1;
}

/* ========================================================================
** Rename/merge dialog
*/
struct Ids_Dbox : Obj_Dbox {
    // One table row per definition, in list order; names uses the same index.
    KelT_Ll_Desc *defs = nullptr;
    // The caller's list. ids_apply replaces its entries but keeps the list itself, so the caller's
    // pointer stays good.
    KelT_Ll_Desc *descs = nullptr;
    // Names that may not be typed, unless one is also the own name of a definition in this table.
    std::vector<std::string> in_use;
    // Two rows with the same name here are merged into one description by ids_apply.
    std::vector<std::string> names; /* per definition, the interface name */
    ObjT_Intf_Desc_Dbox_Proc update = nullptr, cancel = nullptr;
    void *client = nullptr;
    std::string shown;
};

Ids_Dbox *ids_of(HuxT_Dbox *dbox) { return dynamic_cast<Ids_Dbox *>(dbox_of(dbox)); }
Ids_Dbox *ids_table_owner(HuxT_Control *tbl) { return ids_of(Hux_Ctl_Owner(tbl)); }

const AttrT_Def *ids_def(Ids_Dbox *d, int row) {
    // Null for a missing dialog, the heading row or a row past the end, so a non-null result tells
    // the callers that d and row can be used.
    return d && d->defs && row >= 0 && row < d->defs->count
               ? static_cast<const AttrT_Def *>(d->defs->items[row])
               : nullptr;
}

std::string own_name(const AttrT_Def *def) { return def && def->name ? def->name : ""; }

int def_type_of(const AttrT_Def *def) { return def && def->props ? def->props->type : -1; }

int ids_click(HuxT_Control *tbl, int row, int col) {
    // Only the interface name column can be edited; the own names are there to read.
    if (col != 1 || !ids_def(ids_table_owner(tbl), row)) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return -1;
    }
    return 1;
}

const char *ids_display(HuxT_Control *tbl, int row, int col) {
    // Headings are answered before the record is looked up, as they do not depend on it.
    if (row < 0) return col == 0 ? "Attribute Name" : col == 1 ? "Interface Name" : "";
    Ids_Dbox *d = ids_table_owner(tbl);
    const AttrT_Def *def = ids_def(d, row);
    if (!def) return "";
    // Kept in the record because the returned pointer must outlive this call.
    d->shown = col == 0 ? own_name(def) : col == 1 ? d->names[row] : "";
    return d->shown.c_str();
}

int ids_convert(HuxT_Control *tbl, int row, int col, const char *text, HuxT_Value *value) {
    Ids_Dbox *d = ids_table_owner(tbl);
    const AttrT_Def *def = ids_def(d, row);
    // An empty name is refused without a message.
    if (!def || col != 1 || !text || !*text) return 0;
    std::string name = text;
    bool own = false;
    for (int i = 0; i < d->defs->count; i++) {
        const AttrT_Def *other = ids_def(d, i);
        // The own name of any row counts, not just of this one. For rows a and b of one type,
        // typing "a" in row b is accepted and merges the two, even if "a" is among the names in
        // use.
        if (own_name(other) == name) own = true;
        // Rows that share a name become one interface attribute, so their types must agree. The
        // row being edited is left out of the comparison.
        if (i != row && d->names[i] == name && def_type_of(other) != def_type_of(def)) {
            std::string line = "Attributes (" + own_name(def) + ") and (" + own_name(other) +
                               ") are not of one type.";
            Hux_Msg(1, line.c_str(), nullptr, nullptr);
            return 0;
        }
    }
    if (!own && std::find(d->in_use.begin(), d->in_use.end(), name) != d->in_use.end()) {
        Hux_Msg(1, ("The name (" + name + ") is already in use.").c_str(), nullptr, nullptr);
        return 0;
    }
    // Just the check and the hand-over happen here; d->names changes when ids_store gets the
    // value.
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

int ids_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    Ids_Dbox *d = ids_table_owner(tbl);
    if (!ids_def(d, row) || col != 1 || !value || !value->text) return -1;
    // The index is good because ids_def found a definition for the row, and names has an entry for
    // each of them.
    d->names[row] = value->text;
    return 1;
}

/* The descriptions the table gives, each keeping the status and default
** value of the caller's description of its name; false when memory runs
** out (descs then unchanged). */
bool ids_apply(Ids_Dbox *d) {
    std::map<std::string, std::vector<std::string>> groups;
    // Keeps the order in which the names first appear in the table, since the map sorts them by
    // text.
    std::vector<std::string> order;
    for (int i = 0; i < d->defs->count; i++) {
        auto &g = groups[d->names[i]];
        // An empty group means that the name is met for the first time.
        if (g.empty()) order.push_back(d->names[i]);
        g.push_back(own_name(ids_def(d, i)));
    }
    KelT_Ll_Desc *fresh = Kel_Ll_Create();
    bool ok = fresh != nullptr;
    for (const std::string &name : order) {
        const std::vector<std::string> &members = groups[name];
        const ObjT_Attr_Intf_Desc *old = obj_attr_intf_desc_list_proname_search(d->descs, name.c_str());
        // Definitions a, b and c with the names p, p and c give a description p covering a and b.
        // The lone c keeps its own name and gets a description just when the caller already had
        // one for it.
        bool renamed = members.size() > 1 || members[0] != name;
        // After a failure the remaining names are passed over, and the cleanup below the loop
        // runs.
        if (!ok || (!renamed && !old)) continue;
        ObjT_Attr_Intf_Desc *n = obj_attr_intf_desc_create(
            name.c_str(), old ? old->status : ObjC_Intf_Set, old ? old->default_text : nullptr);
        ok = n && (n->names = Kel_Textlist_Create()) && Kel_Ll_Append_Tail(fresh, n) == 1;
        // A description that did not get into the list is freed alone. One that fails later, while
        // its names are filled in, is already in fresh and goes with it.
        if (!ok) obj_attr_intf_desc_destroy(n);
        for (size_t k = 0; ok && k < members.size(); k++)
            ok = Kel_Textlist_Append(n->names, members[k].c_str()) == 1;
    }
    if (!ok) {
        // Nothing of the caller's has been touched up to here, so dropping the new list is enough
        // to undo the work.
        obj_attr_idlist_destroy(fresh);
        return false;
    }
    /* The caller's list record stays: its entries are replaced. */
    for (int i = 0; i < d->descs->count; i++)
        obj_attr_intf_desc_destroy(static_cast<ObjT_Attr_Intf_Desc *>(d->descs->items[i]));
    Kel_Ll_Clear(d->descs);
    for (int i = 0; i < fresh->count; i++) Kel_Ll_Append_Tail(d->descs, fresh->items[i]);
    // Just the list record goes, as its descriptions now belong to d->descs.
    Kel_Ll_Destroy(fresh);
    return true;
}

void ids_end(HuxT_Dbox *dbox, bool ok) {
    Ids_Dbox *d = ids_of(dbox);
    if (!d) return;
    // The cell still being edited is closed first, so that a name just typed counts. If the table
    // refuses it, the dialog stays open. Cancel skips this and drops the edit.
    if (ok && Hux_Ctl_Table_Cell_Edit_Close(Hux_Dbox_Ctl_Get(dbox, "t_names")) != 1) return;
    // Runs while the dialog is still there, so that a failure can leave it open with the typed
    // names.
    if (ok && !ids_apply(d)) {
        Kel_Error_Print(2, "cavo", "Allocation failed.", "The attributes are not renamed.", nullptr);
        return;
    }
    // Copied before the destroy deletes d; the procedure runs when the dialog is gone. Closing the
    // window without a button calls neither procedure.
    ObjT_Intf_Desc_Dbox_Proc proc = ok ? d->update : d->cancel;
    void *client = d->client;
    KelT_Ll_Desc *descs = d->descs;
    Hux_Dbox_Destroy(dbox);
    if (proc) proc(client, descs);
}

int ids_ok(HuxT_Control *ctl) {
    ids_end(Hux_Ctl_Owner(ctl), true);
    return 1;
}

int ids_cancel(HuxT_Control *ctl) {
    ids_end(Hux_Ctl_Owner(ctl), false);
    return 1;
}

/* ========================================================================
** Documentation dialog
*/
struct Doc_Dbox : Obj_Dbox {
    ObjT_Intf_Doc_Update_Proc update = nullptr;
    ObjT_Intf_Doc_Cancel_Proc cancel = nullptr;
    void *client = nullptr;
};

Doc_Dbox *doc_of(HuxT_Dbox *dbox) { return dynamic_cast<Doc_Dbox *>(dbox_of(dbox)); }

int doc_button(HuxT_Control *ctl, bool ok) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Doc_Dbox *d = doc_of(dbox);
    if (!d) return 1;
    // Copied before the destroy, because the fields go with the dialog. The update procedure gets
    // pointers into these strings, which are good just for the length of its call.
    std::string doc = field_text(dbox, "f_doc_file"), tip = field_text(dbox, "f_tooltip");
    ObjT_Intf_Doc_Update_Proc update = d->update;
    ObjT_Intf_Doc_Cancel_Proc cancel = d->cancel;
    void *client = d->client;
    Hux_Dbox_Destroy(dbox);
    if (ok && update) update(client, doc.c_str(), tip.c_str());
    if (!ok && cancel) cancel(client);
    return 1;
}

int doc_ok(HuxT_Control *ctl) { return doc_button(ctl, true); }
int doc_cancel(HuxT_Control *ctl) { return doc_button(ctl, false); }

/* ========================================================================
** Compound value table
*/
struct Compound_Dbox : Obj_Dbox {
    ObjT_Attr_Value *value = nullptr; /* the caller's, written by OK (null: view only) */
    /* The attribute value is the value of, when it is one (a compound in a
    ** row of another table): its compound's parent. */
    ObjT_Attr *owner = nullptr;
    /* The working copy: holder stands for the attribute whose value the
    ** compound is, so that its rows follow the count. */
    ObjT_Attr holder{};
    HuxT_Control *tbl = nullptr; /* the caller's table and cell */
    int row = -1, col = -1;
    // Pointers into the definitions of the compound's "list" attribute, not owned. The order is
    // that of the table's columns.
    std::vector<AttrT_Def *> cols; /* the rows' attributes shown */
    std::string shown;
    ~Compound_Dbox() override {
        // The object's parent points at holder, which dies with this record, so the link is cut
        // before the reset. After OK the holder has been emptied and no object is left here.
        if (holder.value.object) holder.value.object->parent = nullptr;
        obj_attr_value_reset(&holder.value);
    }
};

Compound_Dbox *compound_of(HuxT_Dbox *dbox) { return dynamic_cast<Compound_Dbox *>(dbox_of(dbox)); }

/* The attribute of the compound's row at the cell, or null. */
ObjT_Attr *compound_cell(Compound_Dbox *d, int row, int col) {
    // The column test also covers a compound without columns to show: its table is still made with
    // one column, while cols is empty.
    if (!d || col < 0 || col >= (int)d->cols.size()) return nullptr;
    // Reads the working copy, so the caller's value does not change while cells are edited.
    ObjT_Object *r = obj_comp_attr_row_get(&d->holder, row);
    ObjT_Attr *attr = nullptr;
    if (!r || obj_attr_obtain_by_name(r, d->cols[col]->name, &attr) != 1) return nullptr;
    return attr;
}

ObjT_Object *compound_row(Compound_Dbox *d, int row) { return obj_comp_attr_row_get(&d->holder, row); }

int compound_count(Compound_Dbox *d) {
    int n = 0;
    // Read from the object's own count attribute; 0 when there is no object.
    if (d->holder.value.object) obj_attr_get(nullptr, d->holder.value.object, "count", &n);
    return n;
}

/* Attributes typed into a cell: not compounds, rows, actions or user
** attributes. */
bool typeable(const AttrT_Def *def) {
    int t = def_type_of(def);
    // A definition without built properties has type -1, and the test for t >= 0 leaves it out.
    return t >= 0 && t != AttrC_Compound && t != AttrC_Row_List && t != AttrC_Action &&
           t != AttrC_Extended;
}

// Declared ahead because compound_convert opens a nested table with the same function that opened
// its own.
HuxT_Dbox *compound_open(const AttrT_Def *def, ObjT_Attr_Value *value, ObjT_Attr *owner,
                         HuxT_Control *tbl, int mode);

// Both the menu entry and the command: compound_convert compares the cell's text with it.
const char *const kEditMenu[] = {"Edit..."};

int compound_click(HuxT_Control *tbl, int row, int col) {
    Compound_Dbox *d = compound_of(Hux_Ctl_Owner(tbl));
    ObjT_Attr *attr = compound_cell(d, row, col);
    /* A compound inside the row: its rows are edited in a table of their
    ** own, opened from the menu. */
    if (attr && d->value && def_type_of(attr->def) == AttrC_Compound) {
        // Offered only when the table can be edited; in a view-only table a nested compound falls
        // through to the read-only branch below.
        Hux_Ctl_Table_Cell_Menu_Edit(tbl, kEditMenu, 1);
        return 1;
    }
    // Without d->value the table is view only, and each of its cells ends here.
    if (!attr || !d->value || !typeable(attr->def)) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return -1;
    }
    const ObjT_Attr_Props *p = attr->def->props;
    // An attribute with symbols gets them as a menu; others are typed as plain text.
    if (p->symbol_count > 0 && p->symbols) Hux_Ctl_Table_Cell_Menu_Edit(tbl, p->symbols, p->symbol_count);
    return 1;
}

const char *compound_display(HuxT_Control *tbl, int row, int col) {
    Compound_Dbox *d = compound_of(Hux_Ctl_Owner(tbl));
    if (!d) return "";
    if (row < 0) return col >= 0 && col < (int)d->cols.size() && d->cols[col]->name ? d->cols[col]->name : "";
    ObjT_Attr *attr = compound_cell(d, row, col);
    // The row object is passed as the holder, for attributes that name no object of their own.
    d->shown = attr ? value_text(attr, compound_row(d, row)) : "";
    return d->shown.c_str();
}

int compound_convert(HuxT_Control *tbl, int row, int col, const char *text, HuxT_Value *value) {
    Compound_Dbox *d = compound_of(Hux_Ctl_Owner(tbl));
    ObjT_Attr *attr = compound_cell(d, row, col);
    if (!attr || !text) return 0;
    if (def_type_of(attr->def) == AttrC_Compound) {
        /* "Edit..." opens the nested table on the row's own value, which
        ** its OK writes and hands back as "(...)"; nothing else is typed. */
        if (!d->value) return 0;
        // Accepted as it stands, because it is the text that compound_ok puts into the cell for a
        // finished nested table.
        if (strcmp(text, "(...)") == 0) {
            Hux_Dbox_Value_String_Set(value, text);
            return 1;
        }
        // Returns 0 after opening, so the words "Edit..." are not taken as a value. The nested
        // table keeps a pointer to this row's value, so the row must not go while that table is
        // open.
        if (strcmp(text, kEditMenu[0]) == 0)
            compound_open(attr->def, &attr->value, attr, tbl, OBJC_COMPOUND_EDIT);
        return 0;
    }
    // Tests the text and leaves the value alone; compound_store reads it again and keeps it.
    if (!reads_for(attr->def, text)) {
        value_refused(text, attr->def->name ? attr->def->name : "");
        return 0;
    }
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

/* The compound belongs to no object: its rows' values are stored as they
** read, without the handlers of an object's attributes. */
int compound_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    Compound_Dbox *d = compound_of(Hux_Ctl_Owner(tbl));
    ObjT_Attr *attr = compound_cell(d, row, col);
    if (!attr || !value || !value->text) return -1;
    if (def_type_of(attr->def) == AttrC_Compound) return 1; /* written by its table */
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    // Goes into the row of the working copy. The caller's value follows when OK is pressed, and
    // Cancel drops the change.
    if (obj_value_set_from_text_symbol(attr->def, value->text, &v) != 1) return -1;
    return obj_attr_value_take(nullptr, compound_row(d, row), attr, 0, &v) == 1 ? 1 : -1;
}

/* The most rows "Set Rows" makes at once. */
constexpr int kCompoundRowsMax = 10000;

/* "Set Rows": the count field's number of rows, as the count attribute
** takes it (a number that does not read, is negative or over
** kCompoundRowsMax is refused). */
int compound_count_set(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Compound_Dbox *d = compound_of(dbox);
    // In a view-only table the button does nothing.
    if (!d || !d->value) return 1;
    std::string text = field_text(dbox, "f_count");
    ObjT_Attr *count = nullptr;
    obj_attr_obtain_by_name(d->holder.value.object, "count", &count);
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    // The range is tested last, once the text has been read into v. Both ends are accepted: 0
    // empties the table, 10000 passes and 10001 is refused.
    bool ok = count && obj_value_set_from_text_symbol(count->def, text.c_str(), &v) == 1 &&
              v.ival >= 0 && v.ival <= kCompoundRowsMax;
    // Taken out before v is reset.
    int rows = v.ival;
    obj_attr_value_reset(&v);
    if (!ok) {
        value_refused(text.c_str(), "count");
        return 1;
    }
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(dbox, "t_rows");
    // Ended before the count changes, so that no edit is left open on a row that is about to go.
    Hux_Ctl_Table_Cell_Edit_Quit(tbl);
    /* The tables of compounds in the rows go before the rows may. */
    obj_value_tblcell_compound_close(tbl);
    // Setting the count comes first, then the update brings the rows into line with it. A failure
    // of either one is reported.
    if (obj_attr_set_int(d->holder.value.object, "count", 0, rows) != 1 ||
        obj_comp_attr_update(&d->holder) != 1)
        Kel_Error_Print(2, "cavo", "Allocation failed.", "The rows are not all made.", nullptr);
    // Uses the count read back from the object and not the number asked for, so the table agrees
    // with the object after a failure too.
    Hux_Ctl_Table_Rows_Set(tbl, compound_count(d), 1);
    return 1;
}

/* OK: the working copy becomes the caller's value, then the caller's cell
** is handed it (its table's store runs, Hux_Ctl_Table_Cell_Update). */
int compound_ok(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Compound_Dbox *d = compound_of(dbox);
    if (!d) return 1;
    // The last typed cell must be accepted first; if it is refused, nothing is written and the
    // dialog stays open.
    if (Hux_Ctl_Table_Cell_Edit_Close(Hux_Dbox_Ctl_Get(dbox, "t_rows")) != 1) return 1;
    // The table and cell are copied now because the destroy below deletes d.
    HuxT_Control *tbl = d->tbl;
    int row = d->row, col = d->col;
    if (d->value) {
        // The old contents are released, then the record is copied over, which moves the
        // compound's object to the caller without duplicating it.
        obj_attr_value_reset(d->value);
        *d->value = d->holder.value;
        // The parent was the holder inside this dialog, which is about to go. It becomes the
        // attribute that owns the value, or null when there is none.
        d->value->object->parent = d->owner;
        d->value->type = AttrC_Compound;
        d->value->flags |= ObjC_Value_Own;
        // Empties the holder after the hand-over. Without this the destructor would clear the
        // parent and release the object that the caller's value now holds.
        obj_attr_value_init(&d->holder.value);
    }
    bool written = d->value != nullptr;
    Hux_Dbox_Destroy(dbox);
    // The cell is updated after the dialog has gone, from the copied table, row and column. Its
    // text is the mark that a compound cell's convert and store procedures accept.
    if (written && tbl) {
        HuxT_Value cell{0, 0, 0, nullptr};
        Hux_Dbox_Value_String_Set(&cell, "(...)");
        Hux_Ctl_Table_Cell_Update(tbl, row, col, &cell);
        Hux_Value_Clear(&cell);
    }
    return 1;
}

int compound_cancel(HuxT_Control *ctl) {
    // Also serves the Close button of a view-only table. The destructor releases the working copy.
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

/* A dialog of this file: its toolkit dialog made and watched, or false
** (the record deleted). */
bool dbox_make(Obj_Dbox *d, const char *title, int x, int y, int w, int h,
               int (*destroyed)(HuxT_Dbox *, HuxT_Dbox_Event_Record *)) {
    // Takes the corner and the size, while the toolkit's box wants two corners.
    HuxT_Bbox rect = {(short)x, (short)y, (short)(x + w), (short)(y + h)};
    d->dbox = Hux_Dbox_Create(title, &rect, 0, nullptr);
    if (!d->dbox) {
        // Frees the record for the caller, who must not touch d after a false result and just
        // returns null.
        delete d;
        return false;
    }
    // Comes before the caller adds controls, because the control and table procedures find their
    // record through the open list.
    watch(d);
    Hux_Dbox_Action_Set(d->dbox, 6, destroyed);
    return true;
}

} // namespace

/* ========================================================================
** Entry points
*/
namespace {
/* A registry's property dialog open on def goes (one per definition). */
void registry_def_close(ObjT_AD_Dbox_Registry *registry, const AttrT_Def *def) {
    // Looks at both kinds of property dialog, so opening the read-only one closes the editing one
    // on the same definition, and the other way round. With no registry nothing is closed.
    if (!registry) return;
    std::vector<Obj_Dbox *> all = open_dboxes(); /* closing changes the list */
    for (Obj_Dbox *o : all) {
        auto *p = dynamic_cast<Props_Dbox *>(o);
        auto *r = dynamic_cast<Ronly_Dbox *>(o);
        auto &now = open_dboxes();
        if (o->registry == registry && ((p && p->def == def) || (r && r->def == def)) &&
            std::find(now.begin(), now.end(), o) != now.end())
            Hux_Dbox_Destroy(o->dbox);
    }
}
} // namespace

extern "C" HuxT_Dbox *Obj_AD_Dbox_Ronly_Open_Noobj(ObjT_AD_Dbox_Registry *registry, AttrT_Def *def,
                                                   int x, int y, ObjT_AD_Dbox_Ronly_Proc ok,
                                                   void *client) {
    if (!def) return nullptr;
    registry_def_close(registry, def);
    auto *d = new (std::nothrow) Ronly_Dbox;
    if (!d) return nullptr;
    d->registry = registry;
    d->def = def;
    d->ok = ok;
    d->client = client;
    std::string title = std::string("Attribute Properties: ") + (def->name ? def->name : "");
    // On failure dbox_make has already deleted d.
    if (!dbox_make(d, title.c_str(), x, y, 380, 120, destroyed<Ronly_Dbox>)) return nullptr;
    char shown[OBJC_TEXT_SIZE] = "";
    // Shows the definition's default value as text; the field is then disabled, so it can only be
    // read.
    obj_value_present(def, obj_attr_def_default_value(def), shown);
    HuxT_Bbox lr = {10, 10, 120, 34}, fr = {130, 10, 370, 34}, okr = {290, 80, 370, 104};
    ctl_add(d->dbox, Hux_Ctl_Label_Create("Default Value:", &lr, 0, "Default Value:"));
    HuxT_Control *field = Hux_Ctl_Edit_Field_Create("f_default", &fr, 0, shown);
    ctl_add(d->dbox, field);
    if (field) Hux_Ctl_Enable_Set(field, 0);
    HuxT_Control *okc = Hux_Ctl_Button_Create("b_ok", &okr, 0, "OK", ronly_ok);
    ctl_add(d->dbox, okc);
    if (okc) Hux_Dbox_Ctl_Default_Set(d->dbox, okc);
    Hux_Dbox_Show(d->dbox);
    return d->dbox;
}

extern "C" HuxT_Dbox *Obj_AD_Dbox_Mod_Open(ObjT_AD_Dbox_Registry *registry, AttrT_Def *def,
                                           KelT_Ll_Desc *props, ObjT_Attr_Intf_Desc *desc, int,
                                           int, int x, int y, ObjT_AD_Dbox_Done_Proc update,
                                           ObjT_AD_Dbox_Done_Proc cancel, void *client) {
    // All three are needed later and are kept as pointers, so the caller must keep them until
    // update or cancel has been called.
    if (!def || !props || !desc) return nullptr;
    // If this closes an editing dialog on the same definition, that dialog's cancel procedure runs
    // inside this call, before the new dialog exists.
    registry_def_close(registry, def);
    auto *d = new (std::nothrow) Props_Dbox;
    if (!d) return nullptr;
    d->registry = registry;
    d->def = def;
    d->props = props;
    d->desc = desc;
    d->update = update;
    d->cancel = cancel;
    d->client = client;
    std::string title = std::string("Attribute Properties: ") + (desc->attr_name ? desc->attr_name : "");
    if (!dbox_make(d, title.c_str(), x, y, 380, 120, props_destroyed)) return nullptr;
    char shown[OBJC_TEXT_SIZE] = "";
    // The description's own default goes before the definition's. A longer text is cut to the size
    // of the buffer.
    if (desc->default_text) snprintf(shown, sizeof shown, "%s", desc->default_text);
    else obj_value_present(def, obj_attr_def_default_value(def), shown);
    HuxT_Bbox lr = {10, 10, 120, 34}, fr = {130, 10, 370, 34};
    ctl_add(d->dbox, Hux_Ctl_Label_Create("Default Value:", &lr, 0, "Default Value:"));
    ctl_add(d->dbox, Hux_Ctl_Edit_Field_Create("f_default", &fr, 0, shown));
    buttons_add(d->dbox, 80, props_ok, props_cancel);
    Hux_Dbox_Show(d->dbox);
    return d->dbox;
}

extern "C" HuxT_Dbox *obj_attr_intf_desc_dbox_open(KelT_Ll_Desc *defs, KelT_Ll_Desc *descs,
                                                   const KelT_Textlist *names,
                                                   ObjT_Intf_Desc_Dbox_Proc update,
                                                   ObjT_Intf_Desc_Dbox_Proc cancel, void *client,
                                                   const char *title, int) {
    if (!defs || !descs) return nullptr;
    auto *d = new (std::nothrow) Ids_Dbox;
    if (!d) return nullptr;
    d->defs = defs;
    d->descs = descs;
    d->update = update;
    d->cancel = cancel;
    d->client = client;
    // Copied into strings, so the caller's list is not needed after the open.
    for (int i = 0; i < Kel_Textlist_Count(names); i++) d->in_use.push_back(Kel_Textlist_Line_Get(names, i));
    for (int i = 0; i < defs->count; i++) {
        // A row starts with the name of the first description that covers the definition, or else
        // its own name. If "p" covers a and b, both rows show "p", so an earlier merge is kept
        // when OK groups the rows again.
        std::string own = own_name(ids_def(d, i));
        std::string shown = own;
        for (int k = 0; k < descs->count; k++) {
            auto *desc = static_cast<const ObjT_Attr_Intf_Desc *>(descs->items[k]);
            if (obj_attr_intf_desc_covers(desc, own.c_str())) {
                shown = desc->attr_name;
                break;
            }
        }
        d->names.push_back(shown);
    }
    int visible = std::min(defs->count, 12);
    // Three definitions give 10 + 20 * 4 = 90, with the buttons at 104 and a window 140 high. From
    // 12 rows on the table ends at 270 and grows no further.
    int bottom = 10 + 20 * (visible + 1);
    if (!dbox_make(d, title ? title : "", 100, 100, 380, bottom + 50, destroyed<Ids_Dbox>)) return nullptr;
    int widths[2] = {180, 180};
    HuxT_Bbox tr = {10, 10, 370, (short)bottom};
    HuxT_Control *tbl = Hux_Ctl_Table_Create("t_names", &tr, 0, 0, defs->count, 2, widths,
                                             ids_click, ids_display, ids_convert, ids_store,
                                             nullptr);
    ctl_add(d->dbox, tbl);
    buttons_add(d->dbox, bottom + 14, ids_ok, ids_cancel);
    Hux_Dbox_Show(d->dbox);
    return d->dbox;
}

extern "C" HuxT_Dbox *obj_attr_intf_doc_dbox_open(const char *doc_file, const char *tooltip,
                                                  ObjT_Intf_Doc_Update_Proc update,
                                                  ObjT_Intf_Doc_Cancel_Proc cancel, void *client,
                                                  const char *title, int) {
    auto *d = new (std::nothrow) Doc_Dbox;
    if (!d) return nullptr;
    d->update = update;
    d->cancel = cancel;
    d->client = client;
    // This dialog has neither an object nor a registry: watch puts it in the open list, but sets
    // no watch on any object.
    if (!dbox_make(d, title ? title : "", 100, 100, 380, 120, destroyed<Doc_Dbox>)) return nullptr;
    HuxT_Bbox l1 = {10, 10, 120, 34}, f1 = {130, 10, 370, 34};
    HuxT_Bbox l2 = {10, 44, 120, 68}, f2 = {130, 44, 370, 68};
    ctl_add(d->dbox, Hux_Ctl_Label_Create("Documentation:", &l1, 0, "Documentation:"));
    ctl_add(d->dbox, Hux_Ctl_Edit_Field_Create("f_doc_file", &f1, 0, doc_file ? doc_file : ""));
    ctl_add(d->dbox, Hux_Ctl_Label_Create("Tooltip:", &l2, 0, "Tooltip:"));
    ctl_add(d->dbox, Hux_Ctl_Edit_Field_Create("f_tooltip", &f2, 0, tooltip ? tooltip : ""));
    buttons_add(d->dbox, 84, doc_ok, doc_cancel);
    Hux_Dbox_Show(d->dbox);
    return d->dbox;
}

namespace {
// One procedure for the whole program, with the client pointer that goes with it; the two are set
// together.
ObjT_Tblcell_Text_Proc g_text_proc = nullptr;
void *g_text_client = nullptr;
} // namespace

extern "C" void obj_value_tblcell_text_proc_reg(ObjT_Tblcell_Text_Proc proc, void *client) {
    // Replaces the earlier pair. A null procedure takes the registration away.
    g_text_proc = proc;
    g_text_client = client;
}

extern "C" ObjT_Tblcell_Text_Proc obj_value_tblcell_text_proc_get(void **client) {
    // The client pointer is optional: a caller who wants just the procedure passes null.
    if (client) *client = g_text_client;
    return g_text_proc;
}

extern "C" int obj_value_tblcell_input_open(int, int, const AttrT_Def *def, const ObjT_Attr_Value *,
                                            HuxT_Control *tbl, int, int, int) {
    static const char *const edit[] = {"Edit..."};
    // Chooses how the cell is edited: a menu for a compound or for an attribute with symbols.
    // Otherwise the cell is left as it is, to be typed into. The result is 1 in each case.
    if (def_type_of(def) == AttrC_Compound)
        Hux_Ctl_Table_Cell_Menu_Edit(tbl, edit, 1); /* its rows are edited in their table */
    else if (def && def->props && def->props->symbol_count > 0 && def->props->symbols)
        Hux_Ctl_Table_Cell_Menu_Edit(tbl, def->props->symbols, def->props->symbol_count);
    return 1;
}

extern "C" int obj_adef_value_tblcell_input_test(const char *text, const AttrT_Def *def,
                                                 HuxT_Control *, int, int, int) {
    // A missing definition or text is refused with the same message as a text that does not read.
    if (def && text && reads_for(def, text)) return 1;
    value_refused(text ? text : "", def && def->name ? def->name : "");
    return 0;
}

extern "C" void obj_value_tblcell_compound_close(HuxT_Control *tbl) {
    std::vector<Obj_Dbox *> all = open_dboxes(); /* closing changes the list */
    for (Obj_Dbox *o : all) {
        /* A table closed with one before it (the tables of its rows'
        ** compounds) is gone: only those still open are looked at. */
        auto &now = open_dboxes();
        if (std::find(now.begin(), now.end(), o) == now.end()) continue;
        auto *c = dynamic_cast<Compound_Dbox *>(o);
        // A null tbl closes the compound tables of every table.
        if (c && (c->tbl == tbl || !tbl)) Hux_Dbox_Destroy(c->dbox);
    }
}

extern "C" HuxT_Dbox *obj_value_tblcell_open_compound(int, int, const AttrT_Def *def,
                                                      ObjT_Attr_Value *value, HuxT_Control *tbl,
                                                      int mode) {
    // No owner: the value is not known to belong to an attribute, so the compound's parent will be
    // null after OK.
    return compound_open(def, value, nullptr, tbl, mode);
}

namespace {

/* The table of the compound value of def (the value of owner, when it is
** an attribute's), opened from the cell of tbl. */
HuxT_Dbox *compound_open(const AttrT_Def *def, ObjT_Attr_Value *value, ObjT_Attr *owner,
                         HuxT_Control *tbl, int mode) {
    if (!def || !value) return nullptr;
    ObjT_Attr_Value work;
    // The table works on a copy bound to the definition. If the value cannot be copied or bound,
    // the reason is shown and the caller's value is untouched.
    obj_attr_value_init(&work);
    char why[OBJC_TEXT_SIZE] = "";
    if (obj_attr_value_copy(&work, value) < 0 || obj_value_compound_bind(def, &work, why) != 1) {
        obj_attr_value_reset(&work);
        std::string line = std::string("The value of attribute (") + (def->name ? def->name : "") +
                           ") cannot be shown.";
        Hux_Msg(2, line.c_str(), *why ? why : nullptr, nullptr);
        return nullptr;
    }
    // Comes after the copy has succeeded, so a value that cannot be shown leaves the table already
    // open in place.
    if (tbl) obj_value_tblcell_compound_close(tbl); /* one table per cell's table */
    auto *d = new (std::nothrow) Compound_Dbox;
    if (!d) {
        obj_attr_value_reset(&work);
        return nullptr;
    }
    // Null makes the table view only; the click, convert, count and OK procedures all test this
    // pointer.
    d->value = mode == OBJC_COMPOUND_VIEW ? nullptr : value;
    d->owner = owner;
    d->holder.def = const_cast<AttrT_Def *>(def);
    // The holder takes over the working copy, so work is not reset after this point; the
    // destructor does it through the holder.
    d->holder.value = work;
    // Points into the record itself, so the record must stay at its address while the compound is
    // in it.
    d->holder.value.object->parent = &d->holder;
    d->tbl = tbl;
    // Remembers the selected cell as the one that compound_ok will update.
    if (tbl) Hux_Ctl_Table_Selection_Get(tbl, &d->row, &d->col);
    ObjT_Attr *list = nullptr;
    // The columns come from the definitions of the "list" attribute. Nested compounds are kept, as
    // they open tables of their own; actions, user attributes, row lists and definitions that are
    // not built are left out.
    if (obj_attr_obtain_by_name(d->holder.value.object, "list", &list) == 1 && list->def->comp_defs)
        for (int i = 0; i < list->def->comp_count; i++)
            if (int t = def_type_of(&list->def->comp_defs[i]);
                t >= 0 && t != AttrC_Action && t != AttrC_Extended && t != AttrC_Row_List)
                d->cols.push_back(&list->def->comp_defs[i]);
    // At least one column, since a compound may have none to show. Two columns need 20 + 240 = 260
    // and get the minimum width of 380; four get 500.
    int ncols = std::max<int>(1, (int)d->cols.size());
    int width = std::max(380, 20 + 120 * ncols);
    int rows = compound_count(d);
    // Three rows give 44 + 20 * 4 = 124 and a window 174 high. The table stops growing at 12 rows,
    // where it ends at 304.
    int bottom = 44 + 20 * (std::min(rows, 12) + 1);
    std::string title = std::string(def->name ? def->name : "") + " Table";
    if (!dbox_make(d, title.c_str(), 120, 120, width, bottom + 50, destroyed<Compound_Dbox>)) return nullptr;
    // Ties this dialog to the one that holds the cell. For a nested table, value points into that
    // dialog's working copy.
    if (tbl && Hux_Ctl_Owner(tbl)) Hux_Dbox_Depend_Register(d->dbox, Hux_Ctl_Owner(tbl));
    HuxT_Bbox lr = {10, 10, 70, 34}, fr = {80, 10, 160, 34}, br = {170, 10, 270, 34};
    ctl_add(d->dbox, Hux_Ctl_Label_Create("Rows:", &lr, 0, "Rows:"));
    HuxT_Control *field = Hux_Ctl_Edit_Field_Create("f_count", &fr, 0, std::to_string(rows).c_str());
    ctl_add(d->dbox, field);
    HuxT_Control *set = Hux_Ctl_Button_Create("b_count", &br, 0, "Set Rows", compound_count_set);
    ctl_add(d->dbox, set);
    std::vector<int> widths((size_t)ncols, 120);
    HuxT_Bbox tr = {10, 44, (short)(width - 10), (short)bottom};
    ctl_add(d->dbox, Hux_Ctl_Table_Create("t_rows", &tr, 0, 0, rows, ncols, widths.data(), compound_click,
                                          compound_display, compound_convert, compound_store, nullptr));
    // A table that can be edited gets OK and Cancel. A view-only one has its count field and "Set
    // Rows" disabled and gets a single Close button.
    if (d->value) {
        buttons_add(d->dbox, bottom + 14, compound_ok, compound_cancel);
    } else {
        if (field) Hux_Ctl_Enable_Set(field, 0);
        if (set) Hux_Ctl_Enable_Set(set, 0);
        HuxT_Bbox cr = {290, (short)(bottom + 14), 370, (short)(bottom + 38)};
        HuxT_Control *close = Hux_Ctl_Button_Create("b_close", &cr, 0, "Close", compound_cancel);
        ctl_add(d->dbox, close);
        if (close) Hux_Dbox_Ctl_Default_Set(d->dbox, close);
    }
    Hux_Dbox_Show(d->dbox);
    return d->dbox;
}

} // namespace
