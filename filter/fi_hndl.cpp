/*
** The attribute special handlers of the filter element and the filter
** connection: they keep the object, its drawing and the model's one-feed
** rule (each input takes at most one connection) consistent while the
** object library stores an attribute.  Each finds its element or
** connection as the owner of the attribute object and works on the
** current model.
*/
#include <stdio.h>
#include <string.h>

#include <string>

#include "fi_int.h"

// Storing an attribute mostly runs through a pair of handlers: the preins one undoes what depends
// on the old value, and the postins one rebuilds it from the new. Figures are drawn by
// exclusive-or, so the undoing is a second draw made while the old look still holds. Redefine Path
// spans several callbacks instead: fisp_hndl_conn_redef starts it and leaves the connection in the
// toolkit state, the two valid functions judge points, and either complete or abort ends it. This
// scratch path holds the points in between.
HuxT_Path FiI_Path_Tmp = {};

static FiT_Elem *elem_of(ObjT_Object *obj) {
    return obj ? static_cast<FiT_Elem *>(obj->owner) : nullptr;
}
static FiT_Conn *conn_of(ObjT_Object *obj) {
    return obj ? static_cast<FiT_Conn *>(obj->owner) : nullptr;
}
static const char *text_of(const ObjT_Attr_Value *value) {
    return value && value->text ? value->text : "";
}
// An index outside 0 to count - 1 gives null, so a stale or unset dest_index reads no item.
static FiT_Input_Desc *input_at(FiT_Elem *e, int index) {
    if (!e || !e->input_ll || index < 0 || index >= e->input_ll->count) return nullptr;
    return static_cast<FiT_Input_Desc *>(e->input_ll->items[index]);
}

/* ========================================================================
** Element
*/
extern "C" int fisp_hndl_elem_name_test(ObjT_Object *obj, ObjT_Attr *attr,
                                        const ObjT_Attr_Value *value) {
    KEL_FN("fisp_hndl_elem_name_test");
    const char *name = text_of(value);
    /* A dotted name would make qualified input names ("a.b.input0")
    ** ambiguous for the compiler and the engine. */
    if (strchr(name, '.')) {
        obj_attr_error_string_set("Name may not contain a '.'");
        return -1;
    }
    FiT_Model *m = FiI_Model_Ptr;
    FiT_Elem *self = elem_of(obj);
    // Without a current model the loop does not run, and only the dot and string tests apply.
    for (int i = 0; m && i < m->elem_ll->count; i++) {
        auto *e = static_cast<FiT_Elem *>(m->elem_ll->items[i]);
        // The element itself is skipped, so storing the name it already bears is accepted.
        if (e != self && strcmp(fi_elem_name(e), name) == 0) {
            obj_attr_error_string_set("Name already exists for another object.");
            return -1;
        }
    }
    return obj_hndl_string_test(obj, attr, value) == -1 ? -1 : 1;
}

extern "C" void fisp_hndl_elem_name_preins(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_elem_name_preins");
    // The label still shows the old name here, so this draw erases it; after the store the old
    // text could no longer be cancelled out.
    if (FiT_Elem *e = elem_of(obj)) fi_elem_label_draw(e, &FiI_Pt_Origin);
}

extern "C" void fisp_hndl_elem_name_postins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_elem_name_postins");
    if (FiT_Elem *e = elem_of(obj)) fi_elem_label_draw(e, &FiI_Pt_Origin);
}

extern "C" void fisp_hndl_fimodel_preins(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_fimodel_preins");
    if (FiT_Elem *e = elem_of(obj)) fi_elem_label_draw(e, &FiI_Pt_Origin);
}

extern "C" void fisp_hndl_fimodel_postins(ObjT_Object *obj, ObjT_Attr *,
                                          const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_fimodel_postins");
    FiT_Elem *e = elem_of(obj);
    if (!e) return;
    std::string name = fi_elem_filter_name(e);
    // The kind follows the stored text, and a text that is no built-in name gives 19, the macro
    // kind.
    e->kind = fi_elem_type_from_name(name.c_str());
    fi_elem_label_draw(e, &FiI_Pt_Origin);
    // Parameters and inputs are rebuilt only after the kind is set, so both see the element with
    // its new filter.
    fi_elem_params_update(e, e->attr_obj);
    if (FiI_Model_Ptr) fi_elem_inputs_update(e, FiI_Model_Ptr, 1);
    Kel_Tfile_Update(FiC_Compiled_Kind, name.c_str());
}

