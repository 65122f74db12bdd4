/*
** Three small services: the progress bar a tool drives while it works,
** the registry of named global state pointers through which tools that
** run one after another find each other's state, and hiding and showing
** again the windows that lie over the editor's canvas.
**
** The registry is a list kept in name order (Kel_String_Order), made on
** first use and never destroyed; its pairs come from a memory category.
** The pointers are the tools': the registry never reads or frees them.
*/
#include <string.h>

#include "ruv_int.h"

namespace {

const char *const Pkg = RuvC_Pkg_Global_State;

struct State_Pair {
    char *name; /* the pair's own copy */
    void *ptr;
};

KelT_Ll_Desc *RuvI_Registered_States = nullptr;
bool RuvI_Registered_States_Set = false;
KelT_Catmem_Desc *RuvI_Obtype_State_Pair = nullptr;
bool RuvI_Obtype_State_Pair_Set = false;

int ruv_state_id_find(const void *element, const void *name) {
    return Kel_String_Order(static_cast<const State_Pair *>(element)->name,
                            static_cast<const char *>(name));
}

int ruv_state_pair_order(const void *a, const void *b) {
    return Kel_String_Order(static_cast<const State_Pair *>(a)->name,
                            static_cast<const State_Pair *>(b)->name);
}

void ruv_state_mem_type_init(void) {
    if (RuvI_Obtype_State_Pair_Set) return;
    RuvI_Obtype_State_Pair = Kel_Catmem_Register("ruv state pointer pair", sizeof(State_Pair));
    RuvI_Obtype_State_Pair_Set = RuvI_Obtype_State_Pair != nullptr;
}

State_Pair *pair_find(const char *name) {
    if (!RuvI_Registered_States_Set || name == nullptr) return nullptr;
    return static_cast<State_Pair *>(
        Kel_Ll_Element_Search(RuvI_Registered_States, name, ruv_state_id_find));
}

/* The rectangle that holds every window over the canvas. */
constexpr HuxT_Bbox Everywhere = {-20000, -20000, 20000, 20000};

} // namespace

/* ========================================================================
** Exported operations
*/
void Ruv_Progress_Bar_Start(const char *title, int max) {
    KEL_FN("Ruv_Progress_Bar_Start");
    Hux_Progress_Bar_Start(title, max);
}

void Ruv_Progress_Bar_Advance(int delta) {
    KEL_FN("Ruv_Progress_Bar_Advance");
    Hux_Progress_Bar_Advance(delta);
}

void Ruv_Progress_Bar_End_Change(int max) {
    KEL_FN("Ruv_Progress_Bar_End_Change");
    Hux_Progress_Bar_End_Change(max);
}

void Ruv_Progress_Bar_End(void) {
    KEL_FN("Ruv_Progress_Bar_End");
    Hux_Progress_Bar_End();
}

int Ruv_State_Pointer_Register(const char *name, void *ptr) {
    KEL_FN("Ruv_State_Pointer_Register");
    if (name == nullptr) return 0;
    if (pair_find(name) != nullptr) return 0;
    if (!RuvI_Registered_States_Set) {
        RuvI_Registered_States = Kel_Ll_Create();
        if (RuvI_Registered_States == nullptr) {
            ruv_error(3, Pkg, "out of memory");
            return 0;
        }
        RuvI_Registered_States_Set = true;
    }
    ruv_state_mem_type_init();
    auto *pair = RuvI_Obtype_State_Pair_Set
                     ? static_cast<State_Pair *>(Kel_Catmem_Alloc(RuvI_Obtype_State_Pair, 0))
                     : nullptr;
    if (pair == nullptr || Kel_Str_Dyn_Replace(&pair->name, name) != 1) {
        Kel_Unimem_Free(pair);
        ruv_error(3, Pkg, "out of memory");
        return 0;
    }
    pair->ptr = ptr;
    if (Kel_Ll_Ordered_Insert(RuvI_Registered_States, pair, ruv_state_pair_order) != 1) {
        Kel_Free_Memory(pair->name);
        Kel_Unimem_Free(pair);
        ruv_error(3, Pkg, "out of memory");
        return 0;
    }
    return 1;
}

int Ruv_State_Pointer_Deregister(const char *name) {
    KEL_FN("Ruv_State_Pointer_Deregister");
    State_Pair *pair = pair_find(name);
    if (pair == nullptr) return 0;
    Kel_Ll_Delete_Element(RuvI_Registered_States, pair);
    Kel_Free_Memory(pair->name);
    Kel_Unimem_Free(pair);
    return 1;
}

int Ruv_State_Pointer_Get(const char *name, void **ptr_place) {
    KEL_FN("Ruv_State_Pointer_Get");
    if (ptr_place == nullptr) {
        ruv_error(2, Pkg, "Illegal nil state pointer passed into function");
        return 0;
    }
    State_Pair *pair = pair_find(name);
    if (pair == nullptr) return 0;
    *ptr_place = pair->ptr;
    return 1;
}

void Ruv_State_Dialogs_Hide(void) {
    KEL_FN("Ruv_State_Dialogs_Hide");
    Hux_Sensarea_Overlap_Hide(&Everywhere);
}

void Ruv_State_Dialogs_Show(void) {
    KEL_FN("Ruv_State_Dialogs_Show");
    Hux_Sensarea_Overlap_Show(&Everywhere);
}

/* ========================================================================
** Internal
*/
int ruv_state_pointer_names(const char **names, int max) {
    int n = RuvI_Registered_States_Set ? RuvI_Registered_States->count : 0;
    for (int i = 0; i < n && i < max; i++)
        names[i] = static_cast<State_Pair *>(RuvI_Registered_States->items[i])->name;
    return n;
}
