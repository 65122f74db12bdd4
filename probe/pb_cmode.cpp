/*
** The capture mode dialog: edits one capture-mode text (mode, sampling
** every N seconds, every N values or a total, bucket mode, reset) and
** hands the new text, or a cancellation, to its caller's completion.  The
** text is split and built by the model utilities (pb_cmode_parse,
** pb_cmode_format).  Three layouts: 0 simple (a label names the mode), 1
** advanced with an "Advanced" check box that goes back to the simple one,
** 2 advanced without it (the probe attribute dialogs' own).
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "pb_int.h"
#include "stat_dbox.h"
#include "zor.h"

namespace {

/* The sampling rows: check box, input and unit label of each. */
struct Row {
    const char *check, *input, *unit;
};
// The index into this table is the row number used throughout: 0 seconds, 1 values, 2 total.
// pb_cmode_get and the total prompt look up some of these controls by literal name, so a renamed
// control has to change there as well.
const Row kRows[3] = {
    {"b_secs", "f_secs", "l_secs"}, {"b_vals", "f_vals", "l_vals"}, {"b_total", "popup_total", "l_total"}};

// Null for a null dialog, and also once destroy_state has cleared the pointer, so callers test the
// result before using it.
PbT_Cmode_Dbox_State *state_of(HuxT_Dbox *dbox) {
    return dbox ? static_cast<PbT_Cmode_Dbox_State *>(Hux_Dbox_State_Get(dbox)) : nullptr;
}

HuxT_Control *ctl(HuxT_Dbox *dbox, const char *name) { return Hux_Dbox_Ctl_Get(dbox, name); }

// A control that the layout lacks is skipped. This lets pb_cmode_dbox_update name "advanced" for
// each layout, though layout 2 has no such box.
void enable(HuxT_Dbox *dbox, const char *name, int on) {
    if (HuxT_Control *c = ctl(dbox, name)) Hux_Ctl_Enable_Set(c, on);
}

int checked(HuxT_Dbox *dbox, const char *name) {
    HuxT_Control *c = ctl(dbox, name);
    // A check box keeps its state as an integer in the data pointer. A missing control counts as
    // unchecked.
    return c && reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) == 1 ? 1 : 0;
}

void check(HuxT_Dbox *dbox, const char *name, int on) {
    if (HuxT_Control *c = ctl(dbox, name))
        Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(on ? 1 : 0)));
}

const char *field_text(HuxT_Dbox *dbox, const char *name) {
    HuxT_Control *c = ctl(dbox, name);
    const char *t = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    // A missing control or null data becomes an empty text, so the number checks and conversions
    // get a valid string.
    return t ? t : "";
}

/* Enables the row's input and unit (the check boxes all), disabling the
** other rows' inputs and units. */
void row_enable(HuxT_Dbox *dbox, int row) {
    // The check boxes are enabled here too, because a mode without sampling disables them along
    // with the rest.
    for (int r = 0; r < 3; r++) {
        enable(dbox, kRows[r].check, 1);
        enable(dbox, kRows[r].input, r == row);
        enable(dbox, kRows[r].unit, r == row);
    }
}

/* The row's check box alone checked and its row enabled. */
void row_choose(HuxT_Dbox *dbox, int row) {
    for (int r = 0; r < 3; r++) check(dbox, kRows[r].check, r == row);
    row_enable(dbox, row);
}

int row_of(HuxT_Control *c, bool by_input) {
    // A null control is looked up as an empty name, which matches no row and gives -1, as does a
    // control outside the three rows.
    const char *name = c ? Hux_Ctl_Name_Get(c) : "";
    for (int r = 0; r < 3; r++)
        if (strcmp(name, by_input ? kRows[r].input : kRows[r].check) == 0) return r;
    return -1;
}

/* Takes the dialog's request off it, so that it is answered once. */
ObjT_Attr_Query_State *request_take(PbT_Cmode_Dbox_State *st) {
    // Whoever takes the request must answer it or pass it on. OK, for instance, takes it and then
    // destroys the dialog; destroy_state finds null there and doesn't answer a second time.
    ObjT_Attr_Query_State *q = st ? st->query_state : nullptr;
    if (st) st->query_state = nullptr;
    return q;
}

