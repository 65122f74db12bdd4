/*
** This is the topology subpackage of the external-tool interface: the
** top-level subnet and the parent of an object, the children of a subnet
** and the rows of a compound attribute's value (by index and by name),
** every object of the model by type, the associations of a site or a link
** and the connections from one node to another.  Every operation reads
** the model and changes nothing.
*/
#include <cstring>

#include "ruv_int.h"

namespace {

void topo_error(const char *text) { ruv_error(2, RuvC_Pkg_Topo, text); }

// Internal site types and interface types are separate numberings. Handles given out here carry
// the interface type, so a raw `type` field has to pass through this conversion, or through
// link_type, before it goes into a handle.
int site_type(const NtT_Site *s) { return ruv_obj_nt_site_type_convert(s->type); }
int link_type(const NtT_Link *l) { return ruv_obj_nt_link_type_convert(l->type); }

/* The interface type of the record of a phase (0 site, 1 link, 2 annotation). */
int type_of(int phase, const void *rec) {
    // The phase numbers are the order in which the lists are walked, and they also index the table
    // in phase_wanted. A change to the numbering has to be made in type_of, phase_wanted, child_of
    // and subnet_child_get_by_name together.
    switch (phase) {
    case 0: return site_type(static_cast<const NtT_Site *>(rec));
    case 1: return link_type(static_cast<const NtT_Link *>(rec));
    default: return ruv_obj_annot_type_get(static_cast<const AnnotT_Obj *>(rec));
    }
}

/* Whether the walk of a type looks at the records of a phase at all. */
bool phase_wanted(int phase, int type) {
    // The table is indexed by phase, so a phase outside 0 to 2 must not get here; the loops that
    // call this stop before 3. A refusal spares the walk a look at each record of a list that can
    // hold nothing of the type asked for.
    static const int kMtype[3] = {RuvC_Obj_Mtype_Site, RuvC_Obj_Mtype_Link, RuvC_Obj_Mtype_Annot};
    return type == RuvC_Obj_Mtype_All || ruv_obj_type_is_a(type, kMtype[phase]);
}

/* Whether the record of a phase lies directly in the subnet. */
bool child_of(int phase, const void *rec, const NtT_Site *parent) {
    // Sites and links point at the subnet they lie in, whereas an annotation holds the subnet's
    // id. The test is for direct children: a site two levels down has another parent and does not
    // match.
    switch (phase) {
    case 0: return static_cast<const NtT_Site *>(rec)->parent == parent;
    case 1: return static_cast<const NtT_Link *>(rec)->parent == parent;
    default: return static_cast<const AnnotT_Obj *>(rec)->id == parent->id;
    }
}

/* The network model a handle's model names, or null. */
NtT_Model *nt_model(RuvT_Model_Handle m) {
    // Null stands both for a model of another type and for a handle with a null model pointer.
    // Callers that want a message for the wrong type test `mdl_type` themselves and treat null as
    // nothing to find.
    return m.mdl_type == RuvC_Model_Nt ? static_cast<NtT_Model *>(m.mdl_ptr) : nullptr;
}

/* The lists of sites, links and annotations from where the walk stands:
** each record a phase wants, that lies in parent (when given), offered with
** its type; true when a fetch stopped on one. */
bool lists_walk(RuvT_Walk *w, RuvT_Model_Handle mdl, const NtT_Site *parent, int type, int index,
                RuvT_Obj_Handle *result, int *count) {
    // Phase and position live in the walk, not in local variables, so a kept walk goes on where it
    // stood. The position returns to 0 only on moving to the next list. A walk already at phase 3
    // has nothing left, and the loop does not run.
    for (; w->phase < 3; w->phase++, w->pos = 0) {
        const KelT_Ll_Desc *list = ruv_walk_list(w->model, w->phase);
        // The `continue` still runs the loop's own step, so an unwanted list is passed over with
        // the position set back to 0 for the next one.
        if (!phase_wanted(w->phase, type)) continue;
        for (; list && w->pos < list->count; w->pos++) {
            void *rec = list->items[w->pos];
            // With no parent given, as in a walk over the whole model, the test is skipped and
            // each record of a wanted list is offered.
            if (parent && !child_of(w->phase, rec, parent)) continue;
            if (ruv_iterator_success_handler(w->state, rec, type_of(w->phase, rec), mdl, index,
                                             type, result, count))
                return true;
        }
    }
    // The walk now stands at phase 3, past the annotations. A true return instead leaves phase and
    // position on the record that ended the search.
    return false;
}

/* A walk of the key for a count (new) or a fetch (perhaps kept); null
** after "out of memory". */
RuvT_Walk *walk_begin(const RuvT_Walk_Key &key, NtT_Model *model, int index, int *count,
                      int buckets, int options) {
    // The count pointer chooses the mode throughout these helpers. A count starts from a new walk,
    // since it must see the lists from the beginning; a fetch may take up an earlier walk with the
    // same key. Whatever is returned here must be handed to walk_end.
    RuvT_Walk *w = count ? ruv_walk_new(&key, model, buckets, options)
                         : ruv_walk_fetch_begin(&key, model, index, buckets, options);
    // The message is given here, so callers just return on null. Their count or result then keeps
    // the value the exported operation gave it: 0 or the invalid handle.
    if (w == nullptr) topo_error("out of memory");
    return w;
}

// The counterpart of walk_begin. A count's walk is freed at once, while a fetch's walk is handed
// over with its index and whether it stopped on a record, so it can serve a later fetch. The walk
// must not be touched after this call.
void walk_end(RuvT_Walk *w, int index, int *count, bool stopped) {
    if (count) ruv_walk_free(w);
    else ruv_walk_fetch_end(w, index, stopped);
}

// A key states the whole question except the index, so fetches of index 0, 1, 2 of one question
// share a key and can share a walk. A kind that has no second object passes the invalid handle,
// and one that has no direction passes 0.
RuvT_Walk_Key key_of(int kind, RuvT_Obj_Handle a, RuvT_Obj_Handle b, int type, int dir) {
    return {kind, a, b, type, dir};
}

/* The model handle of a walk over a model, as a key's first handle. */
RuvT_Obj_Handle model_as_handle(RuvT_Model_Handle m) { return {nullptr, m.mdl_ptr, m.mdl_type, 0}; }

/* ========================================================================
** Children
*/
void subnet_child_iterator_helper(RuvT_Obj_Handle parent, int type, int index,
                                  RuvT_Obj_Handle *result, int *count) {
    if (!ruv_obj_type_is_a(parent.obj_type, RuvC_Obj_Mtype_Subnet)) {
        topo_error("invalid ruv object handle type");
        return;
    }
    // A subnet handle without a usable model or object gives no children and no message; the count
    // or result is left as the caller set it.
    NtT_Model *model = nt_model(ruv_obj_model(parent));
    if (model == nullptr || parent.obj_ptr == nullptr) return;
    // A fetch is first tried without setting up a walk. A true answer means the result has been
    // dealt with, so nothing is left to begin or end. A count always takes the full walk below.
    if (!count && ruv_walk_fast_fetch(RuvC_Walk_Subnet_Child, parent.obj_ptr, ruv_obj_model(parent),
                                      type, model, index, result))
        return;
    RuvT_Walk *w = walk_begin(key_of(RuvC_Walk_Subnet_Child, parent, ruv_obj_invalid(), type, 0),
                              model, index, count, 0, RuvC_Iter_Type_Filter);
    if (w == nullptr) return;
    // Passing the parent is what limits the walk to direct children. The whole-model walk uses the
    // same function with a null parent.
    bool stopped = lists_walk(w, ruv_obj_model(parent), static_cast<NtT_Site *>(parent.obj_ptr),
                              type, index, result, count);
    walk_end(w, index, count, stopped);
}

/* The rows of a compound object's "list", when its definition lets them
** be read; null otherwise (quietly). */
KelT_Ll_Desc *comp_rows(RuvT_Obj_Handle parent) {
    // The list returned is the attribute's own, not a copy: callers read it and must neither free
    // it nor change it.
    ObjT_Attr *list = nullptr;
    auto *comp = static_cast<ObjT_Object *>(parent.obj_ptr);
    if (comp == nullptr || obj_attr_obtain_by_name(comp, "list", &list) == -1 || list == nullptr)
        return nullptr;
    AttrT_Def *def = list->def;
    if (def != nullptr && def->props != nullptr)
        obj_value_assign_status_modify(&def->props->value, 0, 8);
    // The override works once. It is cleared as it is used, so whoever sets it gets one read past
    // the permission flag, and the next call is judged by the definition's flags again. Without
    // the override, bit 0 of those flags must be set.
    if (ObjI_Attr_Perm_Override) {
        ObjI_Attr_Perm_Override = 0;
    } else if (!(obj_attr_def_flags_get(def) & 1)) {
        return nullptr;
    }
    return list->value.rows;
}

// The type is checked for being one of four accepted values, but it selects nothing: rows are
// counted and fetched alike for each of them. An unaccepted type gives a message and no rows.
bool comp_child_type_ok(int type) {
    if (type == RuvC_Obj_Mtype_All || type == RuvC_Obj_Mtype_Generic ||
        type == RuvC_Obj_Type_Generic_Copy || type == RuvC_Obj_Type_Comp_Child)
        return true;
    topo_error("invalid child object type");
    return false;
}

void comp_attr_child_iterator_helper(RuvT_Obj_Handle parent, int type, int index,
                                     RuvT_Obj_Handle *result, int *count) {
    if (parent.obj_type != RuvC_Obj_Type_Comp) {
        topo_error("invalid ruv object handle type");
        return;
    }
    if (!comp_child_type_ok(type)) return;
    // Rows need no walk, because the list can be indexed directly. With 3 rows a count gives 3 and
    // indexes 0 to 2 give a row; index 3 leaves the result as the invalid handle that
    // Ruv_Topo_Child_Get put there. Negative indexes were turned away in child_iterator_helper.
    KelT_Ll_Desc *rows = comp_rows(parent);
    if (rows == nullptr) return;
    if (count) {
        *count = rows->count; /* whatever accepted type was asked */
    } else if (index < rows->count) {
        *result = {rows->items[index], parent.mdl_ptr, parent.mdl_type, RuvC_Obj_Type_Comp_Child};
        // The row's handle holds the row and the model but not the compound object it belongs to,
        // so that link is noted separately, from the parent handle at hand here.
        ruv_hndl_row_note(*result, parent);
    }
}

void child_iterator_helper(RuvT_Obj_Handle parent, int type, int index, RuvT_Obj_Handle *result,
                           int *count) {
    // Callers pass either a result or a count, never both. The index matters just for a result; a
    // count passes 0 for it. A negative index is answered quietly with the untouched result.
    if (result && index < 0) return;
    if (ruv_obj_type_is_a(parent.obj_type, RuvC_Obj_Mtype_Subnet)) {
        // A subnet that is in no model has no lists to search, so it quietly has no children. The
        // test applies to subnets alone: the rows of a compound object can be read without a
        // model.
        if (!ruv_obj_model_is_set(parent)) return;
        if (parent.mdl_type != RuvC_Model_Nt) {
            topo_error("invalid ruv model handle type");
            return;
        }
        subnet_child_iterator_helper(parent, type, index, result, count);
    } else if (parent.obj_type == RuvC_Obj_Type_Comp) {
        comp_attr_child_iterator_helper(parent, type, index, result, count);
    } else {
        topo_error("invalid ruv object handle type");
    }
}

/* The "name" of an attribute object into name (512 bytes): 1 when read. */
int name_read(ObjT_Object *obj, char *name) {
    return obj_attr_get(nullptr, obj, "name", name);
}

// Looks through sites, then links, then annotations, and returns the first child whose type and
// name both fit. A site therefore wins over a link of the same name when the type asked for allows
// both. No walk is kept, so each call starts from the beginning.
RuvT_Obj_Handle subnet_child_get_by_name(RuvT_Obj_Handle parent, int type, const char *wanted) {
    if (!ruv_obj_type_is_a(parent.obj_type, RuvC_Obj_Mtype_Subnet)) {
        topo_error("invalid ruv object handle type");
        return ruv_obj_invalid();
    }
    NtT_Model *model = nt_model(ruv_obj_model(parent));
    auto *subnet = static_cast<const NtT_Site *>(parent.obj_ptr);
    if (model == nullptr || subnet == nullptr) return ruv_obj_invalid();
    char name[OBJC_TEXT_SIZE];
    for (int phase = 0; phase < 3; phase++) {
        const KelT_Ll_Desc *list = ruv_walk_list(model, phase);
        if (!phase_wanted(phase, type)) continue;
        for (int i = 0; list && i < list->count; i++) {
            void *rec = list->items[i];
            if (!child_of(phase, rec, subnet)) continue;
            int t = type_of(phase, rec);
            // phase_wanted chose whole lists only. This test narrows a list to the type asked for,
            // a job the success handler does for the index-based walks.
            if (!ruv_obj_type_is_a(t, type)) continue;
            ObjT_Object *attrs = phase == 0   ? static_cast<NtT_Site *>(rec)->attr_obj
                                 : phase == 1 ? static_cast<NtT_Link *>(rec)->attr_obj
                                              : static_cast<AnnotT_Obj *>(rec)->objptr;
            // A child of the right type whose name cannot be read ends the whole search with the
            // invalid handle; the children after it are not tried.
            if (name_read(attrs, name) != 1) return ruv_obj_invalid();
            // The handle carries the child's own type, not the perhaps broader type the caller
            // asked for.
            if (Kel_String_Equal(name, wanted)) return {rec, parent.mdl_ptr, parent.mdl_type, t};
        }
    }
    return ruv_obj_invalid();
}

RuvT_Obj_Handle comp_attr_child_get_by_name(RuvT_Obj_Handle parent, int type, const char *wanted) {
    if (parent.obj_type != RuvC_Obj_Type_Comp) {
        topo_error("invalid ruv object handle type");
        return ruv_obj_invalid();
    }
    if (!comp_child_type_ok(type)) return ruv_obj_invalid();
    KelT_Ll_Desc *rows = comp_rows(parent);
    if (rows == nullptr) return ruv_obj_invalid();
    char name[OBJC_TEXT_SIZE];
    void *found = nullptr; /* the last row so named */
    // The loop runs to the end even after a match, so a later row replaces an earlier one. For
    // rows named "a", "b", "a", asking for "a" gives the third, whereas subnet_child_get_by_name
    // would give the first of equal names.
    for (int i = 0; i < rows->count; i++) {
        auto *row = static_cast<ObjT_Object *>(rows->items[i]);
        if (name_read(row, name) == -1) return ruv_obj_invalid();
        if (Kel_String_Equal(name, wanted)) found = row;
    }
    if (found == nullptr) return ruv_obj_invalid();
    RuvT_Obj_Handle row{found, parent.mdl_ptr, parent.mdl_type, RuvC_Obj_Type_Comp_Child};
    ruv_hndl_row_note(row, parent);
    return row;
}

/* ========================================================================
** The whole model
*/
void object_iterator_helper(RuvT_Model_Handle mdl, int type, int index, RuvT_Obj_Handle *result,
                            int *count) {
    if (mdl.mdl_type != RuvC_Model_Nt) {
        topo_error("model type not supported");
        return;
    }
    NtT_Model *model = nt_model(mdl);
    if (model == nullptr) return;
    // A whole-model walk has no parent object, hence the null pointer. As with children, the
    // shortcut is for fetches and a count goes on to the walk.
    if (!count && ruv_walk_fast_fetch(RuvC_Walk_Object, nullptr, mdl, type, model, index, result))
        return;
    RuvT_Walk *w = walk_begin(key_of(RuvC_Walk_Object, model_as_handle(mdl), ruv_obj_invalid(),
                                     type, 0),
                              model, index, count, 0, RuvC_Iter_Type_Filter);
    if (w == nullptr) return;
    bool stopped = lists_walk(w, mdl, nullptr, type, index, result, count);
    walk_end(w, index, count, stopped);
}

/* ========================================================================
** Associations and connections
*/
void reach_add(KelT_Ll_Desc *list, void *obj, int type, RuvT_Model_Handle mdl) {
    if (obj == nullptr) return; /* an end without its object reaches nothing */
    // Each entry is a handle on the heap that belongs to the list once it is inserted;
    // ruv_topo_reach_list_destroy frees it. If the insertion fails nobody else holds the entry, so
    // it is freed here.
    auto *h = static_cast<RuvT_Obj_Handle *>(Kel_Alloc_Memory(sizeof(RuvT_Obj_Handle)));
    if (h == nullptr) return; /* out of memory: the entry is left out */
    *h = {obj, mdl.mdl_ptr, mdl.mdl_type, type};
    if (Kel_Ll_Insert_Head(list, h) != 1) Kel_Free_Memory(h);
}

/* Whether the link at hand reaches the object in a direction; the reach
** lists are made and freed for the question. */
bool goes(const NtT_Link *link, int dir, const void *obj, RuvT_Model_Handle mdl) {
    return ruv_topo_link_goes_dir_obj(link, dir, obj, mdl) == 1;
}

// Clearing the pointer matters as much as freeing the list: a null `reach` is what tells
// assoc_iterator_helper to build the list for the next link. It may be called when no list was
// built, since the destroy function accepts null.
void drop_reach(RuvT_Walk *w) {
    ruv_topo_reach_list_destroy(w->reach);
    w->reach = nullptr;
}

/* Offers the entries of the walk's reach list from its entry sub. */
bool reach_walk(RuvT_Walk *w, RuvT_Model_Handle mdl, int type, int index, RuvT_Obj_Handle *result,
                int *count) {
    // Starts at the entry the walk stands on, so `sub` must already be 0 or more. On a stop it
    // stays at that entry; a missing or used-up list gives false.
    for (; w->reach && w->sub < w->reach->count; w->sub++) {
        auto *e = static_cast<RuvT_Obj_Handle *>(w->reach->items[w->sub]);
        if (ruv_iterator_success_handler(w->state, e->obj_ptr, e->obj_type, mdl, index, type, result,
                                         count))
            return true;
    }
    return false;
}

/* Whether the model of an association's reference or of a connection's
** source is a network model (a message when it is not). */
bool network_of(RuvT_Model_Handle mdl) {
    if (ruv_model_is_invalid(mdl)) {
        topo_error("invalid model handle");
        return false;
    }
    if (mdl.mdl_type != RuvC_Model_Nt) {
        topo_error("ruv model handle type not supported");
        return false;
    }
    return true;
}

void assoc_iterator_helper(RuvT_Obj_Handle ref, int dir, int type, int index,
                           RuvT_Obj_Handle *result, int *count) {
    if (result && index < 0) return;
    RuvT_Model_Handle mdl = ruv_obj_model(ref);
    if (!network_of(mdl)) return;
    // Checked before a walk is begun, so the call for the opposite direction further down gets one
    // of the two values it knows.
    if (dir != RuvC_Topo_Assoc_Dir_In && dir != RuvC_Topo_Assoc_Dir_Out) {
        topo_error("invalid assoc. direction");
        return;
    }
    NtT_Model *model = nt_model(mdl);
    if (model == nullptr || ref.obj_ptr == nullptr) return;
    // Uniqueness is asked for here alone, because several links can lead to the same object: with
    // two links between A and B, B turns up in both reach lists but should count once.
    RuvT_Walk *w = walk_begin(key_of(RuvC_Walk_Assoc, ref, ruv_obj_invalid(), type, dir), model,
                              index, count, 50, RuvC_Iter_Unique | RuvC_Iter_Type_Filter);
    if (w == nullptr) return;
    // A link is matched against the reference in the asked direction, and its far side is read in
    // the opposite one. For a simplex link from A to B, reference A and direction out, the out
    // list holds A, so the link qualifies; the in list then yields B.
    int opposite = ruv_topo_dir_opposite_get(dir);
    bool stopped = false;
    if (ruv_obj_type_is_a(ref.obj_type, RuvC_Obj_Mtype_Site)) {
        const KelT_Ll_Desc *links = model->link_list;
        w->phase = 1;
        // `sub` is -1 while the link itself is still to be tried, and 0 or more once its reach
        // list is being offered. The loop's step resets it and drops the list, so no link sees the
        // entries of the one before. A `break` skips that step and leaves position, `sub` and list
        // in place for a later fetch.
        for (; links && w->pos < links->count; w->pos++, w->sub = -1, drop_reach(w)) {
            auto *link = static_cast<NtT_Link *>(links->items[w->pos]);
            // A walk taken up inside a reach list has had its link tested and offered already.
            // Doing so again would be wasted work, so it goes straight on to the entries.
            if (w->sub < 0) {
                if (!goes(link, dir, ref.obj_ptr, mdl)) continue;
                if ((stopped = ruv_iterator_success_handler(w->state, link, link_type(link), mdl,
                                                            index, type, result, count)))
                    break;
                w->sub = 0;
            }
            if (w->reach == nullptr) w->reach = ruv_topo_objs_which_link_goes_dir(link, opposite, mdl);
            if ((stopped = reach_walk(w, mdl, type, index, result, count))) break;
        }
        // Phase 3 marks the walk as run out, the same end value that lists_walk reaches.
        if (!stopped) w->phase = 3;
    } else if (ruv_obj_type_is_a(ref.obj_type, RuvC_Obj_Mtype_Link)) {
        // A link as reference is not offered itself, just what it reaches in the opposite
        // direction. For a simplex link from A to B, direction out gives B and direction in gives
        // A; for a bus either direction gives its taps.
        w->phase = 1;
        // reach_walk indexes the list with `sub`, so the starting value below 0 has to be raised
        // first. A walk taken up again keeps its entry.
        if (w->sub < 0) w->sub = 0;
        if (w->reach == nullptr)
            w->reach = ruv_topo_objs_which_link_goes_dir(static_cast<NtT_Link *>(ref.obj_ptr),
                                                         opposite, mdl);
        stopped = reach_walk(w, mdl, type, index, result, count);
    } else {
        topo_error("object type not supported");
    }
    // Reached by an unsupported reference type too, so the walk begun above is ended on each path.
    walk_end(w, index, count, stopped);
}

bool mobile_or_satellite(int type) {
    return type == RuvC_Obj_Type_Subnet_Mob || type == RuvC_Obj_Type_Subnet_Sat ||
           type == RuvC_Obj_Type_Node_Mob || type == RuvC_Obj_Type_Node_Sat;
}

void connect_iterator_helper(RuvT_Obj_Handle src, RuvT_Obj_Handle dest, int type, int index,
                             RuvT_Obj_Handle *result, int *count) {
    if (result && index < 0) return;
    RuvT_Model_Handle mdl = ruv_obj_model(src);
    if (!network_of(mdl)) return;
    // Mobile and satellite subnets and nodes have no connections by this rule, whichever side they
    // are on. The answer is quietly empty, before any link is looked at.
    if (mobile_or_satellite(src.obj_type) || mobile_or_satellite(dest.obj_type)) return;
    if (src.mdl_ptr != dest.mdl_ptr) return;
    NtT_Model *model = nt_model(mdl);
    if (model == nullptr) return;
    // The destination is part of the key, so fetches for the same source but another destination
    // do not share a walk. Uniqueness is not needed: the position moves one link at a time and
    // each is offered once.
    RuvT_Walk *w = walk_begin(key_of(RuvC_Walk_Connect, src, dest, type, 0), model, index, count, 0,
                              RuvC_Iter_Type_Filter);
    if (w == nullptr) return;
    const KelT_Ll_Desc *links = model->link_list;
    bool stopped = false;
    w->phase = 1;
    for (; links && w->pos < links->count; w->pos++) {
        auto *link = static_cast<NtT_Link *>(links->items[w->pos]);
        // The link must leave the source and arrive at the destination. A simplex link from A to B
        // thus connects A to B but not B to A, while a duplex link does both, its list being the
        // same in either direction. A tap lists one site and its bus, so two different nodes on a
        // bus are not connected by it.
        if (!goes(link, RuvC_Topo_Assoc_Dir_Out, src.obj_ptr, mdl) ||
            !goes(link, RuvC_Topo_Assoc_Dir_In, dest.obj_ptr, mdl))
            continue;
        if ((stopped = ruv_iterator_success_handler(w->state, link, link_type(link), mdl, index,
                                                    type, result, count)))
            break;
    }
    // As in the association walk, a search that ran through the whole link list is marked
    // finished; a stopped one keeps its phase and position.
    if (!stopped) w->phase = 3;
    walk_end(w, index, count, stopped);
}

} // namespace

