/*
** This is the implementation of a density's simulation form
** (docs/density-simulation-form.md): its cumulative distribution built in
** abscissa order from the sample cells and the impulses, written as a
** typed file of its own beside the density, and read back with each
** refusal's reason.
*/
#include "yarutl_pm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char *const kPackage = "yarutl";
// Both written and compared whole by form_read, so changing this text makes every form already on
// disk unreadable.
const char *const kTag = "density simulation form";
constexpr int kVersion = 1;
/* How far the last cumulative probability of a form may lie from 1. */
constexpr double kLastSlack = 1e-9;

// One piece of the distribution: a sample cell has the sample spacing as its width and value times
// spacing as its mass, an impulse has width 0 and its area as its mass.
struct Step {
    double x, width, mass;
};

// Drops the array pointers without freeing them and leaves the name alone; arrays still owned must
// be freed first, as pm_pdf_sim_form_free does.
void form_clear(PmT_Pdf_Sim_Form *form) {
    form->abscissae = form->widths = form->cumulative = nullptr;
    form->count = 0;
    form->mass = 0;
}

/* The steps of f in abscissa order, or "" replaced by why they are none. */
bool steps_of(const PmT_Function *f, std::vector<Step> &steps, std::string &why) {
    // A density without a sample array may still consist of impulses alone.
    const int n = f->values ? f->num_samples : 0;
    std::vector<Step> impulses;
    const KelT_Ll_Desc *list = f->impulses;
    impulses.reserve(list ? static_cast<size_t>(list->count) : 0);
    for (int i = 0; list && i < list->count; i++) {
        const auto *p = static_cast<const PmT_Impulse *>(list->items[i]);
        impulses.push_back({p->x, 0.0, p->area});
    }
    // Merging below needs the impulses sorted; the stable sort keeps impulses at one abscissa in
    // their list order.
    std::stable_sort(impulses.begin(), impulses.end(),
                     [](const Step &a, const Step &b) { return a.x < b.x; });
    steps.reserve(static_cast<size_t>(n) + impulses.size());
    // Merges the two ordered sequences. With x_min 0, spacing 0.5, samples 1 and 1 and an impulse
    // of area 1 at 0.5, the steps (x, width, mass) are (0, 0.5, 0.5), (0.5, 0, 1), (0.5, 0.5,
    // 0.5).
    size_t next = 0;
    for (int i = 0; i < n; i++) {
        const double x = f->x_min + i * f->x_spacing;
        if (f->values[i] < 0) {
            why = "the density has a negative sample";
            return false;
        }
        /* An impulse at the cell's abscissa comes before the cell. */
        while (next < impulses.size() && impulses[next].x <= x) steps.push_back(impulses[next++]);
        steps.push_back({x, f->x_spacing, f->values[i] * f->x_spacing});
    }
    while (next < impulses.size()) steps.push_back(impulses[next++]);
    return true;
}

// The order of these fields is the file format: form_read takes them in the same sequence. The
// chain stops at the first write that fails.
bool form_write(KelT_File *file, const char *model, double mass, int count, const double *x,
                const double *w, const double *c) {
    return Kel_File_Ptbl_Write_String(file, kTag) == 1 &&
           Kel_File_Ptbl_Write_Int(file, kVersion) == 1 &&
           Kel_File_Ptbl_Write_String(file, model) == 1 &&
           Kel_File_Ptbl_Write_Double(file, mass) == 1 &&
           Kel_File_Ptbl_Write_Double_Array(file, count, x) == 1 &&
           Kel_File_Ptbl_Write_Double_Array(file, count, w) == 1 &&
           Kel_File_Ptbl_Write_Double_Array(file, count, c) == 1;
}

void not_written(const char *name, const char *why) {
    Kel_Error_Print(2, kPackage, "Density simulation form not written:", name, why);
}

/* One array of the form, count values like the first one's; why on failure. */
bool array_read(KelT_File *file, int *count, double **values, std::string &why,
                const char *what) {
    if (Kel_File_Ptbl_Read_Double_Array(file, count, values) == 1) return true;
    why = std::string("the ") + what + " do not read (a count beyond the file, or a bad value)";
    return false;
}

