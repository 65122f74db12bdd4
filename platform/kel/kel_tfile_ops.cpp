/*
** Whole-file operations on typed files of the OS layer stand-in: paths,
** removal, copies and moves, owners, modification times, revisions, the
** listing of several kinds at once, and the session log.
*/
#include "kel_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

int KelE_Tfile_Backup_Count = 3;

namespace {

/* Checks kind and name as the typed-file calls do (error prints). */
bool args_ok(int kind, const char *name) {
    if (!Kel_Tfile_Suffix(kind)) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: unknown file kind",
                        std::to_string(kind).c_str(), nullptr);
        return false;
    }
    return Kel_Tfile_Name_Valid(name) == 1;
}

void io_error(const char *what, const std::string &path, int err) {
    Kel_Error_Print(2, KelS_Program_Name, what, path.c_str(), std::strerror(err));
}

std::string dir_of(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string base_of(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/* ------------------------------------------------------------------------
** Revisions
*/

/* The kinds whose files carry a revision: those that own other files. */
bool keeps_revisions(int kind) { return kind == 5; }

std::string &session_token() {
    static std::string token;
    static unsigned sessions = 0;
    if (token.empty()) {
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        token = std::to_string(getpid()) + "-" + std::to_string(ts.tv_sec) + "." +
                std::to_string(ts.tv_nsec) + "-" + std::to_string(sessions++);
    }
    return token;
}

std::string revision_path(const std::string &file_path) {
    return dir_of(file_path) + "/." + base_of(file_path) + ".rev";
}

/* The revision and the session that last raised it; 0 and "" when the
** file has none or it does not read (a revision file is one short line:
** anything that is no regular file of a few bytes is none). */
std::pair<int, std::string> revision_read(const std::string &file_path) {
    std::pair<int, std::string> rev{0, ""};
    char why[256];
    char *text = Kel_File_Read_Regular(revision_path(file_path).c_str(), 1024, nullptr, why,
                                       sizeof why);
    if (!text) return rev;
    char token[256] = "";
    int n = 0;
    if (std::sscanf(text, "%d %255s", &n, token) == 2 && n >= 0) rev = {n, token};
    Kel_Free_Memory(text);
    return rev;
}

} // namespace

void kel_revision_commit(int kind, const std::string &path) {
    if (!keeps_revisions(kind)) return;
    auto rev = revision_read(path);
    if (rev.second == session_token()) return;
    std::string text = std::to_string(rev.first + 1) + " " + session_token() + "\n";
    /* Not fatal: the model file is written; only its count of sessions
    ** stays behind. */
    (void)kel_write_file_atomic(revision_path(path), text);
}

extern "C" int Kel_Tfile_Revision(int kind, const char *name) {
    if (!args_ok(kind, name) || !keeps_revisions(kind)) return -1;
    std::string path = kel_tfile_find(kind, name);
    if (path.empty()) return -1;
    auto rev = revision_read(path);
    return rev.second == session_token() ? rev.first : rev.first + 1;
}

extern "C" void KelX_Tfile_Session_New(void) { session_token().clear(); }

/* ------------------------------------------------------------------------
** Paths
*/

extern "C" int Kel_Tfile_Path(int kind, const char *name, char *path, size_t size) {
    if (!Kel_Tfile_Suffix(kind) || !Kel_Valid_Name(name)) return -1;
    std::string found = kel_tfile_find(kind, name);
    if (found.empty()) return -1;
    return kel_copy_out(found, path, size);
}

extern "C" int Kel_Tfile_Full_Path(int kind, const char *name, char *path) {
    return Kel_Tfile_Path(kind, name, path, KELC_TFILE_PATH_SIZE);
}

extern "C" int Kel_Tfile_Compose_Path(int kind, const char *name, const char *dir, char *out,
                                      size_t size) {
    if (!args_ok(kind, name) || !dir || !*dir) return -1;
    return kel_copy_out(std::string(dir) + "/" + name + Kel_Tfile_Suffix(kind), out, size);
}

extern "C" int Kel_File_Path_Construct(const char *dir, const char *name, char *out,
                                       size_t size) {
    std::string d = dir ? dir : "", n = name ? name : "";
    std::string path = d.empty() ? n : d + "/" + n;
    if (kel_copy_out(path, out, size) != 1) return -1;
    if (!d.empty() && !n.empty() && KelE_Env_Admin_Dir && d == KelE_Env_Admin_Dir &&
        ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        io_error("Admin folder: cannot make", path, errno); /* the caller's use fails then */
    return 1;
}

/* ------------------------------------------------------------------------
** Removal, copies and moves
*/

namespace {
long tfile_changes = 0;
} // namespace

void kel_tfile_changed() { ++tfile_changes; }

extern "C" long Kel_Tfile_Change_Count(void) { return tfile_changes; }

extern "C" int Kel_Tfile_Remove(int kind, const char *name) {
    if (!args_ok(kind, name)) return -1;
    std::string path = kel_tfile_find(kind, name);
    if (path.empty()) return -1;
    if (::unlink(path.c_str()) != 0) {
        io_error("Typed file: cannot remove", path, errno);
        return -1;
    }
    ::unlink(revision_path(path).c_str()); /* none for most kinds */
    kel_tfile_changed();
    return 1;
}

namespace {

/* The path of the file a copy or a move of from onto to starts from, or ""
** (the refusal printed) when a name is bad, there is no such file, or
** another editor locks to.  With same_name, a move of a file onto its own
** name is done at once (*same_name set), whoever locks it. */
std::string transfer_source(int kind, const char *from, const char *to,
                            bool *same_name = nullptr) {
    if (!args_ok(kind, from) || !args_ok(kind, to)) return "";
    std::string src = kel_tfile_find(kind, from);
    if (src.empty()) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: no such file:", from,
                        Kel_Tfile_Suffix(kind));
        return "";
    }
    if (same_name && (*same_name = std::strcmp(from, to) == 0)) return src;
    if (Kel_Tfile_Locked(kind, to)) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: locked by another editor:", to,
                        Kel_Tfile_Suffix(kind));
        return "";
    }
    return src;
}

} // namespace

