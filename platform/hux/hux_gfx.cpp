/*
** Geometry, hit tests, long paths, sensitive areas and drawing into the
** display lists of the windows, with exclusive-or semantics: the list
** always holds what a real screen would show.
*/
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "hux_internal.h"

using hux::driver::Figure;

/* ------------------------------------------------------------------------
** Rectangles and boxes
*/
void rect_to_bbox(const HuxT_Rect *rect, HuxT_Bbox *box) {
    if (!rect || !box) return;
    *box = {rect->x, rect->y, rect->x + rect->width, rect->y + rect->height};
}

// The corners are int and the result fields short, so coordinates or sizes beyond the short range
// are cut by the casts.
void bbox_to_rect(const HuxT_Bbox *box, HuxT_Rect *rect) {
    if (!rect || !box) return;
    *rect = {(short)box->x1, (short)box->y1, (short)(box->x2 - box->x1),
             (short)(box->y2 - box->y1)};
}

// All four edges count as inside. A box from 0 to 10 accepts x = 0 and x = 10, so a rectangle of
// width 10 covers eleven columns here.
int in_bbox(const HuxT_Point *p, const HuxT_Bbox *b) {
    if (!p || !b) return 0;
    return p->x >= b->x1 && p->x <= b->x2 && p->y >= b->y1 && p->y <= b->y2;
}

int Hux_Box_Included(const HuxT_Bbox *box, const HuxT_Bbox *outer) {
    if (!box || !outer) return 0;
    return box->x1 >= outer->x1 && box->x2 <= outer->x2 && box->y1 >= outer->y1 &&
           box->y2 <= outer->y2;
}

// Boxes that merely share an edge or a corner intersect, in line with the inclusive edges of
// in_bbox.
int bbox_intersect(const HuxT_Bbox *a, const HuxT_Bbox *b) {
    if (!a || !b) return 0;
    return a->x1 <= b->x2 && b->x1 <= a->x2 && a->y1 <= b->y2 && b->y1 <= a->y2;
}
int Hux_Box_Hit_Test(const HuxT_Bbox *box, const HuxT_Point *point) { return in_bbox(point, box); }

// The frame is the band between a box grown by the tolerance and one shrunk by a pixel more than
// it. With a tolerance of 3 and a left edge at 10, columns 7 to 13 hit and 14 is the first
// interior one.
int Hux_Box_Frame_Hit_Test(const HuxT_Bbox *b, const HuxT_Point *p) {
    if (!b || !p) return 0;
    const int t = HUXC_HIT_TOLERANCE;
    HuxT_Bbox outer = {b->x1 - t, b->y1 - t, b->x2 + t, b->y2 + t};
    HuxT_Bbox inner = {b->x1 + t + 1, b->y1 + t + 1, b->x2 - t - 1, b->y2 - t - 1};
    if (!in_bbox(p, &outer)) return 0;
    // The box is too small to have an interior outside the band, so any point within the outer box
    // is on the frame.
    if (inner.x1 > inner.x2 || inner.y1 > inner.y2) return 1;
    return !in_bbox(p, &inner);
}

/* Position of the point relative to the inscribed ellipse: the point's
** distance from the centre over the ellipse's radius along the same ray
** (1 on the outline), and that radius in pixels. */
static double hux_ellipse_ratio(const HuxT_Bbox *b, const HuxT_Point *p, double *ray_radius) {
    double cx = (b->x1 + b->x2) / 2.0, cy = (b->y1 + b->y2) / 2.0;
    double a = (b->x2 - b->x1) / 2.0, c = (b->y2 - b->y1) / 2.0;
    double dx = p->x - cx, dy = p->y - cy;
    double d = std::sqrt(dx * dx + dy * dy);
    // A flat box has no ellipse. The centre gives ratio 0 and any other point a huge one, so the
    // filled test accepts just the centre; the zero radius makes the frame test refuse both.
    if (a <= 0 || c <= 0) {
        *ray_radius = 0;
        return d == 0 ? 0 : 1e9;
    }
    // At the centre there is no ray to follow, and d / k below would be 0 / 0. The smaller half
    // axis stands in, as the shortest way to the outline.
    if (d == 0) {
        *ray_radius = a < c ? a : c;
        return 0;
    }
    // With half axes 10 and 5, a point 10 pixels straight above the centre gives k = 2 and a ray
    // radius of 10 / 2 = 5.
    double k = std::sqrt((dx * dx) / (a * a) + (dy * dy) / (c * c)); /* d / r */
    *ray_radius = d / k;
    return k;
}

int Hux_Ellipse_Hit_Test(const HuxT_Bbox *b, const HuxT_Point *p) {
    if (!b || !p) return 0;
    double r;
    return hux_ellipse_ratio(b, p, &r) <= 1.0;
}

int Hux_Ellipse_Frame_Hit_Test(const HuxT_Bbox *b, const HuxT_Point *p) {
    if (!b || !p) return 0;
    double r;
    double k = hux_ellipse_ratio(b, p, &r);
    if (r <= 0) return 0;
    // k * r is the point's distance from the centre, so the difference is measured along the ray,
    // not at right angles to the outline.
    return std::fabs(k * r - r) <= HUXC_HIT_TOLERANCE;
}

/* ------------------------------------------------------------------------
** Long paths
*/
int Hux_Path_Point_Count(const HuxT_Path *path) {
    return path && path->points ? path->points->count : 0;
}

