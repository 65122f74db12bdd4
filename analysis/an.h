/*
** The analysis editor (merix): analysis configurations of panels, each a
** window of graphs of statistics made from the results files of
** simulation runs, with the operations, filters and templates that made
** them.
**
** The host keeps one configuration (AnT_Model, which is also the editor's
** environment record) per analysis editor window; the project editor keeps
** one per scenario.  Amptr is the current one: every operation that takes
** no configuration works on it.  The records are in an_int.h, which the
** libraries that read or fill their fields (the project editor, the
** parameter model editors) include.  Everything runs on the host's GUI
** thread.
**
** Only what is declared here with AN_EXPORT is exported from the library.
*/
#ifndef AN_H
#define AN_H

#include "hux.h"
#include "kel.h"
#include "ve.h"

#if defined(__GNUC__)
#define AN_EXPORT __attribute__((visibility("default")))
#else
#define AN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AnT_Model AnT_Model;
typedef struct AnT_Model_File_Set AnT_Model_File_Set;
typedef struct AnT_Panel AnT_Panel;
typedef struct AnT_Zone AnT_Zone;
typedef struct AnT_Vector AnT_Vector;
typedef struct AnT_Template_Op AnT_Template_Op;
typedef struct OvT_Element OvT_Element;

/* An extrema procedure: fits the ranges of one graph (An_Panel_Base_Init). */
typedef void (*AnT_Zone_Proc)(AnT_Zone *zone);

/* The current configuration, or null.  The parameter model editors point
** it at a configuration of their own while they draw their curves. */
AN_EXPORT extern AnT_Model *Amptr;

/* ------------------------------------------------------------------------
** Configurations, panels, graphs and statistics: creation, release,
** change recording (an_int.h tells the fields and the ownership).
*/
/* The fields of a configuration set to their initial values (an empty
** panel list, "unnamed", saved and backed up, ...); an open results file is
** not closed: the caller closes it first. */
AN_EXPORT void an_model_init(AnT_Model *model);
/* Releases everything the configuration holds and its lists, leaving the
** record itself (one embedded in another record: the parameter model
** editors') to an_model_init or to its owner.  Null does nothing. */
AN_EXPORT void an_model_release(AnT_Model *model);
/* Records a change of the current configuration as a whole. */
AN_EXPORT void an_model_unsave(void);
/* The results file of the configuration: an open one is closed first. */
AN_EXPORT void an_model_ov_file_name_set(AnT_Model *model, const char *file_name);
/* Destroys every registered results file set; the configuration then has
** none. */
AN_EXPORT void an_model_file_sets_clear(AnT_Model *model);
/* Registers the set of that name, or replaces the title and lists of the
** set of that name: copies of the lists (null: none); with a selected
** index of 0 or more the set's selection holds the nickname (without
** nicknames, the file name) at that index, when there is one. */
AN_EXPORT void an_model_file_set_register(AnT_Model *model, const char *name, const char *title,
                                          const KelT_Textlist *file_names,
                                          const KelT_Textlist *nicknames, int selected_index);
/* A new panel with one empty graph, a new graph, a new statistic: null
** when memory runs out.  The caller owns what it gets. */
AN_EXPORT AnT_Panel *an_panel_create(void);
AN_EXPORT AnT_Zone *an_zone_create(void);
AN_EXPORT AnT_Vector *an_vector_create(void);
/* Frees a panel with its window, graphs and statistics; a statistic with
** everything it holds. */
AN_EXPORT void an_panel_destroy(AnT_Panel *panel);
AN_EXPORT void an_dealloc_vector(AnT_Vector *vector);
/* to (whatever it held is not released) becomes a full copy of from: names,
** labels, drawing choices, operations, dictionary and data (not the
** confidence data).  1. */
AN_EXPORT int an_vector_copy(const AnT_Vector *from, AnT_Vector *to);

