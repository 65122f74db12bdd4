/*
** The startup wizard's last four pages: the size of the network (from a
** background map or typed-in dimensions and a unit), whose Next works out
** the extent and the grid spacing; the grid (shown or not, spacing, unit
** of a new subnet); the technologies (the custom model lists the palette
** will offer); and the review of the choices, whose OK finishes the run.
*/
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "nt_swiz.h"

static const int kMaxMapRows = 7;
static const int kMaxListRows = 7;
static const int kMaxReviewRows = 2;

/* A count of table rows between 1 and max. */
static int rows_between(int count, int max) { return count < 1 ? 1 : count > max ? max : count; }

static HuxT_Control *label_add(HuxT_Dbox *dbox, const char *name, const HuxT_Bbox &r, int style,
                               const char *text) {
    return nt_swiz_ctl_add(dbox, Hux_Ctl_Label_Create(name, &r, style, text), nullptr, nullptr);
}

static HuxT_Control *number_field_add(HuxT_Dbox *dbox, const char *name, const HuxT_Bbox &r,
                                      double value) {
    char text[64];
    snprintf(text, sizeof text, "%g", value);
    return nt_swiz_ctl_add(dbox, Hux_Ctl_Edit_Field_Create(name, &r, 0, text), nullptr, nullptr);
}

/* A pop-up of the unit names with unit current, calling proc when chosen. */
static void unit_popup_add(NtT_Swiz_Data *data, HuxT_Dbox *dbox, const char *name,
                           const HuxT_Bbox &r, int unit, HuxT_Ctl_Proc proc) {
    HuxT_Control *p = Hux_Ctl_Popup_Menu_Create(name, &r, 0, data->unit_names, unit,
                                                Kel_Textlist_Count(data->unit_names));
    if (p) Hux_Ctl_Action_Set(p, 0, proc);
    nt_swiz_ctl_add(dbox, p, "Select the units", "Units");
}

static int popup_value(HuxT_Control *ctl) {
    return static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(ctl)));
}

/* ========================================================================
** Forms: a page's rows of a label and the control of its value
*/
/* The control 15 to the right of a row's label, and what it shows. */
struct Swiz_Value {
    enum Kind { Text, Number, Check, Unit } kind;
    const char *name;
    int width;
    const char *text;     /* Text: shown by a label of style 4 */
    double number;        /* Number: the edit field's value */
    int value;            /* Check: on; Unit: the unit chosen */
    HuxT_Ctl_Proc action; /* Check and Unit */
    const char *help;     /* Check */
    const char *short_help;
};

static Swiz_Value text_value(const char *name, int width, const char *text) {
    return {Swiz_Value::Text, name, width, text, 0, 0, nullptr, nullptr, nullptr};
}
static Swiz_Value number_value(const char *name, int width, double number) {
    return {Swiz_Value::Number, name, width, nullptr, number, 0, nullptr, nullptr, nullptr};
}
static Swiz_Value check_value(const char *name, int width, int on, HuxT_Ctl_Proc action,
                              const char *help, const char *short_help) {
    return {Swiz_Value::Check, name, width, nullptr, 0, on, action, help, short_help};
}
static Swiz_Value unit_value(const char *name, int width, int unit, HuxT_Ctl_Proc action) {
    return {Swiz_Value::Unit, name, width, nullptr, 0, unit, action, nullptr, nullptr};
}

struct Swiz_Row {
    const char *label_name;
    const char *label;
    Swiz_Value value;
};

static void value_add(NtT_Swiz_Data *data, HuxT_Dbox *dbox, const HuxT_Bbox &label,
                      const Swiz_Value &v) {
    HuxT_Bbox r;
    nt_swiz_control_right(&label, &r, 15, v.width, 22);
    switch (v.kind) {
    case Swiz_Value::Text: label_add(dbox, v.name, r, 4, v.text); break;
    case Swiz_Value::Number: number_field_add(dbox, v.name, r, v.number); break;
    case Swiz_Value::Check:
        nt_swiz_checkbox_add(dbox, v.name, &r, 0, "", v.value, v.action, v.help, v.short_help);
        break;
    case Swiz_Value::Unit: unit_popup_add(data, dbox, v.name, r, v.value, v.action); break;
    }
}

