/*
** This is the implementation of the panel window: the window of a panel
** with its draw state and callbacks, its place in cascade or at its stored
** rectangle, the graph heights kept in step with the window, closing and
** destroying it (an owned panel goes with its window), the picture of a
** panel, and the panels built for one element of a results file; of the
** titles of panels and the labels of their statistics; and of what the
** window does with the pointer and the keys: the hit tests of its graphs,
** the zoom a left press starts, the tooltip of the value, threshold and
** nearest point or bar under the pointer, and the keys that scroll and
** zoom the graphs horizontally.
*/
#include "an_int.h"

#include "hux.h"
#include "kel.h"
#include "qel.h"
#include "zor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The draw state travels as the window's client state. an_panel_dbox_destroy clears it before
// freeing it, so a callback that runs on a window without one gets null here and has to test for
// that before using the panel.
AnT_Panel_Draw_State *state_of(HuxT_Dbox *window) {
    return window ? static_cast<AnT_Panel_Draw_State *>(Hux_Dbox_State_Get(window)) : nullptr;
}


/* The left or top edge of a window of that size in cascade: corner plus
** (serial x 20) modulo the free room, or the corner when there is none. */
int cascade_edge(int corner, int far_edge, int size, int serial) {
    // The room is computed in 64 bits so that neither the subtraction nor serial x 20 can overflow
    // an int. With corner 100, far edge 1000 and size 600 the free room is 300; serial 17 gives
    // 340 modulo 300 = 40, so the edge is 140.
    long long free_room = static_cast<long long>(far_edge) - corner - size;
    if (free_room <= 0) return corner;
    long long step = (static_cast<long long>(serial) * 20) % free_room;
    // The remainder of a negative serial is negative in C++. Adding the free room brings it back
    // into 0 .. free_room - 1: serial -1 with 300 free pixels gives -20, then 280.
    if (step < 0) step += free_room;
    return static_cast<int>(corner + step);
}

const char *text_or_empty(const char *t) { return t ? t : ""; }

/* The texts one after the other.  Appending rather than std::string's
** operator+, whose instances a compiler may emit with default visibility
** (the library would then export them). */
std::string join(std::initializer_list<const char *> parts) {
    std::string out;
    // A null part adds nothing, so optional names can be passed without a test at the call.
    for (const char *p : parts) out.append(p ? p : "");
    return out;
}
bool empty(const char *t) { return !t || !*t; }

} // namespace

