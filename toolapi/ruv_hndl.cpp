/*
** This is the check of the handles a tool passes back: a tool holds its
** handles by value and may pass any bits in them, so every operation asks
** here, before it reads what a handle names, whether the interface gave
** that object out and whether it is still alive (ruv_int.h, "Handles given
** out").
**
** Two records answer it.  The objects a tool owns (made, copied or taken
** out of the model, compound values, their rows) are noted when the
** interface hands them over and forgotten when it destroys or installs
** them.  The sites, links and annotations of a network model are what its
** lists hold: a set of their addresses per model, made from the lists of
** the model being edited on the first question and made again when a
** look-up misses after the lists changed; a record freed leaves both at
** once, through the model utilities' watch of frees.  Either answer is a
** hash look-up.
*/
#include <cstring>
#include <unordered_map>
#include <vector>

#include "ruv_int.h"

namespace {

/* What an address names. */
enum { Cls_None = 0, Cls_Site, Cls_Link, Cls_Annot, Cls_Comp, Cls_Copy, Cls_Row };

/* ========================================================================
** A set of addresses, each with its class and the position in its list
** where it was last seen: open addressing, linear probing, deletion by
** shifting back (no tombstones), at most half full.
*/
struct Found {
    int cls; /* Cls_None: not in the set */
    int pos; /* the position noted with it (it may have moved since) */
};

class Address_Set {
public:
    Found find(const void *p) const {
        if (count_ == 0) return {Cls_None, -1};
        for (size_t i = slot_of(p);; i = (i + 1) & mask_) {
            const Slot &s = slots_[i];
            if (s.key == p) return {s.cls, s.pos};
            if (s.key == nullptr) return {Cls_None, -1};
        }
    }
    void insert(const void *p, int cls, int pos) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        for (size_t i = slot_of(p);; i = (i + 1) & mask_) {
            Slot &s = slots_[i];
            if (s.key == p) {
                s.cls = cls;
                s.pos = pos;
                return;
            }
            if (s.key == nullptr) {
                s = {p, cls, pos};
                count_++;
                return;
            }
        }
    }
    void erase(const void *p) {
        if (count_ == 0) return;
        size_t i = slot_of(p);
        while (slots_[i].key != p) {
            if (slots_[i].key == nullptr) return;
            i = (i + 1) & mask_;
        }
        /* Moves back each entry after the hole that may take its place. */
        for (size_t j = (i + 1) & mask_; slots_[j].key != nullptr; j = (j + 1) & mask_) {
            size_t home = slot_of(slots_[j].key);
            bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (between) continue;
            slots_[i] = slots_[j];
            i = j;
        }
        slots_[i] = {};
        count_--;
    }
    void clear() {
        slots_.clear();
        mask_ = 0;
        bits_ = 0;
        count_ = 0;
    }
    /* Room for n entries. */
    void reserve(size_t n) {
        size_t size = 16;
        while (size < n * 2) size *= 2;
        if (size > slots_.size()) rehash(size);
    }

private:
    struct Slot {
        const void *key = nullptr;
        int cls = Cls_None;
        int pos = -1;
    };
    /* Records made one after another lie one after another: their slots do
    ** too, so that a tool going through the model in order touches the
    ** table in order.  Addresses a multiple of the table's span apart
    ** would land on the same slots and pile up in one long run: each span
    ** of addresses is moved by its own scattered offset. */
    size_t slot_of(const void *p) const {
        uint64_t x = reinterpret_cast<uintptr_t>(p) >> 4;
        uint64_t span = x >> bits_;
        return static_cast<size_t>(x + span * 0x9e3779b97f4a7c15ull) & mask_;
    }
    void grow() { rehash(slots_.empty() ? 16 : slots_.size() * 2); }
    void rehash(size_t size) {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        bits_ = 0;
        while ((size_t{1} << bits_) < size) bits_++;
        count_ = 0;
        for (const Slot &s : old)
            if (s.key != nullptr) insert(s.key, s.cls, s.pos);
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    unsigned bits_ = 0; /* mask_ + 1 is 1 << bits_ */
    size_t count_ = 0;
};

/* ========================================================================
** The records of a network model
*/
struct Model_Set {
    NtT_Model *model = nullptr;
    Address_Set records;
    /* The lists as they were when the set was made. */
    double dirty_time = 0;
    int counts[3] = {0, 0, 0};
    unsigned long used = 0; /* when last asked, for the choice of one to drop */
};

/* Where the last record found of the model being edited stands in its
** list: a tool reading its objects in list order asks next for the one
** after it (a walk from the tail for the one before), which a look at the
** list answers without the set. */
struct Cursor {
    const NtT_Model *model = nullptr;
    int phase = -1;
    int pos = -1;
};

/* An attribute object the tool holds, with the model its handle names (a
** compound value names its owner's), and for a row the compound object
** that holds it.  (The tool's sites, links and annotations need their
** class alone, in a set of addresses.) */
struct Owned {
    int cls;
    void *mdl_ptr;
    int mdl_type;
    const void *owner;          /* a row's compound object */
    unsigned long owner_serial; /* the compound's serial when the row was given */
    unsigned long serial;       /* a compound's: new whenever its rows may change */
};

/* The sets kept: the model being edited and the few shown before it. */
constexpr int kSets = 4;

struct Registry {
    Address_Set own_records;                        /* the tool's sites, links, annotations */
    std::unordered_map<const void *, Owned> owned; /* the tool's attribute objects */
    Model_Set sets[kSets];
    Cursor cursor;
    unsigned long clock = 0;
    unsigned long serials = 0;
    Registry();
    ~Registry();
};

void record_freed(void *rec);

Registry::Registry() {
    /* Not fatal if refused: the watches are full only when four holders
    ** watch already, and then a freed record would stay known; nothing in
    ** this program sets so many. */
    nt_record_free_watch_add(record_freed);
}

Registry::~Registry() { nt_record_free_watch_remove(record_freed); }

Registry &reg() {
    static Registry r;
    return r;
}

void record_freed(void *rec) {
    Registry &r = reg();
    r.own_records.erase(rec);
    r.owned.erase(rec);
    for (Model_Set &s : r.sets)
        if (s.model != nullptr) s.records.erase(rec);
}

bool lists_as_when_made(const Model_Set &s) {
    const NtT_Model *m = s.model;
    return s.dirty_time == m->dirty_time && s.counts[0] == (m->site_list ? m->site_list->count : 0) &&
           s.counts[1] == (m->link_list ? m->link_list->count : 0) &&
           s.counts[2] == (m->annot_list ? m->annot_list->count : 0);
}

void set_make(Model_Set &s) {
    NtT_Model *m = s.model;
    s.records.clear();
    static const int kCls[3] = {Cls_Site, Cls_Link, Cls_Annot};
    size_t total = 0;
    for (int phase = 0; phase < 3; phase++) {
        const KelT_Ll_Desc *list = ruv_walk_list(m, phase);
        total += list ? static_cast<size_t>(list->count) : 0;
    }
    s.records.reserve(total);
    for (int phase = 0; phase < 3; phase++) {
        const KelT_Ll_Desc *list = ruv_walk_list(m, phase);
        for (int i = 0; list && i < list->count; i++) s.records.insert(list->items[i], kCls[phase], i);
        s.counts[phase] = list ? list->count : 0;
    }
    s.dirty_time = m->dirty_time;
}

/* The set of the model, or null.  Only the model being edited is known to
** be alive, so only its lists are read: a set is made for it alone, and
** the set of a model no longer edited is asked as it stands (a record
** freed has left it). */
Model_Set *set_of(NtT_Model *m, bool make) {
    Registry &r = reg();
    for (Model_Set &s : r.sets)
        if (s.model == m) {
            s.used = ++r.clock;
            return &s;
        }
    if (!make || m != NtI_Model_Ptr) return nullptr;
    Model_Set *oldest = &r.sets[0];
    for (Model_Set &s : r.sets)
        if (s.used < oldest->used) oldest = &s;
    oldest->model = m;
    oldest->used = ++r.clock;
    set_make(*oldest);
    return oldest;
}

/* The phase of the lists that holds records of a class, and back. */
int phase_of(int cls) { return cls == Cls_Site ? 0 : cls == Cls_Link ? 1 : 2; }
int cls_of_phase(int phase) { return phase == 0 ? Cls_Site : phase == 1 ? Cls_Link : Cls_Annot; }

/* The class of an installed record, or Cls_None. */
int installed_cls(NtT_Model *m, const void *rec) {
    Registry &r = reg();
    bool edited = m == NtI_Model_Ptr;
    Cursor &c = r.cursor;
    /* The model being edited is alive: its lists may be read, and a record
    ** they hold is alive. */
    if (edited && c.model == m) {
        const KelT_Ll_Desc *list = ruv_walk_list(m, c.phase);
        /* The one found last, the next, or the one before (a walk from
        ** the tail, as the emptying of a subnet takes). */
        for (int k = c.pos - 1; list && k <= c.pos + 1 && k < list->count; k++)
            if (k >= 0 && list->items[k] == rec) {
                c.pos = k;
                /* The records a few calls ahead, and the attribute object of
                ** the next, are asked for now (hints, nothing read): their
                ** reads overlap the calls between. */
                if (k + 4 < list->count) __builtin_prefetch(list->items[k + 4]);
                if (c.phase == 0 && k + 1 < list->count)
                    __builtin_prefetch(static_cast<const NtT_Site *>(list->items[k + 1])->attr_obj);
                return cls_of_phase(c.phase);
            }
    }
    Model_Set *s = set_of(m, true);
    if (s == nullptr) return Cls_None;
    Found f = s->records.find(rec);
    if (f.cls == Cls_None && edited && !lists_as_when_made(*s)) {
        set_make(*s);
        f = s->records.find(rec);
    }
    if (f.cls != Cls_None && edited) {
        const KelT_Ll_Desc *list = ruv_walk_list(m, phase_of(f.cls));
        if (list && f.pos >= 0 && f.pos < list->count && list->items[f.pos] == rec)
            c = {m, phase_of(f.cls), f.pos};
    }
    return f.cls;
}

/* The rows of a compound object, or null. */
const KelT_Ll_Desc *rows_of(const void *comp) {
    ObjT_Attr *list = nullptr;
    if (obj_attr_obtain_by_name(static_cast<ObjT_Object *>(const_cast<void *>(comp)), "list",
                                &list) != 1 ||
        list == nullptr)
        return nullptr;
    return list->value.rows;
}

/* Whether the row at the address, given out, is still one of its
** compound's rows. */
bool row_alive(const void *at, Owned &row) {
    Registry &r = reg();
    auto owner = r.owned.find(row.owner);
    if (owner == r.owned.end() || owner->second.cls != Cls_Comp) return false;
    if (owner->second.serial == row.owner_serial) return true;
    /* The compound may have changed its rows since: the row must be among
    ** them now. */
    const KelT_Ll_Desc *rows = rows_of(row.owner);
    for (int i = 0; rows && i < rows->count; i++)
        if (rows->items[i] == at) {
            row.owner_serial = owner->second.serial;
            return true;
        }
    return false;
}

/* Whether the record of a class is of the handle's type. */
bool kind_ok(int cls, const void *rec, int type) {
    switch (cls) {
    case Cls_Site: {
        int code = static_cast<const NtT_Site *>(rec)->type;
        return code >= 0 && code < 6 && ruv_obj_type_is_a(RuvI_Site_Type[code], type);
    }
    case Cls_Link: {
        int code = static_cast<const NtT_Link *>(rec)->type;
        return code >= 0 && code < 4 && ruv_obj_type_is_a(RuvI_Link_Type[code], type);
    }
    case Cls_Annot:
        /* A shape is a rectangle or an ellipse by an attribute the tool
        ** may change: either type names it. */
        switch (static_cast<const AnnotT_Obj *>(rec)->type) {
        case AnnotC_Line: return ruv_obj_type_is_a(RuvC_Obj_Type_Annot_Line, type);
        case AnnotC_Text: return ruv_obj_type_is_a(RuvC_Obj_Type_Annot_Text, type);
        case AnnotC_Shape:
            return ruv_obj_type_is_a(RuvC_Obj_Type_Annot_Shape_Rect, type) ||
                   ruv_obj_type_is_a(RuvC_Obj_Type_Annot_Shape_Ellipse, type);
        default: return type == RuvC_Obj_Mtype_All;
        }
    case Cls_Comp: return ruv_obj_type_is_a(RuvC_Obj_Type_Comp, type);
    case Cls_Copy: return ruv_obj_type_is_a(RuvC_Obj_Type_Generic_Copy, type);
    case Cls_Row: return ruv_obj_type_is_a(RuvC_Obj_Type_Comp_Child, type);
    default: return false;
    }
}

bool is_record_type(int t) { return t >= RuvC_Obj_Mtype_Site && t <= RuvC_Obj_Type_Annot_Shape_Ellipse; }

/* The tool's entry of the address, or null; a row no longer among its
** compound's rows is forgotten. */
Owned *owned_of(const void *p) {
    Registry &r = reg();
    auto it = r.owned.find(p);
    if (it == r.owned.end()) return nullptr;
    if (it->second.cls == Cls_Row && !row_alive(it->first, it->second)) {
        r.owned.erase(it);
        return nullptr;
    }
    return &it->second;
}

/* The class of what the handle names, or Cls_None.  A model pointer is
** read only with model type Nt, so only there must it be the one that
** holds the object (its lists, or for what the tool owns the model it was
** given with).  A site, link or annotation that the handle says is in no
** model (ruv_obj_model_is_set) must be the tool's: the operations free
** and install such an object. */
int cls_of(RuvT_Obj_Handle h) {
    int t = h.obj_type;
    bool in_model = ruv_obj_model_is_set(h) == 1, nt = in_model && h.mdl_type == RuvC_Model_Nt;
    bool record = is_record_type(t) || t == RuvC_Obj_Mtype_All;
    if (record && nt) {
        int cls = installed_cls(static_cast<NtT_Model *>(h.mdl_ptr), h.obj_ptr);
        if (cls != Cls_None) return cls;
    }
    if (record) {
        int cls = reg().own_records.find(h.obj_ptr).cls;
        if (cls != Cls_None) return nt ? Cls_None : cls; /* the tool's: in no model */
    }
    Owned *o = is_record_type(t) ? nullptr : owned_of(h.obj_ptr);
    if (o != nullptr) {
        if (nt && (o->mdl_ptr != h.mdl_ptr || o->mdl_type != h.mdl_type)) return Cls_None;
        return o->cls;
    }
    /* In a model, by a model type that reads no model pointer. */
    if (record && in_model && !nt && NtI_Model_Ptr != nullptr)
        return installed_cls(NtI_Model_Ptr, h.obj_ptr);
    return Cls_None;
}

bool good(RuvT_Obj_Handle h) {
    int t = h.obj_type;
    /* Nothing named, or a type the operations refuse by itself. */
    if (h.obj_ptr == nullptr || t < RuvC_Obj_Mtype_All || t >= RuvC_Obj_Type_Invalid) return true;
    int cls = cls_of(h);
    return cls != Cls_None && kind_ok(cls, h.obj_ptr, t);
}

void owned_put(const void *obj, int cls, RuvT_Obj_Handle h, const void *owner = nullptr,
               unsigned long owner_serial = 0) {
    Registry &r = reg();
    r.owned[obj] = {cls, h.mdl_ptr, h.mdl_type, owner, owner_serial, ++r.serials};
}

int record_cls(int t) {
    if (ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Site)) return Cls_Site;
    if (ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Link)) return Cls_Link;
    if (ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Annot)) return Cls_Annot;
    return Cls_None;
}

} // namespace

