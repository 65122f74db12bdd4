/*
** The attribute dialog: a table of an object's attributes whose value
** cells store what is typed through the object library, in its plain and
** frozen forms, with the group of objects an edit may also go to.
*/
#include <algorithm>
#include <new>

#include "cavo_internal.h"

using namespace cavo;

namespace {

// Caps the height, not the rows: attr_open sizes the window for at most this many, and the table
// still holds the full count.
const int kMaxVisibleRows = 20;
const int kRowHeight = 20;
const int kWidth = 420;

/* One row of the table: an attribute found by name in the dialog's object
** (through compound rows), or one of the object's external-tool actions. */
struct Row {
    // The full path from the dialog's object, such as "c [0].x". row_attr looks the attribute up
    // by this text at each use, so no attribute pointer is kept between calls. For an
    // external-tool action the text is just shown, and ruv finds the action.
    std::string name;
    int ruv = -1; /* index among the object's actions, or -1 */
};

struct Attr_Dbox : Obj_Dbox {
    // Kept as the caller gave them. Here just OBJC_DBOX_ATTR_ADVANCED is tested, by rows_add.
    int options = 0;
    // The dialog's own copy of the names that stay editable. An empty list still means frozen,
    // while null means that names are not checked.
    KelT_Textlist *editable = nullptr; /* null unless frozen */
    ObjT_Dbox_Group_Data_Proc group_proc = nullptr;
    void *group_data = nullptr;
    ObjT_Dbox_Close_Proc close_proc = nullptr;
    void *close_data = nullptr;
    std::vector<Row> rows;
    // Must outlive the call, since table_display returns a pointer into it; the next display call
    // overwrites it.
    std::string shown; /* the text the display procedure hands out */
    ~Attr_Dbox() override { Kel_Textlist_Destroy(editable); }
};

// Null for a toolkit dialog that is not open here, and also for one of this library's other
// dialogs, which the cast rejects. The entry points below depend on that to ignore a wrong handle.
Attr_Dbox *attr_dbox_of(HuxT_Dbox *dbox) { return dynamic_cast<Attr_Dbox *>(dbox_of(dbox)); }

Attr_Dbox *table_owner(HuxT_Control *tbl) { return attr_dbox_of(Hux_Ctl_Owner(tbl)); }

/* ------------------------------------------------------------------------
** Rows
*/
void rows_add(Attr_Dbox *d, ObjT_Object *obj, const std::string &prefix) {
    for (int i = 0; i < obj->count; i++) {
        ObjT_Attr *attr = obj->attrs[i];
        std::string name = prefix + attr->def->name;
        int type = attr_type(attr);
        // The user attributes take the place of the attribute that carries them: one row for each,
        // or none at all when there are none.
        if (type == AttrC_Extended) {
            for (int n = 0; n < obj_ext_attr_count(obj); n++)
                d->rows.push_back({prefix + obj_ext_attr_nth(obj, n)->def->name});
        } else if (type == AttrC_Compound && (d->options & OBJC_DBOX_ATTR_ADVANCED)) {
            // A compound "c" with two rows of one attribute "x" gives "c.count", "c [0].x" and "c
            // [1].x". Without the advanced option it gives the single row "c", which shows a fixed
            // text and cannot be edited.
            d->rows.push_back({name + ".count"});
            // The rows end at the first null. The prefix passed down ends in a dot, so compounds
            // inside rows lengthen the path. row_editable searches for the " [" written here, so
            // the two must change together.
            for (int r = 0; ObjT_Object *row = obj_comp_attr_row_get(attr, r); r++)
                rows_add(d, row, name + " [" + std::to_string(r) + "].");
        } else {
            d->rows.push_back({name});
        }
    }
}

// Starts afresh each time, so a reference into rows does not survive this call. Without an object
// the table is left empty.
void rows_build(Attr_Dbox *d) {
    d->rows.clear();
    if (!d->obj) return;
    rows_add(d, d->obj, "");
    // The external-tool actions follow the attributes and carry their index, so that row_attr
    // fetches them by position and not by name.
    for (int n = 0; n < obj_ruv_action_count(d->obj); n++)
        d->rows.push_back({obj_ruv_action_nth(d->obj, n)->def->name, n});
}

// Finds the attribute behind a row. Null covers a missing dialog or object, the header row (-1), a
// row past the end and a name that no longer resolves, so callers test just the result.
ObjT_Attr *row_attr(Attr_Dbox *d, int row) {
    if (!d || !d->obj || row < 0 || row >= (int)d->rows.size()) return nullptr;
    const Row &r = d->rows[row];
    if (r.ruv >= 0) return obj_ruv_action_nth(d->obj, r.ruv);
    ObjT_Attr *attr = nullptr;
    return obj_attr_obtain_by_name(d->obj, r.name.c_str(), &attr) == 1 ? attr : nullptr;
}

/* Whether the user may change the row: not frozen, and a value or an
** action (compound attributes are edited row by row). */
bool row_editable(Attr_Dbox *d, int row, ObjT_Attr *attr) {
    // The caller must have a non-null result from row_attr first, as rows is indexed below without
    // a check. Actions pass here as editable, because a click on one runs it.
    int type = attr_type(attr);
    if (type == AttrC_Compound || type == AttrC_Row_List || type == AttrC_Extended) return false;
    if (!d->editable) return true;
    const std::string &name = d->rows[row].name;
    if (!obj_attr_name_is_frozen(name.c_str(), d->editable)) return true;
    // A frozen name is tried once more by its outermost compound: with "c" in the list, "c [0].d
    // [1].x" is cut at the first " [" to "c" and may be edited. A name such as "c.count" has no "
    // [" and rests on the first test alone.
    size_t at = name.find(" [");
    return at != std::string::npos &&
           !obj_attr_name_is_frozen(name.substr(0, at).c_str(), d->editable);
}

HuxT_Control *table_of(Attr_Dbox *d) { return Hux_Dbox_Ctl_Get(d->dbox, "t_attrs"); }

void rows_refresh(Attr_Dbox *d) {
    // The rows are rebuilt before the table is told their number, because table_display reads them
    // while the cells are redrawn.
    rows_build(d);
    if (HuxT_Control *tbl = table_of(d)) {
        Hux_Ctl_Table_Rows_Set(tbl, (int)d->rows.size(), 1);
        Hux_Ctl_Table_Cell_Refresh_All(tbl);
    }
}

/* The same text into the attribute of that name of every other object of
** the group, when the group check box is on. */
void group_apply(Attr_Dbox *d, const std::string &name, const char *text) {
    HuxT_Control *check = Hux_Dbox_Ctl_Get(d->dbox, "c_group");
    // Nothing is sent unless a group procedure is registered and the box is checked.
    if (!d->group_proc || !check || !Hux_Ctl_Data_Get(check)) return;
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (!list) return;
    d->group_proc(d->group_data, list);
    for (int i = 0; i < Kel_Ll_Count(list); i++) {
        auto *other = static_cast<ObjT_Object *>(Kel_Ll_Position_N(list, i));
        ObjT_Attr *attr = nullptr;
        // The dialog's own object already has the value from table_convert. Objects without an
        // attribute of this name, or where it is an action, are passed over silently.
        if (!other || other == d->obj || obj_attr_obtain_by_name(other, name.c_str(), &attr) != 1 ||
            attr_type(attr) == AttrC_Action)
            continue;
        // The result is not looked at: value_store reports a refusal itself, and the remaining
        // objects still get the text.
        value_store(other, attr, text);
    }
    Kel_Ll_Destroy(list);
}

/* ------------------------------------------------------------------------
** Table procedures
*/
int table_click(HuxT_Control *tbl, int row, int col) {
    Attr_Dbox *d = table_owner(tbl);
    ObjT_Attr *attr = row_attr(d, row);
    // The order of the tests matters: a non-null attr proves that d and row are good, which
    // row_editable needs.
    if (!attr || col != 1 || !row_editable(d, row, attr)) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 1;
    }
    if (attr_type(attr) != AttrC_Action) return 1;
    Hux_Ctl_Table_Cell_Read_Only(tbl); /* an action has no text */
    // If the action destroys the object, watch_destroy closes this dialog and d is deleted, so d
    // must not be used after the action. An action among the attributes is set by its row name,
    // with the same options as value_store.
    if (d->rows[row].ruv >= 0) obj_ruv_action_run(d->obj, attr);
    else
        obj_attr_set(nullptr, d->obj, d->rows[row].name.c_str(),
                     ObjC_Set_Test | ObjC_Set_Insert | ObjC_Set_Local);
    return 1;
}

