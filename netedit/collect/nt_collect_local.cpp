/*
** The local browsers: the statistics and animations of one node (its node
** statistics, those of each module and submodule of its node model, the
** node and process animations) and the statistics of one link.
*/
#include <string>

#include "nt_collect.h"

/* The object's hierarchical name: a name without "." is a node of the
** top subnet. */
static std::string ntl_hier_name(const char *hier_name) {
    // "node_1" becomes "top.node_1", "top.east.node_1" stays as it is, and null or empty text
    // gives "top.". The result therefore has a "." in it, which the split into subnet and node
    // relies on.
    std::string name = hier_name ? hier_name : "";
    if (name.find('.') == std::string::npos) name = "top." + name;
    return name;
}

static void ntl_busy(bool on) {
    Hux_Set_Cursor(1, on ? 3 : 0);
    Hux_Force_Gfx();
}

// Takes over the tree: the callers do not touch it again, whether they get a dialog or null.
static HuxT_Dbox *ntl_local_browser(HuxT_Tree_Node *top, const std::string &name, int dbox_pt,
                                    PbT_Model *pb_model_ptr) {
    char title[NTC_COLLECT_TITLE_SIZE];
    nt_collect_broswer_name_set(name.c_str(), title);
    // The dialog outlives the caller's string, so its client state has to be a copy of the name.
    // Until the dialog exists the copy belongs to this function, which frees it when no dialog
    // comes back.
    char *own = nt_collect_text_copy(name.c_str());
    if (!own) {
        Hux_Tree_Node_Destroy(top);
        return nullptr;
    }
    HuxT_Dbox *d = nt_collect_browser_create(top, dbox_pt, title, pb_model_ptr,
                                             nt_collect_browser_local_ok, own);
    if (!d) {
        Kel_Free_Memory(own);
        return nullptr;
    }
    Hux_Dbox_Help_Card_Set(d, "statistic_collection_object");
    return d;
}

// With a null parent the node stays unattached, which is how a tree's top is made; otherwise it is
// added after the parent's present children.
static HuxT_Tree_Node *ntl_heading(HuxT_Tree_Node *parent, const char *text, int open_status) {
    HuxT_Tree_Node *n = nt_collect_branch_node_create(text, nt_collect_node_left,
                                                      nt_collect_node_right,
                                                      nt_collect_node_dbl_left,
                                                      nt_collect_node_compute_children);
    if (parent) Hux_Tree_Node_Child_Add(parent, n);
    Hux_Tree_Node_Open_Status_Set(n, open_status);
    return n;
}

/* A group list of a module or submodule under "Module Statistics" when its
** list holds statistics; the list is taken either way. */
static void ntl_module_group(HuxT_Tree_Node *parent, const std::string &text, KelT_Ll_Desc *list,
                             PbT_Model *pb_model_ptr, int kind, const std::string &hier) {
    // A module without statistics gets no group at all, so no empty heading shows up. The list is
    // destroyed here because no tree node takes it.
    if (!list || list->count == 0) {
        Stat_Desc_List_Destroy(list);
        return;
    }
    HuxT_Tree_Node *g =
        nt_collect_root_node_create(parent, text.c_str(), 1, list, pb_model_ptr, kind, hier.c_str());
    Hux_Tree_Node_Open_Status_Set(g, 1);
}

