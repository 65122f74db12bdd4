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

#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "qel.h"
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

/* ------------------------------------------------------------------------
** The result chooser "View Results" ("Compare Results" with option 0x40)
** and the operations the other libraries use of it
*/
/* The handlers of a chooser: a show or add handler that answers 1 keeps
** the panel it is handed, any other answer lets the chooser free it; the
** close handler runs only when the user presses Close. */
typedef int (*AnT_Chooser_Panel_Proc)(void *client_state, AnT_Panel *panel);
typedef void (*AnT_Chooser_Close_Proc)(void *client_state);
/* Opens a chooser at the point for the trace type (its initial
** operation) with the option bits (AnC_Chooser_..., an_int.h), the result
** file set to compare first (or null) and the hierarchical object names
** whose statistics alone it shows (or null).  The dialog, which owns what
** the chooser holds, or null when memory runs out. */
AN_EXPORT HuxT_Dbox *an_chooser_dbox_open(HuxT_Point point, int trace_type, int options,
                                          const char *file_set_name, KelT_Textlist *target_paths,
                                          void *client_state, AnT_Chooser_Panel_Proc show_handler,
                                          AnT_Chooser_Panel_Proc add_handler,
                                          AnT_Chooser_Close_Proc close_handler);
/* Applies the statistical function (4 to 8, or 11 the compliance) to the
** statistic in place, renames it and records the operation; with a time
** mode given, the functions 4 to 8 set it to 3.  Any other type changes
** nothing. */
AN_EXPORT void an_chooser_vector_function_execute(AnT_Vector *vector, int function_type,
                                                  double hist_sampling_interval, int *time_mode_ptr);
/* 1 when the statistic holds an ordinary value before its last entry. */
AN_EXPORT int an_trace_has_valid_data(const AnT_Vector *vector);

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

/* ------------------------------------------------------------------------
** The environment and the configuration file commands.  The environment
** is the configuration: alloc gives a record named "unnamed" (null when
** memory runs out), install makes it current (Amptr), init makes it an
** empty configuration, saved and backed up (1), close frees it with all it
** holds but leaves the lock of its file to an_model_unlock or the quit.
*/
AN_EXPORT AnT_Model *an_alloc_env(void);
AN_EXPORT void an_install_env(AnT_Model *env);
AN_EXPORT int an_init_env(void);
AN_EXPORT int an_init_env_no_update(void);
AN_EXPORT void an_close(AnT_Model *env);
/* Quit: at once when saved and the toolkit needs no confirmation, else
** through the editor manager's confirmation; quit_core unlocks the file,
** closes the results file and closes the window.  quit_check: 1 when the
** window may close without asking, else 0. */
AN_EXPORT void an_quit(void);
AN_EXPORT void an_quit_core(void);
AN_EXPORT int an_quit_check(void);
/* Reading: the prompt (load), by name after the confirmation of unsaved
** changes (0), and by name without touching windows or the tool (0, for
** the project editor).  A file that does not open leaves the
** configuration and its lock as they were; one that fails to read leaves
** it empty, "unnamed" and unlocked; either is reported. */
AN_EXPORT void an_read_model(void);
AN_EXPORT int an_model_open(const char *name);
AN_EXPORT int an_model_open_no_update(const char *name);
AN_EXPORT void an_read_set_update(const char *name);
AN_EXPORT void an_read_set_no_update(const char *name);
/* Replaces the panels of the current configuration by those of the named
** file, keeping its own name and lock; the configuration is then
** unsaved. */
AN_EXPORT void an_model_import(const char *name);
/* Saving: write under a chosen name (the OS layer's protected write;
** 1 or -1), the prompt, Save (the prompt while "unnamed"), the saved
** state (both change lists emptied), the memory backup of a changed
** configuration, and the disk store without prompt (1 at once for a saved
** configuration without override; an override name is written and the
** configuration keeps its name and saved flag; an unnamed one takes
** "save_unamed_<pid>"): 1 or -1. */
AN_EXPORT int an_write_confirm(const char *name);
AN_EXPORT void an_write_model(void);
AN_EXPORT void an_model_save(void);
AN_EXPORT void an_model_saved(AnT_Model *m);
AN_EXPORT void an_model_backup(AnT_Model *m);
AN_EXPORT int an_model_disk_store(AnT_Model *m, const char *override_name);
/* Clear: at once when saved, else after "lose model changes?"; the
** confirmed clear closes the panels and leaves an empty "unnamed"
** configuration without lock, saved; the no-update form touches no
** window. */
AN_EXPORT void an_model_clear(void);
AN_EXPORT void an_model_clear_confirm(void);
AN_EXPORT void an_model_clear_no_update(void);
/* The lock toggle of the file, the unlock of an environment's file (none
** for an "unnamed" one), the file's comments, the graphic print. */
AN_EXPORT void an_lock_unlock(void);
AN_EXPORT void an_model_unlock(AnT_Model *m);
AN_EXPORT void an_comments(void);
AN_EXPORT void an_print_gr(void);
/* ------------------------------------------------------------------------
** Panel commands.  Redraw: the draw requests of the coming repaint (all
** set while a hard copy of the screen is made, else all cleared; an_redraw
** also shows the configuration's name).  Show, hide, remove, unload and
** load all; show one panel (a new window at its stored rectangle, which
** then owns it) or all but the hidden (renumbering them 0, 1, ...); hide
** one (its window closed, its rectangle kept independent of the scroll
** position); clear after "lose current panels ?" when unsaved; the panel
** whose window lies under a point of the tool area (the front-most: the
** last in the list), or null; fire the panel under Hux_Point.
*/
AN_EXPORT void an_redraw(void);
AN_EXPORT void an_redraw_no_title(void);
AN_EXPORT void an_draw_model(void);
AN_EXPORT void an_draw_model_unfired(void);
AN_EXPORT void an_draw_model_panels(int fire_status);
AN_EXPORT void an_panel_show_all(void);
AN_EXPORT void an_command_show_all_panels(void);
AN_EXPORT void an_command_hide_all_panels(void);
AN_EXPORT void an_command_remove_all_panels(void);
AN_EXPORT void an_command_unload_all_panels(void);
AN_EXPORT void an_command_load_all_panels(void);
AN_EXPORT void an_model_show_panel(AnT_Panel *panel);
AN_EXPORT void an_model_show_panels(void);
AN_EXPORT void an_model_hide_panel(AnT_Panel *panel);
AN_EXPORT void an_clear_model(void);
AN_EXPORT AnT_Panel *an_panel_find(QelT_Point point);
AN_EXPORT void an_panel_fire(void);

