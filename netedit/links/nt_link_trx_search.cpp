/*
** The transceiver candidates of a link end: the transceiver lists of a
** node with their order, the qualified names of the free transceivers of a
** node or subnet, and the free, compatible and rule tests that drive the
** combination search of the transceiver assignment.
*/
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "nt_int.h"
#include "nt_links_util.h"

int NtI_Sort_Pairs_At_Head = 0;

namespace {

const double kUnspec = ObjC_Unspec_Dbl;

using ntlinks::attr_text;
using ntlinks::is_subnet_site;
using ntlinks::site_of;

/* The values a rule operation compares, read from a channel or link
** object: its "data rate" value and its "packet formats" value (whose
** auxiliary data holds the format list). */
struct Rate_Formats {
    const ObjT_Attr_Value *rate = nullptr;
    const ObjT_Attr_Value *formats = nullptr;
};

/* The value of the attribute called name, read through the slot (a
** value at its default is its definition's), else by name. */
const ObjT_Attr_Value *value_of(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name) {
    ObjT_Attr *a = obj_attr_slot_find(obj, slot, name);
    if (!a && obj_attr_obtain_by_name(obj, name, &a) != 1) a = nullptr;
    return a ? &a->value : nullptr;
}

Rate_Formats values_of(ObjT_Object *obj) {
    /* The searches read links and the channel objects of transmitters and
    ** receivers in turn, which come from other definition arrays: slots
    ** for the last few met. */
    struct Slots {
        ObjT_Attr_Slot rate = ObjC_ATTR_SLOT_INIT, formats = ObjC_ATTR_SLOT_INIT;
    };
    static Slots slots[4];
    static int next = 0;
    Rate_Formats v;
    if (!obj) return v;
    Slots *s = nullptr;
    for (Slots &k : slots)
        if (k.rate.defs == obj->defs) s = &k;
    if (!s) s = &slots[next++ % 4];
    v.rate = value_of(obj, &s->rate, "data rate");
    v.formats = value_of(obj, &s->formats, "packet formats");
    return v;
}

} // namespace

/* ========================================================================
** Transceiver candidates
*/
extern "C" void nt_trx_list_build(int site_id, int trx_type, KelT_Ll_Desc *list, int max,
                                  int option) {
    KEL_FN("nt_trx_list_build");
    if (!list || list->count >= max) return;
    NtT_Site *site = site_of(site_id);
    if (!site) return;
    if (is_subnet_site(site)) {
        std::string t = "Site (" + attr_text(site->attr_obj, "name") + ") is a subnet.";
        Kel_Error_Print(4, KelS_Program_Name, t.c_str(), "Only node type sites are expected.",
                        nullptr);
        return;
    }
    KelT_Ll_Desc *mine = Kel_Ll_Create();
    if (!mine) return;
    if (nd_chanobjs_obtain(attr_text(site->attr_obj, "model").c_str(), trx_type, mine, option) ==
        1) {
        nd_chanobjs_flags_reset(mine);
        for (int i = 0; i < mine->count; i++)
            if (Kel_Ll_Append_Tail(list, mine->items[i]) != 1) Kel_Free_Memory(mine->items[i]);
    }
    Kel_Ll_Destroy(mine);
}

extern "C" void nt_site_get_trx_list(int site_id, KelT_Ll_Desc *obj_lptr, int modtype,
                                     int options) {
    KEL_FN("nt_site_get_trx_list");
    if (!obj_lptr) return;
    nd_chanobjs_list_free(obj_lptr);
    nt_trx_list_build(site_id, modtype, obj_lptr, INT_MAX, 0);
    for (int i = 0; i < obj_lptr->count; i++) {
        auto *t = static_cast<NtT_Trx_Object *>(obj_lptr->items[i]);
        for (int k = 0; k < t->count && k < 2; k++) nd_chanobj_pf_aspec_set(t->chanobj[k]);
    }
    NtI_Sort_Pairs_At_Head = (options & 4) ? 1 : 0;
    Kel_Ll_Sort(obj_lptr, nt_hierarchy_sort);
}

