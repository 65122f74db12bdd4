/*
** Attribute definition tables, probe section: the built-in attributes of
** the eight probe kinds of a probe model (object type ids 43 to 50) and
** the sets that probe models of earlier releases use (ids 61, 65 to 75
** and 79).
*/
#ifndef ATTR_PROBE_H
#define ATTR_PROBE_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Current sets: static records and the run-time definitions the object
** library fills from them. */
#define PB_SET(name, n)                                                                            \
    ATTRTAB_EXPORT extern const AttrT_Static_Def name##_Static_Attr_Def[n];                        \
    ATTRTAB_EXPORT extern AttrT_Def name##_Attr_Def[n];
PB_SET(PbI_Aprobe, 13)
PB_SET(PbI_Capb, 13)
PB_SET(PbI_Cprobe, 21)
PB_SET(PbI_Gspb, 20)
PB_SET(PbI_Probe_Link, 23)
PB_SET(PbI_Probe_Node, 24)
PB_SET(PbI_Sapb, 5)
PB_SET(PbI_Stanpb, 22)
/* Sets of earlier releases. */
PB_SET(PbI_Stanpb30, 18)
PB_SET(PbI_Gspb40A, 11)
PB_SET(PbI_Gspb50A, 13)
PB_SET(PbI_Gspb50J, 14)
PB_SET(PbI_Probe_Node40A, 15)
PB_SET(PbI_Probe_Node50A, 17)
PB_SET(PbI_Probe_Node50J, 18)
PB_SET(PbI_Probe_Link40A, 14)
PB_SET(PbI_Probe_Link50A, 15)
PB_SET(PbI_Probe_Link50J, 17)
PB_SET(PbI_Stanpb40A, 20)
PB_SET(PbI_Stanpb50A, 21)
PB_SET(PbI_Cprobe51A, 19)
#undef PB_SET

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_PROBE_H */
