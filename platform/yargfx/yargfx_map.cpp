/*
** Model graphics stand-in: canvas geometry of sites, links and subnet
** extents, and the background maps (reading map files, keeping their data
** by name, drawing them behind a subnet).
*/
#include "yargfx.h"
#include "yargfx_internal.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

/* ========================================================================
** Geometry
*/
HuxT_Icon *NtI_Red_X_Icon_Ptr = nullptr;
/* Read by slot: hit tests and drawing read it for every site. */
bool yargfx::attr_pos(ObjT_Object *obj, double *x, double *y) {
    // Each attribute name keeps its own static slot, which serves the lookups for all objects. The
    // two slots must not be merged, since a slot goes with one name.
    static ObjT_Attr_Slot xs = ObjC_ATTR_SLOT_INIT, ys = ObjC_ATTR_SLOT_INIT;
    ObjT_Attr *xa = obj ? obj_attr_slot_find(obj, &xs, "x position") : nullptr;
    ObjT_Attr *ya = obj ? obj_attr_slot_find(obj, &ys, "y position") : nullptr;
    // Oring the flags lets one test catch a promotion of either attribute. x and y are written
    // after this check and not before, so on false the caller's values stay as they were.
    if (!xa || !ya || ((xa->value.flags | ya->value.flags) & ObjC_Value_Promoted)) return false;
    *x = xa->value.dval;
    *y = ya->value.dval;
    return true;
}
using yargfx::attr_pos;

// A site that is missing or has no usable position gives pixel (0, 0), which a caller can't tell
// from a real position there. With a null point nothing is done.
extern "C" void nt_site_pos_get(NtT_Subnet_Data *snd, NtT_Site *site, HuxT_Point *point) {
    double x = 0, y = 0;
    if (!point) return;
    if (!site || !attr_pos(site->attr_obj, &x, &y)) {
        *point = HuxT_Point{0, 0};
        return;
    }
    nt_unit_to_virtual(snd, x, y, point);
}

extern "C" HuxT_Icon *nt_site_icon_find(NtT_Subnet_Data *, NtT_Site *site) {
    return site ? static_cast<HuxT_Icon *>(site->icon_name) : nullptr;
}

/* The link's path point i as canvas pixels, clipped to the scroll area
** when clip says so. */
static HuxT_Point path_point(const yargfx::View_Map &map, NtT_Link *link, int i, bool clip) {
    // The caller keeps i within 0 to count - 1 and has checked that link->path exists.
    auto *c = static_cast<NtT_Coord *>(link->path->items[i]);
    HuxT_Point p = map.point(c->x, c->y);
    if (clip) {
        // Each axis is limited on its own, after the map has already brought it into the 16-bit
        // range: with clip, (12500, -40) becomes (10000, 0).
        p.x = p.x < 0 ? 0 : p.x > 10000 ? 10000 : p.x;
        p.y = p.y < 0 ? 0 : p.y > 10000 ? 10000 : p.y;
    }
    return p;
}

// The old contents of path are overwritten, not released, so a caller must free earlier points
// first. The points appended here are then the caller's to free with Hux_Path_Points_Dealloc. A
// link without a path leaves an empty path, not an error.
static void path_fill(NtT_Subnet_Data *snd, HuxT_Path *path, NtT_Link *link, bool clip) {
    if (!path) return;
    *path = HuxT_Path{};
    if (!link || !link->path) return;
    // The view is read once here, so all points of the link go through the same mapping.
    yargfx::View_Map map(snd);
    for (int i = 0; i < link->path->count; i++) {
        HuxT_Point p = path_point(map, link, i, clip);
        Hux_Path_Point_Append(path, p.x, p.y);
    }
}

