/*
** Verification elements of the node editor: modules, connections, the
** clipboard and the node model, dumped as labelled lines through the
** toolkit's verification facility; the click handler that picks a module
** or connection on the canvas and the translator that finds one again by
** its name.
*/
#include <stdio.h>

#include <string>

#include "cavo.h"
#include "nd_int.h"
#include "stat_dbox.h"

namespace {

// Writes node editor state into a text list as prefixed lines, with an option string choosing
// which sections appear. The model dump calls the module and connection dumps for each list member
// and passes them "Full", whatever option it was given itself. The nd_verify_function_ callbacks
// fetch the current option and hand their state on to these dumps. State for a module or
// connection comes from a click on the canvas or from a name lookup, while the clipboard and model
// callbacks ignore their state argument and read the editor's globals. nd_verify_elements_register
// ties callbacks, options, click handler and translator together under one name.
bool is(const char *option, const char *name) { return eds_verify_is(option, name); }

// A null list counts as empty, so loops bounded by this never touch the items of a list that was
// not created.
int count_of(const KelT_Ll_Desc *list) { return list ? list->count : 0; }

// A null or empty icon name means the node type is unsupported: kind "Mobile" then gives "Mobile
// nodes not supported", otherwise "Mobile node icon (name)". A label beyond 511 characters is cut
// off by snprintf.
void icon_line(const char *p, const char *kind, const char *icon, KelT_Textlist *tl) {
    char label[512];
    if (icon && *icon) snprintf(label, sizeof label, "%s node icon (%s)", kind, icon);
    else snprintf(label, sizeof label, "%s nodes not supported", kind);
    Hux_Verify_Append_String(p, label, tl, "");
}

} // namespace

// Fills one section per matching option, or all of them for "Full". The parameter order is shared
// with nd_verify_link_dump because eds_verify_each takes either one as its per-item callback for
// the clipboard.
extern "C" void nd_verify_node_dump(const char *pref, NdT_Module *mptr, const char *option,
                                    KelT_Textlist *tl_ptr) {
    if (!mptr) return;
    bool full = is(option, "Full");
    // Plain lines use the prefix with a colon, "Module" becoming "Module:", while nested dumps
    // build theirs from the bare pref through eds_verify_sub. Passing p there would put the colon
    // in twice.
    std::string p = std::string(pref) + ":";
    if (full || is(option, "Generic *")) {
        Hux_Verify_Append_Int(p.c_str(), "type", tl_ptr, mptr->type);
        Hux_Verify_Append_Int(p.c_str(), "select_info", tl_ptr, mptr->select_info);
        Hux_Verify_Append_Point(p.c_str(), "pos", tl_ptr, HuxT_Point{mptr->pos.x, mptr->pos.y});
        Hux_Verify_Append_Int(p.c_str(), "mark", tl_ptr, mptr->mark);
    }
    /* A module without an icon or attribute object leaves that section out. */
    if ((full || is(option, "Icon *")) && mptr->icon)
        Hux_Verify_Icon_Dump(eds_verify_sub(pref, "Icon").c_str(), mptr->icon, tl_ptr);
    if ((full || is(option, "Object *")) && mptr->attr_obj)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), mptr->attr_obj, tl_ptr);
}

// The ends are printed as module ids, not names, so matching them to modules needs the module
// objects in the same or another dump.
extern "C" void nd_verify_link_dump(const char *pref, NdT_Connection *cptr, const char *option,
                                    KelT_Textlist *tl_ptr) {
    if (!cptr) return;
    bool full = is(option, "Full");
    std::string p = std::string(pref) + ":";
    if (full || is(option, "General *")) {
        Hux_Verify_Append_Int(p.c_str(), "src_module_id", tl_ptr, cptr->src_module_id);
        Hux_Verify_Append_Int(p.c_str(), "dest_module_id", tl_ptr, cptr->dest_module_id);
        Hux_Verify_Append_Int(p.c_str(), "type", tl_ptr, cptr->type);
        Hux_Verify_Append_Int(p.c_str(), "select_info", tl_ptr, cptr->select_info);
    }
    if ((full || is(option, "Object *")) && cptr->attr_obj)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), cptr->attr_obj, tl_ptr);
    // The path is listed under its own option alone. A model dump asks for "Full" on each
    // connection and therefore shows no path points.
    if (is(option, "Path"))
        Hux_Verify_Path_Dump(eds_verify_sub(pref, "Path").c_str(), &cptr->path, tl_ptr);
}

