/*
** Model utilities, node section: the node model record with its modules
** and connections, the node model depot, and the transceiver objects,
** module names and packet format lists that the network editor reads of
** node models.
*/
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <new>
#include <string>
#include <utility>

#include "yarutl_ids.h"
#include "yarutl_mdata.h"
#include "yarutl_node.h"
#include "yarutl_node_edit.h"

static const char *const kProgram = "yarutl";

namespace {

/* ------------------------------------------------------------------------
** Built-in definition sets, used for a module, channel or connection kind
** while the object table has no definitions for its row.
*/
struct Builtin_Sets {
    // The static definitions point at each other inside this record (trx to channel, channel to
    // row), so it must stay at one address and not be copied.
    AttrT_Static_Def row[2];     /* a channel row: "data rate", "packet formats" */
    AttrT_Static_Def channel[2]; /* the compound object: "count", "list" */
    AttrT_Static_Def trx[2];     /* a transceiver module: "name", "channel" */
    AttrT_Static_Def plain[1];   /* any other module or connection: "name" */
    AttrT_Static_Def stream[3];  /* a packet stream: "name", its two ports */
    AttrT_Static_Def stat[4];    /* a statistic wire: "name", "submodule", ends */
    AttrT_Def trx_defs[2];
    AttrT_Def plain_defs[1];
    AttrT_Def stream_defs[3];
    AttrT_Def stat_defs[4];
    // Set once all four definition arrays are built; while it is false, builtin tries again at its
    // next call.
    bool built = false;

