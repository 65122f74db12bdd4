/*
** The conversion of an intermediate topology model into a network model:
** sites and links made in the network, each element's pairs in the
** question and answer database, and the models chosen by matching the
** elements against the self-description database.
*/
#include <stdlib.h>
#include <string.h>

#include <stdint.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "gaw.h"
#include "yarutl_stat.h"

namespace {

const char *const kPackage = "Gaw";

/* ========================================================================
** Matching against self-descriptions
*/

std::string trimmed(const std::string &t) {
    size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
    return a == std::string::npos ? "" : t.substr(a, b - a + 1);
}

/* 1 when value meets the requirement (comparator, wanted). */
bool requirement_met(int comparator, const std::string &wanted, const char *value) {
    if (!value) return false;
    switch (comparator) {
    case SelfdescC_Equals: return wanted == value;
    case SelfdescC_Contains: return strstr(value, wanted.c_str()) != nullptr;
    case SelfdescC_One_Of: {
        size_t start = 0;
        for (;;) {
            size_t comma = wanted.find(',', start);
            if (trimmed(wanted.substr(start, comma - start)) == value) return true;
            if (comma == std::string::npos) return false;
            start = comma + 1;
        }
    }
    case SelfdescC_Range: {
        size_t to = wanted.find(" TO ");
        if (to == std::string::npos) return false;
        double lo, hi, v;
        if (Gaw_Line_Reader::number(trimmed(wanted.substr(0, to)), 1e300, lo) != 1 ||
            Gaw_Line_Reader::number(trimmed(wanted.substr(to + 4)), 1e300, hi) != 1 ||
            Gaw_Line_Reader::number(value, 1e300, v) != 1)
            return false;
        return v >= lo && v <= hi;
    }
    default: return false;
    }
}

/* The self-descriptions of one family of models (base and derived), the
** first to try first. */
struct Candidates {
    std::vector<const Jor_Selfdesc_Model *> models;
    std::vector<std::string> characts; /* every core characteristic they name, once */
};

Candidates candidates_of(const Jor_Database *db, int family) {
    Candidates c;
    std::set<std::string> seen;
    for (const Jor_Selfdesc_Model &m : db->models()) {
        if (m.family() != family) continue;
        c.models.push_back(&m);
        for (const Jor_Selfdesc_Charact &r : m.characts)
            if (r.part == 0 && seen.insert(r.name).second) c.characts.push_back(r.name);
    }
    std::stable_sort(c.models.begin(), c.models.end(),
                     [](const Jor_Selfdesc_Model *a, const Jor_Selfdesc_Model *b) {
                         return a->priority != b->priority ? a->priority > b->priority
                                                           : a->name < b->name;
                     });
    return c;
}

/* The ports of the devices: each a port and the link to the same device's
** port before it (-1: none), a device's chain starting at its last (their
** order is not looked at). */
using Port_Links = std::vector<std::pair<const Gaw_Entity *, int>>;

/* 1 when the element (and, for a node's port sets, one of its ports for
** each part) meets every requirement of the model; first is the link of
** its last port, or -1. */
bool model_matches(const Jor_Selfdesc_Model &m, const Gaw_Entity *e, const Port_Links &ports,
                   int first) {
    for (const Jor_Selfdesc_Charact &r : m.characts) {
        if (r.part == 0) {
            if (!requirement_met(r.comparator, r.value, e->get_charact(r.name.c_str()))) return false;
            continue;
        }
        /* A port set's requirement: one port that has it is enough. */
        bool any = false;
        for (int k = first; k >= 0; k = ports[static_cast<size_t>(k)].second)
            if (requirement_met(r.comparator, r.value,
                                ports[static_cast<size_t>(k)].first->get_charact(r.name.c_str())))
                any = true;
        if (!any) return false;
    }
    return true;
}

/* ========================================================================
** The question and answer database's elements
*/

int response_type_of(int kind) {
    if (GAWC_KIND_IS_SUBNET(kind)) return JorC_Type_Subnet;
    if (GAWC_KIND_IS_NODE(kind)) return JorC_Type_Node;
    if (GAWC_KIND_IS_PORT(kind)) return JorC_Type_Port;
    return JorC_Type_Link;
}

/* The subtree's elements by their parent and name, in one array: open
** addressing over slots of an element and the hash of its parent and name.
** An element of the database enters its children the first time it is
** asked for (a subnet of ten thousand nodes is then one pass); one made
** here enters each child as it is made. */
class Element_Index {
public:
    /* Room for count elements; the root's children entered. */
    Element_Index(Jor_Response_Tree_Node *root, size_t count) {
        size_t cap = 16;
        while (cap < 2 * (count + static_cast<size_t>(root->num_children()))) cap *= 2;
        slots_.resize(cap);
        children_enter(root);
    }
    /* The child of that name (the first, when several are), made with the
    ** type when there is none. */
    Jor_Response_Tree_Node *child(Jor_Response_Tree_Node *parent, const char *name, int type) {
        const std::string_view n(name);
        const uint32_t h = hash_of(parent, n);
        if (Slot *s = find(parent, n, h)) {
            Jor_Response_Tree_Node *c = s->node;
            if (!s->complete) {
                s->complete = true;
                children_enter(c);
            }
            return c;
        }
        Jor_Response_Tree_Node *c = parent->add_child(name, type, "");
        place(c, h, true);
        return c;
    }

private:
    struct Slot {
        Jor_Response_Tree_Node *node = nullptr; /* null: a free slot */
        uint32_t hash = 0;
        bool complete = false; /* its children are entered */
    };
    static uint32_t hash_of(const Jor_Response_Tree_Node *parent, std::string_view name) {
        uint64_t h = 14695981039346656037ull ^ reinterpret_cast<uintptr_t>(parent);
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }
    static bool named(const Jor_Response_Tree_Node *c, std::string_view name) {
        const char *t = c->get_name();
        return strncmp(t, name.data(), name.size()) == 0 && t[name.size()] == '\0';
    }
    Slot *find(const Jor_Response_Tree_Node *parent, std::string_view name, uint32_t h) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot &s = slots_[i];
            if (!s.node) return nullptr;
            if (s.hash == h && s.node->get_parent() == parent && named(s.node, name)) return &s;
        }
    }
    void place(Jor_Response_Tree_Node *node, uint32_t h, bool complete) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i].node) i = (i + 1) & mask;
        slots_[i] = Slot{node, h, complete};
        used_++;
    }
    void grow() {
        std::vector<Slot> old(2 * slots_.size());
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot &s : old) {
            if (!s.node) continue;
            size_t i = s.hash & mask;
            while (slots_[i].node) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    /* The children of a database element that are not entered yet (the
    ** first of a name stands for it). */
    void children_enter(Jor_Response_Tree_Node *parent) {
        for (int i = 0; i < parent->num_children(); i++) {
            Jor_Response_Tree_Node *c = parent->get_child(i);
            const std::string_view n(c->get_name());
            const uint32_t h = hash_of(parent, n);
            if (!find(parent, n, h)) place(c, h, false);
        }
    }
    std::vector<Slot> slots_; /* a power of two of them, at most half used */
    size_t used_ = 0;
};

