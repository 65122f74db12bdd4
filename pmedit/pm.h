/*
** The parameter model editors (harpo): one library, one environment record
** and one model record for the editors of modulation curves and the other
** parameter models, each drawn as a graph of the analysis library (merix).
**
** The host keeps one environment (PmT_Env_State) per editor window, calls
** pm_install_env with it whenever the window becomes current, then the
** initialisation entry of the kind it wants (pm_mod_init_env for a
** modulation curve, pm_pdf_init_env for a density, pm_pdf_view_init_env
** for the density viewer, pm_init_env for none) and, for a named model,
** pm_model_open; at the end the kind's quit (or its quit check first) and
** pm_close.  The model remembers its kind in ed_mode, and every common
** command below dispatches on it through the library's table of kinds
** (pm_int.h).  Installing points the analysis library's current
** configuration Amptr at the one embedded in the model, whose panel list
** holds the editor's graph.  Everything runs on the host's GUI thread.
**
** Only what is declared here with PM_EXPORT is exported from the library.
*/
#ifndef PM_H
#define PM_H

#include "an_int.h"
#include "edskel_decl.h"
#include "hux.h"
#include "kel.h"
#include "yarutl.h"

#if defined(__GNUC__)
#define PM_EXPORT __attribute__((visibility("default")))
#else
#define PM_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Model kinds (ed_mode); there is no kind 4. */
#define PMC_KIND_NONE 0
#define PMC_KIND_ANTENNA 1
#define PMC_KIND_MODULATION 2
#define PMC_KIND_DENSITY 3
#define PMC_KIND_ICI 5
#define PMC_KIND_LINK 6
#define PMC_KIND_DENSITY_VIEW 7

#define PMC_NAME_SIZE 128

/* The typed-file kind of the ICI format file. */
#define PMC_ICF_FILE_KIND 37

/* The four bounds of the graph, in the order of their prompt flags. */
#define PMC_BOUND_ABS_LOWER 0
#define PMC_BOUND_ABS_UPPER 1
#define PMC_BOUND_ORD_LOWER 2
#define PMC_BOUND_ORD_UPPER 3

/* ------------------------------------------------------------------------
** Records
*/
/* The parameter model of one editor window. */
typedef struct PmT_Model {
    char name[PMC_NAME_SIZE]; /* the model's file name; "unnamed" for none */
    int saved;                /* 1: no change since read, write or initialisation */
    int locked;               /* the typed-file lock word of the file; 0 after a
                                 read: read-only */
    double Abc_Lb, Abc_Ub;    /* the abscissa range shown */
    double Ord_Lb, Ord_Ub;    /* the ordinate range shown */
    double Linear_Abc;        /* the abscissa of the impulse being entered */
    int ed_mode;              /* the model kind (PMC_KIND_...) */
    int table_index;          /* the ICI format table (Hux_Table_*); -1: none */
    HuxT_Point table_pos;     /* where the ICI format editor's questions open */
    PmT_Function Function;    /* the function of a modulation curve or density */
    PmT_Function *Function_Ptr; /* the function shown: Function, or the current
                                   antenna plane; null without a graph */
    AnT_Panel *panel;         /* the graph panel, in analysis.panels */
    AnT_Zone *zone;           /* its only graph */
    AnT_Vector *trace;        /* the statistic that mirrors Function_Ptr */
    int last_entry;           /* the sample the last click set; -1 unbound */
    double last_value;        /* the value it set */
    void *graph_work[2];      /* work buffers of the graph (Kel_Alloc_Memory);
                                 released at a clear and a quit */
    int num_phi_planes;       /* antenna pattern: its planes */
    int current_plane;
    PmT_Function *phi_plane_array;
    PmT_Link_Model *link_model; /* allocated with the environment */
    AnT_Model analysis;       /* the embedded analysis configuration (Amptr
                                 while installed) */
    double (*points_3d)[3];   /* antenna pattern: the vertices of its view */
    int rot3d_angle;          /* antenna pattern: the view's rotation step */
    TrelT_Model model_3d;     /* antenna pattern: the surface of its view */
    int backed_up;            /* 1: the memory backup holds the current state */
    int new_file;             /* the write prompt's new-file argument */
    int link_read;            /* 1: the self-description database reflects the
                                 link model's file */
    int bound_prompt_open[4]; /* 1 while that bound's prompt is open */
} PmT_Model;

