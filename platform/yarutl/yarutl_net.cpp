/*
** Model utilities, network section: allocation of the network model's
** records, the object base with its id and name indexes, hierarchical
** names, depots and unit conversion.  The model file is in
** yarutl_net_file.cpp.
*/
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hux.h"
#include "yarutl_annot.h"
#include "yarutl_ids.h"
#include "yarutl_net.h"
#include "yarutl_net_alias.h"
#include "yarutl_net_internal.h"
#include "yarutl_traj.h"

static const char *const kProgram = "yarutl";

/* ------------------------------------------------------------------------
** Text lists
*/
namespace yarnet {

KelT_Textlist *tl_create() { return Kel_Textlist_Create(); }

void tl_destroy(KelT_Textlist *list) {
    if (list) Kel_Textlist_Destroy(list);
}

int tl_append(KelT_Textlist *list, const char *line) {
    return list && line ? Kel_Textlist_Append(list, line) : -1;
}

int tl_count(KelT_Textlist *list) { return list ? Kel_Textlist_Count(list) : 0; }

const char *tl_line(KelT_Textlist *list, int n) {
    return list ? Kel_Textlist_Line_Get(list, n) : nullptr;
}

KelT_Textlist *&link_refs(NtT_Model *model) {
    return reinterpret_cast<KelT_Textlist *&>(model->yar_kept_b[0]);
}

int &next_id(NtT_Model *model) { return model->next_id; }

void annot_list_free(KelT_Ll_Desc *list) {
    if (!list) return;
    for (int i = 0; i < list->count; i++)
        Annot_Obj_Destroy(static_cast<AnnotT_Obj *>(list->items[i]));
    Kel_Ll_Clear(list);
}

} // namespace yarnet

using namespace yarnet;

/* ------------------------------------------------------------------------
** Indexes of the object base
**
** One Net_Index per model (in its name_index word): sites and links by id,
** each id entry remembering where its record is indexed by name, and per
** subnet one table of the names of its sites and one of its links, keyed
** by the name as stored, with the count of records of each name and of
** each kind.  Adding a record is one look-up in its subnet's table that
** both says whether the name was taken and inserts it.
*/
namespace {

/* A name of a subnet's table: how many records carry it and, while that
** is one, which. */
struct Name_Entry {
    int count = 0;
    const void *rec = nullptr;
};
/* The names of one subnet's sites (or links): open addressing over slots
** of a name's hash and its node, so that asking for a name no record
** carries (every new name) reads one slot run and no node.  Nodes are
** allocated one by one and stay where they are while they live: the id
** entries point at them. */
class Name_Table {
public:
    struct Node {
        std::string first;
        Name_Entry second;
    };
    using value_type = Node;

    Name_Table() = default;
    Name_Table(const Name_Table &) = delete;
    Name_Table &operator=(const Name_Table &) = delete;
    ~Name_Table() {
        for (const Slot &s : slots_)
            if (s.node) s.node->~Node();
    }

    /* Room for n names without growing. */
    void reserve(size_t n) {
        if (n > capacity()) rehash(n);
    }
    /* The node of key, made (with count 0) when there is none; second
    ** says whether it was made. */
    std::pair<Node *, bool> try_emplace(std::string_view key) {
        if (count_ + 1 > capacity()) rehash(count_ + 1);
        size_t h = hash(key), i = h & mask_;
        for (; slots_[i].node; i = (i + 1) & mask_)
            if (slots_[i].hash == h && slots_[i].node->first == key) return {slots_[i].node, false};
        Node *node = new (node_room()) Node{std::string(key), {}};
        slots_[i] = Slot{h, node};
        count_++;
        return {node, true};
    }
    /* Fetches the slot where key's search begins. */
    void prefetch(std::string_view key) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash(key) & mask_]);
    }
    Node *find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        size_t h = hash(key);
        for (size_t i = h & mask_; slots_[i].node; i = (i + 1) & mask_)
            if (slots_[i].hash == h && slots_[i].node->first == key) return slots_[i].node;
        return nullptr;
    }
    bool count(std::string_view key) const { return find(key) != nullptr; }
    /* Frees the node and closes the gap its slot leaves. */
    void erase(Node *node) {
        if (!node || slots_.empty()) return;
        size_t i = hash(node->first) & mask_;
        while (slots_[i].node != node) {
            if (!slots_[i].node) return; /* not in this table */
            i = (i + 1) & mask_;
        }
        node->~Node();
        free_.push_back(node);
        count_--;
        /* Backward shift: a later slot of the run moves into the gap when
        ** its home lies at or before the gap (cyclically). */
        for (size_t j = (i + 1) & mask_; slots_[j].node; j = (j + 1) & mask_) {
            size_t home = slots_[j].hash & mask_;
            if (((j - home) & mask_) >= ((j - i) & mask_)) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
    }
    template <class F> void for_each(F f) const {
        for (const Slot &s : slots_)
            if (s.node) f(*s.node);
    }

private:
    struct Slot {
        size_t hash = 0;
        Node *node = nullptr;
    };
    static size_t hash(std::string_view key) { return std::hash<std::string_view>()(key); }
    /* Names held before growing: seven eighths of the slots. */
    size_t capacity() const { return slots_.size() - slots_.size() / 8; }
    void rehash(size_t n) {
        size_t size = 16;
        while (size - size / 8 < n) size *= 2;
        std::vector<Slot> old(size);
        old.swap(slots_);
        mask_ = size - 1;
        for (const Slot &s : old) {
            if (!s.node) continue;
            size_t i = s.hash & mask_;
            while (slots_[i].node) i = (i + 1) & mask_;
            slots_[i] = s;
        }
    }

    /* Room for one node: nodes are made in runs, a run twice the one
    ** before (up to 4,096 nodes), so that a name costs no allocation of
    ** its own; an erased node's room is used again. */
    void *node_room() {
        if (!free_.empty()) {
            Node *n = free_.back();
            free_.pop_back();
            return n;
        }
        if (run_used_ == run_size_) {
            run_size_ = run_size_ ? std::min<size_t>(run_size_ * 2, 4096) : 8;
            runs_.emplace_back(new Node_Room[run_size_]);
            run_used_ = 0;
        }
        return &runs_.back()[run_used_++];
    }
    struct Node_Room {
        alignas(Node) unsigned char bytes[sizeof(Node)];
    };

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
    std::vector<std::unique_ptr<Node_Room[]>> runs_;
    size_t run_size_ = 0, run_used_ = 0;
    std::vector<Node *> free_;
};

/* Counts of records by kind: the kinds there are (0 to 7) in place, any
** other number in a map. */
struct Kind_Counts {
    int small[8] = {};
    std::unordered_map<int, int> other;
    int &operator[](int kind) { return kind >= 0 && kind < 8 ? small[kind] : other[kind]; }
    int get(int kind) const {
        if (kind >= 0 && kind < 8) return small[kind];
        auto it = other.find(kind);
        return it == other.end() ? 0 : it->second;
    }
};

struct Subnet_Index {
    Name_Table names[2]; /* [0] sites, [1] links */
    Kind_Counts kinds[2];
};

/* An id's record and where it is indexed by name (name null: not yet):
** the subnet, the name's node and the kind it is counted under. */
template <class R> struct Id_Entry {
    R *rec = nullptr;
    Name_Table::value_type *name = nullptr; /* its node (stable while it lives) */
    int kind = 0;
    int parent_id = -1;
};

