/*
** This is the subnet side of the network subpackage: a subnet's
** background map, the properties of its grid, the area its view shows (a
** zoom pushes a view onto the subnet's stack) and emptying a subnet.
**
** A view's upper-left corner lies at origin + scroll * 10000 / (scale *
** resolution) on each axis, the scale factors being the subnet data's
** axis directions.  Every view made or changed here is one the network
** model file's reader takes back: a resolution above 0 and finite, a
** view origin within the model's coordinate limit.
*/
#include <math.h>
#include <stdarg.h>
#include <string.h>
#include <strings.h>

#include "ruv_int.h"
#include "yargfx.h"

namespace {

const char *const Pkg = RuvC_Pkg_Network;

NtT_Site *subnet_of(RuvT_Obj_Handle h) { return static_cast<NtT_Site *>(h.obj_ptr); }
NtT_Model *model_of(RuvT_Obj_Handle h) {
    return ruv_obj_model_is_set(h) ? static_cast<NtT_Model *>(h.mdl_ptr) : nullptr;
}

/* The checks every operation makes first: a subnet, and of a network
** model when it lies in one. */
bool subnet_checks(RuvT_Obj_Handle h) {
    if (!ruv_hndl_check(h, Pkg)) return false;
    if (h.obj_ptr == nullptr || !ruv_obj_type_is_a(h.obj_type, RuvC_Obj_Mtype_Subnet)) {
        ruv_error(2, Pkg, "invalid ruv object handle type");
        return false;
    }
    if (ruv_obj_model_is_set(h) && h.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, Pkg, "invalid ruv model handle type");
        return false;
    }
    return true;
}

/* 1 when the subnet is the one the editor's window shows. */
bool shown(RuvT_Obj_Handle h) {
    if (!ruv_obj_model_is_set(h) || !ruv_obj_visible(h)) return false;
    return Ruv_Obj_Equal(h, Ruv_Nt_Subnet_Current_Get(ruv_obj_model(h))) == 1;
}

void redraw_if_shown(RuvT_Obj_Handle h) {
    if (shown(h)) Hux_Reset();
}

/* The visible zone: of the subnet's model, or of the model being edited
** for a subnet in none. */
const int *zone_of(RuvT_Obj_Handle h) {
    NtT_Model *model = model_of(h);
    if (model == nullptr) {
        RuvT_Model_Handle current = Ruv_Model_Current_Get(RuvC_Model_Nt);
        if (!ruv_model_is_invalid(current)) model = static_cast<NtT_Model *>(current.mdl_ptr);
    }
    if (model == nullptr) {
        ruv_error(2, Pkg, "unable to get current network model");
        return nullptr;
    }
    return model->pixel_bbox;
}

double zone_width(const int *z) { return z[2] - z[0] + 1; }
double zone_height(const int *z) { return z[3] - z[1] + 1; }

/* The view's upper-left corner in subnet coordinates. */
void view_corner(const NtT_Subnet_Data *d, const NtT_Map_View *v, double *x, double *y) {
    *x = v->minx_x + v->sbar_x * 10000 / (d->x_dir * v->resolution);
    *y = v->minx_y + v->sbar_y * 10000 / (d->y_dir * v->resolution);
}

/* The resolution change that keeps the view's centre: false (nothing
** changed) when the origin it gives would leave the coordinate limit. */
bool resolution_set(const NtT_Subnet_Data *d, NtT_Map_View *v, double r1) {
    double cx, cy;
    view_corner(d, v, &cx, &cy);
    double ox = cx - v->sbar_x * 10000 / (d->x_dir * r1);
    double oy = cy - v->sbar_y * 10000 / (d->y_dir * r1);
    if (!nt_coord_within_limit(ox) || !nt_coord_within_limit(oy)) return false;
    v->resolution = r1;
    v->minx_x = ox;
    v->minx_y = oy;
    return true;
}

char Map_Name[OBJC_TEXT_SIZE];

} // namespace

