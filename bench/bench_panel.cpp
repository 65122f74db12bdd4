/*
** Benchmarks of the analysis panels' drawing: a panel of one graph with a
** linear statistic of 1,000,000 entries drawn through the graphics layer's
** counting device, beside a plain loop that maps the same values to
** pixels; the same drawing into a window's display list (what its picture
** shows) from 10,000 to 1,000,000 entries in the linear, discrete and bar
** chart styles; the displayed index range of that statistic; a panel of up
** to 10,000,000 entries drawn and written as its picture file, beside one
** pass computing the minimum and maximum of its values, with the memory
** it takes (run alone: it reads the process's peak), and drawn segment by
** segment as before its reduction by pixel column; and the picture
** writer on a dialog of many lines beside a plain loop writing the same
** coordinates.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Panel_
**   build/bin/nme_bench --benchmark_filter='Panel_Memory/10000000'
**   build/bin/nme_bench --benchmark_filter=Svg_
*/
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "an_int.h"
#include "bench_mem.h"
#include "hux_driver.h"
#include "qel.h"

namespace {

/* A panel of one graph holding one statistic of n entries at abscissae 0,
** 1, 2, ... in its own window of 1000 by 600 pixels, laid out and drawn
** once; released with the configuration. */
struct Panel_Window {
    AnT_Model *model;
    AnT_Panel *panel;
    AnT_Vector *vec;
    Panel_Window(int n, int style, bool drawn = true) {
        hux::driver::reset();
        model = an_model_create();
        Amptr = model;
        vec = an_vector_create();
        Ve_Alloc_Entries(&vec->data, n);
        for (int i = 0; i < n; i++) vec->data.ordinates[i] = 50 + 40 * std::sin(i * 0.01);
        Ve_Set_Extrema(&vec->data);
        panel = an_panel_create();
        Kel_Ll_Append_Tail(an_panel_zone(panel, 0)->vectors, vec);
        Kel_Ll_Append_Tail(model->panels, panel);
        an_panel_init_display(panel);
        vec->draw_style = style;
        an_panel_zone(panel, 0)->flags = AnC_Flag_Y_Grid; /* thin lines, no range marks */
        panel->stored_rect = {0, 0, 1000, 600};
        an_panel_dbox_install(panel, 0x13CA, 0, 0);
        if (drawn) Hux_Dbox_Refresh_Force(panel->window);
    }
    ~Panel_Window() {
        an_model_destroy(model);
        Amptr = nullptr;
    }
};

void Panel_Linear_Counting_Device(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Panel_Window p(n, AnC_Style_Linear);
    QelT_Device_Procs *screen = QelS_Device_Procs;
    QelS_Device_Procs = QelX_Device_Default_Procs();
    QelX_Device_Counts_Clear();
    for (auto _ : state) Hux_Dbox_Refresh_Force(p.panel->window);
    state.counters["lines"] = static_cast<double>(QelX_Device_Counts().lines) / state.iterations();
    QelS_Device_Procs = screen;
    state.SetItemsProcessed(state.iterations() * n);
}

/* The limit: the values mapped to pixels as the drawing maps them, each
** value once, the pixels kept. */
void Panel_Plain_Pixel_Loop(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Panel_Window p(n, AnC_Style_Linear);
    AnT_Zone *z = an_panel_zone(p.panel, 0);
    double xo, yo;
    an_panel_offsets_precalc(z, nullptr, &xo, &yo, nullptr);
    std::vector<short> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
    const VeT_Vector &d = p.vec->data;
    for (auto _ : state) {
        for (int i = 0; i < n; i++) {
            double x = xo + Ve_X(&d, i) / z->x_scale, y = yo - d.ordinates[i] / z->y_scale;
            px[static_cast<size_t>(i)] = static_cast<short>(std::trunc(x));
            py[static_cast<size_t>(i)] = static_cast<short>(std::trunc(y));
        }
        benchmark::DoNotOptimize(px.data());
        benchmark::DoNotOptimize(py.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void Panel_Display_List(benchmark::State &state, int style) {
    const int n = static_cast<int>(state.range(0));
    Panel_Window p(n, style);
    size_t figures = 0;
    for (auto _ : state) {
        Hux_Dbox_Refresh_Force(p.panel->window);
        figures = hux::driver::dialog_figure_count(p.panel->window);
    }
    state.counters["figures"] = static_cast<double>(figures);
    state.SetItemsProcessed(state.iterations() * n);
}
void Panel_List_Linear(benchmark::State &s) { Panel_Display_List(s, AnC_Style_Linear); }
void Panel_List_Discrete(benchmark::State &s) { Panel_Display_List(s, AnC_Style_Discrete); }
void Panel_List_Bar_Chart(benchmark::State &s) { Panel_Display_List(s, AnC_Style_Bar_Chart); }

void Panel_Hilo_Entries(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Panel_Window p(n, AnC_Style_Linear);
    AnT_Zone *z = an_panel_zone(p.panel, 0);
    z->visible_box.x0 = n * 0.25;
    z->visible_box.x1 = n * 0.75;
    for (auto _ : state) {
        an_set_hilo_entries(z);
        benchmark::DoNotOptimize(p.vec->first_index);
    }
}

/* The picture file of a panel, in the temporary folder, named by the
** process; removed with its owner. */
struct Picture_File {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("nme_bench_panel_" + std::to_string(getpid()) + ".svg"))
                           .string();
    ~Picture_File() { std::remove(path.c_str()); }
    double kilobytes() const {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? static_cast<double>(st.st_size) / 1000.0 : 0.0;
    }
};

/* The limit of drawing a statistic: one pass over its values computing
** their minimum and maximum. */
void Panel_Min_Max_Pass(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Panel_Window p(n, AnC_Style_Linear, false);
    const double *y = p.vec->data.ordinates;
    for (auto _ : state) {
        double lo = y[0], hi = y[0];
        for (int i = 1; i < n; i++) {
            lo = std::min(lo, y[i]);
            hi = std::max(hi, y[i]);
        }
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

/* The panel drawn and written as its picture file, the way a capture
** does it (Hux_Dbox_Bitmap_Capture: the window drawn anew, its picture
** written beside the file and renamed over it). */
void Panel_Draw_And_Write(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Panel_Window p(n, AnC_Style_Linear, false);
    Picture_File file;
    for (auto _ : state)
        if (Hux_Dbox_Bitmap_Capture(p.panel->window, file.path.c_str(), 1) != 1)
            state.SkipWithError("the picture was not written");
    state.counters["svg_KB"] = file.kilobytes();
    state.counters["figures"] = static_cast<double>(hux::driver::dialog_figure_count(p.panel->window));
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

/* The same with every segment drawn as it comes (the drawing before its
** reduction by pixel column, kept as the reduced one's reference). */
void Panel_Draw_And_Write_Each_Point(benchmark::State &state) {
    AnL_Panel_Draw_Each_Point = 1;
    Panel_Draw_And_Write(state);
    AnL_Panel_Draw_Each_Point = 0;
}

/* What drawing and writing the panel takes beyond its statistic: the
** process's peak above what it held once the statistic was made.  Run
** alone (--benchmark_filter='Panel_Memory/10000000'). */
void Panel_Memory(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Panel_Window p(n, AnC_Style_Linear, false);
    Picture_File file;
    const double base = bench::rss_now();
    for (auto _ : state)
        if (Hux_Dbox_Bitmap_Capture(p.panel->window, file.path.c_str(), 1) != 1)
            state.SkipWithError("the picture was not written");
    state.counters["statistic_MB"] = n * 8.0 / 1e6;
    state.counters["peak_MB"] = (bench::rss_peak() - base) / 1e6;
    state.counters["svg_KB"] = file.kilobytes();
}

/* A dialog whose drawing is n lines of two points each, 1000 by 600
** pixels, none joining the next: what the picture writer turns into text. */
struct Lines_Dialog {
    HuxT_Dbox *dialog;
    static int &count() {
        static int n = 0;
        return n;
    }
    explicit Lines_Dialog(int n) {
        hux::driver::reset();
        count() = n;
        HuxT_Bbox box{0, 0, 1000, 600};
        dialog = Hux_Dbox_Create("lines", &box, 0, nullptr);
        Hux_Dbox_Action_Set(dialog, 4, [](HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
            for (int i = 0; i < count(); i++) {
                HuxT_Point a{static_cast<short>(i % 997), static_cast<short>(i * 7 % 599)};
                HuxT_Point b{static_cast<short>(a.x + 1 + i % 3), static_cast<short>((a.y + 13) % 600)};
                Hux_Dbox_Draw_Line(d, &a, &b, 4 + i % 2);
            }
            return 0;
        });
        Hux_Dbox_Refresh_Force(dialog);
    }
    ~Lines_Dialog() {
        Hux_Dbox_Destroy(dialog);
        hux::driver::reset();
    }
};

void Svg_Writer(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Lines_Dialog d(n);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string svg = hux::driver::dialog_svg(d.dialog);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1000.0;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

/* The limit: the same lines' coordinates written with std::to_chars into
** one growing text, "x,y x,y" and a line end each. */
void Svg_Plain_Loop(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Lines_Dialog d(n);
    const std::vector<hux::driver::Figure> figures = hux::driver::dialog_figures(d.dialog);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        char buf[16];
        for (const hux::driver::Figure &f : figures) {
            for (size_t k = 0; k < f.points.size(); k++) {
                if (k) out += ' ';
                out.append(buf, std::to_chars(buf, buf + sizeof buf, f.points[k].x).ptr);
                out += ',';
                out.append(buf, std::to_chars(buf, buf + sizeof buf, f.points[k].y).ptr);
            }
            out += '\n';
        }
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["KB"] = static_cast<double>(bytes) / 1000.0;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}

BENCHMARK(Panel_Linear_Counting_Device)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_Plain_Pixel_Loop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_List_Linear)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_List_Discrete)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_List_Bar_Chart)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_Hilo_Entries)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000);
#define PANEL_SIZES                                                                                \
    Arg(250'000)->Arg(500'000)->Arg(1'000'000)->Arg(2'500'000)->Arg(5'000'000)->Arg(10'000'000)
BENCHMARK(Panel_Min_Max_Pass)->PANEL_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_Draw_And_Write)->PANEL_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_Draw_And_Write_Each_Point)->Arg(250'000)->Arg(500'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_Memory)->Arg(1'000'000)->Arg(10'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
#define SVG_SIZES Arg(25'000)->Arg(50'000)->Arg(100'000)
BENCHMARK(Svg_Writer)->SVG_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(Svg_Plain_Loop)->SVG_SIZES->Unit(benchmark::kMillisecond);

} // namespace
