/*
** The conversion of a server's traffic archives into a traffic manager,
** and the description of the sources it could not match to nodes.
*/
#include <string.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "traf_int.h"
#include "vex.h"
#include "wyt.h"
#include "yarutl_net.h"
#include "yarutl_net_alias.h"

/* ========================================================================
** Unrecognised sources
*/
namespace {

char *text_copy(const char *text) {
    size_t n = strlen(text ? text : "");
    char *out = (char *)Kel_Alloc_Memory(n + 1);
    if (out) memcpy(out, text ? text : "", n + 1);
    return out;
}

void group_free(TrafT_Unrec_Group *g) {
    if (!g) return;
    Kel_Free_Memory(g->name);
    Kel_Textlist_Destroy(g->sources);
    Kel_Textlist_Destroy(g->hints);
    Kel_Free_Memory(g);
}

TrafT_Unrec_Group *group_new(const char *name) {
    TrafT_Unrec_Group *g = (TrafT_Unrec_Group *)Kel_Alloc_Memory(sizeof *g);
    if (!g) return nullptr;
    memset(g, 0, sizeof *g);
    g->name = text_copy(name);
    g->sources = Kel_Textlist_Create();
    if (!g->name || !g->sources) {
        group_free(g);
        return nullptr;
    }
    return g;
}

void groups_free(KelT_Ll_Desc *groups) {
    if (!groups) return;
    for (int i = 0; i < Kel_Ll_Count(groups); i++)
        group_free((TrafT_Unrec_Group *)Kel_Ll_Position_N(groups, i));
    Kel_Ll_Destroy(groups);
}

TrafT_Unrec_Group *group_find(KelT_Ll_Desc *groups, const char *name) {
    for (int i = 0; i < Kel_Ll_Count(groups); i++) {
        TrafT_Unrec_Group *g = (TrafT_Unrec_Group *)Kel_Ll_Position_N(groups, i);
        if (Kel_String_Equal(g->name, name)) return g;
    }
    return nullptr;
}

} // namespace

extern "C" TrafT_Unrec_Srcs_Desc *Traf_Unrec_Srcs_Desc_Create(void) {
    TrafT_Unrec_Srcs_Desc *d = (TrafT_Unrec_Srcs_Desc *)Kel_Alloc_Memory(sizeof *d);
    if (!d) return nullptr;
    d->archive_groups = Kel_Ll_Create();
    d->subnet_groups = Kel_Ll_Create();
    if (!d->archive_groups || !d->subnet_groups) {
        Traf_Unrec_Srcs_Desc_Destroy(d);
        return nullptr;
    }
    return d;
}

extern "C" void Traf_Unrec_Srcs_Desc_Destroy(TrafT_Unrec_Srcs_Desc *desc) {
    if (!desc) return;
    groups_free(desc->archive_groups);
    groups_free(desc->subnet_groups);
    Kel_Free_Memory(desc);
}

extern "C" TrafT_Unrec_Group *Traf_Unrec_Group_Get(TrafT_Unrec_Srcs_Desc *desc, int subnet,
                                                   const char *name) {
    if (!desc || !name) return nullptr;
    KelT_Ll_Desc *groups = subnet ? desc->subnet_groups : desc->archive_groups;
    if (TrafT_Unrec_Group *g = group_find(groups, name)) return g;
    TrafT_Unrec_Group *g = group_new(name);
    if (!g || Kel_Ll_Append_Tail(groups, g) != 1) {
        group_free(g);
        return nullptr;
    }
    return g;
}

extern "C" int Traf_Unrec_Group_Source_Add(TrafT_Unrec_Group *group, const char *source) {
    if (!group || !source) return -1;
    if (Kel_Textlist_Line_Find(group->sources, source) >= 0) return 1;
    return Kel_Textlist_Append(group->sources, source) == 1 ? 1 : -1;
}

extern "C" int Traf_Unrec_Group_Hint_Add(TrafT_Unrec_Group *group, const char *hint) {
    if (!group || !hint) return -1;
    if (!group->hints && !(group->hints = Kel_Textlist_Create())) return -1;
    if (Kel_Textlist_Line_Find(group->hints, hint) >= 0) return 1;
    return Kel_Textlist_Append(group->hints, hint) == 1 ? 1 : -1;
}

