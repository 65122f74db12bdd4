/*
** Model utilities, node editor section: module attribute definitions,
** stream port texts, statistic name tables, the depot replace, the
** self-description database flag, model references, network node
** attributes and the node model's self-description record.
*/
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "yarutl_net.h"
#include "yarutl_node_edit.h"
#include "yarutl_proc.h"
#include "yarutl_statdesc.h"

/* ========================================================================
** Attribute definitions and port texts
*/
extern "C" int nd_module_attr_info(int kind, AttrT_Def **defs_out, int *count_out) {
    if (defs_out) *defs_out = nullptr;
    if (count_out) *count_out = 0;
    /* A module made here carries exactly the definitions its kind is made
    ** from, so the module allocation is the one place that knows them. */
    NdT_Module *probe = nd_module_alloc(kind, nullptr);
    if (!probe) return -1;
    int rc = -1;
    if (probe->attr_obj) {
        if (defs_out) *defs_out = probe->attr_obj->defs;
        if (count_out) *count_out = probe->attr_obj->count;
        rc = 1;
    }
    nd_module_dealloc(probe);
    return rc;
}

extern "C" int nd_attr_strm_index_get(const char *text) {
    if (!text) return -1;
    const char *p = strchr(text, '[');
    p = p ? p + 1 : text;
    while (*p == ' ') p++;
    if (!isdigit(static_cast<unsigned char>(*p))) return -1;
    char *end = nullptr;
    long v = strtol(p, &end, 10);
    if (v > 0x7fffffff) return -1;
    return static_cast<int>(v);
}

/* ========================================================================
** Statistic names
*/
namespace {
const char *const kGenStats[] = {"bits generated (bits/sec)", "packets generated (packets/sec)",
                                 nullptr};
const char *const kQueueStats[] = {"queue size (packets)", "queuing delay (sec)",
                                   "throughput (bits/sec)", nullptr};
const char *const kTxStats[] = {"busy", "queue size (packets)", "throughput (bits/sec)", nullptr};
const char *const kRxStats[] = {"received (bits/sec)", "received (packets/sec)", nullptr};
const char *const kRadioRxStats[] = {"received power (watts)", "signal/noise ratio (dB)",
                                     "bit error rate", nullptr};
const char *const kEsysStats[] = {"esys value", nullptr};
} // namespace

extern "C" const char *const *const NdI_Module_Stat_Table[NDC_MODULE_KIND_COUNT] = {
    nullptr, nullptr, kGenStats, kGenStats, nullptr, nullptr,
    nullptr, nullptr, nullptr,   nullptr,   nullptr, nullptr};
extern "C" const char *const *const NdI_Submod_Stat_Table[NDC_MODULE_KIND_COUNT] = {
    nullptr,  kQueueStats, nullptr,  nullptr,       kTxStats, kRxStats,
    kTxStats, kRxStats,    kTxStats, kRadioRxStats, nullptr,  kEsysStats};

namespace {
struct Stat_List_Deleter {
    void operator()(KelT_Ll_Desc *list) const { Stat_Desc_List_Destroy(list); }
};
std::map<std::string, std::unique_ptr<KelT_Ll_Desc, Stat_List_Deleter>> &process_stats() {
    static std::map<std::string, std::unique_ptr<KelT_Ll_Desc, Stat_List_Deleter>> stats;
    return stats;
}

/* Appends a description of each name of the null-terminated table, in
** the group given (none when null); false when memory runs out. */
bool stat_names_append(KelT_Ll_Desc *list, const char *const *names,
                       const char *group = nullptr) {
    for (int i = 0; names && names[i]; i++) {
        StatT_Desc *d = Stat_Desc_Create();
        if (!d || Yar_Text_Set(&d->name, names[i]) != 1 ||
            (group && Yar_Text_Set(&d->group, group) != 1) || Kel_Ll_Append_Tail(list, d) != 1) {
            Stat_Desc_Destroy(d);
            return false;
        }
    }
    return true;
}
} // namespace

extern "C" int YarX_Process_Model_Stats_Set(const char *process_name, const KelT_Ll_Desc *stats) {
    if (!process_name) return -1;
    if (!stats) {
        process_stats().erase(process_name);
        return 1;
    }
    KelT_Ll_Desc *copy = Stat_Desc_List_Copy(stats);
    if (!copy) return -1;
    process_stats()[process_name].reset(copy);
    return 1;
}

