/*
** This is the implementation of the drawing of a panel window: the layout
** of its graphs, their axis marks, grids, ticks and tick labels, the time
** and calendar labels of the horizontal axis (bar charts label each bar),
** the statistics in their draw styles with their points, symbols, bars,
** range marks, threshold lines and confidence marks, and the statistic
** labels above each graph.
**
** Every pixel is computed in double; a value becomes an integer only after
** it has been found within the range that the device takes (16 bits), so
** that a huge or infinite value is clipped or skipped, never converted.
*/
#include "an_int.h"

#include "hux.h"
#include "kel.h"
#include "qel.h"
#include "zor.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

HuxT_Area AnL_Panel_Draw_Label_Char_Area = {0, 0};
int AnL_Panel_Draw_Label_Baseline_Offset = 0;
int AnI_Panel_Draw_Incremental = 0;
int AnL_Panel_Draw_Each_Point = 0;

namespace {

constexpr double kPixMax = 32767; /* the device's coordinates: 16 bits */
constexpr unsigned kSolid = 0xFFFFFFFFu;
constexpr unsigned kDashed = 0xAAAAAAAAu;
constexpr int kMaxTicks = 1000; /* a walk of tick marks never goes further */

bool gap(double v) { return v == VeC_Undefined || v == VeC_Not_Computed || v == VeC_End_Of_Data; }
bool special(double v) { return !Ve_Is_Ordinary(v); }

/* The integer part of v, clamped to the int range (NaN gives 0): for
** counts and spacings, never for pixels. */
int clamp_int(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT_MAX;
    if (v <= -2147483648.0) return INT_MIN;
    return static_cast<int>(v);
}

/* 1 when the pixel lies within the device's range (NaN does not). */
bool pix_ok(double p) { return p >= -kPixMax && p <= kPixMax; }

/* A pixel truncated toward zero and held within the device's range. */
short pix(double p) {
    if (!(p == p)) return 0;
    return static_cast<short>(std::trunc(std::clamp(p, -kPixMax, kPixMax)));
}

int cw() { return AnL_Panel_Draw_Label_Char_Area.width; }
int ch() { return AnL_Panel_Draw_Label_Char_Area.height; }
void metrics_once() {
    if (AnL_Panel_Draw_Label_Char_Area.width == 0) an_panel_draw_global_metrics_set();
}

bool mono() { return HuxS_Imp_Mono != 0; }

AnT_Panel_Draw_State *state_of(HuxT_Dbox *window) {
    return window ? static_cast<AnT_Panel_Draw_State *>(Hux_Dbox_State_Get(window)) : nullptr;
}

HuxT_Point hpt(int x, int y) { return {static_cast<short>(x), static_cast<short>(y)}; }

/* The device offset of the window a drawer draws into, read once per
** statistic drawn rather than once per segment. */
struct Device;
const Device *g_drawing = nullptr;

/* The reducer of the statistic being drawn (below). */
class Reducer;
void reduce_flush();

/* Window points to device points of the panel window. */
struct Device {
    HuxT_Dbox *window;
    int dx = 0, dy = 0;
    explicit Device(HuxT_Dbox *w);
    QelT_Point at(int x, int y) const {
        return {static_cast<short>(std::clamp(x - dx, -32767, 32767)),
                static_cast<short>(std::clamp(y - dy, -32767, 32767))};
    }
};

Device::Device(HuxT_Dbox *w) : window(w) {
    if (g_drawing && g_drawing->window == w) dx = g_drawing->dx, dy = g_drawing->dy;
    else Hux_Dbox_Device_Offset_Get(w, &dx, &dy);
}

/* The range display mode of a graph: the first of its bits set. */
unsigned range_mode(const AnT_Zone *z) {
    for (unsigned b : {0x40u, 0x80u, 0x100u, 0x200u})
        if (z->flags & b) return b;
    return 0;
}

/* Line options of a graph's flags: point option, segment option, pattern. */
struct Line_Options {
    int point = 0, segment = 0;
    unsigned pattern = kSolid;
};
Line_Options line_options(const AnT_Zone *z) {
    Line_Options o;
    if (z->flags & AnC_Flag_Dashed) o = {0x100, 0, kDashed};
    else if (z->flags & AnC_Flag_Medium) o = {2, 2, kSolid};
    else if (z->flags & AnC_Flag_Thick) o = {4, 4, kSolid};
    return o;
}

int zone_count(const AnT_Zone *z) { return an_list_count(z->vectors); }

} // namespace

/* ------------------------------------------------------------------------
** Label metrics and the incremental switch
*/
void an_panel_draw_global_metrics_set(void) {
    HuxT_Area a;
    Hux_Text_Area("0123456789apmhdAPM", 9, &a);
    int w = static_cast<int>(Kel_Round_Double(a.width / 18.0));
    HuxT_Area cell;
    int baseline = 0;
    Hux_Char_Area(9, &cell, &baseline);
    AnL_Panel_Draw_Label_Char_Area.width = static_cast<short>(std::max(4, w));
    AnL_Panel_Draw_Label_Char_Area.height = static_cast<short>(std::max(4, int(cell.height)));
    AnL_Panel_Draw_Label_Baseline_Offset = std::max(4, baseline);
}

void An_Panel_Draw_Incremental(void) { AnI_Panel_Draw_Incremental = 1; }

/* ------------------------------------------------------------------------
** Layout
*/
int an_panel_ord_label_max_chars_get(AnT_Panel *panel) {
    int widest = 4;
    for (int g = 0; g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        AnT_Vector *first = an_zone_vector(z, 0);
        if (first && first->data.vector_type == VeC_Type_Enumerated && first->dict) {
            for (int i = 0; i < Ovd_Model_Size_Get(first->dict); i++) {
                const char *label = Ovd_Entry_Label_Get(Ovd_Model_Entry_Get(first->dict, i));
                widest = std::max(widest, clamp_int(std::strlen(label ? label : "")) + 4);
            }
            continue;
        }
        double step = z->y_tick;
        if (step == 0) step = std::fabs((z->visible_box.y1 - z->visible_box.y0) / 8);
        if (step == 0) step = 1.0;
        int id = 0, fd = 0;
        Kel_Na_Format_Recommend_Based_On_Range(z->visible_box.y0, z->visible_box.y1, step, 1, &id,
                                               &fd);
        int chars = id + (fd >= 1 ? fd + 1 : 0);
        /* The end labels of a range that leaves data out carry "..." before
        ** them: room for it, so that no label runs past the window's edge. */
        if (z->data_box.y0 < z->visible_box.y0 || z->data_box.y1 > z->visible_box.y1) chars += 3;
        widest = std::max(widest, chars);
    }
    return widest;
}

int an_panel_num_labels(AnT_Panel *panel, int width) {
    int lines = 0;
    for (int g = 0; g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        if (zone_count(z) > 0) lines += an_zone_num_labels(z, width);
    }
    return lines;
}

void an_panel_graph_area_calc(AnT_Panel *panel, int *left, int *width, int *height,
                              int with_labels) {
    an_compute_axes_marks(panel);
    AnT_Panel_Draw_State *st = state_of(panel->window);
    const int W = st ? st->width : 0, H = st ? st->height : 0;
    const int n = an_list_count(panel->zones);
    int l, w, h;
    if (with_labels) {
        metrics_once();
        l = (an_panel_ord_label_max_chars_get(panel) + 1) * cw() + 4;
        w = std::max(0, std::max(0, W - 3 * cw()) - l);
        int lines = an_panel_num_labels(panel, w);
        h = std::max(0, H - 4 - 4 * n - lines * (ch() + 1) - an_panel_abscissa_margin_get(panel));
    } else {
        l = 10;
        w = W - 20;
        h = H - 20 - 5 * n;
    }
    if (left) *left = l;
    if (width) *width = w;
    if (height) *height = h;
}

int an_panel_draw_compute_plot_area(AnT_Panel *panel, int *with_labels) {
    metrics_once();
    int labels = with_labels ? *with_labels : 1;
    int left = 0, width = 0, avail = 0;
    an_panel_graph_area_calc(panel, &left, &width, &avail, labels);
    const int n = an_list_count(panel->zones);
    if (panel->layout_request == 1 || !labels) {
        /* The heights by the weights; a sum that is not above 0 (weights
        ** never set) shares equally. */
        double sum = 0;
        for (int g = 0; g < n; g++) sum += an_panel_zone(panel, g)->height_weight;
        for (int g = 0; g < n; g++) {
            AnT_Zone *z = an_panel_zone(panel, g);
            double share = sum > 0 && std::isfinite(sum) ? z->height_weight / sum : 1.0 / n;
            z->height = clamp_int(std::trunc(avail * share));
        }
    } else if (panel->just_opened) {
        an_panel_scale_height(panel, avail);
        panel->just_opened = 0;
    }
    long long remaining = avail;
    for (int g = 0; g < n; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        if (z->height < 12) z->height = 12;
        remaining -= z->height;
    }
    if (remaining < 0) {
        for (int g = n - 1; g >= 0; g--) {
            AnT_Zone *z = an_panel_zone(panel, g);
            if (z->height <= 12) continue;
            long long h = z->height + remaining;
            if (h >= 12) {
                z->height = static_cast<int>(h);
                remaining = 0;
                break;
            }
            remaining = h - 12;
            z->height = 12;
        }
    }
    long long y = 4;
    for (int g = 0; g < n; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        z->width = width;
        z->left = static_cast<short>(std::clamp(left, -32767, 32767));
        y += 4;
        if (labels) y += static_cast<long long>(an_zone_num_labels(z, width)) * (ch() + 1);
        z->top = static_cast<short>(std::clamp<long long>(y, -32767, 32767));
        y += z->height;
    }
    int fits = remaining >= 0;
    if (!fits && labels) {
        labels = 0;
        if (with_labels) *with_labels = 0;
        fits = an_panel_draw_compute_plot_area(panel, &labels);
    }
    panel->layout_request = 0;
    return fits ? 1 : 0;
}

/* ------------------------------------------------------------------------
** Axis marks
*/
void an_clipbox_limits_conform(AnT_Zone *zone) {
    auto declared = [](double b) {
        return Ve_Is_Ordinary(b) && b != VeC_Unset && b != -4.0e100;
    };
    double lo = 1e100, hi = -2e100;
    bool no_lower_clip = false, no_upper_clip = false;
    for (int i = 0; i < zone_count(zone); i++) {
        VeT_Vector dv;
        an_zone_display_vector_get(zone, an_zone_vector(zone, i), &dv);
        if (declared(dv.lower_bound)) {
            lo = std::min({lo, dv.min_val, dv.lower_bound});
            if (lo < dv.lower_bound) no_lower_clip = true;
        } else {
            lo = 1e100;
        }
        if (declared(dv.upper_bound)) {
            hi = std::max({hi, dv.max_val, dv.upper_bound});
            if (hi > dv.upper_bound) no_upper_clip = true;
        } else {
            hi = -2e100;
        }
    }
    AnT_Box &v = zone->visible_box;
    double intervals = zone->y_tick != 0 ? (v.y1 - v.y0) / zone->y_tick : 0;
    if (!(intervals > 0)) intervals = 2;
    if (!no_lower_clip && lo != 1e100 && v.y0 < lo) v.y0 = lo;
    if (!no_upper_clip && hi != -2e100 && v.y1 > hi) v.y1 = hi;
    double step = std::fabs((v.y1 - v.y0) / intervals);
    zone->y_tick = step == 0 || !std::isfinite(step) ? 1.0 : step;
}

void an_set_hilo_entries(AnT_Zone *zone) {
    for (int i = 0; i < zone_count(zone); i++) {
        AnT_Vector *vec = an_zone_vector(zone, i);
        VeT_Vector dv;
        an_zone_display_vector_get(zone, vec, &dv);
        vec->first_index = Ve_Prev_Entry(&dv, zone->visible_box.x0);
        vec->last_index = Ve_Post_Entry(&dv, zone->visible_box.x1);
    }
}

void an_compute_axes_marks(AnT_Panel *panel) {
    metrics_once();
    const int n = an_list_count(panel->zones);
    if (n == 0) return;
    double xmin = 1e100, xmax = -2e100;
    for (int g = 0; g < n; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        xmin = std::min(xmin, z->bounds_box.x0);
        xmax = std::max(xmax, z->bounds_box.x1);
    }
    AnT_Zone *first = an_panel_zone(panel, 0);
    double lo = 0, hi = 1, step = 1;
    if (an_panel_draw_bar_time_labels_check(first)) {
        Kel_Segment_Mark_Core(xmin, xmax, &lo, &hi, &step, 0);
        an_panel_draw_bar_chart_extrema_get(first, &lo, &hi);
    } else {
        int target = std::clamp(first->width / (15 * cw()), 1, 12);
        if (panel->axis_mode == 1 || panel->axis_mode == 2)
            Kel_Segment_Time_Mark(xmin, xmax, &lo, &hi, &step, &panel->elapsed_format);
        else
            Kel_Segment_Mark_Core(xmin, xmax, &lo, &hi, &step, target);
    }
    step = std::fabs(step);
    if (step == 0 || !std::isfinite(step)) step = 1.0;
    double factor = 1;
    Kel_Common_Factor(lo, hi, nullptr, nullptr, &factor);
    for (int g = 0; g < n; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        z->visible_box.x0 = lo;
        z->visible_box.x1 = hi;
        z->x_tick = step;
        z->x_factor = factor;
        int target = std::clamp(z->height / (2 * ch()), 1, 12);
        Kel_Segment_Mark_Core(z->bounds_box.y0, z->bounds_box.y1, &z->visible_box.y0,
                              &z->visible_box.y1, &z->y_tick, target);
        an_clipbox_limits_conform(z);
        an_set_hilo_entries(z);
        Kel_Common_Factor(z->visible_box.y0, z->visible_box.y1, nullptr, nullptr, &z->y_factor);
    }
}

