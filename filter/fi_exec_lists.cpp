/*
** The execution's shared vectors and the release of its lists.
*/
#include <cassert>

#include "fi_int.h"

// On success the record owns vec and starts with one reference, the caller's. On null, vec still
// belongs to the caller, who must destroy it.
extern "C" FiT_Exec_Vec *fi_exec_vec_create(VeT_Vector *vec) {
    auto *ev = static_cast<FiT_Exec_Vec *>(Kel_Alloc_Memory(sizeof(FiT_Exec_Vec)));
    if (ev == nullptr) return nullptr;
    ev->vector = vec;
    ev->ref_count = 1;
    return ev;
}

// Gives up one reference; the last one destroys the vector and the record. With a count of 2, the
// first release only lowers it to 1.
extern "C" void fi_exec_vec_release(FiT_Exec_Vec *ev) {
    if (ev == nullptr) return;
    assert(ev->ref_count > 0);
    if (--ev->ref_count > 0) return;
    Ve_Destroy(ev->vector);
    Kel_Free_Memory(ev);
}

// Empties the list but keeps its descriptor. Vectors still referenced from other cells survive.
extern "C" void fi_exec_invec_list_free(KelT_Ll_Desc *list) {
    while (list != nullptr && list->count > 0) {
        auto *cell = static_cast<FiT_Exec_Inv *>(Kel_Ll_Delete_Position(list, 0));
        Kel_Free_Memory(cell->name);
        fi_exec_vec_release(cell->vec);
        Kel_Free_Memory(cell);
    }
}

extern "C" void fi_exec_param_list_free(KelT_Ll_Desc *list) {
    while (list != nullptr && list->count > 0) {
        auto *cell = static_cast<FiT_Exec_Param *>(Kel_Ll_Delete_Position(list, 0));
        Kel_Free_Memory(cell->name);
        Kel_Free_Memory(cell);
    }
}

// Cells for several destinations may share one vector, so it is released by reference, not
// destroyed directly.
extern "C" void fi_exec_outvec_list_free(KelT_Ll_Desc *list) {
    while (list != nullptr && list->count > 0) {
        auto *cell = static_cast<FiT_Exec_Outv *>(Kel_Ll_Delete_Position(list, 0));
        fi_exec_vec_release(cell->vec);
        Kel_Free_Memory(cell);
    }
}