    Builtin_Sets() {
        memset(row, 0, sizeof row);
        memset(channel, 0, sizeof channel);
        memset(trx, 0, sizeof trx);
        memset(plain, 0, sizeof plain);
        memset(trx_defs, 0, sizeof trx_defs);
        memset(plain_defs, 0, sizeof plain_defs);
        memset(stream, 0, sizeof stream);
        memset(stat, 0, sizeof stat);
        memset(stream_defs, 0, sizeof stream_defs);
        memset(stat_defs, 0, sizeof stat_defs);
        obj_attr_static_def_init(&row[0], "data rate", AttrC_Double);
        row[0].default_value = ObjC_Unspec_Dbl;
        obj_attr_static_def_init(&row[1], "packet formats", AttrC_String);
        // nd_chanobj_pf_string_to_tl_convert makes two formats of this default, "all formatted"
        // and "unformatted": it cuts at commas and keeps inner blanks.
        row[1].default_text = "all formatted,unformatted";
        obj_attr_static_def_init(&channel[0], "count", AttrC_Integer);
        // With a count of 1, row 0, the one channel_zero looks up, lies within the list.
        channel[0].default_value = 1;
        channel[0].post_insert_hndl = obj_hndl_count_post_insert;
        obj_attr_static_def_init(&channel[1], "list", AttrC_Row_List);
        // A channel attribute nests two levels: the compound holds "count" and "list", and the
        // list holds rows of "data rate" and "packet formats". Each comp_count has to match the
        // length of the array beside it.
        channel[1].comp_defs = row;
        channel[1].comp_count = 2;
        obj_attr_static_def_init(&trx[0], "name", AttrC_String);
        obj_attr_static_def_init(&trx[1], "channel", AttrC_Compound);
        trx[1].comp_defs = channel;
        trx[1].comp_count = 2;
        trx[1].post_insert_hndl = obj_comp_attr_post_insert;
        obj_attr_static_def_init(&plain[0], "name", AttrC_String);
        obj_attr_static_def_init(&stream[0], "name", AttrC_String);
        obj_attr_static_def_init(&stream[1], "src stream", AttrC_String);
        obj_attr_static_def_init(&stream[2], "dest stream", AttrC_String);
        obj_attr_static_def_init(&stat[0], "name", AttrC_String);
        obj_attr_static_def_init(&stat[1], "submodule", AttrC_String);
        stat[1].default_text = "NONE";
        obj_attr_static_def_init(&stat[2], "src stat", AttrC_String);
        stat[2].default_text = "NONE";
        obj_attr_static_def_init(&stat[3], "dest stat", AttrC_String);
    }
};

// Built at the first use and then shared. The definition arrays that defs_for hands out lie inside
// this record, so objects can refer to them until the process ends.
Builtin_Sets &builtin() {
    static Builtin_Sets *sets = new Builtin_Sets; /* lives for the process */
    if (!sets->built) {
        if (obj_attr_def_array_build(sets->trx, sets->trx_defs, 2, nullptr) < 0 ||
            obj_attr_def_array_build(sets->plain, sets->plain_defs, 1, nullptr) < 0 ||
            obj_attr_def_array_build(sets->stream, sets->stream_defs, 3, nullptr) < 0 ||
            obj_attr_def_array_build(sets->stat, sets->stat_defs, 4, nullptr) < 0)
            Kel_Error_Print(2, kProgram, "Insufficient memory to create object.",
                            "node model definitions", nullptr);
        else sets->built = true;
    }
    return *sets;
}

// Rests on the transceiver kinds being numbered without a gap from NdC_Module_Pttx to
// NdC_Module_Rarx; another kind placed between them would be treated as a transceiver.
bool is_trx_kind(int type) { return type >= NdC_Module_Pttx && type <= NdC_Module_Rarx; }

/* Which built-in set stands in for a row without definitions. */
enum Builtin_Kind { Builtin_Plain, Builtin_Trx, Builtin_Stream, Builtin_Stat };

/* The definitions an object of the row is made from. */
void defs_for(int type_id, Builtin_Kind kind, AttrT_Def **defs, int *count) {
    // Definitions in the object table win over the built-in set as soon as the row has one. The
    // array is borrowed in both cases, and a negative type_id goes straight to the built-in set.
    int n = type_id >= 0 ? obj_attr_def_count_get(type_id) : -1;
    if (n > 0) {
        *defs = obj_attr_def_array_get(type_id);
        *count = n;
        return;
    }
    // The counts below must follow the array sizes in Builtin_Sets, since nothing else tells
    // obj_object_create how many definitions there are.
    Builtin_Sets &b = builtin();
    switch (kind) {
    case Builtin_Trx:
        *defs = b.trx_defs;
        *count = 2;
        break;
    case Builtin_Stream:
        *defs = b.stream_defs;
        *count = 3;
        break;
    case Builtin_Stat:
        *defs = b.stat_defs;
        *count = 4;
        break;
    default:
        *defs = b.plain_defs;
        *count = 1;
        break;
    }
}

// The copy comes from Kel_Alloc_Memory because model_data_free releases it with Kel_Free_Memory.
// Null means either a null text or no memory.
char *text_dup(const char *s) {
    if (!s) return nullptr;
    size_t n = strlen(s);
    char *c = static_cast<char *>(Kel_Alloc_Memory(n + 1));
    if (c) memcpy(c, s, n + 1);
    return c;
}

// Each pointer is nulled after its free, so a later pass over the same record does not free the
// text again. A text field added to the record has to be listed here as well.
void model_data_free(NdT_Model_Data *d) {
    char **texts[] = {&d->fixed_icon, &d->mobile_icon, &d->sat_icon, &d->doc_file, &d->tooltip};
    for (char **t : texts) {
        Kel_Free_Memory(*t);
        *t = nullptr;
    }
}

// A null module, a module without an object and a name that cannot be read all give an empty text.
std::string module_name(const NdT_Module *m) {
    char text[OBJC_TEXT_SIZE] = "";
    if (m && m->attr_obj) obj_attr_get(nullptr, m->attr_obj, "name", text);
    return text;
}

/* Channel 0 of a transceiver module, or null. */
ObjT_Object *channel_zero(const NdT_Module *m) {
    ObjT_Attr *attr = nullptr;
    if (!m->attr_obj || obj_attr_obtain_by_name(m->attr_obj, "channel", &attr) != 1 || !attr)
        return nullptr;
    // The update comes before the look-up, so the row returned is taken from the compound as it
    // stands afterwards. The row stays part of the module, and callers do not free it.
    obj_comp_attr_update(attr);
    return obj_comp_attr_row_get(attr, 0);
}

} // namespace

/* ========================================================================
** Kinds
*/
extern "C" int nd_module_type_id(int module_type) {
    // Indexed by the module kind, so the entries must stay in the order of the kind numbers: kind
    // 2 gives 18. The -1 for an unknown kind is what makes nd_module_alloc refuse it.
    static const int ids[NDC_MODULE_KIND_COUNT] = {19, 24, 18, 17, 22, 20, 15, 13, 27, 25, 11, 32};
    return module_type >= 0 && module_type < NDC_MODULE_KIND_COUNT ? ids[module_type] : -1;
}

