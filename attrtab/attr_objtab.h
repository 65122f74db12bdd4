/*
** Attribute definition tables, object table section: the rows that tell the
** object library which definition arrays exist.  The position of a row is
** its object type id.
*/
#ifndef ATTR_OBJTAB_H
#define ATTR_OBJTAB_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZorC_Object_Table_Count 93
#define VanC_Object_Table_Count 39

/* Every object kind's current set (rows 0 to 59) and the sets of earlier
** releases (rows 60 to 92).  A row whose kind is not built yet holds null
** arrays and a count of 0. */
ATTRTAB_EXPORT extern AttrT_Object_Row ZorI_Object_Table[ZorC_Object_Table_Count];
ATTRTAB_EXPORT extern const int ZorI_Object_Table_Count;

/* Copies of the rows of the node model, network, process, external system
** and annotation kinds, with the same object type ids. */
ATTRTAB_EXPORT extern AttrT_Object_Row VanI_Object_Table[VanC_Object_Table_Count];
ATTRTAB_EXPORT extern const int VanI_Object_Table_Count;

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_OBJTAB_H */
