/*
** Model utilities, project section: the project and scenario records, the
** project file (typed-file kind 5, docs/project-file.md) and the files of
** a project's scenarios.
**
** A project is a list of scenarios; every file of a scenario is named by
** its project-scenario name, the project's name and the scenario's joined
** by a hyphen ("campus-busy"), so that neither name may hold one.  The
** scenario's files are of these kinds, each with a bit of the file-kinds
** mask that the selective copy and removal take (-1: every kind):
**
**   0x1  network model (4)            0x2  probe model (27)
**   0x4  simulation sequence (28)     0x8  analysis configuration (32)
**   0x10 the result file (29)         0x20 the other results: the period
**                                          result files (29, "<p-s>-<period>"),
**                                          scalar results (30), animation
**                                          history (40)
**   0x40 traffic (76)                 0x80 kept for a kind to come (none)
**
** Files changed since the last save.  A project record keeps a journal of
** the files of its scenarios that its operations change before the
** project is saved: a preserve (the files about to be rewritten in place
** for another program to read), a removal, a rename and a copy into the
** project each first journal the file as it was (its contents, or that it
** did not exist).  Saving the project file (pj_project_save) makes the
** present files the saved ones and forgets the journal; reverting
** (pj_project_file_changes_revert) puts every journalled file back as it
** was at the last save.  A scenario taken out of the project keeps its
** files until the next save, which removes them (a revert keeps them), so
** that a saved project never finds its own deleted scenarios' files as
** those of a scenario it does not know.  The copies live in the
** administration directory until the journal is forgotten.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_PROJECT_H
#define YARUTL_PROJECT_H

#include <stddef.h>

#include "kel.h"
#include "yarutl_import.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PJC_NAME_SIZE (KELC_TFILE_NAME_MAX + 1) /* room of a project or scenario name */
#define PJC_PROJECT_FILE_KIND 5
#define PJC_FILE_KINDS_ALL (-1)
#define PJC_FILE_KINDS_NO_RESULTS 207 /* 0xCF */
#define PJC_FILE_KINDS_RESULTS 48     /* 0x30 */
/* The most runs a traffic growth study may have. */
#define PJC_STUDY_RUNS_MAX 100000

/* A scenario's traffic growth study.  The texts are Kel_Alloc_Memory
** blocks owned by the record (never null); for growth types 2 and 3 the
** table holds run_count doubles, owned by the record (null when the run
** count is 0); types 0 and 1 use the rate. */
typedef struct PjT_Traf_Trend {
    int run_count;      /* simulations of the study; 1 an ordinary run */
    int time_unit;      /* 0 seconds, 1 minutes, 2 hours, 3 days, 4 weeks, 5 months, 6 years */
    double interval;    /* time units between two simulations */
    char *first_text;   /* carried with the study */
    char *second_text;  /* carried with the study */
    int storage_method; /* 0 every run's results, 1 the summary only */
    int growth_type;    /* 0 simple, 1 compound, 2 simple by table, 3 compound by table */
    union {
        double rate;   /* percent per simulation (types 0 and 1) */
        double *table; /* percent of each run (types 2 and 3) */
    } rate_or_table;
} PjT_Traf_Trend;

typedef struct PjT_Project PjT_Project;

/* A scenario.  The model state is the caller's record: the scenario holds
** it and never frees it.  The import settings are the scenario's own
** (made with it, freed with it, kept in the project file); the flag of
** an open question and answer database browser is not kept. */
typedef struct PjT_Scenario {
    char name[PJC_NAME_SIZE];
    void *model_state;    /* the project editor's state of the scenario, or null */
    PjT_Project *project; /* the project that lists it, or null */
    PjT_Traf_Trend study;
    NtT_Import_State *import_state; /* never null for a scenario made here */
    int response_db_open;
    /* ours: the project file it was read from says that file's save found
    ** its network model file written (0 for a scenario made otherwise) */
    int network_saved;
} PjT_Scenario;

/* The project's journal and file stamp: the model utilities' own. */
typedef struct PjT_Project_Files PjT_Project_Files;

/* A project.  The scenarios (PjT_Scenario *) are the project's; the edge
** devices and the alias script are the records of the libraries that made
** them, held here. */
struct PjT_Project {
    char name[PJC_NAME_SIZE];
    KelT_Ll_Desc *scenarios;
    int current;      /* index of the current scenario, -1 when none */
    int saved;        /* saved status */
    int never_saved;  /* made by New: its project file is a temporary one */
    int backup_saved; /* a memory backup of the project file since the last change */
    int revision;     /* the revision the project file was last read or saved with */
    void *edge_devices;
    void *alias_script;
    int lock;             /* the project file's lock word */
    /* One slot per registered client state type: null until the first
    ** store; the states left in it go through their types' destroy
    ** procedures with the project. */
    void **client_states;
    PjT_Project_Files *files;
};

