/*
** Attribute objects: creation from definition arrays, copy and destroy,
** attributes by name (through compound rows), the one store operation
** behind every set, compound row counts and user attributes.
*/
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "obj_internal.h"

namespace obj {
namespace {

/* What an object keeps beyond its record, for reading: an object that
** never needed any (most) reads as an empty one. */
const Object_Impl *impl_of(const ObjT_Object *obj) {
    static const Object_Impl empty;
    return obj->impl != nullptr ? static_cast<const Object_Impl *>(obj->impl) : &empty;
}

/* The same, made on first need; null when memory runs out. */
Object_Impl *impl_make(ObjT_Object *obj) {
    if (obj->impl == nullptr) obj->impl = new (std::nothrow) Object_Impl();
    return static_cast<Object_Impl *>(obj->impl);
}

/* Whether attr's value still holds its definition's default text or text
** list (shared, not its own). */
bool text_shared(const ObjT_Attr *attr) {
    const ObjT_Attr_Props *p = attr->def != nullptr ? attr->def->props : nullptr;
    return p != nullptr && attr->value.text != nullptr && attr->value.text == p->value.text;
}
bool lines_shared(const ObjT_Attr *attr) {
    const ObjT_Attr_Props *p = attr->def != nullptr ? attr->def->props : nullptr;
    return p != nullptr && attr->value.lines != nullptr && attr->value.lines == p->value.lines;
}

/* An object record of count attributes whose block holds, after it, its
** array of attribute pointers, own records of its own and texts bytes of
** texts (zero-filled, pointers left for the caller); null when memory runs
** out.  Its extra data is made when first needed (impl_make). */
ObjT_Object *block_alloc(void *owner, AttrT_Def *defs, int count, size_t own, size_t texts) {
    size_t n = static_cast<size_t>(count > 0 ? count : 0);
    size_t size = sizeof(ObjT_Object) + sizeof(ObjT_Attr *) * n + sizeof(ObjT_Attr) * own + texts;
    auto *obj = static_cast<ObjT_Object *>(Kel_Pool_Alloc(size));
    if (obj == nullptr) return nullptr;
    obj->owner = owner;
    obj->defs = defs;
    obj->count = count;
    obj->in_block = static_cast<int>(own);
    obj->text_bytes = texts;
    obj->text_used = texts;
    obj->attrs = n > 0 ? reinterpret_cast<ObjT_Attr **>(obj + 1) : nullptr;
    obj->parent = nullptr;
    obj->impl = nullptr;
    return obj;
}

/* A bare object record with, in the same block, its array of attribute
** pointers and the records of the attributes that cannot share their
** definition's (compounds, rows, ...: def_shared null) or that like (an
** object of the same definitions, or null) holds records of its own for,
** each pointer set to its own record (zero-filled) or to the shared one;
** null when memory runs out. */
ObjT_Object *object_alloc(void *owner, AttrT_Def *defs, int count, const ObjT_Object *like,
                          size_t room) {
    size_t n = static_cast<size_t>(count > 0 ? count : 0);
    /* like's record of attribute i is its own unless it is the
    ** definition's shared one.  Which records go into the block is worked
    ** out once, as bits (for the first 64; any further ones are tested
    ** again below). */
    auto in_block = [&](size_t i) {
        const ObjT_Attr *shared = def_shared(&defs[i]);
        return shared == nullptr || (like != nullptr && like->attrs[i] != shared);
    };
    uint64_t bits = 0;
    size_t own = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!in_block(i)) continue;
        ++own;
        if (i < 64) bits |= uint64_t{1} << i;
    }
    ObjT_Object *obj = block_alloc(owner, defs, count, own, room);
    if (obj == nullptr) return nullptr;
    obj->text_used = 0; /* the room is free */
    auto *record = reinterpret_cast<ObjT_Attr *>(obj->attrs + n);
    /* The block comes zero-filled (Kel_Pool_Alloc). */
    for (size_t i = 0; i < n; ++i) {
        bool mine = i < 64 ? (bits >> i & 1) != 0 : in_block(i);
        obj->attrs[i] = mine ? record++ : def_shared(&defs[i]);
    }
    return obj;
}

/* The size block_alloc gave obj's block: what Kel_Pool_Free is told. */
size_t object_block_size(const ObjT_Object *obj) {
    size_t n = static_cast<size_t>(obj->count > 0 ? obj->count : 0);
    return sizeof(ObjT_Object) + sizeof(ObjT_Attr *) * n +
           sizeof(ObjT_Attr) * static_cast<size_t>(obj->in_block) + obj->text_bytes;
}

/* The first of the records in obj's own block; its texts follow them. */
ObjT_Attr *block_records(const ObjT_Object *obj) {
    return reinterpret_cast<ObjT_Attr *>(obj->attrs + obj->count);
}
char *block_texts(const ObjT_Object *obj) {
    return reinterpret_cast<char *>(block_records(obj) + obj->in_block);
}

/* Whether attr is one of the records in obj's own block. */
bool attr_in_block(const ObjT_Object *obj, const ObjT_Attr *attr) {
    return obj->attrs != nullptr && attr >= block_records(obj) &&
           attr < block_records(obj) + obj->in_block;
}

/* Whether attr's text lies in the block of its object (a copy's). */
bool text_in_block(const ObjT_Attr *attr) {
    const ObjT_Object *obj = attr->object;
    const char *t = attr->value.text;
    return obj != nullptr && t != nullptr && obj->text_bytes > 0 && obj->attrs != nullptr &&
           t >= block_texts(obj) && t < block_texts(obj) + obj->text_bytes;
}

/* Forgets the shared parts of attr's value and a text in its object's
** block, so that freeing the value frees only what was allocated for it. */
void value_unshare(ObjT_Attr *attr) {
    if (text_shared(attr) || text_in_block(attr)) attr->value.text = nullptr;
    if (lines_shared(attr)) attr->value.lines = nullptr;
}

/* Frees what attr of obj holds, and attr itself unless it lives in the
** object's block. */
void attr_release(const ObjT_Object *obj, ObjT_Attr *attr) {
    if (attr_is_shared(attr)) return;
    value_unshare(attr);
    obj_attr_value_reset(&attr->value);
    if (!attr_in_block(obj, attr)) Kel_Pool_Free(attr, sizeof(ObjT_Attr)); /* made by attr_own */
}

/* A record shared by every object at the default takes no mark: the
** caller had it by slot or by walking attrs, not by name. */
bool shared_refused(const ObjT_Attr *attr) {
    if (!attr_is_shared(attr)) return false;
    Kel_Error_Print(2, kPackage,
                    "The attribute holds its definition's default: set it through its object.",
                    attr->def->name, nullptr);
    return true;
}

/* The built-in attribute of obj called name, or null: a hash lookup. */
ObjT_Attr *builtin_find(const ObjT_Object *obj, const std::string &name) {
    Def_Array_Info *index = obj->count > 0 ? def_array_info(&obj->defs[0]) : nullptr;
    if (index == nullptr) return nullptr;
    auto it = index->by_name.find(name);
    if (it == index->by_name.end() || it->second >= obj->count) return nullptr;
    return obj->attrs[it->second];
}

ObjT_Attr *attr_find(const ObjT_Object *obj, const std::string &name) {
    if (ObjT_Attr *attr = builtin_find(obj, name)) return attr;
    auto &ext = impl_of(obj)->ext_by_name;
    auto it = ext.find(name);
    return it != ext.end() ? it->second : nullptr;
}

/* Looks a name up, going through compound attributes: "base [i].rest"
** names rest in row i of compound base, "base.rest" rest in the compound
** object of base ("count", "list"). */
ObjT_Attr *attr_lookup(ObjT_Object *obj, const std::string &name, int depth, ObjT_Object **holder) {
    *holder = obj;
    if (ObjT_Attr *attr = attr_find(obj, name)) return attr;
    if (depth > 16) return nullptr; /* names nest a few levels; deeper is malformed */
    size_t open = name.find(" [");
    if (open != std::string::npos) {
        size_t close = name.find(']', open);
        if (close != std::string::npos && close + 1 < name.size() && name[close + 1] == '.') {
            ObjT_Attr *base = attr_find(obj, name.substr(0, open));
            std::string digits = name.substr(open + 2, close - open - 2);
            if (base != nullptr && def_type(base->def) == AttrC_Compound && !digits.empty() &&
                digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 9) {
                ObjT_Object *row = obj_comp_attr_row_get(base, std::atoi(digits.c_str()));
                if (row != nullptr)
                    return attr_lookup(row, name.substr(close + 2), depth + 1, holder);
            }
            return nullptr;
        }
    }
    for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1)) {
        ObjT_Attr *base = attr_find(obj, name.substr(0, dot));
        if (base != nullptr && def_type(base->def) == AttrC_Compound &&
            base->value.object != nullptr)
            return attr_lookup(base->value.object, name.substr(dot + 1), depth + 1, holder);
    }
    return nullptr;
}

void ext_attr_free(ObjT_Attr *attr) {
    obj_attr_value_reset(&attr->value);
    obj_attr_def_destroy(attr->def);
    Kel_Pool_Free(attr, sizeof(ObjT_Attr));
}

/* Adds a user attribute made from a copy of def (its value left for the
** caller); null when memory runs out. */
ObjT_Attr *ext_attr_new(ObjT_Object *obj, const AttrT_Def *def) {
    Object_Impl *impl = impl_make(obj);
    if (impl == nullptr) return nullptr;
    if (impl->ext == nullptr && (impl->ext = Kel_Ll_Create()) == nullptr) return nullptr;
    auto *attr = static_cast<ObjT_Attr *>(Kel_Pool_Alloc(sizeof(ObjT_Attr)));
    AttrT_Def *copy = obj_attr_def_create(0);
    if (attr == nullptr || copy == nullptr || obj_attr_def_transfer(def, copy, 0) < 0 ||
        Kel_Ll_Append_Tail(impl->ext, attr) < 0) {
        obj_attr_def_destroy(copy);
        Kel_Pool_Free(attr, sizeof(ObjT_Attr));
        return nullptr;
    }
    attr->def = copy;
    attr->object = obj;
    impl->ext_by_name[copy->name] = attr;
    return attr;
}

/* Builds the compound object of a compound attribute with its rows. */
int comp_object_create(ObjT_Object *obj, ObjT_Attr *attr) {
    AttrT_Def *def = attr->def;
    if (def->comp_defs == nullptr || def->comp_count <= 0)
        return 1; /* a compound without sub-definitions holds nothing */
    ObjT_Object *comp = nullptr;
    if (obj_object_create(obj->owner, def->comp_defs, def->comp_count, &comp) < 0) return -1;
    comp->parent = attr;
    attr->value.object = comp;
    return comp_rows_sync(comp);
}

