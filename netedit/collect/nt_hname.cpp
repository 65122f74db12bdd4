/*
** Hierarchical node names and the uniqueness of node aliases: every node
** of the current model as a (hierarchical name, node) pair sorted by name,
** the check that cleans each node's aliases and finds the aliases two
** nodes share, and the window that lists those.
*/
#include <string.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "nt_int.h"

namespace {

KelT_Catmem_Desc *site_pair_pool() {
    static KelT_Catmem_Desc *pool =
        Kel_Catmem_Register("NtT_Hname_Site_Pair", sizeof(NtT_Hname_Site_Pair));
    return pool;
}
KelT_Catmem_Desc *alias_pair_pool() {
    static KelT_Catmem_Desc *pool =
        Kel_Catmem_Register("NtT_Hname_Alias_Pair", sizeof(NtT_Hname_Alias_Pair));
    return pool;
}

} // namespace

extern "C" void nt_hname_alias_pair_free(NtT_Hname_Alias_Pair *p) {
    Kel_Free_Memory(p->name_pair->hname);
    Kel_Unimem_Free(p->name_pair);
    Kel_Textlist_Destroy(p->aliases);
    Kel_Unimem_Free(p);
}

namespace {

/* A new alias pair naming hname and site with a list of the one alias;
** null when memory runs out. */
NtT_Hname_Alias_Pair *duplicate_entry(const char *hname, NtT_Site *site, const char *alias) {
    NtT_Hname_Alias_Pair *p = Nt_Hname_Alias_Pair_Alloc();
    if (!p) return nullptr;
    Kel_Str_Dyn_Replace(&p->name_pair->hname, hname);
    p->name_pair->site = site;
    p->aliases = Kel_Textlist_Create();
    Kel_Textlist_Append(p->aliases, alias);
    return p;
}

} // namespace

/* ========================================================================
** Pairs and their lists
*/
extern "C" NtT_Hname_Site_Pair *Nt_Hname_Site_Pair_Alloc(void) {
    return static_cast<NtT_Hname_Site_Pair *>(Kel_Catmem_Alloc(site_pair_pool(), 0));
}

extern "C" NtT_Hname_Alias_Pair *Nt_Hname_Alias_Pair_Alloc(void) {
    auto *p = static_cast<NtT_Hname_Alias_Pair *>(Kel_Catmem_Alloc(alias_pair_pool(), 0));
    if (!p) return nullptr;
    if (!(p->name_pair = Nt_Hname_Site_Pair_Alloc())) {
        Kel_Unimem_Free(p);
        return nullptr;
    }
    return p;
}

extern "C" void Nt_Hname_Site_Pair_List_Destroy(KelT_Ll_Desc *pairs) {
    for (int i = 0; pairs && i < pairs->count; i++) {
        auto *p = static_cast<NtT_Hname_Site_Pair *>(pairs->items[i]);
        Kel_Free_Memory(p->hname);
        Kel_Unimem_Free(p);
    }
    Kel_Ll_Destroy(pairs);
}

extern "C" void Nt_Hname_Alias_Pair_List_Destroy(KelT_Ll_Desc *pairs) {
    for (int i = 0; pairs && i < pairs->count; i++)
        nt_hname_alias_pair_free(static_cast<NtT_Hname_Alias_Pair *>(pairs->items[i]));
    Kel_Ll_Destroy(pairs);
}

extern "C" int Nt_Hname_Site_Pair_Sort(const void *a, const void *b) {
    return Kel_String_Order(static_cast<const NtT_Hname_Site_Pair *>(a)->hname,
                            static_cast<const NtT_Hname_Site_Pair *>(b)->hname);
}

