/*
** Benchmarks of a service level agreement at scale: an agreement of
** 10,000 global statistic probes under a statistics tree of 20,000
** statistics, half of them chosen.  Its thresholds read from the probes
** into the tree (pj_sla_node_create) and the tree's choices written back
** into the probes (pj_sla_probe_sync), against plain loops over the probes
** reading the attributes a threshold takes from a probe and writing those
** a write gives it; and the
** whole read of the agreement into a dialog (pj_sla_stat_tree_open: the
** file, the network editor's tree over it, the thresholds) at 2,500, 5,000
** and 10,000 probes beside the read of the same file into a probe model
** with one pass over its probes, for the growth of a doubling.
** Run in a Release build:
**
**   build-rel/bin/nme_bench_project --benchmark_filter=Sla
*/
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "attr_objtab.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "pj_sla.h"
#include "yarutl_cmode.h"
#include "yarutl_gstat.h"

namespace {

constexpr int kProbes = 10000;

void state_free(void *state) {
    auto *s = static_cast<NtT_Collect_Node_State *>(state);
    if (s) Stat_Desc_Destroy(s->stat_dptr);
    Kel_Free_Memory(s);
}

/* An agreement of n probes (kProbes unless said) on the statistics "s0"
** ... and a tree "top" / "Global Statistics" of twice as many statistics,
** the first n of them chosen with their probe, in a dialog's state of its
** own. */
struct Agreement {
    tk::Temp_Dir temp{"bench_sla"};
    std::string models = temp.file("models");
    PjT_Sla_State state{};
    HuxT_Dbox *dialog = nullptr;

