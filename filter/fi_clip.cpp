/*
** The filter editor's clipboard and moves.  Both work through one record,
** a list of elements with a list of connections: the library's clipboard
** owns what was cut or copied and is shared by every window; a move
** buffer refers, for one drag, to the selected elements and the
** connections attached to them, which stay the model's.  A connection goes
** into the clipboard only with both its elements, dies when a cut leaves
** it without one of them, and has its path stretched when one of its
** elements moves.
*/
#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <unordered_map>

#include "edskel.h"
#include "fi_int.h"
#include "zor.h"

// The lists start out null and are made by cb_ready on first use.
static FiT_Clipboard clipboard_record = {nullptr, nullptr};
FiT_Clipboard *FiI_Clipboard = &clipboard_record;

// Under exclusive-or drawing a second draw erases the first. Call this while position and selected
// flag are still those last drawn.
static void erase_elem(FiT_Elem *e) { fi_elem_draw(e, &FiI_Pt_Origin); }
static void erase_conn(FiT_Conn *c) { fi_conn_draw(c, FiI_Model_Ptr, &FiI_Pt_Origin); }

// Creates whichever list is missing, so a call after a failed allocation tries again for that list
// alone. False means that the record must not be used.
static bool cb_ready(FiT_Clipboard *cb) {
    if (!cb->elem_ll) cb->elem_ll = Kel_Ll_Create();
    if (!cb->conn_ll) cb->conn_ll = Kel_Ll_Create();
    return cb->elem_ll && cb->conn_ll;
}

/* The record's elements by id (the first of each). */
using Held = std::unordered_map<int, FiT_Elem *>;
// A snapshot taken when called: elements added to the record afterwards are not in it. Build it
// once the elements are complete and before looking at the connections.
static Held cb_ids(const FiT_Clipboard *cb) {
    Held ids;
    ids.reserve(static_cast<size_t>(cb->elem_ll->count));
    for (int i = 0; i < cb->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(cb->elem_ll->items[i]);
        ids.emplace(e->id, e);
    }
    return ids;
}

/* Frees a connection a cut took out of the model; the input it fed, when
** its destination stays, is open again. */
static void conn_destroy(FiT_Model *m, FiT_Conn *c) {
    // Both callers have already taken c out of the model's list. The sensitive areas are closed
    // while the attribute object still exists, before the connection is freed.
    obj_hux_sensareas_close(c->attr_obj);
    if (FiT_Elem *dest = fi_model_elem_from_id(m, c->dest_elem_id))
        if (c->dest_index >= 0 && c->dest_index < dest->input_ll->count) {
            auto *in = static_cast<FiT_Input_Desc *>(dest->input_ll->items[c->dest_index]);
            // The input is opened only if it still names this connection; another one may have
            // taken it.
            if (in->conn_id == c->id) in->conn_id = -1;
        }
    fi_conn_free(c);
}

// Either list may come back null, so the caller must check both. Existing lists are overwritten,
// not freed: meant for a fresh record.
extern "C" void fi_cb_init(FiT_Clipboard *cb_ptr) {
    if (!cb_ptr) return;
    cb_ptr->elem_ll = Kel_Ll_Create();
    cb_ptr->conn_ll = Kel_Ll_Create();
}

// Frees the objects themselves, so it is for a record that owns them; a move buffer goes through
// cb_forget instead. Connections go first, while the elements that their dest_elem points to still
// exist.
extern "C" void fi_cb_clear(FiT_Clipboard *cb_ptr) {
    if (!cb_ptr || !cb_ready(cb_ptr)) return;
    /* In order, each list emptied once at the end (not shifted per record). */
    for (int i = 0; i < cb_ptr->conn_ll->count; i++)
        fi_conn_free(static_cast<FiT_Conn *>(cb_ptr->conn_ll->items[i]));
    Kel_Ll_Clear(cb_ptr->conn_ll);
    for (int i = 0; i < cb_ptr->elem_ll->count; i++)
        fi_elem_free(static_cast<FiT_Elem *>(cb_ptr->elem_ll->items[i]));
    Kel_Ll_Clear(cb_ptr->elem_ll);
}