extern "C" void YarX_Process_Model_Stats_Clear(void) { process_stats().clear(); }

extern "C" KelT_Ll_Desc *Nd_Module_Stat_Desc_List_Get(NdT_Module *module) {
    if (!module || module->type < 0 || module->type >= NDC_MODULE_KIND_COUNT) return Kel_Ll_Create();
    if (module->type == NdC_Module_Processor || module->type == NdC_Module_Queue ||
        module->type == NdC_Module_Esys) {
        char process[OBJC_TEXT_SIZE] = "";
        if (module->attr_obj) obj_attr_get(nullptr, module->attr_obj, "process model", process);
        auto it = process_stats().find(process);
        if (it != process_stats().end()) return Stat_Desc_List_Copy(it->second.get());
        return YarX_Process_Model_Stat_Desc_List_Get(process, 0);
    }
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (list && !stat_names_append(list, NdI_Module_Stat_Table[module->type])) {
        Stat_Desc_List_Destroy(list);
        return nullptr;
    }
    return list;
}

extern "C" KelT_Ll_Desc *Nd_Submodule_Stat_Desc_List_Get(NdT_Module *module,
                                                         const char *submodule) {
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (!list || !module || module->type < 0 || module->type >= NDC_MODULE_KIND_COUNT ||
        !submodule || strcmp(submodule, "esys") == 0)
        return list;
    if (!stat_names_append(list, NdI_Submod_Stat_Table[module->type])) {
        Stat_Desc_List_Destroy(list);
        return nullptr;
    }
    return list;
}

extern "C" KelT_Ll_Desc *Nd_Module_List_Get(NdT_Model *model) {
    return model && model->modules ? Kel_Ll_Clone_Addresses(model->modules) : Kel_Ll_Create();
}

extern "C" KelT_Textlist *Nd_Submodule_Name_List_Get(NdT_Module *module) {
    KelT_Textlist *names = Kel_Textlist_Create();
    if (!names || !module || module->type < 0 || module->type >= NDC_MODULE_KIND_COUNT ||
        !NdI_Submod_Stat_Table[module->type])
        return names;
    const char *name = module->type == NdC_Module_Queue  ? "subqueue"
                       : module->type == NdC_Module_Esys ? "esys"
                                                         : "channel";
    if (Kel_Textlist_Append(names, name) != 1) {
        Kel_Textlist_Destroy(names);
        return nullptr;
    }
    return names;
}

extern "C" KelT_Ll_Desc *Nt_Link_Stat_Desc_List_Get(int link_kind) {
    static const char *const kPtpStats[] = {"utilization", "throughput (bits/sec)",
                                            "queuing delay (sec)", "bit error rate", nullptr};
    static const char *const kBusStats[] = {"bus utilization", "throughput (bits/sec)",
                                            "collision count", nullptr};
    static const char *const *const kByKind[] = {kPtpStats, kPtpStats, kBusStats, nullptr};
    /* The groups that nt_link_stat_groupname_is takes for link statistics:
    ** a run's results file holds each below its group, so the analysis
    ** tells them from node statistics. */
    static const char *const kGroups[] = {"point-to-point", "point-to-point", "bus", nullptr};
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (list && link_kind >= 0 && link_kind < 4 &&
        !stat_names_append(list, kByKind[link_kind], kGroups[link_kind])) {
        Stat_Desc_List_Destroy(list);
        return nullptr;
    }
    return list;
}

extern "C" int nd_stat_mod_desc_list_obtain(NdT_Model *model, KelT_Ll_Desc *list) {
    if (!model || !list) return -1;
    for (int i = 0; model->modules && i < model->modules->count; i++) {
        auto *module = static_cast<NdT_Module *>(model->modules->items[i]);
        char name[OBJC_TEXT_SIZE] = "";
        if (module->attr_obj) obj_attr_get(nullptr, module->attr_obj, "name", name);
        KelT_Ll_Desc *own = Nd_Module_Stat_Desc_List_Get(module);
        if (!own) return -1;
        int rc = 1;
        for (int k = 0; k < own->count; k++) {
            auto *d = static_cast<StatT_Desc *>(own->items[k]);
            if (rc == 1 && (Yar_Text_Set(&d->group, name) != 1 || Kel_Ll_Append_Tail(list, d) != 1))
                rc = -1;
            if (rc == -1) Stat_Desc_Destroy(d);
        }
        Kel_Ll_Destroy(own);
        if (rc == -1) return -1;
    }
    return 1;
}