extern "C" int Traf_Unrec_Srcs_Desc_Merge(TrafT_Unrec_Srcs_Desc *desc,
                                          const TrafT_Unrec_Srcs_Desc *from) {
    if (!desc || !from) return -1;
    for (int subnet = 0; subnet < 2; subnet++) {
        KelT_Ll_Desc *groups = subnet ? from->subnet_groups : from->archive_groups;
        for (int i = 0; i < Kel_Ll_Count(groups); i++) {
            const TrafT_Unrec_Group *g = (const TrafT_Unrec_Group *)Kel_Ll_Position_N(groups, i);
            TrafT_Unrec_Group *into = Traf_Unrec_Group_Get(desc, subnet, g->name);
            if (!into) return -1;
            for (int k = 0; k < Kel_Textlist_Count(g->sources); k++)
                if (Traf_Unrec_Group_Source_Add(into, Kel_Textlist_Line_Get(g->sources, k)) != 1)
                    return -1;
            for (int k = 0; k < Kel_Textlist_Count(g->hints); k++)
                if (Traf_Unrec_Group_Hint_Add(into, Kel_Textlist_Line_Get(g->hints, k)) != 1)
                    return -1;
        }
    }
    return 1;
}

/* ========================================================================
** Matching archive texts to the network's nodes
*/
namespace {

/* The network's nodes by alias and by hierarchical name, and its sites'
** names for hints. */
struct Node_Index {
    std::unordered_map<std::string, std::string> node_of; /* text -> location name */
    std::unordered_map<std::string, std::string> parent_of; /* location -> its subnet's name */
    std::unordered_set<std::string> sites;                /* every site's name, top's left out */
    std::string top;                                      /* the top subnet's name */

    void build(NtT_Model *model) {
        if (!model || !model->site_list) return;
        int count = Kel_Ll_Count(model->site_list);
        std::vector<std::pair<NtT_Site *, std::string>> nodes;
        char name[2048];
        for (int i = 0; i < count; i++) {
            NtT_Site *site = (NtT_Site *)Kel_Ll_Position_N(model->site_list, i);
            if (!site || !site->attr_obj) continue;
            name[0] = 0;
            nt_tree_full_name_get(model, site->attr_obj, site->parent_id, name);
            if (i == 0 && site->parent_id < 0) {
                top = name;
                continue;
            }
            if (NT_SITE_IS_SUBNET(site->type)) sites.insert(name);
            else nodes.emplace_back(site, name);
        }
        /* An alias names its node before any hierarchical name does; the
        ** first node that carries an alias keeps it. */
        for (auto &n : nodes) {
            if (!n.first->alias_obj) continue;
            const KelT_Textlist *aliases = Nt_Node_Aliases_Get(n.first);
            for (int k = 0; k < Kel_Textlist_Count(aliases); k++)
                node_of.emplace(Kel_Textlist_Line_Get(aliases, k), n.second);
        }
        for (auto &n : nodes) {
            node_of.emplace(n.second, n.second);
            if (!top.empty()) node_of.emplace(top + "." + n.second, n.second);
            size_t dot = n.second.rfind('.');
            if (dot != std::string::npos) parent_of.emplace(n.second, n.second.substr(0, dot));
            sites.insert(n.second);
        }
    }

    /* The deepest site a dotted text names by its leading components (the
    ** top subnet's name may come first), or "". */
    std::string deepest_site(const std::string &text) const {
        std::string t = text;
        if (!top.empty() && t.size() > top.size() && t.compare(0, top.size(), top) == 0 &&
            t[top.size()] == '.')
            t = t.substr(top.size() + 1);
        size_t end = t.size();
        while (end > 0) {
            if (sites.count(t.substr(0, end))) return t.substr(0, end);
            size_t dot = t.rfind('.', end - 1);
            if (dot == std::string::npos) break;
            end = dot;
        }
        return "";
    }
};

/* The /24 subnet group name of an IPv4 address text, or "". */
std::string ipv4_subnet(const std::string &text) {
    int parts = 0, value = -1, digits = 0;
    size_t third_dot = 0;
    for (size_t i = 0; i <= text.size(); i++) {
        char c = i < text.size() ? text[i] : '.';
        if (c >= '0' && c <= '9') {
            if (++digits > 3) return "";
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        } else if (c == '.') {
            if (value < 0 || value > 255) return "";
            parts++;
            if (parts == 3) third_dot = i;
            value = -1;
            digits = 0;
        } else {
            return "";
        }
    }
    if (parts != 4) return "";
    return text.substr(0, third_dot) + ".0/24";
}

struct Element {
    double start, end, bits, packets;
};

/* What one conversion gathers of the texts that name no node. */
struct Unrec_Collector {
    TrafT_Unrec_Srcs_Desc *desc;
    const Node_Index &index;
    /* group -> sources seen, so each source goes in once */
    std::unordered_map<TrafT_Unrec_Group *, std::unordered_set<std::string>> seen;
    std::unordered_map<std::string, std::unordered_set<std::string>> subnet_sites; /* /24 -> sites */
    std::vector<std::pair<std::string, std::string>> pending; /* /24 group of a text, the text */

