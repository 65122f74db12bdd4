/*
** Attribute special handlers of network objects that act: redefining a
** link's path along a new drawn path, entering a subnet, deleting a link,
** and the priority test.
*/
#include "nt_int.h"

namespace {

/* Link and site of a handler's object (its owner record). */
NtT_Link *link_of(ObjT_Object *obj) { return obj ? static_cast<NtT_Link *>(obj->owner) : nullptr; }
NtT_Site *site_of(ObjT_Object *obj) { return obj ? static_cast<NtT_Site *>(obj->owner) : nullptr; }

/* Draws (or, drawn already, removes) the link in the current subnet. */
void link_xor_draw(NtT_Link *link) {
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *sub = m ? nt_current_subnet(m) : nullptr;
    if (link && sub && link->parent_id == sub->id)
        nt_link_draw(m, sub->subnet_data, link, &NtI_Hndl_Org, 0);
}

/* Forgets every reference the editor holds to a link about to be freed. */
void link_references_drop(NtT_Link *link) {
    if (NtI_Current_Link_Ptr == link) NtI_Current_Link_Ptr = nullptr;
    if (NtI_Env_State_Ptr && NtI_Env_State_Ptr->link_create.link == link)
        NtI_Env_State_Ptr->link_create.link = nullptr;
    if (NtI_Select_State_Ptr && NtI_Select_State_Ptr->link == link) {
        NtI_Select_State_Ptr->link = nullptr;
        if (NtI_Select_State_Ptr->type == 1) NtI_Select_State_Ptr->type = -1;
    }
}

/* Takes one link off the canvas and out of the model and frees it, after
** its close hook (the node selection dialog open on it) has run. */
void link_remove(NtT_Model *m, NtT_Link *link) {
    if (link->close_proc) link->close_proc(link);
    link_xor_draw(link);
    nt_objbase_link_remove(m, link);
    link_references_drop(link);
    nt_link_dealloc(link);
}

} // namespace

/* ========================================================================
** Redefine Path
*/
extern "C" void ntsp_hndl_link_redefine(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_link_redefine");
    NtT_Link *link = link_of(obj);
    if (!link || !NtI_Env_State_Ptr || link->attr_obj != obj) return;
    link_xor_draw(link);
    if (!Hux_Alloc_State()) { /* no interaction: the link stays as it was */
        link_xor_draw(link);
        Hux_Msg(2, "Insufficient memory to create object", "Operation canceled", nullptr);
        return;
    }
    NtI_Env_State_Ptr->link_create.link = link;
    NtI_Env_State_Ptr->link_create.redefine = 1;
    NtI_Current_Link_Ptr = link;
    int color = 0;
    obj_attr_get(nullptr, obj, "color", &color);
    bool bus = link->type == NtC_Link_Bus;
    static HuxT_Point point; /* the toolkit's point word of this input */
    Hux_Defpath(nt_link_redefine_path, color, bus ? 5.0 : 1.0, &NtI_Link_Path, 0, bus ? 0 : 1,
                nt_link_redef_src_valid, nt_link_redef_dest_valid, 0, 1, 0, 0, 0, 1, 1, &point,
                nt_link_redefine_abort);
}

/* The start of a redefined path: a point-to-point link starts on its own
** source; a tap on its own bus (the segment hit becomes its segment); a
** bus anywhere, as when it was created.  A bus's one-word end record has
** no tap fields and is never written. */
extern "C" int nt_link_redef_src_valid(HuxT_Point *point) {
    KEL_FN("nt_link_redef_src_valid");
    NtT_Link *link = NtI_Current_Link_Ptr;
    NtT_Model *m = NtI_Model_Ptr;
    if (!link || !m || !point) return -1;
    switch (link->type) {
    case NtC_Link_Simplex:
    case NtC_Link_Duplex: {
        int src = -1, dest = -1;
        nt_link_end_ids_get(link, &src, &dest);
        NtT_Site *site = nt_site_find(m, point);
        return site && site->id == src ? 1 : -1;
    }
    case NtC_Link_Tap: {
        auto *e = nt_link_tap_end(link);
        int segment = -1;
        NtT_Link *hit = nt_link_find(m, point, &segment);
        int bus_id = e ? (e->bus ? e->bus->id : e->bus_id) : -1;
        if (!hit || hit->id != bus_id) return -1;
        e->link_seg = segment;
        return 1;
    }
    case NtC_Link_Bus: return 1;
    default: return -1;
    }
}