/* ========================================================================
** Network records
*/

/* The attribute objects of the records made: each like the last one made
** of its type (so that the attributes set here have their records in the
** object's block) with room in the block for its texts, and its attributes
** set through slots found once a type rather than by name. */
class Object_Maker {
public:
    struct Kind {
        int type_id = -1;
        AttrT_Def *defs = nullptr;
        int count = 0;
        ObjT_Object *like = nullptr; /* the last object of the type the network took */
        ObjT_Attr_Slot name = ObjC_ATTR_SLOT_INIT, model = ObjC_ATTR_SLOT_INIT;
        ObjT_Attr_Slot x = ObjC_ATTR_SLOT_INIT, y = ObjC_ATTR_SLOT_INIT;
        ObjT_Attr_Slot x_span = ObjC_ATTR_SLOT_INIT, y_span = ObjC_ATTR_SLOT_INIT;
    };
    /* The kind of a type id (made on first need). */
    Kind &kind(int type_id) {
        for (Kind &k : kinds_)
            if (k.type_id == type_id) return k;
        Kind &k = kinds_.emplace_back();
        k.type_id = type_id;
        k.defs = obj_attr_def_array_get(type_id);
        k.count = obj_attr_def_count_get(type_id);
        return k;
    }
    /* A new object of the kind for owner with room for texts of that many
    ** bytes, or null. */
    static ObjT_Object *make(const Kind &k, void *owner, size_t room) {
        ObjT_Object *obj = nullptr;
        if (!k.defs || k.count <= 0 ||
            obj_object_create_like_room(owner, k.defs, k.count, k.like, room, &obj) != 1)
            return nullptr;
        return obj;
    }

private:
    std::vector<Kind> kinds_; /* the few types of sites and links */
};

