/*
** The analysis editor's records and its operations inside the library.
**
** Records, in the order of their fields, each field with its value at
** creation (what is not named starts 0 or empty):
**   AnT_Model            a configuration, and the editor's environment
**   AnT_Model_File_Set   a named group of results files (project editor)
**   AnT_Panel            a window of graphs stacked vertically
**   AnT_Zone             a graph: statistics against a common abscissa
**   AnT_Vector           a statistic: a results vector with its names,
**                        labels, drawing choices and recorded operations
**   AnT_Template_Op      one operation that made a statistic
**   AnT_Panel_Draw_State the state of one panel window
**
** Ownership.  A configuration owns its panels, its panel under
** construction, its scalar data set, its open results file and its file
** sets; its two change lists hold references only, which are compared and
** counted, never followed (a removed panel may be freed already).  A panel
** owns its graphs, its texts, its dependents list and, while open, its
** window (unless the window is borrowed: a template copy refers to its
** source's window and never closes it).  A graph owns its statistics; a
** statistic its three vectors, names, labels, confidence widths,
** operations and dictionary.  Every text field is a dynamic text
** (Kel_Alloc_Memory, replaced through Kel_Str_Dyn_Replace); the fixed texts
** of a configuration hold at most AnC_Text_Max characters.  Lists are null
** only where a field says so; an operation that finds a null list takes it
** as empty.
**
** Special values of results data (ve.h): 1e100 plus infinity, -2e100 minus
** infinity, 2e100 undefined, 3e100 not computed, 4e100 end of data, and
** -1e100 unset for a declared bound.  A horizontal range not fitted yet is
** smallest 1e100 and largest -2e100.
*/
#ifndef AN_INT_H
#define AN_INT_H

#include "an.h"
#include "hux.h"
#include "kel.h"
#include "qel.h"
#include "ve.h"
#include "yarutl_os.h"
#include "yarutl_ov.h"
#include "yarutl_ovd.h"

#ifdef __cplusplus
extern "C" {
#endif

#define AnC_Text_Max 511
#define AnC_Text_Size (AnC_Text_Max + 1)

/* Draw styles of a statistic. */
#define AnC_Style_Sample_Hold 0
#define AnC_Style_Bar 1
#define AnC_Style_Discrete 2
#define AnC_Style_Linear 3
#define AnC_Style_Square_Wave 4
#define AnC_Style_Bar_Chart 5
#define AnC_Style_Own 6 /* drawn by the parameter model editors */

/* Graph kinds (also the trace types of the View Results commands). */
#define AnC_Zone_As_Is 0
#define AnC_Zone_Together 1
#define AnC_Zone_Scatter 2
#define AnC_Zone_Sample_Hist 4
#define AnC_Zone_Time_Hist 5
#define AnC_Zone_Pdf 6
#define AnC_Zone_Cdf 7
#define AnC_Zone_Pmf 8
#define AnC_Zone_Pscalar 10
#define AnC_Zone_Compliance 11

/* Bits of a graph's flags. */
#define AnC_Flag_Dashed 0x1
#define AnC_Flag_Thin 0x2
#define AnC_Flag_Medium 0x4
#define AnC_Flag_Thick 0x8
#define AnC_Flag_X_Grid 0x10
#define AnC_Flag_Y_Grid 0x20
#define AnC_Flag_I_Bar 0x40
#define AnC_Flag_Cutout_Bar 0x80
#define AnC_Flag_Ledge 0x100
#define AnC_Flag_Filled 0x200
#define AnC_Flag_Compliance_Colors 0x400
#define AnC_Flag_X_Grid_Dashed 0x800
#define AnC_Flag_Y_Grid_Dashed 0x1000
#define AnC_Flags_Default 0x124

/* Operation kinds. */
#define AnC_Op_None 0
#define AnC_Op_Filter 1
#define AnC_Op_Sample_Hist 2
#define AnC_Op_Time_Hist 3
#define AnC_Op_Pdf 4
#define AnC_Op_Cdf 5
#define AnC_Op_Pmf 6
#define AnC_Op_Compliance 7

/* Change recording operations. */
#define AnC_Unsave_Added 0
#define AnC_Unsave_Removed 1
#define AnC_Unsave_Changed 2

/* Background colour of graphs and panels. */
#define AnC_Color_Background 42

/* {x0, y0, x1, y1}. */
typedef struct AnT_Box {
    double x0, y0, x1, y1;
} AnT_Box;

typedef struct AnT_Rect {
    int left, top, right, bottom;
} AnT_Rect;

/* ------------------------------------------------------------------------
** A statistic
*/
struct AnT_Vector {
    VeT_Vector data;               /* the values; empty */
    VeT_Vector ci_data;            /* means and confidence intervals for display; empty */
    double *ci_widths;             /* a KelI_Obtype_Double record, one full interval width
                                      per ci_data entry (-1 where none); null */
    int ci_computed;               /* 1 when ci_data is valid; 0 */
    int ci_level_computed;         /* the confidence level it was computed at; -1 */
    char *horiz_label;             /* horizontal axis label, "time (sec)"; null */
    char *vert_label;              /* when set, the statistic's whole label; null */
    char *file_name;               /* the results file it came from */
    int show_file;                 /*   and whether its label shows it; 0 */
    char *report_name;             /* the report (run) part of its path */
    int show_report;
    char *object_name;             /* the object, or "(global)" */
    int show_object;
    char *stat_name;               /* group and statistic name joined with "." */
    int show_stat;
    char *annotation;
    int show_annotation;
    char *parameter;               /* the parameter part (also the secondary label of
                                      a parametric scalar trace, "%s = %g") */
    int show_parameter;
    char *full_name;               /* "<file>: <path>", or the path alone */
    int color;                     /* colour of the line; 0 none chosen */
    int range_color;               /* of summary range marks; 0 chosen by position */
    int draw_style;                /* AnC_Style_...; linear */
    int first_index, last_index;   /* the entries drawn; 0, 0 */
    int is_template;               /* 1: its definition without data; 0 */
    KelT_Ll_Desc *operations;      /* AnT_Template_Op, in the order applied; empty */
    int not_replayable;            /* 1: cannot become a template; 0 */
    int selected;                  /* takes part in a template load; 1 */
    char *horiz_scalar, *vert_scalar, *param_scalar; /* scalars plotted; null */
    int from_scalar_data;          /* 1: built from the output scalar file; 0 */
    VeT_Vector enum_display;       /* values mapped through the dictionary; empty */
    OvdT_Model *dict;              /* the enumeration dictionary; null */
    char *dict_name_kept;          /* the dictionary name kept by a template; null */
    /* Ours beyond the fields of the file: */
    long identity;                 /* unique to this statistic since it was made: a
                                      statistic freed and made again at its address
                                      (an_vector_init) takes another */
};

/* ------------------------------------------------------------------------
** A graph
*/
struct AnT_Zone {
    HuxT_Dbox *graph_dbox;  /* the open Graph Operations dialog; null */
    int index;              /* position in its panel, from 0 */
    AnT_Panel *panel;       /* the owning panel */
    short left, top;        /* plot area in window pixels */
    int width, height;      /*   -1, -1 (the height is kept in the file) */
    int auto_draw;          /* statistics drawn on every redraw; ZorE_Auto_Fire */
    KelT_Ll_Desc *vectors;  /* AnT_Vector, in drawing order; empty */
    AnT_Box visible_box;    /* the range drawn; not set */
    AnT_Box data_box;       /* extent of the data; {0, 0, 1, 1} */
    AnT_Box bounds_box;     /* the range asked for; {0, 0, 1, 1} */
    double y_scale, y_tick, y_factor; /* units per pixel, mark step, label factor */
    double x_scale, x_tick, x_factor;
    int kind;               /* AnC_Zone_...; 0 */
    int zoomed;             /* visible box inside the data box; 0 */
    int bg_color;           /* 42, or 0 on a monochrome display */
    int draw_request;       /* draw the statistics once; 0 */
    int no_grid;            /* 0 */
    int show_ci;            /* shows means and confidence intervals; 0 */
    int ci_level;           /* 0 to 4: 80, 90, 95, 98, 99 percent */
    int holds_template;     /* any statistic a template; 0 */
    int y_range_set;        /* the user set a vertical range; 0 */
    int range_display;      /* summary ranges: 1 standard deviation, 0 min and max */
    unsigned int flags;     /* AnC_Flag_...; 0x124 */
    double height_weight;   /* share of the panel's height; 1.0 */
};

/* ------------------------------------------------------------------------
** A panel
*/
struct AnT_Panel {
    KelT_Ll_Desc *zones;         /* AnT_Zone, top to bottom; one empty graph */
    int panel_color, grid_color, text_color; /* set by the display defaults */
    int show_title;
    HuxT_Dbox *window;           /* the open window; null */
    int serial;                  /* its number in the configuration */
    char *title;                 /* null */
    AnT_Rect stored_rect;        /* window place, independent of the scroll */
    KelT_Ll_Desc *dependents;    /* dialogs dependent on the window; null */
    int layout_request;          /* lay graph heights out anew; 1 */
    int just_opened;             /* 0 */
    int hidden;                  /* kept closed when all panels show; 0 */
    double x_min, x_max;         /* horizontal bounds; 1e100, -2e100 */
    int x_zoom;                  /* 0 */
    int free_with_window;        /* set when the window opens */
    char *start_date, *start_time; /* at abscissa 0, or "unspecified"; null */
    int elapsed_format;          /* 0 */
    int axis_mode;               /* 0 time, 1 elapsed, 2 date and time, 3 numbers; 0 */
    int time_unit;               /* 0 seconds, 1 months, 2 generic; 0 */
    int hide_labels;             /* no statistic labels (preview); 0 */
    /* Ours beyond the fields of the file: */
    int window_borrowed;         /* 1: window is another panel's (template copy) */
    HuxT_Dbox *panelops_dbox;    /* the open Panel Operations dialog; null */
};

/* ------------------------------------------------------------------------
** Results file sets and the configuration
*/
struct AnT_Model_File_Set {
    char name[AnC_Text_Size];  /* "this", "Period", "SelectedPeriod", ... */
    char title[AnC_Text_Size]; /* what the chooser shows */
    KelT_Textlist *file_names; /* or null */
    KelT_Textlist *nicknames;  /* one per file name, or null */
    KelT_Textlist *selected;   /* the selected nickname (or file name), or null */
};

struct AnT_Model {
    KelT_Ll_Desc *panels;                 /* AnT_Panel, in order; empty */
    OsT_Dataset scalar_data_set;          /* both lists empty */
    AnT_Panel *panel_under_construction;  /* null */
    char ov_file_name[AnC_Text_Size];     /* the results file; "unnamed" */
    char os_file_name[AnC_Text_Size];     /* the scalar results file; kept */
    char name[AnC_Text_Size];             /* the configuration file; "unnamed" */
    int lock_state;                       /* the file's lock word; kept */
    int saved;                            /* 1 */
    int backed_up;                        /* 1 */
    OvT_File *ov_file;                    /* open on demand; null */
    KelT_Ll_Desc *file_sets;              /* AnT_Model_File_Set, or null; null */
    int open_dialog;                      /* area index of the kept dialog; -1 */
    int next_serial;                      /* 0 */
    int read_status;                      /* 1 after a reader's status 1; kept */
    KelT_Ll_Desc *added_panels;           /* references; empty */
    KelT_Ll_Desc *changed_panels;         /* references, a null entry for the whole;
                                             empty */
};

/* ------------------------------------------------------------------------
** An operation
*/
struct AnT_Template_Op {
    int kind;                        /* AnC_Op_...; 0 */
    char filter_name[AnC_Text_Size]; /* kind 1: the filter given to Fi_Exec_Open */
    KelT_Ll_Desc *params;            /* kind 1: name (text) then value (a
                                        KelI_Obtype_Double record), per parameter */
    KelT_Textlist *input_labels;     /* full names of the statistics fed, in input order */
    KelT_Textlist *input_names;      /* kind 1: the filter's input names */
    double hist_params[5];           /* -1.0, 0, 0, 0, 0; [0] the sampling interval */
    VeT_Vector *work;                /* each application's result; empty between them */
};

/* The state of one panel window: its size, its panel and the configuration
** (or parameter model's) that holds the panel. */
typedef struct AnT_Panel_Draw_State {
    int width, height;
    AnT_Panel *panel;
    AnT_Model *model;
} AnT_Panel_Draw_State;

/* ------------------------------------------------------------------------
** Records: creation, release, changes and copies (an_edit.cpp)
*/
/* A configuration allocated and initialised, or null when memory runs out;
** destroy releases its contents and the record. */
AnT_Model *an_model_create(void);
void an_model_destroy(AnT_Model *model);
/* Releases the file sets, change list cells, panels, scalar data set, open
** results file and panel under construction; the lists stay, empty. */
void an_model_contents_dealloc(AnT_Model *model);
AnT_Model_File_Set *an_model_file_set_create(void);
void an_model_file_set_destroy(AnT_Model_File_Set *set);
/* The record only, selected 1, nothing else set (null: no memory). */
AnT_Vector *an_alloc_vector(void);
/* Every field to its creation value; releases nothing the statistic held. */
void an_vector_init(AnT_Vector *vector);
/* Bit 0 of options keeps the data vectors and the two labels (held by
** another record too). */
void an_dealloc_vector_core(AnT_Vector *vector, int options);
void an_zone_contents_dealloc_core(AnT_Zone *zone, int options);
void an_panel_contents_dealloc_core(AnT_Panel *panel, int options);
void an_panel_destroy_core(AnT_Panel *panel, int options);
/* Records a panel as added (0), removed (1) or changed (other) in model
** (null: Amptr; none there: nothing); a null panel is the whole. */
void an_model_unsave_core(AnT_Model *model, AnT_Panel *panel, int operation);
/* Template copies: the definition without data.  The vector copies give
** 1; the others 1, or -1 when memory runs out (see an_edit.cpp for what is
** kept on the way). */
int an_vector_to_template_copy(const AnT_Vector *source, AnT_Vector *dest);
int an_trace_list_to_template_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest);
int an_panel_to_template_copy(const AnT_Panel *source, AnT_Panel *dest);
int an_panel_list_to_template_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest);
int an_model_to_template_copy(const AnT_Model *source, AnT_Model *dest);
/* 1 when the text is empty or white space only, else 0. */
int an_line_blank(const char *text);
/* The text without its newlines into out (room for the whole text). */
void an_strip_newline(const char *text, char *out);
/* A copy of an operation with its own lists, texts, doubles and work
** vector, or null when memory runs out (ours). */
AnT_Template_Op *an_template_op_copy(const AnT_Template_Op *op);
/* Appends copies of every operation of source to dest: 1, or -1 when memory
** runs out (dest then holds the copies made so far). */
int an_template_ops_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest);

