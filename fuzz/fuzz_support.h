/*
** What every libFuzzer target of this folder shares: a quiet start (error
** prints neither echoed nor copied into the toolkit's log), the per-input
** clean-up of the OS layer's error list, a private folder for the
** readers that take files rather than texts, and the round trip of a text
** a reader took through its writer.
*/
#ifndef FUZZ_SUPPORT_H
#define FUZZ_SUPPORT_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include <ftw.h>
#include <unistd.h>

#include "kel.h"

namespace fuzz {

namespace detail {
inline std::string &work_dir() {
    static std::string dir;
    return dir;
}
inline int remove_entry(const char *path, const struct stat *, int, struct FTW *) {
    return ::remove(path);
}
inline void work_dir_remove() {
    if (!work_dir().empty()) nftw(work_dir().c_str(), remove_entry, 8, FTW_DEPTH | FTW_PHYS);
}
} // namespace detail

/* Error prints are the readers' refusals: thousands a second.  They are
** neither echoed nor handed to the toolkit's log (which would keep every
** one of them); clear_logs() drops the OS layer's own record after each
** input. */
inline void quiet_start() {
    KelX_Error_Echo_Set(0);
    KelX_Error_Hook_Set(nullptr);
}
inline void clear_logs() { KelX_Errors_Clear(); }

/* A fresh folder for the target's files, under $TMPDIR (or /tmp), made on
** first use and removed when the process ends; from then on it is the only
** model directory, so typed files are read from and written to it.  Aborts
** when it cannot be made: the target cannot run without it. */
inline const std::string &work_dir() {
    std::string &dir = detail::work_dir();
    if (!dir.empty()) return dir;
    const char *tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/nme_fuzz.XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    dir = pattern;
    atexit(detail::work_dir_remove);
    const char *dirs[] = {dir.c_str()};
    if (Kel_Tfile_Dirs_Set(1, dirs) != 1) abort();
    return dir;
}

/* Replaces the file at path with the bytes; aborts when it cannot (the
** folder is the target's own, so that is no fault of the input). */
inline void file_put(const std::string &path, const uint8_t *data, size_t size) {
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || (size && fwrite(data, 1, size, f) != size) || fclose(f) != 0) abort();
}

/* The whole file at path; aborts when it cannot be read. */
inline std::string file_get(const std::string &path) {
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) abort();
    std::string text;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    fclose(f);
    return text;
}

/* The path of the typed file of the kind and name in the work folder. */
inline std::string tfile_path(int kind, const char *name) {
    return work_dir() + "/" + name + Kel_Tfile_Suffix(kind);
}

/* The writer's text of a model the reader took (written, len: a
** Kel_Alloc_Memory text, freed here) must read again and write back the
** same: reread(text, size) reads it (as "fuzz (written back)") and answers
** 1 when it takes it, write(&size) then writes what it read.  Aborts
** otherwise. */
template <typename Reread, typename Write>
void reads_back_same(char *written, size_t len, Reread reread, Write write) {
    if (!written || reread(written, len) != 1) abort();
    size_t len2 = 0;
    char *rewritten = write(&len2);
    if (!rewritten || len2 != len || memcmp(rewritten, written, len) != 0) abort();
    Kel_Free_Memory(rewritten);
    Kel_Free_Memory(written);
}

/* A model the reader took must be writable, and what the writer makes of it
** must read again into a fresh model from make and write back the same
** text: that fresh model, for the target's own checks (the target frees
** it), or an abort.  read(model, text, size, label) answers 1 when it
** takes the text; write(model, &size) gives a Kel_Alloc_Memory text. */
template <typename Make, typename Read, typename Write, typename Model>
Model *written_back(Model *model, Make make, Read read, Write write) {
    size_t len = 0;
    char *written = write(model, &len);
    Model *again = make();
    if (!again) abort();
    reads_back_same(
        written, len,
        [&](const char *text, size_t size) { return read(again, text, size, "fuzz (written back)"); },
        [&](size_t *size) { return write(again, size); });
    return again;
}

} // namespace fuzz

#endif /* FUZZ_SUPPORT_H */
