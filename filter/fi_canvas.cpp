/*
** The filter editor's canvas commands: placing an element, drawing a
** connection from an element to the next open input of another, the press
** that selects and starts a move, area selection, attribute dialogs and
** the double click that opens a macro element's filter model.  Every
** change of look is draw, change, draw (exclusive-or drawing).
*/
#include <stdio.h>
#include <string.h>

#include "cavo.h"
#include "edskel.h"
#include "fi_int.h"
#include "zor.h"

// The outline shown while a new element is being placed, with the same 64 by 48 that elem_box
// assumes for an element without an icon.
HuxT_Rect FiI_Element_Rect = {0, 0, 64, 48};

// The first draw has to run while selected still holds the old value, because it erases by
// repeating what is on the canvas. With the flag changed first, remains of the old look would stay
// behind.
static void elem_select_set(FiT_Elem *e, int selected) {
    if (e->selected == selected) return;
    fi_elem_draw(e, &FiI_Pt_Origin);
    e->selected = selected;
    fi_elem_draw(e, &FiI_Pt_Origin);
}

// Works like elem_select_set, but draws against FiI_Model_Ptr, so c must belong to the current
// model.
static void conn_select_set(FiT_Conn *c, int selected) {
    if (c->selected == selected) return;
    fi_conn_draw(c, FiI_Model_Ptr, &FiI_Pt_Origin);
    c->selected = selected;
    fi_conn_draw(c, FiI_Model_Ptr, &FiI_Pt_Origin);
}

/* Every selected element, then every selected connection, unselected. */
static void selection_clear(FiT_Model *m) {
    for (int i = 0; i < m->elem_ll->count; i++)
        elem_select_set(static_cast<FiT_Elem *>(m->elem_ll->items[i]), 0);
    for (int i = 0; i < m->conn_ll->count; i++)
        conn_select_set(static_cast<FiT_Conn *>(m->conn_ll->items[i]), 0);
}

/* ========================================================================
** Placing an element
*/
static void elem_located(void) { fi_env_elem_place(); }

// Needs an interaction state allocated beforehand, as both callers do. The chosen place arrives
// later through elem_located, which calls fi_env_elem_place.
static void elem_locate_start() {
    Hux_Locate_Rect(elem_located, "Select Location", &FiI_Element_Rect, Hux_Color_Tool_Fg_Get(),
                    ZorE_No_Snap ? 0 : 1, 1);
}

// Starts the placing and returns; the element itself is made in fi_env_elem_place once a position
// is chosen. An abandoned placing therefore leaves no element to free.
extern "C" int fi_env_elem_create(void) {
    KEL_FN("fi_env_elem_create");
    if (!FiI_Model_Ptr || !Hux_Alloc_State()) return -1;
    elem_locate_start();
    Hux_Depress_Button();
    return 1;
}

// Returns 1 when the element is placed, 0 when the position was taken and the user is asked again,
// and -1 on failure. Every exit after the model check releases the interaction state; the retry
// then allocates a fresh one.
extern "C" int fi_env_elem_place(void) {
    KEL_FN("fi_env_elem_place");
    FiT_Model *m = FiI_Model_Ptr;
    if (!m) return -1;
    HuxT_Point at = Hux_Point;
    if (fi_model_elem_in_pos(m, &at, 255)) {
        Hux_Msg(2, "The selected position is occupied.", "Please select a new location.", nullptr);
        Hux_Dealloc_State();
        if (Hux_Alloc_State()) elem_locate_start(); /* the user picks again */
        return 0;
    }
    // Comes after the occupied test on purpose: during a retry the command is still running and
    // its button stays depressed.
    Hux_Restore_Button();
    // Checked before the element is created, so a refusal has nothing to free.
    if (yar_object_id_check(m->next_elem_id, "fi_env_elem_place:") != 1) {
        Hux_Dealloc_State(); /* said why: no memory is missing */
        return -1;
    }
    FiT_Elem *e = fi_elem_create(m);
    if (!e) {
        Hux_Msg(2, "Insufficient memory to create element", "Operation canceled", nullptr);
        Hux_Dealloc_State();
        return -1;
    }
    // An element without an icon is not accepted. Its icon name is read for the message before the
    // element is freed.
    if (!e->icon) {
        Hux_Icon_Error_Print(fi_elem_text(e, "icon name"), nullptr, nullptr);
        fi_elem_free(e);
        Hux_Dealloc_State();
        return -1;
    }
    e->x = at.x;
    e->y = at.y;
    fi_index_values_mine(m); /* the new element's, made with it */
    char name[FiC_Name_Size];
    fi_model_elem_name_uniq(m, name);
    obj_attr_set(nullptr, e->attr_obj, "name", 0, name);
    // The element joins the list with its position and name already set, and until the append
    // succeeds this function owns it. A failed append can therefore simply free it.
    if (Kel_Ll_Append_Tail(m->elem_ll, e) != 1) {
        fi_elem_free(e);
        Hux_Msg(2, "Insufficient memory to create element", "Operation canceled", nullptr);
        Hux_Dealloc_State();
        return -1;
    }
    fi_index_elem_added(m, e);
    fi_elem_draw(e, &FiI_Pt_Origin);
    fi_env_unsave();
    Hux_Dealloc_State();
    return 1;
}

