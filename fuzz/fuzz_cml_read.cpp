/*
** libFuzzer target of the custom model list reader: any bytes are written
** as a list file (kind 56) and read into a new list.  The reader must
** refuse what is not a list with -1, never crash, leak or read out of
** bounds; a list it reads holds each name once (case ignored), sorted
** case-insensitively, and reads back the same after the writer wrote it.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "fuzz_support.h"
#include "nt_int.h"

namespace {

/* Sorted and unique when case is ignored. */
bool ordered(const KelT_Textlist *list) {
    for (int i = 1; i < list->count; i++)
        if (Kel_String_Order_Case_Insens(Kel_Textlist_Line_Get(list, i - 1),
                                         Kel_Textlist_Line_Get(list, i)) != 1)
            return false;
    return true;
}

bool same(const KelT_Textlist *a, const KelT_Textlist *b) {
    if (a->count != b->count) return false;
    for (int i = 0; i < a->count; i++)
        if (!Kel_String_Equal(Kel_Textlist_Line_Get(a, i), Kel_Textlist_Line_Get(b, i)))
            return false;
    return true;
}

int read_list(const char *name, NtT_Cml *cml) {
    KelT_File *f = Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, name);
    if (!f) abort(); /* the file was just written */
    int rc = Nt_Cml_Read(f, cml);
    Kel_Tfile_Close(f);
    return rc;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(NTC_CML_FILE_KIND, "fuzz"), data, size);
    NtT_Cml *cml = Nt_Cml_Create();
    if (!cml) abort();
    if (read_list("fuzz", cml) == 1) {
        if (!ordered(cml->node_list) || !ordered(cml->link_list)) abort();
        KelT_File *out = Kel_Tfile_Open_Write(NTC_CML_FILE_KIND, "again");
        if (!out || Nt_Cml_Write(out, cml) != 1 || Kel_Tfile_Close(out) != 1) abort();
        NtT_Cml *back = Nt_Cml_Create();
        if (!back || read_list("again", back) != 1 || !same(cml->node_list, back->node_list) ||
            !same(cml->link_list, back->link_list))
            abort();
        Nt_Cml_Destroy(back);
    }
    Nt_Cml_Destroy(cml);
    fuzz::clear_logs();
    return 0;
}
