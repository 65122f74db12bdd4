/*
** The printed filter model report "firep": elements with the connections
** that leave them, through the object report of the object editing
** dialogs.
*/
#include <string>

#include "fi_int.h"
#include "zor.h"

namespace {

/* Prints every connection leaving the element; with selected_only just
** the selected ones. */
void leaving_conns_print(FiT_Model *m, const FiT_Elem *e, bool selected_only, int verbose) {
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        if (c->src_elem_id == e->id && (!selected_only || c->selected))
            fi_conn_rep_print(c, m, verbose);
    }
}

/* Each element taken (all, or the selected ones), its leaving connections
** and a blank line; whether any was taken. */
bool elems_print(FiT_Model *m, bool selected_only, int verbose) {
    bool printed = false;
    for (int i = 0; i < m->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        if (selected_only && !e->selected) continue;
        fi_elem_rep_print(e, verbose);
        leaving_conns_print(m, e, selected_only, verbose);
        obj_rep_blank_lines_print(1);
        printed = true;
    }
    return printed;
}

} // namespace

extern "C" void fi_model_rep_print(FiT_Model *m, int verbose) {
    if (obj_rep_open("firep", "Filter Model Report: ", m->name, ZorE_Doc_Header_1,
                     ZorE_Doc_Header_2) != 1)
        return;
    bool printed = elems_print(m, true, verbose);
    /* Selected connections whose source is not in the selection. */
    for (int i = 0; i < m->conn_ll->count; i++) {
        auto *c = static_cast<FiT_Conn *>(m->conn_ll->items[i]);
        FiT_Elem *src = fi_model_elem_from_id(m, c->src_elem_id);
        if (!c->selected || src == nullptr || src->selected) continue;
        fi_conn_rep_print(c, m, verbose);
        printed = true;
    }
    if (!printed) elems_print(m, false, verbose);
    obj_rep_close();
}

extern "C" void fi_elem_rep_print(FiT_Elem *e, int verbose) {
    obj_rep_object_print(e->attr_obj, "filter element", fi_elem_name(e), verbose);
}

extern "C" void fi_conn_rep_print(FiT_Conn *c, FiT_Model *m, int verbose) {
    FiT_Elem *src = fi_model_elem_from_id(m, c->src_elem_id);
    FiT_Elem *dest = fi_model_elem_from_id(m, c->dest_elem_id);
    const char *input = "";
    if (dest && c->dest_index >= 0 && c->dest_index < dest->input_ll->count)
        input = static_cast<FiT_Input_Desc *>(dest->input_ll->items[c->dest_index])->name;
    std::string name = std::string(src ? fi_elem_name(src) : "") + " -> " +
                       (dest ? fi_elem_name(dest) : "") + "." + input;
    obj_rep_object_print(c->attr_obj, "connection", name.c_str(), verbose);
}
