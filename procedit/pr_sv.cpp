/*
** The state variables dialog: the model's state variable block as a table
** of one row per variable (type, name, comment), parsed by the process
** model compiler and written back in a fixed layout on OK.  The table
** edits the dialog's own lists; the block changes at OK alone, in the
** model the dialog was opened on.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "comp.h"
#include "pr_int.h"

// The order fixes the column numbers used throughout the table handlers: 0 is the type, 1 the
// name, 2 the comment.
const char *const PrI_Sv_Col_Names[3] = {"Type", "Name", "Comments"};

namespace {

// Lines that open with a bracket are headings, which pr_sv_table_convert refuses as values. The
// choices carry three leading spaces, the same form type_menu_add builds, so that its duplicate
// search can match them. The user heading must stay last because the model's own types are
// appended after it.
const char *const kTypeMenu[] = {"[C Types    ]",  "   int",       "   double",     "   float",
                                 "   char",         "[TELVO Types]", "   Distribution *",
                                 "   Objid",        "   Packet *",   "   Prohandle",
                                 "   Stathandle",   "[User Types ]"};

// The buffer has room for the whole input because stripping never lengthens it. Returning through
// c_str() cuts the result at the terminator; returning the buffer itself would keep the trailing
// NULs and break comparisons with other strings. A null text gives an empty string.
std::string stripped(const char *text) {
    std::string s = text ? text : "";
    std::string out(s.size() + 1, '\0');
    pr_sv_string_whitespace_strip(s.c_str(), out.data());
    return out.c_str();
}

// The types list stands for all the lists: types, bare_names, written_names and comments run in
// parallel, with index i the same variable in each. Whatever adds or removes a row must do so in
// all four.
int row_count(const PrT_Sv_Dbox_State *st) { return Kel_Textlist_Count(st->types); }

// The result may be null: a row added in the table has no comment list until its pad is first
// saved. The row is not checked here, so callers must pass one below row_count.
KelT_Textlist *comment_at(const PrT_Sv_Dbox_State *st, int row) {
    return static_cast<KelT_Textlist *>(st->comments->items[row]);
}

// The search is made with the indent in place, so "int" becomes "   int", is found among the fixed
// entries and is not added again. A type not yet in the menu lands at its end, under the user
// heading.
void type_menu_add(PrT_Sv_Dbox_State *st, const char *type) {
    std::string line = "   " + std::string(type ? type : "");
    if (Kel_Textlist_Line_Find(st->type_menu, line.c_str()) < 0)
        Kel_Textlist_Append(st->type_menu, line.c_str());
}

PrT_Sv_Dbox_State *state_of(HuxT_Dbox *dbox) {
    return static_cast<PrT_Sv_Dbox_State *>(Hux_Dbox_State_Get(dbox));
}

HuxT_Control *table_of(HuxT_Dbox *dbox) { return Hux_Dbox_Ctl_Get(dbox, "sv_table"); }

// The state forgets the pad before the pad is destroyed. Should the destruction call
// pr_sv_dbox_comments_close, that finds no matching pad and leaves the state alone.
void comment_pad_close(PrT_Sv_Dbox_State *st) {
    HuxT_Dbox *pad = st->comment_pad;
    st->comment_pad = nullptr;
    st->pad_row = 0;
    st->dbox_to_redraw = nullptr;
    Hux_Dbox_Destroy(pad);
}

/* However the dialog goes: its comment pad with it, the block free for
** another dialog or pad, the state freed. */
int sv_dbox_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    // A second call finds no state and does nothing, because the pointer is taken off the dialog
    // before anything is freed.
    PrT_Sv_Dbox_State *st = state_of(dbox);
    if (!st) return 1;
    Hux_Dbox_State_Set(dbox, nullptr);
    // The pad goes before the state is freed, since its save and close callbacks hold the state
    // pointer.
    if (st->comment_pad) comment_pad_close(st);
    // The area is released only if it still records this dialog. After dialog_end the index is
    // already -1, and an area since taken by another dialog or pad must keep its marks.
    if (st->area->pad_index == Hux_Dbox_Ptr_To_Area_Index(dbox)) {
        st->area->visible = 0;
        st->area->pad_index = -1;
    }
    pr_sv_dbox_state_destroy(st);
    return 1;
}

