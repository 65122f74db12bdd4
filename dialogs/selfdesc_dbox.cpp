/*
** The self-description dialog: a requirements table and an assignments
** table over a working copy of a SelfdescT_Base, an optional priority
** field and Inherit box, and the one-of and range dialogs that edit a
** requirement's structured value.
*/
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "selfdesc_dbox_int.h"

/* ------------------------------------------------------------------------
** Records
*/

namespace {

// Lets the user edit requirements and assignments on a working copy, which reaches the caller
// through accept_proc when OK is pressed and is freed with the dialog. The table library drives
// each cell through edit, display, convert and store procedures, thin wrappers over templates that
// Sd_Kind specialises per record type. Edit parks a SelfdescT_Row_Edit in the table's data, and
// store applies the value and releases it. Range and one-of values open separate dialogs that
// point straight into a requirement, so a shared registry of open value dialogs lets them be cut
// loose before that requirement or its table is destroyed.
struct SelfdescT_Edit_State {
    SelfdescT_Accept_Proc accept_proc;
    // Handed back unchanged to both create_proc and accept_proc.
    void *accept_state;
    SelfdescT_Create_Proc create_proc;
    // Owned by this record: the cell procedures, Delete and Inherit change this base, and it is
    // destroyed with the state.
    SelfdescT_Base *working;
    KelT_Textlist *comparators; /* "Equals", "One-of", "Range", "Contains" */
    KelT_Textlist *types;       /* "Constant", "Characteristic" */
    int view_only;
    int offer_inherit;
    // Starts from the options, follows the Inherit box and is passed to accept_proc.
    int inherited;
    int priority_field;
    const char *const *inherit_source; /* the caller's name, read at check time */
    HuxT_Dbox *dbox;
    HuxT_Control *req_table;
    HuxT_Control *assgn_table;
};

/* The pending edit of a table row, kept as the table's data between the
** cell edit and the store. */
struct SelfdescT_Row_Edit {
    int exists;   /* 1: the record is in its list; 0: a new record of ours */
    void *record; /* SelfdescT_Req or SelfdescT_Assgn */
};

/* State of a one-of or range dialog. */
struct SelfdescT_Value_State {
    HuxT_Control *table; /* null once the table's dialog is gone */
    int row;
    int column;
    // Address of the requirement's own value field, not of a copy, so it dangles once the
    // requirement is destroyed unless it is cleared first.
    char **value; /* null once the requirement is gone */
    HuxT_Control *frame;
    HuxT_Dbox *dbox;
    int is_range;
};

// The order matters: these names fill the comparator list in sequence, and a chosen name's
// position is stored as the requirement's comparator. "Range" is at position 2, for instance, and
// sd_edit compares that stored number with SelfdescC_Range, so the order must match the constants.
const char *const SelfdescI_Comparator_Options_Str[] = {"Equals", "One-of", "Range", "Contains"};
// As with the comparators, the position in this list is what an assignment stores as its type:
// "Constant" gives 0 and "Characteristic" gives 1.
const char *const SelfdescI_Type_Options_Str[] = {"Constant", "Characteristic"};

const char *nz(const char *s) { return s ? s : ""; }

KelT_Catmem_Desc *selfdesc_edit_state_cat() {
    // The function-local static registers the category once, on the first call, and later calls
    // reuse the same descriptor.
    static KelT_Catmem_Desc *cat =
        Kel_Catmem_Register("node selfdescription edit state", sizeof(SelfdescT_Edit_State));
    return cat;
}

// Finds the state through the dialog that owns the control. The result is null once the destroy
// procedure has detached the state, which is why the callbacks test it.
SelfdescT_Edit_State *selfdesc_state(HuxT_Control *ctl) {
    return static_cast<SelfdescT_Edit_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

/* Value dialogs not yet closed; they are cut loose from a requirement or a
** table that goes away while they are open. */
std::vector<SelfdescT_Value_State *> &selfdesc_value_states() {
    // Holds plain pointers that it does not own: selfdesc_value_open adds an entry and
    // selfdesc_value_destroy_hndl removes it before freeing the record.
    static std::vector<SelfdescT_Value_State *> states;
    return states;
}

// Called when the table goes away or its records are replaced. The value dialogs stay open, but
// with both pointers null their OK no longer writes anything.
void selfdesc_value_orphan_table(HuxT_Control *tbl) {
    for (SelfdescT_Value_State *vs : selfdesc_value_states())
        if (vs->table == tbl) {
            vs->table = nullptr;
            vs->value = nullptr;
        }
}

// Must run before the requirement is destroyed. The address of its value field identifies it, so
// dialogs on other requirements keep working.
void selfdesc_value_orphan_req(SelfdescT_Req *req) {
    for (SelfdescT_Value_State *vs : selfdesc_value_states())
        if (vs->value == &req->value) vs->value = nullptr;
}

/* ------------------------------------------------------------------------
** The two tables: one generic body, specialised by record kind
*/

template <typename T> struct Sd_Kind;

// Supplies what the generic sd_ functions need to know about requirements: their list, name list,
// indexed field, create and destroy calls, table and column titles. A change made in an sd_
// template therefore affects both tables.
template <> struct Sd_Kind<SelfdescT_Req> {
    static constexpr bool is_req = true;
    static KelT_Ll_Desc *list(SelfdescT_Edit_State *st) { return st->working->reqs; }
    static KelT_Textlist *names(SelfdescT_Edit_State *st) { return st->comparators; }
    // Returns a reference because sd_store assigns through it while sd_display reads it.
    static int &index(SelfdescT_Req *r) { return r->comparator; }
    static SelfdescT_Req *create() { return selfdesc_base_req_create(); }
    static void destroy(SelfdescT_Req *r) { selfdesc_base_req_destroy(r); }
    static HuxT_Control *table(SelfdescT_Edit_State *st) { return st->req_table; }
    static constexpr const char *titles[3] = {"Characteristic", "Comparator", "Value"};
};

// The assignment side of the same interface; is_req being false also compiles the value dialog
// branch out of sd_edit.
template <> struct Sd_Kind<SelfdescT_Assgn> {
    static constexpr bool is_req = false;
    static KelT_Ll_Desc *list(SelfdescT_Edit_State *st) { return st->working->assgns; }
    static KelT_Textlist *names(SelfdescT_Edit_State *st) { return st->types; }
    static int &index(SelfdescT_Assgn *a) { return a->type; }
    static SelfdescT_Assgn *create() { return selfdesc_base_assgn_create(); }
    static void destroy(SelfdescT_Assgn *a) { selfdesc_base_assgn_destroy(a); }
    static HuxT_Control *table(SelfdescT_Edit_State *st) { return st->assgn_table; }
    static constexpr const char *titles[3] = {"Attribute", "Type", "Value"};
};

/* Releases the pending edit of a table (and its record when it is new). */
template <typename T> void sd_pending_release(HuxT_Control *tbl) {
    auto *pending = static_cast<SelfdescT_Row_Edit *>(Hux_Ctl_Data_Get(tbl));
    if (!pending) return;
    // The table lets go of the pending edit before it is freed, so a second call finds null and
    // does nothing.
    Hux_Ctl_Data_Set(tbl, nullptr);
    // A record that is already in its list belongs to the working copy and must survive; one that
    // was never appended has no other owner and would leak here.
    if (!pending->exists) Sd_Kind<T>::destroy(static_cast<T *>(pending->record));
    Kel_Free_Memory(pending);
}

// Works on both tables without testing the pointers, so it is meant for a dialog whose tables have
// been created; the destroy procedure tests each table itself.
void sd_pendings_release(SelfdescT_Edit_State *st) {
    sd_pending_release<SelfdescT_Req>(st->req_table);
    sd_pending_release<SelfdescT_Assgn>(st->assgn_table);
}

/* A table has the list size plus one rows, but at least 3. */
int selfdesc_dbox_selfdesc_editdbox_tablerows_num(KelT_Ll_Desc *list) {
    // The extra row is the blank one in which a new record is typed. An empty or null list gives 3
    // rows, 2 records also give 3, and 3 records give 4.
    return std::max(3, (list ? list->count : 0) + 1);
}

// Has to follow each change of the list's length, so that the blank row for the next new record
// stays available. The visible part remains 3 rows high however many rows there are.
template <typename T> void sd_table_resize(SelfdescT_Edit_State *st) {
    HuxT_Control *tbl = Sd_Kind<T>::table(st);
    Hux_Ctl_Table_Rows_Set(tbl, selfdesc_dbox_selfdesc_editdbox_tablerows_num(Sd_Kind<T>::list(st)),
                           1);
    Hux_Ctl_Table_Rows_Vis_Set(tbl, 3);
}

void selfdesc_requirements_table_resize(SelfdescT_Edit_State *st) {
    sd_table_resize<SelfdescT_Req>(st);
}
void selfdesc_assignments_table_resize(SelfdescT_Edit_State *st) {
    sd_table_resize<SelfdescT_Assgn>(st);
}

// The button is looked up by name and exists only in an editable dialog; sd_edit returns early for
// a view-only one before it gets here.
void sd_row_delete_enable(SelfdescT_Edit_State *st, int on) {
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(st->dbox, "row_delete"), on);
}

// Prepares a cell for editing. It finds or creates the row's record, parks it as the table's
// pending edit for sd_store, and then leaves the cell to plain text entry, turns it into a menu or
// opens a value dialog. Refused cells are marked read-only; the result is -1 for a bad position,
// failed allocation or unnamed new row, and 1 otherwise.
template <typename T> int sd_edit(HuxT_Control *tbl, int row, int col) {
    SelfdescT_Edit_State *st = selfdesc_state(tbl);
    if (!st || st->view_only) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return 1;
    }
    /* Only one cell of the dialog is ever being edited. */
    Hux_Ctl_Table_Cell_Edit_Close(st->req_table);
    Hux_Ctl_Table_Cell_Edit_Close(st->assgn_table);
    // Clearing both selections before setting one keeps at most one row selected across the two
    // tables, which is what Delete relies on to tell which record is meant.
    Hux_Ctl_Table_Selection_Set(st->req_table, -1, -1);
    Hux_Ctl_Table_Selection_Set(st->assgn_table, -1, -1);
    // An earlier edit may have ended without a store, as happens after a value dialog was opened.
    // Overwriting the table's data without this would leak that pending edit and perhaps its new
    // record.
    sd_pending_release<T>(tbl);
    // Row -1 is the title row, as sd_display shows, and the columns are 0 to 2; anything else has
    // no record behind it.
    if (row < 0 || col < 0 || col > 2) {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return -1;
    }
    Hux_Ctl_Table_Selection_Set(tbl, row, col);