extern "C" int Kel_Tfile_Copy(int kind, const char *from, const char *to) {
    std::string src = transfer_source(kind, from, to);
    if (src.empty()) return -1;
    std::string dest = kel_tfile_write_path(kind, to);
    if (dest == src) return 1;
    if (kel_file_copy(src, dest, Kel_Tfile_Read_Max(kind)) != 1) return -1;
    kel_tfile_changed();
    kel_revision_commit(kind, dest);
    return 1;
}

extern "C" int Kel_Tfile_Move(int kind, const char *from, const char *to) {
    bool same_name = false;
    std::string src = transfer_source(kind, from, to, &same_name);
    if (src.empty()) return -1;
    if (same_name) return 1;
    std::string dest = dir_of(src) + "/" + to + Kel_Tfile_Suffix(kind);
    if (std::rename(src.c_str(), dest.c_str()) != 0) {
        io_error("Typed file: cannot move", src, errno);
        return -1;
    }
    std::string rev_from = revision_path(src), rev_to = revision_path(dest);
    if (std::rename(rev_from.c_str(), rev_to.c_str()) != 0 && errno == ENOENT)
        ::unlink(rev_to.c_str()); /* the file moved in has no revision of its own */
    kel_tfile_lock_move(kind, from, to);
    kel_tfile_changed();
    return 1;
}

/* ------------------------------------------------------------------------
** Owners and modification times
*/

namespace {
std::map<std::string, std::pair<int, std::string>> &owners() {
    static std::map<std::string, std::pair<int, std::string>> list;
    return list;
}
std::string owner_key(int kind, const char *name) { return std::to_string(kind) + ":" + name; }
} // namespace

extern "C" int Kel_Tfile_Update_Assoc(int kind, const char *name, int owner_kind,
                                      const char *owner_name) {
    if (!args_ok(kind, name) || !args_ok(owner_kind, owner_name)) return -1;
    owners()[owner_key(kind, name)] = {owner_kind, owner_name};
    return 1;
}

extern "C" int Kel_Tfile_Assoc_Get(int kind, const char *name, int *owner_kind, char *owner_name,
                                   size_t size) {
    if (!name) return 0;
    auto it = owners().find(owner_key(kind, name));
    if (it == owners().end()) return 0;
    if (owner_kind) *owner_kind = it->second.first;
    if (owner_name) kel_copy_out(it->second.second, owner_name, size);
    return 1;
}

