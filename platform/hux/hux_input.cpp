/*
** Canvas input: point location, placed rectangles, rubber-band areas, paths
** with validators, dragged outlines, the grabber and the double-click
** cancellation handler.  One input runs at a time; starting one replaces
** the running one without calling its procedures.
*/
#include <cstdlib>
#include <utility>

#include "hux_internal.h"

/* ------------------------------------------------------------------------
** The running input
*/
static void hux_plist_free(HuxT_Locplist *l) { delete l; }

void hux_input_end() {
    Hux_Input &in = hux_g().input;
    hux_plist_free(in.plist);
    in = Hux_Input{};
}

static Hux_Input &hux_input_start(const char *kind, const char *prompt, HuxT_Data_Proc left,
                                  HuxT_Data_Proc right) {
    hux_input_end();
    Hux_Input &in = hux_g().input;
    in.kind = kind;
    in.prompt = hux_str(prompt);
    in.area.left_proc = left;
    in.area.right_proc = right;
    in.area.box = {0, 0, 10000, 10000};
    return in;
}

void Hux_Locate_Cursor(HuxT_Proc done, const char *prompt, int a, int b, int *scratch, int c,
                       int d) {
    (void)a, (void)b, (void)scratch, (void)c, (void)d;
    hux_input_start("locate", prompt, hux_locpt_left, hux_locpt_right).done = done;
}

void Hux_Locate_Rect(HuxT_Proc done, const char *prompt, HuxT_Rect *rect, int color, int snap,
                     int flags) {
    (void)color, (void)flags;
    Hux_Input &in = hux_input_start("rect", prompt, hux_locpt_left, hux_locpt_right);
    in.done = done;
    in.snap = snap != 0;
    if (rect) in.rect = *rect;
}

void Hux_Define_Area(HuxT_Proc done, const char *prompt, HuxT_Point start, int color) {
    (void)color;
    Hux_Input &in = hux_input_start("area", prompt, hux_locpt_left, hux_locpt_right);
    in.done = done;
    in.anchor = start;
}

void Hux_Define_Area_Cons(HuxT_Proc done, const char *prompt, HuxT_Point start, int color,
                          double aspect, int xmin, int xmax, int ymin, int ymax) {
    Hux_Define_Area(done, prompt, start, color);
    Hux_Input &in = hux_g().input;
    in.cons = true;
    in.aspect = aspect;
    in.xmin = xmin, in.xmax = xmax, in.ymin = ymin, in.ymax = ymax;
}

void Hux_Resize_Area(HuxT_Proc done, int component, int *word, const HuxT_Bbox *box,
                     HuxT_Point start, int color) {
    (void)word, (void)color;
    Hux_Input &in = hux_input_start("resize", "", hux_locpt_left, hux_locpt_right);
    in.done = done;
    in.anchor = start;
    in.component = component;
    if (box) in.box = *box;
}

int Hux_Tool_Component_To_Cursor(int component) { return 10 + component; }

/* Ends a resize dragged by (dx, dy): the component's edges move. */
void hux_resize_finish(int dx, int dy) {
    Hux_Input &in = hux_g().input;
    if (in.kind != "resize") return;
    HuxT_Bbox b = in.box;
    int c = in.component;
    if (c == 1 || c == 5 || c == 6) b.y1 += dy;
    if (c == 2 || c == 7 || c == 8) b.y2 += dy;
    if (c == 3 || c == 5 || c == 7) b.x1 += dx;
    if (c == 4 || c == 6 || c == 8) b.x2 += dx;
    if (b.x2 < b.x1) std::swap(b.x1, b.x2);
    if (b.y2 < b.y1) std::swap(b.y1, b.y2);
    bbox_to_rect(&b, &Hux_Rect);
    HuxT_Proc done = in.done;
    hux_input_end();
    if (done) done();
}

