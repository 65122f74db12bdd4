/*
** Indexes of a node model kept by the node editor: names of modules and
** connections, the highest index read under each default-name template,
** object counts by kind, modules by id, port indexes in use at each
** module end, and a grid of the modules' boxes.  Default naming, the
** occupied-position test of a placement and the port choice of a new
** connection ask these instead of walking the model, so building a model
** of n objects costs O(n log n) rather than O(n^2).
**
** An index is rebuilt from the model's lists whenever they are not the
** lists or counts it was built from, or when an attribute value was stored
** anywhere since it last followed the model (a rename or a port edit in
** an attribute dialog).  The editor's own changes are reported through
** the _added, _update and _removed calls, which bring the index along
** without a rebuild; so the editor makes its queries for a new object
** before it stores that object's values.  A position is no attribute: the
** editor reports a module it moved (_moved).
*/
#include <stdio.h>
#include <string.h>

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "edskel_grid.h"
#include "nd_int.h"

namespace {

struct Module_Entry {
    std::string name;
    int type;
    int id;
};

struct Conn_End {
    uint64_t key; /* port key */
    int index;    /* -1 for an end that takes no index */
};

struct Conn_Entry {
    std::string name;
    int type;
    Conn_End ends[2];
};

struct Node_Index {
    const KelT_Ll_Desc *modules_list = nullptr;
    const KelT_Ll_Desc *conns_list = nullptr;
    std::unordered_map<const NdT_Module *, Module_Entry> modules;
    std::unordered_map<const NdT_Connection *, Conn_Entry> conns;
    std::unordered_map<std::string, int> module_names, conn_names;
    std::unordered_map<int, const NdT_Module *> by_id;
    int module_kinds[NDC_MODULE_KIND_COUNT] = {};
    int conn_types[3] = {};
    /* Per template, the indexes read out of names (with their counts). */
    std::map<int, int> module_tmpl[NDC_MODULE_KIND_COUNT], conn_tmpl[3];
    std::unordered_map<uint64_t, std::map<int, int>> ports;
    EdsT_Box_Grid boxes{64}; /* nd_module_icon_box of each module */
    unsigned long seen_stores = 0; /* the object library's store count in step */
};

std::unordered_map<const NdT_Model *, std::unique_ptr<Node_Index>> &indexes() {
    static auto *all = new std::unordered_map<const NdT_Model *, std::unique_ptr<Node_Index>>;
    return *all;
}

std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nd_object_name_get(obj, text);
    return text;
}

std::string attr_text(ObjT_Object *obj, const char *attr) {
    char text[OBJC_TEXT_SIZE] = "";
    if (obj) obj_attr_get(nullptr, obj, attr, text);
    return text;
}

/* The n that the template "<prefix>%d" reads out of name when printing it
** back gives exactly name; false otherwise. */
bool template_read(const char *tmpl, const std::string &name, int *n) {
    const char *d = strstr(tmpl, "%d");
    size_t plen = static_cast<size_t>(d - tmpl);
    if (name.size() <= plen || name.compare(0, plen, tmpl, plen) != 0) return false;
    const char *p = name.c_str() + plen;
    bool neg = *p == '-';
    const char *digits = p + (neg ? 1 : 0);
    if (!*digits || (digits[0] == '0' && (digits[1] || neg))) return false;
    long long v = 0;
    for (const char *c = digits; *c; c++) {
        if (*c < '0' || *c > '9') return false;
        v = v * 10 + (*c - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (neg) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    *n = static_cast<int>(v);
    return true;
}

void count_add(std::unordered_map<std::string, int> &m, const std::string &k, int d) {
    auto it = m.find(k);
    if (it == m.end()) {
        if (d > 0) m.emplace(k, d);
        return;
    }
    it->second += d;
    if (it->second <= 0) m.erase(it);
}

void count_add(std::map<int, int> &m, int k, int d) {
    auto it = m.find(k);
    if (it == m.end()) {
        if (d > 0) m.emplace(k, d);
        return;
    }
    it->second += d;
    if (it->second <= 0) m.erase(it);
}

void templates_count(std::map<int, int> *maps, int count, bool modules, const std::string &name,
                     int d) {
    for (int k = 0; k < count; k++) {
        int n;
        const char *t = modules ? nd_module_template(k) : nd_connection_template(k);
        if (t && template_read(t, name, &n)) count_add(maps[k], n, d);
    }
}

uint64_t port_key(int type, int module_id, int direction) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(module_id)) << 3) |
           (static_cast<uint64_t>(type & 3) << 1) | static_cast<uint64_t>(direction & 1);
}