/* ========================================================================
** Depot, self-description database, references
*/
extern "C" int mdep_replace(YarT_Depot *depot, const char *name) {
    return yardep_replace(depot, name);
}

static int selfdesc_db_up_to_date = 1;
static int selfdesc_db_outdated = 0;

extern "C" void Selfdesc_Database_Up_To_Date_Set(int up_to_date) {
    selfdesc_db_up_to_date = up_to_date ? 1 : 0;
    if (!up_to_date) selfdesc_db_outdated++;
}

extern "C" int Selfdesc_Database_Is_Up_To_Date(void) { return selfdesc_db_up_to_date; }
extern "C" int YarX_Selfdesc_Database_Up_To_Date_Get(void) { return selfdesc_db_up_to_date; }
extern "C" int YarX_Selfdesc_Database_Outdated_Count(void) { return selfdesc_db_outdated; }

extern "C" void nd_refs_deregister(NdT_Model *) {}

extern "C" int nd_refs_new_process_reg(NdT_Model *model, const char *process_name) {
    if (!model || !process_name || !*process_name || strcmp(process_name, "NONE") == 0) return -1;
    if (!model->processes && !(model->processes = Kel_Textlist_Create())) return -1;
    return Kel_Textlist_Append_Unique(model->processes, process_name) == -1 ? -1 : 1;
}

/* ------------------------------------------------------------------------
** Refreshing modules and connections from their process models
*/
namespace {

bool runs_a_process(int type) {
    return type == NdC_Module_Processor || type == NdC_Module_Queue || type == NdC_Module_Esys;
}

/* The process model of that name through its depot, or null for none:
** no name, "NONE", no such file or one that does not read. */
PrT_Model *process_of(const char *name) {
    void *found = nullptr;
    if (!name || !*name || strcmp(name, "NONE") == 0 ||
        Kel_Tfile_Exists(PRC_MODEL_FILE_KIND, name) != 1 ||
        yardep_obtain(YarI_Process_Model_Depot, name, &found) != 1)
        return nullptr;
    return static_cast<PrT_Model *>(found);
}

/* A value the module's user gave (typed in a dialog, or set on the object
** itself): a refresh keeps it. */
bool users_value(const ObjT_Attr *a) {
    return (a->value.flags & (ObjC_Value_Local | ObjC_Value_Set)) != 0;
}

/* Gives a that the process model does not leave to the user its value from
** the process model: promoted, the assignment's value or the default. */
void initial_value_give(ObjT_Object *obj, ObjT_Attr *a, const ObjT_Attr_Assign *as,
                        const ObjT_Attr_Value *dflt) {
    int status = 0;
    if (as && as->status == ObjC_Assign_Promoted) obj_attr_promote(a);
    else obj_attr_value_set_from_val(&status, obj, a, 0, as ? &as->value : dflt);
}

} // namespace

extern "C" int nd_attr_module_update(NdT_Module *module, const char *process_name, int option) {
    if (!module) return -1;
    return nd_object_attr_module_update(module->attr_obj, module->type, process_name, option);
}

