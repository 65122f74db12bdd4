/*
** The nodes and links of rapid configuration: creation of a fixed, mobile
** or satellite node from a node model and of copies of it, creation of
** simplex, duplex, bus and bus tap links from a link model and of copies,
** their naming through the run's counters, the choice of transmitters and
** receivers for point-to-point links with the removal of used ones from
** the nodes' candidate lists, and the release of the working records.
** Every object goes into the model through the object base, selected;
** within a run the objects made are drawn together when the run ends, in
** the order they were made (the figures a drawing per object gives).
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "links/nt_links.h"
#include <initializer_list>
#include <string>
#include <vector>

#include "rapid/nt_rapid.h"

namespace {
void no_memory() { Hux_Msg(2, "Insufficient memory to create object.", "Operation canceled.", ""); }

NtT_Site *subnet() { return nt_current_subnet(NtI_Model_Ptr); }

/* The template filled with n: a template of one "%d" is its text around
** the number, anything else goes through the formatter. */
void name_of(char *out, size_t size, const char *tmpl, int n) {
    const char *pc = strchr(tmpl, '%');
    if (!pc || pc[1] != 'd' || strchr(pc + 2, '%') || n < 0) {
        snprintf(out, size, tmpl, n);
        return;
    }
    char digits[16];
    int len = 0;
    do digits[len++] = static_cast<char>('0' + n % 10);
    while ((n /= 10) > 0);
    size_t at = 0;
    auto put = [&](char c) {
        if (at + 1 < size) out[at++] = c;
    };
    for (const char *c = tmpl; c < pc; c++) put(*c);
    while (len > 0) put(digits[--len]);
    for (const char *c = pc + 2; *c; c++) put(*c);
    out[at] = 0;
}

/* The objects of the run under way waiting for their drawing (a site or a
** link each), or drawn at once outside a run. */
struct Pending {
    bool is_site;
    void *object;
};
bool g_batching = false;
std::vector<Pending> g_pending;

void draw_one(const Pending &p, NtT_Subnet_Data *snd) {
    if (p.is_site) nt_site_draw(NtI_Model_Ptr, snd, static_cast<NtT_Site *>(p.object), &NtI_Org, 1);
    else nt_link_draw(NtI_Model_Ptr, snd, static_cast<NtT_Link *>(p.object), &NtI_Org, 1);
}

void flush(bool is_site, void *object) {
    if (g_batching) {
        g_pending.push_back({is_site, object});
        return;
    }
    draw_one({is_site, object}, subnet()->subnet_data);
    Hux_Force_Gfx();
}

void flush_site(NtT_Site *site) { flush(true, site); }
void flush_link(NtT_Link *link) { flush(false, link); }

/* Slots of the attributes every object of a run sets, per object kind
** (sites and links hold other definition arrays). */
struct Slots {
    ObjT_Attr_Slot name = ObjC_ATTR_SLOT_INIT, x = ObjC_ATTR_SLOT_INIT, y = ObjC_ATTR_SLOT_INIT;
    ObjT_Attr_Slot color = ObjC_ATTR_SLOT_INIT;
    /* duplex: "transmitter a" ... "receiver b"; simplex: 4 and 5 */
    ObjT_Attr_Slot trx[6] = {ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT,
                             ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT, ObjC_ATTR_SLOT_INIT};
};
Slots g_site_slots, g_link_slots;
ObjT_Attr_Slot g_model_slot = ObjC_ATTR_SLOT_INIT;

/* The transceiver candidates of the run's first node of each node model,
** as built for it: every later node of that model (a copy) gets a copy of
** them, since a node's candidates follow from its model alone. */
struct Cand_Template {
    std::string model;
    int mod_type;
    int pairs;
    KelT_Ll_Desc *list;
};
std::vector<Cand_Template> g_templates;

/* The two working lists of a link's transceiver choice (its levels, the
** chosen entries), made once for the run under way and emptied per link;
** outside a run each link makes its own. */
KelT_Ll_Desc *g_levels = nullptr, *g_chosen = nullptr;

KelT_Ll_Desc *work_list(KelT_Ll_Desc *kept) {
    if (!g_batching || !kept) return Kel_Ll_Create();
    Kel_Ll_Clear(kept);
    return kept;
}

void work_list_done(KelT_Ll_Desc *list, KelT_Ll_Desc *kept) {
    if (list != kept) Kel_Ll_Destroy(list);
}

