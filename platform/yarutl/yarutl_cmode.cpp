/*
** Capture-mode texts: "<mode>[/<part>]...", parts separated by "/"
** (docs/capture-mode-text.md).
*/
#include "yarutl_cmode.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "kel.h"

// Turns capture-mode texts into numbers and back, with these two tables as the shared vocabulary.
// pb_cmode_parse looks names up in them and returns their positions; pb_cmode_format takes
// positions and writes the names. Reordering a table therefore changes the meaning of stored
// indexes, and index 2, "bucket", is also tested by number in pb_cmode_format.
extern "C" const char *const PbI_Cmode_Strings[PBC_CMODE_COUNT] = {"normal", "sample", "bucket",
                                                                  "glitch removal"};
// A name here must not hold a "/", because the parser splits the text there before it looks names
// up; hence "sum_time".
extern "C" const char *const PbI_Bmode_Strings[PBC_BMODE_COUNT] = {
    "mean", "sample mean", "sum", "sum_time", "count", "min value", "max value"};

namespace {

// Strips spaces only, not tabs. A text of nothing but spaces gives "".
std::string trimmed(const std::string &s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

int index_of(const char *const *names, int count, const std::string &name) {
    for (int i = 0; i < count; i++)
        if (name == names[i]) return i;
    return -1;
}

/* "<word> <number> <unit>" into number, or false. */
bool numbered(const std::string &part, const char *word, const char *unit, std::string *number) {
    size_t w = strlen(word), u = strlen(unit);
    // The 2 stands for the space after the word and one more character. It keeps the length taken
    // below from going under zero: "every values" has 12 characters where 5 + 6 + 2 = 13 are
    // needed.
    if (part.size() < w + u + 2 || part.compare(0, w, word) != 0 || part[w] != ' ') return false;
    if (u && (part.compare(part.size() - u, u, unit) != 0 || part[part.size() - u - 1] != ' '))
        return false;
    *number = trimmed(part.substr(w + 1, part.size() - w - 1 - (u ? u + 1 : 0)));
    return !number->empty();
}

} // namespace

extern "C" int pb_cmode_parse(const char *text, int *mode, int *every_values, double *every_seconds,
                              int *total, int *bucket_mode, int *reset) {
    int m = 0, values = 0, tot = 0, bucket = 0;
    double seconds = 0.0;
    // Every return goes through here, so the outputs are written on failure too. The reset flag is
    // not among them: the loop writes it directly.
    auto done = [&](int rc) {
        if (mode) *mode = rc == 1 ? m : 0;
        if (every_values) *every_values = values;
        if (every_seconds) *every_seconds = seconds;
        if (total) *total = tot;
        if (bucket_mode) *bucket_mode = bucket;
        return rc;
    };
    std::vector<std::string> parts;
    std::string all = text ? text : "";
    // At least one part is always stored, so parts[0] exists even for a null or empty text, which
    // then fails as an unknown mode.
    for (size_t from = 0;;) {
        size_t slash = all.find('/', from);
        parts.push_back(trimmed(all.substr(from, slash == std::string::npos ? slash : slash - from)));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    m = index_of(PbI_Cmode_Strings, PBC_CMODE_COUNT, parts[0]);
    if (m < 0) return done(-1);
    // One sampling part and one bucket mode are allowed, in either order; a second of either kind
    // matches no branch and ends in the error. "bucket/every 10 values/sum" gives mode 2, 10
    // values and bucket mode 2.
    bool sampled = false, bucketed = false;
    for (size_t i = 1; i < parts.size(); i++) {
        const std::string &p = parts[i];
        std::string n;
        if (!sampled && numbered(p, "every", "seconds", &n) && Kel_Str_Is_Double(n.c_str())) {
            seconds = Kel_Str_To_Double(n.c_str());
            sampled = true;
        } else if (!sampled && numbered(p, "every", "values", &n) &&
                   Kel_Str_Is_Integer_Strict(n.c_str())) {
            values = Kel_Str_To_Int(n.c_str());
            sampled = true;
        } else if (!sampled && numbered(p, "total", "", &n) &&
                   (n == "default" || Kel_Str_Is_Integer_Strict(n.c_str()))) {
            tot = n == "default" ? PBC_CMODE_DEFAULT_TOTAL : Kel_Str_To_Int(n.c_str());
            sampled = true;
        } else if (!bucketed && index_of(PbI_Bmode_Strings, PBC_BMODE_COUNT, p) >= 0) {
            bucket = index_of(PbI_Bmode_Strings, PBC_BMODE_COUNT, p);
            bucketed = true;
        } else if (p == "reset" || p == "no reset") {
            if (reset) *reset = p == "reset" ? 1 : 0;
        } else {
            return done(-1);
        }
    }
    return done(1);
}

extern "C" void pb_cmode_format(char *text_out, int mode, int every_values, double every_seconds,
                                const char *total_text, int bucket_mode) {
    if (!text_out) return;
    if (mode < 0 || mode >= PBC_CMODE_COUNT) mode = 0;
    if (bucket_mode < 0 || bucket_mode >= PBC_BMODE_COUNT) bucket_mode = 0;
    std::string out = PbI_Cmode_Strings[mode];
    char number[KELC_NUM_TEXT_SIZE];
    // Only one sampling part is written, as the parser accepts no more: seconds win over values,
    // and values over the total.
    if (every_seconds != 0.0)
        out += std::string("/every ") + Kel_Str_From_Double(every_seconds, number) + " seconds";
    else if (every_values != 0)
        out += std::string("/every ") + Kel_Str_From_Int(every_values, number) + " values";
    else if (total_text && *total_text)
        out += std::string("/total ") + total_text;
    if (mode == 2) out += std::string("/") + PbI_Bmode_Strings[bucket_mode];
    // The text is cut at 255 characters plus the terminator, whatever the length of total_text.
    snprintf(text_out, 256, "%s", out.c_str());
}

extern "C" int pb_cmode_default_total(int total) { return total == PBC_CMODE_DEFAULT_TOTAL; }