/* Adds the rows: the first row's label at first, each next one 10 below
** the one before, as wide and 22 high.  Row by row (each label, then its
** value), or with labels_first every label before the first value: the
** order in which the dialog holds them.  The rectangle of the last label. */
template <size_t N> static HuxT_Bbox form_add(NtT_Swiz_Data *data, HuxT_Dbox *dbox, HuxT_Bbox first,
                                              const Swiz_Row (&rows)[N],
                                              bool labels_first = false) {
    HuxT_Bbox at[N]; /* each row's label */
    for (size_t i = 0; i < N; i++) {
        if (i == 0) at[i] = first;
        else nt_swiz_control_below(&at[i - 1], &at[i], 10, first.x2 - first.x1, 22);
        label_add(dbox, rows[i].label_name, at[i], 0, rows[i].label);
        if (!labels_first) value_add(data, dbox, at[i], rows[i].value);
    }
    for (size_t i = 0; labels_first && i < N; i++) value_add(data, dbox, at[i], rows[i].value);
    return at[N - 1];
}

/* ========================================================================
** Page 4: size
*/
static void size_map_form(NtT_Swiz_Data *data, HuxT_Dbox *dbox) {
    int rows = rows_between(Kel_Textlist_Count(data->maps), kMaxMapRows);
    static const int widths[1] = {100};
    nt_swiz_table_add(dbox, "sizea_table", 2, 10, 340, Kel_Textlist_Count(data->maps), rows, 1,
                      widths, nt_swiz_sizea_dbox_map_value_cb, nt_swiz_sizea_dbox_map_display,
                      "Select the map that will determine the size of the network.",
                      "Select a map");
}

static void size_dimension_form(NtT_Swiz_Data *data, HuxT_Dbox *dbox) {
    NtT_Swiz_State *state = data->state;
    int wx = nt_swiz_str_pix_len("x span"), wy = nt_swiz_str_pix_len("y span");
    int w = (wx > wy ? wx : wy) + 4;
    label_add(dbox, "size_dimension",
              nt_swiz_bbox(240, 10, 240 + nt_swiz_str_pix_len("Size :") + 4, 32), 0, "Size :");
    const Swiz_Row rows[] = {
        {"size_x_span", "x span", number_value("x_span_input", 75, state->x_span)},
        {"size_y_span", "y span", number_value("y_span_input", 75, state->y_span)},
    };
    HuxT_Bbox xl = nt_swiz_bbox(250, 42, 250 + w, 64), xf;
    form_add(data, dbox, xl, rows, true);
    /* The unit pop-up beside the two fields, 10 right of the x span's. */
    nt_swiz_control_right(&xl, &xf, 15, 75, 22);
    HuxT_Bbox p = nt_swiz_bbox(xf.x2 + 10, xf.y1 + 16, xf.x2 + 110, xf.y1 + 16 + 38);
    unit_popup_add(data, dbox, "sizeb_popup", p, state->size_unit, nt_swiz_size_dbox_unit_cb);
}

extern "C" int nt_swiz_size_dbox_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_size_dbox_init");
    bool from_map = data->state->from_map != 0;
    HuxT_Dbox *dbox =
        from_map ? nt_swiz_page_create(data, NtC_Swiz_Page_Size, "Size_dbox", "Choose Map",
                                       "Size_description",
                                       "Select a map.\n\nThe geographical size of the network "
                                       "will be determined from the map you select.")
                 : nt_swiz_page_create(data, NtC_Swiz_Page_Size, "Size_dbox", "Specify Size",
                                       "Size_description",
                                       "Specify the units you wish to use (miles, kilometers, "
                                       "etc.) and  the extent of your network.");
    if (!dbox) return -1;
    if (from_map) size_map_form(data, dbox);
    else size_dimension_form(data, dbox);
    nt_swiz_page_buttons_add(dbox, "Next", nt_swiz_size_dbox_next_cb, "Go to the next dialog box.",
                             "Next dialog box", 1);
    return nt_swiz_page_done(data, NtC_Swiz_Page_Size);
}

extern "C" int nt_swiz_size_dbox_destroy(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_destroy(data, NtC_Swiz_Page_Size);
}
extern "C" int nt_swiz_size_dbox_open(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_open(data, NtC_Swiz_Page_Size);
}
extern "C" int nt_swiz_size_dbox_close(NtT_Swiz_Data *data) {
    return nt_swiz_page_close(data, NtC_Swiz_Page_Size, 1);
}

