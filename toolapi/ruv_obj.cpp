/*
** This is the object life part of the object subpackage: making new
** sites, links and annotations that belong to no model, naming them, and
** installing them into a subnet of the network model (a point-to-point
** link or a tap between two installed objects); taking them out again
** (a node or bus with the links that end at it, a subnet emptied first),
** copying them, and destroying them.
**
** Names are made from the network editor's templates and its index of
** the names each subnet uses, so naming a new object costs a look-up, not
** a walk of the model.  Names that hold the tool's own text (a link named
** after its end nodes) are matched and built literally: no name is ever
** used as a format.
**
** Emptying a subnet destroys its links first, then its sites and its
** annotations, each list walked once from its tail; while it runs, the
** nodes it uninstalls skip the walk for their links (their subnet has
** none left) and the model's orbit and trajectory descriptions are
** brought up to date once, at the end of the outermost emptying.
*/
#include <string.h>

#include <cmath>
#include <string>
#include <unordered_set>

#include "ruv_int.h"

namespace {

void obj_error(const char *text1, const char *text2 = nullptr, const char *text3 = nullptr) {
    ruv_error(2, RuvC_Pkg_Object, text1, text2, text3);
}

bool is_site(int t) { return ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Site) == 1; }
bool is_link(int t) { return ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Link) == 1; }
bool is_annot(int t) { return ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Annot) == 1; }

/* Subnets being emptied whose links are already gone (by id, per model),
** and the depth of emptying: the orbit update waits for depth 0. */
struct Clearing {
    const NtT_Model *model;
    int subnet_id;
    bool operator==(const Clearing &o) const {
        return model == o.model && subnet_id == o.subnet_id;
    }
};
struct Clearing_Hash {
    size_t operator()(const Clearing &c) const {
        return std::hash<const void *>()(c.model) ^ std::hash<int>()(c.subnet_id);
    }
};
std::unordered_set<Clearing, Clearing_Hash> g_links_gone;
int g_clear_depth = 0;
std::unordered_set<NtT_Model *> g_orbits_pending;

void orbits_update(NtT_Model *model) {
    if (g_clear_depth > 0) {
        g_orbits_pending.insert(model);
        return;
    }
    HuxT_Point org = ruv_model_origin(model);
    nt_orbit_and_trajectory_info_update(model, &org);
}

/* ========================================================================
** Records
*/
/* Attribute counts of the subnet kinds' rows (their every attribute). */
int site_attr_count(int kind, int row) {
    switch (kind) {
    case NtC_Site_Fixed_Subnet: return 14;
    case NtC_Site_Mobile_Subnet: return 20;
    case NtC_Site_Sat_Subnet: return 19;
    default: return obj_attr_def_unhint_count_get(row);
    }
}

/* Sets an integer attribute of a new object to its definition's default. */
void int_default_set(ObjT_Object *obj, const char *name) {
    ObjT_Attr *attr = nullptr;
    if (obj_attr_obtain_by_name(obj, name, &attr) != 1 || attr == nullptr) return;
    const ObjT_Attr_Value *dflt = obj_attr_def_default_value(attr->def);
    if (dflt == nullptr) return;
    /* Held as an integer, or as the definition's double default. */
    int value = dflt->ival != 0 ? dflt->ival : static_cast<int>(dflt->dval);
    std::string text = std::to_string(value);
    obj_attr_value_set(nullptr, obj, attr, 0, 0, text.c_str());
}

size_t end_size(int kind) {
    switch (kind) {
    case NtC_Link_Simplex: return sizeof(NtT_Link_Simplex_End);
    case NtC_Link_Duplex: return sizeof(NtT_Link_Duplex_End);
    case NtC_Link_Bus: return sizeof(NtT_Link_Bus_End);
    case NtC_Link_Tap: return sizeof(NtT_Link_Tap_End);
    default: return 0;
    }
}

} // namespace

NtT_Site *ruv_site_create(int obj_type) {
    int kind = ruv_obj_to_nt_type_convert(obj_type);
    int row = nt_site_type_id(kind);
    int count = site_attr_count(kind, row);
    NtT_Site *site = nt_site_alloc();
    if (site == nullptr) {
        obj_error("Insufficient memory to create site object.");
        return nullptr;
    }
    site->type = kind;
    if (obj_object_create(site, obj_attr_def_array_get(row), count, &site->attr_obj) == -1) {
        obj_error("Insufficient memory to create internal site object.");
        nt_site_dealloc(site);
        return nullptr;
    }
    site->mobile_data = nullptr;
    if (NT_SITE_IS_SUBNET(kind)) {
        int_default_set(site->attr_obj, "priority");
        int_default_set(site->attr_obj, "user id");
        NtT_Subnet_Data *snd = nt_subnet_data_alloc();
        if (snd == nullptr) {
            obj_error("out of memory creating subnet datastructure");
            nt_site_dealloc(site);
            return nullptr;
        }
        site->subnet_data = snd;
        site->icon_name = nullptr;
    } else {
        site->subnet_data = nullptr;
    }
    site->small_icon_name = nullptr;
    site->selected = 0;
    return site;
}

