/*
** Benchmarks of the antenna pattern editor at 360 phi planes (259,200
** points, 258,480 quadrilaterals): the surface's mesh and one draw of the
** view through the graphics layer's counting device beside a plain loop
** computing the same points and quadrilateral indexes; the resolution
** change from 36 planes to 90, 180 and 360 (linear in the new samples);
** and the pattern's file written and read beside the same portable-table
** lines written and read plainly.  Part of nme_bench_pm:
**
**   build/bin/nme_bench_pm --benchmark_filter=Ant_
*/
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_pm_env.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "pm_int.h"
#include "qel.h"

namespace {

constexpr int kPlanes = 360;

/* An antenna pattern editor of n planes whose samples vary over both
** angles; the typed files go to a folder of its own. */
struct Pattern_Editor : bench::Pm_Editor {
    explicit Pattern_Editor(int n) : Pm_Editor("pmantbench", pm_ant_3d_init_env) {
        if (n != m()->num_phi_planes) pm_ant_3d_resample(m(), n);
        fill();
    }
    void fill() {
        for (int i = 0; i < m()->num_phi_planes; i++)
            for (int j = 0; j < m()->phi_plane_array[i].num_samples; j++)
                m()->phi_plane_array[i].values[j] = 10 * std::sin(i * 0.01) * std::cos(j * 0.02);
    }
};

void Ant_Mesh_And_Draw_Counting_Device(benchmark::State &state) {
    Pattern_Editor e(kPlanes);
    QelT_Device_Procs *screen = QelS_Device_Procs;
    QelS_Device_Procs = QelX_Device_Default_Procs();
    QelX_Device_Counts_Clear();
    for (auto _ : state) pm_ant_draw_3d_view(e.m());
    state.counters["polygons"] =
        static_cast<double>(QelX_Device_Counts().polygons) / static_cast<double>(state.iterations());
    QelS_Device_Procs = screen;
    state.SetItemsProcessed(state.iterations() * 2LL * kPlanes * kPlanes);
}

/* The limit: the points of the pattern's formula, each with its own sines
** and cosines, and the quadrilaterals' indexes, into plain arrays. */
void Ant_Plain_Mesh_Loop(benchmark::State &state) {
    Pattern_Editor e(kPlanes);
    const int n = kPlanes, cols = 2 * n;
    std::vector<double> points(static_cast<size_t>(n) * cols * 3);
    std::vector<int> quads(static_cast<size_t>(n - 1) * cols * 4);
    const PmT_Function *planes = e.m()->phi_plane_array;
    for (auto _ : state) {
        double lo = planes[0].y_min;
        for (int i = 1; i < n; i++) lo = std::min(lo, planes[i].y_min);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < cols; j++) {
                const double phi = i * 180.0 / n * 0.0174532922, theta = j * 360.0 / cols * 0.0174532922;
                const double r = planes[i].values[j] - lo;
                double *p = &points[(static_cast<size_t>(i) * cols + j) * 3];
                p[0] = r * std::sin(phi) * std::cos(theta);
                p[1] = -r * std::sin(phi) * std::sin(theta);
                p[2] = r * std::cos(phi);
            }
        int *q = quads.data();
        for (int i = 0; i + 1 < n; i++)
            for (int j = 0; j < cols; j++) {
                const int next = (j + 1) % cols;
                *q++ = i * cols + j;
                *q++ = i * cols + next;
                *q++ = (i + 1) * cols + next;
                *q++ = (i + 1) * cols + j;
            }
        benchmark::DoNotOptimize(points.data());
        benchmark::DoNotOptimize(quads.data());
    }
    state.SetItemsProcessed(state.iterations() * 2LL * kPlanes * kPlanes);
}

