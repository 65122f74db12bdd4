/*
** Verification elements of the filter editor: elements, connections, the
** clipboard and the filter model, dumped as labelled lines through the
** toolkit's verification facility; the click handler that picks an element
** or a connection on the canvas and the translator that finds one again
** from the identity line of its list.
*/
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "fi.h"
#include "edskel.h"
#include "fi_int.h"

namespace {

// Answers verification requests: a registered function per element type reads the option chosen at
// the moment and appends the matching fields to a text list. The dumps nest, a model's into its
// elements and connections, a connection's into its destination element. Options are told apart by
// their text, so the texts registered at the end must agree with those tested in the dumps. A
// click or a list line leads to a record of FiI_Model_Ptr, the click by position, the line by id
// or name.
bool is(const char *option, const char *name) { return eds_verify_is(option, name); }

// A null list counts as empty, so the loops below need no test of their own for a missing model or
// clipboard.
int count_of(const KelT_Ll_Desc *list) { return list ? list->count : 0; }

// Neither type nor index is checked: T must be what the list holds, and i must be below
// count_of(list).
template <typename T> T *item(const KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

// Goes along both when a clicked element is dispatched and when one is searched for by name.
const char *const kNoElemName = "Can't find the name of the element";

// Lets the search by name get from a record it knows only as void * to the attribute object.
ObjT_Object *elem_attr_obj(void *e) { return static_cast<FiT_Elem *>(e)->attr_obj; }

} // namespace

// A null record adds no lines, as in the other dump functions here.
extern "C" void Fi_Verify_Input_Desc_Dump(const char *pref, FiT_Input_Desc *state_ptr,
                                          KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, state_ptr->name);
    // -1 shows an input that no connection feeds.
    Hux_Verify_Append_Int(p.c_str(), "conn_id", tl_ptr, state_ptr->conn_id);
    Hux_Verify_Append_Int(p.c_str(), "fired", tl_ptr, state_ptr->fired);
}

extern "C" void Fi_Verify_Output_Desc_Dump(const char *pref, FiT_Output_Desc *state_ptr,
                                           KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_Int(p.c_str(), "dest_elem_id", tl_ptr, state_ptr->dest_elem_id);
    Hux_Verify_Append_Int(p.c_str(), "dest_index", tl_ptr, state_ptr->dest_index);
}

// Serves both alias lists of a model, since parameter and input aliases share one record type.
// name is the full name looked for, alias the text that replaces it.
extern "C" void Fi_Verify_Alias_Dump(const char *pref, FiT_Alias *state_ptr, KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_String(p.c_str(), "alias", tl_ptr, state_ptr->alias);
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, state_ptr->name);
}

// option picks the sections and "Full" turns them all on; an option that fits none adds nothing.
// Elements listed as part of a model, the clipboard or a connection are dumped with "Full",
// whatever option the user chose.
extern "C" void fi_verify_element_dump(const char *pref, FiT_Elem *state_ptr, const char *option,
                                       KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    bool full = is(option, "Full");
    // The colon is for this record's own lines. Nested dumps start from the plain pref and add
    // their own colon, so p must not be passed on to them.
    std::string p = std::string(pref) + ":";
    if (full || is(option, "Generic *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, state_ptr->id);
        Hux_Verify_Append_Int(p.c_str(), "type", tl_ptr, state_ptr->kind);
        Hux_Verify_Append_Int(p.c_str(), "fired", tl_ptr, state_ptr->fired);
    }
    // An element without an icon leaves the line out, even under "Full".
    if ((full || is(option, "Icon *")) && state_ptr->icon)
        Hux_Verify_Append_String(p.c_str(), "icon name", tl_ptr, state_ptr->icon->name);
    if ((full || is(option, "Object *")) && state_ptr->attr_obj)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), state_ptr->attr_obj, tl_ptr);
    /* Inputs and destinations have no option of their own: "Full" only. */
    if (full || is(option, "Input *"))
        eds_verify_each(pref, "Input", state_ptr->input_ll, Fi_Verify_Input_Desc_Dump, tl_ptr);
    if (full || is(option, "Output *"))
        eds_verify_each(pref, "Output", state_ptr->dest_ll, Fi_Verify_Output_Desc_Dump, tl_ptr);
}

