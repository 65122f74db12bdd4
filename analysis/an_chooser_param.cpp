/*
** The chooser's parameter dialog, "Enter Parameters": a table of the
** parameter names and their values, edited in the caller's value list in
** place, with OK (the caller's procedure) and Cancel.  Values accepted into
** cells stay after a Cancel.
*/
#include <cstring>
#include <string>

#include "an_int.h"

namespace {

/* The text the display procedure hands back. */
std::string display_text;

// Reads back the state that open attached to the dialog. The destroy handler sets it to null, a
// case value_cell accepts.
AnT_Chooser_Param_Dbox_State *state_of(HuxT_Control *ctl) {
    return static_cast<AnT_Chooser_Param_Dbox_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

// Shared by click, convert, store and tab, so they agree on what is editable. With three names,
// rows 0 to 2 of column 1 pass; the heading row -1, row 3 and the name column do not.
bool value_cell(const AnT_Chooser_Param_Dbox_State *st, int row, int column) {
    return st && column == 1 && row >= 0 && row < Kel_Textlist_Count(st->filter_param_names);
}

} // namespace

// Both lists are kept by pointer, so they must outlive the dialog. An empty name list, lack of
// memory or a dialog that cannot be made gives null and leaves the slot as it was.
HuxT_Dbox *an_chooser_param_dbox_open(KelT_Textlist *names, KelT_Textlist *values, const HuxT_Bbox *bounds,
                                      AnT_Chooser_Param_Proc ok_proc, AnT_Chooser_Param_Proc cancel_proc,
                                      void *client_state, HuxT_Dbox **slot) {
    KEL_FN("an_chooser_param_dbox_open");
    if (Kel_Textlist_Count(names) == 0) return nullptr;
    auto *st = static_cast<AnT_Chooser_Param_Dbox_State *>(Kel_Alloc_Memory(sizeof(AnT_Chooser_Param_Dbox_State)));
    if (!st) return nullptr;
    std::memset(st, 0, sizeof *st);
    st->ok_proc = ok_proc;
    st->cancel_proc = cancel_proc;
    st->client_state_ptr = client_state;
    st->filter_param_names = names;
    st->filter_param_values = values;
    st->slot = slot;
    HuxT_Dbox *d = Hux_Dbox_Create("Enter Parameters", bounds, 5, st);
    if (!d) {
        // The destroy handler is not attached yet, so the state is freed by hand.
        Kel_Free_Memory(st);
        return nullptr;
    }
    st->dialog = d;
    if (slot) *slot = d;
    // From here on this handler frees the state; OK and Cancel leave that to it.
    Hux_Dbox_Action_Set(d, 6, an_chooser_param_dbox_destroy_handle);
    HuxT_Bbox r{0, 0, 150, 150};
    const int widths[2] = {150, 150};
    st->table = Hux_Ctl_Table_Create("ParamTable", &r, 0, 0, Kel_Textlist_Count(names), 2, widths,
                                     an_chooser_param_dbox_table_left, an_chooser_param_dbox_table_display,
                                     an_chooser_param_dbox_table_convert, an_chooser_param_dbox_table_store,
                                     an_chooser_param_dbox_table_tab);
    // A null table makes the layout, the OK handler and the edit start below pass over it.
    if (Hux_Dbox_Ctl_Add(d, st->table) != 1) st->table = nullptr;
    st->cancel_button = Hux_Ctl_Button_Create("Cancel", &r, 0, "Cancel", an_chooser_param_dbox_cancel_handle);
    if (Hux_Dbox_Ctl_Add(d, st->cancel_button) == 1)
        Hux_Ctl_Strings_Set(st->cancel_button, nullptr, "Cancel Changes", nullptr, nullptr);
    st->ok_button = Hux_Ctl_Button_Create("Ok", &r, 0, "OK", an_chooser_param_dbox_ok_handle);
    if (Hux_Dbox_Ctl_Add(d, st->ok_button) == 1) {
        Hux_Ctl_Strings_Set(st->ok_button, nullptr, "Accept Changes", nullptr, nullptr);
        Hux_Dbox_Ctl_Default_Set(d, st->ok_button);
    }
    an_chooser_param_dbox_update(st);
    Hux_Dbox_Show(d);
    if (st->table) Hux_Ctl_Table_Cell_Edit_Begin(st->table, 0, 1);
    return d;
}

// Buttons keep a fixed size in the lower right corner and the table takes the rest. A client area
// of 400 by 300 puts OK at 310,266 to 390,290, Cancel at 220,266 to 300,290 and the table at 10,10
// to 390,256.
void an_chooser_param_dbox_update(AnT_Chooser_Param_Dbox_State *st) {
    int w = 0, h = 0;
    an_dbox_client_size(st->dialog, &w, &h);
    const struct {
        HuxT_Control *ctl;
        HuxT_Bbox box;
    } layout[] = {{st->ok_button, {w - 90, h - 34, w - 10, h - 10}},
                  {st->cancel_button, {w - 180, h - 34, w - 100, h - 10}},
                  {st->table, {10, 10, w - 10, h - 44}}};
    for (const auto &l : layout)
        if (l.ctl) Hux_Ctl_Bounds_Set(l.ctl, &l.box);
}

int an_chooser_param_dbox_table_left(HuxT_Control *ctl, int row, int column) {
    AnT_Chooser_Param_Dbox_State *st = state_of(ctl);
    // The edit in progress must close first; when its text is refused, the click is dropped.
    if (Hux_Ctl_Table_Cell_Edit_Close(ctl) != 1) return 0;
    if (value_cell(st, row, column)) {
        Hux_Ctl_Table_Cell_Edit_Begin(ctl, row, column);
        Hux_Ctl_Table_Cell_Edit_Dirty_Set(ctl);
    } else {
        Hux_Ctl_Table_Cell_Read_Only(ctl); /* a name: no edit starts */
    }
    return 0;
}

// The pointer returned is into the one shared string, so it holds until the next call. Row -1 is
// the heading; cells out of range give an empty text.
const char *an_chooser_param_dbox_table_display(HuxT_Control *ctl, int row, int column) {
    AnT_Chooser_Param_Dbox_State *st = state_of(ctl);
    display_text.clear();
    if (row == -1) display_text = column == 0 ? "Parameter" : column == 1 ? "Value" : "";
    else if (st && row >= 0 && row < Kel_Textlist_Count(st->filter_param_names) && (column == 0 || column == 1))
        display_text = Kel_Textlist_Line_Get(column == 0 ? st->filter_param_names : st->filter_param_values, row);
    return display_text.c_str();
}

// Answers 1 to accept and 0 to refuse. The text itself goes into the value, not a parsed number,
// so 1.50 keeps its last zero.
int an_chooser_param_dbox_table_convert(HuxT_Control *ctl, int row, int column, const char *text, HuxT_Value *value) {
    if (!value_cell(state_of(ctl), row, column)) return 1;
    if (!text || !text[0] || !Kel_Str_Is_Double(text)) {
        Hux_Msg(1, "Parameter values must be floating-point numbers.", "", "");
        return 0; /* the edit stays open */
    }
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

int an_chooser_param_dbox_table_store(HuxT_Control *ctl, int row, int column, HuxT_Value *value) {
    AnT_Chooser_Param_Dbox_State *st = state_of(ctl);
    if (value_cell(st, row, column)) {
        const char *text = Hux_Dbox_Value_String_Get(value);
        Kel_Textlist_Line_Set(st->filter_param_values, row, text ? text : "");
    }
    return 0;
}

int an_chooser_param_dbox_table_tab(HuxT_Control *ctl, int row, int column) {
    return value_cell(state_of(ctl), row, column) ? 1 : 0;
}

int an_chooser_param_dbox_ok_handle(HuxT_Control *ctl) {
    AnT_Chooser_Param_Dbox_State *st = state_of(ctl);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    if (st->table && Hux_Ctl_Table_Cell_Edit_Close(st->table) != 1) return 0; /* a value refused */
    Hux_Dbox_Hide(d);
    /* The dialog leaves its slot before the procedure runs, which may open
    ** another dialog there. */
    if (st->slot && *st->slot == d) *st->slot = nullptr;
    // With no slot in the state, the destroy handler cannot touch what the procedure put there.
    st->slot = nullptr;
    if (st->ok_proc) st->ok_proc(st->client_state_ptr);
    Hux_Dbox_Destroy(d);
    return 0;
}

// Here the slot still holds the dialog while the procedure runs, and the destroy handler empties
// it. An open edit is not closed first, so its text is not checked here.
int an_chooser_param_dbox_cancel_handle(HuxT_Control *ctl) {
    AnT_Chooser_Param_Dbox_State *st = state_of(ctl);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    if (st->cancel_proc) st->cancel_proc(st->client_state_ptr);
    Hux_Dbox_Destroy(d);
    return 0;
}

int an_chooser_param_dbox_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    auto *st = static_cast<AnT_Chooser_Param_Dbox_State *>(Hux_Dbox_State_Get(dialog));
    if (!st) return 0;
    // Cleared before the free, so a second run of this handler finds null and stops.
    Hux_Dbox_State_Set(dialog, nullptr);
    if (st->slot && *st->slot == dialog) *st->slot = nullptr;
    Kel_Free_Memory(st);
    return 0;
}