/* ------------------------------------------------------------------------
** Graph background, grid, ticks and tick labels
*/
namespace {

void draw_text(HuxT_Dbox *w, const std::string &text, int x, int y, int align, int fg, int bg,
               int angle = 0) {
    HuxT_Rect r{static_cast<short>(std::clamp(x, -32767, 32767)),
                static_cast<short>(std::clamp(y, -32767, 32767)), 0, 0};
    if (angle) Hux_Dbox_Draw_Rotated_String(w, text.c_str(), &r, 9, align, fg, bg, angle);
    else Hux_Dbox_Draw_String(w, text.c_str(), &r, 9, align, fg, bg);
}

void draw_line(HuxT_Dbox *w, int x1, int y1, int x2, int y2, int color, unsigned pattern) {
    HuxT_Point a = hpt(x1, y1), b = hpt(x2, y2);
    if (pattern == kSolid) Hux_Dbox_Draw_Line(w, &a, &b, color);
    else Hux_Dbox_Draw_Dashed_Line(w, &a, &b, color, pattern);
}

/* One horizontal tick label (Part of the bottom graph's walk): the time
** and date parts of the last line that held "@" are kept in pending. */
struct Tick_Labels {
    std::string time_part, date_part;
    bool date_pending = false;
    /* Reads line: a line with "@" splits into the kept parts. */
    void read(const std::string &line) {
        size_t at = line.find('@');
        if (at == std::string::npos) return;
        time_part = line.substr(0, at);
        date_part = line.substr(at + 1);
        date_pending = true;
    }
};

/* Draws a label at px on the label row; gives the x it starts at.  A
** label read across is held within the window, with the room of the marks
** drawn before it (before pixels) and after it (after pixels). */
int tick_label_draw(HuxT_Dbox *w, AnT_Panel *p, Tick_Labels &tl, const std::string &line, int px,
                    int row, int color, int before = 0, int after = 0) {
    const bool dated = p->axis_mode == 2 && p->time_unit == 0;
    if (dated && tl.date_pending) {
        draw_text(w, tl.date_part, clamp_int(px - 1.75 * ch()), row, 0, color, p->panel_color, -90);
        draw_text(w, tl.time_part, clamp_int(px - 0.25 * ch()), row, 0, color, p->panel_color, -90);
        tl.date_pending = false;
        return px;
    }
    if (dated) {
        draw_text(w, line, px - ch(), row, 0, color, p->panel_color, -90);
        return px;
    }
    const int length = clamp_int(line.size()) * cw();
    int x = px - length / 2;
    if (const AnT_Panel_Draw_State *st = state_of(w)) x = std::min(x, st->width - length - after);
    x = std::max(x, before);
    draw_text(w, line, x, row + ch(), 0, color, p->panel_color);
    return x;
}

} // namespace

void an_panel_zone_back_draw(AnT_Zone *zone, int bottommost, int without_labels) {
    AnT_Panel *p = zone->panel;
    HuxT_Dbox *w = p->window;
    HuxT_Rect plot{zone->left, zone->top, static_cast<short>(std::clamp(zone->width, 0, 32767)),
                   static_cast<short>(std::clamp(zone->height, 0, 32767))};
    Hux_Dbox_Draw_Raised_Rect(w, &plot, 0, zone->bg_color);
    metrics_once();
    const int axis = mono() ? 1 : p->text_color, grid = mono() ? 1 : p->grid_color;
    const int il = zone->left + 2, it = zone->top + 2;
    const int ib = zone->top + zone->height - 5, ir = zone->left + zone->width - 5;
    const AnT_Box &vb = zone->visible_box, &db = zone->data_box;
    const bool bar_labels = an_panel_draw_bar_time_labels_check(zone) != 0;
    const bool labels = bottommost && !without_labels;

    KelT_Textlist *list = nullptr;
    int spacing = 1;
    if (labels) {
        if (bar_labels) {
            an_panel_draw_bar_time_labels_draw(zone);
        } else {
            int widest = 0;
            list = an_panel_draw_time_labels_get(zone, nullptr, nullptr, &widest);
            double s = Kel_Round_Double_Inf((widest + 2.0 * ch()) * zone->x_scale / zone->x_tick);
            spacing = std::max(1, clamp_int(s) < INT_MAX ? clamp_int(s) + 1 : INT_MAX);
        }
    }
    const int row = ib + 10;
    Tick_Labels tl;
    auto line_of = [&](int i) {
        const char *l = list ? Kel_Textlist_Line_Get(list, i) : nullptr;
        return std::string(l ? l : "");
    };

    /* The vertical lines and the horizontal tick labels. */
    int i = 0;
    for (double t = 0; t < vb.x1 - vb.x0 && i < kMaxTicks; t += zone->x_tick, i++) {
        double fx = il + t / zone->x_scale;
        if (!(fx <= ir)) break;
        int px = static_cast<int>(std::trunc(fx));
        if (!zone->no_grid && t > 0 && (zone->flags & AnC_Flag_X_Grid) &&
            vb.x1 - (vb.x0 + t) > zone->x_tick / 4 && !bar_labels)
            draw_line(w, px, ib, px, it, grid,
                      (zone->flags & AnC_Flag_X_Grid_Dashed) ? kDashed : kSolid);
        if (!list) continue;
        std::string line = line_of(i);
        tl.read(line);
        if (i % spacing) {
            draw_line(w, px, row - 3, px, row - 8, axis, kSolid);
            continue;
        }
        draw_line(w, px, row + 2, px, row - 8, axis, kSolid);
        const bool lead = p->axis_mode != 2 && t == 0 && db.x0 < vb.x0;
        int x = tick_label_draw(w, p, tl, line, px, row, axis, lead ? 4 * cw() : 0);
        if (lead) draw_text(w, "... ", x, row + ch(), 2, axis, p->panel_color);
    }
    if (list) {
        if (i % spacing == 0) {
            std::string line = line_of(Kel_Textlist_Count(list) - 1);
            tl.read(line);
            draw_line(w, ir, row + 2, ir, row - 8, axis, kSolid);
            const bool trail = p->axis_mode != 2 && db.x1 > vb.x1;
            int x = tick_label_draw(w, p, tl, line, ir, row, axis, 0, trail ? 3 * cw() : 0);
            if (trail)
                draw_text(w, "...", x + clamp_int(line.size()) * cw(), row + ch(), 0, axis,
                          p->panel_color);
        }
        Kel_Textlist_Destroy(list);
    }

    /* The vertical axis: grid lines and labels.  The top of the visible
    ** range lies a pixel above the inner top (the range spans height - 6
    ** pixels from the bottom mark, the inner box height - 7), so the walks
    ** reach a pixel higher: else the topmost mark never had its label. */
    const int top_mark = it - 1;
    AnT_Vector *first = an_zone_vector(zone, 0);
    const unsigned ydash = (zone->flags & AnC_Flag_Y_Grid_Dashed) ? kDashed : kSolid;
    const bool ygrid = !zone->no_grid && (zone->flags & AnC_Flag_Y_Grid);
    if (first && first->data.vector_type == VeC_Type_Enumerated && first->dict) {
        std::vector<const OvdT_Entry *> entries;
        for (int k = 0; k < Ovd_Model_Size_Get(first->dict); k++)
            if (const OvdT_Entry *e = Ovd_Model_Entry_Get(first->dict, k)) entries.push_back(e);
        std::stable_sort(entries.begin(), entries.end(),
                         [](const OvdT_Entry *a, const OvdT_Entry *b) { return a->ordinate < b->ordinate; });
        for (size_t k = 0; k < entries.size(); k++) {
            double v = entries[k]->ordinate;
            if (k > 0 && v == entries[k - 1]->ordinate) continue;
            if (!(v >= vb.y0 && v <= vb.y1)) continue;
            double fy = ib - (v - vb.y0) / zone->y_scale + 1e-9; /* a quotient's last bit */
            if (!(fy >= top_mark)) break;
            int py = static_cast<int>(std::trunc(fy));
            if (ygrid) draw_line(w, ir, py, il, py, grid, ydash);
            if (!without_labels) {
                const char *label = Ovd_Entry_Label_Get(entries[k]);
                draw_text(w, label ? label : "", 20, py, 0, axis, p->panel_color);
            }
        }
        return;
    }
    int id = 0, fd = 0;
    if (!without_labels)
        Kel_Na_Format_Recommend_Based_On_Range(vb.y0, vb.y1, zone->y_tick, 1, &id, &fd);
    int k = 0;
    for (double t = 0; t < (vb.y1 - vb.y0) + zone->y_tick / 2 && k < kMaxTicks;
         t += zone->y_tick, k++) {
        double fy = ib - t / zone->y_scale + 1e-9; /* a quotient's last bit */
        if (!(fy >= top_mark)) break;
        int py = static_cast<int>(std::trunc(fy));
        if (ygrid && t > 0 && vb.y1 - (vb.y0 + t) > zone->y_tick / 4)
            draw_line(w, ir, py, il, py, grid, ydash);
        if (without_labels) continue;
        std::string text;
        if ((t == 0 && db.y0 < vb.y0) ||
            (t + zone->y_tick / 2 > vb.y1 - vb.y0 && db.y1 > vb.y1))
            text = "...";
        char num[KELC_NA_TEXT_SIZE];
        text += Kel_Na_Double_To_String(vb.y0 + t, id, fd, 2, 2, 1, num);
        draw_text(w, text, zone->left - 4, py, 2, axis, p->panel_color);
    }
}

/* ------------------------------------------------------------------------
** Statistic labels and the notice
*/
void an_zone_label_draw(HuxT_Dbox *window, int background, int text_color, int stat_color,
                        const char *text, const HuxT_Rect *rect, int symbol, int centre) {
    metrics_once();
    HuxT_Rect r = *rect;
    if (symbol >= 0 && (!mono() || ZorE_An_Mono_Sym))
        r.x = static_cast<short>(std::clamp(r.x + cw() + 10, -32767, 32767));
    Hux_Dbox_Draw_String(window, text, &r, 9, centre ? 1 : 0, text_color, background);
    if (symbol < 0) return;
    Device dev(window);
    QelT_Box e{};
    QelS_Device_Procs->window_select(Hux_Dbox_Native_Handle_Get(window));
    QelS_Device_Procs->text_extent(dev.at(r.x, r.y), text ? text : "", &e);
    if (!mono()) {
        int top = e.y1 + (e.y2 - e.y1) / 2 + dev.dy; /* back to window points */
        HuxT_Rect swatch{rect->x, static_cast<short>(std::clamp(top, -32767, 32767)), 10,
                         static_cast<short>(std::max(0, AnL_Panel_Draw_Label_Baseline_Offset - 2))};
        Hux_Dbox_Draw_Filled_Rect(window, &swatch, stat_color, stat_color);
    } else if (ZorE_An_Mono_Sym) {
        HuxT_Point at = hpt(rect->x, rect->y);
        an_panel_draw_sym(window, &at, symbol);
    }
}

void an_zone_labels_draw(AnT_Zone *zone) {
    metrics_once();
    AnT_Panel *p = zone->panel;
    const int n = zone_count(zone);
    if (n == 0) return;
    const int lines = an_zone_num_labels(zone, zone->width);
    HuxT_Rect r{static_cast<short>(std::clamp(zone->left + cw(), -32767, 32767)),
                static_cast<short>(std::clamp(zone->top - lines * (ch() + 1) + 5, -32767, 32767)),
                static_cast<short>(std::clamp(zone->width - 2 * cw(), 0, 32767)), 0};
    const int text = mono() ? 1 : p->text_color;
    char shared[AnC_Text_Size];
    const int once = an_zone_stat_label_shared(zone, shared);
    for (int k = 0; k < n; k++) {
        AnT_Vector *vec = an_zone_vector(zone, k);
        const int color = mono() ? 1 : vec->color;
        KelT_Textlist *own = an_vector_label_lines(zone, vec, once);
        for (int l = 0; l < Kel_Textlist_Count(own); l++) {
            an_zone_label_draw(p->window, p->panel_color, text, color,
                               Kel_Textlist_Line_Get(own, l), &r, n >= 2 ? k : -1, 0);
            r.y = static_cast<short>(std::clamp(r.y + ch() + 1, -32767, 32767));
        }
        Kel_Textlist_Destroy(own);
    }
    if (once == 1) {
        const int color = mono() ? 1 : an_zone_vector(zone, 0)->color;
        an_zone_label_draw(p->window, p->panel_color, color, color, shared, &r, -1, 1);
    }
}

void an_panel_labels_draw(AnT_Panel *panel) {
    metrics_once();
    const int n = an_list_count(panel->zones);
    for (int g = 0; g < n; g++) an_zone_labels_draw(an_panel_zone(panel, g));
    if (n == 0) return;
    AnT_Zone *last = an_panel_zone(panel, n - 1);
    AnT_Vector *vec = an_zone_vector(last, 0);
    if (!vec || panel->axis_mode == 1 || panel->axis_mode == 2) return;
    char text[AnC_Text_Size * 2];
    const char *label = vec->horiz_label ? vec->horiz_label : "";
    if (last->x_factor != 1.0) std::snprintf(text, sizeof text, "%s (x%g)", label, last->x_factor);
    else std::snprintf(text, sizeof text, "%s", label);
    double y = last->top + last->height + 2.0 * ch() + 3 - AnL_Panel_Draw_Label_Baseline_Offset;
    y = std::trunc(y + 1.5 * ch());
    /* The title's line stays within the window, whatever the font's height. */
    if (const AnT_Panel_Draw_State *st = state_of(panel->window))
        y = std::min(y, static_cast<double>(st->height - (ch() + 1) / 2));
    draw_text(panel->window, text, last->left + last->width, clamp_int(y), 2,
              mono() ? 1 : panel->text_color, panel->panel_color);
}

void an_panel_draw_stubbed(HuxT_Dbox *window) {
    AnT_Panel_Draw_State *st = state_of(window);
    if (!st || !st->panel) return;
    AnT_Panel *p = st->panel;
    metrics_once();
    const int bg = mono() ? 0 : p->panel_color;
    HuxT_Rect all{0, 0, static_cast<short>(std::clamp(st->width, 0, 32767)),
                  static_cast<short>(std::clamp(st->height, 0, 32767))};
    Hux_Dbox_Draw_Filled_Rect(window, &all, bg, bg);
    int line = 0;
    for (int g = 0; g < an_list_count(p->zones); g++) {
        AnT_Vector *vec = an_zone_vector(an_panel_zone(p, g), 0);
        if (!vec) continue;
        char text[AnC_Text_Size];
        std::snprintf(text, sizeof text, "%s vs. %s", vec->full_name ? vec->full_name : "",
                      vec->horiz_label ? vec->horiz_label : "");
        draw_text(window, text, 3, 10 + line++ * (ch() + 1), 0, mono() ? 1 : p->text_color, bg);
    }
}