/* Empties a move buffer's lists without freeing what they refer to. */
static void cb_forget(FiT_Clipboard *cb) {
    // The objects belong to the model and stay. Nulling the pointers lets cb_ready build new lists
    // if the record is used again.
    Kel_Ll_Destroy(cb->elem_ll);
    Kel_Ll_Destroy(cb->conn_ll);
    cb->elem_ll = cb->conn_ll = nullptr;
}

/* ========================================================================
** Filling a record from the selection
*/
extern "C" int fi_cb_selected_enter(FiT_Clipboard *cb, int copy_option, int cut_option,
                                    int or_option, int msg_option) {
    // One routine for three uses: cut moves the objects out of the model, copy duplicates them,
    // and with neither option the record just refers to them. With or_option a connection needs
    // one of its elements in the record, otherwise both. Returns 1, or -1 when nothing is selected
    // or a list cannot be made.
    KEL_FN("fi_cb_selected_enter");
    FiT_Model *m = FiI_Model_Ptr;
    if (!m || !cb || !cb_ready(cb)) return -1;
    KelT_Ll_Desc *sel = Kel_Ll_Create();
    if (!sel) return -1;
    // The temporary list serves for the count alone, of elements and connections together;
    // destroying it leaves the objects in place.
    fi_selected_to_list(m, sel);
    int selected = sel->count;
    Kel_Ll_Destroy(sel);
    if (selected == 0) {
        Hux_Msg(2, "No objects are selected.", "Operation canceled.", nullptr);
        return -1;
    }
    // Cleared after the selection test, so a cut or copy with nothing selected keeps the old
    // clipboard.
    if (copy_option || cut_option) fi_cb_clear(cb);
    for (int i = 0; i < m->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        if (e->selected != 1) continue;
        if (cut_option) {
            // Deleting shifts the next element into position i; stepping i back keeps it from
            // being skipped. The same holds for the connection loops below.
            Kel_Ll_Delete_Position(m->elem_ll, i--);
            obj_hux_sensareas_close(e->attr_obj);
            erase_elem(e);
            Kel_Ll_Append_Tail(cb->elem_ll, e);
        } else if (copy_option) {
            // An element that cannot be copied is left out, and so are its connections, since its
            // id is then missing from the record. The id tests below count on copies carrying
            // their originals' ids.
            if (FiT_Elem *copy = fi_elem_copy(e)) Kel_Ll_Append_Tail(cb->elem_ll, copy);
        } else {
            Kel_Ll_Append_Tail(cb->elem_ll, e);
        }
    }
    const Held ids = cb_ids(cb);
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        if (c->selected != 1) continue;
        bool s = ids.count(c->src_elem_id) != 0;
        // Without or_option a missing source already rules the connection out, so the second
        // lookup is skipped. With the source in the record and the destination outside, a move
        // takes the connection while a cut or copy does not.
        bool d = (s || or_option) && ids.count(c->dest_elem_id) != 0;
        bool goes = or_option ? (s || d) : (s && d);
        // A cut takes every selected connection out of the model, whether or not it goes into the
        // clipboard; one that stays out is destroyed below.
        if (cut_option) {
            Kel_Ll_Delete_Position(m->conn_ll, i--);
            obj_hux_sensareas_close(c->attr_obj);
            erase_conn(c);
        }
        if (goes) {
            if (copy_option) {
                /* The copy feeds the clipboard's copy of its element, never
                ** the model's: emptying the clipboard opens no input of the
                ** model, and outlives it safely. */
                if (FiT_Conn *copy = fi_conn_copy(c)) {
                    auto dest = ids.find(c->dest_elem_id);
                    copy->dest_elem = dest != ids.end() ? dest->second : nullptr;
                    Kel_Ll_Append_Tail(cb->conn_ll, copy);
                }
            } else {
                Kel_Ll_Append_Tail(cb->conn_ll, c);
            }
        } else if (cut_option) {
            conn_destroy(m, c);
        }
    }
    if (cut_option) {
        // Second pass for the connections that were not selected: those that lost an element to
        // the cut would refer to an id the model no longer holds, so they are erased and
        // destroyed.
        for (int i = 0; i < m->conn_ll->count; i++) {
            auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
            if (fi_model_elem_from_id(m, c->src_elem_id) &&
                fi_model_elem_from_id(m, c->dest_elem_id))
                continue;
            Kel_Ll_Delete_Position(m->conn_ll, i--);
            erase_conn(c);
            conn_destroy(m, c);
            fi_env_unsave();
        }
        fi_env_unsave();
    }
    // The number covers elements and connections: two elements joined by one connection are
    // reported as 3.
    if (msg_option) {
        char line[64];
        snprintf(line, sizeof line, "%d object(s) copied into clipboard.",
                 cb->elem_ll->count + cb->conn_ll->count);
        Hux_Msg(1, line, nullptr, nullptr);
    }
    return 1;
}

