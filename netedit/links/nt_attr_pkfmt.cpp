/*
** The "packet formats" attribute's value dialog and present handler.  The
** value is a list of packet format names joined by "," without blanks:
** "unformatted" first when unformatted packets are supported, then either
** "all formatted" or the supported format names in string order.  The
** dialog lists every packet format file of the host as supported or not.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nt_int.h"

// Used for the table's header row and, in the width estimate, as the least width of the first
// column.
const char *const NtI_Attr_Pkfmt_Column_Titles[2] = {"Packet Formats", "Status"};
// One buffer serves every cell: nt_attr_pkfmt_table_display returns its address, so a returned
// text holds only until the next call. Longer texts are cut to its size.
char NtI_Attr_Pkfmt_Cell_Text[NTC_PKFMT_NAME_SIZE];

namespace {

const char *const kTitle = "Select Supported Packet Formats";
const char *const kAllFormatted = "all formatted";
const char *const kUnformatted = "unformatted";
const char *const kNotSupported = "not supported";
const int kPkfmtFileKind = 64;
// The column widths and the dialog's layout are both measured with this font; they fit together
// only while they use the same one.
const int kFont = 4;

/* ------------------------------------------------------------------------
** Helpers
*/
/* The names of a value text, empty pieces dropped. */
std::vector<std::string> value_names(const char *text) {
    std::vector<std::string> names;
    std::string t = text ? text : "";
    size_t from = 0;
    // The test is <= because a trailing comma leaves from equal to the size; that pass finds an
    // empty piece and ends. For "a,,b," the pieces are "a", "", "b" and "", which gives the names
    // a and b. Blanks are not trimmed.
    while (from <= t.size()) {
        size_t comma = t.find(',', from);
        std::string piece =
            t.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!piece.empty()) names.push_back(piece);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return names;
}

bool holds(const std::vector<std::string> &names, const char *name) {
    for (const std::string &n : names)
        if (n == name) return true;
    return false;
}

// Gives null for a null control, for one without a dialog, and once nt_attr_pkfmt_state_destroy
// has cleared the dialog's state.
NtT_Attr_Pkfmt_State *state_of(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = ctl ? Hux_Ctl_Owner(ctl) : nullptr;
    return dbox ? static_cast<NtT_Attr_Pkfmt_State *>(Hux_Dbox_State_Get(dbox)) : nullptr;
}

// A table row is the index in the entry list, so the order of the list is the order on the screen.
NtT_Attr_Pkfmt_Entry *entry_at(const NtT_Attr_Pkfmt_State *st, int row) {
    return st ? static_cast<NtT_Attr_Pkfmt_Entry *>(Kel_Ll_Position_N(st->entries, row)) : nullptr;
}

// A checkbox keeps its mark as a number in the data pointer, nonzero for on. A missing control
// counts as off.
int check_on(HuxT_Dbox *dbox, const char *name) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name);
    return c && reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) != 0 ? 1 : 0;
}

/* Inserts a new entry before the first entry that goes after it; -1 when
** memory runs out. */
int entry_insert(KelT_Ll_Desc *entries, const char *name, int supported) {
    auto *e = static_cast<NtT_Attr_Pkfmt_Entry *>(Kel_Alloc_Memory(sizeof(NtT_Attr_Pkfmt_Entry)));
    if (!e) return -1;
    // The name is copied, and cut if too long, so the caller may free its text lists after the
    // entries are made.
    snprintf(e->name, sizeof e->name, "%s", name);
    e->supported = supported;
    int pos = 0;
    // The comparison gives -1 when its first argument goes after the second, so the loop passes
    // every entry that goes before the new one or ties with it. With b supported and a not
    // supported, inserting c as supported passes b and stops at a, giving b, c, a.
    while (pos < entries->count && nt_attr_pkfmt_entries_sort_inc(entries->items[pos], e) != -1)
        pos++;
    if (Kel_Ll_Insert_Position(entries, e, pos) != 1) {
        // The list did not take the entry, so it still belongs to this function and is freed here.
        Kel_Free_Memory(e);
        return -1;
    }
    return 1;
}

void state_free(NtT_Attr_Pkfmt_State *st) {
    if (!st) return;
    // The list can be null when nt_attr_pkfmt_dbox_open gives up early, hence the test in the
    // loop. The entries are reached through the list and so go before it.
    for (int i = 0; st->entries && i < st->entries->count; i++)
        Kel_Free_Memory(st->entries->items[i]);
    Kel_Ll_Destroy(st->entries);
    // The state comes from Kel_Catmem_Alloc and the entries from Kel_Alloc_Memory, so each is
    // given back by a different call.
    Kel_Unimem_Free(st);
}

