/*
** The startup wizard's first four pages: the welcome page with the
** preference that starts the wizard for every new scenario, the initial
** topology (an empty network or a topology import), the scale of the
** network with the metric preference, whose Next derives the defaults of
** the later pages, and the Enterprise sizing method (dimensions or a map).
*/
#include <stdio.h>

#include "nt_swiz.h"
#include "zor.h"

// The order of the rows is fixed by the NtC_Swiz_Scale_* values, since the table callback stores
// the clicked row number as the scale. The texts also serve as the first word of the default
// subnet name, so a reworded row changes that name too.
const char *const nti_swiz_scale_values[8] = {"World",         "Enterprise", "Campus",
                                              "Office",        "Logical",    "Choose From Maps",
                                              "Network Scale", nullptr};
// Row numbers equal the NtC_Swiz_Import_* values: row 0 is the empty network, rows 1 and 2 the two
// imports.
const char *const nti_swiz_import_values[5] = {"Empty", "Import Orvane QXV", "Import NetView",
                                               "Initial Topology", nullptr};

// The number of selectable rows and, at the same time, the index of the header text behind them.
// It also sizes kNetConfig, so a new scale needs a row text, a configuration row and a case in
// nt_swiz_state_size_value_set.
static const int kScaleRows = 6;
static const int kImportRows = 3;

// Goes from the control to the record of its dialog and on to the run's state. The result is used
// without a null check by the table callbacks, so the record must hold a state as long as a page
// can be clicked.
static NtT_Swiz_State *ctl_state(HuxT_Control *ctl) {
    return nt_swiz_dstate_state_get(nt_swiz_ctl_data(ctl));
}

/* A preference's check box under the description, at left (a row of
** its own; the box is 16 wider than its label). */
static void pref_checkbox_add(HuxT_Dbox *dbox, const char *name, const char *label, int left,
                              int value, HuxT_Ctl_Proc action, const char *help,
                              const char *short_help) {
    // With a label 200 pixels long and left at 57, the box runs from 57 to 273 across and from 220
    // to 244 down.
    HuxT_Bbox box = nt_swiz_bbox(left, 220, left + nt_swiz_str_pix_len(label) + 16, 244);
    nt_swiz_checkbox_add(dbox, name, &box, 0, label, value, action, help, short_help);
}

/* Selects row, column 0, of the page's table after the shared open. */
static int open_and_select(NtT_Swiz_Data *data, int index, const char *table, int row) {
    // A failed open ends here with -1, before the dialog slot is read for the table.
    if (nt_swiz_base_dbox_open(data, index) != 1) return -1;
    // The highlight is set from the state at each open, so it shows the stored choice even on a
    // page that was rebuilt. A table that is not found is passed over and the open still counts as
    // done.
    HuxT_Control *t = Hux_Dbox_Ctl_Get(data->dbox[index], table);
    if (t) Hux_Ctl_Table_Selection_Set(t, row, 0);
    return 1;
}

/* ========================================================================
** Page 0: welcome
*/
extern "C" int nt_swiz_initial_dbox_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_initial_dbox_init");
    HuxT_Dbox *dbox = nt_swiz_page_create(
        data, NtC_Swiz_Page_Initial, "wizard_dbox", "Startup Wizard", "wizard_description",
        "Welcome to the Network Startup Wizard.\n\nThis wizard leads you through the first steps "
        "of creating a model of your network.");
    if (!dbox) return -1;
    HuxT_Bbox icon =
        nt_swiz_bbox(240, 10, 240 + nt_swiz_image_width(100), 10 + nt_swiz_image_height(150));
    nt_swiz_ctl_add(dbox, Hux_Ctl_Icon_Create("wizard_icon", &icon, 1, "wiz_mac.tiff", 0, nullptr),
                    nullptr, nullptr);
    const char *label = "Use Startup Wizard for each new scenario.";
    // Centres the box in a width of 330: a 200 pixel label makes a box of 216 and a left edge of
    // 57. A 300 pixel label would give 7, which the call below raises to 20.
    int left = (330 - (nt_swiz_str_pix_len(label) + 16)) / 2;
    pref_checkbox_add(dbox, "use_wizard", label, left < 20 ? 20 : left, ZorE_Use_Startup_Wizard,
                      nt_swiz_initial_dbox_use_wiz_cb, "Use Startup Wizard for each new scenario.",
                      "Set the Use Wizard Preference");
    // The last argument is 0 because there is no page before this one to go back to.
    nt_swiz_page_buttons_add(dbox, "Next", nt_swiz_base_dbox_next_cb, "Go to the next dialog box.",
                             "Next dialog box", 0);
    // Marking the page as built comes last, so the early return above leaves dbox_inited untouched
    // when no dialog could be made.
    return nt_swiz_page_done(data, NtC_Swiz_Page_Initial);
}

