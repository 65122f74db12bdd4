/*
** Model utilities, probe section: probe models, probes and probe lists
** (see yarutl_probe.h).  The probe model file is in yarutl_probe_file.cpp.
*/
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>

#include "yarutl_ids.h"
#include "yarutl_probe.h"

namespace {

struct Type_Row {
    int row;
    int count;
};
/* Object table row and attribute count of each probe type. */
const Type_Row kTypes[PBC_PROBE_TYPE_COUNT] = {{48, 24}, {45, 21}, {43, 13}, {44, 13},
                                               {49, 5},  {46, 20}, {50, 22}, {47, 23}};

/* The probe ids of the process: one counter, by the rule of yarutl_ids.h,
** kept above every id a file read holds. */
int next_probe_id = 0;

/* A new zero-filled probe without an id, or null. */
PbT_Probe *probe_record() {
    auto *p = static_cast<PbT_Probe *>(Kel_Alloc_Memory(sizeof(PbT_Probe)));
    if (p) memset(p, 0, sizeof *p);
    return p;
}

std::string attr_text(ObjT_Object *obj, const char *name) {
    char text[OBJC_TEXT_SIZE] = "";
    if (!obj || obj_attr_get(nullptr, obj, name, text) != 1) return "";
    return text;
}

bool has_attr(ObjT_Object *obj, const char *name) {
    ObjT_Attr *a = nullptr;
    return obj && obj_attr_obtain_by_name(obj, name, &a) == 1;
}

PbT_Probe *item(KelT_Ll_Desc *list, int i) { return static_cast<PbT_Probe *>(list->items[i]); }

} // namespace

/* ========================================================================
** Types and models
*/
extern "C" int pb_probe_type_id(int probe_type) {
    return probe_type >= 0 && probe_type < PBC_PROBE_TYPE_COUNT ? kTypes[probe_type].row : -1;
}

extern "C" int pb_probe_attr_count(int probe_type) {
    return probe_type >= 0 && probe_type < PBC_PROBE_TYPE_COUNT ? kTypes[probe_type].count : -1;
}

extern "C" int pb_model_type_to_tfile_type(int model_type) {
    switch (model_type) {
    case PbC_Model_Report: return PBC_REPORT_FILE_KIND;
    case PbC_Model_Sla: return PBC_SLA_FILE_KIND;
    default: return PBC_STANDARD_FILE_KIND;
    }
}

extern "C" int pb_model_init(PbT_Model *model) {
    if (!model) return -1;
    if (model->probes) pb_model_free(model);
    model->type = PbC_Model_Standard;
    model->probes = Kel_Ll_Create();
    model->network = &model->own_network;
    memset(model->net_origin, 0, sizeof model->net_origin);
    memset(model->node_origin, 0, sizeof model->node_origin);
    memset(model->probe_origin, 0, sizeof model->probe_origin);
    model->subnet = nullptr;
    model->node = nullptr;
    model->saved = 1;
    model->backed_up = 1;
    model->new_file = 1;
    snprintf(model->own_network.name, sizeof model->own_network.name, "%s", "unnamed");
    snprintf(model->own_node.name, sizeof model->own_node.name, "%s", "unnamed");
    if (!model->probes || nt_model_init(&model->own_network) != 1 ||
        nt_model_top_subnet_add(&model->own_network) != 1 || nd_model_init(&model->own_node) != 1)
        return -1;
    model->subnet = nt_current_subnet(&model->own_network);
    return 1;
}

extern "C" void pb_model_free(PbT_Model *model) {
    if (!model) return;
    if (model->probes) {
        pb_objbase_free(model->probes, 0);
        Kel_Ll_Destroy(model->probes);
        model->probes = nullptr;
    }
    nt_model_free(&model->own_network);
    nd_model_free(&model->own_node);
    model->network = &model->own_network;
    model->subnet = nullptr;
    model->node = nullptr;
}

