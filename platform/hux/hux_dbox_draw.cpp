/*
** Drawing into dialogs: each dialog keeps a display list of what its draw
** procedure drew at its last refresh, made by the Hux_Dbox_Draw_ calls and
** by the toolkit's table of device procedures (the graphics layer's
** QelS_Device_Procs), which draws into the window last selected in device
** coordinates.  A picture of a dialog is that list as SVG, with the
** dialog's controls over it.
*/
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "hux_internal.h"

using hux::driver::Figure;

namespace {

HuxT_Point pt(int x, int y) { return {static_cast<short>(x), static_cast<short>(y)}; }

/* Adds the figure on top of the dialog's list, kept with the device clip in
** force; a figure wholly outside the clip leaves no mark. */
void dbox_add(HuxT_Dbox *d, Figure f) {
    const HuxT_Rect &c = d->device.clip;
    if (c.width > 0 && c.height > 0 && !f.points.empty()) {
        f.clipped = true;
        rect_to_bbox(&c, &f.clip);
        int x1 = f.points[0].x, x2 = x1, y1 = f.points[0].y, y2 = y1;
        for (const HuxT_Point &p : f.points) {
            x1 = std::min<int>(x1, p.x), x2 = std::max<int>(x2, p.x);
            y1 = std::min<int>(y1, p.y), y2 = std::max<int>(y2, p.y);
        }
        if (x2 + f.radius < f.clip.x1 || x1 - f.radius > f.clip.x2 ||
            y2 + f.radius < f.clip.y1 || y1 - f.radius > f.clip.y2)
            return;
    }
    d->figures.push_back(std::move(f));
}

HuxT_Dbox *live(HuxT_Dbox *d) { return hux_dbox_alive(d) ? d : nullptr; }

void dbox_text(HuxT_Dbox *d, const char *text, const HuxT_Rect *r, int font, int alignment,
               int color, int angle) {
    if (!live(d) || !r) return;
    Figure f = hux_fig("text", color);
    int x = alignment == 1 ? r->x + r->width / 2 : alignment == 2 ? r->x + r->width : r->x;
    f.points = {pt(x, r->y + r->height / 2)};
    f.text = hux_str(text);
    f.style = alignment >= 0 && alignment <= 2 ? alignment : 0;
    f.font = font;
    f.angle = angle;
    d->device.font = font;
    dbox_add(d, std::move(f));
}

void dbox_line(HuxT_Dbox *d, int x1, int y1, int x2, int y2, int color, unsigned pattern) {
    Figure f = hux_fig("path", color);
    f.points = {pt(x1, y1), pt(x2, y2)};
    f.width = 1.0;
    f.pattern = pattern == 0xFFFFFFFFu ? 0 : pattern;
    dbox_add(d, std::move(f));
}

} // namespace

/* ------------------------------------------------------------------------
** The toolkit's drawing calls
*/
void Hux_Dbox_Draw_Filled_Rect(HuxT_Dbox *d, const HuxT_Rect *r, int fill, int frame) {
    if (!live(d) || !r) return;
    Figure f = hux_fig("fill_box", fill);
    f.points = {pt(r->x, r->y), pt(r->x + r->width, r->y + r->height)};
    if (frame != fill) {
        Figure g = f;
        g.kind = "box";
        g.color = frame;
        dbox_add(d, std::move(f));
        dbox_add(d, std::move(g));
    } else {
        dbox_add(d, std::move(f));
    }
}

void Hux_Dbox_Draw_Raised_Rect(HuxT_Dbox *d, const HuxT_Rect *r, int, int color) {
    if (!live(d) || !r) return;
    Hux_Dbox_Draw_Filled_Rect(d, r, color, color);
    int x1 = r->x, y1 = r->y, x2 = r->x + r->width - 1, y2 = r->y + r->height - 1;
    Figure light = hux_fig("path", 1), dark = hux_fig("path", 0);
    light.points = {pt(x1, y2), pt(x1, y1), pt(x2, y1)};
    dark.points = {pt(x2, y1), pt(x2, y2), pt(x1, y2)};
    light.width = dark.width = 1.0;
    dbox_add(d, std::move(light));
    dbox_add(d, std::move(dark));
}

