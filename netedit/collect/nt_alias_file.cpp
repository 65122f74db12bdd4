/*
** The node alias text file: the aliases of every node of the current
** model as tab-separated lines (subnet, node, aliases), written by the
** export and merged into the model's nodes by the import, and the two
** small dialogs that take the file's path.
**
** An export or import whose path names a folder asks for a file name in
** that folder; the import started from that prompt keeps the choice of
** "Overwrite Existing Aliases" that its dialog had (the dialog itself is
** gone by then).
*/
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "nt_dbox_layout.h"
#include "nt_int.h"
#include "zib.h"

namespace {

const int kAliasesPerLine = 50;
const char *const kHeader = "#subnet\tnode\taliases";

/* The overwrite choice of the import dialog whose path named a folder,
** for the file name its prompt gives. */
int NtI_Aliases_Prompt_Overwrite = 0;

/* Frees a list of Kel_Alloc_Memory texts with the texts. */
void lines_free(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++) Kel_Free_Memory(list->items[i]);
    Kel_Ll_Destroy(list);
}

} // namespace

extern "C" int nt_aliases_sort_alphabetically(const void *a, const void *b) {
    return Kel_String_Order(static_cast<const char *>(a), static_cast<const char *>(b));
}

extern "C" int nt_hname_alias_pair_sort(const void *a, const void *b) {
    return Kel_String_Order(static_cast<const NtT_Hname_Alias_Pair *>(a)->name_pair->hname,
                            static_cast<const NtT_Hname_Alias_Pair *>(b)->name_pair->hname);
}

/* The folder and the model's name are joined with "/", this system's
** separator of path parts. */
extern "C" char *nt_aliases_get_default_filename(const char *folder) {
    std::string name = std::string(folder ? folder : "") + "/" +
                       (NtI_Model_Ptr ? NtI_Model_Ptr->name : "unnamed") + ".txt";
    char *text = nullptr;
    Kel_Str_Dyn_Replace(&text, name.c_str());
    return text;
}

/* ========================================================================
** Writer
*/
extern "C" void nt_aliases_export_to_text(const char *path) {
    KEL_FN("nt_aliases_export_to_text");
    KelT_File *f = Kel_File_Open(path, 2);
    if (!f) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to write aliases to ", path, nullptr);
        return;
    }
    KelT_Ll_Desc *lines = Kel_Ll_Create(); /* Kel_Alloc_Memory texts */
    NtT_Model *m = NtI_Model_Ptr;
    for (int i = 0; lines && m && m->site_list && i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        if (NT_SITE_IS_SUBNET(s->type)) continue;
        const char *hname = nt_site_hname_get(s, -1);
        if (!hname) continue; /* no name to write it under */
        std::string name = hname;
        size_t dot = name.rfind('.');
        std::string head = dot == std::string::npos ? "" : name.substr(0, dot);
        std::string node = dot == std::string::npos ? name : name.substr(dot + 1);
        const KelT_Textlist *aliases = s->alias_obj ? Nt_Node_Aliases_Get(s) : nullptr;
        int n = aliases ? aliases->count : 0;
        for (int k = 0; k == 0 || k * kAliasesPerLine < n; k++) {
            std::string line = head + "\t" + node;
            for (int j = k * kAliasesPerLine; j < n && j < (k + 1) * kAliasesPerLine; j++)
                line += std::string("\t") + static_cast<const char *>(aliases->items[j]);
            char *text = nullptr;
            if (Kel_Str_Dyn_Replace(&text, line.c_str()) == 1 && Kel_Ll_Append_Tail(lines, text) != 1)
                Kel_Free_Memory(text);
        }
    }
    if (lines) Kel_Ll_Sort(lines, nt_aliases_sort_alphabetically);
    Kel_File_Write_Line(f, kHeader);
    for (int i = 0; lines && i < lines->count; i++)
        Kel_File_Write_Line(f, static_cast<const char *>(lines->items[i]));
    /* A line the file cannot hold (an alias with a line end) fails the
    ** whole write: the old file stays as it was. */
    if (!lines) Kel_File_Abort(f); /* out of memory: nothing is written */
    if (!lines || Kel_File_Close(f) != 1)
        Kel_Error_Print(2, KelS_Program_Name, "Unable to write aliases to ", path, nullptr);
    lines_free(lines);
}

/* ========================================================================
** Reader and merge
*/
extern "C" void nt_aliases_missing_nodes_report(KelT_Textlist *missing) {
    if (!missing || missing->count == 0) return;
    Kel_Textlist_Insert_Head(missing, "corresponding nodes in the network.\n");
    Kel_Textlist_Insert_Head(missing, "The following entries in the text file do not have ");
    HuxT_Bbox rect = {110, 110, 700, 600};
    Hux_Pad_Dbox_Open_Basic("Missing Nodes", missing, &rect, 87, nullptr);
}