/* A dialog that goes without OK or Cancel, say with the dialog it depends
** on, answers its request as cancelled: the caller frees it there. */
int destroy_state(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    PbT_Cmode_Dbox_State *st = state_of(dbox);
    if (st) {
        // A request still present means that neither OK nor Cancel has run and that no other
        // dialog has taken it over.
        ObjT_Attr_Query_State *q = request_take(st);
        if (q) obj_attr_query_complete(q, nullptr, 1);
        obj_hux_sensarea_deregister(nullptr, dbox); /* its object's, when it had one */
        Kel_Unimem_Free(st->name);
        Kel_Unimem_Free(st);
    }
    // The state record is gone, so the dialog must not keep a pointer to it.
    Hux_Dbox_State_Set(dbox, nullptr);
    return 1;
}

HuxT_Bbox rect(int x1, int y1, int x2, int y2) {
    // The coordinates are cut to short, so they have to fit that range.
    return HuxT_Bbox{static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                     static_cast<short>(y2)};
}

// True just when the control was made and the dialog accepted it. Callers attach the control's
// procedure on that condition, so a control that couldn't be made is left out and the rest of the
// dialog is still built.
bool add(HuxT_Dbox *dbox, HuxT_Control *c) { return c && Hux_Dbox_Ctl_Add(dbox, c) == 1; }

const char *simple_label(int mode) {
    switch (mode) {
    case 1: return "(Sample Mode) Sample Frequency:";
    case 2: return "(Bucket Mode) Sample Frequency:";
    case 3: return "(Glitch Removal Mode) Sample Frequency:";
    default: return "Sample Frequency:";
    }
}

/* Opens the dialog of the text at the packed point, enabled for its mode. */
HuxT_Dbox *open_shown(const char *name, const char *text, int pos, ObjT_Attr_Query_State *q,
                      int layout, int reset, HuxT_Dbox *parent) {
    // Builds, enables and then shows, so that the controls appear in the right state from the
    // start. If no dialog can be made the request is left untouched, because destroy_state was
    // never attached to anything.
    HuxT_Dbox *d = pb_cmode_dbox_create(name, text, pos, q, layout, reset, parent);
    if (!d) return nullptr;
    pb_cmode_dbox_update(d, state_of(d)->capture_mode);
    Hux_Dbox_Show(d);
    // Without a parent the dialog depends on nothing and stays until it is closed itself.
    if (parent) Hux_Dbox_Depend_Register(d, parent);
    return d;
}

} // namespace

