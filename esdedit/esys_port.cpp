/*
** The chip and its ports: placing ports on the chip's outline, default
** port names, occupancy and hit tests, the neighbour search along a side,
** the room a size leaves for the ports, resizing the chip with the mouse,
** and the "Display Options" dialog.
*/
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "esys_int.h"
#include "zor.h"

// Places ports on the chip's outline and keeps ports, chip and display options on one grid. A
// create command stores a direction in the interaction state and starts a locate; the click comes
// back through esys_port_locate, which tests the spot, builds the port and appends it to the list
// of EsdI_Model_Ptr. The occupancy, name and neighbour functions walk such a port list afresh at
// each call. Resizing also runs in two steps, start and finish, with the state held in between.
// Offsets and chip sizes count grid units, while rectangles and mouse points are canvas
// coordinates.
static EsdT_Port *port_at(EsdT_Model *m, int i) {
    return static_cast<EsdT_Port *>(m->ports->items[i]);
}

// A null model or a missing list counts as 0 ports, so the loops below need no check of their own
// before port_at.
static int port_count(EsdT_Model *m) { return m && m->ports ? m->ports->count : 0; }

/* ========================================================================
** Placing ports
*/
static void port_locate_proc(void) { esys_port_locate(); }

// The direction is 0, 1 or 2, as the in, out and inout commands below pass it. It travels in
// word[1] of the interaction state because the locate callback takes no arguments; take_direction
// reads it back. Each call allocates a new state, and esys_port_locate releases the old one before
// it starts over.
extern "C" void esys_port_create_locate(int direction) {
    HuxT_State *state = Hux_Alloc_State();
    if (!state) {
        Hux_Msg(2, "Insufficient memory to create port", "Operation canceled", nullptr);
        Hux_Restore_Button();
        return;
    }
    state->word[1] = reinterpret_cast<void *>(static_cast<intptr_t>(direction));
    Hux_Locate_Rect(port_locate_proc, "Select Location", &EsdI_Port_Rect, Hux_Color_Tool_Fg_Get(),
                    !ZorE_No_Snap, 1);
}

extern "C" void esys_in_port_create(void) {
    esys_port_create_locate(0);
    Hux_Depress_Button();
}
extern "C" void esys_out_port_create(void) {
    esys_port_create_locate(1);
    Hux_Depress_Button();
}
extern "C" void esys_inout_port_create(void) {
    esys_port_create_locate(2);
    Hux_Depress_Button();
}

/* The port's attribute object from row 58; -1 when memory runs out. */
static int port_attr_create(EsdT_Port *p) {
    // Fails when there are no definitions for ports as well as when the creation itself fails.
    // attr_obj is then null, so the caller can hand the port to esd_port_dealloc with no half-made
    // object attached.
    AttrT_Def *defs = obj_attr_def_array_get(ESDC_PORT_OBJ_TYPE);
    int count = obj_attr_def_unhint_count_get(ESDC_PORT_OBJ_TYPE);
    if (!defs || count <= 0 || obj_object_create(p, defs, count, &p->attr_obj) != 1) {
        p->attr_obj = nullptr;
        return -1;
    }
    return 1;
}

/* The interaction state's direction, the state released. */
static int take_direction(void) {
    // Without a state the direction falls back to 0. Releasing the state here lets
    // esys_port_locate return, or start a new locate, from any point after this call.
    HuxT_State *state = Hux_State_Ptr();
    int direction = state ? static_cast<int>(reinterpret_cast<intptr_t>(state->word[1])) : 0;
    if (state) Hux_Dealloc_State();
    return direction;
}

