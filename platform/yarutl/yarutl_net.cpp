/*
** Model utilities, network section: allocation of the network model's
** records, the object base with its id and name indexes, hierarchical
** names, depots and unit conversion.  The model file is in
** yarutl_net_file.cpp.
*/
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <chrono>
#include <climits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hux.h"
#include "yarutl_net.h"
#include "yarutl_net_internal.h"
#include "yarutl_traj.h"
#if __has_include("yarutl_annot.h")
#include "yarutl_annot.h"
#define YARNET_HAVE_ANNOT 1
#endif

static const char *const kProgram = "yarutl";

/* ------------------------------------------------------------------------
** Text lists
*/
namespace yarnet {

KelT_Textlist *tl_create() { return Kel_Textlist_Create(); }

void tl_destroy(KelT_Textlist *list) {
    if (list) Kel_Textlist_Destroy(list);
}

int tl_append(KelT_Textlist *list, const char *line) {
    return list && line ? Kel_Textlist_Append(list, line) : -1;
}

int tl_count(KelT_Textlist *list) { return list ? Kel_Textlist_Count(list) : 0; }

const char *tl_line(KelT_Textlist *list, int n) {
    return list ? Kel_Textlist_Line_Get(list, n) : nullptr;
}

KelT_Textlist *&link_refs(NtT_Model *model) {
    return reinterpret_cast<KelT_Textlist *&>(model->yar_kept_b[0]);
}

int &next_id(NtT_Model *model) { return model->next_id; }

void annot_list_free(KelT_Ll_Desc *list) {
    if (!list) return;
#ifdef YARNET_HAVE_ANNOT
    for (int i = 0; i < list->count; i++)
        Annot_Obj_Destroy(static_cast<AnnotT_Obj *>(list->items[i]));
#endif
    Kel_Ll_Clear(list);
}

} // namespace yarnet

using namespace yarnet;