/* ========================================================================
** Building
*/
extern "C" HuxT_Dbox *pb_cmode_dbox_create(const char *pb_name, const char *cmode_str, int pos,
                                           ObjT_Attr_Query_State *state_ptr, int layout, int reset,
                                           HuxT_Dbox *parent) {
    KEL_FN("pb_cmode_dbox_create");
    int mode = 0, values = 0, total = 0, bucket = 0;
    double seconds = 0.0;
    // reset goes in by address: the caller's value is the starting point, and the parser can
    // replace it with what the text says.
    pb_cmode_parse(cmode_str, &mode, &values, &seconds, &total, &bucket, &reset);
    auto *st = static_cast<PbT_Cmode_Dbox_State *>(
        Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(PbT_Cmode_Dbox_State)));
    if (!st) return nullptr;
    *st = PbT_Cmode_Dbox_State{};
    st->query_state = state_ptr;
    if (pb_name) {
        size_t n = strlen(pb_name) + 1;
        st->name = static_cast<char *>(Kel_Catmem_Alloc(HuxI_Memory_Desc, n));
        // If the copy fails the name stays null and the dialog is still built, as the title below
        // is made from the argument.
        if (st->name) memcpy(st->name, pb_name, n);
    }
    st->reset = reset;
    st->capture_mode = mode;
    st->bucket_mode = bucket;
    st->parent = parent;
    std::string title = pb_name ? std::string(pb_name) + ".capture mode" : "capture mode";
    // The point is unpacked from two 16-bit halves: 0x00640032 gives x 50 and y 100. The cast to
    // short keeps a negative coordinate, so 0xffff becomes -1 and not 65535.
    int x = static_cast<short>(pos & 0xffff), y = static_cast<short>((pos >> 16) & 0xffff);
    HuxT_Bbox where = rect(x, y, 0, 0);
    HuxT_Dbox *d = Hux_Dbox_Create(title.c_str(), &where, 17, st);
    if (!d) {
        // No dialog exists to run destroy_state, so the record is freed by hand. The request is
        // not answered here; that stays with the caller.
        Kel_Unimem_Free(st->name);
        Kel_Unimem_Free(st);
        return nullptr;
    }
    // From here on the dialog's destruction frees the record and settles an unanswered request.
    Hux_Dbox_Action_Set(d, 6, destroy_state);
    // The simple layout has no menu for the mode, so a text with mode 0 would leave the user no
    // way to choose another one.
    if (mode == 0 && layout == 0) layout = 1;
    st->layout = layout;
    bool advanced = layout != 0;

    HuxT_Bbox r;
    if (!advanced) {
        r = rect(10, 10, 230, 22);
        add(d, Hux_Ctl_Label_Create("sample_label", &r, 0, simple_label(mode)));
    } else {
        KelT_Textlist *items = Kel_Textlist_Create();
        // An item's position in the menu is the mode number, which pb_cmode_dbox_cmode_left reads
        // back. The order of PbI_Cmode_Strings therefore has to follow the mode numbers.
        for (int i = 0; items && i < PBC_CMODE_COUNT; i++)
            Kel_Textlist_Append(items, PbI_Cmode_Strings[i]);
        r = rect(107, 10, 245, 34);
        HuxT_Control *p = Hux_Ctl_Popup_Menu_Create("p_cmode", &r, 0, items, mode, 0);
        if (add(d, p)) Hux_Ctl_Action_Set(p, 0, pb_cmode_dbox_cmode_left);
        Kel_Textlist_Destroy(items);
        r = rect(10, 14, 106, 30);
        add(d, Hux_Ctl_Label_Create("l_cmode", &r, 0, "Capture mode"));
    }
    const char *labels[3] = {"Every", "Every", "Total of"};
    const char *units[3] = {"seconds", "values", "values"};
    // At most one of the three is true. Seconds win over the others: seconds 0.5 with values 10
    // checks row 0. Values 10 alone checks row 1, a total of 500 alone row 2, and with all three
    // at zero row 0 is checked.
    bool row_checked[3] = {seconds != 0.0 || (values == 0 && total == 0),
                           seconds == 0.0 && values != 0 && total == 0,
                           seconds == 0.0 && values == 0 && total != 0};
    char number[KELC_NUM_TEXT_SIZE];
    for (int i = 0; i < 3; i++) {
        // The rows start at 49, 79 and 109. The input reaches 3 above and 3 below its 16-high
        // label, so in the first row it runs from 46 to 68.
        int top = 49 + 30 * i;
        r = rect(24, top, 94, top + 16);
        HuxT_Control *c = Hux_Ctl_Checkbox_Create(kRows[i].check, &r, 0, labels[i], row_checked[i]);
        if (add(d, c)) Hux_Ctl_Action_Set(c, 0, pb_cmode_dbox_radio_left);
        r = rect(107, top - 3, 183, top + 19);
        if (i == 0 || i == 1) {
            // A zero means that this kind of sampling isn't used, and it is shown as an empty
            // field and not as "0".
            const char *text = i == 0 ? (seconds != 0.0 ? Kel_Str_From_Double(seconds, number) : "")
                                      : (values != 0 ? Kel_Str_From_Int(values, number) : "");
            HuxT_Control *f = Hux_Ctl_Edit_Field_Create(kRows[i].input, &r, 0, text);
            if (add(d, f)) Hux_Ctl_Action_Set(f, 8, pb_cmode_dbox_field_focus);
        } else {
            KelT_Textlist *items = Kel_Textlist_Create();
            if (items) {
                Kel_Textlist_Append(items, "default");
                // "other ..." has to stay at position 1, because pb_cmode_dbox_popup_total_cb
                // opens the prompt for that position.
                Kel_Textlist_Append(items, "other ...");
            }
            int current = 0;
            // A total that isn't the default gets an item of its own. If 500 is such a total, the
            // menu reads "default", "other ...", "500" and opens at position 2.
            if (!pb_cmode_default_total(total)) {
                Kel_Textlist_Append(items, total != 0 ? Kel_Str_From_Int(total, number) : "");
                current = 2;
            }
            HuxT_Control *p = Hux_Ctl_Popup_Menu_Create(kRows[i].input, &r, 10, items, current, 0);
            if (add(d, p)) Hux_Ctl_Action_Set(p, 0, pb_cmode_dbox_popup_total_cb);
            Kel_Textlist_Destroy(items);
        }
        r = rect(193, top, 251, top + 16);
        add(d, Hux_Ctl_Label_Create(kRows[i].unit, &r, 0, units[i]));
    }
    // b is the lower edge of what has been placed so far; the last row ends at 109 + 16 = 125.
    // Each later row adds 32, so OK and Cancel start at 199 in layout 0, 234 in layout 1 and 202
    // in layout 2.
    int b = 125;
    if (advanced) {
        r = rect(10, 144, 106, 160);
        add(d, Hux_Ctl_Label_Create("l_bmode", &r, 0, "Bucket mode"));
        KelT_Textlist *items = Kel_Textlist_Create();
        // The changed wording is for display. The menu works by position, so the bucket mode kept
        // in the state remains an index into PbI_Bmode_Strings.
        for (int i = 0; items && i < PBC_BMODE_COUNT; i++)
            Kel_Textlist_Append(items, strcmp(PbI_Bmode_Strings[i], "sum_time") == 0
                                           ? "sum / time"
                                           : PbI_Bmode_Strings[i]);
        r = rect(107, 140, 245, 164);
        HuxT_Control *p = Hux_Ctl_Popup_Menu_Create("p_bmode", &r, 0, items, bucket, 0);
        if (add(d, p)) Hux_Ctl_Action_Set(p, 0, pb_cmode_dbox_bmode_left);
        Kel_Textlist_Destroy(items);
        b = 160;
    }
    r = rect(24, b + 10, 124, b + 32);
    HuxT_Control *rc = Hux_Ctl_Checkbox_Create("reset", &r, 0, "Reset", reset);
    if (add(d, rc)) Hux_Ctl_Action_Set(rc, 0, pb_cmode_dbox_reset_cb);
    b += 32;
    if (layout == 0 || layout == 1) {
        r = rect(24, b + 10, 124, b + 32);
        HuxT_Control *a = Hux_Ctl_Checkbox_Create("advanced", &r, 0, "Advanced", layout != 0);
        if (add(d, a)) {
            Hux_Ctl_Action_Set(a, 0, pb_cmode_dbox_advanced_cb);
            // In mode 0 the box is disabled, as going back to the simple layout would lead
            // straight to layout 1 again. pb_cmode_dbox_update keeps to the same rule when the
            // mode changes.
            if (mode == 0) Hux_Ctl_Enable_Set(a, 0);
        }
        b += 32;
    }
    r = rect(165, b + 10, 245, b + 32);
    HuxT_Control *ok = Hux_Ctl_Button_Create("ok", &r, 0, "OK", pb_cmode_dbox_ok);
    if (add(d, ok)) Hux_Dbox_Ctl_Default_Set(d, ok);
    r = rect(65, b + 10, 145, b + 32);
    add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", pb_cmode_dbox_cancel));
    return d;
}

