/*
** The editor manager: the open editor environments of the host, the
** current one, the kinds of editor it knows, the preferences and the quit
** confirmation.
**
** This is our own headless stand-in for the outside editor manager.  The
** Zor_/zor_/ZorE_ names and the two Hux_Env_ look-ups are what the editors
** call; the ZorX_ names at the end are the host's own (the `zor` program,
** its script runner and the tests), not part of what editors rely on.
**
** Editor kinds.  Each editor library is known by the prefix of its entry
** points.  An environment's type word is the typed-file kind of the model
** its editor edits (so 5 is the project editor's):
**
**   prefix       type name          word  library
**   nt           "network"            4   tovan
**   pj_tool      "project"            5   pralo
**   pj_command   "project_command"    5   pralo   (commands only, no window)
**   nd           "node"               6   kobel
**   pr           "process"            9   fenri
**   pm_ant_3d    "antenna"           17   harpo
**   pm_pdf       "pdf"               19   harpo
**   pm_pdf_view  "pdfview"           19   harpo
**   pm_mod       "modulation"        21   harpo
**   pb           "probe"             27   jostu   (installs pb_standard_install_env)
**   pb           "report_probe"      80   jostu   (installs pb_report_install_env)
**   pb           "sla_probe"         81   jostu   (installs pb_sla_install_env)
**   fi           "filter"            31   gilda
**   an           "analysis"          32   merix
**   pm_icf       "icf"               37   harpo
**   pm_lnk       "link_model"        50   harpo
**   esys         "esd"               57   lumic
**   pk           "packet"            64   nadro
**   pm           "pm"                 0   harpo   (no kind chosen yet)
**
** Further kinds (a test's fake editor) are added with ZorX_Editor_Register.
**
** Entry points are bound by name when an environment of the kind is
** opened: <prefix>_alloc_env, _install_env, _init_env, _init_env_no_update,
** _model_open, _close, _quit, _quit_check, _verify_elements_register.
** The project editor's have shapes of their own: its init takes the
** environment (pj_tool_init_env), a model is opened with pj_tool_open and
** a new project started with pj_tool_new, it closes through
** pj_tool_close_env, its quit check is pj_tool_saved_is, and its save,
** backup and unlock (pj_tool_save, pj_tool_backup, pj_tool_unlock) take
** the environment.  Its windows have a menu bar of the headers "File",
** "Edit", "Scenarios", "Topology", "Simulation", "Results" and "Help".  An
** entry the kind's prefix lacks is looked for under the parameter model
** editor's common prefix "pm" for the pm_ kinds, so pm_mod shares
** pm_alloc_env, pm_install_env and pm_close; the filter editor's entries
** keep their own names (fi_env_alloc, fi_env_install, fi_env_init,
** fi_env_close, fi_env_quit), and the probe editor's three kinds install
** through the install of their model type.  A missing entry is fine until it is called.
**
** Canvas events.  Each kind has a table of the functions its windows call
** for the canvas events, by full name, looked up when an environment of
** the kind opens and bound to the procedures of its toolkit window.  An
** event makes the window's environment current before its function runs.
** Shapes:
**
**   event          shape                    network (nt)      node (nd)      packet (pk)
**   press          void f(void)             nt_obj_select     nd_select_obj  pk_obj_select
**   double_click   void f(void)             nt_dbl_left       nd_dbl_left    pk_dbl_left
**   middle_click   void f(void *env_state)  nt_middle_click   -              -
**   right_click    void f(void)             nt_right_click    -              -
**   redraw         int f(void), by Hux_Reset nt_redraw        nd_redraw      pk_model_redraw
**   tooltip        int f(void)              nt_tooltip_show   -              -
**   (the probe editor's windows (pb) bind their redraw only: pb_redraw)
**
** The process editor (pr) binds pr_select_obj, pr_dbl_left and pr_redraw
** as the node editor does.  The project editor (pj_tool) binds all six:
** pj_tool_left_click, pj_tool_dbl_left_click, pj_tool_middle_click (void
** f(void)), pj_tool_right_click, pj_tool_redraw and pj_tool_tooltip_show.
**
** The point of the event is in Hux_Point and its modifiers in QelS_Event.
** The other built-in kinds bind nothing yet.  A function that is not
** defined in a loaded library leaves its event unbound; an editor may
** still bind its own window procedures when it is installed.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef ZOR_H
#define ZOR_H

#include "kel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Environments
*/

#define ZORC_MODEL_NAME_SIZE 256