/* ------------------------------------------------------------------------
** The draw procedure of a panel window
*/
int an_panel_draw(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event) {
    AnT_Panel_Draw_State *st = state_of(window);
    if (!st || !st->panel) return 0;
    AnT_Panel *p = st->panel;
    an_panel_draw_global_metrics_set();
    HuxT_Bbox area{};
    if (event) area = event->area;
    else Hux_Dbox_Bounds_Get(window, &area);
    st->width = area.x2 - area.x1;
    st->height = area.y2 - area.y1;
    hux_menu_area_other_drawing_took_place(&area);

    char title[AnC_Text_Size] = "";
    if (p->show_title) {
        an_panel_window_title(p, title);
        Hux_Dbox_Title_Set(window, title);
    } else {
        An_Panel_Title_Determine(p, nullptr);
        Hux_Dbox_Title_Set(window, "");
    }
    int with_labels = !p->hide_labels;
    if (!an_panel_draw_compute_plot_area(p, &with_labels)) {
        an_panel_draw_stubbed(window);
        return 0;
    }
    an_compute_axes_marks(p);
    /* The layout took its vertical labels from the marks of the heights
    ** before it; when the heights it gave mark wider labels, it is made
    ** again for them, so that no label runs past the window's edge. */
    if (with_labels && an_list_count(p->zones) > 0 &&
        an_panel_zone(p, 0)->left != (an_panel_ord_label_max_chars_get(p) + 1) * cw() + 4) {
        if (!an_panel_draw_compute_plot_area(p, &with_labels)) {
            an_panel_draw_stubbed(window);
            return 0;
        }
        an_compute_axes_marks(p);
    }
    HuxT_Rect all{0, 0, static_cast<short>(std::clamp(st->width, 0, 32767)),
                  static_cast<short>(std::clamp(st->height, 0, 32767))};
    Hux_Dbox_Draw_Filled_Rect(window, &all, p->panel_color, p->panel_color);
    const int n = an_list_count(p->zones);
    for (int g = 0; g < n; g++) {
        AnT_Zone *z = an_panel_zone(p, g);
        /* Units per pixel; a plot area too small to hold a pixel counts
        ** as one pixel wide. */
        z->x_scale = (z->visible_box.x1 - z->visible_box.x0) / std::max(1, z->width - 6);
        z->y_scale = (z->visible_box.y1 - z->visible_box.y0) / std::max(1, z->height - 6);
        if (!(z->x_scale > 0) || !std::isfinite(z->x_scale)) z->x_scale = 1;
        if (!(z->y_scale > 0) || !std::isfinite(z->y_scale)) z->y_scale = 1;
        an_panel_zone_back_draw(z, g == n - 1, !with_labels);
        const AnT_Box &d = z->data_box, &v = z->visible_box;
        double dx = 0.001 * (d.x1 - d.x0), dy = 0.001 * (d.y1 - d.y0);
        z->zoomed = d.x0 + dx < v.x0 || d.y0 + dy < v.y0 || d.x1 - dx > v.x1 || d.y1 - dy > v.y1;
        if (an_zone_check_for_template(z) == 1) {
            HuxT_Rect r{z->left, z->top, static_cast<short>(std::clamp(z->width, 0, 32767)),
                        static_cast<short>(std::clamp(z->height, 0, 32767))};
            Hux_Dbox_Draw_String(window, "TEMPLATE", &r, 5, 1, 63, z->bg_color);
        }
        if ((z->auto_draw || z->draw_request == 1) && !z->holds_template)
            an_panel_zone_traces_draw(window, z);
        z->draw_request = 0;
    }
    if (with_labels) an_panel_labels_draw(p);
    return 0;
}

/* ------------------------------------------------------------------------
** The values a graph shows
*/
int an_vector_displays_ci(const AnT_Vector *vector) {
    switch (vector->draw_style) {
    case AnC_Style_Sample_Hold:
    case AnC_Style_Bar:
    case AnC_Style_Square_Wave:
    case AnC_Style_Bar_Chart:
    case AnC_Style_Own:
        return 0;
    default:
        return 1;
    }
}

void an_zone_display_vector_get(AnT_Zone *zone, AnT_Vector *vector, VeT_Vector *out) {
    if (an_vector_displays_ci(vector) && zone->show_ci) {
        if (!vector->ci_computed || vector->ci_level_computed != zone->ci_level)
            an_zoneops_calc_ci(vector, zone->ci_level);
        /* Until intervals exist at the graph's level, the values shown are
        ** the statistic's own. */
        if (vector->ci_computed && vector->ci_level_computed == zone->ci_level) {
            *out = vector->ci_data;
            return;
        }
    }
    *out = vector->data.vector_type == VeC_Type_Enumerated ? vector->enum_display : vector->data;
}

/* ------------------------------------------------------------------------
** Pixel mapping, clipping and the drawing of segments, points and symbols
*/
void an_panel_offsets_precalc(AnT_Zone *zone, HuxT_Rect *plot, double *x_origin,
                              double *y_origin, int *mark_interval) {
    if (plot)
        *plot = {zone->left, zone->top, static_cast<short>(std::clamp(zone->width, 0, 32767)),
                 static_cast<short>(std::clamp(zone->height, 0, 32767))};
    if (x_origin) *x_origin = std::trunc(zone->left + 2 - zone->visible_box.x0 / zone->x_scale);
    if (y_origin)
        *y_origin = std::trunc(zone->top + zone->height - 3 + zone->visible_box.y0 / zone->y_scale);
    if (mark_interval)
        *mark_interval = std::clamp(clamp_int(std::trunc(zone->x_tick / (3 * zone->x_scale))), 0,
                                    32767);
}

void an_panel_draw_cliprect_set(HuxT_Dbox *window, const HuxT_Rect *plot, AnT_Clip *saved) {
    QelT_Device_Procs *dev = QelS_Device_Procs;
    if (saved) dev->clip_get(&saved->origin, &saved->size);
    Device d(window);
    dev->clip_set(d.at(plot->x + 2, plot->y + 2),
                  {static_cast<short>(std::max(0, plot->width - 4)),
                   static_cast<short>(std::max(0, plot->height - 4))});
}

static void an_panel_draw_cliprect_restore(const AnT_Clip &saved) {
    QelS_Device_Procs->clip_set(saved.origin, saved.size);
}

unsigned int an_panel_draw_line_mask_get(const OvdT_Entry *entry) {
    if (!entry) return kSolid;
    switch (entry->line_kind) {
    case 1: return 0x66666666u;
    case 2: return 0xFFA0FFA0u;
    case 4: return 0xE4E4E4E4u;
    default: return kSolid;
    }
}

int an_map_box_segment(double bx0, double by0, double bx1, double by1, double sx0, double sy0,
                       double sx1, double sy1, short *ox0, short *oy0, short *ox1, short *oy1) {
    const double box[4] = {bx0, by0, bx1, by1}, seg[4] = {sx0, sy0, sx1, sy1};
    double p1[2] = {0, 0}, p2[2] = {0, 0};
    int count = 0;
    Kel_Na_Line_Box_Intersect(box, seg, p1, p2, &count);
    auto outside = [&](double x, double y) { return !(x >= bx0 && x <= bx1 && y >= by0 && y <= by1); };
    double a[2] = {sx0, sy0}, b[2] = {sx1, sy1};
    int result = 1;
    if (count == 2) {
        a[0] = p1[0], a[1] = p1[1], b[0] = p2[0], b[1] = p2[1];
    } else if (count == 1) {
        if (outside(sx0, sy0)) a[0] = p1[0], a[1] = p1[1];
        else b[0] = p1[0], b[1] = p1[1];
    } else {
        /* Missed: each coordinate beyond a side goes one pixel past it. */
        for (double *e : {a, b}) {
            if (!(e[0] >= bx0)) e[0] = bx0 - 1;
            else if (e[0] > bx1) e[0] = bx1 + 1;
            if (!(e[1] >= by0)) e[1] = by0 - 1;
            else if (e[1] > by1) e[1] = by1 + 1;
        }
        result = -1;
    }
    if (ox0) *ox0 = pix(a[0]);
    if (oy0) *oy0 = pix(a[1]);
    if (ox1) *ox1 = pix(b[0]);
    if (oy1) *oy1 = pix(b[1]);
    return result;
}

void an_panel_draw_sym(HuxT_Dbox *window, const HuxT_Point *point, int symbol) {
    if (!ZorE_An_Mono_Sym || !point || symbol < 0 || symbol > 13) return;
    reduce_flush();
    QelT_Device_Procs *dev = QelS_Device_Procs;
    Device d(window);
    dev->window_select(Hux_Dbox_Native_Handle_Get(window));
    QelT_Point c = d.at(point->x, point->y);
    const int x = c.x, y = c.y;
    dev->color_set(1);
    dev->attribute_set(1);
    const bool fill = symbol >= 7;
    auto q = [](int px, int py) { return QelT_Point{static_cast<short>(px), static_cast<short>(py)}; };
    auto poly = [&](std::initializer_list<QelT_Point> pts) {
        std::vector<QelT_Point> v(pts);
        if (fill) dev->polygon_fill(v.data(), static_cast<int>(v.size()));
        else dev->polygon_draw(v.data(), static_cast<int>(v.size()));
    };
    switch (symbol % 7) {
    case 0:
        if (fill) dev->circle_fill(c, 3);
        else dev->circle_draw(c, 3);
        break;
    case 1: poly({q(x - 4, y), q(x, y - 4), q(x + 4, y), q(x, y + 4)}); break;
    case 2:
        if (fill) dev->rectangle_fill(q(x - 3, y - 3), q(7, 7));
        else dev->rectangle_draw(q(x - 3, y - 3), q(7, 7));
        break;
    case 3: poly({q(x - 4, y + 4), q(x, y - 4), q(x + 4, y + 4)}); break;
    case 4: poly({q(x - 4, y - 4), q(x, y + 4), q(x + 4, y - 4)}); break;
    case 5: poly({q(x - 4, y + 4), q(x - 4, y - 4), q(x + 4, y)}); break;
    default: poly({q(x - 4, y), q(x + 4, y - 4), q(x + 4, y + 4)}); break;
    }
}

namespace {

/* The device state a drawer has set: a run of segments of one colour and
** pattern sets them once, and the drawer sets the pattern back to solid
** when it ends (so the device sees what each segment setting and
** resetting them would leave). */
struct Pen {
    int color = -1;
    unsigned pattern = kSolid;
    bool set = false;
};

/* The lines of one segment between pixel ends by its options, in the
** colour and pattern the device holds: the line itself, the copies of a
** double or triple line, the bar along it (range marks) and its serifs. */
void device_lines(const Device &d, int ix1, int iy1, int ix2, int iy2, int options) {
    QelT_Device_Procs *dev = QelS_Device_Procs;
    auto line = [&](int ax, int ay, int bx, int by) { dev->line_draw(d.at(ax, ay), d.at(bx, by)); };
    if (!(options & 0xF)) {
        /* The plain line of most segments: its ends are within range. */
        dev->line_draw({static_cast<short>(ix1 - d.dx), static_cast<short>(iy1 - d.dy)},
                       {static_cast<short>(ix2 - d.dx), static_cast<short>(iy2 - d.dy)});
    } else if (!(options & 8)) {
        line(ix1, iy1, ix2, iy2);
        const bool flat = std::abs(iy2 - iy1) <= std::abs(ix2 - ix1);
        const int sx = flat ? 0 : 1, sy = flat ? 1 : 0;
        if (options & 2) {
            line(ix1 + sx, iy1 + sy, ix2 + sx, iy2 + sy);
        } else if (options & 4) {
            line(ix1 + sx, iy1 + sy, ix2 + sx, iy2 + sy);
            line(ix1 - sx, iy1 - sy, ix2 - sx, iy2 - sy);
        }
    } else {
        /* A solid bar along the segment (range marks). */
        const bool wide = options & 2;
        if (!(options & 0x40)) {
            ix1 += wide ? 3 : 2;
            ix2 += wide ? 3 : 2;
        }
        if (options & 0x10) iy2 += iy2 > iy1 ? -3 : iy2 < iy1 ? 3 : 0;
        const int copies = wide ? 5 : 3;
        for (int k = 1; k <= copies; k++) line(ix1 - k, iy1, ix2 - k, iy2);
        if (options & 0x20) {
            const int lx = ix2 - copies, from = lx + (wide ? 5 : 3), to = lx + (wide ? 8 : 5);
            line(from, iy2, to, iy2);
            line(from, iy2 - 1, to, iy2 - 1);
            if (wide) line(from, iy2 + 1, to, iy2 + 1);
        }
    }
    if (options & 1) {
        line(ix1 - 2, iy1, ix1 + 2, iy1);
        line(ix2 - 2, iy2, ix2 + 2, iy2);
    }
}

/* ------------------------------------------------------------------------
** Reduction by pixel column.  Most of what a statistic of many values
** draws falls on pixels already drawn: the segments of a line between
** values that share a pixel column, the points and bars of values that
** share a pixel.  While a statistic is drawn, its segments, points and
** bars pass through here and leave as the few figures that light the same
** pixels:
**  - a chain of connected segments within one column (each from a point
**    to a point of that column) lights one vertical span: it leaves as
**    the chain from where it came in to its two extremes and to where it
**    went on, with a segment of no length at an extreme where the chain
**    held one (a double or triple line copies a segment of no length one
**    pixel down, or down and up, and one with a length one pixel aside);
**  - a chain that stays on one pixel, a point's square and a bar over
**    another of the same place and bottom are drawn once a column.
** Segments merge only while their colour, pattern and line option stay;
** whatever else the drawer draws meanwhile (range marks, threshold lines,
** confidence marks, symbols) flushes what is held first, so each figure
** keeps its place among the others and nothing drawn over it changes.
*/

/* Pixels already drawn within a box: a bitset over the box, made when
** first asked and cleared word by word.  A pixel outside the box never
** counts as drawn. */
class Pixel_Set {
public:
    void box(const HuxT_Rect &r) {
        x0_ = r.x, y0_ = r.y, w_ = std::max(0, int(r.width)), h_ = std::max(0, int(r.height));
        /* A box of more than 8 MB of bits keeps nothing: all is drawn. */
        if (static_cast<long long>(w_) * h_ > (1LL << 26)) w_ = h_ = 0;
    }
    /* True when (x, y) was marked since the set was last cleared; marks it. */
    bool seen(int x, int y) {
        if (x < x0_ || y < y0_ || x >= x0_ + w_ || y >= y0_ + h_) return false;
        if (bits_.empty()) bits_.assign((static_cast<size_t>(w_) * static_cast<size_t>(h_) + 63) / 64, 0);
        const size_t i = static_cast<size_t>(y - y0_) * static_cast<size_t>(w_) + static_cast<size_t>(x - x0_);
        uint64_t &word = bits_[i >> 6];
        const uint64_t m = uint64_t(1) << (i & 63);
        if (word & m) return true;
        if (!word) touched_.push_back(i >> 6);
        word |= m;
        return false;
    }
    void clear() {
        for (size_t t : touched_) bits_[t] = 0;
        touched_.clear();
    }

private:
    std::vector<uint64_t> bits_;
    std::vector<size_t> touched_;
    int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
};

class Reducer {
public:
    Reducer(HuxT_Dbox *w, const Device &d) : window_(w), device_(d) {}
    Reducer(const Reducer &) = delete;
    Reducer &operator=(const Reducer &) = delete;

    /* The plot rectangle drawn into: a point or a one-pixel chain drawn
    ** again on a pixel of it (or of the few pixels around it that points
    ** overlap), with nothing else drawn between, is drawn once. */
    void plot(const HuxT_Rect &plot) {
        const HuxT_Rect around{static_cast<short>(plot.x - 4), static_cast<short>(plot.y - 4),
                               static_cast<short>(plot.width + 8), static_cast<short>(plot.height + 8)};
        lone_.box(around);
        marks_.box(around);
    }

