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

/* The statistics a module offers as a statistic wire's source: for a
** processor, queue or external system those its process model declares
** (a list registered with YarX_Process_Model_Stats_Set under the module's
** "process model", else the local statistics of that process model's
** file), for
** the generators the names of NdI_Module_Stat_Table, else none.  A new
** list (StatT_Desc, group empty, count 0 for the table's names), or null
** when memory runs out. */
KelT_Ll_Desc *Nd_Module_Stat_Desc_List_Get(NdT_Module *module);
/* The statistics of the module's submodule named by text (a subqueue or
** channel: the names of NdI_Submod_Stat_Table; "esys": the external
** system's ports, none in this stand-in).  A new list, or null. */
KelT_Ll_Desc *Nd_Submodule_Stat_Desc_List_Get(NdT_Module *module, const char *submodule);
/* The node statistics of a node model: one description per promoted
** statistic (its promoted name, or the original name when that is empty;
** its promoted group; the promoted description when it overrides; its
** capture mode and draw style).  A new list, or null when memory runs out. */
/* ours */
KelT_Ll_Desc *Nd_Model_Stat_Desc_List_Get(NdT_Model *model);
/* The model's modules in order: a new list (Kel_Ll_Destroy) of the model's
** own module records. */
/* ours */
KelT_Ll_Desc *Nd_Module_List_Get(NdT_Model *model);
/* The names of the module's submodules: "subqueue" for a queue, "channel"
** for the transmitters and receivers, "esys" for an external system, none
** for the others.  A new text list (Kel_Textlist_Destroy), or null. */
/* ours */
KelT_Textlist *Nd_Submodule_Name_List_Get(NdT_Module *module);
/* The statistics of a link kind (0 simplex and 1 duplex point-to-point, 2
** bus, 3 bus tap; the tap has none): a new list, empty for any other
** kind, or null when memory runs out. */
/* ours */
KelT_Ll_Desc *Nt_Link_Stat_Desc_List_Get(int link_kind);
/* Appends to list the statistics of every module of the model, each
** description's group the module's name; 1, or -1 when memory runs out. */
int nd_stat_mod_desc_list_obtain(NdT_Model *model, KelT_Ll_Desc *list);
/* (ours) Registers a copy of the statistic list as the statistics of the
** process model of that name (null removes it); 1 or -1.
** YarX_Process_Model_Stats_Clear forgets them all. */
int YarX_Process_Model_Stats_Set(const char *process_name, const KelT_Ll_Desc *stats);
void YarX_Process_Model_Stats_Clear(void);

/* Drops the depot's entry for the name (yardep_replace under the name the
** editors call it by).  1. */
int mdep_replace(YarT_Depot *depot, const char *name);

/* The self-description database: told with 0 that it no longer matches the
** model files on disk. */
void Selfdesc_Database_Up_To_Date_Set(int up_to_date);
/* Non-zero while the flag says the database matches the model files. */
int Selfdesc_Database_Is_Up_To_Date(void);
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
/* Brings a module's attributes up to date with its process model (read
** through YarI_Process_Model_Depot); a null name or "NONE": with the
** module's kind alone (a process model named that cannot be read leaves
** the module as it is).  A processor,
** queue or external system module then carries, as its user attributes,
** the process model's model attributes as its interface shows them
** (renamed and merged by attr_intf_descs, those attr_assigns hides left
** out), each holding the process's initial value: promoted, an
** assignment's value, else the definition's default.  Attributes of an
** earlier process model it lacks go; a value the module's user gave
** (ObjC_Value_Local or ObjC_Value_Set) stays while its name and type do.
** Attributes of the kind the process sets or hides take its value unless
** the user gave one.  Other kinds are left as they are.  1, or -1 for a
** null module or when memory runs out.  option is 0. */
int nd_attr_module_update(NdT_Module *module, const char *process_name, int option);
/* The same on an attribute object of a module of the kind. */
int nd_object_attr_module_update(ObjT_Object *obj, int type, const char *process_name, int option);
/* Brings a statistic wire's attributes up to date with its source module
** (as nd_attr_module_update left it): a "submodule" naming a subqueue or
** channel the module no longer has becomes "NONE" ("channel [0]" for a
** module with channels), and a "src stat" (with "submodule" "NONE") that
** the source's process model no longer declares becomes "NONE" (one that
** cannot be read leaves it).  Other
** connections are left as they are.  1, or -1 for a null connection. */
int nd_connection_update(NdT_Model *model, NdT_Connection *conn);
/* Appends to list (AttrT_Def *, owned by the object library) the attribute
** definitions the objects of the network kinds carry, each name once (the
** first kind's definition of a name; one the list holds already is not
** added).  kind is a set of bits: 1 fixed, 2 mobile, 4 satellite node, 8
** the subnets, 16 simplex, 32 duplex point-to-point, 64 bus, 128 bus tap
** link (7 a node of a network model, 240 a link, 255 every object).  1,
** or -1 for no kind or another bit, or when memory runs out. */
int nt_attr_inst_attrs_get(int kind, KelT_Ll_Desc *list);
/* Appends to list a new definition (freed with obj_attr_def_free_contents)
** of every attribute that a module of the node model promotes, named
** "<module name>.<attribute>": the number appended, or -1. */
int nd_mdlp_attrs_obtain(NdT_Model *model, KelT_Ll_Desc *list);
/* Appends to names the names of those attributes, each once (a name the
** list holds already is not added again): 1, or -1 as above. */
int nt_attr_inst_attrs_names_get(int kind, KelT_Textlist *names);
/* The attributes a node of the base node model of that name offers (the
** node attributes of a network model that are promoted and those its
** modules promote, seen through the model's interface descriptions):
** appended to attr_defs as new definitions (obj_attrdlist_destroy), and
** copies of the model's assignments to assignments (may be null).  1, or
** -1 when the model cannot be read.  The attribute procedure of
** obj_deriv_mod_read for node models. */
int nd_model_attrs_get(const char *name, KelT_Ll_Desc *attr_defs, KelT_Ll_Desc *assignments);
/* The same for the objects of a node model: kind 0x200003 is a processor
** module (its row's definitions), 0xFFFFFF every module (with its
** channels) and connection kind.  1, or -1 for another kind or when
** memory runs out. */
int nd_attr_inst_attrs_get(int kind, KelT_Ll_Desc *list);
/* Appends to names the names of those attributes, each once: 1, or -1 as
** above. */
int nd_attr_inst_attrs_names_get(int kind, KelT_Textlist *names);

