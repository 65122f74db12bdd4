/*
** The host's filter runs over vector files.  The filter editor library is
** loaded by name and called through its exported execution interface.
*/
#include "zor_filter.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kel.h"
#include "ve.h"
#include "zor.h"
#include "zor_names.h"
#include "zor_script.h"

namespace zor::filter {
namespace {

/* The special ordinates by their names in vector files. */
struct Special {
    const char *word;
    double value;
};
// Used in both directions, by value_read and value_text, so a word written to a file is read back
// as the same value.
const Special kSpecials[] = {{"+inf", VeC_Plus_Inf},
                             {"-inf", VeC_Minus_Inf},
                             {"undefined", VeC_Undefined},
                             {"not_computed", VeC_Not_Computed},
                             {"end", VeC_End_Of_Data}};

// Special words are tried before numbers. When the word is neither, *v is left unset, so callers
// must look at the result first.
bool value_read(const std::string &word, double *v) {
    for (const Special &s : kSpecials)
        if (word == s.word) {
            *v = s.value;
            return true;
        }
    if (!Kel_Str_Is_Double_Strict(word.c_str())) return false;
    *v = Kel_Str_To_Double(word.c_str());
    return true;
}

// Specials are found by exact equality and written as their word; the rest go through the local
// buffer, which is copied into the returned string.
std::string value_text(double v) {
    for (const Special &s : kSpecials)
        if (v == s.value) return s.word;
    char t[KELC_NUM_TEXT_SIZE];
    return Kel_Str_From_Double(v, t);
}

} // namespace

/* The vector file at path opened for reading, or null with why: it must
** be a regular file (a folder, a FIFO or a device is refused at once, and
** the open itself never waits on a FIFO). */
static FILE *vector_open(const std::string &path, std::string &why) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would block here. The flag is cleared
    // again once the file is known to be regular.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        // The message is built before the close, which could change errno.
        why = "cannot read the vector file \"" + path + "\": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    // The check is made on the open descriptor and not on the path, so the file judged is the very
    // one that is read.
    if (!S_ISREG(st.st_mode)) {
        why = "the vector file \"" + path + "\" is not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns fd, and fclose closes both; only a failed fdopen leaves fd to be
    // closed by hand.
    FILE *f = ::fdopen(fd, "r");
    if (!f) {
        why = "cannot read the vector file \"" + path + "\"";
        ::close(fd);
    }
    return f;
}

/* The next line of f without its end into line: 1, 0 at the end of the
** file, or -1 with why (a NUL byte, a line longer than a script line may
** be, a read error), so that no line is held whole before it is judged. */
static int vector_line(FILE *f, std::string &line, std::string &why) {
    line.clear();
    // An int, so that EOF stays distinct from a byte of value 255.
    int c;
    while ((c = std::getc(f)) != EOF && c != '\n') {
        if (c == '\0') {
            why = "a NUL byte";
            return -1;
        }
        // Tested before the character is added: a line of exactly kMaxLineLength characters
        // passes, because its "\n" ends the loop first.
        if (line.size() == zor::script::kMaxLineLength) {
            why = "a line longer than " + std::to_string(zor::script::kMaxLineLength) +
                  " characters";
            return -1;
        }
        line += static_cast<char>(c);
    }
    // getc gives EOF for a read error as well, so the two are told apart here before an end of
    // file is reported.
    if (std::ferror(f)) {
        why = "the file cannot be read";
        return -1;
    }
    // A last line without "\n" still counts: for a file holding just "a", the first call gives 1
    // and the second 0. An empty line in the middle gives 1 with an empty text.
    return c == EOF && line.empty() ? 0 : 1;
}

// The points are gathered in xs and ys first, because their number is known only at the end of the
// file; then the record is allocated at that size and filled.
VeT_Vector *vector_read(const std::string &path, std::string &why) {
    FILE *in = vector_open(path, why);
    if (!in) return nullptr;
    // Closes the stream on every return below, the error returns included.
    struct Closer {
        FILE *f;
        ~Closer() { std::fclose(f); }
    } closer{in};
    std::vector<double> xs, ys;
    std::string line;
    int line_no = 0;
    for (;;) {
        std::string fault;
        int got = vector_line(in, line, fault);
        if (got == 0) break;
        // Blank and comment lines are counted too, so the number in a message is the line's place
        // in the file.
        line_no++;
        if (got < 0 || xs.size() == static_cast<size_t>(INT_MAX)) {
            if (got > 0) fault = "more points than a vector holds";
            why = path + ":" + std::to_string(line_no) + ": " + fault;
            return nullptr;
        }
        // Everything from "#" on is dropped. Without one, find gives npos and substr keeps the
        // whole line.
        size_t hash = line.find('#');
        std::istringstream words(line.substr(0, hash));
        std::string wx, wy, extra;
        if (!(words >> wx)) continue;
        double x, y;
        // Exactly two words are needed, and only the second may be a special: "1 undefined" is a
        // point, while "undefined 1" and "1 2 3" are not.
        if (!(words >> wy) || (words >> extra) || !Kel_Str_Is_Double_Strict(wx.c_str()) ||
            !value_read(wy, &y)) {
            why = path + ":" + std::to_string(line_no) + ": not a point \"x y\"";
            return nullptr;
        }
        x = Kel_Str_To_Double(wx.c_str());
        xs.push_back(x);
        ys.push_back(y);
    }
    VeT_Vector *v = Ve_Create();
    // A file without points skips both allocations and gives a vector with no entries, which is
    // not an error.
    if (v == nullptr || (xs.size() && (Ve_Alloc_Entries(v, static_cast<int>(xs.size())) != 1 ||
                                       Ve_Time_Prepare(v, 1) != 1))) {
        Ve_Destroy(v);
        why = "out of memory";
        return nullptr;
    }
    for (size_t i = 0; i < xs.size(); i++) {
        v->abscissae[i] = xs[i];
        v->ordinates[i] = ys[i];
    }
    // A path longer than the name field is cut to fit, still NUL-terminated.
    std::snprintf(v->name, sizeof v->name, "%s", path.c_str());
    return v;
}

namespace {

std::string points_text(const VeT_Vector *v, const char *prefix) {
    std::string text;
    for (int i = 0; i < v->length; i++)
        text += prefix + value_text(Ve_X(v, i)) + " " + value_text(v->ordinates[i]) + "\n";
    return text;
}

// Allocated with Kel_Alloc_Memory, since the copy goes into a list handed to the filter library.
// The size includes the NUL; null is returned when no memory is given.
char *kel_text(const std::string &s) {
    auto *t = static_cast<char *>(Kel_Alloc_Memory(s.size() + 1));
    if (t) std::memcpy(t, s.c_str(), s.size() + 1);
    return t;
}

/* The texts of a list the execution interface filled, freed with it. */
std::vector<std::string> texts_taken(KelT_Ll_Desc *list) {
    std::vector<std::string> out;
    // Each text is copied before it is freed. The count is reset afterwards so that the same list
    // can be filled again, as run does with names.
    for (int i = 0; list && i < list->count; i++) {
        out.emplace_back(static_cast<char *>(list->items[i]));
        Kel_Free_Memory(list->items[i]);
    }
    if (list) list->count = 0;
    return out;
}

// dlsym gives untyped addresses, so nothing checks these signatures: they must match the functions
// the filter library exports.
struct Interface {
    int (*open)(const char *, int *);
    int (*inputs)(int, KelT_Ll_Desc *);
    int (*params)(int, KelT_Ll_Desc *, KelT_Ll_Desc *);
    int (*execute)(int, KelT_Ll_Desc *, KelT_Ll_Desc *, VeT_Vector *);
    int (*close)(int);
};

} // namespace

// Once the filter is open, errors are put in why and not returned at once. Each later stage runs
// only while why is empty, and all paths meet at the cleanup at the end.
std::string run(const std::string &filter, const std::string &output,
                const std::vector<std::string> &inputs, const std::vector<std::string> &params,
                std::ostream &out) {
    /* The attribute tables first: the filter library reads their data. */
    if (ZorX_Library_Load("silta") != 1 || ZorX_Library_Load("gilda") != 1)
        return ZorX_Last_Error();
    Interface fi{};
    // RTLD_DEFAULT searches what is already loaded, so these lookups must come after the library
    // loads above.
    fi.open = reinterpret_cast<decltype(fi.open)>(dlsym(RTLD_DEFAULT, "Fi_Exec_Open"));
    fi.inputs = reinterpret_cast<decltype(fi.inputs)>(dlsym(RTLD_DEFAULT, "Fi_Exec_Inputs_Query"));
    fi.params = reinterpret_cast<decltype(fi.params)>(dlsym(RTLD_DEFAULT, "Fi_Exec_Params_Query"));
    fi.execute = reinterpret_cast<decltype(fi.execute)>(dlsym(RTLD_DEFAULT, "Fi_Execute"));
    fi.close = reinterpret_cast<decltype(fi.close)>(dlsym(RTLD_DEFAULT, "Fi_Exec_Close"));
    if (!fi.open || !fi.inputs || !fi.params || !fi.execute || !fi.close)
        return "the filter library lacks its execution interface";
    int desc = -1;
    if (fi.open(filter.c_str(), &desc) != 1)
        return "no filter \"" + filter + "\" (neither built in nor a compiled filter)";
    KelT_Ll_Desc *names = Kel_Ll_Create(), *in = Kel_Ll_Create(), *par = Kel_Ll_Create();
    KelT_Ll_Desc *defaults = Kel_Ll_Create();
    std::string why;
    fi.inputs(desc, names);
    std::vector<std::string> input_names = texts_taken(names);
    fi.params(desc, names, defaults);
    std::vector<std::string> param_names = texts_taken(names);
    // The query fills both lists, but the defaults are not used here; this call only frees their
    // texts.
    texts_taken(defaults);
    Kel_Ll_Destroy(defaults);
    // Checked before any file is read, because the loop below indexes inputs by the position of
    // the input name.
    if (input_names.size() != inputs.size())
        why = "filter \"" + filter + "\" takes " + std::to_string(input_names.size()) +
              " input vector file" + (input_names.size() == 1 ? "" : "s") +
              (input_names.empty() ? "" : " (" + names::quoted_list(input_names) + ")") +
              ", got " + std::to_string(inputs.size());
    for (size_t i = 0; why.empty() && i < input_names.size(); i++) {
        VeT_Vector *v = vector_read(inputs[i], why);
        if (v == nullptr) break;
        // The list alternates input name and vector, in the order the filter gave its inputs.
        Kel_Ll_Append_Tail(in, kel_text(input_names[i]));
        Kel_Ll_Append_Tail(in, v);
    }
    for (size_t i = 0; why.empty() && i < params.size(); i++) {
        // The first "=" divides the argument: "gain=2.5" gives the name "gain" and the value text
        // "2.5".
        size_t eq = params[i].find('=');
        double value = 0;
        if (eq == std::string::npos) {
            why = "not a parameter NAME=VALUE: \"" + params[i] + "\"";
            break;
        }
        const std::string name = params[i].substr(0, eq);
        // The match is case-sensitive but the suggestion is not: "Gain" is refused where the
        // parameter is "gain", and "gain" is then proposed.
        if (std::find(param_names.begin(), param_names.end(), name) == param_names.end()) {
            why = "filter \"" + filter + "\" has no parameter \"" + name + "\"" +
                  names::did_you_mean(param_names, name) +
                  (param_names.empty() ? "; it has none"
                                       : "; its parameters: " + names::quoted_list(param_names));
            break;
        }
        if (!value_read(params[i].substr(eq + 1), &value)) {
            why = "the value of parameter \"" + name + "\" is no number nor special value (+inf, "
                  "-inf, undefined, not_computed, end): \"" + params[i].substr(eq + 1) + "\"";
            break;
        }
        // The list stores pointers, so every value needs a double of its own; the local one ends
        // with this pass of the loop.
        auto *d = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, 0));
        *d = value;
        Kel_Ll_Append_Tail(par, kel_text(params[i].substr(0, eq)));
        Kel_Ll_Append_Tail(par, d);
    }
    // The record itself is on the stack, so it is paired with Ve_Init and Ve_Free, and not with
    // Ve_Create and Ve_Destroy.
    VeT_Vector result;
    Ve_Init(&result);
    if (why.empty()) {
        if (fi.execute(desc, in, par, &result) != 1) {
            why = "the filter run failed";
        } else if (output == "-") {
            out << points_text(&result, "point: ");
        } else {
            std::string text = points_text(&result, "");
            // Cleared so that an older error is not blamed for this write; if it is still 0 after
            // a failure, the message says "the write failed".
            errno = 0;
            // The text goes to a ".tmp" file beside the output and is renamed over it only when
            // complete, so a failed write leaves an existing output file as it was.
            std::ofstream file(output + ".tmp", std::ios::binary);
            file << text;
            // Closing flushes the buffered text, so it must come before the stream is tested; a
            // full disk may show only here.
            file.close();
            int err = file ? 0 : errno;
            if (file && std::rename((output + ".tmp").c_str(), output.c_str()) != 0) err = errno;
            if (!file || err) {
                std::remove((output + ".tmp").c_str());
                why = "cannot write \"" + output + "\": " +
                      (err ? std::strerror(err) : "the write failed");
            }
        }
    } else {
        /* A run that does not start still hands its lists over. */
        fi.execute(-1, in, par, &result);
    }
    Ve_Free(&result);
    // Comes after the last execute, which needs the descriptor, and is reached whether or not the
    // run succeeded.
    fi.close(desc);
    Kel_Ll_Destroy(names);
    Kel_Ll_Destroy(in);
    Kel_Ll_Destroy(par);
    return why;
}

} // namespace zor::filter
