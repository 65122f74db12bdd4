/*
** This is the implementation of the probability density editor (kind 3)
** and its read-only viewer (kind 7): a density of an outcome as one
** sampled function with impulses (point masses drawn as arrows), kept as a
** typed file of kind 19.  The editor adds impulses through two prompts,
** normalises the density and, when a save succeeds, writes the density's
** simulation form beside it; the viewer reads the same files and lets the
** user change the range shown, and nothing else.
*/
#include "pm_int.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

/* The initial density: 500 samples from 0.0 by 0.01, ordinates 0 to 1. */
const PmT_Curve kCurve = {
    .tfile_kind = PMC_PDF_FILE_KIND,
    .x_min = 0.0,
    .y_min = 0.0,
    .y_max = 1.0,
    .spacing = 0.01,
    .samples = 500,
    .x_name = "outcome",
    .y_name = "Probability Density (outcome)",
    .panel_name = "PDF Table",
    .help_card = "edit_pdf_table",
    .side_init = 30, /* the window then takes the tool's area */
    .side_read = 10,
    .unreadable = "Unable to read pdf model file (%s)",
    .read_only = "Prob. Density Function (%s) is read-only.",
};

int write_and_update(void *model) { return eds_write_and_update(PmI_Kind_Pdf.editor, model); }

void release(PmT_Model *m) { pm_function_contents_free(m->Function_Ptr); }

BimT_Model *to_db(PmT_Model *m) { return bim_pdf_model_to_db(m->Function_Ptr); }

void invalid_area() { Hux_Msg(2, "Invalid impulse area.", "Impulse must have positive area.", ""); }

/* The prompts' answers, each for the model that asked. */
void abscissa_done() {
    KEL_FN("pm_pdf_impulse_area");
    if (PmT_Model *m = pm_prompt_take(PMC_PROMPT_IMPULSE_X)) pm_pdf_impulse_area(m);
}
void abscissa_cancel() { pm_prompt_take(PMC_PROMPT_IMPULSE_X); }
void area_done() {
    KEL_FN("pm_pdf_set_impulse");
    if (PmT_Model *m = pm_prompt_take(PMC_PROMPT_IMPULSE_AREA)) pm_pdf_set_impulse(m);
}
void area_cancel() { pm_prompt_take(PMC_PROMPT_IMPULSE_AREA); }

void pm_pdf_quit_core(void) {
    KEL_FN("pm_pdf_quit_core");
    pm_quit_core_of(pm_kind());
}

} // namespace

const PmT_Kind PmI_Kind_Pdf = {
    .mode = PMC_KIND_DENSITY,
    .editor = pm_editor(PMC_PDF_FILE_KIND, "Prob. Density Function"),
    .stores = 1,
    .read = pm_pdf_read_fun,
    .write = pm_pdf_write_fun,
    .model_write = pm_pdf_model_write,
    .clear = pm_pdf_clear,
    .normalize = pm_pdf_normalize,
    .smooth = pm_pdf_mod_smooth,
    .impulse = pm_pdf_impulse,
    .to_db = to_db,
    .graph = 1,
    .fills_tool = 1,
    .edits = 1,
    .impulses = 1,
    .ord_floor = 0.0,
    .ord_ceiling = kInf,
    .res_label = "Outcome Sample Count:",
    .resample = pm_function_resample,
    .release = release,
};

/* The viewer: the same files, read only.  Without a writer, a clear, the
** editing commands and a resolution prompt, every one of them does nothing
** (or releases the button where the editors' table says so). */
const PmT_Kind PmI_Kind_Pdf_View = {
    .mode = PMC_KIND_DENSITY_VIEW,
    .editor = pm_editor(PMC_PDF_FILE_KIND, "Prob. Density Function"),
    .read = pm_pdf_read_fun,
    .graph = 1,
    .fills_tool = 1,
    .impulses = 1,
    .ord_floor = 0.0,
    .ord_ceiling = kInf,
    .release = release,
};

/* ========================================================================
** Initialisation, reading and writing
*/
extern "C" int pm_pdf_init_env(void) {
    KEL_FN("pm_pdf_init_env");
    return pm_curve_init(kCurve, PMC_KIND_DENSITY);
}

/* The viewer shows no graph and no name until a file is read. */
extern "C" int pm_pdf_view_init_env(void) {
    KEL_FN("pm_pdf_view_init_env");
    if (!pm_init_common(PMC_KIND_DENSITY_VIEW)) return -1;
    PmT_Model *m = Pmptr;
    if (pm_curve_initial(kCurve, &m->Function) != 1) return -1;
    m->Function_Ptr = &m->Function;
    m->Abc_Lb = 0.0;
    m->Abc_Ub = 5.0;
    m->Ord_Lb = 0.0;
    m->Ord_Ub = 1.0;
    Hux_Tool_Active_Tfile_Type_Set(PMC_PDF_FILE_KIND);
    m->saved = 1;
    m->backed_up = 1;
    return 1;
}

