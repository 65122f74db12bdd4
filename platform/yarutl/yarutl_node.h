/*
** Model utilities, node section: the node model record (its modules and
** connections), the node model file (typed-file kind 6), the node model
** depot, and what the network editor reads of node models: the
** transceiver objects of a node (transmitter and receiver modules with
** their channel objects), module names by kind and the packet format
** lists of channels.  The few network-side helpers that work on node
** models and hierarchical names (link model refresh, site look-up by a
** dotted name, child node names) close the section.
**
** Field order and meaning of every record are fixed: the node editor and
** the network editor read and write the named fields directly.  Words
** marked "kept" belong to this library.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_NODE_H
#define YARUTL_NODE_H

#include <stddef.h>

#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_net.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Kinds
*/
/* Module kinds of a node model. */
enum {
    NdC_Module_Processor = 0,
    NdC_Module_Queue = 1,
    NdC_Module_Igen = 2,
    NdC_Module_Cgen = 3,
    NdC_Module_Pttx = 4, /* point-to-point transmitter */
    NdC_Module_Ptrx = 5, /* point-to-point receiver */
    NdC_Module_Butx = 6, /* bus transmitter */
    NdC_Module_Burx = 7, /* bus receiver */
    NdC_Module_Ratx = 8,
    NdC_Module_Rarx = 9,
    NdC_Module_Antenna = 10,
    NdC_Module_Esys = 11
};
#define NDC_MODULE_KIND_COUNT 12

/* Connection kinds. */
enum {
    NdC_Conn_Stream = 0,   /* packet stream */
    NdC_Conn_Statwire = 1, /* statistic wire */
    NdC_Conn_Assoc = 2     /* logical transmitter / receiver association */
};

/* Typed-file kinds of node models and packet formats. */
#define NDC_MODEL_FILE_KIND 6
#define NDC_PK_FORMAT_FILE_KIND 64

/* Object table rows whose definitions build a module's, a channel row's
** and a connection's attribute object; -1 for an unknown kind.  When the
** object table has no definitions for a row yet, the section uses small
** built-in sets of its own ("name" and, for transmitters and receivers,
** the compound "channel" of "data rate" and "packet formats"). */
/* ours */
int nd_module_type_id(int module_type);
/* ours */
int nd_channel_type_id(int module_type);
/* ours */
int nd_connection_type_id(int conn_type);

/* The module kind of the other direction that pairs with a transceiver
** kind (4 <-> 5, 6 <-> 7, 8 <-> 9), or -1. */
/* ours */
int nd_trx_partner_type(int module_type);

/* ------------------------------------------------------------------------
** Records
*/
/* A point of the node canvas: the layout of the toolkit's point. */
typedef struct NdT_Pos {
    short x;
    short y;
} NdT_Pos;

typedef struct NdT_Module {
    int id;
    int type;        /* NdC_Module_* */
    int select_info; /* -2 selected, -1 not */
    NdT_Pos pos;
    ObjT_Object *attr_obj; /* owned by the module */
    void *icon;            /* the toolkit's icon record, or null */
    int mark;
} NdT_Module;

typedef struct NdT_Connection {
    int id;
    int src_module_id;
    int dest_module_id;
    int type; /* NdC_Conn_* */
    int select_info;
    ObjT_Object *attr_obj; /* owned by the connection */
    HuxT_Path path;        /* the drawn polyline: points (HuxT_Point *, in
                              drawing order, owned by the connection), their
                              count and the colour the path is drawn in */
} NdT_Connection;

/* Icon names of the node types, documentation file and tooltip; each a
** Kel_Alloc_Memory text owned by the record, or null.  A missing or
** empty icon name means the node type is not supported. */
typedef struct NdT_Model_Data {
    char *fixed_icon;
    char *mobile_icon;
    char *sat_icon;
    char *doc_file;
    char *tooltip;
} NdT_Model_Data;

