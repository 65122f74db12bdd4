/*
** The parameter model editors inside the library: the table of kinds, the
** library's globals, and the operations the common commands, the graph and
** the kinds' own sources share.
**
** Each kind of parameter model is one PmT_Kind record of PmI_Kinds: what
** its file is (the skeleton's EdsT_Editor), its reader, writers, clear,
** normalise, smooth and model-access conversion, what its graph shows and
** which bounds it takes.  Every common command looks the current model's
** kind up and does what the record says; a command the record leaves out
** changes nothing (and, for the kind without a model, releases the
** palette button).  A kind that lands adds its row.
**
** A graph belongs to the model whose panel it shows: its draw and mouse
** actions, and the prompts it opens, act on that model even while another
** window is installed.
*/
#ifndef PM_INT_H
#define PM_INT_H

#include "bim.h"
#include "edskel.h"
#include "edskel_intf.h"
#include "pm.h"

/* ------------------------------------------------------------------------
** Kinds
*/
struct PmT_Kind {
    int mode = 0;           /* ed_mode */
    EdsT_Editor editor = {}; /* its typed file (kind 0: none) for the skeleton */
    /* 1: a command the kind lacks ends with Hux_Restore_Button. */
    int absent_restores = 0;
    /* 1: its prompts, questions and comments open at the model's table
    ** position. */
    int at_table = 0;
    /* 1: the model is a file the window may save, back up, lock and reset
    ** (not the kind without a model, not the read-only viewer). */
    int stores = 0;
    /* Files.  read: the reader of Load and Open (1 / -1), null for none;
    ** open_confirms 1: Open is read (its result not Open's, which is 1).
    ** write: the writer of Save and Save As (name, state), null for none.
    ** model_write: the writer of backups, disk stores and the quit's save,
    ** null for none.  prepare: moves what an open dialog holds into the
    ** model before a disk store writes it and before code generation
    ** converts it (the kind's write does it itself), or null: 1, or -1
    ** when what the dialog holds does not validate (the disk store then
    ** fails; code generation goes on with the model as it is). */
    int (*read)(const char *name) = nullptr;
    int open_confirms = 0;
    int (*write)(const char *name, void *state) = nullptr;
    int (*model_write)(void *pmptr) = nullptr;
    int (*prepare)(PmT_Env_State *env) = nullptr;
    /* Editing: the reset's clear, normalise, smooth, impulse, the
    ** model-access conversion and the link attribute dialog; null for
    ** none.  smooth answers 1 / -1 (the command marks the model changed
    ** either way). */
    void (*clear)(PmT_Model *m) = nullptr;
    void (*normalize)(PmT_Model *m) = nullptr;
    int (*smooth)(PmT_Model *m) = nullptr;
    void (*impulse)(void) = nullptr;
    BimT_Model *(*to_db)(PmT_Model *m) = nullptr;
    void (*attrs_open)(void) = nullptr;
    /* The graph.  graph 1: the kind shows Function_Ptr as a graph;
    ** fills_tool 1: drawing the model first gives the window the tool's
    ** area; full_turn 1: the abscissa is the full turn 0 to 360 and the
    ** ordinates are the bounds (antenna planes); edits 0: a left click only
    ** redraws and a bound change keeps the model saved (the viewer);
    ** impulses 1: the function's impulses are drawn.  The ordinate bounds
    ** may not leave ord_floor to ord_ceiling.  res_label: the resolution
    ** prompt, null for none; resample: the resolution change to n. */
    int graph = 0;
    int fills_tool = 0;
    int full_turn = 0;
    int edits = 0;
    int impulses = 0;
    double ord_floor = 0, ord_ceiling = 0;
    const char *res_label = nullptr;
    int (*resample)(PmT_Model *m, int n) = nullptr;
    /* The three-dimensional view redrawn after an edit, or null. */
    void (*view_draw)(PmT_Model *m) = nullptr;
    /* What the kind holds, released by the quit's end and whenever the
    ** model's contents go (the window closed, another kind started); a
    ** second release finds nothing left. */
    void (*release)(PmT_Model *m) = nullptr;
};

/* The model's fields as the skeleton sees them, and the current model. */
EdsT_Model_Fields pm_fields(void *model);
void *pm_current_model(void);
int pm_model_write_file(void *pmptr);
/* Every kind's EdsT_Editor: its typed-file kind and status word, the rest
** alike ("Unable to save model (%s)", "save_unamed_<pid>" for "unnamed",
** "lose changes?" before a reset of a changed model). */
constexpr EdsT_Editor pm_editor(int tfile_kind, const char *status_word) {
    return EdsT_Editor{tfile_kind,
                       status_word,
                       nullptr,
                       pm_fields,
                       pm_current_model,
                       pm_model_write_file,
                       "Unable to save model (%s)",
                       Kel_String_Equal,
                       "lose changes?"};
}

