/*
** The bounded line reader of our line-based files: lines of a text in
** memory, fields split at tabs or at blanks with quoted texts, and the
** "line N: " refusals.
*/
#include <string.h>

#include "lineread.h"

namespace lineread {

std::string at(int line, std::string_view reason) {
    std::string out = "line " + std::to_string(line) + ": ";
    out.append(reason);
    return out;
}

std::string too_long(size_t line_max) {
    return "the line is longer than " + std::to_string(line_max) + " bytes";
}

static bool is_blank(char c) { return c == ' ' || c == '\t'; }

static bool is_control(unsigned char c) { return c < 0x20 || c == 0x7f; }

std::string words_split(std::string_view line, std::vector<std::string> &fields) {
    fields.clear();
    const char *p = line.data();
    size_t n = line.size(), i = 0;
    while (i < n) {
        if (is_blank(p[i])) {
            i++;
            continue;
        }
        std::string field;
        if (p[i] == '"') {
            i++;
            bool closed = false;
            while (i < n) {
                unsigned char q = static_cast<unsigned char>(p[i]);
                if (q == '"') {
                    closed = true;
                    i++;
                    break;
                }
                if (q == '\\') {
                    if (i + 1 >= n) return "a backslash ends the line";
                    char e = p[i + 1];
                    if (e != '"' && e != '\\') return "unknown escape \\" + std::string(1, e);
                    field += e;
                    i += 2;
                    continue;
                }
                if (is_control(q)) return "a control character in a quoted text";
                field += static_cast<char>(q);
                i++;
            }
            if (!closed) return "a quoted text is not closed";
            if (i < n && !is_blank(p[i])) return "a quoted text runs into a word";
        } else {
            while (i < n && !is_blank(p[i])) {
                unsigned char w = static_cast<unsigned char>(p[i]);
                if (w == '"') return "a double quote inside a word";
                if (is_control(w)) return "a control character";
                field += static_cast<char>(w);
                i++;
            }
        }
        fields.push_back(std::move(field));
    }
    return "";
}

void tabs_split(std::string_view line, std::vector<std::string_view> &fields) {
    fields.clear();
    size_t from = 0;
    for (;;) {
        size_t tab = line.find('\t', from);
        if (tab == std::string_view::npos) {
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
    pos_ += nl ? n + 1 : n;
    if (n > 0 && start[n - 1] == '\r') n--;
    out = std::string_view(start, n);
    line_++;
    return true;
}

int Reader::next_words(size_t line_max, std::vector<std::string> &fields, std::string &why) {
    std::string_view line;
    while (next(line)) {
        if (line.size() > line_max) {
            why = at(too_long(line_max));
            return -1;
        }
        size_t first = 0; /* the first byte that is not a blank */
        while (first < line.size() && is_blank(line[first])) first++;
        if (first == line.size() || line[first] == '#') {
            /* Skipped, yet a NUL byte in it is refused all the same. */
            if (line.find('\0', first) != std::string_view::npos) {
                why = at("a NUL byte");
                return -1;
            }
            continue;
        }
        std::string reason = words_split(line, fields);
        if (!reason.empty()) {
            why = at(reason);
            return -1;
        }
        return 1;
    }
    fields.clear();
    return 0;
}

} // namespace lineread