/* ========================================================================
** The checks
*/
int ruv_hndl_check(RuvT_Obj_Handle h, const char *package) {
    if (good(h)) return 1;
    ruv_error(2, package, "invalid ruv object handle");
    return 0;
}

int ruv_hndl_good(RuvT_Obj_Handle h) { return good(h) ? 1 : 0; }

/* ========================================================================
** What the interface gives out and takes back
*/
void ruv_hndl_owned_note(RuvT_Obj_Handle h) {
    if (h.obj_ptr == nullptr) return;
    int cls = record_cls(h.obj_type);
    if (cls != Cls_None) reg().own_records.insert(h.obj_ptr, cls, -1);
}

void ruv_hndl_installed(RuvT_Obj_Handle h) {
    if (h.obj_ptr == nullptr) return;
    reg().own_records.erase(h.obj_ptr);
    int cls = record_cls(h.obj_type);
    if (cls == Cls_None || h.mdl_type != RuvC_Model_Nt || h.mdl_ptr == nullptr) return;
    /* A set not made yet will find the record in the lists. */
    auto *m = static_cast<NtT_Model *>(h.mdl_ptr);
    if (Model_Set *s = set_of(m, false)) {
        const KelT_Ll_Desc *list = ruv_walk_list(m, phase_of(cls));
        s->records.insert(h.obj_ptr, cls, list ? list->count - 1 : -1); /* added at the tail */
    }
}