    KelT_Ll_Desc *list = Sd_Kind<T>::list(st);
    auto *pending = static_cast<SelfdescT_Row_Edit *>(Kel_Alloc_Memory(sizeof(SelfdescT_Row_Edit)));
    // The row number is the list position. With 2 records, rows 0 and 1 find theirs, while row 2
    // finds nothing and leads to a new record below.
    T *rec = static_cast<T *>(Kel_Ll_Position_N(list, row));
    if (pending && rec) {
        pending->exists = 1;
        pending->record = rec;
    } else if (pending && (rec = Sd_Kind<T>::create())) {
        pending->exists = 0;
        pending->record = rec;
    } else {
        Kel_Free_Memory(pending);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return -1;
    }
    Hux_Ctl_Data_Set(tbl, pending);

    if (col == 0) {
        // The name cell needs nothing more: the user types text, and sd_store either renames the
        // record or appends the new one.
        sd_row_delete_enable(st, 1);
        return 1;
    }
    if (!pending->exists) {
        /* A new row starts with its name. */
        sd_pending_release<T>(tbl);
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        return -1;
    }
    if (col == 1) {
        // The menu offers the same list in which sd_convert later looks up the chosen text, so
        // each menu entry converts back to a position.
        KelT_Textlist *names = Sd_Kind<T>::names(st);
        std::vector<const char *> lines;
        for (int i = 0; i < Kel_Textlist_Count(names); i++)
            lines.push_back(Kel_Textlist_Line_Get(names, i));
        Hux_Ctl_Table_Cell_Menu_Edit(tbl, lines.data(), (int)lines.size());
        return 1;
    }
    if constexpr (Sd_Kind<T>::is_req) {
        // These two comparators hold several parts in one string, such as "a,b" or "1 TO 5", so
        // the cell is closed to typing and a dialog edits the parts. The dialog receives the
        // address of the record's value and writes there itself, without passing through sd_store.
        if (rec->comparator == SelfdescC_Range || rec->comparator == SelfdescC_One_Of) {
            Hux_Ctl_Table_Cell_Read_Only(tbl);
            if (rec->comparator == SelfdescC_Range) selfdesc_dbox_range(tbl, row, col, &rec->value);
            else selfdesc_dbox_oneof(tbl, row, col, &rec->value);
            return 1;
        }
    }
    // Values of the other comparators, and of assignments, are typed as plain text.
    sd_row_delete_enable(st, 1);
    return 1;
}

