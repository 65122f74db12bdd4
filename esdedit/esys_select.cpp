/*
** Selecting, moving and the clipboard: presses on ports and the chip with
** their toggle and extend modifiers (the skeleton's press rules), the
** double click's undo of a first click, area selection, dragging the
** selected ports along the outline or the whole model, and copy, cut and
** paste of ports with re-seating on the outline and a naming suffix.
*/
#include <stdio.h>
#include <string.h>

#include <vector>

#include "esys_int.h"
#include "zor.h"

// Turns presses, drags and clipboard commands into changes of the model's selection flags, port
// positions and port list. A press fills EsdI_Select_State_Ptr and, where a move is allowed,
// installs a grabber box that can start a drag. Moves and pastes share one path: clipboard_locate
// stores a clipboard in the interaction state and shows its outlines, and the placing callback
// takes it back with the displacement. EsdI_Clipboard owns its ports, while a move's clipboard
// only borrows the model's. Moving and inserting ports both test every port before the model
// changes.
static int port_count(EsdT_Model *m) { return m && m->ports ? m->ports->count : 0; }
static EsdT_Port *port_at(EsdT_Model *m, int i) {
    return static_cast<EsdT_Port *>(m->ports->items[i]);
}

/* ========================================================================
** Selection flags
*/
extern "C" void esys_port_set_selection(EsdT_Port *port, int value) {
    if (!port || !EsdI_Model_Ptr) return;
    // The erase runs while the old flag still stands, so it sees the port in the state in which it
    // was drawn; the draw then uses the new flag.
    esys_port_erase(EsdI_Model_Ptr, port, &EsdI_Org);
    port->selected = value;
    esys_port_draw(EsdI_Model_Ptr, port, &EsdI_Org);
}

extern "C" void esys_esd_set_selection(EsdT_Model *model, int value) {
    if (!model) return;
    esys_chip_draw(model, &EsdI_Org);
    model->chip_selected = value;
    esys_chip_draw(model, &EsdI_Org);
}

// A press sets either pressed_port or chip_pressed, so one of the two calls takes effect.
static void select_proc(EsdT_Select_State *s, int value) {
    if (s->pressed_port) esys_port_set_selection(s->pressed_port, value);
    if (s->chip_pressed) esys_esd_set_selection(EsdI_Model_Ptr, value);
}

extern "C" void esys_selected_to_list(void *model, KelT_Ll_Desc *list) {
    auto *m = static_cast<EsdT_Model *>(model);
    // The list receives the ports' attribute objects and not the ports themselves. A null model or
    // list adds nothing.
    for (int i = 0; list && i < port_count(m); i++)
        if (port_at(m, i)->selected == 1) Kel_Ll_Append_Tail(list, port_at(m, i)->attr_obj);
}

/* ========================================================================
** Presses
*/
static void deselect_all_except(EsdT_Select_State *s) {
    // The pressed port, or the chip when it was pressed, keeps its flag. Only objects that are
    // selected are touched, which avoids needless redrawing.
    EsdT_Model *m = EsdI_Model_Ptr;
    for (int i = 0; i < port_count(m); i++)
        if (port_at(m, i) != s->pressed_port && port_at(m, i)->selected == 1)
            esys_port_set_selection(port_at(m, i), 0);
    if (!s->chip_pressed && m && m->chip_selected == 1) esys_esd_set_selection(m, 0);
}

// Dropping the rest of the selection is put off until the first click is known to be no double
// click. The pending flag is cleared first, so the work is done once, whether the cancelled double
// click or the start of a move gets here first.
static void complete_first_click(EsdT_Select_State *s) {
    if (!s || s->first_click_pending != 1) return;
    s->first_click_pending = 0;
    if (eds_press_deselects_others(s->modifiers, 0, s->changed_by_press)) deselect_all_except(s);
}

static void double_click_canceled(void) { complete_first_click(EsdI_Select_State_Ptr); }

static void initiate_move(void *data) {
    Hux_Grabber_Deinstall();
    // The pending deselection must happen before the move collects the selected ports; otherwise
    // ports that the click was to deselect would be dragged along.
    complete_first_click(static_cast<EsdT_Select_State *>(data));
    esys_selected_move();
}