/* Ends an area input with its far corner at (x, y): Hux_Rect gets the
** normalised rectangle, kept to the aspect and bounds of a constrained
** area, then the completion runs.  Called by the driver on release. */
void hux_area_finish(int x, int y) {
    Hux_Input &in = hux_g().input;
    if (in.kind != "area") return;
    int x1 = in.anchor.x, y1 = in.anchor.y;
    if (in.cons) {
        x = x < in.xmin ? in.xmin : x > in.xmax ? in.xmax : x;
        int h = (int)(std::abs(x - x1) * in.aspect);
        y = y >= y1 ? y1 + h : y1 - h;
        y = y < in.ymin ? in.ymin : y > in.ymax ? in.ymax : y;
    }
    Hux_Rect = {(short)(x < x1 ? x : x1), (short)(y < y1 ? y : y1), (short)std::abs(x - x1),
                (short)std::abs(y - y1)};
    HuxT_Proc done = in.done;
    hux_input_end();
    if (done) done();
}

/* The toolkit's left button while locating: a point or a placed rectangle
** ends the input at Hux_Point; an area ignores presses (its release ends
** it). */
void hux_locpt_left(void *data) {
    (void)data;
    Hux_Input &in = hux_g().input;
    if (in.kind == "rect" && in.snap) Hux_Point_Truncate(&Hux_Point);
    if (in.kind == "rect")
        Hux_Rect = {(short)(Hux_Point.x - in.rect.width / 2),
                    (short)(Hux_Point.y - in.rect.height / 2), in.rect.width, in.rect.height};
    else if (in.kind != "locate") return;
    HuxT_Proc done = in.done;
    hux_input_end();
    if (done) done();
}

/* The right button ends a location without a result. */
void hux_locpt_right(void *data) {
    (void)data;
    hux_input_end();
}

/* ------------------------------------------------------------------------
** Paths.  While a path is drawn its rubber band is on the canvas in
** exclusive-or; it stays there when the path completes (clients take it
** off by drawing it once more) and is taken off when the path is
** abandoned.
*/
static void hux_path_rubber(const Hux_Input &in) {
    if (in.path && Hux_Path_Point_Count(in.path) > 0)
        Huxrel_Draw_Longpath(in.path, QELC_PIXOP_XOR, nullptr);
}

static void hux_path_add(Hux_Input &in, const HuxT_Point &p) {
    hux_path_rubber(in); /* off */
    Hux_Path_Point_Append(in.path, p.x, p.y);
    hux_path_rubber(in); /* on again with the new point */
}

void Hux_Defpath(HuxT_Path_Proc done, int color, double width, HuxT_Path *path, int a5, int a6,
                 HuxT_Path_Valid_Proc src_valid, HuxT_Path_Valid_Proc dest_valid, int a9, int a10,
                 int line_style, int drawing_style, int head_arrow, int tail_arrow, int a15,
                 HuxT_Point *point, HuxT_Proc abort) {
    (void)a5, (void)a6, (void)a9, (void)a10, (void)a15, (void)point;
    if (!path) return;
    Hux_Input &in = hux_input_start("path", "", hux_defpath_left, hux_defpath_right);
    in.path_done = done;
    in.abort = abort;
    in.path = path;
    in.src = src_valid;
    in.dest = dest_valid;
    in.state_serial = hux_state_top_serial();
    /* The record is the input's now: old points go, the look is set. */
    Hux_Path_Points_Dealloc(path);
    path->color = color;
    path->width = width > 0 ? width : 1.0;
    path->line_style = line_style;
    path->drawing_style = drawing_style;
    path->head_arrow = head_arrow;
    path->tail_arrow = tail_arrow;
    path->selected = 0;
}

/* A path input ends by its done or abort procedure; the interaction state
** it started on is released after that procedure unless the client
** released it there: exactly once either way. */
static void hux_path_complete(Hux_Input &in) {
    HuxT_Path_Proc done = in.path_done;
    HuxT_Path *path = in.path;
    unsigned long serial = in.state_serial;
    in.path = nullptr; /* keeps the band on the canvas */
    hux_input_end();
    if (done) done(path);
    hux_state_release(serial);
}

