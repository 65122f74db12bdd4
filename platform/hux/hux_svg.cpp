/*
** This is the implementation of what an SVG picture of a display list adds
** to the figures themselves, so that the picture shows what the canvas
** shows: the toolkit's built-in icons as glyphs, arrowheads at the ends of
** paths that record them, a path that comes back to its start as a loop,
** colours that stay readable on the white page, and the extent of the
** figures for a picture framed to them.
*/
#include "hux_internal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace drv = hux::driver;

namespace {

/* ------------------------------------------------------------------------
** Glyphs of the built-in icons, drawn in a box of 32 x 32 centred on the
** icon's point and scaled to the icon's size.  The first name of a row
** that a name begins with gives its glyph (the states' variants, ".s"
** and "_gs", share theirs).  A glyph's body is filled white, so that what
** it stands over does not show through.
*/
struct Glyph {
    const char *name;
    const char *shapes; /* SVG elements, in the box from -16,-16 to 16,16 */
};

/* A subnet's outline, shared by the three kinds of subnet. */
#define SUBNET_OUTLINE                                                                             \
    "<rect x=\"-15\" y=\"-12\" width=\"30\" height=\"24\" rx=\"6\" stroke-dasharray=\"3 2\" fill=\"#ffffff\"/>"     \
    "<rect x=\"-9\" y=\"-7\" width=\"7\" height=\"5\"/><rect x=\"2\" y=\"-7\" width=\"7\" "        \
    "height=\"5\"/><path d=\"M-2,-4.5H2M-5.5,-2V3H5.5V-2\"/>"

const Glyph kGlyphs[] = {
    /* network nodes */
    {"router",
     "<circle r=\"13\" fill=\"#ffffff\"/><path d=\"M-9,0H9M0,-9V9M6,-3L9,0L6,3M-6,-3L-9,0L-6,3M-3,6L0,9L3,6M-3,"
     "-6L0,-9L3,-6\"/>"},
    {"host", "<rect x=\"-13\" y=\"-13\" width=\"26\" height=\"18\" rx=\"1\" fill=\"#ffffff\"/><rect x=\"-10\" "
             "y=\"-10\" width=\"20\" height=\"12\"/><path d=\"M0,5V10M-9,13H9L6,10H-6Z\"/>"},
    {"switch",
     "<rect x=\"-15\" y=\"-9\" width=\"30\" height=\"18\" rx=\"2\" fill=\"#ffffff\"/><path d=\"M-10,-3H10M6,-6L10,"
     "-3L6,0M10,3H-10M-6,0L-10,3L-6,6\"/>"},
    {"fixed_comm", "<rect x=\"-12\" y=\"-12\" width=\"24\" height=\"24\" rx=\"3\" fill=\"#ffffff\"/><circle "
                   "r=\"4\" fill=\"#303030\"/>"},
    {"mobile_comm", "<rect x=\"-14\" y=\"-9\" width=\"28\" height=\"13\" rx=\"3\" fill=\"#ffffff\"/><circle "
                    "cx=\"-7\" cy=\"8\" r=\"4\"/><circle cx=\"7\" cy=\"8\" r=\"4\"/>"},
    {"sat_comm", "<rect x=\"-4\" y=\"-6\" width=\"8\" height=\"8\" fill=\"#ffffff\"/><rect x=\"-15\" y=\"-5\" "
                 "width=\"9\" height=\"6\"/><rect x=\"6\" y=\"-5\" width=\"9\" height=\"6\"/><path "
                 "d=\"M-6,-2H-4M4,-2H6M0,2V9M-5,13Q0,7 5,13\"/>"},
    {"subnet (mobile)", SUBNET_OUTLINE "<circle cx=\"-8\" cy=\"14\" r=\"2\"/><circle cx=\"8\" "
                                       "cy=\"14\" r=\"2\"/>"},
    {"subnet (sat", SUBNET_OUTLINE "<path d=\"M10,-15L15,-10M8,-10L10,-12L13,-9L11,-7Z\"/>"},
    {"subnet", SUBNET_OUTLINE},
    /* node modules */
    {"processor", "<rect x=\"-11\" y=\"-11\" width=\"22\" height=\"22\" fill=\"#ffffff\"/><rect x=\"-5\" y=\"-5\" "
                  "width=\"10\" height=\"10\"/><path d=\"M-11,-6H-15M-11,0H-15M-11,6H-15M11,-6H15M11,"
                  "0H15M11,6H15\"/>"},
    {"queue", "<path d=\"M-15,-9H9V9H-15M-3,-9V9M3,-9V9\"/><circle cx=\"13\" r=\"3\"/>"},
    {"ideal_gen", "<circle cx=\"-4\" r=\"10\" fill=\"#ffffff\"/><path d=\"M-9,0Q-6.5,-5 -4,0T1,0M6,0H15M11,-4L15,"
                  "0L11,4\"/>"},
    {"clocked_gen", "<circle cx=\"-4\" r=\"10\" fill=\"#ffffff\"/><path d=\"M-4,-6V0H1M6,0H15M11,-4L15,0L11,4\"/>"},
    {"pt_tx", "<rect x=\"-15\" y=\"-8\" width=\"15\" height=\"16\" fill=\"#ffffff\"/><path d=\"M0,0H15M10,-5L15,"
              "0L10,5\"/>"},
    {"pt_rx", "<rect x=\"0\" y=\"-8\" width=\"15\" height=\"16\" fill=\"#ffffff\"/><path d=\"M-15,0H0M-5,-5L0,0L-5,"
              "5\"/>"},
    {"bu_tx", "<rect x=\"-15\" y=\"-8\" width=\"15\" height=\"16\" fill=\"#ffffff\"/><path d=\"M0,0H9V14M-15,14H15M6,"
              "-4L10,0L6,4\"/>"},
    {"bu_rx", "<rect x=\"0\" y=\"-8\" width=\"15\" height=\"16\" fill=\"#ffffff\"/><path d=\"M0,0H-9V14M-15,14H15M-4,"
              "-4L0,0L-4,4\"/>"},
    {"ra_tx", "<rect x=\"-15\" y=\"-8\" width=\"13\" height=\"16\" fill=\"#ffffff\"/><path d=\"M2,-7Q7,0 2,7M7,-11Q14,"
              "0 7,11M11,-14Q20,0 11,14\"/>"},
    {"ra_rx", "<rect x=\"2\" y=\"-8\" width=\"13\" height=\"16\" fill=\"#ffffff\"/><path d=\"M-2,-7Q-7,0 -2,7M-7,"
              "-11Q-14,0 -7,11M-11,-14Q-20,0 -11,14\"/>"},
    {"antenna", "<path d=\"M0,14V-4M-11,-14L0,-4L11,-14M-13,14H13M-6,14L0,6L6,14\"/>"},
    {"esys_module", "<rect x=\"-10\" y=\"-10\" width=\"20\" height=\"20\" fill=\"#ffffff\"/><path d=\"M-6,-10V-15M0,"
                    "-10V-15M6,-10V-15M-6,10V15M0,10V15M6,10V15M-10,0H-15M10,0H15\"/>"},
    /* process states: hollow unforced, filled forced */
    {"unforced_state", "<circle r=\"15\" fill=\"#ffffff\"/>"},
    {"forced_state", "<circle r=\"15\" fill=\"#b0b0b0\"/>"},
    /* filter elements */
    {"filter", "<path d=\"M-14,-12H14L3,1V13L-3,10V1Z\" fill=\"#ffffff\"/>"},
    /* probes */
    {"std_probe_node", "<circle cy=\"-6\" r=\"7\"/><path d=\"M0,1V15M-6,15H6\"/>"},
    {"std_probe_link", "<circle cy=\"-6\" r=\"7\"/><path d=\"M0,1V9M-15,9H15\"/>"},
    {"stat_anim_probe", "<rect x=\"-13\" y=\"-10\" width=\"26\" height=\"20\"/><path d=\"M-9,6L-3,"
                        "-1L2,3L9,-6\"/>"},
    {"anim_probe", "<rect x=\"-13\" y=\"-10\" width=\"26\" height=\"20\"/><path d=\"M-4,-5L6,0L-4,"
                   "5Z\"/>"},
    {"gs_probe", "<circle r=\"12\" fill=\"#ffffff\"/><ellipse rx=\"5\" ry=\"12\"/><path d=\"M-12,0H12\"/>"},
    {"cpl_probe", "<circle cx=\"-6\" r=\"7\"/><circle cx=\"6\" r=\"7\"/>"},
    {"sa_probe", "<rect x=\"-12\" y=\"-12\" width=\"24\" height=\"24\"/><path d=\"M-7,-4H7M-7,4H7\"/>"},
    {"probe_ca", "<circle r=\"12\" fill=\"#ffffff\"/><path d=\"M0,-8V0L6,4\"/>"},
};

#undef SUBNET_OUTLINE

const Glyph *glyph_of(const std::string &name) {
    for (const Glyph &g : kGlyphs)
        if (name.compare(0, std::strlen(g.name), g.name) == 0) return &g;
    return nullptr;
}

/* Whether one of the name's "_" fields after its first is the word. */
bool has_field(const std::string &name, const char *word) {
    const std::string w = std::string("_") + word;
    for (size_t at = name.find(w); at != std::string::npos; at = name.find(w, at + 1))
        if (at + w.size() == name.size() || name[at + w.size()] == '_') return true;
    return false;
}

/* The status colour an icon's name carries as one of those fields (the
** state icons of a tree's rows: "node_red", "link_green_check"), or null. */
const char *status_colour(const std::string &name) {
    static const struct {
        const char *word, *rgb;
    } kStatus[] = {{"red", "#d62728"}, {"yellow", "#e6b800"}, {"green", "#2ca02c"}};
    for (const auto &s : kStatus)
        if (has_field(name, s.word)) return s.rgb;
    return nullptr;
}

Hux_Svg_Num num(double v) { return {v}; }

/* The box an icon figure covers. */
HuxT_Bbox icon_box(const drv::Figure &f) {
    const int x = f.points[0].x, y = f.points[0].y, w = f.radius, h = f.style;
    return {static_cast<short>(x - w / 2), static_cast<short>(y - h / 2),
            static_cast<short>(x - w / 2 + w), static_cast<short>(y - h / 2 + h)};
}

struct Vec {
    double x, y;
};

/* Where the segment from `from` to `to` enters the box, or to itself when
** from lies inside the box or the segment misses it. */
Vec entry_into(Vec from, Vec to, const HuxT_Bbox &b) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    if (from.x >= b.x1 && from.x <= b.x2 && from.y >= b.y1 && from.y <= b.y2) return to;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {from.x - b.x1, b.x2 - from.x, from.y - b.y1, b.y2 - from.y};
    for (int k = 0; k < 4; k++) {
        if (p[k] == 0) {
            if (q[k] < 0) return to;
            continue;
        }
        double t = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return to;
    }
    return {from.x + t0 * dx, from.y + t0 * dy};
}

