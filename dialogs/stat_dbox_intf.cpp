/*
** The promotion dialog of a node model's statistics: an eight-column
** table of StatT_Intf_Desc rows, each promoting one statistic that the
** model's modules offer (chosen from a pop-up list) under a promoted name
** and group, edited on working copies and handed back through the
** caller's OK or cancel callback after a uniqueness check.
*/
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

#include "stat_dbox_int.h"

/* ------------------------------------------------------------------------
** State and static description
*/

namespace {

/* The common table state (working list of StatT_Intf_Desc), then the
** copy of the available StatT_Desc. */
struct StatT_Dbox_Intf_State : Stat_Dbox_Table_State {
    // Owned by the state and released with it. Open pop-ups keep pointers to its entries, so
    // entries must not be removed while the dialog lives.
    KelT_Ll_Desc *avail;
};

/* An open pop-up of available statistics.  stats maps each entry of the
** pop-up, by position, to the statistic of the available list it names. */
struct StatT_Dbox_Menu_State {
    // The row and column are those of the click that opened the pop-up; the choice is stored there
    // even if the selection has moved since.
    HuxT_Control *table;
    HuxT_Dbox *popup;
    int col;
    int row;
    std::vector<StatT_Desc *> stats;
};

// The order is that of the title and width arrays below, and the values are the column numbers the
// cell procedures receive. Orig. Name must stay first, since the action procedure selects an
// existing row through column 0.
enum {
    Col_Orig_Name,
    Col_Prom_Name,
    Col_Dim,
    Col_Desc,
    Col_Orig_Group,
    Col_Prom_Group,
    Col_Cmode,
    Col_Draw_Style,
    Col_Total
};

const char *const StatI_Dbox_Intf_Table_Titles[Col_Total] = {
    "Orig. Name",  "Prom. Name",  "Dim.",         "Desc.",
    "Orig. Group", "Prom. Group", "Capture Mode", "Draw Style"};
const int stat_intf_widths[Col_Total] = {125, 125, 50, 50, 100, 100, 100, 150};

// Filled by the layout procedure and read through the pointers in the descriptions below, hence
// the static storage.
HuxT_Bbox stat_intf_ok_rect, stat_intf_cancel_rect, stat_intf_delete_rect, stat_intf_table_rect;

// The open and action procedures look up "delete" by this name to enable or disable the button, so
// a change of the name has to be made there too.
const StatT_Dbox_Button_Desc stat_intf_buttons[] = {
    {"ok", &stat_intf_ok_rect, "OK", stat_dbox_intf_ok, "", "Accept Changes"},
    {"cancel", &stat_intf_cancel_rect, "Cancel", stat_dbox_intf_cancel, "", "Cancel Changes"},
    {"delete", &stat_intf_delete_rect, "Delete", stat_dbox_intf_delete, "", "Delete Row"},
};

// The name "t_stat_pro" is looked up again in the open procedure. The 8 rows have to agree with
// the table height in the layout procedure and with the scrolling arithmetic in stat_intf_choose.
const StatT_Dbox_Table_Desc stat_intf_tables[] = {
    {"t_stat_pro", &stat_intf_table_rect, 0, 8, Col_Total, stat_intf_widths,
     stat_dbox_intf_stat_pro_action_proc, stat_dbox_intf_stat_pro_display_proc,
     stat_dbox_intf_stat_pro_convert_proc, stat_dbox_intf_stat_pro_store_proc,
     stat_dbox_intf_stat_pro_tab_proc, "", "Edit Table Cell"},
};

// The lengths follow the arrays in the same order: 3 buttons and 1 table, with a 0 for each kind
// this dialog does not use.
const StatT_Dbox_Desc StatI_Dbox_Intf_Dbox = {"Statistic Promotion",
                                              stat_intf_buttons,
                                              nullptr,
                                              nullptr,
                                              stat_intf_tables,
                                              nullptr,
                                              nullptr,
                                              3,
                                              0,
                                              0,
                                              1,
                                              0,
                                              0,
                                              stat_dbox_intf_draw_hndl,
                                              stat_dbox_intf_calc_hndl};

// Built at the first open and copied by each later one; it stays separate from the registration
// dialog's template.
HuxT_Dbox *stat_intf_template = nullptr;

/* The pop-up's entries, refilled for every pop-up. */
KelT_Textlist *stat_intf_stat_tl = nullptr;

/* Pop-up states not yet freed: the close procedure and the pop-up's
** destroy procedure may both come, and only the first frees. */
std::vector<StatT_Dbox_Menu_State *> &stat_intf_menu_states() {
    static std::vector<StatT_Dbox_Menu_State *> states;
    return states;
}

void stat_intf_menu_state_free(StatT_Dbox_Menu_State *ms) {
    // The pointer is only compared, not followed, until it is found in the list. A second call
    // with a state that has already been deleted therefore returns without touching it.
    auto &states = stat_intf_menu_states();
    auto it = std::find(states.begin(), states.end(), ms);
    if (it == states.end()) return;
    states.erase(it);
    delete ms;
}

int stat_intf_popup_destroy_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    for (StatT_Dbox_Menu_State *ms : stat_intf_menu_states())
        if (ms->popup == dbox) {
            stat_intf_menu_state_free(ms);
            // The free above erases from the very vector this loop walks, so the loop must end at
            // once; its iterators are no longer valid.
            break;
        }
    return 1;
}

