/*
** The startup wizard of the network editor: the values chosen in one run,
** the page procedures of its eight pages, their control callbacks, the
** flow between the pages and the installation of the chosen network.
** Internal to the library (its sources and tests include it); the two
** entry points Nt_Swiz_Top and Nt_Swiz_Start are published in nt.h.
**
** Pages, by index: 0 welcome, 1 initial topology, 2 scale, 3 enterprise
** sizing method, 4 size, 5 grid, 6 technologies, 7 review.  Every page
** dialog holds the wizard record as its state.
*/
#ifndef NT_SWIZ_H
#define NT_SWIZ_H

#include "nt_int.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** The values chosen in one run.  Allocated cleared but for technologies,
** an empty list; the texts are Kel_Alloc_Memory copies owned here.
** map_data is the map record loaded for map_name: the run holds it until
** Finish hands it to a subnet (the model graphics' record belongs to
** whoever stores it), and frees it when the run forgets it.
*/
enum {
    NtC_Swiz_Scale_World = 0,
    NtC_Swiz_Scale_Enterprise = 1,
    NtC_Swiz_Scale_Campus = 2,
    NtC_Swiz_Scale_Office = 3,
    NtC_Swiz_Scale_Logical = 4,
    NtC_Swiz_Scale_Maps = 5
};
enum { NtC_Swiz_Import_Empty = 0, NtC_Swiz_Import_First = 1, NtC_Swiz_Import_Second = 2 };
enum {
    NtC_Swiz_Page_Initial = 0,
    NtC_Swiz_Page_Import = 1,
    NtC_Swiz_Page_Scale = 2,
    NtC_Swiz_Page_Enterprise = 3,
    NtC_Swiz_Page_Size = 4,
    NtC_Swiz_Page_Grid = 5,
    NtC_Swiz_Page_Custom = 6,
    NtC_Swiz_Page_Final = 7
};
/* Flow events. */
enum {
    NtC_Swiz_Ev_Start = 0,
    NtC_Swiz_Ev_Next = 1,
    NtC_Swiz_Ev_Back = 2,
    NtC_Swiz_Ev_Finish = 3,
    NtC_Swiz_Ev_Quit = 4,
    NtC_Swiz_Ev_Import_First = 5,
    NtC_Swiz_Ev_Import_Second = 6
};
#define NTC_SWIZ_PACKAGE "Startup Wizard"
#define NTC_SWIZ_HELP_CARD "startup_wizard"
/* The grid spacing of a network without a subnet or a zoom, and of an
** extent whose spans are both zero. */
#define NTC_SWIZ_DEFAULT_SPACING 15.0

struct NtT_Swiz_State {
    int scale; /* NtC_Swiz_Scale_* */
    char *map_name;
    int from_map;
    NtT_Bkg_Map *map_data;
    char *subnet_name;
    int create_subnet;
    int zoom;
    double center_x;
    double center_y;
    double x_span; /* in size_unit */
    double y_span;
    int size_unit;
    int grid_unit;
    int show_grid;
    double grid_spacing; /* in grid_unit */
    char *cml_name;
    KelT_Textlist *technologies; /* chosen custom model lists, in click order */
    int initial_use_startup_wizard;
    int initial_use_metric;
    int import_type; /* NtC_Swiz_Import_* */
};

/* Row texts of the scale and import tables (the entry after the last row
** is the column header, then a null entry). */
extern const char *const nti_swiz_scale_values[8];
extern const char *const nti_swiz_import_values[5];

/* The five page procedure tables, indexed by page. */
extern const NtT_Swiz_Page_Proc nti_swiz_init_procs[NTC_SWIZ_PAGES];
extern const NtT_Swiz_Page_Proc nti_swiz_destroy_procs[NTC_SWIZ_PAGES];
extern const NtT_Swiz_Page_Proc nti_swiz_open_procs[NTC_SWIZ_PAGES];
extern const NtT_Swiz_Page_Proc nti_swiz_close_procs[NTC_SWIZ_PAGES];
extern const NtT_Swiz_Page_Proc nti_swiz_set_values_procs[NTC_SWIZ_PAGES];

