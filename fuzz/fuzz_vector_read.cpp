/*
** libFuzzer target of the host's vector file reader: any bytes are written
** as a vector file and read.  The reader must refuse a malformed file with
** null and a reason, never crash, leak or read out of bounds; a vector it
** reads holds as many ordinates as its length says.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "fuzz_support.h"
#include "ve.h"
#include "zor_filter.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string path = fuzz::work_dir() + "/input.vec";
    fuzz::file_put(path, data, size);
    std::string why;
    VeT_Vector *v = zor::filter::vector_read(path, why);
    if (v) {
        if (v->length < 0 || (v->length && !v->ordinates)) abort();
        Ve_Destroy(v);
    } else if (why.empty()) {
        abort();
    }
    fuzz::clear_logs();
    return 0;
}