extern "C" int nd_object_attr_module_update(ObjT_Object *obj, int type, const char *process_name,
                                            int) {
    if (!obj) return -1;
    if (!runs_a_process(type)) return 1; /* its kind's attributes are all it has */
    PrT_Model *p = process_of(process_name);
    /* A process model named but not to be read (a file gone for a while,
    ** one another release wrote) says nothing of its attributes: the
    ** module keeps those it has, and the values given them. */
    if (!p && process_name && *process_name && strcmp(process_name, "NONE") != 0) return 1;
    const auto *assigns = p ? static_cast<const KelT_Ll_Desc *>(p->attr_assigns) : nullptr;
    /* The model attributes as the process's interface shows them: renamed,
    ** merged, without the hidden ones; those it promotes apart. */
    KelT_Ll_Desc *rows = Kel_Ll_Create(), *promoted = Kel_Ll_Create();
    bool ok = rows && promoted;
    if (ok && p && p->model_attrs) {
        ok = obj_attrdlist_idlist_apply(p->model_attrs, p->attr_intf_descs, rows) >= 0;
        if (ok && assigns) obj_attrdlist_hidden_prune(rows, assigns);
        for (int i = rows ? rows->count - 1 : -1; ok && i >= 0; i--) {
            auto *def = static_cast<AttrT_Def *>(rows->items[i]);
            const ObjT_Attr_Assign *as = obj_attr_assignlist_find(assigns, def->name);
            if (as && as->status == ObjC_Assign_Promoted)
                ok = Kel_Ll_Insert_Head(promoted, Kel_Ll_Delete_Position(rows, i)) == 1;
        }
    }
    /* The update keeps the value of every attribute of a name and type it
    ** had; what the user did not give goes back to the process's. */
    int rc = ok ? obj_object_update(obj, rows, promoted, 0, 0) : -1;
    for (int i = 0, n = obj_ext_attr_count(obj); ok && i < n; i++) {
        ObjT_Attr *a = obj_ext_attr_nth(obj, i);
        if (a && a->def && a->def->props && !users_value(a))
            initial_value_give(obj, a, obj_attr_assignlist_find(assigns, a->def->name),
                               &a->def->props->value);
    }
    /* The kind's own attributes the process sets or hides take its value,
    ** unless the user gave one. */
    for (int i = 0; ok && assigns && i < assigns->count; i++) {
        auto *as = static_cast<const ObjT_Attr_Assign *>(assigns->items[i]);
        ObjT_Attr *a = nullptr;
        if (as->status == ObjC_Assign_Promoted || !as->name ||
            obj_attr_obtain_by_name(obj, as->name, &a) != 1 || !a || users_value(a))
            continue;
        bool builtin = true;
        for (int k = 0, n = obj_ext_attr_count(obj); builtin && k < n; k++)
            builtin = obj_ext_attr_nth(obj, k) != a;
        if (builtin) initial_value_give(obj, a, as, nullptr);
    }
    obj_attrdlist_destroy(rows);
    obj_attrdlist_destroy(promoted);
    return ok && rc == 1 ? 1 : -1;
}

namespace {

/* The "src stat" text without the index the selection appends (" [3]"). */
std::string stat_text_unindexed(const std::string &t) {
    size_t open = t.rfind(" [");
    if (open == std::string::npos || t.empty() || t.back() != ']') return t;
    for (size_t i = open + 2; i + 1 < t.size(); i++)
        if (!isdigit(static_cast<unsigned char>(t[i]))) return t;
    return t.substr(0, open);
}

/* Whether stats holds the statistic a "src stat" text names: its name, or
** its group, a point and its name. */
bool stat_offered(const KelT_Ll_Desc *stats, const std::string &text) {
    std::string want = stat_text_unindexed(text);
    for (int i = 0; stats && i < stats->count; i++) {
        auto *d = static_cast<const StatT_Desc *>(stats->items[i]);
        std::string name = d->name ? d->name : "";
        if (want == name || (d->group && *d->group && want == std::string(d->group) + "." + name))
            return true;
    }
    return false;
}

std::string attr_text_of(ObjT_Object *obj, const char *name) {
    char t[OBJC_TEXT_SIZE] = "";
    return obj && obj_attr_get(nullptr, obj, name, t) == 1 ? t : "";
}

/* The number of rows of the module's compound attribute (its subqueues or
** channels): 0 when it has none or carries no value here. */
int submodule_rows(NdT_Module *m, const char *word) {
    ObjT_Attr *comp = nullptr;
    if (obj_attr_obtain_by_name(m->attr_obj, word, &comp) != 1 || !comp || (comp->value.flags & 1))
        return 0;
    int n = 0;
    ObjT_Object *rows = obj_comp_attr_obj_ptr_get(comp);
    return rows && obj_attr_get(nullptr, rows, "count", &n) == 1 && n > 0 ? n : 0;
}

} // namespace