/* ------------------------------------------------------------------------
** Indexes of the object base
**
** One Net_Index per model (in its name_index word): sites and links by id,
** and per subnet the names of its sites and links, by name and in name
** order.  The highest index for a template (a prefix, a canonical
** non-negative decimal number, a suffix) is kept per template once it has
** been asked for: the first question gathers the matching names from the
** names in order (those with the prefix only), and from then on every
** name added or removed updates the templates it matches, so each later
** question is one hash look-up and a map's last key.
*/
namespace {

struct Indexed { /* what a record was indexed under */
    int parent;
    int kind;
    std::string name;
};

struct Net_Index {
    std::unordered_map<int, NtT_Site *> sites;
    std::unordered_map<int, NtT_Link *> links;
    std::unordered_map<std::string, int> names[2];            /* [0] sites, [1] links */
    /* A record under each name key: the one of that name while the name is
    ** unique in its subnet (the count in names is 1), else any or none. */
    std::unordered_map<std::string, const void *> named[2];
    std::unordered_map<int, std::map<std::string, int>> ordered[2]; /* by subnet */
    /* Templates asked for (num_key_set), each with its indexes in use and their
    ** counts; a template stays once asked for, also when its map empties. */
    std::unordered_map<std::string, std::map<int, int>> numbered[2];
    std::unordered_map<long long, int> kinds[2];
    std::unordered_map<const void *, Indexed> indexed[2];
};

Net_Index *index_of(NtT_Model *model) {
    if (!model) return nullptr;
    if (!model->name_index) {
        Net_Index *ix = new (std::nothrow) Net_Index;
        model->name_index = ix;
        model->site_index = ix ? &ix->sites : nullptr;
        model->link_index = ix ? &ix->links : nullptr;
    }
    return static_cast<Net_Index *>(model->name_index);
}

void index_free(NtT_Model *model) {
    delete static_cast<Net_Index *>(model->name_index);
    model->name_index = nullptr;
    model->site_index = nullptr;
    model->link_index = nullptr;
}

std::string name_key(int parent, const std::string &name) {
    return std::to_string(parent) + ':' + name;
}

/* The key of a template: the subnet, the prefix's length, prefix and
** suffix.  key is overwritten (kept by callers to spare allocations). */
void num_key_set(std::string &key, int parent, size_t prefix_len, std::string_view prefix,
                 std::string_view suffix) {
    key = std::to_string(parent);
    key += ':';
    key += std::to_string(prefix_len);
    key += ':';
    key += prefix;
    key += suffix;
}

long long kind_key(int parent, int kind) {
    return (static_cast<long long>(parent) << 16) ^ static_cast<long long>(kind & 0xffff);
}

/* Calls f(prefix_len, n, number_len) for every reading of name as prefix,
** canonical number n (0 .. INT_MAX), suffix. */
template <class F> void for_each_number(const std::string &name, F f) {
    const size_t len = name.size();
    for (size_t i = 0; i < len; i++) {
        if (name[i] < '0' || name[i] > '9') continue;
        if (name[i] == '0') {
            f(i, 0, static_cast<size_t>(1));
            continue;
        }
        long long v = 0;
        for (size_t j = i; j < len && name[j] >= '0' && name[j] <= '9'; j++) {
            v = v * 10 + (name[j] - '0');
            if (v > INT_MAX) break;
            f(i, static_cast<int>(v), j - i + 1);
        }
    }
}

/* Adds delta to the count of every reading of name under a template that
** has been asked for. */
void numbered_update(Net_Index *ix, int which, int parent, const std::string &name, int delta) {
    auto &templates = ix->numbered[which];
    if (templates.empty()) return;
    std::string key;
    std::string_view nv(name);
    for_each_number(name, [&](size_t p, int n, size_t nlen) {
        num_key_set(key, parent, p, nv.substr(0, p), nv.substr(p + nlen));
        auto mit = templates.find(key);
        if (mit == templates.end()) return;
        if (delta > 0) {
            mit->second[n] += delta;
        } else {
            auto cit = mit->second.find(n);
            if (cit != mit->second.end() && (cit->second += delta) <= 0) mit->second.erase(cit);
        }
    });
}

/* The indexes in use of a template, gathered on its first question from
** the subnet's names that begin with the prefix. */
std::map<int, int> &numbered_get(Net_Index *ix, int which, int parent, const std::string &prefix,
                                 const std::string &suffix) {
    std::string key;
    num_key_set(key, parent, prefix.size(), prefix, suffix);
    auto [mit, fresh] = ix->numbered[which].try_emplace(key);
    if (!fresh) return mit->second;
    auto oit = ix->ordered[which].find(parent);
    if (oit == ix->ordered[which].end()) return mit->second;
    const size_t fixed = prefix.size() + suffix.size();
    for (auto it = oit->second.lower_bound(prefix);
         it != oit->second.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        const std::string &name = it->first;
        if (name.size() <= fixed ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string_view digits(name.data() + prefix.size(), name.size() - fixed);
        if (digits.size() > 1 && digits[0] == '0') continue; /* not canonical */
        long long v = 0;
        for (char c : digits) {
            if (c < '0' || c > '9' || (v = v * 10 + (c - '0')) > INT_MAX) {
                v = -1;
                break;
            }
        }
        if (v >= 0) mit->second[static_cast<int>(v)] += it->second;
    }
    return mit->second;
}

void index_add(Net_Index *ix, int which, const void *rec, int parent, int kind,
               const std::string &name) {
    ix->indexed[which][rec] = Indexed{parent, kind, name};
    const std::string key = name_key(parent, name);
    ix->names[which][key]++;
    ix->named[which][key] = rec;
    ix->ordered[which][parent][name]++;
    ix->kinds[which][kind_key(parent, kind)]++;
    numbered_update(ix, which, parent, name, 1);
}

void index_remove(Net_Index *ix, int which, const void *rec) {
    auto it = ix->indexed[which].find(rec);
    if (it == ix->indexed[which].end()) return;
    const Indexed &e = it->second;
    const std::string key = name_key(e.parent, e.name);
    auto nit = ix->names[which].find(key);
    if (nit != ix->names[which].end() && --nit->second <= 0) ix->names[which].erase(nit);
    auto rit = ix->named[which].find(key);
    if (rit != ix->named[which].end() && rit->second == rec) ix->named[which].erase(rit);
    auto oit = ix->ordered[which].find(e.parent);
    if (oit != ix->ordered[which].end()) {
        auto cit = oit->second.find(e.name);
        if (cit != oit->second.end() && --cit->second <= 0) oit->second.erase(cit);
        if (oit->second.empty()) ix->ordered[which].erase(oit);
    }
    auto kit = ix->kinds[which].find(kind_key(e.parent, e.kind));
    if (kit != ix->kinds[which].end() && --kit->second <= 0) ix->kinds[which].erase(kit);
    numbered_update(ix, which, e.parent, e.name, -1);
    ix->indexed[which].erase(it);
}

std::string object_name(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE];
    nt_object_name_get(obj, text);
    return text;
}

void site_index(NtT_Model *model, NtT_Site *site) {
    Net_Index *ix = index_of(model);
    if (!ix) return;
    index_remove(ix, 0, site);
    index_add(ix, 0, site, site->parent_id, site->type, object_name(site->attr_obj));
}

void link_index(NtT_Model *model, NtT_Link *link) {
    Net_Index *ix = index_of(model);
    if (!ix) return;
    index_remove(ix, 1, link);
    index_add(ix, 1, link, link->parent_id, link->type, object_name(link->attr_obj));
}

/* Forgets a record in its model's indexes (by the record's back word). */
void site_unindex(NtT_Site *site) {
    NtT_Model *model = static_cast<NtT_Model *>(site->yar_model);
    if (!model || !model->name_index) return;
    Net_Index *ix = index_of(model);
    index_remove(ix, 0, site);
    auto it = ix->sites.find(site->id);
    if (it != ix->sites.end() && it->second == site) ix->sites.erase(it);
    site->yar_model = nullptr;
}

void link_unindex(NtT_Link *link) {
    NtT_Model *model = static_cast<NtT_Model *>(link->yar_model);
    if (!model || !model->name_index) return;
    Net_Index *ix = index_of(model);
    index_remove(ix, 1, link);
    auto it = ix->links.find(link->id);
    if (it != ix->links.end() && it->second == link) ix->links.erase(it);
    link->yar_model = nullptr;
}

} // namespace

/* ------------------------------------------------------------------------
** Kinds
*/
extern "C" int nt_site_type_id(int site_type) {
    static const int rows[] = {34, 35, 36, 39, 40, 41};
    return site_type >= 0 && site_type < 6 ? rows[site_type] : -1;
}

extern "C" int nt_link_type_id(int link_type) {
    static const int rows[] = {38, 37, 33, 42};
    return link_type >= 0 && link_type < 4 ? rows[link_type] : -1;
}