/* ========================================================================
** Probes
*/
extern "C" int pb_probe_ids_check(int count, const char *who) {
    return yar_object_ids_check(next_probe_id, count, who);
}

extern "C" int YarX_Probe_Next_Id_Set(int next_id) {
    int old = next_probe_id;
    next_probe_id = next_id;
    return old;
}

extern "C" PbT_Probe *pb_probe_alloc(void) {
    if (yar_object_id_check(next_probe_id, "pb_probe_alloc:") != 1) return nullptr;
    PbT_Probe *p = probe_record();
    if (p) p->id = next_probe_id++;
    return p;
}

extern "C" void pb_probe_dealloc(PbT_Probe *probe) { Kel_Free_Memory(probe); }

extern "C" void pb_probe_free(PbT_Probe *probe) {
    if (!probe) return;
    obj_object_destroy(probe->object);
    Kel_Free_Memory(probe);
}

/* The reader gives ids of its own (below the highest int): new ones stay
** above them. */
namespace yarprobe {
PbT_Probe *probe_read_alloc() { return probe_record(); }
void id_seen(int id) {
    if (id >= next_probe_id && id < INT_MAX) next_probe_id = id + 1;
}
} // namespace yarprobe

extern "C" PbT_Probe *pb_probe_create(int probe_type) {
    int row = pb_probe_type_id(probe_type);
    AttrT_Def *defs = row < 0 ? nullptr : obj_attr_def_array_get(row);
    int count = std::min(pb_probe_attr_count(probe_type), obj_attr_def_count_get(row));
    if (!defs || count <= 0) return nullptr;
    PbT_Probe *p = pb_probe_alloc();
    if (!p) return nullptr;
    p->type = probe_type;
    if (obj_object_create(p, defs, count, &p->object) != 1 || !p->object) {
        pb_probe_dealloc(p);
        return nullptr;
    }
    return p;
}

extern "C" void pb_probe_new_name(PbT_Probe *probe, PbT_Model *model, char *name_out) {
    if (!name_out) return;
    std::string base = probe ? attr_text(probe->object, "name") : "";
    if (base.empty()) base = "pb";
    std::unordered_set<std::string> taken;
    for (int i = 0; model && model->probes && i < model->probes->count; i++)
        taken.insert(attr_text(item(model->probes, i)->object, "name"));
    for (long n = 0;; n++) {
        std::string name = base + "_" + std::to_string(n);
        if (!taken.count(name)) {
            snprintf(name_out, OBJC_TEXT_SIZE, "%s", name.c_str());
            return;
        }
    }
}

/* ========================================================================
** Probe lists
*/
extern "C" void pb_objbase_reset(KelT_Ll_Desc *list) {
    if (list) Kel_Ll_Clear(list);
}

extern "C" int pb_objbase_probe_add(KelT_Ll_Desc *list, PbT_Probe *probe, int) {
    if (!list || !probe) return -1;
    return Kel_Ll_Append_Tail(list, probe) == 1 ? 1 : -1;
}

extern "C" int pb_objbase_selected_count(KelT_Ll_Desc *list) {
    int n = 0;
    for (int i = 0; list && i < list->count; i++) n += item(list, i)->selected == 1;
    return n;
}

extern "C" int pb_objbase_probe_count_get(KelT_Ll_Desc *list) { return list ? list->count : 0; }