// Answers the table's request for a cell's text. Title row, missing record and out-of-range column
// are handled first, so the blank rows below the last record simply show "".
template <typename T> const char *sd_display(HuxT_Control *tbl, int row, int col) {
    static std::string text; /* valid until the next call */
    if (col < 0 || col > 2) return "";
    if (row == -1) return Sd_Kind<T>::titles[col];
    SelfdescT_Edit_State *st = selfdesc_state(tbl);
    T *rec =
        st && row >= 0 ? static_cast<T *>(Kel_Ll_Position_N(Sd_Kind<T>::list(st), row)) : nullptr;
    if (!rec) return "";
    if (col == 0) return nz(rec->name);
    // Without a name the row counts as blank, so a comparator or type number of 0 does not show up
    // as "Equals" or "Constant".
    if (!*nz(rec->name)) return "";
    if (col == 2) return nz(rec->value);
    text = nz(Kel_Textlist_Line_Get(Sd_Kind<T>::names(st), Sd_Kind<T>::index(rec)));
    return text.c_str();
}

// Turns typed or chosen text into the value that sd_store receives: text for the name and value
// columns, a list position for the middle one. Choosing "Range" in the requirements table yields
// 2. A result of 0 refuses the entry.
template <typename T>
int sd_convert(HuxT_Control *tbl, int, int col, const char *text, HuxT_Value *value) {
    SelfdescT_Edit_State *st = selfdesc_state(tbl);
    if (!st) return 0;
    if (col == 0 || col == 2) {
        Hux_Dbox_Value_String_Set(value, text);
        return 1;
    }
    if (col == 1) {
        int pos = Kel_Textlist_Line_Find(Sd_Kind<T>::names(st), nz(text));
        if (pos < 0) return 0; /* unknown name: refused without a message */
        Hux_Dbox_Value_Int_Set(value, pos);
        return 1;
    }
    return 0;
}

/* A copy of text without leading and trailing blanks. */
std::string sd_strip(const char *text) {
    std::string s = nz(text);
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    // The length includes the last kept character: two blanks, "a b" and a blank give b = 2 and e
    // = 4, hence 3 characters from position 2. Blanks inside the text stay.
    return s.substr(b, e - b + 1);
}

// Ends an edit that sd_edit prepared, taking the record from the pending edit rather than from the
// row number, since a new record is not in the list yet. Whatever the outcome, the table is
// resized, the cell edit ended and the pending edit released.
template <typename T> int sd_store(HuxT_Control *tbl, int, int col, HuxT_Value *value) {
    SelfdescT_Edit_State *st = selfdesc_state(tbl);
    if (!st) return -1;
    auto *pending = static_cast<SelfdescT_Row_Edit *>(Hux_Ctl_Data_Get(tbl));
    int answer = 1;
    T *rec = pending ? static_cast<T *>(pending->record) : nullptr;
    if (!rec) {
        answer = -1;
    } else if (col == 0 && value && value->kind == 3) {
        std::string stripped = sd_strip(value->text);
        // A name of blanks alone changes nothing: an existing record keeps its old name, and a new
        // one is never appended and is destroyed with the pending edit below.
        if (!stripped.empty()) {
            /* A requirement keeps its name as typed, an assignment loses
            ** the surrounding blanks. */
            Yar_Text_Set(&rec->name, Sd_Kind<T>::is_req ? value->text : stripped.c_str());
            // A new record enters the list when it gets its name. Setting exists passes ownership
            // to the list; if the append fails it stays 0 and the release below destroys the
            // record.
            if (!pending->exists && Kel_Ll_Append_Tail(Sd_Kind<T>::list(st), rec) == 1)
                pending->exists = 1;
        }
    } else if (col == 1 && value && value->kind == 1) {
        Sd_Kind<T>::index(rec) = value->ival;
    } else if (col == 2 && value && value->kind == 3) {
        Yar_Text_Set(&rec->value, value->text);
    } else {
        answer = -1;
    }
    sd_table_resize<T>(st);
    Hux_Ctl_Table_Cell_Edit_Quit(tbl);
    // Comes last because it may destroy the record, which rec still points to until here.
    sd_pending_release<T>(tbl);
    return answer;
}

