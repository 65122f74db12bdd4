/*
** Attribute special handlers of states and transitions: each keeps the
** drawing in step with a new value (the old picture off before the change,
** the new one on after it), swaps a state's icons with its status, sets a
** transition's colour, drawing style and condition mark, and runs the
** transition's "Redefine Path" and delete actions.  The object's owner is
** the state or transition it belongs to.
*/
#include <string.h>

#include "pr_int.h"

static PrT_State *state_of(ObjT_Object *obj) {
    return obj ? static_cast<PrT_State *>(obj->owner) : nullptr;
}
static PrT_Transition *transition_of(ObjT_Object *obj) {
    return obj ? static_cast<PrT_Transition *>(obj->owner) : nullptr;
}

extern "C" void prsp_hndl_state_name_preins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *) {
    if (PrT_State *s = state_of(obj)) pr_state_name_draw(s, &PrI_Hndl_Org, 1.0);
}

extern "C" void prsp_hndl_state_name_postins(ObjT_Object *obj, ObjT_Attr *,
                                             const ObjT_Attr_Value *) {
    if (PrT_State *s = state_of(obj)) pr_state_name_draw(s, &PrI_Hndl_Org, 1.0);
}

extern "C" void prsp_hndl_state_status_postins(ObjT_Object *obj, ObjT_Attr *,
                                               const ObjT_Attr_Value *value) {
    PrT_State *s = state_of(obj);
    if (!s) return;
    pr_state_draw_core(s, &PrI_Hndl_Org, 1.0, 0);
    pr_state_icons_set(s, value && value->ival == 1 ? 1 : 0);
    pr_state_draw_core(s, &PrI_Hndl_Org, 1.0, 0);
}

extern "C" void prsp_hndl_translab_preins(ObjT_Object *obj, ObjT_Attr *,
                                          const ObjT_Attr_Value *) {
    if (PrT_Transition *t = transition_of(obj)) pr_transition_label_draw(t, &PrI_Hndl_Org, 1.0);
}

extern "C" void prsp_hndl_translab_postins(ObjT_Object *obj, ObjT_Attr *attr,
                                           const ObjT_Attr_Value *value) {
    PrT_Transition *t = transition_of(obj);
    if (!t) return;
    pr_transition_label_draw(t, &PrI_Hndl_Org, 1.0);
    if (!attr || !attr->def || strcmp(attr->def->name, "condition") != 0) return;
    int has = value && value->text && value->text[0] ? 1 : 0;
    if (has == t->path.drawing_style) return;
    pr_transition_path_draw(PrI_Model_Ptr, t, &PrI_Hndl_Org, 1.0);
    t->path.drawing_style = has;
    pr_transition_path_draw(PrI_Model_Ptr, t, &PrI_Hndl_Org, 1.0);
}

extern "C" void prsp_hndl_transcol_postins(ObjT_Object *obj, ObjT_Attr *,
                                           const ObjT_Attr_Value *value) {
    PrT_Transition *t = transition_of(obj);
    if (!t || !value) return;
    pr_transition_draw_core(PrI_Model_Ptr, t, &PrI_Hndl_Org, 1.0, 0);
    t->path.color = value->ival;
    pr_transition_draw_core(PrI_Model_Ptr, t, &PrI_Hndl_Org, 1.0, 0);
}

extern "C" void prsp_hndl_transtyle_postins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *value) {
    PrT_Transition *t = transition_of(obj);
    if (!t) return;
    pr_transition_draw_core(PrI_Model_Ptr, t, &PrI_Hndl_Org, 1.0, 0);
    t->path.line_style = value && value->ival == 1 ? 1 : 0;
    pr_transition_draw_core(PrI_Model_Ptr, t, &PrI_Hndl_Org, 1.0, 0);
}

extern "C" void prsp_hndl_trans_redefine(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    PrT_Transition *t = transition_of(obj);
    if (!t) return;
    pr_transition_draw_core(PrI_Model_Ptr, t, &PrI_Hndl_Org, 1.0, 0);
    pr_transition_path_start(t, 1);
}

/* After the delete action returned: the transition's dialogs close and it
** is freed with its attribute object. */
static void transition_free_deferred(void *data) {
    auto *t = static_cast<PrT_Transition *>(data);
    obj_hux_sensareas_close(t->attr_obj);
    pr_transition_free(t);
}

/* The action runs inside the transition's own attribute dialog: the
** transition leaves the model and the canvas at once, its dialogs close
** and it is freed only when the action has returned (the toolkit's idle
** call). */
extern "C" void prsp_hndl_trans_delete(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    PrT_Transition *t = transition_of(obj);
    PrT_Model *m = PrI_Model_Ptr;
    if (!t || !m || Kel_Ll_Delete_Element(m->transitions, t) != 1) return;
    pr_transition_draw_core(m, t, &PrI_Hndl_Org, 1.0, 0);
    if (PrI_Current_Trans_Ptr == t) PrI_Current_Trans_Ptr = nullptr;
    pr_model_changed(m);
    Hux_Idle_Call(transition_free_deferred, t);
}
