/*
** This is the selection and path part of the object subpackage: selecting
** sites, links and annotations, and editing the point paths of links and
** line annotations.  A change to something the editor window shows is
** drawn around (its picture taken away before, put back after); a bus
** whose path moves takes the bus end of each of its taps to the nearest
** point of the new path.
*/
#include "ruv_int.h"

namespace {

bool is_site(int t) { return ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Site) == 1; }
bool is_link(int t) { return ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Link) == 1; }
bool is_annot(int t) { return ruv_obj_type_is_a(t, RuvC_Obj_Mtype_Annot) == 1; }

void unsupported() { ruv_error(2, RuvC_Pkg_Object, "unsupported ruv object handle type"); }

/* The point list of a link or a line annotation; null (after the message)
** for anything else. */
KelT_Ll_Desc *path_of(RuvT_Obj_Handle h) {
    if (!ruv_hndl_check(h, RuvC_Pkg_Object)) return nullptr;
    if (h.obj_ptr != nullptr && is_link(h.obj_type))
        return static_cast<NtT_Link *>(h.obj_ptr)->path;
    if (h.obj_ptr != nullptr && h.obj_type == RuvC_Obj_Type_Annot_Line) {
        auto *data = static_cast<AnnotT_Line_Data *>(static_cast<AnnotT_Obj *>(h.obj_ptr)->type_data);
        if (data) return data->points;
    }
    unsupported();
    return nullptr;
}

/* A point of a path as x and y, whichever record the path holds. */
void point_get(RuvT_Obj_Handle h, const void *rec, double *x, double *y) {
    if (is_link(h.obj_type)) {
        *x = static_cast<const NtT_Coord *>(rec)->x;
        *y = static_cast<const NtT_Coord *>(rec)->y;
    } else {
        *x = static_cast<const AnnotT_Point *>(rec)->x;
        *y = static_cast<const AnnotT_Point *>(rec)->y;
    }
}

bool installed_bus(RuvT_Obj_Handle h) {
    return h.obj_type == RuvC_Obj_Type_Lkbus && ruv_obj_model_is_set(h);
}

void changed(RuvT_Obj_Handle h) {
    if (ruv_obj_model_is_set(h)) ruv_model_not_saved(ruv_obj_model(h));
}

} // namespace

/* ========================================================================
** Nearest points
*/
double dist_from_seg_to_point_get(double sx, double sy, double ex, double ey, double px, double py,
                                  double *nx, double *ny) {
    double dx = ex - sx, dy = ey - sy;
    double len2 = dx * dx + dy * dy;
    /* A segment of length zero has no direction: its start is nearest. */
    double t = len2 > 0 ? ((px - sx) * dx + (py - sy) * dy) / len2 : -1;
    if (t > 1) {
        *nx = ex;
        *ny = ey;
    } else if (t < 0) {
        *nx = sx;
        *ny = sy;
    } else {
        *nx = sx + t * dx;
        *ny = sy + t * dy;
    }
    return Kel_Na_Pt_Distance(*nx, *ny, px, py);
}

int ruv_obj_path_seg_get(const KelT_Ll_Desc *path, int seg, double *sx, double *sy, double *ex,
                         double *ey) {
    auto *s = static_cast<const NtT_Coord *>(Kel_Ll_Position_N(path, seg));
    auto *e = static_cast<const NtT_Coord *>(Kel_Ll_Position_N(path, seg + 1));
    if (s == nullptr || e == nullptr) return 0;
    *sx = s->x;
    *sy = s->y;
    *ex = e->x;
    *ey = e->y;
    return 1;
}

void ruv_obj_minimize_dist_from_point_to_path(double px, double py, const KelT_Ll_Desc *path,
                                              double *cx, double *cy, int *seg) {
    double smallest = 1e100;
    int n = path ? path->count : 0;
    for (int i = 0; i + 1 < n; i++) {
        double sx, sy, ex, ey, nx, ny;
        if (!ruv_obj_path_seg_get(path, i, &sx, &sy, &ex, &ey)) continue;
        double d = dist_from_seg_to_point_get(sx, sy, ex, ey, px, py, &nx, &ny);
        if (d < smallest) { /* strictly: the first of equal segments stays */
            smallest = d;
            *cx = nx;
            *cy = ny;
            *seg = i;
        }
    }
}