    /* The colour, pattern and options of the segments to come: what is
    ** held of others leaves first. */
    void key(int color, unsigned pattern, int options) {
        if (color != color_ || pattern != pattern_ || options != options_) {
            flush();
            color_ = color, pattern_ = pattern, options_ = options;
        }
        paint(color);
    }
    /* Takes a segment of the current key between pixel ends; false when
    ** the caller draws it itself (a segment across columns, or options
    ** that draw more than lines), once what is held has left. */
    bool segment(int ix1, int iy1, int ix2, int iy2) {
        if (options_ != 0 && options_ != 2 && options_ != 4) {
            flush();
            return false;
        }
        if (ix1 != ix2) {
            flush_chain();
            return false;
        }
        const int z = iy1 == iy2 ? iy1 : INT_MIN;
        column_chain(ix1, iy1, iy2, std::min(iy1, iy2), std::max(iy1, iy2),
                     z == INT_MIN ? INT_MAX : z, z);
        return true;
    }
    /* A chain within column col of the current key, from row from to row
    ** to, over rows low to high, whose segments of no length lie from row
    ** z_low to z_high (INT_MAX, INT_MIN: none): it joins the chain held
    ** when it starts where that one ended. */
    void column_chain(int col, int from, int to, int low, int high, int z_low, int z_high) {
        if (open_ && col == col_ && from == exit_) {
            exit_ = to;
            lo_ = std::min(lo_, low), hi_ = std::max(hi_, high);
            zlo_ = std::min(zlo_, z_low), zhi_ = std::max(zhi_, z_high);
            return;
        }
        flush_chain();
        open_ = true;
        col_ = col, entry_ = from, exit_ = to, lo_ = low, hi_ = high, zlo_ = z_low, zhi_ = z_high;
    }
    /* A point's square at (x, y) of that size and colour: false when the
    ** same square was drawn already (nothing else between). */
    bool point(int x, int y, int size, int color) {
        flush_chain();
        flush_bar();
        paint(color);
        if (size != mark_size_ || color != mark_color_) {
            marks_.clear();
            mark_size_ = size, mark_color_ = color;
        }
        return !marks_.seen(x, y);
    }
    /* A bar's filled box: held while the next ones stand on the same place
    ** and bottom, and drawn as the highest of them. */
    void bar(const HuxT_Rect &r, int color) {
        flush_chain();
        marks_.clear();
        paint(color);
        if (bar_open_ && color == bar_color_ && r.x == bar_.x && r.width == bar_.width &&
            r.y + r.height == bar_.y + bar_.height) {
            if (r.y < bar_.y) bar_ = r;
            return;
        }
        flush_bar();
        bar_open_ = true;
        bar_ = r;
        bar_color_ = color;
    }
    /* Draws what is held and forgets what was drawn. */
    void flush() {
        flush_chain();
        flush_bar();
        lone_.clear();
        marks_.clear();
    }

private:
    /* A figure of another colour may lie over what was drawn once: from
    ** then on nothing counts as drawn. */
    void paint(int color) {
        if (color == paint_) return;
        lone_.clear();
        marks_.clear();
        paint_ = color;
    }
    void line(int y1, int y2) { device_lines(device_, col_, y1, col_, y2, options_); }
    void flush_chain() {
        if (!open_) return;
        open_ = false;
        if (lo_ == hi_) { /* all on one pixel: once */
            if (!lone_.seen(col_, lo_)) line(lo_, lo_);
            return;
        }
        /* From the entry to the nearer extreme, the other, the exit; ends
        ** met twice and rows passed on the way leave the chain. */
        const int near = std::abs(entry_ - lo_) <= std::abs(entry_ - hi_) ? lo_ : hi_;
        const int rows[4] = {entry_, near, near == lo_ ? hi_ : lo_, exit_};
        int kept[4], n = 0;
        for (int r : rows) {
            if (n > 0 && kept[n - 1] == r) continue;
            if (n > 1 && (kept[n - 2] - kept[n - 1]) * (kept[n - 1] - r) > 0) kept[n - 1] = r;
            else kept[n++] = r;
        }
        for (int k = 0; k + 1 < n; k++) line(kept[k], kept[k + 1]);
        if ((options_ & 6) && zhi_ == hi_) line(hi_, hi_);
        if ((options_ & 4) && zlo_ == lo_) line(lo_, lo_);
    }
    void flush_bar() {
        if (!bar_open_) return;
        bar_open_ = false;
        Hux_Dbox_Draw_Filled_Rect(window_, &bar_, bar_color_, bar_color_);
    }

    HuxT_Dbox *window_;
    const Device &device_;
    int color_ = -1, options_ = -1, paint_ = -1;
    unsigned pattern_ = kSolid;
    bool open_ = false;
    int col_ = 0, entry_ = 0, exit_ = 0, lo_ = 0, hi_ = 0, zlo_ = INT_MAX, zhi_ = INT_MIN;
    Pixel_Set lone_, marks_;
    int mark_size_ = -1, mark_color_ = -1;
    bool bar_open_ = false;
    HuxT_Rect bar_{};
    int bar_color_ = 0;
};

/* The reducer of the statistic being drawn, or null. */
Reducer *g_reduce = nullptr;

/* What the drawer of a statistic draws beside its segments, points and
** bars comes after what the reducer holds: every other drawing operation
** starts here. */
void reduce_flush() {
    if (g_reduce) g_reduce->flush();
}

/* A segment between two pixel ends, the drawing of the line segment from
** its second step on.  pen: the drawer's device state, or null to set the
** colour and pattern and reset the pattern as every segment does alone.
** reduce: the drawer's reducer, or null to draw the segment as it is. */
void segment_pixels(HuxT_Dbox *window, const Device &d, AnT_Zone *zone, double px1, double py1,
                    double px2, double py2, const HuxT_Rect *plot, int symbol, int color,
                    unsigned pattern, int *last_mark, int options, Pen *pen,
                    Reducer *reduce = nullptr) {
    /* Within the range in window and in device points: every coordinate
    ** and the offset's largest part together; NaN fails the test (each
    ** coordinate is tested, as a maximum would pass over a NaN). */
    const double reach = kPixMax - std::max(std::abs(d.dx), std::abs(d.dy));
    const bool within = std::fabs(px1) <= reach && std::fabs(px2) <= reach &&
                        std::fabs(py1) <= reach && std::fabs(py2) <= reach;
    int ix1, iy1, ix2, iy2;
    if (!within) {
        short a, b, c, e;
        if (an_map_box_segment(plot->x, plot->y, plot->x + plot->width - 2,
                               plot->y + plot->height - 2, px1, py1, px2, py2, &a, &b, &c,
                               &e) == -1)
            return;
        ix1 = a, iy1 = b, ix2 = c, iy2 = e;
    } else {
        /* A conversion truncates toward zero. */
        ix1 = static_cast<int>(px1), iy1 = static_cast<int>(py1);
        ix2 = static_cast<int>(px2), iy2 = static_cast<int>(py2);
    }
    QelT_Device_Procs *dev = QelS_Device_Procs;
    if (HuxS_Imp_Mono && last_mark && zone_count(zone) > 1) {
        int mark_interval = 0;
        an_panel_offsets_precalc(zone, nullptr, nullptr, nullptr, &mark_interval);
        if (ix1 - *last_mark >= mark_interval) {
            HuxT_Point at = hpt(ix1, iy1);
            an_panel_draw_sym(window, &at, symbol); /* it sets colour 1 */
            *last_mark = ix1;
            if (pen) pen->set = false;
        }
    }
    if (reduce) reduce->key(color, pattern, options);
    if (!pen || !pen->set || pen->color != color) dev->color_set(color);
    if (!pen || !pen->set || pen->pattern != pattern) dev->line_pattern_set(pattern);
    if (pen) *pen = {color, pattern, true};
    if (!reduce || !reduce->segment(ix1, iy1, ix2, iy2)) device_lines(d, ix1, iy1, ix2, iy2, options);
    if (!pen) dev->line_pattern_set(kSolid);
}

} // namespace

void an_panel_draw_line_segment(HuxT_Dbox *window, AnT_Zone *zone, double x1, double y1,
                                double x2, double y2, const HuxT_Rect *plot, double x_origin,
                                double y_origin, int symbol, int color, unsigned int pattern,
                                int *last_mark, int options) {
    reduce_flush();
    if (gap(y1)) return;
    double px1 = x_origin + x1 / zone->x_scale, py1 = y_origin - y1 / zone->y_scale;
    double px2 = x_origin + x2 / zone->x_scale;
    double py2 = gap(y2) ? py1 : y_origin - y2 / zone->y_scale;
    segment_pixels(window, Device(window), zone, px1, py1, px2, py2, plot, symbol, color,
                   pattern, last_mark, options, nullptr);
}

void an_panel_draw_point(HuxT_Dbox *window, AnT_Zone *zone, double x, double y,
                         const HuxT_Rect *plot, double x_origin, double y_origin, int symbol,
                         int color, int *, int options) {
    double px = std::trunc(x_origin + x / zone->x_scale);
    double py = std::trunc(y_origin - y / zone->y_scale);
    const bool marked = mono() && zone_count(zone) > 1;
    if (marked) px += 1, py += 1;
    double ox, oy, size;
    if (options & 0x100) ox = px, oy = py, size = 1;
    else if (options & 2) ox = px - 1, oy = py - 1, size = 3;
    else if (options & 4) ox = px - 2, oy = py - 2, size = 4;
    else ox = px - 1, oy = py - 1, size = 2;
    /* Only a square overlapping the plot area is drawn, so what is drawn
    ** lies within the device's range. */
    if (!(plot->x < ox + size && ox < plot->x + plot->width && plot->y < oy + size &&
          oy < plot->y + plot->height))
        return;
    if (marked && ZorE_An_Mono_Sym) {
        HuxT_Point at = hpt(static_cast<int>(ox), static_cast<int>(oy));
        an_panel_draw_sym(window, &at, symbol);
    } else if (!g_reduce || g_reduce->point(static_cast<int>(ox), static_cast<int>(oy),
                                            static_cast<int>(size), color)) {
        HuxT_Rect r{static_cast<short>(ox), static_cast<short>(oy), static_cast<short>(size),
                    static_cast<short>(size)};
        Hux_Dbox_Draw_Filled_Rect(window, &r, color, color);
    }
}