extern "C" int nd_connection_update(NdT_Model *model, NdT_Connection *conn) {
    if (!conn) return -1;
    if (conn->type != NdC_Conn_Statwire || !model || !conn->attr_obj) return 1;
    NdT_Module *src = nd_module_id_to_ptr(model, conn->src_module_id);
    if (!src || !src->attr_obj) return 1;
    /* A submodule its source no longer has: the wire takes the module
    ** itself (a subqueue, or an external system's), or its first channel. */
    std::string submod = attr_text_of(conn->attr_obj, "submodule");
    bool queue_like = src->type == NdC_Module_Queue || src->type == NdC_Module_Esys;
    bool channels = src->type >= NdC_Module_Pttx && src->type <= NdC_Module_Rarx;
    const char *word = queue_like ? "subqueue" : channels ? "channel" : nullptr;
    if (word && submod.rfind(std::string(word) + " [", 0) == 0) {
        int index = atoi(submod.c_str() + strlen(word) + 2);
        int rows = submodule_rows(src, word);
        if (index >= rows)
            obj_attr_set_str(conn->attr_obj, "submodule", 0,
                             channels && rows > 0 ? "channel [0]" : "NONE");
    }
    /* The statistic a process model no longer declares: none is carried.
    ** A process model that cannot be read says nothing of its statistics,
    ** so the wire keeps its own. */
    std::string stat = attr_text_of(conn->attr_obj, "src stat"),
                process = attr_text_of(src->attr_obj, "process model");
    bool known = process_stats().count(process) > 0 || process_of(process.c_str()) != nullptr;
    if (runs_a_process(src->type) && known && attr_text_of(conn->attr_obj, "submodule") == "NONE" &&
        !stat.empty() && stat != "NONE") {
        KelT_Ll_Desc *stats = Nd_Module_Stat_Desc_List_Get(src);
        if (stats && !stat_offered(stats, stat)) obj_attr_set_str(conn->attr_obj, "src stat", 0, "NONE");
        Stat_Desc_List_Destroy(stats);
    }
    return 1;
}

/* Appends the definitions of the object table's rows to list, each name
** once (the first row's definition of a name stands): 1, or -1 when
** memory runs out.  A row without definitions adds none. */
static int rows_attrs_get(const std::vector<int> &rows, KelT_Ll_Desc *list) {
    std::unordered_set<std::string> names;
    for (int i = 0; i < list->count; i++)
        if (const char *n = static_cast<AttrT_Def *>(list->items[i])->name) names.insert(n);
    for (int row : rows) {
        AttrT_Def *defs = row >= 0 ? obj_attr_def_array_get(row) : nullptr;
        int n = row >= 0 ? obj_attr_def_count_get(row) : 0;
        for (int i = 0; defs && i < n; i++)
            if (defs[i].name && names.insert(defs[i].name).second &&
                Kel_Ll_Append_Tail(list, &defs[i]) != 1)
                return -1;
    }
    return 1;
}

extern "C" int nt_attr_inst_attrs_get(int kind, KelT_Ll_Desc *list) {
    if (kind <= 0 || (kind & ~255) || !list) return -1;
    /* Bits of the kinds: the nodes, the subnets, then the links in the
    ** order of their supported-types bits (16 simplex ... 128 bus tap). */
    static const struct {
        int bit;
        std::vector<int> sites, links;
    } kinds[] = {{1, {NtC_Site_Fixed_Node}, {}},
                 {2, {NtC_Site_Mobile_Node}, {}},
                 {4, {NtC_Site_Sat_Node}, {}},
                 {8, {NtC_Site_Fixed_Subnet, NtC_Site_Mobile_Subnet, NtC_Site_Sat_Subnet}, {}},
                 {16, {}, {NtC_Link_Simplex}},
                 {32, {}, {NtC_Link_Duplex}},
                 {64, {}, {NtC_Link_Bus}},
                 {128, {}, {NtC_Link_Tap}}};
    std::vector<int> rows;
    for (const auto &k : kinds) {
        if (!(kind & k.bit)) continue;
        for (int s : k.sites) rows.push_back(nt_site_type_id(s));
        for (int l : k.links) rows.push_back(nt_link_type_id(l));
    }
    return rows_attrs_get(rows, list);
}

