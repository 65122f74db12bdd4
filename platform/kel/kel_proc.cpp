/*
** OS layer: processes started with an argument vector (never through a
** shell), the administration directory and environment files.
*/
#include <errno.h>
#include <stdio.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kel_internal.h"

extern char **environ;

static const char *admin_dir_default() {
    const char *t = getenv("TMPDIR");
    return t && t[0] ? t : "/tmp";
}

extern "C" {
const char *KelE_Env_Admin_Dir = admin_dir_default();
}

/* Starts prog with its argument vector; the child's pid or -1. */
static pid_t spawn(const char *prog, int argc, const char *const *argv) {
    if (!prog || !prog[0] || argc < 0 || (argc > 0 && !argv)) return -1;
    std::vector<char *> args;
    args.push_back(const_cast<char *>(prog));
    for (int i = 0; i < argc; i++) args.push_back(const_cast<char *>(argv[i] ? argv[i] : ""));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = strchr(prog, '/') ? posix_spawn(&pid, prog, nullptr, nullptr, args.data(), environ)
                               : posix_spawnp(&pid, prog, nullptr, nullptr, args.data(), environ);
    return rc == 0 ? pid : -1;
}

/* posix_spawn reports a program that cannot be executed through the
** child's exit status 127 on some systems; that counts as not started. */
extern "C" int Kel_Process_Launch_Wait(const char *prog, int argc, const char *const *argv,
                                       int flags) {
    (void)flags;
    pid_t pid = spawn(prog, argc, argv);
    if (pid < 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

/* Ends of children started without waiting are collected here, so that
** none stays a zombie: every such child is looked at once more before the
** next one starts. */
static std::vector<pid_t> &running() {
    static std::vector<pid_t> pids;
    return pids;
}

static void reap_ended() {
    std::vector<pid_t> &pids = running();
    for (size_t i = 0; i < pids.size();) {
        int status = 0;
        if (waitpid(pids[i], &status, WNOHANG) != 0) pids.erase(pids.begin() + i);
        else i++;
    }
}

extern "C" int Kel_Process_Launch(const char *prog, int argc, const char *const *argv, int a, int b,
                                  int c) {
    (void)a, (void)b, (void)c;
    reap_ended();
    pid_t pid = spawn(prog, argc, argv);
    if (pid < 0) return -1;
    running().push_back(pid);
    return (int)pid;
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