/* Points every compound object below obj back at its attribute. */
void parents_fix(ObjT_Object *obj) {
    for (int i = 0; i < obj->count; ++i)
        if (obj->attrs[i]->value.object != nullptr)
            obj->attrs[i]->value.object->parent = obj->attrs[i];
}

} // namespace

ObjT_Attr *def_shared(const AttrT_Def *def) {
    return def != nullptr && def->props != nullptr ? def->props->shared : nullptr;
}

bool attr_is_shared(const ObjT_Attr *attr) {
    return attr != nullptr && attr->object == nullptr && attr == def_shared(attr->def);
}

ObjT_Attr *attr_own(ObjT_Object *obj, ObjT_Attr *attr) {
    if (!attr_is_shared(attr)) return attr;
    if (obj == nullptr || obj->count <= 0) return nullptr;
    int i = attr->def->position; /* a shared record's definition is in an array */
    if (i < 0 || i >= obj->count || &obj->defs[i] != attr->def || obj->attrs[i] != attr)
        return nullptr; /* not obj's */
    auto *own = static_cast<ObjT_Attr *>(Kel_Pool_Alloc(sizeof(ObjT_Attr)));
    if (own == nullptr) return nullptr;
    if (attr_init(obj, own, attr->def) < 0) {
        value_unshare(own);
        obj_attr_value_reset(&own->value);
        Kel_Pool_Free(own, sizeof(ObjT_Attr));
        return nullptr;
    }
    obj->attrs[i] = own;
    return own;
}

int attr_init(ObjT_Object *obj, ObjT_Attr *attr, AttrT_Def *def) {
    attr->def = def;
    attr->object = obj;
    if (def->props == nullptr) {
        std::memset(&attr->value, 0, sizeof attr->value);
        return -1;
    }
    /* The default's numbers are copied; its text and text list are shared
    ** with the definition until the attribute is set (value_unshare).  The
    ** compound object, the rows and the attached data are the attribute's
    ** own. */
    const ObjT_Attr_Value &dflt = def->props->value;
    attr->value = dflt;
    attr->value.object = nullptr;
    attr->value.rows = nullptr;
    attr->value.aspec = nullptr;
    if (dflt.aspec != nullptr && (attr->value.aspec = obj_gen_DS_copy(dflt.aspec)) == nullptr)
        return -1;
    switch (def->props->type) {
    case AttrC_Compound: return comp_object_create(obj, attr);
    case AttrC_Row_List: return (attr->value.rows = Kel_Ll_Create()) != nullptr ? 1 : -1;
    default: return 1;
    }
}

int comp_rows_sync(ObjT_Object *comp) {
    ObjT_Attr *count_attr = builtin_find(comp, "count");
    ObjT_Attr *list_attr = builtin_find(comp, "list");
    if (count_attr == nullptr || list_attr == nullptr || list_attr->value.rows == nullptr)
        return -1;
    KelT_Ll_Desc *rows = list_attr->value.rows;
    int want = count_attr->value.ival > 0 ? count_attr->value.ival : 0;
    AttrT_Def *row_defs = list_attr->def->comp_defs;
    int row_count = list_attr->def->comp_count;
    while (rows->count > want)
        obj_object_destroy(
            static_cast<ObjT_Object *>(Kel_Ll_Delete_Position(rows, rows->count - 1)));
    int result = 1;
    while (rows->count < want) {
        ObjT_Object *row = nullptr;
        if (row_defs == nullptr || obj_object_create(comp->owner, row_defs, row_count, &row) < 0) {
            result = -1;
            break;
        }
        row->parent = list_attr;
        if (Kel_Ll_Append_Tail(rows, row) < 0) {
            obj_object_destroy(row);
            result = -1;
            break;
        }
    }
    if (result < 0) {
        /* Out of memory: the count follows the rows that could be made. */
        if (ObjT_Attr *own = attr_own(comp, count_attr)) own->value.ival = rows->count;
        Kel_Error_Print(2, kPackage, "Insufficient memory to create object.", "compound rows",
                        nullptr);
    }
    return result;
}

namespace {

/* to's attributes take the values of from's attributes of the same names
** and types: a compound attribute's object attribute by attribute, a
** "list" of rows (after its "count", which comes first) row by row. */
bool values_by_name(ObjT_Object *to, const ObjT_Object *from, int depth) {
    if (depth > kDefTreeDepth) return false;
    for (int i = 0; i < to->count; ++i) {
        ObjT_Attr *t = to->attrs[i];
        const ObjT_Attr *f = t->def->name ? builtin_find(from, t->def->name) : nullptr;
        if (f == nullptr || def_type(f->def) != def_type(t->def)) continue;
        switch (def_type(t->def)) {
        case AttrC_Row_List: {
            if (comp_rows_sync(to) < 0 || t->value.rows == nullptr || f->value.rows == nullptr)
                return false;
            int n = std::min(t->value.rows->count, f->value.rows->count);
            for (int k = 0; k < n; ++k)
                if (!values_by_name(static_cast<ObjT_Object *>(t->value.rows->items[k]),
                                    static_cast<const ObjT_Object *>(f->value.rows->items[k]),
                                    depth + 1))
                    return false;
            break;
        }
        case AttrC_Compound:
            if (t->value.object && f->value.object &&
                !values_by_name(t->value.object, f->value.object, depth + 1))
                return false;
            break;
        case AttrC_Action: break;
        default: {
            if (attr_is_shared(f) && attr_is_shared(t)) break; /* both at the default */
            ObjT_Attr *own = attr_own(to, t);
            if (own == nullptr) return false;
            value_unshare(own);
            obj_attr_value_reset(&own->value);
            if (obj_attr_value_copy(&own->value, &f->value) <= 0) return false;
        }
        }
    }
    return true;
}

/* The compound objects given a pair of their own, by the pair's second
** definition (the one filled last). */
struct Own_Pair {
    ObjT_Object *comp;
    AttrT_Def *pair;
};
std::unordered_map<const AttrT_Def *, Own_Pair> &own_pairs() {
    static std::unordered_map<const AttrT_Def *, Own_Pair> pairs;
    return pairs;
}

/* comp, a compound object of two attributes, stands on pair from now on:
** its records take the values of an object made anew of the pair. */
bool own_pair_bind(ObjT_Object *comp, AttrT_Def *pair) {
    if (comp->count != 2) return false;
    def_array_index(pair, 2);
    ObjT_Object *fresh = comp_remake(comp, pair, 2);
    if (fresh == nullptr) return false;
    bool ok = true;
    for (int i = 0; ok && i < 2; ++i) {
        ObjT_Attr *a = attr_own(comp, comp->attrs[i]);
        ok = a != nullptr;
        if (!ok) break;
        value_unshare(a);
        obj_attr_value_reset(&a->value);
        ok = obj_attr_value_copy(&a->value, &fresh->attrs[i]->value) > 0;
    }
    obj_object_destroy(fresh);
    if (!ok) return false;
    for (int i = 0; i < 2; ++i) comp->attrs[i]->def = &pair[i];
    comp->defs = pair;
    parents_fix(comp);
    for (int i = 0; i < 2; ++i) {
        KelT_Ll_Desc *rows = def_type(&pair[i]) == AttrC_Row_List ? comp->attrs[i]->value.rows : nullptr;
        for (int k = 0; rows && k < rows->count; ++k)
            static_cast<ObjT_Object *>(rows->items[k])->parent = comp->attrs[i];
    }
    return true;
}

/* A compound object's own pair, freed (the object no longer uses it). */
void own_pair_free(Object_Impl *impl) {
    if (impl->own_defs == nullptr) return;
    own_pairs().erase(&impl->own_defs[1]);
    def_tree_free(impl->own_defs, 2);
    impl->own_defs = nullptr;
}

} // namespace

ObjT_Object *comp_remake(const ObjT_Object *src, AttrT_Def *defs, int count) {
    ObjT_Object *comp = nullptr;
    if (src == nullptr || obj_object_create(src->owner, defs, count, &comp) < 0) return nullptr;
    if (comp_rows_sync(comp) < 0 || !values_by_name(comp, src, 0)) {
        obj_object_destroy(comp);
        return nullptr;
    }
    return comp;
}

bool comp_values_rebind(ObjT_Attr_Props *props, AttrT_Def *parts, int count) {
    if (props == nullptr || parts == nullptr) return true;
    auto rebind = [&](ObjT_Attr_Value &v) {
        if (v.object == nullptr) return true;
        ObjT_Object *made = comp_remake(v.object, parts, count);
        if (made == nullptr) return false;
        obj_object_destroy(v.object);
        v.object = made;
        return true;
    };
    bool ok = rebind(props->value);
    for (int i = 0; props->symbol_values && i < props->symbol_count; ++i)
        ok = rebind(props->symbol_values[i]) && ok;
    return ok;
}

void object_owner_set_deep(ObjT_Object *obj, void *owner) {
    obj->owner = owner;
    for (int i = 0; i < obj->count; ++i) {
        const ObjT_Attr_Value *v = &obj->attrs[i]->value;
        if (v->object != nullptr) object_owner_set_deep(v->object, owner);
        for (int r = 0; v->rows != nullptr && r < v->rows->count; ++r)
            object_owner_set_deep(static_cast<ObjT_Object *>(v->rows->items[r]), owner);
    }
}

/* The refusal text of a text value that is not UTF-8. */
static const char *const kNotUtf8 = "The text holds bytes that are not UTF-8.";

/* Whether the candidate's text, or each line of its text list, is UTF-8. */
static bool text_storable(const ObjT_Attr_Value *candidate) {
    if (candidate->text != nullptr && !Kel_Str_Utf8_Valid(candidate->text)) return false;
    for (int i = 0; candidate->lines != nullptr && i < candidate->lines->count; ++i)
        if (!Kel_Str_Utf8_Valid(Kel_Textlist_Line_Get(candidate->lines, i))) return false;
    return true;
}

static void (*g_store_watch)(ObjT_Object *obj, ObjT_Attr *attr) = nullptr;

/* Values stored so far: ObjX_Attr_Store_Count. */
static unsigned long attr_stores = 0;

extern "C" unsigned long ObjX_Attr_Store_Count(void) { return attr_stores; }