// The order is: free point, adjacent side, available id, port, snapped cell, attributes, name,
// list. A bad position starts the locate again with the same direction and returns 1; a refused id
// or a lack of memory restores the button and returns -1. The port enters the model's list last,
// so a failure before that leaves the list as it was.
extern "C" int esys_port_locate(void) {
    KEL_FN("esys_port_locate");
    EsdT_Model *m = EsdI_Model_Ptr;
    HuxT_Point p = Hux_Point;
    int direction = take_direction();
    if (!m || !m->ports) return 1;
    // This first test takes the bare point; the second one, after snapping, compares whole boxes.
    if (esys_port_pos_occupied(&p)) {
        Hux_Msg(2, "The selected position is occupied", "Please select a new location.", nullptr);
        esys_port_create_locate(direction);
        return 1;
    }
    // 0 means that the point touches no side. Sides 1 and 2 are measured by the chip's width, 3
    // and 4 by its height.
    int side = esys_gfx_chip_adjacent(m, p);
    if (side == 0) {
        Hux_Msg(3, "The selected position is not adjacent", "to the external system",
                "Please select a new location.");
        esys_port_create_locate(direction);
        return 1;
    }
    // Checked before the port is allocated, so a refusal has nothing to give back.
    if (yar_object_id_check(m->next_port_id, "esys_port_locate:") != 1) {
        Hux_Restore_Button(); /* said why: no memory is missing */
        return -1;
    }
    EsdT_Port *port = esd_port_alloc(m);
    if (!port) {
        Hux_Msg(2, "Insufficient memory to create port", "Operation canceled", nullptr);
        Hux_Restore_Button();
        return -1;
    }
    int g = EsdI_Display_Options.grid_unit;
    // The side comes first because the offset counts along it. The click is the centre of the
    // wanted cell, so half a grid unit is taken off to reach the corner: with g = 10, a click at x
    // = 47 gives 42.
    port->side = side;
    esys_gfx_port_offset_normalize(m, port, HuxT_Point{(short)(p.x - g / 2), (short)(p.y - g / 2)});
    esys_gfx_port_rect_calc(m, port);
    /* A point between two ports can snap onto the cell of one of them. */
    if (esys_port_rect_occupied(port)) {
        esd_port_dealloc(port);
        Hux_Msg(2, "The selected position is occupied", "Please select a new location.", nullptr);
        esys_port_create_locate(direction);
        return 1;
    }
    if (port_attr_create(port) != 1) {
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        esd_port_dealloc(port);
        Hux_Restore_Button();
        return -1;
    }
    char name[OBJC_TEXT_SIZE];
    // The port is not in the list yet, so the search for a name sees the other ports only.
    esys_port_new_name(port, name);
    obj_attr_set_int(port->attr_obj, "direction", 0, direction);
    port->color = esd_attr_int(port->attr_obj, "color");
    obj_attr_set_str(port->attr_obj, "name", 0, name);
    esys_gfx_port_update_direction(port);
    if (Kel_Ll_Append_Tail(m->ports, port) != 1) {
        // From here on the port has an attribute object and is given back with esd_port_free; the
        // exits above, where it has none, use esd_port_dealloc.
        esd_port_free(port);
        Hux_Msg(2, "Insufficient memory to create port", "Operation canceled", nullptr);
        Hux_Restore_Button();
        return -1;
    }
    esys_port_draw(m, port, &EsdI_Org);
    esys_model_unsave();
    // In create mode the next locate starts at once with the same direction, so several ports can
    // be placed in a row.
    if (Hux_Create_Mode() == 1) esys_port_create_locate(direction);
    else Hux_Restore_Button();
    return 1;
}

/* ========================================================================
** Names
*/
/* k when the name is exactly "port_<k>" as printed back (so "port_07" and
** "port_3x" give -1). */
static long default_number(const char *name) {
    int k = 0;
    // The scan alone would take "port_3x" as 3, since %d stops at the first character that is no
    // digit. Printing the number back and comparing the whole text rules that out.
    if (sscanf(name, "port_%d", &k) != 1) return -1;
    char back[64];
    snprintf(back, sizeof back, "port_%d", k);
    return strcmp(back, name) == 0 ? k : -1;
}

// Starts at the larger of the port count and the highest default number plus one. Ports "port_0",
// "port_1" and "port_5" give n = 3 and max = 5, hence "port_6"; ports "a", "b" and "port_0" give n
// = 3 and max = 0, hence "port_3". An empty model gives "port_0". The port argument is not used.
extern "C" void esys_port_new_name(EsdT_Port *, char *name) {
    EsdT_Model *m = EsdI_Model_Ptr;
    long n = port_count(m), max = -1;
    for (int i = 0; i < n; i++) {
        char text[OBJC_TEXT_SIZE];
        esys_port_name_get(port_at(m, i), text);
        long k = default_number(text);
        if (k > max) max = k;
    }
    long k = n > max ? n : max + 1;
    for (;; k++) {
        snprintf(name, OBJC_TEXT_SIZE, "port_%ld", k);
        if (!esys_object_name_exists(name)) return;
    }
}