/* One editor window; the model is the first word (the host reads it). */
typedef struct PmT_Env_State {
    PmT_Model *model;
    HuxT_Dbox *link_dbox;     /* the open link model edit dialog, or null */
    KelT_Ll_Desc *attr_dboxes; /* the window's model attribute dialogs */
} PmT_Env_State;

/* The installed environment's model, or null. */
PM_EXPORT extern PmT_Model *Pmptr;

/* ------------------------------------------------------------------------
** Environment entries
*/
/* A new environment whose model is named "unnamed", with its link model;
** null when memory runs out (nothing is left allocated). */
PM_EXPORT PmT_Env_State *pm_alloc_env(void);
/* Makes env the current window: Pmptr, and Amptr at its model's embedded
** configuration. */
PM_EXPORT void pm_install_env(PmT_Env_State *env);
/* The installed environment without a kind: saved, nothing drawn.  1. */
PM_EXPORT int pm_init_env(void);
/* Frees the environment with its model: the graph's window, the function,
** the embedded configuration, the link model.  The lock of the model's
** file is the quit's to give up. */
PM_EXPORT void pm_close(PmT_Env_State *env);
/* Reads the named model into the current window (per kind): the reader's
** result, 1 for the kinds whose open confirms first. */
PM_EXPORT int pm_model_open(const char *name);
/* Marks the current model changed (not saved, not backed up). */
PM_EXPORT void pm_model_unsave(void);
/* Draws the current model and shows its name as the window's file name. */
PM_EXPORT void pm_redraw_service(void);

/* ------------------------------------------------------------------------
** Common commands, each dispatching on the current model's kind
*/
EDS_FILE_COVERS_DECL(PM_EXPORT, pm)
EDS_EDIT_COVERS_DECL(PM_EXPORT, pm)
EDS_PRINT_COVER_DECL(PM_EXPORT, pm)
/* Load (the kind's read prompt) and Save As (its write prompt). */
PM_EXPORT void pm_read_model(void);
PM_EXPORT void pm_write_model(void);
/* Memory backup of env's model once it changed: the kind's backup, or only
** the flag for a kind without one. */
PM_EXPORT void pm_model_backup(PmT_Env_State *env);
/* Writes env's model without a prompt (see pm_int.h): 1 or -1. */
PM_EXPORT int pm_model_disk_store(PmT_Env_State *env, const char *override_file_name);
PM_EXPORT void pm_model_unlock(PmT_Env_State *env);
PM_EXPORT void pm_lock_unlock(void);
PM_EXPORT void pm_comments(void);
PM_EXPORT void pm_delete_models(void);
/* Reset to the kind's initial model (after "lose changes?" when changed):
** the model keeps its name and lock and counts as changed. */
PM_EXPORT void pm_reset_graph(void);
PM_EXPORT void pm_normalize(void);
PM_EXPORT void pm_lpf(void);
PM_EXPORT void pm_impulse(void);
PM_EXPORT void pm_bim_code_gen(void);
PM_EXPORT void pm_lnk_attrs_open(void);

/* ------------------------------------------------------------------------
** The graph: the bound and resolution prompts
*/
PM_EXPORT void pm_set_abs_lower_bound(void);
PM_EXPORT void pm_set_abs_upper_bound(void);
PM_EXPORT void pm_set_ord_lower_bound(void);
PM_EXPORT void pm_set_ord_upper_bound(void);
PM_EXPORT void pm_change_res(void);

/* ------------------------------------------------------------------------
** The modulation curve editor (kind 2): 500 samples from an Eb/No of
** -10.0 in steps of 0.1, ordinates 0 to 1, saved as typed-file kind 21.
*/
/* Makes the installed environment a modulation curve editor: 1, or -1
** when the initial curve or its graph cannot be made. */
PM_EXPORT int pm_mod_init_env(void);
/* Quit: at once when saved and the toolkit needs no confirmation, else
** through the editor manager's confirmation; quit_check says which. */
PM_EXPORT void pm_mod_quit(void);
PM_EXPORT int pm_mod_quit_check(void);

