/*
** Small helpers shared by the tests of the OS layer stand-in.
*/
#ifndef KEL_TEST_UTIL_H
#define KEL_TEST_UTIL_H

#include "kel.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

/* The lines of a text list. */
inline std::vector<std::string> kel_lines(const KelT_Textlist *tl) {
    std::vector<std::string> out;
    for (int i = 0; i < Kel_Textlist_Count(tl); i++) out.emplace_back(Kel_Textlist_Line_Get(tl, i));
    return out;
}

/* The kept error prints, joined by newlines. */
inline std::string kel_errors_text() {
    std::string out;
    for (int i = KelX_Error_Dropped(); i < KelX_Error_Count(); i++)
        out += std::string(KelX_Error_Text(i)) + "\n";
    return out;
}

/* The whole content of a file ("" when it cannot be read). */
inline std::string kel_slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/* A new empty directory under /tmp, and its removal. */
inline std::string kel_temp_dir(const char *prefix) {
    std::string tmpl = std::string("/tmp/") + prefix + "_XXXXXX";
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}
inline void kel_remove_dir(const std::string &dir) {
    if (!dir.empty()) (void)std::system(("rm -rf '" + dir + "'").c_str());
}

#endif