/* ------------------------------------------------------------------------
** Panel commands (an_edit.cpp): redraw requests, show and hide, remove,
** unload and load all, clear, the panel under a point, fire, the pick of
** one statistic and the zoom.  The exported ones are in an.h.
*/
/* Moves the panel to the end of the configuration's panels (the
** front-most); refresh asks for nothing more. */
void an_panel_foreground(AnT_Panel *panel, int refresh);
/* The area procedure of an_panel_find (its search state: the point and
** the panel found): 1 when a panel's window under the point lies in the
** area. */
int an_panel_find_filter(HuxT_Sensarea *area, void *state);
/* The pick of one statistic of a graph: select(graph, index, data, area
** index) or cancel(data, area index), exactly one of them, once. */
typedef void (*AnT_Trace_Select_Proc)(AnT_Zone *zone, int index, void *data, int area_index);
typedef void (*AnT_Trace_Cancel_Proc)(void *data, int area_index);
/* Starts a pick: the procedures and the caller's data in a new interaction
** state, then a point of the tool with an_select_panel as its locate
** procedure.  1, or -1 when memory runs out (nothing started). */
int an_panel_trace_pick(void *data, int area_index, AnT_Trace_Select_Proc select,
                        AnT_Trace_Cancel_Proc cancel, const char *prompt);
int an_select_panel(void);
void an_panel_trace_select(HuxT_Menu_Event *event);
void an_panel_trace_menu_close(void);
/* The zoom: an area asked after a press in a panel, then its graph's new
** bounds (the whole panel's horizontally). */
void an_zoom_panel_post_locate(AnT_Panel_Draw_State *panel_state);
void an_zoom_post_defarea(void);
void an_zone_zoom_set(AnT_Zone *zone, AnT_Box box);
/* The clearing of the panels itself (an_clear_model asks first). */
void an_clear_pos(void);
/* 1 when the statistic may join the graph (its dictionary and time units
** agree with the graph's reference statistic, and an enumerated one joins
** only a graph of a kind that takes it), else 0 with the reason written to
** error_string (AnC_Text_Size bytes) when it is given. */
int an_zone_trace_compatible(AnT_Zone *zone, AnT_Vector *vector, char *error_string);

/* Inserts count new graphs (count below 1: as many as zones holds) at the
** position, taken from zones while it has any, else made empty, each of
** the height (negative: the panel's total over the graphs it will have;
** at least 12); the others shrink to make room and those after the
** position are renumbered, their Graph Operations dialogs retitled.  A
** graph whose first statistic does not suit the panel's first graph is
** freed.  -1 with "Panel dialog box is too small to contain new graphs."
** when there is no room and despite_minimum is 0 (nothing changed), with
** neither count nor zones, or when memory runs out; else 1, the panel
** recorded as changed. */
int an_panelops_add_zones(AnT_Panel *panel, int position, int count, KelT_Ll_Desc *zones,
                          int height, int despite_minimum);
