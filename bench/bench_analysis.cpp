/*
** Benchmarks of the analysis editor's large operations: statistics made
** from results files (one element of 10,000,000 entries with explicit
** abscissae, and 10,000 elements of 1,000) beside a plain read of the
** file's bytes, and the statistics of 10,000,000 values (both histograms,
** density, distribution, mass) beside a sort of a copy and one counting
** pass.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Analysis
*/
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "an_int.h"

namespace {

constexpr int kEntries = 10'000'000;
constexpr int kElements = 10'000, kElementEntries = 1'000;

/* The benchmarks' model directory, removed at the end of the program. */
const std::string &model_dir() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / ("nme_bench_an_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(d);
        const char *dirs[] = {d.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        std::atexit([] { std::filesystem::remove_all(model_dir()); });
        return d;
    }();
    return dir;
}

/* n values at abscissae 0, 0.5, 1, ...: 100,000 distinct ones in a
** scrambled order. */
void values_fill(VeT_Vector *v, int n, bool explicit_x) {
    Ve_Init(v);
    Ve_Alloc_Entries(v, n);
    if (explicit_x) Ve_Time_Prepare(v, 1);
    for (int i = 0; i < n; i++) {
        if (explicit_x) v->abscissae[i] = 0.5 * i;
        v->ordinates[i] = double((uint64_t(i) * 2654435761u) % 100000) / 10.0;
    }
    if (!explicit_x) v->step = 0.5;
    Ve_Set_Extrema(v);
}

/* The results file "big" (one statistic of kEntries) or "many" (kElements
** statistics of kElementEntries below 100 objects), written once. */
const char *results_file(bool big) {
    static bool written[2];
    const char *name = big ? "big" : "many";
    if (written[big]) return name;
    model_dir();
    OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
    VeT_Vector v;
    if (big) {
        values_fill(&v, kEntries, true);
        int e = Ov_Writer_Element_Add(w, 0, OvC_Elem_Statistic, "Load", nullptr);
        Ov_Writer_Vector_Set(w, e, &v);
    } else {
        values_fill(&v, kElementEntries, true);
        int object = 0;
        for (int i = 0; i < kElements; i++) {
            if (i % 100 == 0)
                object = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, ("node_" + std::to_string(i / 100)).c_str(), nullptr);
            int e = Ov_Writer_Element_Add(w, object, OvC_Elem_Statistic, ("stat " + std::to_string(i)).c_str(), nullptr);
            Ov_Writer_Vector_Set(w, e, &v);
        }
    }
    Ve_Free(&v);
    if (Ov_Writer_Write(w, name) != 1) std::abort();
    Ov_Writer_Destroy(w);
    written[big] = true;
    return name;
}

std::string results_path(bool big) {
    char path[4096];
    Kel_Tfile_Path_Get(29, results_file(big), path, sizeof path);
    return path;
}

/* Open, a statistic from every leaf, close. */
void BM_Analysis_Statistics_From_File(benchmark::State &state) {
    const bool big = state.range(0) == 1;
    const char *name = results_file(big);
    long long entries = 0;
    for (auto _ : state) {
        OvT_File *f = Ov_File_Open(name);
        OvT_Element *root = Ov_File_Root_Element_Get(f);
        const int n = Ov_File_Element_Descendant_Count_Get(root);
        for (int i = 0; i < n; i++) {
            OvT_Element *e = Ov_File_Element_Descendant_Get_At(root, i);
            if (!Ov_File_Element_Is_Leaf(e)) continue;
            AnT_Vector *v = an_vector_create_from_ov_file_element("run", e);
            entries += v->data.length;
            an_dealloc_vector(v);
        }
        Ov_File_Close(f);
    }
    state.SetItemsProcessed(entries);
    state.SetBytesProcessed(int64_t(std::filesystem::file_size(results_path(big))) * state.iterations());
}
BENCHMARK(BM_Analysis_Statistics_From_File)->Arg(1)->Arg(0)->ArgName("one_element")->Unit(benchmark::kMillisecond);

/* The limit: the file's bytes read into a new buffer. */
void BM_Analysis_Plain_Read(benchmark::State &state) {
    const std::string path = results_path(state.range(0) == 1);
    const size_t size = std::filesystem::file_size(path);
    for (auto _ : state) {
        std::unique_ptr<char[]> buf(new char[size]);
        int fd = ::open(path.c_str(), O_RDONLY);
        size_t got = 0;
        while (got < size) {
            ssize_t r = ::read(fd, buf.get() + got, size - got);
            if (r <= 0) break;
            got += size_t(r);
        }
        ::close(fd);
        benchmark::DoNotOptimize(buf.get()[size - 1]);
    }
    state.SetBytesProcessed(int64_t(size) * state.iterations());
}
BENCHMARK(BM_Analysis_Plain_Read)->Arg(1)->Arg(0)->ArgName("one_element")->Unit(benchmark::kMillisecond);

const VeT_Vector &values() {
    static VeT_Vector v = [] {
        VeT_Vector x;
        values_fill(&x, kEntries, true);
        return x;
    }();
    return v;
}

/* One statistic of the values: 0 occurrence histogram (each value a bin),
** 1 occurrence histogram (bins of width 1), 2 time histogram, 3 density,
** 4 distribution, 5 mass. */
void BM_Analysis_Statistic(benchmark::State &state) {
    const VeT_Vector &in = values();
    VeT_Vector out;
    Ve_Init(&out);
    for (auto _ : state) {
        double params[5] = {state.range(0) == 1 ? 1.0 : 0.0, 0, 0, 0, 0};
        switch (state.range(0)) {
        case 0:
        case 1: Ve_Occurence_Histogram(&in, params, &out); break;
        case 2: Ve_Timespan_Histogram(&in, params, &out); break;
        case 3: Ve_Sample_Pdf(&in, &out); break;
        case 4: Ve_Sample_Cdf(&in, &out); break;
        default: Ve_Sample_Pmf(&in, &out); break;
        }
        benchmark::DoNotOptimize(out.length);
    }
    Ve_Free(&out);
    state.SetItemsProcessed(int64_t(kEntries) * state.iterations());
}
BENCHMARK(BM_Analysis_Statistic)->DenseRange(0, 5)->ArgName("kind")->Unit(benchmark::kMillisecond);

/* The limit: a copy of the values sorted, and one pass counting the
** distinct ones. */
void BM_Analysis_Sort_Count(benchmark::State &state) {
    const VeT_Vector &in = values();
    for (auto _ : state) {
        std::vector<double> copy(in.ordinates, in.ordinates + in.length);
        std::sort(copy.begin(), copy.end());
        size_t distinct = 0;
        for (size_t i = 0; i < copy.size(); i++) distinct += i == 0 || copy[i] != copy[i - 1];
        benchmark::DoNotOptimize(distinct);
    }
    state.SetItemsProcessed(int64_t(kEntries) * state.iterations());
}
BENCHMARK(BM_Analysis_Sort_Count)->Unit(benchmark::kMillisecond);

} // namespace
