/*
** libFuzzer target of the enumeration dictionary reader: any bytes are
** written as a dictionary file and read.  A refusal must leave a reason in
** an error print and an empty dictionary; a dictionary read holds each key
** and each symbol once, each found again by key and by symbol; nothing may
** crash or leak.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fuzz_support.h"
#include "yarutl_ovd.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string path = fuzz::work_dir() + "/input" OvdC_Suffix;
    fuzz::file_put(path, data, size);
    OvdT_Model *m = Ovd_Model_Create();
    if (!m) return 0;
    if (Ovd_Model_Read_File(m, "input", 0) != 1) {
        if (KelX_Error_Count() == 0 || Ovd_Model_Size_Get(m) != 0) abort();
    } else {
        for (int i = 0; i < Ovd_Model_Size_Get(m); i++) {
            const OvdT_Entry *e = Ovd_Model_Entry_Get(m, i);
            if (Ovd_Model_Entry_Find(m, e->key) != e) abort();
            if (Ovd_Model_Entry_By_Rep_Get(m, e->symbol) != e) abort();
            if (!*e->symbol || strlen(e->symbol) > OvdC_Symbol_Max) abort();
        }
        OvdT_Model *copy = Ovd_Model_Copy(m);
        if (copy && Ovd_Model_Size_Get(copy) != Ovd_Model_Size_Get(m)) abort();
        Ovd_Model_Destroy(copy);
    }
    Ovd_Model_Destroy(m);
    fuzz::clear_logs();
    return 0;
}
