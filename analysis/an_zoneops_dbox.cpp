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

void an_zoneops_calc_ci(AnT_Vector *vector, int level) {
    KEL_FN("an_zoneops_calc_ci");
    if (!vector) return;
    level = std::clamp(level, 0, KELC_CONFIDENCE_LEVELS - 1);
    const VeT_Vector &d = vector->data;
    struct Group {
        double x, mean, width;
    };
    std::vector<Group> groups;
    for (int i = 0; d.ordinates && i < d.length;) {
        const double t = Ve_X(&d, i);
        int j = i;
        while (j + 1 < d.length && Ve_X(&d, j + 1) == t) j++;
        int n = 0;
        double sum = 0, squares = 0;
        for (int k = i; k <= j; k++) {
            const double v = d.ordinates[k];
            if (!Ve_Is_Ordinary(v)) continue;
            n++;
            sum += v;
            squares += v * v;
        }
        Group g{t, d.ordinates[j], -1.0};
        if (n >= 2) {
            g.mean = sum / n;
            /* One pass over the values: equal values can leave it a hair
            ** below 0, which is 0. */
            const double variance = std::max(0.0, squares / (n - 1) - g.mean * g.mean * n / (n - 1));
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
    Kel_Unimem_Free(vector->ci_widths);
    vector->ci_widths = nullptr;
    vector->ci_computed = 0;
    VeT_Vector &ci = vector->ci_data;
    Ve_Free(&ci);
    if (count > 0) {
        auto *widths = static_cast<double *>(Kel_Catmem_Alloc(KelI_Obtype_Double, count * sizeof(double)));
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
bool within(double value, double reference, double tolerance) {
    return value > reference - tolerance && value < reference + tolerance;
}

} // namespace

int an_zoneops_ordinate_min_max_set(AnT_Zone *zone, double ord_min, double ord_max) {
    KEL_FN("an_zoneops_ordinate_min_max_set");
    if (!zone) return 0;
    const double tolerance = 0.001 * (zone->data_box.y1 - zone->data_box.y0);
    if (within(ord_min, zone->bounds_box.y0, tolerance) && within(ord_max, zone->bounds_box.y1, tolerance))
        return 0;
    zone->bounds_box.y0 = ord_min;
    zone->bounds_box.y1 = ord_max;
    const AnT_Box bounds = zone->bounds_box, data = zone->data_box;
    an_zone_ordinate_autosize(zone, 0);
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

int an_zoneops_trace_delete(AnT_Zone *zone, int index, int refresh) {
    KEL_FN("an_zoneops_trace_delete");
    if (!zone || index < 0 || index >= an_list_count(zone->vectors)) return -1;
    an_dealloc_vector(static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(zone->vectors, index)));
    AnT_Panel *panel = zone->panel;
    if (panel) an_panel_abs_minmax_set(panel);
    an_zone_ordinate_autosize(zone, 1);
    zone->y_range_set = 0;
    if (panel) panel->just_opened = 1;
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
    HuxT_Dbox *dialog = zone->graph_dbox;
    zone->graph_dbox = nullptr;
    Kel_Ll_Delete_Position(panel->zones, at);
    const int n = an_list_count(panel->zones);
    AnT_Zone *heir = an_panel_zone(panel, at < n ? at : n - 1);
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

int an_zoneops_add_trace_chooser_add(void *client, AnT_Panel *panel) {
    auto *zone = static_cast<AnT_Zone *>(client);
    AnT_Panel *target = zone->panel;
    an_panel_merge(panel, target, zone, 0);
    target->just_opened = 1;
    if (target->window) {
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

void an_zoneops_add_trace_chooser_close(void *client) {
    auto *zone = static_cast<AnT_Zone *>(client);
    if (!zone || !zone->graph_dbox) return;
    Hux_Dbox_Activate(zone->graph_dbox);
    Hux_Dbox_Refresh_Force(zone->graph_dbox);
    an_zoneops_dbox_state_update(zone->graph_dbox);
}

void an_zoneops_add_trace(AnT_Zone *zone) {
    KEL_FN("an_zoneops_add_trace");
    if (!zone || !zone->panel) return;
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    HuxT_Dbox *chooser = an_chooser_dbox_open(corner, zone->kind, 63, nullptr, nullptr, zone,
                                              an_zoneops_add_trace_chooser_show,
                                              an_zoneops_add_trace_chooser_add,
                                              an_zoneops_add_trace_chooser_close);
    if (chooser && zone->panel->window)
        Hux_Sensarea_Depend_Register(Hux_Dbox_Sensarea_Get(zone->panel->window),
                                     Hux_Dbox_Ptr_To_Area_Index(chooser));
}

/* ------------------------------------------------------------------------
** The Graph Operations dialog
*/
void an_zoneops_dbox_start(AnT_Zone *zone) {
    if (!zone) return;
    Kel_Error_Print(2, "Analysis Panel", "The Graph Operations dialog is not built yet.", "", "");
}
void an_zoneops_dbox_state_update(HuxT_Dbox *) {}
void an_zoneops_dbox_statistics_changed(AnT_Zone *zone) {
    if (zone && zone->graph_dbox) an_zoneops_dbox_state_update(zone->graph_dbox);
}