void comment_pad_open(HuxT_Dbox *dbox, PrT_Sv_Dbox_State *st, int row) {
    if (st->comment_pad) comment_pad_close(st); /* one pad at a time: it writes into its row */
    HuxT_Bbox d;
    Hux_Dbox_Bounds_Get(dbox, &d);
    // The pad stands 5 to the right of the dialog, 550 wide and as high as the dialog: with d.x2
    // at 700 it spans 705 to 1255.
    HuxT_Bbox rect = {static_cast<short>(d.x2 + 5), d.y1, static_cast<short>(d.x2 + 5 + 550), d.y2};
    char title[600];
    snprintf(title, sizeof title, "Comments for variable (%s)",
             Kel_Textlist_Line_Get(st->bare_names, row));
    st->comment_pad = Hux_Pad_Dbox_Create(title, comment_at(st, row), &rect, 0, 0, 2147483647, 111,
                                          pr_sv_dbox_comments_save, pr_sv_dbox_comments_close, st);
    // The row is kept as a number, not as a list pointer, so pr_sv_dbox_delete has to adjust it
    // when an earlier row goes.
    st->pad_row = row;
    st->dbox_to_redraw = dbox;
}

// Common end of OK, Cancel and Edit Ascii. The area is released before the dialog is destroyed, so
// it is free for a new dialog or pad by the time this returns. Callers must not use the state
// afterwards, as sv_dbox_destroy frees it.
void dialog_end(HuxT_Dbox *dbox) {
    PrT_Sv_Dbox_State *st = state_of(dbox);
    if (st) {
        st->area->visible = 0;
        st->area->pad_index = -1;
    }
    Hux_Dbox_Destroy(dbox);
}

/* The dialog of a pending Edit Ascii question, told from a later one at
** the same address by its area index. */
struct Ascii_Question {
    HuxT_Dbox *dbox;
    int index;
};

// The index is compared first, and the state is looked up only when it matches. If the dialog has
// gone in the meantime, the answer does nothing but free the question. Each answer handler frees
// the question it is given.
void ascii_yes(void *client) {
    auto *q = static_cast<Ascii_Question *>(client);
    if (Hux_Dbox_Ptr_To_Area_Index(q->dbox) == q->index && state_of(q->dbox))
        pr_sv_dbox_edit_ascii_confirm(q->dbox);
    delete q;
}

void ascii_no(void *client) {
    pr_sv_dbox_edit_ascii_cancel(nullptr);
    delete static_cast<Ascii_Question *>(client);
}

} // namespace

