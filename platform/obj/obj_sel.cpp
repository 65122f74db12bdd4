/*
** This is the implementation of the selection data and selection criteria
** of the object library: candidates of a selection by attribute values,
** their attribute names and values, and the rows they are matched against
** (the rule is at the declarations in obj.h).
*/
#include "obj.h"

#include <string.h>

#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace {

struct Textlist_Free {
    void operator()(KelT_Textlist *t) const { Kel_Textlist_Destroy(t); }
};
using Textlist_Ptr = std::unique_ptr<KelT_Textlist, Textlist_Free>;

/* Calls visit(attr) for every attribute of the object, built-in first. */
template <typename F> void attrs_visit(ObjT_Object *obj, F visit) {
    for (int i = 0; i < obj->count; i++) visit(obj->attrs[i]);
    // The count is read once before the loop, so visit must not add or remove extended attributes.
    for (int i = 0, n = obj_ext_attr_count(obj); i < n; i++) visit(obj_ext_attr_nth(obj, i));
}

// Null for a null object as well as for an attribute it does not have, so callers can chain the
// result straight into attr_text.
ObjT_Attr *attr_find(ObjT_Object *obj, const char *name) {
    ObjT_Attr *a = nullptr;
    return obj && obj_attr_obtain_by_name(obj, name, &a) == 1 ? a : nullptr;
}

/* The attribute's value as text; false when it holds none. */
bool attr_text(const ObjT_Attr *a, std::string &out) {
    // A promoted attribute has no value of its own, so it counts as holding none.
    if (!a || (a->value.flags & ObjC_Value_Promoted)) return false;
    char buf[OBJC_TEXT_SIZE];
    if (obj_attr_value_get(nullptr, a, buf) != 1) return false;
    out = buf;
    return true;
}

int attr_type(const ObjT_Attr *a) { return a->def && a->def->props ? a->def->props->type : -1; }

} // namespace

// The objects are borrowed: they are not freed here and must outlive their use through this
// record. The text lists are owned and cached. They follow changes to the set of objects, not
// later changes to attribute values inside those objects.
struct ObjT_Sel_Data {
    std::vector<ObjT_Object *> objects;
    Textlist_Ptr names;                           /* built on demand */
    std::map<std::string, Textlist_Ptr> values;   /* by attribute name */
};

// Deleter for a value made with new: the reset frees what the value holds, the delete frees the
// record itself.
struct Value_Free {
    void operator()(ObjT_Attr_Value *v) const {
        obj_attr_value_reset(v);
        delete v;
    }
};

// Rows are checked when they are added, so Obj_Sel_Criteria_Apply relies on comp being 0 to 5 and
// on a compound row having a bound object.
struct ObjT_Sel_Criteria {
    struct Row {
        // 1 for a row every match must meet, 0 for one of the rows of which at least one must be
        // met.
        int prop;
        std::string name;
        // 0 equal, 1 not equal, 2 greater, 3 less, 4 greater or equal, 5 less or equal.
        int comp;
        std::string value;
        /* A compound row's value, bound to the attribute's definition. */
        std::shared_ptr<ObjT_Attr_Value> compound;
    };
    std::vector<Row> rows;
};

namespace {

/* Whether two compound objects hold the same rows: as many, each of the
** same attributes with the same values (compounds inside rows alike). */
bool compound_equal(ObjT_Object *a, ObjT_Object *b, int depth = 0) {
    // Nesting deeper than 16 levels counts as different, which bounds the recursion.
    if (!a || !b || depth > 16) return false;
    int na = -1, nb = -1;
    obj_attr_get(nullptr, a, "count", &na);
    obj_attr_get(nullptr, b, "count", &nb);
    if (na != nb) return false;
    ObjT_Attr *list_a = attr_find(a, "list"), *list_b = attr_find(b, "list");
    if (!list_a || !list_b) return na == 0;
    for (int r = 0; r < na; r++) {
        // The list may hold fewer items than "count" says; the missing row is then null and the
        // compounds differ.
        auto *ra = list_a->value.rows && r < list_a->value.rows->count
                       ? static_cast<ObjT_Object *>(list_a->value.rows->items[r])
                       : nullptr;
        auto *rb = list_b->value.rows && r < list_b->value.rows->count
                       ? static_cast<ObjT_Object *>(list_b->value.rows->items[r])
                       : nullptr;
        if (!ra || !rb || ra->count != rb->count) return false;
        for (int i = 0; i < ra->count; i++) {
            const ObjT_Attr *x = ra->attrs[i];
            // Attributes are paired by name, not by position. With equal attribute counts, rows
            // that hold the same attributes in another order still match.
            ObjT_Attr *y = x && x->def && x->def->name ? attr_find(rb, x->def->name) : nullptr;
            if (!x || !y || attr_type(x) != attr_type(y)) return false;
            if (attr_type(x) == AttrC_Compound) {
                if (!compound_equal(x->value.object, y->value.object, depth + 1)) return false;
                continue;
            }
            std::string tx, ty;
            // Two attributes that both hold no value match, since both texts stay empty. One
            // without a value does not match one holding an empty text, because hx and hy differ.
            bool hx = attr_text(x, tx), hy = attr_text(y, ty);
            if (hx != hy || tx != ty) return false;
        }
    }
    return true;
}

} // namespace

