/*
** Custom model lists: the list record and its operations, the list file
** (typed-file kind 56, docs/custom-model-list-file.md) with its reader and
** writer, the naming of a list inside a keyword list, and the model list
** query that turns a keyword list into the node or link model names it
** selects.
*/
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "nt_int.h"

namespace {

const char kCmlKeyword[] = "custom_model_list";
const char kPrivate[] = "(private)";
const char kUnnamed[] = "unnamed";
const char kNodeHeader[] = "node models:";
const char kLinkHeader[] = "link models:";

const int kNodeKind = 6, kDerivNodeKind = 49, kLinkKind = 50, kDerivLinkKind = 51;

void list_sort(KelT_Textlist *list) { Kel_Textlist_Sort(list, Kel_String_Order_Case_Insens); }

std::string lower(const char *t) {
    std::string s = t ? t : "";
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : (char)c;
    });
    return s;
}

/* Appends to dest the names of src it does not hold, case ignored. */
void append_unique(const KelT_Textlist *src, KelT_Textlist *dest) {
    std::unordered_set<std::string> held;
    for (int i = 0; i < dest->count; i++) held.insert(lower(Kel_Textlist_Line_Get(dest, i)));
    for (int i = 0; src && i < src->count; i++) {
        const char *name = Kel_Textlist_Line_Get(src, i);
        if (held.insert(lower(name)).second) Kel_Textlist_Append(dest, name);
    }
}

/* Removes, from the last name to the first, the names with no file of
** either kind. */
void prune(KelT_Textlist *list, int kind, int deriv_kind) {
    for (int i = list ? list->count - 1 : -1; i >= 0; i--) {
        const char *name = Kel_Textlist_Line_Get(list, i);
        if (Kel_Tfile_Exists(kind, name) != 1 && Kel_Tfile_Exists(deriv_kind, name) != 1)
            Kel_Textlist_Delete_Position(list, i);
    }
}

void read_error(const char *reason) {
    Kel_Error_Print(3, KelS_Program_Name, "Error reading custom model list:", reason, "");
}

/* The message box of a list file the query or a palette cannot use. */
void list_file_msg(const char *name, const char *what) {
    char line[NTC_BROWSER_TEXT_SIZE];
    snprintf(line, sizeof line, "Custom model list (%s):", name);
    Hux_Msg(2, line, what, "");
}

/* Whether a name of the query's result stays: it supports a kind the bits
** ask for and, in keyword mode, matches the keywords. */
bool node_kept(const char *name, int bits, const KelT_Textlist *keywords, bool keyword_mode) {
    char icons[3][OBJC_TEXT_SIZE] = {"", "", ""};
    if (nd_model_data_icon_names_get(name, icons[0], icons[1], icons[2], nullptr, nullptr) == -1)
        return false; /* a failed lookup supports no kind */
    bool kind =
        (icons[0][0] && (bits & 4)) || (icons[1][0] && (bits & 8)) || (icons[2][0] && (bits & 16));
    return kind && (!keyword_mode || nt_browser_node_keys_match(keywords, name));
}

bool link_kept(const char *name, int bits, const KelT_Textlist *keywords, bool keyword_mode) {
    char icons[4][OBJC_TEXT_SIZE] = {"", "", "", ""};
    if (nt_link_model_data_icon_names_get(name, icons[0], icons[1], icons[2], icons[3], nullptr,
                                          nullptr) == -1)
        return false;
    bool kind = (icons[0][0] && (bits & 32)) || (icons[1][0] && (bits & 64)) ||
                (icons[2][0] && (bits & 128)) || (icons[3][0] && (bits & 256));
    return kind && (!keyword_mode || nt_browser_link_keys_match(keywords, name));
}

/* Appends copies of every name of the files of the kind. */
void append_files(int kind, KelT_Textlist *out) {
    KelT_Textlist *names = Kel_Tfile_Name_List(kind);
    for (int i = 0; names && i < names->count; i++)
        Kel_Textlist_Append(out, Kel_Textlist_Line_Get(names, i));
    Kel_Textlist_Destroy(names);
}

} // namespace