// The pointer is the list's own item: writing through it moves the path's point, which the shift,
// align and project functions rely on.
HuxT_Point *Hux_Path_Point_N(const HuxT_Path *path, int n) {
    if (!path || !path->points) return nullptr;
    return (HuxT_Point *)Kel_Ll_Position_N(path->points, n);
}

// Returns 1 on success and -1 on failure. The point list is created with the first point, so a
// path may start with a null list.
int Hux_Path_Point_Append(HuxT_Path *path, int x, int y) {
    if (!path) return -1;
    if (!path->points && !(path->points = Kel_Ll_Create())) return -1;
    auto *p = (HuxT_Point *)Kel_Alloc_Memory(sizeof(HuxT_Point));
    if (!p) return -1;
    p->x = (short)x;
    p->y = (short)y;
    // A point the list did not take still belongs to this function and would leak if not freed
    // here.
    if (Kel_Ll_Append_Tail(path->points, p) < 0) {
        Kel_Free_Memory(p);
        return -1;
    }
    return 1;
}

// Each point is a separate allocation and goes before the list that leads to it. The path itself
// stays with the caller, and the null list makes it an empty path that can be appended to again.
void Hux_Path_Points_Dealloc(HuxT_Path *path) {
    if (!path || !path->points) return;
    for (int i = 0; i < path->points->count; i++)
        Kel_Free_Memory(Kel_Ll_Position_N(path->points, i));
    Kel_Ll_Destroy(path->points);
    path->points = nullptr;
}