/* ------------------------------------------------------------------------
** The probability density editor (kind 3): 500 samples from 0.0 by 0.01,
** ordinates 0 to 1, impulses drawn as arrows, saved as typed-file kind 19
** with its simulation form beside it.  Its viewer (kind 7) reads the same
** files and changes only the range shown.
*/
/* Makes the installed environment a density editor: 1, or -1 when the
** initial density or its graph cannot be made. */
PM_EXPORT int pm_pdf_init_env(void);
PM_EXPORT void pm_pdf_quit(void);
PM_EXPORT int pm_pdf_quit_check(void);
/* Makes it a density viewer, with no graph and no name until a file is
** read: 1, or -1 when the initial density cannot be made. */
PM_EXPORT int pm_pdf_view_init_env(void);
/* The viewer stores nothing: 1. */
PM_EXPORT int pm_pdf_view_model_disk_store(PmT_Env_State *pm_mptr, const char *override_file_name);
/* The viewer closes at once; its check answers 1. */
PM_EXPORT void pm_pdf_view_quit(void);
PM_EXPORT int pm_pdf_view_quit_check(void);

/* ------------------------------------------------------------------------
** The antenna pattern editor (kind 1): N phi planes of gain over theta
** (36 planes of 72 samples at first), one plane shown in the graph, the
** whole pattern as a surface under it and, right of the surface, the
** menus "3d view ops." and "phi plane ops."; saved as typed-file kind 17.
*/
/* Makes the installed environment an antenna pattern editor: 1, or -1
** when the default planes cannot be made. */
PM_EXPORT int pm_ant_3d_init_env(void);
PM_EXPORT void pm_ant_3d_quit(void);
PM_EXPORT int pm_ant_3d_quit_check(void);

/* ------------------------------------------------------------------------
** The ICI format editor (kind 5): a table of fields, one row each of an
** attribute name, a type ("integer", "double" or "structure") and a
** default value, with an empty row at the end to type the next field
** into; saved as typed-file kind 37 (docs/ici-format-file.md).  The table
** is a dialog of its own, titled "ICI Format", filling the tool's area
** less 220 pixels; the editor's prompts and questions open just below it.
*/
/* Makes the installed environment an ICI format editor with one empty
** row.  A table that cannot open is an error print and leaves the editor
** without one (every command then does nothing).  1. */
PM_EXPORT int pm_icf_init_env(void);
PM_EXPORT void pm_icf_quit(void);
PM_EXPORT int pm_icf_quit_check(void);

/* ------------------------------------------------------------------------
** Reports, printing and verification
*/
/* Print Report: an ICI format's fields as the report "icrep", a link
** model's attributes as the report "pmlnkrep"; any other kind says that
** reports are printed for packet and ICI formats only. */
PM_EXPORT void pm_print_rep(void);
/* Print Graphic: the graph of an antenna plane, a modulation curve or a
** density into the hard copy "pmgfx" titled "Parameter Model Graphic:
** <name>"; an ICI format and a link model say they have none. */
PM_EXPORT void pm_print_gr(void);
/* Registers the element "Model" with its options "Full", "Generic *",
** "Functions *", "Vector *" and "Panel *" under the name. */
PM_EXPORT void pm_verify_elements_register(const char *name);

/* ------------------------------------------------------------------------
** The link model editor (kind 6): a link model for the network editor's
** palette (the link types it supports with their icons, keywords,
** comments, documentation, model attributes, the attribute interface and
** a self-description), edited in one dialog, "Link Model", without a
** graph; saved as typed-file kind 50 (docs/link-model-file.md).
*/
/* Makes the installed environment a link model editor with an empty link
** model and opens its edit dialog.  1. */
PM_EXPORT int pm_lnk_init_env(void);
PM_EXPORT void pm_lnk_quit(void);
PM_EXPORT int pm_lnk_quit_check(void);
/* Edits the link model's self-description in the self-description dialog
** (on a copy; OK marks the model changed); nothing in another kind. */
PM_EXPORT void pm_lnk_selfdesc_open(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PM_H */
