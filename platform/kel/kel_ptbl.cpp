/*
** Portable-table values in typed files, and the typed-file opens by kind
** and name.  Each value is one line: "i <decimal>" or "s <escaped text>".
*/
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <string>

#include <sys/stat.h>

#include "kel.h"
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

extern "C" int Kel_File_Ptbl_Write_Int(KelT_File *file, int value) {
    std::string line = "i " + std::to_string(value) + "\n";
    return Kel_File_Write(file, line.data(), line.size());
}

extern "C" int Kel_File_Ptbl_Write_String(KelT_File *file, const char *text) {
    std::string line = "s ";
    for (const char *p = text ? text : ""; *p; ++p) {
        if (*p == '\\') line += "\\\\";
        else if (*p == '\n') line += "\\n";
        else line += *p;
    }
    line += '\n';
    return Kel_File_Write(file, line.data(), line.size());
}

namespace {

/* The next line, which must start with the kind letter and a blank; the
** rest goes to out.  Lines longer than any value are refused. */
bool ptbl_line(KelT_File *file, char kind, std::string &out) {
    static char buf[kel_line_max + 1];
    if (Kel_File_Read_Line(file, buf, sizeof buf) != 1) return false;
    if (buf[0] != kind || buf[1] != ' ') return false;
    out.assign(buf + 2);
    return true;
}

} // namespace

extern "C" int Kel_File_Ptbl_Read_Int(KelT_File *file, int *value) {
    std::string line;
    if (!ptbl_line(file, 'i', line) || line.empty()) return -1;
    const char *p = line.c_str();
    if (*p == '-') ++p;
    if (*p == '\0' || std::strspn(p, "0123456789") != std::strlen(p)) return -1;
    errno = 0;
    long long v = std::strtoll(line.c_str(), nullptr, 10);
    if (errno != 0 || v < INT_MIN || v > INT_MAX) return -1;
    *value = static_cast<int>(v);
    return 1;
}

extern "C" int Kel_File_Ptbl_Read_String(KelT_File *file, char *buf, size_t size) {
    std::string line;
    if (size == 0 || !ptbl_line(file, 's', line)) return -1;
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        if (++i == line.size()) return -1;
        if (line[i] == '\\') text += '\\';
        else if (line[i] == 'n') text += '\n';
        else return -1;
    }
    if (text.size() + 1 > size) return -1;
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return 1;
}

namespace {

/* The shortest text of a double that reads back to the same bits. */
size_t double_text(double value, char *out, size_t size) {
    auto [end, ec] = std::to_chars(out, out + size, value);
    return ec == std::errc() ? static_cast<size_t>(end - out) : 0;
}

/* The whole text as a double, as to_chars writes it. */
bool double_parse(const char *p, size_t size, double *value) {
    if (size == 0 || p[0] == '+') return false;
    const char *e = p + size;
    auto [end, ec] = std::from_chars(p, e, *value);
    return ec == std::errc() && end == e;
}
bool double_parse(const std::string &text, double *value) {
    return double_parse(text.data(), text.size(), value);
}

} // namespace

extern "C" int Kel_File_Ptbl_Write_Double(KelT_File *file, double value) {
    char line[40] = "d ";
    size_t n = double_text(value, line + 2, sizeof line - 3);
    line[2 + n] = '\n';
    return Kel_File_Write(file, line, n + 3);
}

extern "C" int Kel_File_Ptbl_Read_Double(KelT_File *file, double *value) {
    std::string line;
    if (!value || !ptbl_line(file, 'd', line)) return -1;
    return double_parse(line, value) ? 1 : -1;
}

extern "C" int Kel_File_Ptbl_Write_Double_Array(KelT_File *file, int count, const double *values) {
    if (count < 0 || (count > 0 && !values)) return -1;
    constexpr size_t kBlock = 1 << 16; /* the lines go out in blocks */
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
    std::string line;
    int n = 0;
    if (!ptbl_line(file, 'a', line)) return -1;
    auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
    if (line.empty() || ec != std::errc() || end != line.data() + line.size() || n < 0) return -1;
    FILE *fp = kel_file_read_stream(file);
    /* Every value takes a line of at least one digit and its line end (the
    ** last may lack it): a count the rest of the file cannot hold is
    ** refused before anything is allocated. */
    struct stat st;
    const long at = fp ? std::ftell(fp) : -1;
    if (at < 0 || fstat(fileno(fp), &st) != 0 ||
        static_cast<long long>(n) > (static_cast<long long>(st.st_size) - at + 1) / 2)
        return -1;
    if (n == 0) return 1;
    auto *v = static_cast<double *>(Kel_Alloc_Memory(static_cast<size_t>(n) * sizeof(double)));
    if (!v) return -1;
    char text[80];
    for (int i = 0; i < n; i++) {
        size_t len = 0;
        int c;
        while ((c = getc_unlocked(fp)) != EOF && c != '\n')
            if (len < sizeof text) text[len++] = static_cast<char>(c);
        if ((c == EOF && len == 0) || len == sizeof text || !double_parse(text, len, &v[i])) {
            Kel_Free_Memory(v);
            return -1;
        }
    }
    *count = n;
    *values = v;
    return 1;
}
