/*
** This is the implementation of the OS layer's axis arithmetic: marks of a
** range, the common factor of its labels, number and elapsed-time texts,
** calendar dates in UTC, the clipping of segments against boxes and the
** confidence intervals of a mean.
*/
#include "kel.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

/* The special values of results data, compared exactly. */
const char *na_special_name(double v) {
    if (v == 1.0e100) return "+inf";
    if (v == -2.0e100) return "-inf";
    if (v == 2.0e100) return "undefined";
    // The comparison is with the rounded product, whose last bit need not be that of a literal
    // 3e100.
    if (v == 3.0 * 1.0e100) return "not computed";
    if (v == 4.0e100) return "end of data";
    return nullptr;
}

/* k steps of m * 10^e, exact for the small integers and powers of ten the
** marks use: below 1 the step is an integer over a power of ten. */
double na_mult(double k, double m, int e) {
    // Three steps of 10^-1 are computed as 3 / 10, which is the double nearest 0.3; 3 * 0.1 would
    // give 0.30000000000000004.
    return e >= 0 ? k * m * std::pow(10.0, e) : (k * m) / std::pow(10.0, -e);
}

/* floor and ceil of q that forgive the last bits of a quotient (3.0000000001
** is 3 for ceil, 2.9999999999 is 3 for floor). */
double na_floor(double q) {
    // In doubles 0.3 / 0.1 is 2.9999999999999996. A plain floor would say 2 and put a mark one
    // step too low; here it is 3. The tolerance grows with q once q is above 1.
    double r = std::round(q);
    return std::fabs(q - r) <= 1e-9 * std::max(1.0, std::fabs(q)) ? r : std::floor(q);
}
double na_ceil(double q) {
    double r = std::round(q);
    return std::fabs(q - r) <= 1e-9 * std::max(1.0, std::fabs(q)) ? r : std::ceil(q);
}

/* Rounds [low, high] outward to multiples of m * 10^e; the interval count. */
double na_round_out(double low, double high, double m, int e, double *rl, double *rh) {
    double step = na_mult(1, m, e);
    // For 0.3 to 9.7 in steps of 2 the multiples are 0 and 5, which gives the range 0 to 10 and 5
    // intervals.
    double kl = na_floor(low / step), kh = na_ceil(high / step);
    *rl = na_mult(kl, m, e) + 0.0; /* + 0.0: no negative zero */
    *rh = na_mult(kh, m, e) + 0.0;
    return kh - kl;
}

/* Puts the outputs, any of which may be null. */
void na_put(double *rl, double *rh, double *st, double l, double h, double s) {
    if (rl) *rl = l;
    if (rh) *rh = h;
    if (st) *st = s;
}

} // namespace

// Rounds toward minus infinity, so -1.5 gives -2 and not -1.
extern "C" double Kel_Round_Double_Inf(double value) { return std::floor(value); }

// Tries steps of 1, 2 and 5 times a power of ten, smallest first, and takes the first whose
// outward-rounded range has at most target intervals. Returns 1, or -1 for ends that are not
// finite, where the outputs become 0, 1 and 1. The ends may come in either order and each output
// may be null.
extern "C" int Kel_Segment_Mark_Core(double low, double high, double *rounded_low,
                                     double *rounded_high, double *step, int target) {
    if (!std::isfinite(low) || !std::isfinite(high)) {
        na_put(rounded_low, rounded_high, step, 0, 1, 1);
        return -1;
    }
    if (target < 1) target = KELC_MARK_TARGET_DEFAULT;
    if (low > high) std::swap(low, high);
    // An empty range has no logarithm to start from, so it is widened: 50 becomes 45 to 55, and 0
    // becomes -1 to 1.
    if (low == high) {
        double d = low == 0 ? 1.0 : std::fabs(low) / 10;
        low -= d;
        high += d;
    }
    double span = high - low;
    // Two finite ends can lie too far apart for a double, as -1e308 and 1e308 do. The ends are
    // then kept unrounded, and each is divided by target before the subtraction.
    if (!std::isfinite(span)) {
        na_put(rounded_low, rounded_high, step, low, high, high / target - low / target);
        return 1;
    }
    // The largest power of ten not above the ideal step. For 0.3 to 9.7 and target 5 the ideal is
    // 1.88, so e is 0. Step 1 gives 10 intervals, too many; step 2 gives 5 and is taken.
    int e = static_cast<int>(std::floor(std::log10(span / target)));
    static const double kMant[3] = {1, 2, 5};
    double rl = low, rh = high, m = 1;
    /* The count falls as the step grows, and the step 10^(e + 2) is more
    ** than ten times the range over target: the walk ends within the ladder. */
    for (int i = 0; i < 12; i++) {
        m = kMant[i % 3];
        // After each three mantissas the exponent rises by one, so the steps run 1, 2, 5, 10, 20,
        // 50 and so on.
        int ei = e + i / 3;
        if (na_round_out(low, high, m, ei, &rl, &rh) <= target) {
            na_put(rounded_low, rounded_high, step, rl, rh, na_mult(1, m, ei));
            return 1;
        }
    }
    // When no step of the ladder fits, the range stays unrounded and is cut into target equal
    // parts.
    na_put(rounded_low, rounded_high, step, low, high, span / target);
    return 1;
}

