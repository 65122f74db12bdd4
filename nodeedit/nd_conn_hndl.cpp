/*
** Connection attribute actions: Redefine Path (a new path drawn between
** the connection's own two modules through the toolkit's path input, with
** its validators, completion and abort), Align Path (points onto a grid of
** 8, ends back on the modules' icons), the colour, and the delete action
** that callers bind by name.  A redefined or aligned path and a deleted
** connection change the model outside any stored attribute value, so these
** mark the model changed themselves: quitting then asks to save.
*/
#include "nd_int.h"

namespace {

NdT_Connection *connection_of(ObjT_Object *obj) {
    return obj ? static_cast<NdT_Connection *>(obj_object_owner_get(obj)) : nullptr;
}

void ends_project(NdT_Connection *c) {
    Hux_Defpath_Project(&c->path, nd_module_project, NdI_Model_Ptr, 1, 1, c->src_module_id,
                        c->dest_module_id, 0);
}

} // namespace

/* ========================================================================
** Redefine Path
*/
extern "C" int nd_conn_redef_src_valid(HuxT_Point *vpptr) {
    NdT_Module *m = nd_module_find(NdI_Model_Ptr, vpptr);
    return m && NdI_Current_Conn_Ptr && m->id == NdI_Current_Conn_Ptr->src_module_id ? 1 : -1;
}

extern "C" int nd_conn_redef_dest_valid(HuxT_Point *vpptr) {
    NdT_Module *m = nd_module_find(NdI_Model_Ptr, vpptr);
    if (!m) return 0;
    return NdI_Current_Conn_Ptr && m->id == NdI_Current_Conn_Ptr->dest_module_id ? 1 : -1;
}

extern "C" int ndsp_conn_redefine_complete(HuxT_Path *path) {
    KEL_FN("ndsp_conn_redefine_complete");
    HuxT_State *st = Hux_State_Ptr();
    auto *c = st ? static_cast<NdT_Connection *>(st->word[1]) : nullptr;
    if (!c || c != NdI_Current_Conn_Ptr || !path) {
        if (path) Hux_Path_Points_Dealloc(path);
        return 0;
    }
    NdI_Current_Conn_Ptr = nullptr;
    /* The toolkit leaves its rubber band drawn: it comes off here. */
    Hux_Draw_Longpath(path, 6);
    if (c->src_module_id == c->dest_module_id && Hux_Path_Point_Count(path) < 3) {
        Hux_Msg(2, "Loop-back connections must have at least",
                "one intermediate point. Operation canceled.", nullptr);
        Hux_Path_Points_Dealloc(path);
        nd_connection_draw(NdI_Model_Ptr, c, &NdI_Hndl_Org);
        return 0;
    }
    Hux_Path_Points_Dealloc(&c->path);
    c->path = *path; /* the connection takes the record with its points */
    *path = HuxT_Path{};
    if (!c->path.points) c->path.points = Kel_Ll_Create();
    ends_project(c);
    nd_connection_draw(NdI_Model_Ptr, c, &NdI_Hndl_Org);
    nd_model_unsave();
    return 0;
}

extern "C" int ndsp_conn_redefine_abort(void) {
    KEL_FN("ndsp_conn_redefine_abort");
    if (NdI_Current_Conn_Ptr) nd_connection_draw(NdI_Model_Ptr, NdI_Current_Conn_Ptr, &NdI_Hndl_Org);
    NdI_Current_Conn_Ptr = nullptr;
    return 0;
}

static void redefine_complete(HuxT_Path *path) { ndsp_conn_redefine_complete(path); }
static void redefine_abort(void) { ndsp_conn_redefine_abort(); }

extern "C" void ndsp_hndl_conn_redefine(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ndsp_hndl_conn_redefine");
    NdT_Connection *c = connection_of(obj);
    if (!c || !NdI_Model_Ptr) return;
    nd_connection_draw(NdI_Model_Ptr, c, &NdI_Hndl_Org);
    HuxT_State *st = Hux_Alloc_State();
    if (!st) { /* no interaction: the connection stays as it was */
        nd_connection_draw(NdI_Model_Ptr, c, &NdI_Hndl_Org);
        Hux_Msg(2, "Allocation failed.", "Operation canceled.", nullptr);
        return;
    }
    st->word[1] = c;
    NdI_Current_Conn_Ptr = c;
    const int wire_or_assoc = c->type == NdC_Conn_Statwire || c->type == NdC_Conn_Assoc ? 1 : 0;
    const int assoc = c->type == NdC_Conn_Assoc ? 1 : 0;
    static HuxT_Point point; /* the toolkit's word of this input */
    Hux_Defpath(redefine_complete, c->path.color, 1.0, &NdI_Connection_Path, 0, 1,
                nd_conn_redef_src_valid, nd_conn_redef_dest_valid, c->path.line_style, 1, 0,
                wire_or_assoc, assoc, 1, 0, &point, redefine_abort);
}

/* ========================================================================
** Align, colour, delete
*/
extern "C" void ndsp_hndl_conn_align(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ndsp_hndl_conn_align");
    NdT_Connection *c = connection_of(obj);
    if (!c || !NdI_Model_Ptr) return;
    nd_connection_draw(NdI_Model_Ptr, c, &NdI_Hndl_Org);
    Hux_Longpath_Align(&c->path, 8);
    ends_project(c);
    nd_connection_draw(NdI_Model_Ptr, c, &NdI_Hndl_Org);
    nd_model_unsave();
}

extern "C" void ndsp_hndl_conn_color_set(ObjT_Object *obj, ObjT_Attr *,
                                         const ObjT_Attr_Value *value) {
    KEL_FN("ndsp_hndl_conn_color_set");
    NdT_Connection *c = connection_of(obj);
    if (!c || !value) return;
    nd_connection_draw(NdI_Model_Ptr, c, &NdI_Hndl_Org);
    c->path.color = value->ival;
    nd_connection_draw(NdI_Model_Ptr, c, &NdI_Hndl_Org);
    nd_model_unsave();
}

extern "C" void ndsp_hndl_conn_delete(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ndsp_hndl_conn_delete");
    NdT_Connection *c = connection_of(obj);
    NdT_Model *m = NdI_Model_Ptr;
    if (!c || !m || Kel_Ll_Position_Of(m->connections, c) < 0) return;
    /* Nothing may be left pointing at it: its dialogs, the press that
    ** named it, a redefinition in progress. */
    obj_hux_sensareas_close(c->attr_obj);
    if (NdI_Select_State_Ptr && NdI_Select_State_Ptr->connection == c) {
        NdI_Select_State_Ptr->connection = nullptr;
        if (NdI_Select_State_Ptr->kind == 0) NdI_Select_State_Ptr->kind = -1;
    }
    if (NdI_Current_Conn_Ptr == c) NdI_Current_Conn_Ptr = nullptr;
    nd_connection_draw(m, c, &NdI_Hndl_Org);
    Kel_Ll_Delete_Element(m->connections, c);
    nd_index_conn_removed(m, c);
    nd_connection_dealloc(c);
    nd_model_unsave();
}