extern "C" int nt_swiz_size_dbox_values_set(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_size_dbox_values_set");
    NtT_Swiz_State *state = data->state;
    if (!state->from_map || !state->map_name) return 1;
    int row = Kel_Textlist_Line_Find(data->maps, state->map_name);
    HuxT_Control *t = Hux_Dbox_Ctl_Get(data->dbox[NtC_Swiz_Page_Size], "sizea_table");
    if (t && row >= 0) Hux_Ctl_Table_Selection_Set(t, row, 0);
    return 1;
}

/* A new choice forgets the map loaded for the old one. */
extern "C" int nt_swiz_sizea_dbox_map_value_cb(HuxT_Control *tbl, int row, int col) {
    KEL_FN("nt_swiz_sizea_dbox_map_value_cb");
    NtT_Swiz_Data *data = nt_swiz_ctl_data(tbl);
    if (row >= 0 && row < Kel_Textlist_Count(data->maps)) {
        Kel_Str_Dyn_Replace(&data->state->map_name, Kel_Textlist_Line_Get(data->maps, row));
        nt_swiz_state_map_data_forget(data->state);
    }
    Hux_Ctl_Table_Selection_Set(tbl, row, col);
    return 1;
}

extern "C" const char *nt_swiz_sizea_dbox_map_display(HuxT_Control *tbl, int row, int) {
    NtT_Swiz_Data *data = nt_swiz_ctl_data(tbl);
    if (data && row >= 0 && row < Kel_Textlist_Count(data->maps))
        return Kel_Textlist_Line_Get(data->maps, row);
    return row == -1 ? "Map List" : "";
}

/* The pop-up sets both units: the spans are typed in it, and the grid of
** a new subnet follows it until the grid page says otherwise. */
extern "C" int nt_swiz_size_dbox_unit_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_size_dbox_unit_cb");
    NtT_Swiz_State *state = nt_swiz_ctl_data(ctl)->state;
    state->size_unit = state->grid_unit = popup_value(ctl);
    return 1;
}

extern "C" int nt_swiz_double_get(HuxT_Dbox *dbox, const char *ctl_name, double *out) {
    KEL_FN("nt_swiz_double_get");
    HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, ctl_name);
    const char *text = c ? static_cast<const char *>(Hux_Ctl_Data_Get(c)) : nullptr;
    if (!text || !Kel_Str_Is_Double(text)) return -1;
    *out = Kel_Str_To_Double(text);
    return 1;
}

/* The extent of the chosen map, in degrees: 15 x 10 at (0, 0) without a
** map, 50 x 50 at (0, 0) when the map does not load. */
static void size_from_map(NtT_Swiz_State *state) {
    state->size_unit = NtC_Unit_Degrees;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    if (!state->map_name || strcmp(state->map_name, "NONE") == 0) {
        state->x_span = 15;
        state->y_span = 10;
        state->center_x = state->center_y = 0;
    } else if (state->map_data ||
               nt_bkg_data_set_load(NtI_Model_Ptr, state->map_name, &state->map_data) == 1) {
        nt_bkg_map_extent_get(state->map_data, &min_x, &min_y, &max_x, &max_y);
        state->x_span = max_x - min_x;
        state->y_span = max_y - min_y;
        state->center_x = min_x + state->x_span / 2;
        state->center_y = min_y + state->y_span / 2;
    } else {
        state->x_span = state->y_span = 50;
        state->center_x = state->center_y = 0;
    }
}

/* A typed span: a text that is no number says so and keeps the old one. */
static void span_read(HuxT_Dbox *dbox, const char *name, double *span) {
    if (nt_swiz_double_get(dbox, name, span) != 1)
        Kel_Error_Print(3, NTC_SWIZ_PACKAGE, "Invalid Size: Please input a number.", nullptr,
                        nullptr);
}

