/*
** Benchmarks of the collected-statistic index of a results file: building
** the tree over 100,000 objects of 10 statistics each (5 in a node group,
** 5 in a link group) beside one plain walk of the element tree reading the
** same names, and computing the four values of 1,000 infos of 10,000
** points each beside a plain loop computing the same values over the same
** arrays already in memory, and beside the read of those vectors alone.
** Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=StatIndex
*/
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "an_int.h"
#include "hux_driver.h"

namespace {

// The big file gets 100,000 x 10 = 1,000,000 statistics of 3 values each, the dense one 1,000
// statistics of 10,000 values, so one weighs on the tree and its names and the other on the
// values.
constexpr int kObjects = 100000, kStats = 10, kInfos = 1000, kPoints = 10000;

// Writes both results files into a temporary directory of its own and keeps them open for as long
// as it lives. A failure at any step leaves ok false, and each benchmark checks ok before it
// touches big or dense.
struct Index_Env {
    std::string dir;
    bool ok = false;
    OvT_File *big = nullptr, *dense = nullptr;
    Index_Env() {
        char templ[] = "/tmp/nme_bench_stat_index_XXXXXX";
        // mkdtemp replaces the X's in place, so templ has to be a writable array and not a pointer
        // to a literal.
        if (!mkdtemp(templ)) return;
        dir = templ;
        const char *d = dir.c_str();
        // The files are written and opened below by bare name, so the directory has to be set
        // first.
        Kel_Tfile_Dirs_Set(1, &d);
        VeT_Vector v;
        Ve_Init(&v);
        Ve_Alloc_Entries(&v, 3);
        for (int i = 0; i < 3; i++) v.ordinates[i] = i + 1;
        OvT_Writer *w = Ov_Writer_Create("Jan 01 2000", "00:00:00");
        for (int o = 0; o < kObjects; o++) {
            char name[32];
            std::snprintf(name, sizeof name, "obj%06d", o);
            int obj = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, name, nullptr);
            int groups[2] = {Ov_Writer_Element_Add(w, obj, OvC_Elem_Group, "IP", nullptr),
                             Ov_Writer_Element_Add(w, obj, OvC_Elem_Group, "point-to-point", nullptr)};
            for (int s = 0; s < kStats; s++) {
                std::snprintf(name, sizeof name, "stat%02d", s);
                // s % 2 deals the statistics out in turn: stat00, 02, 04, 06 and 08 go under "IP",
                // the odd ones under "point-to-point", five in each.
                Ov_Writer_Vector_Set(w, Ov_Writer_Element_Add(w, groups[s % 2], OvC_Elem_Statistic, name, nullptr), &v);
            }
        }
        // A failed write is only noted here, so that the writer and the vector are still released;
        // the flag is acted on at the opening.
        bool written = Ov_Writer_Write(w, "big") == 1;
        Ov_Writer_Destroy(w);
        Ve_Free(&v);
        Ve_Init(&v);
        Ve_Alloc_Entries(&v, kPoints);
        // A sine between -100 and 100 that goes through about 16 periods in the 10,000 points
        // (99.99 radians / 6.28), so maximum, minimum and deviation all differ.
        for (int i = 0; i < kPoints; i++) v.ordinates[i] = std::sin(i * 0.01) * 100;
        w = Ov_Writer_Create("Jan 01 2000", "00:00:00");
        int obj = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, "node", nullptr);
        for (int s = 0; s < kInfos; s++) {
            char name[32];
            std::snprintf(name, sizeof name, "series%04d", s);
            // The statistics hang directly under the single object, with no group between. The
            // read-only and plain-value benchmarks count on this: they take child 0 of the root
            // and then its children 0 to kInfos - 1.
            Ov_Writer_Vector_Set(w, Ov_Writer_Element_Add(w, obj, OvC_Elem_Statistic, name, nullptr), &v);
        }
        written = written && Ov_Writer_Write(w, "dense") == 1;
        Ov_Writer_Destroy(w);
        Ve_Free(&v);
        big = written ? Ov_File_Open("big") : nullptr;
        dense = written ? Ov_File_Open("dense") : nullptr;
        ok = big && dense;
    }
    ~Index_Env() {
        Ov_File_Close(big);
        Ov_File_Close(dense);
        Kel_Tfile_Dirs_Set(0, nullptr);
        // The error_code form reports a failed removal without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Index_Env &env() {
    // Built at the first call and shared by the benchmarks after it, so the files are written
    // once. The benchmarks call env() before their timed loops, which keeps that cost out of the
    // figures.
    static Index_Env e;
    return e;
}

void free_tree(AnT_Collected_Stat_Tree *t) {
    // The contents go first, since they are reached through t; the tree's own block is released
    // separately.
    an_collected_stat_tree_contents_free(t);
    Kel_Unimem_Free(t);
}

