/*
** The computations of the Graph Operations dialog: the mean of every group
** of a statistic's values that share one abscissa (the same time in
** several runs), with its confidence interval at the graph's level.
*/
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "an_int.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "qel.h"

// Computes group means with confidence widths for a statistic, and edits graphs through dialogs:
// adding and removing statistics, removing graphs, setting heights, ranges, colours and labels,
// and showing an enumeration legend. A dialog works on a Zoneops_State holding copies of the
// graph's statistics; control handlers change the copies, and an_zoneops_apply writes them back by
// position. So code that changes a graph's statistics list must call
// an_zoneops_dbox_statistics_changed before the next Apply. The state belongs to the dialog once
// it is open and is freed by its destroy handler.
void an_zoneops_calc_ci(AnT_Vector *vector, int level) {
    KEL_FN("an_zoneops_calc_ci");
    if (!vector) return;
    // The level picks a pair of bounds further down, so it is forced into the range of the bounds
    // array; the clamped level is also the one recorded as computed.
    level = std::clamp(level, 0, KELC_CONFIDENCE_LEVELS - 1);
    const VeT_Vector &d = vector->data;
    struct Group {
        double x, mean, width;
    };
    std::vector<Group> groups;
    // Only neighbouring entries with exactly equal abscissae form a group. For abscissae 1, 1, 2,
    // 1 the groups are {1, 1}, {2} and {1}: the last 1 is not joined to the first two.
    for (int i = 0; d.ordinates && i < d.length;) {
        const double t = Ve_X(&d, i);
        int j = i;
        while (j + 1 < d.length && Ve_X(&d, j + 1) == t) j++;
        int n = 0;
        double sum = 0, squares = 0;
        for (int k = i; k <= j; k++) {
            const double v = d.ordinates[k];
            // Values that are not ordinary count neither in the sum nor in n, so they cannot spoil
            // the mean of the others.
            if (!Ve_Is_Ordinary(v)) continue;
            n++;
            sum += v;
            squares += v * v;
        }
        // A group with fewer than two ordinary values keeps the ordinate of its last entry, and
        // the width -1 marks that it has no interval.
        Group g{t, d.ordinates[j], -1.0};
        if (n >= 2) {
            g.mean = sum / n;
            /* One pass over the values: equal values can leave it a hair
            ** below 0, which is 0. */
            const double variance = std::max(0.0, squares / (n - 1) - g.mean * g.mean * n / (n - 1));
            // The bounds come in pairs, lower then upper, one pair for each level: level 2 is read
            // from entries 4 and 5. If the computation does not return 1, the mean stays and the
            // width remains -1.
            double bounds[2 * KELC_CONFIDENCE_LEVELS];
            if (Kel_Na_Confidence_Intvls(n, g.mean, variance, bounds) == 1)
                g.width = bounds[2 * level + 1] - bounds[2 * level];
        }
        groups.push_back(g);
        i = j + 1;
    }
    /* In abscissa order, each width staying with its group (a statistic
    ** out of time order gives its groups in the order met). */
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group &a, const Group &b) { return a.x < b.x; });
    const int count = static_cast<int>(groups.size());
    // The old results go before the new ones are built, and ci_computed stays 0 meanwhile. A
    // failed allocation therefore leaves the statistic marked as not computed, with no half-filled
    // data behind.
    Kel_Unimem_Free(vector->ci_widths);
    vector->ci_widths = nullptr;
    vector->ci_computed = 0;
    VeT_Vector &ci = vector->ci_data;
    Ve_Free(&ci);
    // A statistic without groups allocates nothing and is still marked as computed, with null
    // widths and no entries in ci_data.
    if (count > 0) {
        auto *widths = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, count * sizeof(double)));
        // The widths array and the vector must both be there before either is filled, since
        // widths[g] belongs to entry g of ci_data; if one step fails, both are given up.
        if (!widths || Ve_Alloc_Entries(&ci, count) != 1 || Ve_Time_Prepare(&ci, 1) != 1) {
            Kel_Unimem_Free(widths);
            Ve_Free(&ci);
            return;
        }
        for (int g = 0; g < count; g++) {
            ci.abscissae[g] = groups[g].x;
            ci.ordinates[g] = groups[g].mean;
            widths[g] = groups[g].width;
        }
        vector->ci_widths = widths;
        // The extrema are taken from the finished entries, so this has to follow the loop that
        // fills them.
        Ve_Set_Extrema(&ci);
    }
    vector->ci_computed = 1;
    vector->ci_level_computed = level;
}

/* ------------------------------------------------------------------------
** Graph operations the right-click menus and the result chooser call
*/
namespace {

void zone_window_refresh(AnT_Panel *panel) {
    if (panel && panel->window) Hux_Dbox_Refresh_Force(panel->window);
}
// Both ends are excluded, so a tolerance of 0 matches nothing, not even an equal value.
bool within(double value, double reference, double tolerance) {
    return value > reference - tolerance && value < reference + tolerance;
}

} // namespace

// Gives the graph a vertical range asked for by the user. Returns 1 when the range was changed and
// 0 when there is no graph or the request equals the present range within the tolerance.
int an_zoneops_ordinate_min_max_set(AnT_Zone *zone, double ord_min, double ord_max) {
    KEL_FN("an_zoneops_ordinate_min_max_set");
    if (!zone) return 0;
    // A thousandth of the data's height: for data from 0 to 100 the tolerance is 0.1, so 50.05
    // counts as 50. Exact comparison would not do, because the dialog's fields show bounds with
    // %g, which keeps six digits, and the text read back can differ slightly from the bound.
    const double tolerance = 0.001 * (zone->data_box.y1 - zone->data_box.y0);
    if (within(ord_min, zone->bounds_box.y0, tolerance) && within(ord_max, zone->bounds_box.y1, tolerance))
        return 0;
    zone->bounds_box.y0 = ord_min;
    zone->bounds_box.y1 = ord_max;
    // The copy is taken after the new bounds are stored, so it holds the requested range. The
    // autosize below is run only to learn the default range, and what it puts into the boxes is
    // undone afterwards.
    const AnT_Box bounds = zone->bounds_box, data = zone->data_box;
    an_zone_ordinate_autosize(zone, 0);
    // y_range_set becomes 0 when the request is the same as the default range, so typing the full
    // scale by hand counts as having no range of one's own.
    zone->y_range_set = within(ord_min, zone->bounds_box.y0, tolerance) &&
                                within(ord_max, zone->bounds_box.y1, tolerance)
                            ? 0
                            : 1;
    zone->bounds_box.y0 = bounds.y0;
    zone->bounds_box.y1 = bounds.y1;
    zone->data_box.y0 = data.y0;
    zone->data_box.y1 = data.y1;
    return 1;
}

