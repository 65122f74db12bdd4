/*
** This is the implementation of the analysis editor's records: creation,
** initialisation and release of configurations, results file sets,
** panels, graphs and statistics, the recording of changes, and the
** template copies that keep a definition without its data.
*/
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "an_int.h"
#include "zor.h"

// The configuration the commands below work on. Many of them copy it into a local first and return
// at once when it is null, so a command without a configuration does nothing. an_model_release
// sets it back to null when the released configuration is the current one.
AnT_Model *Amptr = nullptr;

namespace {

/* A fixed text of a configuration: at most AnC_Text_Max bytes kept. */
void text_fixed(char *field, const char *text) {
    // A null text is stored as an empty one, and a text too long for the field is cut without
    // notice but still terminated. The text must not lie inside the field itself, because snprintf
    // does not allow source and target to overlap.
    std::snprintf(field, AnC_Text_Size, "%s", text ? text : "");
}

/* A copy of a dynamic text into *slot (null copies as null); false when
** memory runs out. */
bool text_copy(char **slot, const char *text) {
    *slot = nullptr;
    // The slot was set to null first, so a pointer left there by a structure assignment is not
    // taken for an old text to replace. The slot must therefore not own a text when this is
    // called: that text would be lost. Callers free it or zero the structure beforehand.
    return !text || Kel_Str_Dyn_Replace(slot, text) == 1;
}

// Clearing the pointer after the release lets the owner be released again, or filled by text_copy,
// without reaching freed memory.
void text_free(char **slot) {
    Kel_Free_Memory(*slot);
    *slot = nullptr;
}

/* An empty list in *slot: the one it holds emptied, or a new one. */
bool list_ready(KelT_Ll_Desc **slot) {
    // The old pointer is read here, so the slot must hold null or a valid list. A structure with
    // undefined contents has to be zeroed before its first initialisation.
    if (*slot) {
        Kel_Ll_Clear(*slot);
        return true;
    }
    return (*slot = Kel_Ll_Create()) != nullptr;
}

KelT_Catmem_Desc *file_set_category() {
    // The static local is set once, on the first call; later calls return the same descriptor, so
    // the category is registered a single time however many file sets are made.
    static KelT_Catmem_Desc *cat =
        Kel_Catmem_Register("analysis model file set", sizeof(AnT_Model_File_Set));
    return cat;
}

// Takes the pointer by reference so that the owner is left with null. The operations are released
// before the list, since the list is the way to reach them.
void ops_free(KelT_Ll_Desc *&ops) {
    for (int i = 0; i < an_list_count(ops); i++)
        An_Template_Op_Dealloc(static_cast<AnT_Template_Op *>(ops->items[i]));
    Kel_Ll_Destroy(ops);
    ops = nullptr;
}

/* Releases every statistic of a list and empties it. */
void vectors_free(KelT_Ll_Desc *list, int options) {
    // The options go through unchanged to an_dealloc_vector_core, where bit 1 keeps the values of
    // the statistics. The list itself survives and can be filled again, which
    // an_panel_to_template_copy relies on when copying the statistics of a graph fails half way.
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
    // list_ready looks at the pointer already in the structure, so the memory must be zeroed or
    // hold a configuration initialised earlier. an_model_create relies on Kel_Alloc_Memory for
    // that.
    list_ready(&model->panels);
    model->scalar_data_set.blocks = nullptr;
    model->scalar_data_set.scalar_names = nullptr;
    model->panel_under_construction = nullptr;
    text_fixed(model->ov_file_name, "unnamed");
    text_fixed(model->name, "unnamed");
    // A new configuration has nothing to lose, so it starts as saved. an_clear_model reads this
    // flag to decide whether to ask before clearing.
    model->saved = 1;
    model->backed_up = 1;
    // The file and the file sets are forgotten here, not released. A configuration that has been
    // in use must go through an_model_contents_dealloc before it is initialised again.
    model->ov_file = nullptr;
    model->file_sets = nullptr;
    // An area index of -1 stands for no open dialog; an_model_dialog_shown and choice_dialog_close
    // test the sign before they look the dialog up.
    model->open_dialog = -1;
    model->next_serial = 0;
    list_ready(&model->added_panels);
    list_ready(&model->changed_panels);
}

AnT_Model *an_model_create(void) {
    auto *model = static_cast<AnT_Model *>(Kel_Alloc_Memory(sizeof(AnT_Model)));
    if (!model) return nullptr;
    an_model_init(model);
    // an_model_init reports no failure, so the three lists are checked here. A half-built
    // configuration goes through the ordinary destroy, which also takes care of the lists that
    // were made.
    if (!model->panels || !model->added_panels || !model->changed_panels) {
        an_model_destroy(model);
        return nullptr;
    }
    return model;
}

// Releases what the configuration holds and then the structure. an_model_release on its own leaves
// the structure to the caller, for one that was not allocated by an_model_create.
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
    // Without this the commands would go on working through a pointer to a configuration whose
    // lists are gone.
    if (Amptr == model) Amptr = nullptr;
}

void an_model_contents_dealloc(AnT_Model *model) {
    if (!model) return;
    an_model_file_sets_clear(model);
    // The two change lists refer to panels they do not own. They are emptied before the panels are
    // released, so they do not keep pointers to freed panels, and they stay allocated for further
    // use.
    Kel_Ll_Clear(model->added_panels);
    Kel_Ll_Clear(model->changed_panels);
    panels_free(model->panels);
    Os_Dataset_Free(&model->scalar_data_set);
    Ov_File_Close(model->ov_file);
    model->ov_file = nullptr;
    // A panel still being assembled is not in the panel list, so panels_free has not reached it.
    // It needs its own release, which also closes the scalar dialog that builds it.
    an_model_building_release(model);
}

extern "C" void an_model_ov_file_name_set(AnT_Model *model, const char *file_name) {
    KEL_FN("an_model_ov_file_name_set");
    if (!model) return;
    // The open file belongs to the old name, so it is closed and its pointer cleared before the
    // new name is stored. The new file is not opened here; ov_file stays null until something else
    // opens it.
    Ov_File_Close(model->ov_file);
    model->ov_file = nullptr;
    text_fixed(model->ov_file_name, file_name);
}

/* ========================================================================
** Results file sets
*/
AnT_Model_File_Set *an_model_file_set_create(void) {
    // The set comes from the memory category, so it is given back with Kel_Unimem_Free in
    // an_model_file_set_destroy and not with Kel_Free_Memory, which the panels and graphs use.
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
    // Null is the normal state of a configuration without file sets. an_model_file_set_register
    // makes the list again when the first set arrives.
    model->file_sets = nullptr;
}

extern "C" void an_model_file_set_register(AnT_Model *model, const char *name, const char *title,
                                           const KelT_Textlist *file_names,
                                           const KelT_Textlist *nicknames, int selected_index) {
    KEL_FN("an_model_file_set_register");
    if (!model || !name) return;
    if (!model->file_sets && !(model->file_sets = Kel_Ll_Create())) return;
    AnT_Model_File_Set *set = nullptr;
    // The name is the key. A set found under it keeps its name and its place in the list and gets
    // a new title and new lists; otherwise a new set is added at the end.
    for (int i = 0; i < model->file_sets->count && !set; i++) {
        auto *s = static_cast<AnT_Model_File_Set *>(model->file_sets->items[i]);
        if (std::strcmp(s->name, name) == 0) set = s;
    }
    if (set) {
        // The old lists go before the new ones are copied, so the lists passed in must not be the
        // ones this set holds. Clearing them also means that a list left out of the call ends as
        // null and not as the earlier one.
        file_set_lists_free(set);
    } else {
        if (!(set = an_model_file_set_create())) return;
        text_fixed(set->name, name);
        // The new set joins the list before its title and lists are filled in, so a failure here
        // has just the bare set to release.
        if (Kel_Ll_Append_Tail(model->file_sets, set) != 1) {
            an_model_file_set_destroy(set);
            return;
        }
    }
    text_fixed(set->title, title);
    if (file_names) set->file_names = Kel_Textlist_Copy(file_names);
    if (nicknames) set->nicknames = Kel_Textlist_Copy(nicknames);
    // A negative index leaves the set without a selection. Otherwise the selection is a list of
    // one text, taken from the nicknames when they are given and from the file names when not.
    // With file names a, b, nicknames A, B and index 1, the selected list holds B.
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
    // A graph is not handed out without its statistics list: other code here appends to
    // zone->vectors without checking it.
    if (!(zone->vectors = Kel_Ll_Create())) {
        Kel_Free_Memory(zone);
        return nullptr;
    }
    zone->width = -1;
    zone->height = -1;
    zone->auto_draw = ZorE_Auto_Fire;
    // Data and bounds start as the same unit square, so by the test in an_zone_zoom_set an
    // untouched graph does not count as zoomed: 0 + 0.001 < 0 is false, and so is 1 - 0.001 > 1.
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
    // The steps run from left to right and stop at the first failure. In each of these cases the
    // graph is not in the panel's list, so it is released by itself before the list and the panel.
    if (!zone || !(panel->zones = Kel_Ll_Create()) || Kel_Ll_Append_Tail(panel->zones, zone) != 1) {
        an_zone_contents_dealloc_core(zone, 0);
        Kel_Ll_Destroy(panel->zones);
        Kel_Free_Memory(panel);
        return nullptr;
    }
    zone->index = 0;
    zone->panel = panel;
    panel->layout_request = 1;
    // The horizontal range starts empty, upside down, so that the first value taken in by minimum
    // and maximum sets both ends. A first value of 3 gives min(+inf, 3) = 3 and max(-inf, 3) = 3.
    panel->x_min = VeC_Plus_Inf;
    panel->x_max = VeC_Minus_Inf;
    return panel;
}

// Despite its name this frees the graph itself as well as its contents, unlike
// an_panel_contents_dealloc_core, which leaves the panel structure standing. It does not take the
// graph out of its panel's list, so the caller must empty or destroy that list afterwards and not
// read the entry again.
void an_zone_contents_dealloc_core(AnT_Zone *zone, int options) {
    if (!zone) return;
    /* Its Graph Operations dialog goes first: its destroy action reads
    ** the graph. */
    if (zone->graph_dbox) Hux_Dbox_Destroy(zone->graph_dbox);
    /* A template graph's statistics are released too: nothing else owns
    ** them. */
    vectors_free(zone->vectors, options);
    Kel_Ll_Destroy(zone->vectors);
    Kel_Free_Memory(zone);
}