// Turns a scroll bar position into the pixel offset between a window's place and its stored
// rectangle: 0.25 gives 2500, and 0.12345 gives 1234 because the fraction is cut, not rounded.
// Opening a window adds the offset and storing its rectangle subtracts it, so both directions must
// use this same function.
int an_scroll_pixels(double fraction) {
    double v = std::trunc(fraction * 10000);
    // Only a value that is not a number differs from itself. It has to go before the conversion,
    // because converting it to int is undefined.
    if (!(v == v)) return 0;
    // The limit keeps infinities and huge products within int and leaves room for adding a window
    // coordinate afterwards.
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

/* ------------------------------------------------------------------------
** The draw state
*/
AnT_Panel_Draw_State *an_panel_draw_state_create(AnT_Panel *panel) {
    // The state belongs to the caller until it is set on a window; from then on
    // an_panel_dbox_destroy frees it. Null means there was no memory.
    auto *st = static_cast<AnT_Panel_Draw_State *>(Kel_Alloc_Memory(sizeof(AnT_Panel_Draw_State)));
    if (st) an_panel_draw_state_init(panel, st);
    return st;
}

// The size stays 0 until an_dbox_panel_areas_calc measures the window. The model is the one
// current at this moment, and the callbacks later report their changes to it rather than to
// whatever Amptr then holds.
void an_panel_draw_state_init(AnT_Panel *panel, AnT_Panel_Draw_State *state) {
    state->width = 0;
    state->height = 0;
    state->panel = panel;
    state->model = Amptr;
}

/* ------------------------------------------------------------------------
** Opening the window
*/
void an_panel_dbox_install(AnT_Panel *panel, int options, int determine_rect, int owns_panel) {
    KEL_FN("an_panel_dbox_install");
    // A panel that already has a window keeps it, so calling this twice opens no second one. The
    // function reports nothing to its caller: success shows only in panel->window no longer being
    // null.
    if (!panel || panel->window) return;
    AnT_Panel_Draw_State *st = an_panel_draw_state_create(panel);
    // The state is made before the window because Hux_Dbox_Create takes it as an argument.
    if (!st) {
        Kel_Error_Print(2, "an_panel", "an_panel_dbox_install:", "no memory for the draw state",
                        nullptr);
        return;
    }
    char title[AnC_Text_Size] = "";
    // Even a panel without a title bar goes through An_Panel_Title_Determine, here with no buffer:
    // the call is made for its other effect, setting which name parts the statistics show in their
    // labels.
    if (panel->show_title) an_panel_window_title(panel, title);
    else An_Panel_Title_Determine(panel, nullptr);
    double sx = 0, sy = 0;
    Hux_Get_Scroll_Bars(&sx, &sy);
    // Window coordinates include the scroll offset and stored rectangles do not. The offsets are
    // read once, so both conversions below agree.
    const int ox = an_scroll_pixels(sx), oy = an_scroll_pixels(sy);
    HuxT_Bbox rect;
    if (determine_rect) {
        HuxT_Bbox box;
        HuxT_Point corner;
        Hux_Sector_Bbox(&box);
        Hux_Sector_Corner(&corner);
        // This fills the character area read on the next lines; without it the width and height
        // could be computed from an unmeasured font.
        an_panel_draw_global_metrics_set();
        const int cw = AnL_Panel_Draw_Label_Char_Area.width;
        const int ch = AnL_Panel_Draw_Label_Char_Area.height;
        // The width grows with the longest ordinate label. For 10 characters of 8 pixels it is (10
        // + 8) * 8 / 12 + 414 = 12 + 414 = 426; the multiplication comes first so that the integer
        // division loses less than a pixel.
        const int width = ((an_panel_ord_label_max_chars_get(panel) + 8) * cw) / 12 + 414;
        // How many label lines are needed depends on the width, so the width has to be settled
        // before the height.
        const int lines = an_panel_num_labels(panel, width);
        const int height = (ch + 1) * lines + Hux_Tool_Border_Height_Top_Get() +
                           an_panel_abscissa_margin_get(panel) +
                           4 * an_list_count(panel->zones) + 311;
        // The serial moves each following panel 20 pixels to the right and down, wrapping within
        // the sector's free room, so that new windows do not cover one another exactly.
        const int left = cascade_edge(corner.x, box.x2, width, panel->serial);
        const int top = cascade_edge(corner.y, box.y2, height, panel->serial);
        rect = {left, top, left + width, top + height};
        // The computed place is remembered without the scroll offset, in the form the other branch
        // reads back.
        panel->stored_rect = {left - ox, top - oy, left + width - ox, top + height - oy};
    } else {
        const AnT_Rect &s = panel->stored_rect;
        rect = {s.left + ox, s.top + oy, s.right + ox, s.bottom + oy};
    }
    HuxT_Dbox *w = panel->show_title ? Hux_Dbox_Create(title, &rect, options, st)
                                     : Hux_Dbox_Create(nullptr, &rect, options | 0x40, st);
    // No window took the state over, so it is freed here. panel->window is still null, and the
    // panel can be installed again later.
    if (!w) {
        Kel_Free_Memory(st);
        return;
    }
    panel->window = w;
    // The state is filled again once the window exists, so whatever creating the window may have
    // left in it is replaced by the panel, the current model and a size of 0.
    an_panel_draw_state_init(panel, st);
    Hux_Dbox_State_Set(w, st);
    /* The callbacks in their order: draw, destroy, pointer buttons, keys,
    ** pointer moves, moved, resized, closed, tooltips. */
    Hux_Dbox_Action_Set(w, 4, an_panel_draw);
    // This callback is the one that frees the draw state, so every window opened here needs it.
    Hux_Dbox_Action_Set(w, 6, an_panel_dbox_destroy);
    Hux_Dbox_Action_Set(w, 1, an_panel_draw_handle_mouse);
    an_panel_swdescs_set(w);
    Hux_Dbox_Action_Set(w, 3, an_panel_handle_key);
    Hux_Dbox_Action_Set(w, 0, an_mouse_move);
    Hux_Dbox_Action_Set(w, 9, an_dbox_move);
    Hux_Dbox_Action_Set(w, 7, an_dbox_resize);
    Hux_Dbox_Action_Set(w, 10, an_dbox_close);
    Hux_Dbox_Action_Set(w, 12, an_dbox_tooltip_calc);
    Hux_Dbox_Help_Card_Set(w, "view_results");
    // Read by an_panel_dbox_destroy: when set, the panel is taken out of the model and freed
    // together with its window; when 0, the panel outlives it.
    panel->free_with_window = owns_panel;
    if (AnT_Model *model = st->model) {
        /* Every open window of the model names its own panel and model. */
        for (int i = 0; i < an_list_count(model->panels); i++) {
            auto *p = static_cast<AnT_Panel *>(Kel_Ll_Position_N(model->panels, i));
            if (AnT_Panel_Draw_State *s = p && p->window ? state_of(p->window) : nullptr) {
                s->panel = p;
                s->model = model;
            }
        }
    }
}

void An_Panel_Show(AnT_Panel *panel, int options, int determine_rect, int owns_panel) {
    KEL_FN("An_Panel_Show");
    // If the panel is open already, the install does nothing and the existing window is shown; if
    // opening fails, panel->window stays null and nothing is shown.
    an_panel_dbox_install(panel, options, determine_rect, owns_panel);
    if (panel && panel->window) Hux_Dbox_Show(panel->window);
}

void an_create_trace_panel(AnT_Panel *panel, int options, int determine_rect, int owns_panel) {
    KEL_FN("an_create_trace_panel");
    An_Panel_Show(panel, options, determine_rect, owns_panel);
}

/* ------------------------------------------------------------------------
** Sizes of the graphs
*/
int an_panel_abscissa_margin_get(AnT_Panel *panel) {
    // A width of 0 means that the character area has not been measured yet, so the margin can be
    // asked for before any panel was drawn.
    if (AnL_Panel_Draw_Label_Char_Area.width == 0) an_panel_draw_global_metrics_set();
    const int ch = AnL_Panel_Draw_Label_Char_Area.height;
    // In this mode the margin comes from the width of a sample time label instead of the height of
    // a line of text.
    if (panel->axis_mode == 2 && panel->time_unit == 0) {
        HuxT_Area a;
        Hux_Text_Area("00:00:00 MM", 9, &a);
        return a.width + 20;
    }
    // One text line below the graphs in mode 1, two in the remaining cases: with a character
    // height of 12 the margins are 33 and 46 pixels.
    if (panel->axis_mode == 1) return ch + 21;
    return 2 * ch + 22;
}

void an_panel_scale_height(AnT_Panel *panel, int total) {
    const int n = an_list_count(panel->zones);
    // The heights are scaled in proportion to what they were. Four graphs of 30 pixels (sum 120)
    // brought to 150 are 37.5 each and become 37, 37, 38, 37: the half pixels are carried, and one
    // is paid out only when the carry goes above 1.
    double sum = 0, weights = 0;
    for (int g = 0; g < n; g++) {
        sum += an_panel_zone(panel, g)->height;
        weights += an_panel_zone(panel, g)->height_weight;
    }
    /* Graphs never laid out have no height to scale (-1 each): the total
    ** is shared by their height weights, or equally. */
    const bool by_weight = !(sum > 0);
    // A weight sum of 0 or one that is not finite would spoil the division, so each graph then
    // gets total / n. With usable weights 3 and 1 and a total of 400 the shares are 300 and 100.
    const bool equal = by_weight && !(weights > 0 && std::isfinite(weights));
    double carry = 0;
    for (int g = 0; g < n; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        double exact = by_weight ? (equal ? double(total) / n : total * z->height_weight / weights)
                                 : z->height * (total / sum);
        // The upper limit is one below INT_MAX because the carry may still add a pixel. A value
        // that is not a number passes through the clamp unchanged and is set to 0 on the next
        // line, before the conversion to int.
        exact = std::clamp(exact, 0.0, double(INT_MAX - 1));
        if (!(exact == exact)) exact = 0;
        double h = std::floor(exact);
        carry += exact - h;
        if (carry > 1.0) {
            h += 1;
            carry -= 1.0;
        }
        z->height = static_cast<int>(h);
    }
}

// Call this whenever the window's size or the set of graphs it shares has changed: it copies the
// size into the draw state, asks for the area left to the graphs and divides that height among
// them. A panel without a window is left alone.
void an_dbox_panel_areas_calc(AnT_Panel *panel) {
    if (!panel || !panel->window) return;
    AnT_Panel_Draw_State *st = state_of(panel->window);
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(panel->window, &b);
    if (st) {
        st->width = b.x2 - b.x1;
        st->height = b.y2 - b.y1;
    }
    int left = 0, width = 0, height = 0;
    an_panel_graph_area_calc(panel, &left, &width, &height, 1);
    an_panel_scale_height(panel, height);
}

/* ------------------------------------------------------------------------
** Callbacks
*/
int an_dbox_resize(HuxT_Dbox *window, HuxT_Dbox_Event_Record *) {
    AnT_Panel_Draw_State *st = state_of(window);
    if (!st) return 0;
    // The heights have to follow the new size before the refresh, or the graphs would be drawn
    // with the old ones.
    an_dbox_panel_areas_calc(st->panel);
    Hux_Dbox_Refresh_Force(window);
    an_model_unsave_core(st->model, st->panel, AnC_Unsave_Changed);
    return 0;
}

int an_dbox_move(HuxT_Dbox *window, HuxT_Dbox_Event_Record *) {
    // Moving changes nothing in the picture, so the configuration is only marked as changed. The
    // stored rectangle is not touched here: an_model_normalized_write_file takes it from the
    // window's bounds when the configuration is written.
    if (AnT_Panel_Draw_State *st = state_of(window))
        an_model_unsave_core(st->model, st->panel, AnC_Unsave_Changed);
    return 0;
}

int an_dbox_close(HuxT_Dbox *window, HuxT_Dbox_Event_Record *) {
    // Destroying the window runs an_panel_dbox_destroy, which does the releasing; nothing is freed
    // here, and the window must not be used after this line.
    Hux_Dbox_Destroy(window);
    return 0;
}

int an_panel_dbox_destroy(HuxT_Dbox *window, HuxT_Dbox_Event_Record *) {
    KEL_FN("an_panel_dbox_destroy");
    AnT_Panel_Draw_State *st = state_of(window);
    if (!st) return 0;
    AnT_Panel *p = st->panel;
    // The panel is freed only if it names this very window as its own. A draw state whose panel
    // has another window, or none, must not take the panel with it.
    if (p && p->window == window && p->free_with_window) {
        // An owned panel leaves the model's list before it is freed, so the list keeps no dangling
        // pointer. The removal is reported only if the panel really was in the list, and while it
        // still exists.
        if (st->model && st->model->panels && Kel_Ll_Delete_Element(st->model->panels, p) == 1)
            an_model_unsave_core(st->model, p, AnC_Unsave_Removed);
        p->window = nullptr;
        an_panel_destroy(p);
    } else if (p && p->window == window) {
        // A panel that is not owned lives on without a window, and an_panel_dbox_install can open
        // it again.
        p->window = nullptr;
    }
    // The pointer goes first, so that state_of returns null for anything that still reaches this
    // window.
    Hux_Dbox_State_Set(window, nullptr);
    Kel_Unimem_Free(st);
    return 0;
}

/* ------------------------------------------------------------------------
** The picture of a panel
*/
void An_Panel_Capture_Bitmap(AnT_Panel *panel, const char *path, int options) {
    KEL_FN("An_Panel_Capture_Bitmap");
    if (!panel || !path) return;
    // The picture is taken from a window of its own, opened for a flat copy of the panel. The
    // panel's own window, title setting and stored rectangle are thus left as they are, whether
    // the panel is open or not.
    auto *tmp = static_cast<AnT_Panel *>(Kel_Alloc_Memory(sizeof(AnT_Panel)));
    if (!tmp) {
        Kel_Error_Print(2, "an_panel", "An_Panel_Capture_Bitmap:", "no memory for the copy",
                        nullptr);
        return;
    }
    *tmp = *panel; /* the graph list and texts are shared, never released here */
    tmp->window = nullptr;
    AnT_Model *model = Amptr;
    /* Without a current model the copy lives outside any list. */
    const bool listed = model && model->panels && Kel_Ll_Append_Tail(model->panels, tmp) == 1;
    // The copy shares the panel's graphs, and each graph points back to its panel. For the time of
    // the capture they must name the copy, and afterwards the real panel again, or they would
    // point to freed memory.
    auto owners = [&](AnT_Panel *owner) {
        for (int g = 0; g < an_list_count(panel->zones); g++) an_panel_zone(panel, g)->panel = owner;
    };
    owners(tmp);
    an_panel_dbox_install(tmp, 0x13CA, 0, 0);
    // This lays the shared graphs out for the copy's window, changing their heights; the last line
    // of the function computes them again for the panel's own window.
    an_dbox_panel_areas_calc(tmp);
    tmp->show_title = 0;
    if (tmp->window) {
        // Option bit 2 is asked before bit 4, so options 6 gives kind 3; with neither bit set the
        // kind is 1.
        const int kind = (options & 2) ? 3 : (options & 4) ? 5 : 1;
        Hux_Dbox_Title_Set(tmp->window, "");
        Hux_Dbox_Bitmap_Capture(tmp->window, path, kind);
    }
    owners(panel);
    if (listed) Kel_Ll_Delete_Element(model->panels, tmp);
    // Destroying the window runs an_panel_dbox_destroy, and with this flag at 0 it frees the draw
    // state only. Freeing the copy as a panel would release the graphs and texts it shares; its
    // bare memory goes on the line after.
    tmp->free_with_window = 0;
    if (tmp->window) Hux_Dbox_Destroy(tmp->window);
    Kel_Free_Memory(tmp);
    an_dbox_panel_areas_calc(panel);
}

/* ------------------------------------------------------------------------
** Panels of one results element
*/
AnT_Panel *an_panel_create_from_ov_file_element(const char *file_name, OvT_Element *element,
                                                int options) {
    KEL_FN("an_panel_create_from_ov_file_element");
    // Without an element there is no statistic, but the caller still gets a panel, with its first
    // graph empty and its start unspecified.
    AnT_Vector *vec = element ? an_vector_create_from_ov_file_element(file_name, element) : nullptr;
    AnT_Panel *panel = an_panel_create();
    if (!panel) {
        if (vec) an_dealloc_vector(vec);
        return nullptr;
    }
    OvT_File *file = element ? Ov_File_Element_File_Get(element) : nullptr;
    const char *date = file ? Ov_File_Start_Date_Get(file) : "";
    const char *time = file ? Ov_File_Start_Time_Get(file) : "";
    Kel_Str_Dyn_Replace(&panel->start_date, empty(date) ? "unspecified" : date);
    Kel_Str_Dyn_Replace(&panel->start_time, empty(time) ? "unspecified" : time);
    long long secs = 0;
    // The date is tried with midnight, so only the date itself can fail the test. A missing or
    // unreadable date puts the panel in axis mode 1, without the calendar.
    if (Kel_String_Equal(panel->start_date, "unspecified") ||
        Kel_Date_From_Strings(panel->start_date, "00:00:00", &secs) != 1) {
        panel->axis_mode = 1;
    } else {
        // Now the time alone is tested, together with a fixed date that converts. An unusable time
        // does not cost the panel its calendar axis: it starts at 00:00:00 of the date found
        // above.
        if (Kel_String_Equal(panel->start_time, "unspecified") ||
            Kel_Date_From_Strings("Dec 11 1998", panel->start_time, &secs) != 1)
            Kel_Str_Dyn_Replace(&panel->start_time, "00:00:00");
        panel->axis_mode = 2;
    }
    AnT_Zone *first = an_panel_zone(panel, 0);
    first->kind = AnC_Zone_As_Is;
    if (vec) {
        const int units = vec->data.time_units;
        panel->time_unit = units == 0 ? 0 : units == 1 ? 1 : 2;
        // Option bit 1 empties the statistic's own vertical label, and with an empty one the
        // labels are composed from the name parts instead.
        if (options & 1) Kel_Str_Dyn_Replace(&vec->vert_label, "");
        // Once appended, the statistic belongs to the graph. If that fails it is freed here, and
        // the null pointer makes the derived statistic below be left out too.
        if (Kel_Ll_Append_Tail(first->vectors, vec) != 1) {
            an_dealloc_vector(vec);
            vec = nullptr;
        }
    }
    // If the statistic yields a derived one, that gets a graph of its own after the first, with
    // height weight 0.33 and the compliance kind and colours.
    if (AnT_Vector *derived = vec ? an_vector_derived_process(vec) : nullptr) {
        an_chooser_vector_function_execute(derived, 11, 0.0, &panel->axis_mode);
        AnT_Zone *z = an_zone_create();
        // The derived statistic is in no list at this point, so it is freed separately; the graph
        // may not even exist.
        if (!z || Kel_Ll_Append_Tail(z->vectors, derived) != 1) {
            an_dealloc_vector(derived);
            if (z) an_zone_contents_dealloc_core(z, 0);
        } else {
            // The count before appending is the position the graph is about to take.
            z->index = an_list_count(panel->zones);
            z->panel = panel;
            z->kind = AnC_Zone_Compliance;
            z->height_weight = 0.33;
            z->flags |= AnC_Flag_Compliance_Colors;
            if (Kel_Ll_Append_Tail(panel->zones, z) != 1) an_zone_contents_dealloc_core(z, 0);
        }
    }
    an_panel_init_display(panel);
    return panel;
}

AnT_Panel *An_Panel_Create_From_Ov_File_Element(const char *file_name, OvT_Element *element) {
    KEL_FN("An_Panel_Create_From_Ov_File_Element");
    AnT_Panel *panel = an_panel_create_from_ov_file_element(file_name, element, 0);
    // The window is opened in cascade but not shown, and it does not own the panel: closing it
    // leaves the panel to the caller. The panel is returned even when the window could not be
    // made.
    if (panel) an_panel_dbox_install(panel, 0x13CA, 1, 0);
    return panel;
}

AnT_Panel *An_Panel_Create_From_Ov_File_Element_Core(const char *file_name, OvT_Element *element,
                                                     int width, int height, int options) {
    KEL_FN("An_Panel_Create_From_Ov_File_Element_Core");
    AnT_Panel *panel = an_panel_create_from_ov_file_element(file_name, element, options);
    if (!panel) return nullptr;
    // The rectangle holds the last pixel, not the one after it: 640 by 480 gives {0, 0, 639, 479}.
    // The install adds the scroll offset to it.
    panel->stored_rect = {0, 0, width - 1, height - 1};
    an_panel_dbox_install(panel, 0x13CA, 0, 0);
    if ((options & 2) && panel->window)
        Hux_Dbox_Style_Set(panel->window, Hux_Dbox_Style_Get(panel->window) & ~2);
    return panel;
}

/* ------------------------------------------------------------------------
** Titles and labels
*/
namespace {

/* The six name parts of a statistic, in their order, with their flags. */
struct Parts {
    // Both arrays are indexed by the enum below, so the order of their initialisers and of the
    // enum must agree. The show entries are pointers: writing through them changes the statistic
    // itself.
    const char *text[6];
    int *show[6];
    explicit Parts(AnT_Vector *v)
        : text{v->file_name, v->report_name, v->object_name,
               v->stat_name, v->annotation,  v->parameter},
          show{&v->show_file, &v->show_report, &v->show_object,
               &v->show_stat, &v->show_annotation, &v->show_parameter} {}
};
// The first four parts are the ones a title can be made of, and the loops up to 4 rely on their
// standing first. Annotation and parameter appear in labels only.
enum { kFile, kReport, kObject, kStat, kAnnotation, kParameter };

template <typename F> void each_vector(AnT_Panel *panel, F f) {
    for (int g = 0; g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        for (int i = 0; i < an_list_count(z->vectors); i++) f(z, an_zone_vector(z, i));
    }
}

void put(char *out, const std::string &s) {
    // The buffer is taken to hold AnC_Text_Size characters and longer text is cut. A null buffer
    // is ignored, which lets An_Panel_Title_Determine be called for the show flags alone.
    if (out) std::snprintf(out, AnC_Text_Size, "%s", s.c_str());
}

} // namespace

void An_Panel_Title_Determine(AnT_Panel *panel, char *title) {
    KEL_FN("An_Panel_Title_Determine");
    if (!panel) {
        put(title, "");
        return;
    }
    // Two things are gathered in one pass: for each of the four parts whether some statistic has
    // it and whether they share it, and whether some statistic shows none of the four, in which
    // case the flags are worked out anew below.
    bool needs_flags = false, has[4] = {false, false, false, false}, any = false;
    std::string common[4];
    bool emptied[4] = {false, false, false, false};
    each_vector(panel, [&](AnT_Zone *, AnT_Vector *v) {
        Parts p(v);
        if (!*p.show[kFile] && !*p.show[kReport] && !*p.show[kObject] && !*p.show[kStat])
            needs_flags = true;
        for (int k = 0; k < 4; k++) {
            const char *t = text_or_empty(p.text[k]);
            // A report called "none" counts as no report, so it neither enters the title nor gets
            // shown in the labels by the flags set here.
            if (*t && !(k == kReport && std::strcmp(t, "none") == 0)) has[k] = true;
            // The first statistic sets the common text and a differing one empties it. The
            // separate emptied mark keeps it empty: a cleared text must not match a later
            // statistic that lacks the part.
            if (!any) common[k] = t;
            else if (!emptied[k] && common[k] != t) common[k].clear(), emptied[k] = true;
        }
        any = true;
    });
    bool has_file = has[kFile], has_report = has[kReport], has_object = has[kObject],
         has_stat = has[kStat];
    // A title given by the user wins, but the flags are still set below. As it covers no part, the
    // has values stay as found and the labels show the names in full.
    if (!empty(panel->title)) {
        put(title, panel->title);
    } else if (!any) {
        put(title, "");
    } else {
        // With file "run1", report "none", object "node_0" and statistic "delay" shared by the
        // whole panel, the title becomes "run1: node_0". File and object are then marked as said,
        // and only "delay" stays for the labels.
        std::string t;
        if (has_object && !common[kObject].empty()) {
            // The object "(global)" is not worth a title, yet it counts as said; the title then
            // falls back to the shared statistic name, if there is one.
            if (common[kObject] != "(global)") t = common[kObject];
            has_object = false;
        }
        if (t.empty() && has_stat && !common[kStat].empty()) t = common[kStat];
        if (has_report && !common[kReport].empty()) {
            t = join({"[", common[kReport].c_str(), "] ", t.c_str()});
            has_report = false;
        }
        if (has_file && !common[kFile].empty()) {
            t = join({common[kFile].c_str(), ": ", t.c_str()});
            has_file = false;
        }
        put(title, t);
    }
    // If each statistic already shows at least one of the four parts, the choice stands. Otherwise
    // the flags of the whole panel are rewritten, not just those of the statistics without any.
    if (!needs_flags) return;
    const bool keep[4] = {has_file, has_report, has_object, has_stat};
    each_vector(panel, [&](AnT_Zone *, AnT_Vector *v) {
        Parts p(v);
        for (int k = 0; k < 6; k++) *p.show[k] = 0;
        // Shown is what the title does not already say, and only where the statistic has a text
        // for it.
        for (int k = 0; k < 4; k++)
            if (keep[k] && !empty(p.text[k])) *p.show[k] = 1;
        if (!empty(p.text[kAnnotation])) *p.show[kAnnotation] = 1;
        if (!empty(p.text[kParameter])) *p.show[kParameter] = 1;
    });
}

void an_panel_window_title(AnT_Panel *panel, char *title) {
    // The serial counts from 0 and the name from 1: serial 0 reads "Panel #1".
    An_Panel_Title_Determine(panel, title);
    /* Statistics that share no name (several results files, scalars)
    ** compose none: the window is then named by its serial, as its
    ** dialogs name it, rather than left without a title. */
    if (panel && title && !*title) std::snprintf(title, AnC_Text_Size, "Panel #%d", panel->serial + 1);
}

void an_panel_draw_ordinate_label_determine(AnT_Zone *, AnT_Vector *vector, char *text) {
    // A vertical label of the statistic's own replaces the composed one completely, including the
    // marks for template and selection.
    if (!empty(vector->vert_label)) {
        put(text, vector->vert_label);
        return;
    }
    std::string out;
    // Empty parts leave neither prefix nor comma behind: file "run1", object "node_0" and
    // statistic "delay" give "File: run1, Object: node_0, delay". Unlike the label lines, this
    // text pays no heed to the show flags, except for a report named "none".
    auto add = [&](const char *prefix, const char *part) {
        if (empty(part)) return;
        out = join({out.c_str(), out.empty() ? "" : ", ", prefix, part});
    };
    add("File: ", vector->file_name);
    if (!empty(vector->report_name) &&
        (std::strcmp(vector->report_name, "none") != 0 || vector->show_report))
        add("Report: ", vector->report_name);
    add("Object: ", vector->object_name);
    add("", vector->stat_name);
    add("Annotation: ", vector->annotation);
    add("Parameter: ", vector->parameter);
    if (vector->is_template == 1) out += " (T)";
    if (!vector->selected) out += " (!S)";
    put(text, out);
}

int an_zone_stat_label_shared(AnT_Zone *zone, char *text) {
    // Writes the statistic name that the whole graph shares, or an empty text, and returns 1 when
    // the name is to be drawn once for the graph. For that one statistic showing its name is
    // enough; a single differing name makes the result 0.
    AnT_Vector *first = an_zone_vector(zone, 0);
    if (!first) {
        put(text, "");
        return 0;
    }
    std::string shared = text_or_empty(first->stat_name);
    int result = first->show_stat ? 1 : 0;
    for (int i = 1; i < an_list_count(zone->vectors) && !shared.empty(); i++) {
        AnT_Vector *v = an_zone_vector(zone, i);
        if (shared != text_or_empty(v->stat_name)) {
            shared.clear();
            result = 0;
            break;
        }
        if (v->show_stat) result = 1;
    }
    put(text, shared);
    return result;
}

KelT_Textlist *an_vector_label_lines(AnT_Zone *, AnT_Vector *v, int once) {
    // The list belongs to the caller, who has to destroy it; null means it could not be made.
    KelT_Textlist *lines = Kel_Textlist_Create();
    if (!lines) return nullptr;
    // The statistic's own label is its only line, whatever the show flags say. an_zone_num_labels
    // counts it the same way.
    if (!empty(v->vert_label)) {
        Kel_Textlist_Append(lines, v->vert_label);
        return lines;
    }
    auto add = [&](int show, const char *prefix, const char *part) {
        if (show) Kel_Textlist_Append(lines, join({prefix, text_or_empty(part)}).c_str());
    };
    add(v->show_file, "", v->file_name);
    add(v->show_report, "Report: ", v->report_name);
    add(v->show_object, "Object: ", v->object_name);
    // With once at 1 the name stands a single time for the whole graph and is left out of each
    // statistic's lines.
    add(v->show_stat && once != 1, "", v->stat_name);
    add(v->show_annotation, "Annotation: ", v->annotation);
    add(v->show_parameter, "Parameter: ", v->parameter);
    return lines;
}

int an_zone_num_labels(AnT_Zone *zone, int) {
    // Counts the lines that an_vector_label_lines would write, plus one for a shared name, so the
    // two functions must change together. Two statistics that share "delay" and each show their
    // object need 1 + 2 = 3 lines instead of 4.
    const int n = an_list_count(zone->vectors);
    if (n == 0) return 0;
    char shared[AnC_Text_Size];
    const int once = an_zone_stat_label_shared(zone, shared);
    int lines = once == 1 ? 1 : 0;
    for (int i = 0; i < n; i++) {
        AnT_Vector *v = an_zone_vector(zone, i);
        if (!empty(v->vert_label)) {
            lines++;
            continue;
        }
        lines += (v->show_file ? 1 : 0) + (v->show_report ? 1 : 0) + (v->show_object ? 1 : 0) +
                 (v->show_stat && once != 1 ? 1 : 0) + (v->show_annotation ? 1 : 0) +
                 (v->show_parameter ? 1 : 0);
    }
    return lines;
}

/* ------------------------------------------------------------------------
** Hit tests
*/
namespace {

/* The plot area of a graph as a box, edges included. */
HuxT_Bbox plot_box(const AnT_Zone *z) { return {z->left, z->top, z->left + z->width, z->top + z->height}; }

} // namespace

AnT_Zone *an_panel_zone_pt_find(AnT_Panel *panel, HuxT_Point point) {
    // Returns the first graph whose plot area holds the point. The margins between graphs belong
    // to none, so null is an ordinary answer; a null panel gives null as well.
    for (int g = 0; panel && g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        HuxT_Bbox b = plot_box(z);
        if (in_bbox(&point, &b)) return z;
    }
    return nullptr;
}

int an_panel_new_zone_index_pt_find(AnT_Panel *panel, HuxT_Point point) {
    // Gives the position at which a graph dropped at this height would be inserted. With tops at
    // 10, 110 and 210, y = 150 gives 2, and y = 300 gives 3, which is after the last graph.
    const int n = panel ? an_list_count(panel->zones) : 0;
    for (int g = 0; g < n; g++)
        if (an_panel_zone(panel, g)->top >= point.y) return g;
    return n;
}

AnT_Zone *an_panel_zone_rect_find(AnT_Panel *panel, QelT_Rect rect) {
    // Chooses the graph that the rectangle overlaps over the greatest height. Only a greater
    // height replaces the choice, so the first of equals stays.
    AnT_Zone *best = nullptr;
    int tallest = -1;
    for (int g = 0; panel && g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        // The rectangle's sizes are short integers: a wider graph is limited to 32767, and the
        // height -1 of a graph not laid out yet becomes 0.
        QelT_Rect plot = {z->left, z->top, static_cast<short>(std::clamp(z->width, 0, 32767)),
                          static_cast<short>(std::clamp(z->height, 0, 32767))};
        QelT_Rect common;
        if (Qel_Intersect_Rect(&plot, &rect, &common) && common.height > tallest) {
            best = z;
            tallest = common.height;
        }
    }
    return best;
}

int an_panel_zone_is_enum(AnT_Zone *zone) {
    // The first statistic decides for the whole graph; an empty or null graph counts as not
    // enumerated.
    AnT_Vector *v = zone ? an_zone_vector(zone, 0) : nullptr;
    return v && v->data.vector_type == VeC_Type_Enumerated ? 1 : 0;
}

OvdT_Model *an_panel_zone_dict_get(AnT_Zone *zone) {
    return an_panel_zone_is_enum(zone) ? an_zone_vector(zone, 0)->dict : nullptr;
}

/* ------------------------------------------------------------------------
** Thresholds and tooltips
*/
namespace {

// The reserved values stand in the data like ordinary numbers, so they are recognised by exact
// comparison before anything is computed with them.
bool special_value(double v) {
    return v == VeC_Plus_Inf || v == VeC_Minus_Inf || v == VeC_Undefined || v == VeC_Not_Computed ||
           v == VeC_End_Of_Data;
}

/* The pixel origins of a graph (as its statistics are drawn). */
void origins(AnT_Zone *zone, double *x, double *y) {
    an_panel_offsets_precalc(zone, nullptr, x, y, nullptr);
}

/* The abscissa of entry i: uniform, or from the array of abscissae. */
double abscissa(const VeT_Vector &d, int i) {
    // With start 10 and step 0.5, entry 4 lies at 12. In the uniform case i may also be the
    // length, which gives the right end of the last bar; with an array of abscissae it must stay
    // below the length.
    return d.step != 0.0 || !d.abscissae ? d.start + i * d.step : d.abscissae[i];
}

/* The "Y:" line, and the "\nX:" line of an ordinary time. */
std::string ord_abs_text(AnT_Zone *zone, double value, double time) {
    std::string out;
    // The infinities are asked for first, because special_value counts them too and would turn
    // them into "undefined".
    if (value == VeC_Plus_Inf) {
        out = "Y: infinity";
    } else if (value == VeC_Minus_Inf) {
        out = "Y: -infinity";
    } else if (special_value(value)) {
        out = "Y: undefined";
    } else {
        const AnT_Box &vb = zone->visible_box;
        int int_digits = 1, frac_digits = 0;
        // The number of digits follows from the visible range and from what one pixel stands for:
        // a range of 0 to 100 over 200 pixels is 0.5 per pixel, and more digits than that would
        // only pretend precision.
        Kel_Na_Format_Recommend_Based_On_Range(vb.y0, vb.y1, (vb.y1 - vb.y0) / zone->height, 1,
                                               &int_digits, &frac_digits);
        char num[KELC_NA_TEXT_SIZE];
        out = std::string("Y: ") +
              Kel_Na_Double_To_String(value, int_digits, frac_digits, 2, 2, 1, num);
    }
    // A reserved value as time leaves the "X:" line out. The tooltip uses that for a threshold,
    // which has no abscissa, by passing plus infinity.
    if (special_value(time)) return out;
    char label[AnC_Text_Size] = "";
    an_panel_draw_time_label_get(zone, nullptr, time, label, nullptr);
    std::string first = label, second;
    // The time label can hold two parts with an '@' between them. They are printed with a space
    // instead: "12:00@Dec 9" becomes "X: 12:00 Dec 9".
    const size_t at = first.find('@');
    const bool split = at != std::string::npos;
    if (split) {
        second = first.substr(at + 1);
        first.resize(at);
    }
    out += "\nX:";
    if (!first.empty()) out += " " + first;
    if (split && !second.empty()) out += " " + second;
    return out;
}

/* The pointer in the window's coordinates (Hux_Point is the tool's). */
HuxT_Point pointer_in(HuxT_Dbox *window) {
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(window, &b);
    // The window's corner is subtracted: a pointer at 500 over a window that begins at 420 is at
    // 80 inside it.
    return {static_cast<short>(Hux_Point.x - b.x1), static_cast<short>(Hux_Point.y - b.y1)};
}

/* The statistics the nearest-point search visits at most per statistic. */
constexpr int kTooltipValuesMax = 10000;

} // namespace

void an_dbox_tooltip_ord_abs_format(AnT_Zone *zone, double value, double time, char *text) {
    if (!text) return;
    std::snprintf(text, AnC_Text_Size, "%s", zone ? ord_abs_text(zone, value, time).c_str() : "");
}

double an_mouse_threshold_find(AnT_Zone *zone, HuxT_Point point) {
    // VeC_Undefined is returned when no threshold line is near enough, so callers compare with it
    // before using the result.
    double result = VeC_Undefined;
    if (!zone) return result;
    double x0 = 0, y0 = 0;
    origins(zone, &x0, &y0);
    int best = -1;
    for (int i = 0; i < an_list_count(zone->vectors); i++) {
        const VeT_Vector &d = an_zone_vector(zone, i)->data;
        if (d.thresh_kind == VeC_Thresh_None) continue;
        /* A row outside what a window coordinate holds is no candidate:
        ** it is tested before it is converted. */
        const double row = std::trunc(y0 - d.thresh_value / zone->y_scale);
        // The condition is written as a negation so that a row that is not a number is rejected as
        // well.
        if (!(row >= SHRT_MIN && row <= SHRT_MAX)) continue;
        // The distance is in pixels. With the origin at 300 and 0.5 units per pixel, a threshold
        // of 50 is drawn at row 200, and a pointer at 202 is 2 away.
        const int distance = std::abs(static_cast<short>(row) - point.y);
        // Only lines at most 3 pixels away count, and of equally near ones the first found stays.
        if (distance >= 4 || (best >= 0 && distance >= best)) continue;
        best = distance;
        result = d.thresh_value;
        if (distance == 0) return result;
    }
    return result;
}

int an_dbox_tooltip_calc(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event) {
    AnT_Panel_Draw_State *st = state_of(window);
    AnT_Panel *panel = st ? st->panel : nullptr;
    AnT_Zone *zone = panel && event ? an_panel_zone_pt_find(panel, event->point) : nullptr;
    if (!zone) {
        // An empty text takes away what an earlier position showed, for instance when the pointer
        // has moved from a graph into the margin.
        Hux_Dbox_Indicator(window, "");
        return 0;
    }
    const HuxT_Point pointer = pointer_in(window);
    double x0 = 0, y0 = 0;
    origins(zone, &x0, &y0);
    // The drawing's mapping reversed: with the origin at 60 and 0.5 units per pixel, a pointer at
    // 160 stands for (160 - 60) * 0.5 = 50. The vertical difference is the other way round because
    // rows grow downward.
    const double X = (pointer.x - x0) * zone->x_scale, Y = (y0 - pointer.y) * zone->y_scale;
    std::string text = ord_abs_text(zone, Y, X);
    const double threshold = an_mouse_threshold_find(zone, pointer);
    if (threshold != VeC_Undefined) text += "\nThreshold:\n" + ord_abs_text(zone, threshold, VeC_Plus_Inf);

    /* The nearest point, or the bar under the pointer: later statistics
    ** first, lower entries first within one. */
    const AnT_Vector *best_stat = nullptr;
    // The best value starts as an infinity so that a first infinite point can be taken, and the
    // distance as plus infinity so that an ordinary point at any lesser distance replaces it.
    double best_value = VeC_Minus_Inf, best_time = VeC_Minus_Inf, best_distance = VeC_Plus_Inf;
    for (int i = an_list_count(zone->vectors) - 1; i >= 0; i--) {
        AnT_Vector *v = an_zone_vector(zone, i);
        VeT_Vector d;
        an_zone_display_vector_get(zone, v, &d);
        // Longer statistics are left out altogether, which bounds the work done for each tooltip;
        // the values at the pointer itself are still shown.
        if (d.length > kTooltipValuesMax || !d.ordinates) continue;
        const bool bar = v->draw_style == AnC_Style_Bar || v->draw_style == AnC_Style_Bar_Chart;
        for (int k = 0; k < d.length; k++) {
            const double value = d.ordinates[k];
            // These entries have no place in the graph. The infinities go on, since a bar can have
            // infinite height and an infinite point can be named for want of a better one.
            if (value == VeC_Undefined || value == VeC_Not_Computed || value == VeC_End_Of_Data)
                continue;
            const double t = abscissa(d, k);
            const bool infinite = value == VeC_Plus_Inf || value == VeC_Minus_Inf;
            if (bar) {
                /* A bar spans to the next abscissa; with explicit
                ** abscissae the last bar is open to the right. */
                const bool open_end = d.step == 0.0 && d.abscissae && k + 1 >= d.length;
                const double end = open_end ? VeC_Plus_Inf : abscissa(d, k + 1);
                // Both edges belong to a bar, so on the edge between two of them both match, and
                // the later entry wins if its height matches too.
                if (X < t || (!open_end && X > end)) continue;
                // A bar counts when the pointer is not above its top. It replaces the best so far
                // without comparing distances.
                if (infinite || Y <= value) {
                    best_stat = v;
                    best_value = value;
                    best_time = t;
                    // The distance to the bar's top in pixels, so that points of statistics
                    // visited later are compared with it in the same unit: top 10, pointer 4 and
                    // 0.5 units per pixel make 12.
                    best_distance = (value - Y) / zone->y_scale;
                }
            } else if (infinite) {
                // An infinite point is taken only as long as no ordinary value has been found. It
                // leaves the distance at plus infinity, so the next ordinary point takes its
                // place.
                if (best_value == VeC_Plus_Inf || best_value == VeC_Minus_Inf) {
                    best_stat = v;
                    best_value = value;
                    best_time = t;
                    best_distance = VeC_Plus_Inf;
                }
            } else {
                // Both coordinates are divided by their scales, so the distance is that seen on
                // the screen; in the graph's own units the axis with the larger numbers would
                // decide alone.
                const double distance = Kel_Na_Pt_Distance(X / zone->x_scale, Y / zone->y_scale,
                                                           t / zone->x_scale, value / zone->y_scale);
                if (distance < best_distance) {
                    best_stat = v;
                    best_value = value;
                    best_time = t;
                    best_distance = distance;
                }
            }
        }
    }
    if (best_stat) {
        const bool bar = best_stat->draw_style == AnC_Style_Bar || best_stat->draw_style == AnC_Style_Bar_Chart;
        text += bar ? "\nBar:\n" : "\nNearest Point:\n";
        text += ord_abs_text(zone, best_value, best_time);
    }
    Hux_Dbox_Indicator(window, text.c_str());
    return 0;
}

/* ------------------------------------------------------------------------
** Pointer buttons and keys
*/
int an_panel_draw_handle_mouse(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event) {
    AnT_Panel_Draw_State *st = state_of(window);
    if (!st || !event) return 0;
    /* The middle button does nothing. */
    if (event->button == 0) an_zoom_panel_post_locate(st);
    else if (event->button == 2 && st->panel) an_panel_draw_right_click(st->panel, event->point);
    return 0;
}

// Registered for pointer moves but without effect: what the pointer shows comes from
// an_dbox_tooltip_calc.
int an_mouse_move(HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 0; }

int an_panel_handle_key(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event) {
    AnT_Panel_Draw_State *st = state_of(window);
    AnT_Panel *panel = st ? st->panel : nullptr;
    AnT_Zone *first = panel ? an_panel_zone(panel, 0) : nullptr;
    if (!first || !event) return 0;
    // One key press scrolls by two tick marks of the first graph, whose horizontal bounds stand
    // for the whole panel.
    const double step = 2 * first->x_tick;
    // A copy, not a reference: scroll writes new bounds into the first graph before it comes to
    // the others, and reading them back from there would shift the later graphs twice.
    const AnT_Box b = first->bounds_box;
    auto scroll = [&](double by) {
        for (int g = 0; g < an_list_count(panel->zones); g++) {
            AnT_Zone *z = an_panel_zone(panel, g);
            z->bounds_box.x0 = b.x0 + by;
            z->bounds_box.x1 = b.x1 + by;
        }
        Hux_Dbox_Refresh_Force(window);
    };
    // Each end moves by half of this, an eighth of the range. Zooming in on 0 .. 80 gives 10 ..
    // 70; zooming out from there moves the ends by 7.5 to 2.5 .. 77.5, so the two keys are not
    // exact opposites.
    const double quarter = (b.x1 - b.x0) * 0.25;
    AnT_Box box = b;
    switch (event->key) {
    case 0:
        if (first->visible_box.x0 > panel->x_min) scroll(-step);
        break;
    case 1:
        if (first->visible_box.x1 < panel->x_max) scroll(step);
        break;
    case 34: /* zoom out, within the panel's bounds */
        Hux_Dbox_Zoom_Handled_Set(1);
        // An end already at or beyond the panel's limit stays where it is, and the others move no
        // further than that limit.
        box.x0 = panel->x_min < b.x0 ? std::max(b.x0 - quarter / 2, panel->x_min) : b.x0;
        box.x1 = b.x1 < panel->x_max ? std::min(b.x1 + quarter / 2, panel->x_max) : b.x1;
        an_zone_zoom_set(first, box);
        break;
    case 33: /* zoom in */
        Hux_Dbox_Zoom_Handled_Set(1);
        box.x0 = b.x0 + quarter / 2;
        box.x1 = b.x1 - quarter / 2;
        an_zone_zoom_set(first, box);
        break;
    default:
        break;
    }
    return 0;
}

/* ========================================================================
** Graphs added to a panel, and a panel poured into another
*/
namespace {

constexpr int kZoneGap = 12;     /* pixels kept for each existing graph */
constexpr int kZoneMinimum = 12; /* the lowest a new graph may be */
constexpr int kZoneExtra = 4;    /* pixels a new graph takes beyond its height */

/* Shrinks the existing graphs to make room of free pixels for the new
** ones; the fractions lost to whole pixels are carried on.  Graphs never
** laid out (heights summing to 0 or less) have no proportions to keep:
** they get the gap each. */
void zones_shrink(AnT_Panel *panel, long long total, long long free_px) {
    const int n = an_list_count(panel->zones);
    if (total <= 0) {
        for (int i = 0; i < n; i++) an_panel_zone(panel, i)->height = kZoneGap;
        return;
    }
    double carry = 0;
    for (int i = 0; i < n; i++) {
        AnT_Zone *z = an_panel_zone(panel, i);
        // Each graph gets its share of the free pixels and then its gap. Heights 100 and 300 with
        // one new graph of 100: free are 400 - 24 - 104 = 272, so they become 272 * 0.25 + 12 = 80
        // and 272 * 0.75 + 12 = 216. With 104 for the new graph that is 400 again.
        const double exact = static_cast<double>(free_px) * (static_cast<double>(z->height) / static_cast<double>(total)) + kZoneGap;
        const double whole = std::floor(exact);
        int height = static_cast<int>(whole);
        carry += exact - whole;
        if (carry > 1.0) {
            height++;
            carry -= 1.0;
        }
        z->height = height;
    }
}

} // namespace

int an_panelops_add_zones(AnT_Panel *panel, int position, int count, KelT_Ll_Desc *zones,
                          int height, int despite_minimum) {
    KEL_FN("an_panelops_add_zones");
    if (!panel || !panel->zones) return -1;
    // A count below 1 means as many graphs as the list holds. With a count given, graphs are taken
    // from the list while it has some, and empty ones are made for the rest.
    if (count < 1) {
        if (!zones) return -1;
        count = an_list_count(zones);
        if (count < 1) return 1; /* nothing to add */
    }
    const int n = an_list_count(panel->zones);
    if (position < 0) position = 0;
    if (position > n) position = n;
    long long total = 0;
    for (int i = 0; i < n; i++) total += an_panel_zone(panel, i)->height;
    const long long gaps = static_cast<long long>(kZoneGap) * n;
    long long new_height = height;
    // A negative height asks for an even share: two graphs totalling 400 and one new one give 400
    // / 3 = 133. The minimum is applied after that.
    if (new_height < 0) new_height = total / (n + count);
    if (new_height < kZoneMinimum) new_height = kZoneMinimum;
    const long long free_px = total - gaps - count * (new_height + kZoneExtra);
    // The refusal comes before the first change, so a panel that is too small is left exactly as
    // it was. Callers that cannot take no for an answer pass despite_minimum.
    if (free_px < 0 && !despite_minimum) {
        Hux_Msg(1, "Panel dialog box is too small to contain new graphs.", "", "");
        return -1;
    }
    zones_shrink(panel, total, free_px);
    // The graphs from the insertion point on move up by the number of new ones; a Graph dialog
    // open for one of them gets its new number in the title, counted from 1.
    for (int i = position; i < n; i++) {
        AnT_Zone *z = an_panel_zone(panel, i);
        z->index += count;
        if (z->graph_dbox) {
            char title[32];
            std::snprintf(title, sizeof title, "Graph #%d", z->index + 1);
            Hux_Dbox_Title_Set(z->graph_dbox, title);
        }
    }
    // The panel's first graph is picked before anything is inserted. It is the measure for what
    // fits into the panel and gives the new graphs their horizontal range.
    AnT_Zone *reference = n > 0 ? an_panel_zone(panel, 0) : nullptr;
    int inserted = 0;
    for (int j = 0; j < count; j++) {
        // Taking a graph out of the caller's list passes it to this function, which either inserts
        // it or releases it. The list shrinks with each turn and stays the caller's.
        AnT_Zone *z = an_list_count(zones) > 0 ? static_cast<AnT_Zone *>(Kel_Ll_Delete_Position(zones, 0))
                                               : an_zone_create();
        if (!z) return -1;
        // A graph whose first statistic does not go with the panel is released and passed over,
        // and the remaining ones are still tried.
        if (reference && !an_zone_trace_compatible(reference, an_zone_vector(z, 0), nullptr)) {
            z->panel = nullptr;
            an_zone_contents_dealloc_core(z, 0);
            continue;
        }
        z->index = position + j;
        z->panel = panel;
        z->height = static_cast<int>(new_height);
        if (reference) {
            // The graphs of a panel share one horizontal range, so a new one takes over that of
            // the first.
            z->data_box.x0 = z->bounds_box.x0 = reference->bounds_box.x0;
            z->data_box.x1 = z->bounds_box.x1 = reference->bounds_box.x1;
        }
        /* The new graphs stand in the order they came, as their indices
        ** count. */
        if (Kel_Ll_Insert_Position(panel->zones, z, position + inserted) != 1) {
            z->panel = nullptr;
            an_zone_contents_dealloc_core(z, 0);
            return -1;
        }
        inserted++;
    }
    an_model_unsave_core(Amptr, panel, AnC_Unsave_Changed);
    return 1;
}

void an_panel_merge(AnT_Panel *source, AnT_Panel *target, AnT_Zone *target_zone, int index) {
    KEL_FN("an_panel_merge");
    // The source is used up whatever happens: its statistics and graphs move into the target or
    // are freed, and the panel itself is destroyed at the end. The caller must not touch it
    // afterwards.
    if (source && target && source->zones && target->zones) {
        if (target_zone) {
            const int at = Kel_Ll_Position_Of(target->zones, target_zone);
            /* What is left of the source joins the target after the last
            ** graph filled; after all its graphs when the target graph is
            ** not the panel's. */
            index = an_list_count(target->zones);
            // The source's graphs are poured in pairwise, the first into target_zone and the next
            // into the graph after it. A source of three dropped on index 2 of a target with four
            // fills 2 and 3, and the third is then inserted at position 4. A target_zone not in
            // the panel gives at = -1 and no turn.
            for (int g = at; at >= 0 && g < an_list_count(target->zones) &&
                             an_list_count(source->zones) > 0;
                 g++) {
                AnT_Zone *into = an_panel_zone(target, g);
                auto *from = static_cast<AnT_Zone *>(Kel_Ll_Delete_Position(source->zones, 0));
                /* Each statistic leaves the source graph, first to last
                ** (taken in order, the list emptied at the end). */
                for (int k = 0; k < an_list_count(from->vectors); k++) {
                    auto *v = static_cast<AnT_Vector *>(from->vectors->items[k]);
                    // A statistic goes to the target graph or is freed on the spot; in either case
                    // the source graph's list still holds its pointer until the list is cleared
                    // below.
                    if (an_zone_trace_compatible(into, v, nullptr) &&
                        Kel_Ll_Append_Tail(into->vectors, v) == 1) {
                        v->color = 0;
                        an_vector_polish(v, into);
                    } else {
                        an_dealloc_vector(v);
                    }
                }
                // This must come before the graph is released: its list still names statistics
                // that now belong to the target or are gone, and releasing the graph would free
                // them again.
                Kel_Ll_Clear(from->vectors);
                an_zone_contents_dealloc_core(from, 0);
                // The new statistics may reach beyond the old range, so the panel's extremes are
                // taken again before the filled graph gets them as its horizontal bounds.
                an_panel_abs_minmax_set(target);
                into->data_box.x0 = into->bounds_box.x0 = target->x_min;
                into->data_box.x1 = into->bounds_box.x1 = target->x_max;
                an_zone_ordinate_autosize(into, 1);
                into->y_range_set = 0;
                an_zoneops_dbox_statistics_changed(into);
                index = g + 1;
            }
        }
        // The remaining graphs are taken straight from the source's list, which empties as they
        // are added. The height -1 asks for an even share and the last argument forbids a refusal
        // for lack of room.
        if (an_list_count(source->zones) > 0)
            an_panelops_add_zones(target, index, an_list_count(source->zones), source->zones, -1, 1);
    }
    an_panel_destroy(source);
}

/* ------------------------------------------------------------------------
** The Panel Operations dialog, the statistic texts and the export
*/
const char *const AnL_Drawstyle_Names[6] = {"sample-hold", "bar", "discrete", "linear", "square-wave", "bar chart"};


/* ------------------------------------------------------------------------
** The Panel Operations dialog: the title, horizontal label and bounds,
** one draw style for all, the background colour and the window's place of
** a whole panel, carried into it by Apply or OK.
*/
namespace {

// Holds the settings that have no control to keep them until Apply or OK; the texts and the draw
// style stay in their controls. It is created by an_panelops_dbox_start and deleted by the
// dialog's destroy event.
struct Panelops_State {
    int color = 0;
    AnT_Panel *panel = nullptr;
    int show_title = 0;
    int all_styles = 0;
};

using Ctl_Row = AnT_Ctl_Row;
const Ctl_Row anl_panelops_label[] = {
    {"l_abscissa_label", 12, 102, 120, 126, 2, "Horizontal Label:", nullptr},
    {"l_abscissa_min", 12, 132, 120, 156, 2, "Horizontal Min:", nullptr},
    {"l_abscissa_max", 12, 162, 120, 186, 2, "Horizontal Max:", nullptr},
    {"l_cur_background_color", 285, 72, 315, 96, 1, "", nullptr},
    {"l_panel_title", 12, 12, 120, 36, 2, "Panel Title:", nullptr},
};
// The order matters: an_panelops_template_create pairs these rows by index with its list of
// procedures, so a row added or moved here needs the same change there.
const Ctl_Row anl_panelops_button[] = {
    {"b_panel_coords", 80, 72, 200, 96, 0, "Panel Coordinates", "Modify Panel's Coordinates"},
    {"b_background_color", 208, 72, 280, 96, 0, "Set Color", "Set Panel's Background Color"},
    {"b_reset_panel", 92, 282, 162, 306, 0, "Apply", "Apply Changes Now"},
    {"b_ok", 251, 282, 320, 306, 0, "OK", "Accept Changes"},
    {"b_cancel", 172, 282, 241, 306, 0, "Cancel", "Cancel Changes"},
    {"b_restore_abs", 208, 192, 320, 216, 0, "Full Scale", "Restore Default Horizontal Range"},
};
const Ctl_Row anl_panelops_field[] = {
    {"f_abscissa_label", 128, 103, 320, 125, 0, "", nullptr},
    {"f_panel_title", 128, 13, 320, 35, 0, "", nullptr},
    {"f_abc_min", 128, 132, 320, 156, 0, "", nullptr},
    {"f_abc_max", 128, 162, 320, 186, 0, "", nullptr},
};
const Ctl_Row anl_panelops_checkbox[] = {
    {"c_set_draw_styles", 35, 222, 200, 246, 0, "Set All Draw Styles", "Draw Style Affects All Panels"},
    {"c_show_title", 128, 42, 320, 66, 0, "Show Panel Title", "Enable/Disable Panel Title"},
};
const Ctl_Row anl_panelops_popup = {"p_trace_draw_style", 208, 222, 320, 246, 0, nullptr, "Specify Panel Draw Style"};

Panelops_State *pstate(HuxT_Dbox *d) { return static_cast<Panelops_State *>(Hux_Dbox_State_Get(d)); }
Panelops_State *pstate(HuxT_Control *c) { return pstate(Hux_Ctl_Owner(c)); }

/* A bound written by the panel's horizontal axis mode; Full Scale writes
** modes other than 1 and 2 as numbers, the opening modes other than 0, 1
** and 3 as calendar times. */
std::string bound_text(const AnT_Panel *panel, double v, double data_range, double visible_range, int mode) {
    char out[AnC_Text_Size + KELC_NA_TEXT_SIZE] = "";
    if (mode == 0 || mode == 3) {
        // Modes 0 and 3 are plain numbers, which an_panelops_apply reads back with an ordinary
        // number conversion.
        std::snprintf(out, sizeof out, "%g", v);
    } else if (mode == 1) {
        Kel_Na_Time_Str_Format(v, data_range, visible_range, panel->time_unit == 1 ? 5 : panel->elapsed_format, out);
    } else {
        char time[AnC_Text_Size] = "", date[AnC_Text_Size] = "";
        an_panel_draw_next_time_calc(panel->start_time ? panel->start_time : "",
                                     panel->start_date ? panel->start_date : "", v, time, date);
        // Time first, then date, with one space between, because calendar_bound splits the text at
        // its first space.
        std::string text = std::string(time) + " " + date;
        // A time padded with a space, as in " 9:00:00", would put the first space at the very
        // beginning and break that split; with the zero it reads "09:00:00".
        if (text[0] == ' ') text[0] = '0';
        return text;
    }
    return out;
}

void bounds_write(HuxT_Dbox *d, const AnT_Panel *panel, double low, double high, double data_range,
                  double visible_range, int mode) {
    an_ctl_text_set(d, "f_abc_min", bound_text(panel, low, data_range, visible_range, mode).c_str());
    an_ctl_text_set(d, "f_abc_max", bound_text(panel, high, data_range, visible_range, mode).c_str());
}

// The limits themselves are outside, so with a tolerance of 0 nothing is within, not even an equal
// value.
bool strictly_within(double v, double reference, double t) { return v > reference - t && v < reference + t; }

/* The dialog whose background palette is open; the palette goes with it. */
HuxT_Dbox *g_panel_palette_dialog = nullptr;

void panel_palette_end(HuxT_Dbox *d) {
    // Only the dialog that opened the palette may close it; the call does nothing for another
    // dialog or for null. The pointer is cleared before closing, so a palette callback running
    // meanwhile finds no dialog and returns.
    if (!d || g_panel_palette_dialog != d) return;
    g_panel_palette_dialog = nullptr;
    Hux_Pal_Close();
    Hux_Dealloc_State();
}

const char *const kDateFormatTexts[] = {"Horizontal bounds have incorrect date-time format.",
                                        "Use the following format: '16:00:00 Dec 9 1970'",
                                        "Bounds will remain the same."};
void date_format_print() {
    Kel_Error_Print(2, "Analysis Panel", kDateFormatTexts[0], kDateFormatTexts[1], kDateFormatTexts[2]);
}

/* A calendar bound "<time> <date>" in seconds after base; false with one
** print when it has no space or does not convert. */
bool calendar_bound(const std::string &text, long long base, bool base_ok, double *out, bool *printed) {
    // "16:00:00 Dec 9 1970" splits into the time "16:00:00" and the date "Dec 9 1970"; later
    // spaces belong to the date. The result is counted in seconds from the panel's start.
    const size_t space = text.find(' ');
    if (space == std::string::npos) return false;
    long long seconds = 0;
    if (Kel_Date_From_Strings(text.substr(space + 1).c_str(), text.substr(0, space).c_str(), &seconds) != 1) {
        date_format_print();
        *printed = true;
        return false;
    }
    *out = static_cast<double>(seconds - base);
    // Without a valid start the difference means nothing, so the bound is refused even though its
    // own text converted.
    return base_ok;
}

} // namespace

void an_panelops_apply(HuxT_Dbox *d) {
    KEL_FN("an_panelops_apply");
    Panelops_State *st = pstate(d);
    if (!st || !st->panel) return;
    AnT_Panel *panel = st->panel;
    AnT_Zone *first = an_panel_zone(panel, 0);
    int repaint = 0;
    // The dialog's values are read from its controls, so this has to run before the dialog is
    // destroyed. repaint gathers whether anything visible changed.
    const std::string label = an_ctl_text(d, "f_abscissa_label");
    const int style = Hux_Ctl_Popup_Current_Get(Hux_Dbox_Ctl_Get(d, "p_trace_draw_style"));
    for (int g = 0; g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        for (int i = 0; i < an_list_count(z->vectors); i++) {
            AnT_Vector *v = an_zone_vector(z, i);
            // A null label equals an empty field, so applying an untouched dialog neither replaces
            // labels nor causes a repaint.
            if (label != (v->horiz_label ? v->horiz_label : "")) {
                Kel_Str_Dyn_Replace(&v->horiz_label, label.c_str());
                repaint = 1;
            }
            // The draw style reaches the statistics only with "Set All Draw Styles" on; otherwise
            // each keeps its own.
            if (st->all_styles && v->draw_style != style) {
                v->draw_style = style;
                repaint = 1;
            }
        }
    }
    if (first) {
        const std::string min_text = an_ctl_text(d, "f_abc_min"), max_text = an_ctl_text(d, "f_abc_max");
        double low = first->bounds_box.x0, high = first->bounds_box.x1;
        bool ok = true;
        if (panel->axis_mode == 1) {
            low = Kel_Na_Time_Str_Parse(min_text.c_str());
            high = Kel_Na_Time_Str_Parse(max_text.c_str());
            // The value 2e100 marks a text that could not be read as a time. One bad bound
            // discards both.
            if (low == 2e100 || high == 2e100) {
                ok = false;
                Kel_Error_Print(2, "Analysis Panel", "Horizontal bounds have incorrect format.",
                                "Bounds will remain the same.", "");
            }
        } else if (panel->axis_mode == 2) {
            if (min_text.find(' ') == std::string::npos || max_text.find(' ') == std::string::npos) {
                date_format_print();
                ok = false;
            } else {
                long long base = 0;
                // The bounds in the graphs are counted from the panel's start, so that start has
                // to convert before either calendar text can be used.
                const bool base_ok = Kel_Date_From_Strings(panel->start_date ? panel->start_date : "",
                                                           panel->start_time ? panel->start_time : "", &base) == 1;
                bool printed = false;
                if (!base_ok) date_format_print();
                const bool low_ok = calendar_bound(min_text, base, base_ok, &low, &printed);
                const bool high_ok = calendar_bound(max_text, base, base_ok, &high, &printed);
                ok = base_ok && low_ok && high_ok;
            }
        } else {
            low = Kel_Str_To_Double(min_text.c_str());
            high = Kel_Str_To_Double(max_text.c_str());
        }
        // Both bounds go back to the present ones, as the message promises; title, colour and
        // styles of the same dialog are still applied.
        if (!ok) {
            low = first->bounds_box.x0;
            high = first->bounds_box.x1;
        }
        // The fields show rounded text, so a bound read back rarely equals the stored one.
        // Differences below a thousandth of the data's range count as no change: for data from 0
        // to 3600 that is 3.6.
        const double t = 0.001 * (first->data_box.x1 - first->data_box.x0);
        if (!strictly_within(low, first->bounds_box.x0, t) || !strictly_within(high, first->bounds_box.x1, t)) {
            repaint = 1;
            // The panel counts as zoomed unless both bounds match its full range within the
            // tolerance; Full Scale followed by Apply thus ends the zoom.
            panel->x_zoom = strictly_within(low, panel->x_min, t) && strictly_within(high, panel->x_max, t) ? 0 : 1;
            for (int g = 0; g < an_list_count(panel->zones); g++) {
                an_panel_zone(panel, g)->bounds_box.x0 = low;
                an_panel_zone(panel, g)->bounds_box.x1 = high;
            }
        }
    }
    if (panel->panel_color != st->color) {
        panel->panel_color = st->color;
        repaint = 1;
    }
    const std::string title = an_ctl_text(d, "f_panel_title");
    if (title != (panel->title ? panel->title : "")) {
        Kel_Str_Dyn_Replace(&panel->title, title.c_str());
        repaint = 1;
    }
    if (st->show_title != panel->show_title) {
        panel->show_title = st->show_title;
        if (panel->window) Hux_Dbox_Titlebar_Set(panel->window, panel->show_title ? 1 : 0);
        Hux_Dbox_Activate(d);
        repaint = 0;
    }
    // The panel's window is activated for the redraw, and then the window that had the focus gets
    // it back, normally this dialog.
    if (repaint && panel->window) {
        HuxT_Dbox *active = Hux_Dbox_Focus_Get();
        Hux_Dbox_Activate(panel->window);
        Hux_Dbox_Refresh_Force(panel->window);
        if (active) {
            Hux_Dbox_Activate(active);
            Hux_Dbox_Refresh_Force(active);
        }
    }
}

void an_panelops_dbox_state_init(HuxT_Dbox *d) {
    // The state must already be set on the dialog and the draw style menu added, as
    // an_panelops_dbox_open does; neither is tested here.
    Panelops_State *st = pstate(d);
    AnT_Panel *panel = st->panel;
    an_ctl_text_set(d, "f_panel_title", panel->title ? panel->title : "");
    AnT_Zone *first = an_panel_zone(panel, 0);
    AnT_Vector *v = first ? an_zone_vector(first, 0) : nullptr;
    HuxT_Control *popup = Hux_Dbox_Ctl_Get(d, "p_trace_draw_style");
    // The first statistic of the first graph stands for the whole panel in these two controls.
    // Without one there is no style to show, and the menu is disabled.
    if (v) {
        an_ctl_text_set(d, "f_abscissa_label", v->horiz_label ? v->horiz_label : "");
        an_ctl_value_set(d, "p_trace_draw_style", v->draw_style);
    } else {
        Hux_Ctl_Disable(popup);
    }
    if (first) {
        const int mode = panel->axis_mode == 0 || panel->axis_mode == 1 || panel->axis_mode == 3 ? panel->axis_mode : 2;
        bounds_write(d, panel, first->bounds_box.x0, first->bounds_box.x1, first->data_box.x1 - first->data_box.x0,
                     first->visible_box.x1 - first->visible_box.x0, mode);
    }
    st->color = panel->panel_color;
    an_ctl_value_set(d, "c_set_draw_styles", st->all_styles);
    Hux_Ctl_Action_Set(Hux_Dbox_Ctl_Get(d, "c_set_draw_styles"), 0, an_panelops_toggle_all_styles);
    st->show_title = panel->show_title;
    an_ctl_value_set(d, "c_show_title", st->show_title ? 1 : 0);
    // The swatch is painted rather than being a control, so it has to be drawn with each redraw of
    // the dialog.
    Hux_Dbox_Action_Set(d, 4, an_panelops_show_color_swatches);
}

int an_panelops_dbox_destroy_event(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    Panelops_State *st = pstate(d);
    if (!st) return 0;
    // The palette's callbacks reach this dialog through a global pointer, so the palette has to go
    // before the state is deleted.
    panel_palette_end(d);
    // The panel's pointer is what keeps a second dialog from opening; it is reset only if it names
    // this one.
    if (st->panel && st->panel->panelops_dbox == d) st->panel->panelops_dbox = nullptr;
    Hux_Dbox_State_Set(d, nullptr);
    delete st;
    return 0;
}

int an_panelops_show_color_swatches(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    Panelops_State *st = pstate(d);
    if (!st) return 0;
    const HuxT_Rect swatch{285, 75, 35, 18};
    if (HuxS_Imp_Mono) Hux_Dbox_Draw_Filled_Rect(d, &swatch, 63, 0);
    else Hux_Dbox_Draw_Filled_Rect(d, &swatch, st->color, st->color == 63 ? 0 : 63);
    Hux_Dbox_Draw_Horiz_Groove(262);
    return 0;
}

int an_panelops_show_title(HuxT_Control *c) {
    // Only the dialog's copy is flipped; the panel follows when the dialog is applied. The flag is
    // toggled, not read from the box, so the box has to start out equal to it, which
    // an_panelops_dbox_state_init sees to.
    if (Panelops_State *st = pstate(c)) st->show_title = !st->show_title;
    return 0;
}

int an_panelops_toggle_all_styles(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Panelops_State *st = pstate(d);
    if (!st) return 0;
    st->all_styles = !st->all_styles;
    HuxT_Control *popup = Hux_Dbox_Ctl_Get(d, "p_trace_draw_style");
    // unused
    if (st->all_styles) Hux_Ctl_Enable(popup);
    else Hux_Ctl_Disable(popup);
    return 0;
}

int an_panelops_panel_reset(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    // Applies the values with the dialog left open; the refresh afterwards redraws the swatch with
    // it.
    an_panelops_apply(d);
    Hux_Dbox_Refresh_Force(d);
    return 0;
}

int an_panelops_ok(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Panelops_State *st = pstate(d);
    if (!st) return 0;
    // Destroying the dialog deletes its state, so the panel's pointer is saved first; it is still
    // needed for the lines after that.
    AnT_Panel *panel = st->panel;
    Hux_Dbox_Hide(d);
    // The values have to be carried over while the controls exist, so the dialog is only hidden
    // until this is done.
    an_panelops_apply(d);
    Hux_Dbox_Destroy(d);
    panel->panelops_dbox = nullptr;
    an_model_unsave_core(Amptr, panel, AnC_Unsave_Changed);
    return 0;
}

int an_panelops_cancel(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    // The dialog's values are dropped with it. Whatever Apply has already carried into the panel
    // stays there.
    if (Panelops_State *st = pstate(d)) st->panel->panelops_dbox = nullptr;
    Hux_Dbox_Destroy(d);
    return 0;
}

int an_panelops_restore_abs_btn(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Panelops_State *st = pstate(d);
    if (!st) return 0;
    // Only the two text fields are filled with the panel's full range; the graphs change when the
    // dialog is applied.
    const AnT_Panel *panel = st->panel;
    const double range = panel->x_max - panel->x_min;
    const int mode = panel->axis_mode == 1 || panel->axis_mode == 2 ? panel->axis_mode : 0;
    bounds_write(d, panel, panel->x_min, panel->x_max, range, range, mode);
    return 0;
}

/* The background colour palette. */
void an_colorops_palette_cancel(void) {
    HuxT_Dbox *d = g_panel_palette_dialog;
    Panelops_State *st = d ? pstate(d) : nullptr;
    if (!st) return;
    // On a monochrome display the colour is told by its name, in a label that
    // an_panelops_template_create makes only there; on others the redraw repaints the swatch. A
    // colour outside the name table gives an empty label.
    if (HuxS_Imp_Mono) {
        HuxT_Control *l = Hux_Dbox_Ctl_Get(d, "l_cur_background_color");
        Hux_Ctl_Label_Set(l, st->color >= 0 && st->color < QELC_COLOR_COUNT ? QelS_Color_Names[st->color] : "");
        Hux_Ctl_Refresh(l);
    } else {
        Hux_Dbox_Refresh_Force(d);
    }
}

namespace {
void panel_palette_cancel(void) {
    // The dialog is remembered and brought up to date first, because panel_palette_end clears the
    // pointer that an_colorops_palette_cancel works with.
    HuxT_Dbox *d = g_panel_palette_dialog;
    an_colorops_palette_cancel();
    panel_palette_end(d);
}
} // namespace

void an_bkgops_set_color(void) {
    HuxT_Dbox *d = g_panel_palette_dialog;
    Panelops_State *st = d ? pstate(d) : nullptr;
    if (!st) return;
    // The colour goes into the dialog's state only; the panel gets it with Apply or OK, and Cancel
    // drops it.
    st->color = HuxS_Sel_Color;
    an_colorops_palette_cancel();
    panel_palette_end(d);
}

int an_panelops_background_color(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    Panelops_State *st = pstate(d);
    if (!st) return 0;
    // There is one palette for the panels' dialogs together: the one open for this or another
    // dialog ends before a new one starts, and its toolkit state is released with it.
    panel_palette_end(g_panel_palette_dialog);
    HuxT_State *s = Hux_Alloc_State();
    if (!s) return 0;
    s->client = st->panel;
    g_panel_palette_dialog = d;
    // The palette starts on the dialog's present colour. The same variable brings back the choice,
    // which an_bkgops_set_color reads.
    HuxS_Sel_Color = st->color;
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(d, &b);
    Hux_Pal_Open(an_bkgops_set_color, panel_palette_cancel, Hux_Point_Pack(b.x2 + 20, b.y1 + 208), "Background Colors");
    return 0;
}

/* The Set Panel Coordinates window: its state is the Panel Operations
** dialog, whose dependant it is. */
int an_panelops_set_panel_coordinates(HuxT_Control *c) {
    HuxT_Dbox *ops = Hux_Ctl_Owner(c);
    Panelops_State *st = pstate(ops);
    // The fields are filled from the window's present place, so a panel without a window has
    // nothing to set.
    if (!st || !st->panel->window) return 0;
    HuxT_Bbox ob{}, wb{};
    Hux_Dbox_Bounds_Get(ops, &ob);
    Hux_Dbox_Bounds_Get(st->panel->window, &wb);
    const HuxT_Bbox box{ob.x2 + 20, ob.y1, ob.x2 + 20 + 222, ob.y1 + 164};
    HuxT_Dbox *w = Hux_Dbox_Create(nullptr, &box, 2069, ops);
    if (!w) return 0;
    Hux_Dbox_Title_Set(w, "Set Panel Coordinates");
    const Ctl_Row labels[] = {{"l_pc_xmin", 12, 12, 100, 32, 0, "X Origin:", nullptr},
                              {"l_pc_ymin", 12, 36, 100, 56, 0, "Y Origin:", nullptr},
                              {"l_pc_width", 12, 60, 100, 80, 0, "Width:", nullptr},
                              {"l_pc_height", 12, 84, 100, 104, 0, "Height:", nullptr}};
    for (const Ctl_Row &r : labels) {
        const HuxT_Bbox b = an_ctl_box(&r);
        an_dbox_ctl_add(w, Hux_Ctl_Label_Create(r.name, &b, r.style, r.text), nullptr);
    }
    // The values are the window's current bounds, the scroll offset included, with width and
    // height as differences of the edges.
    const struct {
        Ctl_Row row;
        int value;
    } fields[] = {{{"f_pc_xorigin", 120, 12, 210, 32, 0, nullptr, nullptr}, wb.x1},
                  {{"f_pc_yorigin", 120, 36, 210, 56, 0, nullptr, nullptr}, wb.y1},
                  {{"f_pc_width", 120, 60, 210, 80, 0, nullptr, nullptr}, wb.x2 - wb.x1},
                  {{"f_pc_height", 120, 84, 210, 104, 0, nullptr, nullptr}, wb.y2 - wb.y1}};
    for (const auto &f : fields) {
        const HuxT_Bbox b = an_ctl_box(&f.row);
        an_dbox_ctl_add(w, Hux_Ctl_Edit_Field_Create(f.row.name, &b, 0, std::to_string(f.value).c_str()), nullptr);
    }
    const HuxT_Bbox okb{120, 132, 210, 152}, cb{12, 132, 100, 152};
    if (HuxT_Control *ok = an_dbox_ctl_add(
            w, Hux_Ctl_Button_Create("b_pc_ok", &okb, 0, "OK", an_panelops_set_panel_coordinates_ok), "Accept Changes"))
        Hux_Dbox_Ctl_Default_Set(w, ok);
    an_dbox_ctl_add(w, Hux_Ctl_Button_Create("b_pc_cancel", &cb, 0, "Cancel", an_panelops_set_panel_coordinates_cancel),
                    "Cancel Changes");
    Hux_Dbox_Show(w);
    Hux_Dbox_Depend_Register(w, ops);
    return 0;
}

int an_panelops_set_panel_coordinates_ok(HuxT_Control *c) {
    HuxT_Dbox *w = Hux_Ctl_Owner(c);
    auto *ops = static_cast<HuxT_Dbox *>(Hux_Dbox_State_Get(w));
    // The panel is reached through two steps: this window's state is the Panel Operations dialog,
    // and that dialog's state names the panel. Either may be missing.
    Panelops_State *st = ops ? pstate(ops) : nullptr;
    if (!st || !st->panel->window) return 0;
    const long long x = Kel_Str_To_Int(an_ctl_text(w, "f_pc_xorigin"));
    const long long y = Kel_Str_To_Int(an_ctl_text(w, "f_pc_yorigin"));
    const long long width = Kel_Str_To_Int(an_ctl_text(w, "f_pc_width"));
    const long long height = Kel_Str_To_Int(an_ctl_text(w, "f_pc_height"));
    // The sums are made in 64 bits. An origin of 11000 with a width of 300 gives 11300 and is
    // refused; the window stays open so that the values can be corrected.
    if (x + width > 11200) {
        Hux_Msg(1, "Panel width plus panel x origin values are greater than allowed", nullptr, nullptr);
        return 0;
    }
    if (y + height > 11200) {
        Hux_Msg(1, "Panel height plus panel y origin values are greater than allowed", nullptr, nullptr);
        return 0;
    }
    Hux_Dbox_Hide(w);
    const HuxT_Bbox b{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width), static_cast<int>(y + height)};
    Hux_Dbox_Bounds_Set(st->panel->window, &b);
    Hux_Dbox_Refresh_Force(st->panel->window);
    Hux_Dbox_Refresh_Force(ops);
    AnT_Panel *panel = st->panel;
    Hux_Dbox_Destroy(w);
    an_model_unsave_core(Amptr, panel, AnC_Unsave_Changed);
    return 0;
}

