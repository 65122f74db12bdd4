/*
** Internals shared by the object library's sources; not part of obj.h.
*/
#ifndef OBJ_INTERNAL_H
#define OBJ_INTERNAL_H

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "obj.h"

namespace obj {

/* Package name of the library's error prints. */
inline constexpr const char *kPackage = "obj";

/* The name index of one built definition array; every definition of the
** array points at it through array_index. */
struct Def_Array_Info {
    AttrT_Def *defs = nullptr;
    int count = 0;
    std::unordered_map<std::string, int> by_name;
};

/* What an object keeps beyond its public record, made when first needed:
** its user attributes and client states. */
struct Object_Impl {
    KelT_Ll_Desc *ext = nullptr; /* ObjT_Attr * user attributes, in order */
    std::unordered_map<std::string, ObjT_Attr *> ext_by_name;
    /* Client states by persistent-state slot, and the stored blocks a
    ** reader left for them: the few slots an object uses, each once (an
    ** object keeps a state of one or two clients, where an array of every
    ** slot would cost a model of many objects its memory). */
    struct Slot_Entry {
        int slot;
        void *ptr;
    };
    std::vector<Slot_Entry> client_states;
    std::vector<Slot_Entry> state_blocks;
    /* A compound object's own "count" and "list" definitions
    ** (obj_comp_adef_create), freed with it; null for none. */
    AttrT_Def *own_defs = nullptr;
};

/* Releases the object's client states (through their clients' destroy
** procedures) and stored blocks. */
void object_pstates_free(Object_Impl *impl);
/* Copies src's client states into dst through their clients' copy
** procedures (a client without one keeps its state to the original);
** false when memory runs out. */
bool object_pstates_copy(const Object_Impl *src, Object_Impl *dst);

/* The first value given for each name, found in constant time: what the
** list operations build once per call (each entry of one list looked up
** in another) in one block, where a hash table of the standard library
** allocates one per entry.  Open addressing; the names must outlive the
** index, and reserve (the most names to come) goes before any add. */
template <class T> class First_Index {
  public:
    void reserve(size_t n) {
        size_t cap = 16;
        while (cap < 2 * n) cap *= 2;
        slots_.assign(cap, Slot{});
    }
    /* False when the name was given before (the first value stays). */
    bool add(const char *name, T value) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        return place(name ? name : "", value);
    }
    const T *find(const char *name) const {
        if (slots_.empty()) return nullptr;
        const std::string_view n = name ? name : "";
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(n) & mask;; i = (i + 1) & mask) {
            const Slot &s = slots_[i];
            if (!s.name) return nullptr;
            if (s.view() == n) return &s.value;
        }
    }

  private:
    /* A name and its value; no name: a free slot.  Small, so that the
    ** table of a few thousand names stays one block of the heap. */
    struct Slot {
        const char *name = nullptr;
        unsigned size = 0;
        T value{};
        std::string_view view() const { return {name, size}; }
    };
    bool place(std::string_view n, T value) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(n) & mask;; i = (i + 1) & mask) {
            Slot &s = slots_[i];
            if (s.name) {
                if (s.view() == n) return false;
                continue;
            }
            s = Slot{n.data(), static_cast<unsigned>(n.size()), value};
            used_++;
            return true;
        }
    }
    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
        used_ = 0;
        for (const Slot &s : old)
            if (s.name) place(s.view(), s.value);
    }
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

/* Text copies made with Kel_Alloc_Memory; null for a null text or when
** memory runs out. */
char *text_dup(const char *text);
void text_free(char *text);
/* Copies text into out (OBJC_TEXT_SIZE bytes), truncating. */
void text_copy_out(char *out, const char *text);

/* The definition's type, or -1 for an unbuilt one. */
int def_type(const AttrT_Def *def);
/* Whether a value of def keeps a number (ival) rather than a text. */
bool def_offered_numeric(const AttrT_Def *def);
/* The value kind of a type: 'i' ival, 'd' dval, 't' text, 'l' lines,
** 'o' object, 'r' rows, 'n' nothing. */
char def_value_kind(const AttrT_Def *def);

