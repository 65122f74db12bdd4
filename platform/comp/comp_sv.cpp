/*
** The parser of a process model's state variable block: declarations
** written "<type>\t\\<name>;" (the form the state variables dialog writes)
** or as plain C ("<type> <name>;", several names separated by commas),
** with the comments written before a declaration or after it on its line.
*/
#include <string.h>

#include <string>
#include <vector>

#include "comp.h"

namespace {

// Strips spaces, tabs and carriage returns from both ends; a '\n' is no blank here, since callers
// cut lines apart or turn it into a space first. Text of blanks alone gives "".
std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool ident_char(char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// One declared name: "int a, *b;" becomes two of these sharing the type "int". has_comment decides
// whether the caller's comments list gets a new text list or a null entry.
struct Variable {
    std::string type, written;
    std::vector<std::string> comment;
    bool has_comment = false;
};

/* The parts of text separated by commas outside brackets and parentheses. */
std::vector<std::string> split_commas(const std::string &text) {
    // Starts with one empty part, so even empty text gives a parts[0] that declaration() can read.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : text) {
        if (c == '[' || c == '(') depth++;
        // The depth stops at 0, so a stray closing bracket does not hide the commas after it.
        if ((c == ']' || c == ')') && depth > 0) depth--;
        if (c == ',' && depth == 0) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

/* One declaration (without its ';') as variables. */
std::vector<Variable> declaration(const std::string &raw) {
    std::vector<Variable> out;
    std::string text = trim(raw);
    if (text.empty()) return out;
    std::string type;
    std::vector<std::string> names;
    // The first backslash marks the dialog's form: what stands before it is the type of every name
    // after it. Without one, the type has to be found by walking back from the end of the first
    // declarator.
    size_t slash = text.find('\\');
    if (slash != std::string::npos) {
        type = trim(text.substr(0, slash));
        for (std::string part : split_commas(text.substr(slash + 1))) {
            part = trim(part);
            // The cut above took the first name's backslash; in "int\t\\a, \\b" the second name
            // still carries its own.
            if (!part.empty() && part[0] == '\\') part = trim(part.substr(1));
            names.push_back(part);
        }
    } else {
        std::vector<std::string> parts = split_commas(text);
        std::string first = trim(parts[0]);
        /* The first declarator: array suffixes, then the identifier before them. */
        size_t end = first.size();
        // Steps back over one "[...]" per round, so "int m[2][3]" ends up with end just after "m".
        // Blanks before a bracket are skipped too.
        while (end > 0 && first[end - 1] == ']') {
            size_t open = first.rfind('[', end - 1);
            if (open == std::string::npos) break;
            end = open;
            while (end > 0 && (first[end - 1] == ' ' || first[end - 1] == '\t')) end--;
        }
        // Walks back over the identifier only, which leaves a '*' with the type: "Packet *pk"
        // splits into "Packet *" and "pk". The names after a comma are taken whole, so in "int a,
        // *b" the star stays in "*b".
        size_t start = end;
        while (start > 0 && ident_char(first[start - 1])) start--;
        type = trim(first.substr(0, start));
        names.push_back(trim(first.substr(start)));
        for (size_t i = 1; i < parts.size(); i++) names.push_back(trim(parts[i]));
    }
    for (const std::string &n : names) {
        if (n.empty()) continue;
        Variable v;
        v.type = type;
        v.written = n;
        out.push_back(v);
    }
    return out;
}

/* The lines of a comment's text, each trimmed; the empty first and last
** lines of a comment over several lines go. */
std::vector<std::string> comment_lines(const std::string &body) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        size_t nl = body.find('\n', from);
        lines.push_back(trim(body.substr(from, nl == std::string::npos ? nl : nl - from)));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    // The size tests keep at least one line, so an empty comment still yields one "" line. Empty
    // lines in the middle stay.
    if (lines.size() > 1 && lines.front().empty()) lines.erase(lines.begin());
    return lines;
}

std::vector<Variable> parse(const std::string &text) {
    std::vector<Variable> vars;
    std::vector<std::string> pending;
    bool has_pending = false;
    std::string decl;
    // Positions in vars rather than pointers, because push_back may move the elements.
    size_t last_first = 0, last_count = 0; /* the variables of the latest declaration */
    bool same_line = false; /* no line end since the latest ';' */
    bool line_start = true;
    // Chooses the owner of a comment. In "int a, b; // x" nothing follows the ';' yet, so both a
    // and b get "x". After a line end, or inside a started declaration, the comment waits in
    // pending for the next finish().
    auto attach = [&](const std::vector<std::string> &lines) {
        if (same_line && trim(decl).empty() && last_count > 0) {
            for (size_t i = last_first; i < last_first + last_count; i++) {
                vars[i].comment.insert(vars[i].comment.end(), lines.begin(), lines.end());
                vars[i].has_comment = true;
            }
        } else {
            pending.insert(pending.end(), lines.begin(), lines.end());
            has_pending = true;
        }
    };
    auto finish = [&]() {
        std::vector<Variable> got = declaration(decl);
        decl.clear();
        // A stretch without a name leaves pending alone, so comments survive until a real
        // declaration takes them.
        if (got.empty()) return;
        last_first = vars.size();
        last_count = got.size();
        for (Variable &v : got) {
            v.comment = pending;
            v.has_comment = has_pending;
            vars.push_back(v);
        }
        pending.clear();
        has_pending = false;
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t close = text.find("*/", i + 2);
            // A comment without its end runs to the end of the text. Line ends inside a comment
            // are jumped over and do not clear same_line.
            std::string body = text.substr(i + 2, close == std::string::npos ? close : close - i - 2);
            attach(comment_lines(body));
            i = close == std::string::npos ? text.size() : close + 2;
            line_start = false;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            size_t nl = text.find('\n', i);
            attach({trim(text.substr(i + 2, nl == std::string::npos ? nl : nl - i - 2))});
            // Stops on the '\n' instead of after it, so the main loop still sees the line end and
            // resets same_line and line_start.
            i = nl == std::string::npos ? text.size() : nl;
            continue;
        }
        // Drops the line without touching pending: a comment above a "#define" goes to the
        // declaration below it.
        if (c == '#' && line_start && trim(decl).empty()) { /* a preprocessor line */
            size_t nl = text.find('\n', i);
            i = nl == std::string::npos ? text.size() : nl;
            continue;
        }
        if (c == '\n') {
            same_line = false;
            line_start = true;
            // The space keeps words apart when a declaration runs over two lines: "Objid" and
            // "\t\\queue_id" do not join.
            decl += ' ';
        } else if (c == ';') {
            finish();
            same_line = true;
            line_start = false;
        } else {
            if (c != ' ' && c != '\t') line_start = false;
            decl += c;
        }
        i++;
    }
    // Takes a last declaration that has no ';'. Comments still pending after it belong to no
    // variable and are dropped.
    finish();
    return vars;
}

} // namespace

