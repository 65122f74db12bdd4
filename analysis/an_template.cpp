/*
** This is the implementation of templates: statistics that keep their
** definition without data, made from statistics, graphs, panels or the
** whole configuration, filled again from results files or the output
** scalar data with their operations replayed, and written as a separate
** configuration.
*/
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "an_int.h"

AnT_Model *AnI_Template_Model = nullptr;

namespace {

/* Opens the configuration's results file when none is open: the one of
** its results file name, else the one named like the configuration.  True
** when it opened one here, which the caller closes again (results_close). */
bool results_open(AnT_Model *m) {
    if (!m || m->ov_file) return false;
    const char *name = Kel_Tfile_Exists(29, m->ov_file_name) ? m->ov_file_name
                       : Kel_Tfile_Exists(29, m->name)       ? m->name
                                                             : nullptr;
    if (name) m->ov_file = Ov_File_Open(name);
    return m->ov_file != nullptr;
}

void results_close(AnT_Model *m, bool opened_here) {
    if (!opened_here || !m) return;
    Ov_File_Close(m->ov_file);
    m->ov_file = nullptr;
}

template <class Visit> void each_vector(AnT_Model *m, Visit visit) {
    for (int p = 0; m && p < an_list_count(m->panels); p++) {
        auto *panel = static_cast<AnT_Panel *>(m->panels->items[p]);
        for (int g = 0; g < an_list_count(panel->zones); g++) {
            AnT_Zone *zone = an_panel_zone(panel, g);
            for (int k = 0; k < an_list_count(zone->vectors); k++)
                if (!visit(an_zone_vector(zone, k))) return;
        }
    }
}

void write_confirm_proc(const char *name) { an_template_write_confirm(name); }

} // namespace

/* ========================================================================
** Making templates
*/
int an_template_vector_unload(AnT_Vector *v) {
    if (v->is_template) return 0;
    if (v->not_replayable) {
        char line[AnC_Text_Size];
        std::snprintf(line, sizeof line, "Unable to make trace '%s' a template",
                      v->full_name ? v->full_name : "");
        Kel_Beep();
        Hux_Msg(3, line, "Operations list is invalid.", "Two or more input filters are not allowed.");
        return 0;
    }
    v->is_template = 1;
    if (v->data.dict_name) Kel_Str_Dyn_Replace(&v->dict_name_kept, v->data.dict_name);
    else {
        Kel_Free_Memory(v->dict_name_kept);
        v->dict_name_kept = nullptr;
    }
    Ve_Free(&v->data);
    Ve_Free(&v->ci_data);
    Ve_Free(&v->enum_display);
    v->ci_computed = 0;
    v->ci_level_computed = -1;
    Kel_Unimem_Free(v->ci_widths);
    v->ci_widths = nullptr;
    return 1;
}

int an_template_zone_unload(AnT_Zone *zone, int only_selected) {
    if (zone->kind == AnC_Zone_Scatter) {
        char line[AnC_Text_Size];
        const char *title = zone->panel && zone->panel->title ? zone->panel->title : "";
        std::snprintf(line, sizeof line, "Scatter Plot panel %s cannot be templated. ", title);
        Kel_Beep();
        Hux_Msg(2, "Operation failed.", line, nullptr);
        return 0;
    }
    int any = 0;
    for (int k = 0; k < an_list_count(zone->vectors); k++) {
        AnT_Vector *v = an_zone_vector(zone, k);
        if (only_selected && !v->selected) continue;
        any |= an_template_vector_unload(v);
    }
    if (any) zone->holds_template = 1;
    return any;
}

int an_template_panel_unload(AnT_Panel *panel, int only_selected) {
    int any = 0;
    for (int g = 0; g < an_list_count(panel->zones); g++)
        any |= an_template_zone_unload(an_panel_zone(panel, g), only_selected);
    return any;
}

int an_template_unload_all_panels(int only_selected) {
    AnT_Model *m = Amptr;
    int any = 0;
    for (int p = 0; m && p < an_list_count(m->panels); p++) {
        auto *panel = static_cast<AnT_Panel *>(m->panels->items[p]);
        if (an_template_panel_unload(panel, only_selected)) {
            any = 1;
            if (panel->window) Hux_Dbox_Refresh_Force(panel->window);
        }
    }
    return any;
}

/* ========================================================================
** Filling templates
*/
void an_template_file_nickname_expand(const char *nickname, char *file_name) {
    std::snprintf(file_name, AnC_Text_Size, "%s", nickname ? nickname : "");
    AnT_Model *m = Amptr;
    for (int s = 0; m && s < an_list_count(m->file_sets); s++) {
        auto *set = static_cast<const AnT_Model_File_Set *>(m->file_sets->items[s]);
        for (int i = 0; i < Kel_Textlist_Count(set->nicknames); i++) {
            if (!Kel_String_Equal(Kel_Textlist_Line_Get(set->nicknames, i), nickname)) continue;
            /* A nickname without a file at its position does not end the
            ** search. */
            if (const char *f = Kel_Textlist_Line_Get(set->file_names, i)) {
                std::snprintf(file_name, AnC_Text_Size, "%s", f);
                return;
            }
        }
    }
}

