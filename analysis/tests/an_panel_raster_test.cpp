// A statistic of many values drawn whole and drawn reduced by pixel column
// lights the same pixels: graphs of noise, spikes beyond the device's
// range, gaps, special values and values far outside the window, with
// abscissae from a step, stored and rising, or stored in any order, zoomed
// or not, in every draw style and every line option.  The pixels are those
// a renderer without anti-aliasing would light (a small rasteriser below),
// and the reduced drawing holds a few figures a pixel column.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "an_panel_fixture.h"

namespace {

using namespace antest;

/* The pixels of a window's figures, painted in their order: lines step by
** step from end to end (Bresenham; a pattern is drawn solid, its phase
** being the renderer's), filled boxes as the pixels they cover, frames as
** their edges, circles and polygons as their outline's corners and points;
** each figure cut to its clip box.  Texts are compared apart. */
class Raster {
public:
    Raster(int width, int height) : w_(width), h_(height), px_(size_t(width) * size_t(height), -1) {}
    explicit Raster(const std::vector<drv::Figure> &figures, int width = 300, int height = 200)
        : Raster(width, height) {
        for (const drv::Figure &f : figures) paint(f);
    }
    bool operator==(const Raster &o) const { return px_ == o.px_; }
    /* The first pixel that differs, as text, for a failure's message. */
    std::string first_difference(const Raster &o) const {
        for (size_t i = 0; i < px_.size(); i++)
            if (px_[i] != o.px_[i])
                return "pixel " + std::to_string(i % size_t(w_)) + "," + std::to_string(i / size_t(w_)) + ": " +
                       std::to_string(px_[i]) + " against " + std::to_string(o.px_[i]);
        return "none";
    }
    size_t lit() const {
        size_t n = 0;
        for (int c : px_) n += c >= 0;
        return n;
    }

private:
    void set(const drv::Figure &f, int x, int y) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        if (f.clipped && (x < f.clip.x1 || x > f.clip.x2 || y < f.clip.y1 || y > f.clip.y2)) return;
        px_[size_t(y) * size_t(w_) + size_t(x)] = f.color;
    }
    void line(const drv::Figure &f, int x0, int y0, int x1, int y1) {
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        for (int err = dx + dy;;) {
            set(f, x0, y0);
            if (x0 == x1 && y0 == y1) return;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    void paint(const drv::Figure &f) {
        const auto &p = f.points;
        if (f.kind == "path" || f.kind == "polygon" || f.kind == "fill_polygon") {
            for (size_t i = 0; i + 1 < p.size(); i++) line(f, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
            if (p.size() == 1) set(f, p[0].x, p[0].y);
        } else if (f.kind == "fill_box" && p.size() == 2) {
            for (int y = p[0].y; y < p[1].y; y++)
                for (int x = p[0].x; x < p[1].x; x++) set(f, x, y);
        } else if (f.kind == "box" && p.size() == 2) {
            line(f, p[0].x, p[0].y, p[1].x, p[0].y);
            line(f, p[1].x, p[0].y, p[1].x, p[1].y);
            line(f, p[1].x, p[1].y, p[0].x, p[1].y);
            line(f, p[0].x, p[1].y, p[0].x, p[0].y);
        } else if ((f.kind == "circle" || f.kind == "fill_circle") && !p.empty()) {
            const int r = f.radius;
            set(f, p[0].x - r, p[0].y), set(f, p[0].x + r, p[0].y);
            set(f, p[0].x, p[0].y - r), set(f, p[0].x, p[0].y + r);
        }
    }
    int w_, h_;
    std::vector<int> px_;
};

/* The texts of the figures with their places: what the raster leaves out. */
std::vector<std::string> text_figures(const std::vector<drv::Figure> &figures) {
    std::vector<std::string> out;
    for (const drv::Figure &f : figures)
        if (f.kind == "text") out.push_back(drv::figure_text(f));
    return out;
}

/* How many figures repeat one drawn before them. */
size_t repeated(const std::vector<drv::Figure> &figures) {
    std::vector<std::string> seen;
    for (const drv::Figure &f : figures) seen.push_back(drv::figure_text(f));
    std::sort(seen.begin(), seen.end());
    return static_cast<size_t>(seen.end() - std::unique(seen.begin(), seen.end()));
}

/* A reproducible sequence of numbers in [0, 1). */
struct Lcg {
    uint64_t s;
    double next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s >> 11) / 9007199254740992.0;
    }
};

/* The values of a graph of n entries over 0..10, by kind. */
std::vector<double> values(const std::string &kind, int n) {
    Lcg r{static_cast<uint64_t>(n) * 7919u + kind.size()};
    std::vector<double> y(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) {
        double v = 5 + 3 * std::sin(i * 0.013) + (r.next() - 0.5) * 2;
        if (kind == "spikes") {
            const double u = r.next();
            if (u < 0.004) v = 1e6;         /* beyond the device's range */
            else if (u < 0.008) v = -1e300; /* far beyond */
            else if (u < 0.02) v = 9.99 + r.next() * 20;
            else if (u < 0.03) v = -3 - r.next();
        } else if (kind == "gaps") {
            const int at = i % 700;
            if (at > 300 && at < 380) v = UNDEF;
            else if (at == 400 || at == 402) v = NC;
            else if (at == 410) v = EOD;
        } else if (kind == "special") {
            const double u = r.next();
            if (u < 0.01) v = PINF;
            else if (u < 0.02) v = MINF;
            else if (u < 0.025) v = UNDEF;
            else if (u < 0.027) v = std::nan("");
            else if (u < 0.03) v = 1.5e100; /* ordinary, though huge */
        } else if (kind == "flat") {
            v = std::floor(v) * 2; /* long runs on one row */
        }
        y[size_t(i)] = v;
    }
    return y;
}

using Drawer_Fn = void (*)(HuxT_Dbox *, AnT_Vector *, AnT_Zone *, int);

class Reduced : public Panel_Fixture {
protected:
    void TearDown() override {
        AnL_Panel_Draw_Each_Point = 0;
        Panel_Fixture::TearDown();
    }
    /* A statistic of those values at abscissae by kind ("step", "stored"
    ** rising unevenly, "shuffled" in any order) over 0..10. */
    static AnT_Vector *stat(const std::vector<double> &y, const std::string &abscissae) {
        AnT_Vector *v = an_vector_create();
        const int n = static_cast<int>(y.size());
        if (abscissae == "step") {
            Ve_Alloc_Entries(&v->data, n);
            v->data.start = 0;
            v->data.step = 10.0 / n;
            for (int i = 0; i < n; i++) v->data.ordinates[i] = y[size_t(i)];
            Ve_Set_Extrema(&v->data);
        } else {
            Lcg r{42};
            Pts p;
            double x = 0;
            for (int i = 0; i < n; i++) {
                x += r.next() * 20.0 / n;
                p.x.push_back(abscissae == "shuffled" ? r.next() * 10 : x);
                p.y.push_back(y[size_t(i)]);
            }
            fill(&v->data, p);
        }
        v->color = 4;
        return v;
    }
    /* The figures of the drawer on the statistic in a graph of the flags,
    ** drawn whole and drawn reduced. */
    std::pair<std::vector<drv::Figure>, std::vector<drv::Figure>> both(AnT_Vector *v, Drawer_Fn drawer,
                                                                      unsigned flags, bool zoomed) {
        AnT_Panel *p = panel_of({v});
        AnT_Zone *z = an_panel_zone(p, 0);
        open(p, 300, 200);
        plot_set(z, 10, 10, flags);
        if (zoomed) {
            z->visible_box = {3, 2, 6, 8};
            z->x_scale = 3.0 / 200, z->y_scale = 6.0 / 100;
        }
        AnL_Panel_Draw_Each_Point = 1;
        auto full = draw_only(p, [&] { drawer(p->window, v, z, 0); });
        AnL_Panel_Draw_Each_Point = 0;
        auto reduced = draw_only(p, [&] { drawer(p->window, v, z, 0); });
        /* Gone again, so that the cases do not pile up in the configuration. */
        Hux_Dbox_Destroy(p->window);
        Kel_Ll_Delete_Element(model->panels, p);
        an_panel_destroy(p);
        return {full, reduced};
    }
};

TEST_F(Reduced, EveryStyleAndLineOptionLightsTheSamePixels) {
    struct Style {
        const char *name;
        Drawer_Fn drawer;
        int style;
    };
    const Style styles[] = {
        {"linear", an_panel_draw_linear_trace, AnC_Style_Linear},
        {"discrete", an_panel_draw_discrete_trace, AnC_Style_Discrete},
        {"sample-hold", an_panel_draw_samphold_trace, AnC_Style_Sample_Hold},
        {"square-wave", an_panel_draw_squarewave_trace, AnC_Style_Square_Wave},
        {"bar", an_panel_draw_bar_trace, AnC_Style_Bar},
        {"bar chart", an_panel_draw_bar_trace, AnC_Style_Bar_Chart},
    };
    const unsigned options[] = {0, AnC_Flag_Dashed, AnC_Flag_Medium, AnC_Flag_Thick};
    for (const char *kind : {"noise", "spikes", "gaps", "special", "flat"})
        for (const char *abscissae : {"step", "stored", "shuffled"})
            for (bool zoomed : {false, true})
                for (const Style &st : styles)
                    for (unsigned flags : options) {
                        /* (bars are drawn alike whatever the line option) */
                        const bool bars = st.style == AnC_Style_Bar || st.style == AnC_Style_Bar_Chart;
                        if (bars && flags) continue;
                        SCOPED_TRACE(std::string(kind) + ", " + abscissae + (zoomed ? ", zoomed, " : ", ") +
                                     st.name + ", flags " + std::to_string(flags));
                        AnT_Vector *v = stat(values(kind, 1600), abscissae);
                        v->draw_style = st.style;
                        auto [full, reduced] = both(v, st.drawer, flags, zoomed);
                        const Raster a(full), b(reduced);
                        ASSERT_TRUE(a == b) << a.first_difference(b);
                        EXPECT_GT(a.lit(), 0u);
                        if (!zoomed && std::string(abscissae) != "shuffled") {
                            EXPECT_LE(reduced.size(), full.size());
                        }
                        /* Lines keep a few segments a column (each line
                        ** once, twice or three times), marks one a pixel. */
                        const size_t copies = flags == AnC_Flag_Medium ? 2 : flags == AnC_Flag_Thick ? 3 : 1;
                        if (st.style == AnC_Style_Linear || st.style == AnC_Style_Square_Wave) {
                            if (std::string(abscissae) == "step" && std::string(kind) != "special") {
                                EXPECT_LE(reduced.size(), 6 * copies * 201) << full.size();
                            }
                        } else if (copies == 1 &&
                                   (std::string(abscissae) != "shuffled" || st.style == AnC_Style_Discrete)) {
                            /* (the copies of a mark meet its neighbours';
                            ** steps and bars in any order overlap as they fall) */
                            EXPECT_EQ(repeated(reduced), 0u);
                        }
                    }
}

/* What else a drawer draws keeps its place among the reduced figures:
** range marks of a summary statistic, a threshold line, the colours of
** compliance, and a dictionary's line patterns. */
TEST_F(Reduced, MarksThresholdsColoursAndPatternsKeepTheirPlaces) {
    struct Case {
        const char *what;
        int style;
        unsigned flags;
        Drawer_Fn drawer;
        int vector_type;
        bool threshold;
    };
    const Case cases[] = {
        {"summary, I bars", AnC_Style_Linear, AnC_Flag_I_Bar, an_panel_draw_linear_trace, VeC_Type_Summary, false},
        {"summary, filled", AnC_Style_Discrete, AnC_Flag_Filled, an_panel_draw_discrete_trace, VeC_Type_Summary,
         false},
        {"threshold", AnC_Style_Linear, 0, an_panel_draw_linear_trace, VeC_Type_Standard, true},
        {"compliance colours", AnC_Style_Bar, AnC_Flag_Compliance_Colors, an_panel_draw_bar_trace,
         VeC_Type_Standard, true},
        {"bar chart, threshold", AnC_Style_Bar_Chart, 0, an_panel_draw_bar_trace, VeC_Type_Standard, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnT_Vector *v = stat(values("spikes", 3000), "step");
        v->draw_style = c.style;
        VeT_Vector &d = v->data;
        if (c.vector_type == VeC_Type_Summary) {
            d.vector_type = VeC_Type_Summary;
            d.sum_min = static_cast<double *>(Kel_Alloc_Memory(sizeof(double) * size_t(d.length)));
            d.sum_max = static_cast<double *>(Kel_Alloc_Memory(sizeof(double) * size_t(d.length)));
            d.sum_stddev = static_cast<double *>(Kel_Alloc_Memory(sizeof(double) * size_t(d.length)));
            for (int i = 0; i < d.length; i++)
                d.sum_min[i] = d.ordinates[i] - 1, d.sum_max[i] = d.ordinates[i] + 1, d.sum_stddev[i] = 0.5;
        }
        if (c.threshold) {
            d.thresh_kind = VeC_Thresh_Greater;
            d.thresh_value = 6;
        }
        auto [full, reduced] = both(v, c.drawer, c.flags, false);
        const Raster a(full), b(reduced);
        EXPECT_TRUE(a == b) << a.first_difference(b);
        EXPECT_LE(reduced.size(), full.size());
    }
}

/* A whole panel, axes and labels with it, in each style: the same pixels
** and the same texts in the same places. */
TEST_F(Reduced, AWholePanelDrawsTheSamePicture) {
    for (int style : {AnC_Style_Linear, AnC_Style_Discrete, AnC_Style_Sample_Hold, AnC_Style_Square_Wave,
                      AnC_Style_Bar, AnC_Style_Bar_Chart}) {
        SCOPED_TRACE(style);
        AnT_Vector *v = stat(values("spikes", 20000), "step");
        AnT_Panel *p = panel_of({v});
        v->draw_style = style;
        p->axis_mode = 3;
        open(p, 500, 400);
        AnL_Panel_Draw_Each_Point = 1;
        auto full = draw(p);
        AnL_Panel_Draw_Each_Point = 0;
        auto reduced = draw(p);
        const Raster a(full, 500, 400), b(reduced, 500, 400);
        EXPECT_TRUE(a == b) << a.first_difference(b);
        EXPECT_EQ(text_figures(full), text_figures(reduced));
        /* (bars a pixel wide or more are drawn one by one anyway) */
        if (style == AnC_Style_Bar) EXPECT_LE(reduced.size(), full.size());
        else EXPECT_LT(reduced.size() * 4, full.size());
    }
}

} // namespace
