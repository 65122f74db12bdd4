/*
** Benchmarks of the top objects dialog over 100,000 entries (one object
** each of a results file, values spread without order): sorting by each
** value column, and the text report of 10,000 and of 100,000 selected
** entries, written and opened in a pad (the time per entry tells whether it
** grows linearly).  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Topn
*/
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "an_int.h"
#include "hux_driver.h"

namespace {

constexpr int kEntries = 100000;

struct Topn_Env {
    std::string dir;
    const char *saved_admin = nullptr;
    OvT_File *file = nullptr;
    HuxT_Dbox *dialog = nullptr;
    AnT_Topn_State *state = nullptr;
    std::vector<void *> shuffled; /* the entries in one random order */
    Topn_Env() {
        char templ[] = "/tmp/nme_bench_topn_XXXXXX";
        if (!mkdtemp(templ)) return;
        dir = templ;
        const char *d = dir.c_str();
        Kel_Tfile_Dirs_Set(1, &d);
        saved_admin = KelE_Env_Admin_Dir;
        KelE_Env_Admin_Dir = dir.c_str();
        VeT_Vector v;
        Ve_Init(&v);
        Ve_Alloc_Entries(&v, 3);
        OvT_Writer *w = Ov_Writer_Create("Jan 01 2000", "00:00:00");
        int net = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "campus", nullptr);
        for (int o = 0; o < kEntries; o++) {
            char name[32];
            std::snprintf(name, sizeof name, "node_%06d", o);
            int obj = Ov_Writer_Element_Add(w, net, OvC_Elem_Object, name, nullptr);
            int group = Ov_Writer_Element_Add(w, obj, OvC_Elem_Group, "queue", nullptr);
            Ov_Writer_Vector_Set(w, Ov_Writer_Element_Add(w, group, OvC_Elem_Statistic, "delay", nullptr), &v);
        }
        bool written = Ov_Writer_Write(w, "top") == 1;
        Ov_Writer_Destroy(w);
        Ve_Free(&v);
        file = written ? Ov_File_Open("top") : nullptr;
        if (!file) return;
        /* The infos as a find hands them over, with values of their own. */
        std::mt19937 random(54);
        std::uniform_real_distribution<double> value(0, 1000);
        KelT_Ll_Desc *entries = Kel_Ll_Create();
        AnT_Collected_Stat_Tree *tree = An_Collected_Stat_Tree_Build(nullptr, Ov_File_Root_Element_Get(file), "none", 0);
        auto *group = static_cast<AnT_Collected_Stat_Group *>(tree->node_groups->items[0]);
        auto *stat = static_cast<AnT_Collected_Stat_Statistic *>(group->statistics->items[0]);
        for (int i = 0; i < stat->infos->count; i++) {
            auto *info = static_cast<AnT_Collected_Stat_Info *>(stat->infos->items[i]);
            info->minimum = value(random);
            info->average = info->minimum + value(random);
            info->maximum = info->average + value(random);
            info->std_dev = value(random) / 10;
        }
        Kel_Ll_Clone_List(entries, stat->infos, -1);
        Kel_Ll_Clear(stat->infos); /* the dialog takes them */
        an_collected_stat_tree_contents_free(tree);
        Kel_Unimem_Free(tree);
        dialog = an_topn_display(entries, nullptr, nullptr);
        state = dialog ? static_cast<AnT_Topn_State *>(Hux_Dbox_State_Get(dialog)) : nullptr;
        if (!state) return;
        shuffled.assign(state->entries->items, state->entries->items + state->entries->count);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
    }
    ~Topn_Env() {
        hux::driver::reset(); /* the dialog and its entries */
        Ov_File_Close(file);
        KelE_Env_Admin_Dir = saved_admin;
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void unsort() { std::copy(shuffled.begin(), shuffled.end(), state->entries->items); }
};

Topn_Env &env() {
    static Topn_Env e;
    return e;
}

/* One sort of the entries in a random order by the column (1 minimum to 4
** standard deviation). */
void BM_Topn_Sort(benchmark::State &st) {
    Topn_Env &e = env();
    if (!e.state) {
        st.SkipWithError("no top objects dialog");
        return;
    }
    const int column = static_cast<int>(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        e.unsort();
        st.ResumeTiming();
        an_topn_data_sort(e.state, column);
    }
    st.SetItemsProcessed(st.iterations() * kEntries);
}
BENCHMARK(BM_Topn_Sort)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

/* The text report of the top N entries: selected, written, shown in a pad. */
void BM_Topn_Report(benchmark::State &st) {
    Topn_Env &e = env();
    if (!e.state) {
        st.SkipWithError("no top objects dialog");
        return;
    }
    const int count = static_cast<int>(st.range(0));
    Hux_Ctl_Data_Set(e.state->count_field, const_cast<char *>(std::to_string(count).c_str()));
    for (auto _ : st) {
        if (an_topn_dbox_report_generate_core(e.state) != 0) st.SkipWithError("no report");
        st.PauseTiming();
        for (HuxT_Dbox *d : hux::driver::dialogs())
            if (d != e.dialog) Hux_Dbox_Destroy(d); /* the pad */
        hux::driver::forget_seen();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * count);
}
BENCHMARK(BM_Topn_Report)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
