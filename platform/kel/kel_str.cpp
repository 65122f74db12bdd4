/*
** Strings, dotted fields and numbers of the OS layer stand-in.
*/
#include "kel_internal.h"

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Compares, splits and checks text, converts between text and numbers, and does small decimal and
// plane geometry calculations, keeping no state between calls. Many entry points pass their text
// through kel_nz first, so a null pointer behaves there as an empty string. Reading a number takes
// three stages: kel_number_len measures the syntax, kel_read_double or kel_read_int converts just
// that stretch and tells where it ended, and the caller decides what may stand around it. The
// dotted field operations share one split, kel_field, whose result leaves through kel_copy_out.
static const char *kel_nz(const char *text) { return text ? text : ""; }

// A null text yields an allocated empty string, so a null result means that the allocation failed.
// The caller owns the copy, which comes from Kel_Alloc_Memory.
char *kel_strdup(const char *text) {
    text = kel_nz(text);
    size_t len = std::strlen(text);
    char *copy = (char *)Kel_Alloc_Memory(len + 1);
    if (copy) std::memcpy(copy, text, len + 1);
    return copy;
}

// The terminator needs a byte of its own: three characters fit an out_size of 4, while with 3 only
// two are copied and the answer is -1. The truncated text is still terminated, so out can be read
// after a failure unless it was null or of size zero.
int kel_copy_out(const std::string &text, char *out, size_t out_size) {
    if (!out || out_size == 0) return -1;
    size_t n = text.size() < out_size ? text.size() : out_size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return n == text.size() ? 1 : -1;
}

/* ========================================================================
** Comparisons
*/
extern "C" int Kel_String_Equal(const char *a, const char *b) {
    return std::strcmp(kel_nz(a), kel_nz(b)) == 0 ? 1 : 0;
}

// strcmp promises only the sign of its result. Reducing it to -1, 0 or 1 gives callers fixed
// values and lets Kel_String_Order negate it without overflow.
static int kel_sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

extern "C" int Kel_Compare_String(const char *a, const char *b) {
    return kel_sign(std::strcmp(kel_nz(a), kel_nz(b)));
}

// The reverse of Kel_Compare_String: 1 when a sorts before b, so "a" against "b" gives 1 here and
// -1 there.
extern "C" int Kel_String_Order(const char *a, const char *b) { return -Kel_Compare_String(a, b); }

// Follows the sign of Kel_String_Order, 1 when a sorts first. Bytes are compared unsigned, so
// those above 0x7F sort after ASCII, and they are not folded.
extern "C" int Kel_String_Order_Case_Insens(const char *a, const char *b) {
    const unsigned char *p = (const unsigned char *)kel_nz(a);
    const unsigned char *q = (const unsigned char *)kel_nz(b);
    for (;; p++, q++) {
        /* ASCII folding inline: the library's tolower per byte dominated
        ** sorts and searches of long name lists. */
        int c = *p >= 'A' && *p <= 'Z' ? *p + 32 : *p, d = *q >= 'A' && *q <= 'Z' ? *q + 32 : *q;
        if (c != d) return c < d ? 1 : -1;
        // Both bytes are equal here, so a zero means that both texts ended together. A shorter
        // text has already left through the difference above, its NUL sorting first.
        if (!c) return 0;
    }
}

extern "C" int Kel_String_Char_Occurences(const char *text, char c) {
    int n = 0;
    for (const char *p = text; p && *p; p++) n += *p == c;
    return n;
}

// The answer is a byte offset, not a character count. An empty sub is found at 0, even in an empty
// text.
extern "C" int Kel_String_Find(const char *text, const char *sub) {
    const char *t = kel_nz(text);
    const char *hit = std::strstr(t, kel_nz(sub));
    return hit ? (int)(hit - t) : -1;
}

// Names are compared byte for byte: case counts, and "a/b" differs from "a//b".
extern "C" int Kel_Filename_Equal(const char *a, const char *b) { return Kel_String_Equal(a, b); }