int an_panelops_set_panel_coordinates_cancel(HuxT_Control *c) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(c));
    return 0;
}

HuxT_Dbox *an_panelops_template_create(void *state) {
    auto *st = static_cast<Panelops_State *>(state);
    HuxT_Bbox wb{0, 0, 0, 0};
    if (st->panel->window) Hux_Dbox_Bounds_Get(st->panel->window, &wb);
    /* Beside the window, level with its top, as large as its controls. */
    const HuxT_Bbox box{wb.x2 + 10, wb.y1, wb.x2 + 10 + 332, wb.y1 + 318};
    HuxT_Dbox *d = Hux_Dbox_Create("Panel Operations", &box, 2069, nullptr);
    if (!d) return nullptr;
    Hux_Dbox_Help_Card_Set(d, "edit_panel");
    for (const Ctl_Row &r : anl_panelops_label) {
        // The label for the colour's name exists on monochrome displays only; elsewhere its place
        // is taken by the painted swatch.
        if (!HuxS_Imp_Mono && !std::strcmp(r.name, "l_cur_background_color")) continue;
        const HuxT_Bbox b = an_ctl_box(&r);
        an_dbox_ctl_add(d, Hux_Ctl_Label_Create(r.name, &b, r.style, r.text), nullptr);
    }
    // One procedure for each row of anl_panelops_button, in the same order.
    const HuxT_Ctl_Proc procs[] = {an_panelops_set_panel_coordinates, an_panelops_background_color,
                                   an_panelops_panel_reset, an_panelops_ok, an_panelops_cancel,
                                   an_panelops_restore_abs_btn};
    for (size_t i = 0; i < std::size(anl_panelops_button); i++) {
        const Ctl_Row &r = anl_panelops_button[i];
        const HuxT_Bbox b = an_ctl_box(&r);
        HuxT_Control *c = an_dbox_ctl_add(d, Hux_Ctl_Button_Create(r.name, &b, r.style, r.text, procs[i]), r.tooltip);
        if (c && !std::strcmp(r.name, "b_ok")) Hux_Dbox_Ctl_Default_Set(d, c);
    }
    for (const Ctl_Row &r : anl_panelops_field) {
        const HuxT_Bbox b = an_ctl_box(&r);
        an_dbox_ctl_add(d, Hux_Ctl_Edit_Field_Create(r.name, &b, r.style, ""), nullptr);
    }
    for (const Ctl_Row &r : anl_panelops_checkbox) {
        const HuxT_Bbox b = an_ctl_box(&r);
        // This picks out the title box, which starts checked and gets its action here. The other
        // box gets its action, and both their real values, from an_panelops_dbox_state_init.
        const int on = !std::strcmp(r.name, "c_show_title");
        HuxT_Control *c = an_dbox_ctl_add(d, Hux_Ctl_Checkbox_Create(r.name, &b, r.style, r.text, on), r.tooltip);
        if (c && on) Hux_Ctl_Action_Set(c, 0, an_panelops_show_title);
    }
    return d;
}

