/*
** Stand-in for the animation viewer program that the project window's
** View Animation command starts (docs/animation-viewer.md):
**
**   qz_vuanim [-env_db <environment file>] -m <animation history> [-auto_play]
**
** It reads the animation history (typed-file kind 40) through the model
** utilities' reader, in the model directories of the environment file's
** "mod_dirs" lines or else of KEL_MODEL_DIRS, which the OS layer gives the
** programs it starts.  It appends one line saying what it was given and
** what it read to "<admin>/qz_vuanim.log" and exits: 0 the history was
** read, 1 it does not read, 2 a bad command line.
*/
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kel.h"
#include "yarutl_ah.h"

namespace {

const char *const kProgram = "qz_vuanim";

struct Args {
    std::string env_db, model;
    bool has_env_db = false, has_model = false, auto_play = false;
};

/* false with the reason for a command line the viewer does not take. */
bool parse(const std::vector<std::string> &words, Args *a, std::string *why) {
    for (size_t i = 0; i < words.size(); i++) {
        const std::string &w = words[i];
        if (w == "-auto_play" && !a->auto_play) {
            a->auto_play = true;
        } else if ((w == "-m" && !a->has_model) || (w == "-env_db" && !a->has_env_db)) {
            if (i + 1 >= words.size()) {
                *why = w + " needs a value";
                return false;
            }
            (w == "-m" ? a->model : a->env_db) = words[++i];
            (w == "-m" ? a->has_model : a->has_env_db) = true;
        } else {
            *why = "unexpected argument \"" + w + "\"";
            return false;
        }
    }
    if (!a->has_model) *why = "no animation history given (-m)";
    else if (Kel_Tfile_Name_Valid(a->model.c_str()) != 1) *why = "not a model name: " + a->model;
    return why->empty();
}

/* The model directories: the environment file's "mod_dirs" values when
** one is given, else KEL_MODEL_DIRS; false when the file does not read. */
bool model_dirs(const Args &a, std::vector<std::string> *dirs, std::string *why) {
    if (a.has_env_db) {
        KelT_File *f = Kel_File_Open(a.env_db.c_str(), 1);
        KelT_Ll_Desc *pairs = Kel_Ll_Create();
        const int rc = f && pairs ? kel_env_file_parse(f, a.env_db.c_str(), kProgram, pairs) : -1;
        for (int i = 0; rc == 1 && i < Kel_Ll_Count(pairs); i++) {
            auto *p = static_cast<KelT_Env_Pair *>(Kel_Ll_Position_N(pairs, i));
            if (std::string(p->key) == "mod_dirs") dirs->emplace_back(p->value);
        }
        if (f) Kel_File_Close(f);
        if (pairs) {
            Kel_Env_Pair_Dealloc(pairs);
            Kel_Ll_Destroy(pairs);
        }
        if (rc != 1) *why = "the environment file does not read: " + a.env_db;
        return rc == 1;
    }
    const char *env = std::getenv("KEL_MODEL_DIRS");
    std::string rest = env ? env : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        if (colon != 0) dirs->push_back(rest.substr(0, colon));
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return true;
}

/* The argument with the characters that would break the log's line and
** field structure escaped. */
std::string escaped(const std::string &s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

/* One line, appended in one write, so that viewers running at once do not
** mix their lines. */
void log_line(const std::vector<std::string> &words, const std::string &outcome) {
    std::string line = "pid " + std::to_string(getpid());
    for (const std::string &w : words) line += "\t" + escaped(w);
    line += "\t" + outcome + "\n";
    const std::string path = std::string(KelE_Env_Admin_Dir) + "/" + kProgram + ".log";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 || write(fd, line.data(), line.size()) != (ssize_t)line.size())
        std::fprintf(stderr, "%s: cannot write the log %s\n", kProgram, path.c_str());
    if (fd >= 0) close(fd);
}

int fail(int status, const std::vector<std::string> &words, const std::string &why) {
    std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
    log_line(words, "refused: " + escaped(why));
    return status;
}

} // namespace

int main(int argc, char **argv) {
    KelS_Program_Name = kProgram;
    const std::vector<std::string> words(argv + 1, argv + argc);
    Args a;
    std::string why;
    if (!parse(words, &a, &why)) return fail(2, words, why);
    std::vector<std::string> dirs;
    if (!model_dirs(a, &dirs, &why)) return fail(2, words, why);
    std::vector<const char *> dir_ptrs;
    for (const std::string &d : dirs) dir_ptrs.push_back(d.c_str());
    if (!dir_ptrs.empty() && Kel_Tfile_Dirs_Set((int)dir_ptrs.size(), dir_ptrs.data()) != 1)
        return fail(2, words, "the model directories are refused");
    AhT_History *h = Ah_History_Read(a.model.c_str());
    if (!h) return fail(1, words, "the animation history does not read: " + a.model);
    char outcome[200];
    std::snprintf(outcome, sizeof outcome, "read %d objects, %d frames, %g seconds%s",
                  h->object_count, h->frame_count, h->duration, a.auto_play ? ", playing" : "");
    Ah_History_Destroy(h);
    log_line(words, outcome);
    return 0;
}
