/*
** What the three statistic dialogs share: building a dialog from its
** static description, the placement helpers, the templates, the
** description pads, the capture-mode requests to the probe editor, the
** draw style names and the table growth rule.
*/

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "stat_dbox_int.h"
#include "zor.h"

/* ------------------------------------------------------------------------
** Text helpers
*/

bool stat_text_equal(const char *a, const char *b) {
    return std::strcmp(stat_nz(a), stat_nz(b)) == 0;
}

// Formats in two passes: the first vsnprintf writes nothing and only measures, the second fills a
// string of that size. Each pass uses up its argument list, hence the copy taken before the first.
// "%d" with 42 measures 2, so out holds two characters. A zero or negative length gives an empty
// string.
std::string stat_format(const char *fmt, ...) {
    va_list ap, ap2;
    va_start(ap, fmt);
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string out(n > 0 ? n : 0, '\0');
    // The size passed counts the terminator, which lands on the string's own closing null.
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, ap2);
    va_end(ap2);
    return out;
}

/* ------------------------------------------------------------------------
** Building a dialog from its description
*/

HuxT_Dbox *stat_dbox_dbox_create(const StatT_Dbox_Desc *desc) {
    KEL_FN("stat_dbox_dbox_create");
    static const HuxT_Bbox start = {10, 10, 110, 110};
    HuxT_Dbox *dbox = Hux_Dbox_Create(desc->title, &start, 529, nullptr);
    /* The layout runs either way: every rectangle is filled before use. */
    if (desc->layout) desc->layout();
    if (!dbox) {
        Kel_Error_Print(1, KelS_Program_Name, "Dialog box could not be created.", "", "");
        return nullptr;
    }
    Hux_Dbox_Action_Set(dbox, 4, desc->draw);
    Hux_Dbox_Title_Set(dbox, desc->title);

    for (int i = 0; i < desc->button_count; i++) {
        const StatT_Dbox_Button_Desc &b = desc->buttons[i];
        HuxT_Control *ctl = Hux_Ctl_Button_Create(b.name, b.rect, 0, b.label, b.proc);
        Hux_Dbox_Ctl_Add(dbox, ctl);
        Hux_Ctl_Strings_Set(ctl, b.help, b.tooltip, "", "");
        // The first button of the description becomes the dialog's default, so the order of
        // desc->buttons matters.
        if (i == 0) Hux_Dbox_Ctl_Default_Set(dbox, ctl);
    }
    for (int i = 0; i < desc->label_count; i++) {
        const StatT_Dbox_Label_Desc &l = desc->labels[i];
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create(l.name, l.rect, l.style, l.text));
    }
    for (int i = 0; i < desc->checkbox_count; i++) {
        const StatT_Dbox_Checkbox_Desc &c = desc->checkboxes[i];
        HuxT_Control *ctl = Hux_Ctl_Checkbox_Create(c.name, c.rect, c.style, c.label, 0);
        Hux_Ctl_Action_Set(ctl, 0, c.proc);
        Hux_Dbox_Ctl_Add(dbox, ctl);
    }
    for (int i = 0; i < desc->table_count; i++) {
        const StatT_Dbox_Table_Desc &t = desc->tables[i];
        HuxT_Control *ctl =
            Hux_Ctl_Table_Create(t.name, t.rect, t.style, 0, t.rows, t.cols, t.widths, t.action,
                                 t.display, t.convert, t.store, t.tab);
        Hux_Ctl_Strings_Set(ctl, t.help, t.tooltip, nullptr, nullptr);
        Hux_Dbox_Ctl_Add(dbox, ctl);
    }
    for (int i = 0; i < desc->field_count; i++) {
        const StatT_Dbox_Field_Desc &f = desc->fields[i];
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Edit_Field_Create(f.name, f.rect, 0, f.text));
    }
    for (int i = 0; i < desc->epad_count; i++) {
        const StatT_Dbox_Epad_Desc &e = desc->epads[i];
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Edit_Area_Create(e.name, e.rect, e.size1, e.size2, nullptr));
    }
    return dbox;
}

// Hands back the control's data word unconverted; the caller has to read the checked state out of
// the pointer value.
void *stat_dbox_ckbox_get(HuxT_Dbox *dbox, const char *name) {
    KEL_FN("stat_dbox_ckbox_get");
    return Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, name));
}

/* ------------------------------------------------------------------------
** Placement helpers
*/