void an_panel_contents_dealloc_core(AnT_Panel *panel, int options) {
    if (!panel) return;
    if (HuxT_Dbox *window = panel->window) {
        // The panel lets go of its window before the window closes. Closing a window can release
        // the panel it belongs to, and with the pointer still in place the panel could be freed a
        // second time while it is being taken apart.
        panel->window = nullptr;
        /* A borrowed window is its own panel's: never closed here. */
        if (!panel->window_borrowed) Hux_Dbox_Destroy(window);
    }
    panel->window_borrowed = 0;
    if (panel->panelops_dbox) Hux_Dbox_Destroy(panel->panelops_dbox);
    for (int i = 0; i < an_list_count(panel->zones); i++)
        an_zone_contents_dealloc_core(static_cast<AnT_Zone *>(panel->zones->items[i]), options);
    Kel_Ll_Destroy(panel->zones);
    panel->zones = nullptr;
    text_free(&panel->title);
    text_free(&panel->start_date);
    text_free(&panel->start_time);
    // The list of dependents goes, but what it refers to is not released here.
    Kel_Ll_Destroy(panel->dependents);
    panel->dependents = nullptr;
}

// Frees the panel with its graphs and texts. A null panel is accepted, so error paths can call
// this without a test. The panel is not removed from the configuration's list or from the change
// lists; that is left to the caller.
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
    // This gives a bare statistic without its operations list. an_vector_create adds the
    // initialisation and checks that list, so it is the one to use for a complete statistic.
    auto *v = static_cast<AnT_Vector *>(Kel_Alloc_Memory(sizeof(AnT_Vector)));
    if (v) v->selected = 1;
    return v;
}

// Resets a statistic to its defaults. Apart from the operations list, whatever it pointed to is
// forgotten and not freed, so a statistic in use must be released first. The operations pointer is
// read before the reset, so it must be null or a valid list.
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
    // The counter is shared by all statistics and starts at 1. Each initialisation takes a new
    // number, so a copy has an identity of its own. Copying into a statistic from an_vector_create
    // uses two: if creation gave 7, the reset inside the copy gives 8.
    static long identities = 0;
    v->identity = ++identities;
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
    // Bit 1 says that the values now belong to someone else. The data, the confidence data, the
    // enumeration display, the kept dictionary name and the two axis labels are then left alone. A
    // caller that sets the bit must hold those pointers already, because the statistic that led to
    // them is freed below.
    const bool keep_values = options & 1;
    if (!keep_values) {
        Ve_Free(&v->data);
        Ve_Free(&v->ci_data);
        Ve_Free(&v->enum_display);
        text_free(&v->dict_name_kept);
    }
    ops_free(v->operations);
    Kel_Unimem_Free(v->ci_widths);
    // These texts are owned by the statistic and go whatever the options say. A new owned text
    // field needs an entry here, and a line in an_vector_to_template_copy if templates are to
    // carry it.
    for (char **t : {&v->file_name, &v->report_name, &v->object_name, &v->stat_name,
                     &v->annotation, &v->parameter, &v->full_name, &v->horiz_scalar,
                     &v->vert_scalar, &v->param_scalar})
        text_free(t);
    Ovd_Model_Destroy(v->dict);
    // The axis labels are kept or released together with the values, so they are not in the list
    // above.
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
    // A null model means the current configuration, so callers can pass Amptr without testing it.
    if (!model) model = Amptr;
    if (!model) return;
    // The change lists are made on demand. When memory runs out the change goes unrecorded and the
    // saved flag keeps its earlier value.
    if (!model->added_panels && !(model->added_panels = Kel_Ll_Create())) return;
    if (!model->changed_panels && !(model->changed_panels = Kel_Ll_Create())) return;
    // The entries are compared and counted here but not followed. A null panel is a valid entry:
    // it stands for a change to the configuration as a whole, and the position test below enters
    // it at most once.
    KelT_Ll_Desc *added = model->added_panels, *changed = model->changed_panels;
    // An addition is appended without a search, so it should be reported once for each panel. An
    // added panel that is changed later gets no second entry, because the last branch also looks
    // in the added list.
    if (operation == AnC_Unsave_Added) {
        Kel_Ll_Append_Tail(added, panel);
    } else if (operation == AnC_Unsave_Removed) {
        /* An addition followed by its removal leaves no trace. */
        if (Kel_Ll_Position_Of(added, panel) >= 0) Kel_Ll_Delete_Element(added, panel);
        else if (Kel_Ll_Position_Of(changed, panel) < 0) Kel_Ll_Append_Tail(changed, panel);
    } else if (Kel_Ll_Position_Of(added, panel) < 0 && Kel_Ll_Position_Of(changed, panel) < 0) {
        Kel_Ll_Append_Tail(changed, panel);
    }
    // The flag is worked out anew from both lists, so it can return to saved. Adding one panel to
    // a saved configuration gives added 1, changed 0 and saved 0; removing that panel gives 0, 0
    // and saved 1. The backup flag below is cleared in either case.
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
    // The target is reset first and must own nothing but its operations list. The values and the
    // confidence data are not copied, which is what makes this a copy of the definition: names,
    // styles, index range, operations and dictionary.
    an_vector_init(d);
    d->color = s->color;
    d->range_color = s->range_color;
    d->draw_style = s->draw_style;
    d->first_index = s->first_index;
    d->last_index = s->last_index;
    // The flag is taken over as it is, because an_vector_copy also comes through here with
    // ordinary statistics. an_trace_list_to_template_copy sets it to 1 afterwards.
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
    // The operations are copied into the target's own list, so both statistics can be released
    // independently. If the reset could not make that list, the copy simply has no operations.
    if (d->operations) an_template_ops_copy(s->operations, d->operations);
    d->dict = Ovd_Model_Copy(s->dict);
    return 1;
}

extern "C" int an_vector_copy(const AnT_Vector *from, AnT_Vector *to) {
    KEL_FN("an_vector_copy");
    // The definition is copied first, since that step wipes the target; cloning the values before
    // it would lose them. The confidence data is not cloned, and ci_level_computed stays at -1
    // from the reset. Source and target must be different statistics.
    an_vector_to_template_copy(from, to);
    Ve_Clone(&from->data, &to->data);
    Ve_Clone(&from->enum_display, &to->enum_display);
    return 1;
}

