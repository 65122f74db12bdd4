/*
** The registration dialog of statistic descriptions: a nine-column table
** of StatT_Desc rows (name, mode, count, description, group, capture mode,
** draw style, bounds) edited on a working copy that the caller gets back
** through its OK or cancel callback.
*/
#include <cstdint>
#include <cstring>

#include "stat_dbox_int.h"

/* ------------------------------------------------------------------------
** State and static description
*/

namespace {

/* The state of an open registration dialog: the common table state, its
** working list of StatT_Desc. */
typedef Stat_Dbox_Table_State StatT_Dbox_Base_State;

// The values are the column numbers handed to the cell procedures, and they index the title and
// width arrays below. A new column needs its place here, an entry at the same position in both
// arrays and its cases in the cell procedures.
enum {
    Col_Name,
    Col_Mode,
    Col_Count,
    Col_Desc,
    Col_Group,
    Col_Cmode,
    Col_Draw_Style,
    Col_Low,
    Col_High,
    Col_Total
};

const char *const StatI_Dbox_Base_Table_Titles[Col_Total] = {
    "Stat Name",    "Mode",       "Count",     "Desc.",     "Group",
    "Capture Mode", "Draw Style", "Low Bound", "High Bound"};
const int stat_base_widths[Col_Total] = {125, 100, 50, 50, 50, 100, 100, 50, 50};

// The layout procedure writes these and the button and table descriptions below point at them, so
// they must have static storage. One set serves every dialog of this kind.
HuxT_Bbox stat_base_ok_rect, stat_base_cancel_rect, stat_base_delete_rect, stat_base_table_rect;

const StatT_Dbox_Button_Desc stat_base_buttons[] = {
    {"ok", &stat_base_ok_rect, "OK", stat_dbox_base_ok, "", "Accept Changes"},
    {"cancel", &stat_base_cancel_rect, "Cancel", stat_dbox_base_cancel, "", "Cancel Changes"},
    {"delete", &stat_base_delete_rect, "Delete", stat_dbox_base_delete, "", "Delete Row"},
};

// The 8 is the starting number of rows and has to agree with the 8 that the layout procedure uses
// for the table's height. The thresholds passed to stat_dbox_table_grow rest on it too.
const StatT_Dbox_Table_Desc stat_base_tables[] = {
    {"t_stat_reg", &stat_base_table_rect, 0, 8, Col_Total, stat_base_widths,
     stat_dbox_base_stat_reg_action_proc, stat_dbox_base_stat_reg_display_proc,
     stat_dbox_base_stat_reg_convert_proc, stat_dbox_base_stat_reg_store_proc,
     stat_dbox_base_stat_reg_tab_proc, "", "Edit Table Cell"},
};

// The six numbers are the lengths of the six arrays before them, in the same order: 3 buttons, 1
// table and a 0 for each null array. They are written by hand, so a fourth button also means
// changing the 3 to 4.
const StatT_Dbox_Desc StatI_Dbox_Base_Dbox = {"Statistic Description Registration",
                                              stat_base_buttons,
                                              nullptr,
                                              nullptr,
                                              stat_base_tables,
                                              nullptr,
                                              nullptr,
                                              3,
                                              0,
                                              0,
                                              1,
                                              0,
                                              0,
                                              stat_dbox_base_draw_hndl,
                                              stat_dbox_base_calc_hndl};

// Null until the first open has the template built; later opens copy it.
HuxT_Dbox *stat_base_template = nullptr;

// Serves buttons as well as the table, because the state belongs to the dialog that owns the
// control. Callers test the result for null before using it.
StatT_Dbox_Base_State *stat_base_state(HuxT_Control *ctl) {
    return stat_dbox_state_of<StatT_Dbox_Base_State>(ctl);
}

// Callers rely on null for a row without an entry, such as the empty row after the last one. The
// list keeps ownership of the entry.
StatT_Desc *stat_base_row(StatT_Dbox_Base_State *st, int row) {
    return static_cast<StatT_Desc *>(Kel_Ll_Position_N(st->list, row));
}

/* Destroy procedure of an open dialog: releases the working list, the
** pads and the state, and cuts open capture-mode requests loose. */
int stat_dbox_base_destroy_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    StatT_Dbox_Base_State *st = stat_dbox_table_state(dbox);
    // A dialog may go before it has a state, as when the list copy fails during the open.
    if (!st) return 1;
    // Pads and capture-mode requests refer to rows and entries of the list, so they go first. The
    // state is deleted last because both earlier steps read it.
    stat_dbox_table_release(st);
    Stat_Desc_List_Destroy(st->list);
    delete st;
    return 1;
}

