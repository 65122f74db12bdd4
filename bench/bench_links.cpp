/*
** Benchmark of the links part at scale: the whole-model Check Links over a
** network of simplex links between nodes whose node models come from the
** node model depot (read once, then cached).  Every link is checked: its
** transmitter and receiver are looked up in the node models and compared
** with each other and with the link.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Links
**
** The Complexity line gives the fitted growth in the number of links.
*/
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_env.h"

namespace {

struct Links_Env {
    bench::Env base{"links"}; /* the installed environment and its model folder */
    NtT_Env_State *env = base.env;
    int built = 0; /* links the model holds */

    Links_Env() {
        node_model("bench_tx", NdC_Module_Pttx, "tx");
        node_model("bench_rx", NdC_Module_Ptrx, "rx");
    }

    static void node_model(const char *name, int kind, const char *module) {
        tk::node_model_write(name, {{{kind, module, 1e6, "ip,unformatted"}}, {}, {}, {}, {}});
    }

    NtT_Site *node(const char *name, const char *model, double x) {
        NtT_Site *s = tk::add_site(env->model, NtC_Site_Fixed_Node, name, 0, x);
        if (s) obj_attr_set_str(s->attr_obj, "model", 0, model);
        return s;
    }

    /* A model of n links, each from a node of 100 transmitter nodes to one
    ** of 100 receiver nodes. */
    void build(int n) {
        nt_install_env(env);
        if (built == n) return;
        NtT_Model *m = env->model;
        nt_model_free(m);
        nt_model_init(m);
        nt_model_top_subnet_add(m);
        NtT_Site *tx[100], *rx[100];
        for (int i = 0; i < 100; i++) {
            tx[i] = node(("t" + std::to_string(i)).c_str(), "bench_tx", i * 0.5);
            rx[i] = node(("r" + std::to_string(i)).c_str(), "bench_rx", -i * 0.5);
        }
        int row = nt_link_type_id(NtC_Link_Simplex);
        for (int i = 0; i < n; i++) {
            NtT_Link *l = nt_link_alloc();
            l->type = NtC_Link_Simplex;
            l->parent_id = 0;
            obj_object_create(l, obj_attr_def_array_get(row), obj_attr_def_count_get(row),
                              &l->attr_obj);
            obj_attr_set_str(l->attr_obj, "name", 0, ("l" + std::to_string(i)).c_str());
            auto *e =
                static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
            NtT_Site *a = tx[i % 100], *b = rx[(i / 100) % 100];
            e->src_site_id = a->id;
            e->src_site = a;
            e->dest_site_id = b->id;
            e->dest_site = b;
            l->end_data = e;
            std::string ta = "t" + std::to_string(i % 100) + ".tx";
            std::string rb = "r" + std::to_string((i / 100) % 100) + ".rx";
            obj_attr_set_str(l->attr_obj, "transmitter", 0, ta.c_str());
            obj_attr_set_str(l->attr_obj, "receiver", 0, rb.c_str());
            obj_attr_set_dbl(l->attr_obj, "data rate", 0, i % 10 == 0 ? 2e6 : 1e6);
            nt_objbase_link_add(m, l);
        }
        built = n;
    }
};

Links_Env &links_env() {
    static Links_Env *e = new Links_Env; /* lives to the end of the process */
    return *e;
}

void BM_Links_Check_Links(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    Links_Env &e = links_env();
    e.build(n);
    int incorrect = 0;
    for (auto _ : state) {
        incorrect = nt_model_link_consistency_check(e.env->model);
        state.PauseTiming();
        hux::driver::reset(); /* the message boxes and bars pile up otherwise */
        state.ResumeTiming();
    }
    state.counters["incorrect"] = incorrect;
    state.SetComplexityN(n);
}
BENCHMARK(BM_Links_Check_Links)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
