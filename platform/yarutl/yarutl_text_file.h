/*
** Model utilities, inside the library: what the readers of its line-based
** text files share (the enumeration dictionary and the output scalar
** file): the whole file read under a size limit, the lines with their
** numbers checked for NUL bytes and UTF-8, and the words of a line.
*/
#ifndef YARUTL_TEXT_FILE_H
#define YARUTL_TEXT_FILE_H

#include <string>

#include "kel.h"

namespace yarutl {

/* The file's bytes into text: "" when it reads, else the reason.  Only a
** regular file of at most limit bytes is read, judged before a byte is
** (a FIFO or a device is refused at once, as is a larger file). */
inline std::string text_file_read(const std::string &path, size_t limit, std::string &text) {
    char why[256];
    size_t size = 0;
    char *block = Kel_File_Read_Regular(path.c_str(), limit, &size, why, sizeof why);
    if (!block) return why;
    text.assign(block, size);
    Kel_Free_Memory(block);
    return "";
}

/* Calls line_fn(line, no, at) for each line of text (a carriage return
** before its line feed dropped; no counts from 1, at is "line N: " for the
** reasons) until one gives
** a reason; a line holding a NUL byte or bad UTF-8 is refused first.
** "" when every line reads, else the reason. */
template <typename Line_Fn> std::string text_lines(const std::string &text, Line_Fn line_fn) {
    size_t pos = 0;
    for (int no = 1; pos < text.size(); no++) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string at = "line " + std::to_string(no) + ": ";
        if (line.find('\0') != std::string::npos) return at + "holds a NUL byte";
        if (!Kel_Str_Utf8_Valid(line.c_str())) return at + "is not UTF-8";
        std::string why = line_fn(line, no, at);
        if (!why.empty()) return why;
    }
    return "";
}

/* The next blank-separated word of line from pos on ("" at the end). */
inline std::string text_word(const std::string &line, size_t &pos) {
    while (pos < line.size() && line[pos] == ' ') pos++;
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') pos++;
    return line.substr(start, pos - start);
}

/* The rest of line from pos on without the blanks around it. */
inline std::string text_rest(const std::string &line, size_t pos) {
    while (pos < line.size() && line[pos] == ' ') pos++;
    std::string rest = line.substr(pos);
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    return rest;
}

} // namespace yarutl

#endif /* YARUTL_TEXT_FILE_H */