// The row of the channel objects, as opposed to nd_module_type_id, which gives the row of the
// module itself. Kinds other than the six transceiver ones have no channels and give -1.
extern "C" int nd_channel_type_id(int module_type) {
    switch (module_type) {
    case NdC_Module_Pttx: return 23;
    case NdC_Module_Ptrx: return 21;
    case NdC_Module_Butx: return 16;
    case NdC_Module_Burx: return 14;
    case NdC_Module_Ratx: return 28;
    case NdC_Module_Rarx: return 26;
    default: return -1;
    }
}

// Kinds 0, 1 and 2 give 30, 29 and 12. The bound in the test has to grow together with the table.
extern "C" int nd_connection_type_id(int conn_type) {
    static const int ids[3] = {30, 29, 12};
    return conn_type >= 0 && conn_type < 3 ? ids[conn_type] : -1;
}

// Transceiver kinds come in neighbouring pairs counted from NdC_Module_Pttx: offset 2 gives offset
// 3 and offset 3 gives offset 2. The -1 for other kinds makes nd_chanobjs_obtain skip its search
// for pairs.
extern "C" int nd_trx_partner_type(int module_type) {
    if (!is_trx_kind(module_type)) return -1;
    return (module_type - NdC_Module_Pttx) % 2 == 0 ? module_type + 1 : module_type - 1;
}

/* ========================================================================
** Models, modules and connections
*/
extern "C" int nd_model_init(NdT_Model *model) {
    // The record must already be zeroed or hold a valid model, because its old contents are freed
    // before anything new is made. Only the name and the lock word carry over, on success and on
    // failure alike.
    if (!model) return -1;
    char name[128];
    memcpy(name, model->name, sizeof name);
    int locked = model->locked;
    nd_model_free(model);
    memcpy(model->name, name, sizeof name);
    model->locked = locked;
    // nd_module_add and nd_connection_add refuse a model whose lists are null, so a model must
    // pass through here or through a reader that makes them before anything is added.
    model->modules = Kel_Ll_Create();
    model->connections = Kel_Ll_Create();
    model->annotations = Kel_Ll_Create();
    model->processes = Kel_Textlist_Create();
    model->keywords = Kel_Textlist_Create();
    model->comments = Kel_Textlist_Create();
    model->node_type_icons.fixed_icon = text_dup("fixed_comm");
    model->node_type_icons.mobile_icon = text_dup("mobile_comm");
    model->node_type_icons.sat_icon = text_dup("sat_comm");
    // One test covers all nine allocations. On failure the parts that were made are released, and
    // the model is left empty but with its name and lock.
    if (!model->modules || !model->connections || !model->annotations || !model->processes ||
        !model->keywords || !model->comments || !model->node_type_icons.fixed_icon ||
        !model->node_type_icons.mobile_icon || !model->node_type_icons.sat_icon) {
        nd_model_free(model);
        memcpy(model->name, name, sizeof name);
        model->locked = locked;
        return -1;
    }
    return 1;
}

// Empties the record without freeing the record itself, which is left to nd_model_destroy.
// Afterwards the lists are null and the next ids start again at 0; the name and lock word are
// kept.
extern "C" void nd_model_free(NdT_Model *model) {
    if (!model) return;
    char name[128];
    memcpy(name, model->name, sizeof name);
    int locked = model->locked;
    // Modules and connections are freed one by one before their lists, since destroying a list
    // first would lose the only pointers to them.
    for (int i = 0; model->modules && i < model->modules->count; i++)
        nd_module_dealloc(static_cast<NdT_Module *>(model->modules->items[i]));
    for (int i = 0; model->connections && i < model->connections->count; i++)
        nd_connection_dealloc(static_cast<NdT_Connection *>(model->connections->items[i]));
    Kel_Ll_Destroy(model->modules);
    Kel_Ll_Destroy(model->connections);
    /* Annotations belong to the annotation section; a node model read here
    ** holds none, and the node editor empties its list before freeing. */
    Kel_Ll_Destroy(model->annotations);
    Stat_Intf_Desc_List_Destroy(model->promoted_stats);
    for (int i = 0; model->model_attrs && i < model->model_attrs->count; i++)
        obj_attr_def_destroy(static_cast<AttrT_Def *>(model->model_attrs->items[i]));
    Kel_Ll_Destroy(model->model_attrs);
    obj_attr_idlist_destroy(model->intf_descs);
    Kel_Textlist_Destroy(model->processes);
    Kel_Textlist_Destroy(model->keywords);
    Kel_Textlist_Destroy(model->comments);
    model_data_free(&model->node_type_icons);
    obj_attr_assignlist_destroy(static_cast<KelT_Ll_Desc *>(model->assignments));
    Nd_Selfdesc_Destroy(static_cast<NdT_Selfdesc *>(model->selfdesc));
    // Zeroing the record leaves no stale pointers, so it can be freed again or filled by a reader.
    memset(model, 0, sizeof *model);
    memcpy(model->name, name, sizeof name);
    model->locked = locked;
}

