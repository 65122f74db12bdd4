/*
** Typed files of the OS layer stand-in: model directories, file names by
** kind, atomic writes, line print and scan, locks, write-protect and backup,
** and plain files by path.
*/
#include "kel_internal.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <set>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct Kel_Kind {
    int kind;
    const char *suffix;
    size_t read_max = KELC_FILE_READ_MAX; /* the most bytes its reader takes */
};

/* Keep in step with the table in kel.h; no suffix may end with another.
** The results of a run and a packet trace are read a part at a time, so
** their readers take larger files than the readers of whole files. */
const Kel_Kind kel_kinds[] = {
    {4, ".nt.m"},    {5, ".prj"},     {6, ".nd.m"},    {8, ".pr.c"},    {9, ".pr.m"},
    {12, ".ex.c"},   {16, ".als"},    {17, ".pa.m"},   {19, ".pd.m"},   {20, ".pd.s"},   {21, ".md.m"},
    {23, ".orb.m"},  {24, ".trj.m"},  {25, ".pdfcalc"}, {27, ".pb.m"},   {28, ".seq"},
    {29, ".ov", KELC_FILE_READ_MAX_PARTS},
    {30, ".os"},     {31, ".fl.m"},   {32, ".an.m"},   {34, ".zor.c"},  {37, ".ic.m"},
    {39, ".map"},    {40, ".ah"},     {46, ".fl.x"},   {49, ".nd.d"},   {50, ".lk.m"},
    {51, ".lk.d"},   {52, ".ad.m"},   {56, ".cml"},    {57, ".esd.m"},  {58, ".esys.m"},
    {60, ".pkcv.m"}, {62, ".fdcv.m"}, {64, ".pk.m"},   {65, ".pr.cpp"}, {69, ".qadb"},
    {70, ".sddb"},   {71, ".chdict"}, {76, ".wyt"},
    {78, ".csv", KELC_FILE_READ_MAX_PARTS},
    {79, ".ef"},     {80, ".rpb.m"},  {81, ".slapb.m"}, {83, ".ilog"},
};

std::vector<std::string> kel_dirs = {"."}; /* model directories; [0] is written to */

/* A lock of this process: the holder's token, and the lock the operating
** system keeps for it on the lock file beside the model file, so that
** other processes see it (fd -1: none could be made there, a folder the
** user cannot write, say; the lock then holds within this process only). */
struct Kel_Lock {
    int token;
    int fd;
    std::string path;
    pid_t pid; /* the process that took it: a child forked since shares it */
};
std::map<std::string, Kel_Lock> kel_locks; /* by file key */
int kel_next_token = 1;
long kel_fail_after = -1; /* armed write failure, -1 off */
unsigned kel_temp_counter = 0;

/* A backup in progress: writes of this file go to the backup file. */
struct Kel_Redirect {
    bool on = false;
    int kind = 0;
    std::string name;
} kel_redirect;

std::string kel_key(int kind, const std::string &name) { return std::to_string(kind) + ":" + name; }

/* The suffix, or null with an error print. */
const char *kel_suffix_checked(int kind) {
    const char *suffix = Kel_Tfile_Suffix(kind);
    if (!suffix)
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: unknown file kind",
                        std::to_string(kind).c_str(), nullptr);
    return suffix;
}

/* The model file's path in the first directory (where writes go). */
std::string kel_write_path(int kind, const std::string &name) {
    return kel_dirs[0] + "/" + name + Kel_Tfile_Suffix(kind);
}

bool kel_is_file(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

/* The existing file's path (first directory that has it), or "".  Whatever
** stands under the name is found, a folder or a FIFO too: its open then
** says why it is not read, where taking it for no file would open a new
** model in its place without a word. */
std::string kel_find_path(int kind, const std::string &name) {
    for (const std::string &dir : kel_dirs) {
        std::string path = dir + "/" + name + Kel_Tfile_Suffix(kind);
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) return path;
    }
    return std::string();
}

/* ------------------------------------------------------------------------
** Opening a file to read it: a regular file of a size its reader takes,
** judged on the opened file (no window between a look and the open), by
** an open that never waits: a FIFO's open would wait for a writer for
** ever, and /dev/zero never ends.
*/
struct Kel_Refusal {
    const char *head = nullptr; /* the typed files' error print: its first text */
    std::string detail;         /* and its last, after the path */
    std::string why;            /* the reason as a sentence ("it is a FIFO, ...") */
};

const char *kel_special_kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

/* The descriptor of path opened for reading, its size in *size_out; or -1
** with r filled and errno telling the kind of refusal (ENOENT: no file). */
int kel_open_regular(const std::string &path, size_t max, size_t *size_out, Kel_Refusal &r) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        r.head = "Typed file: cannot open for reading";
        r.detail = std::strerror(err);
        r.why = "it cannot be opened: " + r.detail;
        errno = err;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.head = "Typed file: not a regular file:";
        r.detail = kel_special_kind(st.st_mode);
        r.why = "it is " + r.detail + ", not a regular file";
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    if (static_cast<unsigned long long>(st.st_size) > max) {
        ::close(fd);
        r.head = "Typed file: too large to read:";
        r.detail = r.why = "it is " + std::to_string(st.st_size) + " bytes long, more than the " +
                           std::to_string(max) + " its reader takes";
        errno = EFBIG;
        return -1;
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (size_out) *size_out = static_cast<size_t>(st.st_size);
    return fd;
}

