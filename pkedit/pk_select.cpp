/*
** Selecting, moving and the clipboard of fields: the press, the deferred
** end of its first click, the double click, area selection, moving with
** the grabber, the attribute dialog of a field with group editing, cut,
** copy and paste with a naming suffix, and the field lists behind the
** clipboard.  The rules of a press and of an area are the editor
** skeleton's; each change of a field's look is an erase, the change and a
** draw.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "cavo.h"
#include "pk_int.h"

// Turns presses, areas and menu actions into changes of selection marks, of the model's field list
// and of the clipboard. A press records its field, modifiers and pending state in the shared
// selection state; a completed first click, a double click or an area then settles what the press
// left open. Moving and pasting both work in two steps: outlines are handed to the locator, and
// its callback checks the whole target before it changes anything. Fields have one owner at a
// time, the model or a field list, and cut and paste hand them from one to the other.
static PkT_Field *nth(KelT_Ll_Desc *list, int i) { return static_cast<PkT_Field *>(list->items[i]); }

/* ========================================================================
** Selection marks
*/
static void selection_set(PkT_Field *field, int selected) {
    // Both sides are reduced to zero or nonzero, so marks of 1 and 2 count as equal. A field
    // already in the wanted state is not redrawn.
    if (!field || (field->selected != 0) == (selected != 0)) return;
    pk_field_erase(field, &PkI_Org);
    field->selected = selected;
    pk_field_draw(field, &PkI_Org);
}

extern "C" void pk_select_proc(PkT_Field *field) { selection_set(field, 1); }
extern "C" void pk_deselect_proc(PkT_Field *field) { selection_set(field, 0); }

// A null field matches no entry, so every field is deselected; pk_deselect_all relies on this.
extern "C" void pk_deselect_all_except(PkT_Field *field) {
    PkT_Model *m = PkI_Model_Ptr;
    for (int i = 0; m && i < m->fields->count; i++)
        if (nth(m->fields, i) != field) pk_deselect_proc(nth(m->fields, i));
}

extern "C" void pk_deselect_all(void) { pk_deselect_all_except(nullptr); }

/* ========================================================================
** Press, first click, double click, area
*/
static int select_noop(void *) { return 0; }
static int select_mouse_up(void *) { return 1; }
static void grabber_noop(void *data) { select_noop(data); }
// Releasing the button changes nothing here: a pending first click stays pending until the double
// click is canceled or arrives.
static void grabber_up(void *data) { select_mouse_up(data); }

// The first click must be completed before the move starts, because it may still deselect the
// other fields and pk_field_move takes whatever is selected at that moment.
static void initiate_move(void *) {
    Hux_Grabber_Deinstall();
    pk_select_complete_first_click();
    pk_field_move();
}

extern "C" void pk_obj_select(void) {
    KEL_FN("pk_obj_select");
    PkT_Select_State *st = PkI_Select_State_Ptr;
    if (!st || !PkI_Model_Ptr) return;
    *st = PkT_Select_State{};
    // The modifiers are kept because the first click may be completed during a later event, when
    // QelS_Event no longer describes this press.
    st->modifiers = QelS_Event.state;
    HuxT_Point at = Hux_Point;
    PkT_Field *f = pk_field_find(PkI_Model_Ptr, &at);
    // Set before the two cases part, so a press on empty ground and a press on a field both get
    // their deferred end.
    Hux_Evnet_Dbl_Canceled_Handler_Set(pk_select_double_click_canceled);
    if (!f) {
        // The state's field stays null here, which tells pk_select_complete_first_click that the
        // press hit no field.
        st->pending = 1;
        Hux_Define_Area(pk_select_area, "define select area", at,
                        HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get());
        return;
    }
    st->field = f;
    int allow_move = 0;
    // The skeleton decides from the modifiers and the present mark. The changed flag it stores
    // lets a double click undo the press, and the pending flag leaves the rest of the click for
    // later.
    int action = eds_press_object(st->modifiers, f->selected != 0, &allow_move, &st->changed,
                                  &st->pending);
    if (action == EdsC_Press_Select) pk_select_proc(f);
    else if (action == EdsC_Press_Deselect) pk_deselect_proc(f);
    if (allow_move) {
        HuxT_Bbox grab;
        Hux_Grabber_Box_Compute(&at, &grab);
        Hux_Grabber_Box_Install(&grab, grabber_noop, initiate_move, st, grabber_up, st);
    }
}

