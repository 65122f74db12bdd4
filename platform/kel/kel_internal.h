/*
** Helpers shared by the source files of the OS layer stand-in; not part of
** its interface.
*/
#ifndef KEL_INTERNAL_H
#define KEL_INTERNAL_H

#include "kel.h"

#include <cstdio>
#include <string>
#include <vector>

/* True when the failure injected through KelX_Alloc_Fail_After is due now
** (each allocation asks once). */
bool kel_alloc_should_fail();
/* The large page of the machines we run on: the pool's chunk, and the
** unit of the large-page advice. */
constexpr size_t kel_large_page = size_t{2} << 20;
/* A block for a text about to be read into it (not zero-filled; the same
** as Kel_Alloc_Memory for a small one): a large one starts on a large page
** and is advised large pages whole, so that filling it takes a fault for
** every large page rather than one for every small page at its ends.
** Freed by Kel_Free_Memory. */
void *kel_alloc_text_block(size_t size);

/* A Kel_Alloc_Memory copy of text (null counts as ""), or null when memory
** runs out. */
char *kel_strdup(const char *text);

/* Writes text into out (out_size bytes, always terminated when out_size > 0):
** 1, or -1 when it had to be cut. */
int kel_copy_out(const std::string &text, char *out, size_t out_size);

/* Replaces the file at path by text atomically (as the typed-file writes
** do): 1, or -1 with an error print and the old file untouched. */
int kel_write_file_atomic(const std::string &path, const std::string &text);

/* Kel_File_Copy of a file of at most max bytes (a larger one is refused
** before a byte of it is read). */
int kel_file_copy(const std::string &from, const std::string &to, size_t max);

/* The longest line the line readers take: a number, or a text of a
** buffer's size at most; a longer one is refused once this many bytes are
** read, so a file of no line ends is never read whole. */
constexpr size_t kel_line_max = size_t{1} << 16;

/* The stream of a file open for reading (null for a write or no file),
** for readers of values that go past the line reader; and the path a file
** reads or replaces ("" for none). */
FILE *kel_file_read_stream(KelT_File *file);
const char *kel_file_path(KelT_File *file);
/* An update's text (null for a file opened otherwise), and the mark that
** its close writes it. */
std::string *kel_file_update_text(KelT_File *file);
void kel_file_update_commit(KelT_File *file);

/* Typed files (kel_tfile.cpp): the existing file's path ("" when none),
** the path a write of it goes to, the model directories, whether this
** process holds a lock on it, and the move of such a lock to another name
** (nothing when none is held). */
std::string kel_tfile_find(int kind, const std::string &name);
std::string kel_tfile_write_path(int kind, const std::string &name);
const std::vector<std::string> &kel_tfile_dirs();
bool kel_tfile_held(int kind, const std::string &name);
void kel_tfile_lock_move(int kind, const std::string &from, const std::string &to);
/* The typed-file frame (kel_tframe.cpp): the header written after a
** framed write opened, or read and checked after a framed read opened
** (false, with the error print, when it does not read), and a file's
** frame kind (0: not framed) forgotten when it closes. */
bool kel_frame_begin(KelT_File *file, int mode, int kind, const char *name);
void kel_frame_forget(KelT_File *file);
/* A typed file's write of that kind was committed at path: its revision
** follows (kel_tfile_ops.cpp). */
void kel_revision_commit(int kind, const std::string &path);
/* A typed file was changed (Kel_Tfile_Change_Count). */
void kel_tfile_changed();

#endif /* KEL_INTERNAL_H */
