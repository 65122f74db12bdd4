/*
** Benchmarks of the external-tool interface's object operations at scale:
** a tool installing n fixed nodes one by one (Ruv_Obj_Create, then
** Ruv_Obj_Install, each named by the editor), beside the plain loop that
** makes, names and adds the same nodes with nt_objbase_site_add; and
** emptying a subnet of n nodes and n links (ruv_obj_subnet_clear), beside
** freeing the same records in one loop.  Both sides run in the same
** iteration on a model rebuilt (untimed) before each.  And the save and
** the reopen of a model of n nodes that keeps a tool's client state (an
** int, a double and a text) with the model and with every node, beside
** the same model without them.  Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter='Ruv_Obj|Ruv_Client'
**
** The time is the interface's (with the states); "plain_ms" the plain
** loop's (without them), "x_plain" the ratio of the two.
*/
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_env.h"
#include "bench_ruv.h"
#include "ruv_int.h"

namespace {

using bench::Clock;
using bench::seconds_since;

bench::Env &objs_env() {
    static bench::Env e("toolapi_objs");
    return e;
}

/* A fixed node made as the editor makes one, named (and placed unless
** unplaced), in the subnet parent_id, and added to the model. */
NtT_Site *node_made(NtT_Model *m, int parent_id, int i, bool placed = true) {
    int row = nt_site_type_id(NtC_Site_Fixed_Node);
    NtT_Site *s = nt_site_alloc();
    s->type = NtC_Site_Fixed_Node;
    s->parent_id = parent_id;
    obj_object_create(s, obj_attr_def_array_get(row), obj_attr_def_unhint_count_get(row),
                      &s->attr_obj);
    std::string name = "node_" + std::to_string(i);
    obj_attr_set_str(s->attr_obj, "name", 0, name.c_str());
    if (placed) {
        obj_attr_set_dbl(s->attr_obj, "x position", 0, -150 + (i % 1000) * 0.3);
        obj_attr_set_dbl(s->attr_obj, "y position", 0, -75 + (i / 1000) * 0.15);
    }
    if (nt_objbase_site_add(m, s) != 1) {
        nt_site_dealloc(s);
        return nullptr;
    }
    return s;
}

/* Runs ours and plain, each on the model emptied, in every iteration:
** each times its own part and returns its seconds, or a negative number
** when it failed. */
template <class Ours, class Plain>
void ours_beside_plain(benchmark::State &state, Ours ours, Plain plain) {
    int n = static_cast<int>(state.range(0));
    bench::Env &e = objs_env();
    double ours_s = 0, plain_s = 0;
    for (auto _ : state) {
        e.clear();
        double o = ours(e.model(), n);
        e.clear();
        double p = plain(e.model(), n);
        if (o < 0 || p < 0) state.SkipWithError("the model was not as expected");
        ours_s += o;
        plain_s += p;
        state.SetIterationTime(o);
    }
    e.clear();
    bench::ratio_counters(state, n, ours_s, plain_s, "objects/s");
}

/* The nodes go into the top subnet, shown (range 1: each is drawn as it
** is installed) or not (0: a subnet of the top is shown instead).  They
** keep the default position: what is timed is making, naming and adding. */
void BM_Ruv_Obj_Install_Nodes(benchmark::State &state) {
    bool shown = state.range(1) != 0;
    ours_beside_plain(
        state,
        [shown](NtT_Model *m, int n) {
            RuvT_Obj_Handle top = Ruv_Topo_Top_Get({m, RuvC_Model_Nt});
            if (!shown) {
                NtT_Site *other = tk::add_site(m, NtC_Site_Fixed_Subnet, "other", 0, 0, 0);
                m->current_subnet = other->id;
            }
            Clock::time_point t0 = Clock::now();
            for (int i = 0; i < n; i++) {
                RuvT_Obj_Handle node = Ruv_Obj_Create(RuvC_Obj_Type_Node_Fix);
                Ruv_Obj_Install(top, &node);
            }
            double s = seconds_since(t0);
            return m->site_list->count == n + (shown ? 1 : 2) ? s : -1;
        },
        [](NtT_Model *m, int n) {
            Clock::time_point t0 = Clock::now();
            for (int i = 0; i < n; i++)
                if (!node_made(m, 0, i, false)) return -1.0;
            return seconds_since(t0);
        });
}

/* A subnet of n nodes in a row and n duplex links (each node to the next,
** the last back to the first) in the top subnet; the subnet's site. */
NtT_Site *subnet_built(NtT_Model *m, int n) {
    NtT_Site *sub = tk::add_site(m, NtC_Site_Fixed_Subnet, "sub", 0, 0, 0);
    std::vector<NtT_Site *> nodes;
    nodes.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) nodes.push_back(node_made(m, sub->id, i));
    for (int i = 0; i < n; i++)
        tk::add_link(m, NtC_Link_Duplex, nullptr, nodes[static_cast<size_t>(i)],
                     nodes[static_cast<size_t>((i + 1) % n)], sub->id, nullptr,
                     std::vector<tk::Point>{{0, 0}, {1, 1}});
    return sub;
}