extern "C" KelT_Ll_Desc *nt_site_build_trx_list(NtT_Site *site, int mod_type, int pairs_at_head) {
    KEL_FN("nt_site_build_trx_list");
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (list && site) nt_site_get_trx_list(site->id, list, mod_type, pairs_at_head);
    return list;
}

extern "C" void nt_trx_lists_list_dealloc(KelT_Ll_Desc *list_lptr, KelT_Ll_Desc *cand_lptr) {
    KEL_FN("nt_trx_lists_list_dealloc");
    while (list_lptr && list_lptr->count > 0) {
        auto *level = static_cast<KelT_Ll_Desc *>(Kel_Ll_Delete_Position(list_lptr, 0));
        nd_chanobjs_list_free(level);
        Kel_Ll_Destroy(level);
    }
    Kel_Ll_Destroy(list_lptr);
    Kel_Ll_Destroy(cand_lptr);
}

namespace {

/* The install of either entry: the ends' sites as given, else by id. */
void site_set_fill(NtT_Site_Set *site_set_ptr, int site_a, NtT_Site *sa, int site_b, NtT_Site *sb,
                   const char *prefix_a, const char *prefix_b, int options) {
    site_set_ptr->site_a_id = site_a;
    site_set_ptr->site_b_id = site_b;
    site_set_ptr->prefix_a[0] = site_set_ptr->prefix_b[0] = '\0';
    struct End {
        int id;
        NtT_Site *site;
        const char *prefix;
        char *out;
    } ends[2] = {{site_a, sa, prefix_a, site_set_ptr->prefix_a},
                 {site_b, sb, prefix_b, site_set_ptr->prefix_b}};
    /* As snprintf with "%s" would, without the formatter (a link of a
    ** rapid run comes here once). */
    auto copy_out = [&](char *out, const char *text) {
        size_t n = strnlen(text, sizeof site_set_ptr->prefix_a - 1);
        memcpy(out, text, n);
        out[n] = '\0';
    };
    for (End &e : ends) {
        if (e.id < 0) continue;
        if (e.prefix && *e.prefix) {
            copy_out(e.out, e.prefix);
            continue;
        }
        /* The end's node name, read by slot (a link is made between two
        ** nodes of one definition array, most often). */
        static ObjT_Attr_Slot name_slot = ObjC_ATTR_SLOT_INIT;
        NtT_Site *site = e.site ? e.site : site_of(e.id);
        ObjT_Object *obj = site ? site->attr_obj : nullptr;
        ObjT_Attr *a = obj ? obj_attr_slot_find(obj, &name_slot, "name") : nullptr;
        if (a && a->def && a->def->props && a->def->props->type == AttrC_String) {
            const char *t = a->value.flags & ObjC_Value_Promoted ? nullptr : a->value.text;
            copy_out(e.out, t ? t : "");
        } else {
            copy_out(e.out, attr_text(obj, "name").c_str());
        }
    }
    site_set_ptr->options = options;
}

} // namespace

extern "C" void nt_site_set_data_install(NtT_Site_Set *site_set_ptr, int site_a, int site_b,
                                         const char *prefix_a, const char *prefix_b, int options) {
    KEL_FN("nt_site_set_data_install");
    if (!site_set_ptr) return;
    site_set_fill(site_set_ptr, site_a, nullptr, site_b, nullptr, prefix_a, prefix_b, options);
}

extern "C" void nt_site_set_sites_install(NtT_Site_Set *site_set_ptr, NtT_Site *site_a,
                                          NtT_Site *site_b, int options) {
    KEL_FN("nt_site_set_sites_install");
    if (!site_set_ptr || !site_a || !site_b) return;
    site_set_fill(site_set_ptr, site_a->id, site_a, site_b->id, site_b, "", "", options);
}