extern "C" NdT_Model *nd_model_create(void) {
    auto *m = static_cast<NdT_Model *>(Kel_Alloc_Memory(sizeof(NdT_Model)));
    if (!m) return nullptr;
    // The name is set before nd_model_init, which carries over the name it finds.
    snprintf(m->name, sizeof m->name, "%s", "unnamed");
    // A failed nd_model_init has already released its own parts, so only the block itself is left
    // to free.
    if (nd_model_init(m) != 1) {
        Kel_Free_Memory(m);
        return nullptr;
    }
    return m;
}

extern "C" void nd_model_destroy(NdT_Model *model) {
    if (!model) return;
    nd_model_free(model);
    Kel_Free_Memory(model);
}

// The module belongs to the caller until nd_module_add takes it. Its id is -1 until then, and a
// null name leaves the "name" attribute at its default.
extern "C" NdT_Module *nd_module_alloc(int type, const char *name) {
    int type_id = nd_module_type_id(type);
    if (type_id < 0) return nullptr;
    auto *m = static_cast<NdT_Module *>(Kel_Alloc_Memory(sizeof(NdT_Module)));
    if (!m) return nullptr;
    m->id = -1;
    m->type = type;
    m->select_info = -1;
    AttrT_Def *defs = nullptr;
    int count = 0;
    defs_for(type_id, is_trx_kind(type) ? Builtin_Trx : Builtin_Plain, &defs, &count);
    // The object is created with the module as its owner, so when creation fails only the module
    // block has to be freed.
    if (!defs || obj_object_create(m, defs, count, &m->attr_obj) != 1) {
        Kel_Free_Memory(m);
        return nullptr;
    }
    if (name) obj_attr_set_str(m->attr_obj, "name", 0, name);
    return m;
}

extern "C" void nd_module_dealloc(NdT_Module *module) {
    if (!module) return;
    obj_object_destroy(module->attr_obj);
    Kel_Free_Memory(module);
}

// On 1 the model owns the module and nd_model_free will free it; on -1 it still belongs to the
// caller.
extern "C" int nd_module_add(NdT_Model *model, NdT_Module *module) {
    if (!model || !model->modules || !module) return -1;
    if (yar_object_id_check(model->next_module_id, "nd_module_add:") != 1) return -1;
    int id = model->next_module_id;
    // The id counts as used only after the append. With next_module_id 5, success leaves the
    // module with 5 and the counter at 6; a failed append puts the module back to -1 and leaves
    // the counter at 5.
    module->id = id;
    if (Kel_Ll_Append_Tail(model->modules, module) != 1) {
        module->id = -1;
        return -1;
    }
    model->next_module_id = id + 1;
    return 1;
}

// A scan in list order, with null for an id not in the list. nd_connection_add relies on that null
// to reject an unknown end.
extern "C" NdT_Module *nd_module_id_to_ptr(NdT_Model *model, int id) {
    for (int i = 0; model && model->modules && i < model->modules->count; i++) {
        auto *m = static_cast<NdT_Module *>(model->modules->items[i]);
        if (m->id == id) return m;
    }
    return nullptr;
}

// A negative type matches every kind. A null name counts as an empty one and so finds the first
// unnamed module, not just any module. Duplicates give the first in list order.
extern "C" NdT_Module *nd_module_find_by_name(NdT_Model *model, int type, const char *name) {
    for (int i = 0; model && model->modules && i < model->modules->count; i++) {
        auto *m = static_cast<NdT_Module *>(model->modules->items[i]);
        if ((type < 0 || m->type == type) && module_name(m) == (name ? name : "")) return m;
    }
    return nullptr;
}

