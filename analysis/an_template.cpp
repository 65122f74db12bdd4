/*
** This is the implementation of templates: statistics that keep their
** definition without data, made from statistics, graphs, panels or the
** whole configuration, filled again from results files or the output
** scalar data with their operations replayed, and written as a separate
** configuration.
*/
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "an_int.h"

// Turns statistics into templates by freeing their data while the definition stays, and refills
// them by walking panels, zones and vectors down to a file or scalar lookup. The loaders share the
// model's open results file: whichever level opens it closes it, and inner levels reuse it. Saving
// builds a second model, held in this global because the write callback receives just a file name;
// the callback destroys it once the write succeeds. The dialogs at the end read their boxes on OK
// and call these same routines with a file kind and a selection flag.
AnT_Model *AnI_Template_Model = nullptr;

namespace {

/* Opens the configuration's results file when none is open: the one of
** its results file name, else the one named like the configuration.  True
** when it opened one here, which the caller closes again (results_close). */
bool results_open(AnT_Model *m) {
    // A file that is already open also gives false, so in nested calls from all panels to panel to
    // zone the outermost call alone gets true and closes the file.
    if (!m || m->ov_file) return false;
    const char *name = Kel_Tfile_Exists(29, m->ov_file_name) ? m->ov_file_name
                       : Kel_Tfile_Exists(29, m->name)       ? m->name
                                                             : nullptr;
    // When neither name matches a file, or the open yields null, ov_file stays null and the result
    // is false, so the caller has nothing to close.
    if (name) m->ov_file = Ov_File_Open(name);
    return m->ov_file != nullptr;
}

// Takes the result of the matching results_open; false leaves the file to the outer caller that
// opened it.
void results_close(AnT_Model *m, bool opened_here) {
    if (!opened_here || !m) return;
    Ov_File_Close(m->ov_file);
    // Without this reset the next results_open would take the closed file for an open one.
    m->ov_file = nullptr;
}

// Walks panels, zones and vectors in list order. A visitor returning false ends the whole walk,
// not just the current zone, and a null model visits nothing.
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

// Fits the int-returning confirm routine to the callback type the file dialog takes; the result
// code is dropped here.
void write_confirm_proc(const char *name) { an_template_write_confirm(name); }

} // namespace

/* ========================================================================
** Making templates
*/
int an_template_vector_unload(AnT_Vector *v) {
    // A vector that is already a template counts as unchanged. Going on would also replace the
    // kept dictionary name from data that was freed the first time.
    if (v->is_template) return 0;
    // Refused before a field is touched, so the statistic keeps its data. A template must be able
    // to replay its operations after loading, which this one cannot.
    if (v->not_replayable) {
        char line[AnC_Text_Size];
        std::snprintf(line, sizeof line, "Unable to make trace '%s' a template",
                      v->full_name ? v->full_name : "");
        Kel_Beep();
        Hux_Msg(3, line, "Operations list is invalid.", "Two or more input filters are not allowed.");
        return 0;
    }
    v->is_template = 1;
    // The dictionary name lives in the data about to be freed, so it has to be saved before
    // Ve_Free.
    if (v->data.dict_name) Kel_Str_Dyn_Replace(&v->dict_name_kept, v->data.dict_name);
    else {
        // Data without a dictionary also drops a name kept from an earlier round, which would
        // otherwise describe the wrong data.
        Kel_Free_Memory(v->dict_name_kept);
        v->dict_name_kept = nullptr;
    }
    Ve_Free(&v->data);
    Ve_Free(&v->ci_data);
    Ve_Free(&v->enum_display);
    // These marks go back together with the freed arrays, so that nothing claims the computed ci
    // data still exists.
    v->ci_computed = 0;
    v->ci_level_computed = -1;
    Kel_Unimem_Free(v->ci_widths);
    v->ci_widths = nullptr;
    return 1;
}

// Returns 1 when at least one vector became a template. Vectors that refuse or already are
// templates do not stop the others.
int an_template_zone_unload(AnT_Zone *zone, int only_selected) {
    // A scatter zone is refused as a whole, with a message and before its vectors are looked at.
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
    // The flag is raised here but not lowered: with no change in this call, the zone may still
    // hold templates from before.
    if (any) zone->holds_template = 1;
    return any;
}