void BM_StatIndex_TreeBuild(benchmark::State &state) {
    Index_Env &e = env();
    if (!e.ok) {
        state.SkipWithError("no results file");
        return;
    }
    for (auto _ : state) {
        AnT_Collected_Stat_Tree *t = An_Collected_Stat_Tree_Build(nullptr, Ov_File_Root_Element_Get(e.big), "none", 1);
        benchmark::DoNotOptimize(t);
        // Releasing the million-statistic tree is left out of the time, yet done in each iteration
        // so that trees don't pile up in memory.
        state.PauseTiming();
        free_tree(t);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StatIndex_TreeBuild)->Unit(benchmark::kMillisecond);

/* The same leaves found by a depth-first walk reading each leaf's type,
** name and its parent's name. */
size_t plain_walk(const OvT_Element *e) {
    size_t n = 0;
    int count = Ov_File_Element_Child_Count_Get(e);
    for (int i = 0; i < count; i++) {
        const OvT_Element *c = Ov_File_Element_Child_Get_At(e, i);
        if (Ov_File_Element_Is_Leaf(c)) {
            // The sum has no meaning of its own; it forces the type and both names to be read. A
            // leaf "stat00" under "IP" adds its type + 6 + 2.
            n += Ov_File_Element_Type_Get(c) + std::strlen(Ov_File_Element_Name_Get(c)) +
                 std::strlen(Ov_File_Element_Name_Get(Ov_File_Element_Parent_Get(c)));
        } else {
            n += plain_walk(c);
        }
    }
    return n;
}

void BM_StatIndex_PlainWalk(benchmark::State &state) {
    Index_Env &e = env();
    if (!e.ok) {
        state.SkipWithError("no results file");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(plain_walk(Ov_File_Root_Element_Get(e.big)));
}
BENCHMARK(BM_StatIndex_PlainWalk)->Unit(benchmark::kMillisecond);

void BM_StatIndex_ValuesCalc(benchmark::State &state) {
    Index_Env &e = env();
    // The return matters as well as the skip: the tree below is built from e.dense before the loop
    // is reached.
    if (!e.ok) {
        state.SkipWithError("no results file");
        return;
    }
    AnT_Collected_Stat_Tree *t = An_Collected_Stat_Tree_Build(nullptr, Ov_File_Root_Element_Get(e.dense), "none", 1);
    KelT_Ll_Desc *all = Kel_Ll_Create();
    // Gathers the infos of all the node statistics into one list, so that a single call in the
    // loop computes them all. The tree building and this gathering stay untimed.
    for (int s = 0; s < t->node_stats->count; s++) {
        auto *stat = static_cast<AnT_Collected_Stat_Statistic *>(t->node_stats->items[s]);
        Kel_Ll_Clone_List(all, stat->infos, -1);
    }
    for (auto _ : state) {
        An_Collected_Stats_Vals_Calc(all);
        // This reset runs inside the timed loop, so its cost is part of the figure.
        hux::driver::reset();
    }
    Kel_Ll_Destroy(all);
    free_tree(t);
}
BENCHMARK(BM_StatIndex_ValuesCalc)->Unit(benchmark::kMillisecond);

/* Only the reading of the same 1,000 vectors from the file, as the values
** computation reads them: the floor under BM_StatIndex_ValuesCalc. */
void BM_StatIndex_ReadOnly(benchmark::State &state) {
    Index_Env &e = env();
    if (!e.ok) {
        state.SkipWithError("no results file");
        return;
    }
    const OvT_Element *node = Ov_File_Element_Child_Get_At(Ov_File_Root_Element_Get(e.dense), 0);
    VeT_Vector v;
    Ve_Init(&v);
    for (auto _ : state) {
        double total = 0;
        for (int s = 0; s < kInfos; s++) {
            Ov_File_Element_Vector_Build(Ov_File_Element_Child_Get_At(node, s), &v);
            total += v.ordinates[0];
            // Each vector is released before the next is read, so only one is held at a time, and
            // the release is timed along with the read.
            Ve_Free(&v);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_StatIndex_ReadOnly)->Unit(benchmark::kMillisecond);

/* Maximum, minimum, time-weighted average and sample deviation of arrays
** read once beforehand. */
void BM_StatIndex_PlainValues(benchmark::State &state) {
    Index_Env &e = env();
    if (!e.ok) {
        state.SkipWithError("no results file");
        return;
    }
    std::vector<VeT_Vector> vecs(kInfos);
    const OvT_Element *node = Ov_File_Element_Child_Get_At(Ov_File_Root_Element_Get(e.dense), 0);
    for (int s = 0; s < kInfos; s++) {
        Ve_Init(&vecs[size_t(s)]);
        // All the vectors are read before the loop and held to the end, so the loop measures
        // arithmetic without any file access.
        Ov_File_Element_Vector_Build(Ov_File_Element_Child_Get_At(node, s), &vecs[size_t(s)]);
    }
    for (auto _ : state) {
        double total = 0;
        for (const VeT_Vector &v : vecs) {
            // The infinite starting values make the first ordinate replace both the maximum and
            // the minimum.
            double mx = -HUGE_VAL, mn = HUGE_VAL, sum = 0, sq = 0, weighted = 0;
            for (int i = 0; i < v.length; i++) {
                double y = v.ordinates[i];
                mx = y > mx ? y : mx;
                mn = y < mn ? y : mn;
                sum += y;
                sq += y * y;
                // A value counts for the time until the next point, so the last one has no weight.
                // Values 1, 2, 3 at x = 0, 1, 2 give 1 + 2 = 3, and over the span of 2 an average
                // of 1.5, where the plain mean is 2.
                if (i + 1 < v.length) weighted += y * (Ve_X(&v, i + 1) - Ve_X(&v, i));
            }
            double n = v.length, mean = sum / n;
            // The deviation comes from the sums in a single pass: for 1, 2, 3, sq is 14 and the
            // mean 2, so (14 - 3 * 4) / 2 = 1 and its root is 1. Both divisions need at least two
            // points at different x.
            total += mx + mn + weighted / (Ve_X(&v, v.length - 1) - Ve_X(&v, 0)) + std::sqrt((sq - n * mean * mean) / (n - 1));
        }
        benchmark::DoNotOptimize(total);
    }
    for (VeT_Vector &v : vecs) Ve_Free(&v);
}
BENCHMARK(BM_StatIndex_PlainValues)->Unit(benchmark::kMillisecond);

} // namespace
