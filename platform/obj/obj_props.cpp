/*
** Attribute descriptions: the references that hold them (private, or
** public under the name of a stored description), the description's flag
** word, and the file of a public description (typed-file kind 52,
** docs/attr-desc-file.md) with its writer and its checked reader.
*/
#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <new>
#include <set>
#include <vector>
#include <stdexcept>
#include <string>

#include "obj_internal.h"
#include "obj_json.h"

using namespace obj;

// While this is null, depot_obtain gives -1, and so obj_attr_props_ref_create returns null for any
// public name. Private references do not need it.
YarT_Depot *ObjI_Attr_Props_Model_Depot = nullptr;

namespace obj {

// Counts open brackets and braces outside of quoted text and stops at the first one past limit.
// With a limit of 2, "[[1]]" passes and "[[[1]]]" fails at its third bracket, while "[\"[[[\"]"
// passes because the brackets in the text do not count. Matching of bracket kinds is not checked
// here; the parser that both readers run afterwards does that.
bool json_depth_within(const char *text, size_t size, int limit) {
    int depth = 0;
    bool in_text = false;
    for (size_t i = 0; i < size; i++) {
        char c = text[i];
        if (in_text) {
            if (c == '\\') i++; /* the escaped character is no quote */
            else if (c == '"') in_text = false;
        } else if (c == '"') {
            in_text = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            depth--;
        }
    }
    return true;
}

} // namespace obj