static void mouse_up(void *) {}
static void select_noop(void *) {}

// Lets the skeleton's rules decide from the modifiers and the present selection, then applies the
// answer to the pressed object. What the press means for the other objects is left to
// complete_first_click.
static void press_process(EsdT_Select_State *s, int cur_selected) {
    Hux_Evnet_Dbl_Canceled_Handler_Set(double_click_canceled);
    int first = 0;
    int action = eds_press_object(s->modifiers, cur_selected, &s->move_allowed,
                                  &s->changed_by_press, &first);
    if (action == EdsC_Press_Select) select_proc(s, 1);
    else if (action == EdsC_Press_Deselect) select_proc(s, 0);
    s->first_click_pending = first;
}

// The chip's edge is tried first and starts a resize without touching the select state. Then come
// the ports, the chip's body and, on empty canvas, an area selection. Ports go before the chip so
// that a press where both answer selects the port.
extern "C" void esys_select_obj(void) {
    KEL_FN("esys_select_obj");
    EsdT_Model *m = EsdI_Model_Ptr;
    EsdT_Select_State *s = EsdI_Select_State_Ptr;
    if (!m || !s) return;
    int edge = esys_gfx_chip_edge_hit(m, &Hux_Point);
    if (edge != -1) {
        esys_chip_grow_start(edge);
        return;
    }
    *s = EsdT_Select_State{nullptr, 0, 0, 0, QelS_Event.state, 0};
    if (EsdT_Port *p = esys_port_find(m, &Hux_Point)) {
        s->pressed_port = p;
        press_process(s, p->selected == 1);
    } else if (esys_model_find(&Hux_Point)) {
        s->chip_pressed = 1;
        press_process(s, m->chip_selected == 1);
    } else {
        // The state is held while the area is drawn and released by esys_select_area.
        if (!Hux_Alloc_State()) return;
        int color = HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get();
        Hux_Define_Area(esys_select_area, "define select area", Hux_Point, color);
    }
    // An area selection does not get here with the flag set, since only press_process sets it
    // after the reset above.
    if (s->move_allowed) {
        HuxT_Bbox box;
        Hux_Grabber_Box_Compute(&Hux_Point, &box);
        Hux_Grabber_Box_Install(&box, select_noop, initiate_move, s, mouse_up, s);
    }
}

// Flips the object pressed last and leaves the others alone. It relies on pressed_port still being
// in the model, which is why a cut clears that pointer.
extern "C" void esys_select_state_toggle_selection(EsdT_Select_State *s) {
    if (!s) return;
    if (s->pressed_port)
        esys_port_set_selection(s->pressed_port, s->pressed_port->selected ? 0 : 1);
    if (s->chip_pressed && EsdI_Model_Ptr)
        esys_esd_set_selection(EsdI_Model_Ptr, EsdI_Model_Ptr->chip_selected ? 0 : 1);
}

extern "C" void esys_select_area(void) {
    KEL_FN("esys_select_area");
    Hux_Dealloc_State();
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!m) return;
    EdsT_Area_Mode mode = eds_area_mode(QelS_Event.state);
    HuxT_Bbox area;
    rect_to_bbox(&Hux_Rect, &area);
    // Objects are first sorted into those to select and those to deselect, and the flags change
    // afterwards, so each decision rests on the selection as it was before the area was drawn.
    KelT_Ll_Desc *on = Kel_Ll_Create(), *off = Kel_Ll_Create();
    if (on && off) {
        /* The ports first: inside a selected chip they count as outside. */
        for (int i = 0; i < port_count(m); i++) {
            EsdT_Port *p = port_at(m, i);
            HuxT_Bbox b;
            esys_gfx_port_bbox_get(&b, p);
            bool inside = Hux_Box_Included(&b, &area) && m->chip_selected != 1;
            eds_area_sort(p, inside, p->selected == 1, mode, on, off);
        }
        for (int i = 0; i < on->count; i++)
            esys_port_set_selection(static_cast<EsdT_Port *>(on->items[i]), 1);
        for (int i = 0; i < off->count; i++)
            esys_port_set_selection(static_cast<EsdT_Port *>(off->items[i]), 0);
        // The same two lists serve again for the chip, which the model pointer stands for; the
        // ports must be out of them before the counts are read.
        Kel_Ll_Clear(on);
        Kel_Ll_Clear(off);
        HuxT_Bbox c;
        esys_gfx_chip_bbox_get(&c, m);
        eds_area_sort(m, Hux_Box_Included(&c, &area), m->chip_selected == 1, mode, on, off);
        if (on->count) esys_esd_set_selection(m, 1);
        if (off->count) esys_esd_set_selection(m, 0);
    }
    Kel_Ll_Destroy(on);
    Kel_Ll_Destroy(off);
}

