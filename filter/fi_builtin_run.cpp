/*
** The built-in filters whose result points depend on earlier points or on
** the spacing of the abscissae: time_average, moving_average,
** differentiator, integrator, glitch_notch, average and sample_sum.
*/
#include <stdio.h>

#include <algorithm>
#include <cmath>

#include "fi_int.h"

using fi::flip;
using fi::is_inf;
using fi::is_marker;
using fi::is_ordinary;
using fi::is_special;
using fi::result_alloc;

namespace {

/* A running value meeting an infinity: undefined when it is the other
** infinity, else the infinity itself. */
inline double meet_inf(double running, double inf) {
    // A finite running value, or the same infinity, gives inf. A running plus infinity that meets
    // minus infinity gives undefined.
    return is_inf(running) && running != inf ? VeC_Undefined : inf;
}

/* The running sums of average and sample_sum end with the end of data at
** the last abscissa. */
void end_point(const VeT_Vector *in, VeT_Vector *ov, int at) {
    // Reads the input's last point, so in must not be empty; both callers return on n == 0 first.
    // Slot at must lie within ov's allocation.
    ov->abscissae[at] = Ve_X(in, in->length - 1);
    ov->ordinates[at] = VeC_End_Of_Data;
}

} // namespace

// Each point is the mean so far, with every ordinate weighted by the distance to the next
// abscissa. For (0, 2), (1, 4), (3, ...) the sums are 2 over 1 and then 2 + 4 * 2 = 10 over 3, so
// the results are 2 and 3.33.
extern "C" void fi_builtin_exec_avg_time(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    int n = in->length;
    if (n < 2 || !result_alloc(ov, n)) return;
    const double *y = in->ordinates;
    double *ox = ov->abscissae, *oy = ov->ordinates;
    // Captured by reference, so the totals carry over from one range of the progress loop to the
    // next; the ranges must come in ascending order.
    double sum = 0.0, weight = 0.0; /* weighted sum S and total weight W */
    fi::progress_loop(n, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            double v = y[i], x = Ve_X(in, i), r;
            if (v == VeC_End_Of_Data) {
                r = v;
            } else if (v == VeC_Undefined || v == VeC_Not_Computed) {
                // A marker adds neither value nor weight: the mean so far is repeated, or the
                // marker itself passes through while there is no weight. A special sum is handed
                // on as it is, not divided.
                r = weight > 0 ? (is_special(sum) ? sum : sum / weight) : v;
            } else if (is_inf(v)) {
                sum = meet_inf(sum, v);
                r = sum;
            } else {
                // The last point has no following abscissa and counts with width zero, so it
                // repeats the mean. The weight grows even when the sum is already special.
                weight += i + 1 < n ? Ve_X(in, i + 1) - x : 0.0;
                if (is_special(sum)) {
                    r = sum;
                } else {
                    sum += v * (i + 1 < n ? Ve_X(in, i + 1) - x : 0.0);
                    // No weight yet means that the abscissae so far coincide, and 0 / 0 is
                    // reported as undefined.
                    r = weight > 0 ? sum / weight : VeC_Undefined;
                }
            }
            ox[i] = x;
            oy[i] = r;
        }
    });
}

