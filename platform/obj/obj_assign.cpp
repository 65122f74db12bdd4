/*
** Interfaces of models: the interface descriptions that rename, merge,
** hide and re-default the attributes a model offers, the rows they make
** of the attribute definitions, the attribute assignments (status and
** initial value) and the properties references of property dialogs.
*/
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "obj_internal.h"
#include "obj_json.h"

using namespace obj;

namespace {

// Indexed by assignment status, and read both ways by obj_attr_assign_op_name and
// obj_attr_assign_op_from_name. The order must therefore stay that of the status values, with
// promoted at 0.
const char *const kOpNames[3] = {"promoted", "set", "hidden"};

// Never returns null, so callers can pass the result straight to strcmp. An item that is null or
// has no name counts as named "".
const char *def_name(const void *item) {
    auto *def = static_cast<const AttrT_Def *>(item);
    return def && def->name ? def->name : "";
}

// The caller keeps i within 0 to count - 1 and passes a list that is not null; neither is checked
// here.
ObjT_Attr_Assign *assign_at(const KelT_Ll_Desc *list, int i) {
    return static_cast<ObjT_Attr_Assign *>(list->items[i]);
}

bool rows_hold(const KelT_Ll_Desc *rows, const char *name) {
    for (int i = 0; rows && i < rows->count; i++)
        if (std::strcmp(def_name(rows->items[i]), name) == 0) return true;
    return false;
}

// Of several rows with one name the first wins. The result still belongs to the list and must not
// be destroyed by the caller.
const AttrT_Def *row_named(const KelT_Ll_Desc *rows, const char *name) {
    for (int i = 0; rows && i < rows->count; i++)
        if (std::strcmp(def_name(rows->items[i]), name) == 0)
            return static_cast<const AttrT_Def *>(rows->items[i]);
    return nullptr;
}

/* The first entry of each name in a list, found in constant time: what the
** list operations below build once per call instead of searching the list
** for each entry of another (a link model's 2,000 attributes would take
** millions of comparisons). */
template <class T> struct Name_Index {
    // Holds pointers to the list's own items, so an index is only good while those items live.
    // Nothing here owns them.
    First_Index<T *> first;
    template <class Name_Of> Name_Index(const KelT_Ll_Desc *list, Name_Of name_of) {
        if (!list) return;
        first.reserve(static_cast<size_t>(list->count));
        for (int i = 0; i < list->count; i++)
            if (const char *n = name_of(list->items[i])) first.add(n, static_cast<T *>(list->items[i]));
    }
    // A null name finds nothing. The empty name can find an entry, because the name functions
    // below turn a missing name into "".
    T *find(const char *name) const {
        if (!name) return nullptr;
        T *const *found = first.find(name);
        return found ? *found : nullptr;
    }
};

const char *row_name_of(void *item) { return def_name(item); }
const char *assign_name_of(void *item) {
    auto *a = static_cast<const ObjT_Attr_Assign *>(item);
    return a && a->name ? a->name : "";
}

/* The description that stands for each attribute name: the first of the
** list that covers it, as obj_attr_intf_desc_covers tells. */
struct Desc_Index {
    // Kept because the index stores positions, which find turns back into descriptions. The list
    // must outlive the index and keep its order meanwhile.
    const KelT_Ll_Desc *list;
    /* Each description's position in the list. */
    First_Index<int> first;
    explicit Desc_Index(const KelT_Ll_Desc *idlist) : list(idlist) {
        if (idlist) first.reserve(static_cast<size_t>(idlist->count));
        for (int i = 0; idlist && i < idlist->count; i++) {
            auto *d = static_cast<const ObjT_Attr_Intf_Desc *>(idlist->items[i]);
            if (!d) continue;
            // A filled names list replaces the description's own name rather than adding to it.
            // With attr_name "size" and names w and h, the description stands for w and h, but not
            // for an attribute called size.
            if (Kel_Textlist_Count(d->names) > 0) {
                for (int k = 0; k < Kel_Textlist_Count(d->names); k++)
                    if (const char *n = Kel_Textlist_Line_Get(d->names, k)) first.add(n, i);
            } else if (d->attr_name) {
                // Positions are added in list order, so an earlier description keeps a name that a
                // later one claims too: if number 0 lists a and b and number 1 is plainly b, b
                // stays with 0.
                first.add(d->attr_name, i);
            }
        }
    }
    /* The description that stands for the name and its position, or -1. */
    int find(const char *name, const ObjT_Attr_Intf_Desc **desc) const {
        // Position and description go together: either both are set, or the result is -1 and *desc
        // is null. Callers test *desc before they use the position as an index.
        const int *at = first.find(name ? name : "");
        *desc = at ? static_cast<const ObjT_Attr_Intf_Desc *>(list->items[*at]) : nullptr;
        return at ? *at : -1;
    }
};

/* Whether a value is one a definition takes: of its kind and within its
** limits. */
bool value_fits(const AttrT_Def *def, const ObjT_Attr_Value *value) {
    // Without props there are no limits to check against, so nothing fits.
    if (!def->props) return false;
    char kind = def_value_kind(def);
    // The text and list kinds need their storage to be there, and this is tested before the limits
    // are. A default that was never set thus counts as not fitting, which obj_attrdlist_text_write
    // uses to write it as null.
    if (kind == 't' && !value->text) return false;
    if (kind == 'l' && !value->lines) return false;
    return value_within_limits(value, def);
}

/* Walks the rows obj_attrdlist_idlist_apply makes, in its order, without
** making them: each definition shown with the description that shows it
** (null: under its own name).  visit returns false to stop; false then. */
template <class Visit>
bool rows_walk(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *idlist, Visit visit) {
    // Building the index and the flags can throw std::bad_alloc; two of the callers below catch it
    // and turn it into a return code.
    const Desc_Index descs(idlist);
    // One flag for each description, which is how a merge makes a single row. With definitions a,
    // b and c and one description covering a and b, a is visited with the description, b is
    // skipped because the flag is set, and c is visited with null.
    std::vector<bool> shown(idlist ? static_cast<size_t>(idlist->count) : 0);
    for (int i = 0; defs && i < defs->count; i++) {
        auto *def = static_cast<const AttrT_Def *>(defs->items[i]);
        // A definition without props makes no row and does not use up its description, so a later
        // definition under the same description can still be shown.
        if (!def || !def->props) continue;
        const ObjT_Attr_Intf_Desc *d = nullptr;
        const int at = descs.find(def_name(def), &d);
        // The flag is read only when there is a description, since the position is -1 otherwise.
        if (d && (d->status == ObjC_Intf_Hidden || shown[at])) continue;
        if (d) shown[at] = true;
        if (!visit(def, d)) return false;
    }
    return true;
}

/* Checks each assignment against the row row_of finds by its name (see
** Obj_Attr_Assignlist_Validate). */
template <class Row_Of>
int assigns_validate(const KelT_Ll_Desc *assigns, Row_Of row_of, char *bad_name) {
    // Stops at the first assignment that fails and copies its name to bad_name when the caller
    // gave a buffer. An empty or null list passes.
    for (int i = 0; assigns && i < assigns->count; i++) {
        // For a compound, the check below builds the object from the stored rows and leaves it in
        // the assignment's value. Validation therefore changes the entries, although the list is
        // const, and a second run finds the compound already bound.
        const ObjT_Attr_Assign *a = assign_at(assigns, i);
        const AttrT_Def *row = row_of(a->name ? a->name : "");
        // A promoted assignment only needs a row of its name; its value is not looked at. Set and
        // hidden ones must also hold a value that the row takes.
        bool ok = row && (a->status == ObjC_Assign_Promoted || value_fits(row, &a->value));
        /* A compound's rows read from a file must fit the row's definition. */
        if (ok && a->status != ObjC_Assign_Promoted && def_type(row) == AttrC_Compound)
            ok = obj_value_compound_bind(row, const_cast<ObjT_Attr_Value *>(&a->value), nullptr) == 1;
        if (!ok) {
            if (bad_name) text_copy_out(bad_name, a->name);
            return -1;
        }
    }
    return 1;
}

} // namespace

