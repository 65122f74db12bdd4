/*
** Benchmark of the object palette at scale: a keyword palette over 2,000
** node models and 500 link models (a quarter of them matching), built
** from cold files, rebuilt over the model data cache, and rebuilt after
** one model file changed (which the cache reads again, and no other).
** Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Palette
**
** The counters give the model files read into the cache per build.
*/
#include <benchmark/benchmark.h>

#include <string>

#include "bench_env.h"

namespace {

constexpr int kNodes = 2000, kLinks = 500;

struct Palette_Env {
    bench::Env base{"palette", true}; /* the installed environment and its folder */

    Palette_Env() {
        for (int i = 0; i < kNodes; i++) node_write(i, 0);
        for (int i = 0; i < kLinks; i++) {
            std::string name = "link_" + std::to_string(i);
            std::string text = std::string("{\"format\":\"nme-link-model\",\"version\":2,") +
                               "\"keywords\":[\"wan\"" + (i % 4 ? "" : ",\"bench\"") +
                               "],\"data\":{\"simplex_icon\":\"s\",\"duplex_icon\":\"d\"}}";
            Kel_Tfile_Write(NTC_LINK_MODEL_FILE_KIND, name.c_str(), text.data(), text.size(),
                            nullptr);
        }
        Kel_Textlist_Append(base.model()->keywords, "bench"); /* the empty model's list */
    }
    /* Node model i; version changes its tooltip, so a rewrite differs. */
    static void node_write(int i, int version) {
        tk::Node_Model nd;
        nd.keywords = {"lan", i % 4 ? "other" : "bench"};
        std::string tip = "v" + std::to_string(version);
        nd.data = {{"tooltip", tip.c_str()}};
        tk::node_model_write(("node_" + std::to_string(i)).c_str(), nd);
    }
    /* One palette opened and closed; the models it matched. */
    static int open_close() {
        nt_browser_open();
        auto *b = static_cast<NtT_Browser *>(
            Kel_Ll_Position_N(NtL_Palette_List, NtL_Palette_List->count - 1));
        int matched = b->cml->node_list->count + b->cml->link_list->count;
        Hux_Dbox_Destroy(b->dbox);
        hux::driver::forget_seen();
        return matched;
    }
};

Palette_Env &palette_env() {
    static auto *e = new Palette_Env; /* lives for the process */
    nt_install_env(e->base.env);
    return *e;
}

/* Times palette builds, each after prep (untimed); the counters give the
** files the cache read per build and the models matched. */
template <class Prep> void builds(benchmark::State &state, Prep prep) {
    long reads = 0;
    int matched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prep();
        long before = YarX_Mdata_Cache_Reads();
        state.ResumeTiming();
        matched = Palette_Env::open_close();
        reads += YarX_Mdata_Cache_Reads() - before;
    }
    state.counters["files_read"] =
        benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kAvgIterations);
    state.counters["matched"] = matched;
}

/* Every model file read into an empty cache. */
void BM_Palette_Build_Cold(benchmark::State &state) {
    palette_env();
    builds(state, [] { YarX_Mdata_Cache_Clear(); });
}

/* The cache holds every model: a build reads no file. */
void BM_Palette_Build_Cached(benchmark::State &state) {
    palette_env();
    Palette_Env::open_close();
    builds(state, [] {});
}

/* One node model rewritten before each build: that file is read again. */
void BM_Palette_Rebuild_One_Changed(benchmark::State &state) {
    palette_env();
    Palette_Env::open_close();
    int version = 1;
    builds(state, [&version] { Palette_Env::node_write(7, version++); });
}

} // namespace

BENCHMARK(BM_Palette_Build_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Palette_Build_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Palette_Rebuild_One_Changed)->Unit(benchmark::kMillisecond);
