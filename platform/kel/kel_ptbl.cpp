/*
** Portable-table values in typed files, the typed-file opens by kind and
** name, and the reading of a file kept in several releases.  Each value is
** one line: "i <decimal>", "d <double>", "s <escaped text>", "n" (an
** absent text) or "a <count>" followed by one double a line.
*/
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "kel_internal.h"

KelT_Catmem_Desc *KelI_Obtype_Double = Kel_Catmem_Register("double", sizeof(double));

extern "C" KelT_File *Kel_Tfile_Open_Read(int kind, const char *name) {
    if (name == nullptr || Kel_Tfile_Exists(kind, name) != 1) return nullptr;
    return Kel_Tfile_Open(KELC_TFILE_READ, kind, name, nullptr, 0);
}

extern "C" KelT_File *Kel_Tfile_Open_Write(int kind, const char *name) {
    return Kel_Tfile_Open(KELC_TFILE_WRITE, kind, name, nullptr, 0);
}

extern "C" int Kel_Tfile_Close(KelT_File *file) { return Kel_File_Close(file); }

extern "C" int Kel_Tfile_Update(int kind, const char *name) {
    (void)kind;
    (void)name;
    return 1;
}

namespace {

/* The next line of a read into buf (kel_line_max + 1 bytes), without its
** "\n": its length, -1 at the end of the file, -2 for a line longer than
** kel_line_max (read no further than that). */
long line_next(FILE *fp, char *buf) {
    size_t n = 0;
    int c;
    while ((c = getc_unlocked(fp)) != EOF) {
        if (c == '\n') break;
        if (n == kel_line_max) return -2;
        buf[n++] = static_cast<char>(c);
    }
    if (c == EOF && n == 0) return -1;
    buf[n] = '\0';
    return static_cast<long>(n);
}

/* One read's line buffer, shared by the reads (one thread, like the rest
** of the layer). */
char *line_buffer() {
    static char buf[kel_line_max + 1];
    return buf;
}

/* The next line, which must be the kind letter followed by a blank, or
** the letter alone when bare; the rest and its length go out.  false for
** anything else. */
bool value_line(KelT_File *file, char kind, const char **rest, size_t *len, bool bare = false) {
    FILE *fp = kel_file_read_stream(file);
    if (!fp) return false;
    char *buf = line_buffer();
    long n = line_next(fp, buf);
    if (n < 1 || buf[0] != kind) return false;
    if (n == 1) {
        if (!bare) return false;
        *rest = buf + 1;
        *len = 0;
        return true;
    }
    if (buf[1] != ' ') return false;
    *rest = buf + 2;
    *len = static_cast<size_t>(n - 2);
    return true;
}

bool int_parse(const char *p, size_t len, int *value) {
    if (len == 0 || (*p == '-' && len == 1)) return false;
    if (*p == '+') return false;
    int v = 0;
    auto [end, ec] = std::from_chars(p, p + len, v);
    if (ec != std::errc() || end != p + len) return false;
    *value = v;
    return true;
}

/* A double's text as to_chars writes it; "inf", "-inf", "nan" and
** "-nan" for what is not finite. */
bool double_parse(const char *p, size_t len, double *value) {
    if (len == 0 || *p == '+') return false;
    double v = 0;
    auto [end, ec] = std::from_chars(p, p + len, v);
    if (ec != std::errc() || end != p + len) return false;
    *value = v;
    return true;
}

/* The shortest text of a double that reads back to the same bits; its
** length. */
size_t double_text(double value, char *out, size_t size) {
    auto [end, ec] = std::to_chars(out, out + size, value);
    return ec == std::errc() ? static_cast<size_t>(end - out) : 0;
}

/* Unescapes a text line into out; false for a bad escape or a NUL. */
bool text_unescape(const char *p, size_t len, std::string &out) {
    out.clear();
    out.reserve(len);
    for (size_t i = 0; i < len; ++i) {
        char c = p[i];
        if (c == '\0') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == len) return false;
        if (p[i] == '\\') out += '\\';
        else if (p[i] == 'n') out += '\n';
        else return false;
    }
    return true;
}

int text_write(KelT_File *file, const char *text) {
    std::string line = "s ";
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '\\') line += "\\\\";
        else if (*p == '\n') line += "\\n";
        else line += *p;
    }
    line += '\n';
    return Kel_File_Write(file, line.data(), line.size());
}

