/*
** Benchmarks of the probe editor at scale: opening a probe model of p
** probes over a network model of 10 p sites into an editor window (the
** probe model file, then the network file it names), drawing the window
** (network view, node view, probe area), and saving the probe model under
** its name.  A program of its own, nme_bench_probe, over the editor
** libraries as the host loads them.  Run in a Release build:
**
**   build/bin/nme_bench_probe
**
** The Complexity lines give the fitted growth.
*/
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "nme_testkit_net.h"
#include "pb_int.h"

namespace {

struct Probe_Env {
    PbT_Env_State *env = nullptr;
    std::string dir;

    Probe_Env() {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        KelX_Error_Echo_Set(0);
        dir = (std::filesystem::temp_directory_path() /
               ("nme_bench_probe_" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = pb_alloc_env();
        pb_standard_install_env(env);
        pb_init_env_no_update();
    }
    ~Probe_Env() {
        pb_model_unlock(env);
        pb_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
};

Probe_Env &probe_env() {
    static Probe_Env e;
    return e;
}

/* Writes "net_<sites>": fixed nodes on a grid of the top subnet, and
** "probes_<p>": p node statistic probes on those nodes, in rows across
** the probe area, naming that network. */
std::string files_make(int probes) {
    Probe_Env &e = probe_env();
    int sites = probes * 10;
    std::string net_name = "net_" + std::to_string(sites);
    std::string name = "probes_" + std::to_string(probes);
    NtT_Model net{};
    snprintf(net.name, sizeof net.name, "%s", net_name.c_str());
    nt_model_init(&net);
    nt_model_top_subnet_add(&net);
    char site_name[32];
    for (int i = 0; i < sites; i++) {
        snprintf(site_name, sizeof site_name, "node_%d", i);
        tk::add_site(&net, NtC_Site_Fixed_Node, site_name, 0, -170 + (i % 1000) * 0.3,
                     80 - (i / 1000) * 0.3);
    }
    nt_model_write_file(&net);
    nt_model_free(&net);
    PbT_Model *m = e.env->model;
    pb_model_clear_no_update();
    snprintf(m->own_network.name, sizeof m->own_network.name, "%s", net_name.c_str());
    for (int i = 0; i < probes; i++) {
        PbT_Probe *p = pb_probe_create(PbC_Probe_Node);
        p->x = static_cast<short>(20 + (i % 400) * 40);
        p->y = static_cast<short>(20 + (i / 400) * 40);
        snprintf(site_name, sizeof site_name, "pb_%d", i);
        obj_attr_set_str(p->object, "name", 0, site_name);
        obj_attr_set_str(p->object, "subnet", 0, "top");
        snprintf(site_name, sizeof site_name, "node_%d", i * 10);
        obj_attr_set_str(p->object, "node", 0, site_name);
        pb_objbase_probe_add(m->probes, p, 1);
    }
    snprintf(m->name, sizeof m->name, "%s", name.c_str());
    pb_model_write_file(m);
    return name;
}

void open_model(const std::string &name) {
    pb_model_read_confirm_update(name.c_str());
    hux::driver::forget_seen();
}

void BM_Probe_Open(benchmark::State &state) {
    std::string name = files_make(static_cast<int>(state.range(0)));
    for (auto _ : state) open_model(name);
    state.SetComplexityN(state.range(0));
}

void BM_Probe_Draw(benchmark::State &state) {
    std::string name = files_make(static_cast<int>(state.range(0)));
    open_model(name);
    for (auto _ : state) {
        state.PauseTiming();
        Hux_Reset(); /* an empty window to draw into */
        state.ResumeTiming();
        pb_model_draw();
    }
    state.SetComplexityN(state.range(0));
}

void BM_Probe_Save(benchmark::State &state) {
    std::string name = files_make(static_cast<int>(state.range(0)));
    open_model(name);
    for (auto _ : state) {
        state.PauseTiming();
        pb_model_unsave(); /* a changed model: the write takes place */
        state.ResumeTiming();
        if (pb_model_write_confirm(name.c_str(), nullptr) != 1) state.SkipWithError("not written");
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Probe_Open)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_Probe_Draw)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_Probe_Save)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