NtT_Link *ruv_link_create(int obj_type) {
    NtT_Link *link = nt_link_alloc();
    if (link == nullptr) {
        obj_error("out of memory");
        return nullptr;
    }
    link->selected = 0;
    link->draw_info = 0;
    link->type = ruv_obj_to_nt_type_convert(obj_type);
    size_t size = end_size(link->type);
    link->end_data = size ? Kel_Alloc_Memory(size) : nullptr;
    if (link->end_data) memset(link->end_data, 0, size);
    int row = nt_link_type_id(link->type);
    if (link->end_data == nullptr ||
        obj_object_create(link, obj_attr_def_array_get(row), obj_attr_def_unhint_count_get(row),
                          &link->attr_obj) == -1) {
        obj_error("out of memory creating link object");
        nt_link_dealloc(link);
        return nullptr;
    }
    return link; /* its path list starts empty */
}

AnnotT_Obj *ruv_annot_create(int obj_type) {
    int kind = ruv_obj_to_annot_type_convert(obj_type);
    AnnotT_Obj *annot = annot_obj_create(kind, 0);
    if (annot == nullptr) return nullptr;
    if (kind == AnnotC_Shape) {
        int status = -1;
        obj_attr_set(&status, annot->objptr, "shape", 15,
                     obj_type == RuvC_Obj_Type_Annot_Shape_Ellipse ? 1 : 0);
        if (status == -1) {
            Annot_Obj_Destroy(annot);
            return nullptr;
        }
    }
    return annot;
}

/* ========================================================================
** Names
*/
namespace {

/* The refusals every naming makes first: the object's kind, the parent's
** model, the parent being a subnet. */
bool naming_refused(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent, bool (*kind_ok)(int)) {
    if (obj.obj_ptr == nullptr || !kind_ok(obj.obj_type)) {
        obj_error("invalid ruv object handle type");
        return true;
    }
    if (ruv_model_is_invalid(ruv_obj_model(parent)) || parent.mdl_ptr == nullptr) {
        obj_error("invalid ruv model handle");
        return true;
    }
    if (parent.obj_ptr == nullptr || !ruv_obj_type_is_a(parent.obj_type, RuvC_Obj_Mtype_Subnet)) {
        obj_error("parent must be a subnet");
        return true;
    }
    return false;
}

/* A constant template of one "%d" printed with the index. */
std::string template_printed(const char *tmpl, int index) {
    const char *d = strstr(tmpl, "%d");
    if (d == nullptr) return tmpl;
    return std::string(tmpl, static_cast<size_t>(d - tmpl)) + std::to_string(index) + (d + 2);
}

/* The namings run inside an installation, past its check of the handle. */
void name_set(RuvT_Obj_Handle obj, const std::string &name) {
    ruv_obj_attr_checked_set(obj, "name", name.c_str());
}

} // namespace

int ruv_obj_nt_object_new_name_index(const char *tmpl, int kind, NtT_Model *model,
                                     const NtT_Site *parent, int options) {
    if (tmpl == nullptr || model == nullptr || parent == nullptr) return 0;
    return nt_object_new_name_index_in(model, parent->id, tmpl, kind, options);
}

void ruv_obj_nt_site_new_name(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent) {
    if (naming_refused(obj, parent, is_site)) return;
    auto *site = static_cast<NtT_Site *>(obj.obj_ptr);
    const char *tmpl = nt_site_template(site->type);
    if (tmpl == nullptr) {
        obj_error("couldn't set template");
        return;
    }
    int index = ruv_obj_nt_object_new_name_index(tmpl, site->type,
                                                 static_cast<NtT_Model *>(parent.mdl_ptr),
                                                 static_cast<NtT_Site *>(parent.obj_ptr), 1);
    name_set(obj, template_printed(tmpl, index));
}

void ruv_obj_nt_link_new_name(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent) {
    if (naming_refused(obj, parent, is_link)) return;
    auto *link = static_cast<NtT_Link *>(obj.obj_ptr);
    auto *model = static_cast<NtT_Model *>(parent.mdl_ptr);
    auto *sub = static_cast<NtT_Site *>(parent.obj_ptr);
    if (link->type == NtC_Link_Bus) {
        const char *tmpl = nt_link_template(NtC_Link_Bus);
        if (tmpl == nullptr) {
            obj_error("couldn't set template");
            return;
        }
        name_set(obj, template_printed(tmpl, ruv_obj_nt_object_new_name_index(
                                                  tmpl, link->type, model, sub, 0)));
        return;
    }
    /* The end nodes' names are the tool's text: the base is matched and
    ** extended as it stands. */
    char *base = nt_link_complex_base_name(link, model);
    if (base == nullptr) return;
    int index = ruv_obj_nt_object_new_name_index(base, link->type, model, sub, 2);
    std::string name = base;
    if (index >= 2) name += " " + std::to_string(index);
    Kel_Free_Memory(base);
    name_set(obj, name);
}