/* ------------------------------------------------------------------------
** Viewing results: the chooser opened for one kind of plot (a single
** statistic, statistics together, a scatter plot, the two histograms, the
** density, the distribution and the mass); a built panel made one of the
** configuration's in a window of its own that owns it; a built panel
** poured into the panel or graph the user points at next (it is freed
** either way); the output vector and output scalar files chosen; the
** scalar panel command.
*/
AN_EXPORT void an_single_trace(void);
AN_EXPORT void an_multi_trace(void);
AN_EXPORT void an_scatter_plot(void);
AN_EXPORT void an_occ_histogram(void);
AN_EXPORT void an_time_histogram(void);
AN_EXPORT void an_sample_pdf(void);
AN_EXPORT void an_sample_cdf(void);
AN_EXPORT void an_sample_pmf(void);
AN_EXPORT void an_insert_panel(AnT_Panel *panel, int determine_rect);
AN_EXPORT void an_enhance_panel(AnT_Panel *panel);
AN_EXPORT void an_select_outfile(void);
AN_EXPORT void an_select_logfile(void);
AN_EXPORT void an_scalar_panel_open(void);
/* The Filter command: the compiled filters (kind 46) to choose from, the
** result's label, a menu for each input (a statistic of the results file,
** or "existing trace", one pointed at in a panel), a prompt for each
** parameter; the result becomes a new panel.  Nothing while its last
** pop-up is open. */
AN_EXPORT void an_filter(void);
/* The choice of up to three scalars of the configuration's scalar data set
** (bits of panel_flags: 1 horizontal, 2 vertical, 4 parameter; pop-ups
** "p_ps_abscissa", "p_ps_ordinate", "p_ps_paramter"), with OK and Cancel
** running the procedures given.  0. */
AN_EXPORT int An_Generic_Panel_Open(const char *title, int panel_flags, HuxT_Ctl_Proc ok_proc,
                                    HuxT_Ctl_Proc cancel_proc);

/* The "Write configuration" dialog (the panels as templates or with their
** data) and the "Global actions" dialog (remove all panels, make all
** panels templates, make the selected statistics templates, show all
** statistics). */
AN_EXPORT void an_template_config_save(void);
AN_EXPORT void an_global_panel_actions(void);

