/*
** The typed-file frame of the OS layer stand-in (docs/typed-file-frame.md):
** the header of a framed typed file, written when a framed write opens and
** read and checked when a framed read opens, and the close that commits a
** framed write as the kind it was opened as.
*/
#include "kel_internal.h"

#include <cstring>
#include <string>
#include <map>
#include <new>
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

/* ========================================================================
** The header written and checked by its caller
*/
struct KelT_Tfile_Hdr {
    int kind;
};

extern "C" KelT_Tfile_Hdr *Kel_Tfile_Hdr_Create(int kind) {
    auto *h = static_cast<KelT_Tfile_Hdr *>(Kel_Alloc_Memory(sizeof(KelT_Tfile_Hdr)));
    if (h) h->kind = kind;
    return h;
}

extern "C" void Kel_Tfile_Hdr_Destroy(KelT_Tfile_Hdr *hdr) { Kel_Free_Memory(hdr); }

extern "C" int Kel_Tfile_Hdr_Write(KelT_File *file, const KelT_Tfile_Hdr *hdr) {
    if (!file || !hdr) return -1;
    return Kel_File_Ptbl_Write_String(file, KELC_TFILE_FRAME_TAG) == 1 &&
                   Kel_File_Ptbl_Write_Int(file, KELC_TFILE_FRAME_VERSION) == 1 &&
                   Kel_File_Ptbl_Write_Int(file, hdr->kind) == 1
               ? 1
               : -1;
}

extern "C" int Kel_Tfile_File_Start(KelT_File *file, int kind) {
    if (!file) return -1;
    const std::string why = header_read(file, kind);
    if (why.empty()) return 1;
    std::string path = Kel_File_Path(file);
    Kel_Error_Print(2, KelS_Program_Name, "Typed file: the frame does not read:",
                    path.substr(path.rfind('/') + 1).c_str(), why.c_str());
    return -1;
}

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
    kel_file_update_commit(file);
    if (Kel_File_Close(file) != 1) return -1;
    if (update == 1 && !name.empty()) Kel_Tfile_Update(kind, name.c_str());
    return 1;
}

/* ========================================================================
** Header comments, by the kind's own procedure
*/
namespace {
std::map<int, KelT_Tfile_Hdr_Comments_Proc> &comment_procs() {
    static std::map<int, KelT_Tfile_Hdr_Comments_Proc> procs;
    return procs;
}
} // namespace

extern "C" void Kel_Tfile_Hdr_Comments_Proc_Set(int kind, KelT_Tfile_Hdr_Comments_Proc proc) {
    if (proc) comment_procs()[kind] = proc;
    else comment_procs().erase(kind);
}

extern "C" int Kel_Tfile_Hdr_Comments_Add(KelT_File *file, int kind, const KelT_Textlist *lines) {
    std::string *text = kel_file_update_text(file);
    auto it = comment_procs().find(kind);
    if (!text || it == comment_procs().end()) return -1;
    char *out = nullptr;
    size_t size = 0;
    if (it->second(text->data(), text->size(), lines, &out, &size) != 1 || !out) {
        Kel_Free_Memory(out);
        return -1;
    }
    bool ok = true;
    try {
        text->assign(out, size);
    } catch (const std::bad_alloc &) {
        ok = false;
    }
    Kel_Free_Memory(out);
    return ok ? 1 : -1;
}