// On failure the copies made so far stay in dest, and the caller has to release them.
// an_panel_to_template_copy does so with vectors_free.
int an_trace_list_to_template_copy(const KelT_Ll_Desc *source, KelT_Ll_Desc *dest) {
    for (int i = 0; i < an_list_count(source); i++) {
        AnT_Vector *v = an_vector_create();
        if (!v) return -1;
        an_vector_to_template_copy(static_cast<const AnT_Vector *>(source->items[i]), v);
        // Whatever the source says, a copy made here is a template and is selected. The copy
        // function has just taken over the source's own flags, so these lines must come after it.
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
    // The graphs are released but the list is kept in a local, because the structure assignment
    // below overwrites dest->zones with the source's list.
    for (int i = 0; i < an_list_count(zones); i++)
        an_zone_contents_dealloc_core(static_cast<AnT_Zone *>(zones->items[i]), 0);
    Kel_Ll_Clear(zones);
    text_free(&dest->title);
    text_free(&dest->start_date);
    text_free(&dest->start_time);
    Kel_Ll_Destroy(dest->dependents);
    *dest = *source;
    // After the structure assignment dest points at the source's graphs, texts, dependents and
    // dialog. These lines replace such pointers before anything can fail; otherwise releasing the
    // copy would free what the source still owns.
    dest->zones = zones;
    dest->title = dest->start_date = dest->start_time = nullptr;
    dest->dependents = nullptr;
    dest->panelops_dbox = nullptr;
    /* The copy refers to the window only so that a write of the copy takes
    ** its current rectangle; releasing the copy never closes it. */
    dest->window_borrowed = source->window != nullptr;
    // From here on a failure returns -1 with dest partly filled but holding just its own memory,
    // so the caller can destroy it in the ordinary way.
    if (!dest->zones && !(dest->zones = Kel_Ll_Create())) return -1;
    if (!text_copy(&dest->title, source->title)) return -1;
    text_copy(&dest->start_date, source->start_date);
    text_copy(&dest->start_time, source->start_time);
    for (int i = 0; i < an_list_count(source->zones); i++) {
        auto *from = static_cast<const AnT_Zone *>(source->zones->items[i]);
        AnT_Zone *zone = an_zone_create();
        if (!zone) return -1;
        // The same pattern as for the panel: the new graph's own list is saved, the structure is
        // copied, and the owned pointers are put back. The dialog pointer is cleared because that
        // dialog belongs to the source graph.
        KelT_Ll_Desc *vectors = zone->vectors;
        *zone = *from;
        zone->vectors = vectors;
        zone->graph_dbox = nullptr;
        zone->panel = dest;
        // A graph whose statistics cannot all be copied is kept with none, and the panel copy goes
        // on. The number and order of the graphs therefore still match the source.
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
        // The chain stops at the first step that fails. At that point the panel is either null or
        // not yet in dest, so the error path below can destroy it by itself without freeing it
        // twice.
        bool ok = panel && an_panel_to_template_copy(static_cast<const AnT_Panel *>(source->items[i]),
                                                     panel) == 1 &&
                  Kel_Ll_Append_Tail(dest, panel) == 1;
        if (!ok) {
            an_panel_destroy(panel);
            panels_free(dest);
            // On failure the list itself goes too, not just its panels, so the caller's pointer is
            // no longer valid. an_model_to_template_copy replaces it at once.
            Kel_Ll_Destroy(dest);
            return -1;
        }
    }
    return 1;
}

/* On failure dest is left holding no panels, data set, file or file sets,
** with empty lists of its own, so that it can still be destroyed. */
int an_model_to_template_copy(const AnT_Model *source, AnT_Model *dest) {
    // The two change lists are saved because the structure assignment replaces them with the
    // source's pointers. They belong to dest and are put back below, so the copy begins with no
    // recorded changes of its own.
    KelT_Ll_Desc *added = dest->added_panels, *changed = dest->changed_panels;
    an_model_contents_dealloc(dest);
    Kel_Ll_Destroy(dest->panels);
    *dest = *source;
    dest->panels = nullptr;
    dest->scalar_data_set = {nullptr, nullptr};
    dest->panel_under_construction = nullptr;
    // The assignment also brought in the source's open file and file sets. Both pointers are
    // dropped so that dest cannot close or free them. The file sets are not copied; the file is
    // opened again at the end.
    dest->ov_file = nullptr;
    dest->file_sets = nullptr;
    dest->added_panels = added;
    dest->changed_panels = changed;
    // Shared by the failing exits. It runs after the borrowed pointers have been cleared, so it
    // releases nothing that belongs to the source.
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
    // The copy opens the file by name and gets a handle of its own. Sharing the source's handle
    // would have it closed twice, once with each configuration. A source without an open file is
    // no failure.
    if (source->ov_file && !(dest->ov_file = Ov_File_Open(Ov_File_Name_Get(source->ov_file))))
        return fail();
    return 1;
}

/* ========================================================================
** Texts
*/
int an_line_blank(const char *text) {
    // A null or empty text counts as blank. The loop must stop at the terminator before strchr is
    // asked, because strchr would find the terminator in the set of blanks as well.
    for (const char *p = text ? text : ""; *p; p++)
        if (!std::strchr(" \t\n\v\f\r", *p)) return 0;
    return 1;
}

// Drops the newlines wherever they stand, not just the last one: "a\nb\n" becomes "ab". The output
// needs room for the whole text and its terminator. Writing does not overtake reading, so both may
// be the same buffer. A null text gives an empty result.
void an_strip_newline(const char *text, char *out) {
    for (const char *p = text ? text : ""; *p; p++)
        if (*p != '\n') *out++ = *p;
    *out = '\0';
}

/* ========================================================================
** Panel commands: the redraw requests, showing and hiding, removing,
** unloading and loading all panels, clearing, the panel under a point,
** firing a panel, picking one statistic of a graph and zooming a graph.
** The configuration's panel order is front to back for finding a panel:
** the last is the front-most.
*/
namespace {

AnT_Panel *panel_at(const AnT_Model *m, int i) { return static_cast<AnT_Panel *>(m->panels->items[i]); }

/* The panels of the current configuration, as a copy of the list: what a
** command does to one panel (closing its window) may take it out. */
std::vector<AnT_Panel *> panels_of(const AnT_Model *m) {
    std::vector<AnT_Panel *> out;
    // A null configuration gives an empty copy, so loops over the result need no test of their
    // own. The copy holds the panel pointers and does not keep the panels alive.
    for (int i = 0; m && i < an_list_count(m->panels); i++) out.push_back(panel_at(m, i));
    return out;
}

void panel_requests_set(AnT_Panel *p, int status) {
    for (int g = 0; g < an_list_count(p->zones); g++) an_panel_zone(p, g)->draw_request = status;
}

/* The window options of a panel of the configuration. */
int panel_window_options(const AnT_Panel *p) { return p->show_title ? 0x11CB : 0x11CA; }

// Carries the point into an_panel_find_filter and the panel found back out, through the untyped
// pointer that ZOR_Tool_Area_Find hands on.
struct Find_State {
    HuxT_Point point;
    AnT_Panel *panel;
};

} // namespace

extern "C" void an_draw_model_panels(int fire_status) {
    KEL_FN("an_draw_model_panels");
    // This marks the graphs and draws nothing itself. Commands that need the result on the screen
    // refresh the windows after it, as an_panel_show_all does.
    for (AnT_Panel *p : panels_of(Amptr)) panel_requests_set(p, fire_status);
}

extern "C" void an_draw_model(void) { an_draw_model_panels(1); }
extern "C" void an_draw_model_unfired(void) { an_draw_model_panels(0); }

extern "C" void an_redraw_no_title(void) {
    KEL_FN("an_redraw_no_title");
    /* A hard copy of the screen shows every statistic; otherwise only the
    ** graphs that draw theirs on every redraw do. */
    if (Hux_Hc_Screen_Dump_In_Prog()) an_draw_model();
    else an_draw_model_unfired();
}

extern "C" void an_redraw(void) {
    KEL_FN("an_redraw");
    an_redraw_no_title();
    if (Amptr) Hux_Set_Tool_Filename(Amptr->name);
}

void an_panel_foreground(AnT_Panel *panel, int) {
    AnT_Model *m = Amptr;
    if (!m || !panel) return;
    const int at = Kel_Ll_Position_Of(m->panels, panel);
    // A panel that is not in the list, or is already last, is left where it is. Otherwise it moves
    // to the end, the front-most place: for A, B, C, bringing A forward gives B, C, A. Only the
    // order changes; no window is touched.
    if (at < 0 || at == m->panels->count - 1) return;
    Kel_Ll_Delete_Position(m->panels, at);
    Kel_Ll_Append_Tail(m->panels, panel);
}

extern "C" void an_panel_show_all(void) {
    KEL_FN("an_panel_show_all");
    Hux_Restore_Button();
    an_draw_model();
    for (AnT_Panel *p : panels_of(Amptr))
        if (p->window) Hux_Dbox_Refresh_Force(p->window);
}

extern "C" void an_model_show_panel(AnT_Panel *panel) {
    KEL_FN("an_model_show_panel");
    // A panel that already has a window is left as it is, so callers may ask again without opening
    // a second one.
    if (!panel || panel->window) return;
    panel->just_opened = 1;
    an_create_trace_panel(panel, panel_window_options(panel), 0, 1);
}

extern "C" void an_model_show_panels(void) {
    KEL_FN("an_model_show_panels");
    int serial = 0;
    for (AnT_Panel *p : panels_of(Amptr)) {
        // Serial numbers are given anew in list order, and panels that stay closed count as well.
        // With three panels of which the second is hidden, the numbers are 0, 1 and 2, and windows
        // open for the first and third.
        p->serial = serial++;
        if (!p->window && !p->hidden) an_model_show_panel(p);
    }
}

extern "C" void an_model_hide_panel(AnT_Panel *panel) {
    KEL_FN("an_model_hide_panel");
    if (!panel || !panel->window) return;
    /* The panel lets go of its window first, so that the window's close
    ** does not free it. */
    HuxT_Dbox *window = panel->window;
    panel->window = nullptr;
    double h = 0, v = 0;
    Hux_Get_Scroll_Bars(&h, &v);
    const int dx = an_scroll_pixels(h), dy = an_scroll_pixels(v);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(window, &b);
    // The scroll offset is taken out, so the stored rectangle does not depend on how far the tool
    // area was scrolled. With an offset of 100, a window from 150 to 350 is stored as 50 to 250;
    // its width stays 200. The bounds must be read before the window is destroyed.
    panel->stored_rect = {b.x1 - dx, b.y1 - dy, b.x2 - dx, b.y2 - dy};
    Hux_Dbox_Destroy(window);
}

extern "C" void an_command_show_all_panels(void) {
    KEL_FN("an_command_show_all_panels");
    for (AnT_Panel *p : panels_of(Amptr))
        if (!p->window) {
            // This also opens panels marked hidden, which an_model_show_panels leaves closed. Just
            // the panels that had no window are recorded as changed.
            an_model_show_panel(p);
            an_model_unsave_core(Amptr, p, AnC_Unsave_Changed);
        }
}

extern "C" void an_command_hide_all_panels(void) {
    KEL_FN("an_command_hide_all_panels");
    for (AnT_Panel *p : panels_of(Amptr))
        if (p->window) {
            an_model_hide_panel(p);
            an_model_unsave_core(Amptr, p, AnC_Unsave_Changed);
        }
}

extern "C" void an_command_remove_all_panels(void) {
    KEL_FN("an_command_remove_all_panels");
    AnT_Model *m = Amptr;
    // Removing from an empty configuration is not a change, so the saved flag stays as it is.
    if (!m || an_list_count(m->panels) == 0) return;
    panels_free(m->panels);
    // The panels are gone by now, so the change is recorded with a null panel, for the
    // configuration as a whole.
    an_model_unsave_core(m, nullptr, AnC_Unsave_Changed);
}

extern "C" void an_command_unload_all_panels(void) {
    KEL_FN("an_command_unload_all_panels");
    if (Amptr && an_template_unload_all_panels(0))
        an_model_unsave_core(Amptr, nullptr, AnC_Unsave_Changed);
}

extern "C" void an_command_load_all_panels(void) {
    KEL_FN("an_command_load_all_panels");
    if (Amptr && an_template_load_all_panels(2, 0) > 0)
        an_model_unsave_core(Amptr, nullptr, AnC_Unsave_Changed);
}

extern "C" void an_clear_pos(void) {
    KEL_FN("an_clear_pos");
    AnT_Model *m = Amptr;
    if (!m) return;
    /* Every panel window closes: a panel its window owns goes with it and
    ** leaves the configuration; the others stay, closed. */
    Hux_Close_All_Areas(0);
    // The list is copied after the areas have closed, so panels that went with their windows are
    // no longer in it. Windows still open at this point are closed one by one.
    for (AnT_Panel *p : panels_of(m))
        if (p->window) Hux_Dbox_Destroy(p->window);
    an_model_building_release(m);
    Hux_Set_Tool_Filename(m->name);
    an_model_unsave_core(m, nullptr, AnC_Unsave_Changed);
    Hux_Reset();
    Hux_Restore_Button();
}

extern "C" void an_clear_model(void) {
    KEL_FN("an_clear_model");
    AnT_Model *m = Amptr;
    if (!m) return;
    // A saved configuration is cleared at once. Otherwise the same procedure is handed to the
    // confirmation dialog, so clearing has to find everything it needs through Amptr and cannot
    // rely on values held here.
    if (m->saved) an_clear_pos();
    else Hux_Confirm_Basic_Open("lose current panels ?", an_clear_pos, nullptr);
}

/* ------------------------------------------------------------------------
** The panel under a point of the tool area
*/
int an_panel_find_filter(HuxT_Sensarea *area, void *state_ptr) {
    auto *state = static_cast<Find_State *>(state_ptr);
    AnT_Model *m = Amptr;
    if (!m || !area || !in_bbox(&state->point, &area->box)) return 0;
    // The search runs from the last panel to the first, so where windows overlap the front-most
    // one is found. Closed panels are skipped.
    for (int i = an_list_count(m->panels) - 1; i >= 0; i--) {
        AnT_Panel *p = panel_at(m, i);
        if (!p->window) continue;
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(p->window, &b);
        /* The window lies in the area and under the point. */
        if (bbox_intersect(&b, &area->box) && in_bbox(&state->point, &b)) {
            state->panel = p;
            return 1;
        }
    }
    return 0;
}

extern "C" AnT_Panel *an_panel_find(HuxT_Point point) {
    KEL_FN("an_panel_find");
    // The panel starts as null and stays so when the filter accepts no window, so the caller must
    // test the result.
    Find_State state = {point, nullptr};
    ZOR_Tool_Area_Find(an_panel_find_filter, &state);
    return state.panel;
}

extern "C" void an_panel_fire(void) {
    KEL_FN("an_panel_fire");
    AnT_Panel *p = an_panel_find(Hux_Point);
    if (!p) {
        Hux_Msg(2, "no panel selected...", "operation aborted", nullptr);
        return;
    }
    // The graphs are asked to draw their statistics, and the panel then moves to the end of the
    // order, so later searches at that point find it first.
    panel_requests_set(p, 1);
    an_panel_foreground(p, 1);
}

/* ------------------------------------------------------------------------
** Whether a statistic may join a graph
*/
extern "C" int an_zone_trace_compatible(AnT_Zone *zone, AnT_Vector *vector, char *error_string) {
    KEL_FN("an_zone_trace_compatible");
    // With no graph or no statistic there is nothing to compare, and the answer is yes.
    // an_select_panel relies on this while the panel under construction has no statistic yet.
    if (!vector || !zone) return 1;
    /* The reference: the graph's first statistic, or that of the first
    ** graph of its panel that has one. */
    AnT_Vector *ref = an_zone_vector(zone, 0);
    // The other graphs are searched when this one is empty, because a new statistic must also
    // agree with the graphs it will share the panel with. If the whole panel is empty, ref stays
    // null and the dictionary test is skipped.
    for (int g = 0; !ref && zone->panel && g < an_list_count(zone->panel->zones); g++)
        ref = an_zone_vector(an_panel_zone(zone->panel, g), 0);
    const char *reason = nullptr;
    if (ref && !an_vector_dictionaries_compatible(ref, vector)) {
        reason = "Time units or Enumeration dictionaries are incompatible between graphs.";
    } else if (vector->data.vector_type == VeC_Type_Enumerated) {
        switch (zone->kind) {
        case AnC_Zone_Scatter:
        case AnC_Zone_Sample_Hist:
        case AnC_Zone_Time_Hist:
        case AnC_Zone_Pdf:
        case AnC_Zone_Cdf:
        case AnC_Zone_Pmf:
        case AnC_Zone_Pscalar:
            reason = "Enumerated vectors may not be used in this operation.";
            break;
        default:
            break;
        }
    }
    if (!reason) return 1;
    // The caller's buffer must have room for AnC_Text_Size bytes. It is left untouched when the
    // statistic is compatible, so callers start it as an empty text.
    if (error_string) std::snprintf(error_string, AnC_Text_Size, "%s", reason);
    return 0;
}

/* ------------------------------------------------------------------------
** Picking one statistic of a graph.  The interaction state carries the
** caller's data (client), the area index the pick depends on (word 1),
** the select and the cancel procedure (words 2 and 3); the menu's state
** adds the panel and the graph (words 4 and 5).
*/
namespace {

struct Pick {
    void *data = nullptr;
    int area_index = -1;
    AnT_Trace_Select_Proc select = nullptr;
    AnT_Trace_Cancel_Proc cancel = nullptr;
    AnT_Panel *panel = nullptr;
    AnT_Zone *zone = nullptr;
    // Travels in word 6. It is -1 until the menu is open, since the menu's index is not known
    // before then.
    int menu_index = -1;
};

void pick_store(HuxT_State *st, const Pick &p) {
    st->client = p.data;
    // Integers travel in pointer-sized words by way of intptr_t, and pick_take reverses the same
    // casts. The word numbers here and there must match.
    st->word[1] = reinterpret_cast<void *>(static_cast<intptr_t>(p.area_index));
    st->word[2] = reinterpret_cast<void *>(p.select);
    st->word[3] = reinterpret_cast<void *>(p.cancel);
    st->word[4] = p.panel;
    st->word[5] = p.zone;
    st->word[6] = reinterpret_cast<void *>(static_cast<intptr_t>(p.menu_index));
}

/* The pick the top interaction state carries; the state is freed. */
Pick pick_take() {
    Pick p;
    // Without a state the defaults remain: no procedures to call, no panel and area index -1. The
    // values are copied out before the state is freed, so the result stays usable on its own.
    if (HuxT_State *st = Hux_State_Ptr()) {
        p.data = st->client;
        p.area_index = static_cast<int>(reinterpret_cast<intptr_t>(st->word[1]));
        p.select = reinterpret_cast<AnT_Trace_Select_Proc>(st->word[2]);
        p.cancel = reinterpret_cast<AnT_Trace_Cancel_Proc>(st->word[3]);
        p.panel = static_cast<AnT_Panel *>(st->word[4]);
        p.zone = static_cast<AnT_Zone *>(st->word[5]);
        p.menu_index = static_cast<int>(reinterpret_cast<intptr_t>(st->word[6]));
    }
    Hux_Dealloc_State();
    return p;
}

void pick_cancel(const Pick &p, const char *message) {
    // A null message means that the reason was already shown or that there is none to show. The
    // caller's cancel procedure still runs, so the caller learns that the pick has ended.
    if (message) Hux_Msg(1, message, nullptr, nullptr);
    Hux_Indicator_Release(nullptr);
    if (p.cancel) p.cancel(p.data, p.area_index);
}

/* A point of the tool in the coordinates of a window. */
HuxT_Point window_point(HuxT_Dbox *window, HuxT_Point point) {
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(window, &b);
    // The window's corner is subtracted. The tool point 150, 90 in a window whose corner is at
    // 100, 40 becomes 50, 50. Finding a graph within a panel needs this form.
    return {static_cast<short>(point.x - b.x1), static_cast<short>(point.y - b.y1)};
}

/* The locate procedure's shape. */
void select_panel_located() { an_select_panel(); }

} // namespace

int an_panel_trace_pick(void *data, int area_index, AnT_Trace_Select_Proc select,
                        AnT_Trace_Cancel_Proc cancel, const char *prompt) {
    HuxT_State *st = Hux_Alloc_State();
    // With no state nothing has been started, and the -1 is the only answer: neither procedure is
    // called. After a return of 1 the result arrives later, through select or cancel, so whatever
    // data points to must live until then.
    if (!st) return -1;
    Pick p;
    p.data = data;
    p.area_index = area_index;
    p.select = select;
    p.cancel = cancel;
    pick_store(st, p);
    Hux_Locate_Cursor(select_panel_located, prompt ? prompt : "", 0, 0, nullptr, 0, 0);
    return 1;
}

extern "C" int an_select_panel(void) {
    KEL_FN("an_select_panel");
    // The state is taken before anything is checked, so the early exits below do not leave it on
    // the stack for the next interaction.
    Pick p = pick_take();
    AnT_Model *m = Amptr;
    AnT_Panel *panel = an_panel_find(Hux_Point);
    if (!panel) {
        pick_cancel(p, "no panel selected.");
        return 0;
    }
    AnT_Zone *zone = an_panel_zone_pt_find(panel, window_point(panel->window, Hux_Point));
    if (!zone) {
        pick_cancel(p, "no graph selected.");
        return 0;
    }
    // A pick serves the panel being assembled. If that panel went while the user was choosing,
    // there is nothing to add the statistic to and the pick is cancelled.
    AnT_Panel *building = m ? m->panel_under_construction : nullptr;
    if (!building) {
        pick_cancel(p, "incorrect zone or panel selected.");
        return 0;
    }
    char reason[AnC_Text_Size] = "";
    if (!an_zone_trace_compatible(an_panel_zone(building, 0), an_zone_vector(zone, 0), reason)) {
        Hux_Msg(3, "Cannot select statistic(s) from this graph for the specified plot.", reason,
                "Operation canceled.");
        pick_cancel(p, nullptr);
        return 0;
    }
    const int count = an_list_count(zone->vectors);
    // A graph with a single statistic needs no menu, so the answer is given at once with index 0.
    if (count == 1) {
        if (p.select) p.select(zone, 0, p.data, p.area_index);
        return 0;
    }
    Hux_Menu_Init();
    for (int i = 0; i < count; i++) {
        AnT_Vector *v = an_zone_vector(zone, i);
        const char *label = v->vert_label ? v->vert_label : "";
        // The parameter tells apart statistics with the same label: the label "delay" with the
        // parameter "load 2" is listed as "delay, load 2". Entries are added in list order, so the
        // chosen index is also the index of the statistic.
        if (v->parameter && *v->parameter) {
            std::string entry = std::string(label) + ", " + v->parameter;
            Hux_Menu_Add_Entry(entry.c_str());
        } else {
            Hux_Menu_Add_Entry(label);
        }
    }
    // The first state was used up by pick_take, so the menu gets a new one. It is stored before
    // the menu opens, because the menu's procedures take their data from it.
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        pick_cancel(p, nullptr);
        return 0;
    }
    p.panel = panel;
    p.zone = zone;
    pick_store(st, p);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(panel->window, &b);
    const int menu = Hux_Menu_Open(Hux_Point_Pack(b.x1, b.y1), 1, count, 0, "which trace ?",
                                   an_panel_trace_select, an_panel_trace_menu_close, nullptr);
    // The menu's index is known once it has opened, so it is written into the stored state
    // afterwards. an_panel_trace_select needs it to undo the two registrations made below.
    st->word[6] = reinterpret_cast<void *>(static_cast<intptr_t>(menu));
    /* The menu closes with the panel and with the caller's dialog. */
    Hux_Sensarea_Depend_Register(Hux_Dbox_Sensarea_Get(panel->window), menu);
    Hux_Sensarea_Index_Depend_Register(p.area_index, menu);
    return 0;
}