HuxT_Dbox *an_panelops_dbox_open(void *state) {
    auto *st = static_cast<Panelops_State *>(state);
    HuxT_Dbox *d = an_panelops_template_create(st);
    if (!d) return nullptr;
    const HuxT_Bbox pb = an_ctl_box(&anl_panelops_popup);
    KelT_Textlist *items = an_textlist_of(AnL_Drawstyle_Names, 6);
    HuxT_Control *popup = an_dbox_ctl_add(d, Hux_Ctl_Popup_Menu_Create(anl_panelops_popup.name, &pb, 0, items, 0, 6),
                                          anl_panelops_popup.tooltip);
    Kel_Textlist_Destroy(items);
    // The style menu is of use only with "Set All Draw Styles" on, and that starts off;
    // an_panelops_toggle_all_styles enables it.
    Hux_Ctl_Disable(popup);
    // From here the destroy event owns the state. It has to be set before
    // an_panelops_dbox_state_init, which reads it from the dialog. A null result, possible only
    // above, leaves the state to the caller.
    Hux_Dbox_State_Set(d, st);
    Hux_Dbox_Action_Set(d, 6, an_panelops_dbox_destroy_event);
    an_panelops_dbox_state_init(d);
    Hux_Dbox_Show(d);
    if (st->panel->window) Hux_Dbox_Depend_Register(d, st->panel->window);
    st->panel->panelops_dbox = d;
    return d;
}

