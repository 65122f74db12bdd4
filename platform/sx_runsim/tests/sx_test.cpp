/*
** Tests of the simulation programs and of the execution that starts them:
** the model's figures (one seed, the scaling factor, routes, queues and
** the quantities a statistic's name asks for), the program run on the
** bundled network (its results read back through the results reader, its
** log and animation history, its refusals and exit statuses), and the
** simulation-set library's execution of a sequence (the completion once,
** from the event loop, with its status; runs at once up to the
** preference; progress; a program that cannot start; a sequence destroyed
** while it runs).  The sets use the system's attribute tables.
*/
#include "attr_objtab.h"
#include "child_run.h"
#include "hux_driver.h"
#include "nme_testkit.h"
#include "nme_testkit_net.h"
#include "sx_sim.h"
#include "tavro.h"
#include "yarutl.h"
#include "yarutl_ah.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kBin = NME_BINARY_DIR "/bin";
const std::string kModels = NME_SOURCE_DIR "/examples/models";

/* A chain of n nodes joined by duplex links of the rate. */
sx::Network chain(int n, double link_rate = 1e6, double node_rate = 1) {
    sx::Network net;
    for (int i = 0; i < n; i++) net.nodes.push_back({"top.n" + std::to_string(i), node_rate});
    for (int i = 0; i + 1 < n; i++)
        net.links.push_back({"top.l" + std::to_string(i), i, i + 1, true, link_rate});
    return net;
}

double total(const std::vector<double> &v) { return std::accumulate(v.begin(), v.end(), 0.0); }

