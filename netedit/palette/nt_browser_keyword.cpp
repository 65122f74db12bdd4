/*
** The keyword dialog "Modify Keywords": every keyword that a node or link
** model carries, in a table with its status, set or not set, over the
** keyword list of an NtT_Browser record.  A click in the status column
** toggles a keyword; OK stores the set keywords as the record's new list.
** The dialog knows nothing of its caller (a palette's configure dialog, or
** rapid configuration over a record without a window): the caller hands
** in the record, its OK procedure and the position.
*/
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <vector>

#include "nt_int.h"

const char *const NtI_Browser_Keyword_Column_Titles[2] = {"Model Keywords", "Status"};
char NtI_Browser_Keyword_Cell_Text[NTC_BROWSER_KEYWORD_SIZE];

namespace {

const int kFont = 4;       /* the toolkit font the dialog is measured in */
const int kMaxVisible = 8; /* rows shown at most */
const char kTitle[] = "Modify Keywords";
const char kNotSet[] = "not set";

HuxT_Area char_area() {
    HuxT_Area area{0, 0};
    int descent = 0;
    Hux_Char_Area(kFont, &area, &descent);
    return area;
}

NtT_Browser *browser_of_ctl(HuxT_Control *ctl) {
    return static_cast<NtT_Browser *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

NtT_Browser_Keyword_Entry *entry_at(const NtT_Browser *b, int row) {
    if (!b || !b->keyword_entries || row < 0 || row >= b->keyword_entries->count) return nullptr;
    return static_cast<NtT_Browser_Keyword_Entry *>(Kel_Ll_Position_N(b->keyword_entries, row));
}

void entries_free(KelT_Ll_Desc *entries) { nt_browser_keyword_entries_free(entries); }

/* A new entry after every entry that orders before or with it (rows of
** one state and keyword keep the order they came in): 1, or -1. */
int entry_insert(KelT_Ll_Desc *entries, const char *keyword, int set) {
    auto *e = static_cast<NtT_Browser_Keyword_Entry *>(
        Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(NtT_Browser_Keyword_Entry)));
    if (!e) return -1;
    snprintf(e->keyword, sizeof e->keyword, "%s", keyword);
    e->set = set;
    int pos = entries->count;
    while (pos > 0 && nt_browser_keyword_entries_sort_inc(Kel_Ll_Position_N(entries, pos - 1), e) < 0)
        pos--;
    if (Kel_Ll_Insert_Position(entries, e, pos) == -1) {
        Kel_Unimem_Free(e);
        return -1;
    }
    return 1;
}

/* The longest line of a list. */
int longest(const KelT_Textlist *list) {
    int n = 0;
    for (int i = 0; list && i < list->count; i++)
        n = std::max(n, (int)strlen(Kel_Textlist_Line_Get(list, i)));
    return n;
}

} // namespace

extern "C" void nt_browser_keyword_entries_free(KelT_Ll_Desc *entries) {
    for (int i = 0; entries && i < entries->count; i++) Kel_Unimem_Free(Kel_Ll_Position_N(entries, i));
    Kel_Ll_Destroy(entries);
}