// Distance to the segment, not to the endless line through it. For a = (0,0), b = (10,0), p =
// (13,4) the projection t = 1.3 is held to 1, so the distance is taken to b: 5.
static double hux_seg_distance(const HuxT_Point &a, const HuxT_Point &b, const HuxT_Point &p) {
    double vx = b.x - a.x, vy = b.y - a.y, wx = p.x - a.x, wy = p.y - a.y;
    double len2 = vx * vx + vy * vy;
    // Coinciding ends have no direction; t = 0 measures to the point itself and avoids a division
    // by zero.
    double t = len2 > 0 ? (wx * vx + wy * vy) / len2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    double dx = a.x + t * vx - p.x, dy = a.y + t * vy - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Reports the first segment within the tolerance, which need not be the nearest one. On a miss
// segment is -1, set before any early return.
int Hux_Path_Hit(const HuxT_Path *path, const HuxT_Point *point, int *segment) {
    if (segment) *segment = -1;
    int n = Hux_Path_Point_Count(path);
    if (!point || n == 0) return 0;
    // The loop below needs two points, so a lone point is tested as a segment of no length and
    // reported as segment 0.
    if (n == 1) {
        if (hux_seg_distance(*Hux_Path_Point_N(path, 0), *Hux_Path_Point_N(path, 0), *point) >
            HUXC_HIT_TOLERANCE)
            return 0;
        if (segment) *segment = 0;
        return 1;
    }
    for (int i = 0; i + 1 < n; i++)
        if (hux_seg_distance(*Hux_Path_Point_N(path, i), *Hux_Path_Point_N(path, i + 1), *point) <=
            HUXC_HIT_TOLERANCE) {
            if (segment) *segment = i;
            return 1;
        }
    return 0;
}

// An empty or null path gives the box 0,0,0,0, which looks the same as that of a single point at
// the origin. The first point seeds the box, so the zeros do not widen it.
void Hux_Defpath_Bbox(const HuxT_Path *path, HuxT_Bbox *box) {
    if (!box) return;
    *box = {0, 0, 0, 0};
    int n = Hux_Path_Point_Count(path);
    for (int i = 0; i < n; i++) {
        HuxT_Point *p = Hux_Path_Point_N(path, i);
        if (i == 0) {
            *box = {p->x, p->y, p->x, p->y};
            continue;
        }
        if (p->x < box->x1) box->x1 = p->x;
        if (p->x > box->x2) box->x2 = p->x;
        if (p->y < box->y1) box->y1 = p->y;
        if (p->y > box->y2) box->y2 = p->y;
    }
}

void Hux_Shift_Longpath(HuxT_Path *path, int dx, int dy) {
    int n = Hux_Path_Point_Count(path);
    for (int i = 0; i < n; i++) {
        HuxT_Point *p = Hux_Path_Point_N(path, i);
        p->x = (short)(p->x + dx);
        p->y = (short)(p->y + dy);
    }
}

// Moves just the two ends. In a path of one point both names refer to the same item, so it
// receives both shifts.
void Hux_Shift_Longpath_Extrems(HuxT_Path *path, int dx1, int dy1, int dx2, int dy2) {
    int n = Hux_Path_Point_Count(path);
    if (n == 0) return;
    HuxT_Point *first = Hux_Path_Point_N(path, 0), *last = Hux_Path_Point_N(path, n - 1);
    first->x = (short)(first->x + dx1);
    first->y = (short)(first->y + dy1);
    last->x = (short)(last->x + dx2);
    last->y = (short)(last->y + dy2);
}

// Rounds to the nearest multiple of the grid, halves away from zero: with grid 10, 14 gives 10, 15
// gives 20 and -15 gives -20. Integer division truncates towards zero, so negatives are mirrored
// to round like positives.
static short grid_round(int v, int grid) {
    int r = v >= 0 ? (v + grid / 2) / grid : -((-v + grid / 2) / grid);
    return (short)(r * grid);
}

void Hux_Longpath_Align(HuxT_Path *path, int grid) {
    // A grid of 0 would divide by zero in grid_round; such a path is left as it is.
    if (grid < 1) return;
    int n = Hux_Path_Point_Count(path);
    for (int i = 0; i < n; i++) {
        HuxT_Point *p = Hux_Path_Point_N(path, i);
        p->x = grid_round(p->x, grid);
        p->y = grid_round(p->y, grid);
    }
}

// Finds the point halfway along the path's length, not the middle of its box. For (0,0), (10,0),
// (10,20) the length is 30: the first segment uses up 10 of the 15, and 5 of the next 20 gives
// (10,5).
void Huxrel_Longpath_Center_Get(const HuxT_Path *path, HuxT_Point *point) {
    if (!point) return;
    *point = {0, 0};
    int n = Hux_Path_Point_Count(path);
    if (n == 0) return;
    *point = *Hux_Path_Point_N(path, 0);
    double total = 0;
    for (int i = 0; i + 1 < n; i++)
        total += std::hypot(Hux_Path_Point_N(path, i + 1)->x - Hux_Path_Point_N(path, i)->x,
                            Hux_Path_Point_N(path, i + 1)->y - Hux_Path_Point_N(path, i)->y);
    double half = total / 2;
    for (int i = 0; i + 1 < n; i++) {
        HuxT_Point a = *Hux_Path_Point_N(path, i), b = *Hux_Path_Point_N(path, i + 1);
        double len = std::hypot(b.x - a.x, b.y - a.y);
        // The test on len keeps a path of coinciding points from computing 0 / 0; such a path
        // falls through to its last point.
        if (len >= half && len > 0) {
            double t = half / len;
            point->x = (short)std::lround(a.x + t * (b.x - a.x));
            point->y = (short)std::lround(a.y + t * (b.y - a.y));
            return;
        }
        half -= len;
    }
    *point = *Hux_Path_Point_N(path, n - 1);
}

// Puts the two ints side by side in memory and reads them as one double, a change of type and not
// of value. word1 takes the lower address, so which half it is depends on the machine's byte
// order. memcpy does this without breaking the aliasing rules.
double Hux_Display_Words_To_Width(int word1, int word2) {
    int words[2] = {word1, word2};
    double d;
    static_assert(sizeof d == sizeof words, "two words make one double");
    std::memcpy(&d, words, sizeof d);
    return d;
}

/* ------------------------------------------------------------------------
** Display lists
*/
/* ------------------------------------------------------------------------
** The display list
*/
uint64_t Hux_Display_List::key(const Figure &f) {
    /* Word-wise: each field is mixed in as one 64-bit word (texts 8 bytes
    ** at a time), so a figure of a few points costs a few multiplies. */
    uint64_t h = 0x9e3779b97f4a7c15ull;
    // The result depends on the order of the words as well as their values, so the same points in
    // another order give another key in general.
    auto mix = [&h](uint64_t w) {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    };
    auto bytes = [&mix](const void *p, size_t n) {
        const char *c = static_cast<const char *>(p);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, c + i, 8);
            mix(w);
        }
        // At most seven bytes are left over, and the rest of the word stays zero. Mixing in the
        // length tells a short text from the same text followed by zero bytes, and marks where the
        // kind ends and the text begins.
        uint64_t tail = 0;
        std::memcpy(&tail, c + i, n - i);
        mix(tail ^ (static_cast<uint64_t>(n) << 56));
    };
    bytes(f.kind.data(), f.kind.size());
    bytes(f.text.data(), f.text.size());
    mix(static_cast<uint32_t>(f.color) | static_cast<uint64_t>(static_cast<uint32_t>(f.radius))
                                             << 32);
    mix(static_cast<uint32_t>(f.style) | static_cast<uint64_t>(static_cast<uint32_t>(f.head_arrow))
                                             << 32);
    mix(static_cast<uint32_t>(f.tail_arrow) |
        static_cast<uint64_t>(static_cast<uint32_t>(f.selected)) << 32);
    // The width goes in as its bit pattern, matching the memcmp in same(): two figures that
    // compare equal there must get the same key here.
    uint64_t width;
    std::memcpy(&width, &f.width, sizeof width);
    mix(width);
    mix(f.clipped ? 1 : 0);
    if (f.clipped) bytes(&f.clip, sizeof f.clip);
    // The casts to unsigned 16 bits stop a negative x from spreading its sign bits over y.
    for (const HuxT_Point &pt : f.points)
        mix(static_cast<uint16_t>(pt.x) | static_cast<uint64_t>(static_cast<uint16_t>(pt.y)) << 16);
    return h ^ (h >> 29);
}

// Keys and tags can collide, so this comparison has the last word. A field mixed into key() must
// be compared here too; otherwise figures that count as the same could sit under different tags
// and not be found. The clip box matters just when both figures are clipped.
bool Hux_Display_List::same(const Figure &a, const Figure &b) {
    if (a.kind != b.kind || a.text != b.text || a.color != b.color || a.radius != b.radius ||
        a.style != b.style || a.head_arrow != b.head_arrow || a.tail_arrow != b.tail_arrow ||
        a.selected != b.selected || std::memcmp(&a.width, &b.width, sizeof a.width) != 0 ||
        a.clipped != b.clipped ||
        (a.clipped && std::memcmp(&a.clip, &b.clip, sizeof a.clip) != 0) ||
        a.points.size() != b.points.size())
        return false;
    for (size_t i = 0; i < a.points.size(); i++)
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) return false;
    return true;
}

