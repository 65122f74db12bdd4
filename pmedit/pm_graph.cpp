/*
** This is the implementation of the parameter models' graph: the panel of
** one graph and one statistic that mirrors the sampled function, its
** markers and impulses drawn over the analysis library's drawing, left
** clicks turned into sample values (a straight line filled between two
** clicks), and the prompts of the four bounds and of the resolution, which
** resample the function.
**
** Every pixel is a double until it is known to lie inside the graph: a
** graph too small to hold its inner area, or a point that maps to no
** finite pixel, draws nothing and takes no click.
*/
#include "pm_int.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

HuxT_Point mouse_handler_pt = {-1, -1};

namespace {

/* ------------------------------------------------------------------------
** The pixel geometry of a graph, as the analysis library's drawing left
** it: its screen rectangle, units per pixel and visible box.
*/
struct Geometry {
    bool ok = false;
    double x = 0, y = 0, w = 0, h = 0; /* the graph's rectangle */
    double xs = 1, ys = 1;             /* units per pixel */
    double ox = 0, oy = 0;             /* the pixel of the origin */
    double left = 0, top = 0, right = 0, bottom = 0; /* the inner rectangle */

    explicit Geometry(const AnT_Zone *z) {
        if (!z) return;
        x = z->left;
        y = z->top;
        w = z->width;
        h = z->height;
        xs = z->x_scale;
        ys = z->y_scale;
        ox = std::trunc(x + 2 - z->visible_box.x0 / xs);
        oy = std::trunc(y + h - 3 + z->visible_box.y0 / ys);
        /* Held within what a device point can take. */
        left = std::fmax(x + 2, -32000);
        top = std::fmax(y + 2, -32000);
        right = std::fmin(x + 2 + w - 5, 32000);
        bottom = std::fmin(y + 2 + h - 5, 32000);
        ok = w > 6 && h > 6 && xs > 0 && ys > 0 && std::isfinite(xs) && std::isfinite(ys) &&
             std::isfinite(ox) && std::isfinite(oy);
    }
    /* The pixel of a point of the graph, false when it is not inside the
    ** inner rectangle (a point that maps to no number is not). */
    bool pixel(double a, double b, double *px, double *py) const {
        *px = std::trunc(ox + a / xs);
        *py = std::trunc(oy - b / ys);
        return *px >= left && *px <= right && *py >= top && *py <= bottom;
    }
    bool inside(int px, int py) const {
        return px >= left && px <= right && py >= top && py <= bottom;
    }
};

/* The device point of a window point of the graph's dialog. */
QelT_Point device_point(int dx, int dy, double x, double y) {
    return QelT_Point{static_cast<short>(x - dx), static_cast<short>(y - dy)};
}

/* ------------------------------------------------------------------------
** The prompts.  Each bound's prompt (and the resolution's) answers for the
** model it was opened on: several may be open at once, in several windows,
** and the toolkit answers them in the order they were asked, so each keeps
** the models of its open prompts in that order.
*/
constexpr int kResolution = PMC_PROMPT_RESOLUTION;

struct Bound_Prompt {
    const char *label;
    double PmT_Model::*bound;
};
const Bound_Prompt kBounds[4] = {
    {"Abscissa Lower Bound:", &PmT_Model::Abc_Lb},
    {"Abscissa Upper Bound:", &PmT_Model::Abc_Ub},
    {"Ordinate Lower Bound:", &PmT_Model::Ord_Lb},
    {"Ordinate Upper Bound:", &PmT_Model::Ord_Ub},
};

std::deque<PmT_Model *> &prompt_models(int prompt) {
    static std::deque<PmT_Model *> open[PMC_PROMPT_COUNT];
    return open[prompt];
}

template <int B> void bound_done() {
    KEL_FN("pm_assign_bound");
    if (PmT_Model *m = pm_prompt_take(B)) pm_assign_bound(m, B);
}
template <int B> void bound_cancel() {
    KEL_FN("pm_cancel_assign_bound");
    if (PmT_Model *m = pm_prompt_take(B)) pm_cancel_assign_bound(m, B);
}
const HuxT_Proc kBoundDone[4] = {bound_done<0>, bound_done<1>, bound_done<2>, bound_done<3>};
const HuxT_Proc kBoundCancel[4] = {bound_cancel<0>, bound_cancel<1>, bound_cancel<2>,
                                   bound_cancel<3>};

void res_done() {
    KEL_FN("pm_assign_res");
    if (PmT_Model *m = pm_prompt_take(kResolution)) pm_assign_res(m);
}
void res_cancel() { pm_prompt_take(kResolution); }


void bound_prompt_open(int b) {
    PmT_Model *m = Pmptr;
    if (!m || m->bound_prompt_open[b]) return; /* one prompt per bound */
    if (!pm_kind_of(m).graph) {
        Hux_Restore_Button();
        return;
    }
    const intptr_t at = pm_prompt_point();
    m->bound_prompt_open[b] = 1;
    pm_prompt_push(b, m);
    Hux_Prompt_Open(kBounds[b].label, at, "", kBoundDone[b], kBoundCancel[b], Kel_Vnop, 1);
}

/* ------------------------------------------------------------------------
** Resampling with spares: the function and the trace come back as they
** were when any step fails.
*/
enum Resize_Outcome { Resized, No_Spare_Function, No_Spare_Trace, Resize_Failed, Sync_Failed };

Resize_Outcome graph_resize(PmT_Model *m, double lo, double hi, double spacing) {
    PmT_Function *f = m->Function_Ptr;
    PmT_Function spare{};
    if (pm_function_xfer(f, &spare) != 1) return No_Spare_Function;
    /* The spare trace first: the function is not resized unless the trace
    ** can be put back. */
    AnT_Vector *spare_trace = an_vector_create();
    if (!spare_trace) {
        pm_function_contents_free(&spare);
        return No_Spare_Trace;
    }
    an_vector_copy(m->trace, spare_trace);
    if (pm_function_resize(f, lo, m->Ord_Lb, hi, m->Ord_Ub, spacing) != 1) {
        pm_function_contents_free(&spare);
        an_dealloc_vector(spare_trace);
        return Resize_Failed;
    }
    if (pm_vector_sync(m, f) != 1) {
        pm_function_contents_free(f);
        *f = spare; /* the copy's samples are the function's again */
        int at = Kel_Ll_Position_Of(m->zone->vectors, m->trace);
        if (at >= 0) m->zone->vectors->items[at] = spare_trace;
        an_dealloc_vector(m->trace);
        m->trace = spare_trace;
        return Sync_Failed;
    }
    pm_function_contents_free(&spare);
    an_dealloc_vector(spare_trace);
    return Resized;
}

void memory_message(const char *what) {
    Kel_Ring(1);
    Hux_Msg(2, what, "Not enough memory available.", "");
}

/* A value held within the function's ordinate range (one that is no
** number takes its low end). */
double in_range(const PmT_Function *f, double v) { return std::fmax(f->y_min, std::fmin(v, f->y_max)); }

/* Whether a click's value may become a sample: one within the ordinate
** range is taken, one less than a pixel (units_per_pixel) beyond an end is
** that end (the graph's edge rows), and any other is refused with a
** message, so that the curve never holds what the user did not see. */
bool sample_value_take(const PmT_Function *f, double units_per_pixel, double *v) {
    if (*v >= f->y_min && *v <= f->y_max) return true;
    if (*v >= f->y_min - units_per_pixel && *v <= f->y_max + units_per_pixel) {
        *v = in_range(f, *v);
        return true;
    }
    char line[160], range[160];
    std::snprintf(line, sizeof line, "Value (%g) is outside the ordinate range.", *v);
    std::snprintf(range, sizeof range, "A sample lies between %g and %g.", f->y_min, f->y_max);
    Hux_Msg(2, line, range, "");
    return false;
}

} // namespace