extern "C" void an_panel_trace_select(HuxT_Menu_Event *event) {
    KEL_FN("an_panel_trace_select");
    Pick p = pick_take();
    if (p.panel && p.panel->window)
        Hux_Sensarea_Depend_Remove(Hux_Dbox_Sensarea_Get(p.panel->window), p.menu_index);
    // Both dependencies are removed before the menu closes. Left in place, they would tie the
    // panel and the caller's dialog to the index of a menu that no longer exists.
    Hux_Sensarea_Index_Depend_Remove(p.area_index, p.menu_index);
    if (event && event->menu) Hux_Menu_Close(event->menu);
    // The caller is told last, when the state and the menu are gone, so its procedure can start
    // another interaction without meeting remains of this one.
    if (p.select) p.select(p.zone, event ? event->index : 0, p.data, p.area_index);
}

extern "C" void an_panel_trace_menu_close(void) {
    KEL_FN("an_panel_trace_menu_close");
    Pick p = pick_take();
    // Closing the menu without a choice counts as cancelling the pick.
    if (p.cancel) p.cancel(p.data, p.area_index);
}

/* ------------------------------------------------------------------------
** Zooming a graph into a dragged area
*/
extern "C" void an_zoom_panel_post_locate(AnT_Panel_Draw_State *panel_state) {
    KEL_FN("an_zoom_panel_post_locate");
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return;
    // Just the pointer is kept, so the caller's draw state must stay valid until the area has been
    // dragged and an_zoom_post_defarea has read it.
    st->client = panel_state;
    Hux_Define_Area(an_zoom_post_defarea, "define zoom area", Hux_Point, 61);
}

extern "C" void an_zoom_post_defarea(void) {
    KEL_FN("an_zoom_post_defarea");
    Hux_Indicator_Release(nullptr);
    HuxT_State *st = Hux_State_Ptr();
    auto *ps = st ? static_cast<AnT_Panel_Draw_State *>(st->client) : nullptr;
    Hux_Dealloc_State();
    AnT_Panel *panel = ps ? ps->panel : nullptr;
    if (!panel || !panel->window) return;
    HuxT_Point corner = window_point(panel->window, HuxT_Point{Hux_Rect.x, Hux_Rect.y});
    QelT_Rect area = {corner.x, corner.y, Hux_Rect.width, Hux_Rect.height};
    // Both sides must be small for this to count as a click. A strip 3 wide and 80 high still goes
    // on, and an_zone_zoom_set widens it where it is narrower than the spacing of the entries.
    if (area.width < 5 && area.height < 5) return; /* a click, not an area */
    AnT_Zone *zone = an_panel_zone_rect_find(panel, area);
    if (!zone) return;
    const double ux = zone->x_scale, uy = zone->y_scale;
    // Pixels count downwards and ordinates upwards, so heights are measured from the lower edge of
    // the plot.
    const int bottom = zone->top + zone->height;
    AnT_Box box;
    // Pixels become values through the scale and the visible corner. With left 20, a scale of 0.5
    // and a visible start of 10, pixel 60 gives 10 + 40 * 0.5 = 30. Each side is then held within
    // the present bounds, so dragging can narrow the view but not widen it.
    box.x0 = std::max(zone->visible_box.x0 + (area.x - zone->left) * ux, zone->bounds_box.x0);
    box.x1 = std::min(zone->visible_box.x0 + (area.x + area.width - zone->left) * ux,
                      zone->bounds_box.x1);
    // The upper edge of the area gives the larger ordinate. With bottom 110, a scale of 0.2 and a
    // visible start of 0, an area from pixel 30 with height 40 gives y1 = 80 * 0.2 = 16 and y0 =
    // 40 * 0.2 = 8.
    box.y1 = std::min(zone->visible_box.y0 + (bottom - area.y) * uy, zone->bounds_box.y1);
    box.y0 = std::max(zone->visible_box.y0 + (bottom - area.y - area.height) * uy,
                      zone->bounds_box.y0);
    an_zone_zoom_set(zone, box);
}