HuxT_Control *ctl_add(HuxT_Dbox *dbox, HuxT_Control *ctl, const char *help, const char *tip) {
    // A null control passes straight through, so a create call can be nested in this one and the
    // caller needs a single null test for a failure of either step.
    if (!ctl) return nullptr;
    Hux_Ctl_Strings_Set(ctl, help, tip, nullptr, nullptr);
    return Hux_Dbox_Ctl_Add(dbox, ctl) == 1 ? ctl : nullptr;
}

/* Answers the query once the dialog is gone. */
void dialog_close(HuxT_Control *ctl, const char *text, int cancelled) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    NtT_Attr_Pkfmt_State *st = state_of(ctl);
    // The query is taken out of the state first, because destroying the dialog frees the state.
    ObjT_Attr_Query_State *q = st ? st->qstate : nullptr;
    Hux_Dbox_Destroy(dbox);
    if (q) obj_attr_query_complete(q, text, cancelled);
}

} // namespace

/* ========================================================================
** Query procedure and present handler
*/
extern "C" void *nt_attr_pkfmt_query_proc(ObjT_Attr_Query_State *qstate) {
    KEL_FN("nt_attr_pkfmt_query_proc");
    if (!qstate) return nullptr;
    char text[OBJC_TEXT_SIZE] = "";
    // The attribute's present value goes first, then the definition's default text. With neither,
    // the text stays empty and no format starts as supported.
    if (qstate->attr) {
        obj_attr_value_get(nullptr, qstate->attr, text);
    } else if (qstate->attr_def && qstate->attr_def->props &&
               qstate->attr_def->props->default_text) {
        snprintf(text, sizeof text, "%s", qstate->attr_def->props->default_text);
    }
    std::vector<std::string> names = value_names(text);
    int all = 0, unformatted = 0;
    KelT_Textlist *values = Kel_Textlist_Create();
    // The two special words become flags and do not get table rows. "unformatted,x,y" sets
    // unformatted and leaves x and y in values. A name is kept even when no file of that name
    // exists, so it still gets a row.
    for (const std::string &n : names) {
        if (n == kAllFormatted) all = 1;
        else if (n == kUnformatted) unformatted = 1;
        else if (values) Kel_Textlist_Append(values, n.c_str());
    }
    KelT_Textlist *files = Kel_Tfile_Name_List(kPkfmtFileKind);
    HuxT_Dbox *dbox =
        values ? nt_attr_pkfmt_dbox_open(qstate, values, files, all, unformatted) : nullptr;
    Kel_Textlist_Destroy(values);
    Kel_Textlist_Destroy(files);
    // Without a dialog no button can ever answer the query, so it is completed here as cancelled.
    if (!dbox) obj_attr_query_complete(qstate, nullptr, 1);
    return dbox;
}

/* The text stops before the first name that would not fit the object
** library's text buffer (OBJC_TEXT_SIZE with its terminator). */
extern "C" void nt_attr_pkfmt_present(ObjT_Object *, const ObjT_Attr_Value *value,
                                      const AttrT_Def *, char *out) {
    KEL_FN("nt_attr_pkfmt_present");
    if (!out) return;
    std::vector<std::string> names = value_names(value ? value->text : nullptr);
    std::string shown;
    if (holds(names, kAllFormatted)) {
        // The shown order differs from the stored one: the value "unformatted,all formatted" is
        // shown as "all formatted, unformatted". Any other names in the value are left out, as
        // they are covered already.
        shown = kAllFormatted;
        if (holds(names, kUnformatted)) shown += std::string(", ") + kUnformatted;
    } else if (names.empty()) {
        shown = "(NONE)";
    } else {
        const size_t limit = OBJC_TEXT_SIZE - 1;
        // The first name is cut to fit instead of dropped, so a value with names shows at least
        // part of one.
        shown = names[0].substr(0, limit);
        for (size_t i = 1; i < names.size(); i++) {
            // The 2 is for the comma and blank. If the limit were 10, names of 3, 4 and 1
            // characters would give 3 + 2 + 4 = 9, which fits, then 9 + 2 + 1 = 12, which ends the
            // list. Later names are not tried even if shorter.
            if (shown.size() + 2 + names[i].size() > limit) break;
            shown += ", " + names[i];
        }
    }
    snprintf(out, OBJC_TEXT_SIZE, "%s", shown.c_str());
}