/* ------------------------------------------------------------------------
** Lifecycle and flow (nt_swiz)
*/
/* Starts a run on the record NtI_Swiz_Data_Ptr points at, unless the
** model holds more than its top subnet or a run is going on. */
void nt_swiz_core(void);
/* Clears the record and gives it a fresh state, the three lists and the
** tables: 1, or -1 after an error print (the record then holds nothing). */
int nt_swiz_init(NtT_Swiz_Data *data);
void nt_swiz_run(NtT_Swiz_Data *data);
/* The state machine of the flow events; always 1. */
int nt_swiz_flow(NtT_Swiz_Data *data, int event);
void nt_swiz_skip_to_dbox(NtT_Swiz_Data *data, int current);
void nt_swiz_skip_back_dbox(NtT_Swiz_Data *data, int current);
/* Frees the lists, the built pages and the state; clears inited.  1. */
int nt_swiz_destroy(NtT_Swiz_Data *data);
NtT_Swiz_State *nt_swiz_state_create(void); /* null after an error print */
void nt_swiz_state_init(NtT_Swiz_State *state);
void nt_swiz_state_destroy(NtT_Swiz_State *state); /* null does nothing */
NtT_Swiz_State *nt_swiz_dstate_state_get(NtT_Swiz_Data *data);
void nt_swiz_dstate_state_set(NtT_Swiz_Data *data, NtT_Swiz_State *state);
/* The record of the dialog that owns the control. */
NtT_Swiz_Data *nt_swiz_ctl_data(HuxT_Control *ctl);
/* Forgets the map record the state holds, freeing it. */
void nt_swiz_state_map_data_forget(NtT_Swiz_State *state);

/* The shared part of every page's open and destroy procedure. */
int nt_swiz_base_dbox_open(NtT_Swiz_Data *data, int index);
int nt_swiz_base_dbox_destroy(NtT_Swiz_Data *data, int index);
/* The page's close procedure, then the flow event: what every page's Next,
** Back, Quit and Finish end with. */
int nt_swiz_leave(NtT_Swiz_Data *data, int event);
int nt_swiz_base_dbox_next_cb(HuxT_Control *ctl);
int nt_swiz_base_dbox_back_cb(HuxT_Control *ctl);
int nt_swiz_base_dbox_cancel_cb(HuxT_Control *ctl);
/* Writes "use_metric" then "use_startup_wizard" when either preference
** differs from its value at the run's start; nothing otherwise. */
void nt_swiz_save_env_attrs(NtT_Swiz_State *state);

/* Page building: a new dialog for page index (the record as its state, the
** title, the help card; the creation rectangle of page 0 or of the
** others) with its description field holding text; null when the toolkit
** refuses.  The buttons at the lower right: next_button (labelled next,
** the dialog's default control), back_button (unless back is 0) and
** cancel_button. */
HuxT_Dbox *nt_swiz_page_create(NtT_Swiz_Data *data, int index, const char *dbox_name,
                               const char *title, const char *desc_name, const char *text);
void nt_swiz_page_buttons_add(HuxT_Dbox *dbox, const char *next_label, HuxT_Ctl_Proc next,
                              const char *next_help, const char *next_short, int back);
/* Adds the control with its two help texts; the control, or null. */
HuxT_Control *nt_swiz_ctl_add(HuxT_Dbox *dbox, HuxT_Control *ctl, const char *help,
                              const char *short_help);
/* The page is built: dbox_inited of index becomes 1; 1. */
int nt_swiz_page_done(NtT_Swiz_Data *data, int index);
/* Hides the page, and destroys it when destroy is 1: the close procedure. */
int nt_swiz_page_close(NtT_Swiz_Data *data, int index, int destroy);

/* A check box that names a value (its state 0 or 1 from value), added with
** its action and help texts; the check box's value; setting it (refreshed). */
HuxT_Control *nt_swiz_checkbox_add(HuxT_Dbox *dbox, const char *name, const HuxT_Bbox *rect,
                                   int style, const char *label, int value, HuxT_Ctl_Proc action,
                                   const char *help, const char *short_help);
