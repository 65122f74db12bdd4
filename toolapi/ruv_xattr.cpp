/*
** This is the extended attribute subpackage: a tool takes the
** description of an attribute of an object as an attribute-description
** model, reads and changes it (type, comments and default, range, symbol
** map, a compound's parts and its default compound object), stores it
** back into a user attribute of an object, adds a new attribute with it,
** removes an attribute, and loads a public description by name.
**
** Values cross the interface in the form of the description's type (the
** table in ruv.h).  Everything handed to the tool is the tool's; what the
** tool passes in is copied.  Every change made through a handle makes a
** public reference private first thing after, so that the stored public
** description and the cache of them change only through Ruv_Model_Write.
*/
#include <cmath>
#include <math.h>
#include <stdarg.h>
#include <string.h>

#include <vector>

#include "ruv_int.h"

namespace {

const char *const Pkg = RuvC_Pkg_Ext_Attr;

ObjT_Attr_Props_Ref *ref_of(RuvT_Model_Handle h) {
    return static_cast<ObjT_Attr_Props_Ref *>(h.mdl_ptr);
}

/* The description of a handle, or null after "invalid model type". */
ObjT_Attr_Props *desc_of(RuvT_Model_Handle h) {
    if (h.mdl_type != RuvC_Model_Attr_Desc || h.mdl_ptr == nullptr ||
        ref_of(h)->desc == nullptr) {
        ruv_error(2, Pkg, "invalid model type");
        return nullptr;
    }
    return ref_of(h)->desc;
}

void public_to_private(RuvT_Model_Handle h) {
    if (obj_attr_props_ref_is_public(ref_of(h))) obj_attr_props_ref_mk_private(ref_of(h));
}

/* The interface type of a description (7 after a message for a type the
** interface has none for). */
int ruv_type_of(const ObjT_Attr_Props *p) { return ruv_obj_attr_type_convert(p->type); }

bool numeric(int ruv_type) {
    return ruv_type == RuvC_Attr_Type_Int || ruv_type == RuvC_Attr_Type_Double;
}

/* A text list's copy: each line copied from the head.  Null, after a
** message, when a line cannot be copied. */
KelT_Textlist *ruv_tlist_copy(const KelT_Textlist *src) {
    KelT_Textlist *copy = Kel_Textlist_Create();
    for (int i = 0; copy != nullptr && src != nullptr && i < Kel_Textlist_Count(src); i++)
        if (Kel_Textlist_Append(copy, Kel_Textlist_Line_Get(src, i)) != 1) {
            Kel_Textlist_Destroy(copy);
            copy = nullptr;
        }
    if (copy == nullptr) ruv_error(3, Pkg, "unable to copy string");
    return copy;
}

/* The tool's list emptied (each line released), then given copies of the
** lines. */
void tlist_fill(KelT_Textlist *dst, const KelT_Textlist *src) {
    Kel_Textlist_Lines_Dealloc(dst);
    KelT_Textlist *copy = ruv_tlist_copy(src);
    if (copy == nullptr) return;
    Kel_Textlist_Transfer(dst, copy);
    Kel_Textlist_Destroy(copy);
}

/* The value of the symbol-map entry whose name the symbolic value holds
** (first match, exact), or null. */
const ObjT_Attr_Value *ruv_attr_val_lookup(const ObjT_Attr_Props *p, const char *symbol) {
    for (int i = 0; symbol && p->symbols && p->symbol_values && i < p->symbol_count; i++)
        if (p->symbols[i] && strcmp(p->symbols[i], symbol) == 0) return &p->symbol_values[i];
    return nullptr;
}

/* The number of a bound that names a symbol: that of the first entry of
** the map of that name (every number of a map is its value's dval; in a
** map without values the i-th symbol stands for i); false when no entry
** has the name. */
bool ruv_bound_lookup(const ObjT_Attr_Props *p, const char *symbol, double *number) {
    for (int i = 0; symbol && p->symbols && i < p->symbol_count; i++)
        if (p->symbols[i] && strcmp(p->symbols[i], symbol) == 0) {
            *number = p->symbol_values ? p->symbol_values[i].dval : double(i);
            return true;
        }
    return false;
}

/* The value to read for a default or a symbol value: itself, or the
** value of the symbol it names; null when it names none. */
const ObjT_Attr_Value *resolved(const ObjT_Attr_Props *p, const ObjT_Attr_Value *v) {
    return obj_value_is_symbolic(v, p) ? ruv_attr_val_lookup(p, v->text) : v;
}

/* The compound object of a Comp handle the tool passes, or null when the
** handle's type is not Comp (or below it) or the handle names no compound
** value the tool holds (after the message). */
const ObjT_Object *comp_of(RuvT_Obj_Handle h) {
    if (!ruv_obj_type_is_a(h.obj_type, RuvC_Obj_Type_Comp) || !ruv_hndl_check(h, Pkg)) return nullptr;
    return static_cast<ObjT_Object *>(h.obj_ptr);
}

/* A compound object of the description's parts holding the values of
** src's attributes of the same names (the description's default or a
** symbol's value is of its own shape), or null after a message. */
ObjT_Object *comp_value_of(const ObjT_Attr_Props_Ref *ref, const ObjT_Object *src) {
    ObjT_Object *made = obj_comp_attr_value_create_from_props(ref);
    if (made == nullptr || obj_comp_values_copy(made, src) != 1) {
        obj_object_destroy(made);
        ruv_error(2, Pkg, "out of memory");
        return nullptr;
    }
    return made;
}

/* The tool's copy of a compound value of the description (its default
** when value is null, made anew when the description has none): a copy
** standing on copies of the description's count and list definitions, so
** that it outlives the description; null after a message. */
ObjT_Object *comp_copy_for_tool(const ObjT_Attr_Props_Ref *ref, const ObjT_Object *value) {
    ObjT_Object *made = value ? nullptr : obj_comp_attr_value_create_from_props(ref);
    const ObjT_Object *src = value ? value : made;
    ObjT_Object *copy = nullptr;
    bool ok = src != nullptr && obj_object_copy(src, &copy, nullptr) == 1;
    obj_object_destroy(made);
    if (ok && !obj_comp_adef_owned(copy)) {
        AttrT_Def *pair = obj_comp_adef_create(copy);
        ok = pair != nullptr && obj_attr_def_copy(&pair[0], &ref->comp_defs[0], 1) == 1 &&
             obj_attr_def_copy(&pair[1], &ref->comp_defs[1], 1) == 1;
    }
    if (!ok) {
        obj_object_destroy(copy);
        ruv_error(2, Pkg, "out of memory");
        return nullptr;
    }
    return copy;
}

/* A stored description's compound values come as their rows' file form
** (docs/attr-desc-file.md): made into objects of the parts once read. */
void comp_file_forms_bind(ObjT_Attr_Props_Ref *ref) {
    ObjT_Attr_Props *p = ref->desc;
    if (p->type != AttrC_Compound || ref->comp_defs == nullptr) return;
    AttrT_Def parts{};
    parts.props = p;
    parts.comp_defs = ref->comp_defs;
    parts.comp_count = ref->comp_count;
    auto bind = [&](ObjT_Attr_Value &v) {
        if (v.object == nullptr && v.text != nullptr && obj_value_compound_bind(&parts, &v, nullptr) != 1)
            ruv_error(2, Pkg, "the compound value cannot be read");
    };
    bind(p->value);
    for (int i = 0; p->symbol_values && i < p->symbol_count; i++) bind(p->symbol_values[i]);
}

/* The handle of a compound object given to the tool. */
RuvT_Obj_Handle comp_handle(ObjT_Object *comp) {
    if (comp == nullptr) return ruv_obj_invalid();
    RuvT_Obj_Handle h{comp, nullptr, RuvC_Model_None, RuvC_Obj_Type_Comp};
    ruv_hndl_object_note(h);
    return h;
}

/* A value from a symbol-map element (the form of the type), into v. */
bool val_buf_to_val_copy(int ruv_type, const void *elem, ObjT_Attr_Value *v, int obj_type,
                         const ObjT_Attr_Props_Ref *ref) {
    v->type = obj_type;
    v->flags = ObjC_Value_Own;
    switch (ruv_type) {
    case RuvC_Attr_Type_Int:
    case RuvC_Attr_Type_Toggle:
        if (elem == nullptr) return false;
        v->ival = *static_cast<const int *>(elem);
        v->dval = v->ival;
        return true;
    case RuvC_Attr_Type_Double:
        if (elem == nullptr) return false;
        v->dval = *static_cast<const double *>(elem);
        return true;
    case RuvC_Attr_Type_String:
    case RuvC_Attr_Type_Tfile:
        if (elem == nullptr || Kel_Str_Dyn_Replace(&v->text, static_cast<const char *>(elem)) != 1) {
            ruv_error(2, Pkg, "unable to copy string");
            return false;
        }
        return true;
    case RuvC_Attr_Type_Tlist:
        Kel_Textlist_Destroy(v->lines);
        v->lines = ruv_tlist_copy(static_cast<const KelT_Textlist *>(elem));
        return v->lines != nullptr;
    case RuvC_Attr_Type_Comp: {
        const ObjT_Object *src = elem ? comp_of(*static_cast<const RuvT_Obj_Handle *>(elem)) : nullptr;
        if (src == nullptr) {
            ruv_error(2, Pkg,
                      "setting the default value of a compound attribute requires an ruv "
                      "compound object to be passed in");
            return false;
        }
        v->object = comp_value_of(ref, src);
        return v->object != nullptr;
    }
    default: return false;
    }
}

/* A new element of the type's form holding the value, or null after a
** message. */
void *val_to_new_elem(int ruv_type, const ObjT_Attr_Value *v, const ObjT_Attr_Props_Ref *ref) {
    switch (ruv_type) {
    case RuvC_Attr_Type_Int:
    case RuvC_Attr_Type_Toggle: {
        auto *i = static_cast<int *>(Kel_Alloc_Memory(sizeof(int)));
        if (i) *i = v->ival;
        else ruv_error(2, Pkg, "out of memory");
        return i;
    }
    case RuvC_Attr_Type_Double: {
        auto *d = static_cast<double *>(Kel_Alloc_Memory(sizeof(double)));
        if (d) *d = v->dval;
        else ruv_error(2, Pkg, "out of memory");
        return d;
    }
    case RuvC_Attr_Type_String:
    case RuvC_Attr_Type_Tfile: {
        char *t = nullptr;
        if (Kel_Str_Dyn_Replace(&t, v->text ? v->text : "") != 1) ruv_error(2, Pkg, "unable to copy string");
        return t;
    }
    case RuvC_Attr_Type_Tlist: return ruv_tlist_copy(v->lines);
    case RuvC_Attr_Type_Comp: {
        auto *h = static_cast<RuvT_Obj_Handle *>(Kel_Alloc_Memory(sizeof(RuvT_Obj_Handle)));
        if (h == nullptr) {
            ruv_error(2, Pkg, "out of memory");
            return nullptr;
        }
        ObjT_Object *copy = v->object ? comp_copy_for_tool(ref, v->object) : nullptr;
        if (copy == nullptr) {
            Kel_Free_Memory(h);
            return nullptr;
        }
        *h = comp_handle(copy);
        return h;
    }
    default: return nullptr;
    }
}

/* The attribute of an object, after the preparation of an attribute
** operation; null after its message (or quietly for none of that name). */
ObjT_Attr *attr_of(RuvT_Obj_Handle obj_hndl, const char *attr_name, int *status) {
    *status = -1;
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return nullptr;
    ObjT_Object *base = ruv_obj_base_ptr_get(obj_hndl);
    if (base == nullptr) {
        ruv_error(2, Pkg, "cannot get base object pointer");
        return nullptr;
    }
    ObjT_Attr *attr = nullptr;
    *status = obj_attr_obtain_by_name(base, attr_name, &attr);
    return *status == 1 ? attr : nullptr;
}

} // namespace

