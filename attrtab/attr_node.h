/*
** Attribute definition tables, node section: the built-in attributes of the
** objects of a node model -- the twelve module kinds, the rows of their
** compound attributes (the subqueue and the six channel kinds) and the
** three connection kinds (object type ids 11 to 32), the queue of release
** 3.0 (id 60) -- and the name tables the node editor titles its objects
** with.
**
** Each set is a static record array, a zero-filled run-time array of the
** same length that the object library fills from it, and for processors,
** queues and external system modules an unhinted-attribute count word that
** the library writes.  A compound attribute ("subqueue", "channel") points
** to a two-record array of its own, "count" and "list", whose "list" names
** the row kind's set.
*/
#ifndef ATTR_NODE_H
#define ATTR_NODE_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Module kinds (the index of the name tables in brackets)
*/
#define NdC_Proc_Attr_Count 12  /* [0] object type id 19 */
#define NdC_Queue_Attr_Count 13 /* [1] object type id 24 */
#define NdC_Igen_Attr_Count 13  /* [2] object type id 18 */
#define NdC_Cgen_Attr_Count 14  /* [3] object type id 17 */
#define NdC_Pttx_Attr_Count 5   /* [4] object type id 22 */
#define NdC_Ptrx_Attr_Count 6   /* [5] object type id 20 */
#define NdC_Butx_Attr_Count 5   /* [6] object type id 15 */
#define NdC_Burx_Attr_Count 6   /* [7] object type id 13 */
#define NdC_Ratx_Attr_Count 12  /* [8] object type id 27 */
#define NdC_Rarx_Attr_Count 16  /* [9] object type id 25 */
#define NdC_Ant_Attr_Count 10   /* [10] object type id 11 */
#define NdC_Esys_Attr_Count 15  /* [11] object type id 32 */

ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Proc_Static_Attr_Def[NdC_Proc_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Queue_Static_Attr_Def[NdC_Queue_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Igen_Static_Attr_Def[NdC_Igen_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Cgen_Static_Attr_Def[NdC_Cgen_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Pttx_Static_Attr_Def[NdC_Pttx_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Ptrx_Static_Attr_Def[NdC_Ptrx_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Butx_Static_Attr_Def[NdC_Butx_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Burx_Static_Attr_Def[NdC_Burx_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Ratx_Static_Attr_Def[NdC_Ratx_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Rarx_Static_Attr_Def[NdC_Rarx_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Ant_Static_Attr_Def[NdC_Ant_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Esys_Static_Attr_Def[NdC_Esys_Attr_Count];

ATTRTAB_EXPORT extern AttrT_Def NdI_Proc_Attr_Def[NdC_Proc_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Queue_Attr_Def[NdC_Queue_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Igen_Attr_Def[NdC_Igen_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Cgen_Attr_Def[NdC_Cgen_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Pttx_Attr_Def[NdC_Pttx_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Ptrx_Attr_Def[NdC_Ptrx_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Butx_Attr_Def[NdC_Butx_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Burx_Attr_Def[NdC_Burx_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Ratx_Attr_Def[NdC_Ratx_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Rarx_Attr_Def[NdC_Rarx_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Ant_Attr_Def[NdC_Ant_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Esys_Attr_Def[NdC_Esys_Attr_Count];

ATTRTAB_EXPORT extern int NdI_Proc_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NdI_Queue_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NdI_Esys_Unhint_Attr_Count;

/* ------------------------------------------------------------------------
** Rows of the compound attributes
*/
#define NdC_Subq_Attr_Count 2   /* object type id 31 */
#define NdC_Pttxch_Attr_Count 2 /* object type id 23 */
#define NdC_Ptrxch_Attr_Count 2 /* object type id 21 */
#define NdC_Butxch_Attr_Count 2 /* object type id 16 */
#define NdC_Burxch_Attr_Count 2 /* object type id 14 */
#define NdC_Ratxch_Attr_Count 6 /* object type id 28 */
#define NdC_Rarxch_Attr_Count 6 /* object type id 26 */

ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Subq_Static_Attr_Def[NdC_Subq_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Pttxch_Static_Attr_Def[NdC_Pttxch_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Ptrxch_Static_Attr_Def[NdC_Ptrxch_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Butxch_Static_Attr_Def[NdC_Butxch_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Burxch_Static_Attr_Def[NdC_Burxch_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Ratxch_Static_Attr_Def[NdC_Ratxch_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Rarxch_Static_Attr_Def[NdC_Rarxch_Attr_Count];

ATTRTAB_EXPORT extern AttrT_Def NdI_Subq_Attr_Def[NdC_Subq_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Pttxch_Attr_Def[NdC_Pttxch_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Ptrxch_Attr_Def[NdC_Ptrxch_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Butxch_Attr_Def[NdC_Butxch_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Burxch_Attr_Def[NdC_Burxch_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Ratxch_Attr_Def[NdC_Ratxch_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Rarxch_Attr_Def[NdC_Rarxch_Attr_Count];

/* The compound arrays, no object table row each: record 0 "count" (the
** number of rows), record 1 "list" (the rows, of the row kind's set). */
#define NdC_Comp_Attr_Count 2

ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Subq_Static_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Pttxch_Static_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Ptrxch_Static_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Butxch_Static_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Burxch_Static_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Ratxch_Static_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Rarxch_Static_Comp_Attr_Def[NdC_Comp_Attr_Count];

/* Their run-time twins, reserved zero-filled like every run-time array.
** The object library stand-in builds a compound's sub-definitions in
** storage of its own, so these stay zero here. */
ATTRTAB_EXPORT extern AttrT_Def NdI_Subq_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Pttxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Ptrxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Butxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Burxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Ratxch_Comp_Attr_Def[NdC_Comp_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Rarxch_Comp_Attr_Def[NdC_Comp_Attr_Count];

/* ------------------------------------------------------------------------
** Connection kinds (the index of the name tables in brackets)
*/
#define NdC_Strm_Attr_Count 10 /* [0] object type id 30 */
#define NdC_Stat_Attr_Count 17 /* [1] object type id 29 */
#define NdC_Assoc_Attr_Count 6 /* [2] object type id 12 */

ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Strm_Static_Attr_Def[NdC_Strm_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Stat_Static_Attr_Def[NdC_Stat_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Assoc_Static_Attr_Def[NdC_Assoc_Attr_Count];

ATTRTAB_EXPORT extern AttrT_Def NdI_Strm_Attr_Def[NdC_Strm_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Stat_Attr_Def[NdC_Stat_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Assoc_Attr_Def[NdC_Assoc_Attr_Count];

/* ------------------------------------------------------------------------
** Set of an earlier release: the queue of release 3.0 (object type id 60)
*/
#define NdC_Queue30_Attr_Count 12

ATTRTAB_EXPORT extern const AttrT_Static_Def NdI_Queue30_Static_Attr_Def[NdC_Queue30_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NdI_Queue30_Attr_Def[NdC_Queue30_Attr_Count];
ATTRTAB_EXPORT extern int NdI_Queue30_Unhint_Attr_Count;

/* ------------------------------------------------------------------------
** Name tables
*/
#define NdC_Module_Kind_Count 12
#define NdC_Connection_Kind_Count 3

/* By module kind 0 to 11, exactly 12 entries each (no terminator): the
** kind's display name ("processor" ... "esys entity"); the name of its
** compound rows ("subqueue", "channel", or "" for a kind without rows);
** the number of attributes of a row (0 without rows); and the run-time
** definitions of a row (null without rows). */
ATTRTAB_EXPORT extern const char *const NdI_Module_Name_Table[NdC_Module_Kind_Count];
ATTRTAB_EXPORT extern const char *const NdI_Submodule_Name_Table[NdC_Module_Kind_Count];
ATTRTAB_EXPORT extern const int NdI_Submodule_Attr_Count_Table[NdC_Module_Kind_Count];
ATTRTAB_EXPORT extern AttrT_Def *const NdI_Submodule_Attr_Def_Table[NdC_Module_Kind_Count];

/* By connection kind 0 to 2: the display name ("packet stream", "statistic
** wire", "logical tx/rx association"), then a null entry. */
ATTRTAB_EXPORT extern const char *const NdI_Connection_Name_Table[NdC_Connection_Kind_Count + 1];
/* The kind's run-time definitions (then a null entry) and their number.
** Data of the library's own: the node editor reaches a connection's
** definitions through the object table. */
ATTRTAB_EXPORT extern AttrT_Def *const NdI_Connection_Attr_Def_Table[NdC_Connection_Kind_Count + 1];
ATTRTAB_EXPORT extern const int NdI_Connection_Attr_Count_Table[NdC_Connection_Kind_Count];

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_NODE_H */
