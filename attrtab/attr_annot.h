/*
** Attribute definition tables, annotation section: the built-in attributes
** of the annotation shape, line and text (object type ids 53, 54, 55).
*/
#ifndef ATTR_ANNOT_H
#define ATTR_ANNOT_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define AnnotC_Shape_Attr_Count 8
#define AnnotC_Line_Attr_Count 7
#define AnnotC_Text_Attr_Count 9

/* The static records, in table order. */
ATTRTAB_EXPORT extern const AttrT_Static_Def AnnotI_Shape_Static_Attr_Def[AnnotC_Shape_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def AnnotI_Line_Static_Attr_Def[AnnotC_Line_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def AnnotI_Text_Static_Attr_Def[AnnotC_Text_Attr_Count];

/* The run-time definitions the object library fills from them. */
ATTRTAB_EXPORT extern AttrT_Def AnnotI_Shape_Attr_Def[AnnotC_Shape_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def AnnotI_Line_Attr_Def[AnnotC_Line_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def AnnotI_Text_Attr_Def[AnnotC_Text_Attr_Count];

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_ANNOT_H */
