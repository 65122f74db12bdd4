/*
** The global statistics tree: the global, node and link statistics that a
** simulation of the whole network can collect, gathered from the scenario's
** network or from every node model of the model directories, merged with
** what the probe model already collects, each statistic once; and the
** global browser that shows it.
*/
#include <initializer_list>

#include "nt_collect.h"
#include "yarutl_gstat.h"

extern "C" void nt_collect_stat_list_filter(KelT_Ll_Desc *, int) {}

extern "C" void nt_collect_get_stats_in_current_scenario(NtT_Model *nt_model_ptr,
                                                         KelT_Ll_Desc *global_list,
                                                         KelT_Ll_Desc *node_list,
                                                         KelT_Ll_Desc *link_list) {
    KEL_FN("nt_collect_get_stats_in_current_scenario");
    Hux_Set_Cursor(1, 3);
    Hux_Force_Gfx();
    // A null model leaves the three lists as they came. The return is taken with the busy cursor
    // still set; nt_collect_global_node_link_stats_tree_node_create puts the cursor back on both
    // paths.
    if (!nt_model_ptr) return;
    nt_progress_register(nt_model_ptr, "Obtaining Statistics");
    Nt_Model_Globstat_Lists_Get(nt_model_ptr, global_list, node_list, link_list);
    nt_collect_stat_list_filter(node_list, 1);
    nt_collect_stat_list_filter(link_list, 1);
    nt_progress_destroy(nt_model_ptr);
}

/* Appends a new list to the list, each statistic once, and destroys it. */
static void ntl_concat(KelT_Ll_Desc *list, KelT_Ll_Desc *fresh) {
    // The fresh list is gone on return, so a caller hands over a list just built for it and keeps
    // no pointer to it.
    Stat_Desc_List_Concat_Unique(list, fresh);
    Stat_Desc_List_Destroy(fresh);
}

// Node statistics come from each node model, global ones from the process models of that node
// model's modules, and link ones from the link kinds. All of them are appended to the caller's
// lists, which must exist already.
extern "C" void nt_collect_get_all_stats_in_moddir(KelT_Ll_Desc *global_list,
                                                   KelT_Ll_Desc *node_list,
                                                   KelT_Ll_Desc *link_list) {
    KEL_FN("nt_collect_get_all_stats_in_moddir");
    KelT_Textlist *names = Kel_Tfile_Name_List(6);
    // Without any names the three lists come back as they were, the link list included, and no
    // progress bar has been started.
    if (!names || Kel_Textlist_Count(names) == 0) {
        Kel_Textlist_Destroy(names);
        return;
    }
    Hux_Progress_Bar_Start("Obtaining All Statistics", Kel_Textlist_Count(names));
    // One visited list serves the whole run, so what it holds carries over from one node model to
    // the next instead of starting empty for each.
    KelT_Textlist *visited = Kel_Textlist_Create();
    for (int i = 0; i < Kel_Textlist_Count(names); i++) {
        const char *name = Kel_Textlist_Line_Get(names, i);
        NdT_Model *nd = nullptr;
        // A model that cannot be read is passed over before its use is registered, so that
        // register and deregister stay paired.
        if (nt_node_base_model_read(name, &nd) == -1 || !nd) continue;
        mdep_use_register(YarI_Node_Model_Depot, name);
        Hux_Progress_Bar_Advance(1);
        ntl_concat(node_list, Nd_Model_Stat_Desc_List_Get(nd));
        KelT_Ll_Desc *mods = Nd_Module_List_Get(nd);
        for (int k = 0; mods && k < mods->count; k++) {
            auto *m = static_cast<NdT_Module *>(mods->items[k]);
            if (m->type != NdC_Module_Processor && m->type != NdC_Module_Queue &&
                m->type != NdC_Module_Esys)
                continue;
            // The name starts empty, so a module without an attribute object passes an empty
            // process model name on, not the one of the module before it.
            char process[OBJC_TEXT_SIZE] = "";
            if (m->attr_obj) obj_attr_get(nullptr, m->attr_obj, "process model", process);
            pr_stat_desc_global_list_build(visited, global_list, process);
        }
        Kel_Ll_Destroy(mods);
        // The use is given up only here, after the last read of the node model and of the modules
        // taken from it.
        mdep_use_deregister(YarI_Node_Model_Depot, name);
    }
    // Link statistics belong to no node model, so kinds 0 to 3 are asked for once, after the loop.
    // A statistic that several kinds share is still listed once.
    for (int kind = 0; kind < 4; kind++) ntl_concat(link_list, Nt_Link_Stat_Desc_List_Get(kind));
    Hux_Progress_Bar_End();
    Kel_Textlist_Destroy(visited);
    Kel_Textlist_Destroy(names);
}

