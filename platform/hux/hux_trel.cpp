/*
** The GUI toolkit's three-dimensional model views (hux.h, "Three-dimensional
** model views"): a model's points and quadrilaterals, its view transform
** turned and scaled about the view's axes, and its refresh, which projects
** the transformed points orthographically into the display box and paints
** the quadrilaterals farthest first.  Also the generic menu's entry
** refresh and the move suppression of sensitive areas.
*/
#include "hux_internal.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <cmath>
#include <cstring>
#include <vector>

namespace drv = hux::driver;

namespace {

TrelT_Model *trel_current = nullptr;

/* Depth steps of the painter's order: fine enough for any display box. */
constexpr int kDepthSteps = 512;

void identity(double t[4][4]) {
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) t[r][c] = r == c ? 1.0 : 0.0;
}

/* t = m * t */
void premultiply(double t[4][4], const double m[4][4]) {
    double out[4][4];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            double s = 0;
            for (int k = 0; k < 4; k++) s += m[r][k] * t[k][c];
            out[r][c] = s;
        }
    std::memcpy(t, out, sizeof out);
}

/* The cosine and sine of whole degrees, exact at multiples of 90. */
void cos_sin(int degrees, double *c, double *s) {
    const int d = ((degrees % 360) + 360) % 360;
    switch (d) {
    case 0: *c = 1, *s = 0; return;
    case 90: *c = 0, *s = 1; return;
    case 180: *c = -1, *s = 0; return;
    case 270: *c = 0, *s = -1; return;
    default: break;
    }
    const double a = d * (M_PI / 180.0);
    *c = std::cos(a);
    *s = std::sin(a);
}

/* Turns the current model's view about axis (0 x, 1 y, 2 z). */
void rotate(int axis, int degrees) {
    TrelT_Model *m = trel_current;
    if (!m || !m->open) return;
    double c, s;
    cos_sin(degrees, &c, &s);
    double r[4][4];
    identity(r);
    const int a = (axis + 1) % 3, b = (axis + 2) % 3; /* the plane turned */
    r[a][a] = c;
    r[a][b] = -s;
    r[b][a] = s;
    r[b][b] = c;
    premultiply(m->transform, r);
    Trel_Refresh();
}

void zoom(double factor, bool in) {
    TrelT_Model *m = trel_current;
    if (!m || !m->open || !std::isfinite(factor) || !(factor > 0)) return;
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++) m->transform[r][c] = in ? m->transform[r][c] * factor
                                                            : m->transform[r][c] / factor;
    Trel_Refresh();
}

/* The projection of the model's view volume onto its display box. */
struct Projection {
    double x0, xs, y0, ys, z0, zs; /* screen = origin + coordinate * scale */
    explicit Projection(const TrelT_Model *m) {
        const HuxT_Bbox &b = m->display_box;
        const double w = b.x2 - b.x1, h = b.y2 - b.y1;
        auto axis = [](double hi, double lo, double from, double size, double *o, double *s) {
            const double range = hi - lo;
            if (!(range > 0) || !std::isfinite(range)) {
                *s = 0;
                *o = from + size / 2;
            } else {
                *s = size / range;
                *o = from - lo * *s;
            }
        };
        axis(m->volume[0], m->volume[1], b.x1, w, &x0, &xs);
        /* y upwards: the top of the volume at the top of the box */
        axis(m->volume[2], m->volume[3], 0, h, &y0, &ys);
        y0 = b.y2 - y0;
        ys = -ys;
        axis(m->volume[4], m->volume[5], 0, kDepthSteps - 1, &z0, &zs);
    }
};

/* A point as the view shows it: its pixel, and its depth step; x is
** kOutside for a point that does not lie in the display box. */
struct Screen_Point {
    short x, y;
    int z;
};
constexpr short kOutside = SHRT_MIN;

double view_coordinate(const double (*t)[4], int r, const double *v) {
    return t[r][0] * v[0] + t[r][1] * v[1] + t[r][2] * v[2] + t[r][3];
}

/* The pixel and depth of a model point (pixel coordinates truncated). */
void project_xyz(const TrelT_Model *m, const Projection &p, const double *v, double *x, double *y,
                 double *z) {
    *x = std::trunc(p.x0 + view_coordinate(m->transform, 0, v) * p.xs);
    *y = std::trunc(p.y0 + view_coordinate(m->transform, 1, v) * p.ys);
    *z = p.z0 + view_coordinate(m->transform, 2, v) * p.zs;
}

bool inside(const HuxT_Bbox &b, double x, double y) {
    return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
}

