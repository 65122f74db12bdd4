/*
** This is the implementation of the import settings a scenario keeps
** (NtT_Import_State): the record, its accessors, its copy and its
** archive list.  Its place in the project file is written and read by
** yarutl_project_file.cpp.
*/
#include <cstring>

#include "yarutl_import.h"
#include "yarutl_import_internal.h"
#include "yarutl_project.h"

namespace {
/* A text of the state: never null once set, "" by default. */
const char *text_of(const char *t) { return t ? t : ""; }
} // namespace

/* ========================================================================
** The record
*/

extern "C" NtT_Import_State *Nt_Import_State_Create(void) {
    // Create assigns only the archive list, so the documented defaults (null texts, zero integers,
    // no owner) rest on Kel_Alloc_Memory handing out cleared memory.
    auto *s = static_cast<NtT_Import_State *>(Kel_Alloc_Memory(sizeof(NtT_Import_State)));
    if (!s) return nullptr;
    // The list is made with the record, which keeps archives non-null for as long as the state
    // lives; if it cannot be made, the half-built record is freed and the caller gets null.
    s->archives = Kel_Ll_Create();
    if (!s->archives) {
        Kel_Free_Memory(s);
        return nullptr;
    }
    return s;
}

extern "C" void Nt_Import_State_Destroy(NtT_Import_State *state) {
    if (!state) return;
    // The archive records and their paths go first, while the list can still be walked; only then
    // is the emptied list itself destroyed. The owner is merely pointed to and is not freed here.
    Nt_Import_Archive_State_List_Dealloc(state->archives);
    Kel_Ll_Destroy(state->archives);
    Kel_Free_Memory(state->server);
    Kel_Free_Memory(state->subnet);
    Kel_Free_Memory(state);
}

extern "C" NtT_Import_State *Nt_Import_State_Copy(const NtT_Import_State *state) {
    if (!state) return nullptr;
    NtT_Import_State *copy = Nt_Import_State_Create();
    if (!copy) return nullptr;
    // The copy's own list is set aside because the structure assignment overwrites the pointer.
    // Without this the new list would leak and both states would free the source's archives.
    KelT_Ll_Desc *archives = copy->archives;
    *copy = *state;
    copy->archives = archives;
    // After the assignment these pointers still name the source's texts. They are cleared before
    // anything can fail, since the failure path destroys the copy and would otherwise free texts
    // the source still uses.
    copy->server = copy->subnet = nullptr;
    copy->owner = nullptr;
    copy->dirty = 0;
    bool ok = Kel_Str_Dyn_Replace(&copy->server, state->server) == 1 &&
              Kel_Str_Dyn_Replace(&copy->subnet, state->subnet) == 1;
    // Appending at the tail in index order keeps the archives in the source's order. The first
    // failed append clears ok and ends the loop.
    for (int i = 0; ok && i < Kel_Ll_Count(state->archives); i++) {
        auto *from = static_cast<NtT_Import_Archive_State *>(Kel_Ll_Position_N(state->archives, i));
        ok = yarimport::archive_append(copy, from->path, from->start, from->end);
    }
    if (!ok) {
        Nt_Import_State_Destroy(copy);
        return nullptr;
    }
    return copy;
}

bool yarimport::archive_append(NtT_Import_State *state, const char *path, double start,
                               double end) {
    NtT_Import_Archive_State *a = Nt_Import_Archive_State_Create();
    // The path is set before the record joins the list, so a failure at any of the three steps
    // leaves the list as it was.
    if (!a || Nt_Import_Archive_State_Path_Set(a, path) != 1 ||
        Kel_Ll_Append_Tail(state->archives, a) != 1) {
        // The record is not in the list on this path, so no list dealloc would reach it. It may
        // also be null, hence the test before its path is read.
        if (a) Kel_Free_Memory(a->path);
        Kel_Free_Memory(a);
        return false;
    }
    // The list holds a pointer to this record, so the interval written now is seen through the
    // list. It is stored unchecked.
    a->start = start;
    a->end = end;
    return true;
}

void yarimport::owner_set(NtT_Import_State *state, PjT_Scenario *owner) {
    if (state) state->owner = owner;
}

void yarimport::saved(NtT_Import_State *state) {
    if (state) state->dirty = 0;
}