extern "C" {

/* ========================================================================
** Lists of owned definitions
*/
void obj_attrdlist_reset(KelT_Ll_Desc *list) {
    // Destroys the definitions before the list forgets them. The descriptor itself remains and can
    // be filled again, unlike after obj_attrdlist_destroy.
    for (int i = 0; list && i < list->count; i++)
        obj_attr_def_destroy(static_cast<AttrT_Def *>(list->items[i]));
    if (list) Kel_Ll_Clear(list);
}

void obj_attrdlist_destroy(KelT_Ll_Desc *list) {
    obj_attrdlist_reset(list);
    Kel_Ll_Destroy(list);
}

int obj_attr_def_flags_get(const AttrT_Def *def) {
    if (!def) return 0;
    // The definition's own props win; the flags of sdef count only when there are no props, and 0
    // stands for neither.
    if (def->props) return def->props->flags_b;
    return def->sdef ? def->sdef->flags_b : 0;
}

// Points into the definition, so writing through it changes the default for everyone who uses the
// definition. Null when the definition has no props.
ObjT_Attr_Value *obj_attr_def_default_value(const AttrT_Def *def) {
    return def && def->props ? &def->props->value : nullptr;
}

/* ========================================================================
** Interface descriptions
*/
ObjT_Attr_Intf_Desc *obj_attr_intf_desc_create(const char *attr_name, int status,
                                               const char *default_text) {
    // The braces zero every pointer, names among them, so that a description given up halfway can
    // go through the ordinary destroy function.
    auto *d = new (std::nothrow) ObjT_Attr_Intf_Desc();
    if (!d) return nullptr;
    d->attr_name = text_dup(attr_name ? attr_name : "");
    // Null and "" stay apart: null means the definition's own default is kept, while "" is a
    // default text that obj_attrdlist_idlist_apply tries to read.
    d->default_text = default_text ? text_dup(default_text) : nullptr;
    d->status = status;
    if (!d->attr_name || (default_text && !d->default_text)) {
        obj_attr_intf_desc_destroy(d);
        return nullptr;
    }
    return d;
}

// Takes null, which the copy function relies on when it could not make an entry.
void obj_attr_intf_desc_destroy(ObjT_Attr_Intf_Desc *desc) {
    if (!desc) return;
    text_free(desc->attr_name);
    text_free(desc->default_text);
    Kel_Textlist_Destroy(desc->names);
    delete desc;
}

ObjT_Attr_Intf_Desc *obj_attr_intf_create_from_attr(const AttrT_Def *def) {
    if (!def || !def->name) return nullptr;
    ObjT_Attr_Intf_Desc *d = obj_attr_intf_desc_create(def->name, ObjC_Intf_Set, nullptr);
    // The name is entered in the names list as well, so the description covers exactly this
    // attribute even if attr_name is changed later to rename it.
    if (d && (!(d->names = Kel_Textlist_Create()) || Kel_Textlist_Append(d->names, def->name) != 1)) {
        obj_attr_intf_desc_destroy(d);
        return nullptr;
    }
    return d;
}

// Looks for the name the interface offers, not for the attributes behind it;
// obj_attr_intf_desc_covers answers that other question.
ObjT_Attr_Intf_Desc *obj_attr_intf_desc_list_proname_search(const KelT_Ll_Desc *list,
                                                            const char *name) {
    for (int i = 0; list && name && i < list->count; i++) {
        auto *d = static_cast<ObjT_Attr_Intf_Desc *>(list->items[i]);
        if (d && d->attr_name && std::strcmp(d->attr_name, name) == 0) return d;
    }
    return nullptr;
}

int obj_attr_intf_desc_covers(const ObjT_Attr_Intf_Desc *desc, const char *name) {
    if (!desc || !name) return 0;
    // The same rule as in Desc_Index: a filled names list decides alone, and attr_name counts only
    // when that list is empty. Change both together, or single lookups and row building will
    // disagree.
    if (Kel_Textlist_Count(desc->names) > 0) return Kel_Textlist_Line_Find(desc->names, name) >= 0;
    return desc->attr_name && std::strcmp(desc->attr_name, name) == 0;
}

// Destroys the descriptions along with the list, so the list must be their owner.
void obj_attr_idlist_destroy(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++)
        obj_attr_intf_desc_destroy(static_cast<ObjT_Attr_Intf_Desc *>(list->items[i]));
    Kel_Ll_Destroy(list);
}

KelT_Ll_Desc *obj_attr_idlist_copy(const KelT_Ll_Desc *list) {
    // A null source gives an empty list, so null as the result means that memory ran out.
    KelT_Ll_Desc *out = Kel_Ll_Create();
    if (out && list && Kel_Ll_Reserve(out, list->count) != 1) {
        Kel_Ll_Destroy(out);
        return nullptr;
    }
    for (int i = 0; out && list && i < list->count; i++) {
        auto *d = static_cast<const ObjT_Attr_Intf_Desc *>(list->items[i]);
        ObjT_Attr_Intf_Desc *c = obj_attr_intf_desc_create(d->attr_name, d->status, d->default_text);
        // A source without a names list gives a copy without one; only a failed copy of an
        // existing list discards the entry.
        if (c && d->names && !(c->names = Kel_Textlist_Copy(d->names))) {
            obj_attr_intf_desc_destroy(c);
            c = nullptr;
        }
        // Each copy joins the list only when complete, so on failure the current copy is freed by
        // itself and the finished ones go with the list.
        if (!c || Kel_Ll_Append_Tail(out, c) != 1) {
            obj_attr_intf_desc_destroy(c);
            obj_attr_idlist_destroy(out);
            return nullptr;
        }
    }
    return out;
}

int obj_attrdlist_idlist_apply(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *idlist,
                               KelT_Ll_Desc *rows) {
    // A definition makes at most one row, so room for all of them is enough. Rows already in the
    // list stay in front: with 5 rows there and 3 definitions, one of them hidden, the function
    // returns 2 and leaves 7. After a failure, rows appended so far remain and belong to the
    // caller's list.
    if (!rows || (defs && Kel_Ll_Reserve(rows, rows->count + defs->count) != 1)) return -1;
    int appended = 0;
    const bool ok = rows_walk(defs, idlist, [&](const AttrT_Def *def, const ObjT_Attr_Intf_Desc *d) {
        /* Under the description's name when it renames the definition. */
        const char *name = d && std::strcmp(d->attr_name, def_name(def)) != 0 ? d->attr_name : def->name;
        // Each row is a new definition that the rows list comes to own; the source definitions are
        // only read.
        AttrT_Def *row = obj_attr_def_create(0);
        if (!row || def_transfer_named(def, row, name) != 1) {
            obj_attr_def_destroy(row);
            return false;
        }
        // A default text that the row cannot take is passed over without an error, and the row
        // keeps the default it got from its definition.
        if (d && d->default_text) {
            ObjT_Attr_Value v;
            obj_attr_value_init(&v);
            if (obj_value_set_from_text_symbol(row, d->default_text, &v) == 1) {
                // obj_value_set_from_text_symbol marks the value as own, so the flags of the row's
                // old default are put back here before that default is released.
                v.flags = row->props->value.flags;
                obj_attr_value_reset(&row->props->value);
                // A plain struct copy that hands over what v points to. v must not be reset
                // afterwards, or the row would be left with freed storage.
                row->props->value = v;
            }
        }
        if (Kel_Ll_Append_Tail(rows, row) != 1) {
            obj_attr_def_destroy(row);
            return false;
        }
        appended++;
        return true;
    });
    return ok ? appended : -1;
}

