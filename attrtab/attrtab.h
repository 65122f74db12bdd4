/*
** The attribute definition tables (library silta): the built-in attribute
** definitions of every object kind, the object tables that list them and
** the name tables.  Data only; the handler slots point into the editors.
**
** One public header, made of a section header per family of object kinds.
*/
#ifndef ATTRTAB_H
#define ATTRTAB_H

#include "obj.h"

#include "attr_annot.h"
#include "attr_esd.h"
#include "attr_filter.h"
#include "attr_net.h"
#include "attr_node.h"
#include "attr_objtab.h"
#include "attr_pk.h"
#include "attr_probe.h"
#include "attr_proc.h"
#include "attr_sim.h"

#endif /* ATTRTAB_H */
