/*
** The traffic graph and the archive aliases of the "Traffic Import"
** dialog (nt_import_graph.cpp), beside what nt_fsb.h declares of them:
** the graph's state, its buckets and its dialog procedures, and the
** "Archive Alias" dialog.  Nothing here is exported.
*/
#ifndef NT_IMPORT_GRAPH_H
#define NT_IMPORT_GRAPH_H

#include "hux.h"
#include "nt_fsb.h"

/* The state of a "Traffic Graph" dialog, from the memory category "Import
** Graph state"; freed by the dialog's destroy procedure. */
struct NtT_Graph_State {
    HuxT_Dbox *parent_dbox; /* the "Traffic Import" dialog */
    HuxT_Dbox *graph_dbox;
    long archive_start, archive_end; /* whole seconds, the parent's */
    int interval_duration;           /* seconds, the parent's */
    int dragging;
    int selection; /* a bucket range is chosen */
    int first_bucket, last_bucket; /* the last may be below the first */
    int plot_left, plot_top, plot_right, plot_bottom; /* set by each drawing */
    HuxT_Point press_point;
    HuxT_Point last_point;
    const double *bps_array; /* the archive descriptor's, one a interval */
    int ntime;
    int data; /* set by drawing: the archive has a span and intervals */
};

/* Buckets: one an interval ((end - start) / interval, at least one: an
** archive shorter than its interval is one bucket), or 32 without
** intervals or span.  Their width in seconds (at least one: a span under
** 32 seconds without intervals has buckets of a second), and the bucket
** under x of the plot (in floating point: the plot is narrower than the
** number of buckets past 440; x on the right edge is bucket n). */
int nt_graph_bucket_count(const NtT_Graph_State *gs);
long nt_graph_bucket_seconds(const NtT_Graph_State *gs);
int nt_graph_bucket_at(const NtT_Graph_State *gs, int x);
/* The top of the rate scale: a round number strictly above the largest
** value (2000 for 1000), 0 when no value is above 0. */
void nt_graph_compute_max_rates(double *bps_array, int num_values, double *max_traffic_per_second);

/* The graph dialog's procedures: buttons (all answer 1) and events. */
int nt_graph_select_all(HuxT_Control *ctl_ptr);
int nt_graph_ok(HuxT_Control *ctl_ptr);
int nt_graph_cancel(HuxT_Control *ctl_ptr);
int nt_graph_button_down(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
int nt_graph_mouse_moved(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
int nt_graph_button_up(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
int nt_graph_draw(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
int nt_graph_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);

/* The file formats of an alias, as its dialog's pop-up offers them: the
** text and the default pattern ("Other" has none). */
struct NtT_Alias_Format {
    const char *text;
    const char *pattern;
};
#define NTC_ALIAS_FORMAT_COUNT 5
extern const NtT_Alias_Format NtI_Alias_Formats[NTC_ALIAS_FORMAT_COUNT];

/* Opens and shows the "Archive Alias" dialog for an alias's node (a new
** alias's node is in no tree yet: placed by OK, destroyed with the dialog
** otherwise); the dialog, or null (nothing changed). */
HuxT_Dbox *nt_virtual_archive_dbox_open(HuxT_Tree_Node *node);
/* Its procedures (all answer 0). */
int nt_virtual_archive_ok(HuxT_Control *ctl_ptr);
int nt_virtual_archive_cancel(HuxT_Control *ctl_ptr);
int nt_virtual_archive_popup(HuxT_Control *ctl_ptr);
int nt_virtual_archive_pattern_insert(HuxT_Control *ctl_ptr);
int nt_virtual_archive_field_focus(HuxT_Control *ctl_ptr);

#endif /* NT_IMPORT_GRAPH_H */
