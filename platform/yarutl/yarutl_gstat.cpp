/*
** Statistics gathering: merging statistic lists, the global statistics of
** process models, the statistics a network model's objects offer and
** those of a probe model's probes; depot use registration.
*/
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "yarutl.h"
#include "yarutl_gstat.h"

namespace {

const char *text_or_empty(const char *s) { return s ? s : ""; }

/* A statistic's name and group, as one key (a NUL cannot be in either). */
std::string stat_key(const StatT_Desc *d) {
    std::string key = text_or_empty(d->name);
    key += '\0';
    key += text_or_empty(d->group);
    return key;
}

/* The keys of a list's statistics: a merge or a filter of long lists is
** one pass, not one search of the list a statistic. */
std::unordered_set<std::string> stat_keys(const KelT_Ll_Desc *list) {
    std::unordered_set<std::string> keys;
    keys.reserve(list ? static_cast<size_t>(list->count) : 0);
    for (int i = 0; list && i < list->count; i++) keys.insert(stat_key(static_cast<StatT_Desc *>(list->items[i])));
    return keys;
}

/* Appends copies of other's descriptions the list lacks; false when memory
** runs out. */
bool concat_unique(KelT_Ll_Desc *list, const KelT_Ll_Desc *other) {
    if (!other || other->count == 0) return true;
    std::unordered_set<std::string> held = stat_keys(list);
    for (int i = 0; i < other->count; i++) {
        auto *d = static_cast<StatT_Desc *>(other->items[i]);
        if (!held.insert(stat_key(d)).second) continue;
        StatT_Desc *copy = Stat_Desc_Copy(d);
        if (!copy || Kel_Ll_Append_Tail(list, copy) != 1) {
            Stat_Desc_Destroy(copy);
            return false;
        }
    }
    return true;
}

/* Appends a new list's descriptions to list (when given) and destroys it. */
bool take(KelT_Ll_Desc *list, KelT_Ll_Desc *fresh) {
    bool ok = fresh != nullptr && (!list || concat_unique(list, fresh));
    Stat_Desc_List_Destroy(fresh);
    return ok;
}

std::map<std::pair<YarT_Depot *, std::string>, int> &uses() {
    static std::map<std::pair<YarT_Depot *, std::string>, int> u;
    return u;
}

struct List_Deleter {
    void operator()(KelT_Ll_Desc *list) const { Stat_Desc_List_Destroy(list); }
};
std::map<std::string, std::unique_ptr<KelT_Ll_Desc, List_Deleter>> &registered_globals() {
    static std::map<std::string, std::unique_ptr<KelT_Ll_Desc, List_Deleter>> g;
    return g;
}

} // namespace

extern "C" int YarX_Process_Model_Global_Stats_Set(const char *process_name,
                                                   const KelT_Ll_Desc *stats) {
    if (!process_name) return -1;
    if (!stats) {
        registered_globals().erase(process_name);
        return 1;
    }
    KelT_Ll_Desc *copy = Stat_Desc_List_Copy(stats);
    if (!copy) return -1;
    registered_globals()[process_name].reset(copy);
    return 1;
}

extern "C" void YarX_Process_Model_Global_Stats_Clear(void) { registered_globals().clear(); }

extern "C" int Stat_Desc_List_Filter(KelT_Ll_Desc *list, const KelT_Ll_Desc *, int flag) {
    if (!list) return -1;
    if (flag != 1) return 1;
    /* The first of each name and group stays, in its place. */
    std::unordered_set<std::string> seen;
    seen.reserve(static_cast<size_t>(list->count));
    std::vector<StatT_Desc *> kept, twins;
    for (int i = 0; i < list->count; i++) {
        auto *d = static_cast<StatT_Desc *>(list->items[i]);
        (seen.insert(stat_key(d)).second ? kept : twins).push_back(d);
    }
    if (twins.empty()) return 1;
    /* Fewer cells than the list held: the appends take no memory. */
    Kel_Ll_Clear(list);
    for (StatT_Desc *d : kept) Kel_Ll_Append_Tail(list, d);
    for (StatT_Desc *d : twins) Stat_Desc_Destroy(d);
    return 1;
}

extern "C" int Stat_Desc_List_Concat_Unique(KelT_Ll_Desc *list, const KelT_Ll_Desc *other) {
    return list && concat_unique(list, other) ? 1 : -1;
}

extern "C" int pr_stat_desc_global_list_build(KelT_Textlist *visited, KelT_Ll_Desc *global_list,
                                              const char *name) {
    if (!global_list) return -1;
    if (!name || !*name || std::strcmp(name, "NONE") == 0) return 1;
    if (visited) {
        if (Kel_Textlist_Line_Find(visited, name) >= 0) return 1;
        if (Kel_Textlist_Append(visited, name) != 1) return -1;
    }
    auto reg = registered_globals().find(name);
    if (reg != registered_globals().end() && !concat_unique(global_list, reg->second.get()))
        return -1;
    if (!Kel_Tfile_Exists(9, name)) return 1;
    /* Through the process model depot, which reads each file once. */
    void *found = nullptr;
    if (yardep_obtain(YarI_Process_Model_Depot, name, &found) != 1 || !found) return 1;
    auto *pm = static_cast<PrT_Model *>(found);
    if (!concat_unique(global_list, pm->global_stat_descs)) return -1;
    /* Child processes declare global statistics of their own. */
    std::vector<std::string> children;
    for (int i = 0; i < Kel_Textlist_Count(pm->process_refs); i++)
        children.push_back(Kel_Textlist_Line_Get(pm->process_refs, i));
    int rc = 1;
    for (const std::string &c : children)
        if (rc == 1) rc = pr_stat_desc_global_list_build(visited, global_list, c.c_str());
    return rc;
}

