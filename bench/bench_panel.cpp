/*
** Benchmarks of the analysis panels' drawing: a panel of one graph with a
** linear statistic of 1,000,000 entries drawn through the graphics layer's
** counting device, beside a plain loop that maps the same values to
** pixels; the same drawing into a window's display list (what its picture
** shows) from 10,000 to 1,000,000 entries in the linear, discrete and bar
** chart styles; and the displayed index range of that statistic.  Run in a
** Release build:
**
**   build/bin/nme_bench --benchmark_filter=Panel_
*/
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "an_int.h"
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
    Panel_Window(int n, int style) {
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
        Hux_Dbox_Refresh_Force(panel->window);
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

BENCHMARK(Panel_Linear_Counting_Device)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_Plain_Pixel_Loop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_List_Linear)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_List_Discrete)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_List_Bar_Chart)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(Panel_Hilo_Entries)->Arg(10'000)->Arg(1'000'000)->Arg(10'000'000);

} // namespace