/* ========================================================================
** The prompts' models
*/
void pm_prompt_push(int prompt, PmT_Model *m) { prompt_models(prompt).push_back(m); }

PmT_Model *pm_prompt_take(int prompt) {
    std::deque<PmT_Model *> &open = prompt_models(prompt);
    if (open.empty()) return nullptr;
    PmT_Model *m = open.front();
    open.pop_front();
    return pm_model_alive(m) ? m : nullptr;
}

intptr_t pm_prompt_point(void) {
    Hux_Sector_Corner(&P);
    return Hux_Point_Pack(P.x, P.y);
}

/* ========================================================================
** Creating and closing the graph
*/
void pm_panel_init(PmT_Model *m, const int box[4], const char *x_name, const char *y_name,
                   const char *panel_name) {
    KEL_FN("pm_panel_init");
    if (!m) return;
    /* The panel belongs to the model's configuration whichever is current. */
    AnT_Model *current = Amptr;
    Amptr = &m->analysis;
    m->panel = an_panel_create();
    m->trace = m->panel ? an_vector_create() : nullptr;
    m->zone = m->panel ? an_panel_zone(m->panel, 0) : nullptr;
    if (!m->trace || !m->zone || Kel_Ll_Append_Tail(m->zone->vectors, m->trace) != 1) {
        an_dealloc_vector(m->trace);
        an_panel_destroy(m->panel);
        m->panel = nullptr;
        m->zone = nullptr;
        m->trace = nullptr;
        Amptr = current;
        return;
    }
    AnT_Panel *panel = m->panel;
    panel->show_title = 1; /* the display flag */
    m->zone->kind = AnC_Zone_As_Is;
    Kel_Str_Dyn_Replace(&m->trace->horiz_label, x_name);
    Kel_Str_Dyn_Replace(&m->trace->vert_label, y_name);
    m->trace->color = 0;
    panel->stored_rect = {box[0] + 10, box[1] + 10, box[2] - 10, box[3] - 10};
    An_Panel_Base_Init(panel, pm_panel_set_extrema);
    m->trace->draw_style = AnC_Style_Own;
    Kel_Str_Dyn_Replace(&panel->title, panel_name);
    bool listed = Kel_Ll_Append_Tail(m->analysis.panels, panel) == 1;
    if (listed) an_create_trace_panel(panel, 456, 0, 1);
    Amptr = current;
    if (!panel->window) {
        if (listed) Kel_Ll_Delete_Element(m->analysis.panels, panel);
        an_panel_destroy(panel);
        m->panel = nullptr;
        m->zone = nullptr;
        m->trace = nullptr;
        return;
    }
    Hux_Dbox_Action_Set(panel->window, 1, pm_handle_mouse);
    Hux_Dbox_Set_Strings(panel->window, "set value", "", "unbind");
    Hux_Dbox_Action_Set(panel->window, 4, pm_handle_draw);
    Hux_Dbox_Action_Set(panel->window, 6, pm_handle_destroy);
    m->zone->draw_request = 1;
}

