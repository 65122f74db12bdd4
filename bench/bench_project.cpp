/*
** Benchmarks of projects at scale: the project file of n scenarios (each
** with its traffic growth study) read and written, and the discovery of
** the scenarios whose files lie in the model directory, against a plain
** listing of that directory.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Project
**
** The Complexity lines give the fitted growth.
*/
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "kel.h"
#include "yarutl_project.h"

namespace {

/* A model directory of its own for the benchmarks' files. */
struct Project_Dir {
    std::string dir;
    explicit Project_Dir(const char *tag) {
        KelX_Error_Echo_Set(0);
        dir = (std::filesystem::temp_directory_path() /
               (std::string("nme_bench_") + tag + "_" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
    }
    ~Project_Dir() {
        KelX_Tfile_Locks_Clear();
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
};

/* A project of n scenarios, every fourth grown by a table of 12 runs. */
PjT_Project *project_of(int n) {
    PjT_Project *p = pj_project_create("campus");
    for (int i = 0; i < n; i++) {
        PjT_Scenario *sc = pj_scenario_create(("scenario_" + std::to_string(i)).c_str());
        if (i % 4 == 0) {
            PjT_Traf_Trend &s = sc->study;
            s.run_count = 12;
            s.growth_type = 2;
            s.rate_or_table.table = static_cast<double *>(Kel_Alloc_Memory(12 * sizeof(double)));
            for (int r = 0; r < 12; r++) s.rate_or_table.table[r] = 2.5 * r;
        }
        pj_project_scenario_append(p, sc);
    }
    pj_project_current_scenario_set(p, pj_project_scenario_get_at(p, n / 2));
    return p;
}

void BM_ProjectFileWrite(benchmark::State &state) {
    Project_Dir d("project_write");
    int n = static_cast<int>(state.range(0));
    PjT_Project *p = project_of(n);
    for (auto _ : state) benchmark::DoNotOptimize(pj_project_write_file(p));
    pj_project_destroy(p);
    state.SetComplexityN(n);
}
BENCHMARK(BM_ProjectFileWrite)->RangeMultiplier(10)->Range(10, 10000)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_ProjectFileRead(benchmark::State &state) {
    Project_Dir d("project_read");
    int n = static_cast<int>(state.range(0));
    PjT_Project *p = project_of(n);
    pj_project_write_file(p);
    pj_project_destroy(p);
    for (auto _ : state) {
        PjT_Project *read = pj_project_make("campus");
        benchmark::DoNotOptimize(read);
        pj_project_destroy(read);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ProjectFileRead)->RangeMultiplier(10)->Range(10, 10000)->Complexity()->Unit(benchmark::kMicrosecond);

/* A model directory of n scenarios' four model files, of n more of another
** project and of 10 n other models. */
void directory_fill(const std::string &dir, int n) {
    for (int i = 0; i < n; i++)
        for (const char *suffix : {".nt.m", ".pb.m", ".seq", ".an.m"}) {
            std::ofstream(dir + "/campus-scenario_" + std::to_string(i) + suffix) << "x";
            std::ofstream(dir + "/other-scenario_" + std::to_string(i) + suffix) << "x";
        }
    for (int i = 0; i < 10 * n; i++) std::ofstream(dir + "/node_" + std::to_string(i) + ".nd.m") << "x";
}

void BM_ProjectDiscovery(benchmark::State &state) {
    Project_Dir d("project_discover");
    int n = static_cast<int>(state.range(0));
    directory_fill(d.dir, n);
    for (auto _ : state) {
        KelT_Textlist *found = Kel_Textlist_Create();
        pj_files_project_scenario_list_discover("campus", found);
        if (Kel_Textlist_Count(found) != n) state.SkipWithError("scenarios missed");
        Kel_Textlist_Destroy(found);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ProjectDiscovery)->Arg(1000)->Unit(benchmark::kMillisecond);

/* The same directory listed once with readdir, each name's length taken. */
void BM_ProjectDiscoveryPlainReaddir(benchmark::State &state) {
    Project_Dir d("project_readdir");
    int n = static_cast<int>(state.range(0));
    directory_fill(d.dir, n);
    for (auto _ : state) {
        size_t total = 0;
        DIR *dir = opendir(d.dir.c_str());
        while (struct dirent *e = readdir(dir)) total += std::strlen(e->d_name);
        closedir(dir);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ProjectDiscoveryPlainReaddir)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