const char *table_display(HuxT_Control *tbl, int row, int col) {
    Attr_Dbox *d = table_owner(tbl);
    if (!d) return "";
    // A negative row asks for the column heading.
    if (row < 0) return col == 0 ? "Attribute" : "Value";
    ObjT_Attr *attr = row_attr(d, row);
    // A row whose attribute can no longer be found shows blank in both columns.
    if (!attr) d->shown.clear();
    else d->shown = col == 0 ? d->rows[row].name : value_text(attr, d->obj);
    return d->shown.c_str();
}

/* Stores the typed text: 1 when stored (the table keeps the text as the
** cell's value), 0 when refused (the edit stays open). */
int table_convert(HuxT_Control *tbl, int row, int col, const char *text, HuxT_Value *value) {
    Attr_Dbox *d = table_owner(tbl);
    ObjT_Attr *attr = row_attr(d, row);
    // Repeats the checks of table_click and also refuses actions, which have no text to store.
    if (!attr || col != 1 || !row_editable(d, row, attr) || attr_type(attr) == AttrC_Action)
        return 0;
    std::string name = d->rows[row].name; /* the store may rebuild the rows */
    if (!value_store(d->obj, attr, text)) return 0;
    Hux_Dbox_Value_String_Set(value, text);
    if (d->obj) group_apply(d, name, text);
    // Storing a compound's count can add or remove rows, so the whole table is rebuilt and not
    // just this cell.
    if (d->obj) rows_refresh(d);
    return 1;
}