void ruv_obj_nt_annot_new_name(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent) {
    if (naming_refused(obj, parent, is_annot)) return;
    char name[OBJC_TEXT_SIZE] = "";
    annot_obj_new_name(static_cast<AnnotT_Obj *>(obj.obj_ptr), name);
    name_set(obj, name);
}

void ruv_obj_unique_name_assign(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent) {
    if (is_site(obj.obj_type)) ruv_obj_nt_site_new_name(obj, parent);
    else if (is_link(obj.obj_type)) ruv_obj_nt_link_new_name(obj, parent);
    else if (is_annot(obj.obj_type)) ruv_obj_nt_annot_new_name(obj, parent);
    else obj_error("unsupported ruv object type");
}

/* ========================================================================
** Installation
*/
double ruv_one_digit_round(double r) {
    if (!(r > 0) || !std::isfinite(r)) return r;
    int shifts = 0;
    while (r >= 10) {
        r /= 10;
        shifts++;
    }
    while (r < 1) {
        r *= 10;
        shifts--;
    }
    r = Kel_Round_Double(r);
    for (; shifts > 0; shifts--) r *= 10;
    for (; shifts < 0; shifts++) r /= 10;
    return r;
}

namespace {

double dbl_attr(RuvT_Obj_Handle h, const char *name) {
    double v = 0;
    Ruv_Obj_Attr_Get(h, name, &v);
    return v;
}

/* The view of a new subnet in a parent measured in degrees: its extent in
** meters (kilometres from 2000 m), the scale that fits it in the work
** area and a grid division of one significant digit. */
void degrees_child_view_init(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent, NtT_Site *site,
                             NtT_Site *psite, const NtT_Map_View *pview, const int zone[4],
                             double xs, double ys) {
    int unit = NtC_Unit_Meters;
    double x = dbl_attr(obj, "x position"), y = dbl_attr(obj, "y position");
    double px = dbl_attr(parent, "x position"), py = dbl_attr(parent, "y position");
    double c[2][2] = {{x - xs / 2, y + ys / 2}, {x + xs / 2, y - ys / 2}};
    double out[2][3];
    for (int i = 0; i < 2; i++)
        nt_unit_convert(NtC_Unit_Degrees, c[i][0], c[i][1], 0, px, py, 0, NtC_Unit_Meters,
                        &out[i][0], &out[i][1], &out[i][2], x, y, 0);
    double dx = std::fabs(out[0][0] - out[1][0]), dy = std::fabs(out[0][1] - out[1][1]);
    if (dx >= 2000 || dy >= 2000) {
        unit = NtC_Unit_Kilometers;
        dx /= 1000;
        dy /= 1000;
    }
    double sx = (zone[2] - zone[0] - 2) / dx, sy = (zone[3] - zone[1] - 2) / dy;
    double s = sx < sy ? sx : sy;
    double r = ruv_one_digit_round(50 / s);
    nt_subnet_data_init(psite->subnet_data, site, unit, r, s, pview ? pview->grid_style : 0,
                        pview ? pview->grid_color : 0);
}

} // namespace

int ruv_obj_site_install(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent) {
    if (parent.mdl_type != RuvC_Model_Nt) {
        obj_error("unsupported ruv model handle type");
        return 0;
    }
    auto *model = static_cast<NtT_Model *>(parent.mdl_ptr);
    auto *psite = static_cast<NtT_Site *>(parent.obj_ptr);
    auto *site = static_cast<NtT_Site *>(obj.obj_ptr);
    if (psite->subnet_data == nullptr) return 0;
    if (NT_SITE_IS_SUBNET(site->type)) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        nt_visible_dimensions(model, psite->subnet_data, &x1, &y1, &x2, &y2);
        double width = x2 - x1, height = y2 - y1;
        const NtT_Map_View *pview = nt_subnet_map_view(psite->subnet_data);
        double xs = dbl_attr(obj, "x span"), ys = dbl_attr(obj, "y span");
        /* The site belongs to no model yet: the work area is the edited one's. */
        RuvT_Model_Handle current = Ruv_Model_Current_Get(RuvC_Model_Nt);
        if (ruv_model_is_invalid(current)) {
            obj_error("unable to get current network model");
            return 0;
        }
        int zone[4];
        for (int i = 0; i < 4; i++) zone[i] = static_cast<NtT_Model *>(current.mdl_ptr)->pixel_bbox[i];
        if (zone[2] <= zone[0] || zone[3] <= zone[1]) {
            /* A window never drawn has no work area yet: the toolkit's
            ** work window stands for it, as the editor's own zone takes it. */
            HuxT_Point corner{};
            Hux_Sector_Corner(&corner);
            zone[0] = corner.x;
            zone[1] = corner.y;
            zone[2] = corner.x + Hux_Tool_Width() - 1;
            zone[3] = corner.y + Hux_Tool_Height() - 1;
        }
        if (xs == 0 || ys == 0) {
            xs = width / 10;
            ys = height / 10;
            Ruv_Obj_Attr_Set(obj, "x span", xs);
            Ruv_Obj_Attr_Set(obj, "y span", ys);
        }
        int punit = psite->subnet_data->unit;
        if (site->type == NtC_Site_Fixed_Subnet || punit != NtC_Unit_Degrees)
            nt_subnet_data_init(psite->subnet_data, site, punit,
                                pview ? pview->grid_step / 10 : 1, pview ? pview->resolution * 10 : 1,
                                pview ? pview->grid_style : 0, pview ? pview->grid_color : 0);
        else
            degrees_child_view_init(obj, parent, site, psite, pview, zone, xs, ys);
        if (psite->subnet_data->bkg_desc.map != nullptr)
            obj_attr_set(nullptr, site->attr_obj, "map", 4, psite->subnet_data->bkg_desc.map->name);
        site->icon_name = nullptr;
        char icon[OBJC_TEXT_SIZE] = "";
        if (Ruv_Obj_Attr_Get(obj, "icon name", icon) == 1) site->icon_name = Hux_Find_Icon(icon, 0);
        if (site->icon_name == nullptr) nt_default_icon_set(site);
    }
    /* The object base takes the parent from the id. */
    site->parent_id = psite->id;
    site->parent = psite;
    site->unit = psite->subnet_data->unit;
    if (nt_objbase_site_add(model, site) != 1) return 0;
    site->parent = psite;
    return 1;
}

