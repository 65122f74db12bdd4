/*
** The test kit's base: temporary directories and readers.
*/
#include "nme_testkit.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace tk {

// Names combine the tag, the process id and a process-wide counter, so tag "nme-arc" in process
// 1234 gives "nme-arc_1234_0" first. The counter is atomic and never reused, which keeps objects
// made in parallel threads apart.
Temp_Dir::Temp_Dir(const std::string &tag) {
    static std::atomic<unsigned> serial{0};
    fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 1000; attempt++) {
        fs::path p = base / (tag + "_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
        std::error_code ec;
        // False with no error set means a directory of that name is already there, perhaps left by
        // an earlier process with the same id; the loop then tries the next number.
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
        if (ec) break; /* not a name clash: give up */
    }
    throw std::runtime_error("cannot create a temporary directory for " + tag);
}

Temp_Dir::~Temp_Dir() {
    std::error_code ec;
    // The error_code form reports failure without throwing a filesystem error out of the
    // destructor; a directory that can't be removed simply stays behind.
    fs::remove_all(path_, ec);
}

const Special specials[4] = {Special::Folder, Special::Fifo, Special::Zero, Special::Sparse};

const char *special_name(Special kind) {
    switch (kind) {
    case Special::Folder: return "a folder";
    case Special::Fifo: return "a FIFO";
    case Special::Zero: return "/dev/zero";
    case Special::Sparse: return "a sparse file";
    }
    return "?";
}

// Expects a path that does not exist yet: each kind fails with false rather than replace
// something. Only the sparse kind uses sparse_size.
bool special_make(Special kind, const std::string &path, long long sparse_size) {
    switch (kind) {
    case Special::Folder: return ::mkdir(path.c_str(), 0700) == 0;
    case Special::Fifo: return ::mkfifo(path.c_str(), 0600) == 0;
    // A link reaches the device without the privilege that making a device node needs. Opening the
    // path follows it, while special_state still sees the link.
    case Special::Zero: return ::symlink("/dev/zero", path.c_str()) == 0;
    case Special::Sparse: {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // Growing the empty file by truncation sets its length without writing data, so a huge
        // size costs next to no disk space.
        bool ok = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(sparse_size)) == 0;
        if (fd >= 0) ::close(fd);
        return ok;
    }
    }
    return false;
}

// The sparse text assumes a file one byte over the limit: with max 100 it says 101 bytes, so
// special_make must be given max + 1 as its size for the two to agree.
std::string special_why(Special kind, size_t max) {
    switch (kind) {
    case Special::Folder: return "it is a folder, not a regular file";
    case Special::Fifo: return "it is a FIFO, not a regular file";
    case Special::Zero: return "it is a device, not a regular file";
    case Special::Sparse:
        return "it is " + std::to_string(max + 1) + " bytes long, more than the " +
               std::to_string(max) + " its reader takes";
    }
    return "";
}

// Uses lstat so that a link is described itself, not its target: the zero kind gives "link
// /dev/zero", a 5-byte file "file 5". Any lstat failure counts as "none".
std::string special_state(const std::string &path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return "none";
    if (S_ISLNK(st.st_mode)) {
        char to[4096];
        ssize_t n = ::readlink(path.c_str(), to, sizeof to - 1);
        // readlink adds no terminator, so the length comes from n; a failed call leaves the target
        // empty.
        return "link " + std::string(to, n > 0 ? static_cast<size_t>(n) : 0);
    }
    if (S_ISDIR(st.st_mode)) return "folder";
    if (S_ISFIFO(st.st_mode)) return "fifo";
    if (S_ISREG(st.st_mode)) return "file " + std::to_string(st.st_size);
    return "other";
}