StatT_Dbox_Intf_State *stat_intf_state_of(HuxT_Dbox *dbox) {
    // The open procedure attaches the state as a pointer to its base part, and this cast leads
    // from there back to the full record.
    return static_cast<StatT_Dbox_Intf_State *>(stat_dbox_table_state(dbox));
}

// Goes through stat_intf_state_of and not the general stat_dbox_state_of template, so that the
// stored pointer is read as the base type it was stored as.
StatT_Dbox_Intf_State *stat_intf_state(HuxT_Control *ctl) {
    return stat_intf_state_of(Hux_Ctl_Owner(ctl));
}

void stat_intf_entry_destroy(void *entry) {
    Stat_Intf_Desc_Destroy(static_cast<StatT_Intf_Desc *>(entry));
}

// Null for a row without an entry. The list keeps ownership, and the pointer is good only until
// that row is deleted.
StatT_Intf_Desc *stat_intf_row(StatT_Dbox_Intf_State *st, int row) {
    return static_cast<StatT_Intf_Desc *>(Kel_Ll_Position_N(st->list, row));
}

/* The available statistic a promoted row names, or null. */
StatT_Desc *stat_intf_match(StatT_Dbox_Intf_State *st, const StatT_Intf_Desc *idesc) {
    // Original name and group together identify a statistic. Null means that the available list
    // does not hold it, and callers then show no dimension and no inherited description.
    return Stat_Desc_List_Find_From_Name_And_Group(st->avail, idesc->orig_name, idesc->orig_group);
}

/* The name a row is offered under: the promoted name, else the original. */
const char *stat_intf_effective_name(const StatT_Intf_Desc *idesc) {
    if (idesc->prom_name && *idesc->prom_name) return idesc->prom_name;
    return stat_nz(idesc->orig_name);
}

int stat_dbox_intf_destroy_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    StatT_Dbox_Intf_State *st = stat_intf_state_of(dbox);
    if (!st) return 1;
    // Pads and capture-mode requests refer to the two lists, so they are dealt with before either
    // list is released.
    stat_dbox_table_release(st);
    Stat_Intf_Desc_List_Destroy(st->list);
    Stat_Desc_List_Destroy(st->avail);
    delete st;
    return 1;
}

void stat_dbox_intf_cmode_callback(ObjT_Attr_Query_State *request, const char *text, int status) {
    KEL_FN("stat_dbox_intf_cmode_callback");
    /* Only the same promoted description is written, wherever it is now. */
    stat_dbox_cmode_answer(request, text, status, Col_Cmode);
}

/* Tidy of OK and Cancel: rows without an original name go, empty promoted
** names become the original name. */
void stat_intf_tidy(StatT_Dbox_Intf_State *st) {
    // Going from the last row to the first keeps the index right across deletions: when row 2 of 4
    // rows goes, the old row 3 moves into its place, and that one has already been handled. The
    // shared delete also removes the pad slot, so slots and rows still match if the dialog stays
    // open.
    for (int i = st->list->count - 1; i >= 0; i--) {
        StatT_Intf_Desc *idesc = stat_intf_row(st, i);
        if (!*stat_nz(idesc->orig_name)) {
            stat_dbox_table_row_delete(st, i, stat_intf_entry_destroy);
        } else if (!*stat_nz(idesc->prom_name)) {
            // The display procedure already shows the original name for such a row; this makes the
            // stored value agree with what was on screen.
            Yar_Text_Set(&idesc->prom_name, idesc->orig_name);
        }
    }
}

