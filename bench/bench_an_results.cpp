/*
** Benchmarks of results put into panels: grouping the points of one
** statistic, merging many statistics into one panel, and the scalar panel
** over many blocks, each at two sizes ten times apart (the growth must
** stay linear: ten times the size within twelve times the time).  Run in a
** Release build:
**
**   build/bin/nme_bench --benchmark_filter='AnGroup|AnMerge|AnScalar'
*/
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "an_int.h"
#include "hux_driver.h"

namespace {

/* A graph of one statistic of n entries at abscissae 0, 1, ..., laid out
** by hand so that every point lies inside the area. */
void AnGroup_Points(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    AnT_Panel *panel = an_panel_create();
    AnT_Zone *z = an_panel_zone(panel, 0);
    z->left = 0;
    z->top = 0;
    z->width = 30000;
    z->height = 30000;
    z->visible_box = {0, 0, static_cast<double>(n), 100};
    z->x_scale = n / 20000.0;
    z->y_scale = 100 / 20000.0;
    AnT_Vector *v = an_vector_create();
    Kel_Ll_Append_Tail(z->vectors, v);
    const HuxT_Rect area{0, 0, 30000, 30000};
    for (auto _ : state) {
        state.PauseTiming();
        Ve_Free(&v->data);
        Ve_Alloc_Entries(&v->data, n);
        for (int i = 0; i < n; i++) v->data.ordinates[i] = 50 + 40 * std::sin(i * 0.001);
        v->first_index = 0;
        v->last_index = n - 1;
        state.ResumeTiming();
        an_vector_group_points(z, v, &area, 2, 2);
    }
    state.SetItemsProcessed(state.iterations() * n);
    an_panel_destroy(panel);
}
BENCHMARK(AnGroup_Points)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

/* n statistics of 100 entries, each in a graph of its own panel, poured
** into the one graph of a target panel. */
void AnMerge_Statistics(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    AnT_Model *model = an_model_create();
    Amptr = model;
    for (auto _ : state) {
        state.PauseTiming();
        AnT_Panel *target = an_panel_create();
        AnT_Panel *source = an_panel_create();
        for (int s = 0; s < n; s++) {
            AnT_Vector *v = an_vector_create();
            Ve_Alloc_Entries(&v->data, 100);
            for (int i = 0; i < 100; i++) v->data.ordinates[i] = s + i;
            Ve_Set_Extrema(&v->data);
            Kel_Ll_Append_Tail(an_panel_zone(source, 0)->vectors, v);
        }
        state.ResumeTiming();
        an_panel_merge(source, target, an_panel_zone(target, 0), 0);
        state.PauseTiming();
        if (an_list_count(an_panel_zone(target, 0)->vectors) != n) state.SkipWithError("statistics lost");
        an_panel_destroy(target);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    an_model_destroy(model);
    Amptr = nullptr;
}
BENCHMARK(AnMerge_Statistics)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

/* A scalar data set of n blocks, each of a load, two delays and a few
** other scalars; the panel of delay against load built through its
** dialog's OK (the window it opens included). */
void AnScalar_Panel(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    hux::driver::reset();
    AnT_Model *model = an_model_create();
    Amptr = model;
    OsT_Dataset &ds = model->scalar_data_set;
    ds.blocks = Kel_Ll_Create();
    ds.scalar_names = Kel_Textlist_Create();
    for (const char *name : {"load", "delay", "drops", "jitter"}) Kel_Textlist_Append(ds.scalar_names, name);
    for (int b = 0; b < n; b++) {
        KelT_Ll_Desc *block = Kel_Ll_Create();
        Kel_Ll_Append_Tail(ds.blocks, block);
        Os_Block_Record_Append(block, "drops", b % 7);
        Os_Block_Record_Append(block, "load", (b * 7919) % n);
        Os_Block_Record_Append(block, "delay", std::sin(b));
        Os_Block_Record_Append(block, "jitter", b);
        Os_Block_Record_Append(block, "delay", std::cos(b));
    }
    for (auto _ : state) {
        an_scalar_panel_open();
        HuxT_Dbox *d = hux::driver::dialog("Select Scalar Panel Data");
        hux::driver::choose_popup(d, "p_ps_abscissa", "load");
        hux::driver::choose_popup(d, "p_ps_ordinate", "delay");
        hux::driver::press_button(d, "b_ps_ok");
        state.PauseTiming();
        auto *p = static_cast<AnT_Panel *>(model->panels->items[model->panels->count - 1]);
        if (an_zone_vector(an_panel_zone(p, 0), 0)->data.length != 2 * n) state.SkipWithError("pairs lost");
        Hux_Dbox_Destroy(p->window);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    an_model_destroy(model);
    Amptr = nullptr;
    hux::driver::reset();
}
BENCHMARK(AnScalar_Panel)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