int ruv_obj_annot_install(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent) {
    if (parent.mdl_type != RuvC_Model_Nt) {
        obj_error("unsupported ruv model handle type");
        return 0;
    }
    auto *annot = static_cast<AnnotT_Obj *>(obj.obj_ptr);
    if (nt_objbase_annot_add(static_cast<NtT_Model *>(parent.mdl_ptr), annot) != 1) return 0;
    annot->id = static_cast<NtT_Site *>(parent.obj_ptr)->id;
    return 1;
}

namespace {

int bus_install(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent) {
    auto *bus = static_cast<NtT_Link *>(obj.obj_ptr);
    auto *psite = static_cast<NtT_Site *>(parent.obj_ptr);
    bus->parent = psite;
    bus->parent_id = psite->id;
    bus->unit = psite->subnet_data ? psite->subnet_data->unit : psite->unit;
    return nt_objbase_link_add(static_cast<NtT_Model *>(parent.mdl_ptr), bus) == 1 ? 1 : 0;
}

/* The object's name is empty or cannot be read. */
bool unnamed(RuvT_Obj_Handle obj) {
    char name[OBJC_TEXT_SIZE] = "";
    return ruv_obj_checked_name_get(obj, name) != 1 || name[0] == '\0';
}

/* The last steps of an installation that took: the handle, the picture,
** the mark. */
void installed(RuvT_Obj_Handle *obj, RuvT_Obj_Handle holder) {
    obj->mdl_ptr = holder.mdl_ptr;
    obj->mdl_type = holder.mdl_type;
    ruv_hndl_installed(*obj);
    ruv_obj_draw(*obj); /* when it can be seen */
    ruv_model_not_saved(ruv_obj_model(*obj));
}

} // namespace

/* ========================================================================
** Removal
*/
namespace {

KelT_Ll_Desc *list_of(NtT_Model *model, int type) {
    if (is_site(type)) return model->site_list;
    if (is_link(type)) return model->link_list;
    if (is_annot(type)) return model->annot_list;
    return nullptr;
}

/* Takes the record out of the model: 1, or 0 when the model lists none. */
int record_remove(NtT_Model *model, RuvT_Obj_Handle h) {
    if (is_site(h.obj_type))
        return nt_objbase_site_remove(model, static_cast<NtT_Site *>(h.obj_ptr)) == 1;
    if (is_link(h.obj_type))
        return nt_objbase_link_remove(model, static_cast<NtT_Link *>(h.obj_ptr)) == 1;
    KelT_Ll_Desc *list = model->annot_list;
    for (int i = list ? list->count - 1 : -1; i >= 0; i--)
        if (list->items[i] == h.obj_ptr) {
            Kel_Ll_Delete_Position(list, i);
            nt_model_touch(model);
            return 1;
        }
    return 0;
}

/* Destroys every link of the subnet parent that reaches the object (a
** node: the links that end at it; a bus: its taps), the link children of
** the subnet taken from the last down to the first.  They are the
** subnet's links in the order of the model's link list, walked here from
** its tail once (a fetch of each child by index would walk the list from
** its head every time).  A bus reaches its taps only, never a site or
** another bus, so buses are passed over without building their reach. */
void attached_links_destroy(RuvT_Obj_Handle obj, RuvT_Obj_Handle parent) {
    auto *model = static_cast<NtT_Model *>(obj.mdl_ptr);
    auto *psite = static_cast<NtT_Site *>(parent.obj_ptr);
    if (g_links_gone.count({model, psite->id})) return; /* emptied of links already */
    RuvT_Model_Handle mdl = ruv_obj_model(obj);
    KelT_Ll_Desc *links = model->link_list;
    for (int i = links ? links->count - 1 : -1; i >= 0; i--) {
        if (i >= links->count) continue; /* the list shrank below i */
        auto *l = static_cast<NtT_Link *>(links->items[i]);
        if (l->parent != psite || l->type == NtC_Link_Bus) continue;
        if (ruv_topo_link_goes_dir_obj(l, RuvC_Topo_Assoc_Dir_In, obj.obj_ptr, mdl) ||
            ruv_topo_link_goes_dir_obj(l, RuvC_Topo_Assoc_Dir_Out, obj.obj_ptr, mdl))
            ruv_obj_destroy_core({l, mdl.mdl_ptr, mdl.mdl_type, ruv_obj_nt_link_type_convert(l->type)});
    }
}

/* When the subnet is the one shown, its parent is shown instead. */
void shown_move_up(RuvT_Obj_Handle subnet, RuvT_Obj_Handle parent) {
    RuvT_Obj_Handle shown = Ruv_Nt_Subnet_Current_Get(ruv_obj_model(subnet));
    if (Ruv_Obj_Equal(shown, subnet)) Ruv_Nt_Subnet_Current_Set(parent);
}

/* Destroys each element of the list that test takes, walking from the
** last element down; a destruction that took others with it (more than
** the one element) sends the walk back to the new last element. */
template <class Test, class Type>
void list_clear(NtT_Model *model, int phase, Test test, Type type_of, RuvT_Model_Handle mdl) {
    KelT_Ll_Desc *list = ruv_walk_list(model, phase);
    if (list == nullptr) return;
    for (int i = list->count - 1; i >= 0;) {
        if (i >= list->count) {
            i = list->count - 1;
            continue;
        }
        void *rec = list->items[i];
        if (!test(rec)) {
            i--;
            continue;
        }
        int before = list->count;
        ruv_obj_destroy_core({rec, mdl.mdl_ptr, mdl.mdl_type, type_of(rec)});
        i = list->count < before - 1 ? list->count - 1 : i - 1;
    }
}

} // namespace