// Removes one statistic from the graph and frees it. Returns -1 for a null graph or an index
// outside the list, otherwise 1; with refresh 0 the panel is neither redrawn nor recorded as
// changed.
int an_zoneops_trace_delete(AnT_Zone *zone, int index, int refresh) {
    KEL_FN("an_zoneops_trace_delete");
    if (!zone || index < 0 || index >= an_list_count(zone->vectors)) return -1;
    an_dealloc_vector(static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(zone->vectors, index)));
    AnT_Panel *panel = zone->panel;
    // The panel's extremes are renewed before the graph's range is worked out again, both without
    // the removed statistic. A range set by the user is dropped here too.
    if (panel) an_panel_abs_minmax_set(panel);
    an_zone_ordinate_autosize(zone, 1);
    zone->y_range_set = 0;
    if (panel) panel->just_opened = 1;
    // An open dialog matches its copies by position, and the positions after the removed statistic
    // have just moved down by one.
    an_zoneops_dbox_statistics_changed(zone);
    if (refresh && panel) {
        zone_window_refresh(panel);
        an_model_unsave_core(Amptr, panel, AnC_Unsave_Changed);
    }
    return 1;
}

/* The graph leaves its panel unless it is the only one: its height goes to
** the graph that takes its place (the one before it when it was the last),
** the graphs after it are renumbered and every open Graph Operations
** dialog retitled, its own dialog closes and it is freed with its
** statistics.  With refresh 1 the panel is redrawn and recorded as
** changed. */
int an_zoneops_zone_delete(AnT_Zone *zone, int refresh) {
    KEL_FN("an_zoneops_zone_delete");
    AnT_Panel *panel = zone ? zone->panel : nullptr;
    if (!panel || an_list_count(panel->zones) <= 1) return -1;
    const int at = Kel_Ll_Position_Of(panel->zones, zone);
    if (at < 0) return -1;
    // The pointer is cleared first, while the local copy keeps the dialog for its destruction
    // further down.
    HuxT_Dbox *dialog = zone->graph_dbox;
    zone->graph_dbox = nullptr;
    Kel_Ll_Delete_Position(panel->zones, at);
    const int n = an_list_count(panel->zones);
    // The list is already one shorter here. Of three graphs, removing index 1 makes the former
    // third the heir, now at index 1; removing index 2 leaves n = 2, so index 1 inherits.
    AnT_Zone *heir = an_panel_zone(panel, at < n ? at : n - 1);
    // The 12 pixels are added along with the height, so an heir of 100 that takes over a graph of
    // 100 becomes 212 high.
    if (zone->height > 0) heir->height += zone->height + 12;
    for (int g = 0; g < n; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        z->index = g;
        if (z->graph_dbox) {
            char title[32];
            std::snprintf(title, sizeof title, "Graph #%d", z->index + 1);
            Hux_Dbox_Title_Set(z->graph_dbox, title);
        }
    }
    // The dialog's destroy handler looks into the graph through its state, so the dialog has to go
    // before the graph is freed.
    if (dialog) Hux_Dbox_Destroy(dialog);
    zone->panel = nullptr;
    an_zone_contents_dealloc_core(zone, 0);
    panel->just_opened = 1;
    if (refresh) {
        zone_window_refresh(panel);
        an_model_unsave_core(Amptr, panel, AnC_Unsave_Changed);
    }
    return 1;
}

/* The chooser's handlers while it adds statistics to a graph; the client
** state is the graph. */
int an_zoneops_add_trace_chooser_show(void *, AnT_Panel *panel) {
    an_insert_panel(panel, 1);
    return 1;
}

// Merges the chosen panel into the panel of the graph, with that graph as the target. The client
// must be a graph that sits in a panel.
int an_zoneops_add_trace_chooser_add(void *client, AnT_Panel *panel) {
    auto *zone = static_cast<AnT_Zone *>(client);
    AnT_Panel *target = zone->panel;
    an_panel_merge(panel, target, zone, 0);
    target->just_opened = 1;
    if (target->window) {
        // The panel's window is activated in order to redraw it, so the dialog that had the focus
        // is remembered and made active again afterwards, unless it was that same window.
        HuxT_Dbox *active = Hux_Dbox_Focus_Get();
        Hux_Dbox_Activate(target->window);
        Hux_Dbox_Refresh_Force(target->window);
        if (active && active != target->window) {
            Hux_Dbox_Activate(active);
            Hux_Dbox_Refresh_Force(active);
        }
    }
    an_zoneops_dbox_statistics_changed(zone);
    an_model_unsave_core(Amptr, target, AnC_Unsave_Changed);
    return 1;
}

// Brings the Graph Operations dialog back to the front if the graph has one open, and takes its
// contents anew from the graph.
void an_zoneops_add_trace_chooser_close(void *client) {
    auto *zone = static_cast<AnT_Zone *>(client);
    if (!zone || !zone->graph_dbox) return;
    Hux_Dbox_Activate(zone->graph_dbox);
    Hux_Dbox_Refresh_Force(zone->graph_dbox);
    an_zoneops_dbox_state_update(zone->graph_dbox);
}

// Opens the chooser with the graph as client state, which is how the three handlers above know
// where the chosen statistics go. The chooser offers the graph's own kind.
void an_zoneops_add_trace(AnT_Zone *zone) {
    KEL_FN("an_zoneops_add_trace");
    if (!zone || !zone->panel) return;
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    HuxT_Dbox *chooser = an_chooser_dbox_open(corner, zone->kind, 63, nullptr, nullptr, zone,
                                              an_zoneops_add_trace_chooser_show,
                                              an_zoneops_add_trace_chooser_add,
                                              an_zoneops_add_trace_chooser_close);
    // The chooser is made dependent on the panel's window, because its handlers use the graph
    // shown there.
    if (chooser && zone->panel->window)
        Hux_Sensarea_Depend_Register(Hux_Dbox_Sensarea_Get(zone->panel->window),
                                     Hux_Dbox_Ptr_To_Area_Index(chooser));
}

/* ------------------------------------------------------------------------
** What the dialogs of panels and graphs share
*/
HuxT_Bbox an_ctl_box(const AnT_Ctl_Row *r) { return {r->x0, r->y0, r->x1, r->y1}; }
// Gives an empty string for a control without text, so callers never meet a null. The pointer is
// the control's own data; field_text below copies it into a string before it is used further.
const char *an_ctl_text(HuxT_Dbox *d, const char *name) {
    const char *t = static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, name)));
    return t ? t : "";
}
void an_ctl_text_set(HuxT_Dbox *d, const char *name, const char *text) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, name);
    Hux_Ctl_Data_Set(c, const_cast<char *>(text));
    Hux_Ctl_Refresh(c);
}
// The number travels in the pointer-sized data slot of the control, not as an address. Check boxes
// and popups both use this, and check_get reads a box back by testing the slot for null. The
// control is not refreshed here.
void an_ctl_value_set(HuxT_Dbox *d, const char *name, int value) {
    Hux_Ctl_Data_Set(Hux_Dbox_Ctl_Get(d, name), reinterpret_cast<void *>(static_cast<intptr_t>(value)));
}
// The caller destroys the list. It is null if it could not be created, and the loop then appends
// nothing.
KelT_Textlist *an_textlist_of(const char *const *items, int n) {
    KelT_Textlist *t = Kel_Textlist_Create();
    for (int i = 0; t && i < n; i++) Kel_Textlist_Append(t, items[i]);
    return t;
}
// Takes a null control and hands null back, so that a create call can be passed in directly. Null
// also comes back when the dialog refuses the control, and callers must then leave the control
// alone.
HuxT_Control *an_dbox_ctl_add(HuxT_Dbox *d, HuxT_Control *c, const char *tooltip) {
    if (!c) return nullptr;
    if (tooltip) Hux_Ctl_Strings_Set(c, "", tooltip, nullptr, nullptr);
    return Hux_Dbox_Ctl_Add(d, c) == 1 ? c : nullptr;
}

