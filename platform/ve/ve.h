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

/* A declared bound or default that was never given. */
#define VeC_Unset (-1.0e100)

/* Vector types. */
#define VeC_Type_Standard 0
#define VeC_Type_Enumerated 1 /* ordinates are keys of the dictionary dict_name */
#define VeC_Type_Summary 2    /* sum_min, sum_max and sum_stddev hold per-entry figures */

/* Threshold kinds: the comparison a value must pass to comply. */
#define VeC_Thresh_None 0
#define VeC_Thresh_Greater 1 /* ">" */
#define VeC_Thresh_Less 2    /* "<" */
#define VeC_Thresh_Ge 3      /* ">=" */
#define VeC_Thresh_Le 4      /* "<=" */

/* The per-entry series beside the ordinates (each null or length long):
** abscissae, thresh_totals, thresh_violations, sum_min, sum_max and
** sum_stddev.  Every operation below that moves, copies, orders, cuts or
** releases entries does so for every series the vector holds. */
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
    int draw_style;           /* the default draw style the results suggest */
    char name[VeC_Name_Size]; /* shown only in dumps */
    /* What a results file gives a statistic besides its points. */
    void *source;         /* a Kel_Alloc_Memory record the results-file build
                             attaches, or null; Ve_Free releases it */
    int stored_words[2];  /* kept with the vector, never interpreted */
    int time_units;       /* 0 seconds, 1 months, any other value generic */
    int vector_type;      /* VeC_Type_... */
    char *dict_name;      /* dictionary of an enumerated vector (Kel_Alloc_Memory
                             text), or null */
    double upper_bound;   /* declared bounds of the ordinates, VeC_Unset */
    double lower_bound;   /*   (or another special value) when not declared */
    int thresh_kind;      /* VeC_Thresh_... */
    double thresh_value;  /* the threshold */
    double compliance_pct; /* share of values (percent) that must comply */
    double *thresh_totals;     /* per entry: values examined, or null */
    double *thresh_violations; /* per entry: values that did not comply, or null */
    double *sum_min;           /* summary series, or null */
    double *sum_max;
    double *sum_stddev;
} VeT_Vector;

/* The memory category of vector records. */
extern KelT_Catmem_Desc *OvI_Obtype_Vector;

/* The vector becomes empty, with no series, type standard, time units 0
** and both declared bounds VeC_Unset (nothing it held is freed: use
** Ve_Free for a vector that holds points). */
void Ve_Init(VeT_Vector *vec);
/* target (its points released first) becomes an independent copy of
** source: every field, every series, the dictionary name and the extrema;
** the source record is not copied (target has none).  1, or -1 when
** memory runs out (target is then empty). */
int Ve_Clone(const VeT_Vector *source, VeT_Vector *target);
/* Copies the points of source, with every series, into target, keeping
** target's other fields (name, draw style, type, bounds, ...); the extrema
** are set afresh.  1, or -1 when memory runs out (target then empty). */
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
/* out (released first) becomes the time join of the two: at each common
** abscissa (as Ve_Allign gives them) a point at the first's value with the
** second's as ordinate, pairs holding a value that is not ordinary left
** out, draw style 2.  1 or -1. */
int Ve_Scatter(const VeT_Vector *abscissa, const VeT_Vector *ordinate, VeT_Vector *out);
/* Releases the points, every series, the dictionary name and the source
** record; the vector holds no entries afterwards.  Its other fields (type,
** time units, bounds, threshold, extrema, draw style) stay. */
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
/* Sorts the points, with every series, by abscissa in place (stable); a
** uniform abscissa out of order (a step going back) is made explicit
** first.  1, or -1 when memory runs out. */
int Ve_Time_Order(VeT_Vector *vec);
/* target (released first) gets the points of source whose abscissae lie
** in [from, to], explicit abscissa, with the series source holds.  1 or
** -1. */
int Ve_Truncate_MinMax(const VeT_Vector *source, VeT_Vector *target, double from, double to);

/* Room for n entries (released first), keeping which series the vector
** holds: every series it has is made anew, zeroed, except the abscissa,
** which starts uniform (0, 1, 2, ...; Ve_Time_Prepare makes it explicit).
** 1, or -1 when memory runs out or n < 0 (the vector then holds none). */
int Ve_Alloc_Data(VeT_Vector *vec, int n);
/* Zeroed summary series (sum_min, sum_max, sum_stddev), or compliance
** series (thresh_totals, thresh_violations), for the vector's room; a
** series it holds already stays.  1, or -1 for a vector without room or
** when memory runs out (none of them is then added). */
int Ve_Alloc_Summary(VeT_Vector *vec);
int Ve_Alloc_Bucket_Summary(VeT_Vector *vec);
/* Entry search over abscissae in order (Ve_Time_Order), by halving.
** Prev: the last entry at or before x; Post: the first entry at or after
** x.  An x beyond either end gives that end's entry (the first for Prev
** before the data, the last for Post after it), so that a range rounded
** outward past the data still names entries inside it; -1 only for an
** empty vector. */
int Ve_Prev_Entry(const VeT_Vector *vec, double x);
int Ve_Post_Entry(const VeT_Vector *vec, double x);
/* Ve_Set_Extrema, then the ordinate extrema widened to lower and upper
** where each is a declared bound: an ordinary value other than VeC_Unset
** and -4e100. */
void Ve_Set_Extrema_By_Bounds(VeT_Vector *vec, double lower, double upper);

