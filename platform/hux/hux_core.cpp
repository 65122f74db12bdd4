/*
** The toolkit's core: its globals, windows and their tool header, the
** interaction state stack, modes, colours, fonts, the icon registry and the
** small host operations.
*/
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "hux_internal.h"

// Scratch position shared by the whole process: Hux_Position_Cursor and Huxrel_Position_Cursor
// write their result here, so each call overwrites the last one.
HuxT_Point Hux_Point = {0, 0};
HuxT_Rect Hux_Rect = {0, 0, 0, 0};
char Hux_String[1024] = "";
int HuxS_Imp_Mono = 0;
int HuxE_Special_Color_Print = 0;
int HuxS_Sel_Color = 0;
int HuxI_Color_Control_Fore = 0;
int HuxI_Color_Control_Back = 42;
KelT_Catmem_Desc *HuxI_Memory_Desc = Kel_Catmem_Register("hux", 0);

/* ------------------------------------------------------------------------
** Globals and helpers shared by the toolkit's files
*/
Hux_Globals &hux_g() {
    // Built on the first call, so a static initialiser in another file can use the globals without
    // depending on the order in which files are initialised.
    static Hux_Globals *g = [] {
        auto *n = new Hux_Globals; /* lives for the process */
        auto w = std::make_unique<Hux_Window>();
        // Window 0 is the one that must exist at all times: Hux_Window_Close refuses it, and falls
        // back to it when the current window goes.
        w->id = 0;
        w->name = "canvas";
        n->windows[0] = std::move(w);
        return n;
    }();
    return *g;
}

// A negative id stands for the current window, and an id that is not open gives nullptr. The map
// owns the window, so the pointer is good until Hux_Window_Close erases it.
Hux_Window *hux_win_find(int id) {
    Hux_Globals &g = hux_g();
    if (id < 0) id = g.current_window;
    auto it = g.windows.find(id);
    return it == g.windows.end() ? nullptr : it->second.get();
}

// Dereferences without a test. That holds because Hux_Window_Select accepts open windows only and
// closing the current one makes window 0 current; code that sets current_window by hand must keep
// to the same rule.
Hux_Window &hux_win() { return *hux_win_find(-1); }

// Turns an optional C string into a std::string: building one straight from a null pointer is
// undefined, so the toolkit's text arguments pass through here.
std::string hux_str(const char *s) { return s ? s : ""; }

void hux_log(const std::string &line) {
    Hux_Globals &g = hux_g();
    // Stored before the hook is called, so a hook that reads the log already finds this line in
    // it.
    g.log.push_back(line);
    if (g.hook) g.hook(line);
}

int Hux_Point_Pack(int x, int y) { return Qel_Point_Pack(x, y); }
void Hux_Point_Truncate(HuxT_Point *point) {
    // Works with the current window's grid; a spacing of 1 or less leaves the point as it is.
    const int g = hux_win().grid;
    if (!point || g <= 1) return;
    /* Down to the grid; below the lowest coordinate, the line above. */
    auto down = [g](int v) {
        // The double remainder makes the offset non-negative for negative coordinates, so rounding
        // goes down on both sides of zero. With a grid of 5, 12 becomes 10, and -7 has offset 3
        // and becomes -10.
        int r = v - ((v % g) + g) % g;
        // With a grid of 10, -32768 would round to -32770, which a short cannot hold, so it
        // becomes -32760.
        return (short)(r < SHRT_MIN ? r + g : r);
    };
    point->x = down(point->x);
    point->y = down(point->y);
}
// A spacing below 1 is kept as 1, which Hux_Point_Truncate treats as no grid.
void Hux_Window_Grid_Set(int spacing) { hux_win().grid = spacing < 1 ? 1 : spacing; }
int Hux_Window_Grid_Get(void) { return hux_win().grid; }
int Hux_Point_X(int word) { return Qel_Point_X(word); }
int Hux_Point_Y(int word) { return Qel_Point_Y(word); }

/* ------------------------------------------------------------------------
** Windows
*/
int Hux_Window_Open(const char *name) {
    Hux_Globals &g = hux_g();
    auto w = std::make_unique<Hux_Window>();
    // Ids count upwards and a closed window's id is not given out again, so an old id fails to be
    // found and does not reach a newer window. Opening a window does not select it.
    w->id = g.next_window++;
    w->name = hux_str(name);
    int id = w->id;
    g.windows[id] = std::move(w);
    return id;
}

