/*
** Model utilities, probe section: the probe model record and its probes,
** the probe lists ("object bases") the probe editor, the statistics
** collection and the project editor work on, and the probe model files of
** the three model types (typed-file kinds 27, 80 and 81; the format is
** docs/probe-model-file.md).
**
** Field order and meaning of every record are fixed: the probe editor
** reads and writes the named fields directly.  A probe model holds whole
** copies of a network model (own_network) and a node model (own_node).
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_PROBE_H
#define YARUTL_PROBE_H

#include <stddef.h>

#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_net.h"
#include "yarutl_node.h"
#include "yarutl_stat.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Model types and probe types
*/
enum { PbC_Model_Standard = 0, PbC_Model_Report = 1, PbC_Model_Sla = 2 };
#define PBC_MODEL_TYPE_COUNT 3

/* Typed-file kinds of the three model types. */
#define PBC_STANDARD_FILE_KIND 27
#define PBC_REPORT_FILE_KIND 80
#define PBC_SLA_FILE_KIND 81

enum {
    PbC_Probe_Node = 0,     /* node statistic */
    PbC_Probe_Coupled = 1,  /* coupled statistic */
    PbC_Probe_Anim = 2,     /* automatic animation */
    PbC_Probe_Custom = 3,   /* custom animation */
    PbC_Probe_Simattr = 4,  /* simulation attribute */
    PbC_Probe_Globstat = 5, /* global statistic */
    PbC_Probe_Statanim = 6, /* statistic animation */
    PbC_Probe_Link = 7      /* link statistic */
};
#define PBC_PROBE_TYPE_COUNT 8

/* The object table row whose definitions build a probe's attribute object
** and the number of attributes taken from it, by probe type; -1 for an
** unknown type. */
/* ours */
int pb_probe_type_id(int probe_type);
/* ours */
int pb_probe_attr_count(int probe_type);

/* ------------------------------------------------------------------------
** Records
*/
typedef struct HuxT_Sbar HuxT_Sbar; /* the toolkit's scroll bar */

typedef struct PbT_Probe {
    int id;
    ObjT_Object *object;
    int selected;      /* 1 selected */
    HuxT_Icon *icon;   /* the icon of the type, or null */
    short x, y;        /* centre in probe-area coordinates */
    HuxT_Dbox *dialog; /* the open attribute dialog, or null */
    int type;          /* 0 to 7 */
} PbT_Probe;

typedef struct PbT_Model {
    int type;             /* model type 0, 1, 2 */
    KelT_Ll_Desc *probes; /* PbT_Probe *, owned, in the order added */
    char name[128];       /* "unnamed" when it has none */
    NtT_Model *network;   /* &own_network, or a network owned elsewhere */
    short net_origin[2];
    short node_origin[2];
    NtT_Model own_network; /* its name: the network model file; "unnamed"
                              stands for the file of the probe model's name */
    NdT_Model own_node;
    int saved;
    HuxT_Sbar *net_hsbar, *net_vsbar;
    HuxT_Sbar *node_hsbar, *node_vsbar;
    NtT_Site *subnet; /* shown in the network view (of own_network), or null */
    NtT_Site *node;   /* whose node model the node view shows, or null */
    short probe_origin[2];
    HuxT_Sbar *probe_hsbar, *probe_vsbar;
    int lock;
    int backed_up;
    int new_file;
} PbT_Model;

/* ------------------------------------------------------------------------
** Models
*/
/* The typed-file kind of a model type (27, 80, 81), 27 for any other. */
int pb_model_type_to_tfile_type(int model_type);
/* Makes the record an empty model of type 0: no probes, an empty own
** network with its top subnet, an empty own node model, network the own
** copy, origins 0, saved, backed up, new.  name and lock are left as they
** are.  1, or -1 when memory runs out. */
int pb_model_init(PbT_Model *model);
/* Releases the probes, both copies and the lists; the record can be
** initialised or read into again.  name and lock are kept; the scroll
** bars are the editor's and are left alone. */
void pb_model_free(PbT_Model *model);