int an_template_vector_load(AnT_Vector *v) {
    AnT_Model *m = Amptr;
    const std::string full = v->full_name ? v->full_name : "";
    bool found = m && m->ov_file && !full.empty() &&
                 Ov_File_Vector_Build(m->ov_file, full.c_str(), &v->data) == 1;
    size_t sep = full.find(": ");
    if (!found && sep != std::string::npos && sep > 0) {
        char file_name[AnC_Text_Size];
        an_template_file_nickname_expand(full.substr(0, sep).c_str(), file_name);
        if (Kel_Tfile_Exists(29, file_name)) {
            OvT_File *f = Ov_File_Open(file_name);
            found = f && Ov_File_Vector_Build(f, full.c_str() + sep + 2, &v->data) == 1;
            Ov_File_Close(f);
        }
    }
    if (!found) return -1;
    if (!Ve_Time_Order_Verify(&v->data)) Ve_Time_Order(&v->data);
    an_vector_ops_replay(v);
    an_vector_enum_process(v);
    v->is_template = 0;
    v->ci_computed = 0;
    return 1;
}

int an_template_load_trace_scalar(AnT_Vector *v) {
    AnT_Model *m = Amptr;
    /* Every pair of an abscissa record and an ordinate record of a block
    ** (abscissa records outer) is one point; point k takes the k-th pair. */
    std::vector<std::pair<double, double>> points;
    const KelT_Ll_Desc *blocks = m ? m->scalar_data_set.blocks : nullptr;
    KelT_Ll_Desc *hs = Kel_Ll_Create(), *vs = Kel_Ll_Create();
    for (int b = 0; hs && vs && b < an_list_count(blocks); b++) {
        auto *block = static_cast<const KelT_Ll_Desc *>(blocks->items[b]);
        Kel_Ll_Clear(hs);
        Kel_Ll_Clear(vs);
        Os_Records_Find_In_Block(block, v->horiz_scalar, hs);
        Os_Records_Find_In_Block(block, v->vert_scalar, vs);
        for (int i = 0; i < hs->count; i++)
            for (int j = 0; j < vs->count; j++)
                points.emplace_back(static_cast<OsT_Record *>(hs->items[i])->value,
                                    static_cast<OsT_Record *>(vs->items[j])->value);
    }
    Kel_Ll_Destroy(hs);
    Kel_Ll_Destroy(vs);
    const int n = static_cast<int>(points.size());
    bool made = n > 0 && Ve_Alloc_Entries(&v->data, n) == 1 && Ve_Time_Prepare(&v->data, 1) == 1;
    if (made) {
        for (int k = 0; k < n; k++) {
            v->data.abscissae[k] = points[size_t(k)].first;
            v->data.ordinates[k] = points[size_t(k)].second;
        }
        Ve_Time_Order(&v->data);
        Ve_Set_Extrema(&v->data);
        v->is_template = 0;
    }
    an_vector_ops_replay(v);
    return made ? 1 : -1;
}

int an_template_zone_load(AnT_Zone *zone, int file_kind, int only_selected) {
    AnT_Model *m = Amptr;
    const bool opened = results_open(m);
    const AnT_Vector *reference = nullptr; /* the first statistic filled */
    int any = 0;
    const int count = an_list_count(zone->vectors); /* statistics added below are not visited */
    for (int k = 0; k < count; k++) {
        AnT_Vector *v = an_zone_vector(zone, k);
        if (!v->is_template || (only_selected && !v->selected)) continue;
        if (v->from_scalar_data) {
            if ((file_kind == 1 || file_kind == 2) && an_template_load_trace_scalar(v) == 1) any = 1;
            continue;
        }
        if (file_kind != 0 && file_kind != 2) continue;
        if (reference && !an_vector_dictionaries_compatible(reference, v)) break;
        bool filled = an_template_vector_load(v) == 1;
        if (!filled && v->full_name && *v->full_name) {
            /* Indexed names: the data may be held as "<name>{{0}}",
            ** "<name>{{1}}", ...; the second becomes a statistic of its own. */
            const std::string name = v->full_name;
            AnT_Vector *copy = an_vector_create();
            if (copy) {
                an_vector_to_template_copy(v, copy);
                Kel_Str_Dyn_Replace(&v->full_name, (name + "{{0}}").c_str());
                if (an_template_vector_load(v) != 1) {
                    an_dealloc_vector(copy);
                    Kel_Str_Dyn_Replace(&v->full_name, name.c_str());
                } else {
                    Kel_Str_Dyn_Replace(&copy->full_name, (name + "{{1}}").c_str());
                    if (an_template_vector_load(copy) == 1 && Kel_Ll_Append_Tail(zone->vectors, copy) == 1) {
                        filled = true;
                    } else {
                        an_dealloc_vector(copy);
                    }
                }
            }
        }
        if (filled) {
            any = 1;
            if (!reference) reference = v;
        }
    }
    an_zone_check_for_template(zone);
    results_close(m, opened);
    return any;
}

