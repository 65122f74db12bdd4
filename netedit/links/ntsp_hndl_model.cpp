/*
** Attribute special handlers of the models of network objects and the
** enumerations of offered values: a model change keeps the model
** references, the icon, documentation and tooltip and the link
** transceivers consistent; the model tests refuse unusable model files;
** the enumerations offer node models, link models and transceivers.
*/
#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "nt_int.h"

namespace {

/* Typed-file kinds of models. */
const int kNodeModelKind = 6;
const int kDerivNodeModelKind = 49;
const int kLinkModelKind = 50;
const int kDerivLinkModelKind = 51;

/* How model-given values are stored: tested, through their handlers, and
** marked modified locally.  They are not marked as set on the object
** (value 8): that mark means the user chose the value, and a value the
** model gave must follow the next model change. */
const int kModelValueMode = ObjC_Set_Test | ObjC_Set_Insert | ObjC_Set_Local;

NtT_Site *site_of(ObjT_Object *obj) { return obj ? static_cast<NtT_Site *>(obj->owner) : nullptr; }
NtT_Link *link_of(ObjT_Object *obj) { return obj ? static_cast<NtT_Link *>(obj->owner) : nullptr; }

const char *value_text(const ObjT_Attr_Value *value) {
    return value && value->text ? value->text : "";
}

bool empty(const char *t) { return !t || !*t; }

/* The icon name of one object kind out of a model's icon names. */
const std::string &icon_for(int kind, const std::string icons[4]) {
    static const std::string none;
    return kind >= 0 && kind < 4 ? icons[kind] : none;
}

/* The icon names of a node model (fixed, mobile, satellite) or link model
** (simplex, duplex, bus, tap); false when the model data does not read. */
bool node_icons(const char *model, std::string icons[4]) {
    char f[OBJC_TEXT_SIZE] = "", mo[OBJC_TEXT_SIZE] = "", sa[OBJC_TEXT_SIZE] = "";
    if (nd_model_data_icon_names_get(model, f, mo, sa, nullptr, nullptr) == -1) return false;
    icons[0] = f, icons[1] = mo, icons[2] = sa, icons[3] = "";
    return true;
}

bool link_icons(const char *model, std::string icons[4]) {
    char s[OBJC_TEXT_SIZE] = "", d[OBJC_TEXT_SIZE] = "", b[OBJC_TEXT_SIZE] = "",
         t[OBJC_TEXT_SIZE] = "";
    if (nt_link_model_data_icon_names_get(model, s, d, b, t, nullptr, nullptr) == -1) return false;
    icons[0] = s, icons[1] = d, icons[2] = b, icons[3] = t;
    return true;
}

/* The common body of the two model tests. */
int model_test(const char *model, int kind, int file_kind, int deriv_kind,
               bool (*icons_get)(const char *, std::string *), const char *unreadable) {
    if (Kel_Tfile_Check(file_kind, model, 0) != 1 && Kel_Tfile_Check(deriv_kind, model, 0) != 1) {
        obj_attr_error_string_set("File is not valid.");
        return -1;
    }
    std::string icons[4];
    if (!icons_get(model, icons)) {
        char msg[OBJC_TEXT_SIZE + 64];
        snprintf(msg, sizeof msg, unreadable, model);
        Hux_Msg(1, msg, nullptr, nullptr);
        return -1;
    }
    return icon_for(kind, icons).empty() ? -1 : 1;
}

/* The three attributes a model change may set, or false when the object
** lacks one of them. */
struct Model_Attrs {
    ObjT_Attr *icon = nullptr;
    ObjT_Attr *doc = nullptr;
    ObjT_Attr *tooltip = nullptr;
};

bool set_by_user(const ObjT_Attr *attr) { return attr && (attr->value.flags & ObjC_Value_Set); }

void model_value_set(ObjT_Object *obj, ObjT_Attr *attr, const char *text) {
    int status = 0;
    obj_attr_value_set_from_text(&status, obj, attr, kModelValueMode, text);
}

/* Sets "doc file" and "tooltip" from a model's data, each unless the user
** set it or the model gives none. */
void doc_tooltip_set(ObjT_Object *obj, const Model_Attrs &a, const char *doc, const char *tooltip) {
    if (!set_by_user(a.doc) && !empty(doc)) model_value_set(obj, a.doc, doc);
    if (!set_by_user(a.tooltip) && !empty(tooltip)) model_value_set(obj, a.tooltip, tooltip);
}

/* A derived model's data through the object library's reader, or null. */
void *deriv_model_data(int kind, const char *name, ObjT_Deriv_Mod_Read_Proc reader) {
    ObjT_Deriv_Mod state;
    obj_deriv_mod_init(&state);
    if (obj_deriv_mod_tfile_read(kind, name, 0, 0, reader, &state, nullptr, 32) == -1)
        return nullptr;
    void *data = state.model_data;
    obj_deriv_mod_reset(&state);
    return data;
}

/* Inserts the attribute's current value in case-insensitive order unless
** the list holds it already (ignoring case), then appends "Edit...". */
void enum_finish(ObjT_Attr *attr, KelT_Textlist *list) {
    char current[OBJC_TEXT_SIZE] = "";
    if (attr && obj_attr_value_get(nullptr, attr, current) == 1 && *current &&
        Kel_Textlist_Line_Find_Case_Insens(list, current) < 0)
        Kel_Textlist_Insert_Ordered(list, current, Kel_String_Order_Case_Insens);
    Kel_Textlist_Append(list, "Edit...");
}

/* Every model file of the two kinds that supports the object kind, sorted
** ignoring case. */

/* The end site of a point-to-point link that a transceiver attribute
** names: the source (end A) for "transmitter" / "transmitter a", the
** destination (end B) for "receiver" / "receiver b" and so on. */
int ptp_end_site(NtT_Link *link, ObjT_Attr *attr, bool transmitter) {
    int src = -1, dest = -1;
    nt_link_end_ids_get(link, &src, &dest);
    if (link && link->type == NtC_Link_Simplex) return transmitter ? src : dest;
    if (link && link->type == NtC_Link_Duplex) {
        char name[OBJC_TEXT_SIZE] = "";
        if (attr) obj_attr_name_get(attr, name);
        bool end_a = strcmp(name, transmitter ? "transmitter a" : "receiver a") == 0;
        return end_a ? src : dest;
    }
    return -1;
}

int tap_site(NtT_Link *link) {
    int src = -1, dest = -1;
    if (link && link->type == NtC_Link_Tap) nt_link_end_ids_get(link, &src, &dest);
    return dest;
}

/* Node kinds' and link kinds' bits of the custom model list query. */
int node_kind_bit(int kind) {
    switch (kind) {
    case NtC_Site_Fixed_Node: return 4;
    case NtC_Site_Mobile_Node: return 8;
    case NtC_Site_Sat_Node: return 16;
    default: return 0;
    }
}

int link_kind_bit(int kind) { return kind >= 0 && kind <= 3 ? 32 << kind : 0; }

} // namespace

