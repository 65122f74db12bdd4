/*
** The host program: loads editor libraries, keeps their environments
** through the editor manager and runs scripts of the command language.
**
**   zor [-L DIR] run FILE    run the script FILE ("-": standard input)
**   zor [-L DIR]             run the script read from standard input
**   zor --help               how to run it, and where the language is documented
**
** Libraries named without a '/' are looked for in DIR, by default the lib
** folder beside the program's bin folder.  Exit status: 0 when the script
** ran to its end, 1 after a script error, 2 for a wrong command line or a
** script that cannot be read (missing, a folder, a read error, a line too
** long).
*/
#include "zor.h"
#include "zor_script.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: zor [-L DIR] [run FILE] (zor --help says more)\n";
    return 2;
}

/* zor --help: the command line, and where the script language is
** documented (the reference of the source tree this program was built
** from, and the command help of the language itself). */
int help() {
    std::cout << "usage: zor [-L DIR] run FILE   run the script FILE (\"-\": standard input)\n"
                 "       zor [-L DIR]            run the script read from standard input\n"
                 "  -L DIR  the folder of the editor libraries (default: ../lib beside the program)\n"
                 "Exit status: 0 when every line ran, 1 after a script error, 2 for a wrong\n"
                 "command line or a script that cannot be read.\n"
                 "The script language is documented in docs/zor-script.md"
#ifdef ZOR_DOCS
                 " (" ZOR_DOCS ")"
#endif
                 ";\nin a script, \"help\" lists its commands and \"help COMMAND\" gives one's synopsis.\n";
    return 0;
}

/* <folder of the program>/../lib, or "" when the program's path is unknown. */
std::string default_library_dir() {
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    std::string exe(path, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash) + "/../lib";
}

/* The folder of the script, as an absolute path when it can be made one,
** so that "@" paths stay right whatever the script changes. */
std::string script_folder(const std::string &script) {
    size_t slash = script.rfind('/');
    std::string folder = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : script.substr(0, slash);
    char resolved[PATH_MAX];
    return realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
}

} /* namespace */

int main(int argc, char **argv) {
    std::string lib_dir = default_library_dir();
    std::string script; /* empty: standard input */
    int i = 1;
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) return help();
    if (i + 1 < argc && std::string(argv[i]) == "-L") {
        lib_dir = argv[i + 1];
        i += 2;
    }
    if (i < argc) {
        if (std::string(argv[i]) != "run" || i + 2 != argc) return usage();
        script = argv[i + 1];
    }
    if (!lib_dir.empty()) ZorX_Library_Dir_Set(lib_dir.c_str());
    /* The administration directory and its "tmp" folder, where exports
    ** and reports go, are there from the start, readable by the user
    ** alone (ours). */
    if (KelE_Env_Admin_Dir && *KelE_Env_Admin_Dir) {
        mkdir(KelE_Env_Admin_Dir, 0700);
        mkdir((std::string(KelE_Env_Admin_Dir) + "/tmp").c_str(), 0700);
    }

    int status;
    if (script.empty() || script == "-") {
        status = zor::script::run(std::cin, "<stdin>", std::cout, std::cerr);
    } else {
        /* A folder opens as a file but reads nothing: it is refused here
        ** rather than run as an empty script. */
        struct stat info;
        bool folder = stat(script.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        std::ifstream in;
        if (!folder) in.open(script);
        if (folder || !in) {
            std::cerr << "zor: cannot read script \"" << script << "\""
                      << (folder ? ": it is a directory" : "") << "\n";
            return 2;
        }
        status = zor::script::run(in, script, std::cout, std::cerr, script_folder(script));
    }
    ZorX_Reset();
    return status;
}