/* Frees the state record and what it holds. */
void sd_state_free(SelfdescT_Edit_State *st) {
    // Also reached from a half-finished creation, where any of these three members may be null.
    Selfdesc_Base_Destroy(st->working);
    Kel_Textlist_Destroy(st->comparators);
    Kel_Textlist_Destroy(st->types);
    Kel_Unimem_Free(st);
}

/* Frees the state the dialog owns when it is destroyed. */
int selfdesc_dbox_selfdesc_editdbox_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *st = static_cast<SelfdescT_Edit_State *>(Hux_Dbox_State_Get(dbox));
    if (!st) return 1;
    // Detached before anything is freed, so callbacks that arrive during or after the teardown get
    // null from selfdesc_state instead of a freed record.
    Hux_Dbox_State_Set(dbox, nullptr);
    // The requirements table is enough here, because sd_edit opens value dialogs for requirements
    // and not for assignments.
    selfdesc_value_orphan_table(st->req_table);
    // The tables are tested because this procedure is installed before they are created.
    if (st->req_table) sd_pending_release<SelfdescT_Req>(st->req_table);
    if (st->assgn_table) sd_pending_release<SelfdescT_Assgn>(st->assgn_table);
    sd_state_free(st);
    return 1;
}

/* The state with an empty working copy and two empty name lists, or
** null when memory runs out. */
SelfdescT_Edit_State *selfdesc_dbox_edit_state_create() {
    KelT_Catmem_Desc *cat = selfdesc_edit_state_cat();
    auto *st = cat ? static_cast<SelfdescT_Edit_State *>(Kel_Catmem_Alloc(cat, 0)) : nullptr;
    if (!st) return nullptr;
    st->working = Selfdesc_Base_Create();
    st->comparators = Kel_Textlist_Create();
    st->types = Kel_Textlist_Create();
    if (!st->working || !st->comparators || !st->types) {
        sd_state_free(st);
        return nullptr;
    }
    return st;
}

void sd_rect(HuxT_Bbox *r, int left, int top, int right, int bottom) {
    *r = {left, top, right, bottom};
}

// Does nothing in a dialog opened without the priority option, where the field does not exist. The
// Inherit box uses it to show the current priority and to lock or unlock the field.
void sd_priority_show(SelfdescT_Edit_State *st, int priority, int enabled) {
    HuxT_Control *field = Hux_Dbox_Ctl_Get(st->dbox, "priority_field");
    if (!field) return;
    char num[KELC_NUM_TEXT_SIZE];
    Hux_Ctl_Data_Set(field, Kel_Str_From_Int(priority, num));
    Hux_Ctl_Enable_Set(field, enabled);
}

// Row counts come first, since the lists may have changed length and the repaint should use the
// new ones.
void sd_redraw(SelfdescT_Edit_State *st) {
    selfdesc_requirements_table_resize(st);
    selfdesc_assignments_table_resize(st);
    Hux_Dbox_Refresh_Force(st->dbox);
}

} // namespace

/* ------------------------------------------------------------------------
** Open
*/