extern "C" int nd_mdlp_attrs_obtain(NdT_Model *model, KelT_Ll_Desc *list) {
    if (!model || !list) return -1;
    int total = 0;
    for (int i = 0; model->modules && i < model->modules->count; i++) {
        auto *module = static_cast<NdT_Module *>(model->modules->items[i]);
        char name[OBJC_TEXT_SIZE] = "";
        if (!module->attr_obj) continue;
        obj_attr_get(nullptr, module->attr_obj, "name", name);
        int n = obj_attrdef_promoted_get(module->attr_obj, list, name, ".");
        if (n < 0) return -1;
        total += n;
    }
    return total;
}

/* The names of the definitions get gives for the kind, each once. */
static int attrs_names_get(int (*get)(int, KelT_Ll_Desc *), int kind, KelT_Textlist *names) {
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    int rc = defs && names ? get(kind, defs) : -1;
    for (int i = 0; rc == 1 && i < defs->count; i++) {
        auto *def = static_cast<AttrT_Def *>(defs->items[i]);
        if (def->name && Kel_Textlist_Append_Unique(names, def->name) == -1) rc = -1;
    }
    Kel_Ll_Destroy(defs);
    return rc;
}

extern "C" int nt_attr_inst_attrs_names_get(int kind, KelT_Textlist *names) {
    return attrs_names_get(nt_attr_inst_attrs_get, kind, names);
}

extern "C" int nd_attr_inst_attrs_names_get(int kind, KelT_Textlist *names) {
    return attrs_names_get(nd_attr_inst_attrs_get, kind, names);
}

extern "C" int nd_model_attrs_get(const char *name, KelT_Ll_Desc *attr_defs,
                                  KelT_Ll_Desc *assignments) {
    NdT_Model *m = nullptr;
    if (!name || !attr_defs || nt_node_base_model_read(name, &m) != 1 || !m) return -1;
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    KelT_Ll_Desc *promoted = Kel_Ll_Create();
    int rc = defs && promoted && nt_attr_inst_attrs_get(7, defs) == 1 ? 1 : -1;
    if (rc == 1) {
        obj_attrdlist_nonprom_prune(defs);
        if (nd_mdlp_attrs_obtain(m, promoted) < 0) rc = -1;
        for (int i = 0; rc == 1 && i < promoted->count; i++)
            if (Kel_Ll_Append_Tail(defs, promoted->items[i]) != 1) rc = -1;
    }
    /* What a node of the model offers: seen through its interface. */
    if (rc == 1 && obj_attrdlist_idlist_apply(defs, m->intf_descs, attr_defs) < 0) rc = -1;
    if (rc == 1 && assignments &&
        obj_assignlist_unique_add(assignments, static_cast<const KelT_Ll_Desc *>(m->assignments)) < 0)
        rc = -1;
    for (int i = 0; promoted && i < promoted->count; i++)
        obj_attr_def_free_contents(static_cast<AttrT_Def *>(promoted->items[i]));
    Kel_Ll_Destroy(promoted);
    Kel_Ll_Destroy(defs);
    return rc;
}

extern "C" int nd_attr_inst_attrs_get(int kind, KelT_Ll_Desc *list) {
    if (!list) return -1;
    std::vector<int> rows;
    if (kind == 0x200003) {
        rows.push_back(nd_module_type_id(NdC_Module_Processor));
    } else if (kind == 0xFFFFFF) {
        for (int m = 0; m < NDC_MODULE_KIND_COUNT; m++) {
            rows.push_back(nd_module_type_id(m));
            rows.push_back(nd_channel_type_id(m));
        }
        for (int c = 0; c < 3; c++) rows.push_back(nd_connection_type_id(c));
    } else {
        return -1;
    }
    return rows_attrs_get(rows, list);
}

/* ========================================================================
** Self-description of a node model
*/
extern "C" NdT_Selfdesc *Nd_Selfdesc_Create(void) {
    auto *s = static_cast<NdT_Selfdesc *>(Kel_Alloc_Memory(sizeof(NdT_Selfdesc)));
    if (!s) return nullptr;
    memset(s, 0, sizeof *s);
    s->core = Selfdesc_Base_Create();
    s->portgroups = Kel_Ll_Create();
    if (!s->core || !s->portgroups) {
        Nd_Selfdesc_Destroy(s);
        return nullptr;
    }
    return s;
}

