/*
** libFuzzer target of the ICI format reader: any bytes are written as an
** ICI format file (kind 37) and read through its typed-file frame.  The
** reader must refuse a malformed file with -1 and an empty list, never
** crash, leak or read out of bounds; every line it reads is a row of the
** table's three columns, which the table takes and gives back byte for
** byte, and which writes back to a file that reads to the same lines.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "pm_int.h"

namespace {

int table = -1;

int no_edit(HuxT_Table_Cell *, int, const char *, KelT_Textlist **) { return 0; }

std::vector<std::string> lines_of(const KelT_Textlist *list) {
    std::vector<std::string> out;
    for (int i = 0; i < Kel_Textlist_Count(list); i++) out.push_back(Kel_Textlist_Line_Get(list, i));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    Hux_Table_Init();
    for (int c = 0; c < 3; c++) Hux_Table_Column_Add("c", no_edit, 8);
    const HuxT_Bbox box = {0, 0, 100, 100};
    table = Hux_Table_Open(&box, nullptr, nullptr, 0, 0, 0, 0);
    if (table == -1) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(PMC_ICF_FILE_KIND, "fuzz"), data, size);
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) abort();
    if (pm_icf_read_file(list, "fuzz", nullptr) == 1) {
        const std::vector<std::string> read = lines_of(list);
        for (const std::string &l : read)
            if (l.size() > HUXC_TABLE_TEXT_MAX || Hux_Table_Text_Check(l.c_str(), 3) != 1) abort();
        Hux_Table_Lines_Free(table);
        if (Hux_Table_Set_List(table, list) != 1 || Hux_Table_Num_Rows(table) != (int)read.size())
            abort();
        KelT_Textlist *out = Kel_Textlist_Create();
        if (!out || Hux_Table_Textlist(table, out) != 1 || lines_of(out) != read) abort();
        PmT_Model m{};
        std::strcpy(m.name, "fuzz2");
        if (pm_icf_write_file(&m, out) != 1) abort();
        KelT_Textlist *back = Kel_Textlist_Create();
        if (!back || pm_icf_read_file(back, "fuzz2", nullptr) != 1 || lines_of(back) != read) abort();
        Kel_Textlist_Destroy(back);
        Kel_Textlist_Destroy(out);
    } else if (Kel_Textlist_Count(list) != 0) {
        abort();
    }
    Kel_Textlist_Destroy(list);
    fuzz::clear_logs();
    return 0;
}