extern "C" int nt_swiz_initial_dbox_destroy(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_destroy(data, NtC_Swiz_Page_Initial);
}
extern "C" int nt_swiz_initial_dbox_open(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_open(data, NtC_Swiz_Page_Initial);
}
// The page is only hidden, so its dialog and check box live on until the page is destroyed.
extern "C" int nt_swiz_initial_dbox_close(NtT_Swiz_Data *data) {
    return nt_swiz_page_close(data, NtC_Swiz_Page_Initial, 0);
}
extern "C" int nt_swiz_initial_dbox_values_set(NtT_Swiz_Data *data) {
    // The box got its value when the page was built. As the dialog outlives a close, the
    // preference has to be copied into it again to show the current value.
    nt_swiz_checkbox_set(data->dbox[NtC_Swiz_Page_Initial], "use_wizard", ZorE_Use_Startup_Wizard);
    return 1;
}

/* The preference changes in memory at once; Quit or Finish writes it. */
extern "C" int nt_swiz_initial_dbox_use_wiz_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_initial_dbox_use_wiz_cb");
    ZorE_Use_Startup_Wizard = nt_swiz_checkbox_value(ctl);
    return 1;
}

/* ========================================================================
** Page 1: initial topology
*/
extern "C" int nt_swiz_import_dbox_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_import_dbox_init");
    HuxT_Dbox *dbox = nt_swiz_page_create(
        data, NtC_Swiz_Page_Import, "import_dbox", "Initial Topology", "import_description",
        "You can start with an empty network and create your network using objects from the "
        "object palette or import directly from a network topology database.");
    if (!dbox) return -1;
    static const int widths[1] = {120};
    nt_swiz_table_add(dbox, "import_table", 6, 10, 241, kImportRows, kImportRows, 1, widths,
                      nt_swiz_import_dbox_import_value_cb, nt_swiz_import_dbox_import_display,
                      "Select Initial Network Topology", "");
    // This page has its own Next procedure because the selected topology decides which flow event
    // is sent.
    nt_swiz_page_buttons_add(dbox, "Next", nt_swiz_import_dbox_next_cb,
                             "Go to the next dialog box.", "Next dialog box", 1);
    return nt_swiz_page_done(data, NtC_Swiz_Page_Import);
}

extern "C" int nt_swiz_import_dbox_destroy(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_destroy(data, NtC_Swiz_Page_Import);
}
extern "C" int nt_swiz_import_dbox_open(NtT_Swiz_Data *data) {
    return open_and_select(data, NtC_Swiz_Page_Import, "import_table", data->state->import_type);
}
// Unlike the other pages in this source, this one is destroyed on closing. The choice survives
// because it is kept in import_type, not in the table.
extern "C" int nt_swiz_import_dbox_close(NtT_Swiz_Data *data) {
    return nt_swiz_page_close(data, NtC_Swiz_Page_Import, 1);
}
// Nothing to refresh: the open procedure already selects the row from import_type.
extern "C" int nt_swiz_import_dbox_values_set(NtT_Swiz_Data *) { return 1; }

