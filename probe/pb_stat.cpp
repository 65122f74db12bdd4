/*
** Statistic queries of probes: the query procedures of the "statistic"
** attribute of node, coupled, global and link statistic probes.  Each
** opens the statistic selection dialog over what the probe's object
** offers; its OK answers the statistic text and copies the chosen
** statistic's group, draw style, capture mode and bounds into the probe.
** A query that gives null has already answered its state as cancelled.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "pb_int.h"
#include "stat_dbox.h"
#include "yarutl_statdesc.h"

namespace {

// A null text with flag 1 answers the query as cancelled. The OK handler ends the same query with
// the chosen text and 0.
void cancel(ObjT_Attr_Query_State *qstate) { obj_attr_query_complete(qstate, nullptr, 1); }

/* The attribute's text, "" when the object has none. */
std::string text(ObjT_Object *obj, const char *name) {
    // A result other than 1 clears whatever the buffer holds, so callers can test for a missing
    // attribute with empty() alone.
    char out[OBJC_TEXT_SIZE] = "";
    if (obj && obj_attr_get(nullptr, obj, name, out) != 1) out[0] = 0;
    return out;
}

/* The description of the current statistic's name (and group, when one
** is given) and its index into *index. */
StatT_Desc *current_desc(const ObjT_Attr_Query_State *qstate, KelT_Ll_Desc *list,
                         const std::string &group, int *index) {
    char name[OBJC_TEXT_SIZE] = "";
    *index = 0;
    // Takes apart the form that pbsp_hndl_stat_query_ok writes: "delay [3]" is looked up as
    // "delay" with index 3. The index stays 0 when the text carries none.
    Stat_Name_Parse(Stat_Query_Current_Text(qstate), name, sizeof name, index);
    // The group matters when two groups hold statistics of the same name. Without one, the name
    // alone decides.
    return group.empty() ? Stat_Desc_List_Find_From_Name(list, name)
                         : Stat_Desc_List_Find_From_Name_And_Group(list, name, group.c_str());
}

/* The selection dialog of a probe's statistic query (see
** Stat_Dbox_Sel_Query_Open). */
HuxT_Dbox *selection_open(ObjT_Attr_Query_State *qstate, KelT_Ll_Desc *list, StatT_Desc *current,
                          int index) {
    // The query state travels through the dialog as the void * of both handlers, which cast it
    // back. The list stays the caller's: the node and link queries destroy theirs after the call,
    // and the global one stays cached.
    return Stat_Dbox_Sel_Query_Open(qstate, list, pbsp_hndl_stat_query_ok,
                                    pbsp_hndl_stat_query_cancel, current, index, "Edit / Pb");
}

bool empty(const KelT_Ll_Desc *list) { return !list || list->count == 0; }

/* The statistics a node statistic probe's module offers (its submodule's
** when one is named), or null after the message of an empty list. */
KelT_Ll_Desc *module_stats(NdT_Module *module, const std::string &submodule) {
    KelT_Ll_Desc *list = nullptr;
    // An empty submodule and the text "NONE" both mean that the module itself is asked.
    if (!submodule.empty() && submodule != "NONE") {
        list = Nd_Submodule_Stat_Desc_List_Get(module, submodule.c_str());
        if (!empty(list)) return list;
        Hux_Msg(1,
                submodule == "esys" ? "This esys module has no esys ports which can be probed."
                                    : "This type of module has no built-in statistics.",
                nullptr, nullptr);
    } else {
        list = Nd_Module_Stat_Desc_List_Get(module);
        if (!empty(list)) return list;
        // For these two types the message blames the process model. For any other type, statistics
        // are reached through a submodule, so the user is told to name one.
        if (module->type == NdC_Module_Processor || module->type == NdC_Module_Esys)
            Hux_Msg(1, "This module's process model has no external statistics.", nullptr, nullptr);
        else
            Hux_Msg(2, "A submodule (channel) must be designated",
                    "before a statistic can be selected.", nullptr);
    }
    // Reached only with an empty or null list. It is released here, so a null result leaves the
    // caller nothing to free, while a returned list becomes the caller's to destroy.
    Stat_Desc_List_Destroy(list);
    return nullptr;
}

