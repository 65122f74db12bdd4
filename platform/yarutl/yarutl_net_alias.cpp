/*
** This is the implementation of the aliases of network nodes, the site
** tree of a network model, the attribute refreshes of many objects and
** the names of object kinds (yarutl_net_alias.h).
*/
#include "yarutl.h"

#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

/* ========================================================================
** Node aliases
*/
Nt_Node_Alias::Nt_Node_Alias() : aliases_(Kel_Textlist_Create()) {}

Nt_Node_Alias::~Nt_Node_Alias() { Kel_Textlist_Destroy(aliases_); }

Nt_Node_Alias::Nt_Node_Alias(const Nt_Node_Alias &other)
    : aliases_(other.aliases_ ? Kel_Textlist_Copy(other.aliases_) : Kel_Textlist_Create()) {}

KelT_Textlist *Nt_Node_Alias::get_alias_textlist() {
    if (!aliases_) aliases_ = Kel_Textlist_Create();
    return aliases_;
}

void Nt_Node_Alias::set_alias_textlist(KelT_Textlist *list) {
    if (list == aliases_) return;
    Kel_Textlist_Destroy(aliases_);
    aliases_ = list ? list : Kel_Textlist_Create();
}

extern "C" {
int NtE_Verify_Aliases = 1;
}

namespace {
/* Defined when the library loads, like the host's preferences; a failed
** definition leaves the variable at the same default: not fatal. */
const bool kAliasPrefDefined = [] {
    if (Kel_Pref_Define("NtE_Verify_Aliases", KELC_PREF_BOOLEAN, "true", &NtE_Verify_Aliases) != 1)
        Kel_Error_Print(2, "yarutl", "cannot define preference", "NtE_Verify_Aliases", nullptr);
    return true;
}();

Nt_Node_Alias *alias_object(NtT_Site *site) {
    if (!site->alias_obj) site->alias_obj = new (std::nothrow) Nt_Node_Alias();
    return site->alias_obj;
}
} // namespace

extern "C" KelT_Textlist *Nt_Node_Aliases_Get(NtT_Site *site) {
    if (!site) return nullptr;
    Nt_Node_Alias *a = alias_object(site);
    return a ? a->get_alias_textlist() : nullptr;
}

extern "C" int Nt_Node_Aliases_Set(NtT_Site *site, KelT_Textlist *list) {
    if (!site) {
        Kel_Textlist_Destroy(list);
        return -1;
    }
    Nt_Node_Alias *a = alias_object(site);
    if (!a) {
        Kel_Textlist_Destroy(list); /* out of memory: the list cannot be kept */
        return -1;
    }
    a->set_alias_textlist(list);
    return 1;
}

extern "C" int nt_node_alias_contains_substring(const KelT_Textlist *aliases, const char *text) {
    if (!aliases) return 0;
    const char *t = text ? text : "";
    for (int i = 0; i < aliases->count; i++)
        if (strstr(static_cast<const char *>(aliases->items[i]), t)) return 1;
    return 0;
}

/* ========================================================================
** Site tree
*/
struct NtT_Site_Tree {
    NtT_Model *model;
    struct Children {
        std::vector<NtT_Site *> nodes;
        std::vector<NtT_Link *> links;
        std::vector<NtT_Site *> subnets;
    };
    std::unordered_map<int, Children> children; /* by parent id */
    const Children *current;                    /* of the current site */
};

extern "C" NtT_Site_Tree *Nt_Site_Tree_Create(NtT_Model *model) {
    if (!model) return nullptr;
    auto *t = new (std::nothrow) NtT_Site_Tree();
    if (!t) return nullptr;
    t->model = model;
    try {
        for (int i = 1; model->site_list && i < model->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
            auto &c = t->children[s->parent_id];
            (NT_SITE_IS_SUBNET(s->type) ? c.subnets : c.nodes).push_back(s);
        }
        for (int i = 0; model->link_list && i < model->link_list->count; i++) {
            auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
            t->children[l->parent_id].links.push_back(l);
        }
        t->current = &t->children[0];
    } catch (const std::bad_alloc &) {
        delete t;
        return nullptr;
    }
    return t;
}

extern "C" void Nt_Site_Tree_Destroy(NtT_Site_Tree *tree) { delete tree; }

extern "C" NtT_Site *Nt_Site_Tree_Site_Find_From_Id(NtT_Site_Tree *tree, int site_id) {
    return tree ? nt_site_id_to_ptr(tree->model, site_id) : nullptr;
}

extern "C" int Nt_Site_Tree_Current_Site_Set(NtT_Site_Tree *tree, int site_id) {
    if (!tree || !nt_site_id_to_ptr(tree->model, site_id)) return -1;
    static const NtT_Site_Tree::Children kNone{};
    auto it = tree->children.find(site_id);
    tree->current = it == tree->children.end() ? &kNone : &it->second;
    return 1;
}

template <typename V> static int child_count(NtT_Site_Tree *tree, V NtT_Site_Tree::Children::*v) {
    return tree && tree->current ? static_cast<int>((tree->current->*v).size()) : 0;
}

template <typename V>
static typename V::value_type child_nth(NtT_Site_Tree *tree, V NtT_Site_Tree::Children::*v, int n) {
    if (!tree || !tree->current || n < 0 || n >= static_cast<int>((tree->current->*v).size()))
        return nullptr;
    return (tree->current->*v)[static_cast<size_t>(n)];
}