HuxT_Dbox *Selfdesc_Dbox_Selfdesc_Editdbox_Open(const char *name_str, void *accept_state_ptr,
                                                SelfdescT_Accept_Proc accept_proc,
                                                const HuxT_Bbox *pane_bbox,
                                                SelfdescT_Create_Proc create_proc,
                                                SelfdescT_Base *selfdesc,
                                                const char *const *inherit_source, int options) {
    KEL_FN("Selfdesc_Dbox_Selfdesc_Editdbox_Open");
    SelfdescT_Edit_State *st = selfdesc_dbox_edit_state_create();
    if (!st) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        return nullptr;
    }
    st->accept_proc = accept_proc;
    st->accept_state = accept_state_ptr;
    st->create_proc = create_proc;
    st->view_only = (options & SELFDESCC_VIEW_ONLY) ? 1 : 0;
    st->offer_inherit = (options & SELFDESCC_INHERIT) ? 1 : 0;
    st->inherited = (options & SELFDESCC_INHERITED) ? 1 : 0;
    st->priority_field = (options & SELFDESCC_PRIORITY) ? 1 : 0;
    st->inherit_source = inherit_source;

    HuxT_Bbox rect;
    sd_rect(&rect, 20, 20, 490, st->priority_field ? 462 : 440);
    // Filled in array order, which makes each name's list position equal to its stored number.
    for (const char *name : SelfdescI_Comparator_Options_Str)
        Kel_Textlist_Append_Unique(st->comparators, name);
    for (const char *name : SelfdescI_Type_Options_Str) Kel_Textlist_Append_Unique(st->types, name);
    // From here on edits touch the working copy, so Cancel has nothing to undo in the caller's
    // base. The dialog does not exist yet, so a failure has to free the state directly.
    if (Selfdesc_Base_Transfer(st->working, selfdesc) != 1) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        sd_state_free(st);
        return nullptr;
    }
    int y0 = 0;
    // The caller's pane takes the top of the dialog and pushes everything else down. A pane ending
    // at y2 = 100 in a dialog without priority gives a bottom of 440 + 100 = 540 and a first label
    // at y0 = 110. The width grows only when the pane reaches beyond 490.
    if (pane_bbox) {
        if (pane_bbox->x2 > 490) rect.x2 = pane_bbox->x2;
        rect.y2 += pane_bbox->y2;
        y0 = pane_bbox->y2 + 10;
    }

    std::string title = std::string(nz(name_str)) + " Self-description";
    HuxT_Dbox *dbox = Hux_Dbox_Create(title.c_str(), &rect, 2053, st);
    if (!dbox) {
        sd_state_free(st);
        return nullptr;
    }
    st->dbox = dbox;
    // Once this is set, destroying the dialog frees the state, and no path below may free it by
    // hand.
    Hux_Dbox_Action_Set(dbox, 6, selfdesc_dbox_selfdesc_editdbox_state_destroy);
    // Runs before the dialog's own controls are added, with the state's table pointers not yet set
    // by this function.
    if (create_proc) create_proc(dbox, accept_state_ptr);

    HuxT_Bbox bounds;
    Hux_Dbox_Bounds_Get(dbox, &bounds);
    int W = bounds.x2 - bounds.x1;
    static const int widths[3] = {160, 100, 160};
    HuxT_Table_Cell_Proc tab =
        reinterpret_cast<HuxT_Table_Cell_Proc>(reinterpret_cast<void (*)(void)>(Kel_Nop));

    HuxT_Bbox r, label;
    Hux_String_Box_Calc("Requirements: ", 8, &label);
    sd_rect(&r, 10, y0, 10 + (label.x2 - label.x1), y0 + (label.y2 - label.y1) + 22);
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create("Req_label", &r, 0, "Requirements: "));
    // The arguments are evaluated before sd_rect writes to r, so r.y2 here is still the bottom of
    // the previous control. The layout chains downwards this way, each control starting 10 below
    // the last.
    sd_rect(&r, 10, r.y2 + 10, W - 20, r.y2 + 10 + 120);
    st->req_table = Hux_Ctl_Table_Create(
        "Req_table", &r, 10, 0, selfdesc_dbox_selfdesc_editdbox_tablerows_num(st->working->reqs), 3,
        widths, selfdesc_requirements_edit, selfdesc_requirements_display,
        selfdesc_requirements_convert, selfdesc_requirements_store, tab);
    Hux_Dbox_Ctl_Add(dbox, st->req_table);
    Hux_Ctl_Table_Rows_Vis_Set(st->req_table, 3);

    sd_rect(&r, 10, r.y2 + 10, 110, r.y2 + 10 + 22);
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create("Assgn_label", &r, 0, "Assignments: "));
    sd_rect(&r, 10, r.y2 + 10, W - 20, r.y2 + 10 + 120);
    st->assgn_table =
        Hux_Ctl_Table_Create("Assgn_table", &r, 10, 0,
                             selfdesc_dbox_selfdesc_editdbox_tablerows_num(st->working->assgns), 3,
                             widths, selfdesc_assignments_edit, selfdesc_assignments_display,
                             selfdesc_assignments_convert, selfdesc_assignments_store, tab);
    Hux_Dbox_Ctl_Add(dbox, st->assgn_table);
    Hux_Ctl_Table_Rows_Vis_Set(st->assgn_table, 3);
    int y = r.y2;

    if (st->priority_field) {
        sd_rect(&r, 10, y + 10, 110, y + 32);
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create("priority_label", &r, 0, "Priority: "));
        sd_rect(&r, 120, y + 10, 220, y + 32);
        char num[KELC_NUM_TEXT_SIZE];
        HuxT_Control *field = Hux_Ctl_Edit_Field_Create(
            "priority_field", &r, 0, Kel_Str_From_Int(st->working->priority, num));
        Hux_Dbox_Ctl_Add(dbox, field);
        // An inherited priority comes from the link model, so it can be typed over only after
        // Inherit is switched off.
        if (st->view_only || st->inherited) Hux_Ctl_Enable_Set(field, 0);
        y += 32;
    }

    // A view-only dialog gets a single Close button, with no Inherit box even if that option was
    // given.
    if (st->view_only) {
        sd_rect(&r, W - 100, y + 10, W - 20, y + 34);
        HuxT_Control *close =
            Hux_Ctl_Button_Create("Close", &r, 0, "Close", selfdesc_dbox_selfdesc_editdbox_cancel);
        Hux_Dbox_Ctl_Add(dbox, close);
        Hux_Dbox_Ctl_Default_Set(dbox, close);
    } else {
        if (st->offer_inherit) {
            sd_rect(&r, 10, y + 10, 110, y + 32);
            HuxT_Control *box = Hux_Ctl_Checkbox_Create("Inherit", &r, 0, "Inherit", st->inherited);
            Hux_Ctl_Action_Set(box, 0, selfdesc_dbox_inherit_action);
            Hux_Dbox_Ctl_Add(dbox, box);
            y += 32;
            Hux_Dbox_Bounds_Get(dbox, &bounds);
            // The dialog grows by the same 32 that the Inherit box moved y, so the button row
            // below it still fits.
            bounds.y2 += 32;
            Hux_Dbox_Bounds_Set(dbox, &bounds);
        }
        sd_rect(&r, 10, y + 10, 90, y + 34);
        HuxT_Control *del = Hux_Ctl_Button_Create("row_delete", &r, 0, "Delete",
                                                  selfdesc_dbox_selfdesc_editdbox_delete);
        Hux_Dbox_Ctl_Add(dbox, del);
        // Nothing is selected at first; sd_edit enables the button once a deletable cell is
        // opened.
        Hux_Ctl_Enable_Set(del, 0);
        sd_rect(&r, W - 100, y + 10, W - 20, y + 34);
        HuxT_Control *ok =
            Hux_Ctl_Button_Create("OK", &r, 0, "OK", selfdesc_dbox_selfdesc_editdbox_ok);
        Hux_Dbox_Ctl_Add(dbox, ok);
        Hux_Dbox_Ctl_Default_Set(dbox, ok);
        sd_rect(&r, W - 190, y + 10, W - 110, y + 34);
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Button_Create("Cancel", &r, 0, "Cancel",
                                                     selfdesc_dbox_selfdesc_editdbox_cancel));
    }
    Hux_Dbox_Show(dbox);
    return dbox;
}

