/*
** The graphics device layer stand-in: the colour table, fonts with fixed
** character cells, the pixel operation, the device procedure table and the
** current event record.
*/
#include "qel.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

/* ------------------------------------------------------------------------
** Points and boxes
*/
int Qel_Point_Pack(int x, int y) {
    return (int)(((unsigned)(unsigned short)y << 16) | (unsigned short)x);
}
int Qel_Point_X(int word) { return (short)(word & 0xffff); }
int Qel_Point_Y(int word) { return (short)(((unsigned)word >> 16) & 0xffff); }

int Qel_Box_Intersect(const QelT_Box *a, const QelT_Box *b, QelT_Box *out) {
    if (!a || !b) return 0;
    QelT_Box r = {a->x1 > b->x1 ? a->x1 : b->x1, a->y1 > b->y1 ? a->y1 : b->y1,
                  a->x2 < b->x2 ? a->x2 : b->x2, a->y2 < b->y2 ? a->y2 : b->y2};
    if (r.x1 > r.x2 || r.y1 > r.y2) return 0;
    if (out) *out = r;
    return 1;
}

/* ------------------------------------------------------------------------
** Colours
*/
/* RGB of each colour value, in the order of QelS_Color_Names. */
static const unsigned qel_rgb[QELC_COLOR_COUNT] = {
    0x000000, 0xffffff, 0xff0000, 0x00c000, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff,
    0x808080, 0xc0c0c0, 0x404040, 0xff8000, 0x800000, 0x006000, 0x000080, 0x804000,
    0xffc0c0, 0x800080, 0x808000, 0x008080, 0x000060, 0x600000, 0x80ff00, 0x80c0ff,
    0xffc000, 0xff8080, 0xc080ff, 0xd0b080, 0xc0e0ff, 0xc0ffc0, 0xffffc0, 0x006060,
};

/* Constant-initialised, so other libraries may read it at any time. */
char QelS_Color_Names[QELC_COLOR_COUNT][QELC_COLOR_NAME_SIZE] = {
    "black",      "white",       "red",          "green",     "blue",   "yellow",   "cyan",
    "magenta",    "gray",        "light gray",   "dark gray", "orange", "dark red", "dark green",
    "dark blue",  "brown",       "pink",         "purple",    "olive",  "teal",     "navy",
    "maroon",     "lime",        "sky blue",     "gold",      "salmon", "violet",   "tan",
    "light blue", "light green", "light yellow", "dark cyan"};
int QelE_Print_Color = 0;

int Qel_Color_By_Name(const char *name) {
    if (!name) return -1;
    for (int i = 0; i < QELC_COLOR_COUNT; i++)
        if (std::strcmp(QelS_Color_Names[i], name) == 0) return i;
    return -1;
}

const char *Qel_Color_Name(int color) {
    return color >= 0 && color < QELC_COLOR_COUNT ? QelS_Color_Names[color] : "";
}

const char *Qel_Color_Rgb_Text(int color) {
    static char buf[8];
    unsigned rgb = color >= 0 && color < QELC_COLOR_COUNT ? qel_rgb[color] : 0;
    std::snprintf(buf, sizeof buf, "#%06x", rgb);
    return buf;
}

/* ------------------------------------------------------------------------
** Fonts: registered once per (name, size) and never freed, so the pointers
** stay valid for the life of the process.
*/
QelT_Font *Qel_Font_Register(const char *name, int style, int size, int flags) {
    (void)style;
    (void)flags;
    static std::vector<std::unique_ptr<QelT_Font>> fonts;
    if (size < 1) size = 1;
    std::string n = name ? name : "";
    if (n.size() > 63) n.resize(63);
    for (auto &f : fonts)
        if (f->size == size && n == f->name) return f.get();
    auto f = std::make_unique<QelT_Font>();
    std::memset(f.get(), 0, sizeof(QelT_Font));
    std::memcpy(f->name, n.c_str(), n.size() + 1);
    f->size = size;
    f->cell_width = size * 6 / 10 > 0 ? size * 6 / 10 : 1;
    f->cell_height = size + size / 5;
    fonts.push_back(std::move(f));
    return fonts.back().get();
}

/* ------------------------------------------------------------------------
** Pixel operation, window, device table, current event
*/
int QelS_Pixop = QELC_PIXOP_COPY;
QelT_Window QelS_Window = {0, 0};
QelT_Event QelS_Event = {0, 0, 0, 0, 0, 0};

static int qel_flushes = 0;
static void qel_context_select(QelT_Window *window) {
    if (window) QelS_Window = *window;
}
static void qel_pixop_set(int pixop) { QelS_Pixop = pixop; }
static void qel_flush(void) { qel_flushes++; }

static QelT_Device_Procs qel_default_procs = {qel_context_select, qel_pixop_set, qel_flush};
QelT_Device_Procs *QelS_Device_Procs = &qel_default_procs;

int QelX_Flush_Count(void) { return qel_flushes; }

void QelX_Reset(void) {
    QelS_Pixop = QELC_PIXOP_COPY;
    QelS_Window = {0, 0};
    QelS_Event = {0, 0, 0, 0, 0, 0};
    qel_default_procs = {qel_context_select, qel_pixop_set, qel_flush};
    QelS_Device_Procs = &qel_default_procs;
    qel_flushes = 0;
}