/* ========================================================================
** The link relations
*/
KelT_Ll_Desc *ruv_topo_objs_which_link_goes_dir(const NtT_Link *link, int dir,
                                                RuvT_Model_Handle mdl) {
    // The caller owns the list returned and frees it with ruv_topo_reach_list_destroy. Null means
    // that no list could be made, while a null link gives an empty one.
    KelT_Ll_Desc *list = Kel_Ll_Create();
    if (list == nullptr || link == nullptr) return list;
    /* Entries are inserted at the head: each kind makes them in the
    ** reverse of the order the list gives them in. */
    switch (link->type) {
    case NtC_Link_Simplex: {
        // The one kind of link for which the direction matters: in gives the destination, anything
        // else the source. An end that is not set leaves the list empty.
        auto *e = static_cast<const NtT_Link_Simplex_End *>(link->end_data);
        NtT_Site *end = e == nullptr ? nullptr
                        : dir == RuvC_Topo_Assoc_Dir_In ? e->dest_site
                                                        : e->src_site;
        if (end) reach_add(list, end, site_type(end), mdl);
        break;
    }
    case NtC_Link_Duplex: {
        // Both ends are reached whatever the direction. Site A is inserted first and B then goes
        // in front of it, so the list reads B, A.
        auto *e = static_cast<const NtT_Link_Duplex_End *>(link->end_data);
        if (e && e->a_site) reach_add(list, e->a_site, site_type(e->a_site), mdl);
        if (e && e->b_site) reach_add(list, e->b_site, site_type(e->b_site), mdl);
        break;
    }
    case NtC_Link_Bus: {
        // A bus is not asked for its taps: they are found by going through the model's links for
        // taps that point at this bus. This makes a question about a bus cost a pass over all
        // links, and it needs a network model handle to find anything.
        NtT_Model *model = nt_model(mdl);
        const KelT_Ll_Desc *links = model ? model->link_list : nullptr;
        for (int i = 0; links && i < links->count; i++) {
            auto *tap = static_cast<NtT_Link *>(links->items[i]);
            if (tap->type != NtC_Link_Tap || tap->end_data == nullptr) continue;
            if (static_cast<const NtT_Link_Tap_End *>(tap->end_data)->bus == link)
                reach_add(list, tap, RuvC_Obj_Type_Lktap, mdl);
        }
        break;
    }
    case NtC_Link_Tap: {
        // The site is inserted last and so stands before the bus in the list. Swapping the two
        // lines would change which index each gets in an association fetch.
        auto *e = static_cast<const NtT_Link_Tap_End *>(link->end_data);
        if (e && e->bus) reach_add(list, e->bus, RuvC_Obj_Type_Lkbus, mdl);
        if (e && e->site) reach_add(list, e->site, site_type(e->site), mdl);
        break;
    }
    default: topo_error("invalid link type"); break;
    }
    return list;
}