extern "C" int Nt_Site_Tree_Child_Node_Count_Get(NtT_Site_Tree *tree) {
    return child_count(tree, &NtT_Site_Tree::Children::nodes);
}
extern "C" NtT_Site *Nt_Site_Tree_Child_Node_Nth_Get(NtT_Site_Tree *tree, int n) {
    return child_nth(tree, &NtT_Site_Tree::Children::nodes, n);
}
extern "C" int Nt_Site_Tree_Child_Link_Count_Get(NtT_Site_Tree *tree) {
    return child_count(tree, &NtT_Site_Tree::Children::links);
}
extern "C" NtT_Link *Nt_Site_Tree_Child_Link_Nth_Get(NtT_Site_Tree *tree, int n) {
    return child_nth(tree, &NtT_Site_Tree::Children::links, n);
}
extern "C" int Nt_Site_Tree_Child_Subnet_Count_Get(NtT_Site_Tree *tree) {
    return child_count(tree, &NtT_Site_Tree::Children::subnets);
}
extern "C" NtT_Site *Nt_Site_Tree_Child_Subnet_Nth_Get(NtT_Site_Tree *tree, int n) {
    return child_nth(tree, &NtT_Site_Tree::Children::subnets, n);
}

/* ========================================================================
** Attribute refreshes of many objects
*/
namespace {
/* Refreshes the sites and links, reporting progress through the model's
** procedure (start, one step each, end). */
void objects_update(NtT_Model *model, const std::vector<NtT_Site *> &sites,
                    const std::vector<NtT_Link *> &links) {
    if (model->progress_proc)
        model->progress_proc(model->progress_data, static_cast<int>(sites.size() + links.size()));
    for (NtT_Site *s : sites) {
        nt_attr_site_update(model, s);
        if (model->progress_proc) model->progress_proc(model->progress_data, -1);
    }
    for (NtT_Link *l : links) {
        nt_attr_link_update(model, l, 0);
        if (model->progress_proc) model->progress_proc(model->progress_data, -1);
    }
    if (model->progress_proc) model->progress_proc(model->progress_data, -2);
}

/* One site, as objects_update reports it: a count of 1, a step, the end. */
void site_alone_update(NtT_Model *model, NtT_Site *site) {
    if (model->progress_proc) model->progress_proc(model->progress_data, 1);
    nt_attr_site_update(model, site);
    if (model->progress_proc) model->progress_proc(model->progress_data, -1);
    if (model->progress_proc) model->progress_proc(model->progress_data, -2);
}
} // namespace

extern "C" void nt_attr_all_objs_update(NtT_Model *model) {
    if (!model || !model->site_list) return;
    std::vector<NtT_Site *> sites;
    std::vector<NtT_Link *> links;
    for (int i = 0; i < model->site_list->count; i++)
        sites.push_back(static_cast<NtT_Site *>(model->site_list->items[i]));
    for (int i = 0; model->link_list && i < model->link_list->count; i++)
        links.push_back(static_cast<NtT_Link *>(model->link_list->items[i]));
    objects_update(model, sites, links);
}

extern "C" void nt_attr_site_update_core(NtT_Model *model, NtT_Site *subnet, int option) {
    (void)option;
    if (!subnet) return;
    /* No model: the one whose object base holds the site, or the site
    ** alone when none holds it. */
    if (!model) model = static_cast<NtT_Model *>(subnet->yar_model);
    if (!model || !model->site_list) {
        nt_attr_site_update(nullptr, subnet);
        return;
    }
    /* A node holds nothing: it is refreshed alone, with the same progress. */
    if (!NT_SITE_IS_SUBNET(subnet->type)) {
        site_alone_update(model, subnet);
        return;
    }
    /* The subnets below it, found in one pass over the list: a site's
    ** parent comes before it in the list of a model read or built. */
    std::unordered_map<int, bool> inside{{subnet->id, true}};
    std::vector<NtT_Site *> sites{subnet};
    std::vector<NtT_Link *> links;
    auto in = [&](int parent_id) {
        auto known = inside.find(parent_id);
        if (known != inside.end()) return known->second;
        /* A parent placed after its child: walk up, and remember the answer
        ** so that no chain is walked twice. */
        bool below = false;
        for (NtT_Site *p = nt_site_id_to_ptr(model, parent_id); p;
             p = nt_site_id_to_ptr(model, p->parent_id)) {
            if (p->id == subnet->id) {
                below = true;
                break;
            }
            if (p->parent_id < 0) break;
        }
        inside[parent_id] = below;
        return below;
    };
    for (int i = 0; i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (s == subnet || s->parent_id < 0 || !in(s->parent_id)) continue;
        sites.push_back(s);
        if (NT_SITE_IS_SUBNET(s->type)) inside[s->id] = true;
    }
    for (int i = 0; model->link_list && i < model->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        if (in(l->parent_id)) links.push_back(l);
    }
    objects_update(model, sites, links);
}

/* ========================================================================
** Names of object kinds
*/
extern "C" void nt_site_type_name_get(int kind, char *out) {
    static const char *const names[] = {"Fixed Node",   "Mobile Node",   "Satellite Node",
                                        "Fixed Subnet", "Mobile Subnet", "Satellite Subnet"};
    if (out) strcpy(out, kind >= 0 && kind < 6 ? names[kind] : "");
}

extern "C" void nt_link_type_name_get(int kind, char *out) {
    static const char *const names[] = {"Simplex Link", "Duplex Link", "Bus", "Bus Tap"};
    if (out) strcpy(out, kind >= 0 && kind < 4 ? names[kind] : "");
}

extern "C" int nt_objbase_site_id_to_ptr(NtT_Model *model, int id, NtT_Site **site_out) {
    NtT_Site *s = model ? nt_site_id_to_ptr(model, id) : nullptr;
    if (site_out) *site_out = s;
    return s ? 1 : -1;
}
