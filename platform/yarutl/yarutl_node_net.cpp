/*
** Model utilities, node section, network side: the refresh of a link's
** attributes from its link model (and of a node's from its node model), the look-up of a site by a dotted name
** below a subnet, and the hierarchical names of the nodes below a subnet.
*/
#include <string.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "yarutl_net_internal.h"
#include "yarutl_node.h"

/* Typed-file kind of link models. */
static const int kLinkModelKind = 50;
/* Typed-file kinds of node models and of derived node models. */
static const int kNodeModelKind = 6;
static const int kDerivedNodeModelKind = 49;

static std::string site_name(const NtT_Site *s) {
    char text[OBJC_TEXT_SIZE];
    nt_object_name_get(s ? s->attr_obj : nullptr, text);
    return text;
}

/* The answers of model_file_check while a caller holds them: by kind and
** model name. */
static int g_cache_holds = 0;
static std::unordered_map<std::string, int> g_cache;

extern "C" void nt_attr_update_cache_hold(void) { g_cache_holds++; }

extern "C" void nt_attr_update_cache_release(void) {
    if (g_cache_holds > 0 && --g_cache_holds == 0) g_cache.clear();
}

/* 1 when the object names no model ("model" empty, "NONE" or missing) or
** its model exists as a file of one of the kinds; -1 otherwise. */
static int model_file_check(ObjT_Object *obj, int kind, int derived_kind) {
    char name[OBJC_TEXT_SIZE]; /* a text is written in, whichever way it is read */
    name[0] = '\0';
    /* The object's record through a slot, since the objects of a step share
    ** their definitions: its own, or its definition's shared default, read
    ** as it is (the look-up by name would make it the object's own); else
    ** by name.  Only a textual value holds a text: a numeric offered one
    ** keeps its number alone. */
    static ObjT_Attr_Slot slot = ObjC_ATTR_SLOT_INIT;
    ObjT_Attr *attr = obj_attr_slot_find(obj, &slot, "model");
    int type = attr && attr->def && attr->def->props ? attr->def->props->type : -1;
    if (attr && !(attr->value.flags & ObjC_Value_Promoted) &&
        attr->value.text && (type == AttrC_String || type == AttrC_Offered)) {
        size_t n = strnlen(attr->value.text, sizeof name - 1);
        memcpy(name, attr->value.text, n);
        name[n] = '\0';
    } else {
        attr = nullptr;
        if (obj_attr_obtain_by_name(obj, "model", &attr) != 1 || !attr) return 1;
        obj_attr_value_get(nullptr, attr, name);
    }
    if (!*name || strcmp(name, "NONE") == 0) return 1;
    std::string key;
    if (g_cache_holds > 0) {
        key = std::to_string(kind) + ":" + name;
        auto it = g_cache.find(key);
        if (it != g_cache.end()) return it->second;
    }
    int found =
        Kel_Tfile_Exists(kind, name) || (derived_kind && Kel_Tfile_Exists(derived_kind, name)) ? 1
                                                                                               : -1;
    if (g_cache_holds > 0) g_cache.emplace(std::move(key), found);
    return found;
}

extern "C" int nt_attr_link_update(NtT_Model *model, NtT_Link *link, int option) {
    (void)model;
    (void)option;
    if (!link || !link->attr_obj) return -1;
    /* The link model's attributes are not kept yet: a readable model file
    ** leaves the link as it is. */
    return model_file_check(link->attr_obj, kLinkModelKind, 0);
}

extern "C" int nt_attr_site_update(NtT_Model *model, NtT_Site *site) {
    (void)model;
    if (!site || !site->attr_obj) return -1;
    if (NT_SITE_IS_SUBNET(site->type)) return 1; /* a subnet has no model */
    /* As for links: node model attributes are not kept yet. */
    return model_file_check(site->attr_obj, kNodeModelKind, kDerivedNodeModelKind);
}

extern "C" int nt_site_find_by_name(NtT_Model *model, int parent_id, const char *name,
                                    NtT_Site **site_out) {
    if (site_out) *site_out = nullptr;
    if (!model || !model->site_list || !name || !*name) return -1;
    NtT_Site *found = nullptr;
    int current = parent_id;
    const char *p = name;
    while (true) {
        const char *dot = strchr(p, '.');
        std::string field = dot ? std::string(p, dot) : std::string(p);
        if (found && !NT_SITE_IS_SUBNET(found->type)) return -1; /* a node holds no sites */
        found = nt_objbase_site_by_name(model, current, field.c_str());
        if (!found) return -1;
        if (!dot) break;
        current = found->id;
        p = dot + 1;
    }
    if (site_out) *site_out = found;
    return 1;
}

/* The walk keeps its own stack, so the depth of the nesting costs no call
** depth, and goes through the sites once; the names above the current
** level are kept in one text that grows and shrinks with the walk. */
extern "C" int nt_tree_child_names_get(NtT_Model *model, NtT_Site *subnet, KelT_Textlist *list,
                                       int nodes_only, const char *prefix) {
    if (!model || !model->site_list || !subnet || !list) return 0;
    yarnet::Children inside(model);
    struct Level {
        size_t head_size;                /* of head at this level */
        std::vector<NtT_Site *> subnets; /* entered after the level's names */
        size_t next;                     /* the next of them to enter */
    };
    std::vector<Level> stack;
    std::string head = prefix && *prefix ? std::string(prefix) + "." : std::string();
    std::unordered_set<int> entered{subnet->id}; /* subnets, once each */
    int added = 0;
    auto enter = [&](const NtT_Site *sub) {
        Level level{head.size(), {}, 0};
        auto it = inside.sites.find(sub->id);
        for (size_t i = 0; it != inside.sites.end() && i < it->second.size(); i++) {
            NtT_Site *s = it->second[i];
            if (s == sub) continue;
            bool subnet_site = NT_SITE_IS_SUBNET(s->type);
            if (!subnet_site || !nodes_only) {
                std::string name = head + site_name(s);
                if (Kel_Textlist_Append(list, name.c_str()) == 1) added++;
            }
            if (subnet_site && entered.insert(s->id).second) level.subnets.push_back(s);
        }
        stack.push_back(std::move(level));
    };
    enter(subnet);
    while (!stack.empty()) {
        Level &level = stack.back();
        if (level.next == level.subnets.size()) {
            stack.pop_back();
            continue;
        }
        NtT_Site *s = level.subnets[level.next++];
        head.resize(level.head_size);
        head += site_name(s) + ".";
        enter(s); /* level is not used after: the stack may move */
    }
    return added;
}

extern "C" void nt_object_name_list_sort(KelT_Textlist *list) {
    if (list) Kel_Textlist_Sort(list, Kel_String_Order);
}