// A null model adds no lines, which lets nd_verify_function_model pass the current model pointer
// unchecked.
extern "C" void nd_verify_model_dump(const char *pref, NdT_Model *model, const char *option,
                                     KelT_Textlist *tl_ptr) {
    if (!model) return;
    bool full = is(option, "Full");
    std::string p = std::string(pref) + ":";
    if (full || is(option, "General *")) {
        Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, model->name);
        Hux_Verify_Append_Int(p.c_str(), "saved", tl_ptr, model->saved);
        Hux_Verify_Append_Int(p.c_str(), "locked", tl_ptr, model->locked);
        Hux_Verify_Append_Int(p.c_str(), "ids_visible", tl_ptr, model->ids_visible);
    }
    // Neither accessor checks the list or the index; they may be called only inside loops bounded
    // by count_of, which do not run for a null list.
    auto module = [&](int i) { return static_cast<NdT_Module *>(model->modules->items[i]); };
    auto conn = [&](int i) { return static_cast<NdT_Connection *>(model->connections->items[i]); };
    bool selected = is(option, "Selected *");
    for (int pass = 0; pass < 2; pass++) { /* all modules and connections, then the selected */
        // In the first pass this covers modules only and is set again below for connections; in
        // the second it holds for both loops. With "Full" a selected module therefore appears
        // twice, with "Selected *" once.
        bool on = pass == 0 ? full || is(option, "Modules *") : full || selected;
        // The index is the position in the model's list, also in the selected pass: if only the
        // third module is selected, it is still labelled with index 2 and can be matched to its
        // entry in the first pass.
        for (int i = 0; on && i < count_of(model->modules); i++)
            if (pass == 0 || module(i)->select_info == -2)
                nd_verify_node_dump(eds_verify_member(pref, "Module", i).c_str(), module(i), "Full", tl_ptr);
        // Must stay limited to the first pass, since otherwise "Selected *" would lose its
        // connections.
        if (pass == 0) on = full || is(option, "Connections *");
        for (int i = 0; on && i < count_of(model->connections); i++)
            if (pass == 0 || conn(i)->select_info == -2)
                nd_verify_link_dump(eds_verify_member(pref, "Connection", i).c_str(), conn(i), "Full", tl_ptr);
    }
    if (full || is(option, "Lists *")) {
        eds_verify_lines(pref, "Keyword", model->keywords, tl_ptr);
        eds_verify_lines(pref, "Process", model->processes, tl_ptr);
        Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, model->name);
        icon_line(p.c_str(), "Satellite", model->node_type_icons.sat_icon, tl_ptr);
        icon_line(p.c_str(), "Mobile", model->node_type_icons.mobile_icon, tl_ptr);
        icon_line(p.c_str(), "Fixed", model->node_type_icons.fixed_icon, tl_ptr);
        // Labels count from 0, so with the prefix "Node model" the first entry reads "Node
        // model:Promoted Stat(0)".
        for (int i = 0; i < count_of(model->promoted_stats); i++) {
            char label[512];
            snprintf(label, sizeof label, "%s:Promoted Stat(%d)", pref, i);
            Stat_Verify_Intf_Desc_Dump(
                label, static_cast<StatT_Intf_Desc *>(model->promoted_stats->items[i]), tl_ptr);
        }
        eds_verify_lines(pref, "Comment", model->comments, tl_ptr);
    }
    if (full || is(option, "Attributes *"))
        eds_verify_each(pref, "Attribute", model->model_attrs, Obj_Verify_Attr_Def_Dump, tl_ptr);
    if (full || is(option, "Intf. descr. *"))
        eds_verify_each(pref, "Iterface Description", model->intf_descs,
                        Obj_Verify_Attr_Intf_Desc_Dump, tl_ptr);
    // Assignments have no option of their own and come out only in a full dump.
    if (full) {
        eds_verify_each(pref, "Attribute Assignment",
                        static_cast<const KelT_Ll_Desc *>(model->assignments),
                        Obj_Verify_Attr_Assign_Dump, tl_ptr);
    }
}

// Dumps the model it is given, which need not be the current one, and does not consult the option
// the user has chosen.
extern "C" void Nd_Verify_Model_Dump(const char *pref, NdT_Model *state_ptr, KelT_Textlist *tl_ptr) {
    nd_verify_model_dump(pref, state_ptr, "Full", tl_ptr);
}

// The cast is unchecked: state_ptr must be a module, as nd_verify_left and the translator supply
// for "Module ->". Null is fine and adds nothing.
extern "C" void nd_verify_function_node(void *state_ptr, KelT_Textlist *tl_ptr) {
    nd_verify_node_dump("Module", static_cast<NdT_Module *>(state_ptr),
                        Hux_Verify_Current_Option_Get(), tl_ptr);
}

extern "C" void nd_verify_function_link(void *state_ptr, KelT_Textlist *tl_ptr) {
    nd_verify_link_dump("Connection", static_cast<NdT_Connection *>(state_ptr),
                        Hux_Verify_Current_Option_Get(), tl_ptr);
}

