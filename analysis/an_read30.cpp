/*
** This is the implementation of the analysis configuration file of
** release 3.0A: its records, which keep the statistics per panel, their
** reader, and their conversion into the configuration of today, where each
** 3.0A panel becomes a panel of one graph holding all its statistics.  The
** values are read as an_read.cpp reads those of the later releases, each
** of them tested.
*/
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "an_int.h"

/* A statistic of release 3.0A, its fields in the order the conversion
** takes them. */
struct AnT30_Vector {
    // Held by value, so the conversion can hand all the arrays to the new statistic with one
    // assignment.
    VeT_Vector data;
    // In this release the confidence interval belongs to each statistic; the conversion moves it
    // to the graph.
    int show_ci;
    int ci_level;
    char *horiz_label, *vert_label, *parameter, *full_name;
    int color, draw_style, first_index, last_index, is_template;
    KelT_Ll_Desc *operations; /* AnT_Template_Op */
    int not_replayable;
    int selected;
    char *horiz_scalar, *vert_scalar, *param_scalar;
    int dropped; /* read and left behind by the conversion */
};

/* A panel of release 3.0A: its statistics and what its one graph shows. */
struct AnT30_Panel {
    // The panel owns these statistics, and an30_dealloc_panel destroys them with it.
    KelT_Ll_Desc *vectors; /* AnT30_Vector */
    AnT_Box visible_box, data_box, bounds_box;
    AnT_Rect stored_rect;
    double x_factor, y_factor;
    int kind, zoomed, bg_color, grid_color, panel_color, text_color, no_grid;
    int show_title;
    char *title;
    // Taken from bit 1 of the display word, just as show_title comes from bit 2.
    int holds_template;
};

// An intermediate form: an_model_30A_read_file builds it and an_model_30A_to_40A_convert takes it
// apart and frees it.
struct AnT30_Model {
    KelT_Ll_Desc *panels; /* AnT30_Panel */
    KelT_Ll_Desc *list2, *list3;
    char name[AnC_Text_Size];
};

/* ========================================================================
** The records
*/
AnT30_Vector *an30_alloc_vector(void) {
    // The text fields are not set here, while an_read_text frees whatever a slot holds before it
    // fills it. The block therefore has to start out zeroed.
    auto *v = static_cast<AnT30_Vector *>(Kel_Alloc_Memory(sizeof(AnT30_Vector)));
    if (!v) return nullptr;
    Ve_Init(&v->data);
    // Without its operation list the record is of no use, so it is given back at once and the
    // caller sees null.
    if (!(v->operations = Kel_Ll_Create())) {
        Kel_Free_Memory(v);
        return nullptr;
    }
    return v;
}

void an30_dealloc_vector_core(AnT30_Vector *v, int options) {
    if (!v) return;
    // Bit 1 of options leaves the values and the two axis labels alone, for a caller that has
    // handed them on. Everything else is freed in either case.
    if (!(options & 1)) {
        Ve_Free(&v->data);
        Kel_Free_Memory(v->horiz_label);
        Kel_Free_Memory(v->vert_label);
    }
    Kel_Ll_Destroy(v->operations);
    for (char *t : {v->parameter, v->full_name, v->horiz_scalar, v->vert_scalar, v->param_scalar})
        Kel_Free_Memory(t);
    Kel_Free_Memory(v);
}

// Does not free the operations one by one. A statistic that still owns its operations has to go
// through an30_vector_destroy.
void an30_dealloc_vector(AnT30_Vector *v) { an30_dealloc_vector_core(v, 0); }

void an30_vector_destroy(AnT30_Vector *v) {
    if (!v) return;
    // The operations are freed first and the list is then cleared, so that no pointer to a freed
    // operation is left when the list itself is destroyed.
    for (int i = 0; i < an_list_count(v->operations); i++)
        An_Template_Op_Dealloc(static_cast<AnT_Template_Op *>(v->operations->items[i]));
    Kel_Ll_Clear(v->operations);
    an30_dealloc_vector_core(v, 0);
}