TEST(SxModel, OneSeedGivesTheSameFiguresAndAnotherSeedOthers) {
    sx::Config c;
    c.duration = 200;
    c.samples = 20;
    auto run = [&](uint64_t seed) {
        c.seed = seed;
        std::vector<sx::Probe> probes(1);
        probes[0].scope = sx::Scope::Global;
        probes[0].quantity = sx::Quantity::Delay;
        sx::simulate(chain(5), c, probes);
        return probes[0].values;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(SxModel, TheScalingFactorScalesThePacketsOffered) {
    sx::Config c;
    c.duration = 5000;
    std::vector<sx::Probe> none;
    c.scale = 1;
    sx::Outcome one = sx::simulate(chain(6), c, none);
    c.scale = 2;
    sx::Outcome two = sx::simulate(chain(6), c, none);
    double ratio = static_cast<double>(two.sent) / static_cast<double>(one.sent);
    EXPECT_GT(ratio, 1.9);
    EXPECT_LT(ratio, 2.1);
    c.scale = 0;
    EXPECT_EQ(sx::simulate(chain(6), c, none).sent, 0u);
}

TEST(SxModel, TheStatisticsNameTheirQuantity) {
    struct Case {
        const char *name;
        sx::Scope scope;
        sx::Quantity q;
    } cases[] = {
        {"ETE Delay", sx::Scope::Node, sx::Quantity::Delay},
        {"queuing delay", sx::Scope::Link, sx::Quantity::Delay},
        {"utilization", sx::Scope::Link, sx::Quantity::Utilisation},
        {"Utilisation", sx::Scope::Node, sx::Quantity::Packets}, /* a node is never busy */
        {"throughput (bits/sec)", sx::Scope::Link, sx::Quantity::Throughput},
        {"Traffic Received", sx::Scope::Global, sx::Quantity::Received},
        {"pk rcvd", sx::Scope::Node, sx::Quantity::Received},
        {"Traffic Sent", sx::Scope::Global, sx::Quantity::Sent},
        {"load", sx::Scope::Node, sx::Quantity::Packets},
        {"", sx::Scope::Global, sx::Quantity::Packets},
    };
    for (const Case &c : cases) EXPECT_EQ(sx::quantity_of(c.name, c.scope), c.q) << c.name;
}

/* Two nodes on one simplex link: every packet from a arrives, every packet
** from b has no route; the link's figures follow its rate. */
TEST(SxModel, PacketsFollowTheLinksAndQueueAtTheirRate) {
    sx::Network net = chain(2, 2000); /* a packet of 1000 bits takes half a second */
    net.links[0].duplex = false;
    sx::Config c;
    c.duration = 400;
    c.samples = 4;
    std::vector<sx::Probe> probes(5);
    probes[0] = {sx::Scope::Link, 0, sx::Quantity::Utilisation, {}};
    probes[1] = {sx::Scope::Link, 0, sx::Quantity::Sent, {}};
    probes[2] = {sx::Scope::Node, 1, sx::Quantity::Received, {}};
    probes[3] = {sx::Scope::Node, 0, sx::Quantity::Received, {}};
    probes[4] = {sx::Scope::Node, 0, sx::Quantity::Delay, {}};
    sx::Outcome o = sx::simulate(net, c, probes);
    ASSERT_GT(o.sent, 0u);
    EXPECT_GT(o.dropped, 0u);                     /* b's packets */
    EXPECT_LE(o.received + o.dropped, o.sent);    /* a few still in flight */
    EXPECT_GE(o.received + o.dropped + 2, o.sent);
    for (const sx::Probe &p : probes) EXPECT_EQ(p.values.size(), 4u);
    EXPECT_EQ(total(probes[1].values), total(probes[2].values) + (o.sent - o.received - o.dropped));
    /* a offers one packet a second of half a second each: busy about half the time */
    double util = total(probes[0].values) / 4;
    EXPECT_GT(util, 0.35);
    EXPECT_LT(util, 0.65);
    EXPECT_EQ(total(probes[3].values), 0);        /* nothing reaches a */
    for (double d : probes[4].values) EXPECT_EQ(d, 2e100); /* no delay without a packet */
    EXPECT_EQ(o.events, o.sent + total(probes[1].values));
}

TEST(SxModel, ANetworkOfOneNodeOrNoneSimulatesNothing) {
    sx::Config c;
    std::vector<sx::Probe> probes(1);
    for (int n : {0, 1}) {
        sx::Outcome o = sx::simulate(chain(n), c, probes);
        EXPECT_EQ(o.events, 0u);
        EXPECT_EQ(probes[0].values.size(), static_cast<size_t>(c.samples));
    }
}

/* ------------------------------------------------------------------------
** The program on the bundled network, in a folder of its own.
*/
class Program : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"sx_program"};
    void SetUp() override {
        ASSERT_GT(ZorI_Object_Table_Count, 0);
        const char *d = dir.c_str();
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, &d), 1);
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        for (const char *f : {"campus-baseline.nt.m", "campus.nt.m", "campus_probes.pb.m"})
            fs::copy_file(kModels + "/" + f, dir.file(f));
        fs::copy_file(kModels + "/campus-baseline.nt.m", dir.file("P-S.nt.m"));
        fs::copy_file(kModels + "/campus_probes.pb.m", dir.file("P-S.pb.m"));
    }
    void TearDown() override { Kel_Tfile_Dirs_Set(0, nullptr); }

    int sequences = 0;
    /* A new sequence file of one set "S" with the values given: its path. */
    std::string sequence(const std::vector<std::pair<const char *, std::string>> &texts,
                         const std::vector<std::pair<const char *, double>> &numbers = {},
                         const char *factor = nullptr) {
        std::string name = "exec" + std::to_string(++sequences);
        ExT_Model *seq = ex_model_create(name.c_str());
        ExT_Simset *set = ex_simset_create();
        EXPECT_NE(set, nullptr);
        obj_attr_set_str(set->object, "name", 0, "S");
        obj_attr_set_str(set->object, "network", 0, "P-S");
        obj_attr_set_str(set->object, "probe file", 0, "P-S");
        obj_attr_set_str(set->object, "vector file", 0, "P-S");
        obj_attr_set_str(set->object, "duration units", 0, "seconds");
        ex_simset_duration_attr_set(set, 600);
        ex_simset_collect_count_attr_set(set, 50);
        for (auto &[name, value] : texts) obj_attr_set_str(set->object, name, 0, value.c_str());
        for (auto &[name, value] : numbers) {
            if (std::string(name) == "duration") obj_attr_set_dbl(set->object, name, 0, value);
            else obj_attr_set_int(set->object, name, 0, static_cast<int>(value));
        }
        if (factor) ex_simset_simattr_value_set(set, "Traffic Scaling Factor", factor);
        EXPECT_EQ(ex_objbase_simset_add(seq, set), 1);
        EXPECT_EQ(ex_model_write_file(seq), 1);
        Kel_Tfile_Unlock_Forced(EXC_SEQ_FILE_KIND, name.c_str());
        ex_model_destroy(seq);
        return dir.file(name + ".seq");
    }
    childrun::Result run(const std::vector<std::string> &args, const char *prog = "sx_runsim") {
        std::vector<std::string> argv = {prog};
        argv.insert(argv.end(), args.begin(), args.end());
        return childrun::run(kBin + "/" + prog, argv, "/usr/bin:/bin", dir.path());
    }
    std::string bytes(const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    /* A probe of the probe model: its type (0 node, 7 link, 5 global) and
    ** what it names ("" for a global statistic's subnet and object). */
    struct Probe_Spec {
        int type;
        const char *subnet, *object, *statistic, *group = "";
    };
    /* Writes the probe model P-S of the probes, on the network P-S. */
    void probes_write(const std::vector<Probe_Spec> &probes) {
        std::ofstream out(dir.file("P-S.pb.m"));
        out << "{\"format\": \"nme-probe-model\", \"network\": \"P-S\", \"net_origin\": [0, 0],"
               " \"node_origin\": [0, 0], \"probe_origin\": [0, 0], \"type\": 0, \"version\": 1,"
               " \"probes\": [";
        auto attr = [&](const char *name, const std::string &value) {
            out << ", {\"f\": 2, \"n\": \"" << name << "\", \"v\": \"" << value << "\"}";
        };
        for (size_t i = 0; i < probes.size(); i++) {
            const Probe_Spec &p = probes[i];
            out << (i ? ", " : "") << "{\"id\": " << i + 1
                << ", \"object\": {\"attrs\": [{\"f\": 2, \"n\": \"name\", \"v\": \"p" << i + 1
                << "\"}";
            if (p.type != 5) {
                attr("subnet", p.subnet);
                attr(p.type == 7 ? "link" : "node", p.object);
            }
            if (*p.group) attr("group", p.group);
            attr("statistic", p.statistic);
            out << "]}, \"pos\": [0, 0], \"type\": " << p.type << "}";
        }
        out << "]}\n";
    }
    /* The values of a statistic of the results file. */
    std::vector<double> values(const char *name, const char *path) {
        std::vector<double> out;
        OvT_File *f = Ov_File_Open(name);
        if (!f) return out;
        VeT_Vector v;
        Ve_Init(&v);
        if (Ov_File_Vector_Build(f, path, &v) == 1) out.assign(v.ordinates, v.ordinates + v.length);
        Ve_Free(&v);
        Ov_File_Close(f);
        return out;
    }
};