extern "C" int pb_objbase_copy(int empty_first, KelT_Ll_Desc *src, KelT_Ll_Desc *dst,
                               int selected_only, int select_copies, const char *suffix) {
    if (!src || !dst || src == dst) return -1;
    int n = src->count; /* fixed before the copies are appended */
    int copies = 0;
    for (int i = 0; i < n; i++) copies += !selected_only || item(src, i)->selected == 1;
    if (pb_probe_ids_check(copies, "pb_objbase_copy:") != 1) return -1;
    if (empty_first) pb_objbase_free(dst, 0);
    int rc = 1;
    for (int i = 0; i < n; i++) {
        PbT_Probe *s = item(src, i);
        if (selected_only && s->selected != 1) continue;
        PbT_Probe *c = pb_probe_alloc();
        if (!c) return -1;
        int id = c->id;
        *c = *s;
        c->id = id;
        c->object = nullptr;
        c->dialog = nullptr;
        c->selected = select_copies ? 1 : 0;
        if (obj_object_copy(s->object, &c->object, c) == -1) {
            pb_probe_dealloc(c);
            rc = -1;
            continue;
        }
        if (suffix && *suffix && c->object) {
            std::string name = attr_text(c->object, "name") + suffix;
            obj_attr_set_str(c->object, "name", 0, name.c_str());
        }
        if (Kel_Ll_Append_Tail(dst, c) != 1) {
            pb_probe_free(c);
            rc = -1;
        }
    }
    return rc;
}

extern "C" void pb_objbase_free(KelT_Ll_Desc *list, int selected_only) {
    if (!list) return;
    if (!selected_only) {
        for (int i = 0; i < list->count; i++) pb_probe_free(item(list, i));
        Kel_Ll_Clear(list);
        return;
    }
    int kept = 0; /* one pass: the kept probes move down in order */
    for (int i = 0; i < list->count; i++) {
        PbT_Probe *p = item(list, i);
        if (p->selected == 1) pb_probe_free(p);
        else list->items[kept++] = p;
    }
    while (list->count > kept) Kel_Ll_Delete_Position(list, list->count - 1);
}

extern "C" void pb_objbase_coords_normalize(KelT_Ll_Desc *list, int *width_out, int *height_out) {
    int minx = INT_MAX, miny = INT_MAX, maxx = INT_MIN, maxy = INT_MIN;
    for (int i = 0; list && i < list->count; i++) {
        PbT_Probe *p = item(list, i);
        minx = std::min(minx, int(p->x));
        miny = std::min(miny, int(p->y));
        maxx = std::max(maxx, int(p->x));
        maxy = std::max(maxy, int(p->y));
    }
    if (!list || list->count == 0) {
        if (width_out) *width_out = 0;
        if (height_out) *height_out = 0;
        return;
    }
    pb_objbase_coords_shift(list, -minx, -miny);
    if (width_out) *width_out = maxx - minx;
    if (height_out) *height_out = maxy - miny;
}

extern "C" void pb_objbase_coords_shift(KelT_Ll_Desc *list, int dx, int dy) {
    for (int i = 0; list && i < list->count; i++) {
        PbT_Probe *p = item(list, i);
        p->x = static_cast<short>(std::clamp(p->x + dx, -32768, 32767));
        p->y = static_cast<short>(std::clamp(p->y + dy, -32768, 32767));
    }
}

extern "C" KelT_Ll_Desc *pb_objbase_selected_to_list(KelT_Ll_Desc *list) {
    KelT_Ll_Desc *out = Kel_Ll_Create();
    for (int i = 0; out && list && i < list->count; i++)
        if (item(list, i)->selected == 1 && Kel_Ll_Append_Tail(out, item(list, i)) != 1) {
            Kel_Ll_Destroy(out);
            return nullptr;
        }
    return out;
}

/* ========================================================================
** Names and look-ups
*/
extern "C" int pb_objbase_target_object_name_get(PbT_Probe *probe, int mask, int, char *name_out) {
    if (name_out) name_out[0] = '\0';
    if (!probe || !name_out) return -1;
    ObjT_Object *o = probe->object;
    bool link = probe->type == PbC_Probe_Link;
    struct Part {
        int bit;
        const char *attr;
    } parts[] = {{0x02, probe->type == PbC_Probe_Simattr ? "object" : "subnet"},
                 {0x04, link ? "link" : "node"},
                 {0x08, link ? nullptr : "module"},
                 {0x10, link ? nullptr : "submodule"},
                 {0x20, link ? "channel" : nullptr}};
    std::string name;
    for (const Part &p : parts) {
        if (!(mask & p.bit) || !p.attr || !has_attr(o, p.attr)) continue;
        std::string v = attr_text(o, p.attr);
        if (v.empty() || (p.bit == 0x10 && v == "NONE")) continue;
        if (!name.empty()) name += ".";
        name += v;
    }
    if (name.empty()) return -1;
    snprintf(name_out, 1024, "%s", name.c_str());
    return 1;
}

