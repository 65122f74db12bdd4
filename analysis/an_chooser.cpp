/*
** The result chooser dialog, "View Results" (or "Compare Results"): a tree
** of results files and open panels whose statistics the user ticks, the
** layout and operation pop-ups, the result file sets to compare, Show, Add,
** Unselect, Close and the preview of the selection.  What becomes of the
** panel built is the caller's: its show, add and close handlers.
*/
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "an_int.h"

/* Library-wide: the preview stays on, at the same place, for the next
** chooser. */
int AnI_Chooser_Preview_On = 0;
// A left and right of -1 mean that no place has been remembered yet; an_chooser_preview_show then
// puts the preview beside the dialog. an_chooser_preview_resize_handle fills it in.
AnT_Rect AnI_Chooser_Preview_Rect = {-1, -1, -1, -1};

namespace {

// The position in this list is the value the layout pop-up yields.
// an_chooser_dbox_processed_panel_create tests it for 1, stacked, so the order must not change
// without that test.
const char *const kLayouts[] = {"Statistics Overlaid", "Statistics Stacked", "Individual Statistic"};
// These texts are also the keys by which the opening operation is found: operation_of must return
// exactly one of them, or the pop-up starts at "As Is".
const char *const kOperations[] = {"As Is",
                                   "Probability Density (PDF)",
                                   "Cumulative Distribution (CDF)",
                                   "Probability Mass (PMF)",
                                   "Histogram (Sample Distribution)",
                                   "Histogram (Time Distribution)",
                                   "Scatter Plot (Time Join)"};

/* The operation name of a caller's trace type. */
const char *operation_of(int trace_type) {
    // A trace type without an operation of its own in the menu falls back to "As Is", so the
    // caller may pass one without checking it first.
    switch (trace_type) {
    case AnC_Zone_Scatter: return "Scatter Plot (Time Join)";
    case AnC_Zone_Sample_Hist: return "Histogram (Sample Distribution)";
    case AnC_Zone_Time_Hist: return "Histogram (Time Distribution)";
    case AnC_Zone_Pdf: return "Probability Density (PDF)";
    case AnC_Zone_Cdf: return "Cumulative Distribution (CDF)";
    case AnC_Zone_Pmf: return "Probability Mass (PMF)";
    default: return "As Is";
    }
}

// This tests the option bit alone. compared_set may hold a set while the bit is clear, and then it
// has no effect on what is collected.
bool compare_mode(const AnT_Chooser_Dbox_State *st) { return st->chooser_options & AnC_Chooser_Compare; }

// A null control is passed over, which lets the layout code name the optional compare menu, and
// controls the dialog did not take, without testing each.
void box_set(HuxT_Control *ctl, int x0, int y0, int x1, int y1) {
    if (!ctl) return;
    HuxT_Bbox b{x0, y0, x1, y1};
    Hux_Ctl_Bounds_Set(ctl, &b);
}

/* Keeps the current model's next serial number across a base
** initialisation: previews use up none. */
void preview_base_init(AnT_Panel *panel) {
    // An_Panel_Base_Init draws on the configuration's serial counter, so it is put back
    // afterwards. With the counter at 7 before the call it is 7 again after it, however many
    // graphs the preview has.
    const int serial = Amptr ? Amptr->next_serial : 0;
    An_Panel_Base_Init(panel, an_panel_axes_autosize);
    if (Amptr) Amptr->next_serial = serial;
}

// A null list means no restriction: every file of the compared set is then used. The old list is
// destroyed before the copy is made, so names must not be the state's own list.
void compared_names_set(AnT_Chooser_Dbox_State *st, const KelT_Textlist *names) {
    Kel_Textlist_Destroy(st->compared_file_names);
    st->compared_file_names = names ? Kel_Textlist_Copy(names) : nullptr;
}

// The box is a placeholder, since an_chooser_dbox_update computes the real one from the dialog's
// size. The answer is null when the dialog does not take the button, and the state field then
// stays null.
HuxT_Control *button_add(HuxT_Dbox *d, const char *name, const char *tip, HuxT_Ctl_Proc proc) {
    HuxT_Bbox r{0, 0, 100, 100};
    HuxT_Control *b = Hux_Ctl_Button_Create(name, &r, 0, name, proc);
    if (Hux_Dbox_Ctl_Add(d, b) != 1) return nullptr;
    Hux_Ctl_Strings_Set(b, nullptr, tip, nullptr, nullptr);
    return b;
}

// Works as button_add does, with a placeholder box and null on failure. The opener empties items
// and refills it for the next menu straight after the call.
HuxT_Control *popup_add(HuxT_Dbox *d, const char *name, KelT_Textlist *items, int initial, HuxT_Ctl_Proc proc) {
    HuxT_Bbox r{0, 0, 100, 100};
    HuxT_Control *p = Hux_Ctl_Popup_Menu_Create(name, &r, 0, items, initial, 10);
    if (Hux_Dbox_Ctl_Add(d, p) != 1) return nullptr;
    Hux_Ctl_Action_Set(p, 0, proc);
    return p;
}

} // namespace

void an_dbox_client_size(HuxT_Dbox *dialog, int *width, int *height) {
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(dialog, &b);
    *width = b.x2 - b.x1;
    *height = b.y2 - b.y1;
}

// Goes from the control to its dialog and from there to the state. The destroy handler sets that
// state to null before it releases anything, so the answer is null from then on.
AnT_Chooser_Dbox_State *an_chooser_state_of(HuxT_Control *ctl) {
    return static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(ctl)));
}