/* A list of copies of the entries of from (they point at the node
** model's channel objects, as the built ones do); empty when memory runs
** out, as a build that runs out of memory leaves it. */
KelT_Ll_Desc *cand_list_copy(const KelT_Ll_Desc *from) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    for (int i = 0; list && i < from->count; i++) {
        auto *t = static_cast<NtT_Trx_Object *>(Kel_Alloc_Memory(sizeof(NtT_Trx_Object)));
        if (t) *t = *static_cast<const NtT_Trx_Object *>(from->items[i]);
        if (!t || Kel_Ll_Append_Tail(list, t) != 1) {
            Kel_Free_Memory(t);
            nd_chanobjs_list_free(list);
            break;
        }
    }
    return list;
}

void cand_list_destroy(KelT_Ll_Desc *list) {
    if (!list) return;
    nd_chanobjs_list_free(list);
    Kel_Ll_Destroy(list);
}

/* A path of the two points (z 0), replacing any points it had: false when
** memory runs out. */
bool path_set(NtT_Link *link, double x1, double y1, double x2, double y2) {
    if (!link->path) link->path = Kel_Ll_Create();
    if (!link->path) return false;
    while (Kel_Ll_Count(link->path) > 0) Kel_Free_Memory(Kel_Ll_Delete_Position(link->path, 0));
    const double pts[2][2] = {{x1, y1}, {x2, y2}};
    for (const auto &p : pts) {
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        if (!c) return false;
        c->x = p[0];
        c->y = p[1];
        if (Kel_Ll_Append_Tail(link->path, c) != 1) {
            Kel_Free_Memory(c);
            return false;
        }
    }
    return true;
}

/* The packet formats lists that links made in a run share with their
** copies: no one changes a link's list once installed (a new formats text
** installs a new one), so a copy of the link holds the same structure and
** list, its count of holders one higher, instead of copying them. */
void formats_share(ObjT_Attr *formats) {
    if (formats && formats->value.aspec) obj_gen_DS_share(formats->value.aspec);
}

/* Names, colours, adds, draws: what every link's variable part ends with. */
NtT_Link *link_finish(NtT_Link *link, const char *name) {
    ObjT_Object *obj = link->attr_obj;
    obj_attr_slot_set_str(obj, &g_link_slots.name, "name", 0, name);
    int color = 0;
    ObjT_Attr *c = obj_attr_slot_find(obj, &g_link_slots.color, "color");
    if (!c) obj_attr_get(nullptr, obj, "color", &color);
    else if (!(c->value.flags & ObjC_Value_Promoted)) color = c->value.ival;
    int recommended = Hux_Color_Fg_Recommend(color);
    /* A copy whose original took the recommended colour holds it already,
    ** as a value of its own: storing it again would change nothing. */
    bool held = c && c->object == obj && (c->value.flags & ObjC_Value_Own) &&
                !(c->value.flags & ObjC_Value_Promoted) && c->value.ival == recommended;
    if (!held) obj_attr_slot_set_int(obj, &g_link_slots.color, "color", 0, recommended);
    if (nt_objbase_link_add(NtI_Model_Ptr, link) != 1) {
        nt_link_dealloc(link);
        return nullptr;
    }
    flush_link(link);
    return link;
}

/* The answers of the run's transceiver searches.  A search's answer
** follows from the link's data rate and packet formats and from the
** entries of its levels (the modules, their channel objects and names) —
** the ends' names take part only in the same-node rule, which compares
** the two modules of one end under one prefix — so a link whose values and
** levels match those of a link searched before in the run gets that
** link's answer without a search: the chosen entry of each level by its
** position there (-1: the level's empty entry). */
struct Trx_Sig {
    int count;
    ObjT_Object *chan[2];
    std::string name[2];
    explicit Trx_Sig(const NtT_Trx_Object *t) : count(t->count), chan{t->chanobj[0], nullptr} {
        name[0] = t->trx_name[0];
        if (count == 2) {
            chan[1] = t->chanobj[1];
            name[1] = t->trx_name[1];
        }
    }
    bool is(const NtT_Trx_Object *t) const {
        return t && t->count == count && t->chanobj[0] == chan[0] && name[0] == t->trx_name[0] &&
               (count != 2 || (t->chanobj[1] == chan[1] && name[1] == t->trx_name[1]));
    }
};

struct Link_Values {
    bool has_rate = false, has_formats = false;
    double rate = 0;
    int rate_flags = 0, formats_flags = 0;
    const char *formats = nullptr; /* the link's text (not kept) */
};

