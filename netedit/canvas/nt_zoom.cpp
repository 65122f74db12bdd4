/*
** Zoom of the network canvas: each subnet keeps a stack of map views, the
** last one in use.  Zooming in pushes a view that shows a box of the
** subnet (a dragged rectangle, twice the scale around the pointer, or the
** selection), unzoom pops it, and full view shows the whole extent.
** Views are saved with the model, so every zoom marks it changed.
*/
#include <math.h>

#include <utility>

#include "nt_int.h"

/* ========================================================================
** View geometry
*/
extern "C" void nt_view_window_origin(const NtT_Subnet_Data *snd, const NtT_Map_View *view,
                                      double *ox, double *oy) {
    KEL_FN("nt_view_window_origin");
    *ox = view->minx_x + view->sbar_x * 10000 / (snd->x_dir * view->resolution);
    *oy = view->minx_y + view->sbar_y * 10000 / (snd->y_dir * view->resolution);
}

extern "C" void nt_view_anchor(NtT_Map_View *view, int x_dir, int y_dir, double ox, double oy) {
    KEL_FN("nt_view_anchor");
    nt_map_view_anchor_bounded(view, x_dir, y_dir, ox, oy);
}

extern "C" void nt_map_zone_define(NtT_Model *m) {
    KEL_FN("nt_map_zone_define");
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    HuxT_Rect rect = {corner.x, corner.y, static_cast<short>(Hux_Tool_Width()),
                      static_cast<short>(Hux_Tool_Height())};
    HuxT_Bbox box;
    rect_to_bbox(&rect, &box);
    nt_gfx_zone_define(m, &box, &NtI_Org);
}

static double pixels_wide(const NtT_Model *m) { return m->pixel_bbox[2] - m->pixel_bbox[0] + 1; }
static double pixels_high(const NtT_Model *m) { return m->pixel_bbox[3] - m->pixel_bbox[1] + 1; }

static int view_count(NtT_Site *sub) {
    return sub && sub->subnet_data && sub->subnet_data->bkg_desc.views
               ? sub->subnet_data->bkg_desc.views->count
               : 0;
}

/* ========================================================================
** The zoom box core
*/
extern "C" void nt_map_zoom_box_core(NtT_Site *subnet, double upper_left_x, double upper_left_y,
                                     double lower_right_x, double lower_right_y) {
    KEL_FN("nt_map_zoom_box_core");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Map_View *in_use = subnet ? nt_subnet_map_view(subnet->subnet_data) : nullptr;
    if (!m || !in_use) return;
    Hux_Get_Scroll_Bars(&in_use->sbar_x, &in_use->sbar_y);
    /* A box without width or without height has no scale: refused before
    ** any division. */
    if (lower_right_x == upper_left_x || lower_right_y == upper_left_y) {
        Hux_Msg(2, "Zoom operation failed.", "Area to small.", nullptr);
        Hux_Restore_Button();
        return;
    }
    NtT_Map_View *view = nt_map_view_alloc();
    if (!view) {
        Kel_Error_Print(2, KelS_Program_Name,
                        "nt_map_zoom_box_core:", "Insufficient memory; the view stays as it was.",
                        nullptr);
        return;
    }
    nt_map_zone_define(m);
    double rx = pixels_wide(m) / fabs(lower_right_x - upper_left_x);
    double ry = pixels_high(m) / fabs(lower_right_y - upper_left_y);
    double res = rx < ry ? rx : ry; /* on a tie the second */
    nt_map_view_init(view, upper_left_x, upper_left_y, in_use->grid_step, res, in_use->grid_style,
                     in_use->grid_color, in_use->sbar_x, in_use->sbar_y);
    if (Kel_Ll_Append_Tail(subnet->subnet_data->bkg_desc.views, view) != 1) {
        nt_map_view_dealloc(view);
        Kel_Error_Print(2, KelS_Program_Name,
                        "nt_map_zoom_box_core:", "Insufficient memory; the view stays as it was.",
                        nullptr);
        return;
    }
    nt_scroll(upper_left_x, upper_left_y);
    for (int i = 0; i < m->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
        if (l->parent_id == subnet->id) l->link_drawn = 0;
    }
}