/* One open editor window.  Records are the manager's: they stay valid until
** the environment is closed. */
typedef struct ZorT_Env {
    int type;                              /* type word of the editor kind */
    void *state;                           /* the editor's own environment record */
    const char *type_name;                 /* "network", "node", ... */
    const char *prefix;                    /* entry point prefix of the kind */
    int id;                                /* 1, 2, ... in order of opening */
    char model_name[ZORC_MODEL_NAME_SIZE]; /* model it was opened on, or "" */
    int grid_unit;                         /* the editor's grid in canvas units, 0 for none */
} ZorT_Env;

/* The current environment, or null when no editor window is open. */
ZorT_Env *Zor_Current_Env_Ptr(void);

/* Makes an open environment current and calls its editor's install entry.
** Installing the current one installs it again (the window is activated
** once more).  -1 when env is not an open environment. */
int Zor_Install_Environment(ZorT_Env *env);

/* Closes the current environment: the model's file lock is given up
** (the editor's unlock entry, or its <prefix>_model_unlock), its editor's
** close entry frees the editor's record, then the manager's record is
** freed.  The environment
** opened most recently among those left becomes current and is installed.
** -1 when no environment is open. */
int Zor_Close_Environment(void);

/* Closes the window of the environment whose editor record is state (the
** current one or another): its lock is given up and its editor's close
** entry frees the record, as Zor_Close_Environment does.  -1 with an error print when no open
** environment holds that record. */
int zor_tool_close(void *state);

/* The area search of the tool: filter(area, state) runs on each sensitive
** area of the current tool window until it answers 1.  The tool has one
** here, its work area: the whole scrolled canvas, from (0, 0) to 10000
** pixels past the window's size both ways, which every window the tool
** shows lies in.  1 when the filter answered 1, else 0. */
struct HuxT_Sensarea;
int ZOR_Tool_Area_Find(int (*filter)(struct HuxT_Sensarea *area, void *state), void *state);

/* The open environment of the given type name whose model is model_name,
** or null.  A project window ("project") holds the project its window
** shows before the hyphen ("campus" of "campus-baseline"). */
ZorT_Env *Hux_Env_Type_And_Mdl_Find(const char *type_name, const char *model_name);

/* Opens an empty environment of the editor of that type name, as the
** user's New of that editor: 1, or -1 after an error print. */
int Hux_Env_Open_From_Editor_Name(const char *editor_name);

/* Opens a placeholder environment: a tool window of that tool name ("" as
** a placeholder's), with no editor behind it, made current.  Closing it
** (Zor_Close_Environment) calls nothing.  Recorded as "placeholder
** <name>" among the requests (ZorX_Env_Requests). */
ZorT_Env *Zor_Phony_Env_Open(const char *tool_name);

/* Opens a new environment of the given type name on model_name (an empty
** or null name starts an empty model) and makes it current, loading the
** kind's library when it is not loaded yet.  1, or -1 after an error print. */
int Hux_Env_Type_Open(const char *type_name, const char *model_name);
/* The same, handing the new environment out through env_out (null when it
** could not be opened; env_out may be null). */
int Hux_Env_Open_From_Name(const char *type_name, ZorT_Env **env_out, const char *model_name);

/* ------------------------------------------------------------------------
** Quit confirmation
*/

typedef void (*ZorT_Quit_Proc)(void);
typedef int (*ZorT_Write_Proc)(void *model);

/* Asks what to do with a window whose model may hold changes, and acts:
**   - model saved (unsaved 0): quit() at once;
**   - otherwise the user is asked "Save changes to <name>?" (the toolkit's
**     confirmation; the answers are Save, Discard and Cancel):
**     Save writes through write(model) and quits only when it returns 1;
**     Discard quits without writing; Cancel (and an unanswered question)
**     keeps the window.
** kind is the model's typed-file kind, lock its lock word (may be null),
** new_file and the third argument are the callers' and unused here.
** The questions are answered after the caller returns (the toolkit never
** blocks), so the result only says the request was taken: 1, or -1 when
** quit is null.  A failed write shows "Could not save "<name>"." and keeps
** the window. */
int zor_quit_confirm(int kind, const char *name, int reserved, void *model, int unsaved, int *lock,
                     int new_file, ZorT_Quit_Proc quit, ZorT_Write_Proc write);
/* Lets a quit of the whole host in progress go on with its next window
** after an editor closed one.  This host quits window by window at the
** script's command, so there is never one in progress: it counts the
** calls only (ZorX_Quit_Continue_Count). */
void zor_quit_continue(void);
/* ours */
int ZorX_Quit_Continue_Count(void);
/* Tells the manager that a quit in progress is cancelled: an editor's
** answer when the user cancels its close.  Counted only, as for
** zor_quit_continue (ZorX_Quit_Cancel_Count). */
void zor_quit_cancel(void);
/* ours */
int ZorX_Quit_Cancel_Count(void);