/* Puts candidate (taken over, left empty) into attr, the object's own
** record, with flags.  What the stored value carries beyond the candidate
** stays: the compound object, the rows and, unless one came with it, the
** attached data. */
static void value_put(ObjT_Object *obj, ObjT_Attr *attr, ObjT_Attr_Value *candidate, int flags) {
    value_unshare(attr);
    ObjT_Attr_Value old = attr->value;
    /* A compound's new object (a set of the compound, obj_attr_set_va)
    ** replaces the old one. */
    ObjT_Object *comp = candidate->object;
    attr->value = *candidate;
    attr_stores++;
    attr->value.flags = flags;
    attr->value.object = comp != nullptr ? comp : old.object;
    if (comp != nullptr) {
        comp->parent = attr;
        object_owner_set_deep(comp, obj->owner);
        obj_object_destroy(old.object);
        old.object = nullptr;
    }
    attr->value.rows = old.rows;
    if (attr->value.aspec == nullptr) attr->value.aspec = old.aspec;
    else obj_gen_DS_destroy(old.aspec);
    if (old.text != nullptr || old.lines != nullptr) { /* nothing else is left to free */
        old.object = nullptr;
        old.rows = nullptr;
        old.aspec = nullptr;
        obj_attr_value_reset(&old);
    }
    std::memset(candidate, 0, sizeof *candidate);
    /* The rows of a compound object follow its count, also of a copy that
    ** no attribute holds (comp_rows_sync leaves any other object alone). */
    const char *name = attr->def->name;
    if (name != nullptr && std::strcmp(name, "count") == 0) comp_rows_sync(obj);
}

int attr_store(ObjT_Object *obj, ObjT_Attr *attr, int mode, ObjT_Attr_Value *candidate, int *error,
               bool checked) {
    /* The object's own record takes the value (and is what the handlers
    ** see) when the attribute still shared its definition's. */
    attr = attr_own(obj, attr);
    if (attr == nullptr) {
        *error = ObjC_Err_No_Value;
        obj_attr_value_reset(candidate);
        return -1;
    }
    AttrT_Def *def = attr->def;
    const AttrT_Static_Def *sd = def->sdef;
    int type = def_type(def);
    *error = ObjC_Err_None;
    if (type == AttrC_Action) {
        /* An action stores nothing: its post-insert handler is the action.
        ** The pre-insert handler is not run, so an action that erases a
        ** picture and draws it anew does so exactly once. */
        obj_attr_value_reset(candidate);
        if (sd != nullptr && sd->post_insert_hndl != nullptr)
            sd->post_insert_hndl(obj, attr, nullptr);
        return 1;
    }
    candidate->type = type;
    /* A text must be one the model files can hold: refused in every mode,
    ** as a refused test is, so that no stored value fails a later save. */
    if (!checked && !text_storable(candidate)) {
        obj_attr_error_string_set(kNotUtf8);
        *error = ObjC_Err_Refused;
        obj_attr_value_reset(candidate);
        return -1;
    }
    if ((mode & ObjC_Set_Test) != 0) {
        obj_attr_error_string_set("");
        if (!value_within_limits(candidate, def)) {
            *error = ObjC_Err_Limits;
        } else if (sd != nullptr && sd->test_hndl != nullptr &&
                   sd->test_hndl(obj, attr, candidate) < 0) {
            *error = ObjC_Err_Refused;
        }
        if (*error != ObjC_Err_None) {
            obj_attr_value_reset(candidate);
            return -1;
        }
    }
    if ((mode & ObjC_Set_Insert) != 0 && sd != nullptr && sd->pre_insert_hndl != nullptr)
        sd->pre_insert_hndl(obj, attr, candidate);
    int flags = (attr->value.flags & (ObjC_Value_Local | ObjC_Value_Set)) | ObjC_Value_Own;
    if ((mode & ObjC_Set_Local) != 0) flags |= ObjC_Value_Local;
    if ((mode & ObjC_Set_Intended) != 0) flags |= ObjC_Value_Set;
    value_put(obj, attr, candidate, flags);
    if ((mode & ObjC_Set_Insert) != 0 && sd != nullptr && sd->post_insert_hndl != nullptr)
        sd->post_insert_hndl(obj, attr, &attr->value);
    if (g_store_watch != nullptr) /* after the handlers: they may change more */
        g_store_watch(obj, attr);
    return 1;
}

} // namespace obj

using namespace obj;

