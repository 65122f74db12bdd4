/*
** libFuzzer target of the process model file reader: any bytes are handed
** to the reader as a process model file.  The reader must refuse what it cannot
** take with an error print and an empty model, never crash, leak or read
** out of bounds; whatever it takes, the writer must turn into a file that
** reads again and writes back to the same text.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "attr_objtab.h"
#include "fuzz_support.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_proc.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static PrT_Model model; /* the reader's model, emptied after each input */
    if (pr_model_init(&model) != 1) abort();
    int rc = pr_model_file_text_read(&model, reinterpret_cast<const char *>(data), size, "fuzz");
    if (rc == 1) {
        size_t n = 0;
        char *text = pr_model_file_text(&model, &n); /* a model the reader built is writable */
        fuzz::reads_back_same(
            text, n,
            [](const char *t, size_t len) {
                pr_model_free(&model);
                if (pr_model_init(&model) != 1) abort();
                return pr_model_file_text_read(&model, t, len, "fuzz (written back)");
            },
            [](size_t *len) { return pr_model_file_text(&model, len); });
    } else if (model.states && (model.states->count != 0 || model.transitions->count != 0)) {
        abort(); /* a refused file leaves the model empty */
    }
    pr_model_free(&model);
    fuzz::clear_logs();
    return 0;
}