void pm_graph_close(PmT_Model *m) {
    if (!m || !m->panel) return;
    AnT_Panel *panel = m->panel;
    m->panel = nullptr;
    m->zone = nullptr;
    m->trace = nullptr;
    mouse_handler_pt = {-1, -1};
    /* The window owns the panel: its destroy action takes the panel out of
    ** the configuration and frees it. */
    if (panel->window && panel->free_with_window) {
        Hux_Dbox_Destroy(panel->window);
        return;
    }
    Kel_Ll_Delete_Element(m->analysis.panels, panel);
    an_panel_destroy(panel);
}

void pm_panel_set_extrema(AnT_Zone *zone) {
    PmT_Model *m = pm_zone_owner(zone);
    if (!m || !m->trace) return;
    const PmT_Kind &k = pm_kind_of(m);
    VeT_Vector &d = m->trace->data;
    Ve_Set_Extrema(&d);
    AnT_Box box;
    if (k.full_turn) box = {d.min_time, m->Ord_Lb, 360.0, m->Ord_Ub};
    else if (k.graph) box = {d.min_time, d.min_val, d.max_time, d.max_val};
    else return;
    zone->visible_box = box;
    zone->bounds_box = box;
}

/* ========================================================================
** The function and its trace
*/
int pm_vector_sync(PmT_Model *m, const PmT_Function *f) {
    AnT_Vector *t = m ? m->trace : nullptr;
    if (!t || !f) return -1;
    VeT_Vector &d = t->data;
    const int n = f->values ? f->num_samples : 0;
    if (d.length != n || !d.abscissae) {
        Ve_Free(&d);
        if (Ve_Alloc_Entries(&d, n) != 1) return -1;
    }
    t->first_index = 0;
    t->last_index = n - 1;
    if (Ve_Time_Prepare(&d, 1) != 1) return -1;
    const double x_min = f->x_min, spacing = f->x_spacing;
    const double *values = f->values;
    double *abscissae = d.abscissae, *ordinates = d.ordinates;
    for (int i = 0; i < n; i++) {
        abscissae[i] = i * spacing + x_min;
        ordinates[i] = values[i];
    }
    Ve_Set_Extrema(&d);
    return 1;
}