void ruv_topo_reach_list_destroy(KelT_Ll_Desc *list) {
    if (list == nullptr) return;
    // The entries go first, since the list is the only way to reach them. Just the handles are
    // freed; the sites and links they refer to belong to the model.
    for (int i = 0; i < list->count; i++) Kel_Free_Memory(list->items[i]);
    Kel_Ll_Destroy(list);
}

int ruv_topo_link_goes_dir_obj(const NtT_Link *link, int dir, const void *obj_ptr,
                               RuvT_Model_Handle mdl) {
    KelT_Ll_Desc *reach = ruv_topo_objs_which_link_goes_dir(link, dir, mdl);
    int found = ruv_list_contains_obj_hndl_referencing_obj(reach, obj_ptr);
    ruv_topo_reach_list_destroy(reach);
    return found;
}

int ruv_topo_dir_opposite_get(int dir) {
    if (dir == RuvC_Topo_Assoc_Dir_In) return RuvC_Topo_Assoc_Dir_Out;
    if (dir == RuvC_Topo_Assoc_Dir_Out) return RuvC_Topo_Assoc_Dir_In;
    // An unknown direction gets a message and still a usable value, so callers cannot tell this
    // answer from a real one and should check the direction beforehand.
    topo_error("invalid assoc. direction");
    return RuvC_Topo_Assoc_Dir_In;
}