int Hux_Window_Close(int id) {
    Hux_Globals &g = hux_g();
    // Answers -1 for window 0 and for an id that is not open, and changes nothing.
    if (id == 0 || !g.windows.count(id)) return -1;
    g.windows.erase(id);
    if (g.current_window == id) g.current_window = 0;
    return 1;
}

int Hux_Window_Select(int id) {
    Hux_Globals &g = hux_g();
    // A failed selection keeps the current window, so hux_win() still has one to return.
    if (!g.windows.count(id)) return -1;
    g.current_window = id;
    // The selection is kept in two places; QelS_Window must be told along with the toolkit's own
    // current_window.
    QelS_Window.id = id;
    return 1;
}

int Hux_Window_Current(void) { return hux_g().current_window; }

int Hux_Window_Find(const char *name) {
    // Names need not be unique: the first match in the map's order is returned. A null name looks
    // for a window whose name is empty.
    for (auto &[id, w] : hux_g().windows)
        if (w->name == hux_str(name)) return id;
    return -1;
}

void Hux_Window_Proc_Set(int id, int which, void (*proc)(void)) {
    // A negative id sets the procedure of the current window. An unknown window or a slot outside
    // the table is ignored, and a null proc empties the slot.
    Hux_Window *w = hux_win_find(id);
    if (w && which >= 0 && which < HUXC_WIN_PROC_COUNT) w->procs[which] = proc;
}

void Hux_Window_Tool_Set(int id, const char *tool_name) {
    // Turns a window into a tool window, which Hux_Tool_Count counts and whose name
    // Hux_Tool_Name_Get returns; other windows answer with an empty name.
    if (Hux_Window *w = hux_win_find(id)) {
        w->tool = true;
        w->tool_name = hux_str(tool_name);
    }
}

int Hux_Tool_Count(void) {
    int n = 0;
    for (auto &[id, w] : hux_g().windows) n += w->tool ? 1 : 0;
    return n;
}

int Hux_Tool_List_Size(void) { return Hux_Tool_Count(); }

// The minimized flag can be set on any window, but it is reported for tool windows only.
int Hux_Tool_Minimized(void) { return hux_win().tool && hux_win().minimized ? 1 : 0; }
void Hux_Tool_Minimized_Set(int minimized) { hux_win().minimized = minimized != 0; }
const char *Hux_Tool_Name_Get(void) { return hux_win().tool ? hux_win().tool_name.c_str() : ""; }

int Hux_Tool_Width(void) { return hux_win().width; }
int Hux_Tool_Height(void) { return hux_win().height; }
void Hux_Tool_Size_Set(int width, int height) {
    hux_win().width = width;
    hux_win().height = height;
}

/* The visible area's corner follows the scroll bars over the 10000-pixel
** scroll area. */
void Hux_Sector_Corner(HuxT_Point *point) {
    if (!point) return;
    // Scroll bars run from 0 to 1, so 0.25 gives 2500. The clamp in Hux_Set_Scroll_Bars keeps the
    // result at 10000 or less, which fits a short.
    Hux_Window &w = hux_win();
    point->x = (short)(w.sbar_x * 10000);
    point->y = (short)(w.sbar_y * 10000);
}

void Hux_Tool_Box(HuxT_Bbox *box) {
    if (!box) return;
    HuxT_Point c;
    // The box is the scrolled corner plus the tool's size: bars at 0.5 and 0 with a size of 800 by
    // 600 give 5000, 0, 5800, 600.
    Hux_Sector_Corner(&c);
    *box = {c.x, c.y, c.x + Hux_Tool_Width(), c.y + Hux_Tool_Height()};
}

void Hux_Sector_Bbox(HuxT_Bbox *box) { Hux_Tool_Box(box); }

