/*
** Benchmarks of hit testing and selection at scale: one subnet of 100,000
** fixed nodes, with a click that hits nothing (a full pass over the sites
** and links), an area selection of a quarter of them, and a batch that
** selects every site of the subnet and deselects them again.  Run in a
** Release build:
**
**   build/bin/nme_bench --benchmark_filter=Select
*/
#include <benchmark/benchmark.h>

#include <string>

#include "bench_env.h"

namespace {

constexpr int kSites = 100000;
constexpr int kColumns = 400; /* 250 rows */

/* An installed environment whose current subnet holds kSites nodes. */
struct Select_Env {
    bench::Env base{"select"}; /* the installed environment */
    NtT_Env_State *env = base.env;
    NtT_Site *big = nullptr;
    bool ok = false;

    Select_Env() {
        nt_subnet_install(0);
        if (nt_create_subnet_fix_non_interactive(0, 0, 340, 160, "big", &big) != 1) return;
        nt_subnet_install(big->id);
        ok = bench::nodes_place(kSites, kColumns, -169, -79, 0.8, 0.6);
    }
    NtT_Model *model() { return env->model; }
    /* Makes this environment the installed one (other benchmarks have
    ** their own). */
    void install() {
        nt_install_env(env);
        nt_subnet_install(big->id);
    }
};

Select_Env &select_env() {
    static Select_Env *e = new Select_Env; /* lives to the end of the process */
    return *e;
}

bool ready(benchmark::State &state) {
    Select_Env &e = select_env();
    if (!e.ok) {
        state.SkipWithError("the subnet could not be filled");
        return false;
    }
    e.install();
    return true;
}

/* A click on empty canvas: every site and link of the model is examined. */
void BM_Select_Hit_Miss(benchmark::State &state) {
    if (!ready(state)) return;
    NtT_Model *m = select_env().model();
    HuxT_Point far = {30000, 30000};
    int seg = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nt_site_find(m, &far));
        benchmark::DoNotOptimize(nt_link_find(m, &far, &seg));
    }
    state.counters["sites/s"] = benchmark::Counter(static_cast<double>(kSites),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

/* A click on the last site of the list (the longest hit). */
void BM_Select_Hit_Last(benchmark::State &state) {
    if (!ready(state)) return;
    NtT_Model *m = select_env().model();
    auto *last = static_cast<NtT_Site *>(m->site_list->items[m->site_list->count - 1]);
    HuxT_Point p;
    nt_site_pos_get(select_env().big->subnet_data, last, &p);
    for (auto _ : state) benchmark::DoNotOptimize(nt_site_find(m, &p));
}

/* Hit tests through the hit index over n sites of one subnet (0.01 degree
** apart, shown at 900 pixels a degree) and the links between neighbours:
** a click on a site, on a link, on empty canvas, the sites that may meet a
** 40 x 40 pixel area and a drawn area selection. */
struct Grid_Env {
    bench::Env base{"grid"};
    NtT_Site *sub = nullptr;
    int n = 0;
    bool fill(int count) {
        nt_install_env(base.env);
        if (n == count) return true;
        base.clear();
        n = 0;
        nt_subnet_install(0);
        if (nt_create_subnet_fix_non_interactive(0, 0, 20, 20, "grid", &sub) != 1) return false;
        nt_subnet_install(sub->id);
        NtT_Map_View *v = nt_subnet_map_view(sub->subnet_data);
        /* The corner (-5.5, 5.5) at pixel (0, 0): every site and link lies
        ** within the canvas's first 10,000 pixels, where paths are drawn
        ** unclipped. */
        v->resolution = 900;
        v->minx_x = -5.5 * sub->subnet_data->x_dir;
        v->minx_y = 5.5 * -sub->subnet_data->y_dir;
        if (!bench::nodes_place(count, 1000, -5, -5, 0.01, 0.01)) return false;
        if (!links_place()) return false;
        n = count;
        HuxT_Point p = {0, 0}; /* the grid is built on the first question */
        nt_site_find(base.model(), &p);
        return true;
    }
    /* A duplex link from every site to the next one of its row: as many
    ** links as sites, less a row's end. */
    bool links_place() {
        NtT_Model *m = base.model();
        int row = nt_link_type_id(NtC_Link_Duplex);
        int sites = m->site_list->count;
        for (int i = 2; i < sites; i++) {
            auto *a = static_cast<NtT_Site *>(m->site_list->items[i - 1]);
            auto *b = static_cast<NtT_Site *>(m->site_list->items[i]);
            if (a->parent_id != sub->id || b->parent_id != sub->id) continue;
            double ax = 0, bx = 0;
            obj_attr_get(nullptr, a->attr_obj, "x position", &ax);
            obj_attr_get(nullptr, b->attr_obj, "x position", &bx);
            if (bx < ax) continue; /* b begins the next row */
            NtT_Link *l = nt_link_alloc();
            l->type = NtC_Link_Duplex;
            l->parent_id = sub->id;
            l->parent = sub;
            obj_object_create(l, obj_attr_def_array_get(row), obj_attr_def_count_get(row),
                              &l->attr_obj);
            obj_attr_set_str(l->attr_obj, "name", 0, ("l" + std::to_string(i)).c_str());
            auto *e =
                static_cast<NtT_Link_Duplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Duplex_End)));
            *e = NtT_Link_Duplex_End{a->id, a, b->id, b};
            l->end_data = e;
            for (NtT_Site *s : {a, b}) {
                auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
                *c = NtT_Coord{0, 0, 0};
                obj_attr_get(nullptr, s->attr_obj, "x position", &c->x);
                obj_attr_get(nullptr, s->attr_obj, "y position", &c->y);
                Kel_Ll_Append_Tail(l->path, c);
            }
            if (nt_objbase_link_add(m, l) != 1) return false;
        }
        return true;
    }
    /* The canvas point of the middle site of the list. */
    HuxT_Point middle() {
        NtT_Model *m = base.model();
        auto *mid = static_cast<NtT_Site *>(m->site_list->items[m->site_list->count / 2]);
        HuxT_Point p;
        nt_site_pos_get(sub->subnet_data, mid, &p);
        return p;
    }
};