/* ------------------------------------------------------------------------
** The Graph Operations dialog.  It edits copies of the graph's statistics,
** matched to them by position; the copies are taken anew whenever the
** graph's statistics list changes while the dialog is open (a statistic
** removed, statistics merged or added), so that an Apply never writes one
** statistic's labels, colour or style onto another.
*/
namespace {

constexpr int kNameParts = 6;

// What the dialog may change of one statistic. A default one, with empty texts and zeros, also
// fills the controls when the graph has no statistic.
struct Trace_Copy {
    int color = 0;
    int draw_style = 0;
    std::string title;
    std::string part[kNameParts];
    int show[kNameParts] = {};
};

// The state behind one open dialog. The graph, panel and model are only pointed to; the copies are
// owned here.
struct Zoneops_State {
    AnT_Zone *zone = nullptr;
    AnT_Panel *panel = nullptr;
    int bg_color = 0;
    int show_ci = 0;
    // Entry i stands for statistic i of the graph, in list order.
    std::vector<Trace_Copy> copies;
    // The item selected in the statistics popup. It is 0 even when there are no copies, so reach
    // the copy through current_copy, which checks the range.
    int current = 0;
    AnT_Model *model = nullptr;
};

/* The six name parts of a statistic with their controls. */
struct Name_Part {
    // Pointers to members let one loop read and write all the name parts, so a handler needs no
    // branch for each part.
    char *AnT_Vector::*text;
    int AnT_Vector::*show;
    const char *field, *check;
};
// The position in this table is also the index into part and show of Trace_Copy. The controls are
// found by name, so a name here must match the one in the control tables below.
const Name_Part kParts[kNameParts] = {
    {&AnT_Vector::file_name, &AnT_Vector::show_file, "f_file_label", "c_file_label"},
    {&AnT_Vector::report_name, &AnT_Vector::show_report, "f_report_label", "c_report_label"},
    {&AnT_Vector::object_name, &AnT_Vector::show_object, "f_object_label", "c_object_label"},
    {&AnT_Vector::stat_name, &AnT_Vector::show_stat, "f_stat_label", "c_stat_label"},
    {&AnT_Vector::annotation, &AnT_Vector::show_annotation, "f_annot_label", "c_annot_label"},
    {&AnT_Vector::parameter, &AnT_Vector::show_parameter, "f_par_label", "c_par_label"},
};

using Ctl_Row = AnT_Ctl_Row;

// Each row gives the control's name, its box as x0, y0, x1, y1 within the dialog, its style, text
// and tooltip. The two rows with an empty text are created only when HuxS_Imp_Mono is set;
// otherwise colour swatches are drawn in their place.
const Ctl_Row anl_zoneops_label[] = {
    {"l_trace_label", 10, 40, 100, 64, 2, "Custom Title:", nullptr},
    {"l_file_label", 10, 70, 100, 94, 2, "File:", nullptr},
    {"l_report_label", 10, 100, 100, 124, 2, "Report:", nullptr},
    {"l_object_label", 10, 130, 100, 154, 2, "Object:", nullptr},
    {"l_stat_label", 10, 160, 100, 184, 2, "Statistic:", nullptr},
    {"l_annot_label", 10, 190, 100, 214, 2, "Annotation:", nullptr},
    {"l_par_label", 10, 220, 100, 244, 2, "Parameter:", nullptr},
    {"l_cur_trace_color", 315, 250, 350, 274, 1, "", nullptr},
    {"l_trace_draw_style", 10, 250, 100, 274, 2, "Draw Style:", nullptr},
    {"l_cur_panel_color", 315, 370, 350, 394, 1, "", nullptr},
    {"l_ord_min", 10, 310, 100, 334, 2, "Vertical Min:", nullptr},
    {"l_ord_max", 10, 340, 100, 364, 2, "Vertical Max:", nullptr},
    {"l_zone_h", 10, 370, 100, 394, 2, "Height (pixels):", nullptr},
};
// The order counts: an_zoneops_template_create gives the first seven rows the label edit handler,
// and the last three are read only when changes are applied. A new label field belongs before
// f_ord_min, and the 7 must change with it.
const Ctl_Row anl_zoneops_field[] = {
    {"f_trace_label", 108, 40, 350, 64, 0, "", nullptr},
    {"f_file_label", 108, 70, 285, 94, 0, "", nullptr},
    {"f_report_label", 108, 100, 285, 124, 0, "", nullptr},
    {"f_object_label", 108, 130, 285, 154, 0, "", nullptr},
    {"f_stat_label", 108, 160, 285, 184, 0, "", nullptr},
    {"f_annot_label", 108, 190, 285, 214, 0, "", nullptr},
    {"f_par_label", 108, 220, 285, 244, 0, "", nullptr},
    {"f_ord_min", 108, 310, 230, 334, 0, "", nullptr},
    {"f_ord_max", 108, 340, 230, 364, 0, "", nullptr},
    {"f_zone_h", 108, 370, 230, 394, 0, "", nullptr},
};
// The rows run in step with the popups array in an_zoneops_template_create, which supplies items
// and handler by index.
const Ctl_Row anl_zoneops_popup[] = {
    {"p_trace_active", 10, 10, 350, 34, 0, nullptr, "Specify Statistic"},
    {"p_trace_draw_style", 108, 250, 230, 274, 0, nullptr, "Specify Statistic Draw Style"},
    {"p_confidence_interval", 238, 400, 350, 424, 0, nullptr, "Specify Confidence Interval"},
};
// The rows run in step with button_procs in an_zoneops_template_create: moving a row without its
// procedure would give a button another button's action.
const Ctl_Row anl_zoneops_button[] = {
    {"b_trace_color", 238, 250, 310, 274, 0, "Set Color", "Set Statistic Color"},
    {"b_restore_ord", 238, 310, 350, 334, 0, "Full Scale", "Restore Default Vertical Range"},
    {"b_dict_legend", 238, 340, 350, 364, 0, "Legend", "Show Enumeration Dictionary Legend"},
    {"b_panel_color", 238, 370, 310, 394, 0, "Set Color", "Set Graph's Background Color"},
    {"b_reset_panel", 122, 460, 192, 484, 0, "Apply", "Apply Changes Now"},
    {"b_ok", 281, 460, 350, 484, 0, "OK", "Accept Changes"},
    {"b_cancel", 202, 460, 271, 484, 0, "Cancel", "Cancel Changes"},
};
const Ctl_Row anl_zoneops_checkbox[] = {
    {"c_file_label", 295, 70, 350, 94, 0, "Show", "Show File Label"},
    {"c_report_label", 295, 100, 350, 124, 0, "Show", "Show Report Label"},
    {"c_object_label", 295, 130, 350, 154, 0, "Show", "Show Object Label"},
    {"c_stat_label", 295, 160, 350, 184, 0, "Show", "Show Statistic Label"},
    {"c_annot_label", 295, 190, 350, 214, 0, "Show", "Show Annotation Label"},
    {"c_par_label", 295, 220, 350, 244, 0, "Show", "Show Parameter Label"},
    {"c_show_m_and_ci", 35, 400, 180, 424, 0, "Show Confidence Interval", "Show Confidence Interval"},
};
// The position in this list is the confidence level stored in the graph, so item 2, "95%", is
// level 2.
const char *const anl_zoneops_conf_ints[] = {"80%", "90%", "95%", "98%", "99%"};

Zoneops_State *zstate(HuxT_Dbox *d) { return static_cast<Zoneops_State *>(Hux_Dbox_State_Get(d)); }
Zoneops_State *zstate(HuxT_Control *c) { return zstate(Hux_Ctl_Owner(c)); }
HuxT_Control *ctl(HuxT_Dbox *d, const char *name) { return Hux_Dbox_Ctl_Get(d, name); }
std::string field_text(HuxT_Dbox *d, const char *name) { return an_ctl_text(d, name); }
void field_set(HuxT_Dbox *d, const char *name, const char *text) { an_ctl_text_set(d, name, text); }
void check_set(HuxT_Dbox *d, const char *name, int on) { an_ctl_value_set(d, name, on ? 1 : 0); }
void popup_set(HuxT_Dbox *d, const char *name, int item) { an_ctl_value_set(d, name, item); }
int check_get(HuxT_Control *c) { return Hux_Ctl_Data_Get(c) ? 1 : 0; }
// Null when there is no state or the selection lies outside the copies, as in a graph without
// statistics. The edit handlers rely on this to do nothing in that case.
Trace_Copy *current_copy(Zoneops_State *st) {
    return st && st->current >= 0 && st->current < static_cast<int>(st->copies.size()) ? &st->copies[st->current]
                                                                                       : nullptr;
}
const char *color_name(int color) {
    return color >= 0 && color < QELC_COLOR_COUNT ? QelS_Color_Names[color] : "";
}
/* The leading number of a text, 0 when there is none. */
double leading_number(const std::string &t) {
    char *end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    return end == t.c_str() ? 0 : v;
}

/* The dialog whose colour palette is open; the palette goes with it. */
HuxT_Dbox *g_palette_dialog = nullptr;

// Does nothing when the open palette belongs to another dialog, so closing one Graph Operations
// dialog leaves another's palette alone.
void palette_end(HuxT_Dbox *d) {
    if (g_palette_dialog != d) return;
    g_palette_dialog = nullptr;
    Hux_Pal_Close();
    Hux_Dealloc_State();
}

} // namespace