/* Pours source into target: with a target graph of the panel, the source's
** graphs one by one into it and the graphs after it (statistics that do
** not suit a graph dropped), the rest inserted after the last graph filled;
** without one, every source graph inserted at index.  source is freed. */
void an_panel_merge(AnT_Panel *source, AnT_Panel *target, AnT_Zone *target_zone, int index);
/* The panel under construction: set releases the one there first (and
** the scalar panel dialog that holds it); release frees it, closing that
** dialog.  Null models do nothing (set frees the panel). */
void an_model_building_set(AnT_Model *m, AnT_Panel *panel);
void an_model_building_release(AnT_Model *m);
/* The corner of the menu sector, where commands open their pop-ups. */
HuxT_Point an_sector_corner(void);
/* 1 while the pop-up last kept as the configuration's open dialog shows. */
int an_model_dialog_shown(const AnT_Model *m);
/* Viewing results (an_select_vectors opens the chooser at the menu
** sector's corner with options 15 and the handlers below, which both keep
** the panel); the locate of an_enhance_panel; the file menus' procedures. */
void an_select_vectors(int trace_type);
int an_select_vectors_chooser_show(void *client_state, AnT_Panel *panel);
int an_select_vectors_chooser_add(void *client_state, AnT_Panel *panel);
void an_select_vectors_chooser_abort(void *client_state);
void an_enhance_panel_select(void);
void an_select_outfile_set(void);
void an_select_logfile_set(void);
/* "Create Multi-trace Panel" for the panel under construction: all its
** statistics in one graph, or each in a graph of its own of zone_type
** (options bit 1: the second, fixed); OK shows the panel. */
void an_1_or_n_zone_dbox(int zone_type, int options);
/* Gives the panel's first graph zone_type and moves its second statistic
** on, each coloured by its position, into graphs of their own of that kind
** appended to the panel. */
void an_panel_first_zone_split(AnT_Panel *panel, int zone_type);
int an_1_or_n_zone_1_checkbox(HuxT_Control *ctl);
int an_1_or_n_zone_n_checkbox(HuxT_Control *ctl);
int an_1_or_n_zone_ok(HuxT_Control *ctl);
int an_1_or_n_zone_cancel(HuxT_Control *ctl);
int an_1_or_n_zone_dbox_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
/* The scalar panel dialog's OK and Cancel. */
int an_scalar_panel_build(HuxT_Control *ctl);
int an_scalar_panel_cancel(HuxT_Control *ctl);
/* The dialogs that offer to fill the templates from new data: of the
** output vector file, of the output scalar file, of the files a
** configuration read holds; their boxes, OK and Cancel, and those of the
** two command dialogs (an.h). */
void an_template_config_load_vector_file(void);
void an_template_config_load_scalar_file(void);
void an_template_config_load(void);
int an_template_config_load_vector_file_toggle(HuxT_Control *ctl);
int an_template_config_load_vector_file_cancel(HuxT_Control *ctl);
int an_template_load_vector_file(HuxT_Control *ctl);
int an_template_config_load_scalar_file_toggle(HuxT_Control *ctl);
int an_template_config_load_scalar_file_cancel(HuxT_Control *ctl);
int an_template_load_scalar_file(HuxT_Control *ctl);
int an_template_config_load_toggle(HuxT_Control *ctl);
int an_template_config_load_cancel(HuxT_Control *ctl);
int an_template_load(HuxT_Control *ctl);
int an_template_config_save_toggle(HuxT_Control *ctl);
int an_template_config_save_cancel(HuxT_Control *ctl);
int an_template_save(HuxT_Control *ctl);
int an_global_panel_actions_toggle(HuxT_Control *ctl);
int an_template_cancel(HuxT_Control *ctl);
int an_global_panel_actions_ok(HuxT_Control *ctl);
/* The steps of the grouping command (an_panel_group). */
void an_panel_group_method(HuxT_Menu_Event *event);
void an_panel_group_axis(HuxT_Menu_Event *event);
int an_panel_group_locate(void);
void an_panel_group_delimit(void);
void an_hux_ind_clear(void);
/* Groups the points of the statistic's displayed entries that lie in the
** area (tool-area pixels): method 0 minimum, 1 maximum, 2 mean, on the
** axes of the bits (1 horizontal, 2 vertical).  Grouped entries get
** explicit abscissae and are put back in abscissa order; the panel's
** horizontal bounds widen to them.  No change is recorded. */
void an_vector_group_points(AnT_Zone *zone, AnT_Vector *vector, const HuxT_Rect *rect, int method,
                            int axis);
/* The verification procedures (an_verify_elements_register). */
void an_verify_panel_dump(const char *pref, AnT_Panel *panel, const char *option,
                          KelT_Textlist *tl_ptr);
void an_verify_function_panel(void *state_ptr, KelT_Textlist *tl_ptr);
void an_verify_function_model(void *state_ptr, KelT_Textlist *tl_ptr);
void an_verify_left(void);
void an_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr);

/* ------------------------------------------------------------------------
** The pointer and the keys of a panel window (an_panel.cpp).  Points are
** window pixels from the window's top-left corner.
*/
/* The first graph whose plot area holds the point (edges included), or
** null; the index of the first graph whose plot top is at or below the
** point (the graph count when none is); of the graphs whose plot area the
** rectangle meets, the one it meets the tallest (the first of equals), or
** null. */
AnT_Zone *an_panel_zone_pt_find(AnT_Panel *panel, HuxT_Point point);
int an_panel_new_zone_index_pt_find(AnT_Panel *panel, HuxT_Point point);
AnT_Zone *an_panel_zone_rect_find(AnT_Panel *panel, QelT_Rect rect);
/* 1 when the graph's first statistic is enumerated (0 for a null graph
** or one without statistics); that statistic's dictionary, else null. */
int an_panel_zone_is_enum(AnT_Zone *zone);
OvdT_Model *an_panel_zone_dict_get(AnT_Zone *zone);
/* The threshold of the statistic whose threshold line lies nearest the
** point's row, within 3 pixels (the first of equals), or 2e100 when none
** does. */
double an_mouse_threshold_find(AnT_Zone *zone, HuxT_Point point);
/* The "Y:" line of the value and the "\nX:" line of an ordinary time into
** text (AnC_Text_Size bytes). */
void an_dbox_tooltip_ord_abs_format(AnT_Zone *zone, double value, double time, char *text);
/* The window's callbacks: pointer buttons (the left one starts a zoom),
** pointer moves (nothing), tooltips and keys (0 and 1 scroll by twice the
** first graph's tick step, 34 and 33 zoom out and in). */
int an_panel_draw_handle_mouse(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);
int an_mouse_move(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);
int an_dbox_tooltip_calc(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);
int an_panel_handle_key(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);

/* ------------------------------------------------------------------------
** Statistics from results files (an_vector.cpp)
*/
void an_vector_polish(AnT_Vector *vector, AnT_Zone *zone);
int an_vector_related(const AnT_Vector *a, const AnT_Vector *b);
int an_vector_dict_set(AnT_Vector *vector);
void an_vector_enum_process(AnT_Vector *vector);

/* ------------------------------------------------------------------------
** Display defaults and axis fitting (an_vector.cpp)
*/
extern const int AnI_Color_Val[24];
int an_values_count(AnT_Zone *zone, AnT_Vector *vector, double ymin, double ymax);
/* The number for a time label into out (room for KELC_NUM_TEXT_SIZE). */
void an_format_float(double number, char *out);

/* ------------------------------------------------------------------------
** The Filter command (an_filter.cpp): the state of one command, carried
** from one pop-up to the next in words 1 to 10 of the interaction state.
*/
typedef struct AnT_Filter_Input_State {
    int handle;                   /* Fi_Exec_Open's; -1 none */
    char *output_label;           /* the answer to "filter product label>"; null */
    KelT_Ll_Desc *input_names;    /* inputs not bound yet (texts) */
    KelT_Ll_Desc *param_names;    /* parameters not asked yet (texts) */
    KelT_Ll_Desc *param_defaults; /* their defaults, in step (texts) */
    KelT_Ll_Desc *inputs;         /* name, VeT_Vector in turn, as Fi_Execute takes them */
    KelT_Ll_Desc *params;         /* name, KelI_Obtype_Double record in turn */
    KelT_Ll_Desc *inherited_ops;  /* copies of the operations of the last statistic
                                     pointed at (AnT_Template_Op) */
    int inherited_not_replayable; /* and its not-replayable flag; 0 */
    char *full_name;              /* of the last input bound; null */
    char *filter_name;            /* the filter chosen */
} AnT_Filter_Input_State;
/* The steps of the chain (an_filter is the menu command, in an.h). */
void an_filter_open(void);
void an_filter_output_name(void);
void an_filter_input_set(HuxT_Menu_Event *event);
void an_filter_trace_select(AnT_Zone *zone, int index, void *data, int area_index);
void an_filter_trace_no_select(void *data, int area_index);
void an_filter_param_set(void);
/* Releases the command: "Filter execution aborted.". */
void an_filter_abort(void);
/* An input list with its names and vectors (null does nothing). */
void an_filter_input_list_free(KelT_Ll_Desc *inputs);
/* The ten values out of the interaction state into a new record (the
** words cleared), or null when memory runs out; and back into it. */
AnT_Filter_Input_State *an_filter_hux_to_input_state(HuxT_State *st);
void an_filter_input_state_to_hux(const AnT_Filter_Input_State *s, HuxT_State *st);