int pm_pdf_read_fun(const char *mdl_name) {
    KEL_FN("pm_pdf_read_fun");
    return pm_curve_read(kCurve, mdl_name);
}

/* Only a write that succeeded makes the model saved (after a failed one a
** quit still asks before the changes go), and only then is the simulation
** form written.  A form that fails is an error print; the density file
** stays written. */
int pm_pdf_write_fun(const char *mdl_name, void *) {
    KEL_FN("pm_pdf_write_fun");
    const int rc = eds_write_confirm(PmI_Kind_Pdf.editor, mdl_name, write_and_update);
    if (rc == 1 && Pmptr) pm_pdf_sim_form_write(Pmptr->name, &Pmptr->Function);
    return rc;
}

/* The density file only: memory backups, disk stores and the save offered
** at quit write no simulation form. */
int pm_pdf_model_write(void *pmptr) {
    auto *m = static_cast<PmT_Model *>(pmptr);
    if (!m) return -1;
    return pm_function_write(PMC_PDF_FILE_KIND, m->name, &m->Function, 1, &m->locked);
}

/* ========================================================================
** Reset, normalising and impulses
*/
void pm_pdf_clear(PmT_Model *m) {
    m->Abc_Lb = 0.0;
    m->Abc_Ub = 5.0;
    m->Ord_Lb = 0.0;
    m->Ord_Ub = 1.0;
    pm_pdf_mod_reset(m, 0.0, 0.0, 5.0, 1.0, 0.01);
}

/* The binding stays: the next click still fills from the last sample set. */
void pm_pdf_normalize(PmT_Model *m) {
    PmT_Function *f = m->Function_Ptr;
    if (!f) return;
    pm_function_normalize(f);
    AnT_Vector *t = m->trace;
    if (t && t->data.length == f->num_samples && f->values) {
        double *ordinates = t->data.ordinates;
        for (int i = 0; i < f->num_samples; i++) ordinates[i] = f->values[i];
        Ve_Set_Extrema(&t->data);
    } else {
        pm_vector_sync(m, f);
    }
    pm_function_draw(m);
}

void pm_pdf_impulse(void) {
    KEL_FN("pm_pdf_impulse");
    PmT_Model *m = Pmptr;
    if (!m || m->ed_mode != PMC_KIND_DENSITY) return;
    const intptr_t at = pm_prompt_point();
    pm_prompt_push(PMC_PROMPT_IMPULSE_X, m);
    Hux_Prompt_Open("impulse abscissa >", at, "", abscissa_done, abscissa_cancel, Kel_Vnop, 1);
}

void pm_pdf_impulse_area(PmT_Model *m) {
    /* A text that is no finite number keeps no abscissa: the impulse is
    ** refused when its area is given. */
    m->Linear_Abc = Kel_Str_Is_Double(Hux_String) == 1
                        ? Kel_Str_To_Double(Hux_String)
                        : std::numeric_limits<double>::quiet_NaN();
    const intptr_t at = pm_prompt_point();
    pm_prompt_push(PMC_PROMPT_IMPULSE_AREA, m);
    Hux_Prompt_Open("impulse area >", at, "", area_done, area_cancel, Kel_Vnop, 1);
}

int pm_pdf_set_impulse(PmT_Model *m) {
    const bool number = Kel_Str_Is_Double(Hux_String) == 1;
    const double area = number ? Kel_Str_To_Double(Hux_String) : 0.0;
    if (!number || !(area > 0.0) || !std::isfinite(area) || !std::isfinite(m->Linear_Abc) ||
        !m->Function_Ptr || pm_function_impulse_add(m->Function_Ptr, m->Linear_Abc, area) != 1) {
        invalid_area();
        return -1;
    }
    pm_draw_model(m);
    pm_model_changed(m);
    return 1;
}

/* ========================================================================
** Quitting
*/
extern "C" void pm_pdf_quit(void) {
    KEL_FN("pm_pdf_quit");
    pm_quit_of(PmI_Kind_Pdf, pm_pdf_quit_core);
}

extern "C" int pm_pdf_quit_check(void) {
    KEL_FN("pm_pdf_quit_check");
    return pm_quit_check_of(PmI_Kind_Pdf);
}

/* The viewer holds nothing to save: its quit closes at once. */
extern "C" void pm_pdf_view_quit(void) {
    KEL_FN("pm_pdf_view_quit");
    pm_pdf_quit_core();
}

extern "C" int pm_pdf_view_quit_check(void) {
    KEL_FN("pm_pdf_view_quit_check");
    return 1;
}

extern "C" int pm_pdf_view_model_disk_store(PmT_Env_State *, const char *) {
    KEL_FN("pm_pdf_view_model_disk_store");
    return 1;
}