int stat_dbox_row_height(void) {
    KEL_FN("stat_dbox_row_height");
    HuxT_Area area = {0, 0};
    int descent = 0;
    Hux_Char_Area(4, &area, &descent);
    // Character height plus 11 of spacing: a height of 14 gives rows of 25. The descent is fetched
    // only because the call fills it.
    return area.height + 11;
}

static void stat_rect_set(HuxT_Bbox *rect, int left, int top, int right, int bottom) {
    rect->x1 = left;
    rect->y1 = top;
    rect->x2 = right;
    rect->y2 = bottom;
}

// Reserves one row more than rows, plus 6. With a row height of 25 and 7 rows, the bottom is 10 +
// 8 * 25 + 6 = 216.
void stat_dbox_first_table(HuxT_Bbox *rect, int width, int rows) {
    KEL_FN("stat_dbox_first_table");
    stat_rect_set(rect, 10, 10, width + 10, 10 + (rows + 1) * stat_dbox_row_height() + 6);
}

// Reads the bottom edge of above, so a layout procedure must place that table first. The left edge
// is fixed at 10, whatever the left edge of above is.
void stat_dbox_below_table(HuxT_Bbox *rect, const HuxT_Bbox *above, int width, int rows) {
    KEL_FN("stat_dbox_below_table");
    int top = above->y2 + 10;
    stat_rect_set(rect, 10, top, width + 10, top + (rows + 1) * stat_dbox_row_height() + 6);
}

void stat_dbox_first_label(HuxT_Bbox *rect, int top, int width) {
    KEL_FN("stat_dbox_first_label");
    stat_rect_set(rect, 10, top, width + 10, top + 18);
}

// Stacks without a gap: the new label starts at the bottom edge of above and keeps its left and
// right edges.
void stat_dbox_below_label(HuxT_Bbox *rect, const HuxT_Bbox *above) {
    KEL_FN("stat_dbox_below_label");
    stat_rect_set(rect, above->x1, above->y2, above->x2, above->y2 + 18);
}

void stat_dbox_right_label(HuxT_Bbox *rect, const HuxT_Bbox *left, int width) {
    KEL_FN("stat_dbox_right_label");
    stat_rect_set(rect, left->x2 + 8, left->y1, left->x2 + 8 + width, left->y1 + 18);
}

// Shares the top edge of the rectangle on its left but is 22 high, 4 more than a label. With left
// ending at 100 and a width of 60, it spans 108 to 168.
void stat_dbox_right_field(HuxT_Bbox *rect, const HuxT_Bbox *left, int width) {
    KEL_FN("stat_dbox_right_field");
    stat_rect_set(rect, left->x2 + 8, left->y1, left->x2 + 8 + width, left->y1 + 22);
}

void stat_dbox_first_button_width(HuxT_Bbox *rect, int top, int width) {
    KEL_FN("stat_dbox_first_button_width");
    stat_rect_set(rect, 10, top, width + 10, top + 24);
}

// Leaves a gap of 10 and makes the button 80 wide: a neighbour ending at 90 gives 100 to 180.
void stat_dbox_right_button(HuxT_Bbox *rect, const HuxT_Bbox *left) {
    KEL_FN("stat_dbox_right_button");
    stat_rect_set(rect, left->x2 + 10, left->y1, left->x2 + 90, left->y1 + 24);
}

// Anchors a row of buttons at its right edge; stat_dbox_left_button then continues leftwards. With
// right at 400 this button spans 320 to 400 and the next one 230 to 310.
void stat_dbox_last_button(HuxT_Bbox *rect, int top, int right) {
    KEL_FN("stat_dbox_last_button");
    stat_rect_set(rect, right - 80, top, right, top + 24);
}

void stat_dbox_left_button(HuxT_Bbox *rect, const HuxT_Bbox *right) {
    KEL_FN("stat_dbox_left_button");
    stat_rect_set(rect, right->x1 - 90, right->y1, right->x1 - 10, right->y2);
}

/* ------------------------------------------------------------------------
** Templates
*/

namespace {

// Keeps the addresses of the callers' slot variables, not the dialogs, so that the destroy
// procedure can clear the variable itself. Addresses are not removed again, so a slot must live as
// long as the program, as a static does.
std::vector<HuxT_Dbox **> &stat_template_slots() {
    static std::vector<HuxT_Dbox **> slots;
    return slots;
}

/* Destroy procedure of a template: the toolkit may destroy every dialog
** (a reset), templates included; the slot then forgets it and the next
** open builds again. */
int stat_dbox_template_destroy_hndl(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    for (HuxT_Dbox **slot : stat_template_slots())
        if (*slot == dbox) *slot = nullptr;
    return 1;
}

} // namespace

