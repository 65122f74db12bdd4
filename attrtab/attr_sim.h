/*
** Attribute definition tables, simulation section: the built-in attributes
** of the simulation set (object type id 0), whose name handlers are the
** simulation-set library's.
*/
#ifndef ATTR_SIM_H
#define ATTR_SIM_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ExC_Simset_Attr_Count 29

/* The static records, in table order, and the run-time definitions the
** object library fills from them. */
ATTRTAB_EXPORT extern const AttrT_Static_Def ExI_Simset_Static_Attr_Def[ExC_Simset_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def ExI_Simset_Attr_Def[ExC_Simset_Attr_Count];

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_SIM_H */