/* Every promoted name and group pair must be unique; on the first clash
** the three-line message names both statistics and 0 is returned. */
int stat_dbox_intf_unique_names_check(StatT_Dbox_Intf_State *st) {
    /* Group entries ordered by promoted group; in each, the statistics
    ** promoted into it ordered by their effective promoted name. */
    struct Order {
        // The maps treat two texts as equal when neither sorts before the other under
        // Kel_Compare_String, so that function decides what counts as a clash.
        bool operator()(const std::string &a, const std::string &b) const {
            return Kel_Compare_String(a.c_str(), b.c_str()) < 0;
        }
    };
    // Two rows promoted as "delay" clash if both are in group "A" but not if one is in "A" and the
    // other in "B", because each group has a map of its own.
    std::map<std::string, std::map<std::string, StatT_Intf_Desc *, Order>, Order> groups;
    for (int i = 0; i < st->list->count; i++) {
        StatT_Intf_Desc *later = stat_intf_row(st, i);
        auto &group = groups[stat_nz(later->prom_group)];
        // A failed emplace leaves the stored entry in place, so it->second is the row met first
        // and the message can name both. The scan stops there; further clashes show up at the next
        // OK.
        auto [it, placed] = group.emplace(stat_intf_effective_name(later), later);
        if (!placed) {
            StatT_Intf_Desc *earlier = it->second;
            std::string line2 =
                stat_format("Both (%s) of group (%s) and (%s) of group (%s)",
                            stat_nz(later->orig_name), stat_nz(later->orig_group),
                            stat_nz(earlier->orig_name), stat_nz(earlier->orig_group));
            std::string line3 = stat_format("are promoted to (%s) of group (%s).",
                                            stat_nz(later->prom_name), stat_nz(later->prom_group));
            Hux_Msg(3, "Statistic must have unique promoted name/group pairs.", line2.c_str(),
                    line3.c_str());
            return 0;
        }
    }
    return 1;
}

/* Fills the pop-up entries with the available statistics not yet promoted,
** in Kel_String_Order, and the matching statistics by position. */
void stat_dbox_intf_stat_tl(StatT_Dbox_Intf_State *st, std::vector<StatT_Desc *> &stats) {
    // Created on first use and kept for later pop-ups; only its lines are replaced.
    if (!stat_intf_stat_tl) stat_intf_stat_tl = Kel_Textlist_Create();
    Kel_Textlist_Lines_Dealloc(stat_intf_stat_tl);
    stats.clear();
    for (int i = 0; i < st->avail->count; i++) {
        auto *desc = static_cast<StatT_Desc *>(Kel_Ll_Position_N(st->avail, i));
        // A statistic already promoted by some row is left out, the clicked row's own statistic
        // included.
        if (Stat_Intf_Desc_List_Find_From_Orig_Name(st->list, desc->name, desc->group)) continue;
        std::string entry = *stat_nz(desc->group)
                                ? stat_format("%s:%s", desc->group, stat_nz(desc->name))
                                : std::string(stat_nz(desc->name));
        /* Insert after every entry that sorts first or equal (stable). */
        int pos = 0;
        int n = Kel_Textlist_Count(stat_intf_stat_tl);
        // A result of 0 or more means going past the line, the opposite sign from the comparison
        // in the uniqueness check. With lines "a" and "c", the entry "b" passes "a", stops at "c"
        // and is inserted at position 1.
        while (pos < n &&
               Kel_String_Order(Kel_Textlist_Line_Get(stat_intf_stat_tl, pos), entry.c_str()) >= 0)
            pos++;
        // The statistic is inserted only if its line was, and at the same position. Line n of the
        // pop-up and stats[n] therefore stay a pair even when an insertion fails.
        if (Kel_Textlist_Insert_Position(stat_intf_stat_tl, entry.c_str(), pos) == 1)
            stats.insert(stats.begin() + pos, desc);
    }
}

