/*
** The typed-file frame of the OS layer stand-in (docs/typed-file-frame.md):
** the header of a framed typed file, written when a framed write opens and
** read and checked when a framed read opens, and the close that commits a
** framed write as the kind it was opened as.
*/
#include "kel_internal.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace {

/* The kind and name each open framed file was opened as. */
struct Frame {
    int kind;
    std::string name;
};
std::unordered_map<const KelT_File *, Frame> &frames() {
    static std::unordered_map<const KelT_File *, Frame> open;
    return open;
}

std::string file_name(int kind, const char *name) {
    const char *suffix = Kel_Tfile_Suffix(kind);
    return std::string(name ? name : "") + (suffix ? suffix : "");
}

/* Why the header at the file's position does not read, or "" when it does. */
std::string header_read(KelT_File *file, int kind) {
    char tag[sizeof KELC_TFILE_FRAME_TAG + 1];
    int version = 0, file_kind = 0;
    if (Kel_File_Ptbl_Read_String(file, tag, sizeof tag) != 1 ||
        std::strcmp(tag, KELC_TFILE_FRAME_TAG) != 0)
        return "no typed-file frame (its first line is not the tag)";
    if (Kel_File_Ptbl_Read_Int(file, &version) != 1) return "the frame has no version";
    if (version > KELC_TFILE_FRAME_VERSION)
        return "written by a later release (frame version " + std::to_string(version) + ")";
    if (version < 1) return "an unknown frame version";
    if (Kel_File_Ptbl_Read_Int(file, &file_kind) != 1) return "the frame names no kind";
    if (file_kind != kind)
        return "a file of kind " + std::to_string(file_kind) + ", not of kind " +
               std::to_string(kind);
    return "";
}

} // namespace

bool kel_frame_begin(KelT_File *file, int mode, int kind, const char *name) {
    if (mode == KELC_TFILE_WRITE) {
        if (Kel_File_Ptbl_Write_String(file, KELC_TFILE_FRAME_TAG) != 1 ||
            Kel_File_Ptbl_Write_Int(file, KELC_TFILE_FRAME_VERSION) != 1 ||
            Kel_File_Ptbl_Write_Int(file, kind) != 1) {
            Kel_Error_Print(2, KelS_Program_Name, "Typed file: the frame cannot be written:",
                            file_name(kind, name).c_str(), nullptr);
            return false;
        }
    } else {
        const std::string why = header_read(file, kind);
        if (!why.empty()) {
            Kel_Error_Print(2, KelS_Program_Name, "Typed file: the frame does not read:",
                            file_name(kind, name).c_str(), why.c_str());
            return false;
        }
    }
    frames()[file] = Frame{kind, name ? name : ""};
    return true;
}

void kel_frame_forget(KelT_File *file) { frames().erase(file); }

extern "C" int Kel_Tfile_Update_Close(KelT_File *file, int kind, int update) {
    if (!file) return -1;
    auto it = frames().find(file);
    std::string name;
    if (it != frames().end()) {
        if (it->second.kind != kind) {
            Kel_Error_Print(2, KelS_Program_Name, "Typed file: closed as another kind:",
                            std::to_string(kind).c_str(),
                            ("opened as kind " + std::to_string(it->second.kind)).c_str());
            Kel_File_Abort(file);
            return -1;
        }
        name = it->second.name;
    }
    if (Kel_File_Close(file) != 1) return -1;
    if (update == 1 && !name.empty()) Kel_Tfile_Update(kind, name.c_str());
    return 1;
}
