/*
** This is the implementation of the host's results descriptions: the
** reader of the text (docs/results-description.md) and the writer of the
** results file it describes, whose points come from vector files.
*/
#include "zor_results.h"
#include "zor_filter.h"
#include "zor_script.h"

#include "kel.h"
#include "ve.h"
#include "yarutl_ov.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace zor::results {
namespace {

// Turns a line-based text description into a results file in two stages. parse reads the text into
// a flat list of elements in file order, with nesting kept as a depth number, and opens no other
// file. write then walks that list, adds each element to a writer under its parent, loads the
// vector files the element names and saves at the end. Helpers report failure as a non-empty text
// without a position; parse and write put the line in front. The first failure ends the work.
const char kHeader[] = "results description 1";

/* A number word of the OS layer's syntax, finite. */
bool number_word(const std::string &w, double &v) {
    // c_str() ends at a NUL, so a word holding one would be judged by its front part alone. The
    // strict check covers the whole word, and isfinite then turns away infinities and NaN, which
    // would upset the range comparisons in options.
    if (w.find('\0') != std::string::npos || !Kel_Str_Is_Double_Strict(w.c_str())) return false;
    v = Kel_Str_To_Double(w.c_str());
    return std::isfinite(v);
}

/* The words after a key: the key's values, or a refusal. */
struct Cursor {
    // A reference: the word list must outlive the cursor.
    const std::vector<std::string> &w;
    // Index of the next unread word. take checks but doesn't advance it; the caller steps over the
    // values once it has used them.
    size_t i;
    std::string why;
    bool take(size_t n, const std::string &key) {
        // For the words statistic, x, bounds, 1 the key leaves i at 3; 3 + 2 is more than 4, so
        // "bounds" is refused for lack of values.
        if (i + n > w.size()) {
            why = "\"" + key + "\" takes " + std::to_string(n) + " value" + (n > 1 ? "s" : "");
            return false;
        }
        return true;
    }
};

// 0 can mean "no such kind" because the Kind values start at 2.
int kind_of(const std::string &w) {
    if (w == "object") return kObject;
    if (w == "group") return kGroup;
    if (w == "statistic") return kStatistic;
    if (w == "report") return kReport;
    return 0;
}

// Gives the style's number, or -1 for an unknown word. A name's place in the table is its number,
// so the order matters: "linear" gives 3, the default in Element.
int style_of(const std::string &w) {
    static const char *const kNames[] = {"sample-hold", "bar",       "discrete",
                                         "linear",      "square-wave", "bar-chart"};
    for (int i = 0; i < 6; i++)
        if (w == kNames[i]) return i;
    // A single digit is taken as the number itself. 6 is accepted here although the table has
    // names for 0 to 5 only.
    if (w.size() == 1 && w[0] >= '0' && w[0] <= '6') return w[0] - '0';
    return -1;
}

/* The options of a statistic or report line from word i on. */
std::string options(const std::vector<std::string> &w, size_t i, Element &e) {
    Cursor c{w, i, ""};
    // Each turn takes one key and its values, in any order. A key given twice overwrites its
    // earlier values. On a refusal e may be half filled, and parse then returns without adding it
    // to the list.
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
            // -1 marks an unknown word and is refused on the next line, so it never reaches an
            // element in the list.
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
            // Equal bounds pass; only a reversed pair is refused.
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
            // These are names of vector files. They are opened later, by element_vector, so a
            // missing file shows up in write and not in parse.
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
    // Checked after the loop so that "compliance" may stand before "threshold" on the line.
    if (!e.totals.empty() && !e.threshold) return "compliance series need a threshold";
    return "";
}

/* A text the results file can hold: at most 511 bytes of UTF-8. */
std::string text_check(const std::string &what, const std::string &t) {
    // size() counts bytes, not characters: 300 two-byte letters make 600 bytes and are refused.
    if (t.size() > 511) return what + " longer than 511 bytes";
    if (t.find('\0') != std::string::npos || !Kel_Str_Utf8_Valid(t.c_str()))
        return what + " is not UTF-8 text";
    return "";
}

} // namespace

