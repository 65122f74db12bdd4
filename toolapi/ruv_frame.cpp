/*
** This is the frame of the external-tool interface: the type tree of
** object types and metatypes, the conversions between the interface's
** types and the records' kind codes, the attribute object and the parent
** of a handle, the walk state behind every count and fetch, and the four
** operations every tool may call on any handle.
*/
#include <cstring>
#include <new>

#include "ruv_int.h"

/* ========================================================================
** Messages
*/
unsigned long RuvI_Error_Count = 0;

// Counts the message before printing it, whatever its severity, then returns: nothing is thrown or
// stopped here, so a caller that must refuse an operation does so with its own return value.
void ruv_error(int severity, const char *package, const char *text1, const char *text2,
               const char *text3) {
    RuvI_Error_Count++;
    Kel_Error_Print(severity, package, text1, text2, text3);
}


/* ========================================================================
** The type tree and the conversions
*/
/* The parent of each type 1 to 25 (the root 0 has none). */
const int RuvI_Obj_Type_Parent[26] = {
    -1,
    RuvC_Obj_Mtype_All,         /* 1 site */
    RuvC_Obj_Mtype_Site,        /* 2 node */
    RuvC_Obj_Mtype_Site,        /* 3 subnet */
    RuvC_Obj_Mtype_All,         /* 4 link */
    RuvC_Obj_Mtype_All,         /* 5 annotation */
    RuvC_Obj_Mtype_Annot,       /* 6 shape */
    RuvC_Obj_Mtype_Subnet,      /* 7 */
    RuvC_Obj_Mtype_Subnet,      /* 8 */
    RuvC_Obj_Mtype_Subnet,      /* 9 */
    RuvC_Obj_Mtype_Node,        /* 10 */
    RuvC_Obj_Mtype_Node,        /* 11 */
    RuvC_Obj_Mtype_Node,        /* 12 */
    RuvC_Obj_Mtype_Link,        /* 13 */
    RuvC_Obj_Mtype_Link,        /* 14 */
    RuvC_Obj_Mtype_Link,        /* 15 */
    RuvC_Obj_Mtype_Link,        /* 16 */
    RuvC_Obj_Mtype_Annot,       /* 17 */
    RuvC_Obj_Mtype_Annot,       /* 18 */
    RuvC_Obj_Mtype_Annot_Shape, /* 19 */
    RuvC_Obj_Mtype_Annot_Shape, /* 20 */
    RuvC_Obj_Mtype_All,         /* 21 compound */
    RuvC_Obj_Mtype_All,         /* 22 generic */
    RuvC_Obj_Mtype_Generic,     /* 23 */
    RuvC_Obj_Mtype_Generic,     /* 24 */
    RuvC_Obj_Mtype_All,         /* 25 invalid */
};

/* Interface type by site kind code and by link kind code. */
const int RuvI_Site_Type[6] = {RuvC_Obj_Type_Node_Fix,   RuvC_Obj_Type_Node_Mob,
                               RuvC_Obj_Type_Node_Sat,   RuvC_Obj_Type_Subnet_Fix,
                               RuvC_Obj_Type_Subnet_Mob, RuvC_Obj_Type_Subnet_Sat};
// In both tables the position is the record's kind code, so the order of the entries is fixed:
// kind_ok indexes them by the code, and ruv_obj_to_nt_type_convert searches them for it.
const int RuvI_Link_Type[4] = {RuvC_Obj_Type_Lksimp, RuvC_Obj_Type_Lkdup, RuvC_Obj_Type_Lkbus,
                               RuvC_Obj_Type_Lktap};

