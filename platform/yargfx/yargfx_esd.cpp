/*
** Model graphics stand-in, external system section: the geometry of the
** chip and its ports on the grid, hit tests, and exclusive-or drawing.
*/
#include <string>

#include "yargfx.h"

// Places a chip and its ports on a pixel grid, answers hit tests against them and draws them by
// exclusive-or. Model attributes times the grid unit give the chip size, the chip's place and size
// with a port's offset give that port's stored rectangle, and drawing works from the stored
// values. After a size change, run esys_chip_dimension_calc first and then esys_gfx_port_rect_calc
// for the ports. Geometry and drawing both read EsdI_Display_Options, so changing it between a
// drawing and its erase can leave pixels behind.
EsdT_Display_Options EsdI_Display_Options = {18, 6, 36, 1, 24};

namespace {

// A unit of zero or less counts as 1, because esys_gfx_port_offset_normalize divides by it.
int grid() { return EsdI_Display_Options.grid_unit > 0 ? EsdI_Display_Options.grid_unit : 1; }

int int_attr(ObjT_Object *obj, const char *name) { return esd_attr_int(obj, name); }

std::string str_attr(ObjT_Object *obj, const char *name) {
    char text[OBJC_TEXT_SIZE];
    esd_attr_text(obj, name, text);
    return text;
}

// Callers add in long and clamp last, so 32760 + 20 becomes 32767 instead of wrapping to a
// negative coordinate.
short clamp16(long v) { return (short)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

/* The number of cells along the port's side. */
int side_cells(EsdT_Model *m, int side) {
    return int_attr(m ? m->attr_obj : nullptr, side <= 2 ? "width" : "height");
}

} // namespace

// Bottom and right ports are placed from the height and width stored here, not from the
// attributes, so a stale size misplaces them.
extern "C" void esys_chip_dimension_calc(EsdT_Model *model) {
    if (!model) return;
    int g = grid();
    model->chip_width = clamp16((long)int_attr(model->attr_obj, "width") * g);
    model->chip_height = clamp16((long)int_attr(model->attr_obj, "height") * g);
}

extern "C" void esys_gfx_chip_bbox_get(HuxT_Bbox *box, EsdT_Model *m) {
    if (!box || !m) return;
    *box = HuxT_Bbox{m->chip_x, m->chip_y, clamp16((long)m->chip_x + m->chip_width),
                     clamp16((long)m->chip_y + m->chip_height)};
}

extern "C" void esys_gfx_port_rect_calc(EsdT_Model *m, EsdT_Port *p) {
    if (!m || !p) return;
    const EsdT_Display_Options &d = EsdI_Display_Options;
    long g = grid(), fp = d.port_footprint, len = d.port_length;
    // With chip x 100, g 20, spacing 6 and footprint 14, offset 2 gives x 143 to 156 within the
    // cell 140 to 159. The port is centred when spacing plus footprint equals the grid unit.
    long along_x = m->chip_x + p->offset * g + d.port_spacing / 2;
    long along_y = m->chip_y + p->offset * g + d.port_spacing / 2;
    long x1 = 0, y1 = 0, w = fp, h = len;
    switch (p->side) {
    case EsdC_Side_Top: x1 = along_x, y1 = m->chip_y - len; break;
    // The chip box includes its far edge at chip y + height, so the port starts one pixel beyond
    // it. A top port likewise ends at chip y - 1.
    case EsdC_Side_Bottom: x1 = along_x, y1 = (long)m->chip_y + m->chip_height + 1; break;
    case EsdC_Side_Left: x1 = m->chip_x - len, y1 = along_y, w = len, h = fp; break;
    case EsdC_Side_Right:
        x1 = (long)m->chip_x + m->chip_width + 1, y1 = along_y, w = len, h = fp;
        break;
    default: x1 = m->chip_x, y1 = m->chip_y; break;
    }
    // The rectangle stores its centre. esys_gfx_port_bbox_get subtracts the same truncated half,
    // so odd sizes survive: x1 143 with width 15 stores 150, and 150 - 7 is 143 again.
    p->rect = HuxT_Rect{clamp16(x1 + w / 2), clamp16(y1 + h / 2), (short)w, (short)h};
}

extern "C" void esys_gfx_port_bbox_get(HuxT_Bbox *box, EsdT_Port *p) {
    if (!box || !p) return;
    int x1 = p->rect.x - p->rect.width / 2, y1 = p->rect.y - p->rect.height / 2;
    *box = HuxT_Bbox{x1, y1, x1 + p->rect.width - 1, y1 + p->rect.height - 1};
}

extern "C" int esys_port_show_expanded(EsdT_Port *p) {
    return p && int_attr(p->attr_obj, "dimension") > 0 && int_attr(p->attr_obj, "expand vector")
               ? 1
               : 0;
}

extern "C" void esys_gfx_dim_port_bbox_get(HuxT_Bbox *box, EsdT_Port *p) {
    esys_gfx_port_bbox_get(box, p);
    if (!box || !esys_port_show_expanded(p)) return;
    // The first cell is already in the box, so dimension 4 with g 20 adds 60. The box grows toward
    // higher offsets and keeps its start.
    int more = (int_attr(p->attr_obj, "dimension") - 1) * grid();
    if (p->side <= 2) box->x2 += more;
    else box->y2 += more;
}

extern "C" void esys_gfx_model_bbox_get(HuxT_Bbox *box, EsdT_Model *m) {
    if (!box || !m) return;
    // Starting from the chip's box means a model with a null or empty port list yields the chip
    // alone.
    esys_gfx_chip_bbox_get(box, m);
    for (int i = 0; m->ports && i < m->ports->count; i++) {
        HuxT_Bbox b;
        esys_gfx_dim_port_bbox_get(&b, static_cast<EsdT_Port *>(m->ports->items[i]));
        box->x1 = b.x1 < box->x1 ? b.x1 : box->x1;
        box->y1 = b.y1 < box->y1 ? b.y1 : box->y1;
        box->x2 = b.x2 > box->x2 ? b.x2 : box->x2;
        box->y2 = b.y2 > box->y2 ? b.y2 : box->y2;
    }
}

extern "C" int esys_gfx_chip_adjacent(EsdT_Model *m, HuxT_Point p) {
    if (!m) return 0;
    HuxT_Bbox c;
    esys_gfx_chip_bbox_get(&c, m);
    int len = EsdI_Display_Options.port_length;
    // The far end is left out: three cells of 20 from x 100 accept 100 to 159, since 160 would
    // belong to a fourth cell. A point diagonally off a corner fails both ranges and gives 0.
    bool along_x = p.x >= c.x1 && p.x < c.x2, along_y = p.y >= c.y1 && p.y < c.y2;
    if (along_x && p.y >= c.y1 - len && p.y < c.y1) return EsdC_Side_Top;
    if (along_x && p.y > c.y2 && p.y <= c.y2 + len) return EsdC_Side_Bottom;
    if (along_y && p.x >= c.x1 - len && p.x < c.x1) return EsdC_Side_Left;
    if (along_y && p.x > c.x2 && p.x <= c.x2 + len) return EsdC_Side_Right;
    return 0;
}

extern "C" void esys_gfx_port_offset_normalize(EsdT_Model *m, EsdT_Port *p, HuxT_Point pt) {
    if (!m || !p) return;
    int g = grid();
    long along = p->side <= 2 ? (long)pt.x - m->chip_x : (long)pt.y - m->chip_y;
    // Half a cell leads from the box's corner to its centre. With chip x 100, g 20 and point x
    // 151, 51 + 10 = 61 falls in cell 3.
    long o = along + g / 2;
    o = o < 0 ? -((-o + g - 1) / g) : o / g; /* floor */
    long n = side_cells(m, p->side);
    // The upper limit comes first, so a side of zero cells gives -1 here and then 0 below, not a
    // negative offset.
    if (o > n - 1) o = n - 1;
    if (o < 0) o = 0;
    // The rectangle keeps its old place until esys_gfx_port_rect_calc runs.
    p->offset = (int)o;
}

// The offset is untouched, so a later esys_gfx_port_rect_calc snaps the port back to its cell.
extern "C" void esys_gfx_port_offset(EsdT_Port *p, int dx, int dy) {
    if (!p) return;
    p->rect.x = clamp16((long)p->rect.x + dx);
    p->rect.y = clamp16((long)p->rect.y + dy);
}

// Port rectangles do not follow; move or recalculate them as well.
extern "C" void esys_gfx_model_offset(EsdT_Model *m, int dx, int dy) {
    if (!m) return;
    m->chip_x = clamp16((long)m->chip_x + dx);
    m->chip_y = clamp16((long)m->chip_y + dy);
}

extern "C" HuxT_Point esys_gfx_port_center(EsdT_Port *p) {
    return p ? HuxT_Point{p->rect.x, p->rect.y} : HuxT_Point{0, 0};
}

extern "C" void esys_gfx_port_update_direction(EsdT_Port *p) {
    // direction_draw reads this copy, not the attribute, so a port can still be erased with its
    // old arrows after the attribute changes. Erase, call this, then draw.
    if (p) p->drawn_direction = int_attr(p->attr_obj, "direction");
}

extern "C" int esys_gfx_chip_find(EsdT_Model *m, HuxT_Point *pt) {
    if (!m || !pt) return 0;
    HuxT_Bbox c;
    esys_gfx_chip_bbox_get(&c, m);
    // These margins start where esys_gfx_chip_edge_hit stops: with the left edge at 100, x 102 is
    // still edge and 103 is inside.
    return pt->x > c.x1 + 2 && pt->x < c.x2 - 2 && pt->y > c.y1 + 2 && pt->y < c.y2 - 2;
}

extern "C" int esys_gfx_chip_edge_hit(EsdT_Model *m, HuxT_Point *pt) {
    if (!m || !pt) return -1;
    HuxT_Bbox c;
    esys_gfx_chip_bbox_get(&c, m);
    auto near = [](int v, int edge) { return v >= edge - 2 && v <= edge + 2; };
    bool in_x = pt->x >= c.x1 - 2 && pt->x <= c.x2 + 2,
         in_y = pt->y >= c.y1 - 2 && pt->y <= c.y2 + 2;
    // The tests below look at one coordinate each; without this, a point level with the top edge
    // but far to the side would hit it.
    if (!in_x || !in_y) return -1;
    bool top = near(pt->y, c.y1), bottom = near(pt->y, c.y2);
    bool left = near(pt->x, c.x1), right = near(pt->x, c.x2);
    // Corners go before sides, because a corner point passes the side tests too.
    if (top && left) return 5;
    if (top && right) return 6;
    if (bottom && left) return 7;
    if (bottom && right) return 8;
    if (top) return 1;
    if (bottom) return 2;
    if (left) return 3;
    if (right) return 4;
    return -1;
}

/* ========================================================================
** Drawing
*/
namespace {

void xor_box(const HuxT_Bbox &b, int color, const HuxT_Point *org) {
    // Huxrel_Draw_Box takes no pixel operation, unlike the text and path calls, so it is set
    // before each box.
    Hux_Pixop_Set(QELC_PIXOP_XOR);
    Huxrel_Draw_Box(&b, color, org);
}

void xor_text(const std::string &text, HuxT_Point at, int just, const HuxT_Point *org) {
    Huxrel_Text_Draw_Fontptr(text.c_str(), &at, just, 0, nullptr, Hux_Color_Tool_Bg_Get(),
                             Hux_Color_Tool_Fg_Get(), QELC_PIXOP_XOR, org);
}

/* The line along the port, from the chip outward, with its arrows. */
void direction_draw(EsdT_Port *p, const HuxT_Bbox &b, const HuxT_Point *org) {
    HuxT_Path path{};
    int cx = (b.x1 + b.x2) / 2, cy = (b.y1 + b.y2) / 2;
    HuxT_Point in{}, out{};
    switch (p->side) {
    case EsdC_Side_Top: in = {(short)cx, (short)b.y2}, out = {(short)cx, (short)b.y1}; break;
    case EsdC_Side_Bottom: in = {(short)cx, (short)b.y1}, out = {(short)cx, (short)b.y2}; break;
    case EsdC_Side_Left: in = {(short)b.x2, (short)cy}, out = {(short)b.x1, (short)cy}; break;
    default: in = {(short)b.x1, (short)cy}, out = {(short)b.x2, (short)cy}; break;
    }
    // The outer end goes in first and so becomes the path's head. If the second append fails, the
    // first point still has to be freed.
    if (Hux_Path_Point_Append(&path, out.x, out.y) != 1 ||
        Hux_Path_Point_Append(&path, in.x, in.y) != 1) {
        Hux_Path_Points_Dealloc(&path);
        return;
    }
    int dir = p->drawn_direction;
    path.color = p->color;
    path.width = 1.0;
    path.head_arrow = dir == 1 || dir == 2; /* at the outer end */
    path.tail_arrow = dir == 0 || dir == 2; /* at the chip */
    Huxrel_Draw_Longpath(&path, QELC_PIXOP_XOR, org);
    Hux_Path_Points_Dealloc(&path);
}

HuxT_Bbox port_box(EsdT_Port *p) {
    HuxT_Bbox b;
    esys_gfx_dim_port_bbox_get(&b, p);
    return b;
}

} // namespace

extern "C" void esys_port_name_draw(EsdT_Model *, EsdT_Port *p, const HuxT_Point *org) {
    if (!p || !EsdI_Display_Options.show_names) return;
    std::string text = str_attr(p->attr_obj, "name");
    std::string comment = str_attr(p->attr_obj, "comment");
    // Name "clk" with comment "main" reads "clk (main)".
    if (!comment.empty()) text += " (" + comment + ")";
    HuxT_Bbox b = port_box(p);
    HuxT_Point at{};
    int just = 1;
    switch (p->side) {
    case EsdC_Side_Top: at = {(short)((b.x1 + b.x2) / 2), (short)(b.y1 - 4)}; break;
    case EsdC_Side_Bottom: at = {(short)((b.x1 + b.x2) / 2), (short)(b.y2 + 14)}; break;
    case EsdC_Side_Left: at = {(short)(b.x1 - 4), (short)((b.y1 + b.y2) / 2 + 4)}, just = 2; break;
    default: at = {(short)(b.x2 + 4), (short)((b.y1 + b.y2) / 2 + 4)}, just = 0; break;
    }
    xor_text(text, at, just, org);
}

extern "C" void esys_port_draw_core(EsdT_Model *m, EsdT_Port *p, const HuxT_Point *org, int flags) {
    if (!p) return;
    HuxT_Bbox b = port_box(p);
    xor_box(b, p->color, org);
    direction_draw(p, b, org);
    esys_port_name_draw(m, p, org);
    // This is the same box esys_port_selection_draw makes, so drawing both cancels the mark. Pass
    // flag 4 here when the marks are drawn separately.
    if (p->selected == 1 && !(flags & 4))
        xor_box(HuxT_Bbox{b.x1 - 2, b.y1 - 2, b.x2 + 2, b.y2 + 2}, Hux_Color_Tool_Fg_Get(), org);
}

extern "C" void esys_port_erase_core(EsdT_Model *m, EsdT_Port *p, const HuxT_Point *org,
                                     int flags) {
    // This removes the port only while its rectangle, colour, texts, drawn direction, selection
    // and flags are as they were when drawn, so erase before changing them.
    esys_port_draw_core(m, p, org, flags);
}
extern "C" void esys_port_draw(EsdT_Model *m, EsdT_Port *p, const HuxT_Point *org) {
    esys_port_draw_core(m, p, org, 0);
}
extern "C" void esys_port_erase(EsdT_Model *m, EsdT_Port *p, const HuxT_Point *org) {
    esys_port_draw_core(m, p, org, 0);
}

extern "C" void esys_port_selection_draw(EsdT_Model *m, const HuxT_Point *org) {
    for (int i = 0; m && m->ports && i < m->ports->count; i++) {
        auto *p = static_cast<EsdT_Port *>(m->ports->items[i]);
        if (p->selected != 1) continue;
        HuxT_Bbox b = port_box(p);
        xor_box(HuxT_Bbox{b.x1 - 2, b.y1 - 2, b.x2 + 2, b.y2 + 2}, Hux_Color_Tool_Fg_Get(), org);
    }
}

extern "C" void esys_gfx_esd_name_draw(EsdT_Model *m, const HuxT_Point *org) {
    if (!m) return;
    HuxT_Point at{(short)(m->chip_x + m->chip_width / 2), (short)(m->chip_y + m->chip_height / 2)};
    xor_text(str_attr(m->attr_obj, "name"), at, 1, org);
}

extern "C" void esys_chip_draw_core(EsdT_Model *m, const HuxT_Point *org, int flags) {
    if (!m) return;
    HuxT_Bbox c;
    esys_gfx_chip_bbox_get(&c, m);
    xor_box(c, m->color, org);
    esys_gfx_esd_name_draw(m, org);
    // The mark lies 3 pixels inside the edge, clear of the ports' own boxes, which begin outside
    // it.
    if (m->chip_selected == 1 && !(flags & 4))
        xor_box(HuxT_Bbox{c.x1 + 3, c.y1 + 3, c.x2 - 3, c.y2 - 3}, Hux_Color_Tool_Fg_Get(), org);
}

extern "C" void esys_chip_erase_core(EsdT_Model *m, const HuxT_Point *org, int flags) {
    esys_chip_draw_core(m, org, flags);
}
extern "C" void esys_chip_draw(EsdT_Model *m, const HuxT_Point *org) {
    esys_chip_draw_core(m, org, 0);
}
extern "C" void esys_chip_erase(EsdT_Model *m, const HuxT_Point *org) {
    esys_chip_draw_core(m, org, 0);
}

extern "C" void esys_model_draw(EsdT_Model *m, const HuxT_Point *org) {
    if (!m) return;
    esys_chip_draw(m, org);
    // Exclusive-or makes the order irrelevant to the final pixels. A port added between two calls
    // is drawn once, so it stays visible while the rest vanishes.
    for (int i = 0; m->ports && i < m->ports->count; i++)
        esys_port_draw(m, static_cast<EsdT_Port *>(m->ports->items[i]), org);
}
