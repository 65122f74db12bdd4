/*
** Run-time attribute definitions: building them from the static records of
** the attribute tables, their name indexes, the object table by type id,
** single definitions and symbol maps.
*/
#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "obj_internal.h"

namespace obj {
namespace {

/* Every array built, by its first definition; the indexes live here. */
std::unordered_map<const AttrT_Def *, std::unique_ptr<Def_Array_Info>> g_arrays;
/* Run-time arrays by the static array they are built from, so that a
** compound's sub-definitions are built once and shared. */
std::unordered_map<const AttrT_Static_Def *, AttrT_Def *> g_by_static;
/* Run-time arrays the library allocated itself (compound sub-definitions
** that no object table row holds), with their counts. */
std::unordered_map<AttrT_Def *, int> g_allocated;

// Borrowed, not owned: the rows belong to the library that exports them or to the caller of
// obj_object_table_set.
AttrT_Object_Row *g_table = nullptr; /* the object table, or null */
int g_table_count = 0;
bool g_table_looked_up = false; /* found, or set by obj_object_table_set */
// Set once table_build has run over the current table; obj_object_table_set clears it so that a
// new table is built on its next use.
bool g_table_built = false;

// Splits on commas and keeps empty names, because a name's position is its numeric value: "a,,b"
// gives three entries, with "b" at 2, and a trailing comma adds an empty last one. A null or empty
// list gives no symbols.
void symbols_parse(ObjT_Attr_Props *props, const char *list) {
    props->symbols = nullptr;
    props->symbol_count = 0;
    if (list == nullptr || list[0] == '\0') return;
    std::vector<std::string> names;
    std::string cur;
    for (const char *p = list;; ++p) {
        if (*p == ',' || *p == '\0') {
            names.push_back(cur);
            cur.clear();
            if (*p == '\0') break;
        } else {
            cur += *p;
        }
    }
    // symbol_count stays 0 until this array exists, so a count above 0 implies that symbols can be
    // indexed. Single entries may still be null when their text could not be copied, which is why
    // readers test each one.
    auto **arr = static_cast<char **>(Kel_Alloc_Memory(sizeof(char *) * names.size()));
    if (arr == nullptr) return; /* no symbols: values are then set by number only */
    for (size_t i = 0; i < names.size(); ++i) arr[i] = text_dup(names[i].c_str());
    props->symbols = arr;
    props->symbol_count = static_cast<int>(names.size());
}

int array_build(const AttrT_Static_Def *sdefs, AttrT_Def *defs, int count);

/* The run-time twin of a compound's static sub-array, built. */
AttrT_Def *sub_array_get(const AttrT_Static_Def *sdefs, int count) {
    // An array found here may belong to a table row, be built already or still be under
    // construction; array_build sorts these cases out by looking at the first definition's props.
    auto it = g_by_static.find(sdefs);
    AttrT_Def *defs = nullptr;
    if (it != g_by_static.end()) {
        defs = it->second;
    } else {
        defs = new (std::nothrow) AttrT_Def[count]();
        if (defs == nullptr) return nullptr;
        // Entering the array here marks it as the library's to delete; arrays supplied by a caller
        // or a table row stay out of g_allocated and are merely cleared on release.
        g_allocated[defs] = count;
        g_by_static[sdefs] = defs;
    }
    if (array_build(sdefs, defs, count) < 0) return nullptr;
    return defs;
}

int array_build(const AttrT_Static_Def *sdefs, AttrT_Def *defs, int count) {
    // This test also ends recursion. A compound whose sub-array leads back to an array under
    // construction gets here with the first props already set, and receives the array as it
    // stands. An empty array has no first definition to test, so it runs through and is not
    // entered in g_arrays.
    if (count > 0 && defs[0].props != nullptr) return 1; /* built before */
    // emplace keeps an existing entry: when a second run-time array is built from the same static
    // array, compounds go on using the first.
    g_by_static.emplace(sdefs, defs);
    auto info = std::make_unique<Def_Array_Info>();
    info->defs = defs;
    info->count = count;
    for (int i = 0; i < count; ++i) {
        AttrT_Def *def = &defs[i];
        def->sdef = &sdefs[i];
        def->name = sdefs[i].name;
        def->position = i;
        // A plain pointer to info, which g_arrays takes over at the end. Moving the unique_ptr
        // does not move the record, so the pointer stays good.
        def->array_index = info.get();
        if (def_props_build(def) < 0 || def_shared_make(def) < 0) return -1;
        if (def->name != nullptr)
            info->by_name.emplace(def->name, i); /* the first of a name wins */
    }
    /* Sub-definitions after the array's own, so that a compound naming an
    ** array under construction finds it already registered. */
    for (int i = 0; i < count; ++i) {
        const AttrT_Static_Def *sd = &sdefs[i];
        if (sd->comp_defs != nullptr && sd->comp_count > 0) {
            defs[i].comp_defs = sub_array_get(sd->comp_defs, sd->comp_count);
            if (defs[i].comp_defs == nullptr) return -1;
            defs[i].comp_count = sd->comp_count;
        }
    }
    if (count > 0) g_arrays[defs] = std::move(info);
    return 1;
}

/* Finds the table by name among the loaded libraries; tried again on
** each call until the tables library is there. */
void table_lookup() {
    if (g_table_looked_up) return;
    // Both symbols must be present before anything is stored. The count is read once, so a later
    // change to the exported integer is not noticed.
    auto *rows = static_cast<AttrT_Object_Row *>(dlsym(RTLD_DEFAULT, "ZorI_Object_Table"));
    auto *count = static_cast<const int *>(dlsym(RTLD_DEFAULT, "ZorI_Object_Table_Count"));
    if (rows != nullptr && count != nullptr) {
        g_table = rows;
        g_table_count = *count;
        g_table_looked_up = true;
    }
}

/* Builds every row of the table once; the rows are registered first so
** that compounds reach the rows' own run-time arrays. */
void table_build() {
    if (g_table_built) return;
    // Set before the loop, so a row that fails is reported once and not tried again at each
    // row_get.
    g_table_built = true;
    for (int i = 0; i < g_table_count; ++i)
        if (g_table[i].static_defs != nullptr && g_table[i].defs != nullptr)
            g_by_static.emplace(g_table[i].static_defs, g_table[i].defs);
    for (int i = 0; i < g_table_count; ++i) {
        AttrT_Object_Row *row = &g_table[i];
        // Rows lacking either array are skipped but keep their type id; for a row without defs,
        // obj_attr_def_array_get returns null.
        if (row->static_defs == nullptr || row->defs == nullptr) continue;
        if (obj_attr_def_array_build(row->static_defs, row->defs, row->count, row->unhint_count) <
            0)
            Kel_Error_Print(2, kPackage, "Unable to build the attribute definitions of row",
                            std::to_string(i).c_str(), nullptr);
    }
}

// Common entry of the lookups by type id: finds the table, checks the id, then builds the whole
// table on first use. Valid ids run from 0 to g_table_count - 1; failures are printed and give
// null.
AttrT_Object_Row *row_get(int type_id) {
    table_lookup();
    if (g_table == nullptr) {
        Kel_Error_Print(2, kPackage, "No object table is loaded.", nullptr, nullptr);
        return nullptr;
    }
    if (type_id < 0 || type_id >= g_table_count) {
        Kel_Error_Print(2, kPackage,
                        "Object type id out of range:", std::to_string(type_id).c_str(), nullptr);
        return nullptr;
    }
    table_build();
    return &g_table[type_id];
}

} // namespace

// Needs def->sdef set and no props attached yet, as the old pointer would be overwritten. Units
// and default text are taken over as pointers into the static record, so that record must outlive
// the definition; the symbols are copied.
int def_props_build(AttrT_Def *def) {
    const AttrT_Static_Def *sd = def->sdef;
    auto *props = new (std::nothrow) ObjT_Attr_Props();
    if (props == nullptr) return -1;
    props->type = sd->type;
    props->units = sd->units;
    props->file_type = sd->file_type;
    props->flags_a = sd->flags_a;
    props->flags_b = sd->flags_b;
    props->class_word = sd->class_word;
    props->default_text = sd->default_text;
    props->low_limit = sd->low_limit;
    props->low_limit_kind = sd->low_limit_kind;
    props->high_limit = sd->high_limit;
    props->high_limit_kind = sd->high_limit_kind;
    symbols_parse(props, sd->symbol_list);
    // Attached before the default is set, because value_default_set is handed def: whatever it
    // reads through def->props, such as the type or the symbol count behind def_value_kind, must
    // be in place by then.
    def->props = props;
    obj_attr_value_init(&props->value);
    value_default_set(&props->value, def);
    return 1;
}

// Makes one ready attribute record holding the default, for kinds whose value can be shared.
// Returning 1 without making one is normal for extended, compound and row list types and for
// values with an aspec; -1 means that memory ran out.
int def_shared_make(AttrT_Def *def) {
    ObjT_Attr_Props *props = def->props;
    char kind = def_value_kind(def);
    if (props == nullptr || props->shared != nullptr || props->type == AttrC_Extended ||
        kind == 'o' || kind == 'r' || props->value.aspec != nullptr)
        return 1;
    auto *shared = static_cast<ObjT_Attr *>(Kel_Alloc_Memory(sizeof(ObjT_Attr)));
    if (shared == nullptr) return -1;
    shared->def = def;
    shared->object = nullptr;
    shared->value = props->value; /* its texts are the definition's */
    props->shared = shared;
    return 1;
}

void def_props_free(AttrT_Def *def) {
    props_destroy(def->props);
    def->props = nullptr;
}

void props_destroy(ObjT_Attr_Props *props) {
    if (props == nullptr) return;
    // Freed as bare memory without resetting its value: that value is a plain copy of
    // props->value, and resetting both would release the same texts twice.
    Kel_Free_Memory(props->shared);
    obj_attr_value_reset(&props->value);
    for (int i = 0; i < props->symbol_count; ++i) {
        text_free(props->symbols[i]);
        if (props->symbol_values != nullptr) obj_attr_value_reset(&props->symbol_values[i]);
    }
    Kel_Free_Memory(props->symbols);
    Kel_Free_Memory(props->symbol_values);
    text_free(props->own_units);
    text_free(props->low_symbol);
    text_free(props->high_symbol);
    Kel_Textlist_Destroy(props->comments);
    delete props;
}

// Deep copy for definitions that live apart from their source. The shared record is not carried
// over; the result has none.
ObjT_Attr_Props *props_clone(const ObjT_Attr_Props *src) {
    if (src == nullptr) return nullptr;
    // The member-wise copy brings the plain fields over but also the source's pointers. All owning
    // ones are cleared below before the first step that can fail, since props_destroy on a
    // half-made copy would otherwise free the source's data.
    auto *props = new (std::nothrow) ObjT_Attr_Props(*src);
    if (props == nullptr) return nullptr;
    /* The copy owns what it points at, and shares no record. */
    props->shared = nullptr;
    obj_attr_value_init(&props->value);
    props->symbols = nullptr;
    props->symbol_values = nullptr;
    props->symbol_count = 0;
    props->own_units = nullptr;
    props->comments = nullptr;
    props->low_symbol = props->high_symbol = nullptr;
    bool ok = obj_attr_value_copy(&props->value, &src->value) > 0;
    for (auto [to, from] : {std::pair{&props->low_symbol, src->low_symbol},
                            std::pair{&props->high_symbol, src->high_symbol}})
        if (ok && from != nullptr) ok = (*to = text_dup(from)) != nullptr;
    if (ok && src->own_units != nullptr) {
        ok = (props->own_units = text_dup(src->own_units)) != nullptr;
        // units must follow the copy's own text, or it would dangle once the source is freed.
        // Without own_units it keeps the copied pointer, which def_props_build took from the
        // static record.
        props->units = props->own_units;
    }
    if (ok && src->comments != nullptr)
        ok = (props->comments = Kel_Textlist_Copy(src->comments)) != nullptr;
    int n = src->symbol_count > 0 && src->symbols != nullptr ? src->symbol_count : 0;
    if (ok && n > 0) {
        props->symbols = static_cast<char **>(Kel_Alloc_Memory(sizeof(char *) * n));
        if (src->symbol_values != nullptr)
            props->symbol_values =
                static_cast<ObjT_Attr_Value *>(Kel_Alloc_Memory(sizeof(ObjT_Attr_Value) * n));
        ok = props->symbols != nullptr &&
             (src->symbol_values == nullptr || props->symbol_values != nullptr);
        // The count is set after both arrays are known to exist. If one allocation fails it is
        // still 0, and props_destroy frees the arrays without walking entries.
        if (ok) props->symbol_count = n; /* every entry zero-filled: freed as it is */
        for (int i = 0; ok && i < n; ++i) {
            if (src->symbols[i] != nullptr) {
                props->symbols[i] = text_dup(src->symbols[i]);
                ok = props->symbols[i] != nullptr;
            }
            if (ok && props->symbol_values != nullptr)
                ok = obj_attr_value_copy(&props->symbol_values[i], &src->symbol_values[i]) > 0;
        }
    }
    if (!ok) {
        props_destroy(props);
        return nullptr;
    }
    return props;
}

// Gives an array its positions and name index without static records, as for cloned trees. An
// empty array counts as success. Of equal names the first is found, as in array_build.
int def_array_index(AttrT_Def *defs, int count) {
    if (defs == nullptr || count <= 0) return 1;
    auto info = std::make_unique<Def_Array_Info>();
    info->defs = defs;
    info->count = count;
    for (int i = 0; i < count; ++i) {
        defs[i].position = i;
        defs[i].array_index = info.get();
        if (defs[i].name != nullptr) info->by_name.emplace(defs[i].name, i);
    }
    // Indexing the same array again replaces and frees the old record; the definitions were
    // pointed at the new one just above.
    g_arrays[defs] = std::move(info);
    return 1;
}

void def_array_unindex(AttrT_Def *defs) {
    if (defs != nullptr) g_arrays.erase(defs);
}

// Copies names, properties and nested sub-definitions so that nothing is shared with src. Null
// also stands for an empty source or one nested beyond kDefTreeDepth; inside the recursion that
// null makes the parent fail too, so a tree is copied whole or not at all.
AttrT_Def *def_tree_clone(const AttrT_Def *src, int count, int depth) {
    if (src == nullptr || count <= 0 || depth > kDefTreeDepth) return nullptr;
    auto *defs = new (std::nothrow) AttrT_Def[count]();
    if (defs == nullptr) return nullptr;
    bool ok = true;
    for (int i = 0; ok && i < count; ++i) {
        AttrT_Def &d = defs[i];
        ok = (src[i].name == nullptr || (d.own_name = text_dup(src[i].name)) != nullptr) &&
             (src[i].props == nullptr || (d.props = props_clone(src[i].props)) != nullptr);
        d.name = d.own_name;
        if (ok && src[i].comp_defs != nullptr && src[i].comp_count > 0) {
            d.comp_defs = def_tree_clone(src[i].comp_defs, src[i].comp_count, depth + 1);
            d.comp_count = d.comp_defs != nullptr ? src[i].comp_count : 0;
            ok = d.comp_defs != nullptr &&
                 comp_values_rebind(d.props, d.comp_defs, d.comp_count); /* onto its own parts */
        }
    }
    // Done even after a failure: the untouched definitions are zeroed, so indexing and then
    // def_tree_free work on a half-filled array.
    def_array_index(defs, count);
    if (!ok) {
        def_tree_free(defs, count);
        return nullptr;
    }
    return defs;
}

// Frees nested arrays as well, so it suits trees from def_tree_clone, which own theirs, and not
// arrays whose comp_defs are shared through g_by_static.
void def_tree_free(AttrT_Def *defs, int count) {
    if (defs == nullptr) return;
    for (int i = 0; i < count; ++i) {
        def_tree_free(defs[i].comp_defs, defs[i].comp_count);
        def_props_free(&defs[i]);
        text_free(defs[i].own_name);
    }
    def_array_unindex(defs);
    delete[] defs;
}

Def_Array_Info *def_array_info(const AttrT_Def *def) {
    return static_cast<Def_Array_Info *>(def->array_index);
}

int def_type(const AttrT_Def *def) {
    return def != nullptr && def->props != nullptr ? def->props->type : -1;
}

bool def_offered_numeric(const AttrT_Def *def) {
    /* An offered-list value is a number when it is chosen from a symbol
    ** list (the position of the chosen name); otherwise it is a text, such
    ** as the "node.module" names of a link's transmitters and receivers,
    ** whose records carry a numeric default of 0 but no default text. */
    return def->props->symbol_count > 0;
}

// Reduces the attribute type to a letter for how its value is held. A null definition or one
// without props has type -1 and falls to 'n', so callers need not test first. An offered type with
// symbols "a,b" gives 'i', without symbols 't'.
char def_value_kind(const AttrT_Def *def) {
    switch (def_type(def)) {
    case AttrC_Integer:
    case AttrC_Toggle:
    case AttrC_Color: return 'i';
    case AttrC_Double:
    case AttrC_Symbolic_Double: return 'd';
    case AttrC_String:
    case AttrC_Distrib_Args:
    case AttrC_Typed_File:
    case AttrC_Icon_Name: return 't';
    case AttrC_Offered: return def_offered_numeric(def) ? 'i' : 't';
    case AttrC_Text_List: return 'l';
    case AttrC_Compound: return 'o';
    case AttrC_Row_List: return 'r';
    default: return 'n';
    }
}

} // namespace obj