namespace {

/* The transceiver attributes of a link that belong to a site. */
int link_site_attrs(const NtT_Link *l, int site_id, const char *names[2]) {
    names[0] = names[1] = nullptr;
    int src, dest;
    nt_link_end_ids_get(l, &src, &dest);
    if (site_id < 0) return 0;
    switch (l->type) {
    case NtC_Link_Simplex: {
        int n = 0;
        if (src == site_id) names[n++] = "transmitter";
        if (dest == site_id) names[n++] = "receiver";
        return n;
    }
    case NtC_Link_Duplex:
        if (src != site_id && dest != site_id) return 0;
        names[0] = src == site_id ? "transmitter a" : "transmitter b";
        names[1] = src == site_id ? "receiver a" : "receiver b";
        return 2;
    case NtC_Link_Tap:
        if (dest != site_id) return 0;
        names[0] = "transmitter";
        names[1] = "receiver";
        return 2;
    default: return 0;
    }
}

/* A loop-back duplex link holds the site at both ends: both pairs count. */
bool link_names_site(const NtT_Link *l, int site_id, const std::string &text) {
    const char *names[2];
    int n = link_site_attrs(l, site_id, names);
    for (int i = 0; i < n; i++)
        if (attr_text(l->attr_obj, names[i]) == text) return true;
    int src, dest;
    nt_link_end_ids_get(l, &src, &dest);
    if (l->type == NtC_Link_Duplex && n > 0 && src == site_id && dest == site_id)
        return attr_text(l->attr_obj, "transmitter b") == text ||
               attr_text(l->attr_obj, "receiver b") == text;
    return false;
}

} // namespace

extern "C" int nt_trx_used(int site_id, const char *trx_name) {
    KEL_FN("nt_trx_used");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *site = site_of(site_id);
    std::string text = trx_name ? trx_name : "";
    while (m && site) {
        text = attr_text(site->attr_obj, "name") + "." + text;
        for (int i = 0; i < m->link_list->count; i++)
            if (link_names_site(static_cast<NtT_Link *>(m->link_list->items[i]), site->id, text))
                return 1;
        if (site->parent_id == 0 || site->parent_id < 0) return 0;
        site = site_of(site->parent_id);
    }
    return 0;
}

extern "C" void nt_build_trx_name(char *trx_name, const char *trx_base_name,
                                  const char *site_prefix, const char *site_name) {
    KEL_FN("nt_build_trx_name");
    if (!trx_name) return;
    if (site_prefix && *site_prefix)
        snprintf(trx_name, OBJC_TEXT_SIZE, "%s.%s.%s", site_prefix, site_name ? site_name : "",
                 trx_base_name ? trx_base_name : "");
    else
        snprintf(trx_name, OBJC_TEXT_SIZE, "%s.%s", site_name ? site_name : "",
                 trx_base_name ? trx_base_name : "");
}

extern "C" void nt_trx_name_add(KelT_Textlist *trx_name_lptr, const char *trx0_base_name,
                                int site_id, const char *site_prefix, const char *site_name) {
    KEL_FN("nt_trx_name_add");
    if (!trx_name_lptr || nt_trx_used(site_id, trx0_base_name) == 1) return;
    char name[OBJC_TEXT_SIZE];
    nt_build_trx_name(name, trx0_base_name, site_prefix, site_name);
    Kel_Textlist_Append(trx_name_lptr, name);
}