// Reports a change but does not redraw; an_template_unload_all_panels refreshes the window
// afterwards.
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
            // Just the panels that changed are redrawn, and just if they have a window.
            if (panel->window) Hux_Dbox_Refresh_Force(panel->window);
        }
    }
    return any;
}

/* ========================================================================
** Filling templates
*/
void an_template_file_nickname_expand(const char *nickname, char *file_name) {
    // The nickname itself is the fallback result, so an unknown nickname is tried as a plain file
    // name. The caller's buffer must hold AnC_Text_Size bytes, and a null nickname gives an empty
    // string.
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

// Returns 1 when filled and -1 when no data was found; in the second case the vector stays a
// template. The open results file is asked first under the full name, then the file named by the
// prefix of the name.
int an_template_vector_load(AnT_Vector *v) {
    AnT_Model *m = Amptr;
    const std::string full = v->full_name ? v->full_name : "";
    bool found = m && m->ov_file && !full.empty() &&
                 Ov_File_Vector_Build(m->ov_file, full.c_str(), &v->data) == 1;
    // For "run2: speed" the separator is at 4, so the nickname is "run2" and the name inside the
    // file starts at 6, "speed". A name starting with the separator has no nickname and is not
    // split.
    size_t sep = full.find(": ");
    if (!found && sep != std::string::npos && sep > 0) {
        char file_name[AnC_Text_Size];
        an_template_file_nickname_expand(full.substr(0, sep).c_str(), file_name);
        if (Kel_Tfile_Exists(29, file_name)) {
            // This file is separate from the model's results file and is closed again at once,
            // leaving ov_file as it was.
            OvT_File *f = Ov_File_Open(file_name);
            found = f && Ov_File_Vector_Build(f, full.c_str() + sep + 2, &v->data) == 1;
            Ov_File_Close(f);
        }
    }
    if (!found) return -1;
    // The data is put in time order before the replay, so that the stored operations run on
    // ordered entries.
    if (!Ve_Time_Order_Verify(&v->data)) Ve_Time_Order(&v->data);
    an_vector_ops_replay(v);
    an_vector_enum_process(v);
    // Cleared after data was found and the operations replayed; callers and the zone flag rely on
    // it to tell filled vectors from templates.
    v->is_template = 0;
    v->ci_computed = 0;
    return 1;
}

// Builds the trace from the scalar data set instead of a results file. Returns 1 when filled; -1
// when no pair was found or the allocation failed, in which case is_template is left set.
int an_template_load_trace_scalar(AnT_Vector *v) {
    AnT_Model *m = Amptr;
    /* Every pair of an abscissa record and an ordinate record of a block
    ** (abscissa records outer) is one point; point k takes the k-th pair. */
    std::vector<std::pair<double, double>> points;
    const KelT_Ll_Desc *blocks = m ? m->scalar_data_set.blocks : nullptr;
    KelT_Ll_Desc *hs = Kel_Ll_Create(), *vs = Kel_Ll_Create();
    for (int b = 0; hs && vs && b < an_list_count(blocks); b++) {
        auto *block = static_cast<const KelT_Ll_Desc *>(blocks->items[b]);
        // The two lists are reused for each block. Without clearing them, records of earlier
        // blocks would be paired again with those of later ones.
        Kel_Ll_Clear(hs);
        Kel_Ll_Clear(vs);
        Os_Records_Find_In_Block(block, v->horiz_scalar, hs);
        Os_Records_Find_In_Block(block, v->vert_scalar, vs);
        // Abscissa values 1 and 2 with ordinate values 5 and 6 give the points (1,5), (1,6),
        // (2,5), (2,6). A block lacking either scalar adds none.
        for (int i = 0; i < hs->count; i++)
            for (int j = 0; j < vs->count; j++)
                points.emplace_back(static_cast<OsT_Record *>(hs->items[i])->value,
                                    static_cast<OsT_Record *>(vs->items[j])->value);
    }
    // The points hold copied values, so the record lists are no longer needed.
    Kel_Ll_Destroy(hs);
    Kel_Ll_Destroy(vs);
    const int n = static_cast<int>(points.size());
    // The tests run left to right: no allocation is tried for zero points, and the time values are
    // prepared only after the entries exist.
    bool made = n > 0 && Ve_Alloc_Entries(&v->data, n) == 1 && Ve_Time_Prepare(&v->data, 1) == 1;
    if (made) {
        for (int k = 0; k < n; k++) {
            v->data.abscissae[k] = points[size_t(k)].first;
            v->data.ordinates[k] = points[size_t(k)].second;
        }
        // Points arrive in block order, which need not be ascending in the abscissa, so they are
        // sorted before use.
        Ve_Time_Order(&v->data);
        Ve_Set_Extrema(&v->data);
        v->is_template = 0;
    }
    an_vector_ops_replay(v);
    return made ? 1 : -1;
}

// Kind 0 fills templates from results files, 1 those from scalar data, 2 both. Returns 1 if a
// statistic was filled; vectors that already hold data are skipped.
int an_template_zone_load(AnT_Zone *zone, int file_kind, int only_selected) {
    AnT_Model *m = Amptr;
    // Opened once here so that the vector loads below share one open file; false when a
    // panel-level caller already has it open.
    const bool opened = results_open(m);
    const AnT_Vector *reference = nullptr; /* the first statistic filled */
    int any = 0;
    const int count = an_list_count(zone->vectors); /* statistics added below are not visited */
    for (int k = 0; k < count; k++) {
        AnT_Vector *v = an_zone_vector(zone, k);
        if (!v->is_template || (only_selected && !v->selected)) continue;
        // Scalar traces skip the dictionary check and do not become the reference for it.
        if (v->from_scalar_data) {
            if ((file_kind == 1 || file_kind == 2) && an_template_load_trace_scalar(v) == 1) any = 1;
            continue;
        }
        if (file_kind != 0 && file_kind != 2) continue;
        // The first filled statistic sets the dictionary the others must fit. A mismatch ends the
        // loop, so the vectors after it stay as they are in this pass.
        if (reference && !an_vector_dictionaries_compatible(reference, v)) break;
        bool filled = an_template_vector_load(v) == 1;
        if (!filled && v->full_name && *v->full_name) {
            /* Indexed names: the data may be held as "<name>{{0}}",
            ** "<name>{{1}}", ...; the second becomes a statistic of its own. */
            const std::string name = v->full_name;
            AnT_Vector *copy = an_vector_create();
            if (copy) {
                // The copy is taken while the vector is still an unfilled template, because the
                // load changes its data and its template mark. For "queue" the original then tries
                // "queue{{0}}" and the copy "queue{{1}}".
                an_vector_to_template_copy(v, copy);
                Kel_Str_Dyn_Replace(&v->full_name, (name + "{{0}}").c_str());
                if (an_template_vector_load(v) != 1) {
                    // With no first element either, the copy is dropped and the plain name
                    // restored, so a later load looks for the original name again.
                    an_dealloc_vector(copy);
                    Kel_Str_Dyn_Replace(&v->full_name, name.c_str());
                } else {
                    Kel_Str_Dyn_Replace(&copy->full_name, (name + "{{1}}").c_str());
                    // Once appended, the copy belongs to the zone's list; if its load or the
                    // append fails, it is freed here.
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
    // Loading clears template marks one vector at a time, so the zone's flag is worked out again
    // from what is left.
    an_zone_check_for_template(zone);
    // A changed count means indexed copies were appended, so a dialog listing this zone's
    // statistics has to be told.
    if (an_list_count(zone->vectors) != count) an_zoneops_dbox_statistics_changed(zone);
    results_close(m, opened);
    return any;
}

// Fills the zones, then fits the axes once for the whole panel. With nothing filled, the ranges
// and the window are left alone.
int an_template_panel_load(AnT_Panel *panel, int file_kind, int only_selected) {
    AnT_Model *m = Amptr;
    const bool opened = results_open(m);
    int any = 0;
    for (int g = 0; g < an_list_count(panel->zones); g++)
        any |= an_template_zone_load(an_panel_zone(panel, g), file_kind, only_selected);
    if (any) {
        // The panel's range must be renewed before the loop below hands x_min and x_max to the
        // zones.
        an_panel_abs_minmax_set(panel);
        for (int g = 0; g < an_list_count(panel->zones); g++) {
            AnT_Zone *zone = an_panel_zone(panel, g);
            // A zoomed panel keeps the abscissa range it is showing; otherwise all zones get the
            // same range.
            if (!panel->x_zoom) {
                zone->data_box.x0 = zone->bounds_box.x0 = panel->x_min;
                zone->data_box.x1 = zone->bounds_box.x1 = panel->x_max;
            }
            // An ordinate range that was set explicitly is kept rather than fitted to the new
            // data.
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
    // Held open across all panels, so the panel and zone loaders find it open and neither reopen
    // nor close it.
    const bool opened = results_open(m);
    int any = 0;
    for (int p = 0; p < an_list_count(m->panels); p++)
        any |= an_template_panel_load(static_cast<AnT_Panel *>(m->panels->items[p]), file_kind,
                                      only_selected);
    // Shown after all panels were tried and none gained data. A missing model returns earlier,
    // without a message.
    if (!any) {
        Kel_Beep();
        Hux_Msg(1, "No applicable traces found for current templates.", nullptr, nullptr);
    }
    results_close(m, opened);
    return any;
}

// Marks all vectors in the model as selected, which makes them eligible for calls that pass
// only_selected.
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
    // A template model left from a write that did not complete is discarded, so at most one is
    // pending.
    an_model_destroy(AnI_Template_Model);
    AnI_Template_Model = an_model_create();
    if (!AnI_Template_Model) return;
    // A failed copy is destroyed and the global cleared, so that the write routines do not pick up
    // a half-filled model.
    if (an_model_to_template_copy(Amptr, AnI_Template_Model) != 1) {
        an_model_destroy(AnI_Template_Model);
        AnI_Template_Model = nullptr;
        return;
    }
    an_template_write_model();
}

void an_template_write_model(void) {
    if (!AnI_Template_Model) return;
    // The chosen name comes back through write_confirm_proc, which finds the model in the global;
    // it must therefore stay alive after this call.
    Hux_Tfile_Write_Protect(32, AnI_Template_Model->name, write_confirm_proc, 0, 0);
}

int an_template_write_confirm(const char *chosen_name) {
    AnT_Model *t = AnI_Template_Model;
    // Returns -1 when no template model is pending, for instance after a write that already
    // succeeded and cleared it.
    if (!t) return -1;
    int rc = Kel_Tfile_Write_Protect(32, chosen_name, t->name, t, an_model_normalized_write_file,
                                     &t->lock_state, t->saved ? 0 : 1);
    Hux_Set_Tool_Filename(t->name);
    // Any other result leaves the template model pending, so the write can be tried again with
    // another name.
    if (rc == 1) {
        t->saved = t->backed_up = 1;
        if (AnT_Model *m = Amptr) {
            an_model_saved(m);
            // The working configuration takes over the name and lock state of the written file.
            // Both are copied before the template model is destroyed below.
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
    // The answer is 1 or -1, not 0, so callers must compare with 1 instead of testing for nonzero.
    int found = -1;
    each_vector(Amptr, [&found](AnT_Vector *v) {
        if (v->is_template) found = 1;
        // Stops the walk at the first template found.
        return found != 1;
    });
    return found;
}

int an_template_trace_is_template(AnT_Zone *zone, int index) {
    AnT_Vector *v = an_zone_vector(zone, index);
    // A null vector counts as not being a template.
    return v && v->is_template ? 1 : 0;
}

// Gives the index of the first vector that holds data, or -1 when all are templates or the zone is
// empty.
int an_template_data_trace(AnT_Zone *zone) {
    for (int k = 0; k < an_list_count(zone->vectors); k++)
        if (!an_template_trace_is_template(zone, k)) return k;
    return -1;
}

// Recounts from zero, so the flag can go down as well as up; call it after vectors were filled.
int an_zone_check_for_template(AnT_Zone *zone) {
    zone->holds_template = 0;
    for (int k = 0; k < an_list_count(zone->vectors); k++)
        if (an_zone_vector(zone, k)->is_template) zone->holds_template = 1;
    return zone->holds_template;
}

/* ========================================================================
** Template dialogs and global panel actions: small dialogs of check boxes
** in pairs (or, for the global actions, four as one choice) whose OK reads
** the boxes.  They keep no state of their own.
*/
namespace {

struct Tdlg_Label {
    const char *name;
    // Owned text, because some labels are put together at run time from file names.
    std::string text;
    HuxT_Bbox rect;
};
struct Tdlg_Check {
    const char *name, *label;
    HuxT_Bbox rect;
    // State on opening, 1 for checked; the dialogs start with one box of a choice on and the rest
    // off.
    int on;
};
struct Tdlg_Button {
    const char *name, *label;
    HuxT_Bbox rect;
    HuxT_Ctl_Proc proc;
    bool is_default;
};

// Builds and shows a dialog from tables. Returns null if the dialog cannot be created; a check box
// that cannot be added is passed over and gets no state or action.
HuxT_Dbox *template_dialog(const char *title, const std::vector<Tdlg_Label> &labels,
                           const std::vector<Tdlg_Check> &checks, HuxT_Ctl_Proc toggle,
                           const std::vector<Tdlg_Button> &buttons) {
    HuxT_Bbox none{0, 0, 0, 0};
    HuxT_Dbox *dbox = Hux_Dbox_Create(title, &none, 17, nullptr);
    if (!dbox) return nullptr;
    for (const Tdlg_Label &l : labels) Hux_Dbox_Ctl_Add(dbox, Hux_Ctl_Label_Create(l.name, &l.rect, 0, l.text.c_str()));
    for (const Tdlg_Check &c : checks) {
        HuxT_Control *box = Hux_Ctl_Checkbox_Create(c.name, &c.rect, 1, c.label, 0);
        if (Hux_Dbox_Ctl_Add(dbox, box) != 1) continue;
        // The state is the control's data pointer itself, not something it points to: null is off,
        // anything else is on. box_on and box_set use the same form.
        Hux_Ctl_Data_Set(box, reinterpret_cast<void *>(static_cast<intptr_t>(c.on)));
        Hux_Ctl_Action_Set(box, 0, toggle);
    }
    for (const Tdlg_Button &b : buttons) {
        HuxT_Control *button = Hux_Ctl_Button_Create(b.name, &b.rect, 0, b.label, b.proc);
        if (Hux_Dbox_Ctl_Add(dbox, button) == 1 && b.is_default) Hux_Dbox_Ctl_Default_Set(dbox, button);
    }
    Hux_Dbox_Show(dbox);
    return dbox;
}

bool box_on(HuxT_Dbox *dbox, const char *name) {
    return Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(dbox, name)) != nullptr;
}

void box_set(HuxT_Dbox *dbox, const char *name, bool on) {
    // A name not found in the dialog is ignored.
    if (HuxT_Control *c = Hux_Dbox_Ctl_Get(dbox, name)) {
        Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(on ? 1 : 0)));
        Hux_Ctl_Refresh(c);
    }
}

/* The other box of the clicked one's pair turns over. */
void pair_flip(HuxT_Control *ctl, const char *first, const char *second) {
    // Only the partner box is written here. The pair stays opposite because the dialogs open with
    // one box on and one off, and each click turns the partner over.
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    const char *other = Kel_String_Equal(Hux_Ctl_Name(ctl), first) ? second : first;
    box_set(dbox, other, !box_on(dbox, other));
}

/* The OK of a dialog: the box read, the dialog gone, the pointer back. */
bool ok_read(HuxT_Control *ctl, const char *box) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    // The box has to be read before the dialog is destroyed, since its controls are reached
    // through it.
    const bool on = box_on(dbox, box);
    Hux_Dbox_Destroy(dbox);
    Hux_Restore_Button();
    return on;
}

// Closes the dialog without touching the model.
int dialog_cancel(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    Hux_Restore_Button();
    return 0;
}

constexpr HuxT_Bbox kRowOne{12, 12, 182, 28}, kRowTwo{12, 36, 182, 52};
constexpr HuxT_Bbox kCancelRect{12, 68, 92, 92}, kLoadRect{102, 68, 182, 92};

// The order is part of the logic: the index is the action number in the OK handler's switch and
// also picks the label when the dialog is built.
const char *const kGlobalBoxes[] = {"c_clr_remove_all", "c_clr_clear_as_templates",
                                    "c_clr_template_selected", "c_clr_show_all_panels"};

} // namespace

namespace {

/* The two dialogs offering to fill the templates from a new results file:
** of the output vector file (kind 0) and of the output scalar file (1). */
struct Load_File_Dialog {
    // The control names serve both to create the boxes and to find them again in the toggle and OK
    // handlers, so they are kept in one place.
    const char *title, *apply, *leave, *cancel, *load;
    HuxT_Ctl_Proc toggle, cancel_proc, load_proc;
};

void load_file_dialog(const Load_File_Dialog &d) {
    template_dialog(d.title, {}, {{d.apply, "Apply data to templates", kRowOne, 0}, {d.leave, "Leave as is", kRowTwo, 1}},
                    d.toggle,
                    {{d.cancel, "Cancel", kCancelRect, d.cancel_proc, false}, {d.load, "OK", kLoadRect, d.load_proc, true}});
}

const Load_File_Dialog kLoadVectors = {"Load output vector file", "c_ovl_apply_to_files", "c_ovl_leave_as_is",
                                       "b_ovl_cancel", "b_ovl_load", an_template_config_load_vector_file_toggle,
                                       an_template_config_load_vector_file_cancel, an_template_load_vector_file};
const Load_File_Dialog kLoadScalars = {"Load output scalar file", "c_osl_apply_to_files", "c_osl_leave_as_is",
                                       "b_osl_cancel", "b_osl_load", an_template_config_load_scalar_file_toggle,
                                       an_template_config_load_scalar_file_cancel, an_template_load_scalar_file};

} // namespace

extern "C" int an_template_config_load_vector_file_toggle(HuxT_Control *ctl) {
    pair_flip(ctl, kLoadVectors.apply, kLoadVectors.leave);
    return 0;
}
extern "C" int an_template_config_load_vector_file_cancel(HuxT_Control *ctl) { return dialog_cancel(ctl); }
extern "C" int an_template_load_vector_file(HuxT_Control *ctl) {
    // Kind 0 leaves templates from scalar data alone, and the second argument limits the filling
    // to selected vectors.
    if (ok_read(ctl, kLoadVectors.apply)) an_template_load_all_panels(0, 1);
    return 0;
}
extern "C" void an_template_config_load_vector_file(void) { load_file_dialog(kLoadVectors); }

extern "C" int an_template_config_load_scalar_file_toggle(HuxT_Control *ctl) {
    pair_flip(ctl, kLoadScalars.apply, kLoadScalars.leave);
    return 0;
}
extern "C" int an_template_config_load_scalar_file_cancel(HuxT_Control *ctl) { return dialog_cancel(ctl); }
extern "C" int an_template_load_scalar_file(HuxT_Control *ctl) {
    // Kind 1 fills just the selected templates made from scalar data; the others are skipped by
    // the zone loader.
    if (ok_read(ctl, kLoadScalars.apply)) an_template_load_all_panels(1, 1);
    return 0;
}
extern "C" void an_template_config_load_scalar_file(void) { load_file_dialog(kLoadScalars); }

extern "C" int an_template_config_load_toggle(HuxT_Control *ctl) {
    pair_flip(ctl, "c_cl_apply_to_files", "c_cl_ignore_files");
    return 0;
}
extern "C" int an_template_config_load_cancel(HuxT_Control *ctl) { return dialog_cancel(ctl); }
extern "C" int an_template_load(HuxT_Control *ctl) {
    // Kind 2 fills selected templates of both sorts in one pass.
    if (ok_read(ctl, "c_cl_apply_to_files")) an_template_load_all_panels(2, 1);
    return 0;
}
extern "C" void an_template_config_load(void) {
    KEL_FN("an_template_config_load");
    AnT_Model *m = Amptr;
    // A missing model and an empty file name both show the placeholder text.
    const std::string ov = m && *m->ov_file_name ? m->ov_file_name : "No current vector file";
    const std::string os = m && *m->os_file_name ? m->os_file_name : "No current scalar file";
    template_dialog("Load configuration",
                    {{"l_cl_header", "Files currently loaded:", {12, 12, 202, 28}},
                     {"l_cl_ovfile", ov, {22, 36, 202, 52}},
                     {"l_cl_osfile", os, {22, 60, 202, 76}}},
                    {{"c_cl_apply_to_files", "Apply to current data files", {12, 92, 202, 108}, 0},
                     {"c_cl_ignore_files", "Ignore current data files", {12, 116, 202, 132}, 1}},
                    an_template_config_load_toggle,
                    {{"b_cl_cancel", "Cancel", {32, 148, 112, 172}, an_template_config_load_cancel, false},
                     {"b_cl_load", "OK", {122, 148, 202, 172}, an_template_load, true}});
}

extern "C" int an_template_config_save_toggle(HuxT_Control *ctl) {
    pair_flip(ctl, "c_cs_save_as_template", "c_cs_save_as_is");
    return 0;
}
extern "C" int an_template_config_save_cancel(HuxT_Control *ctl) { return dialog_cancel(ctl); }
extern "C" int an_template_save(HuxT_Control *ctl) {
    // The choice decides between writing a separate template copy and writing the working model as
    // it is.
    if (ok_read(ctl, "c_cs_save_as_template")) an_template_save_as_template();
    else an_write_model();
    return 0;
}
extern "C" void an_template_config_save(void) {
    KEL_FN("an_template_config_save");
    template_dialog("Write configuration", {},
                    {{"c_cs_save_as_template", "Save panels as templates", {12, 12, 222, 28}, 0},
                     {"c_cs_save_as_is", "Save panels as is", {12, 36, 222, 52}, 1}},
                    an_template_config_save_toggle,
                    {{"b_cs_cancel", "Cancel", {52, 68, 132, 92}, an_template_config_save_cancel, false},
                     {"b_cs_save", "OK", {142, 68, 222, 92}, an_template_save, true}});
}

extern "C" int an_global_panel_actions_toggle(HuxT_Control *ctl) {
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    // Works as one choice of four: the clicked box is set on and the others off, so clicking the
    // box that is already on leaves it on.
    for (const char *name : kGlobalBoxes) box_set(dbox, name, Kel_String_Equal(Hux_Ctl_Name(ctl), name));
    return 0;
}
extern "C" int an_template_cancel(HuxT_Control *ctl) { return dialog_cancel(ctl); }
extern "C" int an_global_panel_actions_ok(HuxT_Control *ctl) {
    KEL_FN("an_global_panel_actions_ok");
    HuxT_Dbox *dbox = Hux_Ctl_Owner(ctl);
    int chosen = 0;
    // Counting down lets the lowest index win: with boxes 1 and 3 on, chosen ends as 1. The toggle
    // handler keeps a single box on, so normally there is one match.
    for (int i = 3; i >= 0; i--)
        if (box_on(dbox, kGlobalBoxes[i])) chosen = i;
    Hux_Dbox_Destroy(dbox);
    Hux_Restore_Button();
    /* Recorded before the action: removing all panels then always asks. */
    an_model_unsave_core(Amptr, nullptr, AnC_Unsave_Changed);
    switch (chosen) {
    case 0: an_clear_model(); break;
    case 1:
        // The unload below ignores the selection, but the load dialogs fill selected templates
        // only, so marking all of them here lets a later load reach them.
        an_template_set_selectors();
        an_template_unload_all_panels(0);
        break;
    // Here the selection counts: unselected traces keep their data.
    case 2: an_template_unload_all_panels(1); break;
    default: an_panel_show_all(); break;
    }
    return 0;
}
extern "C" void an_global_panel_actions(void) {
    KEL_FN("an_global_panel_actions");
    const char *labels[] = {"Remove all panels", "Make all panels templates", "Make selected traces templates",
                            "Show all traces"};
    std::vector<Tdlg_Check> checks;
    // Rows are 34 apart and 24 high: box 2 spans 78 to 102 and box 3 ends at 136, just above the
    // buttons at 146. Box 0 starts on, giving the toggle its single checked box.
    for (int i = 0; i < 4; i++)
        checks.push_back({kGlobalBoxes[i], labels[i], {10, 10 + 34 * i, 250, 34 + 34 * i}, i == 0 ? 1 : 0});
    template_dialog("Global actions", {}, checks, an_global_panel_actions_toggle,
                    {{"b_clr_cancel", "Cancel", {90, 146, 170, 170}, an_template_cancel, false},
                     {"b_clr_ok", "OK", {180, 146, 260, 170}, an_global_panel_actions_ok, true}});
}