// The table becomes empty too, so a look-up must check for that before it calls probe(); the next
// append builds a new one.
void Hux_Display_List::clear() {
    slots_.clear();
    tags_.clear();
    prev_.clear();
    table_.clear();
    used_ = 0;
    holes_ = 0;
}

// Gives the entry holding the tag, or the free entry where it belongs. The table must not be
// empty, and its size must be a power of two for the mask to work: with 64 entries, tag 130 starts
// at 2. The loop ends because append() keeps at least half of the entries free.
size_t Hux_Display_List::probe(uint32_t t) const {
    size_t mask = table_.size() - 1;
    size_t i = t & mask;
    while (table_[i].slot != kNone && table_[i].tag != t) i = (i + 1) & mask;
    return i;
}

void Hux_Display_List::erase_at(size_t i) {
    /* Linear probing without tombstones: move back every later entry of
    ** the run whose home position does not lie between the hole and it. */
    size_t mask = table_.size() - 1;
    size_t j = i;
    for (;;) {
        j = (j + 1) & mask;
        if (table_[j].slot == kNone) break;
        size_t home = table_[j].tag & mask;
        // Both cases ask whether the home lies after the hole and up to j, going round the end of
        // the table. With the hole at 2, an entry at 4 stays if its home is 3 but moves if it is
        // 1. With the hole at 62, an entry at 1 with home 63 stays.
        bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays) continue;
        table_[i] = table_[j];
        // The place just vacated is the new hole; the scan goes on until a free entry ends the
        // run.
        i = j;
    }
    table_[i].slot = kNone;
    used_--;
}

// Home positions depend on the table size, so each entry is placed anew. A tag has one entry at
// most, hence probe() lands on a free place. Slots and chains are not touched.
void Hux_Display_List::grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.empty() ? 64 : old.size() * 2, Entry{0, kNone});
    for (const Entry &e : old)
        if (e.slot != kNone) table_[probe(e.tag)] = e;
}

// The table entry names the newest slot of a tag, and prev_ leads from there to older ones. The
// slot s must be live and in the chain of t, or the walk below would run off its end.
void Hux_Display_List::unlink(uint32_t t, uint32_t s) {
    size_t i = probe(t);
    assert(table_[i].slot != kNone);
    if (table_[i].slot == s) {
        // The newest slot hands its place to the one before it; if it was the last of its tag, the
        // table entry goes as well.
        if (prev_[s] == kNone) erase_at(i);
        else table_[i].slot = prev_[s];
    } else {
        uint32_t later = table_[i].slot;
        while (prev_[later] != s) later = prev_[later];
        prev_[later] = prev_[s];
    }
    // The slot stays as a hole, so the numbers held in the table and the chains remain right and
    // the drawing order is kept.
    slots_[s].reset();
    holes_++;
}

// Returns whether a figure was taken off, which is what makes drawing by exclusive or a toggle.
// Different figures can share a tag, so the chain is walked until same() agrees.
bool Hux_Display_List::remove_latest(const Figure &f, uint64_t k) {
    if (table_.empty()) return false;
    uint32_t t = tag_of(k);
    size_t i = probe(t);
    /* The latest of the tag that is this figure (nearly always the first). */
    uint32_t s = table_[i].slot;
    while (s != kNone && !same(*slots_[s], f)) s = prev_[s];
    if (s == kNone) return false;
    unlink(t, s);
    // Waiting until holes are the majority spreads the cost of compacting over many removals. With
    // 65 holes, a list of 129 slots is compacted and one of 130 is not.
    if (holes_ > 64 && holes_ * 2 > slots_.size()) compact();
    return true;
}

void Hux_Display_List::append(Figure f, uint64_t k) {
    // Growing comes before probe(), since it moves the entries and would make the position stale.
    // A table of 64 takes 32 tags; the 33rd doubles it. An empty table grows here too.
    if ((used_ + 1) * 2 > table_.size()) grow();
    auto s = static_cast<uint32_t>(slots_.size());
    uint32_t t = tag_of(k);
    size_t i = probe(t);
    if (table_[i].slot == kNone) {
        table_[i] = Entry{t, s};
        used_++;
        prev_.push_back(kNone);
    } else {
        // The new slot becomes the head of its tag's chain and points back to the former head, so
        // the latest figure is found first.
        prev_.push_back(table_[i].slot);
        table_[i].slot = s;
    }
    // slots_, tags_ and prev_ share one numbering and must grow together; s is the index of the
    // new figure in all three.
    tags_.push_back(t);
    slots_.emplace_back(std::move(f));
}

// Takes off the figures whose points all lie in the box, edges included. The points alone decide,
// and a figure without points stays.
void Hux_Display_List::cover(const HuxT_Bbox &box) {
    for (size_t i = 0; i < slots_.size(); i++) {
        if (!slots_[i]) continue;
        const Figure &f = *slots_[i];
        bool inside = !f.points.empty();
        for (const HuxT_Point &pt : f.points) inside = inside && in_bbox(&pt, &box);
        if (inside) unlink(tags_[i], static_cast<uint32_t>(i));
    }
    // Compacting renumbers the slots, so it has to wait until the loop over them is done.
    if (holes_ > 64 && holes_ * 2 > slots_.size()) compact();
}