    bool add(TrafT_Unrec_Group *g, const std::string &text) {
        if (!g) return false;
        if (!seen[g].insert(text).second) return true;
        return Kel_Textlist_Append(g->sources, text.c_str()) == 1;
    }
    /* A matched text: its node's subnet becomes a hint of the text's /24. */
    void matched(const std::string &text, const std::string &location) {
        if (!desc) return;
        std::string net = ipv4_subnet(text);
        if (net.empty()) return;
        auto p = index.parent_of.find(location);
        if (p != index.parent_of.end()) subnet_sites[net].insert(p->second);
    }
    bool unmatched(const std::string &text, const std::string &archive_name) {
        if (!desc) return true;
        std::string net = ipv4_subnet(text);
        if (!net.empty()) {
            pending.emplace_back(net, text);
            return add(Traf_Unrec_Group_Get(desc, 1, net.c_str()), text);
        }
        TrafT_Unrec_Group *g = Traf_Unrec_Group_Get(desc, 0, archive_name.c_str());
        if (!add(g, text)) return false;
        std::string hint = index.deepest_site(text);
        return hint.empty() || Traf_Unrec_Group_Hint_Add(g, hint.c_str()) == 1;
    }
    /* Hints of the subnet groups, once every archive was read (in the
    ** order of the sites' names). */
    bool finish() {
        for (auto &p : pending) {
            auto s = subnet_sites.find(p.first);
            if (s == subnet_sites.end()) continue;
            std::vector<std::string> names(s->second.begin(), s->second.end());
            std::sort(names.begin(), names.end());
            TrafT_Unrec_Group *g = Traf_Unrec_Group_Get(desc, 1, p.first.c_str());
            for (const std::string &n : names)
                if (Traf_Unrec_Group_Hint_Add(g, n.c_str()) != 1) return false;
        }
        return true;
    }
};

std::string base_name(const char *file) {
    const char *slash = strrchr(file, '/');
    return slash ? slash + 1 : file;
}

uint64_t pair_key(int s, int d) { return ((uint64_t)(uint32_t)s << 32) | (uint32_t)d; }

/* The source and destination pairs of a conversion, each with its list:
** the lists in one array in the order their pairs came, found through
** open addressing over slots of a pair and its list's place (hundreds of
** thousands of pairs, so no allocation and no pointer to follow a pair). */
class Pair_Lists {
public:
    struct Pair {
        uint64_t key;
        WytT_Data_List list;
    };
    /* The list of the pair, or null. */
    WytT_Data_List *find(uint64_t key) {
        if (slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash_of(key) & mask; slots_[i].place; i = (i + 1) & mask)
            if (slots_[i].key == key) return &pairs_[slots_[i].place - 1].list;
        return nullptr;
    }
    /* Enters a pair that is not there yet with its list. */
    void add(uint64_t key, WytT_Data_List &&list) {
        if (2 * (pairs_.size() + 1) > slots_.size()) grow();
        pairs_.push_back({key, std::move(list)});
        slot_place(key, pairs_.size());
    }
    bool empty() const { return pairs_.empty(); }
    std::vector<Pair> &pairs() { return pairs_; }

private:
    struct Slot {
        uint64_t key = 0;
        size_t place = 0; /* the pair's place in pairs_ plus one; 0: a free slot */
    };
    /* A pair's halves are small location numbers: mixed so that they spread. */
    static size_t hash_of(uint64_t key) {
        key ^= key >> 29;
        key *= 0xbf58476d1ce4e5b9ull;
        return (size_t)(key ^ (key >> 32));
    }
    void slot_place(uint64_t key, size_t place) {
        const size_t mask = slots_.size() - 1;
        size_t i = hash_of(key) & mask;
        while (slots_[i].place) i = (i + 1) & mask;
        slots_[i] = Slot{key, place};
    }
    void grow() {
        slots_.assign(slots_.empty() ? 1024 : 2 * slots_.size(), Slot{});
        for (size_t k = 0; k < pairs_.size(); k++) slot_place(pairs_[k].key, k + 1);
    }
    std::vector<Pair> pairs_;
    std::vector<Slot> slots_; /* a power of two of them, at most half used */
};

/* The traffic of a conversion: locations by name, and each source and
** destination pair's list combined over the archives that hold it. */
struct Traffic {
    std::vector<std::string> locations;
    std::unordered_map<std::string, int> location_ids;
    Pair_Lists pairs;
    int location(const std::string &name) {
        auto id = location_ids.emplace(name, (int)locations.size());
        if (id.second) locations.push_back(name);
        return id.first->second;
    }
};

/* Adds one archive's traffic over its request interval. */
void archive_traffic(Traf_Archive *desc, const Node_Index &index, Unrec_Collector &unrec,
                     double threshold, TrafT_Oper_Type mode, Traffic &out) {
    Traf_Archive *archive = traf_archive_create(desc->get_filename(), TRAFC_READ_ALL);
    if (!archive) return;
    std::unique_ptr<Traf_Archive> hold(archive);
    double rs, re;
    desc->get_request_interval(rs, re);
    if (rs == -1.0) {
        rs = -std::numeric_limits<double>::infinity();
        re = std::numeric_limits<double>::infinity();
    }
    const bool timed = archive->get_ntime() > 0;
    const double first = (double)(timed ? archive->get_interval_start() : archive->get_start_time()).tv_sec;
    const double last = (double)(timed ? archive->get_interval_end() : archive->get_end_time()).tv_sec;
    const double dur = timed ? archive->get_interval_duration() : last - first;
    const double seconds = std::min(last, re) - std::max(first, rs); /* imported */
    if (!(seconds > 0)) return;

    /* Each name once: the location it names, or -1. */
    const std::vector<std::string> &names = archive->get_names();
    const std::string group = base_name(archive->get_filename());
    std::vector<int> loc(names.size(), -2);
    auto resolve = [&](int i) {
        if (loc[(size_t)i] != -2) return loc[(size_t)i];
        auto it = index.node_of.find(names[(size_t)i]);
        if (it == index.node_of.end()) {
            if (!unrec.unmatched(names[(size_t)i], group)) throw std::bad_alloc();
            return loc[(size_t)i] = -1;
        }
        unrec.matched(names[(size_t)i], it->second);
        return loc[(size_t)i] = out.location(it->second);
    };

    /* The rows' elements with their pair, in one array: sorted by pair and
    ** start (rows of one pair and start as they came), each pair's run is
    ** its list, with no allocation a pair. */
    struct Keyed {
        uint64_t pair;
        Element e;
    };
    std::vector<Keyed> rows;
    rows.reserve(archive->get_rows().size());
    for (const TrafT_Row &row : archive->get_rows()) {
        int s = resolve(row.source), d = resolve(row.destination);
        if (s < 0 || d < 0) continue;
        double a = first + row.interval * dur, b = a + dur;
        double from = std::max(a, rs), to = std::min(b, re);
        if (!(to > from)) continue;
        double f = (to - from) / (b - a);
        rows.push_back({pair_key(s, d), {from, to, row.bits * f, row.packets * f}});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Keyed &x, const Keyed &y) {
        return x.pair != y.pair ? x.pair < y.pair : x.e.start < y.e.start;
    });
    for (size_t first_row = 0; first_row < rows.size();) {
        size_t past = first_row;
        double bits = 0;
        while (past < rows.size() && rows[past].pair == rows[first_row].pair) bits += rows[past++].e.bits;
        const uint64_t key = rows[first_row].pair;
        if (bits / 8 / seconds < threshold) {
            first_row = past;
            continue;
        }
        WytT_Data_List list;
        for (size_t k = first_row; k < past;) {
            Element e = rows[k++].e;
            while (k < past && rows[k].e.start == e.start) { /* rows of one interval add up */
                e.bits += rows[k].e.bits;
                e.packets += rows[k].e.packets;
                k++;
            }
            list.append(e.start, e.end, e.bits, e.packets);
        }
        first_row = past;
        if (WytT_Data_List *at = out.pairs.find(key)) at->merge(list, mode);
        else out.pairs.add(key, std::move(list));
    }
}