/* ========================================================================
** Opening and closing
*/
extern "C" HuxT_Dbox *nt_browser_keyword_dbox_create_generic(NtT_Browser *browser,
                                                             HuxT_Ctl_Proc ok_proc,
                                                             const int position[2]) {
    KEL_FN("nt_browser_keyword_dbox_create_generic");
    /* The record's entries belong to the one dialog open over it. */
    if (!browser || browser->keyword_entries) return nullptr;
    KelT_Textlist *known = nt_browser_get_keywords();
    KelT_Textlist *set = browser->keywords ? Kel_Textlist_Copy(browser->keywords)
                                           : Kel_Textlist_Create();
    KelT_Textlist *unset = Kel_Textlist_Create();
    KelT_Ll_Desc *entries = Kel_Ll_Create();
    auto give_up = [&]() {
        Kel_Textlist_Destroy(known);
        Kel_Textlist_Destroy(set);
        Kel_Textlist_Destroy(unset);
        entries_free(entries);
        return nullptr;
    };
    if (!known || !set || !unset || !entries) return give_up();
    for (int i = 0; i < known->count; i++) {
        const char *word = Kel_Textlist_Line_Get(known, i);
        if (Kel_Textlist_Line_Find_Case_Insens(set, word) < 0 &&
            Kel_Textlist_Append(unset, word) == -1)
            return give_up();
    }
    for (int i = 0; i < set->count; i++)
        if (entry_insert(entries, Kel_Textlist_Line_Get(set, i), 1) == -1) return give_up();
    for (int i = 0; i < unset->count; i++)
        if (entry_insert(entries, Kel_Textlist_Line_Get(unset, i), 0) == -1) return give_up();
    int n = entries->count;
    int visible = n < kMaxVisible ? n + 1 : kMaxVisible;

    int x = position ? position[0] : 0, y = position ? position[1] : 0;
    HuxT_Bbox at = {(short)x, (short)y, (short)x, (short)y};
    HuxT_Dbox *d = Hux_Dbox_Create(kTitle, &at, 21, browser);
    if (!d) return give_up();
    browser->keyword_entries = entries;
    Hux_Dbox_Action_Set(d, 6, nt_browser_keyword_state_destroy);
    Hux_Dbox_Help_Card_Set(d, "nt_browser_modify_keywords");

    int widths[2];
    nt_browser_keyword_table_width_estimate(widths, set, unset);
    HuxT_Bbox r = {10, 10, 10, 10};
    HuxT_Control *table =
        Hux_Ctl_Table_Create("table", &r, 0, 0, n, 2, widths, nt_browser_keyword_table_left,
                             nt_browser_keyword_table_display, nullptr, nullptr, nullptr);
    Hux_Ctl_Strings_Set(table, nullptr, "Set/Unset Keyword", nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, table);
    HuxT_Control *cancel =
        Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", nt_browser_keyword_cancel);
    Hux_Ctl_Strings_Set(cancel, nullptr, "Cancel Changes", nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, cancel);
    HuxT_Control *ok = Hux_Ctl_Button_Create("OK", &r, 0, "OK", ok_proc);
    Hux_Ctl_Strings_Set(ok, nullptr, "Accept Changes", nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, ok);
    Hux_Dbox_Ctl_Default_Set(d, ok);

    nt_browser_keyword_bboxes_configure(d, visible);
    Hux_Dbox_Show(d);
    Kel_Textlist_Destroy(known);
    Kel_Textlist_Destroy(set);
    Kel_Textlist_Destroy(unset);
    return d;
}

extern "C" int nt_browser_keyword_ok_generic(HuxT_Control *ok_ctl_ptr) {
    KEL_FN("nt_browser_keyword_ok_generic");
    HuxT_Dbox *d = Hux_Ctl_Owner(ok_ctl_ptr);
    NtT_Browser *b = browser_of_ctl(ok_ctl_ptr);
    if (!b) return 1;
    KelT_Textlist *before = b->keywords; /* the list the dialog opened with */
    b->keywords = Kel_Textlist_Create();
    if (b->keyword_entries) Kel_Ll_Sort(b->keyword_entries, nt_browser_keyword_entries_sort);
    for (int i = 0; b->keywords && b->keyword_entries && i < b->keyword_entries->count; i++) {
        NtT_Browser_Keyword_Entry *e = entry_at(b, i);
        if (e->set) Kel_Textlist_Append(b->keywords, e->keyword);
    }
    Hux_Dbox_Destroy(d);
    int before_count = before ? before->count : 0;
    int after_count = b->keywords ? b->keywords->count : 0;
    bool changed = before_count != after_count;
    for (int i = 0; !changed && i < after_count; i++)
        changed = strcasecmp(Kel_Textlist_Line_Get(before, i),
                             Kel_Textlist_Line_Get(b->keywords, i)) != 0;
    Kel_Textlist_Destroy(before);
    return changed ? 0 : 1;
}

extern "C" int nt_browser_keyword_cancel(HuxT_Control *cancel_ctl_ptr) {
    KEL_FN("nt_browser_keyword_cancel");
    Hux_Dbox_Destroy(Hux_Ctl_Owner(cancel_ctl_ptr));
    return 0;
}

extern "C" int nt_browser_keyword_state_destroy(HuxT_Dbox *dbox_ptr, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_browser_keyword_state_destroy");
    auto *b = static_cast<NtT_Browser *>(Hux_Dbox_State_Get(dbox_ptr));
    if (!b) return 1;
    entries_free(b->keyword_entries);
    b->keyword_entries = nullptr;
    return 1;
}