// Copies the live figures, oldest first, which is the order of drawing. The caller can change the
// list while walking the copy.
std::vector<Figure> Hux_Display_List::figures() const {
    std::vector<Figure> out;
    out.reserve(size());
    for (const auto &slot : slots_)
        if (slot) out.push_back(*slot);
    return out;
}

void Hux_Display_List::compact() {
    /* Slots move down over the holes; the chains and the table follow
    ** through the old-to-new numbering, the figures' tags stay as stored. */
    std::vector<uint32_t> moved(slots_.size(), kNone);
    uint32_t kept = 0;
    for (size_t i = 0; i < slots_.size(); i++) {
        if (!slots_[i]) continue;
        moved[i] = kept;
        // A slot not preceded by a hole keeps its number, and moving it onto itself is avoided.
        if (kept != i) {
            slots_[kept] = std::move(slots_[i]);
            tags_[kept] = tags_[i];
            prev_[kept] = prev_[i];
        }
        kept++;
    }
    slots_.resize(kept);
    tags_.resize(kept);
    prev_.resize(kept);
    // unlink() has already taken removed slots out of the chains, so each link still set names a
    // live slot and has a new number in moved.
    for (uint32_t &p : prev_)
        if (p != kNone) p = moved[p];
    for (Entry &e : table_)
        if (e.slot != kNone) e.slot = moved[e.slot];
    holes_ = 0;
}

/* Exclusive or takes off the latest identical figure or adds it; any other
** pixel operation paints over an identical figure (it stays once, on top). */
void hux_figure_draw(Figure f, int pixop) {
    Hux_Window &win = hux_win();
    const HuxT_Rect &clip = win.clip;
    // A clip without width or height means no clipping. The clip box becomes part of the figure's
    // identity: exclusive or takes a figure off only if it is drawn again under the same clip.
    if (clip.width > 0 && clip.height > 0) {
        f.clipped = true;
        rect_to_bbox(&clip, &f.clip);
        /* Wholly outside the clip it leaves no mark (the box of its points,
        ** an icon's or circle's extent around them). */
        if (!f.points.empty()) {
            // Icons carry their width in radius and their height in style. An icon 40 wide centred
            // at x = 100 reaches to 120, so a clip starting at 121 drops it.
            int gx = f.kind == "icon"                             ? f.radius / 2
                     : f.kind.find("circle") != std::string::npos ? f.radius
                                                                  : 0;
            int gy = f.kind == "icon" ? f.style / 2 : gx;
            int x1 = f.points[0].x, x2 = x1, y1 = f.points[0].y, y2 = y1;
            for (const HuxT_Point &pt : f.points) {
                x1 = std::min<int>(x1, pt.x), x2 = std::max<int>(x2, pt.x);
                y1 = std::min<int>(y1, pt.y), y2 = std::max<int>(y2, pt.y);
            }
            if (x2 + gx < f.clip.x1 || x1 - gx > f.clip.x2 || y2 + gy < f.clip.y1 ||
                y1 - gy > f.clip.y2)
                return;
        }
    }
    Hux_Display_List &list = win.figures;
    uint64_t k = Hux_Display_List::key(f); /* once for the look-up and the entry */
    // The order of the two conditions matters: the removal runs for every pixel operation, and
    // just exclusive or stops after it. For the others the old copy is gone and the append puts
    // the figure on top.
    if (list.remove_latest(f, k) && pixop == QELC_PIXOP_XOR) return;
    list.append(std::move(f), k);
}

// Gives the numbers that key() and same() read a defined start, so a drawing function need only
// set those its kind uses.
Figure hux_fig(const char *kind, int color) {
    Figure f;
    f.kind = kind;
    f.color = color;
    f.radius = 0;
    f.style = 0;
    f.head_arrow = f.tail_arrow = f.selected = 0;
    f.width = 0;
    return f;
}

// Turns a position relative to org into window coordinates; a null org means no offset. The sum is
// cut to short.
static HuxT_Point hux_at(int x, int y, const HuxT_Point *org) {
    return {(short)(x + (org ? org->x : 0)), (short)(y + (org ? org->y : 0))};
}

// A driver that supplies pixop_set is left to record the operation itself; otherwise the global is
// set directly. The box and circle helpers read that global when they draw.
void Hux_Pixop_Set(int pixop) {
    if (QelS_Device_Procs && QelS_Device_Procs->pixop_set) QelS_Device_Procs->pixop_set(pixop);
    else QelS_Pixop = pixop;
}

static void hux_box_figure(const char *kind, const HuxT_Bbox *b, int color, const HuxT_Point *org) {
    if (!b) return;
    Figure f = hux_fig(kind, color);
    f.points = {hux_at(b->x1, b->y1, org), hux_at(b->x2, b->y2, org)};
    hux_figure_draw(std::move(f), QelS_Pixop);
}

void Hux_Draw_Rect(const HuxT_Rect *rect, int mode) {
    if (!rect) return;
    HuxT_Bbox b;
    rect_to_bbox(rect, &b);
    Figure f = hux_fig("box", Hux_Color_Tool_Fg_Get());
    f.points = {hux_at(b.x1, b.y1, nullptr), hux_at(b.x2, b.y2, nullptr)};
    // Mode 12 is turned into exclusive or; any other value is passed on as the pixel operation.
    // The current setting in QelS_Pixop plays no part here.
    hux_figure_draw(f, mode == 12 ? QELC_PIXOP_XOR : mode);
}

