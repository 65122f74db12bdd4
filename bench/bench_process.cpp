/*
** Benchmarks of the process editor at scale: opening a process model file
** into an editor window, drawing it, copying every state and transition,
** pasting them into an empty window, and placing states with default
** names into a large model, for models of n states and 2n transitions
** (from each state to the next two).  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Process
**
** The Complexity lines give the fitted growth.
*/
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "pr.h"
#include "yargfx.h"
#include "yarutl.h"

namespace {

namespace drv = hux::driver;

/* Two installed process editor windows, model files in a private folder. */
struct Process_Env {
    PrT_Env_State *env = nullptr, *target = nullptr;
    std::string dir;

    Process_Env() {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        drv::reset();
        KelX_Error_Echo_Set(0);
        dir = (std::filesystem::temp_directory_path() /
               ("nme_bench_process_" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        target = pr_alloc_env();
        pr_install_env(target);
        pr_init_env();
        env = pr_alloc_env();
        pr_install_env(env);
        pr_init_env();
    }
    ~Process_Env() {
        pr_close(target);
        pr_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
};

Process_Env &process_env() {
    static Process_Env e; /* made on first use, closed at exit */
    return e;
}

/* The attribute object of a state (is_state 1) or transition, named by
** the format and the owner's id. */
ObjT_Object *object_named(void *owner, int is_state, const char *format, int id) {
    AttrT_Def *defs = nullptr;
    int count = 0;
    ObjT_Object *obj = nullptr;
    pr_object_defs(is_state, &defs, &count);
    obj_object_create(owner, defs, count, &obj);
    char text[32];
    snprintf(text, sizeof text, format, id);
    obj_attr_set_str(obj, "name", 0, text);
    return obj;
}

/* Writes the file "process_<n>": states on a grid 60 apart, transitions
** from each state to the next and to the one after. */
std::string model_file_make(int n) {
    process_env();
    std::string name = "process_" + std::to_string(n);
    PrT_Model *m = pr_model_create();
    snprintf(m->name, sizeof m->name, "%s", name.c_str());
    for (int i = 0; i < n; i++) {
        PrT_State *s = pr_state_alloc(m);
        s->x = static_cast<short>(50 + (i % 100) * 60);
        s->y = static_cast<short>(50 + (i / 100) * 60);
        s->attr_obj = object_named(s, 1, "st_%d", s->id);
        Kel_Ll_Append_Tail(m->states, s);
    }
    m->init_state_id = 0;
    for (int i = 0; i < n; i++)
        for (int step : {1, 2}) {
            if (i + step >= n) continue;
            auto *a = static_cast<PrT_State *>(m->states->items[i]);
            auto *b = static_cast<PrT_State *>(m->states->items[i + step]);
            PrT_Transition *t = pr_transition_alloc(m);
            t->src_state_id = a->id;
            t->dest_state_id = b->id;
            Hux_Path_Point_Append(&t->path, a->x, a->y);
            Hux_Path_Point_Append(&t->path, (a->x + b->x) / 2, (a->y + b->y) / 2 - 10);
            Hux_Path_Point_Append(&t->path, b->x, b->y);
            t->attr_obj = object_named(t, 0, "tr_%d", t->id);
            Kel_Ll_Append_Tail(m->transitions, t);
        }
    pr_model_write_file(m);
    pr_model_destroy(m);
    return name;
}

void open_model(const std::string &name) {
    pr_install_env(process_env().env);
    pr_model_open(name.c_str());
    drv::settle();
}

void select_all(PrT_Model *m) {
    for (int i = 0; i < m->states->count; i++)
        static_cast<PrT_State *>(m->states->items[i])->select_info = -2;
    for (int i = 0; i < m->transitions->count; i++)
        static_cast<PrT_Transition *>(m->transitions->items[i])->select_info = -2;
}

void BM_ProcessOpen(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    std::string name = model_file_make(n);
    for (auto _ : state) open_model(name);
    state.SetComplexityN(n);
}

void BM_ProcessDraw(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    open_model(model_file_make(n));
    for (auto _ : state) {
        pr_redraw(); /* on */
        pr_redraw(); /* off again */
    }
    state.SetComplexityN(n);
}

void BM_ProcessCopy(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    open_model(model_file_make(n));
    PrT_Model *m = process_env().env->model;
    select_all(m);
    for (auto _ : state) pr_selected_copy();
    state.SetComplexityN(n);
}

/* Pastes the whole copied model into the emptied second window. */
void BM_ProcessPaste(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    open_model(model_file_make(n));
    select_all(process_env().env->model);
    pr_selected_copy();
    PrT_Env_State *target = process_env().target;
    for (auto _ : state) {
        state.PauseTiming();
        pr_install_env(target);
        pr_init_env();
        drv::reset();
        state.ResumeTiming();
        pr_selected_paste();
        drv::press(0, 0);
        drv::drag(0, 0);
        if (target->model->states->count != n) state.SkipWithError("the paste was refused");
    }
    state.SetComplexityN(n);
}

/* Places 100 states with default names into a model of n states: the
** names come from an index, not a scan of the model per state. */
void BM_ProcessPlaceNamed(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    std::string name = model_file_make(n);
    for (auto _ : state) {
        state.PauseTiming();
        open_model(name);
        state.ResumeTiming();
        for (int k = 0; k < 100; k++) {
            pr_state_create();
            drv::click(static_cast<short>(50 + k * 60), static_cast<short>(-2000));
        }
    }
    state.SetComplexityN(n);
}

#define PROCESS_SIZES ->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_ProcessOpen) PROCESS_SIZES;
BENCHMARK(BM_ProcessDraw) PROCESS_SIZES;
BENCHMARK(BM_ProcessCopy) PROCESS_SIZES;
BENCHMARK(BM_ProcessPaste) PROCESS_SIZES;
BENCHMARK(BM_ProcessPlaceNamed) PROCESS_SIZES;

} // namespace
