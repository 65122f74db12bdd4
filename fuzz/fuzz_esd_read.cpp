/*
** libFuzzer target of the external system definition reader: any bytes
** are handed to the reader as an external system definition file.  The
** reader must refuse what it cannot take with an error print and an empty
** model, never crash, leak or read out of bounds; whatever it takes, the
** writer must turn into a file that reads again and writes back to the
** same text.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "attr_objtab.h"
#include "fuzz_support.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_esd.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static EsdT_Model model; /* the reader's model, emptied after each input */
    int rc = esd_model_file_text_read(&model, reinterpret_cast<const char *>(data), size, "fuzz");
    if (rc == 1) {
        size_t n = 0;
        char *text = esd_model_file_text(&model, &n); /* a model the reader built is writable */
        fuzz::reads_back_same(
            text, n,
            [](const char *t, size_t len) {
                return esd_model_file_text_read(&model, t, len, "fuzz (written back)");
            },
            [](size_t *len) { return esd_model_file_text(&model, len); });
    } else if (model.ports || model.attr_obj) {
        abort(); /* a refused file leaves the model empty */
    }
    esd_model_free(&model);
    fuzz::clear_logs();
    return 0;
}