namespace {

int status_out(int *status, int result) {
    if (status != nullptr) *status = result;
    return result;
}

/* Reads the set argument by the attribute's value kind into a candidate;
** ObjC_Err_* code. */
int candidate_from_args(ObjT_Attr_Value *cand, const AttrT_Def *def, va_list args) {
    switch (def_value_kind(def)) {
    case 'o': {
        /* A compound takes a copy of an object made of its definitions. */
        const auto *src = va_arg(args, const ObjT_Object *);
        if (src == nullptr || def->comp_defs == nullptr || src->defs != def->comp_defs ||
            src->count != def->comp_count) {
            obj_attr_error_string_set("The value is no compound object of this attribute.");
            return ObjC_Err_Refused;
        }
        return obj_object_copy(src, &cand->object, nullptr) > 0 ? ObjC_Err_None
                                                                : ObjC_Err_No_Value;
    }
    case 'i': cand->ival = va_arg(args, int); return ObjC_Err_None;
    case 'd': cand->dval = va_arg(args, double); return ObjC_Err_None;
    case 't': {
        const char *text = va_arg(args, const char *);
        if (text == nullptr) return ObjC_Err_Bad_Text;
        cand->text = text_dup(text);
        return cand->text != nullptr ? ObjC_Err_None : ObjC_Err_No_Value;
    }
    case 'l': {
        const auto *lines = va_arg(args, const KelT_Textlist *);
        cand->lines = lines != nullptr ? Kel_Textlist_Copy(lines) : Kel_Textlist_Create();
        return cand->lines != nullptr ? ObjC_Err_None : ObjC_Err_No_Value;
    }
    default: return def_type(def) == AttrC_Action ? ObjC_Err_None : ObjC_Err_Bad_Text;
    }
}

/* Whether the text of len bytes is UTF-8: eight bytes at a time while
** they are ASCII (the most of the texts), else through the full check. */
bool text_utf8(const char *text, size_t len) {
    size_t i = 0;
    for (; i + 8 <= len; i += 8) {
        uint64_t word;
        std::memcpy(&word, text + i, sizeof word);
        if ((word & 0x8080808080808080ull) != 0) return Kel_Str_Utf8_Valid(text) != 0;
    }
    for (; i < len; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return Kel_Str_Utf8_Valid(text) != 0;
    return true;
}

/* A copy of the len bytes of text, ended by a NUL, in the room of obj's
** block, when attr's record is in the block, the copy fits and it is
** UTF-8; null (the room as it was) otherwise. */
char *room_text_put(ObjT_Object *obj, const ObjT_Attr *attr, const char *text, size_t len) {
    if (!attr_in_block(obj, attr) || len + 1 > obj->text_bytes - obj->text_used) return nullptr;
    char *copy = block_texts(obj) + obj->text_used;
    std::memcpy(copy, text, len);
    copy[len] = '\0';
    if (!text_utf8(copy, len)) return nullptr;
    obj->text_used += len + 1;
    return copy;
}

/* The store behind the typed sets (by name and through a slot): the
** attribute, when it keeps its value in the kind's field, takes the
** candidate made by fill; -1 when it keeps another kind. */
template <class Fill>
int slot_store(ObjT_Object *obj, ObjT_Attr *attr, int mode, char kind, Fill fill) {
    if (def_value_kind(attr->def) != kind) return -1;
    ObjT_Attr_Value cand;
    obj_attr_value_init(&cand);
    int err = ObjC_Err_None;
    int result = fill(&cand) ? attr_store(obj, attr, mode, &cand, &err) : -1;
    obj_attr_value_reset(&cand);
    return result;
}
/* A typed set by name: the attribute, looked up once, takes the value
** when it keeps it in the kind's field (the typed sets refuse a value of
** another C type). */
template <class Fill>
int typed_set(ObjT_Object *obj, const char *name, int mode, char kind, Fill fill) {
    ObjT_Object *holder = obj;
    ObjT_Attr *attr =
        obj != nullptr && name != nullptr ? attr_lookup(obj, name, 0, &holder) : nullptr;
    return attr != nullptr ? slot_store(holder, attr, mode, kind, fill) : -1;
}

/* Sets from text and reports the ObjC_Err_* code through *error. */
int value_set_text(int *error, ObjT_Object *obj, ObjT_Attr *attr, int mode, const char *text) {
    int err = ObjC_Err_Bad_Text;
    int result = -1;
    if (obj != nullptr && attr != nullptr && attr->def != nullptr && attr->def->props != nullptr) {
        ObjT_Attr_Value cand;
        obj_attr_value_init(&cand);
        err = def_type(attr->def) == AttrC_Action ? ObjC_Err_None
                                                  : value_from_text(&cand, attr->def, text);
        if (err == ObjC_Err_None) result = attr_store(obj, attr, mode, &cand, &err);
        obj_attr_value_reset(&cand);
    }
    if (error != nullptr) *error = err;
    return result;
}

} // namespace

extern "C" {

int obj_object_create(void *owner, AttrT_Def *defs, int count, ObjT_Object **obj_out) {
    KEL_FN("obj_object_create");
    return obj_object_create_like(owner, defs, count, nullptr, obj_out);
}

int obj_object_create_like(void *owner, AttrT_Def *defs, int count, const ObjT_Object *like,
                           ObjT_Object **obj_out) {
    KEL_FN("obj_object_create_like");
    return obj_object_create_like_room(owner, defs, count, like, 0, obj_out);
}

int obj_object_create_like_room(void *owner, AttrT_Def *defs, int count, const ObjT_Object *like,
                                size_t room, ObjT_Object **obj_out) {
    KEL_FN("obj_object_create_like_room");
    if (like != nullptr && (like->defs != defs || like->count != count)) like = nullptr;
    if (obj_out != nullptr) *obj_out = nullptr;
    if (obj_out == nullptr || count < 0 || (count > 0 && defs == nullptr)) return -1;
    if (count > 0 && defs[0].props == nullptr) {
        /* Definitions nobody built yet: they must come from a table. */
        Kel_Error_Print(2, kPackage, "Attribute definitions are not built.", defs[0].name, nullptr);
        return -1;
    }
    ObjT_Object *obj = object_alloc(owner, defs, count, like, room);
    if (obj == nullptr) return -1;
    int made = 0;
    for (; made < count; ++made)
        if (attr_in_block(obj, obj->attrs[made]) && attr_init(obj, obj->attrs[made], &defs[made]) < 0)
            break;
    if (made < count) {
        /* Attributes not reached are zero-filled, which destroy accepts. */
        obj_object_destroy(obj);
        return -1;
    }
    *obj_out = obj;
    return 1;
}

void obj_object_destroy(ObjT_Object *obj) {
    KEL_FN("obj_object_destroy");
    if (obj == nullptr) return;
    for (int i = 0; i < obj->count; ++i) attr_release(obj, obj->attrs[i]);
    if (auto *impl = static_cast<Object_Impl *>(obj->impl)) {
        if (impl->ext != nullptr) {
            for (int i = 0; i < impl->ext->count; ++i)
                ext_attr_free(static_cast<ObjT_Attr *>(impl->ext->items[i]));
            Kel_Ll_Destroy(impl->ext);
        }
        object_pstates_free(impl);
        own_pair_free(impl);
        delete impl;
    }
    Kel_Pool_Free(obj, object_block_size(obj)); /* the attributes are in the same block */
}

int obj_object_copy(const ObjT_Object *src, ObjT_Object **copy_out, void *owner) {
    KEL_FN("obj_object_copy");
    return obj_object_copy_room(src, copy_out, owner, 0);
}

int obj_object_copy_room(const ObjT_Object *src, ObjT_Object **copy_out, void *owner, size_t room) {
    KEL_FN("obj_object_copy_room");
    if (copy_out != nullptr) *copy_out = nullptr;
    if (src == nullptr || copy_out == nullptr) return -1;
    /* What the original holds a record of its own for (what it set, and
    ** what cannot share its definition's) has a record of the copy's own,
    ** in its block, with the texts of those records that are not their
    ** definition's after them; the rest shares the definitions' records.
    ** The first texts' lengths are kept from the sizing for the copy. */
    size_t n = static_cast<size_t>(src->count > 0 ? src->count : 0);
    AttrT_Def *defs = src->defs;
    auto own_of = [&](size_t i) -> const ObjT_Attr * {
        const ObjT_Attr *s = src->attrs[i];
        return s == def_shared(&defs[i]) && s != nullptr ? nullptr : s;
    };
    constexpr size_t kLensKept = 64;
    size_t lens[kLensKept];
    size_t own = 0, text_bytes = 0;
    for (size_t i = 0; i < n; ++i) {
        const ObjT_Attr *s = own_of(i);
        if (s == nullptr) continue;
        ++own;
        if (s->value.text == nullptr || text_shared(s)) continue;
        size_t len = std::strlen(s->value.text) + 1;
        if (i < kLensKept) lens[i] = len;
        text_bytes += len;
    }
    ObjT_Object *copy = block_alloc(owner, defs, src->count, own, text_bytes + room);
    if (copy == nullptr) return -1;
    copy->text_used = text_bytes;
    auto *record = reinterpret_cast<ObjT_Attr *>(copy->attrs + n);
    char *texts = block_texts(copy);
    size_t made = 0;
    bool nested = false; /* a compound object or rows below the copy */
    bool failed = false;
    for (; made < n; ++made) {
        const ObjT_Attr *sattr = own_of(made);
        if (sattr == nullptr) {
            copy->attrs[made] = def_shared(&defs[made]); /* the copy shares it too */
            continue;
        }
        ObjT_Attr *attr = copy->attrs[made] = record++;
        if (attr_is_shared(sattr)) continue; /* left zero-filled */
        attr->def = sattr->def;
        attr->object = copy;
        const ObjT_Attr_Value &sv = sattr->value;
        if (!sv.lines && !sv.object && !sv.rows && !sv.aspec) {
            /* Numbers alone (the text follows): the record is zero-filled. */
            attr->value.flags = sv.flags;
            attr->value.type = sv.type;
            attr->value.ival = sv.ival;
            attr->value.dval = sv.dval;
        } else {
            /* The text goes into the copy's block, not through the copy. */
            ObjT_Attr_Value from = sv;
            from.text = nullptr;
            if (obj_attr_value_copy(&attr->value, &from) < 0) {
                failed = true;
                break;
            }
            nested = nested || from.object != nullptr || from.rows != nullptr;
            if (lines_shared(sattr)) {
                Kel_Textlist_Destroy(attr->value.lines);
                attr->value.lines = sv.lines;
            }
        }
        /* A text the original shares with the definition is shared by the
        ** copy too. */
        if (sv.text != nullptr && text_shared(sattr)) {
            attr->value.text = sv.text;
        } else if (sv.text != nullptr) {
            size_t len = made < kLensKept ? lens[made] : std::strlen(sv.text) + 1;
            std::memcpy(texts, sv.text, len);
            attr->value.text = texts;
            texts += len;
        }
    }
    /* Out of memory: the attributes after the one that failed get their
    ** pointers (the records zero-filled, which destroy accepts). */
    for (size_t i = made + 1; failed && i < n; ++i)
        copy->attrs[i] = own_of(i) != nullptr ? record++ : def_shared(&defs[i]);
    bool ok = !failed;
    const Object_Impl *simpl = impl_of(src);
    for (int i = 0; ok && simpl->ext != nullptr && i < simpl->ext->count; ++i) {
        auto *sattr = static_cast<const ObjT_Attr *>(simpl->ext->items[i]);
        ObjT_Attr *attr = ext_attr_new(copy, sattr->def);
        ok = attr != nullptr && obj_attr_value_copy(&attr->value, &sattr->value) > 0;
    }
    ok = ok && (simpl->client_states.empty() ||
                (impl_make(copy) != nullptr &&
                 object_pstates_copy(simpl, static_cast<Object_Impl *>(copy->impl))));
    if (!ok) {
        obj_object_destroy(copy);
        return -1;
    }
    /* The block's records already name the copy and its owner: only the
    ** objects below them still point at the original's. */
    if (nested) {
        parents_fix(copy);
        object_owner_set_deep(copy, owner);
    }
    /* A compound object on definitions of its own: so is its copy, which
    ** outlives the original. */
    if (simpl->own_defs != nullptr) {
        AttrT_Def *pair = def_tree_clone(simpl->own_defs, 2);
        Object_Impl *cimpl = pair ? impl_make(copy) : nullptr;
        if (cimpl == nullptr || !own_pair_bind(copy, pair)) {
            def_tree_free(pair, 2);
            obj_object_destroy(copy);
            return -1;
        }
        cimpl->own_defs = pair;
        own_pairs()[&pair[1]] = {copy, pair};
    }
    *copy_out = copy;
    return 1;
}

AttrT_Def *obj_comp_adef_create(ObjT_Object *comp) {
    KEL_FN("obj_comp_adef_create");
    if (comp == nullptr || comp->count != 2 || builtin_find(comp, "count") == nullptr ||
        builtin_find(comp, "list") == nullptr)
        return nullptr;
    Object_Impl *impl = impl_make(comp);
    if (impl == nullptr || impl->own_defs != nullptr) return nullptr;
    AttrT_Def *pair = new (std::nothrow) AttrT_Def[2]();
    if (pair == nullptr) return nullptr;
    try {
        own_pairs()[&pair[1]] = {comp, pair};
    } catch (const std::bad_alloc &) {
        delete[] pair;
        return nullptr;
    }
    impl->own_defs = pair;
    return pair;
}

int obj_comp_values_copy(ObjT_Object *to, const ObjT_Object *from) {
    KEL_FN("obj_comp_values_copy");
    if (to == nullptr || from == nullptr) return -1;
    return values_by_name(to, from, 0) ? 1 : -1;
}

int obj_comp_adef_owned(const ObjT_Object *comp) {
    return comp != nullptr && impl_of(comp)->own_defs != nullptr &&
                   comp->defs == impl_of(comp)->own_defs
               ? 1
               : 0;
}

int obj_attr_def_copy(AttrT_Def *dst, const AttrT_Def *src, int bind) {
    KEL_FN("obj_attr_def_copy");
    if (dst == nullptr || src == nullptr || dst->props != nullptr || dst->name != nullptr)
        return -1;
    AttrT_Def *made = def_tree_clone(src, 1);
    if (made == nullptr) return -1;
    /* The clone's parts move into dst, which keeps its own place. */
    dst->own_name = made->own_name;
    dst->name = made->name;
    dst->props = made->props;
    dst->comp_defs = made->comp_defs;
    dst->comp_count = made->comp_count;
    made->own_name = nullptr;
    made->props = nullptr;
    made->comp_defs = nullptr;
    made->comp_count = 0;
    def_tree_free(made, 1);
    if (bind != 1) return 1;
    /* The second of an object's own pair: the object moves onto it. */
    auto &pairs = own_pairs();
    auto at = pairs.find(dst);
    if (at == pairs.end() || at->second.pair[0].props == nullptr) return 1;
    if (!own_pair_bind(at->second.comp, at->second.pair)) {
        def_tree_free(dst->comp_defs, dst->comp_count);
        def_props_free(dst);
        text_free(dst->own_name);
        *dst = AttrT_Def{};
        return -1;
    }
    return 1;
}

void *obj_object_owner_get(const ObjT_Object *obj) {
    KEL_FN("obj_object_owner_get");
    return obj != nullptr ? obj->owner : nullptr;
}

void obj_object_owner_set(ObjT_Object *obj, void *owner) {
    KEL_FN("obj_object_owner_set");
    if (obj != nullptr) object_owner_set_deep(obj, owner);
}

int obj_attr_obtain_by_name(ObjT_Object *obj, const char *name, ObjT_Attr **attr_out) {
    KEL_FN("obj_attr_obtain_by_name");
    if (attr_out != nullptr) *attr_out = nullptr;
    if (obj == nullptr || name == nullptr) return -1;
    ObjT_Object *holder = obj;
    ObjT_Attr *attr = attr_lookup(obj, name, 0, &holder);
    if (attr != nullptr) attr = attr_own(holder, attr);
    if (attr == nullptr) return -1;
    if (attr_out != nullptr) *attr_out = attr;
    return 1;
}

void obj_attr_store_watch_set(void (*watch)(ObjT_Object *obj, ObjT_Attr *attr)) {
    g_store_watch = watch;
}

ObjT_Attr *obj_attr_slot_find(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name) {
    if (obj == nullptr || slot == nullptr || obj->count <= 0) return nullptr;
    if (slot->defs != obj->defs) {
        Def_Array_Info *index = def_array_info(&obj->defs[0]);
        int position = -1;
        if (index != nullptr && name != nullptr) {
            auto it = index->by_name.find(name);
            if (it != index->by_name.end()) position = it->second;
        }
        slot->defs = obj->defs;
        slot->position = position;
    }
    return slot->position >= 0 && slot->position < obj->count ? obj->attrs[slot->position]
                                                              : nullptr;
}

int obj_attr_slot_set_int(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name, int mode,
                          int value) {
    ObjT_Attr *attr = obj_attr_slot_find(obj, slot, name);
    if (attr == nullptr) return obj_attr_set_int(obj, name, mode, value);
    return slot_store(obj, attr, mode, 'i', [value](ObjT_Attr_Value *c) {
        c->ival = value;
        return true;
    });
}

int obj_attr_slot_set_dbl(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name, int mode,
                          double value) {
    ObjT_Attr *attr = obj_attr_slot_find(obj, slot, name);
    if (attr == nullptr) return obj_attr_set_dbl(obj, name, mode, value);
    return slot_store(obj, attr, mode, 'd', [value](ObjT_Attr_Value *c) {
        c->dval = value;
        return true;
    });
}

int obj_attr_slot_set_str(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name, int mode,
                          const char *value) {
    ObjT_Attr *attr = obj_attr_slot_find(obj, slot, name);
    if (attr == nullptr) return obj_attr_set_str(obj, name, mode, value);
    /* Into the room of the object's block: a store in mode 0 of a text
    ** checked here, into a record of the block, cannot be refused, so the
    ** candidate (whose text the block holds) is never freed. */
    char *text = value != nullptr && mode == 0 && def_value_kind(attr->def) == 't'
                     ? room_text_put(obj, attr, value, std::strlen(value))
                     : nullptr;
    if (text != nullptr) {
        ObjT_Attr_Value cand;
        obj_attr_value_init(&cand);
        cand.text = text;
        int err = ObjC_Err_None;
        return attr_store(obj, attr, 0, &cand, &err, true);
    }
    return slot_store(obj, attr, mode, 't', [value](ObjT_Attr_Value *c) {
        return value != nullptr && (c->text = text_dup(value)) != nullptr;
    });
}

ObjT_Attr *obj_attr_nth_own(ObjT_Object *obj, int i) {
    if (obj == nullptr || i < 0 || i >= obj->count) return nullptr;
    return attr_own(obj, obj->attrs[i]);
}

/* The value of the attribute of holder into value_out, as obj_attr_get
** gives it. */
static int attr_value_out(int *status, ObjT_Object *holder, const ObjT_Attr *attr,
                          void *value_out) {
    if (attr == nullptr || value_out == nullptr) return status_out(status, -1);
    const ObjT_Attr_Value *v = &attr->value;
    int type = def_type(attr->def);
    if (type == AttrC_Extended) {
        Object_Impl *impl = impl_make(holder);
        if (impl == nullptr) return status_out(status, -1);
        if (impl->ext == nullptr && (impl->ext = Kel_Ll_Create()) == nullptr)
            return status_out(status, -1);
        *static_cast<KelT_Ll_Desc **>(value_out) = impl->ext;
        return status_out(status, 1);
    }
    if ((v->flags & ObjC_Value_Promoted) != 0) return status_out(status, -1);
    switch (def_value_kind(attr->def)) {
    case 'i': *static_cast<int *>(value_out) = v->ival; break;
    case 'd': *static_cast<double *>(value_out) = v->dval; break;
    case 't': text_copy_out(static_cast<char *>(value_out), v->text); break;
    case 'l': *static_cast<KelT_Textlist **>(value_out) = v->lines; break;
    case 'o': *static_cast<ObjT_Object **>(value_out) = v->object; break;
    case 'r': *static_cast<KelT_Ll_Desc **>(value_out) = v->rows; break;
    default: return status_out(status, -1);
    }
    return status_out(status, 1);
}

int obj_attr_get(int *status, ObjT_Object *obj, const char *name, void *value_out) {
    KEL_FN("obj_attr_get");
    ObjT_Object *holder = obj;
    ObjT_Attr *attr =
        obj != nullptr && name != nullptr ? attr_lookup(obj, name, 0, &holder) : nullptr;
    return attr_value_out(status, holder, attr, value_out);
}

int obj_attr_found_get(int *status, ObjT_Object *obj, const char *name, const ObjT_Attr *attr,
                       void *value_out) {
    /* The list of user attributes is the holder's, which a path through
    ** rows names: that one is looked up again. */
    if (attr != nullptr && def_type(attr->def) == AttrC_Extended)
        return obj_attr_get(status, obj, name, value_out);
    return attr_value_out(status, obj, attr, value_out);
}

/* The mode of the last set by name: ObjX_Attr_Set_Mode_Last. */
static int g_last_set_mode = -1;

int ObjX_Attr_Set_Mode_Last(void) { return g_last_set_mode; }
void ObjX_Attr_Set_Mode_Reset(void) { g_last_set_mode = -1; }

int ObjI_Attr_Perm_Override = 0;

namespace {

int attr_set_va(int *status, ObjT_Object *holder, ObjT_Attr *attr, int mode, va_list args) {
    g_last_set_mode = mode;
    if (attr == nullptr) return status_out(status, -1);
    ObjT_Attr_Value cand;
    obj_attr_value_init(&cand);
    int err = candidate_from_args(&cand, attr->def, args);
    int result = -1;
    if (err == ObjC_Err_None) result = attr_store(holder, attr, mode, &cand, &err);
    obj_attr_value_reset(&cand);
    return status_out(status, result);
}

} // namespace

int obj_attr_set_va(int *status, ObjT_Object *obj, const char *name, int mode, va_list args) {
    KEL_FN("obj_attr_set_va");
    ObjT_Object *holder = obj;
    ObjT_Attr *attr =
        obj != nullptr && name != nullptr ? attr_lookup(obj, name, 0, &holder) : nullptr;
    return attr_set_va(status, holder, attr, mode, args);
}

int obj_attr_found_set_va(int *status, ObjT_Object *obj, const char *name, ObjT_Attr *attr,
                          int mode, va_list args) {
    KEL_FN("obj_attr_found_set_va");
    /* Only an attribute of obj's own is stored in place: a row's (found
    ** through a path) and a user attribute are looked up again. */
    if (attr == nullptr || obj == nullptr || attr->object != obj ||
        def_type(attr->def) == AttrC_Extended)
        return obj_attr_set_va(status, obj, name, mode, args);
    return attr_set_va(status, obj, attr, mode, args);
}

int obj_attr_set(int *status, ObjT_Object *obj, const char *name, int mode, ...) {
    KEL_FN("obj_attr_set");
    va_list args;
    va_start(args, mode);
    int result = obj_attr_set_va(status, obj, name, mode, args);
    va_end(args);
    return result;
}

int obj_attr_set_int(ObjT_Object *obj, const char *name, int mode, int value) {
    KEL_FN("obj_attr_set_int");
    return typed_set(obj, name, mode, 'i', [value](ObjT_Attr_Value *c) {
        c->ival = value;
        return true;
    });
}

int obj_attr_set_dbl(ObjT_Object *obj, const char *name, int mode, double value) {
    KEL_FN("obj_attr_set_dbl");
    return typed_set(obj, name, mode, 'd', [value](ObjT_Attr_Value *c) {
        c->dval = value;
        return true;
    });
}

int obj_attr_set_str(ObjT_Object *obj, const char *name, int mode, const char *value) {
    KEL_FN("obj_attr_set_str");
    return typed_set(obj, name, mode, 't', [value](ObjT_Attr_Value *c) {
        return value != nullptr && (c->text = text_dup(value)) != nullptr;
    });
}

int obj_attr_value_set(int *error, ObjT_Object *obj, ObjT_Attr *attr, int reserved, int mode,
                       const char *text) {
    KEL_FN("obj_attr_value_set");
    (void)reserved;
    return value_set_text(error, obj, attr, mode, text);
}

int obj_attr_value_set_from_text(int *status, ObjT_Object *obj, ObjT_Attr *attr, int mode,
                                 const char *text) {
    KEL_FN("obj_attr_value_set_from_text");
    int err = 0;
    return status_out(status, value_set_text(&err, obj, attr, mode, text));
}

int obj_attr_value_set_from_val(int *status, ObjT_Object *obj, ObjT_Attr *attr, int mode,
                                const ObjT_Attr_Value *value) {
    KEL_FN("obj_attr_value_set_from_val");
    if (obj == nullptr || attr == nullptr || value == nullptr || attr->def->props == nullptr)
        return status_out(status, -1);
    ObjT_Attr_Value cand;
    obj_attr_value_init(&cand);
    if (obj_attr_value_copy(&cand, value) < 0) return status_out(status, -1);
    /* Compound objects and rows are never replaced through a value. */
    obj_object_destroy(cand.object);
    cand.object = nullptr;
    if (cand.rows != nullptr) {
        for (int i = 0; i < cand.rows->count; ++i)
            obj_object_destroy(static_cast<ObjT_Object *>(cand.rows->items[i]));
        Kel_Ll_Destroy(cand.rows);
        cand.rows = nullptr;
    }
    int err = 0;
    int result = attr_store(obj, attr, mode, &cand, &err);
    obj_attr_value_reset(&cand);
    return status_out(status, result);
}

int obj_attr_value_take(int *status, ObjT_Object *obj, ObjT_Attr *attr, int mode,
                        ObjT_Attr_Value *value) {
    KEL_FN("obj_attr_value_take");
    if (value == nullptr) return status_out(status, -1);
    if (obj == nullptr || attr == nullptr || attr->def->props == nullptr ||
        value->object != nullptr || value->rows != nullptr) {
        obj_attr_value_reset(value);
        return status_out(status, -1);
    }
    int err = 0;
    int result = attr_store(obj, attr, mode, value, &err); /* takes the value over */
    obj_attr_value_reset(value);
    return status_out(status, result);
}

int obj_attr_value_store_read(ObjT_Object *obj, ObjT_Attr *attr, ObjT_Attr_Value *value,
                              int flags) {
    if (value == nullptr) return -1;
    if (obj == nullptr || attr == nullptr || attr->def == nullptr || attr->def->props == nullptr ||
        value->object != nullptr || value->rows != nullptr || def_type(attr->def) == AttrC_Action ||
        (attr = attr_own(obj, attr)) == nullptr || !text_storable(value)) {
        obj_attr_value_reset(value);
        return -1;
    }
    value->type = def_type(attr->def);
    value_put(obj, attr, value, flags);
    if (g_store_watch != nullptr) g_store_watch(obj, attr);
    return 1;
}

int obj_attr_text_store_read(int *error, ObjT_Object *obj, ObjT_Attr *attr, const char *text,
                             size_t len, int flags) {
    int refused = ObjC_Err_Refused;
    if (error == nullptr) error = &refused;
    *error = ObjC_Err_Refused;
    if (obj == nullptr || attr == nullptr || text == nullptr || attr->def == nullptr ||
        attr->def->props == nullptr || def_type(attr->def) == AttrC_Action)
        return -1;
    ObjT_Attr *own = attr_own(obj, attr);
    if (own == nullptr) { /* out of memory, unless the record is not obj's */
        int i = attr->def->position;
        bool mine = i >= 0 && i < obj->count && obj->attrs[i] == attr;
        *error = mine ? ObjC_Err_No_Value : ObjC_Err_Refused;
        return -1;
    }
    attr = own;
    len = strnlen(text, len); /* a text ends at its first NUL, as a C text does */
    char *copy = room_text_put(obj, attr, text, len);
    if (copy == nullptr) { /* no room for it, or not UTF-8: told below */
        if ((copy = static_cast<char *>(Kel_Alloc_Memory(len + 1))) == nullptr) {
            *error = ObjC_Err_No_Value;
            return -1;
        }
        std::memcpy(copy, text, len);
        copy[len] = '\0';
        if (!text_utf8(copy, len)) {
            Kel_Free_Memory(copy);
            *error = ObjC_Err_Bad_Text;
            return -1;
        }
    }
    ObjT_Attr_Value value;
    obj_attr_value_init(&value);
    value.text = copy;
    value.type = def_type(attr->def);
    value_put(obj, attr, &value, flags);
    if (g_store_watch != nullptr) g_store_watch(obj, attr);
    *error = ObjC_Err_None;
    return 1;
}

int obj_attr_value_get(int *status, const ObjT_Attr *attr, char *text) {
    KEL_FN("obj_attr_value_get");
    if (attr == nullptr || text == nullptr || attr->def == nullptr || attr->def->props == nullptr)
        return status_out(status, -1);
    return status_out(status, value_to_text(&attr->value, attr->def, text));
}

int obj_attr_name_get(const ObjT_Attr *attr, char *text) {
    KEL_FN("obj_attr_name_get");
    if (attr == nullptr || attr->def == nullptr || attr->def->name == nullptr || text == nullptr)
        return -1;
    text_copy_out(text, attr->def->name);
    return 1;
}

/* The symbol map's i-th value as a candidate for def (numbers by the
** value kind; a symbol without a value of its own stands for i). */
static bool symbol_value(const AttrT_Def *def, int i, ObjT_Attr_Value *out) {
    const ObjT_Attr_Props *p = def->props;
    obj_attr_value_init(out);
    if (p->symbol_values != nullptr) {
        /* Numbers of a symbol map are kept as doubles. */
        if (obj_attr_value_copy(out, &p->symbol_values[i]) < 0) return false;
        obj_object_destroy(out->object); /* compound values are never set this way */
        out->object = nullptr;
        out->ival = static_cast<int>(out->dval);
    } else {
        out->ival = i;
        out->dval = i;
    }
    if (def_value_kind(def) == 'd' && p->type == AttrC_Symbolic_Double) {
        text_free(out->text);
        out->text = text_dup(p->symbols[i]);
        return out->text != nullptr;
    }
    if (def_value_kind(def) == 't' && out->text == nullptr)
        return (out->text = text_dup(p->symbols[i])) != nullptr;
    return true;
}

/* The position in def's symbol map of the value, or -1. */
static int symbol_of(const AttrT_Def *def, const ObjT_Attr_Value *v) {
    const ObjT_Attr_Props *p = def != nullptr ? def->props : nullptr;
    if (p == nullptr || p->symbols == nullptr || (v->flags & ObjC_Value_Promoted) != 0) return -1;
    char kind = def_value_kind(def);
    for (int i = 0; i < p->symbol_count; ++i) {
        const ObjT_Attr_Value *sv = p->symbol_values != nullptr ? &p->symbol_values[i] : nullptr;
        switch (kind) {
        case 'i':
            if (v->ival == (sv != nullptr ? static_cast<int>(sv->dval) : i)) return i;
            break;
        case 'd':
            if (v->text != nullptr) {
                if (p->symbols[i] != nullptr && std::strcmp(v->text, p->symbols[i]) == 0) return i;
            } else if (v->dval == (sv != nullptr ? sv->dval : i)) {
                return i;
            }
            break;
        case 't': {
            const char *t = sv != nullptr && sv->text != nullptr ? sv->text : p->symbols[i];
            if (v->text != nullptr && t != nullptr && std::strcmp(v->text, t) == 0) return i;
            break;
        }
        default: return -1;
        }
    }
    return -1;
}

int obj_attr_set_from_symbol_raw(int *status, ObjT_Object *obj, const char *name,
                                 const char *symbol) {
    KEL_FN("obj_attr_set_from_symbol_raw");
    ObjT_Object *holder = obj;
    ObjT_Attr *attr =
        obj != nullptr && name != nullptr ? attr_lookup(obj, name, 0, &holder) : nullptr;
    if (attr == nullptr || symbol == nullptr || attr->def->props == nullptr ||
        def_value_kind(attr->def) == 'o' || def_value_kind(attr->def) == 'r')
        return status_out(status, -1);
    const ObjT_Attr_Props *p = attr->def->props;
    ObjT_Attr_Value cand;
    obj_attr_value_init(&cand);
    int at = -1;
    for (int i = 0; p->symbols != nullptr && i < p->symbol_count && at < 0; ++i)
        if (p->symbols[i] != nullptr && std::strcmp(p->symbols[i], symbol) == 0) at = i;
    bool read = at >= 0 ? symbol_value(attr->def, at, &cand)
                        : value_from_text(&cand, attr->def, symbol) == ObjC_Err_None;
    int result = -1, err = ObjC_Err_None;
    if (read) result = attr_store(holder, attr, 0, &cand, &err);
    obj_attr_value_reset(&cand);
    return status_out(status, result);
}

int obj_attr_value_is_symbolic(const ObjT_Attr *attr) {
    KEL_FN("obj_attr_value_is_symbolic");
    return attr != nullptr && symbol_of(attr->def, &attr->value) >= 0 ? 1 : 0;
}

int obj_attr_value_get_symbol(int *status, const ObjT_Attr *attr, char *out) {
    KEL_FN("obj_attr_value_get_symbol");
    text_copy_out(out, "");
    int i = attr != nullptr ? symbol_of(attr->def, &attr->value) : -1;
    if (i < 0 || out == nullptr) return status_out(status, -1);
    text_copy_out(out, attr->def->props->symbols[i]);
    return status_out(status, 1);
}

void obj_attr_assigned_intended(ObjT_Attr *attr) {
    KEL_FN("obj_attr_assigned_intended");
    if (shared_refused(attr)) return;
    if (attr != nullptr) attr->value.flags |= ObjC_Value_Set;
}

void Obj_Attr_Set_On_Local_Object_Mark(ObjT_Attr *attr) {
    KEL_FN("Obj_Attr_Set_On_Local_Object_Mark");
    if (shared_refused(attr)) return;
    if (attr != nullptr) attr->value.flags |= ObjC_Value_Local | ObjC_Value_Set;
}

void obj_attr_promote(ObjT_Attr *attr) {
    KEL_FN("obj_attr_promote");
    if (attr == nullptr || shared_refused(attr)) return;
    value_unshare(attr);
    ObjT_Attr_Value &v = attr->value;
    text_free(v.text);
    v.text = nullptr;
    Kel_Textlist_Destroy(v.lines);
    v.lines = nullptr;
    v.ival = 0;
    v.dval = 0;
    v.flags = (v.flags | ObjC_Value_Promoted) & ~ObjC_Value_Own;
}

int obj_ext_attr_add(ObjT_Object *obj, const char *name, int type, ObjT_Attr **attr_out) {
    KEL_FN("obj_ext_attr_add");
    if (attr_out != nullptr) *attr_out = nullptr;
    if (obj == nullptr || name == nullptr || name[0] == '\0' || type < AttrC_Integer ||
        type > AttrC_Text_List || type == AttrC_Row_List || type == AttrC_Action ||
        attr_find(obj, name) != nullptr)
        return -1;
    /* A one-record static description the user attribute's definition is
    ** copied from. */
    AttrT_Static_Def sd;
    obj_attr_static_def_init(&sd, name, type);
    AttrT_Def tmp;
    std::memset(&tmp, 0, sizeof tmp);
    tmp.sdef = &sd;
    tmp.name = name;
    if (def_props_build(&tmp) < 0) return -1;
    ObjT_Attr *attr = ext_attr_new(obj, &tmp);
    def_props_free(&tmp);
    if (attr == nullptr) return -1;
    attr->def->sdef = nullptr; /* sd lives on this stack only */
    obj_attr_promote(attr);
    if (attr_out != nullptr) *attr_out = attr;
    return 1;
}

int obj_object_attrdef_add(ObjT_Object *obj, AttrT_Def *def, int a3, int a4) {
    KEL_FN("obj_object_attrdef_add");
    (void)a3;
    (void)a4;
    if (obj == nullptr || def == nullptr || def->name == nullptr || def->name[0] == '\0' ||
        def->props == nullptr || attr_find(obj, def->name) != nullptr)
        return -1;
    int type = def->props->type;
    if (type < AttrC_Integer || type > AttrC_Text_List || type == AttrC_Row_List ||
        type == AttrC_Action)
        return -1;
    ObjT_Attr *attr = ext_attr_new(obj, def);
    if (attr == nullptr) return -1;
    if (obj_attr_value_copy(&attr->value, &attr->def->props->value) < 0) {
        obj_attr_destroy(attr);
        return -1;
    }
    attr->value.flags = ObjC_Value_Own;
    obj_attr_def_destroy(def); /* the object keeps its own copy */
    return 1;
}

int obj_attr_destroy(ObjT_Attr *attr) {
    KEL_FN("obj_attr_destroy");
    if (attr == nullptr || attr->object == nullptr || attr->object->impl == nullptr) return -1;
    auto *impl = static_cast<Object_Impl *>(attr->object->impl);
    if (impl->ext == nullptr || Kel_Ll_Delete_Element(impl->ext, attr) != 1) return -1;
    impl->ext_by_name.erase(attr->def->name);
    ext_attr_free(attr);
    return 1;
}

int obj_ext_attr_count(const ObjT_Object *obj) {
    KEL_FN("obj_ext_attr_count");
    if (obj == nullptr || impl_of(obj)->ext == nullptr) return 0;
    return impl_of(obj)->ext->count;
}

ObjT_Attr *obj_ext_attr_nth(const ObjT_Object *obj, int n) {
    KEL_FN("obj_ext_attr_nth");
    if (obj == nullptr || impl_of(obj)->ext == nullptr) return nullptr;
    return static_cast<ObjT_Attr *>(Kel_Ll_Position_N(impl_of(obj)->ext, n));
}

int obj_attr_name_is_frozen(const char *name, const KelT_Textlist *editable) {
    KEL_FN("obj_attr_name_is_frozen");
    if (name == nullptr || editable == nullptr) return 1;
    return Kel_Textlist_Line_Find(editable, name) >= 0 ? 0 : 1;
}

int obj_attrlist_pubrefs_update(ObjT_Object *obj) {
    KEL_FN("obj_attrlist_pubrefs_update");
    return obj != nullptr ? 1 : -1;
}

void Obj_Object_Last_Update_Time_Reset_Recurse(ObjT_Object *obj) {
    KEL_FN("Obj_Object_Last_Update_Time_Reset_Recurse");
    (void)obj;
}

ObjT_Object *obj_comp_attr_obj_ptr_get(ObjT_Attr *attr) {
    KEL_FN("obj_comp_attr_obj_ptr_get");
    if (attr == nullptr || def_type(attr->def) != AttrC_Compound) return nullptr;
    return attr->value.object;
}

int obj_comp_attr_update(ObjT_Attr *attr) {
    KEL_FN("obj_comp_attr_update");
    ObjT_Object *comp = obj_comp_attr_obj_ptr_get(attr);
    if (comp == nullptr) return -1;
    return comp_rows_sync(comp);
}

ObjT_Object *obj_object_private_make(ObjT_Object *obj) {
    KEL_FN("obj_object_private_make");
    if (obj == nullptr) return nullptr;
    if (obj->parent == nullptr || def_type(obj->parent->def) != AttrC_Compound) return obj;
    ObjT_Object *copy = nullptr;
    if (obj_object_copy(obj, &copy, obj->owner) < 0) return nullptr;
    return copy;
}

int obj_comp_attr_subobjects_private_make(ObjT_Object *comp) {
    KEL_FN("obj_comp_attr_subobjects_private_make");
    ObjT_Attr *list = comp != nullptr ? builtin_find(comp, "list") : nullptr;
    return list != nullptr && list->value.rows != nullptr ? 1 : -1;
}

ObjT_Object *obj_comp_attr_row_get(ObjT_Attr *attr, int n) {
    KEL_FN("obj_comp_attr_row_get");
    ObjT_Object *comp = obj_comp_attr_obj_ptr_get(attr);
    if (comp == nullptr) return nullptr;
    ObjT_Attr *list = builtin_find(comp, "list");
    if (list == nullptr || list->value.rows == nullptr) return nullptr;
    return static_cast<ObjT_Object *>(Kel_Ll_Position_N(list->value.rows, n));
}

} // extern "C"

/* ------------------------------------------------------------------------
** Client states kept with single objects
*/
namespace obj {

namespace {

using Slots = std::vector<Object_Impl::Slot_Entry>;

const KelT_Pstate_Id *slot_id(int slot) {
    return slot >= 0 && slot < Kel_Pstate_ID_Count() ? Kel_Pstate_ID_Nth(slot) : nullptr;
}

bool slot_valid(int slot) { return slot >= 0 && slot < KELC_PSTATE_MAX_IDS; }

/* The entry of the slot, or null when the object keeps none. */
void **slot_find(Slots &slots, int slot) {
    for (auto &e : slots)
        if (e.slot == slot) return &e.ptr;
    return nullptr;
}

/* The entry of the slot, made (null) when missing; null when memory runs
** out. */
void **slot_make(Slots &slots, int slot) {
    if (void **at = slot_find(slots, slot)) return at;
    try {
        slots.push_back({slot, nullptr});
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    return &slots.back().ptr;
}

void slot_drop(Slots &slots, int slot) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].slot == slot) {
            slots.erase(slots.begin() + static_cast<long>(i));
            return;
        }
}

void blocks_free(Object_Impl *impl) {
    for (auto &e : impl->state_blocks) Kel_Pstate_Block_Destroy(static_cast<KelT_Pstate_Block *>(e.ptr));
    Slots().swap(impl->state_blocks);
}

} // namespace