/* From 36 planes to n: the new planes' samples taken, the old ones freed,
** the view's record reopened.  Items: the new samples (2 n^2). */
void Ant_Resolution_Change(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Pattern_Editor e(36);
    for (auto _ : state) {
        state.PauseTiming();
        pm_ant_3d_resample(e.m(), 36);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pm_ant_3d_resample(e.m(), n));
    }
    state.SetComplexityN(2LL * n * n);
    state.SetItemsProcessed(state.iterations() * 2LL * n * n);
}

void Ant_File_Write(benchmark::State &state) {
    Pattern_Editor e(kPlanes);
    std::snprintf(e.m()->name, sizeof e.m()->name, "bench");
    for (auto _ : state) benchmark::DoNotOptimize(pm_ant_3d_model_write(e.m()));
    state.SetItemsProcessed(state.iterations() * 2LL * kPlanes * kPlanes);
}

void Ant_File_Read(benchmark::State &state) {
    Pattern_Editor e(kPlanes);
    std::snprintf(e.m()->name, sizeof e.m()->name, "bench");
    pm_ant_3d_model_write(e.m());
    for (auto _ : state) {
        KelT_File *f =
            Kel_Tfile_Open(KELC_TFILE_READ, PMC_PAT_FILE_KIND, "bench", nullptr, KELC_TFILE_FRAMED);
        int n = 0;
        PmT_Function *planes = nullptr;
        benchmark::DoNotOptimize(pm_pat_model_read_from_file(f, &n, &planes));
        Kel_Tfile_Close(f);
        pm_mem_plane_array_free(planes, n);
    }
    state.SetItemsProcessed(state.iterations() * 2LL * kPlanes * kPlanes);
}

/* The limits: the same sample lines (shortest texts) written with one
** buffered stream and read back line by line into plain arrays. */
void write_plain(const std::string &path, const PmT_Model *m) {
    FILE *out = std::fopen(path.c_str(), "w");
    char text[40];
    for (int i = 0; i < m->num_phi_planes; i++)
        for (int j = 0; j < m->phi_plane_array[i].num_samples; j++) {
            auto end = std::to_chars(text, text + sizeof text - 1, m->phi_plane_array[i].values[j]).ptr;
            *end++ = '\n';
            std::fwrite(text, 1, static_cast<size_t>(end - text), out);
        }
    std::fclose(out);
}

void Ant_Plain_Lines_Write(benchmark::State &state) {
    Pattern_Editor e(kPlanes);
    const std::string path = e.dir.file("plain.txt");
    for (auto _ : state) write_plain(path, e.m());
    state.SetItemsProcessed(state.iterations() * 2LL * kPlanes * kPlanes);
}

void Ant_Plain_Lines_Read(benchmark::State &state) {
    Pattern_Editor e(kPlanes);
    const std::string path = e.dir.file("plain.txt");
    write_plain(path, e.m());
    const int n = kPlanes, cols = 2 * n;
    for (auto _ : state) {
        std::vector<std::vector<double>> planes(static_cast<size_t>(n));
        FILE *in = std::fopen(path.c_str(), "r");
        char line[80];
        for (int i = 0; i < n; i++) {
            planes[static_cast<size_t>(i)].resize(static_cast<size_t>(cols));
            for (int j = 0; j < cols && std::fgets(line, sizeof line, in); j++)
                std::from_chars(line, line + std::strlen(line) - 1,
                                planes[static_cast<size_t>(i)][static_cast<size_t>(j)]);
        }
        std::fclose(in);
        benchmark::DoNotOptimize(planes.data());
    }
    state.SetItemsProcessed(state.iterations() * 2LL * kPlanes * kPlanes);
}

BENCHMARK(Ant_Mesh_And_Draw_Counting_Device)->Unit(benchmark::kMillisecond);
BENCHMARK(Ant_Plain_Mesh_Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(Ant_Resolution_Change)
    ->Arg(90)
    ->Arg(180)
    ->Arg(360)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Ant_File_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Ant_File_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(Ant_Plain_Lines_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Ant_Plain_Lines_Read)->Unit(benchmark::kMillisecond);

} // namespace
