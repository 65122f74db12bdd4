/*
** Output of the current process model: the printable report (external
** files, comments, attributes, the six blocks, then the selected states
** and transitions, or every state with its transitions when none is
** selected) and the graphic print of the diagram.
*/
#include <stdio.h>

#include <string>

#include "pr_int.h"
#include "zor.h"

namespace {

// Prints the current model through the obj_rep calls, which work on one report opened and closed
// by pr_print_rep. Model-wide parts come first, then states and transitions chosen by select_info,
// where -2 means selected. A state is followed by its outgoing transitions, and a later pass picks
// up selected transitions whose source state is not selected. The graphic print is separate and
// only hands a drawing callback to the skeleton.
int count_of(const KelT_Ll_Desc *list) { return list ? list->count : 0; }

PrT_State *state_at(PrT_Model *m, int i) { return static_cast<PrT_State *>(m->states->items[i]); }

PrT_Transition *trans_at(PrT_Model *m, int i) {
    return static_cast<PrT_Transition *>(m->transitions->items[i]);
}

// Returns a std::string copy because the text buffer ends with the call; a caller's c_str() on the
// temporary lasts until its full expression ends.
std::string name_of(ObjT_Object *obj) {
    char text[OBJC_TEXT_SIZE] = "";
    pr_object_name_get(obj, text);
    return text;
}

/* The transitions leaving the state, the selected ones only when asked. */
void leaving_print(PrT_Model *m, PrT_State *state, bool selected_only) {
    for (int k = 0; k < count_of(m->transitions); k++) {
        PrT_Transition *t = trans_at(m, k);
        // Matching on the source id lists a transition under the state it leaves, not under its
        // destination.
        if (t->src_state_id == state->id && (!selected_only || t->select_info == -2))
            pr_transition_print_rep(t, ZorE_Verbose_Report);
    }
}

void interface_attrs_print(PrT_Model *m) {
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    if (!defs) return;
    nd_attr_inst_attrs_get(0x200003, defs);
    obj_attrdlist_nonprom_prune(defs);
    KelT_Ll_Desc *ids = obj_attr_idlist_copy(m->attr_intf_descs);
    KelT_Ll_Desc *rows = Kel_Ll_Create();
    // The heading is printed only when applying the descriptions yields at least one row.
    if (rows && obj_attrdlist_idlist_apply(defs, ids, rows) > 0) {
        obj_attr_def_order(rows);
        obj_rep_adef_list_print(rows, ids, m->attr_assigns, 0, "Process Model Interface Attributes");
    }
    obj_attrdlist_destroy(rows);
    obj_attr_idlist_destroy(ids);
    // defs is released as a plain list, while rows goes through the definition list's own destroy;
    // the interfaces dialog pairs them the same way.
    Kel_Ll_Destroy(defs);
}

} // namespace

extern "C" void pr_state_print_rep(PrT_State *state, int verbose) {
    // Starting at 0 makes a state whose status is not filled in print as unforced.
    int status = 0;
    obj_attr_get(nullptr, state->attr_obj, "status", &status);
    obj_rep_object_print(state->attr_obj, status == 1 ? "forced state" : "unforced state",
                         name_of(state->attr_obj).c_str(), verbose);
}

extern "C" void pr_transition_print_rep(PrT_Transition *transition, int verbose) {
    // Both stay null unless the lookup fills them, and a missing end gives an empty name, as in "
    // -> idle". The ids are looked up in the current model, so the transition must belong to it.
    PrT_State *src = nullptr, *dest = nullptr;
    pr_state_id_to_ptr(PrI_Model_Ptr, transition->src_state_id, &src);
    pr_state_id_to_ptr(PrI_Model_Ptr, transition->dest_state_id, &dest);
    std::string title = (src ? name_of(src->attr_obj) : std::string()) + " -> " +
                        (dest ? name_of(dest->attr_obj) : std::string());
    obj_rep_object_print(transition->attr_obj, "transition", title.c_str(), verbose);
}

extern "C" void pr_print_rep(void) {
    KEL_FN("pr_print_rep");
    PrT_Model *m = PrI_Model_Ptr;
    if (!m || obj_rep_open("prrep", "Process Model Report: ", m->name, ZorE_Doc_Header_1,
                           ZorE_Doc_Header_2) == -1) {
        Hux_Restore_Button();
        return;
    }
    obj_rep_textlist_as_attr_print(m->ext_file_set, "External File Set", 0, "external file set",
                                   6);
    obj_rep_model_header_print(m->comments, nullptr, nullptr, nullptr, "Process ");
    if (count_of(m->model_attrs) > 0)
        obj_rep_adef_list_print(m->model_attrs, nullptr, nullptr, 0, "Process Model Attributes");
    interface_attrs_print(m);
    if (count_of(m->sim_attrs) > 0)
        obj_rep_adef_list_print(m->sim_attrs, nullptr, nullptr, 0,
                                "Process Model Simulation Attributes");
    const struct {
        PrT_Tl_Area *area;
        const char *title;
        int blanks;
    } blocks[] = {{&m->hb_area, "Header Block", 1},     {&m->sv_area, "State Variable Block", 1},
                  {&m->tv_area, "Temporary Variable Block", 1}, {&m->fb_area, "Function Block", 1},
                  {&m->db_area, "Diagnostic Block", 3}, {&m->tb_area, "Termination Block", 3}};
    // Blank lines follow only a block that was really printed, so skipped blocks leave no gap.
    for (const auto &b : blocks)
        if (obj_rep_textlist_print(b.area->text, 0, b.title)) obj_rep_blank_lines_print(b.blanks);

    bool printed = false;
    for (int i = 0; i < count_of(m->states); i++) {
        PrT_State *s = state_at(m, i);
        if (s->select_info != -2) continue;
        pr_state_print_rep(s, ZorE_Verbose_Report);
        leaving_print(m, s, true);
        obj_rep_blank_lines_print(1);
        printed = true;
    }
    for (int k = 0; k < count_of(m->transitions); k++) {
        PrT_Transition *t = trans_at(m, k);
        PrT_State *src = nullptr;
        pr_state_id_to_ptr(m, t->src_state_id, &src);
        // With state A and its transition A -> B both selected, leaving_print has already printed
        // the transition, so it is skipped here; with only the transition selected, it is printed
        // here.
        if (t->select_info != -2 || (src && src->select_info == -2)) continue;
        pr_transition_print_rep(t, ZorE_Verbose_Report);
        obj_rep_blank_lines_print(1);
        printed = true;
    }
    // printed does not change inside this loop, so it lists every state or none; one selected
    // transition is enough to suppress the full listing.
    for (int i = 0; !printed && i < count_of(m->states); i++) {
        pr_state_print_rep(state_at(m, i), ZorE_Verbose_Report);
        leaving_print(m, state_at(m, i), false);
        obj_rep_blank_lines_print(1);
    }
    obj_rep_close();
    Hux_Restore_Button();
}

// Drops pr_curmod_draw's int result to give a callback returning void.
static void curmod_draw(void) { pr_curmod_draw(); }

extern "C" void pr_print_gr(void) {
    KEL_FN("pr_print_gr");
    if (PrI_Model_Ptr)
        eds_graphic_print("prgfx", "Processs Model Graphic: %s", PrI_Model_Ptr->name, curmod_draw);
    else
        Hux_Restore_Button();
}
