/*
** Special handlers of probe attributes, named by the probe sets of the
** attribute tables: the name, window-name, scalar-data and label tests,
** the name and submodule inserts, the enumerations of what a probe may be
** attached to (representation, submodule, channel, simulation attribute),
** of trace styles and of the statistics a statistic animation may show,
** and the look-ups of a probe's node model, module and link in the
** network in use.  A handler's object is a probe's attribute object; its
** owner is the probe.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include <string>
#include <vector>

#include "cavo.h"
#include "pb_int.h"
#include "tavro.h"

namespace {

// Checks, completes and lists the values of probe attributes against the other probes and the
// network in use. The look-ups turn a probe's subnet, node, module or link names into model
// objects, and the submodule and channel enumerations build their lists from the counts these
// return. Tests answer 1 to accept and -1 to refuse, and inserts adjust what depends on the new
// value. Enumerations empty the list they are given before they fill it. All of them work on
// PbI_Model_Ptr and the network it refers to.
PbT_Probe *nth(KelT_Ll_Desc *list, int i) { return static_cast<PbT_Probe *>(list->items[i]); }

PbT_Probe *probe_of(ObjT_Object *obj) {
    return obj ? static_cast<PbT_Probe *>(obj_object_owner_get(obj)) : nullptr;
}

// A missing value or text reads as "", so the callers can compare without testing for null. The
// pointer belongs to the value and is not to be kept.
const char *text_of(const ObjT_Attr_Value *value) {
    return value && value->text ? value->text : "";
}

/* The attribute's text, "" when the object has none. */
std::string text(ObjT_Object *obj, const char *name) {
    char out[OBJC_TEXT_SIZE] = "";
    if (obj && obj_attr_get(nullptr, obj, name, out) != 1) out[0] = 0;
    return out;
}

// Needed beside text(), which gives "" both for a missing attribute and for an empty one.
bool has_attr(ObjT_Object *obj, const char *name) {
    ObjT_Attr *attr = nullptr;
    return obj && obj_attr_obtain_by_name(obj, name, &attr) == 1 && attr;
}

// Stores the reason for the user and gives the refusal code, so a test can return it directly.
int refuse(const char *why) {
    obj_attr_error_string_set(why);
    return -1;
}

// This is the network the probes refer to, not the model's own network copy. It is null without a
// model or a network.
NtT_Model *network() { return PbI_Model_Ptr ? PbI_Model_Ptr->network : nullptr; }

/* The link of the name directly inside the subnet, or null. */
NtT_Link *link_in(NtT_Model *net, int subnet_id, const std::string &name) {
    // Names need be unique only within a subnet, so the parent is compared as well as the name.
    for (int i = 0; net && net->link_list && i < net->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(net->link_list->items[i]);
        if (l->parent_id == subnet_id && text(l->attr_obj, "name") == name) return l;
    }
    return nullptr;
}

/* The site of the name directly inside the subnet, or null. */
NtT_Site *site_in(NtT_Model *net, int subnet_id, const std::string &name) {
    NtT_Site *site = nullptr;
    // A dotted name would reach below this level, so it is refused here along with the empty one.
    if (name.empty() || name.find('.') != std::string::npos) return nullptr;
    return nt_site_find_by_name(net, subnet_id, name.c_str(), &site) == 1 ? site : nullptr;
}

/* The subnet the probe's hierarchical name gives, or null after the
** message. */
NtT_Site *subnet_parse(const std::string &name) {
    char missing[1024] = "";
    // The parser puts the name it stopped at in missing, which the message shows. Without a
    // network the message appears with an empty name.
    NtT_Site *s = network() ? nt_tree_full_name_parse(network(), name.c_str(), missing) : nullptr;
    if (!s) {
        std::string line = std::string("Parsing failed at name (") + missing + ")";
        Hux_Msg(3, "The probe's subnet could not be found", "in the currently loaded network model.",
                line.c_str());
    }
    return s;
}