/* The room the texts of an entity's record take in its object's block. */
size_t texts_room(const Gaw_Entity *e) {
    const size_t model = strlen(e->get_model());
    return strlen(e->get_name()) + 1 + (model ? model + 1 : 0);
}

template <class End> End *end_alloc() {
    return static_cast<End *>(Kel_Alloc_Memory(sizeof(End)));
}

int site_type_of(int kind) {
    switch (kind) {
    case GawC_Mobile_Node: return NtC_Site_Mobile_Node;
    case GawC_Satellite_Node: return NtC_Site_Sat_Node;
    case GawC_Fixed_Subnet: return NtC_Site_Fixed_Subnet;
    case GawC_Mobile_Subnet: return NtC_Site_Mobile_Subnet;
    case GawC_Satellite_Subnet: return NtC_Site_Sat_Subnet;
    default: return NtC_Site_Fixed_Node;
    }
}

/* The span given to a subnet made of a submap, in its parent's units. */
const double kSubnetSpan = 10.0;

NtT_Site *site_make(NtT_Model *net, Object_Maker &maker, const Gaw_Entity *e, int parent_id) {
    int type = site_type_of(e->get_kind_code());
    NtT_Site *s = nt_site_alloc();
    if (!s) return nullptr;
    s->type = type;
    s->parent_id = parent_id;
    Object_Maker::Kind &k = maker.kind(nt_site_type_id(type));
    ObjT_Object *obj = s->attr_obj = Object_Maker::make(k, s, texts_room(e));
    if (obj) {
        obj_attr_slot_set_str(obj, &k.name, "name", 0, e->get_name());
        obj_attr_slot_set_dbl(obj, &k.x, "x position", 0, nt_coord_bounded(e->get_x()));
        obj_attr_slot_set_dbl(obj, &k.y, "y position", 0, nt_coord_bounded(e->get_y()));
        if (*e->get_model()) obj_attr_slot_set_str(obj, &k.model, "model", 0, e->get_model());
    }
    if (NT_SITE_IS_SUBNET(type)) {
        if (obj) {
            obj_attr_slot_set_dbl(obj, &k.x_span, "x span", 0, kSubnetSpan);
            obj_attr_slot_set_dbl(obj, &k.y_span, "y span", 0, kSubnetSpan);
        }
        NtT_Site *parent = nt_site_id_to_ptr(net, parent_id);
        s->subnet_data = nt_subnet_data_alloc();
        s->unit = parent && parent->subnet_data ? parent->subnet_data->unit : 0;
        if (s->subnet_data)
            nt_subnet_data_init(parent ? parent->subnet_data : nullptr, s, s->unit, 1.0, 20.0, 0, 0);
    }
    if (!s->attr_obj || (NT_SITE_IS_SUBNET(type) && !s->subnet_data) ||
        nt_objbase_site_add(net, s) != 1) {
        nt_site_dealloc(s);
        return nullptr;
    }
    k.like = obj; /* the network keeps it while the conversion runs */
    return s;
}