extern "C" int nt_swiz_import_dbox_import_value_cb(HuxT_Control *tbl, int row, int col) {
    KEL_FN("nt_swiz_import_dbox_import_value_cb");
    // A click outside the rows, such as row -1 for the header, keeps the earlier choice and still
    // counts as handled.
    if (row < 0 || row >= kImportRows) return 1;
    ctl_state(tbl)->import_type = nt_swiz_import_dbox_installed_get(row);
    // The selection is set after the state, so the highlighted row and import_type agree.
    Hux_Ctl_Table_Selection_Set(tbl, row, col);
    return 1;
}

// The table asks for its texts by row: 0 to 2 are the choices, -1 is the header, taken from index
// 3, and other rows show a blank.
extern "C" const char *nt_swiz_import_dbox_import_display(HuxT_Control *, int row, int) {
    if (row >= 0 && row < kImportRows) return nti_swiz_import_values[row];
    if (row == -1) return nti_swiz_import_values[kImportRows];
    return " ";
}

// Row number and import type are the same number at present. The table callback goes through here,
// while the open procedure uses import_type directly as a row, so a mapping other than this one
// needs its inverse there.
extern "C" int nt_swiz_import_dbox_installed_get(int value) { return value; }

extern "C" int nt_swiz_import_dbox_next_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_import_dbox_next_cb");
    NtT_Swiz_Data *data = nt_swiz_ctl_data(ctl);
    int import_type = data->state->import_type; /* read before the page goes */
    // An empty network, or a value that is neither import, goes on to the next page as an ordinary
    // Next.
    int event = import_type == NtC_Swiz_Import_First    ? NtC_Swiz_Ev_Import_First
                : import_type == NtC_Swiz_Import_Second ? NtC_Swiz_Ev_Import_Second
                                                        : NtC_Swiz_Ev_Next;
    // The close procedure run in here destroys the dialog that owns ctl, so neither ctl nor the
    // page may be used after this call.
    nt_swiz_leave(data, event);
    return 1;
}

/* ========================================================================
** Page 2: scale
*/
extern "C" int nt_swiz_scale_dbox_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_scale_dbox_init");
    HuxT_Dbox *dbox = nt_swiz_page_create(data, NtC_Swiz_Page_Scale, "scale_dbox",
                                          "Choose Network Scale", "scale_description",
                                          "Indicate the type of network you will be modeling.");
    if (!dbox) return -1;
    const char *label = "Use metric length units in the following steps.";
    // The same centring as on the welcome page, with the 16 for the box already taken from 330. A
    // 250 pixel label starts at 32; one of 310 would start at 2 and is moved to 10.
    int left = (314 - nt_swiz_str_pix_len(label)) / 2;
    pref_checkbox_add(dbox, "use_metric", label, left < 10 ? 10 : left, ZorE_Use_Metric,
                      nt_swiz_scale_dbox_use_metric_cb,
                      "Use metric length units for choosing size values.",
                      "Set the Use Metric Lengths Preference");
    HuxT_Area size{};
    // The column is made as wide as "Choose From Maps", the longest of the row texts. A longer
    // text added to the table would have to be measured instead.
    Hux_Text_Area_Max(4, &size, nti_swiz_scale_values[NtC_Swiz_Scale_Maps], -1);
    int widths[1] = {size.width};
    nt_swiz_table_add(dbox, "scale_table", 6, 10, 241, kScaleRows, kScaleRows, 1, widths,
                      nt_swiz_scale_dbox_scale_value_cb, nt_swiz_scale_dbox_scale_display,
                      "Select the scale of the network to create.", "Select scale");
    nt_swiz_page_buttons_add(dbox, "Next", nt_swiz_scale_dbox_next_cb, "Go to the next dialog box.",
                             "Next dialog box", 1);
    return nt_swiz_page_done(data, NtC_Swiz_Page_Scale);
}

