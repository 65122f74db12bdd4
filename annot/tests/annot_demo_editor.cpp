/*
** A tiny editor library for the host's script runner (prefix "ad"): one
** canvas of annotations, the annotation commands as menu commands, and
** presses that select, deselect or resize.  It exists for the bundled
** example and keeps no model file.
*/
#include "annot_demo_editor.h"
#include "test_editor.h"

#include <cstdio>

namespace {

using annot_test::Editor;

Editor *installed = nullptr;

void ad_redraw() {
    if (installed == nullptr) return;
    for (AnnotT_Obj *a : installed->annots) Annot_Obj_Draw(a);
}

/* A press selects the annotation under it alone, starts resizing a
** selected one by its handle, or deselects all on empty canvas. */
void ad_press() {
    if (installed == nullptr) return;
    HuxT_Point p = Hux_Point;
    for (AnnotT_Obj *a : installed->annots) {
        int hn = -1;
        if (Annot_Get_Selection(a) == AnnotC_Selected && Annot_Obj_Mark_Find(a, &p, &hn)) {
            Annot_Obj_Resize(a, &hn);
            return;
        }
    }
    AnnotT_Obj *hit = nullptr;
    for (AnnotT_Obj *a : installed->annots)
        if (hit == nullptr && Annot_Obj_Find(a, &p)) hit = a;
    for (AnnotT_Obj *a : installed->annots)
        Annot_Set_Selection(a, a == hit ? AnnotC_Selected : AnnotC_Unselected, 1);
}

void select_all(int state) {
    if (installed == nullptr) return;
    for (AnnotT_Obj *a : installed->annots) Annot_Set_Selection(a, state, 1);
}

} // namespace

AD_EXPORT void *ad_alloc_env(void) {
    KEL_FN("ad_alloc_env");
    return new Editor;
}

AD_EXPORT void ad_install_env(void *env) {
    KEL_FN("ad_install_env");
    installed = static_cast<Editor *>(env);
    installed->install();
    Hux_Window_Proc_Set(Hux_Window_Current(), HUXC_WIN_REDRAW, ad_redraw);
    Hux_Window_Proc_Set(Hux_Window_Current(), HUXC_WIN_LEFT_PRESS, ad_press);
    Annot_Palette_Activate(installed->palette);
}

AD_EXPORT int ad_init_env(void) {
    KEL_FN("ad_init_env");
    return 1;
}

AD_EXPORT void ad_close(void *env) {
    KEL_FN("ad_close");
    if (env == installed) installed = nullptr;
    delete static_cast<Editor *>(env);
}

AD_EXPORT void ad_cover_palette(void) {
    KEL_FN("ad_cover_palette");
    Annot_Palette_Open();
}

AD_EXPORT void ad_cover_rect(void) {
    KEL_FN("ad_cover_rect");
    Annot_Obj_Create_Rect();
}

AD_EXPORT void ad_cover_ellipse(void) {
    KEL_FN("ad_cover_ellipse");
    Annot_Obj_Create_Ellipse();
}

AD_EXPORT void ad_cover_line(void) {
    KEL_FN("ad_cover_line");
    Annot_Obj_Create_Line();
}

/* A text annotation with a few lines, placed as the text dialog would
** place it: its "text" is stored through the attribute handlers, which fit
** its box and draw it. */
AD_EXPORT void ad_cover_note(void) {
    KEL_FN("ad_cover_note");
    if (installed == nullptr) return;
    AnnotT_Obj *t = annot_obj_create(AnnotC_Text, installed->current_id);
    if (t == nullptr) return;
    char name[512];
    annot_obj_new_name(t, name);
    obj_attr_set_str(t->objptr, "name", 0, name);
    obj_attr_set_dbl(t->objptr, "x position", 0, 520);
    obj_attr_set_dbl(t->objptr, "y position", 0, 300);
    installed->annots.push_back(t);
    annot_test::text_set(t, "Annotations\tshown\ntwo lines");
}

AD_EXPORT void ad_cover_select_all(void) {
    KEL_FN("ad_cover_select_all");
    select_all(AnnotC_Selected);
}

AD_EXPORT void ad_cover_deselect_all(void) {
    KEL_FN("ad_cover_deselect_all");
    select_all(AnnotC_Unselected);
}

/* Prints the annotations' names and canvas boxes as message lines. */
AD_EXPORT void ad_cover_list(void) {
    KEL_FN("ad_cover_list");
    if (installed == nullptr) return;
    for (AnnotT_Obj *a : installed->annots) {
        HuxT_Bbox b;
        Annot_Obj_Bbox_Get(a, &b);
        char line[600];
        std::snprintf(line, sizeof line, "%s %d,%d %d,%d", installed->name_of(a).c_str(), b.x1,
                      b.y1, b.x2, b.y2);
        Hux_Msg(1, line, nullptr, nullptr);
    }
}
