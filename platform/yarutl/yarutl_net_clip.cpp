/*
** Model utilities, network section: object bases other than a model's
** own (the network editor's clipboards), copying and cutting objects
** between object bases, freeing them, and moving or converting whole
** groups of objects (a subnet with everything inside it, the top-level
** objects of a clipboard).
**
** An object base here is an NtT_Model record used only for its three
** object lists and its indexes: a clipboard has no top subnet, and its
** top-level objects are those whose parent is not in the base.
*/
#include <math.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "yarutl_annot.h"
#include "yarutl_net.h"
#include "yarutl_net_alias.h"
#include "yarutl_net_internal.h"

using namespace yarnet;

namespace {

template <class T> T *item(KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

int count_of(KelT_Ll_Desc *list) { return list ? list->count : 0; }

double attr_get(ObjT_Object *obj, const char *name) {
    double v = 0;
    if (!obj || obj_attr_get(nullptr, obj, name, &v) != 1) return 0;
    return v;
}

/* ------------------------------------------------------------------------
** Copies of records.  A copy keeps the id, parent id, kind, attributes
** and geometry; references (parent, ends) are left for the caller to
** resolve, and drawing and consistency state starts afresh.
*/
NtT_Subnet_Data *subnet_data_copy(const NtT_Subnet_Data *src) {
    NtT_Subnet_Data *d = nt_subnet_data_alloc();
    if (!d) return nullptr;
    KelT_Ll_Desc *views = d->bkg_desc.views;
    const int client_type = d->dbox_client_type; /* the copy's dialogs are its own */
    *d = *src;
    d->bkg_desc.views = views;
    d->dbox_client_type = client_type;
    d->bkg_desc.map = nullptr;
    d->yar_kept[0] = d->yar_kept[1] = nullptr;
    for (int i = 0; src->bkg_desc.views && i < src->bkg_desc.views->count; i++) {
        NtT_Map_View *v = nt_map_view_push(d);
        if (!v) {
            nt_subnet_data_dealloc(d);
            return nullptr;
        }
        *v = *item<NtT_Map_View>(src->bkg_desc.views, i);
    }
    if (src->bkg_desc.map) {
        d->bkg_desc.map = static_cast<NtT_Bkg_Map *>(Kel_Alloc_Memory(sizeof(NtT_Bkg_Map)));
        if (!d->bkg_desc.map) {
            nt_subnet_data_dealloc(d);
            return nullptr;
        }
        *d->bkg_desc.map = *src->bkg_desc.map;
    }
    return d;
}

NtT_Site *site_copy(const NtT_Site *src) {
    NtT_Site *s = nt_site_alloc();
    if (!s) return nullptr;
    s->id = src->id;
    s->parent_id = src->parent_id;
    s->type = src->type;
    s->icon_name = src->icon_name; /* the toolkit's registry records */
    s->small_icon_name = src->small_icon_name;
    s->unit = src->unit;
    bool ok = !src->attr_obj || obj_object_copy(src->attr_obj, &s->attr_obj, s) == 1;
    if (ok && src->subnet_data) ok = (s->subnet_data = subnet_data_copy(src->subnet_data));
    if (ok && src->mobile_data) {
        s->mobile_data = Kel_Alloc_Memory(sizeof(void *));
        if ((ok = s->mobile_data)) memcpy(s->mobile_data, src->mobile_data, sizeof(void *));
    }
    if (ok && src->alias_obj) ok = (s->alias_obj = new (std::nothrow) Nt_Node_Alias(*src->alias_obj));
    if (!ok) {
        nt_site_dealloc(s);
        return nullptr;
    }
    return s;
}

size_t end_size(int type) {
    switch (type) {
    case NtC_Link_Simplex: return sizeof(NtT_Link_Simplex_End);
    case NtC_Link_Duplex: return sizeof(NtT_Link_Duplex_End);
    case NtC_Link_Bus: return sizeof(NtT_Link_Bus_End);
    case NtC_Link_Tap: return sizeof(NtT_Link_Tap_End);
    default: return 0;
    }
}

/* The ids a link's ends name: sites into site_ids, a tap's bus into bus_id. */
void link_end_ids(const NtT_Link *l, std::vector<int> &site_ids, int &bus_id) {
    bus_id = -1;
    if (!l->end_data) return;
    switch (l->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<NtT_Link_Simplex_End *>(l->end_data);
        site_ids = {e->src_site ? e->src_site->id : e->src_site_id,
                    e->dest_site ? e->dest_site->id : e->dest_site_id};
        break;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(l->end_data);
        site_ids = {e->a_site ? e->a_site->id : e->a_site_id,
                    e->b_site ? e->b_site->id : e->b_site_id};
        break;
    }
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(l->end_data);
        site_ids = {e->site ? e->site->id : e->site_id};
        bus_id = e->bus ? e->bus->id : e->bus_id;
        break;
    }
    default: break;
    }
}