/* ------------------------------------------------------------------------
** The draw styles
*/
namespace {

/* What every drawer starts with and ends with. */
struct Drawer {
    HuxT_Dbox *window;
    AnT_Zone *zone;
    AnT_Vector *vec;
    HuxT_Rect plot{};
    double xo = 0, yo = 0;
    int mark_interval = 0, last_mark = 0;
    AnT_Clip saved{};
    VeT_Vector dv{};
    Line_Options opt;
    int color;
    Device device;
    const Device *outer;
    Reducer reducer;
    Reducer *reduce = nullptr; /* the reducer in use; null: every figure as it comes */
    Reducer *outer_reduce;
    /* Every drawer selects the window: the range marks and threshold lines
    ** of the discrete and bar styles draw through the device too. */
    Drawer(HuxT_Dbox *w, AnT_Vector *v, AnT_Zone *z)
        : window(w), zone(z), vec(v), device(w), outer(g_drawing), reducer(w, device),
          outer_reduce(g_reduce) {
        reduce_flush();
        g_drawing = &device;
        QelS_Device_Procs->window_select(Hux_Dbox_Native_Handle_Get(w));
        an_panel_offsets_precalc(z, &plot, &xo, &yo, &mark_interval);
        reducer.plot(plot);
        an_panel_draw_cliprect_set(w, &plot, &saved);
        last_mark = -mark_interval;
        an_zone_display_vector_get(z, v, &dv);
        opt = line_options(z);
        color = mono() ? 1 : v->color;
        /* Symbols along the lines of a monochrome graph mark segments one
        ** by one: such a drawing keeps every segment. */
        if (!AnL_Panel_Draw_Each_Point && !(HuxS_Imp_Mono && zone_count(z) > 1)) reduce = &reducer;
        g_reduce = reduce;
    }
    ~Drawer() {
        if (reduce) reduce->flush();
        g_reduce = outer_reduce;
        if (pen.set) QelS_Device_Procs->line_pattern_set(kSolid);
        an_panel_draw_cliprect_restore(saved);
        g_drawing = outer;
    }
    double x(int i) const { return Ve_X(&dv, i); }
    double y(int i) const { return dv.ordinates[i]; }
    /* The pattern of segment i: by the dictionary for an enumerated one. */
    unsigned pattern(int i, unsigned plain) const {
        if (dv.vector_type != VeC_Type_Enumerated) [[likely]] return plain;
        double key = i < vec->data.length && vec->data.ordinates ? vec->data.ordinates[i] : 0;
        if (!(std::fabs(key) < 2147483647.0)) return an_panel_draw_line_mask_get(nullptr);
        return an_panel_draw_line_mask_get(
            Ovd_Model_Entry_Find(vec->dict, static_cast<int>(std::trunc(key))));
    }
    /* The pixel of a value, as the line segment maps it: the end of one
    ** segment is mapped once for the start of the next. */
    Pen pen;
    double memo_x = 0, memo_y = 0, memo_px = 0, memo_py = 0;
    bool memo = false;
    void pixel(double x, double y, double *px, double *py) {
        if (memo && x == memo_x && y == memo_y) {
            *px = memo_px, *py = memo_py;
            return;
        }
        *px = xo + x / zone->x_scale;
        *py = yo - y / zone->y_scale;
        memo_x = x, memo_y = y, memo_px = *px, memo_py = *py, memo = true;
    }
    /* The line segment from (x1, y1) to (x2, y2) (a gap y2 draws it flat). */
    void segment(double x1, double y1, double x2, double y2, unsigned pattern, int options, int sym) {
        if (gap(y1)) return;
        double px1, py1, px2, py2;
        pixel(x1, y1, &px1, &py1);
        if (gap(y2)) {
            px2 = xo + x2 / zone->x_scale;
            py2 = py1;
        } else {
            pixel(x2, y2, &px2, &py2);
        }
        segment_pixels(window, device, zone, px1, py1, px2, py2, &plot, sym, color, pattern,
                       &last_mark, options, &pen, reduce);
    }
    /* The device set to the statistic's colour and the pattern and line
    ** option of its line, as a segment sets it. */
    void pen_line() {
        if (reduce) reduce->key(color, opt.pattern, opt.segment);
        QelT_Device_Procs *dev = QelS_Device_Procs;
        if (!pen.set || pen.color != color) dev->color_set(color);
        if (!pen.set || pen.pattern != opt.pattern) dev->line_pattern_set(opt.pattern);
        pen = {color, opt.pattern, true};
    }
    /* The first entry after i whose pixel column differs from c (the
    ** column of entry i), or the entry count: by doubling steps and
    ** halving them while the abscissae rise or fall steadily, else one
    ** entry after the other. */
    int column_end(int i, double c, bool steady) const {
        const int n = dv.length;
        auto same = [&](int k) { return std::trunc(xo + x(k) / zone->x_scale) == c; };
        if (!steady) {
            int b = i + 1;
            while (b < n && same(b)) b++;
            return b;
        }
        int lo = i, hi = i + 1; /* lo lies in the column; the first differing entry is above it */
        for (int step = 1; hi < n && same(hi); step *= 2) {
            lo = hi;
            hi = step < n - lo ? lo + step : n;
        }
        while (hi - lo > 1) {
            const int m = lo + (hi - lo) / 2;
            if (same(m)) lo = m;
            else hi = m;
        }
        return hi;
    }
    /* The linear style's segments from entry a on while the values are
    ** ordinary (those of a and a + 1 are), reduced in value space: the
    ** segments within a pixel column light its span between the pixels of
    ** its largest and smallest values, so a column needs its first and
    ** last values and those two, found in one pass without mapping the
    ** others to pixels.  A column beyond the device's range vertically,
    ** and every segment from one column to the next, go the way of a
    ** single segment.  Gives the run's last entry, whose pixel is kept for
    ** the step after it. */
    int linear_columns(int a, int sym) {
        const int n = dv.length;
        const double *y = dv.ordinates;
        const double reach = kPixMax - std::max(std::abs(device.dx), std::abs(device.dy));
        const double ys = zone->y_scale;
        auto plain = [](double v) { return std::fabs(v) < 1e100; }; /* no special value */
        auto py_of = [&](double v) { return yo - v / ys; };
        /* Abscissae computed from a step rise or fall steadily; stored ones
        ** are checked column by column. */
        bool steady = !dv.abscissae;
        pen_line();
        int i = a;
        bool column_done = false; /* i is the last entry of its column */
        for (;;) {
            if (i + 1 >= n || !plain(y[i + 1])) break;
            const double c = std::trunc(xo + x(i) / zone->x_scale);
            if (!column_done && std::fabs(c) <= reach - 1) {
                int b = column_end(i, c, steady);
                if (dv.abscissae && steady) {
                    for (int k = i; k + 1 < b; k++)
                        if (!(dv.abscissae[k] <= dv.abscissae[k + 1])) steady = false;
                    if (!steady) b = column_end(i, c, false);
                }
                /* The ordinary values from i on in the column, with their
                ** extremes: blocks checked whole, the one holding a
                ** special value again entry by entry. */
                double lo = y[i], hi = y[i];
                int end = i + 1;
                while (end < b) {
                    const int block = std::min(b, end + 256);
                    /* Four lanes, so that no lane waits on the one before. */
                    double l[4] = {lo, lo, lo, lo}, h[4] = {hi, hi, hi, hi};
                    bool bad = false;
                    int k = end;
                    for (; k + 4 <= block; k += 4)
                        for (int j = 0; j < 4; j++) {
                            const double v = y[k + j];
                            bad |= !plain(v);
                            l[j] = std::min(l[j], v);
                            h[j] = std::max(h[j], v);
                        }
                    for (; k < block; k++) {
                        bad |= !plain(y[k]);
                        l[0] = std::min(l[0], y[k]);
                        h[0] = std::max(h[0], y[k]);
                    }
                    if (!bad) {
                        lo = std::min(std::min(l[0], l[1]), std::min(l[2], l[3]));
                        hi = std::max(std::max(h[0], h[1]), std::max(h[2], h[3]));
                        end = block;
                        continue;
                    }
                    while (plain(y[end])) {
                        lo = std::min(lo, y[end]);
                        hi = std::max(hi, y[end]);
                        end++;
                    }
                    break;
                }
                const int last = end - 1;
                const double top = py_of(hi), bottom = py_of(lo);
                if (last > i && std::fabs(top) <= reach && std::fabs(bottom) <= reach) {
                    const int top_row = static_cast<int>(top), bottom_row = static_cast<int>(bottom);
                    int z_low = INT_MAX, z_high = INT_MIN;
                    if (opt.segment) {
                        /* Segments of no length at the extremes: pairs of
                        ** values on the bottom or the top row. */
                        const double near_lo = lo + 3 * ys, near_hi = hi - 3 * ys;
                        bool at_bottom = false, at_top = false;
                        for (int k = i; k <= last; k++) {
                            const double v = y[k];
                            const bool b_row = v <= near_lo && static_cast<int>(py_of(v)) == bottom_row;
                            const bool t_row = v >= near_hi && static_cast<int>(py_of(v)) == top_row;
                            if (b_row && at_bottom) z_high = bottom_row;
                            if (t_row && at_top) z_low = top_row;
                            at_bottom = b_row, at_top = t_row;
                        }
                    }
                    reduce->column_chain(static_cast<int>(c), static_cast<int>(py_of(y[i])),
                                         static_cast<int>(py_of(y[last])), top_row, bottom_row,
                                         z_low, z_high);
                    i = last;
                } else {
                    /* Beyond the range: the column's segments one by one. */
                    for (; i < last; i++)
                        segment(x(i), y[i], x(i + 1), y[i + 1], opt.pattern, opt.segment, sym);
                }
                column_done = true;
                continue; /* a special value or the end may follow */
            }
            /* From entry i to the next, in another column (or beyond the
            ** range): a single segment. */
            segment(x(i), y[i], x(i + 1), y[i + 1], opt.pattern, opt.segment, sym);
            i++;
            column_done = false;
        }
        memo_x = x(i), memo_y = y[i], memo = true;
        pixel_of(i, &memo_px, &memo_py);
        return i;
    }
    /* The discrete style's points from entry s on, reduced in value space:
    ** the points of a pixel column are the rows their values fall on, each
    ** drawn once; the rows are found by multiplying, and by the pixel
    ** mapping's own division for a value near a row's edge.  True when a
    ** value was drawn (not special). */
    bool discrete_columns(int s, int sym) {
        const int n = dv.length;
        const double *yv = dv.ordinates;
        const double reach = kPixMax - std::max(std::abs(device.dx), std::abs(device.dy));
        const double ys = zone->y_scale, inv = 1 / ys;
        auto plain = [](double v) { return std::fabs(v) < 1e100; };
        /* Rows whose squares may meet the plot area; the others are never drawn. */
        const int top = plot.y - 8, bottom = plot.y + plot.height + 8;
        std::vector<int> first(static_cast<size_t>(bottom - top + 1), -1); /* an entry of each row */
        std::vector<int> rows;
        bool steady = !dv.abscissae, drawn = false;
        auto point = [&](int k) {
            an_panel_draw_point(window, zone, x(k), yv[k], &plot, xo, yo, sym, color, &last_mark,
                                opt.point);
        };
        for (int i = s; i < n;) {
            const double c = std::trunc(xo + x(i) / zone->x_scale);
            if (!(std::fabs(c) <= reach - 1)) { /* beyond the range: as it comes */
                if (!special(yv[i])) point(i), drawn = true;
                i++;
                continue;
            }
            int b = column_end(i, c, steady);
            if (dv.abscissae && steady) {
                for (int k = i; k + 1 < b; k++)
                    if (!(dv.abscissae[k] <= dv.abscissae[k + 1])) steady = false;
                if (!steady) b = column_end(i, c, false);
            }
            for (int k = i; k < b; k++) {
                const double v = yv[k];
                if (!plain(v)) { /* a special value is left out, a huge one goes the general way */
                    if (!special(v)) point(k), drawn = true;
                    continue;
                }
                drawn = true;
                double q = yo - v * inv;
                if (std::fabs(q - std::nearbyint(q)) < 1e-7 * (1 + std::fabs(q))) q = yo - v / ys;
                if (!(q >= top && q < bottom + 1)) continue;
                const int row = static_cast<int>(q) - top;
                if (first[static_cast<size_t>(row)] < 0) {
                    first[static_cast<size_t>(row)] = k;
                    rows.push_back(row);
                }
            }
            for (int row : rows) {
                point(first[static_cast<size_t>(row)]);
                first[static_cast<size_t>(row)] = -1;
            }
            rows.clear();
            i = b;
        }
        return drawn;
    }
    void pixel_of(int i, double *px, double *py) const {
        *px = xo + x(i) / zone->x_scale;
        *py = yo - dv.ordinates[i] / zone->y_scale;
    }
    /* Range marks: only a summary vector has them (the mark itself tells
    ** again); they set the device as they need. */
    void range_mark(int i, int sym) {
        if (dv.vector_type != VeC_Type_Summary) return;
        an_panel_summary_display(window, vec, zone, i, &plot, xo, yo, sym, &last_mark);
        pen.set = false;
    }
    bool filled() const { return range_mode(zone) == AnC_Flag_Filled; }
    void ranges_first(int s, int sym) {
        if (!filled()) return;
        for (int i = std::max(s, 0); i < dv.length; i++)
            if (!special(y(i))) range_mark(i, sym);
    }
    void threshold(int sym) {
        an_panel_threshold_line_draw(window, zone, &dv, sym, &last_mark, color, &plot, xo, yo);
        pen.set = false;
    }
    int start(int back) const { return AnI_Panel_Draw_Incremental ? dv.length - back : 0; }
};

/* The linear and square-wave styles: one loop, the pen rule and the
** infinities reaching the visible box's edge. */
void line_trace(HuxT_Dbox *window, AnT_Vector *vec, AnT_Zone *zone, int sym, bool square) {
    Drawer d(window, vec, zone);
    const int n = d.dv.length;
    if (n <= 0 || !d.dv.ordinates) return;
    int s = d.start(2);
    bool pen = AnI_Panel_Draw_Incremental && s >= 1 && !gap(d.y(s - 1));
    d.ranges_first(s, sym);
    const AnT_Box &vb = zone->visible_box;
    /* Runs of ordinary values in the linear style, where every segment is
    ** a plain line from one value to the next, are drawn value by value
    ** with each pixel mapped once; what ends a run (a gap, an infinity,
    ** the last entry) goes the general way below.  Not for symbols along
    ** lines, multiple lines, dictionary patterns or range marks. */
    const bool columns = d.reduce && !square && d.dv.vector_type == VeC_Type_Standard;
    const bool runs = !columns && !square && d.opt.segment == 0 &&
                      d.dv.vector_type == VeC_Type_Standard && !(HuxS_Imp_Mono && zone_count(zone) > 1);
    auto plain = [](double v) { return std::fabs(v) < 1e100; }; /* no special value */
    const double *y = d.dv.ordinates;
    const double reach = kPixMax - std::max(std::abs(d.device.dx), std::abs(d.device.dy));
    for (int i = s; i >= 0 && i < n; i++) {
        if (columns && i + 1 < n && plain(y[i]) && plain(y[i + 1])) {
            i = d.linear_columns(i, sym);
            pen = true;
            /* Entry i ends the run: on to its own step. */
        } else if (runs && i + 1 < n && plain(y[i]) && plain(y[i + 1])) {
            double px1, py1;
            d.pixel(d.x(i), y[i], &px1, &py1);
            QelT_Device_Procs *dev = QelS_Device_Procs;
            if (!d.pen.set || d.pen.color != d.color) dev->color_set(d.color);
            if (!d.pen.set || d.pen.pattern != d.opt.pattern) dev->line_pattern_set(d.opt.pattern);
            d.pen = {d.color, d.opt.pattern, true};
            bool in1 = std::fabs(px1) <= reach && std::fabs(py1) <= reach;
            for (; i + 1 < n && plain(y[i + 1]); i++) {
                const double px2 = d.xo + d.x(i + 1) / zone->x_scale;
                const double py2 = d.yo - y[i + 1] / zone->y_scale;
                const bool in2 = std::fabs(px2) <= reach && std::fabs(py2) <= reach;
                if (in1 && in2)
                    dev->line_draw({static_cast<short>(static_cast<int>(px1) - d.device.dx),
                                    static_cast<short>(static_cast<int>(py1) - d.device.dy)},
                                   {static_cast<short>(static_cast<int>(px2) - d.device.dx),
                                    static_cast<short>(static_cast<int>(py2) - d.device.dy)});
                else
                    segment_pixels(window, d.device, zone, px1, py1, px2, py2, &d.plot, sym,
                                   d.color, d.opt.pattern, &d.last_mark, 0, &d.pen);
                px1 = px2, py1 = py2, in1 = in2;
            }
            d.memo_x = d.x(i), d.memo_y = y[i], d.memo_px = px1, d.memo_py = py1, d.memo = true;
            pen = true;
            /* Entry i ends the run: on to its own step. */
        }
        double v = d.y(i), x = d.x(i);
        if (gap(v)) {
            pen = false;
            continue;
        }
        unsigned pat = d.pattern(i, d.opt.pattern);
        double xn = i + 1 < n ? d.x(i + 1) : VeC_End_Of_Data;
        double vn = i + 1 < n ? d.y(i + 1) : VeC_End_Of_Data;
        if (gap(vn)) {
            /* A lone value is a point; an infinity cannot be one. */
            if (!pen && Ve_Is_Ordinary(v))
                an_panel_draw_point(window, zone, x, v, &d.plot, d.xo, d.yo, sym, d.color,
                                    &d.last_mark, d.opt.point);
            pen = false;
        } else if (!square) {
            double sx = x, sy = v, ex = xn, ey = vn;
            if (v == VeC_Plus_Inf && vn != VeC_Plus_Inf) sx = xn, sy = vb.y1;
            else if (v == VeC_Minus_Inf && vn != VeC_Minus_Inf) sx = xn, sy = vb.y0;
            if (vn == VeC_Plus_Inf) ex = sx, ey = vb.y1;
            else if (vn == VeC_Minus_Inf) ex = sx, ey = vb.y0;
            if (sy != VeC_Plus_Inf && sy != VeC_Minus_Inf) d.segment(sx, sy, ex, ey, pat, d.opt.segment, sym);
            pen = true;
        } else {
            if (v != VeC_Plus_Inf && v != VeC_Minus_Inf) d.segment(x, v, xn, v, pat, d.opt.segment, sym);
            double a = v, b = vn;
            if (v == VeC_Plus_Inf && vn != VeC_Plus_Inf) a = vb.y1;
            else if (v == VeC_Minus_Inf && vn != VeC_Minus_Inf) a = vb.y0;
            if (vn == VeC_Plus_Inf) b = vb.y1;
            else if (vn == VeC_Minus_Inf) b = vb.y0;
            if (a != VeC_Plus_Inf && a != VeC_Minus_Inf) d.segment(xn, a, xn, b, pat, d.opt.segment, sym);
            pen = true;
        }
        if (!d.filled()) d.range_mark(i, sym);
    }
    d.threshold(sym);
    if (square || !zone->show_ci) return;
    const VeT_Vector &ci = vec->ci_data;
    int from = AnI_Panel_Draw_Incremental ? vec->last_index : vec->first_index;
    for (int j = std::max(0, from); j <= vec->last_index && j < ci.length; j++) {
        if (special(ci.ordinates[j])) continue;
        double w = vec->ci_widths ? vec->ci_widths[j] : -1;
        an_panel_draw_conf_intvl(window, zone, ci.ordinates[j], Ve_X(&ci, j), w, d.color);
    }
}

} // namespace