/* ------------------------------------------------------------------------
** Models
*/
extern "C" void nt_model_touch(NtT_Model *model) {
    if (!model) return;
    double now = std::chrono::duration<double>(
                     std::chrono::steady_clock::now().time_since_epoch())
                     .count();
    model->dirty_time = now > model->dirty_time ? now : model->dirty_time + 1e-6;
}

extern "C" int nt_model_init(NtT_Model *model) {
    if (!model) return -1;
    if (model->site_list || model->link_list || model->annot_list) nt_model_free(model);
    model->site_list = Kel_Ll_Create();
    model->link_list = Kel_Ll_Create();
    model->annot_list = Kel_Ll_Create();
    model->ext_files = tl_create();
    model->process_refs = tl_create();
    model->node_refs = tl_create();
    link_refs(model) = tl_create();
    model->map_refs = tl_create();
    model->orbit_refs = tl_create();
    model->traj_refs = tl_create();
    model->keywords = tl_create();
    model->comments = tl_create();
    model->current_subnet = 0;
    model->ext_fs_state = 0;
    model->saved = 0;
    model->backed_up = 0;
    model->next_id = 1;
    model->client_states = nullptr;
    model->state_blocks = nullptr;
    nt_model_touch(model);
    if (!model->site_list || !model->link_list || !model->annot_list || !model->ext_files ||
        !model->process_refs || !model->node_refs || !link_refs(model) || !model->map_refs ||
        !model->orbit_refs || !model->traj_refs || !model->keywords || !model->comments ||
        !index_of(model)) {
        nt_model_free(model);
        return -1;
    }
    return 1;
}

extern "C" int nt_model_top_subnet_add(NtT_Model *model) {
    if (!model || !model->site_list) return -1;
    NtT_Site *top = nt_site_alloc();
    if (!top) return -1;
    top->type = NtC_Site_Fixed_Subnet;
    top->parent_id = -1;
    top->unit = NtC_Unit_Degrees;
    ObjT_Object *obj = nullptr;
    AttrT_Def *defs = obj_attr_def_array_get(nt_site_type_id(top->type));
    int count = obj_attr_def_count_get(nt_site_type_id(top->type));
    if (defs && count > 0 && obj_object_create(top, defs, count, &obj) == 1) {
        top->attr_obj = obj;
        obj_attr_set_str(obj, "name", 0, "top");
        obj_attr_set_dbl(obj, "x span", 0, 360.0);
        obj_attr_set_dbl(obj, "y span", 0, 180.0);
    }
    top->subnet_data = nt_subnet_data_alloc();
    if (!top->subnet_data) {
        nt_site_dealloc(top);
        return -1;
    }
    nt_subnet_data_init(nullptr, top, NtC_Unit_Degrees, 10.0, 2.0, 0, 0);
    top->id = 0;
    int saved_next = model->next_id;
    if (Kel_Ll_Insert_Head(model->site_list, top) != 1) {
        nt_site_dealloc(top);
        return -1;
    }
    Net_Index *ix = index_of(model);
    if (ix) ix->sites[0] = top;
    top->yar_model = model;
    site_index(model, top);
    model->next_id = saved_next > 0 ? saved_next : 1;
    nt_model_touch(model);
    return 1;
}

extern "C" void nt_model_free(NtT_Model *model) {
    if (!model) return;
    /* States go through their clients' destroy procedures, blocks with the
    ** OS layer; both arrays are sized by the registered client count. */
    if (model->client_states) {
        int n = Kel_Pstate_ID_Count();
        for (int i = 0; i < n && i < KELC_PSTATE_MAX_IDS; i++) {
            if (!model->client_states[i]) continue;
            const KelT_Pstate_Id *id = Kel_Pstate_ID_Nth(i);
            if (id && id->destroy) id->destroy(id, model->client_states[i]);
        }
        Kel_Free_Memory(model->client_states);
        model->client_states = nullptr;
    }
    if (model->state_blocks) {
        for (int i = 0; i < KELC_PSTATE_MAX_IDS; i++)
            if (model->state_blocks[i])
                Kel_Pstate_Block_Destroy(static_cast<KelT_Pstate_Block *>(model->state_blocks[i]));
        Kel_Free_Memory(model->state_blocks);
        model->state_blocks = nullptr;
    }
    if (model->link_list) {
        for (int i = 0; i < model->link_list->count; i++) {
            NtT_Link *l = static_cast<NtT_Link *>(model->link_list->items[i]);
            l->yar_model = nullptr;
            nt_link_dealloc(l);
        }
        Kel_Ll_Destroy(model->link_list);
        model->link_list = nullptr;
    }
    if (model->site_list) {
        for (int i = 0; i < model->site_list->count; i++) {
            NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i]);
            s->yar_model = nullptr;
            nt_site_dealloc(s);
        }
        Kel_Ll_Destroy(model->site_list);
        model->site_list = nullptr;
    }
    if (model->annot_list) {
        annot_list_free(model->annot_list);
        Kel_Ll_Destroy(model->annot_list);
        model->annot_list = nullptr;
    }
    KelT_Textlist **lists[] = {&model->ext_files, &model->process_refs, &model->node_refs,
                               &link_refs(model), &model->map_refs, &model->orbit_refs,
                               &model->traj_refs, &model->keywords,
                               reinterpret_cast<KelT_Textlist **>(&model->comments)};
    for (KelT_Textlist **l : lists) {
        tl_destroy(*l);
        *l = nullptr;
    }
    nt_cdesc_lists_free(model);
    index_free(model);
    model->current_subnet = 0;
    model->next_id = 0;
    nt_model_touch(model);
}