/* ========================================================================
** Accessors
*/

/* A value outside the field's range (the project file's, which refuses
** any other) leaves the field as it was, so a save always reads back. */
#define NT_IMPORT_INT_FIELD(Field, member, low, high)                                           \
    extern "C" int Nt_Import_State_##Field##_Get(const NtT_Import_State *state) {               \
        return state ? state->member : 0;                                                       \
    }                                                                                           \
    extern "C" void Nt_Import_State_##Field##_Set(NtT_Import_State *state, int value) {         \
        if (state && value >= (low) && value <= (high)) state->member = value;                  \
    }

// Each line defines a getter and a setter. Aggregation_Set with 3 on a state holding 2 leaves 2,
// and the caller is not told. The setters do not touch the modified mark; that takes a separate
// Nt_Import_State_Dirty_Set.
NT_IMPORT_INT_FIELD(Aggregation, aggregation, 0, 2)
NT_IMPORT_INT_FIELD(Repair_Flag, repair_flag, 0, 1)
NT_IMPORT_INT_FIELD(Max_Per_Hub_Flag, max_per_hub_flag, 0, 1)
NT_IMPORT_INT_FIELD(Max_Per_Hub, max_per_hub, 0, NT_IMPORT_MAX_LIMIT)
NT_IMPORT_INT_FIELD(Max_Per_Switch_Flag, max_per_switch_flag, 0, 1)
NT_IMPORT_INT_FIELD(Max_Per_Switch, max_per_switch, 0, NT_IMPORT_MAX_LIMIT)
NT_IMPORT_INT_FIELD(Icons_Flag, icons_flag, 0, 1)
NT_IMPORT_INT_FIELD(Merge_Mode, merge_mode, 0, 2)

extern "C" const char *Nt_Import_State_Server_Get(const NtT_Import_State *state) {
    return text_of(state ? state->server : nullptr);
}
extern "C" int Nt_Import_State_Server_Set(NtT_Import_State *state, const char *server) {
    return state ? Kel_Str_Dyn_Replace(&state->server, server) : -1;
}
extern "C" const char *Nt_Import_State_Subnet_Get(const NtT_Import_State *state) {
    return text_of(state ? state->subnet : nullptr);
}
extern "C" int Nt_Import_State_Subnet_Set(NtT_Import_State *state, const char *subnet) {
    return state ? Kel_Str_Dyn_Replace(&state->subnet, subnet) : -1;
}

extern "C" KelT_Ll_Desc *Nt_Import_State_Archives_Get(const NtT_Import_State *state) {
    return state ? state->archives : nullptr;
}

extern "C" void Nt_Import_State_Dirty_Set(NtT_Import_State *state, int dirty) {
    if (!state) return;
    // Any nonzero value is stored as 1, so setting 5 reads back as 1. Clearing the mark leaves the
    // project's saved status alone.
    state->dirty = dirty ? 1 : 0;
    /* A changed selection is the project's to save, as any other change. */
    if (dirty && state->owner && pj_scenario_project_get(state->owner))
        pj_project_saved_status_set(pj_scenario_project_get(state->owner), 0);
}
extern "C" int Nt_Import_State_Dirty_Get(const NtT_Import_State *state) {
    return state ? state->dirty : 0;
}

/* ========================================================================
** Archive states
*/

extern "C" NtT_Import_Archive_State *Nt_Import_Archive_State_Create(void) {
    return static_cast<NtT_Import_Archive_State *>(
        Kel_Alloc_Memory(sizeof(NtT_Import_Archive_State)));
}

extern "C" int Nt_Import_Archive_State_Path_Set(NtT_Import_Archive_State *archive,
                                                const char *path) {
    return archive ? Kel_Str_Dyn_Replace(&archive->path, path) : -1;
}

extern "C" void Nt_Import_Archive_State_List_Dealloc(KelT_Ll_Desc *list) {
    if (!list) return;
    // The paths are freed before the records that hold them; the other order would read freed
    // memory.
    for (int i = 0; i < Kel_Ll_Count(list); i++) {
        auto *a = static_cast<NtT_Import_Archive_State *>(Kel_Ll_Position_N(list, i));
        if (a) Kel_Free_Memory(a->path);
    }
    Kel_Ll_Dealloc(list); /* the records themselves */
}
