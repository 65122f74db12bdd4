/*
** Benchmarks of a panel's data leaving it: the spreadsheet export of a
** graph of two statistics of 1,000,000 values each, beside a plain loop
** writing the same cells with "%lf"; the statistic data text of a
** statistic of 1,000,000 values written, and built back into a panel,
** beside plain snprintf and strtod loops over the same lines.  Each must
** stay within three times its plain loop.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter='AnExport|AnDataText'
*/
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "an_int.h"
#include "hux_driver.h"
#include "zor.h"

namespace {

constexpr int kValues = 1000000;

/* Statistic s of n values, its abscissas every 1 (the second shifted by a
** half, so that the merged column holds both). */
AnT_Vector *values(int n, int s) {
    AnT_Vector *v = an_vector_create();
    Ve_Alloc_Entries(&v->data, n);
    Ve_Time_Prepare(&v->data, 1);
    for (int i = 0; i < n; i++) {
        v->data.abscissae[i] = i + 0.5 * s;
        v->data.ordinates[i] = 50 + 40 * std::sin(i * 0.001 + s);
    }
    Ve_Set_Extrema(&v->data);
    Kel_Str_Dyn_Replace(&v->full_name, s ? "f: second" : "f: first");
    return v;
}

/* A folder of its own as the administration directory. */
struct Admin_Dir {
    std::string dir;
    const char *saved = KelE_Env_Admin_Dir;
    Admin_Dir() {
        char t[] = "/tmp/nme_bench_export_XXXXXX";
        dir = mkdtemp(t) ? t : "/tmp";
        mkdir((dir + "/tmp").c_str(), 0700);
        KelE_Env_Admin_Dir = dir.c_str();
    }
    ~Admin_Dir() {
        KelE_Env_Admin_Dir = saved;
        std::system(("rm -rf '" + dir + "'").c_str());
    }
};

void AnExport_Graph(benchmark::State &state) {
    Admin_Dir admin;
    AnT_Model *model = an_model_create();
    Amptr = model;
    AnT_Panel *panel = an_panel_create();
    AnT_Zone *z = an_panel_zone(panel, 0);
    z->panel = panel;
    for (int s = 0; s < 2; s++) Kel_Ll_Append_Tail(z->vectors, values(kValues, s));
    for (auto _ : state) {
        an_panel_zone_export(z);
        state.PauseTiming();
        std::system(("rm -f '" + admin.dir + "'/tmp/*.txt").c_str());
        hux::driver::reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2 * kValues);
    an_panel_destroy(panel);
    an_model_destroy(model);
    Amptr = nullptr;
}
BENCHMARK(AnExport_Graph)->Unit(benchmark::kMillisecond);

/* The same cells in a plain loop: 2,000,000 rows of an abscissa and two
** values (one "#N/A"), each "%lf" and a tab, into a file. */
void AnExport_Plain_Loop(benchmark::State &state) {
    Admin_Dir admin;
    const std::string path = admin.dir + "/tmp/plain.txt";
    for (auto _ : state) {
        FILE *f = std::fopen(path.c_str(), "w");
        char cell[64];
        for (int i = 0; i < 2 * kValues; i++) {
            const int n = std::snprintf(cell, sizeof cell, "%lf\t%lf\t#N/A\t\t\n", i * 0.5, 50 + 40 * std::sin(i * 0.001));
            std::fwrite(cell, 1, static_cast<size_t>(n), f);
        }
        std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kValues);
}
BENCHMARK(AnExport_Plain_Loop)->Unit(benchmark::kMillisecond);

/* A panel of one graph holding one statistic of n values, laid out so
** that every value lies within its bounds. */
AnT_Panel *text_panel(int n) {
    AnT_Panel *panel = an_panel_create();
    AnT_Zone *z = an_panel_zone(panel, 0);
    z->panel = panel;
    Kel_Ll_Append_Tail(z->vectors, values(n, 0));
    z->visible_box = {0, 0, static_cast<double>(n), 100};
    z->bounds_box = {0, 0, static_cast<double>(n), 100};
    return panel;
}

void AnDataText_Write(benchmark::State &state) {
    AnT_Panel *panel = text_panel(kValues);
    for (auto _ : state) {
        KelT_Textlist *t = an_panelops_show_trace_get_data(panel);
        benchmark::DoNotOptimize(t);
        state.PauseTiming();
        Kel_Textlist_Destroy(t);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
    an_panel_destroy(panel);
}
BENCHMARK(AnDataText_Write)->Unit(benchmark::kMillisecond);

void AnDataText_Build(benchmark::State &state) {
    AnT_Model *model = an_model_create();
    Amptr = model;
    AnT_Panel *panel = text_panel(kValues);
    KelT_Textlist *t = an_panelops_show_trace_get_data(panel);
    for (auto _ : state) {
        an_panel_data_text_build(model, t);
        state.PauseTiming();
        while (an_list_count(model->panels) > 0) {
            auto *p = static_cast<AnT_Panel *>(Kel_Ll_Delete_Position(model->panels, 0));
            an_panel_destroy(p);
        }
        hux::driver::reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
    Kel_Textlist_Destroy(t);
    an_panel_destroy(panel);
    an_model_destroy(model);
    Amptr = nullptr;
}
BENCHMARK(AnDataText_Build)->Unit(benchmark::kMillisecond);

/* The plain loops over the same lines: written with snprintf into a text
** list, and read back with strtod. */
void AnDataText_Plain_Write(benchmark::State &state) {
    for (auto _ : state) {
        KelT_Textlist *t = Kel_Textlist_Create();
        char line[128];
        for (int i = 0; i < kValues; i++) {
            std::snprintf(line, sizeof line, "%20.17g -> %.17g", static_cast<double>(i), 50 + 40 * std::sin(i * 0.001));
            Kel_Textlist_Append(t, line);
        }
        benchmark::DoNotOptimize(t);
        state.PauseTiming();
        Kel_Textlist_Destroy(t);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(AnDataText_Plain_Write)->Unit(benchmark::kMillisecond);

void AnDataText_Plain_Read(benchmark::State &state) {
    AnT_Panel *panel = text_panel(kValues);
    KelT_Textlist *t = an_panelops_show_trace_get_data(panel);
    std::vector<double> x(kValues + 1), y(kValues + 1);
    for (auto _ : state) {
        int k = 0;
        for (int i = 0; i < Kel_Textlist_Count(t) && k <= kValues; i++) {
            const char *l = Kel_Textlist_Line_Get(t, i);
            char *end = nullptr;
            const double a = std::strtod(l, &end);
            if (end == l || end[0] != ' ' || end[1] != '-') continue;
            x[k] = a;
            y[k++] = std::strtod(end + 4, nullptr);
        }
        benchmark::DoNotOptimize(x.data());
    }
    state.SetItemsProcessed(state.iterations() * kValues);
    Kel_Textlist_Destroy(t);
    an_panel_destroy(panel);
}
BENCHMARK(AnDataText_Plain_Read)->Unit(benchmark::kMillisecond);

} // namespace