extern "C" int Nt_Model_Globstat_Lists_Get(NtT_Model *model, KelT_Ll_Desc *global_list,
                                           KelT_Ll_Desc *node_list, KelT_Ll_Desc *link_list) {
    if (!model) return -1;
    std::vector<NtT_Site *> nodes;
    for (int i = 0; model->site_list && i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (s && !NT_SITE_IS_SUBNET(s->type)) nodes.push_back(s);
    }
    if (model->progress_proc) model->progress_proc(model->progress_data, (int)nodes.size());
    bool ok = true;
    KelT_Textlist *visited = Kel_Textlist_Create();
    for (NtT_Site *s : nodes) {
        char name[OBJC_TEXT_SIZE] = "";
        if (s->attr_obj) obj_attr_get(nullptr, s->attr_obj, "model", name);
        NdT_Model *nd = nullptr;
        if (ok && nt_node_base_model_read(name, &nd) == 1 && nd) {
            if (node_list) ok = take(node_list, Nd_Model_Stat_Desc_List_Get(nd));
            for (int k = 0; ok && global_list && nd->modules && k < nd->modules->count; k++) {
                auto *m = static_cast<NdT_Module *>(nd->modules->items[k]);
                if (m->type != NdC_Module_Processor && m->type != NdC_Module_Queue &&
                    m->type != NdC_Module_Esys)
                    continue;
                char process[OBJC_TEXT_SIZE] = "";
                if (m->attr_obj) obj_attr_get(nullptr, m->attr_obj, "process model", process);
                ok = pr_stat_desc_global_list_build(visited, global_list, process) == 1;
            }
        }
        if (model->progress_proc) model->progress_proc(model->progress_data, -1);
    }
    Kel_Textlist_Destroy(visited);
    for (int i = 0; ok && link_list && model->link_list && i < model->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        ok = take(link_list, Nt_Link_Stat_Desc_List_Get(l->type));
    }
    if (model->progress_proc) model->progress_proc(model->progress_data, -2);
    return ok ? 1 : -1;
}

extern "C" int Pb_Objbase_Stat_Desc_List_Get(PbT_Model *model, KelT_Ll_Desc *global_list,
                                             KelT_Ll_Desc *node_list, KelT_Ll_Desc *link_list) {
    if (!model) return -1;
    for (int i = 0; model->probes && i < model->probes->count; i++) {
        auto *p = static_cast<PbT_Probe *>(model->probes->items[i]);
        KelT_Ll_Desc *to = p->type == PbC_Probe_Globstat ? global_list
                           : p->type == PbC_Probe_Node   ? node_list
                           : p->type == PbC_Probe_Link   ? link_list
                                                         : nullptr;
        if (!to || !p->object) continue;
        StatT_Desc *d = Stat_Desc_Create();
        if (!d) return -1;
        char value[OBJC_TEXT_SIZE];
        bool ok = true;
        struct {
            const char *attr;
            char **field;
        } texts[] = {{"statistic", &d->name},
                     {"group", &d->group},
                     {"capture mode", &d->capture_mode},
                     {"draw style", &d->draw_style}};
        for (auto &t : texts) {
            value[0] = '\0';
            if (obj_attr_get(nullptr, p->object, t.attr, value) == 1)
                ok = ok && Yar_Text_Set(t.field, value) == 1;
        }
        if (!ok || Kel_Ll_Append_Tail(to, d) != 1) {
            Stat_Desc_Destroy(d);
            return -1;
        }
    }
    return 1;
}

extern "C" int mdep_use_register(YarT_Depot *depot, const char *name) {
    uses()[{depot, text_or_empty(name)}]++;
    return 1;
}

extern "C" int mdep_use_deregister(YarT_Depot *depot, const char *name) {
    auto it = uses().find({depot, text_or_empty(name)});
    if (it == uses().end()) return -1;
    if (--it->second == 0) uses().erase(it);
    return 1;
}

extern "C" int YarX_Depot_Use_Count(YarT_Depot *depot, const char *name) {
    auto it = uses().find({depot, text_or_empty(name)});
    return it == uses().end() ? 0 : it->second;
}

extern "C" PbT_Model *pb_model_create(int model_type) {
    auto *m = static_cast<PbT_Model *>(Kel_Alloc_Memory(sizeof(PbT_Model)));
    if (!m) return nullptr;
    std::snprintf(m->name, sizeof m->name, "%s", "unnamed");
    if (pb_model_init(m) != 1) {
        Kel_Free_Memory(m);
        return nullptr;
    }
    m->type = model_type;
    return m;
}

extern "C" void pb_model_destroy(PbT_Model *model) {
    if (!model) return;
    pb_model_free(model);
    Kel_Free_Memory(model);
}

extern "C" int Pb_Model_Write_File(PbT_Model *model, int kind) {
    if (!model) return -1;
    if (kind != pb_model_type_to_tfile_type(model->type)) {
        Kel_Error_Print(2, "yarutl", "Probe model of another kind:", model->name, nullptr);
        return -1;
    }
    return pb_model_write_file(model);
}
