/*
** Benchmarks of the simulation runs: one run on a network of 2,000 nodes
** and 4,000 links with 200 statistic probes collecting 10,000 values each
** (its packet events a second), its results file written against a plain
** write of the same bytes, and a growth study of 16 runs of the program
** executed one at a time and up to a run per core.  Run in a Release
** build:
**
**   build/bin/nme_bench_sim
*/
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "attr_objtab.h"
#include "kel.h"
#include "sx_sim.h"
#include "tavro.h"
#include "yarutl.h"

namespace {

constexpr int kNodes = 2000, kLinks = 4000, kProbes = 200, kSamples = 10000;

/* A ring of the nodes with a chord from every node to one far off. */
sx::Network big_network() {
    sx::Network net;
    for (int i = 0; i < kNodes; i++) net.nodes.push_back({"top.n" + std::to_string(i), 1});
    uint64_t s = 12345;
    for (int i = 0; i < kLinks; i++) {
        int a = i % kNodes, b = (a + 1) % kNodes;
        if (i >= kNodes) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            b = static_cast<int>((a + 2 + (s >> 33) % (kNodes - 3)) % kNodes);
        }
        net.links.push_back({"top.l" + std::to_string(i), a, b, true, 1e7});
    }
    return net;
}

std::vector<sx::Probe> big_probes() {
    std::vector<sx::Probe> probes;
    for (int i = 0; i < kProbes; i++) {
        sx::Probe p;
        switch (i % 5) {
        case 0: p = {sx::Scope::Node, i * 7 % kNodes, sx::Quantity::Sent, {}}; break;
        case 1: p = {sx::Scope::Node, i * 11 % kNodes, sx::Quantity::Delay, {}}; break;
        case 2: p = {sx::Scope::Link, i * 13 % kLinks, sx::Quantity::Utilisation, {}}; break;
        case 3: p = {sx::Scope::Link, i * 17 % kLinks, sx::Quantity::Throughput, {}}; break;
        default: p = {sx::Scope::Global, -1, sx::Quantity::Received, {}}; break;
        }
        probes.push_back(p);
    }
    return probes;
}