/* ========================================================================
** Model tests
*/
extern "C" int ntsp_hndl_model_test(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_model_test");
    NtT_Site *site = site_of(obj);
    return model_test(value_text(value), site ? site->type : -1, kNodeModelKind,
                      kDerivNodeModelKind, node_icons, "Unable to read node model data: %s");
}

extern "C" int ntsp_hndl_link_model_test(ObjT_Object *obj, ObjT_Attr *,
                                         const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_link_model_test");
    NtT_Link *link = link_of(obj);
    return model_test(value_text(value), link ? link->type : -1, kLinkModelKind,
                      kDerivLinkModelKind, link_icons, "Unable to read link model data: %s");
}

/* ========================================================================
** Model references
*/
extern "C" void ntsp_hndl_model_preins(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_model_preins");
    NtT_Model *m = NtI_Model_Ptr;
    void *node_model = nullptr;
    if (!m || yardep_obtain(YarI_Node_Model_Depot, value_text(value), &node_model) != 1) return;
    nt_refs_new_node_reg(m, value_text(value));
    nd_refs_process_get(static_cast<NdT_Model *>(node_model), m->process_refs);
}

extern "C" void ntsp_hndl_link_model_preins(ObjT_Object *, ObjT_Attr *,
                                            const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_link_model_preins");
    NtT_Model *m = NtI_Model_Ptr;
    void *link_model = nullptr;
    if (!m || yardep_obtain(YarI_Link_Model_Depot, value_text(value), &link_model) != 1) return;
    nt_refs_new_link_reg(m, value_text(value));
}