extern "C" void pk_select_complete_first_click(void) {
    PkT_Select_State *st = PkI_Select_State_Ptr;
    // Several paths lead here (the canceled double click and the start of a move), and the pending
    // flag lets just the first of them act on a press.
    if (!st || !st->pending) return;
    st->pending = 0;
    // The second argument is 1 for a press on a field and -1 for one on empty ground. In the
    // latter case the field is null, so the call below clears the whole selection.
    if (eds_press_deselects_others(st->modifiers, st->field ? 1 : -1, st->changed))
        pk_deselect_all_except(st->field);
}

extern "C" void pk_select_double_click_canceled(void) { pk_select_complete_first_click(); }

extern "C" void pk_dbl_left(void) {
    KEL_FN("pk_dbl_left");
    PkT_Select_State *st = PkI_Select_State_Ptr;
    if (!st) return;
    st->pending = 0; /* a double click leaves the selection as it was */
    // The mark is flipped back only if the press had changed it, and the flag is then cleared so
    // that a second call does not flip it again.
    if (st->changed && st->field) {
        selection_set(st->field, !st->field->selected);
        st->changed = 0;
    }
}

extern "C" void pk_select_area(void) {
    KEL_FN("pk_select_area");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m) return;
    // An area is ignored only when both sides are under 9: 8 by 8 is dropped, 8 by 9 counts. The
    // early return leaves the pending flag set, so such a small drag can still end as a plain
    // click.
    if (Hux_Rect.width < 9 && Hux_Rect.height < 9) return;
    HuxT_Bbox area;
    rect_to_bbox(&Hux_Rect, &area);
    EdsT_Area_Mode mode = eds_area_mode(QelS_Event.state);
    // The fields are sorted into two lists first and marked afterwards, so the sorting sees the
    // marks as they were before the area. The lists merely refer to fields the model owns.
    KelT_Ll_Desc *on = Kel_Ll_Create(), *off = Kel_Ll_Create();
    if (on && off) {
        for (int i = 0; i < m->fields->count; i++) {
            PkT_Field *f = nth(m->fields, i);
            HuxT_Bbox b;
            rect_to_bbox(&f->box, &b);
            eds_area_sort(f, Hux_Box_Included(&b, &area) == 1, f->selected != 0, mode, on, off);
        }
        for (int i = 0; i < on->count; i++) pk_select_proc(nth(on, i));
        for (int i = 0; i < off->count; i++) pk_deselect_proc(nth(off, i));
    }
    Kel_Ll_Destroy(on);
    Kel_Ll_Destroy(off);
    if (PkI_Select_State_Ptr) PkI_Select_State_Ptr->pending = 0; /* the area was the gesture */
}

/* ========================================================================
** Moving
*/
static HuxT_Rect moved(const HuxT_Rect &b, int dx, int dy) {
    // The sums are int and need the casts to fit the box's short coordinates. The result is not
    // snapped, since pk_pos_occupied snaps the box it is given.
    return HuxT_Rect{static_cast<short>(b.x + dx), static_cast<short>(b.y + dy), b.width, b.height};
}

/* Moves the field's corner by the offset, then onto the grid. */
static void shift_onto_grid(PkT_Field *f, int dx, int dy) {
    // A corner at 12, 40 moved by 6, 25 comes to 18, 65 and snaps toward zero to 15, 60. The box
    // is written directly, with no attribute stored, so the index has to be told when the field is
    // in the model.
    HuxT_Point corner = {static_cast<short>(f->box.x + dx), static_cast<short>(f->box.y + dy)};
    pk_pos_snap(&corner, &corner);
    f->box.x = corner.x;
    f->box.y = corner.y;
}

/* A point list of the boxes of the fields (selected ones only, or all). */
static HuxT_Locplist *outlines(KelT_Ll_Desc *fields, bool selected_only) {
    HuxT_Locplist *l = Hux_Locplist_Create();
    for (int i = 0; l && i < fields->count; i++) {
        PkT_Field *f = nth(fields, i);
        if (selected_only && !f->selected) continue;
        HuxT_Bbox b;
        rect_to_bbox(&f->box, &b);
        Hux_Locplist_Bbox_Add(l, &b, Hux_Color_Fg_Recommend(f->color));
    }
    return l;
}

static void no_selection() {
    Hux_Msg(2, "No objects are selected.", "Operation canceled.", nullptr);
    Hux_Restore_Button();
}

// Only starts the move: the locator is given the outlines of the selected fields and reports the
// chosen offset to pk_field_move_locate.
extern "C" void pk_field_move(void) {
    KEL_FN("pk_field_move");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m) return;
    if (pk_objbase_selected_count(m) == 0) {
        no_selection();
        return;
    }
    HuxT_Locplist *l = outlines(m->fields, true);
    if (!l) return;
    Hux_Locate_Plist(l, pk_field_move_locate, "Select location", 1, 1, 0,
                     Hux_Color_Fg_Recommend(11));
}