void an_zoneops_dbox_ctl_enable(HuxT_Control *c, int flag) {
    if (flag) Hux_Ctl_Enable(c);
    else Hux_Ctl_Disable(c);
}

// The argument current tells whether there is a statistic to edit. The level popup follows the
// dialog's own show_ci, not the graph's, so it reacts before anything is applied.
void an_zoneops_dbox_ctls_enable(HuxT_Dbox *d, int current) {
    Zoneops_State *st = zstate(d);
    if (!st) return;
    an_zoneops_dbox_ctl_enable(ctl(d, "b_trace_color"), current);
    an_zoneops_dbox_ctl_enable(ctl(d, "c_show_m_and_ci"), 1);
    an_zoneops_dbox_ctl_enable(ctl(d, "p_confidence_interval"), st->show_ci);
    an_zoneops_dbox_ctl_enable(ctl(d, "f_trace_label"), current);
    // The Show boxes of the name parts can be used only while the custom title is empty. The title
    // is read from the field itself, so the field must be filled before this is called.
    const bool untitled = field_text(d, "f_trace_label").empty();
    for (const Name_Part &p : kParts) {
        an_zoneops_dbox_ctl_enable(ctl(d, p.field), current);
        an_zoneops_dbox_ctl_enable(ctl(d, p.check), current && untitled);
    }
}

// Loads the selected copy into the controls. Nothing has to be saved from the statistic shown
// before, because the edit handlers put each change into its copy at once.
int an_zoneops_current_trace_set(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Zoneops_State *st = zstate(d);
    if (!st) return 0;
    st->current = Hux_Ctl_Popup_Current_Get(c);
    Hux_Ctl_Focus_Set(c);
    const Trace_Copy none;
    const Trace_Copy *copy = current_copy(st);
    const Trace_Copy &t = copy ? *copy : none;
    field_set(d, "f_trace_label", t.title.c_str());
    for (int k = 0; k < kNameParts; k++) {
        field_set(d, kParts[k].field, t.part[k].c_str());
        check_set(d, kParts[k].check, t.show[k]);
    }
    popup_set(d, "p_trace_draw_style", t.draw_style);
    // With HuxS_Imp_Mono set the colour is given by name in a label; otherwise the whole dialog is
    // redrawn so that its draw handler paints the swatch in the new colour.
    if (HuxS_Imp_Mono) {
        HuxT_Control *l = ctl(d, "l_cur_trace_color");
        Hux_Ctl_Label_Set(l, copy ? color_name(copy->color) : "");
        Hux_Ctl_Refresh(l);
    } else {
        Hux_Dbox_Refresh_Force(d);
    }
    return 0;
}

// Rebuilds the copies and controls from the graph, so edits not yet applied are lost. It runs when
// the dialog opens, after an accepted Apply, when the statistics change and when the chooser
// closes.
void an_zoneops_dbox_state_update(HuxT_Dbox *d) {
    KEL_FN("an_zoneops_dbox_state_update");
    Zoneops_State *st = zstate(d);
    if (!st || !st->zone) return;
    AnT_Zone *zone = st->zone;
    st->copies.clear();
    const int count = an_list_count(zone->vectors);
    KelT_Textlist *labels = Kel_Textlist_Create();
    for (int i = 0; i < count; i++) {
        const AnT_Vector *v = an_zone_vector(zone, i);
        Trace_Copy t;
        t.color = v->color;
        t.draw_style = v->draw_style;
        t.title = v->vert_label ? v->vert_label : "";
        for (int k = 0; k < kNameParts; k++) {
            const char *part = v->*kParts[k].text;
            // A missing part becomes an empty string here, and an_zoneops_apply turns an empty
            // string back into null.
            t.part[k] = part ? part : "";
            t.show[k] = v->*kParts[k].show;
        }
        st->copies.push_back(std::move(t));
        char label[AnC_Text_Size] = "";
        an_panel_draw_ordinate_label_determine(zone, an_zone_vector(zone, i), label);
        if (labels) Kel_Textlist_Append(labels, label);
    }
    if (labels && count == 0) Kel_Textlist_Append(labels, "(none)");
    HuxT_Control *active = ctl(d, "p_trace_active");
    const int current = Hux_Ctl_Popup_Current_Get(active);
    // The selection stays at its position if that still exists, otherwise it goes to the first.
    // With item 3 selected and three statistics left, 3 < 3 fails and item 0 is taken.
    st->current = current >= 0 && current < count ? current : 0;
    // The items and the selection must be in place before an_zoneops_current_trace_set is called
    // below, because it asks the popup which statistic is current.
    Hux_Ctl_Popup_Items_Set(active, labels, st->current);
    Kel_Textlist_Destroy(labels);
    an_zoneops_dbox_ctl_enable(active, count > 0);
    st->bg_color = zone->bg_color;
    an_zoneops_dbox_ctl_enable(ctl(d, "b_dict_legend"), an_panel_zone_dict_get(zone) != nullptr);
    st->show_ci = zone->show_ci;
    if (count > 0) popup_set(d, "p_confidence_interval", zone->ci_level);
    char number[64];
    std::snprintf(number, sizeof number, "%g", zone->bounds_box.y0);
    field_set(d, "f_ord_min", number);
    std::snprintf(number, sizeof number, "%g", zone->bounds_box.y1);
    field_set(d, "f_ord_max", number);
    std::snprintf(number, sizeof number, "%d", zone->height);
    field_set(d, "f_zone_h", number);
    if (count > 0) check_set(d, "c_show_m_and_ci", st->show_ci);
    if (HuxS_Imp_Mono) Hux_Ctl_Label_Set(ctl(d, "l_cur_panel_color"), color_name(st->bg_color));
    an_zoneops_current_trace_set(active);
    // This comes after the fields are loaded, since whether the Show boxes are enabled depends on
    // the title just placed in its field.
    an_zoneops_dbox_ctls_enable(d, count > 0);
    // During opening the dialog is not shown yet, and an_zoneops_dbox_open shows it itself.
    if (Hux_Dbox_Is_Shown(d)) Hux_Dbox_Refresh_Force(d);
}