extern "C" NtT_Site *nt_current_subnet(NtT_Model *model) {
    return model ? nt_site_id_to_ptr(model, model->current_subnet) : nullptr;
}

extern "C" NtT_Map_View *nt_subnet_map_view(NtT_Subnet_Data *snd) {
    if (!snd || !snd->bkg_desc.views || snd->bkg_desc.views->count == 0) return nullptr;
    return static_cast<NtT_Map_View *>(
        Kel_Ll_Position_N(snd->bkg_desc.views, snd->bkg_desc.views->count - 1));
}

extern "C" NtT_Map_View *nt_current_map_view(NtT_Model *model) {
    NtT_Site *s = nt_current_subnet(model);
    return s ? nt_subnet_map_view(s->subnet_data) : nullptr;
}

extern "C" NtT_Bkg_Desc *nt_current_bkgdesc(NtT_Model *model) {
    NtT_Site *s = nt_current_subnet(model);
    return s && s->subnet_data ? &s->subnet_data->bkg_desc : nullptr;
}

/* ------------------------------------------------------------------------
** Records
*/
extern "C" NtT_Site *nt_site_alloc(void) {
    NtT_Site *s = static_cast<NtT_Site *>(Kel_Alloc_Memory(sizeof(NtT_Site)));
    if (!s) return nullptr;
    s->id = -1;
    s->parent_id = -1;
    return s;
}

extern "C" NtT_Link *nt_link_alloc(void) {
    NtT_Link *l = static_cast<NtT_Link *>(Kel_Alloc_Memory(sizeof(NtT_Link)));
    if (!l) return nullptr;
    l->path = Kel_Ll_Create();
    if (!l->path) {
        Kel_Free_Memory(l);
        return nullptr;
    }
    l->id = -1;
    l->parent_id = -1;
    return l;
}

extern "C" NtT_Subnet_Data *nt_subnet_data_alloc(void) {
    NtT_Subnet_Data *d =
        static_cast<NtT_Subnet_Data *>(Kel_Alloc_Memory(sizeof(NtT_Subnet_Data)));
    if (!d) return nullptr;
    d->bkg_desc.views = Kel_Ll_Create();
    if (!d->bkg_desc.views) {
        Kel_Free_Memory(d);
        return nullptr;
    }
    d->x_dir = 1;
    d->y_dir = 1;
    /* Each subnet tags its objects' attribute dialogs with a type of its own. */
    d->dbox_client_type = Hux_Dbox_Client_Type_Gen();
    return d;
}

extern "C" NtT_Map_View *nt_map_view_push(NtT_Subnet_Data *snd) {
    if (!snd || !snd->bkg_desc.views) return nullptr;
    NtT_Map_View *v = static_cast<NtT_Map_View *>(Kel_Alloc_Memory(sizeof(NtT_Map_View)));
    if (!v) return nullptr;
    if (Kel_Ll_Append_Tail(snd->bkg_desc.views, v) != 1) {
        Kel_Free_Memory(v);
        return nullptr;
    }
    return v;
}

extern "C" void nt_subnet_data_dealloc(NtT_Subnet_Data *snd) {
    if (!snd) return;
    if (snd->bkg_desc.views) {
        for (int i = 0; i < snd->bkg_desc.views->count; i++)
            Kel_Free_Memory(snd->bkg_desc.views->items[i]);
        Kel_Ll_Destroy(snd->bkg_desc.views);
    }
    Kel_Free_Memory(snd->bkg_desc.map);
    Kel_Free_Memory(snd);
}

extern "C" void nt_site_dealloc(NtT_Site *site) {
    if (!site) return;
    site_unindex(site);
    obj_object_destroy(site->attr_obj);
    nt_subnet_data_dealloc(site->subnet_data);
    Kel_Free_Memory(site->mobile_data);
    Kel_Free_Memory(site);
}

extern "C" void nt_link_dealloc(NtT_Link *link) {
    if (!link) return;
    link_unindex(link);
    obj_object_destroy(link->attr_obj);
    if (link->path) {
        for (int i = 0; i < link->path->count; i++) Kel_Free_Memory(link->path->items[i]);
        Kel_Ll_Destroy(link->path);
    }
    Kel_Free_Memory(link->end_data);
    tl_destroy(link->cons_errors);
    Kel_Free_Memory(link);
}

static double attr_dbl(ObjT_Object *obj, const char *name, double dflt) {
    double v = dflt;
    if (!obj || obj_attr_get(nullptr, obj, name, &v) != 1) return dflt;
    return v;
}