void stat_dbox_base_cmode_callback(ObjT_Attr_Query_State *request, const char *text, int status) {
    KEL_FN("stat_dbox_base_cmode_callback");
    stat_dbox_cmode_answer(request, text, status, Col_Cmode);
}

// Adapts the typed destructor to the void pointer form that stat_dbox_table_row_delete expects.
void stat_base_entry_destroy(void *entry) { Stat_Desc_Destroy(static_cast<StatT_Desc *>(entry)); }

/* Tidy of OK and Cancel, callback, then the dialog goes (its destroy
** procedure releases the list right after the callback returned). */
void stat_base_finish(StatT_Dbox_Base_State *st, StatT_Dbox_Ok_Proc proc) {
    // These calls can drop and reorder entries without touching st->pads, so afterwards a row
    // number no longer leads to its own pad slot. That is why they run only when the dialog is
    // about to go, and nothing but the finish may follow.
    Stat_Desc_List_Empty_Remove(st->list);
    Stat_Desc_List_Sort_Unique(st->list);
    stat_dbox_table_finish(st, proc);
}

} // namespace

/* ------------------------------------------------------------------------
** Open and layout
*/

HuxT_Dbox *Stat_Dbox_Base_Desc_Open(KelT_Ll_Desc *stat_lptr, StatT_Dbox_Ok_Proc ok_hndl,
                                    StatT_Dbox_Ok_Proc cancel_hndl, void *state,
                                    const char *title) {
    KEL_FN("Stat_Dbox_Base_Desc_Open");
    HuxT_Dbox *dbox = stat_dbox_template_copy(&stat_base_template, &StatI_Dbox_Base_Dbox,
                                              stat_dbox_base_destroy_hndl);
    if (!dbox) return nullptr;
    Hux_Dbox_Title_Set(dbox, title);

    KelT_Ll_Desc *list = Stat_Desc_List_Copy(stat_lptr);
    if (!list) {
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        Hux_Dbox_Destroy(dbox);
        return nullptr;
    }
    auto *st = new StatT_Dbox_Base_State{
        ok_hndl, cancel_hndl, state, list, {}, dbox, Hux_Dbox_Ctl_Get(dbox, "t_stat_reg")};
    // One slot per entry from the start; the store procedure adds a slot with every entry it
    // appends, so that a row number is valid in both.
    st->pads.pads.assign(list->count, nullptr);
    // The threshold is 7 because the table starts with 8 rows: 6 entries fit with room to spare, 7
    // entries ask for 8 rows, and 10 entries ask for 11, which leaves one empty row for a new
    // statistic.
    stat_dbox_table_grow(st->table, list->count, 7, 0);

    // Nothing is selected yet; the action procedure enables the button at the first click on a
    // row.
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(dbox, "delete"), 0);
    // The state has to be attached before the dialog is shown, since the display procedure returns
    // empty text for the cells as long as it finds none.
    Hux_Dbox_State_Set(dbox, st);
    Hux_Dbox_Show(dbox);
    Hux_Dbox_Activate(dbox);
    return dbox;
}

void stat_dbox_base_calc_hndl(void) {
    KEL_FN("stat_dbox_base_calc_hndl");
    // The column widths add up to 675, so the table is 675 wide and the OK button ends at 685.
    // Cancel is placed from OK and Delete from Cancel, which fixes the order of these calls; the
    // table comes first because the buttons hang from its bottom edge.
    int width = 0;
    for (int w : stat_base_widths) width += w;
    stat_dbox_first_table(&stat_base_table_rect, width, 8);
    stat_dbox_last_button(&stat_base_ok_rect, stat_base_table_rect.y2 + 10, width + 10);
    stat_dbox_left_button(&stat_base_cancel_rect, &stat_base_ok_rect);
    stat_dbox_left_button(&stat_base_delete_rect, &stat_base_cancel_rect);
}

int stat_dbox_base_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) {
    KEL_FN("stat_dbox_base_draw_hndl");
    return 1;
}

/* ------------------------------------------------------------------------
** Cell procedures
*/