struct Search_Answer {
    bool duplex;
    Link_Values values;  /* formats: null */
    std::string formats; /* the kept text of the formats */
    std::vector<std::vector<Trx_Sig>> levels;
    int found;
    std::vector<int> chosen;
};
std::vector<Search_Answer> g_answers;
const size_t kAnswersKept = 64;
ObjT_Attr_Slot g_rate_slot = ObjC_ATTR_SLOT_INIT, g_formats_slot = ObjC_ATTR_SLOT_INIT;

Link_Values link_values(ObjT_Object *obj) {
    Link_Values v;
    if (ObjT_Attr *a = obj_attr_slot_find(obj, &g_rate_slot, "data rate")) {
        v.has_rate = true;
        v.rate = a->value.dval;
        v.rate_flags = a->value.flags;
    }
    if (ObjT_Attr *a = obj_attr_slot_find(obj, &g_formats_slot, "packet formats")) {
        v.has_formats = true;
        v.formats = a->value.text ? a->value.text : "";
        v.formats_flags = a->value.flags;
    }
    return v;
}

const NtT_Trx_Object *level_entry(KelT_Ll_Desc *lists, int level, int i) {
    auto *l = static_cast<KelT_Ll_Desc *>(Kel_Ll_Position_N(lists, level));
    return l && i >= 0 && i < l->count ? static_cast<const NtT_Trx_Object *>(l->items[i]) : nullptr;
}

bool answer_fits(const Search_Answer &a, bool duplex, const Link_Values &v, KelT_Ll_Desc *lists) {
    if (a.duplex != duplex || a.levels.size() != static_cast<size_t>(lists->count) ||
        a.values.has_rate != v.has_rate || a.values.has_formats != v.has_formats ||
        a.values.rate_flags != v.rate_flags || a.values.formats_flags != v.formats_flags ||
        (v.has_rate && !(a.values.rate == v.rate)) || (v.has_formats && a.formats != v.formats))
        return false;
    for (size_t k = 0; k < a.levels.size(); k++) {
        auto *l = static_cast<KelT_Ll_Desc *>(lists->items[k]);
        int n = l ? l->count : 0;
        if (static_cast<size_t>(n) != a.levels[k].size()) return false;
        for (int i = 0; i < n; i++)
            if (!a.levels[k][static_cast<size_t>(i)].is(
                    static_cast<const NtT_Trx_Object *>(l->items[i])))
                return false;
    }
    return true;
}

/* The search of the link over the levels, or its answer met before in
** the run: 1 found (cand: the link's attribute object, then the chosen
** entries), else -1. */
int trx_search(NtT_Link *link, KelT_Ll_Desc *cand, KelT_Ll_Desc *lists, NtT_Site_Set *ends,
               bool duplex) {
    Link_Values v = link_values(link->attr_obj);
    if (g_batching)
        for (const Search_Answer &a : g_answers) {
            if (!answer_fits(a, duplex, v, lists)) continue;
            Kel_Ll_Append_Tail(cand, link->attr_obj);
            for (size_t k = 0; a.found == 1 && k < a.chosen.size(); k++)
                Kel_Ll_Append_Tail(cand, const_cast<NtT_Trx_Object *>(
                                             level_entry(lists, static_cast<int>(k), a.chosen[k])));
            return a.found;
        }
    int found = nt_pt_link_trx_search(link, cand, lists, ends, duplex ? 1 : 0);
    /* Nodes of many transceivers pass through many states: the answers
    ** kept are bounded, so that looking through them stays cheaper than a
    ** search. */
    if (!g_batching || g_answers.size() >= kAnswersKept) return found;
    Search_Answer a{duplex, v, v.formats ? v.formats : "", {}, found, {}};
    for (int k = 0; k < lists->count; k++) {
        auto *l = static_cast<KelT_Ll_Desc *>(lists->items[k]);
        a.levels.emplace_back();
        for (int i = 0; l && i < l->count; i++)
            a.levels.back().emplace_back(static_cast<const NtT_Trx_Object *>(l->items[i]));
    }
    for (int k = 1; found == 1 && k < cand->count; k++) {
        auto *l = static_cast<KelT_Ll_Desc *>(Kel_Ll_Position_N(lists, k - 1));
        int at = -1;
        for (int i = 0; l && cand->items[k] && i < l->count; i++)
            if (l->items[i] == cand->items[k]) at = i;
        a.chosen.push_back(at);
    }
    a.values.formats = nullptr; /* the kept text is a.formats */
    g_answers.push_back(std::move(a));
    return found;
}

int link_model_row(int kind) { return nt_link_type_id(kind); }
} // namespace