namespace {

/* Object library attribute type code by interface attribute type. */
constexpr int kObjAttrType[7] = {AttrC_Integer,   AttrC_Double,   AttrC_String, AttrC_Text_List,
                                 AttrC_Compound,  AttrC_Toggle,   AttrC_Typed_File};

bool is_site(int type) { return ruv_obj_type_is_a(type, RuvC_Obj_Mtype_Site) == 1; }
bool is_link(int type) { return ruv_obj_type_is_a(type, RuvC_Obj_Mtype_Link) == 1; }
bool is_annot(int type) { return ruv_obj_type_is_a(type, RuvC_Obj_Mtype_Annot) == 1; }
/* The compound object and the generic objects are attribute objects. */
bool is_attr_object(int type) {
    // The compound type hangs directly under the root of the type tree, not under the generic
    // metatype, so it has to be named by itself.
    return type == RuvC_Obj_Type_Comp || ruv_obj_type_is_a(type, RuvC_Obj_Mtype_Generic) == 1;
}

} // namespace

// Both the model type and the pointer must be there; with either one lacking, the object counts as
// loose, in no model.
int ruv_obj_model_is_set(RuvT_Obj_Handle obj_hndl) {
    return obj_hndl.mdl_type != RuvC_Model_None && obj_hndl.mdl_ptr != nullptr ? 1 : 0;
}

int ruv_obj_type_unknown(void) {
    ruv_error(2, RuvC_Pkg_Object, "invalid ruv object handle type or metatype");
    return RuvC_Obj_Type_Invalid;
}

// Site and link codes both start at 0, so the result does not say which table matched:
// RuvC_Obj_Type_Subnet_Fix and RuvC_Obj_Type_Lktap both give 3. The caller must already know
// whether it has a site or a link. An unknown type gives 0 as well, told apart by the message
// alone.
int ruv_obj_to_nt_type_convert(int obj_type) {
    for (int code = 0; code < 6; code++)
        if (RuvI_Site_Type[code] == obj_type) return code;
    for (int code = 0; code < 4; code++)
        if (RuvI_Link_Type[code] == obj_type) return code;
    ruv_error(2, RuvC_Pkg_Object, "invalid ruv object type");
    return 0;
}

// The rectangle and the ellipse share one kind code, so the way back needs the "shape" attribute,
// which ruv_obj_annot_type_get reads.
int ruv_obj_to_annot_type_convert(int obj_type) {
    switch (obj_type) {
    case RuvC_Obj_Type_Annot_Line: return AnnotC_Line;
    case RuvC_Obj_Type_Annot_Text: return AnnotC_Text;
    case RuvC_Obj_Type_Annot_Shape_Rect:
    case RuvC_Obj_Type_Annot_Shape_Ellipse: return AnnotC_Shape;
    default: ruv_error(2, RuvC_Pkg_Object, "invalid ruv annot object type"); return 0;
    }
}

int ruv_obj_nt_link_type_unknown(void) {
    ruv_error(2, RuvC_Pkg_Object, "unhandled nt_link_type");
    return RuvC_Obj_Type_Invalid;
}

int ruv_obj_nt_site_type_unknown(void) {
    ruv_error(2, RuvC_Pkg_Object, "unhandled nt_site_type");
    return RuvC_Obj_Type_Invalid;
}

int ruv_obj_annot_type_get(const AnnotT_Obj *annot) {
    switch (annot->type) {
    case AnnotC_Line: return RuvC_Obj_Type_Annot_Line;
    case AnnotC_Text: return RuvC_Obj_Type_Annot_Text;
    case AnnotC_Shape: {
        int shape = -1; /* stays when the attribute cannot be read */
        // No status is asked for: a failed read shows as the -1 left in shape, which matches
        // neither form and ends in the error below.
        obj_attr_get(nullptr, annot->objptr, "shape", &shape);
        if (shape == 0) return RuvC_Obj_Type_Annot_Shape_Rect;
        if (shape == 1) return RuvC_Obj_Type_Annot_Shape_Ellipse;
        ruv_error(2, RuvC_Pkg_Object, "invalid annotation shape type");
        return 0;
    }
    default: ruv_error(2, RuvC_Pkg_Object, "invalid annotation type"); return 0;
    }
}