/* The number of rows of a compound attribute, 0 when missing or promoted. */
int rows_of(ObjT_Object *obj, const char *name) {
    ObjT_Attr *attr = nullptr;
    if (!obj || obj_attr_obtain_by_name(obj, name, &attr) != 1 || !attr ||
        (attr->value.flags & ObjC_Value_Promoted))
        return 0;
    // Rows are asked for from 0 until one is missing, so the index of the first missing row is the
    // count.
    int n = 0;
    while (obj_comp_attr_row_get(attr, n)) n++;
    return n;
}

// A count of 2 with "channel" adds "channel [0]" and "channel [1]". A count of 0 or less adds
// nothing.
void offer_indexed(KelT_Textlist *list, const char *word, int count) {
    char entry[64];
    for (int i = 0; i < count; i++) {
        snprintf(entry, sizeof entry, "%s [%d]", word, i);
        Kel_Textlist_Append(list, entry);
    }
}

// Deletes from the front until the list is empty. A null list is left alone.
void list_empty(KelT_Textlist *list) {
    while (list && Kel_Textlist_Count(list) > 0) Kel_Textlist_Delete_Position(list, 0);
}

} // namespace

/* ========================================================================
** Look-ups
*/
extern "C" ObjT_Object *pb_probe_obj_get(PbT_Probe *probe) {
    // While a dialog is open its working copy is preferred, so the look-ups follow names the user
    // has entered but not yet applied. Otherwise the probe's own object serves.
    if (!probe) return nullptr;
    if (probe->dialog)
        if (ObjT_Object *copy = Obj_Dbox_Attr_Copy_Object_Get(probe->dialog)) return copy;
    return probe->object;
}

// Goes from subnet to node to the node's "model" attribute and reads that model. Empty names give
// null without a message, since nothing has been chosen yet, while a name that can't be found is
// reported.
extern "C" NdT_Model *pb_probe_node_model_get(const char *subnet_name, const char *node_name) {
    if (!subnet_name || !*subnet_name || !node_name || !*node_name) return nullptr;
    NtT_Site *subnet = subnet_parse(subnet_name);
    if (!subnet) return nullptr;
    NtT_Site *node = site_in(network(), subnet->id, node_name);
    if (!node) {
        Hux_Msg(2, "The probe's node could not be found", "within the probe's assigned subnet.",
                nullptr);
        return nullptr;
    }
    NdT_Model *model = nullptr;
    std::string name = text(node->attr_obj, "model");
    return nt_node_base_model_read(name.c_str(), &model) == 1 ? model : nullptr;
}

// Gives the type of the probe's module and its number of subqueues or channels. Returns 1 on
// success, or -1 with both results left at -1.
extern "C" int pb_probe_module_props_get(PbT_Probe *probe, int *kind, int *count) {
    *kind = *count = -1;
    ObjT_Object *obj = pb_probe_obj_get(probe);
    std::string sub = text(obj, "subnet"), node = text(obj, "node"), mod = text(obj, "module");
    if (sub.empty() || node.empty()) return -1;
    NtT_Site *subnet = subnet_parse(sub);
    if (!subnet) return -1;
    NtT_Site *site = site_in(network(), subnet->id, node);
    if (!site) {
        Hux_Msg(2, "The probe's node could not be found", "within the probe's assigned subnet.",
                nullptr);
        return -1;
    }
    NdT_Model *model = nullptr;
    if (nt_node_base_model_read(text(site->attr_obj, "model").c_str(), &model) != 1) return -1;
    NdT_Module *m = nd_module_find_by_name(model, -1, mod.c_str());
    if (!m) {
        std::string line = "Unable to find module (" + mod + ")";
        Hux_Msg(2, line.c_str(), "within the probe's node model.", nullptr);
        return -1;
    }
    int n = 0;
    // The type decides what is counted: nothing for processors, generators and antennas, subqueue
    // rows for queues and external systems, and channel rows for the rest.
    switch (m->type) {
    case NdC_Module_Processor:
    case NdC_Module_Igen:
    case NdC_Module_Cgen:
    case NdC_Module_Antenna: n = 0; break;
    case NdC_Module_Queue:
    case NdC_Module_Esys:
        // The subqueue attribute may not be there until the module is updated from its process
        // model, so that is done before the rows are counted.
        if (!has_attr(m->attr_obj, "subqueue"))
            nd_attr_module_update(m, text(m->attr_obj, "process model").c_str(), 0);
        n = rows_of(m->attr_obj, "subqueue");
        break;
    default: n = rows_of(m->attr_obj, "channel"); break;
    }
    *kind = m->type;
    *count = n;
    return 1;
}