/* ------------------------------------------------------------------------
** Cell procedures
*/

int selfdesc_requirements_edit(HuxT_Control *tbl, int row, int col) {
    KEL_FN("selfdesc_requirements_edit");
    return sd_edit<SelfdescT_Req>(tbl, row, col);
}
const char *selfdesc_requirements_display(HuxT_Control *tbl, int row, int col) {
    KEL_FN("selfdesc_requirements_display");
    return sd_display<SelfdescT_Req>(tbl, row, col);
}
int selfdesc_requirements_convert(HuxT_Control *tbl, int row, int col, const char *text,
                                  HuxT_Value *value) {
    KEL_FN("selfdesc_requirements_convert");
    return sd_convert<SelfdescT_Req>(tbl, row, col, text, value);
}
int selfdesc_requirements_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    KEL_FN("selfdesc_requirements_store");
    return sd_store<SelfdescT_Req>(tbl, row, col, value);
}
int selfdesc_assignments_edit(HuxT_Control *tbl, int row, int col) {
    KEL_FN("selfdesc_assignments_edit");
    return sd_edit<SelfdescT_Assgn>(tbl, row, col);
}
const char *selfdesc_assignments_display(HuxT_Control *tbl, int row, int col) {
    KEL_FN("selfdesc_assignments_display");
    return sd_display<SelfdescT_Assgn>(tbl, row, col);
}
int selfdesc_assignments_convert(HuxT_Control *tbl, int row, int col, const char *text,
                                 HuxT_Value *value) {
    KEL_FN("selfdesc_assignments_convert");
    return sd_convert<SelfdescT_Assgn>(tbl, row, col, text, value);
}
int selfdesc_assignments_store(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    KEL_FN("selfdesc_assignments_store");
    return sd_store<SelfdescT_Assgn>(tbl, row, col, value);
}

/* ------------------------------------------------------------------------
** Buttons and the Inherit box
*/

int selfdesc_dbox_inherit_action(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_inherit_action");
    SelfdescT_Edit_State *st = selfdesc_state(ctl);
    if (!st) return 1;
    if (!Hux_Ctl_Data_Get(ctl)) {
        st->inherited = 0;
        sd_row_delete_enable(st, 1);
        sd_priority_show(st, st->working->priority, 1);
        sd_redraw(st);
        return 1;
    }
    st->inherited = 1;
    const char *name = st->inherit_source ? *st->inherit_source : nullptr;
    // Reading goes into a separate base, so a failed read leaves the working copy's records
    // untouched.
    SelfdescT_Base *read = Selfdesc_Base_Create();
    if (!read || Yar_Deriv_Link_Model_Selfdesc_Read(name, read) != 1) {
        Selfdesc_Base_Destroy(read);
        std::string text = "Unable to read derived link model (" + std::string(nz(name)) + ").";
        Kel_Error_Print(2, KelS_Program_Name, text.c_str(), nullptr, nullptr);
        return 1;
    }
    /* The working copy's records go: no edit or value dialog may keep them. */
    Hux_Ctl_Table_Cell_Edit_Quit(st->req_table);
    Hux_Ctl_Table_Cell_Edit_Quit(st->assgn_table);
    sd_pendings_release(st);
    selfdesc_value_orphan_table(st->req_table);
    if (Selfdesc_Base_Transfer(st->working, read) != 1)
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
    Selfdesc_Base_Destroy(read);
    // The selected record may have gone with the old contents, so Delete waits for the next cell
    // edit.
    sd_row_delete_enable(st, 0);
    sd_priority_show(st, st->working->priority, 0);
    sd_redraw(st);
    return 1;
}

namespace {

/* Removes and releases the record at the table's selected row; 0 when the
** table has no selected row. */
template <typename T> int sd_delete_selected(SelfdescT_Edit_State *st) {
    HuxT_Control *tbl = Sd_Kind<T>::table(st);
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(tbl, &row, &col);
    if (row < 0) return 0;
    Hux_Ctl_Table_Cell_Edit_Quit(tbl);
    // The pending edit may point to the very record that is about to be destroyed, so it has to go
    // first. For a new, unnamed row this is also what discards the record.
    sd_pending_release<T>(tbl);
    // On the blank row the list has nothing at that position, so no record is destroyed and only
    // the selection is cleared.
    if (T *rec = static_cast<T *>(Kel_Ll_Delete_Position(Sd_Kind<T>::list(st), row))) {
        // Open value dialogs must lose their pointer while the record's address can still be
        // compared, which means before the destroy call.
        if constexpr (Sd_Kind<T>::is_req) selfdesc_value_orphan_req(rec);
        Sd_Kind<T>::destroy(rec);
    }
    Hux_Ctl_Table_Selection_Set(tbl, -1, -1);
    sd_table_resize<T>(st);
    return 1;
}

} // namespace

