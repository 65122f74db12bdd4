/*
** Model utilities, model data section: what the network editor reads of
** node and link models without opening them in full (the icon names of
** the object kinds a model supports, its documentation file and tooltip),
** the link model depot, the derived model readers, the node model's
** process references, the refresh of an object's attributes from its
** model, and the vector speed texts of mobile sites.
**
** Files: the link model file (kind 50, docs/link-model-file.md) and the
** derived node and link model files (kinds 49, 51, docs/derived-model-file.md).
** The self-description readers and writers of both derived kinds live in
** yarutl_node_file_ext.cpp, beside the node model file's.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_MDATA_H
#define YARUTL_MDATA_H

#include <stddef.h>

#include "kel.h"
#include "obj.h"
#include "yarutl_net.h"
#include "yarutl_node.h"
#include "yarutl_stat.h"

#ifdef __cplusplus
extern "C" {
#endif

#define NDC_DERIV_MODEL_FILE_KIND 49
#define NTC_LINK_MODEL_FILE_KIND 50
#define NTC_DERIV_LINK_MODEL_FILE_KIND 51
/* (ours) The latest link model file version this release reads
** (docs/link-model-file.md); a later one is refused. */
#define NTC_LINK_MODEL_VERSION 6

/* ------------------------------------------------------------------------
** Node model data
*/
/* *data_out receives a new copy of the node model's data (kind-6 file),
** freed with nd_model_data_destroy; null when the model cannot be read. */
void nd_model_mdl_data_get(const char *name, NdT_Model_Data **data_out);
void nd_model_data_destroy(NdT_Model_Data *data);
/* Reader of derived node model files for obj_deriv_mod_tfile_read: leaves
** a new NdT_Model_Data in state->model_data; 1, or -1 for a text that does
** not read (nothing left behind). */
int nd_file_model_data_read(ObjT_Deriv_Mod *state, const char *text, size_t size);
/* Writer of a derived node model file's model data for
** obj_deriv_mod_tfile_write: the member "data" of the record's
** NdT_Model_Data (docs/derived-model-file.md).  1 or -1. */
int nd_file_model_data_write(ObjT_Deriv_Mod *record, char **members_out);
/* The node types the data supports: 1 fixed, 2 mobile, 4 satellite. */
int nd_model_data_nd_types_supported(const NdT_Model_Data *data);
/* ------------------------------------------------------------------------
** The model data cache (yarutl_mdata_cache.cpp): keywords, icon names,
** documentation file and tooltip of node and derived node models (kind 6
** tried first, then 49) and of link and derived link models (kind 50
** first, then 51), kept per file and reread only when the file changed.
** A model file that exists but does not read is not passed over to the
** derived one.
*/
/* The icon names, doc file and tooltip of a node model into the buffers
** given (OBJC_TEXT_SIZE bytes each; null buffers are skipped; an empty icon
** name: the kind is not supported).  1, or -1 when the model does not read
** (buffers untouched). */
int nd_model_data_icon_names_get(const char *name, char *fixed, char *mobile, char *sat,
                                 char *doc_file, char *tooltip);
/* The same for a link model: simplex, duplex, bus and bus tap icon names. */
int nt_link_model_data_icon_names_get(const char *name, char *simplex, char *duplex, char *bus,
                                      char *tap, char *doc_file, char *tooltip);
/* Appends the model's keywords to list (null: only the answer): 1, or -1
** when the model does not read (list untouched) or memory runs out. */
int nd_model_read_keywords(const char *name, KelT_Textlist *list);
int nt_link_model_read_keywords(const char *name, KelT_Textlist *list);
/* 1 when the name is one of the link statistic groups of a results file,
** the groups under which a link collects its statistics: "point-to-point",
** "bus", "bus transceiver" and "radio link" (exact, case included); else
** 0, also for null. */
/* ours: the group names */
int nt_link_stat_groupname_is(const char *group_name);
/* Replace the cache's entry of the derived node model of that name by the
** data (icon names, doc file, tooltip) or the keywords given, for the file
** as it now is on disk: call them after writing that file.  1, or -1. */
int nd_model_mdl_data_cache_elem_replace(const char *name, const NdT_Model_Data *data);
int nd_model_keywords_cache_elem_replace(const char *name, const KelT_Textlist *keywords);
/* Forgets the derived node models of the cache (reread on next use). */
void nd_model_dmod_cache_clear(void);
/* Nonzero while the cache holds no model yet (the first questions read
** every file asked about). */
int nd_model_mdl_data_cache_empty(void);
/* Files read into the cache since the start of the process, and a cache
** emptied (tests, benchmarks). */
/* ours */
long YarX_Mdata_Cache_Reads(void);
/* ours */
void YarX_Mdata_Cache_Clear(void);

/* Appends the node model's process models to refs (each once). */
void nd_refs_process_get(NdT_Model *node_model, KelT_Textlist *refs);

/* ------------------------------------------------------------------------
** Link model data
*/
typedef struct NtT_Link_Model_Data {
    char *simplex_icon; /* each a Kel_Alloc_Memory text owned here, or null */
    char *duplex_icon;
    char *bus_icon;
    char *tap_icon;
    char *doc_file;
    char *tooltip;
} NtT_Link_Model_Data;