/* Fills a row with a chosen available statistic (the row is created when
** it is the empty row).  0 when the row could not be made. */
int stat_intf_choose(StatT_Dbox_Intf_State *st, HuxT_Control *tbl, int row, StatT_Desc *stat) {
    int added = 0;
    // The clicked row may lie beyond the empty row: with 3 entries, a choice made on row 5 creates
    // rows 3, 4 and 5. Rows 3 and 4 have no original name and are dropped by the tidy if they are
    // not filled.
    while (st->list->count <= row) {
        StatT_Intf_Desc *fresh = Stat_Intf_Desc_Create();
        if (!fresh || Kel_Ll_Append_Tail(st->list, fresh) != 1) {
            Stat_Intf_Desc_Destroy(fresh);
            Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
            return 0;
        }
        // Every appended entry gets a pad slot, since the pad code uses the row number as an index
        // into the slots.
        st->pads.pads.push_back(nullptr);
        added++;
    }
    // One empty row follows the last entry. From 8 entries on the table scrolls to keep it in
    // view: with 10 entries it has 11 rows, the top row becomes 3 and rows 3 to 10 are visible.
    if (added) {
        int size = st->list->count;
        Hux_Ctl_Table_Rows_Set(tbl, size + 1, 0);
        if (size < 8) Hux_Ctl_Refresh(tbl);
        else Hux_Ctl_Table_Top_Row_Set(tbl, size - 7);
    }
    StatT_Intf_Desc *idesc = stat_intf_row(st, row);
    // Choosing the same statistic again must not reset the promoted name, group, capture mode and
    // draw style that were edited in the meantime.
    if (stat_text_equal(stat->name, idesc->orig_name) &&
        stat_text_equal(stat->group, idesc->orig_group))
        return 1; /* the same statistic again */

    char prom[OBJC_TEXT_SIZE];
    // The starting promoted name comes from splitting the statistic's name at periods, which the
    // convert procedure refuses in newly typed promoted names.
    Kel_Str_Tail_Field(stat_nz(stat->name), ".", prom, sizeof prom);
    // A different statistic replaces all six texts, so earlier edits of the row's promoted name
    // and group are lost. The promoted group starts out equal to the original one.
    Yar_Text_Set(&idesc->orig_name, stat->name);
    Yar_Text_Set(&idesc->prom_name, prom);
    Yar_Text_Set(&idesc->prom_group, stat->group);
    Yar_Text_Set(&idesc->orig_group, stat->group);
    Yar_Text_Set(&idesc->capture_mode, stat->capture_mode);
    Yar_Text_Set(&idesc->draw_style, stat->draw_style);
    Hux_Ctl_Refresh(tbl);
    return 1;
}

void stat_dbox_intf_stat_menu_select_proc(int, const char *, void *);
void stat_dbox_intf_stat_menu_close_proc(void *);

} // namespace

/* ------------------------------------------------------------------------
** Open and layout
*/

HuxT_Dbox *Stat_Dbox_Intf_Desc_Open(KelT_Ll_Desc *stat_intf_lptr, StatT_Dbox_Ok_Proc ok_hndl,
                                    StatT_Dbox_Ok_Proc cancel_hndl, KelT_Ll_Desc *avail_lptr,
                                    void *state) {
    KEL_FN("Stat_Dbox_Intf_Desc_Open");
    HuxT_Dbox *dbox = stat_dbox_template_copy(&stat_intf_template, &StatI_Dbox_Intf_Dbox,
                                              stat_dbox_intf_destroy_hndl);
    if (!dbox) return nullptr;

    KelT_Ll_Desc *list = Stat_Intf_Desc_List_Copy(stat_intf_lptr);
    KelT_Ll_Desc *avail = Stat_Desc_List_Copy(avail_lptr);
    // The state is not attached yet, so the destroy procedure would find nothing to release; the
    // copy that did succeed has to be freed here.
    if (!list || !avail) {
        Stat_Intf_Desc_List_Destroy(list);
        Stat_Desc_List_Destroy(avail);
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", nullptr, nullptr);
        Hux_Dbox_Destroy(dbox);
        return nullptr;
    }
    // The braces fill the shared part in the order of its fields; avail belongs to the derived
    // record and is set separately.
    auto *st = new StatT_Dbox_Intf_State;
    *static_cast<Stat_Dbox_Table_State *>(st) = {
        ok_hndl, cancel_hndl, state, list, {}, dbox, Hux_Dbox_Ctl_Get(dbox, "t_stat_pro")};
    st->avail = avail;
    st->pads.pads.assign(list->count, nullptr);

    /* Missing capture modes and draw styles come from the statistic. */
    for (int i = 0; i < list->count; i++) {
        StatT_Intf_Desc *idesc = stat_intf_row(st, i);
        // Only a null counts as missing. An empty text is a value and is kept, and a row whose
        // statistic is not available keeps its null.
        if (idesc->capture_mode && idesc->draw_style) continue;
        if (StatT_Desc *match = stat_intf_match(st, idesc)) {
            if (!idesc->capture_mode) Yar_Text_Set(&idesc->capture_mode, match->capture_mode);
            if (!idesc->draw_style) Yar_Text_Set(&idesc->draw_style, match->draw_style);
        }
    }
    // With the 8 starting rows, 7 entries is the first count for which the rule applies: it asks
    // for 8 rows, the last one empty.
    stat_dbox_table_grow(st->table, list->count, 7, 0);

    Hux_Ctl_Enable_Set(Hux_Dbox_Ctl_Get(dbox, "delete"), 0);
    // Stored as a base pointer because the shared helpers read the same state pointer as a
    // Stat_Dbox_Table_State.
    Hux_Dbox_State_Set(dbox, static_cast<Stat_Dbox_Table_State *>(st));
    Hux_Dbox_Show(dbox);
    Hux_Dbox_Activate(dbox);
    return dbox;
}