/* The subnet the wizard makes lies in the world, 360 by 180 degrees: typed
** spans that are not above 0 or that the world cannot hold are refused
** with the reason (1 when they are sound). */
static int spans_check(const NtT_Swiz_State *state) {
    double x = state->x_span, y = state->y_span;
    if (!(x > 0) || !(y > 0)) {
        Hux_Msg(2, "Invalid Size: the x and y spans must be above 0.", "Please correct the size.",
                nullptr);
        return -1;
    }
    if (state->size_unit != NtC_Unit_Degrees)
        nt_swiz_convert_to_degrees(x, y, state->size_unit, &x, &y);
    if (!(x <= 360) || !(y <= 180)) {
        Hux_Msg(2, "Invalid Size: the network must fit the world, 360 by 180 degrees.",
                "Please correct the size.", nullptr);
        return -1;
    }
    return 1;
}

extern "C" int nt_swiz_size_dbox_next_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_size_dbox_next_cb");
    NtT_Swiz_Data *data = nt_swiz_ctl_data(ctl);
    NtT_Swiz_State *state = data->state;
    if (state->from_map) {
        size_from_map(state);
    } else {
        HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
        span_read(dbox, "y_span_input", &state->y_span);
        span_read(dbox, "x_span_input", &state->x_span);
        /* The page stays, with what was typed, for a correction. */
        if (state->create_subnet && spans_check(state) != 1) return 1;
    }
    if (state->create_subnet || state->zoom) {
        double x = state->x_span, y = state->y_span;
        if (state->size_unit != state->grid_unit) {
            double z = 0;
            nt_unit_convert(state->size_unit, state->x_span, state->y_span, 0, 0, 0, 0,
                            state->grid_unit, &x, &y, &z, 0, 0, 0);
        }
        nt_swiz_calc_grid_spacing(x, y, &state->grid_spacing);
    } else {
        state->grid_spacing = NTC_SWIZ_DEFAULT_SPACING;
    }
    nt_swiz_leave(data, NtC_Swiz_Ev_Next);
    return 1;
}

/* Two zero spans have no order of magnitude to take: they get the spacing
** of a network without a subnet rather than a division by zero. */
extern "C" void nt_swiz_calc_grid_spacing(double x, double y, double *spacing) {
    KEL_FN("nt_swiz_calc_grid_spacing");
    x = fabs(x);
    y = fabs(y);
    double m = x > y ? x : y;
    if (!(m > 0) || !isfinite(m)) {
        *spacing = NTC_SWIZ_DEFAULT_SPACING;
        return;
    }
    double s = Kel_Pow(10, Kel_Mag_Ord(m));
    double q = m / s;
    int n = q < 1 ? 1 : static_cast<int>(q);
    while (n < 8) {
        n *= 2;
        s /= 2;
    }
    *spacing = s;
}

/* ========================================================================
** Page 5: grid
*/
extern "C" int nt_swiz_grid_dbox_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_grid_dbox_init");
    NtT_Swiz_State *state = data->state;
    HuxT_Dbox *dbox = nt_swiz_page_create(
        data, NtC_Swiz_Page_Grid, "grid_dbox", "Select Grid Properties", "grid_description",
        "The grid is shown on the background of your network to indicate the spacing of the "
        "nodes and links.  You can choose to hide the grid or set your preferred spacing.");
    if (!dbox) return -1;
    int ws = nt_swiz_str_pix_len("Show Grid"), wg = nt_swiz_str_pix_len("Grid Spacing");
    int w = (ws > wg ? ws : wg) + 4;
    /* The unit of a new subnet is chosen; without one it is the map's. */
    const Swiz_Row rows[] = {
        {"show_grid_label", "Show Grid",
         check_value("show_grid_ckbx", 50, state->show_grid, nt_swiz_grid_dbox_show_grid_cb,
                     "Show grid lines on the network canvas.", "Show grid lines")},
        {"grid_spacing_label", "Grid Spacing",
         number_value("grid_spacing", 75, state->grid_spacing)},
        {"grid_unit_label", "Grid Units",
         state->create_subnet
             ? unit_value("grid_unit_value", 100, state->grid_unit, nt_swiz_grid_dbox_unit_cb)
             : text_value("grid_unit_value", 75, "Degrees")},
    };
    form_add(data, dbox, nt_swiz_bbox(240, 10, 240 + w, 32), rows);
    nt_swiz_page_buttons_add(dbox, "Next", nt_swiz_grid_dbox_next_cb, "Go to the next dialog box.",
                             "Next dialog box", 1);
    return nt_swiz_page_done(data, NtC_Swiz_Page_Grid);
}