/* ========================================================================
** The drawing of a run
*/
extern "C" void nt_rapid_run_begin(void) {
    g_pending.clear();
    /* A run writes no model file: each model's file is looked for once. */
    if (!g_batching) {
        nt_attr_update_cache_hold();
        g_levels = Kel_Ll_Create();
        g_chosen = Kel_Ll_Create();
    }
    g_batching = true;
}

extern "C" void nt_rapid_run_end(void) {
    if (g_batching) nt_attr_update_cache_release();
    g_batching = false;
    for (Cand_Template &t : g_templates) cand_list_destroy(t.list);
    g_templates.clear();
    g_answers.clear();
    Kel_Ll_Destroy(g_levels);
    Kel_Ll_Destroy(g_chosen);
    g_levels = g_chosen = nullptr;
    std::vector<Pending> pending;
    pending.swap(g_pending);
    NtT_Site *sub = subnet();
    bool drawing = NtI_Env_State_Ptr && nt_env_draw_state_get(NtI_Env_State_Ptr) == 1;
    if (pending.empty() || !sub || !drawing) return;
    for (const Pending &p : pending) draw_one(p, sub->subnet_data);
    Hux_Force_Gfx();
}

/* ========================================================================
** Nodes
*/
extern "C" int nt_rapid_node_basic_init(NtT_Site *site, int site_type, const char *model_name,
                                        AttrT_Def *attr_def_ptr, int count) {
    KEL_FN("nt_rapid_node_basic_init");
    NtT_Site *sub = subnet();
    site->type = site_type;
    site->parent_id = sub->id;
    site->parent = sub;
    char icons[3][OBJC_TEXT_SIZE] = {"", "", ""};
    char doc[OBJC_TEXT_SIZE] = "", tooltip[OBJC_TEXT_SIZE] = "";
    nd_model_data_icon_names_get(model_name, icons[0], icons[1], icons[2], doc, tooltip);
    const char *icon = site_type >= 0 && site_type < 3 ? icons[site_type] : "";
    site->icon_name = Hux_Find_Icon(icon, 0);
    if (!site->icon_name) nt_default_icon_set(site);
    site->small_icon_name = nullptr;
    site->selected = 1;
    site->unit = sub->subnet_data->unit;
    if (obj_object_create(site, attr_def_ptr, count, &site->attr_obj) == -1) {
        no_memory();
        return -1;
    }
    obj_attr_set_str(site->attr_obj, "model", ObjC_Set_Insert, model_name);
    obj_attr_set_str(site->attr_obj, "icon name", 0, icon);
    obj_attr_set_str(site->attr_obj, "doc file", 0, doc);
    obj_attr_set_str(site->attr_obj, "tooltip", 0, tooltip);
    return 1;
}

extern "C" void nt_rapid_node_variable_init(NtT_Site *site, double xpos, double ypos,
                                            const char *name) {
    obj_attr_slot_set_dbl(site->attr_obj, &g_site_slots.x, "x position", 0, xpos);
    obj_attr_slot_set_dbl(site->attr_obj, &g_site_slots.y, "y position", 0, ypos);
    obj_attr_slot_set_str(site->attr_obj, &g_site_slots.name, "name", 0, name);
}

namespace {
/* Adds and draws the site: the site, or null (freed) when the object base
** refuses it. */
NtT_Site *site_finish(NtT_Site *site, double x, double y, const char *name) {
    nt_rapid_node_variable_init(site, x, y, name);
    if (nt_objbase_site_add(NtI_Model_Ptr, site) != 1) {
        nt_site_dealloc(site);
        return nullptr;
    }
    flush_site(site);
    return site;
}

NtT_Site *node_create(int kind, const char *model_name, double x, double y, int32_t *counter) {
    NtT_Site *site = nt_site_alloc();
    if (!site) return nullptr;
    int row = nt_site_type_id(kind);
    if (nt_rapid_node_basic_init(site, kind, model_name, obj_attr_def_array_get(row),
                                 obj_attr_def_unhint_count_get(row)) == -1) {
        nt_site_dealloc(site);
        return nullptr;
    }
    const char *tmpl = nt_site_template(kind);
    int n = nt_object_new_name_index(tmpl, kind, 1);
    *counter = n + 1;
    char name[OBJC_TEXT_SIZE];
    name_of(name, sizeof name, tmpl, n);
    return site_finish(site, x, y, name);
}
} // namespace

extern "C" NtT_Site *nt_rapid_fixnode_create(const char *model_name, double x, double y,
                                             int32_t *counter) {
    return node_create(NtC_Site_Fixed_Node, model_name, x, y, counter);
}
extern "C" NtT_Site *nt_rapid_mobnode_create(const char *model_name, double x, double y,
                                             int32_t *counter) {
    return node_create(NtC_Site_Mobile_Node, model_name, x, y, counter);
}
extern "C" NtT_Site *nt_rapid_satnode_create(const char *model_name, double x, double y,
                                             int32_t *counter) {
    return node_create(NtC_Site_Sat_Node, model_name, x, y, counter);
}