/* ========================================================================
** The dialog
*/
extern "C" HuxT_Dbox *nt_attr_pkfmt_dbox_open(ObjT_Attr_Query_State *qstate,
                                              const KelT_Textlist *values,
                                              const KelT_Textlist *files, int all_formatted,
                                              int unformatted) {
    KEL_FN("nt_attr_pkfmt_dbox_open");
    // Until the dialog exists the state belongs to this function, and each early return frees it.
    // After that it belongs to the dialog.
    auto *st = static_cast<NtT_Attr_Pkfmt_State *>(
        Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(NtT_Attr_Pkfmt_State)));
    if (!st) return nullptr;
    st->qstate = qstate;
    st->entries = Kel_Ll_Create();
    if (!st->entries) {
        state_free(st);
        return nullptr;
    }
    int count = Kel_Textlist_Count(values);
    for (int i = 0; i < count; i++) {
        if (entry_insert(st->entries, Kel_Textlist_Line_Get(values, i), 1) != 1) {
            state_free(st);
            return nullptr;
        }
    }
    for (int i = 0; i < Kel_Textlist_Count(files); i++) {
        const char *f = Kel_Textlist_Line_Get(files, i);
        if (Kel_Textlist_Line_Find(values, f) >= 0) continue; /* listed as supported */
        if (entry_insert(st->entries, f, 0) != 1) {
            state_free(st);
            return nullptr;
        }
    }
    int rows = st->entries->count;
    // Up to seven entries the table shows one row more than it has; beyond that it stays at eight.
    // So 3 entries give 4 rows, 7 give 8 and 20 also give 8.
    int visible = rows <= 7 ? rows + 1 : 8;

    int point = Hux_Dbox_Next_Point(static_cast<HuxT_Dbox *>(qstate ? qstate->dbox : nullptr));
    // The box starts with no size, at the point where the next dialog goes.
    // nt_attr_pkfmt_bboxes_configure sizes it once the controls are there.
    HuxT_Bbox at = {Hux_Point_X(point), Hux_Point_Y(point), Hux_Point_X(point), Hux_Point_Y(point)};
    HuxT_Dbox *dbox = Hux_Dbox_Create(kTitle, &at, 1, st);
    if (!dbox) {
        state_free(st);
        return nullptr;
    }
    // This ties the state to the dialog: OK, cancel and the failure path below destroy the dialog
    // and rely on this callback to free the state.
    Hux_Dbox_Action_Set(dbox, 6, nt_attr_pkfmt_state_destroy);
    Hux_Dbox_Help_Card_Set(dbox, "nt_select_packet_formats");

    int widths[2];
    nt_attr_pkfmt_table_width_estimate(values, files, widths);
    // A placeholder shared by all five controls; their real places are set further down.
    HuxT_Bbox r = {10, 10, 10, 10};
    HuxT_Control *tbl =
        ctl_add(dbox,
                Hux_Ctl_Table_Create("table", &r, 2, 0, rows, 2, widths, nt_attr_pkfmt_table_left,
                                     nt_attr_pkfmt_table_display, nullptr, nullptr, nullptr),
                "", "Edit Table Cell");
    HuxT_Control *all =
        ctl_add(dbox,
                Hux_Ctl_Checkbox_Create("all formatted", &r, 0, "Supports All Packet Formats",
                                        all_formatted),
                "Supports/Does not support all packet formats", "Toggle Option");
    HuxT_Control *unf = ctl_add(
        dbox,
        Hux_Ctl_Checkbox_Create("unformatted", &r, 0, "Supports Unformatted Packets", unformatted),
        "Supports/Does not support unformatted packets", "Toggle Option");
    HuxT_Control *cancel =
        ctl_add(dbox, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", nt_attr_pkfmt_cancel), "",
                "Cancel Changes");
    HuxT_Control *ok = ctl_add(dbox, Hux_Ctl_Button_Create("OK", &r, 0, "OK", nt_attr_pkfmt_ok), "",
                               "Accept Changes");
    if (!tbl || !all || !unf || !cancel || !ok) {
        Hux_Dbox_Destroy(dbox); /* frees the state */
        return nullptr;
    }
    // Only this checkbox needs a handler, since it changes the marks in the table. The one for
    // unformatted packets is simply read when OK is pressed.
    Hux_Ctl_Action_Set(all, 0, nt_attr_pkfmt_all_formats_handler);
    Hux_Ctl_Table_Rows_Vis_Set(tbl, visible);
    Hux_Dbox_Ctl_Default_Set(dbox, ok);
    nt_attr_pkfmt_bboxes_configure(dbox, visible);
    // The value "all formatted" names no single format, so the entries from the file list came in
    // as not supported. They are marked before the dialog shows, so that the table agrees with the
    // checkbox.
    if (all_formatted) nt_attr_pkfmt_all_toggle(st, 1);
    Hux_Dbox_Show(dbox);
    return dbox;
}

