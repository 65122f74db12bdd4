/*
** The annotation palette: one small dialog per editor with four icons that
** start a creation, the "Hide annotations" check box shared by all editors,
** and a Close button.
*/
#include "annot_int.h"

#include <cstdint>

HuxT_Control *annotl_current_icon_ctl_ptr = nullptr;

/* The palette's controls, in order of creation.  The first letter of the
** name chooses the kind: "b" button, "c" check box, "i" icon. */
static const struct {
    const char *name;
    HuxT_Bbox box;
    const char *label; /* icon name or label */
    HuxT_Ctl_Proc proc;
} annotl_palette_button[] = {
    {"i_rect", {10, 10, 50, 50}, "annot_obj_rect", annot_palette_rect},
    {"i_ellipse", {60, 10, 100, 50}, "annot_obj_ellipse", annot_palette_ellipse},
    {"i_line", {110, 10, 150, 50}, "annot_obj_line", annot_palette_line},
    {"i_text", {160, 10, 200, 50}, "annot_obj_text", annot_palette_text},
    {"c_hide", {10, 60, 200, 84}, "Hide annotations", annot_palette_hide_toggle},
    {"b_close", {120, 94, 200, 118}, "Close", annot_palette_close},
};

/* ------------------------------------------------------------------------
** Icons
*/

static int annot_palette_icon_reset(HuxT_Control *ctl_ptr) {
    if (Hux_Ctl_Type_Get(ctl_ptr) == HUXC_CTL_ICON && ctl_ptr != annotl_current_icon_ctl_ptr) {
        Hux_Ctl_Data_Set(ctl_ptr, reinterpret_cast<void *>(static_cast<intptr_t>(0)));
        Hux_Ctl_Refresh(ctl_ptr);
    }
    return 0;
}

void Annot_Palette_Reset_Icons(HuxT_Dbox *dbox_ptr, HuxT_Control *exception_ctl_ptr) {
    KEL_FN("Annot_Palette_Reset_Icons");
    if (dbox_ptr == nullptr) return;
    annotl_current_icon_ctl_ptr = exception_ctl_ptr;
    Hux_Dbox_Ctl_List_Iterate(dbox_ptr, annot_palette_icon_reset);
}

/* An icon pressed down starts its creation after popping the others up;
** an icon pressed up does nothing. */
static int annot_palette_icon_press(HuxT_Control *ctl_ptr, void (*create)(void)) {
    if (Hux_Ctl_Data_Get(ctl_ptr) == nullptr) return 0;
    Annot_Palette_Reset_Icons(Hux_Ctl_Owner(ctl_ptr), ctl_ptr);
    create();
    return 0;
}

int annot_palette_rect(HuxT_Control *ctl_ptr) {
    return annot_palette_icon_press(ctl_ptr, Annot_Obj_Create_Rect);
}

int annot_palette_ellipse(HuxT_Control *ctl_ptr) {
    return annot_palette_icon_press(ctl_ptr, Annot_Obj_Create_Ellipse);
}

int annot_palette_line(HuxT_Control *ctl_ptr) {
    return annot_palette_icon_press(ctl_ptr, Annot_Obj_Create_Line);
}

int annot_palette_text(HuxT_Control *ctl_ptr) {
    return annot_palette_icon_press(ctl_ptr, Annot_Obj_Create_Text);
}

/* ------------------------------------------------------------------------
** Check box, Close, destroy
*/

int annot_palette_hide_toggle(HuxT_Control * /*ctl_ptr*/) {
    Annot_Hide_Flag_Set(!Annot_Hide_Flag_Get());
    Hux_Reset();
    return 0;
}

int annot_palette_close(HuxT_Control *ctl_ptr) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl_ptr));
    HuxT_Sensarea *area = Hux_Sensarea_Active_Get();
    if (area && area->left_proc == annot_locarea_left && area->right_proc)
        area->right_proc(area->data);
    else if (area && area->left_proc == annot_defpath_left)
        annot_defpath_cancel(); /* the path's right button is a click, not a cancel */
    return 0;
}

int annot_palette_destroy_state(HuxT_Dbox * /*dbox_ptr*/, HuxT_Dbox_Event_Record * /*evptr*/) {
    HuxT_Dbox **slot = annot_palette_slot();
    if (slot) *slot = nullptr;
    return 0;
}

/* ------------------------------------------------------------------------
** Opening and activation
*/

void Annot_Palette_Open(void) {
    KEL_FN("Annot_Palette_Open");
    HuxT_Dbox **slot = annot_palette_slot();
    if (slot == nullptr) return; /* an editor without a palette */
    if (*slot) {
        Hux_Dbox_Activate(*slot);
        return;
    }
    const HuxT_Bbox place = {0, 10000, 0, 0};
    HuxT_Dbox *dbox = Hux_Dbox_Create("Annotation", &place, 153, nullptr);
    if (dbox == nullptr) {
        Hux_Msg(2, "Unable to open annotation palette", "(insufficient memory).", nullptr);
        return;
    }
    Hux_Dbox_Help_Card_Set(dbox, "annotation");
    for (const auto &row : annotl_palette_button) {
        HuxT_Control *ctl = nullptr;
        switch (row.name[0]) {
        case 'i': ctl = Hux_Ctl_Icon_Create(row.name, &row.box, 4, row.label, 0, row.proc); break;
        case 'c':
            ctl = Hux_Ctl_Checkbox_Create(row.name, &row.box, 0, row.label, Annot_Hide_Flag_Get());
            if (ctl) Hux_Ctl_Action_Set(ctl, 0, row.proc);
            break;
        default: ctl = Hux_Ctl_Button_Create(row.name, &row.box, 0, row.label, row.proc); break;
        }
        if (ctl) Hux_Dbox_Ctl_Add(dbox, ctl);
    }
    Hux_Dbox_Action_Set(dbox, 6, annot_palette_destroy_state);
    Hux_Dbox_Show(dbox);
    *slot = dbox;
    Hux_Restore_Button();
}

void Annot_Palette_Activate(HuxT_Dbox *palette_dbox_ptr) {
    KEL_FN("Annot_Palette_Activate");
    if (palette_dbox_ptr == nullptr) return;
    HuxT_Control *hide = Hux_Dbox_Ctl_Get(palette_dbox_ptr, "c_hide");
    if (hide == nullptr) return;
    Hux_Ctl_Data_Set(hide,
                     reinterpret_cast<void *>(static_cast<intptr_t>(Annot_Hide_Flag_Get() != 0)));
    Hux_Ctl_Refresh(hide);
}
