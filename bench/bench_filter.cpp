/*
** Benchmarks of the built-in filters over 10,000,000 points: each filter's
** own operation beside a plain loop that applies the same per-point rules
** and writes the same result arrays, the growth from 1,000,000 points of
** the adder, multiplier, their alignment of two inputs, reciprocal and
** moving average, and a chain of three filters run through the execution
** interface beside the three operations alone.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Filter
*/
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fi_int.h"

namespace {

constexpr int kPoints = 10'000'000;

/* A trace of n points at abscissae 0, 0.5, 1, ... with ordinary values and
** a special value every 1,000 points. */
VeT_Vector *trace(int n) {
    VeT_Vector *v = Ve_Create();
    Ve_Alloc_Entries(v, n);
    Ve_Time_Prepare(v, 1);
    for (int i = 0; i < n; i++) {
        v->abscissae[i] = 0.5 * i;
        v->ordinates[i] = i % 1000 == 999 ? VeC_Undefined : std::sin(i * 0.001) * 100.0;
    }
    Ve_Set_Extrema(v);
    return v;
}

/* glibc maps an array above its mmap threshold afresh at every allocation
** and unmaps it when freed; the threshold follows the arrays freed up to
** 32 MB only.  An array of 1,000,000 points (8 MB) is so reused from the
** heap from one iteration to the next, one of 10,000,000 (80 MB) is not,
** and every one of its pages faults in again at each iteration.  For the
** growth figures to compare the filters' work and not that change of the
** allocator, both sizes are given the heap: the threshold is raised once,
** by the first growth figure.  The growth figures are registered last, so
** that the figures measured against their limits run before it. */
void heap_for_every_size() {
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        return true;
    }();
    (void)done;
}

const VeT_Vector *shared_trace() {
    static VeT_Vector *v = trace(kPoints);
    return v;
}

long page_faults() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

/* The points of the run (the argument, 0 for kPoints). */
int points_of(const benchmark::State &state) {
    return state.range(0) ? static_cast<int>(state.range(0)) : kPoints;
}

ObjT_Object *params_of(int kind) {
    ObjT_Object *obj = nullptr;
    obj_attr_def_array_get(2);
    obj_object_create(nullptr, FiI_Elem_Attr_Def, FiC_Elem_Attr_Count, &obj);
    fi_builtin_params_set(obj, kind);
    return obj;
}

/* Runs one operation on the trace as the dispatcher would. */
void run_op(benchmark::State &state, FiT_Builtin_Exec_Func op, int kind, double gain = 2.0) {
    ObjT_Object *obj = params_of(kind);
    if (kind == 0) obj_attr_set(nullptr, obj, "gain", 0, gain);
    VeT_Vector *in = const_cast<VeT_Vector *>(shared_trace());
    int n = points_of(state);
    VeT_Vector *part = n == kPoints ? in : trace(n);
    VeT_Vector *inputs[2] = {part, part};
    long faults = page_faults();
    for (auto _ : state) {
        VeT_Vector out;
        Ve_Init(&out);
        FiI_Builtin_Update_Int = n <= 100 ? 1000000 : n / 10;
        op(obj, inputs, &out);
        benchmark::DoNotOptimize(out.ordinates);
        Ve_Free(&out);
    }
    state.counters["faults_per_point"] =
        benchmark::Counter(static_cast<double>(page_faults() - faults) /
                           (static_cast<double>(n) * state.iterations()));
    if (part != in) Ve_Destroy(part);
    obj_object_destroy(obj);
}

/* The plain loops' own test of the five special values. */
inline bool plain_ordinary(double y) {
    return y != 1e100 && y != -2e100 && y != 2e100 && y != 3.0 * 1e100 && y != 4e100;
}

/* Plain loops: a copy of the input arrays, then the rules point by point. */
struct Plain {
    std::vector<double> x, y;
};

void plain_gain(const VeT_Vector *in, double k, Plain &out) {
    int n = in->length;
    out.x.assign(in->abscissae, in->abscissae + n);
    out.y.assign(in->ordinates, in->ordinates + n);
    for (int i = 0; i < n; i++) {
        double v = out.y[static_cast<size_t>(i)];
        if (plain_ordinary(v)) out.y[static_cast<size_t>(i)] = v * k;
        else if (v == 1e100 || v == -2e100)
            out.y[static_cast<size_t>(i)] = k < 0 ? (v == 1e100 ? -2e100 : 1e100) : v;
    }
}