/* The port ends of a connection that take an index. */
void conn_ends(NdT_Connection *c, Conn_End ends[2]) {
    ends[0] = ends[1] = Conn_End{0, -1};
    if (c->type == NdC_Conn_Stream) {
        ends[0] = {port_key(0, c->src_module_id, 0),
                   nd_attr_strm_index_get(attr_text(c->attr_obj, "src stream").c_str())};
        ends[1] = {port_key(0, c->dest_module_id, 1),
                   nd_attr_strm_index_get(attr_text(c->attr_obj, "dest stream").c_str())};
    } else if (c->type == NdC_Conn_Statwire) {
        int n = -1;
        std::string t = attr_text(c->attr_obj, "dest stat");
        if (sscanf(t.c_str(), "instat [%d]", &n) != 1) n = -1;
        ends[1] = {port_key(1, c->dest_module_id, 1), n};
    }
}

void module_in(Node_Index &ix, const NdT_Module *m, int d) {
    Module_Entry &e = ix.modules[m];
    count_add(ix.module_names, e.name, d);
    templates_count(ix.module_tmpl, NDC_MODULE_KIND_COUNT, true, e.name, d);
    if (e.type >= 0 && e.type < NDC_MODULE_KIND_COUNT) ix.module_kinds[e.type] += d;
    if (d > 0) ix.by_id[e.id] = m;
    else {
        auto it = ix.by_id.find(e.id);
        if (it != ix.by_id.end() && it->second == m) ix.by_id.erase(it);
    }
}

void module_add(Node_Index &ix, NdT_Module *m) {
    ix.modules[m] = Module_Entry{name_of(m->attr_obj), m->type, m->id};
    module_in(ix, m, 1);
    ix.boxes.insert(m, nd_module_icon_box(m), 0);
}

void module_remove(Node_Index &ix, const NdT_Module *m) {
    if (!ix.modules.count(m)) return;
    module_in(ix, m, -1);
    ix.modules.erase(m);
    ix.boxes.erase(m);
}

void conn_in(Node_Index &ix, const NdT_Connection *c, int d) {
    Conn_Entry &e = ix.conns[c];
    count_add(ix.conn_names, e.name, d);
    templates_count(ix.conn_tmpl, 3, false, e.name, d);
    if (e.type >= 0 && e.type < 3) ix.conn_types[e.type] += d;
    for (const Conn_End &end : e.ends) {
        if (end.index < 0) continue;
        std::map<int, int> &m = ix.ports[end.key];
        count_add(m, end.index, d);
        if (m.empty()) ix.ports.erase(end.key);
    }
}

void conn_add(Node_Index &ix, NdT_Connection *c) {
    Conn_Entry e{name_of(c->attr_obj), c->type, {}};
    conn_ends(c, e.ends);
    ix.conns[c] = e;
    conn_in(ix, c, 1);
}

void conn_remove(Node_Index &ix, const NdT_Connection *c) {
    if (!ix.conns.count(c)) return;
    conn_in(ix, c, -1);
    ix.conns.erase(c);
}

int rebuilds = 0; /* for nd_index_rebuild_count */