// The comparison is exact and respects case. A null name gives 0.
extern "C" int esys_port_name_exists(const char *name) {
    EsdT_Model *m = EsdI_Model_Ptr;
    for (int i = 0; name && i < port_count(m); i++) {
        char text[OBJC_TEXT_SIZE];
        esys_port_name_get(port_at(m, i), text);
        if (strcmp(text, name) == 0) return 1;
    }
    return 0;
}

// Object names are looked up among the ports alone; the chip's name is not compared.
extern "C" int esys_object_name_exists(const char *name) { return esys_port_name_exists(name); }

/* ========================================================================
** Occupancy and hit tests
*/
extern "C" void esys_port_box(EsdT_Port *port, HuxT_Bbox *box) {
    // The hit and occupancy tests below share this box, so a press on any component of an expanded
    // vector port counts as a press on the port.
    if (esys_port_show_expanded(port)) esys_gfx_dim_port_bbox_get(box, port);
    else esys_gfx_port_bbox_get(box, port);
}

extern "C" int esys_port_pos_occupied(HuxT_Point *point) {
    EsdT_Model *m = EsdI_Model_Ptr;
    for (int i = 0; i < port_count(m); i++) {
        HuxT_Bbox b;
        esys_port_box(port_at(m, i), &b);
        if (in_bbox(point, &b)) return 1;
    }
    return 0;
}

// The port is not left out of the comparison, so one that is already in the model's list would
// meet its own box. The callers pass a new port, a scratch copy or a clipboard port. With
// skip_selected the ports being moved are passed over, as they are about to leave their places.
static int rect_occupied(EsdT_Port *port, bool skip_selected) {
    EsdT_Model *m = EsdI_Model_Ptr;
    HuxT_Bbox mine;
    esys_port_box(port, &mine);
    for (int i = 0; i < port_count(m); i++) {
        EsdT_Port *other = port_at(m, i);
        if (skip_selected && other->selected == 1) continue;
        HuxT_Bbox b;
        esys_port_box(other, &b);
        if (bbox_intersect(&mine, &b)) return 1;
    }
    return 0;
}

extern "C" int esys_port_rect_occupied(EsdT_Port *port) { return rect_occupied(port, false); }
extern "C" int esys_port_unsel_rect_occupied(EsdT_Port *port) { return rect_occupied(port, true); }

// The first hit in list order wins, which matters where boxes overlap. Null when the point is on
// no port.
extern "C" EsdT_Port *esys_port_find(EsdT_Model *model, HuxT_Point *point) {
    for (int i = 0; i < port_count(model); i++) {
        HuxT_Bbox b;
        esys_port_box(port_at(model, i), &b);
        if (in_bbox(point, &b)) return port_at(model, i);
    }
    return nullptr;
}

extern "C" int esys_model_find(HuxT_Point *point) {
    return EsdI_Model_Ptr ? esys_gfx_chip_find(EsdI_Model_Ptr, point) : 0;
}

/* ========================================================================
** Neighbours, vector extents and room
*/
extern "C" EsdT_Port *esys_nearest_neighbor_get(EsdT_Port *port, int flags) {
    // Flag 1 wins when both 1 and 2 are given. The comparisons are strict, so a port at the same
    // offset is no neighbour. With offsets 2, 5 and 9 on one side, the port at 5 gets 9 for flag 1
    // and 2 for flag 2.
    EsdT_Model *m = EsdI_Model_Ptr;
    EsdT_Port *best = nullptr;
    for (int i = 0; port && i < port_count(m); i++) {
        EsdT_Port *q = port_at(m, i);
        if (q == port || q->side != port->side) continue;
        if ((flags & 1) && q->offset > port->offset && (!best || q->offset < best->offset))
            best = q;
        else if ((flags & 2) && !(flags & 1) && q->offset < port->offset &&
                 (!best || q->offset > best->offset))
            best = q;
    }
    return best;
}