void an_panelops_dbox_start(AnT_Panel *panel) {
    KEL_FN("an_panelops_dbox_start");
    if (!panel) return;
    // A panel has one such dialog at a time; asking again brings the open one to the front with
    // its values as the user left them.
    if (panel->panelops_dbox) {
        Hux_Dbox_Activate(panel->panelops_dbox);
        return;
    }
    auto *st = new (std::nothrow) Panelops_State;
    if (!st) return;
    st->panel = panel;
    // No dialog was made, so no destroy event will come for the state, and it is deleted here.
    if (!an_panelops_dbox_open(st)) delete st;
}

void an_panel_swdescs_set(HuxT_Dbox *window) {
    Hux_Dbox_Set_Strings(window, "follow statistic/zoom panel", "", "edit panel");
}

/* ------------------------------------------------------------------------
** The statistic texts of a panel: the general information and the
** statistic data text (docs/statistic-data-text.md), which Build New
** Statistic reads back.
*/
namespace {

/* Appends formatted lines to a text list, remembering a failed append. */
class Text_Out {
public:
    // line_size is the longest line in characters; the buffer has one more for the terminator, and
    // longer lines are cut.
    explicit Text_Out(size_t line_size) : size_(line_size), buf_(line_size + 1) {}
    // The class does not free the list: whoever uses it returns the list or destroys it. It must
    // stay declared before failed, whose initial value depends on it.
    KelT_Textlist *list = Kel_Textlist_Create();
    bool failed = list == nullptr;
    [[gnu::format(printf, 2, 3)]] void line(const char *format, ...) {
        if (failed) return;
        va_list args;
        va_start(args, format);
        std::vsnprintf(buf_.data(), size_ + 1, format, args);
        va_end(args);
        // After one failure the later calls do nothing, so the writers can go on without testing
        // each line and ask for failed at the end.
        failed = Kel_Textlist_Append(list, buf_.data()) != 1;
    }
    void text(const char *t) {
        if (!failed) failed = Kel_Textlist_Append(list, t) != 1;
    }

private:
    size_t size_;
    std::vector<char> buf_;
};

constexpr size_t kDataLine = 1023, kInfoLine = 511;

struct Num {
    char s[KELC_NUM_TEXT_SIZE];
    // The text lives inside the object, so Num(v).s may be used as an argument of a call, where
    // the temporary lasts until the call is done, but must not be kept longer.
    explicit Num(double v) { Kel_Str_From_Double(v, s); }
};

const char *nz(const char *t) { return t ? t : ""; }

/* The values of S that the text writes for G: the converted values of an
** enumerated statistic, else its confidence-interval summary when G shows
** intervals, else its own. */
const VeT_Vector *written_values(AnT_Zone *zone, AnT_Vector *v) {
    if (v->data.vector_type == VeC_Type_Enumerated && v->enum_display.length > 0) return &v->enum_display;
    if (zone->show_ci) {
        // Intervals are computed when first needed, and again when the graph asks for another
        // confidence level than the one they were made for.
        if (!v->ci_computed || v->ci_level_computed != zone->ci_level) an_zoneops_calc_ci(v, zone->ci_level);
        return &v->ci_data;
    }
    return &v->data;
}

bool in_bounds(const AnT_Zone *z, double y) { return y >= z->bounds_box.y0 && y <= z->bounds_box.y1; }

/* Entries of first .. last of w counted as the data text writes them:
** special values always, ordinary ones within the graph's vertical
** bounds. */
int values_count(const AnT_Zone *z, const VeT_Vector *w, int first, int last) {
    int n = 0;
    // This is the same test by which data_statistic passes over entries. If the two differed, the
    // "number of values" line would not match the lines that follow it.
    for (int i = first; i <= last; i++) n += !Ve_Is_Ordinary(w->ordinates[i]) || in_bounds(z, w->ordinates[i]);
    return n;
}

const char *threshold_op(int kind) {
    return kind == VeC_Thresh_Less ? "<" : kind == VeC_Thresh_Ge ? ">=" : kind == VeC_Thresh_Le ? "<=" : ">";
}

void data_statistic(Text_Out &out, AnT_Zone *z, AnT_Vector *v) {
    // The header lines stand in the order in which Data_Text_Reader::statistic expects them, with
    // the same keywords. A change here needs one there.
    out.line("horizontal: %s", nz(v->horiz_label));
    if (v->vert_label) out.line("vertical: %s", v->vert_label);
    const struct {
        const char *key, *value;
    } names[] = {{"file", v->file_name},          {"report", v->report_name}, {"object", v->object_name},
                 {"statistic", v->stat_name},     {"annotation", v->annotation},
                 {"parameter", v->parameter}};
    for (const auto &n : names)
        if (n.value && *n.value) out.line("%s: %s", n.key, n.value);
    const VeT_Vector &d = v->data;
    out.text(d.vector_type == VeC_Type_Enumerated ? "vector type = enumerated"
             : d.vector_type == VeC_Type_Summary  ? "vector type = summary"
                                                  : "vector type = standard");
    if (d.vector_type == VeC_Type_Enumerated)
        out.line("dictionary = %s", v->dict && v->dict->name ? v->dict->name : nz(d.dict_name));
    if (d.thresh_kind == VeC_Thresh_None) out.text("threshold = none");
    else out.line("threshold = %s (%s) (%%: %s)", Num(d.thresh_value).s, threshold_op(d.thresh_kind), Num(d.compliance_pct).s);
    out.text(d.time_units == 1 ? "time units = months" : d.time_units == 0 ? "time units = seconds" : "time units = generic");
    const VeT_Vector *w = written_values(z, v);
    // A statistic without entries ends at "length = 0" with no "number of values" line, and the
    // reader takes that as complete.
    if (d.length == 0 || w->length == 0 || !w->ordinates) {
        out.text("length = 0");
        out.text("");
        return;
    }
    // What is written covers the visible horizontal range. Results before the first entry become 0
    // and the last is never before the first, so at least one entry is taken.
    const int first = std::max(0, Ve_Prev_Entry(w, z->visible_box.x0));
    const int last = std::max(first, Ve_Post_Entry(w, z->visible_box.x1));
    // The text of a statistic closes with an end marker. If the last entry written is not one, a
    // line is added after the loop, and both counts include it: entries 3 to 7 without a marker
    // give a length of 6.
    const bool ends = w->ordinates[last] == VeC_End_Of_Data;
    out.line("length = %d", last - first + 1 + (ends ? 0 : 1));
    out.line("number of values = %d", values_count(z, w, first, last) + (ends ? 0 : 1));
    static const int kPercent[] = {80, 90, 95, 98, 99};
    if (z->show_ci) out.line("confidence intvls measured at %d %%", kPercent[std::clamp(z->ci_level, 0, 4)]);
    const bool symbols = w->vector_type == VeC_Type_Enumerated && v->dict;
    const bool summary = d.vector_type == VeC_Type_Summary;
    const bool compliance = d.thresh_totals && d.thresh_violations;
    std::string line;
    line.reserve(128);
    for (int i = first; i <= last; i++) {
        const double y = w->ordinates[i];
        if (Ve_Is_Ordinary(y) && !in_bounds(z, y)) continue;
        char x[KELC_NUM_TEXT_SIZE];
        Kel_Str_From_Double(Ve_X(w, i), x);
        char head[KELC_NUM_TEXT_SIZE + 32];
        std::snprintf(head, sizeof head, "%20s -> ", x);
        line = head;
        // For a converted enumerated statistic y is the displayed value, while the dictionary is
        // searched with the original one. Entries beyond the original's length fall back to y.
        const double own = i < d.length ? d.ordinates[i] : y;
        if (symbols && Ve_Is_Ordinary(own)) {
            const OvdT_Entry *e = std::fabs(own) < 2147483647.0
                                      ? Ovd_Model_Entry_Find(v->dict, static_cast<int>(std::trunc(own)))
                                      : nullptr;
            if (e && e->symbol) line += e->symbol;
            else {
                char unknown[64];
                std::snprintf(unknown, sizeof unknown, "??? (%lg)", own);
                line += unknown;
            }
        } else {
            line += Num(y).s;
        }
        if (z->show_ci) {
            // A width of -1 stands for an interval that was not computed. The text gives half of
            // it to either side: a width of 4 reads "(+/- 2)".
            const double width = v->ci_widths && i < v->ci_data.length ? v->ci_widths[i] : -1;
            if (width < 0) line += " (+/- ?not calculated)";
            else line.append(" (+/- ").append(Num(width / 2).s).append(")");
        }
        // The values written may come from another vector than d and be longer, so the arrays of d
        // are read only below its own length.
        if (summary && i < d.length) {
            if (d.sum_min) line.append(" (min: ").append(Num(d.sum_min[i]).s).append(")");
            if (d.sum_max) line.append(" (max: ").append(Num(d.sum_max[i]).s).append(")");
            if (d.sum_stddev) line.append(" (stddev: ").append(Num(d.sum_stddev[i]).s).append(")");
        }
        if (compliance && i < d.length)
            line.append(" (compliances: ")
                .append(Num(d.thresh_violations[i]).s)
                .append("/")
                .append(Num(d.thresh_totals[i]).s)
                .append(")");
        // These lines are built without the formatting buffer, so the limit it would enforce is
        // applied here.
        if (line.size() > kDataLine) line.resize(kDataLine);
        out.text(line.c_str());
    }
    if (!ends) {
        char x[KELC_NUM_TEXT_SIZE];
        if (last == 0) std::snprintf(x, sizeof x, "0.0");
        else Kel_Str_From_Double(Ve_X(w, last), x);
        out.line("%20s -> %s", x, Num(VeC_End_Of_Data).s);
    }
    out.text("");
}

const char *const kOperationNames[] = {"No operation", "Filter", "Occurrence histogram", "Timespan histogram",
                                       "PDF", "CDF", "PMF"};

void info_statistic(Text_Out &out, AnT_Zone *z, int g, AnT_Vector *v) {
    out.text("-----------------------------------------------");
    out.line("zone:                 %d", g);
    out.line("statistic:                '%s'", nz(v->full_name));
    if (v->parameter && *v->parameter) out.line("parameter:            '%s'", v->parameter);
    const VeT_Vector &d = v->data;
    if (d.length == 0) {
        // unused
        out.text("statistic has zero length");
    } else if (d.length == 1 && d.ordinates[0] == VeC_End_Of_Data) {
        out.text("statistic has no data points");
    } else {
        const int first = std::max(0, Ve_Prev_Entry(&d, z->visible_box.x0));
        const int last = std::max(first, Ve_Post_Entry(&d, z->visible_box.x1));
        // The array as it is used here: 0 the sample mean, 1 the expected value, 2 the variance, 3
        // the standard deviation, then from 4 on a low and a high end for each confidence level,
        // and minimum and maximum in the last two places. The 95 % level, k = 2, is in 8 and 9.
        double st[VeC_Stats_Count];
        Ve_Stats(&d, first, last, 1, st);
        out.line("length:                %d", last - first + 1);
        out.line("number of values:      %d", values_count(z, &d, first, last));
        out.line("horizontal, min:         %.15g", Ve_X(&d, first));
        out.line("          max:         %.15g", Ve_X(&d, last));
        out.line("vertical, min:         %s", Num(st[VeC_Stats_Count - 2]).s);
        out.line("          max:         %s", Num(st[VeC_Stats_Count - 1]).s);
        out.line("initial value:         %s", Num(d.ordinates[first]).s);
        /* The entry before the last one shown; the first for one entry. */
        out.line("final value:           %s", Num(d.ordinates[std::max(first, last - 1)]).s);
        out.line("expected value:        %s", Num(st[1]).s);
        out.line("sample mean:           %s", Num(st[0]).s);
        out.line("variance:              %s", Num(st[2]).s);
        out.line("standard deviation:    %s", Num(st[3]).s);
        // The intervals are listed only when the graph does not itself show them.
        if (!z->show_ci) {
            out.text("** conf. intrvls valid if entries are independent samples");
            static const int kPercent[] = {80, 90, 95, 98, 99};
            for (int k = 0; k < KELC_CONFIDENCE_LEVELS; k++)
                out.line("%d%% conf interval:    [%20s, %-20s]", kPercent[k], Num(st[4 + 2 * k]).s,
                         Num(st[5 + 2 * k]).s);
        }
    }
    out.text("** Operations List **");
    if (v->full_name && *v->full_name) out.line("Original vector: %s", v->full_name);
    else out.text("No original vector name");
    out.text("---------");
    for (int k = 0; k < an_list_count(v->operations); k++) {
        const auto *op = static_cast<const AnT_Template_Op *>(Kel_Ll_Position_N(v->operations, k));
        out.line("Operation #%d", k + 1);
        // Kinds 0 to 6 index the table of names; compliance has a value of its own outside it, and
        // any other kind is reported as unknown.
        out.line("Operation type: %s", op->kind >= 0 && op->kind <= 6 ? kOperationNames[op->kind]
                                       : op->kind == AnC_Op_Compliance ? "Compliance"
                                                                       : "Unknown operation");
        if (op->filter_name[0]) out.line("Filter name: %s", op->filter_name);
        const int params = an_list_count(op->params);
        if (params > 0) {
            // The list alternates names and values, so four elements are two parameters. The loop
            // steps by pairs and leaves out a last name without a value.
            out.line("Filter parameter list size: %d", params / 2);
            for (int p = 0; p + 1 < params; p += 2) {
                const auto *name = static_cast<const char *>(Kel_Ll_Position_N(op->params, p));
                const auto *value = static_cast<const double *>(Kel_Ll_Position_N(op->params, p + 1));
                out.line("[parameter #%d] %s = %g", p / 2 + 1, nz(name), value ? *value : 0.0);
            }
        }
        // A first parameter of -1 means that the operation has no histogram parameter.
        if (op->hist_params[0] != -1) out.line("Histogram parameter: %g", op->hist_params[0]);
        out.text("---------");
    }
}

} // namespace

