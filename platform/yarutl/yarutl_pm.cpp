/*
** This is the implementation of the parameter models' sampled functions:
** their initialisation, copies, reset, resampling and smoothing, the
** arrays of antenna planes, and the link model record (see yarutl_pm.h for
** each rule).
*/
#include "yarutl_pm.h"

#include <cmath>
#include <cstring>

namespace {

// Negated at the call sites, so both infinities and NaN are refused in one test.
bool is_finite(double v) { return std::isfinite(v); }

/* A zero-filled block of n doubles, or null (also when n is out of range). */
double *values_alloc(long long n) {
    // The count arrives as long long and is bounded here, before any caller narrows it to int.
    // Since 50000000 doubles are 400000000 bytes, the product below also fits a 32-bit size_t.
    if (n < 1 || n > PMC_FUNCTION_SAMPLES_MAX) return nullptr;
    return static_cast<double *>(Kel_Alloc_Memory(static_cast<size_t>(n) * sizeof(double)));
}

// The list pointer comes by reference, so the owner's field itself becomes null and a second call
// returns at once.
void impulses_free(KelT_Ll_Desc *&list) {
    if (!list) return;
    for (int i = 0; i < list->count; i++) Kel_Free_Memory(list->items[i]);
    Kel_Ll_Destroy(list);
    list = nullptr;
}

} // namespace

/* ========================================================================
** Making, copying and releasing
*/
extern "C" int pm_function_init(PmT_Function *f, double x_min, double y_min, double y_max,
                                double spacing, int num_samples) {
    if (!f) return -1;
    // Cleared before the arguments are tested, so that even a refused f can go to
    // pm_function_contents_free. Whatever f held is lost, not released.
    f->values = nullptr;
    f->num_samples = 0;
    f->impulses = nullptr;
    if (!is_finite(x_min) || !is_finite(y_min) || !is_finite(y_max) || !is_finite(spacing) ||
        !(spacing > 0) || !(y_min < y_max))
        return -1;
    // values_alloc also tests num_samples, so a count of 0 or below ends as the null result here.
    double *values = values_alloc(num_samples);
    if (!values) return -1;
    // A range of 2 to 5 starts at 2, one of -5 to -1 starts at -1, and one of -1 to 1 starts at 0.
    // The block comes zero-filled, so the last case needs no loop.
    const double start = y_min > 0 ? y_min : y_max < 0 ? y_max : 0.0; /* 0 held in range */
    if (start != 0.0)
        for (int i = 0; i < num_samples; i++) values[i] = start;
    f->x_min = x_min;
    f->x_spacing = spacing;
    f->y_min = y_min;
    f->y_max = y_max;
    f->values = values;
    f->num_samples = num_samples;
    return 1;
}

extern "C" void pm_function_contents_free(PmT_Function *f) {
    if (!f) return;
    Kel_Free_Memory(f->values);
    f->values = nullptr;
    f->num_samples = 0;
    impulses_free(f->impulses);
}

extern "C" int pm_function_xfer(const PmT_Function *from, PmT_Function *to) {
    if (!from || !to) return -1;
    *to = *from;
    // The record copy above also copied the pointers. Until they are cleared, both records claim
    // the same blocks, and freeing to on a failure would release the samples of from. The two must
    // be different records, since clearing to would otherwise empty from.
    to->values = nullptr;
    to->num_samples = 0;
    to->impulses = nullptr;
    if (from->num_samples > 0 && from->values) {
        to->values = values_alloc(from->num_samples);
        if (!to->values) return -1;
        std::memcpy(to->values, from->values, sizeof(double) * from->num_samples);
        // The count is set only once the array is there, so num_samples is never above 0 without
        // samples.
        to->num_samples = from->num_samples;
    }
    // An existing but empty list is copied as null, which means the same: no impulses.
    if (from->impulses && from->impulses->count > 0) {
        to->impulses = Kel_Ll_Create();
        // A list that could not be made skips the loop and is caught by the test after it.
        for (int i = 0; to->impulses && i < from->impulses->count; i++) {
            auto *copy = static_cast<PmT_Impulse *>(Kel_Alloc_Memory(sizeof(PmT_Impulse)));
            if (copy) *copy = *static_cast<const PmT_Impulse *>(from->impulses->items[i]);
            if (!copy || Kel_Ll_Append_Tail(to->impulses, copy) != 1) {
                // This record is not in the list yet, so freeing the contents of to would not
                // reach it.
                Kel_Free_Memory(copy);
                pm_function_contents_free(to);
                return -1;
            }
        }
        if (!to->impulses) {
            pm_function_contents_free(to);
            return -1;
        }
    }
    return 1;
}

