/*
** This is the implementation of the project editor's smaller services: the
** current scenario's probes kept pointing at the nodes and links the user
** renames, the description comments of a node's or link's model in a
** text window, the export of the network to the diagram program, the
** traffic import and the edge devices browser over the project's edge
** devices.
*/
#include "pj_int.h"

#include <stdio.h>

#include <string>

namespace {

const int kDerivedNodeModelKind = 49;
const int kPadOption = 215;

enum class Ref { Site, Link };

/* The hierarchical name of the object as the scenario's network names it. */
std::string hier_name(NtT_Model *model, ObjT_Object *obj, int parent_id) {
    char text[1024] = "";
    nt_tree_full_name_get(model, obj, parent_id, text);
    return text;
}

void probe_ref_update(PjT_Scenario *sc, ObjT_Object *obj, int parent_id, const char *old_name,
                      Ref kind) {
    if (!sc || !obj) return;
    PbT_Model *probes = pj_tool_scenario_probe_model_get(sc);
    NtT_Model *network = pj_tool_scenario_network_model_get(sc);
    const std::string name = hier_name(network, obj, parent_id);
    /* While a separate editor holds the probe model nothing is changed. */
    if (!probes) return;
    if (kind == Ref::Site) pb_objbase_probe_site_update(probes->probes, name.c_str(), old_name);
    else pb_objbase_probe_link_update(probes->probes, name.c_str(), old_name);
    probes->saved = 0;
    probes->backed_up = 0;
}

/* The text window of a model's comments near the click point. */
void desc_pad_open(const char *title, KelT_Textlist *lines, const HuxT_Point *at) {
    const int x = at ? at->x : 0, y = at ? at->y : 0;
    const HuxT_Bbox rect = pj_box(x, y, x + 300, y + 300);
    int pad_id = 0;
    Hux_Pad_Dbox_Open_Basic(title, lines, &rect, kPadOption, &pad_id);
}

std::string model_attr(ObjT_Object *obj) {
    char model[OBJC_TEXT_SIZE] = "";
    if (!obj || obj_attr_get(nullptr, obj, "model", model) != 1) model[0] = '\0';
    return model;
}

/* The installed project's edge devices, opened for it on first use. */
Nt_Edge_Device_Array *edge_devices_take(PjT_Project *pj, NtT_Model *network) {
    if (!pj) return nullptr;
    auto *devices = static_cast<Nt_Edge_Device_Array *>(pj_project_edge_devices_get(pj));
    if (!devices) {
        devices = Nt_Edge_Devices_Open(pj_project_name_get(pj), network);
        pj_project_edge_devices_set(pj, devices);
    }
    return devices;
}

} // namespace

/* ========================================================================
** Renamed objects
*/
extern "C" void pj_tool_hndl_site_name_postins(NtT_Site *site_ptr, const char *old_name) {
    KEL_FN("pj_tool_hndl_site_name_postins");
    pj_tool_probe_site_ref_update(pj_tool_global_scenario_get(), site_ptr, old_name);
}

extern "C" void pj_tool_hndl_link_name_postins(NtT_Link *link_ptr, const char *old_link_name) {
    KEL_FN("pj_tool_hndl_link_name_postins");
    pj_tool_probe_link_ref_update(pj_tool_global_scenario_get(), link_ptr, old_link_name);
}

extern "C" void pj_tool_probe_site_ref_update(PjT_Scenario *sc_ptr, NtT_Site *site_ptr,
                                              const char *old_site_name) {
    KEL_FN("pj_tool_probe_site_ref_update");
    if (site_ptr)
        probe_ref_update(sc_ptr, site_ptr->attr_obj, site_ptr->parent_id, old_site_name, Ref::Site);
}

extern "C" void pj_tool_probe_link_ref_update(PjT_Scenario *sc_ptr, NtT_Link *link_ptr,
                                              const char *old_name) {
    KEL_FN("pj_tool_probe_link_ref_update");
    if (link_ptr)
        probe_ref_update(sc_ptr, link_ptr->attr_obj, link_ptr->parent_id, old_name, Ref::Link);
}