/* Rewrites a link's end ids through the maps and drops the references
** (the object base resolves them again when the link is added). */
void link_ends_remap(NtT_Link *l, const std::unordered_map<int, int> &sites,
                     const std::unordered_map<int, int> &links) {
    auto map = [](const std::unordered_map<int, int> &m, int id) {
        auto it = m.find(id);
        return it == m.end() ? id : it->second;
    };
    if (!l->end_data) return;
    switch (l->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<NtT_Link_Simplex_End *>(l->end_data);
        e->src_site_id = map(sites, e->src_site ? e->src_site->id : e->src_site_id);
        e->dest_site_id = map(sites, e->dest_site ? e->dest_site->id : e->dest_site_id);
        e->src_site = e->dest_site = nullptr;
        break;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(l->end_data);
        e->a_site_id = map(sites, e->a_site ? e->a_site->id : e->a_site_id);
        e->b_site_id = map(sites, e->b_site ? e->b_site->id : e->b_site_id);
        e->a_site = e->b_site = nullptr;
        break;
    }
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(l->end_data);
        e->site_id = map(sites, e->site ? e->site->id : e->site_id);
        e->bus_id = map(links, e->bus ? e->bus->id : e->bus_id);
        e->site = nullptr;
        e->bus = nullptr;
        break;
    }
    default: break;
    }
}

NtT_Link *link_copy(const NtT_Link *src) {
    NtT_Link *l = nt_link_alloc();
    if (!l) return nullptr;
    l->id = src->id;
    l->parent_id = src->parent_id;
    l->type = src->type;
    l->unit = src->unit;
    bool ok = !src->attr_obj || obj_object_copy(src->attr_obj, &l->attr_obj, l) == 1;
    for (int i = 0; ok && i < count_of(src->path); i++) {
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        ok = c && Kel_Ll_Append_Tail(l->path, c) == 1;
        if (ok) *c = *item<NtT_Coord>(src->path, i);
        else Kel_Free_Memory(c);
    }
    if (ok && src->end_data && end_size(src->type)) {
        l->end_data = Kel_Alloc_Memory(end_size(src->type));
        if ((ok = l->end_data)) memcpy(l->end_data, src->end_data, end_size(src->type));
        /* Keep the ids the references named; the references are resolved anew. */
        if (ok) link_ends_remap(l, {}, {});
    }
    if (!ok) {
        nt_link_dealloc(l);
        return nullptr;
    }
    return l;
}

void name_suffix(ObjT_Object *obj, const char *suffix) {
    if (!obj || !suffix || !*suffix) return;
    char name[OBJC_TEXT_SIZE];
    nt_object_name_get(obj, name);
    std::string n = std::string(name) + suffix;
    if (n.size() >= OBJC_TEXT_SIZE) n.resize(OBJC_TEXT_SIZE - 1);
    obj_attr_set_str(obj, "name", 0, n.c_str());
}

/* ------------------------------------------------------------------------
** Groups of objects
*/
using Point_Map = std::function<void(double &x, double &y)>;

void annot_map(AnnotT_Obj *a, const Point_Map &f) {
    if (a->type == AnnotC_Line) {
        KelT_Ll_Desc *pts = Annot_Line_Points_Get(a);
        for (int i = 0; i < count_of(pts); i++) {
            auto *p = item<AnnotT_Point>(pts, i);
            f(p->x, p->y);
        }
        return;
    }
    double x = attr_get(a->objptr, "x position"), y = attr_get(a->objptr, "y position");
    f(x, y);
    obj_attr_set_dbl(a->objptr, "x position", 0, x);
    obj_attr_set_dbl(a->objptr, "y position", 0, y);
}