void Hux_Dbox_Draw_String(HuxT_Dbox *d, const char *text, const HuxT_Rect *r, int font,
                          int alignment, int color, int) {
    dbox_text(d, text, r, font, alignment, color, 0);
}

void Hux_Dbox_Draw_Rotated_String(HuxT_Dbox *d, const char *text, const HuxT_Rect *r, int font,
                                  int alignment, int color, int, int angle) {
    dbox_text(d, text, r, font, alignment, color, angle);
}

void Hux_Dbox_Draw_Line(HuxT_Dbox *d, const HuxT_Point *a, const HuxT_Point *b, int color) {
    if (live(d) && a && b) dbox_line(d, a->x, a->y, b->x, b->y, color, 0xFFFFFFFFu);
}

void Hux_Dbox_Draw_Dashed_Line(HuxT_Dbox *d, const HuxT_Point *a, const HuxT_Point *b, int color,
                               unsigned int pattern) {
    if (live(d) && a && b) dbox_line(d, a->x, a->y, b->x, b->y, color, pattern);
}

void Hux_Dbox_Draw_Poly(HuxT_Dbox *d, const HuxT_Point *points, int count, int color) {
    if (!live(d) || !points || count < 3) return;
    Figure f = hux_fig("fill_polygon", color);
    f.points.assign(points, points + count);
    dbox_add(d, std::move(f));
}

void Hux_Dbox_Set_Strings(HuxT_Dbox *d, const char *left, const char *middle, const char *right) {
    if (!live(d)) return;
    d->mouse_strings[0] = hux_str(left);
    d->mouse_strings[1] = hux_str(middle);
    d->mouse_strings[2] = hux_str(right);
}

void Hux_Dbox_Draw_Circle(HuxT_Dbox *d, const HuxT_Point *c, int radius, int color) {
    if (!live(d) || !c) return;
    Figure f = hux_fig("circle", color);
    f.points = {*c};
    f.radius = radius;
    dbox_add(d, std::move(f));
}

/* The dialog whose draw procedure runs (the innermost), or null. */
static HuxT_Dbox *hux_drawing_dbox() {
    auto &v = hux_g().drawing;
    return v.empty() || !hux_dbox_alive(v.back()) ? nullptr : v.back();
}

void Hux_Dbox_Draw_Groove(int, int x, int y1, int y2) {
    if (HuxT_Dbox *d = hux_drawing_dbox()) {
        dbox_line(d, x, y1, x, y2, 0, 0xFFFFFFFFu);
        dbox_line(d, x + 1, y1, x + 1, y2, 1, 0xFFFFFFFFu);
    }
}

void Hux_Dbox_Draw_Horiz_Groove(int y) {
    if (HuxT_Dbox *d = hux_drawing_dbox()) {
        int w = d->rect.x2 - d->rect.x1;
        dbox_line(d, 0, y, w, y, 0, 0xFFFFFFFFu);
        dbox_line(d, 0, y + 1, w, y + 1, 1, 0xFFFFFFFFu);
    }
}

void Hux_Dbox_Refresh_Force(HuxT_Dbox *d) {
    if (!hux_dbox_alive(d)) return;
    d->refreshes++;
    hux_g().counters.refreshes++;
    auto it = d->procs.find(4);
    if (it == d->procs.end() || !it->second) return;
    d->figures.clear();
    d->device.clip = {0, 0, 0, 0};
    if (hux_g().is_hc) hux_g().hc_drawn.push_back(d);
    HuxT_Dbox_Event_Record ev{4, d, 0, 0, d->rect, {}, 0};
    hux_g().drawing.push_back(d);
    it->second(d, &ev);
    hux_g().drawing.pop_back();
}

int Hux_Tool_Border_Height_Top_Get(void) { return 20; }

