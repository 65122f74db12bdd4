/*
** Benchmarks of the parameter model editors on a modulation curve of
** 1,000,000 samples: the graph drawn through the graphics layer's counting
** device beside a plain loop that maps the same values to pixels; the
** function mirrored into its statistic and a resolution change to
** 1,000,000 samples beside a plain interpolating loop; a click's straight
** line fill over 10,000 to 1,000,000 samples (linear); and the curve's
** file written and read beside the same lines written and read plainly.
** Then on a density of 1,000,000 samples and 100,000 impulses: its file
** written and read beside its lines written and read plainly, normalising
** beside a plain summing and scaling loop, and one draw of 12,500 to
** 100,000 impulses (linear).
** Run in a Release build:
**
**   build/bin/nme_bench_pm
*/
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_pm_env.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "pm_int.h"
#include "qel.h"

namespace {

constexpr int kMillion = 1'000'000;

/* A modulation curve editor whose curve has n samples over -10 to 40, its
** graph laid out and drawn once; the typed files go to a folder of its
** own. */
struct Curve_Editor : bench::Pm_Editor {
    explicit Curve_Editor(int n) : Pm_Editor("pmbench", pm_mod_init_env) {
        if (n != m()->Function.num_samples) pm_function_resample(m(), n);
        for (int i = 0; i < f().num_samples; i++)
            f().values[i] = m()->trace->data.ordinates[i] = 0.5 + 0.4 * std::sin(i * 1e-4);
        pm_draw_model(m());
    }
    PmT_Function &f() { return *m()->Function_Ptr; }
    HuxT_Dbox *window() { return m()->panel->window; }
};

void Pm_Draw_Counting_Device(benchmark::State &state) {
    Curve_Editor e(static_cast<int>(state.range(0)));
    QelT_Device_Procs *screen = QelS_Device_Procs;
    QelS_Device_Procs = QelX_Device_Default_Procs();
    QelX_Device_Counts_Clear();
    for (auto _ : state) pm_draw_vector_entries(e.window());
    state.counters["rects"] =
        static_cast<double>(QelX_Device_Counts().rectangles) / static_cast<double>(state.iterations());
    QelS_Device_Procs = screen;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/* The limit: every sample mapped to its pixel and kept when it lies in the
** graph's inner rectangle. */
void Pm_Plain_Pixel_Loop(benchmark::State &state) {
    Curve_Editor e(static_cast<int>(state.range(0)));
    const AnT_Zone *z = e.m()->zone;
    const double xs = z->x_scale, ys = z->y_scale;
    const double ox = std::trunc(z->left + 2 - z->visible_box.x0 / xs);
    const double oy = std::trunc(z->top + z->height - 3 + z->visible_box.y0 / ys);
    const double left = z->left + 2, right = z->left + z->width - 3, top = z->top + 2,
                 bottom = z->top + z->height - 3;
    const int n = e.f().num_samples;
    const double *x = e.m()->trace->data.abscissae, *y = e.m()->trace->data.ordinates;
    std::vector<short> px(static_cast<size_t>(n)), py(static_cast<size_t>(n));
    for (auto _ : state) {
        size_t kept = 0;
        for (int i = 0; i < n; i++) {
            const double a = std::trunc(ox + x[i] / xs), b = std::trunc(oy - y[i] / ys);
            if (a >= left && a <= right && b >= top && b <= bottom) {
                px[kept] = static_cast<short>(a - 1);
                py[kept++] = static_cast<short>(b - 1);
            }
        }
        benchmark::DoNotOptimize(px.data());
        benchmark::DoNotOptimize(kept);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void Pm_Vector_Sync(benchmark::State &state) {
    Curve_Editor e(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(pm_vector_sync(e.m(), &e.f()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/* A resolution change from 1,000,000 samples to 1,000,000 over the shown
** range: the spare copies, the resampling and the mirroring. */
void Pm_Resolution_Change(benchmark::State &state) {
    Curve_Editor e(kMillion);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(pm_function_resample(e.m(), n));
    state.SetItemsProcessed(state.iterations() * n);
}

/* The limit: n samples interpolated linearly from the curve into a new
** array (as any resampling makes one), and their abscissae and values
** into the arrays of a statistic of that length. */
void Pm_Plain_Interpolating_Loop(benchmark::State &state) {
    Curve_Editor e(kMillion);
    const int n = static_cast<int>(state.range(0));
    const PmT_Function &f = e.f();
    const double lo = e.m()->Abc_Lb, step = (e.m()->Abc_Ub - lo) / n;
    std::vector<double> ys(static_cast<size_t>(n)), xs(static_cast<size_t>(n));
    for (auto _ : state) {
        std::unique_ptr<double[]> out(new double[static_cast<size_t>(n)]);
        for (int j = 0; j < n; j++) {
            const double x = lo + j * step, at = (x - f.x_min) / f.x_spacing;
            int i = static_cast<int>(std::floor(at));
            i = i < 0 ? 0 : i >= f.num_samples - 1 ? f.num_samples - 2 : i;
            const double t = at - i;
            out[static_cast<size_t>(j)] = f.values[i] + t * (f.values[i + 1] - f.values[i]);
        }
        for (int j = 0; j < n; j++) {
            xs[static_cast<size_t>(j)] = lo + j * step;
            ys[static_cast<size_t>(j)] = out[static_cast<size_t>(j)];
        }
        benchmark::DoNotOptimize(out.get());
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

/* A click at the last sample after one at the first: the straight line
** over every sample, applied and drawn (counting device). */
void Pm_Click_Fill(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Curve_Editor e(n);
    const AnT_Zone *z = e.m()->zone;
    const double xs = z->x_scale, ys = z->y_scale;
    const double ox = std::trunc(z->left + 2 - z->visible_box.x0 / xs);
    const double oy = std::trunc(z->top + z->height - 3 + z->visible_box.y0 / ys);
    /* The rightmost pixel of the inner rectangle whose abscissa falls on a
    ** sample, at the middle height. */
    const double last = e.f().x_min + (n - 1) * e.f().x_spacing;
    const double px = std::fmin(std::floor(ox + last / xs), z->left + z->width - 3);
    const HuxT_Point click = {static_cast<short>(px), static_cast<short>(oy - 0.5 / ys)};
    QelT_Device_Procs *screen = QelS_Device_Procs;
    QelS_Device_Procs = QelX_Device_Default_Procs();
    for (auto _ : state) {
        e.m()->last_entry = 0;
        mouse_handler_pt = click;
        pm_draw_vector_entries(e.window());
    }
    QelS_Device_Procs = screen;
    state.counters["filled_to"] = e.m()->last_entry;
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void Pm_File_Write(benchmark::State &state) {
    Curve_Editor e(kMillion);
    int lock = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pm_function_write(PMC_MOD_FILE_KIND, "bench", &e.f(), 1, &lock));
    state.SetItemsProcessed(state.iterations() * kMillion);
}

void Pm_File_Read(benchmark::State &state) {
    Curve_Editor e(kMillion);
    int lock = 0;
    pm_function_write(PMC_MOD_FILE_KIND, "bench", &e.f(), 1, &lock);
    for (auto _ : state) {
        PmT_Function f{};
        benchmark::DoNotOptimize(pm_function_read(PMC_MOD_FILE_KIND, "bench", &f, 0, &lock));
        pm_function_contents_free(&f);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}

/* The limits: the same sample lines (shortest texts) written with one
** buffered stream and read back line by line. */
void Pm_Plain_Lines_Write(benchmark::State &state) {
    Curve_Editor e(kMillion);
    const std::string path = e.dir.file("plain.txt");
    for (auto _ : state) {
        FILE *out = std::fopen(path.c_str(), "w");
        char text[40];
        for (int i = 0; i < kMillion; i++) {
            auto end = std::to_chars(text, text + sizeof text - 1, e.f().values[i]).ptr;
            *end++ = '\n';
            std::fwrite(text, 1, static_cast<size_t>(end - text), out);
        }
        std::fclose(out);
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}

void Pm_Plain_Lines_Read(benchmark::State &state) {
    Curve_Editor e(kMillion);
    const std::string path = e.dir.file("plain.txt");
    {
        FILE *out = std::fopen(path.c_str(), "w");
        for (int i = 0; i < kMillion; i++) {
            char text[40];
            auto end = std::to_chars(text, text + sizeof text - 1, e.f().values[i]).ptr;
            *end++ = '\n';
            std::fwrite(text, 1, static_cast<size_t>(end - text), out);
        }
        std::fclose(out);
    }
    std::vector<double> values(kMillion);
    for (auto _ : state) {
        FILE *in = std::fopen(path.c_str(), "r");
        char line[80];
        for (int i = 0; i < kMillion && std::fgets(line, sizeof line, in); i++)
            std::from_chars(line, line + std::strlen(line) - 1, values[static_cast<size_t>(i)]);
        std::fclose(in);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kMillion);
}

/* ------------------------------------------------------------------------
** Densities
*/
constexpr int kImpulses = 100'000;

/* A density editor of n samples over 0 to 5 and the given impulses over
** 0 to 5 (inside the graph), drawn once. */
struct Density_Editor : bench::Pm_Editor {
    Density_Editor(int n, int impulses) : Pm_Editor("pmbench", pm_pdf_init_env) {
        if (n != f().num_samples) pm_function_resample(m(), n);
        for (int i = 0; i < f().num_samples; i++)
            f().values[i] = m()->trace->data.ordinates[i] = 0.5 + 0.4 * std::sin(i * 1e-4);
        for (int i = 0; i < impulses; i++)
            pm_function_impulse_add(&f(), 5.0 * (i + 0.5) / impulses, 0.1 + 0.5 * (i % 7) / 7.0);
        pm_draw_model(m());
    }
    PmT_Function &f() { return *m()->Function_Ptr; }
    /* The density's numbers in file order: samples, then each impulse's
    ** abscissa and area. */
    std::vector<double> numbers() {
        std::vector<double> out(f().values, f().values + f().num_samples);
        for (int i = 0; i < f().impulses->count; i++) {
            const auto *p = static_cast<const PmT_Impulse *>(f().impulses->items[i]);
            out.push_back(p->x);
            out.push_back(p->area);
        }
        return out;
    }
};

void plain_lines_write(const std::string &path, const std::vector<double> &values) {
    FILE *out = std::fopen(path.c_str(), "w");
    char text[40];
    for (double v : values) {
        auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
        *end++ = '\n';
        std::fwrite(text, 1, static_cast<size_t>(end - text), out);
    }
    std::fclose(out);
}

void Pdf_File_Write(benchmark::State &state) {
    Density_Editor e(kMillion, kImpulses);
    int lock = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pm_function_write(PMC_PDF_FILE_KIND, "bench", &e.f(), 1, &lock));
    state.SetItemsProcessed(state.iterations() * (kMillion + 2 * kImpulses));
}

void Pdf_File_Read(benchmark::State &state) {
    Density_Editor e(kMillion, kImpulses);
    int lock = 0;
    pm_function_write(PMC_PDF_FILE_KIND, "bench", &e.f(), 1, &lock);
    for (auto _ : state) {
        PmT_Function f{};
        benchmark::DoNotOptimize(pm_function_read(PMC_PDF_FILE_KIND, "bench", &f, 0, &lock));
        pm_function_contents_free(&f);
    }
    state.SetItemsProcessed(state.iterations() * (kMillion + 2 * kImpulses));
}

/* The limits: the same numbers, one a line, written with one buffered
** stream and read back line by line. */
void Pdf_Plain_Lines_Write(benchmark::State &state) {
    Density_Editor e(kMillion, kImpulses);
    const std::vector<double> values = e.numbers();
    const std::string path = e.dir.file("plain.txt");
    for (auto _ : state) plain_lines_write(path, values);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

void Pdf_Plain_Lines_Read(benchmark::State &state) {
    Density_Editor e(kMillion, kImpulses);
    const std::vector<double> values = e.numbers();
    const std::string path = e.dir.file("plain.txt");
    plain_lines_write(path, values);
    std::vector<double> back(values.size());
    for (auto _ : state) {
        FILE *in = std::fopen(path.c_str(), "r");
        char line[80];
        for (size_t i = 0; i < back.size() && std::fgets(line, sizeof line, in); i++)
            std::from_chars(line, line + std::strlen(line) - 1, back[i]);
        std::fclose(in);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}

/* Normalising once more: the samples and the impulses' areas summed, then
** divided by the mass. */
void Pdf_Normalize(benchmark::State &state) {
    Density_Editor e(kMillion, kImpulses);
    for (auto _ : state) benchmark::DoNotOptimize(pm_function_normalize(&e.f()));
    state.SetItemsProcessed(state.iterations() * (kMillion + kImpulses));
}

/* The limit: the same sums and divisions over two plain arrays. */
void Pdf_Plain_Sum_Scale(benchmark::State &state) {
    Density_Editor e(kMillion, kImpulses);
    std::vector<double> values(e.f().values, e.f().values + kMillion), areas;
    for (int i = 0; i < kImpulses; i++)
        areas.push_back(static_cast<const PmT_Impulse *>(e.f().impulses->items[i])->area);
    const double spacing = e.f().x_spacing;
    for (auto _ : state) {
        double sum = 0;
        for (double v : values) sum += v;
        double mass = sum * spacing;
        for (double a : areas) mass += a;
        for (double &v : values) v /= mass;
        for (double &a : areas) a /= mass;
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(areas.data());
    }
    state.SetItemsProcessed(state.iterations() * (kMillion + kImpulses));
}

/* One draw of the impulses alone (the window's draw action replaced by
** the impulses' drawing): each impulse a stem and a head. */
int impulses_only(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    pm_draw_all_impulses(dbox);
    return 0;
}

void Pdf_Impulses_Draw(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    Density_Editor e(1000, n);
    HuxT_Dbox *window = e.m()->panel->window;
    Hux_Dbox_Action_Set(window, 4, impulses_only);
    for (auto _ : state) Hux_Dbox_Refresh_Force(window);
    state.counters["figures"] = static_cast<double>(hux::driver::dialog_figures(window).size());
    Hux_Dbox_Action_Set(window, 4, pm_handle_draw);
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(Pm_Draw_Counting_Device)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_Plain_Pixel_Loop)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_Vector_Sync)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_Resolution_Change)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_Plain_Interpolating_Loop)->Arg(kMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_Click_Fill)
    ->RangeMultiplier(10)
    ->Range(10'000, kMillion)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_File_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_File_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_Plain_Lines_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Pm_Plain_Lines_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf_File_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf_File_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf_Plain_Lines_Write)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf_Plain_Lines_Read)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf_Normalize)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf_Plain_Sum_Scale)->Unit(benchmark::kMillisecond);
BENCHMARK(Pdf_Impulses_Draw)
    ->RangeMultiplier(2)
    ->Range(12'500, kImpulses)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