/* The kind of a model (the kind without a model for a mode the table does
** not hold), and of the current model. */
const PmT_Kind &pm_kind_of(const PmT_Model *m);
const PmT_Kind &pm_kind(void);

/* ------------------------------------------------------------------------
** Globals: the installed environment and its model (Pmptr, pm.h), the
** pending click of a graph, the point prompts open at.
*/
extern PmT_Env_State *PmI_Env_State_Ptr;
extern HuxT_Point mouse_handler_pt; /* (-1, -1): no click pending */
extern HuxT_Point P;

/* The model of a graph's window (null when no live model shows it), and
** whether a model is alive (not yet closed). */
PmT_Model *pm_graph_owner(HuxT_Dbox *dbox);
/* The ICI format model whose table is table, or null. */
PmT_Model *pm_table_owner(int table);
/* The model whose graph is zone, or null. */
PmT_Model *pm_zone_owner(const AnT_Zone *zone);
bool pm_model_alive(const PmT_Model *m);
/* The environment of a live model, or null. */
PmT_Env_State *pm_env_of(const PmT_Model *m);

/* ------------------------------------------------------------------------
** The model (pm_env.cpp)
*/
/* The model's own fields to their initial values (what the kind sets
** comes after): no function, no graph, unbound, bounds 0 to 1, not
** saved; ed_mode, the link model and the embedded configuration stay.
** The model holds nothing then: the common start releases what it held. */
void pm_model_init(PmT_Model *m);
/* The common start of every initialisation entry with the kind: what a
** previous kind held released (its graph's window closed first), the
** model initialised, unlocked, "unnamed", its link model, embedded
** configuration and the window's attribute dialogs emptied.  false when
** no environment is installed. */
bool pm_init_common(int mode);
/* Marks the model changed and clears its link-read flag. */
void pm_model_changed(PmT_Model *m);
/* pm_model_write_file, the writer of every kind's EdsT_Editor: the kind's
** model writer (what a dialog holds is the caller's to move first), 1 for
** a kind without one. */
/* The end of a kind's quit: the file unlocked, what the kind holds and the
** graph work buffers released, the window closed. */
void pm_quit_core_of(const PmT_Kind &kind);
void pm_quit_of(const PmT_Kind &kind, void (*quit_core)(void));
int pm_quit_check_of(const PmT_Kind &kind);
/* The graph work buffers released (at a clear and a quit). */
void pm_graph_work_free(PmT_Model *m);
/* Shows the model's name as the tool window's file name. */
void pm_draw_header(PmT_Model *m);

/* ------------------------------------------------------------------------
** The graph (pm_graph.cpp)
*/
/* Creates and shows the model's graph panel in box (left, top, right,
** bottom, moved in by 10), with the axis names and the panel's title.
** Without memory for the panel, its statistic or its window the model has
** no graph (panel, zone and trace null). */
void pm_panel_init(PmT_Model *m, const int box[4], const char *x_name, const char *y_name,
                   const char *panel_name);