TEST_F(Program, ARunWritesOneStatisticPerProbeUnderItsObject) {
    for (const char *prog : {"sx_runsim", "sx_cosim"}) {
        std::string seq = sequence({});
        childrun::Result r = run({seq, "S", dir.path()}, prog);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(std::string(prog) + ": P-S, 6 nodes, 5 links, 3 statistics"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("simulated 300 of 600 seconds"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("done: "), std::string::npos);
        OvT_File *f = Ov_File_Open("P-S");
        ASSERT_NE(f, nullptr);
        int stats = 0;
        OvT_Element *root = Ov_File_Root_Element_Get(f);
        for (int i = 0; i < Ov_File_Element_Descendant_Count_Get(root); i++)
            stats += Ov_File_Element_Type_Get(Ov_File_Element_Descendant_Get_At(root, i)) == 4;
        EXPECT_EQ(stats, 3);
        Ov_File_Close(f);
        for (const char *path : {"top.west.gw.ETE Delay", "top.backbone.point-to-point.utilization", "Traffic Sent"})
            EXPECT_EQ(values("P-S", path).size(), 50u) << path;
        std::vector<double> util = values("P-S", "top.backbone.point-to-point.utilization");
        for (double u : util) {
            EXPECT_GE(u, 0);
            EXPECT_LE(u, 1);
        }
        EXPECT_GT(total(values("P-S", "Traffic Sent")), 0);
        EXPECT_FALSE(fs::exists(dir.file("P-S.log"))); /* logging off */
        fs::remove(dir.file("P-S.ov"));
    }
}

/* The statistics browsers name an object from below the top subnet
** ("west.gw"), the bundled probes from the top ("top.west.gw"): both
** find it; a name that is neither is left out. */
TEST_F(Program, AnObjectIsFoundFromTheTopOrFromBelowIt) {
    PbT_Model pm{};
    pb_model_init(&pm);
    ASSERT_EQ(Pb_Model_Read_File(&pm, PbC_Model_Standard, "P-S", 0), 1);
    for (int i = 0; i < Kel_Ll_Count(pm.probes); i++) {
        auto *p = static_cast<PbT_Probe *>(Kel_Ll_Position_N(pm.probes, i));
        char subnet[OBJC_TEXT_SIZE] = "";
        if (obj_attr_get(nullptr, p->object, "subnet", subnet) == 1 && std::string(subnet) == "top.west")
            obj_attr_set_str(p->object, "subnet", 0, "west");
        else if (p->type == PbC_Probe_Link)
            obj_attr_set_str(p->object, "link", 0, "no_such_link");
    }
    ASSERT_EQ(pb_model_write_file(&pm), 1);
    Kel_Tfile_Unlock_Forced(27, "P-S");
    pb_model_free(&pm);
    childrun::Result r = run({sequence({}), "S", dir.path()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(values("P-S", "west.gw.ETE Delay").size(), 50u);
    EXPECT_TRUE(values("P-S", "top.backbone.point-to-point.utilization").empty());
    EXPECT_NE(r.out.find("no such object in the network"), std::string::npos) << r.out;
}

TEST_F(Program, OneSeedGivesByteIdenticalResultsAndAnotherSeedOthers) {
    auto results = [&](int seed) {
        std::string seq = sequence({}, {{"seed", seed}});
        EXPECT_EQ(run({seq, "S", dir.path()}).status, 0);
        return bytes(dir.file("P-S.ov"));
    };
    std::string first = results(5);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(results(5), first);
    EXPECT_NE(results(6), first);
}

TEST_F(Program, TheScalingFactorScalesThePacketsSent) {
    auto sent = [&](const char *factor) {
        std::string seq = sequence({}, {{"duration", 3000}}, factor);
        EXPECT_EQ(run({seq, "S", dir.path()}).status, 0);
        return total(values("P-S", "Traffic Sent"));
    };
    double one = sent("1"), two = sent("2");
    ASSERT_GT(one, 0);
    EXPECT_GT(two / one, 1.9);
    EXPECT_LT(two / one, 2.1);
    EXPECT_DOUBLE_EQ(sent(nullptr), one); /* absent: 1 */
}

TEST_F(Program, TheLogNamesItsObjectsAndTheHistoryReadsBack) {
    std::string seq = sequence({{"anim hist", "P-S"}}, {{"enable logging", 1}});
    ASSERT_EQ(run({seq, "S", dir.path()}).status, 0);
    std::string log = bytes(dir.file("P-S.log"));
    EXPECT_NE(log.find(" top.west.gw: offers 1 packets a second\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" top.backbone: busy until "), std::string::npos);
    AhT_History *h = Ah_History_Read("P-S");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->object_count, 6 + 5);
    EXPECT_EQ(h->frame_count, 50); /* the collect count, below 100 */
    EXPECT_DOUBLE_EQ(h->times[49], 600);
    EXPECT_STREQ(h->names[0], "top.west.gw");
    EXPECT_STREQ(h->names[6], "top.backbone");
    double offered = 0;
    for (int f = 0; f < h->frame_count; f++)
        for (int i = 0; i < 6; i++) offered += h->values[f * h->object_count + i];
    EXPECT_DOUBLE_EQ(offered, total(values("P-S", "Traffic Sent")));
    Ah_History_Destroy(h);
}

TEST_F(Program, EachRunAddsItsBlockToTheScalarFile) {
    for (const char *factor : {"1", "2"}) {
        std::string seq = sequence({{"scalar file", "study"}}, {{"duration", 3000}}, factor);
        ASSERT_EQ(run({seq, "S", dir.path()}).status, 0);
    }
    OsT_Dataset data{};
    ASSERT_EQ(Os_Dataset_Read(&data, "study"), 1);
    ASSERT_EQ(Kel_Ll_Count(data.blocks), 2);
    std::vector<double> factors, sent;
    for (int b = 0; b < 2; b++) {
        auto *block = static_cast<KelT_Ll_Desc *>(Kel_Ll_Position_N(data.blocks, b));
        for (int r = 0; r < Kel_Ll_Count(block); r++) {
            auto *rec = static_cast<OsT_Record *>(Kel_Ll_Position_N(block, r));
            if (std::string(rec->name) == "Traffic Scaling Factor") factors.push_back(rec->value);
            if (std::string(rec->name) == "Traffic Sent") sent.push_back(rec->value);
        }
    }
    EXPECT_EQ(factors, (std::vector<double>{1, 2}));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_GT(sent[1] / sent[0], 1.9);
    EXPECT_LT(sent[1] / sent[0], 2.1);
    EXPECT_GE(Kel_Textlist_Line_Find(data.scalar_names, "top.west.gw.ETE Delay"), 0);
    Os_Dataset_Free(&data);
}

/* Each statistic's scalar is the mean of its samples that hold a value: a
** delay sample of a bucket in which no packet arrived holds none (2e100)
** and is left out; a statistic none of whose samples holds a value adds
** no scalar.  Each mean is checked against the run's own results. */
TEST_F(Program, AScalarIsTheMeanOfTheSamplesThatHoldAValue) {
    struct Case {
        Probe_Spec probe;
        const char *scalar; /* its name in the block */
        bool some_undefined, all_undefined; /* of its samples */
    } cases[] = {
        /* gw receives about a packet a second: some buckets of 2 seconds none */
        {{0, "top.west", "gw", "ETE Delay"}, "top.west.gw.ETE Delay", true, false},
        /* nothing reaches h2 (its one link leaves it) */
        {{0, "top.west", "h2", "ETE Delay"}, "top.west.h2.ETE Delay", true, true},
        /* figures of every sample */
        {{0, "top.west", "h1", "Traffic Received"}, "top.west.h1.Traffic Received", false, false},
        {{7, "top", "backbone", "utilization", "point-to-point"},
         "top.backbone.point-to-point.utilization", false, false},
        {{5, "", "", "Traffic Sent"}, "Traffic Sent", false, false},
    };
    std::vector<Probe_Spec> probes;
    for (const Case &c : cases) probes.push_back(c.probe);
    probes_write(probes);
    std::string seq = sequence({{"scalar file", "study"}}, {{"collect count", 300}});
    ASSERT_EQ(run({seq, "S", dir.path()}).status, 0);
    OsT_Dataset data{};
    ASSERT_EQ(Os_Dataset_Read(&data, "study"), 1);
    ASSERT_EQ(Kel_Ll_Count(data.blocks), 1);
    auto *block = static_cast<KelT_Ll_Desc *>(Kel_Ll_Position_N(data.blocks, 0));
    auto scalar = [&](const std::string &name, double *value) {
        for (int r = 0; r < Kel_Ll_Count(block); r++) {
            auto *rec = static_cast<OsT_Record *>(Kel_Ll_Position_N(block, r));
            if (name == rec->name) {
                *value = rec->value;
                return true;
            }
        }
        return false;
    };
    for (const Case &c : cases) {
        std::vector<double> v = values("P-S", c.scalar);
        ASSERT_EQ(v.size(), 300u) << c.scalar;
        double sum = 0;
        int held = 0;
        for (double x : v)
            if (x != 2e100) {
                sum += x;
                held++;
            }
        EXPECT_EQ(held < 300, c.some_undefined) << c.scalar;
        EXPECT_EQ(held == 0, c.all_undefined) << c.scalar;
        double value = 0;
        if (c.all_undefined) {
            EXPECT_FALSE(scalar(c.scalar, &value)) << c.scalar << ": " << value;
            continue;
        }
        ASSERT_TRUE(scalar(c.scalar, &value)) << c.scalar;
        EXPECT_NEAR(value, sum / held, 1e-12 * std::fabs(sum / held)) << c.scalar;
        if (c.some_undefined) {
            EXPECT_LT(value, 1e6) << c.scalar; /* no 2e100 in the mean */
        }
    }
    Os_Dataset_Free(&data);
}

/* Two subnets and the link between them, drawn from a node of each that is
** not the subnet's first: west holds pc (its first node), gw and, in the
** subnet floor, c; east holds pc and gw.  No link joins the nodes inside
** a subnet, so only the nodes at the link's ends exchange packets across
** it.  The link's end data names the subnets; its transceiver attributes
** name the nodes chosen for them ("west.gw.pt_tx_0"). */
class Subnet_Link : public Program {
protected:
    /* Writes the network P-S with the link of the kind whose west end's
    ** attribute holds west_value (the east end is east.gw), and probes of
    ** the packets each node of west receives. */
    void network_write(int kind, const std::string &west_value) {
        NtT_Model m{};
        ASSERT_EQ(nt_model_init(&m), 1);
        ASSERT_EQ(nt_model_top_subnet_add(&m), 1);
        std::snprintf(m.name, sizeof m.name, "%s", "P-S");
        NtT_Site *west = tk::add_site(&m, NtC_Site_Fixed_Subnet, "west", 0);
        NtT_Site *east = tk::add_site(&m, NtC_Site_Fixed_Subnet, "east", 0);
        ASSERT_TRUE(west && east);
        tk::add_site(&m, NtC_Site_Fixed_Node, "pc", west->id);
        tk::add_site(&m, NtC_Site_Fixed_Node, "gw", west->id);
        NtT_Site *floor = tk::add_site(&m, NtC_Site_Fixed_Subnet, "floor", west->id);
        ASSERT_NE(floor, nullptr);
        tk::add_site(&m, NtC_Site_Fixed_Node, "c", floor->id);
        tk::add_site(&m, NtC_Site_Fixed_Node, "pc", east->id);
        tk::add_site(&m, NtC_Site_Fixed_Node, "gw", east->id);
        /* A simplex link carries east to west: its receiver is west's end. */
        const bool simplex = kind == NtC_Link_Simplex;
        NtT_Link *l = simplex ? tk::add_link(&m, kind, "across", east, west, 0)
                              : tk::add_link(&m, kind, "across", west, east, 0);
        ASSERT_NE(l, nullptr);
        auto set = [&](const char *attr, const std::string &value) {
            ASSERT_EQ(obj_attr_set_str(l->attr_obj, attr, 0, value.c_str()), 1) << attr;
        };
        if (simplex) {
            set("transmitter", "east.gw.pt_tx_0");
            set("receiver", west_value);
        } else {
            set("transmitter a", west_value);
            set("receiver a", west_value);
            set("transmitter b", "east.gw.pt_tx_0");
            set("receiver b", "east.gw.pt_rx_0");
        }
        EXPECT_EQ(nt_model_write_file(&m), 1);
        nt_model_free(&m);
        std::vector<Probe_Spec> probes;
        for (auto [subnet, node] : kWestNodes) probes.push_back({0, subnet, node, "Traffic Received"});
        probes_write(probes);
    }
    static constexpr std::pair<const char *, const char *> kWestNodes[] = {
        {"top.west", "pc"}, {"top.west", "gw"}, {"top.west.floor", "c"}};
};

TEST_F(Subnet_Link, ALinkToASubnetEndsAtTheNodeItsTransceiverNames) {
    struct Case {
        const char *what;
        int kind;
        std::string value; /* of the west end's transceiver attribute */
        const char *node;  /* the node of west that the east reaches */
    } cases[] = {
        {"the node chosen", NtC_Link_Duplex, "west.gw.pt_tx_0", "gw"},
        {"the node chosen, as a simplex link's receiver", NtC_Link_Simplex, "west.gw.pt_rx_0", "gw"},
        {"a node without a module that fits", NtC_Link_Duplex, "west.gw.NONE", "gw"},
        {"a node of a subnet inside the end's", NtC_Link_Duplex, "west.floor.c.pt_tx_0", "c"},
        {"the first node chosen", NtC_Link_Duplex, "west.pc.pt_tx_0", "pc"},
        /* Naming no node of the end: the subnet's first node. */
        {"no such node", NtC_Link_Duplex, "west.nosuch.pt_tx_0", "pc"},
        {"a subnet, not a node", NtC_Link_Duplex, "west.floor.pt_tx_0", "pc"},
        {"a node of the other subnet", NtC_Link_Duplex, "east.gw.pt_tx_0", "pc"},
        {"no prefix", NtC_Link_Duplex, "NONE", "pc"},
        {"no value", NtC_Link_Duplex, "", "pc"},
    };
    for (const Case &c : cases) {
        network_write(c.kind, c.value);
        childrun::Result r = run({sequence({}, {{"enable logging", 1}}), "S", dir.path()});
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        ASSERT_NE(r.out.find("P-S, 5 nodes, 1 links, 3 statistics"), std::string::npos)
            << c.what << ": " << r.out;
        std::string log = bytes(dir.file("P-S.log"));
        for (auto [subnet, node] : kWestNodes) {
            const std::string path = std::string(subnet) + "." + node;
            double received = total(values("P-S", (path + ".Traffic Received").c_str()));
            if (std::string(node) == c.node) {
                EXPECT_GT(received, 0) << c.what << ": " << path;
                /* and sends to east.gw along the link, when it carries both ways */
                if (c.kind == NtC_Link_Duplex) {
                    EXPECT_EQ(log.find(" " + path + ": no route to top.east.gw"),
                              std::string::npos)
                        << c.what << ": " << path;
                }
            } else {
                EXPECT_EQ(received, 0) << c.what << ": " << path;
            }
        }
        fs::remove(dir.file("P-S.ov"));
    }
}

TEST_F(Program, RefusalsEndWithTheirStatusAndNoResults) {
    std::ofstream(dir.file("junk.seq")) << "not a sequence";
    struct Case {
        const char *what;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"no set name", {sequence({})}, 2},
        {"a sequence file that does not read", {dir.file("junk.seq"), "S", dir.path()}, 2},
        {"no sequence file", {dir.file("absent.seq"), "S", dir.path()}, 2},
        {"no such set", {sequence({}), "T", dir.path()}, 2},
        {"a network that does not read", {sequence({{"network", "absent"}}), "S", dir.path()}, 1},
        {"a probe model that does not read", {sequence({{"probe file", "absent"}}), "S", dir.path()}, 1},
        {"a factor that is no number", {sequence({}, {}, "abc"), "S", dir.path()}, 2},
        {"a factor below 0", {sequence({}, {}, "-1"), "S", dir.path()}, 2},
        {"a collect count of 0", {sequence({}, {{"collect count", 0}}), "S", dir.path()}, 2},
        {"no vector file", {sequence({{"vector file", ""}}), "S", dir.path()}, 2},
    };
    for (const Case &c : cases) {
        childrun::Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
        EXPECT_FALSE(r.err.empty()) << c.what;
        EXPECT_FALSE(fs::exists(dir.file("P-S.ov"))) << c.what;
    }
    /* The boundary's other side: a collect count of 1 and a factor of 0 run. */
    EXPECT_EQ(run({sequence({}, {{"collect count", 1}}, "0"), "S", dir.path()}).status, 0);
    EXPECT_EQ(values("P-S", "Traffic Sent").size(), 1u);
}

/* Both programs refuse a sequence file that is a folder, a FIFO (whose
** open would wait for ever), /dev/zero (which never ends) or larger than a
** sequence file may be, at once, saying why, with status 2; and a network
** or probe model under such a name as a model that does not read, status
** 1.  Nothing is written and nothing they were given changes. */
TEST_F(Program, ASpecialFileForASequenceOrModelIsRefusedAtOnce) {
    tk::Hang_Guard guard(60, "the simulation programs given special files");
    const std::string good = sequence({});
    const size_t max = Kel_Tfile_Read_Max(EXC_SEQ_FILE_KIND);
    ASSERT_EQ(Kel_Tfile_Read_Max(4), max);
    for (const char *prog : {"sx_runsim", "sx_cosim"}) {
        for (tk::Special kind : tk::specials) {
            SCOPED_TRACE(std::string(prog) + ", " + tk::special_name(kind));
            const std::string seq = dir.file("special.seq");
            ASSERT_TRUE(tk::special_make(kind, seq, static_cast<long long>(max) + 1));
            const std::string before = tk::special_state(seq);
            childrun::Result r = run({seq, "S", dir.path()}, prog);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, std::string(prog) + ": cannot read the sequence file " + seq + ": " +
                                 tk::special_why(kind, max) + "\n");
            EXPECT_EQ(tk::special_state(seq), before);
            fs::remove(seq);
            /* The network model under a special name. */
            fs::rename(dir.file("P-S.nt.m"), dir.file("P-S.kept"));
            ASSERT_TRUE(tk::special_make(kind, dir.file("P-S.nt.m"), static_cast<long long>(max) + 1));
            r = run({good, "S", dir.path()}, prog);
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(kind == tk::Special::Sparse ? "too large to read"
                                                              : "not a regular file"),
                      std::string::npos)
                << r.err;
            fs::remove(dir.file("P-S.nt.m"));
            fs::rename(dir.file("P-S.kept"), dir.file("P-S.nt.m"));
            EXPECT_FALSE(fs::exists(dir.file("P-S.ov")));
        }
    }
    /* Given back its files, the run goes. */
    EXPECT_EQ(run({good, "S", dir.path()}).status, 0);
}

TEST_F(Program, AnUnreadableModelIsLoggedWhenLoggingIsOn) {
    std::string seq = sequence({{"network", "absent"}}, {{"enable logging", 1}});
    EXPECT_EQ(run({seq, "S", dir.path()}).status, 1);
    EXPECT_NE(bytes(dir.file("P-S.log")).find("absent: the network model does not read"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("P-S.ov")));
}

/* ------------------------------------------------------------------------
** Execution: programs of a system directory of the test's own.
*/
class Execution : public ::testing::Test {
protected:
    tk::Temp_Dir dir{"sx_exec"};
    const char *admin_before = KelE_Env_Admin_Dir;
    std::string admin;
    static int completions;
    static int last_status;
    static void *last_state;
    static void done(void *, void *state, int *status) {
        completions++;
        last_status = *status;
        last_state = state;
    }
    void SetUp() override {
        const char *d = dir.c_str();
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, &d), 1);
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        admin = dir.file("admin");
        fs::create_directories(admin);
        KelE_Env_Admin_Dir = admin.c_str();
        fs::create_directories(dir.file("sys/bin"));
        KelX_Sys_Dir_Set(dir.file("sys").c_str());
        script("ok", "echo \"simulated 2 of 2 seconds\"\nexit 0");
        script("fails", "echo \"simulated 1 of 2 seconds\"\nexit 3");
        script("slow", "exec sleep 30");
        script("gate", "echo \"waiting for the gate\"\nwhile [ ! -e \"$3/go\" ]; do sleep 0.01; done");
        completions = 0;
        last_status = -7;
        last_state = nullptr;
        Kel_Pref_Reset_Defaults();
    }
    void TearDown() override {
        KelX_Sys_Dir_Set(nullptr);
        KelE_Env_Admin_Dir = admin_before;
        Kel_Tfile_Dirs_Set(0, nullptr);
        Kel_Pref_Reset_Defaults();
    }
    void script(const char *name, const std::string &body) {
        std::string path = dir.file(std::string("sys/bin/") + name);
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
    }
    ExT_Model *sequence(const std::vector<const char *> &programs) {
        ExT_Model *seq = ex_model_create("P-S");
        for (size_t i = 0; i < programs.size(); i++) {
            ExT_Simset *set = ex_simset_create();
            obj_attr_set_str(set->object, "name", 0, ("r" + std::to_string(i + 1)).c_str());
            ex_simset_prog_set(set, programs[i]);
            EXPECT_EQ(ex_objbase_simset_add(seq, set), 1);
        }
        return seq;
    }
    std::string progress() {
        char *t = ex_exec_progress_text();
        std::string s = t ? t : "";
        Kel_Free_Memory(t);
        return s;
    }
    size_t admin_files() {
        size_t n = 0;
        for (auto &e : fs::directory_iterator(admin)) n += e.is_regular_file();
        return n;
    }
};
int Execution::completions = 0;
int Execution::last_status = 0;
void *Execution::last_state = nullptr;

