/*
** Scroll bars of dialogs and canvas parts, and their driver: a bar is a
** box with a thumb position that the user moves by dragging or stepping;
** the bar's procedure is then called with it.  Bars belong to whoever
** created them; the toolkit only keeps the list of those alive.
*/
#include <algorithm>
#include <vector>

#include "hux_internal.h"

// Keeps scroll bars as heap objects whose addresses sit in one shared list, from creation until
// destruction. Setters and getters work straight on a bar's fields, while hit testing, tracking
// and the driver's scroll first look the pointer up in that list. A movement reaches the owner in
// one way: the part is stored in the bar, then the bar's procedure is called and reads what it
// needs through the getters.
struct HuxT_Sbar {
    HuxT_Bbox box;
    HuxT_Bbox overlap;
    HuxT_Sbar_Proc proc;
    void *data;
    int options;
    int top, bottom, maximum;
    int part;
    unsigned char flag;
};

static std::vector<HuxT_Sbar *> &hux_sbars() {
    static std::vector<HuxT_Sbar *> bars;
    return bars;
}

// Compares addresses without reading through the pointer, so a bar already destroyed can be asked
// about.
static bool hux_sbar_alive(const HuxT_Sbar *s) {
    auto &v = hux_sbars();
    return s && std::find(v.begin(), v.end(), s) != v.end();
}

HuxT_Sbar *Hux_Dbox_Sbar_Create(const HuxT_Bbox *box, HuxT_Sbar_Proc proc, void *data,
                                int options) {
    // The braces zero the fields not set below, so a new bar starts at top 0, bottom 0, part 0.
    auto *s = new (std::nothrow) HuxT_Sbar{};
    if (!s) return nullptr;
    if (box) s->box = *box;
    s->proc = proc;
    s->data = data;
    s->options = options;
    s->maximum = 100;
    hux_sbars().push_back(s);
    return s;
}

void Hux_Dbox_Sbar_Destroy(HuxT_Sbar *sbar) {
    auto &v = hux_sbars();
    auto it = std::find(v.begin(), v.end(), sbar);
    // Null or a bar no longer listed ends here, so a second destroy does nothing.
    if (it == v.end()) return;
    v.erase(it);
    delete sbar;
}

void Hux_Dbox_Sbar_Bounds_Set(HuxT_Sbar *s, const HuxT_Bbox *box) {
    if (s && box) s->box = *box;
}
void Hux_Dbox_Sbar_Bounds_Get(HuxT_Sbar *s, HuxT_Bbox *box) {
    if (s && box) *box = s->box;
}
void Hux_Dbox_Sbar_Overlap_Area_Set(HuxT_Sbar *s, const HuxT_Bbox *box) {
    if (s && box) s->overlap = *box;
}
void Hux_Dbox_Sbar_Top_Set(HuxT_Sbar *s, int top) {
    if (s) s->top = top;
}
void Hux_Dbox_Sbar_Bottom_Set(HuxT_Sbar *s, int bottom) {
    if (s) s->bottom = bottom;
}
void Hux_Dbox_Sbar_Maximum_Set(HuxT_Sbar *s, int maximum) {
    if (s) s->maximum = maximum;
}
int Hux_Dbox_Sbar_Top_Get(HuxT_Sbar *s) { return s ? s->top : 0; }
int Hux_Dbox_Sbar_Bottom_Get(HuxT_Sbar *s) { return s ? s->bottom : 0; }
int Hux_Dbox_Sbar_Maximum_Get(HuxT_Sbar *s) { return s ? s->maximum : 0; }
void *Hux_Dbox_Sbar_Data_Get(HuxT_Sbar *s) { return s ? s->data : nullptr; }
int Hux_Dbox_Sbar_Part_Get(HuxT_Sbar *s) { return s ? s->part : -1; }
int Hux_Dbox_Sbar_Horizontal(HuxT_Sbar *s) {
    // A square box counts as vertical, since the width must exceed the height.
    return s && s->box.x2 - s->box.x1 > s->box.y2 - s->box.y1 ? 1 : 0;
}
unsigned char *Hux_Dbox_Sbar_Flag(HuxT_Sbar *s) { return s ? &s->flag : nullptr; }

