/*
** This is the implementation of the client state slots of a project:
** outside tools keep one opaque state per registered client type with the
** project (the OS layer's persistent-state identifier names the slot and
** the type's destroy procedure).  The project owns a stored state until it
** is fetched or stored over; storing and fetching change the project,
** reading a state in place does not.
*/
#include "pj_int.h"

namespace {

bool slot_valid(const KelT_Pstate_Id *id) {
    return id && id->slot >= 0 && id->slot < KELC_PSTATE_MAX_IDS;
}

} // namespace

extern "C" int Pj_Client_State_Store(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr,
                                     void *client_state_ptr) {
    KEL_FN("Pj_Client_State_Store");
    if (!pj_ptr || !slot_valid(pstate_ID_ptr)) return -1;
    if (!pj_ptr->client_states) {
        pj_ptr->client_states = Kel_Pstate_Pointers_Array_Alloc();
        if (!pj_ptr->client_states) return -1;
    }
    void *&slot = pj_ptr->client_states[pstate_ID_ptr->slot];
    /* The state the slot holds already is kept, not released under the
    ** caller's feet. */
    if (slot && slot != client_state_ptr) {
        void *old = slot;
        slot = nullptr;
        if (pstate_ID_ptr->destroy) pstate_ID_ptr->destroy(pstate_ID_ptr, old);
    }
    slot = client_state_ptr;
    pj_project_saved_status_set(pj_ptr, 0);
    return 1;
}

extern "C" void *Pj_Client_State_Fetch(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr) {
    KEL_FN("Pj_Client_State_Fetch");
    if (!pj_ptr) return nullptr;
    void *state = nullptr;
    if (pj_ptr->client_states && slot_valid(pstate_ID_ptr)) {
        state = pj_ptr->client_states[pstate_ID_ptr->slot];
        pj_ptr->client_states[pstate_ID_ptr->slot] = nullptr;
    }
    pj_project_saved_status_set(pj_ptr, 0);
    return state;
}

extern "C" void *Pj_Client_State_Access(PjT_Project *pj_ptr, const KelT_Pstate_Id *pstate_ID_ptr) {
    KEL_FN("Pj_Client_State_Access");
    if (!pj_ptr) return nullptr;
    const int saved = pj_project_saved_status_get(pj_ptr);
    const int backup_saved = pj_project_backup_saved_get(pj_ptr);
    void *state = Pj_Client_State_Fetch(pj_ptr, pstate_ID_ptr);
    /* The slot is empty now, so storing back releases nothing. */
    Pj_Client_State_Store(pj_ptr, pstate_ID_ptr, state);
    pj_project_saved_status_set(pj_ptr, saved);
    pj_project_backup_saved_set(pj_ptr, backup_saved);
    return state;
}
