/*
** This is the implementation of the modulation curve editor (kind 2): a
** bit error rate against the signal's Eb/No, one sampled function in the
** graph, kept as a typed file of kind 21; its initialisation, reading,
** writing, reset and quit; the start and the reading of every kind edited
** as one function (modulation curves, densities and their viewer); and the
** two curve operations that the modulation curve, density and antenna
** pattern editors share: smoothing and resetting a function to an initial
** range.
*/
#include "pm_int.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const PmT_Curve kCurve = {
    .tfile_kind = PMC_MOD_FILE_KIND,
    .x_min = -10.0,
    .y_min = 0.0,
    .y_max = 1.0,
    .spacing = 0.1,
    .samples = 500,
    .x_name = "Eb/No",
    .y_name = "BER",
    .panel_name = "Modulation Table",
    .help_card = "edit_modulation_table",
    .unreadable = "Unable to read modulation model file (%s)",
    .read_only = "Modulation table (%s) is read-only.",
};

int write_and_update(void *model) { return eds_write_and_update(PmI_Kind_Mod.editor, model); }

void release(PmT_Model *m) { pm_function_contents_free(m->Function_Ptr); }

BimT_Model *to_db(PmT_Model *m) { return bim_md_model_to_db(m->Function_Ptr); }

} // namespace

const PmT_Kind PmI_Kind_Mod = {
    .mode = PMC_KIND_MODULATION,
    .editor = pm_editor(PMC_MOD_FILE_KIND, "Modulation"),
    .stores = 1,
    .read = pm_mod_read_fun,
    .write = pm_mod_write_fun,
    .model_write = pm_mod_model_write,
    .clear = pm_mod_clear,
    .smooth = pm_pdf_mod_smooth,
    .to_db = to_db,
    .graph = 1,
    .fills_tool = 1,
    .edits = 1,
    .ord_floor = 0.0,
    .ord_ceiling = 1.0,
    .res_label = "Eb/No Sample Count:",
    .resample = pm_function_resample,
    .release = release,
};

/* ========================================================================
** Initialisation, reading and writing
*/
extern "C" int pm_mod_init_env(void) {
    KEL_FN("pm_mod_init_env");
    return pm_curve_init(kCurve, PMC_KIND_MODULATION);
}

int pm_mod_read_fun(const char *mdl_name) {
    KEL_FN("pm_mod_read_fun");
    return pm_curve_read(kCurve, mdl_name);
}

/* Only a write that succeeded makes the model saved: after a failed one a
** quit still asks before the changes go. */
int pm_mod_write_fun(const char *mdl_name, void *) {
    KEL_FN("pm_mod_write_fun");
    return eds_write_confirm(PmI_Kind_Mod.editor, mdl_name, write_and_update);
}

int pm_mod_model_write(void *pmptr) {
    auto *m = static_cast<PmT_Model *>(pmptr);
    if (!m) return -1;
    return pm_function_write(PMC_MOD_FILE_KIND, m->name, &m->Function, 1, &m->locked);
}

void pm_mod_clear(PmT_Model *m) { pm_pdf_mod_reset(m, -10.0, 0.0, 40.0, 1.0, 0.1); }

/* ========================================================================
** Quitting
*/
static void pm_mod_quit_core(void) {
    KEL_FN("pm_mod_quit_core");
    pm_quit_core_of(PmI_Kind_Mod);
}

extern "C" void pm_mod_quit(void) {
    KEL_FN("pm_mod_quit");
    pm_quit_of(PmI_Kind_Mod, pm_mod_quit_core);
}

extern "C" int pm_mod_quit_check(void) {
    KEL_FN("pm_mod_quit_check");
    return pm_quit_check_of(PmI_Kind_Mod);
}

/* ========================================================================
** The shared curve operations
*/
namespace {

/* A text of the message boxes with the model's name. */
std::string with_name(const char *format, const char *name) {
    char text[512];
    std::snprintf(text, sizeof text, format, name);
    return text;
}

} // namespace

int pm_curve_initial(const PmT_Curve &c, PmT_Function *f) {
    return pm_function_init(f, c.x_min, c.y_min, c.y_max, c.spacing, c.samples);
}

void pm_curve_graph(const PmT_Curve &c, PmT_Model *m, int side) {
    const int box[4] = {0, 0, side ? side : Hux_Tool_Width(), side ? side : Hux_Tool_Height()};
    pm_panel_init(m, box, c.x_name, c.y_name, c.panel_name);
    if (m->panel && m->panel->window) Hux_Dbox_Help_Card_Set(m->panel->window, c.help_card);
}