void an_panelops_show_trace_show_data_abort(KelT_Textlist *lines) {
    // The list is used up by this call, and the caller must not use it again.
    Kel_Textlist_Destroy(lines);
    Kel_Error_Print(2, "an_panel", "Unable to show statistic data.", "", "");
}

KelT_Textlist *an_panelops_show_trace_get_data(AnT_Panel *panel) {
    KEL_FN("an_panelops_show_trace_get_data");
    // The finished list belongs to the caller. On failure it is destroyed and reported, and null
    // is returned.
    Text_Out out(kDataLine);
    const auto unspecified = [](const char *t) { return t && *t ? t : "unspecified"; };
    out.line("start date: %s", unspecified(panel->start_date));
    out.line("start time: %s", unspecified(panel->start_time));
    // The counts go before what they count, since the reader takes as many graphs and statistics
    // as they announce.
    out.line("zone_count = %d", an_list_count(panel->zones));
    for (int g = 0; g < an_list_count(panel->zones) && !out.failed; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        out.line("trace_count = %d", an_list_count(z->vectors));
        for (int i = 0; i < an_list_count(z->vectors); i++) data_statistic(out, z, an_zone_vector(z, i));
        out.text("");
    }
    if (out.failed) {
        an_panelops_show_trace_show_data_abort(out.list);
        return nullptr;
    }
    return out.list;
}

KelT_Textlist *an_panelops_show_trace_get_gen_info(AnT_Panel *panel) {
    KEL_FN("an_panelops_show_trace_get_gen_info");
    Text_Out out(kInfoLine);
    for (int g = 0; g < an_list_count(panel->zones) && !out.failed; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        // The figures below are computed over the visible horizontal range, so the text says so
        // for a zoomed graph.
        if (z->zoomed) {
            out.line("** Note - statistics from zone %d below are based on the", g);
            out.text("** set of data delimited by zoomed horizontal");
            out.text("** bounds, but are independent of vertical bounds");
        }
        for (int i = 0; i < an_list_count(z->vectors); i++) info_statistic(out, z, g, an_zone_vector(z, i));
    }
    if (out.failed) {
        Kel_Textlist_Destroy(out.list);
        return nullptr;
    }
    return out.list;
}

/* ------------------------------------------------------------------------
** The Statistic Information window: one of the two texts in its area, the
** other kept as its state.
*/
int an_panelops_trace_info_resize(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    HuxT_Bbox b{};
    Hux_Dbox_Bounds_Get(d, &b);
    const int w = b.x2 - b.x1, h = b.y2 - b.y1;
    // The controls are laid out for at least 408 by 138 pixels, and a smaller window is then
    // enlarged to that. At 408 the menu spans 10 to 202 and the button 206 to 398. Should setting
    // the bounds call this again, the size already suffices and nothing more is set.
    const int wr = std::max(w, 408), hr = std::max(h, 138);
    const HuxT_Bbox pop{wr / 2 - 194, 10, wr / 2 - 2, 34}, button{wr / 2 + 2, 10, wr / 2 + 194, 34},
        area{10, 44, wr - 10, hr - 10};
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(d, "p_show_trace_type"), &pop);
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(d, "b_build_new_trace"), &button);
    Hux_Ctl_Bounds_Set(Hux_Dbox_Ctl_Get(d, "a_show_trace_area"), &area);
    if (wr != w || hr != h) {
        HuxT_Bbox nb{};
        Hux_Dbox_Bounds_Compute(d, wr, hr, &nb);
        Hux_Dbox_Bounds_Set(d, &nb);
    }
    return 0;
}

int an_panelops_trace_info_close(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    Hux_Dbox_Destroy(d);
    return 0;
}

int an_panelops_trace_info_destroy_state(HuxT_Dbox *d, HuxT_Dbox_Event_Record *) {
    // The window's state is whichever of the two texts is not on display; the other one is in the
    // edit area.
    Kel_Textlist_Destroy(static_cast<KelT_Textlist *>(Hux_Dbox_State_Get(d)));
    Hux_Dbox_State_Set(d, nullptr);
    return 0;
}

int an_panelops_show_trace_dispatch(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    HuxT_Control *area = Hux_Dbox_Ctl_Get(d, "a_show_trace_area");
    Hux_Ctl_Edit_Range_Set(area, 0, 0);
    auto *previous = static_cast<KelT_Textlist *>(Hux_Dbox_State_Get(d));
    // The text on display is copied, with any edits made in it, before the other one replaces it.
    // The copy becomes the window's state, so switching back brings the edits up again.
    KelT_Textlist *present = Kel_Textlist_Create();
    if (const auto *shown = static_cast<const KelT_Textlist *>(Hux_Ctl_Data_Get(area)))
        for (int i = 0; present && i < Kel_Textlist_Count(shown); i++)
            if (Kel_Textlist_Append(present, Kel_Textlist_Line_Get(shown, i)) != 1) {
                Kel_Textlist_Destroy(present);
                present = nullptr;
            }
    if (!present) return 0; /* nothing switched: both texts stay */
    Hux_Dbox_State_Set(d, present);
    if (!previous || Hux_Ctl_Edit_Contents_Set_Core(area, previous) == -1) {
        /* The stored text is gone with the report; the area keeps its own. */
        an_panelops_show_trace_show_data_abort(previous);
        // The report has already destroyed the text, so the pointer is cleared to keep the destroy
        // call below from freeing it twice.
        previous = nullptr;
    }
    Hux_Ctl_Refresh(area);
    Kel_Textlist_Destroy(previous);
    HuxT_Control *build = Hux_Dbox_Ctl_Get(d, "b_build_new_trace");
    // Only the second entry, the statistic data, can be built from; with the general information
    // on display the button is off.
    if (Hux_Ctl_Popup_Current_Get(c) == 1) Hux_Ctl_Enable(build);
    else Hux_Ctl_Disable(build);
    return 0;
}