/* ========================================================================
** Entry points
*/
extern "C" void pb_cmode_dbox_open(const char *pb_name, const char *cmode_str, int pos,
                                   ObjT_Attr_Query_State *state_ptr) {
    KEL_FN("pb_cmode_dbox_open");
    HuxT_Dbox *from = state_ptr ? static_cast<HuxT_Dbox *>(state_ptr->dbox) : nullptr;
    // Starts in the simple layout with reset on, both of which the text can still change: mode 0
    // forces the advanced layout, and the parser may turn reset off.
    open_shown(pb_name, cmode_str, pos, state_ptr, 0, 1, Hux_Dbox_Parent(from));
}

/* The statistic dialogs (quevo) edit a capture mode with this dialog: it is
** theirs from the moment the library is loaded. */
[[maybe_unused]] static const bool kCmodeRegistered =
    (Stat_Cmode_Dbox_Open_Set(pb_cmode_dbox_open), true);

extern "C" void *pbsp_hndl_cmode_query(ObjT_Attr_Query_State *q) {
    KEL_FN("pbsp_hndl_cmode_query");
    if (!q) return nullptr;
    // The object is null outside attribute dialogs. There is then no probe to check, and the name
    // and text below stay empty or come from the attribute alone.
    auto *probe = q->object ? static_cast<PbT_Probe *>(obj_object_owner_get(q->object)) : nullptr;
    char sub[OBJC_TEXT_SIZE] = "";
    // The external system test concerns node probes whose "submodule" reads "esys". The query is
    // answered as cancelled before returning, since no dialog will be there to do it.
    if (probe && probe->type == PbC_Probe_Node &&
        obj_attr_get(nullptr, q->object, "submodule", sub) == 1 && strcmp(sub, "esys") == 0) {
        Hux_Msg(1, "Can't specify capture mode for probes on external system ports.", nullptr,
                nullptr);
        obj_attr_query_complete(q, nullptr, 1);
        return nullptr;
    }
    char name[OBJC_TEXT_SIZE] = "", text[OBJC_TEXT_SIZE] = "";
    if (q->object) obj_attr_get(nullptr, q->object, "name", name);
    // The current text comes from the attribute being edited, not from the object's stored
    // "capture mode".
    if (q->attr) obj_attr_value_get(nullptr, q->attr, text);
    // The dialog that owns the control is preferred; the one in the query state serves when there
    // is no control.
    HuxT_Dbox *from = q->control ? Hux_Ctl_Owner(static_cast<HuxT_Control *>(q->control))
                                 : static_cast<HuxT_Dbox *>(q->dbox);
    int pos = Hux_Dbox_Next_Point(from);
    HuxT_Dbox *d = pb_cmode_dbox_create(name, text, pos, q, 2, 1, nullptr);
    // pb_cmode_dbox_create leaves the request alone when it fails, so it is answered here, once.
    if (!d) {
        obj_attr_query_complete(q, nullptr, 1);
        return nullptr;
    }
    pb_cmode_dbox_update(d, state_of(d)->capture_mode);
    Hux_Dbox_Show(d);
    // Ties the dialog to the probe's object. OK and Cancel undo this with the object,
    // destroy_state without it.
    if (q->object) obj_hux_sensarea_register(q->object, d);
    return d;
}