namespace {

constexpr const char *kFormat = "attribute description";
constexpr int kVersion = 2; /* 2: a bound may name a symbol */
/* Bits of the description flag word that are the bound kinds. */
constexpr int kKindBits = 15;

/* The two-bit kind of a bound in the flag word and back. */
int kind_bits(int limit_kind) {
    return limit_kind == AttrC_Limit_Inclusive ? 1 : limit_kind == AttrC_Limit_Exclusive ? 3 : 0;
}
int limit_kind(int bits) {
    return bits == 1 ? AttrC_Limit_Inclusive : bits == 3 ? AttrC_Limit_Exclusive : AttrC_Limit_None;
}

/* Blank properties of a type: no default, bounds, symbols or comments. */
ObjT_Attr_Props *props_blank(int type) {
    // A definition on the stack is used only so that obj_attr_def_change_type makes the
    // properties. They outlive tmp and belong to the caller, which has to test for null; the
    // callers here treat null as out of memory.
    AttrT_Def tmp{};
    obj_attr_def_change_type(&tmp, type);
    return tmp.props;
}

/* The definition of a compound description's parts called name. */
const AttrT_Def *part(const AttrT_Def *defs, int count, const char *name) {
    for (int i = 0; defs != nullptr && i < count; ++i)
        if (defs[i].name != nullptr && std::strcmp(defs[i].name, name) == 0) return &defs[i];
    return nullptr;
}

/* ------------------------------------------------------------------------
** Writing
*/
json desc_json(const ObjT_Attr_Props *p, const AttrT_Def *comp_defs, int comp_count) {
    json symbols = json::array();
    for (int i = 0; i < p->symbol_count; ++i)
        symbols.push_back(
            {{"name", p->symbols[i] != nullptr ? p->symbols[i] : ""},
             {"value", p->symbol_values != nullptr ? value_json(p->symbol_values[i], p->type)
                                                   : json(nullptr)}});
    json compound = nullptr;
    const AttrT_Def *count = part(comp_defs, comp_count, "count");
    const AttrT_Def *list = part(comp_defs, comp_count, "list");
    // Both parts have to be there, otherwise "compound" stays null. The reader accepts that null
    // only for a type that is not compound.
    if (count != nullptr && count->props != nullptr && list != nullptr) {
        // Made an array from the start, so that a compound without attributes is written as [] and
        // not as null, which compound_in would refuse.
        json attrs = json::array();
        for (int i = 0; i < list->comp_count; ++i) {
            const AttrT_Def &d = list->comp_defs[i];
            // A sub-attribute without properties has nothing to describe and is left out, so the
            // array can be shorter than comp_count.
            if (d.props == nullptr) continue;
            attrs.push_back({{"name", d.name != nullptr ? d.name : ""},
                             {"description", desc_json(d.props, d.comp_defs, d.comp_count)}});
        }
        compound = {{"count", desc_json(count->props, count->comp_defs, count->comp_count)},
                    {"attributes", attrs}};
    }
    return {{"type", p->type},
            {"flags", obj_attr_props_flags_get(p)},
            {"units", p->units != nullptr ? p->units : ""},
            {"comments", lines_json(p->comments)},
            {"default", value_json(p->value, p->type)},
            {"low", p->low_symbol != nullptr ? json(p->low_symbol) : json(p->low_limit)},
            {"high", p->high_symbol != nullptr ? json(p->high_symbol) : json(p->high_limit)},
            {"symbols", symbols},
            {"compound", compound}};
}

/* desc_json's form appended to o as dump() writes it (see value_out). */
void desc_out(std::string &o, const ObjT_Attr_Props *p, const AttrT_Def *comp_defs, int comp_count) {
    o += "{\"comments\":";
    lines_out(o, p->comments);
    o += ",\"compound\":";
    const AttrT_Def *count = part(comp_defs, comp_count, "count");
    const AttrT_Def *list = part(comp_defs, comp_count, "list");
    // Only a description with parts takes the slower way through desc_json, from which just the
    // "compound" member is used. obj_attrdlist_desc_text_write passes no parts and so gets null
    // here.
    if (count != nullptr && count->props != nullptr && list != nullptr)
        o += desc_json(p, comp_defs, comp_count)["compound"].dump(-1, ' ', false,
                                                                  json::error_handler_t::replace);
    else
        o += "null";
    o += ",\"default\":";
    value_out(o, p->value, p->type);
    o += ",\"flags\":";
    int_out(o, obj_attr_props_flags_get(p));
    o += ",\"high\":";
    if (p->high_symbol != nullptr) text_out(o, p->high_symbol);
    else real_out(o, p->high_limit);
    o += ",\"low\":";
    if (p->low_symbol != nullptr) text_out(o, p->low_symbol);
    else real_out(o, p->low_limit);
    o += ",\"symbols\":[";
    for (int i = 0; i < p->symbol_count; ++i) {
        o += i ? ",{\"name\":" : "{\"name\":";
        text_out(o, p->symbols[i] != nullptr ? p->symbols[i] : "");
        o += ",\"value\":";
        if (p->symbol_values != nullptr) value_out(o, p->symbol_values[i], p->type);
        else o += "null";
        o += '}';
    }
    o += "],\"type\":";
    int_out(o, p->type);
    o += ",\"units\":";
    text_out(o, p->units != nullptr ? p->units : "");
    o += '}';
}

/* ------------------------------------------------------------------------
** Reading
*/
/* What a read builds, freed unless it is taken. */
struct Desc {
    ObjT_Attr_Props *props = nullptr;
    AttrT_Def *comp_defs = nullptr;
    int comp_count = 0;
    Desc() = default;
    Desc(const Desc &) = delete;
    Desc &operator=(const Desc &) = delete;
    ~Desc() {
        props_destroy(props);
        def_tree_free(comp_defs, comp_count);
    }
};

// The types a stored description may have. Row lists are excluded although each compound has one:
// compound_in makes the "list" part itself, so the type does not come from the text.
bool storable_type(int type) {
    return type >= AttrC_Integer && type <= AttrC_Compound && type != AttrC_Row_List &&
           type != AttrC_Action && type != AttrC_Extended;
}

// The types whose default obj_attr_props_ref_type_change carries over as a number. Symbolic
// doubles are left out, so a check that wants them too has to name them beside this call.
bool number_type(int type) {
    return type == AttrC_Integer || type == AttrC_Double || type == AttrC_Toggle;
}

/* A bound: a finite number, or the name of a symbol into *symbol (the
** number then none). */
double bound_of(const json &j, const char *key, char **symbol) {
    const json *v = member(j, key);
    if (v == nullptr) return AttrC_None_Dbl;
    if (v->is_string()) {
        if (!(*symbol = text_dup(v->get<std::string>().c_str()))) refuse("out of memory");
        return AttrC_None_Dbl;
    }
    if (!v->is_number() || !std::isfinite(v->get<double>()))
        refuse(std::string("\"") + key + "\" is not a finite number or a symbol");
    return v->get<double>();
}

void desc_in(const json &j, Desc &d, int depth);

/* A compound description's parts: "count", and "list" of the named
** sub-attributes (each its own description), made as owned definitions. */
void compound_in(const json &c, Desc &d, int depth) {
    if (!c.is_object()) refuse("\"compound\" is not an object");
    for (auto it = c.begin(); it != c.end(); ++it)
        if (it.key() != "count" && it.key() != "attributes")
            refuse("unknown member \"" + it.key() + "\" of a compound");
    const json *count = member(c, "count");
    const json *attrs = member(c, "attributes");
    if (count == nullptr) refuse("a compound has no \"count\"");
    if (attrs == nullptr || !attrs->is_array()) refuse("a compound has no array \"attributes\"");
    // The array is value-initialised and its count set at once, so that a refusal at any later
    // step leaves d with a whole array to free, its unfilled members null.
    if (!(d.comp_defs = new (std::nothrow) AttrT_Def[2]())) refuse("out of memory");
    d.comp_count = 2;
    AttrT_Def &cdef = d.comp_defs[0], &ldef = d.comp_defs[1];
    if (obj_attr_def_name_change(&cdef, "count") != 1 || obj_attr_def_name_change(&ldef, "list") != 1)
        refuse("out of memory");
    Desc cd;
    desc_in(*count, cd, depth + 1);
    // This also makes sure that cd has no parts, since desc_in refuses a "compound" on any other
    // type. So only the properties need to move.
    if (cd.props->type != AttrC_Integer) refuse("the count of a compound is not an integer");
    cdef.props = cd.props;
    // Gives up ownership; without it the destructor of cd would free what cdef now holds.
    cd.props = nullptr;
    if (!(ldef.props = props_blank(AttrC_Row_List))) refuse("out of memory");
    size_t n = attrs->size();
    if (n > 0 && !(ldef.comp_defs = new (std::nothrow) AttrT_Def[n]())) refuse("out of memory");
    // Set before the loop fills the array, so that a refusal at a middle attribute still frees the
    // earlier ones together with the array.
    ldef.comp_count = static_cast<int>(n);
    std::set<std::string> names;
    for (size_t i = 0; i < n; ++i) {
        const json &a = (*attrs)[i];
        if (!a.is_object()) refuse("an attribute of a compound is not an object");
        std::string name = text_of(a, "name", true);
        if (name.empty()) refuse("an attribute of a compound has an empty name");
        if (!names.insert(name).second) refuse("the compound holds \"" + name + "\" twice");
        const json *desc = member(a, "description");
        if (desc == nullptr) refuse("the attribute \"" + name + "\" of a compound has no description");
        AttrT_Def &sub = ldef.comp_defs[i];
        if (obj_attr_def_name_change(&sub, name.c_str()) != 1) refuse("out of memory");
        // Each sub-attribute is read into its own holder and moved into sub only when complete. A
        // nested compound brings its parts along, which is why all three members are moved and
        // cleared.
        Desc sd;
        desc_in(*desc, sd, depth + 1);
        sub.props = sd.props;
        sub.comp_defs = sd.comp_defs;
        sub.comp_count = sd.comp_count;
        sd.props = nullptr;
        sd.comp_defs = nullptr;
        sd.comp_count = 0;
    }
    def_array_index(ldef.comp_defs, ldef.comp_count);
    def_array_index(d.comp_defs, d.comp_count);
}

void desc_in(const json &j, Desc &d, int depth) {
    static const std::set<std::string> kMembers = {"type", "flags",   "units",   "comments", "default",
                                                   "low",  "high",    "symbols", "compound"};
    // Bounds the recursion between desc_in and compound_in: depths 0 to kCompoundDepth - 1 are
    // read, the next one is refused.
    if (depth >= kCompoundDepth) refuse("compound descriptions are nested too deeply");
    if (!j.is_object()) refuse("a description is not an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (kMembers.count(it.key()) == 0) refuse("unknown member \"" + it.key() + "\"");
    if (member(j, "type") == nullptr) refuse("a description has no \"type\"");
    int type = int_of(j, "type", 0, 14);
    // The range check lets some types through that have no stored form, so this second check is
    // needed before blank properties are made.
    if (!storable_type(type)) refuse("type " + std::to_string(type) + " is no attribute type");
    if (!(d.props = props_blank(type))) refuse("out of memory");
    ObjT_Attr_Props *p = d.props;
    // Six bits: the lower four are the two bound kinds, the upper two stay in desc_flags. The
    // kinds are set here, the bounds themselves further down.
    obj_attr_props_flags_set(p, int_of(j, "flags", 0, 63));
    std::string units = text_of(j, "units", false);
    // own_units holds the allocated copy and units, which the writers read, points at it. The two
    // have to be set together.
    if (!(p->own_units = text_dup(units.c_str()))) refuse("out of memory");
    p->units = p->own_units;
    if (const json *c = member(j, "comments"); c != nullptr && !c->is_null())
        p->comments = lines_of(*c, "\"comments\"");
    if (const json *v = member(j, "default"); v != nullptr && !v->is_null()) {
        ObjT_Attr_Value value;
        obj_attr_value_init(&value);
        // The value is built in a local that nothing frees on its own, so each way out before the
        // hand-over has to reset it, this handler and the type check below alike.
        try {
            value_in(*v, &value, depth);
        } catch (...) {
            obj_attr_value_reset(&value);
            throw;
        }
        // The text of a value determines its type, so agreement with the description can only be
        // tested after reading.
        if (value.type != type) {
            obj_attr_value_reset(&value);
            refuse("the default is not of the description's type");
        }
        // The blank default is released first, then the new one is moved in by plain assignment.
        // From there p->value owns the contents, so the local must not be reset.
        obj_attr_value_reset(&p->value);
        p->value = value;
    }
    // A symbol named here cannot be checked yet, as the symbols are read next; the loop after them
    // does it.
    p->low_limit = bound_of(j, "low", &p->low_symbol);
    p->high_limit = bound_of(j, "high", &p->high_symbol);
    if (const json *s = member(j, "symbols"); s != nullptr && !s->is_null()) {
        if (!s->is_array()) refuse("\"symbols\" is not an array");
        size_t n = s->size();
        bool valued = false;
        std::set<std::string> names;
        // A first pass checks the form and names of all symbols and finds out whether any has a
        // value, before memory for them is taken. The second pass can then rely on names that are
        // present, not empty and unique.
        for (const json &e : *s) {
            if (!e.is_object()) refuse("a symbol is not an object");
            std::string name = text_of(e, "name", true);
            if (name.empty()) refuse("a symbol has an empty name");
            if (!names.insert(name).second) refuse("the symbol \"" + name + "\" appears twice");
            const json *v = member(e, "value");
            valued = valued || (v != nullptr && !v->is_null());
        }
        if (n > 0) {
            p->symbols = static_cast<char **>(Kel_Alloc_Memory(sizeof(char *) * n));
            if (p->symbols == nullptr) refuse("out of memory");
            p->symbol_count = static_cast<int>(n);
            // One value is enough to give all symbols a value array; a map of names alone leaves
            // symbol_values null.
            if (valued) {
                p->symbol_values =
                    static_cast<ObjT_Attr_Value *>(Kel_Alloc_Memory(sizeof(ObjT_Attr_Value) * n));
                if (p->symbol_values == nullptr) refuse("out of memory");
            }
        }
        for (size_t i = 0; i < n; ++i) {
            const json &e = (*s)[i];
            if (!(p->symbols[i] = text_dup(text_of(e, "name", true).c_str()))) refuse("out of memory");
            if (p->symbol_values == nullptr) continue;
            ObjT_Attr_Value &sv = p->symbol_values[i];
            const json *v = member(e, "value");
            // In a map where others have values, a symbol without one gets its index. For three
            // symbols where only the second has a value, say 10, the numbers are 0, 10 and 2. Both
            // number fields are set, so it does not matter which one the type reads.
            if (v == nullptr || v->is_null()) {
                sv.ival = static_cast<int>(i);
                sv.dval = static_cast<double>(i);
                continue;
            }
            value_in(*v, &sv, depth);
            if (sv.type != type) refuse("the value of the symbol \"" + std::string(p->symbols[i]) +
                                        "\" is not of the description's type");
        }
    }
    /* A bound named by a symbol is a number's: of a numeric description
    ** with that symbol in its map. */
    for (const char *sym : {p->low_symbol, p->high_symbol}) {
        if (sym == nullptr) continue;
        bool known = false;
        for (int i = 0; i < p->symbol_count; ++i) known = known || std::strcmp(p->symbols[i], sym) == 0;
        // With no symbols at all, known stays false, so a named bound is refused there too. For
        // example "high": "max" needs an entry named "max" in "symbols" and a numeric or symbolic
        // double type.
        if (!known || !(number_type(type) || type == AttrC_Symbolic_Double))
            refuse("the bound \"" + std::string(sym) + "\" names no symbol of a numeric description");
    }
    const json *c = member(j, "compound");
    // A null "compound" counts as absent, since that is what the writers put for other types. Type
    // and member have to agree in both directions, which lets callers infer from the type whether
    // there are parts.
    bool has_compound = c != nullptr && !c->is_null();
    if (type == AttrC_Compound && !has_compound) refuse("a compound description has no \"compound\"");
    if (type != AttrC_Compound && has_compound) refuse("a description that is not compound has a \"compound\"");
    if (has_compound) compound_in(*c, d, depth);
}

/* A copy of text as a reason (OBJC_TEXT_SIZE). */
void why_out(char *why, const std::string &text) {
    if (why != nullptr) text_copy_out(why, text.c_str());
}

/* yardep_obtain of the model utilities, found by name: this library
** does not depend on them (they depend on it). */
int depot_obtain(const char *name, void **model_out) {
    using Obtain = int (*)(YarT_Depot *, const char *, void **);
    // The lookup runs once, on the first call, and its result is kept even if it failed. Utilities
    // loaded after that first call are therefore not found.
    static auto obtain = reinterpret_cast<Obtain>(dlsym(RTLD_DEFAULT, "yardep_obtain"));
    *model_out = nullptr;
    if (obtain == nullptr || ObjI_Attr_Props_Model_Depot == nullptr) return -1;
    return obtain(ObjI_Attr_Props_Model_Depot, name, model_out);
}

} // namespace