void object_pstates_free(Object_Impl *impl) {
    for (auto &e : impl->client_states) {
        const KelT_Pstate_Id *id = slot_id(e.slot);
        if (e.ptr && id && id->destroy) id->destroy(id, e.ptr);
    }
    Slots().swap(impl->client_states);
    blocks_free(impl);
}

bool object_pstates_copy(const Object_Impl *src, Object_Impl *dst) {
    for (const auto &e : src->client_states) {
        const KelT_Pstate_Id *id = slot_id(e.slot);
        if (!e.ptr || !id || !id->copy) continue;
        void **entry = slot_make(dst->client_states, e.slot);
        if (!entry) return false;
        *entry = id->copy(id, e.ptr);
    }
    return true;
}

} // namespace obj

extern "C" {

int Obj_Object_Client_State_Store(ObjT_Object *obj, const KelT_Pstate_Id *id, void *state) {
    KEL_FN("Obj_Object_Client_State_Store");
    if (obj == nullptr || id == nullptr || !slot_valid(id->slot)) return -1;
    auto *impl = static_cast<Object_Impl *>(obj->impl);
    if (state == nullptr) { /* the slot emptied */
        void **entry = impl ? slot_find(impl->client_states, id->slot) : nullptr;
        void *old = entry ? *entry : nullptr;
        if (entry) slot_drop(impl->client_states, id->slot);
        if (old && id->destroy) id->destroy(id, old);
        return 1;
    }
    impl = impl_make(obj);
    void **entry = impl ? slot_make(impl->client_states, id->slot) : nullptr;
    if (entry == nullptr) return -1;
    void *old = *entry;
    *entry = state;
    if (old && old != state && id->destroy) id->destroy(id, old);
    return 1;
}

void *Obj_Object_Client_State_Fetch(ObjT_Object *obj, const KelT_Pstate_Id *id) {
    KEL_FN("Obj_Object_Client_State_Fetch");
    if (obj == nullptr || id == nullptr || obj->impl == nullptr) return nullptr;
    Slots &slots = static_cast<Object_Impl *>(obj->impl)->client_states;
    void **entry = slot_find(slots, id->slot);
    if (entry == nullptr) return nullptr;
    void *state = *entry;
    slot_drop(slots, id->slot);
    return state;
}

void *Obj_Object_Client_State_Access(ObjT_Object *obj, const KelT_Pstate_Id *id) {
    KEL_FN("Obj_Object_Client_State_Access");
    if (obj == nullptr || id == nullptr || obj->impl == nullptr) return nullptr;
    void **entry = slot_find(static_cast<Object_Impl *>(obj->impl)->client_states, id->slot);
    return entry ? *entry : nullptr;
}

int Obj_Object_State_Block_Set(ObjT_Object *obj, int slot, KelT_Pstate_Block *block) {
    KEL_FN("Obj_Object_State_Block_Set");
    if (obj == nullptr || !slot_valid(slot)) {
        Kel_Pstate_Block_Destroy(block);
        return -1;
    }
    auto *impl = static_cast<Object_Impl *>(obj->impl);
    if (block == nullptr) {
        void **entry = impl ? slot_find(impl->state_blocks, slot) : nullptr;
        if (entry) {
            Kel_Pstate_Block_Destroy(static_cast<KelT_Pstate_Block *>(*entry));
            slot_drop(impl->state_blocks, slot);
        }
        return 1;
    }
    impl = impl_make(obj);
    void **entry = impl ? slot_make(impl->state_blocks, slot) : nullptr;
    if (entry == nullptr) {
        Kel_Pstate_Block_Destroy(block);
        return -1;
    }
    if (*entry != block) Kel_Pstate_Block_Destroy(static_cast<KelT_Pstate_Block *>(*entry));
    *entry = block;
    return 1;
}

const KelT_Pstate_Block *Obj_Object_State_Block_Get(const ObjT_Object *obj, int slot) {
    KEL_FN("Obj_Object_State_Block_Get");
    if (obj == nullptr || !slot_valid(slot) || obj->impl == nullptr) return nullptr;
    void **entry = slot_find(static_cast<Object_Impl *>(obj->impl)->state_blocks, slot);
    return entry ? static_cast<const KelT_Pstate_Block *>(*entry) : nullptr;
}

int Obj_Object_Blocks_To_Client_State_Convert(ObjT_Object *obj) {
    KEL_FN("Obj_Object_Blocks_To_Client_State_Convert");
    if (obj == nullptr) return -1;
    auto *impl = static_cast<Object_Impl *>(obj->impl);
    if (!impl || impl->state_blocks.empty()) return 0;
    int converted = 0;
    for (size_t i = 0; i < impl->state_blocks.size(); ++i) {
        int slot = impl->state_blocks[i].slot;
        auto *block = static_cast<KelT_Pstate_Block *>(impl->state_blocks[i].ptr);
        const KelT_Pstate_Id *id = slot_id(slot);
        if (!block || !id || !id->read) continue;
        void **entry = slot_make(impl->client_states, slot);
        if (entry == nullptr) return -1; /* the blocks stay for a later try */
        void *state = Kel_Pstate_Block_To_State(id, block);
        entry = slot_make(impl->client_states, slot); /* the read may have moved it */
        if (entry == nullptr) {
            if (state && id->destroy) id->destroy(id, state);
            return -1;
        }
        if (*entry && id->destroy) id->destroy(id, *entry);
        *entry = state;
        converted += state != nullptr;
    }
    return converted;
}

void Obj_Object_State_Blocks_Destroy(ObjT_Object *obj) {
    KEL_FN("Obj_Object_State_Blocks_Destroy");
    if (obj != nullptr && obj->impl != nullptr) blocks_free(static_cast<Object_Impl *>(obj->impl));
}

/* ------------------------------------------------------------------------
** Attribute dialog registries
*/
void Obj_AD_Dbox_Registry_Init(ObjT_AD_Dbox_Registry *registry) {
    KEL_FN("Obj_AD_Dbox_Registry_Init");
    if (registry != nullptr) std::memset(registry, 0, sizeof *registry);
}

} // extern "C"