/* ========================================================================
** Enabling and reading
*/
extern "C" void pb_cmode_dbox_update(HuxT_Dbox *dbox, int mode) {
    PbT_Cmode_Dbox_State *st = state_of(dbox);
    if (!st) return;
    // The mode is stored as well as shown, and pb_cmode_get builds the text from this field and
    // not from the menu.
    st->capture_mode = mode;
    if (mode == 1 || mode == 2) {
        // The checked row survives a change of mode. Going from mode 1 to 0 and back disables all
        // the rows and then enables the same one again.
        for (int r = 0; r < 3; r++)
            if (checked(dbox, kRows[r].check)) {
                row_enable(dbox, r);
                break;
            }
    } else {
        for (const Row &row : kRows) {
            enable(dbox, row.check, 0);
            enable(dbox, row.input, 0);
            enable(dbox, row.unit, 0);
        }
    }
    enable(dbox, "advanced", mode != 0);
    // The simple layout has no bucket mode controls.
    if (st->layout != 0) {
        enable(dbox, "l_bmode", mode == 2);
        enable(dbox, "p_bmode", mode == 2);
    }
    // Reset can be changed in mode 2 alone, the one mode for which pb_cmode_get writes it into the
    // text.
    enable(dbox, "reset", mode == 2);
}

extern "C" int pb_cmode_dbox_in_advanced_mode(HuxT_Dbox *dbox) {
    PbT_Cmode_Dbox_State *st = state_of(dbox);
    return st && (st->layout == 1 || st->layout == 2) ? 1 : 0;
}