/* ========================================================================
** Model descriptions
*/
extern "C" void pj_tool_node_desc_view(NtT_Site *node_ptr, const HuxT_Point *click_point_ptr) {
    KEL_FN("pj_tool_node_desc_view");
    if (!node_ptr) return;
    const std::string model = model_attr(node_ptr->attr_obj);
    const std::string title = "Node Description: " + model;
    /* A derived node model of the name speaks for itself; else the node
    ** model's own comments. */
    if (ObjT_Deriv_Mod *derived = obj_deriv_mod_create()) {
        const int read = obj_deriv_mod_tfile_read(kDerivedNodeModelKind, model.c_str(), 0, 0,
                                                  nullptr, derived, nullptr, OBJC_DMOD_PART_PARENT);
        if (read == 1) desc_pad_open(title.c_str(), derived->comments, click_point_ptr);
        obj_deriv_mod_destroy(derived);
        if (read == 1) return;
    }
    NdT_Model *node_model = nullptr;
    if (nt_node_base_model_read(model.c_str(), &node_model) != 1 || !node_model) {
        const std::string line = "Unable to read node model (" + model + ")";
        Kel_Error_Print(2, PjC_Package, line.c_str(), nullptr, nullptr);
        return;
    }
    desc_pad_open(title.c_str(), node_model->comments, click_point_ptr);
}

extern "C" void pj_tool_link_desc_view(NtT_Link *link_ptr, const HuxT_Point *click_point_ptr) {
    KEL_FN("pj_tool_link_desc_view");
    if (!link_ptr) return;
    const std::string model = model_attr(link_ptr->attr_obj);
    const std::string title = "Link Description: " + model;
    KelT_Textlist *comments = Kel_Textlist_Create();
    if (!comments) return;
    if (nt_link_model_read_comments(model.c_str(), comments) == -1) {
        const std::string line = "Unable to read link model (" + model + ")";
        Kel_Error_Print(2, PjC_Package, line.c_str(), nullptr, nullptr);
    } else {
        desc_pad_open(title.c_str(), comments, click_point_ptr);
    }
    Kel_Textlist_Destroy(comments);
}

/* ========================================================================
** Project tools
*/
extern "C" void pj_tool_visio_export(void) {
    KEL_FN("pj_tool_visio_export");
    PjT_Scenario *sc = pj_tool_global_scenario_get();
    if (!sc) return;
    /* The diagram program reads the saved files. */
    KelT_Textlist *err = nullptr;
    if (pj_tool_scenario_saved_is(sc) == 1 || pj_tool_scenario_preserve(sc, &err) == 1) {
        Kel_Textlist_Destroy(err);
        nt_visio_dbox_show();
        return;
    }
    if (err) pj_command_errors_notify(err);
    Kel_Textlist_Destroy(err);
    Hux_Msg(1, "Cannot export to Visio.", "", "");
}

extern "C" void pj_tool_qlt_import(void) {
    KEL_FN("pj_tool_qlt_import");
    NtT_Model *network = pj_tool_global_network_model_get();
    Nt_Edge_Device_Array *devices = edge_devices_take(pj_tool_global_project_get(), network);
    if (devices) nt_import_qlt(devices, network, pj_tool_edge_devices_browser_cancel);
}

extern "C" void pj_tool_edge_devices_browser_open(void) {
    KEL_FN("pj_tool_edge_devices_browser_open");
    NtT_Model *network = pj_tool_global_network_model_get();
    Nt_Edge_Device_Array *devices = edge_devices_take(pj_tool_global_project_get(), network);
    if (devices) Nt_Edge_Devices_Browser(devices, network, pj_tool_edge_devices_browser_cancel);
}

extern "C" void pj_tool_edge_devices_browser_cancel(Nt_Edge_Device_Array *original_devices_ptr) {
    KEL_FN("pj_tool_edge_devices_browser_cancel");
    PjT_Project *pj = pj_tool_global_project_get();
    if (!pj) return;
    /* The devices from before the changes take the place of the changed
    ** ones, which the browser destroys once this returns. */
    pj_project_edge_devices_set(pj, original_devices_ptr);
}