/* ------------------------------------------------------------------------
** Self-description of a node model: a core and an ordered list of port
** sets, each with its own base.  A port set names a range of transceiver
** ports: its transmitter and receiver name texts may hold the token "<n>",
** which stands for the range.
*/
typedef struct NdT_Selfdesc_Portgroup {
    SelfdescT_Base *selfdesc; /* owned by the record */
    char *xmit_name;          /* Kel_Alloc_Memory texts owned by the record */
    char *rcv_name;
    int from; /* inclusive range of port indexes */
    int to;
    int padding; /* digit width of written indexes (0: as they come) */
} NdT_Selfdesc_Portgroup;

typedef struct NdT_Selfdesc {
    SelfdescT_Base *core;     /* owned */
    KelT_Ll_Desc *portgroups; /* NdT_Selfdesc_Portgroup *, owned, in order */
    void *dbox;               /* the dialog open on this record, or null */
} NdT_Selfdesc;

/* An empty self-description (empty core, no port sets), or null. */
NdT_Selfdesc *Nd_Selfdesc_Create(void);
/* Frees the core, every port set and the record; null does nothing. */
void Nd_Selfdesc_Destroy(NdT_Selfdesc *selfdesc);
/* (ours) A deep copy (the open-dialog mark not copied), or null. */
NdT_Selfdesc *Nd_Selfdesc_Copy(const NdT_Selfdesc *selfdesc);
/* A port set with empty names, range 0 to 0, padding 0 and an empty base,
** in no list; null when memory runs out. */
NdT_Selfdesc_Portgroup *nd_selfdesc_portgroup_create(void);
/* (ours) Frees a port set with its texts and base; null does nothing. */
void nd_selfdesc_portgroup_destroy(NdT_Selfdesc_Portgroup *group);
/* Writes value into text (at least 16 bytes) in decimal, with leading
** zeros up to padding digits; answers text. */
char *Nd_Selfdesc_Int_To_Padded_Str(int value, int padding, char *text);
/* The padding two typed bounds ask for: when either text (after blanks)
** begins with a zero followed by more digits ("00", "007"), the length of
** the longer digit run; else 0 (no padding). */
int Nd_Selfdesc_Padding_Calculate(const char *from_text, const char *to_text);

/* Reader of a derived node model file's self-description for
** obj_deriv_mod_read (docs/derived-model-file.md): stores into the record
** the file's "selfdesc_inherited" flag and, when the file holds one, a new
** NdT_Selfdesc (the caller owns it).  1, or -1 for a text that does not
** read (the record unchanged). */
int Nd_File_Selfdesc_Read(ObjT_Deriv_Mod *record, const char *text, size_t size);
/* Writer of the same members for obj_deriv_mod_tfile_write: the flag, and
** the record's NdT_Selfdesc when not inherited.  1 or -1. */
int Nd_File_Selfdesc_Write(ObjT_Deriv_Mod *record, char **members_out);
/* Self-description accessor for obj_deriv_mod_read: a new copy of the
** self-description of the node model of that name (an empty one when the
** model has none), or null when the model cannot be read. */
void *Nd_Model_Selfdesc_Get(const char *name);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_NODE_EDIT_H */
