/*
** This is the drawing part of the object subpackage and the shown subnet
** of the network subpackage: whether an object can be seen in the editor
** window (it is the subnet shown, or lies directly in it), the
** exclusive-or drawing that takes an object's picture away and puts it
** back around a change, and reading and changing the subnet shown.
*/
#include "ruv_int.h"

namespace {

/* The model of a handle when it is the network model being edited. */
NtT_Model *edited_model(RuvT_Obj_Handle h) {
    RuvT_Model_Handle current = Ruv_Model_Current_Get(RuvC_Model_Nt);
    if (ruv_model_is_invalid(current) || current.mdl_ptr != h.mdl_ptr) return nullptr;
    return static_cast<NtT_Model *>(h.mdl_ptr);
}

} // namespace

HuxT_Point ruv_model_origin(const NtT_Model *model) {
    HuxT_Point org{};
    if (model) {
        org.x = model->pixel_origin[0];
        org.y = model->pixel_origin[1];
    }
    return org;
}

int ruv_obj_visible(RuvT_Obj_Handle obj_hndl) {
    if (ruv_model_is_invalid(ruv_obj_model(obj_hndl))) return 0;
    if (!ruv_obj_model_is_set(obj_hndl)) return 0;
    if (obj_hndl.obj_type == RuvC_Obj_Type_Comp || obj_hndl.obj_type == RuvC_Obj_Mtype_Generic)
        return 0;
    if (obj_hndl.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, RuvC_Pkg_Object, "unsupported ruv model handle type");
        return 0;
    }
    if (edited_model(obj_hndl) == nullptr) return 0;
    RuvT_Obj_Handle shown = Ruv_Nt_Subnet_Current_Get(ruv_obj_model(obj_hndl));
    if (ruv_obj_names_none(shown)) return 0;
    if (Ruv_Obj_Equal(shown, obj_hndl)) return 1;
    RuvT_Obj_Handle parent = ruv_topo_parent_of(obj_hndl);
    return Ruv_Obj_Equal(parent, shown) && !ruv_obj_names_none(parent) ? 1 : 0;
}

void ruv_obj_draw(RuvT_Obj_Handle obj_hndl) {
    if (!ruv_obj_visible(obj_hndl)) return;
    if (obj_hndl.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, RuvC_Pkg_Object, "unsupported ruv model handle type");
        return;
    }
    auto *model = static_cast<NtT_Model *>(obj_hndl.mdl_ptr);
    RuvT_Obj_Handle parent = ruv_topo_parent_of(obj_hndl);
    /* Drawn in its parent's view; the top subnet, shown, has none. */
    auto *sub = static_cast<NtT_Site *>(parent.obj_ptr);
    if (ruv_obj_names_none(parent) || sub->subnet_data == nullptr) return;
    HuxT_Point org = ruv_model_origin(model);
    int t = obj_hndl.obj_type;
    if (ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Site))
        nt_site_draw(model, sub->subnet_data, static_cast<NtT_Site *>(obj_hndl.obj_ptr), &org, 0);
    else if (ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Link))
        nt_link_draw(model, sub->subnet_data, static_cast<NtT_Link *>(obj_hndl.obj_ptr), &org, 0);
    else if (ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Annot))
        Annot_Obj_Draw(static_cast<AnnotT_Obj *>(obj_hndl.obj_ptr));
}

/* ========================================================================
** Exported operations
*/
RuvT_Obj_Handle Ruv_Nt_Subnet_Current_Get(RuvT_Model_Handle mdl_hndl) {
    KEL_FN("Ruv_Nt_Subnet_Current_Get");
    RuvT_Obj_Handle result{nullptr, nullptr, RuvC_Model_None, RuvC_Obj_Type_Invalid};
    if (ruv_model_is_invalid(mdl_hndl)) {
        ruv_error(2, RuvC_Pkg_Network, "invalid ruv model handle");
        return result;
    }
    if (mdl_hndl.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, RuvC_Pkg_Network, "invalid ruv model handle type");
        return result;
    }
    NtT_Site *sub = nt_current_subnet(static_cast<NtT_Model *>(mdl_hndl.mdl_ptr));
    if (sub == nullptr) return result;
    ruv_hndl_model_given(static_cast<NtT_Model *>(mdl_hndl.mdl_ptr));
    return {sub, mdl_hndl.mdl_ptr, mdl_hndl.mdl_type, ruv_obj_nt_site_type_convert(sub->type)};
}

int Ruv_Nt_Subnet_Current_Set(RuvT_Obj_Handle subnet_obj_hndl) {
    KEL_FN("Ruv_Nt_Subnet_Current_Set");
    if (Ruv_Obj_Invalid(subnet_obj_hndl)) {
        ruv_error(2, RuvC_Pkg_Network, "invalid ruv object handle");
        return 0;
    }
    /* Only a subnet can be shown: a node as the current subnet would leave
    ** the canvas without a view to draw in. */
    if (!ruv_obj_type_is_a(subnet_obj_hndl.obj_type, RuvC_Obj_Mtype_Subnet)) {
        ruv_error(2, RuvC_Pkg_Network, "invalid ruv object handle type");
        return 0;
    }
    if (!ruv_obj_model_is_set(subnet_obj_hndl)) {
        ruv_error(4, RuvC_Pkg_Network, "subnet does not belong to a model");
        return 0;
    }
    if (subnet_obj_hndl.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, RuvC_Pkg_Network, "invalid ruv model handle type");
        return 0;
    }
    auto *model = static_cast<NtT_Model *>(subnet_obj_hndl.mdl_ptr);
    model->current_subnet = static_cast<NtT_Site *>(subnet_obj_hndl.obj_ptr)->id;
    if (edited_model(subnet_obj_hndl) == model) Hux_Reset();
    return 1;
}