/* The end of a redefined path: the link's own destination site (a tap's
** tapped node); a bus ends as at its creation, by the kind of click. */
extern "C" int nt_link_redef_dest_valid(HuxT_Point *point) {
    KEL_FN("nt_link_redef_dest_valid");
    NtT_Link *link = NtI_Current_Link_Ptr;
    NtT_Model *m = NtI_Model_Ptr;
    if (!link || !m || !point) return -1;
    if (link->type == NtC_Link_Bus) return nt_bus_dest_valid(point);
    NtT_Site *site = nt_site_find(m, point);
    if (!site) return 0;
    int src = -1, dest = -1;
    nt_link_end_ids_get(link, &src, &dest);
    return site->id == dest ? 1 : -1;
}

extern "C" void nt_link_redefine_path(HuxT_Path *path) {
    KEL_FN("nt_link_redefine_path");
    nt_link_create_path(path);
}

/* The user abandoned the new path: the old one is drawn again and the
** interaction state the action pushed is released (the toolkit does not). */
extern "C" void nt_link_redefine_abort(void) {
    KEL_FN("nt_link_redefine_abort");
    Hux_Dealloc_State();
    link_xor_draw(NtI_Current_Link_Ptr);
}

/* ========================================================================
** Subnet View
*/
extern "C" void ntsp_hndl_subnet_view(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_subnet_view");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Site *subnet = site_of(obj);
    if (!m || !subnet || !NT_SITE_IS_SUBNET(subnet->type)) return;
    if (NtT_Map_View *view = nt_current_map_view(m))
        Hux_Get_Scroll_Bars(&view->sbar_x, &view->sbar_y);
    nt_obj_attr_dboxes_hide(nt_current_subnet(m));
    nt_subnet_install(subnet->id);
    Hux_Reset();
    nt_obj_attr_dboxes_show(nt_current_subnet(m));
}

/* ========================================================================
** Deleting a link
*/
/* A bus goes with its taps (which would otherwise name a bus that is no
** longer there); the model is marked changed. */
extern "C" void ntsp_hndl_link_delete(ObjT_Object *obj, ObjT_Attr *, const ObjT_Attr_Value *) {
    KEL_FN("ntsp_hndl_link_delete");
    NtT_Model *m = NtI_Model_Ptr;
    NtT_Link *link = link_of(obj);
    if (!m || !link || Kel_Ll_Position_Of(m->link_list, link) < 0) return;
    if (link->type == NtC_Link_Bus) {
        for (int i = m->link_list->count - 1; i >= 0; i--) {
            auto *tap = static_cast<NtT_Link *>(m->link_list->items[i]);
            auto *e = nt_link_tap_end(tap);
            if (e && (e->bus ? e->bus == link : e->bus_id == link->id)) link_remove(m, tap);
        }
    }
    link_remove(m, link);
    m->saved = 0;
    m->backed_up = 0;
}

/* ========================================================================
** Priority test
*/
extern "C" int ntsp_hndl_prio_test(ObjT_Object *, ObjT_Attr *, const ObjT_Attr_Value *value) {
    KEL_FN("ntsp_hndl_prio_test");
    int v = value ? value->ival : 0;
    if (value && v > -32000 && v < 32000) return 1;
    obj_attr_error_string_set("Value must be between +-32000, exclusive.");
    return -1;
}