/* Lists the transceivers of site_id's node, or of every node at any depth
** inside it when it is a subnet (depth first, sites in list order), up to
** max names.  The walk keeps its own stack, so the depth of the nesting
** costs no call depth, and goes through the sites once. */
extern "C" void nt_trx_name_list_build(int /* root_site_id */, int site_id, const char *site_prefix,
                                       int trx_type, KelT_Textlist *trx_name_lptr, int max,
                                       int /* option */) {
    KEL_FN("nt_trx_name_list_build");
    NtT_Site *site = site_of(site_id);
    if (!trx_name_lptr || trx_name_lptr->count >= max || !site) return;
    std::unordered_map<int, std::vector<NtT_Site *>> inside; /* sites by parent id */
    if (is_subnet_site(site)) {
        NtT_Model *m = NtI_Model_Ptr;
        for (int i = 0; i < m->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
            if (s->parent_id != s->id) inside[s->parent_id].push_back(s);
        }
    }
    struct Visit {
        NtT_Site *site;
        std::string prefix; /* the dotted names of the subnets above it */
    };
    std::vector<Visit> todo{{site, site_prefix ? site_prefix : ""}};
    std::unordered_set<int> entered; /* subnets, once each */
    while (!todo.empty() && trx_name_lptr->count < max) {
        Visit v = std::move(todo.back());
        todo.pop_back();
        std::string name = attr_text(v.site->attr_obj, "name");
        if (is_subnet_site(v.site)) {
            if (!entered.insert(v.site->id).second) continue;
            std::string prefix = v.prefix.empty() ? name : v.prefix + "." + name;
            /* A name keeps OBJC_TEXT_SIZE - 1 bytes: the rest never shows,
            ** and a deep nesting would make each prefix grow. */
            if (prefix.size() > OBJC_TEXT_SIZE) prefix.resize(OBJC_TEXT_SIZE);
            auto it = inside.find(v.site->id);
            if (it == inside.end()) continue;
            for (auto s = it->second.rbegin(); s != it->second.rend(); ++s)
                todo.push_back({*s, prefix}); /* the first on top */
            continue;
        }
        KelT_Textlist *modules = nullptr;
        if (nd_modnames_obtain(attr_text(v.site->attr_obj, "model").c_str(), trx_type, &modules) !=
            1)
            continue;
        for (int i = 0; i < modules->count; i++)
            nt_trx_name_add(trx_name_lptr, Kel_Textlist_Line_Get(modules, i), v.site->id,
                            v.prefix.c_str(), name.c_str());
        Kel_Textlist_Destroy(modules);
    }
}

/* ------------------------------------------------------------------------
** Order, free and compatible tests, roles
*/
extern "C" int nt_hierarchy_sort(const void *trx0_ptr, const void *trx1_ptr) {
    KEL_FN("nt_hierarchy_sort");
    auto *a = static_cast<const NtT_Trx_Object *>(trx0_ptr);
    auto *b = static_cast<const NtT_Trx_Object *>(trx1_ptr);
    if (a->count != b->count) {
        bool a_first = NtI_Sort_Pairs_At_Head == 1 ? a->count > b->count : a->count < b->count;
        return a_first ? 1 : -1;
    }
    Rate_Formats va = values_of(a->chanobj[0]), vb = values_of(b->chanobj[0]);
    auto order = [](bool a_first, bool b_first) {
        return a_first && !b_first ? 1 : !a_first && b_first ? -1 : 0;
    };
    auto spec = [](const ObjT_Attr_Value *v) { return v && v->dval != kUnspec; };
    auto own = [](const ObjT_Attr_Value *v) { return v && !(v->flags & ObjC_Value_Promoted); };
    if (int o = order(spec(va.rate), spec(vb.rate))) return o;
    if (int o = order(own(va.rate), own(vb.rate))) return o;
    if (int o = order(own(va.formats), own(vb.formats))) return o;
    return Kel_String_Order(a->trx_name[0], b->trx_name[0]);
}