void BM_Ruv_Obj_Subnet_Clear(benchmark::State &state) {
    ours_beside_plain(
        state,
        [](NtT_Model *m, int n) {
            NtT_Site *sub = subnet_built(m, n);
            RuvT_Obj_Handle h{sub, m, RuvC_Model_Nt, RuvC_Obj_Type_Subnet_Fix};
            Clock::time_point t0 = Clock::now();
            ruv_obj_subnet_clear(h);
            double s = seconds_since(t0);
            return m->site_list->count == 2 && m->link_list->count == 0 ? s : -1;
        },
        [](NtT_Model *m, int n) {
            /* The same records freed in one loop, the lists emptied. */
            subnet_built(m, n);
            Clock::time_point t0 = Clock::now();
            for (int i = m->link_list->count - 1; i >= 0; i--)
                nt_link_dealloc(static_cast<NtT_Link *>(Kel_Ll_Delete_Position(m->link_list, i)));
            for (int i = m->site_list->count - 1; i >= 2; i--)
                nt_site_dealloc(static_cast<NtT_Site *>(Kel_Ll_Delete_Position(m->site_list, i)));
            return seconds_since(t0);
        });
}

/* ------------------------------------------------------------------------
** Client states saved and read back
*/
struct Bench_State {
    int count;
    double weight;
    std::string note;
};
void *bench_state_copy(void *s) { return new Bench_State(*static_cast<Bench_State *>(s)); }
void bench_state_destroy(void *s) { delete static_cast<Bench_State *>(s); }
int bench_state_write(void *state, RuvT_State_Block_Handle b) {
    auto *s = static_cast<Bench_State *>(state);
    Ruv_State_Block_Int_Write(b, s->count);
    Ruv_State_Block_Double_Write(b, s->weight);
    Ruv_State_Block_String_Write(b, s->note.c_str());
    return 1;
}
void *bench_state_read(RuvT_State_Block_Handle b) {
    Bench_State s{};
    int n = 0;
    char buf[64];
    if (Ruv_State_Block_Int_Read(b, &s.count) != 1 || Ruv_State_Block_Double_Read(b, &s.weight) != 1 ||
        Ruv_State_Block_String_Size_Read(b, &n) != 1 || n >= (int)sizeof buf ||
        Ruv_State_Block_String_Read(b, buf) != 1)
        return nullptr;
    s.note = buf;
    return new Bench_State(s);
}

RuvT_Client_Id bench_client() {
    static RuvT_Client_Id id = [] {
        HuxX_Tool_RUV_Init_Complete_Set(0);
        return Ruv_Client_State_Handlers_Register("bench state", bench_state_copy,
                                                  bench_state_destroy, bench_state_read,
                                                  bench_state_write);
    }();
    return id;
}

/* A model of n nodes; with states, one on the model and one on each node. */
void states_model(NtT_Model *m, int n, bool states, const char *name) {
    snprintf(m->name, sizeof m->name, "%s", name);
    RuvT_Client_Id id = bench_client();
    RuvT_Model_Handle mh{m, RuvC_Model_Nt};
    if (states) Ruv_Model_Network_State_Set(mh, id, new Bench_State{7, 2.5, "model"});
    for (int i = 0; i < n; i++) {
        NtT_Site *s = node_made(m, 0, i);
        if (states && s)
            Ruv_Obj_Client_State_Set({s, m, RuvC_Model_Nt, RuvC_Obj_Type_Node_Fix}, id,
                                     new Bench_State{i, i * 0.5, "node " + std::to_string(i)});
    }
}

/* The states a model read back holds: the nodes' with their values. */
int states_read_back(NtT_Model *m) {
    const auto *record = static_cast<const KelT_Pstate_Id *>(bench_client().pstate_id_ptr);
    int good = 0;
    for (int i = 0; i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        auto *st = static_cast<Bench_State *>(Obj_Object_Client_State_Access(s->attr_obj, record));
        good += st && st->note == "node " + std::to_string(st->count);
    }
    return good;
}

/* The editor's save: the model written to its file. */
void BM_Ruv_Client_States_Save(benchmark::State &state) {
    ours_beside_plain(
        state,
        [](NtT_Model *m, int n) {
            states_model(m, n, true, "bench_states");
            Clock::time_point t0 = Clock::now();
            int rc = nt_model_write_file(m);
            double s = seconds_since(t0);
            return rc == 1 ? s : -1;
        },
        [](NtT_Model *m, int n) {
            states_model(m, n, false, "bench_plain");
            Clock::time_point t0 = Clock::now();
            int rc = nt_model_write_file(m);
            double s = seconds_since(t0);
            return rc == 1 ? s : -1;
        });
}

/* The reopen: the file read and its blocks turned into states, as the
** editor does after a read. */
void BM_Ruv_Client_States_Reopen(benchmark::State &state) {
    auto reopen = [](bool states) {
        return [states](NtT_Model *m, int n) {
            const char *name = states ? "bench_states" : "bench_plain";
            states_model(m, n, states, name);
            if (nt_model_write_file(m) != 1) return -1.0;
            nt_model_free(m);
            Clock::time_point t0 = Clock::now();
            int rc = nt_model_read_file(m, name, 0);
            nt_model_blocks_to_state_convert(m);
            double s = seconds_since(t0);
            if (rc != 1 || m->site_list->count != n + 1) return -1.0;
            if (states_read_back(m) != (states ? n : 0)) return -1.0;
            return s;
        };
    };
    ours_beside_plain(state, reopen(true), reopen(false));
}

} // namespace

BENCHMARK(BM_Ruv_Client_States_Save)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Client_States_Reopen)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Obj_Install_Nodes)
    ->Args({10000, 0})
    ->Args({25000, 1})
    ->Args({50000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ruv_Obj_Subnet_Clear)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