static void hux_path_abandon(Hux_Input &in) {
    HuxT_Proc abort = in.abort;
    unsigned long serial = in.state_serial;
    hux_path_rubber(in);
    Hux_Path_Points_Dealloc(in.path);
    hux_input_end();
    if (abort) abort();
    hux_state_release(serial);
}

/* One click of a path at Hux_Point; QelS_Event.code tells the kind of
** click (4, 5 and 6 end a path that has no destination validator). */
void hux_defpath_left(void *data) {
    (void)data;
    Hux_Input &in = hux_g().input;
    if (in.kind != "path") return;
    HuxT_Point p = Hux_Point;
    bool ending = QelS_Event.code >= QELC_EV_DOUBLE_CLICK && QelS_Event.code <= QELC_EV_RIGHT_PRESS;
    if (!in.started) {
        int code = in.src ? in.src(&p) : 1;
        if (code == 2) return hux_path_abandon(in);
        if (code != 1) return; /* 0 and -1: not a start */
        in.started = true;
        hux_path_add(in, p);
        return;
    }
    int code;
    if (in.dest) code = in.dest(&p);
    else code = ending ? 1 : 0;
    if (code == 2) return hux_path_abandon(in);
    if (code == -1) return;
    HuxT_Point *last = Hux_Path_Point_N(in.path, Hux_Path_Point_Count(in.path) - 1);
    /* A null validator's ending click on the last point adds no point. */
    if (!(code == 1 && !in.dest && last && last->x == p.x && last->y == p.y)) hux_path_add(in, p);
    if (code == 1) hux_path_complete(in);
}

/* Right and middle buttons are clicks of their own kind (codes 5, 6). */
void hux_defpath_right(void *data) { hux_defpath_left(data); }

/* Abandons the running path (the driver's abort, the Escape key). */
void hux_path_abort() {
    Hux_Input &in = hux_g().input;
    if (in.kind == "path") hux_path_abandon(in);
}

/* ------------------------------------------------------------------------
** Dragged outlines
*/
HuxT_Locplist *Hux_Locplist_Create(void) { return new HuxT_Locplist; }
void Hux_Locplist_Destroy(HuxT_Locplist *list) { hux_plist_free(list); }

static void hux_plist_path(HuxT_Locplist *l, const HuxT_Path *path, int color, int mask) {
    if (!l || !path) return;
    Hux_Plist_Item it{1, {}, {}, color, mask};
    for (int i = 0; i < Hux_Path_Point_Count(path); i++)
        it.points.push_back(*Hux_Path_Point_N(path, i));
    Hux_Defpath_Bbox(path, &it.box);
    l->items.push_back(it);
}

static void hux_plist_icon(HuxT_Locplist *l, HuxT_Icon *icon, HuxT_Point *pos, int color,
                           int mask) {
    if (!l || !icon || !pos) return;
    Hux_Plist_Item it{2, {}, {*pos}, color, mask};
    it.box = {pos->x - icon->width / 2, pos->y - icon->height / 2, pos->x + icon->width / 2,
              pos->y + icon->height / 2};
    l->items.push_back(it);
}

static void hux_plist_box(HuxT_Locplist *l, const HuxT_Bbox *box, int color, int mask) {
    if (l && box) l->items.push_back({0, *box, {}, color, mask});
}

