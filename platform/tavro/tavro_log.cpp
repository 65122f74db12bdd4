/*
** The simulation-set library stand-in: the simulation log a run keeps
** (docs/simulation-program.md), "<name>.log" in a model directory, shown
** in a text pad, all of it or the lines of one object and what it holds.
*/
#include "tavro.h"

#include <sys/stat.h>

#include <sstream>
#include <string>

namespace {

/* The path of the first model directory's log of that name, "" when none. */
std::string log_path(const char *name) {
    if (!name || !*name || Kel_Tfile_Name_Valid(name) != 1) return "";
    for (int i = 0; i < Kel_Tfile_Dir_Count(); i++) {
        std::string path = std::string(Kel_Tfile_Dir_Get(i)) + "/" + name + ".log";
        struct stat st;
        if (::stat(path.c_str(), &st) == 0) return path; /* a FIFO too: its read refuses it */
    }
    return "";
}

/* A line "<time> <object>: <text>" is about the object, or one inside it. */
bool about(const std::string &line, const std::string &object) {
    size_t space = line.find(' '), colon = line.find(": ");
    if (space == std::string::npos || colon == std::string::npos || colon < space) return false;
    std::string named = line.substr(space + 1, colon - space - 1);
    return named == object || named.rfind(object + ".", 0) == 0;
}

} // namespace

extern "C" int ex_simlog_exists(const char *name) { return log_path(name).empty() ? 0 : 1; }

extern "C" HuxT_Dbox *ex_simlog_display(const char *name, const char *object_filter) {
    std::string path = log_path(name);
    if (path.empty()) {
        std::string line = std::string("Simulation log (") + (name ? name : "") + ") not found.";
        Hux_Msg(1, line.c_str(), nullptr, nullptr);
        return nullptr;
    }
    /* A regular file only: a FIFO's open would wait for ever, /dev/zero
    ** never ends. */
    char why[256];
    size_t size = 0;
    char *text = Kel_File_Read_Regular(path.c_str(), KELC_FILE_READ_MAX, &size, why, sizeof why);
    if (!text) {
        Kel_Error_Print(2, KelS_Program_Name, "Simulation log cannot be read:", path.c_str(), why);
        return nullptr;
    }
    std::istringstream in(std::string(text, size));
    Kel_Free_Memory(text);
    KelT_Textlist *lines = Kel_Textlist_Create();
    if (!lines) return nullptr;
    std::string filter = object_filter ? object_filter : "", line;
    while (std::getline(in, line))
        if (filter.empty() || about(line, filter)) Kel_Textlist_Append(lines, line.c_str());
    std::string title = std::string("Simulation Log: ") + name;
    if (!filter.empty()) title += " (" + filter + ")";
    HuxT_Bbox rect{40, 40, 640, 440};
    HuxT_Dbox *pad = Hux_Pad_Dbox_Open_Basic(title.c_str(), lines, &rect, 0, nullptr);
    Kel_Textlist_Destroy(lines);
    return pad;
}
