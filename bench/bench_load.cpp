/*
** Benchmarks of editing at scale, one object per step as a user edits:
** placing objects one by one with their default names in the node,
** process, filter and packet format editors, and selecting all of a
** filter model by an area, copying it and pasting it back beside itself
** under a naming suffix.  Each should grow linearly in the model's size;
** the Complexity lines give the fitted growth.  Run in a Release build:
**
**   build-rel/bin/nme_bench --benchmark_filter=Load
**
** On a machine shared with other work the instructions executed say more
** than the time: under callgrind started with collection off, only the
** timed part of each iteration is counted,
**
**   valgrind --tool=callgrind --collect-atstart=no build-rel/bin/nme_bench \
**       --benchmark_filter='Load_Node_Place/16000'
*/
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "attr_objtab.h"
#include "fi.h"
#include "fi_int.h"
#include "hux_driver.h"
#include "nd.h"
#include "pk.h"
#include "pr.h"
#include "yarutl.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LOAD_COUNTED() CALLGRIND_TOGGLE_COLLECT /* nothing outside valgrind */
#else
#define LOAD_COUNTED()
#endif

namespace {

namespace drv = hux::driver;

/* The editors' windows, model files in a private folder (set again at the
** start of each benchmark: the other benchmark files set theirs). */
struct Load_Env {
    std::string dir;
    NdT_Env_State *node = nullptr;
    PrT_Env_State *process = nullptr;
    FiT_Env *filter = nullptr;
    PkT_Env_State *packet = nullptr;