// Resamples the input on an even grid of half its smallest positive spacing; each value is the
// integral over a window centred on the grid point, divided by the window's width. Abscissae 0, 1,
// 4 give a step of 0.5, seven means at 0.5 to 3.5 and the end of data at 4.
extern "C" void fi_builtin_exec_avg_mov(ObjT_Object *obj, VeT_Vector **vp, VeT_Vector *ov) {
    VeT_Vector *in = vp[0];
    int n = in->length;
    if (n == 0) return;
    if (n == 1) {
        if (Ve_Clone(in, ov) != 1) Ve_Free(ov);
        return;
    }
    double w = 1.0;
    if (obj == nullptr || obj_attr_get(nullptr, obj, "window", &w) != 1) w = 1.0;
    if (w <= 0 || is_marker(w)) return;
    // The reordering is done on the input vector itself, which is why in is not const here. It has
    // to come before the range is read and the gaps are measured, as both count on ascending
    // abscissae.
    if (!Ve_Time_Order_Verify(in)) {
        Kel_Error_Print(2, "Filter", "Input Vector Contained Out-of-Order Entries:",
                        "Reordering Before Executing", nullptr);
        Ve_Time_Order(in);
    }
    double xmin = in->min_time, xmax = in->max_time;
    if (!std::isfinite(xmin) || !std::isfinite(xmax)) {
        Kel_Error_Print(2, "Filter", "moving_average:", "An abscissa is not a finite number.",
                        nullptr);
        return;
    }
    /* The range R and the step s are kept as their halves, which never
    ** overflow: the abscissae may lie as far apart as doubles go.  Halving
    ** is exact, so the points are those of R and s themselves. */
    auto half_span = [](double lo, double hi) {
        double d = hi - lo;
        return std::isfinite(d) ? d / 2 : hi / 2 - lo / 2;
    };
    double half_range = half_span(xmin, xmax);
    double half_step = half_range;
    for (int i = 0; i + 1 < n; i++) {
        double half_gap = half_span(Ve_X(in, i), Ve_X(in, i + 1));
        // Gaps of zero are passed over, or a single duplicated abscissa would force the step to
        // zero.
        if (half_gap > 0) half_step = Kel_Min_Double(half_step, half_gap);
    }
    /* R / (s / 2) is 2 (R / 2) / (s / 2). */
    if (half_step == 0 || half_range / half_step * 2 > 10.0 * n) {
        // Caps the size of the result when one tiny gap would demand a huge grid. With n = 4 and a
        // half range of 10 the half step becomes 10 / 20 = 0.5, which makes 2 * 20 + 1 = 41
        // points, that is 10 n + 1.
        half_step = half_range / (5.0 * n);
        // Reached when all abscissae coincide. Any positive step avoids 0 / 0 below; the room is
        // then 1 and the result holds just the end of data.
        if (half_step == 0) half_step = 0.5;
    }
    /* floor(2 R / s) + 1 points: at most 10 n + 1 by the step's choice. */
    double room_d = std::floor(2 * (half_range / half_step)) + 1;
    // Written as a negated comparison so that a NaN takes the error branch too. Past this test the
    // cast to int is in range.
    if (!(room_d <= 2147483647.0)) {
        char count[64];
        snprintf(count, sizeof count, "%.0f", room_d);
        Kel_Error_Print(2, "Filter", "moving_average: a result of", count,
                        "points is more than a vector holds.");
        return;
    }
    int room = static_cast<int>(room_d);
    if (!result_alloc(ov, room)) return;
    // Used as a divisor in the loop, so it must not be zero: above 100 points it is at least 10,
    // and a small result reports at k = 0 only.
    FiI_Builtin_Update_Int = room <= 100 ? 1000000 : room / 10;
    int k = 0;
    // The bound room - 1 keeps the last slot for the end of data, even if rounding in the repeated
    // addition lets t fit one step more.
    for (double t = xmin + half_step; t < xmax && k < room - 1; t += half_step, k++) {
        if (k % FiI_Builtin_Update_Int == 0) fi::progress_report(k, room);
        // The window is clipped to the data and the integral divided by the clipped width, so the
        // ends are not pulled towards zero. With w = 1, xmin = 0 and t = 0.25 the window is 0 to
        // 0.75 and the divisor 0.75.
        double lo = std::max(t - w / 2, xmin), hi = std::min(t + w / 2, xmax);
        double value = 0.0;
        if (hi - lo > 0) {
            double integral = Ve_Segment_Integral(in, lo, hi);
            value = is_special(integral) ? integral : integral / (hi - lo);
        }
        ov->abscissae[k] = t;
        ov->ordinates[k] = value;
    }
    ov->abscissae[k] = xmax;
    ov->ordinates[k] = VeC_End_Of_Data;
    ov->length = k + 1;
}

// Forward difference: point i gets the slope from i to i + 1, placed at abscissa i. (0, 1)
// followed by (2, 5) gives 2 at 0.
extern "C" void fi_builtin_exec_deriv(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    int n = in->length;
    if (n < 2 || !result_alloc(ov, n)) return;
    const double *y = in->ordinates;
    // Lowered when the next ordinate is the end of data. The break leaves just the current range;
    // the test of stop in the loop condition keeps later ranges from writing anything.
    int stop = n - 1; /* where the pass stopped */
    fi::progress_loop(n - 1, [&](int from, int to) {
        for (int i = from; i < to && stop == n - 1; i++) {
            double v = y[i], u = y[i + 1], r;
            double dx = Ve_X(in, i + 1) - Ve_X(in, i);
            if (is_marker(v)) {
                r = VeC_Undefined;
            } else if (u == VeC_End_Of_Data) {
                stop = i;
                break;
            } else if (u == VeC_Undefined || u == VeC_Not_Computed) {
                r = VeC_Undefined;
            } else if (is_inf(v)) {
                r = is_inf(u) ? VeC_Undefined : flip(v);
            } else if (is_inf(u)) {
                r = u;
            } else {
                r = dx == 0 ? VeC_Undefined : (u - v) / dx;
            }
            ov->abscissae[i] = Ve_X(in, i);
            ov->ordinates[i] = r;
        }
    });
    // The end of data shares the abscissa of the last slope, one point before stop, or the first
    // abscissa when no slope was written.
    ov->abscissae[stop] = Ve_X(in, stop > 0 ? stop - 1 : 0);
    ov->ordinates[stop] = VeC_End_Of_Data;
    ov->length = stop + 1;
}

