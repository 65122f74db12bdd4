/*
** The object library: attribute definition records, attribute objects made
** from them, attribute values, the default attribute handlers, compound
** attributes, generic data structures and attribute query states.
**
** This is our own headless stand-in for the outside object library.  Every
** name the editors call has C linkage.  Results are 1 for success and -1
** for failure unless a function says otherwise.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef OBJ_H
#define OBJ_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

#include "kel.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ObjT_Object ObjT_Object;
typedef struct ObjT_Attr ObjT_Attr;
typedef struct ObjT_Attr_Value ObjT_Attr_Value;
typedef struct ObjT_Attr_Props ObjT_Attr_Props;
typedef struct ObjT_Gen_DS ObjT_Gen_DS;
typedef struct ObjT_Attr_Query_State ObjT_Attr_Query_State;
typedef struct AttrT_Def AttrT_Def;
typedef struct AttrT_Static_Def AttrT_Static_Def;

/* Size of every text buffer the library fills (names, value texts,
** presented values): at most OBJC_TEXT_SIZE - 1 characters and a NUL. */
#define OBJC_TEXT_SIZE 512

/* ------------------------------------------------------------------------
** Attribute type codes, limits, flag words and class word
*/
enum {
    AttrC_Integer = 0,         /* int */
    AttrC_Double = 1,          /* double */
    AttrC_Toggle = 2,          /* int, 0 or 1 */
    AttrC_Symbolic_Double = 3, /* double, or one of the symbol list's names */
    AttrC_String = 4,          /* text */
    AttrC_Distrib_Args = 5,    /* text: arguments of a distribution */
    AttrC_Typed_File = 6,      /* text: name of a typed file of file_type */
    AttrC_Icon_Name = 7,       /* text */
    AttrC_Offered = 8,         /* int with a symbol list or a numeric default
                                  and no default text; else text */
    AttrC_Row_List = 9,        /* list of row objects of a compound */
    AttrC_Color = 10,          /* int: colour number */
    AttrC_Action = 11,         /* no value; setting it runs the action */
    AttrC_Text_List = 12,      /* text list */
    AttrC_Extended = 13,       /* the object's user attributes */
    AttrC_Compound = 14        /* compound object: "count" and "list" */
};

/* Word 3 when the attribute names no typed file. */
#define AttrC_No_File_Type 0x7fffffff
/* The double that means "no default" / "no limit"; stored exactly. */
#define AttrC_None_Dbl (-1.0e100)
/* A double value that is left unspecified (data rates of channels). */
#define ObjC_Unspec_Dbl (-4.0e100)

enum { AttrC_Limit_None = 0, AttrC_Limit_Inclusive = 1, AttrC_Limit_Exclusive = 2 };

/* Flag word A (word 4): 1 on every record, 2 and 4 added on some, 32 on
** actions that open another tool. */
enum { AttrC_Flag_A_Base = 1, AttrC_Flag_A_2 = 2, AttrC_Flag_A_4 = 4, AttrC_Flag_A_Tool = 32 };
/* Flag word B (word 7): 3 on most records, 0 on extended attributes and
** actions, with 8, 16 and 32 added on some. */
enum { AttrC_Flag_B_Base = 3, AttrC_Flag_B_8 = 8, AttrC_Flag_B_16 = 16, AttrC_Flag_B_32 = 32 };
/* Class word (word 9). */
enum {
    AttrC_Class_None = 0,
    AttrC_Class_Value = 1,
    AttrC_Class_Model = 3,
    AttrC_Class_Count = 4,
    AttrC_Class_Display = 5
};

/* ------------------------------------------------------------------------
** Attribute values
**
** A value record carries one value of an attribute, in the field that its
** type code selects:
**   ival    AttrC_Integer, AttrC_Toggle, AttrC_Color, AttrC_Offered with a
**           symbol list (the position of the chosen name)
**   dval    AttrC_Double, AttrC_Symbolic_Double (text then holds the symbol
**           name when the value is symbolic, else null)
**   text    AttrC_String, AttrC_Distrib_Args, AttrC_Typed_File,
**           AttrC_Icon_Name, textual AttrC_Offered
**   lines   AttrC_Text_List: a text list of the OS layer (Kel_Textlist_*)
**   object  AttrC_Compound: the compound object
**   rows    AttrC_Row_List: a list of ObjT_Object row objects
** Every pointer in the record is owned by it: obj_attr_value_reset frees
** them, obj_attr_value_copy copies them deeply (aspec through its copy
** procedure).
*/
enum {
    ObjC_Value_Promoted = 1, /* promoted to a higher level: no value here */
    ObjC_Value_Own = 2,      /* holds a value of the object's own */
    ObjC_Value_Local = 4,    /* modified locally on the object */
    ObjC_Value_Set = 8       /* set on the object itself (explicitly) */
};

struct ObjT_Attr_Value {
    int flags; /* ObjC_Value_* bits */
    int type;  /* the attribute type code the value is for */
    int ival;
    double dval;
    char *text;
    KelT_Textlist *lines; /* AttrC_Text_List */
    ObjT_Object *object;
    KelT_Ll_Desc *rows;
    ObjT_Gen_DS *aspec; /* auxiliary data attached to the value, or null */
};