// The two module ids are stored without a check, as no model is known here; nd_connection_add
// makes the check.
extern "C" NdT_Connection *nd_connection_alloc(int type, int src_module_id, int dest_module_id) {
    int type_id = nd_connection_type_id(type);
    if (type_id < 0) return nullptr;
    auto *c = static_cast<NdT_Connection *>(Kel_Alloc_Memory(sizeof(NdT_Connection)));
    if (!c) return nullptr;
    c->id = -1;
    c->type = type;
    c->src_module_id = src_module_id;
    c->dest_module_id = dest_module_id;
    c->select_info = -1;
    c->path.points = Kel_Ll_Create();
    AttrT_Def *defs = nullptr;
    int count = 0;
    // Packet streams and statistic wires have sets of their own; the remaining kind, the
    // association, needs only a name.
    defs_for(type_id,
             type == NdC_Conn_Stream     ? Builtin_Stream
             : type == NdC_Conn_Statwire ? Builtin_Stat
                                         : Builtin_Plain,
             &defs, &count);
    // The object is created last, so on failure there is none to destroy, only the point list and
    // the block.
    if (!c->path.points || !defs || obj_object_create(c, defs, count, &c->attr_obj) != 1) {
        Kel_Ll_Destroy(c->path.points);
        Kel_Free_Memory(c);
        return nullptr;
    }
    return c;
}

// The path points are blocks of their own that the connection owns, so they are freed before the
// list that holds them.
extern "C" void nd_connection_dealloc(NdT_Connection *conn) {
    if (!conn) return;
    for (int i = 0; conn->path.points && i < conn->path.points->count; i++)
        Kel_Free_Memory(conn->path.points->items[i]);
    Kel_Ll_Destroy(conn->path.points);
    obj_object_destroy(conn->attr_obj);
    Kel_Free_Memory(conn);
}

// Both end modules must already be in the model, so modules are added before connections.
// Connection ids have their own counter, so a module and a connection may share a number.
// Ownership passes as in nd_module_add.
extern "C" int nd_connection_add(NdT_Model *model, NdT_Connection *conn) {
    if (!model || !model->connections || !conn ||
        !nd_module_id_to_ptr(model, conn->src_module_id) ||
        !nd_module_id_to_ptr(model, conn->dest_module_id))
        return -1;
    if (yar_object_id_check(model->next_connection_id, "nd_connection_add:") != 1) return -1;
    int id = model->next_connection_id;
    conn->id = id;
    if (Kel_Ll_Append_Tail(model->connections, conn) != 1) {
        conn->id = -1;
        return -1;
    }
    model->next_connection_id = id + 1;
    return 1;
}

/* ========================================================================
** Node model depot
*/
static void *node_depot_read(const char *name) {
    /* A derived node model has no node model file of its name: that is no
    ** fault to print, but a chain of derived models that loops is. */
    if (name && Kel_Tfile_Exists(NDC_MODEL_FILE_KIND, name) != 1 &&
        Kel_Tfile_Exists(NDC_DERIV_MODEL_FILE_KIND, name) == 1) {
        // Called for its message alone: the result is not used, and the read gives null whether or
        // not the chain loops.
        obj_deriv_mod_chain_check(NDC_DERIV_MODEL_FILE_KIND, name);
        return nullptr;
    }
    NdT_Model *m = nd_model_create();
    if (!m) return nullptr;
    // Drops the lists and icons that nd_model_create made, so the reader starts from a zeroed
    // record that holds only a name and lock word.
    nd_model_free(m);
    if (nd_model_read_file(m, name, 0) != 1) {
        nd_model_destroy(m);
        return nullptr;
    }
    return m;
}

static void node_depot_free(void *model) { nd_model_destroy(static_cast<NdT_Model *>(model)); }

// The depot is created during static initialization and given the two functions above: one to load
// a model by name, the other to destroy a model it gives up.
YarT_Depot *YarI_Node_Model_Depot = yardep_create("node model", node_depot_read, node_depot_free);

// The model belongs to the depot, so callers read it and never destroy it. A null or empty name
// fails without asking the depot, and *model_out is null on every failure.
extern "C" int nt_node_base_model_read(const char *model_name, NdT_Model **model_out) {
    NdT_Model *m = nullptr;
    void *v = nullptr;
    if (model_name && *model_name && yardep_obtain(YarI_Node_Model_Depot, model_name, &v) == 1)
        m = static_cast<NdT_Model *>(v);
    if (model_out) *model_out = m;
    return m ? 1 : -1;
}