extern "C" void fi_cb_selected_copy(void) {
    KEL_FN("fi_cb_selected_copy");
    // The result is not needed: the routine has given its own message when nothing was selected,
    // and the button is restored either way.
    fi_cb_selected_enter(FiI_Clipboard, 1, 0, 0, 1);
    Hux_Restore_Button();
}

extern "C" void fi_cb_selected_cut(void) {
    KEL_FN("fi_cb_selected_cut");
    fi_cb_selected_enter(FiI_Clipboard, 0, 1, 0, 1);
    Hux_Restore_Button();
}

EDS_EDIT_COVERS(fi, fi_cb_selected_cut, fi_cb_selected_copy, fi_cb_paste)

/* ========================================================================
** Dragging a record
*/
static FiT_Clipboard *state_record() {
    // Reads the same state word that holds the pending connection while one is being drawn, so it
    // is valid only during a drag or the suffix prompt.
    HuxT_State *s = Hux_State_Ptr();
    return s ? static_cast<FiT_Clipboard *>(s->word[1]) : nullptr;
}

/* The record of the interaction on top, whose state is released. */
static FiT_Clipboard *record_take() {
    // The pointer is read before the state is released, because the word goes with the state.
    FiT_Clipboard *cb = state_record();
    Hux_Dealloc_State();
    return cb;
}

// Starts a drag and returns. The record travels in the state's word to the handler, which gets the
// displacement and must call record_take to release the state. If the list cannot be made, the
// state is released here and the record stays as it was.
extern "C" void fi_cb_locate(FiT_Clipboard *cb, HuxT_Displace_Proc handler,
                             FiT_Select_State *st, int options) {
    KEL_FN("fi_cb_locate");
    HuxT_State *s = Hux_Alloc_State();
    if (!s) return;
    s->word[1] = cb;
    HuxT_Locplist *list = Hux_Locplist_Create();
    if (!list) {
        Hux_Dealloc_State();
        return;
    }
    for (int i = 0; i < cb->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(cb->elem_ll->items[i]);
        // Mode 2 marks the one element the user grabbed; the others get 0. A paste passes no
        // select state, so nothing is marked.
        int mode = st && st->kind == 1 && st->elem == e ? 2 : 0;
        HuxT_Point pos = {e->x, e->y};
        Hux_Locplist_Icon_Add_Mask(list, e->icon, &pos, Hux_Color_Tool_Fg_Get(mode), mode);
    }
    const Held ids = cb_ids(cb);
    for (int i = 0; i < cb->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(cb->conn_ll->items[i]);
        // Tell the toolkit for each end whether its element is in the record; a move may hold
        // connections with just one end inside.
        int s_in = ids.count(c->src_elem_id) ? 1 : 0;
        int d_in = ids.count(c->dest_elem_id) ? 1 : 0;
        int mode = st && st->kind == 0 && st->conn == c ? 2 : 0;
        Hux_Locplist_Path_Add_Sup_Mask(list, &c->path, c->selected == 1 ? 1 : 0, s_in, d_in,
                                       Hux_Color_Fg_Recommend(c->path.color), mode);
    }
    // Snapping adds 1 and the paste's option adds 8, so with snapping a move uses 7 and a paste
    // 15.
    int flags = 6 + (ZorE_No_Snap ? 0 : 1) + ((options & 1) ? 8 : 0);
    Hux_Locate_Plist_Core(list, handler, "select location", 0, Hux_Color_Fg_Recommend(11), flags);
}

