/*
** libFuzzer target of the alias script reader: any bytes are read as an
** alias script file.  The reader must refuse what it cannot take with an
** error print, never crash, leak or read out of bounds; a script it takes
** is written and read back to the same entries.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "dro.h"
#include "fuzz_support.h"

namespace {

std::vector<std::string> entries(const DroT_Script *s) {
    std::vector<std::string> out;
    for (int i = 0; i < Dro_Script_Entry_Count(s); i++) {
        std::string e = Dro_Script_Entry_Node_Get(s, i);
        const KelT_Textlist *a = Dro_Script_Entry_Aliases_Get(s, i);
        for (int j = 0; j < Kel_Textlist_Count(a); j++)
            e += std::string("\t") + Kel_Textlist_Line_Get(a, j);
        out.push_back(e);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    fuzz::work_dir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    DroT_Script *s =
        Dro_Script_Text_Read("in", reinterpret_cast<const char *>(data), size, "in.als");
    if (s) {
        const std::vector<std::string> before = entries(s);
        if (Dro_Script_Write(s) != 1) abort();
        DroT_Script *back = Dro_Script_Attach("in", 0, 0);
        if (!back || entries(back) != before) abort();
        Dro_Script_Detach(back, 0, 0);
        Dro_Script_Detach(s, 0, 0);
    } else if (KelX_Error_Count() == 0) {
        abort(); /* a refusal says why */
    }
    fuzz::clear_logs();
    return 0;
}
