/*
** The bounded line reader of our line-based files: lines of a text in
** memory, fields split at tabs or at blanks with quoted texts, and the
** "line N: " refusals.
*/
#include <string.h>

#include "lineread.h"

namespace lineread {

// Cuts text held in memory into lines and fields, copying bytes only where an escape forces it.
// Reader::next takes one line and moves the position and the line count; next_record bounds and
// filters the lines, then hands each remaining one to words_split. A refusal travels back as a
// string, where empty means success, and gains its line number on the way out. Views point into
// the line or the caller's unescaped buffer, so both must outlive the fields.
std::string at(int line, std::string_view reason) {
    std::string out = "line " + std::to_string(line) + ": ";
    out.append(reason);
    return out;
}

std::string too_long(size_t line_max) {
    return "the line is longer than " + std::to_string(line_max) + " bytes";
}

static bool is_blank(char c) { return c == ' ' || c == '\t'; }

/* What a byte is to the field splitter, by bits. */
enum : unsigned char { kBlank = 1, kQuote = 2, kBackslash = 4, kControl = 8 };

// Built at compile time. Bytes above 0x7f keep class 0 and so pass as plain characters.
struct Byte_Classes {
    unsigned char of[256] = {};
    constexpr Byte_Classes() {
        for (int c = 0; c < 0x20; c++) of[c] = kControl;
        of[0x7f] = kControl;
        of[static_cast<unsigned char>(' ')] = kBlank;
        // Must come after the loop, which gives the tab kControl alone.
        of[static_cast<unsigned char>('\t')] = kBlank | kControl; /* ends a word; refused in a text */
        of[static_cast<unsigned char>('"')] = kQuote;
        of[static_cast<unsigned char>('\\')] = kBackslash;
    }
};
constexpr Byte_Classes kClasses;

// Without the cast, a byte such as 0xff could index below the table where char is signed.
static unsigned char class_of(char c) { return kClasses.of[static_cast<unsigned char>(c)]; }

std::string words_split(std::string_view line, std::vector<std::string_view> &fields,
                        std::string &unescaped) {
    fields.clear();
    unescaped.clear();
    // The line's size is enough: an escape takes two bytes and yields one.
    unescaped.reserve(line.size()); /* so that no view into it moves */
    const char *p = line.data();
    const size_t n = line.size();
    size_t i = 0;
    for (;;) {
        while (i < n && (class_of(p[i]) & kBlank)) i++;
        if (i == n) return "";
        if (p[i] != '"') {
            const size_t start = i;
            unsigned char c = 0;
            while (i < n && !((c = class_of(p[i])) & (kBlank | kQuote | kControl))) i++;
            // Blank is tested first because a tab carries the control bit as well, yet ends a
            // word.
            if (i < n && !(c & kBlank))
                return c & kQuote ? "a double quote inside a word" : "a control character";
            fields.emplace_back(p + start, i - start);
            continue;
        }
        /* A quoted text: a view of the line while it holds no escape, else
        ** its text in unescaped. */
        const size_t start = ++i;
        size_t from = std::string::npos; /* where the field starts in unescaped */
        for (;;) {
            const size_t run = i; /* a run of plain characters */
            unsigned char c = 0;
            while (i < n && !((c = class_of(p[i])) & (kQuote | kBackslash | kControl))) i++;
            // Before the first escape nothing is copied here; that stretch is appended once the
            // escape is met.
            if (from != std::string::npos) unescaped.append(p + run, i - run);
            if (i == n) return "a quoted text is not closed";
            if (c & kQuote) break;
            if (c & kControl) return "a control character in a quoted text";
            if (i + 1 >= n) return "a backslash ends the line";
            const char e = p[i + 1];
            if (e != '"' && e != '\\') return "unknown escape \\" + std::string(1, e);
            // For "a\"b" the first escape copies a, then the quote is added and i skips both
            // escape bytes; the next run appends b, giving a"b.
            if (from == std::string::npos) {
                from = unescaped.size();
                unescaped.append(p + start, i - start);
            }
            unescaped += e;
            i += 2;
        }
        if (from == std::string::npos) fields.emplace_back(p + start, i - start);
        else fields.emplace_back(unescaped.data() + from, unescaped.size() - from);
        i++; /* the closing quote */
        // Refuses "a"b and also "a""b": fields need a blank between them.
        if (i < n && !is_blank(p[i])) return "a quoted text runs into a word";
    }
}

std::string words_split(std::string_view line, std::vector<std::string> &fields) {
    std::vector<std::string_view> views;
    std::string unescaped;
    std::string why = words_split(line, views, unescaped);
    // Copies the texts while unescaped, which some views may point into, is still alive.
    fields.assign(views.begin(), views.end());
    return why;
}

void tabs_split(std::string_view line, std::vector<std::string_view> &fields) {
    fields.clear();
    size_t from = 0;
    for (;;) {
        size_t tab = line.find('\t', from);
        if (tab == std::string_view::npos) {
            // After a trailing tab, from equals the line's size, which substr accepts, giving the
            // empty last field.
            fields.push_back(line.substr(from));
            return;
        }
        fields.push_back(line.substr(from, tab - from));
        from = tab + 1;
    }
}

bool Reader::next(std::string_view &out) {
    if (pos_ >= size_) return false;
    const char *start = text_ + pos_;
    const char *nl = static_cast<const char *>(memchr(start, '\n', size_ - pos_));
    size_t n = nl ? static_cast<size_t>(nl - start) : size_ - pos_;
    // Moves on before the carriage return is dropped: for "a\r\n" n is 2, the position advances by
    // 3, and only then does n become 1.
    pos_ += nl ? n + 1 : n;
    if (n > 0 && start[n - 1] == '\r') n--;
    out = std::string_view(start, n);
    line_++;
    return true;
}

// Returns 1, 0 or -1 as next_words does. The reader has already passed a refused line, so another
// call goes on with the one after it.
template <class Split>
static int next_record(Reader &in, size_t line_max, std::string &why, Split split) {
    std::string_view line;
    while (in.next(line)) {
        if (line.size() > line_max) {
            why = in.at(too_long(line_max));
            return -1;
        }
        size_t first = 0; /* the first byte that is not a blank */
        while (first < line.size() && is_blank(line[first])) first++;
        if (first == line.size() || line[first] == '#') {
            /* Skipped, yet a NUL byte in it is refused all the same. */
            if (line.find('\0', first) != std::string_view::npos) {
                why = in.at("a NUL byte");
                return -1;
            }
            continue;
        }
        std::string reason = split(line);
        if (!reason.empty()) {
            why = in.at(reason);
            return -1;
        }
        return 1;
    }
    return 0;
}

int Reader::next_words(size_t line_max, std::vector<std::string> &fields, std::string &why) {
    std::vector<std::string_view> views;
    std::string unescaped;
    int r = next_words(line_max, views, unescaped, why);
    fields.assign(views.begin(), views.end());
    return r;
}

int Reader::next_words(size_t line_max, std::vector<std::string_view> &fields,
                       std::string &unescaped, std::string &why) {
    int r = next_record(*this, line_max, why, [&](std::string_view line) {
        return words_split(line, fields, unescaped);
    });
    // At the end split has not run, so the previous record's fields would still be there.
    if (r == 0) fields.clear();
    return r;
}

} // namespace lineread
