/*
** Benchmarks of the collection part over many nodes: logical selection,
** the uniqueness check of aliases, the alias file export and import, the
** printable report and the network summary, each over 10,000 and 100,000
** nodes spread over 100 subnets (each node with two aliases of its own).
** Run in a Release build:
**
**   build/bin/nme_bench --benchmark_filter=Collect
*/
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench_env.h"
#include "cavo.h"

namespace {

// The grid arithmetic in the constructor gives 10 columns and 10 rows, so it fits exactly this
// count. The node counts passed as benchmark arguments must be multiples of it: the division per
// subnet drops a remainder, while per_node still reports the full argument.
constexpr int kSubnets = 100;

// One built network of a given size. A constructor that returns early leaves ok false, and
// collect_env turns that into a skipped benchmark.
struct Collect_Env {
    bench::Env base;
    // Initialised from base, so base must stay declared above it.
    NtT_Env_State *env = base.env;
    bool ok = false;
    std::string file;

    explicit Collect_Env(int nodes) : base("collect") {
        file = base.dir + "/aliases.txt";
        nt_subnet_install(0);
        for (int s = 0; s < kSubnets; s++) {
            NtT_Site *sub = nullptr;
            // s = 37 gives column 7 and row 3, hence cx = -153 + 238 = 85 and cy = -72 + 48 = -24.
            // The steps of 34 and 16 exceed the 30 by 14 size, so neighbouring subnets never
            // overlap.
            double cx = -153 + (s % 10) * 34, cy = -72 + (s / 10) * 16; /* 30 x 14 each */
            if (nt_create_subnet_fix_non_interactive(cx, cy, 30, 14, ("s" + std::to_string(s)).c_str(),
                                                     &sub) != 1)
                return;
            nt_subnet_install(sub->id);
            if (!bench::nodes_place(nodes / kSubnets, 100, cx - 14, cy - 6, 0.28, 0.12)) return;
            // Back to 0 before the next subnet is created, so that each one is made from the same
            // place as the first and not inside its predecessor.
            nt_subnet_install(0);
        }
        int n = 0;
        for (int i = 0; i < model()->site_list->count; i++) {
            auto *site = static_cast<NtT_Site *>(model()->site_list->items[i]);
            // The site list holds the subnets as well; n counts just the other sites, so the alias
            // numbers run without gaps.
            if (NT_SITE_IS_SUBNET(site->type)) continue;
            KelT_Textlist *a = Kel_Textlist_Create();
            Kel_Textlist_Append(a, ("alias_" + std::to_string(n)).c_str());
            Kel_Textlist_Append(a, ("10." + std::to_string(n / 65536) + "." +
                                    std::to_string(n / 256 % 256) + "." + std::to_string(n % 256))
                                       .c_str());
            Nt_Node_Aliases_Set(site, a);
            n++;
        }
        ok = true;
    }
    NtT_Model *model() { return env->model; }
};

// Each size is built once, on first use and outside the timed loops, then shared by the benchmarks
// that ask for it, so changes one of them makes to the network are seen by the next. A failed
// build stays in the map and is not tried again.
Collect_Env *collect_env(benchmark::State &state) {
    static std::map<int, std::unique_ptr<Collect_Env>> envs;
    int n = static_cast<int>(state.range(0));
    auto &e = envs[n];
    if (!e) e = std::make_unique<Collect_Env>(n);
    if (!e->ok) {
        state.SkipWithError("the network could not be built");
        return nullptr;
    }
    // Networks of several sizes live side by side, so the wanted one is made current on each call,
    // with the top level shown and the driver cleared of what the last benchmark left.
    nt_install_env(e->env);
    nt_subnet_install(0);
    hux::driver::reset();
    return e.get();
}

void per_node(benchmark::State &state) {
    // The library multiplies this by the iterations and divides by the measured time: 10,000 nodes
    // over 50 iterations in 2 seconds show as 250,000 nodes/s.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

/* Reselect every node whose name is below a text, all subnets in scope:
** the candidates rebuilt (the model changed), the criteria applied. */
void BM_Collect_Logic_Apply(benchmark::State &state) {
    Collect_Env *e = collect_env(state);
    if (!e) return;
    // The criterion is set up through the dialog, before timing starts: row 0 gets its attribute
    // from column 1 and its operator from column 2. The value is then written straight into the
    // criterion.
    nt_logic();
    HuxT_Dbox *d = nt_logic_state()->dbox;
    hux::driver::set_check(d, "c_child", true);
    hux::driver::set_check(d, "c_other", true);
    hux::driver::click_cell(d, "t_attr_sel", 0, 1);
    hux::driver::choose_cell_menu(d, "t_attr_sel", "name");
    hux::driver::click_cell(d, "t_attr_sel", 0, 2);
    hux::driver::choose_cell_menu(d, "t_attr_sel", " < ");
    auto *c = static_cast<NtT_Logic_Criterion *>(nt_logic_state()->criteria->items[0]);
    Kel_Str_Dyn_Replace(&c->value_text, "node_5");
    for (auto _ : state) {
        // Set again in each pass, so that the rebuild is measured every time and not just in the
        // first one.
        nt_logic_state()->dirty = 1;
        nt_logic_sel_crit_apply();
    }
    hux::driver::press_button(d, "cancel");
    per_node(state);
}

void BM_Collect_Alias_Unique(benchmark::State &state) {
    Collect_Env *e = collect_env(state);
    if (!e) return;
    NtE_Verify_Aliases = 1;
    for (auto _ : state) {
        KelT_Ll_Desc *pairs = Nt_Hname_Site_Pair_List_Generate();
        KelT_Ll_Desc *dups = Nt_Verify_Aliases_Unique(pairs);
        benchmark::DoNotOptimize(dups->count);
        // Both lists are this caller's to free, and the time for that is counted with the check.
        Nt_Hname_Alias_Pair_List_Destroy(dups);
        Nt_Hname_Site_Pair_List_Destroy(pairs);
    }
    per_node(state);
}

void BM_Collect_Alias_Export(benchmark::State &state) {
    Collect_Env *e = collect_env(state);
    if (!e) return;
    for (auto _ : state) nt_aliases_export_to_text(e->file.c_str());
    per_node(state);
}

/* Merge without overwrite, the aliases then cleaned by the uniqueness
** check (every alias comes back once more and goes again). */
void BM_Collect_Alias_Import(benchmark::State &state) {
    Collect_Env *e = collect_env(state);
    if (!e) return;
    // Written here, untimed, so that the import has its input even when the filter selects this
    // benchmark alone.
    nt_aliases_export_to_text(e->file.c_str());
    for (auto _ : state) {
        KelT_Ll_Desc *dups = nt_aliases_import_from_text(e->file.c_str(), 0);
        Nt_Hname_Alias_Pair_List_Destroy(dups);
    }
    per_node(state);
}

void BM_Collect_Report(benchmark::State &state) {
    Collect_Env *e = collect_env(state);
    if (!e) return;
    for (auto _ : state) {
        nt_print_rep();
        benchmark::DoNotOptimize(obj_rep_last_line_count());
        // Without this the pads would pile up over the iterations; its cost is part of the
        // measured time.
        hux::driver::reset(); /* the report's pad */
    }
    per_node(state);
}

void BM_Collect_Summary(benchmark::State &state) {
    Collect_Env *e = collect_env(state);
    if (!e) return;
    // The column lists are built once and reused by each pass, so they are freed after the loop.
    // Opening and closing the output file is timed.
    KelT_Textlist *summary = Kel_Textlist_Create(), *detail = Kel_Textlist_Create();
    Kel_Textlist_Append(summary, "model");
    Kel_Textlist_Append(summary, "name");
    Kel_Textlist_Append(detail, "model");
    std::string path = e->base.dir + "/summary.txt";
    for (auto _ : state) {
        KelT_File *f = Kel_File_Open(path.c_str(), 2);
        nt_csv_rep_generate(e->model(), f, summary, summary, detail, detail, "", "");
        Kel_File_Close(f);
    }
    Kel_Textlist_Destroy(summary);
    Kel_Textlist_Destroy(detail);
    per_node(state);
}

} // namespace

// The argument is both the node count and the key of the shared network, so another size needs
// just another Arg here.
BENCHMARK(BM_Collect_Logic_Apply)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect_Alias_Unique)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect_Alias_Export)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect_Alias_Import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect_Report)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Collect_Summary)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