/* Closes the model's graph window (its panel goes with it) and forgets
** the graph. */
void pm_graph_close(PmT_Model *m);
/* The extrema procedure of the graph (An_Panel_Base_Init). */
void pm_panel_set_extrema(AnT_Zone *zone);
/* Mirrors the function into the model's trace: 1, or -1 when there is no
** trace or no memory (the trace is then empty). */
int pm_vector_sync(PmT_Model *m, const PmT_Function *f);
/* The bounds from Function_Ptr into both boxes, then pm_function_draw. */
void pm_draw_model(PmT_Model *m);
/* The bounds (Abc_Lb, Ord_Lb, Abc_Ub, Ord_Ub) into both boxes of the graph. */
void pm_graph_bounds_set(PmT_Model *m);
/* The abscissa bounds to the panel and a forced redraw of its window. */
void pm_function_draw(PmT_Model *m);
/* The panel window's mouse and draw actions. */
int pm_handle_mouse(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
int pm_handle_draw(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
/* The panel window's destroy action: the model forgets the graph, then the
** analysis library's destroy action frees the panel. */
int pm_handle_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *event);
/* Applies a pending click to the graph's model and draws the samples. */
void pm_draw_vector_entries(HuxT_Dbox *dbox);
/* Draws the impulses of a kind that has them; one impulse in color. */
void pm_draw_all_impulses(HuxT_Dbox *dbox);
void pm_draw_impulse(HuxT_Dbox *dbox, const PmT_Impulse *impulse, int color);
void pm_unbind(PmT_Model *m);
/* Hux_Restore_Button, and the kind's view redrawn. */
void pm_3d_refresh(PmT_Model *m);
/* 1 when the model's bounds are acceptable for its kind, else -1. */
int pm_test_bounds(const PmT_Model *m);
/* The answers of the prompts of the model the prompt was opened on: the
** typed text is in Hux_String.  1 when the change was made, else -1. */
int pm_assign_bound(PmT_Model *m, int bound);
void pm_cancel_assign_bound(PmT_Model *m, int bound);
int pm_assign_res(PmT_Model *m);
/* The prompts a graph's model opens, one queue of models per prompt: the
** toolkit answers the prompts of a kind in the order they were asked, and
** each answer goes to the model that asked, while it lives. */
enum { PMC_PROMPT_RESOLUTION = 4, PMC_PROMPT_IMPULSE_X, PMC_PROMPT_IMPULSE_AREA,
       PMC_PROMPT_COUNT };
void pm_prompt_push(int prompt, PmT_Model *m);
/* The model of the oldest open prompt of the kind, taken out; null when
** none is open or its model was closed meanwhile. */
PmT_Model *pm_prompt_take(int prompt);
/* Takes the prompt's position (Hux_Sector_Corner into P), packed. */
intptr_t pm_prompt_point(void);
/* The resolution change of a kind with one function (2, 3, 7): n samples
** over the shown range. */
int pm_function_resample(PmT_Model *m, int n);

/* ------------------------------------------------------------------------
** The kinds edited as one function, Function (pm_mod.cpp): the modulation
** curve, the density and its viewer.  Each is a PmT_Curve: its typed file,
** its initial function, its graph's texts, the side of the graph's box at
** initialisation and after a read (0: the tool's area), and the message
** formats of its reader (with the file's name).
*/
struct PmT_Curve {
    int tfile_kind = 0;
    double x_min = 0, y_min = 0, y_max = 1, spacing = 1;
    int samples = 1;
    const char *x_name = "", *y_name = "", *panel_name = "", *help_card = "";
    int side_init = 0, side_read = 0;
    const char *unreadable = "", *read_only = "";
};
/* The initial function into f: 1 or -1. */
int pm_curve_initial(const PmT_Curve &c, PmT_Function *f);
/* The graph of the current model in a box of that side (0: the tool's). */
void pm_curve_graph(const PmT_Curve &c, PmT_Model *m, int side);
/* The common start with the kind, the initial function, its graph drawn
** over the whole range, the typed-file kind made active, saved, the name
** shown: 1, or -1 when the function or its graph cannot be made. */
int pm_curve_init(const PmT_Curve &c, int mode);
/* The reader of Load and Open: the old file unlocked, the file read and
** locked (by a kind that stores its model: the viewer reads without a
** lock and says nothing of one); a file that does not read leaves the
** model "unnamed" with the initial function mirrored but not drawn (-1);
** a read-only one rings and says so; then the tool's windows are closed
** and a new graph drawn.  1. */
int pm_curve_read(const PmT_Curve &c, const char *mdl_name);

/* ------------------------------------------------------------------------
** The modulation curve and density operations they share (pm_mod.cpp)
*/
/* Smooths Function_Ptr and mirrors it: 1, or -1 after the bell and
** "Smoothing operation failed." (the samples unchanged). */
int pm_pdf_mod_smooth(PmT_Model *m);
/* Function_Ptr back to an empty curve over the range given: 1 or -1. */
int pm_pdf_mod_reset(PmT_Model *m, double min_x, double min_y, double max_x, double max_y,
                     double spacing);
int pm_mod_read_fun(const char *mdl_name);
int pm_mod_write_fun(const char *mdl_name, void *state);
int pm_mod_model_write(void *pmptr);
void pm_mod_clear(PmT_Model *m);
extern const PmT_Kind PmI_Kind_Mod;

/* ------------------------------------------------------------------------
** The density editor (kind 3) and its viewer (kind 7) (pm_pdf.cpp)
*/
int pm_pdf_read_fun(const char *mdl_name);
int pm_pdf_write_fun(const char *mdl_name, void *state);
int pm_pdf_model_write(void *pmptr);
void pm_pdf_clear(PmT_Model *m);
void pm_pdf_normalize(PmT_Model *m);
/* The impulse entry: "impulse abscissa >", then "impulse area >". */
void pm_pdf_impulse(void);
/* The answers of the two prompts, for the model they were opened on (the
** typed text in Hux_String): the abscissa kept in Linear_Abc (not a
** number: NaN), then an impulse of a finite area above 0 at a finite
** abscissa added, or "Invalid impulse area." shown.  set answers 1 when
** it added one. */
void pm_pdf_impulse_area(PmT_Model *m);
int pm_pdf_set_impulse(PmT_Model *m);
extern const PmT_Kind PmI_Kind_Pdf;
extern const PmT_Kind PmI_Kind_Pdf_View;

/* ------------------------------------------------------------------------
** The antenna pattern editor (pm_ant.cpp)
*/
extern const PmT_Kind PmI_Kind_Ant;
/* The reader, the writers and the reset of the kind's record. */
int pm_ant_3d_read(const char *mdl_name);
int pm_ant_3d_write(const char *mdl_name, void *state);
int pm_ant_3d_model_write(void *pmptr);
void pm_ant_3d_clear(PmT_Model *m);
void pm_ant_3d_normalize(PmT_Model *m);
/* The resolution change to n planes (the prompt's answer): 1 or -1. */
int pm_ant_3d_resample(PmT_Model *m, int n);
/* The default pattern: 36 planes of 72 samples, plane 18 shown: 1, or -1
** (no planes) when memory runs out. */
int pm_ant_3d_init(PmT_Model *m);
/* Shows plane i in a new graph (the old window closed first): 1 or -1. */
int pm_ant_3d_plane_install(PmT_Model *m, int plane_index);
/* Stepping to the next or previous plane, and the "phi plane" choice. */
void pm_inc_plane(PmT_Model *m);
void pm_dec_plane(PmT_Model *m);
void pm_ant_3d_slice_set(PmT_Model *m, int plane_index);
/* The surface: its points (smallest y_min and largest y_max of the planes
** out), the view's square under the graph, the whole view drawn, and the
** view's record opened for the planes. */
int pm_transform_pattern(PmT_Model *m, double *min_gain, double *max_gain);
void pm_ant_3d_set_view_area(PmT_Model *m);
void pm_ant_draw_3d_view(PmT_Model *m);
void pm_ant_3d_gfx_init(PmT_Model *m);
/* The menus of the model's editor that are open (null when closed). */
HuxT_Dbox *pm_ant_3d_menu_of(const PmT_Model *m, int which);
#define PMC_ANT_MENU_VIEW 0  /* "3d view ops." */
#define PMC_ANT_MENU_SLICE 1 /* "phi plane ops." */
#define PMC_ANT_MENU_PLANE 2 /* "phi plane" */

/* ------------------------------------------------------------------------
** The ICI format editor (pm_icf.cpp)
*/
extern const PmT_Kind PmI_Kind_Icf;
/* The column titles of the table (null-terminated) and whether each
** column is shown in the report when its cell is empty. */
extern const char *const PmI_Icf_Col_Header[];
extern const int PmI_Icf_Col_Req[];
/* Open of a model: the old file unlocked, the file read whole into the
** table and locked (read-only: one ring and "ICI Format (%s) is
** read-only."), the model named after it, saved and backed up.  A file
** that cannot be opened changes nothing else, quietly; one that does not
** read is refused whole with an error print naming the reason and the
** toolkit's file status report.  The read's result, 1 or -1. */
int pm_icf_read_confirm(const char *name);
/* The file of name read into list, one row text a line (the list emptied
** first), and locked for *locked (0 when another holds it): 1, or -1 as
** above with list empty. */
int pm_icf_read_file(KelT_Textlist *list, const char *name, int *locked);
/* Save and Save As: the protected write under name; only a write that
** succeeded makes the model saved. */
int pm_icf_write_confirm(const char *name, void *state);
/* Writes the model's table under its own name: 1 or -1. */
int pm_icf_model_write(void *pmptr);
/* Writes the frame and list's lines as the file of the model's name: the close's result, 1 or -1 (the old file then stays). */
int pm_icf_write_file(PmT_Model *m, KelT_Textlist *list);
/* The reset: a new empty table in place of the old one. */
void pm_icf_clear(PmT_Model *m);
/* The column procedures and the table's abort. */
int pm_icf_set_prompt(HuxT_Table_Cell *cell, int when, const char *new_value,
                      KelT_Textlist **choices);
int pm_icf_set_type(HuxT_Table_Cell *cell, int when, const char *new_value,
                    KelT_Textlist **choices);
int pm_icf_table_abort(void);

/* ------------------------------------------------------------------------
** Reports and verification (pm_rep.cpp)
*/
/* One row of the ICI table into the open report: nothing for a row of
** empty cells, else the field numbered *fdnum (then counted up) with each
** column whose cell is not empty or whose req entry is 1. */
void pm_rep_field_format(int table_index, int row, const char *const *name_array,
                         const int *req_array, int *fdnum_ptr);
/* The element's dump of the installed model, and of one function under
** the prefix pref. */
void pm_verify_function_model(void *state_ptr, KelT_Textlist *tl_ptr);
void Pm_Verify_Function_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr);

