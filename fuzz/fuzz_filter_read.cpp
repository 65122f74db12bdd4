/*
** libFuzzer target of the filter model readers: any bytes are handed to
** the reader as a filter model file (kind 31, fi_model_read) or, built
** with FI_FUZZ_COMPILED, as a compiled filter file (kind 46,
** fi_model_read_exec).  The reader must refuse what it cannot take, never
** crash, leak or read out of bounds; and whatever it takes, the writers
** must turn back into a file that the reader takes again with the same
** records.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "fi_int.h"
#include "fuzz_support.h"

#ifdef FI_FUZZ_COMPILED
constexpr int kKind = 46;
#else
constexpr int kKind = 31;
#endif

namespace {

FiT_Model *read_file(bool *ok) {
    KelT_File *f = Kel_Tfile_Open_Read(kKind, "input");
    if (f == nullptr) {
        *ok = false;
        return nullptr;
    }
    FiT_Model *m = nullptr;
#ifdef FI_FUZZ_COMPILED
    *ok = fi_model_read_exec(&m, f) == 1;
#else
    m = fi_model_create();
    *ok = m && fi_model_read(m, f) == 1;
#endif
    Kel_Tfile_Close(f);
    return m;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    fuzz::work_dir(); /* the model folder of the run, removed when it ends */
    obj_attr_def_array_get(2);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (Kel_Tfile_Write(kKind, "input", data, size, nullptr) != 1) return 0;
    bool ok = false;
    FiT_Model *m = read_file(&ok);
    if (ok) {
        KelT_File *f = Kel_Tfile_Open_Write(kKind, "input");
        if (f != nullptr) {
#ifdef FI_FUZZ_COMPILED
            fi_model_write_exec(m, f);
#else
            fi_model_write(m, f);
#endif
            if (Kel_Tfile_Close(f) == 1) {
                bool again = false;
                FiT_Model *back = read_file(&again);
                if (!again || back->elem_ll->count != m->elem_ll->count ||
                    back->conn_ll->count != m->conn_ll->count ||
                    back->next_elem_id != m->next_elem_id ||
                    back->param_alias_ll->count != m->param_alias_ll->count ||
                    back->input_alias_ll->count != m->input_alias_ll->count)
                    abort();
                fi_model_free(back);
            }
        }
    }
    fi_model_free(m);
    fuzz::clear_logs();
    return 0;
}