/* ------------------------------------------------------------------------
** Opening
*/
HuxT_Dbox *an_chooser_dbox_open(HuxT_Point point, int trace_type, int options, const char *file_set_name,
                                KelT_Textlist *target_paths, void *client_state,
                                AnT_Chooser_Panel_Proc show_handler, AnT_Chooser_Panel_Proc add_handler,
                                AnT_Chooser_Close_Proc close_handler) {
    KEL_FN("an_chooser_dbox_open");
    an_chooser_initialize();
    auto *st = static_cast<AnT_Chooser_Dbox_State *>(Kel_Alloc_Memory(sizeof(AnT_Chooser_Dbox_State)));
    if (!st) return nullptr;
    // The zeroes matter: the null preview_panel, compared_set, flow_dbox and compared_file_names
    // are read as "none yet" by the functions below.
    std::memset(st, 0, sizeof *st);
    st->chooser_options = options;
    st->client_state_ptr = client_state;
    st->trace_type = trace_type;
    st->num_wanted = 1;
    st->show_handler = show_handler;
    st->add_handler = add_handler;
    st->close_handler = close_handler;
    st->selection = Kel_Ll_Create();
    st->filter_input_names = Kel_Textlist_Create();
    st->filter_param_names = Kel_Textlist_Create();
    st->filter_param_values = Kel_Textlist_Create();
    st->root_node = an_chooser_tree_group_node_create("Panels and Files", nullptr);
    // Result files hang directly under the root unless the caller asked for a "File Statistics"
    // branch. The parent has to be settled before an_chooser_tree_file_nodes_add runs.
    st->file_parent_node = st->root_node;
    if (options & AnC_Chooser_File_Stats_Node) {
        st->file_parent_node = an_chooser_tree_group_node_create("File Statistics", nullptr);
        Hux_Tree_Node_Child_Add(st->root_node, st->file_parent_node);
    }
    an_chooser_tree_file_nodes_add(st, target_paths);
    // Inserted at position 0, so the open panels come before the files although the branch is made
    // after them. an_chooser_dbox_update also calls the same compute procedure directly to bring
    // its children up to date.
    if (options & AnC_Chooser_Displayed_Stats) {
        st->displayed_node = an_chooser_tree_group_node_create("Displayed Statistics", an_chooser_tree_panel_nodes_compute);
        Hux_Tree_Node_Child_Insert(st->root_node, st->displayed_node, 0);
    }
    Hux_Tree_Node_Open_Status_Set(st->file_parent_node, 0);
    Hux_Tree_Node_Open_Status_Set(st->root_node, 0);

    HuxT_Bbox box{point.x, point.y, point.x + 480, point.y + 405};
    HuxT_Dbox *d = Hux_Dbox_Create(compare_mode(st) ? "Compare Results" : "View Results", &box, 11, st);
    if (!d) {
        // Without a dialog the destroy handler can't run, so what the state holds so far is
        // released here by hand. A resource acquired above this point must be added to this list
        // as well as to an_chooser_dbox_destroy_handle.
        Hux_Tree_Node_Destroy(st->root_node);
        st->root_node = nullptr;
        Ov_File_Close(st->model_results_file);
        Kel_Ll_Destroy(st->selection);
        for (KelT_Textlist *t : {st->filter_input_names, st->filter_param_names, st->filter_param_values})
            Kel_Textlist_Destroy(t);
        Kel_Free_Memory(st);
        return nullptr;
    }
    st->dialog = d;
    // From here on the state belongs to the dialog, and destroying the dialog frees it through
    // this handler.
    Hux_Dbox_Action_Set(d, 6, an_chooser_dbox_destroy_handle);
    Hux_Dbox_Action_Set(d, 7, an_chooser_dbox_resize_handle);

    HuxT_Bbox r{0, 0, 100, 100};
    st->tree_ctl = Hux_Ctl_Tree_Create("TraceTree", &r, st->root_node, 40);
    if (Hux_Dbox_Ctl_Add(d, st->tree_ctl) != 1) Hux_Tree_Node_Destroy(st->root_node);

    KelT_Textlist *items = Kel_Textlist_Create();
    for (const char *l : kLayouts) Kel_Textlist_Append(items, l);
    // Comparing starts with "Statistics Overlaid", so that the same statistic from several files
    // shares a graph; otherwise stacked is preselected. The caller's option bit decides this, as a
    // file set matched by name further down sets the bit too late to affect it.
    st->layout_popup = popup_add(d, "OverlaidChoice", items, compare_mode(st) ? 0 : 1, an_chooser_dbox_multi_choose);
    Kel_Textlist_Lines_Dealloc(items);
    for (const char *o : kOperations) Kel_Textlist_Append(items, o);
    // The compiled filters are sorted among themselves and follow the seven built-in operations,
    // whose positions 0 to 6 therefore do not depend on which filters are installed.
    if (KelT_Textlist *filters = Kel_Tfile_Name_List(46)) {
        Kel_Textlist_Sort(filters, Kel_String_Order);
        for (int i = 0; i < Kel_Textlist_Count(filters); i++) Kel_Textlist_Append(items, Kel_Textlist_Line_Get(filters, i));
        Kel_Textlist_Destroy(filters);
    }
    int initial = Kel_Textlist_Line_Find(items, operation_of(trace_type));
    st->operation_popup = popup_add(d, "FilterChoice", items, initial < 0 ? 0 : initial, an_chooser_dbox_filter_choose);
    Kel_Textlist_Lines_Dealloc(items);

    AnT_Model *m = Amptr;
    if ((options & (AnC_Chooser_Model_Results | AnC_Chooser_Compare)) && m && an_list_count(m->file_sets) > 0) {
        // The first set with the wanted name wins, and 0 doubles as "not found". With sets named
        // a, b, b and "b" wanted, the second entry gives 1 and the third is ignored because at is
        // no longer 0.
        int at = 0;
        for (int i = 0; i < an_list_count(m->file_sets); i++) {
            auto *set = static_cast<AnT_Model_File_Set *>(m->file_sets->items[i]);
            Kel_Textlist_Append(items, set->title);
            if (file_set_name && std::strcmp(set->name, file_set_name) == 0 && at == 0) at = i;
        }
        st->compare_popup = popup_add(d, "CompareChoice", items, at, an_chooser_dbox_compare_choose);
        // Position 0 does not switch comparing on, which agrees with
        // an_chooser_dbox_compare_choose, where choosing entry 0 switches it off. The set at 0 is
        // still stored below and takes effect if the caller passed the compare option.
        if (at != 0) st->chooser_options |= AnC_Chooser_Compare;
        st->compared_set = static_cast<AnT_Model_File_Set *>(m->file_sets->items[at]);
        if (st->compared_set->selected) compared_names_set(st, st->compared_set->selected);
    }
    Kel_Textlist_Destroy(items);

    st->close_button = button_add(d, "Close", "Close View Results", an_chooser_dbox_close_handle);
    st->show_button = button_add(d, "Show", "Show results in new panel", an_chooser_dbox_show_handle);
    st->add_button = button_add(d, "Add", "Add results to an existing panel", an_chooser_dbox_add_handle);
    st->unselect_button = button_add(d, "Unselect", "Clear selection set", an_chooser_dbox_unselect_handle);
    st->preview_check = Hux_Ctl_Checkbox_Create("Preview", &r, 0, "Preview", AnI_Chooser_Preview_On);
    if (Hux_Dbox_Ctl_Add(d, st->preview_check) == 1) {
        Hux_Ctl_Action_Set(st->preview_check, 0, an_chooser_dbox_preview_check);
        Hux_Ctl_Strings_Set(st->preview_check, nullptr, "Toggle preview window", nullptr, nullptr);
    } else {
        st->preview_check = nullptr;
    }
    Hux_Dbox_Ctl_Default_Set(d, (options & AnC_Chooser_Add_Default) ? st->add_button : st->show_button);

    // The controls still have their placeholder boxes, so this first update must come before the
    // dialog is shown. It also sets which buttons are enabled for an empty selection.
    an_chooser_dbox_update(st, nullptr, nullptr);
    Hux_Dbox_Show(d);
    // With the box ticked the update above has already made the preview; this call fills it again
    // once the dialog is on the screen. It is also the one that opens the preview when the check
    // box could not be added.
    if (AnI_Chooser_Preview_On) an_chooser_preview_show(st, nullptr);
    return d;
}