/* Tells the asking dialog of an attribute set with result rc; true when
** it was stored. */
bool stored(ObjT_Attr_Query_State *qstate, const char *name, int rc) {
    // A failed set is not reported to the asking dialog. The notify hook is optional, so storing
    // counts as done without it.
    if (rc != 1) return false;
    if (qstate->change_notify) qstate->change_notify(qstate, name);
    return true;
}

} // namespace

// Returns the opened dialog, or null once the query has been cancelled. The choice of list narrows
// with what the probe names: the whole node model without a module, else the module, else its
// submodule.
extern "C" void *pbsp_hndl_stat_query(ObjT_Attr_Query_State *qstate) {
    KEL_FN("pbsp_hndl_stat_query");
    if (!qstate) return nullptr;
    ObjT_Object *obj = qstate->object;
    std::string subnet = text(obj, "subnet"), node = text(obj, "node");
    // Both names are needed to find the node model, so the check comes before any lookup.
    if (subnet.empty() || node.empty()) {
        Hux_Msg(2, "The probe's subnet and node must be designated",
                "before a statistic can be selected.", nullptr);
        cancel(qstate);
        return nullptr;
    }
    NdT_Model *model = pb_probe_node_model_get(subnet.c_str(), node.c_str());
    if (!model) {
        cancel(qstate);
        return nullptr;
    }
    std::string module_name = text(obj, "module");
    KelT_Ll_Desc *list = nullptr;
    if (module_name.empty()) {
        list = Nd_Model_Stat_Desc_List_Get(model);
        if (empty(list)) {
            Hux_Msg(1, "This node model has no external statistics.", nullptr, nullptr);
            // An empty list is released and nulled, so that it takes the common cancel path below.
            Stat_Desc_List_Destroy(list);
            list = nullptr;
        }
    } else if (NdT_Module *module = nd_module_find_by_name(model, -1, module_name.c_str())) {
        list = module_stats(module, text(obj, "submodule"));
    } else {
        std::string line = "Unable to find module (" + module_name + ")";
        Hux_Msg(3, "The probe's statistic cannot be set.", line.c_str(),
                "within the probe's node model.");
    }
    // Common exit for an empty model, an unknown module and a module without statistics. The
    // message has been shown by then, so only the cancel remains.
    if (!list) {
        cancel(qstate);
        return nullptr;
    }
    int index = 0;
    StatT_Desc *current = current_desc(qstate, list, text(obj, "group"), &index);
    HuxT_Dbox *dbox = selection_open(qstate, list, current, index);
    // Must follow the opening of the dialog, which is still given the list and the current
    // description found in it.
    Stat_Desc_List_Destroy(list);
    return dbox;
}

extern "C" void *pbsp_hndl_globstat_query(ObjT_Attr_Query_State *qstate) {
    KEL_FN("pbsp_hndl_globstat_query");
    if (!qstate) return nullptr;
    PbT_Env_State *env = PbI_Env_State_Ptr;
    if (!env) {
        cancel(qstate);
        return nullptr;
    }
    // The list is built on the first query and kept in the environment state, so later queries
    // skip the search through the network until the cache is dropped.
    if (!env->globstats) {
        Hux_Msg(2, "Building list of global statistics.", "This may take a moment.", nullptr);
        NtT_Model *net = PbI_Model_Ptr ? PbI_Model_Ptr->network : nullptr;
        if (!net || !net->site_list || net->site_list->count == 0) {
            Hux_Msg(1, "No network model with sites is designated for the probes.", nullptr,
                    nullptr);
            cancel(qstate);
            return nullptr;
        }
        // Stored in the environment only after it was filled. A failed build is destroyed and the
        // next query tries again.
        KelT_Ll_Desc *list = Stat_Desc_List_Create();
        if (!list || Nt_Model_Globstat_Lists_Get(net, list, nullptr, nullptr) != 1) {
            Stat_Desc_List_Destroy(list);
            cancel(qstate);
            return nullptr;
        }
        env->globstats = list;
    }
    int index = 0;
    StatT_Desc *current = current_desc(qstate, env->globstats, "", &index);
    // An empty list is cached too, so a network without global statistics gives this message each
    // time without a new build.
    if (empty(env->globstats)) {
        Hux_Msg(1, "No global statistics are available.", nullptr, nullptr);
        cancel(qstate);
        return nullptr;
    }
    // The list is not destroyed here, unlike in the other two queries, because the environment
    // keeps it.
    return selection_open(qstate, env->globstats, current, index);
}