namespace {

NtT_Trx_Object *last_of(KelT_Ll_Desc *cand) {
    return cand && cand->count >= 2 ? static_cast<NtT_Trx_Object *>(cand->items[cand->count - 1])
                                    : nullptr;
}

/* The candidate's modules by role (0 .. num_trxs - 1: for a duplex link
** transmitter a, transmitter b, receiver a, receiver b; for a tap
** transmitter, receiver): level i fills role i - 1, and the second module
** of a pair (unless ptsimp) the partner role of the same end. */
struct Roles {
    const char *name[4] = {nullptr, nullptr, nullptr, nullptr};
    ObjT_Object *chan[4] = {nullptr, nullptr, nullptr, nullptr};
    int filled[4] = {0, 0, 0, 0};
    bool complete = false;
};

Roles roles_of(KelT_Ll_Desc *cand, int num_trxs, int ptsimp) {
    Roles r;
    int half = num_trxs / 2;
    for (int i = 1; i < cand->count && i <= num_trxs; i++) {
        auto *t = static_cast<NtT_Trx_Object *>(cand->items[i]);
        if (!t) continue;
        int role = i - 1;
        r.filled[role]++;
        r.name[role] = t->trx_name[0];
        r.chan[role] = t->chanobj[0];
        if (t->count == 2 && !ptsimp) {
            int partner = i <= half ? role + half : role - half;
            r.filled[partner]++;
            r.name[partner] = t->trx_name[1];
            r.chan[partner] = t->chanobj[1];
        }
    }
    r.complete = true;
    for (int k = 0; k < num_trxs; k++) r.complete = r.complete && r.filled[k] == 1;
    return r;
}

NtT_Site_Set *site_set_of(void *state) { return static_cast<NtT_Site_Set *>(state); }

bool free_fails(KelT_Ll_Desc *cand, void *state, int options) {
    NtT_Site_Set *set = site_set_of(state);
    return set && (set->options & 1) && nt_trxs_available(cand, set, options) == 0;
}

ObjT_Object *head_of(KelT_Ll_Desc *cand) {
    return cand && cand->count > 0 ? static_cast<ObjT_Object *>(cand->items[0]) : nullptr;
}

/* Levels 1 and 2 must hold a module for the names of a duplex link or tap. */
bool first_levels_set(KelT_Ll_Desc *cand, int levels) {
    for (int i = 1; i <= levels; i++)
        if (i >= cand->count || !cand->items[i]) return false;
    return true;
}

} // namespace

extern "C" int nt_trxs_available(KelT_Ll_Desc *cand_lptr, NtT_Site_Set *site_set_ptr, int options) {
    KEL_FN("nt_trxs_available");
    NtT_Trx_Object *t = last_of(cand_lptr);
    if (!t || !site_set_ptr) return 1;
    bool site_a = cand_lptr->count % 2 == 0 || (options & 1);
    int site = site_a ? site_set_ptr->site_a_id : site_set_ptr->site_b_id;
    int bit = site_a ? 1 : 2;
    if (t->flags & bit) return 1;
    if (nt_trx_used(site, t->trx_name[0]) == 1) return 0;
    if (t->count == 2 && nt_trx_used(site, t->trx_name[1]) == 1) return 0;
    t->flags |= bit;
    return 1;
}

extern "C" int nt_link_compat(KelT_Ll_Desc *cand_lptr) {
    KEL_FN("nt_link_compat");
    NtT_Trx_Object *t = last_of(cand_lptr);
    if (!t || (t->flags & 4)) return 1;
    Rate_Formats link = values_of(head_of(cand_lptr));
    const KelT_Textlist *link_formats = nd_chanobj_pf_list_get(link.formats);
    for (int k = 0; k < t->count && k < 2; k++) {
        Rate_Formats mod = values_of(t->chanobj[k]);
        double lr = link.rate ? link.rate->dval : kUnspec, mr = mod.rate ? mod.rate->dval : kUnspec;
        bool promoted = (link.rate && (link.rate->flags & ObjC_Value_Promoted)) ||
                        (mod.rate && (mod.rate->flags & ObjC_Value_Promoted));
        if (!(lr == mr || lr == kUnspec || mr == kUnspec || promoted)) return -1;
        KelT_Textlist *common =
            nt_packet_formats_intersect(link_formats, nd_chanobj_pf_list_get(mod.formats));
        if (!common) return -1;
        Kel_Textlist_Destroy(common);
    }
    t->flags |= 4;
    return 1;
}

