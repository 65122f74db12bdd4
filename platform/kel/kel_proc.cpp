/*
** OS layer: processes started with an argument vector (never through a
** shell), the administration directory and environment files.
*/
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kel_internal.h"

extern char **environ;

/* A client of the layer started by it finds the same administration
** directory through KEL_ADMIN_DIR (see spawn below).  Otherwise it is the
** user's own ".zor_admin" in the home folder, never a folder other users
** can write to: the layer keeps files of fixed names there (ours). */
static const char *admin_dir_default() {
    const char *a = getenv("KEL_ADMIN_DIR");
    if (a && a[0]) return a;
    static std::string dir;
    const char *home = getenv("HOME");
    if (!home || !home[0]) {
        struct passwd *pw = getpwuid(getuid());
        home = pw && pw->pw_dir && pw->pw_dir[0] ? pw->pw_dir : nullptr;
    }
    if (home) dir = std::string(home) + "/.zor_admin";
    else dir = "/tmp/zor_admin-" + std::to_string(getuid());
    return dir.c_str();
}

extern "C" {
const char *KelE_Env_Admin_Dir = admin_dir_default();
int KelI_Env_Envdb_Source = 0;
const char *KelI_Env_File_Path = "";
}

/* The system directory: the folder that holds the program's bin folder
** (an installation, or a build tree: <dir>/bin/<program>), unless a test
** chose one. */
static std::string &sys_dir_chosen() {
    static std::string dir;
    return dir;
}

static std::string sys_dir_of_program() {
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return ".";
    std::string p(exe, (size_t)n);
    for (int up = 0; up < 2; up++) {
        size_t slash = p.find_last_of('/');
        if (slash == std::string::npos) return ".";
        p.erase(slash);
    }
    return p.empty() ? "/" : p;
}

extern "C" const char *Kel_Sys_Dir_Get(void) {
    static std::string found = sys_dir_of_program();
    return sys_dir_chosen().empty() ? found.c_str() : sys_dir_chosen().c_str();
}

extern "C" const char *Kel_Sys_Bin_Dir_Get(void) {
    static std::string bin;
    bin = std::string(Kel_Sys_Dir_Get()) + "/bin";
    return bin.c_str();
}

extern "C" void KelX_Sys_Dir_Set(const char *dir) { sys_dir_chosen() = dir ? dir : ""; }

/* The environment of a child: ours, with KEL_ADMIN_DIR naming the
** administration directory and KEL_MODEL_DIRS the model directories in
** use now. */
static std::vector<std::string> child_environment() {
    std::vector<std::string> env;
    for (char **e = environ; e && *e; e++)
        if (strncmp(*e, "KEL_ADMIN_DIR=", 14) != 0 && strncmp(*e, "KEL_MODEL_DIRS=", 15) != 0)
            env.push_back(*e);
    if (KelE_Env_Admin_Dir && *KelE_Env_Admin_Dir)
        env.push_back(std::string("KEL_ADMIN_DIR=") + KelE_Env_Admin_Dir);
    std::string dirs = "KEL_MODEL_DIRS=";
    for (int i = 0; i < Kel_Tfile_Dir_Count(); i++)
        dirs += std::string(i ? ":" : "") + Kel_Tfile_Dir_Get(i);
    env.push_back(dirs);
    return env;
}

/* Starts prog as fork and exec would, for a child that ends with us: in
** the child, the death of this process (however it ends: a kill too)
** sends it SIGTERM (PR_SET_PDEATHSIG), and a child whose parent is
** already gone ends at once.  Between fork and exec the child calls only
** what is safe there.  A program that cannot be executed is reported as
** posix_spawn reports it: through a pipe closed by the exec, the child's
** errno comes back, the child is reaped and the answer is -1. */
static pid_t spawn_tied(const char *prog, char *const *args, char *const *envp, int fd) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return -1;
    const pid_t parent = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        int why = 0;
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
        if (fd >= 0 && (dup2(fd, 1) < 0 || dup2(fd, 2) < 0)) _exit(127);
        if (strchr(prog, '/')) execve(prog, args, envp);
        else execvpe(prog, args, envp);
        why = errno;
        ssize_t ignored = write(report[1], &why, sizeof why);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return -1;
    }
    int why = 0;
    ssize_t got;
    do got = read(report[0], &why, sizeof why);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) { /* the exec failed: nothing was started */
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return -1;
    }
    return pid;
}