/* Reads the open file whole (size: its size when opened) into a new text
** block with its padding: null with why for a read that fails, a file that
** grew past max meanwhile, or no memory. */
char *kel_read_whole(int fd, size_t size, size_t max, size_t *size_out, std::string &why) {
    /* One block of the file's size (read in one go), grown when the file
    ** grew meanwhile; zeros after the text. */
    if (size > max) { /* it grew between its open and now */
        why = "it grew past the " + std::to_string(max) + " bytes its reader takes";
        return nullptr;
    }
    size_t cap = size, len = 0;
    char *block = static_cast<char *>(kel_alloc_text_block(cap + KELC_TFILE_READ_PADDING));
    auto failed = [&](const std::string &reason) {
        why = reason;
        Kel_Free_Memory(block);
        return nullptr;
    };
    while (block) {
        const bool full = len == cap; /* then one byte more tells whether it grew */
        char more = 0;
        ssize_t n = full ? ::read(fd, &more, 1) : ::read(fd, block + len, cap - len);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(std::string("it cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        if (!full) {
            len += static_cast<size_t>(n);
            continue;
        }
        if (cap >= max)
            return failed("it grew past the " + std::to_string(max) + " bytes its reader takes");
        size_t next = cap > max / 2 ? max : std::max<size_t>(cap * 2, 8192);
        if (next > max) next = max;
        char *grown = static_cast<char *>(kel_alloc_text_block(next + KELC_TFILE_READ_PADDING));
        if (grown) {
            std::memcpy(grown, block, len);
            grown[len++] = more;
        }
        Kel_Free_Memory(block);
        block = grown;
        cap = next;
    }
    if (!block) {
        why = "memory ran out";
        return nullptr;
    }
    std::memset(block + len, 0, cap - len + KELC_TFILE_READ_PADDING);
    if (size_out) *size_out = len;
    return block;
}

/* Checks kind and name with error prints; true when both are good. */
bool kel_tfile_args_ok(int kind, const char *name) {
    return kel_suffix_checked(kind) && Kel_Tfile_Name_Valid(name) == 1;
}

/* ------------------------------------------------------------------------
** Locks between processes: an open file description lock (fcntl
** F_OFD_SETLK) on ".<file name>.lock" beside the file where a save writes
** it.  The system drops it when the process ends, however it ends; a lock
** file left by a process that died holds no lock and is taken over.  An
** unlock removes the lock file before it lets the lock go, and a locker
** checks that the file it locked is still the one of that name, so that
** two processes never both hold a lock on one model.
*/
std::string kel_lock_path(int kind, const std::string &name) {
    return kel_dirs[0] + "/." + name + Kel_Tfile_Suffix(kind) + ".lock";
}

/* The whole file, for a lock or its test. */
struct flock kel_whole_file(short type) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    return fl;
}

/* Whether another process (or another description: a lock not in
** kel_locks) holds the lock of the file at path. */
bool kel_os_locked(const std::string &path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false; /* no lock file: nobody locks it */
    struct flock fl = kel_whole_file(F_WRLCK);
    bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

enum { Kel_Os_Held = -1, Kel_Os_None = -2 };

/* Writes the holder's line into the lock file it locked: "<pid> <host>".
** Not fatal: a file without it still holds the lock; it only names no
** holder for whoever finds it left behind. */
void kel_lock_record(int fd) {
    char host[256] = "";
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    const std::string line = std::to_string(::getpid()) + " " + host + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, line.data(), line.size(), 0);
}

/* Whether the holder a lock file's line names is gone (its system lock is
** gone already): true for a file that names none (an older release's
** empty file, or a line that does not read), false for a process of
** another host, which cannot be asked, and for one here that runs. */
bool kel_lock_holder_gone(int fd) {
    char text[320];
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return true;
    text[n] = '\0';
    char *end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    if (end == text || pid <= 0 || *end != ' ') return true;
    std::string host(end + 1);
    host = host.substr(0, host.find('\n'));
    char here[256] = "";
    if (::gethostname(here, sizeof here - 1) != 0 || host != here) return false;
    if (pid == ::getpid()) return true; /* a lock of ours that is not held: left by a fork */
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

/* Takes the lock of the file at path: its descriptor, Kel_Os_Held when
** another process holds it, or Kel_Os_None when no lock file can be made
** there (the lock then holds within this process only). */
int kel_os_lock(const std::string &path) {
    for (int attempt = 0; attempt < 16; attempt++) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return kel_os_locked(path) ? Kel_Os_Held : Kel_Os_None;
        struct flock fl = kel_whole_file(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
            int err = errno;
            ::close(fd);
            if (err == EAGAIN || err == EACCES) return Kel_Os_Held;
            return Kel_Os_None;
        }
        /* Its holder may have removed the file between our open and lock:
        ** a lock on a file of no name is no lock; open the name again. */
        struct stat mine, named;
        if (::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &named) == 0 &&
            mine.st_dev == named.st_dev && mine.st_ino == named.st_ino) {
            kel_lock_record(fd);
            return fd;
        }
        ::close(fd);
    }
    return Kel_Os_None;
}

/* Lets the lock go: the file first, so that no locker takes a file about
** to vanish; failures are not fatal (a stale lock file holds no lock). */
void kel_os_unlock(Kel_Lock &lock) {
    if (lock.fd < 0) return;
    /* A child forked since shares the lock: it may close its copy, but the
    ** file is its parent's to remove. */
    if (lock.pid == ::getpid()) (void)::unlink(lock.path.c_str());
    ::close(lock.fd);
    lock.fd = -1;
}

/* True when a holder other than the one of lock_word locks the file: in
** this process by its token, or in another one. */
bool kel_locked_by_other(int kind, const std::string &name, const int *lock_word) {
    auto it = kel_locks.find(kel_key(kind, name));
    if (it == kel_locks.end()) return kel_os_locked(kel_lock_path(kind, name));
    return !lock_word || *lock_word == 0 || *lock_word != it->second.token;
}

void kel_io_error(const char *what, const std::string &path, int err) {
    Kel_Error_Print(2, KelS_Program_Name, what, path.c_str(), std::strerror(err));
}

long kel_write_failures = 0;    /* writes that failed, for the host */
std::string kel_write_failure; /* what the latest one said */

/* Notes a write that failed: where, and why. */
void kel_write_failed(const std::string &where, const std::string &why) {
    kel_write_failures++;
    kel_write_failure = "\"" + where + "\": " + why;
}

} // namespace

std::string kel_tfile_find(int kind, const std::string &name) { return kel_find_path(kind, name); }
std::string kel_tfile_write_path(int kind, const std::string &name) {
    return kel_write_path(kind, name);
}
const std::vector<std::string> &kel_tfile_dirs() { return kel_dirs; }
bool kel_tfile_held(int kind, const std::string &name) {
    return kel_locks.count(kel_key(kind, name)) != 0;
}

