/*
** Output of the current node model: the printable report (header, model
** and interface attributes, then the selected objects, or every object
** when none is selected), the page print cover, the graphic print of the
** canvas and the generation of model access source code.
*/
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "bim.h"
#include "cavo.h"
#include "nd_int.h"
#include "zor.h"

namespace {

/* The display names of module kinds and connection types live in the
** attribute definition tables, which the host loads beside this library
** (they link it, so it cannot link them): found by name, and the kind's
** number stands in when they are not loaded. */
const char *kind_name(const char *table, int kind, int count, char *fallback, size_t size) {
    // RTLD_DEFAULT searches the objects already loaded, so the pointer is null when none of them
    // exports the table. The range test comes before the index: kind 3 with a count of 3 is never
    // looked up and gives "kind 3", and so does a null entry for its own number. The fallback
    // result points into the caller's buffer, which therefore has to outlive the returned pointer.
    auto *names = static_cast<const char *const *>(dlsym(RTLD_DEFAULT, table));
    if (names && kind >= 0 && kind < count && names[kind]) return names[kind];
    snprintf(fallback, size, "kind %d", kind);
    return fallback;
}

std::string name_of(ObjT_Object *obj) {
    // Starting from an empty string gives a nameless object an empty name if the getter writes
    // nothing. The return makes a std::string copy, so the result does not depend on this stack
    // buffer.
    char text[OBJC_TEXT_SIZE] = "";
    nd_object_name_get(obj, text);
    return text;
}

NdT_Module *module_at(NdT_Model *model, int i) {
    return static_cast<NdT_Module *>(model->modules->items[i]);
}

NdT_Connection *conn_at(NdT_Model *model, int i) {
    return static_cast<NdT_Connection *>(model->connections->items[i]);
}

// A null list counts as zero, which lets the loops below run over a missing list without reaching
// its items.
int count_of(KelT_Ll_Desc *list) { return list ? list->count : 0; }

/* Each connection leaving the module, the selected ones only when
** selected_only. */
void connections_leaving_print(NdT_Model *model, NdT_Module *module, bool selected_only) {
    for (int k = 0; k < count_of(model->connections); k++) {
        // A connection is matched by its source end alone, so one that joins two printed modules
        // appears under the first end only and not twice.
        NdT_Connection *c = conn_at(model, k);
        if (c->src_module_id == module->id && (!selected_only || c->select_info == -2))
            nd_connection_print_rep(c, ZorE_Verbose_Report);
    }
}

void interface_attrs_print(NdT_Model *model) {
    KelT_Ll_Desc *promoted = nullptr;
    // The call hands back two lists, the definitions and the promoted ones. Both go to the
    // matching free function at the end, also when no definitions were returned.
    KelT_Ll_Desc *defs = nd_intf_attr_defs(model, &promoted);
    if (defs) {
        // The rows are worked out against a copy of the model's interface descriptions. The copy
        // is destroyed below, while the model keeps its own list.
        KelT_Ll_Desc *idescs = obj_attr_idlist_copy(model->intf_descs);
        KelT_Ll_Desc *rows = Kel_Ll_Create();
        // A result of zero rows prints nothing, so the report has no heading over an empty table.
        // The rows are put in order before they are printed.
        if (rows && obj_attrdlist_idlist_apply(defs, idescs, rows) > 0) {
            obj_attr_def_order(rows);
            obj_rep_adef_list_print(rows, idescs, model->assignments, 0,
                                    "Node Model Interface Attributes");
        }
        obj_attrdlist_destroy(rows);
        obj_attr_idlist_destroy(idescs);
    }
    nd_intf_attr_defs_free(defs, promoted);
}

} // namespace

extern "C" void nd_module_print_rep(NdT_Module *mptr, int verbose_report) {
    // Room for the longest number text: "kind -2147483648" takes 16 characters and the terminator.
    // The buffer has to live until the print call returns, because kind_name may return a pointer
    // into it.
    char fallback[32];
    std::string name = name_of(mptr->attr_obj);
    obj_rep_object_print(mptr->attr_obj,
                         kind_name("NdI_Module_Name_Table", mptr->type, NDC_MODULE_KIND_COUNT,
                                   fallback, sizeof fallback),
                         name.c_str(), verbose_report);
}