/* ========================================================================
** Exported operations
*/
int Ruv_Nt_Subnet_Map_Set(RuvT_Obj_Handle subnet_obj_hndl, const char *map_name) {
    KEL_FN("Ruv_Nt_Subnet_Map_Set");
    if (!subnet_checks(subnet_obj_hndl)) return 0;
    NtT_Site *sub = subnet_of(subnet_obj_hndl);
    NtT_Model *model = model_of(subnet_obj_hndl);
    if (map_name == nullptr) map_name = "";

    KelT_Error_Recov_Handler saved = Kel_Error_Recov_Handler_Get();
    Kel_Error_Reg_Recov_Handler(nullptr);
    NtT_Bkg_Map *ds = nullptr;
    int status;
    if (model != nullptr) {
        status = nt_bkg_data_set_load(model, map_name, &ds);
    } else {
        /* The cache keeps its record; the subnet data owns what it holds. */
        void *cached = nullptr;
        status = mdep_obtain(YarI_Map_Model_Depot, map_name, &cached);
        if (status == 1) {
            ds = static_cast<NtT_Bkg_Map *>(Kel_Alloc_Memory(sizeof(NtT_Bkg_Map)));
            if (ds) memcpy(ds, cached, sizeof *ds);
            else status = -1;
        }
    }
    int result = 0, set;
    if (status == 1) {
        set = obj_attr_set_str(sub->attr_obj, "map", 0, map_name);
        nt_map_subnet_ds_set(sub->subnet_data, ds);
        result = 1;
    } else {
        set = obj_attr_set_str(sub->attr_obj, "map", 0, "none");
        nt_map_subnet_ds_clear(sub->subnet_data);
    }
    if (set == -1) ruv_error(2, Pkg, "unable to set the \"map\" attribute");
    Kel_Error_Reg_Recov_Handler(saved);

    redraw_if_shown(subnet_obj_hndl);
    if (model != nullptr) ruv_model_not_saved(ruv_obj_model(subnet_obj_hndl));
    return result;
}

const char *Ruv_Nt_Subnet_Map_Get(RuvT_Obj_Handle subnet_obj_hndl) {
    KEL_FN("Ruv_Nt_Subnet_Map_Get");
    if (!subnet_checks(subnet_obj_hndl)) return nullptr;
    Map_Name[0] = '\0';
    if (obj_attr_get(nullptr, subnet_of(subnet_obj_hndl)->attr_obj, "map", Map_Name) != 1)
        return nullptr;
    return strcasecmp(Map_Name, "none") == 0 ? nullptr : Map_Name;
}

int Ruv_Nt_Subnet_Grid_Properties_Get(RuvT_Obj_Handle subnet_obj_hndl, int op_code, void *value) {
    KEL_FN("Ruv_Nt_Subnet_Grid_Properties_Get");
    if (!subnet_checks(subnet_obj_hndl)) return 0;
    if (op_code < RuvC_Nt_Grid_Division_Op || op_code > RuvC_Nt_Grid_Units_Op) {
        ruv_error(2, Pkg, "invalid nt grid set/get operation code");
        return 0;
    }
    if (value == nullptr) return 0;
    NtT_Subnet_Data *d = subnet_of(subnet_obj_hndl)->subnet_data;
    if (d == nullptr) return 0;
    if (op_code == RuvC_Nt_Grid_Units_Op) {
        *static_cast<int *>(value) = RuvC_Nt_Grid_Unit_Degrees + d->unit;
        return 1;
    }
    const NtT_Map_View *v = nt_subnet_map_view(d);
    if (v == nullptr) return 0;
    switch (op_code) {
    case RuvC_Nt_Grid_Division_Op: *static_cast<double *>(value) = v->grid_step; break;
    case RuvC_Nt_Grid_Resolution_Op: *static_cast<double *>(value) = v->resolution; break;
    case RuvC_Nt_Grid_Draw_Style_Op:
        *static_cast<int *>(value) = RuvC_Nt_Grid_Style_Disabled + v->grid_style;
        break;
    default: *static_cast<int *>(value) = RuvC_Nt_Grid_Color_First + v->grid_color; break;
    }
    return 1;
}