/* The spacing of the statistic's entries near x: from the first entry at
** or past x to the next, or from the one before when that is closer; the
** last two entries' when none lies at or past x.  0 with fewer than two
** entries. */
static double zoom_spacing(const VeT_Vector &d, double x) {
    const int n = d.length;
    if (n < 2) return 0.0;
    auto at = [&d](int i) {
        // An evenly spaced statistic has a step and its abscissae are computed; one with stored
        // abscissae has step 0. Without either, all entries lie at the start.
        return d.step != 0.0 || !d.abscissae ? d.start + i * d.step : d.abscissae[i];
    };
    int first = -1;
    for (int i = 0; i < n && first < 0; i++)
        if (at(i) >= x) first = i;
    if (first < 0) return at(n - 1) - at(n - 2);
    // For entries at 0, 1, 4, 6 and x = 2, the first entry at or past x is 4. The distance to the
    // next is 2 and to the one before 3, so the result is 2. The last entry has no next one, so
    // its distance to the one before is used.
    double spacing = first + 1 < n ? at(first + 1) - at(first) : at(first) - at(first - 1);
    if (first > 0 && first + 1 < n) spacing = std::min(spacing, at(first) - at(first - 1));
    return spacing;
}

extern "C" void an_zone_zoom_set(AnT_Zone *zone, AnT_Box box) {
    KEL_FN("an_zone_zoom_set");
    AnT_Vector *first = zone ? an_zone_vector(zone, 0) : nullptr;
    if (!first) return;
    VeT_Vector shown;
    // The spacing is measured on the statistic as the graph displays it, not on its stored data.
    // The graph's first statistic speaks for the others.
    an_zone_display_vector_get(zone, first, &shown);
    if (shown.length < 1) return;
    /* A box narrower than the spacing of the entries is widened to it,
    ** within the data. */
    const double spacing = zoom_spacing(shown, box.x0);
    // Example: with spacing 2 and data ending at 10, a box from 9 to 9.5 is first widened to 9 to
    // 11. As 11 lies past the data, it becomes 8 to 10.
    if (box.x1 - box.x0 < spacing) {
        box.x1 = box.x0 + spacing;
        if (box.x1 > zone->data_box.x1) {
            box.x1 = zone->data_box.x1;
            box.x0 = box.x1 - spacing;
        }
    }
    // The graph takes the whole box. The loop below gives the horizontal range to the other graphs
    // of the panel too, so they stay aligned, while their vertical ranges are left alone.
    zone->bounds_box = box;
    AnT_Panel *panel = zone->panel;
    if (!panel) return;
    panel->x_zoom = 1;
    for (int g = 0; g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        z->bounds_box.x0 = box.x0;
        z->bounds_box.x1 = box.x1;
        const AnT_Box &d = z->data_box, &b = z->bounds_box;
        // A thousandth of the data's range is allowed on every side, so that rounding does not
        // make a full view look zoomed. For data from 0 to 100 the margin is 0.1: bounds starting
        // at 0.05 do not count as zoomed, bounds starting at 0.2 do.
        const double dx = 0.001 * (d.x1 - d.x0), dy = 0.001 * (d.y1 - d.y0);
        z->zoomed = d.x0 + dx < b.x0 || d.y0 + dy < b.y0 || d.x1 - dx > b.x1 || d.y1 - dy > b.y1;
    }
    if (panel->window) Hux_Dbox_Refresh_Force(panel->window);
    an_model_unsave_core(Amptr, panel, AnC_Unsave_Changed);
}

/* ========================================================================
** Grouping of points: the chosen method (word 1), the axis bits (word 2),
** the panel (client) and the graph (word 3) travel in the interaction state
** from one step to the next.
*/
namespace {

intptr_t state_word(const HuxT_State *st, int i) {
    // A missing state reads as 0. As an axis value that has neither bit set, so
    // an_vector_group_points would move no point.
    return st ? reinterpret_cast<intptr_t>(st->word[i]) : 0;
}

void *as_word(intptr_t value) { return reinterpret_cast<void *>(value); }

void group_located() { an_panel_group_locate(); }

bool ordinary(double y) {
    // These values are marks in the data and not measurements. Taking one into the minimum,
    // maximum or sum would spoil the target for the whole group.
    return y != VeC_Plus_Inf && y != VeC_Minus_Inf && y != VeC_Undefined && y != VeC_Not_Computed &&
           y != VeC_End_Of_Data;
}

} // namespace

extern "C" void an_panel_group(void) {
    KEL_FN("an_panel_group");
    Hux_Menu_Init();
    for (const char *entry : {"align to minimum", "align to maximum", "align to mean"})
        Hux_Menu_Add_Entry(entry);
    // This state carries nothing. It is allocated because an_panel_group_method frees one when an
    // entry is chosen, and the two must balance.
    if (!Hux_Alloc_State()) return;
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    Hux_Indicator_Release("select grouping option");
    Hux_Menu_Open(Hux_Point_Pack(corner.x, corner.y), 1, 3, 1, "grouping options",
                  an_panel_group_method, Kel_Vnop, Kel_Vnop);
}

extern "C" void an_panel_group_method(HuxT_Menu_Event *event) {
    KEL_FN("an_panel_group_method");
    if (event && event->menu) Hux_Menu_Close(event->menu);
    Hux_Dealloc_State();
    Hux_Indicator_Release("select projection axis");
    Hux_Menu_Init();
    for (const char *entry : {"horizontal only", "vertical only", "both"}) Hux_Menu_Add_Entry(entry);
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        an_hux_ind_clear();
        return;
    }
    // The entry's index is the method itself: 0 minimum, 1 maximum, 2 mean. The order of the menu
    // entries must match the switch in an_vector_group_points.
    st->word[1] = as_word(event ? event->index : 0);
    HuxT_Point corner;
    Hux_Sector_Corner(&corner);
    Hux_Menu_Open(Hux_Point_Pack(corner.x, corner.y), 1, 3, 1, "axes options", an_panel_group_axis,
                  an_hux_ind_clear, Kel_Vnop);
}

extern "C" void an_panel_group_axis(HuxT_Menu_Event *event) {
    KEL_FN("an_panel_group_axis");
    Hux_Indicator_Release(nullptr);
    // The method is read before the state is freed, because the next step gets a new state and the
    // value has to be carried over by hand.
    const intptr_t method = state_word(Hux_State_Ptr(), 1);
    if (event && event->menu) Hux_Menu_Close(event->menu);
    Hux_Dealloc_State();
    // Adding one turns the index into axis bits: entry 0 gives 1, horizontal; entry 1 gives 2,
    // vertical; entry 2 gives 3, which is both bits. The order of the entries in
    // an_panel_group_method therefore matters.
    const intptr_t axis = event ? event->index + 1 : 3; /* 1, 2, 3 */
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return;
    st->word[1] = as_word(method);
    st->word[2] = as_word(axis);
    Hux_Locate_Cursor(group_located, "define area", 0, 0, nullptr, 0, 0);
}

extern "C" int an_panel_group_locate(void) {
    KEL_FN("an_panel_group_locate");
    HuxT_State *st = Hux_State_Ptr();
    const intptr_t method = state_word(st, 1), axis = state_word(st, 2);
    Hux_Dealloc_State();
    Hux_Restore_Button();
    AnT_Panel *panel = an_panel_find(Hux_Point);
    if (!panel || !panel->window) {
        Hux_Msg(1, "no panel selected.", nullptr, nullptr);
        return 0;
    }
    AnT_Zone *zone = an_panel_zone_pt_find(panel, window_point(panel->window, Hux_Point));
    if (!zone) {
        Hux_Msg(1, "no graph selected.", nullptr, nullptr);
        return 0;
    }
    // Such graphs are refused before an area is asked for, so the user does not drag one in vain.
    // The same holds for enumerated statistics below.
    if (zone->show_ci) {
        Hux_Msg(3, "Cannot group points in", "graphs displaying confidence", "intervals.");
        return 0;
    }
    if (an_panel_zone_is_enum(zone)) {
        Hux_Msg(2, "Cannot group points in graphs displaying", "enumerated vectors.", nullptr);
        return 0;
    }
    if (!(st = Hux_Alloc_State())) return 0;
    st->client = panel;
    st->word[1] = as_word(method);
    st->word[2] = as_word(axis);
    st->word[3] = zone;
    Hux_Dbox_Activate(panel->window);
    Hux_Define_Area(an_panel_group_delimit, "Group area", Hux_Point, 61);
    return 0;
}

extern "C" void an_panel_group_delimit(void) {
    KEL_FN("an_panel_group_delimit");
    HuxT_State *st = Hux_State_Ptr();
    auto *panel = st ? static_cast<AnT_Panel *>(st->client) : nullptr;
    auto *zone = st ? static_cast<AnT_Zone *>(st->word[3]) : nullptr;
    // The values are copied out before the state is freed. Panel and graph are still bare pointers
    // here, so they are looked up in the current lists below before they are followed; the panel
    // comes first, since its graph list is read next.
    const int method = static_cast<int>(state_word(st, 1)), axis = static_cast<int>(state_word(st, 2));
    Hux_Dealloc_State();
    /* The panel may have gone while the area was dragged. */
    if (!panel || !Amptr || Kel_Ll_Position_Of(Amptr->panels, panel) < 0 ||
        Kel_Ll_Position_Of(panel->zones, zone) < 0)
        return;
    HuxT_Rect area = Hux_Rect;
    // Each statistic is grouped by itself: its points move to its own minimum, maximum or mean,
    // not to one shared by the whole graph.
    for (int i = 0; i < an_list_count(zone->vectors); i++)
        an_vector_group_points(zone, an_zone_vector(zone, i), &area, method, axis);
    if (panel->window) Hux_Dbox_Refresh_Force(panel->window);
}

extern "C" void an_hux_ind_clear(void) {
    KEL_FN("an_hux_ind_clear");
    Hux_Indicator_Release(nullptr);
}

