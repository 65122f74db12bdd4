/*
** Temporary: the unrecognised-source description of the traffic archive
** stand-in, until that library is built.  Removed when it is.
*/
#include "kel.h"
#include "traf.h"

namespace {
// The members go before the record that holds their pointers. A group that never got a hint
// reaches this with hints as the allocation left it.
void group_free(TrafT_Unrec_Group *g) {
    if (!g) return;
    Kel_Free_Memory(g->name);
    Kel_Textlist_Destroy(g->sources);
    Kel_Textlist_Destroy(g->hints);
    Kel_Free_Memory(g);
}
} // namespace

extern "C" TrafT_Unrec_Srcs_Desc *Traf_Unrec_Srcs_Desc_Create(void) {
    auto *d = static_cast<TrafT_Unrec_Srcs_Desc *>(Kel_Alloc_Memory(sizeof(TrafT_Unrec_Srcs_Desc)));
    d->archive_groups = Kel_Ll_Create();
    d->subnet_groups = Kel_Ll_Create();
    return d;
}

extern "C" void Traf_Unrec_Srcs_Desc_Destroy(TrafT_Unrec_Srcs_Desc *d) {
    if (!d) return;
    for (KelT_Ll_Desc *l : {d->archive_groups, d->subnet_groups}) {
        // The groups are freed while the list can still hand them out; the list itself goes after
        // them.
        for (int i = 0; i < Kel_Ll_Count(l); i++) group_free(static_cast<TrafT_Unrec_Group *>(Kel_Ll_Position_N(l, i)));
        Kel_Ll_Destroy(l);
    }
    Kel_Free_Memory(d);
}

// Find or create: a linear search by name in the one list that subnet picks, so "x" can stand once
// in each list. The group stays owned by d and must not be freed by the caller.
extern "C" TrafT_Unrec_Group *Traf_Unrec_Group_Get(TrafT_Unrec_Srcs_Desc *d, int subnet, const char *name) {
    KelT_Ll_Desc *l = subnet ? d->subnet_groups : d->archive_groups;
    for (int i = 0; i < Kel_Ll_Count(l); i++) {
        auto *g = static_cast<TrafT_Unrec_Group *>(Kel_Ll_Position_N(l, i));
        if (Kel_String_Equal(g->name, name)) return g;
    }
    auto *g = static_cast<TrafT_Unrec_Group *>(Kel_Alloc_Memory(sizeof(TrafT_Unrec_Group)));
    Kel_Str_Dyn_Replace(&g->name, name);
    g->sources = Kel_Textlist_Create();
    Kel_Ll_Append_Tail(l, g);
    return g;
}

extern "C" int Traf_Unrec_Group_Source_Add(TrafT_Unrec_Group *g, const char *s) {
    return Kel_Textlist_Append_Unique(g->sources, s) >= 0 ? 1 : -1;
}

extern "C" int Traf_Unrec_Group_Hint_Add(TrafT_Unrec_Group *g, const char *h) {
    // The hint list is made with the first hint, which counts on a new group's hints being null.
    if (!g->hints) g->hints = Kel_Textlist_Create();
    return Kel_Textlist_Append_Unique(g->hints, h) >= 0 ? 1 : -1;
}
