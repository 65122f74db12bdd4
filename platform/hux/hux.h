/*
** The GUI toolkit: dialogs and their controls, tables, menus, message
** boxes, questions, the progress bar, canvas input (points, areas, paths,
** dragged outlines, grabbers), drawing into per-window display lists,
** geometry and hit tests, sensitive areas and the tool window's header.
**
** This is our own headless stand-in.  Nothing blocks and nothing is shown:
** every question is recorded and answered later by the driver
** (hux_driver.h), every drawing call changes the display list of the
** current window, and every callback runs on the caller's thread.  Every
** name has C linkage; results are 1 / -1 unless a function says otherwise.
**
** Conventions of this header:
**  - A canvas point is HuxT_Point (two 16-bit coordinates).  Passed by value
**    as an int it is one 32-bit word with x in the low half (Hux_Point_Pack).
**  - A canvas rectangle HuxT_Rect is x, y, width, height (16-bit each); a box
**    HuxT_Bbox is x1, y1, x2, y2 (edges included).  Dialog and control
**    rectangles are boxes (left, top, right, bottom).
**  - Texts handed in are copied unless a function says otherwise.
**
** Names this stand-in invented, which the outside library's contract does
** not name, carry the tag "ours" in a comment line just before their
** declaration (docs/architecture.md, "Stand-ins").
*/
#ifndef HUX_H
#define HUX_H

#include <stddef.h>
#include <stdint.h>

#include "kel.h"
#include "qel.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
** Records
*/
typedef QelT_Point HuxT_Point;
typedef QelT_Box HuxT_Bbox;

typedef struct HuxT_Rect {
    short x;
    short y;
    short width;
    short height;
} HuxT_Rect;

/* Width and height of a text or character cell. */
typedef struct HuxT_Area {
    short width;
    short height;
} HuxT_Area;

typedef struct HuxT_Dbox HuxT_Dbox;       /* dialog (also menus and pads) */
typedef struct HuxT_Control HuxT_Control; /* control of a dialog */
typedef struct HuxT_Locplist HuxT_Locplist;

/* An icon of the registry: begins with its name.  The drawn size is what
** drawing covers; the hit size is the box a client's hit test takes
** around the icon's centre (the drawn size when registered). */
typedef struct HuxT_Icon {
    char name[64];
    int height;     /* pixels */
    int width;      /* pixels */
    int hit_height; /* pixels */
    int hit_width;  /* pixels */
} HuxT_Icon;

/* A long path: the point list holds HuxT_Point elements allocated with
** Kel_Alloc_Memory, in drawing order.  Whoever filled the list frees it
** with Hux_Path_Points_Dealloc (the record itself is the caller's). */
typedef struct HuxT_Path {
    KelT_Ll_Desc *points; /* HuxT_Point *, or null when empty */
    int color;
    int drawing_style;
    int line_style;
    int head_arrow;  /* 0 none, else an arrow at the first point */
    int tail_arrow;  /* 0 none, else an arrow at the last point */
    int display[2];  /* two words of the client, drawn as given */
    int reserved[2]; /* set to 0 */
    int selected;    /* 1: drawn in its selected (thicker) form */
    double width;    /* line width in pixels, 1.0 when 0 */
} HuxT_Path;

/* The value record of table cells: kind 1 integer, 2 real, 3 text.  The
** text is owned by the record (Hux_Dbox_Value_String_Set copies it); the
** toolkit clears the record after the store procedure returns. */
typedef struct HuxT_Value {
    int kind;
    int ival;
    double dval;
    char *text;
} HuxT_Value;

/* Event record handed to a dialog's event procedures. */
typedef struct HuxT_Dbox_Event_Record {
    int event; /* the action (Hux_Dbox_Action_Set) */
    HuxT_Dbox *dbox;
    int type;   /* mouse events: 1 a button press (ours) */
    int button; /* mouse events: 0 left, 1 middle, 2 right (ours) */
    HuxT_Bbox area; /* draw events: the window's drawing rectangle, its
                       bounds on the screen (ours) */
    HuxT_Point point; /* mouse, motion and tooltip events: the pointer in
                         window coordinates, from the dialog's top-left
                         corner (ours) */
    int key;          /* key events: the key code (ours) */
} HuxT_Dbox_Event_Record;

/* Event handed to a menu's choose procedure: the chosen entry first. */
typedef struct HuxT_Menu_Item HuxT_Menu_Item;
/* The menu path record: the chosen entry, its index in its own submenu
** and, in a menu of entries (Hux_Dbox_Mmenu_Open_Core), the entry and the
** path of the parent entry whose submenu holds it (null at the top). */
typedef struct HuxT_Menu_Event {
    int index;       /* chosen entry, from 0 */
    HuxT_Dbox *menu; /* the menu */
    HuxT_Menu_Item *item;           /* menus of entries: the chosen entry */
    struct HuxT_Menu_Event *parent; /* menus of entries: the parent entry's path */
} HuxT_Menu_Event;

/* The interaction state: one record per pushed interaction.  word[0] is the
** toolkit's own (the open menu of the interaction, when there is one);
** clients keep their data in client and in word[1] ... word[15]. */
#define HUXC_STATE_WORDS 16
typedef struct HuxT_State {
    void *client;                 /* the client word */
    void *word[HUXC_STATE_WORDS]; /* word[0] the toolkit's */
} HuxT_State;

/* Procedures */
typedef void (*HuxT_Proc)(void);
typedef void (*HuxT_Data_Proc)(void *data);
typedef int (*HuxT_Ctl_Proc)(HuxT_Control *ctl);
typedef int (*HuxT_Dbox_Proc)(HuxT_Dbox *dbox, HuxT_Dbox_Event_Record *ev);
typedef void (*HuxT_Dbox_Apply_Proc)(HuxT_Dbox *dbox);
typedef void (*HuxT_Menu_Proc)(HuxT_Menu_Event *ev);
typedef void (*HuxT_Path_Proc)(HuxT_Path *path);
typedef int (*HuxT_Path_Valid_Proc)(HuxT_Point *point);
typedef void (*HuxT_Displace_Proc)(int dx, int dy);
typedef void (*HuxT_Name_Proc)(const char *name);
typedef void (*HuxT_Client_Proc)(void *client);
typedef void (*HuxT_Client_Name_Proc)(void *client, const char *name);
typedef int (*HuxT_Table_Cell_Proc)(HuxT_Control *tbl, int row, int col);
typedef const char *(*HuxT_Table_Display_Proc)(HuxT_Control *tbl, int row, int col);
typedef int (*HuxT_Table_Convert_Proc)(HuxT_Control *tbl, int row, int col, const char *text,
                                       HuxT_Value *value);
