/*
** libFuzzer target of the antenna pattern reader: any bytes are written as
** an antenna pattern file (kind 17) and read through its typed-file frame.
** The reader must refuse a malformed file with -1 and leave no planes,
** never crash, leak or read out of bounds; a pattern it reads has N planes
** of 2N samples from 0 spaced 180 / N, and writes back to a file that
** reads to the same samples.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <cstring>

#include "fuzz_support.h"
#include "kel.h"
#include "yarutl_pm.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

namespace {

/* N and the planes read from the framed file "fuzz": 1 or -1. */
int read(int *n, PmT_Function **planes) {
    KelT_File *file =
        Kel_Tfile_Open(KELC_TFILE_READ, PMC_PAT_FILE_KIND, "fuzz", nullptr, KELC_TFILE_FRAMED);
    if (!file) return -1;
    const int rc = pm_pat_model_read_from_file(file, n, planes);
    Kel_Tfile_Close(file);
    return rc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(PMC_PAT_FILE_KIND, "fuzz"), data, size);
    int n = -1;
    PmT_Function *planes = nullptr;
    if (read(&n, &planes) == 1) {
        if (n < 1 || n > PMC_PAT_PLANES_MAX || !planes) abort();
        for (int i = 0; i < n; i++)
            if (planes[i].num_samples != 2 * n || planes[i].x_min != 0.0 || !planes[i].values ||
                !(planes[i].y_min < planes[i].y_max))
                abort();
        KelT_File *out =
            Kel_Tfile_Open(KELC_TFILE_WRITE, PMC_PAT_FILE_KIND, "fuzz", nullptr, KELC_TFILE_FRAMED);
        bool ok = out && Kel_File_Ptbl_Write_Int(out, n) == 1;
        for (int i = 0; ok && i < n; i++) ok = pm_function_write_to_file(out, &planes[i]) == 1;
        if (!out || !ok || Kel_Tfile_Update_Close(out, PMC_PAT_FILE_KIND, 1) != 1) abort();
        int back_n = 0;
        PmT_Function *back = nullptr;
        if (read(&back_n, &back) != 1 || back_n != n) abort();
        for (int i = 0; i < n; i++)
            if (std::memcmp(back[i].values, planes[i].values, sizeof(double) * 2 * n) != 0) abort();
        pm_mem_plane_array_free(back, back_n);
    } else if (planes || (n != 0 && n != -1)) { /* -1: the frame refused it first */
        abort();
    }
    pm_mem_plane_array_free(planes, n > 0 ? n : 0);
    fuzz::clear_logs();
    return 0;
}