TEST_F(Execution, TheCompletionRunsOnceFromTheEventLoopWithTheRunsStatus) {
    struct Case {
        std::vector<const char *> programs;
        int status;
        const char *line;
    } cases[] = {
        {{"ok", "ok", "ok"}, 1, "  r3: ended, exit status 0: simulated 2 of 2 seconds\n"},
        {{"ok", "fails"}, 0, "  r2: ended, exit status 3: simulated 1 of 2 seconds\n"},
        {{"ok", "absent"}, 0, "  r2: not started: cannot start "},
        {{"../sys/bin/ok"}, 0, "  r1: not started: cannot start "},
        {{}, 1, "Simulation sequence P-S: 0 runs, 0 running, 0 ended, complete\n"},
    };
    int tag = 0;
    for (const Case &c : cases) {
        completions = 0;
        ExT_Model *seq = sequence(c.programs);
        ASSERT_EQ(ex_exec_completion_callback_register(seq, done, &tag), 1);
        ASSERT_EQ(ex_execute_continue(seq, 5), 1);
        EXPECT_EQ(ex_model_running(seq), 1);
        EXPECT_EQ(completions, 0); /* never inside the start */
        EXPECT_EQ(ex_execute_continue(seq, 5), -1); /* once */
        Kel_Process_Wait_All();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(last_status, c.status);
        EXPECT_EQ(last_state, &tag);
        EXPECT_EQ(ex_model_running(seq), 0);
        EXPECT_NE(progress().find(c.line), std::string::npos) << progress();
        Kel_Process_Completions_Run(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(admin_files(), 0u); /* the sequence file and the outputs went */
        ex_model_destroy(seq);
        EXPECT_EQ(progress(), "");
    }
}

TEST_F(Execution, RunsGoAtOnceUpToThePreference) {
    /* Defined at load, the machine's cores by default. */
    EXPECT_EQ(Kel_Pref_Int("ex_parallel_runs"), static_cast<int>(std::thread::hardware_concurrency()));
    for (int parallel : {1, 2, 4}) {
        ASSERT_EQ(ex_execute_continue(nullptr, 5), -1);
        ExT_Model *seq = sequence({"gate", "gate", "gate", "gate"});
        ex_exec_completion_callback_register(seq, done, nullptr);
        ASSERT_EQ(Kel_Pref_Int_Set("ex_parallel_runs", parallel), 1);
        completions = 0;
        ASSERT_EQ(ex_execute_continue(seq, 5), 1);
        EXPECT_NE(progress().find("4 runs, " + std::to_string(parallel) + " running, 0 ended"),
                  std::string::npos)
            << progress();
        std::ofstream(dir.file("go")) << "";
        Kel_Process_Wait_All();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(last_status, 1);
        EXPECT_NE(progress().find("  r4: ended, exit status 0: waiting for the gate\n"),
                  std::string::npos);
        fs::remove(dir.file("go"));
        ex_model_destroy(seq);
    }
}

TEST_F(Execution, ASequenceDestroyedWhileItRunsEndsItsProgramsWithoutCompletion) {
    ExT_Model *seq = sequence({"slow", "slow", "ok"});
    static int freed = 0;
    freed = 0;
    ex_exec_completion_callback_register(seq, done, &freed);
    ex_exec_state_free_register(seq, [](void *state) { (*static_cast<int *>(state))++; });
    ASSERT_EQ(ex_execute_continue(seq, 5), 1);
    EXPECT_NE(progress().find("  r1: running"), std::string::npos);
    auto start = std::chrono::steady_clock::now();
    ex_model_destroy(seq);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(Kel_Process_Pending_Count(), 0);
    Kel_Process_Completions_Run(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(freed, 1); /* its state went with it */
    EXPECT_EQ(admin_files(), 0u);
    EXPECT_EQ(progress(), "");
}

/* Each run's lines reach the progress procedure as its program writes
** them, a whole line at a time, a progress line with its share done; the
** display shows a running run's share; the lines a run had not handed
** over come before its completion, and its share goes with its end. */
TEST_F(Execution, EachRunsLinesComeAsTheyComeWithItsShareDone) {
    script("steps", "echo \"simulated 1 of 4 seconds\"\n"
                    "while [ ! -e \"$3/go\" ]; do sleep 0.01; done\n"
                    "echo \"simulated 4 of 4 seconds\"\n"
                    "printf 'done: no end of line'");
    static std::vector<std::string> lines;
    lines.clear();
    ex_exec_progress_proc_set([](const char *set, const char *line) {
        lines.push_back(std::string(set) + ": " + line);
    });
    ExT_Model *seq = sequence({"steps", "steps"});
    ex_exec_completion_callback_register(seq, done, nullptr);
    completions = 0;
    ASSERT_EQ(ex_execute_continue(seq, 5), 1);
    for (int i = 0; i < 3000 && lines.size() < 2; i++) {
        ex_exec_progress_poll();
        if (lines.size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> first = lines;
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"r1: simulated 1 of 4 seconds (25% done)",
                                               "r2: simulated 1 of 4 seconds (25% done)"}));
    EXPECT_EQ(ex_exec_progress_poll(), 0); /* nothing new: each line once */
    EXPECT_NE(progress().find("  r1: running, 25% done: simulated 1 of 4 seconds\n"), std::string::npos)
        << progress();
    std::ofstream(dir.file("go")) << "";
    Kel_Process_Wait_All();
    EXPECT_EQ(completions, 1);
    for (const char *run : {"r1", "r2"}) {
        std::vector<std::string> own;
        for (const std::string &l : lines)
            if (l.rfind(std::string(run) + ": ", 0) == 0) own.push_back(l.substr(4));
        EXPECT_EQ(own, (std::vector<std::string>{"simulated 1 of 4 seconds (25% done)",
                                                 "simulated 4 of 4 seconds (100% done)",
                                                 "done: no end of line"}))
            << run;
    }
    EXPECT_NE(progress().find("  r2: ended, exit status 0: done: no end of line\n"), std::string::npos)
        << progress();
    EXPECT_EQ(progress().find("% done"), std::string::npos) << progress();
    ex_exec_progress_proc_set(nullptr);
    fs::remove(dir.file("go"));
    ex_model_destroy(seq);
}

/* The real program through the execution: each run its own results. */
TEST_F(Execution, TheProgramsRunTheirSetsEachWritingItsOwnResults) {
    KelX_Sys_Dir_Set(NME_BINARY_DIR);
    fs::copy_file(kModels + "/campus-baseline.nt.m", dir.file("P-S.nt.m"));
    ExT_Model *seq = ex_model_create("P-S");
    for (int i = 0; i < 3; i++) {
        ExT_Simset *set = ex_simset_create();
        std::string name = "P-S-" + std::to_string(i);
        obj_attr_set_str(set->object, "name", 0, name.c_str());
        obj_attr_set_str(set->object, "network", 0, "P-S");
        obj_attr_set_str(set->object, "vector file", 0, name.c_str());
        ex_simset_prog_set(set, i == 1 ? "sx_cosim" : "sx_runsim");
        ASSERT_EQ(ex_objbase_simset_add(seq, set), 1);
    }
    ex_exec_completion_callback_register(seq, done, nullptr);
    ASSERT_EQ(ex_execute_continue(seq, 5), 1);
    Kel_Process_Wait_All();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(last_status, 1) << progress();
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(Ov_File_Exists(("P-S-" + std::to_string(i)).c_str())) << i;
    EXPECT_NE(progress().find("ended, exit status 0: done: "), std::string::npos) << progress();
    ex_model_destroy(seq);
}

} // namespace

