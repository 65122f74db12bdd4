/*
** Benchmarks of the question and answer browser over a project database
** of 100,000 elements (1,000 subnets, each of 33 nodes with two ports; a
** node in ten with an open question): the browser's opening (the database
** read, the dictionary filled, the filter applied and the tree made), the
** tree made under "All" and the whole tree recoloured, and the read of the
** database beside a plain read of its rows through SQLite; and the merge
** of another project's answers into a database of 10,000 and of 100,000
** elements.  Run in a
** Release build:
**
**   build/bin/nme_bench_rdb
*/
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "hux_driver.h"
#include "nt_rdb.h"

namespace {

PjT_Project *g_project = nullptr;
PjT_Scenario *g_scenario = nullptr;

} // namespace

/* The project editor's getters, which the browser finds by name. */
extern "C" PjT_Project *pj_tool_global_project_get(void) { return g_project; }
extern "C" PjT_Scenario *pj_tool_global_scenario_get(void) { return g_scenario; }

namespace {

constexpr int kSubnets = 1000, kNodes = 33;

Jor_Response_Tree_Pair *pair(const char *c, const char *v, JorT_Bool required) {
    auto *p = new Jor_Response_Tree_Pair(c, v);
    p->set_required(required);
    return p;
}

/* The model directory with the project "big" and its database. */
struct Rdb_Env {
    std::string dir;
    int elements = 0;
    Rdb_Env() {
        char templ[] = "/tmp/nme_bench_rdb_XXXXXX";
        if (!mkdtemp(templ)) return;
        dir = templ;
        const char *d = dir.c_str();
        Kel_Tfile_Dirs_Set(1, &d);
        KelX_Error_Echo_Set(0);
        g_project = pj_project_create("big");
        g_scenario = pj_scenario_create("s");
        pj_project_scenario_append(g_project, g_scenario);
        Jor_Response_Tree t("big");
        Jor_Response_Tree_Node *top = t.root_make("top");
        elements = 1;
        for (int s = 0; s < kSubnets; s++) {
            Jor_Response_Tree_Node *sub = top->add_child(("subnet_" + std::to_string(s)).c_str(), JorC_Type_Subnet, nullptr);
            elements++;
            for (int n = 0; n < kNodes; n++) {
                Jor_Response_Tree_Node *node = sub->add_child(("node_" + std::to_string(n)).c_str(), JorC_Type_Node, nullptr);
                node->get_entry()->add_pair(pair("machine type", n % 10 ? "router" : "", n % 10 ? JorC_No : JorC_Yes));
                node->get_entry()->add_pair(pair("node model", "router", JorC_No));
                node->get_entry()->add_pair(pair("location", ("hall " + std::to_string(n)).c_str(), JorC_No));
                for (const char *port : {"p0", "p1"}) {
                    Jor_Response_Tree_Node *p = node->add_child(port, JorC_Type_Port, nullptr);
                    p->get_entry()->add_pair(pair("interface type", "Ethernet", JorC_No));
                    p->get_entry()->add_pair(pair("data rate", "100000000", JorC_No));
                }
                elements += 3;
            }
        }
        t.write();
    }
    ~Rdb_Env() {
        pj_project_destroy(g_project);
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

Rdb_Env &env() {
    static Rdb_Env e;
    return e;
}

void BM_RDb_Browser_Open(benchmark::State &state) {
    env();
    for (auto _ : state) {
        HuxT_Dbox *d = nt_response_db_edit_core(0);
        if (!d) {
            state.SkipWithError("the browser did not open");
            return;
        }
        state.PauseTiming();
        Hux_Dbox_Destroy(d);
        state.ResumeTiming();
    }
    state.counters["elements"] = env().elements;
}
BENCHMARK(BM_RDb_Browser_Open)->Unit(benchmark::kMillisecond);

/* The tree under "All" and the whole tree recoloured, over one browser. */
struct Open_Browser {
    HuxT_Dbox *d = nullptr;
    NtT_RDb_Edit_State *st = nullptr;
    Open_Browser() {
        env();
        d = nt_response_db_edit_core(0);
        st = nt_rdb_browser_state(d);
        hux::driver::choose_popup(d, "filter", "All"); /* every element in the tree */
    }
    ~Open_Browser() { Hux_Dbox_Destroy(d); }
};

void BM_RDb_Tree_Create(benchmark::State &state) {
    Open_Browser b;
    for (auto _ : state) {
        int flag = 0;
        HuxT_Tree_Node *root = nt_rdb_tree_create(b.st->root, b.st, &flag);
        state.PauseTiming();
        Hux_Tree_Node_Destroy(root);
        state.ResumeTiming();
    }
    state.counters["elements"] = env().elements;
}
BENCHMARK(BM_RDb_Tree_Create)->Unit(benchmark::kMillisecond);

void BM_RDb_Recursive_Color_Filter_Apply(benchmark::State &state) {
    Open_Browser b;
    HuxT_Control *tree = nt_rdb_browser_tree(b.d);
    int flag = 0;
    for (auto _ : state) {
        nt_rdb_recursive_color_filter_apply(Hux_Ctl_Tree_Root_Get(tree), &flag);
        benchmark::DoNotOptimize(flag);
    }
}
BENCHMARK(BM_RDb_Recursive_Color_Filter_Apply)->Unit(benchmark::kMillisecond);

void BM_RDb_Read(benchmark::State &state) {
    env();
    for (auto _ : state) {
        Jor_Response_Tree t;
        benchmark::DoNotOptimize(t.read("big"));
    }
}
BENCHMARK(BM_RDb_Read)->Unit(benchmark::kMillisecond);

/* The floor: the file into memory, opened by SQLite, and every row of both
** tables read into strings. */
void BM_RDb_Plain_Read(benchmark::State &state) {
    env();
    for (auto _ : state) {
        size_t size = 0;
        char *data = Kel_Tfile_Read_Text(JORC_QA_FILE_KIND, "big", &size);
        sqlite3 *db = nullptr;
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
        auto *copy = static_cast<unsigned char *>(sqlite3_malloc64(size));
        std::memcpy(copy, data, size);
        sqlite3_deserialize(db, "main", copy, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        std::vector<std::string> texts;
        texts.reserve(1000000);
        long long numbers = 0; /* the integers, summed */
        for (const char *sql : {"SELECT id, parent, name, type, unique_name FROM element ORDER BY id",
                                "SELECT element, charact, value, required, intend FROM pair ORDER BY element, position"}) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < 5; c++) {
                    if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                        texts.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
                    else
                        numbers += sqlite3_column_int64(st, c);
                }
            sqlite3_finalize(st);
        }
        benchmark::DoNotOptimize(texts.data());
        benchmark::DoNotOptimize(numbers);
        sqlite3_close(db);
        Kel_Free_Memory(data);
    }
}
BENCHMARK(BM_RDb_Plain_Read)->Unit(benchmark::kMillisecond);

/* Two databases of subnets x 100 elements, the project's "target" as the
** import left it and "answers" holding the same elements with the user's
** answers: every node's location and every port's interface type, and one
** node per subnet the project lacks. */
void merge_databases(int subnets) {
    for (const char *name : {"target", "answers"}) {
        const bool answers = std::strcmp(name, "answers") == 0;
        const JorT_Bool intend = answers ? JorC_Yes : JorC_No;
        Kel_Tfile_Remove(JORC_QA_FILE_KIND, name);
        Jor_Response_Tree named(name);
        Jor_Response_Tree_Node *top = named.root_make("top");
        for (int s = 0; s < subnets; s++) {
            Jor_Response_Tree_Node *sub = top->add_child(("subnet_" + std::to_string(s)).c_str(), JorC_Type_Subnet, nullptr);
            for (int n = 0; n < kNodes + (answers ? 1 : 0); n++) {
                Jor_Response_Tree_Node *node = sub->add_child(("node_" + std::to_string(n)).c_str(), JorC_Type_Node, nullptr);
                node->get_entry()->add_pair(pair("machine type", "router", JorC_No));
                Jor_Response_Tree_Pair *location = pair("location", answers ? "hall B" : "", JorC_Yes);
                location->set_intend(intend);
                node->get_entry()->add_pair(location);
                for (const char *port : {"p0", "p1"}) {
                    Jor_Response_Tree_Pair *type = pair("interface type", answers ? "FDDI" : "", JorC_Yes);
                    type->set_intend(intend);
                    node->add_child(port, JorC_Type_Port, nullptr)->get_entry()->add_pair(type);
                }
            }
        }
        named.write();
    }
    Kel_Tfile_Copy(JORC_QA_FILE_KIND, "target", "target_as_imported");
}

/* nt_response_db_merge of the answers into the project's database: both
** read, every element looked up, the project's written; the project's
** file is put back as imported before each run. */
void BM_RDb_Merge(benchmark::State &state) {
    env();
    merge_databases(static_cast<int>(state.range(0)));
    KelT_Textlist *names = Kel_Textlist_Create();
    Kel_Textlist_Append(names, "answers");
    for (auto _ : state) {
        state.PauseTiming();
        Kel_Tfile_Copy(JORC_QA_FILE_KIND, "target_as_imported", "target");
        state.ResumeTiming();
        nt_response_db_merge(names, "target");
    }
    Kel_Textlist_Destroy(names);
    Jor_Response_Tree merged("target");
    state.counters["elements"] = merged.get_values()->num_entries();
    hux::driver::reset(); /* the progress bars seen */
}
BENCHMARK(BM_RDb_Merge)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