// The counterpart for links: the type and the channel count of the link that the probe names. It
// returns -1 when a name is empty or not found, or when the channel count can't be read.
extern "C" int pb_probe_link_props_get(PbT_Probe *probe, int *kind, int *count) {
    *kind = *count = -1;
    ObjT_Object *obj = pb_probe_obj_get(probe);
    std::string sub = text(obj, "subnet"), name = text(obj, "link");
    if (sub.empty() || name.empty()) return -1;
    NtT_Site *subnet = subnet_parse(sub);
    if (!subnet) return -1;
    NtT_Link *link = link_in(network(), subnet->id, name);
    if (!link) {
        Hux_Msg(2, "The probe's link could not be found", "within the probe's assigned subnet.",
                nullptr);
        return -1;
    }
    // The link's attributes are brought up to date before the channel count is read from them.
    nt_attr_link_update(network(), link, 0);
    *kind = link->type;
    int channels = 0;
    int rc = obj_attr_get(nullptr, link->attr_obj, "channel count", &channels);
    *count = rc == 1 ? channels : 0;
    return rc == 1 ? 1 : -1;
}

/* ========================================================================
** Tests and inserts
*/
extern "C" int pbsp_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr,
                                   const ObjT_Attr_Value *value) {
    const char *name = text_of(value);
    char current[OBJC_TEXT_SIZE] = "";
    // The unchanged name is accepted at once, because the probe itself already bears it and the
    // search below would take it for a duplicate.
    if (attr && obj_attr_value_get(nullptr, attr, current) == 1 && strcmp(current, name) == 0)
        return 1;
    if (pb_probe_name_exists(PbI_Model_Ptr, name)) return -1;
    // The general string test has the last word, and its result is reduced to 1 or -1.
    return obj_hndl_string_test(obj, attr, value) == -1 ? -1 : 1;
}

// Probes may share a window only with their own sort. If an animation probe uses "w1", a statistic
// animation probe is refused that name, while a second statistic animation probe may join the
// first in "w2". An empty name makes no claim on a window and is accepted at once.
extern "C" int pbsp_hndl_window_name_test(ObjT_Object *obj, ObjT_Attr *attr,
                                          const ObjT_Attr_Value *value) {
    const char *name = text_of(value);
    if (!*name) return 1;
    PbT_Probe *self = probe_of(obj);
    bool self_statanim = self && self->type == PbC_Probe_Statanim;
    PbT_Model *m = PbI_Model_Ptr;
    for (int i = 0; m && i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        // The probe under test is passed over, as are probes that have no window name at all.
        if (p == self || !has_attr(p->object, "window name")) continue;
        bool other_statanim = p->type == PbC_Probe_Statanim;
        if (text(p->object, "window name") == name && self_statanim != other_statanim)
            return refuse("Can't mix stat anim panels with other animations.");
    }
    return obj_hndl_string_test(obj, attr, value) == -1 ? -1 : 1;
}

// Refuses to switch scalar data on for a node probe set to an external system port. The opposite
// order, choosing the port when scalar data is already on, is handled by
// pbsp_hndl_submodule_post_insert.
extern "C" int pbsp_hndl_scalar_data_test(ObjT_Object *obj, ObjT_Attr *,
                                          const ObjT_Attr_Value *value) {
    PbT_Probe *p = probe_of(obj);
    if (!p || p->type != PbC_Probe_Node) return 1;
    if (text(obj, "submodule") == "esys" && value && value->ival == 1)
        return refuse("Can't collect scalar statistics from external system ports.");
    return 1;
}

extern "C" void pbsp_hndl_name_insert(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    PbT_Probe *p = probe_of(obj);
    if (p && PbI_Model_Ptr) pb_probe_name_draw(p);
}