// Reads the one global clipboard at each call. Its option words are its own, "Both" standing where
// the other elements use "Full".
extern "C" void nd_verify_function_clipboard(void *, KelT_Textlist *tl_ptr) {
    const char *option = Hux_Verify_Current_Option_Get();
    bool both = is(option, "Both");
    KelT_Ll_Desc *modules = nd_clipboard_modlist(&NdI_Clipboard);
    KelT_Ll_Desc *conns = nd_clipboard_connlist(&NdI_Clipboard);
    if (both || is(option, "Modules"))
        eds_verify_each("Clipboard", "Module", modules, nd_verify_node_dump, tl_ptr);
    if (both || is(option, "Connections"))
        eds_verify_each("Clipboard", "Connection", conns, nd_verify_link_dump, tl_ptr);
}

extern "C" void nd_verify_function_model(void *, KelT_Textlist *tl_ptr) {
    nd_verify_model_dump("Node model", NdI_Model_Ptr, Hux_Verify_Current_Option_Get(), tl_ptr);
}

namespace {

const char *const kNoConnName = "Can't find the name of the connection";
const char *const kNoModuleName = "Can't find the name of the module";

// List items are untyped, so T has to be the type the searched list really holds; the compiler
// cannot catch a mismatch. eds_verify_find_named receives an instance of this to reach the
// attribute object of either type.
template <typename T> ObjT_Object *attr_obj_of(void *item) {
    return static_cast<T *>(item)->attr_obj;
}

} // namespace

// Looks for the kind of object the current element asks for at the clicked point. A click that
// hits none, or an element without " ->", dispatches nothing.
extern "C" void nd_verify_left(void) {
    HuxT_Point point;
    Hux_Verify_Current_Hux_Point_Get(&point);
    const char *element = Hux_Verify_Current_Element_Get();
    if (!NdI_Model_Ptr) return;
    if (is(element, "Connection ->")) {
        if (NdT_Connection *c = nd_connection_find(NdI_Model_Ptr, &point))
            eds_verify_dispatch_named(c, c->attr_obj, element, kNoConnName);
    } else if (is(element, "Module ->")) {
        if (NdT_Module *mod = nd_module_find(NdI_Model_Ptr, &point))
            eds_verify_dispatch_named(mod, mod->attr_obj, element, kNoModuleName);
    }
}

extern "C" void nd_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr) {
    const char *name = Kel_Textlist_Line_Get(tl_ptr, 0);
    const char *element = Kel_Textlist_Line_Get(tl_ptr, 1);
    if (!state_ptr || !name || !element) return;
    // Without a current model both lists are null and the lookup still runs, leaving the outcome
    // to eds_verify_find_named.
    KelT_Ll_Desc *modules = NdI_Model_Ptr ? NdI_Model_Ptr->modules : nullptr;
    KelT_Ll_Desc *conns = NdI_Model_Ptr ? NdI_Model_Ptr->connections : nullptr;
    if (is(element, "Connection ->"))
        *state_ptr = eds_verify_find_named(conns, attr_obj_of<NdT_Connection>, name, kNoConnName);
    else if (is(element, "Module ->"))
        *state_ptr = eds_verify_find_named(modules, attr_obj_of<NdT_Module>, name, kNoModuleName);
}

extern "C" void nd_verify_elements_register(const char *name) {
    const EdsT_Verify_Element elements[] = {
        {"Module ->", nd_verify_function_node, "Modules", 1},
        {"Connection ->", nd_verify_function_link, "Connections", 1},
        {"Clipboard", nd_verify_function_clipboard, "Clipboard", 0},
        {"Model", nd_verify_function_model, "Node Model", 0}};
    // The first string must equal an element name above and the second must be spelled as the dump
    // functions test it. A changed "Lists *", for instance, would leave that section reachable
    // only through "Full".
    const EdsT_Verify_Option options[] = {
        {"Model", "Full", "Full Model info"},
        {"Model", "General *", "General Model info"},
        {"Model", "Modules *", "Module related model info"},
        {"Model", "Connections *", "Connection related model info"},
        {"Model", "Lists *", "List related model info"},
        {"Model", "Attributes *", "Attribute related model info"},
        {"Model", "Intf. descr. *", "Intf. Description info"},
        {"Model", "Selected *", "Info about selected objects"},
        {"Connection ->", "Path", "Path information"},
        {"Connection ->", "Object *", "Object information"},
        {"Connection ->", "General *", "General info"},
        {"Connection ->", "Full", "Full Connection state dump"},
        {"Module ->", "Object *", "Object info"},
        {"Module ->", "Icon *", "Icon info"},
        {"Module ->", "Generic *", "Generic state"},
        {"Module ->", "Full", "Full Module state dump"},
        {"Clipboard", "Connections", "Connections in the clipboard"},
        {"Clipboard", "Modules", "Modules in the clipboard"},
        {"Clipboard", "Both", "Modules and Connections"}};
    eds_verify_register(name, elements, options, nd_verify_left, nd_verify_translator_func);
}
