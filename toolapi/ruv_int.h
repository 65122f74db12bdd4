/*
** The external-tool interface's internals: what its families share (the
** frame: package texts, the type tree and the kind conversions, the
** attribute object and parent of a handle, the walk state), the resumable
** walks of the model's lists, and the internal operations of each family.
** Not part of ruv.h; the interface's sources and tests include it.
**
** Sources, one per family: ruv_frame.cpp (the frame), ruv_hndl.cpp (the
** check of the handles a tool passes back), ruv_walk.cpp (the
** walks kept between two fetches), ruv_model.cpp (model handles and
** attribute-description models), ruv_topo.cpp (topology navigation),
** ruv_attr.cpp (object attributes), ruv_draw.cpp (what the window shows
** and its drawing), ruv_obj.cpp (objects made, installed, removed, copied
** and destroyed), ruv_path.cpp (selection and paths), ruv_subnet.cpp
** (subnets: background map, grid, view), ruv_link.cpp (link consistency
** marks), ruv_state.cpp (progress bar, global state pointers),
** ruv_pstate.cpp (client states kept with the model, the project and
** sites and links).
*/
#ifndef RUV_INT_H
#define RUV_INT_H

#include <stdarg.h>
#include <stdint.h>

#include "kel.h"
#include "nt.h"
#include "obj.h"
#include "ruv.h"
#include "yarutl.h"

/* ------------------------------------------------------------------------
** Package texts of the error prints, by family
*/
inline constexpr const char *RuvC_Pkg = "Ruv Programmable Editor Interface Package";
inline constexpr const char *RuvC_Pkg_Object = "Ruv Programmable Editor Interface / Object Subpackage";
inline constexpr const char *RuvC_Pkg_Ext_Attr =
    "Ruv Programmable Editor Interface / Extended Attribute Subpackage";
inline constexpr const char *RuvC_Pkg_Link_Cons =
    "Ruv Programmable Editor Interface / Network Link Consistency Subpackage";
inline constexpr const char *RuvC_Pkg_Model = "Ruv Programmable Editor Interface / Model Subpackage";
inline constexpr const char *RuvC_Pkg_Network =
    "Ruv Programmable Editor Interface / Network Subpackage";
inline constexpr const char *RuvC_Pkg_Progress =
    "Ruv Programmable Editor Interface / Progress Bar Subpackage";
inline constexpr const char *RuvC_Pkg_Topo = "Ruv Programmable Editor Interface / Topology Subpackage";
inline constexpr const char *RuvC_Pkg_Global_State =
    "Ruv Programmatic Editor Interface / Global State Subpackage";

/* Every message of the interface goes through here: Kel_Error_Print with
** the severity (2 a tool's misuse, 3 memory and counts of a walk, 4
** internal conditions), the package text and up to three texts. */
void ruv_error(int severity, const char *package, const char *text1, const char *text2 = nullptr,
               const char *text3 = nullptr);
/* The number of messages printed so far (a walk kept for the next fetch
** must have printed none, since a walk made anew would print them again). */
extern unsigned long RuvI_Error_Count;
inline unsigned long ruv_error_count(void) { return RuvI_Error_Count; }

/* The invalid handles. */
inline RuvT_Obj_Handle ruv_obj_invalid(void) {
    return {nullptr, nullptr, RuvC_Model_None, RuvC_Obj_Type_Invalid};
}
inline RuvT_Model_Handle ruv_model_invalid(void) { return {nullptr, RuvC_Model_Invalid}; }
/* Ruv_Model_Invalid, for the interface's own use (no call). */
inline bool ruv_model_is_invalid(RuvT_Model_Handle h) { return h.mdl_type == RuvC_Model_Invalid; }
/* The handle names no object (Ruv_Obj_Invalid without the check of what
** it names), for handles the interface made itself. */
inline bool ruv_obj_names_none(RuvT_Obj_Handle h) {
    return h.obj_type == RuvC_Obj_Type_Invalid || h.obj_ptr == nullptr;
}
/* The model handle of an object handle's model pointer and type. */
inline RuvT_Model_Handle ruv_obj_model(RuvT_Obj_Handle h) { return {h.mdl_ptr, h.mdl_type}; }

