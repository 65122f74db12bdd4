/*
** This is the implementation of the analysis editor's records: creation,
** initialisation and release of configurations, results file sets,
** panels, graphs and statistics, the recording of changes, and the
** template copies that keep a definition without its data.
*/
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "an_int.h"
#include "zor.h"

AnT_Model *Amptr = nullptr;

namespace {

/* A fixed text of a configuration: at most AnC_Text_Max bytes kept. */
void text_fixed(char *field, const char *text) {
    std::snprintf(field, AnC_Text_Size, "%s", text ? text : "");
}

/* A copy of a dynamic text into *slot (null copies as null); false when
** memory runs out. */
bool text_copy(char **slot, const char *text) {
    *slot = nullptr;
    return !text || Kel_Str_Dyn_Replace(slot, text) == 1;
}

void text_free(char **slot) {
    Kel_Free_Memory(*slot);
    *slot = nullptr;
}

/* An empty list in *slot: the one it holds emptied, or a new one. */
bool list_ready(KelT_Ll_Desc **slot) {
    if (*slot) {
        Kel_Ll_Clear(*slot);
        return true;
    }
    return (*slot = Kel_Ll_Create()) != nullptr;
}

KelT_Catmem_Desc *file_set_category() {
    static KelT_Catmem_Desc *cat =
        Kel_Catmem_Register("analysis model file set", sizeof(AnT_Model_File_Set));
    return cat;
}

void ops_free(KelT_Ll_Desc *&ops) {
    for (int i = 0; i < an_list_count(ops); i++)
        An_Template_Op_Dealloc(static_cast<AnT_Template_Op *>(ops->items[i]));
    Kel_Ll_Destroy(ops);
    ops = nullptr;
}

/* Releases every statistic of a list and empties it. */
void vectors_free(KelT_Ll_Desc *list, int options) {
    for (int i = 0; i < an_list_count(list); i++)
        an_dealloc_vector_core(static_cast<AnT_Vector *>(list->items[i]), options);
    Kel_Ll_Clear(list);
}

/* Releases every panel of a list and empties it. */
void panels_free(KelT_Ll_Desc *list) {
    for (int i = 0; i < an_list_count(list); i++) an_panel_destroy(static_cast<AnT_Panel *>(list->items[i]));
    Kel_Ll_Clear(list);
}

} // namespace

/* ========================================================================
** Configurations
*/
extern "C" void an_model_init(AnT_Model *model) {
    KEL_FN("an_model_init");
    if (!model) return;
    list_ready(&model->panels);
    model->scalar_data_set.blocks = nullptr;
    model->scalar_data_set.scalar_names = nullptr;
    model->panel_under_construction = nullptr;
    text_fixed(model->ov_file_name, "unnamed");
    text_fixed(model->name, "unnamed");
    model->saved = 1;
    model->backed_up = 1;
    model->ov_file = nullptr;
    model->file_sets = nullptr;
    model->open_dialog = -1;
    model->next_serial = 0;
    list_ready(&model->added_panels);
    list_ready(&model->changed_panels);
}

AnT_Model *an_model_create(void) {
    auto *model = static_cast<AnT_Model *>(Kel_Alloc_Memory(sizeof(AnT_Model)));
    if (!model) return nullptr;
    an_model_init(model);
    if (!model->panels || !model->added_panels || !model->changed_panels) {
        an_model_destroy(model);
        return nullptr;
    }
    return model;
}

void an_model_destroy(AnT_Model *model) {
    if (!model) return;
    an_model_release(model);
    Kel_Free_Memory(model);
}

extern "C" void an_model_release(AnT_Model *model) {
    KEL_FN("an_model_release");
    if (!model) return;
    an_model_contents_dealloc(model);
    Kel_Ll_Destroy(model->panels);
    Kel_Ll_Destroy(model->added_panels);
    Kel_Ll_Destroy(model->changed_panels);
    model->panels = model->added_panels = model->changed_panels = nullptr;
    if (Amptr == model) Amptr = nullptr;
}