/* ========================================================================
** Packet format lists
*/
extern "C" KelT_Textlist *nd_chanobj_pf_string_to_tl_convert(const char *text) {
    // Null is returned only when memory runs out; a null or blank text gives an empty list. " a,
    // ,b c " gives "a" and "b c": items are trimmed, blank ones dropped and inner blanks kept.
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list || !text) return list;
    const char *p = text;
    while (true) {
        const char *comma = strchr(p, ',');
        const char *end = comma ? comma : p + strlen(p);
        // The trimming moves b and e only, so p and comma still mark where the next item starts.
        // The casts to unsigned char below are needed because isspace is undefined for negative
        // values.
        const char *b = p, *e = end;
        while (b < e && isspace(static_cast<unsigned char>(*b))) b++;
        while (e > b && isspace(static_cast<unsigned char>(e[-1]))) e--;
        if (e > b && Kel_Textlist_Append(list, std::string(b, e).c_str()) != 1) {
            Kel_Textlist_Destroy(list);
            return nullptr;
        }
        // The test stands at the end so that the last item, which has no comma after it, is still
        // added.
        if (!comma) break;
        p = comma + 1;
    }
    return list;
}

// This and the copy below take void pointers because they serve as the handlers of a general data
// structure, which knows nothing of text lists.
extern "C" void nd_chanobj_pf_destroy(void *tlist) {
    Kel_Textlist_Destroy(static_cast<KelT_Textlist *>(tlist));
}

extern "C" void *nd_chanobj_pf_copy(const void *tlist) {
    return Kel_Textlist_Copy(static_cast<const KelT_Textlist *>(tlist));
}

// Until obj_gen_DS_install the list belongs to this function, so it is destroyed here when the
// structure cannot be made. The handlers are set first, so the list is never installed without a
// way to free or copy it.
extern "C" ObjT_Gen_DS *nd_chanobj_pf_gen_ds_create(const char *text) {
    KelT_Textlist *list = nd_chanobj_pf_string_to_tl_convert(text);
    ObjT_Gen_DS *ds = list ? obj_gen_DS_create() : nullptr;
    if (!ds) {
        Kel_Textlist_Destroy(list);
        return nullptr;
    }
    obj_gen_DS_handlers_set(ds, nd_chanobj_pf_destroy, nd_chanobj_pf_copy);
    obj_gen_DS_install(ds, list);
    return ds;
}

// Attaches the parsed formats to the attribute, where nd_chanobj_pf_list_get finds them without
// parsing again. The list shows the text as it was at this call, so a later change of the text
// needs another call.
extern "C" int nd_chanobj_pf_aspec_set(ObjT_Object *chanobj) {
    ObjT_Attr *attr = nullptr;
    if (!chanobj || obj_attr_obtain_by_name(chanobj, "packet formats", &attr) != 1 || !attr)
        return -1;
    char text[OBJC_TEXT_SIZE] = "";
    obj_attr_value_get(nullptr, attr, text);
    ObjT_Gen_DS *ds = nd_chanobj_pf_gen_ds_create(text);
    if (!ds) return -1;
    obj_attr_aspec_set(attr, ds);
    return 1;
}

// Null means that no parsed list was attached, which differs from an attached list without
// formats.
extern "C" KelT_Textlist *nd_chanobj_pf_list_get(const ObjT_Attr_Value *value) {
    if (!value || !value->aspec) return nullptr;
    return static_cast<KelT_Textlist *>(obj_gen_DS_get(value->aspec));
}

/* ========================================================================
** Transceiver objects and module names
*/
static NtT_Trx_Object *trx_object_new(const NdT_Module *first, ObjT_Object *chan_first,
                                      const NdT_Module *second, ObjT_Object *chan_second) {
    // The names are copied, and cut to the size of the field if too long, but the channel objects
    // are borrowed from the node model. An entry is therefore of use only as long as that model
    // is.
    auto *t = static_cast<NtT_Trx_Object *>(Kel_Alloc_Memory(sizeof(NtT_Trx_Object)));
    if (!t) return nullptr;
    t->count = second ? 2 : 1;
    snprintf(t->trx_name[0], sizeof t->trx_name[0], "%s", module_name(first).c_str());
    t->chanobj[0] = chan_first;
    if (second) {
        snprintf(t->trx_name[1], sizeof t->trx_name[1], "%s", module_name(second).c_str());
        t->chanobj[1] = chan_second;
    }
    return t;
}

