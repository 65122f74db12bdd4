/*
** The model attribute handler library: the information handlers of the
** compound attributes of node modules -- the subqueues of queues and
** external system modules, and the channels of the point-to-point, bus and
** radio transmitters and receivers.  The attribute tables name one handler
** per row kind, in the info slot of the compound attribute ("subqueue",
** "channel") and of the "list" of its compound object.
**
** This is our own headless stand-in for the outside handler library.  It
** holds only what the attribute tables name: every function below is one
** of them; none is of our own making.  Every name has C linkage.
**
** What an information handler appends to list, in this order:
**   - the attribute's own help lines, as the object library's information
**     handler (obj_hndl_info) gives them;
**   - a title line of the row kind and the number of rows the compound
**     holds, "Subqueues: 2", or "Subqueues: not set on this object" when
**     the compound attribute carries no value there (promoted);
**   - one line per row, in row order, each attribute of the row as name,
**     value text (as the object library presents it) and units, or
**     "(no value)" for an attribute that holds none:
**     "subqueue [0]: bit capacity = 1e+100 bits, pk capacity = 1e+100 pks".
** attr may be the compound attribute itself or the "list" of its compound
** object; for any other attribute only the help lines are appended.  A
** null list or attribute appends nothing.  Lines that cannot be appended
** (memory runs out) are left out.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARHDL_H
#define YARHDL_H

#include "kel.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Subqueue rows of a queue or an external system module. */
void nd_hndl_subq_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
/* Channel rows of a point-to-point transmitter and receiver. */
void nd_hndl_pttxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
void nd_hndl_ptrxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
/* Channel rows of a bus transmitter and receiver. */
void nd_hndl_butxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
void nd_hndl_burxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
/* Channel rows of a radio transmitter and receiver. */
void nd_hndl_ratxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
void nd_hndl_rarxch_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARHDL_H */
