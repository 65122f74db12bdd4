/*
** Drawing of the probe editor's window: the three parts (probe area,
** network view, node view), their frames and scroll bars, the probes in
** exclusive-or mode, the scrolling of each part and the annotation
** callbacks each view registers just before its model is drawn.  Every
** box is computed afresh from the window's size at each use.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "pb_int.h"
#include "qel.h"

namespace {

// The scroll range is the same for both bars of all three parts. At 10000 it fits the short in
// which a position is stored, and network_draw_core's bars divide by the same number when they
// pass a fraction to the map view, so the two must change together.
constexpr int kScrollMax = 10000;
constexpr int kFrameColor = 21;

// In window mode 1 frames use colour 1, and frame_draw pairs that with 0 for the inside, bypassing
// the tool's own colours.
int frame_color() { return QelS_Window.mode == 1 ? 1 : kFrameColor; }
int bg_color() { return HuxS_Imp_Mono ? 0 : Hux_Color_Tool_Bg_Get(); }
int fg_color() { return HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get(); }

// Takes corners but stores a size, with x2 - x1 as the width and no extra pixel: corners 0 and 100
// give a width of 100. Callers reckon their margins on this.
HuxT_Rect rect_of(int x1, int y1, int x2, int y2) {
    return HuxT_Rect{static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2 - x1),
                     static_cast<short>(y2 - y1)};
}

HuxT_Bbox box_of(const HuxT_Rect &r) {
    HuxT_Bbox b;
    rect_to_bbox(&r, &b);
    return b;
}

/* Keeps the clip rectangle in force for the life of the guard. */
struct Clip_Guard {
    HuxT_Rect saved{};
    explicit Clip_Guard(const HuxT_Rect &clip) {
        Hux_Clip_Rect_Get(&saved);
        Hux_Clip_Rect_Set(&clip);
    }
    ~Clip_Guard() { Hux_Clip_Rect_Set(&saved); }
};

/* The two scroll bars of a part and where their position lives. */
struct Part {
    // These point at the model's own fields, so a bar created through them is kept in the model,
    // and a position written through origin is the one the next drawing reads.
    HuxT_Sbar **vbar, **hbar;
    short *origin; /* x, y */
    HuxT_Sbar_Proc scroll;
};

Part part_of(PbT_Model *m, int which) {
    switch (which) {
    case 0: return {&m->probe_vsbar, &m->probe_hsbar, m->probe_origin, pb_probe_panel_scroll};
    case 1: return {&m->net_vsbar, &m->net_hsbar, m->net_origin, pb_net_panel_scroll};
    default: return {&m->node_vsbar, &m->node_hsbar, m->node_origin, pb_node_panel_scroll};
    }
}

// Bars are made lazily, at the first drawing of their part, and afterwards only moved, which lets
// them follow a resized window. The model is given as the bar's data at creation, and part_scroll
// reads it back from there.
void sbar_place(HuxT_Sbar **bar, const HuxT_Rect &rect, HuxT_Sbar_Proc scroll, PbT_Model *m) {
    HuxT_Bbox screen = box_of(rect);
    if (!*bar) {
        *bar = Hux_Dbox_Sbar_Create(&screen, scroll, m, 2);
        if (unsigned char *flag = Hux_Dbox_Sbar_Flag(*bar)) *flag = 1;
    } else {
        Hux_Dbox_Sbar_Bounds_Set(*bar, &screen);
    }
}