void ruv_obj_subnet_clear(RuvT_Obj_Handle subnet) {
    if (subnet.obj_ptr == nullptr || !ruv_obj_model_is_set(subnet) ||
        subnet.mdl_type != RuvC_Model_Nt)
        return;
    auto *site = static_cast<NtT_Site *>(subnet.obj_ptr);
    if (!NT_SITE_IS_SUBNET(site->type)) return;
    auto *model = static_cast<NtT_Model *>(subnet.mdl_ptr);
    RuvT_Model_Handle mdl = ruv_obj_model(subnet);
    int id = site->id;
    g_clear_depth++;
    list_clear(
        model, 1, [id](void *r) { return static_cast<NtT_Link *>(r)->parent_id == id; },
        [](void *r) { return ruv_obj_nt_link_type_convert(static_cast<NtT_Link *>(r)->type); },
        mdl);
    g_links_gone.insert({model, id});
    list_clear(
        model, 0,
        [id, site](void *r) {
            auto *s = static_cast<NtT_Site *>(r);
            return s != site && s->parent_id == id;
        },
        [](void *r) { return ruv_obj_nt_site_type_convert(static_cast<NtT_Site *>(r)->type); },
        mdl);
    g_links_gone.erase({model, id});
    list_clear(
        model, 2, [id](void *r) { return static_cast<AnnotT_Obj *>(r)->id == id; },
        [](void *r) { return ruv_obj_annot_type_get(static_cast<AnnotT_Obj *>(r)); }, mdl);
    if (--g_clear_depth == 0 && g_orbits_pending.count(model)) {
        g_orbits_pending.erase(model);
        orbits_update(model);
    }
}

/* ========================================================================
** Exported operations
*/
RuvT_Obj_Handle Ruv_Obj_Create(int obj_type) {
    KEL_FN("Ruv_Obj_Create");
    if (obj_type < RuvC_Obj_Mtype_All || obj_type > RuvC_Obj_Type_Invalid) {
        ruv_obj_type_parent_get(obj_type); /* the type tree says so */
        return ruv_obj_invalid();
    }
    void *rec = nullptr;
    if (obj_type >= RuvC_Obj_Type_Subnet_Fix && obj_type <= RuvC_Obj_Type_Node_Sat)
        rec = ruv_site_create(obj_type);
    else if (obj_type >= RuvC_Obj_Type_Lksimp && obj_type <= RuvC_Obj_Type_Lktap)
        rec = ruv_link_create(obj_type);
    else if (obj_type >= RuvC_Obj_Type_Annot_Line && obj_type <= RuvC_Obj_Type_Annot_Shape_Ellipse)
        rec = ruv_annot_create(obj_type);
    else if (obj_type >= RuvC_Obj_Mtype_Site && obj_type <= RuvC_Obj_Mtype_Link)
        obj_error("invalid ruv object type");
    else if (obj_type == RuvC_Obj_Mtype_Annot || obj_type == RuvC_Obj_Mtype_Annot_Shape)
        obj_error("invalid ruv annot object type");
    else if (obj_type == RuvC_Obj_Type_Comp)
        obj_error("Creating compound attribute objects", "should be done using",
                  "Ruv_Obj_Comp_Obj_From_Attr_Desc_Get ().");
    else if (ruv_obj_type_is_a(obj_type, RuvC_Obj_Mtype_Generic))
        obj_error("Creating generic objects is", "neither necessary nor allowed.");
    else if (obj_type == RuvC_Obj_Mtype_All)
        obj_error("invalid ruv object handle type");
    if (rec == nullptr) return ruv_obj_invalid();
    RuvT_Obj_Handle h{rec, nullptr, RuvC_Model_None, obj_type};
    ruv_hndl_owned_note(h);
    ruv_obj_attr_checked_set(h, "name", ""); /* the handle is the one just noted */
    return h;
}