/* ------------------------------------------------------------------------
** Scenarios
*/
/* A new scenario of that name (null: "unnamed") with a study of one run
** one month long, growth 0 at rate 0, empty texts, and default import
** settings; null when memory runs out or the name is too long. */
PjT_Scenario *pj_scenario_create(const char *name);
/* Frees the scenario and its study; the project must no longer list it
** (take it out first).  Null does nothing. */
void pj_scenario_destroy(PjT_Scenario *sc);
const char *pj_scenario_name_get(const PjT_Scenario *sc);
/* 1, or -1 for a name that is empty or too long (the name stays). */
int pj_scenario_name_set(PjT_Scenario *sc, const char *name);
void *pj_scenario_model_state_get(const PjT_Scenario *sc);
void pj_scenario_model_state_set(PjT_Scenario *sc, void *state);
PjT_Project *pj_scenario_project_get(const PjT_Scenario *sc);
NtT_Import_State *pj_scenario_import_state_get(const PjT_Scenario *sc);
/* The scenario takes the state (its old one freed); a null state is
** refused and the old one stays. */
void pj_scenario_import_state_set(PjT_Scenario *sc, NtT_Import_State *state);
int pj_scenario_response_db_is_open(const PjT_Scenario *sc);
void pj_scenario_response_db_open_set(PjT_Scenario *sc, int open);
/* ours */
PjT_Traf_Trend *pj_scenario_traf_trend_get(PjT_Scenario *sc);
/* Whether the project file the scenario was read from was written with
** the scenario's network model file there (network_saved). */
/* ours */
int pj_scenario_network_saved_get(const PjT_Scenario *sc);
/* Makes to a copy of from, with texts and table of its own (to's old ones
** freed): 1, or -1 when memory runs out (to then unchanged). */
/* ours */
int pj_traf_trend_copy(const PjT_Traf_Trend *from, PjT_Traf_Trend *to);

/* ------------------------------------------------------------------------
** Projects
*/
/* A new empty project record of that name (no file is read): no
** scenarios, saved, not never-saved; null for a name that is not a valid
** model name or when memory runs out. */
PjT_Project *pj_project_create(const char *name);
/* The project of that name: read from its project file when there is one
** (its scenarios, their order and studies, the current one), which it
** then locks; else an empty project of the name.  Null, after an error
** print, for an invalid name or a project file that is refused (nothing
** is kept of it) or cannot be read. */
PjT_Project *pj_project_make(const char *name);
/* The project of that name made from its project file, or null when there
** is no project file of that name (or it is refused). */
PjT_Project *pj_project_find(const char *name);
/* Frees the project with its scenarios and client states, releases its file lock and
** forgets its journal (the files stay as they are).  Null does nothing. */
void pj_project_destroy(PjT_Project *p);
const char *pj_project_name_get(const PjT_Project *p);
/* 1, or -1 for an invalid name (the name stays).  The lock stays with the
** old name's file; a project written under the new name just before
** (pj_project_write_file_as) takes that file's stamp, so that its
** preservation is not refused as if another process had written it. */
int pj_project_name_set(PjT_Project *p, const char *name);
int pj_project_saved_status_get(const PjT_Project *p);
void pj_project_saved_status_set(PjT_Project *p, int saved);
int pj_project_never_saved_get(const PjT_Project *p);
void pj_project_never_saved_set(PjT_Project *p, int never_saved);
/* ours */
int pj_project_backup_saved_get(const PjT_Project *p);
/* ours */
void pj_project_backup_saved_set(PjT_Project *p, int backup_saved);
void *pj_project_edge_devices_get(const PjT_Project *p);
void pj_project_edge_devices_set(PjT_Project *p, void *edge_devices);