/* ------------------------------------------------------------------------
** The update: layout, then one selection change
*/
void an_chooser_dbox_update(AnT_Chooser_Dbox_State *st, HuxT_Tree_Node *select_node,
                            HuxT_Tree_Node *unselect_subtree) {
    // The layout is anchored to the bottom and right edges. In a 480 by 405 area Close spans x 390
    // to 470 and y 371 to 395, and the tree reaches down to 327. Two menus are (480 - 30) / 2 =
    // 225 wide each; with the compare menu there are three of (480 - 40) / 3 = 146.
    int w = 0, h = 0;
    an_dbox_client_size(st->dialog, &w, &h);
    box_set(st->close_button, w - 90, h - 34, w - 10, h - 10);
    box_set(st->show_button, w - 180, h - 34, w - 100, h - 10);
    box_set(st->add_button, w - 270, h - 34, w - 190, h - 10);
    box_set(st->unselect_button, w - 360, h - 34, w - 280, h - 10);
    box_set(st->preview_check, 10, h - 34, 90, h - 10);
    const int p = st->compare_popup ? (w - 40) / 3 : (w - 30) / 2;
    box_set(st->layout_popup, 10, h - 68, 10 + p, h - 44);
    box_set(st->operation_popup, 20 + p, h - 68, 20 + 2 * p, h - 44);
    box_set(st->compare_popup, 30 + 2 * p, h - 68, 30 + 3 * p, h - 44);
    box_set(st->tree_ctl, 10, 10, w - 10, h - 78);

    // Panels may have been opened, closed or changed since the last update, so their nodes are
    // brought up to date before the selection is looked at.
    if (st->displayed_node) an_chooser_tree_panel_nodes_compute(st->tree_ctl, st->displayed_node);
    // Reads the pop-ups into the state. It has to come before the limits below, which use
    // num_wanted for the operation now chosen.
    an_chooser_dbox_state_operation_set(st);
    KelT_Ll_Desc *sel = st->selection;
    const int before = an_list_count(sel);
    bool changed = false;
    // An entry goes when the given node is the entry itself or one of its ancestors, so passing
    // root_node empties the selection. The loop runs from the end because a deletion shifts the
    // later positions.
    if (unselect_subtree) {
        for (int i = an_list_count(sel) - 1; i >= 0; i--)
            for (HuxT_Tree_Node *up = static_cast<HuxT_Tree_Node *>(sel->items[i]); up; up = Hux_Tree_Node_Parent_Get(up))
                if (up == unselect_subtree) {
                    Kel_Ll_Delete_Position(sel, i);
                    changed = true;
                    break;
                }
    }
    int n = an_list_count(sel);
    if (select_node) {
        // Statistics of open panels can't be chosen while comparing, since comparing looks up an
        // element's path in other results files and a panel statistic has no such element.
        AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(select_node);
        const bool selectable =
            s && ((s->kind == AnC_Chooser_Node_Element && s->selectable) ||
                  (s->kind == AnC_Chooser_Node_Statistic && !compare_mode(st)));
        if (selectable) {
            changed = true;
            // Choosing a node a second time deselects it. While comparing, its counterparts in the
            // other files go or come with it.
            if (Kel_Ll_Position_Of(sel, select_node) >= 0) {
                Kel_Ll_Delete_Element(sel, select_node);
                if (compare_mode(st)) an_chooser_tree_across_files_select(st, select_node, 0);
            } else {
                // At the limit the newest entries make room. With two wanted and a, b selected,
                // choosing c drops b and gives a, c; with one wanted the new choice simply
                // replaces the old. A limit of 0 is passed over here, but outside compare mode the
                // trim below then empties the selection.
                if (st->num_wanted != 0 && st->num_wanted != AnC_Chooser_Any && n >= st->num_wanted)
                    while (an_list_count(sel) > st->num_wanted - 1 && an_list_count(sel) > 0)
                        Kel_Ll_Delete_Position(sel, an_list_count(sel) - 1);
                Kel_Ll_Append_Tail(sel, select_node);
                if (compare_mode(st)) an_chooser_tree_across_files_select(st, select_node, 1);
            }
            n = an_list_count(sel);
        }
    }
    // Catches a selection that a new operation has made too long. Here the oldest go first: a, b,
    // c with two wanted leaves b, c. Compare mode is exempt because the counterparts of one choice
    // may rightly exceed the limit.
    if (st->num_wanted != AnC_Chooser_Any && n > st->num_wanted && !compare_mode(st)) {
        while (an_list_count(sel) > st->num_wanted) Kel_Ll_Delete_Position(sel, 0);
        n = an_list_count(sel);
        changed = true;
    }
    if (changed || n != before) {
        an_chooser_tree_fix_icons(st->root_node, sel);
        Hux_Ctl_Refresh(st->tree_ctl);
    }
    // One statistic is enough to enable Show and Add, even for an operation that wants more. Code
    // further on must therefore cope with fewer than num_wanted.
    Hux_Ctl_Enable_Set(st->show_button, n >= 1);
    Hux_Ctl_Enable_Set(st->add_button, n >= 1);
    Hux_Ctl_Enable_Set(st->unselect_button, n != 0);
    if (st->preview_check && Hux_Ctl_Data_Get(st->preview_check)) an_chooser_preview_show(st, nullptr);
}