extern "C" void fi_verify_connection_dump(const char *pref, FiT_Conn *state_ptr,
                                          const char *option, KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    bool full = is(option, "Full");
    std::string p = std::string(pref) + ":";
    // The text is "General *" here but "Generic *" for elements and models; the options table
    // keeps the same difference.
    if (full || is(option, "General *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, state_ptr->id);
        Hux_Verify_Append_Int(p.c_str(), "src_elem_id", tl_ptr, state_ptr->src_elem_id);
        Hux_Verify_Append_Int(p.c_str(), "dest_elem_id", tl_ptr, state_ptr->dest_elem_id);
        Hux_Verify_Append_Int(p.c_str(), "dest_index", tl_ptr, state_ptr->dest_index);
    }
    if ((full || is(option, "Object *")) && state_ptr->attr_obj)
        Obj_Verify_Object_Dump(eds_verify_sub(pref, "Object").c_str(), state_ptr->attr_obj, tl_ptr);
    if (is(option, "Path")) /* long; never part of "Full" */
        Hux_Verify_Path_Dump(eds_verify_sub(pref, "Path").c_str(), &state_ptr->path, tl_ptr);
    // The nesting ends here: the element dump shows its connections as ids and does not follow
    // them back.
    if ((full || is(option, "Destinations *")) && state_ptr->dest_elem)
        fi_verify_element_dump(eds_verify_sub(pref, "Dest Element").c_str(), state_ptr->dest_elem, "Full",
                               tl_ptr);
}

extern "C" void fi_verify_model_dump(const char *pref, FiT_Model *state_ptr, const char *option,
                                     KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    bool full = is(option, "Full");
    std::string p = std::string(pref) + ":";
    if (full || is(option, "Generic *")) {
        Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, state_ptr->name);
        Hux_Verify_Append_Int(p.c_str(), "saved", tl_ptr, state_ptr->saved);
        Hux_Verify_Append_Int(p.c_str(), "locked", tl_ptr, state_ptr->lock);
        Hux_Verify_Append_Int(p.c_str(), "visited", tl_ptr, state_ptr->exec_handle);
    }
    const KelT_Ll_Desc *elems = state_ptr->elem_ll, *conns = state_ptr->conn_ll;
    /* Every element and connection, then (under "Selected" only) the selected ones. */
    for (int pass = 0; pass < 2; pass++) {
        bool all = pass == 0;
        // Pass 0 covers the whole lists, pass 1 the selected records. "Elements *" runs just the
        // first loop of pass 0, "Connections *" just the second, "Full" both, and "Selected" both
        // loops of pass 1.
        bool on = all ? full || is(option, "Elements *") : is(option, "Selected");
        for (int i = 0; on && i < count_of(elems); i++)
            if (all || item<FiT_Elem>(elems, i)->selected == 1)
                fi_verify_element_dump(eds_verify_member(nullptr, "Element", i).c_str(),
                                       item<FiT_Elem>(elems, i), "Full", tl_ptr);
        // Pass 0 decides anew for the connections. Pass 1 keeps its value, as "Selected" covers
        // both kinds.
        if (all) on = full || is(option, "Connections *");
        // Each connection brings its destination element along. Under "Full" an element with three
        // incoming connections is therefore dumped four times, once by the loop above and three
        // times here.
        for (int i = 0; on && i < count_of(conns); i++)
            if (all || item<FiT_Conn>(conns, i)->selected == 1)
                fi_verify_connection_dump(eds_verify_member(nullptr, "Connection", i).c_str(),
                                          item<FiT_Conn>(conns, i), "Full", tl_ptr);
    }
    // The aliases use pref for their labels, while the elements and connections above are numbered
    // without it.
    if (full || is(option, "Lists *")) {
        eds_verify_each(pref, "Param Alias", state_ptr->param_alias_ll, Fi_Verify_Alias_Dump,
                        tl_ptr);
        eds_verify_each(pref, "Input Alias", state_ptr->input_alias_ll, Fi_Verify_Alias_Dump,
                        tl_ptr);
    }
}

// state_ptr must be a FiT_Elem, or null; the cast cannot check it. Records come from
// fi_verify_left or fi_verify_translator_func.
extern "C" void fi_verify_function_element(void *state_ptr, KelT_Textlist *tl_ptr) {
    fi_verify_element_dump("Element", static_cast<FiT_Elem *>(state_ptr),
                           Hux_Verify_Current_Option_Get(), tl_ptr);
}

extern "C" void fi_verify_function_connection(void *state_ptr, KelT_Textlist *tl_ptr) {
    fi_verify_connection_dump("Connection", static_cast<FiT_Conn *>(state_ptr),
                              Hux_Verify_Current_Option_Get(), tl_ptr);
}

// Ignores the record pointer and reads FiI_Clipboard on each call, so the dump shows the present
// contents. Without a clipboard both lists are null and nothing is added.
extern "C" void fi_verify_function_clipboard(void *, KelT_Textlist *tl_ptr) {
    const char *option = Hux_Verify_Current_Option_Get();
    bool both = is(option, "Both");
    const KelT_Ll_Desc *elems = FiI_Clipboard ? FiI_Clipboard->elem_ll : nullptr;
    const KelT_Ll_Desc *conns = FiI_Clipboard ? FiI_Clipboard->conn_ll : nullptr;
    // The clipboard's options have no " *" at the end, unlike the model's "Elements *" and
    // "Connections *".
    if (both || is(option, "Elements"))
        for (int i = 0; i < count_of(elems); i++)
            fi_verify_element_dump(eds_verify_member(nullptr, "Element", i).c_str(), item<FiT_Elem>(elems, i),
                                   "Full", tl_ptr);
    if (both || is(option, "Connections"))
        for (int i = 0; i < count_of(conns); i++)
            fi_verify_connection_dump(eds_verify_member(nullptr, "Connection", i).c_str(),
                                      item<FiT_Conn>(conns, i), "Full", tl_ptr);
}