void Hux_Tool_Header_Right_Set(const char *text) { hux_win().header = hux_str(text); }
const char *Hux_Tool_Header_Right_Get(void) { return hux_win().header.c_str(); }
void Hux_Set_Tool_Filename(const char *name) { hux_win().filename = hux_str(name); }
const char *Hux_Tool_Filename_Get(void) { return hux_win().filename.c_str(); }
void Hux_Tool_Saved_Reset(void) { hux_win().saved = 0; }
void Hux_Tool_Saved_Set(void) { hux_win().saved = 1; }
int Hux_Tool_Saved_Get(void) { return hux_win().saved; }
// Both answers are non-zero, so a caller must compare with 1 or test the sign; a plain truth test
// would ask even for saved work.
int Hux_Tool_Needs_Quit_Confirm(void) { return hux_win().saved ? -1 : 1; }
void Hux_Tool_Unsave(void) {
    // Cleared before the procedure runs, so the procedure sees the window as unsaved.
    // Hux_Tool_Saved_Reset clears the same flag without calling anything.
    hux_win().saved = 0;
    if (HuxT_Proc p = hux_win().procs[HUXC_WIN_UNSAVE]) p();
}
void Hux_Tool_Active_Tfile_Type_Set(int kind) { hux_win().tfile_type = kind; }

void Hux_Work_Mouse(HuxT_Proc proc) {
    Hux_Window_Proc_Set(Hux_Window_Current(), HUXC_WIN_MOUSE, proc);
}
int Hux_Tool_Active_Tfile_Type_Get(void) { return hux_win().tfile_type; }

void HuxX_Toolop_Set(HuxT_Proc new_mdl, HuxT_Proc open_mdl) {
    // These two procedures are shared by all windows; a null one turns its operation into a no-op.
    hux_g().toolop_new = new_mdl;
    hux_g().toolop_open = open_mdl;
}
void Hux_Toolop_New_Mdl(void) {
    if (hux_g().toolop_new) hux_g().toolop_new();
}
void Hux_Toolop_Open_Mdl(void) {
    if (hux_g().toolop_open) hux_g().toolop_open();
}

void Hux_Get_Scroll_Bars(double *x, double *y) {
    if (x) *x = hux_win().sbar_x;
    if (y) *y = hux_win().sbar_y;
}
void Hux_Set_Scroll_Bars(double x, double y) {
    // Positions outside the range stop at the nearer end: 1.3 becomes 1 and -0.2 becomes 0.
    // Hux_Relocate relies on this for corners outside the scroll area.
    auto clamp = [](double v) { return v < 0 ? 0.0 : v > 1 ? 1.0 : v; };
    hux_win().sbar_x = clamp(x);
    hux_win().sbar_y = clamp(y);
}
void Hux_Reset_Scroll_Bars(void) { Hux_Set_Scroll_Bars(0, 0); }

void Hux_Relocate(const HuxT_Point *corner) {
    // The inverse of Hux_Sector_Corner: a corner at x 2500 puts the bar at 0.25.
    if (corner) Hux_Set_Scroll_Bars(corner->x / 10000.0, corner->y / 10000.0);
}
void Hux_Home(void) { Hux_Reset_Scroll_Bars(); }

void Hux_Reset(void) {
    Hux_Window &w = hux_win();
    // The old figures go before the redraw procedure runs; otherwise what it draws would be added
    // to them.
    w.figures.clear();
    hux_g().counters.resets++;
    if (w.procs[HUXC_WIN_REDRAW]) w.procs[HUXC_WIN_REDRAW]();
}

void Hux_Restore_Button(void) { hux_g().counters.restore_buttons++; }
void Hux_Depress_Button(void) { hux_g().counters.depress_buttons++; }
void Hux_Set_Cursor(int kind, int shape) {
    hux_g().counters.cursor_kind = kind;
    hux_g().counters.cursor_shape = shape;
}
void Hux_Position_Cursor(HuxT_Rect *rect) {
    if (!rect) return;
    // The centre of the rectangle, with the half rounded by integer division: x 10 and width 25
    // give 22.
    Hux_Point.x = (short)(rect->x + rect->width / 2);
    Hux_Point.y = (short)(rect->y + rect->height / 2);
}
void Huxrel_Position_Cursor(HuxT_Point *point, HuxT_Point *org) {
    if (!point) return;
    // The point is relative to org; without an org it is taken as it stands.
    Hux_Point.x = (short)(point->x + (org ? org->x : 0));
    Hux_Point.y = (short)(point->y + (org ? org->y : 0));
}
void Hux_Force_Gfx(void) {
    // Counts the request even when no device procedure is there to carry it out.
    hux_g().counters.gfx_flushes++;
    if (QelS_Device_Procs && QelS_Device_Procs->flush) QelS_Device_Procs->flush();
}
int Hux_Create_Mode(void) { return hux_g().create_mode; }
void Hux_Create_Mode_Set(int on) { hux_g().create_mode = on ? 1 : 0; }
int Hux_Help_Mode_Get(void) { return hux_g().help_mode; }
void Hux_Help_Mode_Set(int on) { hux_g().help_mode = on ? 1 : 0; }

