/*
** The statistics trees and the probe model: which probe type collects
** each kind of tree node, and the load that ticks in a new tree what the
** probe model already collects, with the probes' capture modes and draw
** styles.  A load finds each node's probe through one index of the
** probes made for it.
*/
#include <cstring>
#include <string>
#include <unordered_map>

#include "nt_collect.h"

extern "C" int nt_collect_probe_type_determine(int source_kind) {
    if (source_kind == 1) return 5;
    if (source_kind == 2 || source_kind == 4 || source_kind == 5 || source_kind == 6) return 0;
    if (source_kind == 3 || source_kind == 7) return 7;
    if (source_kind >= 8 && source_kind <= 12) return 6;
    if (source_kind >= 13 && source_kind <= 15) return 2;
    return -1;
}

/* The probe's text attribute into value (OBJC_TEXT_SIZE); false when the
** probe has none. */
static bool ntl_probe_text(PbT_Probe *probe, const char *attr, char *value) {
    value[0] = '\0';
    return probe && probe->object && obj_attr_get(nullptr, probe->object, attr, value) == 1;
}

/* Replaces the description's text by the probe's attribute when the probe
** has it and it differs. */
static void ntl_take_probe_text(PbT_Probe *probe, const char *attr, char **field) {
    char value[OBJC_TEXT_SIZE];
    if (ntl_probe_text(probe, attr, value) && std::strcmp(value, *field ? *field : "") != 0)
        Kel_Str_Dyn_Replace(field, value);
}

/* The statistic animation probe of a statistic: its "statistic" is the
** statistic's name, or that name and " [*]" for the animation of every
** instance of a statistic with instances. */
extern "C" PbT_Probe *nt_collect_stat_anim_probe_find(KelT_Ll_Desc *probes, const char *stat) {
    PbT_Probe *a = pb_objbase_probe_find(probes, nullptr, nullptr, 6, stat);
    if (!a && stat) {
        std::string all = std::string(stat) + " [*]";
        a = pb_objbase_probe_find(probes, nullptr, nullptr, 6, all.c_str());
    }
    return a;
}

/* The object a statistics tree names for a probe: its target object name
** (subnet, node or link, module, submodule).  A link statistic probe also
** names its channel, and the trees write "channel [0]": that channel, or
** none, is the link's own, so the name leaves it out; a probe on another
** channel keeps it in its name and so is no tree statistic's.  1, or -1
** with an empty name when the probe names no object. */
extern "C" int nt_collect_probe_tree_object_get(PbT_Probe *probe, char *name_out) {
    name_out[0] = '\0';
    if (!probe) return -1;
    if (probe->type != PbC_Probe_Link) return pb_objbase_target_object_name_get(probe, 62, 0, name_out);
    char channel[OBJC_TEXT_SIZE];
    bool own = !ntl_probe_text(probe, "channel", channel) || !*channel ||
               std::strcmp(channel, "channel [0]") == 0;
    return pb_objbase_target_object_name_get(probe, own ? 0x1E : 62, 0, name_out);
}

/* Whether a probe of the statistic's name saved without a group collects
** the statistic of that group and source kind: a link statistic of one
** link (source kind 3), whose statistics all have its link kind's group.
** Such a probe was written before the link statistics had their groups.
** On every link (source kind 7) the probe's statistic is that of no one
** link kind: the tree shows it under its own name. */
static bool ntl_groupless_matches(int source_kind, const char *group) {
    return source_kind == 3 && group && *group;
}

extern "C" PbT_Probe *nt_collect_stat_probe_find(KelT_Ll_Desc *probes, const StatT_Desc *d,
                                                 int source_kind, const char *object) {
    const int type = nt_collect_probe_type_determine(source_kind);
    if (!d || type < 0 || type == PbC_Probe_Anim || type == PbC_Probe_Statanim) return nullptr;
    const char *stat = d->name ? d->name : "", *group = d->group ? d->group : "";
    if (type == PbC_Probe_Globstat) object = ""; /* global statistics have no object */
    PbT_Probe *groupless = nullptr; /* the first one saved without a group */
    for (int i = 0; probes && i < probes->count; i++) {
        auto *p = static_cast<PbT_Probe *>(probes->items[i]);
        char own_stat[OBJC_TEXT_SIZE], own_group[OBJC_TEXT_SIZE], own_object[1024];
        if (p->type != type) continue;
        ntl_probe_text(p, "statistic", own_stat);
        if (std::strcmp(own_stat, stat) != 0) continue;
        nt_collect_probe_tree_object_get(p, own_object);
        if (std::strcmp(own_object, object ? object : "") != 0) continue;
        ntl_probe_text(p, "group", own_group);
        if (std::strcmp(own_group, group) == 0) return p;
        if (!groupless && !*own_group && ntl_groupless_matches(source_kind, group)) groupless = p;
    }
    return groupless;
}