extern "C" void Nd_Selfdesc_Destroy(NdT_Selfdesc *selfdesc) {
    if (!selfdesc) return;
    Selfdesc_Base_Destroy(selfdesc->core);
    for (int i = 0; selfdesc->portgroups && i < selfdesc->portgroups->count; i++)
        nd_selfdesc_portgroup_destroy(
            static_cast<NdT_Selfdesc_Portgroup *>(selfdesc->portgroups->items[i]));
    Kel_Ll_Destroy(selfdesc->portgroups);
    Kel_Free_Memory(selfdesc);
}

extern "C" NdT_Selfdesc_Portgroup *nd_selfdesc_portgroup_create(void) {
    auto *g =
        static_cast<NdT_Selfdesc_Portgroup *>(Kel_Alloc_Memory(sizeof(NdT_Selfdesc_Portgroup)));
    if (!g) return nullptr;
    memset(g, 0, sizeof *g);
    g->selfdesc = Selfdesc_Base_Create();
    g->xmit_name = static_cast<char *>(Kel_Alloc_Memory(1));
    g->rcv_name = static_cast<char *>(Kel_Alloc_Memory(1));
    if (!g->selfdesc || !g->xmit_name || !g->rcv_name) {
        nd_selfdesc_portgroup_destroy(g);
        return nullptr;
    }
    *g->xmit_name = *g->rcv_name = '\0';
    return g;
}

extern "C" void nd_selfdesc_portgroup_destroy(NdT_Selfdesc_Portgroup *group) {
    if (!group) return;
    Selfdesc_Base_Destroy(group->selfdesc);
    Kel_Free_Memory(group->xmit_name);
    Kel_Free_Memory(group->rcv_name);
    Kel_Free_Memory(group);
}

extern "C" NdT_Selfdesc *Nd_Selfdesc_Copy(const NdT_Selfdesc *src) {
    if (!src) return nullptr;
    NdT_Selfdesc *s = Nd_Selfdesc_Create();
    if (!s) return nullptr;
    bool ok = Selfdesc_Base_Transfer(s->core, src->core) == 1;
    for (int i = 0; ok && src->portgroups && i < src->portgroups->count; i++) {
        auto *from = static_cast<const NdT_Selfdesc_Portgroup *>(src->portgroups->items[i]);
        NdT_Selfdesc_Portgroup *g = nd_selfdesc_portgroup_create();
        ok = g && Selfdesc_Base_Transfer(g->selfdesc, from->selfdesc) == 1 &&
             Yar_Text_Set(&g->xmit_name, from->xmit_name ? from->xmit_name : "") == 1 &&
             Yar_Text_Set(&g->rcv_name, from->rcv_name ? from->rcv_name : "") == 1 &&
             Kel_Ll_Append_Tail(s->portgroups, g) == 1;
        if (!ok) {
            nd_selfdesc_portgroup_destroy(g);
            break;
        }
        g->from = from->from;
        g->to = from->to;
        g->padding = from->padding;
    }
    if (!ok) {
        Nd_Selfdesc_Destroy(s);
        return nullptr;
    }
    return s;
}

extern "C" char *Nd_Selfdesc_Int_To_Padded_Str(int value, int padding, char *text) {
    if (!text) return nullptr;
    int width = padding > 0 && padding < 12 ? padding : 0;
    snprintf(text, 16, "%0*d", width, value);
    return text;
}

extern "C" int Nd_Selfdesc_Padding_Calculate(const char *from_text, const char *to_text) {
    int padding = 0;
    bool zero_led = false;
    for (const char *t : {from_text, to_text}) {
        if (!t) continue;
        while (isspace(static_cast<unsigned char>(*t))) t++;
        int digits = 0;
        while (isdigit(static_cast<unsigned char>(t[digits]))) digits++;
        if (digits > 1 && t[0] == '0') zero_led = true;
        if (digits > padding) padding = digits;
    }
    return zero_led ? padding : 0;
}