/* ========================================================================
** The list record
*/
extern "C" NtT_Cml *Nt_Cml_Create(void) {
    KEL_FN("Nt_Cml_Create");
    auto *cml = static_cast<NtT_Cml *>(Kel_Alloc_Memory(sizeof(NtT_Cml)));
    if (!cml) return nullptr;
    snprintf(cml->name, sizeof cml->name, "%s", kUnnamed);
    cml->node_list = Kel_Textlist_Create();
    cml->link_list = Kel_Textlist_Create();
    if (!cml->node_list || !cml->link_list) {
        Nt_Cml_Destroy(cml);
        return nullptr;
    }
    return cml;
}

extern "C" void Nt_Cml_Destroy(NtT_Cml *cml_ptr) {
    KEL_FN("Nt_Cml_Destroy");
    if (!cml_ptr) return;
    Kel_Textlist_Destroy(cml_ptr->node_list);
    Kel_Textlist_Destroy(cml_ptr->link_list);
    Kel_Free_Memory(cml_ptr);
}

extern "C" NtT_Cml *Nt_Cml_Copy(const NtT_Cml *src_cml_ptr) {
    KEL_FN("Nt_Cml_Copy");
    if (!src_cml_ptr) return nullptr;
    NtT_Cml *cml = Nt_Cml_Create();
    if (!cml) return nullptr;
    snprintf(cml->name, sizeof cml->name, "%s", src_cml_ptr->name);
    if (Kel_Textlist_Transfer(cml->node_list, src_cml_ptr->node_list) != 1 ||
        Kel_Textlist_Transfer(cml->link_list, src_cml_ptr->link_list) != 1) {
        Nt_Cml_Destroy(cml);
        return nullptr;
    }
    return cml;
}

extern "C" void Nt_Cml_Append_Unique(const NtT_Cml *src_cml_ptr, NtT_Cml *dest_cml) {
    KEL_FN("Nt_Cml_Append_Unique");
    if (!src_cml_ptr || !dest_cml) return;
    append_unique(src_cml_ptr->node_list, dest_cml->node_list);
    append_unique(src_cml_ptr->link_list, dest_cml->link_list);
    list_sort(dest_cml->node_list);
    list_sort(dest_cml->link_list);
}

extern "C" void Nt_Cml_Prune_Invalid(NtT_Cml *cml_ptr) {
    KEL_FN("Nt_Cml_Prune_Invalid");
    if (!cml_ptr) return;
    prune(cml_ptr->node_list, kNodeKind, kDerivNodeKind);
    prune(cml_ptr->link_list, kLinkKind, kDerivLinkKind);
}

extern "C" void nt_cml_print(const NtT_Cml *cml_ptr) {
    KEL_FN("nt_cml_print");
    if (!cml_ptr) return;
    printf("Node list:\n");
    for (int i = 0; i < cml_ptr->node_list->count; i++)
        printf("%s\n", Kel_Textlist_Line_Get(cml_ptr->node_list, i));
    printf("Link list:\n");
    for (int i = 0; i < cml_ptr->link_list->count; i++)
        printf("%s\n", Kel_Textlist_Line_Get(cml_ptr->link_list, i));
}

extern "C" KelT_Textlist *Nt_Cml_Nodelist_Get(NtT_Cml *cml_ptr) {
    return cml_ptr ? cml_ptr->node_list : nullptr;
}

extern "C" KelT_Textlist *Nt_Cml_Linklist_Get(NtT_Cml *cml_ptr) {
    return cml_ptr ? cml_ptr->link_list : nullptr;
}