void stat_dbox_intf_calc_hndl(void) {
    KEL_FN("stat_dbox_intf_calc_hndl");
    // The widths add up to 800, so the OK button ends at 810. The table rectangle must be computed
    // first, as the buttons take their top from its bottom edge, and each further button is placed
    // from the one before it.
    int width = 0;
    for (int w : stat_intf_widths) width += w;
    stat_dbox_first_table(&stat_intf_table_rect, width, 8);
    stat_dbox_last_button(&stat_intf_ok_rect, stat_intf_table_rect.y2 + 10, width + 10);
    stat_dbox_left_button(&stat_intf_cancel_rect, &stat_intf_ok_rect);
    stat_dbox_left_button(&stat_intf_delete_rect, &stat_intf_cancel_rect);
}

int stat_dbox_intf_draw_hndl(HuxT_Dbox *, HuxT_Dbox_Event_Record *) {
    KEL_FN("stat_dbox_intf_draw_hndl");
    return 1;
}

/* ------------------------------------------------------------------------
** The pop-up of available statistics
*/

namespace {

void stat_dbox_intf_stat_menu_select_proc(int list_row, const char *text, void *state) {
    KEL_FN("stat_dbox_intf_stat_menu_select_proc");
    auto *ms = static_cast<StatT_Dbox_Menu_State *>(state);
    auto &live = stat_intf_menu_states();
    // A pop-up state may already have been freed when this is called, so the pointer is looked up
    // before anything is read through it.
    if (std::find(live.begin(), live.end(), ms) == live.end()) return;
    HuxT_Control *tbl = ms->table;
    /* The entry is mapped to its statistic by position, never by parsing
    ** "group:name" back: names and groups may hold a colon. */
    HuxT_Value value = {0, 0, 0, nullptr};
    // A list row outside the entries, or a refused conversion, leaves the pop-up and its state as
    // they are.
    if (list_row >= 0 && list_row < (int)ms->stats.size() &&
        stat_dbox_intf_stat_pro_convert_proc(tbl, ms->row, ms->col, text, &value) == 1) {
        StatT_Dbox_Intf_State *st = stat_intf_state(tbl);
        int pos = st ? Kel_Ll_Position_Of(st->avail, ms->stats[list_row]) : -1;
        Hux_Dbox_Value_Int_Set(&value, pos);
        if (pos >= 0) stat_dbox_intf_stat_pro_store_proc(tbl, ms->row, ms->col, &value);
        Hux_Value_Clear(&value);
        Hux_Ctl_Refresh(tbl);
        Hux_Dbox_Destroy(ms->popup); /* its destroy procedure frees ms */
        // After the destroy procedure has run this finds no such state and returns. It matters
        // only if the state is still listed at this point.
        stat_intf_menu_state_free(ms);
    }
    Hux_Value_Clear(&value);
}

void stat_dbox_intf_stat_menu_close_proc(void *state) {
    KEL_FN("stat_dbox_intf_stat_menu_close_proc");
    // Harmless if the state went earlier, because the free looks the pointer up first.
    stat_intf_menu_state_free(static_cast<StatT_Dbox_Menu_State *>(state));
}

} // namespace

/* ------------------------------------------------------------------------
** Cell procedures
*/