/* ========================================================================
** Drawing a connection.  The connection lives in the interaction state
** until its path is complete; an abandoned path frees it.
*/
static FiT_Conn *state_conn() {
    // The word is untyped, and the clipboard's drags keep their record in the same one. Call this
    // only while a connection is being drawn.
    HuxT_State *s = Hux_State_Ptr();
    return s ? static_cast<FiT_Conn *>(s->word[1]) : nullptr;
}

static void conn_abandoned(void) {
    FiT_Conn *c = state_conn();
    if (!c) return;
    // The word is cleared before the connection is freed, so a later callback finds null and not a
    // dangling pointer. After fi_env_conn_place has taken the connection, this function returns
    // early and does nothing.
    Hux_State_Ptr()->word[1] = nullptr;
    fi_conn_free(c);
    Hux_Restore_Button();
}

// Creates the connection first and lets the user draw into it: the source and destination checks
// fill in its ends, and fi_env_conn_place hands it to the model. Until then the state holds it,
// and conn_abandoned frees it if the path is given up.
extern "C" int fi_env_conn_create(void) {
    KEL_FN("fi_env_conn_create");
    FiT_Model *m = FiI_Model_Ptr;
    if (!m) return -1;
    if (yar_object_id_check(m->next_conn_id, "fi_env_conn_create:") != 1) return -1;
    FiT_Conn *c = fi_conn_create(m);
    if (!c) {
        Hux_Msg(2, "Insufficient memory to create connection", "Operation canceled", nullptr);
        return -1;
    }
    HuxT_State *s = Hux_Alloc_State();
    if (!s) {
        fi_conn_free(c);
        Hux_Msg(2, "Insufficient memory to create connection", "Operation canceled", nullptr);
        return -1;
    }
    s->word[1] = c;
    // Static, so that the address handed to Hux_Defpath stays valid after this function has
    // returned.
    static HuxT_Point point; /* the toolkit's word of this input */
    Hux_Defpath(fi_env_conn_place, Hux_Color_Fg_Recommend(48), 1.0, &c->path, 0, 1,
                fi_env_conn_src_valid, fi_env_conn_dest_valid, 0, 1, 0, 0, 0, 1, 0, &point,
                conn_abandoned);
    Hux_Depress_Button();
    return 1;
}

// Returns 0 where there is no element, else records the element as the source and returns 1.
// Nothing is reserved on the source, so one element can feed many connections.
extern "C" int fi_env_conn_src_valid(HuxT_Point *loc_ptr) {
    KEL_FN("fi_env_conn_src_valid");
    FiT_Conn *c = state_conn();
    FiT_Elem *e = c && loc_ptr ? fi_model_elem_in_pos(FiI_Model_Ptr, loc_ptr, 255) : nullptr;
    if (!e) return 0;
    c->src_elem_id = e->id;
    return 1;
}