/* ========================================================================
** The list file
*/
extern "C" int Nt_Cml_Write(KelT_File *fdesc, const NtT_Cml *cml_ptr) {
    KEL_FN("Nt_Cml_Write");
    if (!fdesc || !cml_ptr || Kel_File_Seek(fdesc, 0) == -1) return -1;
    const KelT_Textlist *sections[2] = {cml_ptr->node_list, cml_ptr->link_list};
    const char *headers[2] = {kNodeHeader, kLinkHeader};
    for (int s = 0; s < 2; s++) {
        if (Kel_File_Write_Line(fdesc, headers[s]) == -1) return -1;
        for (int i = 0; i < sections[s]->count; i++)
            if (Kel_File_Write_Line(fdesc, Kel_Textlist_Line_Get(sections[s], i)) == -1) return -1;
    }
    return 1;
}

/* A line the reader cannot take whole (longer than its buffer, or a read
** failure) ends the read with an error: cutting it would add a name that
** is not in the file, and stopping there would drop the names after it. */
extern "C" int Nt_Cml_Read(KelT_File *fdesc, NtT_Cml *cml_ptr) {
    KEL_FN("Nt_Cml_Read");
    if (!fdesc || !cml_ptr || Kel_File_Seek(fdesc, 0) == -1) return -1;
    char line[NTC_CML_LINE_SIZE];
    if (Kel_File_Read_Line(fdesc, line, sizeof line) != 1 || strcmp(line, kNodeHeader) != 0)
        return -1;
    KelT_Textlist *section = cml_ptr->node_list; /* the section being read */
    std::unordered_set<std::string> held[2];     /* lower-case names of each section */
    for (int i = 0; i < cml_ptr->node_list->count; i++)
        held[0].insert(lower(Kel_Textlist_Line_Get(cml_ptr->node_list, i)));
    for (int i = 0; i < cml_ptr->link_list->count; i++)
        held[1].insert(lower(Kel_Textlist_Line_Get(cml_ptr->link_list, i)));
    int rc;
    while ((rc = Kel_File_Read_Line(fdesc, line, sizeof line)) == 1) {
        bool in_links = section == cml_ptr->link_list;
        if (strcmp(line, kNodeHeader) == 0) {
            read_error("Duplicate 'node models:' lines");
            return -1;
        }
        if (strcmp(line, kLinkHeader) == 0) {
            if (in_links) {
                read_error("Duplicate 'link models:' lines");
                return -1;
            }
            section = cml_ptr->link_list;
            continue;
        }
        if (held[in_links ? 1 : 0].insert(lower(line)).second &&
            Kel_Textlist_Append(section, line) == -1) {
            read_error("Insufficient memory to read the list.");
            return -1;
        }
    }
    if (rc == -1) {
        read_error("A line is longer than 511 characters or does not read.");
        return -1;
    }
    if (section != cml_ptr->link_list) {
        read_error("Missing 'link models:' line");
        return -1;
    }
    list_sort(cml_ptr->node_list);
    list_sort(cml_ptr->link_list);
    return 1;
}

/* ========================================================================
** Naming a list in a keyword list
*/
extern "C" int Nt_Keywords_Is_Cml(const KelT_Textlist *keywords_tlptr) {
    KEL_FN("Nt_Keywords_Is_Cml");
    const char *first = Kel_Textlist_Line_Get(keywords_tlptr, 0);
    return first && strcmp(first, kCmlKeyword) == 0 ? 1 : 0;
}

extern "C" void Nt_Keywords_Cml_Name_Get(const KelT_Textlist *keywords_tlptr, char *cml_name) {
    KEL_FN("Nt_Keywords_Cml_Name_Get");
    if (!cml_name) return;
    const size_t size = KELC_TFILE_NAME_MAX + 1; /* the caller's buffer */
    cml_name[0] = '\0';
    const char *name = kUnnamed;
    if (Nt_Keywords_Is_Cml(keywords_tlptr)) {
        const char *second = Kel_Textlist_Line_Get(keywords_tlptr, 1);
        if (second && strcmp(second, kPrivate) != 0) name = second;
        else if (NtI_Model_Ptr) name = NtI_Model_Ptr->name;
    }
    if (strlen(name) >= size) {
        /* Refused, not cut: a cut name would open another list's file. */
        Kel_Error_Print(2, KelS_Program_Name, "Custom model list name too long:", name,
                        "Using \"unnamed\" instead.");
        name = kUnnamed;
    }
    snprintf(cml_name, size, "%s", name);
}