/* ========================================================================
** Model changes
*/
/* The links attached to the node are checked again; a link the new model
** makes inconsistent has its transceivers chosen anew, and one that was
** correct before is not left marked incorrect. */
extern "C" void ntsp_hndl_model_postins(ObjT_Object *obj, ObjT_Attr *,
                                        const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_model_postins");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *site = site_of(obj);
    if (!m || !site) return;
    const char *model = value_text(value);
    Obj_Object_Last_Update_Time_Reset_Recurse(obj);
    nt_object_attr_site_update(m, site, obj, 0);
    if (obj == site->attr_obj) {
        KelT_Ll_Desc *rechoose = Kel_Ll_Create();
        for (int i = 0; rechoose && m->link_list && i < m->link_list->count; i++) {
            auto *link = static_cast<NtT_Link *>(m->link_list->items[i]);
            if (nt_link_node_attached(link, site) != 1 || nt_attr_link_update(m, link, 0) != 1)
                continue;
            bool had_errors = link->cons_errors != nullptr;
            nt_link_consistency_check(m, link);
            if (link->cons_errors) {
                nt_link_trxs_deselect(link);
                Kel_Ll_Append_Tail(rechoose, link);
            }
            if (!had_errors) nt_link_consistency_clear(link);
        }
        while (rechoose && rechoose->count > 0)
            nt_link_trx_rechoose(static_cast<NtT_Link *>(Kel_Ll_Delete_Position(rechoose, 0)), 0);
        Kel_Ll_Destroy(rechoose);
    }
    Model_Attrs a;
    if (obj_attr_obtain_by_name(obj, "icon name", &a.icon) != 1 ||
        obj_attr_obtain_by_name(obj, "doc file", &a.doc) != 1 ||
        obj_attr_obtain_by_name(obj, "tooltip", &a.tooltip) != 1)
        return;
    if (set_by_user(a.icon) && set_by_user(a.doc) && set_by_user(a.tooltip)) return;
    NdT_Model_Data *data = nullptr;
    if (Kel_Tfile_Check(kNodeModelKind, model, 0) != 1)
        data = static_cast<NdT_Model_Data *>(
            deriv_model_data(kDerivNodeModelKind, model, nd_file_model_data_read));
    else nd_model_mdl_data_get(model, &data);
    if (!data) return; /* unreadable: the values stay as they are */
    if (!set_by_user(a.icon)) {
        const char *icon = site->type == NtC_Site_Fixed_Node    ? data->fixed_icon
                           : site->type == NtC_Site_Mobile_Node ? data->mobile_icon
                           : site->type == NtC_Site_Sat_Node    ? data->sat_icon
                                                                : nullptr;
        if (site->type > NtC_Site_Sat_Node)
            Kel_Error_Print(4, KelS_Program_Name,
                            "Unexpected site type for object during post insert of model",
                            "attribute.", nullptr);
        else model_value_set(obj, a.icon, icon ? icon : "");
    }
    doc_tooltip_set(obj, a, data->doc_file, data->tooltip);
    nd_model_data_destroy(data);
}

