/*
** libFuzzer target of the packet format file reader: any bytes are handed
** to the reader as a packet format file.  The reader must refuse what it
** cannot take with an error print and an empty model, never crash, leak or
** read out of bounds; whatever it takes, the writer must turn into a file
** that reads again and writes back to the same text.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "attr_objtab.h"
#include "fuzz_support.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_pk.h"

static PkT_Model *model; /* the reader's model, emptied by each read */

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
    model = pk_empty_model_create();
    if (!model) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    int rc = pk_model_file_text_read(model, reinterpret_cast<const char *>(data), size, "fuzz");
    if (rc == 1) {
        size_t n = 0;
        char *text = pk_model_file_text(model, &n); /* a model the reader built is writable */
        fuzz::reads_back_same(
            text, n,
            [](const char *t, size_t len) {
                return pk_model_file_text_read(model, t, len, "fuzz (written back)");
            },
            [](size_t *len) { return pk_model_file_text(model, len); });
    } else if (model->fields->count != 0) {
        abort(); /* a refused file leaves the model empty */
    }
    pk_model_empty(model);
    fuzz::clear_logs();
    return 0;
}
