/*
** libFuzzer target of the environment file reader, which reads the
** external system simulator description (typed-file kind 58, "key value"
** lines): any bytes are that file.  The reader must refuse what it cannot
** take with an error print (the pairs before it kept), never crash, leak or
** read out of bounds; every pair it gives has a key that is no comment,
** holds no blank and is not empty.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "fuzz_support.h"
#include "kel.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const int kind = 58;
    fuzz::file_put(fuzz::tfile_path(kind, "fuzz"), data, size);
    KelT_File *file = Kel_Tfile_Open_Read(kind, "fuzz");
    if (!file) abort(); /* a regular file of a few bytes opens */
    KelT_Ll_Desc *pairs = Kel_Ll_Create();
    if (!pairs) abort();
    kel_env_file_parse(file, nullptr, "fuzz", pairs);
    Kel_File_Close(file);
    for (int i = 0; i < pairs->count; i++) {
        auto *p = static_cast<KelT_Env_Pair *>(pairs->items[i]);
        if (!p->key || !p->value || !*p->key || *p->key == '#' || strpbrk(p->key, " \t="))
            abort();
    }
    Kel_Env_Pair_Dealloc(pairs);
    Kel_Ll_Destroy(pairs);
    fuzz::clear_logs();
    return 0;
}