void an_panelops_show_trace_info(AnT_Panel *panel) {
    KEL_FN("an_panelops_show_trace_info");
    if (!panel) return;
    KelT_Textlist *info = an_panelops_show_trace_get_gen_info(panel);
    // A text that could not be made is replaced by an empty one, so the window still opens with
    // the other.
    if (!info) info = Kel_Textlist_Create();
    KelT_Textlist *data = an_panelops_show_trace_get_data(panel);
    if (!data) data = Kel_Textlist_Create();
    const HuxT_Bbox empty{0, 0, 0, 0};
    // The data text becomes the window's state, the part not on display, while the information
    // goes into the area first. If there is no window, both lists are still ours and are
    // destroyed.
    HuxT_Dbox *d = info && data ? Hux_Dbox_Create(nullptr, &empty, 4123, data) : nullptr;
    if (!d) {
        Kel_Textlist_Destroy(info);
        Kel_Textlist_Destroy(data);
        return;
    }
    Hux_Dbox_Action_Set(d, 10, an_panelops_trace_info_close);
    Hux_Dbox_Action_Set(d, 6, an_panelops_trace_info_destroy_state);
    const HuxT_Bbox pb{87, 8, 279, 32}, bb{283, 8, 475, 32}, ab{12, 36, 550, 350};
    const char *const kinds[] = {"General Statistic Info", "Statistic Data"};
    KelT_Textlist *items = an_textlist_of(kinds, 2);
    if (HuxT_Control *pop = an_dbox_ctl_add(d, Hux_Ctl_Popup_Menu_Create("p_show_trace_type", &pb, 0, items, 0, 2),
                                            "Toggle Between General Statistic Info. and Statistic Data"))
        Hux_Ctl_Action_Set(pop, 0, an_panelops_show_trace_dispatch);
    Kel_Textlist_Destroy(items);
    if (HuxT_Control *build = an_dbox_ctl_add(
            d, Hux_Ctl_Button_Create("b_build_new_trace", &bb, 0, "Build New Statistic", an_panelops_build_new_trace),
            "Build a New Panel with Specified Data"))
        Hux_Ctl_Disable(build);
    an_dbox_ctl_add(d, Hux_Ctl_Edit_Area_Create("a_show_trace_area", &ab, 6, 1000000000, info), nullptr);
    Kel_Textlist_Destroy(info);
    Hux_Dbox_Title_Set(d, "Statistic Information");
    // The window was created with an empty box; this call places the controls and brings it to its
    // least size. The resize action is registered only afterwards, so it does not run during this
    // step.
    an_panelops_trace_info_resize(d, nullptr);
    Hux_Dbox_Action_Set(d, 7, an_panelops_trace_info_resize);
    Hux_Dbox_Show(d);
}

/* ------------------------------------------------------------------------
** Build New Statistic: the statistic data text read back into a new
** panel.  The reader passes over blank lines and lines reading "EOV",
** checks every header line's keyword and stops at the first
** inconsistency with its message; a panel stopped half-built stays in the
** model's slot until the next build releases it.
*/
namespace {

constexpr size_t kReadLine = 511;

class Data_Text_Reader {
public:
    // The lines are views into the text list, not copies, so the list has to live and stay
    // unchanged as long as the reader does.
    Data_Text_Reader(AnT_Model *model, const KelT_Textlist *text) : model_(model) {
        const int n = Kel_Textlist_Count(text);
        lines_.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; i++) {
            std::string_view l = nz(Kel_Textlist_Line_Get(text, i));
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.remove_suffix(1);
            // The limit also protects the fixed word buffers of kReadLine + 1 characters that the
            // scanning below fills.
            if (l.size() > kReadLine) l = l.substr(0, kReadLine);
            lines_.push_back(l);
        }
    }
    int build();

private:
    AnT_Model *model_;
    std::vector<std::string_view> lines_;
    // Index of the current line. cur() does not check it, so have(), skip() or next() must have
    // returned true before.
    size_t pos_ = 0;
    // Counts over the whole build, so the messages about unknown symbols stop after ten however
    // many statistics there are.
    int symbol_messages_ = 0;

    static bool blank(std::string_view l) {
        return l == "EOV" || l.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
    }
    bool have() const { return pos_ < lines_.size(); }
    std::string_view cur() const { return lines_[pos_]; }
    /* To the next line that is not blank: false when there is none. */
    bool skip() {
        while (pos_ < lines_.size() && blank(lines_[pos_])) pos_++;
        return have();
    }
    bool next() {
        pos_++;
        return skip();
    }
    size_t lines_left() const { return pos_ < lines_.size() ? lines_.size() - pos_ : 0; }

    static std::string_view trim(std::string_view t) {
        const size_t a = t.find_first_not_of(" \t");
        if (a == std::string_view::npos) return {};
        const size_t b = t.find_last_not_of(" \t");
        return t.substr(a, b - a + 1);
    }
    /* Colon form: the keyword before the first ':', the value after it
    ** without its leading spaces. */
    static std::string_view colon_key(std::string_view l) {
        const size_t c = l.find(':');
        return c == std::string_view::npos ? l : l.substr(0, c);
    }
    static std::string colon_value(std::string_view l) {
        // Only the first colon separates, so a value may contain more of them: "start time:
        // 16:00:00" gives "16:00:00".
        const size_t c = l.find(':');
        if (c == std::string_view::npos) return {};
        std::string_view v = l.substr(c + 1);
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        return std::string(v);
    }
    /* Equals form: the keyword before the first '=' without trailing
    ** spaces, the value after it trimmed. */
    static bool equals(std::string_view l, std::string_view key, std::string *value) {
        // Here too only the first '=' counts: in "threshold = 0.5 (<=)" the keyword is "threshold"
        // and the value "0.5 (<=)".
        const size_t e = l.find('=');
        if (e == std::string_view::npos) return false;
        std::string_view k = l.substr(0, e);
        while (!k.empty() && k.back() == ' ') k.remove_suffix(1);
        if (k != key) return false;
        *value = std::string(trim(l.substr(e + 1)));
        return true;
    }
    /* Count form "%s = %d": 1 read, 0 the keyword is wrong, -1 the keyword
    ** right but no integer. */
    static int count_form(std::string_view l, const char *key, int *n) {
        const std::string line(l);
        char word[kReadLine + 1] = "";
        // The scanned word ends at a space, so this form suits only keywords of one word, such as
        // "zone_count". "number of values" is therefore read with equals().
        const int got = std::sscanf(line.c_str(), "%511s = %d", word, n);
        if (got < 1 || std::strcmp(word, key)) return 0;
        return got == 2 ? 1 : -1;
    }

    int inconsistency() {
        Hux_Msg(2, "Error: Inconsistencies Detected in Pad Contents", "Aborting 'Build Statistic' Operation", nullptr);
        return -1;
    }
    int missing(const char *key) {
        const std::string line = std::string("Expected Keyword '") + key + "' not found.";
        Hux_Msg(2, "Error in Parsing Pad Contents", line.c_str(), nullptr);
        return -1;
    }
    int statistic(AnT_Zone *zone, AnT_Vector *v);
    int data_lines(AnT_Vector *v, int n, bool enumerated);
};

/* A number text read as Kel_Str_To_Double reads it: a plain decimal
** number by the character conversion, anything else by the OS layer. */
double number_of(std::string_view t) {
    // Texts that begin with a digit or a point, after an optional minus, take the quick way, which
    // does not depend on the locale. Words and numbers that do not fit a double go to
    // Kel_Str_To_Double.
    const size_t digit = !t.empty() && t[0] == '-' ? 1 : 0;
    if (t.size() > digit && (std::isdigit(static_cast<unsigned char>(t[digit])) || t[digit] == '.')) {
        double v = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        if (r.ec == std::errc()) return v;
    }
    return Kel_Str_To_Double(std::string(t).c_str());
}

double special_or_undefined(double v) {
    // Used for text that is not in the dictionary: the reserved values are kept, the end marker
    // among them, and an ordinary number becomes undefined because it is no valid key.
    return v == VeC_Plus_Inf || v == VeC_Minus_Inf || v == VeC_Undefined || v == VeC_Not_Computed ||
                   v == VeC_End_Of_Data
               ? v
               : VeC_Undefined;
}

int Data_Text_Reader::data_lines(AnT_Vector *v, int n, bool enumerated) {
    VeT_Vector &d = v->data;
    if (Ve_Alloc_Entries(&d, n) != 1 || Ve_Time_Prepare(&d, 1) != 1) return inconsistency();
    bool summary = false, compliance = false;
    int i = 0;
    // Starts as the announced count and shrinks when a marker ends the statistic early.
    int length = n;
    while (have() && i < length) {
        const std::string_view line = trim(cur());
        // A line that is exactly "EOV" is passed over as blank before it gets here; this catches
        // one with spaces or tabs around it.
        if (line == "EOV") {
            Hux_Msg(1, "Warning: Parsed 'EOV' Marker Early", nullptr, nullptr);
            length = i;
            break;
        }
        const size_t arrow = line.find("->");
        // Lines without an arrow are passed over and do not count as entries.
        if (arrow == std::string_view::npos) {
            next();
            continue;
        }
        d.abscissae[i] = number_of(trim(line.substr(0, arrow)));
        std::string_view rest = line.substr(arrow + 2);
        // "1.5 -> 20 (min: 3) (max: 40)" gives the abscissa 1.5, the value text "20" and the
        // groups "min: 3" and "max: 40". The space before the parenthesis is part of the
        // separator.
        const size_t items = rest.find(" (");
        const std::string_view value_text = trim(items == std::string_view::npos ? rest : rest.substr(0, items));
        double value;
        if (enumerated) {
            const std::string symbol(value_text);
            const OvdT_Entry *e = Ovd_Model_Entry_By_Rep_Get(v->dict, symbol.c_str());
            value = e ? e->key : special_or_undefined(number_of(value_text));
            if (!e && value == VeC_Undefined && symbol_messages_ < 10) {
                symbol_messages_++;
                const std::string m = "Unable to convert symbol (" + symbol + ") to a valid dictionary key.";
                Hux_Msg(2, m.c_str(), "Value is set to 'undefined'", nullptr);
            }
        } else {
            value = number_of(value_text);
        }
        d.ordinates[i] = value;
        // These stand in for groups a line does not have: the value itself as minimum and maximum,
        // no deviation, and 0 of 1 for the compliance.
        double mn = value, mx = value, sd = 0, num = 0, den = 1;
        bool has_summary = false, has_compliance = false;
        for (size_t at = items; at != std::string_view::npos && at < rest.size();) {
            const size_t open = rest.find('(', at);
            if (open == std::string_view::npos) break;
            // A group without its closing parenthesis extends to the end of the line and is the
            // last one read.
            const size_t close = rest.find(')', open);
            const std::string group(rest.substr(open + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                         : close - open - 1));
            at = close == std::string_view::npos ? std::string_view::npos : close + 1;
            auto after = [&](const char *key) { return Kel_Str_To_Double(group.c_str() + std::strlen(key)); };
            if (!group.compare(0, 4, "min:")) mn = after("min:"), has_summary = true;
            else if (!group.compare(0, 4, "max:")) mx = after("max:"), has_summary = true;
            else if (!group.compare(0, 7, "stddev:")) sd = after("stddev:"), has_summary = true;
            else if (!group.compare(0, 12, "compliances:") || !group.compare(0, 5, "viol:")) {
                // Both spellings are accepted, "compliances:" with 12 characters and "viol:" with
                // 5; the first letter tells how many to pass over. "3/20" is then read as 3
                // violations of 20.
                const char *p = group.c_str() + (group[0] == 'c' ? 12 : 5);
                num = Kel_Str_To_Double(p);
                const char *slash = std::strchr(p, '/');
                den = slash ? Kel_Str_To_Double(slash + 1) : den;
                has_compliance = true;
            }
        }
        // The first entry decides for the whole statistic whether the summary and compliance
        // arrays exist. Groups that turn up only on later lines are read but have nowhere to go.
        if (i == 0) {
            summary = has_summary && Ve_Alloc_Summary(&d) == 1;
            if (summary) d.vector_type = VeC_Type_Summary;
            compliance = has_compliance && Ve_Alloc_Bucket_Summary(&d) == 1;
        }
        if (value == VeC_End_Of_Data && i < n - 1) {
            Hux_Msg(1, "Warning: End Marker Found Early", nullptr, nullptr);
            // The marker itself is kept as the last entry: found at i = 2 of 5, it leaves a length
            // of 3, and the loop ends after this turn.
            length = i + 1;
        }
        if (summary) {
            d.sum_min[i] = mn;
            d.sum_max[i] = mx;
            d.sum_stddev[i] = sd;
        }
        if (compliance) {
            d.thresh_violations[i] = num;
            d.thresh_totals[i] = den;
        }
        i++;
        next();
    }
    /* Data lines left after an early end are this statistic's: passed
    ** over, so that the build goes on with the next one. */
    while (have() && cur().find("->") != std::string_view::npos) next();
    // The length is that of the entries really read, which may be fewer than were announced and
    // allocated. It is set before the entries are put in order of time.
    d.length = i;
    Ve_Time_Order(&d);
    return 1;
}

int Data_Text_Reader::statistic(AnT_Zone *zone, AnT_Vector *v) {
    (void)zone;
    if (!have()) return inconsistency();
    Kel_Str_Dyn_Replace(&v->horiz_label, colon_value(cur()).c_str());
    if (!next()) return inconsistency();
    // These lines may each be absent but must come in this order: the table is walked once, and a
    // line out of turn is left standing and then fails as a missing "vector type".
    const struct {
        const char *key;
        char *AnT_Vector::*text;
        int AnT_Vector::*show;
    } optional[] = {{"vertical", &AnT_Vector::vert_label, nullptr},
                    {"file", &AnT_Vector::file_name, &AnT_Vector::show_file},
                    {"report", &AnT_Vector::report_name, &AnT_Vector::show_report},
                    {"object", &AnT_Vector::object_name, &AnT_Vector::show_object},
                    {"statistic", &AnT_Vector::stat_name, &AnT_Vector::show_stat},
                    {"annotation", &AnT_Vector::annotation, &AnT_Vector::show_annotation},
                    {"parameter", &AnT_Vector::parameter, &AnT_Vector::show_parameter}};
    for (const auto &o : optional) {
        if (cur().find(':') == std::string_view::npos || colon_key(cur()) != o.key) continue;
        Kel_Str_Dyn_Replace(&(v->*o.text), colon_value(cur()).c_str());
        // The flags start at 0 so that An_Panel_Title_Determine finds a statistic showing nothing
        // and works out, for the new panel, which parts to show.
        if (o.show) v->*o.show = 0;
        if (!next()) return inconsistency();
    }
    std::string type, dict_name, threshold, units, count;
    if (!equals(cur(), "vector type", &type)) return missing("vector type");
    if (!next()) return inconsistency();
    // The dictionary line exists for enumerated statistics only. Its name is read as one word; a
    // line that has the keyword but no name gives an empty one.
    if (type == "enumerated") {
        const std::string line(cur());
        char word[kReadLine + 1] = "", name[kReadLine + 1] = "";
        if (std::sscanf(line.c_str(), "%511s = %511s", word, name) < 1 || std::strcmp(word, "dictionary"))
            return missing("dictionary");
        dict_name = name;
        if (!next()) return inconsistency();
    }
    if (!equals(cur(), "threshold", &threshold)) return missing("threshold");
    if (!next()) return inconsistency();
    if (!equals(cur(), "time units", &units)) return missing("time units");
    if (!next()) return inconsistency();
    int length = 0;
    const int form = count_form(cur(), "length", &length);
    if (form == 0) return missing("length");
    if (form < 0) return inconsistency();
    /* "length = 0" with no "number of values" after it: a statistic
    ** without entries, as the writer writes one. */
    const bool more = next();
    int n = 0;
    if (more && equals(cur(), "number of values", &count)) {
        n = Kel_Str_To_Int(count.c_str());
        next();
    } else if (length != 0) {
        // A length other than 0 promises entries, so their count must follow.
        return more ? missing("number of values") : inconsistency();
    }
    if (n < 0) return inconsistency();
    /* A count beyond the lines left allocates only as many entries. */
    n = static_cast<int>(std::min<size_t>(static_cast<size_t>(n), lines_left()));
    VeT_Vector &d = v->data;
    // Whatever the new statistic's vector held is released before it is set up again, so that the
    // fields below start from their initial values.
    Ve_Free(&d);
    Ve_Init(&d);
    if (threshold != "none") {
        // "0.5 (<=) (%: 95)" is taken apart here: 0.5 is the value, "(<=)" the operator and 95 the
        // percentage. With no parentheses the kind is "greater", as it is for an operator not
        // recognised.
        const size_t open = threshold.find('(');
        d.thresh_value = Kel_Str_To_Double(threshold.substr(0, open).c_str());
        d.thresh_kind = VeC_Thresh_Greater;
        if (open != std::string::npos) {
            const std::string op = threshold.substr(open, threshold.find(')', open) - open + 1);
            d.thresh_kind = op == "(<)" ? VeC_Thresh_Less : op == "(<=)" ? VeC_Thresh_Le
                          : op == "(>=)" ? VeC_Thresh_Ge : VeC_Thresh_Greater;
            const size_t pct = threshold.find('(', open + 1);
            if (pct != std::string::npos && !threshold.compare(pct, 3, "(%:"))
                d.compliance_pct = Kel_Str_To_Double(threshold.c_str() + pct + 3);
        }
    }
    // Units other than months and generic count as seconds.
    d.time_units = units == "months" ? 1 : units == "generic" ? 2 : 0;
    bool enumerated = false;
    if (type == "enumerated") {
        d.vector_type = VeC_Type_Enumerated;
        Kel_Str_Dyn_Replace(&d.dict_name, dict_name.c_str());
        // Symbols can be looked up only if the dictionary was found. Without it the value texts
        // are read as numbers.
        enumerated = an_vector_dict_set(v) == 1;
    }
    if (n == 0) return 1;
    return data_lines(v, n, enumerated);
}