    explicit Agreement(int probes = kProbes) {
        const int statistics = 2 * probes;
        mkdir(models.c_str(), 0755);
        const char *dirs[] = {models.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
        hux::driver::reset();
        KelX_Error_Echo_Set(0);
        state.agreement = pb_model_create(PbC_Model_Sla);
        std::snprintf(state.agreement->name, sizeof state.agreement->name, "%s", "gold");
        HuxT_Tree_Node *top = Hux_Tree_Node_Create("top", nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, 4);
        HuxT_Tree_Node *category = node(nullptr, 0, false);
        Hux_Tree_Node_Child_Add(top, category);
        for (int i = 0; i < statistics; i++) {
            char name[32];
            std::snprintf(name, sizeof name, "s%d", i);
            HuxT_Tree_Node *n = node(name, 1, i < probes);
            Hux_Tree_Node_Child_Add(category, n);
            if (i >= probes) continue;
            /* Named here: a probe made for a model is named afresh by a
            ** search of the model's names, which is not what is measured. */
            PbT_Probe *p = pb_probe_create(PbC_Probe_Globstat);
            char probe_name[32];
            std::snprintf(probe_name, sizeof probe_name, "pb_%d", i);
            obj_attr_set_str(p->object, "name", 0, probe_name);
            obj_attr_set_str(p->object, "statistic", 0, name);
            pb_objbase_probe_add(state.agreement->probes, p, 1);
        }
        const HuxT_Bbox b{0, 0, 600, 400};
        dialog = Hux_Dbox_Create("Define Service Level Agreement", &b, 0, &state);
        state.dialog = dialog;
        state.tree = Hux_Ctl_Tree_Create("sla_stat_tree", &b, top, 104);
        Hux_Dbox_Ctl_Add(dialog, state.tree);
        Hux_Ctl_Data_Set(state.tree, &state);
    }
    ~Agreement() {
        pj_sla_node_destroy(&state);
        Hux_Dbox_Destroy(dialog);
        pb_model_destroy(state.agreement);
        hux::driver::reset();
        Kel_Tfile_Dirs_Set(0, nullptr);
    }
    static HuxT_Tree_Node *node(const char *stat, int kind, bool chosen) {
        auto *s = static_cast<NtT_Collect_Node_State *>(Kel_Alloc_Memory(sizeof(NtT_Collect_Node_State)));
        s->node_type = kind;
        s->source_kind = 1;
        s->chosen = chosen;
        s->probe_found = chosen;
        if (stat) {
            s->stat_dptr = Stat_Desc_Create();
            Yar_Text_Set(&s->stat_dptr->name, stat);
        }
        return Hux_Tree_Node_Create(stat ? stat : "Global Statistics", nullptr, nullptr, nullptr,
                                    nullptr, nullptr, state_free, nullptr, nullptr, s, stat ? 0 : 4);
    }
};

/* The thresholds of the chosen statistics read from their probes. */
void BM_SlaThresholdsRead(benchmark::State &st) {
    Agreement a;
    for (auto _ : st) {
        pj_sla_node_create(&a.state);
        st.PauseTiming();
        pj_sla_node_destroy(&a.state);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_SlaThresholdsRead)->Unit(benchmark::kMillisecond);

/* The choices written into the probes before a save. */
void BM_SlaProbeSync(benchmark::State &st) {
    Agreement a;
    pj_sla_node_create(&a.state);
    for (auto _ : st)
        if (pj_sla_probe_sync(&a.state, "gold") != 1) st.SkipWithError("refused");
}
BENCHMARK(BM_SlaProbeSync)->Unit(benchmark::kMillisecond);

/* The limit of a read: one plain pass over the probes reading what a
** threshold takes from each (its statistic, comparison, value, percent
** and the bucket of its capture mode). */
void BM_SlaProbeLoop(benchmark::State &st) {
    Agreement a;
    for (auto _ : st) {
        double sum = 0;
        KelT_Ll_Desc *probes = a.state.agreement->probes;
        for (int i = 0; i < Kel_Ll_Count(probes); i++) {
            auto *p = static_cast<PbT_Probe *>(Kel_Ll_Position_N(probes, i));
            char stat[OBJC_TEXT_SIZE], cmp[OBJC_TEXT_SIZE], mode[OBJC_TEXT_SIZE];
            double v = 0, pc = 0;
            pj_attr_text_get(p->object, "statistic", stat);
            pj_attr_text_get(p->object, "threshold comparison", cmp);
            obj_attr_get(nullptr, p->object, "threshold value", &v);
            obj_attr_get(nullptr, p->object, "threshold percent", &pc);
            pj_attr_text_get(p->object, "capture mode", mode);
            double seconds = 0;
            pb_cmode_parse(mode, nullptr, nullptr, &seconds, nullptr, nullptr, nullptr);
            sum += v + pc + seconds + stat[0] + cmp[0];
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SlaProbeLoop)->Unit(benchmark::kMillisecond);

/* The limit of a write: one plain pass over the probes giving each what
** a write gives it (comparison, value, percent, its place in the probe
** area, its capture mode composed, draw style). */
void BM_SlaProbeWriteLoop(benchmark::State &st) {
    Agreement a;
    for (auto _ : st) {
        KelT_Ll_Desc *probes = a.state.agreement->probes;
        int batch = 0;
        for (int i = 0; i < Kel_Ll_Count(probes); i++) {
            auto *p = static_cast<PbT_Probe *>(Kel_Ll_Position_N(probes, i));
            pj_attr_text_set(p->object, "threshold comparison", "<=");
            obj_attr_set(nullptr, p->object, "threshold value", 0, 1.0);
            obj_attr_set(nullptr, p->object, "threshold percent", 0, 95.0);
            pb_probe_position_set(p, probes, &batch);
            char mode[256];
            pb_cmode_format(mode, 2, 0, 1800, "", 7);
            pj_attr_text_set(p->object, "capture mode", mode);
            pj_attr_text_set(p->object, "draw style", "bar chart");
        }
    }
}
BENCHMARK(BM_SlaProbeWriteLoop)->Unit(benchmark::kMillisecond);

/* The whole read of the agreement's file into the dialog: the file, the
** network editor's statistics tree over its probes, the thresholds; at
** 2,500, 5,000 and 10,000 probes, for the growth of a doubling. */
void BM_SlaAgreementOpen(benchmark::State &st) {
    const int probes = static_cast<int>(st.range(0));
    Agreement a(probes);
    pj_sla_node_create(&a.state);
    pj_sla_probe_sync(&a.state, "gold");
    if (pb_model_write_file(a.state.agreement) != 1) st.SkipWithError("not written");
    for (auto _ : st) pj_sla_stat_tree_open(&a.state, "gold", 0);
    Kel_Tfile_Unlock(PBC_SLA_FILE_KIND, a.state.agreement->name, &a.state.agreement->lock);
    st.SetComplexityN(probes);
    st.SetItemsProcessed(st.iterations() * probes);
}
BENCHMARK(BM_SlaAgreementOpen)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

/* Its peer: the agreement's probe file alone read into a probe model and
** one plain pass over the probes reading each one's statistic, at the
** same sizes. */
void BM_SlaAgreementReadLoop(benchmark::State &st) {
    const int probes = static_cast<int>(st.range(0));
    Agreement a(probes);
    pj_sla_node_create(&a.state);
    pj_sla_probe_sync(&a.state, "gold");
    if (pb_model_write_file(a.state.agreement) != 1) st.SkipWithError("not written");
    Kel_Tfile_Unlock(PBC_SLA_FILE_KIND, a.state.agreement->name, &a.state.agreement->lock);
    for (auto _ : st) {
        PbT_Model *m = pb_model_create(PbC_Model_Sla);
        Pb_Model_Read_File(m, PbC_Model_Sla, "gold", 0);
        size_t sum = 0;
        for (int i = 0; i < Kel_Ll_Count(m->probes); i++) {
            char stat[OBJC_TEXT_SIZE];
            pj_attr_text_get(static_cast<PbT_Probe *>(Kel_Ll_Position_N(m->probes, i))->object, "statistic", stat);
            sum += stat[1];
        }
        if (Kel_Ll_Count(m->probes) != probes) st.SkipWithError("not read whole");
        benchmark::DoNotOptimize(sum);
        pb_model_destroy(m);
    }
    st.SetComplexityN(probes);
    st.SetItemsProcessed(st.iterations() * probes);
}
BENCHMARK(BM_SlaAgreementReadLoop)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
