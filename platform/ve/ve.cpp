/*
** The result vector stand-in: storage, copies, alignment, extrema,
** integrals, ordering and truncation of (abscissa, ordinate) vectors.
*/
#include "ve.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <numeric>
#include <vector>

KelT_Catmem_Desc *OvI_Obtype_Vector = Kel_Catmem_Register("vector", sizeof(VeT_Vector));

namespace {

/* The series beside the ordinates, each null or capacity long. */
double *VeT_Vector::*const kSeries[] = {&VeT_Vector::abscissae,     &VeT_Vector::thresh_totals,
                                        &VeT_Vector::thresh_violations, &VeT_Vector::sum_min,
                                        &VeT_Vector::sum_max,       &VeT_Vector::sum_stddev};

double *doubles_alloc(int n) {
    return static_cast<double *>(std::calloc(static_cast<size_t>(n), sizeof(double)));
}

/* Releases the storage of the points and series only. */
void ve_points_free(VeT_Vector *vec) {
    std::free(vec->ordinates);
    vec->ordinates = nullptr;
    for (auto m : kSeries) {
        std::free(vec->*m);
        vec->*m = nullptr;
    }
    vec->length = 0;
    vec->capacity = 0;
    vec->start = 0.0;
    vec->step = 0.0;
}

/* Room for n points of ordinates and of each series whose flag is set in
** with (one bit per kSeries entry); the old arrays are freed.  Returns
** false when memory runs out (vec then holds no points). */
bool ve_arrays_make(VeT_Vector *vec, int n, unsigned with) {
    ve_points_free(vec);
    if (n < 0) return false;
    if (n == 0) return true;
    bool ok = (vec->ordinates = doubles_alloc(n)) != nullptr;
    for (size_t k = 0; k < std::size(kSeries); k++)
        if (ok && (with & (1u << k))) ok = (vec->*kSeries[k] = doubles_alloc(n)) != nullptr;
    if (!ok) {
        ve_points_free(vec);
        return false;
    }
    vec->capacity = n;
    vec->length = n;
    return true;
}

/* The series flags of a vector, as ve_arrays_make takes them. */
unsigned ve_series_held(const VeT_Vector *vec) {
    unsigned with = 0;
    for (size_t k = 0; k < std::size(kSeries); k++)
        if (vec->*kSeries[k]) with |= 1u << k;
    return with;
}

/* Copies the points, series and abscissa form of source into target. */
bool ve_points_copy(const VeT_Vector *source, VeT_Vector *target) {
    if (!ve_arrays_make(target, source->length, ve_series_held(source))) return false;
    size_t n = static_cast<size_t>(source->length);
    if (n) {
        std::memcpy(target->ordinates, source->ordinates, n * sizeof(double));
        for (auto m : kSeries)
            if (source->*m) std::memcpy(target->*m, source->*m, n * sizeof(double));
    }
    target->start = source->start;
    target->step = source->step;
    return true;
}

char *text_copy(const char *text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char *copy = static_cast<char *>(Kel_Alloc_Memory(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

} // namespace

extern "C" void Ve_Init(VeT_Vector *vec) {
    std::memset(vec, 0, sizeof *vec);
    vec->upper_bound = VeC_Unset;
    vec->lower_bound = VeC_Unset;
}

extern "C" void Ve_Free(VeT_Vector *vec) {
    ve_points_free(vec);
    Kel_Free_Memory(vec->dict_name);
    vec->dict_name = nullptr;
    Kel_Free_Memory(vec->source);
    vec->source = nullptr;
}

extern "C" int Ve_Clone(const VeT_Vector *source, VeT_Vector *target) {
    if (source == target) return 1;
    char *dict = text_copy(source->dict_name);
    Kel_Free_Memory(target->dict_name);
    target->dict_name = nullptr;
    Kel_Free_Memory(target->source);
    target->source = nullptr;
    if ((source->dict_name && !dict) || !ve_points_copy(source, target)) {
        Kel_Free_Memory(dict);
        ve_points_free(target);
        return -1;
    }
    VeT_Vector points = *target; /* the copied arrays */
    *target = *source;
    for (auto m : kSeries) target->*m = points.*m;
    target->ordinates = points.ordinates;
    target->capacity = points.capacity;
    target->dict_name = dict;
    target->source = nullptr;
    return 1;
}

extern "C" int Ve_Copy(const VeT_Vector *source, VeT_Vector *target) {
    if (source == target) return 1;
    if (!ve_points_copy(source, target)) return -1;
    Ve_Set_Extrema(target);
    return 1;
}

extern "C" void Ve_Move(VeT_Vector *source, VeT_Vector *target) {
    if (source == target) return;
    Ve_Free(target);
    *target = *source;
    Ve_Init(source);
}

extern "C" int Ve_Alloc_Entries(VeT_Vector *vec, int n) {
    if (!ve_arrays_make(vec, n, 0)) return -1;
    vec->start = 0.0;
    vec->step = 1.0;
    return 1;
}

extern "C" int Ve_Time_Prepare(VeT_Vector *vec, int flag) {
    if (vec->abscissae || vec->capacity == 0) {
        vec->step = 0.0;
        return 1;
    }
    double *x =
        static_cast<double *>(std::calloc(static_cast<size_t>(vec->capacity), sizeof(double)));
    if (!x) return -1;
    if (flag == 0)
        for (int i = 0; i < vec->length; i++) x[i] = vec->start + i * vec->step;
    vec->abscissae = x;
    vec->step = 0.0;
    return 1;
}

/* The extrema are kept in locals: stores into the record inside the loop
** could alias the ordinates and would be redone at every point. */
extern "C" void Ve_Set_Extrema(VeT_Vector *vec) {
    const int n = vec->length;
    double max_time = 0.0, min_time = 0.0, max_val = 0.0, min_val = 0.0;
    if (n > 0 && vec->abscissae) {
        const double *x = vec->abscissae;
        max_time = min_time = x[0];
        for (int i = 1; i < n; i++) {
            max_time = std::max(max_time, x[i]);
            min_time = std::min(min_time, x[i]);
        }
    } else if (n > 0) {
        double first = Ve_X(vec, 0), last = Ve_X(vec, n - 1);
        max_time = std::max(first, last);
        min_time = std::min(first, last);
    }
    const double *y = vec->ordinates;
    int i = 0;
    while (i < n && !Ve_Is_Ordinary(y[i])) i++;
    if (i < n) max_val = min_val = y[i];
    for (; i < n; i++) {
        double v = y[i];
        /* Every special value has a magnitude of at least 1e100. */
        if (!(v < VeC_Plus_Inf && v > -VeC_Plus_Inf) && !Ve_Is_Ordinary(v)) continue;
        max_val = std::max(max_val, v);
        min_val = std::min(min_val, v);
    }
    vec->max_val = max_val;
    vec->min_val = min_val;
    vec->max_time = max_time;
    vec->min_time = min_time;
}

extern "C" double Ve_Segment_Integral(const VeT_Vector *vec, double from, double to) {
    double sum = 0.0;
    /* The first point whose hold can reach into the interval: the last one
    ** at or before from (found by halving, the abscissae being in order). */
    int first = 0, last = vec->length;
    while (last - first > 1) {
        int mid = first + (last - first) / 2;
        if (Ve_X(vec, mid) <= from) first = mid;
        else last = mid;
    }
    for (int i = first; i < vec->length; i++) {
        double lo = Ve_X(vec, i);
        if (lo >= to) break;
        double hi = i + 1 < vec->length ? Ve_X(vec, i + 1) : lo;
        lo = std::max(lo, from);
        hi = std::min(hi, to);
        if (hi <= lo) continue;
        double y = vec->ordinates[i];
        if (!Ve_Is_Ordinary(y)) return y;
        sum += y * (hi - lo);
    }
    return sum;
}

extern "C" int Ve_Time_Order_Verify(const VeT_Vector *vec) {
    for (int i = 1; i < vec->length; i++)
        if (Ve_X(vec, i) < Ve_X(vec, i - 1)) return 0;
    return 1;
}

extern "C" int Ve_Time_Order(VeT_Vector *vec) {
    if (Ve_Time_Order_Verify(vec)) return 1;
    /* A uniform abscissa with a step going back is made explicit first. */
    if (!vec->abscissae && (Ve_Time_Prepare(vec, 0) != 1 || !vec->abscissae)) return -1;
    const size_t n = static_cast<size_t>(vec->length);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    const double *x = vec->abscissae;
    std::stable_sort(order.begin(), order.end(), [x](int a, int b) { return x[a] < x[b]; });
    std::vector<double> tmp(n);
    auto permute = [&](double *a) {
        if (!a) return;
        for (size_t i = 0; i < n; i++) tmp[i] = a[order[i]];
        std::copy(tmp.begin(), tmp.end(), a);
    };
    permute(vec->ordinates);
    for (auto m : kSeries) permute(vec->*m);
    return 1;
}

extern "C" int Ve_Truncate_MinMax(const VeT_Vector *source, VeT_Vector *target, double from,
                                  double to) {
    std::vector<int> kept; /* the entries inside, read before target is released */
    for (int i = 0; i < source->length; i++) {
        double x = Ve_X(source, i);
        if (x >= from && x <= to) kept.push_back(i);
    }
    const int n = static_cast<int>(kept.size());
    const unsigned with = ve_series_held(source) | 1u; /* explicit abscissa */
    std::vector<std::vector<double>> cols(1 + std::size(kSeries));
    auto gather = [&](std::vector<double> &col, const double *a, bool uniform_x) {
        col.resize(kept.size());
        for (size_t k = 0; k < kept.size(); k++)
            col[k] = uniform_x ? Ve_X(source, kept[k]) : a[kept[k]];
    };
    gather(cols[0], source->ordinates, false);
    for (size_t k = 0; k < std::size(kSeries); k++)
        if (with & (1u << k)) gather(cols[k + 1], source->*kSeries[k], k == 0 && !source->abscissae);
    if (!ve_arrays_make(target, n, with)) return -1;
    std::copy(cols[0].begin(), cols[0].end(), target->ordinates);
    for (size_t k = 0; k < std::size(kSeries); k++)
        if (with & (1u << k)) std::copy(cols[k + 1].begin(), cols[k + 1].end(), target->*kSeries[k]);
    return 1;
}

/* Walks the union of both vectors' abscissae in order, calling
** emit(t, a, b) for each abscissa t within both ranges with the last
** point a of first and b of second at or before it. */
template <class Emit>
static void ve_common_abscissae(const VeT_Vector *first, const VeT_Vector *second, Emit emit) {
    if (first->length <= 0 || second->length <= 0) return;
    const int n1 = first->length, n2 = second->length;
    double lo = std::max(Ve_X(first, 0), Ve_X(second, 0));
    double hi = std::min(Ve_X(first, n1 - 1), Ve_X(second, n2 - 1));
    int i = 0, j = 0;   /* next unread point of each */
    int a = -1, b = -1; /* last point at or before the current abscissa */
    while (i < n1 || j < n2) {
        double xi = i < n1 ? Ve_X(first, i) : 0.0;
        double xj = j < n2 ? Ve_X(second, j) : 0.0;
        double t = (j >= n2 || (i < n1 && xi <= xj)) ? xi : xj;
        while (i < n1 && Ve_X(first, i) == t) a = i++;
        while (j < n2 && Ve_X(second, j) == t) b = j++;
        if (t < lo || t > hi || a < 0 || b < 0) continue;
        emit(t, a, b);
    }
}

/* Two passes over the abscissae: the first counts the common points, so
** that the four arrays are made once at their final size and filled in
** place (no array grows, nothing is copied afterwards). */
extern "C" int Ve_Allign(const VeT_Vector *first, const VeT_Vector *second, VeT_Vector *out1,
                         VeT_Vector *out2) {
    int n = 0;
    ve_common_abscissae(first, second, [&n](double, int, int) { n++; });
    if (!ve_arrays_make(out1, n, 1u) || !ve_arrays_make(out2, n, 1u)) {
        Ve_Free(out1);
        Ve_Free(out2);
        return -1;
    }
    int k = 0;
    ve_common_abscissae(first, second, [&](double t, int a, int b) {
        out1->abscissae[k] = out2->abscissae[k] = t;
        out1->ordinates[k] = first->ordinates[a];
        out2->ordinates[k] = second->ordinates[b];
        k++;
    });
    assert(k == n);
    return 1;
}

extern "C" VeT_Vector *Ve_Create(void) {
    auto *vec = static_cast<VeT_Vector *>(Kel_Catmem_Alloc(OvI_Obtype_Vector, 0));
    if (vec) Ve_Init(vec);
    return vec;
}

extern "C" void Ve_Destroy(VeT_Vector *vec) {
    if (!vec) return;
    Ve_Free(vec);
    Kel_Unimem_Free(vec);
}

/* ------------------------------------------------------------------------
** Room for series, entry search and extrema by bounds
*/
extern "C" int Ve_Alloc_Data(VeT_Vector *vec, int n) {
    unsigned with = ve_series_held(vec) & ~1u; /* the abscissa starts uniform */
    if (!ve_arrays_make(vec, n, with)) return -1;
    vec->start = 0.0;
    vec->step = 1.0;
    return 1;
}

/* Gives the vector zeroed arrays for the series named by the members,
** capacity long, keeping those it has; all or nothing. */
static int ve_series_alloc(VeT_Vector *vec, std::initializer_list<double *VeT_Vector::*> members) {
    if (vec->capacity <= 0) return -1;
    std::vector<double *VeT_Vector::*> made;
    for (auto m : members) {
        if (vec->*m) continue;
        if (!(vec->*m = doubles_alloc(vec->capacity))) {
            for (auto k : made) {
                std::free(vec->*k);
                vec->*k = nullptr;
            }
            return -1;
        }
        made.push_back(m);
    }
    return 1;
}

extern "C" int Ve_Alloc_Summary(VeT_Vector *vec) {
    return ve_series_alloc(vec, {&VeT_Vector::sum_min, &VeT_Vector::sum_max, &VeT_Vector::sum_stddev});
}

extern "C" int Ve_Alloc_Bucket_Summary(VeT_Vector *vec) {
    return ve_series_alloc(vec, {&VeT_Vector::thresh_totals, &VeT_Vector::thresh_violations});
}

extern "C" int Ve_Prev_Entry(const VeT_Vector *vec, double x) {
    const int n = vec->length;
    if (n <= 0) return -1;
    /* The last entry whose abscissa is at or before x; the first one when
    ** x lies before them all. */
    int lo = 0, hi = n; /* the answer lies in [lo, hi) */
    while (hi - lo > 1) {
        int mid = lo + (hi - lo) / 2;
        if (Ve_X(vec, mid) <= x) lo = mid;
        else hi = mid;
    }
    return lo;
}

extern "C" int Ve_Post_Entry(const VeT_Vector *vec, double x) {
    const int n = vec->length;
    if (n <= 0) return -1;
    /* The first entry whose abscissa is at or after x; the last one when x
    ** lies after them all. */
    int lo = -1, hi = n - 1; /* the answer lies in (lo, hi] */
    while (hi - lo > 1) {
        int mid = lo + (hi - lo) / 2;
        if (Ve_X(vec, mid) >= x) hi = mid;
        else lo = mid;
    }
    return hi;
}

/* A declared bound counts when it is an ordinary value other than unset. */
static bool ve_bound_set(double b) { return Ve_Is_Ordinary(b) && b != VeC_Unset && b != -4.0e100; }

extern "C" void Ve_Set_Extrema_By_Bounds(VeT_Vector *vec, double lower, double upper) {
    Ve_Set_Extrema(vec);
    if (ve_bound_set(lower) && lower < vec->min_val) vec->min_val = lower;
    if (ve_bound_set(upper) && upper > vec->max_val) vec->max_val = upper;
}

/* The time join of two vectors as a scatter: over their common abscissae
** (Ve_Allign), the first's value against the second's, pairs with a value
** that is not ordinary left out. */
extern "C" int Ve_Scatter(const VeT_Vector *abscissa, const VeT_Vector *ordinate, VeT_Vector *out) {
    if (!abscissa || !ordinate || !out) return -1;
    VeT_Vector a, b;
    Ve_Init(&a);
    Ve_Init(&b);
    int rc = Ve_Allign(abscissa, ordinate, &a, &b);
    if (rc == 1) {
        int n = 0;
        for (int i = 0; i < a.length; i++) n += Ve_Is_Ordinary(a.ordinates[i]) && Ve_Is_Ordinary(b.ordinates[i]);
        rc = Ve_Alloc_Entries(out, n) == 1 && Ve_Time_Prepare(out, 1) == 1 ? 1 : -1;
        for (int i = 0, k = 0; rc == 1 && i < a.length; i++)
            if (Ve_Is_Ordinary(a.ordinates[i]) && Ve_Is_Ordinary(b.ordinates[i])) {
                out->abscissae[k] = a.ordinates[i];
                out->ordinates[k++] = b.ordinates[i];
            }
        if (rc == 1) {
            out->draw_style = 2; /* discrete points */
            Ve_Set_Extrema(out);
        }
    }
    Ve_Free(&a);
    Ve_Free(&b);
    return rc;
}