void hux_menu_area_other_drawing_took_place(const HuxT_Bbox *rect) {
    hux_g().counters.other_drawings++;
    if (rect) hux_g().counters.other_drawing_box = *rect;
}

void *Hux_Dbox_Native_Handle_Get(HuxT_Dbox *d) { return live(d); }

void Hux_Dbox_Device_Offset_Get(HuxT_Dbox *d, int *dx, int *dy) {
    bool titled = live(d) && (d->style & 0x1);
    if (dx) *dx = 0;
    if (dy) *dy = titled ? -Hux_Tool_Border_Height_Top_Get() : 0;
}

int Hux_Dbox_Bitmap_Capture(HuxT_Dbox *d, const char *path, int kind) {
    if (!hux_dbox_alive(d) || !path || !*path) return -1;
    Hux_Dbox_Refresh_Force(d);
    std::string text = hux::driver::dialog_svg(d);
    /* Written beside the target and renamed over it. */
    std::string tmp = std::string(path) + ".tmp";
    bool ok = false;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        ok = static_cast<bool>(out << text) && static_cast<bool>(out.flush());
    }
    ok = ok && std::rename(tmp.c_str(), path) == 0;
    if (!ok) std::remove(tmp.c_str());
    hux_g().captures.push_back({path, kind, ok});
    hux_log("capture: " + std::string(path) + " (kind " + std::to_string(kind) + ")" +
            (ok ? "" : " failed: " + std::string(std::strerror(errno))));
    return ok ? 1 : -1;
}

/* ------------------------------------------------------------------------
** The device procedures of the toolkit's screen: the graphics layer's state
** procedures, and drawing into the selected dialog, device points turned
** back into window points.
*/
namespace {

HuxT_Dbox *dev_window() {
    HuxT_Dbox *d = hux_g().device_window;
    return d && hux_dbox_alive(d) ? d : nullptr;
}

/* A device point as a window point of the selected dialog. */
HuxT_Point dev_to_win(HuxT_Dbox *d, QelT_Point p) {
    int dx, dy;
    Hux_Dbox_Device_Offset_Get(d, &dx, &dy);
    return pt(p.x + dx, p.y + dy);
}

void dev_select(void *native) {
    auto *d = static_cast<HuxT_Dbox *>(native);
    hux_g().device_window = d && hux_dbox_alive(d) ? d : nullptr;
}

void dev_clip_get(QelT_Point *origin, QelT_Point *size) {
    HuxT_Dbox *d = dev_window();
    HuxT_Rect c = d ? d->device.clip : HuxT_Rect{0, 0, 0, 0};
    int dx = 0, dy = 0;
    Hux_Dbox_Device_Offset_Get(d, &dx, &dy);
    if (origin) *origin = c.width > 0 ? pt(c.x - dx, c.y - dy) : pt(0, 0);
    if (size) *size = pt(c.width > 0 ? c.width : 0, c.width > 0 ? c.height : 0);
}

void dev_clip_set(QelT_Point origin, QelT_Point size) {
    if (HuxT_Dbox *d = dev_window()) {
        HuxT_Point o = dev_to_win(d, origin);
        d->device.clip = size.x > 0 && size.y > 0 ? HuxT_Rect{o.x, o.y, size.x, size.y}
                                                  : HuxT_Rect{0, 0, 0, 0};
    }
}

void dev_color(int color) {
    if (HuxT_Dbox *d = dev_window()) d->device.color = color;
}
void dev_pattern(unsigned int pattern) {
    if (HuxT_Dbox *d = dev_window()) d->device.pattern = pattern;
}
void dev_attribute(int attribute) {
    if (HuxT_Dbox *d = dev_window()) d->device.attribute = attribute;
}

void dev_line(QelT_Point a, QelT_Point b) {
    if (HuxT_Dbox *d = dev_window()) {
        HuxT_Point p = dev_to_win(d, a), q = dev_to_win(d, b);
        dbox_line(d, p.x, p.y, q.x, q.y, d->device.color, d->device.pattern);
    }
}

void dev_polygon(const QelT_Point *points, int count, bool fill) {
    HuxT_Dbox *d = dev_window();
    if (!d || !points || count < 1) return;
    Figure f = hux_fig(fill ? "fill_polygon" : "polygon", d->device.color);
    for (int i = 0; i < count; i++) f.points.push_back(dev_to_win(d, points[i]));
    dbox_add(d, std::move(f));
}
void dev_polygon_draw(const QelT_Point *p, int n) { dev_polygon(p, n, false); }
void dev_polygon_fill(const QelT_Point *p, int n) { dev_polygon(p, n, true); }

void dev_rect(QelT_Point origin, QelT_Point size, bool fill) {
    if (HuxT_Dbox *d = dev_window()) {
        HuxT_Point o = dev_to_win(d, origin);
        Figure f = hux_fig(fill ? "fill_box" : "box", d->device.color);
        f.points = {o, pt(o.x + size.x, o.y + size.y)};
        dbox_add(d, std::move(f));
    }
}
void dev_rect_draw(QelT_Point o, QelT_Point s) { dev_rect(o, s, false); }
void dev_rect_fill(QelT_Point o, QelT_Point s) { dev_rect(o, s, true); }

void dev_circle(QelT_Point centre, int radius, bool fill) {
    if (HuxT_Dbox *d = dev_window()) {
        Figure f = hux_fig(fill ? "fill_circle" : "circle", d->device.color);
        f.points = {dev_to_win(d, centre)};
        f.radius = radius;
        dbox_add(d, std::move(f));
    }
}
void dev_circle_draw(QelT_Point c, int r) { dev_circle(c, r, false); }
void dev_circle_fill(QelT_Point c, int r) { dev_circle(c, r, true); }

void dev_text_extent(QelT_Point position, const char *text, QelT_Box *extent) {
    HuxT_Dbox *d = dev_window();
    HuxT_Area a;
    Hux_Text_Area(text, d ? d->device.font : 9, &a);
    if (extent)
        *extent = {position.x, position.y - a.height / 2, position.x + a.width,
                   position.y - a.height / 2 + a.height};
}

QelT_Device_Procs hux_screen_procs;

} // namespace