/* ------------------------------------------------------------------------
** The preview
*/
void an_chooser_preview_show(AnT_Chooser_Dbox_State *st, HuxT_Tree_Node *node) {
    KEL_FN("an_chooser_preview_show");
    // The preview panel is made on first use and then reused, so its window stays where the user
    // put it. It lives until the box is unticked or the chooser is destroyed.
    if (!st->preview_panel) {
        AnT_Panel *panel = an_panel_create();
        if (!panel) return;
        preview_base_init(panel);
        panel->hide_labels = 1; /* the preview mark */
        // Without a remembered place the preview opens as a 260 by 260 square touching the
        // dialog's right edge, level with its top.
        AnT_Rect r = AnI_Chooser_Preview_Rect;
        if (r.left == -1 && r.right == -1) {
            HuxT_Bbox b;
            Hux_Dbox_Bounds_Get(st->dialog, &b);
            r = {b.x2, b.y1, b.x2 + 260, b.y1 + 260};
        }
        double sx = 0, sy = 0;
        // The stored rectangle is independent of the scroll position, while r is where the window
        // appears now, so the scroll offset is taken off. A left edge of 600 with 40 pixels
        // scrolled is stored as 560.
        Hux_Get_Scroll_Bars(&sx, &sy);
        const int ox = an_scroll_pixels(sx), oy = an_scroll_pixels(sy);
        panel->stored_rect = {r.left - ox, r.top - oy, r.right - ox, r.bottom - oy};
        st->preview_panel = panel;
        // determine_rect is 0 so that the window opens at the rectangle just stored. owns_panel is
        // 0 because the chooser itself frees this panel; a window that owned it would free it a
        // second time.
        an_create_trace_panel(panel, 331, 0, 0);
        if (panel->window) Hux_Dbox_Action_Set(panel->window, 7, an_chooser_preview_resize_handle);
        // Opening the preview must not take the focus from the chooser the user is working in.
        Hux_Dbox_Activate(st->dialog);
        AnI_Chooser_Preview_On = 1;
    }
    AnT_Panel *preview = st->preview_panel;
    /* A node is previewed "As Is", one statistic.  The chosen operation
    ** comes back at once: left in the record, the next reading of the
    ** pop-ups would take the histogram or filter chosen for a new one and
    ** reset the parameter values the user entered. */
    const int kept_type = st->trace_type, kept_wanted = st->num_wanted;
    char kept_filter[AnC_Text_Size];
    std::memcpy(kept_filter, st->filter_name, sizeof kept_filter);
    if (node) {
        st->filter_name[0] = '\0';
        st->trace_type = AnC_Zone_As_Is;
        st->num_wanted = 1;
    } else {
        an_chooser_dbox_state_operation_set(st);
    }
    // A fresh graph is added before the old ones are deleted, so the panel is never without a
    // graph and nothing of the previous preview remains.
    an_panelops_add_zones(preview, 0, 1, nullptr, -1, 1);
    while (an_list_count(preview->zones) > 1) an_zoneops_zone_delete(an_panel_zone(preview, 1), 0);
    // A minimum above the maximum is an empty range, which the bounds of the new statistics can
    // then widen. Without the reset the preview would keep the horizontal extent of earlier
    // selections.
    preview->x_min = 1e100;
    preview->x_max = -2e100;
    // Built with verbose 0, because messages about missing or empty statistics would otherwise pop
    // up at each click. A null result, as for an empty selection, leaves the empty graph.
    if (AnT_Panel *made = an_chooser_dbox_processed_panel_create(st, 0, node)) {
        preview_base_init(made);
        // made is given up to the merge, and nothing here uses or frees it afterwards.
        an_panel_merge(made, preview, an_panel_zone(preview, 0), 0);
        preview->show_title = 1;
    }
    if (node) {
        st->trace_type = kept_type;
        st->num_wanted = kept_wanted;
        std::memcpy(st->filter_name, kept_filter, sizeof kept_filter);
    }
    Kel_Str_Dyn_Replace(&preview->title, node ? Hux_Tree_Node_Text_Get(node) : "Preview");
    if (preview->window) {
        Hux_Dbox_Title_Set(preview->window, preview->title);
        // The preview is activated just to be redrawn, and then the window that was active before
        // gets the focus back.
        HuxT_Dbox *active = Hux_Dbox_Focus_Get();
        Hux_Dbox_Activate(preview->window);
        Hux_Dbox_Refresh_Force(preview->window);
        if (active) {
            Hux_Dbox_Activate(active);
            Hux_Dbox_Refresh_Force(active);
        }
    }
}

int an_chooser_preview_resize_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *event) {
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(dialog, &b);
    // The bounds are kept as they appear on the screen; an_chooser_preview_show takes off the
    // scroll offset when it uses them.
    AnI_Chooser_Preview_Rect = {b.x1, b.y1, b.x2, b.y2};
    /* The panel window's own resize runs as well: it lays the graphs out. */
    return an_dbox_resize(dialog, event);
}

/* ------------------------------------------------------------------------
** Dialog actions and controls
*/
int an_chooser_dbox_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    auto *st = dialog ? static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(dialog)) : nullptr;
    if (!st) return 0;
    // Cleared before anything is released, so that a handler reached while the parts below go
    // finds no state, and a second run of this one returns at once.
    Hux_Dbox_State_Set(dialog, nullptr);
    // A parameter or file dialog still open was given st for its callbacks, so it has to go while
    // st is alive. The field is emptied first so that nothing finds the dialog while it is being
    // destroyed.
    if (HuxT_Dbox *flow = st->flow_dbox) {
        st->flow_dbox = nullptr;
        Hux_Dbox_Destroy(flow);
    }
    an_panel_destroy(st->preview_panel);
    for (KelT_Textlist *t : {st->filter_input_names, st->filter_param_names, st->filter_param_values})
        Kel_Textlist_Destroy(t);
    Kel_Textlist_Destroy(st->compared_file_names);
    // Releases the list but not its entries, which are nodes of the tree.
    Kel_Ll_Destroy(st->selection);
    Ov_File_Close(st->model_results_file);
    Kel_Free_Memory(st);
    return 0;
}

int an_chooser_dbox_resize_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    if (auto *st = static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(dialog)))
        an_chooser_dbox_update(st, nullptr, nullptr);
    return 0;
}