// Each refusal sets why and yields false through the comma operator. Arrays read before a refusal
// stay in the form, and the caller frees them.
bool form_read(KelT_File *file, PmT_Pdf_Sim_Form *form, std::string &why) {
    char tag[64];
    int version = 0;
    if (Kel_File_Ptbl_Read_String(file, tag, sizeof tag) != 1 || std::strcmp(tag, kTag) != 0)
        return why = "not a density simulation form (its first line is not the tag)", false;
    if (Kel_File_Ptbl_Read_Int(file, &version) != 1) return why = "no version", false;
    // Tested apart from versions below 1 so that a form from a newer release gets its own reason.
    if (version > kVersion) return why = "written by a later release (a newer version)", false;
    if (version < 1) return why = "an unknown version", false;
    if (Kel_File_Ptbl_Read_String(file, form->name, sizeof form->name) != 1)
        return why = "no name, or a name longer than 127 characters", false;
    // The negated comparison refuses zero and negative masses.
    if (Kel_File_Ptbl_Read_Double(file, &form->mass) != 1 || !std::isfinite(form->mass) ||
        !(form->mass > 0))
        return why = "the mass is no finite number above 0", false;
    int nx = 0, nw = 0, nc = 0;
    if (!array_read(file, &nx, &form->abscissae, why, "abscissae") ||
        !array_read(file, &nw, &form->widths, why, "widths") ||
        !array_read(file, &nc, &form->cumulative, why, "cumulative probabilities"))
        return false;
    // Each array carries its own count; the first one's stands for the form once the other two are
    // found equal to it.
    form->count = nx;
    if (nx < 1) return why = "no step", false;
    if (nw != nx || nc != nx) return why = "the three arrays differ in length", false;
    const double *x = form->abscissae, *w = form->widths, *c = form->cumulative;
    for (int i = 0; i < nx; i++) {
        // Comes before the order and range tests, since every comparison with a NaN is false and
        // would let it through.
        if (!std::isfinite(x[i]) || !std::isfinite(w[i]) || !std::isfinite(c[i]))
            return why = "a step holds no finite number", false;
        // Equal neighbours are accepted, because an impulse and the cell at its abscissa share one
        // x. Equal cumulative values pass likewise, as a zero sample adds no mass.
        if (i > 0 && x[i] < x[i - 1]) return why = "the abscissae are not in order", false;
        if (w[i] < 0) return why = "a width is below 0", false;
        if (c[i] < 0 || c[i] > 1) return why = "a cumulative probability is outside 0 to 1", false;
        if (i > 0 && c[i] < c[i - 1]) return why = "the cumulative probabilities decrease", false;
    }
    // Values above 1 were refused in the loop, so the slack only admits a last value slightly
    // below: 1 - 5e-10 passes, 0.999 does not.
    if (std::fabs(c[nx - 1] - 1.0) > kLastSlack)
        return why = "the last cumulative probability is not 1", false;
    char rest[8];
    if (Kel_File_Read_Line(file, rest, sizeof rest) != 0) return why = "text after the form", false;
    return true;
}

} // namespace

extern "C" int pm_pdf_sim_form_write(const char *model, const PmT_Function *f) {
    if (!model || !f) return -1;
    std::vector<Step> steps;
    std::string why;
    double mass = 0.0;
    if (steps_of(f, steps, why)) {
        // Summed in the same order as the running total further down, so both round alike and end
        // on the same number.
        for (const Step &s : steps) mass += s.mass;
        if (steps.empty() || !std::isfinite(mass) || !(mass > 0))
            why = "the density has no mass";
    }
    if (!why.empty()) {
        /* A form left from an earlier save would describe another density. */
        if (Kel_Tfile_Exists(PMC_PDF_SIM_FILE_KIND, model) == 1)
            Kel_Tfile_Remove(PMC_PDF_SIM_FILE_KIND, model);
        not_written(model, why.c_str());
        return -1;
    }
    const size_t n = steps.size();
    if (n > static_cast<size_t>(PMC_FUNCTION_SAMPLES_MAX) * 2) {
        not_written(model, "more steps than a form holds");
        return -1;
    }
    std::vector<double> x(n), w(n), c(n);
    // For step masses 0.5, 1 and 0.5 the mass is 2 and the cumulative probabilities become 0.25,
    // 0.75 and 1.
    double running = 0.0;
    for (size_t i = 0; i < n; i++) {
        running += steps[i].mass;
        x[i] = steps[i].x;
        w[i] = steps[i].width;
        c[i] = running / mass; /* the last is mass / mass: exactly 1 */
    }
    KelT_File *file = Kel_Tfile_Open(KELC_TFILE_WRITE, PMC_PDF_SIM_FILE_KIND, model, nullptr, 0);
    if (!file) {
        not_written(model, "the file cannot be opened");
        return -1;
    }
    if (!form_write(file, model, mass, static_cast<int>(n), x.data(), w.data(), c.data())) {
        Kel_File_Abort(file);
        not_written(model, "a line cannot be written");
        return -1;
    }
    // Success is reported only after the close, because putting the file in place can still fail
    // here.
    if (Kel_File_Close(file) != 1) {
        not_written(model, "the file cannot be put in place");
        return -1;
    }
    return 1;
}

extern "C" int pm_pdf_sim_form_read(const char *name, PmT_Pdf_Sim_Form *form) {
    if (!name || !form) return -1;
    // Arrays the form already holds are not freed here, so a filled form must go through
    // pm_pdf_sim_form_free before it is read into again.
    form_clear(form);
    // The caller may pass the form's own name field, which form_read overwrites; the copy keeps
    // the requested name for the messages.
    const std::string chosen = name;
    if (Kel_Tfile_Exists(PMC_PDF_SIM_FILE_KIND, chosen.c_str()) != 1) {
        Kel_Error_Print(2, kPackage, "Density simulation form not found:", chosen.c_str(),
                        nullptr);
        return -1;
    }
    KelT_File *file = Kel_Tfile_Open(KELC_TFILE_READ, PMC_PDF_SIM_FILE_KIND, chosen.c_str(),
                                     nullptr, 0);
    if (!file) return -1;
    std::string why;
    const bool ok = form_read(file, form, why);
    Kel_File_Close(file);
    if (ok) return 1;
    // After a failed read the form holds no arrays and a count of 0, however far reading got.
    pm_pdf_sim_form_free(form);
    Kel_Error_Print(2, kPackage, "Density simulation form does not read:", chosen.c_str(),
                    why.c_str());
    return -1;
}

// Releases the arrays but not the structure itself, which stays the caller's and can be read into
// again.
extern "C" void pm_pdf_sim_form_free(PmT_Pdf_Sim_Form *form) {
    if (!form) return;
    Kel_Free_Memory(form->abscissae);
    Kel_Free_Memory(form->widths);
    Kel_Free_Memory(form->cumulative);
    form_clear(form);
}
