/*
** This is the implementation of the traffic scaling dialog "Scale Network
** Traffic": one percentage that multiplies every element of every source
** and destination pair of the traffic manager, bits and packets alike.
** No exception leaves these procedures.
*/
#include "pj_wyt_panel.h"

#include <new>
#include <stdexcept>

namespace {

PjT_Wyt_Scale *scale_of(HuxT_Control *c) {
    return static_cast<PjT_Wyt_Scale *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(c)));
}

HuxT_Control *added(HuxT_Dbox *d, HuxT_Control *c) {
    if (!c || Hux_Dbox_Ctl_Add(d, c) != 1) {
        Hux_Ctl_Destroy(c);
        throw std::bad_alloc();
    }
    return c;
}

} // namespace

void *PjT_Wyt_Scale::operator new(size_t size) { return pj_wyt_object_alloc(size); }
void PjT_Wyt_Scale::operator delete(void *ptr) { Kel_Free_Memory(ptr); }

PjT_Wyt_Scale::PjT_Wyt_Scale(WytT_Manager *a_wyt_manager, PjT_Nb_Dbox_State *dbox_state_ptr)
    : wyt_manager(a_wyt_manager), dbox_state(dbox_state_ptr), dbox(nullptr), f_value(nullptr) {
    /* Beside the browser: its left and top 50 further, its right 10. */
    HuxT_Bbox rect = pj_box(0, 0, 230, 78);
    if (HuxT_Dbox *browser = PjI_Wyt_Nb_Procs->dialog(dbox_state)) Hux_Dbox_Bounds_Get(browser, &rect);
    rect.x1 += 50;
    rect.y1 += 50;
    rect.x2 += 10;
    dbox = Hux_Dbox_Create("Scale Network Traffic", &rect, 5, this);
    if (!dbox) throw std::runtime_error("Unable to create dialog box");
    try {
        const HuxT_Bbox l_factor = pj_box(10, 10, 110, 34), value = pj_box(120, 10, 200, 34),
                        ok = pj_box(120, 44, 200, 68), cancel = pj_box(30, 44, 110, 68),
                        l_pct = pj_box(210, 10, 220, 34);
        added(dbox, Hux_Ctl_Label_Create("l_factor", &l_factor, 0, "Increase by :"));
        f_value = added(dbox, Hux_Ctl_Edit_Field_Create("f_value", &value, 0, "0"));
        HuxT_Control *b_ok = added(dbox, Hux_Ctl_Button_Create("b_ok", &ok, 0, "OK", ok_callback));
        Hux_Ctl_Strings_Set(b_ok, "Apply scale factor to Network Traffic", "Apply and close", "", "");
        Hux_Dbox_Ctl_Default_Set(dbox, b_ok);
        HuxT_Control *b_cancel =
            added(dbox, Hux_Ctl_Button_Create("b_cancel", &cancel, 0, "Cancel", cancel_callback));
        Hux_Ctl_Strings_Set(b_cancel, "Discard changes and close dialog box.", "Discard and close",
                            "", "");
        added(dbox, Hux_Ctl_Label_Create("l_pct", &l_pct, 0, "%"));
    } catch (...) {
        Hux_Dbox_Destroy(dbox); /* no destroy procedure yet: this is not deleted */
        throw;
    }
    Hux_Dbox_Action_Set(dbox, 6, destroy_dbox);
    /* Its scenario and the manager it scales take it down when they go. */
    pj_tool_traffic_dialog_track(dbox, PjI_Wyt_Nb_Procs->scenario(dbox_state_ptr), wyt_manager);
    Hux_Dbox_Help_Card_Set(dbox, "scale_network_traffic");
    Hux_Dbox_Show(dbox);
}

PjT_Wyt_Scale *pj_wyt_scale_create(WytT_Manager *wyt_manager, PjT_Nb_Dbox_State *dbox_state_ptr) {
    KEL_FN("pj_wyt_scale_create");
    if (!wyt_manager) return nullptr;
    try {
        return new PjT_Wyt_Scale(wyt_manager, dbox_state_ptr);
    } catch (...) { /* quietly: the half-built object is freed */
        return nullptr;
    }
}

void PjT_Wyt_Scale::scale_data(double, double, double old_bits, double old_packets,
                               void *user_data, double &new_bits, double &new_packets) {
    const double factor = *static_cast<const double *>(user_data);
    new_bits = old_bits * factor;
    new_packets = old_packets * factor;
}

int PjT_Wyt_Scale::ok_callback(HuxT_Control *ctl) {
    PjT_Wyt_Scale *s = scale_of(ctl);
    if (!s) return 1;
    double percent = 0;
    if (!pj_wyt_field_number(s->f_value, "the increase", percent)) return 0;
    double factor = percent / 100 + 1;
    if (factor < 0) {
        Hux_Msg(1, "Invalid scale factor", "", "");
        return 0;
    }
    if (factor != 1) {
        try {
            s->wyt_manager->modify_data(scale_data, &factor);
        } catch (...) {
            /* Deliberately ignored: what the manager scaled stays, and the
            ** dialog closes. */
        }
    }
    Hux_Dbox_Destroy(s->dbox); /* deletes this */
    return 1;
}

int PjT_Wyt_Scale::cancel_callback(HuxT_Control *ctl) {
    if (PjT_Wyt_Scale *s = scale_of(ctl)) Hux_Dbox_Destroy(s->dbox);
    return 1;
}

int PjT_Wyt_Scale::destroy_dbox(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    auto *s = static_cast<PjT_Wyt_Scale *>(Hux_Dbox_State_Get(d));
    pj_tool_project_dialog_forget(d);
    Hux_Dbox_State_Set(d, nullptr);
    delete s;
    return 1;
}