void an_zoneops_dbox_statistics_changed(AnT_Zone *zone) {
    if (zone && zone->graph_dbox) an_zoneops_dbox_state_update(zone->graph_dbox);
}

// Shared by the custom title and the name part fields; the control's name decides where the text
// goes. Only the copy changes, and the graph keeps its labels until Apply or OK.
int an_zoneops_label_edit(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Trace_Copy *copy = current_copy(zstate(d));
    if (!copy) return 0;
    std::string text = field_text(d, Hux_Ctl_Name_Get(c));
    // The copy is cut to AnC_Text_Max characters, whatever the length typed.
    if (text.size() > AnC_Text_Max) text.resize(AnC_Text_Max);
    const std::string name = Hux_Ctl_Name_Get(c);
    if (name == "f_trace_label") copy->title = text;
    for (int k = 0; k < kNameParts; k++)
        if (name == kParts[k].field) copy->part[k] = text;
    Hux_Ctl_Refresh(c);
    // Typing the first character of a title, or deleting the last one, switches the Show boxes off
    // or on.
    if (name == "f_trace_label") an_zoneops_dbox_ctls_enable(d, 1);
    return 0;
}

int an_zoneops_label_show(HuxT_Control *c) {
    Trace_Copy *copy = current_copy(zstate(c));
    if (!copy) return 0;
    const std::string name = Hux_Ctl_Name_Get(c);
    for (int k = 0; k < kNameParts; k++)
        if (name == kParts[k].check) copy->show[k] = check_get(c);
    return 0;
}

int an_zoneops_draw_style_set(HuxT_Control *c) {
    if (Trace_Copy *copy = current_copy(zstate(c))) copy->draw_style = Hux_Ctl_Popup_Current_Get(c);
    return 0;
}

// The flag is flipped, not read from the box, so box and flag have to start out equal. The graph
// itself is not touched until the changes are applied.
int an_zoneops_show_m_and_ci(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Zoneops_State *st = zstate(d);
    if (!st) return 0;
    st->show_ci = !st->show_ci;
    an_zoneops_dbox_ctl_enable(ctl(d, "p_confidence_interval"), st->show_ci);
    return 0;
}

// Shows the colours now held in the dialog's state, and does not close the palette itself. Both
// the palette's cancel and its OK procedures run it first and then call palette_end.
void an_zone_colorops_palette_cancel(void) {
    HuxT_State *s = Hux_State_Ptr();
    HuxT_Dbox *d = s ? static_cast<HuxT_Dbox *>(s->client) : nullptr;
    // The dialog is used only if it is the one recorded as owning the palette; a different or
    // absent one ends the call.
    Zoneops_State *st = d && d == g_palette_dialog ? zstate(d) : nullptr;
    if (!st) return;
    if (HuxS_Imp_Mono) {
        const Trace_Copy *copy = current_copy(st);
        Hux_Ctl_Label_Set(ctl(d, "l_cur_panel_color"), color_name(st->bg_color));
        Hux_Ctl_Label_Set(ctl(d, "l_cur_trace_color"), copy ? color_name(copy->color) : "");
        Hux_Ctl_Refresh(ctl(d, "l_cur_panel_color"));
        Hux_Ctl_Refresh(ctl(d, "l_cur_trace_color"));
    } else {
        Hux_Dbox_Refresh_Force(d);
    }
}

namespace {

/* The palette's cancel: the close steps, then the palette goes. */
void zone_palette_cancel(void) {
    HuxT_State *s = Hux_State_Ptr();
    an_zone_colorops_palette_cancel();
    if (s) palette_end(static_cast<HuxT_Dbox *>(s->client));
}

// The palette's top left corner is put 20 pixels to the right of the dialog and dy below its top,
// and the selection starts at the colour given.
void zone_palette_open(HuxT_Control *c, int color, const char *title, int dy, HuxT_Proc ok) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    if (!zstate(d)) return;
    palette_end(g_palette_dialog); /* one palette at a time */
    HuxT_State *s = Hux_Alloc_State();
    if (!s) return;
    // The palette procedures take no arguments, so the dialog travels as the client of this
    // allocated state. It must be set before the palette opens.
    s->client = d;
    g_palette_dialog = d;
    HuxS_Sel_Color = color;
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(d, &b);
    Hux_Pal_Open(ok, zone_palette_cancel, Hux_Point_Pack(b.x2 + 20, b.y1 + dy), title);
}

/* The OK procedures: the colour chosen, the close steps, the palette gone. */
template <void (*Take)(Zoneops_State *, int)>
void zone_palette_ok(void) {
    HuxT_State *s = Hux_State_Ptr();
    HuxT_Dbox *d = s ? static_cast<HuxT_Dbox *>(s->client) : nullptr;
    if (!d || d != g_palette_dialog) return;
    // The colour goes into the dialog's state first, so that the redraw in the next step already
    // shows it. palette_end comes last because it gives up the state from which the dialog was
    // found.
    Take(zstate(d), HuxS_Sel_Color);
    an_zone_colorops_palette_cancel();
    palette_end(d);
}
void take_trace_color(Zoneops_State *st, int color) {
    if (Trace_Copy *copy = current_copy(st)) copy->color = color;
}
void take_bg_color(Zoneops_State *st, int color) {
    if (st) st->bg_color = color;
}

} // namespace

// The palette needs plain procedures without arguments, so each target of a colour gets its own
// instance of the template.
void an_traceops_color_set(void) { zone_palette_ok<take_trace_color>(); }
void an_zoneops_set_color(void) { zone_palette_ok<take_bg_color>(); }

int an_zoneops_trace_color(HuxT_Control *c) {
    const Trace_Copy *copy = current_copy(zstate(c));
    if (copy) zone_palette_open(c, copy->color, "Statistic Color", 68, an_traceops_color_set);
    return 0;
}

int an_zoneops_panel_color(HuxT_Control *c) {
    if (Zoneops_State *st = zstate(c)) zone_palette_open(c, st->bg_color, "Panel Colors", 236, an_zoneops_set_color);
    return 0;
}