/* ------------------------------------------------------------------------
** Dynamic attribute sets.  An object's dynamic attributes are its user
** attributes: made from definitions handed in, found by name like the
** built-in ones, copied and destroyed with the object.
*/
extern "C" {

/* A new user attribute's default: its definition's value, or for a
** compound its compound object, rows at their defaults.  -1 when memory
** runs out. */
static int ext_default_set(ObjT_Object *obj, ObjT_Attr *attr) {
    const ObjT_Attr_Value &dflt = attr->def->props->value;
    if (def_type(attr->def) != AttrC_Compound) return obj_attr_value_copy(&attr->value, &dflt);
    attr->value.flags = dflt.flags;
    attr->value.type = AttrC_Compound;
    return comp_object_create(obj, attr) < 0 ? -1 : 1;
}

int obj_object_update(ObjT_Object *obj, KelT_Ll_Desc *defs, KelT_Ll_Desc *promoted, int a4,
                      int a5) {
    KEL_FN("obj_object_update");
    (void)a4;
    (void)a5;
    Object_Impl *impl = obj != nullptr ? impl_make(obj) : nullptr;
    if (impl == nullptr) return -1;
    /* The attributes leave the object first; a new one of the same name
    ** and type takes over the old one's value. */
    KelT_Ll_Desc *old = impl->ext;
    std::unordered_map<std::string, ObjT_Attr *> old_by_name;
    old_by_name.swap(impl->ext_by_name);
    impl->ext = nullptr;
    int result = 1;
    for (int pass = 0; pass < 2; ++pass) {
        KelT_Ll_Desc *list = pass == 0 ? defs : promoted;
        for (int i = 0; list != nullptr && i < list->count; ++i) {
            auto *def = static_cast<const AttrT_Def *>(list->items[i]);
            if (def == nullptr || def->name == nullptr || def->props == nullptr ||
                attr_find(obj, def->name) != nullptr) {
                result = -1; /* a nameless or repeated definition is left out */
                continue;
            }
            ObjT_Attr *attr = ext_attr_new(obj, def);
            if (attr == nullptr) {
                result = -1;
                continue;
            }
            auto was = old_by_name.find(def->name);
            if (was != old_by_name.end() && def_type(was->second->def) == def_type(def)) {
                attr->value = was->second->value;
                obj_attr_value_init(&was->second->value);
                /* A compound taken over is now this attribute's. */
                if (attr->value.object && def_type(def) == AttrC_Compound)
                    attr->value.object->parent = attr;
            } else if (ext_default_set(obj, attr) < 0) {
                result = -1;
            } else if (pass == 1) {
                obj_attr_promote(attr);
            }
        }
    }
    for (int i = 0; old != nullptr && i < old->count; ++i)
        ext_attr_free(static_cast<ObjT_Attr *>(old->items[i]));
    Kel_Ll_Destroy(old);
    return result;
}

int obj_attrdef_promoted_get(ObjT_Object *obj, KelT_Ll_Desc *out, const char *prefix,
                             const char *separator) {
    KEL_FN("obj_attrdef_promoted_get");
    if (obj == nullptr || out == nullptr) return -1;
    int added = 0;
    auto take = [&](const ObjT_Attr *attr) -> bool {
        if (!(attr->value.flags & ObjC_Value_Promoted) || attr->def == nullptr ||
            attr->def->props == nullptr)
            return true;
        std::string name =
            prefix != nullptr ? std::string(prefix) + (separator ? separator : "") + attr->def->name
                              : std::string(attr->def->name);
        AttrT_Def *copy = obj_attr_def_create(0);
        char *own = text_dup(name.c_str());
        if (copy == nullptr || own == nullptr || obj_attr_def_transfer(attr->def, copy, 0) < 0 ||
            Kel_Ll_Append_Tail(out, copy) < 0) {
            obj_attr_def_destroy(copy);
            text_free(own);
            return false;
        }
        text_free(copy->own_name);
        copy->own_name = own;
        copy->name = own;
        ++added;
        return true;
    };
    for (int i = 0; i < obj->count; ++i)
        if (!take(obj->attrs[i])) return -1;
    const Object_Impl *impl = impl_of(obj);
    for (int i = 0; impl->ext != nullptr && i < impl->ext->count; ++i)
        if (!take(static_cast<ObjT_Attr *>(impl->ext->items[i]))) return -1;
    return added;
}

void obj_attr_def_free_contents(AttrT_Def *def) {
    KEL_FN("obj_attr_def_free_contents");
    obj_attr_def_destroy(def);
}

} // extern "C"