void plain_time_average(const VeT_Vector *in, Plain &out) {
    int n = in->length;
    out.x.resize(static_cast<size_t>(n));
    out.y.resize(static_cast<size_t>(n));
    double s = 0, w = 0;
    for (int i = 0; i < n; i++) {
        double v = in->ordinates[i], x = in->abscissae[i], r;
        if (v == 4e100) {
            r = v;
        } else if (v == 2e100 || v == 3.0 * 1e100) {
            r = w > 0 ? (plain_ordinary(s) ? s / w : s) : v;
        } else if (v == 1e100 || v == -2e100) {
            s = (s == 1e100 || s == -2e100) && s != v ? 2e100 : v;
            r = s;
        } else {
            double dw = i + 1 < n ? in->abscissae[i + 1] - x : 0.0;
            w += dw;
            if (!plain_ordinary(s)) {
                r = s;
            } else {
                s += v * dw;
                r = w > 0 ? s / w : 2e100;
            }
        }
        out.x[static_cast<size_t>(i)] = x;
        out.y[static_cast<size_t>(i)] = r;
    }
}

void plain_integrator(const VeT_Vector *in, Plain &out) {
    int n = in->length;
    out.x.resize(static_cast<size_t>(n) + 1);
    out.y.resize(static_cast<size_t>(n) + 1);
    double a = 0;
    out.x[0] = in->abscissae[0];
    out.y[0] = 0;
    for (int i = 1; i < n; i++) {
        double v = in->ordinates[i - 1], x = in->abscissae[i];
        if (v == 1e100 || v == -2e100) {
            if (a == 1e100 || a == -2e100) a = a != v ? 2e100 : a;
            else a = x == in->abscissae[i - 1] && in->ordinates[i] == v ? 2e100 : v;
        } else if (plain_ordinary(a) && plain_ordinary(v)) {
            a += v * (x - in->abscissae[i - 1]);
        }
        out.x[static_cast<size_t>(i)] = x;
        out.y[static_cast<size_t>(i)] = a;
    }
    out.x[static_cast<size_t>(n)] = in->abscissae[n - 1];
    out.y[static_cast<size_t>(n)] = 4e100;
}

template <class F> void run_plain(benchmark::State &state, F f) {
    const VeT_Vector *in = shared_trace();
    for (auto _ : state) {
        Plain out;
        f(in, out);
        benchmark::DoNotOptimize(out.y.data());
    }
}

void BM_Filter_Gain(benchmark::State &s) { run_op(s, fi_builtin_exec_gain, 0); }
void BM_Filter_Gain_Plain(benchmark::State &s) {
    run_plain(s, [](const VeT_Vector *in, Plain &o) { plain_gain(in, 2.0, o); });
}
void BM_Filter_TimeAverage(benchmark::State &s) { run_op(s, fi_builtin_exec_avg_time, 6); }
void BM_Filter_TimeAverage_Plain(benchmark::State &s) { run_plain(s, plain_time_average); }
void BM_Filter_Integrator(benchmark::State &s) { run_op(s, fi_builtin_exec_integ, 9); }
void BM_Filter_Integrator_Plain(benchmark::State &s) { run_plain(s, plain_integrator); }
/* Growth from 1,000,000 points, in the heap for every size. */
void run_growth(benchmark::State &s, FiT_Builtin_Exec_Func op, int kind) {
    heap_for_every_size();
    run_op(s, op, kind);
}
void BM_Filter_Adder(benchmark::State &s) { run_growth(s, fi_builtin_exec_sum, 2); }
void BM_Filter_Multiplier(benchmark::State &s) { run_growth(s, fi_builtin_exec_prod, 3); }
/* The alignment the two-input filters start with, alone: two inputs whose
** abscissae interleave, so that the aligned vectors hold both sets. */
void BM_Filter_Allign(benchmark::State &state) {
    heap_for_every_size();
    int n = points_of(state);
    VeT_Vector *a = trace(n), *b = trace(n);
    for (int i = 0; i < n; i++) b->abscissae[i] += 0.25;
    for (auto _ : state) {
        VeT_Vector a2, b2;
        Ve_Init(&a2);
        Ve_Init(&b2);
        Ve_Allign(a, b, &a2, &b2);
        benchmark::DoNotOptimize(a2.ordinates);
        Ve_Free(&a2);
        Ve_Free(&b2);
    }
    Ve_Destroy(a);
    Ve_Destroy(b);
}
void BM_Filter_Reciprocal(benchmark::State &s) { run_growth(s, fi_builtin_exec_recip, 1); }
void BM_Filter_MovingAverage(benchmark::State &s) { run_growth(s, fi_builtin_exec_avg_mov, 7); }