void link_map(NtT_Link *l, const Point_Map &f) {
    for (int i = 0; i < count_of(l->path); i++) {
        auto *c = item<NtT_Coord>(l->path, i);
        f(c->x, c->y);
    }
}

/* Moves a site's position by f; returns whether it is a subnet whose
** coordinates share its parent's frame (same unit, as nt_subnet_data_init
** lays it out), which then takes its extent and views along, and whose
** contents must move by the returned shift. */
bool site_map(NtT_Site *s, const Point_Map &f, double *dx_out, double *dy_out) {
    double x = attr_get(s->attr_obj, "x position"), y = attr_get(s->attr_obj, "y position");
    double ox = x, oy = y;
    f(x, y);
    obj_attr_set_dbl(s->attr_obj, "x position", 0, x);
    obj_attr_set_dbl(s->attr_obj, "y position", 0, y);
    NtT_Subnet_Data *d = s->subnet_data;
    if (!NT_SITE_IS_SUBNET(s->type) || !d || d->unit != s->unit) return false;
    double dx = x - ox, dy = y - oy; /* frames move as a whole */
    d->min_x += dx, d->max_x += dx, d->min_y += dy, d->max_y += dy;
    for (int i = 0; i < count_of(d->bkg_desc.views); i++) {
        auto *v = item<NtT_Map_View>(d->bkg_desc.views, i);
        v->minx_x += dx, v->minx_y += dy;
    }
    *dx_out = dx, *dy_out = dy;
    return true;
}

/* Maps everything whose parent is the given id by f, and the contents of
** the subnets among them by the shift their subnet made, at every depth.
** The walk keeps its own list of subnets to do, so the depth of the
** nesting costs no call depth; each object is mapped once. */
void group_map(const Children &ch, int parent, const Point_Map &f) {
    struct Job {
        int parent;
        bool shift; /* by (dx, dy) instead of f */
        double dx, dy;
    };
    std::vector<Job> jobs{{parent, false, 0, 0}};
    while (!jobs.empty()) {
        Job j = jobs.back();
        jobs.pop_back();
        Point_Map shift = [&j](double &x, double &y) { x += j.dx, y += j.dy; };
        const Point_Map &g = j.shift ? shift : f;
        if (auto it = ch.sites.find(j.parent); it != ch.sites.end())
            for (NtT_Site *s : it->second) {
                double dx, dy;
                if (site_map(s, g, &dx, &dy)) jobs.push_back({s->id, true, dx, dy});
            }
        if (auto it = ch.links.find(j.parent); it != ch.links.end())
            for (NtT_Link *l : it->second) link_map(l, g);
        if (auto it = ch.annots.find(j.parent); it != ch.annots.end())
            for (AnnotT_Obj *a : it->second) annot_map(a, g);
    }
}

/* Ids of the base's sites; a top-level object's parent is not among them. */
std::unordered_set<int> site_ids(NtT_Model *b) {
    std::unordered_set<int> ids;
    for (int i = 0; i < count_of(b->site_list); i++)
        ids.insert(item<NtT_Site>(b->site_list, i)->id);
    return ids;
}

/* Applies f to the top-level objects of the base (with what they hold). */
void top_map(NtT_Model *b, const Point_Map &f) {
    Children ch(b);
    std::unordered_set<int> ids = site_ids(b);
    std::unordered_set<int> done;
    for (auto &e : ch.sites)
        if (!ids.count(e.first)) done.insert(e.first);
    for (auto &e : ch.links)
        if (!ids.count(e.first)) done.insert(e.first);
    for (auto &e : ch.annots)
        if (!ids.count(e.first)) done.insert(e.first);
    for (int parent : done) group_map(ch, parent, f);
}