/* ------------------------------------------------------------------------
** Preferences.  Editors read (and some write) these variables directly.
** They are defined in the OS layer's preference database when this library
** loads (kel.h: found by name or by key, e.g. "no_snap" or
** "use_network_editor_warning"), which keeps each value in its variable.
** The int ones are booleans (written "true" / "false", set also from 1 / 0,
** on / off, yes / no).  Text preferences are never null.
*/
extern int ZorE_No_Snap;                         /* 1: no snap to the grid (default 0) */
extern int ZorE_Use_Network_Editor_Warning;      /* 1: migration warning (default 0) */
extern int ZorE_Use_Metric;                      /* default 0 */
extern int ZorE_Use_Startup_Wizard;              /* default 1 */
extern int ZorE_Use_Scenario_Prompt;             /* default 1 */
extern int ZorE_Verbose_Report;                  /* default 0 */
extern int ZorE_Num_Collect_Values;              /* values a total collects (default 100) */
extern const char *ZorE_Spreadsheet_Prog;        /* default "" */
/* 1: a monochrome display marks the statistics of an analysis graph with
** symbols (default 1, ours). */
extern int ZorE_An_Mono_Sym;
/* The network summary's columns: attribute names (text lists, never null
** once the library is loaded) and the headings of "tooltip". */
extern KelT_Textlist *ZorE_Rep_Node_Summary_Attrs; /* default empty */
extern KelT_Textlist *ZorE_Rep_Link_Summary_Attrs; /* default empty */
extern KelT_Textlist *ZorE_Rep_Node_Detail_Attrs;  /* default "model" */
extern KelT_Textlist *ZorE_Rep_Link_Detail_Attrs;  /* default "model" */
extern const char *ZorE_Rep_Node_Tooltip_Alias;    /* default "" */
extern const char *ZorE_Rep_Link_Tooltip_Alias;    /* default "" */
extern const char *ZorE_Doc_Header_1;            /* default "" */
extern const char *ZorE_Doc_Header_2;            /* default "" */
extern const char *ZorE_Kp_Help_Type;            /* default "built-in" */
extern const char *ZorE_Kp_Help_URL;             /* default "" */
extern double ZorE_Value_Notch_Filter_Tolerance; /* default 0 */
extern int ZorE_Auto_Fire;                       /* 1: analysis graphs draw their
                                                    statistics on every redraw (default 1) */

/* ------------------------------------------------------------------------
** Host side (the program, its script runner and the tests)
*/

/* The text of the last ZorX_ failure, for the caller's own report. */
/* ours */
const char *ZorX_Last_Error(void);

/* Folder where libraries named without a '/' are looked for.  By default it
** is the folder libzor.so itself was loaded from. Null restores that. */
/* ours */
void ZorX_Library_Dir_Set(const char *dir);

/* Loads an editor library (RTLD_NOW | RTLD_GLOBAL): a name without '/' is
** the file lib<name>.so in the library folder, any other text a path.
** Loading one twice is harmless.  1, or -1 (see ZorX_Last_Error). */
/* ours */
int ZorX_Library_Load(const char *name);

/* Adds (or replaces) an editor kind; library may be null.  1, or -1 when
** the prefix or type name is empty or the type name belongs to another
** prefix. */
/* ours */
int ZorX_Editor_Register(const char *prefix, const char *type_name, int type_word,
                         const char *library);

/* Sets the function (full name; null or "" unbinds) of a canvas event
** ("press", "double_click", "middle_click", "right_click", "redraw",
** "tooltip") of the kind named by type name or prefix, for environments
** opened afterwards.  1, or -1 for an unknown kind or event. */
/* ours */
int ZorX_Editor_Canvas_Entry_Set(const char *kind, const char *event, const char *function);
/* The function name of the event ("" when unbound), or null for an unknown
** kind or event. */
/* ours */
const char *ZorX_Editor_Canvas_Entry_Get(const char *kind, const char *event);

/* Address of a function defined in one of the loaded editor libraries, or
** null.  Data items and the libraries' own dependencies are not searched. */
/* ours */
void *ZorX_Function_Find(const char *name);
/* Address of the function of that name defined in the library itself (a
** name as ZorX_Library_Load takes it, loaded first when it is not), or
** null (see ZorX_Last_Error): an external tool's entry. */
/* ours */
void *ZorX_Library_Function_Find(const char *library, const char *name);