extern "C" KelT_Ll_Desc *nt_aliases_import_from_text(const char *path, int overwrite) {
    KEL_FN("nt_aliases_import_from_text");
    ZibT_List *lines = zib_gdf_read(path);
    if (!lines) {
        Kel_Error_Print(2, KelS_Program_Name, "Unable to read file ", path, " to import aliases.");
        return Kel_Ll_Create();
    }
    KelT_Ll_Desc *file_pairs = Kel_Ll_Create();
    for (int i = 0; file_pairs && i < zib_list_size(lines); i++) {
        const char *line = static_cast<const char *>(zib_list_access(lines, i));
        ZibT_List *fields = zib_str_decomp(line, "\t");
        /* A name or alias the model files cannot hold is refused as Set
        ** Name refuses it, rather than stored and changed by the save. */
        const char *fault =
            zib_list_size(fields) < 2 ? "\nEach line must have at least two tab delimited fields."
            : Kel_Str_Utf8_Valid(line) != 1 ? "The text holds bytes that are not UTF-8."
                                            : nullptr;
        if (fault) {
            zib_list_free(fields);
            std::string what = std::string(path ? path : "") +
                               ": Could not process line: " + std::to_string(i) + ".";
            Kel_Error_Print(2, KelS_Program_Name, what.c_str(), fault, nullptr);
            Nt_Hname_Alias_Pair_List_Destroy(file_pairs);
            zib_list_free(lines);
            return Kel_Ll_Create(); /* no node has been changed */
        }
        NtT_Hname_Alias_Pair *p = Nt_Hname_Alias_Pair_Alloc();
        if (p) {
            std::string name = std::string(static_cast<const char *>(zib_list_access(fields, 0))) +
                               "." + static_cast<const char *>(zib_list_access(fields, 1));
            Kel_Str_Dyn_Replace(&p->name_pair->hname, name.c_str());
            p->aliases = Kel_Textlist_Create();
            /* A carriage return ending a field is what is left of a line
            ** end; an empty field (two tabs, a trailing tab) is no alias. */
            for (int j = 2; j < zib_list_size(fields); j++) {
                std::string a = static_cast<const char *>(zib_list_access(fields, j));
                while (!a.empty() && a.back() == '\r') a.pop_back();
                if (!a.empty()) Kel_Textlist_Append(p->aliases, a.c_str());
            }
            if (Kel_Ll_Append_Tail(file_pairs, p) != 1) nt_hname_alias_pair_free(p);
        }
        zib_list_free(fields);
    }
    zib_list_free(lines);
    if (!file_pairs) return Kel_Ll_Create();
    Kel_Ll_Sort(file_pairs, nt_hname_alias_pair_sort);
    KelT_Ll_Desc *model_pairs = Nt_Hname_Site_Pair_List_Generate();
    if (overwrite) Nt_Aliases_Delete(model_pairs);
    KelT_Textlist *missing = Kel_Textlist_Create();
    int j = 0;
    for (int i = 0; i < file_pairs->count; i++) {
        auto *fp = static_cast<NtT_Hname_Alias_Pair *>(file_pairs->items[i]);
        for (;;) {
            auto *mp = static_cast<NtT_Hname_Site_Pair *>(Kel_Ll_Position_N(model_pairs, j));
            int order = mp ? Kel_String_Order(mp->hname, fp->name_pair->hname) : -1;
            if (order == 0) {
                /* The file's aliases in front of those the node has now,
                ** each once: a file may name a node on several lines. */
                KelT_Textlist *merged = Kel_Textlist_Create();
                const KelT_Textlist *now = Nt_Node_Aliases_Get(mp->site);
                for (const KelT_Textlist *from : {static_cast<const KelT_Textlist *>(fp->aliases), now})
                    for (int k = 0; merged && from && k < from->count; k++) {
                        auto *alias = static_cast<const char *>(from->items[k]);
                        if (Kel_Textlist_Line_Find(merged, alias) < 0)
                            Kel_Textlist_Append(merged, alias);
                    }
                if (merged) Nt_Node_Aliases_Set(mp->site, merged);
                break;
            }
            if (order == 1) { /* the model's name comes first */
                j++;
                continue;
            }
            Kel_Textlist_Append(missing, fp->name_pair->hname);
            break;
        }
    }
    nt_aliases_missing_nodes_report(missing);
    KelT_Ll_Desc *dups = Nt_Verify_Aliases_Unique(model_pairs);
    nt_model_unsave();
    Nt_Hname_Alias_Pair_List_Destroy(file_pairs);
    Nt_Hname_Site_Pair_List_Destroy(model_pairs);
    Kel_Textlist_Destroy(missing);
    return dups ? dups : Kel_Ll_Create();
}

/* ========================================================================
** Dialogs
*/
namespace {

void do_export(const char *path);
void do_import(const char *path, int overwrite);

void export_prompt_ok() { do_export(Hux_String); }
void import_prompt_ok() { do_import(Hux_String, NtI_Aliases_Prompt_Overwrite); }
void prompt_cancel() {}

const char *default_folder() {
    const char *dir = Kel_Tfile_Dir_Get(0);
    return dir ? dir : ".";
}

} // namespace