/* ------------------------------------------------------------------------
** Statistics from results files
*/
/* A new statistic from a results-file element (file_name, which may be
** null or "", names the file in the statistic's names); null when the
** element holds no ordinary value before its last entry, or memory runs
** out. */
AN_EXPORT AnT_Vector *an_vector_create_from_ov_file_element(const char *file_name,
                                                            const OvT_Element *element);
/* A full copy of a statistic whose data carries compliance series, else
** null. */
AN_EXPORT AnT_Vector *an_vector_derived_process(const AnT_Vector *vector);
/* 1 when the two statistics may share a graph as to dictionary and time
** units, else 0. */
AN_EXPORT int an_vector_dictionaries_compatible(const AnT_Vector *a, const AnT_Vector *b);

/* ------------------------------------------------------------------------
** Display defaults and axis fitting
*/
/* Widens the panel's horizontal bounds to the abscissae of its statistics. */
AN_EXPORT void an_panel_abs_minmax_set(AnT_Panel *panel);
/* The standard extrema procedure: the panel's bounds, then the graph's
** vertical range over all entries. */
AN_EXPORT void an_panel_axes_autosize(AnT_Zone *zone);
/* Fits the graph's vertical range; consider_range 1 fits over the entries
** within its visible horizontal range only. */
AN_EXPORT void an_zone_ordinate_autosize(AnT_Zone *zone, int consider_range);
/* The display defaults of a panel, its graphs and statistics (colours,
** draw styles, the next serial of the current configuration), then
** extrema_proc once per graph. */
AN_EXPORT void An_Panel_Base_Init(AnT_Panel *panel, AnT_Zone_Proc extrema_proc);
AN_EXPORT void an_panel_init_display(AnT_Panel *panel);
/* The colour of the statistic at that position of its graph. */
AN_EXPORT int an_vector_color_determine(int vector_index);

/* ------------------------------------------------------------------------
** Operations on statistics
*/
/* A new operation of kind 0 (none), with empty lists, the histogram
** parameters -1.0, 0, 0, 0, 0 and an empty work vector; null when memory
** runs out.  Dealloc frees it with all it holds (null does nothing). */
AN_EXPORT AnT_Template_Op *An_Template_Op_Alloc(void);
AN_EXPORT void An_Template_Op_Dealloc(AnT_Template_Op *op);
/* Applies one operation to the statistic's data, which the result
** replaces; 1 or -1 (-1 at once, the statistic untouched, for a kind
** outside 1 to 7). */
AN_EXPORT int an_vector_op_apply(AnT_Vector *vector, AnT_Template_Op *op);

/* Panel windows and their drawing. */
AN_EXPORT void An_Panel_Show(AnT_Panel *panel, int options, int determine_rect, int owns_panel);
/* The same: shows the panel as a window with the dialog options (at its
** stored rectangle when determine_rect is 0); with owns_panel 1 the window
** owns the panel, which goes with it. */
AN_EXPORT void an_create_trace_panel(AnT_Panel *panel, int options, int determine_rect,
                                     int owns_panel);
/* The destroy action of a panel's window: the panel leaves the panel list
** of the configuration it was shown in (recorded as removed there) and, when
** the window owns it, is freed.  0. */
AN_EXPORT int an_panel_dbox_destroy(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);
AN_EXPORT void An_Panel_Capture_Bitmap(AnT_Panel *panel, const char *path, int options);
AN_EXPORT AnT_Panel *An_Panel_Create_From_Ov_File_Element(const char *file_name,
                                                          OvT_Element *element);
AN_EXPORT AnT_Panel *An_Panel_Create_From_Ov_File_Element_Core(const char *file_name,
                                                               OvT_Element *element, int width,
                                                               int height, int options);
AN_EXPORT void An_Panel_Title_Determine(AnT_Panel *panel, char *title);
AN_EXPORT int an_panel_draw(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);
AN_EXPORT int an_panel_draw_compute_plot_area(AnT_Panel *panel, int *with_labels);
AN_EXPORT void an_compute_axes_marks(AnT_Panel *panel);
AN_EXPORT void An_Panel_Draw_Incremental(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* AN_H */