AnT30_Panel *an30_alloc_panel(void) {
    auto *p = static_cast<AnT30_Panel *>(Kel_Alloc_Memory(sizeof(AnT30_Panel)));
    // A panel is handed out only together with its list of statistics; if the list cannot be made,
    // the panel is freed again.
    if (p && !(p->vectors = Kel_Ll_Create())) {
        Kel_Free_Memory(p);
        return nullptr;
    }
    return p;
}

void an30_dealloc_panel(AnT30_Panel *p) {
    if (!p) return;
    // Works from the inside out: the statistics, then the list that held them, then the panel.
    for (int i = 0; i < an_list_count(p->vectors); i++)
        an30_vector_destroy(static_cast<AnT30_Vector *>(p->vectors->items[i]));
    Kel_Ll_Destroy(p->vectors);
    Kel_Free_Memory(p->title);
    Kel_Free_Memory(p);
}

AnT30_Model *an30_model_create(void) {
    auto *m = static_cast<AnT30_Model *>(Kel_Alloc_Memory(sizeof(AnT30_Model)));
    if (!m) return nullptr;
    m->panels = Kel_Ll_Create();
    m->list2 = Kel_Ll_Create();
    m->list3 = Kel_Ll_Create();
    // The three lists are made first and tested together, so one cleanup call covers whichever of
    // them is missing.
    if (!m->panels || !m->list2 || !m->list3) {
        an30_model_destroy(m);
        return nullptr;
    }
    return m;
}

void an30_model_destroy(AnT30_Model *m) {
    if (!m) return;
    // Frees the panels still in the list, and with them the statistics they own. Values the
    // conversion has moved away are no longer among them.
    for (int i = 0; i < an_list_count(m->panels); i++)
        an30_dealloc_panel(static_cast<AnT30_Panel *>(m->panels->items[i]));
    Kel_Ll_Destroy(m->panels);
    Kel_Ll_Destroy(m->list2);
    Kel_Ll_Destroy(m->list3);
    Kel_Free_Memory(m);
}

/* The panel being read goes with its statistics (none of them belongs to
** anything else yet), and the failure is reported. */
void an30_read_vector_failure(AnT30_Panel *p) {
    an30_dealloc_panel(p);
    Kel_Error_Print(2, "an", "Unable to complete loading of analysis traces",
                    "due to a failure to allocate memory", nullptr);
}