// The box is taken over the clipped points, so it fits what nt_link_path_build yields and can be
// smaller than the path of nt_link_path_build_noclip. Without points it stays all zero.
extern "C" void nt_link_path_bbox(NtT_Subnet_Data *snd, NtT_Link *link, HuxT_Bbox *box) {
    if (!box) return;
    *box = HuxT_Bbox{0, 0, 0, 0};
    if (!link || !link->path) return;
    yargfx::View_Map map(snd);
    for (int i = 0; i < link->path->count; i++) {
        HuxT_Point p = path_point(map, link, i, true);
        // The first point seeds the box; growing it from the zero box would wrongly take in pixel
        // (0, 0). For example, points (300, 200) and (100, 400) give 100, 200, 300, 400.
        if (i == 0) {
            *box = HuxT_Bbox{p.x, p.y, p.x, p.y};
            continue;
        }
        if (p.x < box->x1) box->x1 = p.x;
        if (p.x > box->x2) box->x2 = p.x;
        if (p.y < box->y1) box->y1 = p.y;
        if (p.y > box->y2) box->y2 = p.y;
    }
}

extern "C" void nt_link_path_build(NtT_Model *, NtT_Subnet_Data *snd, HuxT_Path *path,
                                   NtT_Link *link, int, int) {
    path_fill(snd, path, link, true);
}

extern "C" void nt_link_path_build_noclip(NtT_Model *, NtT_Subnet_Data *snd, HuxT_Path *path,
                                          NtT_Link *link) {
    path_fill(snd, path, link, false);
}

// Turns two opposite corners of the window into unit coordinates and sorts them per axis. The
// sorting is needed because a view's axis may run against the pixels, which makes the first
// corner's unit value the larger one. All four output pointers must be valid.
extern "C" void nt_visible_dimensions(NtT_Model *, NtT_Subnet_Data *snd, double *x1, double *y1,
                                      double *x2, double *y2) {
    HuxT_Point c;
    Hux_Sector_Corner(&c);
    HuxT_Point far = {static_cast<short>(c.x + Hux_Tool_Width()),
                      static_cast<short>(c.y + Hux_Tool_Height())};
    double ax, ay, bx, by;
    nt_virtual_to_unit_prec(snd, &c, &ax, &ay);
    nt_virtual_to_unit_prec(snd, &far, &bx, &by);
    *x1 = fmin(ax, bx);
    *x2 = fmax(ax, bx);
    *y1 = fmin(ay, by);
    *y2 = fmax(ay, by);
}

// The site's position is the centre of its extent. The box starts as all zero and stays so for a
// site without a usable position.
extern "C" void nt_net_extent_pixel_bbox_compute(NtT_Subnet_Data *snd, NtT_Site *site,
                                                 HuxT_Bbox *box) {
    double x = 0, y = 0, xs = 0, ys = 0;
    if (!box) return;
    *box = HuxT_Bbox{0, 0, 0, 0};
    if (!site || !attr_pos(site->attr_obj, &x, &y)) return;
    // Both spans start at 0, so a span that isn't written shrinks the box to the site's own
    // position on that axis.
    obj_attr_get(nullptr, site->attr_obj, "x span", &xs);
    obj_attr_get(nullptr, site->attr_obj, "y span", &ys);
    HuxT_Point a, b;
    // With x 10 and x span 4 the two corners lie at 8 and 12. Their pixels may come out in either
    // order, depending on the view's directions, so the box below takes the smaller and the larger
    // per axis.
    nt_unit_to_virtual(snd, x - xs / 2, y - ys / 2, &a);
    nt_unit_to_virtual(snd, x + xs / 2, y + ys / 2, &b);
    *box = HuxT_Bbox{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x < b.x ? b.x : a.x,
                     a.y < b.y ? b.y : a.y};
}