/* The bytes a read has yet to take from the file. */
long long bytes_left(FILE *fp) {
    struct stat st;
    long at = std::ftell(fp);
    if (at < 0 || fstat(fileno(fp), &st) != 0) return 0;
    return static_cast<long long>(st.st_size) - at;
}

} // namespace

/* ========================================================================
** Values
*/
extern "C" int Kel_File_Ptbl_Write_Int(KelT_File *file, int value) {
    char line[24] = "i ";
    auto [end, ec] = std::to_chars(line + 2, line + sizeof line - 1, value);
    (void)ec;
    *end++ = '\n';
    return Kel_File_Write(file, line, static_cast<size_t>(end - line));
}

extern "C" int Kel_File_Ptbl_Read_Int(KelT_File *file, int *value) {
    const char *p = nullptr;
    size_t len = 0;
    if (!value || !value_line(file, 'i', &p, &len)) return -1;
    return int_parse(p, len, value) ? 1 : -1;
}

extern "C" int Kel_File_Ptbl_Write_Double(KelT_File *file, double value) {
    char line[40] = "d ";
    size_t n = double_text(value, line + 2, sizeof line - 3);
    line[2 + n] = '\n';
    return Kel_File_Write(file, line, n + 3);
}

extern "C" int Kel_File_Ptbl_Read_Double(KelT_File *file, double *value) {
    const char *p = nullptr;
    size_t len = 0;
    if (!value || !value_line(file, 'd', &p, &len)) return -1;
    return double_parse(p, len, value) ? 1 : -1;
}

extern "C" int Kel_File_Ptbl_Write_String(KelT_File *file, const char *text) {
    return text_write(file, text);
}

extern "C" int Kel_File_Ptbl_Write_Text(KelT_File *file, const char *text) {
    if (!text) return Kel_File_Write(file, "n\n", 2);
    return text_write(file, text);
}

extern "C" int Kel_File_Ptbl_Read_String(KelT_File *file, char *buf, size_t size) {
    const char *p = nullptr;
    size_t len = 0;
    std::string text;
    if (!buf || size == 0 || !value_line(file, 's', &p, &len) || !text_unescape(p, len, text))
        return -1;
    if (text.size() + 1 > size) return -1;
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return 1;
}

extern "C" int Kel_File_Ptbl_Alloc_Read_String(KelT_File *file, char **text) {
    if (!text) return -1;
    *text = nullptr;
    FILE *fp = kel_file_read_stream(file);
    if (!fp) return -1;
    char *buf = line_buffer();
    long n = line_next(fp, buf);
    if (n == 1 && buf[0] == 'n') return 1; /* absent */
    std::string unescaped;
    if (n < 2 || buf[0] != 's' || buf[1] != ' ' ||
        !text_unescape(buf + 2, static_cast<size_t>(n - 2), unescaped))
        return -1;
    if (!(*text = kel_strdup(unescaped.c_str()))) return -1;
    return 1;
}

extern "C" int Kel_File_Ptbl_Write_Double_Array(KelT_File *file, int count, const double *values) {
    if (count < 0 || (count > 0 && !values)) return -1;
    /* The lines go out in blocks, not one write a value. */
    constexpr size_t kBlock = 1 << 16;
    std::string out = "a " + std::to_string(count) + "\n";
    out.reserve(kBlock + 64);
    for (int i = 0; i < count; i++) {
        char num[40];
        size_t n = double_text(values[i], num, sizeof num - 1);
        num[n++] = '\n';
        out.append(num, n);
        if (out.size() >= kBlock) {
            if (Kel_File_Write(file, out.data(), out.size()) != 1) return -1;
            out.clear();
        }
    }
    return Kel_File_Write(file, out.data(), out.size());
}

