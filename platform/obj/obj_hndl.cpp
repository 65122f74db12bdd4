/*
** The default attribute handlers that the attribute tables name: value
** tests, insert hooks, compound row counts, presentation, recalculation
** and information.
*/
#include <cstring>

#include "obj_internal.h"

using namespace obj;

namespace {

/* The candidate as a number, by the attribute's value kind; false when it
** carries no number. */
bool candidate_number(const ObjT_Attr *attr, const ObjT_Attr_Value *value, double *out) {
    if (attr == nullptr || value == nullptr) return false;
    switch (def_value_kind(attr->def)) {
    case 'i': *out = value->ival; return true;
    case 'd': *out = value->dval; return true;
    default: return false;
    }
}

/* The one test behind the number tests: accepts v > 0 (or >= 0 with
** zero_ok); an unspecified double passes unless unspec_ok is false. */
int number_test(const ObjT_Attr *attr, const ObjT_Attr_Value *value, bool zero_ok, bool unspec_ok,
                bool integer, const char *refusal) {
    double v = 0;
    if (!candidate_number(attr, value, &v)) {
        obj_attr_error_string_set(refusal);
        return -1;
    }
    if (!integer && v == ObjC_Unspec_Dbl)
        return unspec_ok ? 1 : (obj_attr_error_string_set(refusal), -1);
    if (v > 0 || (zero_ok && v == 0)) return 1;
    obj_attr_error_string_set(refusal);
    return -1;
}

} // namespace

extern "C" {

int obj_hndl_null_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_null_test");
    (void)obj;
    (void)attr;
    (void)value;
    return 1;
}

int obj_hndl_string_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_string_test");
    (void)obj;
    (void)attr;
    if (value == nullptr || value->text == nullptr) {
        obj_attr_error_string_set("A text value is required.");
        return -1;
    }
    if (std::strlen(value->text) >= OBJC_TEXT_SIZE) {
        obj_attr_error_string_set("Text may hold at most 511 characters.");
        return -1;
    }
    for (const char *p = value->text; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f) {
            obj_attr_error_string_set("Text may not hold control characters.");
            return -1;
        }
    return 1;
}

int obj_hndl_ipos_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_ipos_test");
    (void)obj;
    return number_test(attr, value, false, false, true, "Value must be a positive integer.");
}

int obj_hndl_iposeq_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_iposeq_test");
    (void)obj;
    return number_test(attr, value, true, false, true, "Value must be zero or a positive integer.");
}

int obj_hndl_dpos_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_dpos_test");
    (void)obj;
    return number_test(attr, value, false, true, false, "Value must be a positive number.");
}

int obj_hndl_dposeq_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_dposeq_test");
    (void)obj;
    return number_test(attr, value, true, true, false, "Value must be zero or a positive number.");
}

int obj_hndl_dpos_no_unspec_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_dpos_no_unspec_test");
    (void)obj;
    return number_test(attr, value, false, false, false,
                       "Value must be a positive number; it may not be left unspecified.");
}

/* The default insert handlers have nothing to do: the store itself is the
** library's.  They exist so that every slot names a procedure. */
void obj_hndl_pre_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_pre_insert");
    (void)obj;
    (void)attr;
    (void)value;
}

void obj_hndl_post_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_post_insert");
    (void)obj;
    (void)attr;
    (void)value;
}

void obj_comp_attr_post_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_comp_attr_post_insert");
    (void)obj;
    (void)value;
    obj_comp_attr_update(attr);
}

void obj_hndl_count_post_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    KEL_FN("obj_hndl_count_post_insert");
    (void)attr;
    (void)value;
    /* The store has already matched the rows; this keeps them so when the
    ** handler is called on its own. */
    if (obj != nullptr && obj->parent != nullptr) comp_rows_sync(obj);
}

void obj_hndl_present(ObjT_Object *obj, const ObjT_Attr_Value *value, const AttrT_Def *def,
                      char *out) {
    KEL_FN("obj_hndl_present");
    (void)obj;
    obj_attr_value_present(value, def, out);
}

int obj_hndl_recalc(ObjT_Object *obj, ObjT_Attr *attr) {
    KEL_FN("obj_hndl_recalc");
    (void)obj;
    (void)attr;
    return 1; /* built-in values are never derived */
}

void obj_hndl_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list) {
    KEL_FN("obj_hndl_info");
    (void)obj;
    if (attr == nullptr || attr->def == nullptr || attr->def->sdef == nullptr || list == nullptr)
        return;
    for (const char *line : attr->def->sdef->help_lines)
        if (line != nullptr) Kel_Textlist_Append(list, line);
}

} // extern "C"