/* What the link model depot keeps of a link model (kind-50 file,
** docs/link-model-file.md): its keywords, comments, data record,
** self-description, the attributes a link of the model offers and the
** model's assignments of them, each owned by the record (the lists and
** the self-description may be empty, never null). */
/* ours */
typedef struct NtT_Link_Model {
    KelT_Textlist *keywords;
    KelT_Textlist *comments;
    NtT_Link_Model_Data *data;
    SelfdescT_Base *selfdesc;
    KelT_Ll_Desc *attr_defs;   /* AttrT_Def *, owned (obj_attrdlist_destroy) */
    KelT_Ll_Desc *assignments; /* ObjT_Attr_Assign *, owned */
} NtT_Link_Model;

/* Depot of link models (NtT_Link_Model, read from kind-50 files). */
extern YarT_Depot *YarI_Link_Model_Depot;

/* A new copy of the link model's data, as for node models. */
void nt_link_model_data_get(const char *name, NtT_Link_Model_Data **data_out);
void nt_link_model_data_destroy(NtT_Link_Model_Data *data);
/* Appends the comments of the link model (kind 50) of that name to
** comments: 1, or -1 when the model does not read (or memory runs out,
** the lines appended so far kept). */
int nt_link_model_read_comments(const char *name, KelT_Textlist *comments);
/* Reader and writer of a derived link model file's model data, as for
** derived node models (docs/derived-model-file.md). */
int nt_link_model_data_file_read(ObjT_Deriv_Mod *state, const char *text, size_t size);
int nt_link_model_data_file_write(ObjT_Deriv_Mod *record, char **members_out);
/* The link types the data supports: 16 simplex, 32 duplex, 64 bus, 128
** bus tap. */
int nt_link_model_data_link_types_supported(const NtT_Link_Model_Data *data);
/* A new copy of the self-description of the link model (kind 50) of that
** name, empty when it has none; null when it does not read.  For
** obj_deriv_mod_read, the base model's end of a derived link model's
** parent chain. */
void *nt_link_model_selfdesc_get(const char *name);
/* The attributes a link of the link model (kind 50) of that name offers:
** appended to attr_defs as new definitions (obj_attrdlist_destroy), and
** copies of the model's assignments to assignments (may be null).  1, or
** -1 when the model does not read.  The attribute procedure of
** obj_deriv_mod_read for link models, as nd_model_attrs_get for nodes. */
/* ours */
int nt_link_model_attrs_get(const char *name, KelT_Ll_Desc *attr_defs, KelT_Ll_Desc *assignments);
/* Reader and writer of a derived link model file's self-description
** ("selfdesc_inherited", "selfdesc": one SelfdescT_Base) for
** obj_deriv_mod_tfile_read / _write and obj_deriv_mod_read: as
** Nd_File_Selfdesc_Read and Nd_File_Selfdesc_Write for derived node
** models. */
int Selfdesc_File_Base_Read(ObjT_Deriv_Mod *record, const char *text, size_t size);
int Selfdesc_File_Base_Write(ObjT_Deriv_Mod *record, char **members_out);
/* The cache entries of derived link models, as for derived node models. */
int nt_link_model_data_cache_elem_replace(const char *name, const NtT_Link_Model_Data *data);
int nt_link_model_keywords_cache_elem_replace(const char *name, const KelT_Textlist *keywords);
void nt_link_model_dmod_cache_clear(void);

/* ------------------------------------------------------------------------
** Attributes from models
*/
/* Bring the object's model-given attributes in line with its (new) model.
** Node models keep no attribute sets in this library yet: the site update
** leaves the object as it is.  A link model file's "attributes"
** (docs/link-model-file.md) are stored into the object of a link whose
** "model" names it, without handlers; an attribute the object lacks is
** left out.  Both answer 1 (-1 for a null object). */
int nt_object_attr_site_update(NtT_Model *model, NtT_Site *site, ObjT_Object *obj, int option);
int nt_object_attr_link_update(NtT_Model *model, NtT_Link *link, ObjT_Object *obj, int option);

/* ------------------------------------------------------------------------
** Vector speeds ("ground speed", "ascent rate" of mobile sites)
**
** A value text is a number and either one speed unit ("12.5 knots") or a
** length unit per time unit ("3 meters/second").  An empty text is 0 in
** the first speed unit.
*/
extern const char *const NtI_Vector_Speed_Strings[];
extern const int NtI_Vector_Speed_Strings_Count;
extern const char *const NtI_Vector_Length_Strings[];
extern const int NtI_Vector_Length_Strings_Count;
extern const char *const NtI_Vector_Time_Strings[];
extern const int NtI_Vector_Time_Strings_Count;

/* Splits a value text: *is_speed 1 for a speed unit (with *speed_index),
** 0 for length per time (*length_index, *time_index); unused indexes 0.
** 1, or -1 for a text that does not read (outputs as for an empty text). */
int Nt_Vector_Speed_Parse(const char *text, int *is_speed, double *value, int *speed_index,
                          int *length_index, int *time_index);
/* Writes the value text into out (OBJC_TEXT_SIZE); indexes out of range
** count as 0. */
void Nt_Vector_Speed_Format(int is_speed, double value, int speed_index, int length_index,
                            int time_index, char *out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_MDATA_H */
