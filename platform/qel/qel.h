/*
** The graphics device layer: colour values and their names, fonts, the
** device procedure table, rectangle intersection and the current event.
**
** This is our own headless stand-in.  Nothing is ever put on a screen; the
** GUI toolkit (hux) draws into display lists and reads the pixel operation
** and the current event from here.  Every name has C linkage.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef QEL_H
#define QEL_H

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Geometry records shared with the toolkit
*/

/* A canvas point: two 16-bit coordinates.  Passed by value it is one 32-bit
** word with x in the low half (Qel_Point_Pack). */
typedef struct QelT_Point {
    short x;
    short y;
} QelT_Point;

/* A box: x1 <= x2 and y1 <= y2 when well formed, edges included. */
typedef struct QelT_Box {
    int x1;
    int y1;
    int x2;
    int y2;
} QelT_Box;

/* A rectangle: left, top, width and height; it covers the box from (x, y)
** to (x + width, y + height), edges included, as the toolkit's boxes do. */
typedef struct QelT_Rect {
    short x;
    short y;
    short width;
    short height;
} QelT_Rect;

/* Intersection of two rectangles: 1 and the common rectangle in out (out
** may alias a or b), or 0 when they share no point (out is then left
** alone). */
int Qel_Intersect_Rect(const QelT_Rect *a, const QelT_Rect *b, QelT_Rect *out);

/* Packs and unpacks the 32-bit word of a point passed by value. */
/* ours */
int Qel_Point_Pack(int x, int y);
/* ours */
int Qel_Point_X(int word);
/* ours */
int Qel_Point_Y(int word);

/* Intersection of two boxes: 1 and the common box in out (out may alias a
** or b), or 0 when they share no point (out is then left alone). */
/* ours */
int Qel_Box_Intersect(const QelT_Box *a, const QelT_Box *b, QelT_Box *out);

/* ------------------------------------------------------------------------
** Colours.  A colour value is an index into the colour table of 64; the
** table's names are 20 characters each ("black", "white", "red", ...; the
** values 32 to 63 are this layer's own shades, listed in qel.cpp, among
** them 32 "RGB333" a dark grey, 42 "pale green", 48 "signal red", 60
** "amber" and 63 "paper white"; 12 is "forest green", the colour of what
** complies).
*/
#define QELC_COLOR_COUNT 64
#define QELC_COLOR_NAME_SIZE 20
extern char QelS_Color_Names[QELC_COLOR_COUNT][QELC_COLOR_NAME_SIZE];

/* The colour value of a name (exact match), or -1. */
/* ours */
int Qel_Color_By_Name(const char *name);
/* The colour value of a name (exact match), or -1: the same as
** Qel_Color_By_Name. */
int Qel_Color_Value(const char *name);
/* The name of a colour value, or "" when out of range. */
/* ours */
const char *Qel_Color_Name(int color);
/* The colour as "#rrggbb" (black for values out of range); static text. */
/* ours */
const char *Qel_Color_Rgb_Text(int color);

/* Colour printing wanted on hard copy (1) or not (0). */
extern int QelE_Print_Color;

/* ------------------------------------------------------------------------
** Fonts.  A registered font has a fixed character cell, so every layout
** result is exact: cell width = max(1, size * 6 / 10), cell height =
** size + size / 5 (integer arithmetic).  Size 10 gives 6 x 12.
*/
typedef struct QelT_Font {
    char name[64];   /* the registered name, cut at 63 characters */
    int size;        /* point size as registered (at least 1) */
    int cell_width;  /* pixels per character */
    int cell_height; /* pixels per line */
} QelT_Font;

/* The font of that name and size, registered on first use; the same pointer
** for the same name and size for the life of the process.  Null name is
** taken as "". */
QelT_Font *Qel_Font_Register(const char *name, int style, int size, int flags);

/* ------------------------------------------------------------------------
** Pixel operations and the device procedure table
*/
#define QELC_PIXOP_COPY 3
#define QELC_PIXOP_XOR 6

/* The pixel operation the next drawing call uses (3 copy by default). */
extern int QelS_Pixop;