int pj_project_scenario_count_get(const PjT_Project *p);
/* The scenario at index, or null out of range. */
PjT_Scenario *pj_project_scenario_get_at(const PjT_Project *p, int index);
/* The scenario's index, or -1 when the project does not list it. */
int pj_project_scenario_index_get(const PjT_Project *p, const PjT_Scenario *sc);
/* The first scenario of that name (exactly), or null. */
PjT_Scenario *pj_project_scenario_find(const PjT_Project *p, const char *name);
/* Adds the scenario at the end, or before index: 1, or -1 for a scenario
** that a project lists already, an index out of range, or memory running
** out.  The project then owns it. */
int pj_project_scenario_append(PjT_Project *p, PjT_Scenario *sc);
/* ours */
int pj_project_scenario_insert_at(PjT_Project *p, PjT_Scenario *sc, int index);
/* Takes the scenario at index out of the project, which no longer owns it
** (the caller destroys it); its files go at the next save.  The current
** scenario moves with the list (none when it was this one).  1, or -1 out
** of range. */
int pj_project_scenario_remove_at(PjT_Project *p, int index);
/* Moves the scenario to index in the list: 1, or -1. */
int pj_project_scenario_index_set(PjT_Project *p, PjT_Scenario *sc, int index);
/* Renames the scenario and its files (journalled): 1, or -1 for an invalid
** name, a name another scenario of the project has, or a file that could
** not be moved (what moved is moved back). */
int pj_project_scenario_rename(PjT_Project *p, PjT_Scenario *sc, const char *new_name);
PjT_Scenario *pj_project_current_scenario_get(const PjT_Project *p);
/* 1, or -1 for a scenario the project does not list. */
int pj_project_current_scenario_set(PjT_Project *p, PjT_Scenario *sc);
/* The current scenario; when there is none, the first one becomes
** current, and a project without scenarios gets a new one named after
** "scenario".  Null when memory runs out. */
PjT_Scenario *pj_project_current_scenario_make(PjT_Project *p);
/* Parallel new lists, in project order, of the scenarios' project-scenario
** names and of their names (the caller's); null when memory runs out. */
KelT_Textlist *pj_project_scenario_file_names_get(const PjT_Project *p);
KelT_Textlist *pj_project_scenario_names_get(const PjT_Project *p);

/* The next free name built on base: base followed by 1, 2, ... without a
** typed file of the kind; into out (PJC_NAME_SIZE bytes): 1, or -1. */
int pj_project_name_next(const char *base, int kind, char *out);
/* The next free scenario name built on base within the project: base
** followed by 1, 2, ..., which no scenario of the project has and of
** which no file exists; into out (PJC_NAME_SIZE bytes): 1, or -1. */
int pj_project_scenario_name_next(const PjT_Project *p, const char *base, char *out);

/* The project file: its writer (a KelT_Tfile_Write_Proc, on a
** PjT_Project) under the project's name, which writes only (the memory
** backup passes it too); a write under another name; and the save, which
** writes with the revision given, then removes the files of the scenarios
** taken out since the last save, forgets the journal and sets the saved
** status.  1, or -1 with an error print (a failed save changes nothing).
** Each scenario's entry says whether its network model file is there
** under the name written (read back as network_saved): a caller writes
** the scenarios' files first. */
int pj_project_write_file(void *project);
int pj_project_write_file_as(PjT_Project *p, const char *name);
int pj_project_save(PjT_Project *p, int revision);
/* The project file as a text (a Kel_Alloc_Memory block, its length in
** *size_out), or null; and a read of such a text into the project, which
** replaces its scenarios: 1, or -1 with an error print naming source, the
** project then unchanged.  The read takes the project's name as it is. */
/* ours */
char *pj_project_file_text(const PjT_Project *p, size_t *size_out);
/* ours */
int pj_project_file_text_read(PjT_Project *p, const char *text, size_t size, const char *source);
/* Puts every file changed since the last save back as it was (removing
** those that did not exist), keeps the scenarios taken out, and forgets
** the journal: 1, or -1 when a file could not be put back (the others
** are). */
int pj_project_file_changes_revert(PjT_Project *p);
/* 1 when the scenario's files may be preserved: the project file on disk
** is as this process last read or wrote it (or there was none and there
** is none); 0 when another process has changed or removed it since. */
int pj_project_scenario_preserve_can(const PjT_Project *p, const PjT_Scenario *sc);
/* Journals the scenario's model and traffic files as they are, before
** they are rewritten in place: 1, or -1 when a file could not be kept. */
int pj_project_scenario_preserve(PjT_Project *p, PjT_Scenario *sc);
/* Adds a scenario made of the discovered files of the scenario named
** discovered: named discovered + "_RECOVERED" (+ 1, 2, ... when taken),
** its files moved to that name (journalled), appended at the end; the
** project is marked unsaved.  The new scenario, or null when no file of
** that scenario exists or one could not be moved (nothing changes). */
PjT_Scenario *pj_project_scenario_recover(PjT_Project *p, const char *discovered);
/* How many files the journal holds (ours, for tests). */
/* ours */
int pj_project_journal_count(const PjT_Project *p);

