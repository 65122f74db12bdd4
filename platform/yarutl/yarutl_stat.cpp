/*
** Model utilities, statistic and self-description section: statistic
** descriptions, promoted statistics and self-descriptions with their list
** operations, and the in-memory store of derived link models whose
** self-descriptions the self-description dialog inherits.
*/
#include "yarutl_stat.h"
#include "yarutl_mdata.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

const char *nz(const char *s) { return s ? s : ""; }

// A null text and an empty one count as the same, so a lookup with a null group finds a record
// whose group is "", and the other way round.
bool same_text(const char *a, const char *b) { return std::strcmp(nz(a), nz(b)) == 0; }

char *text_dup(const char *text) {
    if (!text) return nullptr;
    size_t n = std::strlen(text) + 1;
    char *copy = static_cast<char *>(Kel_Alloc_Memory(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

/* Deep copy of a list through a record copy procedure; null (and nothing
** left allocated) when memory runs out. */
template <typename T>
KelT_Ll_Desc *list_copy(const KelT_Ll_Desc *list, T *(*copy)(const T *), void (*destroy)(T *)) {
    // A null source list gives an empty list, so a null result means that memory ran out and
    // nothing else.
    KelT_Ll_Desc *out = Kel_Ll_Create();
    if (!out) return nullptr;
    int n = list ? list->count : 0;
    for (int i = 0; i < n; i++) {
        T *rec = copy(static_cast<const T *>(Kel_Ll_Position_N(list, i)));
        // The record that failed is not in the new list yet and is destroyed separately; it may be
        // null, which the destroy procedures passed in here accept. The loop then frees the copies
        // already appended.
        if (!rec || Kel_Ll_Append_Tail(out, rec) != 1) {
            destroy(rec);
            for (int j = 0; j < out->count; j++) destroy(static_cast<T *>(out->items[j]));
            Kel_Ll_Destroy(out);
            return nullptr;
        }
    }
    return out;
}

template <typename T> void list_destroy(KelT_Ll_Desc *list, void (*destroy)(T *)) {
    if (!list) return;
    for (int i = 0; i < list->count; i++) destroy(static_cast<T *>(list->items[i]));
    Kel_Ll_Destroy(list);
}

/* Order of the sort: name, then group; 1 when a goes first. */
int stat_desc_order(const void *a, const void *b) {
    const StatT_Desc *da = static_cast<const StatT_Desc *>(a);
    const StatT_Desc *db = static_cast<const StatT_Desc *>(b);
    // The group is looked at when the names tie. The result is 0 when both fields tie, which
    // Stat_Desc_List_Sort_Unique uses as its test for a duplicate.
    int c = Kel_String_Order(da->name, db->name);
    return c != 0 ? c : Kel_String_Order(da->group, db->group);
}

} // namespace

// Replaces an owned text field. The copy is made before the old text is freed, so text may point
// into the field itself, and when memory runs out the field keeps its old value. A null text sets
// the field to null. The field must hold null or a Kel_Alloc_Memory block on entry.
int Yar_Text_Set(char **field, const char *text) {
    char *copy = nullptr;
    if (text && !(copy = text_dup(text))) return -1;
    Kel_Free_Memory(*field);
    *field = copy;
    return 1;
}

/* ------------------------------------------------------------------------
** Statistic descriptions
*/

StatT_Desc *Stat_Desc_Create(void) {
    StatT_Desc *desc = static_cast<StatT_Desc *>(Kel_Alloc_Memory(sizeof(StatT_Desc)));
    if (!desc) return nullptr;
    // The list is the one member made here. The text fields are left as allocated, and
    // Yar_Text_Set and the destroy procedure later free what they hold, so the block has to arrive
    // zeroed.
    desc->desc_tl = Kel_Textlist_Create();
    if (!desc->desc_tl) {
        Kel_Free_Memory(desc);
        return nullptr;
    }
    return desc;
}

void Stat_Desc_Destroy(StatT_Desc *desc) {
    if (!desc) return;
    Kel_Free_Memory(desc->name);
    Kel_Free_Memory(desc->group);
    Kel_Free_Memory(desc->capture_mode);
    Kel_Free_Memory(desc->draw_style);
    Kel_Textlist_Destroy(desc->desc_tl);
    Kel_Free_Memory(desc);
}

StatT_Desc *Stat_Desc_Copy(const StatT_Desc *desc) {
    StatT_Desc *copy = Stat_Desc_Create();
    // A null source yields a blank description rather than a failure.
    if (!copy || !desc) return copy;
    copy->count = desc->count;
    copy->low_bound = desc->low_bound;
    copy->high_bound = desc->high_bound;
    // The chain stops at the first copy that fails. Fields not reached are still null, so the
    // ordinary destroy can clear up the partial copy.
    if (Yar_Text_Set(&copy->name, desc->name) != 1 ||
        Yar_Text_Set(&copy->group, desc->group) != 1 ||
        Yar_Text_Set(&copy->capture_mode, desc->capture_mode) != 1 ||
        Yar_Text_Set(&copy->draw_style, desc->draw_style) != 1 ||
        Kel_Textlist_Transfer(copy->desc_tl, desc->desc_tl) != 1) {
        Stat_Desc_Destroy(copy);
        return nullptr;
    }
    return copy;
}

KelT_Ll_Desc *Stat_Desc_List_Copy(const KelT_Ll_Desc *list) {
    return list_copy<StatT_Desc>(list, Stat_Desc_Copy, Stat_Desc_Destroy);
}

void Stat_Desc_List_Destroy(KelT_Ll_Desc *list) {
    list_destroy<StatT_Desc>(list, Stat_Desc_Destroy);
}

void Stat_Desc_List_Empty_Remove(KelT_Ll_Desc *list) {
    if (!list) return;
    // Runs from the end because a deletion moves the later records down one place; going forwards
    // would skip the record after each one removed. A null name counts as empty, and the group
    // plays no part.
    for (int i = list->count - 1; i >= 0; i--) {
        StatT_Desc *desc = static_cast<StatT_Desc *>(list->items[i]);
        if (nz(desc->name)[0] == '\0') {
            Kel_Ll_Delete_Position(list, i);
            Stat_Desc_Destroy(desc);
        }
    }
}

void Stat_Desc_List_Sort_Unique(KelT_Ll_Desc *list) {
    if (!list) return;
    Kel_Ll_Sort(list, stat_desc_order); /* stable: the first of equals leads */
    // After the sort, duplicates are neighbours. Going backwards and deleting the later of each
    // equal pair keeps the first: with A1, A2, A3 equal, i = 2 removes A3, i = 1 removes A2, and
    // A1 stays. The deleted position hands back its record, which is freed here.
    for (int i = list->count - 1; i > 0; i--) {
        if (stat_desc_order(list->items[i - 1], list->items[i]) == 0)
            Stat_Desc_Destroy(static_cast<StatT_Desc *>(Kel_Ll_Delete_Position(list, i)));
    }
}

// Returns the first match in list order, still owned by the list: the caller must not free it, and
// it goes when the list is destroyed.
StatT_Desc *Stat_Desc_List_Find_From_Name_And_Group(const KelT_Ll_Desc *list, const char *name,
                                                    const char *group) {
    int n = list ? list->count : 0;
    for (int i = 0; i < n; i++) {
        StatT_Desc *desc = static_cast<StatT_Desc *>(list->items[i]);
        if (same_text(desc->name, name) && same_text(desc->group, group)) return desc;
    }
    return nullptr;
}

/* ------------------------------------------------------------------------
** Promoted statistics
*/

StatT_Intf_Desc *Stat_Intf_Desc_Create(void) {
    StatT_Intf_Desc *desc =
        static_cast<StatT_Intf_Desc *>(Kel_Alloc_Memory(sizeof(StatT_Intf_Desc)));
    if (!desc) return nullptr;
    // As with Stat_Desc_Create, the six text fields are not set here and must start out null for
    // the copy and destroy procedures to work.
    desc->prom_desc_tl = Kel_Textlist_Create();
    if (!desc->prom_desc_tl) {
        Kel_Free_Memory(desc);
        return nullptr;
    }
    return desc;
}

void Stat_Intf_Desc_Destroy(StatT_Intf_Desc *desc) {
    if (!desc) return;
    Kel_Free_Memory(desc->orig_name);
    Kel_Free_Memory(desc->prom_name);
    Kel_Free_Memory(desc->prom_group);
    Kel_Free_Memory(desc->orig_group);
    Kel_Free_Memory(desc->capture_mode);
    Kel_Free_Memory(desc->draw_style);
    Kel_Textlist_Destroy(desc->prom_desc_tl);
    Kel_Free_Memory(desc);
}

StatT_Intf_Desc *Stat_Intf_Desc_Copy(const StatT_Intf_Desc *desc) {
    StatT_Intf_Desc *copy = Stat_Intf_Desc_Create();
    if (!copy || !desc) return copy;
    // The override setting is copied as a plain value; the texts and the description lines are
    // duplicated, so the copy shares no text with its source. A new text field has to be added
    // both here and in Stat_Intf_Desc_Destroy.
    copy->override_desc = desc->override_desc;
    if (Yar_Text_Set(&copy->orig_name, desc->orig_name) != 1 ||
        Yar_Text_Set(&copy->prom_name, desc->prom_name) != 1 ||
        Yar_Text_Set(&copy->prom_group, desc->prom_group) != 1 ||
        Yar_Text_Set(&copy->orig_group, desc->orig_group) != 1 ||
        Yar_Text_Set(&copy->capture_mode, desc->capture_mode) != 1 ||
        Yar_Text_Set(&copy->draw_style, desc->draw_style) != 1 ||
        Kel_Textlist_Transfer(copy->prom_desc_tl, desc->prom_desc_tl) != 1) {
        Stat_Intf_Desc_Destroy(copy);
        return nullptr;
    }
    return copy;
}

KelT_Ll_Desc *Stat_Intf_Desc_List_Copy(const KelT_Ll_Desc *list) {
    return list_copy<StatT_Intf_Desc>(list, Stat_Intf_Desc_Copy, Stat_Intf_Desc_Destroy);
}

void Stat_Intf_Desc_List_Destroy(KelT_Ll_Desc *list) {
    list_destroy<StatT_Intf_Desc>(list, Stat_Intf_Desc_Destroy);
}

StatT_Intf_Desc *Stat_Intf_Desc_List_Find_From_Orig_Name(const KelT_Ll_Desc *list, const char *name,
                                                         const char *group) {
    int n = list ? list->count : 0;
    for (int i = 0; i < n; i++) {
        StatT_Intf_Desc *desc = static_cast<StatT_Intf_Desc *>(list->items[i]);
        // Matches on the original name and group; the next procedure does the same for the
        // promoted pair. A record renamed on promotion is therefore found under different names by
        // the two.
        if (same_text(desc->orig_name, name) && same_text(desc->orig_group, group)) return desc;
    }
    return nullptr;
}

StatT_Intf_Desc *Stat_Intf_Desc_List_Find_From_Prom_Name(const KelT_Ll_Desc *list, const char *name,
                                                         const char *group) {
    int n = list ? list->count : 0;
    for (int i = 0; i < n; i++) {
        StatT_Intf_Desc *desc = static_cast<StatT_Intf_Desc *>(list->items[i]);
        if (same_text(desc->prom_name, name) && same_text(desc->prom_group, group)) return desc;
    }
    return nullptr;
}

/* ------------------------------------------------------------------------
** Self-descriptions
*/

namespace {

/* The two record kinds share one shape: name, index, value. */
template <typename T> T *named_create() {
    T *rec = static_cast<T *>(Kel_Alloc_Memory(sizeof(T)));
    if (!rec) return nullptr;
    // Both texts start as "" instead of null, so users of a new record can read them without a
    // test. If the second allocation fails, the value is still null, which is why the name alone
    // is freed.
    if (Yar_Text_Set(&rec->name, "") != 1 || Yar_Text_Set(&rec->value, "") != 1) {
        Kel_Free_Memory(rec->name);
        Kel_Free_Memory(rec);
        return nullptr;
    }
    return rec;
}

template <typename T> void named_destroy(T *rec) {
    if (!rec) return;
    Kel_Free_Memory(rec->name);
    Kel_Free_Memory(rec->value);
    Kel_Free_Memory(rec);
}

SelfdescT_Req *req_copy(const SelfdescT_Req *req) {
    SelfdescT_Req *copy = selfdesc_base_req_create();
    if (!copy) return nullptr;
    // The comparator sits outside the shape shared by the two record kinds, so it is copied by
    // hand, as assgn_copy does with the type.
    copy->comparator = req->comparator;
    // A null text in the source becomes "" in the copy, which keeps to what named_create sets up.
    if (Yar_Text_Set(&copy->name, nz(req->name)) != 1 ||
        Yar_Text_Set(&copy->value, nz(req->value)) != 1) {
        selfdesc_base_req_destroy(copy);
        return nullptr;
    }
    return copy;
}

SelfdescT_Assgn *assgn_copy(const SelfdescT_Assgn *assgn) {
    SelfdescT_Assgn *copy = selfdesc_base_assgn_create();
    if (!copy) return nullptr;
    copy->type = assgn->type;
    if (Yar_Text_Set(&copy->name, nz(assgn->name)) != 1 ||
        Yar_Text_Set(&copy->value, nz(assgn->value)) != 1) {
        selfdesc_base_assgn_destroy(copy);
        return nullptr;
    }
    return copy;
}

} // namespace

SelfdescT_Req *selfdesc_base_req_create(void) { return named_create<SelfdescT_Req>(); }
void selfdesc_base_req_destroy(SelfdescT_Req *req) { named_destroy(req); }
SelfdescT_Assgn *selfdesc_base_assgn_create(void) { return named_create<SelfdescT_Assgn>(); }
void selfdesc_base_assgn_destroy(SelfdescT_Assgn *assgn) { named_destroy(assgn); }

SelfdescT_Base *Selfdesc_Base_Create(void) {
    SelfdescT_Base *base = static_cast<SelfdescT_Base *>(Kel_Alloc_Memory(sizeof(SelfdescT_Base)));
    if (!base) return nullptr;
    base->reqs = Kel_Ll_Create();
    base->assgns = Kel_Ll_Create();
    // Both lists must exist, since Selfdesc_Base_Transfer later replaces and frees them as a pair.
    if (!base->reqs || !base->assgns) {
        Kel_Ll_Destroy(base->reqs);
        Kel_Ll_Destroy(base->assgns);
        Kel_Free_Memory(base);
        return nullptr;
    }
    return base;
}

void Selfdesc_Base_Destroy(SelfdescT_Base *base) {
    if (!base) return;
    list_destroy<SelfdescT_Req>(base->reqs, selfdesc_base_req_destroy);
    list_destroy<SelfdescT_Assgn>(base->assgns, selfdesc_base_assgn_destroy);
    Kel_Free_Memory(base);
}

// Makes dest a deep copy of src, in place. A null src empties both lists and sets the priority to
// 0, which still counts as success.
int Selfdesc_Base_Transfer(SelfdescT_Base *dest, const SelfdescT_Base *src) {
    if (!dest) return -1;
    // Copying onto itself leaves the records where they are, so pointers held to them stay good;
    // going on would replace them all with copies.
    if (dest == src) return 1;
    KelT_Ll_Desc *reqs =
        list_copy<SelfdescT_Req>(src ? src->reqs : nullptr, req_copy, selfdesc_base_req_destroy);
    KelT_Ll_Desc *assgns = list_copy<SelfdescT_Assgn>(src ? src->assgns : nullptr, assgn_copy,
                                                      selfdesc_base_assgn_destroy);
    // Both new lists are complete before dest is touched. If either is missing, the other is freed
    // and dest keeps its old contents.
    if (!reqs || !assgns) {
        list_destroy<SelfdescT_Req>(reqs, selfdesc_base_req_destroy);
        list_destroy<SelfdescT_Assgn>(assgns, selfdesc_base_assgn_destroy);
        return -1;
    }
    list_destroy<SelfdescT_Req>(dest->reqs, selfdesc_base_req_destroy);
    list_destroy<SelfdescT_Assgn>(dest->assgns, selfdesc_base_assgn_destroy);
    dest->reqs = reqs;
    dest->assgns = assgns;
    dest->priority = src ? src->priority : 0;
    return 1;
}

/* ------------------------------------------------------------------------
** Derived link models
*/

namespace {

// Lets unique_ptr free a self-description with its lists and records through the library's own
// destroy; a plain delete would not match Kel_Alloc_Memory.
struct Base_Deleter {
    void operator()(SelfdescT_Base *base) const { Selfdesc_Base_Destroy(base); }
};

std::map<std::string, std::unique_ptr<SelfdescT_Base, Base_Deleter>> &deriv_link_models() {
    // Shared by the read, set and clear procedures below. Being local to the function, the map is
    // built on first use and does not depend on the order in which static objects of the program
    // are initialised.
    static std::map<std::string, std::unique_ptr<SelfdescT_Base, Base_Deleter>> models;
    return models;
}

} // namespace

int Yar_Deriv_Link_Model_Selfdesc_Read(const char *name, SelfdescT_Base *dest) {
    if (!name || !dest) return -1;
    auto it = deriv_link_models().find(name);
    // A model held in memory takes precedence over a file of the same name. The caller receives a
    // copy, so a later set or clear of the store does not affect dest.
    if (it != deriv_link_models().end()) return Selfdesc_Base_Transfer(dest, it->second.get());
    /* The files: the derived link model's own self-description, or the one
    ** it inherits along its parent chain, or a base link model's. */
    ObjT_Deriv_Mod record;
    obj_deriv_mod_init(&record);
    // Asks for the self-description part alone, with Selfdesc_File_Base_Read as its reader. When
    // this fails, dest has not been changed.
    if (obj_deriv_mod_read(NTC_DERIV_LINK_MODEL_FILE_KIND, name, nullptr, nullptr,
                           Selfdesc_File_Base_Read, nullptr, nullptr, nt_link_model_selfdesc_get,
                           &record, nullptr, nullptr, OBJC_DMOD_PART_SELFDESC) != 1)
        return -1;
    auto *read = static_cast<SelfdescT_Base *>(record.selfdesc);
    // The record's self-description is copied into dest and then freed here. If the record has
    // none, the transfer empties dest and the read still succeeds.
    int rc = Selfdesc_Base_Transfer(dest, read);
    Selfdesc_Base_Destroy(read);
    // The pointer has just been freed, so it is cleared before the record is reset; otherwise the
    // reset would be handed a dangling pointer.
    record.selfdesc = nullptr;
    obj_deriv_mod_reset(&record);
    return rc;
}

int YarX_Deriv_Link_Model_Set(const char *name, const SelfdescT_Base *selfdesc) {
    if (!name) return -1;
    // A null self-description means removal; removing a name that is not stored also returns 1.
    if (!selfdesc) {
        deriv_link_models().erase(name);
        return 1;
    }
    std::unique_ptr<SelfdescT_Base, Base_Deleter> copy(Selfdesc_Base_Create());
    // The copy is finished before the map is touched, so when memory runs out an entry already
    // stored under the name survives.
    if (!copy || Selfdesc_Base_Transfer(copy.get(), selfdesc) != 1) return -1;
    // Moving into the slot frees the self-description stored there before, through Base_Deleter.
    deriv_link_models()[name] = std::move(copy);
    return 1;
}

void YarX_Deriv_Link_Models_Clear(void) { deriv_link_models().clear(); }

StatT_Desc *Stat_Desc_List_Find_From_Name(const KelT_Ll_Desc *list, const char *name) {
    for (int i = 0; list && i < list->count; i++) {
        auto *d = static_cast<StatT_Desc *>(list->items[i]);
        // The group is ignored: when several groups hold a statistic of this name, the first in
        // list order is returned.
        if (same_text(d->name, name)) return d;
    }
    return nullptr;
}

KelT_Ll_Desc *Stat_Desc_List_Create(void) { return Kel_Ll_Create(); }

void Stat_Name_Parse(const char *text, char *name, size_t size, int *index) {
    // The index is set to 0 ahead of the other checks, so the caller gets a defined value on the
    // early returns too. The name is cleared before text is examined, so text must not lie in the
    // same buffer.
    if (index) *index = 0;
    if (!name || size == 0) return;
    name[0] = '\0';
    if (!text) return;
    // The last bracket counts, so a name may itself contain one: "Queue [a] Size [3]" gives the
    // name "Queue [a] Size" and the index 3. Without a bracket the whole text is the name and the
    // index stays 0.
    const char *open = std::strrchr(text, '[');
    size_t len = open ? static_cast<size_t>(open - text) : std::strlen(text);
    while (len > 0 && text[len - 1] == ' ') len--;
    // A name that is too long is cut to leave room for the terminator: "Queue Size [3]" with size
    // 6 gives "Queue", and the index is still 3.
    if (len >= size) len = size - 1;
    std::memcpy(name, text, len);
    name[len] = '\0';
    if (open && index) {
        // strtol stops at the closing bracket, and gives 0 when no number follows the opening one.
        // A negative number also ends up as 0.
        long v = std::strtol(open + 1, nullptr, 10);
        *index = v < 0 || v > 0x7fffffff ? 0 : static_cast<int>(v);
    }
}