/* The status of the typed file of that kind and name: false when it is
** not found. */
static bool tfile_stat(int kind, const char *name, struct stat *st) {
    if (!Kel_Tfile_Suffix(kind) || !Kel_Valid_Name(name)) return false;
    std::string path = kel_tfile_find(kind, name);
    return !path.empty() && ::stat(path.c_str(), st) == 0;
}

extern "C" int Kel_Tfile_Modification_Timestamp_Get(int kind, const char *name, double *stamp) {
    struct stat st;
    if (!tfile_stat(kind, name, &st)) return -1;
    if (stamp) *stamp = (double)st.st_mtim.tv_sec + (double)st.st_mtim.tv_nsec * 1e-9;
    return 1;
}

extern "C" long Kel_Tfile_Mod_Date_Get(int kind, const char *name) {
    struct stat st;
    return tfile_stat(kind, name, &st) ? static_cast<long>(st.st_mtim.tv_sec) : -1;
}

/* ------------------------------------------------------------------------
** Several kinds in one listing
*/

extern "C" KelT_Textlist *Kel_Tfile_Name_List_Prefixed(const int *kinds, int count,
                                                       const char *prefix) {
    std::vector<std::string> suffixes;
    for (int k = 0; kinds && k < count; k++) {
        const char *suffix = Kel_Tfile_Suffix(kinds[k]);
        if (!suffix) {
            Kel_Error_Print(2, KelS_Program_Name, "Typed file: unknown file kind",
                            std::to_string(kinds[k]).c_str(), nullptr);
            return nullptr;
        }
        suffixes.emplace_back(suffix);
    }
    std::string head = prefix ? prefix : "";
    std::set<std::string> names;
    for (const std::string &dir : kel_tfile_dirs()) {
        DIR *d = opendir(dir.c_str());
        if (!d) continue;
        while (struct dirent *e = readdir(d)) {
            size_t len = std::strlen(e->d_name);
            if (len <= head.size() || std::memcmp(e->d_name, head.data(), head.size()) != 0)
                continue;
            for (const std::string &suffix : suffixes) {
                if (len <= suffix.size() + head.size() ||
                    std::memcmp(e->d_name + len - suffix.size(), suffix.data(), suffix.size()))
                    continue;
                std::string name(e->d_name, len - suffix.size());
                if (name.size() <= KELC_TFILE_NAME_MAX && e->d_type != DT_DIR) names.insert(name);
                break;
            }
        }
        closedir(d);
    }
    KelT_Textlist *list = Kel_Textlist_Create();
    for (const std::string &name : names)
        if (list && Kel_Textlist_Append(list, name.c_str()) < 0) {
            Kel_Textlist_Destroy(list);
            list = nullptr;
        }
    return list;
}

/* ------------------------------------------------------------------------
** The session log
*/

namespace {
void (*log_hook)(const char *text) = nullptr;
}

extern "C" const char *Kel_Session_Log_Path(void) {
    static std::string path;
    std::string dir = KelE_Env_Admin_Dir && *KelE_Env_Admin_Dir ? KelE_Env_Admin_Dir : "/tmp";
    path = dir + "/session.log";
    return path.c_str();
}

extern "C" void KelX_Session_Log_Hook_Set(void (*hook)(const char *text)) { log_hook = hook; }

extern "C" void Kel_Session_Log_Write(const char *text, int flags) {
    (void)flags;
    std::string body = text ? text : "";
    if (log_hook) log_hook(body.c_str());
    time_t now = time(nullptr);
    struct tm tm;
    char when[64] = "";
    if (localtime_r(&now, &tm)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
    std::string entry = std::string(when) + " [" + std::to_string(getpid()) + "]\n\t";
    for (char c : body) {
        entry += c;
        if (c == '\n') entry += '\t';
    }
    entry += '\n';
    /* One write with O_APPEND, so that entries of several processes do not
    ** interleave. */
    const char *path = Kel_Session_Log_Path();
    int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, entry.data(), entry.size()) != (ssize_t)entry.size())
        io_error("Session log: cannot write", path, errno);
    if (fd >= 0) ::close(fd);
}
