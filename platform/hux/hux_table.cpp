/*
** Tables of text cells (Hux_Table_*): columns each with a cell procedure,
** rows of texts, and a dialog of its own that shows them, so that the
** driver's cell edits and clicks reach it.  A click asks the column's
** procedure how the cell is edited (phase 30); a value set is stored and
** reported to it (phase 40).  The row text form joins and splits rows for
** the table's clients' files.
*/
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hux_internal.h"

namespace {

struct Column {
    std::string title;
    HuxT_Table_Col_Proc proc;
    int width;
};

} // namespace

/* A cell: its table, place and text. */
struct HuxT_Table_Cell {
    int table;
    int row;
    int col;
    std::string text;
};

namespace {

struct Table {
    int index = -1;
    std::vector<Column> cols;
    std::deque<HuxT_Table_Cell> cells; /* row-major, stable addresses */
    int rows = 0;
    HuxT_Dbox *dbox = nullptr;
    HuxT_Control *ctl = nullptr;
    HuxT_Proc completion = nullptr;
    int (*abort)(void) = nullptr;
    std::string help;
    /* The choice a click offered: its cell and entries. */
    int choice_row = -1, choice_col = -1;
    std::vector<std::string> choices;
};

struct Tables {
    std::vector<Column> pending; /* the columns of the next open */
    std::string title = "Table";  /* and its dialog's title */
    std::map<int, std::unique_ptr<Table>> open;
    int next = 0;
};

Tables &tables() {
    static auto *t = new Tables;
    return *t;
}

Table *table_at(int index) {
    auto &open = tables().open;
    auto it = open.find(index);
    return it == open.end() ? nullptr : it->second.get();
}

Table *table_of(HuxT_Control *ctl) {
    for (auto &[index, t] : tables().open)
        if (t->ctl == ctl && t->dbox && hux_dbox_alive(t->dbox)) return t.get();
    return nullptr;
}

HuxT_Table_Cell *cell_at(Table *t, int row, int col) {
    if (!t || row < 0 || row >= t->rows || col < 0 || col >= static_cast<int>(t->cols.size()))
        return nullptr;
    return &t->cells[static_cast<size_t>(row) * t->cols.size() + static_cast<size_t>(col)];
}

void rows_append(Table *t, int count) {
    for (int r = 0; r < count; r++, t->rows++)
        for (int c = 0; c < static_cast<int>(t->cols.size()); c++)
            t->cells.push_back(HuxT_Table_Cell{t->index, t->rows, c, std::string()});
}

void view_update(Table *t) {
    if (!t->dbox || !hux_dbox_alive(t->dbox)) return;
    Hux_Ctl_Table_Rows_Set(t->ctl, t->rows, 0);
    Hux_Dbox_Refresh_Force(t->dbox);
}

/* The cell written into out: the runs between the characters escaped are
** copied whole. */
void text_append(std::string &out, const std::string &cell) {
    const char *p = cell.data(), *end = p + cell.size(), *run = p;
    for (; p < end; p++) {
        const char ch = *p;
        if (ch != '\\' && ch != '\t' && ch != '\n') continue;
        out.append(run, static_cast<size_t>(p - run));
        out += '\\';
        out += ch == '\\' ? '\\' : ch == '\t' ? 't' : 'n';
        run = p + 1;
    }
    out.append(run, static_cast<size_t>(end - run));
}

/* The row's text form into out (its room kept from row to row). */
void row_text_into(Table *t, int row, std::string &out) {
    out.clear();
    for (int c = 0; c < static_cast<int>(t->cols.size()); c++) {
        if (c) out += '\t';
        text_append(out, cell_at(t, row, c)->text);
    }
}

std::string row_text(Table *t, int row) {
    std::string out;
    row_text_into(t, row, out);
    return out;
}

/* The cells of a row's text form: true when it holds exactly cols cells,
** each of whose backslashes starts one of the three escapes. */
bool text_split(const char *text, int cols, std::vector<std::string> *cells) {
    if (!text || cols < 1) return false;
    if (cells) cells->assign(1, std::string());
    int count = 1;
    for (const char *p = text; *p; p++) {
        if (*p == '\t') {
            if (++count > cols) return false;
            if (cells) cells->emplace_back();
            continue;
        }
        char ch = *p;
        if (ch == '\\') {
            switch (*++p) {
            case '\\': ch = '\\'; break;
            case 't': ch = '\t'; break;
            case 'n': ch = '\n'; break;
            default: return false; /* another escape, or one cut at the end */
            }
        }
        if (cells) cells->back() += ch;
    }
    return count == cols;
}

/* The driver's view of the table: a click asks the column's procedure. */
int cell_click(HuxT_Control *ctl, int row, int col) {
    Table *t = table_of(ctl);
    HuxT_Table_Cell *cell = cell_at(t, row, col);
    if (!cell) return 0;
    const int index = t->index;
    t->choice_row = t->choice_col = -1;
    t->choices.clear();
    KelT_Textlist *choices = nullptr;
    const int how = t->cols[col].proc ? t->cols[col].proc(cell, 30, nullptr, &choices) : 0;
    t = table_at(index); /* the procedure may have closed the table */
    if (t && how == HUXC_TABLE_EDIT_CHOICE && choices) {
        t->choice_row = row;
        t->choice_col = col;
        for (int i = 0; i < Kel_Textlist_Count(choices); i++)
            t->choices.push_back(hux_str(Kel_Textlist_Line_Get(choices, i)));
    }
    if (choices) Kel_Textlist_Destroy(choices);
    if (!t || (how != HUXC_TABLE_EDIT_PROMPT && how != HUXC_TABLE_EDIT_CHOICE))
        Hux_Ctl_Table_Cell_Read_Only(ctl);
    return 1;
}

const char *cell_display(HuxT_Control *ctl, int row, int col) {
    Table *t = table_of(ctl);
    if (!t || col < 0 || col >= static_cast<int>(t->cols.size())) return "";
    if (row < 0) return t->cols[col].title.c_str();
    HuxT_Table_Cell *cell = cell_at(t, row, col);
    return cell ? cell->text.c_str() : "";
}

/* A choice takes one of the entries offered; any text must leave the
** row's text form within its limit. */
int cell_convert(HuxT_Control *ctl, int row, int col, const char *text, HuxT_Value *value) {
    Table *t = table_of(ctl);
    HuxT_Table_Cell *cell = cell_at(t, row, col);
    if (!cell || !text) return 0;
    if (t->choice_row == row && t->choice_col == col) {
        bool listed = false;
        for (const std::string &c : t->choices) listed = listed || c == text;
        if (!listed) return 0;
    }
    std::string escaped;
    text_append(escaped, text);
    const size_t others = row_text(t, row).size() - [&] {
        std::string own;
        text_append(own, cell->text);
        return own.size();
    }();
    if (others + escaped.size() > HUXC_TABLE_TEXT_MAX) return 0;
    Hux_Dbox_Value_String_Set(value, text);
    return 1;
}

int cell_store(HuxT_Control *ctl, int row, int col, HuxT_Value *value) {
    Table *t = table_of(ctl);
    HuxT_Table_Cell *cell = cell_at(t, row, col);
    if (!cell) return -1;
    const int index = t->index;
    cell->text = Hux_Dbox_Value_String_Get(value);
    t->choice_row = t->choice_col = -1;
    t->choices.clear();
    const std::string set = cell->text;
    if (t->cols[col].proc) t->cols[col].proc(cell, 40, set.c_str(), nullptr);
    if ((t = table_at(index))) view_update(t);
    return 1;
}

/* The dialog: the titles and the rows, 20 pixels a row, each column as
** wide as 8 pixels a character of its width. */
int table_draw(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Table *t = nullptr;
    for (auto &[index, tb] : tables().open)
        if (tb->dbox == dbox) t = tb.get();
    if (!t) return 1;
    const int width = dbox->rect.x2 - dbox->rect.x1, height = dbox->rect.y2 - dbox->rect.y1;
    const int shown = std::min(t->rows, height / 20 - 1);
    for (int r = -1; r < shown; r++) {
        int x = 0;
        for (int c = 0; c < static_cast<int>(t->cols.size()); c++) {
            const int w = 8 * t->cols[c].width;
            const HuxT_Rect box = {(short)(x + 4), (short)(20 * (r + 1)), (short)(w - 8), 20};
            Hux_Dbox_Draw_String(dbox, r < 0 ? t->cols[c].title.c_str() : cell_at(t, r, c)->text.c_str(),
                                 &box, r < 0 ? 1 : 0, 0, 0, 7);
            x += w;
            const HuxT_Point a = {(short)x, 0}, b = {(short)x, (short)(20 * (shown + 1))};
            Hux_Dbox_Draw_Line(dbox, &a, &b, 0);
        }
        const HuxT_Point a = {0, (short)(20 * (r + 2))}, b = {(short)std::min(x, width), a.y};
        Hux_Dbox_Draw_Line(dbox, &a, &b, 0);
    }
    return 1;
}

/* Return runs the completion; closing the dialog runs the abort. */
int table_key(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev) {
    for (auto &[index, t] : tables().open)
        if (t->dbox == dbox && ev && ev->key == 13 && t->completion) {
            HuxT_Proc completion = t->completion;
            completion();
            return 1;
        }
    return 0;
}

int table_close(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    for (auto &[index, t] : tables().open)
        if (t->dbox == dbox) {
            if (t->abort) t->abort();
            return 1;
        }
    return 0;
}

/* The dialog went (a close of the table, or the toolkit's reset): the
** rows stay the table's until it is closed. */
int table_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    for (auto &[index, t] : tables().open)
        if (t->dbox == dbox) {
            t->dbox = nullptr;
            t->ctl = nullptr;
        }
    return 1;
}

} // namespace

