/*
** The simulation-set library: what the probe editor asks of it, the
** simulation attributes a network's simulations take and their order, the
** name handlers of a simulation set's attributes, and the simulation
** sequence editor's environment, which each scenario of a project holds.
**
** Our own headless stand-in.  Its simulation attributes are one fixed
** list, the same for every network, with these names and types:
**   "Traffic Scaling Factor" (double, default 1: the traffic level of a
**   run), "duration" (double), "seed" (integer), "update interval"
**   (double), "animation" (toggle), "value vector file" (string),
**   "kernel type" (string), "time limit" (symbolic double).
** Their order is the names' byte order.
**
** It also runs sequences: each set one process of its "sim program"
** (docs/simulation-program.md), started from the system's executable
** directory.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef TAVRO_H
#define TAVRO_H

#include "hux.h"
#include "kel.h"
#include "obj.h"
#include "yarutl.h"
#include "yarutl_seq.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Appends to defs the definitions (AttrT_Def *) of the simulation
** attributes of the whole network; the definitions stay the library's
** (never free them).  1, or -1 when the list could not be built (no
** network, no list, or memory ran out). */
int ex_simattr_obtain_simattrs(NtT_Model *network, KelT_Ll_Desc *defs);
/* The order of two definitions in a list of simulation attributes:
** negative, 0 or positive. */
int ex_simattr_attr_list_compare(const AttrT_Def *a, const AttrT_Def *b);
/* 1 when the text is a value of the definition (a number within its
** limits, a symbol, a text; a traffic scaling factor a number of 0 or
** more), else 0. */
int ex_simattr_attr_test(const AttrT_Def *def, const char *text);

/* ------------------------------------------------------------------------
** The name handlers of a simulation set's "name": the test refuses an empty
** name (only blanks) and one another set of the same sequence has, with
** the refusal text; the insert (both slots) marks the sequence that holds
** the set changed.
*/
int ex_hndl_name_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
void ex_hndl_name_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);

/* ------------------------------------------------------------------------
** The simulation sequence editor's environment.  Its first word is its
** sequence; the operations without an environment act on the installed
** one (ex_install_env), as the other editors' do.
*/
typedef struct ExT_Env_State {
    ExT_Model *model; /* first word: the sequence edited */
} ExT_Env_State;

/* The installed environment, or null. */
/* ours */
extern ExT_Env_State *ExI_Env_State_Ptr;

/* A new environment holding an empty sequence named "unnamed", or null
** when memory runs out. */
ExT_Env_State *ex_alloc_env(void);
/* Makes the environment the installed one. */
void ex_install_env(ExT_Env_State *env);
/* Empties the installed sequence: no sets, named "unnamed", saved and
** backed up, its lock released; draws nothing.  1, or -1 when none is
** installed. */
int ex_init_env_no_update(void);
/* Reads the named sequence into the installed environment and locks its
** file, without drawing: 1, or -1 after the typed file's status report
** for "Simulation Sequence" (the sequence then empty under the name,
** saved, its lock released). */
int ex_model_open_no_update(const char *name);
/* Empties the installed sequence keeping its name and lock word; it is
** then saved (an empty copy has nothing to write).  Draws nothing. */
void ex_model_clear_no_update(void);
/* Replaces the installed sequence's sets with those of the named file,
** keeping its name; the sequence is then changed.  A file that cannot be
** read: the typed file's status report for "Simulation Sequence", an
** empty sequence. */
void ex_model_import(const char *name);
/* Releases the environment's lock on its sequence's file (nothing for a
** sequence named "unnamed"). */
void ex_model_unlock(ExT_Env_State *env);
/* Writes a memory backup of the environment's sequence unless it has one
** since its last change, then marks it backed up. */
void ex_model_backup(ExT_Env_State *env);
/* Marks the installed sequence changed (neither saved nor backed up). */
void ex_model_unsave(void);
/* Writes the environment's sequence when it is changed or a name is given:
** with a name under that name for this write only (the sequence keeps its
** name and saved flag), else under its own name, after which it is saved.
** A sequence named "unnamed" is first named "save_unamed_<pid>".  A failed
** write shows "Warning: " / "Unable to save simulation sequence (%s)":
** -1; otherwise 1. */
int ex_model_disk_store(ExT_Env_State *env, const char *name);
/* Frees the environment and its sequence (its lock is the caller's to
** release first: ex_model_unlock). */
void ex_close(ExT_Env_State *env);
/* Registers the element "Model" (option "General *": the sequence's name,
** flags and sets) under the name with the toolkit's verification facility. */
void ex_verify_elements_register(const char *name);