typedef struct NdT_Model {
    KelT_Ll_Desc *modules; /* NdT_Module *, in creation order */
    int next_module_id;
    KelT_Ll_Desc *connections; /* NdT_Connection * */
    int next_connection_id;
    KelT_Ll_Desc *annotations; /* annotation objects (the annotation section's) */
    char name[128];
    int saved;
    int locked;
    KelT_Textlist *processes;
    KelT_Ll_Desc *promoted_stats; /* StatT_Intf_Desc *, or null */
    KelT_Textlist *keywords;
    KelT_Textlist *comments;
    NdT_Model_Data node_type_icons;
    int backed_up;
    KelT_Ll_Desc *model_attrs; /* attribute definitions, or null */
    void *model_attrs_dbox;
    KelT_Ll_Desc *intf_descs; /* interface descriptions, or null */
    int ids_visible;
    void *assignments; /* core assignment list (KelT_Ll_Desc * of
                          ObjT_Attr_Assign *), or null */
    void *selfdesc;    /* NdT_Selfdesc * (yarutl_node_edit.h), or null */
    int new_file;
    int selfdesc_db_current;
    void *stat_dbox;
    void *yar_kept[4]; /* kept */
} NdT_Model;

/* ------------------------------------------------------------------------
** Models, modules and connections
*/
/* Makes the model empty: lists created, ids 0, icons "fixed_comm",
** "mobile_comm" and "sat_comm", unsaved.  A model that still holds objects
** is emptied first; name and locked are left as they are.  1, or -1 when
** memory runs out. */
int nd_model_init(NdT_Model *model);
/* Frees every module, connection, list and text of the model; the record
** stays with name and locked kept.  Null does nothing. */
void nd_model_free(NdT_Model *model);
/* A new zero-filled model named "unnamed" and initialised, or null; freed
** with nd_model_destroy (nd_model_free and the record). */
/* ours */
NdT_Model *nd_model_create(void);
/* ours */
void nd_model_destroy(NdT_Model *model);

/* A module of the kind with its attribute object (named name when not
** null), not yet in a model; null when memory runs out or the kind is
** unknown.  nd_module_dealloc frees it with its object. */
NdT_Module *nd_module_alloc(int type, const char *name);
void nd_module_dealloc(NdT_Module *module);
/* Appends the module with the model's next module id: 1 or -1. */
/* ours */
int nd_module_add(NdT_Model *model, NdT_Module *module);
/* The module of that id, or null. */
NdT_Module *nd_module_id_to_ptr(NdT_Model *model, int id);
/* The first module of the kind (-1: any kind) whose "name" is name, or
** null. */
/* ours */
NdT_Module *nd_module_find_by_name(NdT_Model *model, int type, const char *name);

/* A connection of the kind between two module ids, not yet in a model;
** null when memory runs out.  nd_connection_dealloc frees it. */
NdT_Connection *nd_connection_alloc(int type, int src_module_id, int dest_module_id);
void nd_connection_dealloc(NdT_Connection *conn);
/* Appends the connection with the model's next connection id: 1, or -1
** (also when an end names no module of the model). */
/* ours */
int nd_connection_add(NdT_Model *model, NdT_Connection *conn);

/* ------------------------------------------------------------------------
** Node model file (typed-file kind 6): docs/node-model-file.md
*/
/* Reads the file of the name into the model, which must be empty (after
** nd_model_free).  With lock_flag 1 the file is locked and the lock word
** goes to locked.  On any failure an error print says why and the model is
** left empty; -1. */
int nd_model_read_file(NdT_Model *model, const char *name, int lock_flag);
/* Writes the model under its name, atomically: 1, or -1 (old file kept). */
int nd_model_write_file(NdT_Model *model);
/* The same on memory: a new Kel_Alloc_Memory text (NUL-terminated, length
** in *size_out), and a reader of such a text (source names it in error
** prints). */
/* ours */
char *nd_model_file_text(NdT_Model *model, size_t *size_out);
/* ours */
int nd_model_file_text_read(NdT_Model *model, const char *text, size_t size, const char *source);

/* Depot of node models (NdT_Model, read from kind-6 files). */
extern YarT_Depot *YarI_Node_Model_Depot;

/* *model_out receives the node model of the name from the node model depot
** (read on first use, kept by the depot: never free it).  1, or -1 with
** *model_out null when it cannot be read. */
int nt_node_base_model_read(const char *model_name, NdT_Model **model_out);

/* ------------------------------------------------------------------------
** Transceiver objects and channel packet formats
*/
/* One transceiver of a node: a module of the requested kind alone (count
** 1), or paired with the module of the opposite direction that an
** association of the node model joins it to (count 2, the requested kind
** first).  chanobj are the modules' channel 0 row objects ("data rate",
** "packet formats"), owned by the node model in the depot.  flags are the
** network editor's cache bits (1 free at site a, 2 free at site b, 4
** compatible with the link). */
typedef struct NtT_Trx_Object {
    int count;
    char trx_name[2][256];
    ObjT_Object *chanobj[2];
    int flags;
} NtT_Trx_Object;

