/*
** This is the build-time reader of the function declarations that the
** host's `call` may run: it reads C headers and writes one line
** {"name", shape, parameters} for every function they declare, sorted by
** name, each once (zor_env.cpp includes the file as its table).
**
**   zor_commands_scan OUTPUT HEADER...
**
** A declaration is a statement "<type> name(<parameters>);" outside any
** function body, written out (with an export macro such as TOVAN_EXPORT
** or plainly, as the stand-ins' headers declare) or through a declaring
** macro: a "#define <NAME>_DECL(EXPORT, prefix, ...)" of one of the
** headers whose body declares "EXPORT <type> prefix##<suffix>(...)"
** gives <prefix><suffix> for every "<NAME>_DECL(<X>_EXPORT, <prefix>"
** use.  The shape is Zor_Command_Void for "void name(void)",
** Zor_Command_Int for "int name(void)", Zor_Command_Void_Int for
** "void name(int)" (the parameter named or not) and Zor_Command_Other for
** everything else; parameters is the count of parameters the declaration
** gives (-1 for a variadic one).  A name declared twice with different
** shapes is written as Zor_Command_Other, so that no call guesses.  The
** output is rewritten only when its text changes.  Exit status 0, or 1
** when a header or the output cannot be read or written.
*/
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Declaration {
    std::string shape;
    int parameters;
};

bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

/* The text without its comments; string and character literals are kept. */
std::string without_comments(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "/*") == 0) {
            size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            out += ' ';
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n') i++;
        } else if (text[i] == '"' || text[i] == '\'') {
            char quote = text[i];
            out += text[i++];
            while (i < text.size() && text[i] != quote && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < text.size()) out += text[i++];
                out += text[i++];
            }
            if (i < text.size()) out += text[i++];
        } else {
            out += text[i++];
        }
    }
    return out;
}

/* The preprocessor lines of the text (their continuations joined), and the
** text without them. */
void split_preprocessor(const std::string &text, std::vector<std::string> &directives,
                        std::string &rest) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (trim(line).rfind('#', 0) != 0) {
            rest += line + "\n";
            continue;
        }
        std::string directive = line;
        while (!directive.empty() && directive.back() == '\\' && std::getline(in, line)) {
            directive.pop_back();
            directive += " " + line;
        }
        directives.push_back(directive);
        rest += "\n";
    }
}

/* The index just past the parenthesis group opening at text[open], or npos. */
size_t group_end(const std::string &text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); i++) {
        if (text[i] == '(') depth++;
        else if (text[i] == ')' && --depth == 0) return i + 1;
    }
    return std::string::npos;
}

/* The count of parameters of a parameter list's text: -1 for a variadic one. */
int parameter_count(const std::string &params) {
    std::string p = trim(params);
    if (p.empty() || p == "void") return 0;
    if (p.find("...") != std::string::npos) return -1;
    int count = 1, depth = 0;
    for (char c : p) {
        if (c == '(' || c == '<' || c == '[') depth++;
        else if (c == ')' || c == '>' || c == ']') depth--;
        else if (c == ',' && depth == 0) count++;
    }
    return count;
}

