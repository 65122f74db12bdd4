/*
** The drawing template reader, the command line and the drawing text of
** the diagram export program.
*/
#include "vst_template.h"

#include <cmath>
#include <cstddef>
#include <set>
#include <utility>

#include "kel.h"

namespace vst {
namespace {

// Turns the template's text and the program's argument words into checked values, and those into
// the text of the drawing. parse goes through the template line by line, parse_args through the
// words two at a time. Each fills a local result and moves it to *out after its last check, so a
// refusal leaves the caller's object alone. Both measure lengths with inches, which gives template
// sizes and page sizes the same bounds. drawing_text checks nothing itself and relies on both
// readers having refused line breaks inside a value.
std::vector<std::string> words_of(const std::string &line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
        size_t b = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') i++;
        // Blanks at the end of a line leave i equal to b. Without this test an empty word would be
        // added, and parse reads the first character of the first word unchecked.
        if (i > b) words.push_back(line.substr(b, i - b));
    }
    return words;
}

/* A number of inches from 0 (or above 0 when positive is set) to kMaxInches. */
bool inches(const std::string &text, bool positive, double *value) {
    // The whole text has to be a number before it is converted, so "1x" is refused instead of
    // being read as 1.
    if (!Kel_Str_Is_Double_Strict(text.c_str())) return false;
    double v = Kel_Str_To_Double(text.c_str());
    // A NaN compares false with every bound and would pass the other tests, so isfinite is needed.
    // 100 itself is still accepted.
    if (!std::isfinite(v) || v < 0 || (positive && v == 0) || v > kMaxInches) return false;
    *value = v;
    return true;
}

// Plain ASCII ranges keep the answer independent of the locale. Blanks cannot occur in a name
// anyway, since the line was split at them.
bool name_ok(const std::string &name) {
    if (name.empty() || name.size() > kMaxName) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

// The result is a string of its own, so the local buffer does not outlive its use.
std::string number_text(double v) {
    char buf[KELC_NUM_TEXT_SIZE];
    Kel_Str_From_Double(v, buf);
    return buf;
}

} // namespace

bool parse(const std::string &text, Template *out, std::string *error) {
    auto fail = [&](size_t line_no, const std::string &what) {
        *error = line_no ? "line " + std::to_string(line_no) + ": " + what : what;
        return false;
    };
    // Comes before any scanning, so an oversized text costs no work. Exactly 1048576 bytes still
    // pass.
    if (text.size() > kMaxBytes)
        return fail(0, "the template is larger than " + std::to_string(kMaxBytes) + " bytes");
    Template t;
    bool header = false, ended = false, margin_seen = false;
    std::set<std::pair<std::string, std::string>> names;
    size_t line_no = 0, pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // A last line without a newline is read like the others, and a newline at the very end
        // adds no empty line: "a\nb" gives "a" with pos 2, then "b" with pos 3, which ends the
        // loop.
        pos = nl == std::string::npos ? text.size() : nl + 1;
        line_no++;
        // Has to come before the control character check, which would otherwise refuse every line
        // that ends in CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kMaxLine)
            return fail(line_no, "longer than " + std::to_string(kMaxLine) + " characters");
        // The cast matters where char is signed: bytes of 0x80 and above would be negative there,
        // and UTF-8 text would be taken for control characters.
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail(line_no, "a control character");
        std::vector<std::string> w = words_of(line);
        // Skipped before the tests on ended and header, so blank lines and comments may stand
        // before the header and after "end".
        if (w.empty() || w[0][0] == '#') continue;
        if (ended) return fail(line_no, "text after \"end\"");
        if (!header) {
            if (w[0] != "diagram_template" || w.size() != 2)
                return fail(line_no, "not a diagram template (the first line must be "
                                     "\"diagram_template " +
                                         std::to_string(kVersion) + "\")");
            // Compared as text, so "01" is not version 1.
            if (w[1] != std::to_string(kVersion))
                return fail(line_no, "template version \"" + w[1] + "\" is not read (only " +
                                         std::to_string(kVersion) + ")");
            header = true;
        } else if (w[0] == "title") {
            // A title that was read is never empty, so it serves as its own mark. A margin of 0 is
            // valid and also the default, which is why that line needs margin_seen.
            if (!t.title.empty()) return fail(line_no, "a second title");
            if (w.size() < 2) return fail(line_no, "a title needs a text");
            // The title is cut from the line and not joined from words, which keeps its inner
            // blanks. For "title  Import Network Model " b is 5, s is 7 and e is 26, so 20
            // characters are taken. The second word required above ensures that s and e are found.
            size_t b = line.find("title") + 5;
            size_t s = line.find_first_not_of(" \t", b);
            size_t e = line.find_last_not_of(" \t");
            t.title = line.substr(s, e - s + 1);
        } else if (w[0] == "margin") {
            if (margin_seen) return fail(line_no, "a second margin");
            if (w.size() != 2 || !inches(w[1], false, &t.margin))
                return fail(line_no, "the margin must be one number of inches from 0 to " +
                                         number_text(kMaxInches));
            margin_seen = true;
        } else if (w[0] == "shape") {
            if (w.size() != 5) return fail(line_no, "a shape is: shape <kind> <name> <width> <height>");
            Shape s;
            s.kind = w[1];
            s.name = w[2];
            if (s.kind != "node" && s.kind != "subnet" && s.kind != "link")
                return fail(line_no, "unknown shape kind \"" + s.kind + "\" (node, subnet or link)");
            if (!name_ok(s.name))
                return fail(line_no, "a shape name is 1 to " + std::to_string(kMaxName) +
                                         " letters, digits, '_' or '-'");
            // A height of 0 is allowed, as for a link of 0.03 by 0; a width of 0 is not.
            if (!inches(w[3], true, &s.width) || !inches(w[4], false, &s.height))
                return fail(line_no, "a shape's width must be above 0 and its height at least 0, "
                                     "in inches up to " +
                                         number_text(kMaxInches));
            // insert reports false when the pair of kind and name is already in the set.
            if (!names.insert({s.kind, s.name}).second)
                return fail(line_no, "a second " + s.kind + " shape \"" + s.name + "\"");
            t.shapes.push_back(s);
        } else if (w[0] == "end" && w.size() == 1) {
            // The loop goes on, so that later text is refused and not silently ignored. "end"
            // followed by another word does not get here and is an unknown line.
            ended = true;
        } else {
            return fail(line_no, "unknown line \"" + w[0] + "\"");
        }
    }
    // The order decides the reason given: a text of nothing but comments fails all four tests and
    // is called empty.
    if (!header) return fail(0, "an empty template");
    if (!ended) return fail(0, "the template ends without \"end\"");
    if (t.title.empty()) return fail(0, "the template has no title");
    if (t.shapes.empty()) return fail(0, "the template has no shape");
    *out = std::move(t);
    return true;
}

