// arcwrap: builds a static library archive by running the platform's
// archiver "LIB" on a response file, and ends with the archiver's own exit
// status.  Every message goes to standard output.
//
//   arcwrap [OP arch] IF <response file> OF <library> [VM]

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// The command text must fit a buffer of this many characters, the
// terminating null included.
constexpr std::size_t ArcC_Command_Max = 1024;

struct ArcT_Options {
    std::string input;  // response file listing the archiver's arguments
    std::string output; // library to build
    bool verbose = false;
};

/* ---------------- command line ---------------- */

// Reads the tokens from argv[1] on.  Answers 1 when the program may go on,
// -1 when a message has been printed and the program must end with status 1.
//
// A keyword (OP, IF, OF) given as the last argument has no value; it is read
// as an empty value.  For IF and OF that leads to the empty-name messages
// ("No input/output file specified"), for OP to the unsupported-operation
// message with an empty operation: the nearest reports the program has.
int arc_options_read(int argc, char **argv, const char *prog, ArcT_Options *opts) {
    for (int i = 1; i < argc; i++) {
        const char *tok = argv[i];
        const char *value = (i + 1 < argc) ? argv[i + 1] : "";
        bool has_value = (i + 1 < argc);
        if (std::strcmp(tok, "OP") == 0) {
            if (std::strcmp(value, "arch") != 0) {
                std::printf("%s: Unsupported operation: %s (exiting...)\n", prog, value);
                return -1;
            }
        } else if (std::strcmp(tok, "IF") == 0) {
            opts->input = value;
        } else if (std::strcmp(tok, "OF") == 0) {
            opts->output = value;
        } else if (std::strcmp(tok, "VM") == 0) {
            opts->verbose = true;
            continue;
        } else {
            std::printf("%s: Unrecognized token: %s (exiting...)\n", prog, tok);
            return -1;
        }
        if (has_value) i++; // the keyword's value has been consumed
    }
    return 1;
}

/* ---------------- the archiver's command ---------------- */

// A name holding a blank (the space character only) is shown in double
// quotes; nothing inside a name is escaped.
std::string arc_name_quote(const std::string &name) {
    if (name.find(' ') == std::string::npos) return name;
    return "\"" + name + "\"";
}

// The command as the archiver's own command line would read.  It is only
// printed: the archiver is started from an argument vector, never a shell.
std::string arc_command_text(const ArcT_Options &opts) {
    return "LIB /nologo @" + arc_name_quote(opts.input) + " /OUT:" + arc_name_quote(opts.output);
}

// Starts "LIB" through the search path with the caller's environment,
// current directory and standard handles, and waits for it.  Answers the
// exit status the program ends with: the archiver's own, or 1 after a
// printed message.
int arc_archiver_run(const ArcT_Options &opts, const char *prog) {
    std::string response = "@" + opts.input;
    std::string out = "/OUT:" + opts.output;
    std::vector<char *> args = {const_cast<char *>("LIB"), const_cast<char *>("/nologo"),
                                response.data(), out.data(), nullptr};

    // The child writes to the same standard output: what we printed comes first.
    std::fflush(stdout);

    pid_t pid;
    int rc = posix_spawnp(&pid, "LIB", nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        std::printf("%s: Unable to execute archiver (Win32 error code: %d)\n", prog, rc);
        std::printf("Check that Visual C++ has been installed correctly, and that\n");
        std::printf("its BIN directory is included in the Path environment variable.\n");
        return 1;
    }

    int status;
    pid_t got;
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        std::printf("%s: Error waiting for archiver to finish (Win32 error code: %d)\n", prog,
                    errno);
        return 1;
    }
    if (!WIFEXITED(status)) {
        // Killed by a signal: the archiver has no exit code to pass on.  This is
        // a failure of the wait step, reported as an unreadable exit status with
        // the signal number, and the program ends with status 1.
        std::printf("%s: Error getting archiver exit status (Win32 error code: %d)\n", prog,
                    WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        return 1;
    }
    return WEXITSTATUS(status);
}

} // namespace

int main(int argc, char **argv) {
    const char *prog = (argc > 0 && argv[0]) ? argv[0] : "arcwrap";
    ArcT_Options opts;

    if (arc_options_read(argc, argv, prog, &opts) < 0) return 1;
    if (opts.input.empty()) {
        std::printf("%s: No input file specified; exiting...\n", prog);
        return 1;
    }
    if (opts.output.empty()) {
        std::printf("%s: No output file specified; exiting...\n", prog);
        return 1;
    }

    std::string command = arc_command_text(opts);
    if (command.size() + 1 > ArcC_Command_Max) {
        std::printf("%s: Command too long (%zu characters, at most %zu); exiting...\n", prog,
                    command.size(), ArcC_Command_Max - 1);
        return 1;
    }

    std::printf("### %s: issued the command: %s\n", prog, command.c_str());
    if (opts.verbose) std::printf("%s: issued the command: %s\n", prog, command.c_str());

    return arc_archiver_run(opts, prog);
}