/* ========================================================================
** Exported operations
*/
RuvT_Obj_Handle Ruv_Topo_Top_Get(RuvT_Model_Handle mdl_hndl) {
    KEL_FN("Ruv_Topo_Top_Get");
    if (mdl_hndl.mdl_type != RuvC_Model_Nt) {
        topo_error("ruv model handle type not supported");
        return ruv_obj_invalid();
    }
    NtT_Model *model = nt_model(mdl_hndl);
    // Any site would do as a starting point, since climbing the parents leads to the top; the
    // first one is simply at hand. A model without sites has no top, and the answer is the invalid
    // handle without a message.
    NtT_Site *top = model && model->site_list && model->site_list->count > 0
                        ? static_cast<NtT_Site *>(model->site_list->items[0])
                        : nullptr;
    if (top == nullptr) return ruv_obj_invalid();
    /* A parent chain that came back on itself is a broken model: it ends
    ** after as many steps as the model has sites. */
    for (int steps = model->site_list->count; top->parent != nullptr && steps > 0; steps--)
        top = top->parent;
    ruv_hndl_model_given(model);
    return {top, mdl_hndl.mdl_ptr, mdl_hndl.mdl_type, site_type(top)};
}

RuvT_Obj_Handle Ruv_Topo_Parent_Get(RuvT_Obj_Handle child_obj_hndl) {
    KEL_FN("Ruv_Topo_Parent_Get");
    if (!ruv_hndl_check(child_obj_hndl, RuvC_Pkg_Topo)) return ruv_obj_invalid();
    // The lookup is split off so that code holding a handle already checked can call
    // ruv_topo_parent_of directly; that function does not check the handle itself.
    return ruv_topo_parent_of(child_obj_hndl);
}

