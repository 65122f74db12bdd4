/*
** Benchmarks of the external-tool interface at scale: a tool fetching
** every index of a walk one by one (every fixed node of the model, every
** selected object), each beside the plain loop over the model's lists that
** hands out the same handles, timed in the same iteration.  Run in a
** Release build:
**
**   build/bin/nme_bench --benchmark_filter=Ruv
**
** The time is the fetches' (the count before them not included); "plain_ms"
** is the plain loop's, "x_plain" the ratio of the two.
*/
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_env.h"
#include "ruv_int.h"

namespace {

bench::Env &ruv_env() {
    static bench::Env e("toolapi"); /* made on first use, closed at exit */
    return e;
}

/* A model of n fixed nodes in the top subnet, made once for each size:
** 1,000 columns 0.3 degrees apart, rows 0.15 degrees apart. */
NtT_Model *model_of(int n) {
    static int built = -1;
    bench::Env &e = ruv_env();
    if (built != n) {
        e.clear();
        if (!bench::nodes_place(n, 1000, -150, -75, 0.3, 0.15)) return nullptr;
        built = n;
    }
    return e.model();
}

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

/* What the plain loop gives for each record it takes. */
template <class R> RuvT_Obj_Handle handle(R *rec, NtT_Model *m, int type) {
    return {rec, m, RuvC_Model_Nt, type};
}

void report(benchmark::State &state, double plain_s, int n) {
    state.counters["plain_ms"] = benchmark::Counter(plain_s * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["fetches/s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    state.SetComplexityN(n);
}

void BM_Ruv_Object_Get_Every_Index(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_of(n);
    if (!m) {
        state.SkipWithError("a placement was refused");
        return;
    }
    RuvT_Model_Handle mh{m, RuvC_Model_Nt};
    double fetch_s = 0, plain_s = 0;
    for (auto _ : state) {
        int count = Ruv_Topo_Object_Count_Get(mh, RuvC_Obj_Type_Node_Fix);
        if (count != n) state.SkipWithError("wrong count");
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < count; i++)
            benchmark::DoNotOptimize(Ruv_Topo_Object_Get(mh, RuvC_Obj_Type_Node_Fix, i));
        double f = seconds_since(t0);
        t0 = Clock::now();
        for (int i = 0; i < m->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
            int type = ruv_obj_nt_site_type_convert(s->type);
            if (ruv_obj_type_is_a(type, RuvC_Obj_Type_Node_Fix))
                benchmark::DoNotOptimize(handle(s, m, type));
        }
        double p = seconds_since(t0);
        fetch_s += f;
        plain_s += p;
        state.SetIterationTime(f);
    }
    report(state, plain_s, n);
    state.counters["x_plain"] = fetch_s / plain_s;
}

void BM_Ruv_Selected_Get_Every_Index(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_of(n);
    if (!m) {
        state.SkipWithError("a placement was refused");
        return;
    }
    for (int i = 1; i < m->site_list->count; i++)
        static_cast<NtT_Site *>(m->site_list->items[i])->selected = 1;
    nt_selection_touch();
    RuvT_Model_Handle mh{m, RuvC_Model_Nt};
    double fetch_s = 0, plain_s = 0;
    for (auto _ : state) {
        int count = Ruv_Model_Selected_Count_Get(mh);
        if (count != n) state.SkipWithError("wrong count");
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < count; i++) benchmark::DoNotOptimize(Ruv_Model_Selected_Get(mh, i));
        double f = seconds_since(t0);
        t0 = Clock::now();
        for (int phase = 0; phase < 3; phase++) {
            const KelT_Ll_Desc *list = ruv_walk_list(m, phase);
            for (int i = 0; list && i < list->count; i++) {
                if (phase == 0) {
                    auto *s = static_cast<NtT_Site *>(list->items[i]);
                    if (s->selected) benchmark::DoNotOptimize(handle(s, m, ruv_obj_nt_site_type_convert(s->type)));
                } else if (phase == 1) {
                    auto *l = static_cast<NtT_Link *>(list->items[i]);
                    if (l->selected) benchmark::DoNotOptimize(handle(l, m, ruv_obj_nt_link_type_convert(l->type)));
                } else {
                    auto *a = static_cast<AnnotT_Obj *>(list->items[i]);
                    if (a->selection_state != AnnotC_Unselected)
                        benchmark::DoNotOptimize(handle(a, m, ruv_obj_annot_type_get(a)));
                }
            }
        }
        double p = seconds_since(t0);
        fetch_s += f;
        plain_s += p;
        state.SetIterationTime(f);
    }
    for (int i = 1; i < m->site_list->count; i++)
        static_cast<NtT_Site *>(m->site_list->items[i])->selected = 0;
    nt_selection_touch();
    report(state, plain_s, n);
    state.counters["x_plain"] = fetch_s / plain_s;
}

} // namespace

BENCHMARK(BM_Ruv_Object_Get_Every_Index)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Selected_Get_Every_Index)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