/* A link whose transceivers the user chose keeps them: neither checked nor
** given the new model's documentation and tooltip. */
extern "C" void ntsp_hndl_link_model_postins(ObjT_Object *obj, ObjT_Attr *,
                                             const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_link_model_postins");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Link *link = link_of(obj);
    if (!m || !link) return;
    const char *model = value_text(value);
    Obj_Object_Last_Update_Time_Reset_Recurse(obj);
    nt_object_attr_link_update(m, link, obj, 0);
    if (obj == link->attr_obj) {
        if (nt_link_trx_modified_local(link) == 1) return;
        bool had_errors = link->cons_errors != nullptr;
        nt_link_consistency_check(m, link);
        if (link->cons_errors) nt_link_trx_rechoose(link, 0);
        if (!had_errors) nt_link_consistency_clear(link);
    }
    Model_Attrs a;
    if (obj_attr_obtain_by_name(obj, "doc file", &a.doc) != 1 ||
        obj_attr_obtain_by_name(obj, "tooltip", &a.tooltip) != 1)
        return;
    if (set_by_user(a.doc) && set_by_user(a.tooltip)) return;
    NtT_Link_Model_Data *data = nullptr;
    if (Kel_Tfile_Check(kLinkModelKind, model, 0) == 1) nt_link_model_data_get(model, &data);
    else
        data = static_cast<NtT_Link_Model_Data *>(
            deriv_model_data(kDerivLinkModelKind, model, nt_link_model_data_file_read));
    if (!data) return;
    doc_tooltip_set(obj, a, data->doc_file, data->tooltip);
    nt_link_model_data_destroy(data);
}

extern "C" int nt_link_trx_modified_local(NtT_Link *link) {
    KEL_FN("nt_link_trx_modified_local");
    static const char *const simplex[] = {"transmitter", "receiver", nullptr};
    static const char *const duplex[] = {"transmitter a", "transmitter b", "receiver a",
                                         "receiver b", nullptr};
    if (!link || !link->attr_obj || link->type == NtC_Link_Bus) return 0;
    for (const char *const *n = link->type == NtC_Link_Duplex ? duplex : simplex; *n; n++) {
        ObjT_Attr *attr = nullptr;
        if (obj_attr_obtain_by_name(link->attr_obj, *n, &attr) == 1 && attr &&
            (attr->value.flags & ObjC_Value_Local))
            return 1;
    }
    return 0;
}

/* ========================================================================
** Model enumerations
*/
extern "C" void nt_site_model_list_append(int site_kind, const KelT_Textlist *names,
                                          KelT_Textlist *out) {
    KEL_FN("nt_site_model_list_append");
    for (int i = 0; names && out && i < names->count; i++) {
        std::string icons[4];
        const char *name = Kel_Textlist_Line_Get(names, i);
        if (node_icons(name, icons) && !icon_for(site_kind, icons).empty())
            Kel_Textlist_Append(out, name);
    }
}

extern "C" void nt_link_model_list_append(int link_kind, const KelT_Textlist *names,
                                          KelT_Textlist *out) {
    KEL_FN("nt_link_model_list_append");
    for (int i = 0; names && out && i < names->count; i++) {
        std::string icons[4];
        const char *name = Kel_Textlist_Line_Get(names, i);
        if (link_icons(name, icons) && !icon_for(link_kind, icons).empty())
            Kel_Textlist_Append(out, name);
    }
}

extern "C" void ntsp_hndl_node_model_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_node_model_enum");
    NtT_Site *site = site_of(obj);
    if (!list) return;
    Kel_Textlist_Lines_Dealloc(list);
    int flags = 2 + (site ? node_kind_bit(site->type) : 0);
    Nt_Cml_Model_List_Query(NtI_Model_Ptr ? NtI_Model_Ptr->keywords : nullptr, flags, list);
    enum_finish(attr, list);
}

extern "C" void ntsp_hndl_link_model_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_link_model_enum");
    NtT_Link *link = link_of(obj);
    if (!list) return;
    Kel_Textlist_Lines_Dealloc(list);
    int flags = 1 + (link ? link_kind_bit(link->type) : 0);
    Nt_Cml_Model_List_Query(NtI_Model_Ptr ? NtI_Model_Ptr->keywords : nullptr, flags, list);
    enum_finish(attr, list);
}