// Empty pieces are kept: "a,,b" split at "," gives "a", "" and "b", and an empty text gives one
// empty item. The caller owns the list; if an append fails, the partial list is destroyed and null
// returned.
extern "C" KelT_Textlist *Kel_String_To_List(const char *text, const char *sep) {
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return nullptr;
    std::string t = kel_nz(text), s = kel_nz(sep);
    size_t start = 0;
    for (;;) {
        // An empty separator would match at start each time and never advance, so it counts as not
        // found and the whole text becomes one item.
        size_t hit = s.empty() ? std::string::npos : t.find(s, start);
        std::string piece =
            t.substr(start, hit == std::string::npos ? std::string::npos : hit - start);
        if (Kel_Textlist_Append(list, piece.c_str()) < 0) {
            Kel_Textlist_Destroy(list);
            return nullptr;
        }
        if (hit == std::string::npos) break;
        start = hit + s.size();
    }
    return list;
}

// The lead byte fixes how many continuation bytes follow and narrows the range of the first one.
// E2 82 AC passes, whereas ED A0 80 fails because A0 lies above the 9F allowed after ED. An empty
// or null text is valid.
extern "C" int Kel_Str_Utf8_Valid(const char *text) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(kel_nz(text));
    while (*p) {
        unsigned char c = *p;
        int more;                      /* continuation bytes that follow */
        unsigned lo = 0x80, hi = 0xBF; /* range of the first of them */
        if (c < 0x80) {
            p++;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;      /* overlong below U+0800 */
            else if (c == 0xED) hi = 0x9F; /* surrogates */
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;      /* overlong below U+10000 */
            else if (c == 0xF4) hi = 0x8F; /* past U+10FFFF */
        } else {
            return 0; /* a continuation byte, C0, C1 or F5 to FF */
        }
        p++;
        for (int k = 0; k < more; k++, p++) {
            if (*p < lo || *p > hi) return 0; /* also the terminating NUL */
            // Only the first continuation byte has a narrowed range; later ones may be anything
            // from 80 to BF.
            lo = 0x80, hi = 0xBF;
        }
    }
    return 1;
}

/* ========================================================================
** Dotted fields
*/

/* The one split behind the three field operations: which part of text,
** split at the first (or last) sep, goes out. */
enum class Kel_Field { head, tail, strip_tail };

// With "a.b.c" and ".", head gives "a", tail "b.c" and strip_tail "a.b". Returns 1 when sep was
// found and 0 when not; then tail is empty and the other two give the whole text. A part that does
// not fit out gives -1 in either case. The input is copied before out is written, so out may be
// the same buffer as text.
static int kel_field(const char *text, const char *sep, char *out, size_t out_size,
                     Kel_Field which) {
    std::string t = kel_nz(text), s = kel_nz(sep);
    size_t hit = std::string::npos;
    if (!s.empty()) hit = which == Kel_Field::strip_tail ? t.rfind(s) : t.find(s);
    std::string part;
    if (hit == std::string::npos) part = which == Kel_Field::tail ? std::string() : t;
    else if (which == Kel_Field::tail) part = t.substr(hit + s.size());
    else part = t.substr(0, hit);
    if (kel_copy_out(part, out, out_size) < 0) return -1;
    return hit == std::string::npos ? 0 : 1;
}

extern "C" int Kel_Str_Head_Field(const char *text, const char *sep, char *out, size_t out_size) {
    return kel_field(text, sep, out, out_size, Kel_Field::head);
}
extern "C" int Kel_Str_Tail_Field(const char *text, const char *sep, char *out, size_t out_size) {
    return kel_field(text, sep, out, out_size, Kel_Field::tail);
}
extern "C" int Kel_Str_Strip_Tail_Field(const char *text, const char *sep, char *out,
                                        size_t out_size) {
    return kel_field(text, sep, out, out_size, Kel_Field::strip_tail);
}

/* ========================================================================
** Numbers
*/