/* ========================================================================
** Clipboards
*/
extern "C" EsdT_Port *esys_port_copy(EsdT_Port *port) {
    if (!port) return nullptr;
    // Allocated without a model, so the copy belongs to none; a paste gives its own copy an id
    // from the model's counter.
    EsdT_Port *copy = esd_port_alloc(nullptr);
    if (!copy) return nullptr;
    esd_port_copy(copy, port);
    // Cleared so that the copy cannot hold the original's attribute object, neither when there is
    // nothing to copy nor when the copying fails.
    copy->attr_obj = nullptr;
    if (port->attr_obj && obj_object_copy(port->attr_obj, &copy->attr_obj, copy) == -1) {
        esd_port_dealloc(copy);
        return nullptr;
    }
    return copy;
}

extern "C" void esys_clipboard_empty(EsdT_Clipboard *clip) {
    // Frees the ports along with their entries, so it must not be called on a move's clipboard,
    // whose ports are still in the model. The list itself is kept for the next use.
    if (!clip) return;
    for (int i = 0; clip->ports && i < clip->ports->count; i++)
        esd_port_free(static_cast<EsdT_Port *>(clip->ports->items[i]));
    if (clip->ports) Kel_Ll_Clear(clip->ports);
    clip->chip = 0;
}

// Has three modes. copy puts detached copies into the clipboard, cut takes the ports themselves
// out of the model, and with neither the clipboard borrows pointers to ports that stay in the
// model, as a move needs.
extern "C" void esys_selected_to_clipboard(EsdT_Clipboard *clip, int copy, int cut, int message) {
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!clip || !m) return;
    if (copy || cut) esys_clipboard_empty(clip); /* a move's ports are the model's own */
    else if (clip->ports) Kel_Ll_Clear(clip->ports);
    clip->chip = 0;
    if (!clip->ports && !(clip->ports = Kel_Ll_Create())) return;
    for (int i = 0; i < port_count(m);) {
        EsdT_Port *p = port_at(m, i);
        if (p->selected != 1) {
            i++;
            continue;
        }
        EsdT_Port *held = p;
        if (cut) {
            // The index stays where it is, because the next port slides into the freed position:
            // with A and B selected in A, B, C, deleting A at 0 brings B to 0.
            Kel_Ll_Delete_Position(m->ports, i);
            obj_hux_sensareas_close(p->attr_obj);
            esys_port_erase(m, p, &EsdI_Org);
            // The select state must not keep a port that has left the model, or undoing a click
            // would act on it.
            if (EsdI_Select_State_Ptr && EsdI_Select_State_Ptr->pressed_port == p)
                EsdI_Select_State_Ptr->pressed_port = nullptr;
        } else {
            i++;
            if (copy && !(held = esys_port_copy(p))) continue;
        }
        if (Kel_Ll_Append_Tail(clip->ports, held) != 1 && held != p) esd_port_free(held);
    }
    // The chip is noted for a copy or a move; a cut leaves it in the model and out of the
    // clipboard. The message below counts ports only.
    if (m->chip_selected == 1 && !cut) clip->chip = 1;
    if (cut) esys_model_unsave();
    if (message) {
        char line[96];
        snprintf(line, sizeof line, "%d object(s) copied into clipboard.", clip->ports->count);
        Hux_Msg(1, line, nullptr, nullptr);
    }
}