/* ------------------------------------------------------------------------
** The link model editor (pm_lnk.cpp) and its edit dialog (pm_lnk_dbox.cpp)
*/
extern const PmT_Kind PmI_Kind_Lnk;
/* Open of a model: the old file's lock released, the link model emptied
** and every dialog of the tool closed, the file read and locked (a file
** locked elsewhere: one ring and "Link model (%s) is read-only."); a file
** that does not read leaves the link model empty and "unnamed" (-1).  The
** model is saved and a new edit dialog shows it.  1 or -1. */
int pm_lnk_read_confirm(const char *name);
/* Save and Save As: the edit dialog's copies moved into the link model
** (values that do not validate: -1 after the dialog's message, nothing
** written), then the toolkit's protected write through the next. */
int pm_lnk_write_confirm(const char *name, void *state_ptr);
/* The write with the refreshes: the depot's entry dropped, saved, not new,
** and the self-description database marked out of date when the link-read
** flag is 0 (a file new to it, an accepted self-description); the flag is
** 1 after.  The quit confirmation's writer too: the link model as it is.
** 1 or the writer's failure (flags untouched). */
int pm_lnk_model_write_and_update_cache(void *pmptr);
/* The reset's clear: every dialog of the tool closed, the link model
** emptied, saved, the link-read flag 0, a new edit dialog. */
void pm_lnk_clear(PmT_Model *m);
/* The model attribute dialog's OK and Cancel, for the model (state_ptr) it
** was opened on while that model lives: the list handed back (the old
** definitions and those added) becomes the model attributes, OK marking
** the model changed.  A list with a number the file would not keep (a
** bound or a default that is no number, pm_lnk_model_attrs_check) is
** refused with a message naming the attribute: the model attributes stay
** as they were and the definitions it added are freed. */
void pm_lnk_edit_mdl_attrs_ok(void *state_ptr, KelT_Ll_Desc *attr_list);
void pm_lnk_edit_mdl_attrs_cancel(void *state_ptr, KelT_Ll_Desc *attr_list);