RuvT_Obj_Handle ruv_topo_parent_of(RuvT_Obj_Handle child_obj_hndl) {
    // The parent is looked up before the model type is tested. An object without a parent
    // therefore gives the invalid handle quietly, and the message comes only when a parent was
    // found in a model of another type.
    NtT_Site *parent = ruv_obj_parent_ptr_get(child_obj_hndl);
    if (parent == nullptr) return ruv_obj_invalid();
    if (child_obj_hndl.mdl_type != RuvC_Model_Nt) {
        topo_error("ruv model handle type not supported");
        return ruv_obj_invalid();
    }
    return {parent, child_obj_hndl.mdl_ptr, child_obj_hndl.mdl_type, site_type(parent)};
}

int Ruv_Topo_Child_Count_Get(RuvT_Obj_Handle parent_obj_hndl, int child_type_to_find) {
    KEL_FN("Ruv_Topo_Child_Count_Get");
    if (!ruv_hndl_check(parent_obj_hndl, RuvC_Pkg_Topo)) return 0;
    // The helper writes the count only when it gets as far as counting, so 0 is the answer both
    // for no children and for a refused question; the message tells them apart where there is one.
    int count = 0;
    child_iterator_helper(parent_obj_hndl, child_type_to_find, 0, nullptr, &count);
    return count;
}