int stat_dbox_base_stat_reg_action_proc(HuxT_Control *tbl, int row, int col) {
    KEL_FN("stat_dbox_base_stat_reg_action_proc");
    StatT_Dbox_Base_State *st = stat_base_state(tbl);
    if (!st || row < 0) return 1;
    int count = st->list->count;
    // With 3 entries, a click on row 6 in the Mode column is handled as row 3, column Name, while
    // the clicked cell itself becomes read-only. From here on a column other than Name implies
    // that the row has an entry.
    if (row >= count) {
        /* Any click on or past the empty row goes to the empty row's name.
        ** The toolkit edits the cell clicked, so a click in another column
        ** opens no edit there: only the name cell starts a new row. */
        if (row != count || col != Col_Name) Hux_Ctl_Table_Cell_Read_Only(tbl);
        row = count;
        col = Col_Name;
    }
    Hux_Ctl_Table_Selection_Set(tbl, row, col);
    // This also happens for the empty row. Delete does nothing there, because
    // stat_dbox_table_row_delete returns 0 for a row without an entry.
    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(st->dbox, "delete"), 1);
    StatT_Desc *desc = stat_base_row(st, row);

    switch (col) {
    case Col_Mode:
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        // An edit still pending in another cell is ended before the toggle, so its store cannot
        // come after the change made here.
        Hux_Ctl_Table_Cell_Edit_Close(tbl);
        desc = stat_base_row(st, row); /* the close may have stored */
        // The mode has no field of its own: 0 is single and 1 or more is dimensioned. A count of 4
        // becomes 0 at the first click and 1 at the next, so the former size is not remembered.
        if (desc) desc->count = desc->count == 0 ? 1 : 0;
        Hux_Ctl_Refresh(tbl);
        Hux_Ctl_Table_Selection_Set(tbl, row, Col_Name);
        break;
    case Col_Count:
        // A single statistic has no size to edit; its Mode cell must be clicked first to give it a
        // count of 1.
        if (!desc || desc->count < 1) Hux_Ctl_Table_Cell_Read_Only(tbl);
        Hux_Ctl_Table_Selection_Set(tbl, row, Col_Name);
        break;
    case Col_Desc:
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        if (desc)
            stat_dbox_pad_open(st->pads, st->dbox, row, stat_nz(desc->name), desc->desc_tl,
                               stat_dbox_base_desc_save, stat_dbox_base_desc_close);
        break;
    case Col_Cmode:
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        if (desc)
            stat_dbox_cmode_request(st->dbox, tbl, row, desc, desc->name, desc->capture_mode,
                                    stat_dbox_base_cmode_callback);
        break;
    case Col_Draw_Style: {
        int n = 0;
        const char *const *names = stat_dbox_draw_style_names(&n);
        // The name picked from the menu passes through the convert and store procedures as plain
        // text.
        Hux_Ctl_Table_Cell_Menu_Edit(tbl, names, n);
        break;
    }
    default: /* name, group and bounds: text edit */ break;
    }
    return 1;
}

const char *stat_dbox_base_stat_reg_display_proc(HuxT_Control *tbl, int row, int col) {
    KEL_FN("stat_dbox_base_stat_reg_display_proc");
    static std::string text; /* valid until the next call */
    // Row -1 asks for the column title. Rows past the end give empty text, which is how the empty
    // row is drawn.
    if (col < 0 || col >= Col_Total) return "Error";
    if (row == -1) return StatI_Dbox_Base_Table_Titles[col];
    StatT_Dbox_Base_State *st = stat_base_state(tbl);
    StatT_Desc *desc = st && row >= 0 ? stat_base_row(st, row) : nullptr;
    if (!desc) return "";
    // Scratch space for the two bounds. The digits are copied into the static text before this
    // buffer goes out of scope, so the returned pointer never refers to it.
    char num[KELC_NUM_TEXT_SIZE];
    switch (col) {
    case Col_Name: text = stat_nz(desc->name); break;
    // Mode and Count both read the same field: a count of 0 shows as "Single" and "N/A", a count
    // of 4 as "Dimensioned" and "4".
    case Col_Mode: text = desc->count == 0 ? "Single" : "Dimensioned"; break;
    case Col_Count: text = desc->count < 1 ? "N/A" : stat_format("%d", desc->count); break;
    case Col_Desc: text = stat_nz(Kel_Textlist_Line_Get(desc->desc_tl, 0)); break;
    case Col_Group: text = stat_nz(desc->group); break;
    case Col_Cmode: text = stat_nz(desc->capture_mode); break;
    case Col_Draw_Style: text = stat_nz(desc->draw_style); break;
    case Col_Low: text = Kel_Str_From_Double(desc->low_bound, num); break;
    default: text = Kel_Str_From_Double(desc->high_bound, num); break;
    }
    return text.c_str();
}

