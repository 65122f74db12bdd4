/*
** This is the implementation of the host's results descriptions: the
** reader of the text (docs/results-description.md) and the writer of the
** results file it describes, whose points come from vector files.
*/
#include "zor_results.h"
#include "zor_script.h"

#include "kel.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace zor::results {
namespace {

const char kHeader[] = "results description 1";

/* A number word of the OS layer's syntax, finite. */
bool number_word(const std::string &w, double &v) {
    if (w.find('\0') != std::string::npos || !Kel_Str_Is_Double_Strict(w.c_str())) return false;
    v = Kel_Str_To_Double(w.c_str());
    return std::isfinite(v);
}

/* The words after a key: the key's values, or a refusal. */
struct Cursor {
    const std::vector<std::string> &w;
    size_t i;
    std::string why;
    bool take(size_t n, const std::string &key) {
        if (i + n > w.size()) {
            why = "\"" + key + "\" takes " + std::to_string(n) + " value" + (n > 1 ? "s" : "");
            return false;
        }
        return true;
    }
};

int kind_of(const std::string &w) {
    if (w == "object") return kObject;
    if (w == "group") return kGroup;
    if (w == "statistic") return kStatistic;
    if (w == "report") return kReport;
    return 0;
}

int style_of(const std::string &w) {
    static const char *const kNames[] = {"sample-hold", "bar",       "discrete",
                                         "linear",      "square-wave", "bar-chart"};
    for (int i = 0; i < 6; i++)
        if (w == kNames[i]) return i;
    if (w.size() == 1 && w[0] >= '0' && w[0] <= '6') return w[0] - '0';
    return -1;
}

/* The options of a statistic or report line from word i on. */
std::string options(const std::vector<std::string> &w, size_t i, Element &e) {
    Cursor c{w, i, ""};
    while (c.i < w.size()) {
        const std::string key = w[c.i++];
        if (key == "data") {
            if (!c.take(1, key)) return c.why;
            e.data = w[c.i++];
        } else if (key == "annotation") {
            if (!c.take(1, key)) return c.why;
            e.annotation = w[c.i++];
        } else if (key == "units") {
            if (!c.take(1, key)) return c.why;
            const std::string &u = w[c.i++];
            e.units = u == "seconds" ? 0 : u == "months" ? 1 : u == "generic" ? 2 : -1;
            if (e.units < 0) return "unknown units \"" + u + "\" (seconds, months or generic)";
        } else if (key == "style") {
            if (!c.take(1, key)) return c.why;
            e.style = style_of(w[c.i]);
            if (e.style < 0)
                return "unknown style \"" + w[c.i] +
                       "\" (sample-hold, bar, discrete, linear, square-wave, bar-chart or 0 to 6)";
            c.i++;
        } else if (key == "bounds") {
            if (!c.take(2, key)) return c.why;
            if (!number_word(w[c.i], e.lower) || !number_word(w[c.i + 1], e.upper))
                return "bounds must be two numbers";
            if (e.lower > e.upper) return "the lower bound lies above the upper one";
            e.bounds = true;
            c.i += 2;
        } else if (key == "threshold") {
            if (!c.take(2, key)) return c.why;
            const std::string &op = w[c.i];
            e.threshold = op == ">" ? 1 : op == "<" ? 2 : op == ">=" ? 3 : op == "<=" ? 4 : 0;
            if (!e.threshold) return "unknown comparison \"" + op + "\" (>, <, >= or <=)";
            if (!number_word(w[c.i + 1], e.threshold_value)) return "a threshold must be a number";
            c.i += 2;
        } else if (key == "compliance") {
            if (!c.take(3, key)) return c.why;
            if (!number_word(w[c.i], e.compliance) || e.compliance < 0 || e.compliance > 100)
                return "a compliance must be a percentage from 0 to 100";
            e.totals = w[c.i + 1];
            e.violations = w[c.i + 2];
            c.i += 3;
        } else if (key == "summary") {
            if (!c.take(3, key)) return c.why;
            e.sum_min = w[c.i];
            e.sum_max = w[c.i + 1];
            e.sum_sd = w[c.i + 2];
            c.i += 3;
        } else if (key == "enumerated") {
            if (!c.take(1, key)) return c.why;
            e.dictionary = w[c.i++];
            if (e.dictionary.empty()) return "a dictionary name must not be empty";
        } else {
            return "unknown option \"" + key +
                   "\" (data, annotation, units, style, bounds, threshold, compliance, summary "
                   "or enumerated)";
        }
    }
    if (!e.totals.empty() && !e.threshold) return "compliance series need a threshold";
    return "";
}

/* A text the results file can hold: at most 511 bytes of UTF-8. */
std::string text_check(const std::string &what, const std::string &t) {
    if (t.size() > 511) return what + " longer than 511 bytes";
    if (t.find('\0') != std::string::npos || !Kel_Str_Utf8_Valid(t.c_str()))
        return what + " is not UTF-8 text";
    return "";
}

} // namespace

