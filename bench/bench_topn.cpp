/*
** Benchmarks of the top objects dialog over 100,000 entries (one object
** each of a results file, values spread without order): sorting by each
** value column, and the text report of 10,000 and of 100,000 selected
** entries, written and opened in a pad (the time per entry tells whether it
** grows linearly); and the top objects of 2,500, 5,000 and 10,000
** statistics of 100 points each (their four values computed from the
** results file, the dialog opened on them, sorted by average) beside the
** same values read with fread, their four values computed and sorted; the
** values alone and the dialog alone beside them.
** Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Topn
*/
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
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

/* ------------------------------------------------------------------------
** The top objects of n statistics of 100 points: a results file of n
** objects "node_NNNNNN" of one statistic "queue.delay" each, and the same
** values, statistic after statistic, in a plain file of doubles.
*/
constexpr int kPoints = 100;

struct Values_Env {
    std::string dir, plain;
    OvT_File *file = nullptr;
    KelT_Ll_Desc *infos = nullptr; /* as the top results browser finds them */
    AnT_Collected_Stat_Tree *tree = nullptr;
    explicit Values_Env(int n) {
        char templ[] = "/tmp/nme_bench_topv_XXXXXX";
        if (!mkdtemp(templ)) return;
        dir = templ;
        const char *d = dir.c_str();
        Kel_Tfile_Dirs_Set(1, &d);
        std::mt19937 random(n);
        std::uniform_real_distribution<double> value(0, 1000);
        std::vector<double> all;
        OvT_Writer *w = Ov_Writer_Create("Jan 01 2000", "00:00:00");
        int net = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "campus", nullptr);
        VeT_Vector v;
        Ve_Init(&v);
        for (int o = 0; o < n; o++) {
            Ve_Alloc_Entries(&v, kPoints);
            v.start = 0, v.step = 1;
            for (int i = 0; i < kPoints; i++) all.push_back(v.ordinates[i] = value(random));
            char name[32];
            std::snprintf(name, sizeof name, "node_%06d", o);
            int obj = Ov_Writer_Element_Add(w, net, OvC_Elem_Object, name, nullptr);
            int group = Ov_Writer_Element_Add(w, obj, OvC_Elem_Group, "queue", nullptr);
            Ov_Writer_Vector_Set(w, Ov_Writer_Element_Add(w, group, OvC_Elem_Statistic, "delay", nullptr), &v);
            Ve_Free(&v);
        }
        bool written = Ov_Writer_Write(w, "topv") == 1;
        Ov_Writer_Destroy(w);
        plain = dir + "/values.bin";
        if (FILE *out = std::fopen(plain.c_str(), "wb")) {
            written = std::fwrite(all.data(), sizeof(double), all.size(), out) == all.size() && written;
            std::fclose(out);
        }
        file = written ? Ov_File_Open("topv") : nullptr;
        if (!file) return;
        tree = An_Collected_Stat_Tree_Build(nullptr, Ov_File_Root_Element_Get(file), "none", 0);
        auto *group = static_cast<AnT_Collected_Stat_Group *>(tree->node_groups->items[0]);
        infos = static_cast<AnT_Collected_Stat_Statistic *>(group->statistics->items[0])->infos;
    }
    ~Values_Env() {
        hux::driver::reset();
        if (tree) {
            an_collected_stat_tree_contents_free(tree);
            Kel_Unimem_Free(tree);
        }
        Ov_File_Close(file);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Values_Env &values_env(int n) {
    static std::map<int, std::unique_ptr<Values_Env>> made;
    auto &e = made[n];
    if (!e) e = std::make_unique<Values_Env>(n);
    const char *d = e->dir.c_str();
    Kel_Tfile_Dirs_Set(1, &d);
    return *e;
}

/* The top objects of n statistics: with compute, their four values
** computed from the file in every iteration (else once before); with
** dialog, the dialog opened on a copy of the list, as the top results
** browser opens it (sorted by decreasing average). */
void topn_values_run(benchmark::State &st, bool compute, bool dialog) {
    const int n = static_cast<int>(st.range(0));
    Values_Env &e = values_env(n);
    if (!e.infos || e.infos->count != n) {
        st.SkipWithError("no results file");
        return;
    }
    if (!compute) An_Collected_Stats_Vals_Calc(e.infos);
    for (auto _ : st) {
        if (compute) An_Collected_Stats_Vals_Calc(e.infos);
        if (!dialog) continue;
        HuxT_Dbox *d = an_topn_display(an_top_stat_list_duplicate(e.infos), nullptr, nullptr);
        if (!d) st.SkipWithError("no dialog");
        st.PauseTiming();
        hux::driver::reset();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * n);
    st.SetComplexityN(n);
}

/* The four values of every statistic computed from the file and the
** dialog opened on them. */
void BM_Topn_Values(benchmark::State &st) { topn_values_run(st, true, true); }
BENCHMARK(BM_Topn_Values)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

/* The four values alone, without the dialog: the part of the figure
** above that reads the results file. */
void BM_Topn_Values_Calc(benchmark::State &st) { topn_values_run(st, true, false); }
BENCHMARK(BM_Topn_Values_Calc)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

/* The dialog alone, its values computed before: the part of the first
** figure that the list's copy, the dialog's state (the entries'
** containers and shared subnet) and its sort take. */
void BM_Topn_Values_Dialog(benchmark::State &st) { topn_values_run(st, false, true); }
BENCHMARK(BM_Topn_Values_Dialog)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

/* The peer: the same values read with fread, their maximum, time-weighted
** average, minimum and sample deviation computed, sorted by average. */
void BM_Topn_Values_Plain(benchmark::State &st) {
    const int n = static_cast<int>(st.range(0));
    Values_Env &e = values_env(n);
    struct Four {
        double minimum, average, maximum, std_dev;
    };
    std::vector<double> values(size_t(n) * kPoints);
    for (auto _ : st) {
        FILE *in = std::fopen(e.plain.c_str(), "rb");
        if (!in || std::fread(values.data(), sizeof(double), values.size(), in) != values.size())
            st.SkipWithError("no values");
        if (in) std::fclose(in);
        std::vector<Four> four(static_cast<size_t>(n));
        for (int s = 0; s < n; s++) {
            const double *y = values.data() + size_t(s) * kPoints;
            double mx = -HUGE_VAL, mn = HUGE_VAL, sum = 0, sq = 0, weighted = 0;
            for (int i = 0; i < kPoints; i++) {
                mx = std::max(mx, y[i]);
                mn = std::min(mn, y[i]);
                sum += y[i];
                sq += y[i] * y[i];
                if (i + 1 < kPoints) weighted += y[i];
            }
            const double mean = sum / kPoints;
            four[size_t(s)] = {mn, weighted / (kPoints - 1), mx,
                               std::sqrt(std::max(0.0, (sq - mean * mean * kPoints) / (kPoints - 1)))};
        }
        std::stable_sort(four.begin(), four.end(), [](const Four &a, const Four &b) { return a.average > b.average; });
        benchmark::DoNotOptimize(four.data());
    }
    st.SetItemsProcessed(st.iterations() * n);
    st.SetComplexityN(n);
}
BENCHMARK(BM_Topn_Values_Plain)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