int stat_dbox_base_stat_reg_convert_proc(HuxT_Control *tbl, int row, int col, const char *text,
                                         HuxT_Value *value) {
    KEL_FN("stat_dbox_base_stat_reg_convert_proc");
    StatT_Dbox_Base_State *st = stat_base_state(tbl);
    if (!st) return 0;
    text = stat_nz(text);
    switch (col) {
    case Col_Name: {
        // Null while the name of a new row is being typed, because the entry is created only by
        // the store that follows. Such a row has no group yet.
        StatT_Desc *edited = stat_base_row(st, row);
        const char *group = edited ? edited->group : nullptr;
        // The pair of name and group must be unique, so "delay" may stand in group "A" and again
        // in group "B". The edited row is skipped, which lets its own name be confirmed unchanged.
        for (int i = 0; i < st->list->count; i++) {
            StatT_Desc *other = stat_base_row(st, i);
            if (i != row && stat_text_equal(other->name, text) &&
                stat_text_equal(other->group, group)) {
                std::string line = stat_format("(%s) is an invalid statistic name.", text);
                Hux_Msg(2, line.c_str(), "Name and Group already used.", nullptr);
                return 0;
            }
        }
        if (std::strchr(text, '.')) {
            Hux_Msg(2, "Invalid name.", "Periods (.) not valid.", nullptr);
            return 0;
        }
        if (!*text) {
            Hux_Msg(2, "Invalid name.", "Empty string not valid.", nullptr);
            return 0;
        }
        if (std::strpbrk(text, "[]")) {
            Hux_Msg(2, "Invalid name.", "Square brackets [] not valid.", nullptr);
            return 0;
        }
        Hux_Dbox_Value_String_Set(value, text);
        return 1;
    }
    // The text is not checked here; the store procedure ignores a result below 1 and keeps the old
    // count.
    case Col_Count: Hux_Dbox_Value_Int_Set(value, Kel_Str_To_Int(text)); return 1;
    case Col_Group:
    case Col_Draw_Style: Hux_Dbox_Value_String_Set(value, text); return 1;
    case Col_Low:
    case Col_High:
        // The text is only tested here and passed on as a string; the store procedure turns it
        // into a number.
        if (!Kel_Str_Is_Double(text)) {
            Hux_Msg(3, "The string", text, "does not represent a numeric value.");
            return 0;
        }
        Hux_Dbox_Value_String_Set(value, text);
        return 1;
    default: /* mode, description, capture mode: never text-edited */ return 1;
    }
}

int stat_dbox_base_stat_reg_store_proc(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    KEL_FN("stat_dbox_base_stat_reg_store_proc");
    StatT_Dbox_Base_State *st = stat_base_state(tbl);
    if (!st || row < 0) return 1;
    /* The first store into the empty row creates its description. */
    while (st->list->count <= row) {
        StatT_Desc *fresh = Stat_Desc_Create();
        if (!fresh || Kel_Ll_Append_Tail(st->list, fresh) != 1) {
            Stat_Desc_Destroy(fresh);
            Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
            return -1;
        }
        st->pads.pads.push_back(nullptr);
    }
    // The threshold is 8 here, not 7 as at the open, because 7 entries already have their empty
    // row among the first 8. The eighth entry brings the table to 9 rows.
    stat_dbox_table_grow(tbl, st->list->count, 8, 1);

    StatT_Desc *desc = stat_base_row(st, row);
    // Text columns take only string values and Count only integers; a null value or one of another
    // kind changes nothing.
    const char *text = value && value->kind == 3 ? value->text : nullptr;
    switch (col) {
    case Col_Name:
        if (text && !stat_text_equal(text, desc->name)) {
            Yar_Text_Set(&desc->name, text);
            /* Redraws the Count and Mode cells; the count stays. */
            HuxT_Value zero = {0, 0, 0, nullptr};
            // The 0 fails the test for 1 or more in the Count case below, so it can never
            // overwrite a real count.
            Hux_Dbox_Value_Int_Set(&zero, 0);
            Hux_Ctl_Table_Cell_Update(tbl, row, Col_Count, &zero);
            Hux_Value_Clear(&zero);
        }
        break;
    case Col_Count:
        if (value && value->kind == 1 && value->ival >= 1) desc->count = value->ival;
        Hux_Ctl_Refresh(tbl);
        break;
    case Col_Group:
        if (text && !stat_text_equal(text, desc->group)) Yar_Text_Set(&desc->group, text);
        break;
    case Col_Cmode:
        if (text && !stat_text_equal(text, desc->capture_mode))
            Yar_Text_Set(&desc->capture_mode, text);
        break;
    case Col_Draw_Style:
        if (text && !stat_text_equal(text, desc->draw_style)) Yar_Text_Set(&desc->draw_style, text);
        break;
    case Col_Low:
        if (text) desc->low_bound = Kel_Str_To_Double(text);
        break;
    case Col_High:
        if (text) desc->high_bound = Kel_Str_To_Double(text);
        break;
    default: break;
    }
    return 1;
}

