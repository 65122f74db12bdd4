/*
** Attribute definition tables, external system section: the built-in
** attributes of the external system port (object type id 58) and model
** (59), with the external system editor's special handlers bound.
*/
#ifndef ATTR_ESD_H
#define ATTR_ESD_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define EsdC_Port_Attr_Count 8
#define EsdC_Model_Attr_Count 7

ATTRTAB_EXPORT extern const AttrT_Static_Def EsdI_Port_Static_Attr_Def[EsdC_Port_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def EsdI_Model_Static_Attr_Def[EsdC_Model_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def EsdI_Port_Attr_Def[EsdC_Port_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def EsdI_Model_Attr_Def[EsdC_Model_Attr_Count];
ATTRTAB_EXPORT extern int EsdI_Port_Unhint_Attr_Count;
ATTRTAB_EXPORT extern int EsdI_Model_Unhint_Attr_Count;

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_ESD_H */