/* Length of the decimal number at p (see kel.h for the syntax), or 0.
** integer_only accepts a sign and digits alone. */
static size_t kel_number_len(const char *p, bool integer_only) {
    // Digits are counted on both sides of the point together, so "5." and ".5" are numbers but "."
    // and "+" are not.
    size_t i = 0, digits = 0;
    if (p[i] == '+' || p[i] == '-') i++;
    while (std::isdigit((unsigned char)p[i])) i++, digits++;
    if (integer_only) return digits ? i : 0;
    if (p[i] == '.') {
        i++;
        while (std::isdigit((unsigned char)p[i])) i++, digits++;
    }
    if (!digits) return 0;
    if (p[i] == 'e' || p[i] == 'E') {
        // The exponent is looked at through j and taken only if a digit follows: "2e+x" has length
        // 1, and the "e+x" is left to the caller as trailing text.
        size_t j = i + 1;
        if (p[j] == '+' || p[j] == '-') j++;
        if (std::isdigit((unsigned char)p[j])) {
            while (std::isdigit((unsigned char)p[j])) j++;
            i = j;
        }
    }
    return i;
}

static const char *kel_skip_blanks(const char *p) {
    while (std::isspace((unsigned char)*p)) p++;
    return p;
}

/* The number at the start of p converted, or false when none or out of
** range.  *end gets the first character after it. */
static bool kel_read_double(const char *p, double *value, const char **end) {
    size_t len = kel_number_len(p, false);
    if (!len) return false;
    // Converting a copy of the measured stretch keeps strtod to this syntax. Given "0x10" directly
    // it could read a hexadecimal 16; here only the "0" is converted and end points at the "x".
    std::string num(p, len);
    errno = 0;
    double v = std::strtod(num.c_str(), nullptr);
    // ERANGE is also set on underflow, so only an infinite result is refused; a number too small
    // for a double is accepted as the tiny value or zero that strtod gives.
    if (errno == ERANGE && std::isinf(v)) return false;
    if (!std::isfinite(v)) return false;
    *value = v;
    *end = p + len;
    return true;
}

extern "C" int Kel_Str_Is_Double(const char *text) {
    const char *p = kel_skip_blanks(kel_nz(text)), *end;
    double v;
    if (!kel_read_double(p, &v, &end)) return 0;
    return *kel_skip_blanks(end) == '\0' ? 1 : 0;
}

// Unlike Kel_Str_Is_Double, blanks before or after the number make the answer 0.
extern "C" int Kel_Str_Is_Double_Strict(const char *text) {
    const char *p = kel_nz(text), *end;
    double v;
    if (!kel_read_double(p, &v, &end)) return 0;
    return *end == '\0' ? 1 : 0;
}

/* The integer at the start of p, clamped; false when none.  *fits tells
** whether it was in range. */
static bool kel_read_int(const char *p, long long *value, bool *fits, const char **end) {
    size_t len = kel_number_len(p, true);
    if (!len) return false;
    std::string num(p, len);
    errno = 0;
    // strtoll saturates on overflow, so even a number of many digits arrives at the clamping below
    // with the right sign. "5000000000" becomes 2147483647 with fits false.
    long long v = std::strtoll(num.c_str(), nullptr, 10);
    *fits = errno != ERANGE && v >= INT32_MIN && v <= INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    if (v > INT32_MAX) v = INT32_MAX;
    *value = v;
    *end = p + len;
    return true;
}

extern "C" int Kel_Str_Is_Integer(const char *text) {
    const char *p = kel_skip_blanks(kel_nz(text)), *end;
    long long v;
    bool fits;
    if (!kel_read_int(p, &v, &fits, &end) || !fits) return 0;
    return *kel_skip_blanks(end) == '\0' ? 1 : 0;
}

extern "C" int Kel_Str_Is_Integer_Strict(const char *text) {
    const char *p = kel_nz(text), *end;
    long long v;
    bool fits;
    if (!kel_read_int(p, &v, &fits, &end) || !fits || p[0] == ' ' || p[0] == '\t') return 0;
    return *end == '\0' ? 1 : 0;
}

static bool kel_hex_digit(char c) { return isxdigit(static_cast<unsigned char>(c)) != 0; }