extern "C" NtT_Site *nt_rapid_node_copy_create(NtT_Site *orig, double x, double y,
                                               int32_t *counter) {
    KEL_FN("nt_rapid_node_copy_create");
    if (!orig) return nullptr;
    NtT_Site *site = nt_site_alloc();
    if (!site) return nullptr;
    site->parent_id = orig->parent_id;
    site->parent = orig->parent;
    site->type = orig->type;
    site->selected = orig->selected;
    site->icon_name = orig->icon_name;
    site->small_icon_name = orig->small_icon_name;
    site->unit = orig->unit;
    if (obj_object_copy(orig->attr_obj, &site->attr_obj, site) == -1) {
        no_memory();
        nt_site_dealloc(site);
        return nullptr;
    }
    char name[OBJC_TEXT_SIZE];
    name_of(name, sizeof name, nt_site_template(site->type), (*counter)++);
    return site_finish(site, x, y, name);
}

/* ========================================================================
** Links
*/
extern "C" int nt_rapid_link_basic_init(NtT_Link *link, int link_type, const char *model_name,
                                        AttrT_Def *attr_def_ptr, int count) {
    KEL_FN("nt_rapid_link_basic_init");
    NtT_Site *sub = subnet();
    link->type = link_type;
    link->parent_id = sub->id;
    link->parent = sub;
    link->link_drawn = 0;
    link->selected = 1;
    link->unit = sub->subnet_data->unit;
    if (obj_object_create(link, attr_def_ptr, count, &link->attr_obj) == -1) {
        no_memory();
        return -1;
    }
    obj_attr_set_str(link->attr_obj, "model", ObjC_Set_Insert, model_name);
    char icons[4][OBJC_TEXT_SIZE] = {"", "", "", ""};
    char doc[OBJC_TEXT_SIZE] = "", tooltip[OBJC_TEXT_SIZE] = "";
    nt_link_model_data_icon_names_get(model_name, icons[0], icons[1], icons[2], icons[3], doc,
                                      tooltip);
    obj_attr_set_str(link->attr_obj, "doc file", 0, doc);
    obj_attr_set_str(link->attr_obj, "tooltip", 0, tooltip);
    link->close_proc = nullptr;
    link->close_dbox = nullptr;
    return 1;
}