extern "C" {

// Puts the word together from three fields: an inclusive low bound gives 1 and an exclusive high
// bound gives 3 << 2 = 12, so with no other flags the result is 13. Null properties give 0.
int obj_attr_props_flags_get(const ObjT_Attr_Props *props) {
    if (props == nullptr) return 0;
    return (props->desc_flags & ~kKindBits) | kind_bits(props->low_limit_kind) |
           kind_bits(props->high_limit_kind) << 2;
}

// The reverse of obj_attr_props_flags_get. For 45 the low bits 01 mean an inclusive low bound, the
// next two bits 11 an exclusive high bound, and the remaining 32 goes to desc_flags. The kind bits
// are masked out there so that the bound fields stay their only source.
void obj_attr_props_flags_set(ObjT_Attr_Props *props, int flags) {
    if (props == nullptr) return;
    props->low_limit_kind = limit_kind(flags & 3);
    props->high_limit_kind = limit_kind(flags >> 2 & 3);
    props->desc_flags = flags & ~kKindBits;
}

// With null it makes a private reference to a blank integer description. With a name it returns a
// copy of the depot's reference, or null if the depot has none. In both cases the caller owns the
// result and frees it with obj_attr_props_ref_destroy.
ObjT_Attr_Props_Ref *obj_attr_props_ref_create(const char *public_name) {
    KEL_FN("obj_attr_props_ref_create");
    if (public_name != nullptr) {
        void *cached = nullptr;
        if (depot_obtain(public_name, &cached) != 1 || cached == nullptr) return nullptr;
        // The depot's own reference is not handed out, so changes the caller makes do not reach
        // the description others obtain under this name.
        return obj_attr_props_ref_copy(static_cast<const ObjT_Attr_Props_Ref *>(cached));
    }
    auto *r = new (std::nothrow) ObjT_Attr_Props_Ref();
    if (r == nullptr) return nullptr;
    r->desc = props_blank(AttrC_Integer);
    r->props = Kel_Ll_Create();
    if (r->desc == nullptr || r->props == nullptr) {
        obj_attr_props_ref_destroy(r);
        return nullptr;
    }
    return r;
}

// A deep copy of the name, the description and the parts. The props list is not copied: the new
// reference starts with an empty one. If any step fails the partial copy is destroyed and null
// returned.
ObjT_Attr_Props_Ref *obj_attr_props_ref_copy(const ObjT_Attr_Props_Ref *ref) {
    KEL_FN("obj_attr_props_ref_copy");
    if (ref == nullptr) return nullptr;
    auto *r = new (std::nothrow) ObjT_Attr_Props_Ref();
    if (r == nullptr) return nullptr;
    bool ok = (r->props = Kel_Ll_Create()) != nullptr &&
              (ref->public_name == nullptr || (r->public_name = text_dup(ref->public_name))) &&
              (ref->desc == nullptr || (r->desc = props_clone(ref->desc)));
    if (ok && ref->comp_defs != nullptr) {
        r->comp_defs = def_tree_clone(ref->comp_defs, ref->comp_count);
        // The count follows the pointer, so that a failed clone leaves a null array with a count
        // of 0 for the destroy below.
        r->comp_count = r->comp_defs != nullptr ? ref->comp_count : 0;
        // Needs both the cloned description and the cloned parts, so it comes after the two. If it
        // fails the whole copy is given up.
        ok = r->comp_defs != nullptr && comp_values_rebind(r->desc, r->comp_defs, r->comp_count);
    }
    if (!ok) {
        obj_attr_props_ref_destroy(r);
        return nullptr;
    }
    return r;
}

void obj_attr_props_ref_destroy(ObjT_Attr_Props_Ref *ref) {
    KEL_FN("obj_attr_props_ref_destroy");
    if (ref == nullptr) return;
    text_free(ref->public_name);
    // The description goes before the parts, because a compound's default and symbol values stand
    // on those parts.
    props_destroy(ref->desc);
    def_tree_free(ref->comp_defs, ref->comp_count);
    Kel_Ll_Destroy(ref->props);
    delete ref;
}

int obj_attr_props_ref_mk_public(ObjT_Attr_Props_Ref *ref, const char *name) {
    KEL_FN("obj_attr_props_ref_mk_public");
    if (ref == nullptr || name == nullptr) return -1;
    // Copied before the old name is freed, so name may be the reference's own public_name, and a
    // failed copy leaves the reference as it was. Only the name changes here; nothing is stored
    // until obj_file_attr_props_model_write.
    char *own = text_dup(name);
    if (own == nullptr) return -1;
    text_free(ref->public_name);
    ref->public_name = own;
    return 1;
}

// Drops only the name. The description and its parts stay as they are, now without a tie to a
// stored one.
void obj_attr_props_ref_mk_private(ObjT_Attr_Props_Ref *ref) {
    KEL_FN("obj_attr_props_ref_mk_private");
    if (ref == nullptr) return;
    text_free(ref->public_name);
    ref->public_name = nullptr;
}

int obj_attr_props_ref_is_public(const ObjT_Attr_Props_Ref *ref) {
    return ref != nullptr && ref->public_name != nullptr ? 1 : 0;
}

// Returns the text of a whole file, indented by two, which the caller frees with text_free. Null
// means there was no description to write or the writing failed.
char *obj_attr_props_model_text_write(const ObjT_Attr_Props_Ref *ref) {
    KEL_FN("obj_attr_props_model_text_write");
    if (ref == nullptr || ref->desc == nullptr) return nullptr;
    try {
        json doc = {{"format", kFormat},
                    {"version", kVersion},
                    {"description", desc_json(ref->desc, ref->comp_defs, ref->comp_count)}};
        // Text that is not valid UTF-8 is written with replacement characters; the default handler
        // would throw and no file could be made.
        std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
        return text_dup(text.c_str());
    } catch (const std::exception &) {
        return nullptr; /* out of memory */
    }
}

// Returns 1 when the file was written and -1 otherwise. The public name is also the name of the
// file, so a private reference is refused.
int obj_file_attr_props_model_write(void *model) {
    KEL_FN("obj_file_attr_props_model_write");
    auto *ref = static_cast<ObjT_Attr_Props_Ref *>(model);
    if (ref == nullptr || ref->public_name == nullptr) return -1;
    char *text = obj_attr_props_model_text_write(ref);
    if (text == nullptr) {
        Kel_Error_Print(2, kPackage, "Insufficient memory to write the attribute description",
                        ref->public_name, nullptr);
        return -1;
    }
    int result = Kel_Tfile_Write(OBJC_ATTR_PROPS_FILE_KIND, ref->public_name, text,
                                 std::strlen(text), nullptr);
    text_free(text);
    return result == 1 ? 1 : -1;
}

// Makes a reference from the text of a file. It returns 1 with *out owned by the caller, or -1
// with *out null and the reason in why, which may be null. The reference becomes public under
// name, or stays private if name is null.
int obj_attr_props_model_text_read(const char *text, size_t size, const char *name,
                                   ObjT_Attr_Props_Ref **out, char *why) {
    KEL_FN("obj_attr_props_model_text_read");
    why_out(why, "");
    if (out == nullptr) return -1;
    *out = nullptr;
    try {
        if (text == nullptr) refuse("no text");
        // Comes before the parser so that the text handed to it has a bounded nesting.
        if (!json_depth_within(text, size, kJsonDepth)) refuse("nested too deeply");
        // The last argument turns parser exceptions off; bad text gives a discarded value, which
        // is refused with a message of our own.
        json doc = json::parse(text, text + size, nullptr, false);
        if (doc.is_discarded()) refuse("the file is malformed or truncated");
        if (!doc.is_object()) refuse("not an attribute description file");
        const json *format = member(doc, "format");
        if (format == nullptr || !format->is_string() || format->get<std::string>() != kFormat)
            refuse("not an attribute description file");
        const json *version = member(doc, "version");
        if (version == nullptr) refuse("member \"version\" is missing");
        if (!version->is_number_integer()) refuse("member \"version\" is not an integer");
        long long v = version->get<long long>();
        // Versions 1 and 2 are both read, by the same code. A 3 is reported as newer and a 0 as
        // not known. This comes before the check for unknown members, so that a newer file is
        // reported by its version and not by a member it added.
        if (v > kVersion)
            refuse("file version " + std::to_string(v) + " is newer than this program reads (" +
                   std::to_string(kVersion) + ")");
        if (v < 1) refuse("file version " + std::to_string(v) + " is not known to this program");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "format" && it.key() != "version" && it.key() != "description")
                refuse("unknown member \"" + it.key() + "\"");
        const json *desc = member(doc, "description");
        if (desc == nullptr) refuse("member \"description\" is missing");
        Desc d;
        desc_in(*desc, d, 0);
        auto *r = new (std::nothrow) ObjT_Attr_Props_Ref();
        if (r == nullptr || (r->props = Kel_Ll_Create()) == nullptr ||
            (name != nullptr && (r->public_name = text_dup(name)) == nullptr)) {
            // r can be null here, which the destroy accepts. The description is still owned by d,
            // so the refusal frees that as well.
            obj_attr_props_ref_destroy(r);
            refuse("out of memory");
        }
        // Ownership passes from d to r in plain assignments. Nothing here can throw, so there is
        // no moment at which both or neither would free the description.
        r->desc = d.props;
        r->comp_defs = d.comp_defs;
        r->comp_count = d.comp_count;
        d.props = nullptr;
        d.comp_defs = nullptr;
        d.comp_count = 0;
        *out = r;
        return 1;
    } catch (const std::bad_alloc &) {
        why_out(why, "out of memory");
    } catch (const std::exception &e) {
        why_out(why, e.what());
    }
    return -1;
}