namespace {
// A plain array, since the signal handler must not allocate. There is one buffer and one alarm per
// process, so guards must not overlap: a second replaces the first's text and time, and destroying
// either disarms both.
char hang_what[512]; /* what the armed guard watches, for its message */

// Runs inside a signal handler, so it keeps to calls allowed there. _exit ends the process with
// status 1 at once, without destructors or exit handlers, which might block on whatever is
// hanging.
extern "C" void hang_guard_ring(int) {
    static const char head[] = "Hang_Guard: still running after its time: ";
    (void)!::write(2, head, sizeof head - 1);
    (void)!::write(2, hang_what, ::strlen(hang_what));
    (void)!::write(2, "\n", 1);
    ::_exit(1);
}
} // namespace

// The text is stored before the alarm is armed, so the handler never finds it half written. Text
// beyond 511 characters is cut.
Hang_Guard::Hang_Guard(unsigned seconds, const std::string &what) {
    ::snprintf(hang_what, sizeof hang_what, "%s", what.c_str());
    struct sigaction sa;
    ::memset(&sa, 0, sizeof sa);
    sa.sa_handler = hang_guard_ring;
    ::sigaction(SIGALRM, &sa, nullptr);
    ::alarm(seconds);
}

Hang_Guard::~Hang_Guard() {
    ::alarm(0);
    ::signal(SIGALRM, SIG_DFL);
}

int text_states_destroyed = 0;

// Reads the size first, then allocates one byte more. Returns null on an unreadable size, no
// memory or a failed read. The buffer comes from malloc because text_state_destroy releases it
// with free.
void *text_state_read(const KelT_Pstate_Id *, KelT_Pstate_Block *block) {
    int n = 0;
    if (Kel_Pstate_Block_String_Size_Read(block, &n) != 1) return nullptr;
    char *text = static_cast<char *>(malloc(static_cast<size_t>(n) + 1));
    if (text && Kel_Pstate_Block_String_Read(block, text) != 1) {
        free(text);
        return nullptr;
    }
    return text;
}

int text_state_write(const KelT_Pstate_Id *, void *state, KelT_Pstate_Block *block) {
    Kel_Pstate_Block_String_Write(block, static_cast<const char *>(state));
    return 1;
}

// The copy is its own allocation, so original and copy are each destroyed separately.
void *text_state_copy(const KelT_Pstate_Id *, void *state) {
    return strdup(static_cast<const char *>(state));
}

void text_state_destroy(const KelT_Pstate_Id *, void *state) {
    text_states_destroyed++;
    free(state);
}

std::vector<std::string> lines(const KelT_Textlist *tl) {
    std::vector<std::string> out;
    for (int i = 0; tl && i < Kel_Textlist_Count(tl); i++)
        out.emplace_back(Kel_Textlist_Line_Get(tl, i));
    return out;
}

// Starts at the dropped count because earlier indexes are no longer held: with 2 dropped and a
// count of 5, texts 2, 3 and 4 are joined.
std::string errors_text() {
    std::string out;
    for (int i = KelX_Error_Dropped(); i < KelX_Error_Count(); i++)
        out += std::string(KelX_Error_Text(i)) + "\n";
    return out;
}