int Ruv_Nt_Subnet_Grid_Properties_Set(RuvT_Obj_Handle subnet_obj_hndl, int op_code, ...) {
    KEL_FN("Ruv_Nt_Subnet_Grid_Properties_Set");
    if (!ruv_hndl_check(subnet_obj_hndl, Pkg)) return 0;
    if (subnet_obj_hndl.obj_ptr == nullptr ||
        !ruv_obj_type_is_a(subnet_obj_hndl.obj_type, RuvC_Obj_Mtype_Subnet)) {
        ruv_error(2, Pkg, "invalid ruv object handle type");
        return 0;
    }
    if (!ruv_obj_model_is_set(subnet_obj_hndl)) {
        ruv_error(2, Pkg, "Cannot set grid properties until", "subnet has been installed.");
        return 0;
    }
    if (subnet_obj_hndl.mdl_type != RuvC_Model_Nt) {
        ruv_error(2, Pkg, "invalid ruv model handle type");
        return 0;
    }
    NtT_Site *sub = subnet_of(subnet_obj_hndl);
    NtT_Subnet_Data *d = sub->subnet_data;
    NtT_Map_View *v = d ? nt_subnet_map_view(d) : nullptr;
    if (v == nullptr) {
        ruv_error(2, Pkg, "No map view data.");
        return 0;
    }
    va_list ap;
    va_start(ap, op_code);
    double dbl = 0;
    int code = 0;
    if (op_code == RuvC_Nt_Grid_Division_Op || op_code == RuvC_Nt_Grid_Resolution_Op)
        dbl = va_arg(ap, double);
    else
        code = va_arg(ap, int);
    va_end(ap);

    switch (op_code) {
    case RuvC_Nt_Grid_Division_Op:
        /* A step that is no finite number would not read back. */
        if (!(dbl > 0) || !isfinite(dbl)) {
            ruv_error(2, Pkg, "invalid grid step value");
            return 0;
        }
        v->grid_step = dbl;
        redraw_if_shown(subnet_obj_hndl);
        break;
    case RuvC_Nt_Grid_Draw_Style_Op:
        if (code < RuvC_Nt_Grid_Style_Disabled || code > RuvC_Nt_Grid_Style_Dashed) {
            ruv_error(2, Pkg, "Invalid nt grid draw style.", "Must be an RuvT_Nt_Grid_Draw_Style.");
            return 0;
        }
        v->grid_style = code - RuvC_Nt_Grid_Style_Disabled;
        redraw_if_shown(subnet_obj_hndl);
        break;
    case RuvC_Nt_Grid_Color_Op:
        if (code < RuvC_Nt_Grid_Color_First || code > RuvC_Nt_Grid_Color_Last) {
            ruv_error(2, Pkg, "Invalid nt grid draw color.", "Must be an RuvT_Nt_Grid_Draw_Color.");
            return 0;
        }
        v->grid_color = code - RuvC_Nt_Grid_Color_First;
        if (v->grid_style != 0) redraw_if_shown(subnet_obj_hndl);
        break;
    case RuvC_Nt_Grid_Resolution_Op:
        /* The centre is kept by dividing by both resolutions: neither may
        ** be 0, and the view must stay one the model file takes. */
        if (!(dbl >= NTC_VIEW_RES_LEAST) || !isfinite(dbl) || !resolution_set(d, v, dbl)) {
            ruv_error(2, Pkg, "invalid grid resolution value");
            return 0;
        }
        redraw_if_shown(subnet_obj_hndl);
        break;
    case RuvC_Nt_Grid_Units_Op:
        if (code < RuvC_Nt_Grid_Unit_Degrees || code > RuvC_Nt_Grid_Unit_Miles) {
            ruv_error(2, Pkg, "Invalid nt grid unit.", "Must be an RuvT_Nt_Grid_Unit.");
            return 0;
        }
        if (code - RuvC_Nt_Grid_Unit_Degrees != d->unit) {
            /* The editor says why it refuses (the top subnet, degrees
            ** inside a subnet that is not); nothing changed then. */
            if (nt_map_grid_unit_not_necess_current_set_core(static_cast<NtT_Model *>(
                                                                 subnet_obj_hndl.mdl_ptr),
                                                             sub,
                                                             code - RuvC_Nt_Grid_Unit_Degrees) != 1)
                return 0;
            redraw_if_shown(subnet_obj_hndl);
        }
        break;
    default: ruv_error(2, Pkg, "invalid nt grid set/get operation code"); return 0;
    }
    ruv_model_not_saved(ruv_obj_model(subnet_obj_hndl));
    return 1;
}

int Ruv_Nt_Subnet_View_Coords_Get(RuvT_Obj_Handle subnet_obj_hndl, double *ul_x, double *ul_y,
                                  double *lr_x, double *lr_y) {
    KEL_FN("Ruv_Nt_Subnet_View_Coords_Get");
    if (!subnet_checks(subnet_obj_hndl)) return 0;
    const int *zone = zone_of(subnet_obj_hndl);
    if (zone == nullptr) return 0;
    NtT_Subnet_Data *d = subnet_of(subnet_obj_hndl)->subnet_data;
    NtT_Map_View *v = d ? nt_subnet_map_view(d) : nullptr;
    if (v == nullptr) {
        ruv_error(2, Pkg, "No map view data.");
        return 0;
    }
    if (shown(subnet_obj_hndl)) Hux_Get_Scroll_Bars(&v->sbar_x, &v->sbar_y);
    double kx = d->x_dir * v->resolution, ky = d->y_dir * v->resolution;
    double x = v->minx_x + v->sbar_x * 10000 / kx, y = v->minx_y + v->sbar_y * 10000 / ky;
    if (ul_x) *ul_x = x;
    if (ul_y) *ul_y = y;
    if (lr_x) *lr_x = x + zone_width(zone) / kx;
    if (lr_y) *lr_y = y + zone_height(zone) / ky;
    return 1;
}