extern "C" void pk_field_move_locate(int delta_x, int delta_y) {
    KEL_FN("pk_field_move_locate");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m) return;
    // Every selected field is tested before any is touched, so a refused move leaves the model as
    // it was.
    for (int i = 0; i < m->fields->count; i++) {
        PkT_Field *f = nth(m->fields, i);
        if (!f->selected) continue;
        HuxT_Rect to = moved(f->box, delta_x, delta_y);
        if (pk_pos_occupied(&to, 0)) { /* only the fields that stay put count */
            Hux_Msg(2, "The selected position is occupied", "Operation canceled.", nullptr);
            Hux_Restore_Button();
            return;
        }
    }
    // The selected fields are gathered first because removing and adding them reorders the model's
    // list, which could not be walked reliably meanwhile.
    KelT_Ll_Desc *moving = Kel_Ll_Create();
    if (!moving) return;
    for (int i = 0; i < m->fields->count; i++)
        if (nth(m->fields, i)->selected) Kel_Ll_Append_Tail(moving, nth(m->fields, i));
    // All are taken out before any is put back, so erasing one field's old place cannot damage
    // another already drawn at its new one.
    for (int i = 0; i < moving->count; i++) {
        pk_field_erase(nth(moving, i), &PkI_Org);
        pk_model_field_remove_core(m, nth(moving, i), 1);
    }
    for (int i = 0; i < moving->count; i++) {
        PkT_Field *f = nth(moving, i);
        shift_onto_grid(f, delta_x, delta_y);
        pk_model_field_add_core(m, f, 1);
        pk_field_draw(f, &PkI_Org);
    }
    // Without this the old boxes could still be used: the list is the same one and its count is
    // back to what it was, so the index may not see a change.
    pk_index_drop(m); /* the fields moved, and to the end of the list */
    Kel_Ll_Destroy(moving);
    Hux_Restore_Button();
    pk_model_unsave();
}

/* ========================================================================
** Attribute dialog of a field
*/
extern "C" void pk_selected_to_list(void *model, KelT_Ll_Desc *list) {
    // Appends the fields' objects, not the fields, as the attribute dialog works on objects. The
    // model comes as void * because this is registered as a callback.
    auto *m = static_cast<PkT_Model *>(model);
    for (int i = 0; m && list && i < m->fields->count; i++)
        if (nth(m->fields, i)->selected) Kel_Ll_Append_Tail(list, nth(m->fields, i)->object);
}

extern "C" void pk_obj_edit(void) {
    KEL_FN("pk_obj_edit");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m || !PkI_Env_State_Ptr) return;
    HuxT_Point at = Hux_Point;
    PkT_Field *f = pk_field_find(m, &at);
    if (!f) return;
    // The text around the name takes 12 characters and the terminator one more, so 16 extra bytes
    // hold the title of a name that fills its buffer.
    char name[OBJC_TEXT_SIZE], title[OBJC_TEXT_SIZE + 16];
    pk_field_name_get(f, name);
    snprintf(title, sizeof title, "(%s) Attribute", name);
    HuxT_Dbox *d =
        Obj_Dbox_Attr_Open(f->object, &at, title, &PkI_Env_State_Ptr->attr_dbox_registry, 0);
    // The dialog is given the means to collect the selection rather than a finished list.
    if (d) Obj_Dbox_Attr_Group_Data_Register(d, pk_selected_to_list, m);
}

/* ========================================================================
** Field lists
*/
extern "C" void pk_objbase_add(KelT_Ll_Desc *clipboard_ptr, PkT_Field *field) {
    // When the append fails the field is destroyed, so a caller must not use the field after this
    // call unless it knows that it was added.
    if (clipboard_ptr && field && Kel_Ll_Append_Tail(clipboard_ptr, field) != 1)
        pk_field_destroy(field); /* the list owns what it is given */
}

extern "C" void pk_objbase_clear(KelT_Ll_Desc *clipboard_ptr) {
    if (!clipboard_ptr) return;
    for (int i = 0; i < clipboard_ptr->count; i++) pk_field_destroy(nth(clipboard_ptr, i));
    Kel_Ll_Clear(clipboard_ptr);
}

extern "C" void pk_objbase_destroy(KelT_Ll_Desc *clipboard_ptr) {
    pk_objbase_clear(clipboard_ptr);
    Kel_Ll_Destroy(clipboard_ptr);
}