int an_chooser_dbox_multi_choose(HuxT_Control *ctl) {
    // The handler does not read the menu itself: the update reads the pop-ups through
    // an_chooser_dbox_state_operation_set and then trims the selection to the new limit.
    an_chooser_dbox_update(an_chooser_state_of(ctl), nullptr, nullptr);
    return 0;
}

int an_chooser_dbox_filter_choose(HuxT_Control *ctl) {
    an_chooser_dbox_update(an_chooser_state_of(ctl), nullptr, nullptr);
    return 0;
}

int an_chooser_dbox_compare_choose(HuxT_Control *ctl) {
    AnT_Chooser_Dbox_State *st = an_chooser_state_of(ctl);
    // Both are cleared first, so that entry 0, or an index past the end of the current
    // configuration's list, leaves no set chosen.
    st->compared_set = nullptr;
    compared_names_set(st, nullptr);
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(ctl)));
    if (index >= 1) {
        AnT_Model *m = Amptr;
        if (m && index < an_list_count(m->file_sets)) {
            st->compared_set = static_cast<AnT_Model_File_Set *>(m->file_sets->items[index]);
            if (st->compared_set->selected) compared_names_set(st, st->compared_set->selected);
        }
        // One node is carried over as the start of the new comparison. If comparing was already on
        // it is the first entry, as counterparts are appended behind the node they belong to;
        // otherwise it is the latest choice. This must be decided before the compare bit is set
        // below, since compare_mode reads that bit.
        const int n = an_list_count(st->selection);
        HuxT_Tree_Node *kept =
            n == 0 ? nullptr
                   : static_cast<HuxT_Tree_Node *>(st->selection->items[compare_mode(st) ? 0 : n - 1]);
        st->chooser_options |= AnC_Chooser_Compare;
        /* Deselected first with the rest, then selected again with its
        ** counterparts. */
        an_chooser_dbox_update(st, kept, st->root_node);
    } else {
        // With the bit off the normal limit applies again in the update. A node followed by two
        // counterparts, with one wanted, is cut from the front and leaves the last counterpart
        // selected.
        st->chooser_options &= ~AnC_Chooser_Compare;
        an_chooser_dbox_update(st, nullptr, nullptr);
    }
    return 0;
}

int an_chooser_dbox_close_handle(HuxT_Control *ctl) {
    AnT_Chooser_Dbox_State *st = an_chooser_state_of(ctl);
    HuxT_Dbox *d = Hux_Ctl_Owner(ctl);
    // The handler runs before the destruction, which frees st and with it client_state_ptr.
    // Nothing after Hux_Dbox_Destroy may touch ctl or st.
    if (st && st->close_handler) st->close_handler(st->client_state_ptr);
    Hux_Dbox_Destroy(d);
    return 0;
}

namespace {
int show_or_add(HuxT_Control *ctl, int add) {
    AnT_Chooser_Dbox_State *st = an_chooser_state_of(ctl);
    // The pop-ups are read again so that the flow works with the operation, parameters and limit
    // now shown. Resetting the two flags makes each press ask again for parameters and files.
    an_chooser_dbox_state_operation_set(st);
    st->add_flag = add;
    st->parameters_entered = 0;
    st->file_choice_made = 0;
    an_chooser_dbox_process(st);
    return 0;
}
} // namespace

int an_chooser_dbox_show_handle(HuxT_Control *ctl) { return show_or_add(ctl, 0); }
int an_chooser_dbox_add_handle(HuxT_Control *ctl) { return show_or_add(ctl, 1); }

int an_chooser_dbox_unselect_handle(HuxT_Control *ctl) {
    AnT_Chooser_Dbox_State *st = an_chooser_state_of(ctl);
    an_chooser_dbox_update(st, nullptr, st->root_node);
    return 0;
}

