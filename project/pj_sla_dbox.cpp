/*
** The "Define Service Level Agreement" dialog: the current scenario's
** statistics as a tree in which the agreement's statistics are chosen,
** the threshold of the statistic last clicked, the list of the saved
** agreements (typed files of kind 81) from which one is read, and Import
** All Statistics, Clear, Save and Close.  Every Pj_Sla_Define opens one
** more dialog, each with its own agreement; the file an agreement was
** read from stays locked while its dialog holds it.
*/
#include "pj_sla.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "yarutl_gstat.h"

namespace {

// Opens and runs the dialog around one state record, which the dialog, the tree control and the
// questions carry as their client pointer. The button, list and question handlers look that
// pointer up among the live states first, because a question can be answered after its dialog is
// destroyed. Reading an agreement goes through pj_sla_stat_tree_open, which replaces agreement and
// tree together. Saving opens a write prompt that calls pj_sla_pb_model_write_hndl, so what is to
// follow a save, closing or reading another agreement, waits in the state until then.
constexpr int kSlaKind = PBC_SLA_FILE_KIND;
constexpr const char *kNone = "NONE";

/* The open dialogs' states: a question or a write prompt answered after
** its dialog went finds its state gone and does nothing. */
std::set<PjT_Sla_State *> &live() {
    static std::set<PjT_Sla_State *> states;
    return states;
}
PjT_Sla_State *alive(void *client) {
    // The pointer is only compared here, not followed, as it may name memory already freed;
    // callers go on with the result and not with the client they were given.
    auto *s = static_cast<PjT_Sla_State *>(client);
    return live().count(s) ? s : nullptr;
}
PjT_Sla_State *state_of(HuxT_Control *c) {
    return alive(Hux_Dbox_State_Get(Hux_Ctl_Owner(c)));
}

int pj_sla_str_pix_len(const char *text) {
    HuxT_Bbox b{};
    Hux_String_Box_Calc(text ? text : "", 8, &b);
    return b.x2 - b.x1;
}

// Takes charge of the control: one the dialog does not accept is destroyed and null returned, so a
// state field holds either a control of the dialog or null. A null control, from a creation that
// failed, passes straight through.
HuxT_Control *add(PjT_Sla_State *s, HuxT_Control *c, const char *description) {
    if (!c) return nullptr;
    if (description) Hux_Ctl_Strings_Set(c, description, description, nullptr, nullptr);
    if (Hux_Dbox_Ctl_Add(s->dialog, c) != 1) {
        Hux_Ctl_Destroy(c);
        return nullptr;
    }
    return c;
}

// The 1 by 1 box is a placeholder, here and in the helpers below; pj_sla_components_arrange gives
// the real bounds once the controls have been made.
HuxT_Control *label(PjT_Sla_State *s, const char *name, const char *text, int options) {
    const HuxT_Bbox b = pj_box(0, 0, 1, 1);
    return add(s, Hux_Ctl_Label_Create(name, &b, options, text), nullptr);
}
HuxT_Control *field(PjT_Sla_State *s, const char *name, double v, const char *description) {
    const HuxT_Bbox b = pj_box(0, 0, 1, 1);
    char text[KELC_NUM_TEXT_SIZE];
    Kel_Str_From_Double(v, text);
    return add(s, Hux_Ctl_Edit_Field_Create(name, &b, 0, text), description);
}
HuxT_Control *menu(PjT_Sla_State *s, const char *name, const char *const *items, int count,
                   int current, int shown, const char *description) {
    const HuxT_Bbox b = pj_box(0, 0, 1, 1);
    KelT_Textlist *l = Kel_Textlist_Create();
    for (int i = 0; l && i < count; i++) Kel_Textlist_Append(l, items[i]);
    HuxT_Control *c = Hux_Ctl_Popup_Menu_Create(name, &b, 0, l, current, shown);
    Kel_Textlist_Destroy(l);
    return add(s, c, description);
}
HuxT_Control *button(PjT_Sla_State *s, const char *name, const char *text, HuxT_Ctl_Proc action,
                     const char *description) {
    const HuxT_Bbox b = pj_box(0, 0, 1, 1);
    return add(s, Hux_Ctl_Button_Create(name, &b, 0, text, action), description);
}

/* The agreement list: the saved agreements, the scenario's first listed
** one current when it is among them. */
HuxT_Control *model_list_create(PjT_Sla_State *s) {
    KelT_Textlist *items = Kel_Tfile_Name_List(kSlaKind);
    if (!items) items = Kel_Textlist_Create();
    int current = 0;
    if (Kel_Textlist_Count(items) == 0) {
        // This entry keeps the popup from being empty, and pj_sla_stat_tree_open knows the word
        // and reads no file for it.
        Kel_Textlist_Append(items, kNone);
    } else {
        PjT_Scenario *sc = pj_tool_global_scenario_get();
        ExT_Simset *set = sc ? pj_tool_scenario_simulation_set_get(sc) : nullptr;
        KelT_Textlist *chosen = nullptr;
        if (set && obj_attr_get(nullptr, set->object, "SLA probe files", &chosen) == 1 &&
            Kel_Textlist_Count(chosen) > 0) {
            const char *first = Kel_Textlist_Line_Get(chosen, 0);
            const int at = Kel_Textlist_Line_Find(items, first);
            if (at >= 0) current = at;
            else Kel_Error_Print(2, "SLA", "Invalid SLA included", first, nullptr);
        }
    }
    const HuxT_Bbox b = pj_box(0, 0, 1, 1);
    HuxT_Control *c = Hux_Ctl_Popup_Menu_Create("sla_model_list", &b, 0, items, current, 10);
    Kel_Textlist_Destroy(items);
    c = add(s, c, "Load the Service Level Agreement");
    if (c) Hux_Ctl_Action_Set(c, 0, pj_sla_model_list_hndl);
    return c;
}

/* After a save: the saved agreements afresh, the saved one current. */
void pj_sla_model_list_update(PjT_Sla_State *s, const char *name) {
    KelT_Textlist *items = Kel_Tfile_Name_List(kSlaKind);
    if (!items) return;
    if (Kel_Textlist_Count(items) == 0) Kel_Textlist_Append(items, kNone);
    Hux_Ctl_Popup_Items_Set(s->model_list, items, std::max(0, Kel_Textlist_Line_Find(items, name)));
    Kel_Textlist_Destroy(items);
    Hux_Ctl_Refresh(s->model_list);
}

void pj_sla_components_add(PjT_Sla_State *s) {
    const HuxT_Bbox b = pj_box(0, 0, 1, 1);
    s->tree = add(s, Hux_Ctl_Tree_Create("sla_stat_tree", &b, nullptr, 104), "Select Statistic");
    // The tree's clicks reach the state through this pointer, by state_of_tree in pj_sla.cpp, and
    // not through the dialog as the buttons' do.
    if (s->tree) Hux_Ctl_Data_Set(s->tree, s);
    s->show_label = label(s, "Show compliance if the", "Show compliance if the", 2);
    s->stat_is_label = label(s, "statistic is", "statistic is", 2);
    // The starting values of the operator, the fields and the units repeat those of
    // pj_sla_threshold_create: below, 1, 95 and 30 minutes. Change them together.
    s->operator_menu = menu(s, "operator_popup", pji_sla_operators, 2, 1, 2,
                            "Select threshold compare operator");
    s->value_field = field(s, "theshold_value", 1, "Specify threshold value");
    s->empty_label = label(s, "", "", 2);
    s->percent_field = field(s, "percent_value_input", 95, "Specify percent of violated threshold values");
    s->percent_label = label(s, "percent of the time.", "percent of the time.", 2);
    s->bucket_label = label(s, "Bucket Duration:", "Bucket Duration:", 2);
    s->unit_menu = menu(s, "collect_units", pji_sla_time_units, 5, 3, 5, "Select time units");
    s->bucket_field = field(s, "collect_values", 30, "Specify collection period");
    s->sla_label = label(s, "Service Level Agreement", "Service Level Agreement", 0);
    s->model_list = model_list_create(s);
    s->import_btn = button(s, "import_all_statistics_btn", "Import All Statistics", pj_sla_stat_import,
                           "Import statistics from all the standard models");
    s->clear_btn = button(s, "clear_btn", "Clear", pj_sla_clear, "Clear Service Level Agreement");
    s->save_btn = button(s, "save_btn", "Save", pj_sla_save_hndl, "Save Changes");
    s->close_btn = button(s, "close_btn", "Close", pj_sla_close_hndl, "Close Dialog Box");
}

/* Hides the dialog and destroys it with everything it holds. */
void pj_sla_close(PjT_Sla_State *s) {
    // Destroying the dialog runs pj_sla_destroy, which frees the state, so a caller must not touch
    // it after this.
    Hux_Dbox_Hide(s->dialog);
    Hux_Dbox_Destroy(s->dialog);
}

/* The tree shown afresh with no threshold current. */
void tree_redraw(PjT_Sla_State *s) {
    s->current = nullptr;
    if (s->tree) Hux_Ctl_Refresh(s->tree);
}

/* A save given up: nothing is read in its place, and the list shows the
** agreement still edited. */
void pj_sla_save_cancel(void *client) {
    PjT_Sla_State *s = alive(client);
    if (!s || !s->pending_name[0]) return;
    // The popup already shows the agreement just picked, so dropping the pending name is not
    // enough; the list is also set back to the one being edited. With nothing pending the list is
    // left alone.
    s->pending_name[0] = '\0';
    if (s->agreement) pj_sla_model_list_update(s, s->agreement->name);
}

/* The statistics tree of the scenario (of the model directories when all
** is 1) over the agreement replaces the tree shown, its root closed; the
** thresholds of the old one are the caller's to free first. */
void tree_build(PjT_Sla_State *s, int all) {
    HuxT_Tree_Node *root = nt_global_collect_node_create_with_handlers(
        pj_tool_global_network_model_get(), s->agreement, all, pj_sla_node_left, pj_sla_node_right,
        pj_sla_node_dbl_left, pj_sla_node_compute_children);
    // The new root is in the control before the old tree is destroyed, so the control at no time
    // points at freed nodes.
    HuxT_Tree_Node *old = Hux_Ctl_Tree_Root_Get(s->tree);
    Hux_Ctl_Tree_Root_Set(s->tree, root);
    Hux_Tree_Node_Destroy(old);
    if (root) Hux_Tree_Node_Open_Status_Set(root, 1);
}

void pj_sla_save(PjT_Sla_State *s) {
    HuxT_Point corner{};
    Hux_Sector_Corner(&corner);
    Hux_Tfile_Write_Protect_Dbox(kSlaKind, s->agreement ? s->agreement->name : "",
                                 pj_sla_pb_model_write_hndl, pj_sla_save_cancel, 0, s, &corner, 0);
}

void pj_sla_confirm_close_ok(void *client) {
    if (PjT_Sla_State *s = alive(client)) {
        // Set before the prompt opens, as pj_sla_pb_model_write_hndl reads it once the write has
        // succeeded.
        s->close_after_save = 1;
        pj_sla_save(s);
    }
}
void pj_sla_confirm_close_cancel(void *client) {
    if (PjT_Sla_State *s = alive(client)) pj_sla_close(s);
}
void pj_sla_confirm_mdl_chng_ok(void *client) {
    if (PjT_Sla_State *s = alive(client)) pj_sla_save(s);
}
void pj_sla_confirm_mdl_chng_cancel(void *client) {
    PjT_Sla_State *s = alive(client);
    if (!s) return;
    // Emptied so that a later save does not switch agreements. The popup already shows the new
    // choice, so the agreement to open is simply its current entry.
    s->pending_name[0] = '\0';
    pj_sla_selected_model_open(s);
}

void confirm(PjT_Sla_State *s, const char *question, HuxT_Client_Proc yes, HuxT_Client_Proc no) {
    HuxT_Point corner{};
    Hux_Sector_Corner(&corner);
    Hux_Confirm_Dbox_Open(&corner, question, yes, no, s);
}

} // namespace

