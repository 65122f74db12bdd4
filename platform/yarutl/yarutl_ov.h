/*
** Model utilities, output vector section: the results files of simulation
** runs (typed-file kind 29, ".ov"), read as a tree of elements with a
** results vector at each leaf, and a writer of them (ours) for tests, the
** host and the simulation runs.  The format is docs/output-vector-file.md.
**
** Names this section invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration.
**
** Conventions of this section
**  - An element belongs to its open file and lives until the file is
**    closed; every element pointer of a file goes with Ov_File_Close.
**  - Element types: OvC_Elem_Root (only the root), OvC_Elem_Object (one
**    level of an object's hierarchical name), OvC_Elem_Group (a statistic
**    group), OvC_Elem_Statistic, OvC_Elem_Report (a tagged series below a
**    statistic; the tag "none" names the untagged one).
**  - The path of an element is the names from below the root down to it
**    joined by "."; the root's path is "".
**  - Open reads the header, the element table and the names, and refuses a
**    file whose counts, offsets, names or types do not hold, with an error
**    print naming the file and the reason; a vector build reads that
**    element's arrays and refuses values that are not finite numbers.
*/
#ifndef YARUTL_OV_H
#define YARUTL_OV_H

#include <stddef.h>

#include "kel.h"
#include "ve.h"

