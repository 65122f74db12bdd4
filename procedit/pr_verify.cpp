/*
** Verification elements of the process editor: states, transitions, the
** clipboard and the process model, dumped as labelled lines through the
** toolkit's verification facility; the click handler that picks a state
** (named by its "name") or a transition (named by its id) and the
** translator that finds either again from that key.
*/
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "cavo.h"
#include "edskel.h"
#include "pr_int.h"
#include "stat_dbox.h"

namespace {

// For options that must be named themselves. The dumps use eds_verify_runs for the parts that
// "Full" takes in as well.
bool is(const char *option, const char *label) { return eds_verify_is(option, label); }

// A null list counts as empty, so callers can pass null for the half they don't want and the loops
// below simply don't run.
int count_of(const KelT_Ll_Desc *list) { return list ? list->count : 0; }

// The lists hold untyped pointers, so nothing checks T; it has to match what the list was filled
// with.
template <typename T> T *item(const KelT_Ll_Desc *list, int i) {
    return static_cast<T *>(list->items[i]);
}

// Lets eds_verify_find_named reach the attribute object of a state without knowing the state's
// type.
ObjT_Object *state_attr_obj(void *s) { return static_cast<PrT_State *>(s)->attr_obj; }

// Shared by pr_verify_left, which makes a key from the state's name, and the translator, which
// searches by it.
const char *const kNoStateName = "Can not find the name of the state";

/* Each state and then each transition of the lists in full, under
** "<pref>:State (<i>)" and "<pref>:Transition (<i>)" ("State (<i>)" for a
** null pref); with selected_only those whose select_info is -2, i still
** counting the whole list. */
void states_and_transitions(const char *pref, const KelT_Ll_Desc *states,
                            const KelT_Ll_Desc *transitions, bool selected_only,
                            KelT_Textlist *tl_ptr) {
    // The members are dumped with "Full" and not with the caller's option, since that one belongs
    // to the model or the clipboard and isn't an option of a state. The label's temporary string
    // lives until the call returns, which is long enough for its c_str().
    for (int i = 0; i < count_of(states); i++)
        if (!selected_only || item<PrT_State>(states, i)->select_info == -2)
            pr_verify_state_dump(eds_verify_member(pref, "State", i).c_str(),
                                 item<PrT_State>(states, i), "Full", tl_ptr);
    for (int i = 0; i < count_of(transitions); i++)
        if (!selected_only || item<PrT_Transition>(transitions, i)->select_info == -2)
            pr_verify_transition_dump(eds_verify_member(pref, "Transition", i).c_str(),
                                      item<PrT_Transition>(transitions, i), "Full", tl_ptr);
}

} // namespace

extern "C" void Pr_Verify_Tl_Area_Dump(const char *pref, PrT_Tl_Area *area, KelT_Textlist *tl_ptr) {
    // A null area gives no lines. The prefix must not be null, as a string is built from it.
    if (!area) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, area->name);
    Hux_Verify_Append_Int(p.c_str(), "line_num", tl_ptr, area->line_num);
    Hux_Verify_Append_Int(p.c_str(), "visible", tl_ptr, area->visible);
    Hux_Verify_Append_Textlist(p.c_str(), "Text", tl_ptr, area->text);
}

extern "C" void pr_verify_state_dump(const char *pref, PrT_State *state, const char *option,
                                     KelT_Textlist *tl_ptr) {
    if (!state) return;
    // The form with the colon labels this state's own fields. Nested dumps get their label from
    // eds_verify_sub, which takes the prefix without it.
    std::string p = std::string(pref) + ":";
    if (eds_verify_runs(option, "Generic *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, state->id);
        Hux_Verify_Append_Int(p.c_str(), "select_info", tl_ptr, state->select_info);
        Hux_Verify_Append_Int(p.c_str(), "mark", tl_ptr, state->mark);
    }
    // The icon and the attribute object are both optional; a state without them just gives fewer
    // lines.
    if (eds_verify_runs(option, "Icon *") && state->icon)
        Hux_Verify_Append_String(p.c_str(), "Icon name", tl_ptr, state->icon->name);
    if (eds_verify_runs(option, "Object *") && state->attr_obj)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), state->attr_obj, tl_ptr);
}