namespace {
NtT_Link *link_new(int kind, const char *model_name, int32_t *counter, char *name) {
    NtT_Link *link = nt_link_alloc();
    if (!link) return nullptr;
    int row = link_model_row(kind);
    if (nt_rapid_link_basic_init(link, kind, model_name, obj_attr_def_array_get(row),
                                 obj_attr_def_unhint_count_get(row)) == -1) {
        nt_link_dealloc(link);
        return nullptr;
    }
    const char *tmpl = nt_link_template(kind);
    int n = nt_object_new_name_index(tmpl, kind, 0);
    *counter = n + 1;
    name_of(name, OBJC_TEXT_SIZE, tmpl, n);
    return link;
}

/* The room a link copy's block keeps for the texts the run sets on it:
** its name and, for a point-to-point link, the "<node name>.<module>" of
** each transceiver attribute, for modules of up to kModuleRoom bytes (a
** longer text gets an allocation of its own). */
const size_t kModuleRoom = 12;
size_t copy_room(const char *name, NtT_Rapid_Site_Info *s1, NtT_Rapid_Site_Info *s2, bool duplex) {
    size_t room = strlen(name) + 1;
    if (!s1 || !s2) return room;
    for (NtT_Rapid_Site_Info *s : {s1, s2}) {
        ObjT_Object *obj = s->site_ptr ? s->site_ptr->attr_obj : nullptr;
        const char *node = obj ? obj_attr_slot_text(obj, &g_site_slots.name, "name") : nullptr;
        room += ((node ? strlen(node) : 0) + 2 + kModuleRoom) * (duplex ? 2 : 1);
    }
    return room;
}

/* A copy of orig, named from the counter into name (OBJC_TEXT_SIZE); s1
** and s2: the ends of a point-to-point copy, whose transceivers the run
** sets, else null. */
NtT_Link *link_copy(NtT_Link *orig, int32_t *counter, char *name, NtT_Rapid_Site_Info *s1 = nullptr,
                    NtT_Rapid_Site_Info *s2 = nullptr) {
    if (!orig) return nullptr;
    name_of(name, OBJC_TEXT_SIZE, nt_link_template(orig->type), *counter);
    NtT_Link *link = nt_link_alloc();
    if (!link) return nullptr;
    link->parent_id = orig->parent_id;
    link->parent = orig->parent;
    link->type = orig->type;
    link->selected = orig->selected;
    link->draw_info = orig->draw_info;
    link->unit = orig->unit;
    link->link_drawn = 0;
    link->close_proc = nullptr;
    link->close_dbox = nullptr;
    size_t room = copy_room(name, s1, s2, orig->type == NtC_Link_Duplex);
    if (obj_object_copy_room(orig->attr_obj, &link->attr_obj, link, room) == -1) {
        no_memory();
        nt_link_dealloc(link);
        return nullptr;
    }
    (*counter)++;
    return link;
}

/* The site information record's candidate list of that module kind,
** built on first use. */
KelT_Ll_Desc *cands(NtT_Rapid_Site_Info *info, int mod_type, int pairs) {
    KelT_Ll_Desc **slot = mod_type == 4 ? &info->tx_cand_lptr : &info->rx_cand_lptr;
    if (*slot) return *slot;
    const char *model = g_batching && info->site_ptr && !NT_SITE_IS_SUBNET(info->site_ptr->type)
                            ? obj_attr_slot_text(info->site_ptr->attr_obj, &g_model_slot, "model")
                            : nullptr;
    for (const Cand_Template &t : g_templates)
        if (model && t.mod_type == mod_type && t.pairs == pairs && t.model == model)
            return *slot = cand_list_copy(t.list);
    *slot = nt_site_build_trx_list(info->site_ptr, mod_type, pairs);
    if (model && *slot)
        if (KelT_Ll_Desc *kept = cand_list_copy(*slot))
            g_templates.push_back({model, mod_type, pairs, kept});
    return *slot;
}

/* The transceiver attributes of the point-to-point kinds, by their slot
** index (duplex: all four; simplex: the first two). */
const char *const kDuplexTrx[4] = {"transmitter a", "receiver a", "transmitter b", "receiver b"};
const char *const kSimplexTrx[2] = {"transmitter", "receiver"};

void trx_clear(ObjT_Object *obj, bool duplex) {
    for (int i = 0; i < (duplex ? 4 : 2); i++)
        obj_attr_slot_set_str(obj, &g_link_slots.trx[duplex ? i : i + 4],
                              duplex ? kDuplexTrx[i] : kSimplexTrx[i], 0, "");
}
} // namespace

namespace {
/* The variable part of a point-to-point link; copied: the link is a copy
** made in the run under way, whose formats list came with the copy. */
void pt_variable_init(NtT_Link *link, NtT_Rapid_Site_Info *s1, NtT_Rapid_Site_Info *s2,
                      bool copied) {
    bool duplex = link->type == NtC_Link_Duplex;
    Kel_Free_Memory(link->end_data);
    if (duplex) {
        auto *e = static_cast<NtT_Link_Duplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Duplex_End)));
        if (e) *e = {s1->site_ptr->id, s1->site_ptr, s2->site_ptr->id, s2->site_ptr};
        link->end_data = e;
    } else {
        auto *e =
            static_cast<NtT_Link_Simplex_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Simplex_End)));
        if (e) *e = {s1->site_ptr->id, s1->site_ptr, s2->site_ptr->id, s2->site_ptr};
        link->end_data = e;
    }
    /* The check of the link's model file changes nothing on the link: a
    ** copy made in the run has its original's model, checked already. */
    if (!(copied && g_batching)) nt_attr_link_update(NtI_Model_Ptr, link, 0);
    KelT_Ll_Desc *lists = work_list(g_levels);
    /* The assignment after the search sets every transceiver attribute
    ** (the chosen modules or the ends' ".NONE"): they are cleared first
    ** only when there is none. */
    KelT_Ll_Desc *chosen = work_list(g_chosen);
    if (!chosen || !lists) trx_clear(link->attr_obj, duplex);
    if (duplex) {
        Kel_Ll_Append_Tail(lists, cands(s1, 4, 4));
        Kel_Ll_Append_Tail(lists, cands(s2, 4, 4));
        Kel_Ll_Append_Tail(lists, cands(s1, 5, 4));
        Kel_Ll_Append_Tail(lists, cands(s2, 5, 4));
    } else {
        Kel_Ll_Append_Tail(lists, cands(s1, 4, 0));
        Kel_Ll_Append_Tail(lists, cands(s2, 5, 0));
    }
    /* A copy made in the run holds its original's formats list, installed
    ** from the same text when the original was made. */
    ObjT_Attr *formats = obj_attr_slot_find(link->attr_obj, &g_formats_slot, "packet formats");
    if (!(copied && g_batching && formats && formats->value.aspec)) {
        nt_link_pkfmt_gen_DS_init(link);
        if (g_batching)
            formats_share(obj_attr_slot_find(link->attr_obj, &g_formats_slot, "packet formats"));
    }
    NtT_Site_Set ends;
    nt_site_set_sites_install(&ends, s1->site_ptr, s2->site_ptr, 0);
    int got = chosen && lists
                  ? nt_pt_link_trx_found_assign(link, chosen,
                                                trx_search(link, chosen, lists, &ends, duplex),
                                                &ends, duplex ? 1 : 0)
                  : -1;
    if (got == 1) nt_rapid_trx_used_remove(chosen, lists);
    work_list_done(chosen, g_chosen);
    work_list_done(lists, g_levels);
    path_set(link, s1->xpos, s1->ypos, s2->xpos, s2->ypos);
}