/* ------------------------------------------------------------------------
** Probes
*/
/* A new zero-filled probe with a fresh identifier, or null (out of
** memory, or with the error print of yar_object_id_check when the
** process's probe ids have run out). */
PbT_Probe *pb_probe_alloc(void);
/* Whether count more probes can be given ids: 1, or -1 with that error
** print.  A copy of probes (pb_objbase_copy) is refused as a whole so. */
/* ours */
int pb_probe_ids_check(int count, const char *who);
/* For tests: sets the process's next probe id; the one it replaces. */
/* ours */
int YarX_Probe_Next_Id_Set(int next_id);
/* Frees a probe that has no attribute object yet. */
void pb_probe_dealloc(PbT_Probe *probe);
/* Frees a probe and its attribute object; null does nothing. */
void pb_probe_free(PbT_Probe *probe);
/* A new probe of the type with its attribute object built from the type's
** row (the defaults), or null when the row has no definitions or memory
** runs out. */
/* ours */
PbT_Probe *pb_probe_create(int probe_type);
/* Writes into name_out (OBJC_TEXT_SIZE) "<default>_<n>" with the smallest
** n >= 0 that no probe of the model has, the default being the probe's
** current "name" (its type's default) or "pb". */
void pb_probe_new_name(PbT_Probe *probe, PbT_Model *model, char *name_out);

/* 1 when a probe of the model has that "name", else 0. */
int pb_probe_name_exists(PbT_Model *model, const char *name);

/* ------------------------------------------------------------------------
** Probe lists (object bases): KelT_Ll_Desc of PbT_Probe *
*/
/* Empties the list without freeing its probes. */
void pb_objbase_reset(KelT_Ll_Desc *list);
/* Appends the probe.  flag 1 adds a new probe to its model, 0 gathers a
** model's probes into a temporary list; both append.  1 or -1. */
int pb_objbase_probe_add(KelT_Ll_Desc *list, PbT_Probe *probe, int flag);
int pb_objbase_selected_count(KelT_Ll_Desc *list);
/* ours */
int pb_objbase_probe_count_get(KelT_Ll_Desc *list);
/* Copies probes of src (all, or the selected ones) with their attributes
** to the end of dst, emptying dst first (its probes freed) when
** empty_first; each copy is named with its source's name and suffix and
** selected when select_copies.  1, or -1 when a copy failed (the copies
** made stay), or when src holds more of them than probe ids are left
** (nothing copied). */
int pb_objbase_copy(int empty_first, KelT_Ll_Desc *src, KelT_Ll_Desc *dst, int selected_only,
                    int select_copies, const char *suffix);
/* selected_only 0: frees every probe and empties the list; 1: frees and
** removes the probes whose selected flag is 1. */
void pb_objbase_free(KelT_Ll_Desc *list, int selected_only);
/* Shifts the probes so that the group's smallest x and y become 0, and
** gives the group's width and height (the spread of the centres). */
void pb_objbase_coords_normalize(KelT_Ll_Desc *list, int *width_out, int *height_out);
void pb_objbase_coords_shift(KelT_Ll_Desc *list, int dx, int dy);
/* The selected probes of the list in a new list (the caller destroys the
** list, not the probes), or null. */
KelT_Ll_Desc *pb_objbase_selected_to_list(KelT_Ll_Desc *list);

