/*
** Filter models on the canvas: element icons, the hit tests of elements
** and connections, the projection of connection ends onto icons, and the
** exclusive-or drawing of elements, their labels and connections.
*/
#include "fi_int.h"

// Draws a filter model's elements and connections in exclusive-or mode, so repeating a call with
// the same state takes the picture off again. Position, icon and selection must therefore stay
// unchanged between a draw and the draw that erases it. Whole-model drawing and single-item
// drawing share the same core routines, and an option bit decides whether overlapping sensitive
// areas are hidden around the work. Connections store element ids, which are resolved through the
// model when their ends are projected onto icons.
HuxT_Point FiI_Pt_Origin = {0, 0};

namespace {

constexpr int kXor = 6; /* the toolkit's exclusive-or pixel operation */

HuxT_Point elem_pos(const FiT_Elem *e) { return {e->x, e->y}; }

/* The box of that size centred on the element, halves truncated. */
HuxT_Bbox centred_box(const FiT_Elem *e, int width, int height) {
    // With x = 100 and a width of 25, the half is 12 and the box runs from 88 to 112.
    return {e->x - width / 2, e->y - height / 2, e->x + width / 2, e->y + height / 2};
}

int tool_fg() { return HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get(); }
int tool_bg() { return HuxS_Imp_Mono ? 0 : Hux_Color_Tool_Bg_Get(); }

} // namespace

/* ------------------------------------------------------------------------
** Icons and hit tests
*/
extern "C" void fi_elem_icon_set(FiT_Elem *e) {
    // Kept across calls once found; while it is null, each element lacking its own icon repeats
    // the search, and the element's icon may stay null.
    static HuxT_Icon *fallback = nullptr; /* "filter", once found */
    e->icon = Hux_Find_Icon(fi_elem_text(e, "icon name"), 0);
    if (e->icon) return;
    if (fallback == nullptr) fallback = Hux_Find_Icon("filter", 1);
    e->icon = fallback;
}

extern "C" FiT_Conn *fi_model_conn_in_pos(FiT_Model *m, const HuxT_Point *loc) {
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        int segment = -1;
        // The first hit in list order wins where connections cross; the segment number is
        // discarded.
        if (Hux_Path_Hit(&c->path, loc, &segment)) return c;
    }
    return nullptr;
}

extern "C" int fi_model_to_elem_prj(void *model_ptr, const HuxT_Point *prev, const HuxT_Point *cur,
                                    HuxT_Point *new_pt, int elem_id) {
    FiT_Elem *e = fi_model_elem_from_id(static_cast<FiT_Model *>(model_ptr), elem_id);
    // An unknown id still yields a usable point, the unprojected cur, along with -1.
    if (e == nullptr) {
        *new_pt = *cur;
        return -1;
    }
    HuxT_Point pos = elem_pos(e);
    Hux_Icon_Project(prev, cur, &pos, e->icon, new_pt);
    return 1;
}

/* ------------------------------------------------------------------------
** Drawing
*/
extern "C" void fi_model_draw(FiT_Model *m, const HuxT_Point *origin) {
    for (int i = 0; i < m->elem_ll->count; i++)
        fi_elem_draw_core(static_cast<FiT_Elem *>(m->elem_ll->items[i]), origin, 0);
    for (int i = 0; i < m->conn_ll->count; i++)
        fi_conn_draw_core(static_cast<FiT_Conn *>(m->conn_ll->items[i]), m, origin, 0);
}

extern "C" void fi_elem_draw(FiT_Elem *e, const HuxT_Point *origin) {
    fi_elem_draw_core(e, origin, 1);
}

extern "C" void fi_elem_draw_core(FiT_Elem *e, const HuxT_Point *origin, int options) {
    // Leaves before the icon's size is read, so such an element gets no label either.
    if (e->icon == nullptr) {
        Hux_Icon_Error_Print(fi_elem_text(e, "icon name"), "Filter", fi_elem_name(e));
        return;
    }
    HuxT_Bbox box = centred_box(e, e->icon->width, e->icon->height);
    if (options & 1) Hux_Sensarea_Overlap_Hide(&box);
    fi_elem_label_draw(e, origin);
    fi_elem_icon_draw(e, origin);
    if (options & 1) Hux_Sensarea_Overlap_Show(&box);
}

extern "C" void fi_elem_label_draw(FiT_Elem *e, const HuxT_Point *origin) {
    static int line_spacing = -1; /* asked of the toolkit once */
    if (line_spacing < 0) {
        int base = 0;
        Hux_String_Spacing(1, &base, &line_spacing);
    }
    int half = e->icon ? e->icon->height / 2 : 0;
    // With y = 100, an icon height of 32 and a spacing of 14, the filter name goes at 130 and the
    // element name at 144.
    HuxT_Point at = {e->x, static_cast<short>(e->y + half + line_spacing)};
    Huxrel_Text_Draw(fi_elem_filter_name(e), &at, 1, 2, 2, tool_bg(), tool_fg(), kXor, origin);
    at.y = static_cast<short>(at.y + line_spacing);
    Huxrel_Text_Draw(fi_elem_name(e), &at, 1, 2, 2, tool_bg(), tool_fg(), kXor, origin);
}

extern "C" void fi_elem_icon_draw(FiT_Elem *e, const HuxT_Point *origin) {
    HuxT_Point pos = elem_pos(e);
    Huxrel_Icon_Draw(e->icon, &pos, kXor, origin);
    // The mark follows the current flag, so erase a selected element before clearing it, or the
    // mark stays behind.
    if (e->selected) Huxrel_Icon_Mark_Draw(e->icon, &pos, kXor, tool_fg(), 0, origin);
}

extern "C" void fi_elem_conn_draw(FiT_Elem *e, FiT_Model *m, const HuxT_Point *origin) {
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        // One test covers both ends: a connection from the element to itself is drawn once, where
        // two draws would cancel out.
        if (c->src_elem_id == e->id || c->dest_elem_id == e->id) fi_conn_draw(c, m, origin);
    }
}

extern "C" void fi_conn_draw(FiT_Conn *c, FiT_Model *m, const HuxT_Point *origin) {
    fi_conn_draw_core(c, m, origin, 1);
}

extern "C" void fi_conn_draw_core(FiT_Conn *c, FiT_Model *m, const HuxT_Point *origin,
                                  int options) {
    HuxT_Bbox box;
    Hux_Defpath_Bbox(&c->path, &box);
    if (options & 1) Hux_Sensarea_Overlap_Hide(&box);
    // Must precede the drawing, which uses the path with its ends fitted to the two icons.
    Hux_Defpath_Project(&c->path, fi_model_to_elem_prj, m, 1, 1, c->src_elem_id, c->dest_elem_id,
                        0);
    Hux_Pixop_Set(kXor);
    c->path.selected = c->selected ? 1 : 0;
    Huxrel_Draw_Longpath(&c->path, kXor, origin);
    if (options & 1) Hux_Sensarea_Overlap_Show(&box);
}