/* Appends a path point; false when memory runs out. */
bool point_add(NtT_Link *l, double x, double y) {
    auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
    if (!c) return false;
    c->x = nt_coord_bounded(x), c->y = nt_coord_bounded(y), c->z = 0;
    if (Kel_Ll_Append_Tail(l->path, c) == 1) return true;
    Kel_Free_Memory(c);
    return false;
}

/* A link's end: the site, and the position site_make gave it (that of
** the entity it was made of). */
struct Site_End {
    NtT_Site *site = nullptr;
    double x = 0, y = 0;
};

/* A link of the network of type between a and b (a tap: a the node, bus
** the bus link), in the subnet parent_id; null when the network refuses it. */
NtT_Link *link_make(NtT_Model *net, Object_Maker &maker, const Gaw_Entity *e, int type, int parent_id,
                    const Site_End &a, const Site_End &b, NtT_Link *bus) {
    NtT_Link *l = nt_link_alloc();
    if (!l) return nullptr;
    l->type = type;
    l->parent_id = parent_id;
    Object_Maker::Kind &k = maker.kind(nt_link_type_id(type));
    ObjT_Object *obj = l->attr_obj = Object_Maker::make(k, l, texts_room(e));
    if (obj) {
        obj_attr_slot_set_str(obj, &k.name, "name", 0, e->get_name());
        if (*e->get_model()) obj_attr_slot_set_str(obj, &k.model, "model", 0, e->get_model());
    }
    bool ok = l->attr_obj != nullptr && l->path != nullptr;
    switch (type) {
    case NtC_Link_Duplex: {
        auto *end = end_alloc<NtT_Link_Duplex_End>();
        if ((l->end_data = end)) {
            end->a_site_id = a.site->id, end->a_site = a.site;
            end->b_site_id = b.site->id, end->b_site = b.site;
        }
        ok = ok && end && point_add(l, a.x, a.y) && point_add(l, b.x, b.y);
        break;
    }
    case NtC_Link_Bus:
        l->end_data = end_alloc<NtT_Link_Bus_End>();
        ok = ok && l->end_data && point_add(l, e->get_x(), e->get_y()) &&
             point_add(l, e->get_x() + kSubnetSpan / 2, e->get_y());
        break;
    case NtC_Link_Tap: {
        auto *end = end_alloc<NtT_Link_Tap_End>();
        if ((l->end_data = end)) {
            end->bus_id = bus->id, end->bus = bus;
            end->site_id = a.site->id, end->site = a.site;
            end->link_seg = 0;
        }
        NtT_Coord *on_bus = bus->path ? static_cast<NtT_Coord *>(Kel_Ll_Position_N(bus->path, 0))
                                      : nullptr;
        ok = ok && end && on_bus && point_add(l, a.x, a.y) &&
             point_add(l, on_bus->x, on_bus->y);
        break;
    }
    default: ok = false;
    }
    if (!ok || nt_objbase_link_add(net, l) != 1) {
        nt_link_dealloc(l);
        return nullptr;
    }
    k.like = obj;
    return l;
}

} // namespace