// Builds the template on first use and afterwards returns the same dialog from the slot. When the
// destroy procedure has cleared the slot, the next call builds anew.
HuxT_Dbox *stat_dbox_template_build(HuxT_Dbox **slot, const StatT_Dbox_Desc *desc) {
    if (!*slot) {
        *slot = stat_dbox_dbox_create(desc);
        if (!*slot) return nullptr; /* the next open tries again */
        auto &slots = stat_template_slots();
        // A slot that is rebuilt after a reset is already listed, so the search keeps it from
        // being entered twice.
        if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
        Hux_Dbox_Action_Set(*slot, 6, stat_dbox_template_destroy_hndl);
    }
    return *slot;
}

// Each opened dialog is a copy, so the template stays untouched for the next open. The copy gets
// the caller's destroy procedure, while the template keeps the one that clears its slot. Null when
// either the build or the copy fails.
HuxT_Dbox *stat_dbox_template_copy(HuxT_Dbox **slot, const StatT_Dbox_Desc *desc,
                                   HuxT_Dbox_Proc destroy_proc) {
    if (!stat_dbox_template_build(slot, desc)) return nullptr;
    HuxT_Dbox *copy = Hux_Dbox_Copy(*slot);
    if (copy) Hux_Dbox_Action_Set(copy, 6, destroy_proc);
    return copy;
}

/* ------------------------------------------------------------------------
** Draw styles and the growth rule
*/

const char *const *stat_dbox_draw_style_names(int *count) {
    static const char *const names[] = {"linear", "discrete",  "sample-hold",
                                        "bar",    "bar chart", "square-wave"};
    *count = 6;
    return names;
}

// Keeps one spare row below the entries once size reaches the threshold. With a threshold of 7,
// size 7 sets 8 rows, while size 6 leaves the row count as it is.
void stat_dbox_table_grow(HuxT_Control *tbl, int size, int threshold, int redraw) {
    if (size >= threshold) Hux_Ctl_Table_Rows_Set(tbl, size + 1, redraw);
}

/* ------------------------------------------------------------------------
** Description pads
*/

void stat_dbox_pad_open(Stat_Pad_Slots &slots, HuxT_Dbox *dbox, int row, const std::string &title,
                        KelT_Textlist *lines, HuxT_Pad_Proc save, HuxT_Pad_Proc close) {
    // Slots run parallel to the table's rows, one per entry; a row without a slot, such as the
    // spare one, is ignored.
    if (row < 0 || row >= (int)slots.pads.size()) return;
    // A filled slot means that the row's pad is still open. stat_dbox_pad_close empties it, after
    // which the row can open a pad again.
    if (slots.pads[row]) {
        Hux_Msg(1, "Description operation already up.", nullptr, nullptr);
        return;
    }
    HuxT_Bbox bounds, rect;
    Hux_Dbox_Bounds_Get(dbox, &bounds);
    stat_rect_set(&rect, bounds.x2 + 5, bounds.y1, bounds.x2 + 155, bounds.y2);
    // The pad goes to the right of the dialog, 5 away and 150 wide. If the open returns null, the
    // slot stays empty and a later click can try again.
    slots.pads[row] =
        Hux_Pad_Dbox_Builtin_Open_Simple_Wrap(title.c_str(), lines, &rect, 0, save, close, dbox);
}

int stat_dbox_pad_row(Stat_Pad_Slots &slots, HuxT_Dbox *pad, const char *proc_name) {
    auto it = std::find(slots.pads.begin(), slots.pads.end(), pad);
    // Rows without an open pad hold null, so a null pad would match the first of them; the test on
    // pad rules that out.
    if (pad && it != slots.pads.end()) return (int)(it - slots.pads.begin());
    Hux_Msg(2, "Internal error:", proc_name, nullptr);
    return -1;
}

// Closes the row's pad and drops its slot, so the later slots move up together with their list
// entries: {A, B, C} without row 1 becomes {A, C}, and C answers for row 1. The slot goes before
// the pad is destroyed, and quiet makes stat_dbox_pad_save_row return -1 meanwhile, so a close
// procedure run by the destroy neither looks for the missing slot nor reports an internal error.
void stat_dbox_pad_remove(Stat_Pad_Slots &slots, int row) {
    if (row < 0 || row >= (int)slots.pads.size()) return;
    HuxT_Dbox *pad = slots.pads[row];
    slots.pads.erase(slots.pads.begin() + row);
    slots.quiet = true;
    Hux_Dbox_Destroy(pad);
    slots.quiet = false;
}

