/*
** libFuzzer target of the probe model file reader: any bytes are handed to
** the reader as a probe model file of a model type the first byte picks.
** The reader must refuse what it cannot take with an error print and an
** empty model, never crash, leak or read out of bounds; whatever it
** takes, the writer must turn into a file that reads again and writes
** back to the same text.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "attr_objtab.h"
#include "fuzz_support.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_probe.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static PbT_Model model; /* the reader's model, emptied after each input */
    int type = size > 0 ? data[0] % PBC_MODEL_TYPE_COUNT : 0;
    const char *text = reinterpret_cast<const char *>(data) + (size > 0 ? 1 : 0);
    size_t n = size > 0 ? size - 1 : 0;
    int rc = pb_model_file_text_read(&model, type, text, n, "fuzz");
    if (rc == 1) {
        size_t len = 0;
        char *written = pb_model_file_text(&model, &len); /* a model the reader built is writable */
        fuzz::reads_back_same(
            written, len,
            [type](const char *t, size_t n) {
                return pb_model_file_text_read(&model, type, t, n, "fuzz (written back)");
            },
            [](size_t *n) { return pb_model_file_text(&model, n); });
    } else if (!model.probes || model.probes->count != 0 || model.type != type) {
        abort(); /* a refused file leaves an empty model of the type */
    }
    pb_model_free(&model);
    fuzz::clear_logs();
    return 0;
}
