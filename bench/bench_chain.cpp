/*
** Benchmarks of a chain of n derived node models, each derived from the
** one before it and the first from a node model, as a user meets them in
** the network editor: a keyword palette over every model of the chain
** built from cold files, a node of the last model placed from its palette
** icon, and the last model's description view and its derived model
** editor opened.  A placement, a view or an editor reads each model of
** the chain once; the palette reads each file once.  Each should grow
** linearly in n.  Run in a Release build:
**
**   build-rel/bin/nme_bench --benchmark_filter=Load_Chain
**
** (under callgrind with collection off, as for bench_load.cpp, only the
** timed part is counted).
*/
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench_env.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CHAIN_COUNTED() CALLGRIND_TOGGLE_COLLECT /* nothing outside valgrind */
#else
#define CHAIN_COUNTED()
#endif

namespace {

namespace drv = hux::driver;

std::string chain_model(int k) { return k == 0 ? "chain_base" : "chain_" + std::to_string(k); }

/* The network window with a shown top subnet, and one model folder per
** chain length holding the chain's files (written once). */
struct Chain_Env {
    bench::Env base{"chain", true};
    std::map<int, std::string> folders;

    /* Makes the folder of the chain of n the model folder. */
    void use(int n) {
        nt_install_env(base.env);
        auto it = folders.find(n);
        bool fresh = it == folders.end();
        if (fresh) {
            std::string dir = base.dir + "/chain_" + std::to_string(n);
            std::filesystem::create_directories(dir);
            it = folders.emplace(n, dir).first;
        }
        const char *dirs[] = {it->second.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        if (fresh) write(it->second, n);
    }

    /* The node model and the n derived models, each with the keyword the
    ** palette asks for. */
    static void write(const std::string &dir, int n) {
        tk::Node_Model nd;
        nd.keywords = {"chain"};
        nd.data = {{"fixed_icon", "fixed_comm"}, {"tooltip", "the chain's base"}};
        tk::node_model_write(chain_model(0).c_str(), nd);
        for (int k = 1; k <= n; k++) {
            std::string text =
                "{\"format\":\"nme-derived-node-model\",\"version\":6,\"base\":\"" +
                chain_model(k - 1) +
                "\",\"keywords\":[\"chain\"],\"comments\":[],\"intf_descs\":[],"
                "\"assignments\":[],\"selfdesc_inherited\":true,\"selfdesc\":null,"
                "\"data\":{\"fixed_icon\":\"fixed_comm\",\"mobile_icon\":\"\",\"sat_icon\":\"\","
                "\"doc_file\":\"\",\"tooltip\":\"link " +
                std::to_string(k) + "\"}}";
            /* Written straight into the folder: a typed-file write looks
            ** over the whole folder for stale temporary files first. */
            std::ofstream(dir + "/" + chain_model(k) + Kel_Tfile_Suffix(NDC_DERIV_MODEL_FILE_KIND),
                          std::ios::binary)
                << text;
        }
    }
};

Chain_Env &chain_env() {
    static auto *e = new Chain_Env; /* lives for the process */
    return *e;
}

/* The palette opened last. */
NtT_Browser *palette_last() {
    return static_cast<NtT_Browser *>(
        Kel_Ll_Position_N(NtL_Palette_List, NtL_Palette_List->count - 1));
}

void palette_open() {
    Kel_Textlist_Lines_Dealloc(chain_env().base.model()->keywords);
    Kel_Textlist_Append(chain_env().base.model()->keywords, "chain");
    nt_browser_open();
}

void palette_close() {
    Hux_Dbox_Destroy(palette_last()->dbox);
    drv::forget_seen();
}

/* A keyword palette over the chain, every model file read anew. */
void BM_Load_Chain_Palette(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    chain_env().use(n);
    for (auto _ : state) {
        state.PauseTiming();
        YarX_Mdata_Cache_Clear();
        state.ResumeTiming();
        CHAIN_COUNTED();
        palette_open();
        CHAIN_COUNTED();
        state.PauseTiming();
        int matched = palette_last()->cml->node_list->count;
        palette_close();
        if (matched != n + 1) state.SkipWithError("the palette did not list the chain");
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

/* A node of the chain's last model, from its icon in the open palette. */
void BM_Load_Chain_Place(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    Chain_Env &e = chain_env();
    e.use(n);
    palette_open();
    NtT_Browser *b = palette_last();
    std::string last = chain_model(n);
    int i = 0;
    for (auto _ : state) {
        int before = e.base.model()->site_list->count;
        HuxT_Point at = tk::pixel_of(e.base.model(), 5 + (i % 40) * 2, 5 + (i / 40 % 40) * 2);
        i++;
        CHAIN_COUNTED();
        drv::click_icon(b->dbox, last, "fixed_comm");
        drv::click(at.x, at.y);
        CHAIN_COUNTED();
        if (e.base.model()->site_list->count != before + 1) state.SkipWithError("no node placed");
    }
    palette_close();
    state.SetComplexityN(n);
}

/* The description view of the chain's last model, or its editor. */
template <int (*Open)(const char *)> void opens(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    chain_env().use(n);
    std::string last = chain_model(n);
    for (auto _ : state) {
        CHAIN_COUNTED();
        int rc = Open(last.c_str());
        CHAIN_COUNTED();
        state.PauseTiming();
        auto all = drv::dialogs();
        if (rc != 1 || all.empty()) state.SkipWithError("nothing opened");
        for (auto it = all.rbegin(); it != all.rend(); ++it) Hux_Dbox_Destroy(*it);
        drv::forget_seen();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

int view_open(const char *name) { return nt_node_view(name); }
int edit_open(const char *name) {
    nt_node_edit(name, nullptr);
    return 1;
}

void BM_Load_Chain_View(benchmark::State &state) { opens<view_open>(state); }
void BM_Load_Chain_Edit(benchmark::State &state) { opens<edit_open>(state); }

} // namespace

#define CHAIN_SIZES                                                                                \
    ->Arg(1500)->Arg(3000)->Arg(7500)->Arg(15000)->Arg(30000)->Unit(benchmark::kMillisecond)      \
        ->Complexity()
BENCHMARK(BM_Load_Chain_Palette) CHAIN_SIZES;
BENCHMARK(BM_Load_Chain_Place) CHAIN_SIZES;
BENCHMARK(BM_Load_Chain_View) CHAIN_SIZES;
BENCHMARK(BM_Load_Chain_Edit) CHAIN_SIZES;