int obj_attrdlist_idlist_walk(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *idlist,
                              int (*visit)(void *client, const AttrT_Def *def,
                                           const ObjT_Attr_Intf_Desc *desc),
                              void *client) {
    // The result -1 covers a missing visitor, a walk the visitor stopped and a lack of memory. The
    // visitor goes on by returning exactly 1; any other value stops the walk.
    if (!visit) return -1;
    try {
        return rows_walk(defs, idlist, [&](const AttrT_Def *def, const ObjT_Attr_Intf_Desc *d) {
                   return visit(client, def, d) == 1;
               })
                   ? 1
                   : -1;
    } catch (const std::bad_alloc &) {
        // The exception becomes a return code here instead of passing out through a function with
        // C linkage.
        return -1;
    }
}

int obj_attrdlist_idlist_validate(const KelT_Ll_Desc *defs, const KelT_Ll_Desc *idlist,
                                  const KelT_Ll_Desc *assigns, char *bad_name) {
    /* The first row of each name, as the rows' own index would find it;
    ** a row differs from its definition only in its name and default,
    ** which no check reads. */
    First_Index<const AttrT_Def *> shown;
    // Returns 1 when all assignments fit, -1 with the name of the first that does not, and -2 when
    // the index cannot be built; bad_name is not written in that last case.
    try {
        if (defs) shown.reserve(static_cast<size_t>(defs->count));
        rows_walk(defs, idlist, [&](const AttrT_Def *def, const ObjT_Attr_Intf_Desc *d) {
            // Indexed by the name the interface shows, with the original definition as the value.
            // If a description renames width to w, an assignment to w is checked against the
            // limits of width.
            shown.add(d ? d->attr_name : def_name(def), def);
            return true;
        });
    } catch (const std::bad_alloc &) {
        return -2;
    }
    return assigns_validate(assigns, [&](const char *name) -> const AttrT_Def * {
        const AttrT_Def *const *found = shown.find(name);
        return found ? *found : nullptr;
    }, bad_name);
}

/* ========================================================================
** Assignments
*/
ObjT_Attr_Assign *obj_attr_assign_create(const char *name, int status,
                                         const ObjT_Attr_Value *value) {
    auto *a = new (std::nothrow) ObjT_Attr_Assign();
    // From here on the entry can go through obj_attr_assign_destroy, provided the value is
    // initialised first, since destroying it resets the value.
    if (!a) return nullptr;
    obj_attr_value_init(&a->value);
    a->status = status;
    a->name = text_dup(name ? name : "");
    // The entry gets a copy of the value through obj_attr_value_copy and later resets its own.
    // Without a value it stays at the initialised state.
    if (!a->name || (value && obj_attr_value_copy(&a->value, value) < 0)) {
        obj_attr_assign_destroy(a);
        return nullptr;
    }
    return a;
}

void obj_attr_assign_destroy(ObjT_Attr_Assign *assign) {
    if (!assign) return;
    text_free(assign->name);
    obj_attr_value_reset(&assign->value);
    delete assign;
}

// Takes plain pointers in the form of a key and item comparison. A null entry is compared as "",
// and 0 means that the names are equal.
int obj_attr_assign_order_str(const void *name, const void *assign) {
    auto *a = static_cast<const ObjT_Attr_Assign *>(assign);
    return Kel_String_Order(static_cast<const char *>(name), a ? a->name : "");
}

// Returns the first match, still owned by the list. A null name finds nothing, not even an entry
// named "".
ObjT_Attr_Assign *obj_attr_assignlist_find(const KelT_Ll_Desc *list, const char *name) {
    for (int i = 0; list && name && i < list->count; i++)
        if (obj_attr_assign_order_str(name, list->items[i]) == 0) return assign_at(list, i);
    return nullptr;
}

void obj_attr_assignlist_destroy(KelT_Ll_Desc *list) {
    for (int i = 0; list && i < list->count; i++) obj_attr_assign_destroy(assign_at(list, i));
    Kel_Ll_Destroy(list);
}

KelT_Ll_Desc *obj_attr_assignlist_copy(const KelT_Ll_Desc *list) {
    KelT_Ll_Desc *out = Kel_Ll_Create();
    // Copying goes through the merge below, so entries that repeat a name collapse to the first
    // one and the copy can be shorter than its source.
    if (out && obj_assignlist_unique_add(out, list) < 0) {
        obj_attr_assignlist_destroy(out);
        return nullptr;
    }
    return out;
}

const char *obj_attr_assign_op_name(int status) {
    // A status outside 0 to 2 reads as promoted, so the way back is not exact: 7 gives "promoted",
    // which obj_attr_assign_op_from_name turns into 0.
    return status >= 0 && status < 3 ? kOpNames[status] : kOpNames[0];
}

KelT_Textlist *obj_attr_assign_op_name_list(void) {
    KelT_Textlist *list = Kel_Textlist_Create();
    // When the list could not be created the loop does nothing and null is returned at the end.
    for (const char *n : kOpNames)
        if (list && Kel_Textlist_Append(list, n) != 1) {
            Kel_Textlist_Destroy(list);
            return nullptr;
        }
    return list;
}

// The comparison is exact, including case. Null and unknown names give -1, which is not a status
// to be stored.
int obj_attr_assign_op_from_name(const char *name) {
    for (int i = 0; name && i < 3; i++)
        if (std::strcmp(name, kOpNames[i]) == 0) return i;
    return -1;
}

int obj_attr_assignlist_modify(KelT_Ll_Desc *list, const AttrT_Def *def, int status,
                               const ObjT_Attr_Value *value, int mode) {
    // Modes 1 and 5 replace status and value, 2 and 6 the value alone; other modes are refused.
    // The difference matters only for an entry that exists, as a new one takes the given status in
    // each of the four.
    bool with_status = mode == 1 || mode == 5;
    if (!list || !def || !def->name || (!with_status && mode != 2 && mode != 6)) return -1;
    ObjT_Attr_Assign *a = obj_attr_assignlist_find(list, def->name);
    // Under a name the list does not hold yet, an entry is appended, which keeps names unique as
    // long as entries are added this way.
    if (!a) {
        a = obj_attr_assign_create(def->name, status, value);
        if (!a || Kel_Ll_Append_Tail(list, a) != 1) {
            obj_attr_assign_destroy(a);
            return -1;
        }
        return 1;
    }
    ObjT_Attr_Value copy;
    obj_attr_value_init(&copy);
    // The copy is made before the old value is released. A failure thus leaves the entry as it
    // was, and value may even point at the entry's own value. A null value clears the entry to the
    // initialised state.
    if (value && obj_attr_value_copy(&copy, value) < 0) return -1;
    obj_attr_value_reset(&a->value);
    // The copy's storage passes to the entry, so copy is not reset.
    a->value = copy;
    if (with_status) a->status = status;
    return 1;
}