/* ========================================================================
** Descriptions of attributes of objects
*/
RuvT_Model_Handle Ruv_Obj_Attr_Desc_Get(RuvT_Obj_Handle obj_hndl, const char *attr_name) {
    KEL_FN("Ruv_Obj_Attr_Desc_Get");
    int status;
    ObjT_Attr *attr = attr_of(obj_hndl, attr_name, &status);
    if (attr == nullptr) return ruv_model_invalid();
    ObjT_Attr_Props_Ref *copy = obj_attr_def_props_ref_copy(attr->def);
    if (copy == nullptr) return ruv_model_invalid();
    return {copy, RuvC_Model_Attr_Desc};
}

int Ruv_Obj_Extended_Attr_Desc_Set(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                                   RuvT_Model_Handle attr_desc_hndl) {
    KEL_FN("Ruv_Obj_Extended_Attr_Desc_Set");
    int status;
    ObjT_Attr *attr = attr_of(obj_hndl, attr_name, &status);
    if (attr == nullptr) return status == -1 ? 0 : ruv_kel_status_convert(status);
    if (desc_of(attr_desc_hndl) == nullptr) return 0;
    if (obj_attr_props_ref_transfer(ref_of(attr_desc_hndl), attr->def) != 1) return 0;
    /* The attribute holds the new description's default, of its type. */
    obj_attr_value_reset(&attr->value);
    obj_attr_value_copy(&attr->value, &attr->def->props->value);
    attr->value.flags = ObjC_Value_Own;
    if (ruv_obj_model_is_set(obj_hndl) && obj_hndl.mdl_type == RuvC_Model_Nt)
        ruv_model_not_saved(ruv_obj_model(obj_hndl));
    return 1;
}

