/*
** This is the implementation of the basic library stand-in: the data-file
** reader, text splitting and their lists (zib.h).
*/
#include "zib.h"
#include "kel.h"

#include <string.h>

#include <cerrno>
#include <sstream>
#include <new>
#include <string>
#include <vector>

// Filled completely before it is handed out and not changed by any function here afterwards, so
// pointers into its texts hold until zib_list_free.
struct ZibT_List {
    std::vector<std::string> texts;
};

extern "C" ZibT_List *zib_gdf_read(const char *path) {
    if (!path) return nullptr;
    char why[256];
    size_t size = 0;
    char *text = Kel_File_Read_Regular(path, KELC_FILE_READ_MAX, &size, why, sizeof why);
    if (!text) {
        if (errno != ENOENT) /* a missing file the caller tells alone */
            Kel_Error_Print(2, KelS_Program_Name, "File cannot be read:", path, why);
        return nullptr;
    }
    // The explicit size keeps any NUL byte in the file from cutting the text short, and the copy
    // lets the read buffer be freed at once.
    std::istringstream in(std::string(text, size));
    Kel_Free_Memory(text);
    auto *list = new (std::nothrow) ZibT_List();
    if (!list) return nullptr;
    try {
        std::string line;
        while (std::getline(in, line)) {
            while (!line.empty() && line.back() == '\r') line.pop_back();
            // Tested after the carriage returns are gone, so a line of just "\r\n" counts as empty
            // too.
            if (line.empty() || line[0] == '#') continue; /* no data */
            list->texts.push_back(line);
        }
    } catch (const std::bad_alloc &) {
        delete list;
        return nullptr;
    }
    if (in.bad()) {
        delete list;
        return nullptr;
    }
    return list;
}

extern "C" ZibT_List *zib_str_decomp(const char *text, const char *seps) {
    auto *list = new (std::nothrow) ZibT_List();
    if (!list) return nullptr;
    try {
        // A null text is split like "", giving one empty field.
        std::string t = text ? text : "";
        size_t from = 0;
        for (;;) {
            size_t at = seps && *seps ? t.find_first_of(seps, from) : std::string::npos;
            // With no separator left, the count npos takes the rest of the text. For "a\t" the
            // first pass gives "a" and sets from to 2, the length; substr(2) is still valid there
            // and gives the last, empty field.
            list->texts.push_back(t.substr(from, at == std::string::npos ? at : at - from));
            if (at == std::string::npos) break;
            from = at + 1;
        }
    } catch (const std::bad_alloc &) {
        // An allocation failure part way drops the fields gathered so far, so the caller gets the
        // full split or null.
        delete list;
        return nullptr;
    }
    return list;
}

extern "C" int zib_list_size(const ZibT_List *list) {
    return list ? static_cast<int>(list->texts.size()) : 0;
}

extern "C" void *zib_list_access(const ZibT_List *list, int n) {
    if (!list || n < 0 || n >= static_cast<int>(list->texts.size())) return nullptr;
    // The cast only fits the void * return type; the characters are still the list's own and must
    // not be freed by the caller.
    return const_cast<char *>(list->texts[static_cast<size_t>(n)].c_str());
}

extern "C" void zib_list_free(ZibT_List *list) { delete list; }