/* ========================================================================
** Selection data
*/
extern "C" ObjT_Sel_Data *Obj_Sel_Data_Create(void) { return new (std::nothrow) ObjT_Sel_Data(); }

// Also frees the text lists handed out by the two list functions, so their pointers end here.
extern "C" void Obj_Sel_Data_Destroy(ObjT_Sel_Data *sd) { delete sd; }

// Must follow each change to the objects, or the cached lists would describe the old set. Lists
// returned earlier become invalid.
static void sel_data_forget(ObjT_Sel_Data *sd) {
    sd->names.reset();
    sd->values.clear();
}

extern "C" void Obj_Sel_Data_Reset(ObjT_Sel_Data *sd) {
    if (!sd) return;
    sd->objects.clear();
    sel_data_forget(sd);
}

// An object added twice is counted twice, though its names and values still appear once in the
// lists. On failure the objects and the cached lists stay as they were.
extern "C" int Obj_Sel_Data_Obj_Add(ObjT_Sel_Data *sd, ObjT_Object *obj) {
    if (!sd || !obj) return -1;
    try {
        sd->objects.push_back(obj);
    } catch (const std::bad_alloc &) {
        return -1;
    }
    sel_data_forget(sd);
    return 1;
}

extern "C" int Obj_Sel_Data_Obj_Count(const ObjT_Sel_Data *sd) {
    return sd ? static_cast<int>(sd->objects.size()) : 0;
}

/* A new text list of the set's texts, in byte order (std::set's). */
static KelT_Textlist *textlist_of(const std::set<std::string> &texts) {
    KelT_Textlist *t = Kel_Textlist_Create();
    for (const std::string &s : texts)
        if (t && Kel_Textlist_Append(t, s.c_str()) != 1) {
            // A partly filled list is dropped, so the caller gets all the texts or null.
            Kel_Textlist_Destroy(t);
            return nullptr;
        }
    return t;
}

// The list stays owned by sd and is valid until an object is added or sd is reset or destroyed. If
// building fails nothing is cached, and the next call tries again.
extern "C" KelT_Textlist *Obj_Sel_Data_Name_Tl(ObjT_Sel_Data *sd) {
    if (!sd) return nullptr;
    if (!sd->names) {
        std::set<std::string> names;
        for (ObjT_Object *o : sd->objects)
            attrs_visit(o, [&](ObjT_Attr *a) {
                // Actions are left out because they carry no value to select by.
                if (a && a->def && a->def->name && attr_type(a) != AttrC_Action)
                    names.insert(a->def->name);
            });
        sd->names.reset(textlist_of(names));
    }
    return sd->names.get();
}

// Null means no object has a value for the name, or that memory ran out; neither is cached, so the
// next call scans again. The order is by bytes even for numbers: "10" comes before "9".
extern "C" KelT_Textlist *Obj_Sel_Data_Val_Tl_Get(ObjT_Sel_Data *sd, const char *attr_name) {
    if (!sd || !attr_name) return nullptr;
    auto it = sd->values.find(attr_name);
    if (it != sd->values.end()) return it->second.get();
    std::set<std::string> values;
    for (ObjT_Object *o : sd->objects) {
        std::string v;
        if (attr_text(attr_find(o, attr_name), v)) values.insert(v);
    }
    KelT_Textlist *t = values.empty() ? nullptr : textlist_of(values);
    if (t) sd->values[attr_name].reset(t);
    return t;
}