// Draw handler of the dialog: paints the colour swatches and the two grooves between its sections.
// The swatch boxes lie where the two colour name labels stand when HuxS_Imp_Mono is set.
int an_zoneops_show_color_swatches(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    Zoneops_State *st = zstate(d);
    if (!st) return 0;
    // The frame always differs from the fill: colour 63 gets frame 0 and any other colour gets
    // frame 63.
    auto frame_of = [](int color) { return color == 63 ? 0 : 63; };
    const Trace_Copy *copy = current_copy(st);
    HuxT_Rect trace{315, 253, 35, 18}, back{315, 373, 35, 18};
    if (HuxS_Imp_Mono) {
        Hux_Dbox_Draw_Filled_Rect(d, &trace, 0, 1);
        Hux_Dbox_Draw_Filled_Rect(d, &back, 0, 1);
    } else {
        if (copy) Hux_Dbox_Draw_Filled_Rect(d, &trace, copy->color, frame_of(copy->color));
        else Hux_Dbox_Draw_Filled_Rect(d, &trace, HuxI_Color_Control_Fore, HuxI_Color_Control_Back);
        Hux_Dbox_Draw_Filled_Rect(d, &back, st->bg_color, frame_of(st->bg_color));
    }
    Hux_Dbox_Draw_Horiz_Groove(290);
    Hux_Dbox_Draw_Horiz_Groove(440);
    return 0;
}

// Puts the default vertical range into the two fields without changing the graph. The autosize
// overwrites the graph's boxes, so their vertical bounds are saved before and put back after; the
// range takes effect only with Apply or OK.
int an_zoneops_restore_ord_btn(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Zoneops_State *st = zstate(d);
    if (!st) return 0;
    AnT_Zone *z = st->zone;
    const AnT_Box bounds = z->bounds_box, data = z->data_box;
    an_zone_ordinate_autosize(z, 0);
    char number[64];
    std::snprintf(number, sizeof number, "%g", z->bounds_box.y0);
    field_set(d, "f_ord_min", number);
    std::snprintf(number, sizeof number, "%g", z->bounds_box.y1);
    field_set(d, "f_ord_max", number);
    z->bounds_box.y0 = bounds.y0;
    z->bounds_box.y1 = bounds.y1;
    z->data_box.y0 = data.y0;
    z->data_box.y1 = data.y1;
    return 0;
}

// Sets the graph's height and spreads the rest over the other graphs, widening the window's height
// only if needed. Returns -1, with nothing changed, for a height below 12 or a dialog without
// state, otherwise 1.
int an_zoneops_newheight_attempt_set(HuxT_Dbox *d, int new_height) {
    Zoneops_State *st = zstate(d);
    if (!st || new_height < 12) return -1;
    AnT_Zone *zone = st->zone;
    AnT_Panel *panel = st->panel;
    const int n = an_list_count(panel->zones);
    const long long h = zone->height;
    // Moves only the bottom edge; a negative amount makes the window lower, which happens when the
    // only graph shrinks.
    auto grow_window = [&](long long by) {
        HuxT_Bbox b{};
        Hux_Dbox_Bounds_Get(panel->window, &b);
        b.y2 = static_cast<int>(b.y2 + by);
        Hux_Dbox_Bounds_Set(panel->window, &b);
    };
    if (n == 1) {
        if (panel->window) grow_window(new_height - h);
        zone->height = new_height;
        return 1;
    }
    long long total = 0;
    for (int g = 0; g < n; g++) total += an_panel_zone(panel, g)->height;
    const long long gaps = 12LL * (n - 1);
    // The least that is needed: the new height plus 12 pixels for each other graph. With heights
    // 50 and 50 and a new height of 200, room is 212, so the window grows by 112 and the other
    // graph ends at 12.
    const long long room = new_height + gaps;
    if (total < room) {
        if (panel->window) grow_window(room - total);
        total = room;
    }
    // The height the other graphs have above their minimum of 12. It is 0 when each of them is
    // already at 12, and the loop then leaves them there and does not divide.
    const long long divisor = total - h - gaps;
    for (int g = 0; g < n; g++) {
        AnT_Zone *other = an_panel_zone(panel, g);
        if (other == zone) continue;
        // Each graph keeps its proportion of the spare height. For three graphs of 100 with the
        // first set to 150, the others get (300 - 150 - 24) * 88 / 176 = 63, plus 12 is 75, and
        // the total stays 300. The products are formed in long long so that large heights do not
        // overflow an int.
        const long long share = divisor == 0 ? 0 : (total - new_height - gaps) * (other->height - 12) / divisor;
        other->height = static_cast<int>(share + 12);
    }
    zone->height = new_height;
    return 1;
}

// Goes back to the default vertical range and forgets the one set by the user. The control serves
// only to find the dialog, so any of its controls will do.
void an_zoneops_set_data(HuxT_Control *c) {
    Zoneops_State *st = zstate(c);
    if (!st) return;
    an_zone_ordinate_autosize(st->zone, 1);
    st->zone->y_range_set = 0;
}

// Takes the level from the popup into the graph and works out the vertical range again. The model
// is marked as neither saved nor backed up, because the level is part of what the graph shows.
void an_zoneops_set_conf_ints(HuxT_Control *c) {
    Zoneops_State *st = zstate(c);
    if (!st) return;
    st->zone->ci_level = std::clamp(Hux_Ctl_Popup_Current_Get(c), 0, KELC_CONFIDENCE_LEVELS - 1);
    an_zone_ordinate_autosize(st->zone, 1);
    st->zone->y_range_set = 0;
    if (st->model) {
        st->model->saved = 0;
        st->model->backed_up = 0;
    }
}

/* 1 when everything was carried over, -1 when the height was refused. */
int an_zoneops_apply(HuxT_Dbox *d) {
    KEL_FN("an_zoneops_apply");
    Zoneops_State *st = zstate(d);
    if (!st) return -1;
    AnT_Zone *zone = st->zone;
    const std::string height = field_text(d, "f_zone_h");
    // The height is tried first because it is the one value that can be refused; a text like
    // "120px" or a height under 12 stops here, before any label, colour or range has been written
    // to the graph.
    if (!Kel_Str_Is_Integer_Strict(height.c_str()) ||
        an_zoneops_newheight_attempt_set(d, Kel_Str_To_Int(height.c_str())) != 1) {
        Hux_Msg(2, "Invalid value for graph height", nullptr, nullptr);
        Hux_Ctl_Focus_Set(ctl(d, "f_zone_h"));
        return -1;
    }
    // The smaller of the two counts keeps both indexes within their lists.
    const int count = std::min(an_list_count(zone->vectors), static_cast<int>(st->copies.size()));
    for (int i = 0; i < count; i++) {
        AnT_Vector *v = an_zone_vector(zone, i);
        const Trace_Copy &t = st->copies[i];
        v->color = t.color;
        v->draw_style = t.draw_style;
        // An empty field clears the text to null, so that a statistic has either a real text or
        // none.
        Kel_Str_Dyn_Replace(&v->vert_label, t.title.empty() ? nullptr : t.title.c_str());
        for (int k = 0; k < kNameParts; k++) {
            Kel_Str_Dyn_Replace(&(v->*kParts[k].text), t.part[k].empty() ? nullptr : t.part[k].c_str());
            v->*kParts[k].show = t.show[k];
        }
    }
    an_zoneops_ordinate_min_max_set(zone, leading_number(field_text(d, "f_ord_min")),
                                    leading_number(field_text(d, "f_ord_max")));
    zone->bg_color = st->bg_color;
    HuxT_Control *levels = ctl(d, "p_confidence_interval");
    // A new level counts only while intervals are shown. With them switched off before and after,
    // choosing another level in the popup leaves the graph's level as it was.
    if (st->show_ci != zone->show_ci || (st->show_ci && Hux_Ctl_Popup_Current_Get(levels) != zone->ci_level)) {
        zone->show_ci = st->show_ci;
        if (zone->show_ci) an_zoneops_set_conf_ints(levels);
        else an_zoneops_set_data(levels);
    }
    // The layout is requested before the window is redrawn, since heights and labels may have
    // changed.
    st->panel->layout_request = 1;
    if (st->panel->window) Hux_Dbox_Refresh_Force(st->panel->window);
    Hux_Dbox_Refresh_Force(d);
    return 1;
}

