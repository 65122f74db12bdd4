/*
** This is the object attribute subpackage of the external-tool interface:
** whether an object has an attribute, and reading and setting its value
** (in the form its type asks for), its symbol and its promoted status.
** The values live in the object's attribute object, whose library runs
** the attributes' handlers; this file chooses the object, keeps it current
** and private, chooses the handler mode and marks the model changed.
*/
#include <stdarg.h>

#include <cstring>

#include "ruv_int.h"

namespace {

bool name_is(const char *name, const char *text) {
    return name != nullptr && std::strcmp(name, text) == 0;
}

/* The attribute of the object so named (its own record), or null; the
** lookup's status into *status. */
ObjT_Attr *attr_lookup(ObjT_Object *base, const char *name, int *status) {
    ObjT_Attr *attr = nullptr;
    *status = base != nullptr && name != nullptr ? obj_attr_obtain_by_name(base, name, &attr) : -1;
    return *status == 1 ? attr : nullptr;
}

/* Handler modes of a set: every check and handler for an object in a
** model and for a compound's value; a few handlers for an attribute of a
** loose object that describes its model or counts rows; none otherwise. */
constexpr int kModeAll = 15;
constexpr int kModeLoose = 6;

int set_mode(RuvT_Obj_Handle h, const ObjT_Attr *attr) {
    if (h.obj_type == RuvC_Obj_Type_Comp || ruv_obj_model_is_set(h)) return kModeAll;
    int word = attr->def && attr->def->props ? attr->def->props->class_word : 0;
    return word == AttrC_Class_Model || word == AttrC_Class_Count ? kModeLoose : 0;
}

/* After a change of an object in a model: the model counts as changed. */
void model_changed(RuvT_Obj_Handle h) {
    if (ruv_obj_model_is_set(h)) ruv_model_not_saved(ruv_obj_model(h));
}

/* Copies the lines of a text list into the caller's list (emptied first). */
int lines_out(const KelT_Textlist *from, KelT_Textlist *to) {
    if (to == nullptr) return 0;
    Kel_Textlist_Lines_Dealloc(to);
    for (int i = 0; i < Kel_Textlist_Count(from); i++)
        if (Kel_Textlist_Append(to, Kel_Textlist_Line_Get(from, i)) != 1) return 0;
    return 1;
}

} // namespace

/* ========================================================================
** Shared by every attribute operation
*/
void ruv_obj_attr_update(RuvT_Obj_Handle h) {
    if (h.obj_ptr == nullptr) return;
    if (ruv_obj_type_is_a(h.obj_type, RuvC_Obj_Mtype_Site))
        nt_attr_site_update_core(nullptr, static_cast<NtT_Site *>(h.obj_ptr), 0);
    else if (ruv_obj_type_is_a(h.obj_type, RuvC_Obj_Mtype_Link))
        nt_attr_link_update(nullptr, static_cast<NtT_Link *>(h.obj_ptr), 0);
}

int ruv_obj_for_attr_op_prepare(RuvT_Obj_Handle obj_hndl, const char *attr_name) {
    if (obj_hndl.obj_type == RuvC_Obj_Type_Invalid) {
        ruv_error(2, RuvC_Pkg_Object, "invalid ruv object handle type");
        return 0;
    }
    if (!ruv_hndl_check(obj_hndl, RuvC_Pkg_Object)) return 0;
    /* Reading or changing an attribute of a compound value may change its
    ** rows (its count, or brought up to date). */
    ruv_hndl_rows_changed(obj_hndl);
    /* The name and the model of a site or link are its own: reading them
    ** needs no refresh. */
    if (!name_is(attr_name, "model") && !name_is(attr_name, "name")) ruv_obj_attr_update(obj_hndl);
    return 1;
}

/* ========================================================================
** Exported operations
*/
int Ruv_Obj_Attr_Exists(RuvT_Obj_Handle obj_hndl, const char *attr_name) {
    KEL_FN("Ruv_Obj_Attr_Exists");
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return 0;
    int status = -1;
    return attr_lookup(ruv_obj_base_ptr_get(obj_hndl), attr_name, &status) != nullptr ? 1 : 0;
}

int Ruv_Obj_Attr_Get(RuvT_Obj_Handle obj_hndl, const char *attr_name, void *value) {
    KEL_FN("Ruv_Obj_Attr_Get");
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return 0;
    ObjT_Object *base = ruv_obj_base_ptr_get(obj_hndl);
    int status = -1;
    ObjT_Attr *attr = attr_lookup(base, attr_name, &status);
    if (attr == nullptr) return ruv_kel_status_convert(status);
    if (value == nullptr) return 0;
    int type = attr->def && attr->def->props ? attr->def->props->type : -1;
    if (type == AttrC_Compound) {
        obj_comp_attr_update(attr);
        ObjT_Object *comp = nullptr;
        if (obj_attr_get(&status, base, attr_name, &comp) != 1 || comp == nullptr)
            return ruv_kel_status_convert(status);
        /* The tool gets a copy of its own, rows and all. */
        ObjT_Object *own = obj_object_private_make(comp);
        if (own == nullptr || obj_comp_attr_subobjects_private_make(own) != 1) {
            if (own != comp) obj_object_destroy(own);
            return 0;
        }
        RuvT_Obj_Handle given{own, obj_hndl.mdl_ptr, obj_hndl.mdl_type, RuvC_Obj_Type_Comp};
        ruv_hndl_object_note(given);
        *static_cast<RuvT_Obj_Handle *>(value) = given;
        return 1;
    }
    if (type == AttrC_Text_List) {
        KelT_Textlist *lines = nullptr;
        if (obj_attr_get(&status, base, attr_name, &lines) != 1)
            return ruv_kel_status_convert(status);
        return lines_out(lines, static_cast<KelT_Textlist *>(value));
    }
    obj_attr_found_get(&status, base, attr_name, attr, value);
    return ruv_kel_status_convert(status);
}

