/*
** Attribute definition tables, network section: the built-in attributes of
** the objects of a network model (nodes, subnets, point-to-point links, bus
** links and bus taps), the current sets (object type ids 33 to 42) and the
** sets of earlier releases that models written by those releases are read
** with (ids 62 to 64, 76 to 78 and 80 to 92).
**
** Each set is a static record array, a zero-filled run-time array of the
** same length that the object library fills from it, and for most kinds an
** unhinted-attribute count word that the library writes.
*/
#ifndef ATTR_NET_H
#define ATTR_NET_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Current sets
*/
#define NtC_Bus_Attr_Count 22        /* object type id 33 */
#define NtC_Node_Fix_Attr_Count 14   /* object type id 34 */
#define NtC_Node_Mob_Attr_Count 19   /* object type id 35 */
#define NtC_Node_Sat_Attr_Count 18   /* object type id 36 */
#define NtC_Ptdup_Attr_Count 24      /* object type id 37 */
#define NtC_Ptsimp_Attr_Count 22     /* object type id 38 */
#define NtC_Subnet_Fix_Attr_Count 14 /* object type id 39 */
#define NtC_Subnet_Mob_Attr_Count 20 /* object type id 40 */
#define NtC_Subnet_Sat_Attr_Count 19 /* object type id 41 */
#define NtC_Tap_Attr_Count 13        /* object type id 42 */

ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Bus_Static_Attr_Def[NtC_Bus_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Fix_Static_Attr_Def[NtC_Node_Fix_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Mob_Static_Attr_Def[NtC_Node_Mob_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Sat_Static_Attr_Def[NtC_Node_Sat_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Ptdup_Static_Attr_Def[NtC_Ptdup_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Ptsimp_Static_Attr_Def[NtC_Ptsimp_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Subnet_Fix_Static_Attr_Def[NtC_Subnet_Fix_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Subnet_Mob_Static_Attr_Def[NtC_Subnet_Mob_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Subnet_Sat_Static_Attr_Def[NtC_Subnet_Sat_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Tap_Static_Attr_Def[NtC_Tap_Attr_Count];

ATTRTAB_EXPORT extern AttrT_Def NtI_Bus_Attr_Def[NtC_Bus_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Fix_Attr_Def[NtC_Node_Fix_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Mob_Attr_Def[NtC_Node_Mob_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Sat_Attr_Def[NtC_Node_Sat_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Ptdup_Attr_Def[NtC_Ptdup_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Ptsimp_Attr_Def[NtC_Ptsimp_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Subnet_Fix_Attr_Def[NtC_Subnet_Fix_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Subnet_Mob_Attr_Def[NtC_Subnet_Mob_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Subnet_Sat_Attr_Def[NtC_Subnet_Sat_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Tap_Attr_Def[NtC_Tap_Attr_Count];

ATTRTAB_EXPORT extern int NtI_Bus_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Fix_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Mob_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Sat_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Ptdup_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Ptsimp_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Tap_Unhint_Attr_Count;

/* ------------------------------------------------------------------------
** Sets of earlier releases (the release follows the object name)
*/
#define NtC_Subnet_Fix40_Attr_Count 14  /* object type id 62 */
#define NtC_Subnet_Mob40_Attr_Count 20  /* object type id 63 */
#define NtC_Subnet_Sat40_Attr_Count 18  /* object type id 64 */
#define NtC_Node_Mob35_Attr_Count 13    /* object type id 76 */
#define NtC_Subnet_Fix35_Attr_Count 15  /* object type id 77 */
#define NtC_Node_Sat35_Attr_Count 14    /* object type id 78 */
#define NtC_Node_Sat51A_Attr_Count 16   /* object type id 80 */
#define NtC_Subnet_Sat51A_Attr_Count 18 /* object type id 81 */
#define NtC_Bus60C_Attr_Count 20        /* object type id 82 */
#define NtC_Node_Fix60C_Attr_Count 13   /* object type id 83 */
#define NtC_Node_Mob60C_Attr_Count 18   /* object type id 84 */
#define NtC_Node_Sat60C_Attr_Count 17   /* object type id 85 */
#define NtC_Ptdup60C_Attr_Count 22      /* object type id 86 */
#define NtC_Ptsimp60C_Attr_Count 20     /* object type id 87 */
#define NtC_Tap60C_Attr_Count 11        /* object type id 88 */
#define NtC_Bus60K_Attr_Count 22        /* object type id 89 */
#define NtC_Ptdup60K_Attr_Count 24      /* object type id 90 */
#define NtC_Ptsimp60K_Attr_Count 22     /* object type id 91 */
#define NtC_Tap60K_Attr_Count 13        /* object type id 92 */

ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Subnet_Fix40_Static_Attr_Def[NtC_Subnet_Fix40_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Subnet_Mob40_Static_Attr_Def[NtC_Subnet_Mob40_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Subnet_Sat40_Static_Attr_Def[NtC_Subnet_Sat40_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Mob35_Static_Attr_Def[NtC_Node_Mob35_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Subnet_Fix35_Static_Attr_Def[NtC_Subnet_Fix35_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Sat35_Static_Attr_Def[NtC_Node_Sat35_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Sat51A_Static_Attr_Def[NtC_Node_Sat51A_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Subnet_Sat51A_Static_Attr_Def[NtC_Subnet_Sat51A_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Bus60C_Static_Attr_Def[NtC_Bus60C_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Fix60C_Static_Attr_Def[NtC_Node_Fix60C_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Mob60C_Static_Attr_Def[NtC_Node_Mob60C_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Node_Sat60C_Static_Attr_Def[NtC_Node_Sat60C_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Ptdup60C_Static_Attr_Def[NtC_Ptdup60C_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Ptsimp60C_Static_Attr_Def[NtC_Ptsimp60C_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Tap60C_Static_Attr_Def[NtC_Tap60C_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Bus60K_Static_Attr_Def[NtC_Bus60K_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Ptdup60K_Static_Attr_Def[NtC_Ptdup60K_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Ptsimp60K_Static_Attr_Def[NtC_Ptsimp60K_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def NtI_Tap60K_Static_Attr_Def[NtC_Tap60K_Attr_Count];

ATTRTAB_EXPORT extern AttrT_Def NtI_Subnet_Fix40_Attr_Def[NtC_Subnet_Fix40_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Subnet_Mob40_Attr_Def[NtC_Subnet_Mob40_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Subnet_Sat40_Attr_Def[NtC_Subnet_Sat40_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Mob35_Attr_Def[NtC_Node_Mob35_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Subnet_Fix35_Attr_Def[NtC_Subnet_Fix35_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Sat35_Attr_Def[NtC_Node_Sat35_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Sat51A_Attr_Def[NtC_Node_Sat51A_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Subnet_Sat51A_Attr_Def[NtC_Subnet_Sat51A_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Bus60C_Attr_Def[NtC_Bus60C_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Fix60C_Attr_Def[NtC_Node_Fix60C_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Mob60C_Attr_Def[NtC_Node_Mob60C_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Node_Sat60C_Attr_Def[NtC_Node_Sat60C_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Ptdup60C_Attr_Def[NtC_Ptdup60C_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Ptsimp60C_Attr_Def[NtC_Ptsimp60C_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Tap60C_Attr_Def[NtC_Tap60C_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Bus60K_Attr_Def[NtC_Bus60K_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Ptdup60K_Attr_Def[NtC_Ptdup60K_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Ptsimp60K_Attr_Def[NtC_Ptsimp60K_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def NtI_Tap60K_Attr_Def[NtC_Tap60K_Attr_Count];

ATTRTAB_EXPORT extern int NtI_Node_Mob35_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Subnet_Fix35_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Sat35_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Sat51A_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Bus60C_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Fix60C_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Mob60C_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Sat60C_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Ptdup60C_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Ptsimp60C_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Tap60C_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Bus60K_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Ptdup60K_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Ptsimp60K_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Tap60K_Unhint_Attr_Count;

/* Count words of the release 4.0 nodes: exported like the others, but no
** object table row names them, so they stay 0. */
ATTRTAB_EXPORT extern int NtI_Node_Fix40_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Mob40_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int NtI_Node_Sat40_Unhint_Attr_Count;

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_NET_H */