/* ------------------------------------------------------------------------
** Operations and their replay (an_filter.cpp)
*/
int an_vector_hist_op_apply(AnT_Vector *vector, AnT_Template_Op *op);
int an_vector_sample_op_apply(AnT_Vector *vector, AnT_Template_Op *op);
int an_vector_bucket_thresh_op_apply(AnT_Vector *vector, AnT_Template_Op *op);
int an_vector_filter_op_apply(AnT_Vector *vector, AnT_Template_Op *op);
/* Applies every operation of the statistic's list, head to tail, whatever
** each gives (ours). */
void an_vector_ops_replay(AnT_Vector *vector);
/* The lists a filter execution takes (Fi_Execute): inputs alternate a
** name and a vector, parameters a name and a double.  Append_ adds a copy
** of the name and a new vector cloned from values (a new double record of
** value): 1, or -1 when memory runs out (the list unchanged).  Free
** releases what an execution left in either list, and the lists (null
** does nothing). */
int an_exec_input_append(KelT_Ll_Desc *inputs, const char *name, const VeT_Vector *values);
int an_exec_param_append(KelT_Ll_Desc *params, const char *name, double value);
void an_exec_lists_free(KelT_Ll_Desc *inputs, KelT_Ll_Desc *params);
/* A copy of a text in plain memory ("" for null), or null when memory runs
** out. */
char *an_text_dup(const char *text);

/* ------------------------------------------------------------------------
** Templates (an_template.cpp).  File kinds of the loads: 0 results
** vectors, 1 output scalars, 2 both.
*/
int an_template_vector_unload(AnT_Vector *vector);
int an_template_zone_unload(AnT_Zone *zone, int only_selected);
int an_template_panel_unload(AnT_Panel *panel, int only_selected);
int an_template_unload_all_panels(int only_selected);
int an_template_vector_load(AnT_Vector *vector);
void an_template_file_nickname_expand(const char *nickname, char *file_name);
int an_template_load_trace_scalar(AnT_Vector *vector);
int an_template_zone_load(AnT_Zone *zone, int file_kind, int only_selected);
int an_template_panel_load(AnT_Panel *panel, int file_kind, int only_selected);
int an_template_load_all_panels(int file_kind, int only_selected);
void an_template_set_selectors(void);
void an_template_save_as_template(void);
void an_template_write_model(void);
int an_template_write_confirm(const char *chosen_name);
int an_template_config_template_exists(void);
int an_template_trace_is_template(AnT_Zone *zone, int index);
int an_template_data_trace(AnT_Zone *zone);
int an_zone_check_for_template(AnT_Zone *zone);
/* The separate configuration a save as templates holds until its write
** is confirmed, or null. */
extern AnT_Model *AnI_Template_Model;

/* ------------------------------------------------------------------------
** The configuration file, typed file kind 32 (an_read.cpp, an_read30.cpp;
** docs/analysis-configuration-file.md)
*/
/* The releases read, oldest first: 3.0A, 4.0A, 6.0A, 6.0C, 6.0F, 6.0H. */
#define AnC_Read_Convert_Num_Entries 6
extern const KelT_Tfile_Convert_Entry AnI_Read_Convert_Table[AnC_Read_Convert_Num_Entries];
extern const int AnI_Read_Convert_Num_Entries;
/* The bits of the core reader's version: the 4.0A layout of data (time
** and value pairs), then each later release and those after it. */
#define AnC_Read_40A 1
#define AnC_Read_60A 2
#define AnC_Read_60C 4
#define AnC_Read_60F 8
#define AnC_Read_60H 16
#define AnC_Flags_40A 1
#define AnC_Flags_60A 2
#define AnC_Flags_60C 6
#define AnC_Flags_60F 14
#define AnC_Flags_60H 30
/* What the readers share: the configuration to fill, the name being read,
** the lock word the open gave (0: not locked) and whether another holder
** kept it from being locked. */
typedef struct AnT_Read_State {
    AnT_Model *model;
    char *model_name;
    int lock_result;
    int second_result;
} AnT_Read_State;
/* Reads the named configuration file into m, locking it with lock_intent
** 1.  A file that does not open gives -1 with m untouched.  Otherwise m is
** released and made anew, read, and takes the name and the lock: 1.  A
** read that fails reports why and gives -1, leaving m empty, "unnamed" and
** holding no lock.  The core form runs opened(data) once the file is open
** and before m changes, and only then takes the lock. */
int an_model_read_file(AnT_Model *m, const char *model_name, int lock_intent);
int an_model_read_file_core(AnT_Model *m, const char *model_name, int lock_intent,
                            void (*opened)(void *data), void *data);
/* The readers of the table and their converters (KelT_Tfile_Reader and
** KelT_Tfile_Converter); the core reads releases 4.0A to 6.0H as its
** version's bits say. */
void *an_model_read_core(KelT_File *file, int *status, void *state, int version);
void *an_model_30A_read_file(KelT_File *file, int *status, void *state);
void *an_model_40A_read_file(KelT_File *file, int *status, void *state);
void *an_model_60A_read_file(KelT_File *file, int *status, void *state);
void *an_model_60C_read_file(KelT_File *file, int *status, void *state);
void *an_model_60F_read_file(KelT_File *file, int *status, void *state);
void *an_model_60H_read_file(KelT_File *file, int *status, void *state);
void *an_model_30A_to_40A_convert(void *data, int *status, void *state);
void *an_model_40A_to_60A_convert(void *data, int *status, void *state);
void *an_model_60A_to_60C_convert(void *data, int *status, void *state);
void *an_model_60C_to_60F_convert(void *data, int *status, void *state);
void *an_model_60F_to_60H_convert(void *data, int *status, void *state);
/* Frees the panel being read and reports that the traces did not load. */
void an_read_vector_failure(AnT_Panel *panel);
/* The readers' values, each tested: a value of the kind (within lo to hi,
** a count of 0 or more, a finite double), a text (absent as null, or as
** "" with default_empty) into *slot, a box, an operation record. */
bool an_read_int(KelT_File *file, int *value);
bool an_read_int_in(KelT_File *file, int *value, int lo, int hi);
bool an_read_count(KelT_File *file, int *value);
bool an_read_finite(KelT_File *file, double *value);
bool an_read_text(KelT_File *file, char **slot, bool default_empty);
bool an_read_box(KelT_File *file, AnT_Box *box);
bool an_read_op(KelT_File *file, AnT_Template_Op *op);
/* Beeps and shows the one-line message of an array that did not read. */
void an_read_array_failure(const char *message);
/* 1 for a graph kind the editor knows (AnC_Zone_...). */
bool an_zone_kind_known(int kind);
/* Release 3.0A: its records (one panel holds its statistics), made and
** freed here, read, and converted (an_read30.cpp). */
typedef struct AnT30_Model AnT30_Model;
typedef struct AnT30_Panel AnT30_Panel;
typedef struct AnT30_Vector AnT30_Vector;
AnT30_Model *an30_model_create(void);
void an30_model_destroy(AnT30_Model *model);
AnT30_Panel *an30_alloc_panel(void);
void an30_dealloc_panel(AnT30_Panel *panel);
AnT30_Vector *an30_alloc_vector(void);
void an30_dealloc_vector(AnT30_Vector *vector);
void an30_dealloc_vector_core(AnT30_Vector *vector, int options);
void an30_vector_destroy(AnT30_Vector *vector);
void an30_read_vector_failure(AnT30_Panel *panel);
/* A new panel of one graph holding the 3.0A panel's statistics (whose
** values move over), or null when memory runs out. */
AnT_Panel *an30_convert_panel(AnT30_Panel *panel);
/* The statistic's operations from the 3.0A one's: none when it was not
** replayable, else copies of all but the compliance ones.  1 or -1. */
int an30_convert_ops(AnT_Vector *vector, const AnT30_Vector *vector30);
/* Writes the body of a configuration in the layout of a release (its
** version bits; the configuration file is always 6.0H, the others serve
** the tests): 1, or -1 when a value could not be written. */
int an_model_write_body(KelT_File *file, const AnT_Model *m, int version);
/* The configuration file of m under its name, release 6.0H, written whole
** or not at all: 1 or -1. */
int an_model_write_file(void *model);
/* The writer of every save and backup: the rectangles of the open panels
** stored independent of the tool area's scroll position, then
** an_model_write_file.  1 or -1. */
int an_model_normalized_write_file(void *model);

/* ------------------------------------------------------------------------
** The result chooser: its dialog and preview (an_chooser.cpp), its tree
** (an_chooser_tree.cpp), its operations and processed panels
** (an_chooser_ops.cpp) and its parameter dialog (an_chooser_param.cpp).
**
** Ownership.  The chooser record belongs to its dialog and goes with it;
** the selection lists nodes of the tree (the tree control's), the compared
** set is the configuration's, the compared file names, the filter lists,
** the preview panel and the model results file are the record's.  A file
** node owns the results file it opened; copies of it never do.
*/

/* Option bits of a chooser. */
#define AnC_Chooser_Displayed_Stats 0x1
#define AnC_Chooser_File_Stats_Node 0x2
#define AnC_Chooser_Object_Group 0x4
#define AnC_Chooser_Global_Group 0x8
#define AnC_Chooser_Add_Default 0x10
#define AnC_Chooser_Compare 0x40
#define AnC_Chooser_Model_Results 0x80
#define AnC_Chooser_Single_Stat 0x100

/* num_wanted of an operation that takes any number of statistics. */
#define AnC_Chooser_Any 2147483647

/* Kinds of tree nodes with a state. */
#define AnC_Chooser_Node_File 0
#define AnC_Chooser_Node_Element 1
#define AnC_Chooser_Node_Panel 2
#define AnC_Chooser_Node_Statistic 3