void pm_graph_bounds_set(PmT_Model *m) {
    if (!m || !m->zone) return;
    const AnT_Box box = {m->Abc_Lb, m->Ord_Lb, m->Abc_Ub, m->Ord_Ub};
    m->zone->visible_box = box;
    m->zone->bounds_box = box;
}

void pm_draw_model(PmT_Model *m) {
    if (!m) return;
    const PmT_Kind &k = pm_kind_of(m);
    if (k.fills_tool && m->panel && m->panel->window) {
        const HuxT_Bbox tool = {0, 0, Hux_Tool_Width(), Hux_Tool_Height()};
        Hux_Dbox_Bounds_Set(m->panel->window, &tool);
    }
    if (k.graph && m->Function_Ptr) {
        const PmT_Function *f = m->Function_Ptr;
        m->Ord_Ub = f->y_max;
        m->Ord_Lb = f->y_min;
        m->Abc_Lb = f->x_min;
        m->Abc_Ub = f->x_min + f->num_samples * f->x_spacing;
        pm_graph_bounds_set(m);
        pm_function_draw(m);
    }
    if (k.view_draw) k.view_draw(m);
}

void pm_function_draw(PmT_Model *m) {
    if (!m || !m->panel || !m->zone) return;
    m->panel->x_min = m->Abc_Lb;
    m->panel->x_max = m->Abc_Ub;
    m->zone->bounds_box.x0 = m->Abc_Lb;
    m->zone->bounds_box.x1 = m->Abc_Ub;
    if (HuxT_Dbox *window = m->panel->window) {
        Hux_Sensarea_Srcdesc_Valid_Set(Hux_Dbox_Sensarea_Get(window), 0);
        Hux_Dbox_Refresh_Force(window);
    }
}

void pm_unbind(PmT_Model *m) {
    if (m) m->last_entry = -1;
}

void pm_3d_refresh(PmT_Model *m) {
    Hux_Restore_Button();
    if (m && pm_kind_of(m).view_draw) pm_kind_of(m).view_draw(m);
}