/* ------------------------------------------------------------------------
** The file form of an object: its built-in attributes by name, then its
** dynamic ones with their types and defaults, every value through the OS
** layer's portable-table values.  Numbers, texts and flags only: compound,
** row, text-list and action values are not kept (the objects written this
** way hold none).
*/
namespace {

/* Writes the value of a kind ('i', 'd', 't'); other kinds write nothing. */
int file_value_write(KelT_File *f, char kind, const ObjT_Attr_Value &v) {
    char num[KELC_NUM_TEXT_SIZE];
    switch (kind) {
    case 'i': return Kel_File_Ptbl_Write_Int(f, v.ival);
    case 'd':
        return Kel_File_Ptbl_Write_String(f, v.text ? v.text : Kel_Str_From_Double(v.dval, num));
    case 't': return Kel_File_Ptbl_Write_String(f, v.text ? v.text : "");
    default: return 1;
    }
}

/* Reads a value of the attribute's kind into it (stored without checks),
** or promotes it when flags say it was written promoted. */
int file_value_read(KelT_File *f, ObjT_Attr *attr, int flags) {
    if (flags & ObjC_Value_Promoted) {
        obj_attr_promote(attr); /* written without a value */
        return 1;
    }
    char kind = def_value_kind(attr->def);
    char text[OBJC_TEXT_SIZE];
    int ival = 0;
    if (kind == 'i' && Kel_File_Ptbl_Read_Int(f, &ival) != 1) return -1;
    if ((kind == 'd' || kind == 't') && Kel_File_Ptbl_Read_String(f, text, sizeof text) != 1)
        return -1;
    if (kind == 'd' && !Kel_Str_Is_Double_Strict(text)) return -1;
    value_unshare(attr); /* a default's text may still be the definition's */
    if (kind == 'i') {
        attr->value.ival = ival;
    } else if (kind == 'd') {
        text_free(attr->value.text);
        attr->value.text = nullptr;
        attr->value.dval = Kel_Str_To_Double(text);
    } else if (kind == 't') {
        char *copy = text_dup(text);
        if (copy == nullptr) return -1;
        text_free(attr->value.text);
        attr->value.text = copy;
    }
    attr->value.flags = (flags | ObjC_Value_Own) & ~ObjC_Value_Promoted;
    return 1;
}

} // namespace

