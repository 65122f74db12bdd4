// Benchmarks of the traffic archive stand-in: 1,000 archives of 1,000 rows
// each (1,000,000 rows in all) of one server turned into one traffic
// manager over a network of 1,000 nodes, beside reading the same archive
// files alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "traf.h"
#include "vex.h"
#include "wyt.h"
#include "yarutl_net_alias.h"

namespace {

/* A network of 1,000 nodes in 10 subnets, each node with an address alias
** "10.0.<subnet>.<n>"; a server folder of `archives` archives of 60
** one-minute intervals, each of `rows` rows between random nodes named by
** alias or by hierarchical name (one row in 50 names no node). */
struct Setup {
    tk::Temp_Dir temp{"bench_traf"};
    NtT_Model model{};
    std::unique_ptr<Vex_Server> server;
    KelT_Ll_Desc *list = Kel_Ll_Create();
    Setup(int archives, int rows) {
        KelX_Error_Echo_Set(0);
        tk::net_table_install();
        nt_model_init(&model);
        nt_model_top_subnet_add(&model);
        std::vector<std::string> alias, hname;
        for (int s = 0; s < 10; s++) {
            std::string sn = std::string("s").append(std::to_string(s));
            NtT_Site *sub = tk::add_site(&model, NtC_Site_Fixed_Subnet, sn.c_str(), 0);
            for (int n = 0; n < 100; n++) {
                std::string name = std::string("n").append(std::to_string(n));
                NtT_Site *node = tk::add_site(&model, NtC_Site_Fixed_Node, name.c_str(), sub->id);
                KelT_Textlist *a = Kel_Textlist_Create();
                alias.push_back("10.0." + std::to_string(s) + "." + std::to_string(n));
                Kel_Textlist_Append(a, alias.back().c_str());
                Nt_Node_Aliases_Set(node, a);
                hname.push_back(sn + "." + name);
            }
        }
        server = std::make_unique<Vex_Server>("srv", VEXC_TRAFFIC_SERVER, temp.c_str());
        std::mt19937 rng(7);
        for (int k = 0; k < archives; k++) {
            Traf_Archive a;
            a.set_start_time({1000, 0});
            a.set_end_time({1000 + 3600, 0});
            a.set_interval_start({1000, 0});
            a.set_interval_end({1000 + 3600, 0});
            a.set_interval_duration(60);
            a.set_ntime(60);
            std::vector<std::string> names;
            std::vector<TrafT_Row> r;
            for (int i = 0; i < 200; i++) {
                int node = (int)(rng() % 1000);
                names.push_back(rng() % 50 == 0 ? "172.16.0." + std::to_string(i)
                                : i % 2 ? alias[(size_t)node] : hname[(size_t)node]);
            }
            for (int i = 0; i < rows; i++)
                r.push_back({(int)(rng() % 200), (int)(rng() % 200), (int)(rng() % 60),
                             (double)(rng() % 100000), (double)(rng() % 100)});
            a.set_data(std::vector<double>(60, 1000.0), names, r);
            std::string file = std::string("a").append(std::to_string(k)).append(".tra");
            traf_archive_write(&a, temp.file(file).c_str());
            Kel_Ll_Append_Tail(list, Vex_Archive_Desc::create(server.get(), file.c_str()));
        }
    }
    ~Setup() {
        Kel_Ll_Destroy(list);
        nt_model_free(&model);
    }
};

void Traf_CreateWyt(benchmark::State &state) {
    Setup setup((int)state.range(0), (int)state.range(1));
    for (auto _ : state) {
        TrafT_Unrec_Srcs_Desc *unrec = Traf_Unrec_Srcs_Desc_Create();
        WytT_Manager *m = Traf_Api::create_wyt(&setup.model, setup.server.get(), setup.list, TRAFC_OPER_SUM,
                                               unrec, "Processing Archives", nullptr, 0);
        benchmark::DoNotOptimize(m);
        delete m;
        Traf_Unrec_Srcs_Desc_Destroy(unrec);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(Traf_CreateWyt)->Args({100, 1000})->Args({1000, 1000})->Unit(benchmark::kMillisecond);

/* The limit: the same archive files read alone. */
void Traf_ReadArchives(benchmark::State &state) {
    Setup setup((int)state.range(0), (int)state.range(1));
    for (auto _ : state)
        for (int i = 0; i < Kel_Ll_Count(setup.list); i++) {
            auto *d = (Vex_Archive_Desc *)Kel_Ll_Position_N(setup.list, i);
            delete traf_archive_create(d->get_filename(), TRAFC_READ_ALL);
        }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(Traf_ReadArchives)->Args({1000, 1000})->Unit(benchmark::kMillisecond);

} // namespace
