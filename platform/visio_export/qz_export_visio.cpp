/*
** Stand-in for the diagram export program started by the network
** editor's export:
**
**   qz_export_visio -m <model> -page_width <in> -page_height <in>
**                   -export_path <dir> -win_height <n> -win_width <n>
**
** It reads the drawing template "Import_Network_Model.vst" that the editor
** copied into the export folder and writes the drawing "<model>.vdx"
** there (docs/diagram-template-file.md), whole or not at all.  On a
** failure it writes the reason as the first text of the portable-table
** error file "<admin>/tmp/qz_export_visio.err" and exits non-zero:
** 1 a bad command line, 2 a template that cannot be read or is refused,
** 3 a drawing that cannot be written.
*/
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kel.h"
#include "vst_template.h"

namespace {

const char *const kProgram = "qz_export_visio";

/* Writes the reason into the error file (whole, or not at all) and on
** standard error; gives the exit status. */
int fail(int status, const std::string &why) {
    std::string text = std::string(kProgram) + ": " + why;
    std::fprintf(stderr, "%s\n", text.c_str());
    std::string dir = std::string(KelE_Env_Admin_Dir) + "/tmp";
    mkdir(dir.c_str(), 0700); /* there already, or made now */
    std::string path = dir + "/" + kProgram + ".err";
    KelT_File *f = Kel_File_Open(path.c_str(), 2);
    if (!f || Kel_File_Ptbl_Write_String(f, text.c_str()) != 1) {
        if (f) Kel_File_Abort(f);
        std::fprintf(stderr, "%s: cannot write the error file %s\n", kProgram, path.c_str());
    } else if (Kel_File_Close(f) != 1) {
        std::fprintf(stderr, "%s: cannot write the error file %s\n", kProgram, path.c_str());
    }
    return status;
}

/* The file's bytes, at most one more than a template may hold (the reader
** refuses a larger one): false with why when it is no readable regular
** file (a FIFO or a device is refused before its open could wait or its
** reads go on for ever). */
bool read_file(const std::string &path, std::string *text, std::string *why) {
    char refused[256];
    int fd = Kel_File_Open_Regular(path.c_str(), SIZE_MAX, nullptr, refused, sizeof refused);
    if (fd < 0) {
        *why = refused;
        return false;
    }
    char buf[65536];
    ssize_t n = 0;
    while (text->size() <= vst::kMaxBytes && ((n = ::read(fd, buf, sizeof buf)) > 0 ||
                                              (n < 0 && errno == EINTR)))
        if (n > 0) text->append(buf, static_cast<size_t>(n));
    if (n < 0) *why = std::string("it cannot be read: ") + std::strerror(errno);
    ::close(fd);
    return n >= 0;
}

} // namespace

int main(int argc, char **argv) {
    KelS_Program_Name = kProgram;
    std::vector<std::string> words(argv + 1, argv + argc);
    vst::Drawing_Args args;
    std::string why;
    if (!vst::parse_args(words, &args, &why)) return fail(1, why);

    std::string tpl_path = args.export_path + "/Import_Network_Model.vst";
    std::string text;
    if (!read_file(tpl_path, &text, &why))
        return fail(2, "cannot read the template " + tpl_path + ": " + why);
    vst::Template tpl;
    if (!vst::parse(text, &tpl, &why)) return fail(2, tpl_path + ": " + why);

    std::string out_path = args.export_path + "/" + args.model + ".vdx";
    std::string drawing = vst::drawing_text(args, tpl);
    KelT_File *out = Kel_File_Open(out_path.c_str(), 2);
    if (!out) return fail(3, "cannot write the drawing " + out_path);
    if (Kel_File_Write(out, drawing.data(), drawing.size()) != 1) {
        Kel_File_Abort(out);
        return fail(3, "cannot write the drawing " + out_path);
    }
    if (Kel_File_Close(out) != 1) return fail(3, "cannot write the drawing " + out_path);
    return 0;
}
