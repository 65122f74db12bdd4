/*
** Zoom and unzoom of the network view: a rubber band of the view's
** proportions becomes a new map view of the current subnet (appended to
** its list of map views, the last of which is shown); unzoom removes the
** last one, down to the subnet's first.
*/
#include <math.h>

#include "pb_int.h"

static void restore_view_fractions(PbT_Model *m, NtT_Map_View *v) {
    m->net_origin[0] = static_cast<short>(static_cast<int>(v->sbar_x * 10000.0));
    m->net_origin[1] = static_cast<short>(static_cast<int>(v->sbar_y * 10000.0));
}

EDS_COVER(pb_cover_zoom, hux_dbox_zoom, pb_zoom)
EDS_COVER(pb_cover_unzoom, hux_dbox_unzoom, pb_unzoom)

extern "C" void pb_zoom(void) {
    KEL_FN("pb_zoom");
    Hux_Alloc_State();
    int scratch = 0;
    Hux_Locate_Cursor(pb_map_zoom_corner, "Select Corner", 0, 0, &scratch, 0, 0);
}

extern "C" void pb_map_zoom_corner(void) {
    KEL_FN("pb_map_zoom_corner");
    HuxT_Bbox b;
    pb_net_box_calc(&b);
    double ratio = static_cast<double>(b.y2 - b.y1) / (b.x2 - b.x1);
    Hux_Alloc_State();
    Hux_Define_Area_Cons(pb_map_zoom_box, "define area", Hux_Point,
                         HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get(), ratio, b.x1, b.x2, b.y1,
                         b.y2);
}

/* Ends the zoom's two interaction states and gives the button back. */
static void zoom_end(void) {
    while (Hux_State_Depth() > 0) Hux_Dealloc_State();
    Hux_Restore_Button();
}

extern "C" void pb_map_zoom_box(void) {
    KEL_FN("pb_map_zoom_box");
    Hux_Dealloc_State();
    PbT_Model *m = PbI_Model_Ptr;
    NtT_Site *sub = m ? nt_current_subnet(&m->own_network) : nullptr;
    NtT_Map_View *cur = m ? nt_current_map_view(&m->own_network) : nullptr;
    if (!sub || !sub->subnet_data || !cur) {
        zoom_end();
        return;
    }
    /* A click without a drag defines no area: there is nothing to scale
    ** to, and the views stay as they were. */
    if (Hux_Rect.width < 2 || Hux_Rect.height < 1) {
        zoom_end();
        return;
    }
    /* The view left keeps the network view's scroll position, to which the
    ** unzoom returns (the window's own scroll bars stay at 0: the probe
    ** editor's canvas does not scroll as a whole). */
    cur->sbar_x = m->net_origin[0] / 10000.0;
    cur->sbar_y = m->net_origin[1] / 10000.0;
    HuxT_Bbox a;
    pb_net_box_calc(&a);
    int ox = m->net_origin[0], oy = m->net_origin[1];
    int sx = a.x1 + 6 - ox, sy = a.y1 + 6 - oy;
    Hux_Rect.x = static_cast<short>(Hux_Rect.x - sx);
    Hux_Rect.y = static_cast<short>(Hux_Rect.y - sy);
    HuxT_Point p1 = {Hux_Rect.x, Hux_Rect.y};
    HuxT_Point p2 = {static_cast<short>(Hux_Rect.x + Hux_Rect.width - 1),
                     static_cast<short>(Hux_Rect.y + Hux_Rect.height - 1)};
    double ux1, uy1, ux2, uy2;
    nt_virtual_to_unit(sub->subnet_data, &p1, &ux1, &uy1);
    nt_virtual_to_unit(sub->subnet_data, &p2, &ux2, &uy2);
    HuxT_Bbox bounds = {static_cast<short>(a.x1 - sx), static_cast<short>(a.y1 - sy),
                        static_cast<short>(a.x2 - (sx + 15)), static_cast<short>(a.y2 - (sy + 15))};
    if (!in_bbox(&p1, &bounds) || !in_bbox(&p2, &bounds)) {
        Hux_Msg(2, "Zoom failed because part of the zoom rubberband",
                "was outside the network window.", nullptr);
        while (Hux_State_Depth() > 0) Hux_Dealloc_State();
        return;
    }
    /* A subnet whose x axis runs the other way gives a negative width: the
    ** scale is the same in magnitude. */
    double width = fabs(ux2 - ux1);
    if (width <= 0 || !isfinite(width)) {
        zoom_end();
        return;
    }
    double scale = (a.x2 - a.x1 + 1) / width;
    NtT_Map_View *v = nt_map_view_alloc();
    if (!v) {
        zoom_end();
        return;
    }
    nt_map_view_init(v, ux1, uy1, cur->grid_step, scale, cur->grid_style, cur->grid_color, 0.0,
                     0.0);
    if (Kel_Ll_Append_Tail(sub->subnet_data->bkg_desc.views, v) != 1) {
        nt_map_view_dealloc(v);
        zoom_end();
        return;
    }
    m->net_origin[0] = m->net_origin[1] = 0;
    pb_network_draw();
    zoom_end();
}

extern "C" void pb_unzoom(void) {
    KEL_FN("pb_unzoom");
    PbT_Model *m = PbI_Model_Ptr;
    NtT_Site *sub = m ? nt_current_subnet(&m->own_network) : nullptr;
    KelT_Ll_Desc *views = sub && sub->subnet_data ? sub->subnet_data->bkg_desc.views : nullptr;
    if (!views || views->count <= 1) {
        Hux_Msg(1, "No previous views stored", nullptr, nullptr);
    } else {
        nt_map_view_dealloc(
            static_cast<NtT_Map_View *>(Kel_Ll_Delete_Position(views, views->count - 1)));
        restore_view_fractions(m, static_cast<NtT_Map_View *>(views->items[views->count - 1]));
        pb_network_draw();
    }
    Hux_Restore_Button();
}