/* ------------------------------------------------------------------------
** Special handler kinds, in the slot order of the definition records.  The
** value handed to test and insert handlers is the candidate or new value as
** a value record; an action's post-insert handler gets a null value.
*/
/* Opens a value dialog; returns it, or null after answering as cancelled. */
typedef void *(*AttrT_Query_Proc)(ObjT_Attr_Query_State *qstate);
/* 1 accepts; -1 refuses after setting the text (obj_attr_error_string_set). */
typedef int (*AttrT_Test_Hndl)(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
typedef void (*AttrT_Pre_Insert_Hndl)(ObjT_Object *obj, ObjT_Attr *attr,
                                      const ObjT_Attr_Value *value);
typedef void (*AttrT_Post_Insert_Hndl)(ObjT_Object *obj, ObjT_Attr *attr,
                                       const ObjT_Attr_Value *value);
/* Writes the shown text of value into out (OBJC_TEXT_SIZE bytes). */
typedef void (*AttrT_Present_Hndl)(ObjT_Object *obj, const ObjT_Attr_Value *value,
                                   const AttrT_Def *def, char *out);
typedef int (*AttrT_Recalc_Hndl)(ObjT_Object *obj, ObjT_Attr *attr);
/* Appends the offered values' texts to list (Kel_Textlist_Append). */
typedef void (*AttrT_Enum_Hndl)(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
/* Appends information lines about the attribute to list. */
typedef void (*AttrT_Info_Hndl)(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);
typedef void (*AttrT_Enum_Other_Hndl)(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);

/* ------------------------------------------------------------------------
** Static attribute definition: the record the attribute tables hold.
**
** The tables describe this record as 42 words of 32 bits.  On this 64-bit
** platform every word that holds an address (texts, arrays, procedures) is
** pointer-sized; all fields keep the tables' order and meaning, and the
** doubles are real doubles.  The comments give the table's word numbers.
*/
struct AttrT_Static_Def {
    const char *name;                        /* 0 */
    const char *units;                       /* 1, or null */
    int type;                                /* 2: AttrC_* type code */
    int file_type;                           /* 3: typed-file kind, or AttrC_No_File_Type */
    int flags_a;                             /* 4 */
    const AttrT_Static_Def *comp_defs;       /* 5: compound sub-definitions, or null */
    int comp_count;                          /* 6 */
    int flags_b;                             /* 7 */
    const char *symbol_list;                 /* 8: "a,b,c", or null */
    int class_word;                          /* 9 */
    int filter_param;                        /* 10: 1 for built-in filter parameters */
    int always_one;                          /* 11 */
    AttrT_Query_Proc query_proc;             /* 12, or null */
    AttrT_Test_Hndl test_hndl;               /* 13 */
    AttrT_Pre_Insert_Hndl pre_insert_hndl;   /* 14 */
    AttrT_Post_Insert_Hndl post_insert_hndl; /* 15; the action of an action */
    AttrT_Present_Hndl present_hndl;         /* 16 */
    AttrT_Recalc_Hndl recalc_hndl;           /* 17 */
    AttrT_Enum_Hndl enum_hndl;               /* 18, or null */
    AttrT_Info_Hndl info_hndl;               /* 19 */
    AttrT_Enum_Other_Hndl enum_other_hndl;   /* 20, or null */
    int zero_21;                             /* 21 */
    double default_value;                    /* 22-23, AttrC_None_Dbl for none */
    int zero_24;                             /* 24 */
    const char *default_text;                /* 25, or null */
    int always_two;                          /* 26 */
    int zero_27;                             /* 27 */
    double low_limit;                        /* 28-29 */
    int low_limit_kind;                      /* 30: AttrC_Limit_* */
    int zero_31;                             /* 31 */
    double high_limit;                       /* 32-33 */
    int high_limit_kind;                     /* 34 */
    int zero_35;                             /* 35 */
    const char *help_lines[6];               /* 36-41, unused ones null */
};

/* Properties of a run-time definition: what the library derived from the
** static record.  value is the default value (flags ObjC_Value_Own). */
struct ObjT_Attr_Props {
    ObjT_Attr_Value value;
    const char *default_text; /* the static record's default text, or null */
    const char *units;
    int type;
    int file_type;
    int flags_a;
    int flags_b;
    int class_word;
    double low_limit;
    int low_limit_kind;
    double high_limit;
    int high_limit_kind;
    int symbol_count; /* names in the symbol list */
    char **symbols;   /* the names, or null */
    /* The attribute record every object made from the definition's array
    ** points at while its value is the default (object null), or null for
    ** a definition whose objects each hold their own (compounds, rows,
    ** user attributes, defaults with attached data, single definitions). */
    /* ours */
    ObjT_Attr *shared;
    /* What an attribute description holds beyond the static record (our
    ** own fields, each owned by the properties): the description's flag
    ** word but for its bound kinds (read and set it whole through
    ** obj_attr_props_flags_get and _set), its units when they are its own
    ** text (units then points at it), its comment lines, and the values of
    ** its symbols (symbol_count records, or null: the i-th symbol stands
    ** for the number i). */
    /* ours */
    int desc_flags;
    /* ours */
    char *own_units;
    /* ours */
    KelT_Textlist *comments;
    /* ours */
    ObjT_Attr_Value *symbol_values;
    /* A bound given by a symbol of the map, read as that symbol's number,
    ** or null for a bound that is a number (low_limit, high_limit); each
    ** text owned by the properties. */
    /* ours */
    char *low_symbol;
    /* ours */
    char *high_symbol;
};

/* Run-time attribute definition.  The attribute tables reserve zero-filled
** arrays of these; obj_attr_def_array_build fills them.  Only name and
** props are for readers outside the library. */
struct AttrT_Def {
    const char *name;             /* first word: the attribute's name */
    ObjT_Attr_Props *props;       /* null until built */
    const AttrT_Static_Def *sdef; /* the static record, or null */
    AttrT_Def *comp_defs;         /* run-time compound sub-definitions */
    int comp_count;
    int position;      /* index in its array */
    void *array_index; /* the library's name index of the array */
    char *own_name;    /* name storage of a created definition */
};

/* One row of an object table. */
typedef struct AttrT_Object_Row {
    const AttrT_Static_Def *static_defs; /* word 0 */
    AttrT_Def *defs;                     /* word 1: filled by the library */
    int count;                           /* word 2 */
    int *unhint_count;                   /* word 3, or null */
    int type_id;                         /* word 4: the row's position */
    int format_flag;                     /* word 5 */
} AttrT_Object_Row;

/* Any of the handler kinds, as a definition names them. */
typedef union AttrT_Special_Handler {
    AttrT_Query_Proc query;
    AttrT_Test_Hndl test;
    AttrT_Pre_Insert_Hndl pre_insert;
    AttrT_Post_Insert_Hndl post_insert;
    AttrT_Present_Hndl present;
    AttrT_Recalc_Hndl recalc;
    AttrT_Enum_Hndl enum_hndl;
    AttrT_Info_Hndl info;
    AttrT_Enum_Other_Hndl enum_other;
} AttrT_Special_Handler;

/* ------------------------------------------------------------------------
** Attribute objects
*/
/* One attribute of an object.  value.flags holds the ObjC_Value_* bits. */
struct ObjT_Attr {
    AttrT_Def *def;        /* its definition; def->name is its name */
    ObjT_Object *object;   /* the object that holds it */
    ObjT_Attr_Value value; /* its current value */
};

/* An attribute-bearing object.  owner is the record it belongs to (a
** site, link, module, annotation...); rows and compound objects share the
** owner of the object they hang from.
** An attribute at its default shares its definition's record
** (props->shared, whose object is null) until a value is stored into it
** through the object; only then does the object get a record of its own.
** attrs[i] is whichever of the two the object has now: read through it,
** and set through the object (obj_attr_set, obj_attr_value_set_from_*,
** ..., which take the shared record and store into the object's own). */
struct ObjT_Object {
    void *owner;
    AttrT_Def *defs;   /* the definitions it was made from */
    int count;         /* number of built-in attributes */
    int in_block;      /* attribute records held in the object's own block (ours) */
    ObjT_Attr **attrs; /* count attributes, in definition order */
    ObjT_Attr *parent; /* the compound attribute holding it, or null */
    void *impl;        /* the library's own data */
    size_t text_bytes; /* bytes of attribute texts held in its block, after the records (ours) */
    size_t text_used;  /* of those, the bytes in use; the rest is room for texts set later (ours) */
};

/* ------------------------------------------------------------------------
** Definition arrays
*/
/* Fills defs[0..count) from sdefs (and compound sub-definitions, built
** once per static array), writes the unhinted-attribute count (every
** built-in attribute is unhinted: count) into *unhint_count when given.
** An array already built is left as it is.  -1 when memory runs out. */
/* ours */
int obj_attr_def_array_build(const AttrT_Static_Def *sdefs, AttrT_Def *defs, int count,
                             int *unhint_count);
/* Fills *sdef as a record of name and type with the library's default
** handlers (the string test for AttrC_String, else the null test), flag
** words 1 and 3, class 1, no typed file, no default and no limits. */
/* ours */
void obj_attr_static_def_init(AttrT_Static_Def *sdef, const char *name, int type);
/* Frees what obj_attr_def_array_build allocated for defs (not defs itself);
** no object made from them may outlive this. */
/* ours */
void obj_attr_def_array_release(AttrT_Def *defs, int count);

/* The object table read by type id.  The library looks up
** "ZorI_Object_Table" and "ZorI_Object_Table_Count" by name in the loaded
** program the first time, unless a table was set here. */
/* ours */
void obj_object_table_set(AttrT_Object_Row *rows, int count);
/* The built definitions of an object type id, or null (error print). */
AttrT_Def *obj_attr_def_array_get(int type_id);
/* Number of definitions of a type id, or -1. */
/* ours */
int obj_attr_def_count_get(int type_id);
/* Unhinted-attribute count of a type id, or -1. */
int obj_attr_def_unhint_count_get(int type_id);

/* A new empty definition (flags unused: 0), freed with obj_attr_def_destroy. */
AttrT_Def *obj_attr_def_create(int flags);
/* Makes dst an independent copy of src (its own properties). */
int obj_attr_def_transfer(const AttrT_Def *src, AttrT_Def *dst, int flags);
void obj_attr_def_destroy(AttrT_Def *def);
/* The definition called name in defs, or null: a hash lookup. */
/* ours */
AttrT_Def *obj_attr_def_find(AttrT_Def *defs, int count, const char *name);
/* Gives the definition the type (AttrC_*): a definition without
** properties (obj_attr_def_create) gets blank ones of the type (no
** default, bounds, symbols or comments; flag words 1 and 3, class 1, no
** typed file), one with properties keeps them with the type changed and
** the default value emptied.  Null or an unknown type does nothing. */
void obj_attr_def_change_type(AttrT_Def *def, int type);
/* Renames the definition (its own copy of name): 1, or 0 for a null
** definition or name or when memory runs out (the name is then as it was). */
int obj_attr_def_name_change(AttrT_Def *def, const char *name);
/* Sets the bits of mask in the definition's flag word (the flag word B
** of its properties) to those of value.  A definition without properties
** is left as it is. */
void obj_attr_def_flags_change(AttrT_Def *def, int mask, int value);

/* ------------------------------------------------------------------------
** Objects
*/
/* Makes *obj_out an object holding the first count definitions of defs with
** their defaults (building defs when they are not yet built); owner is
** the record it belongs to.  -1 (and *obj_out null) when out of memory. */
int obj_object_create(void *owner, AttrT_Def *defs, int count, ObjT_Object **obj_out);
/* As obj_object_create, with a record of its own (at the default) in its
** block for each built-in attribute that like, an object of the same
** definitions, holds a record of its own for: a reader that is about to
** set those attributes spares an allocation each.  A like of other
** definitions, or null, is not looked at. */
/* ours */
int obj_object_create_like(void *owner, AttrT_Def *defs, int count, const ObjT_Object *like,
                           ObjT_Object **obj_out);
/* As obj_object_create_like, with room bytes in the object's block for
** the texts a reader is about to store (obj_attr_text_store_read). */
/* ours */
int obj_object_create_like_room(void *owner, AttrT_Def *defs, int count, const ObjT_Object *like,
                                size_t room, ObjT_Object **obj_out);
/* Frees the object with its values, compound rows and user attributes
** (generic data structures through their destroy procedures).  Null does
** nothing. */
void obj_object_destroy(ObjT_Object *obj);
/* A deep copy with owner as its owner, its records of the attributes set
** on src and their texts in one block with it; -1 when out of memory. */
int obj_object_copy(const ObjT_Object *src, ObjT_Object **copy_out, void *owner);
/* As obj_object_copy, with room bytes more in the copy's block for the
** texts the caller is about to set (our own addition, not of the outside
** library's contract): a text set through a slot in mode 0 on an
** attribute whose record is in the block goes into the room while it
** fits there, instead of an allocation of its own. */
/* ours */
int obj_object_copy_room(const ObjT_Object *src, ObjT_Object **copy_out, void *owner, size_t room);
/* The object made private for its caller, so that a change through it
** reaches nothing else.  In this library the only object two holders
** share is the compound object a compound attribute holds as its value
** and hands to a reader (obj_attr_get): for it the result is a copy (the
** same owner, no parent) that the caller owns and destroys; every other
** object (an object of a record, a row, a copy) is its holder's own and
** is the result itself.  Null for a null object or when memory runs out. */
ObjT_Object *obj_object_private_make(ObjT_Object *obj);
/* Makes the rows of a compound object private to it: the rows of a
** private copy are its own already, so this only checks.  1, or -1 for
** an object that is not a compound object (no "list" of rows). */
int obj_comp_attr_subobjects_private_make(ObjT_Object *comp);
/* ours */
void *obj_object_owner_get(const ObjT_Object *obj);
/* ours */
void obj_object_owner_set(ObjT_Object *obj, void *owner);

/* ------------------------------------------------------------------------
** Attributes by name.
** A name may go through compound rows: "channel [0].data rate" is the
** "data rate" of row 0 of the compound "channel"; "channel.count" is its
** row count.  User attributes are found by their full name first.
*/
/* *attr_out receives the attribute, the object's own record (made from
** the default when the attribute still shared its definition's): callers
** may mark it and keep it across sets.  -1 when the object has none so
** named (or memory runs out). */
int obj_attr_obtain_by_name(ObjT_Object *obj, const char *name, ObjT_Attr **attr_out);

/* Called after every value stored into an attribute (our own addition,
** not of the outside library's contract: one watch for the program, null
** removes it), so that a caller keeping an index over some attribute's
** values can follow them. */
/* ours */
void obj_attr_store_watch_set(void (*watch)(ObjT_Object *obj, ObjT_Attr *attr));

/* Attributes by slot (our own addition, not of the outside library's
** contract): every object made from one definition array holds its
** built-in attributes at the same positions, so a caller that reads one
** attribute of many objects in a loop keeps a slot record per attribute
** name (zero-filled, or ObjC_ATTR_SLOT_INIT) and asks through it.  The
** record remembers the definition array it last resolved the name in, so
** each call is one comparison while the objects share their definitions,
** and a hash look-up when they change.  The built-in attribute called name,
** or null (user attributes and compound paths are not reached this way);
** for an attribute at its default it is the definition's shared record,
** to be read only (set it through the object). */
typedef struct ObjT_Attr_Slot {
    const AttrT_Def *defs; /* the array position was found in, or null */
    int position;          /* its position there, -1 when it has none */
} ObjT_Attr_Slot;
#define ObjC_ATTR_SLOT_INIT                                                                        \
    { 0, -1 }
/* ours */
ObjT_Attr *obj_attr_slot_find(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name);
/* Stores through a slot (our own addition, not of the outside library's
** contract): as obj_attr_set_int, obj_attr_set_dbl and obj_attr_set_str
** for the built-in attribute called name, found through the slot, so that
** a caller setting one attribute of many objects in a loop spares the
** look-up by name.  An attribute the slot does not reach (a user attribute,
** a compound path) is set by name. */
/* ours */
int obj_attr_slot_set_int(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name, int mode,
                          int value);
/* ours */
int obj_attr_slot_set_dbl(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name, int mode,
                          double value);
/* ours */
int obj_attr_slot_set_str(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name, int mode,
                          const char *value);
/* The object's own record of its built-in attribute at position i (made
** from the default when it still shared its definition's), for a caller
** that walks attrs and marks or keeps what it finds; null when i is out
** of range or memory runs out. */
/* ours */
ObjT_Attr *obj_attr_nth_own(ObjT_Object *obj, int i);
#ifdef __cplusplus
/* The value of a double and of a text attribute through a slot: the
** attribute's own value, or dflt when the object has none such or it is
** promoted. */
/* ours */
static inline double obj_attr_slot_dbl(ObjT_Object *obj, ObjT_Attr_Slot *slot, const char *name,
                                       double dflt) {
    ObjT_Attr *a = obj ? obj_attr_slot_find(obj, slot, name) : 0;
    return a && !(a->value.flags & ObjC_Value_Promoted) ? a->value.dval : dflt;
}
/* ours */
static inline const char *obj_attr_slot_text(ObjT_Object *obj, ObjT_Attr_Slot *slot,
                                             const char *name) {
    ObjT_Attr *a = obj ? obj_attr_slot_find(obj, slot, name) : 0;
    return a && !(a->value.flags & ObjC_Value_Promoted) ? a->value.text : 0;
}
#endif

/* Reads a value into value_out, whose type follows the attribute's type:
** int * (integer, toggle, colour, numeric offered), double * (doubles),
** char[OBJC_TEXT_SIZE] (texts, textual offered; truncated), KelT_Textlist **
** (text list), KelT_Ll_Desc ** (row list; for extended attributes the list
** of the object's user attributes, ObjT_Attr *), ObjT_Object ** (compound);
** lists and
** objects handed out are the attribute's own: read them, never free them.
** Result and *status (when given): 1, or -1 when there is no such
** attribute, it holds no value (promoted) or it is an action. */
int obj_attr_get(int *status, ObjT_Object *obj, const char *name, void *value_out);
/* As obj_attr_get for the attribute attr that obj_attr_obtain_by_name
** found in obj under name, without looking it up again (our own addition,
** not of the outside library's contract). */
/* ours */
int obj_attr_found_get(int *status, ObjT_Object *obj, const char *name, const ObjT_Attr *attr,
                       void *value_out);

/* Set options (bits).  0 stores the value with no checks and no handlers. */
enum {
    ObjC_Set_Test = 1,    /* check the limits and run the test handler */
    ObjC_Set_Insert = 2,  /* run the pre- and post-insert handlers */
    ObjC_Set_Local = 4,   /* mark the value modified locally */
    ObjC_Set_Intended = 8 /* mark the value set on the object itself */
};

/* Stores a value given as one argument of the type obj_attr_get takes for
** the attribute, by value: int, double, const char *, for a text list a
** const KelT_Textlist * (copied).  An action takes no argument
** and runs its post-insert handler.  With ObjC_Set_Test a refusal keeps
** the old value and leaves the refusal text (obj_attr_error_string_get).
** Order: limits, test, pre-insert, store, post-insert.
** Result and *status: 1 stored, -1 refused or no such attribute. */
int obj_attr_set(int *status, ObjT_Object *obj, const char *name, int mode, ...);
int obj_attr_set_va(int *status, ObjT_Object *obj, const char *name, int mode, va_list args);
/* As obj_attr_set_va for the attribute attr that obj_attr_obtain_by_name
** found in obj under name, without looking it up again. */
/* ours */
int obj_attr_found_set_va(int *status, ObjT_Object *obj, const char *name, ObjT_Attr *attr,
                          int mode, va_list args);
/* A compound attribute takes an ObjT_Object * made of its compound's
** definitions (a compound object read from it, or a copy of one): it
** stores a copy, and the caller keeps the object it passed; an object of
** other definitions is refused. */

/* Typed forms of obj_attr_set, checked by the compiler. */
/* ours */
int obj_attr_set_int(ObjT_Object *obj, const char *name, int mode, int value);
/* ours */
int obj_attr_set_dbl(ObjT_Object *obj, const char *name, int mode, double value);
/* ours */
int obj_attr_set_str(ObjT_Object *obj, const char *name, int mode, const char *value);

/* Stores a value from its text: a number, a symbol of the symbol list, a
** text, text list lines separated by '\n'.  *error (when given) is 0 when
** stored, else an ObjC_Err_* code.  reserved must be 0.  1 or -1. */
enum {
    ObjC_Err_None = 0,
    ObjC_Err_Refused = 1,
    ObjC_Err_Bad_Text = 2,
    ObjC_Err_Limits = 3,
    ObjC_Err_No_Value = 4
};
int obj_attr_value_set(int *error, ObjT_Object *obj, ObjT_Attr *attr, int reserved, int mode,
                       const char *text);
int obj_attr_value_set_from_text(int *status, ObjT_Object *obj, ObjT_Attr *attr, int mode,
                                 const char *text);
/* Stores value itself, as obj_attr_value_set_from_val stores a copy: the
** attribute takes over what the value holds, and value is left
** initialised whatever the result (our own addition for readers that
** build a value only to store it; compound objects and rows are never
** taken).  1, or -1. */
/* ours */
int obj_attr_value_take(int *status, ObjT_Object *obj, ObjT_Attr *attr, int mode,
                        ObjT_Attr_Value *value);
/* Stores value itself as a reader does (our own addition): as
** obj_attr_value_take in mode 0 (no tests, no handlers), with flags as the
** value's flags word; the store watch sees it.  A text that is not UTF-8
** is refused.  1, or -1 (value left initialised either way). */
/* ours */
int obj_attr_value_store_read(ObjT_Object *obj, ObjT_Attr *attr, ObjT_Attr_Value *value,
                              int flags);
/* Stores a copy of the text of len bytes (up to a NUL in them) as
** obj_attr_value_store_read stores a value holding it: into the room of
** the object's block (obj_object_create_like_room) while it fits there and
** the attribute's record is in the block, else into an allocation of its
** own.  1, or -1 with nothing stored and *error (when given) the reason:
** ObjC_Err_No_Value when memory ran out, ObjC_Err_Bad_Text for a text
** that is not UTF-8, ObjC_Err_Refused for an attribute that stores none. */
/* ours */
int obj_attr_text_store_read(int *error, ObjT_Object *obj, ObjT_Attr *attr, const char *text,
                             size_t len, int flags);
/* Stores a copy of value (its type field is ignored). */
int obj_attr_value_set_from_val(int *status, ObjT_Object *obj, ObjT_Attr *attr, int mode,
                                const ObjT_Attr_Value *value);

/* The attribute's current value as text into text (OBJC_TEXT_SIZE); 1, or
** -1 when it holds no value (promoted, action, compound). */
int obj_attr_value_get(int *status, const ObjT_Attr *attr, char *text);
/* The attribute's name into text (OBJC_TEXT_SIZE); 1 or -1. */
int obj_attr_name_get(const ObjT_Attr *attr, char *text);
/* The default text form of a value: symbol names, "%g"-style numbers,
** texts as they are, text lists as their first line. */
void obj_attr_value_present(const ObjT_Attr_Value *value, const AttrT_Def *def, char *out);

/* Sets the value from a symbol name of the attribute's symbol map (or,
** as a value dialog reads a text, a number or text of its type), raw: no
** limits, tests or handlers.  Result and *status: 1 stored, -1 when the
** text reads as no value of the attribute or there is no such attribute. */
int obj_attr_set_from_symbol_raw(int *status, ObjT_Object *obj, const char *name,
                                 const char *symbol);
/* 1 when the attribute's value is one of the values its symbol map
** names, else 0 (also for an attribute without symbols). */
int obj_attr_value_is_symbolic(const ObjT_Attr *attr);
/* The symbol name of the attribute's value into out (OBJC_TEXT_SIZE).
** Result and *status: 1, or -1 (out "") when the value is none of its
** symbols. */
int obj_attr_value_get_symbol(int *status, const ObjT_Attr *attr, char *out);

/* The permission override (ours in its details): while set, the next read
** of a value that its definition's flag word keeps from readers (bit 1
** clear) is let through; the reader clears it. */
extern int ObjI_Attr_Perm_Override;

/* Marks the value set on the object itself (ObjC_Value_Set). */
void obj_attr_assigned_intended(ObjT_Attr *attr);
/* Marks the value modified locally and set on the object itself
** (ObjC_Value_Local and ObjC_Value_Set). */
void Obj_Attr_Set_On_Local_Object_Mark(ObjT_Attr *attr);
/* Marks the attribute promoted: its value goes, ObjC_Value_Own clears. */
/* ours */
void obj_attr_promote(ObjT_Attr *attr);

/* Adds a user attribute of the type (AttrC_Integer..AttrC_Text_List) to the
** object, found by obj_attr_obtain_by_name under its full name; it starts
** promoted (no value) until set.  -1 when the name is taken or memory runs
** out. */
/* ours */
int obj_ext_attr_add(ObjT_Object *obj, const char *name, int type, ObjT_Attr **attr_out);
/* Adds a user attribute made from the definition, holding its default;
** the object takes the definition (it is freed).  a3 and a4 are the
** caller's and not used.  -1 (the definition stays the caller's) for a
** name the object holds, a type a user attribute cannot have (a compound,
** a row list, an action) or when memory runs out. */
int obj_object_attrdef_add(ObjT_Object *obj, AttrT_Def *def, int a3, int a4);
/* Takes a user attribute out of its object and frees it: 1, or -1 for a
** built-in attribute (the object's definitions fix those). */
int obj_attr_destroy(ObjT_Attr *attr);
/* Number of user attributes and the n-th of them (from 0), or null. */
/* ours */
int obj_ext_attr_count(const ObjT_Object *obj);
/* ours */
ObjT_Attr *obj_ext_attr_nth(const ObjT_Object *obj, int n);

/* Dynamic attribute sets: the object's user attributes are replaced by one
** attribute per definition of defs (holding the definition's default: for
** a compound, its compound object with its rows at their defaults) and
** then one per definition of promoted (promoted: no value), each made from
** a copy of its definition; either list may be null.  The lists and their
** definitions stay the caller's.  a4 and a5 are 0.  1, or -1 when a
** definition was left out (nameless, unbuilt or a name already held) or
** memory ran out. */
int obj_object_update(ObjT_Object *obj, KelT_Ll_Desc *defs, KelT_Ll_Desc *promoted, int a4, int a5);
/* Appends to out a new definition (a copy, freed with
** obj_attr_def_free_contents) for every attribute of the object that is
** promoted, built-in ones first, each named prefix, separator and the
** attribute's name (the name alone when prefix is null).  The number
** appended, or -1 when memory runs out. */
int obj_attrdef_promoted_get(ObjT_Object *obj, KelT_Ll_Desc *out, const char *prefix,
                             const char *separator);
/* Frees a definition made by obj_attr_def_create (its contents and the
** record). */
void obj_attr_def_free_contents(AttrT_Def *def);

/* The file form of an object, through the OS layer's portable-table
** values: its built-in attributes (name, flag word, value) and its dynamic
** ones (name, type, flag word, default, value).  Numbers and texts only.
** Reading fills an object made from the first count definitions of defs:
** 1, or -1 for a value that does not read or names no attribute of the
** object (the object then holds what was read before). */
int obj_file_object_read(KelT_File *fdesc, ObjT_Object *obj, int count, AttrT_Def *defs);
/* Our own addition, not named by the outside library's contract: writes
** the form obj_file_object_read reads.  1, or -1 (the file then fails at
** close). */
int obj_file_object_write(KelT_File *fdesc, const ObjT_Object *obj);

/* 1 when name is frozen (read-only): not among the editable attribute
** names of editable; a null or empty list freezes every name. */
int obj_attr_name_is_frozen(const char *name, const KelT_Textlist *editable);
/* Brings an object's published references up to date.  This library keeps
** no published references or update times: both succeed and change
** nothing. */
int obj_attrlist_pubrefs_update(ObjT_Object *obj);
void Obj_Object_Last_Update_Time_Reset_Recurse(ObjT_Object *obj);

/* ------------------------------------------------------------------------
** Value records
*/
void obj_attr_value_init(ObjT_Attr_Value *value);
/* Frees what the value holds and leaves it initialised. */
void obj_attr_value_reset(ObjT_Attr_Value *value);
/* Makes dst (reset first) a deep copy of src; -1 when memory runs out. */
/* ours */
int obj_attr_value_copy(ObjT_Attr_Value *dst, const ObjT_Attr_Value *src);
/* Attaches ds (taking it over, freeing one attached before). */
/* ours */
void obj_value_aspec_set(ObjT_Attr_Value *value, ObjT_Gen_DS *ds);
void obj_attr_aspec_set(ObjT_Attr *attr, ObjT_Gen_DS *ds);
/* ours */
ObjT_Gen_DS *obj_attr_aspec_get(const ObjT_Attr *attr);

/* ------------------------------------------------------------------------
** Symbol maps: the i-th name of the symbol list is the value i.
*/
/* *value receives the number of symbol; -1 when def has no such symbol. */
/* ours */
int obj_attr_symbol_to_value(const AttrT_Def *def, const char *symbol, int *value);
/* The name of value, or null. */
/* ours */
const char *obj_attr_value_to_symbol(const AttrT_Def *def, int value);

/* ------------------------------------------------------------------------
** Compound attributes: the value is a compound object with "count" and
** "list"; "list" holds count row objects.  Storing "count" grows (rows
** with defaults) or shrinks (last rows freed) the list.
*/
/* The compound object of a compound attribute, or null. */
ObjT_Object *obj_comp_attr_obj_ptr_get(ObjT_Attr *attr);
/* Brings the rows in line with "count"; 1, or -1 when not compound. */
int obj_comp_attr_update(ObjT_Attr *attr);
/* Row n of a compound attribute, or null. */
/* ours */
ObjT_Object *obj_comp_attr_row_get(ObjT_Attr *attr, int n);

/* ------------------------------------------------------------------------
** Generic data structures: a data pointer with the procedures that copy
** and destroy it.  A value that holds one copies and frees it with them.
*/
typedef void (*ObjT_Gen_DS_Destroy_Proc)(void *data);
typedef void *(*ObjT_Gen_DS_Copy_Proc)(const void *data);

/* An empty structure, or null when memory runs out. */
ObjT_Gen_DS *obj_gen_DS_create(void);
void obj_gen_DS_handlers_set(ObjT_Gen_DS *ds, ObjT_Gen_DS_Destroy_Proc destroy,
                             ObjT_Gen_DS_Copy_Proc copy);
/* Installs data (destroying data installed before). */
void obj_gen_DS_install(ObjT_Gen_DS *ds, void *data);
void *obj_gen_DS_get(const ObjT_Gen_DS *ds);
/* A copy holding the copy procedure's copy (the same pointer without one). */
/* ours */
ObjT_Gen_DS *obj_gen_DS_copy(const ObjT_Gen_DS *ds);
/* Destroys the data through the destroy procedure, then ds.  Null is fine. */
/* ours */
void obj_gen_DS_destroy(ObjT_Gen_DS *ds);
/* Makes ds one record its copies share (our own addition, not of the
** outside library's contract): from now on a copy of it is ds itself with
** one holder more, and a destroy takes one holder away, the last one
** destroying it.  For data no one changes once installed (an attribute
** that takes new data gets a new structure): neither the data nor the
** procedures of a shared record change while it has more than one
** holder (install and handlers_set leave such a record as it is). */
/* ours */
void obj_gen_DS_share(ObjT_Gen_DS *ds);

/* ------------------------------------------------------------------------
** Error texts of refused values
*/
/* Sets the refusal text of the test in progress (copied). */
void obj_attr_error_string_set(const char *text);
/* The last refusal text, "" when none. */
/* ours */
const char *obj_attr_error_string_get(void);
/* Reports a refused value of def to the user through the report hook
** (default: the error print), with the refusal text. */
void obj_attr_error(const AttrT_Def *def, int error);
/* Where obj_attr_error reports (the host sets a message box); null restores. */
/* ours */
void obj_attr_error_hook_set(void (*hook)(const char *attr_name, const char *text));

/* ------------------------------------------------------------------------
** Attribute query states
*/
typedef void (*ObjT_Attr_Query_Done_Proc)(ObjT_Attr_Query_State *qstate, const char *text,
                                          int cancelled);
typedef void (*ObjT_Attr_Query_Change_Proc)(ObjT_Attr_Query_State *qstate, const char *attr_name);

/* A record callers may also build themselves (zero-filled) for dialogs
** that take a query state; fields in this order. */
struct ObjT_Attr_Query_State {
    void *dbox;                           /* requesting dialog, or null */
    void *control;                        /* requesting control, or null */
    ObjT_Object *object;                  /* object edited, or null */
    ObjT_Attr *attr;                      /* attribute edited, or null */
    const AttrT_Def *attr_def;            /* its definition (default text) */
    ObjT_Attr_Query_Done_Proc completion; /* (state, text or null, cancelled) */
    void *client_data;                    /* the caller's words */
    void *client_data2;
    ObjT_Attr_Query_Change_Proc change_notify; /* or null */
    int answered;                              /* set once completed */
};

/* Opens the attribute's query procedure with a state the library owns.
** completion null stores a non-cancelled answer's text into the attribute
** (options 7).  The state stays the library's: it is freed some time after
** its completion has run (the last 64 answered ones are kept, so a late
** second answer is still recognised).
** Returns the query procedure's dialog, or null (the query was answered as
** cancelled, or the attribute has no query procedure). */
/* ours */
void *obj_attr_query_open(ObjT_Object *obj, ObjT_Attr *attr, void *dbox, void *control,
                          ObjT_Attr_Query_Done_Proc completion, void *client_data);
/* Answers a query: runs its completion once.  A second answer is ignored
** and reported to the error print; result -1 then. */
/* ours */
int obj_attr_query_complete(ObjT_Attr_Query_State *qstate, const char *text, int cancelled);

/* ------------------------------------------------------------------------
** Text lists and enumerations
*/
/* The OS layer's text list operations under the library's names (kept for
** callers that use them; the lists are KelT_Textlist). */
/* ours */
KelT_Textlist *obj_text_list_create(void);
/* ours */
int obj_text_list_append(KelT_Textlist *list, const char *line);
/* ours */
void obj_text_list_destroy(KelT_Textlist *list);
/* Runs the enumerate (other 0) or enumerate-other (other 1) handler of the
** attribute into a new text list (the caller destroys it with
** Kel_Textlist_Destroy), or null when it names none. */
/* ours */
KelT_Textlist *obj_attr_enum_list(ObjT_Object *obj, ObjT_Attr *attr, int other);

/* ------------------------------------------------------------------------
** Default handlers named by the attribute tables
*/
int obj_hndl_null_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
int obj_hndl_string_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
int obj_hndl_ipos_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
int obj_hndl_iposeq_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
int obj_hndl_dpos_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
int obj_hndl_dposeq_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
int obj_hndl_dpos_no_unspec_test(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
void obj_hndl_pre_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
void obj_hndl_post_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
void obj_comp_attr_post_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
void obj_hndl_count_post_insert(ObjT_Object *obj, ObjT_Attr *attr, const ObjT_Attr_Value *value);
void obj_hndl_present(ObjT_Object *obj, const ObjT_Attr_Value *value, const AttrT_Def *def,
                      char *out);
int obj_hndl_recalc(ObjT_Object *obj, ObjT_Attr *attr);
void obj_hndl_info(ObjT_Object *obj, ObjT_Attr *attr, KelT_Textlist *list);

/* ------------------------------------------------------------------------
** Client states kept with single objects
**
** Like a model, an attribute object keeps one opaque state per client of
** the OS layer's persistent-state service (the slot of its identifier),
** and the stored blocks a model reader left for them until they are
** converted.  Destroying the object destroys its states through their
** clients' destroy procedures, and its blocks; copying it copies the
** states through the clients' copy procedures (blocks are not copied).
*/
/* Puts the state in the client's slot; a different state already there
** is destroyed through the client's destroy procedure.  1, or -1 when the
** slot array cannot be made (the state stays the caller's). */
int Obj_Object_Client_State_Store(ObjT_Object *obj, const KelT_Pstate_Id *id, void *state);
/* Takes the state out of the slot (the caller owns it), or null. */
void *Obj_Object_Client_State_Fetch(ObjT_Object *obj, const KelT_Pstate_Id *id);
/* The slot's state, left in place, or null. */
void *Obj_Object_Client_State_Access(ObjT_Object *obj, const KelT_Pstate_Id *id);
/* Gives the object a stored block for the slot (the object owns it from
** now, also on failure; one already there is destroyed); null clears the
** slot.  1 or -1. */
/* ours */
int Obj_Object_State_Block_Set(ObjT_Object *obj, int slot, KelT_Pstate_Block *block);
/* ours */
const KelT_Pstate_Block *Obj_Object_State_Block_Get(const ObjT_Object *obj, int slot);
/* For every registered client whose slot holds a block, stores what the
** client's read procedure makes of the block as the object's state (an
** older state is destroyed).  The blocks stay until
** Obj_Object_State_Blocks_Destroy.  The number of states made, or -1 when
** the state array cannot be made. */
int Obj_Object_Blocks_To_Client_State_Convert(ObjT_Object *obj);
void Obj_Object_State_Blocks_Destroy(ObjT_Object *obj);

/* ------------------------------------------------------------------------
** Attribute dialog registries: the attribute dialogs one editor window
** opened on its objects.  Its owner keeps the record; the object editing
** dialogs fill it.
*/
typedef struct ObjT_AD_Dbox_Registry {
    void *words[4];
} ObjT_AD_Dbox_Registry;
/* Makes the registry empty (no dialog registered).  Null does nothing. */
void Obj_AD_Dbox_Registry_Init(ObjT_AD_Dbox_Registry *registry);

/* ------------------------------------------------------------------------
** Derived models and the sensitive areas of attribute value dialogs
** (obj_edit.cpp)
*/
/* A derived model: a model made from a parent model (a base model or
** another derived model) with some of its parts set, kept in a typed file
** of kind 49 (derived node model) or 51 (derived link model); the common
** members of the file are the object library's, the model data and the
** self-description members those of the readers handed in
** (docs/derived-model-file.md).  The parent name is the first word, so
** that a caller may hand the record where the name's address is asked. */
typedef struct ObjT_Deriv_Mod {
    char *parent_name;       /* Kel_Alloc_Memory text; "" after reading a base model */
    KelT_Textlist *comments; /* owned, or null */
    KelT_Textlist *keywords; /* owned, or null */
    KelT_Ll_Desc *intf_descs; /* ObjT_Attr_Intf_Desc *, owned, or null */
    KelT_Ll_Desc *assignments; /* ObjT_Attr_Assign *, owned, or null */
    void *model_data;        /* the data reader's record: the caller's to free */
    int selfdesc_inherited;  /* 1: the self-description is the parent's */
    void *selfdesc;          /* the self-description reader's record: the caller's */
    int new_file;            /* 1 while the model was never written */
    int kind;                /* typed-file kind of the last read, 0 before */
} ObjT_Deriv_Mod;
/* Reads a whole file's text into the record's model data; 1 or -1. */
typedef int (*ObjT_Deriv_Mod_Read_Proc)(ObjT_Deriv_Mod *record, const char *text, size_t size);
/* Reads a whole file's text into the record's selfdesc_inherited and
** selfdesc (a new record, or left null when the file holds none); 1 or -1. */
typedef int (*ObjT_Deriv_Mod_Selfdesc_Read_Proc)(ObjT_Deriv_Mod *record, const char *text,
                                                 size_t size);
/* A new copy of the self-description of the base model of that name, or
** null when that model cannot be read. */
typedef void *(*ObjT_Deriv_Mod_Selfdesc_Get_Proc)(const char *name);
/* The attributes a base model of that name offers to the models derived
** from it: appends to attr_defs a new definition (a copy, freed with
** obj_attrdlist_destroy) of each, and to assignments a copy of each of
** its assignments; 1, or -1 when the model cannot be read. */
/* ours: the form of the attribute procedure obj_deriv_mod_read calls */
typedef int (*ObjT_Deriv_Mod_Attrs_Get_Proc)(const char *name, KelT_Ll_Desc *attr_defs,
                                             KelT_Ll_Desc *assignments);
/* A new empty record (as obj_deriv_mod_init leaves it), or null. */
ObjT_Deriv_Mod *obj_deriv_mod_create(void);
/* Frees what obj_deriv_mod_reset frees, then the record; null does
** nothing.  The model data and self-description stay the caller's. */
void obj_deriv_mod_destroy(ObjT_Deriv_Mod *record);
/* Makes a record empty without freeing anything (a record not yet used). */
void obj_deriv_mod_init(ObjT_Deriv_Mod *record);
/* Reads the derived model file of the kind and name: its common members
** (parent name, comments, keywords, interface descriptions, assignments)
** when options ask for the parent part
** (OBJC_DMOD_PART_PARENT, below), the model data through reader (when
** given) and the self-description through selfdesc_reader (a7, when
** given).  With lock 1, lock_word (the address of the caller's lock word,
** passed as an integer of pointer size) is handed to Kel_Tfile_Lock; a lock
** another holder has leaves the word 0 and the read goes on.  1, or -1
** when the file is missing or a reader refuses it. */
int obj_deriv_mod_tfile_read(int kind, const char *name, int lock, intptr_t lock_word,
                             ObjT_Deriv_Mod_Read_Proc reader, ObjT_Deriv_Mod *record, void *a7,
                             int options);
/* Writes the members of a derived model file as a JSON object text into
** *members_out (a new Kel_Alloc_Memory text); 1 or -1. */
typedef int (*ObjT_Deriv_Mod_Write_Proc)(ObjT_Deriv_Mod *record, char **members_out);
/* Writes the record as the derived model file of the kind and name: the
** common members, then those of data_writer and selfdesc_writer (each may
** be null), through the OS layer's write with the caller's lock word
** (lock 1: lock_word as for the read), which refuses a file that another
** holder locks.  1, or -1 (nothing written) when a writer fails or the
** write is refused. */
int obj_deriv_mod_tfile_write(int kind, const char *name, int lock, intptr_t lock_word,
                              ObjT_Deriv_Mod_Write_Proc data_writer, ObjT_Deriv_Mod *record,
                              ObjT_Deriv_Mod_Write_Proc selfdesc_writer, int options);
/* Frees the record's parent name, comments, keywords, interface
** descriptions and assignments and forgets the model data and the
** self-description (which the caller has taken over) and the kind. */
void obj_deriv_mod_reset(ObjT_Deriv_Mod *record);
/* The header of a model document of ours (docs/derived-model-file.md,
** docs/link-model-file.md): a JSON object whose "format" is format and
** whose "version" is an integer from 1 to version.  1, or -1 with the
** reason copied into why (why_size bytes; why may be null): "nested too
** deeply" (beyond OBJC_JSON_DEPTH_MAX), not a JSON object, another
** format, no version, a version that is no integer above 0, or a version
** "written by a later release". */
/* ours */
int obj_doc_header_check(const char *text, size_t size, const char *format, int version,
                         char *why, size_t why_size);
/* Whether text is a derived model document this release reads, of kind
** 49 (node) or 51 (link): its header (obj_doc_header_check, version up to
** OBJC_DERIV_MOD_VERSION) and its "data", an object whose members are
** texts.  1, or -1 with the reason as above.  Every read of a derived
** model file refuses a document it refuses, with an error print naming
** the file and the reason. */
/* ours */
#define OBJC_DERIV_MOD_VERSION 6
int obj_deriv_mod_doc_check(int kind, const char *text, size_t size, char *why, size_t why_size);
/* Parts of obj_deriv_mod_read (a mask of 0 asks for every part). */
#define OBJC_DMOD_PART_DATA 1        /* model data */
#define OBJC_DMOD_PART_PARENT 2      /* parent name, comments, keywords */
#define OBJC_DMOD_PART_ATTRS 4       /* attribute definitions */
#define OBJC_DMOD_PART_ASSIGN 8      /* assignments */
#define OBJC_DMOD_PART_SELFDESC 64   /* self-description */
#define OBJC_DMOD_PART_ALL 1048576   /* every part, through the whole parent chain */
/* Reads the model of that name into the record: the derived model file of
** the kind when there is one, else the base model of that name (parent
** name "", self-description from selfdesc_get).  A derived model whose
** self-description is inherited takes its parent's, following the parent
** chain to a derived model with its own or to the base model.  With the
** attribute part (OBJC_DMOD_PART_ATTRS) attr_defs receives the attributes
** the base model of the chain offers (attrs_get), with the assignment part
** (OBJC_DMOD_PART_ASSIGN) assignments receives the assignments of the
** chain, each attribute's from the nearest model that assigns it; either
** list may be null, and the record too when only they are asked.  Parent
** names are model names (Kel_Tfile_Name_Valid), and a chain that comes back
** to a model it passed is refused.  The procedures a part does not need
** may be null; data_updater and data_get are accepted for the callers'
** argument lists.  1, or -1 when the model, a derived model of the chain
** or its parent cannot be read (the record then holds no self-description
** of this read). */
int obj_deriv_mod_read(int kind, const char *name, ObjT_Deriv_Mod_Read_Proc data_reader,
                       void *data_updater, ObjT_Deriv_Mod_Selfdesc_Read_Proc selfdesc_reader,
                       void *data_get, ObjT_Deriv_Mod_Attrs_Get_Proc attrs_get,
                       ObjT_Deriv_Mod_Selfdesc_Get_Proc selfdesc_get, ObjT_Deriv_Mod *record,
                       KelT_Ll_Desc *attr_defs, KelT_Ll_Desc *assignments, int parts);
/* Whether the chain of derived models of the kind from name (its parent,
** the parent's parent, ...) ends at a model that is no derived model of
** the kind, its base: 1, or -1 when a derived model of it cannot be read
** or the chain comes back to a model it passed (said in an error print,
** "Derived model file" / "<name><suffix>:" / "derives from itself").  A
** name that is no derived model is its own base: 1. */
/* ours */
int obj_deriv_mod_chain_check(int kind, const char *name);
/* The base model of a derived model: copies into base_out (OBJC_TEXT_SIZE)
** the name of the model that the derived model of the typed-file kind and
** name derives from; 1, or -1 when there is no such derived model.  The
** stand-in keeps no derived model records: it always answers -1, and the
** caller goes on with the name it has. */
int obj_dmod_base_name_get(const char *name, int kind, char *base_out);
/* Shows the help of the attribute object.  The stand-in has no help
** viewer: nothing is shown. */
void Obj_Object_Help(ObjT_Object *obj);

/* Registers a value dialog as a sensitive area of the object it edits (one
** registration per dialog; registering again replaces the object), and
** ends a registration.  The object of a registered dialog, or null. */
void obj_hux_sensarea_register(ObjT_Object *obj, void *dbox);
void obj_hux_sensarea_deregister(ObjT_Object *obj, void *dbox);
/* ours */
ObjT_Object *obj_hux_sensarea_object_get(void *dbox);
/* Ends every registration of the object's value dialogs, before the object
** leaves its model: afterwards no dialog leads back to it.  Null does
** nothing. */
void obj_hux_sensareas_close(ObjT_Object *obj);

/* ------------------------------------------------------------------------
** External-tool actions of object types (obj_ruv.cpp)
**
** Each object type text ("fixed", "duplex_link", ...) offers the actions
** registered for it.  obj_ruv_actions_add gives an object action
** attributes (AttrC_Action, named after the actions) that its attribute
** dialogs list after its own attributes; they are not found by
** obj_attr_obtain_by_name, are not copied with the object and are never
** written to a model file.
*/
typedef void (*ObjT_Ruv_Action_Proc)(ObjT_Object *obj, ObjT_Attr *action);
/* Offers the action on objects of the type (kept once per type).  1 or -1. */
/* ours */
int obj_ruv_action_register(const char *type, const char *action);
/* Forgets every registered action (objects keep the ones they hold). */
/* ours */
void obj_ruv_actions_clear(void);
/* Gives the object the actions registered for the type, each running
** handler(obj, action attribute); an action it already holds only takes
** the handler, and an attribute of the object's own of that name keeps
** the name.  The number of the type's actions the object holds, or -1. */
int obj_ruv_actions_add(ObjT_Object *obj, const char *type, ObjT_Ruv_Action_Proc handler);
/* The object's actions, in the order they were added. */
/* ours */
int obj_ruv_action_count(const ObjT_Object *obj);
/* ours */
ObjT_Attr *obj_ruv_action_nth(const ObjT_Object *obj, int n);
/* Runs the handler of one of the object's actions: 1, or -1 when the
** attribute is none of them or has no handler. */
/* ours */
int obj_ruv_action_run(ObjT_Object *obj, ObjT_Attr *action);
/* Runs the external tool's action on the object at the canvas point
** (packed): the GUI toolkit, when loaded, gets the action with the
** description lines "name: <full name>" and "type: <type>".  1, or -1
** (error print) when there is no toolkit. */
int obj_hndl_ruv_action(ObjT_Object *obj, int point, const char *action, const char *type,
                        const char *full_name);

/* (ours, a stand-in hook) The number of attribute values stored into
** objects so far in the process, by any of the set operations.  A client
** that indexes attribute values compares it with the count it last saw to
** notice that some value changed under it. */
unsigned long ObjX_Attr_Store_Count(void);
/* (ours, a stand-in hook) The mode of the last set by name (obj_attr_set,
** obj_attr_set_va), -1 before the first: the handler mode a caller chose,
** for tests.  ObjX_Attr_Set_Mode_Reset forgets it. */
int ObjX_Attr_Set_Mode_Last(void);
void ObjX_Attr_Set_Mode_Reset(void);

/* ------------------------------------------------------------------------
** Lists of attribute definitions (KelT_Ll_Desc of AttrT_Def *)
*/
/* Removes from the list every definition whose default value is not
** promoted (ObjC_Value_Promoted).  Returns the number left. */
int obj_attrdlist_nonprom_prune(KelT_Ll_Desc *list);
/* The assignment list of the definitions: a new assignment list
** (below) with one promoted assignment per definition, in list order
** (the caller's, obj_attr_assignlist_destroy); core 1 marks the core
** assignments of a model and is recorded only.  Null when memory runs
** out. */
KelT_Ll_Desc *obj_attrdlist_assignlist_create_core(KelT_Ll_Desc *list, int core);
/* Brings the public references of the definitions up to date (this
** stand-in keeps none: it only counts the calls, ObjX_Pubrefs_Updates). */
void obj_attrdlist_pubrefs_update(KelT_Ll_Desc *list);
/* ours */
int ObjX_Pubrefs_Updates(void);
/* Sorts the definitions by name (byte order). */
void obj_attr_def_order(KelT_Ll_Desc *list);
/* A new definition of the name and type (AttrC_*), no default value,
** freed with obj_attr_def_destroy; null when memory runs out. */
/* ours */
AttrT_Def *obj_attr_def_named_create(const char *name, int type);

/* ------------------------------------------------------------------------
** Lists of owned definitions: the rows an interface shows are copies of
** the definitions it is made of (obj_attrdlist_idlist_apply); these free
** them.
*/
/* Frees every definition of the list (obj_attr_def_destroy) and leaves
** the list empty. */
void obj_attrdlist_reset(KelT_Ll_Desc *list);
/* The same, then the list.  Null does nothing. */
void obj_attrdlist_destroy(KelT_Ll_Desc *list);
/* The flag word of a definition that interfaces read: AttrC_Flag_B_8 in
** it marks an attribute promoted by the model it comes from. */
/* ours */
int obj_attr_def_flags_get(const AttrT_Def *def);

/* ------------------------------------------------------------------------
** Interface descriptions: how a model offers one attribute, or several
** merged under one name, to the models that use it (KelT_Ll_Desc of
** ObjT_Attr_Intf_Desc *).  attr_name is the promoted name, the name the
** interface shows; names are the attributes of the model it stands for
** (empty or null: the attribute called attr_name alone).  Two attributes
** merged are of one type.  default_text, when given, replaces the
** default value of the attributes it stands for (their edited
** properties).
*/
enum { ObjC_Intf_Set = 0, ObjC_Intf_Hidden = 1, ObjC_Intf_Promoted = 2 };
/* ours: the fields this stand-in keeps */
typedef struct ObjT_Attr_Intf_Desc {
    char *attr_name;    /* Kel_Alloc_Memory text, owned */
    int status;         /* ObjC_Intf_* */
    char *default_text; /* the value offered instead of the default, or null */
    KelT_Textlist *names; /* the attributes it stands for, owned, or null */
} ObjT_Attr_Intf_Desc;
/* ours */
ObjT_Attr_Intf_Desc *obj_attr_intf_desc_create(const char *attr_name, int status,
                                               const char *default_text);
/* ours */
void obj_attr_intf_desc_destroy(ObjT_Attr_Intf_Desc *desc);
/* A description of the definition alone, under its own name, with no
** property changed; null when memory runs out. */
ObjT_Attr_Intf_Desc *obj_attr_intf_create_from_attr(const AttrT_Def *def);
/* The description whose promoted name is name, or null. */
ObjT_Attr_Intf_Desc *obj_attr_intf_desc_list_proname_search(const KelT_Ll_Desc *list,
                                                            const char *name);
/* Whether the description stands for the attribute called name. */
/* ours */
int obj_attr_intf_desc_covers(const ObjT_Attr_Intf_Desc *desc, const char *name);
/* A deep copy of the list (null gives an empty list), or null. */
KelT_Ll_Desc *obj_attr_idlist_copy(const KelT_Ll_Desc *list);
/* ours */
void obj_attr_idlist_destroy(KelT_Ll_Desc *list);
/* Applies the interface descriptions to the definitions: appends to rows
** a new definition (a copy; free the list with obj_attrdlist_destroy) for
** each attribute the interface shows, in the order of defs: a definition
** no description stands for under its own name; the definitions of one
** description once, as a copy of the first of them under the promoted
** name, with the description's default value when it gives one that
** reads for the definition; those of a hidden description not at all.
** The number appended, or -1 when memory runs out. */
int obj_attrdlist_idlist_apply(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *idlist,
                               KelT_Ll_Desc *rows);

/* ------------------------------------------------------------------------
** Attribute assignments: how a model sets an attribute it offers
** (KelT_Ll_Desc of ObjT_Attr_Assign *, keyed by the attribute's name as
** the interface shows it).  The status is one of the assignment
** operations: promoted (0: no value here, the user of the model gives
** it), set (1: the model gives the initial value) or hidden (2: the
** model gives the value and the user does not see the attribute).
*/
enum { ObjC_Assign_Promoted = 0, ObjC_Assign_Set = 1, ObjC_Assign_Hidden = 2 };
/* ours: the fields this stand-in keeps */
typedef struct ObjT_Attr_Assign {
    char *name;            /* Kel_Alloc_Memory text, owned */
    int status;            /* ObjC_Assign_* */
    ObjT_Attr_Value value; /* the initial value (set and hidden) */
} ObjT_Attr_Assign;
/* A new assignment holding a copy of value (null: no value); null when
** memory runs out. */
/* ours */
ObjT_Attr_Assign *obj_attr_assign_create(const char *name, int status,
                                         const ObjT_Attr_Value *value);
/* ours */
void obj_attr_assign_destroy(ObjT_Attr_Assign *assign);
/* The order of an assignment list by name: compares the name text (a)
** with the name of the assignment (b), as Kel_String_Order does. */
int obj_attr_assign_order_str(const void *name, const void *assign);
/* The entry called name, or null. */
/* ours */
ObjT_Attr_Assign *obj_attr_assignlist_find(const KelT_Ll_Desc *list, const char *name);
/* A deep copy of the list (null gives an empty list), or null. */
KelT_Ll_Desc *obj_attr_assignlist_copy(const KelT_Ll_Desc *list);
/* Frees the entries and the list.  Null does nothing. */
void obj_attr_assignlist_destroy(KelT_Ll_Desc *list);
/* The name of an operation ("promoted", "set", "hidden"; "promoted" for
** any other number), the list of all of them in that order (a new text
** list, the caller's), and the operation of a name (-1 for none). */
const char *obj_attr_assign_op_name(int status);
KelT_Textlist *obj_attr_assign_op_name_list(void);
int obj_attr_assign_op_from_name(const char *name);
/* Gives the attribute of def (by its name) an assignment: modes 1 and 5
** set the status and a copy of value, modes 2 and 6 only a copy of value
** (an attribute without one gets the status set).  1, or -1 for another
** mode, a null list or definition, or when memory runs out. */
int obj_attr_assignlist_modify(KelT_Ll_Desc *list, const AttrT_Def *def, int status,
                               const ObjT_Attr_Value *value, int mode);
/* Removes (and frees) every entry that names no definition of rows;
** obj_attr_assignlist_prune does the same. */
void obj_attr_assignlist_invalid_strip(KelT_Ll_Desc *list, const KelT_Ll_Desc *rows);
void obj_attr_assignlist_prune(KelT_Ll_Desc *list, const KelT_Ll_Desc *rows);
/* Clears the bits of the status word of every entry's value. */
void obj_attr_assignlist_val_status_clear(KelT_Ll_Desc *list, int bits);
/* Appends to dst a copy of every entry of src whose name dst lacks: the
** number appended, or -1 when memory runs out. */
int obj_assignlist_unique_add(KelT_Ll_Desc *dst, const KelT_Ll_Desc *src);
/* The assignments the interface descriptions call for: a new list with,
** for each row that a description shows under another name or merged,
** a copy of the assignment of the first of its attributes that assigns
** has, under the row's name.  Null when memory runs out. */
KelT_Ll_Desc *obj_idlist_assignlist_create(const KelT_Ll_Desc *idlist, const KelT_Ll_Desc *rows,
                                           const KelT_Ll_Desc *assigns);
/* Takes the assignments of an interface (intf, by row name) into the
** model's (model): each entry of intf that names a row replaces the
** entry of that name of model or is added to it, its value marked set
** on the model itself (ObjC_Value_Set).  -1 when memory runs out. */
int obj_attr_assignlist_comp_intended_value_modify(const KelT_Ll_Desc *intf, KelT_Ll_Desc *model,
                                                   const KelT_Ll_Desc *rows);
/* Removes from defs every definition whose attribute assigns hides
** (status hidden). */
void obj_attrdlist_hidden_prune(KelT_Ll_Desc *defs, const KelT_Ll_Desc *assigns);
/* Checks an assignment list against the rows it is to apply to: 1 when
** every entry names a row and every value of a set or hidden entry is of
** the row's type and within its limits (a compound value read from a file
** is bound to the row's definition, obj_value_compound_bind, and must
** fit it), else -1 with the name of the
** first entry that is not copied into bad_name (OBJC_TEXT_SIZE bytes, may
** be null). */
int Obj_Attr_Assignlist_Validate(const KelT_Ll_Desc *assigns, const KelT_Ll_Desc *rows,
                                 char *bad_name);
/* Calls visit for each row obj_attrdlist_idlist_apply would make, in its
** order, without making it: the definition the row is a copy of and the
** description that shows it (null: the definition under its own name;
** the row's name is then the definition's, else the description's).
** visit returns 1 to go on; 1 when every row was visited, else -1 (visit
** stopped, or memory ran out). */
/* ours */
int obj_attrdlist_idlist_walk(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *idlist,
                              int (*visit)(void *client, const AttrT_Def *def,
                                           const ObjT_Attr_Intf_Desc *desc),
                              void *client);
/* The same check against the rows obj_attrdlist_idlist_apply would make
** of defs and idlist, without making them (a model dialog's save checks
** thousands of assignments this way); -2 when memory runs out. */
/* ours */
int obj_attrdlist_idlist_validate(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *idlist,
                                  const KelT_Ll_Desc *assigns, char *bad_name);

/* The file form of assignment and interface description lists (ours, for
** the model files that keep them): a JSON array, each assignment
** {"name", "status" 0..2, "value"} with value null (no value) or
** {"type", "flags", "ival", "dval", "text", "lines", "compound"}, with
** "compound" null, or for a compound value (type 14) its rows:
** {"count": n, "rows": [n rows, each an array of {"name", "value"}, one
** per attribute of the row, value in this same form]}, each description
** {"name", "status" 0..2, "default" (text or null), "names" (array of
** texts)}; an assignment list written before the records carried more
** than names is an array of names, read as promoted assignments.
** Writing: a new Kel_Alloc_Memory text, or null.  Reading: *out a new
** list, 1; or -1 with the reason in why (OBJC_TEXT_SIZE, may be null)
** and *out null. */
/* ours */
char *obj_attr_assignlist_text_write(const KelT_Ll_Desc *list);
/* The deepest nesting of objects and arrays a model file may hold (the
** top-level value counts as one): every JSON reader of the model files
** refuses a deeper text with "nested too deeply" before walking it. */
#define OBJC_JSON_DEPTH_MAX 256
/* Whether the JSON text of size bytes opens at most max_depth objects and
** arrays at once (texts skipped, their escapes included; nothing else is
** checked): 1, or -1 at the first bracket beyond it. */
/* ours */
int obj_json_depth_check(const char *text, size_t size, int max_depth);
/* ours */
int obj_attr_assignlist_text_read(const char *text, size_t size, KelT_Ll_Desc **out, char *why);
/* The same file forms of a list of attribute definitions that a model
** owns (its model attributes): [{"name", "type", "file_type", "default"},
** ...], the default a value's form as above.  Definitions of the value
** types only (no compound, row list or action); the definitions read are
** new (obj_attrdlist_destroy), their defaults of their type.  Writing:
** null too for a definition of another type. */
/* ours */
char *obj_attrdlist_text_write(const KelT_Ll_Desc *list);
/* ours */
int obj_attrdlist_text_read(const char *text, size_t size, KelT_Ll_Desc **out, char *why);
/* ours */
char *obj_attr_idlist_text_write(const KelT_Ll_Desc *list);
/* ours */
int obj_attr_idlist_text_read(const char *text, size_t size, KelT_Ll_Desc **out, char *why);
/* The described form of a list of owned definitions, which keeps all a
** definition holds: [{"name", "flags_a", "flags_b", "class", "file_type",
** "description"}, ...], the description in the form of the attribute
** description file (docs/attr-desc-file.md: type, flags with the bounds'
** kinds, units, comments, default, bounds, symbols).  Definitions of the
** value types only (no compound, row list, action or user set).  Writing:
** a new Kel_Alloc_Memory text, or null (out of memory, or a definition of
** another type).  Reading: *out a new list (obj_attrdlist_destroy), 1; or
** -1 with the reason in why (OBJC_TEXT_SIZE, may be null), *out null:
** unknown members, an empty or repeated name, a description the
** description file's reader refuses. */
/* ours */
char *obj_attrdlist_desc_text_write(const KelT_Ll_Desc *list);
/* ours */
int obj_attrdlist_desc_text_read(const char *text, size_t size, KelT_Ll_Desc **out, char *why);
/* A compound value read from a file keeps its rows in their file form
** until a definition is known: this makes value (of a compound attribute
** def) hold its compound object, made of def's sub-definitions, from the
** rows read, or, with nothing read, at the sub-definitions' defaults.  1
** (also when value holds its object already); -1 with the reason in why
** (OBJC_TEXT_SIZE, may be null) when def is no compound attribute or the
** rows read do not fit it (an attribute its rows lack, a value of another
** type or outside its limits): value is then unchanged. */
/* ours */
int obj_value_compound_bind(const AttrT_Def *def, ObjT_Attr_Value *value, char *why);

/* ------------------------------------------------------------------------
** Values of definitions, as interfaces show and take them
*/
/* The value's text for def into out (OBJC_TEXT_SIZE): as a dialog shows
** it, the value held also when its flags say promoted (a definition's
** default); "(...)" for a compound value (its rows are shown by the
** compound value table); "" for none. */
void obj_value_present(const AttrT_Def *def, const ObjT_Attr_Value *value, char *out);
/* Sets the bits set_bits and clears clear_bits of the value's status
** word (its ObjC_Value_* flags). */
void obj_value_assign_status_modify(ObjT_Attr_Value *value, int set_bits, int clear_bits);
/* Makes value (reset first) the value of def that the text (a number, a
** symbol of the symbol list, a text) gives: 1, or -1 (value left empty)
** when the text does not read or is out of def's limits. */
int obj_value_set_from_text_symbol(const AttrT_Def *def, const char *text, ObjT_Attr_Value *value);
/* The default value of a definition (its properties' value), or null. */
/* ours */
ObjT_Attr_Value *obj_attr_def_default_value(const AttrT_Def *def);

/* ------------------------------------------------------------------------
** Attribute descriptions and their references (obj_props.cpp)
**
** A description is the properties record of one attribute (type, flag
** word, units, comments, default value, bounds, symbol map) and, for a
** compound attribute, its "count" and "list" definitions, whose "list"
** holds the sub-attributes of a row.  A reference holds one description
** of its own; it is public when it also carries the name of a public
** description (one stored as a typed file of kind 52, docs/attr-desc-file.md,
** and cached by name in ObjI_Attr_Props_Model_Depot), private otherwise.
** Changing a public reference's description never changes the stored one
** or the cache: only a write does.  The property dialogs gather the
** definitions they edit in props.
*/
typedef struct YarT_Depot YarT_Depot;

/* The typed-file kind of a public attribute description. */
#define OBJC_ATTR_PROPS_FILE_KIND 52
/* The description flag bits beside the bound kinds: 16 is set on a new
** blank description, 32 cleared. */
enum { ObjC_Desc_Flag_16 = 16, ObjC_Desc_Flag_32 = 32 };

typedef struct ObjT_Attr_Props_Ref {
    char *public_name;     /* the public description it names (its own text), or null */
    ObjT_Attr_Props *desc; /* its description, its own */
    /* ours: a compound description's "count" and "list" definitions (each
    ** with its own name and properties; the list's sub-definitions are
    ** its comp_defs), owned; null otherwise. */
    AttrT_Def *comp_defs;
    /* ours */
    int comp_count;
    KelT_Ll_Desc *props; /* AttrT_Def * of a property dialog (not owned) */
} ObjT_Attr_Props_Ref;

/* The description's flag word: its bound kinds (bits 1 and 2 the low
** bound's, 4 and 8 the high bound's, each 1 inclusive, 3 exclusive, 0
** unbounded) over desc_flags.  Setting it sets the limit kinds (any other
** two-bit kind is unbounded) and keeps the other bits in desc_flags. */
/* ours */
int obj_attr_props_flags_get(const ObjT_Attr_Props *props);
/* ours */
void obj_attr_props_flags_set(ObjT_Attr_Props *props, int flags);

/* A new reference: with a null name a private blank description (an
** integer attribute without default, bounds, symbols or comments, flag
** word 0) and an empty props list; with a name, a public reference to a
** copy of the public description of that name, taken from the depot
** (which reads the file on first use), or null (an error print) when
** there is none.  Null also when memory runs out. */
ObjT_Attr_Props_Ref *obj_attr_props_ref_create(const char *public_name);
/* An independent copy (its own description, the same name), or null. */
ObjT_Attr_Props_Ref *obj_attr_props_ref_copy(const ObjT_Attr_Props_Ref *ref);
/* Frees the reference and its description.  Null does nothing. */
void obj_attr_props_ref_destroy(ObjT_Attr_Props_Ref *ref);
/* Makes the reference public under the name (its description becomes
** the one of that name); 1, or -1 for an invalid name or out of memory. */
int obj_attr_props_ref_mk_public(ObjT_Attr_Props_Ref *ref, const char *name);
/* Makes the reference private: it keeps its description, not the name. */
void obj_attr_props_ref_mk_private(ObjT_Attr_Props_Ref *ref);
/* 1 when the reference is public, else 0. */
int obj_attr_props_ref_is_public(const ObjT_Attr_Props_Ref *ref);
/* A new private reference holding a copy of the definition's
** description (a compound's parts too), or null. */
/* ours */
ObjT_Attr_Props_Ref *obj_attr_def_props_ref_copy(const AttrT_Def *def);
/* Changes the description's type (AttrC_Integer to AttrC_Compound, no
** row list, action or user attribute set): a number default is kept
** across the number types (truncated toward zero into an integer), any
** other default goes; a compound gets blank "count" and "list" parts, any
** other type loses them.  1, or -1 (unchanged) for another type. */
int obj_attr_props_ref_type_change(ObjT_Attr_Props_Ref *ref, int type);
/* Moves the reference's description into a user attribute's definition
** (which had one of its own): the reference is left with a blank
** description.  -1, nothing moved, for a definition of an object type's
** array (every object of the type shares it), a compound on either side,
** or when memory runs out. */
int obj_attr_props_ref_transfer(ObjT_Attr_Props_Ref *ref, AttrT_Def *def);
/* Makes a compound description's parts: the count description moved
** into its "count" part, the sub-descriptions (with their own parts)
** moved into the sub-attributes of its "list" part under the names, in
** order, in place of the ones it had; each description moved from is
** left blank.  The default compound object and the symbol map, made of
** the old parts, go.  -1, nothing moved, for a description that is not a
** compound, a count that is not an integer, a name empty or given twice,
** or when memory runs out. */
/* ours */
int obj_attr_props_ref_comp_set(ObjT_Attr_Props_Ref *ref, ObjT_Attr_Props_Ref *count,
                                ObjT_Attr_Props_Ref *const *subs, const char *const *names, int n);
/* The default a compound description's parts make: a compound object of
** its "count" and "list" parts, the count at its part's default and as
** many rows at theirs.  It stands on the parts, so the description keeps
** it as its default: a copy of the description makes its own anew on its
** own parts (so do its symbols' compound values), and a change of the
** parts (obj_attr_props_ref_comp_set) destroys it, with the symbol map.
** Null for a description that is not compound or when memory runs out. */
ObjT_Object *obj_comp_attr_value_create_from_props(const ObjT_Attr_Props_Ref *ref);
/* A compound object's own definition pair: two blank definitions the
** object keeps, and frees with it, for its "count" and "list" to stand on
** once obj_attr_def_copy with bind 1 has filled both, in that order (the
** object stands on the definitions it was made of until then).  A copy of
** an object on its own pair gets a pair of its own.  Null when the object
** is no compound object (a "count" and a "list"), has a pair already, or
** memory runs out. */
AttrT_Def *obj_comp_adef_create(ObjT_Object *comp);
/* 1 when the compound object stands on a pair of its own, else 0. */
/* ours */
int obj_comp_adef_owned(const ObjT_Object *comp);
/* to's attributes take the values of from's attributes of the same names
** and types (a compound's rows row by row, after its "count"), so that a
** compound object of one shape fills one of another: 1, or -1 when memory
** runs out (what was copied stays). */
/* ours */
int obj_comp_values_copy(ObjT_Object *to, const ObjT_Object *from);
/* Makes dst, a blank definition, a deep copy of src: its name, its
** description and its compound sub-definitions.  With bind 1 and dst the
** second of a compound object's own pair, the object then stands on its
** pair: its "count" and its "list", every row made anew of the copied
** sub-definitions, their values kept.  1, or -1 (dst left blank) for a
** dst that is not blank or when memory runs out. */
int obj_attr_def_copy(AttrT_Def *dst, const AttrT_Def *src, int bind);
/* One entry of a symbol map: a name and its value. */
typedef struct ObjT_Attr_Symmap_Entry {
    char *name;
    ObjT_Attr_Value value;
} ObjT_Attr_Symmap_Entry;
/* Prepares an entry: no name, an empty value.  1. */
int obj_attr_symmap_init(ObjT_Attr_Symmap_Entry *entry);
/* Replaces the description's symbol map by the entries, whose names and
** values it takes (each entry is left prepared and empty).  1, or -1
** (the old map kept, the entries untouched) when memory runs out. */
/* ours */
int obj_attr_props_symmap_set(ObjT_Attr_Props *props, ObjT_Attr_Symmap_Entry *entries, int count);
/* 1 when the value stands for a symbol of the description's symbol map
** (a number type's value that holds a symbol's text, which the map may
** not hold), else 0. */
int obj_value_is_symbolic(const ObjT_Attr_Value *value, const ObjT_Attr_Props *props);

/* The writer of a public description (a KelT_Tfile_Write_Proc over an
** ObjT_Attr_Props_Ref): writes its description as the kind-52 file of
** its public name.  1, or -1 (a private reference, a write refused). */
int obj_file_attr_props_model_write(void *ref);
/* The text of the kind-52 file of the reference's description (a new
** Kel_Alloc_Memory text), or null when memory runs out. */
/* ours */
char *obj_attr_props_model_text_write(const ObjT_Attr_Props_Ref *ref);
/* Reads the text of a kind-52 file: *out a new public reference named
** name (null: private), 1; or -1 with the reason in why (OBJC_TEXT_SIZE,
** may be null) and *out null. */
/* ours */
int obj_attr_props_model_text_read(const char *text, size_t size, const char *name,
                                   ObjT_Attr_Props_Ref **out, char *why);
/* The depot's read and free procedures: the public description of that
** name read from its file (a new public reference), or null after an
** error print naming the reason; and its release. */
/* ours */
void *obj_attr_props_model_read(const char *name);
/* ours */
void obj_attr_props_model_free(void *ref);
/* The cache of public descriptions by name (a model depot of the model
** utilities, yardep_obtain and mdep_replace; its models are references
** made by obj_attr_props_model_read).  The model utilities make it when
** they are loaded; null before. */
extern YarT_Depot *ObjI_Attr_Props_Model_Depot;

/* Appends to props the definitions of defs named by names (a null or
** empty list: none); 1, or -1 when a name has no definition or memory
** runs out. */
int obj_attrdlist_named_list_propsref_merge(const KelT_Ll_Desc *defs, const KelT_Textlist *names,
                                            KelT_Ll_Desc *props);

/* ------------------------------------------------------------------------
** Selection data and selection criteria: the candidates of a selection by
** attribute values, and the criteria they are matched against.
**
** The selection data holds objects (not owned) and offers their attribute
** names, the values each attribute takes among them and its definition.
** Texts and lists handed out are the selection data's, valid until it is
** reset, gets another object or is destroyed; a caller may append to a
** value list (it is rebuilt with the rest).
**
** A criteria set matches an object by its rows, each (prop, attribute
** name, comparison, value text):
**   - comparisons 0 " = ", 1 " != ", 2 " > ", 3 " < ", 4 " >= ", 5 " <= ",
**     between the object's value as text (obj_attr_value_get) and the row's
**     value text: as numbers when both texts are numbers (Kel_Str_Is_Double),
**     else as texts in byte order;
**   - an object that has no such attribute, or holds no value in it
**     (promoted), meets no row on it;
**   - every "Require" row (prop 1) must be met, and when there are
**     "Consider" rows (prop 0), at least one of them; a set without rows
**     (or with rows of empty names only, which are passed over) is met by
**     every object.
**   - a row on a compound attribute compares the object's compound with
**     the row's value record (its rows, as the compound value table left
**     them): " = " is met when both hold as many rows, each with the same
**     values (compounds inside rows alike), " != " when not.
** A row is refused when its comparison is none of the six, when no
** candidate of the selection data has the attribute, or, on a compound
** attribute, when the comparison is another than " = " and " != " or the
** value record holds no rows that fit the attribute.
*/
typedef struct ObjT_Sel_Data ObjT_Sel_Data;
typedef struct ObjT_Sel_Criteria ObjT_Sel_Criteria;
/* An empty selection data, or null when memory runs out. */
ObjT_Sel_Data *Obj_Sel_Data_Create(void);
/* ours */
void Obj_Sel_Data_Destroy(ObjT_Sel_Data *sd);
void Obj_Sel_Data_Reset(ObjT_Sel_Data *sd);
/* 1, or -1 when memory runs out. */
int Obj_Sel_Data_Obj_Add(ObjT_Sel_Data *sd, ObjT_Object *obj);
/* ours */
int Obj_Sel_Data_Obj_Count(const ObjT_Sel_Data *sd);
/* The attribute names of the candidates (actions left out), each once, in
** byte order; empty when there are none. */
KelT_Textlist *Obj_Sel_Data_Name_Tl(ObjT_Sel_Data *sd);
/* The values the attribute takes among the candidates (as text), each
** once, in byte order; null when no candidate holds a value of it. */
KelT_Textlist *Obj_Sel_Data_Val_Tl_Get(ObjT_Sel_Data *sd, const char *attr_name);
/* The definition of the attribute in the first candidate that has it, or
** null. */
AttrT_Def *Obj_Sel_Data_Attr_Def_Get(ObjT_Sel_Data *sd, const char *attr_name);

ObjT_Sel_Criteria *Obj_Sel_Criteria_Create(void);
/* Adds a row (value: the row's value record, read only for compound
** attributes; may be null): 1, or -1 when the row is refused (above). */
int Obj_Sel_Criterion_Add(ObjT_Sel_Criteria *crit, int prop, const char *attr_name, int comp,
                          const char *value_text, const ObjT_Attr_Value *value,
                          ObjT_Sel_Data *sd);
/* 1 when the object meets the criteria, else 0. */
int Obj_Sel_Criteria_Apply(ObjT_Sel_Criteria *crit, ObjT_Object *obj);
void Obj_Sel_Criteria_Destroy(ObjT_Sel_Criteria *crit);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* OBJ_H */