// Returns a reference that the caller owns, public under name, or null. Null stands both for a
// description that was not stored and for one that could not be read; only a failure reports an
// error.
void *obj_attr_props_model_read(const char *name) {
    KEL_FN("obj_attr_props_model_read");
    /* A description nobody stored is no fault: the caller finds none. */
    if (name == nullptr || Kel_Tfile_Exists(OBJC_ATTR_PROPS_FILE_KIND, name) != 1) return nullptr;
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(OBJC_ATTR_PROPS_FILE_KIND, name, &size);
    if (text == nullptr) return nullptr; /* the OS layer told why */
    ObjT_Attr_Props_Ref *ref = nullptr;
    char why[OBJC_TEXT_SIZE];
    int result = obj_attr_props_model_text_read(text, size, name, &ref, why);
    // The reference holds copies, so the text can go at once, whether the read succeeded or not.
    Kel_Free_Memory(text);
    if (result != 1) {
        std::string head = std::string("Unable to read attribute description file ") + name +
                           Kel_Tfile_Suffix(OBJC_ATTR_PROPS_FILE_KIND) + ":";
        Kel_Error_Print(2, kPackage, head.c_str(), why, nullptr);
        return nullptr;
    }
    return ref;
}

void obj_attr_props_model_free(void *ref) {
    obj_attr_props_ref_destroy(static_cast<ObjT_Attr_Props_Ref *>(ref));
}