extern "C" int pb_cmode_get(HuxT_Dbox *dbox, char **text_out, int validate) {
    PbT_Cmode_Dbox_State *st = state_of(dbox);
    if (!st || !text_out) return -1;
    int values = 0;
    double seconds = 0.0;
    std::string total;
    // In the other modes the row's contents are ignored, and the formatter gets zeros and an empty
    // total.
    if (st->capture_mode == 1 || st->capture_mode == 2) {
        if (checked(dbox, "b_secs")) {
            const char *t = field_text(dbox, "f_secs");
            // With validate 0 a wrong entry is converted as it stands and no message appears.
            // pb_cmode_dbox_advanced_cb relies on this to switch layouts while the user is halfway
            // through a number.
            if (!Kel_Str_Is_Double(t) && validate) {
                Hux_Msg(1, "Illegal value entered for seconds sampling.", nullptr, nullptr);
                return -1;
            }
            seconds = Kel_Str_To_Double(t);
        } else if (checked(dbox, "b_vals")) {
            const char *t = field_text(dbox, "f_vals");
            if (!Kel_Str_Is_Integer_Strict(t) && validate) {
                Hux_Msg(1, "Illegal value entered for values sampling.", nullptr, nullptr);
                return -1;
            }
            values = Kel_Str_To_Int(t);
        } else if (checked(dbox, "b_total")) {
            HuxT_Control *p = ctl(dbox, "popup_total");
            const char *t = p ? Hux_Ctl_Popup_Current_Text(p) : "";
            // The word "default" is accepted beside whole numbers and is handed to the formatter
            // as a word, which is why the total remains text.
            if (strcmp(t, "default") != 0 && !Kel_Str_Is_Integer_Strict(t) && validate) {
                Hux_Msg(1, "Illegal value entered for values sampling.", nullptr, nullptr);
                return -1;
            }
            total = t;
        }
    }
    char text[256];
    pb_cmode_format(text, st->capture_mode, values, seconds, total.c_str(), st->bucket_mode);
    std::string out = text;
    // The suffix is added just for the exception: mode 2 with reset off. With reset on the text
    // says nothing about it.
    if (st->reset == 0 && st->capture_mode == 2) out += "/no reset";
    *text_out = static_cast<char *>(Kel_Alloc_Memory(out.size() + 1));
    if (!*text_out) return -1;
    // The copied length includes the terminating null. After a refused entry text_out isn't
    // written at all, so callers start it at null.
    memcpy(*text_out, out.c_str(), out.size() + 1);
    return 1;
}

/* ========================================================================
** Control procedures
*/
extern "C" int pb_cmode_dbox_cmode_left(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    // The menu's data is the position of the chosen item, which equals the mode number.
    pb_cmode_dbox_update(d, static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))));
    return 1;
}

extern "C" int pb_cmode_dbox_bmode_left(HuxT_Control *c) {
    // The bucket mode has no effect on what is enabled, so it is just recorded for pb_cmode_get.
    if (PbT_Cmode_Dbox_State *st = state_of(Hux_Ctl_Owner(c)))
        st->bucket_mode = static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)));
    return 1;
}

extern "C" int pb_cmode_dbox_radio_left(HuxT_Control *c) {
    int row = row_of(c, false);
    // The check boxes act as radio buttons. Clicking the one that is already checked sets it
    // again, so a row stays chosen.
    if (row >= 0) row_choose(Hux_Ctl_Owner(c), row);
    return 1;
}

extern "C" int pb_cmode_dbox_field_focus(HuxT_Control *c) {
    /* This toolkit gives the focus to the control the user types into. */
    int row = row_of(c, true);
    if (row < 0) return 1;
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    row_choose(d, row);
    // Typing into a field chose its row, which changed the other rows' controls too, so the whole
    // dialog is redrawn.
    Hux_Dbox_Refresh_Force(d);
    return 1;
}

extern "C" int pb_cmode_dbox_popup_total_cb(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    // Choosing from the menu also chooses the total's row, whichever item was picked.
    pb_cmode_dbox_field_focus(c);
    // Position 1 is "other ...". The remaining items are finished here, as pb_cmode_get reads the
    // menu's current text later.
    if (reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) != 1) return 1;
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return 1;
    // The prompt's procedures take no arguments, so the dialog travels in the tool state.
    // pb_cmode_total_select reads the same word, and both ways out of the prompt release the
    // state.
    st->word[1] = d;
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    char initial[KELC_NUM_TEXT_SIZE];
    snprintf(initial, sizeof initial, "%d", ZorE_Num_Collect_Values);
    Hux_Prompt_Open("Total:", Hux_Point_Pack(b.x1, b.y1), initial, pb_cmode_total_select,
                    pb_cmode_total_abort, nullptr, 0);
    return 1;
}