BENCHMARK(BM_Filter_Gain)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_Gain_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_TimeAverage)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_TimeAverage_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_Integrator)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_Integrator_Plain)->Unit(benchmark::kMillisecond);

/* The chain: gain, constant_shift and limiter, as a compiled filter run
** through Fi_Execute, and the three operations called one after another. */
void chain_compile() {
    static bool done = false;
    if (done) return;
    done = true;
    auto dir = std::filesystem::path(NME_BINARY_DIR) / "bench-files" / "filter";
    std::filesystem::create_directories(dir);
    std::string d = dir.string();
    const char *dirs[] = {d.c_str()};
    Kel_Tfile_Dirs_Set(1, dirs);
    FiT_Model *m = fi_model_create();
    const char *kinds[3] = {"gain", "constant_shift", "limiter"};
    FiT_Elem *prev = nullptr;
    for (int i = 0; i < 3; i++) {
        FiT_Elem *e = fi_elem_create(m);
        std::string name = std::string("e") + std::to_string(i);
        obj_attr_set(nullptr, e->attr_obj, "name", 0, name.c_str());
        obj_attr_set(nullptr, e->attr_obj, "filter model", 0, kinds[i]);
        fi_elem_params_update(e, e->attr_obj);
        fi_elem_inputs_update(e, m, 0);
        Kel_Ll_Append_Tail(m->elem_ll, e);
        if (prev) {
            FiT_Conn *c = fi_conn_create(m);
            c->src_elem_id = prev->id;
            c->dest_elem_id = e->id;
            c->dest_elem = e;
            c->dest_index = 0;
            static_cast<FiT_Input_Desc *>(e->input_ll->items[0])->conn_id = c->id;
            obj_attr_set(nullptr, c->attr_obj, "dest input", 0, "input0");
            Kel_Ll_Append_Tail(m->conn_ll, c);
        }
        prev = e;
    }
    KelT_File *f = Kel_Tfile_Open_Write(46, "chain3");
    fi_model_write_exec(m, f);
    Kel_Tfile_Close(f);
    fi_model_free(m);
}

void BM_Filter_Chain_Execute(benchmark::State &state) {
    chain_compile();
    int h = -1;
    Fi_Exec_Open("chain3", &h);
    for (auto _ : state) {
        state.PauseTiming();
        VeT_Vector *in = Ve_Create();
        Ve_Clone(shared_trace(), in);
        KelT_Ll_Desc *inputs = Kel_Ll_Create(), *params = Kel_Ll_Create();
        char *name = static_cast<char *>(Kel_Alloc_Memory(16));
        std::strcpy(name, "e0.input0");
        Kel_Ll_Append_Tail(inputs, name);
        Kel_Ll_Append_Tail(inputs, in);
        VeT_Vector out;
        Ve_Init(&out);
        state.ResumeTiming();
        Fi_Execute(h, inputs, params, &out);
        state.PauseTiming();
        Ve_Free(&out);
        Kel_Ll_Destroy(inputs);
        Kel_Ll_Destroy(params);
        state.ResumeTiming();
    }
    Fi_Exec_Close(h);
}

void BM_Filter_Chain_Alone(benchmark::State &state) {
    ObjT_Object *objs[3] = {params_of(0), params_of(12), params_of(13)};
    FiT_Builtin_Exec_Func ops[3] = {fi_builtin_exec_gain, fi_builtin_exec_shift,
                                    fi_builtin_exec_limit};
    for (auto _ : state) {
        VeT_Vector a, b;
        Ve_Init(&a);
        Ve_Init(&b);
        VeT_Vector *in[2] = {const_cast<VeT_Vector *>(shared_trace()), nullptr};
        FiI_Builtin_Update_Int = kPoints / 10;
        ops[0](objs[0], in, &a);
        in[0] = &a;
        ops[1](objs[1], in, &b);
        Ve_Free(&a);
        in[0] = &b;
        ops[2](objs[2], in, &a);
        Ve_Free(&b);
        benchmark::DoNotOptimize(a.ordinates);
        Ve_Free(&a);
    }
    for (ObjT_Object *o : objs) obj_object_destroy(o);
}

BENCHMARK(BM_Filter_Chain_Execute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_Chain_Alone)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Filter_Adder)->Arg(1'000'000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_Multiplier)->Arg(1'000'000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_Allign)->Arg(1'000'000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_Reciprocal)->Arg(1'000'000)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Filter_MovingAverage)->Arg(1'000'000)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