void Huxrel_Draw_Box(const HuxT_Bbox *box, int color, const HuxT_Point *org) {
    hux_box_figure("box", box, color, org);
}
void Huxrel_Fill_Box(const HuxT_Bbox *box, int color, const HuxT_Point *org) {
    hux_box_figure("fill_box", box, color, org);
}
void Huxrel_Draw_Ellipse(const HuxT_Rect *rect, int color, const HuxT_Point *org) {
    if (!rect) return;
    HuxT_Bbox b;
    rect_to_bbox(rect, &b);
    hux_box_figure("ellipse", &b, color, org);
}
void Huxrel_Fill_Ellipse(const HuxT_Rect *rect, int color, const HuxT_Point *org) {
    if (!rect) return;
    HuxT_Bbox b;
    rect_to_bbox(rect, &b);
    hux_box_figure("fill_ellipse", &b, color, org);
}

static void hux_circle_figure(const char *kind, const HuxT_Point *c, int radius, int color,
                              const HuxT_Point *org) {
    if (!c) return;
    Figure f = hux_fig(kind, color);
    f.points = {hux_at(c->x, c->y, org)};
    f.radius = radius;
    hux_figure_draw(std::move(f), QelS_Pixop);
}

void Huxrel_Draw_Circle(const HuxT_Point *center, int radius, int color, const HuxT_Point *org) {
    hux_circle_figure("circle", center, radius, color, org);
}
void Huxrel_Fill_Circle(const HuxT_Point *center, int radius, int color, const HuxT_Point *org) {
    hux_circle_figure("fill_circle", center, radius, color, org);
}

// The pixel operation comes from the caller, not from QelS_Pixop. A path without points is still
// entered in the list, as there is nothing to test against the clip.
void Huxrel_Draw_Longpath(const HuxT_Path *path, int pixop, const HuxT_Point *org) {
    if (!path) return;
    Figure f = hux_fig("path", path->color);
    int n = Hux_Path_Point_Count(path);
    f.points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) {
        HuxT_Point *p = Hux_Path_Point_N(path, i);
        f.points.push_back(hux_at(p->x, p->y, org));
    }
    f.style = path->line_style;
    f.head_arrow = path->head_arrow;
    f.tail_arrow = path->tail_arrow;
    f.selected = path->selected;
    // A width of zero or less is drawn as 1, so such a path and one of width 1 are the same figure
    // to the list.
    f.width = path->width > 0 ? path->width : 1.0;
    hux_figure_draw(std::move(f), pixop);
}

void Hux_Draw_Longpath(const HuxT_Path *path, int pixop) {
    Huxrel_Draw_Longpath(path, pixop, nullptr);
}

// Flags, font and background do not reach the figure, so texts that differ in these alone are
// identical and cancel out under exclusive or. The justification travels in style.
void Huxrel_Text_Draw_Fontptr(const char *text, const HuxT_Point *anchor, int justification,
                              int flags, QelT_Font *font, int bg, int fg, int pixop,
                              const HuxT_Point *org) {
    (void)flags;
    (void)font;
    (void)bg;
    if (!anchor) return;
    Figure f = hux_fig("text", fg);
    f.points = {hux_at(anchor->x, anchor->y, org)};
    f.text = hux_str(text);
    f.style = justification;
    hux_figure_draw(std::move(f), pixop);
}

extern "C" int Hux_Mid_Color_Get(int color) {
    /* sky blue, light blue, light green, light yellow, pink, tan, light
    ** gray, gold */
    static const int kLight[8] = {23, 28, 29, 30, 16, 27, 9, 24};
    if (color >= 0 && color < QELC_COLOR_COUNT) return color;
    // Numbers outside the palette are folded onto the eight light colours. The remainder keeps the
    // sign of its operand, hence the negation: -3 gives index 3, which is colour 30.
    return kLight[color < 0 ? -(color % 8) : color % 8];
}
extern "C" int Hux_Mid_Light_Color_Get(int) { return 1; }
extern "C" int Hux_Mid_Dark_Color_Get(int) { return 0; }

void Huxrel_Rect_Mark_Draw(const HuxT_Rect *rect, const HuxT_Point *center, int mode, int color,
                           const HuxT_Point *org) {
    (void)center;
    if (!rect) return;
    HuxT_Bbox b;
    rect_to_bbox(rect, &b);
    Figure f = hux_fig("mark", color);
    f.points = {hux_at(b.x1, b.y1, org), hux_at(b.x2, b.y2, org)};
    // Mode 6 takes off a matching mark and does nothing if there is none, so repeating it does not
    // bring the mark back as a toggle would.
    if (mode == 6) hux_win().figures.remove_latest(f); /* off, never on */
    else hux_figure_draw(f, 3);
}

void Huxrel_Erase_Box(const HuxT_Bbox *box, const HuxT_Point *org) {
    if (!box) return;
    HuxT_Point a = hux_at(box->x1, box->y1, org), z = hux_at(box->x2, box->y2, org);
    // The loop walks a snapshot because remove_latest() changes the list, and may compact it, on
    // the way. Identical figures appear in the snapshot once each, so each of them is taken off.
    Hux_Display_List &list = hux_win().figures;
    for (const Figure &f : list.figures()) {
        bool inside = !f.points.empty();
        for (const HuxT_Point &p : f.points)
            inside = inside && p.x >= a.x && p.x <= z.x && p.y >= a.y && p.y <= z.y;
        if (inside) list.remove_latest(f);
    }
}

