/*
** Attribute definition tables, filter section: the built-in attributes of
** the filter connection and element (object type ids 1 and 2), the
** parameters of the built-in filters (ids 3 to 10) and the filter editor's
** name tables.
*/
#ifndef ATTR_FILTER_H
#define ATTR_FILTER_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define FiC_Conn_Attr_Count 5
#define FiC_Elem_Attr_Count 4
#define FiC_Builtin_Count 19

/* The static records, in table order. */
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_Conn_Static_Attr_Def[FiC_Conn_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_Elem_Static_Attr_Def[FiC_Elem_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_P_Avg_Mov_Static_Attr_Def[1];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_P_Delay_Static_Attr_Def[1];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_P_Exp_Static_Attr_Def[1];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_P_Gain_Static_Attr_Def[1];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_P_Limit_Static_Attr_Def[2];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_P_Shift_Static_Attr_Def[1];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_P_Value_Static_Attr_Def[1];
ATTRTAB_EXPORT extern const AttrT_Static_Def FiI_P_Window_Static_Attr_Def[2];

/* The run-time definitions the object library fills from them. */
ATTRTAB_EXPORT extern AttrT_Def FiI_Conn_Attr_Def[FiC_Conn_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def FiI_Elem_Attr_Def[FiC_Elem_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def FiI_P_Avg_Mov_Attr_Def[1];
ATTRTAB_EXPORT extern AttrT_Def FiI_P_Delay_Attr_Def[1];
ATTRTAB_EXPORT extern AttrT_Def FiI_P_Exp_Attr_Def[1];
ATTRTAB_EXPORT extern AttrT_Def FiI_P_Gain_Attr_Def[1];
ATTRTAB_EXPORT extern AttrT_Def FiI_P_Limit_Attr_Def[2];
ATTRTAB_EXPORT extern AttrT_Def FiI_P_Shift_Attr_Def[1];
ATTRTAB_EXPORT extern AttrT_Def FiI_P_Value_Attr_Def[1];
ATTRTAB_EXPORT extern AttrT_Def FiI_P_Window_Attr_Def[2];

/* The built-in filter names in kind order 0 to 18. */
ATTRTAB_EXPORT extern const char *const FiI_Builtin_Names[FiC_Builtin_Count];

/* A built-in filter's parameters: their count and run-time definitions
** (null when the count is 0). */
typedef struct FiT_Builtin_Param_Desc {
    int count;
    AttrT_Def *defs;
} FiT_Builtin_Param_Desc;
ATTRTAB_EXPORT extern const FiT_Builtin_Param_Desc FiI_Builtin_Params[FiC_Builtin_Count];

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_FILTER_H */
