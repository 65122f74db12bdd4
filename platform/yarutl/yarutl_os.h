/*
** Model utilities, output scalar section: the scalar data set of an output
** scalar file (typed-file kind 30), blocks of named scalar records.  The
** reading of the file comes with the command that opens one; this section
** holds the record and what the analysis editor does with it.
*/
#ifndef YARUTL_OS_H
#define YARUTL_OS_H

#include "hux.h"
#include "kel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One scalar of a block: its name and value. */
typedef struct OsT_Record {
    char *name; /* Kel_Alloc_Memory text */
    double value;
} OsT_Record;

/* A data set: its blocks (each a list of OsT_Record, one block per run of
** the collection), then the names of the scalars it defines.  Either list
** may be null, which counts as empty; the data set owns both with what
** they hold. */
typedef struct OsT_Dataset {
    KelT_Ll_Desc *blocks;
    KelT_Textlist *scalar_names;
} OsT_Dataset;

/* Frees the blocks, their records and the names; both lists become null.
** A null data set does nothing. */
void Os_Dataset_Free(OsT_Dataset *dataset);
/* dst becomes an independent copy of src (what dst held is not freed: the
** caller passes one that holds nothing of its own).  1, or -1 when memory
** runs out (dst then empty). */
int os_dataset_copy(const OsT_Dataset *src, OsT_Dataset *dst);
/* Appends to found the records of the block whose name is name, in block
** order (the cells only: the records stay the block's).  Their number, or
** -1 when memory runs out. */
int Os_Records_Find_In_Block(const KelT_Ll_Desc *block, const char *name, KelT_Ll_Desc *found);
/* Appends a record to a block, for building data sets: 1 or -1. */
/* ours */
int Os_Block_Record_Append(KelT_Ll_Desc *block, const char *name, double value);
/* The output scalar file (typed file kind 30): "<name>.os" in the model
** directories (docs/output-scalar-file.md). */
#define OsC_Suffix ".os"
/* The longest scalar name, in bytes. */
#define OsC_Name_Max 511
/* Reads the output scalar file of that name, the first the model
** directories hold, into dataset (what it held is freed first): its
** blocks in file order and the names of its scalars, each once, in the
** order they first occur.  1, or -1 with the reason in an error print and
** the data set empty. */
int Os_Dataset_Read(OsT_Dataset *dataset, const char *name);
/* The verification dump: "<prefix>:scalar_names" with the names, then
** "<prefix>:blocks" with their count and, per block i, "<prefix>:block
** (i)" with one line "name = value" per record. */
void Os_Verify_Dataset_Dump(const OsT_Dataset *dataset, const char *prefix, KelT_Textlist *out);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_OS_H */