void stat_dbox_pads_destroy(Stat_Pad_Slots &slots) {
    // With quiet set, stat_dbox_pad_close leaves the slots alone while the loop walks over them.
    slots.quiet = true;
    for (HuxT_Dbox *pad : slots.pads) Hux_Dbox_Destroy(pad);
    slots.pads.clear();
    slots.quiet = false;
}

/* ------------------------------------------------------------------------
** Capture-mode requests to the probe editor's capture mode dialog
*/

namespace {

/* Requests not yet answered.  A request stays here until its completion
** frees it, so one whose dialog never answers is still reachable. */
std::vector<ObjT_Attr_Query_State *> &stat_cmode_requests() {
    static std::vector<ObjT_Attr_Query_State *> requests;
    return requests;
}

/* The capture mode dialog the probe editor registered, or null. */
StatT_Cmode_Open_Proc g_cmode_open = nullptr;

/* The capture mode dialog: the probe editor's library registers it when
** it is loaded, and it is loaded now when no editor loaded it before (it
** links these dialogs, so they cannot link it).  Null, after an error
** print, when it cannot be had. */
StatT_Cmode_Open_Proc cmode_open() {
    if (g_cmode_open) return g_cmode_open;
    // Loading the library is expected to call Stat_Cmode_Dbox_Open_Set, so g_cmode_open is tested
    // again afterwards. The reason chosen here is printed only if it is still null: a load that
    // answered 1 but registered nothing, or else the loader's own error.
    const char *why = ZorX_Library_Load("jostu") == 1 ? "The probe editor did not register it."
                                                       : ZorX_Last_Error();
    if (!g_cmode_open)
        Kel_Error_Print(2, KelS_Program_Name, "The capture mode dialog cannot be opened.", why,
                        nullptr);
    return g_cmode_open;
}

} // namespace

void stat_dbox_cmode_request(HuxT_Dbox *dbox, HuxT_Control *tbl, int row, void *entry,
                             const char *stat_name, const char *cmode,
                             ObjT_Attr_Query_Done_Proc completion) {
    HuxT_Bbox bounds;
    Hux_Dbox_Bounds_Get(dbox, &bounds);
    // The capture mode dialog is placed 5 below the lower left corner of the requesting dialog.
    int point = Hux_Point_Pack(bounds.x1, bounds.y2 + 5);

    /* Without the probe editor's dialog, or without memory, the click does
    ** nothing. */
    StatT_Cmode_Open_Proc open = cmode_open();
    // Tested before the allocation, so there is no request to release on this path.
    if (!open) return;
    auto *request =
        static_cast<ObjT_Attr_Query_State *>(Kel_Alloc_Memory(sizeof(ObjT_Attr_Query_State)));
    if (!request) return;
    /* The dialog is named so that the capture-mode dialog depends on it. */
    request->dbox = dbox;
    request->control = tbl;
    request->completion = completion;
    request->client_data = reinterpret_cast<void *>(static_cast<intptr_t>(row));
    // The entry's address is what identifies the row later: stat_dbox_cmode_answer looks up its
    // current position and does not use the row number stored above.
    request->client_data2 = entry;
    // Listed before the open, because an answer that arrives while open is still running must find
    // the request live; otherwise it would be dropped and the request never freed.
    stat_cmode_requests().push_back(request);
    open(stat_name, cmode, point, request);
}

// After a null, the next request goes through the library load again.
extern "C" void Stat_Cmode_Dbox_Open_Set(StatT_Cmode_Open_Proc open) { g_cmode_open = open; }

// Cuts a closing table off from its open requests without freeing them, since the capture mode
// dialog still holds them and may answer. With control null, that answer only frees the request.
void stat_dbox_cmode_orphan_table(HuxT_Control *tbl) {
    for (ObjT_Attr_Query_State *request : stat_cmode_requests())
        if (request->control == tbl) {
            request->control = nullptr;
            request->dbox = nullptr;
        }
}

void stat_dbox_cmode_orphan_entry(void *entry) {
    // Must run before the entry is destroyed. The old address stays in client_data2 but is no
    // longer looked up once control is null, so a new entry that happens to get the same address
    // does not receive the old answer.
    for (ObjT_Attr_Query_State *request : stat_cmode_requests())
        if (request->client_data2 == entry) request->control = nullptr;
}

// Compares addresses only and never reads the request, so it may be asked about one that is
// already freed.
bool stat_dbox_cmode_live(ObjT_Attr_Query_State *request) {
    auto &requests = stat_cmode_requests();
    return std::find(requests.begin(), requests.end(), request) != requests.end();
}