void an_model_contents_dealloc(AnT_Model *model) {
    if (!model) return;
    an_model_file_sets_clear(model);
    Kel_Ll_Clear(model->added_panels);
    Kel_Ll_Clear(model->changed_panels);
    panels_free(model->panels);
    Os_Dataset_Free(&model->scalar_data_set);
    Ov_File_Close(model->ov_file);
    model->ov_file = nullptr;
    an_panel_destroy(model->panel_under_construction);
    model->panel_under_construction = nullptr;
}

extern "C" void an_model_ov_file_name_set(AnT_Model *model, const char *file_name) {
    KEL_FN("an_model_ov_file_name_set");
    if (!model) return;
    Ov_File_Close(model->ov_file);
    model->ov_file = nullptr;
    text_fixed(model->ov_file_name, file_name);
}

/* ========================================================================
** Results file sets
*/
AnT_Model_File_Set *an_model_file_set_create(void) {
    return static_cast<AnT_Model_File_Set *>(Kel_Catmem_Alloc(file_set_category(), 0));
}

/* The set's three lists go; it then holds none. */
static void file_set_lists_free(AnT_Model_File_Set *set) {
    Kel_Textlist_Destroy(set->file_names);
    Kel_Textlist_Destroy(set->nicknames);
    Kel_Textlist_Destroy(set->selected);
    set->file_names = set->nicknames = set->selected = nullptr;
}

void an_model_file_set_destroy(AnT_Model_File_Set *set) {
    if (!set) return;
    file_set_lists_free(set);
    Kel_Unimem_Free(set);
}

extern "C" void an_model_file_sets_clear(AnT_Model *model) {
    KEL_FN("an_model_file_sets_clear");
    if (!model || !model->file_sets) return;
    for (int i = 0; i < model->file_sets->count; i++)
        an_model_file_set_destroy(static_cast<AnT_Model_File_Set *>(model->file_sets->items[i]));
    Kel_Ll_Destroy(model->file_sets);
    model->file_sets = nullptr;
}

extern "C" void an_model_file_set_register(AnT_Model *model, const char *name, const char *title,
                                           const KelT_Textlist *file_names,
                                           const KelT_Textlist *nicknames, int selected_index) {
    KEL_FN("an_model_file_set_register");
    if (!model || !name) return;
    if (!model->file_sets && !(model->file_sets = Kel_Ll_Create())) return;
    AnT_Model_File_Set *set = nullptr;
    for (int i = 0; i < model->file_sets->count && !set; i++) {
        auto *s = static_cast<AnT_Model_File_Set *>(model->file_sets->items[i]);
        if (std::strcmp(s->name, name) == 0) set = s;
    }
    if (set) {
        file_set_lists_free(set);
    } else {
        if (!(set = an_model_file_set_create())) return;
        text_fixed(set->name, name);
        if (Kel_Ll_Append_Tail(model->file_sets, set) != 1) {
            an_model_file_set_destroy(set);
            return;
        }
    }
    text_fixed(set->title, title);
    if (file_names) set->file_names = Kel_Textlist_Copy(file_names);
    if (nicknames) set->nicknames = Kel_Textlist_Copy(nicknames);
    if (selected_index >= 0 && (set->selected = Kel_Textlist_Create())) {
        const char *pick = Kel_Textlist_Line_Get(nicknames ? nicknames : file_names, selected_index);
        if (pick) Kel_Textlist_Append(set->selected, pick);
    }
}

/* ========================================================================
** Graphs and panels
*/
extern "C" AnT_Zone *an_zone_create(void) {
    KEL_FN("an_zone_create");
    auto *zone = static_cast<AnT_Zone *>(Kel_Alloc_Memory(sizeof(AnT_Zone)));
    if (!zone) return nullptr;
    if (!(zone->vectors = Kel_Ll_Create())) {
        Kel_Free_Memory(zone);
        return nullptr;
    }
    zone->width = -1;
    zone->height = -1;
    zone->auto_draw = ZorE_Auto_Fire;
    zone->data_box = {0.0, 0.0, 1.0, 1.0};
    zone->bounds_box = {0.0, 0.0, 1.0, 1.0};
    zone->bg_color = HuxS_Imp_Mono ? 0 : AnC_Color_Background;
    zone->flags = AnC_Flags_Default;
    zone->height_weight = 1.0;
    return zone;
}