int Hux_Hc_Active(void) { return 0; }
int Hux_Is_Hc(void) { return hux_g().is_hc; }
int Hux_Hc_Screen_Dump_In_Prog(void) { return hux_g().is_hc ? 1 : 0; }
void Hux_Hc_Obtain_Page_Rect(HuxT_Rect *rect) {
    if (rect) *rect = {0, 0, 612, 792};
}

/* Draws through proc into the window "hardcopy" (made on first use), then
** returns to the window that was current. */
void Hux_Hc_Divert_Gfx(const char *name, const char *title, HuxT_Proc proc, int flags) {
    (void)flags;
    // Tested before anything is logged, so a call without a drawing procedure leaves no trace.
    if (!proc) return;
    hux_log("graphic print: " + hux_str(name) + ": " + hux_str(title));
    int was = Hux_Window_Current();
    int hc = Hux_Window_Find("hardcopy");
    if (hc < 0) hc = Hux_Window_Open("hardcopy");
    // Drawing goes to the current window, so the selection is what diverts it. The figures of an
    // earlier print are then cleared, so that prints do not pile up.
    Hux_Window_Select(hc);
    hux_win().figures.clear();
    Hux_Globals &g = hux_g();
    g.hc_drawn.clear();
    // Raised around the call only, and hc_drawn was emptied just before, so the list holds what
    // this one drawing redrew.
    g.is_hc = 1;
    proc();
    g.is_hc = 0;
    /* The dialogs the drawing redrew, each once, at their places. */
    std::vector<HuxT_Dbox *> drawn;
    // The drawing may have destroyed a dialog after redrawing it, so each pointer is checked
    // against the live list before it is used. The first appearance decides the order.
    for (HuxT_Dbox *d : g.hc_drawn)
        if (hux_dbox_alive(d) && std::find(drawn.begin(), drawn.end(), d) == drawn.end())
            drawn.push_back(d);
    g.hc_drawn.clear();
    // Looked up again by id, because the drawing procedure could have closed the window.
    if (Hux_Window *w = hux_win_find(hc))
        for (HuxT_Dbox *d : drawn)
            for (hux::driver::Figure f : d->figures) {
                // f is a copy, so the dialog's own figures keep their local coordinates. A point
                // at 5, 5 in a dialog whose corner is at 100, 40 lands at 105, 45.
                for (HuxT_Point &p : f.points) {
                    p.x = static_cast<short>(p.x + d->rect.x1);
                    p.y = static_cast<short>(p.y + d->rect.y1);
                }
                // Computed after the shift, so that it matches the points as placed, and in its
                // own statement, because inside the call below it could be evaluated after f had
                // been moved from.
                const uint64_t k = Hux_Display_List::key(f);
                w->figures.append(std::move(f), k);
            }
    Hux_Window_Select(was);
}

void Hux_Aci_Trace_Str(const char *text) { hux_g().aci.push_back(hux_str(text)); }
/* The host writes preferences itself; the sync is counted. */
void Hux_Admin_Envdb_Sync(void) { hux_g().counters.envdb_syncs++; }

/* ------------------------------------------------------------------------
** Interaction state stack
*/
HuxT_State *Hux_Alloc_State(void) {
    auto *s = (HuxT_State *)Kel_Alloc_Memory(sizeof(HuxT_State));
    if (!s) return nullptr;
    Hux_Globals &g = hux_g();
    // states and state_serials run in parallel: entry i of one belongs to entry i of the other, so
    // every push, pop and erase must be done on both.
    g.states.push_back(s);
    // Incremented before use, which leaves 0 free to mean no state in hux_state_top_serial and
    // hux_state_release.
    g.state_serials.push_back(++g.next_state_serial);
    return s;
}