extern "C" int nt_swiz_grid_dbox_destroy(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_destroy(data, NtC_Swiz_Page_Grid);
}
extern "C" int nt_swiz_grid_dbox_open(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_open(data, NtC_Swiz_Page_Grid);
}
extern "C" int nt_swiz_grid_dbox_close(NtT_Swiz_Data *data) {
    return nt_swiz_page_close(data, NtC_Swiz_Page_Grid, 1);
}
extern "C" int nt_swiz_grid_dbox_values_set(NtT_Swiz_Data *) { return 1; }

extern "C" int nt_swiz_grid_dbox_show_grid_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_grid_dbox_show_grid_cb");
    nt_swiz_ctl_data(ctl)->state->show_grid = nt_swiz_checkbox_value(ctl);
    return 1;
}

extern "C" int nt_swiz_grid_dbox_unit_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_grid_dbox_unit_cb");
    nt_swiz_ctl_data(ctl)->state->grid_unit = popup_value(ctl);
    return 1;
}

/* A spacing that is no number keeps the old one, without a message. */
extern "C" int nt_swiz_grid_dbox_next_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_grid_dbox_next_cb");
    NtT_Swiz_Data *data = nt_swiz_ctl_data(ctl);
    nt_swiz_double_get(Hux_Ctl_Owner(ctl), "grid_spacing", &data->state->grid_spacing);
    nt_swiz_leave(data, NtC_Swiz_Ev_Next);
    return 1;
}

/* ========================================================================
** Page 6: technologies
*/
extern "C" int nt_swiz_custom_dbox_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_custom_dbox_init");
    HuxT_Dbox *dbox = nt_swiz_page_create(data, NtC_Swiz_Page_Custom, "custom_dbox",
                                          "Select Technologies", "custom_description",
                                          "Select the technologies you will use in your network.");
    if (!dbox) return -1;
    int count = Kel_Textlist_Count(data->model_lists);
    static const int widths[2] = {100, 100};
    nt_swiz_table_add(dbox, "model_table", 2, 10, 340, count, rows_between(count, kMaxListRows), 2,
                      widths, nt_swiz_custom_dbox_model_list_value_cb,
                      nt_swiz_custom_dbox_model_list_value_display,
                      "Select the technologies to be used in network.", "Select technologies");
    nt_swiz_page_buttons_add(dbox, "Next", nt_swiz_base_dbox_next_cb, "Go to the next dialog box.",
                             "Next dialog box", 1);
    return nt_swiz_page_done(data, NtC_Swiz_Page_Custom);
}

extern "C" int nt_swiz_custom_dbox_destroy(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_destroy(data, NtC_Swiz_Page_Custom);
}
extern "C" int nt_swiz_custom_dbox_open(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_open(data, NtC_Swiz_Page_Custom);
}
extern "C" int nt_swiz_custom_dbox_close(NtT_Swiz_Data *data) {
    return nt_swiz_page_close(data, NtC_Swiz_Page_Custom, 0);
}
extern "C" int nt_swiz_custom_dbox_values_set(NtT_Swiz_Data *) { return 1; }

/* A click in either column toggles the list: chosen lists keep the order
** of their clicks. */
extern "C" int nt_swiz_custom_dbox_model_list_value_cb(HuxT_Control *tbl, int row, int) {
    KEL_FN("nt_swiz_custom_dbox_model_list_value_cb");
    NtT_Swiz_Data *data = nt_swiz_ctl_data(tbl);
    if (row < 0 || row >= Kel_Textlist_Count(data->model_lists)) return 1;
    const char *name = Kel_Textlist_Line_Get(data->model_lists, row);
    KelT_Textlist *chosen = data->state->technologies;
    int at = Kel_Textlist_Line_Find(chosen, name);
    if (at >= 0) Kel_Textlist_Delete_Position(chosen, at);
    else Kel_Textlist_Append(chosen, name);
    Hux_Ctl_Table_Cell_Refresh_All(tbl);
    return 1;
}

