/*
** The result vector library: vectors of (abscissa, ordinate) points as the
** statistics and the filters exchange them.
**
** This is our own headless stand-in for the vector part of the outside
** model utilities.  Every name has C linkage.
**
** Conventions of this header
**  - A vector owns its ordinate and abscissa arrays.  Ve_Free releases them
**    and leaves the record empty; the record itself belongs to its maker
**    (records of OvI_Obtype_Vector go back with Kel_Unimem_Free).
**  - The abscissa is uniform when step is non-zero (point i lies at
**    start + i * step, abscissae is null) and explicit when step is 0 (one
**    double per point in abscissae).
**  - Ordinates may hold the special values below, compared by exact
**    equality; a value is ordinary when it is none of them.
*/
#ifndef VE_H
#define VE_H

#include <stddef.h>

#include "kel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The special ordinates.  "Not computed" is the double product 3 * 1e100,
** whose bits (0x54CB6E83B85F253C) are one unit above the double nearest
** to 3e100: it is written as that product, never as the literal 3e100. */
#define VeC_Plus_Inf (1.0e100)
#define VeC_Minus_Inf (-2.0e100)
#define VeC_Undefined (2.0e100)
#define VeC_Not_Computed (3.0 * 1.0e100)
#define VeC_End_Of_Data (4.0e100)

#define VeC_Name_Size 128

typedef struct VeT_Vector {
    int length;        /* number of points */
    int capacity;      /* points the arrays have room for (the library's) */
    double *ordinates; /* length ordinates, or null when empty */
    double *abscissae; /* explicit abscissae, or null when uniform */
    double start;      /* uniform abscissa: first point */
    double step;       /* uniform abscissa: spacing; 0 when explicit */
    double max_val;    /* extrema as last set (Ve_Set_Extrema) */
    double min_val;
    double max_time;
    double min_time;
    int draw_style;
    char name[VeC_Name_Size]; /* shown only in dumps */
} VeT_Vector;

/* The memory category of vector records. */
extern KelT_Catmem_Desc *OvI_Obtype_Vector;

/* The vector becomes empty (its arrays are not freed: use Ve_Free for a
** vector that holds points). */
void Ve_Init(VeT_Vector *vec);
/* target (its points released first) becomes an independent copy of
** source, abscissa form, extrema, draw style and name included.  1, or -1
** when memory runs out (target is then empty). */
int Ve_Clone(const VeT_Vector *source, VeT_Vector *target);
/* Copies the points of source into target, keeping target's name and draw
** style.  1, or -1 when memory runs out (target then empty). */
int Ve_Copy(const VeT_Vector *source, VeT_Vector *target);
/* The vector (its points released first) holds n points, ordinates 0,
** uniform abscissa 0, 1, 2, ...; the caller writes them and may lower the
** length.  1, or -1 when memory runs out or n < 0. */
int Ve_Alloc_Entries(VeT_Vector *vec, int n);
/* Makes the abscissa explicit: flag 1 after Ve_Alloc_Entries gives room to
** be filled point by point (values 0); flag 0 keeps the present values.
** An abscissa already explicit is left as it is.  1 or -1. */
int Ve_Time_Prepare(VeT_Vector *vec, int flag);
/* Fills out1 and out2 (released first) with both vectors over common
** abscissae: the union of their abscissae where both are defined (from the
** later first abscissa to the earlier last one), each vector holding its
** last value at or before an abscissa.  Both get the same length and the
** same explicit abscissae.  1 or -1. */
int Ve_Allign(const VeT_Vector *first, const VeT_Vector *second, VeT_Vector *out1,
              VeT_Vector *out2);
/* Releases the points; the vector is empty afterwards. */
void Ve_Free(VeT_Vector *vec);
/* Recomputes max_val and min_val over the ordinary ordinates and max_time
** and min_time over the abscissae; an empty vector (or one without
** ordinary ordinates) gets 0 for the missing pair. */
void Ve_Set_Extrema(VeT_Vector *vec);
/* The integral over [from, to] of the ordinates, each held from its
** abscissa to the next one: the first special ordinate met inside the
** interval is the result when there is one.  The abscissae must be in
** order (Ve_Time_Order); the time is logarithmic in the points plus the
** points inside the interval. */
double Ve_Segment_Integral(const VeT_Vector *vec, double from, double to);
/* 1 when the abscissae never decrease, 0 when they are out of order. */
int Ve_Time_Order_Verify(const VeT_Vector *vec);
/* Sorts the points by abscissa in place (stable); 1 or -1. */
int Ve_Time_Order(VeT_Vector *vec);
/* target (released first) gets the points of source whose abscissae lie
** in [from, to], explicit abscissa.  1 or -1. */
int Ve_Truncate_MinMax(const VeT_Vector *source, VeT_Vector *target, double from, double to);

/* ------------------------------------------------------------------------
** Our own additions, not named by the vector library's contract.
*/
/* The abscissa of point i in either form. */
static inline double Ve_X(const VeT_Vector *vec, int i) {
    return vec->abscissae ? vec->abscissae[i] : vec->start + i * vec->step;
}
/* 1 when the value is none of the five special ordinates. */
static inline int Ve_Is_Ordinary(double y) {
    return y != VeC_Plus_Inf && y != VeC_Minus_Inf && y != VeC_Undefined && y != VeC_Not_Computed &&
           y != VeC_End_Of_Data;
}
/* A new empty record of OvI_Obtype_Vector, or null when memory runs out. */
VeT_Vector *Ve_Create(void);
/* Ve_Free, then the record back to its category.  Null does nothing. */
void Ve_Destroy(VeT_Vector *vec);
/* Takes over the points of source (moved, not copied) into target, whose
** own points are released first; source is left empty. */
void Ve_Move(VeT_Vector *source, VeT_Vector *target);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VE_H */
