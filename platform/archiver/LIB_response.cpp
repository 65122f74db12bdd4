// The parse of the archiver stand-in's response files (LIB_response.h).

#include "LIB_response.h"

// Scans the text once from left to right, taking one bare or quoted name a turn and appending it
// at once to the caller's list.
int lib_response_split(const std::string &text, std::vector<std::string> *names,
                       std::string *error) {
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            i++;
            continue;
        }
        std::string name;
        if (c == '"') {
            std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                *error = "unterminated quote in response file";
                return -1;
            }
            name = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            // A quote counts only as a name's first character: a"b is one bare name. A closing
            // quote ends its name even without a blank after it, so "a"b gives a and b.
            std::size_t end = text.find_first_of(" \t\n\r\f\v", i);
            if (end == std::string::npos) end = text.size();
            name = text.substr(i, end - i);
            i = end;
        }
        if (!name.empty()) names->push_back(name);
    }
    return 1;
}
