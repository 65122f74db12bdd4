/*
** Verification elements of the probe editor: probes, the probe clipboard
** and the probe model (with its own network and node models, dumped by
** their editors), dumped as labelled lines through the toolkit's
** verification facility; the click handler that picks a probe in the
** probe area, scrolled or not, and the translator that finds one again
** by its name.
*/
#include <string>

#include "cavo.h"
#include "edskel.h"
#include "pb_int.h"

namespace {

// Matches one option by its own label. Sections tested this way, unlike those tested with
// eds_verify_runs, are not part of a "Full" dump.
bool is(const char *option, const char *label) { return eds_verify_is(option, label); }

// Passed to eds_verify_find_named, which uses it to reach the object of each untyped list item.
ObjT_Object *probe_object(void *p) { return static_cast<PbT_Probe *>(p)->object; }

const char *const kNoProbeName = "Can not find the name of the probe";

} // namespace

// Also serves as the callback of eds_verify_each for the model's probes and the clipboard, so its
// signature must stay in step with that use. A null probe adds no lines.
extern "C" void pb_verify_probe_dump(const char *pref, PbT_Probe *probe, const char *option,
                                     KelT_Textlist *tl_ptr) {
    if (!probe) return;
    std::string p = std::string(pref) + ":";
    if (eds_verify_runs(option, "Generic *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, probe->id);
        Hux_Verify_Append_Int(p.c_str(), "selected", tl_ptr, probe->selected);
        Hux_Verify_Append_Int(p.c_str(), "type", tl_ptr, probe->type);
    }
    if (is(option, "Icon *") && probe->icon) /* not part of "Full" for all its asterisk */
        Hux_Verify_Icon_Dump(eds_verify_sub(pref, "Icon").c_str(), probe->icon, tl_ptr);
    if (eds_verify_runs(option, "Object *") && probe->object)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), probe->object, tl_ptr);
}

// Dumps the sections the option asks for, each under a prefix built from pref. The selected probes
// and the two embedded models appear only under their own options, so a "Full" dump leaves them
// out.
extern "C" void pb_verify_model_dump(const char *pref, PbT_Model *model, const char *option,
                                     KelT_Textlist *tl_ptr) {
    if (!model) return;
    std::string p = std::string(pref) + ":";
    if (eds_verify_runs(option, "Generic *")) {
        Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, model->name);
        Hux_Verify_Append_Int(p.c_str(), "saved", tl_ptr, model->saved);
        Hux_Verify_Append_Int(p.c_str(), "locked", tl_ptr, model->lock);
    }
    if (eds_verify_runs(option, "Probes *"))
        eds_verify_each(pref, "Probe", model->probes, pb_verify_probe_dump, tl_ptr);
    // Each selected probe keeps its index in the whole list: if only the third is selected, it is
    // labelled with index 2. It is dumped with "Full" because "Selected" is an option of the model
    // and names no section of a probe.
    if (is(option, "Selected"))
        for (int i = 0; model->probes && i < model->probes->count; i++) {
            auto *probe = static_cast<PbT_Probe *>(model->probes->items[i]);
            if (probe->selected == 1)
                pb_verify_probe_dump(eds_verify_member(pref, "Probe", i).c_str(), probe, "Full",
                                     tl_ptr);
        }
    if (eds_verify_runs(option, "Scroll bars *")) {
        const struct {
            HuxT_Sbar *sbar;
            const char *name;
        } sbars[] = {{model->net_hsbar, "Net Horz Sbar"},     {model->net_vsbar, "Net Vert Sbar"},
                     {model->node_hsbar, "Node Horz Sbar"},   {model->node_vsbar, "Node Vert Sbar"},
                     {model->probe_hsbar, "Probe Horz Sbar"}, {model->probe_vsbar, "Probe Vert Sbar"}};
        // Bars that do not exist are skipped, so a model not on display can be dumped as well.
        for (const auto &s : sbars)
            if (s.sbar) Hux_Verify_Dbox_Sbar_Dump(eds_verify_sub(pref, s.name).c_str(), s.sbar, tl_ptr);
    }
    // Dumps the model's own copy. After pb_set_network_by_ref, model->network may point to another
    // network, which does not appear here.
    if (is(option, "Nt model"))
        Nt_Verify_Model_Dump(eds_verify_sub(pref, "Network Model").c_str(), &model->own_network,
                             tl_ptr);
    if (is(option, "Nd model"))
        Nd_Verify_Model_Dump(eds_verify_sub(pref, "Node Model").c_str(), &model->own_node, tl_ptr);
    // The two sites are the subnet and node last picked in the views. The node is null after a
    // change of subnet, and is then left out.
    if (eds_verify_runs(option, "Sites *")) {
        if (model->subnet)
            Nt_Verify_Site_Dump(eds_verify_sub(pref, "Subnet").c_str(), model->subnet, tl_ptr);
        if (model->node)
            Nt_Verify_Site_Dump(eds_verify_sub(pref, "Node").c_str(), model->node, tl_ptr);
    }
}