void an_panel_draw_linear_trace(HuxT_Dbox *window, AnT_Vector *vec, AnT_Zone *zone, int sym) {
    line_trace(window, vec, zone, sym, false);
}

void an_panel_draw_squarewave_trace(HuxT_Dbox *window, AnT_Vector *vec, AnT_Zone *zone,
                                    int sym) {
    line_trace(window, vec, zone, sym, true);
}

void an_panel_draw_samphold_trace(HuxT_Dbox *window, AnT_Vector *vec, AnT_Zone *zone, int sym) {
    Drawer d(window, vec, zone);
    const int n = d.dv.length;
    if (n <= 0 || !d.dv.ordinates) return;
    const unsigned plain = (zone->flags & AnC_Flag_Dashed) ? kDashed : kSolid;
    const int seg = (zone->flags & AnC_Flag_Medium) ? 2 : (zone->flags & AnC_Flag_Thick) ? 4 : 0;
    int s = d.start(2);
    d.ranges_first(s, sym);
    for (int i = s; i >= 0 && i < n - 1; i++) {
        double v = d.y(i);
        if (special(v)) continue;
        d.segment(d.x(i), v, d.x(i + 1), v, d.pattern(i, plain), seg, sym);
        if (!d.filled()) d.range_mark(i, sym);
    }
    if (!d.filled()) d.range_mark(n - 1, sym);
    d.threshold(sym);
}

void an_panel_draw_discrete_trace(HuxT_Dbox *window, AnT_Vector *vec, AnT_Zone *zone, int sym) {
    Drawer d(window, vec, zone);
    const int n = d.dv.length;
    if (n <= 0 || !d.dv.ordinates) return;
    int s = d.start(1);
    d.ranges_first(s, sym);
    const bool ranges_only = d.dv.vector_type == VeC_Type_Summary &&
                             (zone->flags & (AnC_Flag_Cutout_Bar | AnC_Flag_Ledge)) &&
                             !(zone->flags & (AnC_Flag_I_Bar | AnC_Flag_Filled));
    bool drawn = false;
    if (d.reduce && d.dv.vector_type == VeC_Type_Standard && !zone->show_ci) {
        /* Nothing but points: by pixel column. */
        if (d.discrete_columns(std::max(s, 0), sym)) d.threshold(sym);
        return;
    }
    for (int i = std::max(s, 0); i < n; i++) {
        double v = d.y(i), x = d.x(i);
        if (special(v)) continue;
        if (!ranges_only)
            an_panel_draw_point(window, zone, x, v, &d.plot, d.xo, d.yo, sym, d.color,
                                &d.last_mark, d.opt.point);
        if (!d.filled()) d.range_mark(i, sym);
        if (zone->show_ci) {
            double w = vec->ci_widths && i < vec->ci_data.length ? vec->ci_widths[i] : -1;
            an_panel_draw_conf_intvl(window, zone, v, x, w, d.color);
        }
        drawn = true;
    }
    /* The same line after every drawn value is one line: drawn once. */
    if (drawn) d.threshold(sym);
}

void an_panel_zone_traces_draw(HuxT_Dbox *window, AnT_Zone *zone) {
    const int n = zone_count(zone);
    for (int k = n - 1; k >= 0; k--) {
        AnT_Vector *vec = an_zone_vector(zone, k);
        VeT_Vector dv;
        an_zone_display_vector_get(zone, vec, &dv);
        if (dv.length <= 0) continue;
        switch (vec->draw_style) {
        case AnC_Style_Sample_Hold: an_panel_draw_samphold_trace(window, vec, zone, k); break;
        case AnC_Style_Discrete: an_panel_draw_discrete_trace(window, vec, zone, k); break;
        case AnC_Style_Linear: an_panel_draw_linear_trace(window, vec, zone, k); break;
        case AnC_Style_Square_Wave: an_panel_draw_squarewave_trace(window, vec, zone, k); break;
        case AnC_Style_Bar:
        case AnC_Style_Bar_Chart:
            if (mono() && n > 1) an_panel_draw_squarewave_trace(window, vec, zone, k);
            else an_panel_draw_bar_trace(window, vec, zone, k);
            break;
        default: break;
        }
    }
    AnI_Panel_Draw_Incremental = 0;
}

/* ------------------------------------------------------------------------
** Bars, range marks, threshold lines and confidence marks
*/
int an_panel_threshold_violation_calc(const VeT_Vector *vec, double x_from, double y_from,
                                      double x_to, double y_to, double *cross_x, double *cross_y,
                                      int *color_before, int *color_after) {
    const int kind = vec->thresh_kind;
    if (kind == VeC_Thresh_None) return 0;
    const double t = vec->thresh_value;
    const double a[4] = {x_from, y_from, x_to, y_to}, b[4] = {x_from, t, x_to, t};
    const bool greater = kind == VeC_Thresh_Greater || kind == VeC_Thresh_Ge;
    if (Kel_Na_Line_Segment_Intersect(a, b, cross_x, cross_y)) {
        const bool after = greater ? y_from < t : t < y_from;
        if (after) *color_after = 48;
        else *color_before = 48;
        return 1;
    }
    if (greater ? y_from <= t : t <= y_from) {
        *color_before = *color_after = 48;
        return 2;
    }
    return 0;
}

void an_panel_draw_bar_segment(HuxT_Dbox *window, AnT_Zone *zone, double x1, double y1,
                               double x2, double y2, const HuxT_Rect *plot, double x_origin,
                               double y_origin, int color, int options) {
    if (gap(y1)) return;
    double px1 = x_origin + x1 / zone->x_scale, py1 = y_origin - y1 / zone->y_scale;
    double px2 = x_origin + x2 / zone->x_scale;
    double py2 = gap(y2) ? py1 : y_origin - y2 / zone->y_scale;
    double bx1 = px1, by1 = py1, bx2 = px2;
    if (!pix_ok(px1) || !pix_ok(py1) || !pix_ok(px2) || !pix_ok(py2)) {
        short a, b, c, e;
        an_map_box_segment(plot->x, plot->y, plot->x + plot->width - 2, plot->y + plot->height - 2,
                           px1, py1, px2, py2, &a, &b, &c, &e);
        bx1 = a, by1 = b, bx2 = c;
    } else {
        bx1 = std::trunc(px1), by1 = std::trunc(py1), bx2 = std::trunc(px2);
    }
    int x = static_cast<int>(bx1), y = static_cast<int>(by1);
    int w = std::abs(static_cast<int>(bx2) - x);
    int h = plot->y + plot->height - y;
    if (options & 1) {
        if (w < 5) x += w / 2, w = 1;
        else x += 2, w -= 4;
    }
    /* Held within the plot area's neighbourhood: the clip cuts the rest. */
    int x0 = std::max(x, plot->x - 2), x1e = std::min(x + w, plot->x + plot->width + 2);
    int y0 = std::max(y, plot->y - 2), y1e = y + h;
    if (x1e <= x0 || y1e <= y0) return;
    x = x0, w = x1e - x0, y = y0, h = y1e - y0;
    HuxT_Rect r{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w),
                static_cast<short>(h)};
    if (g_reduce && !(options & ~1)) { /* a plain box: the reducer may merge it */
        g_reduce->bar(r, color);
        return;
    }
    reduce_flush();
    Hux_Dbox_Draw_Filled_Rect(window, &r, color, color);
    if (options & 8) {
        HuxT_Rect in = r;
        if (w <= 10) in.x += 1, in.width -= 2;
        else in.x += 4, in.width -= 8;
        if (h <= 12) in.y += 1, in.height -= 2;
        else in.y += 4, in.height -= 8;
        if (in.width > 0 && in.height > 0)
            Hux_Dbox_Draw_Filled_Rect(window, &in, mono() ? 0 : 63, mono() ? 0 : 63);
    }
    const int hatch = mono() ? 1 : 0;
    const int right = x + w, bottom = y + h;
    /* A 45-degree line from (sx, sy) running right, down (dir 1) or up
    ** (dir -1), cut at the right edge and at the bottom or top edge. */
    auto diagonal = [&](int sx, int sy, int dir) {
        int len = right - sx;
        len = std::min(len, dir > 0 ? bottom - sy : sy - y);
        if (len > 0) draw_line(window, sx, sy, sx + len, sy + dir * len, hatch, kSolid);
    };
    if (options & 2) {
        for (int yy = y; yy < bottom; yy += 8) diagonal(x, yy, 1);
        for (int xx = x + 8; xx < right; xx += 8) diagonal(xx, y, 1);
    }
    if (options & 4) {
        for (int yy = bottom; yy > y; yy -= 8) diagonal(x, yy, -1);
        for (int xx = x + 8; xx < right; xx += 8) diagonal(xx, bottom, -1);
    }
}

void an_panel_draw_bar_trace(HuxT_Dbox *window, AnT_Vector *vec, AnT_Zone *zone, int sym) {
    Drawer d(window, vec, zone);
    const int n = d.dv.length;
    if (n <= 0 || !d.dv.ordinates) return;
    const VeT_Vector &dv = d.dv;
    for (int i = d.start(2); i >= 0 && i < n - 1; i++) {
        double v = d.y(i), x = d.x(i);
        if (v == VeC_Plus_Inf) v = zone->visible_box.y1;
        if (special(v)) continue;
        double xn = d.x(i + 1), vn = d.y(i + 1);
        if (special(vn)) vn = v;
        int color = d.color;
        int opts = vec->draw_style == AnC_Style_Bar_Chart ? 1 : 0;
        if (mono() && (zone->flags & 0x3C0)) opts += 8;
        int before = 12, after = 12;
        double cx = 0, cy = 0;
        int r = an_panel_threshold_violation_calc(&dv, x, v, xn, v, &cx, &cy, &before, &after);
        if (zone->flags & AnC_Flag_Compliance_Colors) {
            if (r == 0) {
                int c = 12;
                if (dv.thresh_kind != VeC_Thresh_None) {
                    double t = dv.thresh_value, margin = (100 - t) * 0.1;
                    if (t <= v && v < t + margin && t + margin < 100) c = 60;
                }
                color = c;
                if (mono()) color = 1, opts += c == 60 ? 4 : 2;
            } else {
                color = r == 1 ? 48 : before;
                if (mono()) color = 1, opts += 6;
            }
        }
        an_panel_draw_bar_segment(window, zone, x, v, xn, vn, &d.plot, d.xo, d.yo, color, opts);
        d.range_mark(i, sym);
    }
    d.range_mark(n - 1, sym);
    d.threshold(sym);
}

void an_panel_threshold_line_draw(HuxT_Dbox *window, AnT_Zone *zone, const VeT_Vector *vec,
                                  int sym, int *last_mark, int color, const HuxT_Rect *plot,
                                  double x_origin, double y_origin) {
    if (vec->thresh_kind == VeC_Thresh_None) return;
    an_panel_draw_line_segment(window, zone, vec->min_time, vec->thresh_value, vec->max_time,
                               vec->thresh_value, plot, x_origin, y_origin, sym, color,
                               0xFCFCFCFCu, last_mark, 2);
}

void an_panel_summary_display(HuxT_Dbox *window, AnT_Vector *vec, AnT_Zone *zone, int i,
                              const HuxT_Rect *plot, double x_origin, double y_origin, int sym,
                              int *last_mark) {
    reduce_flush();
    const unsigned mode = range_mode(zone);
    VeT_Vector dv;
    an_zone_display_vector_get(zone, vec, &dv);
    if (!mode || dv.vector_type != VeC_Type_Summary || i < 0 || i >= dv.length) return;
    if (!dv.sum_min || !dv.sum_max || !dv.sum_stddev || !dv.ordinates) return;
    const AnT_Box &vb = zone->visible_box;
    const bool bars = vec->draw_style == AnC_Style_Bar || vec->draw_style == AnC_Style_Bar_Chart;
    double x = Ve_X(&dv, i), l = i == 0 ? vb.x0 - 1 : (Ve_X(&dv, i - 1) + x) / 2, r;
    if (i < dv.length - 1) {
        double xn = Ve_X(&dv, i + 1);
        r = (x + xn) / 2;
        if (bars) r = xn, x = l = (x + xn) / 2;
    } else {
        r = vb.x1;
        if (bars) x = l = (x + r) / 2;
    }
    const double v = dv.ordinates[i];
    if (r < vb.x0 || l > vb.x1 || special(x) || special(v)) return;
    double top, bottom;
    if (zone->range_display == 1) top = v + dv.sum_stddev[i], bottom = v - dv.sum_stddev[i];
    else top = dv.sum_max[i], bottom = dv.sum_min[i];
    const int color = mono() ? 1 : vec->range_color;
    auto seg = [&](double y1, double y2, int options) {
        an_panel_draw_line_segment(window, zone, x, y1, x, y2, plot, x_origin, y_origin, sym,
                                   color, kSolid, last_mark, options);
    };
    switch (mode) {
    case AnC_Flag_I_Bar: seg(top, bottom, 1); break;
    case AnC_Flag_Cutout_Bar:
        seg(top, v, 0x1A);
        seg(bottom, v, 0x1A);
        break;
    case AnC_Flag_Ledge:
        seg(top, v, 0x68);
        seg(bottom, v, 0x68);
        break;
    default: {
        /* Filled: a box from (l, top) to (r, bottom), held near the plot
        ** area before it becomes pixels (the clip cuts the rest). */
        auto px = [&](double u) {
            return std::clamp(std::trunc(x_origin + u / zone->x_scale), plot->x - 2.0,
                              plot->x + plot->width + 2.0);
        };
        auto py = [&](double u) {
            return std::clamp(std::trunc(y_origin - u / zone->y_scale), plot->y - 2.0,
                              plot->y + plot->height + 2.0);
        };
        if (special(top) || special(bottom) || special(l) || special(r)) return;
        double bx = px(l), by = py(top);
        HuxT_Rect rect{static_cast<short>(bx), static_cast<short>(by),
                       static_cast<short>(std::fabs(bx - px(r))),
                       static_cast<short>(std::fabs(by - py(bottom)))};
        Hux_Dbox_Draw_Filled_Rect(window, &rect, 63, mono() ? 1 : zone->panel->text_color);
    }
    }
}