extern "C" void esys_selected_copy(void) {
    esys_selected_to_clipboard(&EsdI_Clipboard, 1, 0, 1);
    Hux_Restore_Button();
}
extern "C" void esys_selected_cut(void) {
    esys_selected_to_clipboard(&EsdI_Clipboard, 0, 1, 1);
    Hux_Restore_Button();
}

EDS_EDIT_COVERS(esys, esys_selected_cut, esys_selected_copy, esys_selected_paste)

/* ========================================================================
** Dragging a clipboard's outline
*/
static int (*placing)(int, int) = nullptr;
// Adapts the placing functions, which return an int, to the callback that returns nothing.
static void placing_proc(int dx, int dy) {
    if (placing) placing(dx, dy);
}

// Shows the outlines of the clipboard's ports and chip for dragging. The clipboard travels in the
// state's client field and place is called with the displacement. If the state or the list cannot
// be had, nothing is started and no state stays behind.
static void clipboard_locate(EsdT_Clipboard *clip, int (*place)(int, int)) {
    EsdT_Model *m = EsdI_Model_Ptr;
    HuxT_State *state = Hux_Alloc_State();
    HuxT_Locplist *list = state ? Hux_Locplist_Create() : nullptr;
    if (!list) {
        if (state) Hux_Dealloc_State();
        return;
    }
    state->client = clip;
    const EsdT_Display_Options &o = EsdI_Display_Options;
    int g = o.grid_unit, s = o.port_spacing;
    for (int i = 0; i < clip->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(clip->ports->items[i]);
        esys_gfx_port_rect_calc(m, p);
        HuxT_Bbox b;
        esys_gfx_port_bbox_get(&b, p);
        // Each port's box grows to its grid cell: half the spacing is added at both ends along the
        // side, and the depth becomes g, with the edge facing the chip kept. With footprint 6,
        // spacing 4 and g = 10, a port on side 1 spanning x 20 to 25 gives 18 to 27, and a lower
        // edge at 50 gives y 41 to 50.
        switch (p->side) {
        case 1: b.x1 -= s / 2, b.x2 += s / 2, b.y1 = b.y2 - g + 1; break;
        case 2: b.x1 -= s / 2, b.x2 += s / 2, b.y2 = b.y1 + g - 1; break;
        case 3: b.x1 = b.x2 - g + 1, b.y1 -= s / 2, b.y2 += s / 2; break;
        case 4: b.x2 = b.x1 + g - 1, b.y1 -= s / 2, b.y2 += s / 2; break;
        default: break;
        }
        Hux_Locplist_Bbox_Add(list, &b, Hux_Color_Fg_Recommend(p->color));
    }
    if (clip->chip) {
        HuxT_Bbox c;
        esys_gfx_chip_bbox_get(&c, m);
        Hux_Locplist_Bbox_Add(list, &c, Hux_Color_Fg_Recommend(m->color));
    }
    // Set before the locate starts, since placing_proc calls through it.
    placing = place;
    Hux_Locate_Plist(list, placing_proc, "select location", !ZorE_No_Snap, 1, 0,
                     Hux_Color_Fg_Recommend(11));
}

/* The clipboard the interaction state carries, the state released. */
static EsdT_Clipboard *take_clipboard(void) {
    HuxT_State *state = Hux_State_Ptr();
    auto *clip = state ? static_cast<EsdT_Clipboard *>(state->client) : nullptr;
    if (state) Hux_Dealloc_State();
    return clip;
}

/* A chip displacement kept on the grid. */
static int grid_round(int d) {
    int g = EsdI_Display_Options.grid_unit;
    // Rounds to the nearest multiple of g, halves away from zero. The sign needs two cases because
    // integer division cuts toward zero: with g = 10, 14 gives 10, 15 gives 20, and -15 gives -20.
    int r = (d >= 0 ? d + g / 2 : d - g / 2) / g;
    return r * g;
}

/* ========================================================================
** Moving
*/
static EsdT_Clipboard *move_clipboard = nullptr; /* of the move under way */

static void move_clipboard_free(void) {
    if (!move_clipboard) return;
    Kel_Ll_Destroy(move_clipboard->ports); /* the ports are the model's */
    Kel_Free_Memory(move_clipboard);
    move_clipboard = nullptr;
}

