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

// Builds statistic description lists that the caller owns, from two sources. One path copies a
// list held by a process model fetched through its depot. The other walks a node model's
// promotions in order, looks each one up among the module statistics by original name and group,
// and merges both into a fresh description. A failure part way through the promotions yields null,
// not a partial list.
bool empty(const char *text) { return !text || !*text; }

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
    // Without an original, d starts with no lines, so the promotion's lines are taken even when
    // override_desc is 0. The copy comes before the destroy, so a failed copy leaves desc_tl valid
    // for the cleanup below.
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

} // namespace

extern "C" KelT_Ll_Desc *YarX_Process_Model_Stat_Desc_List_Get(const char *process_name,
                                                               int global) {
    void *found = nullptr;
    // The tests run left to right, so the depot is asked only for a name whose file exists. Each
    // refusal gives an empty list, leaving null to mean a failed allocation.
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
        // Until the append succeeds the list does not own d, so a failed append must destroy it
        // here; ok then ends the loop.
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