int Ruv_Obj_Extended_Attr_Remove(RuvT_Obj_Handle obj_hndl, const char *attr_name) {
    KEL_FN("Ruv_Obj_Extended_Attr_Remove");
    if (!ruv_obj_for_attr_op_prepare(obj_hndl, attr_name)) return 0;
    ObjT_Object *base = ruv_obj_base_ptr_get(obj_hndl);
    if (base == nullptr) {
        ruv_error(2, Pkg, "cannot get base object pointer");
        return 0;
    }
    if (attr_name == nullptr) return 0;
    for (int i = 0; i < base->count; i++)
        if (base->attrs[i]->def->name && strcmp(base->attrs[i]->def->name, attr_name) == 0)
            return ruv_kel_status_convert(obj_attr_destroy(base->attrs[i]));
    for (int i = 0, n = obj_ext_attr_count(base); i < n; i++) {
        ObjT_Attr *a = obj_ext_attr_nth(base, i);
        if (a->def->name && strcmp(a->def->name, attr_name) == 0) {
            int rc = ruv_kel_status_convert(obj_attr_destroy(a));
            if (rc == 1 && ruv_obj_model_is_set(obj_hndl) && obj_hndl.mdl_type == RuvC_Model_Nt)
                ruv_model_not_saved(ruv_obj_model(obj_hndl));
            return rc;
        }
    }
    return 0;
}

