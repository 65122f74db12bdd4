/*
** The result vector stand-in's statistics of values: the two histograms,
** the probability density, the cumulative distribution, the probability
** mass, the compliance over time, and the means, variance and confidence
** intervals of a range of values.  Each sorts a copy of the ordinary
** values at most once and then makes one pass over it.
*/
#include "ve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

/* out becomes a new vector of n entries with an explicit abscissa; false
** when memory runs out (out then empty). */
bool out_make(VeT_Vector *out, int n) {
    Ve_Free(out);
    Ve_Init(out);
    if (n == 0) return true;
    if (Ve_Alloc_Entries(out, n) != 1 || Ve_Time_Prepare(out, 1) != 1) {
        Ve_Free(out);
        return false;
    }
    return true;
}

void out_empty(VeT_Vector *out) {
    Ve_Free(out);
    Ve_Init(out);
}

/* A value the statistics take: ordinary and a finite number (a value
** computed in memory may be neither, and an order of values with a NaN in
** it is no order). */
bool value_ok(double v) { return Ve_Is_Ordinary(v) && std::isfinite(v); }

/* The ordinary ordinates of a vector, in entry order. */
std::vector<double> ordinary_values(const VeT_Vector *v) {
    std::vector<double> vals;
    vals.reserve(static_cast<size_t>(std::max(v->length, 0)));
    for (int i = 0; i < v->length; i++)
        if (value_ok(v->ordinates[i])) vals.push_back(v->ordinates[i]);
    return vals;
}

/* The bin key of a value: floor(v / w) for w > 0, the value itself else. */
struct Binning {
    double w;
    bool by_width() const { return w > 0.0; }
    double key(double v) const { return by_width() ? std::floor(v / w) : v; }
    double abscissa(double key) const { return by_width() ? key * w : key; }
};

/* Groups the sorted (key-ordered) items into bins: first counts the bins
** and the smallest gap, then writes each bin's abscissa and weight into
** out and the closing entry.  value(i) gives the i-th value, weight(i) its
** weight.  false when memory runs out or a bin lies beyond the doubles. */
template <class Value, class Weight>
bool bins_write(size_t n, Value value, Weight weight, const Binning &bin, VeT_Vector *out,
                int draw_style) {
    if (n == 0) return false;
    size_t bins = 0;
    double gap = 0.0, prev = 0.0;
    for (size_t i = 0; i < n; i++) {
        double k = bin.key(value(i));
        if (!std::isfinite(k) || !std::isfinite(bin.abscissa(k))) return false;
        if (i == 0 || k != prev) {
            if (i > 0 && (gap == 0.0 || k - prev < gap)) gap = k - prev;
            bins++;
            prev = k;
        }
    }
    if (bins + 1 > static_cast<size_t>(INT32_MAX)) return false;
    if (!out_make(out, static_cast<int>(bins + 1))) return false;
    double *x = out->abscissae, *y = out->ordinates;
    size_t b = 0;
    for (size_t i = 0; i < n; i++) {
        double k = bin.key(value(i));
        if (i == 0 || k != prev) {
            if (i > 0) b++;
            x[b] = bin.abscissa(k);
            y[b] = 0.0;
            prev = k;
        }
        y[b] += weight(i);
    }
    double last = x[b];
    x[b + 1] = bin.by_width() ? last + bin.w : last + (gap > 0.0 ? gap : 1.0);
    y[b + 1] = VeC_End_Of_Data;
    out->draw_style = draw_style;
    Ve_Set_Extrema(out);
    return true;
}

bool interval_ok(const double *params) { return params && std::isfinite(params[0]); }

} // namespace

extern "C" int Ve_Occurence_Histogram(const VeT_Vector *source, double *params, VeT_Vector *out) {
    if (!interval_ok(params)) {
        out_empty(out);
        return -1;
    }
    std::vector<double> vals = ordinary_values(source);
    std::sort(vals.begin(), vals.end());
    Binning bin{params[0]};
    if (!bins_write(
            vals.size(), [&](size_t i) { return vals[i]; }, [](size_t) { return 1.0; }, bin, out, 1)) {
        out_empty(out);
        return -1;
    }
    return 1;
}

extern "C" int Ve_Timespan_Histogram(const VeT_Vector *source, double *params, VeT_Vector *out) {
    if (!interval_ok(params)) {
        out_empty(out);
        return -1;
    }
    std::vector<std::pair<double, double>> held; /* (value, time held) */
    held.reserve(static_cast<size_t>(std::max(source->length, 0)));
    for (int i = 0; i < source->length; i++) {
        double v = source->ordinates[i];
        if (!value_ok(v)) continue;
        double t = i + 1 < source->length ? Ve_X(source, i + 1) - Ve_X(source, i) : 0.0;
        held.emplace_back(v, t);
    }
    std::sort(held.begin(), held.end(),
              [](const std::pair<double, double> &a, const std::pair<double, double> &b) {
                  return a.first < b.first;
              });
    Binning bin{params[0]};
    if (!bins_write(
            held.size(), [&](size_t i) { return held[i].first; },
            [&](size_t i) { return held[i].second; }, bin, out, 1)) {
        out_empty(out);
        return -1;
    }
    return 1;
}