extern "C" HuxT_Tree_Node *nt_collect_global_node_link_stats_tree_node_create(
    PbT_Model *pb_model_ptr, KelT_Ll_Desc *global_list, KelT_Ll_Desc *node_list,
    KelT_Ll_Desc *link_list, HuxT_Tree_Node_Proc left, HuxT_Tree_Node_Proc right,
    HuxT_Tree_Node_Proc dbl_left, HuxT_Tree_Node_Proc compute_children) {
    HuxT_Tree_Node *top =
        nt_collect_branch_node_create("top", left, right, dbl_left, compute_children);
    // The kind is a source kind as nt_collect_probe_type_determine reads it: 1 gives probe type 5,
    // 6 gives 0 and 7 gives 7. The last column is the object the group's probes name: none for
    // global statistics, "*.*" for those of every node or link, where a local tree has a name such
    // as "top.node_1".
    struct {
        const char *name;
        KelT_Ll_Desc *list;
        int kind;
        const char *hier;
    } groups[] = {{"Global Statistics", global_list, 1, ""},
                  {"Node Statistics", node_list, 6, "*.*"},
                  {"Link Statistics", link_list, 7, "*.*"}};
    for (const auto &g : groups)
        nt_collect_root_node_create_with_handlers(top, g.name, 0, g.list, pb_model_ptr, g.kind,
                                                  g.hier, left, right, dbl_left,
                                                  compute_children);
    for (int step : {33, 33, 34}) Hux_Progress_Bar_Advance(step);
    Hux_Progress_Bar_End();
    // Ends the busy cursor that nt_collect_get_stats_in_current_scenario sets and does not reset
    // itself. Code that gathers its lists that way without building this tree has to reset the
    // cursor on its own.
    Hux_Set_Cursor(1, 0);
    Hux_Force_Gfx();
    return top;
}

extern "C" HuxT_Tree_Node *nt_global_collect_node_create_with_handlers(
    NtT_Model *nt_model_ptr, PbT_Model *pb_model_ptr, int all_models, HuxT_Tree_Node_Proc left,
    HuxT_Tree_Node_Proc right, HuxT_Tree_Node_Proc dbl_left,
    HuxT_Tree_Node_Proc compute_children) {
    KEL_FN("nt_global_collect_node_create_with_handlers");
    nt_collect_startup();
    // The gathered lists hold what could be collected, the shown ones what the probe model
    // collects already. In both, index 0 is global, 1 is node and 2 is link, and the calls below
    // rely on that order.
    KelT_Ll_Desc *gathered[3] = {Stat_Desc_List_Create(), Stat_Desc_List_Create(),
                                 Stat_Desc_List_Create()};
    KelT_Ll_Desc *shown[3] = {Stat_Desc_List_Create(), Stat_Desc_List_Create(),
                              Stat_Desc_List_Create()};
    // Only the value 1 reads the model directories; any other value, 2 as much as 0, takes the
    // given network.
    if (all_models == 1)
        nt_collect_get_all_stats_in_moddir(gathered[0], gathered[1], gathered[2]);
    else
        nt_collect_get_stats_in_current_scenario(nt_model_ptr, gathered[0], gathered[1],
                                                 gathered[2]);
    Pb_Objbase_Stat_Desc_List_Get(pb_model_ptr, shown[0], shown[1], shown[2]);
    for (int i = 0; i < 3; i++) {
        // The filter has to run before the merge, while the shown list still holds nothing but the
        // probe model's statistics. The merge then adds what is missing: A in shown with A and B
        // in gathered gives A and B.
        Stat_Desc_List_Filter(shown[i], gathered[i], 1);
        Stat_Desc_List_Concat_Unique(shown[i], gathered[i]);
        // Only the gathered lists end here. The shown ones go on to the tree's groups and must not
        // be destroyed in this function.
        Stat_Desc_List_Destroy(gathered[i]);
    }
    return nt_collect_global_node_link_stats_tree_node_create(
        pb_model_ptr, shown[0], shown[1], shown[2], left, right, dbl_left, compute_children);
}

extern "C" HuxT_Tree_Node *nt_global_collect_node_create(NtT_Model *nt_model_ptr,
                                                         PbT_Model *pb_model_ptr,
                                                         int all_models) {
    return nt_global_collect_node_create_with_handlers(
        nt_model_ptr, pb_model_ptr, all_models, nt_collect_node_left, nt_collect_node_right,
        nt_collect_node_dbl_left, nt_collect_node_compute_children);
}

extern "C" HuxT_Dbox *nt_global_collect_browser_create(NtT_Model *nt_model_ptr,
                                                       PbT_Model *pb_model_ptr, int dbox_pt) {
    KEL_FN("nt_global_collect_browser_create");
    HuxT_Tree_Node *top = nt_global_collect_node_create(nt_model_ptr, pb_model_ptr, 0);
    // The save procedure gets a null client state, as this tree stands for the whole network; the
    // local browsers pass the name of their one object there.
    HuxT_Dbox *d = nt_collect_browser_create(top, dbox_pt, "Choose Results", pb_model_ptr,
                                             nt_collect_stats_tv_save_to_pb_model, nullptr);
    if (d) Hux_Dbox_Help_Card_Set(d, "statistic_collection_global");
    return d;
}
