/*
** Model utilities, node editor section: what the node editor reads of the
** model utilities beyond the node record itself: the attribute definitions
** of each module kind, the port index of a stream port text, the statistic
** names of module kinds and their submodules, the model depot's replace
** under the editor's name for it, the self-description database flag, the
** reference list of a node model, the node attributes a network node
** carries, and the node model's self-description record.
**
** Functions marked "(ours)" are not part of the model utilities' contract;
** tests and the stand-in use them.
*/
#ifndef YARUTL_NODE_EDIT_H
#define YARUTL_NODE_EDIT_H

#include "kel.h"
#include "obj.h"
#include "yarutl_node.h"
#include "yarutl_stat.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The run-time attribute definitions of module kind `kind` (0 to 11) and
** their count: the object table row of the kind, or the section's built-in
** set while that row has none.  1, or -1 for an unknown kind. */
int nd_module_attr_info(int kind, AttrT_Def **defs_out, int *count_out);

/* The port index a "src stream" or "dest stream" value names: a plain
** decimal ("3") or a port text with the index in brackets ("src stream
** [3]").  -1 for a null text or one that names no index. */
int nd_attr_strm_index_get(const char *text);

/* The statistic names of a module kind (NdI_Module_Stat_Table) and of the
** submodule of a kind (subqueue or channel, NdI_Submod_Stat_Table), each a
** null-terminated array whose first name is the default; null where the
** kind has none.  Indexed by module kind 0 to 11. */
extern const char *const *const NdI_Module_Stat_Table[NDC_MODULE_KIND_COUNT];
extern const char *const *const NdI_Submod_Stat_Table[NDC_MODULE_KIND_COUNT];

/* Drops the depot's entry for the name (yardep_replace under the name the
** editors call it by).  1. */
int mdep_replace(YarT_Depot *depot, const char *name);

/* The self-description database: told with 0 that it no longer matches the
** model files on disk. */
void Selfdesc_Database_Up_To_Date_Set(int up_to_date);
/* (ours) The flag as last set (1 at start), and the number of times it
** was set to 0, for tests. */
int YarX_Selfdesc_Database_Up_To_Date_Get(void);
int YarX_Selfdesc_Database_Outdated_Count(void);

/* Drops the node model's references to other models (nothing is cached by
** this stand-in, so nothing is kept). */
void nd_refs_deregister(NdT_Model *model);

/* Registers a process model name among the node model's references (its
** processes list, each name once): 1, or -1 for a null or empty name,
** "NONE", or when memory runs out. */
int nd_refs_new_process_reg(NdT_Model *model, const char *process_name);
/* Brings a module's attributes up to date with its process model (the
** model attributes the process model promotes); a null name: with the
** module's kind alone.  This stand-in reads no process models: the
** attributes stay as they are.  1, or -1 for a null module. */
int nd_attr_module_update(NdT_Module *module, const char *process_name, int option);
/* The same on an attribute object of a module of the kind. */
int nd_object_attr_module_update(ObjT_Object *obj, int type, const char *process_name, int option);
/* Brings a connection's attributes up to date with its end modules
** (nothing to do in this stand-in): 1, or -1 for a null connection. */
int nd_connection_update(NdT_Model *model, NdT_Connection *conn);
/* Appends to list (AttrT_Def *, owned by the object library) the attribute
** definitions an object of the network kind carries; kind 7 is a node of a
** network model (the fixed node's definitions).  1, or -1 for an unknown
** kind or when memory runs out. */
int nt_attr_inst_attrs_get(int kind, KelT_Ll_Desc *list);
/* The same for a module instance of a node model: kind 0x200003 is a
** processor module (its row's definitions).  1, or -1 for an unknown kind
** or when memory runs out. */
int nd_attr_inst_attrs_get(int kind, KelT_Ll_Desc *list);

/* ------------------------------------------------------------------------
** Self-description of a node model: a core and an ordered list of port
** sets, each with its own base.
*/
typedef struct NdT_Selfdesc_Port_Set {
    char *name;           /* Kel_Alloc_Memory text owned by the record */
    SelfdescT_Base *base; /* owned by the record */
} NdT_Selfdesc_Port_Set;

typedef struct NdT_Selfdesc {
    SelfdescT_Base *core;    /* owned */
    KelT_Ll_Desc *port_sets; /* NdT_Selfdesc_Port_Set *, owned, in order */
} NdT_Selfdesc;

/* (ours) An empty self-description (empty core, no port sets), or null. */
NdT_Selfdesc *Nd_Selfdesc_Create(void);
/* (ours) Frees the core, every port set and the record; null does
** nothing. */
void Nd_Selfdesc_Destroy(NdT_Selfdesc *selfdesc);
/* (ours) Appends a port set of that name with an empty base: the new set, or null
** when memory runs out (the self-description is then unchanged). */
NdT_Selfdesc_Port_Set *Nd_Selfdesc_Port_Set_Add(NdT_Selfdesc *selfdesc, const char *name);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_NODE_EDIT_H */