extern "C" int pb_objbase_stat_name_get(PbT_Probe *probe, int, char *name_out) {
    if (name_out) name_out[0] = '\0';
    if (!probe || !name_out || !has_attr(probe->object, "statistic")) return -1;
    snprintf(name_out, OBJC_TEXT_SIZE, "%s", attr_text(probe->object, "statistic").c_str());
    return name_out[0] ? 1 : -1;
}

extern "C" PbT_Probe *pb_objbase_probe_find(KelT_Ll_Desc *list, const char *stat, const char *group,
                                            int type, const char *object) {
    for (int i = 0; list && i < list->count; i++) {
        PbT_Probe *p = item(list, i);
        if (p->type != type) continue;
        if (type == PbC_Probe_Statanim) {
            if (object && attr_text(p->object, "statistic") == object) return p;
            continue;
        }
        if (stat && attr_text(p->object, "statistic") != stat) continue;
        if (group && attr_text(p->object, "group") != group) continue;
        char name[1024];
        if (pb_objbase_target_object_name_get(p, 62, 0, name) != 1) name[0] = '\0';
        if (!object || std::string(name) == object) return p;
    }
    return nullptr;
}

/* ========================================================================
** Probes following a renamed object
*/
namespace {

/* A hierarchical name split at its last "." into the path of its subnet
** as probes name it ("top" for the top subnet's objects) and its name;
** raw keeps the path as it is (empty at the top). */
struct Hier_Split {
    std::string raw, subnet, last;
};
Hier_Split hier_split(const char *hier) {
    Hier_Split h;
    std::string name = hier ? hier : "";
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        h.last = name;
    } else {
        h.raw = name.substr(0, dot);
        h.last = name.substr(dot + 1);
    }
    h.subnet = h.raw.empty() ? "top" : h.raw;
    return h;
}

/* A subnet path equal to from, or below it, moved under to. */
bool path_move(std::string &path, const std::string &from, const std::string &to) {
    if (from.empty() || path.compare(0, from.size(), from) != 0) return false;
    if (path.size() != from.size() && path[from.size()] != '.') return false;
    path = to + path.substr(from.size());
    return true;
}

int attr_path_move(ObjT_Object *o, const char *attr, const std::string &from,
                   const std::string &to) {
    char text[OBJC_TEXT_SIZE] = "";
    if (obj_attr_get(nullptr, o, attr, text) != 1) return 0;
    std::string path = text;
    if (!path_move(path, from, to)) return 0;
    obj_attr_set_str(o, attr, 0, path.c_str());
    return 1;
}

/* The probes of the type family whose subnet and object name are those
** given get the new object name. */
int object_rename(KelT_Ll_Desc *list, bool links, const char *old_name, const char *new_hier) {
    if (!list || !old_name || !new_hier) return 0;
    const Hier_Split h = hier_split(new_hier);
    const char *attr = links ? "link" : "node";
    int changed = 0;
    for (int i = 0; i < list->count; i++) {
        PbT_Probe *p = item(list, i);
        if ((p->type == PbC_Probe_Link) != links || !p->object) continue;
        char name[OBJC_TEXT_SIZE] = "", subnet[OBJC_TEXT_SIZE] = "";
        if (obj_attr_get(nullptr, p->object, attr, name) != 1 || strcmp(name, old_name) != 0 ||
            obj_attr_get(nullptr, p->object, "subnet", subnet) != 1 || h.subnet != subnet)
            continue;
        obj_attr_set_str(p->object, attr, 0, h.last.c_str());
        changed++;
    }
    return changed;
}

} // namespace