void an_vector_group_points(AnT_Zone *zone, AnT_Vector *vector, const HuxT_Rect *rect, int method,
                            int axis) {
    KEL_FN("an_vector_group_points");
    if (!zone || !vector || !rect) return;
    VeT_Vector &d = vector->data;
    HuxT_Bbox area;
    rect_to_bbox(rect, &area);
    /* The area is in the tool area; the plot in its window. */
    double dx = 0, dy = 0;
    if (zone->panel && zone->panel->window) {
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(zone->panel->window, &b);
        dx = b.x1;
        dy = b.y1;
    }
    // The statistic's index range is held within the entries it really has. If nothing remains,
    // the loop does not run and the function ends without a change.
    const int first = std::max(vector->first_index, 0);
    const int last = std::min(vector->last_index, d.length - 1);
    std::vector<int> members;
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0, x_sum = 0, y_sum = 0;
    for (int i = first; i <= last; i++) {
        const double y = d.ordinates[i];
        if (!ordinary(y)) continue;
        const double x = d.step != 0.0 || !d.abscissae ? d.start + i * d.step : d.abscissae[i];
        /* In double until the range test: a far point is no pixel. */
        const double px = std::trunc(zone->left + (x - zone->visible_box.x0) / zone->x_scale) + dx;
        const double py =
            std::trunc(zone->top + zone->height - (y - zone->visible_box.y0) / zone->y_scale) + dy;
        // The test is written as a negated "within range" so that a result that is not a number is
        // skipped too: its comparisons are false. Only after it can the values be cast to short
        // without overflow.
        if (!(px >= -32767 && px <= 32767 && py >= -32767 && py <= 32767)) continue;
        HuxT_Point p{static_cast<short>(px), static_cast<short>(py)};
        if (!in_bbox(&p, &area)) continue;
        // The first point found sets all four extremes, so their starting zeros do not count as
        // data.
        if (members.empty()) {
            x_min = x_max = x;
            y_min = y_max = y;
        } else {
            x_min = std::min(x_min, x);
            x_max = std::max(x_max, x);
            y_min = std::min(y_min, y);
            y_max = std::max(y_max, y);
        }
        x_sum += x;
        y_sum += y;
        members.push_back(i);
    }
    if (members.empty()) return;
    // Moving points makes the computed confidence intervals out of date, so they are marked as not
    // computed.
    vector->ci_computed = 0;
    // Abscissae are written below, but an evenly spaced statistic may have none stored, so the
    // vector is prepared first. This comes after the search, which may still use the start and the
    // step.
    if (Ve_Time_Prepare(&d, 1) != 1) return;
    const double n = static_cast<double>(members.size());
    double x_to = 0, y_to = 0;
    // Points 1, 4 and 2, 6 and 6, 8 go to 1, 4 by minimum, 6, 8 by maximum and 3, 6 by mean. The
    // two coordinates are taken separately, so the target need not be one of the points. An
    // unknown method clears the axis bits and moves nothing.
    switch (method) {
    case 0: x_to = x_min; y_to = y_min; break;
    case 1: x_to = x_max; y_to = y_max; break;
    case 2: x_to = x_sum / n; y_to = y_sum / n; break;
    default: axis = 0; break;
    }
    for (int i : members) {
        if (axis & 1) d.abscissae[i] = x_to;
        if (axis & 2) d.ordinates[i] = y_to;
    }
    // Moved abscissae can pass those of points outside the group, so the entries are put back in
    // order before the panel's range is worked out again.
    Ve_Time_Order(&d);
    if (zone->panel) an_panel_abs_minmax_set(zone->panel);
}

/* ========================================================================
** The panel under construction: at most one, held by the configuration
** while a command assembles it.  Whatever puts a panel there releases the
** one there first; releasing it closes the scalar panel dialog that holds
** it, so that dialog's OK only ever works on its own panel.
*/
namespace {

/* The scalar panel dialog open now, and the panel it builds. */
struct Scalar_Dialog {
    AnT_Model *model;
    AnT_Panel *panel;
};
// At most one scalar dialog is known here, or null. scalar_dialog_destroyed clears it when the
// dialog closes in some other way.
HuxT_Dbox *g_scalar_dialog = nullptr;

Scalar_Dialog *scalar_state(HuxT_Dbox *dbox) {
    return dbox ? static_cast<Scalar_Dialog *>(Hux_Dbox_State_Get(dbox)) : nullptr;
}

/* The scalar dialog lets its panel go and closes. */
void scalar_dialog_close() {
    HuxT_Dbox *dbox = g_scalar_dialog;
    g_scalar_dialog = nullptr;
    // The dialog's state forgets the panel first. Otherwise the destroy action could treat the
    // panel as its own while an_model_building_release is about to free it.
    if (Scalar_Dialog *st = scalar_state(dbox)) st->panel = nullptr;
    if (dbox) Hux_Dbox_Destroy(dbox);
}

} // namespace

HuxT_Point an_sector_corner(void) {
    HuxT_Point corner{0, 0};
    Hux_Sector_Corner(&corner);
    return corner;
}

int an_model_dialog_shown(const AnT_Model *m) {
    // The configuration keeps an area index and not a pointer. The lookup may find no dialog for
    // it, and that counts as not shown.
    HuxT_Dbox *open = m && m->open_dialog >= 0 ? Hux_Dbox_Area_Index_To_Ptr(m->open_dialog) : nullptr;
    return open && Hux_Dbox_Is_Shown(open) ? 1 : 0;
}

void an_model_building_release(AnT_Model *m) {
    if (!m || !m->panel_under_construction) return;
    AnT_Panel *panel = m->panel_under_construction;
    // The slot is emptied before the dialog closes and the panel is freed. scalar_dialog_destroyed
    // compares its panel with the slot, so it then finds nothing to release and the panel is freed
    // just once.
    m->panel_under_construction = nullptr;
    Scalar_Dialog *st = scalar_state(g_scalar_dialog);
    if (st && st->panel == panel) scalar_dialog_close();
    an_panel_destroy(panel);
}

// Takes over the panel in either case: without a configuration it is destroyed at once. It must
// not be the panel already in the slot, since that one is released before the new one is stored.
void an_model_building_set(AnT_Model *m, AnT_Panel *panel) {
    if (!m) {
        an_panel_destroy(panel);
        return;
    }
    an_model_building_release(m);
    m->panel_under_construction = panel;
}

/* ========================================================================
** Viewing results in panels: the chooser's commands and handlers, a built
** panel made one of the configuration's, statistics added to a panel, the
** results files chosen, the one-graph-or-many dialog.
*/
namespace {

void select_vectors(int trace_type) {
    Hux_Restore_Button();
    an_select_vectors(trace_type);
}

void enhance_located() { an_enhance_panel_select(); }

/* The editor's open choice dialog closes (a results file was chosen). */
void choice_dialog_close(AnT_Model *m) {
    if (m->open_dialog < 0) return;
    HuxT_Dbox *dbox = Hux_Dbox_Area_Index_To_Ptr(m->open_dialog);
    // The index is reset before the dialog is destroyed, so a destroy action that compares it
    // finds it already gone.
    m->open_dialog = -1;
    if (dbox) Hux_Dbox_Destroy(dbox);
}

} // namespace

// The eight commands from here on differ just in the kind of graph they ask for. They share
// select_vectors, which restores the button and opens the chooser.
extern "C" void an_single_trace(void) { select_vectors(AnC_Zone_As_Is); }
extern "C" void an_multi_trace(void) { select_vectors(AnC_Zone_Together); }
extern "C" void an_scatter_plot(void) { select_vectors(AnC_Zone_Scatter); }
extern "C" void an_occ_histogram(void) { select_vectors(AnC_Zone_Sample_Hist); }
extern "C" void an_time_histogram(void) { select_vectors(AnC_Zone_Time_Hist); }
extern "C" void an_sample_pdf(void) { select_vectors(AnC_Zone_Pdf); }
extern "C" void an_sample_cdf(void) { select_vectors(AnC_Zone_Cdf); }
extern "C" void an_sample_pmf(void) { select_vectors(AnC_Zone_Pmf); }

void an_select_vectors(int trace_type) {
    KEL_FN("an_select_vectors");
    an_chooser_dbox_open(an_sector_corner(), trace_type, 15, nullptr, nullptr, nullptr,
                         an_select_vectors_chooser_show, an_select_vectors_chooser_add,
                         an_select_vectors_chooser_abort);
}

// The chooser hands over a finished panel. Here it becomes a panel of the configuration; in
// an_select_vectors_chooser_add its statistics go into an existing one. Either way the panel no
// longer belongs to the chooser.
int an_select_vectors_chooser_show(void *, AnT_Panel *panel) {
    an_insert_panel(panel, 1);
    return 1;
}

int an_select_vectors_chooser_add(void *, AnT_Panel *panel) {
    an_enhance_panel(panel);
    return 1;
}

void an_select_vectors_chooser_abort(void *) {}

extern "C" void an_insert_panel(AnT_Panel *panel, int determine_rect) {
    KEL_FN("an_insert_panel");
    AnT_Model *m = Amptr;
    if (!panel) return;
    // This function takes over the panel: it ends up in the configuration or is destroyed. The
    // caller must not use it after a call that may have failed.
    if (!m) {
        an_panel_destroy(panel);
        return;
    }
    An_Panel_Base_Init(panel, an_panel_axes_autosize);
    if (Kel_Ll_Append_Tail(m->panels, panel) != 1) {
        an_panel_destroy(panel);
        return;
    }
    // The two option values differ in their lowest bit, which is set for a panel that shows its
    // title. They must stay equal to those of panel_window_options, or a panel would look
    // different after being hidden and shown again.
    an_create_trace_panel(panel, panel->show_title ? 0x11CB : 0x11CA, determine_rect, 1);
    an_model_unsave_core(m, panel, AnC_Unsave_Added);
}

extern "C" void an_enhance_panel(AnT_Panel *panel) {
    KEL_FN("an_enhance_panel");
    AnT_Model *m = Amptr;
    if (!panel) return;
    if (!m) {
        an_panel_destroy(panel);
        return;
    }
    /* The panel only passes through: it uses up no serial number. */
    const int serial = m->next_serial;
    An_Panel_Base_Init(panel, an_panel_axes_autosize);
    m->next_serial = serial;
    HuxT_State *st = Hux_Alloc_State();
    if (!st) {
        an_panel_destroy(panel);
        return;
    }
    // While the user looks for a target, the interaction state is what holds the panel.
    // an_enhance_panel_select takes it from there and must destroy it or pass it on.
    st->client = panel;
    Hux_Locate_Cursor(enhance_located, "add statistics to panel", 0, 0, nullptr, 0, 0);
}