#ifdef __cplusplus
extern "C" {
#endif

#define OvC_Elem_Root 1
#define OvC_Elem_Object 2
#define OvC_Elem_Group 3
#define OvC_Elem_Statistic 4
#define OvC_Elem_Report 5

/* Texts of a results file (names, annotations, dictionary names, dates)
** hold at most this many bytes. */
#define OvC_Text_Max 511

typedef struct OvT_File OvT_File;
typedef struct OvT_Element OvT_Element;

/* Opens the results file of that name (typed-file kind 29): the file, or
** null with an error print (missing, unreadable or refused). */
OvT_File *Ov_File_Open(const char *name);
/* The same for a file by path. */
/* ours */
OvT_File *Ov_File_Open_Path(const char *path);
/* Closes the file; its elements go with it.  Null does nothing. */
void Ov_File_Close(OvT_File *file);
/* The growth study the file belongs to: 1 when it is a study's collated
** summary, else 0; the unit of its period (0 seconds, 1 months, other
** generic) and the period's length.  A file that names no study (version
** 1) reads as not collated, unit 0, length 0; so does a null file. */
int Ov_File_Trend_Collated_Get(const OvT_File *file);
int Ov_File_Trend_Time_Units_Get(const OvT_File *file);
double Ov_File_Trend_Time_Delta_Get(const OvT_File *file);
/* 1 when a results file of that name exists, else 0. */
int Ov_File_Exists(const char *name);
/* The name the file was opened by (the path for Ov_File_Open_Path). */
const char *Ov_File_Name_Get(const OvT_File *file);
/* The simulated date and time at abscissa 0, as the file gives them ("" when
** it gives none). */
const char *Ov_File_Start_Date_Get(const OvT_File *file);
const char *Ov_File_Start_Time_Get(const OvT_File *file);
/* 1 when the file on disk is no longer the one opened (another size, time
** or file), else 0; a detached file answers 0. */
int Ov_File_Changed(const OvT_File *file);
/* Reads what is left of the file into memory and lets the file on disk go,
** so that it may be moved or rewritten: 1, or -1 when it cannot be read
** (the file then stays attached). */
int Ov_File_Detach(OvT_File *file);

OvT_Element *Ov_File_Root_Element_Get(OvT_File *file);
/* The element at the path, or null. */
OvT_Element *Ov_File_Element_Find(OvT_File *file, const char *path);

int Ov_File_Element_Type_Get(const OvT_Element *elem);
const char *Ov_File_Element_Name_Get(const OvT_Element *elem);
OvT_Element *Ov_File_Element_Parent_Get(const OvT_Element *elem); /* null for the root */
OvT_File *Ov_File_Element_File_Get(const OvT_Element *elem);
int Ov_File_Element_Child_Count_Get(const OvT_Element *elem);
OvT_Element *Ov_File_Element_Child_Get_At(const OvT_Element *elem, int index); /* or null */
/* Every element below elem, in file order (each before its children). */
int Ov_File_Element_Descendant_Count_Get(const OvT_Element *elem);
OvT_Element *Ov_File_Element_Descendant_Get_At(const OvT_Element *elem, int index);
/* 1 when elem has no children. */
int Ov_File_Element_Is_Leaf(const OvT_Element *elem);
/* 1 when elem lies below ancestor (not ancestor itself), else 0. */
int Ov_File_Element_Descendant_Is(const OvT_Element *elem, const OvT_Element *ancestor);
/* The time units of the element's vector (0 seconds, 1 months, other
** generic; 0 for an element without a vector). */
int Ov_File_Element_Time_Units_Get(const OvT_Element *elem);
/* Copies the element's annotation (the end of a statistic's name that
** qualifies it, such as " <fifo>") into annotation, which holds
** OvC_Text_Max + 1 bytes: 1 when it has one, else 0 (annotation ""). */
int Ov_File_Element_Annotation_Determine(const OvT_Element *elem, char *annotation);
/* The element's path into path (size bytes): 1, or -1 when it does not
** fit (path then ""). */
int Ov_File_Element_Path_Determine(const OvT_Element *elem, char *path, size_t size);
/* Paths of elements: the parent path ("" for a top-level name), the last
** name, and a parent path joined to a name (either may be ""), each into
** a buffer of size bytes: 1, or -1 when it does not fit (the buffer then
** ""). */
int Ov_File_Path_Parent_Path_Get(const char *path, char *parent, size_t size);
int Ov_File_Path_Child_Name_Get(const char *path, char *name, size_t size);
int Ov_File_Path_Concatenate(const char *parent, const char *child, char *path, size_t size);
/* vec (released first) becomes the element's vector: points, series and
** every field the file gives, the source record attached.  1, or -1 for an
** element without a vector, a value that is not a finite number, a read
** failure (error print naming the reason) or no memory; vec then holds no
** points. */
int Ov_File_Element_Vector_Build(const OvT_Element *elem, VeT_Vector *vec);
/* The same for the element at a path: -1 also when there is none. */
int Ov_File_Vector_Build(OvT_File *file, const char *path, VeT_Vector *vec);
/* ours: on (1) for a pass that reads the vectors of many statistics, one
** after another: the file is then read a block at a time; off (0) at the
** end of the pass lets the block go, and every later read goes to the file
** as it is then (a file changed in place included). */
void Ov_File_Read_Ahead_Set(OvT_File *file, int on);
/* ours: the number of points of the element's vector, or -1 for an
** element without one. */
int Ov_File_Element_Point_Count_Get(const OvT_Element *elem);
/* ours: the points alone of the element's vector, for a pass over many
** statistics that needs nothing else of them: its ordinates into y and,
** when its abscissae are explicit (*explicit_x 1), those into x; else
** *explicit_x 0 with the uniform abscissa's *start and *step.  y (and x)
** hold room values.  The number of points; -2 for a vector that holds
** more series than its points (build it whole); -1 for an element without
** a vector, more points than room, a missing argument, or what the whole
** build refuses (a read failure, a value that is not finite: the same
** error print). */
int Ov_File_Element_Points_Read(const OvT_Element *elem, double *y, double *x, int room,
                                double *start, double *step, int *explicit_x);
/* What the values of the element's vector are, as the bits of mask that
** hold (the bits beyond 2 are ours): 2 an ordinary value before the last
** entry, 4 a plus or minus infinity,
** 8 an undefined or not computed value, 16 an end of data before the last
** entry.  0 for an element without a vector. */
int Ov_File_Element_Valid_Vector_Has(const OvT_Element *elem, int mask);

/* ------------------------------------------------------------------------
** The writer (ours): elements are added in file order, each after its
** parent; the root is element 0, made with the writer.
*/
typedef struct OvT_Writer OvT_Writer;

/* A writer holding the root, with the start date and time (null: none).
** Null when memory runs out. */
/* ours */
OvT_Writer *Ov_Writer_Create(const char *start_date, const char *start_time);
/* ours */
void Ov_Writer_Destroy(OvT_Writer *writer);
/* Adds an element of the type (2 to 5) below parent (an index given
** before); annotation may be null.  Its index, or -1 for a bad parent,
** type or text (longer than OvC_Text_Max, not UTF-8). */
/* ours */
int Ov_Writer_Element_Add(OvT_Writer *writer, int parent, int type, const char *name,
                          const char *annotation);
/* The element (a statistic or report) takes a copy of vec: points, series
** and fields.  1, or -1 (another type, no memory). */
/* ours */
int Ov_Writer_Vector_Set(OvT_Writer *writer, int element, const VeT_Vector *vec);
/* Names the growth study of the file (written in version 2): whether it
** is a collated summary, the period's unit and length (finite, at least
** 0).  1, or -1 for a length refused (nothing changes). */
/* ours */
int Ov_Writer_Trend_Set(OvT_Writer *writer, int collated, int period_unit, double period_length);
/* Writes the file (typed-file kind 29, atomically): 1, or -1 with an error
** print.  The path form writes a plain file. */
/* ours */
int Ov_Writer_Write(OvT_Writer *writer, const char *name);
/* ours */
int Ov_Writer_Write_Path(OvT_Writer *writer, const char *path);

/* Collates the results files of a growth study's runs (the names of
** files, text list, in run order) into the summary results file of
** base_name: under the root, one object element per run named by its
** period (what its file name holds after "<base_name>-"), holding that
** run's whole tree with its vectors; the file marked collated with the
** period's unit and length.  1, or -1 with an error print (a listed file
** that cannot be read, a name that is not one of base_name's periods, a
** write that fails: no summary is then written, an old one stays). */
int Ov_File_Collate_Files(const char *base_name, const KelT_Textlist *file_list,
                          double period_length, int period_unit);
/* The period suffix of run i of a collated study whose runs lie
** period_length apart in period_unit (0 seconds, 1 months): the start of
** the run's period rounded to a whole unit and the unit's letter ("s",
** "mo"), as "604800s" or "3mo", into out (OvC_Text_Max + 1 bytes).  A
** unit other than 0 or 1, or i below 0, gives "". */
/* ours: the suffix's form */
void Ov_File_Collate_Suffix_Build(int period_unit, double period_length, int i, char *out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_OV_H */