int nt_swiz_checkbox_value(HuxT_Control *ctl);
void nt_swiz_checkbox_set(HuxT_Dbox *dbox, const char *name, int on);
/* A table of rows rows from (240, top) to right, with its callbacks and
** help texts (its height the toolkit's for visible rows). */
HuxT_Control *nt_swiz_table_add(HuxT_Dbox *dbox, const char *name, int style, int top, int right,
                                int rows, int visible, int cols, const int *widths,
                                HuxT_Table_Cell_Proc action, HuxT_Table_Display_Proc display,
                                const char *help, const char *short_help);

/* Layout helpers (rectangles left, top, right, bottom). */
HuxT_Bbox nt_swiz_bbox(int left, int top, int right, int bottom);
void nt_swiz_control_left(const HuxT_Bbox *reference, HuxT_Bbox *out, int gap, int width,
                          int height);
void nt_swiz_control_right(const HuxT_Bbox *reference, HuxT_Bbox *out, int gap, int width,
                           int height);
void nt_swiz_control_below(const HuxT_Bbox *reference, HuxT_Bbox *out, int gap, int width,
                           int height);
void nt_swiz_control_lower_right(HuxT_Dbox *dbox, HuxT_Bbox *out, int gap, int width, int height);
int nt_swiz_str_pix_len(const char *text);
int nt_swiz_image_width(int width);
int nt_swiz_image_height(int height);

/* ------------------------------------------------------------------------
** Pages 0 to 3 (nt_swiz_pages)
*/
int nt_swiz_initial_dbox_init(NtT_Swiz_Data *data);
int nt_swiz_initial_dbox_destroy(NtT_Swiz_Data *data);
int nt_swiz_initial_dbox_open(NtT_Swiz_Data *data);
int nt_swiz_initial_dbox_close(NtT_Swiz_Data *data);
int nt_swiz_initial_dbox_values_set(NtT_Swiz_Data *data);
int nt_swiz_initial_dbox_use_wiz_cb(HuxT_Control *ctl);

int nt_swiz_import_dbox_init(NtT_Swiz_Data *data);
int nt_swiz_import_dbox_destroy(NtT_Swiz_Data *data);
int nt_swiz_import_dbox_open(NtT_Swiz_Data *data);
int nt_swiz_import_dbox_close(NtT_Swiz_Data *data);
int nt_swiz_import_dbox_values_set(NtT_Swiz_Data *data);
int nt_swiz_import_dbox_import_value_cb(HuxT_Control *tbl, int row, int col);
const char *nt_swiz_import_dbox_import_display(HuxT_Control *tbl, int row, int col);
int nt_swiz_import_dbox_installed_get(int value);
int nt_swiz_import_dbox_next_cb(HuxT_Control *ctl);

int nt_swiz_scale_dbox_init(NtT_Swiz_Data *data);
int nt_swiz_scale_dbox_destroy(NtT_Swiz_Data *data);
int nt_swiz_scale_dbox_open(NtT_Swiz_Data *data);
int nt_swiz_scale_dbox_close(NtT_Swiz_Data *data);
int nt_swiz_scale_dbox_values_set(NtT_Swiz_Data *data);
int nt_swiz_scale_dbox_use_metric_cb(HuxT_Control *ctl);
int nt_swiz_scale_dbox_scale_value_cb(HuxT_Control *tbl, int row, int col);
const char *nt_swiz_scale_dbox_scale_display(HuxT_Control *tbl, int row, int col);
int nt_swiz_scale_dbox_next_cb(HuxT_Control *ctl);
void nt_swiz_state_net_config_set(NtT_Swiz_State *state);
void nt_swiz_state_size_value_set(NtT_Swiz_State *state);
/* "%s Network" of the scale's row text: a new dynamic text, or null. */
char *nt_swiz_default_subnet_name_get(NtT_Swiz_State *state);

int nt_swiz_enterprise_dbox_init(NtT_Swiz_Data *data);
int nt_swiz_enterprise_dbox_destroy(NtT_Swiz_Data *data);
int nt_swiz_enterprise_dbox_open(NtT_Swiz_Data *data);
int nt_swiz_enterprise_dbox_close(NtT_Swiz_Data *data);
int nt_swiz_enterprise_dbox_values_set(NtT_Swiz_Data *data);
int nt_swiz_enterprise_dbox_dim_cb(HuxT_Control *ctl);
int nt_swiz_enterprise_dbox_map_cb(HuxT_Control *ctl);
int nt_swiz_enterprise_dbox_next_cb(HuxT_Control *ctl);

