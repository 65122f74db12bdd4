/*
** This is the implementation of the walks a fetch keeps for the next one:
** a few walks stand where their last fetch stopped, each with the stamps
** of what it read, so that fetching the indices of one walk in order costs
** one walk of the model instead of one per index (ruv_int.h, "Walks kept
** between fetches").
*/
#include <cstring>

#include "ruv_int.h"

namespace {

/* Walks kept, the most recent first: enough for the nested loops a tool
** writes (the subnets, the children of each, the links of each child). */
constexpr int kKept = RuvC_Walks_Kept;
RuvT_Walk *(&g_kept)[kKept] = RuvI_Walks_Kept;
bool g_on = true;
unsigned long &g_resumes = RuvI_Walk_Resumes;

bool handle_equal(const RuvT_Obj_Handle &a, const RuvT_Obj_Handle &b) {
    return a.obj_ptr == b.obj_ptr && a.mdl_ptr == b.mdl_ptr && a.mdl_type == b.mdl_type &&
           a.obj_type == b.obj_type;
}

bool key_equal(const RuvT_Walk_Key &a, const RuvT_Walk_Key &b) {
    return a.kind == b.kind && handle_equal(a.a, b.a) && handle_equal(a.b, b.b) &&
           a.type == b.type && a.dir == b.dir;
}

/* Whether the walk still stands where its fetch left it: its model's
** lists have not changed since (the model's change time, which every
** change of them through the object base sets), they are of the same
** lengths, nothing else the walk read has changed (the selection,
** attribute values), and the object it returned is still at its place. */
bool current(const RuvT_Walk *w, NtT_Model *model) {
    if (w->model != model || w->dirty_time != model->dirty_time) return false;
    if (w->key.kind == RuvC_Walk_Selected && w->selection_serial != nt_selection_serial())
        return false;
    /* The lengths too, for a list changed past the object base. */
    const KelT_Ll_Desc *s = model->site_list, *l = model->link_list, *a = model->annot_list;
    if (w->counts[0] != (s ? s->count : 0) || w->counts[1] != (l ? l->count : 0) ||
        w->counts[2] != (a ? a->count : 0))
        return false;
    /* An annotation's type is its "shape": a walk that passed one reads
    ** attribute values. */
    if (w->phase >= 2 && w->store_count != ObjX_Attr_Store_Count()) return false;
    if (w->key.kind == RuvC_Walk_Assoc && w->key.a.obj_type != RuvC_Obj_Mtype_All &&
        ruv_obj_type_is_a(w->key.a.obj_type, RuvC_Obj_Mtype_Link))
        return true; /* walks the reference's reach list only: kept with the walk */
    const KelT_Ll_Desc *at = w->phase < 3 ? ruv_walk_list(model, w->phase) : nullptr;
    return at && w->pos >= 0 && w->pos < at->count && at->items[w->pos] == w->at;
}

/* Moves a kept walk past the object its fetch returned. */
void advance(RuvT_Walk *w) {
    if (w->key.kind != RuvC_Walk_Assoc) {
        w->pos++;
    } else if (ruv_obj_type_is_a(w->key.a.obj_type, RuvC_Obj_Mtype_Link)) {
        w->sub++;
    } else {
        w->sub = w->sub < 0 ? 0 : w->sub + 1; /* after the link itself, its reach list */
    }
}

void stamp(RuvT_Walk *w) {
    for (int phase = 0; phase < 3; phase++) {
        const KelT_Ll_Desc *l = ruv_walk_list(w->model, phase);
        w->counts[phase] = l ? l->count : 0;
    }
    w->dirty_time = w->model->dirty_time;
    w->selection_serial = nt_selection_serial();
    w->store_count = ObjX_Attr_Store_Count();
}

} // namespace

KelT_Ll_Desc *ruv_walk_list(const NtT_Model *model, int phase) {
    switch (phase) {
    case 0: return model->site_list;
    case 1: return model->link_list;
    case 2: return model->annot_list;
    default: return nullptr;
    }
}