extern "C" void ntsp_hndl_node_model_enum_other(ObjT_Object *obj, ObjT_Attr *,
                                                KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_node_model_enum_other");
    NtT_Site *site = site_of(obj);
    if (!list) return;
    Kel_Textlist_Lines_Dealloc(list);
    nt_model_file_list_append(site ? site->type : -1, kNodeModelKind, kDerivNodeModelKind, list,
                              nt_site_model_list_append);
}

extern "C" void ntsp_hndl_link_model_enum_other(ObjT_Object *obj, ObjT_Attr *,
                                                KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_link_model_enum_other");
    NtT_Link *link = link_of(obj);
    if (!list) return;
    Kel_Textlist_Lines_Dealloc(list);
    nt_model_file_list_append(link ? link->type : -1, kLinkModelKind, kDerivLinkModelKind, list,
                              nt_link_model_list_append);
}

/* Appends to list the model files of the two kinds (a model kind and its
** derived kind) that support the object kind, then sorts the list. */
extern "C" void nt_model_file_list_append(int kind, int file_kind, int deriv_kind,
                                          KelT_Textlist *list, NtT_Model_List_Append append) {
    for (int k : {file_kind, deriv_kind}) {
        KelT_Textlist *names = Kel_Tfile_Name_List(k);
        append(kind, names, list);
        Kel_Textlist_Destroy(names);
    }
    Kel_Textlist_Sort(list, Kel_String_Order_Case_Insens);
}

/* ========================================================================
** Transceiver enumerations
*/
extern "C" int nt_trx_name_non_null(const char *text) {
    return empty(text) || strcmp(text, "NONE") == 0 ? -1 : 1;
}

/* The free transceivers of the module kind at the site, after the link's
** own choice (which no free list holds). */
extern "C" void nt_trx_enum(ObjT_Object *obj, ObjT_Attr *attr, int site_id, int module_kind,
                            KelT_Textlist *list) {
    KEL_FN("nt_trx_enum");
    if (!list) return;
    if (site_id >= 0) nt_trx_name_list_build(site_id, site_id, "", module_kind, list, INT_MAX, 0);
    NtT_Link *link = link_of(obj);
    char name[OBJC_TEXT_SIZE] = "", own[OBJC_TEXT_SIZE] = "";
    if (!attr || !link || obj_attr_name_get(attr, name) != 1) return;
    if (obj_attr_get(nullptr, link->attr_obj, name, own) == 1 && nt_trx_name_non_null(own) == 1)
        Kel_Textlist_Insert_Head(list, own);
}

namespace {
/* The enumeration of a point-to-point link's transceiver: the end site's
** modules of the kind; other link kinds offer nothing. */
void ptp_trx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list, bool transmitter) {
    if (!list) return;
    Kel_Textlist_Lines_Dealloc(list);
    NtT_Link *link = link_of(obj);
    if (link && (link->type == NtC_Link_Simplex || link->type == NtC_Link_Duplex))
        nt_trx_enum(obj, attr, ptp_end_site(link, attr, transmitter),
                    transmitter ? NdC_Module_Pttx : NdC_Module_Ptrx, list);
}

/* A tap's: the tapped node's modules of the kind, then "NONE". */
void tap_trx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list, int module_kind) {
    if (!list) return;
    Kel_Textlist_Lines_Dealloc(list);
    nt_trx_enum(obj, attr, tap_site(link_of(obj)), module_kind, list);
    Kel_Textlist_Append(list, "NONE");
}
} // namespace

extern "C" void ntsp_hndl_pttx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_pttx_enum");
    ptp_trx_enum(obj, attr, list, true);
}

extern "C" void ntsp_hndl_ptrx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_ptrx_enum");
    ptp_trx_enum(obj, attr, list, false);
}

extern "C" void ntsp_hndl_butx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_butx_enum");
    tap_trx_enum(obj, attr, list, NdC_Module_Butx);
}

extern "C" void ntsp_hndl_burx_enum(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("ntsp_hndl_burx_enum");
    tap_trx_enum(obj, attr, list, NdC_Module_Burx);
}