extern "C" int Nt_Keywords_Cml_Name_Set(KelT_Textlist *keywords_tlptr, const char *cml_name) {
    KEL_FN("Nt_Keywords_Cml_Name_Set");
    if (!keywords_tlptr || !cml_name) return -1;
    if (Kel_Tfile_Name_Valid(cml_name) != 1) return -1; /* printed why */
    bool own = NtI_Model_Ptr && strcasecmp(cml_name, NtI_Model_Ptr->name) == 0;
    KelT_Textlist *next = Kel_Textlist_Create();
    if (!next || Kel_Textlist_Append(next, kCmlKeyword) == -1 ||
        Kel_Textlist_Append(next, own ? kPrivate : cml_name) == -1 ||
        Kel_Textlist_Transfer(keywords_tlptr, next) == -1) {
        Kel_Textlist_Destroy(next);
        return -1;
    }
    Kel_Textlist_Destroy(next);
    return 1;
}

/* ========================================================================
** The model list query
*/
extern "C" KelT_Textlist *Nt_Cml_Model_List_Query(const KelT_Textlist *keywords_tlptr,
                                                  int model_type, KelT_Textlist *dest) {
    KEL_FN("Nt_Cml_Model_List_Query");
    KelT_Textlist *result = dest ? dest : Kel_Textlist_Create();
    if (!result) return nullptr;
    bool list_mode = Nt_Keywords_Is_Cml(keywords_tlptr) == 1;
    NtT_Cml *work = nullptr; /* list mode: the list named */
    if (list_mode) {
        work = Nt_Cml_Create();
        if (!work) return result;
        char name[KELC_TFILE_NAME_MAX + 1];
        Nt_Keywords_Cml_Name_Get(keywords_tlptr, name);
        KelT_File *f = Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, name);
        if (!f) {
            list_file_msg(name, "Error, unable to open file.");
        } else {
            if (Nt_Cml_Read(f, work) != 1) list_file_msg(name, "Error, invalid file format.");
            Kel_Tfile_Close(f);
        }
        /* What was read before a format error is still used. */
        Nt_Cml_Prune_Invalid(work);
    } else if (nd_model_mdl_data_cache_empty()) {
        Hux_Msg(2, "Building node and link model list.", "This may take a moment.", "");
    }
    bool links = model_type & 1, nodes = model_type & 2;
    if (list_mode) {
        for (int i = 0; links && i < work->link_list->count; i++)
            Kel_Textlist_Append(result, Kel_Textlist_Line_Get(work->link_list, i));
        for (int i = 0; nodes && i < work->node_list->count; i++)
            Kel_Textlist_Append(result, Kel_Textlist_Line_Get(work->node_list, i));
    } else {
        if (links) append_files(kLinkKind, result), append_files(kDerivLinkKind, result);
        if (nodes) append_files(kNodeKind, result), append_files(kDerivNodeKind, result);
    }
    list_sort(result);
    /* Each family's pass keeps its own names: with both families asked
    ** for, a name stays when either pass keeps it. */
    if (nodes || links) {
        for (int i = result->count - 1; i >= 0; i--) {
            const char *name = Kel_Textlist_Line_Get(result, i);
            bool keep = (nodes && node_kept(name, model_type, keywords_tlptr, !list_mode)) ||
                        (links && link_kept(name, model_type, keywords_tlptr, !list_mode));
            if (!keep) Kel_Textlist_Delete_Position(result, i);
        }
    }
    Nt_Cml_Destroy(work);
    return result;
}