// Keeps the sample array and its count. The ordinate range is not consulted: a range of 2 to 5
// gets 0.0 here, where pm_function_init gives 2.
extern "C" void pm_function_reset(PmT_Function *f) {
    if (!f) return;
    for (int i = 0; f->values && i < f->num_samples; i++) f->values[i] = 0.0;
    impulses_free(f->impulses);
}

/* ========================================================================
** Resampling and smoothing
*/
extern "C" int pm_function_resize(PmT_Function *f, double x_lo, double y_lo, double x_hi,
                                  double y_hi, double spacing) {
    if (!f || !is_finite(x_lo) || !is_finite(y_lo) || !is_finite(x_hi) || !is_finite(y_hi) ||
        !is_finite(spacing) || !(spacing > 0) || !(x_lo < x_hi) || !(y_lo < y_hi))
        return -1;
    const int old_n = f->values ? f->num_samples : 0;
    // The old grid is a divisor below, so it must be usable too, but only when there are old
    // samples to read.
    if (old_n > 0 && (!is_finite(f->x_min) || !is_finite(f->x_spacing) || !(f->x_spacing > 0)))
        return -1;
    const double q = (x_hi - x_lo) / spacing;
    // The quotient is bounded as a double first, because converting one that does not fit long
    // long is undefined. An abscissa range so wide that its difference overflows gives infinity
    // and is refused here.
    if (!is_finite(q) || q > PMC_FUNCTION_SAMPLES_MAX) return -1;
    long long n = static_cast<long long>(Kel_Round_Double(q));
    if (n < 1) n = 1;
    double *values = values_alloc(n);
    if (!values) return -1;
    if (old_n > 0) {
        /* Sample j sits at old index t0 + j * ratio. */
        const double *old = f->values;
        // Old samples 0, 10, 20 at abscissae 0, 1, 2, resized from 0.5 in steps of 0.5, give t0
        // 0.5 and ratio 0.5. The positions 0.5, 1, 1.5, 2 take the values 5, 10, 15, 20.
        const double t0 = (x_lo - f->x_min) / f->x_spacing, ratio = spacing / f->x_spacing;
        const double last = old_n - 1;
        for (long long j = 0; j < n; j++) {
            const double t = t0 + static_cast<double>(j) * ratio;
            double v;
            // Written as a negation so that a NaN position also lands here and never reaches the
            // cast to int.
            if (!(t > 0)) v = old[0];
            else if (!(t < last)) v = old[old_n - 1];
            else {
                const int i = static_cast<int>(t); /* below last: in range */
                const double frac = t - i, rise = old[i + 1] - old[i];
                /* Two samples too far apart for their difference to be a
                ** number are weighed apart, which stays between them. */
                v = frac == 0                ? old[i]
                    : std::isfinite(rise) ? old[i] + frac * rise
                                          : (1 - frac) * old[i] + frac * old[i + 1];
            }
            values[j] = v;
        }
    }
    // The old samples are read up to this point, and nothing after it can fail, so each -1 above
    // leaves f as it was.
    Kel_Free_Memory(f->values);
    f->values = values;
    f->num_samples = static_cast<int>(n);
    f->x_min = x_lo;
    f->x_spacing = spacing;
    f->y_min = y_lo;
    f->y_max = y_hi;
    return 1;
}