/* Sites in an order where every parent inside the base comes before its
** children. */
std::vector<NtT_Site *> sites_parents_first(NtT_Model *b) {
    std::unordered_map<int, NtT_Site *> by_id;
    for (int i = 0; i < count_of(b->site_list); i++) {
        NtT_Site *s = item<NtT_Site>(b->site_list, i);
        by_id[s->id] = s;
    }
    /* Each site's depth below the base's top level, by climbing each
    ** chain of parents once (a parent already measured ends the climb);
    ** a chain that comes back on itself counts from 0 where it closes. */
    std::unordered_map<const NtT_Site *, int> depth; /* -1: on the current climb */
    std::vector<NtT_Site *> climb;
    std::vector<NtT_Site *> out;
    for (int i = 0; i < count_of(b->site_list); i++) {
        NtT_Site *s = item<NtT_Site>(b->site_list, i);
        int d = -1; /* the depth of the parent of climb's last site */
        for (NtT_Site *t = s;;) {
            if (auto it = depth.find(t); it != depth.end()) {
                d = it->second; /* -1 on a cycle: its sites count from 0 */
                break;
            }
            climb.push_back(t);
            depth[t] = -1;
            auto p = by_id.find(t->parent_id);
            if (p == by_id.end()) break;
            t = p->second;
        }
        while (!climb.empty()) {
            depth[climb.back()] = ++d;
            climb.pop_back();
        }
        out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(),
                     [&](NtT_Site *a, NtT_Site *c) { return depth[a] < depth[c]; });
    return out;
}

void base_free(NtT_Model *b, NtT_Objbase_Link_Proc link_proc) {
    for (int i = 0; i < count_of(b->link_list); i++)
        if (link_proc) link_proc(item<NtT_Link>(b->link_list, i));
    for (int i = 0; i < count_of(b->link_list); i++) {
        NtT_Link *l = item<NtT_Link>(b->link_list, i);
        l->yar_model = nullptr;
        nt_link_dealloc(l);
    }
    for (int i = 0; i < count_of(b->site_list); i++) {
        NtT_Site *s = item<NtT_Site>(b->site_list, i);
        s->yar_model = nullptr;
        nt_site_dealloc(s);
    }
    if (b->link_list) Kel_Ll_Clear(b->link_list);
    if (b->site_list) Kel_Ll_Clear(b->site_list);
    annot_list_free(b->annot_list);
    nt_objbase_index_rebuild(b);
    nt_model_touch(b);
}

} // namespace

/* ------------------------------------------------------------------------
** Single records out of any model
*/
extern "C" NtT_Site *nt_site_copy(NtT_Site *site) {
    if (!site) return nullptr;
    NtT_Site *copy = site_copy(site);
    if (copy) copy->id = -1; /* the object base gives it one when it is added */
    return copy;
}

extern "C" NtT_Link *nt_link_copy(NtT_Link *link) {
    if (!link) return nullptr;
    NtT_Link *copy = link_copy(link);
    if (copy) copy->id = -1;
    return copy;
}

extern "C" void nt_site_free(NtT_Site *site) { nt_site_dealloc(site); }
extern "C" void nt_link_free(NtT_Link *link) { nt_link_dealloc(link); }

extern "C" int nt_objbase_annot_add(NtT_Model *model, AnnotT_Obj *annot) {
    if (!model || !annot || !model->annot_list) return -1;
    if (Kel_Ll_Append_Tail(model->annot_list, annot) != 1) return -1;
    nt_model_touch(model);
    return 1;
}

yarnet::Children::Children(NtT_Model *b) {
    for (int i = 0; i < count_of(b->site_list); i++) {
        NtT_Site *s = item<NtT_Site>(b->site_list, i);
        sites[s->parent_id].push_back(s);
    }
    for (int i = 0; i < count_of(b->link_list); i++) {
        NtT_Link *l = item<NtT_Link>(b->link_list, i);
        links[l->parent_id].push_back(l);
    }
    for (int i = 0; i < count_of(b->annot_list); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(b->annot_list, i);
        annots[a->id].push_back(a);
    }
}

/* ------------------------------------------------------------------------
** Object bases
*/
extern "C" NtT_Model *nt_objbase_create(void) {
    auto *b = static_cast<NtT_Model *>(Kel_Alloc_Memory(sizeof(NtT_Model)));
    if (!b) return nullptr;
    if (nt_model_init(b) != 1) {
        Kel_Free_Memory(b);
        return nullptr;
    }
    return b;
}

extern "C" void nt_objbase_destroy(NtT_Model *base) {
    if (!base) return;
    nt_model_free(base);
    Kel_Free_Memory(base);
}

extern "C" int nt_objbase_count(NtT_Model *base) {
    if (!base) return 0;
    return count_of(base->site_list) + count_of(base->link_list) + count_of(base->annot_list);
}

extern "C" void nt_objbase_free(NtT_Model *base, int, NtT_Objbase_Link_Proc link_proc) {
    if (base) base_free(base, link_proc);
}