/* Starts prog with its argument vector, its standard output and error
** going to out_path when one is given (created or emptied, mode 0600);
** the child's pid or -1.  A tied child ends with this process
** (spawn_tied).  The one place the layer starts a program. */
static pid_t spawn(const char *prog, int argc, const char *const *argv, const char *out_path,
                   bool tied = false) {
    if (!prog || !prog[0] || argc < 0 || (argc > 0 && !argv)) return -1;
    std::vector<char *> args;
    args.push_back(const_cast<char *>(prog));
    for (int i = 0; i < argc; i++) args.push_back(const_cast<char *>(argv[i] ? argv[i] : ""));
    args.push_back(nullptr);
    std::vector<std::string> env = child_environment();
    std::vector<char *> envp;
    for (std::string &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int fd = -1;
    if (out_path) {
        fd = open(out_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return -1;
    }
    pid_t pid = -1;
    if (tied) {
        pid = spawn_tied(prog, args.data(), envp.data(), fd);
    } else {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (fd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, fd, 1);
            posix_spawn_file_actions_adddup2(&actions, fd, 2);
        }
        int rc = strchr(prog, '/')
                     ? posix_spawn(&pid, prog, &actions, nullptr, args.data(), envp.data())
                     : posix_spawnp(&pid, prog, &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid = -1;
    }
    if (fd >= 0) close(fd);
    return pid;
}

/* The exit status of an ended child as the layer reports it: its own
** status, 128 + the signal that ended it. */
static int exit_status_of(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

/* posix_spawn reports a program that cannot be executed through the
** child's exit status 127 on some systems; that counts as not started. */
static int reported_status(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return -1;
    return exit_status_of(status);
}

static int wait_for(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return reported_status(status);
}

extern "C" int Kel_Process_Launch_Wait(const char *prog, int argc, const char *const *argv,
                                       int flags) {
    (void)flags;
    return wait_for(spawn(prog, argc, argv, nullptr));
}

extern "C" int Kel_Process_Launch_Wait_Output(const char *prog, int argc,
                                              const char *const *argv, const char *out_path) {
    if (!out_path || !*out_path) return -1;
    return wait_for(spawn(prog, argc, argv, out_path));
}

extern "C" int Kel_Process_Path_Arg(const char *path, char *out, size_t size) {
    std::string p = path ? path : "";
    if (p.empty() || (p[0] != '/' && p[0] != '.')) p = "./" + p;
    if (!out || p.size() >= size) return -1;
    memcpy(out, p.c_str(), p.size() + 1);
    return 1;
}

/* Children started without waiting.  Those with a completion procedure
** stay listed until the event loop collects them (Kel_Process_Completions_Run),
** so that their completions run there; the others are reaped whenever
** the layer looks (each launch and each collection), so none stays a
** zombie.  A posted completion is listed with no process (pid 0). */
namespace {
struct Child {
    pid_t pid;
    KelT_Process_Done_Proc done;
    void *data;
    int posted_status;
};
} // namespace

static std::vector<Child> &running() {
    static std::vector<Child> children;
    return children;
}

static void reap_unwatched() {
    std::vector<Child> &children = running();
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        if (!children[i].done && waitpid(children[i].pid, &status, WNOHANG) != 0)
            children.erase(children.begin() + i);
        else i++;
    }
}

static int launch(const char *prog, int argc, const char *const *argv, const char *out_path,
                  KelT_Process_Done_Proc done, void *data, bool tied = false) {
    reap_unwatched();
    pid_t pid = spawn(prog, argc, argv, out_path, tied);
    if (pid < 0) return -1;
    running().push_back(Child{pid, done, data, 0});
    return (int)pid;
}

extern "C" int Kel_Process_Launch(const char *prog, int argc, const char *const *argv,
                                  KelT_Process_Done_Proc done, void *data, int flags) {
    (void)flags;
    return launch(prog, argc, argv, nullptr, done, data);
}

extern "C" int Kel_Process_Launch_Output(const char *prog, int argc, const char *const *argv,
                                         const char *out_path, KelT_Process_Done_Proc done,
                                         void *data) {
    if (!out_path || !*out_path) return -1;
    return launch(prog, argc, argv, out_path, done, data, true);
}

extern "C" void Kel_Process_Null_Handler(void *, int) {}

extern "C" int Kel_Process_Post(KelT_Process_Done_Proc done, void *data, int exit_status) {
    if (!done) return -1;
    running().push_back(Child{0, done, data, exit_status});
    return 1;
}

extern "C" int Kel_Process_Cancel(void *data) {
    std::vector<Child> &children = running();
    int n = 0;
    for (size_t i = 0; i < children.size();) {
        Child c = children[i];
        if (!c.done || c.data != data) {
            i++;
            continue;
        }
        children.erase(children.begin() + i);
        n++;
        if (c.pid <= 0) continue;
        kill(c.pid, SIGTERM);
        int status = 0;
        pid_t got = 0;
        for (int tries = 0; tries < 100; tries++) { /* a second */
            do got = waitpid(c.pid, &status, WNOHANG);
            while (got < 0 && errno == EINTR);
            if (got != 0) break;
            usleep(10000);
        }
        if (got == 0) {
            kill(c.pid, SIGKILL);
            while (waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    return n;
}

/* One pass: the completions of what has ended (with block, of everything
** listed, waiting for each in start order), run after the list is settled
** (a completion may start the next program). */
static int collect_once(bool block) {
    reap_unwatched();
    std::vector<Child> &children = running();
    std::vector<std::pair<Child, int>> ended;
    for (size_t i = 0; i < children.size();) {
        if (!children[i].done) {
            i++;
            continue;
        }
        if (children[i].pid == 0) {
            ended.push_back({children[i], children[i].posted_status});
            children.erase(children.begin() + i);
            continue;
        }
        int status = 0;
        pid_t got = 0;
        do got = waitpid(children[i].pid, &status, block ? 0 : WNOHANG);
        while (got < 0 && errno == EINTR);
        if (got == 0) {
            i++;
            continue;
        }
        /* Ended (or no longer ours to wait for: reported as not run). */
        ended.push_back({children[i], got > 0 ? reported_status(status) : -1});
        children.erase(children.begin() + i);
    }
    for (auto &[child, status] : ended) child.done(child.data, status);
    return (int)ended.size();
}

extern "C" int Kel_Process_Completions_Run(int wait) { return collect_once(wait != 0); }

extern "C" int Kel_Process_Wait_All(void) {
    int n = 0;
    while (Kel_Process_Pending_Count() > 0) {
        int got = collect_once(false);
        if (got == 0) usleep(1000);
        n += got;
    }
    return n;
}

extern "C" int Kel_Process_Pending_Count(void) {
    int n = 0;
    for (const Child &c : running()) n += c.done ? 1 : 0;
    return n;
}

/* ------------------------------------------------------------------------
** Environment files
*/
static std::string trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

static char *dup_text(const std::string &s) {
    char *t = static_cast<char *>(Kel_Alloc_Memory(s.size() + 1));
    if (t) memcpy(t, s.c_str(), s.size() + 1);
    return t;
}

extern "C" int kel_env_file_parse(KelT_File *file, const char *path, const char *name,
                                  KelT_Ll_Desc *pairs) {
    if (!file || !pairs) return -1;
    const char *where = path ? path : name ? name : "";
    char buf[4096];
    int line_no = 0;
    for (;;) {
        int rc = Kel_File_Read_Line(file, buf, sizeof buf);
        if (rc == 0) return 1;
        line_no++;
        if (rc != 1) {
            Kel_Error_Print(2, KelS_Program_Name, "Environment file: line too long:", where,
                            std::to_string(line_no).c_str());
            return -1;
        }
        std::string line = trim(buf);
        if (line.empty() || line[0] == '#') continue;
        size_t k = line.find_first_of(" \t=");
        std::string key = line.substr(0, k);
        std::string value = k == std::string::npos ? "" : trim(line.substr(k));
        if (!value.empty() && value[0] == '=') value = trim(value.substr(1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (key.empty()) {
            Kel_Error_Print(2, KelS_Program_Name, "Environment file: a line without a key:", where,
                            std::to_string(line_no).c_str());
            return -1;
        }
        auto *pair = static_cast<KelT_Env_Pair *>(Kel_Alloc_Memory(sizeof(KelT_Env_Pair)));
        if (!pair) return -1;
        pair->key = dup_text(key);
        pair->value = dup_text(value);
        if (!pair->key || !pair->value || Kel_Ll_Append_Tail(pairs, pair) != 1) {
            Kel_Free_Memory(pair->key);
            Kel_Free_Memory(pair->value);
            Kel_Free_Memory(pair);
            return -1;
        }
    }
}

extern "C" void Kel_Env_Pair_Dealloc(KelT_Ll_Desc *pairs) {
    if (!pairs) return;
    for (int i = 0; i < pairs->count; i++) {
        auto *p = static_cast<KelT_Env_Pair *>(pairs->items[i]);
        Kel_Free_Memory(p->key);
        Kel_Free_Memory(p->value);
        Kel_Free_Memory(p);
    }
    Kel_Ll_Clear(pairs);
}

/* ------------------------------------------------------------------------
** Compiler messages
*/
extern "C" int kel_parse_compile_errors(const char *path) {
    FILE *in = path ? fopen(path, "r") : nullptr;
    if (!in) return 0;
    char buf[4096];
    int found = 0;
    while (!found && fgets(buf, sizeof buf, in)) {
        const char *colon = strchr(buf, ':');
        if (!colon || colon == buf) continue;
        const char *p = colon + 1;
        long value = 0;
        while (*p >= '0' && *p <= '9' && value < 100000000) value = value * 10 + (*p++ - '0');
        if (p > colon + 1 && *p == ':') found = (int)value;
    }
    fclose(in);
    return found;
}