// The position in kObjAttrType is the interface type, so AttrC_Compound, the fifth entry, gives 4.
int ruv_obj_attr_type_convert(int obj_attr_type) {
    for (int t = 0; t < 7; t++)
        if (kObjAttrType[t] == obj_attr_type) return t;
    ruv_error(2, RuvC_Pkg_Ext_Attr, "invalid obj attr type");
    return RuvC_Attr_Type_Invalid;
}

int ruv_obj_to_attr_type_convert(int ruv_attr_type) {
    // The range is tested before the table is read: 5 gives AttrC_Toggle, while 7 or a negative
    // number is reported and refused.
    if (ruv_attr_type >= 0 && ruv_attr_type < 7) return kObjAttrType[ruv_attr_type];
    ruv_error(2, RuvC_Pkg_Ext_Attr, "invalid ruv attr type");
    return RuvC_Attr_Type_Invalid;
}

// Of the library's statuses, 1 is success and -1 a quiet failure; another value also fails, but
// with a message. The attribute operations start their status at -1, so a look-up that was never
// made comes out as a plain 0.
int ruv_kel_status_convert(int kel_status) {
    if (kel_status == 1) return 1;
    if (kel_status == -1) return 0;
    ruv_error(4, RuvC_Pkg, "unhandled kel status");
    return 0;
}

/* ========================================================================
** The attribute object and the parent of a handle
*/
ObjT_Object *ruv_obj_base_ptr_get(RuvT_Obj_Handle h) {
    // Sites, links and annotations are records that keep their attribute object in a field, while
    // a compound or generic handle points at the attribute object itself. A null object pointer
    // gives null without a message; a type outside these groups is reported.
    int t = h.obj_type;
    if (is_site(t)) return h.obj_ptr ? static_cast<NtT_Site *>(h.obj_ptr)->attr_obj : nullptr;
    if (is_link(t)) return h.obj_ptr ? static_cast<NtT_Link *>(h.obj_ptr)->attr_obj : nullptr;
    if (is_annot(t)) return h.obj_ptr ? static_cast<AnnotT_Obj *>(h.obj_ptr)->objptr : nullptr;
    if (is_attr_object(t)) return static_cast<ObjT_Object *>(h.obj_ptr);
    ruv_error(2, RuvC_Pkg_Object, "invalid ruv object handle type");
    return nullptr;
}

// Stores the private copy that ruv_obj_attr_checked_set_va makes before a change. The object held
// before is not released here. For compound and generic objects nothing is stored and nothing
// reported: the handle came by value, so a new pointer put in it would not reach the caller.
void ruv_obj_base_ptr_set(RuvT_Obj_Handle h, ObjT_Object *obj_base) {
    int t = h.obj_type;
    if (is_site(t)) {
        if (h.obj_ptr) static_cast<NtT_Site *>(h.obj_ptr)->attr_obj = obj_base;
    } else if (is_link(t)) {
        if (h.obj_ptr) static_cast<NtT_Link *>(h.obj_ptr)->attr_obj = obj_base;
    } else if (is_annot(t)) {
        if (h.obj_ptr) static_cast<AnnotT_Obj *>(h.obj_ptr)->objptr = obj_base;
    } else if (!is_attr_object(t)) {
        ruv_error(2, RuvC_Pkg_Object, "invalid ruv object handle type");
    }
}

