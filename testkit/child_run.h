// Test helper: runs a program as a child process with a chosen search path
// and working folder, and captures its standard output, standard error and
// exit status.  Also a scratch-folder fixture.  Header-only, for tests.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "nme_testkit.h"

extern char **environ;

namespace childrun {

struct Result {
    std::string out; // standard output
    std::string err; // standard error
    int status = -1; // exit status; -1 when the child did not exit normally
};

// Runs `program` (a path, or a name looked up in `path_env`) with the given
// argument vector, argv[0] included.  The child's PATH is `path_env`; the
// rest of the environment is ours.  `cwd` empty keeps our folder.
inline Result run(const std::string &program, std::vector<std::string> argv,
                  const std::string &path_env, const std::string &cwd = "") {
    Result r;
    std::vector<std::string> env_words;
    for (char **e = environ; *e; e++)
        if (std::string(*e).rfind("PATH=", 0) != 0) env_words.push_back(*e);
    env_words.push_back("PATH=" + path_env);
    std::vector<char *> envp, args;
    for (auto &w : env_words) envp.push_back(w.data());
    envp.push_back(nullptr);
    for (auto &a : argv) args.push_back(a.data());
    args.push_back(nullptr);

    int outp[2], errp[2];
    if (pipe(outp) != 0 || pipe(errp) != 0) {
        ADD_FAILURE() << "pipe: " << errno;
        return r;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, outp[1], 1);
    posix_spawn_file_actions_adddup2(&fa, errp[1], 2);
    posix_spawn_file_actions_addclose(&fa, outp[0]);
    posix_spawn_file_actions_addclose(&fa, errp[0]);
    if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());

    // The program is looked up in the child's PATH, not ours.
    std::string file = program;
    if (file.find('/') == std::string::npos) {
        std::string rest = path_env;
        file.clear();
        while (!rest.empty() && file.empty()) {
            std::size_t colon = rest.find(':');
            std::string dir = rest.substr(0, colon);
            rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
            std::string cand = dir + "/" + program;
            if (access(cand.c_str(), X_OK) == 0) file = cand;
        }
    }
    pid_t pid;
    int rc = file.empty() ? ENOENT
                          : posix_spawn(&pid, file.c_str(), &fa, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(outp[1]);
    close(errp[1]);
    if (rc != 0) {
        close(outp[0]);
        close(errp[0]);
        ADD_FAILURE() << "cannot start " << program << ": " << rc;
        return r;
    }

    // Read both pipes until both are closed, so neither can fill up and stall.
    pollfd fds[2] = {{outp[0], POLLIN, 0}, {errp[0], POLLIN, 0}};
    std::string *sinks[2] = {&r.out, &r.err};
    int open_count = 2;
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int k = 0; k < 2; k++) {
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = read(fds[k].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[k]->append(buf, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[k].fd);
                fds[k].fd = -1;
                open_count--;
            }
        }
    }
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

// The folder of the built programs (arcwrap, LIB).
inline std::string bin_dir() { return std::string(NME_BINARY_DIR) + "/bin"; }

// The folder of the compiled fixture objects alpha.o and beta.o.
inline std::string fixture_dir() { return NME_TESTKIT_OBJECT_DIR; }

inline std::string system_path() { return "/usr/local/bin:/usr/bin:/bin"; }

// A fresh scratch folder per test, removed afterwards.
class ScratchTest : public ::testing::Test {
protected:
    tk::Temp_Dir temp{"nme-arc"};
    std::string path(const std::string &name) const { return dir + "/" + name; }
    void write(const std::string &name, const std::string &text, bool executable = false) const {
        std::ofstream(path(name), std::ios::binary) << text;
        if (executable) chmod(path(name).c_str(), 0755);
    }
    bool exists(const std::string &name) const { return std::filesystem::exists(path(name)); }
    // Members of an archive, one per line, as `ar t` lists them.
    std::string members(const std::string &archive) const {
        return run("ar", {"ar", "t", archive}, system_path(), dir).out;
    }

    std::string dir = temp.path();
};

} // namespace childrun