NtT_Link *pt_finish(NtT_Link *link, NtT_Rapid_Site_Info *s1, NtT_Rapid_Site_Info *s2,
                    const char *name, bool copied = false) {
    if (!link) return nullptr;
    pt_variable_init(link, s1, s2, copied);
    return link_finish(link, name);
}
} // namespace

extern "C" void nt_rapid_pt_link_variable_init(NtT_Link *link, NtT_Rapid_Site_Info *s1,
                                               NtT_Rapid_Site_Info *s2, const char *) {
    KEL_FN("nt_rapid_pt_link_variable_init");
    pt_variable_init(link, s1, s2, false);
}

extern "C" NtT_Link *nt_rapid_sptlink_create(NtT_Rapid_Site_Info *s1, NtT_Rapid_Site_Info *s2,
                                             const char *model, int32_t *counter) {
    char name[OBJC_TEXT_SIZE];
    return pt_finish(link_new(NtC_Link_Simplex, model, counter, name), s1, s2, name);
}

extern "C" NtT_Link *nt_rapid_dptlink_create(NtT_Rapid_Site_Info *s1, NtT_Rapid_Site_Info *s2,
                                             const char *model, int32_t *counter) {
    char name[OBJC_TEXT_SIZE];
    return pt_finish(link_new(NtC_Link_Duplex, model, counter, name), s1, s2, name);
}

extern "C" NtT_Link *nt_rapid_pt_link_copy_create(NtT_Link *orig, NtT_Rapid_Site_Info *s1,
                                                  NtT_Rapid_Site_Info *s2, int32_t *counter) {
    char name[OBJC_TEXT_SIZE];
    return pt_finish(link_copy(orig, counter, name, s1, s2), s1, s2, name, true);
}

extern "C" void nt_rapid_bus_link_variable_init(NtT_Link *link, const char *, const char *,
                                                double x1, double y1, double x2, double y2,
                                                const char *) {
    Kel_Free_Memory(link->end_data);
    link->end_data = Kel_Alloc_Memory(sizeof(NtT_Link_Bus_End));
    path_set(link, x1, y1, x2, y2);
}

extern "C" NtT_Link *nt_rapid_buslink_create(const char *model, double x1, double y1, double x2,
                                             double y2, int32_t *counter) {
    char name[OBJC_TEXT_SIZE];
    NtT_Link *link = link_new(NtC_Link_Bus, model, counter, name);
    if (!link) return nullptr;
    nt_rapid_bus_link_variable_init(link, "", "", x1, y1, x2, y2, name);
    return link_finish(link, name);
}

extern "C" void nt_rapid_tap_link_variable_init(NtT_Link *tap, NtT_Site *site, NtT_Link *bus,
                                                double bx, double by, double nx, double ny,
                                                const char *) {
    Kel_Free_Memory(tap->end_data);
    auto *e = static_cast<NtT_Link_Tap_End *>(Kel_Alloc_Memory(sizeof(NtT_Link_Tap_End)));
    if (e) *e = {bus->id, bus, site->id, site, 0};
    tap->end_data = e;
    nt_attr_link_update(NtI_Model_Ptr, tap, 0);
    nt_bustap_trx_set(tap);
    path_set(tap, bx, by, nx, ny);
    nt_bus_tap_segment_project(bus, tap);
}