extern "C" void an_enhance_panel_select(void) {
    KEL_FN("an_enhance_panel_select");
    Hux_Indicator_Release(nullptr);
    HuxT_State *st = Hux_State_Ptr();
    auto *incoming = st ? static_cast<AnT_Panel *>(st->client) : nullptr;
    Hux_Dealloc_State();
    if (!incoming) return;
    AnT_Panel *target = an_panel_find(Hux_Point);
    if (!target || !target->window) {
        Hux_Msg(1, "no panel selected.", nullptr, nullptr);
        an_panel_destroy(incoming);
        return;
    }
    const HuxT_Point at = window_point(target->window, Hux_Point);
    AnT_Zone *zone = an_panel_zone_pt_find(target, at);
    // A point that hits no graph gives a null graph, and the compatibility test is then skipped.
    // The index is worked out from the same point, and both go to an_panel_merge.
    const int index = an_panel_new_zone_index_pt_find(target, at);
    /* The graph hit must take the incoming statistics: its kind and its
    ** statistics against the first incoming one. */
    if (zone && an_list_count(incoming->zones) > 0) {
        char reason[AnC_Text_Size] = "";
        if (!an_zone_trace_compatible(zone, an_zone_vector(an_panel_zone(incoming, 0), 0), reason)) {
            Hux_Msg(3, "Statistics incompatible with specified graph", reason, "Operation canceled.");
            Hux_Indicator_Release(nullptr);
            an_panel_destroy(incoming);
            return;
        }
    }
    // The merge takes over the incoming panel, which is not used or destroyed afterwards. The
    // exits above destroy it themselves.
    an_panel_merge(incoming, target, zone, index);
    target->just_opened = 1;
    if (target->window) {
        Hux_Dbox_Activate(target->window);
        Hux_Dbox_Refresh_Force(target->window);
    }
}

/* The menu of the results files of the kind, at the menu sector's corner. */
static void results_file_menu(int kind, const char *what, HuxT_Proc chosen) {
    Hux_Indicator_Release(what);
    const HuxT_Point corner = an_sector_corner();
    Hux_Tfile_Menu_Open(kind, &corner, chosen, an_hux_ind_clear, 1);
}

extern "C" void an_select_outfile(void) {
    KEL_FN("an_select_outfile");
    results_file_menu(29, "select the output vector filename", an_select_outfile_set);
}

extern "C" void an_select_outfile_set(void) {
    KEL_FN("an_select_outfile_set");
    AnT_Model *m = Amptr;
    if (!m) return;
    choice_dialog_close(m);
    an_model_ov_file_name_set(m, Hux_String); /* an open results file closes */
    Hux_Restore_Button();
    Hux_Indicator_Release(nullptr);
    if (an_template_config_template_exists() == 1) an_template_config_load_vector_file();
}

extern "C" void an_select_logfile(void) {
    KEL_FN("an_select_logfile");
    results_file_menu(30, "select the output scalar filename", an_select_logfile_set);
}

extern "C" void an_select_logfile_set(void) {
    KEL_FN("an_select_logfile_set");
    AnT_Model *m = Amptr;
    if (!m) return;
    choice_dialog_close(m);
    // The text is cut to AnC_Text_Max bytes and also held to the size of the field, so a long name
    // is shortened and still terminated.
    std::snprintf(m->os_file_name, sizeof m->os_file_name, "%.*s", AnC_Text_Max, Hux_String);
    if (Os_Dataset_Read(&m->scalar_data_set, m->os_file_name) != 1)
        Hux_Msg(2, "Unable to open output scalar file.", "Operation canceled.", nullptr);
    Hux_Restore_Button();
    Hux_Indicator_Release(nullptr);
    if (an_list_count(m->panels) > 0 && an_template_config_template_exists() == 1)
        an_template_config_load_scalar_file();
}

/* ------------------------------------------------------------------------
** "Create Multi-trace Panel": the graph kind the new graphs get is the
** dialog's state.
*/
namespace {

int *zone_type_of(HuxT_Control *ctl) {
    return static_cast<int *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

/* Ticking one box clears the other, clearing it ticks the other. */
void pair_toggle(HuxT_Control *ctl, const char *other) {
    // The box's data is non-null when it is ticked. The other box gets the opposite, so one of the
    // two is ticked whichever the user clicks; the dialog opens them as opposites too.
    const bool on = Hux_Ctl_Data_Get(ctl) != nullptr;
    HuxT_Control *o = Hux_Dbox_Ctl_Get(Hux_Ctl_Owner(ctl), other);
    if (o) Hux_Ctl_Data_Set(o, reinterpret_cast<void *>(static_cast<intptr_t>(on ? 0 : 1)));
}

} // namespace

extern "C" int an_1_or_n_zone_1_checkbox(HuxT_Control *ctl) {
    pair_toggle(ctl, "c_n_zones");
    return 0;
}

extern "C" int an_1_or_n_zone_n_checkbox(HuxT_Control *ctl) {
    pair_toggle(ctl, "c_1_zone");
    return 0;
}

extern "C" int an_1_or_n_zone_dbox_destroy(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Kel_Free_Memory(Hux_Dbox_State_Get(dbox));
    Hux_Dbox_State_Set(dbox, nullptr);
    AnT_Model *m = Amptr;
    // The configuration's index is cleared just when it still names this dialog. Another dialog
    // may have been recorded since, and its entry must stay.
    if (m && m->open_dialog >= 0 && Hux_Dbox_Area_Index_To_Ptr(m->open_dialog) == dbox) m->open_dialog = -1;
    return 0;
}

extern "C" void an_1_or_n_zone_dbox(int zone_type, int options) {
    KEL_FN("an_1_or_n_zone_dbox");
    AnT_Model *m = Amptr;
    if (!m) return;
    auto *state = static_cast<int *>(Kel_Alloc_Memory(sizeof(int)));
    if (!state) return;
    *state = zone_type;
    HuxT_Bbox rect{0, 0, 345, 145};
    HuxT_Dbox *dbox = Hux_Dbox_Create("Create Multi-trace Panel", &rect, 1, state);
    if (!dbox) {
        Kel_Free_Memory(state);
        return;
    }
    // From here on the destroy action frees the state. Before this point it has to be freed by
    // hand, as the failed creation above does.
    Hux_Dbox_Action_Set(dbox, 6, an_1_or_n_zone_dbox_destroy);
    // Bit 1 fixes the answer: each statistic gets its own graph and both boxes are disabled.
    // Without it the dialog starts with all statistics in one graph and leaves the choice open.
    const bool fixed = options & 1;
    struct Box {
        const char *name, *label;
        int y, on;
        HuxT_Ctl_Proc proc;
    } boxes[] = {{"c_1_zone", "place all statistics in one graph", 12, fixed ? 0 : 1, an_1_or_n_zone_1_checkbox},
                 {"c_n_zones", "place each statistic in its own graph", 42, fixed ? 1 : 0,
                  an_1_or_n_zone_n_checkbox}};
    for (const Box &b : boxes) {
        HuxT_Bbox r{12, b.y, 400, b.y + 24};
        HuxT_Control *c = Hux_Ctl_Checkbox_Create(b.name, &r, 0, b.label, b.on);
        if (Hux_Dbox_Ctl_Add(dbox, c) != 1) continue;
        Hux_Ctl_Action_Set(c, 0, b.proc);
        if (fixed) Hux_Ctl_Enable_Set(c, 0);
    }
    HuxT_Bbox ok_rect{245, 79, 325, 103}, cancel_rect{145, 79, 225, 103};
    HuxT_Control *ok = Hux_Ctl_Button_Create("b_ok", &ok_rect, 0, "OK", an_1_or_n_zone_ok);
    if (Hux_Dbox_Ctl_Add(dbox, ok) == 1) Hux_Dbox_Ctl_Default_Set(dbox, ok);
    Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Button_Create("b_cancel", &cancel_rect, 0, "Cancel", an_1_or_n_zone_cancel));
    Hux_Dbox_Show(dbox);
    m->open_dialog = Hux_Dbox_Ptr_To_Area_Index(dbox);
}

void an_panel_first_zone_split(AnT_Panel *panel, int zone_type) {
    AnT_Zone *first = panel ? an_panel_zone(panel, 0) : nullptr;
    if (!first) return;
    first->kind = zone_type;
    // The first statistic stays, and the one at position 1 is taken out until no other is left. A
    // graph holding a, b, c keeps a; b moves to a new graph as number 1 and c as number 2, so the
    // order is kept and the number selects the colour.
    for (int moved = 1; an_list_count(first->vectors) > 1; moved++) {
        AnT_Zone *z = an_zone_create();
        if (!z) break;
        auto *v = static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(first->vectors, 1));
        v->color = an_vector_color_determine(moved);
        v->range_color = 0;
        z->index = an_list_count(panel->zones);
        z->panel = panel;
        z->kind = zone_type;
        if (Kel_Ll_Append_Tail(z->vectors, v) != 1 || Kel_Ll_Append_Tail(panel->zones, z) != 1) {
            // The statistic is taken back out of the new graph before that graph is released,
            // which would otherwise free it too. It returns to position 1, and the split ends with
            // the remaining statistics still in the first graph.
            Kel_Ll_Delete_Element(z->vectors, v);
            Kel_Ll_Insert_Position(first->vectors, v, 1);
            an_zone_contents_dealloc_core(z, 0);
            break;
        }
    }
}

extern "C" int an_1_or_n_zone_ok(HuxT_Control *ctl) {
    KEL_FN("an_1_or_n_zone_ok");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    AnT_Model *m = Amptr;
    // The kind and the ticked box are read before the dialog is destroyed, since its destroy
    // action frees the state that holds the kind.
    const int zone_type = *zone_type_of(ctl);
    const bool each = Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, "c_n_zones")) != nullptr;
    AnT_Panel *panel = m ? m->panel_under_construction : nullptr;
    // The slot is emptied first, so the panel has one owner when an_insert_panel takes it over.
    // Left in the slot, it could be released later while it is already in the configuration.
    if (m) m->panel_under_construction = nullptr;
    Hux_Dbox_Destroy(dbox);
    if (!panel) return 0;
    if (each) an_panel_first_zone_split(panel, zone_type);
    panel->layout_request = 1;
    an_insert_panel(panel, 1);
    return 0;
}

extern "C" int an_1_or_n_zone_cancel(HuxT_Control *ctl) {
    KEL_FN("an_1_or_n_zone_cancel");
    an_model_building_release(Amptr);
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 0;
}

