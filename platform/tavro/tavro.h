/*
** The simulation-set library: what the probe editor asks of it, the
** simulation attributes a network's simulations take and their order.
**
** Our own headless stand-in.  Its simulation attributes are one fixed
** list, the same for every network, with these names and types:
**   "duration" (double), "seed" (integer), "update interval" (double),
**   "animation" (toggle), "value vector file" (string),
**   "kernel type" (string), "time limit" (symbolic double).
** Their order is the names' byte order.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef TAVRO_H
#define TAVRO_H

#include "kel.h"
#include "obj.h"
#include "yarutl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Appends to defs the definitions (AttrT_Def *) of the simulation
** attributes of the whole network; the definitions stay the library's
** (never free them).  1, or -1 when the list could not be built (no
** network, no list, or memory ran out). */
int ex_simattr_obtain_simattrs(NtT_Model *network, KelT_Ll_Desc *defs);
/* The order of two definitions in a list of simulation attributes:
** negative, 0 or positive. */
int ex_simattr_attr_list_compare(const AttrT_Def *a, const AttrT_Def *b);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* TAVRO_H */
