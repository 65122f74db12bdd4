/*
** The reader of the topology import's line-based files: records of
** blank-separated words and quoted texts, bounded lines, line numbers in
** every refusal.
*/
#include <errno.h>
#include <stdlib.h>

#include <cmath>

#include "gaw.h"

std::string Gaw_Line_Reader::at(const std::string &reason) const {
    return "line " + std::to_string(line_) + ": " + reason;
}

/* Splits one line into fields; "" or the reason it is refused. */
static std::string gaw_fields_split(const char *p, size_t n, std::vector<std::string> &fields) {
    fields.clear();
    size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == ' ' || c == '\t') {
            i++;
            continue;
        }
        std::string field;
        if (c == '"') {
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
                if (q < 0x20 || q == 0x7f) return "a control character in a quoted text";
                field += static_cast<char>(q);
                i++;
            }
            if (!closed) return "a quoted text is not closed";
            if (i < n && p[i] != ' ' && p[i] != '\t') return "a quoted text runs into a word";
        } else {
            while (i < n && p[i] != ' ' && p[i] != '\t') {
                unsigned char w = static_cast<unsigned char>(p[i]);
                if (w == '"') return "a double quote inside a word";
                if (w < 0x20 || w == 0x7f) return "a control character";
                field += static_cast<char>(w);
                i++;
            }
        }
        fields.push_back(std::move(field));
    }
    return "";
}

int Gaw_Line_Reader::next(std::vector<std::string> &fields, std::string &why) {
    while (pos_ < size_) {
        line_++;
        size_t start = pos_, end = pos_;
        while (end < size_ && text_[end] != '\n') end++;
        pos_ = end < size_ ? end + 1 : end;
        size_t n = end - start;
        if (n > 0 && text_[start + n - 1] == '\r') n--;
        if (n > line_max_) {
            why = at("the line is longer than " + std::to_string(line_max_) + " bytes");
            return -1;
        }
        const char *p = text_ + start;
        size_t first = 0;
        while (first < n && (p[first] == ' ' || p[first] == '\t')) first++;
        if (first == n || p[first] == '#') {
            for (size_t k = first; k < n; k++)
                if (p[k] == '\0') {
                    why = at("a NUL byte");
                    return -1;
                }
            continue;
        }
        std::string reason = gaw_fields_split(p, n, fields);
        if (!reason.empty()) {
            why = at(reason);
            return -1;
        }
        return 1;
    }
    fields.clear();
    return 0;
}

int Gaw_Line_Reader::number(const std::string &field, double limit, double &out) {
    if (field.empty() || field.size() > 64) return -1;
    for (char c : field)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return -1; /* no "inf", "nan" or hexadecimal forms */
    char *end = nullptr;
    errno = 0;
    double v = strtod(field.c_str(), &end);
    if (errno != 0 || end != field.c_str() + field.size() || !std::isfinite(v) ||
        std::fabs(v) > limit)
        return -1;
    out = v;
    return 1;
}