int Ruv_Nt_Subnet_View_Coords_Set(RuvT_Obj_Handle subnet_obj_hndl, double ul_x, double ul_y,
                                  double lr_x, double lr_y) {
    KEL_FN("Ruv_Nt_Subnet_View_Coords_Set");
    if (!subnet_checks(subnet_obj_hndl)) return 0;
    NtT_Site *sub = subnet_of(subnet_obj_hndl);
    NtT_Subnet_Data *d = sub->subnet_data;
    NtT_Map_View *old = d ? nt_subnet_map_view(d) : nullptr;
    if (old == nullptr) {
        ruv_error(2, Pkg, "No map view data.");
        return 0;
    }
    bool is_shown = shown(subnet_obj_hndl);
    if (is_shown) Hux_Get_Scroll_Bars(&old->sbar_x, &old->sbar_y);
    const int *zone = zone_of(subnet_obj_hndl);
    if (zone == nullptr) return 0;
    if (ul_x == lr_x) {
        ruv_error(4, Pkg, "ul_x == lr_x on zoom");
        return 0;
    }
    if (ul_y == lr_y) {
        ruv_error(4, Pkg, "ul_y == lr_y on zoom");
        return 0;
    }
    double dx = lr_x - ul_x, dy = lr_y - ul_y;
    double sx = zone_width(zone) / dx, sy = zone_height(zone) / dy;
    double res;
    if (d->unit == NtC_Unit_Degrees) {
        if (!(dy < 0 && dx > 0)) {
            ruv_error(2, Pkg, "right-bottom corner is above/left of left-top corner on zoom");
            return 0;
        }
        if (ul_x < -180 || ul_y > 90 || lr_x > 180 || lr_y < -90)
            ruv_error(4, Pkg, "subnet coordinates are out of span on zoom");
        res = sx < -sy ? sx : -sy;
    } else {
        if (!(dy > 0 && dx > 0)) {
            ruv_error(2, Pkg, "right-bottom corner is above/left of left-top corner on zoom");
            return 0;
        }
        res = sx < sy ? sx : sy;
    }
    /* Made once every check has passed, so that a refusal leaves nothing. */
    NtT_Map_View *view = nt_map_view_alloc();
    if (view == nullptr) {
        ruv_error(3, Pkg, "out of memory");
        return 0;
    }
    nt_map_view_init(view, ul_x, ul_y, old->grid_step, res, old->grid_style, old->grid_color,
                     old->sbar_x, old->sbar_y);
    if (Kel_Ll_Append_Tail(d->bkg_desc.views, view) != 1) {
        nt_map_view_dealloc(view);
        ruv_error(3, Pkg, "out of memory");
        return 0;
    }
    NtT_Model *model = model_of(subnet_obj_hndl);
    if (model != nullptr) {
        KelT_Ll_Desc *links = model->link_list;
        for (int i = 0, n = links ? links->count : 0; i < n; i++) {
            auto *l = static_cast<NtT_Link *>(links->items[i]);
            if (l->parent_id == sub->id) l->link_drawn = 0;
        }
        ruv_model_not_saved(ruv_obj_model(subnet_obj_hndl));
    }
    if (is_shown) {
        nt_scroll(ul_x, ul_y);
        Hux_Reset();
    } else {
        /* The corner at the window's upper left, the scroll bars at the
        ** middle, within what the model file takes. */
        nt_map_view_anchor_bounded(view, d->x_dir, d->y_dir, ul_x, ul_y);
    }
    return 1;
}

int Ruv_Nt_Subnet_Clear(RuvT_Obj_Handle subnet_obj_hndl) {
    KEL_FN("Ruv_Nt_Subnet_Clear");
    if (!subnet_checks(subnet_obj_hndl)) return 0;
    ruv_obj_subnet_clear(subnet_obj_hndl);
    return 1;
}