/* ========================================================================
** Background maps
*/
namespace {
using Polyline = std::vector<double>; /* x, y pairs */
/* Map data by name; replaced when a map of the name is read again. */
std::map<std::string, std::vector<Polyline>> &map_store() {
    // As a local static the store is built on first use, so it doesn't depend on the order in
    // which globals of different sources are set up.
    static std::map<std::string, std::vector<Polyline>> store;
    return store;
}

void map_error(const char *name, int line, const char *why) {
    char where[300];
    snprintf(where, sizeof where, "Map (%s), line %d:", name, line);
    Kel_Error_Print(2, "yargfx", "Unable to read background map.", where, why);
}

/* Parses a map file's text; false (after an error print) when malformed. */
bool map_parse(const char *name, const char *text, std::vector<Polyline> &out) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    bool header = false;
    while (std::getline(in, line)) {
        // Counted before comments and blank lines are skipped, so the number in a message is the
        // line's place in the file.
        n++;
        size_t hash = line.find('#');
        // A comment may also follow a statement: what stands before the # is still parsed.
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        if (!header) {
            /* "map" and a version word of decimal digits, alone on the line. */
            std::string version, more;
            bool digits = words >> version && !version.empty() &&
                          version.find_first_not_of("0123456789") == std::string::npos;
            // The order of the checks picks the message: "map x" and "map 0" fail here as no
            // header at all, while "map 2" and "map 10" pass on to the check for a later release.
            if (word != "map" || !digits || version.find_first_not_of('0') == std::string::npos) {
                map_error(name, n, "The file does not begin with \"map 1\".");
                return false;
            }
            if (version.size() > 1 || version[0] != '1') {
                std::string why = "The map was written by a later release (map " + version +
                                  "); this release reads map 1.";
                map_error(name, n, why.c_str());
                return false;
            }
            if (words >> more) {
                map_error(name, n, "The first statement holds more than \"map 1\".");
                return false;
            }
            header = true;
            continue;
        }
        // The header is accepted once; a second "map 1" ends up here as an unknown statement.
        if (word != "line") {
            map_error(name, n, "Unknown statement.");
            return false;
        }
        Polyline pl;
        std::string num;
        while (words >> num) {
            char *end = nullptr;
            double v = strtod(num.c_str(), &end);
            // The whole word must be used up, so "12px" fails at the p. strtod also accepts "inf"
            // and "nan" and turns 1e999 into infinity; isfinite keeps these out of the extents and
            // the pixel mapping.
            if (!end || *end || !isfinite(v)) {
                map_error(name, n, "A coordinate is not a number.");
                return false;
            }
            pl.push_back(v);
        }
        // The size counts numbers, not points: 4 numbers are two points, 2 are too few, and 5
        // leave a point without its y.
        if (pl.size() < 4 || pl.size() % 2) {
            map_error(name, n, "A line needs two or more points of two coordinates.");
            return false;
        }
        out.push_back(std::move(pl));
    }
    // Also reached by a file of comments and blank lines alone; n is then its last line, or 0 for
    // a text with no lines.
    if (!header) {
        map_error(name, n, "The file is empty.");
        return false;
    }
    return true;
}
} // namespace

// Gives 1 with a new record in ds_out, or -1 with ds_out null. The record holds the name while the
// lines go to the store under that name. The caller owns the record and frees it with
// Kel_Free_Memory.
extern "C" int nt_bkg_data_set_load(NtT_Model *, const char *name, NtT_Bkg_Map **ds_out) {
    if (ds_out) *ds_out = nullptr;
    if (!name || !ds_out) return -1;
    // Using >= leaves room for the terminator. The store is keyed by the full name but later
    // searched by the record's copy, so a shortened copy would not find its lines.
    if (strlen(name) >= sizeof(NtT_Bkg_Map::name)) {
        char where[300];
        snprintf(where, sizeof where, "Map (%.127s...):", name);
        Kel_Error_Print(2, "yargfx", "Unable to read background map.", where,
                        "The map name is longer than 127 bytes.");
        return -1;
    }
    size_t size = 0;
    char *text = Kel_Tfile_Read_Text(NTC_MAP_FILE_KIND, name, &size);
    if (!text) return -1;
    // Parsed into a local first, so a malformed file leaves the lines stored earlier under this
    // name untouched.
    std::vector<Polyline> lines;
    bool ok = map_parse(name, text, lines);
    Kel_Free_Memory(text);
    if (!ok) return -1;
    auto *map = static_cast<NtT_Bkg_Map *>(Kel_Alloc_Memory(sizeof(NtT_Bkg_Map)));
    if (!map) return -1;
    snprintf(map->name, sizeof map->name, "%s", name);
    // Replaces earlier lines of the same name, which ends the life of pointers that
    // nt_bkg_map_line_get gave out for them.
    map_store()[name] = std::move(lines);
    *ds_out = map;
    return 1;
}

