/*
** Benchmarks of the analysis configuration file and of the panel tooltip:
** a 6.0H configuration of 100 panels holding 10,000,000 values written and
** read back, beside a plain loop that writes and reads the same value lines
** with std::to_chars and std::from_chars; and the tooltip of a graph of 10
** statistics of 10,000 values each.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter='AnConfig|AnTooltip'
*/
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "an_int.h"
#include "hux_driver.h"
#include "nme_testkit.h"

namespace {

// Times the writing and reading of a large analysis configuration against plain loops over the
// same numbers, and the building of a panel tooltip. The four file benchmarks share one lazily
// built fixture, which holds the model and a temporary directory, so files left by one benchmark
// are there for the next. The configuration read writes its file if it is absent, but the plain
// read depends on the plain write having run earlier in the same process. The tooltip benchmark
// builds a small model of its own and drives the dialog through the test driver.
constexpr int kPanels = 100;
constexpr int kValuesPerPanel = 100000; /* 10,000,000 in all */

/* A model directory of its own for the run, and the configuration. */
struct Config_Fixture {
    // Members are destroyed after the destructor's body has run, so the directory object outlives
    // both the model and the directory setting that refers to it.
    tk::Temp_Dir dir{"an_bench"};
    AnT_Model *model = nullptr;
    Config_Fixture() {
        const char *d = dir.c_str();
        Kel_Tfile_Dirs_Set(1, &d);
        KelX_Error_Echo_Set(0);
        model = an_model_create();
        // The model's name also decides the file: "large" here is the name that path(), size_of()
        // and the read benchmark use.
        std::snprintf(model->name, sizeof model->name, "large");
        for (int p = 0; p < kPanels; p++) {
            AnT_Panel *panel = an_panel_create();
            AnT_Vector *v = an_vector_create();
            Ve_Alloc_Entries(&v->data, kValuesPerPanel);
            // The index runs on across panels, so the panels hold different stretches of one sine
            // curve. It peaks at 99 * 100000 + 99999 = 9,999,999, well within an int, and the
            // values stay between 10 and 90.
            for (int i = 0; i < kValuesPerPanel; i++)
                v->data.ordinates[i] = 50 + 40 * std::sin((p * kValuesPerPanel + i) * 0.001);
            Ve_Set_Extrema(&v->data);
            Kel_Str_Dyn_Replace(&v->full_name, "large: top.delay");
            Kel_Ll_Append_Tail(an_panel_zone(panel, 0)->vectors, v);
            Kel_Ll_Append_Tail(model->panels, panel);
        }
    }
    ~Config_Fixture() {
        an_model_destroy(model);
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    std::string path(const char *name) const { return dir.file(std::string(name) + ".an.m"); }
    // Returns -1 when the file can't be examined, which AnConfig_Read takes as a sign that it has
    // yet to be written.
    long long size_of(const char *name) const {
        struct stat st;
        return ::stat(path(name).c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    }
};

// Built at the first call, so a run whose filter leaves out the file benchmarks doesn't pay for
// 10,000,000 values. It is destroyed at program exit.
Config_Fixture &fixture() {
    static Config_Fixture f;
    return f;
}

void AnConfig_Write(benchmark::State &state) {
    Config_Fixture &f = fixture();
    for (auto _ : state)
        if (an_model_write_file(f.model) != 1) state.SkipWithError("the write failed");
    state.counters["file_bytes"] = static_cast<double>(f.size_of("large"));
    state.SetItemsProcessed(state.iterations() * kPanels * kValuesPerPanel);
}
BENCHMARK(AnConfig_Write)->Unit(benchmark::kMillisecond)->Iterations(3);

void AnConfig_Read(benchmark::State &state) {
    Config_Fixture &f = fixture();
    // Makes the benchmark work when it is filtered to run alone; the write happens before the
    // timed loop.
    if (f.size_of("large") < 0) an_model_write_file(f.model);
    for (auto _ : state) {
        AnT_Model *m = an_model_create();
        if (an_model_read_file(m, "large", 0) != 1) state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(m->panels->count);
        // Creating the model is part of the measured time, but freeing its values is not.
        state.PauseTiming();
        an_model_destroy(m);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPanels * kValuesPerPanel);
}
BENCHMARK(AnConfig_Read)->Unit(benchmark::kMillisecond)->Iterations(3);

/* The same value lines, one double a line, by a plain loop: written in
** blocks of 64 KB, read from the whole file in memory. */
void AnConfig_Plain_Write(benchmark::State &state) {
    Config_Fixture &f = fixture();
    const std::string p = f.path("plain");
    for (auto _ : state) {
        FILE *out = std::fopen(p.c_str(), "wb");
        std::string block;
        // A block is flushed once it reaches 65,536 bytes, and a line adds at most 41, so twice
        // that size is never exceeded and the string doesn't reallocate while being filled.
        block.reserve(1 << 17);
        for (int k = 0; k < kPanels; k++) {
            auto *v = static_cast<AnT_Vector *>(
                an_panel_zone(static_cast<AnT_Panel *>(f.model->panels->items[k]), 0)->vectors->items[0]);
            for (int i = 0; i < kValuesPerPanel; i++) {
                char num[40];
                // std::to_chars writes the shortest digits that read back as the same double, 24
                // characters at most, and no terminating zero. The length therefore has to come
                // from r.ptr.
                auto r = std::to_chars(num, num + sizeof num, v->data.ordinates[i]);
                block.append(num, static_cast<size_t>(r.ptr - num));
                block += '\n';
                if (block.size() >= (1 << 16)) {
                    std::fwrite(block.data(), 1, block.size(), out);
                    block.clear();
                }
            }
        }
        // Writes what is left below the 64 KB mark; without it the last lines would be missing
        // from the file.
        std::fwrite(block.data(), 1, block.size(), out);
        std::fclose(out);
    }
    state.counters["file_bytes"] = static_cast<double>(f.size_of("plain"));
    state.SetItemsProcessed(state.iterations() * kPanels * kValuesPerPanel);
}
BENCHMARK(AnConfig_Plain_Write)->Unit(benchmark::kMillisecond)->Iterations(3);

void AnConfig_Plain_Read(benchmark::State &state) {
    Config_Fixture &f = fixture();
    const std::string p = f.path("plain");
    // Allocated once outside the timed loop, so the figures cover reading and parsing but not this
    // buffer.
    std::vector<double> values(static_cast<size_t>(kPanels) * kValuesPerPanel);
    for (auto _ : state) {
        FILE *in = std::fopen(p.c_str(), "rb");
        if (!in) {
            state.SkipWithError("run AnConfig_Plain_Write first");
            break;
        }
        std::string text;
        char buf[1 << 16];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) text.append(buf, n);
        std::fclose(in);
        const char *at = text.data(), *end = at + text.size();
        size_t k = 0;
        // The bound on k keeps a file with more lines than expected from writing past the end of
        // values.
        while (at < end && k < values.size()) {
            const char *nl = static_cast<const char *>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
            // A last line without a newline is parsed up to the end of the text.
            if (!nl) nl = end;
            std::from_chars(at, nl, values[k++]);
            at = nl + 1;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kPanels * kValuesPerPanel);
}
BENCHMARK(AnConfig_Plain_Read)->Unit(benchmark::kMillisecond)->Iterations(3);

/* The tooltip of a graph of 10 statistics of 10,000 values, the pointer
** resting inside its plot area. */
void AnTooltip_Ten_Statistics(benchmark::State &state) {
    hux::driver::reset();
    AnT_Model *model = an_model_create();
    // The model is also set as the current one through the global Amptr, which is cleared again at
    // the end so that it doesn't point at a destroyed model.
    Amptr = model;
    AnT_Panel *panel = an_panel_create();
    AnT_Zone *z = an_panel_zone(panel, 0);
    for (int s = 0; s < 10; s++) {
        AnT_Vector *v = an_vector_create();
        Ve_Alloc_Entries(&v->data, 10000);
        // Adding s shifts the phase, so the ten curves differ at any one abscissa.
        for (int i = 0; i < 10000; i++) v->data.ordinates[i] = 50 + 40 * std::sin(i * 0.01 + s);
        Ve_Set_Extrema(&v->data);
        v->data.thresh_kind = VeC_Thresh_Greater;
        // The thresholds run 0, 10, ..., 90 over values between 10 and 90, so the statistics lie
        // above them to differing degrees.
        v->data.thresh_value = 10 * s;
        Kel_Ll_Append_Tail(z->vectors, v);
    }
    Kel_Ll_Append_Tail(model->panels, panel);
    an_panel_init_display(panel);
    panel->stored_rect = {0, 0, 1000, 600};
    an_panel_dbox_install(panel, 0x13CA, 0, 0);
    Hux_Dbox_Refresh_Force(panel->window); /* lays the graph out */
    // The middle of the plot area, read only after the forced refresh because the layout sets
    // these fields. A left of 60 and a width of 900 would give x = 510.
    const short x = static_cast<short>(z->left + z->width / 2), y = static_cast<short>(z->top + z->height / 2);
    for (auto _ : state) {
        hux::driver::hover_dialog(panel->window, x, y);
        benchmark::DoNotOptimize(hux::driver::tooltip_lines().size());
    }
    // Read after the loop, so it reports the lines left by the last hover and shows whether a
    // tooltip was there at all.
    state.counters["tooltip_lines"] = static_cast<double>(hux::driver::tooltip_lines().size());
    an_model_destroy(model);
    Amptr = nullptr;
    hux::driver::reset();
}
BENCHMARK(AnTooltip_Ten_Statistics)->Unit(benchmark::kMicrosecond);

} // namespace