int an_chooser_dbox_preview_check(HuxT_Control *ctl) {
    AnT_Chooser_Dbox_State *st = an_chooser_state_of(ctl);
    if (Hux_Ctl_Data_Get(ctl)) {
        an_chooser_preview_show(st, nullptr);
    } else {
        // Destroying the panel takes its window along. The pointer must be cleared, as a non-null
        // one makes an_chooser_preview_show reuse the panel.
        an_panel_destroy(st->preview_panel);
        st->preview_panel = nullptr;
        AnI_Chooser_Preview_On = 0;
    }
    return 0;
}
/* ------------------------------------------------------------------------
** Collecting the chosen statistics
*/
namespace {

/* The collected start date or time becomes text (a Kel_Alloc_Memory copy,
** the one before freed). */
void text_set(char **slot, const char *text) { Kel_Str_Dyn_Replace(slot, text); }

// A missing text equals an empty one, so files without a start date count as having the same one.
bool text_equal(const char *a, const char *b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

/* Appends the statistic and its derived statistic (an empty entry when it
** has none), both drawn with style 5. */
void collect(KelT_Ll_Desc *selected, KelT_Ll_Desc *derived, AnT_Vector *v) {
    // Takes v over: the selected list holds it, or it is freed when it can't be appended. The null
    // entries in derived keep both lists in step, so that the same position in each belongs to the
    // same statistic.
    v->draw_style = AnC_Style_Bar_Chart;
    if (Kel_Ll_Append_Tail(selected, v) != 1) {
        an_dealloc_vector(v);
        return;
    }
    AnT_Vector *d = an_vector_derived_process(v);
    if (d) d->draw_style = AnC_Style_Bar_Chart;
    if (Kel_Ll_Append_Tail(derived, d) != 1) an_dealloc_vector(d);
}

std::string label_of(AnT_Vector *v) {
    char label[AnC_Text_Size];
    an_panel_draw_ordinate_label_determine(nullptr, v, label);
    return label;
}

} // namespace

int an_chooser_dbox_file_node_vectors_determine(AnT_Chooser_Dbox_State *st, HuxT_Tree_Node *,
                                                OvT_Element *element, KelT_Ll_Desc *selected,
                                                KelT_Ll_Desc *derived, HuxT_Tree_Node *preview_node,
                                                char **start_time_ptr, char **start_date_ptr, int *time_unit_ptr) {
    // One source of a statistic: the chosen element itself with no file to close, or, when
    // comparing, its counterpart in one file of the set.
    struct Pass {
        OvT_Element *element;
        OvT_File *opened; /* closed after the pass */
        std::string file, nickname;
    };
    std::vector<Pass> passes;
    AnT_Model_File_Set *set = st->compared_set;
    // A node being previewed is shown from its own file alone, even while comparing.
    if ((st->chooser_options & AnC_Chooser_Compare) && set && !preview_node) {
        char path[4096];
        // The path of the element is what identifies the same statistic in the other files.
        if (Ov_File_Element_Path_Determine(element, path, sizeof path) != 1) return 0;
        for (int k = 0; k < Kel_Textlist_Count(set->file_names); k++) {
            const char *f = Kel_Textlist_Line_Get(set->file_names, k);
            // The nickname, or the file name where there is none, is both what the check-list
            // offers and what the statistic is named after, so the filter below must compare with
            // the same text.
            const char *nick = set->nicknames ? Kel_Textlist_Line_Get(set->nicknames, k) : nullptr;
            if (!nick) nick = f;
            if (st->compared_file_names && Kel_Textlist_Line_Find(st->compared_file_names, nick) < 0) continue;
            // A file that is gone, does not open or lacks the statistic is passed over without a
            // message. If this leaves no pass the function returns 0, and the caller counts the
            // statistic as one without data.
            if (!Ov_File_Exists(f)) continue;
            OvT_File *file = Ov_File_Open(f);
            OvT_Element *e = file ? Ov_File_Element_Find(file, path) : nullptr;
            if (!e) {
                Ov_File_Close(file);
                continue;
            }
            passes.push_back({e, file, f, nick});
        }
    } else {
        passes.push_back({element, nullptr, "", ""});
    }
    int collected = 0;
    bool first_pass = true;
    for (Pass &p : passes) {
        AnT_Vector *v = an_vector_create_from_ov_file_element(p.nickname.empty() ? nullptr : p.nickname.c_str(),
                                                              p.element);
        OvT_File *file = Ov_File_Element_File_Get(p.element);
        if (v && p.nickname.empty() && (st->chooser_options & AnC_Chooser_File_Stats_Node))
            Kel_Str_Dyn_Replace(&v->file_name, Ov_File_Name_Get(file));
        if (v) {
            const char *date = Ov_File_Start_Date_Get(file), *time = Ov_File_Start_Time_Get(file);
            // The first statistic sets the time unit and start that the other files are measured
            // against. first_pass begins anew with each call, so with several nodes selected the
            // outputs end up with the values of the last node that yielded a statistic.
            if (first_pass) {
                *time_unit_ptr = v->data.time_units;
                text_set(start_date_ptr, date);
                text_set(start_time_ptr, time);
                first_pass = false;
            } else if (v->data.time_units != *time_unit_ptr) {
                Hux_Msg(2, "Statistic cannot be added to panel because of differing time units.",
                        label_of(v).c_str(), "");
                an_dealloc_vector(v);
                v = nullptr;
            } else if (!text_equal(date, *start_date_ptr) || !text_equal(time, *start_time_ptr)) {
                // Files that began at different moments have no common start. "unspecified" stays
                // once set, because a later file's real date differs from it too, and
                // reads_as_date later refuses it.
                text_set(start_date_ptr, "unspecified");
                text_set(start_time_ptr, "unspecified");
            }
        }
        // The compared file is closed only now, since the statistic was read from it and its date
        // and time texts were needed just above.
        Ov_File_Close(p.opened);
        if (!v) continue;
        // The first statistic collected decides for the whole panel, including one from a node
        // handled in an earlier call.
        if (an_list_count(selected) > 0 &&
            !an_vector_dictionaries_compatible(static_cast<AnT_Vector *>(selected->items[0]), v)) {
            Hux_Msg(2, "Statistic cannot be added to panel because of incompatible dictionaries.", label_of(v).c_str(),
                    "");
            an_dealloc_vector(v);
            continue;
        }
        collect(selected, derived, v);
        collected = 1;
    }
    return collected;
}

int an_chooser_dbox_vectors_determine(AnT_Chooser_Dbox_State *st, KelT_Ll_Desc *selected, KelT_Ll_Desc *derived,
                                      int verbose, HuxT_Tree_Node *preview_node, char **start_time_ptr,
                                      char **start_date_ptr, int *time_unit_ptr) {
    KEL_FN("an_chooser_dbox_vectors_determine");
    std::vector<HuxT_Tree_Node *> nodes;
    if (preview_node) nodes.push_back(preview_node);
    else
        for (int i = 0; i < an_list_count(st->selection); i++)
            nodes.push_back(static_cast<HuxT_Tree_Node *>(st->selection->items[i]));
    // missing counts nodes that no longer exist, empty those that gave no usable statistic, and
    // changed is set by the verification when the results differ from what the tree shows. The
    // first name of each kind is kept for the message about a single one.
    int missing = 0, empty = 0, changed = 0;
    std::string missing_text, empty_text;
    for (HuxT_Tree_Node *node : nodes) {
        if (!an_chooser_tree_node_verify(node, &changed)) {
            if (missing++ == 0) missing_text = Hux_Tree_Node_Text_Get(node);
            continue;
        }
        AnT_Chooser_Tree_Node_State *s = an_chooser_node_state(node);
        if (!s) continue;
        if (s->kind == AnC_Chooser_Node_Element && s->element_or_vector) {
            auto *e = static_cast<OvT_Element *>(s->element_or_vector);
            // Such a node stands for its child, so the data is taken from child 0 rather than from
            // the element itself.
            if (!Ov_File_Element_Is_Leaf(e) && an_file_element_is_short_circuited(e)) e = Ov_File_Element_Child_Get_At(e, 0);
            if (!an_chooser_dbox_file_node_vectors_determine(st, node, e, selected, derived, preview_node,
                                                             start_time_ptr, start_date_ptr, time_unit_ptr)) {
                if (empty++ == 0) {
                    char path[AnC_Text_Size];
                    Ov_File_Element_Path_Determine(e, path, sizeof path);
                    empty_text = path;
                }
            }
        } else if (s->kind == AnC_Chooser_Node_Statistic) {
            // The panel still owns the original, and the chosen operation changes statistics in
            // place, so the chooser works on a full copy.
            AnT_Vector *copy = an_vector_create();
            if (!copy) continue;
            an_vector_copy(static_cast<AnT_Vector *>(s->element_or_vector), copy);
            copy->color = 0;
            if (!an_trace_has_valid_data(copy) ||
                (an_list_count(selected) > 0 &&
                 !an_vector_dictionaries_compatible(static_cast<AnT_Vector *>(selected->items[0]), copy))) {
                if (empty++ == 0) empty_text = label_of(copy);
                an_dealloc_vector(copy);
                continue;
            }
            collect(selected, derived, copy);
        }
    }
    // stale is not reset anywhere below, so this chooser builds no more panels. The messages are
    // skipped because an_chooser_dbox_process shows its own notice.
    if (changed) {
        st->stale = 1;
        return an_list_count(selected) > 0;
    }
    if (verbose) {
        // Tells "several of" from "all": with three selected, two missing and one collected the
        // text begins "Several of the selected"; with two selected and both missing it is "The
        // selected statistics no longer exist."
        const bool any = an_list_count(selected) > 0;
        if (missing == 1)
            Hux_Msg(2, ("The statistic (" + missing_text + ")").c_str(), "no longer exists.", "");
        else if (missing > 1)
            Hux_Msg(any || empty ? 2 : 1,
                    any || empty ? "Several of the selected statistics no longer exist."
                                 : "The selected statistics no longer exist.",
                    "", "");
        if (empty == 1)
            Hux_Msg(2, "No valid data was collected for", ("the statistic (" + empty_text + ").").c_str(), "");
        else if (empty > 1)
            Hux_Msg(2, "No valid data was collected for",
                    any || missing ? "several of the selected statistics." : "the selected statistics.", "");
    }
    return an_list_count(selected) > 0;
}

/* ------------------------------------------------------------------------
** The processed panel and the Show and Add flow
*/
namespace {

/* The derived statistics' graph: kind, a third of the height, compliance
** colours. */
AnT_Zone *derived_zone_add(AnT_Panel *panel, AnT_Vector *v, int kind) {
    // Also used for the graphs of ordinary statistics in the stacked layout. On success the graph
    // owns v and the panel owns the graph; after a null answer v is still the caller's to free.
    AnT_Zone *z = an_zone_create();
    if (!z) return nullptr;
    z->index = an_list_count(panel->zones);
    z->panel = panel;
    z->kind = kind;
    z->height_weight = 0.33;
    z->flags |= AnC_Flag_Compliance_Colors;
    if (v) Kel_Ll_Append_Tail(z->vectors, v);
    if (Kel_Ll_Append_Tail(panel->zones, z) != 1) {
        z->panel = nullptr;
        an_zone_contents_dealloc_core(z, 0);
        return nullptr;
    }
    return z;
}

// Only whether the texts can be read counts; the seconds are dropped. The callers pair the text to
// be tested with a fixed good one, to check date and time separately.
bool reads_as_date(const char *date, const char *time) {
    long long seconds = 0;
    return date && std::strcmp(date, "unspecified") != 0 && Kel_Date_From_Strings(date, time, &seconds) == 1;
}

} // namespace

AnT_Panel *an_chooser_dbox_processed_panel_create(AnT_Chooser_Dbox_State *st, int verbose, HuxT_Tree_Node *preview_node) {
    KEL_FN("an_chooser_dbox_processed_panel_create");
    KelT_Ll_Desc *selected = Kel_Ll_Create(), *derived = Kel_Ll_Create();
    char *start_date = nullptr, *start_time = nullptr;
    // Stays 0 when only statistics of open panels are selected, since those report neither a time
    // unit nor a start.
    int unit = 0;
    // Frees whatever is still in the two lists on each way out. A statistic that has moved into
    // the panel must therefore be taken out of its list, or its entry set to null, before this
    // runs.
    auto release = [&]() {
        for (KelT_Ll_Desc *l : {selected, derived}) {
            for (int i = 0; i < an_list_count(l); i++) an_dealloc_vector(static_cast<AnT_Vector *>(l->items[i]));
            Kel_Ll_Destroy(l);
        }
        Kel_Free_Memory(start_date);
        Kel_Free_Memory(start_time);
    };
    if (!selected || !derived) {
        release();
        return nullptr;
    }
    an_chooser_dbox_vectors_determine(st, selected, derived, verbose, preview_node, &start_time, &start_date, &unit);
    // A stale chooser gives no panel even when statistics were collected, because the tree no
    // longer matches the files.
    AnT_Panel *panel = st->stale || an_list_count(selected) == 0 ? nullptr : an_panel_create();
    if (!panel) {
        release();
        return nullptr;
    }
    Kel_Str_Dyn_Replace(&panel->start_date, start_date);
    Kel_Str_Dyn_Replace(&panel->start_time, start_time);
    AnT_Zone *first = an_panel_zone(panel, 0);
    first->kind = st->trace_type;
    for (int i = 0; i < an_list_count(selected); i++) Kel_Ll_Append_Tail(first->vectors, selected->items[i]);
    // The first graph owns the statistics now; emptying the list keeps release from freeing them
    // again.
    Kel_Ll_Clear(selected);
    an_chooser_vectors_process(first->vectors, st->trace_type, st->filter_name, st->filter_input_names,
                               st->filter_param_names, st->filter_param_values, &panel->axis_mode, verbose);
    // Checked after the operation has run, since that may have replaced the data and its unit. If
    // the files reported 0 and one resulting statistic has 1, the unit becomes 2, the start date
    // and time are dropped and axis_mode is 0.
    bool other_unit = false;
    for (int i = 0; i < an_list_count(first->vectors); i++)
        other_unit |= an_zone_vector(first, i)->data.time_units != unit;
    if (other_unit) {
        unit = 2;
        Kel_Free_Memory(panel->start_date);
        Kel_Free_Memory(panel->start_time);
        panel->start_date = panel->start_time = nullptr;
        panel->axis_mode = 0;
    } else if (!reads_as_date(panel->start_date, "00:00:00")) {
        panel->axis_mode = 1;
    } else {
        // The date can be read, so a missing or unreadable time of day falls back to midnight
        // instead of spoiling it.
        panel->axis_mode = 2;
        if (!panel->start_time || std::strcmp(panel->start_time, "unspecified") == 0 ||
            !reads_as_date("Dec 11 1998", panel->start_time))
            Kel_Str_Dyn_Replace(&panel->start_time, "00:00:00");
    }
    // Anything other than 0 or 1 is stored as 2, so the panel's unit stays within 0 to 2.
    panel->time_unit = unit == 0 ? 0 : unit == 1 ? 1 : 2;
    for (int i = 0; i < an_list_count(derived); i++)
        if (auto *d = static_cast<AnT_Vector *>(derived->items[i])) an_chooser_vector_function_execute(d, AnC_Zone_Compliance, 0, nullptr);
    Hux_Indicator_Release("");
    const int layout =
        st->layout_popup ? static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(st->layout_popup))) : 0;
    int next_derived = 0;
    // The first graph keeps statistic 0, and position 1 is moved out until it is alone, which
    // keeps the order. For a, b, c with derived a', none, c' the graphs are a, a', b, c from this
    // loop, and c' follows from the one below.
    if (layout == 1 && an_list_count(first->vectors) > 1) {
        first->kind = 1;
        while (an_list_count(first->vectors) > 1) {
            if (next_derived < an_list_count(derived)) {
                if (auto *d = static_cast<AnT_Vector *>(derived->items[next_derived])) {
                    // The entry is emptied only when the graph took the statistic; otherwise
                    // release frees it.
                    if (derived_zone_add(panel, d, 1)) derived->items[next_derived] = nullptr;
                }
                next_derived++;
            }
            auto *v = static_cast<AnT_Vector *>(Kel_Ll_Delete_Position(first->vectors, 1));
            // v has already left the first graph, so nobody else would free it if no new graph
            // could be made.
            if (!derived_zone_add(panel, v, 1)) an_dealloc_vector(v);
        }
    }
    // In the other layouts next_derived is still 0, so each derived statistic gets its own graph
    // here, below the statistics themselves.
    for (int i = next_derived; i < an_list_count(derived); i++)
        if (auto *d = static_cast<AnT_Vector *>(derived->items[i]))
            if (derived_zone_add(panel, d, AnC_Zone_Compliance)) derived->items[i] = nullptr;
    release();
    return panel;
}