// Once the external system port is chosen, settings that do not go with it are put back: scalar
// data from 1 to 0 and the capture mode to "normal". The user is told of each change, and other
// submodules change nothing.
extern "C" void pbsp_hndl_submodule_post_insert(ObjT_Object *obj, ObjT_Attr *,
                                                const ObjT_Attr_Value *value) {
    if (strcmp(text_of(value), "esys") != 0) return;
    int scalar = 0;
    if (obj_attr_get(nullptr, obj, "scalar data", &scalar) == 1 && scalar == 1) {
        obj_attr_set(nullptr, obj, "scalar data", 12, 0);
        Hux_Msg(2, "Disabling scalar data collection when", "probing external system port.",
                nullptr);
    }
    // The attribute's presence is tested first because a missing one reads as "", which differs
    // from "normal" and would lead to a needless set and message.
    if (has_attr(obj, "capture mode") && text(obj, "capture mode") != "normal") {
        obj_attr_set(nullptr, obj, "capture mode", 12, "normal");
        Hux_Msg(2, "Resetting capture mode to 'normal' when", "probing external system port.",
                nullptr);
    }
}

extern "C" void pbsp_hndl_aprobe_subnet_post_insert(ObjT_Object *, ObjT_Attr *,
                                                    const ObjT_Attr_Value *) {}
extern "C" void pbsp_hndl_aprobe_node_post_insert(ObjT_Object *, ObjT_Attr *,
                                                  const ObjT_Attr_Value *) {}
extern "C" void pbsp_hndl_aprobe_module_post_insert(ObjT_Object *, ObjT_Attr *,
                                                    const ObjT_Attr_Value *) {}

// Refuses a label that another probe already bears. The statistic animation list offers probes by
// label, so two alike could not be told apart there.
extern "C" int pbsp_hndl_label_test(ObjT_Object *obj, ObjT_Attr *attr,
                                    const ObjT_Attr_Value *value) {
    int rc = 1;
    PbT_Probe *self = probe_of(obj);
    PbT_Model *m = PbI_Model_Ptr;
    for (int i = 0; m && i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        if (p != self && has_attr(p->object, "ordinate label") &&
            text(p->object, "ordinate label") == text_of(value)) {
            obj_attr_error_string_set("This label is already in use by another probe.");
            rc = -1;
            break;
        }
    }
    // The string test runs even after a duplicate was found, and a failure of either gives -1.
    return obj_hndl_string_test(obj, attr, value) == -1 ? -1 : rc;
}

/* ========================================================================
** Enumerations
*/
extern "C" void pbsp_hndl_rep_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *list) {
    // The deepest name given decides the choices. A subnet and node without a module offer just
    // "packet flows", a subnet alone offers three entries, and no names at all leave the list
    // empty.
    list_empty(list);
    if (!text(obj, "module").empty()) {
        Kel_Textlist_Append(list, "state tracking");
    } else if (!text(obj, "node").empty()) {
        Kel_Textlist_Append(list, "packet flows");
    } else if (!text(obj, "subnet").empty()) {
        for (const char *r : {"packet flows", "node movement", "pk flows & nd mvmt"})
            Kel_Textlist_Append(list, r);
    }
}

// Offers the parts of the module that the probe names. "NONE" is in the list on each path,
// including those that end with a message, so there is a value to choose even when the names don't
// resolve.
extern "C" void pbsp_hndl_submod_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *list) {
    list_empty(list);
    if (text(obj, "subnet").empty() || text(obj, "node").empty() || text(obj, "module").empty()) {
        Hux_Msg(3, "The probe's subnet, node, and module", "must be designated before a submodule",
                "can be selected.");
        Kel_Textlist_Append(list, "NONE");
        return;
    }
    int kind = -1, count = -1;
    // Starts from the owning probe, so the names are read from its dialog's copy when a dialog is
    // open.
    if (pb_probe_module_props_get(probe_of(obj), &kind, &count) != 1) {
        Hux_Msg(3, "The probe's submodule cannot be set", "because one or more component names are",
                "inconsistent with the current models.");
        Kel_Textlist_Append(list, "NONE");
        return;
    }
    Kel_Textlist_Append(list, "NONE");
    // A queue with two subqueues offers "NONE", "subqueue [0]" and "subqueue [1]". The channel
    // case compares a range of types, so it depends on the order of the module type constants.
    // Other types offer "NONE" alone.
    if (kind == NdC_Module_Queue || kind == NdC_Module_Esys) offer_indexed(list, "subqueue", count);
    else if (kind >= NdC_Module_Pttx && kind <= NdC_Module_Rarx)
        offer_indexed(list, "channel", count);
}