extern "C" void nd_connection_print_rep(NdT_Connection *cptr, int verbose_report) {
    // The end ids are looked up in the current model, not in one passed by the caller, so the
    // connection has to belong to it. An end that is not found is printed with an empty name.
    NdT_Module *src = nd_module_id_to_ptr(NdI_Model_Ptr, cptr->src_module_id);
    NdT_Module *dest = nd_module_id_to_ptr(NdI_Model_Ptr, cptr->dest_module_id);
    std::string src_name = src ? name_of(src->attr_obj) : "";
    std::string dest_name = dest ? name_of(dest->attr_obj) : "";
    std::string text; /* built whole: a long module or stream name is never cut */
    if (cptr->type == NdC_Conn_Assoc) {
        text = src_name + " <--> " + dest_name;
    } else {
        // Any type that is neither an association nor a stream reads the statistic attributes.
        // With source "a" holding "s0" and destination "b" holding "s1" the text becomes "a [s0]
        // -> b [s1]".
        bool stream = cptr->type == NdC_Conn_Stream;
        char src_end[OBJC_TEXT_SIZE] = "", dest_end[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, cptr->attr_obj, stream ? "src stream" : "src stat", src_end);
        obj_attr_get(nullptr, cptr->attr_obj, stream ? "dest stream" : "dest stat", dest_end);
        text = src_name + " [" + src_end + "] -> " + dest_name + " [" + dest_end + "]";
    }
    char fallback[32];
    obj_rep_object_print(cptr->attr_obj,
                         kind_name("NdI_Connection_Name_Table", cptr->type, 3, fallback,
                                   sizeof fallback),
                         text.c_str(), verbose_report);
}

extern "C" int nd_print_rep(void) {
    KEL_FN("nd_print_rep");
    NdT_Model *model = NdI_Model_Ptr;
    // The test for a model comes first, so the name is read only from an existing one. No model
    // and a report that cannot be opened end alike: the button is restored and -1 returned, with
    // nothing to close.
    if (!model || obj_rep_open("ndrep", "Node Model Report: ", model->name, ZorE_Doc_Header_1,
                               ZorE_Doc_Header_2) == -1) {
        Hux_Restore_Button();
        return -1;
    }
    KelT_Textlist *types = Kel_Textlist_Create();
    KelT_Textlist *icons = Kel_Textlist_Create();
    const NdT_Model_Data &d = model->node_type_icons;
    const char *type_names[] = {"fixed", "mobile", "satellite"};
    const char *icon_names[] = {d.fixed_icon, d.mobile_icon, d.sat_icon};
    // The two lists are parallel: entry i of one belongs to entry i of the other. A missing icon
    // name is therefore added as an empty string and not left out, which would shift the later
    // icons to the wrong type. If either list could not be created, nothing is added.
    for (int i = 0; types && icons && i < 3; i++) {
        Kel_Textlist_Append(types, type_names[i]);
        Kel_Textlist_Append(icons, icon_names[i] ? icon_names[i] : "");
    }
    obj_rep_model_header_print(model->comments, model->keywords, types, icons, "Node ");
    Kel_Textlist_Destroy(types);
    Kel_Textlist_Destroy(icons);
    if (count_of(model->model_attrs) > 0)
        obj_rep_adef_list_print(model->model_attrs, nullptr, nullptr, 0, "Node Model Attributes");
    interface_attrs_print(model);

    int printed = 0;
    // First pass: the selected modules, each followed by its selected outgoing connections.
    for (int i = 0; i < count_of(model->modules); i++) {
        NdT_Module *module = module_at(model, i);
        if (module->select_info != -2) continue;
        nd_module_print_rep(module, ZorE_Verbose_Report);
        connections_leaving_print(model, module, true);
        obj_rep_blank_lines_print(1);
        printed++;
    }
    // Second pass: selected connections that the first pass could not reach, because their source
    // module is unselected or not found. With only A selected as a module, a selected A to B was
    // printed under A, and a selected B to A is printed here.
    for (int k = 0; k < count_of(model->connections); k++) {
        NdT_Connection *c = conn_at(model, k);
        NdT_Module *src = nd_module_id_to_ptr(model, c->src_module_id);
        if (c->select_info == -2 && (!src || src->select_info != -2)) {
            nd_connection_print_rep(c, ZorE_Verbose_Report);
            printed++;
        }
    }
    // The count stays zero only when no module and no connection is selected; selected annotations
    // do not count. The loop leaves the count alone, so it then covers the whole list of modules
    // with every connection leaving them.
    for (int i = 0; printed == 0 && i < count_of(model->modules); i++) {
        nd_module_print_rep(module_at(model, i), ZorE_Verbose_Report);
        connections_leaving_print(model, module_at(model, i), false);
        obj_rep_blank_lines_print(1);
    }
    obj_rep_close();
    Hux_Restore_Button();
    return 1;
}

EDS_PRINT_COVER(nd)

namespace {
// Handed to eds_graphic_print as a function without arguments, so it takes the model and the
// origin from the globals and checks the model itself.
void nd_curmod_draw(void) {
    if (NdI_Model_Ptr) nd_model_draw(NdI_Model_Ptr, &NdI_Org);
}
} // namespace

extern "C" void nd_print_gr(void) {
    KEL_FN("nd_print_gr");
    if (!NdI_Model_Ptr) return;
    eds_graphic_print("ndgfx", "Node Model Graphic: %s", NdI_Model_Ptr->name, nd_curmod_draw);
}

extern "C" void nd_bim_code_gen(void) {
    KEL_FN("nd_bim_code_gen");
    NdT_Model *model = NdI_Model_Ptr;
    if (!model) return;
    Bim_Init(2, 0, 0);
    eds_bim_code_gen(bim_nd_model_to_db(model), model->name, ".zor.c");
}