/* ------------------------------------------------------------------------
** Controls and lifecycle
*/
int close_pressed(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int attr_dbox_destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Attr_Dbox *d = attr_dbox_of(dbox);
    if (!d) return 1;
    // The record leaves the open list while it is still whole. The close procedure and its data
    // are copied before the delete and called last, when the dialog can no longer be found by the
    // registry functions.
    unwatch(d);
    ObjT_Dbox_Close_Proc proc = d->close_proc;
    void *data = d->close_data;
    delete d;
    if (proc) proc(data);
    return 1;
}

void ctl_add(HuxT_Dbox *dbox, HuxT_Control *ctl) {
    // A control that could not be made or added is left out and the dialog opens without it, so
    // later lookups by name must allow for null.
    if (ctl && Hux_Dbox_Ctl_Add(dbox, ctl) != 1)
        Kel_Error_Print(2, "cavo", "Could not add the control", Hux_Ctl_Name_Get(ctl), nullptr);
}

HuxT_Dbox *attr_open(ObjT_Object *obj, HuxT_Point *point, const char *title,
                     ObjT_AD_Dbox_Registry *registry, int options, const KelT_Textlist *editable,
                     bool frozen) {
    if (!obj) return nullptr;
    // Within a registry an object has one attribute dialog: opening it again closes the earlier
    // one, whose close procedure then runs. With no registry nothing is closed, and several may be
    // open on one object.
    if (registry) {
        // A copy, because each destroy takes an entry out of the open list.
        std::vector<Obj_Dbox *> all = open_dboxes();
        for (Obj_Dbox *o : all) {
            auto *a = dynamic_cast<Attr_Dbox *>(o);
            auto &now = open_dboxes();
            if (a && a->registry == registry && a->obj == obj &&
                std::find(now.begin(), now.end(), o) != now.end())
                Hux_Dbox_Destroy(a->dbox);
        }
    }
    auto *d = new (std::nothrow) Attr_Dbox;
    if (!d) return nullptr;
    d->obj = obj;
    d->registry = registry;
    d->options = options;
    // The flag is separate from the list so that a null list can still freeze: it becomes an empty
    // list here, where a null d->editable would leave every value open to edits.
    if (frozen) {
        d->editable = Kel_Textlist_Create();
        if (!d->editable) {
            delete d;
            return nullptr;
        }
        for (int i = 0; editable && i < Kel_Textlist_Count(editable); i++)
            Kel_Textlist_Append(d->editable, Kel_Textlist_Line_Get(editable, i));
    }
    rows_build(d);
    int visible = std::min((int)d->rows.size(), kMaxVisibleRows);
    int x = point ? point->x : 0, y = point ? point->y : 0;
    // The added one is the heading row. Five rows give 10 + 20 * 6 = 130 and a window 200 high,
    // with the check box at 140 to 160 and the button at 170 to 194. With 25 rows, 20 count and
    // the table ends at 430.
    int table_bottom = 10 + kRowHeight * (visible + 1);
    HuxT_Bbox rect = {(short)x, (short)y, (short)(x + kWidth), (short)(y + table_bottom + 70)};
    d->dbox = Hux_Dbox_Create(title ? title : "", &rect, 0, nullptr);
    // The record is not yet in the open list, so a plain delete is enough here.
    if (!d->dbox) {
        delete d;
        return nullptr;
    }
    // Must come before the table is made: the table procedures find their record through the open
    // list, and without an entry table_display gives empty text. From here on the destroy
    // procedure frees the record.
    watch(d);
    Hux_Dbox_Action_Set(d->dbox, 6, attr_dbox_destroyed);
    // The two columns add up to 180 + 220 = 400, the width of the table.
    int widths[2] = {180, kWidth - 200};
    HuxT_Bbox trect = {10, 10, kWidth - 10, (short)table_bottom};
    HuxT_Control *tbl =
        Hux_Ctl_Table_Create("t_attrs", &trect, 0, 0, (int)d->rows.size(), 2, widths, table_click,
                             table_display, table_convert, nullptr, nullptr);
    if (tbl) Hux_Ctl_Table_Rows_Vis_Set(tbl, visible);
    ctl_add(d->dbox, tbl);
    HuxT_Bbox crect = {10, (short)(table_bottom + 10), kWidth - 10, (short)(table_bottom + 30)};
    HuxT_Control *group =
        Hux_Ctl_Checkbox_Create("c_group", &crect, 0, "Apply Changes to Selected Objects", 0);
    // Disabled until Obj_Dbox_Attr_Group_Data_Register supplies a procedure.
    if (group) Hux_Ctl_Enable_Set(group, 0);
    ctl_add(d->dbox, group);
    HuxT_Bbox brect = {kWidth - 90, (short)(table_bottom + 40), kWidth - 10,
                       (short)(table_bottom + 64)};
    HuxT_Control *close = Hux_Ctl_Button_Create("b_close", &brect, 0, "Close", close_pressed);
    ctl_add(d->dbox, close);
    if (close) Hux_Dbox_Ctl_Default_Set(d->dbox, close);
    Hux_Dbox_Show(d->dbox);
    return d->dbox;
}

} // namespace