/* The edit dialog's state, one per dialog, from the memory category "link
** model edit state".  The interface tables (edskel_intf.h) hold its
** working copies: tables.keywords, tables.assignments, tables.rows (the
** shown attributes, made of attr_defs through intf_descs), and the
** property dialog's reference. */
typedef struct LnkT_Edit_State {
    PmT_Link_Model *link_model; /* the link model edited */
    PmT_Env_State *env;         /* the window whose link_dbox it is */
    NtT_Link_Model_Data link_data; /* working copy: icons, documentation */
    char *name;                 /* copy of the model's name */
    const char *type_names[4];  /* "ptsimp", "ptdup", "bus", "bus tap" */
    int changed;                /* edits not yet moved into the link model */
    KelT_Ll_Desc *attr_defs;    /* what the interface can show (owned copies) */
    KelT_Ll_Desc *intf_descs;   /* working copy of the interface descriptions */
    ObjT_AD_Dbox_Registry ad_registry;
    EdsT_Intf_Tables tables;
} LnkT_Edit_State;
/* Where the next edit dialog opens: (2, 2) at first, then 20 lower and
** right of the last one shown, or where the last one closed. */
extern HuxT_Point LnkI_Pr_Attr_Dbox_Location;
/* Builds and shows the edit dialog of the current link model (not for
** another kind, nor while the window has one): 0. */
int pm_lnk_dbox_attrib_hints(void);
/* The open edit dialog's attributes made again from the link model (its
** model attributes changed); assignments of attributes no longer shown
** are dropped from the dialog's copy. */
void pm_lnk_dbox_attrs_refresh(PmT_Env_State *env);
/* The state of an edit dialog, or null. */
LnkT_Edit_State *pm_lnk_edit_state(HuxT_Dbox *edit_dbox_ptr);
/* Moves the dialog's copies into the link model: 1; -1 after the message
** "Value set for attribute (%s)" / "is invalid.  Model is not saved." (or
** an allocation failure's print), the link model and copies untouched.
** Without a dialog: 1, nothing to move. */
int pm_lnk_pr_attr_edit_save(HuxT_Dbox *edit_dbox_ptr);

#endif /* PM_INT_H */