/* Grouping of points: the menus of the method and of the axes, a graph,
** then an area; every point of the graph's statistics in the area takes
** the group's minimum, maximum or mean on the chosen axes. */
AN_EXPORT void an_panel_group(void);

/* Verification: registers the panel and configuration elements under the
** name; the dumps other editors call (a panel's and an operation's and a
** statistic's hold nothing, a box's its four bounds, a statistic's
** operations one dump each). */
AN_EXPORT void an_verify_elements_register(const char *name);
AN_EXPORT void An_Verify_Panel_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr);
AN_EXPORT void An_Verify_Dbox_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr);
AN_EXPORT void An_Verify_Ops_Seq_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr);
AN_EXPORT void An_Verify_Operation_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr);
AN_EXPORT void An_Verify_Vector_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr);

/* ------------------------------------------------------------------------
** Collected statistics: an index of a results file for ranking.  Every
** statistic of the file is gathered under its group and its name (the
** annotation cut off), link statistics (by their group's name,
** nt_link_stat_groupname_is) apart from node statistics and statistics of
** objects apart from global ones (no object level above them).  Each
** object that collected a statistic gives it one info, whose four values
** stay AnC_Stat_Not_Computed until computed.  Names are ordered without
** regard to case, and a name met again in another case is the same one,
** named by the first met.  Ownership: the tree owns its groups, a group its
** statistics, a statistic its infos; each info holds one count of its file
** reference, and the last count released closes the file.  All records
** come from the memory category "Analysis collected statistic info" and go
** back with Kel_Unimem_Free.
*/
typedef struct OvT_File OvT_File;

#define AnC_Stat_Not_Computed VeC_Not_Computed /* 3 times 1e100, not the literal 3e100 */

/* A counted reference to an open results file (1 when created). */
typedef struct AnT_Chooser_File_Ref {
    int count;
    OvT_File *file;
} AnT_Chooser_File_Ref;

typedef struct AnT_Collected_Stat_Info {
    double maximum;
    double average; /* the expected value, weighted by time */
    double minimum;
    double std_dev;
    OvT_Element *element;           /* the statistic, or the tag of a tree built for one */
    void *client_state;             /* the caller's; 0 when created */
    AnT_Chooser_File_Ref *file_ref; /* or null */
} AnT_Collected_Stat_Info;

typedef struct AnT_Collected_Stat_Statistic {
    char *name;            /* without its annotation */
    KelT_Ll_Desc *infos;   /* of AnT_Collected_Stat_Info, in the order found */
    int values_computed;   /* 1 once a find computed every info's values */
} AnT_Collected_Stat_Statistic;

typedef struct AnT_Collected_Stat_Group {
    char *name;
    KelT_Ll_Desc *statistics; /* of AnT_Collected_Stat_Statistic, by name */
} AnT_Collected_Stat_Group;

/* Eight lists, in this order; the groups lists hold AnT_Collected_Stat_Group,
** the others AnT_Collected_Stat_Statistic.  The link ungrouped lists stay
** empty (a statistic is a link one only through its group). */
typedef struct AnT_Collected_Stat_Tree {
    KelT_Ll_Desc *link_groups;
    KelT_Ll_Desc *link_stats;
    KelT_Ll_Desc *node_groups;
    KelT_Ll_Desc *node_stats;
    KelT_Ll_Desc *global_node_groups;
    KelT_Ll_Desc *global_node_stats;
    KelT_Ll_Desc *global_link_groups;
    KelT_Ll_Desc *global_link_stats;
} AnT_Collected_Stat_Tree;

/* The answers of an info procedure: stop and return this info; skip the
** rest of this statistic; remove and destroy this info; anything else goes
** on. */
#define AnC_Stat_Info_Found 1
#define AnC_Stat_Info_Next_Statistic 2
#define AnC_Stat_Info_Remove 3
typedef int (*AnT_Stat_Info_Proc)(AnT_Collected_Stat_Info *info, void *state);

/* Iterator flags; a list is visited when its kind, scope and grouping bits
** are all set. */
#define AnC_Stat_Iter_Node 0x1
#define AnC_Stat_Iter_Link 0x2
#define AnC_Stat_Iter_Object 0x4
#define AnC_Stat_Iter_Global 0x8
#define AnC_Stat_Iter_Grouped 0x10
#define AnC_Stat_Iter_Ungrouped 0x20
#define AnC_Stat_Iter_All 0x3f