int ruv_obj_attr_checked_set_va(RuvT_Obj_Handle obj_hndl, const char *attr_name, va_list args) {
    /* A change never reaches an object that shares the attribute object. */
    ObjT_Object *base = ruv_obj_base_ptr_get(obj_hndl);
    ObjT_Object *own = obj_object_private_make(base);
    if (own != base && own != nullptr) ruv_obj_base_ptr_set(obj_hndl, own);
    base = own;
    int status = -1;
    ObjT_Attr *attr = attr_lookup(base, attr_name, &status);
    if (attr == nullptr) return ruv_kel_status_convert(status);
    int mode = set_mode(obj_hndl, attr);
    if (attr->def && attr->def->props && attr->def->props->type == AttrC_Compound) {
        RuvT_Obj_Handle comp = va_arg(args, RuvT_Obj_Handle);
        if (comp.obj_type != RuvC_Obj_Type_Comp) return 0; /* nothing set, quietly */
        if (!ruv_hndl_check(comp, RuvC_Pkg_Object)) return 0;
        obj_attr_set(&status, base, attr_name, mode, static_cast<ObjT_Object *>(comp.obj_ptr));
    } else {
        obj_attr_found_set_va(&status, base, attr_name, attr, mode, args);
    }
    int result = ruv_kel_status_convert(status);
    /* Whether or not the value was taken, the model counts as changed and
    ** the attribute as set through the interface. */
    model_changed(obj_hndl);
    obj_attr_assigned_intended(attr);
    return result;
}

int ruv_obj_attr_checked_set(RuvT_Obj_Handle obj_hndl, const char *attr_name, ...) {
    va_list args;
    va_start(args, attr_name);
    int result = ruv_obj_attr_checked_set_va(obj_hndl, attr_name, args);
    va_end(args);
    return result;
}

int ruv_obj_checked_name_get(RuvT_Obj_Handle obj_hndl, char *name) {
    int status = -1;
    ObjT_Object *base = ruv_obj_base_ptr_get(obj_hndl);
    ObjT_Attr *attr = attr_lookup(base, "name", &status);
    if (attr == nullptr) return ruv_kel_status_convert(status);
    obj_attr_found_get(&status, base, "name", attr, name);
    return ruv_kel_status_convert(status);
}

int Ruv_Obj_Attr_Set(RuvT_Obj_Handle obj_hndl, const char *attr_name, ...) {
    KEL_FN("Ruv_Obj_Attr_Set");
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return 0;
    va_list args;
    va_start(args, attr_name);
    int result = ruv_obj_attr_checked_set_va(obj_hndl, attr_name, args);
    va_end(args);
    return result;
}

int Ruv_Obj_Attr_Symbol_Set(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                            const char *symbol_name) {
    KEL_FN("Ruv_Obj_Attr_Symbol_Set");
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return 0;
    ObjT_Object *base = ruv_obj_base_ptr_get(obj_hndl);
    int status = -1;
    if (base != nullptr) obj_attr_set_from_symbol_raw(&status, base, attr_name, symbol_name);
    if (!ruv_kel_status_convert(status)) return 0;
    ObjT_Attr *attr = attr_lookup(base, attr_name, &status);
    if (attr == nullptr) return 0;
    if (!obj_attr_value_is_symbolic(attr)) return 0; /* the value set stays */
    model_changed(obj_hndl);
    obj_attr_assigned_intended(attr);
    return 1;
}

int Ruv_Obj_Attr_Symbol_Get(RuvT_Obj_Handle obj_hndl, const char *attr_name, char *symbol_name) {
    KEL_FN("Ruv_Obj_Attr_Symbol_Get");
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return 0;
    int status = -1;
    ObjT_Attr *attr = attr_lookup(ruv_obj_base_ptr_get(obj_hndl), attr_name, &status);
    if (attr == nullptr) return ruv_kel_status_convert(status);
    if (obj_hndl.obj_type == RuvC_Obj_Type_Comp) obj_comp_attr_update(attr);
    obj_attr_value_get_symbol(&status, attr, symbol_name);
    return ruv_kel_status_convert(status);
}

int Ruv_Obj_Attr_Promoted_Status_Get(RuvT_Obj_Handle obj_hndl, const char *attr_name) {
    KEL_FN("Ruv_Obj_Attr_Promoted_Status_Get");
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return 0;
    int status = -1;
    ObjT_Attr *attr = attr_lookup(ruv_obj_base_ptr_get(obj_hndl), attr_name, &status);
    if (attr == nullptr) return 0;
    return attr->value.flags & ObjC_Value_Promoted ? 1 : 0;
}

int Ruv_Obj_Attr_Promoted_Status_Set(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                                     int promoted) {
    KEL_FN("Ruv_Obj_Attr_Promoted_Status_Set");
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return 0;
    int status = -1;
    ObjT_Attr *attr = attr_lookup(ruv_obj_base_ptr_get(obj_hndl), attr_name, &status);
    if (attr == nullptr) return ruv_kel_status_convert(status);
    /* The status word: 1 promoted, 2 explicitly not promoted. */
    if (promoted) attr->value.flags = (attr->value.flags | ObjC_Value_Promoted) & ~ObjC_Value_Own;
    else attr->value.flags = (attr->value.flags & ~ObjC_Value_Promoted) | ObjC_Value_Own;
    model_changed(obj_hndl);
    return 1;
}