extern "C" void nt_attr_pkfmt_table_width_estimate(const KelT_Textlist *values,
                                                   const KelT_Textlist *files, int *widths) {
    KEL_FN("nt_attr_pkfmt_table_width_estimate");
    HuxT_Area area = {0, 0};
    int descent = 0;
    Hux_Char_Area(kFont, &area, &descent);
    // Starting from the title keeps the column wide enough for its header when both lists are
    // empty or hold short names.
    size_t longest = strlen(NtI_Attr_Pkfmt_Column_Titles[0]);
    for (const KelT_Textlist *l : {values, files})
        for (int i = 0; i < Kel_Textlist_Count(l); i++)
            longest = std::max(longest, strlen(Kel_Textlist_Line_Get(l, i)));
    // Two spare characters and a fifth more are added, and the result is cut to a whole number.
    // With characters 8 wide and the 14-character title as the longest text, 16 * 8 * 1.2 = 153.6
    // gives 153. The status column gets 15 * 8 * 1.1 = 132.
    widths[0] = static_cast<int>(static_cast<double>(longest + 2) * area.width * 1.2);
    widths[1] = static_cast<int>(static_cast<double>(strlen(kNotSupported) + 2) * area.width * 1.1);
}

/* The table's width is the sum of its column widths. */
extern "C" void nt_attr_pkfmt_bboxes_configure(HuxT_Dbox *dbox, int visible_rows) {
    KEL_FN("nt_attr_pkfmt_bboxes_configure");
    HuxT_Control *tbl = Hux_Dbox_Ctl_Get(dbox, "table");
    HuxT_Control *all = Hux_Dbox_Ctl_Get(dbox, "all formatted");
    HuxT_Control *unf = Hux_Dbox_Ctl_Get(dbox, "unformatted");
    HuxT_Control *ok = Hux_Dbox_Ctl_Get(dbox, "OK");
    HuxT_Control *cancel = Hux_Dbox_Ctl_Get(dbox, "cancel");
    // Every control is placed relative to another, so nothing is moved unless all five are
    // present. The function must therefore run after they have been added.
    if (!tbl || !all || !unf || !ok || !cancel) return;
    HuxT_Area area = {0, 0};
    int descent = 0;
    Hux_Char_Area(kFont, &area, &descent);
    int row_h = area.height + 9;
    // The extra row is the header. For a font 13 high a row takes 22, and four visible rows give 5
    // * 22 + 4 = 114.
    int table_h = (visible_rows + 1) * row_h + 4;
    int title_w = static_cast<int>(strlen(kTitle)) * area.width + 40;
    int table_w = 0;
    for (int c = 0; c < Hux_Ctl_Table_Cols_Get(tbl); c++)
        table_w += Hux_Ctl_Table_Col_Width_Get(tbl, c);
    // The widest need wins: the table with its margins, the title, or 270. With columns of 153 and
    // 132 and characters 8 wide, the table needs 305 and the 31-character title 288, so the dialog
    // is 305 wide.
    int w = std::max(std::max(table_w + 20, title_w), 270);
    HuxT_Bbox t = {10, 10, w - 10, table_h + 10};
    Hux_Ctl_Bounds_Set(tbl, &t);
    // The bounds are read back because the table may settle on others than those asked for. The
    // controls below follow its actual lower edge: if that is 124, the checkboxes start at 134 and
    // 168 and the buttons at 202.
    Hux_Ctl_Bounds_Get(tbl, &t);
    HuxT_Bbox a = {t.x1, t.y2 + 10, t.x1 + 240, t.y2 + 34};
    Hux_Ctl_Bounds_Set(all, &a);
    HuxT_Bbox u = {a.x1, a.y1 + 34, a.x2, a.y2 + 34};
    Hux_Ctl_Bounds_Set(unf, &u);
    HuxT_Bbox o = {w - 90, u.y2 + 10, w - 10, u.y2 + 34};
    Hux_Ctl_Bounds_Set(ok, &o);
    HuxT_Bbox c = {w - 180, o.y1, w - 100, o.y2};
    Hux_Ctl_Bounds_Set(cancel, &c);
    HuxT_Bbox d;
    Hux_Dbox_Bounds_Get(dbox, &d);
    // The upper left corner stays where it is; only the size follows from the layout.
    d.x2 = d.x1 + w;
    d.y2 = d.y1 + o.y2 + 10;
    Hux_Dbox_Bounds_Set(dbox, &d);
}