// Offers the channels of the link that the probe names. Unlike the submodule list it has no "NONE"
// entry, so it stays empty after a message.
extern "C" void pbsp_hndl_channel_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *list) {
    list_empty(list);
    if (text(obj, "subnet").empty() || text(obj, "link").empty()) {
        Hux_Msg(3, "The probe's subnet and link names", "must be designated before a channel",
                "can be selected.");
        return;
    }
    int kind = -1, count = -1;
    if (pb_probe_link_props_get(probe_of(obj), &kind, &count) != 1) {
        Hux_Msg(3, "The probe's channel cannot be set", "because one or more component names are",
                "inconsistent with the current models.");
        return;
    }
    offer_indexed(list, "channel", count);
}

// The choices are fixed and do not depend on the probe.
extern "C" void pbsp_hndl_trace_style_enum(ObjT_Object *, ObjT_Attr *, KelT_Textlist *list) {
    list_empty(list);
    for (const char *s : {"sample-hold", "bar", "discrete", "linear", "square-wave", "bar chart"})
        Kel_Textlist_Append(list, s);
}

// Lists the model's probes by ordinate label, or by statistic name where the label is missing or
// empty. Probes that give neither are left out, and equal names appear once.
extern "C" void pbsp_hndl_stat_anim_enum(ObjT_Object *, ObjT_Attr *, KelT_Textlist *list) {
    list_empty(list);
    PbT_Model *m = PbI_Model_Ptr;
    for (int i = 0; m && i < m->probes->count; i++) {
        PbT_Probe *p = nth(m->probes, i);
        std::string label = has_attr(p->object, "ordinate label") ? text(p->object, "ordinate label")
                                                                  : "";
        if (label.empty()) {
            char stat[OBJC_TEXT_SIZE] = "";
            pb_objbase_stat_name_get(p, 0, stat);
            label = stat;
        }
        if (!label.empty()) Kel_Textlist_Append_Unique(list, label.c_str());
    }
    // Sorted at the end, so the order of the probes in the model does not show.
    Kel_Textlist_Sort(list, Kel_String_Order);
}

namespace {

/* Keeps the numeric definitions (types 0 to 3) of candidates, leaving out
** those of the object library's flag 4 when drop_flagged, sorted by the
** simulation-set order, as names into list. */
void offer_numeric(const std::vector<const AttrT_Def *> &candidates, bool drop_flagged,
                   KelT_Textlist *list) {
    std::vector<const AttrT_Def *> kept;
    for (const AttrT_Def *d : candidates) {
        // Both ends of the type range are included, and definitions without properties are dropped
        // before their type is read.
        if (!d || !d->props || d->props->type < AttrC_Integer ||
            d->props->type > AttrC_Symbolic_Double)
            continue;
        if (drop_flagged && (d->props->flags_a & 4)) continue;
        kept.push_back(d);
    }
    // The comparison must be strict, hence the test for less than 0. Definitions that compare
    // equal keep the order in which they were collected.
    std::stable_sort(kept.begin(), kept.end(), [](const AttrT_Def *a, const AttrT_Def *b) {
        return ex_simattr_attr_list_compare(a, b) < 0;
    });
    for (const AttrT_Def *d : kept) Kel_Textlist_Append(list, d->name);
}

// Collects pointers only. The definitions stay with the object's attributes, so the object must
// outlive the use of the vector.
void object_defs(ObjT_Object *obj, std::vector<const AttrT_Def *> *out) {
    for (int i = 0; obj && i < obj->count; i++) out->push_back(obj->attrs[i]->def);
}

bool invalid_path() {
    Hux_Msg(2, "The specified object doesn't", "exist in the current context.", nullptr);
    return false;
}

} // namespace

