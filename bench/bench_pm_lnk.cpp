/*
** Benchmarks of the link model editor on a link model of 2,000 model
** attributes and 2,000 interface descriptions (each renaming one of them)
** with an assignment of each shown attribute: the edit dialog built and
** the save's move of the dialog's copies into the link model, each beside
** the same definitions copied and sorted once; one cell's display and
** convert for 250 to 2,000 rows (constant); and the file written and read
** beside the JSON write and parse of the same document.  Part of nme_bench_pm:
**
**   build/bin/nme_bench_pm --benchmark_filter=Lnk_
*/
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_pm_env.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "pm_int.h"

extern "C" const char *pm_lnk_pr_attr_edit_attr_display(HuxT_Control *ctl, int row, int column);
extern "C" int pm_lnk_pr_attr_edit_attr_convert(HuxT_Control *ctl, int row, int col,
                                                const char *text, HuxT_Value *value);

namespace {

constexpr int kAttrs = 2000;

std::string attr_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "attr %05d", i);
    return name;
}

std::string shown_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "shown %05d", i);
    return name;
}

/* A link model editor whose link model holds n model attributes (numbers
** with units, bounds and a default), n interface descriptions each showing
** one of them under another name, and an assignment of each shown name;
** its edit dialog closed.  The typed files go to a folder of its own. */
struct Link_Editor : bench::Pm_Editor {
    explicit Link_Editor(int n) : Pm_Editor("pmlnkbench", pm_lnk_init_env) {
        Hux_Dbox_Destroy(env->link_dbox);
        PmT_Link_Model *lm = env->model->link_model;
        /* Made in reverse order, so that the sorts have work to do. */
        for (int i = n - 1; i >= 0; i--) {
            AttrT_Def *d = obj_attr_def_named_create(attr_name(i).c_str(), AttrC_Double);
            d->props->value.type = AttrC_Double;
            d->props->value.dval = i;
            d->props->high_limit = 1e9;
            d->props->high_limit_kind = AttrC_Limit_Inclusive;
            Kel_Str_Dyn_Replace(&d->props->own_units, "bits/sec");
            d->props->units = d->props->own_units;
            Kel_Ll_Append_Tail(lm->model_attrs, d);
            ObjT_Attr_Intf_Desc *desc =
                obj_attr_intf_desc_create(shown_name(i).c_str(), ObjC_Intf_Set, nullptr);
            desc->names = Kel_Textlist_Create();
            Kel_Textlist_Append(desc->names, attr_name(i).c_str());
            Kel_Ll_Append_Tail(lm->intf_descs, desc);
            ObjT_Attr_Value v;
            obj_attr_value_init(&v);
            v.type = AttrC_Double;
            v.dval = 2.0 * i;
            Kel_Ll_Append_Tail(lm->assignments,
                               obj_attr_assign_create(shown_name(i).c_str(), ObjC_Assign_Set, &v));
        }
        std::snprintf(env->model->name, sizeof env->model->name, "bench_link");
    }
    PmT_Link_Model *lm() { return m()->link_model; }
    void open() { pm_lnk_dbox_attrib_hints(); }
    void close() {
        if (env->link_dbox) Hux_Dbox_Destroy(env->link_dbox);
    }
};

/* The limit of the dialog and of the save: the same definitions copied
** (their properties too) and sorted by name once. */
void copy_and_sort_once(const KelT_Ll_Desc *defs) {
    KelT_Ll_Desc *copies = Kel_Ll_Create();
    obj_attrdlist_idlist_apply(defs, nullptr, copies);
    obj_attr_def_order(copies);
    benchmark::DoNotOptimize(copies->items);
    obj_attrdlist_destroy(copies);
}

void Lnk_Dialog_Open(benchmark::State &state) {
    Link_Editor e(kAttrs);
    for (auto _ : state) {
        e.open();
        benchmark::DoNotOptimize(e.env->link_dbox);
        state.PauseTiming();
        e.close();
        state.ResumeTiming();
    }
}
BENCHMARK(Lnk_Dialog_Open)->Unit(benchmark::kMillisecond);