extern "C" int nt_objbase_copy(int mode, int, NtT_Model *src, NtT_Model *dst, NtT_Site *dst_subnet,
                               int selected_only, int select, const char *suffix) {
    if (!src || !dst || !dst->site_list || (mode == 0 && !dst_subnet)) return -1;
    if (mode == 1) base_free(dst, nullptr);
    const bool top_of_model = mode == 1 && src->site_list && src->site_list->count > 0 &&
                              item<NtT_Site>(src->site_list, 0)->parent_id == -1 && src->site_index;
    auto taken = [&](bool sel) { return !selected_only || sel; };
    std::unordered_set<int> copied_sites, copied_links;
    std::unordered_map<int, int> site_map_ids, link_map_ids; /* mode 0: old id -> new */
    std::unordered_set<int> src_ids = site_ids(src);
    int failures = 0;

    /* Sites, parents first so that mode 0 can add each to its new parent. */
    for (NtT_Site *s : sites_parents_first(src)) {
        if (s->parent_id == -1 || !taken(s->selected)) continue; /* never the top subnet */
        NtT_Site *c = site_copy(s);
        if (!c) {
            failures++;
            continue;
        }
        c->selected = select ? 1 : 0;
        name_suffix(c->attr_obj, suffix);
        /* Top-level copies record the unit of the frame they were taken from. */
        bool top = !(top_of_model ? copied_sites.count(s->parent_id) : src_ids.count(s->parent_id));
        if (top_of_model && top) {
            NtT_Site *p = nt_site_id_to_ptr(src, s->parent_id);
            if (p && p->subnet_data) c->unit = p->subnet_data->unit;
        }
        int ok;
        if (mode == 1) {
            ok = objbase_site_insert_raw(dst, c);
        } else {
            if (top) {
                c->parent_id = dst_subnet->id;
                c->unit = dst_subnet->subnet_data ? dst_subnet->subnet_data->unit : c->unit;
            } else {
                c->parent_id = site_map_ids.count(s->parent_id) ? site_map_ids[s->parent_id] : -2;
            }
            ok = nt_objbase_site_add(dst, c);
            if (ok == 1) site_map_ids[s->id] = c->id;
        }
        if (ok != 1) {
            nt_site_dealloc(c);
            failures++;
            continue;
        }
        copied_sites.insert(s->id);
    }

    /* Links whose parent and ends all came along; buses before their taps. */
    std::vector<NtT_Link *> links;
    for (int i = 0; i < count_of(src->link_list); i++)
        links.push_back(item<NtT_Link>(src->link_list, i));
    std::stable_partition(links.begin(), links.end(),
                          [](NtT_Link *l) { return l->type != NtC_Link_Tap; });
    for (NtT_Link *l : links) {
        if (!taken(l->selected)) continue;
        std::vector<int> ends;
        int bus = -1;
        link_end_ids(l, ends, bus);
        bool whole = true;
        for (int id : ends) whole = whole && copied_sites.count(id);
        if (l->type == NtC_Link_Tap) whole = whole && copied_links.count(bus);
        bool top = !(top_of_model ? copied_sites.count(l->parent_id) : src_ids.count(l->parent_id));
        if (!top && !copied_sites.count(l->parent_id)) whole = false;
        if (!whole) continue; /* a link never leaves its ends behind */
        NtT_Link *c = link_copy(l);
        if (!c) {
            failures++;
            continue;
        }
        c->selected = select ? 1 : 0;
        name_suffix(c->attr_obj, suffix);
        if (top_of_model && top) {
            NtT_Site *p = nt_site_id_to_ptr(src, l->parent_id);
            if (p && p->subnet_data) c->unit = p->subnet_data->unit;
        }
        int ok;
        if (mode == 1) {
            ok = objbase_link_insert_raw(dst, c);
        } else {
            c->parent_id = top ? dst_subnet->id : site_map_ids[l->parent_id];
            link_ends_remap(c, site_map_ids, link_map_ids);
            ok = nt_objbase_link_add(dst, c);
            if (ok == 1) link_map_ids[l->id] = c->id;
        }
        if (ok != 1) {
            nt_link_dealloc(c);
            failures++;
            continue;
        }
        copied_links.insert(l->id);
    }

    /* Annotations. */
    for (int i = 0; i < count_of(src->annot_list); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(src->annot_list, i);
        if (!taken(a->selection_state == AnnotC_Selected)) continue;
        bool top = !(top_of_model ? copied_sites.count(a->id) : src_ids.count(a->id));
        if (!top && !copied_sites.count(a->id)) continue;
        AnnotT_Obj *c = Annot_Obj_Copy(a);
        if (!c) {
            failures++;
            continue;
        }
        c->selection_state = select ? AnnotC_Selected : AnnotC_Unselected;
        name_suffix(c->objptr, suffix);
        if (top_of_model && top) {
            NtT_Site *p = nt_site_id_to_ptr(src, a->id);
            if (p && p->subnet_data) c->unit = p->subnet_data->unit;
        }
        if (mode == 0) {
            c->id = top ? dst_subnet->id : site_map_ids[a->id];
            if (top && dst_subnet->subnet_data) c->unit = dst_subnet->subnet_data->unit;
        }
        if (Kel_Ll_Append_Tail(dst->annot_list, c) != 1) {
            Annot_Obj_Destroy(c);
            failures++;
        }
    }
    if (mode == 1) {
        nt_objbase_index_rebuild(dst);
        /* Inside the base, parents and ends resolve among its own records. */
        for (int i = 0; i < count_of(dst->site_list); i++) {
            NtT_Site *s = item<NtT_Site>(dst->site_list, i);
            s->parent = nt_site_id_to_ptr(dst, s->parent_id);
        }
        for (int i = 0; i < count_of(dst->link_list); i++) {
            NtT_Link *l = item<NtT_Link>(dst->link_list, i);
            l->parent = nt_site_id_to_ptr(dst, l->parent_id);
        }
    }
    nt_model_touch(dst);
    return failures ? -1 : 1;
}