/* ========================================================================
** Text helpers
*/
extern "C" void pr_sv_string_whitespace_strip(const char *source, char *dest) {
    // dest needs room for the length of source plus one. It becomes an empty string before source
    // is looked at, so a null source still leaves a valid result.
    if (!dest) return;
    dest[0] = '\0';
    if (!source) return;
    const char *b = source;
    while (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r' || *b == '\v' || *b == '\f') b++;
    // The two ends are treated differently: all white space goes at the front, but only spaces at
    // the back. "\t int  " gives "int", while "int\t" keeps its tab, which is why pr_sv_dbox_ok
    // looks for one when it writes a type.
    size_t n = strlen(b);
    while (n > 0 && b[n - 1] == ' ') n--;
    memmove(dest, b, n);
    dest[n] = '\0';
}

extern "C" void pr_sv_dbox_comment_line_clean(const char *src_str, char *dest_str) {
    if (!dest_str) return;
    std::string out;
    const char *s = src_str ? src_str : "";
    for (size_t i = 0; s[i];) {
        // The opening and closing marks are dropped wherever they stand, but a double slash only
        // at the very start: "// total" gives "total", while "a // b" stays whole.
        bool pair = s[i + 1] && ((s[i] == '/' && s[i + 1] == '*') || (s[i] == '*' && s[i + 1] == '/') ||
                                 (i == 0 && s[i] == '/' && s[i + 1] == '/'));
        if (pair) {
            i += 2;
        } else {
            out += s[i++];
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    size_t b = out.find_first_not_of(" \t\r\n\v\f");
    out = b == std::string::npos ? "" : out.substr(b);
    memcpy(dest_str, out.c_str(), out.size() + 1);
}

/* ========================================================================
** State
*/
extern "C" PrT_Sv_Dbox_State *pr_sv_dbox_state_create(PrT_Tl_Area *tla_ptr) {
    auto *st = static_cast<PrT_Sv_Dbox_State *>(Kel_Alloc_Memory(sizeof(PrT_Sv_Dbox_State)));
    if (!st) return nullptr;
    // Zeroed first so that the failure path below can hand a half-built state to
    // pr_sv_dbox_state_destroy.
    memset(st, 0, sizeof *st);
    st->area = tla_ptr;
    // The current model is noted once, at opening. Another may be current by the time a button is
    // pressed, so the handlers use this one.
    st->model = PrI_Model_Ptr;
    st->types = Kel_Textlist_Create();
    st->bare_names = Kel_Textlist_Create();
    st->written_names = Kel_Textlist_Create();
    st->type_menu = Kel_Textlist_Create();
    st->comments = Kel_Ll_Create();
    if (!st->types || !st->bare_names || !st->written_names || !st->type_menu || !st->comments ||
        pr_state_vars_parse_core(tla_ptr, st->types, st->bare_names, st->written_names,
                                 st->comments, 0) != 1) {
        pr_sv_dbox_state_destroy(st);
        return nullptr;
    }
    // The types are stripped before the menu is built, so that the same type with different
    // leading blanks gives one entry.
    for (int i = 0; i < row_count(st); i++)
        Kel_Textlist_Line_Set(st->types, i, stripped(Kel_Textlist_Line_Get(st->types, i)).c_str());
    for (const char *line : kTypeMenu) Kel_Textlist_Append(st->type_menu, line);
    for (int i = 0; i < row_count(st); i++) type_menu_add(st, Kel_Textlist_Line_Get(st->types, i));
    return st;
}

extern "C" void pr_sv_dbox_state_destroy(PrT_Sv_Dbox_State *st) {
    if (!st) return;
    // The comment lists are the items of the linked list and belong to the state, so they are
    // destroyed before the list that holds them.
    for (int i = st->comments ? st->comments->count - 1 : -1; i >= 0; i--)
        Kel_Textlist_Destroy(comment_at(st, i));
    Kel_Ll_Destroy(st->comments);
    for (KelT_Textlist *l : {st->types, st->bare_names, st->written_names, st->type_menu})
        Kel_Textlist_Destroy(l);
    Kel_Free_Memory(st);
}

/* ========================================================================
** Opening
*/
extern "C" void pr_sv_dbox_open(PrT_Tl_Area *tla_ptr) {
    KEL_FN("pr_sv_dbox_open");
    if (!tla_ptr) return;
    if (tla_ptr->visible) {
        char line[600];
        snprintf(line, sizeof line, "An dialog box for '%s' is already open", tla_ptr->name);
        Hux_Msg(1, line, nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    PrT_Sv_Dbox_State *st = pr_sv_dbox_state_create(tla_ptr);
    // The dialog opens at the bounds kept in the area, narrowed to the short coordinates of the
    // box.
    HuxT_Bbox bounds = {static_cast<short>(tla_ptr->bounds[0]), static_cast<short>(tla_ptr->bounds[1]),
                        static_cast<short>(tla_ptr->bounds[2]), static_cast<short>(tla_ptr->bounds[3])};
    HuxT_Dbox *dbox = st ? Hux_Dbox_Create(tla_ptr->name, &bounds, 9, st) : nullptr;
    if (!dbox) {
        pr_sv_dbox_state_destroy(st);
        Hux_Restore_Button();
        return;
    }
    Hux_Dbox_Action_Set(dbox, 6, sv_dbox_destroy);
    static const int widths[3] = {200, 200, 250};
    HuxT_Bbox small = {10, 10, 10, 10};
    // One row more than there are variables: the last one is empty, and a click in it adds a
    // variable.
    HuxT_Control *table = Hux_Ctl_Table_Create("sv_table", &small, 2, 0, row_count(st) + 1, 3,
                                               widths, pr_sv_table_left, pr_sv_table_display,
                                               pr_sv_table_convert, pr_sv_table_store,
                                               pr_sv_table_filter);
    Hux_Dbox_Ctl_Add(dbox, table);
    Hux_Ctl_Strings_Set(table, "", "Edit Table Cell", "", nullptr);
    Hux_Ctl_Table_Rows_Vis_Set(table, 12);
    HuxT_Bbox tb;
    Hux_Ctl_Bounds_Get(table, &tb);
    const struct {
        const char *label;
        HuxT_Ctl_Proc proc;
    } buttons[] = {{"OK", pr_sv_dbox_ok},
                   {"Cancel", pr_sv_dbox_cancel},
                   {"Delete", pr_sv_dbox_delete},
                   {"Edit Ascii", pr_sv_dbox_edit_ascii}};
    int right = tb.x2;
    HuxT_Bbox ok_box{};
    // Each button is 80 wide and starts 100 to the left of the one before. With the table ending
    // at 700, OK spans 620 to 700, Cancel 520 to 600, Delete 420 to 500 and Edit Ascii 320 to 400.
    for (const auto &b : buttons) { /* right to left under the table */
        HuxT_Bbox box = {static_cast<short>(right - 80), static_cast<short>(tb.y2 + 20),
                         static_cast<short>(right), static_cast<short>(tb.y2 + 44)};
        HuxT_Control *button = Hux_Ctl_Button_Create(b.label, &box, 0, b.label, b.proc);
        Hux_Dbox_Ctl_Add(dbox, button);
        if (b.proc == pr_sv_dbox_ok) {
            Hux_Dbox_Ctl_Default_Set(dbox, button);
            ok_box = box;
        }
        right -= 100;
    }
    // OK is the rightmost button in the lowest row, so its corner plus a margin of 10 gives the
    // dialog's right and bottom edges. The upper left corner stays as it was.
    Hux_Dbox_Bounds_Get(dbox, &bounds);
    bounds.x2 = static_cast<short>(ok_box.x2 + 10);
    bounds.y2 = static_cast<short>(ok_box.y2 + 10);
    Hux_Dbox_Bounds_Set(dbox, &bounds);
    // From here a second opening is refused, and the index lets sv_dbox_destroy recognise the area
    // as its own.
    tla_ptr->visible = 1;
    tla_ptr->pad_index = Hux_Dbox_Ptr_To_Area_Index(dbox);
    pr_model_dbox_tie(st->model, dbox);
    Hux_Dbox_Show(dbox);
    Hux_Restore_Button();
}

/* ========================================================================
** The table
*/
extern "C" const char *pr_sv_table_display(HuxT_Control *ctl_ptr, int row, int col) {
    PrT_Sv_Dbox_State *st = state_of(Hux_Ctl_Owner(ctl_ptr));
    // Row -1 asks for the column titles. The empty last row falls to the next test and shows blank
    // cells.
    if (row == -1) return col >= 0 && col < 3 ? PrI_Sv_Col_Names[col] : "";
    if (!st || row < 0 || row >= row_count(st)) return "";
    const char *text = nullptr;
    switch (col) {
    case 0: text = Kel_Textlist_Line_Get(st->types, row); break;
    case 1: text = Kel_Textlist_Line_Get(st->written_names, row); break;
    // Only the first line of a comment fits the cell; the rest is seen in the pad.
    case 2: text = Kel_Textlist_Line_Get(comment_at(st, row), 0); break;
    default: break;
    }
    return text ? text : "";
}

extern "C" int pr_sv_table_left(HuxT_Control *ctl_ptr, int row, int col) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl_ptr);
    PrT_Sv_Dbox_State *st = state_of(dbox);
    if (!st || row < 0) return 0; /* the title row */
    // A click below the last variable adds one with default texts, in all four lists. With 3
    // variables the table has rows 0 to 3; a click in row 3 makes 4 variables and 5 rows, so that
    // an empty row again follows.
    if (row >= row_count(st)) {
        Kel_Textlist_Append(st->types, "int");
        Kel_Textlist_Append(st->written_names, "new_variable");
        Kel_Textlist_Append(st->bare_names, "new_variable");
        // No comment list yet; pr_sv_dbox_comments_save creates it at the first save.
        Kel_Ll_Append_Tail(st->comments, nullptr);
        Hux_Ctl_Table_Rows_Set(ctl_ptr, row + 2, 1);
        row = row_count(st) - 1;
    }
    Hux_Ctl_Table_Selection_Set(ctl_ptr, row, col);
    if (col == 0) {
        std::string type = stripped(Kel_Textlist_Line_Get(st->types, row));
        // The menu starts with the cell's present type, then lists the others with their headings,
        // and ends with the entry that pr_sv_table_convert turns into typing in the cell.
        std::vector<std::string> entries = {type};
        for (int i = 0; i < Kel_Textlist_Count(st->type_menu); i++) {
            const char *line = Kel_Textlist_Line_Get(st->type_menu, i);
            if (stripped(line) != type) entries.push_back(line); /* the current type once */
        }
        entries.push_back("Edit...");
        // The pointers are collected only once entries is complete. Taken earlier, they could be
        // left dangling when the vector grows and moves its strings.
        std::vector<const char *> names;
        for (const std::string &e : entries) names.push_back(e.c_str());
        Hux_Ctl_Table_Cell_Menu_Edit(ctl_ptr, names.data(), static_cast<int>(names.size()));
    } else if (col == 2) {
        // A comment may have several lines, so the cell itself is not edited; the pad is opened
        // instead.
        Hux_Ctl_Table_Cell_Edit_Close(ctl_ptr);
        Hux_Ctl_Table_Cell_Read_Only(ctl_ptr);
        comment_pad_open(dbox, st, row);
    }
    return 0;
}

// Returns 1 only with a value set for pr_sv_table_store. A 0 means there is nothing to store:
// typing has just begun, a heading was picked or the text was empty.
extern "C" int pr_sv_table_convert(HuxT_Control *ctl_ptr, int row, int col, const char *text,
                                   HuxT_Value *val_ptr) {
    if (text && strcmp(text, "Edit...") == 0) {
        Hux_Ctl_Table_Cell_Edit_Begin(ctl_ptr, row, col);
        return 0;
    }
    // Removes the indent of a menu entry, so "   double" is stored as "double".
    std::string s = stripped(text);
    if (!s.empty() && s[0] == '[') return 0; /* a heading of the type menu */
    if (s.empty()) {
        Hux_Msg(1, "Variable type or name must not be an empty string.", nullptr, nullptr);
        return 0;
    }
    Hux_Dbox_Value_String_Set(val_ptr, s.c_str());
    return 1;
}

extern "C" int pr_sv_table_store(HuxT_Control *ctl_ptr, int row, int col, HuxT_Value *value) {
    PrT_Sv_Dbox_State *st = state_of(Hux_Ctl_Owner(ctl_ptr));
    if (!st || row < 0 || row >= row_count(st)) return 0;
    Hux_Ctl_Table_Selection_Set(ctl_ptr, row, col);
    const char *text = value && value->text ? value->text : "";
    if (col == 0) {
        Kel_Textlist_Line_Set(st->types, row, text);
        // A type typed by hand is offered in the menu for the other rows too.
        type_menu_add(st, text);
    } else if (col == 1) {
        char bare[512];
        // Both forms of the name change together: the written one is shown in the table and put
        // into the block, the bare one titles the comment pad.
        Kel_Extract_Sub_String(text, bare, sizeof bare);
        Kel_Textlist_Line_Set(st->written_names, row, text);
        Kel_Textlist_Line_Set(st->bare_names, row, bare);
    }
    st->changed = 1;
    return 1;
}

extern "C" int pr_sv_table_filter(HuxT_Control *, int, int) { return 0; }

/* ========================================================================
** Comment pad
*/
extern "C" int pr_sv_dbox_comments_save(HuxT_Dbox *pad, void *state) {
    auto *st = static_cast<PrT_Sv_Dbox_State *>(state);
    // A pad the state no longer tracks must not write, as pad_row now belongs to another pad or to
    // none.
    if (!st || st->comment_pad != pad) return 1;
    int row = st->pad_row;
    if (row >= 0 && row < row_count(st)) {
        // The old list is emptied and used again if there is one. If a new list can't be created,
        // the row keeps its null entry.
        KelT_Textlist *list = comment_at(st, row);
        if (list) Kel_Textlist_Lines_Dealloc(list);
        else list = Kel_Textlist_Create();
        if (list) {
            Hux_Pad_Dbox_Contents_Transfer(pad, list);
            st->comments->items[row] = list;
        }
        Hux_Dbox_Refresh_Force(st->dbox_to_redraw);
        st->changed = 1;
    }
    st->comment_pad = nullptr;
    st->pad_row = 0;
    st->dbox_to_redraw = nullptr;
    return 1;
}

extern "C" int pr_sv_dbox_comments_close(HuxT_Dbox *pad, void *state) {
    auto *st = static_cast<PrT_Sv_Dbox_State *>(state);
    if (st && st->comment_pad == pad) {
        st->comment_pad = nullptr;
        st->pad_row = 0;
        st->dbox_to_redraw = nullptr;
    }
    return 1;
}

/* ========================================================================
** Buttons
*/
extern "C" int pr_sv_dbox_delete(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    PrT_Sv_Dbox_State *st = state_of(dbox);
    HuxT_Control *table = table_of(dbox);
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(table, &row, &col);
    /* No selection, or the empty row after the last variable. */
    if (!st || row < 0 || col < 0 || row >= row_count(st)) return 0;
    // The pad of the deleted row is closed, since its comment list is destroyed below. A pad on a
    // later row follows its variable: with the pad on row 4, deleting row 2 makes it 3. Without
    // this its save would go into the wrong variable.
    if (st->comment_pad && st->pad_row == row) comment_pad_close(st);
    else if (st->comment_pad && st->pad_row > row) st->pad_row--;
    Kel_Textlist_Delete_Position(st->types, row);
    Kel_Textlist_Delete_Position(st->bare_names, row);
    Kel_Textlist_Delete_Position(st->written_names, row);
    Kel_Textlist_Destroy(static_cast<KelT_Textlist *>(Kel_Ll_Delete_Position(st->comments, row)));
    Hux_Ctl_Table_Rows_Set(table, row_count(st) + 1, 0);
    Hux_Ctl_Table_Top_Row_Set(table, 0);
    Hux_Dbox_Refresh_Force(dbox);
    return 0;
}

extern "C" int pr_sv_dbox_ok(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    PrT_Sv_Dbox_State *st = state_of(dbox);
    if (!st) return 0;
    int n = row_count(st);
    // All pairs are compared before the block is touched, so a refusal leaves both the text and
    // the dialog as they were.
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++)
            if (strcmp(Kel_Textlist_Line_Get(st->written_names, i),
                       Kel_Textlist_Line_Get(st->written_names, j)) == 0) {
                char line[700];
                snprintf(line, sizeof line, "The state variable (%s) appears more",
                         Kel_Textlist_Line_Get(st->written_names, i));
                Hux_Msg(3, line, "than once in the state variable table.",
                        "Duplicate variable names are not allowed.");
                return 0;
            }
    KelT_Textlist *text = st->area->text;
    Kel_Textlist_Lines_Dealloc(text);
    for (int i = 0; i < n; i++) {
        KelT_Textlist *comment = comment_at(st, i);
        std::vector<std::string> cleaned;
        size_t width = 0;
        for (int k = 0; k < Kel_Textlist_Count(comment); k++) {
            const char *l = Kel_Textlist_Line_Get(comment, k);
            std::string out(strlen(l) + 1, '\0');
            pr_sv_dbox_comment_line_clean(l, out.data());
            cleaned.push_back(out.c_str());
            width = std::max(width, cleaned.back().size());
        }
        // The 4 covers the opening mark, its space and one space before the closing mark, so that
        // the closing marks line up. With texts of 5 and 10 characters the width is 14; both lines
        // are filled to 14 and end at 16.
        width += 4;
        for (const std::string &c : cleaned) {
            std::string line = "/* " + c;
            if (line.size() < width) line.append(width - line.size(), ' ');
            Kel_Textlist_Append(text, (line + "*/").c_str());
        }
        std::string type = Kel_Textlist_Line_Get(st->types, i);
        // One trailing tab is dropped because the declaration adds its own between type and name.
        if (type.size() > 1 && type.back() == '\t') type.pop_back();
        char decl[1200];
        // Gives the type, a tab, a backslash, the name and a semicolon. An empty line follows each
        // variable.
        snprintf(decl, sizeof decl, "%s\t\\%s;", type.c_str(),
                 Kel_Textlist_Line_Get(st->written_names, i));
        Kel_Textlist_Append(text, decl);
        Kel_Textlist_Append(text, "");
    }
    // Must come before dialog_end, after which the state holding the model pointer is gone.
    if (st->model) pr_model_changed(st->model);
    dialog_end(dbox);
    return 0;
}

extern "C" int pr_sv_dbox_cancel(HuxT_Control *ctl) {
    dialog_end(Hux_Ctl_Owner(ctl));
    return 0;
}

extern "C" void pr_sv_dbox_edit_ascii_confirm(HuxT_Dbox *dbox) {
    PrT_Sv_Dbox_State *st = state_of(dbox);
    if (!st) return;
    // Model and area are copied out first because dialog_end frees the state. The dialog must end
    // before the text pad is opened, since both use the same area.
    PrT_Model *model = st->model;
    PrT_Tl_Area *area = model ? &model->sv_area : st->area;
    dialog_end(dbox);
    pr_tl_area_open_for(model, area);
}

extern "C" void pr_sv_dbox_edit_ascii_cancel(HuxT_Dbox *) {}

extern "C" int pr_sv_dbox_edit_ascii(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    PrT_Sv_Dbox_State *st = state_of(dbox);
    if (!st) return 0;
    if (!st->changed) {
        pr_sv_dbox_edit_ascii_confirm(dbox);
        return 0;
    }
    // The question outlives this call and is freed by whichever answer handler runs. If it can't
    // be allocated, nothing is asked and the dialog stays open.
    auto *q = new (std::nothrow) Ascii_Question{dbox, Hux_Dbox_Ptr_To_Area_Index(dbox)};
    if (!q) return 0;
    HuxT_Point corner = {0, 0};
    Hux_Sector_Corner(&corner);
    Hux_Confirm_Dbox_Create(Hux_Point_Pack(corner.x, corner.y), "Lose changes to state variables ?",
                            q, ascii_yes, ascii_no);
    return 0;
}