// A neighbour's offset comes first, unless flag 8 skips the search. Without a neighbour, flag 4
// decides between the end of the side and -1, so 8 without 4 gives -1. The upper end is the chip's
// width or height in grid units, the lower end is 0.
extern "C" int esys_nearest_neighbor_offset_get(EsdT_Port *port, int flags) {
    if (!port) return -1;
    if (!(flags & 8)) {
        if (EsdT_Port *q = esys_nearest_neighbor_get(port, flags)) return q->offset;
    }
    if (!(flags & 4)) return -1;
    EsdT_Model *m = EsdI_Model_Ptr;
    ObjT_Object *obj = m ? m->attr_obj : nullptr;
    if (port->side == 1 || port->side == 2) return (flags & 1) ? esd_attr_int(obj, "width") : 0;
    if (port->side == 3 || port->side == 4) return (flags & 1) ? esd_attr_int(obj, "height") : 0;
    return 0;
}

extern "C" int esys_vector_fits(EsdT_Port *port, int dimension, int flags) {
    // A limit of 0 or less counts as no limit. Otherwise the last component must stay below it:
    // offset 3 with dimension 4 takes 3 to 6, which fits below 7 but not below 6.
    int e = esys_nearest_neighbor_offset_get(port, flags);
    return e <= 0 || (long)port->offset + dimension - 1 < e ? 1 : 0;
}

/* The highest offset used on the two sides, 0 when none. */
static long highest_used(EsdT_Model *m, int side_a, int side_b) {
    long high = 0;
    for (int i = 0; i < port_count(m); i++) {
        EsdT_Port *p = port_at(m, i);
        if (p->side != side_a && p->side != side_b) continue;
        long top = p->offset;
        // An expanded vector port counts up to its last component: offset 3 with dimension 4
        // reaches 6.
        if (esys_port_show_expanded(p)) top += esd_attr_int(p->attr_obj, "dimension") - 1;
        if (top > high) high = top;
    }
    return high;
}

// The width must exceed the highest offset on sides 1 and 2: with 6 in use, 7 is accepted and 6 is
// not. Without ports the highest offset is 0, so a width below 1 is still refused.
extern "C" int esys_esd_width_valid(EsdT_Model *model, int width) {
    return width > highest_used(model, 1, 2) ? 1 : 0;
}
extern "C" int esys_esd_height_valid(EsdT_Model *model, int height) {
    return height > highest_used(model, 3, 4) ? 1 : 0;
}

/* The port's rectangle, moved by a drag, goes onto the cell that holds its
** centre: the corner of a cell-sized box around the centre is what the
** graphics library snaps. */
extern "C" void esys_port_snap(EsdT_Model *m, EsdT_Port *p) {
    int g = EsdI_Display_Options.grid_unit;
    // With g = 10 a centre at x = 47 gives the corner 42, the same step esys_port_locate takes for
    // a click.
    HuxT_Point corner = {(short)(p->rect.x - g / 2), (short)(p->rect.y - g / 2)};
    esys_gfx_port_offset_normalize(m, p, corner);
    esys_gfx_port_rect_calc(m, p);
}

/* ========================================================================
** Cursor and chip resize
*/
extern "C" void esys_mouse_proc(void) {
    int c = EsdI_Model_Ptr ? esys_gfx_chip_edge_hit(EsdI_Model_Ptr, &Hux_Point) : -1;
    if (c == -1) Hux_Set_Cursor(1, 0);
    else Hux_Set_Cursor(1, Hux_Tool_Component_To_Cursor(c));
}

// Static because its address is handed to Hux_Resize_Area, and the resize ends in a separate
// callback.
static int resize_word = 0;

// The state allocated here is released by esys_finish_chip_grow.
extern "C" void esys_chip_grow_start(int component) {
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!m || !Hux_Alloc_State()) return;
    HuxT_Bbox box;
    esys_gfx_chip_bbox_get(&box, m);
    int color = m->color;
    if (HuxS_Imp_Mono) color = 1;
    else if (color == Hux_Color_Tool_Bg_Get()) color = color == 0 ? 63 : 0;
    resize_word = 0;
    Hux_Resize_Area(esys_finish_chip_grow, component, &resize_word, &box, Hux_Point, color);
}