struct KelT_File {
    FILE *fp = nullptr;
    bool writing = false;
    bool failed = false; /* a write went wrong: the close discards */
    long limit = -1;     /* injected failure after this many bytes */
    size_t written = 0;
    std::string path;      /* the file read, or the file a write replaces */
    std::string temp_path; /* a write's temporary file */
    int tfile_kind = 0;    /* a typed file's kind, for its revision; 0 for any other */
    bool line_unfinished = false; /* a read line did not fit: its rest comes first */
    /* An update (KELC_TFILE_UPDATE): the file's text, changed in memory
    ** and written whole when the file is closed with an update. */
    bool updating = false;
    bool update_commit = false;
    std::string update_text;
};

FILE *kel_file_read_stream(KelT_File *file) {
    return file && !file->writing ? file->fp : nullptr;
}

const char *kel_file_path(KelT_File *file) { return file ? file->path.c_str() : ""; }

/* ========================================================================
** Kinds, directories and names
*/
extern "C" const char *Kel_Tfile_Suffix(int kind) {
    for (const Kel_Kind &k : kel_kinds)
        if (k.kind == kind) return k.suffix;
    return nullptr;
}

extern "C" size_t Kel_Tfile_Read_Max(int kind) {
    for (const Kel_Kind &k : kel_kinds)
        if (k.kind == kind) return k.read_max;
    return 0;
}

extern "C" int Kel_File_Open_Regular(const char *path, size_t max_size, size_t *size_out,
                                     char *why, size_t why_size) {
    Kel_Refusal refusal;
    std::string p = path ? path : "";
    int fd = kel_open_regular(p, max_size, size_out, refusal);
    if (fd >= 0) return fd;
    const int err = errno;
    if (why) kel_copy_out(refusal.why, why, why_size);
    else Kel_Error_Print(2, KelS_Program_Name, "File cannot be read:", p.c_str(), refusal.why.c_str());
    errno = err;
    return -1;
}

extern "C" char *Kel_File_Read_Regular(const char *path, size_t max_size, size_t *size_out,
                                       char *why, size_t why_size) {
    Kel_Refusal refusal;
    std::string p = path ? path : "";
    size_t size = 0;
    int fd = kel_open_regular(p, max_size, &size, refusal);
    char *block = fd < 0 ? nullptr : kel_read_whole(fd, size, max_size, size_out, refusal.why);
    if (fd >= 0) ::close(fd);
    if (block) return block;
    const int err = errno;
    if (why) kel_copy_out(refusal.why, why, why_size);
    else Kel_Error_Print(2, KelS_Program_Name, "File cannot be read:", p.c_str(), refusal.why.c_str());
    errno = err;
    return nullptr;
}

extern "C" int Kel_Tfile_Dirs_Set(int count, const char *const *dirs) {
    std::vector<std::string> next;
    for (int i = 0; dirs && i < count; i++) {
        if (!dirs[i] || !*dirs[i]) {
            Kel_Error_Print(2, KelS_Program_Name, "Typed file: empty model directory name.",
                            nullptr, nullptr);
            return -1;
        }
        next.emplace_back(dirs[i]);
    }
    if (next.empty()) next.emplace_back(".");
    kel_dirs = std::move(next);
    return 1;
}

extern "C" int Kel_Tfile_Dir_Count(void) { return (int)kel_dirs.size(); }

extern "C" const char *Kel_Tfile_Dir_Get(int n) {
    if (n < 0 || n >= (int)kel_dirs.size()) return nullptr;
    return kel_dirs[n].c_str();
}

/* Why name (len bytes) is no valid model name, or null when it is one. */
static const char *kel_name_fault(const char *name, size_t len) {
    if (!name || len == 0) return "a model name must not be empty.";
    if (std::memchr(name, '\0', len)) return "a model name must not hold a NUL byte.";
    if (std::memchr(name, '/', len)) return "a model name must not hold '/'.";
    if ((len == 1 && name[0] == '.') || (len == 2 && name[0] == '.' && name[1] == '.'))
        return "a model name must not be \".\" or \"..\".";
    if (len > KELC_TFILE_NAME_MAX) return "a model name must not be longer than 127 characters.";
    return nullptr;
}

extern "C" int Kel_Tfile_Name_Valid_N(const char *name, size_t len) {
    const char *why = kel_name_fault(name, len);
    if (!why) return 1;
    std::string shown = name ? std::string(name, len) : std::string();
    for (char &c : shown)
        if (c == '\0') c = '?';
    std::string quoted = "\"" + shown + "\"";
    Kel_Error_Print(2, KelS_Program_Name, "Typed file: refused model name", quoted.c_str(), why);
    return -1;
}

extern "C" int Kel_Valid_Name(const char *name) {
    return name && !kel_name_fault(name, std::strlen(name)) ? 1 : 0;
}

extern "C" int Kel_Tfile_Name_Valid(const char *name) {
    return Kel_Tfile_Name_Valid_N(name, name ? std::strlen(name) : 0);
}

/* Notes a write refused for its kind or name (the print is made). */
static void kel_write_refused(int kind, const char *name) {
    const char *why = Kel_Tfile_Suffix(kind) ? kel_name_fault(name, name ? std::strlen(name) : 0)
                                             : "an unknown file kind";
    kel_write_failed(name ? name : "", why ? why : "a refused name");
}

extern "C" int Kel_Tfile_Path_Get(int kind, const char *name, char *path, size_t path_size) {
    if (!kel_tfile_args_ok(kind, name)) return -1;
    std::string found = kel_find_path(kind, name);
    if (found.empty()) return -1;
    return kel_copy_out(found, path, path_size);
}

extern "C" int Kel_Tfile_Exists(int kind, const char *name) {
    if (!Kel_Tfile_Suffix(kind) || !name || kel_name_fault(name, std::strlen(name))) return 0;
    return kel_find_path(kind, name).empty() ? 0 : 1;
}