void Huxrel_Draw_Icon(const HuxT_Icon *icon, const HuxT_Point *center, int pixop,
                      const HuxT_Point *org) {
    if (!icon || !center) return;
    Figure f = hux_fig("icon", 0);
    f.points = {hux_at(center->x, center->y, org)};
    f.text = icon->name;
    // hux_figure_draw() also reads these two fields, as the icon's extent around its centre when
    // it tests against the clip.
    f.radius = icon->width; /* kept for the picture */
    f.style = icon->height;
    hux_figure_draw(std::move(f), pixop);
}

void Huxrel_Icon_Draw(const HuxT_Icon *icon, const HuxT_Point *center, int pixop,
                      const HuxT_Point *org) {
    Huxrel_Draw_Icon(icon, center, pixop, org);
}

void Huxrel_Icon_Mark_Draw(const HuxT_Icon *icon, const HuxT_Point *center, int pixop, int color,
                           int, const HuxT_Point *org) {
    if (!icon || !center) return;
    // The mark stands two pixels clear of the icon's half size. For a 32 by 32 icon at (100,100)
    // the half size becomes 18 and the mark runs from 82 to 118 both ways.
    const int hw = icon->width / 2 + 2, hh = icon->height / 2 + 2;
    Figure f = hux_fig("mark", color);
    f.points = {hux_at(center->x - hw, center->y - hh, org),
                hux_at(center->x + hw, center->y + hh, org)};
    hux_figure_draw(f, pixop);
}

void Huxrel_Text_Draw(const char *text, const HuxT_Point *anchor, int, int halign, int, int bg,
                      int fg, int pixop, const HuxT_Point *org) {
    static const int svg_anchor[3] = {1, 0, 2}; /* centre, left, right */
    // A halign outside 0 to 2 is treated as 0, centre, which also keeps the index within the
    // table.
    Huxrel_Text_Draw_Fontptr(text, anchor, svg_anchor[halign >= 0 && halign <= 2 ? halign : 0], 0,
                             nullptr, bg, fg, pixop, org);
}

// The base spacing is the font's descent and the line spacing the height of its character cell.
// Either result may be null if not wanted.
void Hux_String_Spacing(int font, int *base_spacing, int *line_spacing) {
    HuxT_Area cell;
    int descent = 0;
    Hux_Char_Area(font, &cell, &descent);
    if (base_spacing) *base_spacing = descent;
    if (line_spacing) *line_spacing = cell.height;
}

// Empties the list and lifts the clip of each window; the windows themselves stay.
void hux_figures_reset_all() {
    for (auto &[id, w] : hux_g().windows) {
        w->figures.clear();
        w->clip = HuxT_Rect{0, 0, 0, 0};
    }
}

void Hux_Clip_Rect_Get(HuxT_Rect *rect) {
    if (rect) *rect = hux_win().clip;
}

// A null rectangle lifts the clip, since hux_figure_draw() ignores one of zero size. Figures
// already in the list keep the clip they were drawn with.
void Hux_Clip_Rect_Set(const HuxT_Rect *rect) {
    hux_win().clip = rect ? *rect : HuxT_Rect{0, 0, 0, 0};
}

void Hux_Fill_Rect(const HuxT_Rect *rect, int color) {
    if (!rect) return;
    HuxT_Bbox b;
    rect_to_bbox(rect, &b);
    // A plain fill hides what lies under it, so those figures leave the list. This must come
    // before the box is drawn, as cover() would otherwise take the new box off too. Under
    // exclusive or nothing is hidden and the figures stay.
    if (QelS_Pixop != QELC_PIXOP_XOR) hux_win().figures.cover(b);
    hux_box_figure("fill_box", &b, color, nullptr);
}

/* ------------------------------------------------------------------------
** Sensitive areas
*/
HuxT_Sensarea *Hux_Sensarea_Active_Get(void) {
    Hux_Input &in = hux_g().input;
    return in.kind.empty() ? nullptr : &in.area;
}

void Hux_Bbox_List_Add(HuxT_Bbox_List *list, const HuxT_Bbox *box) {
    if (!list || !box) return;
    if (list->count == list->capacity) {
        // Capacity runs 8, 16, 32 and so on, so adding boxes one by one copies seldom. The old
        // array is freed after its boxes have been copied.
        int cap = list->capacity ? list->capacity * 2 : 8;
        auto *n = (HuxT_Bbox *)Kel_Alloc_Memory(sizeof(HuxT_Bbox) * cap);
        if (!n) return; /* the box is dropped: only the redraw bracket shrinks */
        if (list->count) std::memcpy(n, list->boxes, sizeof(HuxT_Bbox) * list->count);
        Kel_Free_Memory(list->boxes);
        list->boxes = n;
        list->capacity = cap;
    }
    list->boxes[list->count++] = *box;
}

// The capacity is reset along with the array, so the next add allocates afresh instead of writing
// through a null pointer. The list structure itself is not freed.
void Hux_Bbox_List_Clear(HuxT_Bbox_List *list) {
    if (!list) return;
    Kel_Free_Memory(list->boxes);
    list->boxes = nullptr;
    list->count = list->capacity = 0;
}

// Marking an area invalid is merely counted; setting it valid has no effect, and nothing is stored
// in the area.
void Hux_Sensarea_Srcdesc_Valid_Set(HuxT_Sensarea *area, int valid) {
    if (area && !valid) hux_g().counters.srcdesc_invalidations++;
}