/* Appends to list (NtT_Trx_Object *, Kel_Alloc_Memory records the caller
** frees with nd_chanobjs_list_free) the transceivers of module kind
** trx_type of the node model model_name: one single object per module of
** the kind, in module order, then one pair per association that joins such
** a module to a module of the partner kind, in connection order.  A module
** without a channel row is left out.  option: 0.  1, or -1 when the model
** cannot be read (list unchanged) or memory runs out. */
int nd_chanobjs_obtain(const char *model_name, int trx_type, KelT_Ll_Desc *list, int option);
/* Clears the flags of every object of the list. */
void nd_chanobjs_flags_reset(KelT_Ll_Desc *list);
/* Frees the objects of the list and empties it (the list stays). */
/* ours */
void nd_chanobjs_list_free(KelT_Ll_Desc *list);

/* The packet format list of a comma-separated text: a new text list of the
** names with blanks around each trimmed and empty names dropped (null text:
** empty list); null when memory runs out. */
KelT_Textlist *nd_chanobj_pf_string_to_tl_convert(const char *text);
/* Destroy and copy procedures of a generic data structure holding such a
** list. */
void nd_chanobj_pf_destroy(void *tlist);
void *nd_chanobj_pf_copy(const void *tlist);
/* A new generic data structure holding the list of the text, with the two
** procedures above; null when memory runs out. */
/* ours */
ObjT_Gen_DS *nd_chanobj_pf_gen_ds_create(const char *text);
/* Installs the format list of the channel object's "packet formats" text
** as that attribute's auxiliary data (replacing an older one): 1, or -1
** when the object has no such attribute or memory runs out. */
int nd_chanobj_pf_aspec_set(ObjT_Object *chanobj);
/* The list installed behind an attribute value, or null. */
/* ours */
KelT_Textlist *nd_chanobj_pf_list_get(const ObjT_Attr_Value *value);

/* *names receives a new text list (the caller's) of the "name" of every
** module of kind trx_type of the node model, in module order.  1, or -1
** when the model cannot be read (*names null). */
int nd_modnames_obtain(const char *model_name, int trx_type, KelT_Textlist **names);

/* ------------------------------------------------------------------------
** Network side
*/
/* Brings the link's attributes up to date from its link model.  Link
** models are kept as names only (typed-file kind 50): a link whose "model"
** is empty or "NONE" has nothing to update; a named model must exist as a
** file.  option: 0.  1, or -1 when the link model cannot be read. */
int nt_attr_link_update(NtT_Model *model, NtT_Link *link, int option);
/* The same for a node from its node model ("model", typed-file kind 6, or
** a derived node model, kind 49): 1 when it names none or the file exists,
** -1 otherwise (also for a null site).  A subnet has nothing to update: 1. */
int nt_attr_site_update(NtT_Model *model, NtT_Site *site);
/* Ours (not of the outside library's contract): while held, the two
** updates above answer whether a model file exists from what they found
** the first time they asked for that kind and name, so that a caller
** making many objects of a few models in one step asks the file system
** once per model.  The holder must not write or remove model files in
** between; holds nest, and the answers are forgotten when the last one is
** released. */
void nt_attr_update_cache_hold(void);
void nt_attr_update_cache_release(void);
/* Follows a dotted name ("sub.inner.node") down from the subnet parent_id:
** each field names a site of the subnet reached so far.  1 with *site_out,
** or -1 (null) when a field names no site or a non-final one no subnet. */
int nt_site_find_by_name(NtT_Model *model, int parent_id, const char *name, NtT_Site **site_out);
/* Appends to list the names of the sites below the subnet (in model order,
** deeper levels after their subnet's own sites), each as prefix, ".",
** then the names of any subnets between, then the site's name; nodes_only
** 1 lists nodes only.  Returns the number of names appended. */
int nt_tree_child_names_get(NtT_Model *model, NtT_Site *subnet, KelT_Textlist *list, int nodes_only,
                            const char *prefix);
/* Sorts a list of object names (Kel_String_Order). */
void nt_object_name_list_sort(KelT_Textlist *list);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_NODE_H */