extern "C" void fisp_hndl_icon_preins(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_icon_preins");
    FiT_Elem *e = elem_of(obj);
    if (!e) return;
    // The element and its connections are erased together, because the connection ends are
    // projected onto the icon about to be replaced.
    fi_elem_draw(e, &FiI_Pt_Origin);
    if (FiI_Model_Ptr) fi_elem_conn_draw(e, FiI_Model_Ptr, &FiI_Pt_Origin);
}

extern "C" void fisp_hndl_icon_postins(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_icon_postins");
    FiT_Elem *e = elem_of(obj);
    if (!e) return;
    // The icon must change between the two rounds of drawing: the preins draws erased the old
    // shape, and those below show the new one with the path ends projected onto it.
    fi_elem_icon_set(e);
    fi_elem_draw(e, &FiI_Pt_Origin);
    if (FiI_Model_Ptr) fi_elem_conn_draw(e, FiI_Model_Ptr, &FiI_Pt_Origin);
}

/* ========================================================================
** Connection
*/
extern "C" void fisp_hndl_conn_dest_preins(ObjT_Object *obj, ObjT_Attr *,
                                           const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_conn_dest_preins");
    FiT_Conn *c = conn_of(obj);
    if (!c) return;
    FiT_Input_Desc *in = input_at(c->dest_elem, c->dest_index);
    // The input is released only if this connection holds it: for connection 7, an input with
    // conn_id 7 becomes -1, while one fed by connection 9 stays as it is.
    if (in && in->conn_id == c->id) in->conn_id = -1;
}

/* The connection moves to the first open input of the new name.  When
** there is none it takes back the input it fed (dest_index still names
** it), and "dest input" names that input again: no input is left fed
** twice and the connection never points at an input it does not hold. */
extern "C" void fisp_hndl_conn_dest_postins(ObjT_Object *obj, ObjT_Attr *,
                                            const ObjT_Attr_Value *value) {
    KEL_FN("fisp_hndl_conn_dest_postins");
    FiT_Conn *c = conn_of(obj);
    if (!c || !c->dest_elem) return;
    std::string wanted = text_of(value);
    for (int i = 0; i < c->dest_elem->input_ll->count; i++) {
        FiT_Input_Desc *in = input_at(c->dest_elem, i);
        // The preins handler has already released the old input, so choosing the same name again
        // can find it open. With input0 fed by connection 9 and input1 open, "input1" skips index
        // 0 and sets dest_index to 1.
        if (in->conn_id != -1 || wanted != in->name) continue;
        c->dest_index = i;
        in->conn_id = c->id;
        return;
    }
    FiT_Input_Desc *former = input_at(c->dest_elem, c->dest_index);
    if (!former) return;
    // An input that another connection has taken meanwhile keeps its feed; only an open one is
    // claimed back.
    if (former->conn_id == -1) former->conn_id = c->id;
    obj_attr_set(nullptr, c->attr_obj, "dest input", 0, former->name);
}

extern "C" void fisp_hndl_conn_dest_enum(ObjT_Object *obj, ObjT_Attr *, KelT_Textlist *list) {
    KEL_FN("fisp_hndl_conn_dest_enum");
    FiT_Conn *c = conn_of(obj);
    // The list is emptied before the connection is looked at, so a missing connection or
    // destination leaves no old choices in it.
    if (!list) return;
    while (Kel_Ll_Count(list) > 0) Kel_Textlist_Delete_Position(list, 0);
    FiT_Model *m = FiI_Model_Ptr;
    FiT_Elem *dest = c && m ? fi_model_elem_from_id(m, c->dest_elem_id) : nullptr;
    if (!dest) return;
    // The inputs are brought up to date first, so the names offered match the destination's
    // present filter.
    fi_elem_inputs_update(dest, m, 1);
    for (int i = 0; i < dest->input_ll->count; i++) {
        FiT_Input_Desc *in = input_at(dest, i);
        // Fed inputs are left out, including the one this connection feeds now.
        if (in->conn_id == -1) Kel_Textlist_Append(list, in->name);
    }
}

extern "C" void fisp_hndl_conn_color_set(ObjT_Object *obj, ObjT_Attr *,
                                         const ObjT_Attr_Value *value) {
    KEL_FN("fisp_hndl_conn_color_set");
    FiT_Conn *c = conn_of(obj);
    if (!c || !value) return;
    // The path is erased in its old color before the change; with the new color the exclusive-or
    // would not cancel it.
    fi_conn_draw(c, FiI_Model_Ptr, &FiI_Pt_Origin);
    c->path.color = value->ival;
    fi_conn_draw(c, FiI_Model_Ptr, &FiI_Pt_Origin);
}