NtT_Site *ruv_obj_parent_ptr_get(RuvT_Obj_Handle h) {
    if (!ruv_obj_model_is_set(h) || h.obj_ptr == nullptr) {
        ruv_error(2, RuvC_Pkg_Object, "invalid ruv object handle type");
        return nullptr;
    }
    int t = h.obj_type;
    if (is_site(t)) return static_cast<NtT_Site *>(h.obj_ptr)->parent;
    if (is_link(t)) return static_cast<NtT_Link *>(h.obj_ptr)->parent;
    if (is_annot(t)) {
        if (h.mdl_type != RuvC_Model_Nt) {
            ruv_error(2, RuvC_Pkg_Object, "invalid ruv model handle type");
            return nullptr;
        }
        // An annotation is not asked for a parent pointer: its id is compared with the ids of the
        // model's sites, and the first site with the same id is the parent.
        int id = static_cast<AnnotT_Obj *>(h.obj_ptr)->id;
        KelT_Ll_Desc *sites = static_cast<NtT_Model *>(h.mdl_ptr)->site_list;
        for (int i = 0; sites && i < sites->count; i++) {
            auto *s = static_cast<NtT_Site *>(sites->items[i]);
            if (s->id == id) return s;
        }
        // No site with that id gives null without a message, unlike the refusals around it.
        return nullptr;
    }
    if (ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Generic)) {
        ruv_error(2, RuvC_Pkg_Object, "cannot get the parent of a generic object");
        return nullptr;
    }
    ruv_error(2, RuvC_Pkg_Object, "invalid ruv object handle type");
    return nullptr;
}

/* ========================================================================
** The walk state
*/
RuvT_Iterator_State *ruv_iterator_state_create(int bucket_count, int options) {
    auto *state = static_cast<RuvT_Iterator_State *>(Kel_Alloc_Memory(sizeof(RuvT_Iterator_State)));
    if (state == nullptr) return nullptr;
    state->count = 0;
    state->options = options;
    state->out_of_sync_reported = 0;
    // Without the unique option the buckets are left unset, and ruv_iterator_state_destroy still
    // tests them for null, so this return relies on Kel_Alloc_Memory giving zero-filled memory.
    if ((options & RuvC_Iter_Unique) == 0) return state;
    if (bucket_count < 1) {
        /* Not fatal: one bucket holds every address, a slower but sound table. */
        ruv_error(4, RuvC_Pkg, "invalid request for zero-sized hash table");
        bucket_count = 1;
    }
    state->bucket_count = bucket_count;
    state->buckets = static_cast<KelT_Ll_Desc **>(
        Kel_Alloc_Memory(sizeof(KelT_Ll_Desc *) * static_cast<size_t>(bucket_count)));
    if (state->buckets == nullptr) {
        Kel_Free_Memory(state);
        return nullptr;
    }
    return state; /* the buckets are zero-filled: every one empty */
}

// Returns 1 for an address seen for the first time, 0 for one already noted and -1 when memory
// runs out. The state must have been created with RuvC_Iter_Unique, since otherwise it has no
// buckets.
int ruv_iterator_unique_note(RuvT_Iterator_State *state, void *obj_ptr) {
    /* The bucket is the address divided by 72 (the size of a record), modulo
    ** the bucket count, so that neighbouring records fall in different ones. */
    uintptr_t at = reinterpret_cast<uintptr_t>(obj_ptr);
    // With 10 buckets, address 7200 goes to bucket 0 (100 modulo 10) and 7272, one record on, to
    // bucket 1. The reference matters: a list created below is stored in the table itself, not in
    // a local copy.
    KelT_Ll_Desc *&bucket = state->buckets[(at / 72) % static_cast<uintptr_t>(state->bucket_count)];
    if (bucket == nullptr && (bucket = Kel_Ll_Create()) == nullptr) {
        ruv_error(3, RuvC_Pkg, "Out of memory.");
        return -1;
    }
    if (Kel_Ll_Position_Of(bucket, obj_ptr) >= 0) return 0;
    if (Kel_Ll_Insert_Head(bucket, obj_ptr) != 1) {
        ruv_error(3, RuvC_Pkg, "Out of memory.");
        return -1;
    }
    return 1;
}

