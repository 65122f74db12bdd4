/*
** The reader of the topology import's line-based files: records of
** blank-separated words and quoted texts, bounded lines, line numbers in
** every refusal, over the shared line reader (platform/lineread/).
*/
#include <errno.h>
#include <stdlib.h>

#include <cmath>

#include "gaw.h"
#include "lineread.h"

std::string Gaw_Line_Reader::at(const std::string &reason) const {
    return lineread::at(line_, reason);
}

int Gaw_Line_Reader::next(std::vector<std::string> &fields, std::string &why) {
    lineread::Reader in(text_, size_, pos_, line_); /* resumes where the last record ended */
    int r = in.next_words(line_max_, fields, why);
    pos_ = in.pos();
    line_ = in.line();
    return r;
}

int Gaw_Line_Reader::next(std::vector<std::string_view> &fields, std::string &why) {
    lineread::Reader in(text_, size_, pos_, line_);
    int r = in.next_words(line_max_, fields, unescaped_, why);
    pos_ = in.pos();
    line_ = in.line();
    return r;
}

int Gaw_Line_Reader::number(std::string_view field, double limit, double &out) {
    if (field.empty() || field.size() > 64) return -1;
    for (char c : field)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return -1; /* no "inf", "nan" or hexadecimal forms */
    char text[65]; /* the field with its NUL, for strtod */
    field.copy(text, field.size());
    text[field.size()] = '\0';
    char *end = nullptr;
    errno = 0;
    double v = strtod(text, &end);
    if (errno != 0 || end != text + field.size() || !std::isfinite(v) || std::fabs(v) > limit)
        return -1;
    out = v;
    return 1;
}