namespace {

/* The log a run kept, shown whole or for one object and what it holds. */
TEST_F(Program, TheLogIsShownWholeOrForOneObject) {
    std::string seq = sequence({}, {{"enable logging", 1}});
    ASSERT_EQ(run({seq, "S", dir.path()}).status, 0);
    EXPECT_EQ(ex_simlog_exists("P-S"), 1);
    EXPECT_EQ(ex_simlog_exists("P-T"), 0);
    EXPECT_EQ(ex_simlog_exists("../P-S"), 0);
    HuxT_Dbox *all = ex_simlog_display("P-S", nullptr);
    ASSERT_NE(all, nullptr);
    size_t every = hux::driver::pad_lines(all).size();
    EXPECT_GT(every, 10u);
    HuxT_Dbox *west = ex_simlog_display("P-S", "top.west");
    ASSERT_NE(west, nullptr);
    EXPECT_STREQ(Hux_Dbox_Title_Get(west), "Simulation Log: P-S (top.west)");
    std::vector<std::string> lines = hux::driver::pad_lines(west);
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), every);
    for (const std::string &l : lines) EXPECT_NE(l.find(" top.west."), std::string::npos) << l;
    EXPECT_TRUE(hux::driver::pad_lines(ex_simlog_display("P-S", "top.wes")).empty());
    EXPECT_EQ(ex_simlog_display("P-T", nullptr), nullptr);
    hux::driver::reset();
}

} // namespace
