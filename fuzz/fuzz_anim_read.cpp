/*
** libFuzzer target of the animation history reader: any bytes are read as
** a history.  A refusal must leave a reason in an error print; a history
** that reads must write back to exactly the bytes it was read from (the
** reader accepts only what the writer writes, the two reserved words
** aside); nothing may crash, leak or read out of bounds.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "fuzz_support.h"
#include "yarutl_ah.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    AhT_History *h = Ah_History_Read_Bytes(data, size, "input");
    if (!h) {
        if (KelX_Error_Count() == 0) abort();
    } else {
        size_t out_size = 0;
        auto *out = static_cast<unsigned char *>(Ah_History_Bytes(h, &out_size));
        if (!out || out_size != size) abort();
        /* Bytes 20-23 and 32-39 are written 0 and not read. */
        for (size_t i = 0; i < size; i++)
            if (!((i >= 20 && i < 24) || (i >= 32 && i < 40)) && out[i] != data[i]) abort();
        Kel_Free_Memory(out);
        Ah_History_Destroy(h);
    }
    fuzz::clear_logs();
    return 0;
}