int stat_dbox_intf_stat_pro_action_proc(HuxT_Control *tbl, int row, int col) {
    KEL_FN("stat_dbox_intf_stat_pro_action_proc");
    StatT_Dbox_Intf_State *st = stat_intf_state(tbl);
    if (!st || row < 0) return 1;
    StatT_Intf_Desc *idesc = stat_intf_row(st, row);
    HuxT_Control *del = Hux_Dbox_Ctl_Get(st->dbox, "delete");
    // Delete is enabled only while an entry is selected. Otherwise a negative row is set, which
    // the delete procedure also rejects.
    if (idesc) {
        Hux_Ctl_Table_Selection_Set(tbl, row, 0);
        Hux_Ctl_Enable_Set(del, 1);
    } else {
        Hux_Ctl_Table_Selection_Set(tbl, -2, col);
        Hux_Ctl_Enable_Set(del, 0);
    }

    switch (col) {
    case Col_Orig_Name: {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        // The state must exist before the pop-up, which receives its address for both callbacks.
        // It holds its own stats because the shared text list is refilled when the next pop-up
        // opens.
        auto *ms = new StatT_Dbox_Menu_State{tbl, nullptr, col, row, {}};
        stat_dbox_intf_stat_tl(st, ms->stats);
        std::string title =
            stat_format("%d Available Statistics", Kel_Textlist_Count(stat_intf_stat_tl));
        ms->popup =
            Hux_Menu_Dbox_Create_Generic(Hux_Dbox_Next_Point(st->dbox), stat_intf_stat_tl, 0, 12,
                                         title.c_str(), stat_dbox_intf_stat_menu_select_proc,
                                         stat_dbox_intf_stat_menu_close_proc, ms, "Cancel", 18);
        // The state is not listed as live yet, so it is deleted directly.
        if (!ms->popup) {
            delete ms;
            break;
        }
        // Listed before the pop-up is shown, since the select procedure ignores a state that it
        // does not find here.
        stat_intf_menu_states().push_back(ms);
        /* The pop-up goes with the dialog, and frees its state when it goes. */
        Hux_Dbox_Action_Set(ms->popup, 6, stat_intf_popup_destroy_hndl);
        Hux_Dbox_Depend_Register(ms->popup, st->dbox);
        Hux_Dbox_Show(ms->popup);
        break;
    }
    case Col_Prom_Name:
    case Col_Prom_Group:
        // A promoted name or group needs a row to belong to. Only a choice in the Orig. Name
        // column creates one.
        if (!idesc) Hux_Ctl_Table_Cell_Read_Only(tbl);
        break;
    case Col_Dim:
    case Col_Orig_Group: Hux_Ctl_Table_Cell_Read_Only(tbl); break;
    case Col_Desc: {
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        if (!idesc) break;
        StatT_Desc *match = stat_intf_match(st, idesc);
        // The row's own description is used once it has been overridden, otherwise that of the
        // available statistic. With neither there is nothing to show and no pad opens.
        KelT_Textlist *lines = idesc->override_desc ? idesc->prom_desc_tl
                               : match              ? match->desc_tl
                                                    : nullptr;
        if (!lines) break;
        std::string title;
        // The title takes the promoted name, then the original name, and is plain "Description"
        // when both are empty.
        if (*stat_nz(idesc->prom_name)) title = stat_format("Description: %s", idesc->prom_name);
        else if (!*stat_nz(idesc->orig_name)) title = "Description";
        else title = stat_format("Description: %s", idesc->orig_name);
        stat_dbox_pad_open(st->pads, st->dbox, row, title, lines, stat_dbox_intf_desc_save,
                           stat_dbox_intf_desc_close);
        break;
    }
    case Col_Cmode:
        Hux_Ctl_Table_Cell_Read_Only(tbl);
        if (idesc)
            stat_dbox_cmode_request(st->dbox, tbl, row, idesc, idesc->prom_name,
                                    idesc->capture_mode, stat_dbox_intf_cmode_callback);
        break;
    case Col_Draw_Style:
        if (idesc) {
            int n = 0;
            const char *const *names = stat_dbox_draw_style_names(&n);
            /* The menu edits the selected cell. */
            Hux_Ctl_Table_Selection_Set(tbl, row, col);
            Hux_Ctl_Table_Cell_Menu_Edit(tbl, names, n);
        } else {
            Hux_Ctl_Table_Cell_Read_Only(tbl);
        }
        break;
    default: break;
    }
    return 1;
}

const char *stat_dbox_intf_stat_pro_display_proc(HuxT_Control *tbl, int row, int col) {
    KEL_FN("stat_dbox_intf_stat_pro_display_proc");
    static std::string text; /* valid until the next call */
    // Row -1 asks for the column title; a row without an entry gives empty text.
    if (col < 0 || col >= Col_Total) return "Error";
    if (row == -1) return StatI_Dbox_Intf_Table_Titles[col];
    StatT_Dbox_Intf_State *st = stat_intf_state(tbl);
    StatT_Intf_Desc *idesc = st && row >= 0 ? stat_intf_row(st, row) : nullptr;
    if (!idesc) return "";
    StatT_Desc *match = stat_intf_match(st, idesc);
    switch (col) {
    case Col_Orig_Name: text = stat_nz(idesc->orig_name); break;
    case Col_Prom_Name: text = stat_intf_effective_name(idesc); break;
    case Col_Dim:
        // The dimension comes from the available statistic and is not part of the promoted row:
        // empty if there is no match, "n/a" for a count of 0, and "4" for a count of 4.
        text = !match ? "" : match->count == 0 ? "n/a" : stat_format("%d", match->count);
        break;
    case Col_Desc:
        text = stat_nz(Kel_Textlist_Line_Get(idesc->override_desc ? idesc->prom_desc_tl
                                             : match              ? match->desc_tl
                                                                  : nullptr,
                                             0));
        break;
    case Col_Orig_Group: text = stat_nz(idesc->orig_group); break;
    case Col_Prom_Group: text = stat_nz(idesc->prom_group); break;
    case Col_Cmode: text = stat_nz(idesc->capture_mode); break;
    default: text = stat_nz(idesc->draw_style); break;
    }
    return text.c_str();
}

