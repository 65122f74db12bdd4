/*
** The hit index of the network editor's canvas: a uniform grid over the
** positions of the sites of each subnet, so that a click, a tooltip or a
** small area asks the sites near the point rather than every site.
**
** A subnet's grid is built on its first question, in subnet units (so a
** zoom or scroll changes nothing), with cells of about four sites each.
** It follows the model from then on: a site that enters or leaves the
** subnet (added, cut, pasted, moved to another subnet) through the object
** base's name watch, a site whose position is stored (moved, edited in a
** dialog, converted) through the object library's store watch.  Every
** table of a model is dropped when the object base drops its indexes (the
** model freed or read).  Which of several sites under the point answers
** is kept as the list order gives it: each site carries the sequence
** number of its place in the list.
*/
#include <math.h>
#include <string.h>

#include <climits>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "nt_int.h"

namespace {

/* A question covering more cells than this asks every site instead. */
constexpr long long kMaxCells = 4096;

struct Grid;

/* Where a site is indexed. */
struct Member {
    Grid *grid;
    long long key;  /* its cell, or kNowhere */
    uint64_t seq;   /* its place in the list order */
};
constexpr long long kNowhere = LLONG_MIN; /* a position that is no number */

struct Grid {
    NtT_Model *model = nullptr;
    int subnet = 0;
    double cell = 1.0;
    /* The farthest an icon of the subnet reaches from its site, in pixels:
    ** a question's reach in subnet units follows from it and the view. */
    int half = 1;
    uint64_t next_seq = 0;
    std::unordered_map<long long, std::vector<NtT_Site *>> cells;
    std::vector<NtT_Site *> nowhere; /* sites without a finite position */
};

std::unordered_map<const NtT_Model *, std::unordered_map<int, Grid>> &grids() {
    static std::unordered_map<const NtT_Model *, std::unordered_map<int, Grid>> g;
    return g;
}
std::unordered_map<const void *, Member> &members() {
    static std::unordered_map<const void *, Member> m;
    return m;
}

bool site_position(NtT_Site *s, double *x, double *y) {
    static ObjT_Attr_Slot xs = ObjC_ATTR_SLOT_INIT, ys = ObjC_ATTR_SLOT_INIT;
    *x = obj_attr_slot_dbl(s->attr_obj, &xs, "x position", 0.0);
    *y = obj_attr_slot_dbl(s->attr_obj, &ys, "y position", 0.0);
    return isfinite(*x) && isfinite(*y);
}

long long cell_of(const Grid &g, double x, double y) {
    double cx = floor(x / g.cell), cy = floor(y / g.cell);
    if (!(fabs(cx) < 2e9 && fabs(cy) < 2e9)) return kNowhere;
    return (static_cast<long long>(cx) << 32) ^ (static_cast<long long>(cy) & 0xffffffffLL);
}

void cell_put(Grid &g, NtT_Site *s, long long key) {
    if (key == kNowhere) g.nowhere.push_back(s);
    else g.cells[key].push_back(s);
}

void cell_take(Grid &g, NtT_Site *s, long long key) {
    std::vector<NtT_Site *> *v = &g.nowhere;
    if (key != kNowhere) {
        auto it = g.cells.find(key);
        if (it == g.cells.end()) return;
        v = &it->second;
    }
    for (size_t i = 0; i < v->size(); i++)
        if ((*v)[i] == s) {
            (*v)[i] = v->back();
            v->pop_back();
            break;
        }
    if (key != kNowhere && v->empty()) g.cells.erase(key);
}

/* Widens the grid's reach to the site's icon. */
void icon_reach(Grid &g, const NtT_Site *s) {
    auto *icon = static_cast<const HuxT_Icon *>(s->icon_name);
    if (!icon) return;
    int h = (icon->width > icon->height ? icon->width : icon->height) / 2 + 1;
    if (h > g.half) g.half = h;
}

void site_enter(Grid &g, NtT_Site *s) {
    icon_reach(g, s);
    double x, y;
    long long key = site_position(s, &x, &y) ? cell_of(g, x, y) : kNowhere;
    cell_put(g, s, key);
    members()[s] = Member{&g, key, g.next_seq++};
}

void site_leave(NtT_Site *s) {
    auto it = members().find(s);
    if (it == members().end()) return;
    cell_take(*it->second.grid, s, it->second.key);
    members().erase(it);
}

void grids_drop(const NtT_Model *m) {
    auto it = grids().find(m);
    if (it == grids().end()) return;
    for (auto &[id, g] : it->second) {
        for (auto &[key, sites] : g.cells)
            for (NtT_Site *s : sites) members().erase(s);
        for (NtT_Site *s : g.nowhere) members().erase(s);
    }
    grids().erase(it);
}

/* The grid of a subnet, built on first need from the model's sites in
** list order. */
Grid &grid_get(NtT_Model *m, NtT_Site *sub) {
    auto [it, fresh] = grids()[m].try_emplace(sub->id);
    Grid &g = it->second;
    if (!fresh) return g;
    g.model = m;
    g.subnet = sub->id;
    std::vector<NtT_Site *> sites;
    double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (int i = 1; i < m->site_list->count; i++) {
        auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
        if (s->parent_id != sub->id) continue;
        sites.push_back(s);
        double x, y;
        if (!site_position(s, &x, &y)) continue;
        lo[0] = fmin(lo[0], x), lo[1] = fmin(lo[1], y);
        hi[0] = fmax(hi[0], x), hi[1] = fmax(hi[1], y);
    }
    /* Cells of about four sites where the sites lie. */
    double area = sites.empty() || !isfinite(lo[0]) ? 0 : (hi[0] - lo[0]) * (hi[1] - lo[1]);
    double side = area > 0 ? sqrt(4.0 * area / static_cast<double>(sites.size())) : 0;
    if (!(side > 1e-9) || !isfinite(side)) side = fmax(hi[0] - lo[0], hi[1] - lo[1]);
    g.cell = side > 1e-9 && isfinite(side) ? side : 1.0;
    g.cells.reserve(sites.size() / 2 + 1);
    for (NtT_Site *s : sites) site_enter(g, s);
    return g;
}

/* The store watch: a site whose position was stored moves to its cell;
** one whose icon changed (any stored attribute may change it through its
** handlers) may widen the reach. */
void position_stored(ObjT_Object *obj, ObjT_Attr *attr) {
    if (members().empty() || !obj || !attr || !attr->def || !attr->def->name) return;
    auto it = members().find(obj->owner);
    if (it == members().end()) return;
    auto *s = static_cast<NtT_Site *>(obj->owner);
    if (s->attr_obj != obj) return; /* an object the site does not hold */
    Grid &g = *it->second.grid;
    icon_reach(g, s);
    const char *name = attr->def->name;
    if (strcmp(name, "x position") != 0 && strcmp(name, "y position") != 0) return;
    double x, y;
    long long key = site_position(s, &x, &y) ? cell_of(g, x, y) : kNowhere;
    if (key == it->second.key) return;
    cell_take(g, s, it->second.key);
    cell_put(g, s, key);
    it->second.key = key;
}

const bool store_watch_installed = (obj_attr_store_watch_set(position_stored), true);

/* The box a site is drawn in, as the canvas tests it. */
bool site_hit(NtT_Subnet_Data *snd, NtT_Site *s, const HuxT_Point *point) {
    HuxT_Icon *icon = nt_site_icon_find(snd, s);
    if (!icon) return false;
    HuxT_Point p;
    nt_site_pos_get(snd, s, &p);
    int w = icon->width / 2, h = icon->height / 2;
    HuxT_Bbox box = {p.x - w, p.y - h, p.x + w, p.y + h};
    return in_bbox(point, &box) != 0;
}

} // namespace