void rebuild(Node_Index &ix, NdT_Model *model) {
    rebuilds++;
    ix = Node_Index{};
    ix.seen_stores = ObjX_Attr_Store_Count();
    ix.modules_list = model->modules;
    ix.conns_list = model->connections;
    for (int i = 0; model->modules && i < model->modules->count; i++)
        module_add(ix, static_cast<NdT_Module *>(model->modules->items[i]));
    for (int i = 0; model->connections && i < model->connections->count; i++)
        conn_add(ix, static_cast<NdT_Connection *>(model->connections->items[i]));
}

/* The model's index, brought up to date when its lists moved under it.
** Null for a null model. */
Node_Index *index_of(NdT_Model *model) {
    if (!model) return nullptr;
    std::unique_ptr<Node_Index> &slot = indexes()[model];
    if (!slot) {
        slot = std::make_unique<Node_Index>();
        rebuild(*slot, model);
        return slot.get();
    }
    Node_Index &ix = *slot;
    size_t modules = model->modules ? static_cast<size_t>(model->modules->count) : 0;
    size_t conns = model->connections ? static_cast<size_t>(model->connections->count) : 0;
    /* A value stored since the index last followed the model (a rename or a
    ** port edit in an attribute dialog, say) may change a name or a port. */
    if (ix.modules_list != model->modules || ix.conns_list != model->connections ||
        ix.modules.size() != modules || ix.conns.size() != conns ||
        ix.seen_stores != ObjX_Attr_Store_Count())
        rebuild(ix, model);
    return &ix;
}

/* The index as it stands, without bringing it up to date (for the _added
** calls: the object is in the list already). */
Node_Index *index_raw(NdT_Model *model) {
    auto it = indexes().find(model);
    return it == indexes().end() ? nullptr : it->second.get();
}

} // namespace

extern "C" void nd_index_module_added(NdT_Model *model, NdT_Module *module) {
    Node_Index *ix = index_raw(model);
    if (!ix || !module) return;
    if (ix->modules_list != model->modules ||
        ix->modules.size() + 1 != static_cast<size_t>(model->modules->count)) {
        rebuild(*ix, model); /* out of step already: the list is the truth */
        return;
    }
    module_remove(*ix, module);
    module_add(*ix, module);
    ix->seen_stores = ObjX_Attr_Store_Count();
}

extern "C" void nd_index_module_update(NdT_Model *model, NdT_Module *module) {
    Node_Index *ix = index_raw(model);
    if (!ix || !module || !ix->modules.count(module)) return;
    module_remove(*ix, module);
    module_add(*ix, module);
    ix->seen_stores = ObjX_Attr_Store_Count();
}

extern "C" void nd_index_module_moved(NdT_Model *model, NdT_Module *module) {
    Node_Index *ix = index_raw(model);
    if (ix && module && ix->modules.count(module)) ix->boxes.insert(module, nd_module_icon_box(module), 0);
}

extern "C" void nd_index_module_removed(NdT_Model *model, NdT_Module *module) {
    Node_Index *ix = index_raw(model);
    if (ix && module) module_remove(*ix, module);
}

extern "C" void nd_index_conn_added(NdT_Model *model, NdT_Connection *conn) {
    Node_Index *ix = index_raw(model);
    if (!ix || !conn) return;
    if (ix->conns_list != model->connections ||
        ix->conns.size() + 1 != static_cast<size_t>(model->connections->count)) {
        rebuild(*ix, model);
        return;
    }
    conn_remove(*ix, conn);
    conn_add(*ix, conn);
    ix->seen_stores = ObjX_Attr_Store_Count();
}

extern "C" void nd_index_conn_update(NdT_Model *model, NdT_Connection *conn) {
    Node_Index *ix = index_raw(model);
    if (!ix || !conn || !ix->conns.count(conn)) return;
    conn_remove(*ix, conn);
    conn_add(*ix, conn);
    ix->seen_stores = ObjX_Attr_Store_Count();
}