int selfdesc_dbox_selfdesc_editdbox_delete(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_selfdesc_editdbox_delete");
    SelfdescT_Edit_State *st = selfdesc_state(ctl);
    if (!st) return 1;
    // Requirements are tried first, and assignments only when no requirement row is selected.
    // Since sd_edit keeps one selection for both tables, a click deletes at most one record.
    if (!sd_delete_selected<SelfdescT_Req>(st)) sd_delete_selected<SelfdescT_Assgn>(st);
    return 1;
}

int selfdesc_dbox_selfdesc_editdbox_ok(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_selfdesc_editdbox_ok");
    SelfdescT_Edit_State *st = selfdesc_state(ctl);
    if (!st) return 1;
    if (st->priority_field) {
        // The field's text reaches the working copy only here, so the number must be taken over
        // before accept_proc sees the base.
        auto *text = static_cast<const char *>(
            Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(st->dbox, "priority_field")));
        st->working->priority = Kel_Str_To_Int(text);
    }
    // Any answer other than 1 keeps the dialog open with its working copy, so the user can correct
    // the input. On 1 the dialog is destroyed and the working copy with it, so accept_proc must
    // copy what it wants to keep. Without an accept_proc, OK just closes.
    if (!st->accept_proc ||
        st->accept_proc(st->working, st->dbox, st->accept_state, st->inherited) == 1)
        Hux_Dbox_Destroy(st->dbox);
    return 1;
}

int selfdesc_dbox_selfdesc_editdbox_cancel(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_selfdesc_editdbox_cancel");
    // Destroying the dialog runs its destroy procedure, which drops the working copy with all
    // edits made so far.
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

int selfdesc_dbox_selfdesc_editdbox_close(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_selfdesc_editdbox_close");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 1;
}

/* ------------------------------------------------------------------------
** Value dialogs
*/

namespace {

// Both categories are registered on the first call, whichever kind is asked for; one-of and range
// records have the same size but are accounted under separate names.
KelT_Catmem_Desc *selfdesc_value_cat(int is_range) {
    static KelT_Catmem_Desc *oneof =
        Kel_Catmem_Register("Self-desc Oneof Dbox State", sizeof(SelfdescT_Value_State));
    static KelT_Catmem_Desc *range =
        Kel_Catmem_Register("Self-desc Range Dbox State", sizeof(SelfdescT_Value_State));
    return is_range ? range : oneof;
}

SelfdescT_Value_State *selfdesc_value_state(HuxT_Control *ctl) {
    return static_cast<SelfdescT_Value_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

int selfdesc_value_destroy_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    auto *vs = static_cast<SelfdescT_Value_State *>(Hux_Dbox_State_Get(dbox));
    if (!vs) return 1;
    Hux_Dbox_State_Set(dbox, nullptr);
    auto &states = selfdesc_value_states();
    // The record must leave the registry before it is freed, or the next orphan call would walk
    // over freed memory.
    states.erase(std::remove(states.begin(), states.end(), vs), states.end());
    // Covers a range dialog destroyed without its close procedure. That procedure clears frame
    // after destroying it, so the frame is not destroyed twice.
    if (vs->is_range && vs->frame) Hux_Frame_Nfield_Destroy(vs->frame);
    Kel_Unimem_Free(vs);
    return 1;
}

/* The dialog, its OK and Cancel buttons and the state common to both value
** dialogs; the caller adds the frame. */
SelfdescT_Value_State *selfdesc_value_open(int is_range, const char *title, const HuxT_Bbox *rect,
                                           HuxT_Control *tbl, int row, int col, char **value,
                                           HuxT_Ctl_Proc ok, HuxT_Ctl_Proc cancel) {
    KelT_Catmem_Desc *cat = selfdesc_value_cat(is_range);
    auto *vs = cat ? static_cast<SelfdescT_Value_State *>(Kel_Catmem_Alloc(cat, 0)) : nullptr;
    if (!vs) return nullptr;
    HuxT_Dbox *dbox = Hux_Dbox_Create(title, rect, 2053, vs);
    if (!dbox) {
        Kel_Unimem_Free(vs);
        return nullptr;
    }
    vs->dbox = dbox;
    vs->is_range = is_range;
    Hux_Dbox_Action_Set(dbox, 6, selfdesc_value_destroy_hndl);
    HuxT_Bbox bounds, r;
    Hux_Dbox_Bounds_Get(dbox, &bounds);
    // Buttons are placed from the lower right corner. With a width of 260 and a height of 200, OK
    // spans x 160 to 240 and y 136 to 160, and Cancel spans x 70 to 150 on the same line.
    int W = bounds.x2 - bounds.x1, H = bounds.y2 - bounds.y1;
    sd_rect(&r, W - 100, H - 64, W - 20, H - 40);
    HuxT_Control *okb = Hux_Ctl_Button_Create("OK", &r, 0, "OK", ok);
    Hux_Dbox_Ctl_Add(dbox, okb);
    Hux_Dbox_Ctl_Default_Set(dbox, okb);
    sd_rect(&r, r.x1 - 90, r.y1, r.x1 - 10, r.y2);
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Button_Create("Cancel", &r, 0, "Cancel", cancel));
    vs->table = tbl;
    vs->row = row;
    vs->column = col;
    vs->value = value;
    // Registration makes the dialog reachable for the orphan functions; without it a deleted
    // requirement would leave vs->value dangling.
    selfdesc_value_states().push_back(vs);
    return vs;
}

/* Writes the new value text, when the requirement is still there. */
void selfdesc_value_write(SelfdescT_Value_State *vs, const std::string &text) {
    // A dialog that was cut loose drops its text silently, and its OK still closes it.
    if (!vs->value || !vs->table) return;
    Yar_Text_Set(vs->value, text.c_str());
    // The value was written behind the table's back, without sd_store, so the table has to be told
    // to show it.
    Hux_Ctl_Refresh(vs->table);
}

} // namespace