bool parse_args(const std::vector<std::string> &words, Drawing_Args *out, std::string *error) {
    Drawing_Args a;
    a.words = words;
    std::set<std::string> seen;
    // All words are checked before any is interpreted, so the later messages that quote a word
    // stay on one line. Unlike in the template, a tab is refused too.
    for (size_t i = 0; i < words.size(); i++)
        for (char c : words[i])
            if (static_cast<unsigned char>(c) < 0x20) {
                *error = "a control character in argument " + std::to_string(i + 1);
                return false;
            }
    // The word after an option is its value whatever it looks like: "-m -page_width" gives a model
    // named "-page_width".
    for (size_t i = 0; i < words.size(); i += 2) {
        const std::string &opt = words[i];
        if (opt != "-m" && opt != "-page_width" && opt != "-page_height" &&
            opt != "-export_path" && opt != "-win_height" && opt != "-win_width") {
            *error = "unknown argument \"" + opt + "\"";
            return false;
        }
        if (i + 1 >= words.size()) {
            *error = "\"" + opt + "\" needs a value";
            return false;
        }
        // Comes after the test for a value, so a repeated option at the very end is reported as
        // needing a value.
        if (!seen.insert(opt).second) {
            *error = "\"" + opt + "\" given twice";
            return false;
        }
        const std::string &v = words[i + 1];
        bool ok = true;
        if (opt == "-m") {
            a.model = v;
            // The model has to be a single plain name, as the drawing's file is named after it.
            ok = !v.empty() && v.find('/') == std::string::npos && v != "." && v != "..";
        } else if (opt == "-page_width") {
            ok = inches(v, true, &a.page_width);
        } else if (opt == "-page_height") {
            ok = inches(v, true, &a.page_height);
        } else if (opt == "-export_path") {
            a.export_path = v;
            ok = !v.empty();
        } else {
            // The test at the top of the loop leaves just the two window options for this branch.
            int *target = opt == "-win_height" ? &a.win_height : &a.win_width;
            // The strict test runs first, so "2.5" is never converted; the comparison then refuses
            // 0 and "-3".
            ok = Kel_Str_Is_Integer_Strict(v.c_str()) && (*target = Kel_Str_To_Int(v.c_str())) > 0;
        }
        if (!ok) {
            *error = "bad value \"" + v + "\" for \"" + opt + "\"";
            return false;
        }
    }
    // With several options missing, the first one in this list is the one reported.
    for (const char *need :
         {"-m", "-page_width", "-page_height", "-export_path", "-win_height", "-win_width"})
        if (!seen.count(need)) {
            *error = std::string("\"") + need + "\" is missing";
            return false;
        }
    *out = std::move(a);
    return true;
}

// The lines have a fixed order, and the window line gives the width before the height. The
// argument lines repeat the words as they were typed, while the page line prints the parsed
// numbers.
std::string drawing_text(const Drawing_Args &args, const Template &tpl) {
    std::string s = "diagram 1\n";
    s += "model " + args.model + "\n";
    s += "template " + tpl.title + "\n";
    s += "page " + number_text(args.page_width) + " " + number_text(args.page_height) + "\n";
    s += "margin " + number_text(tpl.margin) + "\n";
    s += "window " + std::to_string(args.win_width) + " " + std::to_string(args.win_height) + "\n";
    for (size_t i = 0; i < args.words.size(); i++)
        s += "argument " + std::to_string(i + 1) + " " + args.words[i] + "\n";
    // Follows the order of the template file, which parse keeps.
    for (const Shape &sh : tpl.shapes)
        s += "shape " + sh.kind + " " + sh.name + " " + number_text(sh.width) + " " +
             number_text(sh.height) + "\n";
    s += "end\n";
    return s;
}

} // namespace vst