/* ------------------------------------------------------------------------
** The frame (ruv_frame.cpp)
*/
/* 1 when the object is installed: its model type is not RuvC_Model_None
** and its model pointer is set, else 0. */
int ruv_obj_model_is_set(RuvT_Obj_Handle obj_hndl);
/* The tables of the type tree and the kind conversions, and the reports
** of a value outside them (each prints its message and gives 25).  The
** walks ask them once per object: the operations below are inline. */
extern const int RuvI_Obj_Type_Parent[26];
extern const int RuvI_Site_Type[6];
extern const int RuvI_Link_Type[4];
int ruv_obj_type_unknown(void);
int ruv_obj_nt_site_type_unknown(void);
int ruv_obj_nt_link_type_unknown(void);
/* The parent of an object type; 0 and values outside 0 to 25 are
** reported ("invalid ruv object handle type or metatype") and give 25. */
inline int ruv_obj_type_parent_get(int obj_type) {
    return obj_type >= 1 && obj_type <= RuvC_Obj_Type_Invalid ? RuvI_Obj_Type_Parent[obj_type]
                                                             : ruv_obj_type_unknown();
}
/* 1 when type is super_type or lies below it in the type tree, else 0.
** Every chain ends at the root: 25's parent is 0, and a value outside the
** tree is reported once and goes on as 25. */
inline int ruv_obj_type_is_a(int type, int super_type) {
    while (type != RuvC_Obj_Mtype_All && type != super_type) type = ruv_obj_type_parent_get(type);
    return type == super_type ? 1 : 0;
}
/* Interface type to the network model's site or link kind code, and to the
** annotation kind code; 0 after a message for any other type. */
int ruv_obj_to_nt_type_convert(int obj_type);
int ruv_obj_to_annot_type_convert(int obj_type);
/* Link and site kind codes to interface types; 25 after a message. */
inline int ruv_obj_nt_link_type_convert(int nt_link_type) {
    return nt_link_type >= 0 && nt_link_type < 4 ? RuvI_Link_Type[nt_link_type]
                                                 : ruv_obj_nt_link_type_unknown();
}
inline int ruv_obj_nt_site_type_convert(int nt_site_type) {
    return nt_site_type >= 0 && nt_site_type < 6 ? RuvI_Site_Type[nt_site_type]
                                                 : ruv_obj_nt_site_type_unknown();
}
/* The interface type of an annotation (a shape by its "shape" attribute);
** 0 after a message for an unknown kind or shape. */
int ruv_obj_annot_type_get(const AnnotT_Obj *annot);
/* The interface attribute type of an object library type code and back;
** 7 after a message for a code without one. */
int ruv_obj_attr_type_convert(int obj_attr_type);
int ruv_obj_to_attr_type_convert(int ruv_attr_type);
/* An outside library's status as a result: 1 gives 1, -1 gives 0, any
** other value is reported and gives 0. */
int ruv_kel_status_convert(int kel_status);
/* The attribute object of a handle (of the site, link or annotation; a
** compound or generic object is its own), null after a message for any
** other type, and quietly for a handle that names no object. */
ObjT_Object *ruv_obj_base_ptr_get(RuvT_Obj_Handle obj_hndl);
/* Gives the site, link or annotation the attribute object; a compound or
** generic object is left as it is. */
void ruv_obj_base_ptr_set(RuvT_Obj_Handle obj_hndl, ObjT_Object *obj_base);
/* The site record of the subnet that holds the object, or null (after a
** message for an object not installed, a generic object or another type;
** quietly for the top-level subnet). */
NtT_Site *ruv_obj_parent_ptr_get(RuvT_Obj_Handle obj_hndl);

/* Walk state: one per count or fetch call (or per walk kept between two
** fetches, ruv_walk.cpp). */
enum { RuvC_Iter_Unique = 1, RuvC_Iter_Type_Filter = 2 };
typedef struct RuvT_Iterator_State {
    int count;                /* objects accepted so far */
    int options;              /* RuvC_Iter_* */
    int bucket_count;         /* of the uniqueness table */
    KelT_Ll_Desc **buckets;   /* object addresses, each list made on first use */
    int out_of_sync_reported; /* "object counts out of sync" printed */
} RuvT_Iterator_State;