extern "C" int pr_state_vars_parse_core(PrT_Tl_Area *area, KelT_Textlist *types,
                                        KelT_Textlist *bare_names, KelT_Textlist *written_names,
                                        KelT_Ll_Desc *comments, int options) {
    (void)options;
    // Checked before anything is appended, so a refused call leaves the lists as they were.
    if (!area || !types || !bare_names || !written_names || !comments) return -1;
    std::string text;
    for (int i = 0; i < Kel_Textlist_Count(area->text); i++)
        text += std::string(Kel_Textlist_Line_Get(area->text, i)) + "\n";
    for (const Variable &v : parse(text)) {
        char bare[512];
        Kel_Extract_Sub_String(v.written.c_str(), bare, sizeof bare);
        // A variable without a comment still appends a null entry, which keeps the same index for
        // one variable in all four lists.
        KelT_Textlist *comment = nullptr;
        if (v.has_comment) {
            comment = Kel_Textlist_Create();
            if (!comment) return -1;
            for (const std::string &l : v.comment)
                if (Kel_Textlist_Append(comment, l.c_str()) != 1) {
                    Kel_Textlist_Destroy(comment);
                    return -1;
                }
        }
        // The comment is appended last, so on any failure here the list has not taken it and it is
        // freed below. Entries of earlier variables remain in the lists after a -1.
        if (Kel_Textlist_Append(types, v.type.c_str()) != 1 ||
            Kel_Textlist_Append(bare_names, bare) != 1 ||
            Kel_Textlist_Append(written_names, v.written.c_str()) != 1 ||
            Kel_Ll_Append_Tail(comments, comment) != 1) {
            Kel_Textlist_Destroy(comment);
            return -1;
        }
    }
    return 1;
}