// Sets the flag without testing it, so a caller that wants one message per walk must look at
// out_of_sync_reported first.
void ruv_iterator_out_of_sync(RuvT_Iterator_State *state) {
    ruv_error(3, RuvC_Pkg, "object counts out of sync");
    state->out_of_sync_reported = 1;
}

void ruv_iterator_state_destroy(RuvT_Iterator_State *state) {
    if (state == nullptr) return;
    // The lists go first, then the array that holds them, then the state, because each is reached
    // through the next.
    for (int i = 0; state->buckets && i < state->bucket_count; i++) Kel_Ll_Destroy(state->buckets[i]);
    Kel_Free_Memory(state->buckets);
    Kel_Free_Memory(state);
}

// The list holds pointers to handles, not to objects, and only the object address in each is
// compared. A null list contains nothing.
int ruv_list_contains_obj_hndl_referencing_obj(const KelT_Ll_Desc *list, const void *obj_ptr) {
    for (int i = 0; list && i < list->count; i++)
        if (static_cast<const RuvT_Obj_Handle *>(list->items[i])->obj_ptr == obj_ptr) return 1;
    return 0;
}

/* ========================================================================
** Attribute definitions of added attributes
*/
AttrT_Def *ruv_obj_attr_def_create(int obj_attr_type, const char *attr_name) {
    KEL_FN("ruv_obj_attr_def_create");
    AttrT_Def *def = obj_attr_def_create(0);
    if (def == nullptr) {
        ruv_error(2, RuvC_Pkg, "Unable to create attribute definition.");
        return nullptr;
    }
    // This takes the library's type code, not the interface's; ruv_obj_to_attr_type_convert gives
    // one from the other.
    obj_attr_def_change_type(def, obj_attr_type);
    if (obj_attr_def_name_change(def, attr_name) == 0) {
        ruv_error(2, RuvC_Pkg, "Unable to change name of attr def.");
        // Each failure after the creation destroys the definition, so the caller gets a finished
        // one or null and has nothing to clean up.
        obj_attr_def_destroy(def);
        return nullptr;
    }
    /* A type the library does not know leaves the definition without
    ** properties, so without a units text to replace. */
    if (def->props == nullptr || Kel_Str_Dyn_Replace(&def->props->own_units, "") != 1) {
        ruv_error(2, RuvC_Pkg, "Unable to set attr def unit string.");
        obj_attr_def_destroy(def);
        return nullptr;
    }
    // Has to follow the replacement above, which is given the address of own_units and may change
    // the pointer; units then shares that same text.
    def->props->units = def->props->own_units;
    def->props->flags_b = 27;
    obj_attr_def_flags_change(def, 2, 0);
    // The flags already there are read and kept, with the one flag added to them.
    obj_attr_props_flags_set(def->props, obj_attr_props_flags_get(def->props) | ObjC_Desc_Flag_16);
    return def;
}

/* ========================================================================
** Operations on any handle
*/
int Ruv_Obj_Type_Get(RuvT_Obj_Handle obj_hndl) { return obj_hndl.obj_type; }

// Only the addresses count, so handles of different type or model to one object are equal, and so
// are two that name nothing. That is why ruv_obj_visible also asks whether the parent names none.
int Ruv_Obj_Equal(RuvT_Obj_Handle obj_hndl_a, RuvT_Obj_Handle obj_hndl_b) {
    return obj_hndl_a.obj_ptr == obj_hndl_b.obj_ptr ? 1 : 0;
}

int Ruv_Obj_Invalid(RuvT_Obj_Handle obj_hndl) {
    // This test is needed besides the next one: ruv_hndl_good accepts a null object pointer, as
    // there is nothing to look up.
    if (ruv_obj_names_none(obj_hndl)) return 1;
    /* An object the interface never gave out, or one gone since, is none. */
    return ruv_hndl_good(obj_hndl) ? 0 : 1;
}

// Nothing needs setting up here: the registry of handles, for one, is built by the first call that
// uses it.
void Ruv_Api_Init(void) {}