/* ========================================================================
** Layout
*/

extern "C" void pj_sla_components_arrange(PjT_Sla_State *s, int W, int H) {
    if (!s) return;
    // The threshold controls stand in a right column, 10 from the tree, and the rest in two rows
    // below. At 600 by 400 the column starts at 325, the tree ends at 315 across and 326 down, the
    // list row runs from 336 to 358 and the buttons from 368 to 392.
    const int x0 = W - 275;
    auto place = [](HuxT_Control *c, int l, int t, int r, int b) {
        if (c) pj_ctl_bounds_set(c, l, t, r, b);
    };
    auto w = pj_sla_str_pix_len;
    place(s->tree, 10, 10, W - 285, H - 74);
    place(s->show_label, x0, 10, x0 + w("Show compliance if the"), 32);
    int x = x0 + w("statistic is");
    place(s->stat_is_label, x0, 42, x, 64);
    place(s->operator_menu, x + 10, 42, x + 10 + 75, 64);
    x += 10 + 75;
    place(s->value_field, x + 10, 42, x + 10 + 80, 64);
    x += 10 + 80;
    place(s->empty_label, x + 10, 42, x + 10 + w(""), 64);
    place(s->percent_field, x0, 74, x0 + 80, 96);
    place(s->percent_label, x0 + 90, 74, x0 + 90 + w("percent of the time."), 96);
    place(s->bucket_label, x0, 116, x0 + w("Bucket Duration:"), 138);
    place(s->bucket_field, x0, 148, x0 + 80, 170);
    place(s->unit_menu, x0 + 90, 148, x0 + 90 + 100, 170);
    x = 10 + w("Service Level Agreement");
    place(s->sla_label, 10, H - 64, x, H - 42);
    place(s->model_list, x + 10, H - 64, x + 10 + 150, H - 42);
    // As wide as its text with 12 to spare but at least 80, the width of the other buttons: a text
    // of 110 gives 122, one of 50 gives 80.
    x = 10 + std::max(80, w("Import All Statistics") + 12);
    place(s->import_btn, 10, H - 32, x, H - 8);
    place(s->clear_btn, x + 10, H - 32, x + 10 + 80, H - 8);
    place(s->close_btn, W - 90, H - 32, W - 10, H - 8);
    place(s->save_btn, W - 180, H - 32, W - 100, H - 8);
}