void obj_attr_assignlist_invalid_strip(KelT_Ll_Desc *list, const KelT_Ll_Desc *rows) {
    // With null rows the index is empty and every assignment is dropped.
    const Name_Index<AttrT_Def> shown(rows, row_name_of);
    // Runs from the end because deleting moves the later entries down. Going forward, the entry
    // after a deleted one would be skipped.
    for (int i = list ? list->count - 1 : -1; i >= 0; i--)
        if (!shown.find(assign_at(list, i)->name ? assign_at(list, i)->name : ""))
            obj_attr_assign_destroy(static_cast<ObjT_Attr_Assign *>(Kel_Ll_Delete_Position(list, i)));
}

void obj_attr_assignlist_prune(KelT_Ll_Desc *list, const KelT_Ll_Desc *rows) {
    obj_attr_assignlist_invalid_strip(list, rows);
}

void obj_attr_assignlist_val_status_clear(KelT_Ll_Desc *list, int bits) {
    // Touches the flags inside the value, not the entry's assignment status.
    for (int i = 0; list && i < list->count; i++) assign_at(list, i)->value.flags &= ~bits;
}

int obj_assignlist_unique_add(KelT_Ll_Desc *dst, const KelT_Ll_Desc *src) {
    if (!dst) return -1;
    // Returns how many entries were added, which can be 0. After -1, entries added before the
    // failure stay in dst.
    int added = 0;
    /* An entry is added when no entry of dst and no earlier one of src has
    ** its name. */
    First_Index<int> held, first;
    // held describes dst as it was at the start and is not extended while entries are added;
    // repeats within src are caught by the second index instead.
    held.reserve(static_cast<size_t>(dst->count));
    for (int i = 0; i < dst->count; i++) held.add(assign_name_of(dst->items[i]), i);
    const int n = src ? src->count : 0;
    first.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) first.add(assign_name_of(src->items[i]), i);
    // Reserves for the case that nothing is skipped; the real growth may be smaller.
    if (Kel_Ll_Reserve(dst, dst->count + n) != 1) return -1;
    for (int i = 0; i < n; i++) {
        const ObjT_Attr_Assign *s = assign_at(src, i);
        const char *name = assign_name_of(src->items[i]);
        // Every name of src was indexed above, so the second lookup always finds a position. With
        // dst a and src b, a, b, the first b is added, a is held already, and the last b is
        // dropped because its name first stands at 0; the result is 1.
        if (held.find(name) || *first.find(name) != i) continue;
        ObjT_Attr_Assign *c = obj_attr_assign_create(s->name, s->status, &s->value);
        if (!c || Kel_Ll_Append_Tail(dst, c) != 1) {
            obj_attr_assign_destroy(c);
            return -1;
        }
        added++;
    }
    return added;
}

// Translates assignments on the attributes behind an interface into assignments under the names
// the interface shows. obj_attr_assignlist_comp_intended_value_modify later merges such a list
// into a model's.
KelT_Ll_Desc *obj_idlist_assignlist_create(const KelT_Ll_Desc *idlist, const KelT_Ll_Desc *rows,
                                           const KelT_Ll_Desc *assigns) {
    KelT_Ll_Desc *out = Kel_Ll_Create();
    for (int i = 0; out && idlist && i < idlist->count; i++) {
        auto *d = static_cast<const ObjT_Attr_Intf_Desc *>(idlist->items[i]);
        // The search in out keeps the result free of repeated names: when two descriptions show
        // the same name, the first that yields an assignment supplies it.
        if (d->status == ObjC_Intf_Hidden || !rows_hold(rows, d->attr_name) ||
            obj_attr_assignlist_find(out, d->attr_name))
            continue;
        const ObjT_Attr_Assign *from = nullptr;
        // The order of the names decides, not the order of the assignments. If size covers w and h
        // and both are assigned, size takes the status and value of w; if only h is assigned, it
        // takes those of h.
        for (int k = 0; !from && k < Kel_Textlist_Count(d->names); k++)
            from = obj_attr_assignlist_find(assigns, Kel_Textlist_Line_Get(d->names, k));
        // The shown name itself is tried last, which is also the way for a description without a
        // names list.
        if (!from) from = obj_attr_assignlist_find(assigns, d->attr_name);
        // A shown attribute that nobody assigned gets no entry, so the result can be shorter than
        // the interface.
        if (!from) continue;
        ObjT_Attr_Assign *c = obj_attr_assign_create(d->attr_name, from->status, &from->value);
        if (!c || Kel_Ll_Append_Tail(out, c) != 1) {
            obj_attr_assign_destroy(c);
            obj_attr_assignlist_destroy(out);
            return nullptr;
        }
    }
    return out;
}

int obj_attr_assignlist_comp_intended_value_modify(const KelT_Ll_Desc *intf, KelT_Ll_Desc *model,
                                                   const KelT_Ll_Desc *rows) {
    if (!model) return -1;
    for (int i = 0; intf && i < intf->count; i++) {
        const ObjT_Attr_Assign *a = assign_at(intf, i);
        const AttrT_Def *row = row_named(rows, a->name);
        // Assignments whose attribute has no row are passed over, not reported.
        if (!row) continue;
        // Mode 1 lets the interface override both status and value. A failure stops the merge, and
        // assignments already carried over stay in the model.
        if (obj_attr_assignlist_modify(model, row, a->status, &a->value, 1) != 1) return -1;
        // The find cannot miss, since the step before has just stored an entry of this name. The
        // flag is added afterwards because that step replaces the whole value, flags included.
        obj_attr_assignlist_find(model, a->name)->value.flags |= ObjC_Value_Set;
    }
    return 1;
}

void obj_attrdlist_hidden_prune(KelT_Ll_Desc *defs, const KelT_Ll_Desc *assigns) {
    // Goes backwards so that a deletion does not shift the definitions still to be checked. The
    // pruned definitions are destroyed, so the list must own them.
    for (int i = defs ? defs->count - 1 : -1; i >= 0; i--) {
        const ObjT_Attr_Assign *a = obj_attr_assignlist_find(assigns, def_name(defs->items[i]));
        if (a && a->status == ObjC_Assign_Hidden)
            obj_attr_def_destroy(static_cast<AttrT_Def *>(Kel_Ll_Delete_Position(defs, i)));
    }
}

int Obj_Attr_Assignlist_Validate(const KelT_Ll_Desc *assigns, const KelT_Ll_Desc *rows,
                                 char *bad_name) {
    // Indexes rows that were already made; obj_attrdlist_idlist_validate gives the same kind of
    // check without making them.
    const Name_Index<const AttrT_Def> shown(rows, row_name_of);
    return assigns_validate(assigns, [&](const char *name) { return shown.find(name); }, bad_name);
}

KelT_Ll_Desc *obj_attrdlist_assignlist_create_core(KelT_Ll_Desc *list, int) {
    KelT_Ll_Desc *out = Kel_Ll_Create();
    for (int i = 0; out && list && i < list->count; i++) {
        auto *def = static_cast<AttrT_Def *>(list->items[i]);
        // Nameless definitions are left out, and a repeated name gives one entry.
        if (!def || !def->name || obj_attr_assignlist_find(out, def->name)) continue;
        // The name was just found to be absent, so this always appends: a promoted entry with an
        // empty value.
        if (obj_attr_assignlist_modify(out, def, ObjC_Assign_Promoted, nullptr, 1) != 1) {
            obj_attr_assignlist_destroy(out);
            return nullptr;
        }
    }
    return out;
}