/* A new walk state, or null when memory runs out (quietly).  With unique
** objects a bucket count below 1 is reported and replaced by 1. */
RuvT_Iterator_State *ruv_iterator_state_create(int bucket_count, int options);
/* The uniqueness test of a walk with unique objects: 1 for an object not
** offered before (now noted), 0 for one that was, -1 when memory ran out
** ("Out of memory." printed). */
int ruv_iterator_unique_note(RuvT_Iterator_State *state, void *obj_ptr);
/* Called when a count finds itself out of step with its caller's. */
void ruv_iterator_out_of_sync(RuvT_Iterator_State *state);
/* Offers one candidate: 1 stops the walk (fetched, or memory ran out),
** 0 goes on.  A count passes index 0, no result place and a count place
** the caller set to 0; a fetch passes the index, a result place the caller
** set to the invalid handle, and no count place. */
inline int ruv_iterator_success_handler(RuvT_Iterator_State *state, void *obj_ptr, int obj_type,
                                        RuvT_Model_Handle mdl_hndl, int index, int type_to_find,
                                        RuvT_Obj_Handle *result, int *result_count) {
    if ((state->options & RuvC_Iter_Type_Filter) && !ruv_obj_type_is_a(obj_type, type_to_find))
        return 0;
    if (state->options & RuvC_Iter_Unique) {
        int noted = ruv_iterator_unique_note(state, obj_ptr);
        if (noted < 0) return 1;
        if (noted == 0) return 0;
    }
    if (result_count == nullptr) { /* fetching */
        if (state->count == index) {
            if (result) *result = {obj_ptr, mdl_hndl.mdl_ptr, mdl_hndl.mdl_type, obj_type};
            return 1;
        }
        state->count++;
        return 0;
    }
    if (*result_count != state->count && !state->out_of_sync_reported)
        ruv_iterator_out_of_sync(state);
    state->count++;
    *result_count = state->count;
    return 0;
}
/* Frees the bucket lists (not the objects), the bucket array and the state. */
void ruv_iterator_state_destroy(RuvT_Iterator_State *state);
/* 1 when an element of the list of RuvT_Obj_Handle * names the object. */
int ruv_list_contains_obj_hndl_referencing_obj(const KelT_Ll_Desc *list, const void *obj_ptr);
/* A new attribute definition of the object library type and the name, for
** an attribute a tool adds (flag word 27 less 2, properties flag 16), or
** null after a message. */
AttrT_Def *ruv_obj_attr_def_create(int obj_attr_type, const char *attr_name);

/* ------------------------------------------------------------------------
** Handles given out (ruv_hndl.cpp)
**
** A tool passes its handles back by value, with whatever bits it likes in
** them: every operation checks each object handle it is given before it
** reads what the handle names.  A handle is good when the interface gave
** its object out and the object is still alive, of the type the handle
** says (its kind read from the record) and held where the handle says:
**   - a site, link or annotation of a network model: the model's lists
**     hold it (the model's handle and model type Nt);
**   - an object the tool owns, with the model its handle was given with:
**     a site, link or annotation made, copied or taken out of the model (no
**     model), a compound attribute's value or a copy of an attribute
**     object, or a row of the tool's compound value.
** Handles of no object and those of the invalid type (or of a value
** outside the type tree) are not checked: the operations refuse them by
** their type, as they always did.
*/
/* 1 when the handle is good or not checked, else 0 after "invalid ruv
** object handle" (severity 2) under the package text. */
int ruv_hndl_check(RuvT_Obj_Handle h, const char *package);
/* The same, quietly. */
int ruv_hndl_good(RuvT_Obj_Handle h);
/* A site, link or annotation handed to the tool uninstalled (made or
** copied): the tool's from now on. */
void ruv_hndl_owned_note(RuvT_Obj_Handle h);
/* The object of the handle (given its model) was installed: no longer the
** tool's, its model's. */
void ruv_hndl_installed(RuvT_Obj_Handle h);
/* The object was taken out of the model: the tool's again. */
void ruv_hndl_uninstalled(RuvT_Obj_Handle h, NtT_Model *model);
/* A compound value (type Comp) or a copy of an attribute object (type
** Generic_Copy) handed to the tool, with its handle's model. */
void ruv_hndl_object_note(RuvT_Obj_Handle h);
/* A row handed out of the tool's compound value comp. */
void ruv_hndl_row_note(RuvT_Obj_Handle row, RuvT_Obj_Handle comp);
/* The tool's compound value may have changed its rows (an attribute of it
** read or changed): each row handed out before is looked for among its
** rows when next checked. */
void ruv_hndl_rows_changed(RuvT_Obj_Handle comp);
/* A compound value or copy destroyed: forgotten, with its rows.  (Sites,
** links and annotations are forgotten when freed, whoever frees them.) */
void ruv_hndl_forget(const void *obj);
/* A handle of the model was given out (the model being edited, the top
** subnet, the subnet shown): while it is the model being edited its set
** is made, so that its objects stay known after another model is edited. */
void ruv_hndl_model_given(NtT_Model *model);
/* Tests: forget everything handed out and every model's set. */
void ruv_hndl_clear(void);