extern "C" void pr_verify_transition_dump(const char *pref, PrT_Transition *transition,
                                          const char *option, KelT_Textlist *tl_ptr) {
    if (!transition) return;
    std::string p = std::string(pref) + ":";
    // This part is called "General *" here, while states and the model say "Generic *". The
    // spelling has to match the transition's entry in pr_verify_elements_register.
    if (eds_verify_runs(option, "General *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, transition->id);
        Hux_Verify_Append_Int(p.c_str(), "select_info", tl_ptr, transition->select_info);
        // The ends are given by state id, so they can be matched with the "id" lines of the state
        // dumps.
        Hux_Verify_Append_Int(p.c_str(), "src_state_id", tl_ptr, transition->src_state_id);
        Hux_Verify_Append_Int(p.c_str(), "dest_state_id", tl_ptr, transition->dest_state_id);
    }
    if (eds_verify_runs(option, "Object *") && transition->attr_obj)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), transition->attr_obj,
                               tl_ptr);
    if (is(option, "Path")) /* long; never part of "Full" */
        Hux_Verify_Path_Dump(eds_verify_sub(pref, "Path").c_str(), &transition->path, tl_ptr);
}

// Each part tests the option for itself, so one call may write several parts, in the order they
// stand here. A null model gives no lines.
extern "C" void pr_verify_model_dump(const char *pref, PrT_Model *model, const char *option,
                                     KelT_Textlist *tl_ptr) {
    if (!model) return;
    std::string p = std::string(pref) + ":";
    if (eds_verify_runs(option, "Generic *")) {
        Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, model->name);
        Hux_Verify_Append_Int(p.c_str(), "init_state_id", tl_ptr, model->init_state_id);
        Hux_Verify_Append_Int(p.c_str(), "saved", tl_ptr, model->saved);
        Hux_Verify_Append_Int(p.c_str(), "process_refs_open", tl_ptr, model->process_refs_open);
    }
    // The states and the transitions use the same helper, each with the other list null.
    if (eds_verify_runs(option, "States *"))
        states_and_transitions(pref, model->states, nullptr, false, tl_ptr);
    if (eds_verify_runs(option, "Transitions *"))
        states_and_transitions(pref, nullptr, model->transitions, false, tl_ptr);
    // When the option also covers the two parts above, a selected state appears twice: once under
    // the model's prefix and once as a bare "State (i)". The index is the same in both, since it
    // counts the whole list.
    if (eds_verify_runs(option, "Selected *")) /* without the model's prefix */
        states_and_transitions(nullptr, model->states, model->transitions, true, tl_ptr);
    // The areas bring their whole texts with them, so they are dumped only when asked for by name.
    if (is(option, "Areas *")) { /* not part of "Full" for all its asterisk */
        const struct {
            PrT_Tl_Area *area;
            const char *name;
        } areas[] = {{&model->hb_area, "hb area"}, {&model->sv_area, "sv area"},
                     {&model->tv_area, "tv area"}, {&model->fb_area, "fb area"},
                     {&model->db_area, "db area"}, {&model->tb_area, "tb area"}};
        // Each area gets a label of its own under the model's, as the field names are the same in
        // all six.
        for (const auto &a : areas)
            Pr_Verify_Tl_Area_Dump(eds_verify_sub(pref, a.name).c_str(), a.area, tl_ptr);
    }
    if (eds_verify_runs(option, "Lists *")) {
        eds_verify_each(pref, "Attribute", model->model_attrs, Obj_Verify_Attr_Def_Dump, tl_ptr);
        eds_verify_each(pref, "Attribute Intf", model->attr_intf_descs,
                        Obj_Verify_Attr_Intf_Desc_Dump, tl_ptr);
        eds_verify_each(pref, "Attribute Assign",
                        static_cast<const KelT_Ll_Desc *>(model->attr_assigns),
                        Obj_Verify_Attr_Assign_Dump, tl_ptr);
        Hux_Verify_Append_Textlist(p.c_str(), "Comments", tl_ptr, model->comments);
    }
    if (eds_verify_runs(option, "Statistics *")) {
        eds_verify_each(pref, "global stat", model->global_stat_descs, Stat_Verify_Desc_Dump,
                        tl_ptr);
        eds_verify_each(pref, "local stat", model->local_stat_descs, Stat_Verify_Desc_Dump,
                        tl_ptr);
    }
}

// The four functions from here on are the callbacks of the element table. They read the option
// when called, because their signature doesn't carry it.
extern "C" void pr_verify_function_state(void *state_ptr, KelT_Textlist *tl_ptr) {
    pr_verify_state_dump("State", static_cast<PrT_State *>(state_ptr),
                         Hux_Verify_Current_Option_Get(), tl_ptr);
}

extern "C" void pr_verify_function_transition(void *state_ptr, KelT_Textlist *tl_ptr) {
    pr_verify_transition_dump("Transition", static_cast<PrT_Transition *>(state_ptr),
                              Hux_Verify_Current_Option_Get(), tl_ptr);
}