/* ========================================================================
** Moving the selection
*/
static FiT_Clipboard *move_buffer = nullptr;

// Runs at the start of the next move, not at the end of a drag, so the buffer lives on after its
// drag is over. The objects it refers to are untouched.
static void move_buffer_release() {
    if (!move_buffer) return;
    cb_forget(move_buffer);
    Kel_Free_Memory(move_buffer);
    move_buffer = nullptr;
}

// Collects the selection by reference, adds the connections that must stretch, and starts the drag
// that ends in fi_cb_redraw_place. Nothing in the model changes until then.
extern "C" void fi_cb_selected_move(FiT_Select_State *st) {
    KEL_FN("fi_cb_selected_move");
    FiT_Model *m = FiI_Model_Ptr;
    if (!m) return;
    move_buffer_release();
    move_buffer = static_cast<FiT_Clipboard *>(Kel_Alloc_Memory(sizeof(FiT_Clipboard)));
    if (move_buffer) fi_cb_init(move_buffer);
    // fi_cb_init reports no failure, so both lists are tested here.
    if (!move_buffer || !move_buffer->elem_ll || !move_buffer->conn_ll) {
        move_buffer_release();
        Hux_Msg(2, "Insufficient memory to move objects.", "Operation canceled.", nullptr);
        Hux_Restore_Button();
        return;
    }
    // The element count is tested as well because a selection of connections alone passes the call
    // but gives nothing to move.
    if (fi_cb_selected_enter(move_buffer, 0, 0, 1, 0) != 1 || move_buffer->elem_ll->count == 0) {
        Hux_Msg(2, "No filter elements selected.", "Operation canceled.", nullptr);
        Hux_Restore_Button();
        return;
    }
    const Held ids = cb_ids(move_buffer);
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        // Selected connections were already dealt with above; taking them again would put them in
        // twice, and their path would be shifted twice.
        if (c->selected == 1) continue;
        if (ids.count(c->src_elem_id) || ids.count(c->dest_elem_id))
            Kel_Ll_Append_Tail(move_buffer->conn_ll, c);
    }
    fi_cb_locate(move_buffer, fi_cb_redraw_place, st, 0);
    Hux_Restore_Button();
}

// Ends a move in three rounds: test all targets, erase and shift the elements, then adjust and
// redraw the connections. The record still belongs to move_buffer and is not freed here.
extern "C" void fi_cb_redraw_place(int dx, int dy) {
    KEL_FN("fi_cb_redraw_place");
    FiT_Model *m = FiI_Model_Ptr;
    FiT_Clipboard *cb = record_take();
    if (!m || !cb) return;
    for (int i = 0; i < cb->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(cb->elem_ll->items[i]);
        HuxT_Point to = {static_cast<int16_t>(e->x + dx), static_cast<int16_t>(e->y + dy)};
        // All targets are tested before anything is changed, so a cancelled move leaves every
        // element where it was.
        if (fi_model_elem_in_pos(m, &to, 1)) {
            Hux_Msg(2, "One or more selected locations already occupied.", "Operation canceled.",
                    nullptr);
            Hux_Restore_Button();
            return;
        }
    }
    // Erased while paths and elements still have their old positions, so that the second draw
    // matches the first exactly.
    for (int i = 0; i < cb->conn_ll->count; i++) erase_conn(static_cast<FiT_Conn *>(cb->conn_ll->items[i]));
    for (int i = 0; i < cb->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(cb->elem_ll->items[i]);
        erase_elem(e);
        e->x = static_cast<int16_t>(e->x + dx);
        e->y = static_cast<int16_t>(e->y + dy);
        // The element's position has just changed, so an index built on the old one must not be
        // consulted again.
        fi_index_drop(m);
        fi_elem_draw(e, &FiI_Pt_Origin);
    }
    const Held ids = cb_ids(cb);
    for (int i = 0; i < cb->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(cb->conn_ll->items[i]);
        bool s = ids.count(c->src_elem_id) != 0;
        bool d = ids.count(c->dest_elem_id) != 0;
        if (c->selected == 1) {
            // A selected path shifts as a whole, and an end whose element stays behind is then
            // shifted back. With dx = 10 and the destination outside the record, the path moves by
            // 10 and its last end by 10 - 10 = 0.
            Hux_Shift_Longpath(&c->path, dx, dy);
            Hux_Shift_Longpath_Extrems(&c->path, s ? 0 : -dx, s ? 0 : -dy, d ? 0 : -dx,
                                       d ? 0 : -dy);
        } else {
            // An unselected path keeps its middle part; just the ends attached to moved elements
            // follow.
            Hux_Shift_Longpath_Extrems(&c->path, s ? dx : 0, s ? dy : 0, d ? dx : 0, d ? dy : 0);
        }
        fi_conn_draw(c, m, &FiI_Pt_Origin);
    }
    fi_env_unsave();
}