/* One run: packet events a second of one core. */
void BM_SimRun(benchmark::State &state) {
    sx::Network net = big_network();
    sx::Config c;
    c.duration = 300;
    c.samples = kSamples;
    uint64_t events = 0;
    for (auto _ : state) {
        std::vector<sx::Probe> probes = big_probes();
        events += sx::simulate(net, c, probes).events;
    }
    state.counters["events"] = benchmark::Counter(static_cast<double>(events) / state.iterations());
    state.counters["events_per_s"] = benchmark::Counter(static_cast<double>(events),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimRun)->Unit(benchmark::kMillisecond)->UseRealTime();

struct Temp {
    std::string dir = (std::filesystem::temp_directory_path() /
                       ("nme_bench_sim_" + std::to_string(getpid())))
                          .string();
    Temp() {
        std::filesystem::create_directories(dir);
        const char *d = dir.c_str();
        Kel_Tfile_Dirs_Set(1, &d);
        KelX_Error_Echo_Set(0);
    }
    ~Temp() {
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
};

/* The results of the run as the program writes them: 200 statistics of
** 10,000 values under their levels. */
OvT_Writer *results_writer() {
    OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
    VeT_Vector v;
    Ve_Init(&v);
    Ve_Alloc_Entries(&v, kSamples);
    for (int i = 0; i < kSamples; i++) v.ordinates[i] = i * 0.25;
    v.start = v.step = 0.03;
    int top = Ov_Writer_Element_Add(w, 0, 2, "top", nullptr);
    for (int p = 0; p < kProbes; p++) {
        int obj = Ov_Writer_Element_Add(w, top, 2, ("n" + std::to_string(p)).c_str(), nullptr);
        int e = Ov_Writer_Element_Add(w, obj, 4, "Traffic Sent", nullptr);
        Ov_Writer_Vector_Set(w, e, &v);
    }
    Ve_Free(&v);
    return w;
}

void BM_SimResultsWrite(benchmark::State &state) {
    Temp t;
    OvT_Writer *w = results_writer();
    for (auto _ : state)
        if (Ov_Writer_Write(w, "results") != 1) state.SkipWithError("not written");
    Ov_Writer_Destroy(w);
    struct stat st {};
    stat((t.dir + "/results.ov").c_str(), &st);
    state.SetBytesProcessed(static_cast<int64_t>(st.st_size) * state.iterations());
}
BENCHMARK(BM_SimResultsWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

/* The same bytes written plainly: a new file, one write, flushed to disk
** and renamed, as every model file is. */
void BM_SimResultsPlainWrite(benchmark::State &state) {
    Temp t;
    OvT_Writer *w = results_writer();
    Ov_Writer_Write(w, "results");
    Ov_Writer_Destroy(w);
    std::string path = t.dir + "/results.ov";
    struct stat st {};
    stat(path.c_str(), &st);
    std::vector<char> bytes(static_cast<size_t>(st.st_size), 'x');
    for (auto _ : state) {
        std::string tmp = path + ".tmp";
        int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("not written");
        fsync(fd);
        close(fd);
        std::rename(tmp.c_str(), path.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_SimResultsPlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

/* A folder of the bundled network as the scenario "P-S", the build's
** programs, and the sets of a study's runs. */
struct Study : Temp {
    const char *admin_before = KelE_Env_Admin_Dir;
    Study() {
        std::filesystem::copy_file(NME_SOURCE_DIR "/examples/models/campus-baseline.nt.m",
                                   dir + "/P-S.nt.m");
        KelE_Env_Admin_Dir = dir.c_str();
        KelX_Sys_Dir_Set(NME_BINARY_DIR);
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
    }
    ~Study() {
        KelX_Sys_Dir_Set(nullptr);
        KelE_Env_Admin_Dir = admin_before;
    }
    /* Run i of the study, at the traffic level factor, added to seq. */
    static void run_add(ExT_Model *seq, int i, double factor) {
        ExT_Simset *set = ex_simset_create();
        std::string name = "P-S-" + std::to_string(i);
        obj_attr_set_str(set->object, "name", 0, name.c_str());
        obj_attr_set_str(set->object, "network", 0, "P-S");
        obj_attr_set_str(set->object, "vector file", 0, name.c_str());
        obj_attr_set_str(set->object, "duration units", 0, "seconds");
        ex_simset_duration_attr_set(set, 300000);
        ex_simset_simattr_value_set(set, "Traffic Scaling Factor", std::to_string(factor).c_str());
        ex_objbase_simset_add(seq, set);
    }
};

int g_done = 0;

/* Runs the sequence to its completion: 1 when every run ended well. */
int execute(ExT_Model *seq) {
    g_done = 0;
    ex_exec_completion_callback_register(seq, [](void *, void *, int *status) { g_done = *status; },
                                         nullptr);
    ex_execute_continue(seq, 5);
    Kel_Process_Wait_All();
    ex_model_destroy(seq);
    return g_done;
}

/* A growth study of 16 runs of the program on the bundled network, with
** the preference at 1 (one at a time) and at the machine's cores. */
void BM_SimGrowthStudy(benchmark::State &state) {
    Study study;
    unsigned cores = std::thread::hardware_concurrency();
    int parallel = state.range(0) == 0 ? static_cast<int>(cores ? cores : 1) : 1;
    Kel_Pref_Int_Set("ex_parallel_runs", parallel);
    for (auto _ : state) {
        ExT_Model *seq = ex_model_create("P-S");
        for (int i = 0; i < 16; i++) Study::run_add(seq, i, 1 + 0.1 * i);
        if (execute(seq) != 1) state.SkipWithError("a run failed");
    }
    state.counters["parallel"] = parallel;
}
BENCHMARK(BM_SimGrowthStudy)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

/* The study's longest run alone, for the bound. */
void BM_SimGrowthOneRun(benchmark::State &state) {
    Study study;
    for (auto _ : state) {
        ExT_Model *seq = ex_model_create("P-S");
        Study::run_add(seq, 15, 2.5);
        if (execute(seq) != 1) state.SkipWithError("the run failed");
    }
}
BENCHMARK(BM_SimGrowthOneRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
