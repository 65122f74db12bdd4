/*
** The network and node views' models: setting the network of a probe
** model by file name, from the menu of network model files or by
** reference to a network loaded elsewhere, going up to the parent subnet
** and loading a node model into the node view.  Every change of network
** lets go of the node view and the cached global statistics and marks the
** probe model changed, whether the new network could be read or not.
*/
#include <string.h>

#include <string>

#include "pb_int.h"

/* The scroll fractions of the network's current map view, times 10000. */
extern "C" void pb_net_origin_from_view(PbT_Model *model, NtT_Model *network) {
    NtT_Map_View *v = network ? nt_current_map_view(network) : nullptr;
    model->net_origin[0] = v ? static_cast<short>(static_cast<int>(v->sbar_x * 10000)) : 0;
    model->net_origin[1] = v ? static_cast<short>(static_cast<int>(v->sbar_y * 10000)) : 0;
}

/* The cache belongs to the network of the installed environment's model;
** another environment's model keeps its environment's cache, which the
** project editor releases with that environment. */
static void globstats_drop_for(PbT_Model *model) {
    if (PbI_Env_State_Ptr && PbI_Env_State_Ptr->model == model)
        pb_globstats_drop(PbI_Env_State_Ptr);
}

static void node_view_drop(PbT_Model *model) {
    nd_model_free(&model->own_node);
    nd_model_init(&model->own_node);
    model->node = nullptr;
}

/* Empties the own copy down to its top subnet, which the view then shows. */
static void own_network_reset(PbT_Model *model) {
    nt_refs_deregister(&model->own_network);
    nt_model_free(&model->own_network);
    nt_model_init(&model->own_network);
    nt_model_top_subnet_add(&model->own_network);
    model->subnet = nt_current_subnet(&model->own_network);
}

extern "C" void pb_set_network_by_name(PbT_Model *model, const char *network_name) {
    KEL_FN("pb_set_network_by_name");
    if (!model || !network_name) return;
    std::string stored = network_name;
    bool own_name = stored == "unnamed";
    std::string file = own_name ? std::string(model->name) : stored;
    own_network_reset(model);
    globstats_drop_for(model);
    model->network = &model->own_network;
    if (model == PbI_Model_Ptr) pb_model_unsave();
    else model->saved = model->backed_up = 0;
    NtT_Model *net = &model->own_network;
    nt_model_free(net); /* the reader fills an empty model */
    if (nt_model_read_file(net, file.c_str(), 0) == 1) {
        nt_model_read_post_ops(net, file.c_str());
        if (own_name) snprintf(net->name, sizeof net->name, "%s", "unnamed");
        Nt_Model_Subnet_Install(net, net->current_subnet);
        /* The probe editor's canvas never scrolls as a whole: its parts
        ** scroll on their own bars. */
        Hux_Reset_Scroll_Bars();
    } else {
        nt_model_init(net);
        nt_model_top_subnet_add(net);
        snprintf(net->name, sizeof net->name, "%s", stored.c_str());
    }
    model->subnet = nt_current_subnet(net);
    node_view_drop(model);
    pb_net_origin_from_view(model, net);
}

extern "C" void pb_set_network_by_ref(PbT_Model *model, NtT_Model *network) {
    KEL_FN("pb_set_network_by_ref");
    if (!model) return;
    own_network_reset(model);
    globstats_drop_for(model);
    if (model == PbI_Model_Ptr) pb_model_unsave();
    else model->saved = model->backed_up = 0;
    model->network = network ? network : &model->own_network;
    node_view_drop(model);
    pb_net_origin_from_view(model, model->network);
}

extern "C" void pb_netset_enter(void) {
    KEL_FN("pb_netset_enter");
    if (PbI_Model_Ptr) pb_set_network_by_name(PbI_Model_Ptr, Hux_String);
    pb_network_draw();
    pb_node_draw();
    Hux_Restore_Button();
    Hux_Reset();
}

extern "C" void pb_netset(void) {
    KEL_FN("pb_netset");
    HuxT_Bbox box;
    pb_net_box_calc(&box);
    HuxT_Point corner = {static_cast<short>(box.x1), static_cast<short>(box.y1)};
    Hux_Tfile_Menu_Open(NTC_MODEL_FILE_KIND, &corner, pb_netset_enter, Kel_Vnop, 1);
}

extern "C" void pb_netup(void) {
    KEL_FN("pb_netup");
    PbT_Model *m = PbI_Model_Ptr;
    NtT_Site *sub = m ? nt_current_subnet(&m->own_network) : nullptr;
    if (sub && sub->parent_id >= 0) {
        m->own_network.current_subnet = sub->parent_id;
        m->subnet = nt_current_subnet(&m->own_network);
        pb_net_origin_from_view(m, &m->own_network);
        pb_network_draw();
    } else {
        Hux_Msg(1, "Already in top subnetwork", nullptr, nullptr);
    }
    Hux_Restore_Button();
}

extern "C" void pb_node_model_set(const char *name) {
    KEL_FN("pb_node_model_set");
    PbT_Model *m = PbI_Model_Ptr;
    if (!m || !name) return;
    std::string chosen = name;
    nd_model_free(&m->own_node);
    if (nd_model_read_file(&m->own_node, chosen.c_str(), 0) == 1)
        nd_model_read_post_ops(&m->own_node);
    else nd_model_init(&m->own_node); /* the view stays empty */
    m->node_origin[0] = m->node_origin[1] = 0;
    pb_node_draw();
    Hux_Reset();
}