/* ========================================================================
** Paste
*/
extern "C" void fi_cb_paste(void) {
    // Starts a drag of the clipboard's own objects. Copies for the model are made later, in
    // fi_cb_add, so the clipboard can be pasted again.
    KEL_FN("fi_cb_paste");
    if (cb_ready(FiI_Clipboard) && FiI_Clipboard->elem_ll->count > 0)
        fi_cb_locate(FiI_Clipboard, fi_cb_place, nullptr, 1);
    else
        Hux_Msg(1, "No objects in clipboard.", nullptr, nullptr);
    Hux_Restore_Button();
}

static void suffix_abandoned(void) { Hux_Dealloc_State(); }

// Shifts the clipboard's objects to the chosen place and pastes them, at once if no name is taken,
// else after asking for a suffix. The shift stays in the clipboard, so the next paste starts from
// this place.
extern "C" void fi_cb_place(int dx, int dy) {
    KEL_FN("fi_cb_place");
    FiT_Model *m = FiI_Model_Ptr;
    FiT_Clipboard *cb = record_take();
    if (!m || !cb) return;
    bool clash = false;
    for (int i = 0; i < cb->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(cb->elem_ll->items[i]);
        e->x = static_cast<int16_t>(e->x + dx);
        e->y = static_cast<int16_t>(e->y + dy);
        // The loop goes on after a clash, since the remaining elements still have to be shifted.
        if (fi_model_elem_name_used(m, fi_elem_name(e))) clash = true;
    }
    for (int i = 0; i < cb->conn_ll->count; i++)
        Hux_Shift_Longpath(&static_cast<FiT_Conn *>(cb->conn_ll->items[i])->path, dx, dy);
    if (!clash) {
        fi_cb_add(cb, "");
        return;
    }
    HuxT_State *s = Hux_Alloc_State();
    if (!s) return;
    // record_take released the earlier state, so the record is put into a new one for
    // fi_cb_display to find after the prompt.
    s->word[1] = cb;
    eds_suffix_prompt(nullptr, nullptr, fi_cb_display, suffix_abandoned);
}

extern "C" void fi_cb_display(void) {
    KEL_FN("fi_cb_display");
    // Copied into a string of its own before the state is released, as Hux_String belongs to the
    // toolkit.
    std::string answer = Hux_String;
    FiT_Clipboard *cb = record_take();
    if (cb) fi_cb_add(cb, answer.c_str());
}