/* ------------------------------------------------------------------------
** Walks kept between fetches (ruv_walk.cpp)
**
** Every count and fetch walks the model's lists from their heads.  A tool
** fetching indices 0 to n - 1 one by one would walk n times, so a fetch
** keeps its walk where it stopped: the next fetch of index + 1 with the
** same arguments resumes there, while nothing the walk reads has changed
** (the lists, by the model's change time and their lengths; the
** selection, by the selection stamp, for the walk of selected objects;
** attribute values, by the object library's store count, once the walk has
** passed an annotation, whose type is its "shape"), and only when the walk
** so far printed nothing.  Anything else
** walks anew, so a kept walk changes no result and no message.
*/
enum {
    RuvC_Walk_Selected = 0,
    RuvC_Walk_Object = 1,
    RuvC_Walk_Subnet_Child = 2,
    RuvC_Walk_Assoc = 3,
    RuvC_Walk_Connect = 4
};

/* What a walk was asked. */
typedef struct RuvT_Walk_Key {
    int kind;          /* RuvC_Walk_* */
    RuvT_Obj_Handle a; /* the parent, reference or source; a model handle's fields in a */
    RuvT_Obj_Handle b; /* the destination of a connection walk */
    int type;          /* the type to find */
    int dir;           /* the direction of an association walk */
} RuvT_Walk_Key;

/* A walk: where it stands and its state.  phase is the list walked (0
** sites, 1 links, 2 annotations, 3 done), pos the position in it; the
** association walk of a site walks the links (pos) and, after a link it
** offered, the link's reach list (reach, its entry sub; -1 the link
** itself), that of a link only the reach list (sub). */
typedef struct RuvT_Walk {
    RuvT_Walk_Key key;
    NtT_Model *model;
    int phase;
    int pos;
    int sub;
    KelT_Ll_Desc *reach; /* owned: a reach list (ruv_topo_objs_which_link_goes_dir) */
    RuvT_Iterator_State *state;
    /* Kept between two fetches: the index fetched, what it returned, and
    ** the stamps of what the walk read. */
    int index;
    const void *at;
    int counts[3];
    double dirty_time;
    unsigned long selection_serial;
    unsigned long store_count;
    unsigned long errors; /* ruv_error_count when it began */
} RuvT_Walk;

/* A walk at the head, with a new state of the bucket count and options;
** null when memory runs out (the caller says so). */
RuvT_Walk *ruv_walk_new(const RuvT_Walk_Key *key, NtT_Model *model, int bucket_count, int options);
/* The walk for a fetch of index: the walk kept by the fetch of index - 1
** of the same key while it is current (it stands after the object that
** fetch returned, its state counting that one), else a new one as
** ruv_walk_new makes it. */
RuvT_Walk *ruv_walk_fetch_begin(const RuvT_Walk_Key *key, NtT_Model *model, int index,
                                int bucket_count, int options);
/* Ends a fetch of index: a walk that stopped on its object (stopped) and
** printed nothing is kept for the next index; any other is freed. */
void ruv_walk_fetch_end(RuvT_Walk *walk, int index, bool stopped);
void ruv_walk_free(RuvT_Walk *walk);

/* The walks kept, the most recent first (ruv_walk.cpp), and the number of
** fetches that resumed one. */
enum { RuvC_Walks_Kept = 8 };
extern RuvT_Walk *RuvI_Walks_Kept[RuvC_Walks_Kept];
extern unsigned long RuvI_Walk_Resumes;

/* The short way of a fetch in order
**
** A tool fetching the indices of a walk in order asks each time for the
** object after the one the walk stands at.  When the walk of the last
** fetch is that walk and resumes, and the next object it accepts lies in
** the sites' or the links' list with a kind code of the tables (nothing to
** report on the way), the fetch is answered here without the whole way
** through the general walk: the same object, the walk standing at it as a
** fetch of the whole way would leave it.  Anything else (annotations, a
** list's end, a kind that would be reported) goes the whole way, from
** where this left the walk.  It is inline: a fetch in order costs little
** more than the call a tool makes. */