/* ========================================================================
** Scalar panels
*/
namespace {

// One row of the scalar dialog. A row appears when its bit is set in panel_flags: 3 gives the
// first two rows, 7 all three. The popup names are also used by an_scalar_panel_build to find the
// controls, so a change has to be made in both places.
struct Scalar_Row {
    int bit;
    const char *label_name, *label, *popup_name, *help;
};
const Scalar_Row kScalarRows[] = {
    {1, "l_ps_abscissa", "Horizontal:", "p_ps_abscissa", "Specify Horizontal"},
    {2, "l_ps_ordinate", "Vertical:", "p_ps_ordinate", "Specify Vertical"},
    {4, "l_ps_parameter", "Parameter:", "p_ps_paramter", "Specify Parameter"},
};

HuxT_Dbox *generic_panel_dialog(const char *title, int panel_flags, HuxT_Ctl_Proc ok_proc,
                                HuxT_Ctl_Proc cancel_proc) {
    AnT_Model *m = Amptr;
    if (!m) return nullptr;
    // The configuration's own list is sorted in place, not a copy of it, and the popup menus are
    // then filled from that list.
    if (m->scalar_data_set.scalar_names)
        Kel_Textlist_Sort(m->scalar_data_set.scalar_names, an_string_compare);
    HuxT_Bbox none{0, 0, 0, 0};
    HuxT_Dbox *dbox = Hux_Dbox_Create(title, &none, 0x1011, nullptr);
    if (!dbox) return nullptr;
    int y = 12;
    for (const Scalar_Row &row : kScalarRows) {
        if (!(panel_flags & row.bit)) continue;
        HuxT_Bbox label_rect{12, y, 80, y + 24}, popup_rect{100, y, 260, y + 24};
        Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create(row.label_name, &label_rect, 0, row.label));
        HuxT_Control *popup = Hux_Ctl_Popup_Menu_Create(row.popup_name, &popup_rect, 0,
                                                        m->scalar_data_set.scalar_names, 0, 10);
        if (Hux_Dbox_Ctl_Add(dbox, popup) == 1) Hux_Ctl_Strings_Set(popup, row.help, "Select", nullptr, nullptr);
        // The position moves on for shown rows only, so a missing row leaves no gap. With flags 3
        // the rows stand at 12 and 46 and the buttons at 80.
        y += 34;
    }
    HuxT_Bbox ok_rect{180, y, 260, y + 24}, cancel_rect{90, y, 170, y + 24};
    HuxT_Control *ok = Hux_Ctl_Button_Create("b_ps_ok", &ok_rect, 0, "OK", ok_proc);
    if (Hux_Dbox_Ctl_Add(dbox, ok) == 1) {
        Hux_Ctl_Strings_Set(ok, "Proceed With Panel Creation", "Create Panel", nullptr, nullptr);
        Hux_Dbox_Ctl_Default_Set(dbox, ok);
    }
    HuxT_Control *cancel = Hux_Ctl_Button_Create("b_ps_cancel", &cancel_rect, 0, "Cancel", cancel_proc);
    if (Hux_Dbox_Ctl_Add(dbox, cancel) == 1)
        Hux_Ctl_Strings_Set(cancel, "Cancel Panel Creation", "Cancel Operation", nullptr, nullptr);
    Hux_Dbox_Show(dbox);
    return dbox;
}

/* The scalar dialog's destroy: a panel it still builds goes with it. */
int scalar_dialog_destroyed(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *) {
    Scalar_Dialog *st = scalar_state(dbox);
    Hux_Dbox_State_Set(dbox, nullptr);
    if (g_scalar_dialog == dbox) g_scalar_dialog = nullptr;
    // The panel is released here just when the dialog still builds it and it is still in the slot.
    // After OK, or after an_model_building_release, the state's panel is null and someone else
    // owns or frees it.
    if (st && st->panel && st->model && st->model->panel_under_construction == st->panel) {
        st->model->panel_under_construction = nullptr;
        an_panel_destroy(st->panel);
    }
    Kel_Free_Memory(st);
    return 0;
}

/* The statistic of every pair of an H record and a V record of one block,
** in block order, sorted by abscissa. */
void scalar_pairs_fill(AnT_Vector *v, const OsT_Dataset &data, const char *h, const char *v_name) {
    // Pairs are formed within a block and not across blocks. A block with horizontal values 1, 2
    // and vertical values 10, 20 gives four points: 1, 10 then 1, 20 then 2, 10 then 2, 20. A
    // block that lacks one of the two names adds nothing.
    std::vector<std::pair<double, double>> pairs;
    KelT_Ll_Desc *hs = Kel_Ll_Create(), *vs = Kel_Ll_Create();
    for (int b = 0; hs && vs && data.blocks && b < data.blocks->count; b++) {
        auto *block = static_cast<const KelT_Ll_Desc *>(data.blocks->items[b]);
        // The two lists are reused from block to block. Without emptying them, records found in
        // earlier blocks would be paired again. The records belong to the data set and are just
        // referred to here.
        Kel_Ll_Clear(hs);
        Kel_Ll_Clear(vs);
        Os_Records_Find_In_Block(block, h, hs);
        Os_Records_Find_In_Block(block, v_name, vs);
        for (int i = 0; i < hs->count; i++)
            for (int j = 0; j < vs->count; j++)
                pairs.emplace_back(static_cast<OsT_Record *>(hs->items[i])->value,
                                   static_cast<OsT_Record *>(vs->items[j])->value);
    }
    Kel_Ll_Destroy(hs);
    Kel_Ll_Destroy(vs);
    VeT_Vector &d = v->data;
    Ve_Free(&d);
    // With no pairs, or too little memory, the statistic stays without entries after the release
    // above. The extremes are set in that case as well.
    if (!pairs.empty() && Ve_Alloc_Entries(&d, static_cast<int>(pairs.size())) == 1 &&
        Ve_Time_Prepare(&d, 1) == 1) {
        for (size_t i = 0; i < pairs.size(); i++) {
            d.abscissae[i] = pairs[i].first;
            d.ordinates[i] = pairs[i].second;
        }
        Ve_Time_Order(&d);
    }
    Ve_Set_Extrema(&d);
}

} // namespace

extern "C" int An_Generic_Panel_Open(const char *title, int panel_flags, HuxT_Ctl_Proc ok_proc,
                                     HuxT_Ctl_Proc cancel_proc) {
    KEL_FN("An_Generic_Panel_Open");
    // The dialog pointer is not passed on, and 0 is returned whether or not the dialog opened.
    // an_scalar_panel_open calls the inner function directly because it needs the pointer.
    generic_panel_dialog(title, panel_flags, ok_proc, cancel_proc);
    return 0;
}

extern "C" void an_scalar_panel_open(void) {
    KEL_FN("an_scalar_panel_open");
    AnT_Model *m = Amptr;
    if (!m || an_model_dialog_shown(m)) return;
    // Without scalar names there is nothing to choose. Blocks without names mean that a file was
    // read but holds no data; no blocks mean that no file is open, so the user gets a different
    // message.
    if (Kel_Textlist_Count(m->scalar_data_set.scalar_names) < 1) {
        if (an_list_count(m->scalar_data_set.blocks) > 0)
            Hux_Msg(2, "The selected scalar file has no collected data.",
                    "Please open a scalar file with a non-empty data set first.", nullptr);
        else
            Hux_Msg(2, "A valid scalar file is required for this operation.", "Please open a scalar file first.",
                    nullptr);
        Hux_Restore_Button();
        return;
    }
    AnT_Panel *panel = an_panel_create();
    AnT_Vector *v = panel ? an_vector_create() : nullptr;
    // If the statistic could not be made, the append is not tried. If the append fails, the
    // statistic is not yet part of the panel and is released separately; once it succeeds,
    // destroying the panel releases both.
    if (!v || Kel_Ll_Append_Tail(an_panel_zone(panel, 0)->vectors, v) != 1) {
        an_dealloc_vector(v);
        an_panel_destroy(panel);
        return;
    }
    auto *st = static_cast<Scalar_Dialog *>(Kel_Alloc_Memory(sizeof(Scalar_Dialog)));
    if (!st) {
        an_panel_destroy(panel);
        return;
    }
    // This must come before g_scalar_dialog gets the new dialog. The release inside compares that
    // variable with the earlier panel to find the dialog to close.
    an_model_building_set(m, panel); /* an earlier one, and its dialog, go */
    HuxT_Dbox *dbox = generic_panel_dialog("Select Scalar Panel Data", 3, an_scalar_panel_build,
                                           an_scalar_panel_cancel);
    if (!dbox) {
        Kel_Free_Memory(st);
        // The panel is in the slot by now, so it is released through the slot and not destroyed
        // directly, which would leave the slot pointing to freed memory.
        an_model_building_release(m);
        return;
    }
    *st = {m, panel};
    Hux_Dbox_State_Set(dbox, st);
    // The state is in place before the destroy action is set, since that action frees it and reads
    // from it which panel to release.
    Hux_Dbox_Action_Set(dbox, 6, scalar_dialog_destroyed);
    g_scalar_dialog = dbox;
}

extern "C" int an_scalar_panel_build(HuxT_Control *ctl) {
    KEL_FN("an_scalar_panel_build");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Scalar_Dialog *st = scalar_state(dbox);
    AnT_Model *m = st ? st->model : nullptr;
    AnT_Panel *panel = st ? st->panel : nullptr;
    // The dialog builds just the panel that is still in the slot. If that one has been replaced or
    // released, the dialog closes without building anything.
    if (!m || !panel || m->panel_under_construction != panel) {
        Hux_Dbox_Destroy(dbox);
        return 0;
    }
    const char *h = Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(dbox, "p_ps_abscissa"));
    const char *vn = Hux_Ctl_Popup_Current_Text(Hux_Dbox_Ctl_Get(dbox, "p_ps_ordinate"));
    const std::string horizontal = h ? h : "", vertical = vn ? vn : "";
    AnT_Vector *v = an_zone_vector(an_panel_zone(panel, 0), 0);
    Kel_Str_Dyn_Replace(&v->horiz_label, horizontal.c_str());
    Kel_Str_Dyn_Replace(&v->vert_label, vertical.c_str());
    // The chosen names are stored twice: as axis labels and as the names of the scalars. The
    // template copy carries both, so a template still knows which scalars it was made from.
    Kel_Str_Dyn_Replace(&v->horiz_scalar, horizontal.c_str());
    Kel_Str_Dyn_Replace(&v->vert_scalar, vertical.c_str());
    Kel_Free_Memory(v->param_scalar);
    v->param_scalar = nullptr;
    v->from_scalar_data = 1;
    panel->axis_mode = 3;
    scalar_pairs_fill(v, m->scalar_data_set, horizontal.c_str(), vertical.c_str());
    Hux_Dbox_Hide(dbox);
    /* The panel leaves the slot and the dialog for the configuration. */
    m->panel_under_construction = nullptr;
    // With this pointer cleared, destroying the dialog below frees its state and leaves the panel
    // alone, which by then belongs to the configuration or has been destroyed by an_insert_panel.
    st->panel = nullptr;
    an_insert_panel(panel, 1);
    Hux_Dbox_Destroy(dbox);
    Hux_Restore_Button();
    return 0;
}

extern "C" int an_scalar_panel_cancel(HuxT_Control *ctl) {
    KEL_FN("an_scalar_panel_cancel");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    Scalar_Dialog *st = scalar_state(dbox);
    if (st && st->model && st->panel == st->model->panel_under_construction)
        an_model_building_release(st->model); /* closes this dialog */
    else
        Hux_Dbox_Destroy(dbox);
    Hux_Restore_Button();
    return 0;
}