/* ========================================================================
** Reading
*/
namespace {

constexpr int kCoordMin = -32768, kCoordMax = 32767;

bool vector30_read(KelT_File *f, AnT30_Vector *v) {
    VeT_Vector *d = &v->data;
    // Unlike the later releases, the labels come before any data here and the confidence interval
    // is part of the statistic. The level is in the file only when the interval is shown.
    if (!an_read_int(f, &v->is_template) || !an_read_text(f, &v->horiz_label, true) ||
        !an_read_text(f, &v->vert_label, true) || !an_read_text(f, &v->parameter, true) ||
        !an_read_int(f, &v->show_ci) || (v->show_ci && !an_read_int_in(f, &v->ci_level, 0, 4)))
        return false;
    // A template has no values in the file, and its data stays as Ve_Init left it.
    if (!v->is_template) {
        int count = 0;
        double *pairs = nullptr;
        if (Kel_File_Ptbl_Read_Double_Array(f, &count, &pairs) != 1) {
            an_read_array_failure("Failure in reading in data entries for analysis configuration");
            return false;
        }
        // Nine stored values make n = 4 entries.
        const int n = count / 2; /* whole pairs only */
        // Both arrays must exist before the loop fills them; the times are prepared only if there
        // is an entry. The raw pairs belong to this function and are freed on either path.
        if (Ve_Alloc_Data(d, n) != 1 || (n > 0 && Ve_Time_Prepare(d, 1) != 1)) {
            Kel_Free_Memory(pairs);
            an_read_array_failure(
                "Failure in allocating memory for data entries for analysis configuration");
            return false;
        }
        for (int j = 0; j < n; j++) {
            d->abscissae[j] = pairs[2 * j];
            d->ordinates[j] = pairs[2 * j + 1];
        }
        Kel_Free_Memory(pairs);
    }
    // The tests run in file order and stop at the first failure. The texts read so far stay in v,
    // and panel30_read frees them with it.
    if (!an_read_finite(f, &d->max_val) || !an_read_finite(f, &d->min_val) ||
        !an_read_finite(f, &d->max_time) || !an_read_finite(f, &d->min_time) ||
        !an_read_int(f, &d->stored_words[0]) || !an_read_int(f, &d->stored_words[1]) ||
        !an_read_int_in(f, &v->color, 0, 63) ||
        !an_read_int_in(f, &v->draw_style, AnC_Style_Sample_Hold, AnC_Style_Own) ||
        !an_read_int(f, &v->first_index) || !an_read_int(f, &v->last_index) ||
        !an_read_int(f, &v->selected) || !an_read_text(f, &v->full_name, true) ||
        !an_read_text(f, &v->horiz_scalar, true) || !an_read_text(f, &v->vert_scalar, true) ||
        !an_read_text(f, &v->param_scalar, true) || !an_read_int(f, &v->dropped) ||
        !an_read_int(f, &v->not_replayable))
        return false;
    int k = 0;
    if (!an_read_count(f, &k)) return false;
    // The operation records have the same form as in the later releases, so an_read_op reads them
    // too. An operation that was not appended is freed here.
    for (int i = 0; i < k; i++) {
        AnT_Template_Op *op = An_Template_Op_Alloc();
        if (!op || !an_read_op(f, op) || Kel_Ll_Append_Tail(v->operations, op) != 1) {
            An_Template_Op_Dealloc(op);
            return false;
        }
    }
    return true;
}

bool panel30_read(KelT_File *f, AnT30_Panel *p) {
    int s = 0, display = 0;
    if (!an_read_count(f, &s)) return false;
    for (int i = 0; i < s; i++) {
        AnT30_Vector *v = an30_alloc_vector();
        if (!v) return false;
        // A statistic that failed to read or to join the list still belongs to this loop and is
        // destroyed with its operations.
        if (!vector30_read(f, v) || Kel_Ll_Append_Tail(p->vectors, v) != 1) {
            an30_vector_destroy(v);
            return false;
        }
    }
    if (!an_read_int(f, &display) || !an_read_text(f, &p->title, true) ||
        !an_read_box(f, &p->visible_box) || !an_read_box(f, &p->data_box) ||
        !an_read_box(f, &p->bounds_box))
        return false;
    // The second flag is stored inverted: bit 2 means the title is hidden. A display word of 0
    // gives no template and a shown title, a word of 3 gives a template and no title.
    p->holds_template = display & 1 ? 1 : 0;
    p->show_title = display & 2 ? 0 : 1;
    AnT_Rect &r = p->stored_rect;
    // The rectangle comes after the boxes in this release, and the colours follow the kind and the
    // zoom flag. The order of this chain is the file layout.
    return an_read_int_in(f, &r.left, kCoordMin, kCoordMax) &&
           an_read_int_in(f, &r.top, kCoordMin, kCoordMax) &&
           an_read_int_in(f, &r.right, kCoordMin, kCoordMax) &&
           an_read_int_in(f, &r.bottom, kCoordMin, kCoordMax) && an_read_finite(f, &p->x_factor) &&
           an_read_finite(f, &p->y_factor) && an_read_int(f, &p->kind) &&
           an_zone_kind_known(p->kind) && an_read_int(f, &p->zoomed) &&
           an_read_int_in(f, &p->bg_color, 0, 63) && an_read_int_in(f, &p->grid_color, 0, 63) &&
           an_read_int_in(f, &p->panel_color, 0, 63) && an_read_int_in(f, &p->text_color, 0, 63) &&
           an_read_int(f, &p->no_grid);
}

} // namespace