/* An arrowhead with its tip at tip, pointing away from from. */
void arrowhead(Hux_Svg_Out &o, Vec from, Vec tip, const std::string &colour, double width) {
    double dx = tip.x - from.x, dy = tip.y - from.y, len = std::hypot(dx, dy);
    if (len < 0.5) return;
    dx /= len;
    dy /= len;
    const double l = 8 + 2 * width, w = 3.5 + width; /* length and half width */
    Vec a{tip.x - dx * l - dy * w, tip.y - dy * l + dx * w};
    Vec b{tip.x - dx * l + dy * w, tip.y - dy * l - dx * w};
    o << "<polygon class=\"arrow\" points=\"" << num(tip.x) << "," << num(tip.y) << " "
      << num(a.x) << "," << num(a.y) << " " << num(b.x) << "," << num(b.y) << "\" fill=\""
      << colour << "\"/>\n";
}

} /* namespace */

/* ------------------------------------------------------------------------
** The picture's text
*/
namespace {

template <typename T> void put_integer(std::string &text, T v) {
    char buf[24];
    text.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

/* As "%g" writes it: six significant digits. */
void put_double(std::string &text, double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    text.append(buf, r.ptr);
}

} // namespace

Hux_Svg_Out &Hux_Svg_Out::operator<<(int v) {
    put_integer(text, v);
    return *this;
}
Hux_Svg_Out &Hux_Svg_Out::operator<<(unsigned v) {
    put_integer(text, v);
    return *this;
}
Hux_Svg_Out &Hux_Svg_Out::operator<<(long v) {
    put_integer(text, v);
    return *this;
}
Hux_Svg_Out &Hux_Svg_Out::operator<<(double v) {
    put_double(text, v);
    return *this;
}
Hux_Svg_Out &operator<<(Hux_Svg_Out &o, Hux_Svg_Num n) {
    put_double(o.text, std::round(n.v * 100) / 100);
    return o;
}

std::string hux_svg_colour(int color, bool on_white) {
    std::string rgb = Qel_Color_Rgb_Text(color);
    unsigned v = static_cast<unsigned>(std::strtoul(rgb.c_str() + 1, nullptr, 16));
    double r = (v >> 16 & 0xff) / 255.0, g = (v >> 8 & 0xff) / 255.0, b = (v & 0xff) / 255.0;
    double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    /* A light colour other than white itself (yellow, cyan, the light
    ** shades) is drawn darker, so that lines and texts read on the page;
    ** white stays, as the colour that paints the canvas over. */
    if (!on_white || luminance <= 0.72 || v == 0xffffff) return rgb;
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", unsigned(r * 255 * 0.6),
                  unsigned(g * 255 * 0.6), unsigned(b * 255 * 0.6));
    return out;
}

