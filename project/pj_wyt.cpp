/*
** This is the implementation of a scenario's traffic manager wrapper: the
** record that ties a scenario to its traffic manager and to the base name
** of its traffic file (kind 76).  It is the only code of the project
** editor that creates, loads, saves, attaches, detaches and deletes a
** manager.  Every call into the traffic library that can fail is guarded
** here: no exception leaves these functions.
*/
#include "pj_int.h"

#include <new>

#include "wyt.h"

PjT_Wyt_Manager_Wrap *PjI_Current_Wrap = nullptr;

namespace {

/* The modification pass that makes a manager hold all its data: every
** value written back as it was. */
void pj_wyt_force_load(double, double, double old_bits, double old_packets, void *,
                       double &new_bits, double &new_packets) {
    new_bits = old_bits;
    new_packets = old_packets;
}

/* Runs f on the traffic library: 1, or -1 when it throws anything. */
template <class F> int guarded(F f) {
    try {
        f();
        return 1;
    } catch (...) {
        return -1;
    }
}

} // namespace

extern "C" PjT_Wyt_Manager_Wrap *pj_wyt_wrapper_create(void) {
    return static_cast<PjT_Wyt_Manager_Wrap *>(Kel_Alloc_Memory(sizeof(PjT_Wyt_Manager_Wrap)));
}

extern "C" void pj_wyt_wrapper_active_set(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr) {
    PjI_Current_Wrap = wyt_wrap_vptr;
}

extern "C" void pj_wyt_wrapper_name_set(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr,
                                        const char *base_name) {
    PjT_Wyt_Manager_Wrap *w = wyt_wrap_vptr;
    if (!w) return;
    if (w->file_name && Kel_String_Equal(w->file_name, base_name)) return;
    /* The manager belongs to no file of the new name: the next save writes
    ** it anew.  Without memory for the copy the wrapper has no name. */
    if (Kel_Str_Dyn_Replace(&w->file_name, base_name) != 1) {
        Kel_Free_Memory(w->file_name);
        w->file_name = nullptr;
    }
    w->attached = 0;
}

extern "C" WytT_Manager *pj_wyt_current_manager_get(void) {
    return PjI_Current_Wrap ? PjI_Current_Wrap->manager : nullptr;
}

extern "C" void pj_wyt_manager_set(WytT_Manager *wyt_manager) {
    PjT_Wyt_Manager_Wrap *w = PjI_Current_Wrap;
    if (!w) return; /* the manager stays the caller's */
    /* Handed its own manager back (a caller that merged into it), the
    ** wrapper keeps it: deleting it first would leave a freed manager. */
    if (w->manager != wyt_manager) {
        pj_tool_traffic_dialogs_close(w->manager); /* they would edit the freed one */
        delete w->manager;
    }
    w->manager = wyt_manager;
    w->attached = 0;
}

extern "C" WytT_Manager *pj_wyt_get(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr) {
    return wyt_wrap_vptr ? wyt_wrap_vptr->manager : nullptr;
}

extern "C" WytT_Manager *pj_wyt_create(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr, const char *base_name,
                                       int just_load_data) {
    KEL_FN("pj_wyt_create");
    PjT_Wyt_Manager_Wrap *w = wyt_wrap_vptr;
    if (!w) return nullptr;
    if (w->manager) return w->manager;
    if (!just_load_data) {
        if (Kel_Str_Dyn_Replace(&w->file_name, base_name) != 1) {
            Kel_Free_Memory(w->file_name);
            w->file_name = nullptr;
            return nullptr;
        }
    }
    WytT_Manager *m = nullptr;
    bool attached = false;
    try {
        m = new WytT_Manager(base_name ? base_name : "");
        attached = !just_load_data;
    } catch (const WytT_File_Exception &) {
        /* No traffic file yet (or one refused, with its print): an empty
        ** manager whose first save makes the file. */
        try {
            m = new WytT_Manager(0);
        } catch (...) {
            return nullptr;
        }
    } catch (...) { /* memory ran out */
        return nullptr;
    }
    w->manager = m;
    w->attached = attached ? 1 : 0;
    if (just_load_data) {
        /* The data become the scenario's: all of it in memory, bound to no
        ** file, so the imported file is left alone. */
        if (guarded([&] {
                m->modify_data(pj_wyt_force_load, nullptr);
                m->detach();
            }) != 1)
            Kel_Error_Print(2, PjC_Package, "Traffic data could not be read whole.", nullptr,
                            nullptr); /* what was read stays */
    }
    return w->manager;
}

extern "C" void pj_wyt_destroy(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr) {
    PjT_Wyt_Manager_Wrap *w = wyt_wrap_vptr;
    if (!w) return;
    if (PjI_Current_Wrap == w) PjI_Current_Wrap = nullptr;
    pj_tool_traffic_dialogs_close(w->manager);
    delete w->manager;
    Kel_Free_Memory(w->file_name);
    Kel_Free_Memory(w);
}

extern "C" int pj_wyt_save(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr) {
    KEL_FN("pj_wyt_save");
    PjT_Wyt_Manager_Wrap *w = wyt_wrap_vptr;
    if (!w || !w->manager || !w->manager->need_saving()) return 1;
    if (w->attached) return guarded([&] { w->manager->save(); });
    if (!w->file_name) return -1;
    /* Written under the base name, then read back from it: attached from
    ** now on.  A failure leaves attached as it was. */
    if (guarded([&] {
            w->manager->save_as(w->file_name);
            w->manager->load(w->file_name);
        }) != 1)
        return -1;
    w->attached = 1;
    return 1;
}

extern "C" int pj_wyt_save_as(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr, const char *new_name) {
    KEL_FN("pj_wyt_save_as");
    PjT_Wyt_Manager_Wrap *w = wyt_wrap_vptr;
    if (!w || !w->manager) return 1;
    return guarded([&] { w->manager->save_as(new_name); });
}

extern "C" int pj_wyt_saved_is(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr) {
    PjT_Wyt_Manager_Wrap *w = wyt_wrap_vptr;
    return !w || !w->manager || !w->manager->need_saving() ? 1 : 0;
}

extern "C" int pj_wyt_backup(PjT_Wyt_Manager_Wrap *) { return 1; } /* no backup copies */
extern "C" int pj_wyt_unlock(PjT_Wyt_Manager_Wrap *) { return 1; } /* no locks */

extern "C" int pj_wyt_detach(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr) {
    PjT_Wyt_Manager_Wrap *w = wyt_wrap_vptr;
    if (!w || !w->manager || !w->attached) return 1;
    /* Still attached afterwards: the bracket closes with pj_wyt_attach. */
    return guarded([&] { w->manager->detach(); });
}

extern "C" int pj_wyt_attach(PjT_Wyt_Manager_Wrap *wyt_wrap_vptr, const char *file_name) {
    PjT_Wyt_Manager_Wrap *w = wyt_wrap_vptr;
    if (!w) return -1;
    if (!w->manager || !w->attached) return 1;
    char *copy = nullptr;
    if (Kel_Str_Dyn_Replace(&copy, file_name) != 1) return -1;
    if (guarded([&] { w->manager->attach(file_name); }) != 1) {
        Kel_Free_Memory(copy); /* the old name and all else stay */
        return -1;
    }
    Kel_Free_Memory(w->file_name);
    w->file_name = copy;
    return 1;
}
