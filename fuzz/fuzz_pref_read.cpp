/*
** libFuzzer target of the preferences file reader: any bytes are read as
** a preferences file.  The reader must skip what it cannot take with an
** error print, never crash, leak or read out of bounds; and whatever it
** took, the file the writer makes of it must read without a bad line and
** write back to the same text (a write loses nothing).
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "fuzz_support.h"
#include "kel.h"

namespace {

/* Every preference back to its default, unknown keys forgotten. */
void prefs_fresh() {
    KelX_Pref_Unknown_Forget();
    Kel_Pref_Reset_Defaults();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string in = fuzz::work_dir() + "/in.prefs", out = fuzz::work_dir() + "/out.prefs";
    fuzz::file_put(in, data, size);
    prefs_fresh();
    Kel_Pref_Read(in.c_str(), 0);
    if (Kel_Pref_Write(out.c_str()) != 1) abort();
    std::string written = fuzz::file_get(out);
    prefs_fresh();
    if (Kel_Pref_Read(out.c_str(), 0) != 1) abort();
    if (Kel_Pref_Write(out.c_str()) != 1 || fuzz::file_get(out) != written) abort();
    prefs_fresh();
    fuzz::clear_logs();
    return 0;
}