void Ruv_Obj_Install(RuvT_Obj_Handle parent_obj_hndl, RuvT_Obj_Handle *obj_hndl_ptr) {
    KEL_FN("Ruv_Obj_Install");
    if (obj_hndl_ptr == nullptr) {
        obj_error("attempt to install a NULL object");
        return;
    }
    if (!ruv_hndl_check(*obj_hndl_ptr, RuvC_Pkg_Object) ||
        !ruv_hndl_check(parent_obj_hndl, RuvC_Pkg_Object))
        return;
    RuvT_Obj_Handle obj = *obj_hndl_ptr, parent = parent_obj_hndl;
    if (ruv_obj_model_is_set(obj)) {
        obj_error("attempt to install on already installed object");
        return;
    }
    if (!ruv_obj_model_is_set(parent)) {
        obj_error("Destination of installation must", "belong to a model.");
        return;
    }
    if (parent.mdl_type != RuvC_Model_Nt) {
        obj_error("unsupported ruv model handle type");
        return;
    }
    if (is_link(obj.obj_type) && obj.obj_type != RuvC_Obj_Type_Lkbus) {
        obj_error("use Install_Connect to install a non-bus link");
        return;
    }
    if (parent.obj_ptr == nullptr || !ruv_obj_type_is_a(parent.obj_type, RuvC_Obj_Mtype_Subnet)) {
        obj_error("invalid attempt to install into a non-subnet");
        return;
    }
    if (unnamed(obj)) ruv_obj_unique_name_assign(obj, parent);
    int done = 0;
    if (obj.obj_ptr != nullptr && is_site(obj.obj_type)) done = ruv_obj_site_install(obj, parent);
    else if (obj.obj_ptr != nullptr && is_annot(obj.obj_type))
        done = ruv_obj_annot_install(obj, parent);
    else if (obj.obj_ptr != nullptr && obj.obj_type == RuvC_Obj_Type_Lkbus)
        done = bus_install(obj, parent);
    else {
        obj_error("invalid ruv object handle type");
        return;
    }
    /* A step that could not add the object leaves the handle as it was. */
    if (!done) return;
    installed(obj_hndl_ptr, parent);
}

