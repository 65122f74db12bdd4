/*
** Rapid configuration: a ring, a star and a tree of up to 100,000 nodes
** and a full mesh of up to 1,000 nodes (499,500 duplex links, each with its
** transceivers chosen from the nodes' candidates), built through the
** topology dialogs as a user builds them, drawing off.  The limit beside
** them is the core's plain loop over as many records as nodes and links
** (Rapid_Baseline_Plain_Loop, bench_core.cpp).
*/
#include <benchmark/benchmark.h>

#include <string>

#include "bench_env.h"
#include "rapid/nt_rapid.h"

namespace {

namespace drv = hux::driver;

bench::Env &rapid_env() {
    static bench::Env *e = [] {
        auto *env = new bench::Env("rapid", true);
        tk::Node_Model nd;
        nd.modules = {{NdC_Module_Pttx, "tx", 1e6, "ip"}, {NdC_Module_Ptrx, "rx", 1e6, "ip"}};
        nd.data = {{"fixed_icon", "fixed"}};
        tk::node_model_write("bench_node", nd);
        const std::string link =
            "{\"format\":\"nme-link-model\",\"version\":2,\"keywords\":[],\"attributes\":"
            "{\"data rate\":1000000},\"data\":{\"duplex_icon\":\"dup\",\"doc_file\":\"\","
            "\"tooltip\":\"\"}}";
        Kel_Tfile_Write(50, "bench_duplex", link.data(), link.size(), nullptr);
        return env;
    }();
    return *e;
}

/* Builds one topology of n through its dialog: the fields as given, the
** models chosen; false when the dialog refused. */
bool build(const char *choice, HuxT_Dbox *NtT_Rapid_Data::*dbox,
           std::initializer_list<std::pair<const char *, std::string>> fields,
           std::initializer_list<const char *> node_popups) {
    NtT_Rapid_Data *r = NtI_Rapid_Data_Ptr;
    nt_rapid_top();
    drv::choose_popup(r->top_dbox, "p_type", std::string(choice));
    drv::press_button(r->top_dbox, "ok");
    HuxT_Dbox *d = r->*dbox;
    for (const char *p : node_popups) drv::choose_popup(d, p, std::string("bench_node"));
    drv::choose_popup(d, "link model", std::string("bench_duplex"));
    for (const auto &f : fields) drv::set_field(d, f.first, f.second);
    drv::forget_seen();
    drv::press_button(d, "ok");
    return r->up == 0;
}

template <typename F> void run(benchmark::State &state, long objects, F make) {
    bench::Env &e = rapid_env();
    for (auto _ : state) {
        state.PauseTiming();
        e.clear();
        state.ResumeTiming();
        if (!make()) state.SkipWithError("the dialog refused");
    }
    long made = e.model()->site_list->count - 1 + e.model()->link_list->count;
    if (made != objects) state.SkipWithError("wrong object count");
    state.SetComplexityN(objects);
    state.counters["objects/s"] = benchmark::Counter(static_cast<double>(objects),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Rapid_Ring(benchmark::State &state) {
    long n = state.range(0);
    run(state, 2 * n, [n] {
        return build("Ring", &NtT_Rapid_Data::ring_dbox, {{"f_number", std::to_string(n)}},
                     {"node model"});
    });
}

void BM_Rapid_Star(benchmark::State &state) {
    long n = state.range(0);
    run(state, 2 * n + 1, [n] {
        return build("Star", &NtT_Rapid_Data::star_dbox, {{"f_number", std::to_string(n)}},
                     {"cen node model", "per node model"});
    });
}

/* A tree of levels of ten children below the root: 10^(levels-1) leaves. */
void BM_Rapid_Tree(benchmark::State &state) {
    long levels = state.range(0), nodes = 1, level = 1;
    for (long k = 1; k < levels; k++) nodes += (level *= 10);
    run(state, 2 * nodes - 1, [levels] {
        return build("Tree", &NtT_Rapid_Data::tree_dbox,
                     {{"f_levels", std::to_string(levels)}, {"f_min", "10"}, {"f_max", "10"}},
                     {"node model", "leaf node model"});
    });
}

void BM_Rapid_Full_Mesh(benchmark::State &state) {
    long n = state.range(0);
    run(state, n + n * (n - 1) / 2, [n] {
        return build("Mesh, Full", &NtT_Rapid_Data::full_dbox, {{"f_number", std::to_string(n)}},
                     {"node model"});
    });
}

} // namespace

BENCHMARK(BM_Rapid_Ring)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Rapid_Star)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Rapid_Tree)->DenseRange(4, 6)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Rapid_Full_Mesh)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();
