/*
** The network clipboard and the Copy command: the clipboard globals of the
** library, the cover that offers the command to a focused dialog first,
** and copying the selection (whole subnets with everything inside them)
** into the clipboard.
*/
#include <stdio.h>

#include "edskel.h"
#include "nt_int.h"

NtT_Model *NtI_Clipboard = nullptr;
NtT_Model *NtI_Temp_Clipboard = nullptr;
double NtI_Clipboard_Time = 0.0;
double NtI_Ref_Coord[2] = {0.0, 0.0};

/* Both clipboards are object bases made on first use and kept for the
** life of the library. */
extern "C" NtT_Model *nt_clipboard_get(void) {
    KEL_FN("nt_clipboard_get");
    if (!NtI_Clipboard) NtI_Clipboard = nt_objbase_create();
    return NtI_Clipboard;
}

extern "C" NtT_Model *nt_temp_clipboard_get(void) {
    KEL_FN("nt_temp_clipboard_get");
    if (!NtI_Temp_Clipboard) NtI_Temp_Clipboard = nt_objbase_create();
    return NtI_Temp_Clipboard;
}

static void __attribute__((destructor)) clipboards_release() {
    nt_objbase_destroy(NtI_Clipboard);
    nt_objbase_destroy(NtI_Temp_Clipboard);
    NtI_Clipboard = NtI_Temp_Clipboard = nullptr;
}

extern "C" void nt_clipboard_copied_msg(void) {
    KEL_FN("nt_clipboard_copied_msg");
    char text[96];
    snprintf(text, sizeof text, "%d object(s) copied to clipboard.",
             nt_objbase_count(NtI_Clipboard));
    Hux_Msg(1, text, nullptr, nullptr);
}

extern "C" void nt_cover_copy(void) {
    KEL_FN("nt_cover_copy");
    if (hux_dbox_copy()) return; /* the focused dialog took it */
    nt_obj_copy();
}

/* Copy works on a read-only model as well. */
extern "C" void nt_obj_copy(void) {
    KEL_FN("nt_obj_copy");
    NtT_Model *m = NtI_Model_Ptr;
    if (!m) return;
    if (nt_objbase_selected_count(m) == 0) {
        Hux_Msg(2, "No objects are selected.", "Operation canceled.", nullptr);
        return;
    }
    NtT_Model *cb = nt_clipboard_get();
    if (!cb) {
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_copy:", "Insufficient memory.", nullptr);
        return;
    }
    nt_selected_subnets_fill(m);
    nt_annot_selected_copy(m->annot_list);
    if (nt_objbase_copy(1, -1, m, cb, nullptr, 1, 0, "") != 1)
        Kel_Error_Print(2, KelS_Program_Name, "nt_obj_copy:", "some objects could not be copied.",
                        nullptr);
    AnnotT_Clipboard *shared = Annot_Clipboard_Get_Global();
    eds_clip_stamp(&NtI_Clipboard_Time, shared ? shared->time : 0.0);
    nt_clipboard_copied_msg();
    Hux_Restore_Button();
}
