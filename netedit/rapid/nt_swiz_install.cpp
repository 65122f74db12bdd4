/*
** The startup wizard's Finish: the chosen values become the network of the
** scenario in the current model.  A fixed subnet of the chosen extent is
** made and entered (or the current subnet zoomed to a map's extent), the
** subnet takes the grid unit, the grid and the background map are set, the
** chosen custom model lists become the model's keywords (merged into a
** list file of the model's own when there are several), the preferences
** are saved, the model is marked changed and an object palette opens.
*/
#include <math.h>

#include "nt_swiz.h"

static void install_error(int severity, const char *text) {
    Kel_Error_Print(severity, NTC_SWIZ_PACKAGE, text, nullptr, nullptr);
}

extern "C" void nt_swiz_convert_to_degrees(double x, double y, int unit, double *x_out,
                                           double *y_out) {
    KEL_FN("nt_swiz_convert_to_degrees");
    double z = 0;
    /* The y axis of degrees grows upward, hence the negated y; the model
    ** utilities keep the sign of what they convert, and a span is a length,
    ** so the magnitudes are the spans. */
    nt_unit_convert(unit, x, -y, 0, 0, 0, 0, NtC_Unit_Degrees, x_out, y_out, &z, 0, 0, 0);
    *x_out = fabs(*x_out);
    *y_out = fabs(*y_out);
}

extern "C" char *nt_swiz_get_swiz_cml_name(void) {
    KEL_FN("nt_swiz_get_swiz_cml_name");
    char *name = nullptr;
    if (NtI_Model_Ptr) Kel_Str_Dyn_Replace(&name, NtI_Model_Ptr->name);
    return name;
}

/* The subnet the network is built in: a new fixed subnet, entered, or the
** current subnet.  Null after the error print when it cannot be made. */
static NtT_Site *install_subnet(NtT_Swiz_State *state) {
    if (!state->create_subnet) return nt_current_subnet(NtI_Model_Ptr);
    if (state->size_unit != NtC_Unit_Degrees) {
        double x = 0, y = 0;
        nt_swiz_convert_to_degrees(state->x_span, state->y_span, state->size_unit, &x, &y);
        state->x_span = x;
        state->y_span = y;
        state->size_unit = NtC_Unit_Degrees;
    }
    NtT_Site *site = nullptr;
    if (nt_create_subnet_fix_non_interactive(state->center_x, state->center_y, state->x_span,
                                             state->y_span, state->subnet_name, &site) != 1 ||
        !site) {
        install_error(1, "Unable to create subnet");
        return nullptr;
    }
    ntsp_hndl_subnet_view(site->attr_obj, nullptr, nullptr);
    return site;
}

/* The background map on the subnet, loaded now when the size page did
** not; a map that does not load leaves the subnet without one, quietly.
** The subnet's data takes the map record over. */
static void install_map(NtT_Swiz_State *state, NtT_Site *subnet) {
    if (!state->from_map || !state->map_name || !subnet || !subnet->subnet_data) return;
    if (!state->map_data &&
        nt_bkg_data_set_load(NtI_Model_Ptr, state->map_name, &state->map_data) != 1)
        return;
    obj_attr_set_str(subnet->attr_obj, "map", 0, state->map_name);
    nt_map_subnet_ds_set(subnet->subnet_data, state->map_data);
    state->map_data = nullptr; /* the subnet's now */
}

/* Merges the chosen lists into one list file named after the model; the
** keywords then name the model's own list.  A list that cannot be opened or
** read is skipped after its error print; a file that cannot be written is
** reported and the keywords are set all the same, as the steps after it
** rely on them. */
static void install_merged_lists(NtT_Swiz_State *state, KelT_Textlist *keywords) {
    NtT_Cml *merged = Nt_Cml_Create();
    if (!merged) {
        install_error(2, "Failed to write technologies.");
        return;
    }
    Kel_Free_Memory(state->cml_name);
    state->cml_name = nt_swiz_get_swiz_cml_name();
    for (int i = 0; i < Kel_Textlist_Count(state->technologies); i++) {
        KelT_File *in =
            Kel_Tfile_Open_Read(NTC_CML_FILE_KIND, Kel_Textlist_Line_Get(state->technologies, i));
        NtT_Cml *read = in ? Nt_Cml_Create() : nullptr;
        if (!read || Nt_Cml_Read(in, read) == -1) install_error(2, "Error reading technologies");
        else Nt_Cml_Append_Unique(read, merged);
        Nt_Cml_Destroy(read);
        if (in) Kel_Tfile_Close(in);
    }
    KelT_File *out =
        state->cml_name ? Kel_Tfile_Open_Write(NTC_CML_FILE_KIND, state->cml_name) : nullptr;
    bool written = out && Nt_Cml_Write(out, merged) != -1;
    Nt_Cml_Destroy(merged);
    if (out && Kel_Tfile_Close(out) != 1)
        written = false; /* the file is kept whole or not at all */
    if (!written) install_error(2, "Failed to write technologies.");
    if (state->cml_name) Nt_Keywords_Cml_Name_Set(keywords, state->cml_name);
}

extern "C" int nt_swiz_install_state(NtT_Swiz_State *state) {
    KEL_FN("nt_swiz_install_state");
    NtT_Model *m = NtI_Model_Ptr;
    if (!state || !m) return -1;
    NtT_Site *subnet = install_subnet(state);
    if (!subnet) return -1;
    if (state->zoom) /* Choose From Maps: the extent is in degrees */
        nt_map_zoom_box_core(
            subnet, state->center_x - state->x_span / 2, state->center_y + state->y_span / 2,
            state->center_x + state->x_span / 2, state->center_y - state->y_span / 2);
    nt_map_grid_unit_set_core(m, state->grid_unit);
    NtT_Map_View *view = nt_current_map_view(m);
    if (view) {
        view->grid_step = state->grid_spacing;
        view->grid_style = state->show_grid ? 2 : 0;
    }
    install_map(state, subnet);
    int chosen = Kel_Textlist_Count(state->technologies);
    if (chosen == 1)
        Nt_Keywords_Cml_Name_Set(m->keywords, Kel_Textlist_Line_Get(state->technologies, 0));
    else if (chosen > 1) install_merged_lists(state, m->keywords);
    nt_swiz_save_env_attrs(state);
    nt_model_unsave();
    nt_browser_open();
    Hux_Reset();
    return 1;
}