// Both new sizes are checked before the model is touched, so a refused resize leaves it as it was.
// An unchanged rectangle returns early and does not mark the model changed.
extern "C" void esys_finish_chip_grow(void) {
    KEL_FN("esys_finish_chip_grow");
    Hux_Set_Cursor(1, 0);
    Hux_Dealloc_State();
    EsdT_Model *m = EsdI_Model_Ptr;
    if (!m) return;
    HuxT_Bbox old, r;
    esys_gfx_chip_bbox_get(&old, m);
    rect_to_bbox(&Hux_Rect, &r);
    if (r.x1 == old.x1 && r.y1 == old.y1 && r.x2 == old.x2 && r.y2 == old.y2) return;
    int g = EsdI_Display_Options.grid_unit;
    // Corner and size are cut down to whole grid units: with g = 10 a left edge at 37 becomes 30,
    // and a width of 104 becomes 10 units.
    int nx = r.x1 - r.x1 % g, ny = r.y1 - r.y1 % g;
    int w = r.x2 - r.x1, h = r.y2 - r.y1;
    int W = (w - w % g) / g, H = (h - h % g) / g;
    if (!esys_esd_width_valid(m, W) || !esys_esd_height_valid(m, H)) {
        Hux_Msg(2, "Not enough room to support all attached ports.", "Operation canceled", nullptr);
        return;
    }
    m->chip_x = (short)nx;
    m->chip_y = (short)ny;
    obj_attr_set_int(m->attr_obj, "width", 0, W);
    obj_attr_set_int(m->attr_obj, "height", 0, H);
    esys_chip_dimension_calc(m);
    HuxT_Bbox nb;
    esys_gfx_chip_bbox_get(&nb, m);
    // A right or bottom edge that the user did not drag must stay in place. Rounding the corner
    // and the size can shift it, so the whole model is moved back by the difference.
    if (old.x2 == r.x2 && nb.x2 != r.x2) esys_gfx_model_offset(m, r.x2 - nb.x2, 0);
    if (old.y2 == r.y2 && nb.y2 != r.y2) esys_gfx_model_offset(m, 0, r.y2 - nb.y2);
    // Comes after the last shift, because the port rectangles are computed from the chip's final
    // place and size.
    for (int i = 0; i < port_count(m); i++) esys_gfx_port_rect_calc(m, port_at(m, i));
    /* The values were stored without the object library's handlers: the
    ** model is marked changed here, so that quitting asks to save it. */
    esys_model_unsave();
    Hux_Reset();
}

/* ========================================================================
** "Display Options"
*/
static void add_field(HuxT_Dbox *d, const char *field, const char *label, const char *text, int y1,
                      int y2, int value) {
    char num[32];
    snprintf(num, sizeof num, "%d", value);
    HuxT_Bbox fb = {120, y1, 170, y2}, lb = {20, y1, 110, y2};
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Field_Create(field, &fb, 0, num));
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create(label, &lb, 0, text));
}

extern "C" void esys_display_options_dbox(void) {
    KEL_FN("esys_display_options_dbox");
    EsdT_Env_State *env = EsdI_Env_State_Ptr;
    if (!env) return;
    // One dialog at a time: the pointer is set below and cleared by options_close, and while it
    // stands a second request just restores the button.
    if (env->options_dbox) {
        Hux_Restore_Button();
        return;
    }
    HuxT_Bbox rect = {0, 0, 210, 184};
    HuxT_Dbox *d = Hux_Dbox_Create("Display Options", &rect, 529, nullptr);
    if (!d) return;
    env->options_dbox = d;
    const EsdT_Display_Options &o = EsdI_Display_Options;
    HuxT_Bbox ok = {110, 150, 190, 174}, cancel = {20, 150, 100, 174}, show = {20, 10, 200, 34};
    HuxT_Control *okc = Hux_Ctl_Button_Create("ok", &ok, 0, "OK", esys_display_options_set);
    Hux_Ctl_Strings_Set(okc, "Accept Changes", nullptr, nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, okc);
    Hux_Dbox_Ctl_Default_Set(d, okc);
    HuxT_Control *cc =
        Hux_Ctl_Button_Create("cancel", &cancel, 0, "Cancel", esys_display_options_cancel);
    Hux_Ctl_Strings_Set(cc, "Cancel Changes", nullptr, nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, cc);
    HuxT_Control *sc =
        Hux_Ctl_Checkbox_Create("show_name", &show, 0, "Display Port Names", o.show_names ? 1 : 0);
    Hux_Ctl_Strings_Set(sc, "Specify whether port names are displayed", "Toggle", nullptr, nullptr);
    Hux_Dbox_Ctl_Add(d, sc);
    add_field(d, "f_spacing", "l_spacing", "Port Spacing:", 44, 66, o.port_spacing);
    add_field(d, "f_length", "l_length", "Port Length:", 76, 98, o.port_length);
    add_field(d, "f_footprint", "l_footprint", "Port Footprint:", 108, 130, o.port_footprint);
    Hux_Restore_Button();
    Hux_Dbox_Show(d);
}