int Ruv_Obj_Extended_Attr_Add(RuvT_Obj_Handle obj_hndl, const char *attr_name,
                              RuvT_Model_Handle attr_desc_hndl) {
    KEL_FN("Ruv_Obj_Extended_Attr_Add");
    if (!ruv_hndl_check(obj_hndl, RuvC_Pkg_Object)) return 0;
    ruv_hndl_rows_changed(obj_hndl);
    ObjT_Object *base = Ruv_Obj_Invalid(obj_hndl) ? nullptr : ruv_obj_base_ptr_get(obj_hndl);
    if (base == nullptr) {
        ruv_error(2, Pkg, "unable to get base object");
        return 0;
    }
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    if (p == nullptr) return 0;
    AttrT_Def *def = attr_name ? ruv_obj_attr_def_create(p->type, attr_name) : nullptr;
    if (def == nullptr) {
        ruv_error(2, Pkg, "Unable to create new attribute definition.");
        return 0;
    }
    if (obj_attr_props_ref_transfer(ref_of(attr_desc_hndl), def) != 1) {
        obj_attr_def_destroy(def);
        ruv_error(2, Pkg, "Error installing attr desc", "for new attribute.");
        return 0;
    }
    if (obj_object_attrdef_add(base, def, 4, 0) != 1) {
        /* A name the object holds: its attributes are found by name. */
        obj_attr_def_destroy(def);
        ruv_error(2, Pkg, "unable to add the attribute", attr_name);
        return 0;
    }
    if (ruv_obj_model_is_set(obj_hndl) && obj_hndl.mdl_type == RuvC_Model_Nt)
        ruv_model_not_saved(ruv_obj_model(obj_hndl));
    return 1;
}

RuvT_Obj_Handle Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(RuvT_Model_Handle attr_desc_hndl) {
    KEL_FN("Ruv_Obj_Comp_Obj_From_Attr_Desc_Get");
    RuvT_Obj_Handle comp = ruv_obj_invalid();
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    if (p == nullptr) return comp;
    if (ruv_type_of(p) != RuvC_Attr_Type_Comp) {
        ruv_error(2, Pkg, "attribute type not compound");
        return comp;
    }
    Ruv_Obj_Attr_Desc_Basic_Get(attr_desc_hndl, nullptr, &comp);
    return comp;
}