extern "C" int Kel_Tfile_Check(int kind, const char *name, int options) {
    if (Kel_Tfile_Exists(kind, name)) return 1;
    if (options & 1)
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: no such file:", name ? name : "",
                        Kel_Tfile_Suffix(kind));
    return -1;
}

extern "C" KelT_Textlist *Kel_Tfile_Name_List_Filtered(int kind, KelT_Tfile_Filter_Proc filter,
                                                       void *data) {
    const char *suffix = kel_suffix_checked(kind);
    if (!suffix) return nullptr;
    size_t slen = std::strlen(suffix);
    std::set<std::string> names; /* byte order, each once */
    for (const std::string &dir : kel_dirs) {
        DIR *d = opendir(dir.c_str());
        if (!d) continue; /* a missing directory simply holds no models */
        while (struct dirent *e = readdir(d)) {
            std::string file = e->d_name;
            if (file.size() <= slen || file.compare(file.size() - slen, slen, suffix) != 0)
                continue;
            std::string name = file.substr(0, file.size() - slen);
            if (name == "." || name == ".." || name.size() > KELC_TFILE_NAME_MAX) continue;
            if (!kel_is_file(dir + "/" + file)) continue;
            names.insert(name);
        }
        closedir(d);
    }
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return nullptr;
    for (const std::string &name : names) {
        if (filter && filter(kind, name.c_str(), data) != 1) continue;
        if (Kel_Textlist_Append(list, name.c_str()) < 0) {
            Kel_Textlist_Destroy(list);
            return nullptr;
        }
    }
    return list;
}

extern "C" KelT_Textlist *Kel_Tfile_Name_List(int kind) {
    return Kel_Tfile_Name_List_Filtered(kind, nullptr, nullptr);
}

extern "C" KelT_Textlist *Kel_Tfile_Filtered_Name_List_Get(int kind,
                                                           int (*filter)(int kind,
                                                                         const char *name)) {
    if (!filter) return Kel_Tfile_Name_List(kind);
    auto pass = [](int k, const char *name, void *data) {
        return reinterpret_cast<int (*)(int, const char *)>(data)(k, name) == 1 ? 1 : 0;
    };
    return Kel_Tfile_Name_List_Filtered(kind, pass, reinterpret_cast<void *>(filter));
}

static int kel_reorder_depth = 0;
extern "C" void Kel_Tfile_Reorder_Off(void) { kel_reorder_depth++; }
extern "C" void Kel_Tfile_Reorder_On(void) {
    if (kel_reorder_depth > 0) kel_reorder_depth--;
}
extern "C" int KelX_Tfile_Reorder_Depth(void) { return kel_reorder_depth; }

extern "C" int Kel_Tfile_Delete(int kind, const char *name) {
    if (!kel_tfile_args_ok(kind, name)) return -1;
    if (Kel_Tfile_Locked(kind, name) == 1) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: cannot delete a locked file:", name,
                        nullptr);
        return -1;
    }
    std::string path = kel_find_path(kind, name);
    if (path.empty()) return -1;
    if (::unlink(path.c_str()) != 0) {
        kel_io_error("Typed file: cannot delete", path, errno);
        return -1;
    }
    return 1;
}

/* ========================================================================
** Open, write, close
*/

/* The process id in the name of a write's temporary file,
** ".<file name>.tmp.<pid>.<count>", or -1 for any other name. */
static long kel_temp_pid(const char *name) {
    std::string n = name;
    size_t count_dot = n.rfind('.');
    if (n.size() < 2 || n[0] != '.' || count_dot == std::string::npos || count_dot == 0) return -1;
    size_t pid_dot = n.rfind('.', count_dot - 1);
    const std::string tag = ".tmp";
    if (pid_dot == std::string::npos || pid_dot < tag.size() + 1 ||
        n.compare(pid_dot - tag.size(), tag.size(), tag) != 0)
        return -1;
    auto digits = [&n](size_t from, size_t to) {
        if (from >= to || to - from > 9) return false;
        for (size_t i = from; i < to; i++)
            if (n[i] < '0' || n[i] > '9') return false;
        return true;
    };
    if (!digits(pid_dot + 1, count_dot) || !digits(count_dot + 1, n.size())) return -1;
    return std::stol(n.substr(pid_dot + 1, count_dot - pid_dot - 1));
}

/* Removes from dir the temporary files of writes whose process no longer
** runs (one killed during a save leaves its file for ever otherwise).  A
** file of this process or of any process that still runs (or may: one we
** may not signal) stays.  Failures are not fatal: the open or write goes
** on.  A directory is looked through at its first open and then at most
** every half minute, unless at_once (a killed holder's lock file was
** found): a listing at every open would make reading n files of a folder
** of n files cost n squared. */
static void kel_stale_temps_remove(const std::string &dir, bool at_once = false) {
    static std::map<std::string, std::chrono::steady_clock::time_point> swept;
    const auto now = std::chrono::steady_clock::now();
    auto at = swept.find(dir);
    if (!at_once && at != swept.end() && now - at->second < std::chrono::seconds(30)) return;
    swept[dir] = now;
    DIR *d = opendir(dir.c_str());
    if (!d) return;
    const long self = getpid();
    while (struct dirent *e = readdir(d)) {
        long pid = kel_temp_pid(e->d_name);
        if (pid <= 0 || pid == self) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        (void)::unlinkat(dirfd(d), e->d_name, 0);
    }
    closedir(d);
}