void Hux_Dealloc_State(void) {
    Hux_Globals &g = hux_g();
    if (g.states.empty()) return;
    // Freed before the pop, which drops the last pointer to it. An empty stack is left alone.
    Kel_Free_Memory(g.states.back());
    g.states.pop_back();
    g.state_serials.pop_back();
}

unsigned long hux_state_top_serial() {
    Hux_Globals &g = hux_g();
    return g.state_serials.empty() ? 0 : g.state_serials.back();
}

void hux_state_release(unsigned long serial) {
    Hux_Globals &g = hux_g();
    // Searches from the top down, and serial 0 ends the loop at once. The test comes before the
    // decrement, so with three states i takes 2, 1 and 0 and the unsigned index does not wrap
    // inside the body. A serial already released matches nothing, so a second release has no
    // effect.
    for (size_t i = g.states.size(); serial != 0 && i-- > 0;) {
        if (g.state_serials[i] != serial) continue;
        Kel_Free_Memory(g.states[i]);
        g.states.erase(g.states.begin() + (long)i);
        g.state_serials.erase(g.state_serials.begin() + (long)i);
        return;
    }
}

HuxT_State *Hux_State_Ptr(void) {
    auto &st = hux_g().states;
    // The pointer is borrowed: it is good until the state is deallocated or released. hux_menu_new
    // stores a new menu in the top state through it.
    return st.empty() ? nullptr : st.back();
}

int Hux_State_Depth(void) { return (int)hux_g().states.size(); }

/* ------------------------------------------------------------------------
** Colours and fonts
*/
int Hux_Color_Fg_Recommend(int index) { return index >= 0 && index < QELC_COLOR_COUNT ? index : 0; }
int Hux_Color_Tool_Fg_Get(...) { return 0; }
int Hux_Color_Tool_Bg_Get(void) { return 1; }

static HuxT_Area hux_font_cell(int font) {
    // A size set in font_cells wins over the built-in bands. Without one, font 5 measures 7 by 14,
    // and a negative font or one above 11 measures 10 by 20.
    auto set = hux_g().font_cells.find(font);
    if (set != hux_g().font_cells.end()) return set->second;
    if (font >= 0 && font <= 3) return {6, 12};
    if (font >= 4 && font <= 7) return {7, 14};
    if (font >= 8 && font <= 11) return {8, 16};
    return {10, 20};
}

void Hux_Char_Area(int font, HuxT_Area *area, int *descent) {
    HuxT_Area a = hux_font_cell(font);
    if (area) *area = a;
    // A quarter of the height, rounded down: both 12 and 14 give 3.
    if (descent) *descent = a.height / 4;
}

void Hux_Char_Area_Fontptr(QelT_Font *font, HuxT_Area *area) {
    if (!area) return;
    // A null font is measured as font 0.
    if (!font) {
        *area = hux_font_cell(0);
        return;
    }
    *area = {(short)font->cell_width, (short)font->cell_height};
}

void Hux_Text_Area_Fontptr(const char *text, QelT_Font *font, HuxT_Area *area) {
    if (!area) return;
    HuxT_Area cell;
    Hux_Char_Area_Fontptr(font, &cell);
    // Every byte counts as one cell, a newline included, and the text is one line high: four
    // characters of a 6 by 12 font take 24 by 12.
    area->width = (short)(cell.width * (int)std::strlen(text ? text : ""));
    area->height = cell.height;
}

void Hux_Text_Area(const char *text, int font, HuxT_Area *area) {
    Hux_Text_Area_Max(font, area, text, -1);
}

void Hux_Text_Area_Max(int font, HuxT_Area *area, const char *text, int count) {
    if (!area) return;
    HuxT_Area cell = hux_font_cell(font);
    int n = static_cast<int>(std::strlen(text ? text : ""));
    // A count can only shorten the text; a negative one, as Hux_Text_Area passes, means all of it.
    // For "queue" in cells 7 wide, a count of 3 gives 21 and a count of 10 gives 35.
    if (count >= 0 && count < n) n = count;
    area->width = static_cast<short>(cell.width * n);
    area->height = cell.height;
}