/* ========================================================================
** Values of definitions
*/
void obj_value_present(const AttrT_Def *def, const ObjT_Attr_Value *value, char *out) {
    // Written first so that out holds a proper empty text whichever way the function is left.
    text_copy_out(out, "");
    if (!def || !def->props || !value) return;
    if (def_type(def) == AttrC_Compound) {
        text_copy_out(out, "(...)");
        return;
    }
    ObjT_Attr_Value held = *value; /* shallow: only read */
    // Cleared on the local copy only, so the caller's value keeps its flag. The copy shares its
    // text and lists with the original and must not be reset.
    held.flags &= ~ObjC_Value_Promoted;
    value_to_text(&held, def, out);
}

void obj_value_assign_status_modify(ObjT_Attr_Value *value, int set_bits, int clear_bits) {
    // Clearing comes last, so a bit named in both arguments ends up cleared: flags 1 with set 2
    // and clear 2 stays 1.
    if (value) value->flags = (value->flags | set_bits) & ~clear_bits;
}

int obj_value_set_from_text_symbol(const AttrT_Def *def, const char *text, ObjT_Attr_Value *value) {
    if (!value) return -1;
    // The old contents are released first, so the caller must pass an initialised value. On
    // failure it comes back reset, never half filled.
    obj_attr_value_reset(value);
    if (!def || !def->props || !text) return -1;
    // The text must both parse for the definition's type and lie within its limits.
    if (value_from_text(value, def, text) != ObjC_Err_None || !value_within_limits(value, def)) {
        obj_attr_value_reset(value);
        return -1;
    }
    // Overwrites all flags rather than adding one; a caller that needs others has to restore them,
    // as obj_attrdlist_idlist_apply does.
    value->flags = ObjC_Value_Own;
    return 1;
}

/* ========================================================================
** Properties references
*/
int obj_attrdlist_named_list_propsref_merge(const KelT_Ll_Desc *defs, const KelT_Textlist *names,
                                            KelT_Ll_Desc *props) {
    if (!props) return -1;
    for (int i = 0; i < Kel_Textlist_Count(names); i++) {
        // props receives pointers to the definitions in defs, not copies. It must be released
        // without destroying its items, and defs has to outlive it.
        const AttrT_Def *def = row_named(defs, Kel_Textlist_Line_Get(names, i));
        // The first name without a definition ends the merge with -1, and references appended
        // before it remain in props.
        if (!def || Kel_Ll_Append_Tail(props, const_cast<AttrT_Def *>(def)) != 1) return -1;
    }
    return 1;
}

} // extern "C"