extern "C" int Kel_Segment_Mark(double low, double high, double *rounded_low,
                                double *rounded_high, double *step) {
    return Kel_Segment_Mark_Core(low, high, rounded_low, rounded_high, step,
                                 KELC_SEGMENT_MARK_TARGET);
}

// Does for seconds what Kel_Segment_Mark_Core does for plain numbers, but with steps that suit a
// clock. Long ranges are marked in whole days, and format reports the unit that goes with the
// chosen step.
extern "C" int Kel_Segment_Time_Mark(double low, double high, double *rounded_low,
                                     double *rounded_high, double *step, int *format) {
    static const double kLadder[] = {1,    2,    5,    10,    15,    30,    60,    120,  300,
                                     600,  900,  1800, 3600,  7200,  10800, 21600, 43200};
    if (!std::isfinite(low) || !std::isfinite(high))
        return Kel_Segment_Mark_Core(low, high, rounded_low, rounded_high, step, 0);
    if (low > high) std::swap(low, high);
    double rl = 0, rh = 0, st = 0;
    // Where the ideal step is under one second, clock units do not help and decimal steps are
    // used.
    if (low == high || (high - low) / KELC_TIME_MARK_TARGET < 1.0) {
        int r = Kel_Segment_Mark_Core(low, high, rounded_low, rounded_high, step,
                                      KELC_TIME_MARK_TARGET);
        if (format) *format = KELC_TIME_FMT_SECONDS;
        return r;
    }
    // The steps ascend, so the first that fits is the finest. From 0 to 7000 s, a step of 900
    // gives 8 intervals and 1800 gives 4.
    for (double s : kLadder)
        if (na_round_out(low, high, s, 0, &rl, &rh) <= KELC_TIME_MARK_TARGET) {
            st = s;
            break;
        }
    // The steps in the ladder are all above 0, so st is still 0 only when none of them fitted.
    if (st == 0) {
        /* Whole days: the marks of the range counted in days. */
        double ds = 0;
        Kel_Segment_Mark_Core(low / 86400, high / 86400, &rl, &rh, &ds, KELC_TIME_MARK_TARGET);
        // Half a day and other fractions are no whole-day step, so the step is raised to one day
        // and the ends move out to full days.
        if (ds < 1.0) ds = 1.0, rl = std::floor(low / 86400), rh = std::ceil(high / 86400);
        rl *= 86400, rh *= 86400, st = ds * 86400;
    }
    na_put(rounded_low, rounded_high, step, rl, rh, st);
    // The unit follows the step and not the range: 1800 gives minutes, 3600 already gives hours.
    if (format)
        *format = st < 60      ? KELC_TIME_FMT_SECONDS
                  : st < 3600  ? KELC_TIME_FMT_MINUTES
                  : st < 86400 ? KELC_TIME_FMT_HOURS
                               : KELC_TIME_FMT_DAYS;
    return 1;
}