extern "C" {

int obj_file_object_write(KelT_File *fdesc, const ObjT_Object *obj) {
    KEL_FN("obj_file_object_write");
    if (fdesc == nullptr || obj == nullptr) return -1;
    int ok = Kel_File_Ptbl_Write_Int(fdesc, obj->count);
    for (int i = 0; i < obj->count; ++i) {
        const ObjT_Attr &a = *obj->attrs[i];
        ok = std::min(ok, Kel_File_Ptbl_Write_String(fdesc, a.def->name));
        ok = std::min(ok, Kel_File_Ptbl_Write_Int(fdesc, a.value.flags));
        if (!(a.value.flags & ObjC_Value_Promoted))
            ok = std::min(ok, file_value_write(fdesc, def_value_kind(a.def), a.value));
    }
    const Object_Impl *impl = impl_of(obj);
    int n = impl->ext ? impl->ext->count : 0;
    ok = std::min(ok, Kel_File_Ptbl_Write_Int(fdesc, n));
    for (int i = 0; i < n; ++i) {
        const auto *a = static_cast<const ObjT_Attr *>(impl->ext->items[i]);
        char kind = def_value_kind(a->def);
        ok = std::min(ok, Kel_File_Ptbl_Write_String(fdesc, a->def->name));
        ok = std::min(ok, Kel_File_Ptbl_Write_Int(fdesc, def_type(a->def)));
        ok = std::min(ok, Kel_File_Ptbl_Write_Int(fdesc, a->value.flags));
        ok = std::min(ok, file_value_write(fdesc, kind, a->def->props->value));
        if (!(a->value.flags & ObjC_Value_Promoted))
            ok = std::min(ok, file_value_write(fdesc, kind, a->value));
    }
    return ok;
}

int obj_file_object_read(KelT_File *fdesc, ObjT_Object *obj, int count, AttrT_Def *defs) {
    KEL_FN("obj_file_object_read");
    (void)defs;
    if (fdesc == nullptr || obj == nullptr) return -1;
    int n = 0;
    if (Kel_File_Ptbl_Read_Int(fdesc, &n) != 1 || n < 0 || n > count) return -1;
    char name[OBJC_TEXT_SIZE];
    for (int i = 0; i < n; ++i) {
        int flags = 0;
        if (Kel_File_Ptbl_Read_String(fdesc, name, sizeof name) != 1 ||
            Kel_File_Ptbl_Read_Int(fdesc, &flags) != 1)
            return -1;
        ObjT_Attr *attr = builtin_find(obj, name);
        if (attr == nullptr) return -1;
        /* An action holds no value (and reading must not run it). */
        if (def_type(attr->def) != AttrC_Action && (attr = attr_own(obj, attr)) == nullptr)
            return -1;
        if (def_type(attr->def) != AttrC_Action && file_value_read(fdesc, attr, flags) != 1)
            return -1;
    }
    if (Kel_File_Ptbl_Read_Int(fdesc, &n) != 1 || n < 0) return -1;
    for (int i = 0; i < n; ++i) {
        int type = 0, flags = 0;
        if (Kel_File_Ptbl_Read_String(fdesc, name, sizeof name) != 1 ||
            Kel_File_Ptbl_Read_Int(fdesc, &type) != 1 || Kel_File_Ptbl_Read_Int(fdesc, &flags) != 1)
            return -1;
        if ((type != AttrC_Integer && type != AttrC_Double && type != AttrC_String &&
             type != AttrC_Toggle) ||
            name[0] == '\0' || attr_find(obj, name) != nullptr)
            return -1;
        ObjT_Attr *attr = nullptr;
        if (obj_ext_attr_add(obj, name, type, &attr) != 1) return -1;
        /* The default first, into the attribute's own definition. */
        if (file_value_read(fdesc, attr, 0) != 1) return -1;
        if (obj_attr_value_copy(&attr->def->props->value, &attr->value) < 0) return -1;
        if (flags & ObjC_Value_Promoted) obj_attr_promote(attr);
        else if (file_value_read(fdesc, attr, flags) != 1) return -1;
    }
    return 1;
}

} // extern "C"