/* The result type's words that say nothing of its shape dropped: export
** macros, storage classes and attributes. */
std::string plain_type(const std::string &type) {
    std::istringstream words(type);
    std::string word, out;
    while (words >> word) {
        if (word == "extern" || word == "static" || word == "inline" || word == "\"C\"" ||
            (word.size() > 7 && word.compare(word.size() - 7, 7, "_EXPORT") == 0) || word == "EXPORT")
            continue;
        out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

std::string shape_of(const std::string &type, const std::string &params) {
    const std::string t = plain_type(type);
    const std::string p = trim(params);
    if (p.empty() || p == "void") {
        if (t == "int") return "Zor_Command_Int";
        if (t == "void") return "Zor_Command_Void";
    }
    if (t == "void" && p.rfind("int", 0) == 0) {
        std::string name = trim(p.substr(3));
        bool plain = name.empty() || (p.size() > 3 && std::isspace(static_cast<unsigned char>(p[3])));
        for (char c : name) plain = plain && ident_char(c);
        if (plain) return "Zor_Command_Void_Int";
    }
    return "Zor_Command_Other";
}

void add(std::map<std::string, Declaration> &found, const std::string &name, const std::string &type,
         const std::string &params) {
    Declaration d{shape_of(type, params), parameter_count(params)};
    auto it = found.find(name);
    if (it == found.end()) found.emplace(name, d);
    else if (it->second.shape != d.shape || it->second.parameters != d.parameters)
        it->second = Declaration{"Zor_Command_Other", it->second.parameters};
}

bool is_keyword(const std::string &word) {
    static const char *const kWords[] = {"return", "if", "while", "for", "switch", "sizeof",
                                         "else", "do", "case", "typedef", "using", "decltype",
                                         "static_assert", "operator", "new", "delete", "throw",
                                         "alignof", "defined", "template", "namespace"};
    for (const char *k : kWords)
        if (word == k) return true;
    return false;
}

/* One statement of the text outside preprocessor lines: a function
** declaration is added, anything else ignored. */
void statement(std::map<std::string, Declaration> &found, std::string s) {
    s = trim(s);
    /* Leading macro uses ("FOO_DECL(X_EXPORT, nt)") and attributes. */
    for (;;) {
        if (s.rfind("[[", 0) == 0) {
            size_t end = s.find("]]");
            if (end == std::string::npos) return;
            s = trim(s.substr(end + 2));
            continue;
        }
        size_t n = 0;
        while (n < s.size() && ident_char(s[n])) n++;
        bool macro = n > 0;
        for (size_t i = 0; i < n; i++)
            macro = macro && (std::isupper(static_cast<unsigned char>(s[i])) || std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '_');
        size_t open = n;
        while (open < s.size() && std::isspace(static_cast<unsigned char>(s[open]))) open++;
        if (!macro || open >= s.size() || s[open] != '(') break;
        size_t end = group_end(s, open);
        if (end == std::string::npos) return;
        s = trim(s.substr(end));
    }
    size_t open = s.find('(');
    if (open == std::string::npos) return;
    size_t name_end = open;
    while (name_end > 0 && std::isspace(static_cast<unsigned char>(s[name_end - 1]))) name_end--;
    size_t name_start = name_end;
    while (name_start > 0 && ident_char(s[name_start - 1])) name_start--;
    if (name_start == name_end || std::isdigit(static_cast<unsigned char>(s[name_start]))) return;
    const std::string name = s.substr(name_start, name_end - name_start);
    const std::string type = trim(s.substr(0, name_start));
    if (type.empty() || is_keyword(name)) return;
    for (char c : type)
        if (!(ident_char(c) || std::isspace(static_cast<unsigned char>(c)) || c == '*' || c == '&' ||
              c == ':' || c == '<' || c == '>' || c == ',' || c == '"'))
            return;
    {
        std::istringstream words(type);
        std::string word;
        while (words >> word)
            if (is_keyword(word) || word == "struct" || word == "enum" || word == "union") {
                /* "struct X *f(void)" is a declaration; "typedef ..." is not. */
                if (word != "struct" && word != "enum" && word != "union") return;
            }
    }
    size_t end = group_end(s, open);
    if (end == std::string::npos) return;
    /* What may follow the parameters: qualifiers and attributes only. */
    std::string tail = trim(s.substr(end));
    while (!tail.empty()) {
        if (tail.rfind("const", 0) == 0 || tail.rfind("noexcept", 0) == 0) {
            tail = trim(tail.substr(tail.find_first_of(" \t\r\n(") == std::string::npos
                                        ? tail.size()
                                        : tail.find_first_of(" \t\r\n(")));
            if (!tail.empty() && tail[0] == '(') {
                size_t e = group_end(tail, 0);
                if (e == std::string::npos) return;
                tail = trim(tail.substr(e));
            }
            continue;
        }
        if (tail.rfind("__attribute__", 0) == 0) {
            size_t p = tail.find('(');
            size_t e = p == std::string::npos ? p : group_end(tail, p);
            if (e == std::string::npos) return;
            tail = trim(tail.substr(e));
            continue;
        }
        return; /* "= 0", an initialiser, a function pointer: no declaration */
    }
    add(found, name, type, s.substr(open + 1, end - open - 2));
}

/* The statements of a text: split at ';', '{' and '}' outside parentheses. */
void statements(std::map<std::string, Declaration> &found, const std::string &text) {
    std::string current;
    int depth = 0;
    for (char c : text) {
        if (c == '(') depth++;
        if (c == ')' && depth > 0) depth--;
        if (depth == 0 && (c == ';' || c == '{' || c == '}')) {
            statement(found, current);
            current.clear();
            continue;
        }
        current += c;
    }
    statement(found, current);
}

/* A declaring macro: its name and, for every declaration of its body,
** the suffix, result type and parameters. */
struct Macro {
    std::string name;
    struct Entry {
        std::string suffix, type, params;
    };
    std::vector<Entry> entries;
};

void read_macro(const std::string &directive, std::vector<Macro> &macros) {
    std::string d = trim(directive.substr(directive.find('#') + 1));
    if (d.rfind("define", 0) != 0) return;
    d = trim(d.substr(6));
    size_t open = d.find('(');
    if (open == std::string::npos) return;
    std::string name = d.substr(0, open);
    if (name.size() < 5 || name.compare(name.size() - 5, 5, "_DECL") != 0) return;
    size_t close = group_end(d, open);
    if (close == std::string::npos || trim(d.substr(open + 1)).rfind("EXPORT", 0) != 0) return;
    Macro m{name, {}};
    std::string body = d.substr(close);
    for (size_t at = 0; (at = body.find("EXPORT", at)) != std::string::npos;) {
        size_t semi = body.find(';', at);
        if (semi == std::string::npos) break;
        std::string decl = body.substr(at + 6, semi - at - 6);
        at = semi;
        size_t paste = decl.find("prefix##");
        size_t p_open = decl.find('(', paste == std::string::npos ? 0 : paste);
        if (paste == std::string::npos || p_open == std::string::npos) continue;
        size_t p_close = group_end(decl, p_open);
        if (p_close == std::string::npos) continue;
        m.entries.push_back({trim(decl.substr(paste + 8, p_open - paste - 8)), decl.substr(0, paste),
                             decl.substr(p_open + 1, p_close - p_open - 2)});
    }
    if (!m.entries.empty()) macros.push_back(m);
}

/* The uses of the declaring macros in a text: NAME(<X>_EXPORT, prefix ...). */
void macro_uses(std::map<std::string, Declaration> &found, const std::string &text,
                const std::vector<Macro> &macros) {
    for (const Macro &m : macros) {
        for (size_t at = 0; (at = text.find(m.name, at)) != std::string::npos; at += m.name.size()) {
            if (at > 0 && ident_char(text[at - 1])) continue;
            size_t i = at + m.name.size();
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
            if (i >= text.size() || text[i] != '(') continue;
            size_t close = group_end(text, i);
            if (close == std::string::npos) continue;
            std::vector<std::string> args;
            std::string arg;
            for (size_t k = i + 1; k + 1 < close; k++) {
                if (text[k] == ',') {
                    args.push_back(trim(arg));
                    arg.clear();
                } else {
                    arg += text[k];
                }
            }
            args.push_back(trim(arg));
            if (args.size() < 2 || args[0] == "EXPORT" || args[0].size() < 7 ||
                args[0].compare(args[0].size() - 7, 7, "_EXPORT") != 0)
                continue;
            for (const Macro::Entry &e : m.entries) add(found, args[1] + e.suffix, e.type, e.params);
        }
    }
}

bool read_file(const std::string &path, std::string &text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return !in.bad();
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::cerr << "usage: zor_commands_scan OUTPUT HEADER...\n";
        return 1;
    }
    std::vector<std::string> texts, rests;
    std::vector<Macro> macros;
    for (int i = 2; i < argc; i++) {
        std::string text;
        if (!read_file(argv[i], text)) {
            std::cerr << "zor_commands_scan: cannot read \"" << argv[i] << "\"\n";
            return 1;
        }
        std::vector<std::string> directives;
        std::string rest;
        split_preprocessor(without_comments(text), directives, rest);
        for (const std::string &d : directives) read_macro(d, macros);
        rests.push_back(rest);
    }
    std::map<std::string, Declaration> found;
    for (const std::string &rest : rests) {
        statements(found, rest);
        macro_uses(found, rest, macros);
    }
    std::string lines = "/* Written by zor_commands_scan from the headers' declarations. */\n";
    for (const auto &[name, d] : found)
        lines += "{\"" + name + "\", " + d.shape + ", " + std::to_string(d.parameters) + "},\n";
    std::string old;
    if (read_file(argv[1], old) && old == lines) return 0;
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << lines;
    out.close();
    if (!out) {
        std::cerr << "zor_commands_scan: cannot write \"" << argv[1] << "\"\n";
        return 1;
    }
    return 0;
}
