/*
** Parametric scalar panels: one scalar of the output scalar data against
** another, a trace for each value of a third.  Every record of the
** parameter in a block puts into its value's trace every pairing of one
** horizontal and one vertical record of that block; the traces come in
** the order their values first occur.
*/
#include <cstdio>
#include <string>
#include <vector>

#include "an_int.h"

namespace {

// Collects the points of one trace. The build keeps one group per distinct parameter value, in
// order of first occurrence, and trace_create turns each into a vector.
struct Param_Group {
    double value;
    std::vector<std::pair<double, double>> points; /* horizontal, vertical */
};

// The chosen line's index is stored in the control's data pointer itself, so it is cast back to an
// integer rather than dereferenced. A missing control yields -1, which the range check in
// an_pscalar_ok rejects.
int popup_index(HuxT_Dbox *d, const char *name) {
    HuxT_Control *c = Hux_Dbox_Ctl_Get(d, name);
    return c ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c))) : -1;
}

// Returns null only when the vector itself cannot be created. If the group is empty or its arrays
// cannot be prepared, the labelled vector still comes back, without its points copied in.
AnT_Vector *trace_create(const Param_Group &g, const char *h, const char *v, const char *p) {
    AnT_Vector *vec = an_vector_create();
    if (!vec) return nullptr;
    char label[AnC_Text_Size * 2];
    // The trace is told apart by its parameter value: name "mass" with value 0.5 gives "mass =
    // 0.5". %g keeps six significant digits, whereas grouping compares the full doubles.
    std::snprintf(label, sizeof label, "%s = %g", p, g.value);
    Kel_Str_Dyn_Replace(&vec->horiz_label, h);
    Kel_Str_Dyn_Replace(&vec->vert_label, v);
    Kel_Str_Dyn_Replace(&vec->parameter, label);
    Kel_Str_Dyn_Replace(&vec->horiz_scalar, h);
    Kel_Str_Dyn_Replace(&vec->vert_scalar, v);
    Kel_Str_Dyn_Replace(&vec->param_scalar, p);
    vec->from_scalar_data = 1;
    VeT_Vector &d = vec->data;
    const int n = static_cast<int>(g.points.size());
    // The order matters: the arrays are written only after both the entries and the time part
    // report 1.
    if (n > 0 && Ve_Alloc_Entries(&d, n) == 1 && Ve_Time_Prepare(&d, 1) == 1) {
        for (int i = 0; i < n; i++) {
            d.abscissae[i] = g.points[size_t(i)].first;
            d.ordinates[i] = g.points[size_t(i)].second;
        }
        Ve_Time_Order(&d);
    }
    Ve_Set_Extrema(&d);
    return vec;
}

} // namespace

// Without a model the name count is 0, so that case gets the first message. Both refusals restore
// the button here; once the panel is open, its ok and cancel handlers do so.
extern "C" void an_pscalar_select(void) {
    KEL_FN("an_pscalar_select");
    AnT_Model *m = Amptr;
    const int names = m ? Kel_Textlist_Count(m->scalar_data_set.scalar_names) : 0;
    if (names == 0) {
        Hux_Msg(2, "A valid scalar file is required for this operation.", "Please open a scalar file first.", nullptr);
        Hux_Restore_Button();
        return;
    }
    if (names < 3) {
        Hux_Msg(1, "You need to load a scalar file with 3 or more scalars.", nullptr, nullptr);
        Hux_Restore_Button();
        return;
    }
    An_Generic_Panel_Open("Parametric Scalars", 7, an_pscalar_ok, an_pscalar_cancel);
}

