/*
** Model utilities, node editor section: module attribute definitions,
** stream port texts, statistic name tables, the depot replace, the
** self-description database flag, model references, network node
** attributes and the node model's self-description record.
*/
#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "yarutl_node_edit.h"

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

extern "C" int YarX_Selfdesc_Database_Up_To_Date_Get(void) { return selfdesc_db_up_to_date; }
extern "C" int YarX_Selfdesc_Database_Outdated_Count(void) { return selfdesc_db_outdated; }

extern "C" void nd_refs_deregister(NdT_Model *) {}

extern "C" int nd_refs_new_process_reg(NdT_Model *model, const char *process_name) {
    if (!model || !process_name || !*process_name || strcmp(process_name, "NONE") == 0) return -1;
    if (!model->processes && !(model->processes = Kel_Textlist_Create())) return -1;
    return Kel_Textlist_Append_Unique(model->processes, process_name) == -1 ? -1 : 1;
}

extern "C" int nd_attr_module_update(NdT_Module *module, const char *, int) {
    return module ? 1 : -1;
}

extern "C" int nd_object_attr_module_update(ObjT_Object *obj, int, const char *, int) {
    return obj ? 1 : -1;
}

extern "C" int nd_connection_update(NdT_Model *, NdT_Connection *conn) { return conn ? 1 : -1; }

extern "C" int nt_attr_inst_attrs_get(int kind, KelT_Ll_Desc *list) {
    if (kind != 7 || !list) return -1;
    const int fixed_node_row = 34;
    AttrT_Def *defs = obj_attr_def_array_get(fixed_node_row);
    int n = obj_attr_def_count_get(fixed_node_row);
    for (int i = 0; defs && i < n; i++)
        if (Kel_Ll_Append_Tail(list, &defs[i]) != 1) return -1;
    return 1;
}

extern "C" int nd_attr_inst_attrs_get(int kind, KelT_Ll_Desc *list) {
    if (kind != 0x200003 || !list) return -1;
    const int processor_row = 19;
    AttrT_Def *defs = obj_attr_def_count_get(processor_row) > 0
                          ? obj_attr_def_array_get(processor_row)
                          : nullptr;
    int n = obj_attr_def_count_get(processor_row);
    for (int i = 0; defs && i < n; i++)
        if (Kel_Ll_Append_Tail(list, &defs[i]) != 1) return -1;
    return 1;
}

/* ========================================================================
** Self-description of a node model
*/
extern "C" NdT_Selfdesc *Nd_Selfdesc_Create(void) {
    auto *s = static_cast<NdT_Selfdesc *>(Kel_Alloc_Memory(sizeof(NdT_Selfdesc)));
    if (!s) return nullptr;
    s->core = Selfdesc_Base_Create();
    s->port_sets = Kel_Ll_Create();
    if (!s->core || !s->port_sets) {
        Nd_Selfdesc_Destroy(s);
        return nullptr;
    }
    return s;
}

extern "C" void Nd_Selfdesc_Destroy(NdT_Selfdesc *selfdesc) {
    if (!selfdesc) return;
    Selfdesc_Base_Destroy(selfdesc->core);
    for (int i = 0; selfdesc->port_sets && i < selfdesc->port_sets->count; i++) {
        auto *ps = static_cast<NdT_Selfdesc_Port_Set *>(selfdesc->port_sets->items[i]);
        Kel_Free_Memory(ps->name);
        Selfdesc_Base_Destroy(ps->base);
        Kel_Free_Memory(ps);
    }
    Kel_Ll_Destroy(selfdesc->port_sets);
    Kel_Free_Memory(selfdesc);
}

extern "C" NdT_Selfdesc_Port_Set *Nd_Selfdesc_Port_Set_Add(NdT_Selfdesc *selfdesc,
                                                           const char *name) {
    if (!selfdesc || !selfdesc->port_sets) return nullptr;
    auto *ps =
        static_cast<NdT_Selfdesc_Port_Set *>(Kel_Alloc_Memory(sizeof(NdT_Selfdesc_Port_Set)));
    if (!ps) return nullptr;
    size_t n = name ? strlen(name) : 0;
    ps->name = static_cast<char *>(Kel_Alloc_Memory(n + 1));
    ps->base = Selfdesc_Base_Create();
    if (ps->name && n) memcpy(ps->name, name, n);
    if (!ps->name || !ps->base || Kel_Ll_Append_Tail(selfdesc->port_sets, ps) != 1) {
        Kel_Free_Memory(ps->name);
        Selfdesc_Base_Destroy(ps->base);
        Kel_Free_Memory(ps);
        return nullptr;
    }
    return ps;
}
