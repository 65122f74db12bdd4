/*
** libFuzzer target of the simulation sequence file reader: any bytes are
** handed to the reader as a sequence file.  The reader must refuse what it
** cannot take with an error print and an empty sequence, never crash, leak
** or read out of bounds; whatever it takes, the writer must turn into a
** text that reads again and writes back the same.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "attr_objtab.h"
#include "fuzz_support.h"
#include "kel.h"
#include "obj.h"
#include "yarutl_seq.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    obj_object_table_set(ZorI_Object_Table, ZorI_Object_Table_Count);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    ExT_Model *m = ex_model_create("fuzz");
    if (!m) abort();
    const char *text = reinterpret_cast<const char *>(data);
    if (ex_model_file_text_read(m, text, size, "fuzz") == 1) {
        ExT_Model *again = fuzz::written_back(
            m, [] { return ex_model_create("fuzz"); }, ex_model_file_text_read,
            ex_model_file_text);
        int runs = 0;
        for (int i = 0; i < Kel_Ll_Count(again->simsets); i++)
            runs += static_cast<ExT_Simset *>(Kel_Ll_Position_N(again->simsets, i))->run_count;
        if (runs != again->run_count) abort(); /* the total counts every set */
        ex_model_destroy(again);
    } else if (Kel_Ll_Count(m->simsets) != 0 || m->run_count != 0) {
        abort(); /* a refused file leaves an empty sequence */
    }
    ex_model_destroy(m);
    fuzz::clear_logs();
    return 0;
}