/* ------------------------------------------------------------------------
** A sequence's simulation sets and their configuration.  Texts are read
** into buffers of OBJC_TEXT_SIZE; a setter refused by the attribute's own
** test (a duration not positive, a collect count below 0, an empty
** program) keeps the old value and answers -1.
*/
/* The first set of the sequence named name, or null. */
ExT_Simset *ex_sequence_find_simset(ExT_Model *seq, const char *name);
/* Gives the set the next free place of the sequence editor (rows of
** eight, 75 units apart), before it is added. */
void ex_sequence_place_simset(ExT_Model *seq, ExT_Simset *set);
/* Names the set and gives it the sequence's name as its network, probe
** file and vector file. */
void ex_simset_set_essential_attributes(const char *name, ExT_Simset *set, ExT_Model *seq);
/* Each sets the attribute to the sequence's name, or none for a null
** sequence; the animation history only when it is on (not empty). */
void ex_simset_set_network_model_name(ExT_Model *seq, ExT_Simset *set);
void ex_simset_set_probe_file_attr(ExT_Model *seq, ExT_Simset *set);
void ex_simset_set_vector_file_attr(ExT_Model *seq, ExT_Simset *set);
void ex_simset_set_wyt_file_attr(ExT_Model *seq, ExT_Simset *set);
void ex_simset_set_anim_history_attr(ExT_Model *seq, ExT_Simset *set);
/* Turns the animation history on: "anim hist" names the sequence. */
void ex_simset_anim_history_enable(ExT_Model *seq, ExT_Simset *set);
double ex_simset_duration_attr_get(const ExT_Simset *set);
int ex_simset_duration_attr_set(ExT_Simset *set, double duration);
void ex_simset_duration_units_attr_get(const ExT_Simset *set, char *buf);
int ex_simset_duration_units_attr_set(ExT_Simset *set, const char *units);
int ex_simset_collect_count_attr_get(const ExT_Simset *set);
int ex_simset_collect_count_attr_set(ExT_Simset *set, int count);
/* The log flag; the seed into *seed_ptr when given. */
int ex_simset_seed_and_log_get(const ExT_Simset *set, int *seed_ptr);
int ex_simset_seed_set(ExT_Simset *set, int seed);
void ex_simset_prog_get(const ExT_Simset *set, char *buf);
int ex_simset_prog_set(ExT_Simset *set, const char *prog);
int ex_simset_enable_log_set(ExT_Simset *set, int on);
/* Replaces the value of the simulation attribute name, or appends the
** name and the value to the two lists: 1, or -1 (nothing changed). */
/* ours */
int ex_simset_simattr_value_set(ExT_Simset *set, const char *name, const char *value);
/* Brings the set's simulation attribute lists up to date for the network:
** parallel, each name once (its first value holds).  1, or -1 without a
** set or a network. */
int ex_model_attrinfo_repair(ExT_Simset *set, NtT_Model *network);

/* The start date and time dialog "Simulation Start Time" of a set: its
** "Start date", "Start time" and "Date recording", written into the set by
** OK (a value the set refuses: a message, the dialog stays, nothing
** written).  A dependant of parent when one is given, so it goes with it.
** The dialog, or null. */
HuxT_Dbox *ex_simattr_start_time_dbox_open(HuxT_Dbox *parent, ExT_Simset *set);

/* The simulation log of a run, "<name>.log" in a model directory (the
** programs' log, one line "<time> <object>: <text>" an event): 1 when there
** is one, else 0. */
int ex_simlog_exists(const char *name);
/* Shows the log in a text pad "Simulation Log: <name>": every line, or with
** a filter only the lines about that object and the objects inside it
** (the title then ends " (<filter>)").  A missing log: the message
** "Simulation log (<name>) not found.".  The pad, or null. */
HuxT_Dbox *ex_simlog_display(const char *name, const char *object_filter);

/* ------------------------------------------------------------------------
** Execution.  Each set of a started sequence is one run: a process of the
** set's "sim program" (a plain name of the system's executable directory)
** with the arguments: the sequence file (written for the execution), the
** set's name and the model directories.  Up to the preference
** "ex_parallel_runs" (ours; default the machine's cores) run at once; the
** others wait.  The completion runs once, after the last run, from the
** event loop's collection of ended programs (Kel_Process_Completions_Run),
** never inside a call of this library; its status is 1 when every run
** ended with exit status 0, else 0 (a program that cannot start counts as
** a failed run).  Destroying the sequence (ex_model_destroy) ends and reaps
** its programs; its completion then never runs and its state is freed
** through the procedure registered for that.
*/
/* The display (null: none is shown), the registered state, the status. */
typedef void (*ExT_Exec_Completion_Proc)(void *sim_dbox_ptr, void *state_ptr,
                                         int *sim_compl_status);
/* Before the start: 1, or -1 (no sequence, or already started). */
int ex_exec_completion_callback_register(ExT_Model *seq, ExT_Exec_Completion_Proc proc,
                                         void *state);
/* What frees the registered state when the completion never runs. */
/* ours */
int ex_exec_state_free_register(ExT_Model *seq, void (*state_free)(void *state));
/* Starts the sequence; mode (5 foreground, 6 background) is recorded.
** 1, or -1 (no sequence, already started, its file cannot be written). */
int ex_execute_continue(ExT_Model *seq, int mode);
/* 1 while the sequence's runs go on (from its start until its completion
** has run), else 0. */
int ex_model_running(ExT_Model *seq);
/* Appends a line to the execution display sim_dbox_ptr (the completion's
** first argument; null: the one display of this stand-in); options 0.
** The progress text shows the lines after the sequences, each
** "message: <text>".  1, or -1 for a null text or no memory. */
int ex_exec_message_append(void *sim_dbox_ptr, const char *text, int options);
/* The progress display of every started sequence, as text: a line for
** each sequence, then each run waiting, running (its share done, when its
** program has said one, and its program's last line) or ended with its
** exit status; a Kel_Alloc_Memory text ("" when none), or null when memory
** runs out. */
/* ours */
char *ex_exec_progress_text(void);
/* What sees each line a run's program writes, as it comes: the run's set
** name and the line, without its end of line; a progress line "simulated
** T of D seconds" gets its share done after it (" (30% done)").  Each
** run's lines are its own: those a run had not handed over when it ended
** are handed over before its completion, and its share is cleared then. */
/* ours */
typedef void (*ExT_Exec_Progress_Proc)(const char *set_name, const char *line);
/* Sets the procedure (null: none; the lines are then dropped). */
/* ours */
void ex_exec_progress_proc_set(ExT_Exec_Progress_Proc proc);
/* Hands the complete lines the running runs' programs wrote since the last
** look to the procedure, run by run: the number of lines. */
/* ours */
int ex_exec_progress_poll(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* TAVRO_H */