typedef struct AnT_Chooser_Dbox_State {
    int chooser_options;              /* AnC_Chooser_...; the compare bit changes */
    void *client_state_ptr;           /* handed to the three handlers */
    int trace_type;                   /* operation code (AnC_Zone_...) */
    int num_wanted;                   /* statistics the operation takes; AnC_Chooser_Any */
    char filter_name[AnC_Text_Size];  /* compiled filter of the operation; "" */
    KelT_Textlist *filter_input_names;
    KelT_Textlist *filter_param_names;  /* or the one histogram parameter */
    KelT_Textlist *filter_param_values; /* texts, parallel to the names */
    AnT_Chooser_Panel_Proc show_handler, add_handler;
    AnT_Chooser_Close_Proc close_handler;
    KelT_Ll_Desc *selection;          /* HuxT_Tree_Node, oldest first */
    HuxT_Tree_Node *root_node;        /* "Panels and Files" */
    HuxT_Tree_Node *displayed_node;   /* "Displayed Statistics", or null */
    HuxT_Tree_Node *file_parent_node; /* "File Statistics", or the root */
    OvT_File *model_results_file;     /* of model-results mode, or null */
    int add_flag;                     /* 1 while Add's flow runs */
    int parameters_entered;           /* flow flags */
    int file_choice_made;
    AnT_Model_File_Set *compared_set; /* the configuration's, or null */
    KelT_Textlist *compared_file_names; /* own copy, or null: every file */
    AnT_Panel *preview_panel;         /* own, or null */
    int stale;                        /* a results file changed on disk; never cleared */
    HuxT_Dbox *dialog;
    HuxT_Control *tree_ctl, *compare_popup, *layout_popup, *operation_popup;
    HuxT_Control *close_button, *show_button, *add_button, *unselect_button, *preview_check;
    /* Ours: the parameter dialog or check-list of the running flow, closed
    ** with the chooser (its continuation would find the record gone). */
    HuxT_Dbox *flow_dbox;
} AnT_Chooser_Dbox_State;

typedef struct AnT_Chooser_Tree_Node_State {
    int selectable;       /* a statistic that may be selected */
    int kind;             /* AnC_Chooser_Node_... */
    void *file_or_panel;  /* OvT_File (kinds 0, 1) or AnT_Panel (2, 3), or null */
    void *element_or_vector; /* OvT_Element (1) or AnT_Vector (3), or null */
    int owns_file;        /* a file node closes its file */
    long vector_identity; /* ours: the identity of the AnT_Vector (3) it stands for */
} AnT_Chooser_Tree_Node_State;

/* The one-time set-up: the node state category and the five icons. */
void an_chooser_initialize(void);
/* Library-wide values shared by every chooser (ours to expose: the tests
** and the next chooser read them). */
extern int AnI_Chooser_Preview_On;
extern AnT_Rect AnI_Chooser_Preview_Rect;
extern HuxT_Icon *AnI_Chooser_Icon_Disabled, *AnI_Chooser_Icon_Checked, *AnI_Chooser_Icon_Blank,
    *AnI_Chooser_Icon_Dot, *AnI_Chooser_Icon_Group;

AnT_Chooser_Dbox_State *an_chooser_state_of(HuxT_Control *ctl);
/* The room inside a dialog that lays its controls out over all of it: its
** bounds' width and height (the toolkit's content area is the extent of
** the controls placed so far, which a layout moving them cannot use). */
void an_dbox_client_size(HuxT_Dbox *dialog, int *width, int *height);
void an_chooser_dbox_update(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *select_node,
                            HuxT_Tree_Node *unselect_subtree);
void an_chooser_preview_show(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *preview_node);
int an_chooser_preview_resize_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
int an_chooser_dbox_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
int an_chooser_dbox_resize_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
int an_chooser_dbox_multi_choose(HuxT_Control *ctl);
int an_chooser_dbox_filter_choose(HuxT_Control *ctl);
int an_chooser_dbox_compare_choose(HuxT_Control *ctl);
int an_chooser_dbox_close_handle(HuxT_Control *ctl);
int an_chooser_dbox_show_handle(HuxT_Control *ctl);
int an_chooser_dbox_add_handle(HuxT_Control *ctl);
int an_chooser_dbox_unselect_handle(HuxT_Control *ctl);
int an_chooser_dbox_preview_check(HuxT_Control *ctl);