/* ------------------------------------------------------------------------
** Entry orders and marks
*/
/* Supported entries first; within one mark, the OS layer's string order. */
extern "C" int nt_attr_pkfmt_entries_sort_inc(const void *a, const void *b) {
    auto *x = static_cast<const NtT_Attr_Pkfmt_Entry *>(a);
    auto *y = static_cast<const NtT_Attr_Pkfmt_Entry *>(b);
    // A result of 1 means that the first argument goes first, the reverse of strcmp's sign.
    // entry_insert looks for -1 and depends on this sense.
    if (x->supported != y->supported) return x->supported ? 1 : -1;
    return Kel_String_Order(x->name, y->name);
}

// Ignores the marks. A click changes a mark without moving the row, so the rows may read b, a when
// both are supported; sorting by name alone before the text is built gives "a,b".
extern "C" int nt_attr_pkfmt_entries_sort(const void *a, const void *b) {
    return Kel_String_Order(static_cast<const NtT_Attr_Pkfmt_Entry *>(a)->name,
                            static_cast<const NtT_Attr_Pkfmt_Entry *>(b)->name);
}

// Overwrites every mark, so clearing "all formatted" leaves no format supported and does not bring
// back the marks from before.
extern "C" void nt_attr_pkfmt_all_toggle(NtT_Attr_Pkfmt_State *state, int supported) {
    for (int i = 0; state && state->entries && i < state->entries->count; i++)
        static_cast<NtT_Attr_Pkfmt_Entry *>(state->entries->items[i])->supported =
            supported ? 1 : 0;
}

/* ------------------------------------------------------------------------
** The new value text
*/
namespace {
// Both the size and the text of the value come from this one list, so they cannot disagree on what
// is included. The pointers lead into the entries, so the result must not outlive them.
std::vector<const char *> included_names(const KelT_Ll_Desc *entries, int all, int unformatted) {
    std::vector<const char *> names;
    if (unformatted) names.push_back(kUnformatted);
    if (all) {
        names.push_back(kAllFormatted);
    } else {
        for (int i = 0; entries && i < entries->count; i++) {
            auto *e = static_cast<const NtT_Attr_Pkfmt_Entry *>(entries->items[i]);
            if (e->supported) names.push_back(e->name);
        }
    }
    return names;
}
} // namespace

extern "C" int nt_attr_pkfmt_str_size(const KelT_Ll_Desc *entries, int all_formatted,
                                      int unformatted) {
    int size = 0;
    for (const char *n : included_names(entries, all_formatted, unformatted))
        size += static_cast<int>(strlen(n)) + 1;
    // Each name counts one more for its comma, and one is added at the end. For "ip,arp" that is 3
    // + 4 + 1 = 8, one more than the 7 bytes needed. With no names the size is 0, although the
    // builder still writes a terminator.
    return size > 0 ? size + 1 : 0;
}

// Nothing here checks the room in out: the caller provides what nt_attr_pkfmt_str_size gives for
// the same arguments, and at least one byte when that is 0.
extern "C" void nt_attr_pkfmt_str_build(const KelT_Ll_Desc *entries, int all_formatted,
                                        int unformatted, char *out) {
    if (!out) return;
    out[0] = '\0';
    std::string text;
    for (const char *n : included_names(entries, all_formatted, unformatted)) {
        if (!text.empty()) text += ",";
        text += n;
    }
    memcpy(out, text.c_str(), text.size() + 1);
}