void Hux_String_Box_Calc(const char *text, int font, HuxT_Bbox *box) {
    if (!box) return;
    HuxT_Area cell = hux_font_cell(font);
    *box = {0, 0, cell.width * (int)std::strlen(text ? text : ""), cell.height};
}

/* ------------------------------------------------------------------------
** Icon registry: records never move or go away once made.
*/
static std::vector<std::unique_ptr<HuxT_Icon>> &hux_icons() {
    // The vector holds pointers, so when it grows the pointers move and the records stay where
    // they are; icon pointers already handed out remain good.
    static std::vector<std::unique_ptr<HuxT_Icon>> *icons = [] {
        auto *v = new std::vector<std::unique_ptr<HuxT_Icon>>;
        struct {
            const char *name;
            int size;
        } builtin[] = {{"small_node", 16},
                       {"checkbox", 16},
                       {"blank_checkbox", 16},
                       {"anim_checkbox", 16},
                       {"dot_checkbox", 16},
                       {"disabled_checkbox", 16},
                       {"small_subnet", 16},
                       {"red_x", 16},
                       {"node", 32},
                       {"router", 32},
                       {"host", 32},
                       {"switch", 32},
                       {"subnet", 32},
                       {"fixed", 32},
                       {"mobile", 32},
                       {"satellite", 32},
                       {"fixed_subnet", 32},
                       {"mobile_subnet", 32},
                       {"satellite_subnet", 32},
                       {"rectangle", 24},
                       {"ellipse", 24},
                       {"line", 24},
                       {"text", 24},
                       {"processor", 32},
                       {"queue", 32},
                       {"ideal_gen", 32},
                       {"clocked_gen", 32},
                       {"pt_tx", 32},
                       {"pt_rx", 32},
                       {"bu_tx", 32},
                       {"bu_rx", 32},
                       {"ra_tx", 32},
                       {"ra_rx", 32},
                       {"antenna", 32},
                       {"esys_module", 32},
                       {"filter", 32},
                       {"unforced_state", 40},
                       {"unforced_state.s", 40},
                       {"unforced_state_gs", 40},
                       {"unforced_state_gs.s", 40},
                       {"forced_state", 40},
                       {"forced_state.s", 40},
                       {"forced_state_gs", 40},
                       {"forced_state_gs.s", 40},
                       {"std_probe_node", 28},
                       {"cpl_probe", 28},
                       {"anim_probe", 28},
                       {"probe_ca", 28},
                       {"sa_probe", 28},
                       {"gs_probe", 28},
                       {"stat_anim_probe", 28},
                       {"std_probe_link", 28}};
        for (auto &b : builtin) {
            auto i = std::make_unique<HuxT_Icon>();
            std::snprintf(i->name, sizeof i->name, "%s", b.name);
            i->width = i->height = b.size;
            // The area that answers to a click starts out the same size as the picture.
            i->hit_width = i->hit_height = b.size;
            v->push_back(std::move(i));
        }
        return v;
    }();
    return *icons;
}

HuxT_Bbox HuxI_Work_Box = {0, 0, 1280, 1024};

/* The registry by name: the keys are the records' own names, which never
** move; records registered since the last look-up join it first.  A name
** is registered once, so the index finds what a walk in order would. */
static HuxT_Icon *hux_icon_indexed(const char *name) {
    static std::unordered_map<std::string_view, HuxT_Icon *> index;
    static size_t indexed = 0;
    auto &icons = hux_icons();
    // New records are added at the end of the registry only, so everything from indexed onwards is
    // what the index lacks. Erasing or reordering records would break this count.
    for (; indexed < icons.size(); indexed++)
        index.emplace(std::string_view(icons[indexed]->name), icons[indexed].get());
    auto it = index.find(std::string_view(name));
    return it == index.end() ? nullptr : it->second;
}

HuxT_Icon *Hux_Find_Icon(const char *name, int flags) {
    (void)flags;
    if (!name) return nullptr;
    return hux_icon_indexed(name);
}

void Hux_Icon_Error_Print(const char *name, const char *kind, const char *object) {
    std::string what = hux_str(kind);
    // Joins the parts that are present: kind "node" and object "n1" give "node n1", and either one
    // alone stands without a space.
    if (object && *object) what += what.empty() ? object : std::string(" ") + object;
    Kel_Error_Print(2, "hux", "Icon not found:", name ? name : "",
                    what.empty() ? nullptr : what.c_str());
}

