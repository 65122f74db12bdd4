/*
** Model utilities, process section: the process model record (states,
** transitions, code blocks and name lists), its file (typed-file kind 9)
** and the process model depot.
**
** Field order and meaning of every record are fixed: the process editor
** reads and writes the named fields directly.  Words marked "kept" belong
** to this library.
**
** A transition's path is the toolkit's path record: its points, its colour,
** its line_style word (the spline flag: 1 drawn as a spline, 0 straight
** lines) and its drawing_style word (the has-condition flag: 1 while the
** "condition" attribute is not empty).  Those are the path input's
** eleventh and twelfth arguments (Hux_Defpath).
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_PROC_H
#define YARUTL_PROC_H

#include <stddef.h>

#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_net.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Typed-file kinds of process models and of the files a model names. */
#define PRC_MODEL_FILE_KIND 9
#define PRC_EXT_FILE_KIND 12
#define PRC_PK_FORMAT_FILE_KIND 64
/* Object table rows of the state and transition attributes. */
#define PRC_STATE_TYPE_ID 51
#define PRC_STATE_ATTR_COUNT 5
#define PRC_TRANS_TYPE_ID 52
#define PRC_TRANS_ATTR_COUNT 7

/* ------------------------------------------------------------------------
** Records
*/
/* One block of source text and its editing pad. */
typedef struct PrT_Tl_Area {
    KelT_Textlist *text;
    char name[512];
    int bounds[4]; /* x1, y1, x2, y2 of the pad */
    int line_num;  /* first line shown */
    int visible;   /* 1 while its pad is open */
    int pad_index; /* the pad's area index, -1 none */
} PrT_Tl_Area;

typedef struct PrT_State {
    int id;
    int select_info; /* -2 selected, -1 not */
    short x;
    short y;
    ObjT_Object *attr_obj; /* owned by the state */
    HuxT_Icon *icon;       /* null: the state is never hit */
    int mark;
    HuxT_Icon *icon_selected;
    HuxT_Icon *icon_gs;
    HuxT_Icon *icon_gs_selected;
} PrT_State;

typedef struct PrT_Transition {
    int id;
    ObjT_Object *attr_obj; /* owned by the transition */
    int select_info;
    int src_state_id;
    int dest_state_id; /* = src_state_id for a self-transition */
    HuxT_Path path;    /* points owned by the transition */
    short label_x;
    short label_y;
} PrT_Transition;

typedef struct PrT_Model {
    KelT_Ll_Desc *states; /* PrT_State *, in creation order */
    int next_state_id;
    KelT_Ll_Desc *transitions; /* PrT_Transition * */
    int next_transition_id;
    KelT_Ll_Desc *annotations; /* annotation objects (the annotation section's) */
    char name[128];
    int init_state_id;
    int saved;
    int lock;
    PrT_Tl_Area hb_area; /* header block */
    PrT_Tl_Area sv_area; /* state variables */
    PrT_Tl_Area tv_area; /* temporary variables */
    PrT_Tl_Area fb_area; /* function block */
    PrT_Tl_Area db_area; /* diagnostic block */
    PrT_Tl_Area tb_area; /* termination block */
    KelT_Textlist *process_refs;
    int process_refs_open;
    int backed_up;
    KelT_Ll_Desc *global_stat_descs; /* StatT_Desc *, or null */
    KelT_Ll_Desc *local_stat_descs;
    KelT_Ll_Desc *model_attrs; /* attribute definitions, or null */
    KelT_Ll_Desc *sim_attrs;
    int model_attrs_open;
    int sim_attrs_open;
    KelT_Ll_Desc *attr_intf_descs; /* or null */
    void *attr_assigns;            /* KelT_Ll_Desc * of ObjT_Attr_Assign *, or null */
    KelT_Textlist *comments;
    KelT_Textlist *ext_file_set;
    int ext_file_set_open;
    KelT_Textlist *pkf_decls;
    int pkf_decls_open;
    int new_file;
    void *yar_kept[4]; /* kept */
} PrT_Model;

/* ------------------------------------------------------------------------
** Models, states and transitions
*/
/* Makes the model empty: lists and block texts created, the blocks named
** ("header block", "state variables", ...), pads closed, ids 0, no initial
** state.  Objects it still holds are freed first; name and lock stay.  1,
** or -1 when memory runs out. */
int pr_model_init(PrT_Model *model);
/* Frees everything the model holds (annotations excepted: their list is
** the editor's to empty first); the record stays, with name and lock. */
void pr_model_free(PrT_Model *model);
/* A new initialised model named "unnamed", or null; pr_model_destroy
** frees it. */
/* ours */
PrT_Model *pr_model_create(void);
/* ours */
void pr_model_destroy(PrT_Model *model);

/* A new state with the model's next id (the id counter moves on), no
** attribute object and no icon, not yet in states; null when memory runs
** out.  pr_state_dealloc frees such a record (and its attribute object
** when one was made); pr_state_free frees a state with its object. */
PrT_State *pr_state_alloc(PrT_Model *model);
void pr_state_dealloc(PrT_State *state);
void pr_state_free(PrT_State *state);
/* The same for transitions (a new transition has an empty point list). */
PrT_Transition *pr_transition_alloc(PrT_Model *model);
void pr_transition_dealloc(PrT_Transition *transition);
void pr_transition_free(PrT_Transition *transition);
/* *result gets the state of that id, or null: 1 or -1. */
int pr_state_id_to_ptr(PrT_Model *model, int id, PrT_State **result);
/* Bring the attribute object up to date before a dialog opens on it. */
void pr_state_update(PrT_State *state);
void pr_trans_update(PrT_Transition *transition);

/* The icon names of a state of the status (1 forced, else unforced), in
** the order icon, selected, _gs, _gs selected. */
/* ours */
void pr_state_icon_names(int forced, const char *names[4]);
/* Gives the state its four icons for the status: 1, or -1 (icons cleared)
** when one is missing. */
/* ours */
int pr_state_icons_set(PrT_State *state, int forced);

/* The definitions a state's (is_state 1) or transition's attribute object
** is made from: the object table's row 51 or 52, or while that row has
** none a built-in set of the same names.  1, or -1. */
/* ours */
int pr_object_defs(int is_state, AttrT_Def **defs, int *count);

/* ------------------------------------------------------------------------
** Process model file (typed-file kind 9): docs/process-model-file.md
*/
/* Reads the named file into the model (emptied first).  With lock_flag 1
** the file is locked and its lock word kept in lock.  Any fault ends the
** read with one error print naming the file and the reason, the model
** left empty: -1. */
int pr_model_read_file(PrT_Model *model, const char *name, int a, int lock_flag);
/* Writes the model under its name, atomically: 1, or -1 (old file kept). */
int pr_model_write_file(PrT_Model *model);
/* The same on memory (ours): a new Kel_Alloc_Memory text, and a reader of
** such a text (source names it in error prints). */
/* ours */
char *pr_model_file_text(PrT_Model *model, size_t *size_out);
/* ours */
int pr_model_file_text_read(PrT_Model *model, const char *text, size_t size, const char *source);

/* Depot of process models (PrT_Model, read from kind-9 files). */
extern YarT_Depot *YarI_Process_Model_Depot;

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_PROC_H */