void an_chooser_dbox_process(AnT_Chooser_Dbox_State *st) {
    KEL_FN("an_chooser_dbox_process");
    // The function is entered again from the top after each dialog, and the two flags skip the
    // questions already answered. It returns while a dialog is open, and that dialog's callback
    // continues the flow.
    if (!st->parameters_entered && Kel_Textlist_Count(st->filter_param_names) > 0) {
        HuxT_Bbox b;
        Hux_Dbox_Bounds_Get(st->dialog, &b);
        // Places the parameter dialog in the chooser's lower right corner: for a chooser from 100,
        // 50 to 580, 455 it spans 240, 275 to 580, 455.
        HuxT_Bbox at{b.x2 - 340, b.y2 - 180, b.x2, b.y2};
        HuxT_Dbox *d = an_chooser_param_dbox_open(st->filter_param_names, st->filter_param_values, &at,
                                                  an_chooser_dbox_process_with_params, nullptr, st, &st->flow_dbox);
        if (d) Hux_Dbox_Depend_Register(d, st->dialog);
        return;
    }
    AnT_Model_File_Set *set = st->compared_set;
    if (!st->file_choice_made && set && (st->chooser_options & AnC_Chooser_Compare)) {
        // A set with a selection lets the user tick files, starting from the names chosen last.
        // One without goes straight on with no restriction, so all its files are compared.
        if (set->selected) {
            KelT_Textlist *lines = Kel_Textlist_Create();
            Kel_Textlist_Append(lines, "Select the result files that you wish to compare.");
            HuxT_Dbox *d = Hux_Pvase_Treeview_Open({10, 10}, set->title, lines,
                                                   set->nicknames ? set->nicknames : set->file_names,
                                                   st->compared_file_names, an_chooser_dbox_process_with_selected_files, st);
            Kel_Textlist_Destroy(lines);
            if (d) {
                st->flow_dbox = d;
                Hux_Dbox_Depend_Register(d, st->dialog);
            }
            return;
        }
        Kel_Textlist_Destroy(st->compared_file_names);
        st->compared_file_names = nullptr;
    }
    // Built with verbose 1, so missing or empty statistics have been reported by the time a null
    // panel comes back; what remains to be told is the stale case below.
    AnT_Panel *panel = an_chooser_dbox_processed_panel_create(st, 1, nullptr);
    if (panel) {
        AnT_Chooser_Panel_Proc handler = st->add_flag ? st->add_handler : st->show_handler;
        /* A handler that keeps the panel answers 1; any other answer, or
        ** no handler, leaves it to the chooser, which frees it. */
        if (!handler || handler(st->client_state_ptr, panel) != 1) an_panel_destroy(panel);
        return;
    }
    if (st->stale) {
        KelT_Textlist *lines = Kel_Textlist_Create();
        for (const char *l : {"The results have changed on disk.", "These changes cannot be incorporated automatically.",
                              "Please re-open View Results."})
            Kel_Textlist_Append(lines, l);
        /* The notice goes with the chooser, and takes it along. */
        if (HuxT_Dbox *n = Hux_Notify_Dbox_Create({10, 10}, lines, st, an_chooser_dbox_stale_notice_destroy_handle))
            Hux_Dbox_Depend_Register(n, st->dialog);
        Kel_Textlist_Destroy(lines);
    }
}

