/*
** libFuzzer target of the density simulation form reader: any bytes are
** written as a simulation form file and read.  The reader must refuse a
** malformed form with -1 and leave the form holding nothing, never crash,
** leak or read out of bounds; a form it reads has a finite mass above 0,
** at least one step, abscissae in order, widths of 0 or more and
** cumulative probabilities that never decrease, stay within 0 to 1 and
** end at 1.  The writer's form of a density made from the bytes reads back.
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

namespace {

void check(const PmT_Pdf_Sim_Form &form) {
    if (!(form.mass > 0) || !std::isfinite(form.mass) || form.count < 1 || !form.abscissae ||
        !form.widths || !form.cumulative)
        abort();
    for (int i = 0; i < form.count; i++) {
        if (!(form.widths[i] >= 0) || !(form.cumulative[i] >= 0) || !(form.cumulative[i] <= 1))
            abort();
        if (i > 0 && (form.abscissae[i] < form.abscissae[i - 1] ||
                      form.cumulative[i] < form.cumulative[i - 1]))
            abort();
    }
    if (std::fabs(form.cumulative[form.count - 1] - 1.0) > 1e-9) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::file_put(fuzz::tfile_path(PMC_PDF_SIM_FILE_KIND, "fuzz"), data, size);
    PmT_Pdf_Sim_Form form{};
    if (pm_pdf_sim_form_read("fuzz", &form) == 1) check(form);
    else if (form.abscissae || form.widths || form.cumulative || form.count != 0) abort();
    pm_pdf_sim_form_free(&form);
    /* A density of a few samples and impulses taken from the bytes: its
    ** form, when it has one, reads back whole. */
    PmT_Function f{};
    const int n = size > 0 ? 1 + data[0] % 8 : 1;
    if (pm_function_init(&f, -1.0, 0.0, 1.0, 0.25, n) == 1) {
        for (size_t i = 1; i < size && i <= static_cast<size_t>(n); i++) f.values[i - 1] = data[i] / 64.0;
        for (size_t i = n + 1; i + 1 < size && i < static_cast<size_t>(n) + 17; i += 2)
            pm_function_impulse_add(&f, (data[i] - 128) / 16.0, data[i + 1] / 32.0);
        if (pm_pdf_sim_form_write("made", &f) == 1) {
            PmT_Pdf_Sim_Form back{};
            if (pm_pdf_sim_form_read("made", &back) != 1) abort();
            check(back);
            const int impulses = f.impulses ? f.impulses->count : 0;
            if (back.count != n + impulses) abort();
            pm_pdf_sim_form_free(&back);
        }
        pm_function_contents_free(&f);
    }
    fuzz::clear_logs();
    return 0;
}