/* Apply, then the dialog taken anew from the graph; a refused height
** keeps the dialog as the user left it, so that no edit is lost. */
int an_zoneops_panel_reset(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    if (an_zoneops_apply(d) == 1) an_zoneops_dbox_state_update(d);
    return 0;
}

int an_zoneops_ok(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Zoneops_State *st = zstate(d);
    if (!st) return 0;
    Hux_Dbox_Hide(d);
    an_zoneops_apply(d);
    st->zone->graph_dbox = nullptr;
    // The state is freed by the destroy handler, so this last use of st has to come before the
    // dialog is destroyed.
    an_model_unsave_core(st->model, st->panel, AnC_Unsave_Changed);
    Hux_Dbox_Destroy(d);
    return 0;
}

// Edits live only in the dialog's state, so destroying the dialog discards them. What an earlier
// Apply wrote to the graph stays.
int an_zoneops_cancel(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    if (Zoneops_State *st = zstate(d)) st->zone->graph_dbox = nullptr;
    Hux_Dbox_Destroy(d);
    return 0;
}

// The one place where the state of an opened dialog is freed, whichever way the dialog goes.
int an_zoneops_dbox_destroy_event(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    Zoneops_State *st = zstate(d);
    if (!st) return 0;
    palette_end(d);
    // The graph's pointer is cleared only if it still names this dialog; deleting a graph or
    // pressing OK or Cancel has cleared it already.
    if (st->zone && st->zone->graph_dbox == d) st->zone->graph_dbox = nullptr;
    // The dialog's pointer is cleared before the delete, so that a handler called later finds no
    // state and returns.
    Hux_Dbox_State_Set(d, nullptr);
    delete st;
    return 0;
}

// Builds the dialog with its controls from the tables, but does not attach the state;
// an_zoneops_dbox_open does that. Returns null only when the dialog itself cannot be created; a
// control that fails is left out.
HuxT_Dbox *an_zoneops_template_create(void *state) {
    auto *st = static_cast<Zoneops_State *>(state);
    HuxT_Bbox win{0, 0, 0, 0};
    if (st->panel->window) Hux_Dbox_Bounds_Get(st->panel->window, &win);
    /* Beside the window, level with its top, as large as its controls. */
    const HuxT_Bbox box{win.x2 + 10, win.y1, win.x2 + 10 + 360, win.y1 + 494};
    HuxT_Dbox *d = Hux_Dbox_Create(nullptr, &box, 2069, nullptr);
    if (!d) return nullptr;
    Hux_Dbox_Help_Card_Set(d, "edit_graph");
    auto add = [&](HuxT_Control *c, const char *tooltip) { return an_dbox_ctl_add(d, c, tooltip); };
    for (const Ctl_Row &r : anl_zoneops_label) {
        const bool mono_only = !std::strcmp(r.name, "l_cur_trace_color") || !std::strcmp(r.name, "l_cur_panel_color");
        if (mono_only && !HuxS_Imp_Mono) continue;
        const HuxT_Bbox b = an_ctl_box(&r);
        add(Hux_Ctl_Label_Create(r.name, &b, r.style, r.text), nullptr);
    }
    // In the order of the rows of anl_zoneops_button.
    const HuxT_Ctl_Proc button_procs[] = {an_zoneops_trace_color, an_zoneops_restore_ord_btn,
                                          an_zoneops_enum_legend_show, an_zoneops_panel_color,
                                          an_zoneops_panel_reset, an_zoneops_ok, an_zoneops_cancel};
    for (size_t i = 0; i < std::size(anl_zoneops_button); i++) {
        const Ctl_Row &r = anl_zoneops_button[i];
        const HuxT_Bbox b = an_ctl_box(&r);
        HuxT_Control *c = add(Hux_Ctl_Button_Create(r.name, &b, r.style, r.text, button_procs[i]), r.tooltip);
        if (c && !std::strcmp(r.name, "b_ok")) Hux_Dbox_Ctl_Default_Set(d, c);
    }
    for (size_t i = 0; i < std::size(anl_zoneops_field); i++) {
        const Ctl_Row &r = anl_zoneops_field[i];
        const HuxT_Bbox b = an_ctl_box(&r);
        HuxT_Control *c = add(Hux_Ctl_Edit_Field_Create(r.name, &b, r.style, ""), nullptr);
        if (c && i < 7) Hux_Ctl_Action_Set(c, 8, an_zoneops_label_edit);
    }
    for (const Ctl_Row &r : anl_zoneops_checkbox) {
        const HuxT_Bbox b = an_ctl_box(&r);
        HuxT_Control *c = add(Hux_Ctl_Checkbox_Create(r.name, &b, r.style, r.text, 0), r.tooltip);
        // strcmp gives 0 only for c_show_m_and_ci, which gets the interval handler; the other
        // boxes share the label one.
        if (c) Hux_Ctl_Action_Set(c, 0, std::strcmp(r.name, "c_show_m_and_ci") ? an_zoneops_label_show
                                                                              : an_zoneops_show_m_and_ci);
    }
    struct Popup {
        const char *const *items;
        int count;
        HuxT_Ctl_Proc proc;
    };
    const char *const none[] = {"(none)"};
    // In the order of anl_zoneops_popup. "(none)" stands in until an_zoneops_dbox_state_update
    // puts in the statistics. The confidence levels have no handler, because the popup is read
    // when the changes are applied.
    const Popup popups[] = {{none, 1, an_zoneops_current_trace_set},
                            {AnL_Drawstyle_Names, 6, an_zoneops_draw_style_set},
                            {anl_zoneops_conf_ints, 5, nullptr}};
    for (size_t i = 0; i < std::size(anl_zoneops_popup); i++) {
        const Ctl_Row &r = anl_zoneops_popup[i];
        const HuxT_Bbox b = an_ctl_box(&r);
        KelT_Textlist *items = an_textlist_of(popups[i].items, popups[i].count);
        HuxT_Control *c = add(Hux_Ctl_Popup_Menu_Create(r.name, &b, r.style, items, 0, popups[i].count), r.tooltip);
        Kel_Textlist_Destroy(items);
        if (!c) continue;
        if (popups[i].proc) Hux_Ctl_Action_Set(c, 0, popups[i].proc);
        // Starting positions only: an_zoneops_dbox_state_update enables the statistics popup when
        // there are any and the level popup when intervals are shown.
        if (i == 0 && an_list_count(st->zone->vectors) == 0) Hux_Ctl_Disable(c);
        if (i == 2) Hux_Ctl_Disable(c);
    }
    return d;
}