// Takes the current model instead of the pointer passed in; with no model the dump returns at
// once.
extern "C" void fi_verify_function_model(void *, KelT_Textlist *tl_ptr) {
    fi_verify_model_dump("Filter Model", FiI_Model_Ptr, Hux_Verify_Current_Option_Get(), tl_ptr);
}

extern "C" void fi_verify_left(void) {
    HuxT_Point point;
    Hux_Verify_Current_Hux_Point_Get(&point);
    const char *element = Hux_Verify_Current_Element_Get();
    if (!FiI_Model_Ptr) return;
    // Clipboard and model have no branch, so a click while one of them is chosen does nothing,
    // just like a click that hits no record.
    if (is(element, "Connection ->")) {
        // A connection is dispatched under its id, an element under its name.
        // fi_verify_translator_func has to read back the same kind of identity.
        if (FiT_Conn *c = fi_model_conn_in_pos(FiI_Model_Ptr, &point))
            eds_verify_dispatch_id(c, c->id, element);
    } else if (is(element, "Element ->")) {
        if (FiT_Elem *e = fi_model_elem_in_pos(FiI_Model_Ptr, &point, 255))
            eds_verify_dispatch_named(e, e->attr_obj, element, kNoElemName);
    }
}

extern "C" void fi_verify_translator_func(void **state_ptr, KelT_Textlist *tl_ptr) {
    const char *identity = Kel_Textlist_Line_Get(tl_ptr, 0);
    const char *element = Kel_Textlist_Line_Get(tl_ptr, 1);
    if (!state_ptr || !identity || !element) return;
    const KelT_Ll_Desc *elems = FiI_Model_Ptr ? FiI_Model_Ptr->elem_ll : nullptr;
    const KelT_Ll_Desc *conns = FiI_Model_Ptr ? FiI_Model_Ptr->conn_ll : nullptr;
    if (is(element, "Connection ->")) {
        *state_ptr = nullptr;
        // The text "12" leads to the connection with id 12. Searching the present model by id
        // means that a connection deleted since the list was made gives null, not a dangling
        // pointer.
        int id = atoi(identity);
        for (int i = 0; i < count_of(conns) && !*state_ptr; i++)
            if (item<FiT_Conn>(conns, i)->id == id) *state_ptr = item<FiT_Conn>(conns, i);
    } else if (is(element, "Element ->")) {
        *state_ptr = eds_verify_find_named(elems, elem_attr_obj, identity, kNoElemName);
    }
}

extern "C" void fi_verify_elements_register(const char *tool_name) {
    // The first text of a row is the type name that fi_verify_left and the translator compare, so
    // a change has to be made in all three places and in the options below.
    const EdsT_Verify_Element elements[] = {
        {"Element ->", fi_verify_function_element, "Elements", 1},
        {"Connection ->", fi_verify_function_connection, "Connections", 1},
        {"Clipboard", fi_verify_function_clipboard, "Clipboard", 0},
        {"Model", fi_verify_function_model, "Filter Model", 0}};
    // Each row names an element from the table above and an option its dump function tests for. A
    // row whose text no test matches would offer a choice that dumps nothing.
    const EdsT_Verify_Option options[] = {
        {"Model", "Full", "Full Model info"},
        {"Model", "Lists *", "List related model info"},
        {"Model", "Elements *", "Element related model info"},
        {"Model", "Connections *", "Connection related model info"},
        {"Model", "Generic *", "Generic model info"},
        {"Model", "Selected", "Info on the selected elements"},
        {"Connection ->", "Object *", "Object information"},
        {"Connection ->", "General *", "General info"},
        {"Connection ->", "Full", "Full connection state dump"},
        {"Connection ->", "Path", "Path information"},
        {"Connection ->", "Destinations *", "Destination information"},
        {"Element ->", "Object *", "Object info"},
        {"Element ->", "Icon *", "Icon info"},
        {"Element ->", "Full", "Full element state dump"},
        {"Element ->", "Generic *", "Generic state Info"},
        {"Clipboard", "Connections", "Connections in the clipboard"},
        {"Clipboard", "Elements", "Elements in the clipboard"},
        {"Clipboard", "Both", "Elements and Connections"}};
    // Both callbacks branch on the type names, so a new type that is to be picked on the canvas
    // and found again from its list needs a branch in each.
    eds_verify_register(tool_name, elements, options, fi_verify_left, fi_verify_translator_func);
}