bool hux_svg_icon_shown(const std::string &name) {
    return glyph_of(name) || status_colour(name);
}

void hux_svg_icon(Hux_Svg_Out &o, const drv::Figure &f) {
    const int x = f.points[0].x, y = f.points[0].y, w = f.radius, h = f.style;
    if (const char *rgb = status_colour(f.text); rgb && w > 0 && h > 0) {
        /* A state icon: a swatch of its colour, ticked when it says "check". */
        o << "<g class=\"icon\" transform=\"translate(" << x << " " << y << ") scale("
          << num(w / 16.0) << " " << num(h / 16.0) << ")\"><title>" << hux_xml_escape(f.text)
          << "</title><rect x=\"-7\" y=\"-7\" width=\"14\" height=\"14\" rx=\"3\" fill=\"" << rgb
          << "\" stroke=\"#303030\"/>";
        if (has_field(f.text, "check"))
            o << "<path d=\"M-4,0L-1,3L4,-3\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"2\"/>";
        o << "</g>\n";
        return;
    }
    const Glyph *g = glyph_of(f.text);
    if (!g || w <= 0 || h <= 0) { /* an icon the toolkit has no picture of: its box and name */
        o << "<rect class=\"icon\" x=\"" << x - w / 2 << "\" y=\"" << y - h / 2 << "\" width=\"" << w
          << "\" height=\"" << h << "\" fill=\"none\" stroke=\"#808080\"><title>"
          << hux_xml_escape(f.text) << "</title></rect>\n";
        return;
    }
    o << "<g class=\"icon\" transform=\"translate(" << x << " " << y << ") scale("
      << num(w / 32.0) << " " << num(h / 32.0)
      << ")\" fill=\"none\" stroke=\"#303030\" stroke-width=\"1.5\" stroke-linejoin=\"round\">"
      << "<title>" << hux_xml_escape(f.text) << "</title>" << g->shapes << "</g>\n";
}