extern "C" int pj_sla_resize_hndl(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    PjT_Sla_State *s = alive(Hux_Dbox_State_Get(dialog));
    if (!s) return 0;
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(dialog, &b);
    pj_sla_components_arrange(s, b.x2 - b.x1, b.y2 - b.y1);
    Hux_Dbox_Refresh_Force(dialog);
    return 1;
}

/* ========================================================================
** Reading agreements
*/

extern "C" void pj_sla_stat_tree_open(PjT_Sla_State *s, const char *name, int all_statistics) {
    KEL_FN("pj_sla_stat_tree_open");
    if (!s) return;
    if (s->agreement) {
        // The unlock needs the name and the lock kept in the agreement, so it comes before the
        // destruction.
        Kel_Tfile_Unlock(kSlaKind, s->agreement->name, &s->agreement->lock);
        pb_model_destroy(s->agreement);
    }
    s->agreement = pb_model_create(PbC_Model_Sla);
    /* An agreement that does not read leaves the model empty; the error
    ** print said why. */
    if (s->agreement && name && std::strcmp(name, kNone) != 0)
        Pb_Model_Read_File(s->agreement, PbC_Model_Sla, name, 1);
    // The order of these three calls matters: the old thresholds are reached through the old tree
    // and so are freed before tree_build destroys it, and pj_sla_node_create needs both the new
    // tree in the control and the agreement already read.
    pj_sla_node_destroy(s);
    tree_build(s, all_statistics);
    pj_sla_node_create(s);
}

