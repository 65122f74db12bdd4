/*
** The model utilities: the records of every model kind, their files, model
** depots and statistics.
**
** This is our own stand-in for the outside model utilities.  It is one
** library with this one public header; the header is split into a section
** file per model family, each included here.
*/
#ifndef YARUTL_H
#define YARUTL_H

#include "kel.h"
#include "obj.h"

/* One section per model family; a family that lands adds its section. */
#include "yarutl_ah.h"
#include "yarutl_annot.h"
#include "yarutl_cmode.h"
#include "yarutl_esd.h"
#include "yarutl_filter.h"
#include "yarutl_ids.h"
#include "yarutl_import.h"
#include "yarutl_mdata.h"
#include "yarutl_net.h"
#include "yarutl_net_alias.h"
#include "yarutl_node.h"
#include "yarutl_node_edit.h"
#include "yarutl_os.h"
#include "yarutl_ov.h"
#include "yarutl_ovd.h"
#include "yarutl_pk.h"
#include "yarutl_pm.h"
#include "yarutl_probe.h"
#include "yarutl_proc.h"
#include "yarutl_project.h"
#include "yarutl_seq.h"
#include "yarutl_stat.h"
#include "yarutl_traj.h"

#endif /* YARUTL_H */