// On success the dialog owns the state; on null the state is untouched and still belongs to the
// caller.
HuxT_Dbox *an_zoneops_dbox_open(void *state) {
    auto *st = static_cast<Zoneops_State *>(state);
    HuxT_Dbox *d = an_zoneops_template_create(st);
    if (!d) return nullptr;
    // The state and the handlers are attached before the update and before showing, because both
    // the update and the draw handler look the state up in the dialog.
    Hux_Dbox_State_Set(d, st);
    Hux_Dbox_Action_Set(d, 6, an_zoneops_dbox_destroy_event);
    Hux_Dbox_Action_Set(d, 4, an_zoneops_show_color_swatches);
    char panel_text[AnC_Text_Size + 16] = "";
    char composed[AnC_Text_Size] = "";
    if (st->panel->show_title) An_Panel_Title_Determine(st->panel, composed);
    // The panel's own title is used only if it is shown and not empty. The numbers start at 1 for
    // the user: index 1 in the panel with serial 0 gives "Graph #2 of Panel #1".
    if (!st->panel->show_title || !composed[0]) std::snprintf(panel_text, sizeof panel_text, "Panel #%d", st->panel->serial + 1);
    else std::snprintf(panel_text, sizeof panel_text, "Panel: %s", composed);
    std::string title = "Graph #" + std::to_string(st->zone->index + 1) + " of " + panel_text;
    Hux_Dbox_Title_Set(d, title.c_str());
    an_zoneops_dbox_state_update(d);
    Hux_Dbox_Show(d);
    if (st->panel->window) Hux_Dbox_Depend_Register(d, st->panel->window);
    st->zone->graph_dbox = d;
    return d;
}

// Keeps to one dialog for each graph: if one is open it is activated, with its unapplied edits
// left as they are.
void an_zoneops_dbox_start(AnT_Zone *zone) {
    KEL_FN("an_zoneops_dbox_start");
    if (!zone || !zone->panel) return;
    if (zone->graph_dbox) {
        Hux_Dbox_Activate(zone->graph_dbox);
        return;
    }
    auto *st = new (std::nothrow) Zoneops_State;
    if (!st) return;
    st->zone = zone;
    st->panel = zone->panel;
    st->model = Amptr;
    st->bg_color = zone->bg_color;
    // A failed opening leaves the state with this function, so it is deleted here; otherwise the
    // destroy handler does it.
    if (!an_zoneops_dbox_open(st)) delete st;
}

/* ------------------------------------------------------------------------
** The legend of an enumerated graph: the dictionary's entries with the
** line pattern each is drawn with.  It goes with the dialog it came from.
*/
int an_zoneops_enum_legend_show(HuxT_Control *button) {
    KEL_FN("an_zoneops_enum_legend_show");
    HuxT_Dbox *owner = Hux_Ctl_Owner(button);
    Zoneops_State *st = zstate(owner);
    OvdT_Model *dict = st ? an_panel_zone_dict_get(st->zone) : nullptr;
    // A graph without a dictionary has no legend, so no dialog is opened.
    if (!dict) return 0;
    const int n = Ovd_Model_Size_Get(dict);
    std::string title = std::string(dict->name ? dict->name : "") + " Legend";
    HuxT_Bbox ob{}, bb{};
    Hux_Dbox_Bounds_Get(owner, &ob);
    Hux_Ctl_Bounds_Get(button, &bb);
    HuxT_Bbox box{ob.x1 + bb.x1 - 10, ob.y1 + bb.y1 - 10, 0, 0};
    box.x2 = box.x1 + 340;
    // 24 pixels for each entry and 108 for the margins, the groove and the button: three entries
    // give a height of 180.
    box.y2 = box.y1 + 108 + 24 * n;
    // The dictionary itself is the legend's state, which the draw handler reads back. The legend
    // only refers to it and does not free it.
    HuxT_Dbox *legend = Hux_Dbox_Create(title.c_str(), &box, 1, dict);
    if (!legend) return 0;
    Hux_Dbox_Action_Set(legend, 4, an_zoneops_legend_dbox_draw);
    for (int k = 0; k < n; k++) {
        const OvdT_Entry *e = Ovd_Model_Entry_Get(dict, k);
        char name[32];
        std::snprintf(name, sizeof name, "l_dict_line_%d", k);
        // Row k runs from 24k + 12 to 24k + 36, so its middle is at 24k + 24, where the draw
        // handler puts the sample line. Change both together.
        const HuxT_Bbox lb{12, 24 * k + 12, 120, 24 * k + 36};
        HuxT_Control *l = Hux_Ctl_Label_Create(name, &lb, 0, e ? Ovd_Entry_Label_Get(e) : "");
        if (l && Hux_Dbox_Ctl_Add(legend, l) != 1) continue;
    }
    const int height = box.y2 - box.y1;
    // Counted up from the bottom edge: with three entries the button runs from 116 to 140, below
    // the last label, which ends at 84.
    const HuxT_Bbox cb{340 - 100, height - 64, 340 - 20, height - 40};
    if (HuxT_Control *close = Hux_Ctl_Button_Create("b_close", &cb, 0, "Close", an_zoneops_legend_close)) {
        Hux_Ctl_Strings_Set(close, "", "Close legend dialog", nullptr, nullptr);
        if (Hux_Dbox_Ctl_Add(legend, close) == 1) Hux_Dbox_Ctl_Default_Set(legend, close);
    }
    Hux_Dbox_Show(legend);
    Hux_Dbox_Depend_Register(legend, owner);
    return 0;
}

int an_zoneops_legend_dbox_draw(HuxT_Dbox *legend, HuxT_Dbox_Event_Record *) {
    auto *dict = static_cast<OvdT_Model *>(Hux_Dbox_State_Get(legend));
    if (!dict) return 0;
    HuxT_Bbox cb{}, wb{};
    Hux_Ctl_Bounds_Get(Hux_Dbox_Ctl_Get(legend, "b_close"), &cb);
    Hux_Dbox_Bounds_Get(legend, &wb);
    // Placed from the button's bottom edge, so it follows the number of entries: for three entries
    // it is at 104, between the last label at 84 and the button at 116.
    Hux_Dbox_Draw_Horiz_Groove(cb.y2 - 36);
    QelT_Device_Procs *dev = QelS_Device_Procs;
    const int width = wb.x2 - wb.x1;
    // The window is selected before the colour, the patterns and the lines, which go to the device
    // and name no window themselves.
    dev->window_select(Hux_Dbox_Native_Handle_Get(legend));
    dev->color_set(Qel_Color_Value("RGB333"));
    for (int k = 0, n = Ovd_Model_Size_Get(dict); k < n; k++) {
        dev->line_pattern_set(an_panel_draw_line_mask_get(Ovd_Model_Entry_Get(dict, k)));
        dev->line_draw({120, static_cast<short>(24 * k + 24)}, {static_cast<short>(width - 40), static_cast<short>(24 * k + 24)});
    }
    // The pattern is put back after the last entry, so that later drawing does not go on with that
    // entry's pattern.
    dev->line_pattern_set(0xFFFFFFFFu);
    return 0;
}

int an_zoneops_legend_close(HuxT_Control *button) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(button));
    return 0;
}