extern "C" void nt_subnet_data_init(NtT_Subnet_Data *parent_snd, NtT_Site *site, int unit,
                                    double grid_step, double resolution, int grid_style,
                                    int grid_color) {
    if (!site || !site->subnet_data) return;
    NtT_Subnet_Data *d = site->subnet_data;
    d->unit = unit;
    d->x_dir = 1;
    d->y_dir = unit == NtC_Unit_Degrees ? -1 : 1;
    double x = attr_dbl(site->attr_obj, "x position", 0.0);
    double y = attr_dbl(site->attr_obj, "y position", 0.0);
    double xs = attr_dbl(site->attr_obj, "x span", 0.0);
    double ys = attr_dbl(site->attr_obj, "y span", 0.0);
    if (!parent_snd) { /* the top subnet: the whole earth */
        x = 0.0;
        y = 0.0;
        if (unit == NtC_Unit_Degrees) {
            if (xs <= 0) xs = 360.0;
            if (ys <= 0) ys = 180.0;
        }
    } else if (parent_snd->unit != unit) {
        /* Measured in another unit than the parent: the extent is the span
        ** converted, centred on the subnet's own origin. */
        double x1, y1, z1, x2, y2, z2;
        nt_unit_convert(parent_snd->unit, x - xs / 2, y + ys / 2, 0, x, y, 0, unit, &x1, &y1,
                        &z1, 0, 0, 0);
        nt_unit_convert(parent_snd->unit, x + xs / 2, y - ys / 2, 0, x, y, 0, unit, &x2, &y2,
                        &z2, 0, 0, 0);
        xs = fabs(x2 - x1);
        ys = fabs(y2 - y1);
        x = 0.0;
        y = 0.0;
    }
    d->min_x = x - xs / 2;
    d->max_x = x + xs / 2;
    if (d->y_dir < 0) {
        d->min_y = y + ys / 2;
        d->max_y = y - ys / 2;
    } else {
        d->min_y = y - ys / 2;
        d->max_y = y + ys / 2;
    }
    NtT_Map_View *v = nt_subnet_map_view(d);
    if (!v) v = nt_map_view_push(d);
    if (!v) return;
    v->grid_step = grid_step;
    v->resolution = resolution > 0 ? resolution : 1.0;
    v->grid_style = grid_style;
    v->grid_color = grid_color;
    v->minx_x = d->min_x - 5000.0 / (d->x_dir * v->resolution);
    v->minx_y = d->min_y - 5000.0 / (d->y_dir * v->resolution);
    v->sbar_x = 0.5;
    v->sbar_y = 0.5;
}

/* ------------------------------------------------------------------------
** Object base
*/
static NtT_Site *subnet_of(NtT_Model *model, int id) {
    NtT_Site *s = nt_site_id_to_ptr(model, id);
    return s && NT_SITE_IS_SUBNET(s->type) ? s : nullptr;
}

/* Whether the model has an id left for one more object: ids are given
** upwards, and the highest int is never given (the next id would not
** exist).  Says so in an error print when not. */
static bool id_left(NtT_Model *model, const char *who) {
    if (model->next_id >= 0 && model->next_id < INT_MAX) return true;
    Kel_Error_Print(2, kProgram, who, "the model has no object id left", nullptr);
    return false;
}

extern "C" int nt_objbase_site_add(NtT_Model *model, NtT_Site *site) {
    if (!model || !site || !model->site_list) return -1;
    Net_Index *ix = index_of(model);
    if (!ix) return -1;
    NtT_Site *parent = nullptr;
    if (site->parent_id >= 0 || model->site_list->count > 0) {
        parent = subnet_of(model, site->parent_id);
        if (!parent) {
            Kel_Error_Print(2, kProgram, "nt_objbase_site_add:", "the parent id names no subnet",
                            nullptr);
            return -1;
        }
    }
    int id = model->site_list->count == 0 && !parent ? 0 : model->next_id;
    if (id != 0 && !id_left(model, "nt_objbase_site_add:")) return -1;
    if (Kel_Ll_Append_Tail(model->site_list, site) != 1) return -1;
    if (id == model->next_id) model->next_id++;
    site->id = id;
    site->parent = parent;
    site->yar_model = model;
    ix->sites[id] = site;
    site_index(model, site);
    nt_model_touch(model);
    return 1;
}

/* Resolves a link end: a set reference wins over its id. */
template <class R> static bool end_resolve(NtT_Model *model, int &id, R *&ref, bool site) {
    if (ref) {
        id = ref->id;
        return true;
    }
    if constexpr (std::is_same_v<R, NtT_Site>) {
        (void)site;
        ref = nt_site_id_to_ptr(model, id);
    } else {
        ref = nt_link_id_to_ptr(model, id);
    }
    return ref != nullptr;
}

static bool link_ends_resolve(NtT_Model *model, NtT_Link *link) {
    if (!link->end_data) return link->type == NtC_Link_Bus;
    switch (link->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<NtT_Link_Simplex_End *>(link->end_data);
        bool a = end_resolve(model, e->src_site_id, e->src_site, true);
        bool b = end_resolve(model, e->dest_site_id, e->dest_site, true);
        return a && b;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(link->end_data);
        bool a = end_resolve(model, e->a_site_id, e->a_site, true);
        bool b = end_resolve(model, e->b_site_id, e->b_site, true);
        return a && b;
    }
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(link->end_data);
        bool a = end_resolve(model, e->bus_id, e->bus, false);
        bool b = end_resolve(model, e->site_id, e->site, true);
        return a && b;
    }
    default:
        return true;
    }
}

extern "C" int nt_objbase_link_add(NtT_Model *model, NtT_Link *link) {
    if (!model || !link || !model->link_list) return -1;
    Net_Index *ix = index_of(model);
    if (!ix) return -1;
    NtT_Site *parent = subnet_of(model, link->parent_id);
    if (!parent) {
        Kel_Error_Print(2, kProgram, "nt_objbase_link_add:", "the parent id names no subnet",
                        nullptr);
        return -1;
    }
    if (!link_ends_resolve(model, link)) {
        Kel_Error_Print(2, kProgram, "nt_objbase_link_add:", "a link end names no object",
                        nullptr);
        return -1;
    }
    if (!id_left(model, "nt_objbase_link_add:")) return -1;
    if (Kel_Ll_Append_Tail(model->link_list, link) != 1) return -1;
    link->id = model->next_id++;
    link->parent = parent;
    link->yar_model = model;
    ix->links[link->id] = link;
    link_index(model, link);
    nt_model_touch(model);
    return 1;
}