/* ========================================================================
** The described form of a list of owned definitions
*/
char *obj_attrdlist_desc_text_write(const KelT_Ll_Desc *list) {
    KEL_FN("obj_attrdlist_desc_text_write");
    /* Written as the document of each definition dumps, member by member. */
    return list_text_out(list, [](std::string &o, const void *item) {
        auto *d = static_cast<const AttrT_Def *>(item);
        if (d == nullptr || d->name == nullptr || d->props == nullptr ||
            !storable_type(d->props->type) || d->props->type == AttrC_Compound)
            return false; /* no form for it */
        const ObjT_Attr_Props *p = d->props;
        // The members are again in alphabetical order, the order in which dump() would write them,
        // so a new one has to be put in its sorted place.
        o += "{\"class\":";
        int_out(o, p->class_word);
        o += ",\"description\":";
        desc_out(o, p, nullptr, 0);
        o += ",\"file_type\":";
        int_out(o, p->file_type);
        o += ",\"flags_a\":";
        int_out(o, p->flags_a);
        o += ",\"flags_b\":";
        int_out(o, p->flags_b);
        o += ",\"name\":";
        text_out(o, d->name);
        o += '}';
        return true;
    });
}

// Reads what obj_attrdlist_desc_text_write wrote. It is all or nothing: one bad definition
// destroys the list built so far, leaves *out null and returns -1. On 1 the caller owns the list
// and its definitions.
int obj_attrdlist_desc_text_read(const char *text, size_t size, KelT_Ll_Desc **out, char *why) {
    KEL_FN("obj_attrdlist_desc_text_read");
    why_out(why, "");
    if (out == nullptr) return -1;
    *out = nullptr;
    // Created outside the try block so that both handlers can destroy it.
    KelT_Ll_Desc *list = Kel_Ll_Create();
    try {
        if (list == nullptr) refuse("out of memory");
        if (text == nullptr) refuse("no text");
        if (!json_depth_within(text, size, kJsonDepth)) refuse("nested too deeply");
        json doc = json::parse(text, text + size, nullptr, false);
        // Malformed text ends here too, as a discarded value is not an array.
        if (!doc.is_array()) refuse("the list is not an array");
        static const std::set<std::string> kMembers = {"name",      "flags_a",    "flags_b", "class",
                                                       "file_type", "description"};
        std::set<std::string> names;
        for (const json &e : doc) {
            if (!e.is_object()) refuse("an attribute definition is not an object");
            for (auto it = e.begin(); it != e.end(); ++it)
                if (kMembers.count(it.key()) == 0)
                    refuse("unknown member \"" + it.key() + "\" of an attribute definition");
            std::string name = text_of(e, "name", true);
            if (name.empty()) refuse("an attribute definition has an empty name");
            if (!names.insert(name).second)
                refuse("the attribute \"" + name + "\" is defined twice");
            const json *desc = member(e, "description");
            if (desc == nullptr) refuse("the attribute \"" + name + "\" has no description");
            Desc d;
            desc_in(*desc, d, 0);
            if (d.props->type == AttrC_Compound)
                refuse("the attribute \"" + name + "\" is a compound, which no list holds");
            d.props->flags_a = int_of(e, "flags_a", INT32_MIN, INT32_MAX);
            d.props->flags_b = int_of(e, "flags_b", INT32_MIN, INT32_MAX);
            d.props->class_word = int_of(e, "class", INT32_MIN, INT32_MAX);
            // This member may be missing, which means AttrC_No_File_Type.
            d.props->file_type = member(e, "file_type") != nullptr
                                     ? int_of(e, "file_type", INT32_MIN, INT32_MAX)
                                     : AttrC_No_File_Type;
            AttrT_Def *def = obj_attr_def_create(0);
            // The append comes last in the chain, so a definition that reaches the destroy below
            // is not in the list yet and is not freed a second time with it.
            if (def == nullptr || obj_attr_def_name_change(def, name.c_str()) != 1 ||
                Kel_Ll_Append_Tail(list, def) != 1) {
                obj_attr_def_destroy(def);
                refuse("out of memory");
            }
            // Handed over once the list holds the definition. Until then d owns the properties and
            // frees them if the append is refused.
            def->props = d.props;
            d.props = nullptr;
        }
    } catch (const std::bad_alloc &) {
        obj_attrdlist_destroy(list);
        why_out(why, "out of memory");
        return -1;
    } catch (const std::exception &e) {
        obj_attrdlist_destroy(list);
        why_out(why, e.what());
        return -1;
    }
    *out = list;
    return 1;
}

} // extern "C"