/* The manager of the traffic, pairs in order of source and destination
** name (the same manager whatever the hash order), or null for none. */
WytT_Manager *traffic_manager(Traffic &t) {
    if (t.pairs.empty()) return nullptr;
    /* Locations ranked by name once, so that pairs sort as integers. */
    std::vector<int> by_name(t.locations.size()), rank(t.locations.size());
    for (size_t i = 0; i < by_name.size(); i++) by_name[i] = (int)i;
    std::sort(by_name.begin(), by_name.end(),
              [&](int a, int b) { return t.locations[(size_t)a] < t.locations[(size_t)b]; });
    for (size_t i = 0; i < by_name.size(); i++) rank[(size_t)by_name[i]] = (int)i;
    std::vector<std::pair<uint64_t, WytT_Data_List *>> order;
    order.reserve(t.pairs.pairs().size());
    for (Pair_Lists::Pair &p : t.pairs.pairs())
        order.push_back({pair_key(rank[(size_t)(p.key >> 32)], rank[(size_t)(p.key & 0xffffffffu)]), &p.list});
    std::sort(order.begin(), order.end(),
              [](const auto &x, const auto &y) { return x.first < y.first; });
    /* Names get their ids in that order, each as it is first met; the
    ** pairs then go in in order of those ids, which the manager appends. */
    auto m = std::make_unique<WytT_Manager>(0);
    std::vector<int> ids(t.locations.size(), -1);
    for (auto &o : order) {
        int s = by_name[(size_t)(o.first >> 32)], d = by_name[(size_t)(o.first & 0xffffffffu)];
        if (ids[(size_t)s] < 0) ids[(size_t)s] = m->add_mapping(t.locations[(size_t)s].c_str());
        if (ids[(size_t)d] < 0) ids[(size_t)d] = m->add_mapping(t.locations[(size_t)d].c_str());
        o.first = pair_key(ids[(size_t)s], ids[(size_t)d]);
    }
    std::sort(order.begin(), order.end(),
              [](const auto &x, const auto &y) { return x.first < y.first; });
    for (auto &o : order)
        m->insert_data((int)(o.first >> 32), (int)(o.first & 0xffffffffu), std::move(*o.second));
    return m.release();
}

} // namespace

