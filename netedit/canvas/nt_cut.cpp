/*
** The Cut command: the selection leaves the model for the network
** clipboard, links that leave are taken off the canvas, and the orbit and
** trajectory descriptions follow the objects still in the model.
*/
#include "edskel.h"
#include "nt_int.h"

/* Brings the orbit and trajectory descriptions in line with the objects
** of the model and their drawings with the descriptions; purge also drops
** descriptions without users. */
static void cdesc_update(NtT_Model *model, HuxT_Point *org, bool purge) {
    nt_cdesc_orbits_sync(model, 1);
    nt_orbits_draw_sync(model, org);
    if (purge) nt_cdesc_orbits_purge(model);
    nt_cdesc_trajs_sync(model, 1);
    nt_trajs_draw_sync(model, org);
    if (purge) nt_cdesc_trajs_purge(model);
}

extern "C" void nt_link_erase(NtT_Link *link) {
    KEL_FN("nt_link_erase");
    NtT_Model *m = NtI_Model_Ptr;
    if (!link) return;
    obj_hux_sensareas_close(link->attr_obj);
    NtT_Site *sub = nt_current_subnet(m);
    if (sub && link->parent_id == sub->id) nt_link_draw(m, sub->subnet_data, link, &NtI_Org, 0);
}

extern "C" void nt_orbit_and_trajectory_info_update(NtT_Model *model, HuxT_Point *org) {
    KEL_FN("nt_orbit_and_trajectory_info_update");
    cdesc_update(model, org, true);
}

extern "C" void nt_orbit_and_trajectory_info_sync(NtT_Model *model, HuxT_Point *org) {
    KEL_FN("nt_orbit_and_trajectory_info_sync");
    cdesc_update(model, org, false);
}

extern "C" void nt_cover_cut(void) {
    KEL_FN("nt_cover_cut");
    if (hux_dbox_cut()) return; /* the focused dialog took it */
    nt_obj_cut();
}

extern "C" void nt_obj_cut(void) {
    KEL_FN("nt_obj_cut");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m || Kel_Pref_Bool("NtE_Readonly")) return;
    if (nt_objbase_selected_count(m) == 0) {
        Hux_Msg(2, "No objects are selected.", "Operation canceled.", nullptr);
        return;
    }
    NtT_Model *cb = nt_clipboard_get();
    if (!cb) {
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_cut:", "Insufficient memory.", nullptr);
        return;
    }
    int climbed = 0;
    nt_selected_climb(&climbed);
    nt_selected_objects_draw();
    nt_selected_subnets_fill(m);
    nt_annot_selected_copy(m->annot_list);
    if (nt_objbase_selected_cut(m, cb, nt_link_erase) != 1)
        Kel_Error_Print(2, KelS_Program_Name,
                        "nt_obj_cut:", "some objects could not be kept in the clipboard.", nullptr);
    AnnotT_Clipboard *shared = Annot_Clipboard_Get_Global();
    eds_clip_stamp(&NtI_Clipboard_Time, shared ? shared->time : 0.0);
    nt_orbit_and_trajectory_info_update(m, &NtI_Org);
    nt_clipboard_copied_msg();
    if (climbed) Hux_Reset();
    Hux_Restore_Button();
    nt_model_saved();
}