// The destination is emptied first, so the two lists must differ. Each list then owns its own
// fields and can be destroyed independently.
extern "C" void pk_objbase_copy(KelT_Ll_Desc *src_ptr, KelT_Ll_Desc *dest_ptr) {
    pk_objbase_clear(dest_ptr);
    for (int i = 0; src_ptr && dest_ptr && i < src_ptr->count; i++)
        pk_objbase_add(dest_ptr, pk_field_copy(nth(src_ptr, i)));
}

extern "C" int pk_objbase_selected_count(PkT_Model *model) {
    int n = 0;
    for (int i = 0; model && i < model->fields->count; i++)
        if (nth(model->fields, i)->selected) n++;
    return n;
}

/* ========================================================================
** Cut, copy, paste
*/
static KelT_Ll_Desc *clipboard() {
    // Created on first use; if that fails the pointer stays null, the caller gives up and the next
    // call tries again.
    if (!PkI_Clipboard) PkI_Clipboard = Kel_Ll_Create();
    return PkI_Clipboard;
}

/* The emptied clipboard for a cut or copy of the selected fields, or null
** when there is nothing to take (refused, when nothing is selected). */
static KelT_Ll_Desc *clipboard_for_selection() {
    PkT_Model *m = PkI_Model_Ptr;
    KelT_Ll_Desc *clip = clipboard();
    if (!m || !clip) return nullptr;
    // Checked before the clipboard is emptied, so a cut or copy with nothing selected keeps the
    // earlier contents.
    if (pk_objbase_selected_count(m) == 0) {
        no_selection();
        return nullptr;
    }
    pk_objbase_clear(clip);
    return clip;
}

extern "C" void pk_selected_cut(void) {
    KEL_FN("pk_selected_cut");
    PkT_Model *m = PkI_Model_Ptr;
    KelT_Ll_Desc *clip = clipboard_for_selection();
    if (!clip) return;
    // The index advances only past fields that stay, since a removal brings the next field to the
    // same position. With A and B selected in A, B, C, i stays 0 for both and then steps over C.
    for (int i = 0; i < m->fields->count;) {
        PkT_Field *f = nth(m->fields, i);
        if (!f->selected) {
            i++;
            continue;
        }
        obj_hux_sensareas_close(f->object);
        pk_field_erase(f, &PkI_Org);
        pk_model_field_remove(m, f);
        pk_objbase_add(clip, f);
    }
    // The state may still point to a field that was cut, which is destroyed when the clipboard is
    // next emptied.
    if (PkI_Select_State_Ptr) *PkI_Select_State_Ptr = PkT_Select_State{};
    pk_model_unsave();
    Hux_Restore_Button();
}

extern "C" void pk_selected_copy(void) {
    KEL_FN("pk_selected_copy");
    PkT_Model *m = PkI_Model_Ptr;
    KelT_Ll_Desc *clip = clipboard_for_selection();
    if (!clip) return;
    for (int i = 0; i < m->fields->count; i++)
        if (nth(m->fields, i)->selected) pk_objbase_add(clip, pk_field_copy(nth(m->fields, i)));
    char line[64];
    snprintf(line, sizeof line, "%d object(s) copied to clipboard.", clip->count);
    Hux_Msg(1, line, nullptr, nullptr);
    Hux_Restore_Button();
}

extern "C" void pk_paste_button(void) {
    KEL_FN("pk_paste_button");
    KelT_Ll_Desc *clip = clipboard();
    if (!clip || !PkI_Model_Ptr) return;
    if (clip->count == 0) {
        Hux_Msg(2, "Clipboard is empty.", "Operation canceled.", nullptr);
        Hux_Restore_Button();
        return;
    }
    pk_deselect_all();
    HuxT_Locplist *l = outlines(clip, false);
    if (!l) return;
    Hux_Locate_Plist(l, pk_obj_paste_locate, "Select location", 1, 1, 0,
                     Hux_Color_Fg_Recommend(11));
}

static void paste_suffix_select() {
    HuxT_State *st = Hux_State_Ptr();
    if (!st) return;
    // The list is read before the state is released, and from here on pk_obj_paste_finish owns it.
    auto *list = static_cast<KelT_Ll_Desc *>(st->word[1]);
    Hux_Dealloc_State();
    pk_obj_paste_finish(list, Hux_String);
}

static void paste_suffix_cancel() {
    HuxT_State *st = Hux_State_Ptr();
    if (!st) return;
    // The copies belong to the waiting prompt, so canceling it has to destroy them; the clipboard
    // keeps its own fields.
    pk_objbase_destroy(static_cast<KelT_Ll_Desc *>(st->word[1]));
    Hux_Dealloc_State();
    Hux_Restore_Button();
}