extern "C" int nt_objbase_selected_cut(NtT_Model *model, NtT_Model *dst,
                                       NtT_Objbase_Link_Proc link_proc) {
    if (!model || !dst || !model->site_list) return -1;
    /* The clipboard takes copies of the whole selection; the originals
    ** leave the model with every link that would lose an end. */
    int result = nt_objbase_copy(1, -1, model, dst, nullptr, 1, 0, "");
    std::unordered_set<int> leaving; /* a site inside a leaving subnet leaves too */
    for (NtT_Site *s : sites_parents_first(model))
        if (s->parent_id != -1 && (s->selected || leaving.count(s->parent_id)))
            leaving.insert(s->id);
    std::unordered_set<int> gone_links;
    std::vector<NtT_Link *> keep_links, drop_links;
    auto link_goes = [&](NtT_Link *l) {
        if (l->selected || leaving.count(l->parent_id)) return true;
        std::vector<int> ends;
        int bus = -1;
        link_end_ids(l, ends, bus);
        for (int id : ends)
            if (leaving.count(id)) return true;
        return l->type == NtC_Link_Tap && gone_links.count(bus) > 0;
    };
    std::vector<NtT_Link *> order;
    for (int i = 0; i < count_of(model->link_list); i++)
        order.push_back(item<NtT_Link>(model->link_list, i));
    std::stable_partition(order.begin(), order.end(),
                          [](NtT_Link *l) { return l->type != NtC_Link_Tap; });
    for (NtT_Link *l : order) {
        if (link_goes(l)) {
            gone_links.insert(l->id);
            drop_links.push_back(l);
        }
    }
    for (NtT_Link *l : drop_links) {
        /* Selected links are already off the canvas (the caller erased the
        ** selection); the others leave only because an end does. */
        if (link_proc && !l->selected) link_proc(l);
    }
    KelT_Ll_Desc *links = Kel_Ll_Create(), *sites = Kel_Ll_Create(), *annots = Kel_Ll_Create();
    if (!links || !sites || !annots) {
        Kel_Ll_Destroy(links), Kel_Ll_Destroy(sites), Kel_Ll_Destroy(annots);
        return -1;
    }
    for (int i = 0; i < count_of(model->link_list); i++) {
        NtT_Link *l = item<NtT_Link>(model->link_list, i);
        if (gone_links.count(l->id)) {
            l->yar_model = nullptr;
            nt_link_dealloc(l);
        } else {
            Kel_Ll_Append_Tail(links, l);
        }
    }
    for (int i = 0; i < model->site_list->count; i++) {
        NtT_Site *s = item<NtT_Site>(model->site_list, i);
        if (leaving.count(s->id)) {
            s->yar_model = nullptr;
            nt_site_dealloc(s);
        } else {
            Kel_Ll_Append_Tail(sites, s);
        }
    }
    for (int i = 0; i < count_of(model->annot_list); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(model->annot_list, i);
        if (a->selection_state == AnnotC_Selected || leaving.count(a->id)) Annot_Obj_Destroy(a);
        else Kel_Ll_Append_Tail(annots, a);
    }
    std::swap(model->link_list, links);
    std::swap(model->site_list, sites);
    std::swap(model->annot_list, annots);
    Kel_Ll_Destroy(links), Kel_Ll_Destroy(sites), Kel_Ll_Destroy(annots);
    nt_objbase_index_rebuild(model);
    nt_model_touch(model);
    return result;
}

