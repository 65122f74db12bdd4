/*
** Benchmarks of the node editor at scale: opening a node model file into
** an editor window, drawing the model, and saving it, for models of n
** modules and 2n connections (a packet stream and a statistic wire from
** each module to the next); copying and pasting the whole model, moving
** the whole selection, and selecting by area.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Node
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
#include "nd.h"
#include "qel.h"
#include "yarutl.h"

namespace {

/* An installed node editor window with model files in a private folder. */
struct Node_Env {
    NdT_Env_State *env = nullptr;
    std::string dir;

    Node_Env() {
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        KelX_Error_Echo_Set(0);
        dir = (std::filesystem::temp_directory_path() /
               ("nme_bench_node_" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir);
        const char *dirs[] = {dir.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        env = nd_alloc_env();
        nd_install_env(env);
        nd_init_env();
    }
    ~Node_Env() {
        nd_close(env);
        Kel_Tfile_Dirs_Set(0, nullptr);
        std::filesystem::remove_all(dir);
    }
};

Node_Env &node_env() {
    static Node_Env e; /* made on first use, closed at exit */
    return e;
}

void text_set(ObjT_Object *obj, const char *attr, const char *format, int n) {
    char text[64];
    snprintf(text, sizeof text, format, n);
    obj_attr_set_str(obj, attr, 0, text);
}

/* Writes the file "node_<n>": processors and queues in turn on a grid,
** with a stream and a statistic wire from each to the next. */
std::string model_file_make(int n) {
    node_env();
    std::string name = "node_" + std::to_string(n);
    NdT_Model *m = nd_model_create();
    snprintf(m->name, sizeof m->name, "%s", name.c_str());
    for (int i = 0; i < n; i++) {
        int kind = i % 2 ? NdC_Module_Queue : NdC_Module_Processor;
        char mname[32];
        snprintf(mname, sizeof mname, kind ? "q_%d" : "p_%d", i);
        NdT_Module *mod = nd_module_alloc(kind, mname);
        mod->pos.x = static_cast<short>(50 + (i % 200) * 50);
        mod->pos.y = static_cast<short>(50 + (i / 200) * 50);
        nd_module_add(m, mod);
    }
    for (int i = 0; i + 1 < n; i++) {
        for (int type : {NdC_Conn_Stream, NdC_Conn_Statwire}) {
            NdT_Connection *c = nd_connection_alloc(type, i, i + 1);
            auto *a = static_cast<NdT_Module *>(m->modules->items[i]);
            auto *b = static_cast<NdT_Module *>(m->modules->items[i + 1]);
            Hux_Path_Point_Append(&c->path, a->pos.x, a->pos.y);
            Hux_Path_Point_Append(&c->path, b->pos.x, b->pos.y);
            c->path.color = type ? 48 : 3;
            text_set(c->attr_obj, "name", type ? "stat_%d" : "strm_%d", i);
            if (type == NdC_Conn_Stream) {
                text_set(c->attr_obj, "src stream", "%d", 0);
                text_set(c->attr_obj, "dest stream", "%d", 0);
            } else {
                text_set(c->attr_obj, "dest stat", "instat [%d]", 0);
            }
            c->id = m->next_connection_id++;
            Kel_Ll_Append_Tail(m->connections, c); /* ends are known to exist */
        }
    }
    nd_model_write_file(m);
    nd_model_destroy(m);
    return name;
}

/* Opens the file into the window; the changes a benchmark made to the
** model before are dropped without a question. */
void open_model(const std::string &name) {
    if (NdI_Model_Ptr) NdI_Model_Ptr->saved = 1;
    nd_model_open(name.c_str());
    hux::driver::settle();
}

void BM_NodeOpen(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    std::string name = model_file_make(n);
    for (auto _ : state) open_model(name);
    state.SetComplexityN(n);
}

void BM_NodeDraw(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    open_model(model_file_make(n));
    for (auto _ : state) {
        nd_redraw(); /* on */
        nd_redraw(); /* off again: each figure drawn twice is removed */
    }
    state.SetComplexityN(n);
}

void BM_NodeSave(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    open_model(model_file_make(n));
    for (auto _ : state) {
        nd_model_unsave();
        nd_model_save(); /* under its own name, without a prompt */
    }
    state.SetComplexityN(n);
}

void select_all(bool on) {
    NdT_Model *m = NdI_Model_Ptr;
    for (int i = 0; i < m->modules->count; i++)
        static_cast<NdT_Module *>(m->modules->items[i])->select_info = on ? -2 : -1;
    for (int i = 0; i < m->connections->count; i++)
        static_cast<NdT_Connection *>(m->connections->items[i])->select_info = on ? -2 : -1;
}

/* A press at (x, y) as the host hands it on. */
void press(int x, int y) {
    Hux_Point = HuxT_Point{static_cast<short>(x), static_cast<short>(y)};
    QelS_Event.state = 0;
    nd_select_obj();
}

/* Copy of every module and connection, then a paste below the model with a
** naming suffix. */
void BM_NodeCopyPaste(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    std::string name = model_file_make(n);
    for (auto _ : state) {
        state.PauseTiming();
        open_model(name);
        select_all(true);
        state.ResumeTiming();
        nd_selected_copy();
        hux::driver::answer_prompt("_c");
        nd_selected_paste();
        hux::driver::drag(0, 1400);
        state.PauseTiming();
        hux::driver::forget_seen();
        if (NdI_Model_Ptr->modules->count != 2 * n) {
            state.SkipWithError("the paste was refused");
            break;
        }
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

/* A drag of the whole selection by 8 pixels, down and back up in turn. */
void BM_NodeMove(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    open_model(model_file_make(n));
    select_all(true);
    int dy = 8;
    for (auto _ : state) {
        auto *first = static_cast<NdT_Module *>(NdI_Model_Ptr->modules->items[0]);
        press(first->pos.x, first->pos.y);
        hux::driver::drag(0, dy);
        dy = -dy;
    }
    state.SetComplexityN(n);
}

/* An area over every module, then one over none (which deselects all). */
void BM_NodeAreaSelect(benchmark::State &state) {
    int n = static_cast<int>(state.range(0));
    open_model(model_file_make(n));
    for (auto _ : state) {
        press(5, 5);
        hux::driver::release(10100, 1500);
        press(5, 3000);
        hux::driver::release(100, 3100);
        hux::driver::no_double_click();
    }
    state.SetComplexityN(n);
}

BENCHMARK(BM_NodeCopyPaste)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_NodeMove)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_NodeAreaSelect)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_NodeOpen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_NodeDraw)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_NodeSave)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