/* Removes what a killed process left of the model: its lock file, when no
** process holds the system's lock on it and the holder it names is gone
** (taken under that lock, so that no locker takes a file about to go),
** and then at once the temporary files of gone processes where its
** writes go.  A lock of this process stays; failures are not fatal. */
static void kel_leftovers_remove(int kind, const char *name) {
    const std::string &dir = kel_dirs[0];
    if (kel_locks.count(kel_key(kind, name))) {
        kel_stale_temps_remove(dir);
        return;
    }
    const std::string path = kel_lock_path(kind, name);
    int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    bool left = false; /* a lock file left behind, now gone */
    if (fd >= 0) {
        struct stat mine, named;
        struct flock fl = kel_whole_file(F_WRLCK);
        left = ::fstat(fd, &mine) == 0 && S_ISREG(mine.st_mode) &&
               ::fcntl(fd, F_OFD_SETLK, &fl) == 0 && kel_lock_holder_gone(fd) &&
               ::stat(path.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
               mine.st_ino == named.st_ino && ::unlink(path.c_str()) == 0;
        ::close(fd);
    }
    kel_stale_temps_remove(dir, left);
}

/* Whether the mode of an existing file leaves it unwritable to us: the
** write bit of its owner, group or others, as they apply to us; for the
** superuser, whom no mode binds, no write bit at all. */
static bool kel_read_only(const struct stat &st) {
    uid_t uid = geteuid();
    if (uid == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (st.st_uid == uid) return (st.st_mode & S_IWUSR) == 0;
    if (st.st_gid == getegid()) return (st.st_mode & S_IWGRP) == 0;
    return (st.st_mode & S_IWOTH) == 0;
}

/* Opens a write of path through a new temporary file in its directory,
** after taking away the stale temporary files there.  A file there that
** its mode makes read-only is not replaced: refused as a read-only folder
** refuses the write. */
static KelT_File *kel_open_write(const std::string &path) {
    struct stat old;
    bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && kel_read_only(old)) {
        kel_io_error("Typed file: cannot create", path, EACCES);
        return nullptr;
    }
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    kel_stale_temps_remove(dir);
    std::string temp = dir + "/." + base + ".tmp." + std::to_string(getpid()) + "." +
                       std::to_string(++kel_temp_counter);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        int err = errno;
        kel_io_error("Typed file: cannot create", temp, err);
        kel_write_failed(dir, std::string("cannot create a file there: ") + std::strerror(err));
        return nullptr;
    }
    if (exists) /* the new file keeps the old one's mode */
        (void)::fchmod(fd, old.st_mode & 07777);
    FILE *fp = fdopen(fd, "w");
    KelT_File *f = fp ? new (std::nothrow) KelT_File : nullptr;
    if (!f) {
        if (fp) std::fclose(fp);
        else ::close(fd);
        ::unlink(temp.c_str());
        Kel_Error_Print(2, KelS_Program_Name, "Allocation failed.", temp.c_str(), nullptr);
        kel_write_failed(path, "memory ran out");
        return nullptr;
    }
    f->fp = fp;
    f->writing = true;
    f->path = path;
    f->temp_path = temp;
    f->limit = kel_fail_after; /* an armed failure hits this write, once */
    kel_fail_after = -1;
    return f;
}

/* Opens path for reading: a regular file of at most max bytes only, so
** that a folder, a FIFO, a device or a file larger than its reader takes
** is refused at once, before a byte of it is read. */
static KelT_File *kel_open_read(const std::string &path, size_t max) {
    Kel_Refusal refusal;
    int fd = kel_open_regular(path, max, nullptr, refusal);
    if (fd < 0) {
        Kel_Error_Print(2, KelS_Program_Name, refusal.head, path.c_str(), refusal.detail.c_str());
        return nullptr;
    }
    FILE *fp = ::fdopen(fd, "r");
    if (!fp) {
        kel_io_error("Typed file: cannot open for reading", path, errno);
        ::close(fd);
        return nullptr;
    }
    KelT_File *f = new (std::nothrow) KelT_File;
    if (!f) {
        std::fclose(fp);
        return nullptr;
    }
    f->fp = fp;
    f->path = path;
    return f;
}

/* The file, its frame begun when the options ask for one. */
static KelT_File *kel_framed(KelT_File *f, int mode, int kind, const char *name, int options) {
    if (!f || !(options & KELC_TFILE_FRAMED) || kel_frame_begin(f, mode, kind, name)) return f;
    Kel_File_Abort(f);
    return nullptr;
}

/* An update of an existing file, for the holder of its lock only: its
** text read whole, the write prepared beside it. */
static KelT_File *kel_open_update(int kind, const char *name, int *lock_word) {
    std::string path = kel_find_path(kind, name);
    if (path.empty()) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: no such file:", name,
                        Kel_Tfile_Suffix(kind));
        return nullptr;
    }
    if (!lock_word || *lock_word == 0 || kel_locked_by_other(kind, name, lock_word) ||
        Kel_Tfile_Locked(kind, name) != 1) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: an update needs the file's lock:", name,
                        Kel_Tfile_Suffix(kind));
        return nullptr;
    }
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(kind, name, &size);
    if (!text) return nullptr;
    KelT_File *f = kel_open_write(path);
    if (f) {
        f->tfile_kind = kind;
        f->updating = true;
        f->update_text.assign(text, size);
    }
    Kel_Free_Memory(text);
    return f;
}

/* An append: a write whose temporary file starts as a copy of the file
** (none when missing), positioned at its end. */
static KelT_File *kel_open_append(int kind, const char *name, int *lock_word) {
    if (kel_locked_by_other(kind, name, lock_word)) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: locked by another editor:", name,
                        Kel_Tfile_Suffix(kind));
        kel_write_failed(name, "locked by another editor");
        return nullptr;
    }
    std::string held;
    if (!kel_find_path(kind, name).empty()) {
        size_t size = 0;
        char *text = Kel_Tfile_Read_Text(kind, name, &size);
        if (!text) return nullptr;
        held.assign(text, size);
        Kel_Free_Memory(text);
    }
    KelT_File *f = kel_open_write(kel_write_path(kind, name));
    if (!f) return nullptr;
    f->tfile_kind = kind;
    if (!held.empty() && Kel_File_Write(f, held.data(), held.size()) != 1) {
        Kel_File_Abort(f);
        return nullptr;
    }
    return f;
}

std::string *kel_file_update_text(KelT_File *file) {
    return file && file->updating ? &file->update_text : nullptr;
}

void kel_file_update_commit(KelT_File *file) {
    if (file && file->updating) file->update_commit = true;
}

extern "C" const char *Kel_File_Path(KelT_File *file) { return file ? file->path.c_str() : ""; }