extern "C" int nt_objbase_site_remove(NtT_Model *model, NtT_Site *site) {
    if (!model || !site || Kel_Ll_Delete_Element(model->site_list, site) != 1) return -1;
    site_unindex(site);
    nt_model_touch(model);
    return 1;
}

extern "C" int nt_objbase_link_remove(NtT_Model *model, NtT_Link *link) {
    if (!model || !link || Kel_Ll_Delete_Element(model->link_list, link) != 1) return -1;
    link_unindex(link);
    nt_model_touch(model);
    return 1;
}

extern "C" void nt_objbase_site_update(NtT_Model *model, NtT_Site *site) {
    if (model && site && site->yar_model == model) site_index(model, site);
}

extern "C" void nt_objbase_link_update(NtT_Model *model, NtT_Link *link) {
    if (model && link && link->yar_model == model) link_index(model, link);
}

extern "C" void nt_objbase_index_rebuild(NtT_Model *model) {
    if (!model) return;
    index_free(model);
    Net_Index *ix = index_of(model);
    if (!ix) return;
    size_t sites = model->site_list ? static_cast<size_t>(model->site_list->count) : 0;
    ix->sites.reserve(sites);
    ix->indexed[0].reserve(sites);
    ix->names[0].reserve(sites);
    for (int i = 0; model->site_list && i < model->site_list->count; i++) {
        NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        s->yar_model = model;
        ix->sites[s->id] = s;
        site_index(model, s);
    }
    for (int i = 0; model->link_list && i < model->link_list->count; i++) {
        NtT_Link *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        l->yar_model = model;
        ix->links[l->id] = l;
        link_index(model, l);
    }
}

namespace yarnet {

int objbase_site_insert_raw(NtT_Model *model, NtT_Site *site) {
    if (Kel_Ll_Append_Tail(model->site_list, site) != 1) return -1;
    site->yar_model = model;
    return 1;
}

int objbase_link_insert_raw(NtT_Model *model, NtT_Link *link) {
    if (Kel_Ll_Append_Tail(model->link_list, link) != 1) return -1;
    link->yar_model = model;
    return 1;
}

int objbase_resolve(NtT_Model *model, std::string &why) {
    Net_Index *ix = index_of(model);
    if (!ix) {
        why = "out of memory";
        return -1;
    }
    ix->sites.clear();
    ix->links.clear();
    ix->sites.reserve(static_cast<size_t>(model->site_list->count));
    ix->links.reserve(static_cast<size_t>(model->link_list->count));
    for (int i = 0; i < model->site_list->count; i++) {
        NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (!ix->sites.emplace(s->id, s).second) {
            why = "two sites have the id " + std::to_string(s->id);
            return -1;
        }
    }
    for (int i = 0; i < model->link_list->count; i++) {
        NtT_Link *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        if (!ix->links.emplace(l->id, l).second) {
            why = "two links have the id " + std::to_string(l->id);
            return -1;
        }
    }
    for (int i = 0; i < model->site_list->count; i++) {
        NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (i == 0) {
            if (s->id != 0 || s->parent_id != -1 || !NT_SITE_IS_SUBNET(s->type)) {
                why = "the first site is not the top subnet";
                return -1;
            }
            continue;
        }
        s->parent = subnet_of(model, s->parent_id);
        if (!s->parent) {
            why = "site " + std::to_string(s->id) + " has no parent subnet";
            return -1;
        }
    }
    /* Parent chains must end at the top: a cycle would hang every climb.
    ** Each site is climbed from once: a climb stops at a site already
    ** known to reach the top, so deep nesting costs no more than flat. */
    std::unordered_map<const NtT_Site *, bool> reaches_top; /* false: on the climb */
    reaches_top.reserve(static_cast<size_t>(model->site_list->count));
    std::vector<const NtT_Site *> climb;
    for (int i = 1; i < model->site_list->count; i++) {
        climb.clear();
        const NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        while (s && s->parent_id >= 0) {
            auto [it, fresh] = reaches_top.try_emplace(s, false);
            if (!fresh) {
                if (it->second) break; /* joins a known chain */
                why = "the subnets' parents form a cycle";
                return -1;
            }
            climb.push_back(s);
            s = s->parent;
        }
        for (const NtT_Site *c : climb) reaches_top[c] = true;
    }
    for (int i = 0; i < model->link_list->count; i++) {
        NtT_Link *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        l->parent = subnet_of(model, l->parent_id);
        if (!l->parent) {
            why = "link " + std::to_string(l->id) + " has no parent subnet";
            return -1;
        }
        if (!link_ends_resolve(model, l)) {
            why = "an end of link " + std::to_string(l->id) + " names no object";
            return -1;
        }
    }
    nt_objbase_index_rebuild(model);
    return 1;
}

} // namespace yarnet

extern "C" NtT_Site *nt_site_id_to_ptr(NtT_Model *model, int id) {
    if (!model || !model->name_index) return nullptr;
    Net_Index *ix = index_of(model);
    auto it = ix->sites.find(id);
    return it == ix->sites.end() ? nullptr : it->second;
}