namespace {
void *map_depot_read(const char *name) {
    NtT_Bkg_Map *map = nullptr;
    return nt_bkg_data_set_load(nullptr, name, &map) == 1 ? map : nullptr;
}
// Releases the record alone; the lines stay in the store under their name.
void map_depot_free(void *map) { Kel_Free_Memory(map); }
} // namespace

YarT_Depot *YarI_Map_Model_Depot = yardep_create("map model", map_depot_read, map_depot_free);

extern "C" int mdep_obtain(YarT_Depot *depot, const char *name, void **model_out) {
    return yardep_obtain(depot, name, model_out);
}

extern "C" int nt_bkg_map_line_count(const char *name) {
    auto it = name ? map_store().find(name) : map_store().end();
    return it == map_store().end() ? 0 : static_cast<int>(it->second.size());
}

// The array belongs to the store and must not be freed. It holds 2 * points doubles, and stays
// valid until the map of this name is read again.
extern "C" const double *nt_bkg_map_line_get(const char *name, int n, int *points) {
    if (points) *points = 0;
    auto it = name ? map_store().find(name) : map_store().end();
    if (it == map_store().end() || n < 0 || n >= static_cast<int>(it->second.size()))
        return nullptr;
    const Polyline &pl = it->second[n];
    if (points) *points = static_cast<int>(pl.size() / 2);
    return pl.data();
}

extern "C" int nt_bkg_map_extent_get(const NtT_Bkg_Map *map, double *min_x, double *min_y,
                                     double *max_x, double *max_y) {
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    bool any = false;
    auto it = map ? map_store().find(map->name) : map_store().end();
    if (it != map_store().end())
        for (const Polyline &pl : it->second)
            for (size_t k = 0; k < pl.size(); k++) {
                double v = pl[k];
                int axis = static_cast<int>(k % 2);
                if (!any || v < lo[axis]) lo[axis] = v;
                if (!any || v > hi[axis]) hi[axis] = v;
                // Set after a y and not after an x, so that the first point seeds both axes. Were
                // it set after the x, a first y of 40 would leave the minimum at the initial 0.
                // Points (5, -2) and (3, 7) give 3, -2 to 5, 7.
                if (axis == 1) any = true;
            }
    if (min_x) *min_x = lo[0];
    if (min_y) *min_y = lo[1];
    if (max_x) *max_x = hi[0];
    if (max_y) *max_y = hi[1];
    // With no stored points the four outputs are 0 and the result is -1, which tells this apart
    // from a real extent at the origin.
    return any ? 1 : -1;
}

/* Draws the subnet's background map (when it has one to draw) as grey
** polylines; called by the model drawing before the links. */
void yargfx_bkg_map_draw(NtT_Subnet_Data *snd, const HuxT_Point *org) {
    if (!snd || !snd->bkg_draw || !snd->bkg_desc.map) return;
    const char *name = snd->bkg_desc.map->name;
    for (int i = 0; i < nt_bkg_map_line_count(name); i++) {
        int count = 0;
        const double *pts = nt_bkg_map_line_get(name, i, &count);
        HuxT_Path path = {};
        path.color = 7;
        for (int k = 0; k < count; k++) {
            HuxT_Point p;
            nt_unit_to_virtual(snd, pts[2 * k], pts[2 * k + 1], &p);
            Hux_Path_Point_Append(&path, p.x, p.y);
        }
        Huxrel_Draw_Longpath(&path, 3, org);
        // Each line builds a fresh path, so its points are released before the next round.
        Hux_Path_Points_Dealloc(&path);
    }
}
