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
    /* One pass over the nodes, each looked up by name in what was merged;
    ** entries naming no node stay in the script alone. */
    bool changed = false;
    for (int i = 0; model->site_list && i < model->site_list->count; i++) {
        auto *site = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (NT_SITE_IS_SUBNET(site->type)) continue;
        const std::string name = hier_name(model, site);
        if (!merged.count(name)) continue;
        KelT_Textlist *list = Kel_Textlist_Copy(Dro_Script_Aliases_Find(script, name.c_str()));
        if (!list || Nt_Node_Aliases_Set(site, list) != 1) {
            result = -1; /* out of memory: this node keeps what it had */
            continue;
        }
        changed = true;
    }
    if (changed) model->saved = 0;
    return result;
}

extern "C" int nt_node_alias_apply_mods_with_feedback(DroT_Script *script, NtT_Model *model,
                                                      KelT_Ll_Desc *applied, int options) {
    KEL_FN("nt_node_alias_apply_mods_with_feedback");
    (void)options;
    if (!script || !model) return -1;
    /* The nodes by hierarchical name, made once for the pass. */
    std::unordered_map<std::string, NtT_Site *> nodes;
    for (int i = 0; model->site_list && i < model->site_list->count; i++) {
        auto *site = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (!NT_SITE_IS_SUBNET(site->type)) nodes.emplace(hier_name(model, site), site);
    }
    int count = 0;
    const int n = Dro_Script_Op_Count(script);
    for (int i = 0; i < n; i++) {
        DroT_Script_Op op{};
        if (Dro_Script_Op_Get(script, i, &op) != 1 || op.kind != 0) continue;
        auto it = nodes.find(op.text[2]);
        if (it == nodes.end()) continue; /* the script alone names it */
        KelT_Textlist *aliases = Nt_Node_Aliases_Get(it->second);
        if (!aliases || Kel_Textlist_Line_Find(aliases, op.text[1]) >= 0) continue;
        if (Kel_Textlist_Append(aliases, op.text[1]) != 1) continue;
        count++;
        if (!applied) continue;
        DroT_Script_Op *copy = Dro_Script_Op_Copy(&op);
        if (copy && Kel_Ll_Append_Tail(applied, copy) != 1) {
            KelT_Ll_Desc *one = Kel_Ll_Create(); /* frees the copy as the list would */
            if (one && Kel_Ll_Append_Tail(one, copy) == 1) Dro_Script_Op_List_Destroy(one);
            else Kel_Ll_Destroy(one);
        }
    }
    if (count > 0) model->saved = 0;
    return count;
}