extern "C" HuxT_Dbox *nt_local_node_collect_browser_create(NtT_Site *node_ptr,
                                                           PbT_Model *pb_model_ptr,
                                                           const char *hier_name, int dbox_pt) {
    KEL_FN("nt_local_node_collect_browser_create");
    nt_collect_startup();
    std::string name = ntl_hier_name(hier_name);
    char model_name[OBJC_TEXT_SIZE] = "";
    if (node_ptr && node_ptr->attr_obj) obj_attr_get(nullptr, node_ptr->attr_obj, "model", model_name);
    ntl_busy(true);
    NdT_Model *nd = nullptr;
    // This is checked before any tree node is made, so only the cursor has to be put back on
    // failure. A node without an attribute object arrives here with an empty model name.
    if (nt_node_base_model_read(model_name, &nd) == -1 || !nd) {
        ntl_busy(false);
        Kel_Error_Print(2, "Edit / Nt", "Unable to read node model", nullptr, nullptr);
        return nullptr;
    }
    // Splits at the last ".": "top.east.node_1" gives the subnet "top.east" and the node "node_1".
    // The animation nodes want the two apart, while the statistics groups use the whole name.
    size_t dot = name.rfind('.');
    std::string subnet = name.substr(0, dot), node = name.substr(dot + 1);

    HuxT_Tree_Node *top = ntl_heading(nullptr, "top", 0);
    HuxT_Tree_Node *anims = ntl_heading(top, "Animations", 1);
    // The null module name makes this the animation of the node itself; the process animations
    // below pass their module's name instead.
    nt_collect_auto_anim_node_create(anims, "Node Animation", pb_model_ptr, subnet.c_str(),
                                     node.c_str(), nullptr);
    // Both headings are made before the loop because each module may add to either of them in the
    // same pass.
    HuxT_Tree_Node *proc_anims = ntl_heading(anims, "Process Animations", 0);
    HuxT_Tree_Node *modules = ntl_heading(top, "Module Statistics", 1);

    KelT_Ll_Desc *mods = Nd_Module_List_Get(nd);
    for (int i = 0; mods && i < mods->count; i++) {
        auto *m = static_cast<NdT_Module *>(mods->items[i]);
        char mname[OBJC_TEXT_SIZE] = "";
        if (m->attr_obj) obj_attr_get(nullptr, m->attr_obj, "name", mname);
        std::string mpath = name + "." + mname;
        if (m->type == NdC_Module_Processor || m->type == NdC_Module_Queue ||
            m->type == NdC_Module_Esys)
            nt_collect_auto_anim_node_create(proc_anims, mname, pb_model_ptr, subnet.c_str(),
                                             node.c_str(), mname);
        // Kinds 4 and 5, like kind 2 of the node's own statistics, all lead to probe type 0. The
        // object path is what keeps them apart: "top.node_1.cpu" for a module cpu, with "." and
        // the submodule's name after it for a submodule.
        ntl_module_group(modules, mname, Nd_Module_Stat_Desc_List_Get(m), pb_model_ptr, 4, mpath);
        KelT_Textlist *subs = Nd_Submodule_Name_List_Get(m);
        for (int k = 0; k < Kel_Textlist_Count(subs); k++) {
            const char *sub = Kel_Textlist_Line_Get(subs, k);
            ntl_module_group(modules, std::string(mname) + "." + sub,
                             Nd_Submodule_Stat_Desc_List_Get(m, sub), pb_model_ptr, 5,
                             mpath + "." + sub);
        }
        Kel_Textlist_Destroy(subs);
    }
    Kel_Ll_Destroy(mods);

    // Unlike a module group, this one is made even when its list is empty, and it starts closed.
    HuxT_Tree_Node *stats = nt_collect_root_node_create(
        top, "Node Statistics", 0, Nd_Model_Stat_Desc_List_Get(nd), pb_model_ptr, 2, name.c_str());
    Hux_Tree_Node_Open_Status_Set(stats, 0);
    ntl_busy(false);
    return ntl_local_browser(top, name, dbox_pt, pb_model_ptr);
}

extern "C" HuxT_Dbox *nt_local_link_collect_browser_create(NtT_Link *link_ptr,
                                                           PbT_Model *pb_model_ptr,
                                                           const char *hier_name, int dbox_pt) {
    KEL_FN("nt_local_link_collect_browser_create");
    nt_collect_startup();
    std::string name = ntl_hier_name(hier_name);
    ntl_busy(true);
    // A null link asks for kind -1.
    KelT_Ll_Desc *list = Nt_Link_Stat_Desc_List_Get(link_ptr ? link_ptr->type : -1);
    // The cursor is restored before the list is checked, so the message below does not appear
    // under a busy cursor.
    ntl_busy(false);
    if (!list || list->count == 0) {
        Hux_Msg(1, "This link has no statistics.", "", "");
        Stat_Desc_List_Destroy(list);
        return nullptr;
    }
    // A link has no modules or animations, so its statistics hang straight from the top without a
    // heading between. Kind 3 means one link, for which nt_collect_stat_probe_find also accepts a
    // probe saved without a group.
    HuxT_Tree_Node *top =
        nt_collect_root_node_create(nullptr, "top", 0, list, pb_model_ptr, 3, name.c_str());
    return ntl_local_browser(top, name, dbox_pt, pb_model_ptr);
}