int Data_Text_Reader::build() {
    /* The panel a stopped build left goes now. */
    an_model_building_release(model_);
    AnT_Panel *panel = an_panel_create();
    if (!panel) return -1;
    // From here the model holds the unfinished panel. The error returns below therefore free
    // nothing: the next build, or whatever else releases the model's slot, does it.
    an_model_building_set(model_, panel);
    if (!skip()) return inconsistency();
    for (const char *key : {"start date", "start time"}) {
        if (cur().find(':') == std::string_view::npos || colon_key(cur()) != key) continue;
        Kel_Str_Dyn_Replace(!std::strcmp(key, "start date") ? &panel->start_date : &panel->start_time,
                            colon_value(cur()).c_str());
        if (!next()) return inconsistency();
    }
    int zones = 0;
    const int form = count_form(cur(), "zone_count", &zones);
    if (form == 0) return missing("zone_count");
    if (form < 0) return inconsistency();
    next();
    for (int g = 0; g < zones; g++) {
        // A new panel already has one graph, which takes the first set of statistics; the others
        // are created.
        AnT_Zone *zone = an_panel_zone(panel, 0);
        if (g > 0) {
            zone = an_zone_create();
            if (!zone) return -1;
            zone->panel = panel;
            zone->index = an_list_count(panel->zones);
            if (Kel_Ll_Append_Tail(panel->zones, zone) != 1) {
                an_zone_contents_dealloc_core(zone, 0);
                return -1;
            }
        }
        if (!have()) return inconsistency();
        int traces = 0;
        const int tf = count_form(cur(), "trace_count", &traces);
        if (tf == 0) return missing("trace_count");
        if (tf < 0) return inconsistency();
        if (traces < 1) {
            char m[64];
            std::snprintf(m, sizeof m, "Illegal Trace Count (%d) Parsed", traces);
            Hux_Msg(1, m, nullptr, nullptr);
            return -1;
        }
        next();
        for (int t = 0; t < traces; t++) {
            AnT_Vector *v = an_vector_create();
            if (!v) return -1;
            // The statistic joins the graph before it is read, so that one abandoned halfway is
            // released with the panel and not lost.
            if (Kel_Ll_Append_Tail(zone->vectors, v) != 1) {
                an_dealloc_vector(v);
                return -1;
            }
            if (statistic(zone, v) != 1) return -1;
        }
        // This second pass runs once the graph is complete: the bounds are those of the values as
        // displayed, and the display values of an enumerated statistic come from its finished
        // data.
        for (int t = 0; t < an_list_count(zone->vectors); t++) {
            AnT_Vector *v = an_zone_vector(zone, t);
            VeT_Vector shown{};
            an_zone_display_vector_get(zone, v, &shown);
            Ve_Set_Extrema_By_Bounds(&v->data, shown.lower_bound, shown.upper_bound);
            if (v->data.vector_type == VeC_Type_Enumerated && v->dict)
                Ve_Enum_Vector_Convert(&v->data, &v->enum_display, v->dict);
        }
        // Several statistics in one graph make it a shared one; a single one is shown as it is.
        zone->kind = an_list_count(zone->vectors) > 1 ? AnC_Zone_Together : AnC_Zone_As_Is;
        skip();
    }
    // The slot is emptied without releasing the panel, which is finished and goes into the model
    // on the next line. Left in the slot, it would be freed by the next build.
    model_->panel_under_construction = nullptr;
    an_insert_panel(panel, 1);
    return 1;
}

} // namespace

int an_panel_data_text_build(AnT_Model *model, const KelT_Textlist *lines) {
    KEL_FN("an_panel_data_text_build");
    if (!model || !lines) return -1;
    // The reader lives for this call only and borrows the lines. The result is 1, or -1 when the
    // build stopped.
    return Data_Text_Reader(model, lines).build();
}

int an_panelops_build_new_trace(HuxT_Control *c) {
    HuxT_Dbox *d = Hux_Ctl_Owner(c);
    // The text is read from the area as it stands, so the user's edits go into the new panel.
    const auto *lines = static_cast<const KelT_Textlist *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "a_show_trace_area")));
    if (lines && Amptr) an_panel_data_text_build(Amptr, lines);
    return 0;
}

/* ------------------------------------------------------------------------
** The spreadsheet export (docs/spreadsheet-export-file.md): what the
** graphs display, on one merged and sorted abscissa column per graph,
** into a new tab-separated file in the "tmp" folder of the
** administration directory, handed to the spreadsheet program.
*/
namespace {

/* The merged abscissas of a graph: each abscissa as often as the longest
** run of equal abscissas any one statistic has at it, in order.  Runs are
** merged statistic by statistic (each one's in order, as displayed values
** are), so the work is that of a sort of the runs, not of a walk from the
** list's head for each run.  Abscissas that are not numbers never equal
** anything: each gives a row of its own, after the others. */
std::vector<double> merged_abscissas(const std::vector<VeT_Vector> &shown) {
    // A run is one abscissa with the number of times it follows itself in one statistic. For 0, 1,
    // 1, 2 and 1, 2, 2 the rows are 0, 1, 1, 2, 2: at each abscissa the longest run counts, not
    // the sum.
    struct Run {
        double x;
        int k;
    };
    std::vector<Run> runs;
    std::vector<size_t> starts;
    size_t nans = 0;
    for (const VeT_Vector &w : shown) {
        starts.push_back(runs.size());
        for (int i = 0; i < w.length;) {
            const double x = Ve_X(&w, i);
            int j = i + 1;
            // A value that is not a number would upset the ordering below, so these are only
            // counted here.
            if (std::isnan(x)) {
                nans++;
                i = j;
                continue;
            }
            while (j < w.length && Ve_X(&w, j) == x) j++;
            runs.push_back({x, j - i});
            i = j;
        }
    }
    const auto by_x = [](const Run &a, const Run &b) { return a.x < b.x; };
    starts.push_back(runs.size());
    // Merging requires that each statistic's runs are in order. If one is not, everything is
    // sorted instead, with the same rows as the result.
    bool each_sorted = true;
    for (size_t s = 0; s + 1 < starts.size() && each_sorted; s++)
        each_sorted = std::is_sorted(runs.begin() + long(starts[s]), runs.begin() + long(starts[s + 1]), by_x);
    if (each_sorted) {
        // Before turn s the runs of the statistics before it form one sorted stretch, and each
        // turn merges the next statistic's runs into that stretch.
        for (size_t s = 1; s + 1 < starts.size(); s++)
            std::inplace_merge(runs.begin(), runs.begin() + long(starts[s]), runs.begin() + long(starts[s + 1]), by_x);
    } else {
        std::stable_sort(runs.begin(), runs.end(), by_x);
    }
    std::vector<double> out;
    out.reserve(runs.size() + nans);
    // Equal abscissas of different statistics now stand side by side; they collapse into one group
    // with the greatest of their counts.
    for (size_t r = 0; r < runs.size();) {
        size_t e = r;
        int most = 0;
        while (e < runs.size() && runs[e].x == runs[r].x) most = std::max(most, runs[e++].k);
        out.insert(out.end(), static_cast<size_t>(most), runs[r].x);
        r = e;
    }
    out.insert(out.end(), nans, std::numeric_limits<double>::quiet_NaN());
    return out;
}

/* The lines of the table, written in blocks. */
class Cells {
public:
    explicit Cells(KelT_File *f) : f_(f) { buf_.reserve(kBlock + 256); }
    void cell(const char *text) {
        // The tab follows each cell, the last of a line included, so an empty text still keeps its
        // column.
        buf_ += text;
        buf_ += '\t';
    }
    void number(double v) {
        // "%lf" writes the largest double with over 300 digits before the point, so 400 characters
        // are enough for any value.
        char t[400];
        std::snprintf(t, sizeof t, "%lf", v);
        cell(t);
    }
    void end_line() {
        buf_ += '\n';
        if (buf_.size() >= kBlock) flush();
    }
    // Must be called once after the last line, since nothing else writes the remainder. A failed
    // write is remembered, so the result of that last call speaks for the whole file.
    bool flush() {
        if (!buf_.empty() && Kel_File_Write(f_, buf_.data(), buf_.size()) != 1) ok_ = false;
        buf_.clear();
        return ok_;
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    KelT_File *f_;
    std::string buf_;
    bool ok_ = true;
};

} // namespace

// Works in place and keeps the length: "run1: node 0" becomes "run1__node_0".
void an_filename_cleanup(char *name) {
    /* The path separator too: a name never leaves the folder. */
    for (char *c = name; c && *c; c++)
        if (std::strchr("*<>&|\\'\":~[]; /", *c)) *c = '_';
}

int an_panel_zone_list_export_trace(KelT_Ll_Desc *zones, KelT_File *f) {
    KEL_FN("an_panel_zone_list_export_trace");
    const int graphs = an_list_count(zones);
    int total = 0;
    for (int g = 0; g < graphs; g++) total += an_list_count(static_cast<AnT_Zone *>(Kel_Ll_Position_N(zones, g))->vectors);
    Hux_Progress_Bar_Start("Determining Data For Spreadsheet", total);
    std::vector<std::vector<VeT_Vector>> shown(static_cast<size_t>(graphs));
    std::vector<std::vector<double>> rows(static_cast<size_t>(graphs));
    size_t longest = 0;
    for (int g = 0; g < graphs; g++) {
        auto *z = static_cast<AnT_Zone *>(Kel_Ll_Position_N(zones, g));
        for (int i = 0; i < an_list_count(z->vectors); i++) {
            VeT_Vector w{};
            an_zone_display_vector_get(z, an_zone_vector(z, i), &w);
            // Without values there is nothing to read, and a length of 0 keeps the loops below
            // away from the missing array.
            if (!w.ordinates) w.length = 0;
            shown[g].push_back(w);
            Hux_Progress_Bar_Advance(1);
        }
        rows[g] = merged_abscissas(shown[g]);
        longest = std::max(longest, rows[g].size());
    }
    Hux_Progress_Bar_End();
    // One step for each row and one for the end.
    Hux_Progress_Bar_Start("Writing Spreadsheet Data", static_cast<int>(std::min<size_t>(longest + 1, INT_MAX)));
    Cells out(f);
    for (int g = 0; g < graphs; g++) {
        auto *z = static_cast<AnT_Zone *>(Kel_Ll_Position_N(zones, g));
        AnT_Vector *first = an_zone_vector(z, 0);
        out.cell(first && first->vert_scalar ? first->vert_scalar : "");
        for (int i = 0; i < an_list_count(z->vectors); i++) {
            AnT_Vector *v = an_zone_vector(z, i);
            out.cell(v->full_name && *v->full_name ? v->full_name : nz(v->horiz_scalar));
        }
        // An empty column closes each graph's block, so a graph of n statistics takes n + 2
        // columns: its abscissa, its values and this one.
        out.cell("");
    }
    out.end_line();
    // For each statistic the next entry not yet written. The rows run in the order of the
    // abscissas, so one walk through each statistic is enough.
    std::vector<std::vector<int>> read(static_cast<size_t>(graphs));
    for (int g = 0; g < graphs; g++) read[g].assign(shown[g].size(), 0);
    for (size_t r = 0; r < longest; r++) {
        Hux_Progress_Bar_Advance(1);
        for (int g = 0; g < graphs; g++) {
            const size_t n = shown[g].size();
            if (r >= rows[g].size()) {
                // A graph with no rows left is padded to its full n + 2 columns; otherwise the
                // graphs to its right would slide to the left.
                for (size_t c = 0; c < n + 2; c++) out.cell("");
                continue;
            }
            const double x = rows[g][r];
            out.number(x);
            for (size_t i = 0; i < n; i++) {
                const VeT_Vector &w = shown[g][i];
                int &p = read[g][i];
                // An entry is used up by the row it is written in, so repeated abscissas go into
                // successive rows. For rows 0, 1, 1, 2, 2 a statistic with entries at 1, 2, 2
                // gives #N/A, a value, #N/A and two values.
                if (p < w.length && Ve_X(&w, p) == x) {
                    const double y = w.ordinates[p++];
                    // A reserved value has no meaning in a spreadsheet, so its cell reads #N/A;
                    // the entry still counts as written.
                    if (Ve_Is_Ordinary(y)) out.number(y);
                    else out.cell("#N/A");
                } else {
                    out.cell("#N/A");
                }
            }
            out.cell("");
        }
        out.end_line();
    }
    Hux_Progress_Bar_Advance(1);
    Hux_Progress_Bar_End();
    return out.flush() ? 1 : -1;
}

int an_panel_zone_list_export(KelT_Ll_Desc *zones, const char *export_name) {
    KEL_FN("an_panel_zone_list_export");
    // The file name keeps at most 10 characters of the title and is cut before it is cleaned:
    // "run1: node_0" gives "run1__node". Without a title it is "empty".
    char name[11] = "";
    std::snprintf(name, sizeof name, "%s", export_name && *export_name ? export_name : "empty");
    an_filename_cleanup(name);
    const std::string dir = std::string(KelE_Env_Admin_Dir && *KelE_Env_Admin_Dir ? KelE_Env_Admin_Dir : "/tmp") + "/tmp";
    /* The first free name, made at once so that nothing else takes it. */
    std::string path = dir + "/" + name + ".txt";
    int made = Kel_File_Create_New(path.c_str());
    // The result 0 means that the name is taken, and the next number is tried: name.txt,
    // name0.txt, name1.txt and so on. Any other result ends the search.
    for (long counter = 0; made == 0 && counter < 100000; counter++) {
        path = dir + "/" + name + std::to_string(counter) + ".txt";
        made = Kel_File_Create_New(path.c_str());
    }
    KelT_File *f = made == 1 && path.size() <= AnC_Text_Max ? Kel_File_Open(path.c_str(), 2) : nullptr;
    if (!f) {
        Hux_Msg(2, "Unable to write plot data to", path.c_str(), nullptr);
        return -1;
    }
    Hux_Msg(3, "Writing plot data to", path.c_str(), "Use X-Y Plot for best results.");
    const int rc = an_panel_zone_list_export_trace(zones, f);
    // The file is either aborted or closed, not both: after a failed export the next condition is
    // already true and does not reach the closing. A close that fails counts as a failed export as
    // well.
    if (rc != 1) Kel_File_Abort(f);
    if (rc != 1 || Kel_File_Close(f) != 1) {
        Hux_Msg(2, "Unable to write plot data to", path.c_str(), nullptr);
        return -1;
    }
    // The program is started only after the file has been closed, so it finds the data complete. A
    // failed start is reported, but the export still counts as done.
    if (ZorE_Spreadsheet_Prog && *ZorE_Spreadsheet_Prog) {
        const char *argv[1] = {path.c_str()}; /* one argument: no shell reads the path */
        if (Kel_Process_Launch(ZorE_Spreadsheet_Prog, 1, argv, Kel_Process_Null_Handler, nullptr, 0) < 0)
            Kel_Error_Print(2, "an_panel", "Unable to start", ZorE_Spreadsheet_Prog, nullptr);
    } else {
        Hux_Msg(3, "No value for spreadsheet_prog environment attribute specified.",
                "Spreadsheet data written to temporary file:", path.c_str());
    }
    return 1;
}

void an_panel_export(AnT_Panel *panel) {
    KEL_FN("an_panel_export");
    if (!panel) return;
    // The file is named after the panel's title as composed for its window, without the fallback
    // to the serial number.
    char title[AnC_Text_Size] = "";
    An_Panel_Title_Determine(panel, title);
    an_panel_zone_list_export(panel->zones, title);
}

void an_panel_zone_export(AnT_Zone *zone) {
    KEL_FN("an_panel_zone_export");
    if (!zone) return;
    // The exporter works on a list of graphs, so a single one is put into a list made for this
    // call.
    KelT_Ll_Desc *one = Kel_Ll_Create();
    if (!one || Kel_Ll_Append_Tail(one, zone) != 1) {
        Kel_Ll_Destroy(one);
        return;
    }
    AnT_Vector *first = an_zone_vector(zone, 0);
    an_panel_zone_list_export(one, first ? nz(first->full_name) : "empty");
    Kel_Ll_Destroy(one); /* the list only: the graph stays its panel's */
}
