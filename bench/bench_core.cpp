/*
** Benchmarks of the network editor core at scale: creating named nodes in
** one subnet the way a placement does (default name, then the site through
** the object base), and writing and reading the model file of such a
** network.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Core
**
** The Complexity lines give the fitted growth; the file benchmarks' "MB/s"
** counter is model file megabytes (10^6 bytes) per second of CPU time.
*/
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_env.h"
#include "bench_mem.h"

namespace {

bench::Env &core_env() {
    static bench::Env e("core"); /* made on first use, closed at exit */
    return e;
}

/* 340 columns a degree apart, rows half a degree apart: 100000 nodes stay
** inside the world. */
bool nodes_place(int n) { return bench::nodes_place(n, 340, -170, -80, 1, 0.5); }

/* The size of the model's file on disk, 0 when there is none. */
size_t model_file_size(NtT_Model *m) {
    char path[4096];
    if (Kel_Tfile_Path_Get(NTC_MODEL_FILE_KIND, m->name, path, sizeof path) != 1) return 0;
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<size_t>(n);
}

/* A model of n placed nodes named "bench_<n>"; its model. */
NtT_Model *model_prepare(int n) {
    bench::Env &e = core_env();
    e.clear();
    snprintf(e.model()->name, sizeof e.model()->name, "bench_%d", n);
    nodes_place(n);
    return e.model();
}

/* The file text of a model of n placed nodes (Kel_Free_Memory it). */
char *model_text(int n, size_t *size) {
    NtT_Model *m = model_prepare(n);
    return nt_model_file_text(m, size);
}

/* The same text in a buffer the parser may read ahead into. */
simdjson::padded_string model_padded(int n) {
    size_t size = 0;
    char *text = model_text(n, &size);
    simdjson::padded_string padded(text, size);
    Kel_Free_Memory(text);
    return padded;
}

/* The counters of a file benchmark over a file of that size. */
void file_counters(benchmark::State &state, int n, size_t bytes) {
    state.SetComplexityN(n);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

/* ========================================================================
** Benchmarks
*/
void BM_Core_Node_Create(benchmark::State &state) {
    bench::Env &e = core_env();
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        e.clear();
        state.ResumeTiming();
        if (!nodes_place(n)) state.SkipWithError("a placement was refused");
    }
    if (e.model()->site_list->count != n + 1) state.SkipWithError("wrong node count");
    state.SetComplexityN(n);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

/* The limit of node creation: the plain loop of bench_env.h. */
void BM_Core_Node_Create_Plain_Loop(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    bench::Plain_Loop loop;
    for (auto _ : state) {
        state.PauseTiming();
        loop.prepare(n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(loop.run(n));
    }
    loop.clear();
    state.SetComplexityN(n);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Core_File_Write(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_prepare(n);
    for (auto _ : state)
        if (nt_model_write_file(m) != 1) state.SkipWithError("write failed");
    file_counters(state, n, model_file_size(m));
}

void BM_Core_File_Read(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_prepare(n);
    if (nt_model_write_file(m) != 1) state.SkipWithError("write failed");
    char name[128];
    snprintf(name, sizeof name, "%s", m->name);
    for (auto _ : state) {
        state.PauseTiming();
        nt_model_free(m);
        state.ResumeTiming();
        if (nt_model_read_file(m, name, 0) != 1) state.SkipWithError("read failed");
    }
    if (m->site_list->count != n + 1) state.SkipWithError("wrong node count read back");
    file_counters(state, n, model_file_size(m));
}

/* The limit of the reader: simdjson parsing the same bytes (its DOM
** parser, which picks the fastest kernels of the machine at run time; the
** label names the kernel it picked, "haswell" or "icelake" on this
** machine, so a library built for the portable kernel alone shows). */
void BM_Core_File_Parse_Simdjson(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    simdjson::padded_string padded = model_padded(n);
    size_t size = padded.size();
    simdjson::dom::parser parser;
    state.SetLabel(simdjson::get_active_implementation()->name());
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(padded).get(doc)) state.SkipWithError("simdjson refused the file");
        benchmark::DoNotOptimize(doc);
    }
    file_counters(state, n, size);
}

/* Every value of an On-Demand document visited once: numbers read as
** numbers, texts unescaped; the sum of what was seen keeps the walk. */
double od_visit(simdjson::ondemand::value v) {
    double seen = 0;
    switch (v.type().value()) {
    case simdjson::ondemand::json_type::object:
        for (auto field : v.get_object()) {
            seen += static_cast<double>(field.unescaped_key().value().size());
            seen += od_visit(field.value());
        }
        break;
    case simdjson::ondemand::json_type::array:
        for (auto element : v.get_array()) seen += od_visit(element.value());
        break;
    case simdjson::ondemand::json_type::number: seen += v.get_double().value(); break;
    case simdjson::ondemand::json_type::string:
        seen += static_cast<double>(v.get_string().value().size());
        break;
    case simdjson::ondemand::json_type::boolean: seen += v.get_bool().value(); break;
    case simdjson::ondemand::json_type::null: seen += v.is_null(); break;
    }
    return seen;
}

/* The walk the reader makes, without the model: simdjson's On-Demand
** front end (built as the reader is, for the kernel the label names)
** visiting every value of the same bytes in file order. */
void BM_Core_File_Walk_Simdjson(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    simdjson::padded_string padded = model_padded(n);
    size_t size = padded.size();
    simdjson::ondemand::parser parser;
    state.SetLabel(simdjson::builtin_implementation()->name());
    for (auto _ : state) {
        simdjson::ondemand::document doc;
        if (parser.iterate(padded).get(doc)) state.SkipWithError("simdjson refused the file");
        simdjson::ondemand::object top;
        if (doc.get_object().get(top)) state.SkipWithError("simdjson refused the file");
        double seen = 0;
        for (auto field : top) seen += od_visit(field.value());
        benchmark::DoNotOptimize(seen);
    }
    file_counters(state, n, size);
}

/* The limit of the writer: the file's bytes written through the typed-file
** write (a temporary file, fsync and rename). */
void BM_Core_File_Put_Only(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    size_t size = 0;
    char *text = model_text(n, &size);
    NtT_Model *m = core_env().model();
    for (auto _ : state)
        if (Kel_Tfile_Write(NTC_MODEL_FILE_KIND, m->name, text, size, &m->locked) != 1)
            state.SkipWithError("write failed");
    Kel_Free_Memory(text);
    file_counters(state, n, size);
}

/* The writer apart from the file: the model turned into its text. */
void BM_Core_File_Text(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_prepare(n);
    size_t size = 0;
    for (auto _ : state) {
        char *text = nt_model_file_text(m, &size);
        if (!text) state.SkipWithError("write failed");
        Kel_Free_Memory(text);
    }
    file_counters(state, n, size);
}

/* The reader apart from the file: the text read into a model. */
void BM_Core_File_Text_Read(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    size_t size = 0;
    char *text = model_text(n, &size);
    NtT_Model *m = core_env().model();
    for (auto _ : state) {
        state.PauseTiming();
        nt_model_free(m);
        state.ResumeTiming();
        if (nt_model_file_text_read(m, text, size, "bench") != 1)
            state.SkipWithError("read failed");
    }
    Kel_Free_Memory(text);
    if (m->site_list->count != n + 1) state.SkipWithError("wrong node count read back");
    file_counters(state, n, size);
}

/* Write then read back: the whole round trip. */
void BM_Core_File_Round_Trip(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_prepare(n);
    char name[128];
    snprintf(name, sizeof name, "%s", m->name);
    for (auto _ : state) {
        if (nt_model_write_file(m) != 1) state.SkipWithError("write failed");
        nt_model_free(m);
        if (nt_model_read_file(m, name, 0) != 1) state.SkipWithError("read failed");
    }
    state.SetComplexityN(n);
}

/* Memory per node: what a model of n placed nodes holds resident, and the
** process's peak over placing, writing and reading it back, above what
** the process held before.  The peak is the process's own: run one size
** alone (--benchmark_filter='Core_Memory/1000000'). */
void BM_Core_Memory(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    bench::Env &e = core_env();
    e.clear();
    double base = bench::rss_now();
    double model = 0;
    for (auto _ : state) {
        snprintf(e.model()->name, sizeof e.model()->name, "memory_%d", n);
        if (!nodes_place(n)) state.SkipWithError("a placement was refused");
        model = bench::rss_now() - base;
        if (nt_model_write_file(e.model()) != 1) state.SkipWithError("write failed");
        char name[128];
        snprintf(name, sizeof name, "%s", e.model()->name);
        nt_model_free(e.model());
        if (nt_model_read_file(e.model(), name, 0) != 1) state.SkipWithError("read failed");
    }
    state.counters["model_B_per_node"] = model / n;
    state.counters["peak_B_per_node"] = (bench::rss_peak() - base) / n;
    state.counters["file_B_per_node"] = static_cast<double>(model_file_size(e.model())) / n;
}

#define CORE_SIZES RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Core_Node_Create)->CORE_SIZES->Complexity();
BENCHMARK(BM_Core_Memory)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Core_Node_Create_Plain_Loop)->CORE_SIZES->Complexity();
BENCHMARK(BM_Core_File_Write)->CORE_SIZES->Complexity();
BENCHMARK(BM_Core_File_Read)->CORE_SIZES->Complexity();
BENCHMARK(BM_Core_File_Text)->CORE_SIZES;
BENCHMARK(BM_Core_File_Text_Read)->CORE_SIZES;
BENCHMARK(BM_Core_File_Parse_Simdjson)->CORE_SIZES;
BENCHMARK(BM_Core_File_Walk_Simdjson)->CORE_SIZES;
BENCHMARK(BM_Core_File_Put_Only)->CORE_SIZES;
BENCHMARK(BM_Core_File_Round_Trip)->CORE_SIZES->Complexity();
/* The reader beside its limit at sizes a doubling apart, for the growth
** per doubling (100,000 is one of the sizes above). */
#define DOUBLING_SIZES Arg(25000)->Arg(50000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Core_File_Read)->DOUBLING_SIZES;
BENCHMARK(BM_Core_File_Text_Read)->DOUBLING_SIZES;
BENCHMARK(BM_Core_File_Parse_Simdjson)->DOUBLING_SIZES;

} // namespace