/* ========================================================================
** Reading and changing a description
*/
int Ruv_Obj_Attr_Desc_Type_Get(RuvT_Model_Handle attr_desc_hndl) {
    KEL_FN("Ruv_Obj_Attr_Desc_Type_Get");
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    return p ? ruv_type_of(p) : RuvC_Attr_Type_Invalid;
}

void Ruv_Obj_Extended_Attr_Desc_Type_Set(RuvT_Model_Handle attr_desc_hndl, int attr_type) {
    KEL_FN("Ruv_Obj_Extended_Attr_Desc_Type_Set");
    if (desc_of(attr_desc_hndl) == nullptr) return;
    int code = ruv_obj_to_attr_type_convert(attr_type);
    /* A type the interface has none for changes nothing (the mapping said
    ** why): its code 7 is a type of the object library's own. */
    if (attr_type >= RuvC_Attr_Type_Int && attr_type < RuvC_Attr_Type_Invalid)
        obj_attr_props_ref_type_change(ref_of(attr_desc_hndl), code);
    public_to_private(attr_desc_hndl);
}

void Ruv_Obj_Extended_Attr_Desc_Basic_Set(RuvT_Model_Handle attr_desc_hndl,
                                          const KelT_Textlist *comments, ...) {
    KEL_FN("Ruv_Obj_Extended_Attr_Desc_Basic_Set");
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    if (p == nullptr) return;
    if (p->comments == nullptr) p->comments = Kel_Textlist_Create();
    if (p->comments) tlist_fill(p->comments, comments);
    int type = ruv_type_of(p);
    ObjT_Attr_Value &v = p->value;
    va_list ap;
    va_start(ap, comments);
    switch (type) {
    case RuvC_Attr_Type_Int:
    case RuvC_Attr_Type_Toggle:
        v.ival = va_arg(ap, int);
        v.dval = v.ival;
        Kel_Str_Dyn_Replace(&v.text, nullptr); /* a number, no longer a symbol */
        break;
    case RuvC_Attr_Type_Double:
        v.dval = va_arg(ap, double);
        Kel_Str_Dyn_Replace(&v.text, nullptr);
        break;
    case RuvC_Attr_Type_String:
    case RuvC_Attr_Type_Tfile: {
        const char *text = va_arg(ap, const char *);
        if (Kel_Str_Dyn_Replace(&v.text, text ? text : "") != 1)
            ruv_error(2, Pkg, "cannot copy string");
        break;
    }
    case RuvC_Attr_Type_Tlist: {
        const KelT_Textlist *lines = va_arg(ap, const KelT_Textlist *);
        KelT_Textlist *copy = ruv_tlist_copy(lines);
        Kel_Textlist_Destroy(v.lines);
        v.lines = copy ? copy : Kel_Textlist_Create();
        break;
    }
    case RuvC_Attr_Type_Comp: {
        RuvT_Obj_Handle comp = va_arg(ap, RuvT_Obj_Handle);
        const ObjT_Object *src = comp_of(comp);
        if (src == nullptr) {
            ruv_error(2, Pkg,
                      "setting the default value of a compound attribute requires an ruv "
                      "compound object to be passed in");
            break;
        }
        /* The tool keeps its object: the default takes its values, in the
        ** description's own shape. */
        if (ObjT_Object *made = comp_value_of(ref_of(attr_desc_hndl), src)) {
            obj_object_destroy(v.object);
            v.object = made;
            v.type = AttrC_Compound;
            v.flags |= ObjC_Value_Own;
        }
        break;
    }
    default: ruv_error(2, Pkg, "invalid ruv attr type"); break;
    }
    va_end(ap);
    public_to_private(attr_desc_hndl);
}

