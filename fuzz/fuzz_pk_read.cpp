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
        char *text = pk_model_file_text(model, &n);
        if (!text) abort(); /* a model the reader built must be writable */
        if (pk_model_file_text_read(model, text, n, "fuzz (written back)") != 1) abort();
        size_t n2 = 0;
        char *again = pk_model_file_text(model, &n2);
        if (!again || n2 != n || memcmp(again, text, n) != 0) abort();
        Kel_Free_Memory(again);
        Kel_Free_Memory(text);
    } else if (model->fields->count != 0) {
        abort(); /* a refused file leaves the model empty */
    }
    pk_model_empty(model);
    fuzz::clear_logs();
    return 0;
}