/* ========================================================================
** The conversion
*/
int Gaw_Model::convert(NtT_Model *net, Jor_Database *db, Jor_Question_Response *question,
                       Gaw_Progress *progress) {
    KEL_FN("Gaw_Model::convert");
    Jor_Response_Subtree *subtree = question ? question->get_subtree() : nullptr;
    if (!net || !db || !subtree || !subtree->get_root()) return -1;
    Gaw_Progress counts;
    const Candidates node_models = candidates_of(db, JorC_Sd_Node_Model),
                     link_models = candidates_of(db, JorC_Sd_Link_Model);
    Element_Index elements(subtree->get_root(), entities_.size());
    /* What each entity became, by its place in the model (every entity met
    ** here, parents and ends too, is one of this model's). */
    const size_t count = entities_.size();
    struct Made {
        Jor_Response_Tree_Node *element = nullptr;
        NtT_Site *site = nullptr;
        NtT_Link *bus = nullptr;
        int last_port = -1; /* a device's last port in ports */
    };
    std::vector<Made> made(count);
    Port_Links ports;

    /* The node holding a port or card (through its cards), or null. */
    auto device_of = [](const Gaw_Entity *e) {
        while (e && !GAWC_KIND_IS_NODE(e->get_kind_code())) e = e->get_parent();
        return e;
    };

    /* Pass 1: every element's entry, the answers taken in, the platform's
    ** values put in beside them. */
    for (Gaw_Entity *e : entities_) {
        int kind = e->get_kind_code();
        if (kind == GawC_Card) continue; /* a card's ports are its device's */
        Jor_Response_Tree_Node *parent = subtree->get_root();
        const Gaw_Entity *up = GAWC_KIND_IS_PORT(kind) ? device_of(e->get_parent()) : e->get_parent();
        if (GAWC_KIND_IS_PORT(kind) && !up) continue; /* a port of no device */
        if (up) {
            parent = made[up->index_].element;
            if (!parent) continue; /* under an element left out */
        }
        Jor_Response_Tree_Node *el = elements.child(parent, e->get_name(), response_type_of(kind));
        made[e->index_].element = el;
        if (GAWC_KIND_IS_PORT(kind)) {
            int &last = made[up->index_].last_port;
            ports.push_back({e, last});
            last = static_cast<int>(ports.size()) - 1;
        }
        Jor_Response_Tree_Value_Entry *entry = el->get_entry();
        if (!entry) continue;
        for (int i = 0; i < entry->num_pairs(); i++) {
            Jor_Response_Tree_Pair *p = entry->get_pair(i);
            if (p->get_intend() == JorC_Yes) e->set_charact(p->get_charact(), p->get_value());
        }
        for (const auto &c : e->characts_)
            if (!entry->get_pair(c.first.c_str()))
                entry->add_pair(new Jor_Response_Tree_Pair(c.first.c_str(), c.second.c_str()));
    }

    /* Pass 2: the model of every node and link, the questions of those
    ** without one. */
    for (Gaw_Entity *e : entities_) {
        int kind = e->get_kind_code();
        bool node = GAWC_KIND_IS_NODE(kind);
        if (!node && !GAWC_KIND_IS_LINK(kind)) continue;
        Jor_Response_Tree_Node *el = made[e->index_].element;
        if (!el) continue;
        const Candidates &cands = node ? node_models : link_models;
        const int my_ports = made[e->index_].last_port;
        const char *model_charact = node ? GAWC_NODE_MODEL_CHARACT : GAWC_LINK_MODEL_CHARACT;
        e->model_.clear();
        if (const char *chosen = e->get_charact(model_charact)) {
            for (const Jor_Selfdesc_Model *m : cands.models)
                if (m->name == chosen) e->model_ = m->name;
        }
        for (size_t i = 0; e->model_.empty() && i < cands.models.size(); i++)
            if (model_matches(*cands.models[i], e, ports, my_ports)) e->model_ = cands.models[i]->name;
        (e->model_.empty() ? counts.unmatched_ : counts.matched_)++;
        Jor_Response_Tree_Value_Entry *entry = el->get_entry();
        if (!entry) continue;
        /* The model pair: the one chosen, or an open question; a user's
        ** answer keeps its text. */
        Jor_Response_Tree_Pair *model = entry->get_pair(model_charact);
        if (!model) entry->add_pair(model = new Jor_Response_Tree_Pair(model_charact, ""));
        if (model->get_intend() != JorC_Yes) model->set_value(e->model_.c_str());
        model->set_required(e->model_.empty() ? JorC_Yes : JorC_No);
        if (!e->model_.empty()) continue;
        auto ask = [entry](const char *charact) {
            Jor_Response_Tree_Pair *p = entry->get_pair(charact);
            if (p && p->get_intend() == JorC_Yes) return; /* answered, and still no model */
            if (!p) {
                const char *d = Jor_Import_Default_Value_Get(charact);
                p = new Jor_Response_Tree_Pair(charact, d ? d : "");
                entry->add_pair(p);
            }
            p->set_required(JorC_Yes);
        };
        for (const std::string &c : cands.characts)
            if (!e->get_charact(c.c_str())) ask(c.c_str());
    }

    /* Pass 3: the network's sites, then its buses, then the other links. */
    Object_Maker maker;
    auto parent_id_of = [&made](const Gaw_Entity *e) {
        NtT_Site *up = e->get_parent() ? made[e->get_parent()->index_].site : nullptr;
        return up ? up->id : e->get_parent() ? -2 : 0;
    };
    auto refused = [](const Gaw_Entity *e, const char *why) {
        Kel_Error_Print(2, kPackage, "Left out of the network:", e->get_id(), why);
    };
    for (Gaw_Entity *e : entities_) {
        int kind = e->get_kind_code();
        if (!GAWC_KIND_IS_NODE(kind) && !GAWC_KIND_IS_SUBNET(kind)) continue;
        int parent_id = parent_id_of(e);
        if (parent_id == -2) continue; /* inside a subnet left out */
        if (e->get_parent() && !GAWC_KIND_IS_SUBNET(e->get_parent()->get_kind_code())) {
            refused(e, "it does not lie in a subnet");
            continue;
        }
        if (NtT_Site *s = site_make(net, maker, e, parent_id)) {
            made[e->index_].site = s;
            e->net_rec_ = s;
            counts.sites_++;
        } else refused(e, "the network model did not take it");
    }
    /* The site of the link's subnet that holds the end (a node, or a port
    ** of one), or null. */
    auto end_site = [&made, &device_of](const Gaw_Entity *end, const Gaw_Entity *subnet) {
        const Gaw_Entity *at = device_of(end);
        while (at && at->get_parent() != subnet) at = at->get_parent();
        Site_End out;
        if (at && (out.site = made[at->index_].site))
            out.x = nt_coord_bounded(at->get_x()), out.y = nt_coord_bounded(at->get_y());
        return out;
    };
    for (int pass = 0; pass < 2; pass++)
        for (Gaw_Entity *e : entities_) {
            int kind = e->get_kind_code();
            if (pass == 0 ? kind != GawC_Bus_Link : kind != GawC_Duplex_Link && kind != GawC_Tap_Link)
                continue;
            int parent_id = parent_id_of(e);
            if (parent_id == -2) continue;
            NtT_Link *l = nullptr;
            if (kind == GawC_Bus_Link) {
                l = link_make(net, maker, e, NtC_Link_Bus, parent_id, {}, {}, nullptr);
                if (l) made[e->index_].bus = l;
            } else {
                const Site_End a = end_site(e->get_end(0), e->get_parent());
                if (kind == GawC_Duplex_Link) {
                    const Site_End b = end_site(e->get_end(1), e->get_parent());
                    if (!a.site || !b.site || a.site == b.site) {
                        refused(e, "its ends are not two nodes of its subnet");
                        continue;
                    }
                    l = link_make(net, maker, e, NtC_Link_Duplex, parent_id, a, b, nullptr);
                } else {
                    NtT_Link *bus = e->get_end(1) ? made[e->get_end(1)->index_].bus : nullptr;
                    if (!a.site || !bus || bus->parent_id != parent_id) {
                        refused(e, "it does not tap a bus of its subnet from a node");
                        continue;
                    }
                    l = link_make(net, maker, e, NtC_Link_Tap, parent_id, a, {}, bus);
                }
            }
            if (l) {
                e->net_rec_ = l;
                counts.links_++;
            } else refused(e, "the network model did not take it");
        }
    nt_model_touch(net);
    if (progress) *progress = counts;
    return 1;
}