void Ruv_Obj_Attr_Desc_Basic_Get(RuvT_Model_Handle attr_desc_hndl, KelT_Textlist *comments,
                                 void *value) {
    KEL_FN("Ruv_Obj_Attr_Desc_Basic_Get");
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    if (p == nullptr) return;
    if (comments != nullptr) tlist_fill(comments, p->comments);
    if (value == nullptr) return;
    int type = ruv_type_of(p);
    if (type == RuvC_Attr_Type_Comp) comp_file_forms_bind(ref_of(attr_desc_hndl));
    const ObjT_Attr_Value *v = resolved(p, &p->value);
    if (v == nullptr) return; /* a symbol the map does not hold */
    switch (type) {
    case RuvC_Attr_Type_Int:
    case RuvC_Attr_Type_Toggle: *static_cast<int *>(value) = v->ival; break;
    case RuvC_Attr_Type_Double: *static_cast<double *>(value) = v->dval; break;
    case RuvC_Attr_Type_String:
    case RuvC_Attr_Type_Tfile: {
        char *out = static_cast<char *>(value);
        strncpy(out, v->text ? v->text : "", OBJC_TEXT_SIZE - 1);
        out[OBJC_TEXT_SIZE - 1] = '\0';
        break;
    }
    case RuvC_Attr_Type_Tlist: tlist_fill(static_cast<KelT_Textlist *>(value), v->lines); break;
    case RuvC_Attr_Type_Comp:
        *static_cast<RuvT_Obj_Handle *>(value) =
            comp_handle(comp_copy_for_tool(ref_of(attr_desc_hndl), v->object));
        break;
    default: ruv_error(2, Pkg, "invalid ruv attr type"); break;
    }
}

void Ruv_Obj_Extended_Attr_Desc_Range_Set(RuvT_Model_Handle attr_desc_hndl, int low_kind,
                                          double low, int high_kind, double high) {
    KEL_FN("Ruv_Obj_Extended_Attr_Desc_Range_Set");
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    if (p == nullptr) return;
    if (!numeric(ruv_type_of(p))) {
        ruv_error(2, Pkg, "attribute type not numeric");
        return;
    }
    auto bits = [](int kind) {
        switch (kind) {
        case RuvC_Attr_Bound_Inclusive: return 1;
        case RuvC_Attr_Bound_Exclusive: return 3;
        case RuvC_Attr_Bound_Unbounded: return 0;
        default: ruv_error(2, Pkg, "invalid attribute bound type"); return 0;
        }
    };
    /* A bound that is no finite number leaves that side unbounded: the
    ** model file keeps finite bounds only, and such a bound would make the
    ** saved model unreadable (ours). */
    auto bound = [](int &b, double v) {
        if (std::isfinite(v)) return v;
        if (b != 0) ruv_error(2, Pkg, "invalid attribute bound value");
        b = 0;
        return AttrC_None_Dbl;
    };
    int low_bits = bits(low_kind), high_bits = bits(high_kind);
    /* Numbers in place of bounds that named symbols. */
    for (char **sym : {&p->low_symbol, &p->high_symbol}) {
        Kel_Free_Memory(*sym);
        *sym = nullptr;
    }
    p->low_limit = bound(low_bits, low);
    p->high_limit = bound(high_bits, high);
    int flags = obj_attr_props_flags_get(p) & ~15;
    flags |= low_bits;
    flags |= high_bits << 2;
    obj_attr_props_flags_set(p, flags);
    public_to_private(attr_desc_hndl);
}

void Ruv_Obj_Attr_Desc_Range_Get(RuvT_Model_Handle attr_desc_hndl, int *low_kind, double *low,
                                 int *high_kind, double *high) {
    KEL_FN("Ruv_Obj_Attr_Desc_Range_Get");
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    if (p == nullptr) return;
    if (!numeric(ruv_type_of(p))) {
        ruv_error(2, Pkg, "attribute type not numeric");
        return;
    }
    auto kind = [](int bits) {
        return bits == 1   ? RuvC_Attr_Bound_Inclusive
               : bits == 3 ? RuvC_Attr_Bound_Exclusive
                           : RuvC_Attr_Bound_Unbounded;
    };
    int flags = obj_attr_props_flags_get(p);
    /* A bound that names a symbol reads as the symbol's number; nothing is
    ** written for one whose symbol the map no longer holds. */
    auto number = [p](double *place, const char *symbol, double limit) {
        if (place == nullptr) return;
        if (symbol == nullptr) *place = limit;
        else ruv_bound_lookup(p, symbol, place);
    };
    number(low, p->low_symbol, p->low_limit);
    number(high, p->high_symbol, p->high_limit);
    if (low_kind) *low_kind = kind(flags & 3);
    if (high_kind) *high_kind = kind(flags >> 2 & 3);
}

void Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(RuvT_Model_Handle attr_desc_hndl,
                                               const KelT_Textlist *names,
                                               const KelT_Ll_Desc *values) {
    KEL_FN("Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set");
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    if (p == nullptr) return;
    int n = Kel_Textlist_Count(names);
    if (n != Kel_Ll_Count(values)) {
        ruv_error(3, Pkg, "names and values are of different sizes");
        return;
    }
    int type = ruv_type_of(p);
    std::vector<ObjT_Attr_Symmap_Entry> entries;
    for (int i = 0; i < n; i++) {
        ObjT_Attr_Symmap_Entry e;
        if (obj_attr_symmap_init(&e) != 1) {
            ruv_error(2, Pkg, "unable to init symmap");
            break;
        }
        if (Kel_Str_Dyn_Replace(&e.name, Kel_Textlist_Line_Get(names, i)) != 1) {
            ruv_error(2, Pkg, "unable to copy string");
            break;
        }
        if (!val_buf_to_val_copy(type, Kel_Ll_Position_N(values, i), &e.value, p->type,
                                 ref_of(attr_desc_hndl))) {
            Kel_Free_Memory(e.name);
            obj_attr_value_reset(&e.value);
            break;
        }
        entries.push_back(e);
    }
    /* The entries made so far make the map. */
    if (obj_attr_props_symmap_set(p, entries.data(), static_cast<int>(entries.size())) != 1) {
        for (ObjT_Attr_Symmap_Entry &e : entries) {
            Kel_Free_Memory(e.name);
            obj_attr_value_reset(&e.value);
        }
        ruv_error(2, Pkg, "out of memory");
        return;
    }
    public_to_private(attr_desc_hndl);
}

void Ruv_Obj_Attr_Desc_Symbol_Map_Get(RuvT_Model_Handle attr_desc_hndl, KelT_Textlist *names,
                                      KelT_Ll_Desc *values) {
    KEL_FN("Ruv_Obj_Attr_Desc_Symbol_Map_Get");
    ObjT_Attr_Props *p = desc_of(attr_desc_hndl);
    if (p == nullptr || names == nullptr || values == nullptr) return;
    int type = ruv_type_of(p);
    if (type == RuvC_Attr_Type_Comp) comp_file_forms_bind(ref_of(attr_desc_hndl));
    for (int i = 0; p->symbols && i < p->symbol_count; i++) {
        if (Kel_Textlist_Append(names, p->symbols[i] ? p->symbols[i] : "") != 1) {
            ruv_error(2, Pkg, "unable to copy string");
            return;
        }
        ObjT_Attr_Value none;
        obj_attr_value_init(&none);
        const ObjT_Attr_Value *v = p->symbol_values ? &p->symbol_values[i] : &none;
        if (p->symbol_values == nullptr) none.ival = i, none.dval = i; /* the i-th stands for i */
        Kel_Ll_Append_Tail(values, val_to_new_elem(type, v, ref_of(attr_desc_hndl)));
    }
}

RuvT_Model_Handle Ruv_Obj_Extended_Attr_Desc_Public_Load(const char *name) {
    KEL_FN("Ruv_Obj_Extended_Attr_Desc_Public_Load");
    ObjT_Attr_Props_Ref *ref = name ? obj_attr_props_ref_create(name) : nullptr;
    if (ref == nullptr) return ruv_model_invalid();
    return {ref, RuvC_Model_Attr_Desc};
}

void Ruv_Obj_Attr_Desc_Public_Name_Get(RuvT_Model_Handle attr_desc_hndl, char *name) {
    KEL_FN("Ruv_Obj_Attr_Desc_Public_Name_Get");
    if (desc_of(attr_desc_hndl) == nullptr || name == nullptr) return;
    const ObjT_Attr_Props_Ref *ref = ref_of(attr_desc_hndl);
    if (!obj_attr_props_ref_is_public(ref)) {
        name[0] = '\0';
        return;
    }
    strncpy(name, ref->public_name, OBJC_TEXT_SIZE - 1);
    name[OBJC_TEXT_SIZE - 1] = '\0';
}