// The first object having the attribute decides, in the order of adding. The definition still
// belongs to that object's attribute.
extern "C" AttrT_Def *Obj_Sel_Data_Attr_Def_Get(ObjT_Sel_Data *sd, const char *attr_name) {
    if (!sd || !attr_name) return nullptr;
    for (ObjT_Object *o : sd->objects)
        if (ObjT_Attr *a = attr_find(o, attr_name)) return a->def;
    return nullptr;
}

/* ========================================================================
** Criteria
*/
extern "C" ObjT_Sel_Criteria *Obj_Sel_Criteria_Create(void) {
    return new (std::nothrow) ObjT_Sel_Criteria();
}

extern "C" void Obj_Sel_Criteria_Destroy(ObjT_Sel_Criteria *crit) { delete crit; }

// The attribute must occur in one of the objects of sd, since its definition decides whether the
// row compares texts or compounds.
extern "C" int Obj_Sel_Criterion_Add(ObjT_Sel_Criteria *crit, int prop, const char *attr_name,
                                     int comp, const char *value_text,
                                     const ObjT_Attr_Value *value, ObjT_Sel_Data *sd) {
    if (!crit) return -1;
    if (!attr_name || !*attr_name) return 1; /* an empty row: passed over */
    if (comp < 0 || comp > 5) return -1;
    AttrT_Def *def = Obj_Sel_Data_Attr_Def_Get(sd, attr_name);
    if (!def) return -1;
    std::shared_ptr<ObjT_Attr_Value> compound;
    if (def->props && def->props->type == AttrC_Compound) {
        /* A compound is equal or not, to a value given it (its rows). */
        if (comp > 1 || !value || (!value->object && !value->text)) return -1;
        // Binding changes the value, so it is done on a copy and the caller's value stays as
        // given.
        auto *copy = new (std::nothrow) ObjT_Attr_Value;
        if (!copy) return -1;
        obj_attr_value_init(copy);
        // Ownership passes on before the copy and bind are tried, so each refusal below frees the
        // value.
        compound.reset(copy, Value_Free());
        if (obj_attr_value_copy(copy, value) < 0 || obj_value_compound_bind(def, copy, nullptr) != 1 ||
            !copy->object)
            return -1;
    }
    try {
        crit->rows.push_back({prop ? 1 : 0, attr_name, comp, value_text ? value_text : "", compound});
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return 1;
}

/* Whether value (the object's) stands in the row's comparison to the
** row's value text. */
static bool row_met(const ObjT_Sel_Criteria::Row &r, const std::string &value) {
    int order; /* <0: value before the row's text, 0 equal, >0 after */
    // Numbers are compared as numbers only when both sides read as such: "10" is after "9", but
    // "10" is before "9a", because that pair falls back to bytes.
    if (Kel_Str_Is_Double(value.c_str()) && Kel_Str_Is_Double(r.value.c_str())) {
        double a = Kel_Str_To_Double(value.c_str()), b = Kel_Str_To_Double(r.value.c_str());
        order = a < b ? -1 : a > b ? 1 : 0;
    } else {
        order = strcmp(value.c_str(), r.value.c_str());
    }
    switch (r.comp) {
    case 0: return order == 0;
    case 1: return order != 0;
    case 2: return order > 0;
    case 3: return order < 0;
    case 4: return order >= 0;
    default: return order <= 0;
    }
}

// Every required row must be met, plus at least one of the others if there are any. With two
// optional rows, one met and one not, the object matches; with no rows at all every object
// matches.
extern "C" int Obj_Sel_Criteria_Apply(ObjT_Sel_Criteria *crit, ObjT_Object *obj) {
    if (!crit || !obj) return 0;
    bool any_consider = false, consider_met = false;
    for (const ObjT_Sel_Criteria::Row &r : crit->rows) {
        std::string v;
        bool met;
        if (r.compound) {
            ObjT_Attr *a = attr_find(obj, r.name.c_str());
            // Comparing the two truth values serves both comparisons: equal compounds meet comp 0,
            // different ones meet comp 1. A missing or promoted attribute meets neither.
            met = a && !(a->value.flags & ObjC_Value_Promoted) && attr_type(a) == AttrC_Compound &&
                  compound_equal(a->value.object, r.compound->object) == (r.comp == 0);
        } else {
            // An attribute without a value fails the row whatever the comparison, "not equal"
            // included.
            met = attr_text(attr_find(obj, r.name.c_str()), v) && row_met(r, v);
        }
        if (r.prop) {
            if (!met) return 0;
        } else {
            any_consider = true;
            consider_met = consider_met || met;
        }
    }
    return !any_consider || consider_met ? 1 : 0;
}