// The state is the probe that the click handler or the translator picked for the "Probe ->"
// element.
extern "C" void pb_verify_function_probe(void *state_ptr, KelT_Textlist *tl_ptr) {
    pb_verify_probe_dump("Probe", static_cast<PbT_Probe *>(state_ptr),
                         Hux_Verify_Current_Option_Get(), tl_ptr);
}

// The clipboard has no state of its own to pass, so the list is read from the global. Only the
// option "Probes" gives output.
extern "C" void pb_verify_function_clipboard(void *, KelT_Textlist *tl_ptr) {
    if (is(Hux_Verify_Current_Option_Get(), "Probes"))
        eds_verify_each("Clipboard", "Probe", PbI_Clipboard, pb_verify_probe_dump, tl_ptr);
}

// Reads the installed model at the time of the dump. With none installed, pb_verify_model_dump
// returns without output.
extern "C" void pb_verify_function_model(void *, KelT_Textlist *tl_ptr) {
    pb_verify_model_dump("Probe Model", PbI_Model_Ptr, Hux_Verify_Current_Option_Get(), tl_ptr);
}

extern "C" void pb_verify_left(void) {
    HuxT_Point point;
    // The click is taken from the verification facility, not from Hux_Point as in the editor's own
    // selection.
    Hux_Verify_Current_Hux_Point_Get(&point);
    const char *element = Hux_Verify_Current_Element_Get();
    PbT_Model *model = PbI_Model_Ptr;
    if (!model) return;
    /* The probe area may be scrolled: a probe lies at the point plus the
    ** area's scroll offset. */
    point.x = static_cast<decltype(point.x)>(point.x + model->probe_origin[0]);
    point.y = static_cast<decltype(point.y)>(point.y + model->probe_origin[1]);
    // Only the probe element is picked by clicking. For the others a click does nothing.
    if (!is(element, "Probe ->")) return;
    if (PbT_Probe *probe = pb_probe_find(&point))
        eds_verify_dispatch_named(probe, probe->object, element, kNoProbeName);
}

extern "C" void pb_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr) {
    const char *name = Kel_Textlist_Line_Get(tl_ptr, 0);
    const char *element = Kel_Textlist_Line_Get(tl_ptr, 1);
    if (!state_ptr || !name || !is(element, "Probe ->")) return;
    *state_ptr = eds_verify_find_named(PbI_Model_Ptr ? PbI_Model_Ptr->probes : nullptr,
                                       probe_object, name, kNoProbeName);
}

extern "C" void pb_verify_elements_register(const char *name) {
    // The element names are compared as text in pb_verify_left and in the translator, so renaming
    // "Probe ->" means changing it in all three places.
    const EdsT_Verify_Element elements[] = {
        {"Probe ->", pb_verify_function_probe, "Probes", 1},
        {"Clipboard", pb_verify_function_clipboard, "Clipboard", 0},
        {"Model", pb_verify_function_model, "Probe Model", 0}};
    // The first text ties an option to its element and the second is what the dump functions
    // compare against. A label changed only here would still be offered but would no longer select
    // its section.
    const EdsT_Verify_Option options[] = {
        {"Model", "Full", "Full Model info"},
        {"Model", "Probes *", "Probe related model info"},
        {"Model", "Generic *", "Generic model info"},
        {"Model", "Selected", "Info on the selected elements"},
        {"Model", "Scroll bars *", "Scroll bar related state"},
        {"Model", "Nt model", "Nt model state"},
        {"Model", "Nd model", "Nd model state"},
        {"Model", "Sites *", "Site info"},
        {"Probe ->", "Object *", "Object info"},
        {"Probe ->", "Icon *", "Icon info"},
        {"Probe ->", "Full", "Full probe state dump"},
        {"Probe ->", "Generic *", "Generic state Info"},
        {"Clipboard", "Probes", "Full"}};
    eds_verify_register(name, elements, options, pb_verify_left, pb_verify_translator_func);
}