extern "C" AnT_Panel *an_panel_create(void) {
    KEL_FN("an_panel_create");
    auto *panel = static_cast<AnT_Panel *>(Kel_Alloc_Memory(sizeof(AnT_Panel)));
    if (!panel) return nullptr;
    AnT_Zone *zone = an_zone_create();
    if (!zone || !(panel->zones = Kel_Ll_Create()) || Kel_Ll_Append_Tail(panel->zones, zone) != 1) {
        an_zone_contents_dealloc_core(zone, 0);
        Kel_Ll_Destroy(panel->zones);
        Kel_Free_Memory(panel);
        return nullptr;
    }
    zone->index = 0;
    zone->panel = panel;
    panel->layout_request = 1;
    panel->x_min = VeC_Plus_Inf;
    panel->x_max = VeC_Minus_Inf;
    return panel;
}

void an_zone_contents_dealloc_core(AnT_Zone *zone, int options) {
    if (!zone) return;
    /* A template graph's statistics are released too: nothing else owns
    ** them. */
    vectors_free(zone->vectors, options);
    Kel_Ll_Destroy(zone->vectors);
    Kel_Free_Memory(zone);
}

void an_panel_contents_dealloc_core(AnT_Panel *panel, int options) {
    if (!panel) return;
    if (HuxT_Dbox *window = panel->window) {
        panel->window = nullptr;
        /* A borrowed window is its own panel's: never closed here. */
        if (!panel->window_borrowed) Hux_Dbox_Destroy(window);
    }
    panel->window_borrowed = 0;
    for (int i = 0; i < an_list_count(panel->zones); i++)
        an_zone_contents_dealloc_core(static_cast<AnT_Zone *>(panel->zones->items[i]), options);
    Kel_Ll_Destroy(panel->zones);
    panel->zones = nullptr;
    text_free(&panel->title);
    text_free(&panel->start_date);
    text_free(&panel->start_time);
    Kel_Ll_Destroy(panel->dependents);
    panel->dependents = nullptr;
}

void an_panel_destroy_core(AnT_Panel *panel, int options) {
    if (!panel) return;
    an_panel_contents_dealloc_core(panel, options);
    Kel_Free_Memory(panel);
}

extern "C" void an_panel_destroy(AnT_Panel *panel) {
    KEL_FN("an_panel_destroy");
    an_panel_destroy_core(panel, 0);
}

/* ========================================================================
** Statistics
*/
AnT_Vector *an_alloc_vector(void) {
    auto *v = static_cast<AnT_Vector *>(Kel_Alloc_Memory(sizeof(AnT_Vector)));
    if (v) v->selected = 1;
    return v;
}

void an_vector_init(AnT_Vector *v) {
    KelT_Ll_Desc *ops = v->operations; /* an empty list is kept, not made twice */
    std::memset(v, 0, sizeof *v);
    Ve_Init(&v->data);
    Ve_Init(&v->ci_data);
    Ve_Init(&v->enum_display);
    v->ci_level_computed = -1;
    v->draw_style = AnC_Style_Linear;
    v->selected = 1;
    v->operations = ops;
    list_ready(&v->operations);
}

extern "C" AnT_Vector *an_vector_create(void) {
    KEL_FN("an_vector_create");
    AnT_Vector *v = an_alloc_vector();
    if (!v) return nullptr;
    an_vector_init(v);
    if (!v->operations) {
        Kel_Free_Memory(v);
        return nullptr;
    }
    return v;
}

void an_dealloc_vector_core(AnT_Vector *v, int options) {
    if (!v) return;
    const bool keep_values = options & 1;
    if (!keep_values) {
        Ve_Free(&v->data);
        Ve_Free(&v->ci_data);
        Ve_Free(&v->enum_display);
        text_free(&v->dict_name_kept);
    }
    ops_free(v->operations);
    Kel_Unimem_Free(v->ci_widths);
    for (char **t : {&v->file_name, &v->report_name, &v->object_name, &v->stat_name,
                     &v->annotation, &v->parameter, &v->full_name, &v->horiz_scalar,
                     &v->vert_scalar, &v->param_scalar})
        text_free(t);
    Ovd_Model_Destroy(v->dict);
    if (!keep_values) {
        text_free(&v->horiz_label);
        text_free(&v->vert_label);
    }
    Kel_Free_Memory(v);
}