/* ========================================================================
** Changes of a description through a reference
*/
namespace {

/* Blank "count" and "list" parts of a compound description, or null. */
AttrT_Def *compound_parts_blank() {
    auto *defs = new (std::nothrow) AttrT_Def[2]();
    if (defs == nullptr) return nullptr;
    if (obj_attr_def_name_change(&defs[0], "count") != 1 ||
        obj_attr_def_name_change(&defs[1], "list") != 1 ||
        (defs[0].props = props_blank(AttrC_Integer)) == nullptr ||
        (defs[1].props = props_blank(AttrC_Row_List)) == nullptr) {
        def_tree_free(defs, 2);
        return nullptr;
    }
    def_array_index(defs, 2);
    return defs;
}

} // namespace

extern "C" {

// Like obj_attr_props_ref_copy, but starting from a definition, which stays untouched. The result
// has no public name, so it is private, and its props list is empty.
ObjT_Attr_Props_Ref *obj_attr_def_props_ref_copy(const AttrT_Def *def) {
    KEL_FN("obj_attr_def_props_ref_copy");
    if (def == nullptr || def->props == nullptr) return nullptr;
    auto *r = new (std::nothrow) ObjT_Attr_Props_Ref();
    if (r == nullptr) return nullptr;
    bool ok = (r->props = Kel_Ll_Create()) != nullptr &&
              (r->desc = props_clone(def->props)) != nullptr;
    if (ok && def->comp_defs != nullptr && def->comp_count > 0) {
        r->comp_defs = def_tree_clone(def->comp_defs, def->comp_count);
        r->comp_count = r->comp_defs != nullptr ? def->comp_count : 0;
        ok = r->comp_defs != nullptr && comp_values_rebind(r->desc, r->comp_defs, r->comp_count);
    }
    if (!ok) {
        obj_attr_props_ref_destroy(r);
        return nullptr;
    }
    return r;
}

// Changes the description in place and keeps comp_defs in step with the type: leaving compound
// frees the parts, becoming compound makes blank ones if there are none. A default is carried over
// only between integer, double and toggle. On -1 the reference is unchanged.
int obj_attr_props_ref_type_change(ObjT_Attr_Props_Ref *ref, int type) {
    KEL_FN("obj_attr_props_ref_type_change");
    if (ref == nullptr || ref->desc == nullptr || !storable_type(type)) return -1;
    AttrT_Def *parts = nullptr;
    // The parts are made before anything is changed, so that running out of memory leaves the old
    // description whole.
    if (type == AttrC_Compound && ref->comp_defs == nullptr &&
        (parts = compound_parts_blank()) == nullptr)
        return -1;
    ObjT_Attr_Props *p = ref->desc;
    int old = p->type;
    // Taken before the type change, which resets the default. For types that are no numbers the
    // result is not used.
    double number = old == AttrC_Double ? p->value.dval : static_cast<double>(p->value.ival);
    /* A compound's symbols name compound objects of its parts, which go. */
    if (old == AttrC_Compound && type != AttrC_Compound && p->symbol_count > 0)
        obj_attr_props_symmap_set(p, nullptr, 0);
    // tmp only lends the properties to the call. p and ref->desc remain in use afterwards, so the
    // change has to be made on the same object.
    AttrT_Def tmp{};
    tmp.props = p;
    obj_attr_def_change_type(&tmp, type);
    if (number_type(old) && number_type(type)) {
        if (type == AttrC_Double) p->value.dval = number;
        else p->value.ival = static_cast<int>(std::trunc(number));
    }
    if (type == AttrC_Compound) {
        // parts is null when the reference had parts already; those are then kept.
        if (parts != nullptr) {
            ref->comp_defs = parts;
            ref->comp_count = 2;
        }
    } else if (ref->comp_defs != nullptr) {
        def_tree_free(ref->comp_defs, ref->comp_count);
        ref->comp_defs = nullptr;
        ref->comp_count = 0;
    }
    return 1;
}

// Moves the description into def without copying it. Neither side may be a compound or have parts,
// and def must have no array_index and no sdef. The reference is left with a blank integer
// description, so it stays usable and is still the caller's to destroy.
int obj_attr_props_ref_transfer(ObjT_Attr_Props_Ref *ref, AttrT_Def *def) {
    KEL_FN("obj_attr_props_ref_transfer");
    if (ref == nullptr || ref->desc == nullptr || def == nullptr || def->array_index != nullptr ||
        def->sdef != nullptr || def->comp_defs != nullptr || ref->comp_defs != nullptr ||
        ref->desc->type == AttrC_Compound || (def->props && def->props->type == AttrC_Compound))
        return -1;
    // Made first, so that a failure leaves both sides as they were.
    ObjT_Attr_Props *blank = props_blank(AttrC_Integer);
    if (blank == nullptr) return -1;
    def_props_free(def);
    def->props = ref->desc;
    ref->desc = blank;
    return 1;
}

// Overwrites the entry without freeing what it held. It is meant for new entries and for those
// whose contents were moved elsewhere, as in obj_attr_props_symmap_set.
int obj_attr_symmap_init(ObjT_Attr_Symmap_Entry *entry) {
    if (entry == nullptr) return -1;
    entry->name = nullptr;
    obj_attr_value_init(&entry->value);
    return 1;
}

// Replaces the whole symbol map; a count of 0 removes it. On success the names and values belong
// to props and the entries come back blank. On -1 the old map and the entries are untouched.
// Entries are stored as given, without the checks desc_in makes for repeated names and values of
// another type.
int obj_attr_props_symmap_set(ObjT_Attr_Props *props, ObjT_Attr_Symmap_Entry *entries, int count) {
    KEL_FN("obj_attr_props_symmap_set");
    if (props == nullptr || count < 0 || (count > 0 && entries == nullptr)) return -1;
    char **names = nullptr;
    ObjT_Attr_Value *values = nullptr;
    if (count > 0) {
        // Both arrays are taken before the old map is freed, so running out of memory loses
        // nothing.
        names = static_cast<char **>(Kel_Alloc_Memory(sizeof(char *) * count));
        values = static_cast<ObjT_Attr_Value *>(Kel_Alloc_Memory(sizeof(ObjT_Attr_Value) * count));
        if (names == nullptr || values == nullptr) {
            Kel_Free_Memory(names);
            Kel_Free_Memory(values);
            return -1;
        }
    }
    /* The old map goes the way props_destroy frees it. */
    for (int i = 0; i < props->symbol_count; ++i) {
        if (props->symbols != nullptr) text_free(props->symbols[i]);
        if (props->symbol_values != nullptr) obj_attr_value_reset(&props->symbol_values[i]);
    }
    Kel_Free_Memory(props->symbols);
    Kel_Free_Memory(props->symbol_values);
    for (int i = 0; i < count; ++i) {
        names[i] = entries[i].name;
        values[i] = entries[i].value;
        // The pointers were moved, not copied. Blanking the entry keeps a caller that cleans up
        // its entries from freeing what props now owns.
        obj_attr_symmap_init(&entries[i]);
    }
    props->symbols = names;
    props->symbol_values = values;
    props->symbol_count = count;
    return 1;
}

int obj_value_is_symbolic(const ObjT_Attr_Value *value, const ObjT_Attr_Props *props) {
    // For a numeric type, text in the value means that it was given by a symbol's name. A string
    // value also has text but fails the type test below. Whether the name is in the map is not
    // looked up.
    if (value == nullptr || props == nullptr || value->text == nullptr || props->symbols == nullptr)
        return 0;
    return number_type(props->type) || props->type == AttrC_Symbolic_Double ? 1 : 0;
}

} // extern "C"