int stat_dbox_base_stat_reg_tab_proc(HuxT_Control *tbl, int row, int col) {
    KEL_FN("stat_dbox_base_stat_reg_tab_proc");
    StatT_Dbox_Base_State *st = stat_base_state(tbl);
    StatT_Desc *desc = st && row >= 0 ? stat_base_row(st, row) : nullptr;
    if (!desc) return 0;
    // For a single statistic just the Name column gives 1. For a dimensioned one, Mode and
    // Description give 0, and the other columns move the selection back to Name and give 1.
    if (desc->count == 0) return col == Col_Name ? 1 : 0;
    if (col == Col_Mode || col == Col_Desc) return 0;
    Hux_Ctl_Table_Selection_Set(tbl, row, Col_Name);
    return 1;
}

/* ------------------------------------------------------------------------
** Description pad
*/

int stat_dbox_base_desc_save(HuxT_Dbox *pad, HuxT_Dbox *owner) {
    KEL_FN("stat_dbox_base_desc_save");
    StatT_Dbox_Base_State *st = nullptr;
    // A negative row means that the pad has no row to save into, so the list must not be read with
    // it.
    int row = stat_dbox_pad_save_row(pad, owner, "stat_dbox_base_desc_save", &st);
    if (row < 0) return 1;
    StatT_Desc *desc = stat_base_row(st, row);
    Kel_Textlist_Lines_Dealloc(desc->desc_tl);
    Hux_Pad_Dbox_Contents_Transfer(pad, desc->desc_tl);
    // With the slot cleared the row counts as having no pad open, and a click on its description
    // can open a new one.
    st->pads.pads[row] = nullptr;
    Hux_Dbox_Refresh_Force(st->dbox);
    return 1;
}

int stat_dbox_base_desc_close(HuxT_Dbox *pad, HuxT_Dbox *owner) {
    KEL_FN("stat_dbox_base_desc_close");
    return stat_dbox_pad_close(pad, owner, "stat_dbox_base_desc_close");
}

/* ------------------------------------------------------------------------
** Buttons
*/

int stat_dbox_base_ok(HuxT_Control *ctl) {
    KEL_FN("stat_dbox_base_ok");
    StatT_Dbox_Base_State *st = stat_base_state(ctl);
    if (!st) return 1;
    /* A refused pending edit keeps the dialog open. */
    if (Hux_Ctl_Table_Cell_Edit_Close(st->table) != 1) return 1;
    // The dialog's destroy procedure deletes the state during this call, so st must not be used
    // after it.
    stat_base_finish(st, st->ok_hndl);
    return 1;
}

int stat_dbox_base_cancel(HuxT_Control *ctl) {
    KEL_FN("stat_dbox_base_cancel");
    StatT_Dbox_Base_State *st = stat_base_state(ctl);
    if (!st) return 1;
    Hux_Ctl_Table_Cell_Edit_Quit(st->table); /* an edit in progress is abandoned */
    // The cancel callback also receives the tidied working list, including edits already stored,
    // and not the list the caller passed in.
    stat_base_finish(st, st->cancel_hndl);
    return 1;
}

int stat_dbox_base_delete(HuxT_Control *ctl) {
    KEL_FN("stat_dbox_base_delete");
    StatT_Dbox_Base_State *st = stat_base_state(ctl);
    if (!st) return 1;
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(st->table, &row, &col);
    // The edit is ended before the entry goes, because a deletion moves the later rows up and an
    // open edit would then belong to another row. Without a selection the row is still -1 and
    // nothing is deleted.
    Hux_Ctl_Table_Cell_Edit_Close(st->table);
    if (stat_dbox_table_row_delete(st, row, stat_base_entry_destroy))
        Hux_Dbox_Refresh_Force(st->dbox);
    return 1;
}