bool hux_svg_loop(Hux_Svg_Out &o, const drv::Figure &f, const std::string &colour,
                  const std::string &stroke) {
    const auto &p = f.points;
    if (p.size() < 3 || p.front().x != p.back().x || p.front().y != p.back().y) return false;
    /* The farthest point from the start is the top of the loop. */
    size_t far = 1;
    for (size_t i = 1; i + 1 < p.size(); i++)
        if (std::hypot(p[i].x - p[0].x, p[i].y - p[0].y) >
            std::hypot(p[far].x - p[0].x, p[far].y - p[0].y))
            far = i;
    Vec s{double(p[0].x), double(p[0].y)}, t{double(p[far].x), double(p[far].y)};
    Vec d{t.x - s.x, t.y - s.y}, n{-d.y * 0.45, d.x * 0.45};
    if (std::hypot(d.x, d.y) < 1) return false;
    Vec c1{s.x + n.x + d.x * 0.1, s.y + n.y + d.y * 0.1}, c2{t.x + n.x, t.y + n.y};
    Vec c3{t.x - n.x, t.y - n.y}, c4{s.x - n.x + d.x * 0.1, s.y - n.y + d.y * 0.1};
    o << "<path d=\"M" << num(s.x) << "," << num(s.y) << " C" << num(c1.x) << "," << num(c1.y)
      << " " << num(c2.x) << "," << num(c2.y) << " " << num(t.x) << "," << num(t.y) << " C"
      << num(c3.x) << "," << num(c3.y) << " " << num(c4.x) << "," << num(c4.y) << " " << num(s.x)
      << "," << num(s.y) << "\" fill=\"none\" stroke=\"" << colour << "\"" << stroke << "/>\n";
    if (f.tail_arrow) arrowhead(o, c4, s, colour, f.width);
    if (f.head_arrow) arrowhead(o, c1, s, colour, f.width);
    return true;
}