extern "C" void an_dealloc_vector(AnT_Vector *vector) {
    KEL_FN("an_dealloc_vector");
    an_dealloc_vector_core(vector, 0);
}

/* ========================================================================
** Change recording
*/
void an_model_unsave_core(AnT_Model *model, AnT_Panel *panel, int operation) {
    if (!model) model = Amptr;
    if (!model) return;
    if (!model->added_panels && !(model->added_panels = Kel_Ll_Create())) return;
    if (!model->changed_panels && !(model->changed_panels = Kel_Ll_Create())) return;
    KelT_Ll_Desc *added = model->added_panels, *changed = model->changed_panels;
    if (operation == AnC_Unsave_Added) {
        Kel_Ll_Append_Tail(added, panel);
    } else if (operation == AnC_Unsave_Removed) {
        /* An addition followed by its removal leaves no trace. */
        if (Kel_Ll_Position_Of(added, panel) >= 0) Kel_Ll_Delete_Element(added, panel);
        else if (Kel_Ll_Position_Of(changed, panel) < 0) Kel_Ll_Append_Tail(changed, panel);
    } else if (Kel_Ll_Position_Of(added, panel) < 0 && Kel_Ll_Position_Of(changed, panel) < 0) {
        Kel_Ll_Append_Tail(changed, panel);
    }
    model->saved = added->count == 0 && changed->count == 0;
    model->backed_up = 0;
}

extern "C" void an_model_unsave(void) {
    KEL_FN("an_model_unsave");
    an_model_unsave_core(Amptr, nullptr, AnC_Unsave_Changed);
}

/* ========================================================================
** Template copies
*/
int an_vector_to_template_copy(const AnT_Vector *s, AnT_Vector *d) {
    an_vector_init(d);
    d->color = s->color;
    d->range_color = s->range_color;
    d->draw_style = s->draw_style;
    d->first_index = s->first_index;
    d->last_index = s->last_index;
    d->is_template = s->is_template;
    d->selected = s->selected;
    d->from_scalar_data = s->from_scalar_data;
    text_copy(&d->horiz_scalar, s->horiz_scalar);
    text_copy(&d->vert_scalar, s->vert_scalar);
    text_copy(&d->param_scalar, s->param_scalar);
    text_copy(&d->horiz_label, s->horiz_label);
    text_copy(&d->vert_label, s->vert_label);
    text_copy(&d->file_name, s->file_name);
    text_copy(&d->report_name, s->report_name);
    text_copy(&d->object_name, s->object_name);
    text_copy(&d->stat_name, s->stat_name);
    text_copy(&d->annotation, s->annotation);
    text_copy(&d->parameter, s->parameter);
    d->show_file = s->show_file;
    d->show_report = s->show_report;
    d->show_object = s->show_object;
    d->show_stat = s->show_stat;
    d->show_annotation = s->show_annotation;
    d->show_parameter = s->show_parameter;
    text_copy(&d->full_name, s->full_name);
    if (d->operations) an_template_ops_copy(s->operations, d->operations);
    d->dict = Ovd_Model_Copy(s->dict);
    return 1;
}

extern "C" int an_vector_copy(const AnT_Vector *from, AnT_Vector *to) {
    KEL_FN("an_vector_copy");
    an_vector_to_template_copy(from, to);
    Ve_Clone(&from->data, &to->data);
    Ve_Clone(&from->enum_display, &to->enum_display);
    return 1;
}

int an_trace_list_to_template_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest) {
    for (int i = 0; i < an_list_count(source); i++) {
        AnT_Vector *v = an_vector_create();
        if (!v) return -1;
        an_vector_to_template_copy(static_cast<const AnT_Vector *>(source->items[i]), v);
        v->is_template = 1;
        v->selected = 1;
        if (Kel_Ll_Append_Tail(dest, v) != 1) {
            an_dealloc_vector(v);
            return -1;
        }
    }
    return 1;
}