extern "C" int nt_count_cand_lptr_trxs(KelT_Ll_Desc *cand_lptr, int num_trxs, int ptsimp) {
    KEL_FN("nt_count_cand_lptr_trxs");
    if (!cand_lptr || num_trxs < 1 || num_trxs > 4) return -1;
    if (cand_lptr->count > num_trxs + 1) {
        Kel_Error_Print(4, KelS_Program_Name, "Size of candidate list exceeds expected",
                        "number of transceivers.", nullptr);
        return -1;
    }
    return roles_of(cand_lptr, num_trxs, ptsimp).complete ? 1 : -1;
}

extern "C" KelT_Ll_Desc *nt_build_chanobjs_lptr(KelT_Ll_Desc *cand_lptr, int num_trxs, int ptsimp) {
    KEL_FN("nt_build_chanobjs_lptr");
    if (nt_count_cand_lptr_trxs(cand_lptr, num_trxs, ptsimp) != 1) return nullptr;
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (!list) return nullptr;
    Kel_Ll_Append_Tail(list, cand_lptr->items[0]);
    for (int i = 1; i < cand_lptr->count; i++) {
        auto *t = static_cast<NtT_Trx_Object *>(cand_lptr->items[i]);
        if (!t) {
            if (ptsimp) {
                Kel_Ll_Destroy(list);
                return nullptr;
            }
            continue;
        }
        Kel_Ll_Append_Tail(list, t->chanobj[0]);
        if (t->count == 2 && !ptsimp) Kel_Ll_Append_Tail(list, t->chanobj[1]);
    }
    return list;
}

static KelT_Textlist *names_by_role(KelT_Ll_Desc *cand, int num_trxs, const int *order) {
    if (!cand || !first_levels_set(cand, num_trxs / 2)) return nullptr;
    Roles r = roles_of(cand, num_trxs, 0);
    if (!r.complete) return nullptr;
    KelT_Textlist *names = Kel_Textlist_Create();
    for (int k = 0; names && k < num_trxs; k++) Kel_Textlist_Append(names, r.name[order[k]]);
    return names;
}

extern "C" KelT_Textlist *nt_ptdup_build_name_lptr(KelT_Ll_Desc *cand_lptr) {
    KEL_FN("nt_ptdup_build_name_lptr");
    static const int order[4] = {0, 2, 1, 3}; /* tx a, rx a, tx b, rx b */
    return names_by_role(cand_lptr, 4, order);
}

extern "C" KelT_Textlist *nt_bustap_build_name_lptr(KelT_Ll_Desc *cand_lptr) {
    KEL_FN("nt_bustap_build_name_lptr");
    static const int order[2] = {0, 1};
    return names_by_role(cand_lptr, 2, order);
}

/* ------------------------------------------------------------------------
** Acceptance procedures of the combination search
*/
extern "C" int nt_ptsimp_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr) {
    KEL_FN("nt_ptsimp_trx_set_done");
    NtT_Trx_Object *t = last_of(cand_lptr);
    if (!t || t->count == 2) return KELC_BUILD_DROP;
    if (free_fails(cand_lptr, state_ptr, 0) || nt_link_compat(cand_lptr) == -1)
        return KELC_BUILD_DROP;
    if (nt_count_cand_lptr_trxs(cand_lptr, 2, 1) != 1) return 3;
    Roles r = roles_of(cand_lptr, 2, 1);
    Rate_Formats tx = values_of(r.chan[0]), rx = values_of(r.chan[1]);
    Rate_Formats link = values_of(head_of(cand_lptr));
    NtT_Link_Cons_Report quiet = {0, nullptr, nullptr, nullptr, nullptr};
    return nt_ptsimp_link_consistency_alg(tx.rate, tx.formats, rx.rate, rx.formats, link.rate,
                                          link.formats, &quiet, 0) == 1
               ? KELC_BUILD_ANSWER
               : 3;
}