std::string parse(const std::string &text, Description &out) {
    // Clears what an earlier call left, since elements are appended and the order checks below ask
    // whether the list is empty.
    out = Description{};
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    bool header = false, dated = false, timed = false;
    std::vector<int> open; /* kinds of the elements open at each depth */
    // Captures n by reference, so the message carries the number of the line being read when it is
    // called.
    auto at = [&](const std::string &why) { return "line " + std::to_string(n) + ": " + why; };
    while (std::getline(in, raw)) {
        n++;
        // Measured before the carriage return is dropped, so that character counts towards the
        // limit.
        if (raw.size() > kMaxLine) return at("longer than 65536 characters");
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> w;
        std::string why;
        if (!zor::script::split_words(raw, w, why)) return at(why);
        // Blank and comment lines are skipped but still counted in n, and they may come before the
        // header.
        if (w.empty()) continue;
        if (!header) {
            std::string joined;
            // Joining the words with single blanks lets the header carry extra spacing: "results
            // description   1" still matches.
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
            // A reference to the flag of the word at hand, so setting it below marks the right
            // one. The flag is needed because an empty text is a valid value and couldn't show
            // that the word was given.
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
        // w holds a word, so raw has a non-blank character and lead is a valid index. A tab after
        // some blanks is caught here too.
        if (raw[lead] == '\t') return at("indent with blanks, two a level, not tabs");
        if (lead % 2) return at("an indent of " + std::to_string(lead) + " blanks (two a level)");
        Element e;
        e.line = n;
        e.depth = static_cast<int>(lead / 2);
        e.kind = kind_of(w[0]);
        if (!e.kind)
            return at("unknown word \"" + w[0] + "\" (object, group, statistic, report, date or time)");
        // open holds the previous element and its ancestors, so its size is the previous depth
        // plus one, the deepest level allowed now. It starts empty, so the first element must have
        // depth 0.
        if (e.depth > static_cast<int>(open.size()))
            return at("indented deeper than one level below the line before");
        // Depth counts from 0, so 31 is the deepest level accepted.
        if (e.depth >= kMaxDepth) return at("more than 32 levels");
        if (out.elements.size() >= kMaxElements) return at("more than 100000 elements");
        if (w.size() < 2) return at("\"" + w[0] + "\" needs a name");
        e.name = w[1];
        if (e.name.empty()) return at("an empty name");
        if ((why = text_check("the name", e.name)) != "") return at(why);
        // Cuts the list back to this element's ancestors, so that open.back() is its parent in the
        // checks below. After object, statistic, report at depths 0, 1, 2, a line of depth 1
        // leaves just the object.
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
        // Stops an object, group or statistic under a report; a report there was already refused
        // above, its parent not being a statistic.
        if (!open.empty() && open.back() == kReport) return at("nothing lies below a report");
        open.push_back(e.kind);
        out.elements.push_back(std::move(e));
    }
    if (!header) return "line " + std::to_string(n) + ": empty: the first line must be \"" +
                        std::string(kHeader) + "\"";
    /* A statistic holds data or reports that do. */
    for (size_t i = 0; i < out.elements.size(); i++) {
        const Element &e = out.elements[i];
        // This needs a second pass, as reports follow their statistic. The element right after it
        // is the one looked at; a report in the list has data, since the loop above refuses one
        // without.
        bool reports = i + 1 < out.elements.size() && out.elements[i + 1].kind == kReport &&
                       out.elements[i + 1].depth == e.depth + 1;
        if (e.kind == kStatistic && e.data.empty() && !reports)
            return "line " + std::to_string(e.line) + ": statistic \"" + e.name +
                   "\" has no data and no report";
    }
    return "";
}

} // namespace zor::results

