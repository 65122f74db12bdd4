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
#include <vector>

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

/* A persistent-state client that reads whatever typed values a block
** holds, in order (an integer, else a double, else a text, until none
** reads), and writes them back alike: stored client states are read
** through the typed reads, kept and written again.  Registered once, under
** "fuzz typed"; its identifier. */
struct Typed_Value {
    char tag; /* 'i', 'd' or 's' */
    int i;
    double d;
    std::string s;
};
struct Typed_State {
    std::vector<Typed_Value> values;
};
inline void *typed_read(const KelT_Pstate_Id *, KelT_Pstate_Block *block) {
    auto *s = new Typed_State;
    for (;;) {
        Typed_Value v{'i', 0, 0, {}};
        int n = 0;
        if (Kel_Pstate_Block_Int_Read(block, &v.i) == 1) {
        } else if (Kel_Pstate_Block_Double_Read(block, &v.d) == 1) {
            v.tag = 'd';
        } else if (Kel_Pstate_Block_String_Size_Read(block, &n) == 1) {
            v.tag = 's';
            v.s.assign(static_cast<size_t>(n) + 1, 'x');
            if (Kel_Pstate_Block_String_Read(block, v.s.data()) != 1) abort();
            if (v.s[static_cast<size_t>(n)] != '\0') abort(); /* length + 1 bytes */
            v.s.resize(static_cast<size_t>(n));
            if (v.s.find('\0') != std::string::npos) abort();
        } else {
            break;
        }
        s->values.push_back(std::move(v));
    }
    return s;
}
inline int typed_write(const KelT_Pstate_Id *, void *state, KelT_Pstate_Block *block) {
    for (const Typed_Value &v : static_cast<Typed_State *>(state)->values) {
        if (v.tag == 'i') Kel_Pstate_Block_Int_Write(block, v.i);
        else if (v.tag == 'd') Kel_Pstate_Block_Double_Write(block, v.d);
        else Kel_Pstate_Block_String_Write(block, v.s.c_str());
    }
    return 1;
}
inline void *typed_copy(const KelT_Pstate_Id *, void *state) {
    return new Typed_State(*static_cast<Typed_State *>(state));
}
inline void typed_destroy(const KelT_Pstate_Id *, void *state) {
    delete static_cast<Typed_State *>(state);
}
inline const KelT_Pstate_Id *typed_client() {
    static const KelT_Pstate_Id *id = Kel_Pstate_Handlers_Register(
        "fuzz typed", typed_copy, typed_destroy, typed_read, typed_write, nullptr);
    return id;
}

} // namespace fuzz

#endif /* FUZZ_SUPPORT_H */