extern "C" void pb_cmode_total_select(void) {
    HuxT_State *st = Hux_State_Ptr();
    if (!st) return;
    auto *d = static_cast<HuxT_Dbox *>(st->word[1]);
    // The dialog pointer is read out before the state that holds it is released.
    Hux_Dealloc_State();
    HuxT_Control *p = d ? ctl(d, "popup_total") : nullptr;
    if (!p) return;
    // The entered text is copied out of the shared global before any further toolkit call.
    std::string entered = Hux_String;
    KelT_Textlist *items = Kel_Textlist_Create();
    if (!items) return;
    // The list is rebuilt with the old items first, so "default" and "other ..." keep positions 0
    // and 1. Entering 500 when the third item is "500" selects position 2; entering 250 adds it at
    // position 3. Whether the entry is a number is checked later, at OK.
    int current = -1;
    for (int i = 0; i < Hux_Ctl_Popup_Count(p); i++) {
        Kel_Textlist_Append(items, Hux_Ctl_Popup_Item(p, i));
        if (current < 0 && entered == Hux_Ctl_Popup_Item(p, i)) current = i;
    }
    if (current < 0) {
        Kel_Textlist_Append(items, entered.c_str());
        current = Kel_Textlist_Count(items) - 1;
    }
    Hux_Ctl_Popup_Items_Set(p, items, current);
    Kel_Textlist_Destroy(items);
    Hux_Ctl_Refresh(p);
}

extern "C" void pb_cmode_total_abort(void) { Hux_Dealloc_State(); }

extern "C" int pb_cmode_dbox_reset_cb(HuxT_Control *c) {
    if (PbT_Cmode_Dbox_State *st = state_of(Hux_Ctl_Owner(c)))
        st->reset = reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) == 1 ? 1 : 0;
    return 1;
}

extern "C" int pb_cmode_dbox_advanced_cb(HuxT_Control *c) {
    KEL_FN("pb_cmode_dbox_advanced_cb");
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    PbT_Cmode_Dbox_State *st = state_of(d);
    if (!st) return 1;
    char *text = nullptr;
    // The entries are read without validation, and the mode, sampling and bucket mode go over to
    // the new dialog inside this text.
    pb_cmode_get(d, &text, 0);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    ObjT_Attr_Query_State *q = request_take(st); /* the new dialog answers it */
    // Destroying the dialog frees its state, so everything needed afterwards is copied first. The
    // flag keeps a missing name apart from an empty one: the first gives the title "capture mode",
    // the second ".capture mode".
    std::string name = st->name ? st->name : "";
    bool named = st->name != nullptr;
    int reset = st->reset;
    HuxT_Dbox *parent = st->parent;
    // The check box belongs to the dialog about to be destroyed, so it is read before that.
    // Checked means layout 1, unchecked layout 0.
    int layout = reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)) == 1 ? 1 : 0;
    Hux_Dbox_Destroy(d);
    // The new dialog opens at the old one's corner with the same parent, so to the user it seems
    // to change its layout in place.
    open_shown(named ? name.c_str() : nullptr, text ? text : "", Hux_Point_Pack(b.x1, b.y1), q,
               layout, reset, parent);
    Kel_Free_Memory(text);
    return 1;
}

extern "C" int pb_cmode_dbox_ok(HuxT_Control *c) {
    KEL_FN("pb_cmode_dbox_ok");
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    PbT_Cmode_Dbox_State *st = state_of(d);
    if (!st) return 1;
    char *text = nullptr;
    // After a refused entry the dialog stays open with its request still on it, and the user can
    // correct the value.
    if (pb_cmode_get(d, &text, 1) == -1) return 1;
    ObjT_Attr_Query_State *q = request_take(st);
    ObjT_Object *obj = q ? q->object : nullptr; /* the callback may free the query state */
    if (q) obj_attr_query_complete(q, text, 0);
    // The text is freed as soon as the completion returns, so a caller that wants to keep it has
    // to copy it.
    Kel_Free_Memory(text);
    Hux_Tool_Saved_Reset();
    if (obj) obj_hux_sensarea_deregister(obj, d);
    // Destruction comes last, since it frees the state. The request has been taken by then, so
    // destroy_state doesn't report a cancellation after the answer.
    Hux_Dbox_Destroy(d);
    return 1;
}

extern "C" int pb_cmode_dbox_cancel(HuxT_Control *c) {
    KEL_FN("pb_cmode_dbox_cancel");
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    // The request is taken before the dialog is destroyed, so the cancellation is reported once,
    // here. A dialog without state gives null and is simply closed.
    ObjT_Attr_Query_State *q = request_take(state_of(d));
    ObjT_Object *obj = q ? q->object : nullptr;
    if (q) obj_attr_query_complete(q, nullptr, 1);
    if (obj) obj_hux_sensarea_deregister(obj, d);
    Hux_Dbox_Destroy(d);
    return 1;
}