/* Draws a part's two scroll bars (which: 0 probe area, 1 network view, 2
** node view) for its box. */
void sbars_draw(int which, const HuxT_Bbox &b) {
    PbT_Model *m = PbI_Model_Ptr;
    Part p = part_of(m, which);
    // The vertical bar takes the full height and the horizontal one stops 15 pixels short, so the
    // corner belongs to the vertical bar. For the box 0, 0, 799, 250 the vertical bar spans x 784
    // to 799 and the horizontal one x 0 to 784, y 235 to 250.
    HuxT_Rect vrect = rect_of(b.x2 - 15, b.y1, b.x2, b.y2);
    HuxT_Rect hrect = rect_of(b.x1, b.y2 - 15, b.x2 - 15, b.y2);
    // Both bars must be placed before anything below, since placing is what creates them and the
    // later calls dereference the pointers.
    sbar_place(p.vbar, vrect, p.scroll, m);
    sbar_place(p.hbar, hrect, p.scroll, m);
    pb_sbar_overlap_set(*p.vbar, &b);
    pb_sbar_overlap_set(*p.hbar, &b);
    Hux_Dbox_Sbar_Top_Set(*p.vbar, p.origin[1]);
    Hux_Dbox_Sbar_Bottom_Set(*p.vbar, p.origin[1]);
    Hux_Dbox_Sbar_Top_Set(*p.hbar, p.origin[0]);
    Hux_Dbox_Sbar_Bottom_Set(*p.hbar, p.origin[0]);
    Hux_Dbox_Sbar_Maximum_Set(*p.vbar, kScrollMax);
    Hux_Dbox_Sbar_Maximum_Set(*p.hbar, kScrollMax);
    Hux_Pixop_Set(QELC_PIXOP_COPY);
    if (which == 0) { /* the separators just left of and above the bars */
        HuxT_Rect left = {static_cast<short>(vrect.x - 2), vrect.y, 2, vrect.height};
        HuxT_Rect above = {hrect.x, static_cast<short>(hrect.y - 2), hrect.width, 2};
        Hux_Fill_Rect(&left, frame_color());
        Hux_Fill_Rect(&above, frame_color());
    }
    Hux_Dbox_Sbar_Draw(*p.vbar, &PbI_Org);
    Hux_Dbox_Sbar_Draw(*p.hbar, &PbI_Org);
    if (which == 1) { /* the position goes to the map view, for the unzoom */
        // The map view holds the position as a fraction of the range, so an origin of 2500 is
        // stored as 0.25. There may be no current map view, in which case nothing is recorded.
        if (NtT_Map_View *v = nt_current_map_view(&m->own_network)) {
            v->sbar_x = m->net_origin[0] / 10000.0;
            v->sbar_y = m->net_origin[1] / 10000.0;
        }
    }
}

/* The frame of a view in box c: c filled in the frame colour, its inside
** (2 pixels in) in the background.  The inside rectangle. */
HuxT_Rect frame_draw(const HuxT_Bbox &c) {
    HuxT_Rect r = rect_of(c.x1, c.y1, c.x2, c.y2);
    Hux_Pixop_Set(QELC_PIXOP_COPY);
    Hux_Fill_Rect(&r, frame_color());
    r = HuxT_Rect{static_cast<short>(r.x + 2), static_cast<short>(r.y + 2),
                  static_cast<short>(r.width - 4), static_cast<short>(r.height - 4)};
    Hux_Fill_Rect(&r, QelS_Window.mode == 1 ? 0 : bg_color());
    return r;
}

void annot_register(bool network) {
    // The entries are positional and must keep the order of the structure's fields. The callbacks
    // carry no model, so the network side goes through wrappers that supply the editor's own
    // network, while the node side mostly uses the nd_ functions directly, with one function for
    // both width and height.
    AnnotT_Obj_Handlers h = {pb_annot_null_new_obj_proc,
                             pb_annot_null_new_name_obj_proc,
                             pb_annot_null_name_exists_proc,
                             network ? pb_network_annot_trans_to_hux : nd_coord_trans_loc_to_hux,
                             network ? pb_network_annot_trans_to_local : nd_coord_trans_hux_to_loc,
                             network ? pb_network_annot_width_trans : nd_dimen_trans,
                             network ? pb_network_annot_height_trans : nd_dimen_trans,
                             network ? pb_network_annot_subnet_ID_get : nd_id_get,
                             network ? pb_network_annot_dimensions_get
                                     : pb_node_annot_dimensions_get,
                             network ? pb_network_annot_org_get : pb_node_annot_org_get,
                             pb_annot_null_pal_get_proc};
    Annot_Obj_Handlers_Reg(&h);
}