void an_panel_draw_conf_intvl(HuxT_Dbox *window, AnT_Zone *zone, double value, double abscissa,
                              double width, int color) {
    reduce_flush();
    HuxT_Rect plot;
    double xo, yo;
    an_panel_offsets_precalc(zone, &plot, &xo, &yo, nullptr);
    AnT_Clip saved;
    an_panel_draw_cliprect_set(window, &plot, &saved);
    double fx = std::trunc(xo + abscissa / zone->x_scale);
    auto fy = [&](double v) { return std::trunc(yo - v / zone->y_scale); };
    auto square = [&](int x, int y) {
        HuxT_Rect r{static_cast<short>(x - 1), static_cast<short>(y - 1), 2, 2};
        Hux_Dbox_Draw_Filled_Rect(window, &r, color, color);
    };
    const double ym = fy(value);
    if (pix_ok(fx) && pix_ok(ym)) {
        const int x = static_cast<int>(fx), y = static_cast<int>(ym);
        if (width < 0 || gap(width)) {
            HuxT_Point c = hpt(x, y);
            Hux_Dbox_Draw_Circle(window, &c, 3, color);
            square(x, y);
        } else {
            const double yl = fy(value - width / 2), yu = fy(value + width / 2);
            if (pix_ok(yl) && pix_ok(yu)) {
                const int lo = static_cast<int>(yl), up = static_cast<int>(yu);
                draw_line(window, x, lo, x, up, color, kSolid);
                draw_line(window, x - 2, lo + 2, x, lo, color, kSolid);
                draw_line(window, x + 2, lo + 2, x, lo, color, kSolid);
                draw_line(window, x + 2, up - 2, x, up, color, kSolid);
                draw_line(window, x - 2, up - 2, x, up, color, kSolid);
            }
            square(x, y);
        }
    }
    an_panel_draw_cliprect_restore(saved);
}