/* The tree (an_chooser_tree.cpp). */
int an_file_element_is_short_circuited(const OvT_Element *file_element);
int an_file_element_is_leaf(const OvT_Element *file_element);
int an_file_element_valid_data_has(const OvT_Element *file_element);
/* message holds AnC_Text_Size bytes: 1 with the reason there, or 0 (""). */
int an_file_element_invalid_data_message_get(const OvT_Element *file_element, char *message);
void an_chooser_tree_file_nodes_add(AnT_Chooser_Dbox_State *state, KelT_Textlist *target_paths);
HuxT_Tree_Node *an_chooser_tree_group_node_create(const char *text, HuxT_Tree_Node_Proc children);
void an_chooser_tree_root_file_elements_compute(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_file_elements_compute(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_panel_nodes_compute(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_panel_vectors_compute(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_unselect_left_click(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_select_left_click(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_preview_right_click(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_no_right_click(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_no_double_left_click(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_chooser_tree_no_children_compute(HuxT_Control *tree, HuxT_Tree_Node *node);
void *an_chooser_tree_node_state_copy(void *state);
void an_chooser_tree_node_state_destroy(void *state);
/* 1 when the node or something below it is selected. */
int an_chooser_tree_fix_icons(HuxT_Tree_Node *node, const KelT_Ll_Desc *selection);
void an_chooser_tree_across_files_select(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *node,
                                         int select);
/* 1 when the node still refers to existing data; *file_changed set to 1
** when a results file changed on disk. */
int an_chooser_tree_node_verify(HuxT_Tree_Node *node, int *file_changed);
HuxT_Tree_Node *an_chooser_tree_file_node_add(HuxT_Tree_Node *parent_node, const char *file_name,
                                              OvT_File *opened_file);
void an_chooser_tree_file_node_setup(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *file_node,
                                     OvT_File *ov_file, KelT_Textlist *target_paths);
void an_chooser_tree_root_file_elements_add(AnT_Chooser_Dbox_State *state, HuxT_Tree_Node *node,
                                            OvT_File *ov_file);
HuxT_Tree_Node *an_chooser_tree_file_element_node_add(HuxT_Tree_Node *parent_node,
                                                      OvT_Element *file_element, const char *label,
                                                      int leaf);
void an_chooser_tree_file_elements_by_tag_partition(HuxT_Tree_Node *chosen_node);
void an_chooser_tree_file_elements_populate(HuxT_Tree_Node *chosen_node, KelT_Ll_Desc *element_lptr);
HuxT_Tree_Node *an_chooser_tree_panel_node_add(HuxT_Tree_Node *parent_node, AnT_Panel *panel);
HuxT_Tree_Node *an_chooser_tree_vector_node_add(HuxT_Tree_Node *parent_node, int node_index,
                                                AnT_Vector *vector, int vector_index,
                                                AnT_Zone *zone_ptr, int zone_index,
                                                AnT_Panel *panel);
HuxT_Tree_Node *an_chooser_tree_file_element_node_find(AnT_Chooser_Dbox_State *state,
                                                       HuxT_Tree_Node *ancestor_node,
                                                       OvT_Element *file_element);
/* The node's state, or null (group nodes). */
AnT_Chooser_Tree_Node_State *an_chooser_node_state(HuxT_Tree_Node *node);
/* The chooser of a tree control's dialog. */
AnT_Chooser_Dbox_State *an_chooser_tree_state(HuxT_Control *tree);

/* The operations (an_chooser_ops.cpp) and processed panels.  The operation
** determination maps a name of the operation pop-up (or a compiled
** filter's) to trace type, num_wanted, filter name and the three lists,
** given the trace type before; the top results browser calls it too. */
void an_chooser_trace_operation_determine(const char *operation_name, int *trace_type_ptr,
                                          int *num_wanted_ptr, char *filter_name,
                                          KelT_Textlist *filter_input_names,
                                          KelT_Textlist *filter_param_names,
                                          KelT_Textlist *filter_param_values);
void an_chooser_dbox_state_operation_set(AnT_Chooser_Dbox_State *state);
int an_string_compare(const char *a, const char *b);

/* ------------------------------------------------------------------------
** Collected statistics (an.h has the records): file references, infos and
** their names, for the top results browser and the top objects dialog.
*/
/* A reference of count 1 to the file, or null when memory runs out. */
AnT_Chooser_File_Ref *an_chooser_file_ref_create(OvT_File *file);
/* Raise or lower the count (null does nothing); lowering it to 0 destroys
** the reference. */
void an_chooser_file_ref_inc(AnT_Chooser_File_Ref *ref);
void an_chooser_file_ref_dec(AnT_Chooser_File_Ref *ref);
/* Closes the file and frees the reference.  Null does nothing. */
void an_chooser_file_ref_destroy(AnT_Chooser_File_Ref *ref);
/* The two statistics by name, as an_collected_stat_group_order. */
int an_collected_stat_statistic_order(const void *a, const void *b);
/* A new info of the element (values not computed, client state 0), taking
** a count of ref; null when memory runs out. */
AnT_Collected_Stat_Info *an_top_stat_info_create(OvT_Element *element, AnT_Chooser_File_Ref *ref);
/* A new info of the same element and reference (one more count) and the
** same values; client state 0.  Null when memory runs out. */
AnT_Collected_Stat_Info *an_top_stat_info_duplicate(const AnT_Collected_Stat_Info *info);
/* Releases the info's count and frees it.  Null does nothing. */
void an_top_stat_info_destroy(AnT_Collected_Stat_Info *info);
/* A new list of duplicates of the infos whose four values are all
** computed, in order; null when memory runs out (nothing kept). */
KelT_Ll_Desc *an_top_stat_list_duplicate(const KelT_Ll_Desc *infos);
/* Destroys every info and the list.  Null does nothing. */
void an_top_stat_list_destroy(KelT_Ll_Desc *infos);
/* Walks one list of the tree (groups when it holds groups) as the tree's
** iterator does. */
AnT_Collected_Stat_Info *An_Chooser_Stat_Info_Iter(KelT_Ll_Desc *list, int grouped,
                                                   const char *group_name, const char *stat_name,
                                                   AnT_Stat_Info_Proc proc, void *state);
/* The names of an info, into out (size bytes; a text that does not fit is
** cut at a character's end).  The object name: the object's path above the
** info's statistic ("" for a global one), the annotation appended when
** asked, and the shared subnet path (may be null) and its dot removed from
** the front when the path begins with them. */
void an_top_stat_table_obj_name_get(const AnT_Collected_Stat_Info *info, const char *shared_subnet,
                                    int append_annotation, char *out, size_t size);
/* The groups and statistics above and at the info, outermost first, joined
** by "." (each one's annotation cut off with strip set). */
void an_top_stat_groupstat_name_get(const AnT_Collected_Stat_Info *info, char *out, size_t size,
                                    int strip_annotation);
/* 1 and the annotation of the info's statistic, or 0 and "". */
int an_top_stat_annotation_get(const AnT_Collected_Stat_Info *info, char *out, size_t size);
/* 1 when the data hold an ordinary value before the last entry. */
int an_ve_has_valid_data(const VeT_Vector *data);
AnT_Vector *an_chooser_vector_scatter_execute(AnT_Vector *abscissa_vector,
                                              AnT_Vector *ordinate_vector, int *time_mode_ptr);
AnT_Vector *an_chooser_vector_filter_execute(const char *filter_name, int filter_fdesc,
                                             const KelT_Textlist *filter_input_names,
                                             const KelT_Textlist *filter_param_names,
                                             const KelT_Textlist *filter_param_values,
                                             const KelT_Ll_Desc *vector_lptr, int vect_start_index,
                                             int *time_mode_ptr);
/* Applies the operation to the list of statistics (AnT_Vector) in place:
** the function of the trace type to each, the scatter of each pair, or the
** filter (single-input: each statistic; more inputs: folded over the
** list).  verbose 1 shows the messages. */
void an_chooser_vectors_process(KelT_Ll_Desc *vector_lptr, int trace_type, const char *filter_name,
                                KelT_Textlist *filter_input_names,
                                KelT_Textlist *filter_param_names,
                                KelT_Textlist *filter_param_values, int *time_mode_ptr,
                                int verbose);
int an_chooser_dbox_vectors_determine(AnT_Chooser_Dbox_State *state, KelT_Ll_Desc *selected_vector_lptr,
                                      KelT_Ll_Desc *derived_vector_lptr, int verbose,
                                      HuxT_Tree_Node *preview_node, char **start_time_ptr,
                                      char **start_date_ptr, int *time_unit_ptr);
int an_chooser_dbox_file_node_vectors_determine(AnT_Chooser_Dbox_State *state,
                                                HuxT_Tree_Node *target_node,
                                                OvT_Element *target_file_element,
                                                KelT_Ll_Desc *selected_vector_lptr,
                                                KelT_Ll_Desc *derived_vector_lptr,
                                                HuxT_Tree_Node *preview_node, char **start_time_ptr,
                                                char **start_date_ptr, int *time_unit_ptr);
/* The panel of the chosen statistics after the operation, the caller's,
** not initialised for display; null when nothing was collected or the
** chooser is stale. */
AnT_Panel *an_chooser_dbox_processed_panel_create(AnT_Chooser_Dbox_State *state, int verbose,
                                                  HuxT_Tree_Node *preview_node);
void an_chooser_dbox_process(AnT_Chooser_Dbox_State *state);
void an_chooser_dbox_process_with_params(void *state);
void an_chooser_dbox_process_with_selected_files(void *state, const KelT_Textlist *ticked);
int an_chooser_dbox_stale_notice_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);

/* The parameter dialog (an_chooser_param.cpp): edits values in place, parallel to the
** names (neither owned), and runs ok_proc (client state) on OK, cancel_proc
** on Cancel.  Nothing without names.  slot, when given, holds the dialog
** while it is open and is cleared when it goes (ours). */
typedef void (*AnT_Chooser_Param_Proc)(void *client_state);
typedef struct AnT_Chooser_Param_Dbox_State {
    AnT_Chooser_Param_Proc ok_proc, cancel_proc;
    void *client_state_ptr;
    KelT_Textlist *filter_param_names;
    KelT_Textlist *filter_param_values;
    HuxT_Dbox *dialog;
    HuxT_Control *table, *cancel_button, *ok_button;
    HuxT_Dbox **slot; /* ours */
} AnT_Chooser_Param_Dbox_State;
HuxT_Dbox *an_chooser_param_dbox_open(KelT_Textlist *filter_param_names,
                                      KelT_Textlist *filter_param_values,
                                      const HuxT_Bbox *dbox_bounds_ptr, AnT_Chooser_Param_Proc ok_proc,
                                      AnT_Chooser_Param_Proc cancel_proc, void *client_state_ptr,
                                      HuxT_Dbox **slot);
int an_chooser_param_dbox_table_left(HuxT_Control *ctl, int row, int column);
const char *an_chooser_param_dbox_table_display(HuxT_Control *ctl, int row, int column);
int an_chooser_param_dbox_table_convert(HuxT_Control *ctl, int row, int column, const char *text,
                                        HuxT_Value *value);
int an_chooser_param_dbox_table_store(HuxT_Control *ctl, int row, int column, HuxT_Value *value);
int an_chooser_param_dbox_table_tab(HuxT_Control *ctl, int row, int column);
int an_chooser_param_dbox_ok_handle(HuxT_Control *ctl);
int an_chooser_param_dbox_cancel_handle(HuxT_Control *ctl);
int an_chooser_param_dbox_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
void an_chooser_param_dbox_update(AnT_Chooser_Param_Dbox_State *state);

/* ------------------------------------------------------------------------
** The top objects dialog (an_topn.cpp) and the top results browser
** (an_top_browser.cpp)
*/
/* One open top objects dialog: its entries (owned; each entry's client
** state points back here), their order and the last operation chosen. */
typedef struct AnT_Topn_State {
    int sort_directions[5];            /* per column: 1 decreasing, -1 increasing */
    int sort_column;                   /* 1 to 4 */
    char *shared_subnet_path;          /* the subnet holding every object, or "" */
    KelT_Na_Format_State *formats[4];  /* maximum, average, minimum, std dev */
    KelT_Ll_Desc *entries;             /* AnT_Collected_Stat_Info, as shown */
    int trace_type, num_wanted;
    char filter_name[AnC_Text_Size];
    KelT_Textlist *filter_input_names, *filter_param_names, *filter_param_values;
    HuxT_Control *overlaid_popup, *filter_popup, *column_popup, *cutoff_field, *direction_popup,
        *count_field;
    AnT_Topn_Custom_Proc custom_proc;
    HuxT_Dbox *param_dialog; /* ours: the open parameter dialog, which goes with this one */
} AnT_Topn_State;
/* The state of the entries (taken over on success), sorted by decreasing
** average; null when memory runs out. */
AnT_Topn_State *an_topn_state_create(KelT_Ll_Desc *entries, AnT_Topn_Custom_Proc custom_proc);
/* Frees the state (its entries with with_entries) and the parameter dialog
** it opened. */
void an_topn_state_destroy_core(AnT_Topn_State *state, int with_entries);
/* Toggles the column's direction, makes it the sort column and sorts. */
void an_topn_data_sort(AnT_Topn_State *state, int column);
int an_topn_sort_func(const void *a, const void *b);
/* A value as the table and the report show it: 14 characters, right-aligned. */
void an_topn_value_tostr(KelT_Na_Format_State *format, double value, char *out, size_t size);
/* Appends to out the entries the count, column, direction and cut-off
** select, in the order shown; with both texts (size bytes each) the
** report's two description lines. */
void an_topn_entries_filter(AnT_Topn_State *state, KelT_Ll_Desc *out, char *description1,
                            char *description2, size_t size);
void an_topn_dbox_stats_graph_process(AnT_Topn_State *state);
int an_topn_dbox_report_generate_core(AnT_Topn_State *state);
AnT_Collected_Stat_Info *an_topn_table_selected_entry_get(AnT_Topn_State *state, HuxT_Control *table);
/* The dialog on the entries (taken over), shown; null when it cannot be
** made (the entries are then destroyed). */
HuxT_Dbox *an_topn_display(KelT_Ll_Desc *entries, const char *custom_name, AnT_Topn_Custom_Proc custom_proc);
HuxT_Dbox *an_topn_dbox_create(KelT_Ll_Desc *entries, const char *custom_name,
                               AnT_Topn_Custom_Proc custom_proc);
int an_topn_dbox_close(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
int an_topn_dbox_state_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
int an_topn_dbox_stats_graph(HuxT_Control *ctl);
int an_topn_dbox_report_generate(HuxT_Control *ctl);
int an_topn_dbox_custom(HuxT_Control *ctl);
int an_topn_table_left_action(HuxT_Control *tbl, int row, int col);
const char *an_topn_table_display_method(HuxT_Control *tbl, int row, int col);
int an_topn_table_convert_method(HuxT_Control *tbl, int row, int col, const char *text, HuxT_Value *value);
int an_topn_table_store_method(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
int an_topn_table_tab_filter(HuxT_Control *tbl, int row, int col);

/* The browser: one per open dialog, its state. */
typedef struct AnT_Collected_Browser_State {
    KelT_Ll_Desc *trees; /* AnT_Collected_Stat_Tree, one per tag, then "none"; owned */
    const char *custom_name; /* the caller's, not copied */
    AnT_Topn_Custom_Proc custom_proc;
} AnT_Collected_Browser_State;
int an_collected_browser_close(HuxT_Control *ctl);
int an_collected_browser_find(HuxT_Control *ctl);
int an_collected_browser_resize_callback(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
int an_collected_browser_destroy_callback(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
void an_collected_stat_top_left(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_collected_stat_intermediate_left(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_collected_stat_node_left(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_collected_stat_node_right(HuxT_Control *tree, HuxT_Tree_Node *node);
void an_collected_stat_button_state_update(HuxT_Control *tree, HuxT_Tree_Node *node);
/* The tag names below elem (each once, "none" left out), in file order. */
void an_collected_stat_tag_list_determine(const OvT_Element *elem, KelT_Textlist *tags);

/* Parametric scalars (an_pscalar.cpp): the OK and Cancel of the choice. */
int an_pscalar_ok(HuxT_Control *ctl);
int an_pscalar_cancel(HuxT_Control *ctl);

/* ------------------------------------------------------------------------
** What a graph shows of a statistic (an_panel_draw.cpp)
*/
/* 1 when the statistic's draw style can show confidence intervals
** (discrete and linear), else 0. */
int an_vector_displays_ci(const AnT_Vector *vector);
/* Copies into out the record of the vector the graph draws for the
** statistic: its confidence intervals when the graph shows them and the
** style can, else its enumerated display when enumerated, else its data.
** A record copy: the arrays stay the statistic's. */
void an_zone_display_vector_get(AnT_Zone *zone, AnT_Vector *vector, VeT_Vector *out);
/* Computes the statistic's means and confidence intervals at the level. */
void an_zoneops_calc_ci(AnT_Vector *vector, int level);

/* ------------------------------------------------------------------------
** The right button's menus of panels and graphs (an_panel_draw.cpp), the
** Panel Operations dialog, the statistic texts and the spreadsheet export
** (an_panel.cpp), the Graph Operations dialog and its graph operations
** (an_zoneops_dbox.cpp).
*/
/* One opened menu: where the click was, the panel, the graph under the
** click (null for the panel menu).  From HuxI_Memory_Desc. */
typedef struct AnT_Panel_Menu_State {
    HuxT_Point point;
    AnT_Panel *panel;
    AnT_Zone *zone;
} AnT_Panel_Menu_State;
/* The state of the menu last opened; null once its menu is done. */
extern AnT_Panel_Menu_State *AnI_Panel_Menu_State;
void an_panel_draw_right_click(AnT_Panel *panel, HuxT_Point point);
void an_panel_draw_right_click_select(HuxT_Menu_Event *path);
void an_panel_draw_right_click_style_select(HuxT_Menu_Event *path);
void an_panel_draw_right_click_remove_select(HuxT_Menu_Event *path);

void an_panelops_dbox_start(AnT_Panel *panel);
/* The Panel Operations dialog's procedures. */
void an_panelops_apply(HuxT_Dbox *dialog);
void an_panelops_dbox_state_init(HuxT_Dbox *dialog);
int an_panelops_dbox_destroy_event(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
int an_panelops_show_color_swatches(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
int an_panelops_show_title(HuxT_Control *ctl);
int an_panelops_toggle_all_styles(HuxT_Control *ctl);
int an_panelops_panel_reset(HuxT_Control *ctl);
int an_panelops_ok(HuxT_Control *ctl);
int an_panelops_cancel(HuxT_Control *ctl);
int an_panelops_restore_abs_btn(HuxT_Control *ctl);
int an_panelops_background_color(HuxT_Control *ctl);
void an_bkgops_set_color(void);
void an_colorops_palette_cancel(void);
int an_panelops_set_panel_coordinates(HuxT_Control *ctl);
int an_panelops_set_panel_coordinates_ok(HuxT_Control *ctl);
int an_panelops_set_panel_coordinates_cancel(HuxT_Control *ctl);
/* The statistic texts of a panel: new text lists, or null after a
** failure (the data text reported). */
KelT_Textlist *an_panelops_show_trace_get_data(AnT_Panel *panel);
KelT_Textlist *an_panelops_show_trace_get_gen_info(AnT_Panel *panel);
void an_panelops_show_trace_show_data_abort(KelT_Textlist *lines);
int an_panelops_show_trace_dispatch(HuxT_Control *ctl);
int an_panelops_trace_info_resize(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
int an_panelops_trace_info_close(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
int an_panelops_trace_info_destroy_state(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event);
/* Build New Statistic: reads the window's text area into a new panel. */
int an_panelops_build_new_trace(HuxT_Control *ctl);
/* The panel the statistic data text describes, built into the model's
** slot for a panel under construction and left there: 1, or -1 after the
** message of an inconsistency (ours: the reading of the button). */
int an_panel_data_text_build(AnT_Model *model, const KelT_Textlist *lines);
/* The pointer-button descriptions of a panel window. */
void an_panel_swdescs_set(HuxT_Dbox *window);
void an_panelops_show_trace_info(AnT_Panel *panel);
void an_panel_export(AnT_Panel *panel);
void an_panel_zone_export(AnT_Zone *zone);
/* Writes the graphs into a new file "<admin dir>/tmp/<name>.txt" (a
** counter before ".txt" when that is taken) and starts the spreadsheet
** program on it: 1, or -1 after the message of a failure. */
int an_panel_zone_list_export(KelT_Ll_Desc *zones, const char *export_name);
int an_panel_zone_list_export_trace(KelT_Ll_Desc *zones, KelT_File *file);
/* Replaces in the name each character a file name must not hold by '_'. */
void an_filename_cleanup(char *name);

/* One row of a dialog's static control table: name, box, label style,
** text and tooltip (null: none). */
typedef struct AnT_Ctl_Row {
    const char *name;
    int x0, y0, x1, y1;
    int style;
    const char *text, *tooltip;
} AnT_Ctl_Row;
HuxT_Bbox an_ctl_box(const AnT_Ctl_Row *row);
/* An edit field's text ("" for none), set and refreshed; the value of a
** check box (0 or 1) or pop-up (the item) set. */
const char *an_ctl_text(HuxT_Dbox *dialog, const char *name);
void an_ctl_text_set(HuxT_Dbox *dialog, const char *name, const char *text);
void an_ctl_value_set(HuxT_Dbox *dialog, const char *name, int value);
KelT_Textlist *an_textlist_of(const char *const *items, int n);
/* Adds the control with its tooltip; the control, or null. */
HuxT_Control *an_dbox_ctl_add(HuxT_Dbox *dialog, HuxT_Control *ctl, const char *tooltip);

/* The six draw style names, in draw style order (the draw style pop-ups). */
extern const char *const AnL_Drawstyle_Names[6];

void an_zoneops_dbox_start(AnT_Zone *zone);
/* The Graph Operations dialog's procedures. */
int an_zoneops_apply(HuxT_Dbox *dialog);
int an_zoneops_newheight_attempt_set(HuxT_Dbox *dialog, int new_height);
void an_zoneops_set_conf_ints(HuxT_Control *levels);
void an_zoneops_set_data(HuxT_Control *ctl);
int an_zoneops_enum_legend_show(HuxT_Control *button);
int an_zoneops_legend_dbox_draw(HuxT_Dbox *legend, HuxT_Dbox_Event_Record *event);
int an_zoneops_legend_close(HuxT_Control *button);
void an_zoneops_dbox_state_update(HuxT_Dbox *dialog);
/* The graph's statistics list changed: its open dialog takes new copies,
** so that no Apply writes one statistic's edits onto another (ours). */
void an_zoneops_dbox_statistics_changed(AnT_Zone *zone);
/* 1 when the vertical range changed, else 0. */
int an_zoneops_ordinate_min_max_set(AnT_Zone *zone, double ord_min, double ord_max);
/* 1, or -1 when the index is beyond the statistics. */
int an_zoneops_trace_delete(AnT_Zone *zone, int index, int refresh);
/* Removes the graph from its panel unless it is the panel's only one (its
** height to the graph taking its place, the rest renumbered and their
** dialogs retitled), closes its Graph Operations dialog and frees it with
** its statistics; refresh 1 also redraws the panel and records the
** change.  1, or -1 when the panel has this graph only. */
int an_zoneops_zone_delete(AnT_Zone *zone, int refresh);
void an_zoneops_add_trace(AnT_Zone *zone);
int an_zoneops_add_trace_chooser_show(void *client, AnT_Panel *panel);
int an_zoneops_add_trace_chooser_add(void *client, AnT_Panel *panel);
void an_zoneops_add_trace_chooser_close(void *client);

/* The statistics of a graph and the graphs of a panel by position. */
static inline AnT_Vector *an_zone_vector(const AnT_Zone *zone, int i) {
    return zone->vectors ? (AnT_Vector *)Kel_Ll_Position_N(zone->vectors, i) : NULL;
}
static inline AnT_Zone *an_panel_zone(const AnT_Panel *panel, int i) {
    return panel->zones ? (AnT_Zone *)Kel_Ll_Position_N(panel->zones, i) : NULL;
}
static inline int an_list_count(const KelT_Ll_Desc *list) { return list ? list->count : 0; }

/* ------------------------------------------------------------------------
** Panel windows (an_panel.cpp): the window of a panel with its draw state
** and callbacks, the cascade, the graph heights, the pictures of panels,
** the panels of one results element, and the titles and labels.
*/
/* A scroll position of the tool area (0 to 1) as the pixels it stands
** for: times 10000, truncated toward zero. */
int an_scroll_pixels(double fraction);
AnT_Panel_Draw_State *an_panel_draw_state_create(AnT_Panel *panel);
void an_panel_draw_state_init(AnT_Panel *panel, AnT_Panel_Draw_State *state);
/* Creates the panel's window (not shown) with its draw state and
** callbacks: in cascade with determine_rect, else at the stored
** rectangle; nothing when it has one already. */
void an_panel_dbox_install(AnT_Panel *panel, int options, int determine_rect, int owns_panel);
int an_panel_abscissa_margin_get(AnT_Panel *panel);
/* Shares total pixels among the graphs in proportion to their heights
** (to their height weights when the heights were never laid out). */
void an_panel_scale_height(AnT_Panel *panel, int total);
void an_dbox_panel_areas_calc(AnT_Panel *panel);
int an_dbox_resize(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);
int an_dbox_move(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);
int an_dbox_close(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event);
/* The panel of one results element without a window; a panel whose
** element holds no valid data keeps its empty graph; null only when memory
** runs out. */
AnT_Panel *an_panel_create_from_ov_file_element(const char *file_name, OvT_Element *element,
                                                int options);
/* Titles and labels.  The window title of a panel (AnC_Text_Size): the
** composed title, or "Panel #%d" with the serial + 1 when that is empty. */
void an_panel_window_title(AnT_Panel *panel, char *title);
void an_panel_draw_ordinate_label_determine(AnT_Zone *zone, AnT_Vector *vector, char *text);
int an_zone_stat_label_shared(AnT_Zone *zone, char *text);
int an_zone_num_labels(AnT_Zone *zone, int width);
/* The label lines of one statistic in its graph (once: the graph's shared
** statistic line is written once, an_zone_stat_label_shared); a new text
** list the caller destroys, or null when memory runs out (ours). */
KelT_Textlist *an_vector_label_lines(AnT_Zone *zone, AnT_Vector *vector, int once);

/* ------------------------------------------------------------------------
** Drawing (an_panel_draw.cpp)
*/
/* The label metrics: character width and height, baseline offset. */
extern HuxT_Area AnL_Panel_Draw_Label_Char_Area;
extern int AnL_Panel_Draw_Label_Baseline_Offset;
/* 1 draws only the newest entries of each statistic (set by
** An_Panel_Draw_Incremental, cleared once a graph is drawn). */
extern int AnI_Panel_Draw_Incremental;
/* 1 draws every segment, point and bar of a statistic as it comes; 0 (the
** default) reduces those that fall in one pixel column to the few that
** light the same pixels, so that a statistic of millions of values draws
** a few figures a column.  The full drawing is what the reduced one is
** tested against (ours). */
extern int AnL_Panel_Draw_Each_Point;
/* A saved device clip rectangle. */
typedef struct AnT_Clip {
    QelT_Point origin, size;
} AnT_Clip;
void an_panel_draw_global_metrics_set(void);
void an_panel_graph_area_calc(AnT_Panel *panel, int *left, int *width, int *height,
                              int with_labels);
int an_panel_ord_label_max_chars_get(AnT_Panel *panel);
int an_panel_num_labels(AnT_Panel *panel, int width);
void an_clipbox_limits_conform(AnT_Zone *zone);
void an_set_hilo_entries(AnT_Zone *zone);
void an_panel_zone_back_draw(AnT_Zone *zone, int bottommost, int without_labels);
void an_panel_labels_draw(AnT_Panel *panel);
void an_zone_labels_draw(AnT_Zone *zone);
void an_zone_label_draw(HuxT_Dbox *window, int background, int text_color, int stat_color,
                        const char *text, const HuxT_Rect *rect, int symbol, int centre);
void an_panel_draw_stubbed(HuxT_Dbox *window);
/* Statistics by draw style. */
void an_panel_zone_traces_draw(HuxT_Dbox *window, AnT_Zone *zone);
void an_panel_offsets_precalc(AnT_Zone *zone, HuxT_Rect *plot, double *x_origin,
                              double *y_origin, int *mark_interval);
void an_panel_draw_cliprect_set(HuxT_Dbox *window, const HuxT_Rect *plot, AnT_Clip *saved);
unsigned int an_panel_draw_line_mask_get(const OvdT_Entry *entry);
void an_panel_draw_line_segment(HuxT_Dbox *window, AnT_Zone *zone, double x1, double y1,
                                double x2, double y2, const HuxT_Rect *plot, double x_origin,
                                double y_origin, int symbol, int color, unsigned int pattern,
                                int *last_mark, int options);
int an_map_box_segment(double bx0, double by0, double bx1, double by1, double sx0, double sy0,
                       double sx1, double sy1, short *ox0, short *oy0, short *ox1, short *oy1);
void an_panel_draw_point(HuxT_Dbox *window, AnT_Zone *zone, double x, double y,
                         const HuxT_Rect *plot, double x_origin, double y_origin, int symbol,
                         int color, int *last_mark, int options);
void an_panel_draw_sym(HuxT_Dbox *window, const HuxT_Point *point, int symbol);
void an_panel_draw_linear_trace(HuxT_Dbox *window, AnT_Vector *vector, AnT_Zone *zone, int symbol);
void an_panel_draw_discrete_trace(HuxT_Dbox *window, AnT_Vector *vector, AnT_Zone *zone,
                                  int symbol);
void an_panel_draw_samphold_trace(HuxT_Dbox *window, AnT_Vector *vector, AnT_Zone *zone,
                                  int symbol);
void an_panel_draw_squarewave_trace(HuxT_Dbox *window, AnT_Vector *vector, AnT_Zone *zone,
                                    int symbol);
/* Bars, range marks, threshold lines and confidence marks. */
void an_panel_draw_bar_trace(HuxT_Dbox *window, AnT_Vector *vector, AnT_Zone *zone, int symbol);
void an_panel_draw_bar_segment(HuxT_Dbox *window, AnT_Zone *zone, double x1, double y1,
                               double x2, double y2, const HuxT_Rect *plot, double x_origin,
                               double y_origin, int color, int options);
int an_panel_threshold_violation_calc(const VeT_Vector *vector, double x_from, double y_from,
                                      double x_to, double y_to, double *cross_x, double *cross_y,
                                      int *color_before, int *color_after);
void an_panel_threshold_line_draw(HuxT_Dbox *window, AnT_Zone *zone, const VeT_Vector *vector,
                                  int symbol, int *last_mark, int color, const HuxT_Rect *plot,
                                  double x_origin, double y_origin);
void an_panel_summary_display(HuxT_Dbox *window, AnT_Vector *vector, AnT_Zone *zone, int entry,
                              const HuxT_Rect *plot, double x_origin, double y_origin, int symbol,
                              int *last_mark);
void an_panel_draw_conf_intvl(HuxT_Dbox *window, AnT_Zone *zone, double value, double abscissa,
                              double width, int color);
/* Time and calendar labels; texts of AnC_Text_Size bytes. */
void an_panel_draw_time_label_get(AnT_Zone *zone, const char *previous_date, double abscissa,
                                  char *text, char *date_out);
KelT_Textlist *an_panel_draw_time_labels_get(AnT_Zone *zone, void *factor_texts,
                                             void *common_text, int *widest);
void an_panel_draw_next_time_calc(const char *start_time, const char *start_date, double seconds,
                                  char *time_out, char *date_out);
void an_panel_draw_time_str_format(const char *time_text, char *out);
void an_panel_month_get(double abscissa, const char *start_date, char *out);
int an_panel_draw_bar_time_labels_check(AnT_Zone *zone);
void an_panel_draw_bar_chart_extrema_get(AnT_Zone *zone, double *low, double *high);
KelT_Textlist *an_panel_draw_bar_time_labels_get(const VeT_Vector *data, AnT_Zone *zone,
                                                 void *factor_texts, void *common_text,
                                                 int *widest, int *evenly_spaced);
void an_panel_draw_bar_time_labels_draw(AnT_Zone *zone);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* AN_INT_H */