Grid_Env &grid_env() {
    static Grid_Env *e = new Grid_Env;
    return *e;
}

void BM_Select_Grid_Hit(benchmark::State &state) {
    Grid_Env &e = grid_env();
    if (!e.fill(static_cast<int>(state.range(0)))) return state.SkipWithError("placement refused");
    NtT_Model *m = e.base.model();
    HuxT_Point p = e.middle();
    for (auto _ : state)
        if (!nt_site_find(m, &p)) state.SkipWithError("no site was hit");
}

void BM_Select_Grid_Miss(benchmark::State &state) {
    Grid_Env &e = grid_env();
    if (!e.fill(static_cast<int>(state.range(0)))) return state.SkipWithError("placement refused");
    NtT_Model *m = e.base.model();
    HuxT_Point p;
    nt_unit_to_virtual(e.sub->subnet_data, 5.3, 5.3, &p); /* beyond the last row */
    for (auto _ : state)
        if (nt_site_find(m, &p) != nullptr) state.SkipWithError("a site was hit");
}

void BM_Select_Grid_Small_Area(benchmark::State &state) {
    Grid_Env &e = grid_env();
    if (!e.fill(static_cast<int>(state.range(0)))) return state.SkipWithError("placement refused");
    NtT_Model *m = e.base.model();
    HuxT_Point p = e.middle();
    HuxT_Bbox area = {static_cast<short>(p.x - 20), static_cast<short>(p.y - 20),
                      static_cast<short>(p.x + 20), static_cast<short>(p.y + 20)};
    int near = 0;
    for (auto _ : state) {
        near = 0;
        nt_site_grid_visit(
            m, e.sub, &area,
            [](NtT_Site *, void *d) {
                ++*static_cast<int *>(d);
                return 0;
            },
            &near);
    }
    state.counters["candidates"] = near;
}

/* The link look-up of a click on the middle of a link (between two sites
** 10 pixels apart). */
void BM_Select_Grid_Link_Hit(benchmark::State &state) {
    Grid_Env &e = grid_env();
    if (!e.fill(static_cast<int>(state.range(0)))) return state.SkipWithError("placement refused");
    NtT_Model *m = e.base.model();
    HuxT_Point p = e.middle();
    p.x = static_cast<short>(p.x - 4); /* half way to the site before it in its row */
    int seg = -1;
    for (auto _ : state)
        if (!nt_link_find(m, &p, &seg)) state.SkipWithError("no link was hit");
    state.counters["links"] = static_cast<double>(m->link_list->count);
}

/* The look-ups of a click or a tooltip on empty canvas: site, link and
** annotation, none hit. */
void BM_Select_Grid_Click_Miss(benchmark::State &state) {
    Grid_Env &e = grid_env();
    if (!e.fill(static_cast<int>(state.range(0)))) return state.SkipWithError("placement refused");
    NtT_Model *m = e.base.model();
    HuxT_Point p;
    nt_unit_to_virtual(e.sub->subnet_data, 5.3, 5.3, &p); /* beyond the last row */
    int seg = -1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nt_site_find(m, &p));
        benchmark::DoNotOptimize(nt_link_find(m, &p, &seg));
        benchmark::DoNotOptimize(nt_annot_obj_find(m, &p));
    }
}