extern "C" void *pbsp_hndl_link_stat_query(ObjT_Attr_Query_State *qstate) {
    KEL_FN("pbsp_hndl_link_stat_query");
    if (!qstate) return nullptr;
    ObjT_Object *obj = qstate->object;
    // A null object reads as empty texts and is turned away here, so the lookups below work on a
    // real object.
    if (text(obj, "subnet").empty() || text(obj, "link").empty() || text(obj, "channel").empty()) {
        Hux_Msg(2, "The probe's subnet, link and channel must be designated",
                "before a statistic can be selected.", nullptr);
        cancel(qstate);
        return nullptr;
    }
    int kind = -1, count = -1;
    auto *probe = obj ? static_cast<PbT_Probe *>(obj_object_owner_get(obj)) : nullptr;
    // Yields the link kind that selects the list of statistics. It fails when the names stored in
    // the probe do not fit the current models.
    if (pb_probe_link_props_get(probe, &kind, &count) != 1) {
        Hux_Msg(3, "The probe's statistic cannot be set.", "One or more component names are",
                "inconsistent with the current models.");
        cancel(qstate);
        return nullptr;
    }
    KelT_Ll_Desc *list = Nt_Link_Stat_Desc_List_Get(kind);
    int index = 0;
    StatT_Desc *current = list ? current_desc(qstate, list, "", &index) : nullptr;
    HuxT_Dbox *dbox = nullptr;
    if (empty(list)) {
        Hux_Msg(1, "No link statistics are available.", nullptr, nullptr);
        cancel(qstate);
    } else {
        dbox = selection_open(qstate, list, current, index);
    }
    // Reached both after opening the dialog and after the message of an empty list, so the list is
    // released on either path.
    Stat_Desc_List_Destroy(list);
    return dbox;
}

// Copies the chosen description into the probe's attributes first and completes the query last, so
// the group, draw style, capture mode and bounds are in place when the statistic text is answered.
// Without an object only the text is answered.
extern "C" void pbsp_hndl_stat_query_ok(void *state, StatT_Desc *desc, int index) {
    KEL_FN("pbsp_hndl_stat_query_ok");
    auto *qstate = static_cast<ObjT_Attr_Query_State *>(state);
    if (!desc) {
        cancel(qstate);
        return;
    }
    const char *name = desc->name ? desc->name : "";
    char stat[OBJC_TEXT_SIZE];
    // A statistic with a count is written with its index: "queue" at index 2 becomes "queue [2]".
    // With a count of 0 or less the name stands alone and the index is ignored.
    if (desc->count <= 0)
        snprintf(stat, sizeof stat, "%s", name);
    else
        snprintf(stat, sizeof stat, "%s [%d]", name, index);
    // One line for each entry of texts, so n cannot pass 3. An entry added to that table needs a
    // further line here and in the message.
    char lines[3][OBJC_TEXT_SIZE];
    int n = 0;
    if (qstate->object) {
        const struct {
            const char *attr;
            const char *value;
        } texts[] = {{"group", desc->group},
                     {"draw style", desc->draw_style},
                     {"capture mode", desc->capture_mode}};
        // A null value is stored as an empty text but shown as "(null)". Only attributes that were
        // really stored add a line, so the message never claims a failed set.
        for (const auto &t : texts)
            if (stored(qstate, t.attr,
                       obj_attr_set(nullptr, qstate->object, t.attr, 0, t.value ? t.value : "")))
                snprintf(lines[n++], sizeof lines[0], "Setting \"%s\" to \"%s\".", t.attr,
                         t.value ? t.value : "(null)");
        // The bounds are stored and notified like the texts, but add no line to the message.
        stored(qstate, "low bound",
               obj_attr_set(nullptr, qstate->object, "low bound", 0, desc->low_bound));
        stored(qstate, "high bound",
               obj_attr_set(nullptr, qstate->object, "high bound", 0, desc->high_bound));
    }
    // n is both the number of lines filled and the line count given to the message, and the unused
    // places are passed as null.
    if (n > 0)
        Hux_Msg(n, lines[0], n > 1 ? lines[1] : nullptr, n > 2 ? lines[2] : nullptr);
    obj_attr_query_complete(qstate, stat, 0);
}

extern "C" void pbsp_hndl_stat_query_cancel(void *state, StatT_Desc *, int) {
    KEL_FN("pbsp_hndl_stat_query_cancel");
    cancel(static_cast<ObjT_Attr_Query_State *>(state));
}
