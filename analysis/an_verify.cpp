/*
** Verification elements of the analysis editor: the panel (picked by a
** click in the tool area, named again by its serial number) and the
** configuration, dumped as labelled lines through the toolkit's
** verification facility.  A panel's own dump holds nothing: what it shows
** is read from its window.
*/
#include <cstdio>
#include <cstdlib>
#include <string>

#include "an_int.h"
#include "edskel.h"

namespace {

bool is(const char *option, const char *label) { return eds_verify_is(option, label); }

// Registration, the click handler and the translator all compare against this one text; if they
// differed, a picked panel would not be recognised again.
const char *const kPanelElement = "Panel ->";

} // namespace

extern "C" void an_verify_panel_dump(const char *, AnT_Panel *, const char *option, KelT_Textlist *) {
    (void)is(option, "Full"); /* a panel dump holds nothing under any option */
}

extern "C" void An_Verify_Panel_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr) {
    an_verify_panel_dump(pref, static_cast<AnT_Panel *>(state_ptr), "Full", tl_ptr);
}

// Appends the four edges under the label pref followed by a colon; a null box appends nothing.
extern "C" void An_Verify_Dbox_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr) {
    const auto *box = static_cast<const AnT_Box *>(state_ptr);
    if (!box) return;
    const std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Double(p.c_str(), "xmin", tl_ptr, box->x0);
    Hux_Verify_Append_Double(p.c_str(), "ymin", tl_ptr, box->y0);
    Hux_Verify_Append_Double(p.c_str(), "xmax", tl_ptr, box->x1);
    Hux_Verify_Append_Double(p.c_str(), "ymax", tl_ptr, box->y1);
}

// An_Verify_Ops_Seq_Dump calls this once per operation, so a sequence dump adds no lines either.
extern "C" void An_Verify_Operation_Dump(const char *, void *, KelT_Textlist *) {}

extern "C" void An_Verify_Vector_Dump(const char *, void *, KelT_Textlist *) {}

extern "C" void An_Verify_Ops_Seq_Dump(const char *pref, void *state_ptr, KelT_Textlist *tl_ptr) {
    const auto *v = static_cast<const AnT_Vector *>(state_ptr);
    if (!v) return;
    // Each operation gets its own label built from its index. The temporary label string lives
    // until the call ends, so its text stays valid for the callee.
    for (int i = 0; i < an_list_count(v->operations); i++)
        An_Verify_Operation_Dump(eds_verify_member(pref, "Operation", i).c_str(), v->operations->items[i],
                                 tl_ptr);
}

extern "C" void an_verify_function_panel(void *state_ptr, KelT_Textlist *tl_ptr) {
    an_verify_panel_dump("Panel", static_cast<AnT_Panel *>(state_ptr), Hux_Verify_Current_Option_Get(),
                         tl_ptr);
}

// The state argument is ignored, as there is a single configuration, reached through Amptr;
// without one nothing is appended.
extern "C" void an_verify_function_model(void *, KelT_Textlist *tl_ptr) {
    const AnT_Model *m = Amptr;
    if (!m) return;
    const char *option = Hux_Verify_Current_Option_Get();
    const char *pref = "Panel Model";
    const std::string p = std::string(pref) + ":";
    // The sections are tested one by one rather than as alternatives, so a single option can
    // select several of them.
    if (eds_verify_runs(option, "Generic *")) {
        Hux_Verify_Append_String(p.c_str(), "outfile", tl_ptr, m->ov_file_name);
        Hux_Verify_Append_String(p.c_str(), "logfile", tl_ptr, m->os_file_name);
        Hux_Verify_Append_String(p.c_str(), "anfile", tl_ptr, m->name);
        Hux_Verify_Append_Int(p.c_str(), "locked", tl_ptr, m->lock_state);
        Hux_Verify_Append_Int(p.c_str(), "saved", tl_ptr, m->saved);
    }
    if (eds_verify_runs(option, "Panels *"))
        eds_verify_each(pref, "Panel", m->panels, an_verify_panel_dump, tl_ptr);
    /* "TPanel *": template panels have no dump of their own. */
    if (eds_verify_runs(option, "Dataset *"))
        Os_Verify_Dataset_Dump(&m->scalar_data_set, eds_verify_sub(pref, "scalar_data_set").c_str(),
                               tl_ptr);
}

// Turns a click into a panel and sends its serial number on with the element name.
// an_verify_translator_func makes the way back from that number to the panel. A click on another
// element, or where no panel lies, dispatches nothing.
extern "C" void an_verify_left(void) {
    HuxT_Point point;
    Hux_Verify_Current_Hux_Point_Get(&point);
    const char *element = Hux_Verify_Current_Element_Get();
    if (!is(element, kPanelElement)) return;
    if (AnT_Panel *panel = an_panel_find(point)) eds_verify_dispatch_id(panel, panel->serial, element);
}

extern "C" void an_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr) {
    const char *serial = Kel_Textlist_Line_Get(tl_ptr, 0);
    const char *element = Kel_Textlist_Line_Get(tl_ptr, 1);
    if (!state_ptr || !serial || !is(element, kPanelElement)) return;
    *state_ptr = nullptr;
    char *end = nullptr;
    const long n = std::strtol(serial, &end, 10);
    // If no digit was read, end still equals serial and the text is rejected. Text after the
    // digits is ignored: "12abc" looks for panel 12.
    if (end == serial || !Amptr) return;
    for (int i = 0; i < an_list_count(Amptr->panels); i++) {
        auto *panel = static_cast<AnT_Panel *>(Amptr->panels->items[i]);
        // The number is looked up in the current list instead of keeping a pointer, so a panel no
        // longer in the list is simply not found.
        if (panel->serial == n) {
            *state_ptr = panel;
            return;
        }
    }
}

extern "C" void an_verify_elements_register(const char *name) {
    // The first text of each option below ties it to an element listed here, so the names must
    // agree exactly.
    const EdsT_Verify_Element elements[] = {{kPanelElement, an_verify_function_panel, "Panels", 1},
                                            {"Model", an_verify_function_model, "Panel Model", 0}};
    // The option texts of the model are what an_verify_function_model tests for, such as "Generic
    // *"; a text changed here must be changed there too.
    const EdsT_Verify_Option options[] = {
        {"Model", "Full", "Full Model info"},
        {"Model", "Panels *", "Panel related model info"},
        {"Model", "TPanel *", "TPanel related model info"},
        {"Model", "Generic *", "Generic model info"},
        {"Model", "Vectors *", "Vector info"},
        {"Model", "Dataset *", "Dataset info"},
        {kPanelElement, "Full", "Full node state dump"},
        {kPanelElement, "Generic *", "Generic state Info"},
        {kPanelElement, "Process *", "Process model info"},
        {kPanelElement, "Boxes *", "Box info"},
        {kPanelElement, "Vectors *", "Vector info"},
    };
    eds_verify_register(name, elements, options, an_verify_left, an_verify_translator_func);
}
