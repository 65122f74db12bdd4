/*
** This is the implementation of the merge of alias sets into a project's
** alias script and its network's node aliases (nt_node_alias_merge,
** yarutl_net_alias.h).
*/
#include "yarutl.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dro.h"

namespace {

NtT_Alias_Network_Proc alias_network_proc = nullptr;

/* The node's hierarchical name: its enclosing subnets' names from the top
** subnet down and its own, joined by "."; "" when a subnet of the chain
** is missing. */
std::string hier_name(NtT_Model *model, NtT_Site *site) {
    char text[OBJC_TEXT_SIZE];
    nt_object_name_get(site->attr_obj, text);
    std::string name = text;
    int guard = model->site_list ? model->site_list->count : 0;
    for (NtT_Site *s = site; s->parent_id >= 0 && guard-- > 0;) {
        NtT_Site *up = s->parent ? s->parent : nt_site_id_to_ptr(model, s->parent_id);
        if (!up) return "";
        nt_object_name_get(up->attr_obj, text);
        name = std::string(text) + "." + name;
        s = up;
    }
    return name;
}

/* Every node of the model that the script lists (of those in only, when
** given) takes the script's aliases of it, in one pass over the nodes, each
** looked up by name; entries naming no node stay in the script alone.  The
** names of the nodes changed are appended to applied (when given), and
** the model is marked changed when one was.  The count of nodes changed,
** or -1 when memory ran out for one (it keeps what it had). */
int aliases_apply(DroT_Script *script, NtT_Model *model,
                  const std::unordered_set<std::string> *only, KelT_Textlist *applied) {
    int changed = 0;
    bool short_of_memory = false;
    for (int i = 0; model->site_list && i < model->site_list->count; i++) {
        auto *site = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (NT_SITE_IS_SUBNET(site->type)) continue;
        const std::string name = hier_name(model, site);
        if (only && !only->count(name)) continue;
        const KelT_Textlist *listed = Dro_Script_Aliases_Find(script, name.c_str());
        if (!listed) continue;
        KelT_Textlist *list = Kel_Textlist_Copy(listed);
        if (!list || Nt_Node_Aliases_Set(site, list) != 1) {
            short_of_memory = true;
            continue;
        }
        changed++;
        if (applied) Kel_Textlist_Append(applied, name.c_str());
    }
    if (changed) model->saved = 0;
    return short_of_memory ? -1 : changed;
}

} // namespace

extern "C" void nt_node_alias_network_proc_set(NtT_Alias_Network_Proc proc) {
    alias_network_proc = proc;
}

extern "C" int nt_node_alias_merge(KelT_Textlist *set_names, PjT_Project *project,
                                   const char *project_name, int options) {
    KEL_FN("nt_node_alias_merge");
    (void)options;
    if (!project || !project_name) return -1;
    auto *script = static_cast<DroT_Script *>(project->alias_script);
    if (!script) {
        script = Dro_Script_Attach(project_name, 0, 0);
        if (!script) return -1; /* the attach told why */
        project->alias_script = script;
    }
    /* The nodes the sets name; the script holds what stands for each, a
    ** later set's entry of a node having replaced an earlier one's. */
    std::unordered_set<std::string> merged;
    int result = 1;
    for (int i = 0; i < Kel_Textlist_Count(set_names); i++) {
        DroT_Script *set = Dro_Script_Attach(Kel_Textlist_Line_Get(set_names, i), 0, 0);
        if (!set) {
            result = -1; /* refused, with its error print; the other sets still merge */
            continue;
        }
        Dro_Script_Merge(script, set);
        for (int n = 0; n < Dro_Script_Entry_Count(set); n++)
            merged.insert(Dro_Script_Entry_Node_Get(set, n));
        Dro_Script_Detach(set, 0, 0);
    }
    NtT_Model *model = alias_network_proc ? alias_network_proc(project) : nullptr;
    if (!model || merged.empty()) return result;
    return aliases_apply(script, model, &merged, nullptr) < 0 ? -1 : result;
}

extern "C" int nt_node_alias_apply_mods(DroT_Script *script, NtT_Model *model,
                                        KelT_Textlist *applied) {
    KEL_FN("nt_node_alias_apply_mods");
    if (!script || !model) return -1;
    return aliases_apply(script, model, nullptr, applied);
}

extern "C" int nt_node_alias_script_update(DroT_Script *script, NtT_Model *model) {
    KEL_FN("nt_node_alias_script_update");
    if (!script || !model) return -1;
    int set = 0;
    bool refused = false;
    for (int i = 0; model->site_list && i < model->site_list->count; i++) {
        auto *site = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (NT_SITE_IS_SUBNET(site->type)) continue;
        if (!site->alias_obj) continue;
        const std::string name = hier_name(model, site);
        if (name.empty()) continue;
        if (Dro_Script_Aliases_Set(script, name.c_str(), Nt_Node_Aliases_Get(site)) == 1) set++;
        else refused = true;
    }
    return refused ? -1 : set;
}

extern "C" int nt_node_alias_apply_mods_with_feedback(DroT_Script *script, NtT_Model *model,
                                                      KelT_Ll_Desc *applied, int options) {
    KEL_FN("nt_node_alias_apply_mods_with_feedback");
    (void)options;
    if (!script || !model) return -1;
    /* The aliases of each node the script lists, before. */
    std::vector<std::pair<NtT_Site *, std::string>> listed;
    std::unordered_map<NtT_Site *, std::unordered_set<std::string>> before;
    for (int i = 0; model->site_list && i < model->site_list->count; i++) {
        auto *site = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (NT_SITE_IS_SUBNET(site->type)) continue;
        std::string name = hier_name(model, site);
        if (!Dro_Script_Aliases_Find(script, name.c_str())) continue;
        auto &had = before[site];
        KelT_Textlist *now = site->alias_obj ? Nt_Node_Aliases_Get(site) : nullptr;
        for (int k = 0; k < Kel_Textlist_Count(now); k++) had.insert(Kel_Textlist_Line_Get(now, k));
        listed.emplace_back(site, std::move(name));
    }
    if (listed.empty()) return 0;
    if (aliases_apply(script, model, nullptr, nullptr) < 0) return -1;
    int count = 0;
    bool short_of_memory = false;
    for (auto &[site, name] : listed) {
        KelT_Textlist *now = Nt_Node_Aliases_Get(site);
        for (int k = 0; k < Kel_Textlist_Count(now); k++) {
            const char *alias = Kel_Textlist_Line_Get(now, k);
            if (before[site].count(alias)) continue;
            count++;
            if (!applied) continue;
            DroT_Script_Op *op = Dro_Script_Op_Record_Create(DROC_OP_ALIAS_ADD, name.c_str(), alias, nullptr);
            if (!op || Kel_Ll_Append_Tail(applied, op) != 1) {
                Dro_Script_Op_Record_Destroy(op);
                short_of_memory = true;
            }
        }
    }
    return short_of_memory ? -1 : count;
}