void ruv_hndl_uninstalled(RuvT_Obj_Handle h, NtT_Model *model) {
    if (h.obj_ptr == nullptr) return;
    if (Model_Set *s = set_of(model, false)) s->records.erase(h.obj_ptr);
    ruv_hndl_owned_note(h);
}

void ruv_hndl_object_note(RuvT_Obj_Handle h) {
    if (h.obj_ptr == nullptr) return;
    if (h.obj_type == RuvC_Obj_Type_Comp) owned_put(h.obj_ptr, Cls_Comp, h);
    else if (h.obj_type == RuvC_Obj_Type_Generic_Copy) owned_put(h.obj_ptr, Cls_Copy, h);
}

void ruv_hndl_row_note(RuvT_Obj_Handle row, RuvT_Obj_Handle comp) {
    if (row.obj_ptr == nullptr) return;
    Registry &r = reg();
    auto owner = r.owned.find(comp.obj_ptr);
    if (owner == r.owned.end()) return; /* not the tool's: never given out */
    owned_put(row.obj_ptr, Cls_Row, row, comp.obj_ptr, owner->second.serial);
}

void ruv_hndl_rows_changed(RuvT_Obj_Handle comp) {
    if (comp.obj_type != RuvC_Obj_Type_Comp) return;
    Registry &r = reg();
    auto it = r.owned.find(comp.obj_ptr);
    if (it != r.owned.end() && it->second.cls == Cls_Comp) it->second.serial = ++r.serials;
}

void ruv_hndl_forget(const void *obj) {
    if (obj == nullptr) return;
    Registry &r = reg();
    auto it = r.owned.find(obj);
    if (it == r.owned.end()) return;
    /* The rows of a compound go with it. */
    if (it->second.cls == Cls_Comp) {
        const KelT_Ll_Desc *rows = rows_of(obj);
        for (int i = 0; rows && i < rows->count; i++) {
            auto row = r.owned.find(rows->items[i]);
            if (row != r.owned.end() && row->second.cls == Cls_Row) r.owned.erase(row);
        }
    }
    r.owned.erase(obj);
}

void ruv_hndl_model_given(NtT_Model *model) {
    if (model != nullptr && model == NtI_Model_Ptr) set_of(model, true);
}

void ruv_hndl_clear(void) {
    Registry &r = reg();
    r.own_records.clear();
    r.owned.clear();
    for (Model_Set &s : r.sets) {
        s.model = nullptr;
        s.records.clear();
        s.used = 0;
    }
    r.cursor = {};
}