void ruv_obj_connected_taps_update(RuvT_Obj_Handle bus) {
    if (!installed_bus(bus)) return;
    RuvT_Obj_Handle parent = ruv_topo_parent_of(bus);
    if (ruv_obj_names_none(parent)) {
        ruv_error(2, RuvC_Pkg_Object, "unable to get parent subnet");
        return;
    }
    auto *bus_link = static_cast<NtT_Link *>(bus.obj_ptr);
    RuvT_Model_Handle mdl = ruv_obj_model(bus);
    int n = Ruv_Topo_Child_Count_Get(parent, RuvC_Obj_Type_Lktap);
    for (int i = 0; i < n; i++) {
        RuvT_Obj_Handle tap = Ruv_Topo_Child_Get(parent, RuvC_Obj_Type_Lktap, i);
        if (ruv_obj_names_none(tap)) continue;
        auto *tap_link = static_cast<NtT_Link *>(tap.obj_ptr);
        if (!ruv_topo_link_goes_dir_obj(tap_link, RuvC_Topo_Assoc_Dir_In, bus_link, mdl) &&
            !ruv_topo_link_goes_dir_obj(tap_link, RuvC_Topo_Assoc_Dir_Out, bus_link, mdl))
            continue;
        /* A tap without points has no site end to start from. */
        if (tap_link->path == nullptr || tap_link->path->count == 0) continue;
        auto *site_end = static_cast<const NtT_Coord *>(tap_link->path->items[tap_link->path->count - 1]);
        double cx = 0, cy = 0;
        int seg = -1;
        ruv_obj_minimize_dist_from_point_to_path(site_end->x, site_end->y, bus_link->path, &cx, &cy,
                                                 &seg);
        if (seg < 0) continue; /* a bus of fewer than two points has no contact point */
        if (tap_link->end_data) static_cast<NtT_Link_Tap_End *>(tap_link->end_data)->link_seg = seg;
        Ruv_Obj_Path_Point_Position_N_Delete(tap, 0);
        Ruv_Obj_Path_Point_Position_N_Insert(tap, 0, cx, cy);
    }
}

/* ========================================================================
** Exported operations: selection
*/
int Ruv_Obj_Selected_Status_Set(RuvT_Obj_Handle obj_hndl, int selected) {
    KEL_FN("Ruv_Obj_Selected_Status_Set");
    if (!ruv_hndl_check(obj_hndl, RuvC_Pkg_Object)) return 0;
    int t = obj_hndl.obj_type;
    if (obj_hndl.obj_ptr == nullptr || !(is_site(t) || is_link(t) || is_annot(t))) {
        unsupported();
        return 0;
    }
    bool visible = ruv_obj_visible(obj_hndl) == 1;
    if (visible) ruv_obj_draw(obj_hndl);
    if (is_site(t)) static_cast<NtT_Site *>(obj_hndl.obj_ptr)->selected = selected;
    else if (is_link(t)) static_cast<NtT_Link *>(obj_hndl.obj_ptr)->selected = selected;
    else
        static_cast<AnnotT_Obj *>(obj_hndl.obj_ptr)->selection_state =
            selected ? AnnotC_Selected : AnnotC_Unselected;
    nt_selection_touch();
    if (visible) ruv_obj_draw(obj_hndl);
    return 1;
}