/* Draws through the device table, or into the window's display list when
** the toolkit's own screen is the device. */
struct Painter {
    QelT_Device_Procs *dev = QelS_Device_Procs;
    bool screen = hux_device_is_screen();
    void polygon(const QelT_Point *pts, int n, int color, bool fill) {
        if (!screen) {
            dev->color_set(color);
            if (fill) dev->polygon_fill(pts, n);
            else dev->polygon_draw(pts, n);
            return;
        }
        drv::Figure f = hux_fig(fill ? "fill_polygon" : "polygon", color);
        f.points.assign(pts, pts + n);
        hux_figure_draw(std::move(f), QELC_PIXOP_COPY);
    }
    void line(QelT_Point a, QelT_Point b, int color) {
        if (!screen) {
            dev->color_set(color);
            dev->line_draw(a, b);
            return;
        }
        drv::Figure f = hux_fig("path", color);
        f.points = {a, b};
        f.width = 1.0;
        hux_figure_draw(std::move(f), QELC_PIXOP_COPY);
    }
};

} // namespace

extern "C" void Trel_Init(void) { trel_current = nullptr; }

extern "C" void Trel_Free_Model(TrelT_Model *model) {
    if (!model || !model->open) return;
    Kel_Free_Memory(model->points);
    Kel_Free_Memory(model->polygons);
    model->points = nullptr;
    model->polygons = nullptr;
    model->point_count = model->polygon_count = model->polygon_capacity = 0;
    model->rows = model->cols = 0;
    model->open = 0;
    if (trel_current == model) trel_current = nullptr;
}

extern "C" int Trel_Open_Model(TrelT_Model *model, int rows, int cols) {
    if (!model) return -1;
    Trel_Free_Model(model);
    std::memset(model, 0, sizeof *model);
    identity(model->transform);
    model->window = hux_g().current_window;
    const long long count = static_cast<long long>(rows) * cols;
    if (rows < 1 || cols < 1 || count > (1LL << 28)) return -1;
    model->points = static_cast<double *>(Kel_Alloc_Memory(sizeof(double) * 3 * count));
    if (!model->points) return -1;
    model->rows = rows;
    model->cols = cols;
    model->open = 1;
    return 1;
}

extern "C" void Trel_Set_Model(TrelT_Model *model) { trel_current = model; }
extern "C" TrelT_Model *Trel_Current_Model(void) { return trel_current; }

extern "C" void Trel_Set_Model_Color(TrelT_Model *model, int color) {
    if (model) model->color = color;
}

extern "C" void Trel_Set_Display_Area(TrelT_Model *model, const HuxT_Bbox *box) {
    if (model && box) model->display_box = *box;
}

extern "C" void Trel_Set_View_Volume(double x_max, double x_min, double y_max, double y_min,
                                     double z_max, double z_min) {
    if (!trel_current) return;
    const double v[6] = {x_max, x_min, y_max, y_min, z_max, z_min};
    std::memcpy(trel_current->volume, v, sizeof v);
}

extern "C" void Trel_Reset_Model(void) {
    if (!trel_current) return;
    trel_current->point_count = 0;
    trel_current->polygon_count = 0;
}

extern "C" int Trel_Add_Point(const double *point) {
    TrelT_Model *m = trel_current;
    if (!m || !m->open || !point || m->point_count >= m->rows * m->cols) return -1;
    std::memcpy(m->points + 3 * m->point_count, point, sizeof(double) * 3);
    return m->point_count++;
}

extern "C" int Trel_Add_Polygon(int a, int b, int c, int d) {
    TrelT_Model *m = trel_current;
    if (!m || !m->open) return -1;
    for (int i : {a, b, c, d})
        if (i < 0 || i >= m->point_count) return -1;
    if (m->polygon_count == m->polygon_capacity) {
        const int grown = m->polygon_capacity ? m->polygon_capacity * 2 : m->rows * m->cols;
        auto *more = static_cast<int *>(Kel_Alloc_Memory(sizeof(int) * 4 * size_t(grown)));
        if (!more) return -1;
        if (m->polygons) std::memcpy(more, m->polygons, sizeof(int) * 4 * m->polygon_count);
        Kel_Free_Memory(m->polygons);
        m->polygons = more;
        m->polygon_capacity = grown;
    }
    int *q = m->polygons + 4 * m->polygon_count++;
    q[0] = a, q[1] = b, q[2] = c, q[3] = d;
    return 1;
}