extern "C" void pk_obj_paste_locate(int delta_x, int delta_y) {
    KEL_FN("pk_obj_paste_locate");
    PkT_Model *m = PkI_Model_Ptr;
    KelT_Ll_Desc *clip = clipboard();
    if (!m || !clip) return;
    for (int i = 0; i < clip->count; i++) {
        HuxT_Rect to = moved(nth(clip, i)->box, delta_x, delta_y);
        // Flag 2 makes every field count, selected or not, because a paste adds fields and vacates
        // no place.
        if (pk_pos_occupied(&to, 2)) {
            Hux_Msg(2, "The selected position is occupied", "Please select a new location.",
                    nullptr);
            Hux_Restore_Button();
            return;
        }
    }
    KelT_Ll_Desc *copies = Kel_Ll_Create();
    if (!copies) return;
    // Working on copies leaves the clipboard's names and positions alone, so it can be pasted
    // again.
    pk_objbase_copy(clip, copies);
    bool clash = false; /* a copy's name is in the model already */
    char name[OBJC_TEXT_SIZE];
    // The loop does not stop at the first clash, since the remaining copies still have to be
    // shifted; only the name lookup is skipped.
    for (int i = 0; i < copies->count; i++) {
        PkT_Field *f = nth(copies, i);
        shift_onto_grid(f, delta_x, delta_y);
        pk_field_name_get(f, name);
        if (!clash && pk_index_field_named(m, name)) clash = true;
    }
    if (!clash) {
        pk_obj_paste_finish(copies, "");
        return;
    }
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        pk_objbase_destroy(copies);
        return;
    }
    // The copies wait here for the prompt's answer, and both of its callbacks read the same slot.
    st->word[1] = copies;
    eds_suffix_prompt(nullptr, nullptr, paste_suffix_select, paste_suffix_cancel);
}

// Takes over the list on every path: the fields end up in the model or are destroyed, and the list
// itself is destroyed.
extern "C" void pk_obj_paste_finish(KelT_Ll_Desc *temp_objbase, const char *suffix) {
    KEL_FN("pk_obj_paste_finish");
    PkT_Model *m = PkI_Model_Ptr;
    if (!m || !temp_objbase) {
        pk_objbase_destroy(temp_objbase);
        return;
    }
    // Copied at once because the suffix may be the library's own Hux_String. A null suffix counts
    // as empty.
    std::string tail = suffix ? suffix : "";
    char name[OBJC_TEXT_SIZE];
    // All names are tested and stored before any field enters the model, so a clash cancels the
    // whole paste. With the suffix "_b", field_3 is looked up as field_3_b.
    for (int i = 0; i < temp_objbase->count; i++) {
        PkT_Field *f = nth(temp_objbase, i);
        pk_field_name_get(f, name);
        std::string renamed = std::string(name) + tail;
        if (pk_index_field_named(m, renamed.c_str())) {
            char line[OBJC_TEXT_SIZE + 64];
            snprintf(line, sizeof line, "Field named (%s) already exists.", renamed.c_str());
            Hux_Msg(2, line, "Operation canceled.", nullptr);
            pk_objbase_destroy(temp_objbase);
            Hux_Restore_Button();
            return;
        }
        obj_attr_set(nullptr, f->object, "name", 0, renamed.c_str());
        // Storing the name would otherwise make the index look stale and have it rebuilt at each
        // lookup. It may be reported as harmless because the lookup just above brought the index
        // up to date.
        pk_index_values_mine(m); /* a copy's, not in the model yet */
    }
    // Kept for the message, as the list is emptied before that is written.
    int count = temp_objbase->count;
    for (int i = 0; i < count; i++) {
        PkT_Field *f = nth(temp_objbase, i);
        // Any result but 1 means the model did not take the field, so it is destroyed here.
        if (pk_model_field_add(m, f) != 1) {
            pk_field_destroy(f);
            continue;
        }
        pk_field_draw(f, &PkI_Org);
    }
    // pk_objbase_clear would be wrong here, as it destroys the fields along with the entries.
    Kel_Ll_Clear(temp_objbase); /* the model owns the copies now */
    Kel_Ll_Destroy(temp_objbase);
    char line[64];
    snprintf(line, sizeof line, "%d object(s) copied from clipboard.", count);
    Hux_Msg(1, line, nullptr, nullptr);
    Hux_Restore_Button();
    pk_model_unsave();
}