/* ========================================================================
** Compound descriptions: the count and the sub-attributes
*/
void Ruv_Obj_Extended_Comp_Attr_Desc_Set(RuvT_Model_Handle attr_desc_hndl,
                                         RuvT_Model_Handle count_desc_hndl,
                                         const KelT_Ll_Desc *sub_desc_hndl_ptrs,
                                         const KelT_Textlist *sub_names) {
    KEL_FN("Ruv_Obj_Extended_Comp_Attr_Desc_Set");
    if (desc_of(attr_desc_hndl) == nullptr) return;
    ObjT_Attr_Props_Ref *count =
        count_desc_hndl.mdl_type == RuvC_Model_Attr_Desc ? ref_of(count_desc_hndl) : nullptr;
    /* The lists are walked together until the descriptions end. */
    std::vector<ObjT_Attr_Props_Ref *> subs;
    std::vector<const char *> names;
    bool usable = true;
    for (int i = 0; usable && i < Kel_Ll_Count(sub_desc_hndl_ptrs); i++) {
        auto *h = static_cast<const RuvT_Model_Handle *>(Kel_Ll_Position_N(sub_desc_hndl_ptrs, i));
        usable = h && h->mdl_type == RuvC_Model_Attr_Desc && h->mdl_ptr;
        if (usable) {
            subs.push_back(ref_of(*h));
            names.push_back(Kel_Textlist_Line_Get(sub_names, i));
        }
    }
    const ObjT_Attr_Props_Ref *ref = ref_of(attr_desc_hndl);
    if (count == nullptr || count->desc == nullptr || count->desc->type != AttrC_Integer ||
        count->comp_defs != nullptr || ref->comp_defs == nullptr) {
        ruv_error(2, Pkg, "Error installing new attr desc",
                  "for count attribute of compound attribute.");
        return;
    }
    if (!usable || obj_attr_props_ref_comp_set(ref_of(attr_desc_hndl), count, subs.data(),
                                               names.data(), static_cast<int>(subs.size())) != 1) {
        ruv_error(2, Pkg, "Error installing new attr desc", "into obj-list of compound attribute.");
        return;
    }
    public_to_private(attr_desc_hndl);
    /* The old default went with the old parts: the new parts make the
    ** default anew. */
    ObjT_Attr_Value &v = ref_of(attr_desc_hndl)->desc->value;
    obj_object_destroy(v.object);
    v.object = obj_comp_attr_value_create_from_props(ref_of(attr_desc_hndl));
    v.type = AttrC_Compound;
    v.flags |= ObjC_Value_Own;
}

void Ruv_Obj_Comp_Attr_Desc_Get(RuvT_Model_Handle attr_desc_hndl,
                                RuvT_Model_Handle *count_desc_hndl_ptr,
                                KelT_Ll_Desc *sub_desc_hndl_ptrs, KelT_Textlist *sub_names) {
    KEL_FN("Ruv_Obj_Comp_Attr_Desc_Get");
    if (desc_of(attr_desc_hndl) == nullptr) return;
    const ObjT_Attr_Props_Ref *ref = ref_of(attr_desc_hndl);
    ObjT_Attr_Props_Ref *count =
        ref->comp_defs && ref->comp_count == 2 ? obj_attr_def_props_ref_copy(&ref->comp_defs[0])
                                               : nullptr;
    if (count == nullptr) {
        ruv_error(2, Pkg, "Error getting the attr desc", "of the compound attribute's.",
                  "count attribute.");
        return;
    }
    if (count_desc_hndl_ptr) *count_desc_hndl_ptr = {count, RuvC_Model_Attr_Desc};
    else obj_attr_props_ref_destroy(count);
    const AttrT_Def &list = ref->comp_defs[1];
    for (int i = 0; sub_desc_hndl_ptrs && sub_names && i < list.comp_count; i++) {
        const AttrT_Def &sub = list.comp_defs[i];
        Kel_Textlist_Append(sub_names, sub.name ? sub.name : "");
        ObjT_Attr_Props_Ref *copy = obj_attr_def_props_ref_copy(&sub);
        if (copy == nullptr) {
            ruv_error(2, Pkg, "Error getting compound attribute's", "sub-attribute description.");
            return;
        }
        auto *h = static_cast<RuvT_Model_Handle *>(Kel_Alloc_Memory(sizeof(RuvT_Model_Handle)));
        if (h == nullptr) {
            obj_attr_props_ref_destroy(copy);
            ruv_error(2, Pkg, "out of memory");
            return;
        }
        *h = {copy, RuvC_Model_Attr_Desc};
        Kel_Ll_Append_Tail(sub_desc_hndl_ptrs, h);
    }
}
