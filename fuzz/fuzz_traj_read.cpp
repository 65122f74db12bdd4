/*
** libFuzzer target of the trajectory file reader: any bytes are written as
** a trajectory file and read.  The reader must refuse a malformed file
** with null, never crash, leak or read out of bounds; a trajectory it reads
** has a positive time step, a known unit and as many points as it counts.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include "fuzz_support.h"
#include "kel.h"
#include "yarutl_traj.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(NTC_TRAJ_FILE_KIND, "fuzz"), data, size);
    NtT_Trajectory *traj = nt_traj_read("fuzz");
    if (traj) {
        if (!(traj->time_step > 0) || traj->count < 0 || (traj->count && !traj->points) ||
            !*nt_unit_index_to_name(traj->unit))
            abort();
        nt_traj_free(traj);
    }
    fuzz::clear_logs();
    return 0;
}