extern "C" void nd_index_conn_removed(NdT_Model *model, NdT_Connection *conn) {
    Node_Index *ix = index_raw(model);
    if (ix && conn) conn_remove(*ix, conn);
}

extern "C" void nd_index_forget(NdT_Model *model) { indexes().erase(model); }

extern "C" int nd_index_rebuild_count(void) { return rebuilds; }

extern "C" int nd_index_name_count(NdT_Model *model, int which, const char *name) {
    Node_Index *ix = index_of(model);
    if (!ix || !name) return 0;
    int n = 0;
    if (which & 1) {
        auto it = ix->module_names.find(name);
        if (it != ix->module_names.end()) n += it->second;
    }
    if (which & 2) {
        auto it = ix->conn_names.find(name);
        if (it != ix->conn_names.end()) n += it->second;
    }
    return n;
}

extern "C" int nd_index_kind_count(NdT_Model *model, int is_module, int kind) {
    Node_Index *ix = index_of(model);
    if (!ix) return 0;
    if (is_module) return kind >= 0 && kind < NDC_MODULE_KIND_COUNT ? ix->module_kinds[kind] : 0;
    return kind >= 0 && kind < 3 ? ix->conn_types[kind] : 0;
}

extern "C" int nd_index_template_max(NdT_Model *model, int is_module, int kind) {
    Node_Index *ix = index_of(model);
    if (!ix) return -1;
    const std::map<int, int> *m = nullptr;
    if (is_module && kind >= 0 && kind < NDC_MODULE_KIND_COUNT) m = &ix->module_tmpl[kind];
    if (!is_module && kind >= 0 && kind < 3) m = &ix->conn_tmpl[kind];
    if (!m || m->empty()) return -1;
    int highest = m->rbegin()->first;
    return highest > -1 ? highest : -1;
}

extern "C" NdT_Module *nd_index_module_by_id(NdT_Model *model, int id) {
    Node_Index *ix = index_of(model);
    if (!ix) return nullptr;
    auto it = ix->by_id.find(id);
    return it == ix->by_id.end() ? nullptr : const_cast<NdT_Module *>(it->second);
}

extern "C" int nd_index_module_box_hit(NdT_Model *model, const HuxT_Point *point) {
    Node_Index *ix = index_of(model);
    if (!ix || !point) return 0;
    static std::vector<const void *> near; /* kept from one question to the next */
    ix->boxes.meeting(HuxT_Bbox{point->x, point->y, point->x, point->y}, near);
    for (const void *p : near) {
        HuxT_Bbox box = nd_module_icon_box(static_cast<const NdT_Module *>(p));
        if (in_bbox(point, &box)) return 1;
    }
    return 0;
}

static const std::map<int, int> *ports_of(NdT_Model *model, int type, int module_id,
                                          int direction) {
    Node_Index *ix = index_of(model);
    if (!ix) return nullptr;
    auto it = ix->ports.find(port_key(type, module_id, direction));
    return it == ix->ports.end() ? nullptr : &it->second;
}

extern "C" int nd_index_port_last(NdT_Model *model, int type, int module_id, int direction) {
    const std::map<int, int> *p = ports_of(model, type, module_id, direction);
    return p && !p->empty() ? p->rbegin()->first : -1;
}

extern "C" int nd_index_port_taken(NdT_Model *model, int type, int module_id, int direction,
                                   int index) {
    const std::map<int, int> *p = ports_of(model, type, module_id, direction);
    return p && p->count(index) ? 1 : 0;
}

extern "C" int nd_index_port_first_free(NdT_Model *model, int type, int module_id, int direction) {
    const std::map<int, int> *p = ports_of(model, type, module_id, direction);
    if (!p || p->empty()) return 0;
    int last = p->rbegin()->first;
    int expected = 0; /* the lowest index not seen yet */
    for (const auto &kv : *p) {
        if (kv.first < 0) continue;
        if (kv.first > expected) return expected;
        expected = kv.first + 1;
    }
    return last + 1;
}
