/*
** Model utilities, statistic lists: the statistics a node model, a link
** kind and a network offer, as lists of statistic descriptions (StatT_Desc)
** that the caller destroys with Stat_Desc_List_Destroy.  Module statistics
** come from the process models the modules name (their local statistics),
** global statistics from the process models of every node of a network.
*/
#ifndef YARUTL_STATDESC_H
#define YARUTL_STATDESC_H

#include "kel.h"
#include "yarutl_net.h"
#include "yarutl_node.h"
#include "yarutl_stat.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The statistics the node model promotes: each under its promoted name and
** group (the original's where these are empty), with the capture mode and
** draw style the promotion gives and the count, bounds and description
** lines of the module statistic it promotes (the promotion's own lines
** when it overrides them).  A new list, or null when memory runs out. */
KelT_Ll_Desc *Nd_Model_Stat_Desc_List_Get(NdT_Model *model);

/* The statistics of links of the kind (NtC_Link_Simplex ... NtC_Link_Tap;
** a bus tap offers its bus's): a new list, empty for an unknown kind, or
** null when memory runs out. */
KelT_Ll_Desc *Nt_Link_Stat_Desc_List_Get(int link_kind);

/* Appends to glist the global statistics that the process models of the
** network's node modules declare, to nlist the statistics the nodes' models
** promote (group: the node model's name), and to llist those of the link
** kinds the network uses; any list may be null.  Each filled list is sorted
** and freed of repeats (Stat_Desc_List_Sort_Unique).  A node model or
** process model that cannot be read adds nothing.  1, or -1 when memory
** runs out or the network is null. */
int Nt_Model_Globstat_Lists_Get(NtT_Model *net, KelT_Ll_Desc *glist, KelT_Ll_Desc *nlist,
                                KelT_Ll_Desc *llist);

/* (ours) A copy of the local (global 0) or global (global 1) statistics
** that the process model of the name declares, read through the process
** model depot; an empty list when no such file exists or it cannot be
** read, null when memory runs out. */
KelT_Ll_Desc *YarX_Process_Model_Stat_Desc_List_Get(const char *process_name, int global);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_STATDESC_H */