/* ------------------------------------------------------------------------
** Coordinates of groups
*/
extern "C" void nt_objbase_coords_normalize(NtT_Model *base, int *root_out, int *unit_out,
                                            double *width_out, double *height_out) {
    int root = -1, unit = 0;
    double e[4] = {1e100, 1e100, -2e100, -2e100};
    auto widen = [&e](double x, double y) {
        e[0] = std::min(e[0], x), e[1] = std::min(e[1], y);
        e[2] = std::max(e[2], x), e[3] = std::max(e[3], y);
    };
    bool any = false;
    if (base) {
        std::unordered_set<int> ids = site_ids(base);
        for (int i = 0; i < count_of(base->site_list); i++) {
            NtT_Site *s = item<NtT_Site>(base->site_list, i);
            if (ids.count(s->parent_id)) continue;
            if (!any) root = s->parent_id, unit = s->unit, any = true;
            double x = attr_get(s->attr_obj, "x position"), y = attr_get(s->attr_obj, "y position");
            widen(x, y);
            if (NT_SITE_IS_SUBNET(s->type)) {
                double xs = attr_get(s->attr_obj, "x span"), ys = attr_get(s->attr_obj, "y span");
                widen(x - xs / 2, y - ys / 2);
                widen(x + xs / 2, y + ys / 2);
            }
        }
        for (int i = 0; i < count_of(base->link_list); i++) {
            NtT_Link *l = item<NtT_Link>(base->link_list, i);
            if (ids.count(l->parent_id)) continue;
            if (!any) root = l->parent_id, unit = l->unit, any = true;
            link_map(l, [&](double &x, double &y) { widen(x, y); });
        }
        for (int i = 0; i < count_of(base->annot_list); i++) {
            AnnotT_Obj *a = item<AnnotT_Obj>(base->annot_list, i);
            if (ids.count(a->id)) continue;
            if (!any) root = a->id, unit = a->unit, any = true;
            double x1, x2, y1, y2;
            if (Annot_Obj_Bounds_Loc_Get(a, &x1, &x2, &y1, &y2) == 1) widen(x1, y1), widen(x2, y2);
        }
    }
    if (!any || e[0] > e[2]) e[0] = e[1] = e[2] = e[3] = 0;
    else nt_objbase_coords_shift(base, -e[0], -e[1], root);
    if (root_out) *root_out = root;
    if (unit_out) *unit_out = unit;
    if (width_out) *width_out = e[2] - e[0];
    if (height_out) *height_out = e[3] - e[1];
}

extern "C" void nt_objbase_coords_shift(NtT_Model *base, double dx, double dy, int) {
    if (!base) return;
    top_map(base, [dx, dy](double &x, double &y) { x += dx, y += dy; });
}

