/*
** Portable-table values in typed files, and the typed-file opens by kind
** and name.  Each value is one line: "i <decimal>" or "s <escaped text>".
*/
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kel.h"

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
constexpr size_t kLineMax = 1 << 16;

bool ptbl_line(KelT_File *file, char kind, std::string &out) {
    static char buf[kLineMax + 4];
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