/* ========================================================================
** File forms
*/
/* The forms shared with the attribute description file (obj_json.h). */
namespace obj {

// The readers below report every refusal this way. The text travels up to list_read or
// obj_value_compound_bind, which hand it to the caller as the reason.
[[noreturn]] void refuse(const std::string &why) { throw std::runtime_error(why); }

json text_or_null(const char *t) { return t ? json(t) : json(nullptr); }

json lines_json(const KelT_Textlist *l) {
    json a = json::array();
    for (int i = 0; i < Kel_Textlist_Count(l); i++) a.push_back(Kel_Textlist_Line_Get(l, i));
    return a;
}

char *dump(const json &j) {
    // Bytes that are not valid UTF-8 are replaced; the library's default would be to throw. The
    // result is a compact single line that the caller must free.
    std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
    return text_dup(s.c_str());
}

const json *member(const json &j, const char *key) {
    auto it = j.find(key);
    // Null means the key is absent. A key whose value is JSON null gives a pointer to that null,
    // so callers that treat both alike test for it as well.
    return it == j.end() ? nullptr : &*it;
}

std::string text_of(const json &j, const char *key, bool required) {
    const json *v = member(j, key);
    // An absent key and a JSON null count the same here: refused when required, otherwise read as
    // "".
    if (!v || v->is_null()) {
        if (required) refuse(std::string("an entry has no ") + key);
        return "";
    }
    if (!v->is_string()) refuse(std::string(key) + " is not a text");
    return v->get<std::string>();
}

int int_of(const json &j, const char *key, long long lo, long long hi) {
    const json *v = member(j, key);
    // An absent key reads as 0 without a look at the range, so a caller that needs the key to be
    // there, or wants another default, must ask member first. A JSON null is refused as not an
    // integer.
    if (!v) return 0;
    if (!v->is_number_integer()) refuse(std::string(key) + " is not an integer");
    long long n = v->get<long long>();
    // The range is checked in the wide type, before the narrowing that could change the number.
    if (n < lo || n > hi) refuse(std::string(key) + " is out of range");
    return static_cast<int>(n);
}

KelT_Textlist *lines_of(const json &a, const char *what) {
    if (!a.is_array()) refuse(std::string(what) + " is not an array");
    // The caller owns the list returned. Since refuse throws, the list is destroyed by hand before
    // each refusal in the loop.
    KelT_Textlist *l = Kel_Textlist_Create();
    if (!l) refuse("out of memory");
    for (const json &line : a)
        if (!line.is_string() || Kel_Textlist_Append(l, line.get<std::string>().c_str()) != 1) {
            Kel_Textlist_Destroy(l);
            refuse(std::string(what) + " holds a line that is not a text");
        }
    return l;
}

json compound_json(ObjT_Object *comp);

/* The file form of a value; type is the type code written (an attribute's
** own record may not carry it in the value). */
json value_json(const ObjT_Attr_Value &v, int type) {
    bool compound = type == AttrC_Compound;
    // A bound compound is written from its object. One that was read but not yet bound still has
    // its rows as text, and these are parsed so that they go out as nested JSON rather than as a
    // quoted string.
    json rows = nullptr;
    if (compound && v.object) rows = compound_json(v.object);
    else if (compound && v.text) rows = json::parse(v.text, nullptr, false); /* read, not yet bound */
    // Text that does not parse yields the library's discarded marker, which has no JSON form; null
    // is written for it.
    if (rows.is_discarded()) rows = nullptr;
    // JSON has no infinity or NaN, so such a dval becomes null, which value_in accepts. A
    // compound's text is not repeated under text, as it only holds the rows.
    return {{"type", type},
            {"flags", v.flags},
            {"ival", v.ival},
            {"dval", std::isfinite(v.dval) ? json(v.dval) : json(nullptr)},
            {"text", compound ? json(nullptr) : text_or_null(v.text)},
            {"lines", v.lines ? lines_json(v.lines) : json(nullptr)},
            {"compound", rows}};
}

// Writes plain printable ASCII itself and leaves everything that needs escaping or UTF-8 handling
// to the library, so the common short names cost no JSON object.
void text_out(std::string &o, const char *t) {
    if (!t) {
        o += "null";
        return;
    }
    const size_t start = o.size();
    o += '"';
    for (const char *c = t; *c; c++) {
        const auto b = static_cast<unsigned char>(*c);
        if (b < 0x20 || b >= 0x7f || b == '"' || b == '\\') {
            // Drops what this call has written, the opening quote included, because the library
            // writes the whole literal anew. For ab"c the output already holds "ab when the inner
            // quote is met.
            o.resize(start);
            o += json(t).dump(-1, ' ', false, json::error_handler_t::replace);
            return;
        }
        o += *c;
    }
    o += '"';
}

void int_out(std::string &o, long long n) {
    // The longest number, -9223372036854775808, takes 20 characters. to_chars adds no terminating
    // zero, so the end comes from r.ptr.
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    o.append(digits, r.ptr);
}

void real_out(std::string &o, double d) {
    if (!std::isfinite(d)) o += "null";
    else o += json(d).dump();
}

void lines_out(std::string &o, const KelT_Textlist *l) {
    o += '[';
    for (int i = 0; i < Kel_Textlist_Count(l); i++) {
        if (i) o += ',';
        text_out(o, Kel_Textlist_Line_Get(l, i));
    }
    o += ']';
}

// Writes the same seven members as value_json, in alphabetical order, without building a JSON
// tree. A member added to one of them has to be added to the other.
void value_out(std::string &o, const ObjT_Attr_Value &v, int type) {
    const bool compound = type == AttrC_Compound;
    o += "{\"compound\":";
    // Only a compound pays for the JSON tree, since its rows may have to be gathered from nested
    // objects.
    if (compound) o += value_json(v, type)["compound"].dump(-1, ' ', false, json::error_handler_t::replace);
    else o += "null";
    o += ",\"dval\":";
    real_out(o, v.dval);
    o += ",\"flags\":";
    int_out(o, v.flags);
    o += ",\"ival\":";
    int_out(o, v.ival);
    o += ",\"lines\":";
    if (v.lines) lines_out(o, v.lines);
    else o += "null";
    o += ",\"text\":";
    text_out(o, compound ? nullptr : v.text);
    o += ",\"type\":";
    int_out(o, type);
    o += '}';
}

/* The rows of a compound object: its "list" rows, each the file forms of
** the row's attributes that hold a value. */
json compound_json(ObjT_Object *comp) {
    json rows = json::array();
    ObjT_Attr *list = nullptr;
    // A compound without an obtainable list attribute is written as having no rows, not as an
    // error.
    if (obj_attr_obtain_by_name(comp, "list", &list) == 1 && list->value.rows)
        for (int r = 0; r < list->value.rows->count; r++) {
            auto *row = static_cast<ObjT_Object *>(list->value.rows->items[r]);
            json attrs = json::array();
            for (int i = 0; row && i < row->count; i++) {
                const ObjT_Attr *a = row->attrs[i];
                int t = a && a->def ? def_type(a->def) : -1;
                // Types that hold no value with a file form are left out of the row. Nested
                // compounds stay in: value_json calls back into this function for them.
                if (t < 0 || t == AttrC_Action || t == AttrC_Extended || t == AttrC_Row_List) continue;
                attrs.push_back({{"name", a->def->name ? a->def->name : ""}, {"value", value_json(a->value, t)}});
            }
            // A null row still adds an empty array, so the positions of the rows after it are
            // kept.
            rows.push_back(attrs);
        }
    // The count is taken from the array itself, because compound_check refuses a form in which the
    // two differ.
    return {{"count", rows.size()}, {"rows", rows}};
}

/* Checks the form of a compound's rows: {"count": n, "rows": n arrays of
** {"name", "value"}}, each value in the file form. */
void compound_check(const json &c, int depth) {
    // The check and value_in call each other for nested compounds, one level deeper each time;
    // this bound ends the recursion.
    if (depth >= kCompoundDepth) refuse("compounds are nested too deep");
    if (!c.is_object()) refuse("a compound is not an object");
    // Asked for separately because int_of would read a missing count as 0.
    if (!member(c, "count")) refuse("a compound has no count");
    int count = int_of(c, "count", 0, INT32_MAX);
    const json *rows = member(c, "rows");
    if (!rows || !rows->is_array()) refuse("a compound has no array of rows");
    if (rows->size() != static_cast<size_t>(count)) refuse("a compound's count is not its number of rows");
    for (const json &row : *rows) {
        if (!row.is_array()) refuse("a compound's row is not an array");
        for (const json &e : row) {
            if (!e.is_object()) refuse("an attribute of a compound's row is not an object");
            if (text_of(e, "name", true).empty()) refuse("an attribute of a compound's row has an empty name");
            const json *val = member(e, "value");
            if (!val) refuse("an attribute of a compound's row has no value");
            // The value is read only to find out whether its form is right, then thrown away.
            // Whether it fits an attribute is left to compound_fill, which knows the definition.
            ObjT_Attr_Value probe;
            obj_attr_value_init(&probe);
            try {
                value_in(*val, &probe, depth + 1);
            } catch (...) {
                // The probe may already own a text or lines when the reading throws, so it is
                // released before the exception goes on.
                obj_attr_value_reset(&probe);
                throw;
            }
            obj_attr_value_reset(&probe);
        }
    }
}

void value_in(const json &j, ObjT_Attr_Value *v, int depth) {
    // JSON null leaves v as it came in. The caller must initialise v beforehand and reset it
    // itself when this function throws, as members read before the refusal may already hold
    // storage.
    if (j.is_null()) return;
    if (!j.is_object()) refuse("a value is not an object");
    v->type = int_of(j, "type", AttrC_Integer, AttrC_Compound);
    // Only the four lowest flag bits are taken; 16 or more is refused.
    v->flags = int_of(j, "flags", 0, 15);
    v->ival = int_of(j, "ival", INT32_MIN, INT32_MAX);
    // A null dval is what the writers leave for a number that is not finite; v keeps the value it
    // had.
    if (const json *d = member(j, "dval"); d && !d->is_null()) {
        if (!d->is_number()) refuse("dval is not a number");
        v->dval = d->get<double>();
    }
    // For a compound, text and lines in the file are ignored, because v->text is needed for the
    // rows.
    if (v->type == AttrC_Compound) {
        /* The rows stay in their file form until a definition binds them
        ** (obj_value_compound_bind). */
        if (const json *c = member(j, "compound"); c && !c->is_null()) {
            // Checked before it is stored, so that a malformed compound is refused while its file
            // is read and not only when a definition binds it.
            compound_check(*c, depth);
            if (!(v->text = text_dup(c->dump().c_str()))) refuse("out of memory");
        }
        return;
    }
    if (const json *t = member(j, "text"); t && !t->is_null()) {
        if (!t->is_string()) refuse("text is not a text");
        if (!(v->text = text_dup(t->get<std::string>().c_str()))) refuse("out of memory");
    }
    if (const json *l = member(j, "lines"); l && !l->is_null()) v->lines = lines_of(*l, "lines");
}

} // namespace obj