using namespace obj;

extern "C" {

int obj_attr_def_array_build(const AttrT_Static_Def *sdefs, AttrT_Def *defs, int count,
                             int *unhint_count) {
    KEL_FN("obj_attr_def_array_build");
    if (sdefs == nullptr || defs == nullptr || count < 0) return -1;
    if (array_build(sdefs, defs, count) < 0) {
        Kel_Error_Print(2, kPackage, "Allocation failed.", "attribute definitions", nullptr);
        return -1;
    }
    // Written after success alone, and again when the array was already built, which puts a
    // changed count back to the full one.
    if (unhint_count != nullptr) *unhint_count = count;
    return 1;
}

// name is kept as a pointer, and array_build passes it on to the run-time definition, so the text
// must outlive both.
void obj_attr_static_def_init(AttrT_Static_Def *sdef, const char *name, int type) {
    KEL_FN("obj_attr_static_def_init");
    if (sdef == nullptr) return;
    std::memset(sdef, 0, sizeof *sdef);
    sdef->name = name;
    sdef->type = type;
    sdef->file_type = AttrC_No_File_Type;
    sdef->flags_a = AttrC_Flag_A_Base;
    sdef->flags_b = AttrC_Flag_B_Base;
    sdef->class_word = AttrC_Class_Value;
    sdef->always_one = 1;
    sdef->test_hndl = type == AttrC_String ? obj_hndl_string_test : obj_hndl_null_test;
    sdef->pre_insert_hndl = obj_hndl_pre_insert;
    sdef->post_insert_hndl = obj_hndl_post_insert;
    sdef->present_hndl = obj_hndl_present;
    sdef->recalc_hndl = obj_hndl_recalc;
    sdef->info_hndl = obj_hndl_info;
    sdef->default_value = AttrC_None_Dbl;
    sdef->always_two = 2;
    // The zeroes left by memset would read as real limits of 0, so both limits are set to the
    // "none" value.
    sdef->low_limit = AttrC_None_Dbl;
    sdef->high_limit = AttrC_None_Dbl;
}

// Undoes obj_attr_def_array_build. The caller keeps the memory of defs, which is zeroed so that
// the array can be built anew; an array that is empty or not built is left alone.
void obj_attr_def_array_release(AttrT_Def *defs, int count) {
    KEL_FN("obj_attr_def_array_release");
    if (defs == nullptr || count <= 0 || defs[0].props == nullptr) return;
    std::vector<AttrT_Def *> subs;
    for (int i = 0; i < count; ++i) {
        // Sub-arrays are noted before the definitions are zeroed, since comp_defs is lost then.
        // Those absent from g_allocated belong to a table row or a caller and are not touched.
        if (defs[i].comp_defs != nullptr && g_allocated.count(defs[i].comp_defs) != 0)
            subs.push_back(defs[i].comp_defs);
        def_props_free(&defs[i]);
    }
    g_arrays.erase(defs);
    // Without this a later compound over the same static array would be given the released array.
    for (auto it = g_by_static.begin(); it != g_by_static.end();)
        it = it->second == defs ? g_by_static.erase(it) : std::next(it);
    for (int i = 0; i < count; ++i) std::memset(&defs[i], 0, sizeof defs[i]);
    /* Library-owned sub-arrays go with the last array naming them; shared
    ** ones are rare (one compound per static array) and freed here. */
    for (AttrT_Def *sub : subs) {
        auto it = g_allocated.find(sub);
        // When two compounds of the array name the same sub-array, subs holds it twice; the second
        // time it is no longer in g_allocated and is passed over.
        if (it == g_allocated.end()) continue;
        int n = it->second;
        // Removed before the recursive call, so that a sub-array leading back to itself is not
        // released a second time.
        g_allocated.erase(it);
        obj_attr_def_array_release(sub, n);
        delete[] sub;
    }
}

void obj_object_table_set(AttrT_Object_Row *rows, int count) {
    KEL_FN("obj_object_table_set");
    g_table = rows;
    g_table_count = rows != nullptr ? count : 0;
    // Set for null rows too: passing null turns the table off rather than bringing back the search
    // among the loaded libraries.
    g_table_looked_up = true;
    g_table_built = false;
}

AttrT_Def *obj_attr_def_array_get(int type_id) {
    KEL_FN("obj_attr_def_array_get");
    AttrT_Object_Row *row = row_get(type_id);
    return row != nullptr ? row->defs : nullptr;
}

// -1 means no table or a bad id; 0 is a valid row without attributes.
int obj_attr_def_count_get(int type_id) {
    KEL_FN("obj_attr_def_count_get");
    AttrT_Object_Row *row = row_get(type_id);
    return row != nullptr ? row->count : -1;
}

int obj_attr_def_unhint_count_get(int type_id) {
    KEL_FN("obj_attr_def_unhint_count_get");
    AttrT_Object_Row *row = row_get(type_id);
    if (row == nullptr) return -1;
    // Rows without a separate count report their full one.
    return row->unhint_count != nullptr ? *row->unhint_count : row->count;
}

// The new definition has no props, so symbol lookups and flag changes do nothing on it until
// obj_attr_def_change_type or obj_attr_def_transfer supplies them. Release it with
// obj_attr_def_destroy.
AttrT_Def *obj_attr_def_create(int flags) {
    KEL_FN("obj_attr_def_create");
    (void)flags;
    return new (std::nothrow) AttrT_Def();
}

int obj_attr_def_transfer(const AttrT_Def *src, AttrT_Def *dst, int flags) {
    KEL_FN("obj_attr_def_transfer");
    (void)flags;
    return src != nullptr ? obj::def_transfer_named(src, dst, src->name) : -1;
}

} // extern "C"