extern "C" int nt_swiz_scale_dbox_destroy(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_destroy(data, NtC_Swiz_Page_Scale);
}
extern "C" int nt_swiz_scale_dbox_open(NtT_Swiz_Data *data) {
    // The scale doubles as the row number, so it can be selected without conversion.
    return open_and_select(data, NtC_Swiz_Page_Scale, "scale_table", data->state->scale);
}
extern "C" int nt_swiz_scale_dbox_close(NtT_Swiz_Data *data) {
    return nt_swiz_page_close(data, NtC_Swiz_Page_Scale, 0);
}
extern "C" int nt_swiz_scale_dbox_values_set(NtT_Swiz_Data *data) {
    nt_swiz_checkbox_set(data->dbox[NtC_Swiz_Page_Scale], "use_metric", ZorE_Use_Metric);
    return 1;
}

// Only the preference changes here. The units in the state stay as they are until Next derives
// them, so the box can be switched back and forth without effect on the sizes.
extern "C" int nt_swiz_scale_dbox_use_metric_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_scale_dbox_use_metric_cb");
    ZorE_Use_Metric = nt_swiz_checkbox_value(ctl);
    return 1;
}

extern "C" int nt_swiz_scale_dbox_scale_value_cb(HuxT_Control *tbl, int row, int col) {
    KEL_FN("nt_swiz_scale_dbox_scale_value_cb");
    if (row < 0 || row >= kScaleRows) return 1;
    // Just the scale is recorded; the flags, spans, units and subnet name that depend on it are
    // worked out when Next is pressed.
    ctl_state(tbl)->scale = row;
    Hux_Ctl_Table_Selection_Set(tbl, row, col);
    return 1;
}

extern "C" const char *nt_swiz_scale_dbox_scale_display(HuxT_Control *, int row, int) {
    if (row >= 0 && row < kScaleRows) return nti_swiz_scale_values[row];
    // The header is the entry right behind the last row, index 6.
    if (row == -1) return nti_swiz_scale_values[kScaleRows];
    return " ";
}

/* The net configuration of each scale: from_map, create_subnet, show_grid,
** zoom. */
static const int kNetConfig[kScaleRows][4] = {{1, 0, 1, 0}, {0, 1, 1, 0}, {0, 1, 1, 0},
                                              {0, 1, 1, 0}, {0, 1, 0, 0}, {1, 0, 1, 1}};

// Turns the scale into the flags that steer the later pages and Finish. World gives 1, 0, 1, 0: a
// map on the current subnet, with a grid and no zoom. Choose From Maps differs only in zoom.
// Campus gives 0, 1, 1, 0, a new subnet with a grid, and Logical is the same without the grid.
extern "C" void nt_swiz_state_net_config_set(NtT_Swiz_State *state) {
    KEL_FN("nt_swiz_state_net_config_set");
    // A scale outside the table leaves the four flags as they were instead of reading past
    // kNetConfig.
    if (state->scale < 0 || state->scale >= kScaleRows) return;
    const int *c = kNetConfig[state->scale];
    state->from_map = c[0];
    state->create_subnet = c[1];
    state->show_grid = c[2];
    state->zoom = c[3];
}