extern "C" void pj_sla_selected_model_open(PjT_Sla_State *s) {
    if (!s) return;
    pj_sla_stat_tree_open(s, Hux_Ctl_Popup_Current_Text(s->model_list), 0);
    tree_redraw(s);
}

/* ========================================================================
** Buttons and the list
*/

extern "C" int pj_sla_stat_import(HuxT_Control *c) {
    PjT_Sla_State *s = state_of(c);
    if (!s) return 0;
    pj_sla_ctl_disable(s);
    pj_sla_stat_tree_open(s, Hux_Ctl_Popup_Current_Text(s->model_list), 1);
    tree_redraw(s);
    return 0;
}

// Replaces the agreement by an empty one that carries on its name and lock: after clearing "gold"
// the next save is prompted with "gold" again, and the lock can still be released when the dialog
// goes. The file itself is not written until a save.
extern "C" int pj_sla_clear(HuxT_Control *c) {
    KEL_FN("pj_sla_clear");
    PjT_Sla_State *s = state_of(c);
    if (!s) return 0;
    pj_sla_ctl_disable(s);
    char name[sizeof s->agreement->name] = "unnamed";
    int lock = 0;
    if (s->agreement) {
        std::snprintf(name, sizeof name, "%s", s->agreement->name);
        lock = s->agreement->lock;
    }
    pj_sla_node_destroy(s);
    pb_model_destroy(s->agreement);
    s->agreement = pb_model_create(PbC_Model_Sla);
    if (s->agreement) {
        std::snprintf(s->agreement->name, sizeof s->agreement->name, "%s", name);
        s->agreement->lock = lock;
    }
    tree_build(s, 0);
    tree_redraw(s);
    return 0;
}