/* ------------------------------------------------------------------------
** Pages 4 to 7 (nt_swiz_size)
*/
int nt_swiz_size_dbox_init(NtT_Swiz_Data *data);
int nt_swiz_size_dbox_destroy(NtT_Swiz_Data *data);
int nt_swiz_size_dbox_open(NtT_Swiz_Data *data);
int nt_swiz_size_dbox_close(NtT_Swiz_Data *data);
int nt_swiz_size_dbox_values_set(NtT_Swiz_Data *data);
int nt_swiz_sizea_dbox_map_value_cb(HuxT_Control *tbl, int row, int col);
const char *nt_swiz_sizea_dbox_map_display(HuxT_Control *tbl, int row, int col);
int nt_swiz_size_dbox_unit_cb(HuxT_Control *ctl);
int nt_swiz_size_dbox_next_cb(HuxT_Control *ctl);
/* The grid spacing of an extent: the larger span holds 8 to 15 cells of a
** spacing of 1, 2 or 5 times a power of ten divided by a power of two;
** two zero spans give NTC_SWIZ_DEFAULT_SPACING. */
void nt_swiz_calc_grid_spacing(double x, double y, double *spacing);
/* The named control's text as a number into *out: 1, or -1 (unchanged). */
int nt_swiz_double_get(HuxT_Dbox *dbox, const char *ctl_name, double *out);

int nt_swiz_grid_dbox_init(NtT_Swiz_Data *data);
int nt_swiz_grid_dbox_destroy(NtT_Swiz_Data *data);
int nt_swiz_grid_dbox_open(NtT_Swiz_Data *data);
int nt_swiz_grid_dbox_close(NtT_Swiz_Data *data);
int nt_swiz_grid_dbox_values_set(NtT_Swiz_Data *data);
int nt_swiz_grid_dbox_show_grid_cb(HuxT_Control *ctl);
int nt_swiz_grid_dbox_unit_cb(HuxT_Control *ctl);
int nt_swiz_grid_dbox_next_cb(HuxT_Control *ctl);

int nt_swiz_custom_dbox_init(NtT_Swiz_Data *data);
int nt_swiz_custom_dbox_destroy(NtT_Swiz_Data *data);
int nt_swiz_custom_dbox_open(NtT_Swiz_Data *data);
int nt_swiz_custom_dbox_close(NtT_Swiz_Data *data);
int nt_swiz_custom_dbox_values_set(NtT_Swiz_Data *data);
int nt_swiz_custom_dbox_model_list_value_cb(HuxT_Control *tbl, int row, int col);
const char *nt_swiz_custom_dbox_model_list_value_display(HuxT_Control *tbl, int row, int col);

int nt_swiz_final_dbox_init(NtT_Swiz_Data *data);
int nt_swiz_final_dbox_destroy(NtT_Swiz_Data *data);
int nt_swiz_final_dbox_open(NtT_Swiz_Data *data);
int nt_swiz_final_dbox_close(NtT_Swiz_Data *data);
int nt_swiz_final_dbox_values_set(NtT_Swiz_Data *data);
int nt_swiz_final_dbox_value_cb(HuxT_Control *tbl, int row, int col);
const char *nt_swiz_final_dbox_cml_display(HuxT_Control *tbl, int row, int col);
int nt_swiz_final_dbox_finish_cb(HuxT_Control *ctl);

/* ------------------------------------------------------------------------
** Installing the chosen network (nt_swiz_install)
*/
/* Builds the network of the state in the current model: 1, or -1 when the
** subnet cannot be created (after an error print; nothing later done). */
int nt_swiz_install_state(NtT_Swiz_State *state);
/* The extent (x, y) in unit as spans in degrees. */
void nt_swiz_convert_to_degrees(double x, double y, int unit, double *x_out, double *y_out);
/* A new dynamic copy of the current network model's name, or null. */
char *nt_swiz_get_swiz_cml_name(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* NT_SWIZ_H */
