/*
** The conversion of an intermediate topology model into a network model:
** sites and links made in the network, each element's pairs in the
** question and answer database, and the models chosen by matching the
** elements against the self-description database.
*/
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>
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

/* 1 when the element (and, for a node's port sets, one of its ports for
** each part) meets every requirement of the model. */
bool model_matches(const Jor_Selfdesc_Model &m, const Gaw_Entity *e,
                   const std::vector<const Gaw_Entity *> &ports) {
    for (const Jor_Selfdesc_Charact &r : m.characts) {
        if (r.part == 0) {
            if (!requirement_met(r.comparator, r.value, e->get_charact(r.name.c_str()))) return false;
            continue;
        }
        /* A port set's requirement: one port that has it is enough. */
        bool any = false;
        for (const Gaw_Entity *p : ports)
            if (requirement_met(r.comparator, r.value, p->get_charact(r.name.c_str()))) any = true;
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

/* The children of the subtree's elements by name, made the first time an
** element is asked (a subnet of ten thousand nodes is then one pass). */
class Element_Index {
public:
    /* The keys are views of the children's own names, which stay while
    ** the conversion runs. */
    Jor_Response_Tree_Node *child(Jor_Response_Tree_Node *parent, std::string_view name, int type) {
        auto &names = index_[parent];
        if (names.empty())
            for (int i = 0; i < parent->num_children(); i++) {
                Jor_Response_Tree_Node *c = parent->get_child(i);
                names.emplace(c->get_name(), c);
            }
        auto it = names.find(name);
        if (it != names.end()) return it->second;
        Jor_Response_Tree_Node *c = parent->add_child(std::string(name).c_str(), type, "");
        names.emplace(c->get_name(), c);
        return c;
    }

private:
    std::unordered_map<Jor_Response_Tree_Node *, std::unordered_map<std::string_view, Jor_Response_Tree_Node *>>
        index_;
};

/* ========================================================================
** Network records
*/

ObjT_Object *attr_object_make(void *owner, int type_id) {
    ObjT_Object *obj = nullptr;
    AttrT_Def *defs = obj_attr_def_array_get(type_id);
    int count = obj_attr_def_count_get(type_id);
    if (!defs || count <= 0 || obj_object_create(owner, defs, count, &obj) != 1) return nullptr;
    return obj;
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

NtT_Site *site_make(NtT_Model *net, const Gaw_Entity *e, int parent_id) {
    int type = site_type_of(e->get_kind_code());
    NtT_Site *s = nt_site_alloc();
    if (!s) return nullptr;
    s->type = type;
    s->parent_id = parent_id;
    s->attr_obj = attr_object_make(s, nt_site_type_id(type));
    if (s->attr_obj) {
        obj_attr_set_str(s->attr_obj, "name", 0, e->get_name());
        obj_attr_set_dbl(s->attr_obj, "x position", 0, nt_coord_bounded(e->get_x()));
        obj_attr_set_dbl(s->attr_obj, "y position", 0, nt_coord_bounded(e->get_y()));
        if (*e->get_model()) obj_attr_set_str(s->attr_obj, "model", 0, e->get_model());
    }
    if (NT_SITE_IS_SUBNET(type)) {
        if (s->attr_obj) {
            obj_attr_set_dbl(s->attr_obj, "x span", 0, kSubnetSpan);
            obj_attr_set_dbl(s->attr_obj, "y span", 0, kSubnetSpan);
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
NtT_Link *link_make(NtT_Model *net, const Gaw_Entity *e, int type, int parent_id, const Site_End &a,
                    const Site_End &b, NtT_Link *bus) {
    NtT_Link *l = nt_link_alloc();
    if (!l) return nullptr;
    l->type = type;
    l->parent_id = parent_id;
    l->attr_obj = attr_object_make(l, nt_link_type_id(type));
    if (l->attr_obj) {
        obj_attr_set_str(l->attr_obj, "name", 0, e->get_name());
        if (*e->get_model()) obj_attr_set_str(l->attr_obj, "model", 0, e->get_model());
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
    Element_Index elements;
    /* What each entity became, by its place in the model (every entity met
    ** here, parents and ends too, is one of this model's). */
    const size_t count = entities_.size();
    std::vector<Jor_Response_Tree_Node *> element_of(count, nullptr);
    std::vector<std::vector<const Gaw_Entity *>> ports_of(count);
    std::vector<NtT_Site *> site_of(count, nullptr);
    std::vector<NtT_Link *> bus_of(count, nullptr);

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
            parent = element_of[up->index_];
            if (!parent) continue; /* under an element left out */
        }
        Jor_Response_Tree_Node *el = elements.child(parent, e->get_name(), response_type_of(kind));
        element_of[e->index_] = el;
        if (GAWC_KIND_IS_PORT(kind)) ports_of[up->index_].push_back(e);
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
        Jor_Response_Tree_Node *el = element_of[e->index_];
        if (!el) continue;
        const Candidates &cands = node ? node_models : link_models;
        const auto &my_ports = ports_of[e->index_];
        const char *model_charact = node ? GAWC_NODE_MODEL_CHARACT : GAWC_LINK_MODEL_CHARACT;
        e->model_.clear();
        if (const char *chosen = e->get_charact(model_charact)) {
            for (const Jor_Selfdesc_Model *m : cands.models)
                if (m->name == chosen) e->model_ = m->name;
        }
        for (size_t i = 0; e->model_.empty() && i < cands.models.size(); i++)
            if (model_matches(*cands.models[i], e, my_ports)) e->model_ = cands.models[i]->name;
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
    auto parent_id_of = [&site_of](const Gaw_Entity *e) {
        NtT_Site *up = e->get_parent() ? site_of[e->get_parent()->index_] : nullptr;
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
        if (NtT_Site *s = site_make(net, e, parent_id)) {
            site_of[e->index_] = s;
            e->net_rec_ = s;
            counts.sites_++;
        } else refused(e, "the network model did not take it");
    }
    /* The site of the link's subnet that holds the end (a node, or a port
    ** of one), or null. */
    auto end_site = [&site_of, &device_of](const Gaw_Entity *end, const Gaw_Entity *subnet) {
        const Gaw_Entity *at = device_of(end);
        while (at && at->get_parent() != subnet) at = at->get_parent();
        Site_End out;
        if (at && (out.site = site_of[at->index_]))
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
                l = link_make(net, e, NtC_Link_Bus, parent_id, {}, {}, nullptr);
                if (l) bus_of[e->index_] = l;
            } else {
                const Site_End a = end_site(e->get_end(0), e->get_parent());
                if (kind == GawC_Duplex_Link) {
                    const Site_End b = end_site(e->get_end(1), e->get_parent());
                    if (!a.site || !b.site || a.site == b.site) {
                        refused(e, "its ends are not two nodes of its subnet");
                        continue;
                    }
                    l = link_make(net, e, NtC_Link_Duplex, parent_id, a, b, nullptr);
                } else {
                    NtT_Link *bus = e->get_end(1) ? bus_of[e->get_end(1)->index_] : nullptr;
                    if (!a.site || !bus || bus->parent_id != parent_id) {
                        refused(e, "it does not tap a bus of its subnet from a node");
                        continue;
                    }
                    l = link_make(net, e, NtC_Link_Tap, parent_id, a, {}, bus);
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
