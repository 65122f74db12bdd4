/*
** Rapid configuration: each of the seven topologies built through its
** dialog as a user builds it, into an empty top subnet, every
** point-to-point link with its transceivers chosen from the nodes'
** candidates (node models of one transmitter and one receiver, a duplex
** link model), with the environment's drawing off, so that the time is
** the creation alone.  Beside each, in the same run:
**   plain_ms  the plain loop of bench_env.h over as many records as the
**             run made objects (nodes and links), the fastest of three,
**             from the emptied model as each iteration starts;
**   ratio     the run's fastest iteration over plain_ms;
**   draw_ms   drawing what the run made once (every figure into the
**             display list, as a run with drawing on ends).
** CPU times of the process.  On a shared machine the plain loop's figure
** moves by half from run to run, and the ratio with it: a run with
** --benchmark_min_time=2 takes the fastest of several iterations, and
** callgrind with --toggle-collect=nt_rapid_<topology>_ok counts what one
** run executes (the README has both, against about 2,900 instructions a
** record of the plain loop).
*/
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bench_env.h"
#include "rapid/nt_rapid.h"

namespace {

namespace drv = hux::driver;

double cpu_seconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void link_model_write(const char *name, const char *icon_key) {
    const std::string text =
        std::string("{\"format\":\"nme-link-model\",\"version\":2,\"keywords\":[],\"attributes\":"
                    "{\"data rate\":1000000},\"data\":{\"") +
        icon_key + "\":\"icon\",\"doc_file\":\"\",\"tooltip\":\"\"}}";
    Kel_Tfile_Write(50, name, text.data(), text.size(), nullptr);
}

bench::Env &rapid_env() {
    static bench::Env *e = [] {
        auto *env = new bench::Env("rapid", true);
        tk::Node_Model nd;
        nd.modules = {{NdC_Module_Pttx, "tx", 1e6, "ip"}, {NdC_Module_Ptrx, "rx", 1e6, "ip"}};
        nd.data = {{"fixed_icon", "fixed"}};
        tk::node_model_write("bench_node", nd);
        link_model_write("bench_duplex", "duplex_icon");
        link_model_write("bench_bus", "bus_icon");
        link_model_write("bench_tap", "tap_icon");
        return env;
    }();
    return *e;
}

/* One topology's dialog: its choice in the top dialog, its record, the
** popups and fields to set. */
struct Topology {
    const char *choice;
    HuxT_Dbox *NtT_Rapid_Data::*dbox;
    std::vector<std::pair<const char *, std::string>> popups;
    std::vector<std::pair<const char *, std::string>> fields;
};

/* Builds the topology through its dialog: false when the dialog refused. */
bool build(const Topology &t) {
    NtT_Rapid_Data *r = NtI_Rapid_Data_Ptr;
    nt_rapid_top();
    drv::choose_popup(r->top_dbox, "p_type", std::string(t.choice));
    drv::press_button(r->top_dbox, "ok");
    HuxT_Dbox *d = r->*t.dbox;
    for (const auto &p : t.popups) drv::choose_popup(d, p.first, p.second);
    for (const auto &f : t.fields) drv::set_field(d, f.first, f.second);
    drv::forget_seen();
    drv::press_button(d, "ok");
    return r->up == 0;
}

/* The run's objects: the nodes (without the top subnet) and the links. */
long made_objects(NtT_Model *m) { return m->site_list->count - 1 + m->link_list->count; }

/* Runs the topology per iteration into an emptied model; objects is the
** count it must make (-1: whatever a randomized run makes). */
void run(benchmark::State &state, long objects, const Topology &t) {
    bench::Env &e = rapid_env();
    double fastest = 1e30;
    for (auto _ : state) {
        state.PauseTiming();
        e.clear();
        state.ResumeTiming();
        double t0 = cpu_seconds();
        if (!build(t)) state.SkipWithError("the dialog refused");
        fastest = std::min(fastest, cpu_seconds() - t0);
    }
    long made = made_objects(e.model());
    if (objects >= 0 && made != objects) state.SkipWithError("wrong object count");

    /* Drawing what was made, apart: in once (timed), out again. */
    HuxT_Bbox all = {0, 0, 32767, 32767};
    double d0 = cpu_seconds();
    nt_model_draw(e.model(), &NtI_Org, &all, 1, 1);
    double draw = cpu_seconds() - d0;
    nt_model_draw(e.model(), &NtI_Org, &all, 1, 1);

    /* The loop starts, as each iteration did, from the emptied model. */
    e.clear();
    bench::Plain_Loop loop;
    double plain = 1e30;
    for (int k = 0; k < 3; k++) {
        loop.prepare(static_cast<int>(made));
        double p0 = cpu_seconds();
        benchmark::DoNotOptimize(loop.run(static_cast<int>(made)));
        plain = std::min(plain, cpu_seconds() - p0);
    }
    loop.clear();

    state.SetComplexityN(made);
    state.counters["objects"] = static_cast<double>(made);
    state.counters["plain_ms"] = plain * 1e3;
    state.counters["ratio"] = fastest / plain;
    state.counters["draw_ms"] = draw * 1e3;
    state.counters["objects/s"] = benchmark::Counter(static_cast<double>(made),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

const std::pair<const char *, std::string> kNode = {"node model", "bench_node"};
const std::pair<const char *, std::string> kDuplex = {"link model", "bench_duplex"};

void BM_Rapid_Ring(benchmark::State &state) {
    long n = state.range(0);
    run(state, 2 * n,
        {"Ring", &NtT_Rapid_Data::ring_dbox, {kNode, kDuplex}, {{"f_number", std::to_string(n)}}});
}

void BM_Rapid_Star(benchmark::State &state) {
    long n = state.range(0);
    run(state, 2 * n + 1,
        {"Star",
         &NtT_Rapid_Data::star_dbox,
         {{"cen node model", "bench_node"}, {"per node model", "bench_node"}, kDuplex},
         {{"f_number", std::to_string(n)}}});
}

void BM_Rapid_Full_Mesh(benchmark::State &state) {
    long n = state.range(0);
    run(state, n + n * (n - 1) / 2,
        {"Mesh, Full",
         &NtT_Rapid_Data::full_dbox,
         {kNode, kDuplex},
         {{"f_number", std::to_string(n)}}});
}

/* Each node draws a quota of 2 to 8 connections: about 5 links a node. */
void BM_Rapid_Randomized_Mesh(benchmark::State &state) {
    long n = state.range(0);
    run(state, -1,
        {"Mesh, Randomized",
         &NtT_Rapid_Data::rand_dbox,
         {kNode, kDuplex},
         {{"f_number", std::to_string(n)}, {"f_min", "2"}, {"f_max", "8"}}});
}

/* n nodes on both sides of the bus, each with its tap. */
void BM_Rapid_Bus(benchmark::State &state) {
    long n = state.range(0);
    run(state, 2 * n + 1,
        {"Bus  ",
         &NtT_Rapid_Data::bus_dbox,
         {kNode, {"link model", "bench_bus"}, {"tap model", "bench_tap"}},
         {{"f_number", std::to_string(n)}}});
}

/* A tree of levels of ten children below the root: 10^(levels-1) leaves. */
void BM_Rapid_Tree(benchmark::State &state) {
    long levels = state.range(0), nodes = 1, level = 1;
    for (long k = 1; k < levels; k++) nodes += (level *= 10);
    run(state, 2 * nodes - 1,
        {"Tree",
         &NtT_Rapid_Data::tree_dbox,
         {kNode, {"leaf node model", "bench_node"}, kDuplex},
         {{"f_levels", std::to_string(levels)}, {"f_min", "10"}, {"f_max", "10"}}});
}

void BM_Rapid_Unconnected(benchmark::State &state) {
    long n = state.range(0);
    run(state, n,
        {"Unconnected Net",
         &NtT_Rapid_Data::unco_dbox,
         {kNode},
         {{"f_number", std::to_string(n)}}});
}

} // namespace

#define RAPID_SIZES RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_Rapid_Ring)->RAPID_SIZES->Complexity(benchmark::oN);
BENCHMARK(BM_Rapid_Star)->RAPID_SIZES->Complexity(benchmark::oN);
BENCHMARK(BM_Rapid_Full_Mesh)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Rapid_Randomized_Mesh)->RAPID_SIZES->Complexity(benchmark::oN);
BENCHMARK(BM_Rapid_Bus)->RAPID_SIZES->Complexity(benchmark::oN);
BENCHMARK(BM_Rapid_Tree)
    ->DenseRange(4, 6)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Rapid_Unconnected)->RAPID_SIZES->Complexity(benchmark::oN);