int Ruv_Obj_Selected_Status_Get(RuvT_Obj_Handle obj_hndl) {
    KEL_FN("Ruv_Obj_Selected_Status_Get");
    if (!ruv_hndl_check(obj_hndl, RuvC_Pkg_Object)) return 0;
    int t = obj_hndl.obj_type;
    if (obj_hndl.obj_ptr != nullptr && is_site(t))
        return static_cast<NtT_Site *>(obj_hndl.obj_ptr)->selected != 0 ? 1 : 0;
    if (obj_hndl.obj_ptr != nullptr && is_link(t))
        return static_cast<NtT_Link *>(obj_hndl.obj_ptr)->selected != 0 ? 1 : 0;
    if (obj_hndl.obj_ptr != nullptr && is_annot(t))
        return static_cast<AnnotT_Obj *>(obj_hndl.obj_ptr)->selection_state == AnnotC_Selected ? 1
                                                                                              : 0;
    unsupported();
    return 0;
}

/* ========================================================================
** Exported operations: paths
*/
void Ruv_Obj_Path_Point_Position_N_Get(RuvT_Obj_Handle obj_hndl, int position, double *x,
                                       double *y) {
    KEL_FN("Ruv_Obj_Path_Point_Position_N_Get");
    KelT_Ll_Desc *path = path_of(obj_hndl);
    if (path == nullptr) return;
    void *rec = Kel_Ll_Position_N(path, position);
    if (rec == nullptr) return;
    double px, py;
    point_get(obj_hndl, rec, &px, &py);
    if (x) *x = px;
    if (y) *y = py;
}

void Ruv_Obj_Path_Point_Position_N_Insert(RuvT_Obj_Handle obj_hndl, int position, double x,
                                          double y) {
    KEL_FN("Ruv_Obj_Path_Point_Position_N_Insert");
    KelT_Ll_Desc *path = path_of(obj_hndl);
    if (path == nullptr) return;
    /* A position beyond the path (the count appends) inserts nothing, as a
    ** delete there deletes nothing. */
    if (position < 0 || position > path->count) return;
    bool link = is_link(obj_hndl.obj_type);
    bool visible = ruv_obj_visible(obj_hndl) == 1;
    if (visible) ruv_obj_draw(obj_hndl);
    void *rec = nullptr;
    if (link) {
        auto *c = static_cast<NtT_Coord *>(Kel_Alloc_Memory(sizeof(NtT_Coord)));
        if (c) *c = {x, y, 0};
        rec = c;
    } else {
        auto *p = static_cast<AnnotT_Point *>(Kel_Alloc_Memory(sizeof(AnnotT_Point)));
        if (p) *p = {x, y};
        rec = p;
    }
    if (rec == nullptr || Kel_Ll_Insert_Position(path, rec, position) != 1) {
        Kel_Free_Memory(rec);
        ruv_error(2, RuvC_Pkg_Object,
                  link ? "out of memory allocating link path point"
                       : "out of memory allocating annot path point");
        if (visible) ruv_obj_draw(obj_hndl); /* the picture stays as it was */
        return;
    }
    if (visible) ruv_obj_draw(obj_hndl);
    if (installed_bus(obj_hndl)) ruv_obj_connected_taps_update(obj_hndl);
    changed(obj_hndl);
}

void Ruv_Obj_Path_Point_Position_N_Delete(RuvT_Obj_Handle obj_hndl, int position) {
    KEL_FN("Ruv_Obj_Path_Point_Position_N_Delete");
    KelT_Ll_Desc *path = path_of(obj_hndl);
    if (path == nullptr) return;
    if (position < 0 || position > path->count - 1) return;
    bool visible = ruv_obj_visible(obj_hndl) == 1;
    if (visible) ruv_obj_draw(obj_hndl);
    Kel_Free_Memory(Kel_Ll_Delete_Position(path, position));
    if (visible) ruv_obj_draw(obj_hndl);
    changed(obj_hndl);
    if (installed_bus(obj_hndl)) ruv_obj_connected_taps_update(obj_hndl);
}

int Ruv_Obj_Path_Num_Points_Get(RuvT_Obj_Handle obj_hndl) {
    KEL_FN("Ruv_Obj_Path_Num_Points_Get");
    KelT_Ll_Desc *path = path_of(obj_hndl);
    return path ? path->count : 0;
}