extern "C" void esys_selected_move(void) {
    KEL_FN("esys_selected_move");
    move_clipboard_free(); /* an earlier move the user abandoned */
    move_clipboard = static_cast<EsdT_Clipboard *>(Kel_Alloc_Memory(sizeof(EsdT_Clipboard)));
    if (!move_clipboard) return;
    *move_clipboard = EsdT_Clipboard{nullptr, 0};
    // With copy and cut both 0 the clipboard borrows the selected ports, so they stay in the model
    // during the drag.
    esys_selected_to_clipboard(move_clipboard, 0, 0, 0);
    if (!move_clipboard->ports || (move_clipboard->ports->count == 0 && !move_clipboard->chip)) {
        Hux_Msg(2, "No ports or esd selected.", "Operation canceled.", nullptr);
        move_clipboard_free();
        return;
    }
    // The clipboard must outlive this function. esys_clipboard_redraw_place frees it when the drag
    // ends, or the next move does so if that never comes.
    clipboard_locate(move_clipboard, esys_clipboard_redraw_place);
}

// Returns 0 so that a caller can report a refusal and leave in one statement.
static int refuse(const char *line) {
    Hux_Msg(2, line, "Operation canceled.", nullptr);
    Hux_Restore_Button();
    return 0;
}

/* 1 when the expanded vector port reaches beyond the end of its side. */
static bool beyond_edge(EsdT_Port *p) {
    // Uses the port's current side and offset, so both must be set before the call.
    if (!esys_port_show_expanded(p)) return false;
    int d = esd_attr_int(p->attr_obj, "dimension");
    // 13 is 1 + 4 + 8: the upper end of the side, with neighbours ignored. On a side 10 units
    // long, offset 8 with dimension 3 reaches 10 and is beyond; dimension 2 reaches 9 and fits.
    int e = esys_nearest_neighbor_offset_get(p, 13);
    return e > 0 && (long)p->offset + d - 1 >= e;
}

// Tries the whole move on scratch copies first. One port that fails refuses the move for all of
// them, and the model's ports still stand at their old places.
static int move_ports(EsdT_Model *m, EsdT_Clipboard *clip, int dx, int dy) {
    int n = clip->ports->count;
    std::vector<EsdT_Port> scratch(n);
    for (int i = 0; i < n; i++)
        esd_port_copy(&scratch[i], static_cast<EsdT_Port *>(clip->ports->items[i]));
    for (int i = 0; i < n; i++) {
        EsdT_Port *p = &scratch[i];
        esys_gfx_port_offset(p, dx, dy);
        // The side is found anew from the shifted centre, so a port can be dragged from one side
        // of the chip to another.
        int side = esys_gfx_chip_adjacent(m, esys_gfx_port_center(p));
        if (side == 0) return refuse("Port must be moved to a position adjacent to the chip.");
        p->side = side;
        esys_port_snap(m, p);
        // The originals are still in the model at their old places, so selected ports are skipped;
        // otherwise a port moved by one cell could be stopped by itself or by a port that moves
        // with it.
        if (esys_port_unsel_rect_occupied(p))
            return refuse("One or more selected locations already occupied.");
        if (beyond_edge(p))
            return refuse("Components of vector ports cannot extend beyond edge of ESD.");
    }
    // All ports are erased before the first is drawn again, since one may land where another stood
    // and a later erase would damage it.
    for (int i = 0; i < n; i++)
        esys_port_erase(m, static_cast<EsdT_Port *>(clip->ports->items[i]), &EsdI_Org);
    for (int i = 0; i < n; i++) {
        auto *p = static_cast<EsdT_Port *>(clip->ports->items[i]);
        esd_port_copy(p, &scratch[i]);
        esys_gfx_port_update_direction(p);
        esys_port_draw(m, p, &EsdI_Org);
    }
    Hux_Restore_Button();
    esys_model_unsave();
    return 1;
}