void selfdesc_dbox_oneof(HuxT_Control *table_ctl_ptr, int row, int col, char **value_str_ptr) {
    KEL_FN("selfdesc_dbox_oneof");
    static const HuxT_Bbox rect = {100, 100, 360, 300};
    SelfdescT_Value_State *vs =
        selfdesc_value_open(0, "Set Value", &rect, table_ctl_ptr, row, col, value_str_ptr,
                            selfdesc_dbox_oneof_ok, selfdesc_dbox_oneof_cancel);
    if (!vs) return;
    const char *value = value_str_ptr ? nz(*value_str_ptr) : "";
    // "a,b,c" becomes three lines. An empty value gets an empty list instead of being split, so
    // the table starts without entries.
    KelT_Textlist *lines = *value ? Kel_String_To_List(value, ",") : Kel_Textlist_Create();
    static const HuxT_Bbox frame_rect = {20, 20, 320, 320};
    vs->frame =
        Hux_Frame_Onecol_Table_Create(vs->dbox, &frame_rect, "One-of", "Values:", lines, 60, 4);
    Kel_Textlist_Destroy(lines);
    Hux_Dbox_Show(vs->dbox);
}

void selfdesc_dbox_range(HuxT_Control *table_ctl_ptr, int row, int col, char **range_str_ptr) {
    KEL_FN("selfdesc_dbox_range");
    static const HuxT_Bbox rect = {100, 100, 350, 350};
    SelfdescT_Value_State *vs =
        selfdesc_value_open(1, "Set Range", &rect, table_ctl_ptr, row, col, range_str_ptr,
                            selfdesc_dbox_range_ok, selfdesc_dbox_range_cancel);
    if (!vs) return;
    const char *value = range_str_ptr ? nz(*range_str_ptr) : "";
    KelT_Textlist *labels = Kel_Textlist_Create();
    Kel_Textlist_Append(labels, "From:");
    Kel_Textlist_Append(labels, "To:");
    KelT_Textlist *values = nullptr;
    // "1 TO 5" fills the fields with "1" and "5". The separator includes its blanks, so "1TO5"
    // does not count as a range and starts with empty fields.
    if (*value && Kel_String_Find(value, " TO ") >= 0) {
        values = Kel_String_To_List(value, " TO ");
    } else {
        /* An empty value, or one that is no range: two empty fields. */
        values = Kel_Textlist_Create();
        Kel_Textlist_Append(values, "");
        Kel_Textlist_Append(values, "");
    }
    static const HuxT_Bbox frame_rect = {20, 20, 250, 250};
    vs->frame =
        Hux_Frame_Nfield_Create(vs->dbox, &frame_rect, "Range", "Enter Range:", labels, values);
    Kel_Textlist_Destroy(labels);
    Kel_Textlist_Destroy(values);
    Hux_Dbox_Show(vs->dbox);
}

int selfdesc_dbox_oneof_ok(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_oneof_ok");
    SelfdescT_Value_State *vs = selfdesc_value_state(ctl);
    if (!vs) return 1;
    // The list returned here is ours to destroy, and it is read while the dialog and its frame
    // still exist.
    KelT_Textlist *lines = Hux_Frame_Onecol_Table_Data_Get(vs->frame);
    std::string joined;
    for (int i = 0; i < Kel_Textlist_Count(lines); i++) {
        // The comma goes before every entry but the first, so a, b and c become "a,b,c" and no
        // entries give an empty value, the form selfdesc_dbox_oneof splits again.
        if (i) joined += ",";
        joined += nz(Kel_Textlist_Line_Get(lines, i));
    }
    Kel_Textlist_Destroy(lines);
    selfdesc_value_write(vs, joined);
    return selfdesc_dbox_oneof_close(ctl);
}

int selfdesc_dbox_oneof_cancel(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_oneof_cancel");
    return selfdesc_dbox_oneof_close(ctl);
}

int selfdesc_dbox_oneof_close(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_oneof_close");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl)); /* the destroy procedure frees the state */
    return 0;
}

int selfdesc_dbox_range_ok(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_range_ok");
    SelfdescT_Value_State *vs = selfdesc_value_state(ctl);
    if (!vs) return 1;
    KelT_Textlist *fields = Hux_Frame_Nfield_Data_Get(vs->frame);
    // The texts are copied into the string before the list is destroyed. Fields "1" and "5" give
    // "1 TO 5", and two empty fields give just " TO ".
    std::string text = std::string(nz(Kel_Textlist_Line_Get(fields, 0))) + " TO " +
                       nz(Kel_Textlist_Line_Get(fields, 1));
    Kel_Textlist_Destroy(fields);
    selfdesc_value_write(vs, text);
    return selfdesc_dbox_range_close(ctl);
}

int selfdesc_dbox_range_cancel(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_range_cancel");
    return selfdesc_dbox_range_close(ctl);
}

int selfdesc_dbox_range_close(HuxT_Control *ctl) {
    KEL_FN("selfdesc_dbox_range_close");
    // The owner is looked up first, while the control is certain to exist; the dialog is destroyed
    // last.
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    if (SelfdescT_Value_State *vs = selfdesc_value_state(ctl)) {
        Hux_Frame_Nfield_Destroy(vs->frame);
        // Tells selfdesc_value_destroy_hndl, which runs during the destroy below, that the frame
        // is already gone.
        vs->frame = nullptr;
    }
    Hux_Dbox_Destroy(dbox);
    return 0;
}