/* Fills props of def from its static record (def->sdef). */
int def_props_build(AttrT_Def *def);
/* Frees the props of def. */
void def_props_free(AttrT_Def *def);
/* Frees a properties record with what it owns; null does nothing. */
void props_destroy(ObjT_Attr_Props *props);
/* An independent copy of a properties record (its value, units, comments
** and symbols its own; no shared record), or null when memory runs out. */
ObjT_Attr_Props *props_clone(const ObjT_Attr_Props *src);
/* obj_attr_def_transfer under another name (a copy of name; null: none). */
int def_transfer_named(const AttrT_Def *src, AttrT_Def *dst, const char *name);
/* Gives an array of definitions made outside the tables (each with its
** name) the name index the objects made from it look names up in. */
int def_array_index(AttrT_Def *defs, int count);
void def_array_unindex(AttrT_Def *defs);
/* Definition trees owned by their holder (a compound description's
** "count" and "list" with the list's sub-definitions): a deep copy of the
** count definitions of src, indexed, or null (out of memory, or nested
** deeper than kDefTreeDepth); and their release. */
inline constexpr int kDefTreeDepth = 16;
AttrT_Def *def_tree_clone(const AttrT_Def *src, int count, int depth = 0);
void def_tree_free(AttrT_Def *defs, int count);
/* The definition array index of def's array (null for single ones). */
Def_Array_Info *def_array_info(const AttrT_Def *def);

/* Sets value to the default of def (flags ObjC_Value_Own); compound and
** row values are made by the object code, not here. */
int value_default_set(ObjT_Attr_Value *value, const AttrT_Def *def);
/* Parses text into a fresh value for def; ObjC_Err_* code. */
int value_from_text(ObjT_Attr_Value *value, const AttrT_Def *def, const char *text);
/* Text form of value for def into out (OBJC_TEXT_SIZE); -1 when it has none. */
int value_to_text(const ObjT_Attr_Value *value, const AttrT_Def *def, char *out);
/* Checks a number against def's limits; sets the refusal text on failure. */
bool value_within_limits(const ObjT_Attr_Value *value, const AttrT_Def *def);

/* The record objects at def's default share (props->shared), or null. */
ObjT_Attr *def_shared(const AttrT_Def *def);
/* Whether attr is a definition's shared record. */
bool attr_is_shared(const ObjT_Attr *attr);
/* attr itself, or when it is the shared record of one of obj's built-in
** attributes obj's own record made from the default and put in its
** place; null when memory runs out or attr is no attribute of obj. */
ObjT_Attr *attr_own(ObjT_Object *obj, ObjT_Attr *attr);
/* Makes def's shared record when its objects may share one; -1 when
** memory runs out. */
int def_shared_make(AttrT_Def *def);

/* Initialises attr from def for obj (default value, compound rows). */
int attr_init(ObjT_Object *obj, ObjT_Attr *attr, AttrT_Def *def);
/* Brings a compound object's "list" rows in line with its "count". */
int comp_rows_sync(ObjT_Object *comp);
/* A compound object made anew of defs (its "count" and "list", count of
** them) with the values of src's attributes of the same names and types,
** the rows' too, row by row; null when memory runs out. */
ObjT_Object *comp_remake(const ObjT_Object *src, AttrT_Def *defs, int count);
/* The compound values of a description (its default, its symbols'
** values) made anew on parts, the definitions they are to stand on (a
** copy's own parts): false when memory runs out (those not made anew
** stay). */
bool comp_values_rebind(ObjT_Attr_Props *props, AttrT_Def *parts, int count);
/* Sets owner on obj and every compound object and row below it. */
void object_owner_set_deep(ObjT_Object *obj, void *owner);

/* The one operation behind every set: checks, handlers and the store of
** candidate (taken over whatever the result). */
/* checked: the candidate's texts are known to be UTF-8. */
int attr_store(ObjT_Object *obj, ObjT_Attr *attr, int mode, ObjT_Attr_Value *candidate, int *error,
               bool checked = false);

} // namespace obj

#endif /* OBJ_INTERNAL_H */