void hux_tables_reset() {
    Tables &all = tables();
    all.pending.clear();
    all.title = "Table";
    all.open.clear(); /* their dialogs went with the reset's */
}

extern "C" {

void Hux_Table_Init(void) {
    tables().pending.clear();
    tables().title = "Table";
}

void Hux_Table_Column_Add(const char *title, HuxT_Table_Col_Proc proc, int width) {
    tables().pending.push_back(Column{hux_str(title), proc, width > 0 ? width : 1});
}

int Hux_Table_Open(const HuxT_Bbox *box, HuxT_Proc completion, int (*abort)(void), int a, int b,
                   int c, int rows) {
    (void)a, (void)b, (void)c;
    Tables &all = tables();
    if (!box || all.pending.empty() || box->x2 <= box->x1 || box->y2 <= box->y1 || rows < 0)
        return -1;
    auto t = std::make_unique<Table>();
    t->index = all.next++;
    t->cols = std::move(all.pending);
    all.pending.clear();
    t->completion = completion;
    t->abort = abort;
    rows_append(t.get(), rows);
    t->dbox = Hux_Dbox_Create(all.title.c_str(), box, 0, nullptr);
    all.title = "Table";
    std::vector<int> widths;
    for (const Column &col : t->cols) widths.push_back(8 * col.width);
    const HuxT_Bbox inside = {0, 0, box->x2 - box->x1, box->y2 - box->y1};
    t->ctl = Hux_Ctl_Table_Create("table", &inside, 0, 0, t->rows, static_cast<int>(t->cols.size()),
                                  widths.data(), cell_click, cell_display, cell_convert,
                                  cell_store, nullptr);
    t->ctl->owner_draws = true; /* table_draw draws the cells */
    Hux_Dbox_Ctl_Add(t->dbox, t->ctl);
    Hux_Dbox_Action_Set(t->dbox, 3, table_key);
    Hux_Dbox_Action_Set(t->dbox, 4, table_draw);
    Hux_Dbox_Action_Set(t->dbox, 6, table_destroy);
    Hux_Dbox_Action_Set(t->dbox, 10, table_close);
    Table *shown = t.get();
    all.open[t->index] = std::move(t);
    hux_dbox_show(shown->dbox);
    Hux_Dbox_Refresh_Force(shown->dbox);
    return shown->index;
}

void Hux_Table_Close(int index) {
    auto &open = tables().open;
    auto it = open.find(index);
    if (it == open.end()) return;
    std::unique_ptr<Table> t = std::move(it->second);
    open.erase(it);
    if (t->dbox && hux_dbox_alive(t->dbox)) Hux_Dbox_Destroy(t->dbox);
}

void Hux_Table_Title_Set(const char *title) { tables().title = hux_str(title); }

HuxT_Dbox *Hux_Table_Dbox(int index) {
    Table *t = table_at(index);
    return t && t->dbox && hux_dbox_alive(t->dbox) ? t->dbox : nullptr;
}

void Hux_Table_Help_Card_Set(int index, const char *card) {
    Table *t = table_at(index);
    if (!t) return;
    t->help = hux_str(card);
    if (t->dbox && hux_dbox_alive(t->dbox)) Hux_Dbox_Help_Card_Set(t->dbox, card);
}

int Hux_Table_Num_Rows(int index) {
    Table *t = table_at(index);
    return t ? t->rows : 0;
}

int Hux_Table_Num_Cols(int index) {
    Table *t = table_at(index);
    return t ? static_cast<int>(t->cols.size()) : 0;
}

HuxT_Table_Cell *Hux_Table_Cell_Ptr(int index, int row, int col) {
    return cell_at(table_at(index), row, col);
}

const char *Hux_Table_Cell_Value(HuxT_Table_Cell *cell) {
    return cell && !cell->text.empty() ? cell->text.c_str() : nullptr;
}

int Hux_Table_Cell_Row(HuxT_Table_Cell *cell) { return cell ? cell->row : -1; }
int Hux_Table_Cell_Col(HuxT_Table_Cell *cell) { return cell ? cell->col : -1; }
int Hux_Table_Cell_Table(HuxT_Table_Cell *cell) { return cell ? cell->table : -1; }

void Hux_Table_Add_Blank_Line(int index) {
    if (Table *t = table_at(index)) {
        rows_append(t, 1);
        view_update(t);
    }
}

void Hux_Table_Lines_Free(int index) {
    if (Table *t = table_at(index)) {
        t->cells.clear();
        t->rows = 0;
        t->choice_row = t->choice_col = -1;
        t->choices.clear();
        view_update(t);
    }
}

int Hux_Table_Textlist(int index, KelT_Textlist *list) {
    Table *t = table_at(index);
    if (!t || !list) return -1;
    std::string text;
    for (int r = 0; r < t->rows; r++) {
        row_text_into(t, r, text);
        if (Kel_Textlist_Append(list, text.c_str()) != 1) return -1;
    }
    return 1;
}

int Hux_Table_Set_List(int index, KelT_Textlist *list) {
    Table *t = table_at(index);
    if (!t || !list) return -1;
    const int cols = static_cast<int>(t->cols.size());
    std::deque<HuxT_Table_Cell> cells;
    std::vector<std::string> split;
    const int count = Kel_Textlist_Count(list);
    for (int r = 0; r < count; r++) {
        const char *line = Kel_Textlist_Line_Get(list, r);
        if (!line || std::strlen(line) > HUXC_TABLE_TEXT_MAX || !text_split(line, cols, &split))
            return -1; /* the table as it was */
        for (int c = 0; c < cols; c++)
            cells.push_back(HuxT_Table_Cell{index, t->rows + r, c, std::move(split[c])});
    }
    for (HuxT_Table_Cell &cell : cells) t->cells.push_back(std::move(cell));
    t->rows += count;
    view_update(t);
    return 1;
}

int Hux_Table_Text_Check(const char *text, int cols) {
    return text && std::strlen(text) <= HUXC_TABLE_TEXT_MAX && text_split(text, cols, nullptr) ? 1
                                                                                               : -1;
}

} /* extern "C" */
