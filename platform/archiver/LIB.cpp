// Stand-in for the platform's archiver "LIB": builds a static library with
// the system archiver `ar`.
//
//   LIB [/nologo] [@response-file]... [/OUT:library] [object...]
//
// A response file lists object file names separated by blanks or line
// breaks; a name in double quotes may hold blanks.  The library is built
// afresh under a temporary name and renamed over the old one only when `ar`
// succeeds, so a failed run leaves any old library as it was; the
// temporaries that runs killed before their rename left beside it are taken
// away.  Exits with `ar`'s status, or 1 after a message on standard error.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "LIB_response.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

const char *const LibC_Prog = "LIB";

/* ---------------- response files ---------------- */

// Appends the names of the response file at `path` to `names`.  Answers 1,
// or -1 after a message for a file that cannot be opened or read (a
// directory among them) or that is malformed.
int lib_response_read(const char *path, std::vector<std::string> *names) {
    std::FILE *in = std::fopen(path, "rb");
    if (!in) {
        std::fprintf(stderr, "%s: cannot open response file '%s': %s\n", LibC_Prog, path,
                     std::strerror(errno));
        return -1;
    }
    std::string text;
    char buf[8192];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, in)) > 0) text.append(buf, got);
    int read_error = std::ferror(in) ? errno : 0;
    std::fclose(in);
    if (read_error) {
        std::fprintf(stderr, "%s: cannot read response file '%s': %s\n", LibC_Prog, path,
                     std::strerror(read_error));
        return -1;
    }
    std::string error;
    if (lib_response_split(text, names, &error) < 0) {
        std::fprintf(stderr, "%s: %s '%s'\n", LibC_Prog, error.c_str(), path);
        return -1;
    }
    return 1;
}

/* ---------------- running ar ---------------- */

// `ar` reads a leading '-' as an option; such a name is passed as "./-...".
std::string lib_ar_name(const std::string &name) { return name[0] == '-' ? "./" + name : name; }

// Runs `ar rcs <library> <objects...>` from an argument vector (no shell).
// Answers `ar`'s exit status, or 1 after a message.
int lib_ar_run(const std::string &library, const std::vector<std::string> &objects) {
    std::vector<std::string> words = {"ar", "rcs", lib_ar_name(library)};
    for (const std::string &o : objects) words.push_back(lib_ar_name(o));
    std::vector<char *> args;
    for (std::string &w : words) args.push_back(w.data());
    args.push_back(nullptr);

    pid_t pid;
    int rc = posix_spawnp(&pid, "ar", nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        std::fprintf(stderr, "%s: cannot run ar: %s\n", LibC_Prog, std::strerror(rc));
        return 1;
    }
    int status;
    pid_t got;
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        std::fprintf(stderr, "%s: waiting for ar: %s\n", LibC_Prog, std::strerror(errno));
        return 1;
    }
    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "%s: ar ended by signal %d\n", LibC_Prog,
                     WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        return 1;
    }
    return WEXITSTATUS(status);
}

/* ---------------- temporaries ---------------- */

// The temporary a run of process pid builds the library in.
std::string lib_temp_name(const std::string &library, long pid) {
    return library + ".LIB" + std::to_string(pid) + ".tmp";
}

// Removes the temporaries of `library` ("<library>.LIB<pid>.tmp") whose run
// no longer goes on: a run killed before its rename leaves one for ever
// otherwise.  That of a process that runs (or may: one we may not signal)
// stays.  Failures are not fatal: the build goes on.
void lib_stale_temps_remove(const std::string &library) {
    std::size_t slash = library.rfind('/');
    std::string dir = slash == std::string::npos ? "." : library.substr(0, slash + 1);
    std::string prefix =
        (slash == std::string::npos ? library : library.substr(slash + 1)) + ".LIB";
    DIR *d = opendir(dir.c_str());
    if (!d) return;
    while (struct dirent *e = readdir(d)) {
        std::string name = e->d_name;
        const std::string tail = ".tmp";
        if (name.size() <= prefix.size() + tail.size() || name.compare(0, prefix.size(), prefix) ||
            name.compare(name.size() - tail.size(), tail.size(), tail))
            continue;
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - tail.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        long pid = std::stol(digits);
        if (pid <= 0 || pid == getpid()) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        (void)unlinkat(dirfd(d), name.c_str(), 0);
    }
    closedir(d);
}

} // namespace

int main(int argc, char **argv) {
    std::string library;              // from /OUT:, the last one wins
    std::vector<std::string> objects; // in the order given

    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "/nologo") == 0) continue;
        if (std::strncmp(arg, "/OUT:", 5) == 0) {
            library = arg + 5;
        } else if (arg[0] == '@') {
            if (lib_response_read(arg + 1, &objects) < 0) return 1;
        } else if (arg[0] != '\0') {
            objects.push_back(arg);
        }
    }
    if (library.empty()) {
        std::fprintf(stderr, "%s: no output library given (/OUT:library)\n", LibC_Prog);
        return 1;
    }

    // Build into a fresh temporary in the library's own folder, then rename.
    lib_stale_temps_remove(library);
    std::string temp = lib_temp_name(library, getpid());
    std::remove(temp.c_str());
    int status = lib_ar_run(temp, objects);
    if (status != 0) {
        std::remove(temp.c_str());
        return status;
    }
    if (std::rename(temp.c_str(), library.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write '%s': %s\n", LibC_Prog, library.c_str(),
                     std::strerror(errno));
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