RuvT_Obj_Handle Ruv_Topo_Child_Get(RuvT_Obj_Handle parent_obj_hndl, int child_type_to_find,
                                   int child_index) {
    KEL_FN("Ruv_Topo_Child_Get");
    if (!ruv_hndl_check(parent_obj_hndl, RuvC_Pkg_Topo)) return ruv_obj_invalid();
    // Set beforehand because the helper writes a result only on success: a bad type, an index past
    // the end or a failed walk all come back as this invalid handle.
    RuvT_Obj_Handle result = ruv_obj_invalid();
    child_iterator_helper(parent_obj_hndl, child_type_to_find, child_index, &result, nullptr);
    return result;
}

RuvT_Obj_Handle Ruv_Topo_Child_Get_By_Name(RuvT_Obj_Handle parent_obj_hndl, int child_type_to_find,
                                           const char *child_name_to_find) {
    KEL_FN("Ruv_Topo_Child_Get_By_Name");
    if (!ruv_hndl_check(parent_obj_hndl, RuvC_Pkg_Topo)) return ruv_obj_invalid();
    if (ruv_obj_type_is_a(parent_obj_hndl.obj_type, RuvC_Obj_Mtype_Subnet)) {
        if (!ruv_obj_model_is_set(parent_obj_hndl)) return ruv_obj_invalid();
        if (parent_obj_hndl.mdl_type != RuvC_Model_Nt) {
            topo_error("invalid ruv model handle type");
            return ruv_obj_invalid();
        }
        return subnet_child_get_by_name(parent_obj_hndl, child_type_to_find, child_name_to_find);
    }
    if (parent_obj_hndl.obj_type == RuvC_Obj_Type_Comp)
        return comp_attr_child_get_by_name(parent_obj_hndl, child_type_to_find, child_name_to_find);
    topo_error("invalid ruv object handle type");
    return ruv_obj_invalid();
}