// Holds each ordinate until the next abscissa and adds up the rectangles. (0, 2), (1, 3), (3, ...)
// gives 0, 2 and 2 + 3 * 2 = 8. One slot more than the input has is allocated for a separate end
// of data.
extern "C" void fi_builtin_exec_integ(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    int n = in->length;
    if (n == 0 || !result_alloc(ov, n + 1)) return;
    const double *y = in->ordinates;
    double *ox = ov->abscissae, *oy = ov->ordinates;
    double area = 0.0; /* the running integral A */
    ox[0] = Ve_X(in, 0);
    oy[0] = 0.0;
    double prev_x = ox[0];
    fi::progress_loop(n, [&](int from, int to) {
        // Point 0 was written above with area zero, and y[i - 1] needs a predecessor, so the first
        // range starts at 1.
        for (int i = from > 0 ? from : 1; i < to; i++) {
            double v = y[i - 1], x = Ve_X(in, i);
            if (is_inf(v)) {
                // An infinite area survives the same infinity and becomes undefined on the other
                // one. Otherwise the area takes the infinity, except over an interval without
                // width whose right ordinate repeats it, which is undefined.
                if (is_inf(area)) area = area != v ? VeC_Undefined : area;
                else area = x == prev_x && y[i] == v ? VeC_Undefined : v;
            } else if (is_ordinary(area) && is_ordinary(v)) {
                area += v * (x - prev_x);
            }
            ox[i] = x;
            oy[i] = area;
            prev_x = x;
        }
    });
    // When the last two abscissae coincide, the last point is overwritten with the end of data;
    // otherwise the end follows as an extra point at the same abscissa.
    if (n >= 2 && Ve_X(in, n - 1) - Ve_X(in, n - 2) == 0) {
        oy[n - 1] = VeC_End_Of_Data;
        ov->length = n;
    } else {
        ox[n] = Ve_X(in, n - 1);
        oy[n] = VeC_End_Of_Data;
    }
}

extern "C" void fi_builtin_exec_glitch(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    int n = in->length;
    if (n == 0) return;
    // Of points sharing an abscissa the last one survives: 0, 1, 1, 2 keeps points 0, 2 and 3. A
    // point followed by the end of data at its own abscissa stays as well, or the final value
    // would be lost.
    auto survives = [in, n](int i) {
        return i == n - 1 || Ve_X(in, i + 1) != Ve_X(in, i) ||
               in->ordinates[i + 1] == VeC_End_Of_Data;
    };
    int kept = 0;
    // Counted first so that the result is allocated at its exact size; both passes must use the
    // same test.
    for (int i = 0; i < n; i++) kept += survives(i);
    if (!result_alloc(ov, kept)) return;
    int k = 0;
    for (int i = 0; i < n; i++)
        if (survives(i)) {
            ov->abscissae[k] = Ve_X(in, i);
            ov->ordinates[k++] = in->ordinates[i];
        }
}

// Plain mean of the samples so far, regardless of spacing. Ordinates 2, 4, 9 and a last point give
// 2, 3, 5 and the end of data; the last input ordinate is not averaged.
extern "C" void fi_builtin_exec_mean(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    int n = in->length;
    if (n == 0 || !result_alloc(ov, n)) return;
    double sum = 0.0;
    long long count = 0;
    fi::progress_loop(n - 1, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            double y = in->ordinates[i], r;
            if (is_inf(y)) sum = meet_inf(sum, y);
            if (is_special(sum)) {
                r = sum;
            } else if (!is_marker(y)) {
                sum += y;
                r = sum / static_cast<double>(++count);
            } else {
                // A marker does not raise the count and repeats the mean so far; before the first
                // ordinary sample it passes through itself, which avoids 0 / 0.
                r = count != 0 ? sum / static_cast<double>(count) : y;
            }
            ov->abscissae[i] = Ve_X(in, i);
            ov->ordinates[i] = r;
        }
    });
    end_point(in, ov, n - 1);
}

extern "C" void fi_builtin_exec_summation(ObjT_Object *, VeT_Vector **vp, VeT_Vector *ov) {
    const VeT_Vector *in = vp[0];
    int n = in->length;
    if (n == 0 || !result_alloc(ov, n)) return;
    double sum = 0.0;
    fi::progress_loop(n - 1, [&](int from, int to) {
        for (int i = from; i < to; i++) {
            double y = in->ordinates[i];
            if (is_inf(y)) sum = meet_inf(sum, y);
            // A marker leaves the sum as it is, so 2, marker, 4 gives 2, 2, 6. Once the sum is
            // infinite, finite samples no longer change it.
            if (is_ordinary(sum) && is_ordinary(y)) sum += y;
            ov->abscissae[i] = Ve_X(in, i);
            ov->ordinates[i] = sum;
        }
    });
    end_point(in, ov, n - 1);
}