extern "C" int pb_objbase_probe_site_update(KelT_Ll_Desc *list, const char *new_hier_name,
                                            const char *old_name) {
    int changed = object_rename(list, false, old_name, new_hier_name);
    if (!list || !old_name || !new_hier_name) return changed;
    /* A renamed subnet moves the paths of what lies in it. */
    const Hier_Split h = hier_split(new_hier_name);
    const std::string from = h.raw.empty() ? old_name : h.raw + "." + old_name;
    const std::string to = new_hier_name;
    if (from == to) return changed;
    for (int i = 0; i < list->count; i++) {
        PbT_Probe *p = item(list, i);
        if (!p->object) continue;
        int moved = 0;
        for (const char *attr : {"subnet", "object", "coupled subnet"})
            moved |= attr_path_move(p->object, attr, from, to);
        changed += moved;
    }
    return changed;
}

extern "C" int pb_objbase_probe_link_update(KelT_Ll_Desc *list, const char *new_hier_name,
                                            const char *old_name) {
    return object_rename(list, true, old_name, new_hier_name);
}

/* ========================================================================
** Creation on statistics and animations
*/
static PbT_Probe *named_probe(int type, PbT_Model *model) {
    PbT_Probe *p = pb_probe_create(type);
    if (!p) return nullptr;
    char name[OBJC_TEXT_SIZE];
    pb_probe_new_name(p, model, name);
    obj_attr_set_str(p->object, "name", 0, name);
    return p;
}

static void set_if(ObjT_Object *o, const char *attr, const char *value) {
    if (value && has_attr(o, attr)) obj_attr_set_str(o, attr, 0, value);
}

static void window_set(ObjT_Object *o, int x, int y, int w, int h) {
    obj_attr_set_int(o, "window x", 0, x);
    obj_attr_set_int(o, "window y", 0, y);
    obj_attr_set_int(o, "window width", 0, w);
    obj_attr_set_int(o, "window height", 0, h);
}

extern "C" PbT_Probe *pb_objbase_probe_stat_desc_create(StatT_Desc *desc, int probe_type,
                                                        PbT_Model *model) {
    if (!desc) return nullptr;
    PbT_Probe *p = named_probe(probe_type, model);
    if (!p) return nullptr;
    set_if(p->object, "statistic", desc->name ? desc->name : "");
    set_if(p->object, "group", desc->group ? desc->group : "");
    set_if(p->object, "capture mode",
           desc->capture_mode && *desc->capture_mode ? desc->capture_mode : "normal");
    set_if(p->object, "draw style",
           desc->draw_style && *desc->draw_style ? desc->draw_style : "linear");
    return p;
}

extern "C" PbT_Probe *pb_objbase_probe_auto_anim_create(PbT_Model *model, const char *subnet,
                                                        const char *node, const char *module, int x,
                                                        int y, int width, int height) {
    PbT_Probe *p = named_probe(PbC_Probe_Anim, model);
    if (!p) return nullptr;
    set_if(p->object, "subnet", subnet);
    set_if(p->object, "node", node);
    set_if(p->object, "module", module);
    window_set(p->object, x, y, width, height);
    return p;
}

extern "C" PbT_Probe *pb_objbase_probe_stat_anim_create(PbT_Model *model, StatT_Desc *desc,
                                                        const char *stat_name,
                                                        const char *object_name, int x, int y,
                                                        int width, int height) {
    PbT_Probe *p = named_probe(PbC_Probe_Statanim, model);
    if (!p) return nullptr;
    set_if(p->object, "statistic", stat_name);
    if (desc) set_if(p->object, "group", desc->group);
    std::string window = object_name ? object_name : "";
    set_if(p->object, "window name", window.c_str());
    window_set(p->object, x, y, width, height);
    return p;
}

extern "C" int pb_probe_name_exists(PbT_Model *model, const char *name) {
    for (int i = 0; model && model->probes && name && i < model->probes->count; i++)
        if (attr_text(item(model->probes, i)->object, "name") == name) return 1;
    return 0;
}