namespace {
NtT_Link *tap_finish(NtT_Link *tap, NtT_Site *site, NtT_Link *bus, double bx, double by,
                     double nx, double ny, const char *name) {
    if (!tap) return nullptr;
    nt_rapid_tap_link_variable_init(tap, site, bus, bx, by, nx, ny, name);
    return link_finish(tap, name);
}
} // namespace

extern "C" NtT_Link *nt_rapid_taplink_create(NtT_Site *site, NtT_Link *bus, const char *model,
                                             double bx, double by, double nx, double ny,
                                             int32_t *counter) {
    char name[OBJC_TEXT_SIZE];
    return tap_finish(link_new(NtC_Link_Tap, model, counter, name), site, bus, bx, by, nx, ny,
                      name);
}

extern "C" NtT_Link *nt_rapid_tap_link_copy_create(NtT_Link *orig, NtT_Site *site, NtT_Link *bus,
                                                   double bx, double by, double nx, double ny,
                                                   int32_t *counter) {
    char name[OBJC_TEXT_SIZE];
    return tap_finish(link_copy(orig, counter, name), site, bus, bx, by, nx, ny, name);
}

/* ========================================================================
** Used transceivers
*/
extern "C" void nt_rapid_trx_in_list_lptr_destroy(KelT_Ll_Desc *lists, int list_num,
                                                  const char *trx_name) {
    if (!trx_name || !trx_name[0] || !lists) return;
    auto *list = static_cast<KelT_Ll_Desc *>(Kel_Ll_Position_N(lists, list_num));
    for (int i = 0; list && i < Kel_Ll_Count(list); i++) {
        auto *t = static_cast<NtT_Trx_Object *>(Kel_Ll_Position_N(list, i));
        if (strcmp(t->trx_name[0], trx_name) == 0) {
            Kel_Ll_Delete_Position(list, i);
            Kel_Free_Memory(t);
            return;
        }
    }
}

namespace {
/* The module a transceiver attribute names: the text after the end's
** prefix (a node name, without dots) and its dot; "" for none. */
void module_of(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *attr, char *out) {
    out[0] = 0;
    if (!obj) return;
    const char *value = obj_attr_slot_text(obj, slot, attr);
    char by_name[OBJC_TEXT_SIZE] = "";
    if (!obj_attr_slot_find(obj, slot, attr)) {
        if (obj_attr_get(nullptr, obj, attr, by_name) == -1) return;
        value = by_name;
    }
    const char *dot = value ? strchr(value, '.') : nullptr;
    if (!dot || strcmp(dot + 1, "NONE") == 0) return;
    size_t n = strnlen(dot + 1, OBJC_TEXT_SIZE - 1); /* as snprintf would cut it */
    memcpy(out, dot + 1, n);
    out[n] = 0;
}
} // namespace

extern "C" void nt_rapid_trx_used_remove(KelT_Ll_Desc *cand, KelT_Ll_Desc *lists) {
    KEL_FN("nt_rapid_trx_used_remove");
    /* The links part's setters hand the chosen entries to the link's
    ** attributes and leave the link's attribute object at the head of the
    ** chosen list: the chosen modules are read back from there.  A pair
    ** transmitter sets its partner as the end's receiver, so each end's
    ** receiver attribute is the one to free at that end (b's own receiver
    ** also when a's transmitter is a pair and b's is not). */
    auto *obj = static_cast<ObjT_Object *>(Kel_Ll_Position_N(cand, 0));
    char name[OBJC_TEXT_SIZE];
    struct Use {
        int attr; /* index into the slots and names of the link's kind */
        int list;
    };
    static const Use simplex[] = {{0, 0}, {1, 1}};
    static const Use duplex[] = {{1, 2}, {0, 0}, {3, 3}, {2, 1}};
    bool two = Kel_Ll_Count(lists) == 2;
    const Use *uses = two ? simplex : duplex;
    for (int i = 0; i < (two ? 2 : 4); i++) {
        int a = uses[i].attr;
        module_of(obj, &g_link_slots.trx[two ? a + 4 : a], two ? kSimplexTrx[a] : kDuplexTrx[a],
                  name);
        nt_rapid_trx_in_list_lptr_destroy(lists, uses[i].list, name);
    }
}

extern "C" void nt_rapid_site_info_destroy(NtT_Rapid_Site_Info *infos, int size) {
    if (!infos) return;
    for (int i = 0; i < size; i++) {
        for (KelT_Ll_Desc *l : {infos[i].tx_cand_lptr, infos[i].rx_cand_lptr}) {
            if (!l) continue;
            nd_chanobjs_list_free(l);
            Kel_Ll_Destroy(l);
        }
    }
    Kel_Free_Memory(infos);
}