/* ========================================================================
** The panel window's actions
*/
int pm_handle_mouse(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event) {
    KEL_FN("pm_handle_mouse");
    PmT_Model *m = pm_graph_owner(dbox);
    if (!m || !event) return 0;
    switch (event->button) {
    case 0:
        if (!pm_kind_of(m).edits) {
            Hux_Dbox_Refresh_Force(dbox);
            break;
        }
        /* The draw action applies the click, so that it and its drawing are
        ** one step. */
        mouse_handler_pt = Hux_Point;
        Hux_Dbox_Refresh_Force(dbox);
        pm_3d_refresh(m);
        break;
    case 1:
    case 2: pm_unbind(m); break;
    default: break;
    }
    return 0;
}

/* The window may go without the editor asking (the user closes it, the
** toolkit closes every window): the model forgets its graph before the
** analysis library's destroy action frees the panel. */
int pm_handle_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event) {
    KEL_FN("pm_handle_destroy");
    if (PmT_Model *m = pm_graph_owner(dbox)) {
        m->panel = nullptr;
        m->zone = nullptr;
        m->trace = nullptr;
        mouse_handler_pt = {-1, -1};
    }
    return an_panel_dbox_destroy(dbox, event);
}

int pm_handle_draw(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event) {
    KEL_FN("pm_handle_draw");
    an_panel_draw(dbox, event);
    pm_draw_vector_entries(dbox);
    pm_draw_all_impulses(dbox);
    return 0;
}

void pm_draw_vector_entries(HuxT_Dbox *dbox) {
    PmT_Model *m = pm_graph_owner(dbox);
    PmT_Function *f = m ? m->Function_Ptr : nullptr;
    if (!f || !m->trace || !m->zone) return;
    const Geometry g(m->zone);
    if (!g.ok) return; /* no marker, and a pending click waits */
    VeT_Vector &d = m->trace->data;
    const int n = f->values && d.length == f->num_samples ? f->num_samples : 0;
    const HuxT_Point click = mouse_handler_pt;
    if (!(click.x == -1 && click.y == -1) && g.inside(click.x, click.y)) {
        mouse_handler_pt = {-1, -1};
        /* pm_calc_left_click_graph_coords */
        const double x = g.xs * (click.x - g.ox);
        double y = g.ys * (g.oy - click.y);
        const double at = std::trunc((x - f->x_min) / f->x_spacing);
        /* A value refused says why and sets nothing; the binding stays. */
        if (at >= 0 && at < n && sample_value_take(f, g.ys, &y)) {
            const int k = static_cast<int>(at);
            if (m->last_entry >= 0 && m->last_entry < n && k != m->last_entry) {
                /* The straight line from the last sample set, which keeps
                ** its value, to this one, held within the ordinate range
                ** (the last sample may lie outside it, as a file holds it). */
                const int last = m->last_entry, dist = std::abs(k - last), sign = k > last ? 1 : -1;
                const double base = d.ordinates[last], step = (y - base) / dist;
                for (int w = 1; w <= dist; w++) {
                    const int i = last + w * sign;
                    f->values[i] = d.ordinates[i] = in_range(f, base + w * step);
                }
                f->values[k] = d.ordinates[k] = y;
            } else {
                f->values[k] = d.ordinates[k] = y;
            }
            m->last_entry = k;
            m->last_value = y;
            pm_model_changed(m);
        }
    }
    if (n == 0) return;
    /* The markers, through the device as the analysis library draws. */
    QelT_Device_Procs *dev = QelS_Device_Procs;
    int dx = 0, dy = 0;
    Hux_Dbox_Device_Offset_Get(dbox, &dx, &dy);
    dev->window_select(Hux_Dbox_Native_Handle_Get(dbox));
    dev->color_set(HuxS_Imp_Mono ? 1 : m->trace->color);
    const QelT_Point size = {2, 2};
    const double *abscissae = d.abscissae, *ordinates = d.ordinates;
    const double start = d.start, step = d.step;
    for (int i = 0; i < n; i++) {
        const double a = step != 0.0 || !abscissae ? start + i * step : abscissae[i];
        double px, py;
        if (g.pixel(a, ordinates[i], &px, &py))
            dev->rectangle_fill(device_point(dx, dy, px - 1, py - 1), size);
    }
}