// Returns an AnT30_Model and leaves the model in the state alone; an_model_30A_to_40A_convert
// fills that one. On failure the result is null and *status is 2.
void *an_model_30A_read_file(KelT_File *f, int *status, void *state_ptr) {
    auto *state = static_cast<AnT_Read_State *>(state_ptr);
    AnT30_Model *m = an30_model_create();
    int count = 0;
    if (!m || !an_read_count(f, &count)) {
        an30_model_destroy(m);
        *status = 2;
        return nullptr;
    }
    std::snprintf(m->name, sizeof m->name, "%s", state->model_name ? state->model_name : "");
    for (int i = 0; i < count; i++) {
        AnT30_Panel *p = an30_alloc_panel();
        if (!p) {
            Kel_Error_Print(2, "an", "Unable to complete loading of analysis config",
                            "due to a lack of available memory", nullptr);
            an30_model_destroy(m);
            *status = 2;
            return nullptr;
        }
        if (!panel30_read(f, p) || Kel_Ll_Append_Tail(m->panels, p) != 1) {
            // The failed panel is not in the list, so it is freed first and on its own. Destroying
            // the model then frees the panels read before it, and none is freed twice.
            an30_read_vector_failure(p);
            an30_model_destroy(m);
            *status = 2;
            return nullptr;
        }
    }
    return m;
}

/* ========================================================================
** Conversion
*/
int an30_convert_ops(AnT_Vector *av, const AnT30_Vector *v30) {
    // Starts from an empty list, so the new statistic ends up with nothing but the operations
    // copied below.
    Kel_Ll_Clear(av->operations);
    av->not_replayable = v30->not_replayable;
    if (v30->not_replayable) return 1; /* none can be replayed: none is kept */
    for (int i = 0; i < an_list_count(v30->operations); i++) {
        auto *op = static_cast<const AnT_Template_Op *>(v30->operations->items[i]);
        // Compliance operations are left out, so the new list may be shorter than the old one.
        if (op->kind == AnC_Op_Compliance) continue;
        // A copy is needed because the 3.0A operations are destroyed with their model once the
        // conversion is done.
        AnT_Template_Op *copy = an_template_op_copy(op);
        if (!copy || Kel_Ll_Append_Tail(av->operations, copy) != 1) {
            // A copy that did not reach the list is freed here. Those already appended stay with
            // the new statistic, which the caller frees on -1.
            An_Template_Op_Dealloc(copy);
            return -1;
        }
    }
    return 1;
}