// With hide set, the sensitive areas over the box are hidden first and shown again last; the null
// test comes before the hiding so that the two calls stay paired. The scroll callbacks use the
// variant without hiding.
void probe_set_draw_core(bool hide) {
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    HuxT_Bbox b;
    pb_probe_box_calc(&b);
    if (hide) Hux_Sensarea_Overlap_Hide(&b);
    sbars_draw(0, b);
    {
        Clip_Guard clip(rect_of(b.x1, b.y1, b.x2 - 16, b.y2 - 16));
        Hux_Pixop_Set(QELC_PIXOP_COPY);
        // The background must be cleared before the probes are drawn, because in exclusive-or mode
        // drawing over an earlier image would erase it. The fill stops short of the separators
        // that sbars_draw has just painted.
        HuxT_Rect bg = rect_of(b.x1, b.y1, b.x2 - 18, b.y2 - 18);
        Hux_Fill_Rect(&bg, bg_color());
        for (int i = 0; m->probes && i < m->probes->count; i++)
            pb_probe_draw(static_cast<PbT_Probe *>(m->probes->items[i]));
    }
    if (hide) Hux_Sensarea_Overlap_Show(&b);
}

void network_draw_core(bool hide) {
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    HuxT_Bbox b;
    pb_net_box_calc(&b);
    if (hide) Hux_Sensarea_Overlap_Hide(&b);
    sbars_draw(1, b);
    // The frame starts 2 pixels left of the box. As the box begins at x 0, the left border falls
    // outside the window and the inside starts exactly at the window's edge.
    HuxT_Bbox c = {static_cast<short>(b.x1 - 2), b.y1, static_cast<short>(b.x2 - 17),
                   static_cast<short>(b.y2 - 17)};
    HuxT_Rect r = frame_draw(c);
    {
        Clip_Guard clip(rect_of(c.x1, c.y1, c.x2, c.y2));
        int ox = m->net_origin[0], oy = m->net_origin[1];
        // This origin is where the model's point 0, 0 lands in the window: the inside corner less
        // the scroll position. Scrolled 100 to the right, its x is 0 - 100 = -100. It is set
        // before the model is drawn because the annotation callbacks read it.
        PbI_Network_Origin = {static_cast<short>(c.x1 + 2 - ox), static_cast<short>(c.y1 + 2 - oy)};
        // The visible part in the network's own coordinates, with both ends included: a position
        // of 100 and an inside width of 381 give 100 to 480.
        HuxT_Bbox v = {static_cast<short>(ox), static_cast<short>(oy),
                       static_cast<short>(ox + r.width - 1), static_cast<short>(oy + r.height - 1)};
        annot_register(true);
        nt_model_draw(&m->own_network, &PbI_Network_Origin, &v, 1, 1);
    }
    if (hide) Hux_Sensarea_Overlap_Show(&b);
}

// Needs the node editor's model as well as the probe model; without either it returns before
// touching the window.
void node_draw_core(bool hide) {
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !NdI_Model_Ptr) return;
    HuxT_Bbox b;
    pb_node_box_calc(&b);
    if (hide) Hux_Sensarea_Overlap_Hide(&b);
    sbars_draw(2, b);
    // Unlike the network view, the frame starts at the box itself, so its left border is visible
    // next to the network view.
    HuxT_Bbox c = {b.x1, b.y1, static_cast<short>(b.x2 - 17), static_cast<short>(b.y2 - 17)};
    frame_draw(c);
    {
        Clip_Guard clip(rect_of(c.x1, c.y1, c.x2, c.y2));
        PbI_Node_Origin = {static_cast<short>(c.x1 + 2 - m->node_origin[0]),
                           static_cast<short>(c.y1 + 2 - m->node_origin[1])};
        annot_register(false);
        nd_model_draw(&m->own_node, &PbI_Node_Origin);
    }
    if (hide) Hux_Sensarea_Overlap_Show(&b);
}

/* The work area of a view: from its drawn origin, its box less 21 pixels. */
void work_area(const HuxT_Bbox &b, const HuxT_Point &org, HuxT_Bbox *out) {
    HuxT_Rect r = {org.x, org.y, static_cast<short>(b.x2 - b.x1 - 21),
                   static_cast<short>(b.y2 - b.y1 - 21)};
    rect_to_bbox(&r, out);
}