/* The initial function shown over its whole range, ordinates included: the
** graph's ordinates are not those of the trace's values (all 0 at first). */
int pm_curve_init(const PmT_Curve &c, int mode) {
    if (!pm_init_common(mode)) return -1;
    PmT_Model *m = Pmptr;
    if (pm_curve_initial(c, &m->Function) != 1) return -1;
    m->Function_Ptr = &m->Function;
    m->Abc_Lb = c.x_min;
    m->Abc_Ub = c.x_min + c.samples * c.spacing;
    m->Ord_Lb = c.y_min;
    m->Ord_Ub = c.y_max;
    pm_curve_graph(c, m, c.side_init);
    if (pm_vector_sync(m, m->Function_Ptr) != 1) {
        pm_function_contents_free(&m->Function);
        m->Function_Ptr = nullptr;
        return -1;
    }
    pm_unbind(m);
    /* A graph made in a small box of its own is drawn as the model, which
    ** gives its window the tool's area; one made in the tool's area keeps
    ** its window as made. */
    if (c.side_init) {
        pm_draw_model(m);
    } else {
        pm_graph_bounds_set(m);
        pm_function_draw(m);
    }
    Hux_Tool_Active_Tfile_Type_Set(c.tfile_kind);
    m->saved = 1;
    m->backed_up = 1;
    pm_draw_header(m);
    return 1;
}

/* A window that never writes its file (the density viewer) reads it
** without taking its lock, so an editor holding the file keeps it and the
** viewer has no read-only state to tell. */
int pm_curve_read(const PmT_Curve &c, const char *mdl_name) {
    PmT_Model *m = Pmptr;
    if (!m || !mdl_name) return -1;
    const std::string name = mdl_name; /* it may be the model's own name */
    const int locks = pm_kind_of(m).stores;
    Kel_Tfile_Unlock(c.tfile_kind, m->name, &m->locked);
    std::snprintf(m->name, sizeof m->name, "unnamed");
    m->Function_Ptr = &m->Function;
    pm_function_contents_free(m->Function_Ptr);
    if (pm_function_read(c.tfile_kind, name.c_str(), m->Function_Ptr, locks, &m->locked) != 1) {
        Hux_Msg(2, with_name(c.unreadable, name.c_str()).c_str(),
                "Resetting editor to initial state.", " ");
        /* The initial function, not drawn until the next redraw. */
        if (pm_curve_initial(c, &m->Function) == 1) pm_vector_sync(m, &m->Function);
        return -1;
    }
    std::snprintf(m->name, sizeof m->name, "%s", name.c_str());
    pm_draw_header(m);
    if (locks && m->locked == 0) {
        Kel_Ring(1);
        Hux_Msg(1, with_name(c.read_only, name.c_str()).c_str(), nullptr, nullptr);
    }
    Hux_Close_All_Areas(0);
    pm_graph_close(m);
    pm_curve_graph(c, m, c.side_read);
    if (pm_vector_sync(m, m->Function_Ptr) != 1) return -1;
    pm_draw_model(m);
    pm_unbind(m);
    m->saved = 1;
    m->backed_up = 1;
    return 1;
}
int pm_pdf_mod_reset(PmT_Model *m, double min_x, double min_y, double max_x, double max_y,
                     double spacing) {
    PmT_Function *f = m ? m->Function_Ptr : nullptr;
    if (!f) return -1;
    pm_function_reset(f);
    double lo = min_x, hi = max_x, step = 0;
    if (Kel_Segment_Mark(min_x, max_x, &lo, &hi, &step) == 1) {
        min_x = lo;
        max_x = hi;
    }
    if (pm_function_resize(f, min_x, min_y, max_x, max_y, spacing) != 1 ||
        pm_vector_sync(m, f) != 1)
        return -1;
    m->Ord_Ub = f->y_max;
    m->Ord_Lb = f->y_min;
    m->Abc_Lb = f->x_min;
    m->Abc_Ub = f->x_min + f->num_samples * f->x_spacing;
    pm_graph_bounds_set(m);
    pm_function_draw(m);
    pm_unbind(m);
    return 1;
}

int pm_pdf_mod_smooth(PmT_Model *m) {
    PmT_Function *f = m ? m->Function_Ptr : nullptr;
    if (!f) return -1;
    if (pm_function_smooth(f) != 1) {
        Kel_Ring(1);
        Hux_Msg(2, "Smoothing operation failed.", "Not enough memory available.", "");
        return -1;
    }
    AnT_Vector *t = m->trace;
    if (t && t->data.length == f->num_samples && f->values)
        std::memcpy(t->data.ordinates, f->values, sizeof(double) * f->num_samples);
    else pm_vector_sync(m, f);
    if (t) Ve_Set_Extrema(&t->data);
    pm_function_draw(m);
    pm_unbind(m);
    return 1;
}