extern "C" void Trel_Refresh(void) {
    TrelT_Model *m = trel_current;
    if (!m || !m->open) return;
    const HuxT_Bbox box = m->display_box;
    if (box.x2 <= box.x1 || box.y2 <= box.y1) return;
    Hux_Globals &g = hux_g();
    auto window = g.windows.find(m->window);
    if (window == g.windows.end()) return; /* its window closed */
    const int keep = g.current_window;
    g.current_window = m->window;
    Painter paint;
    if (paint.screen) hux_win().figures.cover(box);
    else paint.dev->window_select(nullptr);
    const Projection p(m);
    const int points = m->point_count;
    std::unique_ptr<Screen_Point[]> s(new Screen_Point[static_cast<size_t>(points)]);
    {
        /* The view and the projection folded into one affine map. */
        const double(*t)[4] = m->transform;
        const double a0 = t[0][0] * p.xs, a1 = t[0][1] * p.xs, a2 = t[0][2] * p.xs,
                     a3 = p.x0 + t[0][3] * p.xs;
        const double b0 = t[1][0] * p.ys, b1 = t[1][1] * p.ys, b2 = t[1][2] * p.ys,
                     b3 = p.y0 + t[1][3] * p.ys;
        const double c0 = t[2][0] * p.zs, c1 = t[2][1] * p.zs, c2 = t[2][2] * p.zs,
                     c3 = p.z0 + t[2][3] * p.zs;
        const double *v = m->points;
        for (int i = 0; i < points; i++, v += 3) {
            const double x = std::trunc(a3 + a0 * v[0] + a1 * v[1] + a2 * v[2]);
            const double y = std::trunc(b3 + b0 * v[0] + b1 * v[1] + b2 * v[2]);
            const double z = c3 + c0 * v[0] + c1 * v[1] + c2 * v[2];
            const int step = z <= 0 ? 0 : z >= kDepthSteps - 1 ? kDepthSteps - 1 : int(z);
            s[i] = inside(box, x, y) ? Screen_Point{short(x), short(y), step}
                                     : Screen_Point{kOutside, 0, 0};
        }
    }
    /* The quadrilaterals that lie in the box, farthest first: a counting
    ** sort on their mean depth, each written with its corners' pixels in
    ** its place, then painted in that order.  One whose corners fall on one
    ** pixel covers nothing and is left out. */
    struct Quad {
        QelT_Point pts[4];
    };
    const int n = m->polygon_count;
    std::unique_ptr<int[]> step(new int[static_cast<size_t>(n)]);
    std::vector<int> count(kDepthSteps + 1, 0);
    for (int q = 0; q < n; q++) {
        const int *v = m->polygons + 4 * q;
        const Screen_Point &a = s[v[0]], &b = s[v[1]], &c = s[v[2]], &d = s[v[3]];
        const bool out = a.x == kOutside || b.x == kOutside || c.x == kOutside || d.x == kOutside;
        const bool dot = a.x == b.x && a.x == c.x && a.x == d.x && a.y == b.y && a.y == c.y &&
                         a.y == d.y;
        if (out || dot) {
            step[q] = -1;
            continue;
        }
        const int k = (a.z + b.z + c.z + d.z) / 4;
        step[q] = k;
        count[k + 1]++;
    }
    for (int k = 0; k < kDepthSteps; k++) count[k + 1] += count[k];
    const int drawn = count[kDepthSteps];
    std::unique_ptr<Quad[]> order(new Quad[static_cast<size_t>(drawn)]);
    for (int q = 0; q < n; q++) {
        if (step[q] < 0) continue;
        const int *v = m->polygons + 4 * q;
        Quad &out = order[count[step[q]]++];
        for (int k = 0; k < 4; k++) out.pts[k] = {s[v[k]].x, s[v[k]].y};
    }
    for (int q = 0; q < drawn; q++) {
        paint.polygon(order[q].pts, 4, m->color, true);
        paint.polygon(order[q].pts, 4, 0, false);
    }
    if (m->flag == 1) {
        /* The axes over the surface, scaled by the volume's extent. */
        const double extent[3] = {std::max(std::fabs(m->volume[0]), std::fabs(m->volume[1])),
                                  std::max(std::fabs(m->volume[2]), std::fabs(m->volume[3])),
                                  std::max(std::fabs(m->volume[4]), std::fabs(m->volume[5]))};
        for (int a = 0; a < 3; a++) {
            double from[3], to[3];
            for (int k = 0; k < 3; k++) {
                from[k] = m->axes[2 * a][k] * extent[k];
                to[k] = m->axes[2 * a + 1][k] * extent[k];
            }
            double ox, oy, oz, ex, ey, ez;
            project_xyz(m, p, from, &ox, &oy, &oz);
            project_xyz(m, p, to, &ex, &ey, &ez);
            if (!inside(box, ox, oy) || !inside(box, ex, ey)) continue;
            const QelT_Point po = {short(ox), short(oy)}, pe = {short(ex), short(ey)};
            paint.line(po, pe, 0);
            char label[TRELC_LABEL_SIZE + 1] = {};
            std::memcpy(label, m->axis_labels[a], TRELC_LABEL_SIZE);
            if (paint.screen && label[0]) Huxrel_Text_Draw(label, &pe, 9, 1, 2, 1, 0, 3, nullptr);
        }
    }
    g.current_window = keep;
}

extern "C" void Trel_Rotate_X(int degrees) { rotate(0, degrees); }
extern "C" void Trel_Rotate_Y(int degrees) { rotate(1, degrees); }
extern "C" void Trel_Rotate_Z(int degrees) { rotate(2, degrees); }
extern "C" void Trel_Zoom_In(double factor) { zoom(factor, true); }
extern "C" void Trel_Zoom_Out(double factor) { zoom(factor, false); }

extern "C" void Hux_Menu_Dbox_Entry_Refresh(HuxT_Dbox *menu, int entry, const char *text) {
    Hux_Refresh_Menu_Area(menu, entry, text);
}

extern "C" void Hux_Sensarea_Init_Move_Suppress(void) { hux_g().counters.move_suppresses++; }