// Returns 0 where there is no element, -1 when the element cannot take the connection, and 1 once
// an input is assigned. The first open input wins: with conn_id values 4, -1, -1 the connection
// gets index 1.
extern "C" int fi_env_conn_dest_valid(HuxT_Point *loc_ptr) {
    KEL_FN("fi_env_conn_dest_valid");
    FiT_Model *m = FiI_Model_Ptr;
    FiT_Conn *c = state_conn();
    FiT_Elem *e = c && loc_ptr ? fi_model_elem_in_pos(m, loc_ptr, 255) : nullptr;
    if (!e) return 0;
    if (e->id == c->src_elem_id) return -1; /* an element never feeds itself */
    // The inputs are brought up to date before the search, since dest_index is a position in this
    // very list.
    fi_elem_inputs_update(e, m, 1);
    for (int i = 0; i < e->input_ll->count; i++) {
        auto *in = static_cast<FiT_Input_Desc *>(e->input_ll->items[i]);
        if (in->conn_id != -1) continue;
        c->dest_elem_id = e->id;
        c->dest_elem = e;
        c->dest_index = i;
        // The input is taken now, before the connection is in the model; fi_env_conn_place opens
        // it again if the append fails.
        in->conn_id = c->id;
        obj_attr_set(nullptr, c->attr_obj, "dest input", 0, in->name);
        return 1;
    }
    return -1;
}

extern "C" void fi_env_conn_place(HuxT_Path *path_ptr) {
    KEL_FN("fi_env_conn_place");
    FiT_Model *m = FiI_Model_Ptr;
    FiT_Conn *c = state_conn();
    if (!c || !m) return;
    // Clearing the word passes ownership to this function. If it still held c, conn_abandoned
    // could free a connection that is about to enter the model.
    Hux_State_Ptr()->word[1] = nullptr;
    Hux_Dealloc_State();
    HuxT_Path *path = path_ptr ? path_ptr : &c->path;
    Hux_Defpath_Project(path, fi_model_to_elem_prj, m, 1, 1, c->src_elem_id, c->dest_elem_id, 0);
    Hux_Draw_Longpath(path, 6);
    Hux_Restore_Button();
    if (Kel_Ll_Append_Tail(m->conn_ll, c) != 1) { /* the input it took is open again */
        // Under exclusive-or drawing, the second draw of the same path erases the one made above.
        Hux_Draw_Longpath(path, 6);
        if (c->dest_elem && c->dest_index < c->dest_elem->input_ll->count)
            static_cast<FiT_Input_Desc *>(c->dest_elem->input_ll->items[c->dest_index])->conn_id =
                -1;
        fi_conn_free(c);
        Hux_Msg(2, "Insufficient memory to create connection", "Operation canceled", nullptr);
        return;
    }
    fi_env_unsave();
}

/* ========================================================================
** Selecting
*/
static void grabber_noop(void *state) { fi_select_noop(state); }
static void grabber_move(void *state) { fi_initiate_move_proc(state); }
static void grabber_release(void *state) { fi_deselect_proc(state); }
static void area_done(void) { fi_env_area_select(); }

// An element under the pointer goes before a connection, and empty canvas starts an area
// selection. A press selects at once; the release then unselects an object that was selected
// before the press, so a click toggles, while a drag moves the selection.
extern "C" void fi_env_obj_select(void) {
    KEL_FN("fi_env_obj_select");
    FiT_Model *m = FiI_Model_Ptr;
    FiT_Select_State *st = FiI_Select_State_Ptr;
    if (!m || !st) return;
    HuxT_Point at = Hux_Point;
    int help = Hux_Help_Mode_Get();
    if (FiT_Elem *e = fi_model_elem_in_pos(m, &at, 255)) {
        // In help mode the press shows the object's help and leaves the selection and the select
        // state alone.
        if (help) {
            Obj_Object_Help(e->attr_obj);
            return;
        }
        *st = FiT_Select_State{1, e, nullptr, e->selected ? 1 : 0};
        // The state above has recorded the flag as it was before the press. Selecting first would
        // make was_selected 1 for every press, and the release would undo each new selection.
        elem_select_set(e, 1);
    } else if (FiT_Conn *c = fi_model_conn_in_pos(m, &at)) {
        if (help) {
            Obj_Object_Help(c->attr_obj);
            return;
        }
        *st = FiT_Select_State{0, nullptr, c, c->selected ? 1 : 0};
        conn_select_set(c, 1);
    } else {
        // No grabber is installed on this path. The state allocated here is released at the end of
        // fi_env_area_select.
        if (Hux_Alloc_State())
            Hux_Define_Area(area_done, "define select area", at,
                            HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get());
        return;
    }
    HuxT_Bbox box;
    Hux_Grabber_Box_Compute(&at, &box);
    // Both callbacks get the shared select state, not a copy, so it has to keep its contents until
    // the button is released or the move begins.
    Hux_Grabber_Box_Install(&box, grabber_noop, grabber_move, st, grabber_release, st);
}