// Everything that can fail is done on copies before dst is touched, so -1 leaves dst as it was.
// This order also lets src_name point at dst's own current name. A null src_name is accepted.
int obj::def_transfer_named(const AttrT_Def *src, AttrT_Def *dst, const char *src_name) {
    if (src == nullptr || dst == nullptr || src->props == nullptr || src == dst) return -1;
    ObjT_Attr_Props *props = props_clone(src->props);
    char *name = text_dup(src_name);
    if (props == nullptr || (src_name != nullptr && name == nullptr)) {
        props_destroy(props);
        text_free(name);
        return -1;
    }
    def_props_free(dst);
    text_free(dst->own_name);
    dst->own_name = name;
    dst->name = name;
    dst->props = props;
    dst->sdef = src->sdef;
    dst->comp_defs = src->comp_defs; /* sub-definitions stay shared */
    dst->comp_count = src->comp_count;
    dst->position = 0;
    // dst now stands alone: with no index record, obj_attr_def_find on it returns null.
    dst->array_index = nullptr;
    return 1;
}

extern "C" {

// For single definitions from obj_attr_def_create, not for elements of an array. comp_defs is left
// alone because a transfer merely borrows it from the source.
void obj_attr_def_destroy(AttrT_Def *def) {
    KEL_FN("obj_attr_def_destroy");
    if (def == nullptr) return;
    def_props_free(def);
    text_free(def->own_name);
    delete def;
}

void obj_attr_def_change_type(AttrT_Def *def, int type) {
    KEL_FN("obj_attr_def_change_type");
    // Relies on the type constants being ordered from AttrC_Integer to AttrC_Compound; a type
    // outside that range changes nothing.
    if (def == nullptr || type < AttrC_Integer || type > AttrC_Compound) return;
    if (def->props == nullptr) {
        auto *props = new (std::nothrow) ObjT_Attr_Props();
        if (props == nullptr) return;
        obj_attr_value_init(&props->value);
        props->file_type = AttrC_No_File_Type;
        props->flags_a = AttrC_Flag_A_Base;
        props->flags_b = AttrC_Flag_B_Base;
        props->class_word = AttrC_Class_Value;
        props->low_limit = AttrC_None_Dbl;
        props->high_limit = AttrC_None_Dbl;
        def->props = props;
    }
    /* The default of the old type means nothing under the new one. */
    obj_attr_value_reset(&def->props->value);
    def->props->type = type;
    def->props->value.type = type;
    def->props->value.flags = ObjC_Value_Own;
}

int obj_attr_def_name_change(AttrT_Def *def, const char *name) {
    KEL_FN("obj_attr_def_name_change");
    if (def == nullptr || name == nullptr) return 0;
    // Copied before the old name is freed, so name may be the definition's own current text. On
    // failure the old name stays.
    char *own = text_dup(name);
    if (own == nullptr) return 0;
    text_free(def->own_name);
    def->own_name = own;
    def->name = own;
    return 1;
}

void obj_attr_def_flags_change(AttrT_Def *def, int mask, int value) {
    KEL_FN("obj_attr_def_flags_change");
    if (def == nullptr || def->props == nullptr) return;
    // Only bits in mask change: flags 1100 with mask 0110 and value 0010 keep 1000, take 0010 and
    // become 1010.
    def->props->flags_b = (def->props->flags_b & ~mask) | (value & mask);
}

AttrT_Def *obj_attr_def_find(AttrT_Def *defs, int count, const char *name) {
    KEL_FN("obj_attr_def_find");
    if (defs == nullptr || name == nullptr || count <= 0) return nullptr;
    Def_Array_Info *info = def_array_info(&defs[0]);
    // The index counts positions from the start of the array, so a pointer into its middle is
    // refused instead of giving a wrong element.
    if (info == nullptr || info->defs != defs) return nullptr;
    auto it = info->by_name.find(name);
    // count may be less than the array's length and then limits the search: with count 3, a name
    // at position 5 is not found.
    if (it == info->by_name.end() || it->second >= count) return nullptr;
    return &defs[it->second];
}

// The value of a symbol is its position, so "c" in "a,b,c" gives 2. The comparison is exact, the
// first of equal names wins, and value may be null to test for presence.
int obj_attr_symbol_to_value(const AttrT_Def *def, const char *symbol, int *value) {
    KEL_FN("obj_attr_symbol_to_value");
    if (def == nullptr || def->props == nullptr || symbol == nullptr) return -1;
    for (int i = 0; i < def->props->symbol_count; ++i)
        if (def->props->symbols[i] != nullptr && std::strcmp(def->props->symbols[i], symbol) == 0) {
            if (value != nullptr) *value = i;
            return 1;
        }
    return -1;
}

// Inverse of obj_attr_symbol_to_value. The text belongs to the definition and goes with it;
// callers must not free it.
const char *obj_attr_value_to_symbol(const AttrT_Def *def, int value) {
    KEL_FN("obj_attr_value_to_symbol");
    if (def == nullptr || def->props == nullptr || value < 0 || value >= def->props->symbol_count)
        return nullptr;
    return def->props->symbols[value];
}

} // extern "C"