extern "C" int Kel_File_Ptbl_Read_Double_Array(KelT_File *file, int *count, double **values) {
    if (!count || !values) return -1;
    *count = 0;
    *values = nullptr;
    const char *p = nullptr;
    size_t len = 0;
    int n = 0;
    if (!value_line(file, 'a', &p, &len) || !int_parse(p, len, &n) || n < 0) return -1;
    FILE *fp = kel_file_read_stream(file);
    /* Every value takes a line of at least one digit and its line end (the
    ** last may lack it): a count the rest of the file cannot hold is
    ** refused before anything is allocated. */
    if (static_cast<long long>(n) > (bytes_left(fp) + 1) / 2) return -1;
    if (n == 0) return 1;
    auto *v = static_cast<double *>(Kel_Alloc_Memory(static_cast<size_t>(n) * sizeof(double)));
    if (!v) return -1;
    char *buf = line_buffer();
    for (int i = 0; i < n; i++) {
        long got = line_next(fp, buf);
        if (got < 1 || !double_parse(buf, static_cast<size_t>(got), &v[i])) {
            Kel_Free_Memory(v);
            return -1;
        }
    }
    *count = n;
    *values = v;
    return 1;
}

/* ========================================================================
** Files of several releases
*/
namespace {

/* "6.0H" of a release word. */
std::string release_text(int release) {
    int number = release >> 16, letter = release & 0xFFFF;
    std::string t = std::to_string(number) + ".0";
    t += letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter) : '?';
    return t;
}

/* The release word of "6.0H", or -1. */
int release_parse(const char *p, size_t len) {
    size_t digits = 0;
    while (digits < len && digits < 4 && p[digits] >= '0' && p[digits] <= '9') digits++;
    if (digits == 0 || len != digits + 3 || p[digits] != '.' || p[digits + 1] != '0') return -1;
    char letter = p[digits + 2];
    if (letter < 'A' || letter > 'Z') return -1;
    int number = 0;
    std::from_chars(p, p + digits, number);
    return KELC_RELEASE(letter, number);
}

/* Orders release words: number first, then letter. */
bool release_later(int a, int b) {
    return (a >> 16) != (b >> 16) ? (a >> 16) > (b >> 16) : (a & 0xFFFF) > (b & 0xFFFF);
}

void *read_refused(KelT_File *file, int *status, const char *why, const std::string &what) {
    if (status) *status = 2;
    Kel_Error_Print(2, KelS_Program_Name, why, what.c_str(), kel_file_path(file));
    return nullptr;
}

} // namespace

extern "C" int Kel_Tfile_Release_Write(KelT_File *file, int release) {
    std::string line = "r " + release_text(release) + "\n";
    return Kel_File_Write(file, line.data(), line.size());
}

extern "C" void *Kel_Tfile_Read(KelT_File *file, int count, const KelT_Tfile_Convert_Entry *table,
                                int *status, void *state) {
    int local_status = 0;
    if (!status) status = &local_status;
    if (!file || !table || count < 1) return read_refused(file, status, "Typed file:", "no release table");
    const char *p = nullptr;
    size_t len = 0;
    int release = -1;
    if (!value_line(file, 'r', &p, &len) || (release = release_parse(p, len)) < 0)
        return read_refused(file, status, "Typed file: no release line:", "");
    int row = -1;
    for (int i = 0; i < count && row < 0; i++)
        if (table[i].release == release) row = i;
    if (row < 0) {
        if (release_later(release, table[count - 1].release))
            return read_refused(file, status, "Typed file: written by a later release:",
                                release_text(release));
        return read_refused(file, status, "Typed file: no reader of release",
                            release_text(release));
    }
    *status = row == count - 1 ? 1 : 0;
    if (!table[row].reader) return read_refused(file, status, "Typed file: no reader of release",
                                                release_text(release));
    void *data = table[row].reader(file, status, state);
    for (int i = row; data && i < count; i++)
        if (table[i].converter) data = table[i].converter(data, status, state);
    if (!data) *status = 2;
    return data;
}

extern "C" KelT_File *Kel_Tfile_Open_Status(int mode, int kind, const char *name, int lock_intent,
                                            int *lock_result, int *other_holder, int options) {
    (void)options;
    if (lock_result) *lock_result = 0;
    if (other_holder) *other_holder = 0;
    KelT_File *file = Kel_Tfile_Open(mode, kind, name, nullptr, 0);
    if (!file || lock_intent != 1) return file;
    int word = 0;
    if (Kel_Tfile_Lock(kind, name, &word) == 1) {
        if (lock_result) *lock_result = word;
    } else if (other_holder) {
        *other_holder = Kel_Tfile_Locked(kind, name);
    }
    return file;
}
