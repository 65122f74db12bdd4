/*
** The hit index of the network editor's canvas: a uniform grid over the
** positions of the sites and over the links of each subnet, so that a
** click, a tooltip or a small area asks the objects near the point rather
** than every object; and the selection kept as a set, so that clearing it
** costs what is selected.
**
** A subnet's grid is built on its first question, in subnet units (so a
** zoom or scroll changes nothing), with cells of about four sites each; a
** link sits under every cell the boxes of its segments meet.  It follows
** the model from then on: an object that enters or leaves the subnet
** (added, cut, pasted, moved to another subnet) through the object base's
** name watch, a site whose position is stored (moved, edited in a dialog,
** converted) through the object library's store watch, a link whose path
** points change through nt_link_grid_path_changed.  Every table of a model
** is dropped when the object base drops its indexes (the model freed or
** read).  Which of several objects under the point answers is kept as the
** list order gives it: each carries the sequence number of its place in
** the list.
*/
#include <math.h>
#include <string.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "nt_int.h"

namespace {

/* A question covering more cells than this asks every site instead. */
constexpr long long kMaxCells = 4096;

/* A link whose segments cover more cells than this is tested on every
** question of its subnet. */
constexpr size_t kMaxLinkCells = 256;

struct Grid;

/* Where a site is indexed. */
struct Member {
    Grid *grid;
    long long key; /* its cell, or kNowhere */
    uint64_t seq;  /* its place in the list order */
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
    /* The links: each under every cell its segments' boxes meet, or among
    ** the wide ones (too many cells, or a point that is no number). */
    uint64_t next_link_seq = 0;
    std::unordered_map<long long, std::vector<NtT_Link *>> link_cells;
    std::vector<NtT_Link *> wide;
};

/* Where a link is indexed: its cells (none when wide). */
struct Link_Member {
    Grid *grid;
    std::vector<long long> keys;
    bool wide;
    uint64_t seq;
};

std::unordered_map<const NtT_Model *, std::unordered_map<int, Grid>> &grids() {
    static std::unordered_map<const NtT_Model *, std::unordered_map<int, Grid>> g;
    return g;
}
std::unordered_map<const void *, Member> &members() {
    static std::unordered_map<const void *, Member> m;
    return m;
}

std::unordered_map<const void *, Link_Member> &link_members() {
    static std::unordered_map<const void *, Link_Member> m;
    return m;
}

/* The objects of a model whose selection flag may be set: every selected
** site and link is among them.  Gathered from the lists on first need,
** then kept by every selection change and every object entering the
** model (it is pruned as it is read); forgotten with the model's tables. */
struct Selection {
    std::unordered_set<NtT_Site *> sites;
    std::unordered_set<NtT_Link *> links;
};
std::unordered_map<const NtT_Model *, Selection> &selections() {
    static std::unordered_map<const NtT_Model *, Selection> s;
    return s;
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

template <class T> void list_take(std::vector<T *> &v, T *x) {
    for (size_t i = 0; i < v.size(); i++)
        if (v[i] == x) {
            v[i] = v.back();
            v.pop_back();
            return;
        }
}

/* The cells the boxes of the link's segments meet (a lone point is a
** segment of its own); false when the link is wide. */
bool link_keys(const Grid &g, const NtT_Link *l, std::vector<long long> &keys) {
    keys.clear();
    int n = l->path ? l->path->count : 0;
    for (int i = 0; i < n; i++) {
        auto *a = static_cast<const NtT_Coord *>(l->path->items[i]);
        auto *b = i + 1 < n ? static_cast<const NtT_Coord *>(l->path->items[i + 1]) : a;
        if (i + 1 == n && n > 1) break;
        double cx1 = floor(fmin(a->x, b->x) / g.cell), cx2 = floor(fmax(a->x, b->x) / g.cell);
        double cy1 = floor(fmin(a->y, b->y) / g.cell), cy2 = floor(fmax(a->y, b->y) / g.cell);
        if (!(fabs(cx1) < 2e9 && fabs(cx2) < 2e9 && fabs(cy1) < 2e9 && fabs(cy2) < 2e9) ||
            !((cx2 - cx1 + 1) * (cy2 - cy1 + 1) <= static_cast<double>(kMaxLinkCells)))
            return false;
        for (long long cx = static_cast<long long>(cx1); cx <= static_cast<long long>(cx2); cx++)
            for (long long cy = static_cast<long long>(cy1); cy <= static_cast<long long>(cy2);
                 cy++)
                keys.push_back((cx << 32) ^ (cy & 0xffffffffLL));
        if (keys.size() > kMaxLinkCells) return false;
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys.size() <= kMaxLinkCells;
}

void link_cells_put(Grid &g, NtT_Link *l, Link_Member &mb) {
    mb.wide = !link_keys(g, l, mb.keys);
    if (mb.wide) {
        mb.keys.clear();
        g.wide.push_back(l);
        return;
    }
    for (long long key : mb.keys) g.link_cells[key].push_back(l);
}

void link_cells_take(Grid &g, NtT_Link *l, Link_Member &mb) {
    if (mb.wide) return list_take(g.wide, l);
    for (long long key : mb.keys) {
        auto it = g.link_cells.find(key);
        if (it == g.link_cells.end()) continue;
        list_take(it->second, l);
        if (it->second.empty()) g.link_cells.erase(it);
    }
}

void link_enter(Grid &g, NtT_Link *l) {
    auto [it, fresh] = link_members().try_emplace(l, Link_Member{&g, {}, false, 0});
    if (!fresh) return;
    it->second.seq = g.next_link_seq++;
    link_cells_put(g, l, it->second);
}

void link_leave(NtT_Link *l) {
    auto it = link_members().find(l);
    if (it == link_members().end()) return;
    link_cells_take(*it->second.grid, l, it->second);
    link_members().erase(it);
}

/* Forgets where the grid's sites and links are. */
void grid_forget(Grid &g) {
    for (auto &[key, sites] : g.cells)
        for (NtT_Site *s : sites) members().erase(s);
    for (NtT_Site *s : g.nowhere) members().erase(s);
    for (auto &[key, links] : g.link_cells)
        for (NtT_Link *l : links) link_members().erase(l);
    for (NtT_Link *l : g.wide) link_members().erase(l);
}

void grids_drop(const NtT_Model *m) {
    auto it = grids().find(m);
    if (it == grids().end()) return;
    for (auto &[id, g] : it->second) grid_forget(g);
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
    for (int i = 0; m->link_list && i < m->link_list->count; i++) {
        auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
        if (l->parent_id == sub->id) link_enter(g, l);
    }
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
    if (!selections().empty()) {
        auto sit = selections().find(m);
        if (sit != selections().end()) {
            if (!name) selections().erase(sit);
            else if (rec && which == 0 && delta < 0)
                sit->second.sites.erase(static_cast<NtT_Site *>(rec));
            else if (rec && which == 0) sit->second.sites.insert(static_cast<NtT_Site *>(rec));
            else if (rec && delta < 0) sit->second.links.erase(static_cast<NtT_Link *>(rec));
            else if (rec) sit->second.links.insert(static_cast<NtT_Link *>(rec));
        }
    }
    if (grids().empty()) return;
    if (!name) return grids_drop(m);
    if (!rec) return;
    if (delta < 0)
        return which == 0 ? site_leave(static_cast<NtT_Site *>(rec))
                          : link_leave(static_cast<NtT_Link *>(rec));
    auto mit = grids().find(m);
    if (mit == grids().end()) return;
    auto git = mit->second.find(parent_id);
    if (git == mit->second.end()) return;
    if (which != 0) return link_enter(git->second, static_cast<NtT_Link *>(rec));
    auto *s = static_cast<NtT_Site *>(rec);
    if (!members().count(s)) site_enter(git->second, s);
}

extern "C" void nt_link_grid_path_changed(NtT_Link *l) {
    if (!l || grids().empty()) return;
    auto it = link_members().find(l);
    if (it == link_members().end()) {
        /* A link of a subnet whose grid is built enters it. */
        auto mit = grids().find(static_cast<const NtT_Model *>(l->yar_model));
        if (mit == grids().end()) return;
        auto git = mit->second.find(l->parent_id);
        if (git != mit->second.end()) link_enter(git->second, l);
        return;
    }
    Grid &g = *it->second.grid;
    link_cells_take(g, l, it->second);
    link_cells_put(g, l, it->second);
}

extern "C" void nt_site_grid_drop(NtT_Model *m, NtT_Site *keep) {
    auto mit = grids().find(m);
    if (mit == grids().end()) return;
    for (auto git = mit->second.begin(); git != mit->second.end();) {
        if (keep && git->first == keep->id) {
            ++git;
            continue;
        }
        grid_forget(git->second);
        git = mit->second.erase(git);
    }
}

namespace {

/* The cells of a subnet's grid a question about area asks, with what
** reaches reach pixels beyond it; false when the grid cannot answer. */
struct Range {
    Grid *g;
    long long cx1, cx2, cy1, cy2;
};

bool range_of(NtT_Model *m, NtT_Site *sub, const HuxT_Bbox *area, bool sites, Range *r) {
    if (!m || !sub || !sub->subnet_data || !area) return false;
    NtT_Subnet_Data *snd = sub->subnet_data;
    const NtT_Map_View *v = nt_subnet_map_view(snd);
    /* Near the ends of the canvas's 16-bit range positions are clamped:
    ** there the grid cannot say which sites are drawn where. */
    if (!v || !(fabs(v->resolution) > 0) || area->x1 < -32000 || area->y1 < -32000 ||
        area->x2 > 32000 || area->y2 > 32000)
        return false;
    Grid &g = grid_get(m, sub);
    HuxT_Point a = {static_cast<short>(area->x1), static_cast<short>(area->y1)};
    HuxT_Point b = {static_cast<short>(area->x2), static_cast<short>(area->y2)};
    double ax, ay, bx, by;
    nt_virtual_to_unit_prec(snd, &a, &ax, &ay);
    nt_virtual_to_unit_prec(snd, &b, &bx, &by);
    /* A site's icon, or a link's hit tolerance, and a pixel of rounding. */
    double px = sites ? g.half + 1.0 : HUXC_HIT_TOLERANCE + 2.0;
    double reach = px / fabs(v->resolution);
    double x1 = fmin(ax, bx) - reach, x2 = fmax(ax, bx) + reach;
    double y1 = fmin(ay, by) - reach, y2 = fmax(ay, by) + reach;
    double cx1 = floor(x1 / g.cell), cx2 = floor(x2 / g.cell);
    double cy1 = floor(y1 / g.cell), cy2 = floor(y2 / g.cell);
    if (!((cx2 - cx1 + 1) * (cy2 - cy1 + 1) <= kMaxCells) || !(fabs(cx1) < 2e9) ||
        !(fabs(cx2) < 2e9) || !(fabs(cy1) < 2e9) || !(fabs(cy2) < 2e9))
        return false;
    *r = Range{&g, static_cast<long long>(cx1), static_cast<long long>(cx2),
               static_cast<long long>(cy1), static_cast<long long>(cy2)};
    return true;
}

template <class Visit> void range_cells(const Range &r, Visit visit) {
    for (long long cx = r.cx1; cx <= r.cx2; cx++)
        for (long long cy = r.cy1; cy <= r.cy2; cy++)
            if (visit((cx << 32) ^ (cy & 0xffffffffLL))) return;
}

} // namespace

extern "C" int nt_site_grid_visit(NtT_Model *m, NtT_Site *sub, const HuxT_Bbox *area,
                                  int (*visit)(NtT_Site *site, void *data), void *data) {
    KEL_FN("nt_site_grid_visit");
    Range r;
    if (!range_of(m, sub, area, true, &r)) return -1;
    Grid &g = *r.g;
    bool stopped = false;
    range_cells(r, [&](long long key) {
        auto it = g.cells.find(key);
        if (it == g.cells.end()) return false;
        for (NtT_Site *s : it->second)
            if (visit(s, data)) return stopped = true;
        return false;
    });
    if (stopped) return 1;
    for (NtT_Site *s : g.nowhere)
        if (visit(s, data)) return 1;
    return 0;
}

extern "C" int nt_link_grid_visit(NtT_Model *m, NtT_Site *sub, const HuxT_Bbox *area, int clipped,
                                  int (*visit)(NtT_Link *link, void *data), void *data) {
    KEL_FN("nt_link_grid_visit");
    /* A path clipped to the canvas's first 10,000 pixels is drawn where its
    ** points are only when the question stays clear of the clipping. */
    const int margin = HUXC_HIT_TOLERANCE + 2;
    if (clipped && area &&
        (area->x1 < margin || area->y1 < margin || area->x2 > 10000 - margin ||
         area->y2 > 10000 - margin))
        return -1;
    Range r;
    if (!range_of(m, sub, area, false, &r)) return -1;
    Grid &g = *r.g;
    std::vector<std::pair<uint64_t, NtT_Link *>> found;
    auto take = [&](NtT_Link *l) { found.emplace_back(link_members()[l].seq, l); };
    range_cells(r, [&](long long key) {
        auto it = g.link_cells.find(key);
        if (it != g.link_cells.end())
            for (NtT_Link *l : it->second) take(l);
        return false;
    });
    for (NtT_Link *l : g.wide) take(l);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (auto &[seq, l] : found)
        if (visit(l, data)) return 1;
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
    int rc = nt_site_grid_visit(
        m, sub, &at,
        [](NtT_Site *s, void *data) {
            auto *b = static_cast<Best *>(data);
            if (!site_hit(b->snd, s, b->point)) return 0;
            uint64_t seq = members()[s].seq;
            if (!b->site || seq < b->seq) {
                b->site = s;
                b->seq = seq;
            }
            return 0;
        },
        &best);
    if (rc < 0) return nullptr;
    *answered = 1;
    return best.site;
}

extern "C" unsigned long long nt_site_grid_order(int which, const void *rec) {
    if (which == 0) {
        auto it = members().find(rec);
        return it == members().end() ? ULLONG_MAX : it->second.seq;
    }
    auto it = link_members().find(rec);
    return it == link_members().end() ? ULLONG_MAX : it->second.seq;
}

extern "C" void nt_selection_note(int which, void *rec) {
    if (!rec || selections().empty()) return;
    const void *m = which == 0 ? static_cast<NtT_Site *>(rec)->yar_model
                               : static_cast<NtT_Link *>(rec)->yar_model;
    auto it = selections().find(static_cast<const NtT_Model *>(m));
    if (it == selections().end()) return;
    if (which == 0) it->second.sites.insert(static_cast<NtT_Site *>(rec));
    else it->second.links.insert(static_cast<NtT_Link *>(rec));
}

extern "C" void nt_selection_forget(NtT_Model *m) {
    if (!selections().empty()) selections().erase(m);
}

namespace {

/* The selected records of a set, pruning the others, in list order within
** the current subnet (through its grid), after those of other subnets by
** id. */
template <class R>
void selected_of(NtT_Model *m, std::unordered_set<R *> &set, int which, std::vector<R *> &out) {
    NtT_Site *sub = nt_current_subnet(m);
    int here = sub ? sub->id : INT_MIN;
    if (sub && sub->subnet_data && nt_subnet_map_view(sub->subnet_data)) grid_get(m, sub);
    std::vector<std::pair<std::pair<unsigned long long, unsigned long long>, R *>> keyed;
    for (auto it = set.begin(); it != set.end();) {
        R *r = *it;
        if (!r->selected) {
            it = set.erase(it);
            continue;
        }
        ++it;
        bool in_view = r->parent_id == here;
        unsigned long long order = in_view ? nt_site_grid_order(which, r) : ULLONG_MAX;
        keyed.push_back(
            {{in_view ? 1ULL : 0ULL, order != ULLONG_MAX ? order : static_cast<unsigned>(r->id)},
             r});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    out.clear();
    for (auto &k : keyed) out.push_back(k.second);
}

} // namespace

extern "C" int nt_selection_visit(NtT_Model *m, int which, int (*visit)(void *rec, void *data),
                                  void *data) {
    KEL_FN("nt_selection_visit");
    if (!m || !m->site_list || !m->link_list) return 0;
    auto [it, fresh] = selections().try_emplace(m);
    Selection &sel = it->second;
    if (fresh) {
        for (int i = 0; i < m->site_list->count; i++) {
            auto *s = static_cast<NtT_Site *>(m->site_list->items[i]);
            if (s->selected) sel.sites.insert(s);
        }
        for (int i = 0; i < m->link_list->count; i++) {
            auto *l = static_cast<NtT_Link *>(m->link_list->items[i]);
            if (l->selected) sel.links.insert(l);
        }
    }
    if (which == 0) {
        std::vector<NtT_Site *> out;
        selected_of(m, sel.sites, 0, out);
        for (NtT_Site *s : out)
            if (visit(s, data)) return 1;
    } else {
        std::vector<NtT_Link *> out;
        selected_of(m, sel.links, 1, out);
        for (NtT_Link *l : out)
            if (visit(l, data)) return 1;
    }
    return 0;
}