/* ========================================================================
** Callbacks
*/
extern "C" int nt_attr_pkfmt_ok(HuxT_Control *ctl) {
    KEL_FN("nt_attr_pkfmt_ok");
    NtT_Attr_Pkfmt_State *st = state_of(ctl);
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    if (!st) return 0;
    // The checkboxes go away with the dialog, so they are read before it is destroyed.
    int all = check_on(dbox, "all formatted"), unformatted = check_on(dbox, "unformatted");
    Kel_Ll_Sort(st->entries, nt_attr_pkfmt_entries_sort);
    // The text gets memory of its own because it is used after the entries are freed. The minimum
    // of 1 leaves room for the terminator of an empty value.
    std::vector<char> text(std::max(nt_attr_pkfmt_str_size(st->entries, all, unformatted), 1));
    nt_attr_pkfmt_str_build(st->entries, all, unformatted, text.data());
    ObjT_Attr_Query_State *q = st->qstate;
    ObjT_Attr *attr = q ? q->attr : nullptr;
    Hux_Dbox_Destroy(dbox);
    st = nullptr; /* freed with the dialog */
    // A query made from a definition alone has no attribute to store into; the text then reaches
    // the caller through the completion only.
    if (attr) {
        int status = 0;
        obj_attr_value_set_from_text(&status, attr->object, attr, 0, text.data());
        attr->value.flags |= ObjC_Value_Local | ObjC_Value_Own | ObjC_Value_Set;
    }
    // Completed last, when the dialog is gone and the attribute already holds the new value.
    if (q) obj_attr_query_complete(q, text.data(), 0);
    return 0;
}

extern "C" int nt_attr_pkfmt_cancel(HuxT_Control *ctl) {
    KEL_FN("nt_attr_pkfmt_cancel");
    // Clicks have changed only the dialog's own entries, so dropping them with the dialog is all
    // that undoing takes.
    dialog_close(ctl, nullptr, 1);
    return 0;
}

extern "C" int nt_attr_pkfmt_all_formats_handler(HuxT_Control *ctl) {
    KEL_FN("nt_attr_pkfmt_all_formats_handler");
    NtT_Attr_Pkfmt_State *st = state_of(ctl);
    nt_attr_pkfmt_all_toggle(st, reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(ctl)) != 0);
    // The cells take their text from the entries, so the changed marks show only after a refresh.
    if (HuxT_Control *tbl = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(ctl), "table"))
        Hux_Ctl_Table_Cell_Refresh_All(tbl);
    return 0;
}

/* A click on a status cell toggles it; marking a format not supported
** turns "all formatted" off.  No text edit opens on the table. */
extern "C" int nt_attr_pkfmt_table_left(HuxT_Control *tbl, int row, int col) {
    KEL_FN("nt_attr_pkfmt_table_left");
    Hux_Ctl_Table_Cell_Read_Only(tbl);
    NtT_Attr_Pkfmt_Entry *e = entry_at(state_of(tbl), row);
    if (col != 1 || !e) return 1;
    if (e->supported) {
        e->supported = 0;
        HuxT_Control *all = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(tbl), "all formatted");
        if (all && Hux_Ctl_Data_Get(all)) {
            // If the checkbox stayed on, OK would write "all formatted" and ignore the entry just
            // unmarked.
            Hux_Ctl_Data_Set(all, nullptr);
            Hux_Ctl_Refresh(all);
        }
    } else {
        // Marking the last unsupported format does not turn "all formatted" on; the value then
        // lists every name.
        e->supported = 1;
    }
    Hux_Ctl_Refresh(tbl);
    return 1;
}

extern "C" const char *nt_attr_pkfmt_table_display(HuxT_Control *tbl, int row, int col) {
    KEL_FN("nt_attr_pkfmt_table_display");
    const char *text = "";
    // A negative row asks for the column titles.
    if (row < 0) {
        text = col >= 0 && col < 2 ? NtI_Attr_Pkfmt_Column_Titles[col] : "";
    } else if (NtT_Attr_Pkfmt_Entry *e = entry_at(state_of(tbl), row)) {
        text = col == 0 ? e->name : e->supported ? "supported" : kNotSupported;
    }
    snprintf(NtI_Attr_Pkfmt_Cell_Text, sizeof NtI_Attr_Pkfmt_Cell_Text, "%s", text);
    return NtI_Attr_Pkfmt_Cell_Text;
}

extern "C" int nt_attr_pkfmt_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    KEL_FN("nt_attr_pkfmt_state_destroy");
    state_free(static_cast<NtT_Attr_Pkfmt_State *>(Hux_Dbox_State_Get(dbox)));
    // Cleared so that state_of gives null from here on instead of a pointer to freed memory.
    Hux_Dbox_State_Set(dbox, nullptr);
    return 0;
}
