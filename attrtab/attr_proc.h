/*
** Attribute definition tables, process section: the built-in attributes
** of the process model's state and transition (object type ids 51, 52).
*/
#ifndef ATTR_PROC_H
#define ATTR_PROC_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PrC_State_Attr_Count 5
#define PrC_Trans_Attr_Count 7

/* The static records, in table order. */
ATTRTAB_EXPORT extern const AttrT_Static_Def PrI_State_Static_Attr_Def[PrC_State_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def PrI_Trans_Static_Attr_Def[PrC_Trans_Attr_Count];

/* The run-time definitions the object library fills from them. */
ATTRTAB_EXPORT extern AttrT_Def PrI_State_Attr_Def[PrC_State_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def PrI_Trans_Attr_Def[PrC_Trans_Attr_Count];

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_PROC_H */
