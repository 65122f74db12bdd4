// Benchmarks of the traffic import's run: 1,000 archives of two traffic
// servers, 1,000,000 rows in all, imported into a scenario over a network
// of 1,000 nodes (each server's archives combined by the traffic archive
// stand-in, the second server's manager merged into the first's, the
// summary and the import log written) at 250, 500 and 1,000 archives
// beside a plain pass over the same files that reads them, cuts their rows
// into fields and sums each pair's bits and packets; and the summary alone
// over managers of growing size.  The program answers the project editor's
// getters and its traffic wrapper's entries, found by name.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <unordered_map>
#include <string>
#include <vector>

#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "nt_fsb.h"
#include "pj.h"
#include "wyt.h"

namespace {

// Both are set by each Setup and read by the C entry points after the namespace, which is how the
// import run reaches the scenario under test. They hold one project at a time, so two Setups must
// not be alive together.
PjT_Project *g_project = nullptr;
PjT_Scenario *g_scenario = nullptr;

/* A network of 1,000 nodes in 10 subnets; two servers' folders of
** `archives` archives in all (half each) of 60 one-minute intervals, each
** of `rows` rows between random nodes named by hierarchical name. */
struct Setup {
    tk::Temp_Dir temp{"bench_traffic_import"};
    NtT_Model model{};
    NtT_Env_State network_env{};
    PjT_Wyt_Manager_Wrap wrap{};
    // This state points at network_env and wrap in the same object, so it is valid only while the
    // Setup stays where it was built.
    PjT_Tool_Scenario_State state{};
    std::vector<std::string> files; /* every archive written */
    Setup(int archives, int rows) {
        KelX_Error_Echo_Set(0);
        tk::net_table_install();
        nt_model_init(&model);
        nt_model_top_subnet_add(&model);
        std::vector<std::string> names;
        for (int s = 0; s < 10; s++) {
            const std::string sn = "s" + std::to_string(s);
            NtT_Site *sub = tk::add_site(&model, NtC_Site_Fixed_Subnet, sn.c_str(), 0);
            for (int n = 0; n < 100; n++) {
                const std::string name = "n" + std::to_string(n);
                tk::add_site(&model, NtC_Site_Fixed_Node, name.c_str(), sub->id);
                // Node names repeat in every subnet (there are ten called n42), so the rows use
                // the hierarchical form, such as s3.n42, which is unique among the 1,000.
                names.push_back(sn + "." + name);
            }
        }
        const std::string models = temp.file("models"), root = temp.file("servers");
        // The root stands before its two folders in the list because mkdir creates one level only.
        for (const std::string &d : {models, root, root + "/srvA", root + "/srvB"}) mkdir(d.c_str(), 0755);
        const char *dirs[] = {models.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        Kel_Pref_Text_Set("VexE_Server_Root", root.c_str());
        // The fixed seed makes repeated runs of the same build draw the same rows.
        std::mt19937 rng(7);
        std::uniform_int_distribution<size_t> pick(0, names.size() - 1);
        for (int k = 0; k < archives; k++) {
            // The header's figures must agree: 4600 - 1000 is 3600 seconds, which is 60 intervals
            // of 60. The rates line is left open here for the loop below to add one value per
            // interval.
            std::string t = "#traffic_archive\t1\nhost\tprobe\ndevice\teth0\nmedia\tEthernet\nspeed\t1e8\n"
                            "start\t1000\nend\t4600\ninterval_start\t1000\ninterval_end\t4600\ninterval\t60\n"
                            "intervals\t60\nrates";
            for (int i = 0; i < 60; i++) t += "\t8000";
            t += "\nrows\t" + std::to_string(rows) + "\n";
            // Fields are source, destination, interval index, bits and packets. With 1,000 rows,
            // intervals 0 to 39 get 17 rows each and 40 to 59 get 16.
            for (int r = 0; r < rows; r++)
                t += names[pick(rng)] + "\t" + names[pick(rng)] + "\t" + std::to_string(r % 60) + "\t8000\t1\n";
            // Even numbers go to srvA and odd ones to srvB; the import benchmark rebuilds the file
            // names from this same parity.
            const std::string folder = root + (k % 2 ? "/srvB" : "/srvA");
            files.push_back(folder + "/a" + std::to_string(k) + ".arc");
            tk::file_put(files.back(), t);
        }
        network_env.model = &model;
        state.network_env = &network_env;
        state.traffic = &wrap;
        g_project = pj_project_create("B");
        g_scenario = pj_scenario_create("base");
        pj_project_scenario_append(g_project, g_scenario);
        pj_scenario_model_state_set(g_scenario, &state);
    }
    // The state is detached first, since it is a member here and not the project's to release. The
    // last manager stored in wrap belongs to this object and goes before the model.
    ~Setup() {
        pj_scenario_model_state_set(g_scenario, nullptr);
        pj_project_destroy(g_project);
        delete wrap.manager;
        nt_model_free(&model);
    }
};

/* The whole run of an Import over every archive of both servers. */
void BM_TrafficImportRun(benchmark::State &st) {
    const int archives = static_cast<int>(st.range(0)), rows = static_cast<int>(st.range(1));
    Setup s(archives, rows);
    for (auto _ : st) {
        st.PauseTiming();
        // Each pass starts with no traffic. The pointer must be cleared as well as deleted, or
        // pj_wyt_manager_set would delete the old manager a second time when the import hands over
        // a new one.
        delete s.wrap.manager;
        s.wrap.manager = nullptr;
        KelT_Textlist *servers = Kel_Textlist_Create();
        Kel_Textlist_Append(servers, "srvA");
        Kel_Textlist_Append(servers, "srvB");
        HuxT_Dbox *d = nt_fsb_create("Traffic Import", Vex_Server::enumerate("", servers, nullptr),
                                     nt_import_traf_left, nt_import_traf_right, nullptr, &s.model, nullptr);
        Kel_Textlist_Destroy(servers);
        KelT_Ll_Desc *selection = Kel_Ll_Create();
        KelT_Ll_Desc *list = nt_fsb_state_get(d)->server_lptr;
        for (int i = 0; i < Kel_Ll_Count(list); i++) {
            auto *server = static_cast<Vex_Server *>(Kel_Ll_Position_N(list, i));
            auto *item = static_cast<NtT_Fsb_Selection_Item *>(Kel_Alloc_Memory(sizeof(NtT_Fsb_Selection_Item)));
            item->server = server;
            item->archive_lptr = Kel_Ll_Create();
            // Server i takes archives i, i + 2 and so on, which relies on the list keeping the
            // order srvA, srvB. With 250 archives that is 0 to 248 and 1 to 249, 125 each.
            for (int k = i; k < archives; k += 2) {
                Vex_Archive_Desc *a = Vex_Archive_Desc::create(server, ("a" + std::to_string(k) + ".arc").c_str());
                // Headers are loaded while the clock is stopped, so this cost is not part of the
                // measured run.
                a->load_header();
                Kel_Ll_Append_Tail(item->archive_lptr, a);
            }
            Kel_Ll_Append_Tail(selection, item);
        }
        st.ResumeTiming();
        nt_import_traf_ok(selection, d);
        st.PauseTiming();
        // The selection is still the caller's after the import. It is released before the dialog,
        // whose server list its items point into.
        for (int i = 0; i < Kel_Ll_Count(selection); i++) {
            auto *item = static_cast<NtT_Fsb_Selection_Item *>(Kel_Ll_Position_N(selection, i));
            Kel_Ll_Destroy(item->archive_lptr);
            Kel_Free_Memory(item);
        }
        Kel_Ll_Destroy(selection);
        Hux_Dbox_Destroy(d);
        // The clock must be running again when the pass ends, because the next PauseTiming expects
        // a running timer.
        st.ResumeTiming();
    }
    st.counters["rows"] = static_cast<double>(archives) * rows;
    st.SetItemsProcessed(st.iterations() * archives * static_cast<int64_t>(rows));
}
// The pass count is fixed; the library would otherwise choose it from timed work alone, leaving
// out the long untimed preparation.
BENCHMARK(BM_TrafficImportRun)
    ->Args({250, 1000})
    ->Args({500, 1000})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

/* The peer: every archive read whole, its rows cut into their five fields,
** the numbers read and each pair's bits and packets summed. */
void BM_TrafficImportPlainRows(benchmark::State &st) {
    const int archives = static_cast<int>(st.range(0)), rows = static_cast<int>(st.range(1));
    Setup s(archives, rows);
    for (auto _ : st) {
        std::unordered_map<std::string, std::pair<double, double>> sums;
        long cut = 0;
        std::string text;
        for (const std::string &f : s.files) {
            FILE *in = std::fopen(f.c_str(), "rb");
            // A file that cannot be opened is passed over here, but its rows are then missing from
            // the count checked after the loop.
            if (!in) continue;
            std::fseek(in, 0, SEEK_END);
            text.resize(static_cast<size_t>(std::ftell(in)));
            std::fseek(in, 0, SEEK_SET);
            if (std::fread(text.data(), 1, text.size(), in) != text.size()) st.SkipWithError("short read");
            std::fclose(in);
            size_t at = text.find("\nrows\t");
            // Searching from at + 1 steps over the newline that begins the match, so the result is
            // the end of the rows line and the first row follows it. Without a rows line the
            // position is the end of the text and nothing is cut.
            at = at == std::string::npos ? text.size() : text.find('\n', at + 1) + 1;
            while (at < text.size()) {
                size_t end = text.find('\n', at);
                if (end == std::string::npos) end = text.size();
                // The views point into text, so they hold only until the next file is read into
                // it.
                std::string_view line(text.data() + at, end - at), field[5];
                int n = 0;
                for (size_t b = 0; n < 5;) {
                    size_t tab = line.find('\t', b);
                    field[n++] = line.substr(b, tab == std::string_view::npos ? line.size() - b : tab - b);
                    if (tab == std::string_view::npos) break;
                    b = tab + 1;
                }
                // from_chars leaves its target untouched on failure, so a missing or unreadable
                // number adds zero.
                double bits = 0, packets = 0;
                std::from_chars(field[3].data(), field[3].data() + field[3].size(), bits);
                std::from_chars(field[4].data(), field[4].data() + field[4].size(), packets);
                std::string key(field[0]);
                // Fields cannot contain a tab, so the separator keeps different pairs from sharing
                // a key. Direction counts: A to B and B to A are summed apart.
                key += '\t';
                key += field[1];
                auto &sum = sums[key];
                sum.first += bits;
                sum.second += packets;
                cut++;
                at = end + 1;
            }
        }
        if (cut != static_cast<long>(archives) * rows) st.SkipWithError("rows missing");
        benchmark::DoNotOptimize(sums.size());
    }
    st.counters["rows"] = static_cast<double>(archives) * rows;
    st.SetItemsProcessed(st.iterations() * archives * static_cast<int64_t>(rows));
}
BENCHMARK(BM_TrafficImportPlainRows)
    ->Args({250, 1000})
    ->Args({500, 1000})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

/* The summary over a manager of n pairs of 60 elements each. */
void BM_TrafficImportSummary(benchmark::State &st) {
    const int pairs = static_cast<int>(st.range(0));
    WytT_Manager m(0);
    std::vector<int> ids;
    for (int i = 0; i < 1000; i++) ids.push_back(m.add_mapping(("n" + std::to_string(i)).c_str()));
    for (int p = 0; p < pairs; p++) {
        WytT_Data_List l;
        for (int e = 0; e < 60; e++) l.append(1000 + 60 * e, 1060 + 60 * e, 8000, 1);
        // The destination lies p / 1000 + 1 places after the source, so no pair repeats or joins a
        // node to itself at these sizes: p = 0 gives 0 to 1, p = 1000 gives 0 to 2.
        m.insert_data(ids[p % 1000], ids[(p / 1000 + p + 1) % 1000], &l);
    }
    for (auto _ : st) {
        NtT_import_traffic_summary_data sum;
        nt_import_summary_data_init(&sum);
        nt_import_summary_data_record(&sum, &m);
        benchmark::DoNotOptimize(sum.bits);
    }
    st.SetItemsProcessed(st.iterations() * pairs * 60);
}
BENCHMARK(BM_TrafficImportSummary)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

// These definitions stand outside the unnamed namespace, which would give them internal linkage
// and hide them from a lookup by name.
extern "C" PjT_Project *pj_tool_global_project_get(void) { return g_project; }
extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) { return g_scenario; }
extern "C" WytT_Manager *pj_wyt_get(PjT_Wyt_Manager_Wrap *wrap) { return wrap ? wrap->manager : nullptr; }
// Takes ownership of the manager and deletes the one it replaces. Without a scenario, state or
// wrapper nothing is stored and the manager stays with the caller.
extern "C" void pj_wyt_manager_set(WytT_Manager *manager) {
    auto *state = g_scenario ? static_cast<PjT_Tool_Scenario_State *>(pj_scenario_model_state_get(g_scenario))
                             : nullptr;
    if (!state || !state->traffic) return;
    // Setting the same manager again must not delete it, or the wrapper would keep a dangling
    // pointer.
    if (state->traffic->manager != manager) delete state->traffic->manager;
    state->traffic->manager = manager;
}
