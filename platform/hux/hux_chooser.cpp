/*
** The chooser of strings: a dialog that offers a list of strings in a
** table of one titled column, lets the user choose any of them by
** clicking their rows, and asks one question answered by two buttons.
*/
#include <string>
#include <vector>

#include "hux_internal.h"

namespace {

struct Chooser {
    std::string column_title;
    std::vector<std::string> strings;
    std::vector<char> chosen_rows; /* 1 for a chosen row */
    KelT_Textlist *chosen;          /* the caller's, filled by Yes */
    HuxT_Client_Proc yes, no;
    void *client;
};

Chooser *chooser_of(HuxT_Control *ctl) {
    return static_cast<Chooser *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

/* Row -1 is the title row: the column's title, and no title over the
** marks. */
const char *chooser_display(HuxT_Control *tbl, int row, int col) {
    Chooser *c = chooser_of(tbl);
    if (!c) return "";
    if (row < 0) return col == 0 ? c->column_title.c_str() : "";
    if (row >= (int)c->strings.size()) return "";
    if (col == 0) return c->strings[(size_t)row].c_str();
    return c->chosen_rows[(size_t)row] ? "x" : "";
}

/* A click on a row chooses it, or unchooses a chosen one. */
int chooser_click(HuxT_Control *tbl, int row, int) {
    Chooser *c = chooser_of(tbl);
    if (c && row >= 0 && row < (int)c->strings.size())
        c->chosen_rows[(size_t)row] = c->chosen_rows[(size_t)row] ? 0 : 1;
    Hux_Ctl_Table_Cell_Read_Only(tbl);
    return 1;
}

/* An answer closes the chooser before its procedure runs, so that the
** procedure may open another one; Yes first hands over the chosen rows. */
int chooser_answer(HuxT_Control *ctl, bool yes) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    Chooser *c = chooser_of(ctl);
    const HuxT_Client_Proc proc = yes ? c->yes : c->no;
    void *client = c->client;
    for (size_t i = 0; yes && c->chosen && i < c->strings.size(); i++)
        if (c->chosen_rows[i]) Kel_Textlist_Append(c->chosen, c->strings[i].c_str());
    Hux_Dbox_Destroy(d);
    if (proc) proc(client);
    return 0;
}

int chooser_yes(HuxT_Control *ctl) { return chooser_answer(ctl, true); }
int chooser_no(HuxT_Control *ctl) { return chooser_answer(ctl, false); }

int chooser_destroyed(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    delete static_cast<Chooser *>(Hux_Dbox_State_Get(d));
    Hux_Dbox_State_Set(d, nullptr);
    return 1;
}

} // namespace

HuxT_Dbox *Hux_Chooser_Strings_Open(HuxT_Point point, const char *title, const char *column_title,
                                    const char *question, const char *yes_label,
                                    const char *no_label, const KelT_Textlist *strings,
                                    KelT_Textlist *chosen, HuxT_Client_Proc yes,
                                    HuxT_Client_Proc no, void *client) {
    auto *c = new Chooser{hux_str(column_title), {}, {}, chosen, yes, no, client};
    for (int i = 0; i < Kel_Textlist_Count(strings); i++)
        c->strings.emplace_back(hux_str(Kel_Textlist_Line_Get(strings, i)));
    c->chosen_rows.assign(c->strings.size(), 0);
    const int rows = (int)c->strings.size();
    const int shown = rows < 4 ? 4 : rows > 12 ? 12 : rows; /* rows in view */
    HuxT_Bbox rect = {point.x, point.y, (short)(point.x + 300),
                      (short)(point.y + 100 + 20 * shown)};
    HuxT_Dbox *d = Hux_Dbox_Create(title ? title : "", &rect, 0, c);
    if (!d) {
        delete c;
        return nullptr;
    }
    Hux_Dbox_Action_Set(d, 6, chooser_destroyed);
    const int widths[2] = {240, 30};
    HuxT_Bbox table = {10, 10, 290, (short)(30 + 20 * shown)};
    HuxT_Control *t = Hux_Ctl_Table_Create("t_strings", &table, 0, 1, rows, 2, widths,
                                           chooser_click, chooser_display, nullptr, nullptr,
                                           nullptr);
    Hux_Ctl_Table_Rows_Vis_Set(t, shown);
    Hux_Dbox_Ctl_Add(d, t);
    const short y = (short)(40 + 20 * shown);
    HuxT_Bbox q = {10, y, 110, (short)(y + 24)}, yb = {200, y, 290, (short)(y + 24)},
              nb = {120, y, 190, (short)(y + 24)};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("l_question", &q, 0, question ? question : ""));
    HuxT_Control *b = Hux_Ctl_Button_Create("b_yes", &yb, 0, yes_label ? yes_label : "Yes",
                                            chooser_yes);
    Hux_Dbox_Ctl_Add(d, b);
    Hux_Dbox_Ctl_Default_Set(d, b);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("b_no", &nb, 0, no_label ? no_label : "No",
                                              chooser_no));
    Hux_Dbox_Show(d);
    return d;
}
