/*
** This is the implementation of the nearest names of the host's errors: an
** edit distance over the letters, with names that hold the word (or that
** it holds) counted near whatever their length.
*/
#include "zor_names.h"

#include <algorithm>
#include <cctype>

namespace zor::names {
namespace {

/* Letters to change, add or take away to make b of a, case not counted. */
size_t distance(const std::string &a, const std::string &b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); j++) row[j] = j;
    for (size_t i = 1; i <= a.size(); i++) {
        size_t diagonal = row[0]; /* row[i-1][j-1] */
        row[0] = i;
        for (size_t j = 1; j <= b.size(); j++) {
            size_t above = row[j];
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string lower(std::string text) {
    for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} /* namespace */

std::vector<std::string> nearest(const std::vector<std::string> &names, const std::string &word,
                                 size_t most) {
    const size_t limit = std::max<size_t>(2, word.size() / 3);
    const std::string w = lower(word);
    std::vector<std::pair<size_t, std::string>> near; /* (distance, name) */
    for (const std::string &name : names) {
        if (name == word || name.empty()) continue;
        size_t d = distance(word, name);
        std::string n = lower(name);
        bool holds = !w.empty() && (n.find(w) != std::string::npos || w.find(n) != std::string::npos);
        if (d <= limit || holds) near.emplace_back(d, name);
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    /* Of the names a few letters away only those about as near as the
    ** nearest: one letter off is a slip, four more are another name. */
    std::vector<std::string> out;
    for (size_t i = 0; i < near.size() && out.size() < most; i++) {
        const std::string n = lower(near[i].second);
        bool holds = n.find(w) != std::string::npos || w.find(n) != std::string::npos;
        if (holds || near[i].first <= near[0].first + 1) out.push_back(near[i].second);
    }
    return out;
}

std::string quoted_list(const std::vector<std::string> &names, size_t most) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < most; i++)
        text += (i ? ", \"" : "\"") + names[i] + "\"";
    if (names.size() > most) text += ", …";
    return text;
}

std::string did_you_mean(const std::vector<std::string> &names, const std::string &word) {
    std::vector<std::string> near = nearest(names, word);
    if (near.empty()) return "";
    std::string text = " (did you mean ";
    for (size_t i = 0; i < near.size(); i++)
        text += std::string(i == 0 ? "" : i + 1 == near.size() ? " or " : ", ") + "\"" + near[i] +
                "\"";
    return text + "?)";
}

} /* namespace zor::names */