/* Calls an argument-less function of a loaded editor library by name,
** through a pointer of its type: a menu command void f(void), or an entry
** point that takes nothing (an int answer is dropped).  1, or -1 when there
** is no such function, it is an entry point that takes or gives more
** (alloc_env, install_env, close, model_open, verify_elements_register),
** a header declares it with parameters or a result other than an int, or
** no header declares it (the headers read are the editors' public ones,
** the stand-ins' of platform/ and the test editors'; an entry point of a
** shape that takes nothing needs none). */
/* ours */
int ZorX_Call(const char *name);
/* Calls a command declared void name(int) (in its editor's public header)
** with the value: 1, or -1 when there is no such function or it is
** declared otherwise (ZorX_Call refuses those with -1 too). */
/* ours */
int ZorX_Call_Int(const char *name, int value);
/* 1 when ZorX_Call calls the named function as a command that answers an
** int (int f(void), as an editor's public header declares it), else 0. */
/* ours */
int ZorX_Call_Answers(const char *name);

/* The functions of the loaded editor libraries that ZorX_Call (or, for
** those taking an int, ZorX_Call_Int) calls, sorted, each once: what the
** headers declare as taking nothing and giving nothing or an int, or as
** taking an int and giving nothing (those of the skeleton's declaring macros among
** them), and the entry points that take nothing.  A new list the caller destroys; null when memory runs out. */
/* ours */
KelT_Textlist *ZorX_Function_Names(void);

/* The type word of the editor kind named by type name or prefix, or -1. */
/* ours */
int ZorX_Editor_Type_Word(const char *kind);
/* The type name of the first editor kind of a type word, or null. */
/* ours */
const char *ZorX_Editor_Type_Name(int type_word);
/* The type names of the editor kinds known, in the order they became
** known (the built-in ones first): a new list the caller destroys, null
** when memory runs out. */
/* ours */
KelT_Textlist *ZorX_Editor_Names(void);

/* Opens an environment of the kind named by type name or prefix:
** alloc, install, then init (no model name) or init without update and
** model open (a model name).  The new environment is current.  Null on
** failure, with nothing left open. */
/* ours */
ZorT_Env *ZorX_Env_Open(const char *kind, const char *model_name);

/* Calls an entry of the environment's kind ("quit", "quit_check",
** "verify_elements_register", "init_env", "init_env_no_update", and the
** project editor's "new", "save", "backup" and "unlock") after making it
** current; the registration is given the name of the environment's window
** ("<type name> <id>").  The answer of quit_check, new, save and the init
** entries is left in *result when result is not null (0 for the others).
** The named form hands argument to the entries that take a name (save:
** the other name to save under, or null).  1, or -1 when the entry is
** unknown, the kind has no such entry or it is one the manager calls
** itself (alloc_env, install_env, close, model_open). */
/* ours */
int ZorX_Env_Entry_Call(ZorT_Env *env, const char *entry, int *result);
/* ours */
int ZorX_Env_Entry_Call_Named(ZorT_Env *env, const char *entry, const char *argument,
                              int *result);

/* Open environments in order of opening; null when n is out of range. */
/* ours */
int ZorX_Env_Count(void);
/* ours */
ZorT_Env *ZorX_Env_Nth(int n);
/* ours */
ZorT_Env *ZorX_Env_By_Id(int id);

/* The toolkit window of an environment (hux window id), or -1. */
/* ours */
int ZorX_Env_Window(ZorT_Env *env);

/* The name of an environment's window ("<type name> <id>"), which is also
** the name its verification elements are registered under.  Valid until
** the next call; "" for a null environment. */
/* ours */
const char *ZorX_Env_Window_Name(ZorT_Env *env);

/* The model an environment shows: its window's file name, or the name it
** was opened on while its editor has set none.  Valid until the next call. */
/* ours */
const char *ZorX_Env_Model_Name(ZorT_Env *env);

/* What editors asked of the registry of environments since the last clear
** or reset, one line each in order: "find <type> <model>" for
** Hux_Env_Type_And_Mdl_Find, "install <type> <model>" for
** Zor_Install_Environment of an open environment, "open <type> <model>"
** for Hux_Env_Type_Open (recorded whether or not the open succeeds),
** "placeholder <tool name> " for Zor_Phony_Env_Open. */
/* ours */
const char *ZorX_Env_Requests(void);
/* ours */
void ZorX_Env_Requests_Clear(void);

/* Closes every environment (current first) and puts every preference back
** to its default; libraries stay loaded. */
/* ours */
void ZorX_Reset(void);

/* Sets any defined preference (ours or an editor's) by name or key from its
** written form.  1, or -1 for an unknown name or a value that does not read
** (the value is then unchanged). */
/* ours */
int ZorX_Pref_Set(const char *name, const char *value);

/* The written form of a preference's value, or null for an unknown name.
** The text stays valid until the next call. */
/* ours */
const char *ZorX_Pref_Get(const char *name);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ZOR_H */