void Ruv_Obj_Install_Connect(RuvT_Obj_Handle src_obj_hndl, RuvT_Obj_Handle dest_obj_hndl,
                             RuvT_Obj_Handle *link_obj_hndl_ptr) {
    KEL_FN("Ruv_Obj_Install_Connect");
    if (link_obj_hndl_ptr == nullptr) {
        obj_error("attempt to install a NULL object");
        return;
    }
    if (!ruv_hndl_check(*link_obj_hndl_ptr, RuvC_Pkg_Object) ||
        !ruv_hndl_check(src_obj_hndl, RuvC_Pkg_Object) ||
        !ruv_hndl_check(dest_obj_hndl, RuvC_Pkg_Object))
        return;
    RuvT_Obj_Handle lh = *link_obj_hndl_ptr, src = src_obj_hndl, dest = dest_obj_hndl;
    if (lh.obj_ptr == nullptr || !is_link(lh.obj_type)) {
        obj_error("installee must be a link");
        return;
    }
    if (lh.obj_type == RuvC_Obj_Type_Lkbus) {
        obj_error("use Ruv_Obj_Install () for installing buses");
        return;
    }
    /* Added twice, the link would be listed twice. */
    if (ruv_obj_model_is_set(lh)) {
        obj_error("attempt to install on already installed object");
        return;
    }
    if (src.mdl_ptr != dest.mdl_ptr) {
        obj_error("link src and dest must be in same model");
        return;
    }
    if (ruv_model_is_invalid(ruv_obj_model(src)) || !ruv_obj_model_is_set(src)) {
        obj_error("invalid ruv model handle");
        return;
    }
    auto *link = static_cast<NtT_Link *>(lh.obj_ptr);
    double first[2] = {0, 0}, second[2] = {0, 0};
    /* A link whose ends lie in two subnets could not be read back, and the
    ** removal of either end would not find it. */
    const char *other_subnet = "link src and dest must be in the same subnet";
    if (lh.obj_type == RuvC_Obj_Type_Lksimp || lh.obj_type == RuvC_Obj_Type_Lkdup) {
        if (dest.obj_ptr == nullptr || !is_site(dest.obj_type) || src.obj_ptr == nullptr ||
            !is_site(src.obj_type)) {
            obj_error(lh.obj_type == RuvC_Obj_Type_Lksimp
                          ? "a simplex link can only connect two sites"
                          : "a duplex link can only connect two sites");
            return;
        }
        auto *s = static_cast<NtT_Site *>(src.obj_ptr), *d = static_cast<NtT_Site *>(dest.obj_ptr);
        if (s->parent != d->parent) {
            obj_error(other_subnet);
            return;
        }
        if (lh.obj_type == RuvC_Obj_Type_Lksimp) {
            auto *e = static_cast<NtT_Link_Simplex_End *>(link->end_data);
            *e = {s->id, s, d->id, d};
        } else {
            auto *e = static_cast<NtT_Link_Duplex_End *>(link->end_data);
            *e = {s->id, s, d->id, d};
        }
        link->parent = s->parent;
        link->parent_id = s->parent_id;
        link->unit = s->unit;
        if (Ruv_Obj_Attr_Get(src, "x position", &first[0]) != 1) {
            obj_error("unable to get src x position");
            return;
        }
        if (Ruv_Obj_Attr_Get(src, "y position", &first[1]) != 1) {
            obj_error("unable to get src y position");
            return;
        }
        if (Ruv_Obj_Attr_Get(dest, "x position", &second[0]) != 1) {
            obj_error("unable to get dest x position");
            return;
        }
        if (Ruv_Obj_Attr_Get(dest, "y position", &second[1]) != 1) {
            obj_error("unable to get dest y position");
            return;
        }
    } else if (lh.obj_type == RuvC_Obj_Type_Lktap) {
        RuvT_Obj_Handle bh = ruv_obj_invalid(), sh = ruv_obj_invalid();
        if (src.obj_type == RuvC_Obj_Type_Lkbus && is_site(dest.obj_type)) {
            bh = src;
            sh = dest;
        } else if (dest.obj_type == RuvC_Obj_Type_Lkbus && is_site(src.obj_type)) {
            bh = dest;
            sh = src;
        } else {
            obj_error("a tap can only connect a bus to a site");
            return;
        }
        auto *bus = static_cast<NtT_Link *>(bh.obj_ptr);
        auto *site = static_cast<NtT_Site *>(sh.obj_ptr);
        if (bus == nullptr || site == nullptr) {
            obj_error("a tap can only connect a bus to a site");
            return;
        }
        /* A bus of fewer than two points has no segment to tap. */
        if (bus->path == nullptr || bus->path->count < 2) {
            obj_error("a tap needs a bus of two or more points");
            return;
        }
        if (bus->parent != site->parent) {
            obj_error(other_subnet);
            return;
        }
        auto *e = static_cast<NtT_Link_Tap_End *>(link->end_data);
        e->bus_id = bus->id;
        e->bus = bus;
        e->site_id = site->id;
        e->site = site;
        link->parent = bus->parent;
        link->parent_id = bus->parent_id;
        link->unit = bus->unit;
        if (Ruv_Obj_Attr_Get(sh, "x position", &second[0]) != 1) {
            obj_error("unable to get site x position");
            return;
        }
        if (Ruv_Obj_Attr_Get(sh, "y position", &second[1]) != 1) {
            obj_error("unable to get site y position");
            return;
        }
        ruv_obj_minimize_dist_from_point_to_path(second[0], second[1], bus->path, &first[0],
                                                 &first[1], &e->link_seg);
    } else {
        obj_error("invalid ruv link object type");
        return;
    }
    if (unnamed(lh)) ruv_obj_unique_name_assign(lh, ruv_topo_parent_of(src));
    Ruv_Obj_Path_Point_Position_N_Insert(lh, 0, first[0], first[1]);
    Ruv_Obj_Path_Point_Position_N_Insert(lh, Ruv_Obj_Path_Num_Points_Get(lh), second[0], second[1]);
    nt_link_trx_choose(link);
    if (nt_objbase_link_add(static_cast<NtT_Model *>(src.mdl_ptr), link) != 1) return;
    installed(link_obj_hndl_ptr, src);
}

void ruv_obj_uninstall_core(RuvT_Obj_Handle *obj_hndl_ptr, bool for_free) {
    KEL_FN("Ruv_Obj_Uninstall");
    RuvT_Obj_Handle obj = *obj_hndl_ptr;
    if (ruv_model_is_invalid(ruv_obj_model(obj))) {
        obj_error("invalid ruv model handle");
        return;
    }
    if (obj.obj_type == RuvC_Obj_Mtype_Generic) {
        obj_error("cannot uninstall generics");
        return;
    }
    if (obj.obj_type == RuvC_Obj_Type_Comp) {
        obj_error("cannot uninstall compound objects");
        return;
    }
    if (obj.mdl_type != RuvC_Model_Nt || obj.mdl_ptr == nullptr) {
        obj_error("unsupported ruv model handle type");
        return;
    }
    RuvT_Obj_Handle parent = ruv_topo_parent_of(obj);
    if (ruv_obj_names_none(parent)) {
        obj_error("error getting parent");
        return;
    }
    auto *model = static_cast<NtT_Model *>(obj.mdl_ptr);
    if (ruv_obj_type_is_a(obj.obj_type, RuvC_Obj_Mtype_Subnet)) {
        shown_move_up(obj, parent);
        ruv_obj_subnet_clear(obj);
        shown_move_up(obj, parent);
    }
    if (is_site(obj.obj_type) || obj.obj_type == RuvC_Obj_Type_Lkbus)
        attached_links_destroy(obj, parent);
    if (list_of(model, obj.obj_type) == nullptr) {
        obj_error("invalid ruv object handle type");
        return;
    }
    if (ruv_obj_visible(obj)) ruv_obj_draw(obj);
    if (!record_remove(model, obj)) {
        obj_error("couldn't find object in model");
        return;
    }
    orbits_update(model);
    ruv_model_not_saved(ruv_obj_model(obj));
    obj_hndl_ptr->mdl_ptr = nullptr;
    obj_hndl_ptr->mdl_type = RuvC_Model_None;
    if (!for_free) ruv_hndl_uninstalled(*obj_hndl_ptr, model);
}