extern "C" void Ve_Sample_Pdf(const VeT_Vector *source, VeT_Vector *out) {
    size_t n = 0;
    double lo = 0.0, hi = 0.0;
    for (int i = 0; i < source->length; i++) {
        double v = source->ordinates[i];
        if (!value_ok(v)) continue;
        lo = n ? std::min(lo, v) : v;
        hi = n ? std::max(hi, v) : v;
        n++;
    }
    if (n == 0) {
        out_empty(out);
        return;
    }
    if (hi == lo) {
        if (!out_make(out, 1)) return;
        out->abscissae[0] = lo;
        out->ordinates[0] = 1.0;
    } else {
        const int bins = static_cast<int>(std::min<double>(100.0, std::ceil(std::sqrt(double(n)))));
        /* Halves first: hi - lo may lie beyond the doubles. */
        const double h = (hi / 2 - lo / 2) / bins * 2;
        if (!out_make(out, bins)) return;
        double *y = out->ordinates;
        for (int i = 0; i < source->length; i++) {
            double v = source->ordinates[i];
            if (!value_ok(v)) continue;
            double d = v - lo;
            double t = std::clamp(std::isfinite(d) ? d / h : v / h - lo / h, 0.0, double(bins - 1));
            y[static_cast<int>(t)] += 1.0;
        }
        for (int b = 0; b < bins; b++) {
            out->abscissae[b] = lo + (b + 0.5) * h;
            y[b] /= double(n) * h;
        }
    }
    out->draw_style = 3;
    Ve_Set_Extrema(out);
}

extern "C" void Ve_Sample_Cdf(const VeT_Vector *source, VeT_Vector *out) {
    std::vector<double> vals = ordinary_values(source);
    std::sort(vals.begin(), vals.end());
    const size_t n = vals.size();
    size_t distinct = 0;
    for (size_t i = 0; i < n; i++) distinct += i == 0 || vals[i] != vals[i - 1];
    if (!out_make(out, static_cast<int>(distinct)) || n == 0) return;
    size_t b = 0;
    for (size_t i = 0; i < n; i++) {
        if (i + 1 < n && vals[i + 1] == vals[i]) continue; /* the last of its run */
        out->abscissae[b] = vals[i];
        out->ordinates[b] = double(i + 1) / double(n);
        b++;
    }
    out->draw_style = 0;
    Ve_Set_Extrema(out);
}

extern "C" int Ve_Sample_Pmf(const VeT_Vector *source, VeT_Vector *out) {
    std::vector<double> vals = ordinary_values(source);
    std::sort(vals.begin(), vals.end());
    const double share = vals.empty() ? 0.0 : 1.0 / double(vals.size());
    if (!bins_write(
            vals.size(), [&](size_t i) { return vals[i]; }, [share](size_t) { return share; },
            Binning{0.0}, out, 1)) {
        out_empty(out);
        return -1;
    }
    return 1;
}

extern "C" int Ve_Bucket_Threshold_Calc(const VeT_Vector *source, VeT_Vector *out) {
    const int n = source->length;
    if (n <= 0 || !source->thresh_totals || !source->thresh_violations || !out_make(out, n)) {
        out_empty(out);
        return -1;
    }
    for (int i = 0; i < n; i++) {
        double t = source->thresh_totals[i], u = source->thresh_violations[i];
        bool ok = value_ok(t) && value_ok(u) && t > 0.0;
        out->abscissae[i] = Ve_X(source, i);
        out->ordinates[i] = ok ? 100.0 * (t - u) / t : VeC_Undefined;
    }
    out->time_units = source->time_units;
    if (Ve_Is_Ordinary(source->compliance_pct) && source->compliance_pct != VeC_Unset) {
        out->thresh_kind = VeC_Thresh_Ge;
        out->thresh_value = source->compliance_pct;
    }
    out->draw_style = 3;
    Ve_Set_Extrema(out);
    return 1;
}

extern "C" int Ve_Stats(const VeT_Vector *vec, int first, int last, int option, double *out) {
    if (!out) return -1;
    std::fill(out, out + VeC_Stats_Count, VeC_Undefined);
    if (!vec || !vec->ordinates || first < 0 || last < first || last >= vec->length) return -1;
    auto counted = [option](double y) { return option != 1 || (Ve_Is_Ordinary(y) && std::isfinite(y)); };
    int n = 0;
    double sum = 0, squares = 0, weighted = 0, span = 0, low = 0, high = 0;
    for (int i = first; i <= last; i++) {
        const double y = vec->ordinates[i];
        if (!counted(y)) continue;
        if (n == 0 || y < low) low = y;
        if (n == 0 || y > high) high = y;
        n++;
        sum += y;
        squares += y * y;
        /* Held to the next entry's abscissa; the last for no time. */
        if (i < last) {
            const double held = Ve_X(vec, i + 1) - Ve_X(vec, i);
            weighted += y * held;
            span += held;
        }
    }
    if (n == 0) return -1;
    const double mean = sum / n;
    const double variance = n > 1 ? std::max(0.0, (squares - mean * mean * n) / (n - 1)) : 0.0;
    out[0] = mean;
    out[1] = span > 0 ? weighted / span : mean;
    out[2] = variance;
    out[3] = std::sqrt(variance);
    Kel_Na_Confidence_Intvls(n, mean, variance, out + 4);
    out[4 + 2 * KELC_CONFIDENCE_LEVELS] = low;
    out[5 + 2 * KELC_CONFIDENCE_LEVELS] = high;
    return 1;
}