// Lists the numeric attributes that a simulation attribute probe can show. Without an object name
// they come from the whole network. With one, the dotted path is followed to a site, link or
// module and that object's attributes are offered. A path that leads nowhere gives a message and
// an empty list.
extern "C" void pbsp_hndl_simattr_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *list) {
    list_empty(list);
    NtT_Model *net = network();
    if (!net || !net->site_list || net->site_list->count == 0) {
        Hux_Msg(2, "A network model must be designated before",
                "a simulation attribute can be selected.", nullptr);
        return;
    }
    std::string path = text(obj, "object");
    if (path.empty()) {
        KelT_Ll_Desc *defs = Kel_Ll_Create();
        // The same message covers a list that can't be created and a collection that fails.
        if (!defs || ex_simattr_obtain_simattrs(net, defs) != 1) {
            Hux_Msg(1, "Cannot build list of simulation attributes.", nullptr, nullptr);
        } else {
            std::vector<const AttrT_Def *> all;
            for (int i = 0; i < defs->count; i++)
                all.push_back(static_cast<const AttrT_Def *>(defs->items[i]));
            // Flagged definitions are kept here, while the list for a single object drops them.
            // The names must be taken before the list of definitions is destroyed.
            offer_numeric(all, false, list);
        }
        Kel_Ll_Destroy(defs);
        return;
    }
    std::vector<std::string> names;
    // Splits the path at its dots: "top.net.node" gives "top", "net" and "node", and a path
    // without dots gives one name. After the last dot, substr with npos takes the rest.
    for (size_t from = 0;;) {
        size_t dot = path.find('.', from);
        names.push_back(path.substr(from, dot == std::string::npos ? dot : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    // The walk already starts at the top site, so a leading "top" is dropped. The path "top" alone
    // leaves no names and ends with the top site's own attributes.
    if (!names.empty() && names[0] == "top") names.erase(names.begin());
    // The first entry of the site list serves as the root of the walk. The test for an empty list
    // above makes this access valid.
    NtT_Site *at = static_cast<NtT_Site *>(net->site_list->items[0]);
    NtT_Link *link = nullptr;
    size_t i = 0;
    // i counts the names used up, and at is the site reached so far. At each level sites are tried
    // before links, so a site wins over a link of the same name. For "net.node.mod" the loop takes
    // the subnet, then the node, and stops with i at 2 and one name left for the module.
    while (i < names.size()) {
        if (NtT_Site *s = site_in(net, at->id, names[i])) {
            at = s;
            i++;
            // A site that is not a subnet holds no further sites or links, so a following name is
            // taken as a module of its node model.
            if (!pb_site_is_subnet(s)) break;
        } else if ((link = link_in(net, at->id, names[i])) != nullptr) {
            i++;
            // A link has nothing below it, so it must be the last name of the path.
            if (i < names.size()) {
                invalid_path();
                return;
            }
            break;
        } else {
            invalid_path();
            return;
        }
    }
    std::vector<const AttrT_Def *> candidates;
    if (link) {
        // Updated before its definitions are collected, so that the list shows the link's current
        // attributes.
        nt_attr_link_update(net, link, 0);
        object_defs(link->attr_obj, &candidates);
    } else if (i + 1 == names.size()) {
        if (pb_site_is_subnet(at)) {
            invalid_path();
            return;
        }
        NdT_Model *model = nullptr;
        if (nt_node_base_model_read(text(at->attr_obj, "model").c_str(), &model) != 1) return;
        NdT_Module *m = nd_module_find_by_name(model, -1, names[i].c_str());
        if (!m) {
            std::string line = "Unable to find module (" + names[i] + ")";
            Hux_Msg(1, line.c_str(), nullptr, nullptr);
            return;
        }
        // These module types are updated from their process model first, so that attributes which
        // come from it are in the list.
        if (m->type == NdC_Module_Processor || m->type == NdC_Module_Queue ||
            m->type == NdC_Module_Esys)
            nd_attr_module_update(m, text(m->attr_obj, "process model").c_str(), 0);
        object_defs(m->attr_obj, &candidates);
    } else if (i + 1 < names.size()) {
        invalid_path();
        return;
    } else {
        // The path is used up, so the site itself is meant. It is updated first, as the link is.
        nt_attr_site_update(net, at);
        object_defs(at->attr_obj, &candidates);
    }
    offer_numeric(candidates, true, list);
}