int Ruv_Topo_Object_Count_Get(RuvT_Model_Handle mdl_hndl, int obj_mtype) {
    KEL_FN("Ruv_Topo_Object_Count_Get");
    if (ruv_model_is_invalid(mdl_hndl)) {
        topo_error("invalid ruv model handle");
        return 0;
    }
    int count = 0;
    object_iterator_helper(mdl_hndl, obj_mtype, 0, nullptr, &count);
    return count;
}

RuvT_Obj_Handle Ruv_Topo_Object_Get(RuvT_Model_Handle mdl_hndl, int obj_mtype, int obj_index) {
    RuvT_Obj_Handle result;
    // Tried ahead of the handle checks and the function entry, so that stepping through a model by
    // index stays cheap. The result is read only when this returns true; otherwise it is set to
    // the invalid handle below before anything else uses it.
    if (ruv_walk_model_fast_fetch(RuvC_Walk_Object, mdl_hndl, obj_mtype, obj_index, &result))
        return result;
    KEL_FN("Ruv_Topo_Object_Get");
    result = ruv_obj_invalid();
    if (ruv_model_is_invalid(mdl_hndl)) {
        topo_error("invalid ruv model handle");
        return result;
    }
    // object_iterator_helper has no test for a negative index, unlike the child, association and
    // connection helpers, so it has to be made here.
    if (obj_index < 0) return result;
    object_iterator_helper(mdl_hndl, obj_mtype, obj_index, &result, nullptr);
    return result;
}