/* ------------------------------------------------------------------------
** Statistics of a vector's values.  Each reads the ordinary ordinates of
** source (special values, and values that are not finite numbers, are left
** out) and leaves source alone; out is
** released (Ve_Free) and made a new vector (Ve_Init) holding the result
** (out is another record than source)
** with an explicit abscissa in increasing order and its extrema set.
** The histograms and the mass function end with a closing entry of
** ordinate VeC_End_Of_Data one bin past the last, so that the last bar has
** a width; the closing entry is not a bin.
**
** Bins of the histograms, by the sampling interval w = params[0] (the
** other four parameters are carried, never read):
**  - w > 0: bin k holds the values v with k <= v / w < k + 1 (k =
**    floor(v / w)), shown at abscissa k * w; only bins holding a value
**    are listed; the closing entry lies at the last bin + w.
**  - w = 0, and any negative w (-1.0 is an interval never set): each
**    distinct value is a bin of its own, at that value; the closing entry
**    lies past the last value by the smallest gap between two values (1
**    when there is one value).
**  - a w that is not a finite number gives -1 and an empty out.
*/
/* Occurrences: the ordinate of a bin is the number of its values.  1, or
** -1 when source holds no ordinary value (out then empty). */
int Ve_Occurence_Histogram(const VeT_Vector *source, double *params, VeT_Vector *out);
/* Time spent: entry i holds its value from its abscissa to the next
** entry's (the last entry holds it for no time); the ordinate of a bin is
** the time its values were held.  1, or -1 as above. */
int Ve_Timespan_Histogram(const VeT_Vector *source, double *params, VeT_Vector *out);
/* Probability density: the n values are counted into B = min(100,
** ceil(sqrt(n))) bins of equal width h over [min, max]; bin b is shown at
** its centre with ordinate count / (n * h), so that the areas add up to 1.
** All values equal: one entry at that value with ordinate 1.  No values:
** out empty.  No closing entry (drawn as a line). */
void Ve_Sample_Pdf(const VeT_Vector *source, VeT_Vector *out);
/* Cumulative distribution: one entry per distinct value v, with the share
** (0 to 1) of values at or below v.  No values: out empty. */
void Ve_Sample_Cdf(const VeT_Vector *source, VeT_Vector *out);
/* Probability mass: one entry per distinct value, with the share of values
** equal to it, then the closing entry.  1, or -1 when there is no value. */
int Ve_Sample_Pmf(const VeT_Vector *source, VeT_Vector *out);
/* Compliance over time: entry i of source with totals t and violations u
** (thresh_totals, thresh_violations) gives 100 * (t - u) / t at the same
** abscissa, or VeC_Undefined where t is not above 0 or either is special.
** out keeps source's time units and gets the threshold ">=" the
** compliance percentage when that is an ordinary value.  1, or -1 when
** source holds no entries or lacks either series (out then empty). */
int Ve_Bucket_Threshold_Calc(const VeT_Vector *source, VeT_Vector *out);
/* The statistics of the entries first to last (inclusive, within the
** vector) of vec, each a double of out in this order: the sample mean, the
** expected value, the variance, the standard deviation, the lower and the
** upper bound of the 80, 90, 95, 98 and 99 percent confidence intervals of
** the mean, the minimum and the maximum.  The sample mean is the plain mean
** of the n values; the variance the sample variance (n - 1); the intervals
** those of Kel_Na_Confidence_Intvls (lower 0, upper -1 below two values).
** The expected value is weighted by time: each value is held from its
** abscissa to the next entry's, the last for no time; it is the sample
** mean when the values span no time.  option 1 leaves out the special
** values (and what is not a finite number); option 0 counts every value.
** 1; -1 (out all VeC_Undefined) for a range outside the vector or empty,
** or no value left to count. */
#define VeC_Stats_Count (4 + 2 * KELC_CONFIDENCE_LEVELS + 2)
int Ve_Stats(const VeT_Vector *vec, int first, int last, int option, double *out);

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
/* target (its points released first) takes over the whole record of
** source: points, series, texts, source record and every other field; source
** is left as Ve_Init leaves it.  Nothing is copied. */
void Ve_Move(VeT_Vector *source, VeT_Vector *target);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VE_H */