bool hux_device_is_screen() { return QelS_Device_Procs == &hux_screen_procs; }

void hux_device_install() {
    /* The layer's own state procedures, the toolkit's drawing ones. */
    hux_screen_procs = *QelX_Device_Default_Procs();
    hux_screen_procs.window_select = dev_select;
    hux_screen_procs.clip_get = dev_clip_get;
    hux_screen_procs.clip_set = dev_clip_set;
    hux_screen_procs.color_set = dev_color;
    hux_screen_procs.line_pattern_set = dev_pattern;
    hux_screen_procs.attribute_set = dev_attribute;
    hux_screen_procs.line_draw = dev_line;
    hux_screen_procs.polygon_draw = dev_polygon_draw;
    hux_screen_procs.polygon_fill = dev_polygon_fill;
    hux_screen_procs.rectangle_draw = dev_rect_draw;
    hux_screen_procs.rectangle_fill = dev_rect_fill;
    hux_screen_procs.circle_draw = dev_circle_draw;
    hux_screen_procs.circle_fill = dev_circle_fill;
    hux_screen_procs.text_extent = dev_text_extent;
    QelS_Device_Procs = &hux_screen_procs;
    hux_g().device_window = nullptr;
}

/* The toolkit's screen is the device from the library's load on. */
static const bool hux_device_installed = [] {
    hux_device_install();
    return true;
}();