/* ------------------------------------------------------------------------
** Time and calendar labels
*/
namespace {
const char *const kMonth[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void copy_text(char *out, const std::string &s) {
    std::snprintf(out, AnC_Text_Size, "%s", s.c_str());
}
} // namespace

void an_panel_draw_next_time_calc(const char *start_time, const char *start_date, double seconds,
                                  char *time_out, char *date_out) {
    long long base = 0;
    Kel_Date_From_Strings(start_date, start_time, &base);
    /* Reduced in floating point first: a huge abscissa never becomes an
    ** integer it does not fit. */
    double n = std::trunc(static_cast<double>(base) + seconds);
    char cal[KELC_DATE_TEXT_SIZE] = "";
    int h = 0, m = 0, s = 0, day = 0, year = 0;
    char wday[16] = "", mon[16] = "";
    bool ok = std::fabs(n) < 9e17 && Kel_Date_To_Str(static_cast<long long>(n), cal) == 1 &&
              std::sscanf(cal, "%d:%d:%d %15s %15s %d %d", &h, &m, &s, wday, mon, &day, &year) == 7;
    if (time_out) {
        if (ok) std::snprintf(time_out, AnC_Text_Size, "%2d:%02d:%02d", h, m, s);
        else time_out[0] = '\0';
    }
    if (date_out) {
        if (ok) std::snprintf(date_out, AnC_Text_Size, "%s %d %d", mon, day, year);
        else date_out[0] = '\0';
    }
}

void an_panel_draw_time_str_format(const char *time_text, char *out) {
    int h = 0, m = 0, s = 0;
    if (!time_text || std::sscanf(time_text, "%d:%d:%d", &h, &m, &s) != 3) {
        copy_text(out, time_text ? time_text : "");
        return;
    }
    const char *half = h < 12 ? "AM" : "PM";
    int hh = h % 12 == 0 ? 12 : h % 12;
    if (s == 0) std::snprintf(out, AnC_Text_Size, "%d:%02d %s", hh, m, half);
    else std::snprintf(out, AnC_Text_Size, "%d:%02d:%02d %s", hh, m, s, half);
}

void an_panel_month_get(double v, const char *start_date, char *out) {
    int m = 12;
    if (start_date)
        for (int k = 0; k < 12; k++)
            if (std::strncmp(start_date, kMonth[k], 3) == 0) {
                m = k;
                break;
            }
    /* The month count reduced modulo 12 before it becomes an integer. */
    double k = std::isfinite(v) ? std::fmod(std::trunc(v), 12.0) : 0;
    int index = ((static_cast<int>(k) + m) % 12 + 12) % 12;
    copy_text(out, kMonth[index]);
}

void an_panel_draw_time_label_get(AnT_Zone *zone, const char *previous_date, double v, char *text,
                                  char *date_out) {
    AnT_Panel *p = zone->panel;
    if (special(v)) {
        char buf[KELC_NA_TEXT_SIZE];
        copy_text(text, Kel_Na_Double_To_String(v, 0, 0, 2, 2, 1, buf));
        return;
    }
    if (p->axis_mode == 0 || p->axis_mode == 3) {
        char buf[KELC_NUM_TEXT_SIZE * 2];
        an_format_float(v / (zone->x_factor != 0 ? zone->x_factor : 1.0), buf);
        copy_text(text, buf);
        return;
    }
    if (p->axis_mode == 1) {
        char buf[KELC_NA_TEXT_SIZE];
        int code = p->time_unit == 1 ? KELC_TIME_FMT_MONTHS : p->elapsed_format;
        Kel_Na_Time_Str_Format(v, zone->data_box.x1 - zone->data_box.x0,
                               zone->visible_box.x1 - zone->visible_box.x0, code, buf);
        copy_text(text, buf);
        return;
    }
    if (p->time_unit == 1) {
        an_panel_month_get(v, p->start_date, text);
        return;
    }
    char time[AnC_Text_Size], date[AnC_Text_Size], twelve[AnC_Text_Size];
    an_panel_draw_next_time_calc(p->start_time, p->start_date, v, time, date);
    an_panel_draw_time_str_format(time, twelve);
    const bool fresh = !previous_date || std::strcmp(previous_date, date) != 0;
    if (fresh && date_out) copy_text(date_out, date);
    if (fresh && p->axis_mode == 2 && p->time_unit == 0)
        copy_text(text, std::string(twelve).append("@").append(date));
    else
        copy_text(text, twelve);
}

KelT_Textlist *an_panel_draw_time_labels_get(AnT_Zone *zone, void *, void *, int *widest) {
    metrics_once();
    KelT_Textlist *list = Kel_Textlist_Create();
    char prev[AnC_Text_Size] = "", text[AnC_Text_Size];
    int w = 0;
    const AnT_Box &vb = zone->visible_box;
    auto add = [&](double v) {
        an_panel_draw_time_label_get(zone, prev, v, text, prev);
        w = std::max(w, clamp_int(std::strlen(text)) * cw());
        if (list) Kel_Textlist_Append(list, text);
    };
    int k = 0;
    for (double t = 0; t < vb.x1 - vb.x0 && k < kMaxTicks; t += zone->x_tick, k++) add(vb.x0 + t);
    add(vb.x1);
    if (widest) *widest = w;
    return list;
}

int an_panel_draw_bar_time_labels_check(AnT_Zone *zone) {
    if (!zone || zone_count(zone) >= 2) return 0;
    AnT_Vector *first = an_zone_vector(zone, 0);
    if (!first || first->draw_style != AnC_Style_Bar_Chart || !zone->panel) return 0;
    const int n = an_list_count(zone->panel->zones);
    return n > 0 && an_panel_zone(zone->panel, n - 1) == zone ? 1 : 0;
}

void an_panel_draw_bar_chart_extrema_get(AnT_Zone *zone, double *low, double *high) {
    if (zone_count(zone) >= 2) {
        *low = zone->bounds_box.x0;
        *high = zone->bounds_box.x1;
        return;
    }
    AnT_Vector *vec = an_zone_vector(zone, 0);
    if (!vec) return;
    const VeT_Vector &data = vec->data;
    bool low_set = false;
    for (int i = 0; i < data.length; i++) {
        double x = Ve_X(&data, i);
        if (!low_set && !(x < zone->bounds_box.x0)) *low = x, low_set = true;
        if (x > zone->bounds_box.x1) {
            *high = i > 0 ? Ve_X(&data, i - 1) : x;
            return;
        }
    }
    *high = zone->bounds_box.x1;
}

KelT_Textlist *an_panel_draw_bar_time_labels_get(const VeT_Vector *data, AnT_Zone *zone, void *,
                                                 void *, int *widest, int *evenly) {
    metrics_once();
    AnT_Panel *p = zone->panel;
    KelT_Textlist *list = Kel_Textlist_Create();
    int w = 0, even = 1;
    std::string prev;
    bool pending = false;
    if (p->start_date && std::strcmp(p->start_date, "unspecified") != 0) {
        prev = p->start_date;
        pending = true;
    }
    double ref = 0;
    char text[AnC_Text_Size];
    for (int i = 0; i + 1 < data->length; i++) {
        double x = Ve_X(data, i), xn = Ve_X(data, i + 1), d = x - xn;
        if (i == 0) ref = d;
        else if (d != ref) even = 0;
        double mid = (x + xn) / 2;
        if (mid < zone->bounds_box.x0 || mid > zone->bounds_box.x1) {
            if (list) Kel_Textlist_Append(list, "");
            continue;
        }
        if (p->axis_mode == 0 || p->axis_mode == 3 || p->axis_mode == 1 || p->time_unit == 1) {
            if (p->axis_mode == 0 || p->axis_mode == 3) {
                char buf[KELC_NUM_TEXT_SIZE * 2];
                an_format_float(x / (zone->x_factor != 0 ? zone->x_factor : 1.0), buf);
                copy_text(text, buf);
            } else if (p->axis_mode == 1) {
                an_panel_draw_time_label_get(zone, nullptr, x, text, nullptr);
            } else {
                an_panel_month_get(x, p->start_date, text);
            }
            w = std::max(w, clamp_int(std::strlen(text)) * cw());
        } else {
            char time[AnC_Text_Size], date[AnC_Text_Size], twelve[AnC_Text_Size];
            an_panel_draw_next_time_calc(p->start_time, p->start_date, x, time, date);
            an_panel_draw_time_str_format(time, twelve);
            copy_text(text, twelve);
            if (prev != date || pending) {
                pending = true;
                w = std::max(w, 4 * ch());
                prev = date;
            } else {
                w = std::max(w, 2 * ch());
            }
            if (pending && p->axis_mode == 2 && p->time_unit == 0) {
                copy_text(text, std::string(twelve).append("@").append(date));
                pending = false;
            }
        }
        if (list) Kel_Textlist_Append(list, text);
    }
    if (widest) *widest = w / 2;
    if (evenly) *evenly = even;
    return list;
}

void an_panel_draw_bar_time_labels_draw(AnT_Zone *zone) {
    AnT_Vector *vec = an_zone_vector(zone, 0);
    if (!vec) return;
    metrics_once();
    AnT_Panel *p = zone->panel;
    HuxT_Dbox *w = p->window;
    const int color = mono() ? 1 : p->text_color;
    const int row = zone->top + 2 + zone->height - 5 + 10;
    double xo = 0;
    an_panel_offsets_precalc(zone, nullptr, &xo, nullptr, nullptr);
    int widest = 0, even = 1;
    const VeT_Vector &data = vec->data;
    KelT_Textlist *labels = an_panel_draw_bar_time_labels_get(&data, zone, nullptr, nullptr,
                                                             &widest, &even);
    int k = 1;
    if (even && data.length >= 2) {
        double b = (Ve_X(&data, 1) - Ve_X(&data, 0)) / zone->x_scale;
        double q = Kel_Round_Double_Inf((1.5 * ch() + widest) / b);
        if (b > 0 && std::isfinite(q)) k = std::max(1, clamp_int(q) < INT_MAX ? clamp_int(q) + 1 : INT_MAX);
    }
    Tick_Labels tl;
    int last_end = 0, last_tick = 0;
    for (int i = 0; i + 1 < data.length; i++) {
        double mid = (Ve_X(&data, i) + Ve_X(&data, i + 1)) / 2;
        if (mid < zone->bounds_box.x0 || mid > zone->bounds_box.x1) continue;
        double fx = std::trunc(mid / zone->x_scale + xo);
        if (!pix_ok(fx)) continue;
        const int px = static_cast<int>(fx);
        const char *l = labels ? Kel_Textlist_Line_Get(labels, i) : nullptr;
        std::string line = l ? l : "";
        tl.read(line);
        const bool labelled = even ? i % k == 0 : px > last_end;
        if (labelled) {
            draw_line(w, px, row, px, row - 10, color, kSolid);
            last_tick = px;
            tick_label_draw(w, p, tl, line, px, row, color);
            last_end = px + widest + ch();
        } else if (px > last_tick + 2) {
            draw_line(w, px, row - 5, px, row - 10, color, kSolid);
            last_tick = px;
        }
    }
    Kel_Textlist_Destroy(labels);
}

/* ------------------------------------------------------------------------
** The right button's menus of panels and graphs.  The state of the menu
** last opened is AnI_Panel_Menu_State; every path through the menu's
** procedures frees it once, and clears the reference then, so that no
** procedure of a later menu reads a freed state.  The toolkit runs an
** entry's own procedure when it has one, else the menu's default
** procedure, and the default procedure with no entry when the menu is
** dismissed.
*/
AnT_Panel_Menu_State *AnI_Panel_Menu_State = nullptr;

namespace {

void menu_state_free(AnT_Panel_Menu_State *st) {
    if (!st) return;
    if (AnI_Panel_Menu_State == st) AnI_Panel_Menu_State = nullptr;
    Kel_Unimem_Free(st);
}

bool menu_add(KelT_Ll_Desc *list, HuxT_Menu_Item *item) {
    if (!item) return false;
    if (Kel_Ll_Append_Tail(list, item) != 1) {
        Hux_Dbox_Menu_Item_Destroy(item);
        return false;
    }
    return true;
}
void menu_entry(KelT_Ll_Desc *list, const char *text, int state = 0, HuxT_Menu_Proc proc = nullptr) {
    menu_add(list, Hux_Dbox_Menu_Item_Create(text, nullptr, proc ? proc : an_panel_draw_right_click_select,
                                             state));
}
void menu_separator(KelT_Ll_Desc *list) { menu_add(list, Hux_Dbox_Menu_Separator_Create()); }
/* A submenu entry; the submenu's list is taken over by its entry. */
void menu_sub(KelT_Ll_Desc *list, const char *text, KelT_Ll_Desc *sub) {
    if (!sub) return;
    HuxT_Menu_Item *item = Hux_Dbox_Menu_Item_Create(text, sub, an_panel_draw_right_click_select, 0);
    if (!item) {
        for (int i = 0, n = Kel_Ll_Count(sub); i < n; i++)
            Hux_Dbox_Menu_Item_Destroy(static_cast<HuxT_Menu_Item *>(Kel_Ll_Position_N(sub, i)));
        Kel_Ll_Destroy(sub);
        return;
    }
    menu_add(list, item);
}
int check(bool on) { return on ? 3 : 1; }

bool start_date_parses(const AnT_Panel *panel) {
    if (!panel->start_date || !std::strcmp(panel->start_date, "unspecified")) return false;
    long long seconds = 0;
    return Kel_Date_From_Strings(panel->start_date, panel->start_time ? panel->start_time : "", &seconds) == 1;
}

void panel_menu(KelT_Ll_Desc *m, const AnT_Panel *panel) {
    for (const char *e : {"Edit Panel Properties", "Show Statistic Data", "Add Graph"}) menu_entry(m, e);
    menu_separator(m);
    for (const char *e : {"Use Same Vertical Scale", "Full Horizontal Scale"}) menu_entry(m, e);
    menu_separator(m);
    for (const char *e : {"Export All Graph Data to Spreadsheet", "Make Panel Template",
                          "Load Data Into Template", "Hide This Panel"})
        menu_entry(m, e);
    if (panel->axis_mode == 3) return;
    menu_separator(m);
    KelT_Ll_Desc *t = Kel_Ll_Create();
    if (!t) return;
    menu_entry(t, panel->time_unit == 0 ? "Seconds" : "Months", check(panel->axis_mode == 0));
    menu_entry(t, "Auto-Scale", check(panel->axis_mode == 1));
    menu_entry(t, "Date/Time", start_date_parses(panel) ? check(panel->axis_mode == 2) : 9);
    menu_sub(m, "Time Axis", t);
}

void graph_menu(KelT_Ll_Desc *m, const AnT_Panel *panel, AnT_Zone *zone) {
    for (const char *e : {"Edit Graph Properties", "Edit Panel Properties", "Add Statistic"}) menu_entry(m, e);
    menu_separator(m);
    for (const char *e : {"Full Vertical Scale", "Full Horizontal Scale"}) menu_entry(m, e);
    menu_separator(m);
    const unsigned f = zone->flags;
    const int count = an_list_count(zone->vectors);
    AnT_Vector *first = count ? an_zone_vector(zone, 0) : nullptr;
    bool summary = false;
    for (int i = 0; i < count; i++) summary = summary || an_zone_vector(zone, i)->data.vector_type == VeC_Type_Summary;
    if (summary) {
        KelT_Ll_Desc *r = Kel_Ll_Create(), *d = Kel_Ll_Create();
        if (r && d) {
            menu_entry(d, "I Bar", check(f & AnC_Flag_I_Bar));
            menu_entry(d, "Cutout Bar", check(f & AnC_Flag_Cutout_Bar));
            menu_entry(d, "Ledge", check(f & AnC_Flag_Ledge));
            menu_entry(d, "Filled", check(f & AnC_Flag_Filled));
            menu_entry(d, "Off", check(!(f & 0x3C0)));
            menu_sub(r, "Display Mode", d);
            menu_entry(r, "Show Standard Deviation", check(zone->range_display == 1));
            menu_entry(r, "Show Min/Max", check(zone->range_display == 0));
            menu_sub(m, "Range Settings", r);
            menu_separator(m);
        } else {
            Kel_Ll_Destroy(r);
            Kel_Ll_Destroy(d);
        }
    }
    struct Grid {
        const char *name;
        unsigned on, dashed;
    };
    for (const Grid &g : {Grid{"X Grid", AnC_Flag_X_Grid, AnC_Flag_X_Grid_Dashed},
                          Grid{"Y Grid", AnC_Flag_Y_Grid, AnC_Flag_Y_Grid_Dashed}}) {
        KelT_Ll_Desc *s = Kel_Ll_Create();
        if (!s) continue;
        menu_entry(s, "Disabled", check(!(f & g.on)));
        menu_entry(s, "Solid", check((f & (g.on | g.dashed)) == g.on));
        menu_entry(s, "Dashed", check((f & g.on) && (f & g.dashed)));
        menu_sub(m, g.name, s);
    }
    menu_separator(m);
    if (KelT_Ll_Desc *s = Kel_Ll_Create()) {
        menu_entry(s, "Dashed", check(f & AnC_Flag_Dashed));
        menu_entry(s, "Thin", check(f & AnC_Flag_Thin));
        menu_entry(s, "Medium", check(f & AnC_Flag_Medium));
        menu_entry(s, "Thick", check(f & AnC_Flag_Thick));
        menu_sub(m, "Draw Thickness", s);
    }
    if (first) {
        if (KelT_Ll_Desc *s = Kel_Ll_Create()) {
            struct Style {
                const char *name;
                int style;
            };
            for (const Style &st : {Style{"Linear", AnC_Style_Linear}, Style{"Discrete", AnC_Style_Discrete},
                                    Style{"Sample-Hold", AnC_Style_Sample_Hold}, Style{"Bar", AnC_Style_Bar},
                                    Style{"Bar Chart", AnC_Style_Bar_Chart},
                                    Style{"Square-Wave", AnC_Style_Square_Wave}})
                menu_entry(s, st.name, check(first->draw_style == st.style),
                           an_panel_draw_right_click_style_select);
            menu_sub(m, "Draw Style", s);
        }
        if (first->draw_style == AnC_Style_Bar_Chart && first->data.thresh_kind != VeC_Thresh_None)
            menu_entry(m, "Use Compliance Colors", check(f & AnC_Flag_Compliance_Colors));
    }
    menu_separator(m);
    for (const char *e : {"Export Graph Data to Spreadsheet", "Make Graph Template", "Load Data Into Template"})
        menu_entry(m, e);
    if (an_list_count(panel->zones) > 1) menu_entry(m, "Remove This Graph");
    if (count > 0) {
        KelT_Ll_Desc *s = Kel_Ll_Create();
        if (!s) return;
        for (int i = 0; i < count; i++) {
            char label[AnC_Text_Size] = "";
            an_panel_draw_ordinate_label_determine(zone, an_zone_vector(zone, i), label);
            menu_entry(s, label, 0, an_panel_draw_right_click_remove_select);
        }
        menu_sub(m, "Remove Trace", s);
    }
}

void refresh_window(AnT_Panel *panel) {
    if (panel->window) Hux_Dbox_Refresh_Force(panel->window);
}
void record(AnT_Panel *panel) { an_model_unsave_core(Amptr, panel, AnC_Unsave_Changed); }

} // namespace

void an_panel_draw_right_click(AnT_Panel *panel, HuxT_Point point) {
    KEL_FN("an_panel_draw_right_click");
    if (!panel || !panel->window) return;
    if (Hux_Dbox_Focus_Get() != panel->window) {
        Hux_Dbox_Activate(panel->window);
        return;
    }
    AnT_Zone *zone = an_panel_zone_pt_find(panel, point);
    if (zone && an_list_count(zone->vectors) == 0 && panel->hide_labels) return;
    auto *st = static_cast<AnT_Panel_Menu_State *>(Kel_Catmem_Alloc(HuxI_Memory_Desc, sizeof(AnT_Panel_Menu_State)));
    if (!st) return;
    st->point = point;
    st->panel = panel;
    st->zone = zone;
    KelT_Ll_Desc *entries = Kel_Ll_Create();
    if (!entries) {
        Kel_Unimem_Free(st);
        return;
    }
    if (zone) graph_menu(entries, panel, zone);
    else panel_menu(entries, panel);
    HuxT_Area cell{0, 0};
    int extra = 0;
    Hux_Char_Area(8, &cell, &extra);
    HuxT_Bbox win{};
    Hux_Dbox_Bounds_Get(panel->window, &win);
    const HuxT_Point corner = {static_cast<short>(point.x + win.x1 - cell.width),
                               static_cast<short>(point.y + win.y1 - (cell.height + extra) / 2)};
    /* A state the previous menu left (its menu closed by its window) goes. */
    menu_state_free(AnI_Panel_Menu_State);
    AnI_Panel_Menu_State = st;
    if (!Hux_Dbox_Mmenu_Open_Core(corner, entries, 0x80000005u, -1, 8, 0, an_panel_draw_right_click_select))
        menu_state_free(st);
}

void an_panel_draw_right_click_select(HuxT_Menu_Event *path) {
    KEL_FN("an_panel_draw_right_click_select");
    AnT_Panel_Menu_State *st = AnI_Panel_Menu_State;
    const char *text = path ? Hux_Dbox_Menu_Item_Text_Get(path, path->index) : nullptr;
    if (!st || !text) {
        menu_state_free(st);
        return;
    }
    AnT_Panel *panel = st->panel;
    AnT_Zone *zone = st->zone;
    const HuxT_Point point = st->point;
    const std::string chosen = text;
    const bool is_check = Hux_Dbox_Menu_Item_State_Get(Hux_Dbox_Menu_Item_Get(path)) & 1;
    const char *parent_text = path->parent ? Hux_Dbox_Menu_Item_Text_Get(path->parent, path->parent->index) : nullptr;
    const std::string parent = parent_text ? parent_text : "";
    /* The state goes before the entry runs: an entry may open another
    ** menu, or end the window. */
    menu_state_free(st);
    auto is = [&](const char *t) { return chosen == t; };
    auto layout = [&](int mode, int unit) {
        panel->axis_mode = mode;
        if (unit >= 0) panel->time_unit = unit;
        panel->layout_request = 1;
        refresh_window(panel);
    };
    auto flags = [&](unsigned clear, unsigned set) {
        if (!zone) return;
        zone->flags = (zone->flags & ~clear) | set;
        refresh_window(panel);
    };
    if (is("Edit Panel Properties")) an_panelops_dbox_start(panel);
    else if (is("Show Statistic Data")) an_panelops_show_trace_info(panel);
    else if (is("Use Same Vertical Scale")) {
        AnT_Zone *z0 = an_panel_zone(panel, 0);
        if (!z0) return;
        double low = z0->data_box.y0, high = z0->data_box.y1;
        const int n = an_list_count(panel->zones);
        for (int g = 0; g < n; g++) {
            low = std::min(low, an_panel_zone(panel, g)->data_box.y0);
            high = std::max(high, an_panel_zone(panel, g)->data_box.y1);
        }
        for (int g = 0; g < n; g++) an_zoneops_ordinate_min_max_set(an_panel_zone(panel, g), low, high);
        refresh_window(panel);
        record(panel);
    } else if (is("Add Graph")) {
        if (an_panelops_add_zones(panel, an_panel_new_zone_index_pt_find(panel, point), 1, nullptr, -1, 0) == 1) {
            refresh_window(panel);
            record(panel);
        }
    } else if (is("Export All Graph Data to Spreadsheet")) an_panel_export(panel);
    else if (is("Make Panel Template")) {
        if (an_template_panel_unload(panel, 0)) {
            refresh_window(panel);
            record(panel);
        }
    } else if (is("Hide This Panel")) {
        an_model_hide_panel(panel);
        record(panel);
    } else if (is("Seconds")) layout(0, 0);
    else if (is("Months")) layout(0, 1);
    else if (is("Auto-Scale")) layout(1, -1);
    else if (is("Date/Time")) layout(2, -1);
    else if (is("Edit Graph Properties")) an_zoneops_dbox_start(zone);
    else if (is_check) {
        if (!zone) return;
        const bool x_grid = parent == "X Grid", y_grid = parent == "Y Grid";
        if (is("Show Standard Deviation") || is("Show Min/Max")) {
            zone->range_display = is("Show Standard Deviation") ? 1 : 0;
            refresh_window(panel);
        } else if ((x_grid || y_grid) && (is("Disabled") || is("Dashed") || is("Solid"))) {
            const unsigned on = x_grid ? AnC_Flag_X_Grid : AnC_Flag_Y_Grid;
            const unsigned dashed = x_grid ? AnC_Flag_X_Grid_Dashed : AnC_Flag_Y_Grid_Dashed;
            if (is("Disabled")) flags(on, 0);
            else if (is("Dashed")) flags(0, on | dashed);
            else flags(dashed, on);
        } else if (is("Dashed") || is("Thin") || is("Medium") || is("Thick")) {
            flags(0xF, is("Dashed") ? AnC_Flag_Dashed : is("Thin") ? AnC_Flag_Thin
                                                 : is("Medium") ? AnC_Flag_Medium : AnC_Flag_Thick);
        } else if (is("I Bar") || is("Cutout Bar") || is("Ledge") || is("Filled")) {
            flags(0x3C0, is("I Bar") ? AnC_Flag_I_Bar : is("Cutout Bar") ? AnC_Flag_Cutout_Bar
                                             : is("Ledge") ? AnC_Flag_Ledge : AnC_Flag_Filled);
        } else if (is("Off")) flags(0x3C0, 0);
        else if (is("Use Compliance Colors")) {
            zone->flags ^= AnC_Flag_Compliance_Colors;
            refresh_window(panel);
            record(panel);
        }
    } else if (is("Full Vertical Scale")) {
        if (!zone) return;
        an_zone_ordinate_autosize(zone, 0);
        refresh_window(panel);
        record(panel);
    } else if (is("Full Horizontal Scale")) {
        an_panel_abs_minmax_set(panel);
        for (int g = 0; g < an_list_count(panel->zones); g++) {
            AnT_Zone *z = an_panel_zone(panel, g);
            z->bounds_box.x0 = panel->x_min;
            z->bounds_box.x1 = panel->x_max;
        }
        panel->x_zoom = 0;
        refresh_window(panel);
        record(panel);
    } else if (is("Add Statistic")) an_zoneops_add_trace(zone);
    else if (is("Export Graph Data to Spreadsheet")) {
        if (zone) an_panel_zone_export(zone);
    } else if (is("Make Graph Template")) {
        if (zone && an_template_zone_unload(zone, 0)) {
            refresh_window(panel);
            record(panel);
        }
    } else if (is("Load Data Into Template")) {
        if (zone ? an_template_zone_load(zone, 2, 0) : an_template_panel_load(panel, 2, 0)) {
            refresh_window(panel);
            record(panel);
        }
    } else if (is("Remove This Graph")) {
        if (zone) an_zoneops_zone_delete(zone, 1);
    }
}

void an_panel_draw_right_click_style_select(HuxT_Menu_Event *path) {
    KEL_FN("an_panel_draw_right_click_style_select");
    AnT_Panel_Menu_State *st = AnI_Panel_Menu_State;
    const char *text = path ? Hux_Dbox_Menu_Item_Text_Get(path, path->index) : nullptr;
    AnT_Zone *zone = st ? st->zone : nullptr;
    AnT_Panel *panel = st ? st->panel : nullptr;
    menu_state_free(st);
    if (!text || !zone) return;
    const std::string t = text;
    const int style = t == "Discrete" ? AnC_Style_Discrete : t == "Linear" ? AnC_Style_Linear
                    : t == "Sample-Hold" ? AnC_Style_Sample_Hold : t == "Square-Wave" ? AnC_Style_Square_Wave
                    : t == "Bar" ? AnC_Style_Bar : t == "Bar Chart" ? AnC_Style_Bar_Chart : -1;
    if (style < 0) return;
    for (int i = 0; i < an_list_count(zone->vectors); i++) an_zone_vector(zone, i)->draw_style = style;
    refresh_window(panel);
}

void an_panel_draw_right_click_remove_select(HuxT_Menu_Event *path) {
    KEL_FN("an_panel_draw_right_click_remove_select");
    AnT_Panel_Menu_State *st = AnI_Panel_Menu_State;
    AnT_Zone *zone = st ? st->zone : nullptr;
    menu_state_free(st);
    if (!path || !Hux_Dbox_Menu_Item_Get(path) || !zone) return;
    an_zoneops_trace_delete(zone, path->index, 1);
}