int an_template_panel_load(AnT_Panel *panel, int file_kind, int only_selected) {
    AnT_Model *m = Amptr;
    const bool opened = results_open(m);
    int any = 0;
    for (int g = 0; g < an_list_count(panel->zones); g++)
        any |= an_template_zone_load(an_panel_zone(panel, g), file_kind, only_selected);
    if (any) {
        an_panel_abs_minmax_set(panel);
        for (int g = 0; g < an_list_count(panel->zones); g++) {
            AnT_Zone *zone = an_panel_zone(panel, g);
            if (!panel->x_zoom) {
                zone->data_box.x0 = zone->bounds_box.x0 = panel->x_min;
                zone->data_box.x1 = zone->bounds_box.x1 = panel->x_max;
            }
            if (!zone->y_range_set) an_zone_ordinate_autosize(zone, 1);
        }
        if (panel->window) Hux_Dbox_Refresh_Force(panel->window);
    }
    results_close(m, opened);
    return any;
}

int an_template_load_all_panels(int file_kind, int only_selected) {
    AnT_Model *m = Amptr;
    if (!m) return 0;
    const bool opened = results_open(m);
    int any = 0;
    for (int p = 0; p < an_list_count(m->panels); p++)
        any |= an_template_panel_load(static_cast<AnT_Panel *>(m->panels->items[p]), file_kind,
                                      only_selected);
    if (!any) {
        Kel_Beep();
        Hux_Msg(1, "No applicable traces found for current templates.", nullptr, nullptr);
    }
    results_close(m, opened);
    return any;
}

void an_template_set_selectors(void) {
    each_vector(Amptr, [](AnT_Vector *v) {
        v->selected = 1;
        return true;
    });
}

/* ========================================================================
** Writing the configuration as templates
*/
void an_template_save_as_template(void) {
    if (!Amptr) return;
    an_model_destroy(AnI_Template_Model);
    AnI_Template_Model = an_model_create();
    if (!AnI_Template_Model) return;
    if (an_model_to_template_copy(Amptr, AnI_Template_Model) != 1) {
        an_model_destroy(AnI_Template_Model);
        AnI_Template_Model = nullptr;
        return;
    }
    an_template_write_model();
}

void an_template_write_model(void) {
    if (!AnI_Template_Model) return;
    Hux_Tfile_Write_Protect(32, AnI_Template_Model->name, write_confirm_proc, 0, 0);
}

int an_template_write_confirm(const char *chosen_name) {
    AnT_Model *t = AnI_Template_Model;
    if (!t) return -1;
    int rc = Kel_Tfile_Write_Protect(32, chosen_name, t->name, t, an_model_normalized_write_file,
                                     &t->lock_state, t->saved ? 0 : 1);
    Hux_Set_Tool_Filename(t->name);
    if (rc == 1) {
        t->saved = t->backed_up = 1;
        if (AnT_Model *m = Amptr) {
            an_model_saved(m);
            std::snprintf(m->name, sizeof m->name, "%s", t->name);
            m->lock_state = t->lock_state;
        }
        an_model_destroy(t);
        AnI_Template_Model = nullptr;
    }
    return rc;
}

/* ========================================================================
** Questions
*/
int an_template_config_template_exists(void) {
    int found = -1;
    each_vector(Amptr, [&found](AnT_Vector *v) {
        if (v->is_template) found = 1;
        return found != 1;
    });
    return found;
}

int an_template_trace_is_template(AnT_Zone *zone, int index) {
    AnT_Vector *v = an_zone_vector(zone, index);
    return v && v->is_template ? 1 : 0;
}

int an_template_data_trace(AnT_Zone *zone) {
    for (int k = 0; k < an_list_count(zone->vectors); k++)
        if (!an_template_trace_is_template(zone, k)) return k;
    return -1;
}

int an_zone_check_for_template(AnT_Zone *zone) {
    zone->holds_template = 0;
    for (int k = 0; k < an_list_count(zone->vectors); k++)
        if (an_zone_vector(zone, k)->is_template) zone->holds_template = 1;
    return zone->holds_template;
}
