// Benchmarks of the unrecognized traffic assistant: opened on 10,000
// unrecognized sources in 100 groups, half of them without hints, beside a
// network of 1,000 nodes in 10 subnets that are all edge devices, and the
// automatic assignment of every source (by hints, then to the devices by
// weight, with the mapping log written).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "nt_unrec.h"

namespace {
PjT_Project *g_project = nullptr;
PjT_Scenario *g_scenario = nullptr;
} // namespace

/* The project editor's getters, which the assistant finds by name. */
extern "C" PjT_Project *pj_tool_global_project_get(void) { return g_project; }
extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) { return g_scenario; }

namespace {

constexpr int kSubnets = 10, kNodesPerSubnet = 100, kGroups = 100, kSourcesPerGroup = 100;

struct Setup {
    tk::Temp_Dir temp{"bench_unrec"};
    NtT_Model model{};
    Nt_Edge_Device_Array edges;
    Setup() {
        const char *dirs[] = {temp.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        KelX_Error_Echo_Set(0);
        tk::net_table_install();
        g_project = pj_project_create("P");
        g_scenario = pj_scenario_create("base");
        pj_project_scenario_append(g_project, g_scenario);
        model_make();
        for (int s = 0; s < kSubnets; s++)
            for (int n = 0; n < kNodesPerSubnet; n++)
                edges.add_device(("s" + std::to_string(s) + ".n" + std::to_string(n)).c_str(), 1 + n % 3, 1);
    }
    ~Setup() {
        hux::driver::reset();
        Dro_Script_Detach(static_cast<DroT_Script *>(g_project->alias_script), 0, 0);
        pj_project_destroy(g_project);
        nt_model_free(&model);
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    void model_make() {
        nt_model_free(&model);
        nt_model_init(&model);
        nt_model_top_subnet_add(&model);
        for (int s = 0; s < kSubnets; s++) {
            NtT_Site *sub = tk::add_site(&model, NtC_Site_Fixed_Subnet, ("s" + std::to_string(s)).c_str(), 0);
            for (int n = 0; n < kNodesPerSubnet; n++)
                tk::add_site(&model, NtC_Site_Fixed_Node, ("n" + std::to_string(n)).c_str(), sub->id);
        }
    }
    /* Groups of 100 sources: the even ones hinted with three nodes. */
    static TrafT_Unrec_Srcs_Desc *desc() {
        TrafT_Unrec_Srcs_Desc *d = Traf_Unrec_Srcs_Desc_Create();
        for (int g = 0; g < kGroups; g++) {
            TrafT_Unrec_Group *tg = Traf_Unrec_Group_Get(d, g % 4 == 3, ("g" + std::to_string(g)).c_str());
            for (int i = 0; i < kSourcesPerGroup; i++)
                Traf_Unrec_Group_Source_Add(tg, ("10." + std::to_string(g) + ".0." + std::to_string(i)).c_str());
            if (g % 2 == 0)
                for (int h = 0; h < 3; h++)
                    Traf_Unrec_Group_Hint_Add(
                        tg, ("s" + std::to_string((g + h) % kSubnets) + ".n" + std::to_string((g * 7 + h) % kNodesPerSubnet))
                                .c_str());
        }
        return d;
    }
};

void Unrec_Open(benchmark::State &state) {
    Setup setup;
    for (auto _ : state) {
        Nt_Unrec_Dbox_State *a = Nt_Unrec_Sources_Browser(Setup::desc(), &setup.edges, &setup.model, nullptr);
        benchmark::DoNotOptimize(a);
        state.PauseTiming();
        delete a;
        state.ResumeTiming();
    }
}
BENCHMARK(Unrec_Open)->Unit(benchmark::kMillisecond);

void Unrec_Auto_Assign(benchmark::State &state) {
    Setup setup;
    int left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.model_make(); /* no aliases from the run before */
        Nt_Unrec_Dbox_State *a = Nt_Unrec_Sources_Browser(Setup::desc(), &setup.edges, &setup.model, nullptr);
        state.ResumeTiming();
        a->auto_assign_traffic(nullptr, 0);
        state.PauseTiming();
        left = a->num_groups();
        delete a;
        state.ResumeTiming();
    }
    state.counters["groups_left"] = left;
    state.counters["sources"] = kGroups * kSourcesPerGroup;
}
BENCHMARK(Unrec_Auto_Assign)->Unit(benchmark::kMillisecond);

} // namespace
