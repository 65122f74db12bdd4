/*
** Model utilities, statistic lists of node models, link kinds, networks
** and process models.
*/
#include <string.h>

#include <string>

#include "yarutl_node_edit.h"
#include "yarutl_proc.h"
#include "yarutl_statdesc.h"

namespace {

bool empty(const char *text) { return !text || !*text; }

/* The statistic names of point-to-point and of bus links. */
const char *const Ptp_Stats[] = {"busy", "queuing delay (sec)", "throughput (bits/sec)",
                                 "throughput (packets/sec)", "utilization", nullptr};
const char *const Bus_Stats[] = {"bus utilization", "busy", "collision count",
                                 "throughput (bits/sec)", nullptr};

/* Appends a copy of every description of from to list; false when memory
** runs out. */
bool append_copies(KelT_Ll_Desc *list, const KelT_Ll_Desc *from) {
    for (int i = 0; from && i < from->count; i++) {
        StatT_Desc *d = Stat_Desc_Copy(static_cast<const StatT_Desc *>(from->items[i]));
        if (!d || Kel_Ll_Append_Tail(list, d) != 1) {
            Stat_Desc_Destroy(d);
            return false;
        }
    }
    return true;
}

/* The description a promotion makes of the module statistic orig (null
** when the module offers it no longer). */
StatT_Desc *promoted(const StatT_Intf_Desc *p, const StatT_Desc *orig) {
    StatT_Desc *d = orig ? Stat_Desc_Copy(orig) : Stat_Desc_Create();
    if (!d) return nullptr;
    const char *name = empty(p->prom_name) ? p->orig_name : p->prom_name;
    const char *group = empty(p->prom_group) ? p->orig_group : p->prom_group;
    bool ok = Yar_Text_Set(&d->name, name) == 1 && Yar_Text_Set(&d->group, group) == 1;
    if (ok && !empty(p->capture_mode)) ok = Yar_Text_Set(&d->capture_mode, p->capture_mode) == 1;
    if (ok && !empty(p->draw_style)) ok = Yar_Text_Set(&d->draw_style, p->draw_style) == 1;
    if (ok && (p->override_desc || !orig)) {
        KelT_Textlist *lines = Kel_Textlist_Copy(p->prom_desc_tl);
        ok = lines != nullptr;
        if (ok) {
            Kel_Textlist_Destroy(d->desc_tl);
            d->desc_tl = lines;
        }
    }
    if (!ok) {
        Stat_Desc_Destroy(d);
        return nullptr;
    }
    return d;
}

bool is_process_module(const NdT_Module *m) {
    return m->type == NdC_Module_Processor || m->type == NdC_Module_Queue ||
           m->type == NdC_Module_Esys;
}

/* Appends the global statistics of the node model's process models. */
bool node_globals_append(NdT_Model *model, KelT_Ll_Desc *glist) {
    for (int i = 0; model->modules && i < model->modules->count; i++) {
        auto *m = static_cast<NdT_Module *>(model->modules->items[i]);
        if (!is_process_module(m)) continue;
        char process[OBJC_TEXT_SIZE] = "";
        if (m->attr_obj) obj_attr_get(nullptr, m->attr_obj, "process model", process);
        KelT_Ll_Desc *globals = YarX_Process_Model_Stat_Desc_List_Get(process, 1);
        bool ok = globals && append_copies(glist, globals);
        Stat_Desc_List_Destroy(globals);
        if (!ok) return false;
    }
    return true;
}

/* Appends the node model's promoted statistics, grouped under its name. */
bool node_promoted_append(NdT_Model *model, const char *model_name, KelT_Ll_Desc *nlist) {
    KelT_Ll_Desc *own = Nd_Model_Stat_Desc_List_Get(model);
    bool ok = own != nullptr;
    for (int i = 0; ok && i < own->count; i++)
        ok = Yar_Text_Set(&static_cast<StatT_Desc *>(own->items[i])->group, model_name) == 1;
    ok = ok && append_copies(nlist, own);
    Stat_Desc_List_Destroy(own);
    return ok;
}

} // namespace