int stat_dbox_intf_stat_pro_convert_proc(HuxT_Control *tbl, int row, int col, const char *text,
                                         HuxT_Value *value) {
    KEL_FN("stat_dbox_intf_stat_pro_convert_proc");
    StatT_Dbox_Intf_State *st = stat_intf_state(tbl);
    if (!st) return 0;
    text = stat_nz(text);
    // A changed promoted group is accepted here without a look at the other rows; the check made
    // at OK finds any clash it causes.
    switch (col) {
    case Col_Orig_Name:
    case Col_Prom_Group:
    case Col_Draw_Style: Hux_Dbox_Value_String_Set(value, text); return 1;
    case Col_Prom_Name: {
        StatT_Intf_Desc *idesc = stat_intf_row(st, row);
        if (!idesc) return 0;
        // The current promoted name and the original name pass without tests, so a statistic named
        // "q.delay" can keep that name although a typed "x.delay" is refused. An empty text is
        // accepted too and becomes the original name in the tidy.
        if (!stat_text_equal(text, idesc->prom_name) && !stat_text_equal(text, idesc->orig_name)) {
            if (std::strchr(text, '.')) {
                Hux_Msg(2, "Invalid Promoted name.", "Periods (.) not valid.", nullptr);
                return 0;
            }
            if (std::strpbrk(text, "[]")) {
                Hux_Msg(2, "Invalid Promoted name.", "Square brackets [] not valid.", nullptr);
                return 0;
            }
            StatT_Intf_Desc *other =
                Stat_Intf_Desc_List_Find_From_Prom_Name(st->list, text, idesc->prom_group);
            // The search can return the edited row itself, which is no clash.
            if (other && other != idesc) {
                Hux_Msg(2, "Invalid Promoted name.", "Name and group already used.", nullptr);
                return 0;
            }
        }
        Hux_Dbox_Value_String_Set(value, text);
        return 1;
    }
    default: /* Dim., Desc., Orig. Group, Capture Mode */ return 1;
    }
}

int stat_dbox_intf_stat_pro_store_proc(HuxT_Control *tbl, int row, int col, HuxT_Value *value) {
    KEL_FN("stat_dbox_intf_stat_pro_store_proc");
    StatT_Dbox_Intf_State *st = stat_intf_state(tbl);
    if (!st || row < 0) return 1;
    const char *text = value && value->kind == 3 ? value->text : nullptr;

    if (col == Col_Orig_Name) {
        /* A choice from the pop-up: the position of the statistic in the
        ** available list (integer value), or the entry's text. */
        StatT_Desc *stat = nullptr;
        // The pop-up sends a position, which stays exact even when two entries read the same.
        if (value && value->kind == 1) {
            stat = static_cast<StatT_Desc *>(Kel_Ll_Position_N(st->avail, value->ival));
        } else if (text) {
            std::vector<StatT_Desc *> stats;
            // Rebuilding the entries puts the shared text list and stats in step again, so the
            // position found for the text can be used as an index into stats.
            stat_dbox_intf_stat_tl(st, stats);
            int pos = Kel_Textlist_Line_Find(stat_intf_stat_tl, text);
            if (pos >= 0) stat = stats[pos];
        }
        if (!stat) return 1;
        // The failure result of stat_intf_choose, 0, becomes -1 here, the same value the
        // registration dialog's store gives when it cannot create a row.
        return stat_intf_choose(st, tbl, row, stat) ? 1 : -1;
    }

    StatT_Intf_Desc *idesc = stat_intf_row(st, row);
    // Only Orig. Name may create a row. For the other columns a missing row is ignored, and the
    // capture mode alone reports it with 0.
    if (!idesc) return col == Col_Cmode ? 0 : 1;
    switch (col) {
    case Col_Prom_Name:
        if (text && !stat_text_equal(text, idesc->prom_name)) Yar_Text_Set(&idesc->prom_name, text);
        break;
    case Col_Prom_Group:
        if (text && !stat_text_equal(text, idesc->prom_group))
            Yar_Text_Set(&idesc->prom_group, text);
        break;
    case Col_Draw_Style:
        if (text && !stat_text_equal(text, idesc->draw_style))
            Yar_Text_Set(&idesc->draw_style, text);
        break;
    case Col_Cmode:
        if (text && !stat_text_equal(text, idesc->capture_mode))
            Yar_Text_Set(&idesc->capture_mode, text);
        break;
    default: break;
    }
    return 1;
}

