/*
** Model utilities, simulation sequence section: the simulation sequence
** (typed-file kind 28, docs/simulation-sequence-file.md) and its
** simulation sets.
**
** A simulation set is an attribute object of object type 0 (its 29
** attributes are those of the attribute tables' simulation set row: name,
** simulation program, network, probe file, vector file, seed, duration and
** so on), placed at a point of the sequence editor, with a run count and
** the values it gives the network's simulation attributes (two parallel
** text lists of names and value texts; a name not listed takes its
** attribute's default).  A sequence holds its sets in order.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef YARUTL_SEQ_H
#define YARUTL_SEQ_H

#include <stddef.h>

#include "kel.h"
#include "obj.h"

#ifdef __cplusplus
extern "C" {
#endif

#define EXC_SEQ_FILE_KIND 28
#define EXC_SIMSET_TYPE_ID 0 /* object type of a simulation set's attributes */
#define EXC_RUNS_MAX 100000  /* the most runs one set may make */

typedef struct ExT_Model ExT_Model;

/* A simulation set; the object, the lists and the texts are the set's. */
typedef struct ExT_Simset {
    ObjT_Object *object; /* its attributes (object type 0), owner the set */
    short x, y;          /* its position in the sequence editor */
    int run_count;       /* the runs it makes */
    KelT_Textlist *simattr_names;
    KelT_Textlist *simattr_values; /* parallel to the names */
    ExT_Model *model;              /* the sequence that holds it, or null */
} ExT_Simset;

/* A simulation sequence.  The lock word comes right after the saved and
** backed-up flags. */
struct ExT_Model {
    char name[KELC_TFILE_NAME_MAX + 1];
    int saved;
    int backed_up;
    int lock;
    KelT_Ll_Desc *simsets; /* ExT_Simset *, in order; the sequence's */
    int run_count;         /* the total of its sets' run counts */
    /* ours: ends the sequence's execution when it is destroyed (set by the
    ** simulation-set library while it runs the sequence), or null */
    void (*exec_end)(ExT_Model *model);
};

/* A new empty sequence of that name (null: "unnamed"), saved and backed
** up; null when memory runs out or the name does not fit. */
ExT_Model *ex_model_create(const char *name);
/* Frees the sequence with its sets (not its lock: release that first),
** ending its execution first when it has one.  Null does nothing. */
void ex_model_destroy(ExT_Model *model);
/* Frees every set: the sequence is then empty (its name, flags and lock
** stay). */
/* ours */
void ex_model_empty(ExT_Model *model);

/* A new set with its attributes at their defaults, at 0, 0, one run, no
** simulation attributes; null when memory runs out or the attribute tables
** are not loaded. */
ExT_Simset *ex_simset_create(void);
/* Frees a set that no sequence holds (take it out first).  Null does
** nothing. */
void ex_simset_destroy(ExT_Simset *set);
/* A copy of the set, held by no sequence; null when memory runs out. */
ExT_Simset *ex_simset_copy(const ExT_Simset *set);
/* Appends the set to the sequence, which then holds it and counts its
** runs: 1, or -1 for a set another sequence holds or memory running out. */
int ex_objbase_simset_add(ExT_Model *model, ExT_Simset *set);
/* Takes the set out of its sequence (the caller's again): 1, or -1. */
/* ours */
int ex_objbase_simset_remove(ExT_Model *model, ExT_Simset *set);
/* The first set of the sequence whose "name" is name, or null. */
/* ours */
ExT_Simset *ex_model_simset_find(const ExT_Model *model, const char *name);
/* The set's "name" ("" when it has none). */
/* ours */
const char *ex_simset_name_get(const ExT_Simset *set);

/* The sequence file.  The writer (a KelT_Tfile_Write_Proc, on an
** ExT_Model) writes the sequence under its name through its lock word;
** the reader replaces the sequence's sets with the file's, takes the name
** and, with lock_flag 1, locks the file: 1, or -1 with an error print (a
** refused file leaves the sequence empty, its name and lock as they
** were).  A read sequence is saved and backed up. */
int ex_model_write_file(void *model);
int ex_model_read_file(ExT_Model *model, const char *name, int lock_flag);
/* The file as a text (a Kel_Alloc_Memory block, its length in *size_out),
** or null; and a read of such a text, as ex_model_read_file reads. */
/* ours */
char *ex_model_file_text(const ExT_Model *model, size_t *size_out);
/* ours */
int ex_model_file_text_read(ExT_Model *model, const char *text, size_t size, const char *source);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_SEQ_H */