// Moves the chip with all its ports, whether they are selected or not. The displacement is rounded
// to the grid first, so the ports keep their places along the sides.
static int move_model(EsdT_Model *m, int dx, int dy) {
    dx = grid_round(dx);
    dy = grid_round(dy);
    HuxT_Bbox box;
    esys_gfx_model_bbox_get(&box, m);
    // The box grows to cover both the old and the new place: with x1 = 100, x2 = 200 and dx = -20
    // it runs from 80 to 200. The same box hides the sensitive areas and shows them again.
    if (dx < 0) box.x1 += dx;
    else box.x2 += dx;
    if (dy < 0) box.y1 += dy;
    else box.y2 += dy;
    Hux_Sensarea_Overlap_Hide(&box);
    esys_port_selection_draw(m, &EsdI_Org);
    // The erasing must use the old position, so it precedes the shift; the drawing follows it.
    esys_chip_erase_core(m, &EsdI_Org, 0);
    for (int i = 0; i < port_count(m); i++) esys_port_erase_core(m, port_at(m, i), &EsdI_Org, 4);
    esys_gfx_model_offset(m, dx, dy);
    esys_chip_draw_core(m, &EsdI_Org, 0);
    for (int i = 0; i < port_count(m); i++) {
        EsdT_Port *p = port_at(m, i);
        esys_gfx_port_offset(p, dx, dy);
        esys_gfx_port_rect_calc(m, p);
        esys_port_draw_core(m, p, &EsdI_Org, 0);
    }
    Hux_Sensarea_Overlap_Show(&box);
    Hux_Restore_Button();
    esys_model_unsave();
    return 1;
}

extern "C" int esys_clipboard_redraw_place(int dx, int dy) {
    KEL_FN("esys_clipboard_redraw_place");
    EsdT_Clipboard *clip = take_clipboard();
    EsdT_Model *m = EsdI_Model_Ptr;
    int rc = 0;
    // With the chip in the clipboard the whole model moves, even if ports are selected too;
    // otherwise only the selected ports move along the outline.
    if (clip && m) rc = clip->chip ? move_model(m, dx, dy) : move_ports(m, clip, dx, dy);
    if (clip == move_clipboard) move_clipboard_free();
    return rc;
}

/* ========================================================================
** Pasting
*/
extern "C" void esys_selected_paste(void) {
    KEL_FN("esys_selected_paste");
    // Looks at the ports alone, so a clipboard that holds just the chip counts as empty.
    if (!EsdI_Clipboard.ports || EsdI_Clipboard.ports->count == 0) {
        Hux_Msg(1, "No objects in clipboard.", nullptr, nullptr);
    } else {
        clipboard_locate(&EsdI_Clipboard, esys_clipboard_place);
    }
    Hux_Restore_Button();
}

// Called once the suffix has been entered. The precision of 255 leaves room for the terminating
// zero in the 256 bytes of the suffix.
static void clipboard_display(void) {
    snprintf(EsdI_Clipboard_Suffix, sizeof EsdI_Clipboard_Suffix, "%.255s", Hux_String);
    EsdT_Clipboard *clip = take_clipboard();
    if (clip) esys_clipboard_draw(clip, EsdI_Clipboard_Suffix, 1);
}

// Giving up the prompt only releases the state; the clipboard's ports stay for another paste.
static void clipboard_prompt_cancel(void) { take_clipboard(); }