extern "C" KelT_File *Kel_Tfile_Open(int mode, int kind, const char *name, int *lock_word,
                                     int options) {
    if (!kel_tfile_args_ok(kind, name)) {
        if (mode == KELC_TFILE_WRITE) kel_write_refused(kind, name);
        return nullptr;
    }
    kel_leftovers_remove(kind, name);
    if (mode == KELC_TFILE_READ) {
        std::string path = kel_find_path(kind, name);
        if (path.empty()) {
            Kel_Error_Print(2, KelS_Program_Name, "Typed file: no such file:", name,
                            Kel_Tfile_Suffix(kind));
            return nullptr;
        }
        return kel_framed(kel_open_read(path, Kel_Tfile_Read_Max(kind)), mode, kind, name,
                          options);
    }
    if (mode == KELC_TFILE_UPDATE) return kel_open_update(kind, name, lock_word);
    if (mode == KELC_TFILE_APPEND) return kel_open_append(kind, name, lock_word);
    if (mode != KELC_TFILE_WRITE) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: unknown open mode.", nullptr, nullptr);
        return nullptr;
    }
    if (kel_redirect.on && kel_redirect.kind == kind && kel_redirect.name == name)
        return kel_framed(kel_open_write(kel_write_path(kind, name) + ".bkup"), mode, kind, name,
                          options);
    if (kel_locked_by_other(kind, name, lock_word)) {
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: locked by another editor:", name,
                        Kel_Tfile_Suffix(kind));
        kel_write_failed(name, "locked by another editor");
        return nullptr;
    }
    KelT_File *f = kel_open_write(kel_write_path(kind, name));
    if (f) f->tfile_kind = kind;
    return kel_framed(f, mode, kind, name, options);
}

extern "C" KelT_File *Kel_File_Open_Path(const char *path) {
    return kel_open_read(path ? path : "", KELC_FILE_READ_MAX);
}

extern "C" int Kel_File_Write(KelT_File *file, const void *data, size_t size) {
    if (!file || !file->writing || file->failed) return -1;
    size_t n = size;
    bool injected = file->limit >= 0 && file->written + size > (size_t)file->limit;
    if (injected) n = (size_t)file->limit - file->written;
    if (n && std::fwrite(data, 1, n, file->fp) != n) injected = false, file->failed = true;
    file->written += n;
    if (injected) {
        file->failed = true;
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: write failed:", file->path.c_str(),
                        "injected failure");
    } else if (file->failed) {
        kel_io_error("Typed file: write failed:", file->path, errno);
    }
    return file->failed ? -1 : 1;
}

/* Makes the directory entry of a rename durable; failure is not fatal:
** the file itself is already synced and renamed. */
static void kel_sync_dir(const std::string &path) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

extern "C" int Kel_File_Close(KelT_File *file) {
    if (!file) return -1;
    kel_frame_forget(file);
    int result = 1;
    if (file->updating) { /* closed without an update: the file stays as it was */
        if (!file->update_commit) file->failed = true;
        else if (Kel_File_Write(file, file->update_text.data(), file->update_text.size()) != 1)
            file->failed = true;
    }
    if (file->writing) {
        bool ok = !file->failed;
        int err = 0;
        if (ok && (std::fflush(file->fp) != 0 || ::fsync(fileno(file->fp)) != 0))
            ok = false, err = errno;
        if (std::fclose(file->fp) != 0 && ok) ok = false, err = errno;
        if (ok && std::rename(file->temp_path.c_str(), file->path.c_str()) != 0)
            ok = false, err = errno;
        if (ok) {
            kel_sync_dir(file->path);
            kel_tfile_changed();
            if (file->tfile_kind) kel_revision_commit(file->tfile_kind, file->path);
        } else {
            ::unlink(file->temp_path.c_str());
            if (err) kel_io_error("Typed file: cannot save", file->path, err);
            kel_write_failed(file->path, err ? std::strerror(err) : "a write failed");
            result = -1;
        }
    } else {
        std::fclose(file->fp);
    }
    delete file;
    return result;
}

extern "C" void Kel_File_Abort(KelT_File *file) {
    if (!file) return;
    if (file->writing) file->failed = true;
    Kel_File_Close(file);
}

/* ========================================================================
** Lines
*/
extern "C" int Kel_File_Print(KelT_File *file, const char *format, ...) {
    if (!file || !file->writing) return -1;
    std::string fmt = format ? format : "";
    std::string line;
    char num[KELC_NUM_TEXT_SIZE];
    va_list ap;
    va_start(ap, format);
    if (fmt == "@|") {
        line = Kel_Str_From_Int(va_arg(ap, int), num);
    } else if (fmt == "%|") {
        line = Kel_Str_From_Double(va_arg(ap, double), num);
    } else if (fmt == "$|" || fmt == "$||" || fmt == "$") {
        /* A text and one line end, two, or none. */
        const char *text = va_arg(ap, const char *);
        va_end(ap);
        std::string t = text ? text : "";
        if (t.find('\n') != std::string::npos) return Kel_File_Write_Line(file, t.c_str()); /* refused */
        t.append(fmt.size() - 1, '\n');
        return Kel_File_Write(file, t.data(), t.size());
    } else {
        va_end(ap);
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: unknown line format", fmt.c_str(),
                        nullptr);
        file->failed = true; /* a line is missing: the file must not be saved */
        return -1;
    }
    va_end(ap);
    return Kel_File_Write_Line(file, line.c_str());
}

extern "C" int Kel_File_Write_Line(KelT_File *file, const char *text) {
    if (!file || !file->writing) return -1;
    std::string line = text ? text : "";
    if (line.find('\n') != std::string::npos) {
        Kel_Error_Print(2, KelS_Program_Name,
                        "Typed file: a text line holds a line end:", file->path.c_str(), nullptr);
        file->failed = true;
        return -1;
    }
    line += '\n';
    return Kel_File_Write(file, line.data(), line.size());
}

