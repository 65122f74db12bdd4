/*
** Benchmarks of the external-tool interface at scale: a tool fetching
** every index of a walk one by one (every fixed node of the model, every
** selected object), each beside the plain loop over the model's lists that
** hands out the same handles, and a tool reading an attribute of every
** node, beside the object library reading it, each timed in the same
** iteration.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Ruv
**
** The time is the fetches' (the count before them not included); "plain_ms"
** is the plain loop's, "x_plain" the ratio of the two.  The "Anew" figures
** fetch with no walk kept, every fetch walking from the head.
*/
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_env.h"
#include "bench_ruv.h"
#include "ruv_int.h"

namespace {

using bench::Clock;
using bench::seconds_since;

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

/* What the plain loop gives for each record it takes. */
template <class R> RuvT_Obj_Handle handle(R *rec, NtT_Model *m, int type) {
    return {rec, m, RuvC_Model_Nt, type};
}

/* The model of n fixed nodes, or null after skipping the benchmark. */
NtT_Model *model_or_skip(benchmark::State &state, int n) {
    NtT_Model *m = model_of(n);
    if (!m) state.SkipWithError("a placement was refused");
    return m;
}

/* Times, in each iteration, fetch (every index of a walk of n objects,
** after count, which is not timed) and plain (the plain loop handing out
** the same handles): the fetches' time is the iteration's, the plain
** loop's and the ratio are counters. */
template <class Count, class Fetch, class Plain>
void fetch_beside_plain(benchmark::State &state, int n, Count count, Fetch fetch, Plain plain) {
    double fetch_s = 0, plain_s = 0;
    for (auto _ : state) {
        if (count() != n) state.SkipWithError("wrong count");
        Clock::time_point t0 = Clock::now();
        fetch();
        double f = seconds_since(t0);
        t0 = Clock::now();
        plain();
        plain_s += seconds_since(t0);
        fetch_s += f;
        state.SetIterationTime(f);
    }
    bench::ratio_counters(state, n, fetch_s, plain_s, "fetches/s");
}

void BM_Ruv_Object_Get_Every_Index(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_or_skip(state, n);
    if (!m) return;
    RuvT_Model_Handle mh{m, RuvC_Model_Nt};
    fetch_beside_plain(
        state, n,
        [&] { return Ruv_Topo_Object_Count_Get(mh, RuvC_Obj_Type_Node_Fix); },
        [&] {
            for (int i = 0; i < n; i++)
                benchmark::DoNotOptimize(Ruv_Topo_Object_Get(mh, RuvC_Obj_Type_Node_Fix, i));
        },
        [&] {
            for (int i = 0; i < m->site_list->count; i++) {
                auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
                int type = ruv_obj_nt_site_type_convert(s->type);
                if (ruv_obj_type_is_a(type, RuvC_Obj_Type_Node_Fix))
                    benchmark::DoNotOptimize(handle(s, m, type));
            }
        });
}

void BM_Ruv_Selected_Get_Every_Index(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_or_skip(state, n);
    if (!m) return;
    for (int i = 1; i < m->site_list->count; i++)
        static_cast<NtT_Site *>(m->site_list->items[i])->selected = 1;
    nt_selection_touch();
    RuvT_Model_Handle mh{m, RuvC_Model_Nt};
    fetch_beside_plain(
        state, n,
        [&] { return Ruv_Model_Selected_Count_Get(mh); },
        [&] {
            for (int i = 0; i < n; i++) benchmark::DoNotOptimize(Ruv_Model_Selected_Get(mh, i));
        },
        [&] {
            for (int i = 0; i < m->site_list->count; i++) {
                auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
                if (s->selected) benchmark::DoNotOptimize(handle(s, m, ruv_obj_nt_site_type_convert(s->type)));
            }
            for (int i = 0; i < m->link_list->count; i++) {
                auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
                if (l->selected) benchmark::DoNotOptimize(handle(l, m, ruv_obj_nt_link_type_convert(l->type)));
            }
            for (int i = 0; i < m->annot_list->count; i++) {
                auto *a = static_cast<AnnotT_Obj *>(m->annot_list->items[i]);
                if (a->selection_state != AnnotC_Unselected)
                    benchmark::DoNotOptimize(handle(a, m, ruv_obj_annot_type_get(a)));
            }
        });
    for (int i = 1; i < m->site_list->count; i++)
        static_cast<NtT_Site *>(m->site_list->items[i])->selected = 0;
    nt_selection_touch();
}

/* The same fetches with no walk kept between two of them: each walks from
** the head, as a fetch without the short way does (n walks in all). */
void BM_Ruv_Object_Get_Every_Index_Anew(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_or_skip(state, n);
    if (!m) return;
    RuvT_Model_Handle mh{m, RuvC_Model_Nt};
    int was = ruv_walk_cache_set(0);
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        for (int i = 0; i < n; i++)
            benchmark::DoNotOptimize(Ruv_Topo_Object_Get(mh, RuvC_Obj_Type_Node_Fix, i));
        state.SetIterationTime(seconds_since(t0));
    }
    ruv_walk_cache_set(was);
    state.SetComplexityN(n);
}