extern "C" int nt_ptdup_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr) {
    KEL_FN("nt_ptdup_trx_set_done");
    if (free_fails(cand_lptr, state_ptr, 0) || nt_link_compat(cand_lptr) == -1)
        return KELC_BUILD_DROP;
    if (nt_count_cand_lptr_trxs(cand_lptr, 4, 0) != 1) return 3;
    KelT_Textlist *names = nt_ptdup_build_name_lptr(cand_lptr);
    if (!names) return 3;
    Kel_Textlist_Destroy(names);
    /* The channel objects go to the test by role, as the names do: a pair
    ** at one end and single modules at the other must not pair a node's
    ** transmitter with its own receiver. */
    Roles r = roles_of(cand_lptr, 4, 0);
    /* The names as the link would hold them, so that the same-node rule
    ** compares the ends' prefixes. */
    NtT_Site_Set *set = site_set_of(state_ptr);
    std::string pa = set ? set->prefix_a : "", pb = set ? set->prefix_b : "";
    std::string txa_n = pa + "." + r.name[0], rxa_n = pa + "." + r.name[2];
    std::string txb_n = pb + "." + r.name[1], rxb_n = pb + "." + r.name[3];
    Rate_Formats txa = values_of(r.chan[0]), txb = values_of(r.chan[1]);
    Rate_Formats rxa = values_of(r.chan[2]), rxb = values_of(r.chan[3]);
    Rate_Formats link = values_of(head_of(cand_lptr));
    NtT_Link_Cons_Report quiet = {0, nullptr, nullptr, nullptr, nullptr};
    return nt_ptdup_link_consistency_alg(txa_n.c_str(), txa.rate, txa.formats, rxa_n.c_str(),
                                         rxa.rate, rxa.formats, txb_n.c_str(), txb.rate,
                                         txb.formats, rxb_n.c_str(), rxb.rate, rxb.formats,
                                         link.rate, link.formats, &quiet) == 1
               ? KELC_BUILD_ANSWER
               : 0;
}

extern "C" int nt_bustap_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr) {
    KEL_FN("nt_bustap_trx_set_done");
    if (free_fails(cand_lptr, state_ptr, 1) || nt_link_compat(cand_lptr) == -1)
        return KELC_BUILD_DROP;
    if (nt_count_cand_lptr_trxs(cand_lptr, 2, 0) != 1) return 3;
    KelT_Textlist *names = nt_bustap_build_name_lptr(cand_lptr);
    if (!names) return 0;
    Roles r = roles_of(cand_lptr, 2, 0);
    Rate_Formats tx = values_of(r.chan[0]), rx = values_of(r.chan[1]);
    Rate_Formats bus = values_of(head_of(cand_lptr));
    NtT_Link_Cons_Report quiet = {0, nullptr, nullptr, nullptr, nullptr};
    NtT_Site_Set *set = site_set_of(state_ptr);
    std::string p = set ? set->prefix_a : "";
    std::string tx_n = p + "." + Kel_Textlist_Line_Get(names, 0);
    std::string rx_n = p + "." + Kel_Textlist_Line_Get(names, 1);
    int ok = nt_bustap_link_consistency_alg(tx_n.c_str(), tx.rate, tx.formats, rx_n.c_str(),
                                            rx.rate, rx.formats, bus.rate, bus.formats, &quiet, 0);
    Kel_Textlist_Destroy(names);
    return ok == 1 ? KELC_BUILD_ANSWER : 3;
}

extern "C" int nt_bustap_single_trx_set_done(KelT_Ll_Desc *cand_lptr, void *state_ptr) {
    KEL_FN("nt_bustap_single_trx_set_done");
    if (free_fails(cand_lptr, state_ptr, 1) || nt_link_compat(cand_lptr) == -1)
        return KELC_BUILD_DROP;
    return nt_count_cand_lptr_trxs(cand_lptr, 1, 0) == 1 ? KELC_BUILD_ANSWER : 0;
}