extern "C" int pm_function_smooth(PmT_Function *f) {
    if (!f) return -1;
    const int n = f->values ? f->num_samples : 0;
    if (n < 2) return 1;
    // A second array is needed: smoothing in place would feed the already smoothed left neighbour
    // into the next sample.
    double *out = values_alloc(n);
    if (!out) return -1;
    const double *v = f->values;
    for (int i = 0; i < n; i++) {
        // At either end the index stays on the sample itself. Samples 0, 4, 0 become 1, 2, 1.
        const double prev = v[i > 0 ? i - 1 : i], next = v[i < n - 1 ? i + 1 : i];
        const double sum = prev + 2 * v[i] + next;
        /* Samples near the largest double would overflow the sum: weighed
        ** one by one, the result lies between them and stays finite. */
        out[i] = std::isfinite(sum) ? sum / 4 : prev / 4 + v[i] / 2 + next / 4;
    }
    Kel_Free_Memory(f->values);
    f->values = out;
    return 1;
}

/* ========================================================================
** Densities
*/
extern "C" int pm_function_normalize(PmT_Function *f) {
    if (!f) return -1;
    const int n = f->values ? f->num_samples : 0;
    const double *v = f->values;
    double sum = 0.0;
    for (int i = 0; i < n; i++) sum += v[i];
    // Samples 1 and 3 at spacing 0.5 weigh 2. With an impulse of area 2 the mass is 4, so the
    // samples become 0.25 and 0.75 and the area 0.5, which add up to 1 again.
    double mass = sum * f->x_spacing;
    const KelT_Ll_Desc *imp = f->impulses;
    for (int i = 0; imp && i < imp->count; i++) mass += static_cast<PmT_Impulse *>(imp->items[i])->area;
    // The whole mass is known before the first division, so a refusal has changed nothing.
    if (!is_finite(mass) || !(mass > 0)) return -1;
    double *values = f->values;
    for (int i = 0; i < n; i++) values[i] /= mass;
    for (int i = 0; imp && i < imp->count; i++) static_cast<PmT_Impulse *>(imp->items[i])->area /= mass;
    return 1;
}

extern "C" int pm_function_impulse_add(PmT_Function *f, double x, double area) {
    if (!f || !is_finite(x) || !is_finite(area) || !(area > 0)) return -1;
    // Remembers whether this call made the list. A failure then removes only a list that was null
    // before, and impulses added earlier stay.
    const bool made = !f->impulses;
    if (made && !(f->impulses = Kel_Ll_Create())) return -1;
    auto *imp = static_cast<PmT_Impulse *>(Kel_Alloc_Memory(sizeof(PmT_Impulse)));
    if (imp) *imp = PmT_Impulse{x, area};
    if (!imp || Kel_Ll_Append_Tail(f->impulses, imp) != 1) {
        Kel_Free_Memory(imp);
        if (made) impulses_free(f->impulses);
        return -1;
    }
    return 1;
}

/* ========================================================================
** Arrays of functions
*/
extern "C" PmT_Function *pm_function_array_alloc(int count) {
    // The division tests the size before the multiplication below could wrap around.
    if (count < 1 || static_cast<size_t>(count) > SIZE_MAX / sizeof(PmT_Function)) return nullptr;
    return static_cast<PmT_Function *>(Kel_Alloc_Memory(sizeof(PmT_Function) * count));
}

// count must not exceed the number allocated. Records that were never filled are still zero and
// hold nothing, so a partly read array can be given with its full count.
extern "C" void pm_mem_plane_array_free(PmT_Function *array, int count) {
    if (!array) return;
    for (int i = 0; i < count; i++) pm_function_contents_free(&array[i]);
    Kel_Free_Memory(array);
}