int Ruv_Topo_Assoc_Count_Get(RuvT_Obj_Handle reference_obj_hndl, int dir, int assoc_mtype) {
    KEL_FN("Ruv_Topo_Assoc_Count_Get");
    if (!ruv_hndl_check(reference_obj_hndl, RuvC_Pkg_Topo)) return 0;
    if (ruv_model_is_invalid(ruv_obj_model(reference_obj_hndl))) {
        topo_error("invalid ruv model handle");
        return 0;
    }
    int count = 0;
    assoc_iterator_helper(reference_obj_hndl, dir, assoc_mtype, 0, nullptr, &count);
    return count;
}

RuvT_Obj_Handle Ruv_Topo_Assoc_Get(RuvT_Obj_Handle reference_obj_hndl, int dir, int assoc_mtype,
                                   int assoc_obj_index) {
    KEL_FN("Ruv_Topo_Assoc_Get");
    if (!ruv_hndl_check(reference_obj_hndl, RuvC_Pkg_Topo)) return ruv_obj_invalid();
    RuvT_Obj_Handle result = ruv_obj_invalid();
    if (ruv_model_is_invalid(ruv_obj_model(reference_obj_hndl))) {
        topo_error("invalid ruv model handle");
        return result;
    }
    assoc_iterator_helper(reference_obj_hndl, dir, assoc_mtype, assoc_obj_index, &result, nullptr);
    return result;
}

int Ruv_Topo_Connect_Count_Get(RuvT_Obj_Handle src_node_hndl, RuvT_Obj_Handle dest_node_hndl,
                               int connect_mtype) {
    KEL_FN("Ruv_Topo_Connect_Count_Get");
    if (!ruv_hndl_check(src_node_hndl, RuvC_Pkg_Topo) || !ruv_hndl_check(dest_node_hndl, RuvC_Pkg_Topo))
        return 0;
    if (ruv_model_is_invalid(ruv_obj_model(src_node_hndl))) {
        topo_error("invalid model handle");
        return 0;
    }
    // Nodes of two different models cannot be joined by a link of either, so the count is 0
    // without a message. Both handles have passed their check by now, and the source's model has
    // been found valid.
    if (src_node_hndl.mdl_ptr != dest_node_hndl.mdl_ptr) return 0;
    int count = 0;
    connect_iterator_helper(src_node_hndl, dest_node_hndl, connect_mtype, 0, nullptr, &count);
    return count;
}

RuvT_Obj_Handle Ruv_Topo_Connect_Get(RuvT_Obj_Handle src_node_hndl, RuvT_Obj_Handle dest_node_hndl,
                                     int connect_mtype, int connect_index) {
    KEL_FN("Ruv_Topo_Connect_Get");
    if (!ruv_hndl_check(src_node_hndl, RuvC_Pkg_Topo) || !ruv_hndl_check(dest_node_hndl, RuvC_Pkg_Topo))
        return ruv_obj_invalid();
    RuvT_Obj_Handle result = ruv_obj_invalid();
    if (ruv_model_is_invalid(ruv_obj_model(src_node_hndl))) {
        topo_error("invalid model handle");
        return result;
    }
    if (src_node_hndl.mdl_ptr != dest_node_hndl.mdl_ptr) return result;
    connect_iterator_helper(src_node_hndl, dest_node_hndl, connect_mtype, connect_index, &result,
                            nullptr);
    return result;
}