extern "C" void nt_swiz_state_size_value_set(NtT_Swiz_State *state) {
    KEL_FN("nt_swiz_state_size_value_set");
    // Relies on from_map as just set for the scale, so nt_swiz_state_net_config_set has to run
    // first. World and Choose From Maps end here with 180 by 90 degrees, which the spacing of 15
    // divides into 12 by 6 cells. The other scales leave grid_spacing unchanged.
    if (state->from_map) {
        state->x_span = 180;
        state->y_span = 90;
        state->grid_unit = NtC_Unit_Degrees;
        state->size_unit = NtC_Unit_Degrees;
        state->grid_spacing = NTC_SWIZ_DEFAULT_SPACING;
        return;
    }
    bool metric = ZorE_Use_Metric != 0; /* read now: this page's box decides */
    switch (state->scale) {
    // The metric preference picks the unit and not the number: the extent is 1500 by 1000 in
    // kilometers or in miles, with no conversion between them.
    case NtC_Swiz_Scale_Enterprise:
        state->x_span = 1500;
        state->y_span = 1000;
        state->grid_unit = metric ? NtC_Unit_Kilometers : NtC_Unit_Miles;
        break;
    case NtC_Swiz_Scale_Campus:
        state->x_span = state->y_span = 10;
        state->grid_unit = metric ? NtC_Unit_Kilometers : NtC_Unit_Miles;
        break;
    case NtC_Swiz_Scale_Office:
    case NtC_Swiz_Scale_Logical:
        state->x_span = state->y_span = 100;
        state->grid_unit = metric ? NtC_Unit_Meters : NtC_Unit_Feet;
        break;
    // Reached by a scale without a case of its own while from_map is 0. The spans and the unit
    // still get values, so the state stays usable after the error print.
    default:
        state->x_span = 180;
        state->y_span = 90;
        state->grid_unit = NtC_Unit_Meters;
        Kel_Error_Print(3, NTC_SWIZ_PACKAGE, "Invalid Network Scale", nullptr, nullptr);
        break;
    }
    // The extent and the grid start in the same unit. Finish reads size_unit to convert the spans
    // to degrees, so it must always match the spans stored above.
    state->size_unit = state->grid_unit;
}

extern "C" char *nt_swiz_default_subnet_name_get(NtT_Swiz_State *state) {
    KEL_FN("nt_swiz_default_subnet_name_get");
    char buffer[512];
    // A scale out of range falls back to row 0 and so gives "World Network".
    int s = state->scale >= 0 && state->scale < kScaleRows ? state->scale : 0;
    snprintf(buffer, sizeof buffer, "%s Network", nti_swiz_scale_values[s]);
    char *name = nullptr;
    // The text is built in a local buffer and must be copied to dynamic memory before returning.
    // The caller owns the copy.
    Kel_Str_Dyn_Replace(&name, buffer);
    return name;
}

/* Every press resets what later pages chose to the scale's defaults. */
extern "C" int nt_swiz_scale_dbox_next_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_scale_dbox_next_cb");
    NtT_Swiz_Data *data = nt_swiz_ctl_data(ctl);
    NtT_Swiz_State *state = data->state;
    // The order matters: the flags come first because the size defaults below depend on from_map.
    // This also puts from_map back to 0 for Enterprise when the user returns here after choosing a
    // map on the sizing page.
    nt_swiz_state_net_config_set(state);
    nt_swiz_state_size_value_set(state);
    // The name of an earlier press is freed before its pointer is overwritten; otherwise going
    // back and pressing Next again would leak it.
    Kel_Free_Memory(state->subnet_name);
    state->subnet_name = nt_swiz_default_subnet_name_get(state);
    // Leaving comes last, so the state is complete before the flow moves to a page that shows it.
    nt_swiz_leave(data, NtC_Swiz_Ev_Next);
    return 1;
}

