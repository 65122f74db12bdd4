/*
** Model utilities, enumeration dictionary section: the dictionaries of
** enumerated results vectors, whose ordinates are integer keys of
** symbols ("up", "down"), read from a dictionary file found by name in the
** model directories ("<name>.dict"; docs/enumeration-dictionary-file.md).
*/
#ifndef YARUTL_OVD_H
#define YARUTL_OVD_H

#include "kel.h"
#include "ve.h"

#ifdef __cplusplus
extern "C" {
#endif

#define OvdC_Suffix ".dict"
#define OvdC_Entries_Max 65536 /* entries a dictionary file may hold */
#define OvdC_Symbol_Max 511    /* bytes of a symbol and of a name */

/* One entry: the integer key the data holds, the ordinate at which the
** graph shows it, the line kind of segments starting at it (0 solid, 1 to
** 4 the patterns of the drawing) and its symbol. */
typedef struct OvdT_Entry {
    int key;
    double ordinate;
    int line_kind;
    char *symbol; /* owned by the dictionary */
} OvdT_Entry;

/* A dictionary: its name, the default draw style of its vectors (-1 when
** the file gives none) and its entries in file order. */
typedef struct OvdT_Model {
    char *name;
    int def_draw_style;
    int count;
    OvdT_Entry *entries;
} OvdT_Model;

/* An empty dictionary (no name, style -1), or null when memory runs out. */
OvdT_Model *Ovd_Model_Create(void);
/* Frees the dictionary with its entries.  Null does nothing. */
void Ovd_Model_Destroy(OvdT_Model *model);
/* An independent copy, or null (also for a null model or no memory). */
OvdT_Model *Ovd_Model_Copy(const OvdT_Model *model);
/* Reads the dictionary file of that name into model (emptied first; its
** name becomes the file's name); options: 0.  1, or -1 with an error
** print naming the file and the reason (model then empty). */
int Ovd_Model_Read_File(OvdT_Model *model, const char *name, int options);
/* The same from a file by path. */
/* ours */
int Ovd_Model_Read_Path(OvdT_Model *model, const char *path);
int Ovd_Model_Def_Draw_Style_Get(const OvdT_Model *model);
int Ovd_Model_Size_Get(const OvdT_Model *model);
/* The entry at position n, with the key, with the symbol, or whose
** ordinate equals the value; null when there is none. */
const OvdT_Entry *Ovd_Model_Entry_Get(const OvdT_Model *model, int n);
const OvdT_Entry *Ovd_Model_Entry_Find(const OvdT_Model *model, int key);
const OvdT_Entry *Ovd_Model_Entry_By_Rep_Get(const OvdT_Model *model, const char *symbol);
const OvdT_Entry *Ovd_Model_Entry_By_Ordinate_Get(const OvdT_Model *model, double ordinate);
/* The symbol of an entry (the text a legend and a value list show). */
const char *Ovd_Entry_Label_Get(const OvdT_Entry *entry);
const char *ovd_entry_string_rep_get(const OvdT_Entry *entry);

/* Maps the data of an enumerated vector through the dictionary into
** display (released first): the same entries and abscissae, each ordinary
** ordinate truncated to an integer key and replaced by its entry's
** ordinate, or by VeC_Undefined when the key has no entry (or lies beyond
** the integers); special values stay.  display keeps data's other fields,
** its type enumerated, and its extrema set.  1, or -1 when memory runs out
** (display then empty). */
int Ve_Enum_Vector_Convert(const VeT_Vector *data, VeT_Vector *display, const OvdT_Model *model);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_OVD_H */