// Hiding and showing are recorded as counters instead of changing any area. The last hidden box is
// kept as well; the list versions below add one per box but keep none.
void Hux_Sensarea_Overlap_Hide(const HuxT_Bbox *box) {
    if (!box) return;
    hux_g().counters.sensarea_hides++;
    hux_g().counters.sensarea_box = *box;
}
void Hux_Sensarea_Overlap_Show(const HuxT_Bbox *box) {
    if (box) hux_g().counters.sensarea_shows++;
}
void Hux_Sensarea_Overlap_Hide_Bboxes(const HuxT_Bbox_List *list) {
    if (list) hux_g().counters.sensarea_hides += list->count;
}
void Hux_Sensarea_Overlap_Show_Bboxes(const HuxT_Bbox_List *list) {
    if (list) hux_g().counters.sensarea_shows += list->count;
}
void Hux_Relocate_All_Areas(int dx, int dy, int flags) {
    (void)flags;
    (void)dx;
    (void)dy; /* areas are not kept headless; nothing moves */
}
void Hux_Close_All_Areas(int flags) {
    (void)flags;
    hux_input_end();
    // The pads are gathered first, so that the loop over the dialogs is not upset should
    // destroying one change that container.
    std::vector<HuxT_Dbox *> pads; /* editing pads close without their callbacks */
    for (HuxT_Dbox *d : hux_g().dialogs)
        if (d->kind == HUX_DBOX_PAD) pads.push_back(d);
    for (HuxT_Dbox *d : pads) Hux_Dbox_Destroy(d);
}

void Hux_Window_Bbox(HuxT_Bbox *box) {
    if (!box) return;
    // current_window must name an existing window: indexing the map with an unknown id would add
    // an empty entry, and w would be null.
    Hux_Window *w = hux_g().windows[hux_g().current_window].get();
    *box = {0, 0, (short)w->width, (short)w->height};
}

// Makes a deep copy with its own points, to be freed with Hux_Path_Points_Dealloc. Points already
// held by the target are not freed first, so it should come in without any, and it must not be the
// source itself.
int Hux_Defpath_Copy(const HuxT_Path *path, HuxT_Path *copy) {
    if (!path || !copy) return -1;
    *copy = *path;
    // Without this the copy would share the source's list, and the loop would append to the very
    // list it is counting.
    copy->points = nullptr;
    for (int i = 0; i < Hux_Path_Point_Count(path); i++) {
        const HuxT_Point *p = Hux_Path_Point_N(path, i);
        if (Hux_Path_Point_Append(copy, p->x, p->y) != 1) {
            Hux_Path_Points_Dealloc(copy);
            return -1;
        }
    }
    return 1;
}

void Hux_Defpath_Project(HuxT_Path *path, HuxT_Project_Proc proc, void *client, int, int,
                         int src_id, int dest_id, int) {
    int n = Hux_Path_Point_Count(path);
    if (!proc || n < 2) return;
    HuxT_Point *first = Hux_Path_Point_N(path, 0), *last = Hux_Path_Point_N(path, n - 1);
    // Each end goes to proc together with its neighbour. The result starts as the present
    // position, so an end stays put if proc writes nothing. In a path of two points the second
    // call already sees the first end moved.
    HuxT_Point moved = *first;
    proc(client, Hux_Path_Point_N(path, 1), first, &moved, src_id);
    *first = moved;
    moved = *last;
    proc(client, Hux_Path_Point_N(path, n - 2), last, &moved, dest_id);
    *last = moved;
}

// Pulls cur back to where the line from prev enters the icon's box. With a 20 by 20 icon at
// (100,100), prev (0,100) and cur (100,100), the left side at 90 gives t = 0.9 and the result
// (90,100). Without an icon or centre, or if the segment misses the box, the result is cur.
void Hux_Icon_Project(const HuxT_Point *prev, const HuxT_Point *cur, const HuxT_Point *center,
                      const HuxT_Icon *icon, HuxT_Point *new_pt) {
    if (!prev || !cur || !new_pt) return;
    *new_pt = *cur;
    if (!icon || !center) return;
    // The halving is done in integers before the conversion, so a width of 33 gives 16 and not
    // 16.5.
    const double hw = icon->width / 2, hh = icon->height / 2;
    const double x1 = center->x - hw, x2 = center->x + hw, y1 = center->y - hh, y2 = center->y + hh;
    const double px = prev->x, py = prev->y, dx = cur->x - px, dy = cur->y - py;
    // From inside the box there is no entry point, so the end collapses onto prev.
    if (px >= x1 && px <= x2 && py >= y1 && py <= y2) {
        *new_pt = *prev;
        return;
    }
    /* The segment's entry into the box (Liang-Barsky clipping). */
    double t0 = 0, t1 = 1;
    // Each pair p, q stands for one side (left, right, top, bottom); the segment is within that
    // side where p * t <= q.
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {px - x1, x2 - px, py - y1, y2 - py};
    for (int k = 0; k < 4; k++) {
        // The segment runs parallel to this side: a negative q puts all of it outside, otherwise
        // the side sets no limit and must be skipped to avoid dividing by zero.
        if (p[k] == 0) {
            if (q[k] < 0) return;
            continue;
        }
        double t = q[k] / p[k];
        // A negative p means the segment is crossing inwards, so the latest such t is the entry;
        // the others bound the exit. An entry after the exit is a miss, and new_pt keeps cur.
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return;
    }
    new_pt->x = (short)std::lround(px + t0 * dx);
    new_pt->y = (short)std::lround(py + t0 * dy);
}
