/*
 * Builds what a browser test runs on and reads back what the browser made of it. Model files go to
 * disk, process statistics are registered under process model names, node statistics are put on
 * the node model that the depot read returns, and probes go into the fixture's own model pb. A
 * test writes its models first, then opens a tree or browser, then compares probe texts and node
 * states. The registered statistics outlive the fixture object, so TearDown clears them between
 * tests.
 */
#include "collect_fixture.h"
#include "yarutl_gstat.h"

#include <cstdio>

namespace ct {

// The caller owns the returned list and frees it with Stat_Desc_List_Destroy. Each descriptor also
// gets one description line made from its name, so "delay" is described as "about delay".
KelT_Ll_Desc *stat_list(const std::vector<Stat> &stats) {
    KelT_Ll_Desc *list = Stat_Desc_List_Create();
    for (const Stat &s : stats) {
        StatT_Desc *d = Stat_Desc_Create();
        Yar_Text_Set(&d->name, s.name);
        Yar_Text_Set(&d->group, s.group);
        d->count = s.count;
        Kel_Textlist_Append(d->desc_tl, (std::string("about ") + s.name).c_str());
        Kel_Ll_Append_Tail(list, d);
    }
    return list;
}

/* Gives the depot's node model the statistics as promoted ones, its node
** statistics. */
static void promote(NdT_Model *nd, const std::vector<Stat> &node_stats) {
    // The list is created only when the model has none, so promoting again on the same model adds
    // to the earlier statistics and does not replace them.
    if (!nd->promoted_stats) nd->promoted_stats = Kel_Ll_Create();
    for (const Stat &s : node_stats) {
        StatT_Intf_Desc *p = Stat_Intf_Desc_Create();
        Yar_Text_Set(&p->orig_name, s.name);
        Yar_Text_Set(&p->prom_group, s.group);
        Kel_Ll_Append_Tail(nd->promoted_stats, p);
    }
}

// The base environment comes up first and goes down last. The two collection globals are set here
// so that a test does not inherit the values an earlier one left.
void Collect::SetUp() {
    tk::Net_Test::SetUp();
    std::snprintf(pb.name, sizeof pb.name, "%s", "scenario");
    ASSERT_EQ(pb_model_init(&pb), 1);
    NtL_Chooser_Type = 0;
    ntl_collect_warn_advanced = 1;
}

void Collect::TearDown() {
    drv::reset(); /* closes the browsers before their probe model goes */
    pb_model_free(&pb);
    YarX_Process_Model_Stats_Clear();
    YarX_Process_Model_Global_Stats_Clear();
    tk::Net_Test::TearDown();
}

// The node model is named after the site, so "a" gets "a_model". Every router uses the same
// process model name, so a second call registers its proc_stats under "ip_proc" again and not
// under a name of its own.
NtT_Site *Collect::router(const char *name, const std::vector<Stat> &proc_stats,
                          const std::vector<Stat> &node_stats) {
    std::string model = std::string(name) + "_model";
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function;
    // the null check on nd below stops the work instead.
    EXPECT_TRUE(tk::node_model_write(
        model.c_str(), {{{NdC_Module_Processor, "ip", 0}, {NdC_Module_Queue, "q", 0}}, {}, {}, {}, {}}));
    NdT_Model *nd = nullptr;
    EXPECT_EQ(nt_node_base_model_read(model.c_str(), &nd), 1);
    if (!nd) return nullptr;
    // The process model is set on the model just read, not in the written file, and only on
    // processors, so the queue "q" keeps its own attributes.
    for (int i = 0; i < nd->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(nd->modules->items[i]);
        if (mod->type == NdC_Module_Processor)
            obj_attr_set_str(mod->attr_obj, "process model", 0, "ip_proc");
    }
    KelT_Ll_Desc *ps = stat_list(proc_stats);
    YarX_Process_Model_Stats_Set("ip_proc", ps);
    Stat_Desc_List_Destroy(ps);
    promote(nd, node_stats);
    NtT_Site *site = tk::add_site(m(), NtC_Site_Fixed_Node, name, 0, 10, 10);
    if (site) obj_attr_set_str(site->attr_obj, "model", 0, model.c_str());
    return site;
}

// The file carries the name and the child references, while the global statistics are registered
// separately under the same name. Both halves must use one name for a gathering to connect them.
void Collect::process_model(const char *name, const std::vector<Stat> &globals,
                            const std::vector<const char *> &children) {
    PrT_Model *pm = pr_model_create();
    ASSERT_NE(pm, nullptr);
    std::snprintf(pm->name, sizeof pm->name, "%s", name);
    for (const char *c : children) Kel_Textlist_Append(pm->process_refs, c);
    // A failed write is recorded without leaving the function, so pm is still destroyed.
    EXPECT_EQ(pr_model_write_file(pm), 1);
    pr_model_destroy(pm);
    KelT_Ll_Desc *list = stat_list(globals);
    YarX_Process_Model_Global_Stats_Set(name, list);
    Stat_Desc_List_Destroy(list);
}

// Nothing here checks that the process model exists, so a test may name one it never wrote when
// only node statistics matter.
void Collect::node_model(const char *name, const char *process,
                         const std::vector<Stat> &node_stats) {
    ASSERT_TRUE(tk::node_model_write(name, {{{NdC_Module_Processor, "p", 0}}, {}, {}, {}, {}}));
    NdT_Model *nd = nullptr;
    ASSERT_EQ(nt_node_base_model_read(name, &nd), 1);
    // Index 0 is the processor "p", the one module written above.
    auto *mod = static_cast<NdT_Module *>(nd->modules->items[0]);
    obj_attr_set_str(mod->attr_obj, "process model", 0, process);
    promote(nd, node_stats);
}

PbT_Probe *Collect::node_probe(const char *stat, const char *group, const char *subnet,
                               const char *node, const char *module, const char *submodule) {
    // The one-element list serves only to get a filled descriptor. It is destroyed as soon as the
    // probe is made, so d must not be used after that.
    KelT_Ll_Desc *one = stat_list({{stat, group}});
    auto *d = static_cast<StatT_Desc *>(one->items[0]);
    PbT_Probe *p = pb_objbase_probe_stat_desc_create(d, PbC_Probe_Node, &pb);
    Stat_Desc_List_Destroy(one);
    if (!p) return nullptr;
    obj_attr_set_str(p->object, "subnet", 0, subnet);
    obj_attr_set_str(p->object, "node", 0, node);
    obj_attr_set_str(p->object, "module", 0, module);
    obj_attr_set_str(p->object, "submodule", 0, submodule);
    // Added only after the attributes are set; a probe that could not be created returns null
    // earlier and leaves pb unchanged.
    pb_objbase_probe_add(pb.probes, p, 1);
    return p;
}

PbT_Probe *Collect::link_probe(const char *stat, const char *group, const char *subnet,
                               const char *link, const char *channel) {
    KelT_Ll_Desc *one = stat_list({{stat, group ? group : ""}});
    PbT_Probe *p = pb_objbase_probe_stat_desc_create(static_cast<StatT_Desc *>(one->items[0]),
                                                     PbC_Probe_Link, &pb);
    Stat_Desc_List_Destroy(one);
    if (!p) return nullptr;
    obj_attr_set_str(p->object, "subnet", 0, subnet);
    obj_attr_set_str(p->object, "link", 0, link);
    // A null channel leaves the attribute as the new probe has it, which differs from setting it
    // to an empty text.
    if (channel) obj_attr_set_str(p->object, "channel", 0, channel);
    pb_objbase_probe_add(pb.probes, p, 1);
    return p;
}

// Takes the statistic's name from the given probe's attribute, so the two agree by text and hold
// no pointer to each other. The descriptor is freed whether or not the probe was created.
PbT_Probe *Collect::anim_probe(PbT_Probe *on) {
    StatT_Desc *d = Stat_Desc_Create();
    std::string stat = text(on, "statistic");
    Yar_Text_Set(&d->name, stat.c_str());
    PbT_Probe *a = pb_objbase_probe_stat_anim_create(&pb, d, stat.c_str(), "top", 0, 0, 100, 100);
    Stat_Desc_Destroy(d);
    if (a) pb_objbase_probe_add(pb.probes, a, 1);
    return a;
}

std::string Collect::text(PbT_Probe *p, const char *attr) {
    // Starts empty, so a null probe or one without an object reads as "".
    char value[OBJC_TEXT_SIZE] = "";
    if (p && p->object) obj_attr_get(nullptr, p->object, attr, value);
    return value;
}

// Lines follow the order of the probe list. With the attributes subnet and node, a wildcard probe
// on delay reads "delay @ *|*"; with_type puts the numeric type and a space before it.
std::vector<std::string> Collect::probe_lines(const std::vector<const char *> &attrs,
                                              bool with_type) const {
    std::vector<std::string> out;
    for (int i = 0; pb.probes && i < pb.probes->count; i++) {
        auto *p = static_cast<PbT_Probe *>(pb.probes->items[i]);
        std::string line = with_type ? std::to_string(p->type) + " " : "";
        line += text(p, "statistic") + " @ ";
        for (size_t k = 0; k < attrs.size(); k++) line += (k ? "|" : "") + text(p, attrs[k]);
        out.push_back(line);
    }
    return out;
}

// The path runs from the root by node texts, as in "top/Node Statistics/delay". The cast is
// unchecked, so it suits only trees whose nodes carry this state type.
NtT_Collect_Node_State *Collect::state(HuxT_Dbox *d, const std::string &path) {
    return static_cast<NtT_Collect_Node_State *>(
        Hux_Tree_Node_State_Get(drv::tree_node(d, kTree, path)));
}

// A node without an open icon gives "", so a test can compare the name without a null check.
std::string Collect::icon(HuxT_Dbox *d, const std::string &path) {
    HuxT_Icon *i = Hux_Tree_Node_Open_Icon_Get(drv::tree_node(d, kTree, path));
    return i ? i->name : "";
}

} // namespace ct