// Null when there is no probe model. The coordinate and size wrappers pass that on as it is; the
// subnet callback tests it first.
NtT_Model *own_network() { return PbI_Model_Ptr ? &PbI_Model_Ptr->own_network : nullptr; }

} // namespace

/* ========================================================================
** Geometry
*/
extern "C" void pb_probe_box_calc(HuxT_Bbox *box) {
    if (!box) return;
    *box = {0, 0, static_cast<short>(Hux_Tool_Width() - 1), 250};
}

extern "C" void pb_net_box_calc(HuxT_Bbox *box) {
    if (!box) return;
    *box = {0, 251, static_cast<short>(Hux_Tool_Width() / 2),
            static_cast<short>(Hux_Tool_Height())};
}

// Starts one pixel after the network view ends. With a tool 800 wide, the network view runs from 0
// to 400 and this one from 401 to 799.
extern "C" void pb_node_box_calc(HuxT_Bbox *box) {
    if (!box) return;
    int w = Hux_Tool_Width();
    *box = {static_cast<short>(w / 2 + 1), 251, static_cast<short>(w - 1),
            static_cast<short>(Hux_Tool_Height())};
}

extern "C" void pb_sbar_overlap_set(HuxT_Sbar *sbar, const HuxT_Bbox *box) {
    if (!sbar || !box) return;
    // The box goes through the same conversion as the bars' own boxes in sbar_place, so both
    // follow one convention for their right and bottom edges.
    HuxT_Bbox area = box_of(rect_of(box->x1, box->y1, box->x2, box->y2));
    Hux_Dbox_Sbar_Overlap_Area_Set(sbar, &area);
}

/* ========================================================================
** The parts
*/
extern "C" void pb_model_draw(void) {
    KEL_FN("pb_model_draw");
    if (!PbI_Model_Ptr) return;
    pb_network_draw();
    if (NdI_Model_Ptr) pb_node_draw();
    pb_probe_set_draw();
    Hux_Set_Tool_Filename(PbI_Model_Ptr->name);
}

// Returns 1 in every case, even when there is no model and nothing is drawn.
extern "C" int pb_redraw(void) {
    KEL_FN("pb_redraw");
    pb_model_draw();
    return 1;
}

extern "C" void pb_probe_set_draw(void) { probe_set_draw_core(true); }
extern "C" void pb_probe_set_draw_ignore_sensareas(void) { probe_set_draw_core(false); }
extern "C" void pb_network_draw(void) { network_draw_core(true); }
extern "C" void pb_network_draw_ignore_sensareas(void) { network_draw_core(false); }
extern "C" void pb_node_draw(void) { node_draw_core(true); }
extern "C" void pb_node_draw_ignore_sensareas(void) { node_draw_core(false); }

/* ========================================================================
** Probes, in exclusive-or mode: drawn twice, a probe is gone
*/
extern "C" void pb_probe_draw(PbT_Probe *probe) {
    if (!probe) return;
    HuxT_Bbox b;
    pb_probe_box_calc(&b);
    Clip_Guard clip(rect_of(b.x1, b.y1, b.x2 - 16, b.y2 - 16));
    pb_probe_name_draw(probe);
    pb_probe_icon_draw(probe);
}

// The offset from probe coordinates to the window, which is the negated scroll position. It does
// not test the model, so callers must have done so.
static HuxT_Point probe_offset() {
    PbT_Model *m = PbI_Model_Ptr;
    return HuxT_Point{static_cast<short>(-m->probe_origin[0]),
                      static_cast<short>(-m->probe_origin[1])};
}