/* A node whose chain of parents is broken has no hierarchical name; it is
** left out of the list. */
extern "C" KelT_Ll_Desc *Nt_Hname_Site_Pair_List_Generate(void) {
    KEL_FN("Nt_Hname_Site_Pair_List_Generate");
    KelT_Ll_Desc *list = Kel_Ll_Create();
    NtT_Model *m = NtI_Model_Ptr;
    for (int i = 0; list && m && m->site_list && i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        if (NT_SITE_IS_SUBNET(s->type)) continue;
        const char *hname = nt_site_hname_get(s, -1);
        NtT_Hname_Site_Pair *p = hname ? Nt_Hname_Site_Pair_Alloc() : nullptr;
        if (!p) continue;
        Kel_Str_Dyn_Replace(&p->hname, hname);
        p->site = s;
        if (Kel_Ll_Append_Tail(list, p) != 1) {
            Kel_Free_Memory(p->hname);
            Kel_Unimem_Free(p);
        }
    }
    if (list) Kel_Ll_Sort(list, Nt_Hname_Site_Pair_Sort);
    return list;
}

extern "C" void Nt_Aliases_Delete(KelT_Ll_Desc *pairs) {
    for (int i = 0; pairs && i < pairs->count; i++)
        Nt_Node_Aliases_Set(static_cast<NtT_Hname_Site_Pair *>(pairs->items[i])->site,
                            Kel_Textlist_Create());
}

/* ========================================================================
** Uniqueness
*/
extern "C" KelT_Ll_Desc *Nt_Verify_Aliases_Unique(KelT_Ll_Desc *pairs) {
    KEL_FN("Nt_Verify_Aliases_Unique");
    KelT_Ll_Desc *dups = Kel_Ll_Create();
    if (!dups || !NtE_Verify_Aliases || !pairs) return dups;
    /* An alias to the hierarchical name of the first node found with it.
    ** The keys are views of the alias lines kept on their nodes, which stay
    ** in place until the check ends; compared as a 512-byte buffer holds
    ** them (their first 511 bytes). */
    std::unordered_map<std::string_view, const char *> holder;
    holder.reserve(static_cast<size_t>(pairs->count) * 2);
    for (int i = 0; i < pairs->count; i++) {
        auto *p = static_cast<NtT_Hname_Site_Pair *>(pairs->items[i]);
        KelT_Textlist *aliases = Nt_Node_Aliases_Get(p->site);
        for (int j = 0; aliases && j < aliases->count;) {
            std::string_view line(static_cast<const char *>(aliases->items[j]));
            line = line.substr(0, 511);
            auto it = holder.find(line);
            if (it == holder.end()) {
                holder.emplace(line, p->hname);
                j++;
            } else if (Kel_String_Equal(it->second, p->hname) || line == "<None>") {
                Kel_Textlist_Delete_Position(aliases, j); /* look at the same place again */
            } else {
                std::string alias(line);
                for (const char *name : {it->second, static_cast<const char *>(p->hname)}) {
                    NtT_Hname_Alias_Pair *e = duplicate_entry(name, p->site, alias.c_str());
                    if (e && Kel_Ll_Append_Tail(dups, e) != 1) nt_hname_alias_pair_free(e);
                }
                j++;
            }
        }
        Nt_Node_Aliases_Set(p->site, aliases);
    }
    return dups;
}

extern "C" void Nt_Aliases_Duplicates_Report(KelT_Ll_Desc *duplicates) {
    KEL_FN("Nt_Aliases_Duplicates_Report");
    if (!duplicates || duplicates->count == 0) return;
    KelT_Textlist *lines = Kel_Textlist_Create();
    if (!lines) return;
    Kel_Textlist_Append(lines, "The following aliases are assigned to multiple nodes.  ");
    Kel_Textlist_Append(lines, "This error will cause imported traffic to be arbitrarily ");
    Kel_Textlist_Append(lines, "assigned to one of the duplicate nodes.\n");
    for (int i = 0; i < duplicates->count; i++) {
        auto *e = static_cast<NtT_Hname_Alias_Pair *>(duplicates->items[i]);
        for (int j = 0; e->aliases && j < e->aliases->count; j++)
            Kel_Textlist_Append(lines, (std::string(e->name_pair->hname) + ": " +
                                        static_cast<const char *>(e->aliases->items[j]))
                                           .c_str());
    }
    HuxT_Bbox rect = {10, 10, 600, 500};
    Hux_Pad_Dbox_Open_Basic("Duplicate Aliases", lines, &rect, 87, nullptr);
    Kel_Textlist_Destroy(lines);
}