namespace {

/* The probes of a list by what a tree node looks its probe up by (the
** statistic, the group, the type and the object the tree names, as
** nt_collect_stat_probe_find compares them), and the statistic animation
** probes by their statistic; the first probe in list order holds.  Made
** once for a tree's load, so that each node is one look-up. */
class Ntl_Probe_Index {
public:
    explicit Ntl_Probe_Index(KelT_Ll_Desc *probes) {
        for (int i = 0; probes && i < probes->count; i++) {
            auto *p = static_cast<PbT_Probe *>(probes->items[i]);
            char stat[OBJC_TEXT_SIZE], group[OBJC_TEXT_SIZE], object[1024];
            ntl_probe_text(p, "statistic", stat);
            if (p->type == 6) {
                anim_.emplace(stat, p);
                continue;
            }
            ntl_probe_text(p, "group", group);
            nt_collect_probe_tree_object_get(p, object);
            by_key_.emplace(key(stat, group, p->type, object), p);
        }
    }
    /* As nt_collect_stat_probe_find. */
    PbT_Probe *find(const StatT_Desc *d, int source_kind, const char *object) const {
        const int type = nt_collect_probe_type_determine(source_kind);
        if (type == PbC_Probe_Globstat) object = "";
        const char *group = d->group ? d->group : "";
        auto it = by_key_.find(key(d->name, group, type, object));
        if (it == by_key_.end() && ntl_groupless_matches(source_kind, group))
            it = by_key_.find(key(d->name, "", type, object));
        return it == by_key_.end() ? nullptr : it->second;
    }
    /* As nt_collect_stat_anim_probe_find: the statistic, or it and " [*]". */
    PbT_Probe *anim(const char *stat) const {
        auto it = anim_.find(stat ? stat : "");
        if (it == anim_.end() && stat) it = anim_.find(std::string(stat) + " [*]");
        return it == anim_.end() ? nullptr : it->second;
    }

private:
    static std::string key(const char *stat, const char *group, int type, const char *object) {
        std::string k = stat ? stat : "";
        k += '\x1f';
        k += group ? group : "";
        k += '\x1f';
        k += std::to_string(type);
        k += '\x1f';
        k += object ? object : "";
        return k;
    }
    std::unordered_map<std::string, PbT_Probe *> by_key_;
    std::unordered_map<std::string, PbT_Probe *> anim_;
};

void ntl_node_icons_set(HuxT_Tree_Node *node, NtT_Collect_Node_State *s,
                        const Ntl_Probe_Index &probes, const char *hier_name) {
    StatT_Desc *d = s ? s->stat_dptr : nullptr;
    int type = s ? nt_collect_probe_type_determine(s->source_kind) : -1;
    if (!d || type < 0) return;
    PbT_Probe *p = probes.find(d, s->source_kind, hier_name);
    if (!p) return;
    s->chosen = 1;
    s->probe_found = 1;
    HuxT_Icon *icon = ntl_checkbox_icon_ptr;
    char stat[OBJC_TEXT_SIZE];
    pb_objbase_stat_name_get(p, 0, stat);
    if (probes.anim(stat)) {
        s->chosen = 2;
        s->anim_found = 1;
        icon = ntl_anim_icon_ptr;
    }
    ntl_take_probe_text(p, "capture mode", &d->capture_mode);
    ntl_take_probe_text(p, "draw style", &d->draw_style);
    nt_collect_node_icon_set(node, icon);
    nt_collect_mark_ancestors(node);
}

} // namespace

extern "C" void nt_collect_stats_tree_node_icons_set(HuxT_Tree_Node *node,
                                                     NtT_Collect_Node_State *s,
                                                     KelT_Ll_Desc *probes, const char *hier_name) {
    ntl_node_icons_set(node, s, Ntl_Probe_Index(probes), hier_name);
}

extern "C" void Nt_Collect_Stats_Tree_Probe_Model_Load(HuxT_Tree_Node *root,
                                                       PbT_Model *pb_model_ptr,
                                                       const char *hier_name) {
    KEL_FN("Nt_Collect_Stats_Tree_Probe_Model_Load");
    if (!root || !pb_model_ptr || !pb_model_ptr->probes) return;
    const char *h = hier_name ? hier_name : "";
    KelT_Ll_Desc *mine = Kel_Ll_Create();
    if (!mine) return;
    pb_objbase_reset(mine);
    for (int i = 0; i < pb_model_ptr->probes->count; i++) {
        auto *p = static_cast<PbT_Probe *>(pb_model_ptr->probes->items[i]);
        char text[1024]; /* as long as a target object name gets */
        bool take;
        if (p->type == 5)
            take = *h == '\0';
        else if (p->type == 6)
            /* A statistic animation names only its statistic: every one is
            ** kept, and each is matched through the statistic of the probe
            ** found for a node. */
            take = true;
        else
            take = nt_collect_probe_tree_object_get(p, text) == 1 && std::strcmp(text, h) == 0;
        if (take) pb_objbase_probe_add(mine, p, 0);
    }
    const Ntl_Probe_Index index(mine);
    for (int i = 0; i < Hux_Tree_Node_Child_Count(root); i++) {
        HuxT_Tree_Node *c = Hux_Tree_Node_Child_Get(root, i);
        auto *s = static_cast<NtT_Collect_Node_State *>(Hux_Tree_Node_State_Get(c));
        if (s && s->node_type == NTC_COLLECT_STAT) {
            ntl_node_icons_set(c, s, index, h);
            continue;
        }
        for (int k = 0; k < Hux_Tree_Node_Child_Count(c); k++) {
            HuxT_Tree_Node *g = Hux_Tree_Node_Child_Get(c, k);
            auto *gs = static_cast<NtT_Collect_Node_State *>(Hux_Tree_Node_State_Get(g));
            ntl_node_icons_set(g, gs, index, h);
            if (s && gs && gs->chosen == 1) s->chosen = 1;
        }
    }
    /* The gathered list only refers to the model's probes. */
    Kel_Ll_Destroy(mine);
}