extern "C" void nt_objbase_coords_adjust(NtT_Model *base, int clip_unit, int, NtT_Model *,
                                         NtT_Site *subnet, double x, double y) {
    if (!base || !subnet || !subnet->subnet_data) return;
    int to = subnet->subnet_data->unit;
    if (to == clip_unit) {
        nt_objbase_coords_shift(base, x, y, -1);
        return;
    }
    /* Coordinates are offsets from the placed corner in the clipboard's
    ** unit; they become points of the subnet measured from (x, y). */
    top_map(base, [&](double &px, double &py) {
        double z;
        nt_unit_convert(clip_unit, px, py, 0, 0, 0, 0, to, &px, &py, &z, x, y, 0);
    });
    /* Subnets taken along keep their size: spans follow the new unit, and
    ** subnets that shared the clipboard's frame are laid out afresh. */
    std::unordered_set<int> ids = site_ids(base);
    double scale = nt_unit_meters(clip_unit) / nt_unit_meters(to);
    for (int i = 0; i < count_of(base->site_list); i++) {
        NtT_Site *s = item<NtT_Site>(base->site_list, i);
        if (ids.count(s->parent_id)) continue;
        s->unit = to;
        if (!NT_SITE_IS_SUBNET(s->type) || !s->subnet_data) continue;
        double xs = attr_get(s->attr_obj, "x span"), ys = attr_get(s->attr_obj, "y span");
        obj_attr_set_dbl(s->attr_obj, "x span", 0, xs * scale);
        obj_attr_set_dbl(s->attr_obj, "y span", 0, ys * scale);
        NtT_Map_View *v = nt_subnet_map_view(s->subnet_data);
        int own = s->subnet_data->unit == clip_unit ? to : s->subnet_data->unit;
        nt_subnet_data_init(subnet->subnet_data, s, own, v ? v->grid_step : 1.0,
                            v ? v->resolution : 1.0, v ? v->grid_style : 0, v ? v->grid_color : 0);
    }
    for (int i = 0; i < count_of(base->link_list); i++) {
        NtT_Link *l = item<NtT_Link>(base->link_list, i);
        if (!ids.count(l->parent_id)) l->unit = to;
    }
    for (int i = 0; i < count_of(base->annot_list); i++) {
        AnnotT_Obj *a = item<AnnotT_Obj>(base->annot_list, i);
        if (!ids.count(a->id)) a->unit = to;
    }
}

extern "C" int nt_objbase_subnet_lat_long(NtT_Model *model, int subnet_id, double *lon,
                                          double *lat) {
    double x = 0, y = 0;
    NtT_Site *s = nt_site_id_to_ptr(model, subnet_id);
    int guard = model && model->site_list ? model->site_list->count : 0;
    /* Climb to the nearest frame of its own: a subnet in degrees, or one
    ** whose unit differs from its parent's (its frame is centred on its own
    ** position there); that position in the parent gives the reference,
    ** itself measured from the parent's own reference further up. */
    struct Step {
        int unit;      /* the parent's */
        double px, py; /* the position in the parent */
    };
    std::vector<Step> steps; /* innermost first */
    while (s && s->subnet_data && s->subnet_data->unit != NtC_Unit_Degrees && guard-- > 0) {
        NtT_Site *p = s->parent;
        if (!p || !p->subnet_data) break;
        if (s->subnet_data->unit != p->subnet_data->unit) {
            double px = attr_get(s->attr_obj, "x position"),
                   py = attr_get(s->attr_obj, "y position");
            if (p->subnet_data->unit == NtC_Unit_Degrees) {
                x = px, y = py;
                break;
            }
            steps.push_back({p->subnet_data->unit, px, py});
        }
        s = p;
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        double rx = x, ry = y, z;
        nt_unit_convert(it->unit, it->px, it->py, 0, 0, 0, 0, NtC_Unit_Degrees, &x, &y, &z, rx, ry,
                        0);
    }
    if (lon) *lon = x;
    if (lat) *lat = y;
    return subnet_id >= 0 && nt_site_id_to_ptr(model, subnet_id) ? 1 : -1;
}

extern "C" void nt_objbase_displace_subnet_objs(NtT_Model *model, NtT_Site *subnet, double dx,
                                                double dy) {
    if (!model || !subnet || !NT_SITE_IS_SUBNET(subnet->type) || !subnet->subnet_data) return;
    NtT_Subnet_Data *d = subnet->subnet_data;
    if (d->unit != subnet->unit) return; /* a frame of its own does not move */
    d->min_x += dx, d->max_x += dx, d->min_y += dy, d->max_y += dy;
    for (int i = 0; i < count_of(d->bkg_desc.views); i++) {
        auto *v = item<NtT_Map_View>(d->bkg_desc.views, i);
        v->minx_x += dx, v->minx_y += dy;
    }
    Children ch(model);
    group_map(ch, subnet->id, [dx, dy](double &x, double &y) { x += dx, y += dy; });
}