void an_chooser_dbox_process_with_params(void *state) {
    auto *st = static_cast<AnT_Chooser_Dbox_State *>(state);
    // Set before the flow is entered again, or the parameter dialog would open once more.
    st->parameters_entered = 1;
    an_chooser_dbox_process(st);
}

void an_chooser_dbox_process_with_selected_files(void *state, const KelT_Textlist *ticked) {
    auto *st = static_cast<AnT_Chooser_Dbox_State *>(state);
    st->flow_dbox = nullptr; /* the check-list goes now */
    if (!ticked) return;     /* cancelled: the flow ends */
    // The ticked names replace the earlier ones and stay in the state, so the next check-list
    // starts from them.
    Kel_Textlist_Destroy(st->compared_file_names);
    st->compared_file_names = Kel_Textlist_Copy(ticked);
    st->file_choice_made = 1;
    an_chooser_dbox_process(st);
}

int an_chooser_dbox_stale_notice_destroy_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    auto *st = static_cast<AnT_Chooser_Dbox_State *>(Hux_Dbox_State_Get(dialog));
    // Cleared first because the notice depends on the chooser: destroying the chooser below can
    // reach this handler again, which then finds no state and stops.
    Hux_Dbox_State_Set(dialog, nullptr);
    /* Closing the notice closes the chooser; one going with its chooser
    ** finds it being destroyed already. */
    if (st) Hux_Dbox_Destroy(st->dialog);
    return 1;
}