// Finds a power of 1000 to take out of both ends, so that the labels stay short and the factor can
// be shown once. The larger magnitude decides for both.
extern "C" int Kel_Common_Factor(double low, double high, double *scaled_low, double *scaled_high,
                                 double *factor) {
    double f = 1.0;
    int ok = std::isfinite(low) && std::isfinite(high) ? 1 : -1;
    double m = std::max(std::fabs(low), std::fabs(high));
    if (ok == 1 && m > 0) {
        int e = static_cast<int>(std::floor(std::log10(m)));
        // Magnitudes from about 0.001 up to a million are left alone, with a factor of 1.
        if (e >= 6 || e < -3) {
            // Integer division truncates toward zero, so negative exponents need their own
            // rounding down. 2.5e7 has e 7, k 2 and becomes 25 with factor 1e6; 4e-5 has e -5, k
            // -2 and becomes 40 with factor 1e-6.
            int k = e >= 0 ? e / 3 : -((-e + 2) / 3);
            f = std::pow(10.0, 3 * k);
        }
    }
    if (scaled_low) *scaled_low = low / f;
    if (scaled_high) *scaled_high = high / f;
    if (factor) *factor = f;
    return ok;
}

extern "C" int Kel_Na_Format_Recommend_Based_On_Range(double low, double high, double step, int,
                                                      int *int_digits, int *frac_digits) {
    // These values stand for the exponent form: Kel_Na_Double_To_String writes fixed notation only
    // when int_digits is above 0. They remain for ends that are not finite or reach 1e15.
    int id = 0, fd = 6, ok = 1;
    double m = std::max(std::fabs(low), std::fabs(high));
    if (!std::isfinite(low) || !std::isfinite(high)) ok = -1;
    else if (m < 1e15) {
        // The logarithm gives the digits before the point: 250 has 2.39, rounded down to 2, plus 1
        // makes 3. A minus sign takes one more place.
        id = m < 1 ? 1 : static_cast<int>(std::floor(std::log10(m))) + 1;
        if (low < 0 || high < 0) id++;
        // Written as a negated comparison so that a NaN step is caught too. An unusable step is
        // replaced by an eighth of the range, and by 1 if that is not above 0 either.
        if (!(step > 0) || !std::isfinite(step)) step = (high - low) / 8;
        if (!(step > 0)) step = 1;
        for (fd = 0; fd < 6; fd++) {
            double s = step * std::pow(10.0, fd);
            // Looks for the fewest decimals that show the step exactly, up to 6. A step of 0.25
            // gives 0.25, then 2.5, then 25, so fd is 2. The tolerance absorbs the rounding of the
            // product.
            if (std::fabs(s - std::round(s)) <= 1e-9 * s) break;
        }
    }
    if (int_digits) *int_digits = id;
    if (frac_digits) *frac_digits = fd;
    return ok;
}

extern "C" char *Kel_Na_Double_To_String(double value, int int_digits, int frac_digits, int, int,
                                         int, char *out) {
    if (!out) return out;
    // The special values are finite doubles, so they must be caught before the number formats,
    // which would print them as ordinary numbers.
    if (const char *name = na_special_name(value)) {
        std::snprintf(out, KELC_NA_TEXT_SIZE, "%s", name);
        return out;
    }
    frac_digits = frac_digits < 0 ? 0 : frac_digits > 15 ? 15 : frac_digits;
    bool fixed = int_digits > 0 && std::fabs(value) < 1e15;
    // Both formats take a precision and a double, so one call serves either. From 1e15 on the
    // exponent form is used even if int_digits asks for fixed notation.
    std::snprintf(out, KELC_NA_TEXT_SIZE, fixed ? "%.*f" : "%.*e", frac_digits, value);
    /* "-0.00" is zero: the sign goes. */
    if (out[0] == '-' && std::strspn(out + 1, "0.") == std::strcspn(out + 1, "e"))
        std::memmove(out, out + 1, std::strlen(out));
    return out;
}

extern "C" char *Kel_Na_Time_Str_Format(double value, double, double visible_width, int code,
                                        char *out) {
    if (!out) return out;
    if (const char *name = na_special_name(value)) {
        std::snprintf(out, KELC_NA_TEXT_SIZE, "%s", name);
        return out;
    }
    // The code is an index into the two tables below, so anything outside the known range falls
    // back to the automatic choice.
    if (code < KELC_TIME_FMT_AUTO || code > KELC_TIME_FMT_MONTHS) code = KELC_TIME_FMT_AUTO;
    if (code == KELC_TIME_FMT_AUTO) {
        // The visible width picks one unit for the whole axis, so neighbouring labels agree: 90 s
        // wide gives seconds, 3600 minutes, 86400 hours.
        double w = std::fabs(visible_width);
        code = w < 120      ? KELC_TIME_FMT_SECONDS
               : w < 7200   ? KELC_TIME_FMT_MINUTES
               : w < 172800 ? KELC_TIME_FMT_HOURS
                            : KELC_TIME_FMT_DAYS;
    }
    // Indexed by the format code; the value is divided by the unit before printing, so 5400 in
    // minutes reads "90m". The last entry is 1: a value marked "mo" is printed unscaled, and
    // Kel_Na_Time_Str_Parse reads it back the same way.
    static const double kUnit[6] = {1, 1, 60, 3600, 86400, 1};
    static const char *kSuffix[6] = {"s", "s", "m", "h", "d", "mo"};
    double v = value / kUnit[code];
    if (v == 0) v = 0; /* no "-0" */
    std::snprintf(out, KELC_NA_TEXT_SIZE, "%.6g%s", v, kSuffix[code]);
    return out;
}