extern "C" void pb_probe_icon_draw(PbT_Probe *probe) {
    if (!probe || !PbI_Model_Ptr) return;
    HuxT_Point off = probe_offset();
    HuxT_Point at = {probe->x, probe->y};
    if (probe->icon) Huxrel_Draw_Icon(probe->icon, &at, QELC_PIXOP_XOR, &off);
    if (probe->selected == 1) { /* the selection mark around the icon */
        // The probe's position is the centre of the mark. A 32-pixel-wide icon gives 32 / 2 + 2 =
        // 18, so the mark runs from x - 18 to x + 18; without an icon 16 is used.
        int hw = probe->icon ? probe->icon->width / 2 + 2 : 16;
        int hh = probe->icon ? probe->icon->height / 2 + 2 : 16;
        HuxT_Bbox mark = {static_cast<short>(probe->x - hw), static_cast<short>(probe->y - hh),
                          static_cast<short>(probe->x + hw), static_cast<short>(probe->y + hh)};
        Hux_Pixop_Set(QELC_PIXOP_XOR);
        Huxrel_Draw_Box(&mark, fg_color(), &off);
        // The pixel operation is shared drawing state, so it is put back to copy here; the value
        // in force before is not saved.
        Hux_Pixop_Set(QELC_PIXOP_COPY);
    }
}

extern "C" void pb_probe_name_draw(PbT_Probe *probe) {
    if (!probe || !PbI_Model_Ptr) return;
    // The font is measured once and the result kept for later calls. It must be the font the name
    // is drawn in, number 2 in both calls.
    static int computed = 0;
    /* The base spacing is kept with the line spacing; the name needs only the latter. */
    [[maybe_unused]] static int base_spacing = 0;
    static int line_spacing = 0;
    if (!computed) {
        HuxT_Area area;
        int descent = 0;
        Hux_Char_Area(2, &area, &descent);
        base_spacing = area.height - descent;
        line_spacing = area.height;
        computed = 1;
    }
    char name[OBJC_TEXT_SIZE] = "";
    if (probe->object) obj_attr_get(nullptr, probe->object, "name", name);
    HuxT_Point off = probe_offset();
    int icon_h = probe->icon ? probe->icon->height : 0;
    // The name goes one line below the icon's lower half: with y 100, an icon 32 high and a line
    // spacing of 14, it is placed at y 100 + 16 + 14 = 130.
    HuxT_Point at = {probe->x, static_cast<short>(probe->y + icon_h / 2 + line_spacing)};
    Huxrel_Text_Draw_Fontptr(name, &at, 1, 2, nullptr, bg_color(), fg_color(), QELC_PIXOP_XOR,
                             &off);
}

// Clears no background, so each call toggles the selected probes: one call removes those on
// screen, the next brings them back. Probes that are not selected stay untouched.
extern "C" void pb_selected_objects_draw(void) {
    PbT_Model *m = PbI_Model_Ptr;
    if (!m) return;
    HuxT_Bbox b;
    pb_probe_box_calc(&b);
    Hux_Sensarea_Overlap_Hide(&b);
    for (int i = 0; m->probes && i < m->probes->count; i++) {
        auto *p = static_cast<PbT_Probe *>(m->probes->items[i]);
        if (p->selected == 1) pb_probe_draw(p);
    }
    Hux_Sensarea_Overlap_Show(&b);
}

/* ========================================================================
** Scrolling
*/
extern "C" void pb_panel_scroll_aux(HuxT_Sbar *sbar, int extent, short *position,
                                    void (*redraw)(void)) {
    if (!sbar || !position) return;
    int old = *position, pos = old;
    int part = Hux_Dbox_Sbar_Part_Get(sbar);
    switch (part) {
    case 0: pos = Hux_Dbox_Sbar_Top_Get(sbar); break;
    case 1: pos = std::max(0, pos - extent / 6); break;
    case 2: pos = std::max(0, pos - extent / 3); break;
    case 3: pos = std::min(kScrollMax, pos + extent / 6); break;
    case 4: pos = std::min(kScrollMax, pos + extent / 3); break;
    default: break;
    }
    pos = std::clamp(pos, 0, kScrollMax); /* a dragged thumb stays in range too */
    *position = static_cast<short>(pos);
    // After a step the bar is told its new position; after a drag it is the bar that supplied it.
    if (part != 0) {
        Hux_Dbox_Sbar_Top_Set(sbar, pos);
        Hux_Dbox_Sbar_Bottom_Set(sbar, pos);
    }
    // The position has been stored before this, as the redraw reads the origin from the model. A
    // step against either end changes nothing and so causes no redraw.
    if (pos != old && redraw) redraw();
}

