/*
** Attribute definition tables, packet format section: the built-in
** attributes of the packet format (object type id 56) and of a packet
** field (57), with the packet format editor's special handlers in their
** slots.
*/
#ifndef ATTR_PK_H
#define ATTR_PK_H

#include "attr_export.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PkC_Packet_Obj_Attr_Count 5
#define PkC_Fd_Obj_Attr_Count 12

/* The static records, in table order. */
ATTRTAB_EXPORT extern const AttrT_Static_Def PkI_Packet_Obj_Static_Attr_Def[PkC_Packet_Obj_Attr_Count];
ATTRTAB_EXPORT extern const AttrT_Static_Def PkI_Fd_Obj_Static_Attr_Def[PkC_Fd_Obj_Attr_Count];

/* The run-time definitions the object library fills from them. */
ATTRTAB_EXPORT extern AttrT_Def PkI_Packet_Obj_Attr_Def[PkC_Packet_Obj_Attr_Count];
ATTRTAB_EXPORT extern AttrT_Def PkI_Fd_Obj_Attr_Def[PkC_Fd_Obj_Attr_Count];

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ATTR_PK_H */