int an_pscalar_ok(HuxT_Control *ctl) {
    KEL_FN("an_pscalar_ok");
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    AnT_Model *m = Amptr;
    const int h = popup_index(d, "p_ps_abscissa"), v = popup_index(d, "p_ps_ordinate"),
              p = popup_index(d, "p_ps_paramter");
    // The dialog stays open after this message so that the user can choose again; the other exits
    // destroy it.
    if (h == v || h == p || v == p) {
        Hux_Msg(3, "Each label must be unique.", "Please re-select horizontal, vertical", "and parameter labels.");
        return 0;
    }
    const KelT_Textlist *names = m ? m->scalar_data_set.scalar_names : nullptr;
    const int count = Kel_Textlist_Count(names);
    // Indices must lie in 0 to count - 1, so three names allow 0 to 2. The count is read afresh
    // because the list may have changed while the dialog was up.
    if (h < 0 || v < 0 || p < 0 || h >= count || v >= count || p >= count) {
        Hux_Dbox_Destroy(d);
        Hux_Restore_Button();
        return 0;
    }
    /* Copies: the build may replace the configuration's lists. */
    const std::string hn = Kel_Textlist_Line_Get(names, h), vn = Kel_Textlist_Line_Get(names, v),
                      pn = Kel_Textlist_Line_Get(names, p);
    Hux_Dbox_Hide(d);
    an_pscalar_build_panel(hn.c_str(), vn.c_str(), pn.c_str());
    Hux_Dbox_Destroy(d);
    Hux_Restore_Button();
    return 0;
}

int an_pscalar_cancel(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    Hux_Restore_Button();
    return 0;
}

extern "C" void an_pscalar_build_panel(const char *horizontal, const char *vertical, const char *parameter) {
    KEL_FN("an_pscalar_build_panel");
    AnT_Model *m = Amptr;
    if (!m || !horizontal || !vertical || !parameter) return;
    AnT_Panel *panel = an_panel_create();
    if (!panel) return;
    an_model_building_set(m, panel);
    panel->axis_mode = 3;
    std::vector<Param_Group> groups;
    KelT_Ll_Desc *ps = Kel_Ll_Create(), *hs = Kel_Ll_Create(), *vs = Kel_Ll_Create();
    const KelT_Ll_Desc *blocks = m->scalar_data_set.blocks;
    for (int b = 0; ps && hs && vs && blocks && b < blocks->count; b++) {
        auto *block = static_cast<const KelT_Ll_Desc *>(blocks->items[b]);
        Os_Records_Find_In_Block(block, parameter, ps);
        Os_Records_Find_In_Block(block, horizontal, hs);
        Os_Records_Find_In_Block(block, vertical, vs);
        for (int k = 0; k < ps->count; k++) {
            // Values match by exact equality, with no tolerance, so 0.1 and 0.1000001 make two
            // traces.
            const double value = static_cast<OsT_Record *>(ps->items[k])->value;
            Param_Group *g = nullptr;
            for (Param_Group &o : groups)
                if (o.value == value) {
                    g = &o;
                    break;
                }
            if (!g) {
                groups.push_back({value, {}});
                // This pointer serves only the current parameter record, since a later push_back
                // may move the groups.
                g = &groups.back();
            }
            // With 3 horizontal and 2 vertical records, each parameter record adds 6 points; two
            // records of equal value put 12 into one group. If either list is empty, the group
            // remains but gains nothing.
            for (int i = 0; i < hs->count; i++)
                for (int j = 0; j < vs->count; j++)
                    g->points.emplace_back(static_cast<OsT_Record *>(hs->items[i])->value,
                                           static_cast<OsT_Record *>(vs->items[j])->value);
        }
        // Emptied for each block so that records of different blocks are not paired.
        for (KelT_Ll_Desc *l : {ps, hs, vs}) Kel_Ll_Clear(l);
    }
    for (KelT_Ll_Desc *l : {ps, hs, vs}) Kel_Ll_Destroy(l);
    AnT_Zone *first = an_panel_zone(panel, 0);
    for (const Param_Group &g : groups) {
        AnT_Vector *vec = trace_create(g, horizontal, vertical, parameter);
        // The zone's list takes the vector only if the append returns 1; otherwise it is freed
        // here.
        if (vec && Kel_Ll_Append_Tail(first->vectors, vec) != 1) an_dealloc_vector(vec);
    }
    // With no trace or just one there is nothing to divide among zones, so the panel is inserted
    // at once; two or more lead to the zone dialog.
    if (an_list_count(first->vectors) < 2) {
        m->panel_under_construction = nullptr;
        an_insert_panel(panel, 1);
        return;
    }
    an_1_or_n_zone_dbox(AnC_Zone_Pscalar, 0);
}
