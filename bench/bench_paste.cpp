/*
** Benchmark of pasting at scale: 5,000 nodes joined by 5,000 simplex links
** (10,000 objects) are copied once; each iteration pastes them, through
** the outline drag, into an empty subnet of its own (so no suffix prompt
** is needed and the model keeps growing, as it does for a user).  Run in
** a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Paste
*/
#include <benchmark/benchmark.h>

#include "bench_env.h"

namespace {

constexpr int kNodes = 5000;
constexpr int kColumns = 100; /* 50 rows, 0.5 degrees apart */

struct Paste_Env {
    bench::Env base{"paste", true}; /* the top subnet shown */
    NtT_Env_State *env = base.env;
    bool ok = false;

    Paste_Env() {
        int row = nt_site_type_id(NtC_Site_Fixed_Node);
        AttrT_Def *defs = obj_attr_def_array_get(row);
        int count = obj_attr_def_count_get(row);
        char name[OBJC_TEXT_SIZE];
        NtT_Site *prev = nullptr, *first = nullptr;
        for (int i = 0; i < kNodes; i++) {
            nt_site_new_name(NtC_Site_Fixed_Node, name);
            NtT_Site *s = nullptr;
            if (nt_site_locate_core(NtC_Site_Fixed_Node, defs, count, nullptr, "fixed", nullptr,
                                    nullptr, name, -25 + (i % kColumns) * 0.5,
                                    -12 + (i / kColumns) * 0.5, 0, 0, &s) != 1)
                return;
            if (prev && !link_add(prev, s)) return;
            if (!first) first = s;
            prev = s;
        }
        if (!link_add(prev, first)) return; /* 5,000 links */
        for (int i = 1; i < env->model->site_list->count; i++)
            static_cast<NtT_Site *>(env->model->site_list->items[i])->selected = 1;
        for (int i = 0; i < env->model->link_list->count; i++)
            static_cast<NtT_Link *>(env->model->link_list->items[i])->selected = 1;
        nt_obj_copy();
        nt_obj_deselect_all(env->model);
        ok = nt_objbase_count(NtI_Clipboard) == 2 * kNodes;
    }
    bool link_add(NtT_Site *a, NtT_Site *b) {
        NtT_Link *l = nt_link_alloc();
        int row = nt_link_type_id(NtC_Link_Simplex);
        auto *e =
            static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
        if (!l || !e) return false;
        e->src_site = a;
        e->dest_site = b;
        l->end_data = e;
        l->type = NtC_Link_Simplex;
        l->parent_id = 0;
        obj_object_create(l, obj_attr_def_array_get(row), obj_attr_def_count_get(row),
                          &l->attr_obj);
        for (NtT_Site *s : {a, b}) {
            auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
            obj_attr_get(nullptr, s->attr_obj, "x position", &c->x);
            obj_attr_get(nullptr, s->attr_obj, "y position", &c->y);
            Kel_Ll_Append_Tail(l->path, c);
        }
        char name[OBJC_TEXT_SIZE];
        nt_link_new_name(env->model, l, name);
        obj_attr_set_str(l->attr_obj, "name", 0, name);
        return nt_objbase_link_add(env->model, l) == 1;
    }
};

Paste_Env &paste_env() {
    static Paste_Env *e = new Paste_Env; /* lives to the end of the process */
    return *e;
}

/* One paste of the whole clipboard into a new 80 x 40 degree subnet. */
void BM_Paste_10000_Objects(benchmark::State &state) {
    Paste_Env &e = paste_env();
    if (!e.ok) {
        state.SkipWithError("the clipboard could not be filled");
        return;
    }
    nt_install_env(e.env);
    int pasted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nt_subnet_install(0);
        NtT_Site *sub = nullptr;
        nt_create_subnet_fix_non_interactive(0, 0, 80, 40, nullptr, &sub);
        if (!sub) {
            state.SkipWithError("no subnet");
            return;
        }
        nt_subnet_install(sub->id);
        hux::driver::reset();
        state.ResumeTiming();
        bench::paste_at(sub->subnet_data, -35, -15); /* 5 degrees inside */
        state.PauseTiming();
        auto msgs = hux::driver::messages();
        if (msgs.empty() || msgs.back()[0] != "10000 objects copied from clipboard.") {
            state.SkipWithError("the paste did not complete");
            return;
        }
        pasted += nt_objbase_count(NtI_Clipboard);
        state.ResumeTiming();
    }
    state.counters["objects"] = benchmark::Counter(pasted, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Paste_10000_Objects)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