/* ========================================================================
** Entry points
*/
extern "C" HuxT_Dbox *Obj_Dbox_Attr_Open(ObjT_Object *obj, HuxT_Point *point, const char *title,
                                         ObjT_AD_Dbox_Registry *registry, int options) {
    return attr_open(obj, point, title, registry, options, nullptr, false);
}

extern "C" HuxT_Dbox *Obj_Dbox_Attr_Open_Frozen(ObjT_Object *obj, HuxT_Point *point,
                                                const char *title, ObjT_AD_Dbox_Registry *registry,
                                                int options, const KelT_Textlist *editable) {
    return attr_open(obj, point, title, registry, options, editable, true);
}

extern "C" void Obj_Dbox_Attr_Group_Data_Register(HuxT_Dbox *dbox, ObjT_Dbox_Group_Data_Proc proc,
                                                  void *data) {
    Attr_Dbox *d = attr_dbox_of(dbox);
    if (!d) return;
    d->group_proc = proc;
    d->group_data = data;
    // A null procedure disables the box again, and group_apply then does nothing even if the box
    // is still checked.
    if (HuxT_Control *check = Hux_Dbox_Ctl_Get(dbox, "c_group"))
        Hux_Ctl_Enable_Set(check, proc != nullptr);
}

extern "C" void Obj_Dbox_Attr_Close_Proc_Register(HuxT_Dbox *dbox, ObjT_Dbox_Close_Proc proc,
                                                  void *data) {
    Attr_Dbox *d = attr_dbox_of(dbox);
    if (!d) return;
    // Replaces an earlier procedure. It runs from attr_dbox_destroyed, so it also answers a close
    // caused by the object's destruction.
    d->close_proc = proc;
    d->close_data = data;
}