// Makes an object from the parts of a compound description, which the caller owns. The reference's
// own definitions are passed, not a clone; obj_attr_props_ref_comp_set accordingly destroys a
// default object before it replaces the parts.
extern "C" ObjT_Object *obj_comp_attr_value_create_from_props(const ObjT_Attr_Props_Ref *ref) {
    KEL_FN("obj_comp_attr_value_create_from_props");
    if (ref == nullptr || ref->desc == nullptr || ref->desc->type != AttrC_Compound ||
        ref->comp_defs == nullptr || ref->comp_count != 2)
        return nullptr;
    ObjT_Object *comp = nullptr;
    if (obj_object_create(nullptr, ref->comp_defs, ref->comp_count, &comp) < 0) return nullptr;
    // An object whose rows could not be synchronised is not given out half made.
    if (comp_rows_sync(comp) < 0) {
        obj_object_destroy(comp);
        return nullptr;
    }
    return comp;
}

// Moves the descriptions of count and subs into the parts of ref. The source references remain the
// caller's and are left with blank integer descriptions. With n of 0 the compound has only its
// count. On -1 none of the references has changed.
extern "C" int obj_attr_props_ref_comp_set(ObjT_Attr_Props_Ref *ref, ObjT_Attr_Props_Ref *count,
                                           ObjT_Attr_Props_Ref *const *subs,
                                           const char *const *names, int n) {
    KEL_FN("obj_attr_props_ref_comp_set");
    if (ref == nullptr || ref->comp_defs == nullptr || ref->comp_count != 2 || count == nullptr ||
        count->desc == nullptr || count->desc->type != AttrC_Integer || count->comp_defs != nullptr ||
        n < 0 || (n > 0 && (subs == nullptr || names == nullptr)))
        return -1;
    /* Every part is checked before anything moves: names unique and not
    ** empty, as the description's file holds them. */
    std::set<std::string> seen;
    for (int i = 0; i < n; ++i)
        if (subs[i] == nullptr || subs[i]->desc == nullptr || !storable_type(subs[i]->desc->type) ||
            names[i] == nullptr || names[i][0] == '\0' || !seen.insert(names[i]).second)
            return -1;
    // Everything that can run out of memory is done from here to the test of ok, before the first
    // change to ref. The blanks are made now because each source needs one once its description is
    // taken.
    AttrT_Def *defs = n > 0 ? new (std::nothrow) AttrT_Def[n]() : nullptr;
    ObjT_Attr_Props *count_blank = props_blank(AttrC_Integer);
    std::vector<ObjT_Attr_Props *> blanks;
    bool ok = (n == 0 || defs != nullptr) && count_blank != nullptr;
    for (int i = 0; ok && i < n; ++i) {
        ObjT_Attr_Props *b = props_blank(AttrC_Integer);
        blanks.push_back(b);
        ok = b != nullptr && obj_attr_def_name_change(&defs[i], names[i]) == 1;
    }
    if (!ok) {
        for (ObjT_Attr_Props *b : blanks) props_destroy(b);
        props_destroy(count_blank);
        if (defs != nullptr) def_tree_free(defs, n);
        return -1;
    }
    AttrT_Def &cdef = ref->comp_defs[0], &ldef = ref->comp_defs[1];
    /* The default and the symbols' values stand on the parts replaced:
    ** they go while those parts are whole (the caller makes the new parts'
    ** default; a map of values of the old parts is no map of the new). */
    if (ObjT_Attr_Props *desc = ref->desc) {
        if (desc->value.object != nullptr) {
            obj_object_destroy(desc->value.object);
            desc->value.object = nullptr;
        }
        if (desc->symbol_count > 0) obj_attr_props_symmap_set(desc, nullptr, 0);
    }
    // Only the properties are exchanged; the definition keeps its name "count" and its place in
    // the array.
    props_destroy(cdef.props);
    cdef.props = count->desc;
    count->desc = count_blank;
    for (int i = 0; i < n; ++i) {
        defs[i].props = subs[i]->desc;
        // The parts move along with the description, so a nested compound arrives whole. Clearing
        // them in the source matches its new integer type and prevents a second free.
        defs[i].comp_defs = subs[i]->comp_defs;
        defs[i].comp_count = subs[i]->comp_count;
        subs[i]->desc = blanks[i];
        subs[i]->comp_defs = nullptr;
        subs[i]->comp_count = 0;
    }
    if (defs != nullptr) def_array_index(defs, n);
    // Frees the old sub-attributes with their array. The list's own row list properties stay, as
    // only its contents are replaced.
    def_tree_free(ldef.comp_defs, ldef.comp_count);
    ldef.comp_defs = defs;
    ldef.comp_count = n;
    return 1;
}