/* An existing name keeps its record and takes the new size. */
HuxT_Icon *Hux_Icon_Register(const char *name, int width, int height) {
    if (!name || !*name) return nullptr;
    HuxT_Icon *i = Hux_Find_Icon(name, 0);
    if (!i) {
        auto n = std::make_unique<HuxT_Icon>();
        std::snprintf(n->name, sizeof n->name, "%s", name);
        // Taken before the move, after which n no longer points to the record.
        i = n.get();
        hux_icons().push_back(std::move(n));
    }
    // Runs for new and existing names alike, so registering a name again changes the icon for
    // everyone holding its record, and resets its click area too.
    i->width = i->hit_width = width;
    i->height = i->hit_height = height;
    return i;
}

/* ------------------------------------------------------------------------
** External-tool actions
*/
HuxT_Ruv_Info_Block *Hux_Ruv_Info_Block_Create(void) {
    // The block comes from Kel_Alloc_Memory and goes back through Kel_Free_Memory; name and type
    // are released the same way, so they must come from that allocator as well.
    return (HuxT_Ruv_Info_Block *)Kel_Alloc_Memory(sizeof(HuxT_Ruv_Info_Block));
}
void Hux_Ruv_Info_Block_Destroy(HuxT_Ruv_Info_Block *block) {
    if (!block) return;
    Kel_Free_Memory(block->name);
    Kel_Free_Memory(block->type);
    Kel_Free_Memory(block);
}

void HuxX_Ruv_Action_Register(const char *type, const char *shortcut, const char *action) {
    Hux_Globals &g = hux_g();
    // Keys and actions are parallel vectors, so both must grow together. When a pair is registered
    // twice the first action stays in force, because the look-up walks from the front.
    g.ruv_keys.push_back({hux_str(type), hux_str(shortcut)});
    g.ruv_actions.push_back(hux_str(action));
}

const char *Hux_Env_Ruv_Object_Action_By_Shortcut_Get(const char *type, const char *shortcut) {
    Hux_Globals &g = hux_g();
    for (size_t i = 0; i < g.ruv_keys.size(); i++)
        if (g.ruv_keys[i].first == hux_str(type) && g.ruv_keys[i].second == hux_str(shortcut))
            return g.ruv_actions[i].c_str();
    return nullptr;
}

void HuxX_Ruv_Action_Bind(const char *action, HuxT_Ruv_Action_Proc proc) {
    auto &procs = hux_g().ruv_procs;
    for (size_t i = 0; i < procs.size(); i++)
        if (procs[i].first == hux_str(action)) {
            // A bound action takes the new procedure, and a null one unbinds it. The return
            // directly after matters, since the erase has shifted the entries the loop would visit
            // next.
            if (proc) procs[i].second = proc;
            else procs.erase(procs.begin() + static_cast<long>(i));
            return;
        }
    if (proc) procs.push_back({hux_str(action), proc});
}

void Hux_Ruv_Action_Perform(int point, const char *action, KelT_Textlist *description) {
    // Copied out first, because the description is released before the action runs; the caller
    // gives the list up with this call.
    std::vector<std::string> lines;
    hux_text_to_lines(description, lines);
    std::string line = "action: " + hux_str(action) + " at " + std::to_string(Hux_Point_X(point)) +
                       "," + std::to_string(Hux_Point_Y(point));
    for (auto &l : lines) line += " | " + l;
    hux_log(line);
    hux_textlist_free(description);
    // Found in the loop but called after it, so a procedure that binds or unbinds actions does not
    // change the vector while it is being walked.
    HuxT_Ruv_Action_Proc proc = nullptr;
    for (const auto &p : hux_g().ruv_procs)
        if (p.first == hux_str(action)) proc = p.second;
    hux_g().ruv_init_done = true; /* a tool has run: registrations are over */
    if (proc) proc(); /* the tool runs inside the action, on this thread */
}

int Hux_Tool_RUV_Init_Completeed(void) { return hux_g().ruv_init_done ? 1 : 0; }

void HuxX_Tool_RUV_Init_Complete_Set(int done) { hux_g().ruv_init_done = done != 0; }
