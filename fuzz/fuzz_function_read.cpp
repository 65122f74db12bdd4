/*
** libFuzzer target of the parameter function reader (the modulation curve
** file): any bytes are written as a modulation curve file and read.  The
** reader must refuse a malformed file with -1 and leave the function
** without samples or impulses, never crash, leak or read out of bounds; a
** function it reads has a positive spacing, an ordinate range, at least
** one finite sample and impulses of positive area, writes back to a file
** that reads to the same values, and smoothed keeps every sample finite.
*/
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "kel.h"
#include "yarutl_pm.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::quiet_start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(PMC_MOD_FILE_KIND, "fuzz"), data, size);
    PmT_Function f{};
    int lock = 0;
    if (pm_function_read(PMC_MOD_FILE_KIND, "fuzz", &f, 0, &lock) == 1) {
        if (!(f.x_spacing > 0) || !(f.y_min < f.y_max) || f.num_samples < 1 || !f.values)
            abort();
        for (int i = 0; i < f.num_samples; i++)
            if (!std::isfinite(f.values[i])) abort();
        for (int i = 0; f.impulses && i < f.impulses->count; i++)
            if (!(static_cast<PmT_Impulse *>(f.impulses->items[i])->area > 0)) abort();
        PmT_Function back{};
        if (pm_function_write(PMC_MOD_FILE_KIND, "fuzz", &f, 1, &lock) != 1 ||
            pm_function_read(PMC_MOD_FILE_KIND, "fuzz", &back, 0, &lock) != 1 ||
            back.num_samples != f.num_samples || back.x_min != f.x_min ||
            back.x_spacing != f.x_spacing ||
            std::memcmp(back.values, f.values, sizeof(double) * f.num_samples) != 0)
            abort();
        pm_function_contents_free(&back);
        /* Smoothed, every sample stays a number the writer takes. */
        if (pm_function_smooth(&f) == 1) {
            for (int i = 0; i < f.num_samples; i++)
                if (!std::isfinite(f.values[i])) abort();
            if (pm_function_write_refusal(&f)) abort();
        }
    } else if (f.values || f.num_samples != 0 || f.impulses) {
        abort();
    }
    pm_function_contents_free(&f);
    fuzz::clear_logs();
    return 0;
}
