/*
** libFuzzer target of the background map reader: any bytes are written as
** a map file and loaded.  The reader must refuse a malformed file with -1
** and no record, never crash, leak or read out of bounds; a map it loads
** holds polylines of two or more points of finite coordinates.
*/
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "fuzz_support.h"
#include "kel.h"
#include "yargfx.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(NTC_MAP_FILE_KIND, "fuzz"), data, size);
    NtT_Bkg_Map *map = nullptr;
    int rc = nt_bkg_data_set_load(nullptr, "fuzz", &map);
    if ((rc == 1) != (map != nullptr)) abort();
    if (rc == 1) {
        for (int i = 0; i < nt_bkg_map_line_count("fuzz"); i++) {
            int points = 0;
            const double *xy = nt_bkg_map_line_get("fuzz", i, &points);
            if (!xy || points < 2) abort();
            for (int k = 0; k < 2 * points; k++)
                if (!isfinite(xy[k])) abort();
        }
        Kel_Free_Memory(map);
    }
    fuzz::clear_logs();
    return 0;
}