extern "C" NtT_Link *nt_link_id_to_ptr(NtT_Model *model, int id) {
    if (!model || !model->name_index) return nullptr;
    Net_Index *ix = index_of(model);
    auto it = ix->links.find(id);
    return it == ix->links.end() ? nullptr : it->second;
}

extern "C" int nt_objbase_name_exists(NtT_Model *model, int parent_id, int which,
                                      const char *name) {
    if (!model || !name || !model->name_index) return 0;
    Net_Index *ix = index_of(model);
    std::string key = name_key(parent_id, name);
    for (int w = 0; w < 2; w++)
        if ((which & (1 << w)) && ix->names[w].count(key)) return 1;
    return 0;
}

extern "C" NtT_Site *nt_objbase_site_by_name(NtT_Model *model, int parent_id,
                                            const char *name) {
    if (!model || !name || !model->site_list) return nullptr;
    if (model->name_index) {
        Net_Index *ix = index_of(model);
        const std::string key = name_key(parent_id, name);
        auto cit = ix->names[0].find(key);
        if (cit == ix->names[0].end()) return nullptr;
        auto rit = ix->named[0].find(key);
        if (cit->second == 1 && rit != ix->named[0].end())
            return static_cast<NtT_Site *>(const_cast<void *>(rit->second));
    }
    /* A name several sites share (or a model without indexes): the first
    ** in list order. */
    for (int i = 0; i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (s->parent_id == parent_id && s->id != parent_id && object_name(s->attr_obj) == name)
            return s;
    }
    return nullptr;
}

extern "C" int nt_objbase_kind_count(NtT_Model *model, int parent_id, int is_site, int kind) {
    if (!model || !model->name_index) return 0;
    Net_Index *ix = index_of(model);
    auto &m = ix->kinds[is_site ? 0 : 1];
    auto it = m.find(kind_key(parent_id, kind));
    return it == m.end() ? 0 : it->second;
}

extern "C" int nt_objbase_name_index_max(NtT_Model *model, int parent_id, int which,
                                         const char *prefix, const char *suffix) {
    if (!model || !prefix || !suffix || !model->name_index) return -1;
    Net_Index *ix = index_of(model);
    std::string p = prefix, sfx = suffix;
    int best = -1;
    for (int w = 0; w < 2; w++) {
        if (!(which & (1 << w))) continue;
        const std::map<int, int> &used = numbered_get(ix, w, parent_id, p, sfx);
        if (!used.empty()) best = std::max(best, used.rbegin()->first);
    }
    return best;
}

extern "C" void nt_objbase_link_select_status(NtT_Model *model, NtT_Link *link, int *status) {
    if (!status) return;
    *status = 0;
    if (!model || !link) return;
    if (link->selected) *status |= 1;
    NtT_Site *head = nullptr, *tail = nullptr;
    if (link->end_data) {
        switch (link->type) {
        case NtC_Link_Simplex:
            head = static_cast<NtT_Link_Simplex_End *>(link->end_data)->src_site;
            tail = static_cast<NtT_Link_Simplex_End *>(link->end_data)->dest_site;
            break;
        case NtC_Link_Duplex:
            head = static_cast<NtT_Link_Duplex_End *>(link->end_data)->a_site;
            tail = static_cast<NtT_Link_Duplex_End *>(link->end_data)->b_site;
            break;
        case NtC_Link_Tap:
            tail = static_cast<NtT_Link_Tap_End *>(link->end_data)->site;
            break;
        default:
            break;
        }
    }
    if (head && head->selected) *status |= 8;
    if (tail && tail->selected) *status |= 16;
}

extern "C" int nt_objbase_selected_count(NtT_Model *model) {
    if (!model) return 0;
    int n = 0;
    for (int i = 1; model->site_list && i < model->site_list->count; i++)
        n += static_cast<NtT_Site *>(model->site_list->items[i])->selected ? 1 : 0;
    for (int i = 0; model->link_list && i < model->link_list->count; i++)
        n += static_cast<NtT_Link *>(model->link_list->items[i])->selected ? 1 : 0;
#ifdef YARNET_HAVE_ANNOT
    for (int i = 0; model->annot_list && i < model->annot_list->count; i++)
        n += static_cast<AnnotT_Obj *>(model->annot_list->items[i])->selection_state ==
                     AnnotC_Selected
                 ? 1
                 : 0;
#endif
    return n;
}

/* ------------------------------------------------------------------------
** Names
*/
extern "C" void nt_object_name_get(ObjT_Object *obj, char *text) {
    text[0] = '\0';
    if (obj && obj_attr_get(nullptr, obj, "name", text) != 1) text[0] = '\0';
}

extern "C" void nt_tree_full_name_get(NtT_Model *model, ObjT_Object *obj, int parent_id,
                                      char *text) {
    std::string full = object_name(obj);
    if (parent_id >= 0) {
        NtT_Site *s = nt_site_id_to_ptr(model, parent_id);
        int guard = model && model->site_list ? model->site_list->count : 0;
        while (s && s->parent_id >= 0 && guard-- > 0) {
            full = object_name(s->attr_obj) + "." + full;
            s = s->parent;
        }
    }
    if (full.size() > 1023) full.resize(1023);
    memcpy(text, full.c_str(), full.size() + 1);
}

/* ------------------------------------------------------------------------
** Load callbacks
*/
static KelT_Ll_Desc *load_callbacks() {
    static KelT_Ll_Desc *list = Kel_Ll_Create();
    return list;
}