extern "C" int Kel_File_Seek(KelT_File *file, long pos) {
    if (!file || !file->fp || pos < 0) return -1;
    if (std::fseek(file->fp, pos, SEEK_SET) != 0) return -1;
    if (file->writing) file->written = (size_t)pos;
    return 1;
}

/* The next line without its "\n", of at most max bytes: 1, 0 at the end of
** the file, -1 for a longer line, whose rest the next read skips first (a
** file of no line ends is refused after max bytes, not read whole). */
static int kel_read_line(KelT_File *file, std::string &line, size_t max) {
    line.clear();
    int c;
    /* The stream is this file's alone: no lock taken per character. */
    if (file->line_unfinished) {
        while ((c = getc_unlocked(file->fp)) != EOF && c != '\n') {
        }
        file->line_unfinished = false;
        if (c == EOF) return 0;
    }
    while ((c = getc_unlocked(file->fp)) != EOF && c != '\n') {
        if (line.size() == max) {
            file->line_unfinished = true;
            return -1;
        }
        line += (char)c;
    }
    return c == EOF && line.empty() ? 0 : 1;
}

extern "C" int Kel_File_Read_Line(KelT_File *file, char *buf, size_t size) {
    if (!file || file->writing || !buf || size == 0) return -1;
    std::string line;
    int got = kel_read_line(file, line, size - 1);
    if (got <= 0) return got;
    return kel_copy_out(line, buf, size);
}

extern "C" int Kel_File_Scan(KelT_File *file, const char *format, ...) {
    if (!file || file->writing) return -1;
    std::string fmt = format ? format : "", line;
    int got = kel_read_line(file, line, kel_line_max);
    if (got == 0) return 0;
    va_list ap;
    va_start(ap, format);
    int result = -1;
    if (got < 0) {
        /* a line longer than any value: refused below */
    } else if (fmt == "@|") {
        int *out = va_arg(ap, int *);
        if (Kel_Str_Is_Integer(line.c_str())) *out = Kel_Str_To_Int(line.c_str()), result = 1;
    } else if (fmt == "%|") {
        double *out = va_arg(ap, double *);
        if (Kel_Str_Is_Double_Strict(line.c_str()))
            *out = Kel_Str_To_Double(line.c_str()), result = 1;
    } else if (fmt == "$|") {
        char *out = va_arg(ap, char *);
        size_t size = va_arg(ap, size_t);
        result = kel_copy_out(line, out, size);
    }
    va_end(ap);
    if (result < 0)
        Kel_Error_Print(2, KelS_Program_Name, "Typed file: a line does not read as", fmt.c_str(),
                        file->path.c_str());
    return result;
}

/* ========================================================================
** Whole files
*/
extern "C" char *Kel_Tfile_Read_Text(int kind, const char *name, size_t *size_out) {
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, kind, name, nullptr, 0);
    if (!f) return nullptr;
    std::string path = f->path, why;
    struct stat st;
    int fd = fileno(f->fp); /* nothing read through the stream yet */
    size_t size = fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    char *block = kel_read_whole(fd, size, Kel_Tfile_Read_Max(kind), size_out, why);
    Kel_File_Close(f);
    if (!block) Kel_Error_Print(2, KelS_Program_Name, "Typed file: cannot read", path.c_str(),
                                why.c_str());
    return block;
}

extern "C" int Kel_Tfile_Write(int kind, const char *name, const void *data, size_t size,
                               int *lock_word) {
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, kind, name, lock_word, 0);
    if (!f) return -1;
    if (Kel_File_Write(f, data, size) < 0) {
        Kel_File_Abort(f);
        return -1;
    }
    return Kel_File_Close(f);
}

/* ========================================================================
** Locks, write-protect and backup
*/
/* At a normal end of the process its lock files go with its locks (the
** system drops the locks of a process that ends any other way). */
static void kel_locks_release_all(void) { KelX_Tfile_Locks_Clear(); }

extern "C" int Kel_Tfile_Lock(int kind, const char *name, int *lock_word) {
    if (!lock_word || !kel_tfile_args_ok(kind, name)) return -1;
    static bool release_at_exit = atexit(kel_locks_release_all) == 0;
    (void)release_at_exit;
    kel_leftovers_remove(kind, name);
    std::string key = kel_key(kind, name);
    auto it = kel_locks.find(key);
    if (it != kel_locks.end()) return *lock_word != 0 && *lock_word == it->second.token ? 1 : -1;
    std::string path = kel_lock_path(kind, name);
    int fd = kel_os_lock(path);
    if (fd == Kel_Os_Held) return -1; /* another process edits the model */
    if (*lock_word == 0) *lock_word = kel_next_token++;
    kel_locks[key] = Kel_Lock{*lock_word, fd < 0 ? -1 : fd, path, ::getpid()};
    return 1;
}

/* Drops the entry's lock, the system's lock with it. */
static void kel_lock_drop(std::map<std::string, Kel_Lock>::iterator it) {
    kel_os_unlock(it->second);
    kel_locks.erase(it);
}

extern "C" int Kel_Tfile_Unlock(int kind, const char *name, int *lock_word) {
    if (!lock_word || *lock_word == 0 || !name) return -1;
    auto it = kel_locks.find(kel_key(kind, name));
    if (it == kel_locks.end() || it->second.token != *lock_word) return -1;
    kel_lock_drop(it);
    *lock_word = 0;
    return 1;
}

extern "C" int Kel_Tfile_Unlock_Forced(int kind, const char *name) {
    if (!kel_tfile_args_ok(kind, name)) return -1;
    auto it = kel_locks.find(kel_key(kind, name));
    if (it == kel_locks.end()) return 0; /* none of this process's: another's stays */
    kel_lock_drop(it);
    return 1;
}

void kel_tfile_lock_move(int kind, const std::string &from, const std::string &to) {
    auto it = kel_locks.find(kel_key(kind, from));
    if (it == kel_locks.end()) return;
    int token = it->second.token;
    kel_lock_drop(it);
    /* The system's lock goes to the lock file of the new name (the caller
    ** found no other process holding it). */
    std::string path = kel_lock_path(kind, to);
    int fd = kel_os_lock(path);
    kel_locks[kel_key(kind, to)] = Kel_Lock{token, fd < 0 ? -1 : fd, path, ::getpid()};
}

