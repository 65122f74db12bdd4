/*
** libFuzzer target of the process model compiler's state variable parser:
** any bytes are the lines of a state variable block.  The parser must
** never crash, leak or read out of bounds, and it gives one entry per
** variable in each of its four lists, a bare name being an identifier
** found in the written name.  The same bytes are also read as a compiler
** message file by the OS layer's parser of compiler messages.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "comp.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    PrT_Tl_Area area{};
    area.text = Kel_Textlist_Create();
    std::string line;
    for (size_t i = 0; i <= size; i++) {
        if (i == size || data[i] == '\n') {
            Kel_Textlist_Append(area.text, line.c_str());
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    KelT_Textlist *types = Kel_Textlist_Create(), *bare = Kel_Textlist_Create(),
                  *written = Kel_Textlist_Create();
    KelT_Ll_Desc *comments = Kel_Ll_Create();
    if (pr_state_vars_parse_core(&area, types, bare, written, comments, 0) != 1) abort();
    int n = Kel_Textlist_Count(types);
    if (Kel_Textlist_Count(bare) != n || Kel_Textlist_Count(written) != n || comments->count != n)
        abort();
    for (int i = 0; i < n; i++) {
        const char *b = Kel_Textlist_Line_Get(bare, i);
        if (*b && !strstr(Kel_Textlist_Line_Get(written, i), b)) abort();
        Kel_Textlist_Destroy(static_cast<KelT_Textlist *>(comments->items[i]));
    }
    Kel_Ll_Destroy(comments);
    for (KelT_Textlist *l : {types, bare, written, area.text}) Kel_Textlist_Destroy(l);

    const std::string in = fuzz::work_dir() + "/cc_err";
    fuzz::file_put(in, data, size);
    if (kel_parse_compile_errors(in.c_str()) < 0) abort();
    fuzz::clear_logs();
    return 0;
}