std::string parse(const std::string &text, Description &out) {
    out = Description{};
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    bool header = false, dated = false, timed = false;
    std::vector<int> open; /* kinds of the elements open at each depth */
    auto at = [&](const std::string &why) { return "line " + std::to_string(n) + ": " + why; };
    while (std::getline(in, raw)) {
        n++;
        if (raw.size() > kMaxLine) return at("longer than 65536 characters");
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> w;
        std::string why;
        if (!zor::script::split_words(raw, w, why)) return at(why);
        if (w.empty()) continue;
        if (!header) {
            std::string joined;
            for (const std::string &s : w) joined += (joined.empty() ? "" : " ") + s;
            if (joined != kHeader) {
                if (w.size() >= 2 && w[0] == "results" && w[1] == "description")
                    return at("a results description of another version (this reader reads \"" +
                              std::string(kHeader) + "\")");
                return at("the first line must be \"" + std::string(kHeader) + "\"");
            }
            header = true;
            continue;
        }
        if (w[0] == "date" || w[0] == "time") {
            if (!out.elements.empty()) return at("\"" + w[0] + "\" must come before the elements");
            bool &given = w[0] == "date" ? dated : timed;
            if (w.size() != 2) return at("\"" + w[0] + "\" takes one text (quote it)");
            if (given) return at("a second \"" + w[0] + "\"");
            if ((why = text_check("the " + w[0], w[1])) != "") return at(why);
            (w[0] == "date" ? out.date : out.time) = w[1];
            given = true;
            continue;
        }
        /* An element: its depth by two blanks a level. */
        size_t lead = raw.find_first_not_of(' ');
        if (raw[lead] == '\t') return at("indent with blanks, two a level, not tabs");
        if (lead % 2) return at("an indent of " + std::to_string(lead) + " blanks (two a level)");
        Element e;
        e.line = n;
        e.depth = static_cast<int>(lead / 2);
        e.kind = kind_of(w[0]);
        if (!e.kind)
            return at("unknown word \"" + w[0] + "\" (object, group, statistic, report, date or time)");
        if (e.depth > static_cast<int>(open.size()))
            return at("indented deeper than one level below the line before");
        if (e.depth >= kMaxDepth) return at("more than 32 levels");
        if (out.elements.size() >= kMaxElements) return at("more than 100000 elements");
        if (w.size() < 2) return at("\"" + w[0] + "\" needs a name");
        e.name = w[1];
        if (e.name.empty()) return at("an empty name");
        if ((why = text_check("the name", e.name)) != "") return at(why);
        open.resize(static_cast<size_t>(e.depth));
        if (e.kind == kReport && (open.empty() || open.back() != kStatistic))
            return at("a report lies directly below a statistic");
        if (e.kind == kStatistic || e.kind == kReport) {
            if ((why = options(w, 2, e)) != "") return at(why);
            if ((why = text_check("the annotation", e.annotation)) != "") return at(why);
            if ((why = text_check("the dictionary name", e.dictionary)) != "") return at(why);
            if (e.kind == kReport && e.data.empty()) return at("a report needs its data");
        } else if (w.size() > 2) {
            return at("an " + std::string(e.kind == kObject ? "object" : "group") +
                      " takes a name only");
        }
        if (!open.empty() && open.back() == kReport) return at("nothing lies below a report");
        open.push_back(e.kind);
        out.elements.push_back(std::move(e));
    }
    if (!header) return "line " + std::to_string(n) + ": empty: the first line must be \"" +
                        std::string(kHeader) + "\"";
    /* A statistic holds data or reports that do. */
    for (size_t i = 0; i < out.elements.size(); i++) {
        const Element &e = out.elements[i];
        bool reports = i + 1 < out.elements.size() && out.elements[i + 1].kind == kReport &&
                       out.elements[i + 1].depth == e.depth + 1;
        if (e.kind == kStatistic && e.data.empty() && !reports)
            return "line " + std::to_string(e.line) + ": statistic \"" + e.name +
                   "\" has no data and no report";
    }
    return "";
}

} // namespace zor::results