/* ------------------------------------------------------------------------
** Writing the results file
*/
namespace zor::results {
namespace {

/* The folder of a path, with its slash ("" for a bare name). */
std::string folder_of(const std::string &path) {
    // "runs/a/desc.txt" gives "runs/a/", ready to have a name put straight after it.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string beside(const std::string &dir, const std::string &name) {
    // An absolute name is kept as it is; others are taken from the description's folder, not the
    // current one.
    return !name.empty() && name[0] == '/' ? name : dir + name;
}

/* The vector of an element: its data with the element's options. */
std::string element_vector(const Element &e, const std::string &dir, VeT_Vector **out) {
    // On success the caller receives the vector and must destroy it. On failure the vector is
    // destroyed here and *out is left as it was.
    std::string why;
    VeT_Vector *v = zor::filter::vector_read(beside(dir, e.data), why);
    if (!v) return e.data + ": " + why;
    v->time_units = e.units;
    v->draw_style = e.style;
    // Without declared bounds both limits are set to VeC_Unset, because the element's own 0 and 0
    // would look like real bounds.
    v->lower_bound = e.bounds ? e.lower : VeC_Unset;
    v->upper_bound = e.bounds ? e.upper : VeC_Unset;
    v->thresh_kind = e.threshold;
    v->thresh_value = e.threshold_value;
    v->compliance_pct = e.compliance;
    /* A series: the ordinates of a vector file of as many points. */
    auto series = [&](const std::string &name, double *into) -> std::string {
        std::string w;
        VeT_Vector *s = zor::filter::vector_read(beside(dir, name), w);
        if (!s) return name + ": " + w;
        std::string bad;
        // The lengths must agree because the copy below fills an array belonging to v with
        // s->length values. A series of 99 points for data of 100 is refused with both counts in
        // the text.
        if (s->length != v->length)
            bad = name + " has " + std::to_string(s->length) + " points, its data " +
                  std::to_string(v->length);
        else if (s->length > 0)
            std::copy(s->ordinates, s->ordinates + s->length, into);
        Ve_Destroy(s);
        return bad;
    };
    std::string bad;
    if (!e.totals.empty()) {
        // The allocation goes first, since series copies directly into v's arrays. Each later step
        // runs only while bad is empty, so the first failure is the one reported.
        if (Ve_Alloc_Bucket_Summary(v) != 1) bad = "no memory for the compliance series";
        if (bad.empty()) bad = series(e.totals, v->thresh_totals);
        if (bad.empty()) bad = series(e.violations, v->thresh_violations);
    }
    if (bad.empty() && !e.sum_min.empty()) {
        v->vector_type = VeC_Type_Summary;
        if (Ve_Alloc_Summary(v) != 1) bad = "no memory for the summary series";
        if (bad.empty()) bad = series(e.sum_min, v->sum_min);
        if (bad.empty()) bad = series(e.sum_max, v->sum_max);
        if (bad.empty()) bad = series(e.sum_sd, v->sum_stddev);
    }
    if (bad.empty() && !e.dictionary.empty()) {
        v->vector_type = VeC_Type_Enumerated;
        if (Kel_Str_Dyn_Replace(&v->dict_name, e.dictionary.c_str()) != 1)
            bad = "no memory for the dictionary name";
    }
    if (!bad.empty()) {
        Ve_Destroy(v);
        return bad;
    }
    *out = v;
    return "";
}

} // namespace

std::string write(const std::string &description_path, const std::string &ov_path) {
    /* A regular file only: a FIFO's open would wait for ever, /dev/zero
    ** never ends. */
    char refused[256];
    size_t size = 0;
    char *block = Kel_File_Read_Regular(description_path.c_str(), KELC_FILE_READ_MAX, &size,
                                        refused, sizeof refused);
    if (!block)
        return "cannot read \"" + description_path + "\"" +
               (errno == ENOENT ? std::string() : std::string(": ") + refused);
    // Built with the size, so a NUL byte in the file stays in the text and parse can refuse its
    // line instead of stopping there.
    std::string text(block, size);
    Kel_Free_Memory(block);
    Description d;
    std::string why = parse(text, d);
    if (!why.empty()) /* "line N: ..." as "<file>:N: ..." */
        return description_path + ":" + why.substr(5, why.find(':') - 5) + why.substr(why.find(':'));
    const std::string dir = folder_of(description_path);
    OvT_Writer *w = Ov_Writer_Create(d.date.empty() ? nullptr : d.date.c_str(),
                                     d.time.empty() ? nullptr : d.time.c_str());
    if (!w) return "no memory for the results file";
    std::vector<int> parents; /* the element index open at each depth */
    for (const Element &e : d.elements) {
        auto at = [&](const std::string &s) {
            return description_path + ":" + std::to_string(e.line) + ": " + s;
        };
        // Depth 0 hangs from index 0, the root. Deeper elements find their parent one level up,
        // which exists because parse lets the depth grow by one at a time.
        const int parent = e.depth == 0 ? 0 : parents[static_cast<size_t>(e.depth - 1)];
        const int index = Ov_Writer_Element_Add(w, parent, e.kind, e.name.c_str(),
                                                e.annotation.empty() ? nullptr : e.annotation.c_str());
        if (index < 0) why = at("the results file refuses the element \"" + e.name + "\"");
        // Drops the indexes of finished branches, so the push puts this element at position
        // e.depth. A negative index may be pushed too, but the loop then breaks before a child can
        // use it.
        parents.resize(static_cast<size_t>(e.depth));
        parents.push_back(index);
        if (why.empty() && !e.data.empty()) {
            VeT_Vector *v = nullptr;
            std::string bad = element_vector(e, dir, &v);
            if (!bad.empty()) why = at(bad);
            else if (Ov_Writer_Vector_Set(w, index, v) != 1) why = at("no memory for its points");
            Ve_Destroy(v);
        }
        if (!why.empty()) break;
    }
    // Reached with an empty why only when every element was added, so a faulty description never
    // touches ov_path.
    if (why.empty() && Ov_Writer_Write_Path(w, ov_path.c_str()) != 1)
        why = "cannot write \"" + ov_path + "\"";
    Ov_Writer_Destroy(w);
    return why;
}

} // namespace zor::results