// A marker is required: "0x1F" and "1Fh" pass, "1F" does not. The length tests ensure at least one
// digit beside the marker, so "0x" and "h" fail.
extern "C" int Kel_Str_Is_Hexidecimal_Strict(const char *text) {
    const char *p = kel_nz(text);
    size_t n = strlen(p), from = 0, to = n;
    if (n > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) from = 2;
    else if (n > 1 && (p[n - 1] == 'h' || p[n - 1] == 'H')) to = n - 1;
    else return 0;
    for (size_t i = from; i < to; i++)
        if (!kel_hex_digit(p[i])) return 0;
    return 1;
}

extern "C" int Kel_Str_Is_Binary_Strict(const char *text) {
    const char *p = kel_nz(text);
    if (!*p) return 0;
    for (; *p; p++)
        if (*p != '0' && *p != '1') return 0;
    return 1;
}

// Text after the number is ignored, so "12 mm" gives 12 and "2.9" gives 2. Out of range input is
// clamped to the int limits, and 0 is also the answer when there is no number.
extern "C" int Kel_Str_To_Int(const char *text) {
    const char *end;
    long long v;
    bool fits;
    return kel_read_int(kel_skip_blanks(kel_nz(text)), &v, &fits, &end) ? (int)v : 0;
}

// Out of range input is not clamped as in Kel_Str_To_Int: "1e999" gives 0.0, the same as text
// without a number.
extern "C" double Kel_Str_To_Double(const char *text) {
    const char *end;
    double v;
    return kel_read_double(kel_skip_blanks(kel_nz(text)), &v, &end) ? v : 0.0;
}

// out must hold KELC_NUM_TEXT_SIZE bytes. 0.1 stops at 15 digits as "0.1", while 0.1 + 0.2 needs
// 17 and becomes "0.30000000000000004". Values that are not finite skip to the printf loop.
extern "C" char *Kel_Str_From_Double(double value, char *out) {
    /* The shortest of %.15g .. %.17g that reads back exactly, written and
    ** read back by the character conversions (as printf's %.*g writes and
    ** strtod reads, without their locale and stream work). */
    if (std::isfinite(value)) {
        for (int prec = 15; prec <= 17; prec++) {
            auto w = std::to_chars(out, out + KELC_NUM_TEXT_SIZE - 1, value, std::chars_format::general, prec);
            if (w.ec != std::errc()) break;
            *w.ptr = '\0';
            double back = 0;
            auto r = std::from_chars(out, w.ptr, back);
            // Seventeen significant digits identify any double, so the last round needs no
            // comparison.
            if (prec == 17 || (r.ec == std::errc() && back == value)) return out;
        }
    }
    for (int prec = 15; prec <= 17; prec++) {
        std::snprintf(out, KELC_NUM_TEXT_SIZE, "%.*g", prec, value);
        if (prec == 17 || std::strtod(out, nullptr) == value) break;
    }
    return out;
}

// Refuses infinities and NaN, leaving an empty string in out, so that a caller storing the text
// never stores "inf" or "nan".
extern "C" int Kel_Strict_Str_From_Double(double value, char *out) {
    if (!out) return -1;
    if (!std::isfinite(value)) {
        out[0] = '\0';
        return -1;
    }
    Kel_Str_From_Double(value, out);
    return 1;
}

