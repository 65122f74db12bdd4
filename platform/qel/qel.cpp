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
    // y goes into the high 16 bits and x into the low 16. Narrowing x to unsigned short first
    // keeps the sign bits of a negative x out of y's half: x = -1, y = 2 gives 0x0002ffff.
    // Coordinates outside -32768 to 32767 lose their upper bits and do not come back unchanged.
    return (int)(((unsigned)(unsigned short)y << 16) | (unsigned short)x);
}
// The cast to short brings the sign back: a low half of 0xffff reads as -1.
int Qel_Point_X(int word) { return (short)(word & 0xffff); }
int Qel_Point_Y(int word) { return (short)(((unsigned)word >> 16) & 0xffff); }

int Qel_Box_Intersect(const QelT_Box *a, const QelT_Box *b, QelT_Box *out) {
    if (!a || !b) return 0;
    // The overlap runs from the larger of the low edges to the smaller of the high edges. It is
    // built in a local, so out may be the same box as a or b.
    QelT_Box r = {a->x1 > b->x1 ? a->x1 : b->x1, a->y1 > b->y1 ? a->y1 : b->y1,
                  a->x2 < b->x2 ? a->x2 : b->x2, a->y2 < b->y2 ? a->y2 : b->y2};
    // Only a strictly reversed range counts as apart. Boxes that just touch, such as x 0 to 10 and
    // x 10 to 20, meet in a box of zero width and give 1. When the result is 0, out is left
    // untouched.
    if (r.x1 > r.x2 || r.y1 > r.y2) return 0;
    if (out) *out = r;
    return 1;
}

int Qel_Intersect_Rect(const QelT_Rect *a, const QelT_Rect *b, QelT_Rect *out) {
    if (!a || !b) return 0;
    // Turns position and size into edges so that the box routine can do the work, its rule for
    // touching included: rectangles sharing only an edge give 1 with a width or height of 0.
    QelT_Box ba = {a->x, a->y, a->x + a->width, a->y + a->height};
    QelT_Box bb = {b->x, b->y, b->x + b->width, b->y + b->height};
    QelT_Box r;
    if (!Qel_Box_Intersect(&ba, &bb, &r)) return 0;
    // Turns edges back into a size: x 0 width 10 and x 4 width 10 overlap from 4 to 10, so the
    // result is x 4 width 6.
    if (out) *out = {(short)r.x1, (short)r.y1, (short)(r.x2 - r.x1), (short)(r.y2 - r.y1)};
    return 1;
}

/* ------------------------------------------------------------------------
** Colours
*/
/* RGB of each colour value, in the order of QelS_Color_Names. */
static const unsigned qel_rgb[QELC_COLOR_COUNT] = {
    0x000000, 0xffffff, 0xff0000, 0x00c000, 0x0000ff, 0xffff00, 0x00ffff, 0xff00ff,
    0x808080, 0xc0c0c0, 0x404040, 0xff8000, 0x2e8b3a, 0x006000, 0x000080, 0x804000,
    0xffc0c0, 0x800080, 0x808000, 0x008080, 0x000060, 0x600000, 0x80ff00, 0x80c0ff,
    0xffc000, 0xff8080, 0xc080ff, 0xd0b080, 0xc0e0ff, 0xc0ffc0, 0xffffc0, 0x006060,
    /* this layer's own shades */
    0x333333, 0x666666, 0x999999, 0xcccccc, 0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728,
    0x9467bd, 0x8c564b, 0xdcf0dc, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf, 0x3b5998,
    0xe02020, 0x20a040, 0x2050c0, 0xa03070, 0x607080, 0xc08040, 0x40a0a0, 0xa0a040,
    0x704090, 0xf0a0a0, 0xa0c0f0, 0xc0a0e0, 0xffb000, 0x505050, 0xe8e8e8, 0xfcfcfa,
};

/* Constant-initialised, so other libraries may read it at any time. */
char QelS_Color_Names[QELC_COLOR_COUNT][QELC_COLOR_NAME_SIZE] = {
    "black",      "white",       "red",          "green",       "blue",        "yellow",
    "cyan",       "magenta",     "gray",         "light gray",  "dark gray",   "orange",
    "forest green", "dark green",  "dark blue",    "brown",       "pink",        "purple",
    "olive",      "teal",        "navy",         "maroon",      "lime",        "sky blue",
    "gold",       "salmon",      "violet",       "tan",         "light blue",  "light green",
    "light yellow", "dark cyan",
    "RGB333",     "RGB666",      "RGB999",       "RGBCCC",      "steel blue",  "tangerine",
    "leaf green", "brick red",   "lavender",     "cocoa",       "pale green",  "orchid",
    "mid gray",   "lime olive",  "turquoise",    "denim",       "signal red",  "grass green",
    "cobalt",     "plum",        "slate",        "ochre",       "sea green",   "mustard",
    "grape",      "rose",        "powder blue",  "lilac",       "amber",       "charcoal",
    "mist",       "paper white"};
int QelE_Print_Color = 0;

// A colour's value is its index in the name table, and the same index selects its entry in
// qel_rgb, so the two tables must keep the same order. The comparison is exact, including case:
// "red" gives 2, "Red" gives -1.
int Qel_Color_By_Name(const char *name) {
    if (!name) return -1;
    for (int i = 0; i < QELC_COLOR_COUNT; i++)
        if (std::strcmp(QelS_Color_Names[i], name) == 0) return i;
    return -1;
}

int Qel_Color_Value(const char *name) { return Qel_Color_By_Name(name); }

