// Benchmarks of the alias scripts a network import merges: a script of n
// operations merged into a base of n others and half of them again (every
// operation looked up in the base's index of operations), beside the same
// number of hash look-ups of the operations' keys alone, for n from 12,500
// to 100,000, so that the figures show whether the merge stays linear.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "dro.h"
#include "kel.h"

namespace {

std::string node(int i) { return "top.lan" + std::to_string(i % 100) + ".n" + std::to_string(i); }

/* A script of n add operations, nodes from first on. */
DroT_Script *script_of(const char *name, int first, int n) {
    DroT_Script *s = Dro_Script_Attach(name, 0, 0);
    for (int i = first; i < first + n; i++)
        Dro_Script_Op_Add(s, DROC_OP_ALIAS_ADD, node(i).c_str(), ("a" + std::to_string(i)).c_str(),
                          nullptr);
    return s;
}

void step(void *client) { ++*static_cast<long *>(client); }

/* The merge of n operations, half of which the base holds already. */
void BM_Alias_Op_Merge(benchmark::State &state) {
    KelX_Error_Echo_Set(0);
    const int n = static_cast<int>(state.range(0));
    DroT_Script *from = script_of("from", n / 2, n);
    long steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DroT_Script *base = script_of("base", 0, n);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Dro_Script_Op_Merge_With_Progress(base, from, step, &steps));
        state.PauseTiming();
        Dro_Script_Detach(base, 0, 0);
        state.ResumeTiming();
    }
    Dro_Script_Detach(from, 0, 0);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_Alias_Op_Merge)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity();

/* The look-ups alone: n keys of the same shape in a hash set of n. */
void BM_Alias_Key_Lookups(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    std::unordered_set<std::string> keys;
    for (int i = 0; i < n; i++) keys.insert("0\t+" + node(i) + "\t+a" + std::to_string(i) + "\t-");
    for (auto _ : state) {
        long found = 0;
        for (int i = n / 2; i < n / 2 + n; i++)
            found += keys.count("0\t+" + node(i) + "\t+a" + std::to_string(i) + "\t-");
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_Alias_Key_Lookups)->RangeMultiplier(2)->Range(12500, 100000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