/* Whether the record of a phase (0 sites, 1 links) is a candidate of the
** walk (the kinds of walk this way takes), and its type into *type; -1
** when it must go the whole way (its kind code would be reported). */
inline int ruv_walk_fast_candidate(const RuvT_Walk *w, int phase, const void *rec, int *type) {
    int code = phase == 0 ? static_cast<const NtT_Site *>(rec)->type
                          : static_cast<const NtT_Link *>(rec)->type;
    if (code < 0 || code >= (phase == 0 ? 6 : 4)) return -1;
    switch (w->key.kind) {
    case RuvC_Walk_Selected:
        if (!(phase == 0 ? static_cast<const NtT_Site *>(rec)->selected
                         : static_cast<const NtT_Link *>(rec)->selected))
            return 0;
        break;
    case RuvC_Walk_Subnet_Child: {
        const void *parent = phase == 0 ? static_cast<const NtT_Site *>(rec)->parent
                                        : static_cast<const NtT_Link *>(rec)->parent;
        if (parent != w->key.a.obj_ptr) return 0;
        break;
    }
    default: break;
    }
    *type = phase == 0 ? RuvI_Site_Type[code] : RuvI_Link_Type[code];
    return 1;
}

/* The short way of a fetch of a walk over a model (the whole model, the
** selected objects) before anything else: it reads only what it was given
** and reports nothing, so it takes no frame of the function stack; 1 with
** the object in *result, 0 when the fetch takes its usual way. */
inline int ruv_walk_model_fast_fetch(int kind, RuvT_Model_Handle mdl, int type, int index,
                                     RuvT_Obj_Handle *result);

/* The short way of the walks of selected objects, of the whole model and
** of a subnet's children, given the walk's kind, its subnet (null for the
** others), model and type: 1 with the object in *result when the walk of
** the last fetch was this one and its next object lies in the sites' or
** links' list, the walk left standing at it; 0 when the fetch must take
** the whole way (which resumes from where this left the walk). */
inline int ruv_walk_fast_fetch(int kind, const void *parent, RuvT_Model_Handle mdl, int type,
                               NtT_Model *model, int index, RuvT_Obj_Handle *result) {
    /* How many records ahead of a fetch in order their reads are started. */
    constexpr int kAhead = 16;
    RuvT_Walk *w = RuvI_Walks_Kept[0];
    /* The kinds this way takes differ in their kind, the model, the parent
    ** (of a subnet's children) and the type only; they read no attribute in
    ** the sites' and links' lists. */
    if (w == nullptr || index != w->index + 1 || index <= 0 || w->phase > 1 ||
        w->key.kind != kind || w->key.type != type || w->model != model ||
        w->key.a.obj_ptr != parent || w->key.a.mdl_ptr != mdl.mdl_ptr ||
        w->key.a.mdl_type != mdl.mdl_type || w->dirty_time != model->dirty_time ||
        (kind == RuvC_Walk_Selected && w->selection_serial != nt_selection_serial()))
        return 0;
    /* Only the list walked must be as long: a change of another moves no
    ** object of this one, and the whole way, which takes over at this
    ** list's end, compares them all with what the walk read. */
    const KelT_Ll_Desc *list = w->phase == 0 ? model->site_list : model->link_list;
    if (list == nullptr || w->counts[w->phase] != list->count || w->pos >= list->count) return 0;
    /* The walk of selected objects takes every type (it has no filter). */
    bool any = type == RuvC_Obj_Mtype_All || (w->state->options & RuvC_Iter_Type_Filter) == 0;
    for (int pos = w->pos + 1; pos < list->count; pos++) {
        void *rec = list->items[pos];
        int t = 0, c = ruv_walk_fast_candidate(w, w->phase, rec, &t);
        if (c < 0) return 0; /* the whole way, from the object before this one */
        if (c == 0 || (!any && t != type && !ruv_obj_type_is_a(t, type))) {
            w->pos = pos; /* passed over, as the whole way would */
            w->at = rec;
            w->index = index - 1;
            continue;
        }
        /* The state's count is not kept here: a walk that resumes the whole
        ** way sets it from the index (ruv_walk_fetch_begin). */
        w->pos = pos;
        w->at = rec;
        w->index = index;
        *result = {rec, mdl.mdl_ptr, mdl.mdl_type, t};
        RuvI_Walk_Resumes++;
        /* The records a few fetches ahead are asked for now, so that their
        ** reads overlap the fetches between (a hint, read nothing). */
        if (pos + kAhead < list->count) __builtin_prefetch(list->items[pos + kAhead]);
        return 1;
    }
    return 0;
}