void hux_svg_arrows(Hux_Svg_Out &o, const drv::Figure &f, const std::vector<drv::Figure> &all,
                    const std::string &colour) {
    const auto &p = f.points;
    if (p.size() < 2 || (!f.head_arrow && !f.tail_arrow)) return;
    /* The end and the point before it that differs from it; a tip inside an
    ** icon (a link drawn from centre to centre) goes to the icon's edge. */
    auto end_arrow = [&](size_t end, int step) {
        Vec tip{double(p[end].x), double(p[end].y)};
        size_t i = end;
        while (i + step < p.size() && p[i].x == p[end].x && p[i].y == p[end].y) i += step;
        if (p[i].x == p[end].x && p[i].y == p[end].y) return;
        Vec from{double(p[i].x), double(p[i].y)};
        for (const drv::Figure &icon : all) {
            if (icon.kind != "icon" || icon.points.empty()) continue;
            HuxT_Bbox b = icon_box(icon);
            if (tip.x >= b.x1 && tip.x <= b.x2 && tip.y >= b.y1 && tip.y <= b.y2) {
                tip = entry_into(from, tip, b);
                break;
            }
        }
        arrowhead(o, from, tip, colour, f.width);
    };
    if (f.head_arrow) end_arrow(0, 1);
    if (f.tail_arrow) end_arrow(p.size() - 1, -1);
}

bool hux_svg_extent(const std::vector<drv::Figure> &figures, HuxT_Bbox *extent) {
    bool any = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    auto take = [&](int ax, int ay, int bx, int by) {
        if (!any) x1 = ax, y1 = ay, x2 = bx, y2 = by;
        x1 = std::min(x1, ax), y1 = std::min(y1, ay), x2 = std::max(x2, bx), y2 = std::max(y2, by);
        any = true;
    };
    for (const drv::Figure &f : figures) {
        if (f.points.empty()) continue;
        const int x = f.points[0].x, y = f.points[0].y;
        if (f.kind == "icon") {
            HuxT_Bbox b = icon_box(f);
            take(b.x1, b.y1, b.x2, b.y2);
        } else if (f.kind == "circle" || f.kind == "fill_circle") {
            take(x - f.radius, y - f.radius, x + f.radius, y + f.radius);
        } else if (f.kind == "text") {
            /* about 7 pixels a character, 12 above the baseline */
            const int w = static_cast<int>(f.text.size()) * 7;
            const int left = f.style == 1 ? x - w / 2 : f.style == 2 ? x - w : x;
            take(left, y - 12, left + w, y + 4);
        } else {
            for (const HuxT_Point &p : f.points) take(p.x, p.y, p.x, p.y);
        }
    }
    if (any && extent)
        *extent = {static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                   static_cast<short>(y2)};
    return any;
}