extern "C" const char *nt_swiz_custom_dbox_model_list_value_display(HuxT_Control *tbl, int row,
                                                                    int col) {
    NtT_Swiz_Data *data = nt_swiz_ctl_data(tbl);
    if (row == -1) return col == 0 ? "Model Family" : "Include?";
    if (!data || row < 0 || row >= Kel_Textlist_Count(data->model_lists)) return " ";
    const char *name = Kel_Textlist_Line_Get(data->model_lists, row);
    if (col == 0) return name;
    return Kel_Textlist_Line_Find(data->state->technologies, name) >= 0 ? "Yes" : "No";
}

/* ========================================================================
** Page 7: review
*/
extern "C" int nt_swiz_final_dbox_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_final_dbox_init");
    NtT_Swiz_State *state = data->state;
    HuxT_Dbox *dbox = nt_swiz_page_create(
        data, NtC_Swiz_Page_Final, "Final_dbox", "Review", "final_description",
        "Review the values you have chosen. Use the 'Back' button to make changes.");
    if (!dbox) return -1;
    int s = state->scale >= 0 && state->scale <= NtC_Swiz_Scale_Maps ? state->scale : 0;
    const char *unit = nt_unit_index_to_symbol(state->size_unit);
    char size[256], spacing[256];
    snprintf(size, sizeof size, "%g %s x %g %s", state->x_span, unit, state->y_span, unit);
    snprintf(spacing, sizeof spacing, "%g %s", state->grid_spacing,
             nt_unit_index_to_symbol(state->grid_unit));
    /* A name of its own for the grid's row: the dialog addresses its
    ** controls by name, so a second "final_size_value" would be refused
    ** beside the size. */
    const Swiz_Row rows[] = {
        {"final_scale_label", "Scale",
         text_value("final_scale_value", 125, nti_swiz_scale_values[s])},
        state->from_map
            ? Swiz_Row{"final_map_label", "Map",
                       text_value("final_map_value", 125, state->map_name ? state->map_name : "")}
            : Swiz_Row{"final_size_label", "Size", text_value("final_size_value", 125, size)},
        {"show_grid_label", "Show Grid",
         text_value("show_grid_value", 125, state->show_grid ? "Yes" : "No")},
        {"grid_spacing_label", "Grid Spacing", text_value("grid_spacing_value", 125, spacing)},
    };
    HuxT_Bbox last = form_add(data, dbox, nt_swiz_bbox(240, 10, 340, 32), rows);
    int count = Kel_Textlist_Count(state->technologies);
    static const int widths[1] = {100};
    nt_swiz_table_add(dbox, "final_cml_table", 2, last.y2 + 10, 365, count < 1 ? 1 : count,
                      rows_between(count, kMaxReviewRows), 1, widths, nt_swiz_final_dbox_value_cb,
                      nt_swiz_final_dbox_cml_display, "Selected technologies.",
                      "Selected technologies.");
    nt_swiz_page_buttons_add(dbox, "OK", nt_swiz_final_dbox_finish_cb, "Done.", "Done", 1);
    return nt_swiz_page_done(data, NtC_Swiz_Page_Final);
}

extern "C" int nt_swiz_final_dbox_destroy(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_destroy(data, NtC_Swiz_Page_Final);
}
extern "C" int nt_swiz_final_dbox_open(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_open(data, NtC_Swiz_Page_Final);
}
extern "C" int nt_swiz_final_dbox_close(NtT_Swiz_Data *data) {
    return nt_swiz_page_close(data, NtC_Swiz_Page_Final, 1);
}
extern "C" int nt_swiz_final_dbox_values_set(NtT_Swiz_Data *) { return 1; }
extern "C" int nt_swiz_final_dbox_value_cb(HuxT_Control *, int, int) { return 1; }

extern "C" const char *nt_swiz_final_dbox_cml_display(HuxT_Control *tbl, int row, int) {
    NtT_Swiz_Data *data = nt_swiz_ctl_data(tbl);
    KelT_Textlist *chosen = data ? data->state->technologies : nullptr;
    if (row == -1) return "Model Family";
    if (Kel_Textlist_Count(chosen) == 0) return row == 0 ? "None Selected" : "";
    if (row >= 0 && row < Kel_Textlist_Count(chosen)) return Kel_Textlist_Line_Get(chosen, row);
    return "";
}

extern "C" int nt_swiz_final_dbox_finish_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_final_dbox_finish_cb");
    nt_swiz_leave(nt_swiz_ctl_data(ctl), NtC_Swiz_Ev_Finish);
    return 1;
}
