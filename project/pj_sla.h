/*
** Service level agreements, internal to pralo: the threshold of each
** statistic shown or chosen in the "Define Service Level Agreement"
** dialog, kept in its node of the dialog's statistics tree, the choosing
** of statistics in that tree, the thresholds read from an agreement's
** probes and the tree's choices written back as probes (pj_sla.cpp); and
** the dialog itself (pj_sla_dbox.cpp), opened by the exported Pj_Sla_Define
** (pj.h).
**
** Ownership: a dialog's state owns its agreement (a probe model of the
** service level type) and the thresholds in its tree's nodes, which it
** frees before the tree is replaced or the dialog goes (the tree's own
** destruction leaves them).
*/
#ifndef PJ_SLA_H
#define PJ_SLA_H

#include "pj_int.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One rule: the statistic compared with the value (comparison 0 above, 1
** below) for the percent of the time, in buckets of the value in the unit
** (0 weeks, 1 days, 2 hours, 3 minutes, 4 seconds).  Kel_Alloc_Memory. */
typedef struct PjT_Sla_Threshold {
    double threshold_value; /* 1 */
    int comparison;         /* 1 */
    double percent;         /* 95 */
    double bucket_value;    /* 30 */
    int bucket_unit;        /* 3 */
} PjT_Sla_Threshold;

/* The words shown and stored: the comparisons, their probe values, the
** bucket units in unit order. */
extern const char *const pji_sla_operators[2];
extern const char *const pji_sla_attr_operators[2];
extern const char *const pji_sla_time_units[5];

/* One open dialog (Kel_Alloc_Memory), the dialog's state record and its
** tree control's data. */
typedef struct PjT_Sla_State {
    HuxT_Dbox *dialog;
    PbT_Model *agreement;       /* the probe model edited */
    PjT_Sla_Threshold *current; /* shown in the threshold controls, or null */
    int batch;                  /* the probe position batch flag, 0 at creation */
    int saved;                  /* 1: no change since the last save */
    int close_after_save;       /* 1: a successful save closes the dialog */
    HuxT_Control *value_field, *percent_field, *bucket_field;
    HuxT_Control *bucket_label;
    HuxT_Control *unit_menu;
    HuxT_Control *show_label, *stat_is_label, *empty_label, *percent_label;
    HuxT_Control *operator_menu;
    HuxT_Control *tree;
    HuxT_Control *sla_label;
    HuxT_Control *model_list;
    HuxT_Control *import_btn, *clear_btn, *save_btn, *close_btn;
    /* ours: the agreement chosen in the list while "Save changes before
    ** reading in a new model?" was up, read once the save succeeded ("":
    ** none) */
    char pending_name[KELC_TFILE_NAME_MAX + 1];
} PjT_Sla_State;

/* A new threshold of the defaults (1, below, 95, 30 minutes), or null. */
/* ours */
PjT_Sla_Threshold *pj_sla_threshold_create(void);

/* Bucket durations: seconds to a value in the largest unit it reaches,
** and back. */
void pj_sla_interval_reduce(double seconds, double *value, int *unit);
double pj_sla_interval_calc(double value, int unit);

/* The tree's procedures: a click (and a right click) chooses, unchooses
** or shows a statistic; the double click and the children do nothing. */
void pj_sla_node_left(HuxT_Control *tree, HuxT_Tree_Node *node);
void pj_sla_node_right(HuxT_Control *tree, HuxT_Tree_Node *node);
void pj_sla_node_dbl_left(HuxT_Control *tree, HuxT_Tree_Node *node);
void pj_sla_node_compute_children(HuxT_Control *tree, HuxT_Tree_Node *node);

/* Gives every chosen statistic of the state's tree without a threshold
** one, read from its probe in the agreement (the defaults without one);
** the probes are found through one index of the agreement. */
void pj_sla_node_create(PjT_Sla_State *state);
/* Frees every threshold of the tree (the current one among them: none is
** current afterwards) and forgets the node remembered for a repeat click. */
void pj_sla_node_destroy(PjT_Sla_State *state);

/* The threshold controls into the threshold: 1, or -1 after the message
** of the first text refused (the fields before it taken). */
int pj_sla_threshold_ctl_store(PjT_Sla_State *state, PjT_Sla_Threshold *threshold);
/* The threshold into the controls; the controls redrawn. */
void pj_sla_threshold_ctl_retrieve(PjT_Sla_State *state, const PjT_Sla_Threshold *threshold);
void pj_sla_threshold_ctl_refresh(PjT_Sla_State *state);
/* Clears the saved flag when the controls differ from the current
** threshold (while saved and one is shown). */
void pj_sla_unsaved_check(PjT_Sla_State *state);
/* Stores the shown threshold, then writes the tree's choices into the
** agreement's probes: a chosen statistic gets its probe (made when
** missing, its threshold the default when it has none), an unchosen one
** that had a probe loses it.  1, or -1 when the shown threshold is
** refused (nothing written). */
int pj_sla_probe_sync(PjT_Sla_State *state, const char *file_name);
/* The object attributes of a probe of the statistic kind (1 to 7) on the
** dotted object name. */
void pj_sla_network_attributes_set(PbT_Probe *probe, int stat_kind, const char *object_name);

/* The dialog's procedures.  Reading an agreement releases the lock of
** the one held and builds the tree anew over the one read ("NONE": an
** empty one), of every statistic of the model directories when
** all_statistics is 1, else of the scenario's. */
void pj_sla_stat_tree_open(PjT_Sla_State *state, const char *name, int all_statistics);
void pj_sla_selected_model_open(PjT_Sla_State *state);
void pj_sla_components_arrange(PjT_Sla_State *state, int width, int height);
int pj_sla_resize_hndl(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *ev);
int pj_sla_stat_import(HuxT_Control *ctl);
int pj_sla_clear(HuxT_Control *ctl);
int pj_sla_save_hndl(HuxT_Control *ctl);
int pj_sla_close_hndl(HuxT_Control *ctl);
int pj_sla_model_list_hndl(HuxT_Control *ctl);
/* The save procedure of the write prompt: the tree's choices into the
** probes, then the protected write of kind 81 under the name; its answer
** (-1 when the shown threshold is refused: nothing written). */
int pj_sla_pb_model_write_hndl(const char *file_name, void *state);
int pj_sla_pb_model_write(void *model);
/* Destroying the dialog frees its thresholds, releases its agreement's
** lock and frees the agreement and the state. */
int pj_sla_destroy(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *ev);

/* The threshold controls, all enabled or all disabled. */
void pj_sla_ctl_enable(PjT_Sla_State *state);
void pj_sla_ctl_disable(PjT_Sla_State *state);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PJ_SLA_H */