extern "C" char *Kel_Str_From_Int(int value, char *out) {
    std::snprintf(out, KELC_NUM_TEXT_SIZE, "%d", value);
    return out;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
extern "C" double Kel_Round_Double(double value) { return std::round(value); }
extern "C" double Kel_Pow(double base, double exponent) { return std::pow(base, exponent); }
// The decimal exponent of the first digit: 1234 gives 3 and 0.05 gives -2. Zero, infinities and
// NaN give 0, the same as values from 1 up to 10.
extern "C" int Kel_Mag_Ord(double value) {
    double m = std::fabs(value);
    if (!(m > 0) || !std::isfinite(m)) return 0;
    int e = static_cast<int>(std::floor(std::log10(m)));
    /* log10 may land one off near a power of ten. */
    if (std::pow(10.0, e) > m) e--;
    else if (std::pow(10.0, e + 1) <= m) e++;
    return e;
}
// A comparison with NaN is false, so if either argument is NaN, b is returned; Kel_Max_Double does
// the same.
extern "C" double Kel_Min_Double(double a, double b) { return a < b ? a : b; }
extern "C" double Kel_Max_Double(double a, double b) { return a > b ? a : b; }
extern "C" double Kel_Abs_Val(double value) { return std::fabs(value); }

// Cuts value to the given number of digits as an integer mantissa times a power of ten, toward
// zero. For 1234.5 and 3 digits, exp10 is 3, p is 1 and scaled is 123.45, giving 123 and power 1,
// that is 1230.
extern "C" int Kel_Na_Dbl_Signif_Truncate(double value, int digits, double *mantissa, int *power) {
    if (!std::isfinite(value) || digits < 1) return -1;
    if (value == 0.0) {
        *mantissa = 0.0;
        *power = 0;
        return 1;
    }
    int exp10 = (int)std::floor(std::log10(std::fabs(value))); /* of the first digit */
    int p = exp10 - (digits - 1);
    double scaled = value / std::pow(10.0, p);
    /* Decimal fractions are rarely exact in binary: a value that is an
    ** integer but for rounding noise is that integer, not one less. */
    double nearest = std::round(scaled);
    // The tolerance is relative: 28.999999999999996 becomes 29, while 28.9 is cut to 28.
    double m =
        std::fabs(scaled - nearest) <= 1e-9 * std::fabs(scaled) ? nearest : std::trunc(scaled);
    // Rounding to the nearest integer can also add a digit: 999.9999999999 with 3 digits becomes
    // 1000, which is brought back to 100 with the power raised by one.
    if (std::fabs(m) >= std::pow(10.0, digits)) { /* log10 rounded up a digit */
        m = std::trunc(m / 10.0);
        p++;
    }
    *mantissa = m;
    *power = p;
    return 1;
}

extern "C" double Kel_Na_Pt_Distance(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

// Gives the vector from the point to its foot on the infinite line through A and B, and returns 1
// only if the foot lies between them, ends included. For point (1,2), A (0,0) and B (4,0), t is
// 0.25 and the vector (0,-2). If A equals B there is no direction: the vector is zero and the
// answer 0.
extern "C" int Kel_Na_Pt_Line_Normal(double x0, double y0, double ax, double ay, double bx,
                                     double by, double *dx, double *dy) {
    double ux = bx - ax, uy = by - ay;
    double len2 = ux * ux + uy * uy;
    if (len2 == 0.0) {
        *dx = *dy = 0.0;
        return 0;
    }
    double t = ((x0 - ax) * ux + (y0 - ay) * uy) / len2; /* foot = A + t (B - A) */
    *dx = ax + t * ux - x0;
    *dy = ay + t * uy - y0;
    return t >= 0.0 && t <= 1.0 ? 1 : 0;
}

// The new copy is made before the old text is freed, so text may point into *slot, and a failed
// allocation leaves the slot unchanged. A null text empties the slot. The old text is released
// with Kel_Free_Memory, so it must come from the matching allocator.
extern "C" int Kel_Str_Dyn_Replace(char **slot, const char *text) {
    if (!slot) return -1;
    char *copy = nullptr;
    if (text) {
        size_t n = strlen(text);
        copy = static_cast<char *>(Kel_Alloc_Memory(n + 1));
        if (!copy) return -1;
        memcpy(copy, text, n + 1);
    }
    Kel_Free_Memory(*slot);
    *slot = copy;
    return 1;
}

// Takes the first identifier in the text: "12 ab_3+c" gives "ab_3". Leading digits are skipped
// because a word cannot start with one. A word too long for out is cut and still reported as 1;
// without any word out is empty and the answer 0.
extern "C" int Kel_Extract_Sub_String(const char *text, char *out, size_t out_size) {
    if (!out || out_size == 0) return 0;
    out[0] = '\0';
    if (!text) return 0;
    auto word_start = [](char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const char *p = text;
    while (*p && !word_start(*p)) p++;
    if (!*p) return 0;
    size_t n = 0;
    while (word_start(p[n]) || (p[n] >= '0' && p[n] <= '9')) n++;
    if (n >= out_size) n = out_size - 1;
    memcpy(out, p, n);
    out[n] = '\0';
    return 1;
}