/* Runs the core on the current subnet, then redraws and marks the model
** when a view was pushed. */
static void zoom_box_apply(NtT_Site *sub, double ulx, double uly, double lrx, double lry) {
    int before = view_count(sub);
    nt_map_zoom_box_core(sub, ulx, uly, lrx, lry);
    if (view_count(sub) == before) return;
    Hux_Reset();
    nt_model_unsave();
}

/* ========================================================================
** The zoom rectangle
*/
extern "C" void nt_cover_zoom(void) {
    KEL_FN("nt_cover_zoom");
    nt_zoom(); /* no dialog of this toolkit takes the zoom command */
}

extern "C" void nt_cover_unzoom(void) {
    KEL_FN("nt_cover_unzoom");
    nt_unzoom(); /* no dialog of this toolkit takes the unzoom command */
}

extern "C" void nt_zoom(void) {
    KEL_FN("nt_zoom");
    static int scratch;
    if (!Hux_Alloc_State()) return;
    Hux_Msg(1, "Drag out zoom rectangle from upper-left to lower-right.", "", "");
    Hux_Locate_Cursor(nt_map_zoom_corner, "select corner", 0, 0, &scratch, 0, 2);
}

extern "C" void nt_map_zoom_corner(void) {
    KEL_FN("nt_map_zoom_corner");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m) return;
    int w = m->pixel_bbox[2] - m->pixel_bbox[0], h = m->pixel_bbox[3] - m->pixel_bbox[1];
    double aspect = w > 0 ? static_cast<double>(h) / w
                          : static_cast<double>(Hux_Tool_Height()) / Hux_Tool_Width();
    /* The rectangle's state takes the place of the corner's, so that the
    ** area callback's pop leaves the stack as the zoom found it. */
    Hux_Dealloc_State();
    if (!Hux_Alloc_State()) return;
    int color = HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get();
    Hux_Define_Area_Cons(nt_map_zoom_box, "define area", Hux_Point, color, aspect, 0, 10000, 0,
                         10000);
}

extern "C" void nt_map_zoom_box(void) {
    KEL_FN("nt_map_zoom_box");
    Hux_Dealloc_State();
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = nt_current_subnet(m);
    if (!sub || !sub->subnet_data) return;
    Hux_Rect.x = static_cast<short>(Hux_Rect.x - m->pixel_origin[0]);
    Hux_Rect.y = static_cast<short>(Hux_Rect.y - m->pixel_origin[1]);
    /* The opposite pixel; an empty rectangle gives a box without width. */
    int w = Hux_Rect.width > 0 ? Hux_Rect.width - 1 : 0;
    int h = Hux_Rect.height > 0 ? Hux_Rect.height - 1 : 0;
    HuxT_Point a = {Hux_Rect.x, Hux_Rect.y};
    HuxT_Point b = {static_cast<short>(Hux_Rect.x + w), static_cast<short>(Hux_Rect.y + h)};
    double ax, ay, bx, by;
    nt_virtual_to_unit_prec(sub->subnet_data, &a, &ax, &ay);
    nt_virtual_to_unit_prec(sub->subnet_data, &b, &bx, &by);
    zoom_box_apply(sub, ax, ay, bx, by);
    Hux_Restore_Button();
}

/* ========================================================================
** Direct zoom, zoom to selection, full view, unzoom
*/
/* The box of twice the scale around (ux, uy), its upper-left corner kept
** within the extent's corner. */
static void direct_box(NtT_Model *m, NtT_Site *sub, double ux, double uy, double box[4]) {
    NtT_Subnet_Data *d = sub->subnet_data;
    NtT_Map_View *v = nt_subnet_map_view(d);
    nt_map_zone_define(m);
    double w = pixels_wide(m) / v->resolution * d->x_dir / 2;
    double h = pixels_high(m) / v->resolution * d->y_dir / 2;
    double x = ux - w / 2, y = uy - h / 2;
    if ((d->x_dir > 0 && x < d->min_x) || (d->x_dir < 0 && x > d->min_x)) x = d->min_x;
    if ((d->y_dir > 0 && y < d->min_y) || (d->y_dir < 0 && y > d->min_y)) y = d->min_y;
    box[0] = x;
    box[1] = y;
    box[2] = x + w;
    box[3] = y + h;
}