void stat_dbox_cmode_free(ObjT_Attr_Query_State *request) {
    auto &requests = stat_cmode_requests();
    auto it = std::find(requests.begin(), requests.end(), request);
    if (it == requests.end()) return; /* freed already: a second answer */
    requests.erase(it);
    Kel_Unimem_Free(request);
}

/* ------------------------------------------------------------------------
** The registration and promotion dialogs' common state
*/

Stat_Dbox_Table_State *stat_dbox_table_state(HuxT_Dbox *dbox) {
    // Null once stat_dbox_table_release has run, so procedures that can be called during closing
    // must test the result.
    return static_cast<Stat_Dbox_Table_State *>(Hux_Dbox_State_Get(dbox));
}

// The dialog's state is cleared first, so pad procedures that run while the pads are destroyed
// find no state and stop. Neither st nor its list is freed here.
void stat_dbox_table_release(Stat_Dbox_Table_State *st) {
    Hux_Dbox_State_Set(st->dbox, nullptr);
    stat_dbox_cmode_orphan_table(st->table);
    stat_dbox_pads_destroy(st->pads);
}

// The callback comes first because it still needs the working list; without one the dialog just
// closes. Nothing may use st after the destroy.
void stat_dbox_table_finish(Stat_Dbox_Table_State *st, StatT_Dbox_Ok_Proc proc) {
    if (proc) proc(st->caller_state, st->list);
    Hux_Dbox_Destroy(st->dbox);
}

// Takes the entry out of the list, detaches its capture mode requests while its address is still
// valid, and only then destroys it. The pad slot goes too, which keeps slots and rows in step.
// Returns 0 when row is negative or has no entry.
int stat_dbox_table_row_delete(Stat_Dbox_Table_State *st, int row,
                               Stat_Entry_Destroy_Proc destroy) {
    void *entry = row >= 0 ? Kel_Ll_Delete_Position(st->list, row) : nullptr;
    if (!entry) return 0;
    stat_dbox_cmode_orphan_entry(entry);
    destroy(entry);
    stat_dbox_pad_remove(st->pads, row);
    // The count is already the reduced one: deleting from 8 entries leaves 7 and sets 8 rows,
    // while deleting from 7 leaves the table's row count alone.
    stat_dbox_table_grow(st->table, st->list->count, 7, 0);
    return 1;
}

// Finds the row a pad belongs to, or -1 when nothing should be saved. A closed owner or a quiet
// moment gives -1 silently; a pad found in no slot also shows the internal error message. *st is
// set in every case and may be null when the result is -1.
int stat_dbox_pad_save_row(HuxT_Dbox *pad, HuxT_Dbox *owner, const char *proc_name,
                           Stat_Dbox_Table_State **st) {
    *st = stat_dbox_table_state(owner);
    if (!*st || (*st)->pads.quiet) return -1;
    return stat_dbox_pad_row((*st)->pads, pad, proc_name);
}

int stat_dbox_pad_close(HuxT_Dbox *pad, HuxT_Dbox *owner, const char *proc_name) {
    Stat_Dbox_Table_State *st = nullptr;
    int row = stat_dbox_pad_save_row(pad, owner, proc_name, &st);
    // A row of 0 or more implies that st was found, so it needs no test of its own.
    if (row >= 0) st->pads.pads[row] = nullptr;
    return 1;
}

// Writes an accepted capture mode into column col of the entry's row and then frees the request. A
// cancelled answer (status not 0), a detached request or an entry no longer in the list skips the
// write but still frees.
void stat_dbox_cmode_answer(ObjT_Attr_Query_State *request, const char *text, int status, int col) {
    if (!stat_dbox_cmode_live(request)) return; /* a second answer */
    auto *tbl = static_cast<HuxT_Control *>(request->control);
    if (tbl && status == 0) {
        /* The entry may have moved since the request: find it again. */
        Stat_Dbox_Table_State *st = stat_dbox_table_state(Hux_Ctl_Owner(tbl));
        // A request made on row 4 finds its entry at row 3 if row 1 was deleted in the meantime.
        int row = st ? Kel_Ll_Position_Of(st->list, request->client_data2) : -1;
        if (row >= 0) {
            HuxT_Value value = {0, 0, 0, nullptr};
            Hux_Dbox_Value_String_Set(&value, text);
            Hux_Ctl_Table_Cell_Update(tbl, row, col, &value);
            // The value is cleared only after the cell update, which reads the text from it.
            Hux_Value_Clear(&value);
        }
    }
    // The request is gone after this call; a second answer with the same address stops at the live
    // test above.
    stat_dbox_cmode_free(request);
}