namespace {

/* One impulse in the graph's geometry: the stem from the abscissa axis up
** to its area and the head above it, at the pixels computed in double and
** drawn only when every one of them is a device point. */
void impulse_draw(HuxT_Dbox *dbox, const Geometry &g, const PmT_Impulse &impulse, int color) {
    const double bx = std::trunc(g.ox + impulse.x / g.xs - 1.0);
    const double top = std::trunc(g.oy - impulse.area / g.ys + 5.0);
    auto fits = [](double v) { return v >= -32000 && v <= 32000; }; /* with the head's reach */
    if (!fits(bx) || !fits(top) || !fits(g.oy - top)) return;
    const short x = static_cast<short>(bx), t = static_cast<short>(top);
    const HuxT_Rect stem = {x, t, 2, static_cast<short>(g.oy - top)};
    Hux_Dbox_Draw_Filled_Rect(dbox, &stem, color, color);
    const HuxT_Point head[3] = {{static_cast<short>(x - 4), t},
                                {static_cast<short>(x + 1), static_cast<short>(t - 6)},
                                {static_cast<short>(x + 6), t}};
    Hux_Dbox_Draw_Poly(dbox, head, 3, color);
}

} // namespace

void pm_draw_impulse(HuxT_Dbox *dbox, const PmT_Impulse *impulse, int color) {
    PmT_Model *m = pm_graph_owner(dbox);
    if (!m || !impulse) return;
    const Geometry g(m->zone);
    if (g.ok) impulse_draw(dbox, g, *impulse, color);
}

/* The device's clip is the graph's inner area while the impulses are drawn
** (an impulse outside the shown range is cut away) and is put back after,
** also when there is none to draw. */
void pm_draw_all_impulses(HuxT_Dbox *dbox) {
    PmT_Model *m = pm_graph_owner(dbox);
    if (!m || !pm_kind_of(m).impulses || !m->Function_Ptr || !m->zone) return;
    const AnT_Zone *z = m->zone;
    QelT_Device_Procs *dev = QelS_Device_Procs;
    int dx = 0, dy = 0;
    Hux_Dbox_Device_Offset_Get(dbox, &dx, &dy);
    dev->window_select(Hux_Dbox_Native_Handle_Get(dbox));
    QelT_Point origin, size;
    dev->clip_get(&origin, &size);
    const QelT_Point inner = {static_cast<short>(std::fmax(z->width - 4, 0)),
                              static_cast<short>(std::fmax(z->height - 4, 0))};
    dev->clip_set(device_point(dx, dy, z->left + 2, z->top + 2), inner);
    const Geometry g(z);
    const KelT_Ll_Desc *impulses = m->Function_Ptr->impulses;
    if (g.ok && impulses) {
        const int color = HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get();
        for (int i = 0; i < impulses->count; i++)
            impulse_draw(dbox, g, *static_cast<const PmT_Impulse *>(impulses->items[i]), color);
    }
    dev->clip_set(origin, size);
}

/* ========================================================================
** Bounds and resolution
*/
extern "C" void pm_set_abs_lower_bound(void) {
    KEL_FN("pm_set_abs_lower_bound");
    bound_prompt_open(PMC_BOUND_ABS_LOWER);
}
extern "C" void pm_set_abs_upper_bound(void) {
    KEL_FN("pm_set_abs_upper_bound");
    bound_prompt_open(PMC_BOUND_ABS_UPPER);
}
extern "C" void pm_set_ord_lower_bound(void) {
    KEL_FN("pm_set_ord_lower_bound");
    bound_prompt_open(PMC_BOUND_ORD_LOWER);
}
extern "C" void pm_set_ord_upper_bound(void) {
    KEL_FN("pm_set_ord_upper_bound");
    bound_prompt_open(PMC_BOUND_ORD_UPPER);
}

