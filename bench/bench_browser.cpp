/*
** Benchmarks of the traffic browser at scale: a network of n nodes in one
** subnet (10,000 and 100,000), the first 100 of them sources of 100
** destinations each.  Opening (the source rows built and filtered with
** "Only Sources"), refiltering (Only Sources off and on again), a source
** selected (the destination rows marked and filtered) and Clear All
** Traffic's refilter, against building the same tree of toolkit nodes
** in a plain loop (each node's name read and its node appended).
** Run in a Release build:
**
**   build-rel/bin/nme_bench_project --benchmark_filter=Browser
*/
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "nme_testkit_net.h"
#include "pj_nb.h"
#include "pj_int.h"
#include "wyt.h"

namespace {

/* The network and its traffic, the manager the scenario's as the browser
** finds it (the installed scenario state's wrapper). */
struct Network {
    NtT_Model model{};
    std::vector<NtT_Site *> nodes;
    WytT_Manager manager{0};
    PjT_Wyt_Manager_Wrap wrap{};
    PjT_Tool_Scenario_State *scenario = nullptr;

    explicit Network(int n) {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        nt_model_init(&model);
        nt_model_top_subnet_add(&model);
        for (int i = 0; i < n; i++)
            nodes.push_back(tk::add_site(&model, NtC_Site_Fixed_Node, ("n" + std::to_string(i)).c_str()));
        char name[1024];
        std::vector<int> ids;
        for (NtT_Site *s : nodes) {
            name[0] = '\0';
            nt_tree_full_name_get(&model, s->attr_obj, s->parent_id, name);
            ids.push_back(manager.add_mapping(name));
        }
        WytT_Data_List list;
        list.append(0, 60, 60000, 600);
        for (int s = 0; s < 100 && s < n; s++) {
            manager.add_source(ids[s], 1);
            for (int d = 0; d < 100; d++) {
                const int to = ids[(s * 100 + d + 1) % n];
                manager.add_destination(ids[s], to, true);
                manager.insert_data(ids[s], to, &list);
            }
        }
        wrap.manager = &manager;
        scenario = static_cast<PjT_Tool_Scenario_State *>(
            Kel_Alloc_Memory(sizeof(PjT_Tool_Scenario_State)));
        scenario->traffic = &wrap;
        PjI_Tool_Scenario_State_Ptr = scenario;
    }
    ~Network() {
        PjI_Tool_Scenario_State_Ptr = nullptr;
        Kel_Free_Memory(scenario);
        nt_model_free(&model);
    }
};

/* Clear All Traffic's refilter after the sources went: the source tree
** with Only Sources off and the destination tree, each over n rows. */
void BM_Browser_Clear_Refilter(benchmark::State &state) {
    Network net(static_cast<int>(state.range(0)));
    PjT_Nb_Src_Site_State *root = pj_nb_src_root_build(&net.model, &net.manager);
    PjT_Nb_Dest_State *dest = pj_nb_dest_root_build(&net.model, &net.manager);
    for (auto _ : state) {
        root->filter_tree(true, false, false, &net.manager);
        dest->filter_tree(false);
    }
    root->attached = false;
    delete root;
    dest->attached = false;
    delete dest;
}

/* A tree's root the benchmark owns: its rows go, then its node. */
template <class Row> void root_free(Row *root) {
    root->attached = false;
    delete root;
}

void BM_Browser_Tree_Plain_Loop(benchmark::State &state) {
    Network net(static_cast<int>(state.range(0)));
    char name[OBJC_TEXT_SIZE];
    for (auto _ : state) {
        HuxT_Tree_Node *root = Hux_Tree_Node_Create("top", nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr, 4);
        for (NtT_Site *s : net.nodes) {
            obj_attr_get(nullptr, s->attr_obj, "name", name);
            Hux_Tree_Node_Child_Add(root, Hux_Tree_Node_Create(name, nullptr, nullptr, nullptr,
                                                               nullptr, nullptr, nullptr, nullptr,
                                                               nullptr, nullptr, 0));
        }
        Hux_Tree_Node_Destroy(root);
    }
}
BENCHMARK(BM_Browser_Tree_Plain_Loop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Browser_Open(benchmark::State &state) {
    Network net(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PjT_Nb_Src_Site_State *root = pj_nb_src_root_build(&net.model, &net.manager);
        root->filter_tree(true, true, false, &net.manager);
        root_free(root);
    }
}
BENCHMARK(BM_Browser_Open)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Browser_Refilter(benchmark::State &state) {
    Network net(static_cast<int>(state.range(0)));
    PjT_Nb_Src_Site_State *root = pj_nb_src_root_build(&net.model, &net.manager);
    root->filter_tree(true, true, false, &net.manager);
    for (auto _ : state) {
        root->filter_tree(true, false, false, &net.manager); /* Only Sources off */
        root->filter_tree(true, true, false, &net.manager);  /* and on */
    }
    root_free(root);
}
BENCHMARK(BM_Browser_Refilter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/* A source selected: its 100 destinations marked, the tree filtered with
** "Only Node's Destinations" off (every row shown) and on. */
void BM_Browser_Source_Select(benchmark::State &state) {
    Network net(static_cast<int>(state.range(0)));
    PjT_Nb_Dest_State *root = pj_nb_dest_root_build(&net.model, &net.manager);
    int source = 0;
    for (auto _ : state) {
        root->set_dest_flags(&net.manager, net.nodes[source++ % 100]->wyt_location_id);
        root->filter_tree(false);
        root->filter_tree(true);
    }
    root_free(root);
}
BENCHMARK(BM_Browser_Source_Select)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Browser_Clear_Refilter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
