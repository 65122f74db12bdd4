/*
** Benchmarks of the network editor core at scale: creating named nodes in
** one subnet the way a placement does (default name, then the site through
** the object base), and writing and reading the model file of such a
** network.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Core
**
** The Complexity lines give the fitted growth; the reader's "MB/s" counter
** is model file megabytes (10^6 bytes) taken in per second.
*/
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "nt.h"

namespace {

/* ------------------------------------------------------------------------
** The environment: one installed network editor with an empty model, the
** real object table, model files in a private folder.
*/
struct Core_Env {
    NtT_Env_State *env = nullptr;
    std::string dir;

    Core_Env() {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        KelX_Error_Echo_Set(0);
        dir = (std::filesystem::temp_directory_path() /
               ("nme_bench_core_" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = nt_alloc_env();
        nt_install_env(env);
        nt_env_draw_state_set(env, 0);
        nt_init_env_no_update();
    }
    ~Core_Env() {
        nt_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
    NtT_Model *model() { return env->model; }

    /* Empties the model down to its top subnet. */
    void clear() {
        nt_model_free(model());
        nt_model_init(model());
        nt_model_top_subnet_add(model());
        model()->current_subnet = 0;
    }
};

Core_Env &core_env() {
    static Core_Env e; /* made on first use, closed at exit */
    return e;
}

/* Places n fixed nodes in the current subnet, each named as a placement
** names it; false when one is refused. */
bool nodes_place(int n) {
    int row = nt_site_type_id(NtC_Site_Fixed_Node);
    AttrT_Def *defs = obj_attr_def_array_get(row);
    int count = obj_attr_def_count_get(row);
    char name[OBJC_TEXT_SIZE];
    for (int i = 0; i < n; i++) {
        nt_site_new_name(NtC_Site_Fixed_Node, name);
        double x = -170.0 + (i % 340), y = -80.0 + (i / 340 % 160); /* inside the world */
        NtT_Site *site = nullptr;
        if (nt_site_locate_core(NtC_Site_Fixed_Node, defs, count, nullptr, "fixed", nullptr, nullptr,
                                name, x, y, 0, 0, &site) != 1)
            return false;
    }
    return true;
}

/* The size of the model's file on disk, 0 when there is none. */
size_t model_file_size(NtT_Model *m) {
    char path[4096];
    if (Kel_Tfile_Path_Get(NTC_MODEL_FILE_KIND, m->name, path, sizeof path) != 1) return 0;
    std::error_code ec;
    auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<size_t>(n);
}

/* A model of n placed nodes written once under the name "bench_<n>". */
void model_prepare(int n) {
    Core_Env &e = core_env();
    e.clear();
    snprintf(e.model()->name, sizeof e.model()->name, "bench_%d", n);
    nodes_place(n);
}

/* ========================================================================
** Benchmarks
*/
void BM_Core_Node_Create(benchmark::State &state) {
    Core_Env &e = core_env();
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

void BM_Core_File_Write(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    model_prepare(n);
    NtT_Model *m = core_env().model();
    for (auto _ : state)
        if (nt_model_write_file(m) != 1) state.SkipWithError("write failed");
    size_t bytes = model_file_size(m);
    state.SetComplexityN(n);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Core_File_Read(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    model_prepare(n);
    NtT_Model *m = core_env().model();
    if (nt_model_write_file(m) != 1) state.SkipWithError("write failed");
    size_t bytes = model_file_size(m);
    char name[128];
    snprintf(name, sizeof name, "%s", m->name);
    for (auto _ : state) {
        state.PauseTiming();
        nt_model_free(m);
        state.ResumeTiming();
        if (nt_model_read_file(m, name, 0) != 1) state.SkipWithError("read failed");
    }
    if (m->site_list->count != n + 1) state.SkipWithError("wrong node count read back");
    state.SetComplexityN(n);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

/* Write then read back: the whole round trip. */
void BM_Core_File_Round_Trip(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    model_prepare(n);
    NtT_Model *m = core_env().model();
    char name[128];
    snprintf(name, sizeof name, "%s", m->name);
    for (auto _ : state) {
        if (nt_model_write_file(m) != 1) state.SkipWithError("write failed");
        nt_model_free(m);
        if (nt_model_read_file(m, name, 0) != 1) state.SkipWithError("read failed");
    }
    state.SetComplexityN(n);
}

#define CORE_SIZES RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Core_Node_Create)->CORE_SIZES->Complexity();
BENCHMARK(BM_Core_File_Write)->CORE_SIZES->Complexity();
BENCHMARK(BM_Core_File_Read)->CORE_SIZES->Complexity();
BENCHMARK(BM_Core_File_Round_Trip)->CORE_SIZES->Complexity();

} // namespace