/* ========================================================================
** Page 3: Enterprise sizing method
*/
extern "C" int nt_swiz_enterprise_dbox_init(NtT_Swiz_Data *data) {
    KEL_FN("nt_swiz_enterprise_dbox_init");
    HuxT_Dbox *dbox = nt_swiz_page_create(
        data, NtC_Swiz_Page_Enterprise, "enterprise_dbox", "Choose Enterprise Sizing Method",
        "enterprise_description",
        "You can specify the geographical size the network in either of two ways:\n\n* Specify "
        "dimensions.\n\n* Take the size from a map.");
    if (!dbox) return -1;
    // Decides which box starts out ticked; later openings rely on the values procedure instead, as
    // closing keeps this page.
    int from_map = data->state->from_map;
    /* The two methods, one under the other, each box 16 wider than its label. */
    const struct {
        // The name is also the key by which sizing_boxes_set finds the box, so the two places must
        // use the same text.
        const char *name, *label;
        int on;
        HuxT_Ctl_Proc action;
        const char *help, *short_help;
    } methods[] = {
        {"enterprise_dim_ckbox", "Specify size.", from_map == 0, nt_swiz_enterprise_dbox_dim_cb,
         "Determine the size of the network from user-entered dimensions.",
         "Determine size from dimensions"},
        {"enterprise_map_ckbox", "Take size from map.", from_map == 1,
         nt_swiz_enterprise_dbox_map_cb, "Determine the size of the network from user chosen map.",
         "Determine size from map"},
    };
    int top = 10;
    for (const auto &m : methods) {
        HuxT_Bbox box = nt_swiz_bbox(240, top, 240 + nt_swiz_str_pix_len(m.label) + 16, top + 22);
        nt_swiz_checkbox_add(dbox, m.name, &box, 1, m.label, m.on, m.action, m.help, m.short_help);
        // Each box starts 10 below the previous one: the first covers 10 to 32, the second 42 to
        // 64.
        top = box.y2 + 10;
    }
    nt_swiz_page_buttons_add(dbox, "Next", nt_swiz_enterprise_dbox_next_cb,
                             "Go to the next dialog box.", "Next dialog box", 1);
    return nt_swiz_page_done(data, NtC_Swiz_Page_Enterprise);
}

extern "C" int nt_swiz_enterprise_dbox_destroy(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_destroy(data, NtC_Swiz_Page_Enterprise);
}
extern "C" int nt_swiz_enterprise_dbox_open(NtT_Swiz_Data *data) {
    return nt_swiz_base_dbox_open(data, NtC_Swiz_Page_Enterprise);
}
extern "C" int nt_swiz_enterprise_dbox_close(NtT_Swiz_Data *data) {
    return nt_swiz_page_close(data, NtC_Swiz_Page_Enterprise, 0);
}

/* The two boxes as a pair of radio buttons showing from_map. */
static void sizing_boxes_set(HuxT_Dbox *dbox, int from_map) {
    // Both boxes are written from the one flag, the second with its negation, so exactly one of
    // them is on.
    nt_swiz_checkbox_set(dbox, "enterprise_map_ckbox", from_map);
    nt_swiz_checkbox_set(dbox, "enterprise_dim_ckbox", !from_map);
}

extern "C" int nt_swiz_enterprise_dbox_values_set(NtT_Swiz_Data *data) {
    sizing_boxes_set(data->dbox[NtC_Swiz_Page_Enterprise], data->state->from_map);
    return 1;
}

// Stores the choice and then redraws both boxes from it. Clicking the box that is already on
// therefore leaves it on, rather than leaving the pair with neither ticked.
static int sizing_choose(HuxT_Control *ctl, int from_map) {
    NtT_Swiz_Data *data = nt_swiz_ctl_data(ctl);
    data->state->from_map = from_map;
    sizing_boxes_set(Hux_Ctl_Owner(ctl), from_map);
    return 1;
}

extern "C" int nt_swiz_enterprise_dbox_dim_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_enterprise_dbox_dim_cb");
    return sizing_choose(ctl, 0);
}

// Only from_map changes. For Enterprise create_subnet stays 1 and zoom stays 0, so Finish still
// makes a new subnet and then puts the chosen map on it.
extern "C" int nt_swiz_enterprise_dbox_map_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_enterprise_dbox_map_cb");
    return sizing_choose(ctl, 1);
}

// The two box callbacks have already stored the method in the state, so there is nothing left to
// collect and the shared Next is enough.
extern "C" int nt_swiz_enterprise_dbox_next_cb(HuxT_Control *ctl) {
    KEL_FN("nt_swiz_enterprise_dbox_next_cb");
    return nt_swiz_base_dbox_next_cb(ctl);
}