extern "C" KelT_Ll_Desc *YarX_Process_Model_Stat_Desc_List_Get(const char *process_name,
                                                               int global) {
    void *found = nullptr;
    if (empty(process_name) || strcmp(process_name, "NONE") == 0 ||
        !Kel_Tfile_Exists(PRC_MODEL_FILE_KIND, process_name) ||
        yardep_obtain(YarI_Process_Model_Depot, process_name, &found) != 1 || !found)
        return Stat_Desc_List_Create();
    auto *process = static_cast<PrT_Model *>(found);
    return Stat_Desc_List_Copy(global ? process->global_stat_descs : process->local_stat_descs);
}

extern "C" KelT_Ll_Desc *Nd_Model_Stat_Desc_List_Get(NdT_Model *model) {
    KelT_Ll_Desc *list = Stat_Desc_List_Create();
    if (!list || !model || !model->promoted_stats) return list;
    KelT_Ll_Desc *module_stats = Stat_Desc_List_Create();
    bool ok = module_stats && nd_stat_mod_desc_list_obtain(model, module_stats) == 1;
    for (int i = 0; ok && i < model->promoted_stats->count; i++) {
        auto *p = static_cast<const StatT_Intf_Desc *>(model->promoted_stats->items[i]);
        if (empty(p->orig_name)) continue;
        StatT_Desc *d = promoted(
            p, Stat_Desc_List_Find_From_Name_And_Group(module_stats, p->orig_name, p->orig_group));
        ok = d && Kel_Ll_Append_Tail(list, d) == 1;
        if (!ok) Stat_Desc_Destroy(d);
    }
    Stat_Desc_List_Destroy(module_stats);
    if (!ok) {
        Stat_Desc_List_Destroy(list);
        return nullptr;
    }
    return list;
}

extern "C" KelT_Ll_Desc *Nt_Link_Stat_Desc_List_Get(int link_kind) {
    KelT_Ll_Desc *list = Stat_Desc_List_Create();
    const char *const *names = link_kind == NtC_Link_Simplex || link_kind == NtC_Link_Duplex ? Ptp_Stats
                               : link_kind == NtC_Link_Bus || link_kind == NtC_Link_Tap  ? Bus_Stats
                                                                                          : nullptr;
    for (int i = 0; list && names && names[i]; i++) {
        StatT_Desc *d = Stat_Desc_Create();
        if (!d || Yar_Text_Set(&d->name, names[i]) != 1 || Kel_Ll_Append_Tail(list, d) != 1) {
            Stat_Desc_Destroy(d);
            Stat_Desc_List_Destroy(list);
            return nullptr;
        }
    }
    return list;
}

extern "C" int Nt_Model_Globstat_Lists_Get(NtT_Model *net, KelT_Ll_Desc *glist, KelT_Ll_Desc *nlist,
                                           KelT_Ll_Desc *llist) {
    if (!net) return -1;
    bool ok = true;
    for (int i = 0; ok && net->site_list && i < net->site_list->count; i++) {
        auto *site = static_cast<NtT_Site *>(net->site_list->items[i]);
        if (NT_SITE_IS_SUBNET(site->type) || (!glist && !nlist)) continue;
        char name[OBJC_TEXT_SIZE] = "";
        NdT_Model *model = nullptr;
        if (!site->attr_obj || obj_attr_get(nullptr, site->attr_obj, "model", name) != 1 ||
            !Kel_Tfile_Exists(NDC_MODEL_FILE_KIND, name) ||
            nt_node_base_model_read(name, &model) != 1 || !model)
            continue;
        if (glist) ok = node_globals_append(model, glist);
        if (ok && nlist) ok = node_promoted_append(model, name, nlist);
    }
    bool kinds[4] = {false, false, false, false};
    for (int i = 0; net->link_list && i < net->link_list->count; i++) {
        int kind = static_cast<NtT_Link *>(net->link_list->items[i])->type;
        if (kind == NtC_Link_Tap) kind = NtC_Link_Bus;
        if (kind >= 0 && kind < 4) kinds[kind] = true;
    }
    for (int kind = 0; ok && llist && kind < 4; kind++) {
        if (!kinds[kind]) continue;
        KelT_Ll_Desc *own = Nt_Link_Stat_Desc_List_Get(kind);
        ok = own && append_copies(llist, own);
        Stat_Desc_List_Destroy(own);
    }
    for (KelT_Ll_Desc *list : {glist, nlist, llist})
        if (list) Stat_Desc_List_Sort_Unique(list);
    return ok ? 1 : -1;
}