/* ------------------------------------------------------------------------
** The controls as the picture shows them, over what the draw procedure
** drew, in the dialog's coordinates: a frame where the kind has one, its
** label or contents as text cut to the control, greyed while disabled.
*/
namespace {

constexpr int kBlack = 0, kWhite = 1, kGrey = 8, kLightGrey = 9;
constexpr int kLine = HUXC_TREE_ROW_HEIGHT; /* a line of an edit area or a tree */
constexpr int kTableRow = 20;
constexpr int kFont = 9; /* the dialogs' texts: cells of 8 pixels */

std::string trimmed(const std::string &s) {
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

struct Control_Picture {
    const HuxT_Control *c;
    std::vector<Figure> &out;
    int ink() const { return c->enabled ? kBlack : kGrey; }

    void box(int x1, int y1, int x2, int y2, int fill) {
        Figure f = hux_fig("fill_box", fill);
        f.points = {pt(x1, y1), pt(x2, y2)};
        if (fill >= 0) out.push_back(f); /* -1: a frame only */
        f.kind = "box";
        f.color = ink();
        out.push_back(std::move(f));
    }
    void frame(int fill) { box(c->rect.x1, c->rect.y1, c->rect.x2, c->rect.y2, fill); }
    void line(int x1, int y1, int x2, int y2) {
        Figure f = hux_fig("path", ink());
        f.points = {pt(x1, y1), pt(x2, y2)};
        f.width = 1.0;
        out.push_back(std::move(f));
    }
    /* A text centred on y, cut to the box; alignment 0 left from x, 1 centred on x. */
    void text(const std::string &s, int x, int y, int alignment, const HuxT_Bbox &cut,
              int font = kFont) {
        if (trimmed(s).empty()) return;
        Figure f = hux_fig("text", ink());
        f.points = {pt(x, y)};
        f.text = trimmed(s);
        f.style = alignment;
        f.font = font;
        f.clipped = true;
        f.clip = cut;
        out.push_back(std::move(f));
    }
    /* The font of a label in width pixels: the dialogs' own, or a narrower
    ** one when the label is wider than that, as the window fits a button's
    ** label to the button rather than cut it. */
    static int fitting_font(const std::string &label, int width) {
        const int n = static_cast<int>(trimmed(label).size());
        int font = kFont;
        for (int narrower : {5, 1}) { /* cells of 7 and 6 pixels */
            HuxT_Area cell{};
            Hux_Char_Area(font, &cell, nullptr);
            if (n * cell.width <= width - 4) break;
            font = narrower;
        }
        return font;
    }
    /* Rows of text, one a line from top, indented by depth; a row with an
    ** icon (a tree's) has it before its text, drawn when the picture has
    ** more than a box for it. */
    void lines(const std::vector<Hux_Tree_Row> &rows, int top) {
        const HuxT_Bbox &r = c->rect;
        for (size_t i = 0; i < rows.size(); i++) {
            const int y = top + static_cast<int>(i) * kLine;
            if (y + kLine > r.y2) break;
            int x = r.x1 + 4 + 12 * rows[i].depth;
            if (const HuxT_Icon *shown = rows[i].icon) {
                if (hux_svg_icon_shown(shown->name)) {
                    Figure icon = hux_fig("icon", ink());
                    icon.points = {pt(x + kLine / 2, y + kLine / 2)};
                    icon.text = shown->name;
                    icon.radius = std::min(kLine - 2, shown->width > 0 ? shown->width : kLine);
                    icon.style = std::min(kLine - 2, shown->height > 0 ? shown->height : kLine);
                    icon.clipped = true;
                    icon.clip = r;
                    out.push_back(std::move(icon));
                }
                x += kLine + 4;
            }
            text(rows[i].text, x, y + kLine / 2, 0, r);
        }
    }
    void table() {
        const HuxT_Bbox &r = c->rect;
        frame(kWhite);
        /* Columns of their widths; those without one share what is left. */
        int fixed = 0, open = 0;
        for (int w : c->widths) w > 0 ? fixed += w : open++;
        const int share = open ? std::max(0, (r.x2 - r.x1 - fixed) / open) : 0;
        std::vector<int> xs{r.x1};
        for (int w : c->widths) xs.push_back(xs.back() + (w > 0 ? w : share));
        Figure band = hux_fig("fill_box", kLightGrey);
        band.points = {pt(r.x1, r.y1), pt(r.x2, std::min<int>(r.y2, r.y1 + kTableRow))};
        out.push_back(std::move(band));
        /* The header (row -1), then the rows from the top one that fit. */
        int y = r.y1;
        for (int row = -1; row < c->rows && y + kTableRow <= r.y2;
             row = row < 0 ? c->top_row : row + 1) {
            for (int k = 0; k < c->cols; k++) {
                HuxT_Bbox cell{static_cast<short>(xs[k]), static_cast<short>(y),
                               static_cast<short>(std::min<int>(xs[k + 1], r.x2)),
                               static_cast<short>(y + kTableRow)};
                if (c->t_display)
                    text(hux_str(c->t_display(const_cast<HuxT_Control *>(c), row, k)), cell.x1 + 3,
                         y + kTableRow / 2, 0, cell);
            }
            y += kTableRow;
            line(r.x1, y, r.x2, y);
        }
        for (size_t k = 1; k < xs.size() && xs[k] < r.x2; k++) line(xs[k], r.y1, xs[k], y);
    }

    void draw() {
        const HuxT_Bbox &r = c->rect;
        const int mid = (r.y1 + r.y2) / 2;
        switch (c->kind) {
        case HUXC_CTL_BUTTON:
            frame(kLightGrey);
            text(c->label, (r.x1 + r.x2) / 2, mid, 1, r, fitting_font(c->label, r.x2 - r.x1));
            break;
        case HUXC_CTL_LABEL: text(c->label, r.x1, mid, 0, r); break;
        case HUXC_CTL_CHECKBOX:
            box(r.x1, mid - 6, r.x1 + 12, mid + 6, kWhite);
            if (c->state) {
                Figure tick = hux_fig("path", ink());
                tick.points = {pt(r.x1 + 2, mid), pt(r.x1 + 5, mid + 4), pt(r.x1 + 10, mid - 4)};
                tick.width = 2.0;
                out.push_back(std::move(tick));
            }
            text(c->label, r.x1 + 18, mid, 0, r);
            break;
        case HUXC_CTL_EDIT_FIELD:
            frame(kWhite);
            text(c->text, r.x1 + 4, mid, 0, r);
            break;
        case HUXC_CTL_POPUP: {
            frame(kWhite);
            const bool has = c->state >= 0 && c->state < static_cast<int>(c->items.size());
            text(has ? c->items[c->state] : "", r.x1 + 4, mid, 0, r);
            Figure arrow = hux_fig("fill_polygon", ink());
            arrow.points = {pt(r.x2 - 14, mid - 3), pt(r.x2 - 6, mid - 3), pt(r.x2 - 10, mid + 2)};
            out.push_back(std::move(arrow));
            break;
        }
        case HUXC_CTL_EDIT_AREA:
        case HUXC_CTL_FRAME: {
            frame(c->kind == HUXC_CTL_FRAME ? -1 : kWhite);
            int top = r.y1 + 2;
            if (c->kind == HUXC_CTL_FRAME && !c->title.empty()) {
                text(c->title, r.x1 + 6, r.y1 + kLine / 2, 0, r);
                top += kLine;
            }
            std::vector<Hux_Tree_Row> rows;
            for (const std::string &l : c->lines) rows.push_back({0, l, nullptr});
            lines(rows, top);
            break;
        }
        case HUXC_CTL_ICON: {
            Figure icon = hux_fig("icon", ink());
            icon.points = {pt((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2)};
            icon.text = c->icon_name;
            icon.radius = r.x2 - r.x1;
            icon.style = r.y2 - r.y1;
            out.push_back(std::move(icon));
            if (c->palette_icon)
                text(c->label, (r.x1 + r.x2) / 2, r.y2 + kLine / 2, 1,
                     {r.x1, r.y2, r.x2, static_cast<short>(r.y2 + kLine)});
            break;
        }
        case HUXC_CTL_TABLE: table(); break;
        case HUXC_CTL_TREE:
            frame(kWhite);
            lines(hux_tree_rows(c), r.y1 + HUXC_TREE_MARGIN);
            break;
        }
    }
};

void control_figures(const HuxT_Control *c, std::vector<Figure> &out) {
    if (c && c->visible && !c->owner_draws) Control_Picture{c, out}.draw();
}

} // namespace

namespace hux::driver {

std::vector<Figure> dialog_figures(HuxT_Dbox *dbox) {
    return hux_dbox_alive(dbox) ? dbox->figures : std::vector<Figure>{};
}

size_t dialog_figure_count(HuxT_Dbox *dbox) {
    return hux_dbox_alive(dbox) ? dbox->figures.size() : 0;
}

std::string dialog_svg(HuxT_Dbox *dbox) {
    if (!hux_dbox_alive(dbox)) return "";
    std::vector<Figure> controls;
    for (const HuxT_Control *c : dbox->controls) control_figures(c, controls);
    /* A dialog that shows its title bar is pictured with it, its title
    ** above the drawing. */
    const std::string title = dbox->titlebar ? dbox->title : "";
    return hux_svg(dbox->figures, controls, dbox->rect.x2 - dbox->rect.x1,
                   dbox->rect.y2 - dbox->rect.y1, 0, 0, false, title);
}

std::vector<Capture> captures() { return hux_g().captures.to_vector(); }

} // namespace hux::driver

void hux_window_dialog_figures(int window, std::vector<Figure> &out) {
    constexpr int kToolAreaWindow = 0x100, kBar = 9, kFrame = 8, kInk = 0;
    std::vector<HuxT_Dbox *> shown;
    for (HuxT_Dbox *d : hux_g().dialogs)
        if (d->kind == HUX_DBOX_DIALOG && d->shown && d->window == window && (d->style & kToolAreaWindow))
            shown.push_back(d);
    for (HuxT_Dbox *d : shown) {
        /* Drawn anew, as the screen shows it; its draw procedure may close
        ** a window (it is then left out). */
        const long serial = d->serial;
        Hux_Dbox_Refresh_Force(d);
        if (!hux_dbox_alive(d, serial)) continue;
        /* Its frame from its place down, the title bar at its top and the
        ** drawing below the bar. */
        const HuxT_Bbox &r = d->rect;
        const int bar = d->titlebar ? Hux_Tool_Border_Height_Top_Get() : 0;
        const int dx = r.x1, dy = r.y1 + bar;
        const HuxT_Bbox area{r.x1, static_cast<short>(dy), r.x2, static_cast<short>(r.y2 + bar)};
        if (bar) {
            Figure band = hux_fig("fill_box", kBar);
            band.points = {pt(r.x1, r.y1), pt(r.x2, dy)};
            Figure title = hux_fig("text", kInk);
            title.points = {pt(r.x1 + 6, r.y1 + bar / 2)};
            title.text = d->title;
            title.font = 9;
            title.clipped = true;
            title.clip = {r.x1, r.y1, r.x2, static_cast<short>(dy)};
            out.push_back(std::move(band));
            out.push_back(std::move(title));
        }
        /* The drawing and the controls at the dialog's place, cut to it. */
        std::vector<Figure> own = d->figures;
        for (const HuxT_Control *c : d->controls) control_figures(c, own);
        for (Figure &f : own) {
            for (HuxT_Point &q : f.points) q = pt(q.x + dx, q.y + dy);
            HuxT_Bbox cut = area;
            if (f.clipped) {
                cut.x1 = static_cast<short>(std::max<int>(cut.x1, f.clip.x1 + dx));
                cut.y1 = static_cast<short>(std::max<int>(cut.y1, f.clip.y1 + dy));
                cut.x2 = static_cast<short>(std::min<int>(cut.x2, f.clip.x2 + dx));
                cut.y2 = static_cast<short>(std::min<int>(cut.y2, f.clip.y2 + dy));
            }
            f.clipped = true;
            f.clip = cut;
            out.push_back(std::move(f));
        }
        Figure frame = hux_fig("box", kFrame);
        frame.points = {pt(r.x1, r.y1), pt(r.x2, area.y2)};
        out.push_back(std::move(frame));
    }
}