void Ruv_Obj_Uninstall(RuvT_Obj_Handle *obj_hndl_ptr) {
    if (obj_hndl_ptr == nullptr || !ruv_hndl_check(*obj_hndl_ptr, RuvC_Pkg_Object)) return;
    ruv_obj_uninstall_core(obj_hndl_ptr, false);
}

RuvT_Obj_Handle Ruv_Obj_Copy(RuvT_Obj_Handle obj_hndl) {
    KEL_FN("Ruv_Obj_Copy");
    if (!ruv_hndl_check(obj_hndl, RuvC_Pkg_Object)) return ruv_obj_invalid();
    int t = obj_hndl.obj_type;
    void *copy = nullptr;
    int type = RuvC_Obj_Type_Invalid;
    if (obj_hndl.obj_ptr != nullptr && is_site(t)) {
        auto *s = nt_site_copy(static_cast<NtT_Site *>(obj_hndl.obj_ptr));
        if (s) type = ruv_obj_nt_site_type_convert(s->type);
        copy = s;
    } else if (obj_hndl.obj_ptr != nullptr && is_link(t)) {
        auto *l = nt_link_copy(static_cast<NtT_Link *>(obj_hndl.obj_ptr));
        if (l) type = ruv_obj_nt_link_type_convert(l->type);
        copy = l;
    } else if (obj_hndl.obj_ptr != nullptr && is_annot(t)) {
        auto *a = Annot_Obj_Copy(static_cast<AnnotT_Obj *>(obj_hndl.obj_ptr));
        if (a) type = ruv_obj_annot_type_get(a);
        copy = a;
    } else if (obj_hndl.obj_ptr != nullptr &&
               (t == RuvC_Obj_Type_Comp || ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Generic))) {
        ObjT_Object *o = nullptr;
        if (obj_object_copy(static_cast<ObjT_Object *>(obj_hndl.obj_ptr), &o, nullptr) == 1) copy = o;
        type = t == RuvC_Obj_Type_Comp ? RuvC_Obj_Type_Comp : RuvC_Obj_Type_Generic_Copy;
    } else {
        obj_error("unsupported ruv object handle type");
        return ruv_obj_invalid();
    }
    if (copy == nullptr) return ruv_obj_invalid();
    RuvT_Obj_Handle h{copy, nullptr, RuvC_Model_None, type};
    ruv_hndl_owned_note(h);
    ruv_hndl_object_note(h);
    return h;
}

void ruv_obj_destroy_core(RuvT_Obj_Handle obj_hndl) {
    KEL_FN("Ruv_Obj_Destroy");
    int t = obj_hndl.obj_type;
    if (obj_hndl.obj_ptr != nullptr && (is_site(t) || is_link(t) || is_annot(t))) {
        if (ruv_obj_model_is_set(obj_hndl)) {
            RuvT_Obj_Handle copy = obj_hndl;
            ruv_obj_uninstall_core(&copy, true);
            /* Still in the model (its removal was refused and reported):
            ** freeing it would leave the model pointing at freed memory. */
            if (ruv_obj_model_is_set(copy)) return;
        }
        if (is_site(t)) nt_site_free(static_cast<NtT_Site *>(obj_hndl.obj_ptr));
        else if (is_link(t)) nt_link_free(static_cast<NtT_Link *>(obj_hndl.obj_ptr));
        else Annot_Obj_Destroy(static_cast<AnnotT_Obj *>(obj_hndl.obj_ptr));
        return;
    }
    if (t == RuvC_Obj_Type_Comp || t == RuvC_Obj_Type_Generic_Copy) {
        ruv_hndl_forget(obj_hndl.obj_ptr);
        obj_object_destroy(static_cast<ObjT_Object *>(obj_hndl.obj_ptr));
        return;
    }
    if (t == RuvC_Obj_Type_Comp_Child) return; /* its compound object's */
    obj_error("invalid ruv object handle type");
}

void Ruv_Obj_Destroy(RuvT_Obj_Handle obj_hndl) {
    if (ruv_hndl_check(obj_hndl, RuvC_Pkg_Object)) ruv_obj_destroy_core(obj_hndl);
}