static void part_scroll(HuxT_Sbar *sbar, int which, void (*box_calc)(HuxT_Bbox *),
                        void (*redraw)(void)) {
    // The model comes from the bar's data, set when sbar_place created it.
    auto *m = static_cast<PbT_Model *>(Hux_Dbox_Sbar_Data_Get(sbar));
    if (!m) return;
    HuxT_Bbox b;
    box_calc(&b);
    Part p = part_of(m, which);
    // The bar is recognised by comparing it with the model's horizontal one; any other bar counts
    // as vertical. The extent includes both edges, so the probe area's height counts as 251, with
    // steps of 41 and 83.
    if (sbar == *p.hbar) pb_panel_scroll_aux(sbar, b.x2 - b.x1 + 1, &p.origin[0], redraw);
    else pb_panel_scroll_aux(sbar, b.y2 - b.y1 + 1, &p.origin[1], redraw);
}

extern "C" void pb_probe_panel_scroll(HuxT_Sbar *sbar) {
    part_scroll(sbar, 0, pb_probe_box_calc, pb_probe_set_draw_ignore_sensareas);
}
extern "C" void pb_net_panel_scroll(HuxT_Sbar *sbar) {
    part_scroll(sbar, 1, pb_net_box_calc, pb_network_draw_ignore_sensareas);
}
extern "C" void pb_node_panel_scroll(HuxT_Sbar *sbar) {
    part_scroll(sbar, 2, pb_node_box_calc, pb_node_draw_ignore_sensareas);
}

/* ========================================================================
** Annotation callbacks: annotations are shown, never made, in either view
*/
extern "C" void pb_annot_null_new_obj_proc(AnnotT_Obj *) {}
// Refuses every new name with -1, and the next callback reports every name as already present.
extern "C" int pb_annot_null_new_name_obj_proc(AnnotT_Obj *, const char *, int) { return -1; }
extern "C" int pb_annot_null_name_exists_proc(const char *) { return 1; }
extern "C" HuxT_Dbox **pb_annot_null_pal_get_proc(void) { return nullptr; }

extern "C" void pb_network_annot_trans_to_hux(int parent_id, double *coord, HuxT_Point *vpptr) {
    nt_coord_trans_loc_to_hux(own_network(), parent_id, coord, vpptr);
}
extern "C" void pb_network_annot_trans_to_local(int parent_id, HuxT_Point *vpptr, double *coord) {
    nt_coord_trans_hux_to_loc(own_network(), parent_id, vpptr, coord);
}
extern "C" void pb_network_annot_width_trans(int parent_id, double *ratio) {
    nt_width_trans(own_network(), parent_id, ratio);
}
extern "C" void pb_network_annot_height_trans(int parent_id, double *ratio) {
    nt_height_trans(own_network(), parent_id, ratio);
}
// Gives 0 both when there is no model and when the network has no current subnet.
extern "C" int pb_network_annot_subnet_ID_get(void) {
    NtT_Site *sub = own_network() ? nt_current_subnet(own_network()) : nullptr;
    return sub ? sub->id : 0;
}
// Combines the box of the present window size with the origin left by the latest drawing of the
// network view, so the result follows a scroll only once the view has been redrawn.
extern "C" void pb_network_annot_dimensions_get(HuxT_Bbox *box) {
    if (!box) return;
    HuxT_Bbox b;
    pb_net_box_calc(&b);
    work_area(b, PbI_Network_Origin, box);
}
extern "C" void pb_node_annot_dimensions_get(HuxT_Bbox *box) {
    if (!box) return;
    HuxT_Bbox b;
    pb_node_box_calc(&b);
    work_area(b, PbI_Node_Origin, box);
}
extern "C" void pb_network_annot_org_get(HuxT_Point *org) {
    if (org) *org = PbI_Network_Origin;
}
extern "C" void pb_node_annot_org_get(HuxT_Point *org) {
    if (org) *org = PbI_Node_Origin;
}