/* The field's text as an integer; ok false for a text that is not one. */
static int field_int(HuxT_Dbox *d, const char *name, bool *ok) {
    const char *t = static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, name)));
    *ok = t && Kel_Str_Is_Integer(t);
    // A text that is no integer gives 0 with ok false; the caller must look at ok, since 0 is a
    // valid spacing.
    return *ok ? Kel_Str_To_Int(t) : 0;
}

static void options_close(EsdT_Env_State *env) {
    // The environment's pointer is cleared before the dialog is destroyed, so it does not outlive
    // the dialog.
    HuxT_Dbox *d = env->options_dbox;
    env->options_dbox = nullptr;
    Hux_Dbox_Destroy(d);
}

// All three numbers are checked before the first one is stored, so a refusal changes nothing and
// leaves the dialog open. The return value is 0 on every path.
extern "C" int esys_display_options_set(HuxT_Control *ctl) {
    KEL_FN("esys_display_options_set");
    EsdT_Env_State *env = EsdI_Env_State_Ptr;
    EsdT_Model *m = EsdI_Model_Ptr;
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    if (!env || !m || !d) return 0;
    bool ok_s, ok_l, ok_f;
    int spacing = field_int(d, "f_spacing", &ok_s);
    int length = field_int(d, "f_length", &ok_l);
    int footprint = field_int(d, "f_footprint", &ok_f);
    /* Values so large that the chip would leave the canvas are refused
    ** like negative ones. */
    if (!ok_s || spacing < 0 || spacing > 1000) {
        Hux_Msg(2, "Port spacing must be zero or greater.", "Operation canceled", nullptr);
        return 0;
    }
    if (!ok_l || length < 1 || length > 1000) {
        Hux_Msg(2, "Port length must be greater than zero.", "Operation canceled", nullptr);
        return 0;
    }
    if (!ok_f || footprint < 1 || footprint > 1000) {
        Hux_Msg(2, "Port footprint must be greater than zero.", "Operation canceled", nullptr);
        return 0;
    }
    int show = Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "show_name")) ? 1 : 0;
    int g0 = EsdI_Display_Options.grid_unit;
    EsdI_Display_Options = EsdT_Display_Options{footprint, spacing, length, show, g0};
    esys_model_unsave();
    // One grid cell holds a port's footprint and its spacing. A footprint of at least 1 keeps g
    // above zero, which the remainders and divisions by the grid unit rely on.
    int g = footprint + spacing;
    EsdI_Display_Options.grid_unit = g;
    esys_grid_publish();
    /* The chip keeps its size in grid units; its corner goes onto the new
    ** grid, and every port onto its cell. */
    esys_gfx_model_offset(m, -(m->chip_x % g), -(m->chip_y % g));
    // Needs the new grid unit and the shifted corner, and must precede the port rectangles, which
    // depend on the chip.
    esys_chip_dimension_calc(m);
    for (int i = 0; i < port_count(m); i++) esys_gfx_port_rect_calc(m, port_at(m, i));
    options_close(env);
    Hux_Reset();
    // The model keeps its own copy of the options, taken after the grid unit has its new value.
    m->display_options = EsdI_Display_Options;
    return 0;
}

extern "C" int esys_display_options_cancel(HuxT_Control *) {
    // There is nothing to restore, because the fields are read only when OK is pressed.
    if (EsdI_Env_State_Ptr && EsdI_Env_State_Ptr->options_dbox) options_close(EsdI_Env_State_Ptr);
    return 0;
}
