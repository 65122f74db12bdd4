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
#include "fi_int.h"

namespace {

bool is(const char *option, const char *name) { return option && strcmp(option, name) == 0; }

/* "<pref>:<what>", the prefix of a nested record's lines. */
std::string under(const char *pref, const char *what) { return std::string(pref) + ":" + what; }

/* "<what> (<i>)", optionally under pref. */
std::string indexed(const char *pref, const char *what, int i) {
    char text[512];
    if (pref) snprintf(text, sizeof text, "%s:%s (%d)", pref, what, i);
    else snprintf(text, sizeof text, "%s (%d)", what, i);
    return text;
}

int count_of(const KelT_Ll_Desc *list) { return list ? list->count : 0; }

template <typename T> T *item(const KelT_Ll_Desc *list, int i) { return static_cast<T *>(list->items[i]); }

const char *const kNoElemName = "Can't find the name of the element";

/* Reads the element's "name" into name (empty when it cannot be read). */
bool elem_name(const FiT_Elem *e, char *name) {
    name[0] = '\0';
    return e->attr_obj && obj_attr_get(nullptr, e->attr_obj, "name", name) == 1;
}

void dispatch(void *object, const char *identity, const char *element) {
    KelT_Textlist *list = Kel_Textlist_Create();
    if (!list) return;
    Kel_Textlist_Append(list, identity);
    Kel_Textlist_Append(list, element);
    Hux_Verify_Dispatch(object, list);
    Kel_Textlist_Destroy(list);
}

} // namespace

extern "C" void Fi_Verify_Input_Desc_Dump(const char *pref, FiT_Input_Desc *state_ptr,
                                          KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, state_ptr->name);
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

extern "C" void Fi_Verify_Alias_Dump(const char *pref, FiT_Alias *state_ptr, KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    std::string p = std::string(pref) + ":";
    Hux_Verify_Append_String(p.c_str(), "alias", tl_ptr, state_ptr->alias);
    Hux_Verify_Append_String(p.c_str(), "name", tl_ptr, state_ptr->name);
}