/* The current window as the drawing layer sees it.  mode 1 means the
** window draws for a hard copy. */
typedef struct QelT_Window {
    int mode;
    int id; /* the toolkit's window id of the current canvas */
} QelT_Window;
extern QelT_Window QelS_Window;

/* The device procedures.  The first three keep the layer's own state.
** The drawing procedures after them draw into the window last selected,
** in device coordinates of that window, with the colour, line pattern and
** clip rectangle last set; points and sizes are two 16-bit values.  This
** layer's default table draws nowhere: its drawing procedures only count
** their calls (QelX_Device_Counts), and the GUI toolkit puts a table of its
** own in place that draws into its windows (hux.h).  A clip size of 0 by 0
** means no clip. */
typedef struct QelT_Device_Procs {
    void (*context_select)(QelT_Window *window); /* make window current */
    void (*pixop_set)(int pixop);                /* sets QelS_Pixop */
    void (*flush)(void);                         /* no-op, counted */
    void (*window_select)(void *native);         /* the window's native handle */
    void (*clip_get)(QelT_Point *origin, QelT_Point *size);
    void (*clip_set)(QelT_Point origin, QelT_Point size);
    void (*color_set)(int color);
    void (*line_pattern_set)(unsigned int pattern); /* 32-bit mask; 0xFFFFFFFF solid */
    void (*attribute_set)(int attribute); /* 1: the figures that follow are symbols */
    void (*line_draw)(QelT_Point a, QelT_Point b);
    void (*polygon_draw)(const QelT_Point *points, int count);
    void (*polygon_fill)(const QelT_Point *points, int count);
    void (*rectangle_draw)(QelT_Point origin, QelT_Point size);
    void (*rectangle_fill)(QelT_Point origin, QelT_Point size);
    void (*circle_draw)(QelT_Point centre, int radius);
    void (*circle_fill)(QelT_Point centre, int radius);
    /* The box a text drawn by the toolkit with its left end at position
    ** covers, in the toolkit's font last used for text. */
    void (*text_extent)(QelT_Point position, const char *text, QelT_Box *extent);
} QelT_Device_Procs;
extern QelT_Device_Procs *QelS_Device_Procs;

/* How often the device was flushed (tests). */
/* ours */
int QelX_Flush_Count(void);
/* This layer's own table (the one QelX_Reset restores): its drawing
** procedures count calls and draw nothing. */
/* ours */
QelT_Device_Procs *QelX_Device_Default_Procs(void);
/* The calls of the default table's drawing procedures since the last
** QelX_Reset or QelX_Device_Counts_Clear. */
typedef struct QelT_Device_Counts {
    long long selects, clips, colors, patterns, attributes, lines, polygons, rectangles,
        circles, extents;
} QelT_Device_Counts;
/* ours */
QelT_Device_Counts QelX_Device_Counts(void);
/* ours */
void QelX_Device_Counts_Clear(void);

/* ------------------------------------------------------------------------
** The current event.  The toolkit (and its driver) fill it before each
** callback runs.
*/
#define QELC_STATE_TOGGLE 0x10000 /* modifier: toggle the selection */
#define QELC_STATE_EXTEND 0x20000 /* modifier: extend the selection */

/* Event codes (the word after the state word). */
#define QELC_EV_LEFT_PRESS 1
#define QELC_EV_LEFT_RELEASE 2
#define QELC_EV_MOTION 3
#define QELC_EV_DOUBLE_CLICK 4 /* 4, 5 and 6 end a multi-point input */
#define QELC_EV_MIDDLE_PRESS 5
#define QELC_EV_RIGHT_PRESS 6
#define QELC_EV_KEY 7

typedef struct QelT_Event {
    int type;  /* 1 pointer event, 2 key event, 0 none */
    int state; /* modifier bits (QELC_STATE_...) */
    int code;  /* QELC_EV_... */
    short x;   /* pointer position on the canvas */
    short y;
    int key; /* key code of a key event */
} QelT_Event;
extern QelT_Event QelS_Event;

/* Back to the start-up state: no event, pixop 3, window mode 0, the
** default device table; fonts stay registered. */
/* ours */
void QelX_Reset(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* QEL_H */