void Hux_Locplist_Icon_Add(HuxT_Locplist *l, HuxT_Icon *icon, HuxT_Point *pos, int color) {
    hux_plist_icon(l, icon, pos, color, 0);
}
void Hux_Locplist_Icon_Add_Mask(HuxT_Locplist *l, HuxT_Icon *icon, HuxT_Point *pos, int color,
                                int mask) {
    hux_plist_icon(l, icon, pos, color, mask);
}
void Hux_Locplist_Bbox_Add(HuxT_Locplist *l, const HuxT_Bbox *box, int color) {
    hux_plist_box(l, box, color, 0);
}
void Hux_Locplist_Bbox_Add_Mask(HuxT_Locplist *l, const HuxT_Bbox *box, int color, int mask) {
    hux_plist_box(l, box, color, mask);
}
void Hux_Locplist_Path_Add(HuxT_Locplist *l, const HuxT_Path *path, int mode, int color) {
    (void)mode;
    hux_plist_path(l, path, color, 0);
}
void Hux_Locplist_Path_Add_Mask(HuxT_Locplist *l, const HuxT_Path *path, int mode, int color,
                                int mask) {
    (void)mode;
    hux_plist_path(l, path, color, mask);
}
void Hux_Locplist_Path_Add_Sup(HuxT_Locplist *l, const HuxT_Path *path, int a, int b, int c,
                               int color) {
    (void)a, (void)b, (void)c;
    hux_plist_path(l, path, color, 0);
}
void Hux_Locplist_Path_Add_Sup_Mask(HuxT_Locplist *l, const HuxT_Path *path, int a, int b, int c,
                                    int color, int mask) {
    (void)a, (void)b, (void)c;
    hux_plist_path(l, path, color, mask);
}

int Hux_Locplist_Count(const HuxT_Locplist *l) { return l ? (int)l->items.size() : 0; }

void Hux_Locplist_Bounds_Get(const HuxT_Locplist *l, HuxT_Bbox *box) {
    if (!box) return;
    *box = {0, 0, 0, 0};
    if (!l) return;
    for (size_t i = 0; i < l->items.size(); i++) {
        const HuxT_Bbox &b = l->items[i].box;
        if (i == 0) {
            *box = b;
            continue;
        }
        if (b.x1 < box->x1) box->x1 = b.x1;
        if (b.y1 < box->y1) box->y1 = b.y1;
        if (b.x2 > box->x2) box->x2 = b.x2;
        if (b.y2 > box->y2) box->y2 = b.y2;
    }
}

static void hux_plist_start(HuxT_Locplist *l, HuxT_Displace_Proc done, const char *prompt) {
    Hux_Input &in = hux_input_start("plist", prompt, nullptr, hux_locpt_right);
    in.plist = l ? l : new HuxT_Locplist;
    in.plist_done = done;
}

void Hux_Locate_Plist(HuxT_Locplist *l, HuxT_Displace_Proc done, const char *prompt, int a, int b,
                      int c, int color) {
    (void)a, (void)b, (void)c, (void)color;
    hux_plist_start(l, done, prompt);
}

void Hux_Locate_Plist_Core(HuxT_Locplist *l, HuxT_Displace_Proc done, const char *prompt, int a,
                           int color, int b) {
    (void)a, (void)b, (void)color;
    hux_plist_start(l, done, prompt);
}

/* Ends an outline drag with the displacement; false when none runs. */
bool hux_plist_finish(int dx, int dy) {
    Hux_Input &in = hux_g().input;
    if (in.kind != "plist") return false;
    HuxT_Displace_Proc done = in.plist_done;
    hux_input_end();
    if (done) done(dx, dy);
    return true;
}

/* ------------------------------------------------------------------------
** Grabber and double click
*/
void Hux_Grabber_Box_Compute(const HuxT_Point *p, HuxT_Bbox *box) {
    if (!p || !box) return;
    *box = {p->x - 3, p->y - 3, p->x + 3, p->y + 3};
}

void Hux_Grabber_Box_Install(const HuxT_Bbox *box, HuxT_Data_Proc motion, HuxT_Data_Proc drag,
                             void *drag_data, HuxT_Data_Proc release, void *release_data) {
    auto &gr = hux_g().grabber;
    gr.installed = true;
    gr.box = box ? *box : HuxT_Bbox{};
    gr.motion = motion;
    gr.drag = drag;
    gr.drag_data = drag_data;
    gr.release = release;
    gr.release_data = release_data;
}

void Hux_Grabber_Deinstall(void) { hux_g().grabber = {}; }

void Hux_Evnet_Dbl_Canceled_Handler_Set(HuxT_Proc proc) { hux_g().dbl_canceled = proc; }