/* Entries by id: open addressing over one array of the entries
** themselves, its size a little above what it holds rather than a power
** of two.  Entries move when the table grows or one is erased: hold none
** across an insert or erase. */
template <class E> class Id_Map {
public:
    E *find(int id) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = home(id); slots_[i].used; i = next(i))
            if (slots_[i].id == id) return const_cast<E *>(&slots_[i].entry);
        return nullptr;
    }
    /* The entry of id, made empty when there is none; second says whether
    ** it was made. */
    std::pair<E *, bool> try_emplace(int id) {
        if ((count_ + 1) * 8 > slots_.size() * 7) rehash(std::max<size_t>(count_ * 2, 16));
        size_t i = home(id);
        for (; slots_[i].used; i = next(i))
            if (slots_[i].id == id) return {&slots_[i].entry, false};
        slots_[i].id = id;
        slots_[i].used = true;
        count_++;
        return {&slots_[i].entry, true};
    }
    E &operator[](int id) { return *try_emplace(id).first; }
    void erase(int id) {
        if (slots_.empty()) return;
        size_t i = home(id);
        for (; slots_[i].id != id; i = next(i))
            if (!slots_[i].used) return;
        if (!slots_[i].used) return;
        count_--;
        /* Backward shift: a later slot of the run moves into the gap when
        ** its home lies at or before the gap (cyclically). */
        size_t n = slots_.size();
        for (size_t j = next(i); slots_[j].used; j = next(j)) {
            size_t h = home(slots_[j].id);
            if ((j + n - h) % n >= (j + n - i) % n) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
    }
    void clear() {
        slots_.clear();
        count_ = 0;
    }
    /* Room for n entries without growing. */
    void reserve(size_t n) {
        if (n * 8 > slots_.size() * 7) rehash(n);
    }

private:
    struct Slot {
        E entry;
        int id = 0;
        bool used = false;
    };
    /* The id's first slot: ids are given upwards, so the id itself (past
    ** the end, its remainder) puts the records of a model side by side
    ** in the order they were made. */
    size_t home(int id) const {
        size_t u = static_cast<uint32_t>(id);
        return u < slots_.size() ? u : u % slots_.size();
    }
    size_t next(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
    /* At least seven slots for six entries, for n entries. */
    void rehash(size_t n) {
        std::vector<Slot> old(std::max<size_t>(n + n / 7 + 1, 16));
        old.swap(slots_);
        for (const Slot &s : old) {
            if (!s.used) continue;
            size_t i = home(s.id);
            while (slots_[i].used) i = next(i);
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

struct Net_Index {
    Id_Map<Id_Entry<NtT_Site>> sites;
    Id_Map<Id_Entry<NtT_Link>> links;
    std::unordered_map<int, Subnet_Index> subnets;
    /* The subnet last indexed into: records come in runs of one subnet. */
    int last_parent = 0;
    Subnet_Index *last_subnet = nullptr;

    Subnet_Index &subnet(int parent_id) {
        if (!last_subnet || last_parent != parent_id) {
            last_subnet = &subnets[parent_id]; /* values stay where they are */
            last_parent = parent_id;
        }
        return *last_subnet;
    }
};

NtT_Objbase_Name_Watch g_name_watch = nullptr;

Net_Index *index_of(NtT_Model *model) {
    if (!model) return nullptr;
    if (!model->name_index) {
        Net_Index *ix = new (std::nothrow) Net_Index;
        model->name_index = ix;
        model->site_index = ix ? &ix->sites : nullptr;
        model->link_index = ix ? &ix->links : nullptr;
    }
    return static_cast<Net_Index *>(model->name_index);
}

void index_free(NtT_Model *model) {
    if (model->name_index && g_name_watch) g_name_watch(model, -1, 0, nullptr, 0, nullptr);
    delete static_cast<Net_Index *>(model->name_index);
    model->name_index = nullptr;
    model->site_index = nullptr;
    model->link_index = nullptr;
}

/* The slot of the "name" attribute of site and link objects. */
ObjT_Attr_Slot g_name_slot = ObjC_ATTR_SLOT_INIT;

/* The stored name of a site's or link's attribute object, "" for none. */
std::string_view stored_name(ObjT_Object *obj) {
    const char *text = obj_attr_slot_text(obj, &g_name_slot, "name");
    return text ? std::string_view(text) : std::string_view();
}

/* The passes over every record of a model larger than the cache wait for
** memory at each record: these fetch what record i + k will need while
** record i is dealt with.  The record itself: */
inline void record_prefetch(const KelT_Ll_Desc *list, size_t i, size_t n) {
    if (i + 8 < n) __builtin_prefetch(list->items[i + 8]);
}
/* The record, its attribute object, its name's attribute and its text, at
** falling distances: each stage reads what the stage before fetched. */
template <class R> void name_prefetch(const KelT_Ll_Desc *list, size_t i, size_t n) {
    if (i + 16 < n) __builtin_prefetch(list->items[i + 16]);
    if (i + 12 < n) { /* the object's head and the start of its attribute table after it */
        const char *obj = reinterpret_cast<const char *>(static_cast<R *>(list->items[i + 12])->attr_obj);
        if (obj) {
            __builtin_prefetch(obj);
            __builtin_prefetch(obj + 64);
        }
    }
    if (i + 8 < n) {
        ObjT_Object *obj = static_cast<R *>(list->items[i + 8])->attr_obj;
        if (ObjT_Attr *a = obj ? obj_attr_slot_find(obj, &g_name_slot, "name") : nullptr)
            __builtin_prefetch(a);
    }
    if (i + 4 < n) {
        ObjT_Object *obj = static_cast<R *>(list->items[i + 4])->attr_obj;
        if (const char *text = obj ? obj_attr_slot_text(obj, &g_name_slot, "name") : nullptr)
            __builtin_prefetch(text);
    }
}

/* The last stage of name_prefetch: the slot of its subnet's table where
** the search for record i + 2's name begins, when it is in the subnet of
** the record before (whose table is at hand). */
template <class R>
void slot_prefetch(Net_Index *ix, int which, const KelT_Ll_Desc *list, size_t i, size_t n) {
    if (i + 2 >= n || !ix->last_subnet) return;
    const R *rec = static_cast<const R *>(list->items[i + 2]);
    if (rec->parent_id == ix->last_parent && rec->attr_obj)
        ix->last_subnet->names[which].prefetch(stored_name(rec->attr_obj));
}

/* Enters a record of its id entry under its name and kind in its subnet. */
template <class R> void index_add(Net_Index *ix, int which, Id_Entry<R> &e, NtT_Model *model) {
    R *rec = e.rec;
    Subnet_Index &sub = ix->subnet(rec->parent_id);
    std::string_view name = stored_name(rec->attr_obj);
    auto [it, fresh] = sub.names[which].try_emplace(name);
    if (++it->second.count == 1 || fresh) it->second.rec = rec;
    sub.kinds[which][rec->type]++;
    e.name = it;
    e.kind = rec->type;
    e.parent_id = rec->parent_id;
    if (g_name_watch) g_name_watch(model, rec->parent_id, which, it->first.c_str(), 1, rec);
}

template <class R> void index_remove(Net_Index *ix, int which, Id_Entry<R> &e, NtT_Model *model) {
    if (!e.name) return;
    Subnet_Index &sub = ix->subnet(e.parent_id);
    if (g_name_watch) g_name_watch(model, e.parent_id, which, e.name->first.c_str(), -1, e.rec);
    Name_Entry &n = e.name->second;
    if (--n.count <= 0) {
        sub.names[which].erase(e.name);
    } else if (n.rec == e.rec) {
        n.rec = nullptr; /* another record of the name: found by a scan */
    }
    int &kinds = sub.kinds[which][e.kind];
    if (kinds > 0) kinds--;
    e.name = nullptr;
}

std::string object_name(ObjT_Object *obj) { return std::string(stored_name(obj)); }

/* (Re-)indexes a record under its id, name and kind. */
template <class R>
void record_index(NtT_Model *model, Id_Map<Id_Entry<R>> &ids, int which, R *rec) {
    Net_Index *ix = index_of(model);
    Id_Entry<R> &e = ids[rec->id];
    index_remove(ix, which, e, model); /* what the id was indexed under */
    e.rec = rec;
    index_add(ix, which, e, model);
}

void site_index(NtT_Model *model, NtT_Site *site) {
    if (Net_Index *ix = index_of(model)) record_index(model, ix->sites, 0, site);
}

void link_index(NtT_Model *model, NtT_Link *link) {
    if (Net_Index *ix = index_of(model)) record_index(model, ix->links, 1, link);
}

/* Forgets a record in its model's indexes (by the record's back word). */
template <class R>
void record_unindex(Id_Map<Id_Entry<R>> Net_Index::*ids, int which, R *rec) {
    NtT_Model *model = static_cast<NtT_Model *>(rec->yar_model);
    if (!model || !model->name_index) return;
    Net_Index *ix = index_of(model);
    Id_Entry<R> *e = (ix->*ids).find(rec->id);
    if (e && e->rec == rec) {
        index_remove(ix, which, *e, model);
        (ix->*ids).erase(rec->id);
    }
    rec->yar_model = nullptr;
}

void site_unindex(NtT_Site *site) { record_unindex(&Net_Index::sites, 0, site); }
void link_unindex(NtT_Link *link) { record_unindex(&Net_Index::links, 1, link); }

} // namespace

extern "C" void nt_objbase_name_watch_set(NtT_Objbase_Name_Watch watch) { g_name_watch = watch; }

extern "C" void nt_objbase_names_visit(NtT_Model *model, int parent_id, int which,
                                       void (*visit)(const char *name, int count, void *data),
                                       void *data) {
    if (!model || !visit || !model->name_index) return;
    Net_Index *ix = index_of(model);
    auto sit = ix->subnets.find(parent_id);
    if (sit == ix->subnets.end()) return;
    for (int w = 0; w < 2; w++)
        if (which & (1 << w))
            sit->second.names[w].for_each(
                [&](const Name_Table::Node &n) { visit(n.first.c_str(), n.second.count, data); });
}

/* ------------------------------------------------------------------------
** Kinds
*/
extern "C" int nt_site_type_id(int site_type) {
    static const int rows[] = {34, 35, 36, 39, 40, 41};
    return site_type >= 0 && site_type < 6 ? rows[site_type] : -1;
}

extern "C" int nt_link_type_id(int link_type) {
    static const int rows[] = {38, 37, 33, 42};
    return link_type >= 0 && link_type < 4 ? rows[link_type] : -1;
}

/* ------------------------------------------------------------------------
** Models
*/
/* The dirty time is on the OS layer's clock (Kel_Current_Time), which the
** editors read to tell whether what they built from the model is older
** than its last change. */
static unsigned long selection_serial = 0;

extern "C" unsigned long nt_selection_serial(void) { return selection_serial; }

extern "C" void nt_selection_touch(void) { selection_serial++; }

extern "C" void nt_model_touch(NtT_Model *model) {
    if (!model) return;
    double now = Kel_Current_Time();
    model->dirty_time = now > model->dirty_time ? now : model->dirty_time + 1e-6;
}

extern "C" int nt_model_init(NtT_Model *model) {
    if (!model) return -1;
    if (model->site_list || model->link_list || model->annot_list) nt_model_free(model);
    model->site_list = Kel_Ll_Create();
    model->link_list = Kel_Ll_Create();
    model->annot_list = Kel_Ll_Create();
    model->ext_files = tl_create();
    model->process_refs = tl_create();
    model->node_refs = tl_create();
    link_refs(model) = tl_create();
    model->map_refs = tl_create();
    model->orbit_refs = tl_create();
    model->traj_refs = tl_create();
    model->keywords = tl_create();
    model->comments = tl_create();
    model->current_subnet = 0;
    model->ext_fs_state = 0;
    model->saved = 0;
    model->backed_up = 0;
    model->next_id = 1;
    model->client_states = nullptr;
    model->state_blocks = nullptr;
    nt_model_touch(model);
    if (!model->site_list || !model->link_list || !model->annot_list || !model->ext_files ||
        !model->process_refs || !model->node_refs || !link_refs(model) || !model->map_refs ||
        !model->orbit_refs || !model->traj_refs || !model->keywords || !model->comments ||
        !index_of(model)) {
        nt_model_free(model);
        return -1;
    }
    return 1;
}

extern "C" int nt_model_top_subnet_add(NtT_Model *model) {
    if (!model || !model->site_list) return -1;
    NtT_Site *top = nt_site_alloc();
    if (!top) return -1;
    top->type = NtC_Site_Fixed_Subnet;
    top->parent_id = -1;
    top->unit = NtC_Unit_Degrees;
    ObjT_Object *obj = nullptr;
    AttrT_Def *defs = obj_attr_def_array_get(nt_site_type_id(top->type));
    int count = obj_attr_def_count_get(nt_site_type_id(top->type));
    if (defs && count > 0 && obj_object_create(top, defs, count, &obj) == 1) {
        top->attr_obj = obj;
        obj_attr_set_str(obj, "name", 0, "top");
        obj_attr_set_dbl(obj, "x span", 0, 360.0);
        obj_attr_set_dbl(obj, "y span", 0, 180.0);
    }
    top->subnet_data = nt_subnet_data_alloc();
    if (!top->subnet_data) {
        nt_site_dealloc(top);
        return -1;
    }
    nt_subnet_data_init(nullptr, top, NtC_Unit_Degrees, 10.0, 2.0, 0, 0);
    top->id = 0;
    int saved_next = model->next_id;
    if (Kel_Ll_Insert_Head(model->site_list, top) != 1) {
        nt_site_dealloc(top);
        return -1;
    }
    top->yar_model = model;
    site_index(model, top);
    model->next_id = saved_next > 0 ? saved_next : 1;
    nt_model_touch(model);
    return 1;
}

extern "C" void nt_model_free(NtT_Model *model) {
    if (!model) return;
    /* States go through their clients' destroy procedures, blocks with the
    ** OS layer; both arrays are sized by the registered client count. */
    if (model->client_states) {
        int n = Kel_Pstate_ID_Count();
        for (int i = 0; i < n && i < KELC_PSTATE_MAX_IDS; i++) {
            if (!model->client_states[i]) continue;
            const KelT_Pstate_Id *id = Kel_Pstate_ID_Nth(i);
            if (id && id->destroy) id->destroy(id, model->client_states[i]);
        }
        Kel_Free_Memory(model->client_states);
        model->client_states = nullptr;
    }
    if (model->state_blocks) {
        for (int i = 0; i < KELC_PSTATE_MAX_IDS; i++)
            if (model->state_blocks[i])
                Kel_Pstate_Block_Destroy(static_cast<KelT_Pstate_Block *>(model->state_blocks[i]));
        Kel_Free_Memory(model->state_blocks);
        model->state_blocks = nullptr;
    }
    if (model->link_list) {
        for (int i = 0; i < model->link_list->count; i++) {
            NtT_Link *l = static_cast<NtT_Link *>(model->link_list->items[i]);
            l->yar_model = nullptr;
            nt_link_dealloc(l);
        }
        Kel_Ll_Destroy(model->link_list);
        model->link_list = nullptr;
    }
    if (model->site_list) {
        for (int i = 0; i < model->site_list->count; i++) {
            NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i]);
            s->yar_model = nullptr;
            nt_site_dealloc(s);
        }
        Kel_Ll_Destroy(model->site_list);
        model->site_list = nullptr;
    }
    if (model->annot_list) {
        annot_list_free(model->annot_list);
        Kel_Ll_Destroy(model->annot_list);
        model->annot_list = nullptr;
    }
    KelT_Textlist **lists[] = {&model->ext_files,
                               &model->process_refs,
                               &model->node_refs,
                               &link_refs(model),
                               &model->map_refs,
                               &model->orbit_refs,
                               &model->traj_refs,
                               &model->keywords,
                               reinterpret_cast<KelT_Textlist **>(&model->comments)};
    for (KelT_Textlist **l : lists) {
        tl_destroy(*l);
        *l = nullptr;
    }
    nt_cdesc_lists_free(model);
    index_free(model);
    model->current_subnet = 0;
    model->next_id = 0;
    nt_model_touch(model);
}

extern "C" NtT_Site *nt_current_subnet(NtT_Model *model) {
    return model ? nt_site_id_to_ptr(model, model->current_subnet) : nullptr;
}

extern "C" NtT_Map_View *nt_subnet_map_view(NtT_Subnet_Data *snd) {
    if (!snd || !snd->bkg_desc.views || snd->bkg_desc.views->count == 0) return nullptr;
    return static_cast<NtT_Map_View *>(
        Kel_Ll_Position_N(snd->bkg_desc.views, snd->bkg_desc.views->count - 1));
}

extern "C" NtT_Map_View *nt_current_map_view(NtT_Model *model) {
    NtT_Site *s = nt_current_subnet(model);
    return s ? nt_subnet_map_view(s->subnet_data) : nullptr;
}

extern "C" NtT_Bkg_Desc *nt_current_bkgdesc(NtT_Model *model) {
    NtT_Site *s = nt_current_subnet(model);
    return s && s->subnet_data ? &s->subnet_data->bkg_desc : nullptr;
}

/* ------------------------------------------------------------------------
** Records
*/
extern "C" NtT_Site *nt_site_alloc(void) {
    NtT_Site *s = static_cast<NtT_Site *>(Kel_Pool_Alloc(sizeof(NtT_Site)));
    if (!s) return nullptr;
    s->id = -1;
    s->parent_id = -1;
    s->wyt_location_id = -1;
    return s;
}

extern "C" NtT_Link *nt_link_alloc(void) {
    NtT_Link *l = static_cast<NtT_Link *>(Kel_Pool_Alloc(sizeof(NtT_Link)));
    if (!l) return nullptr;
    l->path = Kel_Ll_Create();
    if (!l->path) {
        Kel_Pool_Free(l, sizeof(NtT_Link));
        return nullptr;
    }
    l->id = -1;
    l->parent_id = -1;
    return l;
}

extern "C" NtT_Subnet_Data *nt_subnet_data_alloc(void) {
    NtT_Subnet_Data *d = static_cast<NtT_Subnet_Data *>(Kel_Alloc_Memory(sizeof(NtT_Subnet_Data)));
    if (!d) return nullptr;
    d->bkg_desc.views = Kel_Ll_Create();
    if (!d->bkg_desc.views) {
        Kel_Free_Memory(d);
        return nullptr;
    }
    d->x_dir = 1;
    d->y_dir = 1;
    /* Each subnet tags its objects' attribute dialogs with a type of its own. */
    d->dbox_client_type = Hux_Dbox_Client_Type_Gen();
    return d;
}

extern "C" NtT_Map_View *nt_map_view_push(NtT_Subnet_Data *snd) {
    if (!snd || !snd->bkg_desc.views) return nullptr;
    NtT_Map_View *v = static_cast<NtT_Map_View *>(Kel_Alloc_Memory(sizeof(NtT_Map_View)));
    if (!v) return nullptr;
    if (Kel_Ll_Append_Tail(snd->bkg_desc.views, v) != 1) {
        Kel_Free_Memory(v);
        return nullptr;
    }
    return v;
}

extern "C" void nt_subnet_data_dealloc(NtT_Subnet_Data *snd) {
    if (!snd) return;
    if (snd->bkg_desc.views) {
        for (int i = 0; i < snd->bkg_desc.views->count; i++)
            Kel_Free_Memory(snd->bkg_desc.views->items[i]);
        Kel_Ll_Destroy(snd->bkg_desc.views);
    }
    Kel_Free_Memory(snd->bkg_desc.map);
    Kel_Free_Memory(snd);
}

/* ========================================================================
** Watches of frees
*/
static NtT_Record_Free_Watch g_free_watches[4];

extern "C" int nt_record_free_watch_add(NtT_Record_Free_Watch watch) {
    for (NtT_Record_Free_Watch w : g_free_watches)
        if (w == watch) return 1;
    for (NtT_Record_Free_Watch &w : g_free_watches)
        if (w == nullptr) {
            w = watch;
            return 1;
        }
    return -1;
}

extern "C" void nt_record_free_watch_remove(NtT_Record_Free_Watch watch) {
    for (NtT_Record_Free_Watch &w : g_free_watches)
        if (w == watch) w = nullptr;
}

void yarnet::record_freed(void *rec) {
    for (NtT_Record_Free_Watch w : g_free_watches)
        if (w) w(rec);
}

extern "C" void nt_site_dealloc(NtT_Site *site) {
    if (!site) return;
    yarnet::record_freed(site);
    site_unindex(site);
    obj_object_destroy(site->attr_obj);
    nt_subnet_data_dealloc(site->subnet_data);
    Kel_Free_Memory(site->mobile_data);
    delete site->alias_obj;
    Kel_Pool_Free(site, sizeof(NtT_Site));
}

extern "C" void nt_link_dealloc(NtT_Link *link) {
    if (!link) return;
    yarnet::record_freed(link);
    link_unindex(link);
    obj_object_destroy(link->attr_obj);
    if (link->path) {
        for (int i = 0; i < link->path->count; i++) Kel_Free_Memory(link->path->items[i]);
        Kel_Ll_Destroy(link->path);
    }
    Kel_Free_Memory(link->end_data);
    tl_destroy(link->cons_errors);
    Kel_Pool_Free(link, sizeof(NtT_Link));
}

static double attr_dbl(ObjT_Object *obj, const char *name, double dflt) {
    double v = dflt;
    if (!obj || obj_attr_get(nullptr, obj, name, &v) != 1) return dflt;
    return v;
}

extern "C" void nt_subnet_data_init(NtT_Subnet_Data *parent_snd, NtT_Site *site, int unit,
                                    double grid_step, double resolution, int grid_style,
                                    int grid_color) {
    if (!site || !site->subnet_data) return;
    NtT_Subnet_Data *d = site->subnet_data;
    d->unit = unit;
    d->x_dir = 1;
    d->y_dir = unit == NtC_Unit_Degrees ? -1 : 1;
    double x = attr_dbl(site->attr_obj, "x position", 0.0);
    double y = attr_dbl(site->attr_obj, "y position", 0.0);
    double xs = attr_dbl(site->attr_obj, "x span", 0.0);
    double ys = attr_dbl(site->attr_obj, "y span", 0.0);
    if (!parent_snd) { /* the top subnet: the whole earth */
        x = 0.0;
        y = 0.0;
        if (unit == NtC_Unit_Degrees) {
            if (xs <= 0) xs = 360.0;
            if (ys <= 0) ys = 180.0;
        }
    } else if (parent_snd->unit != unit) {
        /* Measured in another unit than the parent: the extent is the span
        ** converted, centred on the subnet's own origin. */
        double x1, y1, z1, x2, y2, z2;
        nt_unit_convert(parent_snd->unit, x - xs / 2, y + ys / 2, 0, x, y, 0, unit, &x1, &y1, &z1,
                        0, 0, 0);
        nt_unit_convert(parent_snd->unit, x + xs / 2, y - ys / 2, 0, x, y, 0, unit, &x2, &y2, &z2,
                        0, 0, 0);
        xs = fabs(x2 - x1);
        ys = fabs(y2 - y1);
        x = 0.0;
        y = 0.0;
    }
    d->min_x = x - xs / 2;
    d->max_x = x + xs / 2;
    if (d->y_dir < 0) {
        d->min_y = y + ys / 2;
        d->max_y = y - ys / 2;
    } else {
        d->min_y = y - ys / 2;
        d->max_y = y + ys / 2;
    }
    NtT_Map_View *v = nt_subnet_map_view(d);
    if (!v) v = nt_map_view_push(d);
    if (!v) return;
    v->grid_step = grid_step;
    v->resolution = resolution > 0 ? resolution : 1.0;
    v->grid_style = grid_style;
    v->grid_color = grid_color;
    nt_map_view_anchor_bounded(v, d->x_dir, d->y_dir, d->min_x, d->min_y);
}

/* ------------------------------------------------------------------------
** Object base
*/
static NtT_Site *subnet_of(NtT_Model *model, int id) {
    NtT_Site *s = nt_site_id_to_ptr(model, id);
    return s && NT_SITE_IS_SUBNET(s->type) ? s : nullptr;
}

extern "C" int yar_object_id_left(int next_id) { return next_id >= 0 && next_id < INT_MAX ? 1 : 0; }

extern "C" int yar_object_ids_check(int next_id, int count, const char *who) {
    if (count <= 0 || (yar_object_id_left(next_id) && count <= INT_MAX - next_id)) return 1;
    Kel_Error_Print(2, kProgram, who, "the model has no object id left", nullptr);
    return -1;
}

extern "C" int yar_object_id_check(int next_id, const char *who) {
    return yar_object_ids_check(next_id, 1, who);
}

extern "C" int nt_objbase_site_add(NtT_Model *model, NtT_Site *site) {
    if (!model || !site || !model->site_list) return -1;
    Net_Index *ix = index_of(model);
    if (!ix) return -1;
    NtT_Site *parent = nullptr;
    if (site->parent_id >= 0 || model->site_list->count > 0) {
        parent = subnet_of(model, site->parent_id);
        if (!parent) {
            Kel_Error_Print(2, kProgram, "nt_objbase_site_add:", "the parent id names no subnet",
                            nullptr);
            return -1;
        }
    }
    int id = model->site_list->count == 0 && !parent ? 0 : model->next_id;
    if (id != 0 && yar_object_id_check(model->next_id, "nt_objbase_site_add:") != 1) return -1;
    if (Kel_Ll_Append_Tail(model->site_list, site) != 1) return -1;
    if (id == model->next_id) model->next_id++;
    site->id = id;
    site->parent = parent;
    site->yar_model = model;
    site_index(model, site);
    nt_model_touch(model);
    return 1;
}

/* Resolves a link end: a set reference wins over its id. */
template <class R> static bool end_resolve(NtT_Model *model, int &id, R *&ref, bool site) {
    if (ref) {
        id = ref->id;
        return true;
    }
    if constexpr (std::is_same_v<R, NtT_Site>) {
        (void)site;
        ref = nt_site_id_to_ptr(model, id);
    } else {
        ref = nt_link_id_to_ptr(model, id);
    }
    return ref != nullptr;
}

static bool link_ends_resolve(NtT_Model *model, NtT_Link *link) {
    if (!link->end_data) return link->type == NtC_Link_Bus;
    switch (link->type) {
    case NtC_Link_Simplex: {
        auto *e = static_cast<NtT_Link_Simplex_End *>(link->end_data);
        bool a = end_resolve(model, e->src_site_id, e->src_site, true);
        bool b = end_resolve(model, e->dest_site_id, e->dest_site, true);
        return a && b;
    }
    case NtC_Link_Duplex: {
        auto *e = static_cast<NtT_Link_Duplex_End *>(link->end_data);
        bool a = end_resolve(model, e->a_site_id, e->a_site, true);
        bool b = end_resolve(model, e->b_site_id, e->b_site, true);
        return a && b;
    }
    case NtC_Link_Tap: {
        auto *e = static_cast<NtT_Link_Tap_End *>(link->end_data);
        bool a = end_resolve(model, e->bus_id, e->bus, false);
        bool b = end_resolve(model, e->site_id, e->site, true);
        return a && b;
    }
    default: return true;
    }
}

extern "C" int nt_objbase_link_add(NtT_Model *model, NtT_Link *link) {
    if (!model || !link || !model->link_list) return -1;
    Net_Index *ix = index_of(model);
    if (!ix) return -1;
    NtT_Site *parent = subnet_of(model, link->parent_id);
    if (!parent) {
        Kel_Error_Print(2, kProgram, "nt_objbase_link_add:", "the parent id names no subnet",
                        nullptr);
        return -1;
    }
    if (!link_ends_resolve(model, link)) {
        Kel_Error_Print(2, kProgram, "nt_objbase_link_add:", "a link end names no object", nullptr);
        return -1;
    }
    if (yar_object_id_check(model->next_id, "nt_objbase_link_add:") != 1) return -1;
    if (Kel_Ll_Append_Tail(model->link_list, link) != 1) return -1;
    link->id = model->next_id++;
    link->parent = parent;
    link->yar_model = model;
    link_index(model, link);
    nt_model_touch(model);
    return 1;
}

/* Takes the element out of the list, searched from its tail: 1, or -1
** when absent. */
static int list_remove_from_tail(KelT_Ll_Desc *list, const void *element) {
    if (!list) return -1;
    for (int i = list->count - 1; i >= 0; i--)
        if (list->items[i] == element) {
            Kel_Ll_Delete_Position(list, i);
            return 1;
        }
    return -1;
}

extern "C" int nt_objbase_site_remove(NtT_Model *model, NtT_Site *site) {
    if (!model || !site || list_remove_from_tail(model->site_list, site) != 1) return -1;
    site_unindex(site);
    nt_model_touch(model);
    return 1;
}

extern "C" int nt_objbase_link_remove(NtT_Model *model, NtT_Link *link) {
    if (!model || !link || list_remove_from_tail(model->link_list, link) != 1) return -1;
    link_unindex(link);
    nt_model_touch(model);
    return 1;
}

extern "C" void nt_objbase_site_update(NtT_Model *model, NtT_Site *site) {
    if (model && site && site->yar_model == model) site_index(model, site);
}

extern "C" void nt_objbase_link_update(NtT_Model *model, NtT_Link *link) {
    if (model && link && link->yar_model == model) link_index(model, link);
}

/* Enters every record of the lists under its name and kind, in bulk: each
** subnet's tables are sized once for the records it holds.  The id maps
** hold every record already. */
static void names_build(NtT_Model *model, Net_Index *ix) {
    size_t sites = model->site_list ? static_cast<size_t>(model->site_list->count) : 0;
    size_t links = model->link_list ? static_cast<size_t>(model->link_list->count) : 0;
    std::unordered_map<int, size_t> per_subnet[2];
    auto count = [&](int w, int parent_id, int &last, size_t *&n) {
        if (!n || last != parent_id) {
            n = &per_subnet[w][parent_id];
            last = parent_id;
        }
        ++*n;
    };
    int last = 0;
    size_t *n = nullptr;
    for (size_t i = 0; i < sites; i++) {
        record_prefetch(model->site_list, i, sites);
        count(0, static_cast<NtT_Site *>(model->site_list->items[i])->parent_id, last, n);
    }
    n = nullptr;
    for (size_t i = 0; i < links; i++) {
        record_prefetch(model->link_list, i, links);
        count(1, static_cast<NtT_Link *>(model->link_list->items[i])->parent_id, last, n);
    }
    ix->subnets.reserve(per_subnet[0].size() + per_subnet[1].size());
    for (int w = 0; w < 2; w++)
        for (auto [parent, n] : per_subnet[w]) ix->subnets[parent].names[w].reserve(n);
    /* In list order: the records were made one after the other. */
    for (size_t i = 0; i < sites; i++) {
        name_prefetch<NtT_Site>(model->site_list, i, sites);
        slot_prefetch<NtT_Site>(ix, 0, model->site_list, i, sites);
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        Id_Entry<NtT_Site> *e = ix->sites.find(s->id);
        if (e && e->rec == s && !e->name) index_add(ix, 0, *e, model);
    }
    for (size_t i = 0; i < links; i++) {
        name_prefetch<NtT_Link>(model->link_list, i, links);
        slot_prefetch<NtT_Link>(ix, 1, model->link_list, i, links);
        auto *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        Id_Entry<NtT_Link> *e = ix->links.find(l->id);
        if (e && e->rec == l && !e->name) index_add(ix, 1, *e, model);
    }
}

/* Fills the id maps from the lists; false (why says which) when two
** records of a kind share an id. */
static bool ids_build(NtT_Model *model, Net_Index *ix, std::string *why) {
    ix->sites.clear();
    ix->links.clear();
    ix->subnets.clear();
    ix->last_subnet = nullptr;
    size_t sites = model->site_list ? static_cast<size_t>(model->site_list->count) : 0;
    size_t links = model->link_list ? static_cast<size_t>(model->link_list->count) : 0;
    ix->sites.reserve(sites);
    ix->links.reserve(links);
    for (size_t i = 0; i < sites; i++) {
        record_prefetch(model->site_list, i, sites);
        NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        s->yar_model = model;
        auto [e, fresh] = ix->sites.try_emplace(s->id);
        if (!fresh && why) {
            *why = "two sites have the id " + std::to_string(s->id);
            return false;
        }
        e->rec = s;
    }
    for (size_t i = 0; i < links; i++) {
        record_prefetch(model->link_list, i, links);
        NtT_Link *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        l->yar_model = model;
        auto [e, fresh] = ix->links.try_emplace(l->id);
        if (!fresh && why) {
            *why = "two links have the id " + std::to_string(l->id);
            return false;
        }
        e->rec = l;
    }
    return true;
}

extern "C" void nt_objbase_index_rebuild(NtT_Model *model) {
    if (!model) return;
    index_free(model);
    Net_Index *ix = index_of(model);
    if (!ix) return;
    ids_build(model, ix, nullptr);
    names_build(model, ix);
}

namespace yarnet {

int objbase_site_insert_raw(NtT_Model *model, NtT_Site *site) {
    if (Kel_Ll_Append_Tail(model->site_list, site) != 1) return -1;
    site->yar_model = model;
    return 1;
}

int objbase_link_insert_raw(NtT_Model *model, NtT_Link *link) {
    if (Kel_Ll_Append_Tail(model->link_list, link) != 1) return -1;
    link->yar_model = model;
    return 1;
}

int objbase_resolve(NtT_Model *model, std::string &why) {
    Net_Index *ix = index_of(model);
    if (!ix) {
        why = "out of memory";
        return -1;
    }
    if (g_name_watch) g_name_watch(model, -1, 0, nullptr, 0, nullptr);
    if (!ids_build(model, ix, &why)) return -1;
    /* Records come in runs of one subnet: the last parent found is tried
    ** first. */
    int last_parent_id = -1;
    NtT_Site *last_parent = nullptr;
    for (int i = 0; i < model->site_list->count; i++) {
        record_prefetch(model->site_list, i, model->site_list->count);
        NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (i == 0) {
            if (s->id != 0 || s->parent_id != -1 || !NT_SITE_IS_SUBNET(s->type)) {
                why = "the first site is not the top subnet";
                return -1;
            }
            continue;
        }
        s->parent = s->parent_id == last_parent_id && last_parent ? last_parent
                                                                  : subnet_of(model, s->parent_id);
        if (!s->parent) {
            why = "site " + std::to_string(s->id) + " has no parent subnet";
            return -1;
        }
        last_parent_id = s->parent_id;
        last_parent = s->parent;
    }
    /* Parent chains must end at the top: a cycle would hang every climb.
    ** Only subnets are parents, so only they are remembered: a climb
    ** stops at a subnet already known to reach the top, so each subnet is
    ** climbed through once and deep nesting costs no more than flat. */
    std::unordered_map<const NtT_Site *, bool> reaches_top; /* false: on the climb */
    std::vector<const NtT_Site *> climb;
    for (int i = 1; i < model->site_list->count; i++) {
        climb.clear();
        const NtT_Site *s = static_cast<NtT_Site *>(model->site_list->items[i])->parent;
        while (s && s->parent_id >= 0) {
            auto [it, fresh] = reaches_top.try_emplace(s, false);
            if (!fresh) {
                if (it->second) break; /* joins a known chain */
                why = "the subnets' parents form a cycle";
                return -1;
            }
            climb.push_back(s);
            s = s->parent;
        }
        for (const NtT_Site *c : climb) reaches_top[c] = true;
    }
    for (int i = 0; i < model->link_list->count; i++) {
        record_prefetch(model->link_list, i, model->link_list->count);
        NtT_Link *l = static_cast<NtT_Link *>(model->link_list->items[i]);
        l->parent = subnet_of(model, l->parent_id);
        if (!l->parent) {
            why = "link " + std::to_string(l->id) + " has no parent subnet";
            return -1;
        }
        if (!link_ends_resolve(model, l)) {
            why = "an end of link " + std::to_string(l->id) + " names no object";
            return -1;
        }
    }
    names_build(model, ix);
    return 1;
}

} // namespace yarnet

extern "C" NtT_Site *nt_site_id_to_ptr(NtT_Model *model, int id) {
    if (!model || !model->name_index) return nullptr;
    Net_Index *ix = index_of(model);
    Id_Entry<NtT_Site> *e = ix->sites.find(id);
    return e ? e->rec : nullptr;
}

extern "C" NtT_Link *nt_link_id_to_ptr(NtT_Model *model, int id) {
    if (!model || !model->name_index) return nullptr;
    Net_Index *ix = index_of(model);
    Id_Entry<NtT_Link> *e = ix->links.find(id);
    return e ? e->rec : nullptr;
}

/* The name tables of a subnet, or null when it holds nothing. */
static Subnet_Index *subnet_index(NtT_Model *model, int parent_id) {
    if (!model || !model->name_index) return nullptr;
    Net_Index *ix = index_of(model);
    auto it = ix->subnets.find(parent_id);
    return it == ix->subnets.end() ? nullptr : &it->second;
}

extern "C" int nt_objbase_name_exists(NtT_Model *model, int parent_id, int which,
                                      const char *name) {
    Subnet_Index *sub = name ? subnet_index(model, parent_id) : nullptr;
    if (!sub) return 0;
    std::string_view key(name);
    for (int w = 0; w < 2; w++)
        if ((which & (1 << w)) && sub->names[w].count(key)) return 1;
    return 0;
}

extern "C" NtT_Site *nt_objbase_site_by_name(NtT_Model *model, int parent_id, const char *name) {
    if (!model || !name || !model->site_list) return nullptr;
    if (model->name_index) {
        Subnet_Index *sub = subnet_index(model, parent_id);
        if (!sub) return nullptr;
        const Name_Table::Node *it = sub->names[0].find(name);
        if (!it) return nullptr;
        if (it->second.count == 1 && it->second.rec)
            return static_cast<NtT_Site *>(const_cast<void *>(it->second.rec));
    }
    /* A name several sites share (or a model without indexes): the first
    ** in list order. */
    for (int i = 0; i < model->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(model->site_list->items[i]);
        if (s->parent_id == parent_id && s->id != parent_id && stored_name(s->attr_obj) == name)
            return s;
    }
    return nullptr;
}

extern "C" int nt_objbase_kind_count(NtT_Model *model, int parent_id, int is_site, int kind) {
    Subnet_Index *sub = subnet_index(model, parent_id);
    if (!sub) return 0;
    return sub->kinds[is_site ? 0 : 1].get(kind);
}

extern "C" void nt_objbase_link_select_status(NtT_Model *model, NtT_Link *link, int *status) {
    if (!status) return;
    *status = 0;
    if (!model || !link) return;
    if (link->selected) *status |= 1;
    NtT_Site *head = nullptr, *tail = nullptr;
    if (link->end_data) {
        switch (link->type) {
        case NtC_Link_Simplex:
            head = static_cast<NtT_Link_Simplex_End *>(link->end_data)->src_site;
            tail = static_cast<NtT_Link_Simplex_End *>(link->end_data)->dest_site;
            break;
        case NtC_Link_Duplex:
            head = static_cast<NtT_Link_Duplex_End *>(link->end_data)->a_site;
            tail = static_cast<NtT_Link_Duplex_End *>(link->end_data)->b_site;
            break;
        case NtC_Link_Tap: tail = static_cast<NtT_Link_Tap_End *>(link->end_data)->site; break;
        default: break;
        }
    }
    if (head && head->selected) *status |= 8;
    if (tail && tail->selected) *status |= 16;
}

extern "C" int nt_objbase_selected_count(NtT_Model *model) {
    if (!model) return 0;
    int n = 0;
    for (int i = 1; model->site_list && i < model->site_list->count; i++)
        n += static_cast<NtT_Site *>(model->site_list->items[i])->selected ? 1 : 0;
    for (int i = 0; model->link_list && i < model->link_list->count; i++)
        n += static_cast<NtT_Link *>(model->link_list->items[i])->selected ? 1 : 0;
    for (int i = 0; model->annot_list && i < model->annot_list->count; i++)
        n += static_cast<AnnotT_Obj *>(model->annot_list->items[i])->selection_state ==
                     AnnotC_Selected
                 ? 1
                 : 0;
    return n;
}

/* ------------------------------------------------------------------------
** Names
*/
extern "C" void nt_object_name_get(ObjT_Object *obj, char *text) {
    /* A promoted name (no text here) is the empty name: nothing to copy. */
    std::string_view name = stored_name(obj);
    size_t n = name.size() < OBJC_TEXT_SIZE - 1 ? name.size() : OBJC_TEXT_SIZE - 1;
    if (n) memcpy(text, name.data(), n);
    text[n] = '\0';
}

extern "C" void nt_tree_full_name_get(NtT_Model *model, ObjT_Object *obj, int parent_id,
                                      char *text) {
    /* The subnets from the innermost out; the text is built from the
    ** outermost in and stops at its 1,023 bytes, so that a deep nesting
    ** costs one pass up the subnets. */
    std::vector<const NtT_Site *> above;
    if (parent_id >= 0) {
        NtT_Site *s = nt_site_id_to_ptr(model, parent_id);
        int guard = model && model->site_list ? model->site_list->count : 0;
        while (s && s->parent_id >= 0 && guard-- > 0) {
            above.push_back(s);
            s = s->parent;
        }
    }
    const size_t room = 1023;
    std::string full;
    for (auto it = above.rbegin(); it != above.rend() && full.size() < room; ++it)
        full += object_name((*it)->attr_obj) + ".";
    if (full.size() < room) full += object_name(obj);
    if (full.size() > room) full.resize(room);
    memcpy(text, full.c_str(), full.size() + 1);
}

/* ------------------------------------------------------------------------
** Load callbacks
*/
static KelT_Ll_Desc *load_callbacks() {
    static KelT_Ll_Desc *list = Kel_Ll_Create();
    return list;
}

extern "C" int Nt_Load_Callback_Register(NtT_Load_Callback proc, const char *name,
                                         void *user_data) {
    auto *pair =
        static_cast<NtT_Load_Callback_Pair *>(Kel_Alloc_Memory(sizeof(NtT_Load_Callback_Pair)));
    if (!pair) return -1;
    pair->proc = proc;
    pair->user_data = user_data;
    pair->name = nullptr;
    if (Kel_Str_Dyn_Replace(&pair->name, name ? name : "") != 1 ||
        Kel_Ll_Append_Tail(load_callbacks(), pair) != 1) {
        Kel_Free_Memory(pair->name);
        Kel_Free_Memory(pair);
        return -1;
    }
    return 1;
}

extern "C" NtT_Load_Callback_Pair *Nt_Load_Callback_Find(const char *name) {
    KelT_Ll_Desc *list = load_callbacks();
    for (int i = 0; name && list && i < list->count; i++) {
        auto *p = static_cast<NtT_Load_Callback_Pair *>(list->items[i]);
        if (strcmp(p->name, name) == 0) return p;
    }
    return nullptr;
}

extern "C" int Nt_Load_Callback_Deregister(const char *name) {
    NtT_Load_Callback_Pair *p = Nt_Load_Callback_Find(name);
    if (!p) return -1;
    Kel_Ll_Delete_Element(load_callbacks(), p);
    Kel_Free_Memory(p->name);
    Kel_Free_Memory(p);
    return 1;
}

extern "C" KelT_Ll_Desc *Nt_Load_Callbacks_List_Get(void) { return load_callbacks(); }

extern "C" void nt_model_load_callbacks_run(NtT_Model *model) {
    /* A callback may register or deregister others: each runs from a copy
    ** of the list as it stood, while it is still registered. */
    KelT_Ll_Desc *list = load_callbacks();
    KelT_Ll_Desc *now = list ? Kel_Ll_Clone_Addresses(list) : nullptr;
    for (int i = 0; now && i < now->count; i++) {
        auto *p = static_cast<NtT_Load_Callback_Pair *>(now->items[i]);
        if (Kel_Ll_Position_Of(list, p) >= 0 && p->proc) p->proc(model, p->user_data);
    }
    Kel_Ll_Destroy(now);
}

extern "C" int Nt_Model_Keywords_Get(NtT_Model *model, KelT_Textlist *list) {
    if (!model || !list) return -1;
    return Kel_Textlist_Transfer(list, model->keywords) == 1 ? 1 : -1;
}

extern "C" int Nt_Model_Keywords_Set(NtT_Model *model, const KelT_Textlist *list) {
    if (!model || !list) return -1;
    KelT_Textlist *copy = Kel_Textlist_Copy(list);
    if (!copy) return -1;
    Kel_Textlist_Destroy(model->keywords);
    model->keywords = copy;
    return 1;
}

/* ------------------------------------------------------------------------
** Depots
*/
struct YarT_Depot {
    std::string label;
    YarT_Depot_Read_Proc read_proc;
    YarT_Depot_Free_Proc free_proc;
    std::unordered_map<std::string, void *> models;
    std::vector<void *> retired; /* replaced entries, freed with the depot */
};

extern "C" YarT_Depot *yardep_create(const char *label, YarT_Depot_Read_Proc read_proc,
                                     YarT_Depot_Free_Proc free_proc) {
    YarT_Depot *d = new (std::nothrow) YarT_Depot;
    if (!d) return nullptr;
    d->label = label ? label : "";
    d->read_proc = read_proc;
    d->free_proc = free_proc;
    return d;
}

extern "C" void YarX_Depot_Empty(YarT_Depot *depot) {
    if (!depot) return;
    if (depot->free_proc) {
        for (auto &e : depot->models) depot->free_proc(e.second);
        for (void *m : depot->retired) depot->free_proc(m);
    }
    depot->models.clear();
    depot->retired.clear();
}

extern "C" void yardep_destroy(YarT_Depot *depot) {
    YarX_Depot_Empty(depot);
    delete depot;
}

extern "C" int yardep_obtain(YarT_Depot *depot, const char *name, void **model_out) {
    if (model_out) *model_out = nullptr;
    if (!depot || !name || !model_out) return -1;
    auto it = depot->models.find(name);
    if (it != depot->models.end()) {
        *model_out = it->second;
        return 1;
    }
    void *m = depot->read_proc ? depot->read_proc(name) : nullptr;
    if (!m) return -1;
    depot->models[name] = m;
    *model_out = m;
    return 1;
}

extern "C" int yardep_replace(YarT_Depot *depot, const char *name) {
    if (!depot || !name) return 1;
    auto it = depot->models.find(name);
    if (it != depot->models.end()) {
        depot->retired.push_back(it->second);
        depot->models.erase(it);
    }
    return 1;
}

extern "C" int yardep_count(YarT_Depot *depot) {
    return depot ? static_cast<int>(depot->models.size()) : 0;
}

static void *network_depot_read(const char *name) {
    NtT_Model *m = static_cast<NtT_Model *>(Kel_Alloc_Memory(sizeof(NtT_Model)));
    if (!m) return nullptr;
    if (nt_model_read_file(m, name, 0) != 1) {
        nt_model_free(m);
        Kel_Free_Memory(m);
        return nullptr;
    }
    return m;
}

static void network_depot_free(void *model) {
    nt_model_free(static_cast<NtT_Model *>(model));
    Kel_Free_Memory(model);
}

YarT_Depot *YarI_Network_Model_Depot =
    yardep_create("network model", network_depot_read, network_depot_free);

/* The object library's cache of public attribute descriptions is a depot
** of ours (the object library is below these utilities): made here when
** the library loads, over the object library's reader of the file. */
[[maybe_unused]] static const bool attr_props_depot_made = [] {
    ObjI_Attr_Props_Model_Depot = yardep_create("attribute description",
                                                obj_attr_props_model_read,
                                                obj_attr_props_model_free);
    return ObjI_Attr_Props_Model_Depot != nullptr;
}();

/* ------------------------------------------------------------------------
** Units
*/
static const double kMetersPerDegree = 6378137.0 * M_PI / 180.0;

extern "C" double nt_unit_meters(int unit) {
    switch (unit) {
    case NtC_Unit_Degrees: return kMetersPerDegree;
    case NtC_Unit_Meters: return 1.0;
    case NtC_Unit_Kilometers: return 1000.0;
    case NtC_Unit_Feet: return 0.3048;
    case NtC_Unit_Miles: return 1609.344;
    default: return 0.0;
    }
}

extern "C" int nt_unit_convert(int from_unit, double x, double y, double z, double from_ox,
                               double from_oy, double from_oz, int to_unit, double *x_out,
                               double *y_out, double *z_out, double to_ox, double to_oy,
                               double to_oz) {
    double fm = nt_unit_meters(from_unit), tm = nt_unit_meters(to_unit);
    if (fm == 0.0 || tm == 0.0) {
        if (x_out) *x_out = x;
        if (y_out) *y_out = y;
        if (z_out) *z_out = z;
        return -1;
    }
    /* Displacement from the from-origin, in meters. */
    double dx = (x - from_ox) * fm, dy = (y - from_oy) * fm;
    double fz = from_unit == NtC_Unit_Degrees ? 1.0 : fm;
    double tz = to_unit == NtC_Unit_Degrees ? 1.0 : tm;
    double dz = (z - from_oz) * fz;
    if (from_unit == NtC_Unit_Degrees) dx *= cos(from_oy * M_PI / 180.0);
    double rx = dx / tm, ry = dy / tm;
    if (to_unit == NtC_Unit_Degrees) {
        double c = cos(to_oy * M_PI / 180.0);
        rx = fabs(c) > 1e-12 ? rx / c : rx;
    }
    if (x_out) *x_out = to_ox + rx;
    if (y_out) *y_out = to_oy + ry;
    if (z_out) *z_out = to_oz + dz / tz;
    return 1;
}
