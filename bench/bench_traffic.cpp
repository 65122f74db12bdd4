// Benchmarks of a project's edge devices and a scenario's traffic: an edge
// device file of 100,000 devices read and matched against a network of as
// many nodes, the edge device browser opened over them and refiltered
// beside the same tree built in a plain loop, 100,000 weighted picks beside
// a binary search on prefix sums,
// a traffic file of 1,000,000 elements saved and loaded, and the
// modification pass over them beside a plain loop over their doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "nt_import_int.h"
#include "wyt.h"

namespace {

/* A model directory of its own for the run. */
struct Dirs {
    tk::Temp_Dir temp{"bench_traffic"};
    Dirs() {
        const char *dirs[] = {temp.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        KelX_Error_Echo_Set(0);
    }
    ~Dirs() { Kel_Tfile_Dirs_Set(0, nullptr); }
};

/* A network of n nodes in 100 subnets, and the edge device file "P" naming
** every node with weights 1 to 9. */
struct Edge_Setup {
    Dirs dirs;
    NtT_Model model{};
    explicit Edge_Setup(int n) {
        tk::net_table_install();
        nt_model_init(&model);
        nt_model_top_subnet_add(&model);
        std::vector<NtT_Site *> subnets;
        for (int s = 0; s < 100; s++)
            subnets.push_back(
                tk::add_site(&model, NtC_Site_Fixed_Subnet, ("s" + std::to_string(s)).c_str(), 0));
        std::string file = "s typed file\ni 1\ni 79\ni " + std::to_string(n) + "\n";
        for (int i = 0; i < n; i++) {
            std::string name = "n" + std::to_string(i);
            NtT_Site *sub = subnets[(size_t)(i % 100)];
            tk::add_site(&model, NtC_Site_Fixed_Node, name.c_str(), sub->id);
            file += "s s" + std::to_string(i % 100) + "." + name + "\ni " +
                    std::to_string(1 + i % 9) + "\n";
        }
        tk::file_put(dirs.temp.file("P.ef"), file);
    }
    ~Edge_Setup() { nt_model_free(&model); }
};

void EdgeDevices_ReadAndMatch(benchmark::State &state) {
    Edge_Setup setup((int)state.range(0));
    for (auto _ : state) {
        Nt_Edge_Device_Array *a = Nt_Edge_Devices_Open("P", &setup.model);
        if (a->get_num_matched() != state.range(0)) state.SkipWithError("not all matched");
        Nt_Edge_Devices_Delete(a);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EdgeDevices_ReadAndMatch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/* The browser "Selecting Edge Devices" opened over n nodes in 100 subnets,
** every node an edge device (the tree built, the devices matched, the
** shares shown, the tree filtered), then closed. */
void EdgeBrowser_Open(benchmark::State &state) {
    Edge_Setup setup((int)state.range(0));
    Nt_Edge_Device_Array *list = Nt_Edge_Devices_Open("P", &setup.model);
    for (auto _ : state) {
        Nt_Edge_Devices_Browser(list, &setup.model, nullptr);
        HuxT_Dbox *d = hux::driver::dialog("Selecting Edge Devices");
        if (!d) state.SkipWithError("no browser");
        Hux_Dbox_Destroy(d);
    }
    Nt_Edge_Devices_Delete(list);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EdgeBrowser_Open)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/* "Only Show Edge Devices" toggled on and off over the open browser. */
void EdgeBrowser_Refilter(benchmark::State &state) {
    Edge_Setup setup((int)state.range(0));
    Nt_Edge_Device_Array *list = Nt_Edge_Devices_Open("P", &setup.model);
    Nt_Edge_Devices_Browser(list, &setup.model, nullptr);
    HuxT_Dbox *d = hux::driver::dialog("Selecting Edge Devices");
    for (auto _ : state) {
        hux::driver::set_check(d, "c_just_devices", true);
        hux::driver::set_check(d, "c_just_devices", false);
    }
    Hux_Dbox_Destroy(d);
    Nt_Edge_Devices_Delete(list);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EdgeBrowser_Refilter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/* The limit: the same tree built in a plain loop, a node per site with its
** label, appended under its subnet's node, in a tree control of a dialog,
** which then goes. */
void EdgeBrowser_PlainTree(benchmark::State &state) {
    Edge_Setup setup((int)state.range(0));
    for (auto _ : state) {
        HuxT_Bbox r = {40, 40, 440, 440};
        HuxT_Dbox *d = Hux_Dbox_Create("Plain", &r, 0, nullptr);
        HuxT_Tree_Node *top = Hux_Tree_Node_Create("top", nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr, 4);
        std::vector<HuxT_Tree_Node *> by_id(setup.model.site_list->count + 1, nullptr);
        by_id[0] = top;
        for (int i = 0; i < Kel_Ll_Count(setup.model.site_list); i++) {
            auto *site = static_cast<NtT_Site *>(Kel_Ll_Position_N(setup.model.site_list, i));
            if (!site || site->id <= 0 || site->id >= (int)by_id.size()) continue;
            char name[OBJC_TEXT_SIZE] = "";
            obj_attr_get(nullptr, site->attr_obj, "name", name);
            const std::string label = std::string(name) + " [1] (0%) <---";
            HuxT_Tree_Node *n =
                Hux_Tree_Node_Create(label.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr,
                                     NT_SITE_IS_SUBNET(site->type) ? 4 : 0);
            by_id[(size_t)site->id] = n;
            HuxT_Tree_Node *under =
                site->parent_id >= 0 && site->parent_id < (int)by_id.size() ? by_id[(size_t)site->parent_id] : top;
            Hux_Tree_Node_Child_Add(under ? under : top, n);
        }
        HuxT_Bbox tr = {10, 10, 390, 322};
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Tree_Create("v_network", &tr, top, 104));
        Hux_Dbox_Destroy(d);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EdgeBrowser_PlainTree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

/* n matched devices of weights 1 to 9, in a list and as prefix sums. */
struct Pick_Setup {
    Nt_Edge_Device_Array list;
    std::vector<long long> prefix;
    explicit Pick_Setup(int n) {
        long long sum = 0;
        for (int i = 0; i < n; i++) {
            list.add_device(("d" + std::to_string(i)).c_str(), 1 + i % 9, 1);
            prefix.push_back(sum += 1 + i % 9);
        }
    }
};

void EdgeDevices_Pick(benchmark::State &state) {
    Pick_Setup setup((int)state.range(0));
    const int picks = 100000;
    for (auto _ : state) {
        Kel_Set_Random_Seed(1);
        size_t hits = 0;
        for (int i = 0; i < picks; i++) hits += setup.list.get_random_device() != nullptr;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * picks);
}
BENCHMARK(EdgeDevices_Pick)->Arg(100000)->Unit(benchmark::kMillisecond);

/* The limit: the same draws, each a binary search on the prefix sums. */
void EdgeDevices_PickLimit(benchmark::State &state) {
    Pick_Setup setup((int)state.range(0));
    const int picks = 100000;
    const long long total = setup.prefix.back();
    for (auto _ : state) {
        Kel_Set_Random_Seed(1);
        size_t sum = 0;
        for (int i = 0; i < picks; i++) {
            long long r = Kel_Random_Limit((int)total);
            sum += (size_t)(std::upper_bound(setup.prefix.begin(), setup.prefix.end(), r) -
                            setup.prefix.begin());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * picks);
}
BENCHMARK(EdgeDevices_PickLimit)->Arg(100000)->Unit(benchmark::kMillisecond);

/* A manager of n elements over 100 pairs of 10 locations. */
void traffic_fill(WytT_Manager &m, int n) {
    std::vector<int> ids;
    for (int i = 0; i < 10; i++) ids.push_back(m.add_mapping(("top.n" + std::to_string(i)).c_str()));
    const int per_pair = n / 100;
    for (int p = 0; p < 100; p++) {
        WytT_Data_List l(true);
        for (int k = 0; k < per_pair; k++)
            l.append(k * 60.0, k * 60.0 + 60, 1000.0 + k * 0.5, 10.0 + (k % 7));
        m.insert_data(ids[(size_t)(p / 10)], ids[(size_t)(p % 10)], &l);
    }
}

void Traffic_Save(benchmark::State &state) {
    Dirs dirs;
    WytT_Manager m(0);
    traffic_fill(m, (int)state.range(0));
    for (auto _ : state) m.save_as("P-s");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Traffic_Save)->Arg(1000000)->Unit(benchmark::kMillisecond);

void Traffic_Load(benchmark::State &state) {
    Dirs dirs;
    {
        WytT_Manager m(0);
        traffic_fill(m, (int)state.range(0));
        m.save_as("P-s");
    }
    for (auto _ : state) {
        WytT_Manager m("P-s");
        benchmark::DoNotOptimize(m.get_num_sources());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Traffic_Load)->Arg(1000000)->Unit(benchmark::kMillisecond);

void scale_by(double, double, double ob, double op, void *user, double &nb, double &np) {
    double f = *static_cast<double *>(user);
    nb = ob * f;
    np = op * f;
}

void Traffic_Modify(benchmark::State &state) {
    WytT_Manager m(0);
    traffic_fill(m, (int)state.range(0));
    double f = 1.0000001;
    for (auto _ : state) m.modify_data(scale_by, &f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Traffic_Modify)->Arg(1000000)->Unit(benchmark::kMillisecond);

/* The limit: the same scaling as a plain loop over the doubles of the same
** elements, laid out as the manager keeps them (start, end, bits,
** packets), without the procedure. */
void Traffic_ModifyLimit(benchmark::State &state) {
    struct Element {
        double start, end, bits, packets;
    };
    std::vector<Element> elements((size_t)state.range(0), Element{0, 60, 1000.0, 10.0});
    double f = 1.0000001;
    for (auto _ : state) {
        for (Element &e : elements) {
            e.bits *= f;
            e.packets *= f;
        }
        benchmark::DoNotOptimize(elements.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Traffic_ModifyLimit)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