AnT_Panel *an30_convert_panel(AnT30_Panel *p30) {
    // Builds one panel from one 3.0A panel and returns null on any failure. The old panel still
    // has to be freed by the caller, though its statistics may have lost their values by then.
    AnT_Panel *panel = an_panel_create();
    if (!panel) return nullptr;
    panel->grid_color = p30->grid_color;
    panel->panel_color = p30->panel_color;
    panel->text_color = p30->text_color;
    panel->show_title = p30->show_title;
    panel->stored_rect = p30->stored_rect;
    // Set for every converted panel, whatever the file held.
    panel->layout_request = 1;
    // The new panel comes with one graph, which takes everything the old panel showed.
    AnT_Zone *zone = an_panel_zone(panel, 0);
    zone->visible_box = p30->visible_box;
    zone->data_box = p30->data_box;
    zone->bounds_box = p30->bounds_box;
    zone->x_factor = p30->x_factor;
    zone->y_factor = p30->y_factor;
    zone->kind = p30->kind;
    zone->zoomed = p30->zoomed;
    zone->bg_color = p30->bg_color;
    zone->no_grid = p30->no_grid;
    zone->holds_template = p30->holds_template;
    // No height is stored in 3.0A, so -1 is set, the lowest value zone_read accepts when the
    // configuration is saved and read again.
    zone->height = -1;
    bool ok = Kel_Str_Dyn_Replace(&panel->title, p30->title ? p30->title : "") == 1;
    for (int i = 0; ok && i < an_list_count(p30->vectors); i++) {
        auto *v30 = static_cast<AnT30_Vector *>(p30->vectors->items[i]);
        AnT_Vector *v = an_vector_create();
        if (!v) {
            ok = false;
            break;
        }
        /* The values move over; the 3.0A statistic keeps none. */
        v->data = v30->data;
        // Resetting the source is essential: both structures point to the same arrays after the
        // assignment, and freeing the 3.0A model would otherwise free arrays the new statistic
        // uses.
        Ve_Init(&v30->data);
        // The texts are replaced one by one while the old ones stay with the 3.0A statistic. The
        // first failure skips the rest, and the statistic is freed below.
        ok = Kel_Str_Dyn_Replace(&v->horiz_label, v30->horiz_label) == 1 &&
             Kel_Str_Dyn_Replace(&v->vert_label, v30->vert_label) == 1 &&
             Kel_Str_Dyn_Replace(&v->parameter, v30->parameter) == 1 &&
             Kel_Str_Dyn_Replace(&v->full_name, v30->full_name) == 1;
        v->color = v30->color;
        v->draw_style = v30->draw_style;
        v->first_index = v30->first_index;
        v->last_index = v30->last_index;
        v->is_template = v30->is_template;
        ok = ok && an30_convert_ops(v, v30) == 1;
        v->selected = v30->selected;
        ok = ok && Kel_Str_Dyn_Replace(&v->horiz_scalar, v30->horiz_scalar) == 1 &&
             Kel_Str_Dyn_Replace(&v->vert_scalar, v30->vert_scalar) == 1 &&
             Kel_Str_Dyn_Replace(&v->param_scalar, v30->param_scalar) == 1;
        // The graph has one interval setting for all its statistics, so the last statistic that
        // shows an interval decides the level. With levels 1 and 3 on two statistics the graph
        // gets 3.
        if (v30->show_ci) {
            zone->show_ci = 1;
            zone->ci_level = v30->ci_level;
        }
        // All failures of this pass meet here. The statistic is not in the graph yet, so it is
        // freed separately, and the panel with the earlier ones goes after the loop.
        if (!ok || Kel_Ll_Append_Tail(zone->vectors, v) != 1) {
            an_dealloc_vector(v);
            ok = false;
        }
    }
    if (!ok) {
        an_panel_destroy(panel);
        return nullptr;
    }
    return panel;
}

// Takes over data: the 3.0A model is freed on success and on failure alike, so the caller must not
// use it again. The result is the model from the state.
void *an_model_30A_to_40A_convert(void *data, int *status, void *state_ptr) {
    auto *m30 = static_cast<AnT30_Model *>(data);
    auto *state = static_cast<AnT_Read_State *>(state_ptr);
    AnT_Model *m = state->model;
    m->lock_state = state->lock_result;
    // The panels of the file are added to an empty list, in their old order.
    Kel_Ll_Clear(m->panels);
    std::snprintf(m->name, sizeof m->name, "%s", state->model_name ? state->model_name : "");
    for (int i = 0; i < an_list_count(m30->panels); i++) {
        AnT_Panel *panel = an30_convert_panel(static_cast<AnT30_Panel *>(m30->panels->items[i]));
        // The panel may be null here or merely not appended; both count as a failure of the whole
        // conversion. Panels already converted stay in the model, which an_model_read_file_core
        // empties.
        if (!panel || Kel_Ll_Append_Tail(m->panels, panel) != 1) {
            an_panel_destroy(panel);
            Kel_Error_Print(2, "an", "Unable to complete loading of analysis config",
                            "due to a lack of available memory", nullptr);
            an30_model_destroy(m30);
            *status = 2;
            return nullptr;
        }
    }
    // Possible only now that every text and operation has been copied and the values have been
    // moved out.
    an30_model_destroy(m30);
    return m;
}