inline int ruv_walk_model_fast_fetch(int kind, RuvT_Model_Handle mdl, int type, int index,
                                     RuvT_Obj_Handle *result) {
    if (mdl.mdl_type != RuvC_Model_Nt || mdl.mdl_ptr == nullptr) return 0;
    return ruv_walk_fast_fetch(kind, nullptr, mdl, type, static_cast<NtT_Model *>(mdl.mdl_ptr),
                               index, result);
}
/* Tests: forget every kept walk; keep none while off (1 on, 0 off, the
** setting before is returned); the number of fetches that resumed. */
void ruv_walk_cache_clear(void);
int ruv_walk_cache_set(int on);
unsigned long ruv_walk_resumes(void);

/* The list of a phase of a model (null for a model without one). */
KelT_Ll_Desc *ruv_walk_list(const NtT_Model *model, int phase);

/* ------------------------------------------------------------------------
** Model handles (ruv_model.cpp)
*/
/* Marks the network model changed (not saved, not backed up). */
void ruv_model_not_saved(RuvT_Model_Handle mdl_hndl);
/* The walk of the selected objects behind the count and the fetch. */
void ruv_model_selected_iterator_helper(RuvT_Model_Handle mdl_hndl, int index,
                                        RuvT_Obj_Handle *result, int *count);

/* ------------------------------------------------------------------------
** Topology (ruv_topo.cpp)
*/
/* The objects a link reaches in a direction: a new list of new
** RuvT_Obj_Handle records, the caller's (ruv_topo_reach_list_destroy). */
KelT_Ll_Desc *ruv_topo_objs_which_link_goes_dir(const NtT_Link *link, int dir,
                                                RuvT_Model_Handle mdl_hndl);
void ruv_topo_reach_list_destroy(KelT_Ll_Desc *list);
/* 1 when the link goes in the direction to the object, else 0. */
int ruv_topo_link_goes_dir_obj(const NtT_Link *link, int dir, const void *obj_ptr,
                               RuvT_Model_Handle mdl_hndl);
/* The other direction; In after a message for an unknown one. */
int ruv_topo_dir_opposite_get(int dir);
/* Ruv_Topo_Parent_Get for a handle the interface checked or made itself. */
RuvT_Obj_Handle ruv_topo_parent_of(RuvT_Obj_Handle child_obj_hndl);

/* ------------------------------------------------------------------------
** Object attributes (ruv_attr.cpp)
*/
/* Made by every attribute operation: refuses the invalid type (a
** message, 0), refreshes a site or a link for every attribute name but
** "model" and "name"; 1. */
int ruv_obj_for_attr_op_prepare(RuvT_Obj_Handle obj_hndl, const char *attr_name);
/* Refreshes the attributes of a site or a link. */
void ruv_obj_attr_update(RuvT_Obj_Handle obj_hndl);
/* Ruv_Obj_Attr_Set and the read of "name" for a handle the caller has
** checked already (ruv_obj_for_attr_op_prepare or ruv_hndl_check): the
** same value stored, the same marks, without checking it again. */
int ruv_obj_attr_checked_set_va(RuvT_Obj_Handle obj_hndl, const char *attr_name, va_list args);
int ruv_obj_attr_checked_set(RuvT_Obj_Handle obj_hndl, const char *attr_name, ...);
int ruv_obj_checked_name_get(RuvT_Obj_Handle obj_hndl, char *name);

/* ------------------------------------------------------------------------
** Drawing and the shown subnet (ruv_draw.cpp)
*/
/* The model's work-area origin, as the drawings take it. */
HuxT_Point ruv_model_origin(const NtT_Model *model);
/* 1 when the object can be seen in the editor window: it is the subnet
** shown or lies directly in it, in the model being edited; else 0. */
int ruv_obj_visible(RuvT_Obj_Handle obj_hndl);
/* Draws a visible object in exclusive-or mode (a second drawing takes it
** away again); an object not visible is not drawn. */
void ruv_obj_draw(RuvT_Obj_Handle obj_hndl);