// The pointer is unused: the clipboard is a global, so there is nothing to pick or translate. Its
// options are "Both", "States" and "Transitions", and "Full" is not among them.
extern "C" void pr_verify_function_clipboard(void *, KelT_Textlist *tl_ptr) {
    const char *option = Hux_Verify_Current_Option_Get();
    bool both = is(option, "Both");
    /* The clipboard's members carry no element name in front. */
    if (both || is(option, "States"))
        states_and_transitions(nullptr, PrI_Clipboard.states, nullptr, false, tl_ptr);
    if (both || is(option, "Transitions"))
        states_and_transitions(nullptr, nullptr, PrI_Clipboard.transitions, false, tl_ptr);
}

// Dumps the model that is current at the time of the call and ignores the pointer. Without a
// current model nothing is written.
extern "C" void pr_verify_function_model(void *, KelT_Textlist *tl_ptr) {
    pr_verify_model_dump("Process Model", PrI_Model_Ptr, Hux_Verify_Current_Option_Get(), tl_ptr);
}

// Turns a click into an element with its key. The chosen element decides what is searched for, so
// with "State ->" a click on a transition finds nothing unless a state is hit as well. A click
// that hits nothing dispatches nothing.
extern "C" void pr_verify_left(void) {
    HuxT_Point point;
    Hux_Verify_Current_Hux_Point_Get(&point);
    const char *element = Hux_Verify_Current_Element_Get();
    if (!PrI_Model_Ptr) return;
    if (is(element, "Transition ->")) {
        // The id goes along as the key by which pr_verify_translator_func finds the transition
        // again.
        if (PrT_Transition *t = pr_transition_find(PrI_Model_Ptr, &point))
            eds_verify_dispatch_id(t, t->id, element);
    } else if (is(element, "State ->")) {
        // A state is keyed by the name in its attribute object, so that object is handed over
        // along with the state.
        if (PrT_State *s = pr_state_find(PrI_Model_Ptr, &point))
            eds_verify_dispatch_named(s, s->attr_obj, element, kNoStateName);
    }
}

extern "C" void pr_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr) {
    const char *key = Kel_Textlist_Line_Get(tl_ptr, 0);
    const char *element = Kel_Textlist_Line_Get(tl_ptr, 1);
    if (!state_ptr || !key || !element) return;
    PrT_Model *model = PrI_Model_Ptr;
    if (is(element, "Transition ->")) {
        *state_ptr = nullptr;
        // atoi gives 0 for a key that isn't a number, so such a key looks for id 0.
        int id = atoi(key);
        const KelT_Ll_Desc *transitions = model ? model->transitions : nullptr;
        // Stops at the first match through the test of *state_ptr, which is why that must be null
        // when the loop starts.
        for (int i = 0; i < count_of(transitions) && !*state_ptr; i++)
            if (item<PrT_Transition>(transitions, i)->id == id)
                *state_ptr = item<PrT_Transition>(transitions, i);
    } else if (is(element, "State ->")) {
        *state_ptr = eds_verify_find_named(model ? model->states : nullptr, state_attr_obj, key,
                                           kNoStateName);
    }
}

// Ties the callbacks above to their elements. The first string of each entry is what
// pr_verify_left and the translator compare with. Those two handle just the elements marked 1; the
// functions of the other two ignore their pointer.
extern "C" void pr_verify_elements_register(const char *name) {
    const EdsT_Verify_Element elements[] = {
        {"State ->", pr_verify_function_state, "States", 1},
        {"Transition ->", pr_verify_function_transition, "Transitions", 1},
        {"Clipboard", pr_verify_function_clipboard, "Clipboard", 0},
        {"Model", pr_verify_function_model, "Process Model", 0}};
    // The second string of each entry is compared with the labels in the dump functions, asterisk
    // included. An option renamed here alone would still be offered but would no longer select its
    // part.
    const EdsT_Verify_Option options[] = {
        {"Model", "Full", "Full Model info"},
        {"Model", "Lists *", "List related model info"},
        {"Model", "States *", "State related model info"},
        {"Model", "Transitions *", "Transition related model info"},
        {"Model", "Statistics *", "Statistics related model info"},
        {"Model", "Generic *", "Generic model info"},
        {"Model", "Areas *", "Area related info"},
        {"Model", "Selected *", "Info on the selected objects"},
        {"Transition ->", "Object *", "Object information"},
        {"Transition ->", "General *", "General info"},
        {"Transition ->", "Full", "Full Transition state dump"},
        {"Transition ->", "Path", "Path information"},
        {"State ->", "Object *", "Object info"},
        {"State ->", "Icon *", "Icon info"},
        {"State ->", "Full", "Full State state dump"},
        {"State ->", "Generic *", "Generic State Info"},
        {"Clipboard", "Transitions", "Transitions in the clipboard"},
        {"Clipboard", "States", "States in the clipboard"},
        {"Clipboard", "Both", "States and Transitions"}};
    eds_verify_register(name, elements, options, pr_verify_left, pr_verify_translator_func);
}