extern "C" void fi_deselect_proc(void *state_ptr) {
    KEL_FN("fi_deselect_proc");
    auto *st = static_cast<FiT_Select_State *>(state_ptr);
    if (!st || st->was_selected != 1) return;
    if (st->kind == 1 && st->elem) elem_select_set(st->elem, 0);
    else if (st->kind == 0 && st->conn) conn_select_set(st->conn, 0);
}

// Hands a press over to the move. The grabber is removed first, before any early return, so that
// no exit leaves it installed.
extern "C" void fi_initiate_move_proc(void *state_ptr) {
    KEL_FN("fi_initiate_move_proc");
    auto *st = static_cast<FiT_Select_State *>(state_ptr);
    Hux_Grabber_Deinstall();
    if (!st || !FiI_Model_Ptr) return;
    if (st->kind == 0 && st->conn) {
        FiT_Elem *src = fi_model_elem_from_id(FiI_Model_Ptr, st->conn->src_elem_id);
        FiT_Elem *dest = fi_model_elem_from_id(FiI_Model_Ptr, st->conn->dest_elem_id);
        // A move is driven by selected elements, and connections merely follow them. A connection
        // grabbed with neither end selected would have nothing to follow.
        if (!(src && src->selected) && !(dest && dest->selected)) {
            Hux_Msg(2, "No attached modules selected.", "Operation canceled.", nullptr);
            return;
        }
    }
    fi_cb_selected_move(st);
}

extern "C" void fi_select_noop(void *) {}

/* The box an element takes on the canvas: its icon's drawn size, or 64 by
** 48 without an icon, centred on its position. */
static HuxT_Bbox elem_box(const FiT_Elem *e) {
    int w = e->icon ? e->icon->width : 64;
    int h = e->icon ? e->icon->height : 48;
    HuxT_Bbox b;
    // The far edge is computed from the near one, so an odd size keeps its full extent: width 65
    // at x = 100 gives 68 to 133.
    b.x1 = e->x - w / 2;
    b.x2 = b.x1 + w;
    b.y1 = e->y - h / 2;
    b.y2 = b.y1 + h;
    return b;
}

// Adds the enclosed objects to the selection and keeps what was selected before. An area that
// encloses nothing clears the selection. The state is released even without a model.
extern "C" void fi_env_area_select(void) {
    KEL_FN("fi_env_area_select");
    FiT_Model *m = FiI_Model_Ptr;
    if (m) {
        HuxT_Bbox area;
        rect_to_bbox(&Hux_Rect, &area);
        int enclosed = 0;
        for (int i = 0; i < m->elem_ll->count; i++) {
            auto *e = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
            HuxT_Bbox b = elem_box(e);
            if (!Hux_Box_Included(&b, &area)) continue;
            // Objects already selected are counted too, so an area drawn round them does not clear
            // the selection.
            enclosed++;
            elem_select_set(e, 1);
        }
        for (int i = 0; i < m->conn_ll->count; i++) {
            auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
            HuxT_Bbox b;
            // A connection is judged by the box of its whole path, not by whether its elements are
            // enclosed.
            Hux_Defpath_Bbox(&c->path, &b);
            if (!Hux_Box_Included(&b, &area)) continue;
            enclosed++;
            conn_select_set(c, 1);
        }
        if (enclosed == 0) selection_clear(m);
    }
    Hux_Dealloc_State();
}