namespace {

void compound_fill(ObjT_Attr *holder, const json &form);

/* The compound object of def from the rows' file form (null: the
** sub-definitions' defaults); throws with the reason. */
ObjT_Object *compound_make(const AttrT_Def *def, const json &form) {
    // The caller owns the object returned; on every refusal it is destroyed here.
    ObjT_Object *comp = nullptr;
    if (obj_object_create(nullptr, def->comp_defs, def->comp_count, &comp) < 0 || !comp)
        refuse("out of memory");
    /* A holder stands for the attribute the compound will be the value of,
    ** so that the rows follow the count as it is stored. */
    ObjT_Attr holder{};
    holder.def = const_cast<AttrT_Def *>(def);
    holder.value.object = comp;
    // Points at a local variable, so the link must be cut before this function ends, on both the
    // normal and the failing path.
    comp->parent = &holder;
    try {
        if (form.is_null()) {
            // Without a file form the count keeps its default, and the update brings the rows in
            // line with it.
            if (obj_comp_attr_update(&holder) != 1) refuse("out of memory");
        } else {
            compound_fill(&holder, form);
        }
    } catch (...) {
        comp->parent = nullptr;
        obj_object_destroy(comp);
        throw;
    }
    comp->parent = nullptr;
    return comp;
}

/* Stores the rows' file form into the compound that holder holds. */
void compound_fill(ObjT_Attr *holder, const json &form) {
    const char *what = holder->def->name ? holder->def->name : "";
    ObjT_Object *comp = holder->value.object;
    // The access relies on compound_check having passed the form, nested compounds included; it is
    // not checked again here.
    const json &rows = form.at("rows");
    // The count must be stored first: the update then makes that many rows, and only after it can
    // the loop below fetch them.
    if (!comp || obj_attr_set_int(comp, "count", 0, static_cast<int>(rows.size())) != 1 ||
        obj_comp_attr_update(holder) != 1)
        refuse(std::string("the compound ") + what + " cannot hold its rows");
    int r = 0;
    for (const json &row_form : rows) {
        ObjT_Object *row = obj_comp_attr_row_get(holder, r++);
        if (!row) refuse(std::string("the compound ") + what + " cannot hold its rows");
        for (const json &e : row_form) {
            std::string name = e.at("name").get<std::string>();
            ObjT_Attr *attr = nullptr;
            // A dotted name is refused before any lookup; the entry has to name an attribute
            // directly.
            if (name.find('.') != std::string::npos || obj_attr_obtain_by_name(row, name.c_str(), &attr) != 1 ||
                !attr || !attr->def)
                refuse("a row of " + std::string(what) + " has no attribute " + name);
            const json &vj = e.at("value");
            int type = def_type(attr->def);
            // The type written in the file must be that of the attribute. Nothing is converted,
            // and a value that is null is refused.
            if (!vj.is_object() || int_of(vj, "type", AttrC_Integer, AttrC_Compound) != type)
                refuse("the value of " + name + " in " + what + " is not of its type");
            if (type == AttrC_Compound) {
                const json *nested = member(vj, "compound");
                // A nested compound already has its object inside the row and is filled in place.
                // If the file gives null for it, that object keeps its defaults.
                if (nested && !nested->is_null()) compound_fill(attr, *nested);
                continue;
            }
            ObjT_Attr_Value v;
            obj_attr_value_init(&v);
            try {
                value_in(vj, &v);
            } catch (...) {
                obj_attr_value_reset(&v);
                throw;
            }
            if (!value_fits(attr->def, &v)) {
                obj_attr_value_reset(&v);
                refuse("the value of " + name + " in " + what + " does not fit its attribute");
            }
            // The value is handed over with this call, so v is not reset after it, in contrast to
            // the refusals above.
            if (obj_attr_value_take(nullptr, row, attr, 0, &v) != 1)
                refuse("the value of " + name + " in " + what + " is refused");
        }
    }
}

// The frame shared by the list readers: fill turns one array element into an entry and throws to
// refuse it. The caller gets either a complete list and 1, or a null *out, -1 and the reason;
// entries read before a refusal are destroyed with the list.
template <class Fill>
int list_read(const char *text, size_t size, KelT_Ll_Desc **out, char *why, void (*destroy)(KelT_Ll_Desc *),
              Fill fill) {
    *out = nullptr;
    KelT_Ll_Desc *list = Kel_Ll_Create();
    try {
        if (!list) refuse("out of memory");
        // Done on the raw text, so that a list nested too deeply is refused before a document is
        // built from it.
        if (obj_json_depth_check(text, size, OBJC_JSON_DEPTH_MAX) != 1) refuse("nested too deeply");
        // With exceptions switched off a syntax error gives a discarded value. That is not an
        // array, so it is refused by the next test with the same reason.
        json doc = json::parse(text, text + size, nullptr, false);
        if (!doc.is_array()) refuse("the list is not an array");
        /* The names read so far: a name's second entry is found at once. */
        std::unordered_set<std::string> seen;
        seen.reserve(doc.size());
        for (const json &e : doc) fill(e, list, seen);
    } catch (const std::exception &e) {
        destroy(list);
        if (why) text_copy_out(why, e.what());
        return -1;
    }
    *out = list;
    return 1;
}

} // namespace

// Counts open brackets outside texts and does not judge the syntax otherwise. With a limit of 2,
// [["[["]] passes since the inner brackets are text, while [[[ fails at its third.
extern "C" int obj_json_depth_check(const char *text, size_t size, int max_depth) {
    if (!text) return 1;
    int depth = 0;
    bool in_text = false;
    for (const char *p = text, *end = text + size; p < end; p++) {
        char c = *p;
        if (in_text) {
            // Skipping the next character keeps an escaped quote from ending the text. If the
            // backslash is the last character, p steps beyond end and the loop stops.
            if (c == '\\') p++; /* the escaped character, a quote too */
            else if (c == '"') in_text = false;
        } else if (c == '"') {
            in_text = true;
        } else if (c == '{' || c == '[') {
            if (++depth > max_depth) return -1;
        } else if ((c == '}' || c == ']') && depth > 0) {
            // Surplus closing brackets do not take the depth below zero, where they would make
            // room for deeper nesting later; the parser refuses them.
            depth--;
        }
    }
    return 1;
}

extern "C" char *obj_attr_assignlist_text_write(const KelT_Ll_Desc *list) {
    return list_text_out(list, [](std::string &o, const void *item) {
        auto *e = static_cast<const ObjT_Attr_Assign *>(item);
        o += "{\"name\":";
        text_out(o, e->name);
        o += ",\"status\":";
        int_out(o, e->status);
        o += ",\"value\":";
        // A promoted assignment writes null even if its value holds something, so that value is
        // lost in the file.
        if (e->status != ObjC_Assign_Promoted) value_out(o, e->value, e->value.type);
        else o += "null";
        o += '}';
        return true;
    });
}

extern "C" int obj_attr_assignlist_text_read(const char *text, size_t size, KelT_Ll_Desc **out,
                                             char *why) {
    return list_read(text, size, out, why, obj_attr_assignlist_destroy,
                     [](const json &e, KelT_Ll_Desc *l, std::unordered_set<std::string> &seen) {
        ObjT_Attr_Assign *a = nullptr;
        if (e.is_string()) { /* a list of names: promoted assignments */
            std::string name = e.get<std::string>();
            // Thrown before anything is allocated for this entry, so there is nothing to free.
            if (name.empty()) refuse("an assignment has an empty name");
            /* Older lists may name an attribute twice: the first stands. */
            if (!seen.insert(name).second) return;
            a = obj_attr_assign_create(name.c_str(), ObjC_Assign_Promoted, nullptr);
        } else if (e.is_object()) {
            std::string name = text_of(e, "name", true);
            if (name.empty()) refuse("an assignment has an empty name");
            // In the object form a repeated name is an error, unlike in the list of names; the set
            // is shared, so a name given once in each form is caught as well.
            if (!seen.insert(name).second)
                refuse("the attribute \"" + name + "\" is assigned twice");
            int status = int_of(e, "status", ObjC_Assign_Promoted, ObjC_Assign_Hidden);
            // Made without a value, which is then read straight into the entry.
            a = obj_attr_assign_create(name.c_str(), status, nullptr);
            if (a && member(e, "value")) {
                try {
                    value_in(*member(e, "value"), &a->value);
                } catch (...) {
                    // The entry is not in the list yet, so list_read would not free it.
                    obj_attr_assign_destroy(a);
                    throw;
                }
            }
        } else {
            refuse("an assignment is neither a name nor an object");
        }
        if (!a || Kel_Ll_Append_Tail(l, a) != 1) {
            obj_attr_assign_destroy(a);
            refuse("out of memory");
        }
    });
}