int stat_dbox_intf_stat_pro_tab_proc(HuxT_Control *, int, int) {
    KEL_FN("stat_dbox_intf_stat_pro_tab_proc");
    // The result is 0 for every cell, so unlike in the registration dialog this procedure never
    // moves the selection.
    return 0;
}

/* ------------------------------------------------------------------------
** Description pad
*/

int stat_dbox_intf_desc_save(HuxT_Dbox *pad, HuxT_Dbox *owner) {
    KEL_FN("stat_dbox_intf_desc_save");
    Stat_Dbox_Table_State *st = nullptr;
    // The look-up also gives back the state as its shared base part, which is enough here because
    // only the list, the slots and the table are used.
    int row = stat_dbox_pad_save_row(pad, owner, "stat_dbox_intf_desc_save", &st);
    if (row < 0) return 1;
    auto *idesc = static_cast<StatT_Intf_Desc *>(Kel_Ll_Position_N(st->list, row));
    /* The pad may show the statistic's own list: read it before emptying. */
    Kel_Textlist_Lines_Dealloc(idesc->prom_desc_tl);
    Hux_Pad_Dbox_Contents_Transfer(pad, idesc->prom_desc_tl);
    // From now on the cell and the pad use the row's own text; later changes to the available
    // statistic's description no longer show in this row.
    idesc->override_desc = 1;
    // An empty slot means that no pad is open, so the next click on this cell may open one.
    st->pads.pads[row] = nullptr;
    Hux_Ctl_Refresh(st->table);
    return 1;
}

int stat_dbox_intf_desc_close(HuxT_Dbox *pad, HuxT_Dbox *owner) {
    KEL_FN("stat_dbox_intf_desc_close");
    return stat_dbox_pad_close(pad, owner, "stat_dbox_intf_desc_close");
}

/* ------------------------------------------------------------------------
** Buttons
*/

int stat_dbox_intf_ok(HuxT_Control *ctl) {
    KEL_FN("stat_dbox_intf_ok");
    StatT_Dbox_Intf_State *st = stat_intf_state(ctl);
    if (!st) return 1;
    // A refused edit stops here, before the tidy, so that no row is deleted while its cell is
    // still being edited.
    if (Hux_Ctl_Table_Cell_Edit_Close(st->table) != 1) return 1;
    // The tidy has to come before the check: it fills empty promoted names and removes unnamed
    // rows, which would otherwise clash with each other.
    stat_intf_tidy(st);
    if (!stat_dbox_intf_unique_names_check(st)) {
        // The tidy may have removed rows, so the row count and the picture are brought up to date
        // before the user goes on.
        stat_dbox_table_grow(st->table, st->list->count, 7, 0);
        Hux_Ctl_Refresh(st->table);
        return 1; /* the dialog stays open with the tidied rows */
    }
    // The state is deleted along with the dialog during this call and must not be used afterwards.
    stat_dbox_table_finish(st, st->ok_hndl);
    return 1;
}

int stat_dbox_intf_cancel(HuxT_Control *ctl) {
    KEL_FN("stat_dbox_intf_cancel");
    StatT_Dbox_Intf_State *st = stat_intf_state(ctl);
    if (!st) return 1;
    Hux_Ctl_Table_Cell_Edit_Quit(st->table);
    // The caller gets a list without unnamed rows on Cancel too, but the uniqueness check is left
    // out, so clashing names cannot keep the dialog from closing.
    stat_intf_tidy(st);
    stat_dbox_table_finish(st, st->cancel_hndl);
    return 1;
}

int stat_dbox_intf_delete(HuxT_Control *ctl) {
    KEL_FN("stat_dbox_intf_delete");
    StatT_Dbox_Intf_State *st = stat_intf_state(ctl);
    if (!st) return 1;
    int row = -1, col = -1;
    Hux_Ctl_Table_Selection_Get(st->table, &row, &col);
    // Covers a table without a selection as well as the negative row that a click on an empty row
    // sets.
    if (row < 0) return 1;
    // The pending edit is ended while its row still exists; after the deletion the later entries
    // stand one row higher.
    Hux_Ctl_Table_Cell_Edit_Close(st->table);
    if (stat_dbox_table_row_delete(st, row, stat_intf_entry_destroy)) Hux_Ctl_Refresh(st->table);
    return 1;
}
