/*
** The result vector stand-in: storage, copies, alignment, extrema,
** integrals, ordering and truncation of (abscissa, ordinate) vectors.
*/
#include "ve.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

KelT_Catmem_Desc *OvI_Obtype_Vector = Kel_Catmem_Register("vector", sizeof(VeT_Vector));

namespace {

/* Room for n points of ordinates and, when explicit, abscissae; the old
** arrays are freed.  Returns false when memory runs out (vec then empty). */
bool ve_arrays_make(VeT_Vector *vec, int n, bool explicit_x) {
    Ve_Free(vec);
    if (n < 0) return false;
    if (n == 0) return true;
    vec->ordinates = static_cast<double *>(std::calloc(static_cast<size_t>(n), sizeof(double)));
    if (explicit_x)
        vec->abscissae = static_cast<double *>(std::calloc(static_cast<size_t>(n), sizeof(double)));
    if (!vec->ordinates || (explicit_x && !vec->abscissae)) {
        Ve_Free(vec);
        return false;
    }
    vec->capacity = n;
    vec->length = n;
    return true;
}

/* Copies the points (and abscissa form) of source into target. */
bool ve_points_copy(const VeT_Vector *source, VeT_Vector *target) {
    bool explicit_x = source->abscissae != nullptr;
    if (!ve_arrays_make(target, source->length, explicit_x)) return false;
    size_t n = static_cast<size_t>(source->length);
    if (n) {
        std::memcpy(target->ordinates, source->ordinates, n * sizeof(double));
        if (explicit_x) std::memcpy(target->abscissae, source->abscissae, n * sizeof(double));
    }
    target->start = source->start;
    target->step = source->step;
    return true;
}

} // namespace

extern "C" void Ve_Init(VeT_Vector *vec) { std::memset(vec, 0, sizeof *vec); }

extern "C" void Ve_Free(VeT_Vector *vec) {
    std::free(vec->ordinates);
    std::free(vec->abscissae);
    vec->ordinates = nullptr;
    vec->abscissae = nullptr;
    vec->length = 0;
    vec->capacity = 0;
    vec->start = 0.0;
    vec->step = 0.0;
}

extern "C" int Ve_Clone(const VeT_Vector *source, VeT_Vector *target) {
    if (source == target) return 1;
    if (!ve_points_copy(source, target)) return -1;
    target->max_val = source->max_val;
    target->min_val = source->min_val;
    target->max_time = source->max_time;
    target->min_time = source->min_time;
    target->draw_style = source->draw_style;
    std::memcpy(target->name, source->name, sizeof target->name);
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
    target->ordinates = source->ordinates;
    target->abscissae = source->abscissae;
    target->length = source->length;
    target->capacity = source->capacity;
    target->start = source->start;
    target->step = source->step;
    target->max_val = source->max_val;
    target->min_val = source->min_val;
    target->max_time = source->max_time;
    target->min_time = source->min_time;
    source->ordinates = nullptr;
    source->abscissae = nullptr;
    Ve_Free(source);
}

extern "C" int Ve_Alloc_Entries(VeT_Vector *vec, int n) {
    if (!ve_arrays_make(vec, n, false)) return -1;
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
    int n = vec->length;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const double *x = vec->abscissae; /* out of order means explicit */
    std::stable_sort(order.begin(), order.end(), [x](int a, int b) { return x[a] < x[b]; });
    std::vector<double> nx(static_cast<size_t>(n)), ny(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) {
        nx[static_cast<size_t>(i)] = x[order[static_cast<size_t>(i)]];
        ny[static_cast<size_t>(i)] = vec->ordinates[order[static_cast<size_t>(i)]];
    }
    std::copy(nx.begin(), nx.end(), vec->abscissae);
    std::copy(ny.begin(), ny.end(), vec->ordinates);
    return 1;
}

extern "C" int Ve_Truncate_MinMax(const VeT_Vector *source, VeT_Vector *target, double from,
                                  double to) {
    int kept = 0;
    for (int i = 0; i < source->length; i++) {
        double x = Ve_X(source, i);
        kept += x >= from && x <= to;
    }
    /* Read the source before the target is released: they may be one. */
    std::vector<double> xs, ys;
    xs.reserve(static_cast<size_t>(kept));
    ys.reserve(static_cast<size_t>(kept));
    for (int i = 0; i < source->length; i++) {
        double x = Ve_X(source, i);
        if (x >= from && x <= to) {
            xs.push_back(x);
            ys.push_back(source->ordinates[i]);
        }
    }
    if (!ve_arrays_make(target, kept, true)) return -1;
    std::copy(xs.begin(), xs.end(), target->abscissae);
    std::copy(ys.begin(), ys.end(), target->ordinates);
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
    if (!ve_arrays_make(out1, n, true) || !ve_arrays_make(out2, n, true)) {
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