/* The "name" of entry e of a list being read: a text that is not empty
** and that no entry read before has (seen).  what names an entry in the
** reasons of a refusal; a name used twice is "the <named> \"<name>\" is
** <verb> twice". */
std::string entry_name(const json &e, std::unordered_set<std::string> &seen, const char *what,
                       const char *named, const char *verb) {
    // Also records the name in seen, so it may be called only once for each entry.
    if (!e.is_object()) refuse(std::string(what) + " is not an object");
    std::string name = text_of(e, "name", true);
    if (name.empty()) refuse(std::string(what) + " has an empty name");
    if (!seen.insert(name).second)
        refuse(std::string("the ") + named + " \"" + name + "\" is " + verb + " twice");
    return name;
}

/* The types a definition of the list form may have: those of values a
** model attribute holds (no compound, row list, action or user set). */
static bool listable_type(int t) {
    // Row lists and actions are excluded by name because their codes may lie between the two
    // bounds.
    return t >= AttrC_Integer && t <= AttrC_Text_List && t != AttrC_Row_List && t != AttrC_Action;
}

extern "C" char *obj_attrdlist_text_write(const KelT_Ll_Desc *list) {
    json a = json::array();
    for (int i = 0; list && i < list->count; i++) {
        auto *d = static_cast<const AttrT_Def *>(list->items[i]);
        int t = def_type(d);
        // One definition that cannot be written makes the whole result null, so that no list goes
        // out with entries silently missing.
        if (!d->name || !d->props || !listable_type(t)) return nullptr; /* no form for it */
        a.push_back({{"name", d->name},
                     {"type", t},
                     {"file_type", d->props->file_type},
                     /* A text or list with no default is written as none: the
                     ** reader takes no other form of it. */
                     {"default", value_fits(d, &d->props->value)
                                     ? value_json(d->props->value, t)
                                     : json(nullptr)}});
    }
    return dump(a);
}

extern "C" int obj_attrdlist_text_read(const char *text, size_t size, KelT_Ll_Desc **out,
                                       char *why) {
    return list_read(text, size, out, why, obj_attrdlist_destroy,
                     [](const json &e, KelT_Ll_Desc *l, std::unordered_set<std::string> &seen) {
        std::string name = entry_name(e, seen, "an attribute definition", "attribute", "defined");
        int type = int_of(e, "type", AttrC_Integer, AttrC_Compound);
        if (!listable_type(type)) refuse("the attribute \"" + name + "\" has a type no list holds");
        AttrT_Def *d = obj_attr_def_named_create(name.c_str(), type);
        // Appended before its members are read. From then on the list owns the definition, and a
        // refusal further down frees it along with the rest.
        if (!d || Kel_Ll_Append_Tail(l, d) != 1) {
            obj_attr_def_destroy(d);
            refuse("out of memory");
        }
        // Tested with member because int_of would give 0 for a missing key, where no file type is
        // meant.
        if (member(e, "file_type")) d->props->file_type = int_of(e, "file_type", INT32_MIN, INT32_MAX);
        else d->props->file_type = AttrC_No_File_Type;
        // A missing or null default leaves the one obj_attr_def_named_create gave the definition.
        if (const json *v = member(e, "default"); v && !v->is_null()) {
            ObjT_Attr_Value dv;
            obj_attr_value_init(&dv);
            try {
                value_in(*v, &dv);
            } catch (...) {
                obj_attr_value_reset(&dv);
                throw;
            }
            // The type inside the default must repeat the definition's own, and the value must
            // satisfy the new definition's limits.
            if (dv.type != type || !value_fits(d, &dv)) {
                obj_attr_value_reset(&dv);
                refuse("the default of \"" + name + "\" is not of its type");
            }
            obj_attr_value_reset(&d->props->value);
            // Takes over the storage of dv, so dv is not reset on this path.
            d->props->value = dv;
        }
    });
}

extern "C" char *obj_attr_idlist_text_write(const KelT_Ll_Desc *list) {
    return list_text_out(list, [](std::string &o, const void *item) {
        auto *d = static_cast<const ObjT_Attr_Intf_Desc *>(item);
        o += "{\"default\":";
        // A description without a default text is written as null, which the reader keeps apart
        // from an empty text.
        text_out(o, d->default_text);
        o += ",\"name\":";
        text_out(o, d->attr_name);
        o += ",\"names\":";
        lines_out(o, d->names);
        o += ",\"status\":";
        int_out(o, d->status);
        o += '}';
        return true;
    });
}

extern "C" int obj_attr_idlist_text_read(const char *text, size_t size, KelT_Ll_Desc **out,
                                         char *why) {
    return list_read(text, size, out, why, obj_attr_idlist_destroy,
                     [](const json &e, KelT_Ll_Desc *l, std::unordered_set<std::string> &seen) {
        std::string name =
            entry_name(e, seen, "an interface description", "interface name", "described");
        int status = int_of(e, "status", ObjC_Intf_Set, ObjC_Intf_Promoted);
        const json *dflt = member(e, "default");
        // The test for null is made here because text_of would turn null into "". A default of ""
        // thus gives a description with an empty default text, and null gives one with none.
        std::string dtext = dflt && !dflt->is_null() ? text_of(e, "default", true) : "";
        ObjT_Attr_Intf_Desc *d = obj_attr_intf_desc_create(
            name.c_str(), status, dflt && !dflt->is_null() ? dtext.c_str() : nullptr);
        if (!d || Kel_Ll_Append_Tail(l, d) != 1) {
            obj_attr_intf_desc_destroy(d);
            refuse("out of memory");
        }
        // Read last, when the list already owns d, so a refused names array needs no clean-up
        // here. Without names the description covers only its own name.
        if (const json *names = member(e, "names")) d->names = lines_of(*names, "names");
    });
}

extern "C" int obj_value_compound_bind(const AttrT_Def *def, ObjT_Attr_Value *value, char *why) {
    if (why) text_copy_out(why, "");
    if (!value) return -1;
    if (def_type(def) != AttrC_Compound || !def->comp_defs || def->comp_count <= 0) {
        if (why) text_copy_out(why, "not a compound attribute");
        return -1;
    }
    // A value bound before is accepted as it is, which makes repeated calls, such as those from
    // validation, cheap.
    if (value->object) return 1;
    ObjT_Object *comp = nullptr;
    try {
        // Stays null when the value has no text; compound_make then builds the object from the
        // sub-definitions' defaults.
        json form = nullptr;
        if (value->text) {
            if (obj_json_depth_check(value->text, strlen(value->text), OBJC_JSON_DEPTH_MAX) != 1)
                refuse("nested too deeply");
            form = json::parse(value->text, nullptr, false);
            if (form.is_discarded()) refuse("the compound's rows do not parse");
            // Must come before compound_make, which reads the rows without checking their form.
            // The text need not have come through value_in, so it is checked again.
            compound_check(form, 0);
        }
        comp = compound_make(def, form);
    } catch (const std::exception &e) {
        if (why) text_copy_out(why, e.what());
        return -1;
    }
    // The value is changed only now that the object is complete. After a failure it still holds
    // its text and can be written or bound again.
    text_free(value->text);
    value->text = nullptr;
    value->object = comp;
    value->type = AttrC_Compound;
    value->flags |= ObjC_Value_Own;
    return 1;
}