extern "C" int Nt_Load_Callback_Register(NtT_Load_Callback proc, void *user_data) {
    auto *pair = static_cast<NtT_Load_Callback_Pair *>(
        Kel_Alloc_Memory(sizeof(NtT_Load_Callback_Pair)));
    if (!pair) return -1;
    pair->proc = proc;
    pair->user_data = user_data;
    if (Kel_Ll_Append_Tail(load_callbacks(), pair) != 1) {
        Kel_Free_Memory(pair);
        return -1;
    }
    return 1;
}

extern "C" KelT_Ll_Desc *Nt_Load_Callbacks_List_Get(void) { return load_callbacks(); }

/* ------------------------------------------------------------------------
** Depots
*/
struct YarT_Depot {
    std::string label;
    YarT_Depot_Read_Proc read_proc;
    YarT_Depot_Free_Proc free_proc;
    std::unordered_map<std::string, void *> models;
    std::vector<void *> retired; /* replaced entries, freed with the depot */
};

extern "C" YarT_Depot *yardep_create(const char *label, YarT_Depot_Read_Proc read_proc,
                                     YarT_Depot_Free_Proc free_proc) {
    YarT_Depot *d = new (std::nothrow) YarT_Depot;
    if (!d) return nullptr;
    d->label = label ? label : "";
    d->read_proc = read_proc;
    d->free_proc = free_proc;
    return d;
}

extern "C" void YarX_Depot_Empty(YarT_Depot *depot) {
    if (!depot) return;
    if (depot->free_proc) {
        for (auto &e : depot->models) depot->free_proc(e.second);
        for (void *m : depot->retired) depot->free_proc(m);
    }
    depot->models.clear();
    depot->retired.clear();
}

extern "C" void yardep_destroy(YarT_Depot *depot) {
    YarX_Depot_Empty(depot);
    delete depot;
}

extern "C" int yardep_obtain(YarT_Depot *depot, const char *name, void **model_out) {
    if (model_out) *model_out = nullptr;
    if (!depot || !name || !model_out) return -1;
    auto it = depot->models.find(name);
    if (it != depot->models.end()) {
        *model_out = it->second;
        return 1;
    }
    void *m = depot->read_proc ? depot->read_proc(name) : nullptr;
    if (!m) return -1;
    depot->models[name] = m;
    *model_out = m;
    return 1;
}

extern "C" int yardep_replace(YarT_Depot *depot, const char *name) {
    if (!depot || !name) return 1;
    auto it = depot->models.find(name);
    if (it != depot->models.end()) {
        depot->retired.push_back(it->second);
        depot->models.erase(it);
    }
    return 1;
}

extern "C" int yardep_count(YarT_Depot *depot) {
    return depot ? static_cast<int>(depot->models.size()) : 0;
}

static void *network_depot_read(const char *name) {
    NtT_Model *m = static_cast<NtT_Model *>(Kel_Alloc_Memory(sizeof(NtT_Model)));
    if (!m) return nullptr;
    if (nt_model_read_file(m, name, 0) != 1) {
        nt_model_free(m);
        Kel_Free_Memory(m);
        return nullptr;
    }
    return m;
}

static void network_depot_free(void *model) {
    nt_model_free(static_cast<NtT_Model *>(model));
    Kel_Free_Memory(model);
}

YarT_Depot *YarI_Network_Model_Depot =
    yardep_create("network model", network_depot_read, network_depot_free);

/* ------------------------------------------------------------------------
** Units
*/
static const double kMetersPerDegree = 6378137.0 * M_PI / 180.0;

extern "C" double nt_unit_meters(int unit) {
    switch (unit) {
    case NtC_Unit_Degrees: return kMetersPerDegree;
    case NtC_Unit_Meters: return 1.0;
    case NtC_Unit_Kilometers: return 1000.0;
    case NtC_Unit_Feet: return 0.3048;
    case NtC_Unit_Miles: return 1609.344;
    default: return 0.0;
    }
}

extern "C" int nt_unit_convert(int from_unit, double x, double y, double z, double from_ox,
                               double from_oy, double from_oz, int to_unit, double *x_out,
                               double *y_out, double *z_out, double to_ox, double to_oy,
                               double to_oz) {
    double fm = nt_unit_meters(from_unit), tm = nt_unit_meters(to_unit);
    if (fm == 0.0 || tm == 0.0) {
        if (x_out) *x_out = x;
        if (y_out) *y_out = y;
        if (z_out) *z_out = z;
        return -1;
    }
    /* Displacement from the from-origin, in meters. */
    double dx = (x - from_ox) * fm, dy = (y - from_oy) * fm;
    double fz = from_unit == NtC_Unit_Degrees ? 1.0 : fm;
    double tz = to_unit == NtC_Unit_Degrees ? 1.0 : tm;
    double dz = (z - from_oz) * fz;
    if (from_unit == NtC_Unit_Degrees) dx *= cos(from_oy * M_PI / 180.0);
    double rx = dx / tm, ry = dy / tm;
    if (to_unit == NtC_Unit_Degrees) {
        double c = cos(to_oy * M_PI / 180.0);
        rx = fabs(c) > 1e-12 ? rx / c : rx;
    }
    if (x_out) *x_out = to_ox + rx;
    if (y_out) *y_out = to_oy + ry;
    if (z_out) *z_out = to_oz + dz / tz;
    return 1;
}
