/*
** Model utilities, animation history section: what a simulation run
** recorded for the animation viewer (typed-file kind 40, ".ah";
** docs/animation-history-file.md): the network's objects and, frame by
** frame, the packets each sent or carried.
**
** Every name of this section is ours: the outside library's contract
** names the file kind only.
*/
#ifndef YARUTL_AH_H
#define YARUTL_AH_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define AHC_FILE_KIND 40
#define AHC_VERSION 1
#define AHC_NAME_MAX 511  /* longest object name, in bytes */
#define AHC_OBJECT_NODE 0
#define AHC_OBJECT_LINK 1

/* An animation history; every array is the record's. */
typedef struct AhT_History {
    double duration;  /* simulated seconds */
    int object_count;
    int frame_count;
    int *kinds;       /* object_count: AHC_OBJECT_NODE or _LINK */
    char **names;     /* object_count hierarchical names */
    double *times;    /* frame_count frame end times, increasing */
    double *values;   /* frame_count × object_count, frame by frame */
} AhT_History;

/* Writes the history (typed-file kind 40, atomically) under name: 1, or
** -1 with an error print (a record the reader would refuse is not
** written). */
/* ours */
int Ah_History_Write(const char *name, const AhT_History *history);
/* The file's bytes for a history, into a new Kel_Alloc_Memory block (its
** length in *size_out), or null for a record the reader would refuse. */
/* ours */
void *Ah_History_Bytes(const AhT_History *history, size_t *size_out);
/* Reads the named history, or bytes of one (source names them in the
** refusal): a new record, or null after the error print "Animation
** history does not read:", the source and the reason. */
/* ours */
AhT_History *Ah_History_Read(const char *name);
/* ours */
AhT_History *Ah_History_Read_Bytes(const void *bytes, size_t size, const char *source);
/* Frees the record; null does nothing. */
/* ours */
void Ah_History_Destroy(AhT_History *history);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* YARUTL_AH_H */