extern "C" void nt_site_grid_name_watch(NtT_Model *m, int parent_id, int which, const char *name,
                                        int delta, void *rec) {
    (void)store_watch_installed;
    if (grids().empty()) return;
    if (!name) return grids_drop(m);
    if (which != 0 || !rec) return;
    auto *s = static_cast<NtT_Site *>(rec);
    if (delta < 0) return site_leave(s);
    auto mit = grids().find(m);
    if (mit == grids().end()) return;
    auto git = mit->second.find(parent_id);
    if (git != mit->second.end() && !members().count(s)) site_enter(git->second, s);
}

extern "C" int nt_site_grid_visit(NtT_Model *m, NtT_Site *sub, const HuxT_Bbox *area,
                                  int (*visit)(NtT_Site *site, void *data), void *data) {
    KEL_FN("nt_site_grid_visit");
    if (!m || !sub || !sub->subnet_data || !area) return -1;
    NtT_Subnet_Data *snd = sub->subnet_data;
    const NtT_Map_View *v = nt_subnet_map_view(snd);
    /* Near the ends of the canvas's 16-bit range positions are clamped:
    ** there the grid cannot say which sites are drawn where. */
    if (!v || !(fabs(v->resolution) > 0) || area->x1 < -32000 || area->y1 < -32000 ||
        area->x2 > 32000 || area->y2 > 32000)
        return -1;
    Grid &g = grid_get(m, sub);
    HuxT_Point a = {static_cast<short>(area->x1), static_cast<short>(area->y1)};
    HuxT_Point b = {static_cast<short>(area->x2), static_cast<short>(area->y2)};
    double ax, ay, bx, by;
    nt_virtual_to_unit_prec(snd, &a, &ax, &ay);
    nt_virtual_to_unit_prec(snd, &b, &bx, &by);
    double reach = (g.half + 1.0) / fabs(v->resolution); /* and a pixel of rounding */
    double x1 = fmin(ax, bx) - reach, x2 = fmax(ax, bx) + reach;
    double y1 = fmin(ay, by) - reach, y2 = fmax(ay, by) + reach;
    double cx1 = floor(x1 / g.cell), cx2 = floor(x2 / g.cell);
    double cy1 = floor(y1 / g.cell), cy2 = floor(y2 / g.cell);
    if (!((cx2 - cx1 + 1) * (cy2 - cy1 + 1) <= kMaxCells) || !(fabs(cx1) < 2e9) ||
        !(fabs(cx2) < 2e9) || !(fabs(cy1) < 2e9) || !(fabs(cy2) < 2e9))
        return -1;
    for (long long cx = static_cast<long long>(cx1); cx <= static_cast<long long>(cx2); cx++)
        for (long long cy = static_cast<long long>(cy1); cy <= static_cast<long long>(cy2); cy++) {
            auto it = g.cells.find((cx << 32) ^ (cy & 0xffffffffLL));
            if (it == g.cells.end()) continue;
            for (NtT_Site *s : it->second)
                if (visit(s, data)) return 1;
        }
    for (NtT_Site *s : g.nowhere)
        if (visit(s, data)) return 1;
    return 0;
}

extern "C" NtT_Site *nt_site_grid_find(NtT_Model *m, NtT_Site *sub, HuxT_Point *point,
                                       int *answered) {
    KEL_FN("nt_site_grid_find");
    *answered = 0;
    if (!point) return nullptr;
    struct Best {
        NtT_Subnet_Data *snd;
        const HuxT_Point *point;
        NtT_Site *site;
        uint64_t seq;
    } best{sub ? sub->subnet_data : nullptr, point, nullptr, 0};
    HuxT_Bbox at = {point->x, point->y, point->x, point->y};
    int rc = nt_site_grid_visit(m, sub, &at, [](NtT_Site *s, void *data) {
        auto *b = static_cast<Best *>(data);
        if (!site_hit(b->snd, s, b->point)) return 0;
        uint64_t seq = members()[s].seq;
        if (!b->site || seq < b->seq) {
            b->site = s;
            b->seq = seq;
        }
        return 0;
    }, &best);
    if (rc < 0) return nullptr;
    *answered = 1;
    return best.site;
}