int an_panel_to_template_copy(const AnT_Panel *source, AnT_Panel *dest) {
    /* The graphs dest was made with go: it holds only the copies. */
    KelT_Ll_Desc *zones = dest->zones;
    for (int i = 0; i < an_list_count(zones); i++)
        an_zone_contents_dealloc_core(static_cast<AnT_Zone *>(zones->items[i]), 0);
    Kel_Ll_Clear(zones);
    text_free(&dest->title);
    text_free(&dest->start_date);
    text_free(&dest->start_time);
    Kel_Ll_Destroy(dest->dependents);
    *dest = *source;
    dest->zones = zones;
    dest->title = dest->start_date = dest->start_time = nullptr;
    dest->dependents = nullptr;
    dest->panelops_dbox = nullptr;
    /* The copy refers to the window only so that a write of the copy takes
    ** its current rectangle; releasing the copy never closes it. */
    dest->window_borrowed = source->window != nullptr;
    if (!dest->zones && !(dest->zones = Kel_Ll_Create())) return -1;
    if (!text_copy(&dest->title, source->title)) return -1;
    text_copy(&dest->start_date, source->start_date);
    text_copy(&dest->start_time, source->start_time);
    for (int i = 0; i < an_list_count(source->zones); i++) {
        auto *from = static_cast<const AnT_Zone *>(source->zones->items[i]);
        AnT_Zone *zone = an_zone_create();
        if (!zone) return -1;
        KelT_Ll_Desc *vectors = zone->vectors;
        *zone = *from;
        zone->vectors = vectors;
        zone->graph_dbox = nullptr;
        zone->panel = dest;
        if (an_trace_list_to_template_copy(from->vectors, zone->vectors) != 1)
            vectors_free(zone->vectors, 0);
        zone->holds_template = 1;
        if (Kel_Ll_Append_Tail(dest->zones, zone) != 1) {
            an_zone_contents_dealloc_core(zone, 0);
            return -1;
        }
    }
    return 1;
}

int an_panel_list_to_template_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest) {
    for (int i = 0; i < an_list_count(source); i++) {
        AnT_Panel *panel = an_panel_create();
        bool ok = panel && an_panel_to_template_copy(static_cast<const AnT_Panel *>(source->items[i]),
                                                     panel) == 1 &&
                  Kel_Ll_Append_Tail(dest, panel) == 1;
        if (!ok) {
            an_panel_destroy(panel);
            panels_free(dest);
            Kel_Ll_Destroy(dest);
            return -1;
        }
    }
    return 1;
}

/* On failure dest is left holding no panels, data set, file or file sets,
** with empty lists of its own, so that it can still be destroyed. */
int an_model_to_template_copy(const AnT_Model *source, AnT_Model *dest) {
    KelT_Ll_Desc *added = dest->added_panels, *changed = dest->changed_panels;
    an_model_contents_dealloc(dest);
    Kel_Ll_Destroy(dest->panels);
    *dest = *source;
    dest->panels = nullptr;
    dest->scalar_data_set = {nullptr, nullptr};
    dest->panel_under_construction = nullptr;
    dest->ov_file = nullptr;
    dest->file_sets = nullptr;
    dest->added_panels = added;
    dest->changed_panels = changed;
    auto fail = [dest]() {
        panels_free(dest->panels);
        Os_Dataset_Free(&dest->scalar_data_set);
        return -1;
    };
    if (!list_ready(&dest->added_panels) || !list_ready(&dest->changed_panels) ||
        !(dest->panels = Kel_Ll_Create()))
        return fail();
    if (an_panel_list_to_template_copy(source->panels, dest->panels) != 1) {
        dest->panels = Kel_Ll_Create(); /* the copy destroyed its list */
        return fail();
    }
    if (os_dataset_copy(&source->scalar_data_set, &dest->scalar_data_set) != 1) return fail();
    if (source->ov_file && !(dest->ov_file = Ov_File_Open(Ov_File_Name_Get(source->ov_file))))
        return fail();
    return 1;
}

/* ========================================================================
** Texts
*/
int an_line_blank(const char *text) {
    for (const char *p = text ? text : ""; *p; p++)
        if (!std::strchr(" \t\n\v\f\r", *p)) return 0;
    return 1;
}

void an_strip_newline(const char *text, char *out) {
    for (const char *p = text ? text : ""; *p; p++)
        if (*p != '\n') *out++ = *p;
    *out = '\0';
}