/* A rubber-band area of 40 x 40 pixels, drawn, alternately over two
** neighbouring places: each selection replaces the last one (its sites and
** links deselected, the new ones selected). */
void BM_Select_Grid_Area_Select(benchmark::State &state) {
    Grid_Env &e = grid_env();
    if (!e.fill(static_cast<int>(state.range(0)))) return state.SkipWithError("placement refused");
    NtT_Model *m = e.base.model();
    HuxT_Point p = e.middle();
    QelS_Event.state = 0;
    nt_obj_deselect_all(m);
    int flip = 0;
    for (auto _ : state) {
        Hux_Rect = {static_cast<short>(p.x - 400 + (flip ? 60 : 0)), static_cast<short>(p.y - 20),
                    40, 40};
        flip = !flip;
        nt_obj_select_area();
    }
    int sites = 0, links = 0;
    nt_selection_visit(
        m, 0, [](void *, void *d) { return ++*static_cast<int *>(d), 0; }, &sites);
    nt_selection_visit(
        m, 1, [](void *, void *d) { return ++*static_cast<int *>(d), 0; }, &links);
    state.counters["sites"] = sites;
    state.counters["links"] = links;
    nt_obj_deselect_all(m);
}

/* An area over a quarter of the sites: the sites whose box lies within it
** are gathered and selected in one batch; the deselection is not timed. */
void BM_Select_Area(benchmark::State &state) {
    if (!ready(state)) return;
    Select_Env &e = select_env();
    NtT_Model *m = e.model();
    NtT_Subnet_Data *snd = e.big->subnet_data;
    HuxT_Point a, b;
    nt_unit_to_virtual(snd, -170, 80, &a);
    nt_unit_to_virtual(snd, 0, 0, &b);
    HuxT_Bbox area = {a.x, a.y, b.x, b.y};
    KelT_Ll_Desc *on = Kel_Ll_Create();
    int selected = 0;
    for (auto _ : state) {
        Kel_Ll_Clear(on);
        for (int i = 1; i < m->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
            HuxT_Icon *icon = nt_site_icon_find(snd, s);
            if (s->parent_id != e.big->id || !icon) continue;
            HuxT_Point p;
            nt_site_pos_get(snd, s, &p);
            HuxT_Bbox box = {p.x - icon->width / 2, p.y - icon->height / 2, p.x + icon->width / 2,
                             p.y + icon->height / 2};
            if (Hux_Box_Included(&box, &area)) Kel_Ll_Append_Tail(on, s);
        }
        nt_select_change_opt(m, nullptr, nullptr, nullptr, on, nullptr, nullptr);
        selected = on->count;
        state.PauseTiming();
        nt_obj_deselect_all(m);
        state.ResumeTiming();
    }
    Kel_Ll_Destroy(on);
    state.counters["selected"] = selected;
}

/* Every site of the subnet selected in one batch, then all deselected,
** while another subnet is shown: the flags change and nothing is drawn,
** which is the selection's own cost. */
void BM_Select_Batch_All(benchmark::State &state) {
    if (!ready(state)) return;
    NtT_Model *m = select_env().model();
    nt_subnet_install(0);
    KelT_Ll_Desc *all = Kel_Ll_Clone_Addresses(m->site_list);
    Kel_Ll_Delete_Position(all, 0); /* not the top subnet */
    for (auto _ : state) {
        nt_select_change_opt(m, nullptr, nullptr, nullptr, all, nullptr, nullptr);
        nt_obj_deselect_all(m);
    }
    Kel_Ll_Destroy(all);
    state.counters["objects/s"] =
        benchmark::Counter(2.0 * kSites, benchmark::Counter::kIsIterationInvariantRate);
}

/* The same batch on the shown subnet for the first n sites: every change
** is drawn twice into the toolkit's display list. */
void BM_Select_Batch_Drawn(benchmark::State &state) {
    if (!ready(state)) return;
    NtT_Model *m = select_env().model();
    int n = static_cast<int>(state.range(0));
    KelT_Ll_Desc *some = Kel_Ll_Create();
    for (int i = 1; i <= n; i++) Kel_Ll_Append_Tail(some, m->site_list->items[i]);
    for (auto _ : state) {
        nt_select_change_opt(m, nullptr, nullptr, nullptr, some, nullptr, nullptr);
        nt_select_change_opt(m, some, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    Kel_Ll_Destroy(some);
    state.SetComplexityN(n);
}

BENCHMARK(BM_Select_Grid_Hit)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Select_Grid_Miss)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Select_Grid_Small_Area)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Select_Grid_Link_Hit)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Select_Grid_Click_Miss)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Select_Grid_Area_Select)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Select_Hit_Miss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select_Hit_Last)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select_Area)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select_Batch_All)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Select_Batch_Drawn)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Complexity();

} // namespace