typedef int (*HuxT_Table_Store_Proc)(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
typedef void (*HuxT_List_Select_Proc)(int row, const char *text, void *state);
typedef int (*HuxT_Pad_Proc)(HuxT_Dbox *pad, HuxT_Dbox *owner);

/* ------------------------------------------------------------------------
** Globals of the current event and inputs
*/
extern HuxT_Point Hux_Point;  /* pointer position of the current event */
extern HuxT_Rect Hux_Rect;    /* rectangle of the last area or rect input */
extern char Hux_String[1024]; /* text of the last answered prompt */
/* 1 on a monochrome display; 0 unless a client sets it.  A picture taken
** while it is set shows odd colour numbers as white (the foreground, 1)
** and even ones as black (the background, 0). */
extern int HuxS_Imp_Mono;
extern int HuxE_Special_Color_Print;
extern int HuxS_Sel_Color; /* colour picked in the colour palette */
/* Colours of controls: their text and their face. */
extern int HuxI_Color_Control_Fore; /* 0 */
extern int HuxI_Color_Control_Back; /* 42 */
/* The toolkit's memory category (registered at load) for records that
** clients allocate with Kel_Catmem_Alloc and free with Kel_Unimem_Free. */
extern KelT_Catmem_Desc *HuxI_Memory_Desc;

/* ours */
int Hux_Point_Pack(int x, int y); /* x low, y high */
/* Snaps a canvas point to the current window's grid: each coordinate
** down to the grid line at or below it.  A window's grid is 1 (every
** point on it) until Hux_Window_Grid_Set. */
void Hux_Point_Truncate(HuxT_Point *point);
/* ours: the current window's grid spacing (below 1 taken as 1) */
void Hux_Window_Grid_Set(int spacing);
int Hux_Window_Grid_Get(void);
/* ours */
int Hux_Point_X(int word);
/* ours */
int Hux_Point_Y(int word);

/* ------------------------------------------------------------------------
** Windows.  Window 0, "canvas", always exists.  Drawing goes to the current
** window; the tool header, file name and saved flag belong to a window.
*/
#define HUXC_WIN_LEFT_PRESS 0   /* HuxT_Proc: left press on the canvas */
#define HUXC_WIN_LEFT_RELEASE 1 /* HuxT_Proc */
#define HUXC_WIN_DOUBLE_CLICK 2 /* HuxT_Proc */
#define HUXC_WIN_MIDDLE_CLICK 3 /* HuxT_Data_Proc, called with null */
#define HUXC_WIN_RIGHT_CLICK 4  /* HuxT_Proc */
#define HUXC_WIN_REDRAW 5       /* HuxT_Proc, called by Hux_Reset */
#define HUXC_WIN_TOOLTIP 6      /* HuxT_Proc: pointer rests at Hux_Point */
#define HUXC_WIN_UNSAVE 7       /* HuxT_Proc: the tool's model changed (Hux_Tool_Unsave) */
#define HUXC_WIN_MOUSE 8        /* HuxT_Proc: the pointer moves over the work area, at Hux_Point */
#define HUXC_WIN_PROC_COUNT 9

/* A new window of that name (a copy is kept); its id (> 0), or -1. */
/* ours */
int Hux_Window_Open(const char *name);
/* Closes a window (not 0); when it was current, window 0 becomes current. */
/* ours */
int Hux_Window_Close(int id);
/* ours */
int Hux_Window_Select(int id); /* makes it current: 1, or -1 when unknown */
/* ours */
int Hux_Window_Current(void);
/* ours */
int Hux_Window_Find(const char *name); /* id or -1 */
/* Binds a canvas procedure of the window (HUXC_WIN_...); null unbinds. */
/* ours */
void Hux_Window_Proc_Set(int id, int which, void (*proc)(void));
/* Tool windows: the windows the editor manager opens for its
** environments, each with its tool's name (the editor's type name, "" for
** a placeholder).  Set marks a window as a tool window. */
/* ours */
void Hux_Window_Tool_Set(int id, const char *tool_name);
/* The number of tool windows open. */
int Hux_Tool_Count(void);
/* The same count, by the name the project commands call. */
int Hux_Tool_List_Size(void);
/* 1 when the current window is a tool window the user minimised, else 0. */
int Hux_Tool_Minimized(void);
/* ours */
void Hux_Tool_Minimized_Set(int minimized);
/* The current tool window's tool name; "" for a placeholder or a window
** that is no tool window. */
const char *Hux_Tool_Name_Get(void);
/* Canvas size in pixels of the current window (800 x 600 at open). */
int Hux_Tool_Width(void);
int Hux_Tool_Height(void);
/* ours */
void Hux_Tool_Size_Set(int width, int height);
/* The visible canvas as a box from the sector corner. */
void Hux_Tool_Box(HuxT_Bbox *box);
/* The canvas point at the top-left of the visible area. */
void Hux_Sector_Corner(HuxT_Point *point);
/* The visible canvas area (left, top, right, bottom), as Hux_Tool_Box. */
void Hux_Sector_Bbox(HuxT_Bbox *box);
void Hux_Tool_Header_Right_Set(const char *text);
/* ours */
const char *Hux_Tool_Header_Right_Get(void);
void Hux_Set_Tool_Filename(const char *name);
/* ours */
const char *Hux_Tool_Filename_Get(void);
/* The saved flag of the current window: Reset marks it changed (0). */
void Hux_Tool_Saved_Reset(void);
/* ours */
void Hux_Tool_Saved_Set(void);
/* ours */
int Hux_Tool_Saved_Get(void); /* 1 saved, 0 changed */
/* -1 when closing needs no confirmation (saved), 1 when it does. */
int Hux_Tool_Needs_Quit_Confirm(void);
/* Marks the current window's model changed: the saved flag reset, then the
** window's HUXC_WIN_UNSAVE procedure (the editor's unsave) when bound. */
void Hux_Tool_Unsave(void);
void Hux_Tool_Active_Tfile_Type_Set(int kind);
/* The work-area mouse procedure of the current window: it runs as the
** pointer moves over the work area, with Hux_Point where it is (its
** HUXC_WIN_MOUSE procedure; presses keep their own); null unbinds. */
void Hux_Work_Mouse(HuxT_Proc proc);
/* ours */
int Hux_Tool_Active_Tfile_Type_Get(void);
/* Host operations: call the procedure the host bound (recorded). */
void Hux_Toolop_New_Mdl(void);
void Hux_Toolop_Open_Mdl(void);
/* ours */
void HuxX_Toolop_Set(HuxT_Proc new_mdl, HuxT_Proc open_mdl);

/* Scroll bars: fractions 0 to 1 of the upper-left corner, per window. */
void Hux_Get_Scroll_Bars(double *x, double *y);
void Hux_Set_Scroll_Bars(double x, double y);
void Hux_Reset_Scroll_Bars(void); /* both to 0 */
/* Moves the view so that its top-left corner (the sector corner) is at
** the point, as far as the scroll bars reach. */
void Hux_Relocate(const HuxT_Point *corner);
/* The view back to its home position (the scroll bars at 0). */
void Hux_Home(void);

/* Clears the current window's display list and calls its redraw procedure. */
void Hux_Reset(void);
void Hux_Restore_Button(void);             /* normal pointer; counted */
void Hux_Depress_Button(void);             /* the palette button shows pressed; counted */
void Hux_Set_Cursor(int kind, int shape);  /* (1, 3) busy, (1, 0) normal */
void Hux_Position_Cursor(HuxT_Rect *rect); /* Hux_Point to its centre */
void Huxrel_Position_Cursor(HuxT_Point *point, HuxT_Point *org);
void Hux_Force_Gfx(void);  /* flush: no-op, counted */
int Hux_Create_Mode(void); /* 1 when repeated creation is on */
/* ours */
void Hux_Create_Mode_Set(int on);
int Hux_Help_Mode_Get(void); /* nonzero in help mode */
/* ours */
void Hux_Help_Mode_Set(int on);
/* Hard copy: never active here; Divert draws through proc into the window
** "hardcopy" with Hux_Is_Hc 1 during the call, and logs "graphic print:
** <name>: <title>".  A dialog redrawn during the call is printed too: what
** it drew goes into the hard copy at the dialog's place. */
int Hux_Hc_Active(void);
int Hux_Is_Hc(void);
/* 1 while the toolkit makes a hard copy of the screen (during a Divert
** here), else 0. */
int Hux_Hc_Screen_Dump_In_Prog(void);
void Hux_Hc_Obtain_Page_Rect(HuxT_Rect *rect); /* 0, 0, 612, 792 */
void Hux_Hc_Divert_Gfx(const char *name, const char *title, HuxT_Proc proc, int flags);
void Hux_Aci_Trace_Str(const char *text); /* recorded */
void Hux_Admin_Envdb_Sync(void);          /* counted */

/* ------------------------------------------------------------------------
** Colours
*/
int Hux_Color_Fg_Recommend(int index); /* the colour value to draw with */
int Hux_Color_Tool_Fg_Get(...);        /* 0 (black); arguments ignored */
int Hux_Color_Tool_Bg_Get(void);       /* 1 (white) */
/* The colour value that fills a shape of a colour attribute's number, and
** its lighter and darker shades for a bevelled border.  This stand-in's
** display has the 64 colours of the graphics layer: a number among them is
** its own fill, any other number fills with one of eight light shades (the
** number's remainder by 8 picks it); the light shade is 1 (white) and the
** dark shade 0 (black). */
int Hux_Mid_Color_Get(int color);
int Hux_Mid_Light_Color_Get(int color);
int Hux_Mid_Dark_Color_Get(int color);

/* ------------------------------------------------------------------------
** Fonts and text metrics.  Toolkit font numbers have fixed cells:
**   fonts 0-3: 6 x 12, fonts 4-7: 7 x 14, fonts 8-11: 8 x 16, others 10 x 20
** (width x height in pixels); the further vertical measure (descent) is a
** quarter of the height.  So fonts 4 (table texts) and 5 (large titles)
** are 7 x 14 with descent 3, and fonts 8 and 9 (labels) 8 x 16 with
** descent 4; every layout made
** from them is exact.  Registered fonts use QelT_Font's cell.
*/
void Hux_Char_Area(int font, HuxT_Area *area, int *descent);
void Hux_Char_Area_Fontptr(QelT_Font *font, HuxT_Area *area);
/* Width = characters x cell width, height = one cell (null text is ""). */
void Hux_Text_Area_Fontptr(const char *text, QelT_Font *font, HuxT_Area *area);
/* The same for a toolkit font number. */
void Hux_Text_Area(const char *text, int font, HuxT_Area *area);
/* The text's box in a toolkit font, from (0, 0). */
void Hux_String_Box_Calc(const char *text, int font, HuxT_Bbox *box);
/* The area the first count characters of text take in a toolkit font
** (count -1: the whole text): its width and one cell's height. */
void Hux_Text_Area_Max(int font, HuxT_Area *area, const char *text, int count);

/* ------------------------------------------------------------------------
** Icons.  The registry holds (name, width x height):
**   "small_node" 16x16, "small_subnet" 16x16, "red_x" 16x16, "node" 32x32,
**   "subnet" 32x32, "fixed" 32x32, "mobile" 32x32, "satellite" 32x32,
**   "fixed_subnet" 32x32, "mobile_subnet" 32x32, "satellite_subnet" 32x32,
**   "rectangle" 24x24, "ellipse" 24x24, "line" 24x24, "text" 24x24, and the
**   node module icons "processor", "queue", "ideal_gen", "clocked_gen",
**   "pt_tx", "pt_rx", "bu_tx", "bu_rx", "ra_tx", "ra_rx", "antenna" and
**   "esys_module", 32x32 each, "filter" 32x32, the process state icons
**   "unforced_state" and "forced_state", each also with ".s", "_gs" and
**   "_gs.s" appended, 40x40 each, and the probe icons "std_probe_node",
**   "cpl_probe", "anim_probe", "probe_ca", "sa_probe", "gs_probe",
**   "stat_anim_probe" and "std_probe_link", 28x28 each.
** Hux_Icon_Register adds more.
*/
HuxT_Icon *Hux_Find_Icon(const char *name, int flags); /* null if unknown */
/* Registers an icon (an existing name takes the new size); its hit size
** becomes the drawn size. */
/* ours */
HuxT_Icon *Hux_Icon_Register(const char *name, int width, int height);
/* Reports an icon that could not be found (an error print of severity 2
** naming the icon, then the kind and the object when given; either may be
** null). */
void Hux_Icon_Error_Print(const char *name, const char *kind, const char *object);
/* The point where the segment from prev toward cur enters the icon's
** outline (the box of its drawn size centred on center) goes to new_pt:
** cur when the segment misses the box, prev when prev lies inside it. */
void Hux_Icon_Project(const HuxT_Point *prev, const HuxT_Point *cur, const HuxT_Point *center,
                      const HuxT_Icon *icon, HuxT_Point *new_pt);

/* ------------------------------------------------------------------------
** Geometry and hit tests.  Edges are included everywhere.  Tolerances:
** HUXC_HIT_TOLERANCE pixels for frames, ellipse outlines and paths.
*/
#define HUXC_HIT_TOLERANCE 3
void rect_to_bbox(const HuxT_Rect *rect, HuxT_Bbox *box);   /* x2 = x + w */
void bbox_to_rect(const HuxT_Bbox *box, HuxT_Rect *rect);   /* w = x2 - x1 */
int in_bbox(const HuxT_Point *point, const HuxT_Bbox *box); /* 1 or 0 */
/* 1 when box lies wholly within outer, else 0. */
int Hux_Box_Included(const HuxT_Bbox *box, const HuxT_Bbox *outer);
/* 1 when the two boxes share at least one point, else 0. */
int bbox_intersect(const HuxT_Bbox *a, const HuxT_Bbox *b);
/* Filled box: 1 when the point lies in it. */
int Hux_Box_Hit_Test(const HuxT_Bbox *box, const HuxT_Point *point);
/* Frame only: 1 within the tolerance of one of its four edges. */
int Hux_Box_Frame_Hit_Test(const HuxT_Bbox *box, const HuxT_Point *point);
/* The ellipse inscribed in the box, filled: 1 inside or on it. */
int Hux_Ellipse_Hit_Test(const HuxT_Bbox *box, const HuxT_Point *point);
/* Its outline: 1 within the tolerance of the outline (measured along the
** ray from the centre). */
int Hux_Ellipse_Frame_Hit_Test(const HuxT_Bbox *box, const HuxT_Point *point);
/* 1 when the point lies within the tolerance of a segment; *segment gets
** the first segment hit (i: from point i to i + 1) or -1.  A one-point
** path is hit at its point (segment 0). */
int Hux_Path_Hit(const HuxT_Path *path, const HuxT_Point *point, int *segment);
/* Box around the path's points; all zeros for an empty path. */
void Hux_Defpath_Bbox(const HuxT_Path *path, HuxT_Bbox *box);
void Hux_Shift_Longpath(HuxT_Path *path, int dx, int dy);
/* Moves the first point by (dx1, dy1) and the last by (dx2, dy2); a
** one-point path takes both offsets. */
void Hux_Shift_Longpath_Extrems(HuxT_Path *path, int dx1, int dy1, int dx2, int dy2);
/* Moves every point onto the nearest point of a grid of that spacing
** (ties away from zero); a spacing below 1 changes nothing. */
void Hux_Longpath_Align(HuxT_Path *path, int grid);
/* The point halfway along the path's length (its only point, or 0, 0). */
void Huxrel_Longpath_Center_Get(const HuxT_Path *path, HuxT_Point *point);
/* Path point list helpers. */
/* ours */
int Hux_Path_Point_Append(HuxT_Path *path, int x, int y);
/* ours */
int Hux_Path_Point_Count(const HuxT_Path *path);
/* ours */
HuxT_Point *Hux_Path_Point_N(const HuxT_Path *path, int n);
void Hux_Path_Points_Dealloc(HuxT_Path *path); /* frees points and list */
/* Copies the path record into copy, with a point list of its own (the
** copy's old points are not freed).  1, or -1 when memory runs out (copy
** then has no points). */
int Hux_Defpath_Copy(const HuxT_Path *path, HuxT_Path *copy);
/* Moves the first and last points of the path onto the borders of the two
** objects the client's projection procedure knows by id: proc(client,
** prev, cur, new_pt, id) writes into new_pt where the segment from prev
** (the path's neighbouring point) toward cur (the end, inside the object)
** meets the object's border, and returns 1, or -1 when it knows no such
** object (new_pt then holds cur).  The end takes new_pt.  A path of fewer
** than two points is left as it is.  a, b and c are recorded only. */
typedef int (*HuxT_Project_Proc)(void *client, const HuxT_Point *prev, const HuxT_Point *cur,
                                 HuxT_Point *new_pt, int id);
void Hux_Defpath_Project(HuxT_Path *path, HuxT_Project_Proc proc, void *client, int a, int b,
                         int src_id, int dest_id, int c);
/* Two 32-bit words of a client read as the path input's line width. */
/* ours */
double Hux_Display_Words_To_Width(int word1, int word2);

/* ------------------------------------------------------------------------
** Drawing.  Each call draws one figure into the current window's display
** list with the current pixel operation (Hux_Pixop_Set) or the one given.
** Pixop 6 (exclusive or) removes an identical figure already drawn that
** way, else adds it; any other pixop (3 copy) replaces an identical figure
** or adds it.  Huxrel_ functions add the origin to every coordinate.
*/
void Hux_Pixop_Set(int pixop);
/* A highlight rectangle in the foreground colour, without origin; mode 12
** is exclusive or (a second drawing removes it), any other a pixop. */
void Hux_Draw_Rect(const HuxT_Rect *rect, int mode);
void Huxrel_Draw_Box(const HuxT_Bbox *box, int color, const HuxT_Point *org);
void Huxrel_Fill_Box(const HuxT_Bbox *box, int color, const HuxT_Point *org);
void Huxrel_Draw_Ellipse(const HuxT_Rect *rect, int color, const HuxT_Point *org);
void Huxrel_Fill_Ellipse(const HuxT_Rect *rect, int color, const HuxT_Point *org);
/* ours */
void Huxrel_Draw_Circle(const HuxT_Point *center, int radius, int color, const HuxT_Point *org);
void Huxrel_Fill_Circle(const HuxT_Point *center, int radius, int color, const HuxT_Point *org);
void Huxrel_Draw_Longpath(const HuxT_Path *path, int pixop, const HuxT_Point *org);
void Hux_Draw_Longpath(const HuxT_Path *path, int pixop);
/* justification: 0 left, 1 centre, 2 right of the anchor (baseline). */
void Huxrel_Text_Draw_Fontptr(const char *text, const HuxT_Point *anchor, int justification,
                              int flags, QelT_Font *font, int bg, int fg, int pixop,
                              const HuxT_Point *org);
/* The selection mark around rect (corner handles), centred on center:
** mode 3 draws it in color, mode 6 takes the mark drawn there off.  Drawn
** as a "mark" figure of rect's box. */
void Huxrel_Rect_Mark_Draw(const HuxT_Rect *rect, const HuxT_Point *center, int mode, int color,
                           const HuxT_Point *org);
/* Paints the tool background over the box: every figure whose points all
** lie in it is taken off the display list. */
/* ours */
void Huxrel_Erase_Box(const HuxT_Bbox *box, const HuxT_Point *org);
/* The icon centred on the point. */
/* ours */
void Huxrel_Draw_Icon(const HuxT_Icon *icon, const HuxT_Point *center, int pixop,
                      const HuxT_Point *org);
/* The same figure as Huxrel_Draw_Icon. */
void Huxrel_Icon_Draw(const HuxT_Icon *icon, const HuxT_Point *center, int pixop,
                      const HuxT_Point *org);
/* The selection mark of an icon centred on the point: a figure "mark", the
** box two pixels outside the icon's drawn size, in the colour; flags are
** recorded only. */
void Huxrel_Icon_Mark_Draw(const HuxT_Icon *icon, const HuxT_Point *center, int pixop, int color,
                           int flags, const HuxT_Point *org);
/* A text in a toolkit font at the anchor.  halign: 0 centre, 1 left
** (starts at the anchor), 2 right (ends at it); valign: 0 top, 1 centre, 2
** bottom (the anchor is the baseline).  The figure's style is the SVG
** anchor (0 start, 1 middle, 2 end); font and valign are recorded only. */
void Huxrel_Text_Draw(const char *text, const HuxT_Point *anchor, int font, int halign, int valign,
                      int bg, int fg, int pixop, const HuxT_Point *org);
/* The spacing of lines of text in a toolkit font: the base spacing (the
** font's descent) and the line spacing (its cell height). */
void Hux_String_Spacing(int font, int *base_spacing, int *line_spacing);

/* The clip rectangle of the current window: every figure drawn is kept
** with the clip in force and shown cut to it (the SVG picture clips it).
** A width or height of 0 or less means no clip (the window's start). */
/* ours */
void Hux_Clip_Rect_Get(HuxT_Rect *rect);
/* ours */
void Hux_Clip_Rect_Set(const HuxT_Rect *rect);
/* A filled rectangle in the colour with the current pixel operation; in
** copy mode it paints over (takes off) every figure lying within it. */
void Hux_Fill_Rect(const HuxT_Rect *rect, int color);

/* ------------------------------------------------------------------------
** Scroll bars of a dialog or canvas part.  A bar has a screen box, a
** scroll procedure called with the bar when the user operates it, a
** client datum, a maximum, a thumb (top and bottom positions) and the
** part last used: 0 the thumb dragged (top then holds where it went), 1
** and 3 a small step back and forward, 2 and 4 a large step back and
** forward.  A bar whose box is wider than high is horizontal.
*/
typedef struct HuxT_Sbar HuxT_Sbar;
typedef void (*HuxT_Sbar_Proc)(HuxT_Sbar *sbar);
/* A new bar (options recorded only), or null when memory runs out.  The
** flag word is the client's (set to 1 by some right after creation). */
HuxT_Sbar *Hux_Dbox_Sbar_Create(const HuxT_Bbox *box, HuxT_Sbar_Proc proc, void *data,
                                int options);
void Hux_Dbox_Sbar_Destroy(HuxT_Sbar *sbar);
void Hux_Dbox_Sbar_Bounds_Set(HuxT_Sbar *sbar, const HuxT_Bbox *box);
/* ours */
void Hux_Dbox_Sbar_Bounds_Get(HuxT_Sbar *sbar, HuxT_Bbox *box);
void Hux_Dbox_Sbar_Overlap_Area_Set(HuxT_Sbar *sbar, const HuxT_Bbox *box);
void Hux_Dbox_Sbar_Top_Set(HuxT_Sbar *sbar, int top);
void Hux_Dbox_Sbar_Bottom_Set(HuxT_Sbar *sbar, int bottom);
void Hux_Dbox_Sbar_Maximum_Set(HuxT_Sbar *sbar, int maximum);
int Hux_Dbox_Sbar_Top_Get(HuxT_Sbar *sbar);
/* ours */
int Hux_Dbox_Sbar_Bottom_Get(HuxT_Sbar *sbar);
/* ours */
int Hux_Dbox_Sbar_Maximum_Get(HuxT_Sbar *sbar);
void *Hux_Dbox_Sbar_Data_Get(HuxT_Sbar *sbar);
int Hux_Dbox_Sbar_Part_Get(HuxT_Sbar *sbar);
/* 1 for a horizontal bar, 0 for a vertical one. */
/* ours */
int Hux_Dbox_Sbar_Horizontal(HuxT_Sbar *sbar);
/* ours */
unsigned char *Hux_Dbox_Sbar_Flag(HuxT_Sbar *sbar);
/* The part of the bar under a screen point: 1 and 3 the step arrows (16
** pixels at either end), 2 and 4 the trough before and after the bar's
** middle; 6 when the point is not on the bar. */
int Hux_Dbox_Sbar_Hit_Test(HuxT_Sbar *sbar, const HuxT_Point *point);
/* The user operates the part (1 to 4; 0 leaves the thumb where it is):
** the bar's procedure runs with it. */
void Hux_Dbox_Sbar_Track(HuxT_Sbar *sbar, int part);
/* Draws the bar (its trough and thumb) relative to org with the current
** pixel operation. */
void Hux_Dbox_Sbar_Draw(HuxT_Sbar *sbar, const HuxT_Point *org);

/* ------------------------------------------------------------------------
** Sensitive areas.  A canvas input makes its own area active; its button
** procedures may be replaced by the client and are called with its data.
*/
typedef struct HuxT_Sensarea {
    HuxT_Bbox box;
    HuxT_Data_Proc left_proc;
    HuxT_Data_Proc right_proc;
    HuxT_Data_Proc middle_proc;
    void *data;
} HuxT_Sensarea;

/* Marks whether the description the toolkit keeps of an area's sources
** is valid: an invalid one is made again at the area's next refresh
** (counted: hux_driver.h, Counters.srcdesc_invalidations). */
void Hux_Sensarea_Srcdesc_Valid_Set(HuxT_Sensarea *area, int valid);
/* The active canvas area (that of the running input), or null. */
/* ours */
HuxT_Sensarea *Hux_Sensarea_Active_Get(void);
/* The toolkit's own button procedures of its inputs. */
void hux_locpt_left(void *data);
void hux_locpt_right(void *data);
void hux_defpath_left(void *data);
/* ours */
void hux_defpath_right(void *data);

typedef struct HuxT_Bbox_List {
    int count;
    int capacity;
    HuxT_Bbox *boxes;
} HuxT_Bbox_List;
void Hux_Bbox_List_Add(HuxT_Bbox_List *list, const HuxT_Bbox *box);
void Hux_Bbox_List_Clear(HuxT_Bbox_List *list); /* frees the boxes */
/* Hide and show the areas overlapping boxes around a redraw (recorded). */
void Hux_Sensarea_Overlap_Hide(const HuxT_Bbox *box);
void Hux_Sensarea_Overlap_Show(const HuxT_Bbox *box);
void Hux_Sensarea_Overlap_Hide_Bboxes(const HuxT_Bbox_List *list);
void Hux_Sensarea_Overlap_Show_Bboxes(const HuxT_Bbox_List *list);
void Hux_Relocate_All_Areas(int dx, int dy, int flags); /* recorded */
/* Ends every running canvas input (no procedure called); recorded. */
void Hux_Close_All_Areas(int flags);
/* Dependencies of a dialog or menu (given by its area index,
** Hux_Dbox_Ptr_To_Area_Index, or the index Hux_Menu_Open gives) on the
** sensitive area of a dialog, or on another dialog or menu by its area
** index: the dependant closes when that one goes, and a menu that closes
** so runs its close procedure.  An index below 0 names nothing. */
void Hux_Sensarea_Depend_Register(HuxT_Sensarea *area, int dependant_index);
void Hux_Sensarea_Index_Depend_Register(int area_index, int dependant_index);
/* ours */
void Hux_Sensarea_Depend_Remove(HuxT_Sensarea *area, int dependant_index);
/* ours */
void Hux_Sensarea_Index_Depend_Remove(int area_index, int dependant_index);
/* The box of the current window's canvas. */
void Hux_Window_Bbox(HuxT_Bbox *box);
/* The toolkit's work area on the screen (windows are placed within it;
** here the screen from (0, 0)). */
extern HuxT_Bbox HuxI_Work_Box;

/* Views of the sensitive areas: each window shows its canvas through one
** view at a time (view 0 at the start), and a view keeps the scroll
** position the canvas had when another view was made active.  A client
** that shows several canvases in one window (one per scenario) gives each
** its own view.  New makes a view of the current window (not active yet)
** and gives its number; Active_Set keeps the present scroll position in
** the active view, makes view active and, when restore is 1, brings back
** the position it kept (0 leaves the position as it is); mode is recorded
** only.  A view of another window or one closed is refused quietly.
** Close forgets a view (the window's active view is then view 0). */
int Hux_Sensarea_View_New(void);
int Hux_Sensarea_View_Active_Get(void);
void Hux_Sensarea_View_Active_Set(int view, int mode, int restore);
void Hux_Sensarea_View_Close(int view);

/* ------------------------------------------------------------------------
** Interaction state and canvas input
*/
HuxT_State *Hux_Alloc_State(void); /* pushes a zeroed state; null on OOM */
void Hux_Dealloc_State(void);      /* pops the top state (none: no-op) */
HuxT_State *Hux_State_Ptr(void);   /* the top state, or null */
/* ours */
int Hux_State_Depth(void);

/* A point: done runs with Hux_Point at the clicked point. */
void Hux_Locate_Cursor(HuxT_Proc done, const char *prompt, int a, int b, int *scratch, int c,
                       int d);
/* A rectangle of rect's size placed with its centre at the clicked point;
** Hux_Rect holds it when done runs.  With snap not 0 the clicked point
** (Hux_Point, and so the centre) first snaps to the window's grid
** (Hux_Point_Truncate).  color and flags are recorded only. */
void Hux_Locate_Rect(HuxT_Proc done, const char *prompt, HuxT_Rect *rect, int color, int snap,
                     int flags);
/* A rubber-band area from start: Hux_Rect holds it (normalised, width and
** height >= 0) when done runs. */
void Hux_Define_Area(HuxT_Proc done, const char *prompt, HuxT_Point start, int color);
/* The same keeping height = width x aspect and within the bounds. */
void Hux_Define_Area_Cons(HuxT_Proc done, const char *prompt, HuxT_Point start, int color,
                          double aspect, int xmin, int xmax, int ymin, int ymax);
/* A path.  The source validator sees the first click, the destination
** validator every later one.  Codes: 0 an intermediate point (source: the
** click is ignored), 1 accept (source: the start; destination: the end,
** then done runs with the path), -1 refuse the click, 2 end the input
** without a path (abort runs).  A null validator accepts with 0 (the path
** then ends by a double click, middle or right button: event codes 4-6,
** or the driver's complete).  Abort runs when the user abandons the path.
** The path's points are canvas points in click order; its width, colour,
** styles and arrows come from the arguments.  The interaction state on top
** when the input starts is the input's: after done or abort has run it is
** released, unless that procedure released it already. */
void Hux_Defpath(HuxT_Path_Proc done, int color, double width, HuxT_Path *path, int a5, int a6,
                 HuxT_Path_Valid_Proc src_valid, HuxT_Path_Valid_Proc dest_valid, int a9, int a10,
                 int line_style, int drawing_style, int head_arrow, int tail_arrow, int a15,
                 HuxT_Point *point, HuxT_Proc abort);
/* A box resized by dragging one of its edges or corners: component 1 top,
** 2 bottom, 3 left, 4 right, 5 top-left, 6 top-right, 7 bottom-left,
** 8 bottom-right.  When the drag ends Hux_Rect holds the dragged box as a
** rectangle (width x2 - x1) and done runs.  word and color are recorded
** only. */
void Hux_Resize_Area(HuxT_Proc done, int component, int *word, const HuxT_Bbox *box,
                     HuxT_Point start, int color);
/* The cursor shape that shows a resize component (10 + component). */
int Hux_Tool_Component_To_Cursor(int component);
/* Outlines dragged by an offset.  The toolkit owns the list once it is
** handed to a locate and frees it when the input ends. */
HuxT_Locplist *Hux_Locplist_Create(void);
/* ours */
void Hux_Locplist_Destroy(HuxT_Locplist *list);
void Hux_Locplist_Icon_Add(HuxT_Locplist *l, HuxT_Icon *icon, HuxT_Point *pos, int color);
void Hux_Locplist_Icon_Add_Mask(HuxT_Locplist *l, HuxT_Icon *icon, HuxT_Point *pos, int color,
                                int mask);
void Hux_Locplist_Bbox_Add(HuxT_Locplist *l, const HuxT_Bbox *box, int color);
void Hux_Locplist_Bbox_Add_Mask(HuxT_Locplist *l, const HuxT_Bbox *box, int color, int mask);
void Hux_Locplist_Path_Add(HuxT_Locplist *l, const HuxT_Path *path, int mode, int color);
void Hux_Locplist_Path_Add_Mask(HuxT_Locplist *l, const HuxT_Path *path, int mode, int color,
                                int mask);
void Hux_Locplist_Path_Add_Sup(HuxT_Locplist *l, const HuxT_Path *path, int a, int b, int c,
                               int color);
void Hux_Locplist_Path_Add_Sup_Mask(HuxT_Locplist *l, const HuxT_Path *path, int a, int b, int c,
                                    int color, int mask);
/* ours */
int Hux_Locplist_Count(const HuxT_Locplist *l);
/* Box around every outline; zeros for an empty list. */
void Hux_Locplist_Bounds_Get(const HuxT_Locplist *l, HuxT_Bbox *box);
/* done runs with the displacement the user dragged. */
void Hux_Locate_Plist(HuxT_Locplist *l, HuxT_Displace_Proc done, const char *prompt, int a, int b,
                      int c, int color);
void Hux_Locate_Plist_Core(HuxT_Locplist *l, HuxT_Displace_Proc done, const char *prompt, int a,
                           int color, int b);
/* The grabber: a small box around a press that turns a drag into a move. */
void Hux_Grabber_Box_Compute(const HuxT_Point *point, HuxT_Bbox *box); /* +-3 */
void Hux_Grabber_Box_Install(const HuxT_Bbox *box, HuxT_Data_Proc motion, HuxT_Data_Proc drag,
                             void *drag_data, HuxT_Data_Proc release, void *release_data);
void Hux_Grabber_Deinstall(void);
/* Runs proc(data) once the event being handled is over, after every
** callback of it returned (the driver: at the end of each action; reset
** runs those still waiting), so that a dialog's own callback may ask for
** the dialog to go. */
/* ours */
void Hux_Idle_Call(HuxT_Data_Proc proc, void *data);
/* Called when a press turns out not to begin a double click. */
void Hux_Evnet_Dbl_Canceled_Handler_Set(HuxT_Proc proc);

/* ------------------------------------------------------------------------
** Messages, questions and the progress bar
*/
/* Shows the first n lines (1 to 3; others are taken as 1 and 3).  Null
** lines show as "". */
void Hux_Msg(int n, const char *line1, const char *line2, const char *line3);
/* One line shown as Hux_Msg shows it, for passing progress: it stays out of
** the session log (the driver records it as "status: <line>"). */
void Hux_Msg_Dont_Log(const char *line);
/* The built-in help dialog (a dialog titled "Help"). */
void hux_dbox_help(void);
/* Opens the page in a web browser (recorded: "browser: <url>" in the
** driver's log). */
void Hux_Browser_Launch(const char *url);
/* Shows the on-line help card of that name (recorded: "help card: <name>"
** in the driver's log): 1, or -1 for a null or empty name. */
/* ours */
int Hux_Help_Card_Show(const char *card);
/* Yes runs on "yes"; no (may be null) on "no" or cancel.  The _Open form
** asks at the point, logged as "question at <x>,<y>: <question>". */
void Hux_Confirm_Basic_Open(const char *question, HuxT_Proc yes, HuxT_Proc no);
void Hux_Confirm_Open(const char *question, const HuxT_Point *point, HuxT_Proc yes, HuxT_Proc no);
HuxT_Dbox *Hux_Confirm_Dbox_Create(int point, const char *question, void *client,
                                   HuxT_Client_Proc yes, HuxT_Client_Proc no);
/* Hux_Confirm_Dbox_Create asked at a point (recorded only). */
void Hux_Confirm_Dbox_Open(const HuxT_Point *point, const char *question, HuxT_Client_Proc yes,
                           HuxT_Client_Proc no, void *client);
/* The close confirmation of a model of the kind: asked as the quit
** confirmation asks (zor.h): "Save changes to "<name>"?", yes runs save;
** no asks "Close "<name>" without saving?", whose yes runs nosave and
** whose no (or no answer) runs cancel.  setting is recorded only. */
void Hux_Tfile_Close_Confirm(int kind, const char *name, int setting, HuxT_Proc save,
                             HuxT_Proc nosave, HuxT_Proc cancel);
/* A prompt of several fields titled title: one label and one field per
** line of labels, the fields showing the lines of values (both copied).
** An answer (the driver's prompt of several texts, one a field; fields
** not given keep their text) runs select(values, state) with the fields'
** texts; while select answers 0 the prompt stays up for the next answer,
** any other answer closes it.  Cancel (or no answer) runs abort(values,
** state) and closes it.  The values list is the toolkit's.  a, b and the
** point are recorded only.  The prompt's dialog (fields "f_0", "f_1", ...). */
typedef int (*HuxT_Prompt_Multi_Proc)(KelT_Textlist *values, void *state);
HuxT_Dbox *Hux_Prompt_Dbox_Multi_Open(const char *title, KelT_Textlist *labels,
                                      const HuxT_Point *point, KelT_Textlist *values,
                                      HuxT_Prompt_Multi_Proc select, HuxT_Prompt_Multi_Proc abort,
                                      int a, void *state, int b);
/* A text prompt: done runs with the typed text in Hux_String; abort on
** cancel; where is a packed point or client data, only recorded.  Returns
** the prompt's dialog. */
HuxT_Dbox *Hux_Prompt_Open(const char *prompt, intptr_t where, const char *initial, HuxT_Proc done,
                           HuxT_Proc abort, HuxT_Proc other, int flags);
/* A one-line prompt at the point whose field "text" shows initial: an
** answer runs ok(text, state), and while ok answers 0 the prompt stays up
** for the next answer (any other status closes it); cancel (or no answer)
** runs abort(state) and closes it.  a and b are recorded only.  Answered
** like Hux_Prompt_Open.  The prompt's dialog. */
typedef int (*HuxT_Prompt_Ok_Proc)(const char *text, void *state);
HuxT_Dbox *Hux_Prompt_Dbox_Open(const char *prompt, const HuxT_Point *point, const char *initial,
                                HuxT_Prompt_Ok_Proc ok, HuxT_Client_Proc abort, int a, void *state,
                                int b);
/* File choice: accept(client, path) or cancel(client) (may be null). */
HuxT_Dbox *Hux_File_Chooser_Open(const char *title, const char *button, const char *start,
                                 const char *filter, void *client, HuxT_Client_Name_Proc accept,
                                 HuxT_Client_Proc cancel);
/* Typed-file prompts: proc runs with the chosen model name.  With unsaved
** set, the read prompts first ask "Discard changes to the current model?"
** (Read_Protect only when a name was chosen). */
void Hux_Tfile_Read_Protect(int kind, HuxT_Name_Proc proc, int unsaved);
void Hux_Tfile_Read_Confirm(HuxT_Name_Proc proc, int unsaved, const char *name);
void Hux_Tfile_Write_Protect(int kind, const char *proposed, HuxT_Name_Proc proc, int a, int b);
void Hux_Tfile_Comments_Open(int kind, const char *name, int *lock); /* rec */
/* The same opening at a point (recorded with the point): the read prompt,
** the comments of a file, and the dialog that deletes model files of the
** tool's active typed-file kind (a file prompt whose chosen model file is
** deleted, Kel_Tfile_Delete; "delete: <name> (kind <n>)" in the log). */
void Hux_Tfile_Read_Protect_Pos(int kind, HuxT_Name_Proc proc, int unsaved,
                                const HuxT_Point *point);
void Hux_Tfile_Comments_Open_Pos(int kind, const char *name, int *lock, const HuxT_Point *point);
void Hux_Tfile_Delete_Models_Pos(const HuxT_Point *point);
void Hux_Tfile_Lock_Unlock(const char *name, int kind, int *lock);   /* toggles */
void Hux_Tfile_Status_Report(const char *what, const char *name);    /* rec */
/* A menu of the model files of the kind at the point: proc runs with the
** chosen name in Hux_String; none (may be null) when the menu is left
** without a choice.  flags recorded only.  Answered like a file prompt. */
void Hux_Tfile_Menu_Open(int kind, const HuxT_Point *point, HuxT_Proc proc, HuxT_Proc none,
                         int flags);
HuxT_Dbox *Hux_Tfile_Pvase_Open(HuxT_Point *point, int kind, void *files, void *state);
/* The typed-file write prompt of a dialog: asks for a model name of the
** kind, proposing proposed (a "tfile_write" question); a chosen name runs
** confirm(name, client), a cancel runs cancel(client) (either may be null).
** a, b and the point are recorded only.  The prompt is answered like a
** file prompt; nothing is returned to wait on. */
typedef int (*HuxT_Tfile_Confirm_Proc)(const char *name, void *client);
void Hux_Tfile_Write_Protect_Dbox(int kind, const char *proposed, HuxT_Tfile_Confirm_Proc confirm,
                                  HuxT_Client_Proc cancel, int a, void *client,
                                  const HuxT_Point *point, int b);
/* The same prompt with a validation: valid(name, client) decides each
** name chosen, and one it refuses (an answer other than 1) leaves the
** prompt up for the next choice; a name it passes runs select(name,
** client), a cancel abort(client).  What select answers is the
** toolkit's to keep; here it closes the prompt either way. */
typedef int (*HuxT_Tfile_Select_Proc)(const char *name, void *client);
typedef int (*HuxT_Tfile_Validation_Proc)(const char *name, void *client);
void Hux_Tfile_Write_Protect_Dbox_With_Validation(int kind, const char *proposed,
                                                  HuxT_Tfile_Select_Proc select,
                                                  HuxT_Client_Proc abort, int a, void *client,
                                                  const HuxT_Point *point, int b,
                                                  HuxT_Tfile_Validation_Proc valid);
/* The pick list: a dialog titled "Pick List" at the point that edits the
** text list edited (its own lines, in place) from the names of choices.
** The user builds a new list from the choices; on accept the lines of
** edited are replaced by it and accept(owner) runs, on cancel edited is
** left alone and cancel(owner) runs; then the pick list goes and
** destroy(owner) runs (also when it goes with its owner, of which it is
** a dependant).  Neither list is copied: both must outlive the pick list.
** a and option are recorded only.  The pick list's dialog, or null. */
typedef void (*HuxT_Pvase_Proc)(HuxT_Dbox *owner);
HuxT_Dbox *Hux_Pvase_Open_State(HuxT_Point point, KelT_Textlist *edited,
                                const KelT_Textlist *choices, int a, HuxT_Dbox *owner,
                                HuxT_Pvase_Proc destroy, HuxT_Pvase_Proc accept,
                                HuxT_Pvase_Proc cancel, int option);

/* The same pick list for a client state: its procedures take the state,
** and it owns choices from the call on (freed when it goes, or at once
** when it cannot open).  extra, a third list, is not shown.  The pick
** list's dialog, or null. */
/* ours: the form of the arguments */
HuxT_Dbox *Hux_Pvase_Open_Client(HuxT_Point point, KelT_Textlist *edited, KelT_Textlist *choices,
                                 const KelT_Textlist *extra, void *client,
                                 HuxT_Client_Proc destroy, HuxT_Client_Proc accept,
                                 HuxT_Client_Proc cancel, int option);

void Hux_Progress_Bar_Start(const char *title, int total);
void Hux_Progress_Bar_Advance(int delta);
void Hux_Progress_Bar_End(void);
/* Changes the maximum of the open bar (none open: nothing). */
void Hux_Progress_Bar_End_Change(int total);
/* Changes the title of the open bar (none open: nothing). */
/* ours */
void Hux_Progress_Bar_Title_Set(const char *title);
/* The check-list dialog: the title, the lines of text, then one check box
** per name (named and labelled by it; a name given twice shows once),
** ticked when ticked holds it, and "OK" and "Cancel".  done runs once when
** the dialog ends, with the state: after OK with the ticked names in the
** order of names (a list that is the dialog's), else with null.  The
** dialog, or null. */
/* ours: the form of the arguments */
typedef void (*HuxT_Checklist_Proc)(void *state, const KelT_Textlist *ticked);
HuxT_Dbox *Hux_Pvase_Treeview_Open(HuxT_Point point, const char *title, const KelT_Textlist *lines,
                                   const KelT_Textlist *names, const KelT_Textlist *ticked,
                                   HuxT_Checklist_Proc done, void *state);
/* The chooser of strings: a dialog of the title at the point, with the
** table "t_strings" of the strings, one row each, column 0 under the
** column title and column 1 showing "x" for a chosen row; a click on a row
** chooses it, or unchooses a chosen one.  Below it the question (label
** "l_question") and the buttons "b_yes" (the default) and "b_no" with the
** labels given.  Yes appends the chosen strings, in the order offered, to
** chosen (the caller's list; may be null), closes the chooser and runs
** yes(client); No closes it and runs no(client) (either may be null).  A
** chooser that goes any other way (its frame, the dialog it depends on)
** runs neither.  The strings are copied.  The chooser's dialog, or null. */
/* ours: the form of the arguments */
HuxT_Dbox *Hux_Chooser_Strings_Open(HuxT_Point point, const char *title, const char *column_title,
                                    const char *question, const char *yes_label,
                                    const char *no_label, const KelT_Textlist *strings,
                                    KelT_Textlist *chosen, HuxT_Client_Proc yes,
                                    HuxT_Client_Proc no, void *client);
/* The notice: a dialog "Notice" of the lines with a "Close" button, the
** state as its state and destroy as its destroy action (6).  The dialog,
** or null. */
/* ours: the form of the arguments */
HuxT_Dbox *Hux_Notify_Dbox_Create(HuxT_Point point, const KelT_Textlist *lines, void *state,
                                  HuxT_Dbox_Proc destroy);
/* Shows a text on the busy indicator (a long operation's progress, e.g.
** "40 per cent processed"); recorded, never shown. */
void Hux_Indicator_Release(const char *text);

/* Colour palette: done runs after the driver picks (HuxS_Sel_Color). */
void Hux_Pal_Open(HuxT_Proc done, HuxT_Proc cancel, int point, const char *title);
void Hux_Pal_Close(void);

/* Tooltips. */
int Hux_Tooltip_Visible(void);
void Hux_Tooltip_Textlist_Open(KelT_Textlist *lines); /* copies the lines */

/* ------------------------------------------------------------------------
** Menus.  A menu is a dialog of kind menu; its entries are chosen by the
** driver.  Hux_Menu_Init and Hux_Menu_Add_Entry build the entries that the
** next Hux_Menu_Open takes.  Opening a menu stores it in the top
** interaction state's word[0] when there is one.
*/
void Hux_Menu_Init(void);
void Hux_Menu_Add_Entry(const char *text);
/* count is the rows shown: with scroll (the many-entries flag) 1 the menu
** keeps every entry built and scrolls through them, with 0 it holds the
** first count.  Returns the menu's area index (Hux_Dbox_Area_Index_To_Ptr),
** or -1. */
int Hux_Menu_Open(int point, int scroll, int count, int b, const char *title, HuxT_Menu_Proc choose,
                  HuxT_Proc close, HuxT_Proc other);
HuxT_Dbox *Hux_Dbox_Area_Index_To_Ptr(int index);
HuxT_Dbox *Hux_Dbox_Mmenu_Open(int point, KelT_Textlist *entries, int flags, int a, int b, int c,
                               HuxT_Menu_Proc choose);
/* Runs an open menu modally: the user's choice is made, the chosen
** entry's procedure run and the menu gone (or the menu dismissed without
** a choice) before the call returns. */
/* ours */
void Hux_Dbox_Menu_Modal_Run(HuxT_Dbox *menu);
/* Menus of entries with submenus and states.  An entry has a text, a
** submenu (a list of entries, taken over with its entries) or none, its
** own procedure or none, and a state: 0 plain, 1 check entry without its
** mark, 3 with its mark, 9 greyed (cannot be chosen; the value 1 bit marks
** a check entry).  Hux_Dbox_Mmenu_Open_Core takes over the list of
** entries; the menu closes once a choice has run.  A chosen entry runs its
** own procedure when it has one, else the menu's default procedure, never
** both; an entry with a submenu is not chosen itself.  Null when memory
** runs out. */
HuxT_Menu_Item *Hux_Dbox_Menu_Item_Create(const char *text, KelT_Ll_Desc *submenu,
                                          HuxT_Menu_Proc proc, int state);
HuxT_Menu_Item *Hux_Dbox_Menu_Separator_Create(void);
/* Frees an entry not handed to a menu, with its submenu (ours). */
void Hux_Dbox_Menu_Item_Destroy(HuxT_Menu_Item *item);
HuxT_Dbox *Hux_Dbox_Mmenu_Open_Core(HuxT_Point corner, KelT_Ll_Desc *entries, unsigned int flags,
                                    int a, int b, int c, HuxT_Menu_Proc default_proc);
/* The chosen entry of a path, or null. */
HuxT_Menu_Item *Hux_Dbox_Menu_Item_Get(HuxT_Menu_Event *ev);
/* ours */
int Hux_Dbox_Menu_Item_State_Get(const HuxT_Menu_Item *item);
/* The text of the index-th entry of the menu or submenu the path's entry
** lies in (valid while the menu lives), or null. */
const char *Hux_Dbox_Menu_Item_Text_Get(HuxT_Menu_Event *ev, int index);
void Hux_Refresh_Menu_Area(HuxT_Dbox *menu, int entry, const char *text);
void Hux_Menu_Unhighlight(HuxT_Dbox *menu);
/* Closes a menu or pop-up list without a choice (no procedure runs).  A
** menu the user closes without a choice, or that closes with what it
** depends on, runs its close procedure (Hux_Menu_Open); one chosen from
** does not. */
/* ours */
void Hux_Menu_Close(HuxT_Dbox *menu);
int Hux_Menu_Next_Point(HuxT_Dbox *menu); /* packed point */
/* A pop-up list dialog; select(row, text, state) and close(state). */
HuxT_Dbox *Hux_Menu_Dbox_Create_Generic(int point, KelT_Textlist *entries, int a, int visible,
                                        const char *title, HuxT_List_Select_Proc select,
                                        HuxT_Client_Proc close, void *state,
                                        const char *cancel_label, int width);

/* ------------------------------------------------------------------------
** The menu bar of a window: headers (the menus of the bar, by title) that
** hold items (a named entry with an active procedure, or a separator).
** The host builds the headers of its windows; an editor may add and take
** away items.  Opening a header (the user clicks it) first runs its header
** procedure, with the header, so that a client fills it; choosing an item
** runs the item's active procedure with the item.  Items are the toolkit's
** records: Create makes one that belongs to no header, Insert hands it to
** a header, Remove takes it back off, Destroy frees it (off its header
** first).  Positions count from 0; -1 (or the count) is the end.
*/
typedef struct HuxT_Mb HuxT_Mb;
typedef struct HuxT_Mb_Header HuxT_Mb_Header;
typedef struct HuxT_Mb_Item HuxT_Mb_Item;
typedef void (*HuxT_Mb_Header_Proc)(HuxT_Mb_Header *header);
typedef void (*HuxT_Mb_Item_Proc)(HuxT_Mb_Item *item);

/* The menu bar of the current window (made empty on first use). */
HuxT_Mb *Hux_Mb_Active_Bar_Get(void);
/* ours */
int Hux_Mb_Bar_Header_Count(HuxT_Mb *bar);
/* ours */
HuxT_Mb_Header *Hux_Mb_Bar_Header_Position_N(HuxT_Mb *bar, int n); /* null out of range */
/* Appends a header of that title (the host's), or null. */
/* ours */
HuxT_Mb_Header *Hux_Mb_Bar_Header_Add(HuxT_Mb *bar, const char *title);
/* ours */
const char *Hux_Mb_Menu_Header_Title_Get(HuxT_Mb_Header *header);
void Hux_Mb_Menu_Header_Procedure_Set(HuxT_Mb_Header *header, HuxT_Mb_Header_Proc proc);
/* ours */
HuxT_Mb_Header_Proc Hux_Mb_Menu_Header_Procedure_Get(HuxT_Mb_Header *header);
int Hux_Mb_Menu_Header_Item_Count(HuxT_Mb_Header *header);
HuxT_Mb_Item *Hux_Mb_Menu_Header_Position_N(HuxT_Mb_Header *header, int n); /* null out of range */
HuxT_Mb_Item *Hux_Mb_Menu_Item_Create(void); /* null when memory runs out */
void Hux_Mb_Menu_Item_Name_Set(HuxT_Mb_Item *item, const char *name);
/* ours */
const char *Hux_Mb_Menu_Item_Name_Get(HuxT_Mb_Item *item);
void Hux_Mb_Menu_Item_Active_Procedure_Set(HuxT_Mb_Item *item, HuxT_Mb_Item_Proc proc);
/* ours */
HuxT_Mb_Item_Proc Hux_Mb_Menu_Item_Active_Procedure_Get(HuxT_Mb_Item *item);
/* 1, or -1 for an item that already belongs to a header or a position out
** of range. */
int Hux_Mb_Menu_Item_Insert(HuxT_Mb_Header *header, HuxT_Mb_Item *item, int position);
/* Takes the item off its header: 1, or -1 when it belongs to none. */
int Hux_Mb_Menu_Item_Remove(HuxT_Mb_Item *item);
void Hux_Mb_Menu_Item_Destroy(HuxT_Mb_Item *item); /* null does nothing */
int Hux_Mb_Menu_Item_Is_Separator(HuxT_Mb_Item *item); /* 1 or 0 */
/* Inserts a new separator: 1, or -1. */
int Hux_Mb_Separator_Insert(HuxT_Mb_Header *header, int position);
/* The header the item belongs to, or null. */
HuxT_Mb_Header *Hux_Mb_Header_Get(HuxT_Mb_Item *item);

/* The generic prompt dialog: a dialog titled text ("Notice" when text is
** empty) that shows its own copy of the lines and count buttons (1 to 8)
** named "b_0", "b_1", ... and labelled by the parts of labels separated by
** '|'.  A button runs proc(dialog, state) (null: nothing); the dialog goes
** when the procedure answers 2 (or when there is none) and stays for any
** other answer.  The lines are shown in the edit area "a_lines".  The
** dialog, or null. */
typedef int (*HuxT_Prompt_Generic_Proc)(HuxT_Dbox *dbox, void *state);
HuxT_Dbox *Hux_Prompt_Dbox_Generic_Create(const char *text, const KelT_Textlist *lines, int count,
                                          const char *labels, HuxT_Prompt_Generic_Proc proc,
                                          void *state);
/* The position (from 0) of the button of the generic prompt whose
** procedure runs now, or -1 (no button pressed yet, or not such a
** prompt). */
/* ours */
int Hux_Prompt_Dbox_Generic_Button_Get(HuxT_Dbox *dbox);

/* ------------------------------------------------------------------------
** Dialogs
*/
/* A dialog at rect, in the coordinates of the tool area of the window
** current when it is made: the window it stands in.  A style with the bit
** 0x100 makes it a window of that tool area (an analysis panel, a preview):
** shown, it is drawn anew into its window's picture where it stands, its
** title bar at its top and its drawing below the bar. */
HuxT_Dbox *Hux_Dbox_Create(const char *title, const HuxT_Bbox *rect, int style, void *state);
/* A new, independent dialog with the same title, rectangle, style,
** procedures and controls (control data copied); not shown. */
HuxT_Dbox *Hux_Dbox_Copy(HuxT_Dbox *tmpl);
/* Runs the destroy procedure (event 6), destroys the dependants first,
** frees the dialog and its controls.  Null does nothing. */
void Hux_Dbox_Destroy(HuxT_Dbox *dbox);
void Hux_Dbox_Show(HuxT_Dbox *dbox);
void Hux_Dbox_Hide(HuxT_Dbox *dbox);
void Hux_Dbox_Activate(HuxT_Dbox *dbox); /* shows and gives the focus */
/* ours */
int Hux_Dbox_Is_Shown(HuxT_Dbox *dbox);
/* Empties the dialog's display list and calls its draw procedure (event
** 4), which draws into it; counted. */
void Hux_Dbox_Refresh_Force(HuxT_Dbox *dbox);
/* A draw procedure's grooves, into the display list of the dialog being
** drawn (nothing outside a draw procedure): a vertical one at x from y1 to
** y2 (style 0), a horizontal one across the dialog at y; each is a dark
** line with a light one beside it. */
void Hux_Dbox_Draw_Groove(int style, int x, int y1, int y2);
void Hux_Dbox_Draw_Horiz_Groove(int y);

/* Drawing into a dialog's display list, in window coordinates (from the
** dialog's top-left corner), with colour numbers; each call adds figures on
** top (hux_driver.h: dialog_figures), clipped to the device clip rectangle
** when one is set.  A dead dialog draws nothing.  Texts: alignment 0
** starts the text at the rectangle's x, 1 centres it in the rectangle's
** width, 2 ends it at the rectangle's right edge; the text is centred
** vertically on the rectangle's middle (on y for a height of 0).  The
** background colour of a text is recorded only. */
void Hux_Dbox_Draw_Filled_Rect(HuxT_Dbox *dbox, const HuxT_Rect *rect, int fill, int frame);
/* A filled rectangle with a one-pixel bevel: light (1) along the top and
** left, dark (0) along the bottom and right; style is recorded only. */
void Hux_Dbox_Draw_Raised_Rect(HuxT_Dbox *dbox, const HuxT_Rect *rect, int style, int color);
void Hux_Dbox_Draw_String(HuxT_Dbox *dbox, const char *text, const HuxT_Rect *rect, int font,
                          int alignment, int color, int background);
/* The same turned about the anchor by angle degrees counterclockwise
** (-90 reads top to bottom). */
void Hux_Dbox_Draw_Rotated_String(HuxT_Dbox *dbox, const char *text, const HuxT_Rect *rect,
                                  int font, int alignment, int color, int background, int angle);
void Hux_Dbox_Draw_Line(HuxT_Dbox *dbox, const HuxT_Point *a, const HuxT_Point *b, int color);
/* pattern: a 32-bit mask, one bit a pixel from the low bit on; 0xFFFFFFFF
** is solid. */
void Hux_Dbox_Draw_Dashed_Line(HuxT_Dbox *dbox, const HuxT_Point *a, const HuxT_Point *b,
                               int color, unsigned int pattern);
void Hux_Dbox_Draw_Circle(HuxT_Dbox *dbox, const HuxT_Point *centre, int radius, int color);
/* A filled polygon through count points (fewer than 3 draw nothing). */
void Hux_Dbox_Draw_Poly(HuxT_Dbox *dbox, const HuxT_Point *points, int count, int color);
/* The texts the tool's help line shows for the left, middle and right
** mouse buttons over the dialog (null counts as ""); hux_driver.h:
** mouse_strings. */
void Hux_Dbox_Set_Strings(HuxT_Dbox *dbox, const char *left, const char *middle,
                          const char *right);
/* Draws the dialog through its draw procedure (a refresh) and writes what
** it drew as a picture of the dialog's size into the file, written beside
** it and renamed over it, so a failed write leaves no half-written file.
** Every picture kind is written as SVG here; the kind is recorded
** (hux_driver.h: captures).  1, or -1 for a dead dialog or a failed write. */
int Hux_Dbox_Bitmap_Capture(HuxT_Dbox *dbox, const char *path, int kind);
/* The height of the title bar above a window's drawing area: 20 pixels. */
int Hux_Tool_Border_Height_Top_Get(void);
/* Tells the toolkit that a client drew over a menu area's rectangle (its
** bounds on the screen); counted with its last rectangle. */
void hux_menu_area_other_drawing_took_place(const HuxT_Bbox *rect);
/* The dialog's native handle, what the device layer's window_select
** takes: the dialog itself here.  Null for a dead dialog. */
/* ours */
void *Hux_Dbox_Native_Handle_Get(HuxT_Dbox *dbox);
/* The device offset of a dialog: a window point less it is the device
** point of the device procedures.  A dialog with a title bar (style bit
** 0x1) has the offset (0, -Hux_Tool_Border_Height_Top_Get()):
** its device points count from the top of the title bar, which lies above
** the drawing area; any other dialog has (0, 0). */
/* ours */
void Hux_Dbox_Device_Offset_Get(HuxT_Dbox *dbox, int *dx, int *dy);
void Hux_Dbox_Title_Set(HuxT_Dbox *dbox, const char *title);
/* Shows (1) or hides (0) the dialog's title bar; dialogs start with one. */
void Hux_Dbox_Titlebar_Set(HuxT_Dbox *dbox, int shown);
/* ours */
int Hux_Dbox_Titlebar_Get(HuxT_Dbox *dbox);
/* ours */
const char *Hux_Dbox_Title_Get(HuxT_Dbox *dbox);
void Hux_Dbox_Help_Card_Set(HuxT_Dbox *dbox, const char *card);
/* ours */
const char *Hux_Dbox_Help_Card_Get(HuxT_Dbox *dbox);
/* ours */
int Hux_Dbox_Style_Get(HuxT_Dbox *dbox);
/* The options the toolkit keeps with the dialog (its style) replaced. */
/* ours */
void Hux_Dbox_Style_Set(HuxT_Dbox *dbox, int style);
void Hux_Dbox_Bounds_Get(HuxT_Dbox *dbox, HuxT_Bbox *rect);
void Hux_Dbox_Bounds_Set(HuxT_Dbox *dbox, const HuxT_Bbox *rect);
/* The extent of the dialog's content from its upper left corner: the right
** and bottom edges of the controls added so far, or the dialog's width and
** height while it has none. */
void Hux_Dbox_Content_Area_Get(HuxT_Dbox *dbox, int *width, int *height);
void Hux_Dbox_Move(HuxT_Dbox *dbox, int point); /* top-left to the point */
/* The point just right of the dialog's top-right corner (packed). */
int Hux_Dbox_Next_Point(HuxT_Dbox *dbox);
void *Hux_Dbox_State_Get(HuxT_Dbox *dbox);
void Hux_Dbox_State_Set(HuxT_Dbox *dbox, void *state);
/* The procedure of an action of the dialog: 0 the pointer moved, 1 a
** mouse press into the dialog itself (not on a control; the driver's
** click_dialog and press_dialog_at, which also sets Hux_Point to the press
** relative to the dialog's top-left corner), 2 the button released (ours;
** the driver's drag_dialog moves the pointer and releases it), 3 a key, 4 draw, 6 destroy,
** 7 the dialog was resized, 9 moved, 10 closed by the user, 12 a tooltip
** is wanted where the pointer rests (the driver's hover_dialog, key_dialog,
** resize_dialog, move_dialog and close_dialog); others are recorded and
** never called. */
void Hux_Dbox_Action_Set(HuxT_Dbox *dbox, int event, HuxT_Dbox_Proc proc);
/* The tooltip of a dialog: the text shown where the pointer rests, one
** line per "\n"; an empty text (or null) shows none. */
void Hux_Dbox_Indicator(HuxT_Dbox *dbox, const char *text);
/* A key callback tells the toolkit it handled a zoom key itself; the
** toolkit then does no zoom of its own. */
void Hux_Dbox_Zoom_Handled_Set(int handled);
/* ours */
int Hux_Dbox_Zoom_Handled_Get(void);
/* The procedure set for the event, or null. */
/* ours */
HuxT_Dbox_Proc Hux_Dbox_Action_Get(HuxT_Dbox *dbox, int event);
/* The dialog a dependant is registered with (Hux_Dbox_Depend_Register),
** or null. */
HuxT_Dbox *Hux_Dbox_Parent(HuxT_Dbox *dbox);
/* The dialog's bounds for a client area of width x height at its present
** top-left corner (this stand-in draws no frame: the client area is the
** whole dialog). */
void Hux_Dbox_Bounds_Compute(HuxT_Dbox *dbox, int width, int height, HuxT_Bbox *bounds);
/* A disabled dialog takes no user action (the driver refuses its controls,
** icons and presses) until it is enabled again; dialogs start enabled. */
/* ours */
void Hux_Dbox_Enable_Set(HuxT_Dbox *dbox, int enabled);
/* ours */
int Hux_Dbox_Is_Enabled(HuxT_Dbox *dbox);
/* dependant is destroyed with parent (and hidden and shown with it). */
void Hux_Dbox_Depend_Register(HuxT_Dbox *dependant, HuxT_Dbox *parent);
void Hux_Dbox_Depend_Hide(HuxT_Dbox *dbox); /* it and its dependants */
void Hux_Dbox_Depend_Show(HuxT_Dbox *dbox);
int Hux_Dbox_Client_Type_Gen(void); /* a new type, from 1 */
void Hux_Dbox_Client_Type_Set(HuxT_Dbox *dbox, int type);
int Hux_Dbox_Client_Type_Get(HuxT_Dbox *dbox); /* 0 when never set */
/* Applies proc to every open dialog of that client type (creation order). */
void Hux_Dbox_Client_Type_Proc_Apply(int type, HuxT_Dbox_Apply_Proc proc);
/* The shown dialog of that client type whose rectangle holds the point (the
** latest opened wins), or null. */
HuxT_Dbox *Hux_Dbox_Find_Client_Type_Novirt(HuxT_Point point, int type);
/* The dialog's own sensitive area (its rectangle; procedures the client's). */
/* ours */
HuxT_Sensarea *Hux_Dbox_Sensarea_Get(HuxT_Dbox *dbox);
/* Palette state record a palette dialog keeps (set by its owner). */
void *Hux_Icon_Palette_State_Get(HuxT_Dbox *dbox);
/* ours */
void Hux_Icon_Palette_State_Set(HuxT_Dbox *dbox, void *state);

/* Icon palettes: a dialog of icon controls (kind 6), one per icon info, in
** the order of the list, below a strip of the client's own controls.  An
** icon control carries the info's control name (Hux_Ctl_Name), icon name,
** label (its display name), help card (the doc file), tooltip, and as its
** data the info's client state.  Several icons may share a control name.
** The icon infos and their client states stay the caller's: the palette
** copies the texts and keeps the client state pointer. */
typedef struct HuxT_Icon_Info {
    char *control_name; /* each a Kel_Alloc_Memory text owned by the info */
    char *icon_name;
    char *display_name;
    char *std_icon_name; /* shown when icon_name is not registered */
    char *tooltip;
    char *doc_file;
    void *client_state; /* the caller's; never freed by the toolkit */
} HuxT_Icon_Info;
/* A new icon info holding copies of the texts (nulls kept as null) and the
** client state; null when memory runs out. */
HuxT_Icon_Info *Hux_Icon_Info_Create(const char *control_name, const char *icon_name,
                                     const char *display_name, const char *std_icon_name,
                                     const char *tooltip, const char *doc_file, void *client_state);
/* Frees the info's texts and the info (not the client state).  Null does
** nothing. */
/* ours */
void Hux_Icon_Info_Destroy(HuxT_Icon_Info *info);
/* A new list of copies of the infos of list, each client state copied with
** dup (null: the same pointer); null when memory runs out. */
KelT_Ll_Desc *Hux_Icon_Info_List_Copy(const KelT_Ll_Desc *list, void *(*dup)(void *state));
/* The controls procedure adds the strip's controls to the new palette. */
typedef void (*HuxT_Palette_Controls_Proc)(HuxT_Dbox *dbox);
/* Opens and shows an icon palette: title, rectangle (left, top, right,
** bottom), the icon infos (HuxT_Icon_Info *), the four icon procedures
** (0 left click, 1 unused here, 2 right click, 3 unused here), the destroy
** procedure (handed state when the dialog goes), the controls procedure,
** the strip height, the palette state (Hux_Icon_Palette_State_Get) and an
** option word (recorded only).  The dialog, or null. */
HuxT_Dbox *Hux_Icon_Palette_Open(const char *title, const HuxT_Bbox *rect, KelT_Ll_Desc *infos,
                                 HuxT_Ctl_Proc proc0, HuxT_Ctl_Proc proc1, HuxT_Ctl_Proc proc2,
                                 HuxT_Ctl_Proc proc3, HuxT_Data_Proc destroy,
                                 HuxT_Palette_Controls_Proc controls, int strip_height, void *state,
                                 int option);
/* Replaces the palette's icons by those of the infos, with the palette's
** icon procedures, and refreshes it (the Norefresh form does not).  An
** icon whose info carries the client state of a selected icon stays
** selected. */
void Hux_Icon_Palette_Update(HuxT_Dbox *dbox, KelT_Ll_Desc *infos);
void Hux_Icon_Palette_Update_Norefresh(HuxT_Dbox *dbox, KelT_Ll_Desc *infos);
/* What a control carries: its name, icon name, help card and tooltip (""
** when none; the texts stay the control's). */
const char *Hux_Ctl_Name(HuxT_Control *ctl);
const char *Hux_Ctl_Icon_Name(HuxT_Control *ctl);
const char *Hux_Ctl_Help_Card_Get(HuxT_Control *ctl);
const char *Hux_Ctl_Tooltip_Get(HuxT_Control *ctl);
/* The selection of an icon of an icon palette: 1 selected, 0 not (0 for
** other controls); set stores 0 or 1 and refreshes the control. */
int Hux_Ctl_Icon_Selected_Get(HuxT_Control *ctl);
void Hux_Ctl_Icon_Selected_Set(HuxT_Control *ctl, int selected);
/* Replaces a pop-up's items (copied) and makes item current; the current
** item's text ("" when none) of a pop-up. */
/* ours */
void Hux_Ctl_Popup_Items_Set(HuxT_Control *ctl, const KelT_Textlist *items, int current);
/* ours */
const char *Hux_Ctl_Popup_Current_Text(HuxT_Control *ctl);
/* The number of a pop-up's items, and item n ("" out of range). */
/* ours */
int Hux_Ctl_Popup_Count(HuxT_Control *ctl);
/* ours */
const char *Hux_Ctl_Popup_Item(HuxT_Control *ctl, int n);

/* ------------------------------------------------------------------------
** Commands offered to the focused dialog.  The focus is held by the dialog
** last activated (Hux_Dbox_Activate) while it stays shown; hiding or
** destroying it leaves no dialog with the focus.  The editors' cut, copy,
** paste, print, load, save-as, shortcut-save and zoom commands first offer
** themselves to that dialog through hux_dbox_<command>: a dialog takes a
** command when it registered a handler for it, and the handler's answer
** (nonzero: taken) is returned.  0 when no dialog has the focus or it has
** no handler for the command; then the editor acts on its model.
*/
enum {
    HUXC_DBOX_CMD_SAVE = 0, /* save as, shortcut save */
    HUXC_DBOX_CMD_LOAD = 1,
    HUXC_DBOX_CMD_PRINT = 2,
    HUXC_DBOX_CMD_CUT = 3,
    HUXC_DBOX_CMD_COPY = 4,
    HUXC_DBOX_CMD_PASTE = 5,
    HUXC_DBOX_CMD_ZOOM = 6,
    HUXC_DBOX_CMD_UNZOOM = 7,
    HUXC_DBOX_CMD_COUNT = 8
};
typedef int (*HuxT_Dbox_Cmd_Proc)(HuxT_Dbox *dbox, int command);
/* Registers (null: removes) the dialog's handler of a command; copies of
** the dialog (Hux_Dbox_Copy) keep its handlers. */
/* ours */
void Hux_Dbox_Cmd_Handler_Set(HuxT_Dbox *dbox, int command, HuxT_Dbox_Cmd_Proc proc);
/* The dialog with the focus, or null. */
/* ours */
HuxT_Dbox *Hux_Dbox_Focus_Get(void);
int hux_dbox_save(void);
int hux_dbox_load(void);
int hux_dbox_print(void);
int hux_dbox_cut(void);
int hux_dbox_copy(void);
int hux_dbox_paste(void);
int hux_dbox_zoom(void);
int hux_dbox_unzoom(void);
/* The host's page print of the current window (recorded: the driver's
** page_prints counter and the log line "page print: <file name>"). */
void hux_sysop_page_prints(void);

/* Controls.  Kinds: */
#define HUXC_CTL_BUTTON 1
#define HUXC_CTL_LABEL 2
#define HUXC_CTL_CHECKBOX 3
#define HUXC_CTL_EDIT_FIELD 4
#define HUXC_CTL_EDIT_AREA 5
#define HUXC_CTL_ICON 6
#define HUXC_CTL_POPUP 7
#define HUXC_CTL_TABLE 8
#define HUXC_CTL_FRAME 9

HuxT_Control *Hux_Ctl_Button_Create(const char *name, const HuxT_Bbox *rect, int style,
                                    const char *label, HuxT_Ctl_Proc proc);
HuxT_Control *Hux_Ctl_Label_Create(const char *name, const HuxT_Bbox *rect, int style,
                                   const char *text);
HuxT_Control *Hux_Ctl_Checkbox_Create(const char *name, const HuxT_Bbox *rect, int style,
                                      const char *label, int state);
HuxT_Control *Hux_Ctl_Edit_Field_Create(const char *name, const HuxT_Bbox *rect, int style,
                                        const char *text);
HuxT_Control *Hux_Ctl_Edit_Area_Create(const char *name, const HuxT_Bbox *rect, int a, int b,
                                       KelT_Textlist *lines);
/* An icon button: data 1 down, 0 up; a press toggles it, then proc runs. */
HuxT_Control *Hux_Ctl_Icon_Create(const char *name, const HuxT_Bbox *rect, int style,
                                  const char *icon_name, int state, HuxT_Ctl_Proc proc);
/* A pop-up menu of the items (copied); data is the chosen index. */
HuxT_Control *Hux_Ctl_Popup_Menu_Create(const char *name, const HuxT_Bbox *rect, int style,
                                        KelT_Textlist *items, int initial, int visible);
HuxT_Control *Hux_Ctl_Table_Create(const char *name, const HuxT_Bbox *rect, int style, int a,
                                   int rows, int cols, const int *widths,
                                   HuxT_Table_Cell_Proc action, HuxT_Table_Display_Proc display,
                                   HuxT_Table_Convert_Proc convert, HuxT_Table_Store_Proc store,
                                   HuxT_Table_Cell_Proc tab);
/* Adds the control to the dialog (the dialog owns it from now): 1 or -1
** when a non-empty name is already taken or either is null. */
int Hux_Dbox_Ctl_Add(HuxT_Dbox *dbox, HuxT_Control *ctl);
HuxT_Control *Hux_Dbox_Ctl_Get(HuxT_Dbox *dbox, const char *name);
/* Takes the control off its dialog and destroys it (a tree control with
** every node); the dialog's default control and the focus let go of it.
** A control of another dialog, or null, is left alone. */
/* ours */
void Hux_Dbox_Ctl_Remove(HuxT_Dbox *dbox, HuxT_Control *ctl);
/* Takes the control off its dialog without destroying it: it is the
** caller's again (Hux_Dbox_Ctl_Add gives it back, Hux_Ctl_Destroy frees
** it); the dialog's default control and the focus let go of it.  A control
** of another dialog, or null, is left alone. */
/* ours */
void Hux_Dbox_Ctl_Take(HuxT_Dbox *dbox, HuxT_Control *ctl);
/* Frees a control that no dialog took (a dialog frees its own). */
/* ours */
void Hux_Ctl_Destroy(HuxT_Control *ctl);
void Hux_Dbox_Ctl_Default_Set(HuxT_Dbox *dbox, HuxT_Control *ctl);
/* Calls proc for each control in order of addition. */
void Hux_Dbox_Ctl_List_Iterate(HuxT_Dbox *dbox, HuxT_Ctl_Proc proc);
HuxT_Dbox *Hux_Ctl_Owner(HuxT_Control *ctl);
/* ours */
int Hux_Ctl_Type_Get(HuxT_Control *ctl);
/* ours */
const char *Hux_Ctl_Name_Get(HuxT_Control *ctl);
/* Data by kind: check box and icon (intptr_t) 0 / 1; edit field the text
** (const char *, copied in; the control's own copy out); edit area a
** KelT_Textlist * (copied in; the control's own list out); pop-up the
** chosen index; table and others a client pointer kept as given. */
void *Hux_Ctl_Data_Get(HuxT_Control *ctl);
void Hux_Ctl_Data_Set(HuxT_Control *ctl, void *data);
/* help, tooltip and two further texts (nulls kept as null). */
void Hux_Ctl_Strings_Set(HuxT_Control *ctl, const char *help, const char *tooltip, const char *s3,
                         const char *s4);
/* event 0 the left click, 2 the right click (icons), 1 and 3 further
** icon procedures (kept, never called here); any other event is the
** control's one action. */
void Hux_Ctl_Action_Set(HuxT_Control *ctl, int event, HuxT_Ctl_Proc proc);
/* The procedure Hux_Ctl_Action_Set last gave that event, or null. */
/* ours */
HuxT_Ctl_Proc Hux_Ctl_Action_Get(HuxT_Control *ctl, int event);

/* ours */
void Hux_Ctl_Enable_Set(HuxT_Control *ctl, int enabled);
/* ours */
int Hux_Ctl_Is_Enabled(HuxT_Control *ctl);
void Hux_Ctl_Enable(HuxT_Control *ctl);
void Hux_Ctl_Disable(HuxT_Control *ctl);
/* ours: hides (0) or shows (1) a control; controls start shown, and a
** hidden one is left out of the dialog's picture. */
void Hux_Ctl_Visible_Set(HuxT_Control *ctl, int visible);
/* ours */
int Hux_Ctl_Is_Visible(HuxT_Control *ctl);
/* The current item's index of a pop-up (0 for other controls). */
int Hux_Ctl_Popup_Current_Get(HuxT_Control *ctl);
/* An edit area's contents become a copy of the lines: 1, or -1 when the
** control is no edit area or there are no lines (nothing changes). */
int Hux_Ctl_Edit_Contents_Set_Core(HuxT_Control *ctl, KelT_Textlist *lines);
void Hux_Ctl_Refresh(HuxT_Control *ctl); /* counted */
/* The control's rectangle in its dialog (as created, or as set). */
void Hux_Ctl_Bounds_Get(HuxT_Control *ctl, HuxT_Bbox *rect);
void Hux_Ctl_Bounds_Set(HuxT_Control *ctl, const HuxT_Bbox *rect);
void Hux_Ctl_Edit_Range_Set(HuxT_Control *ctl, int from, int to);
/* The control that has the keyboard focus within its dialog (recorded; the
** last set, null when its dialog went). */
/* ours */
void Hux_Ctl_Focus_Set(HuxT_Control *ctl);
/* Gives the keyboard focus to a control of the dialog (nothing for a
** control of another). */
void Hux_Dbox_Ctl_Focus_Set(HuxT_Dbox *dbox, HuxT_Control *ctl);
/* ours */
HuxT_Control *Hux_Ctl_Focus_Get(void);
/* The dialog's focus ends: a control of it holding the keyboard focus
** loses it, and none has it. */
/* ours */
void Hux_Ctl_Focus_End(HuxT_Dbox *dbox);
/* ours */
const char *Hux_Ctl_Label_Get(HuxT_Control *ctl); /* label or label text */
/* ours */
void Hux_Ctl_Label_Set(HuxT_Control *ctl, const char *text);

/* Tree controls.  A tree node carries a text, two icons (open and closed),
** a client state with its copy and destroy procedures, four node
** procedures (left click, right click, double click, children on demand),
** an option (4 a branch, 0 a leaf) and an open status (0 expanded, 1
** collapsed).  A node's children procedure runs once, when the node is
** first opened (Hux_Tree_Node_Expand).  The control owns the tree given at its creation: destroying
** the control destroys every node, children first, each node's destroy
** procedure handed its state.  A node not yet in a control is the
** caller's. */
#define HUXC_CTL_TREE 10
typedef struct HuxT_Tree_Node HuxT_Tree_Node;
typedef void (*HuxT_Tree_Node_Proc)(HuxT_Control *tree, HuxT_Tree_Node *node);
typedef void *(*HuxT_Tree_State_Copy_Proc)(void *state);
typedef void (*HuxT_Tree_State_Destroy_Proc)(void *state);
HuxT_Tree_Node *Hux_Tree_Node_Create(const char *text, HuxT_Tree_Node_Proc left,
                                     HuxT_Tree_Node_Proc right, HuxT_Tree_Node_Proc dbl_left,
                                     HuxT_Tree_Node_Proc compute_children,
                                     HuxT_Tree_State_Copy_Proc copy,
                                     HuxT_Tree_State_Destroy_Proc destroy, HuxT_Icon *open_icon,
                                     HuxT_Icon *closed_icon, void *state, int options);
/* A new node, the caller's, with the node's text, procedures, icons,
** option, open status and a copy of its state made by its copy procedure
** (none without one, unless nothing destroys the state: then the same
** pointer); no children. */
HuxT_Tree_Node *Hux_Tree_Node_Copy(HuxT_Tree_Node *node);
/* ours */
void Hux_Tree_Node_Text_Set(HuxT_Tree_Node *node, const char *text);
/* Opens the node as the user does: the first time, when it has a children
** procedure and no children yet, the procedure runs (with the tree
** control, which may be null) and the node shows expanded. */
/* ours */
void Hux_Tree_Node_Expand(HuxT_Control *tree, HuxT_Tree_Node *node);
/* Appends the child as the parent's last child. */
void Hux_Tree_Node_Child_Add(HuxT_Tree_Node *parent, HuxT_Tree_Node *child);
/* Inserts the child at that position (clamped) among the parent's. */
/* ours */
void Hux_Tree_Node_Child_Insert(HuxT_Tree_Node *parent, HuxT_Tree_Node *child, int index);
/* Takes the node (with its subtree) off its parent; it is the caller's. */
/* ours */
void Hux_Tree_Node_Remove(HuxT_Tree_Node *node);
/* The node's position among its parent's children, -1 without parent. */
/* ours */
int Hux_Tree_Node_Index_Get(HuxT_Tree_Node *node);
/* An order of two nodes: below 0 when a goes first, 0 equal, above 0 after. */
typedef int (*HuxT_Tree_Node_Order_Proc)(HuxT_Tree_Node *a, HuxT_Tree_Node *b);
/* Inserts the child before the first child that the order puts after it
** (so after the children equal to it). */
void Hux_Tree_Node_Child_Ordered_Add(HuxT_Tree_Node *parent, HuxT_Tree_Node *child,
                                     HuxT_Tree_Node_Order_Proc order);
/* The order of the nodes' texts without regard to ASCII case. */
int Hux_Tree_Node_Text_Order_Case_Insens(HuxT_Tree_Node *a, HuxT_Tree_Node *b);
/* Destroys the node and its subtree (takes it off its parent first). */
/* ours */
void Hux_Tree_Node_Destroy(HuxT_Tree_Node *node);
/* ours */
HuxT_Tree_Node *Hux_Tree_Node_Parent_Get(HuxT_Tree_Node *node);
/* ours */
int Hux_Tree_Node_Child_Count(HuxT_Tree_Node *node);
/* ours */
HuxT_Tree_Node *Hux_Tree_Node_Child_Get(HuxT_Tree_Node *node, int index); /* null past the end */
/* The child with that text (exact case), or null. */
/* ours */
HuxT_Tree_Node *Hux_Tree_Node_Child_Find(HuxT_Tree_Node *node, const char *text);
/* ours */
const char *Hux_Tree_Node_Text_Get(HuxT_Tree_Node *node);
void *Hux_Tree_Node_State_Get(HuxT_Tree_Node *node);
/* ours */
int Hux_Tree_Node_Options_Get(HuxT_Tree_Node *node);
/* ours */
void Hux_Tree_Node_Icons_Set(HuxT_Tree_Node *node, HuxT_Icon *open_icon, HuxT_Icon *closed_icon);
/* ours */
HuxT_Icon *Hux_Tree_Node_Open_Icon_Get(HuxT_Tree_Node *node);
/* ours */
HuxT_Icon *Hux_Tree_Node_Closed_Icon_Get(HuxT_Tree_Node *node);
void Hux_Tree_Node_Open_Status_Set(HuxT_Tree_Node *node, int status);
/* ours */
int Hux_Tree_Node_Open_Status_Get(HuxT_Tree_Node *node);
/* Calls proc on the node and every node below it, parents before their
** children, in child order. */
void Hux_Tree_Node_Map(HuxT_Tree_Node *node, void (*proc)(HuxT_Tree_Node *node, void *client),
                       void *client);
/* A tree control showing the root (which it owns from now). */
HuxT_Control *Hux_Ctl_Tree_Create(const char *name, const HuxT_Bbox *rect, HuxT_Tree_Node *root,
                                  int options);
/* ours */
HuxT_Tree_Node *Hux_Ctl_Tree_Root_Get(HuxT_Control *tree);
/* The control shows and owns the root from now on; the root it held is
** the caller's again, and no node is selected. */
/* ours */
void Hux_Ctl_Tree_Root_Set(HuxT_Control *tree, HuxT_Tree_Node *root);
/* The node the user selected last (a left click selects it), or null; a
** node destroyed leaves no selection.  Set selects one (null: none). */
HuxT_Tree_Node *Hux_Ctl_Tree_Selected_Node_Get(HuxT_Control *tree);
/* ours */
void Hux_Ctl_Tree_Selected_Node_Set(HuxT_Control *tree, HuxT_Tree_Node *node);
/* The view of a tree: the rows it shows (the root and, below each open
** node, its children: open status 0), the first row in view (from 0; set
** keeps what it is given, the picture starts there) and how many rows
** its height holds. */
/* ours */
int Hux_Ctl_Tree_Row_Count_Get(HuxT_Control *tree);
/* ours */
int Hux_Ctl_Tree_Top_Row_Get(HuxT_Control *tree);
/* ours */
void Hux_Ctl_Tree_Top_Row_Set(HuxT_Control *tree, int row);
/* ours */
int Hux_Ctl_Tree_Visible_Rows_Get(HuxT_Control *tree);

/* Tables.  A cell edit: the action procedure runs for the click (it may
** make the cell read-only); typed text ends by convert (1 accepts, 0
** refuses: the edit stays open) and then store with the value.  Display is
** asked for row -1 for the titles.  No selection is row and column -1. */
/* ours */
int Hux_Ctl_Table_Rows_Get(HuxT_Control *tbl);
/* ours */
int Hux_Ctl_Table_Cols_Get(HuxT_Control *tbl);
/* ours */
int Hux_Ctl_Table_Col_Width_Get(HuxT_Control *tbl, int col);
void Hux_Ctl_Table_Rows_Set(HuxT_Control *tbl, int rows, int redraw);
/* ours */
void Hux_Ctl_Table_Row_Insert(HuxT_Control *tbl, int before); /* one row */
/* ours */
void Hux_Ctl_Table_Row_Delete(HuxT_Control *tbl, int row);
void Hux_Ctl_Table_Rows_Vis_Set(HuxT_Control *tbl, int rows);
/* The height in pixels of a table showing rows rows under its title row
** (20 pixels a row here); options are recorded only. */
int hux_ctl_table_height_compute(int rows, int options);
void Hux_Ctl_Table_Top_Row_Set(HuxT_Control *tbl, int row);
/* ours */
int Hux_Ctl_Table_Top_Row_Get(HuxT_Control *tbl);
void Hux_Ctl_Table_Row_Show(HuxT_Control *tbl, int row);
/* ours */
void Hux_Ctl_Table_Selection_Get(HuxT_Control *tbl, int *row, int *col);
/* A negative row or column (-1, or the toolkit's -2) clears the selection;
** Selection_Get then answers -1, -1. */
void Hux_Ctl_Table_Selection_Set(HuxT_Control *tbl, int row, int col);
/* The same, under the name the project dialogs use. */
void Hux_Ctl_Table_Cell_Selection_Set(HuxT_Control *tbl, int row, int col);
/* The click being handled by a table's action procedure: the cell selected
** and how many clicks it counts (2 a double click; 0 for no table). */
typedef struct HuxT_Table_Event {
    int row, col;
    int click_count;
} HuxT_Table_Event;
void Hux_Ctl_Table_Event_Get(HuxT_Control *tbl, HuxT_Table_Event *event);
/* Marks the cell being clicked read-only: no text edit opens for it. */
void Hux_Ctl_Table_Cell_Read_Only(HuxT_Control *tbl);
/* Ends the open edit by convert and store: 1 when accepted or nothing was
** open, 0 when convert refused (the edit stays open). */
int Hux_Ctl_Table_Cell_Edit_Close(HuxT_Control *tbl);
void Hux_Ctl_Table_Cell_Edit_Quit(HuxT_Control *tbl); /* drops the edit */
/* ours */
int Hux_Ctl_Table_Cell_Edit_Open(HuxT_Control *tbl); /* 1 while open */
/* Opens the text edit on the cell as a click would, with the text the
** display procedure gives, and selects the cell (no action procedure
** runs); an open edit elsewhere is closed first (refused: nothing opens).
** 1, or -1. */
/* ours */
int Hux_Ctl_Table_Cell_Edit_Begin(HuxT_Control *tbl, int row, int col);
/* Marks the open edit changed, so that its close stores the text even
** when the user typed nothing (recorded only: every close stores). */
void Hux_Ctl_Table_Cell_Edit_Dirty_Set(HuxT_Control *tbl);
/* Offers the names as a menu on the selected cell; a choice goes through
** convert and store like typed text. */
void Hux_Ctl_Table_Cell_Menu_Edit(HuxT_Control *tbl, const char *const *names, int count);
/* Hands the value to store and redraws the cell; store's answer. */
int Hux_Ctl_Table_Cell_Update(HuxT_Control *tbl, int row, int col, HuxT_Value *value);
void Hux_Ctl_Table_Cell_Refresh_All(HuxT_Control *tbl); /* counted */
/* Redraws one cell (counted as a refresh of the table). */
void Hux_Ctl_Table_Cell_Refresh(HuxT_Control *tbl, int row, int col);
void Hux_Dbox_Value_String_Set(HuxT_Value *value, const char *text);
void Hux_Dbox_Value_Int_Set(HuxT_Value *value, int n);
/* The value's text ("" when it holds none). */
const char *Hux_Dbox_Value_String_Get(const HuxT_Value *value);
/* Every column's width from widths (as many as the table's columns). */
void Hux_Ctl_Table_Column_Widths_Set(HuxT_Control *tbl, const int *widths);
/* Opens a plain text edit on the cell with the text display gives (its menu
** goes), outside a click too; an open edit elsewhere is closed first, and
** when its convert refuses it stays open and nothing else happens. */
void Hux_Ctl_Table_Cell_Text_Edit(HuxT_Control *tbl, int row, int col);
/* Selects the characters from to of the open edit (recorded). */
void Hux_Ctl_Table_Cell_Edit_Range_Set(HuxT_Control *tbl, int from, int to);
/* ours */
void Hux_Value_Clear(HuxT_Value *value); /* frees the text */

/* Tables of text cells (Hux_Table_*), each shown in a dialog of its own
** (titled "Table", or as Hux_Table_Title_Set named the next) holding the table
** control "table", so that the driver's cell edits and clicks reach it.
** A table is named by its index, -1 for none.  Init starts the columns of
** the next table, Column_Add adds one (title, cell procedure, width in
** characters), Open makes the table with rows empty rows in the box (left,
** top, right, bottom): its index, or -1 (no columns, an empty box).  Return
** typed in its dialog runs completion; closing the dialog runs abort (its
** answer is kept).  Close frees the rows and the dialog.
**
** A click on a cell calls the column's procedure with the cell, phase 30,
** no value and the address of a list: answer 20 edits the cell by a text
** prompt, 50 by a choice of the entries of the text list it hands back
** there (the toolkit frees it; any other text is refused), anything else
** makes no edit.  A value set is stored, then reported with phase 40 and
** the new text.
**
** The row text form (ours): a row's cells in column order joined by tabs,
** each backslash written "\\", each tab "\t" and each line end "\n", so
** that any cell text goes out and comes back unchanged.  A row's form
** holds at most HUXC_TABLE_TEXT_MAX bytes: an edit that would make it
** longer is refused.  Textlist appends every row's form to the list, in
** order; Set_List appends a row for each line of the list, or, when a line
** is not a row of the table's columns (another number of cells, a bad
** escape, too long), changes nothing: 1 or -1. */
#define HUXC_TABLE_EDIT_PROMPT 20
#define HUXC_TABLE_EDIT_CHOICE 50
/* ours */
#define HUXC_TABLE_TEXT_MAX 8191
typedef struct HuxT_Table_Cell HuxT_Table_Cell;
typedef int (*HuxT_Table_Col_Proc)(HuxT_Table_Cell *cell, int when, const char *new_value,
                                   KelT_Textlist **choices);
void Hux_Table_Init(void);
void Hux_Table_Column_Add(const char *title, HuxT_Table_Col_Proc proc, int width);
int Hux_Table_Open(const HuxT_Bbox *box, HuxT_Proc completion, int (*abort)(void), int a, int b,
                   int c, int rows);
void Hux_Table_Close(int index);
/* The title of the dialog of the next table opened (after Init). */
/* ours */
void Hux_Table_Title_Set(const char *title);
/* The table's dialog, or null. */
/* ours */
HuxT_Dbox *Hux_Table_Dbox(int index);
void Hux_Table_Help_Card_Set(int index, const char *card);
int Hux_Table_Num_Rows(int index); /* 0 for no table */
int Hux_Table_Num_Cols(int index);
/* The cell, or null outside the table; its text, null when it has none. */
HuxT_Table_Cell *Hux_Table_Cell_Ptr(int index, int row, int col);
const char *Hux_Table_Cell_Value(HuxT_Table_Cell *cell);
/* ours */
int Hux_Table_Cell_Row(HuxT_Table_Cell *cell);
/* ours */
int Hux_Table_Cell_Col(HuxT_Table_Cell *cell);
/* ours */
int Hux_Table_Cell_Table(HuxT_Table_Cell *cell);
void Hux_Table_Add_Blank_Line(int index); /* an empty row at the end */
void Hux_Table_Lines_Free(int index);     /* no rows left */
int Hux_Table_Textlist(int index, KelT_Textlist *list);
int Hux_Table_Set_List(int index, KelT_Textlist *list);
/* 1 when text is the row text form of cols cells, else -1. */
/* ours */
int Hux_Table_Text_Check(const char *text, int cols);

/* The report writer of the hard copy.  One report is open at a time
** (Open: 1, or -1 when one is open or the name is missing).  Each call is
** recorded in order as one line of the markup stream, written as the call
** with its arguments ("Rep_Put(\"@:n\")": texts quoted, with \" and \\);
** Rep_Put formats its text as printf does.  Close hands every line to the
** report hook and keeps the stream as the latest report.  The names of
** the put and line calls are ours. */
int Hux_Hc_Rep_Open(const char *name, const char *title, const char *model_name);
void Hux_Hc_Rep_Close(void);
void Rep_Header(const char *header_1, const char *header_2, int lines);
void Rep_Font_Load(int family, int size, int slot);
void Rep_Text_Init(int font);
void Rep_Page_Reserve(int lines);
/* Soft tabs at the positions given, the list ended by -1. */
void Rep_Softtab_Set(int first, ...);
void Rep_Vbox(int left, int right, int a, int b);
/* ours */
void Rep_Put(const char *format, ...);
/* ours */
void Rep_Vline_Start(int x);
/* ours */
void Rep_Vline_Stop(int x);
/* ours */
void Rep_Hline(int from, int to);
/* ours */
int Hux_Hc_Rep_Last_Count(void);
/* ours */
const char *Hux_Hc_Rep_Last_Line(int n); /* null outside the stream */
/* ours */
void HuxX_Report_Hook_Set(void (*hook)(const char *line));

/* Frames: a one-column table of lines and a set of labelled fields. */
HuxT_Control *Hux_Frame_Onecol_Table_Create(HuxT_Dbox *dbox, const HuxT_Bbox *rect,
                                            const char *title, const char *label,
                                            KelT_Textlist *lines, int a, int b);
/* A new text list of the current lines (the caller's). */
KelT_Textlist *Hux_Frame_Onecol_Table_Data_Get(HuxT_Control *frame);
HuxT_Control *Hux_Frame_Nfield_Create(HuxT_Dbox *dbox, const HuxT_Bbox *rect, const char *title,
                                      const char *label, KelT_Textlist *labels,
                                      KelT_Textlist *values);
KelT_Textlist *Hux_Frame_Nfield_Data_Get(HuxT_Control *frame);
void Hux_Frame_Nfield_Destroy(HuxT_Control *frame);

/* Text pads. */
HuxT_Dbox *Hux_Pad_Dbox_Builtin_Open_Simple_Wrap(const char *title, KelT_Textlist *lines,
                                                 const HuxT_Bbox *rect, int flags,
                                                 HuxT_Pad_Proc save, HuxT_Pad_Proc close,
                                                 HuxT_Dbox *owner);
/* Appends the pad's lines to dest. */
void Hux_Pad_Dbox_Contents_Transfer(HuxT_Dbox *pad, KelT_Textlist *dest);
HuxT_Dbox *Hux_Pad_Dbox_Open_Basic(const char *title, KelT_Textlist *lines, const HuxT_Bbox *rect,
                                   int option, int *pad_id);
/* Writes the lines, each ended by "\n", as the whole file at path (through
** the OS layer's write beside it, so that a failed write leaves the old
** file): 1, or -1 with nothing changed.  options: 0. */
int Hux_Edit_Area_Line_List_File_Write(const KelT_Textlist *lines, const char *path, int options);
/* A pad titled title on a copy of lines, at bounds (x1, y1, x2, y2) and
** scrolled to line_num.  Accepting runs save(pad, state), cancelling
** cancel(pad, state); either closes the pad when it returns 1.  When the
** pad cannot be shown (larger than the screen allows) it gives null and
** sets *status to -1; else *status is 0.  limit is recorded only. */
typedef int (*HuxT_Pad_State_Proc)(HuxT_Dbox *pad, void *state);
HuxT_Dbox *Hux_Pad_Dbox_Open_Simple(const char *title, KelT_Textlist *lines, const int *bounds,
                                    int line_num, HuxT_Pad_State_Proc save,
                                    HuxT_Pad_State_Proc cancel, void *state, int *status,
                                    int limit);
/* The first line the pad shows. */
int Hux_Pad_Dbox_Top_Line_Num_Get(HuxT_Dbox *pad);
/* The dialog area index of an open dialog (a number no other open dialog
** has), or -1. */
int Hux_Dbox_Ptr_To_Area_Index(HuxT_Dbox *dbox);
/* The preferred size of an editing pad (defaults 400 x 300). */
extern int HuxE_Epad_Width;
extern int HuxE_Epad_Height;

/* Text pads on a file.  The preferences of a pad's width and height. */
extern int HuxE_Epad_Width;  /* 600 */
extern int HuxE_Epad_Height; /* 400 */
typedef int (*HuxT_Pad_File_Proc)(HuxT_Dbox *pad, void *state);
/* Opens a text pad titled title on the lines of the file at path; save
** runs when the user saves the pad, close when the user closes it without
** saving, each with state (the pad is destroyed after either answers).
** flags a and b are kept, with no effect here.  *status is 1 and the pad
** is returned, or -1 and null when the file cannot be read. */
HuxT_Dbox *Hux_Pad_Dbox_File_Open_Generic(const char *title, const char *path,
                                          const HuxT_Bbox *rect, int a, int b, void *state,
                                          HuxT_Pad_File_Proc save, HuxT_Pad_File_Proc close,
                                          int *status);
/* A text pad on the file at path (its title), scrolled to line_num; save
** and close do nothing but close it.  *status is 1 and the pad is returned,
** or -1 and null when the file cannot be read.  limit is recorded only. */
HuxT_Dbox *Hux_Pad_Dbox_File_Open(const char *path, const HuxT_Bbox *rect, int line_num,
                                  int limit, int *status);
/* A text pad titled title on a copy of lines (null: none) at rect; save and
** close run with state (save when the user saves, close when the user
** closes it unsaved) and the pad closes when they answer 1.  a, b, limit
** and options are recorded only.  Null when memory runs out. */
HuxT_Dbox *Hux_Pad_Dbox_Create(const char *title, KelT_Textlist *lines, const HuxT_Bbox *rect,
                               int a, int b, int limit, int options, HuxT_Pad_State_Proc save,
                               HuxT_Pad_State_Proc close, void *state);
/* Puts the text cursor of a pad or text dialog on the line (from 0). */
void Hux_Pad_Dbox_Cursor_Line_Set(HuxT_Dbox *dbox, int line);
/* The cursor's line, or -1 when never set or the dialog is gone. */
/* ours */
int Hux_Pad_Dbox_Cursor_Line_Get(HuxT_Dbox *dbox);
/* Writes the pad's lines, one a line, to the file at path (written beside
** it and renamed over it): 1, or -1. */
int Hux_Pad_Dbox_File_Write(HuxT_Dbox *pad, const char *path);
/* The arguments a print of the pad hands the printer (copied; null: none),
** pairs of an option and its value such as "-title", "Report". */
void Hux_Pad_Dbox_Print_Args_Set(HuxT_Dbox *pad, const KelT_Textlist *args);

/* Verification dumps: append "<prefix><label>: <value>" to out. */
void Hux_Verify_Append_String(const char *prefix, const char *label, KelT_Textlist *out,
                              const char *value);
void Hux_Verify_Append_Int(const char *prefix, const char *label, KelT_Textlist *out, int value);
/* The value written with "%g". */
void Hux_Verify_Append_Double(const char *prefix, const char *label, KelT_Textlist *out,
                              double value);
/* "<prefix><label>:" then each line indented by two spaces. */
void Hux_Verify_Append_Textlist(const char *prefix, const char *label, KelT_Textlist *out,
                                KelT_Textlist *value);

/* "<prefix><label>: (x, y)". */
void Hux_Verify_Append_Point(const char *prefix, const char *label, KelT_Textlist *out,
                             HuxT_Point value);
/* "<prefix>:name", ":width" and ":height" of an icon record (null: empty). */
void Hux_Verify_Icon_Dump(const char *prefix, void *icon, KelT_Textlist *out);
/* "<prefix>:count", ":color" and each "<prefix>:Point (i)" of a path. */
void Hux_Verify_Path_Dump(const char *prefix, const HuxT_Path *path, KelT_Textlist *out);
/* "<prefix>:title", ":shown" (1 or 0) and ":controls" (their count) of a
** dialog (null: nothing). */
void Hux_Verify_Dbox_Dump(const char *prefix, HuxT_Dbox *dbox, KelT_Textlist *out);
/* "<prefix>:top", ":bottom", ":maximum" and ":part" of a scroll bar (null:
** nothing). */
void Hux_Verify_Dbox_Sbar_Dump(const char *prefix, HuxT_Sbar *sbar, KelT_Textlist *out);

/* The verification facility.  Under a name an editor registers elements
** (a procedure appending the lines of the current option for an object),
** their options, click handlers by mouse button and a name translator
** (which stores into *state_ptr the object named by line 0 of the list,
** line 1 being the element).  While the facility runs an element, a click
** or a translation, the current name, element, option and clicked point
** are readable; a click handler hands the object it found to
** Hux_Verify_Dispatch, which appends "Object: <line 0>" and the element's
** dump to the clicked run's list.  Registering an element again replaces
** it. */
typedef void (*HuxT_Verify_Proc)(void *state_ptr, KelT_Textlist *tl_ptr);
typedef void (*HuxT_Verify_Translator)(void **state_ptr, KelT_Textlist *tl_ptr);
void Hux_Verify_Element_Register(const char *name, const char *element, HuxT_Verify_Proc proc,
                                 const char *title, int pickable);
void Hux_Verify_Option_Register(const char *name, const char *element, const char *option,
                                const char *description, int flags);
void Hux_Verify_Handler_Register(const char *name, int button, HuxT_Proc proc);
void Hux_Verify_Name_Translator_Register(const char *name, HuxT_Verify_Translator proc);
const char *Hux_Verify_Current_Option_Get(void);
const char *Hux_Verify_Current_Element_Get(void);
void Hux_Verify_Current_Hux_Point_Get(HuxT_Point *point);
/* Reports a failure of a dump to the user (a message box); returns. */
void Hux_Verify_Error(const char *text);
void Hux_Verify_Dispatch(void *object, KelT_Textlist *names);
/* (ours) The host's triggers: the element's dump of object under the
** option into out; a click at point with the button (a dispatch appends
** to out); the translation of names into *object.  1, or -1 when nothing
** of that name is registered. */
int Hux_Verify_Run(const char *name, const char *element, const char *option, void *object,
                   KelT_Textlist *out);
int Hux_Verify_Click(const char *name, const char *element, const char *option, HuxT_Point point,
                     int button, KelT_Textlist *out);
int Hux_Verify_Translate(const char *name, KelT_Textlist *names, void **object);
/* (ours) 1 when the element (and the option, when not null) is registered
** under the name; HuxX_Verify_Reset forgets every registration. */
int Hux_Verify_Registered(const char *name, const char *element, const char *option);
/* (ours) What is registered under the name, in registration order,
** appended to out: with a null element one line "<element>\t<title>\t<pick
** flag>" per element; else one line "<option>\t<description>" per option of
** that element.  1, or -1 when nothing of that name (or element) is
** registered. */
int Hux_Verify_Listing(const char *name, const char *element, KelT_Textlist *out);
void HuxX_Verify_Reset(void);

/* External-tool actions (by object type text and mouse shortcut). */
typedef struct HuxT_Ruv_Info_Block {
    char *name;
    char *type;
    void *object;
    void *desc_proc;
} HuxT_Ruv_Info_Block;
HuxT_Ruv_Info_Block *Hux_Ruv_Info_Block_Create(void);
/* ours */
void Hux_Ruv_Info_Block_Destroy(HuxT_Ruv_Info_Block *block);
/* ours */
void HuxX_Ruv_Action_Register(const char *type, const char *shortcut, const char *action);
/* The procedure of an external tool, run when its action is performed. */
typedef void (*HuxT_Ruv_Action_Proc)(void);
/* (ours) Binds the tool's procedure to the action's name (a second bind
** of the name replaces the first; null unbinds). */
void HuxX_Ruv_Action_Bind(const char *action, HuxT_Ruv_Action_Proc proc);
/* The action's name, or null. */
const char *Hux_Env_Ruv_Object_Action_By_Shortcut_Get(const char *type, const char *shortcut);
/* Performs the action: recorded ("action: <name> at x,y | <line> ..."),
** then the procedure bound to it runs, on this thread, before the call
** returns (an action without one is only recorded).  The list is handed
** over and freed by the toolkit. */
void Hux_Ruv_Action_Perform(int point, const char *action, KelT_Textlist *description);
/* 1 once the host has closed the external-tool interface's initialisation
** phase (in which tools register what they keep), else 0.  The host closes
** it through HuxX_Tool_RUV_Init_Complete_Set, and the first action
** performed closes it too (before its tool runs). */
int Hux_Tool_RUV_Init_Completeed(void);
/* (ours) Closes the phase (1), or opens it again (0: tests; a driver
** reset does so too). */
void HuxX_Tool_RUV_Init_Complete_Set(int done);

/* ------------------------------------------------------------------------
** Three-dimensional model views.  A model is a record the client owns
** (its layout below is this toolkit's); Trel_Open_Model gives it room for
** rows x cols points, and the client adds its points and quadrilaterals
** (four point indexes each), sets its colour, display box (canvas pixels,
** edges included) and view volume, and refreshes it.  The view of a model
** is its 4 x 4 transform, which starts as the identity; rotations and zooms
** multiply it from the left (about the view's fixed axes) and redraw.
**
** A refresh draws the model into the toolkit window it was opened in: the
** points transformed, projected orthographically (the view volume's x and
** y ranges onto the display box, y upwards, the viewer on the side of +z),
** and the quadrilaterals filled in the model's colour and outlined in
** colour 0, farthest first (by the mean z of their corners, in 512 steps
** of the volume's depth); a quadrilateral with a corner outside the box,
** or with its four corners on one pixel, is left out.  With the flag 1 the three axes are drawn too, from the
** origin to their end points scaled by the volume, with their labels.
** What the model drew before is taken off first (every figure lying in the
** display box).  The drawing goes through the graphics layer's device
** procedures when another device than the toolkit's screen is in place.
** A model whose volume is empty on an axis projects onto the box's middle
** on that axis.  Memory: Trel_Free_Model releases the arrays; the record
** may then be opened again.
*/
#define TRELC_LABEL_SIZE 5
typedef struct TrelT_Model {
    int rows, cols;         /* room for rows x cols points */
    int point_count;        /* points added */
    double *points;         /* x, y, z of each point (Kel_Alloc_Memory) */
    int polygon_count;      /* quadrilaterals added */
    int polygon_capacity;
    int *polygons;          /* four point indexes each (Kel_Alloc_Memory) */
    int color;              /* fill colour of the quadrilaterals */
    HuxT_Bbox display_box;  /* where the view is drawn */
    double transform[4][4]; /* the view: row-major, applied to (x, y, z, 1) */
    double volume[6];       /* x max, x min, y max, y min, z max, z min */
    double axes[6][3];      /* the axes: origin and end point of x, y, z */
    char axis_labels[3][TRELC_LABEL_SIZE];
    int flag;               /* 1: the axes are drawn */
    int window;             /* the toolkit window it draws in */
    int open;               /* 1 between Trel_Open_Model and Trel_Free_Model */
} TrelT_Model;

/* No model current (the start of every view). */
void Trel_Init(void);
/* Room for rows x cols points, no point and no quadrilateral, the
** identity view, colour 0, an empty display box, the current window: 1,
** or -1 (the record then holds nothing) for a count below 1 or beyond
** memory.  A model opened before is released first. */
int Trel_Open_Model(TrelT_Model *model, int rows, int cols);
/* The model the calls without a model argument act on (null: none). */
void Trel_Set_Model(TrelT_Model *model);
/* ours */
TrelT_Model *Trel_Current_Model(void);
void Trel_Set_Model_Color(TrelT_Model *model, int color);
/* The display box (copied). */
void Trel_Set_Display_Area(TrelT_Model *model, const HuxT_Bbox *box);
/* The current model's view volume. */
void Trel_Set_View_Volume(double x_max, double x_min, double y_max, double y_min, double z_max,
                          double z_min);
/* The current model without points and quadrilaterals; its view stays. */
void Trel_Reset_Model(void);
/* Adds the point (x, y, z) at point[0..2] to the current model: its index
** (from 0), or -1 when the model is full or there is none. */
int Trel_Add_Point(const double *point);
/* Adds the quadrilateral of four point indexes: 1, or -1 for an index
** that names no point added, no model, or no memory. */
int Trel_Add_Polygon(int a, int b, int c, int d);
/* Draws the current model (see above). */
void Trel_Refresh(void);
/* Turn the current model's view about the x, y or z axis by whole
** degrees (counterclockwise looking from the axis' positive end; exact for
** multiples of 90) and redraw it. */
void Trel_Rotate_X(int degrees);
void Trel_Rotate_Y(int degrees);
void Trel_Rotate_Z(int degrees);
/* Scale the current model's view by factor (in) or by 1 / factor (out,
** dividing: 2.0 out after 2.0 in gives the view back exactly) and redraw;
** a factor that is not a finite number above 0 does nothing. */
void Trel_Zoom_In(double factor);
void Trel_Zoom_Out(double factor);
/* Releases the model's arrays (no longer open; current no more when it
** was).  A model not open, or null, does nothing. */
void Trel_Free_Model(TrelT_Model *model);

/* A generic menu's entry text (Hux_Menu_Dbox_Create_Generic) replaced. */
void Hux_Menu_Dbox_Entry_Refresh(HuxT_Dbox *menu, int entry, const char *text);
/* Keeps the sensitive areas from moving while the next window opens;
** counted (Counters::move_suppresses), nothing moves headless. */
void Hux_Sensarea_Init_Move_Suppress(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* HUX_H */