/* ------------------------------------------------------------------------
** Objects: creation, names, installation, removal (ruv_obj.cpp)
*/
/* New records of an interface type that no model holds, or null after a
** message. */
NtT_Site *ruv_site_create(int obj_type);
NtT_Link *ruv_link_create(int obj_type);
AnnotT_Obj *ruv_annot_create(int obj_type);
/* Adds a site or an annotation to the parent subnet's model: 1, or 0
** (after a message) when it was not added. */
int ruv_obj_site_install(RuvT_Obj_Handle obj_hndl, RuvT_Obj_Handle parent_hndl);
int ruv_obj_annot_install(RuvT_Obj_Handle obj_hndl, RuvT_Obj_Handle parent_hndl);
/* Gives the object a new name in the parent subnet: a site or a bus its
** kind's template and index, a link between two objects its ends' names
** (numbered from 2 when taken), an annotation the annotation library's. */
void ruv_obj_unique_name_assign(RuvT_Obj_Handle obj_hndl, RuvT_Obj_Handle parent_hndl);
void ruv_obj_nt_site_new_name(RuvT_Obj_Handle obj_hndl, RuvT_Obj_Handle parent_hndl);
void ruv_obj_nt_link_new_name(RuvT_Obj_Handle obj_hndl, RuvT_Obj_Handle parent_hndl);
void ruv_obj_nt_annot_new_name(RuvT_Obj_Handle obj_hndl, RuvT_Obj_Handle parent_hndl);
/* The index to name a new object with in the parent subnet (options: 1 a
** site, 2 a link named after its ends, whose template is the base name). */
int ruv_obj_nt_object_new_name_index(const char *tmpl, int kind, NtT_Model *model,
                                     const NtT_Site *parent, int options);
/* r rounded to one significant digit (370 gives 400, 0.037 gives 0.04);
** 0 and values that are not finite are returned as they are. */
double ruv_one_digit_round(double r);
/* Destroys everything directly in the subnet (links, sites, annotations;
** nested subnets empty themselves); anything but a subnet is left alone. */
void ruv_obj_subnet_clear(RuvT_Obj_Handle subnet_hndl);
/* Ruv_Obj_Uninstall and Ruv_Obj_Destroy for a handle the interface checked
** or made from the model's lists itself; for_free: the object is freed
** next, so it is not noted as the tool's. */
void ruv_obj_uninstall_core(RuvT_Obj_Handle *obj_hndl_ptr, bool for_free);
void ruv_obj_destroy_core(RuvT_Obj_Handle obj_hndl);

/* ------------------------------------------------------------------------
** Selection and paths (ruv_path.cpp)
*/
/* Takes each tap of an installed bus to the nearest point of its path. */
void ruv_obj_connected_taps_update(RuvT_Obj_Handle bus_hndl);
/* The nearest point of the path (NtT_Coord records) to (x, y) and the
** index of its segment; nothing written for a path of fewer than two
** points.  Of equally near segments, the first. */
void ruv_obj_minimize_dist_from_point_to_path(double x, double y, const KelT_Ll_Desc *path,
                                              double *contact_x, double *contact_y, int *seg);
/* The points of segment seg of the path: 1, or 0 when it has none such. */
int ruv_obj_path_seg_get(const KelT_Ll_Desc *path, int seg, double *start_x, double *start_y,
                         double *end_x, double *end_y);
/* The distance from P to the segment S-E, its nearest point written (S
** for a segment of length zero). */
double dist_from_seg_to_point_get(double sx, double sy, double ex, double ey, double px,
                                  double py, double *near_x, double *near_y);

/* ------------------------------------------------------------------------
** Client states (ruv_pstate.cpp)
*/
/* The project editor's operations the project's client states go through
** (its pj_tool_global_project_get, Pj_Client_State_Store, _Access, _Fetch
** and pj_tool_unsave, of the same types): found by name in the process,
** where the project editor is loaded while a project window is open; a
** missing one means no active project. */
typedef struct RuvT_Project_Ops {
    PjT_Project *(*project_get)(void);
    int (*store)(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr, void *client_state_ptr);
    void *(*access)(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr);
    void *(*fetch)(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr);
    void (*unsave)(void);
} RuvT_Project_Ops;
/* Tests: these operations in place of those found by name (null: by name
** again). */
void ruv_pstate_project_ops_set(const RuvT_Project_Ops *ops);

/* ------------------------------------------------------------------------
** Progress bar and global state pointers (ruv_state.cpp)
*/
/* The registered names in the registry's order: their number, the first
** max of them written to names. */
int ruv_state_pointer_names(const char **names, int max);

#endif /* RUV_INT_H */