void pm_cancel_assign_bound(PmT_Model *m, int bound) {
    Hux_Restore_Button();
    m->bound_prompt_open[bound] = 0;
}

int pm_test_bounds(const PmT_Model *m) {
    const PmT_Kind &k = pm_kind_of(m);
    const bool finite = std::isfinite(m->Abc_Lb) && std::isfinite(m->Abc_Ub) &&
                        std::isfinite(m->Ord_Lb) && std::isfinite(m->Ord_Ub);
    bool ok = finite && m->Abc_Lb < m->Abc_Ub && m->Ord_Lb < m->Ord_Ub &&
              m->Ord_Lb >= k.ord_floor && m->Ord_Ub <= k.ord_ceiling;
    if (k.full_turn) ok = ok && m->Abc_Lb == 0.0 && m->Abc_Ub == 360.0;
    return ok ? 1 : -1;
}

int pm_assign_bound(PmT_Model *m, int bound) {
    Hux_Restore_Button();
    double &value = m->*kBounds[bound].bound;
    const double old = value;
    value = std::atof(Hux_String);
    m->bound_prompt_open[bound] = 0;
    if (value == old) return -1;
    if (pm_test_bounds(m) != 1 || Kel_Str_Is_Double(Hux_String) != 1) {
        value = old;
        Hux_Msg(1, "illegal bound assignment", "", "");
        return -1;
    }
    if (!m->Function_Ptr || !m->trace || !m->zone) {
        value = old; /* no graph to resample */
        return -1;
    }
    double lo = m->Abc_Lb, hi = m->Abc_Ub, step = 0;
    if (Kel_Segment_Mark(m->Abc_Lb, m->Abc_Ub, &lo, &hi, &step) != 1) {
        lo = m->Abc_Lb;
        hi = m->Abc_Ub;
    }
    if (graph_resize(m, lo, hi, m->Function_Ptr->x_spacing) != Resized) {
        value = old;
        memory_message("Resizing operation failed.");
        return -1;
    }
    m->Abc_Lb = lo;
    m->Abc_Ub = hi;
    m->zone->bounds_box = {m->Abc_Lb, m->Ord_Lb, m->Abc_Ub, m->Ord_Ub};
    pm_draw_model(m);
    pm_draw_header(m);
    if (pm_kind_of(m).edits) pm_model_changed(m);
    return 1;
}

extern "C" void pm_change_res(void) {
    KEL_FN("pm_change_res");
    PmT_Model *m = Pmptr;
    const char *label = m ? pm_kind_of(m).res_label : nullptr;
    if (!label) {
        Hux_Restore_Button();
        return;
    }
    const intptr_t at = pm_prompt_point();
    pm_prompt_push(kResolution, m);
    Hux_Prompt_Open(label, at, "", res_done, res_cancel, Kel_Vnop, 1);
}

int pm_assign_res(PmT_Model *m) {
    const int n = Kel_Str_To_Int(Hux_String);
    if (n <= 0) {
        Hux_Restore_Button();
        Hux_Msg(1, "sample count must be positive.", "", "");
        return -1;
    }
    pm_unbind(m);
    const PmT_Kind &k = pm_kind_of(m);
    if (!k.resample || k.resample(m, n) != 1) return -1;
    Hux_Restore_Button();
    pm_draw_model(m);
    pm_draw_header(m);
    pm_model_changed(m);
    return 1;
}

int pm_function_resample(PmT_Model *m, int n) {
    if (!m->Function_Ptr || !m->trace || !m->zone) return -1;
    const Resize_Outcome r = graph_resize(m, m->Abc_Lb, m->Abc_Ub, (m->Abc_Ub - m->Abc_Lb) / n);
    if (r == Resized) return 1;
    if (r == No_Spare_Function || r == Resize_Failed) Hux_Restore_Button();
    memory_message("Resolution change failed.");
    return -1;
}