// Seats the clipboard's own ports on the outline of the current chip. It then draws them at once
// or, if a name is taken, asks for a suffix first and leaves the drawing to clipboard_display.
extern "C" int esys_clipboard_place(int dx, int dy) {
    KEL_FN("esys_clipboard_place");
    EsdT_Clipboard *clip = take_clipboard();
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!clip || !m) return 0;
    for (int i = 0; i < clip->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(clip->ports->items[i]);
        esys_gfx_port_offset(p, dx, dy);
        int side = esys_gfx_chip_adjacent(m, esys_gfx_port_center(p));
        if (side == 0) {
            Hux_Msg(2, "Port must be moved to a position adjacent to the chip.",
                    "Operation canceled.", nullptr);
            esys_gfx_port_offset(p, -dx, -dy);
            return 0;
        }
        p->side = side;
        esys_port_snap(m, p);
    }
    // A clipboard that includes the chip creates no second one: the model's chip is moved by the
    // rounded displacement instead.
    if (clip->chip) {
        esys_gfx_model_offset(m, grid_round(dx), grid_round(dy));
        esys_chip_dimension_calc(m);
        Hux_Reset();
    }
    bool clash = false;
    for (int i = 0; i < clip->ports->count && !clash; i++) {
        char name[OBJC_TEXT_SIZE];
        esys_port_name_get(static_cast<EsdT_Port *>(clip->ports->items[i]), name);
        // One name that is taken is enough to ask for a suffix, so the loop stops there.
        clash = esys_object_name_exists(name);
    }
    if (clash) {
        // The first state was released by take_clipboard, so a new one carries the clipboard to
        // the prompt's two callbacks.
        HuxT_State *state = Hux_Alloc_State();
        if (!state) return 0;
        state->client = clip;
        eds_suffix_prompt(nullptr, nullptr, clipboard_display, clipboard_prompt_cancel);
    } else {
        esys_clipboard_draw(clip, "", 1);
    }
    return 0;
}

// The first loop checks every port for room, side length and name before the second inserts any,
// so a refusal leaves the model unchanged. The clipboard keeps its ports and can be pasted again.
extern "C" void esys_clipboard_draw(EsdT_Clipboard *clip, const char *suffix, int message) {
    KEL_FN("esys_clipboard_draw");
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!clip || !m || !clip->ports) return;
    if (strchr(suffix, '.')) {
        refuse("Name may not contain a '.'");
        return;
    }
    for (int i = 0; i < clip->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(clip->ports->items[i]);
        if (esys_port_rect_occupied(p)) {
            refuse("One or more selected locations already occupied.");
            return;
        }
        if (beyond_edge(p)) {
            refuse("Components of vector ports cannot extend beyond edge of ESD.");
            return;
        }
        char name[OBJC_TEXT_SIZE], full[2 * OBJC_TEXT_SIZE];
        esys_port_name_get(p, name);
        // The suffix goes onto every name, also onto those that were free: "port_1" with "_a"
        // becomes "port_1_a". The combined name is tested here because the suffix may lead to
        // another name in use.
        snprintf(full, sizeof full, "%s%s", name, suffix);
        if (esys_object_name_exists(full)) {
            // The 40 extra bytes hold the message's fixed text around the name.
            char line[sizeof full + 40];
            snprintf(line, sizeof line, "Object name (%s) already exists.", full);
            refuse(line);
            return;
        }
    }
    // Asks for all the ids at once, so the numbering cannot run out halfway through the insertion.
    if (yar_object_ids_check(m->next_port_id, clip->ports->count, "esys_clipboard_draw:") != 1)
        return;
    // The old port selection is dropped so that the pasted ports are the selected ones afterwards.
    for (int i = 0; i < port_count(m); i++)
        if (port_at(m, i)->selected == 1) esys_port_set_selection(port_at(m, i), 0);
    int inserted = 0;
    for (int i = 0; i < clip->ports->count; i++) {
        auto *cp = static_cast<EsdT_Port *>(clip->ports->items[i]);
        EsdT_Port *p = esys_port_copy(cp);
        // When memory runs out the loop stops; the ports inserted so far stay in the model, and
        // the message counts just those.
        if (!p) break;
        p->id = m->next_port_id++;
        // Set directly and not through esys_port_set_selection, because the new port has not been
        // drawn and there is nothing to erase.
        p->selected = 1;
        char name[OBJC_TEXT_SIZE], full[2 * OBJC_TEXT_SIZE];
        esys_port_name_get(cp, name);
        snprintf(full, sizeof full, "%s%s", name, suffix);
        obj_attr_set_str(p->attr_obj, "name", 0, full);
        if (Kel_Ll_Append_Tail(m->ports, p) != 1) {
            esd_port_free(p);
            break;
        }
        inserted++;
        esys_model_unsave();
        esys_port_draw(m, p, &EsdI_Org);
    }
    if (message) {
        char line[96];
        snprintf(line, sizeof line, "%d object(s) copied from clipboard.", inserted);
        Hux_Msg(1, line, nullptr, nullptr);
    }
    esys_model_unsave();
}