/* ------------------------------------------------------------------------
** Scenario files
*/
/* The project-scenario name "<project>-<scenario>" into out
** (PJC_NAME_SIZE bytes): 1, or -1 (out "") when it is longer than a model
** name may be. */
int pj_files_project_scenario_name_compose(const char *project, const char *scenario, char *out);
/* The project's and the scenario's names joined by delim instead (the
** name of a scenario copied in from another project); the same rule. */
int pj_files_project_scenario_name_compose_delim(const char *project, const char *scenario,
                                                 char delim, char *out);
/* The name of a scenario's period result file, "<p-s>-<period>"; the
** same rule. */
int pj_files_project_scenario_period_name_compose(const char *project, const char *scenario,
                                                  const char *period, char *out);
/* The base name of the revision backups of a scenario, "<p-s>.r<rev>";
** the same rule. */
int pj_files_project_scenario_backup_name_compose(const char *project, const char *scenario,
                                                  int revision, char *out);
/* Removes the revision backups of the project's scenarios (folder "bk" of
** the administration directory) of revisions up to revision: the number
** of files removed. */
int pj_files_project_backup_remove(const char *project, int revision);
/* Appends to names, each once, the names of the scenarios of which the
** model directories hold model or traffic files of the project (one
** listing of each directory): 1, or -1 when memory runs out. */
int pj_files_project_scenario_list_discover(const char *project, KelT_Textlist *names);
/* 1 when any file of the scenario exists, else 0. */
int pj_files_scenario_exists(const PjT_Project *p, const char *scenario);
/* Removes the scenario's files of every kind but those of keep_mask (0:
** every kind), journalled: the number of files removed. */
int pj_files_scenario_remove(PjT_Project *p, const char *scenario, int keep_mask);
/* Removes the scenario's files of the kinds of the mask, journalled; with
** a revision of 0 or more its revision backups up to that revision go too
** (-1: none): the number of files removed. */
int pj_files_scenario_remove_selective(PjT_Project *p, const PjT_Scenario *sc, int mask,
                                       int revision);
/* Copies the scenario's existing files of the kinds of the mask to the
** other project and scenario name (journalled when that project is open
** in this process): 1, or -1 when a copy failed (the others are made). */
int pj_files_scenario_copy_selective(const char *project, const char *scenario,
                                     const char *to_project, const char *to_scenario, int mask);
int pj_files_scenario_copy(const char *project, const char *scenario, const char *to_project,
                           const char *to_scenario);
/* One listing of the files of a project's scenarios (each model directory
** read once per kind), for operations over many scenarios; the files of a
** scenario are those the operations above take.  Null for a bad project
** name or when memory runs out. */
/* ours */
typedef struct PjT_Files_Listing PjT_Files_Listing;
/* ours */
PjT_Files_Listing *pj_files_listing_create(const char *project);
/* ours */
void pj_files_listing_destroy(PjT_Files_Listing *listing);
/* Appends to names the scenarios of which the listing holds a file, each
** once, in name order: 1, or -1 when memory runs out. */
/* ours */
int pj_files_listing_scenarios_get(const PjT_Files_Listing *listing, KelT_Textlist *names);
/* The number of files the listing holds of the scenario. */
/* ours */
int pj_files_listing_file_count(const PjT_Files_Listing *listing, const char *scenario);
/* Copies the scenario's files as the listing found them to the other
** project and scenario name, as pj_files_scenario_copy does: 1, or -1 when
** a copy failed, the copies this call made removed again (a scenario is
** copied whole or not at all). */
/* ours */
int pj_files_scenario_copy_listed(const PjT_Files_Listing *listing, const char *scenario,
                                  const char *to_project, const char *to_scenario);
/* Releases this process's locks on the scenario's files, or on the
** project's file and all its scenarios' files. */
void pj_files_scenario_unlock(const char *project, const char *scenario);
void pj_files_project_unlock(const char *project);
/* Removes the project file, every file of its scenarios and its revision
** backups up to revision (-1: none): the number of files removed. */
int pj_files_project_remove(const char *project, int revision);
/* Appends to names the scenarios the project file of that project lists,
** in its order: 1, or -1 when there is no such project file or it is
** refused. */
int pj_files_scenario_list_get(const char *project, KelT_Textlist *names);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_PROJECT_H */