void Hux_Dbox_Sbar_Draw(HuxT_Sbar *s, const HuxT_Point *org) {
    if (!s) return;
    Huxrel_Draw_Box(&s->box, 0, org);
    /* The thumb: a mark across the trough at the top's share of it. */
    double share = s->maximum > 0 ? std::clamp(double(s->top) / s->maximum, 0.0, 1.0) : 0.0;
    HuxT_Bbox thumb = s->box;
    if (Hux_Dbox_Sbar_Horizontal(s)) {
        // The 4 taken off is the thumb's own width, which keeps it inside the box: with x1 10, x2
        // 114, top 50 and maximum 200, x is 10 + 0.25 * 100 = 35.
        int x = s->box.x1 + static_cast<int>(share * (s->box.x2 - s->box.x1 - 4));
        thumb.x1 = static_cast<short>(x), thumb.x2 = static_cast<short>(x + 4);
    } else {
        int y = s->box.y1 + static_cast<int>(share * (s->box.y2 - s->box.y1 - 4));
        thumb.y1 = static_cast<short>(y), thumb.y2 = static_cast<short>(y + 4);
    }
    Huxrel_Fill_Box(&thumb, 0, org);
}

int Hux_Dbox_Sbar_Hit_Test(HuxT_Sbar *s, const HuxT_Point *point) {
    // 6 lies outside the range Track accepts, so passing a miss on to it has no effect.
    if (!hux_sbar_alive(s) || !point || !in_bbox(point, &s->box)) return 6;
    bool horizontal = Hux_Dbox_Sbar_Horizontal(s) == 1;
    int at = horizontal ? point->x : point->y;
    int from = horizontal ? s->box.x1 : s->box.y1, to = horizontal ? s->box.x2 : s->box.y2;
    // In a box from 0 to 100, 0 to 15 gives 1, 16 to 49 gives 2, 50 to 84 gives 4 and 85 up gives
    // 3.
    if (at < from + 16) return 1;
    if (at > to - 16) return 3;
    return at < (from + to) / 2 ? 2 : 4;
}

void Hux_Dbox_Sbar_Track(HuxT_Sbar *s, int part) {
    if (!hux_sbar_alive(s) || part < 0 || part > 4) return;
    s->part = part;
    // Comes last because the procedure may destroy the bar.
    if (s->proc) s->proc(s);
}

namespace hux::driver {

// Returns a copy, so bars created or destroyed while a caller walks it don't disturb the walk.
std::vector<HuxT_Sbar *> scroll_bars() { return hux_sbars(); }

bool scroll(HuxT_Sbar *sbar, int part, int top) {
    if (!hux_sbar_alive(sbar)) return false;
    sbar->part = part;
    // Only part 0 takes the given top; for other parts the position is left to the procedure.
    if (part == 0) sbar->top = sbar->bottom = top;
    if (sbar->proc) sbar->proc(sbar);
    return true;
}

} // namespace hux::driver

void Hux_Verify_Dbox_Sbar_Dump(const char *prefix, HuxT_Sbar *sbar, KelT_Textlist *out) {
    if (!sbar) return;
    std::string p = (prefix ? std::string(prefix) : std::string()) + ":";
    Hux_Verify_Append_Int(p.c_str(), "top", out, sbar->top);
    Hux_Verify_Append_Int(p.c_str(), "bottom", out, sbar->bottom);
    Hux_Verify_Append_Int(p.c_str(), "maximum", out, sbar->maximum);
    Hux_Verify_Append_Int(p.c_str(), "part", out, sbar->part);
}
