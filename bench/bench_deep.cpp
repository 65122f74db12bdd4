/*
** Benchmark of deeply nested subnets: a chain of subnets, each inside the
** one before, with a node in the innermost.  Each iteration selects the
** outermost subnet, copies it, cuts it and pastes it back (the whole chain
** travels each time); the time grows linearly with the depth.  Run in a
** Release build:
**
**   build/bin/nme_bench --benchmark_filter=Deep
*/
#include <benchmark/benchmark.h>

#include <string>

#include "bench_env.h"

namespace {

bench::Env &deep_env() {
    static bench::Env e("deep"); /* made on first use, closed at exit */
    return e;
}

/* Empties the model and nests depth subnets in a large subnet of the top
** subnet, which is then shown; the outermost of the chain, or null when
** one was refused. */
NtT_Site *nest(int depth) {
    bench::Env &e = deep_env();
    e.clear();
    NtT_Site *room = nullptr, *outer = nullptr;
    nt_subnet_install(0);
    if (nt_create_subnet_fix_non_interactive(0, 0, 340, 160, "room", &room) != 1 || !room)
        return nullptr;
    e.model()->current_subnet = room->id;
    for (int i = 0; i < depth; i++) {
        NtT_Site *s = nullptr;
        std::string name = "s" + std::to_string(i);
        if (nt_create_subnet_fix_non_interactive(0, 0, 10, 10, name.c_str(), &s) != 1 || !s)
            return nullptr;
        if (!outer) outer = s;
        e.model()->current_subnet = s->id; /* the next goes inside, not shown */
    }
    int row = nt_site_type_id(NtC_Site_Fixed_Node);
    NtT_Site *leaf = nullptr;
    if (nt_site_locate_core(NtC_Site_Fixed_Node, obj_attr_def_array_get(row),
                            obj_attr_def_count_get(row), nullptr, "fixed", nullptr, nullptr, "leaf",
                            0, 0, 0, 0, &leaf) != 1)
        return nullptr;
    nt_subnet_install(room->id);
    return outer;
}

void BM_Deep_Copy_Cut_Paste(benchmark::State &state) {
    int depth = static_cast<int>(state.range(0));
    NtT_Model *m = deep_env().model();
    NtT_Site *outer = nest(depth);
    NtT_Site *room = nt_current_subnet(m);
    if (!outer || !room) {
        state.SkipWithError("the subnets could not be nested");
        return;
    }
    const std::string pasted = std::to_string(depth + 1) + " objects copied from clipboard.";
    for (auto _ : state) {
        nt_obj_deselect_all(m);
        nt_site_select_set(outer, 1);
        nt_obj_copy();
        nt_obj_cut();
        hux::driver::reset();
        bench::paste_at(room->subnet_data, -5, -5); /* where it was taken */
        auto msgs = hux::driver::messages();
        outer = static_cast<NtT_Site *>(m->site_list->items[m->site_list->count - depth - 1]);
        if (msgs.empty() || msgs.back()[0] != pasted) {
            state.SkipWithError("the paste did not complete");
            break;
        }
    }
    state.SetComplexityN(depth);
    state.counters["sites/s"] = benchmark::Counter(static_cast<double>(depth + 1),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Deep_Copy_Cut_Paste)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Complexity();

} // namespace