static void project(FiT_Conn *c, HuxT_Path *path) {
    Hux_Defpath_Project(path, fi_model_to_elem_prj, FiI_Model_Ptr, 1, 1, c->src_elem_id,
                        c->dest_elem_id, 0);
}

extern "C" void fisp_hndl_conn_align(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_conn_align");
    FiT_Conn *c = conn_of(obj);
    if (!c || !FiI_Model_Ptr) return;
    Hux_Draw_Longpath(&c->path, 6);
    Hux_Longpath_Align(&c->path, 8);
    // Aligning can move the end points, so they are projected onto the two icons again before the
    // path is redrawn.
    project(c, &c->path);
    Hux_Draw_Longpath(&c->path, 6);
}

/* ------------------------------------------------------------------------
** Redefine Path: a new path from the connection's source to its
** destination, in the scratch path record, replaces the old one.
*/
static FiT_Conn *redef_conn() {
    HuxT_State *s = Hux_State_Ptr();
    return s ? static_cast<FiT_Conn *>(s->word[1]) : nullptr;
}

extern "C" int fisp_conn_redef_src_valid(HuxT_Point *loc_ptr) {
    FiT_Conn *c = redef_conn();
    // Mask 255 takes selected and unselected elements alike.
    FiT_Elem *e = c && loc_ptr ? fi_model_elem_in_pos(FiI_Model_Ptr, loc_ptr, 255) : nullptr;
    return e && e->id == c->src_elem_id ? 1 : -1;
}

extern "C" int fisp_conn_redef_dest_valid(HuxT_Point *loc_ptr) {
    FiT_Conn *c = redef_conn();
    if (!c || !loc_ptr) return -1;
    FiT_Elem *e = fi_model_elem_in_pos(FiI_Model_Ptr, loc_ptr, 255);
    // Empty canvas answers 0, apart from the -1 given for a wrong element.
    if (!e) return 0;
    return e->id == c->dest_elem_id ? 1 : -1;
}

extern "C" void fisp_conn_redef_complete(HuxT_Path *path_ptr) {
    KEL_FN("fisp_conn_redef_complete");
    FiT_Conn *c = redef_conn();
    HuxT_Path *path = path_ptr ? path_ptr : &FiI_Path_Tmp;
    if (!c) {
        // With no connection to take the points over, they are released here.
        Hux_Path_Points_Dealloc(path);
        return;
    }
    // The old points go first, since the assignment below overwrites the only reference this
    // record has to them.
    Hux_Path_Points_Dealloc(&c->path);
    c->path = *path;
    *path = HuxT_Path{}; /* the connection owns the points now */
    project(c, &c->path);
    fi_conn_draw(c, FiI_Model_Ptr, &FiI_Pt_Origin);
    fi_env_unsave();
}

extern "C" void fisp_conn_redef_abort(void) {
    KEL_FN("fisp_conn_redef_abort");
    Hux_Path_Points_Dealloc(&FiI_Path_Tmp);
    FiI_Path_Tmp = HuxT_Path{};
    // The connection was erased when the interaction began, so one draw brings it back with its
    // old path.
    if (FiT_Conn *c = redef_conn()) fi_conn_draw(c, FiI_Model_Ptr, &FiI_Pt_Origin);
}

extern "C" void fisp_hndl_conn_redef(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("fisp_hndl_conn_redef");
    FiT_Conn *c = conn_of(obj);
    if (!c || !FiI_Model_Ptr) return;
    HuxT_State *s = Hux_Alloc_State();
    // The state is obtained before anything is erased, so a failure here leaves the connection on
    // the screen.
    if (!s) return;
    fi_conn_draw(c, FiI_Model_Ptr, &FiI_Pt_Origin);
    s->word[1] = c;
    // Points left from an earlier interaction are released before the record starts with a new,
    // empty list.
    Hux_Path_Points_Dealloc(&FiI_Path_Tmp);
    FiI_Path_Tmp = HuxT_Path{};
    FiI_Path_Tmp.points = Kel_Ll_Create();
    static HuxT_Point point; /* the toolkit's word of this input */
    Hux_Defpath(fisp_conn_redef_complete, c->path.color, 1.0, &FiI_Path_Tmp, 0, 1,
                fisp_conn_redef_src_valid, fisp_conn_redef_dest_valid, c->selected ? 1 : 0, 1, 0,
                0, 0, 1, 0, &point, fisp_conn_redef_abort);
}