static NtT_Site *current_with_view(NtT_Model *m) {
    NtT_Site *sub = nt_current_subnet(m);
    return sub && nt_subnet_map_view(sub->subnet_data) ? sub : nullptr;
}

extern "C" void nt_zoom_direct(void) {
    KEL_FN("nt_zoom_direct");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = current_with_view(m);
    if (!sub) return;
    HuxT_Point p = {static_cast<short>(Hux_Point.x - m->pixel_origin[0]),
                    static_cast<short>(Hux_Point.y - m->pixel_origin[1])};
    double ux, uy, box[4];
    nt_virtual_to_unit_prec(sub->subnet_data, &p, &ux, &uy);
    direct_box(m, sub, ux, uy, box);
    zoom_box_apply(sub, box[0], box[1], box[2], box[3]);
}

extern "C" void nt_zoom_selected(void) {
    KEL_FN("nt_zoom_selected");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = current_with_view(m);
    if (!sub) return;
    double lx, ly, hx, hy, box[4];
    if (nt_select_bounding_box_determine(m, &lx, &ly, &hx, &hy, nullptr) == 0) return;
    NtT_Subnet_Data *d = sub->subnet_data;
    if (lx == hx && ly == hy) {
        direct_box(m, sub, lx, ly, box);
    } else {
        nt_map_zone_define(m);
        double aspect = pixels_high(m) / pixels_wide(m);
        double dx = hx - lx, dy = hy - ly;
        double mx, my; /* margins */
        if (dx * aspect < dy) {
            my = dy / 10;
            mx = (dy - dx * aspect) / 2 + my;
        } else {
            mx = dx / 10;
            my = (dx * aspect - dy) / 2 + mx;
        }
        box[0] = lx - mx;
        box[2] = hx + mx;
        box[1] = ly - my;
        box[3] = hy + my;
        if (d->x_dir < 0) std::swap(box[0], box[2]);
        if (d->y_dir < 0) std::swap(box[1], box[3]);
    }
    zoom_box_apply(sub, box[0], box[1], box[2], box[3]);
}

extern "C" void nt_map_views_drop_to(NtT_Subnet_Data *d, int keep) {
    KEL_FN("nt_map_views_drop_to");
    if (!d || !d->bkg_desc.views) return;
    while (d->bkg_desc.views->count > keep)
        nt_map_view_dealloc(static_cast<NtT_Map_View *>(
            Kel_Ll_Delete_Position(d->bkg_desc.views, d->bkg_desc.views->count - 1)));
}

extern "C" void nt_zoom_full(void) {
    KEL_FN("nt_zoom_full");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = current_with_view(m);
    if (!sub) return;
    NtT_Subnet_Data *d = sub->subnet_data;
    nt_map_views_drop_to(d, 1);
    NtT_Map_View *v = nt_subnet_map_view(d);
    double w = Kel_Abs_Val(d->max_x - d->min_x), h = Kel_Abs_Val(d->max_y - d->min_y);
    if (w > 0 && h > 0 && v)
        v->resolution = Kel_Min_Double((Hux_Tool_Width() - 2) / w, (Hux_Tool_Height() - 2) / h);
    nt_scroll(d->min_x, d->min_y);
    Hux_Reset();
    nt_model_unsave();
}

extern "C" void nt_unzoom(void) {
    KEL_FN("nt_unzoom");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = current_with_view(m);
    if (!sub) return;
    NtT_Subnet_Data *d = sub->subnet_data;
    if (d->bkg_desc.views->count == 1) {
        /* From the stored scroll positions, not the toolkit's present ones. */
        NtT_Map_View *v = nt_subnet_map_view(d);
        double ox, oy;
        nt_view_window_origin(d, v, &ox, &oy);
        v->resolution *= 0.5;
        nt_scroll(ox, oy);
    } else {
        nt_map_views_drop_to(d, d->bkg_desc.views->count - 1);
        nt_subnet_install(m->current_subnet);
    }
    Hux_Reset();
    Hux_Restore_Button();
    nt_model_unsave();
}