// Adds one entry for each transceiver of the kind, then one for each associated pair. With "tx1"
// tied to "rx1" and the kind of tx1 asked for, the list gains an entry for tx1 alone and one for
// tx1 with rx1. Modules without a channel 0 are passed over.
extern "C" int nd_chanobjs_obtain(const char *model_name, int trx_type, KelT_Ll_Desc *list,
                                  int option) {
    (void)option;
    NdT_Model *m = nullptr;
    if (!list || nt_node_base_model_read(model_name, &m) != 1) return -1;
    // Entries that were in the list before the call are the caller's; the clean-up below goes back
    // to this count and no further.
    int start = list->count;
    bool ok = true;
    for (int i = 0; ok && i < m->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(m->modules->items[i]);
        ObjT_Object *chan = mod->type == trx_type ? channel_zero(mod) : nullptr;
        if (!chan) continue;
        NtT_Trx_Object *t = trx_object_new(mod, chan, nullptr, nullptr);
        ok = t && Kel_Ll_Append_Tail(list, t) == 1;
        // An entry that could not be appended is not in the list, so the clean-up at the end would
        // miss it.
        if (!ok) Kel_Free_Memory(t);
    }
    int partner = nd_trx_partner_type(trx_type);
    for (int i = 0; ok && partner >= 0 && i < m->connections->count; i++) {
        auto *c = static_cast<NdT_Connection *>(m->connections->items[i]);
        if (c->type != NdC_Conn_Assoc) continue;
        NdT_Module *src = nd_module_id_to_ptr(m, c->src_module_id);
        NdT_Module *dest = nd_module_id_to_ptr(m, c->dest_module_id);
        if (!src || !dest) continue;
        // An association may be stored in either direction, so the ends are swapped to put the
        // requested kind first. If neither end is of that kind, the next test drops the
        // connection.
        if (src->type != trx_type) std::swap(src, dest);
        if (src->type != trx_type || dest->type != partner) continue;
        ObjT_Object *c0 = channel_zero(src), *c1 = channel_zero(dest);
        if (!c0 || !c1) continue;
        NtT_Trx_Object *t = trx_object_new(src, c0, dest, c1);
        ok = t && Kel_Ll_Append_Tail(list, t) == 1;
        if (!ok) Kel_Free_Memory(t);
    }
    // Deleting from the tail leaves the earlier entries where they are: with 3 on entry and 2
    // added, positions 4 and 3 go.
    if (!ok) { /* out of memory: the list goes back to what it was */
        while (list->count > start) Kel_Free_Memory(Kel_Ll_Delete_Position(list, list->count - 1));
        Kel_Error_Print(2, kProgram, "Insufficient memory to create object.", "transceivers",
                        nullptr);
        return -1;
    }
    return 1;
}

extern "C" void nd_chanobjs_flags_reset(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++)
        if (auto *t = static_cast<NtT_Trx_Object *>(list->items[i])) t->flags = 0;
}

// Frees the entries only; the channel objects they point to remain with the node model. The list
// itself stays, empty, and can be filled again.
extern "C" void nd_chanobjs_list_free(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++) Kel_Free_Memory(list->items[i]);
    if (list) Kel_Ll_Clear(list);
}

// On success the caller owns the list, which is empty when the model has no such module; on
// failure *names is null. Modules without a channel 0 are named too, so line n need not match
// entry n of nd_chanobjs_obtain.
extern "C" int nd_modnames_obtain(const char *model_name, int trx_type, KelT_Textlist **names) {
    if (names) *names = nullptr;
    NdT_Model *m = nullptr;
    if (!names || nt_node_base_model_read(model_name, &m) != 1) return -1;
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return -1;
    for (int i = 0; i < m->modules->count; i++) {
        auto *mod = static_cast<NdT_Module *>(m->modules->items[i]);
        if (mod->type == trx_type && Kel_Textlist_Append(list, module_name(mod).c_str()) != 1) {
            Kel_Textlist_Destroy(list);
            return -1;
        }
    }
    *names = list;
    return 1;
}