/* The save's own step: the dialog's copies checked and moved into the
** link model (the file's write is Lnk_File_Write). */
void Lnk_Save(benchmark::State &state) {
    Link_Editor e(kAttrs);
    e.open();
    for (auto _ : state)
        if (pm_lnk_pr_attr_edit_save(e.env->link_dbox) != 1) state.SkipWithError("not saved");
}
BENCHMARK(Lnk_Save)->Unit(benchmark::kMillisecond);

void Lnk_Plain_Copy_And_Sort(benchmark::State &state) {
    Link_Editor e(kAttrs);
    for (auto _ : state) copy_and_sort_once(e.lm()->model_attrs);
}
BENCHMARK(Lnk_Plain_Copy_And_Sort)->Unit(benchmark::kMillisecond);

/* The first row's three cells shown and its value converted: its
** assignment is the last of the list (made in reverse order). */
void Lnk_Cell_Display_And_Convert(benchmark::State &state) {
    Link_Editor e(static_cast<int>(state.range(0)));
    e.open();
    HuxT_Control *attrs = Hux_Dbox_Ctl_Get(e.env->link_dbox, "attrs");
    const int last = 0;
    HuxT_Value value{};
    for (auto _ : state) {
        for (int col = 0; col < 3; col++)
            benchmark::DoNotOptimize(pm_lnk_pr_attr_edit_attr_display(attrs, last, col));
        benchmark::DoNotOptimize(pm_lnk_pr_attr_edit_attr_convert(attrs, last, 2, "17", &value));
    }
    Hux_Value_Clear(&value); /* the text the last convert stored */
    state.SetComplexityN(state.range(0));
}
BENCHMARK(Lnk_Cell_Display_And_Convert)
    ->RangeMultiplier(2)
    ->Range(250, kAttrs)
    ->Complexity(benchmark::o1)
    ->Unit(benchmark::kMicrosecond);

void Lnk_File_Write(benchmark::State &state) {
    Link_Editor e(kAttrs);
    int lock = 0;
    for (auto _ : state)
        if (pm_lnk_model_write(e.lm(), "bench_link", &lock) != 1) state.SkipWithError("not written");
}
BENCHMARK(Lnk_File_Write)->Unit(benchmark::kMillisecond);

void Lnk_File_Read(benchmark::State &state) {
    Link_Editor e(kAttrs);
    pm_lnk_model_write(e.lm(), "bench_link", nullptr);
    PmT_Link_Model *back = nullptr;
    pm_lnk_model_alloc(&back);
    for (auto _ : state)
        if (pm_lnk_model_read(back, "bench_link", nullptr) != 1) state.SkipWithError("not read");
    pm_lnk_model_free(&back);
}
BENCHMARK(Lnk_File_Read)->Unit(benchmark::kMillisecond);

/* The limits of the file: the same document's text parsed, and the parsed
** document written back as text (nlohmann's, the library the reader and
** writer use). */
void Lnk_Plain_Json_Parse(benchmark::State &state) {
    Link_Editor e(kAttrs);
    size_t size = 0;
    char *text = pm_lnk_model_text_write(e.lm(), &size);
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(text, text + size);
        benchmark::DoNotOptimize(doc.size());
    }
    Kel_Free_Memory(text);
}
BENCHMARK(Lnk_Plain_Json_Parse)->Unit(benchmark::kMillisecond);

void Lnk_Plain_Json_Write(benchmark::State &state) {
    Link_Editor e(kAttrs);
    size_t size = 0;
    char *text = pm_lnk_model_text_write(e.lm(), &size);
    const nlohmann::json doc = nlohmann::json::parse(text, text + size);
    Kel_Free_Memory(text);
    for (auto _ : state) {
        std::string out = doc.dump(1);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Lnk_Plain_Json_Write)->Unit(benchmark::kMillisecond);

} // namespace