RuvT_Walk *ruv_walk_new(const RuvT_Walk_Key *key, NtT_Model *model, int bucket_count, int options) {
    auto *w = static_cast<RuvT_Walk *>(Kel_Alloc_Memory(sizeof(RuvT_Walk)));
    if (w == nullptr) return nullptr;
    w->key = *key;
    w->model = model;
    w->sub = -1;
    w->state = ruv_iterator_state_create(bucket_count, options);
    if (w->state == nullptr) {
        Kel_Free_Memory(w);
        return nullptr;
    }
    w->errors = ruv_error_count();
    return w;
}

void ruv_walk_free(RuvT_Walk *w) {
    if (w == nullptr) return;
    ruv_topo_reach_list_destroy(w->reach);
    ruv_iterator_state_destroy(w->state);
    Kel_Free_Memory(w);
}

/* The slot of a kept walk, or -1. */
static int slot_of(const RuvT_Walk *w) {
    for (int i = 0; i < kKept; i++)
        if (g_kept[i] == w) return i;
    return -1;
}

/* Takes the walk out of slot i, those after it moving up. */
static void slot_drop(int i) {
    std::memmove(&g_kept[i], &g_kept[i + 1], sizeof(RuvT_Walk *) * (kKept - 1 - i));
    g_kept[kKept - 1] = nullptr;
}

RuvT_Walk *ruv_walk_fetch_begin(const RuvT_Walk_Key *key, NtT_Model *model, int index,
                                int bucket_count, int options) {
    /* The walk of the last fetch first: a tool fetching in order asks for it. */
    for (int i = 0; i < kKept; i++) {
        RuvT_Walk *w = g_kept[i];
        if (w == nullptr) break;
        if (!key_equal(w->key, *key)) continue;
        /* The walk stays in its slot while it serves; one of this key that
        ** does not resume is made anew. */
        if (index == w->index + 1 && index > 0 && current(w, model)) {
            advance(w);
            w->state->count = index; /* the object it returned counts as passed */
            w->errors = ruv_error_count();
            g_resumes++;
            return w;
        }
        slot_drop(i);
        ruv_walk_free(w);
        break;
    }
    return ruv_walk_new(key, model, bucket_count, options);
}

void ruv_walk_fetch_end(RuvT_Walk *w, int index, bool stopped) {
    if (w == nullptr) return;
    int slot = g_kept[0] == w ? 0 : slot_of(w);
    if (!g_on || !stopped || ruv_error_count() != w->errors || w->phase > 2) {
        if (slot >= 0) slot_drop(slot);
        ruv_walk_free(w);
        return;
    }
    w->index = index;
    if (w->key.kind == RuvC_Walk_Assoc && ruv_obj_type_is_a(w->key.a.obj_type, RuvC_Obj_Mtype_Link))
        w->at = nullptr;
    else
        w->at = ruv_walk_list(w->model, w->phase)->items[w->pos];
    /* A kept walk that resumed read what its stamps say: a fetch changes
    ** nothing of the model.  A new one takes them now. */
    if (slot < 0) {
        stamp(w);
        ruv_walk_free(g_kept[kKept - 1]);
        slot = kKept - 1;
    }
    /* The most recent first. */
    if (slot > 0) std::memmove(&g_kept[1], &g_kept[0], sizeof(RuvT_Walk *) * static_cast<size_t>(slot));
    g_kept[0] = w;
}

RuvT_Walk *RuvI_Walks_Kept[RuvC_Walks_Kept];
unsigned long RuvI_Walk_Resumes = 0;

void ruv_walk_cache_clear(void) {
    for (RuvT_Walk *&w : g_kept) {
        ruv_walk_free(w);
        w = nullptr;
    }
}

int ruv_walk_cache_set(int on) {
    int was = g_on ? 1 : 0;
    g_on = on != 0;
    if (!g_on) ruv_walk_cache_clear();
    return was;
}

unsigned long ruv_walk_resumes(void) { return g_resumes; }