extern "C" int pj_sla_save_hndl(HuxT_Control *c) {
    if (PjT_Sla_State *s = state_of(c)) pj_sla_save(s);
    return 0;
}

extern "C" int pj_sla_pb_model_write(void *model) {
    return Pb_Model_Write_File(static_cast<PbT_Model *>(model), kSlaKind);
}

// Called by the write prompt. The probes are brought up to date first, then the file is written,
// and only after a write that answered 1 is the state marked saved and the waiting close or read
// carried out. When the threshold is refused or the write fails, the pending read is dropped
// through pj_sla_save_cancel.
extern "C" int pj_sla_pb_model_write_hndl(const char *file_name, void *client) {
    KEL_FN("pj_sla_pb_model_write_hndl");
    PjT_Sla_State *s = alive(client);
    if (!s || !s->agreement || !file_name) return -1;
    if (pj_sla_probe_sync(s, file_name) != 1) {
        pj_sla_save_cancel(s);
        return -1;
    }
    PbT_Model *m = s->agreement;
    /* The probes name objects of the scenario's network: the agreement
    ** says which, as a probe model does. */
    NtT_Model *net = pj_tool_global_network_model_get();
    // Only an agreement still without a network is given one; an agreement read with a network
    // name keeps it.
    if (net && std::strcmp(m->own_network.name, "unnamed") == 0)
        std::snprintf(m->own_network.name, sizeof m->own_network.name, "%s", net->name);
    const int rc = Kel_Tfile_Write_Protect(kSlaKind, file_name, m->name, m, pj_sla_pb_model_write,
                                           &m->lock, 0);
    if (rc != 1) {
        pj_sla_save_cancel(s);
        return rc;
    }
    s->saved = 1;
    pj_sla_model_list_update(s, file_name);
    // Closing frees the state, so this branch returns at once; rc is a local and remains good.
    if (s->close_after_save) {
        pj_sla_close(s);
        return rc;
    }
    /* The agreement chosen while the save was asked for is read now, as
    ** the question promised. */
    if (s->pending_name[0]) {
        // pj_sla_model_list_update has just made the saved agreement current, so the pending one
        // is looked up again in the fresh list and made current before it is opened. If it is no
        // longer listed nothing is read and the saved one stays.
        KelT_Textlist *items = Kel_Textlist_Create();
        for (int i = 0; items && i < Hux_Ctl_Popup_Count(s->model_list); i++)
            Kel_Textlist_Append(items, Hux_Ctl_Popup_Item(s->model_list, i));
        const int at = Kel_Textlist_Line_Find(items, s->pending_name);
        if (at >= 0) Hux_Ctl_Popup_Items_Set(s->model_list, items, at);
        Kel_Textlist_Destroy(items);
        s->pending_name[0] = '\0';
        if (at >= 0) pj_sla_selected_model_open(s);
    }
    return rc;
}

