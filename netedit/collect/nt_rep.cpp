/*
** The printable network report: the external file declarations, the
** keywords and every node, link and subnet of the current model with
** their attributes, through the object report writer; only the selected
** objects when any is selected.  Subnet by subnet from the top: each node
** with the links that start at it, then the subnet's buses and the links
** whose start is not reported, then each child subnet with its own
** contents, depth first.
**
** The children of every subnet and the links that start at every site are
** indexed once per report, in the order of the model's lists, so a report
** walks each list once however many subnets there are.
*/
#include <unordered_map>
#include <vector>

#include "cavo.h"
#include "nt_int.h"
#include "zor.h"

namespace {

struct Rep_Index {
    struct Children {
        std::vector<NtT_Site *> nodes, subnets;
        std::vector<NtT_Link *> links;
    };
    std::unordered_map<int, Children> children;                  /* by subnet id */
    std::unordered_map<int, std::vector<NtT_Link *>> attached;   /* by site id */
    const Children empty{};

    const Children &of(int id) const {
        auto it = children.find(id);
        return it == children.end() ? empty : it->second;
    }
};

/* The index of the report being printed (one at a time). */
Rep_Index *NtI_Rep_Index = nullptr;

/* The site a point-to-point link or tap starts at: the simplex link's
** source, the duplex link's "a" end, the tap's node; null for a bus. */
NtT_Site *start_site(NtT_Model *m, const NtT_Link *l) {
    if (!l->end_data) return nullptr;
    switch (l->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<const NtT_Link_Simplex_End *>(l->end_data);
        return e->src_site ? e->src_site : nt_site_id_to_ptr(m, e->src_site_id);
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<const NtT_Link_Duplex_End *>(l->end_data);
        return e->a_site ? e->a_site : nt_site_id_to_ptr(m, e->a_site_id);
    }
    case NtC_Link_Tap: {
        auto *e = static_cast<const NtT_Link_Tap_End *>(l->end_data);
        return e->site ? e->site : nt_site_id_to_ptr(m, e->site_id);
    }
    default: return nullptr;
    }
}

void index_build(NtT_Model *m, Rep_Index &x) {
    for (int i = 0; i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        if (s->parent_id < 0) continue;
        auto &c = x.children[s->parent_id];
        (NT_SITE_IS_SUBNET(s->type) ? c.subnets : c.nodes).push_back(s);
    }
    for (int i = 0; i < m->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
        x.children[l->parent_id].links.push_back(l);
        if (NtT_Site *s = start_site(m, l)) x.attached[s->id].push_back(l);
    }
}

} // namespace

extern "C" void nt_rep_site_print(NtT_Site *site, int sel_only, int verbose) {
    if (sel_only && !site->selected) return;
    char full[1024], kind[64];
    nt_tree_full_name_get(NtI_Model_Ptr, site->attr_obj, site->parent_id, full);
    nt_site_type_name_get(site->type, kind);
    obj_rep_object_print(site->attr_obj, kind, full, verbose);
}

extern "C" void nt_rep_link_print(NtT_Link *link, int sel_only, int blank_line, int verbose) {
    if (sel_only && !link->selected) return;
    char full[1024], kind[64];
    nt_tree_full_name_get(NtI_Model_Ptr, link->attr_obj, link->parent_id, full);
    nt_link_type_name_get(link->type, kind);
    obj_rep_object_print(link->attr_obj, kind, full, verbose);
    if (blank_line == 1) obj_rep_blank_lines_print(1);
}

extern "C" void nt_rep_attached_links_print(NtT_Site *site, int sel_only, int verbose) {
    if ((sel_only && !site->selected) || !NtI_Rep_Index) return;
    auto it = NtI_Rep_Index->attached.find(site->id);
    if (it == NtI_Rep_Index->attached.end()) return;
    for (NtT_Link *l : it->second) nt_rep_link_print(l, sel_only, 0, verbose);
}

extern "C" void nt_rep_child_nodes_print(NtT_Site *subnet, int sel_only, int verbose) {
    for (NtT_Site *n : NtI_Rep_Index->of(subnet->id).nodes) {
        nt_rep_site_print(n, sel_only, verbose);
        nt_rep_attached_links_print(n, sel_only, verbose);
        if (!sel_only || n->selected) obj_rep_blank_lines_print(1);
    }
}

extern "C" void nt_rep_child_links_print(NtT_Site *subnet, int sel_only, int verbose) {
    for (NtT_Link *l : NtI_Rep_Index->of(subnet->id).links) {
        if (l->type == NtC_Link_Bus) {
            nt_rep_link_print(l, sel_only, 1, verbose);
            continue;
        }
        /* Reported with its start node, unless only selected objects are
        ** reported and that node is not among them. */
        NtT_Site *start = start_site(NtI_Model_Ptr, l);
        if (sel_only && (!start || !start->selected)) nt_rep_link_print(l, sel_only, 1, verbose);
    }
}

extern "C" void nt_rep_subnet_children_print(NtT_Site *subnet, int sel_only, int verbose);

extern "C" void nt_rep_child_subnets_print(NtT_Site *subnet, int sel_only, int verbose) {
    for (NtT_Site *s : NtI_Rep_Index->of(subnet->id).subnets) {
        nt_rep_site_print(s, sel_only, verbose);
        nt_rep_attached_links_print(s, sel_only, verbose);
        nt_rep_subnet_children_print(s, sel_only, verbose);
    }
}

extern "C" void nt_rep_subnet_children_print(NtT_Site *subnet, int sel_only, int verbose) {
    if (!subnet || !NtI_Rep_Index) return;
    nt_rep_child_nodes_print(subnet, sel_only, verbose);
    nt_rep_child_links_print(subnet, sel_only, verbose);
    nt_rep_child_subnets_print(subnet, sel_only, verbose);
}

extern "C" void nt_print_rep(void) {
    KEL_FN("nt_print_rep");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *top = m ? nt_site_id_to_ptr(m, 0) : nullptr;
    if (!top) return;
    nt_attr_site_update_core(m, top, 12);
    if (obj_rep_open("ntrep", "Network Model Report: ", m->name, ZorE_Doc_Header_1,
                     ZorE_Doc_Header_2) == -1) {
        Hux_Restore_Button();
        return;
    }
    obj_rep_textlist_as_attr_print(m->ext_files, "External File Set", 0, "external file set", 6);
    obj_rep_textlist_as_attr_print(m->keywords, "Keywords", 0, "keywords", 6);
    int sel_only = 0;
    for (int i = 0; !sel_only && i < m->site_list->count; i++)
        sel_only = static_cast<NtT_Site *>(m->site_list->items[i])->selected != 0;
    for (int i = 0; !sel_only && i < m->link_list->count; i++)
        sel_only = static_cast<NtT_Link *>(m->link_list->items[i])->selected != 0;
    Rep_Index index;
    index_build(m, index);
    NtI_Rep_Index = &index;
    nt_rep_subnet_children_print(top, sel_only, ZorE_Verbose_Report);
    NtI_Rep_Index = nullptr;
    obj_rep_close();
    Hux_Restore_Button();
}