// Pastes copies of the record into the model and makes them the selection. Suffix, positions,
// names and ids are all checked before the first change, so a refusal on any of them leaves the
// model as it was. Returns 1, or -1 with nothing more pasted.
extern "C" int fi_cb_add(FiT_Clipboard *cb, const char *suffix_str) {
    KEL_FN("fi_cb_add");
    FiT_Model *m = FiI_Model_Ptr;
    if (!m || !cb) return -1;
    std::string suffix = suffix_str ? suffix_str : "";
    if (suffix.find('.') != std::string::npos) {
        Hux_Msg(2, "Name may not contain a '.'", "Operation canceled.", nullptr);
        return -1;
    }
    for (int i = 0; i < cb->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(cb->elem_ll->items[i]);
        HuxT_Point at = {e->x, e->y};
        if (fi_model_elem_in_pos(m, &at, 255)) {
            Hux_Msg(2, "One or more selected locations already occupied.", "Operation canceled.",
                    nullptr);
            return -1;
        }
        // The name is tested as it will be set below: element "a" with suffix "_2" must find "a_2"
        // free.
        std::string name = std::string(fi_elem_name(e)) + suffix;
        if (fi_model_elem_name_used(m, name.c_str())) {
            std::string line = "Element name (" + name + ") already exists.";
            Hux_Msg(2, line.c_str(), "Operation canceled.", nullptr);
            return -1;
        }
    }
    // Checks the ids for the whole batch, not one at a time, so that they cannot run out halfway
    // through.
    if (yar_object_ids_check(m->next_elem_id, cb->elem_ll->count, "fi_cb_add:") != 1 ||
        yar_object_ids_check(m->next_conn_id, cb->conn_ll->count, "fi_cb_add:") != 1)
        return -1;
    // The old selection is dropped so that only the pasted objects are selected afterwards and can
    // be moved together.
    for (int i = 0; i < m->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        if (e->selected) {
            erase_elem(e);
            e->selected = 0;
            fi_elem_draw(e, &FiI_Pt_Origin);
        }
    }
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        if (c->selected) {
            erase_conn(c);
            c->selected = 0;
            fi_conn_draw(c, m, &FiI_Pt_Origin);
        }
    }
    /* Each clipboard element's copy, by the clipboard element's id: the
    ** connection copies are pointed at them. */
    std::map<int, FiT_Elem *> copies;
    for (int i = 0; i < cb->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(cb->elem_ll->items[i]);
        FiT_Elem *copy = fi_elem_copy(e);
        if (!copy || Kel_Ll_Append_Tail(m->elem_ll, copy) != 1) {
            fi_elem_free(copy);
            Hux_Msg(2, "Insufficient memory to copy object.", "Operation canceled.", nullptr);
            return -1;
        }
        // The copy takes a new id from the model, and the counter advances only once the append
        // has succeeded.
        copy->id = m->next_elem_id++;
        copy->selected = 1;
        // The copied inputs still name connections of the originals. All are opened here, and the
        // loop below takes those that a pasted connection feeds.
        for (int k = 0; k < copy->input_ll->count; k++)
            static_cast<FiT_Input_Desc *>(copy->input_ll->items[k])->conn_id = -1;
        copies[e->id] = copy;
        std::string name = std::string(fi_elem_name(e)) + suffix;
        obj_attr_set(nullptr, copy->attr_obj, "name", 0, name.c_str());
        // Reported after the id and the name are set, so that the index sees the final values.
        fi_index_elem_added(m, copy);
        fi_env_unsave();
        fi_elem_draw(copy, &FiI_Pt_Origin);
    }
    for (int i = 0; i < cb->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(cb->conn_ll->items[i]);
        auto src = copies.find(c->src_elem_id);
        auto dest = copies.find(c->dest_elem_id);
        // Both ends must have been pasted. If clipboard elements 3 and 5 became 12 and 13, a
        // connection from 3 to 5 turns into one from 12 to 13.
        if (src == copies.end() || dest == copies.end()) continue;
        // dest_index is a position in the destination's input list, so it is checked against the
        // copy's own list before use.
        FiT_Input_Desc *in =
            c->dest_index >= 0 && c->dest_index < dest->second->input_ll->count
                ? static_cast<FiT_Input_Desc *>(dest->second->input_ll->items[c->dest_index])
                : nullptr;
        if (!in) continue; /* the copy has no such input: the connection stays behind */
        FiT_Conn *copy = fi_conn_copy(c);
        if (!copy || Kel_Ll_Append_Tail(m->conn_ll, copy) != 1) {
            fi_conn_free(copy);
            Hux_Msg(2, "Insufficient memory to copy object.", "Operation canceled.", nullptr);
            return -1;
        }
        copy->id = m->next_conn_id++;
        copy->selected = 1;
        copy->src_elem_id = src->second->id;
        copy->dest_elem_id = dest->second->id;
        // The copied pointer referred to the clipboard's element; left so, it would dangle once
        // the clipboard is cleared.
        copy->dest_elem = dest->second;
        // Set after the copy has its new id, so that the input and the connection name each other,
        // as conn_destroy expects.
        in->conn_id = copy->id;
        fi_env_unsave();
        fi_conn_draw(copy, m, &FiI_Pt_Origin);
    }
    return 1;
}
