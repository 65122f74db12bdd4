/*
** Object reports: the lines of the report being written, kept in memory.
*/
#include <string>

#include "cavo.h"

namespace {

struct Report {
    bool open = false;
    bool fail_next = false;
    std::string kind;
    KelT_Textlist *lines = nullptr;
};

Report &rep() {
    static Report r;
    return r;
}

void line(const std::string &text) {
    Report &r = rep();
    if (r.open && r.lines) Kel_Textlist_Append(r.lines, text.c_str());
}

} // namespace

extern "C" int obj_rep_open(const char *kind, const char *title, const char *model_name,
                            const char *header1, const char *header2) {
    Report &r = rep();
    if (r.open || r.fail_next) {
        r.fail_next = false;
        return -1;
    }
    if (!r.lines) r.lines = Kel_Textlist_Create();
    if (!r.lines) return -1;
    Kel_Textlist_Lines_Dealloc(r.lines);
    r.kind = kind ? kind : "";
    r.open = true;
    line(std::string(title ? title : "") + (model_name ? model_name : ""));
    if (header1 && header1[0]) line(header1);
    if (header2 && header2[0]) line(header2);
    return 1;
}

extern "C" void obj_rep_model_header_print(const KelT_Textlist *comments, int, int, int,
                                           const char *label) {
    line(std::string(label ? label : "") + "Comments:");
    for (int i = 0; comments && i < Kel_Textlist_Count(comments); i++)
        line(std::string("    ") + Kel_Textlist_Line_Get(comments, i));
}

extern "C" void obj_rep_object_print(ObjT_Object *obj, const char *label, const char *name,
                                     int verbose) {
    (void)verbose;
    line(std::string(label ? label : "") + ": " + (name ? name : ""));
    KelT_Textlist *desc = Kel_Textlist_Create();
    if (!desc) return;
    Obj_Object_Description_Create(obj, name, label, desc);
    /* The first two lines repeat the name and the type. */
    for (int i = 2; i < Kel_Textlist_Count(desc); i++)
        line(std::string("    ") + Kel_Textlist_Line_Get(desc, i));
    Kel_Textlist_Destroy(desc);
}

extern "C" void obj_rep_blank_lines_print(int count) {
    for (int i = 0; i < count; i++) line("");
}

extern "C" void obj_rep_close(void) { rep().open = false; }

extern "C" const char *ObjX_Rep_Kind(void) { return rep().kind.c_str(); }
extern "C" const KelT_Textlist *ObjX_Rep_Lines(void) { return rep().lines; }
extern "C" void ObjX_Rep_Fail_Set(int on) { rep().fail_next = on != 0; }