// A value outside the table gives an empty string, not null, so the result can be used as text
// without a test.
const char *Qel_Color_Name(int color) {
    return color >= 0 && color < QELC_COLOR_COUNT ? QelS_Color_Names[color] : "";
}

const char *Qel_Color_Rgb_Text(int color) {
    // Room for "#", six digits and the terminating null. The buffer is shared by all calls, so a
    // caller that needs two colours at once must copy the first text before asking for the second.
    static char buf[8];
    // A value outside the table is shown as "#000000", the same text as black.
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
    // Holds pointers to the fonts and not the fonts themselves, so growth of the vector moves only
    // the pointers and the addresses already handed out stay good.
    static std::vector<std::unique_ptr<QelT_Font>> fonts;
    // Raised before the search, so sizes 0 and 1 find the same font.
    if (size < 1) size = 1;
    std::string n = name ? name : "";
    // Cut before the search as well, so names that agree in their first 63 bytes share a font at
    // the same size. With the terminating null, at most 64 bytes are copied into the name field.
    if (n.size() > 63) n.resize(63);
    // Style and flags take no part in the match: a request differing only in those gets the font
    // already registered.
    for (auto &f : fonts)
        if (f->size == size && n == f->name) return f.get();
    auto f = std::make_unique<QelT_Font>();
    std::memset(f.get(), 0, sizeof(QelT_Font));
    std::memcpy(f->name, n.c_str(), n.size() + 1);
    f->size = size;
    // The cell is six tenths of the size wide, rounded down but at least 1, and a fifth higher
    // than the size. Size 12 gives 72 / 10 = 7 by 12 + 2 = 14; size 1 would give width 0 and is
    // raised to 1.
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
static QelT_Device_Counts qel_counts = {};
static void qel_context_select(QelT_Window *window) {
    // Copies the window, so later changes to the caller's own do not show here. A null window
    // keeps the one selected before.
    if (window) QelS_Window = *window;
}
static void qel_pixop_set(int pixop) { QelS_Pixop = pixop; }
static void qel_flush(void) { qel_flushes++; }

/* The counting device: every drawing procedure only counts its call. */
static void qel_window_select(void *) { qel_counts.selects++; }
static void qel_clip_get(QelT_Point *origin, QelT_Point *size) {
    // Reading and setting the clip area add to the same counter.
    qel_counts.clips++;
    // There is no stored clip area: whatever qel_clip_set was given, the answer is zeros.
    if (origin) *origin = {0, 0};
    if (size) *size = {0, 0};
}
static void qel_clip_set(QelT_Point, QelT_Point) { qel_counts.clips++; }
static void qel_color_set(int) { qel_counts.colors++; }
static void qel_pattern_set(unsigned int) { qel_counts.patterns++; }
static void qel_attribute_set(int) { qel_counts.attributes++; }
static void qel_line_draw(QelT_Point, QelT_Point) { qel_counts.lines++; }
static void qel_polygon(const QelT_Point *, int) { qel_counts.polygons++; }
static void qel_rectangle(QelT_Point, QelT_Point) { qel_counts.rectangles++; }
static void qel_circle(QelT_Point, int) { qel_counts.circles++; }
static void qel_text_extent(QelT_Point position, const char *text, QelT_Box *extent) {
    qel_counts.extents++;
    /* A 6 x 12 cell from the position's left end, centred on its y. */
    int n = text ? static_cast<int>(std::strlen(text)) : 0;
    // The width counts bytes, 6 for each, and a null text has none. "abc" at (10, 20) gives x 10
    // to 28 and y 14 to 26.
    if (extent) *extent = {position.x, position.y - 6, position.x + 6 * n, position.y + 6};
}

// The entries are matched to the fields of QelT_Device_Procs by position, so their order must
// follow that declaration. The polygon, rectangle and circle procedures each fill two neighbouring
// slots, so the counts do not tell which of the two was called.
static const QelT_Device_Procs qel_counting_procs = {
    qel_context_select, qel_pixop_set,   qel_flush,         qel_window_select, qel_clip_get,
    qel_clip_set,       qel_color_set,   qel_pattern_set,   qel_attribute_set, qel_line_draw,
    qel_polygon,        qel_polygon,     qel_rectangle,     qel_rectangle,     qel_circle,
    qel_circle,         qel_text_extent};
// A changeable copy of the constant table above. A caller may replace single procedures in it, and
// QelX_Reset copies the originals back.
static QelT_Device_Procs qel_default_procs = qel_counting_procs;
QelT_Device_Procs *QelS_Device_Procs = &qel_default_procs;

int QelX_Flush_Count(void) { return qel_flushes; }
QelT_Device_Procs *QelX_Device_Default_Procs(void) { return &qel_default_procs; }
QelT_Device_Counts QelX_Device_Counts(void) { return qel_counts; }
// Leaves the flush count alone, as that is kept in a separate variable; only QelX_Reset sets it to
// zero.
void QelX_Device_Counts_Clear(void) { qel_counts = {}; }

// Puts the pixel operation, window, event, device table and both kinds of count back to their
// starting values. Registered fonts stay, so font pointers remain usable afterwards, and
// QelE_Print_Color and the colour names are not touched.
void QelX_Reset(void) {
    QelS_Pixop = QELC_PIXOP_COPY;
    QelS_Window = {0, 0};
    QelS_Event = {0, 0, 0, 0, 0, 0};
    // Both the table's contents and the pointer to it are restored, since a caller may have
    // changed single entries or pointed QelS_Device_Procs at a table of its own.
    qel_default_procs = qel_counting_procs;
    QelS_Device_Procs = &qel_default_procs;
    qel_flushes = 0;
    qel_counts = {};
}
