// Benchmarks of a topology import's conversions: a server's topology
// source of 10,000 devices (each with a port) in 100 segments and 20,000
// links read, made the intermediate model of its root submap, translated by
// a dictionary and converted into a network model matched against a
// self-description database, with its questions put into a project's
// question and answer database; each step alone and the whole.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdio.h>

#include <memory>
#include <string>

#include "gaw.h"
#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "varlu_int.h"

namespace {

const int kSegments = 100, kPerSegment = 100;

/* The source text, the dictionary and the self-description database. */
struct Topology_Setup {
    tk::Temp_Dir temp{"bench_topology"};
    std::string text;
    Gaw_Dict dict;
    std::unique_ptr<Jor_Database> selfdesc;
    Topology_Setup() {
        const char *dirs[] = {temp.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        KelX_Error_Echo_Set(0);
        tk::net_table_install();
        text = "topology source 1\nplatform varqx\nsubmap root - Root subnet 0 0\n"
               "submap net root Net network 0 0\n";
        char line[256];
        for (int s = 0; s < kSegments; s++) {
            snprintf(line, sizeof line, "submap s%d net \"Seg %d\" segment %d 0\n", s, s, s);
            text += line;
            for (int d = 0; d < kPerSegment; d++) {
                snprintf(line, sizeof line,
                         "device d%d.%d s%d fixed \"dev %d\" router %d %d\n"
                         "charact d%d.%d type %s\nport d%d.%d.p d%d.%d point p0\n",
                         s, d, s, d, d % 10, d / 10, s, d, d % 2 ? "rtr" : "ws", s, d, s, d);
                text += line;
            }
            for (int d = 0; d < kPerSegment; d++)
                for (int step = 1; step <= 2; step++) {
                    snprintf(line, sizeof line, "link l%d.%d.%d s%d duplex l%d.%d.%d d%d.%d.p d%d.%d\n",
                             s, d, step, s, s, d, step, s, d, s, (d + step) % kPerSegment);
                    text += line;
                }
        }
        std::string d = "characteristic dictionary 1\nplatform varqx\n"
                        "charact type \"machine type\"\nvalue \"machine type\" rtr router\n";
        dict.read_text(d.data(), d.size(), "bench");
        std::string db_path = temp.file(std::string("selfdesc") + Kel_Tfile_Suffix(JORC_SELFDESC_FILE_KIND));
        sqlite3 *db = nullptr;
        sqlite3_open(db_path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA application_id = 1246712403; PRAGMA user_version = 1;"
                     "CREATE TABLE model(id INTEGER PRIMARY KEY, name TEXT NOT NULL, kind INTEGER NOT NULL,"
                     " priority INTEGER NOT NULL, stamp REAL NOT NULL);"
                     "CREATE UNIQUE INDEX model_name ON model(kind, name);"
                     "CREATE TABLE charact(model INTEGER NOT NULL, position INTEGER NOT NULL,"
                     " part INTEGER NOT NULL, name TEXT NOT NULL, comparator INTEGER NOT NULL,"
                     " value TEXT NOT NULL, PRIMARY KEY(model, position));"
                     "INSERT INTO model VALUES(1,'router',1,2,0.0);"
                     "INSERT INTO model VALUES(2,'ethernet',2,0,0.0);"
                     "INSERT INTO charact VALUES(1,0,0,'machine type',0,'router');"
                     "INSERT INTO charact VALUES(2,0,0,'data rate',2,'1 TO 100000000');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        selfdesc = std::make_unique<Jor_Database>("selfdesc", nullptr);
    }
};

Topology_Setup &setup() {
    static Topology_Setup s;
    return s;
}

/* Converts the model into a fresh network and a fresh project database. */
void network_convert(Gaw_Model &m, benchmark::State &state) {
    NtT_Model net{};
    nt_model_init(&net);
    nt_model_top_subnet_add(&net);
    Jor_Response_Tree tree;
    std::unique_ptr<Jor_Response_Subtree> sub(tree.get_subtree("", "", 0));
    Jor_Question_Response q(sub.get());
    Gaw_Progress progress;
    m.convert(&net, setup().selfdesc.get(), &q, &progress);
    if (progress.get_num_sites() != 1 + kSegments + kSegments * kPerSegment ||
        progress.get_num_links() != 2 * kSegments * kPerSegment)
        state.SkipWithError("the network is not whole");
    state.counters["unmatched"] = progress.get_num_done();
    nt_model_free(&net);
}

void BM_Topology_Read(benchmark::State &state) {
    const std::string &text = setup().text;
    for (auto _ : state) {
        Vlimport_Source s;
        std::string why;
        if (vlimport_source_read_text(text.data(), text.size(), s, why) != 1) state.SkipWithError(why.c_str());
        benchmark::DoNotOptimize(s.records.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Topology_Read)->Unit(benchmark::kMillisecond);

void BM_Topology_Model(benchmark::State &state) {
    Vlimport_Source s;
    std::string why;
    vlimport_source_read_text(setup().text.data(), setup().text.size(), s, why);
    for (auto _ : state) {
        std::unique_ptr<Gaw_Model> m(vlimport_source_convert(s, 0, 1, 0));
        m->translate_characteristics(&setup().dict);
        benchmark::DoNotOptimize(m->num_entities());
    }
}
BENCHMARK(BM_Topology_Model)->Unit(benchmark::kMillisecond);

void BM_Topology_Network(benchmark::State &state) {
    Vlimport_Source s;
    std::string why;
    vlimport_source_read_text(setup().text.data(), setup().text.size(), s, why);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Gaw_Model> m(vlimport_source_convert(s, 0, 1, 0));
        m->translate_characteristics(&setup().dict);
        state.ResumeTiming();
        network_convert(*m, state);
    }
}
BENCHMARK(BM_Topology_Network)->Unit(benchmark::kMillisecond);

/* The whole: read, model, translation, network and questions. */
void BM_Topology_Whole(benchmark::State &state) {
    const std::string &text = setup().text;
    for (auto _ : state) {
        Vlimport_Source s;
        std::string why;
        vlimport_source_read_text(text.data(), text.size(), s, why);
        std::unique_ptr<Gaw_Model> m(vlimport_source_convert(s, 0, 1, 0));
        m->translate_characteristics(&setup().dict);
        network_convert(*m, state);
    }
}
BENCHMARK(BM_Topology_Whole)->Unit(benchmark::kMillisecond);

} // namespace
