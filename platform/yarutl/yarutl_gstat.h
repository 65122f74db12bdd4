/*
** Model utilities, statistics gathering section: the global, node and link
** statistics that a network model's objects, a process model and a probe
** model's probes offer, and the merging of statistic description lists.
**
** Not part of yarutl.h: its callers include it.
**
** Names this stand-in invented carry the tag "ours" in a comment line just
** before their declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_GSTAT_H
#define YARUTL_GSTAT_H

#include "kel.h"
#include "yarutl_net.h"
#include "yarutl_probe.h"
#include "yarutl_stat.h"

#ifdef __cplusplus
extern "C" {
#endif

/* With flag 1, removes and destroys every description of list that repeats
** an earlier one's name and group (other is not changed; its statistics
** are added by Stat_Desc_List_Concat_Unique); any other flag does
** nothing.  1, or -1 for a null list. */
int Stat_Desc_List_Filter(KelT_Ll_Desc *list, const KelT_Ll_Desc *other, int flag);
/* Appends copies of the descriptions of other whose name and group the
** list lacks (so a repeat within other is added once).  1, or -1 when
** memory runs out or the list is null. */
int Stat_Desc_List_Concat_Unique(KelT_Ll_Desc *list, const KelT_Ll_Desc *other);

/* Appends to global_list the global statistics that the process model of
** that name declares, and those of the child processes it names, each
** process read once: visited (a text list, empty before the first call,
** destroyed by the caller after the last) keeps the names read.  A process
** model that cannot be read adds nothing.  1, or -1 for a null list. */
int pr_stat_desc_global_list_build(KelT_Textlist *visited, KelT_Ll_Desc *global_list,
                                   const char *process_model_name);
/* The process model file does not carry statistic declarations yet: the
** global statistics of a process model are those its file's reader gives
** and those registered here (a copy; null removes them).  1 or -1. */
/* ours */
int YarX_Process_Model_Global_Stats_Set(const char *process_name, const KelT_Ll_Desc *stats);
/* ours */
void YarX_Process_Model_Global_Stats_Clear(void);

/* Fills the lists (any may be null) with what the network model's objects
** offer: the global statistics of the process models of every node's
** processors, queues and external systems, the node statistics of every
** node's node model and the statistics of every link's kind, each once.
** Nodes whose node model cannot be read add nothing.  While the model has
** a progress procedure it is told the number of nodes, one advance per
** node and the end.  1, or -1 when memory runs out. */
int Nt_Model_Globstat_Lists_Get(NtT_Model *model, KelT_Ll_Desc *global_list,
                                KelT_Ll_Desc *node_list, KelT_Ll_Desc *link_list);

/* Appends to the lists (any may be null) a description of the statistic of
** each probe of the model: global statistic probes to the first, node
** statistic probes to the second, link statistic probes to the third; the
** description takes the probe's "statistic", "group", "capture mode"
** and "draw style".  1, or -1 when memory runs out. */
int Pb_Objbase_Stat_Desc_List_Get(PbT_Model *model, KelT_Ll_Desc *global_list,
                                  KelT_Ll_Desc *node_list, KelT_Ll_Desc *link_list);

/* Probe model records that their holder hands on (the report probe
** models of the report browser): a Kel_Alloc_Memory record initialised
** by pb_model_init with the type, or null; pb_model_destroy frees one
** (pb_model_free, then the record); null does nothing. */
/* ours */
PbT_Model *pb_model_create(int model_type);
void pb_model_destroy(PbT_Model *model);
/* Writes the model as a file of the typed-file kind, which must be its
** type's (pb_model_type_to_tfile_type): pb_model_write_file.  -1
** with an error print for another kind. */
int Pb_Model_Write_File(PbT_Model *model, int kind);

/* Uses of a depot's model, registered while a caller examines it. */
int mdep_use_register(YarT_Depot *depot, const char *name);
int mdep_use_deregister(YarT_Depot *depot, const char *name);
/* The uses of the name now registered with the depot. */
/* ours */
int YarX_Depot_Use_Count(YarT_Depot *depot, const char *name);

#ifdef __cplusplus
}
#endif

#endif