/* The name of a probe's target object from the name parts the mask
** selects, joined by ".", into name_out (1024 characters).  Mask bits:
**   0x02  subnet     the "subnet" attribute (a dotted hierarchical name
**                    of the subnet, "*" for every subnet); for a
**                    simulation attribute probe its "object"
**   0x04  node/link  "node", or "link" of a link statistic probe
**   0x08  module     "module"
**   0x10  submodule  "submodule" ("NONE" and "" count as none)
**   0x20  channel    "channel" of a link statistic probe
** Parts a probe type has not, or that are empty, are left out.  So mask 62
** gives the hierarchical names of the statistics trees ("top.lan.server",
** "top.lan.server.ip.arp", "*.*") and mask 2 the subnet alone, which is
** the object a statistic animation is shown for.  reserved must be 0.
** 1 when a name was made, -1 (name_out "") when no part is there. */
int pb_objbase_target_object_name_get(PbT_Probe *probe, int mask, int reserved, char *name_out);
/* The probe's statistic: its "statistic" (OBJC_TEXT_SIZE), "" when none.
** reserved must be 0.  1, or -1 when it has none. */
int pb_objbase_stat_name_get(PbT_Probe *probe, int reserved, char *name_out);
/* The first probe of the type in the list whose statistic and group equal
** those given (null: not compared) and whose target object (mask 62)
** equals object; a statistic animation probe (type 6) is found by its
** "statistic" alone, object naming it.  Null when none. */
PbT_Probe *pb_objbase_probe_find(KelT_Ll_Desc *list, const char *stat, const char *group, int type,
                                 const char *object);

/* After a node or subnet (site) or a link was renamed: the probes that
** name it by its old name in its subnet ("subnet" its path, "top" for the
** top subnet's objects; "node", or "link" of link statistic probes) name
** it by the last part of its new hierarchical name, and for a subnet every
** "subnet", "object" and "coupled subnet" path that is the subnet's or
** lies below it moves to the new name.  The number of probes changed. */
int pb_objbase_probe_site_update(KelT_Ll_Desc *list, const char *new_hier_name,
                                 const char *old_name);
int pb_objbase_probe_link_update(KelT_Ll_Desc *list, const char *new_hier_name,
                                 const char *old_name);

/* New probes on a statistic: its name, group, capture mode and draw style
** are taken over ("normal" and "linear" when the description has none).
** Null when the type has no definitions or memory runs out.  The probe is
** named afresh for the model and not added to it. */
PbT_Probe *pb_objbase_probe_stat_desc_create(StatT_Desc *desc, int probe_type, PbT_Model *model);
/* An automatic animation probe of the subnet (node and module may be
** null) whose window has the box; not added. */
PbT_Probe *pb_objbase_probe_auto_anim_create(PbT_Model *model, const char *subnet, const char *node,
                                             const char *module, int x, int y, int width,
                                             int height);
/* A statistic animation probe of a statistic shown for an object; not
** added. */
PbT_Probe *pb_objbase_probe_stat_anim_create(PbT_Model *model, StatT_Desc *desc,
                                             const char *stat_name, const char *object_name, int x,
                                             int y, int width, int height);

/* ------------------------------------------------------------------------
** Probe model files
*/
/* Reads a probe model file of the model type (its typed-file kind) into
** the record, which is freed first.  lock_flag 1 also locks the file,
** leaving the lock word in lock (0 when another holder has it).  On any
** fault (missing, malformed, of another type, a probe of an unknown type
** or without definitions) an error print says why and the record is left
** an empty initialised model with name and lock as they were; -1. */
int Pb_Model_Read_File(PbT_Model *model, int model_type, const char *name, int lock_flag);
/* The same for the type the record holds, never locking (lock_flag must
** be 0). */
int pb_model_read_file(PbT_Model *model, const char *name, int lock_flag);
/* Writes the model under its name and the kind of its type, atomically.
** 1 (new_file then 0), or -1 with an error print. */
int pb_model_write_file(PbT_Model *model);
/* The same on memory: the file text (a Kel_Alloc_Memory block,
** NUL-terminated, its length in *size_out) and a reader of it. */
/* ours */
char *pb_model_file_text(PbT_Model *model, size_t *size_out);
/* ours */
int pb_model_file_text_read(PbT_Model *model, int model_type, const char *text, size_t size,
                            const char *source);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_PROBE_H */