// A file that can't be opened gives the same empty text as an empty file.
std::string file_text(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns the first block indented by four spaces under the "## Example" heading, without that
// indent; ordinary text before the block is skipped. Empty when there is no heading or no block.
std::string doc_example(const std::string &document) {
    std::ifstream in(std::string(NME_SOURCE_DIR) + "/docs/" + document);
    std::string line, block, blanks;
    bool under = false;
    while (std::getline(in, line)) {
        if (!under) {
            under = line.rfind("## Example", 0) == 0;
            continue;
        }
        if (line.rfind("    ", 0) == 0) {
            // Held-back blank lines are added only once another indented line follows, so inner
            // ones stay and trailing ones go: "a", blank, "b", blank gives "a\n\nb\n".
            block += blanks + line.substr(4) + "\n";
            blanks.clear();
        } else if (line.empty()) {
            if (!block.empty()) blanks += "\n"; /* kept when the block goes on */
        } else if (!block.empty() || line.rfind("#", 0) == 0) {
            break; /* the block's end, or the next heading without one */
        }
    }
    return block;
}

/* What a sanitizer build exports beside the library's own names:
** AddressSanitizer's indicators beside exported data, and the type
** information of function types that clang's function check shares
** between libraries. */
static bool sanitizer_added(const char *name) {
    return strncmp(name, "__odr_asan", 10) == 0 || strncmp(name, "_ZTIF", 5) == 0 ||
           strncmp(name, "_ZTSF", 5) == 0;
}

std::set<std::string> exported_names(const std::string &file) {
    std::set<std::string> names;
    std::string cmd = "nm -D --defined-only '" + std::string(NME_BINARY_DIR) + "/lib/" + file + "'";
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) return names;
    char line[512];
    while (fgets(line, sizeof line, p)) {
        char addr[64], kind[8], name[400];
        // A line such as "0000000000001139 T foo" yields foo. Lines without all three fields are
        // passed over, and each width is one below its buffer for the terminator.
        if (sscanf(line, "%63s %7s %399s", addr, kind, name) == 3 && !sanitizer_added(name))
            names.insert(name);
    }
    pclose(p);
    return names;
}

namespace {

/* The names each declaring macro of the editor skeleton (edskel_decl.h)
** declares, as the suffixes it pastes after the prefix: "EDS_PRINT_COVER_DECL"
** gives {"_cover_print"}. */
std::map<std::string, std::vector<std::string>> skeleton_decl_macros() {
    std::string s = file_text(std::string(NME_SOURCE_DIR) + "/edskel/edskel_decl.h");
    std::map<std::string, std::vector<std::string>> macros;
    // The second group takes every line ending in a backslash plus the one after, which is the
    // whole macro body.
    const std::regex define(R"(#define\s+(EDS_\w+_DECL)\(EXPORT,\s*prefix[^)]*\)((?:[^\n]*\\\n)*[^\n]*))");
    const std::regex paste(R"(prefix##(\w+)\s*\()");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), define); it != std::sregex_iterator();
         ++it) {
        // Needs to be a named string: the inner iterator and its matches point into it.
        std::string body = (*it)[2].str();
        auto &suffixes = macros[(*it)[1].str()];
        for (auto p = std::sregex_iterator(body.begin(), body.end(), paste);
             p != std::sregex_iterator(); ++p)
            suffixes.push_back((*p)[1].str());
    }
    return macros;
}

} // namespace

// Collects names in two passes: direct declarations marked with the macro at the start of a line,
// then skeleton macros that take it as first argument.
std::set<std::string> declared_names(const std::string &header, const std::string &macro) {
    std::string s = file_text(std::string(NME_SOURCE_DIR) + "/" + header);
    std::set<std::string> names;
    // The name is the last identifier before "(", ";" or "[". With macro API, "API int foo(void);"
    // gives foo and "API extern int tab[4];" gives tab.
    const std::regex decl("(^|\\n)" + macro +
                          R"(\s+(extern\s+)?[^;(]*?\b([A-Za-z_]\w*)\s*(\(|;|\[))");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), decl); it != std::sregex_iterator();
         ++it)
        names.insert((*it)[3].str());
    /* A run of skeleton entry points declared by one of its macros. */
    const std::regex run("(^|\\n)(EDS_\\w+_DECL)\\(\\s*" + macro + R"(\s*,\s*(\w+))");
    const auto macros = skeleton_decl_macros();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), run); it != std::sregex_iterator();
         ++it) {
        auto found = macros.find((*it)[2].str());
        if (found == macros.end()) continue;
        // EDS_PRINT_COVER_DECL(API, foo) thus adds foo_cover_print.
        for (const std::string &suffix : found->second) names.insert((*it)[3].str() + suffix);
    }
    return names;
}

// Replaces existing content. A path that can't be opened leaves the stream failed, so the write
// does nothing and the result is false.
bool file_put(const std::string &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

} // namespace tk