    Load_Env() {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        drv::reset();
        KelX_Error_Echo_Set(0);
        dir = (std::filesystem::temp_directory_path() /
               ("nme_bench_load_" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        folder();
        node = nd_alloc_env();
        process = pr_alloc_env();
        filter = fi_env_alloc();
        packet = pk_alloc_env();
    }
    ~Load_Env() {
        nd_close(node);
        pr_close(process);
        fi_env_close(filter);
        pk_close(packet);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
    void folder() const {
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
    }
};

Load_Env &load_env() {
    static Load_Env e; /* made on first use, closed at exit */
    e.folder();
    return e;
}

/* The n-th position of a grid of the columns, step apart from (x0, y0). */
short grid_x(int n, int columns, int x0, int step) { return static_cast<short>(x0 + (n % columns) * step); }
short grid_y(int n, int columns, int y0, int step) { return static_cast<short>(y0 + (n / columns) * step); }

/* Times placing n objects one by one into an emptied window: prep (not
** timed) empties it, place(i) places the i-th; count() must be n after. */
template <class Prep, class Place, class Count>
void places(benchmark::State &state, Prep prep, Place place, Count count) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        prep();
        drv::reset();
        state.ResumeTiming();
        LOAD_COUNTED();
        for (int i = 0; i < n; i++) place(i);
        LOAD_COUNTED();
        if (count() != n) state.SkipWithError("a placement was refused");
    }
    state.SetComplexityN(n);
}

void BM_Load_Node_Place(benchmark::State &state) {
    Load_Env &e = load_env();
    places(
        state,
        [&e] {
            nd_install_env(e.node);
            if (e.node->model) e.node->model->saved = 1;
            nd_init_env();
        },
        [](int i) {
            nd_create_queue();
            drv::click(grid_x(i, 160, 40, 50), grid_y(i, 160, 40, 50));
        },
        [&e] { return e.node->model->modules->count; });
}

void BM_Load_Process_Place(benchmark::State &state) {
    Load_Env &e = load_env();
    places(
        state,
        [&e] {
            pr_install_env(e.process);
            if (e.process->model) e.process->model->saved = 1;
            pr_init_env();
        },
        [](int i) {
            pr_state_create();
            drv::click(grid_x(i, 160, 50, 80), grid_y(i, 160, 50, 80));
        },
        [&e] { return e.process->model->states->count; });
}

void BM_Load_Filter_Place(benchmark::State &state) {
    Load_Env &e = load_env();
    places(
        state,
        [&e] {
            fi_env_install(e.filter);
            if (e.filter->model) e.filter->model->saved = 1;
            fi_env_init();
        },
        [](int i) {
            fi_env_elem_create();
            drv::click(grid_x(i, 160, 50, 100), grid_y(i, 160, 50, 100));
        },
        [&e] { return e.filter->model->elem_ll->count; });
}

/* Fields 160 by 30, their centres on a grid of 190 columns. */
void BM_Load_Packet_Place(benchmark::State &state) {
    Load_Env &e = load_env();
    places(
        state,
        [&e] {
            pk_install_env(e.packet);
            if (e.packet->model) e.packet->model->saved = 1;
            pk_init_env();
        },
        [](int i) {
            pk_field_create_button();
            drv::click(grid_x(i, 190, 90, 170), grid_y(i, 190, 45, 60));
        },
        [&e] { return e.packet->model->fields->count; });
}

/* ------------------------------------------------------------------------
** The filter editor's clipboard over a model of n elements on a grid 100
** apart, each a gain fed by the one before it (n - 1 connections).
*/
void filter_model_fill(FiT_Model *m, int n) {
    for (int i = 0; i < n; i++) {
        FiT_Elem *el = fi_elem_create(m);
        el->x = grid_x(i, 150, 50, 100);
        el->y = grid_y(i, 150, 50, 100);
        char name[32];
        snprintf(name, sizeof name, "f_%d", el->id);
        obj_attr_set(nullptr, el->attr_obj, "name", 0, name);
        Kel_Ll_Append_Tail(m->elem_ll, el);
    }
    for (int i = 0; i + 1 < n; i++) {
        auto *a = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        auto *b = static_cast<FiT_Elem *>(m->elem_ll->items[i + 1]);
        FiT_Conn *c = fi_conn_create(m);
        c->src_elem_id = a->id;
        c->dest_elem_id = b->id;
        c->dest_elem = b;
        c->dest_index = 0;
        static_cast<FiT_Input_Desc *>(b->input_ll->items[0])->conn_id = c->id;
        obj_attr_set(nullptr, c->attr_obj, "dest input", 0, "input0");
        Hux_Path_Point_Append(&c->path, a->x, a->y);
        Hux_Path_Point_Append(&c->path, b->x, b->y);
        Kel_Ll_Append_Tail(m->conn_ll, c);
    }
}

/* The window emptied and filled with the model of n elements, drawn. */
void filter_window(int n) {
    Load_Env &e = load_env();
    fi_env_install(e.filter);
    if (e.filter->model) e.filter->model->saved = 1;
    fi_env_init();
    filter_model_fill(e.filter->model, n);
    drv::reset();
    Hux_Window_Proc_Set(0, HUXC_WIN_LEFT_PRESS, fi_env_obj_select);
    fi_env_redraw();
}

/* An area from the top left corner over every element. */
void filter_select_all(int n) {
    drv::drag_area(0, 0, 150 * 100 + 50, (n / 150 + 1) * 100 + 50);
}

int filter_selected(const FiT_Model *m) {
    int k = 0;
    for (int i = 0; i < m->elem_ll->count; i++) k += static_cast<FiT_Elem *>(m->elem_ll->items[i])->selected;
    for (int i = 0; i < m->conn_ll->count; i++) k += static_cast<FiT_Conn *>(m->conn_ll->items[i])->selected;
    return k;
}

void BM_Load_Filter_Select_All(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        filter_window(n);
        state.ResumeTiming();
        LOAD_COUNTED();
        filter_select_all(n);
        LOAD_COUNTED();
        if (filter_selected(FiI_Model_Ptr) != 2 * n - 1) state.SkipWithError("not all selected");
    }
    state.SetComplexityN(n);
}

void BM_Load_Filter_Copy(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    filter_window(n);
    filter_select_all(n);
    for (auto _ : state) {
        LOAD_COUNTED();
        fi_cb_selected_copy();
        LOAD_COUNTED();
        if (FiI_Clipboard->elem_ll->count != n) state.SkipWithError("not all copied");
    }
    state.SetComplexityN(n);
}

/* The copy pasted 50 right and 50 down of the model, its names clashing:
** the suffix is asked and each name takes "_c". */
void BM_Load_Filter_Paste(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        filter_window(n);
        filter_select_all(n);
        fi_cb_selected_copy();
        state.ResumeTiming();
        LOAD_COUNTED();
        fi_cb_paste();
        drv::answer_prompt("_c");
        drv::drag(50, 50);
        drv::settle();
        LOAD_COUNTED();
        if (FiI_Model_Ptr->elem_ll->count != 2 * n) state.SkipWithError("the paste was refused");
    }
    state.SetComplexityN(n);
}

} // namespace

#define LOAD_PLACE_SIZES ->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_Load_Node_Place) LOAD_PLACE_SIZES;
BENCHMARK(BM_Load_Process_Place) LOAD_PLACE_SIZES;
BENCHMARK(BM_Load_Filter_Place) LOAD_PLACE_SIZES;
BENCHMARK(BM_Load_Packet_Place)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();
#define LOAD_FILTER_SIZES                                                                          \
    ->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_Load_Filter_Select_All) LOAD_FILTER_SIZES;
BENCHMARK(BM_Load_Filter_Copy) LOAD_FILTER_SIZES;
BENCHMARK(BM_Load_Filter_Paste) LOAD_FILTER_SIZES;
