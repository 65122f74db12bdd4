/*
** Benchmarks of the result chooser over a results file of 10,000 objects,
** each with 20 statistics of 3 tagged series (600,000 leaves): opening the
** chooser over the file's set, the first opening of its file node (the
** tree built, partitioned by tag and populated) beside one plain
** depth-first walk of the element tree collecting the same leaves with the
** test of their values, one update after a click with 1,000 statistics
** selected beside a plain walk of the tree's nodes, and the comparison of
** one statistic over sets of 5 and 50 files.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Chooser
*/
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "an_int.h"
#include "hux_driver.h"

namespace {

constexpr int kObjects = 10000, kStats = 20, kTags = 3;

/* A model directory of its own with the large file "big" and 50 small
** files "s0" ... "s49" of one statistic each. */
struct Chooser_Env {
    std::string dir;
    bool ok = false;
    AnT_Model *model = nullptr;
    Chooser_Env() {
        char templ[] = "/tmp/nme_bench_chooser_XXXXXX";
        if (!mkdtemp(templ)) return;
        dir = templ;
        const char *d = dir.c_str();
        Kel_Tfile_Dirs_Set(1, &d);
        OvT_Writer *w = Ov_Writer_Create("Jan 01 2000", "00:00:00");
        VeT_Vector v;
        Ve_Init(&v);
        Ve_Alloc_Entries(&v, 3);
        for (int i = 0; i < 3; i++) v.ordinates[i] = i + 1;
        static const char *const tags[kTags] = {"none", "A", "B"};
        for (int o = 0; o < kObjects; o++) {
            char name[32];
            std::snprintf(name, sizeof name, "obj%05d", o);
            int obj = Ov_Writer_Element_Add(w, 0, OvC_Elem_Object, name, nullptr);
            for (int s = 0; s < kStats; s++) {
                std::snprintf(name, sizeof name, "stat%02d", s);
                int st = Ov_Writer_Element_Add(w, obj, OvC_Elem_Statistic, name, nullptr);
                for (const char *t : tags) Ov_Writer_Vector_Set(w, Ov_Writer_Element_Add(w, st, OvC_Elem_Report, t, nullptr), &v);
            }
        }
        bool written = Ov_Writer_Write(w, "big") == 1;
        Ov_Writer_Destroy(w);
        for (int f = 0; f < 50 && written; f++) {
            OvT_Writer *small = Ov_Writer_Create("Jan 01 2000", "00:00:00");
            Ov_Writer_Vector_Set(small, Ov_Writer_Element_Add(small, 0, OvC_Elem_Statistic, "g", nullptr), &v);
            written = Ov_Writer_Write(small, ("s" + std::to_string(f)).c_str()) == 1;
            Ov_Writer_Destroy(small);
        }
        Ve_Free(&v);
        model = an_model_create();
        ok = written && model;
    }
    ~Chooser_Env() {
        an_model_destroy(model);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    /* The model current with one registered set of those files. */
    void set_register(const std::vector<std::string> &files) {
        Amptr = model;
        KelT_Textlist *names = Kel_Textlist_Create();
        for (const std::string &f : files) Kel_Textlist_Append(names, f.c_str());
        an_model_file_sets_clear(model);
        an_model_file_set_register(model, "this", "These runs", names, nullptr, -1);
        Kel_Textlist_Destroy(names);
    }
};

Chooser_Env *env(benchmark::State &state) {
    static Chooser_Env e;
    if (!e.ok) {
        state.SkipWithError("the results files could not be written");
        return nullptr;
    }
    hux::driver::reset();
    AnI_Chooser_Preview_On = 0;
    return &e;
}

HuxT_Dbox *chooser_open(int options) {
    return an_chooser_dbox_open({0, 0}, 1, options, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

AnT_Chooser_Dbox_State *state_of(HuxT_Dbox *d) { return static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(d)); }

/* The file node of the big file, opened as the user opens it. */
HuxT_Tree_Node *big_node(HuxT_Dbox *d) { return Hux_Tree_Node_Child_Find(state_of(d)->file_parent_node, "big"); }

void Chooser_Open(benchmark::State &state) {
    Chooser_Env *e = env(state);
    if (!e) return;
    e->set_register({"big"});
    for (auto _ : state) {
        HuxT_Dbox *d = chooser_open(15);
        state.PauseTiming();
        const bool made = d && big_node(d);
        Hux_Dbox_Destroy(d);
        state.ResumeTiming();
        if (!made) {
            state.SkipWithError("no file node");
            break;
        }
    }
    Amptr = nullptr;
}
BENCHMARK(Chooser_Open)->Unit(benchmark::kMillisecond);

void Chooser_First_Expansion(benchmark::State &state) {
    Chooser_Env *e = env(state);
    if (!e) return;
    e->set_register({"big"});
    for (auto _ : state) {
        state.PauseTiming();
        HuxT_Dbox *d = chooser_open(15);
        HuxT_Tree_Node *n = big_node(d);
        state.ResumeTiming();
        Hux_Tree_Node_Expand(state_of(d)->tree_ctl, n);
        state.PauseTiming();
        const bool partitioned = std::string(Hux_Tree_Node_Text_Get(Hux_Tree_Node_Child_Get(n, 0))) == "A" &&
                                 Hux_Tree_Node_Child_Count(n) == kTags - 1 + 2; /* the tags, then the two groups */
        Hux_Dbox_Destroy(d);
        state.ResumeTiming();
        if (!partitioned) {
            state.SkipWithError("not partitioned");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kStats * kTags);
    Amptr = nullptr;
}
BENCHMARK(Chooser_First_Expansion)->Unit(benchmark::kMillisecond);

/* The limit: the file opened, its element tree walked depth first and the
** leaves collected with the test of their values the tree makes. */
void Chooser_Plain_Walk(benchmark::State &state) {
    Chooser_Env *e = env(state);
    if (!e) return;
    for (auto _ : state) {
        OvT_File *f = Ov_File_Open("big");
        std::vector<const OvT_Element *> leaves, stack{Ov_File_Root_Element_Get(f)};
        int valid = 0;
        while (!stack.empty()) {
            const OvT_Element *el = stack.back();
            stack.pop_back();
            const int n = Ov_File_Element_Child_Count_Get(el);
            if (n == 0) {
                leaves.push_back(el);
                valid += Ov_File_Element_Valid_Vector_Has(el, 2) == 2;
            }
            for (int i = n - 1; i >= 0; i--) stack.push_back(Ov_File_Element_Child_Get_At(el, i));
        }
        benchmark::DoNotOptimize(valid);
        Ov_File_Close(f);
        if (leaves.size() != size_t(kObjects) * kStats * kTags) state.SkipWithError("leaves lost");
    }
    state.SetItemsProcessed(state.iterations() * kObjects * kStats * kTags);
}
BENCHMARK(Chooser_Plain_Walk)->Unit(benchmark::kMillisecond);

/* The expanded tree with 1,000 statistics selected: one click's update
** (one more statistic ticked, then the same one unticked). */
struct Expanded {
    HuxT_Dbox *dialog = nullptr;
    std::vector<HuxT_Tree_Node *> leaves;
};

void leaves_collect(HuxT_Tree_Node *n, void *out) {
    AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(n);
    if (s && s->selectable) static_cast<std::vector<HuxT_Tree_Node *> *>(out)->push_back(n);
}

void Chooser_Update(benchmark::State &state) {
    Chooser_Env *e = env(state);
    if (!e) return;
    e->set_register({"big"});
    HuxT_Dbox *d = chooser_open(15);
    AnT_Chooser_Dbox_State *st = state_of(d);
    Hux_Tree_Node_Expand(st->tree_ctl, big_node(d));
    std::vector<HuxT_Tree_Node *> leaves;
    Hux_Tree_Node_Map(st->root_node, leaves_collect, &leaves);
    for (int i = 0; i < 1000 && i < int(leaves.size()); i++) Kel_Ll_Append_Tail(st->selection, leaves[size_t(i) * 97 % leaves.size()]);
    HuxT_Tree_Node *clicked = leaves.back();
    for (auto _ : state) an_chooser_dbox_update(st, clicked, nullptr);
    state.counters["nodes"] = double(leaves.size());
    Hux_Dbox_Destroy(d);
    Amptr = nullptr;
}
BENCHMARK(Chooser_Update)->Unit(benchmark::kMillisecond);

void count_node(HuxT_Tree_Node *n, void *count) {
    *static_cast<long *>(count) += Hux_Tree_Node_Open_Icon_Get(n) != nullptr;
}

/* The limit: a plain walk of the same expanded tree's nodes. */
void Chooser_Plain_Node_Walk(benchmark::State &state) {
    Chooser_Env *e = env(state);
    if (!e) return;
    e->set_register({"big"});
    HuxT_Dbox *d = chooser_open(15);
    AnT_Chooser_Dbox_State *st = state_of(d);
    Hux_Tree_Node_Expand(st->tree_ctl, big_node(d));
    for (auto _ : state) {
        long count = 0;
        Hux_Tree_Node_Map(st->root_node, count_node, &count);
        benchmark::DoNotOptimize(count);
    }
    Hux_Dbox_Destroy(d);
    Amptr = nullptr;
}
BENCHMARK(Chooser_Plain_Node_Walk)->Unit(benchmark::kMillisecond);

/* One statistic compared over a set of n small files. */
void Chooser_Compare(benchmark::State &state) {
    Chooser_Env *e = env(state);
    if (!e) return;
    const int n = static_cast<int>(state.range(0));
    std::vector<std::string> files;
    for (int f = 0; f < n; f++) files.push_back("s" + std::to_string(f));
    e->set_register(files);
    std::snprintf(e->model->ov_file_name, sizeof e->model->ov_file_name, "s0");
    HuxT_Dbox *d = chooser_open(0xC0);
    AnT_Chooser_Dbox_State *st = state_of(d);
    st->chooser_options |= AnC_Chooser_Compare;
    st->compared_set = static_cast<AnT_Model_File_Set *>(e->model->file_sets->items[0]);
    Kel_Ll_Append_Tail(st->selection, Hux_Tree_Node_Child_Find(st->file_parent_node, "g"));
    for (auto _ : state) {
        AnT_Panel *p = an_chooser_dbox_processed_panel_create(st, 0, nullptr);
        if (!p || an_list_count(an_panel_zone(p, 0)->vectors) != n) state.SkipWithError("statistics lost");
        an_panel_destroy(p);
    }
    state.SetItemsProcessed(state.iterations() * n);
    Hux_Dbox_Destroy(d);
    Amptr = nullptr;
}
BENCHMARK(Chooser_Compare)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