/* A new tree of the statistics below start (usually the root): for the tag
** "none" every untagged leaf and every tag leaf named "none", for another
** tag only the tag leaves of exactly that name (the info then describes
** the tag).  Global statistics only with include_globals set.  file_ref
** may be null (no counting).  Null when memory runs out. */
AN_EXPORT AnT_Collected_Stat_Tree *An_Collected_Stat_Tree_Build(AnT_Chooser_File_Ref *file_ref,
                                                                OvT_Element *start,
                                                                const char *tag_filter,
                                                                int include_globals);
/* Destroys every group, statistic and info and the eight lists (left
** null); the record itself goes back with Kel_Unimem_Free.  Null does
** nothing. */
AN_EXPORT void an_collected_stat_tree_contents_free(AnT_Collected_Stat_Tree *tree);
/* Two groups (or two statistics) by name without regard to case, as
** Kel_Ll_Sort takes them: 1 when a goes first, -1 after, 0 equal. */
AN_EXPORT int an_collected_stat_group_order(const void *a, const void *b);
/* Fills the four values of every info of the list from its data (left
** AnC_Stat_Not_Computed for data without an ordinary value).  Above 50
** infos it shows "Analyzing collected statistics.", the percentage done
** ("%d%% Completed") and "Done.". */
AN_EXPORT void An_Collected_Stats_Vals_Calc(KelT_Ll_Desc *infos);
/* Calls proc(info, state) for the infos of the lists that flags select
** (node groups, node ungrouped, global node groups and ungrouped, link
** groups, link ungrouped, global link groups and ungrouped, in that
** order), of the group and statistic of those names when given (exact
** comparison; ungrouped statistics have no group and are passed over when a
** group name is given).  A statistic whose values are not computed has
** them computed first.  The info for which proc answered 1, or null. */
AN_EXPORT AnT_Collected_Stat_Info *An_Chooser_Tree_Stat_Info_Iter(AnT_Collected_Stat_Tree *tree,
                                                                  const char *group_name,
                                                                  const char *stat_name,
                                                                  AnT_Stat_Info_Proc proc,
                                                                  void *state, int flags);
/* Removes and destroys every info whose average was not computed (its data
** held no ordinary value); groups and statistics left empty stay. */
AN_EXPORT void An_Chooser_Tree_Stat_Uncollected_Filter(AnT_Collected_Stat_Tree *tree);

/* The top results browser "Select Statistic for Top Results": a tree of
** the statistics of the results file (opened by name, Ov_File_Open), one
** branch per tag and the untagged ones under the root, link and node
** statistics apart, by group; global statistics are left out.  "Find Top
** Results" ranks the objects that collected the statistic chosen in a top
** objects dialog "Top Objects: <group.statistic>", whose custom button
** (named custom_name; none when null) hands custom_proc the full
** hierarchical name of the object selected in its table.  Every call opens
** a new browser at the point; the results file stays open while the
** browser or a dialog opened from it lives.  The dialog, or null (the
** message "Unable to open the results file (%s)") when the file does not
** open. */
typedef void (*AnT_Topn_Custom_Proc)(const char *object_name);
AN_EXPORT HuxT_Dbox *an_collected_stat_minmax_browser_create(const char *ov_file_name, HuxT_Point position,
                                                             const char *custom_name,
                                                             AnT_Topn_Custom_Proc custom_proc);
/* The titles of the top objects table's five columns, then null. */
AN_EXPORT extern const char *const AnI_Topn_Table_Col_Titles[];

/* Parametric scalars: one scalar of the configuration's output scalar
** data against another, one trace per value of a third, the parameter (in
** the order the values first occur, each labelled "<parameter> = %g").
** The menu command asks for the three scalars ("Parametric Scalars");
** build makes and shows the panel of the three named, asking whether the
** traces share one graph when there are several. */
AN_EXPORT void an_pscalar_select(void);
AN_EXPORT void an_pscalar_build_panel(const char *horizontal, const char *vertical, const char *parameter);

/* The menu covers (an_cover_new, _open, _save, an_shortcut_cover_save,
** an_cover_save_as, _load, _cut, _copy, _paste, _print). */
EDS_FILE_COVERS_DECL(AN_EXPORT, an)
EDS_EDIT_COVERS_DECL(AN_EXPORT, an)
EDS_PRINT_COVER_DECL(AN_EXPORT, an)

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* AN_H */