extern "C" void Obj_Dbox_Attr_Sync(HuxT_Dbox *dbox, const char *) {
    Attr_Dbox *d = attr_dbox_of(dbox);
    // The text argument plays no part: the full table is rebuilt from the object as it is now.
    if (d && d->obj) rows_refresh(d);
}

extern "C" ObjT_Object *Obj_Dbox_Attr_Copy_Object_Get(HuxT_Dbox *dbox) {
    Attr_Dbox *d = attr_dbox_of(dbox);
    // The same object that Obj_Dbox_Attr_Object_Get returns, since edits go straight into the
    // object and no copy is made.
    return d ? d->obj : nullptr;
}

extern "C" ObjT_Object *Obj_Dbox_Attr_Object_Get(HuxT_Dbox *dbox) {
    Attr_Dbox *d = attr_dbox_of(dbox);
    return d ? d->obj : nullptr;
}

extern "C" int Obj_Dbox_Attr_Options_Get(HuxT_Dbox *dbox) {
    Attr_Dbox *d = attr_dbox_of(dbox);
    // -1 marks a handle that is not an attribute dialog, because 0 is a valid set of options.
    return d ? d->options : -1;
}

extern "C" int Obj_Dbox_Attr_Frozen_Get(HuxT_Dbox *dbox) {
    Attr_Dbox *d = attr_dbox_of(dbox);
    return d && d->editable ? 1 : 0;
}

namespace {
std::vector<Obj_Dbox *> registry_dboxes(const ObjT_AD_Dbox_Registry *registry) {
    std::vector<Obj_Dbox *> out;
    // Holds every kind of dialog opened in the registry, not just attribute tables, in opening
    // order. A null registry matches none, although dialogs opened without one hold null too.
    for (Obj_Dbox *o : open_dboxes())
        if (registry && o->registry == registry) out.push_back(o);
    return out;
}
} // namespace

extern "C" int Obj_AD_Dbox_Registry_Count(const ObjT_AD_Dbox_Registry *registry) {
    return (int)registry_dboxes(registry).size();
}

extern "C" HuxT_Dbox *Obj_AD_Dbox_Registry_Nth(const ObjT_AD_Dbox_Registry *registry, int n) {
    std::vector<Obj_Dbox *> all = registry_dboxes(registry);
    // n counts from 0 in opening order, so closing a dialog moves the later ones down by one.
    return n >= 0 && n < (int)all.size() ? all[n]->dbox : nullptr;
}

extern "C" void Obj_AD_Dbox_Registry_Close(ObjT_AD_Dbox_Registry *registry) {
    // Runs over a list made before the first destroy. An entry is compared as a pointer, and read
    // only once it is found still open.
    for (Obj_Dbox *a : registry_dboxes(registry)) {
        auto &now = open_dboxes(); /* a destroy may have closed it already */
        if (std::find(now.begin(), now.end(), a) != now.end()) Hux_Dbox_Destroy(a->dbox);
    }
}
