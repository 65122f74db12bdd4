/*
** Model graphics stand-in, node section: exclusive-or drawing of node
** models (modules with their names, connections along their paths) and
** the projection of a connection's end onto a module icon.
*/
#include <stdlib.h>

#include "yargfx.h"

/* The icon box half sizes of a module (32 x 32 without an icon). */
static void half_sizes(const NdT_Module *m, int *hw, int *hh) {
    // Callers check m for null before this. The halves are whole pixels: an icon 33 wide gives 16.
    const HuxT_Icon *icon = static_cast<const HuxT_Icon *>(m->icon);
    *hw = icon ? icon->width / 2 : 16;
    *hh = icon ? icon->height / 2 : 16;
}

// The text is anchored 12 pixels below the icon box: a module at y 100 with an icon 40 high gets
// 100 + 20 + 12 = 132. A second call erases the text only while name, position and icon are
// unchanged.
extern "C" void nd_module_name_draw(NdT_Module *module, const HuxT_Point *org) {
    if (!module || !module->attr_obj) return;
    char name[OBJC_TEXT_SIZE] = "";
    obj_attr_get(nullptr, module->attr_obj, "name", name);
    int hw, hh;
    half_sizes(module, &hw, &hh);
    HuxT_Point p = {module->pos.x, static_cast<short>(module->pos.y + hh + 12)};
    Huxrel_Text_Draw_Fontptr(name, &p, 1, 0, nullptr, Hux_Color_Tool_Bg_Get(),
                             Hux_Color_Tool_Fg_Get(), 6, org);
}

// Drawing again with the same state erases the module, so erase it before changing its position,
// icon or selection.
extern "C" void nd_module_draw(NdT_Module *module, const HuxT_Point *org) {
    if (!module) return;
    HuxT_Point p = {module->pos.x, module->pos.y};
    int hw, hh;
    half_sizes(module, &hw, &hh);
    if (module->icon) {
        Huxrel_Draw_Icon(static_cast<HuxT_Icon *>(module->icon), &p, 6, org);
    } else {
        // Without an icon the box reaches 16 pixels to each side: a module at (100, 100) gets 84
        // to 116 on both axes.
        HuxT_Bbox box = {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
        Hux_Pixop_Set(6);
        Huxrel_Draw_Box(&box, Hux_Color_Tool_Fg_Get(), org);
    }
    // A selected module gets a second box 2 pixels outside the first, so the two don't cancel each
    // other.
    if (module->select_info == -2) {
        HuxT_Bbox box = {p.x - hw - 2, p.y - hh - 2, p.x + hw + 2, p.y + hh + 2};
        Hux_Pixop_Set(6);
        Huxrel_Draw_Box(&box, 0, org);
    }
    nd_module_name_draw(module, org);
}

extern "C" void nd_connection_draw(NdT_Model *, NdT_Connection *conn, const HuxT_Point *org) {
    if (!conn || Hux_Path_Point_Count(&conn->path) == 0) return;
    // The path's flag is refreshed from select_info at each draw, so changing path.selected
    // elsewhere has no effect here.
    conn->path.selected = conn->select_info == -2 ? 1 : 0;
    Huxrel_Draw_Longpath(&conn->path, 6, org);
}

extern "C" void nd_module_connections_draw(NdT_Model *model, NdT_Module *module,
                                           const HuxT_Point *org) {
    if (!model || !module || !model->connections) return;
    for (int i = 0; i < model->connections->count; i++) {
        auto *c = static_cast<NdT_Connection *>(model->connections->items[i]);
        // A single test for both ends draws a connection from the module to itself once; drawing
        // it once per end would erase it again.
        if (c->src_module_id == module->id || c->dest_module_id == module->id)
            nd_connection_draw(model, c, org);
    }
}

extern "C" void nd_model_draw(NdT_Model *model, const HuxT_Point *org) {
    if (!model) return;
    for (int i = 0; model->connections && i < model->connections->count; i++)
        nd_connection_draw(model, static_cast<NdT_Connection *>(model->connections->items[i]), org);
    for (int i = 0; model->modules && i < model->modules->count; i++)
        nd_module_draw(static_cast<NdT_Module *>(model->modules->items[i]), org);
}

// Fills in the icon pointers that drawing and projection depend on. A module's own "icon name"
// comes first; when it is empty or finds no icon, the default of the module's type is tried.
extern "C" void nd_model_read_post_ops(NdT_Model *model) {
    for (int i = 0; model && model->modules && i < model->modules->count; i++) {
        auto *m = static_cast<NdT_Module *>(model->modules->items[i]);
        char icon[OBJC_TEXT_SIZE] = "";
        m->icon = nullptr;
        if (m->attr_obj && obj_attr_get(nullptr, m->attr_obj, "icon name", icon) == 1 && icon[0])
            m->icon = Hux_Find_Icon(icon, 0);
        if (!m->icon) m->icon = Hux_Find_Icon(nd_module_default_icon(m->type), 0);
    }
}

extern "C" const char *nd_module_default_icon(int type) {
    // Indexed by module type, so the order of the names must follow the numbering of the kinds.
    static const char *const names[NDC_MODULE_KIND_COUNT] = {
        "processor", "queue", "ideal_gen", "clocked_gen", "pt_tx",   "pt_rx",
        "bu_tx",     "bu_rx", "ra_tx",     "ra_rx",       "antenna", "esys_module"};
    return type >= 0 && type < NDC_MODULE_KIND_COUNT ? names[type] : "";
}

// Gives -1 for a null point or an unknown module id. In the second case new_pt already holds a
// copy of cur.
extern "C" int nd_module_project(void *model, const HuxT_Point *prev, const HuxT_Point *cur,
                                 HuxT_Point *new_pt, int module_id) {
    if (!prev || !cur || !new_pt) return -1;
    *new_pt = *cur;
    NdT_Module *m = nd_module_id_to_ptr(static_cast<NdT_Model *>(model), module_id);
    if (!m) return -1;
    int hw, hh;
    half_sizes(m, &hw, &hh);
    const double cx = m->pos.x, cy = m->pos.y;
    double dx = prev->x - cx, dy = prev->y - cy;
    // With prev on the centre there is no direction to follow, so cur is kept and the call still
    // succeeds.
    if (dx == 0 && dy == 0) return 1;
    /* Leave the box along the ray from the centre toward the next point. */
    double tx = dx != 0 ? hw / (dx < 0 ? -dx : dx) : 1e300;
    double ty = dy != 0 ? hh / (dy < 0 ? -dy : dy) : 1e300;
    // The smaller factor belongs to the edge that the ray meets first. With half sizes 16, centre
    // (100, 100) and prev (180, 140), tx is 0.2 and ty 0.4, so the point is (116, 108).
    double t = tx < ty ? tx : ty;
    // When prev lies inside the box the factor exceeds 1; the cap then gives prev itself instead
    // of a point beyond it.
    if (t > 1) t = 1;
    new_pt->x = static_cast<short>(cx + dx * t);
    new_pt->y = static_cast<short>(cy + dy * t);
    return 1;
}
