// The fixture of the statistics collection browser tests: a network
// environment whose node models can be written, a probe model of the
// scenario, and readers of the browser's tree.
#ifndef COLLECT_FIXTURE_H
#define COLLECT_FIXTURE_H

#include <string>
#include <vector>

#include "nme_testkit_netenv.h"
#include "collect/nt_collect.h"

namespace ct {

namespace drv = hux::driver;

inline constexpr const char *kTree = "Stats Collection Browser";

/* A statistic: name, group, count. */
struct Stat {
    const char *name;
    const char *group = "";
    int count = 0;
};
KelT_Ll_Desc *stat_list(const std::vector<Stat> &stats);

struct Collect : tk::Net_Test {
    Collect() : tk::Net_Test({tk::Table::Real, true, false, true}) {}
    PbT_Model pb{};
    void SetUp() override;
    void TearDown() override;

    /* A node "name" of the top subnet on the node model "model", which
    ** holds a processor "ip" on the process model "ip_proc" (whose
    ** statistics are given), a queue "q" and, as node statistics, the
    ** promoted statistics given. */
    NtT_Site *router(const char *name, const std::vector<Stat> &proc_stats,
                     const std::vector<Stat> &node_stats = {});
    /* Writes a process model file naming the child processes, with the
    ** global statistics it declares. */
    static void process_model(const char *name, const std::vector<Stat> &globals,
                              const std::vector<const char *> &children = {});
    /* A node model file of a processor "p" on the process model, with the
    ** node statistics given (they live in the depot's copy). */
    static void node_model(const char *name, const char *process,
                           const std::vector<Stat> &node_stats);
    /* A node statistic probe on the statistic of the object
    ** (subnet.node[.module[.submodule]]), added to the probe model. */
    PbT_Probe *node_probe(const char *stat, const char *group, const char *subnet,
                          const char *node, const char *module = "", const char *submodule = "");
    /* A link statistic probe on the statistic of that group (null: the
    ** probe has no group) on subnet.link, naming the channel unless it is
    ** null, added to the probe model. */
    PbT_Probe *link_probe(const char *stat, const char *group, const char *subnet,
                          const char *link, const char *channel);
    /* A statistic animation probe on the probe's statistic. */
    PbT_Probe *anim_probe(PbT_Probe *on);
    static std::string text(PbT_Probe *p, const char *attr);
    /* The probe model's probes, each "stat @ " and the attributes' texts
    ** joined by "|", after its type and a space when asked. */
    std::vector<std::string> probe_lines(const std::vector<const char *> &attrs,
                                         bool with_type = false) const;

    /* The node state at the path, or null. */
    static NtT_Collect_Node_State *state(HuxT_Dbox *d, const std::string &path);
    static std::string icon(HuxT_Dbox *d, const std::string &path);
    static bool click(HuxT_Dbox *d, const std::string &path, bool right = false) {
        return drv::click_tree_node(d, kTree, path, right);
    }
};

} // namespace ct

#endif