extern "C" void fi_verify_element_dump(const char *pref, FiT_Elem *state_ptr, const char *option,
                                       KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    bool full = is(option, "Full");
    std::string p = std::string(pref) + ":";
    if (full || is(option, "Generic *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, state_ptr->id);
        Hux_Verify_Append_Int(p.c_str(), "type", tl_ptr, state_ptr->kind);
        Hux_Verify_Append_Int(p.c_str(), "fired", tl_ptr, state_ptr->fired);
    }
    if ((full || is(option, "Icon *")) && state_ptr->icon)
        Hux_Verify_Append_String(p.c_str(), "icon name", tl_ptr, state_ptr->icon->name);
    if ((full || is(option, "Object *")) && state_ptr->attr_obj)
        Obj_Verify_Object_Dump(under(pref, "Object").c_str(), state_ptr->attr_obj, tl_ptr);
    /* Inputs and destinations have no option of their own: "Full" only. */
    if (full || is(option, "Input *"))
        for (int i = 0; i < count_of(state_ptr->input_ll); i++)
            Fi_Verify_Input_Desc_Dump(indexed(pref, "Input", i).c_str(),
                                      item<FiT_Input_Desc>(state_ptr->input_ll, i), tl_ptr);
    if (full || is(option, "Output *"))
        for (int i = 0; i < count_of(state_ptr->dest_ll); i++)
            Fi_Verify_Output_Desc_Dump(indexed(pref, "Output", i).c_str(),
                                       item<FiT_Output_Desc>(state_ptr->dest_ll, i), tl_ptr);
}

extern "C" void fi_verify_connection_dump(const char *pref, FiT_Conn *state_ptr,
                                          const char *option, KelT_Textlist *tl_ptr) {
    if (!state_ptr) return;
    bool full = is(option, "Full");
    std::string p = std::string(pref) + ":";
    if (full || is(option, "General *")) {
        Hux_Verify_Append_Int(p.c_str(), "id", tl_ptr, state_ptr->id);
        Hux_Verify_Append_Int(p.c_str(), "src_elem_id", tl_ptr, state_ptr->src_elem_id);
        Hux_Verify_Append_Int(p.c_str(), "dest_elem_id", tl_ptr, state_ptr->dest_elem_id);
        Hux_Verify_Append_Int(p.c_str(), "dest_index", tl_ptr, state_ptr->dest_index);
    }
    if ((full || is(option, "Object *")) && state_ptr->attr_obj)
        Obj_Verify_Object_Dump(under(pref, "Object").c_str(), state_ptr->attr_obj, tl_ptr);
    if (is(option, "Path")) /* long; never part of "Full" */
        Hux_Verify_Path_Dump(under(pref, "Path").c_str(), &state_ptr->path, tl_ptr);
    if ((full || is(option, "Destinations *")) && state_ptr->dest_elem)
        fi_verify_element_dump(under(pref, "Dest Element").c_str(), state_ptr->dest_elem, "Full",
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
        bool on = all ? full || is(option, "Elements *") : is(option, "Selected");
        for (int i = 0; on && i < count_of(elems); i++)
            if (all || item<FiT_Elem>(elems, i)->selected == 1)
                fi_verify_element_dump(indexed(nullptr, "Element", i).c_str(),
                                       item<FiT_Elem>(elems, i), "Full", tl_ptr);
        if (all) on = full || is(option, "Connections *");
        for (int i = 0; on && i < count_of(conns); i++)
            if (all || item<FiT_Conn>(conns, i)->selected == 1)
                fi_verify_connection_dump(indexed(nullptr, "Connection", i).c_str(),
                                          item<FiT_Conn>(conns, i), "Full", tl_ptr);
    }
    if (full || is(option, "Lists *")) {
        for (int i = 0; i < count_of(state_ptr->param_alias_ll); i++)
            Fi_Verify_Alias_Dump(indexed(pref, "Param Alias", i).c_str(),
                                 item<FiT_Alias>(state_ptr->param_alias_ll, i), tl_ptr);
        for (int i = 0; i < count_of(state_ptr->input_alias_ll); i++)
            Fi_Verify_Alias_Dump(indexed(pref, "Input Alias", i).c_str(),
                                 item<FiT_Alias>(state_ptr->input_alias_ll, i), tl_ptr);
    }
}

extern "C" void fi_verify_function_element(void *state_ptr, KelT_Textlist *tl_ptr) {
    fi_verify_element_dump("Element", static_cast<FiT_Elem *>(state_ptr),
                           Hux_Verify_Current_Option_Get(), tl_ptr);
}

extern "C" void fi_verify_function_connection(void *state_ptr, KelT_Textlist *tl_ptr) {
    fi_verify_connection_dump("Connection", static_cast<FiT_Conn *>(state_ptr),
                              Hux_Verify_Current_Option_Get(), tl_ptr);
}

extern "C" void fi_verify_function_clipboard(void *, KelT_Textlist *tl_ptr) {
    const char *option = Hux_Verify_Current_Option_Get();
    bool both = is(option, "Both");
    const KelT_Ll_Desc *elems = FiI_Clipboard ? FiI_Clipboard->elem_ll : nullptr;
    const KelT_Ll_Desc *conns = FiI_Clipboard ? FiI_Clipboard->conn_ll : nullptr;
    if (both || is(option, "Elements"))
        for (int i = 0; i < count_of(elems); i++)
            fi_verify_element_dump(indexed(nullptr, "Element", i).c_str(), item<FiT_Elem>(elems, i),
                                   "Full", tl_ptr);
    if (both || is(option, "Connections"))
        for (int i = 0; i < count_of(conns); i++)
            fi_verify_connection_dump(indexed(nullptr, "Connection", i).c_str(),
                                      item<FiT_Conn>(conns, i), "Full", tl_ptr);
}

extern "C" void fi_verify_function_model(void *, KelT_Textlist *tl_ptr) {
    fi_verify_model_dump("Filter Model", FiI_Model_Ptr, Hux_Verify_Current_Option_Get(), tl_ptr);
}

extern "C" void fi_verify_left(void) {
    HuxT_Point point;
    Hux_Verify_Current_Hux_Point_Get(&point);
    const char *element = Hux_Verify_Current_Element_Get();
    if (!FiI_Model_Ptr) return;
    if (is(element, "Connection ->")) {
        if (FiT_Conn *c = fi_model_conn_in_pos(FiI_Model_Ptr, &point)) {
            char id[32];
            snprintf(id, sizeof id, "%d", c->id);
            dispatch(c, id, element);
        }
    } else if (is(element, "Element ->")) {
        if (FiT_Elem *e = fi_model_elem_in_pos(FiI_Model_Ptr, &point, 255)) {
            char name[OBJC_TEXT_SIZE];
            if (!elem_name(e, name)) Hux_Verify_Error(kNoElemName);
            dispatch(e, name, element);
        }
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
        int id = atoi(identity);
        for (int i = 0; i < count_of(conns) && !*state_ptr; i++)
            if (item<FiT_Conn>(conns, i)->id == id) *state_ptr = item<FiT_Conn>(conns, i);
    } else if (is(element, "Element ->")) {
        *state_ptr = nullptr;
        for (int i = 0; i < count_of(elems) && !*state_ptr; i++) {
            char name[OBJC_TEXT_SIZE];
            if (!elem_name(item<FiT_Elem>(elems, i), name)) Hux_Verify_Error(kNoElemName);
            else if (strcmp(name, identity) == 0) *state_ptr = item<FiT_Elem>(elems, i);
        }
    }
}

extern "C" void fi_verify_elements_register(const char *tool_name) {
    struct {
        const char *element;
        HuxT_Verify_Proc proc;
        const char *title;
        int pickable;
    } const elements[] = {{"Element ->", fi_verify_function_element, "Elements", 1},
                          {"Connection ->", fi_verify_function_connection, "Connections", 1},
                          {"Clipboard", fi_verify_function_clipboard, "Clipboard", 0},
                          {"Model", fi_verify_function_model, "Filter Model", 0}};
    const char *const options[][3] = {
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
    for (const auto &e : elements)
        Hux_Verify_Element_Register(tool_name, e.element, e.proc, e.title, e.pickable);
    for (const auto &o : options) Hux_Verify_Option_Register(tool_name, o[0], o[1], o[2], 0);
    Hux_Verify_Handler_Register(tool_name, 1, fi_verify_left);
    Hux_Verify_Name_Translator_Register(tool_name, fi_verify_translator_func);
}