// Turns a text such as "90m" or "1.5h" into seconds, 5400 for both. Text it cannot read gives
// 2e100, the value that na_special_name calls "undefined".
extern "C" double Kel_Na_Time_Str_Parse(const char *text) {
    if (!text) return 2e100;
    const char *p = text;
    while (*p == ' ' || *p == '\t') p++;
    char *end = nullptr;
    const double v = std::strtod(p, &end);
    if (end == p || !std::isfinite(v)) return 2e100;
    // What follows the number must be a suffix right away; blanks are dropped only after it, so
    // "90 m" is not accepted.
    std::string unit(end);
    while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\t')) unit.pop_back();
    static const struct {
        const char *suffix;
        double seconds;
    } kUnits[] = {{"", 1}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}, {"mo", 1}};
    // The whole suffix is compared, so "mo" is not taken for "m".
    for (const auto &u : kUnits)
        if (unit == u.suffix) return v * u.seconds;
    return 2e100;
}

/* ------------------------------------------------------------------------
** Dates: the days-from-civil arithmetic of the proleptic Gregorian
** calendar, so nothing depends on the system's time zone or time_t range.
*/
namespace {

const char *const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char *const kDays[7] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"}; /* from 1970-01-01 */

// By this rule 2000 is a leap year and 1900 is not.
bool na_leap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// Months count from 0, so m == 1 is February. The caller keeps m within 0 to 11.
int na_month_days(long long y, int m) {
    static const int kLen[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 1 && na_leap(y) ? 29 : kLen[m];
}

/* Days since 1970-01-01 of year y, month m (0 to 11), day d. */
long long na_days_from_civil(long long y, int m, int d) {
    // The year is taken to begin in March, which puts the leap day at its end; January and
    // February belong to the year before.
    long long yy = y - (m < 2 ? 1 : 0);
    // Rounds down for negative years as well, so that yoe stays within 0 to 399.
    long long era = (yy >= 0 ? yy : yy - 399) / 400;
    long long yoe = yy - era * 400;
    int mp = (m + 10) % 12; /* March is 0 */
    // Gives the day of the March-based year from 0: 1 March is 0, and 1 April is (153 + 2) / 5 =
    // 31.
    long long doy = (153 * mp + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A cycle of 400 years has 146097 days. For 1970-01-01 era is 4 and doe is 135080, together
    // 719468, so subtracting that puts day 0 there.
    return era * 146097 + doe - 719468;
}

// The inverse of na_days_from_civil, with the same March-based years and the month again from 0.
void na_civil_from_days(long long z, long long *y, int *m, int *d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. For day 0, doe is 135080 and (135080 - 92 +
    // 3 - 0) / 365 gives 369, the year 1969 counted from March.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula: day 306 gives (1530 + 2) / 153 = 10, which is January.
    long long mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 2 : mp - 10);
    *y = yoe + era * 400 + (*m < 2 ? 1 : 0);
}

/* Reads blanks, then an unsigned number of at most digits digits. */
bool na_read_uint(const char *&s, int digits, long long *v) {
    while (*s == ' ' || *s == '\t') s++;
    if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
    long long n = 0;
    int k = 0;
    while (std::isdigit(static_cast<unsigned char>(*s))) {
        // A number that is too long fails as a whole, rather than leaving its last digits for the
        // next field. On failure v is not set, though s may have moved.
        if (++k > digits) return false;
        n = n * 10 + (*s++ - '0');
    }
    *v = n;
    return true;
}

bool na_at_end(const char *s) {
    while (*s == ' ' || *s == '\t') s++;
    return *s == '\0';
}

int na_month_of(const char *&s) {
    while (*s == ' ' || *s == '\t') s++;
    size_t n = 0;
    while (std::isalpha(static_cast<unsigned char>(s[n]))) n++;
    for (int m = 0; m < 12; m++) {
        size_t len = std::strlen(kMonths[m]);
        // A month is its first three letters or its full name, in either case: "Sep" and
        // "september" pass, "Sept" does not. s moves only on a match.
        if (n != 3 && n != len) continue;
        bool same = true;
        for (size_t i = 0; i < n && same; i++)
            same = std::tolower(static_cast<unsigned char>(s[i])) ==
                   std::tolower(static_cast<unsigned char>(kMonths[m][i]));
        if (same) {
            s += n;
            return m;
        }
    }
    return -1;
}

} // namespace

// Reads a date such as "Jan 2 1970" and a time such as "01:00:00" as UTC; these two give 86400 +
// 3600 = 90000. Returns 1, or -1 with seconds untouched.
extern "C" int Kel_Date_From_Strings(const char *date, const char *time, long long *seconds) {
    if (!date || !time) return -1;
    const char *s = date;
    int m = na_month_of(s);
    long long d = 0, y = 0, h = 0, mi = 0, se = 0;
    if (m < 0 || !na_read_uint(s, 2, &d) || !na_read_uint(s, 4, &y) || !na_at_end(s)) return -1;
    // The year and month are known by now, so the day can be held against the real length of that
    // month, leap years included.
    if (y < 1 || d < 1 || d > na_month_days(y, m)) return -1;
    const char *t = time;
    // The conditions run left to right and stop at the first failure, so the step past a missing
    // colon is not followed by another read.
    if (!na_read_uint(t, 2, &h) || *t++ != ':' || !na_read_uint(t, 2, &mi) || *t++ != ':' ||
        !na_read_uint(t, 2, &se) || !na_at_end(t))
        return -1;
    if (h > 23 || mi > 59 || se > 59) return -1;
    // With a null seconds the call only checks the two texts.
    if (seconds)
        *seconds = na_days_from_civil(y, m, static_cast<int>(d)) * 86400 + h * 3600 + mi * 60 + se;
    return 1;
}

extern "C" int Kel_Date_To_Str(long long seconds, char *out) {
    /* 0001-01-01 to 9999-12-31 23:59:59. */
    const long long kFirst = -62135596800LL, kLast = 253402300799LL;
    if (!out) return -1;
    // A refused date leaves an empty text, not whatever the buffer held.
    out[0] = '\0';
    // The limits also bound the arithmetic below and keep the year within four digits.
    if (seconds < kFirst || seconds > kLast) return -1;
    // Rounds down for times before 1970: -1 gives day -1, and the rest is 86399, so the text reads
    // 23:59:59 Wed Dec 31 1969.
    long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    long long rest = seconds - days * 86400;
    long long y;
    int m, d;
    na_civil_from_days(days, &y, &m, &d);
    // The remainder of a negative day can be negative; adding 7 brings it back into the table. Day
    // -1 gives 6, "Wed".
    int wd = static_cast<int>(((days % 7) + 7) % 7);
    char mon[4] = {kMonths[m][0], kMonths[m][1], kMonths[m][2], '\0'};
    std::snprintf(out, KELC_DATE_TEXT_SIZE, "%02d:%02d:%02d %s %s %d %d",
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60), kDays[wd], mon, d, static_cast<int>(y));
    return 1;
}

/* ------------------------------------------------------------------------
** Clipping geometry
*/
extern "C" int Kel_Na_Line_Box_Intersect(const double box[4], const double seg[4], double p1[2],
                                         double p2[2], int *count) {
    // Counts the points where the segment crosses the border of the box, not the ends of the
    // clipped part, so a segment wholly inside gives 0. The box is low x, low y, high x, high y.
    int n = 0;
    const bool finite = seg && std::isfinite(seg[0]) && std::isfinite(seg[1]) &&
                        std::isfinite(seg[2]) && std::isfinite(seg[3]);
    if (box && finite) {
        const double x0 = seg[0], y0 = seg[1], dx = seg[2] - seg[0], dy = seg[3] - seg[1];
        /* Liang-Barsky: the parameters where the segment is inside. */
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        // Distances from the start to the four edges, negative when the start lies outside that
        // edge.
        const double q[4] = {x0 - box[0], box[2] - x0, y0 - box[1], box[3] - y0};
        bool inside = true;
        for (int k = 0; k < 4 && inside; k++) {
            // The segment runs parallel to this edge, so it is either wholly on the inner side or
            // wholly out; dividing would be by zero.
            if (p[k] == 0) {
                inside = q[k] >= 0;
                continue;
            }
            double t = q[k] / p[k];
            // A negative p means the segment is entering across this edge, which can only raise
            // t0; otherwise it is leaving and can only lower t1.
            if (p[k] < 0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            inside = t0 <= t1;
        }
        double pts[2][2];
        if (inside) {
            // t0 above 0 means the start is outside. With box 0, 0, 10, 10 and a segment from (-5,
            // 5) to (15, 5), t0 is 0.25 and t1 is 0.75, giving (0, 5) and (10, 5).
            if (t0 > 0) pts[n][0] = x0 + t0 * dx, pts[n][1] = y0 + t0 * dy, n++;
            // A segment that only touches a corner has t0 equal to t1; the test keeps that point
            // from being counted twice.
            if (t1 < 1 && (n == 0 || t1 > t0)) pts[n][0] = x0 + t1 * dx, pts[n][1] = y0 + t1 * dy, n++;
        }
        // p1 and p2 are written only for points that were found, so callers go by the count.
        if (n > 0 && p1) p1[0] = pts[0][0], p1[1] = pts[0][1];
        if (n > 1 && p2) p2[0] = pts[1][0], p2[1] = pts[1][1];
    }
    if (count) *count = n;
    return n;
}

// Returns 1 and a common point of the two segments, ends included, or 0 with x and y untouched.
// Where they overlap along a line, the point is the first one met going along a.
extern "C" int Kel_Na_Line_Segment_Intersect(const double a[4], const double b[4], double *x,
                                             double *y) {
    if (!a || !b) return 0;
    const double rx = a[2] - a[0], ry = a[3] - a[1], sx = b[2] - b[0], sy = b[3] - b[1];
    const double qx = b[0] - a[0], qy = b[1] - a[1];
    const double den = rx * sy - ry * sx;
    double t;
    if (den != 0) {
        // t is the position along a and u along b, each from 0 to 1 on the segment. For (0, 0)-(4,
        // 4) and (0, 4)-(4, 0), den is -32 and both are 0.5, so they meet at (2, 2).
        t = (qx * sy - qy * sx) / den;
        double u = (qx * ry - qy * rx) / den;
        if (t < 0 || t > 1 || u < 0 || u > 1) return 0;
    } else {
        if (qx * ry - qy * rx != 0) return 0; /* parallel, on two lines */
        double rr = rx * rx + ry * ry;
        if (rr == 0) {
            /* a is one point: on b when b's own parameter lies in [0, 1]. */
            double ss = sx * sx + sy * sy;
            // Two single points meet only if they are equal; -1 serves as a position that the next
            // test rejects.
            double u = ss == 0 ? (qx == 0 && qy == 0 ? 0 : -1) : -(qx * sx + qy * sy) / ss;
            // The test for separate lines above is trivially passed when a has no length, so the
            // point's distance from b's line has to be checked here.
            if (u < 0 || u > 1 || (ss != 0 && (-qx - u * sx != 0 || -qy - u * sy != 0))) return 0;
            t = 0;
        } else {
            /* b's ends as parameters along a; the overlap starts at the larger
            ** of 0 and the smaller one. */
            double u0 = (qx * rx + qy * ry) / rr, u1 = ((qx + sx) * rx + (qy + sy) * ry) / rr;
            // For a from (0, 0) to (10, 0) and b from (15, 0) to (5, 0), the ends lie at 1.5 and
            // 0.5, so the overlap is 0.5 to 1 and the answer is (5, 0).
            double lo = std::max(0.0, std::min(u0, u1)), hi = std::min(1.0, std::max(u0, u1));
            if (lo > hi) return 0;
            t = lo;
        }
    }
    if (x) *x = a[0] + t * rx;
    if (y) *y = a[1] + t * ry;
    return 1;
}

// Fills bounds with a low and a high value for each confidence level, so it must hold twice
// KELC_CONFIDENCE_LEVELS doubles.
extern "C" int Kel_Na_Confidence_Intvls(int count, double mean, double variance, double *bounds) {
    static const double kLevels[KELC_CONFIDENCE_LEVELS] = {0.80, 0.90, 0.95, 0.98, 0.99};
    if (!bounds) return -1;
    // Each interval starts with its low end above its high end, so a caller can tell that nothing
    // was computed when the input is refused.
    for (int k = 0; k < KELC_CONFIDENCE_LEVELS; k++) bounds[2 * k] = 0, bounds[2 * k + 1] = -1;
    if (count < 2 || !std::isfinite(mean) || !std::isfinite(variance)) return -1;
    // The standard error of the mean; a negative variance counts as 0. A variance of 4 over 25
    // values gives sqrt(4 / 25) = 0.4.
    const double spread = std::sqrt(std::max(variance, 0.0) / count);
    // The distribution has count - 1 degrees of freedom, which is why at least two values are
    // required.
    const boost::math::students_t student(count - 1);
    for (int k = 0; k < KELC_CONFIDENCE_LEVELS; k++) {
        // The interval is two-sided, so half of what is left over goes to each tail: 0.025 for
        // 0.95. With 25 values t is about 2.064, and a spread of 0.4 gives the mean plus or minus
        // 0.83.
        const double t = boost::math::quantile(boost::math::complement(student, (1 - kLevels[k]) / 2));
        bounds[2 * k] = mean - t * spread;
        bounds[2 * k + 1] = mean + t * spread;
    }
    return 1;
}

struct KelT_Na_Format_State {
    int count;           /* values taken */
    double largest;      /* largest magnitude */
    double smallest;     /* smallest nonzero magnitude, 0 when none */
    bool negative;       /* a value below 0 was taken */
};

// The state comes from Kel_Alloc_Memory without a category, which Kel_Unimem_Free accepts. The
// caller owns it and ends it with Kel_Na_Format_State_Destroy.
extern "C" KelT_Na_Format_State *Kel_Na_Format_State_Create(void) {
    return static_cast<KelT_Na_Format_State *>(Kel_Alloc_Memory(sizeof(KelT_Na_Format_State)));
}

extern "C" void Kel_Na_Format_State_Update(KelT_Na_Format_State *st, double value) {
    // Special values are finite and huge; one of them would push largest past 1e12 and force the
    // exponent form on all the others.
    if (!st || na_special_name(value) || !std::isfinite(value)) return;
    double m = std::fabs(value);
    st->count++;
    st->largest = std::max(st->largest, m);
    if (m > 0 && (st->smallest == 0 || m < st->smallest)) st->smallest = m;
    if (value < 0) st->negative = true;
}

// Picks one format for the values taken so far: largest sets the places before the point, smallest
// the decimals. A null state gives -1 and the exponent form.
extern "C" int Kel_Na_Format_Recommend(const KelT_Na_Format_State *st, int min_frac, int, int,
                                       int *int_digits, int *frac_digits) {
    int id = 0, fd = 6;
    if (st) {
        min_frac = min_frac < 0 ? 0 : min_frac > 6 ? 6 : min_frac;
        // As in the recommendation from a range, 0 integer digits ask for the exponent form.
        if (st->largest >= 1e12) {
            id = 0;
            fd = 6;
        } else {
            id = st->largest < 1 ? 1 : static_cast<int>(std::floor(std::log10(st->largest))) + 1;
            if (st->negative) id++;
            fd = min_frac;
            /* Three significant digits of the smallest magnitude, if they fit. */
            if (st->smallest > 0 && st->smallest < 1) {
                // For a smallest magnitude of 0.02 the negated logarithm is 1.7, so lead is 2 and
                // four decimals are wanted: 0.0200. No more than 6 are given.
                int lead = static_cast<int>(std::ceil(-std::log10(st->smallest)));
                fd = std::max(fd, std::min(6, lead + 2));
            }
            // The total width wins over the decimals, min_frac included; the 1 is the place of the
            // decimal point, and id already counts the sign.
            fd = std::min(fd, std::max(0, KELC_NA_FORMAT_WIDTH - id - 1));
        }
    }
    if (int_digits) *int_digits = id;
    if (frac_digits) *frac_digits = fd;
    return st ? 1 : -1;
}

extern "C" void Kel_Na_Format_State_Destroy(KelT_Na_Format_State *st) { Kel_Unimem_Free(st); }