/* A tool reading one attribute of every node of a model of n fixed nodes
** (Ruv_Obj_Attr_Get, the handles as a fetch gives them, fetched before
** the timing), beside the object library reading the same attribute of
** the same nodes (obj_attr_get) in the same iteration.  "x position" is
** read after the node's refresh, "name" and "model" without one. */
template <class Value>
void attr_every_node(benchmark::State &state, const char *attr) {
    int n = static_cast<int>(state.range(0));
    NtT_Model *m = model_or_skip(state, n);
    if (!m) return;
    std::vector<RuvT_Obj_Handle> handles;
    std::vector<NtT_Site *> sites;
    for (int i = 0; i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        if (s->type != NtC_Site_Fixed_Node) continue;
        handles.push_back(handle(s, m, RuvC_Obj_Type_Node_Fix));
        sites.push_back(s);
    }
    if (static_cast<int>(handles.size()) != n) {
        state.SkipWithError("wrong count");
        return;
    }
    Value v{};
    double ruv_s = 0, plain_s = 0;
    for (auto _ : state) {
        int read = 0;
        Clock::time_point t0 = Clock::now();
        for (const RuvT_Obj_Handle &h : handles) read += Ruv_Obj_Attr_Get(h, attr, &v);
        double r = seconds_since(t0);
        benchmark::DoNotOptimize(v);
        t0 = Clock::now();
        for (NtT_Site *s : sites) read += obj_attr_get(nullptr, s->attr_obj, attr, &v);
        plain_s += seconds_since(t0);
        benchmark::DoNotOptimize(v);
        if (read != 2 * n) state.SkipWithError("an attribute was not read");
        ruv_s += r;
        state.SetIterationTime(r);
    }
    bench::ratio_counters(state, n, ruv_s, plain_s, "fetches/s");
}

struct Name_Buffer {
    char text[OBJC_TEXT_SIZE];
};

void BM_Ruv_Attr_Get_Every_Node_Position(benchmark::State &state) {
    attr_every_node<double>(state, "x position");
}

void BM_Ruv_Attr_Get_Every_Node_Name(benchmark::State &state) {
    attr_every_node<Name_Buffer>(state, "name");
}

void BM_Ruv_Attr_Get_Every_Node_Model(benchmark::State &state) {
    attr_every_node<Name_Buffer>(state, "model");
}

/* A zoom of the top subnet in a model of n links there: the new view is
** made and every link of the subnet is told to draw again, one pass over
** the links.  The view pushed is taken off again after each iteration
** (not timed). */
void BM_Ruv_Subnet_View_Coords_Set(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    static int built = -1;
    bench::Env &e = ruv_env();
    NtT_Model *m = e.model();
    if (built != n) {
        e.clear();
        built = -1;
        NtT_Site *a = tk::add_site(m, NtC_Site_Fixed_Node, "a", 0, -10, 0);
        NtT_Site *b = tk::add_site(m, NtC_Site_Fixed_Node, "b", 0, 10, 0);
        std::string name;
        for (int i = 0; a && b && i < n; i++) {
            name = "l" + std::to_string(i);
            if (!tk::add_link(m, NtC_Link_Duplex, name.c_str(), a, b)) break;
        }
        if (m->link_list->count != n) {
            state.SkipWithError("a link was refused");
            return;
        }
        built = n;
    }
    NtT_Site *top = nt_site_id_to_ptr(m, 0);
    RuvT_Obj_Handle th{top, m, RuvC_Model_Nt, ruv_obj_nt_site_type_convert(top->type)};
    KelT_Ll_Desc *views = top->subnet_data->bkg_desc.views;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        if (Ruv_Nt_Subnet_View_Coords_Set(th, -20, 20, 20, -20) != 1) state.SkipWithError("refused");
        state.SetIterationTime(seconds_since(t0));
        nt_map_view_dealloc(static_cast<NtT_Map_View *>(Kel_Ll_Delete_Position(views, views->count - 1)));
    }
    state.counters["links/s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_Ruv_Subnet_View_Coords_Set)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Ruv_Object_Get_Every_Index_Anew)
    ->Arg(10000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Object_Get_Every_Index)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Attr_Get_Every_Node_Position)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Attr_Get_Every_Node_Name)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Attr_Get_Every_Node_Model)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Selected_Get_Every_Index)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
