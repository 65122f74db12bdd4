// Benchmarks of a topology import's conversions: a server's topology
// source of devices (each with a port) in segments of 100 with two links a
// device read, made the intermediate model of its root submap, translated by
// a dictionary and converted into a network model matched against a
// self-description database, with its questions put into a project's
// question and answer database; each step alone at 10,000 devices, and the
// whole at 25,000, 50,000 and 100,000 devices beside its peer, a plain
// tokenizer of the same text that builds an index of its records' ids.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdio.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gaw.h"
#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "varlu_int.h"

namespace {

const int kSegments = 100, kPerSegment = 100;

/* The source text of segments of kPerSegment devices, the dictionary and
** the self-description database. */
struct Topology_Setup {
    tk::Temp_Dir temp{"bench_topology"};
    std::string text;
    int segments;
    Gaw_Dict dict;
    std::unique_ptr<Jor_Database> selfdesc;
    explicit Topology_Setup(int segments_) : segments(segments_) {
        const char *dirs[] = {temp.c_str()};
        Kel_Tfile_Dirs_Set(1, dirs);
        KelX_Error_Echo_Set(0);
        tk::net_table_install();
        text = "topology source 1\nplatform varqx\nsubmap root - Root subnet 0 0\n"
               "submap net root Net network 0 0\n";
        char line[256];
        for (int s = 0; s < segments; s++) {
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

/* The setup of that many segments, made once. */
Topology_Setup &setup(int segments = kSegments) {
    static std::map<int, std::unique_ptr<Topology_Setup>> made;
    auto &s = made[segments];
    if (!s) s = std::make_unique<Topology_Setup>(segments);
    return *s;
}

/* Converts the model into a fresh network and a fresh project database. */
void network_convert(Gaw_Model &m, benchmark::State &state, int segments = kSegments) {
    NtT_Model net{};
    nt_model_init(&net);
    nt_model_top_subnet_add(&net);
    Jor_Response_Tree tree;
    std::unique_ptr<Jor_Response_Subtree> sub(tree.get_subtree("", "", 0));
    Jor_Question_Response q(sub.get());
    Gaw_Progress progress;
    m.convert(&net, setup(segments).selfdesc.get(), &q, &progress);
    if (progress.get_num_sites() != 1 + segments + segments * kPerSegment ||
        progress.get_num_links() != 2 * segments * kPerSegment)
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

/* The whole: read, model, translation, network and questions, at
** 250, 500 and 1,000 segments (25,000 to 100,000 devices). */
void BM_Topology_Whole(benchmark::State &state) {
    const int segments = static_cast<int>(state.range(0));
    Topology_Setup &su = setup(segments);
    const std::string &text = su.text;
    for (auto _ : state) {
        Vlimport_Source s;
        std::string why;
        vlimport_source_read_text(text.data(), text.size(), s, why);
        std::unique_ptr<Gaw_Model> m(vlimport_source_convert(s, 0, 1, 0));
        m->translate_characteristics(&su.dict);
        network_convert(*m, state, segments);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.SetComplexityN(segments * kPerSegment);
}
BENCHMARK(BM_Topology_Whole)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

/* The peer: the same text cut into lines and blank-separated fields (a
** quoted field read to its closing quote, its escapes taken), each
** record's id (its second field) put into a hash index with its line. */
void BM_Topology_Plain_Tokenizer(benchmark::State &state) {
    const int segments = static_cast<int>(state.range(0));
    const std::string &text = setup(segments).text;
    for (auto _ : state) {
        std::unordered_map<std::string, size_t> ids;
        std::vector<std::string> fields;
        size_t pos = 0, line = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string::npos) end = text.size();
            fields.clear();
            for (size_t i = pos; i < end;) {
                if (text[i] == ' ') {
                    i++;
                    continue;
                }
                std::string f;
                if (text[i] == '"') {
                    for (i++; i < end && text[i] != '"'; i++) f += text[i] == '\\' ? text[++i] : text[i];
                    i++;
                } else {
                    size_t j = text.find(' ', i);
                    if (j == std::string::npos || j > end) j = end;
                    f.assign(text, i, j - i);
                    i = j;
                }
                fields.push_back(std::move(f));
            }
            if (fields.size() > 1) ids.emplace(fields[1], line);
            line++;
            pos = end + 1;
        }
        benchmark::DoNotOptimize(ids.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.SetComplexityN(segments * kPerSegment);
}
BENCHMARK(BM_Topology_Plain_Tokenizer)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