/* ========================================================================
** Layout
*/
/* Computed in integers: (m + 2) x w x 12 / 10 is the product with 1.2
** truncated, exactly, where a floating product may fall just below a
** whole number. */
extern "C" void nt_browser_keyword_table_width_estimate(int table_width[2],
                                                        const KelT_Textlist *inc_lptr,
                                                        const KelT_Textlist *not_inc_lptr) {
    KEL_FN("nt_browser_keyword_table_width_estimate");
    int w = char_area().width;
    int m = std::max({longest(inc_lptr), longest(not_inc_lptr),
                      (int)strlen(NtI_Browser_Keyword_Column_Titles[0])});
    table_width[0] = (m + 2) * w * 12 / 10;
    table_width[1] = ((int)strlen(kNotSet) + 2) * w * 11 / 10;
}

extern "C" void nt_browser_keyword_bboxes_configure(HuxT_Dbox *dbox_ptr, int num_visible) {
    KEL_FN("nt_browser_keyword_bboxes_configure");
    HuxT_Area cell = char_area();
    int row_height = cell.height + 9;
    int table_height = (num_visible + 1) * row_height + 4;
    HuxT_Control *table = Hux_Dbox_Ctl_Get(dbox_ptr, "table");
    int table_width = 0; /* the sum of its columns */
    for (int c = 0; c < Hux_Ctl_Table_Cols_Get(table); c++)
        table_width += Hux_Ctl_Table_Col_Width_Get(table, c);
    int width = std::max({(int)strlen(kTitle) * cell.width + 40, table_width + 20, 270});
    HuxT_Bbox r = {10, 10, (short)(width - 10), (short)(table_height + 10)};
    Hux_Ctl_Bounds_Set(table, &r);
    Hux_Ctl_Table_Rows_Vis_Set(table, num_visible);
    Hux_Ctl_Bounds_Get(table, &r);
    int b = r.y2;
    HuxT_Bbox ok = {(short)(width - 90), (short)(b + 10), (short)(width - 10), (short)(b + 34)};
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(dbox_ptr, "OK"), &ok);
    HuxT_Bbox cancel = {(short)(width - 180), ok.y1, (short)(width - 100), ok.y2};
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(dbox_ptr, "cancel"), &cancel);
    HuxT_Bbox bounds;
    Hux_Dbox_Bounds_Compute(dbox_ptr, width, b + 44, &bounds);
    Hux_Dbox_Bounds_Set(dbox_ptr, &bounds);
}

/* ========================================================================
** The table
*/
extern "C" int nt_browser_keyword_table_left(HuxT_Control *ctl_ptr, int row, int col) {
    KEL_FN("nt_browser_keyword_table_left");
    Hux_Ctl_Table_Cell_Read_Only(ctl_ptr); /* a click, never a text edit */
    NtT_Browser_Keyword_Entry *e = entry_at(browser_of_ctl(ctl_ptr), row);
    if (col == 0 || !e) return 1;
    e->set = e->set ? 0 : 1;
    Hux_Ctl_Table_Cell_Refresh(ctl_ptr, row, col);
    return 1;
}

extern "C" const char *nt_browser_keyword_table_display(HuxT_Control *ctl_ptr, int row, int col) {
    const char *text = "";
    if (row < 0) {
        if (col >= 0 && col < 2) text = NtI_Browser_Keyword_Column_Titles[col];
    } else if (NtT_Browser_Keyword_Entry *e = entry_at(browser_of_ctl(ctl_ptr), row)) {
        text = col == 0 ? e->keyword : e->set == 1 ? "set" : kNotSet;
    }
    snprintf(NtI_Browser_Keyword_Cell_Text, sizeof NtI_Browser_Keyword_Cell_Text, "%s", text);
    return NtI_Browser_Keyword_Cell_Text;
}

/* Both orders answer as the OS layer's order procedures do (its lists
** sort by them): 1 when the first entry comes first, -1 when after. */
extern "C" int nt_browser_keyword_entries_sort_inc(const void *entry1_ptr, const void *entry2_ptr) {
    auto *a = static_cast<const NtT_Browser_Keyword_Entry *>(entry1_ptr);
    auto *b = static_cast<const NtT_Browser_Keyword_Entry *>(entry2_ptr);
    if (!a->set && b->set) return 1;
    if (a->set && !b->set) return -1;
    return nt_browser_keyword_entries_sort(a, b);
}

extern "C" int nt_browser_keyword_entries_sort(const void *entry1_ptr, const void *entry2_ptr) {
    auto *a = static_cast<const NtT_Browser_Keyword_Entry *>(entry1_ptr);
    auto *b = static_cast<const NtT_Browser_Keyword_Entry *>(entry2_ptr);
    return Kel_String_Order_Case_Insens(a->keyword, b->keyword);
}