/* ========================================================================
** The conversion
*/
WytT_Manager *Traf_Api::create_wyt(NtT_Model *model, Vex_Server *server, KelT_Ll_Desc *archives,
                                   TrafT_Oper_Type mode, TrafT_Unrec_Srcs_Desc *unrec,
                                   const char *title, TrafT_Update_Progress_Proc progress,
                                   double threshold) {
    if (!archives) return nullptr;
    if (!progress && server) progress = server->get_progress_proc();
    if (mode < TRAFC_OPER_MAX || mode > TRAFC_OPER_SUM) mode = TRAFC_OPER_MAX;
    if (!(threshold >= 0)) threshold = 0; /* NaN too */
    char title_buf[256];
    snprintf(title_buf, sizeof title_buf, "%s", title ? title : "");
    int count = Kel_Ll_Count(archives);
    if (progress) progress(title_buf, count);

    WytT_Manager *result = nullptr;
    try {
        Node_Index index;
        index.build(model);
        Unrec_Collector collect{unrec, index, {}, {}, {}};
        Traffic traffic;
        for (int i = 0; i < count; i++) {
            Vex_Archive_Desc *desc = (Vex_Archive_Desc *)Kel_Ll_Position_N(archives, i);
            if (desc) archive_traffic(desc, index, collect, threshold, mode, traffic);
            if (progress) progress(title_buf, -1);
        }
        if (!collect.finish()) throw std::bad_alloc();
        result = traffic_manager(traffic);
    } catch (const std::bad_alloc &) {
        Kel_Error_Print(1, "traf", "Allocation failed.", "traffic archive conversion", nullptr);
    } catch (const WytT_Mem_Exception &) {
        Kel_Error_Print(1, "traf", "Allocation failed.", "traffic archive conversion", nullptr);
    } catch (const WytT_File_Exception &e) {
        Kel_Error_Print(2, "traf", "Traffic archive conversion failed:", e.what(), nullptr);
    }
    if (progress) progress(title_buf, -2);
    return result;
}