extern "C" int Kel_Tfile_Locked(int kind, const char *name) {
    if (!name || !Kel_Tfile_Suffix(kind)) return 0;
    if (kel_locks.count(kel_key(kind, name))) return 1;
    return kel_name_fault(name, std::strlen(name)) || !kel_os_locked(kel_lock_path(kind, name)) ? 0
                                                                                                : 1;
}

extern "C" void KelX_Tfile_Locks_Clear(void) {
    while (!kel_locks.empty()) kel_lock_drop(kel_locks.begin());
}
extern "C" long KelX_Write_Failure_Count(void) { return kel_write_failures; }
extern "C" const char *KelX_Write_Failure_Text(void) { return kel_write_failure.c_str(); }
extern "C" void KelX_Tfile_Write_Fail_After(long bytes) { kel_fail_after = bytes < 0 ? -1 : bytes; }

extern "C" int Kel_Tfile_Write_Protect(int kind, const char *chosen_name, char *name_field,
                                       void *model, KelT_Tfile_Write_Proc write_proc,
                                       int *lock_word, int unsaved) {
    (void)unsaved; /* the caller's record; a save writes either way */
    if (!name_field || !write_proc || !lock_word) return -1;
    if (!kel_tfile_args_ok(kind, chosen_name)) {
        kel_write_refused(kind, chosen_name);
        return -1;
    }
    std::string chosen = chosen_name, old = name_field; /* chosen may be name_field */
    if (kel_locked_by_other(kind, chosen, lock_word)) {
        Kel_Error_Print(2, KelS_Program_Name,
                        "Typed file: locked by another editor:", chosen.c_str(),
                        Kel_Tfile_Suffix(kind));
        kel_write_failed(chosen, "locked by another editor");
        return -1;
    }
    kel_copy_out(chosen, name_field, KELC_TFILE_NAME_MAX + 1);
    if (write_proc(model) != 1) {
        kel_copy_out(old, name_field, KELC_TFILE_NAME_MAX + 1);
        return -1;
    }
    if (old != chosen) { /* the lock moves with the name */
        auto it = kel_locks.find(kel_key(kind, old));
        if (it != kel_locks.end() && it->second.token == *lock_word) kel_lock_drop(it);
        Kel_Tfile_Lock(kind, chosen.c_str(), lock_word);
    }
    return 1;
}

extern "C" int Kel_Tfile_Memory_Backup(int kind, const char *name, void *model,
                                       KelT_Tfile_Write_Proc write_proc, int *lock_word) {
    (void)lock_word; /* the backup file is nobody's to lock */
    if (!write_proc || !kel_tfile_args_ok(kind, name)) return -1;
    Kel_Redirect saved = kel_redirect;
    kel_redirect.on = true;
    kel_redirect.kind = kind;
    kel_redirect.name = name;
    int result = write_proc(model) == 1 ? 1 : -1;
    kel_redirect = saved;
    return result;
}

/* ========================================================================
** Plain files by path
*/
extern "C" int Kel_File_Verify(const char *path) {
    return path && *path && kel_is_file(path) ? 1 : -1;
}

extern "C" int Kel_File_Base_Name_Get(const char *path, char *out, size_t out_size) {
    std::string p = path ? path : "";
    size_t slash = p.rfind('/');
    return kel_copy_out(slash == std::string::npos ? p : p.substr(slash + 1), out, out_size);
}

extern "C" int Kel_File_Is_Dir(const char *path) {
    struct stat st;
    return path && *path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

extern "C" KelT_File *Kel_File_Open(const char *path, int mode) {
    std::string p = path ? path : "";
    return mode == 2 ? kel_open_write(p) : kel_open_read(p, KELC_FILE_READ_MAX);
}

extern "C" int Kel_File_Temp_Pathname_Get(const char *name, char *out, size_t out_size) {
    std::string dir = KelE_Env_Admin_Dir && *KelE_Env_Admin_Dir ? KelE_Env_Admin_Dir : "/tmp";
    return kel_copy_out(dir + "/" + (name ? name : ""), out, out_size) == 1 ? 1 : -1;
}

extern "C" KelT_File *Kel_File_Temp_Open(const char *name, int mode) {
    char path[4096];
    if (!name || !*name || std::strchr(name, '/') || Kel_File_Temp_Pathname_Get(name, path, sizeof path) != 1)
        return nullptr;
    return Kel_File_Open(path, mode);
}

extern "C" int Kel_File_Create_New(const char *path) {
    if (!path || !*path) return -1;
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? 0 : -1;
    ::close(fd);
    return 1;
}

int kel_write_file_atomic(const std::string &path, const std::string &text) {
    KelT_File *f = kel_open_write(path);
    if (!f) return -1;
    if (Kel_File_Write(f, text.data(), text.size()) < 0) {
        Kel_File_Abort(f);
        return -1;
    }
    return Kel_File_Close(f);
}

extern "C" int Kel_File_Copy(const char *from, const char *to) {
    return from && to ? kel_file_copy(from, to, SIZE_MAX) : -1;
}

int kel_file_copy(const std::string &from, const std::string &to, size_t max) {
    if (from.empty() || to.empty()) return -1;
    Kel_Refusal refusal;
    int in = kel_open_regular(from, max, nullptr, refusal);
    if (in < 0) {
        Kel_Error_Print(2, KelS_Program_Name, "File copy: cannot read", from.c_str(),
                        refusal.why.c_str());
        return -1;
    }
    /* A block at a time: a copy holds no more of the file than that. */
    KelT_File *out = kel_open_write(to);
    char buf[65536];
    while (out) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) kel_io_error("File copy: cannot read", from, errno);
        if (n <= 0 || Kel_File_Write(out, buf, static_cast<size_t>(n)) != 1) {
            if (n != 0) {
                Kel_File_Abort(out);
                out = nullptr;
            }
            break;
        }
    }
    ::close(in);
    return out && Kel_File_Close(out) == 1 ? 1 : -1;
}