extern "C" int pj_sla_close_hndl(HuxT_Control *c) {
    PjT_Sla_State *s = state_of(c);
    if (!s) return 0;
    // Typing in the controls does not clear the saved flag, so they are compared with the
    // threshold before the flag is read.
    pj_sla_unsaved_check(s);
    if (s->saved) pj_sla_close(s);
    else confirm(s, "Save changes?", pj_sla_confirm_close_ok, pj_sla_confirm_close_cancel);
    return 0;
}

extern "C" int pj_sla_model_list_hndl(HuxT_Control *c) {
    PjT_Sla_State *s = state_of(c);
    if (!s) return 0;
    pj_sla_ctl_disable(s);
    pj_sla_unsaved_check(s);
    if (s->saved) {
        pj_sla_selected_model_open(s);
        return 0;
    }
    // The choice is noted for the answer: yes saves the old agreement and then reads this one, no
    // reads it directly, and a save given up sets the list back.
    std::snprintf(s->pending_name, sizeof s->pending_name, "%s", Hux_Ctl_Popup_Current_Text(c));
    confirm(s, "Save changes before reading in a new model?", pj_sla_confirm_mdl_chng_ok,
            pj_sla_confirm_mdl_chng_cancel);
    return 0;
}

/* ========================================================================
** The dialog's life
*/

extern "C" int pj_sla_destroy(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    PjT_Sla_State *s = alive(Hux_Dbox_State_Get(dialog));
    // From here on a lookup through the dialog gives null, and once the state has left the live
    // set the questions and prompts still holding it do nothing.
    Hux_Dbox_State_Set(dialog, nullptr);
    if (!s) return 1;
    live().erase(s);
    pj_sla_node_destroy(s);
    /* The agreement's file is released as reading another one releases
    ** it: a dialog gone holds no lock. */
    if (s->agreement) {
        Kel_Tfile_Unlock(kSlaKind, s->agreement->name, &s->agreement->lock);
        pb_model_destroy(s->agreement);
    }
    Kel_Free_Memory(s);
    return 1;
}

extern "C" void Pj_Sla_Define(void) {
    KEL_FN("Pj_Sla_Define");
    auto *s = static_cast<PjT_Sla_State *>(Kel_Alloc_Memory(sizeof(PjT_Sla_State)));
    if (!s) return;
    // An empty agreement for the time until pj_sla_selected_model_open, the last call below,
    // replaces it.
    s->agreement = pb_model_create(PbC_Model_Sla);
    s->saved = 1;
    const HuxT_Bbox rect = pj_box(10, 10, 610, 410);
    s->dialog = Hux_Dbox_Create("Define Service Level Agreement", &rect, 11, s);
    if (!s->dialog) {
        pb_model_destroy(s->agreement);
        Kel_Free_Memory(s);
        return;
    }
    // Entered before the handlers are attached, as those of the buttons, the list and the resizing
    // ignore a state that is not in the set.
    live().insert(s);
    Hux_Dbox_Action_Set(s->dialog, 6, pj_sla_destroy);
    pj_sla_components_add(s);
    pj_sla_components_arrange(s, rect.x2 - rect.x1, rect.y2 - rect.y1);
    Hux_Dbox_Action_Set(s->dialog, 7, pj_sla_resize_hndl);
    pj_sla_ctl_disable(s);
    Hux_Dbox_Show(s->dialog);
    Hux_Dbox_Activate(s->dialog);
    // Comes last because it takes the name from the list and builds into the tree control, both
    // made above.
    pj_sla_selected_model_open(s);
}