/* 1 when the path is to be used as a file; -1 when it names a folder and
** a prompt for a file name in that folder was opened instead. */
extern "C" int nt_aliases_path_check(const char *path, const char *label, HuxT_Proc accept) {
    if (!Kel_File_Is_Dir(path)) return 1;
    char *name = nt_aliases_get_default_filename(path);
    Hux_Prompt_Open(label, Hux_Point_Pack(50, 50), name ? name : "", accept, prompt_cancel, nullptr,
                    17);
    Kel_Free_Memory(name);
    return -1;
}

namespace {
void do_export(const char *path) {
    if (nt_aliases_path_check(path, "Export File: ", export_prompt_ok) == 1)
        nt_aliases_export_to_text(path);
}
void do_import(const char *path, int overwrite) {
    NtI_Aliases_Prompt_Overwrite = overwrite;
    if (nt_aliases_path_check(path, "Import File: ", import_prompt_ok) != 1) return;
    KelT_Ll_Desc *dups = nt_aliases_import_from_text(path, overwrite);
    Nt_Aliases_Duplicates_Report(dups);
    Nt_Hname_Alias_Pair_List_Destroy(dups);
}
std::string field_text(HuxT_Dbox *d) { return nt_layout::field_text(d, "path_field"); }
} // namespace

extern "C" int nt_aliases_dbox_destroy(HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 0; }

extern "C" int nt_aliases_dbox_cancel(HuxT_Control *ctl) { return nt_layout::owner_close(ctl); }

extern "C" int nt_aliases_dbox_export(HuxT_Control *ctl) {
    KEL_FN("nt_aliases_dbox_export");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    std::string path = field_text(d).substr(0, 511);
    Hux_Dbox_Destroy(d);
    do_export(path.c_str());
    return 0;
}

extern "C" int nt_aliases_dbox_import(HuxT_Control *ctl) {
    KEL_FN("nt_aliases_dbox_import");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    int overwrite = nt_logic_ckbox_get(d, "overwrite_field");
    std::string path = field_text(d);
    Hux_Dbox_Destroy(d);
    do_import(path.c_str(), overwrite);
    return 0;
}

extern "C" void nt_aliases_dbox_browse_ok(void *client_state_ptr, const char *path) {
    nt_layout::field_put(static_cast<HuxT_Dbox *>(client_state_ptr), "path_field", path);
}

extern "C" void nt_aliases_dbox_browse_close(void *) {}

static int browse(HuxT_Control *ctl, const char *title) {
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    Hux_File_Chooser_Open(title, "Choose", field_text(d).c_str(),
                          "Text File (*.txt)\nAll Files (*.*)", d, nt_aliases_dbox_browse_ok,
                          nt_aliases_dbox_browse_close);
    return 0;
}

extern "C" int nt_aliases_export_dbox_browse(HuxT_Control *ctl) {
    return browse(ctl, "Choose Export File");
}
extern "C" int nt_aliases_import_dbox_browse(HuxT_Control *ctl) {
    return browse(ctl, "Choose Import File");
}

/* One of the two dialogs: import adds the overwrite box. */
static void aliases_dbox_show(bool import) {
    using nt_layout::box;
    HuxT_Bbox rect = box(50, 50, 55, 55);
    HuxT_Dbox *d = Hux_Dbox_Create(
        import ? "Import Aliases From Text File" : "Export Aliases To Text File", &rect, 17, nullptr);
    if (!d) return;
    Hux_Dbox_Action_Set(d, 6, nt_aliases_dbox_destroy);
    HuxT_Bbox r = box(10, 20, 250, 45);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Label_Create("path_label", &r, 0,
                                             import ? "Import From File:" : "Export To File:"));
    char *name = nt_aliases_get_default_filename(default_folder());
    r = box(10, 55, 310, 80);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Edit_Field_Create("path_field", &r, 0, name ? name : ""));
    Kel_Free_Memory(name);
    if (import) {
        r = box(10, 100, 200, 125);
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Checkbox_Create("overwrite_field", &r, 0,
                                                    "Overwrite Existing Aliases", 1));
    }
    r = box(320, 55, 400, 80);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create(
                            "browse", &r, 0, "Browse...",
                            import ? nt_aliases_import_dbox_browse : nt_aliases_export_dbox_browse));
    r = box(230, 100, 310, 125);
    Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("cancel", &r, 0, "Cancel", nt_aliases_dbox_cancel));
    r = box(320, 100, 400, 125);
    HuxT_Control *go = Hux_Ctl_Button_Create(import ? "import" : "export", &r, 0,
                                             import ? "Import" : "Export",
                                             import ? nt_aliases_dbox_import : nt_aliases_dbox_export);
    if (Hux_Dbox_Ctl_Add(d, go) == 1) Hux_Dbox_Ctl_Default_Set(d, go);
    Hux_Dbox_Activate(d);
}

extern "C" void nt_aliases_export_dbox_show(void) {
    KEL_FN("nt_aliases_export_dbox_show");
    aliases_dbox_show(false);
}

extern "C" void nt_aliases_import_dbox_show(void) {
    KEL_FN("nt_aliases_import_dbox_show");
    aliases_dbox_show(true);
}