// Appends the attribute objects, not the elements and connections, elements first. The list merely
// refers to them. The model comes as void * because the function also serves as a dialog callback.
extern "C" void fi_selected_to_list(void *model_ptr, KelT_Ll_Desc *sel_obj_ptr) {
    auto *m = static_cast<FiT_Model *>(model_ptr);
    if (!m || !sel_obj_ptr) return;
    for (int i = 0; i < m->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        if (e->selected) Kel_Ll_Append_Tail(sel_obj_ptr, e->attr_obj);
    }
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        if (c->selected) Kel_Ll_Append_Tail(sel_obj_ptr, c->attr_obj);
    }
}

/* ========================================================================
** Attribute dialogs and the double click
*/
static void dialog_open(ObjT_Object *obj, HuxT_Point at, const char *title) {
    HuxT_Dbox *d =
        Obj_Dbox_Attr_Open(obj, &at, title, &FiI_Env_State_Ptr->attr_dbox_registry, 0);
    // The dialog gets the function and the model instead of a finished list, so it can collect the
    // selection at the time it needs it.
    if (d) Obj_Dbox_Attr_Group_Data_Register(d, fi_selected_to_list, FiI_Model_Ptr);
}

extern "C" void fi_env_obj_edit(void) {
    KEL_FN("fi_env_obj_edit");
    FiT_Model *m = FiI_Model_Ptr;
    if (!m || !FiI_Env_State_Ptr) return;
    HuxT_Point at = Hux_Point;
    // Long names are cut by snprintf rather than overrunning the title.
    char title[3 * FiC_Name_Size + OBJC_TEXT_SIZE];
    if (FiT_Elem *e = fi_model_elem_in_pos(m, &at, 255)) {
        // The attributes are brought in line with the element's parameters before the dialog opens
        // on them.
        fi_elem_params_update(e, e->attr_obj);
        int w = e->icon ? e->icon->width : 0, h = e->icon ? e->icon->height : 0;
        // The dialog goes 20 below the icon, flush with its left edge: a 64 by 48 icon at (100,
        // 100) gives (68, 144). Without an icon both sizes count as 0 here.
        HuxT_Point corner = {static_cast<int16_t>(e->x - w / 2),
                             static_cast<int16_t>(e->y + h / 2 + 20)};
        snprintf(title, sizeof title, "(%s) Attributes", fi_elem_name(e));
        dialog_open(e->attr_obj, corner, title);
    } else if (FiT_Conn *c = fi_model_conn_in_pos(m, &at)) {
        FiT_Elem *src = fi_model_elem_from_id(m, c->src_elem_id);
        FiT_Elem *dest = fi_model_elem_from_id(m, c->dest_elem_id);
        // Starts empty, so the title still has a valid string if the attribute is not found. An
        // end element that cannot be found likewise shows as an empty name.
        char dest_input[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, c->attr_obj, "dest input", dest_input);
        snprintf(title, sizeof title, "%s -> %s.%s", src ? fi_elem_name(src) : "",
                 dest ? fi_elem_name(dest) : "", dest_input);
        HuxT_Point corner = {at.x, static_cast<int16_t>(at.y + 8)};
        dialog_open(c->attr_obj, corner, title);
    }
}

// Acts as a single press first, with all that this entails for the selection, and then looks at
// the same point again. A macro element opens its filter model, another element gives a message,
// and empty canvas clears the selection.
extern "C" void fi_env_dbl_left(void) {
    KEL_FN("fi_env_dbl_left");
    fi_env_obj_select();
    FiT_Model *m = FiI_Model_Ptr;
    if (!m) return;
    HuxT_Point at = Hux_Point;
    FiT_Elem *e = fi_model_elem_in_pos(m, &at, 255);
    if (!e) {
        selection_clear(m);
        return;
    }
    if (e->kind == FiC_Macro_Kind) {
        eds_env_show("filter", fi_elem_filter_name(e));
        return;
    }
    // The fixed text takes 35 characters and a terminator, which leaves the full FiC_Name_Size for
    // the name.
    char line[FiC_Name_Size + 48];
    snprintf(line, sizeof line, "Filter model '%s' not a macro filter.", fi_elem_filter_name(e));
    Hux_Msg(1, line, nullptr, nullptr);
}
