/*
** The simulation programs sx_runsim and sx_cosim (one source; ours, in
** place of the outside simulation kernel): run one set of a simulation
** sequence file and write its results (docs/simulation-program.md).
**
**   sx_runsim SEQUENCE-FILE SET-NAME [MODEL-DIRECTORY ...]
**
** Exit statuses: 0 the results were written; 1 a model file does not read;
** 2 the arguments, the sequence file or the set's values are refused; 3 a
** results file cannot be written.
*/
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "attr_objtab.h"
#include "kel.h"
#include "obj.h"
#include "sx_sim.h"
#include "yarutl.h"
#include "yarutl_ah.h"
#include "yarutl_seq.h"

namespace {

constexpr int kAnimFramesMax = 100;
constexpr double kDefaultNodeRate = 1; /* packets a second */
constexpr double kPacketBits = 1000;

const char *g_program = "sx_runsim";

int fail(int status, const std::string &text) {
    std::fprintf(stderr, "%s: %s\n", g_program, text.c_str());
    std::fflush(stdout);
    return status;
}

std::string text_attr(ObjT_Object *obj, const char *name) {
    char buf[OBJC_TEXT_SIZE] = "";
    if (obj_attr_get(nullptr, obj, name, buf) != 1) return "";
    std::string s = buf;
    return s == "none" ? "" : s;
}

double seconds_of(const std::string &units) {
    static const std::map<std::string, double> factor = {
        {"seconds", 1}, {"minutes", 60}, {"hours", 3600}, {"days", 86400}, {"weeks", 604800}};
    auto it = factor.find(units);
    return it == factor.end() ? 1 : it->second;
}

/* The hierarchical name of a site from the top subnet down: "top.west.gw". */
std::string site_name(NtT_Site *s) {
    char own[OBJC_TEXT_SIZE] = "";
    nt_object_name_get(s->attr_obj, own);
    return s->parent ? site_name(s->parent) + "." + own : std::string(own);
}

/* Probes name an object from the top subnet ("top.west.gw") or, as the
** editors' hierarchical names do, from below it ("west.gw"): both find it. */
void index_add(std::map<std::string, int> &index, const std::string &name, int at) {
    index[name] = at;
    const size_t dot = name.find('.');
    if (dot != std::string::npos) index.emplace(name.substr(dot + 1), at);
}

/* Whether the site lies inside the subnet (at any depth). */
bool inside(const NtT_Site *site, const NtT_Site *subnet) {
    for (const NtT_Site *up = site ? site->parent : nullptr; up; up = up->parent)
        if (up == subnet) return true;
    return false;
}

/* The simulation's node at one end of a link (-1 when none): a node end is
** its own node.  A subnet end stands for the node the user chose for it:
** the end's transceiver attributes hold that node's name below the link's
** subnet followed by "." and the module name, so the first of attrs whose
** value without its last dotted field names a node inside the end's subnet
** gives it; when none does, the subnet's first node (its gateway). */
int end_node(NtT_Model *m, NtT_Link *l, int site_id, std::initializer_list<const char *> attrs,
             const std::map<int, int> &by_id) {
    NtT_Site *end = nt_site_id_to_ptr(m, site_id);
    if (end && NT_SITE_IS_SUBNET(end->type))
        for (const char *attr : attrs) {
            std::string value = text_attr(l->attr_obj, attr);
            const size_t dot = value.rfind('.');
            NtT_Site *s = nullptr;
            if (dot == std::string::npos ||
                nt_site_find_by_name(m, l->parent_id, value.substr(0, dot).c_str(), &s) != 1 ||
                !s || NT_SITE_IS_SUBNET(s->type) || !inside(s, end))
                continue;
            auto it = by_id.find(s->id);
            if (it != by_id.end()) return it->second;
        }
    auto it = by_id.find(site_id);
    return it == by_id.end() ? -1 : it->second;
}

/* The simulation's network: the nodes of every subnet and the point-to-
** point links between them. */
sx::Network network_of(NtT_Model *m, std::map<std::string, int> &node_index,
                       std::map<std::string, int> &link_index) {
    sx::Network net;
    std::map<int, int> by_id; /* a site's node: its own, or a subnet's first */
    for (int i = 0; m->site_list && i < Kel_Ll_Count(m->site_list); i++) {
        auto *s = static_cast<NtT_Site *>(Kel_Ll_Position_N(m->site_list, i));
        if (NT_SITE_IS_SUBNET(s->type)) continue;
        sx::Node node;
        node.name = site_name(s);
        double rate = 0;
        node.rate = obj_attr_get(nullptr, s->attr_obj, "traffic rate", &rate) == 1 &&
                            std::isfinite(rate) && rate >= 0
                        ? rate
                        : kDefaultNodeRate;
        by_id[s->id] = static_cast<int>(net.nodes.size());
        index_add(node_index, node.name, static_cast<int>(net.nodes.size()));
        net.nodes.push_back(node);
    }
    /* A subnet's first node (in the model's order) is its gateway. */
    for (int i = 0; m->site_list && i < Kel_Ll_Count(m->site_list); i++) {
        auto *s = static_cast<NtT_Site *>(Kel_Ll_Position_N(m->site_list, i));
        if (NT_SITE_IS_SUBNET(s->type)) continue;
        for (NtT_Site *up = s->parent; up; up = up->parent)
            if (!by_id.count(up->id)) by_id[up->id] = by_id[s->id];
    }
    for (int i = 0; m->link_list && i < Kel_Ll_Count(m->link_list); i++) {
        auto *l = static_cast<NtT_Link *>(Kel_Ll_Position_N(m->link_list, i));
        if (!l->end_data || (l->type != NtC_Link_Simplex && l->type != NtC_Link_Duplex)) continue;
        sx::Link link;
        if (l->type == NtC_Link_Simplex) {
            auto *e = static_cast<NtT_Link_Simplex_End *>(l->end_data);
            link.a = end_node(m, l, e->src_site_id, {"transmitter"}, by_id);
            link.b = end_node(m, l, e->dest_site_id, {"receiver"}, by_id);
        } else {
            auto *e = static_cast<NtT_Link_Duplex_End *>(l->end_data);
            link.a = end_node(m, l, e->a_site_id, {"transmitter a", "receiver a"}, by_id);
            link.b = end_node(m, l, e->b_site_id, {"transmitter b", "receiver b"}, by_id);
        }
        if (link.a < 0 || link.b < 0) continue;
        char own[OBJC_TEXT_SIZE] = "";
        nt_object_name_get(l->attr_obj, own);
        link.name = (l->parent ? site_name(l->parent) + "." : std::string()) + own;
        link.duplex = l->type == NtC_Link_Duplex;
        double rate = 0;
        if (obj_attr_get(nullptr, l->attr_obj, "data rate", &rate) == 1 && std::isfinite(rate) &&
            rate > 0)
            link.rate = rate;
        index_add(link_index, link.name, static_cast<int>(net.links.size()));
        net.links.push_back(link);
    }
    return net;
}

/* A statistic probe and where its element goes. */
struct Probe_Place {
    std::vector<std::string> levels; /* object levels, from the top */
    std::string group, statistic;
};

void split_levels(const std::string &name, std::vector<std::string> &out) {
    std::stringstream in(name);
    std::string part;
    while (std::getline(in, part, '.'))
        if (!part.empty()) out.push_back(part);
}

/* Appends the run's block to the scalar file (kind 30) in the first model
** directory, under an exclusive lock, so that the runs of a study going
** at once each add a whole block; the header first when the file is new.
** true when written. */
bool scalar_block_append(const std::string &dir, const std::string &name, const std::string &block) {
    std::string path = dir + "/" + name + ".os";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = flock(fd, LOCK_EX) == 0;
    std::string text = block;
    if (ok && lseek(fd, 0, SEEK_END) == 0) text = "output scalar file 1\n" + text;
    ok = ok && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = close(fd) == 0 && ok; /* the lock goes with it */
    return ok;
}

/* A scalar's value as the file takes it: a finite number. */
std::string scalar_line(double value, const std::string &name) {
    char number[64];
    std::snprintf(number, sizeof number, "%.17g", value);
    return "value " + std::string(number) + " " + name.substr(0, 511) + "\n";
}

/* The simulation log: one line an event, naming its object. */
struct Sim_Log {
    std::FILE *f = nullptr;
    void line(double t, const std::string &object, const std::string &text) {
        if (f) std::fprintf(f, "%.6f %s: %s\n", t, object.c_str(), text.c_str());
    }
};

int run(int argc, char **argv) {
    if (argc < 3) return fail(2, "usage: " + std::string(g_program) +
                                     " SEQUENCE-FILE SET-NAME [MODEL-DIRECTORY ...]");
    std::vector<const char *> dirs;
    for (int i = 3; i < argc; i++) dirs.push_back(argv[i]);
    if (!dirs.empty() && Kel_Tfile_Dirs_Set(static_cast<int>(dirs.size()), dirs.data()) != 1)
        return fail(2, "the model directories are refused");

    /* A regular file of a sequence's size only: a folder, a FIFO or a
    ** device is refused before anything is read (a FIFO would wait for a
    ** writer, /dev/zero never ends). */
    char why[256] = "";
    size_t size = 0;
    char *text = Kel_File_Read_Regular(argv[1], Kel_Tfile_Read_Max(EXC_SEQ_FILE_KIND), &size, why,
                                       sizeof why);
    if (!text) return fail(2, std::string("cannot read the sequence file ") + argv[1] + ": " + why);
    ExT_Model *seq = ex_model_create(nullptr);
    const bool read = seq && ex_model_file_text_read(seq, text, size, argv[1]) == 1;
    Kel_Free_Memory(text);
    if (!read) {
        ex_model_destroy(seq);
        return fail(2, std::string("the sequence file does not read: ") + argv[1]);
    }
    ExT_Simset *set = ex_model_simset_find(seq, argv[2]);
    if (!set) {
        ex_model_destroy(seq);
        return fail(2, std::string("the sequence holds no set ") + argv[2]);
    }
    ObjT_Object *o = set->object;
    std::string network = text_attr(o, "network"), probe_file = text_attr(o, "probe file"),
                vector_file = text_attr(o, "vector file"), anim = text_attr(o, "anim hist"),
                scalar_file = text_attr(o, "scalar file"),
                units = text_attr(o, "duration units");
    double duration = 0;
    int samples = 0, seed = 0, logging = 0;
    obj_attr_get(nullptr, o, "duration", &duration);
    obj_attr_get(nullptr, o, "collect count", &samples);
    obj_attr_get(nullptr, o, "seed", &seed);
    obj_attr_get(nullptr, o, "enable logging", &logging);
    sx::Config config;
    config.duration = duration * seconds_of(units);
    config.samples = samples;
    config.seed = static_cast<uint64_t>(static_cast<uint32_t>(seed));
    config.packet_bits = kPacketBits;
    /* The run's simulation attributes that are numbers, for its scalar block. */
    std::string scalar_block = "block\n";
    for (int i = 0; set->simattr_names && set->simattr_values &&
                    i < Kel_Textlist_Count(set->simattr_names) && i < Kel_Textlist_Count(set->simattr_values);
         i++) {
        const char *v = Kel_Textlist_Line_Get(set->simattr_values, i);
        char *end = nullptr;
        double d = v ? std::strtod(v, &end) : NAN;
        if (v && end != v && !*end && std::isfinite(d))
            scalar_block += scalar_line(d, Kel_Textlist_Line_Get(set->simattr_names, i));
    }
    for (int i = 0; set->simattr_names && i < Kel_Textlist_Count(set->simattr_names); i++)
        if (std::strcmp(Kel_Textlist_Line_Get(set->simattr_names, i), "Traffic Scaling Factor") ==
            0) {
            const char *v = set->simattr_values ? Kel_Textlist_Line_Get(set->simattr_values, i)
                                                : nullptr;
            char *end = nullptr;
            double f = v ? std::strtod(v, &end) : NAN;
            if (!v || end == v || *end || !std::isfinite(f) || f < 0) {
                ex_model_destroy(seq);
                return fail(2, "\"Traffic Scaling Factor\" is not a number of 0 or more");
            }
            config.scale = f;
            break;
        }
    ex_model_destroy(seq);
    if (!std::isfinite(config.duration) || config.duration <= 0)
        return fail(2, "the duration is not above 0");
    if (samples < 1) return fail(2, "the collect count is below 1");
    if (network.empty()) return fail(2, "the set names no network");
    if (vector_file.empty()) return fail(2, "the set names no vector file");

    Sim_Log log;
    if (logging) {
        std::string path = std::string(dirs.empty() ? "." : dirs[0]) + "/" + vector_file + ".log";
        log.f = std::fopen(path.c_str(), "w");
    }
    auto log_line = [&](double t, const std::string &obj, const std::string &line) {
        log.line(t, obj, line);
    };
    NtT_Model net_model{};
    nt_model_init(&net_model);
    if (nt_model_read_file(&net_model, network.c_str(), 0) != 1) {
        log_line(0, network, "the network model does not read");
        if (log.f) std::fclose(log.f);
        nt_model_free(&net_model);
        return fail(1, "the network model " + network + " does not read");
    }
    std::map<std::string, int> node_index, link_index;
    sx::Network net = network_of(&net_model, node_index, link_index);
    nt_model_free(&net_model);

    std::vector<sx::Probe> probes;
    std::vector<Probe_Place> places;
    if (!probe_file.empty()) {
        PbT_Model pm{};
        pb_model_init(&pm);
        if (Pb_Model_Read_File(&pm, PbC_Model_Standard, probe_file.c_str(), 0) != 1) {
            log_line(0, probe_file, "the probe model does not read");
            if (log.f) std::fclose(log.f);
            pb_model_free(&pm);
            return fail(1, "the probe model " + probe_file + " does not read");
        }
        for (int i = 0; pm.probes && i < Kel_Ll_Count(pm.probes); i++) {
            auto *p = static_cast<PbT_Probe *>(Kel_Ll_Position_N(pm.probes, i));
            if (p->type != PbC_Probe_Node && p->type != PbC_Probe_Link &&
                p->type != PbC_Probe_Globstat)
                continue;
            Probe_Place place;
            char stat[OBJC_TEXT_SIZE] = "", object[1024] = "";
            pb_objbase_stat_name_get(p, 0, stat);
            place.statistic = stat;
            place.group = text_attr(p->object, "group");
            sx::Probe probe;
            if (p->type == PbC_Probe_Globstat) {
                probe.scope = sx::Scope::Global;
            } else {
                pb_objbase_target_object_name_get(p, 0x02 | 0x04, 0, object);
                probe.scope = p->type == PbC_Probe_Link ? sx::Scope::Link : sx::Scope::Node;
                auto &index = p->type == PbC_Probe_Link ? link_index : node_index;
                auto it = index.find(object);
                if (it == index.end()) {
                    log_line(0, object, "probed, but not in the network");
                    std::printf("note: probe on %s: no such object in the network\n", object);
                    continue;
                }
                probe.object = it->second;
                pb_objbase_target_object_name_get(p, 62, 0, object);
                split_levels(object, place.levels);
            }
            if (place.statistic.empty()) continue;
            probe.quantity = sx::quantity_of(place.statistic, probe.scope);
            probes.push_back(probe);
            places.push_back(place);
        }
        pb_model_free(&pm);
    }

    if (!anim.empty())
        config.anim_frames = samples < kAnimFramesMax ? samples : kAnimFramesMax;
    std::printf("%s: %s, %zu nodes, %zu links, %zu statistics, %g seconds\n", g_program,
                network.c_str(), net.nodes.size(), net.links.size(), probes.size(),
                config.duration);
    std::fflush(stdout);
    sx::Outcome outcome = sx::simulate(
        net, config, probes,
        [&](double t) {
            std::printf("simulated %g of %g seconds\n", t, config.duration);
            std::fflush(stdout);
        },
        logging ? sx::Log(log_line) : sx::Log());
    if (log.f) std::fclose(log.f);

    /* The results file: each statistic under its object levels and group. */
    OvT_Writer *w = Ov_Writer_Create(nullptr, nullptr);
    if (!w) return fail(3, "memory ran out");
    std::map<std::string, int> element; /* a path's element index */
    auto child = [&](int parent, const std::string &path, int type, const std::string &name) {
        auto it = element.find(path);
        if (it != element.end()) return it->second;
        int e = Ov_Writer_Element_Add(w, parent, type, name.c_str(), nullptr);
        element[path] = e;
        return e;
    };
    VeT_Vector vec;
    Ve_Init(&vec);
    bool ok = Ve_Alloc_Entries(&vec, samples) == 1;
    double step = config.duration / samples;
    vec.start = step;
    vec.step = step;
    for (size_t i = 0; ok && i < probes.size(); i++) {
        const Probe_Place &place = places[i];
        int parent = 0;
        std::string path;
        for (const std::string &level : place.levels) {
            path += "\x1f" + level;
            parent = child(parent, path, 2, level);
        }
        if (!place.group.empty()) {
            path += "\x1e" + place.group;
            parent = child(parent, path, 3, place.group);
        }
        if (parent < 0) ok = false;
        int e = ok ? Ov_Writer_Element_Add(w, parent, 4, place.statistic.c_str(), nullptr) : -1;
        std::memcpy(vec.ordinates, probes[i].values.data(), sizeof(double) * samples);
        ok = e >= 0 && Ov_Writer_Vector_Set(w, e, &vec) == 1;
    }
    Ve_Free(&vec);
    if (!ok || Ov_Writer_Write(w, vector_file.c_str()) != 1) {
        Ov_Writer_Destroy(w);
        return fail(3, "the results file " + vector_file + " cannot be written");
    }
    Ov_Writer_Destroy(w);

    if (!scalar_file.empty()) {
        /* Each statistic's mean over its samples that hold a value. */
        for (size_t i = 0; i < probes.size(); i++) {
            double sum = 0;
            int n = 0;
            for (double v : probes[i].values)
                if (v != sx::kUndefined) {
                    sum += v;
                    n++;
                }
            std::string name;
            for (const std::string &level : places[i].levels) name += level + ".";
            if (!places[i].group.empty()) name += places[i].group + ".";
            if (n > 0) scalar_block += scalar_line(sum / n, name + places[i].statistic);
        }
        if (!scalar_block_append(dirs.empty() ? "." : dirs[0], scalar_file, scalar_block))
            return fail(3, "the scalar file " + scalar_file + " cannot be written");
    }
    if (config.anim_frames > 0) {
        AhT_History h{};
        size_t width = net.nodes.size() + net.links.size();
        std::vector<int> kinds;
        std::vector<std::string> names;
        for (const sx::Node &n : net.nodes) {
            kinds.push_back(AHC_OBJECT_NODE);
            names.push_back(n.name);
        }
        for (const sx::Link &l : net.links) {
            kinds.push_back(AHC_OBJECT_LINK);
            names.push_back(l.name);
        }
        std::vector<char *> name_ptrs;
        for (std::string &n : names) name_ptrs.push_back(n.data());
        std::vector<double> times;
        for (int f = 0; f < config.anim_frames; f++)
            times.push_back(config.duration * (f + 1) / config.anim_frames);
        h.duration = config.duration;
        h.object_count = static_cast<int>(width);
        h.frame_count = config.anim_frames;
        h.kinds = kinds.data();
        h.names = name_ptrs.data();
        h.times = times.data();
        h.values = outcome.anim.data();
        if (Ah_History_Write(anim.c_str(), &h) != 1)
            return fail(3, "the animation history " + anim + " cannot be written");
    }
    std::printf("done: %llu events, %llu packets sent, %llu received, %llu dropped\n",
                static_cast<unsigned long long>(outcome.events),
                static_cast<unsigned long long>(outcome.sent),
                static_cast<unsigned long long>(outcome.received),
                static_cast<unsigned long long>(outcome.dropped));
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    const char *slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    g_program = slash ? slash + 1 : (argc > 0 ? argv[0] : "sx_runsim");
    KelS_Program_Name = g_program;
    /* The attribute tables the model files are read with. */
    if (ZorI_Object_Table_Count <= 0) return fail(2, "no attribute tables");
    return run(argc, argv);
}
