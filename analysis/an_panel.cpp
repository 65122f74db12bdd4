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

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

AnT_Panel_Draw_State *state_of(HuxT_Dbox *window) {
    return window ? static_cast<AnT_Panel_Draw_State *>(Hux_Dbox_State_Get(window)) : nullptr;
}


/* The left or top edge of a window of that size in cascade: corner plus
** (serial x 20) modulo the free room, or the corner when there is none. */
int cascade_edge(int corner, int far_edge, int size, int serial) {
    long long free_room = static_cast<long long>(far_edge) - corner - size;
    if (free_room <= 0) return corner;
    long long step = (static_cast<long long>(serial) * 20) % free_room;
    if (step < 0) step += free_room;
    return static_cast<int>(corner + step);
}

const char *text_or_empty(const char *t) { return t ? t : ""; }

/* The texts one after the other.  Appending rather than std::string's
** operator+, whose instances a compiler may emit with default visibility
** (the library would then export them). */
std::string join(std::initializer_list<const char *> parts) {
    std::string out;
    for (const char *p : parts) out.append(p ? p : "");
    return out;
}
bool empty(const char *t) { return !t || !*t; }

} // namespace

int an_scroll_pixels(double fraction) {
    double v = std::trunc(fraction * 10000);
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

/* ------------------------------------------------------------------------
** The draw state
*/
AnT_Panel_Draw_State *an_panel_draw_state_create(AnT_Panel *panel) {
    auto *st = static_cast<AnT_Panel_Draw_State *>(Kel_Alloc_Memory(sizeof(AnT_Panel_Draw_State)));
    if (st) an_panel_draw_state_init(panel, st);
    return st;
}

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
    if (!panel || panel->window) return;
    AnT_Panel_Draw_State *st = an_panel_draw_state_create(panel);
    if (!st) {
        Kel_Error_Print(2, "an_panel", "an_panel_dbox_install:", "no memory for the draw state",
                        nullptr);
        return;
    }
    char title[AnC_Text_Size] = "";
    if (panel->show_title) an_panel_window_title(panel, title);
    else An_Panel_Title_Determine(panel, nullptr);
    double sx = 0, sy = 0;
    Hux_Get_Scroll_Bars(&sx, &sy);
    const int ox = an_scroll_pixels(sx), oy = an_scroll_pixels(sy);
    HuxT_Bbox rect;
    if (determine_rect) {
        HuxT_Bbox box;
        HuxT_Point corner;
        Hux_Sector_Bbox(&box);
        Hux_Sector_Corner(&corner);
        an_panel_draw_global_metrics_set();
        const int cw = AnL_Panel_Draw_Label_Char_Area.width;
        const int ch = AnL_Panel_Draw_Label_Char_Area.height;
        const int width = ((an_panel_ord_label_max_chars_get(panel) + 8) * cw) / 12 + 414;
        const int lines = an_panel_num_labels(panel, width);
        const int height = (ch + 1) * lines + Hux_Tool_Border_Height_Top_Get() +
                           an_panel_abscissa_margin_get(panel) +
                           4 * an_list_count(panel->zones) + 311;
        const int left = cascade_edge(corner.x, box.x2, width, panel->serial);
        const int top = cascade_edge(corner.y, box.y2, height, panel->serial);
        rect = {left, top, left + width, top + height};
        panel->stored_rect = {left - ox, top - oy, left + width - ox, top + height - oy};
    } else {
        const AnT_Rect &s = panel->stored_rect;
        rect = {s.left + ox, s.top + oy, s.right + ox, s.bottom + oy};
    }
    HuxT_Dbox *w = panel->show_title ? Hux_Dbox_Create(title, &rect, options, st)
                                     : Hux_Dbox_Create(nullptr, &rect, options | 0x40, st);
    if (!w) {
        Kel_Free_Memory(st);
        return;
    }
    panel->window = w;
    an_panel_draw_state_init(panel, st);
    Hux_Dbox_State_Set(w, st);
    /* The callbacks in their order: draw, destroy, pointer buttons, keys,
    ** pointer moves, moved, resized, closed, tooltips. */
    Hux_Dbox_Action_Set(w, 4, an_panel_draw);
    Hux_Dbox_Action_Set(w, 6, an_panel_dbox_destroy);
    Hux_Dbox_Action_Set(w, 1, an_panel_draw_handle_mouse);
    Hux_Dbox_Action_Set(w, 3, an_panel_handle_key);
    Hux_Dbox_Action_Set(w, 0, an_mouse_move);
    Hux_Dbox_Action_Set(w, 9, an_dbox_move);
    Hux_Dbox_Action_Set(w, 7, an_dbox_resize);
    Hux_Dbox_Action_Set(w, 10, an_dbox_close);
    Hux_Dbox_Action_Set(w, 12, an_dbox_tooltip_calc);
    Hux_Dbox_Help_Card_Set(w, "view_results");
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
    if (AnL_Panel_Draw_Label_Char_Area.width == 0) an_panel_draw_global_metrics_set();
    const int ch = AnL_Panel_Draw_Label_Char_Area.height;
    if (panel->axis_mode == 2 && panel->time_unit == 0) {
        HuxT_Area a;
        Hux_Text_Area("00:00:00 MM", 9, &a);
        return a.width + 20;
    }
    if (panel->axis_mode == 1) return ch + 21;
    return 2 * ch + 22;
}

void an_panel_scale_height(AnT_Panel *panel, int total) {
    const int n = an_list_count(panel->zones);
    double sum = 0, weights = 0;
    for (int g = 0; g < n; g++) {
        sum += an_panel_zone(panel, g)->height;
        weights += an_panel_zone(panel, g)->height_weight;
    }
    /* Graphs never laid out have no height to scale (-1 each): the total
    ** is shared by their height weights, or equally. */
    const bool by_weight = !(sum > 0);
    const bool equal = by_weight && !(weights > 0 && std::isfinite(weights));
    double carry = 0;
    for (int g = 0; g < n; g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        double exact = by_weight ? (equal ? double(total) / n : total * z->height_weight / weights)
                                 : z->height * (total / sum);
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

void an_dbox_panel_areas_calc(AnT_Panel *panel) {
    if (!panel || !panel->window) return;
    AnT_Panel_Draw_State *st = state_of(panel->window);
    HuxT_Bbox b;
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
    an_dbox_panel_areas_calc(st->panel);
    Hux_Dbox_Refresh_Force(window);
    an_model_unsave_core(st->model, st->panel, AnC_Unsave_Changed);
    return 0;
}

int an_dbox_move(HuxT_Dbox *window, HuxT_Dbox_Event_Record *) {
    if (AnT_Panel_Draw_State *st = state_of(window))
        an_model_unsave_core(st->model, st->panel, AnC_Unsave_Changed);
    return 0;
}

int an_dbox_close(HuxT_Dbox *window, HuxT_Dbox_Event_Record *) {
    Hux_Dbox_Destroy(window);
    return 0;
}

int an_panel_dbox_destroy(HuxT_Dbox *window, HuxT_Dbox_Event_Record *) {
    KEL_FN("an_panel_dbox_destroy");
    AnT_Panel_Draw_State *st = state_of(window);
    if (!st) return 0;
    AnT_Panel *p = st->panel;
    if (p && p->window == window && p->free_with_window) {
        if (st->model && st->model->panels && Kel_Ll_Delete_Element(st->model->panels, p) == 1)
            an_model_unsave_core(st->model, p, AnC_Unsave_Removed);
        p->window = nullptr;
        an_panel_destroy(p);
    } else if (p && p->window == window) {
        p->window = nullptr;
    }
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
    auto owners = [&](AnT_Panel *owner) {
        for (int g = 0; g < an_list_count(panel->zones); g++) an_panel_zone(panel, g)->panel = owner;
    };
    owners(tmp);
    an_panel_dbox_install(tmp, 0x13CA, 0, 0);
    an_dbox_panel_areas_calc(tmp);
    tmp->show_title = 0;
    if (tmp->window) {
        const int kind = (options & 2) ? 3 : (options & 4) ? 5 : 1;
        Hux_Dbox_Title_Set(tmp->window, "");
        Hux_Dbox_Bitmap_Capture(tmp->window, path, kind);
    }
    owners(panel);
    if (listed) Kel_Ll_Delete_Element(model->panels, tmp);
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
    if (Kel_String_Equal(panel->start_date, "unspecified") ||
        Kel_Date_From_Strings(panel->start_date, "00:00:00", &secs) != 1) {
        panel->axis_mode = 1;
    } else {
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
        if (options & 1) Kel_Str_Dyn_Replace(&vec->vert_label, "");
        if (Kel_Ll_Append_Tail(first->vectors, vec) != 1) {
            an_dealloc_vector(vec);
            vec = nullptr;
        }
    }
    if (AnT_Vector *derived = vec ? an_vector_derived_process(vec) : nullptr) {
        an_chooser_vector_function_execute(derived, 11, 0.0, &panel->axis_mode);
        AnT_Zone *z = an_zone_create();
        if (!z || Kel_Ll_Append_Tail(z->vectors, derived) != 1) {
            an_dealloc_vector(derived);
            if (z) an_zone_contents_dealloc_core(z, 0);
        } else {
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
    if (panel) an_panel_dbox_install(panel, 0x13CA, 1, 0);
    return panel;
}

AnT_Panel *An_Panel_Create_From_Ov_File_Element_Core(const char *file_name, OvT_Element *element,
                                                     int width, int height, int options) {
    KEL_FN("An_Panel_Create_From_Ov_File_Element_Core");
    AnT_Panel *panel = an_panel_create_from_ov_file_element(file_name, element, options);
    if (!panel) return nullptr;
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
    const char *text[6];
    int *show[6];
    explicit Parts(AnT_Vector *v)
        : text{v->file_name, v->report_name, v->object_name,
               v->stat_name, v->annotation,  v->parameter},
          show{&v->show_file, &v->show_report, &v->show_object,
               &v->show_stat, &v->show_annotation, &v->show_parameter} {}
};
enum { kFile, kReport, kObject, kStat, kAnnotation, kParameter };

template <typename F> void each_vector(AnT_Panel *panel, F f) {
    for (int g = 0; g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        for (int i = 0; i < an_list_count(z->vectors); i++) f(z, an_zone_vector(z, i));
    }
}

void put(char *out, const std::string &s) {
    if (out) std::snprintf(out, AnC_Text_Size, "%s", s.c_str());
}

} // namespace

void An_Panel_Title_Determine(AnT_Panel *panel, char *title) {
    KEL_FN("An_Panel_Title_Determine");
    if (!panel) {
        put(title, "");
        return;
    }
    bool needs_flags = false, has[4] = {false, false, false, false}, any = false;
    std::string common[4];
    bool emptied[4] = {false, false, false, false};
    each_vector(panel, [&](AnT_Zone *, AnT_Vector *v) {
        Parts p(v);
        if (!*p.show[kFile] && !*p.show[kReport] && !*p.show[kObject] && !*p.show[kStat])
            needs_flags = true;
        for (int k = 0; k < 4; k++) {
            const char *t = text_or_empty(p.text[k]);
            if (*t && !(k == kReport && std::strcmp(t, "none") == 0)) has[k] = true;
            if (!any) common[k] = t;
            else if (!emptied[k] && common[k] != t) common[k].clear(), emptied[k] = true;
        }
        any = true;
    });
    bool has_file = has[kFile], has_report = has[kReport], has_object = has[kObject],
         has_stat = has[kStat];
    if (!empty(panel->title)) {
        put(title, panel->title);
    } else if (!any) {
        put(title, "");
    } else {
        std::string t;
        if (has_object && !common[kObject].empty()) {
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
    if (!needs_flags) return;
    const bool keep[4] = {has_file, has_report, has_object, has_stat};
    each_vector(panel, [&](AnT_Zone *, AnT_Vector *v) {
        Parts p(v);
        for (int k = 0; k < 6; k++) *p.show[k] = 0;
        for (int k = 0; k < 4; k++)
            if (keep[k] && !empty(p.text[k])) *p.show[k] = 1;
        if (!empty(p.text[kAnnotation])) *p.show[kAnnotation] = 1;
        if (!empty(p.text[kParameter])) *p.show[kParameter] = 1;
    });
}

void an_panel_window_title(AnT_Panel *panel, char *title) {
    An_Panel_Title_Determine(panel, title);
    /* Statistics that share no name (several results files, scalars)
    ** compose none: the window is then named by its serial, as its
    ** dialogs name it, rather than left without a title. */
    if (panel && title && !*title) std::snprintf(title, AnC_Text_Size, "Panel #%d", panel->serial + 1);
}

void an_panel_draw_ordinate_label_determine(AnT_Zone *, AnT_Vector *vector, char *text) {
    if (!empty(vector->vert_label)) {
        put(text, vector->vert_label);
        return;
    }
    std::string out;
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
    KelT_Textlist *lines = Kel_Textlist_Create();
    if (!lines) return nullptr;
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
    add(v->show_stat && once != 1, "", v->stat_name);
    add(v->show_annotation, "Annotation: ", v->annotation);
    add(v->show_parameter, "Parameter: ", v->parameter);
    return lines;
}

int an_zone_num_labels(AnT_Zone *zone, int) {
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
    for (int g = 0; panel && g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
        HuxT_Bbox b = plot_box(z);
        if (in_bbox(&point, &b)) return z;
    }
    return nullptr;
}

int an_panel_new_zone_index_pt_find(AnT_Panel *panel, HuxT_Point point) {
    const int n = panel ? an_list_count(panel->zones) : 0;
    for (int g = 0; g < n; g++)
        if (an_panel_zone(panel, g)->top >= point.y) return g;
    return n;
}

AnT_Zone *an_panel_zone_rect_find(AnT_Panel *panel, QelT_Rect rect) {
    AnT_Zone *best = nullptr;
    int tallest = -1;
    for (int g = 0; panel && g < an_list_count(panel->zones); g++) {
        AnT_Zone *z = an_panel_zone(panel, g);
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
    return d.step != 0.0 || !d.abscissae ? d.start + i * d.step : d.abscissae[i];
}

/* The "Y:" line, and the "\nX:" line of an ordinary time. */
std::string ord_abs_text(AnT_Zone *zone, double value, double time) {
    std::string out;
    if (value == VeC_Plus_Inf) {
        out = "Y: infinity";
    } else if (value == VeC_Minus_Inf) {
        out = "Y: -infinity";
    } else if (special_value(value)) {
        out = "Y: undefined";
    } else {
        const AnT_Box &vb = zone->visible_box;
        int int_digits = 1, frac_digits = 0;
        Kel_Na_Format_Recommend_Based_On_Range(vb.y0, vb.y1, (vb.y1 - vb.y0) / zone->height, 1,
                                               &int_digits, &frac_digits);
        char num[KELC_NA_TEXT_SIZE];
        out = std::string("Y: ") +
              Kel_Na_Double_To_String(value, int_digits, frac_digits, 2, 2, 1, num);
    }
    if (special_value(time)) return out;
    char label[AnC_Text_Size] = "";
    an_panel_draw_time_label_get(zone, nullptr, time, label, nullptr);
    std::string first = label, second;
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
        if (!(row >= SHRT_MIN && row <= SHRT_MAX)) continue;
        const int distance = std::abs(static_cast<short>(row) - point.y);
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
        Hux_Dbox_Indicator(window, "");
        return 0;
    }
    const HuxT_Point pointer = pointer_in(window);
    double x0 = 0, y0 = 0;
    origins(zone, &x0, &y0);
    const double X = (pointer.x - x0) * zone->x_scale, Y = (y0 - pointer.y) * zone->y_scale;
    std::string text = ord_abs_text(zone, Y, X);
    const double threshold = an_mouse_threshold_find(zone, pointer);
    if (threshold != VeC_Undefined) text += "\nThreshold:\n" + ord_abs_text(zone, threshold, VeC_Plus_Inf);

    /* The nearest point, or the bar under the pointer: later statistics
    ** first, lower entries first within one. */
    const AnT_Vector *best_stat = nullptr;
    double best_value = VeC_Minus_Inf, best_time = VeC_Minus_Inf, best_distance = VeC_Plus_Inf;
    for (int i = an_list_count(zone->vectors) - 1; i >= 0; i--) {
        AnT_Vector *v = an_zone_vector(zone, i);
        VeT_Vector d;
        an_zone_display_vector_get(zone, v, &d);
        if (d.length > kTooltipValuesMax || !d.ordinates) continue;
        const bool bar = v->draw_style == AnC_Style_Bar || v->draw_style == AnC_Style_Bar_Chart;
        for (int k = 0; k < d.length; k++) {
            const double value = d.ordinates[k];
            if (value == VeC_Undefined || value == VeC_Not_Computed || value == VeC_End_Of_Data)
                continue;
            const double t = abscissa(d, k);
            const bool infinite = value == VeC_Plus_Inf || value == VeC_Minus_Inf;
            if (bar) {
                /* A bar spans to the next abscissa; with explicit
                ** abscissae the last bar is open to the right. */
                const bool open_end = d.step == 0.0 && d.abscissae && k + 1 >= d.length;
                const double end = open_end ? VeC_Plus_Inf : abscissa(d, k + 1);
                if (X < t || (!open_end && X > end)) continue;
                if (infinite || Y <= value) {
                    best_stat = v;
                    best_value = value;
                    best_time = t;
                    best_distance = (value - Y) / zone->y_scale;
                }
            } else if (infinite) {
                if (best_value == VeC_Plus_Inf || best_value == VeC_Minus_Inf) {
                    best_stat = v;
                    best_value = value;
                    best_time = t;
                    best_distance = VeC_Plus_Inf;
                }
            } else {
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

int an_mouse_move(HuxT_Dbox *, HuxT_Dbox_Event_Record *) { return 0; }

int an_panel_handle_key(HuxT_Dbox *window, HuxT_Dbox_Event_Record *event) {
    AnT_Panel_Draw_State *st = state_of(window);
    AnT_Panel *panel = st ? st->panel : nullptr;
    AnT_Zone *first = panel ? an_panel_zone(panel, 0) : nullptr;
    if (!first || !event) return 0;
    const double step = 2 * first->x_tick;
    const AnT_Box b = first->bounds_box;
    auto scroll = [&](double by) {
        for (int g = 0; g < an_list_count(panel->zones); g++) {
            AnT_Zone *z = an_panel_zone(panel, g);
            z->bounds_box.x0 = b.x0 + by;
            z->bounds_box.x1 = b.x1 + by;
        }
        Hux_Dbox_Refresh_Force(window);
    };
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
    if (new_height < 0) new_height = total / (n + count);
    if (new_height < kZoneMinimum) new_height = kZoneMinimum;
    const long long free_px = total - gaps - count * (new_height + kZoneExtra);
    if (free_px < 0 && !despite_minimum) {
        Hux_Msg(1, "Panel dialog box is too small to contain new graphs.", "", "");
        return -1;
    }
    zones_shrink(panel, total, free_px);
    for (int i = position; i < n; i++) {
        AnT_Zone *z = an_panel_zone(panel, i);
        z->index += count;
        if (z->graph_dbox) {
            char title[32];
            std::snprintf(title, sizeof title, "Graph #%d", z->index + 1);
            Hux_Dbox_Title_Set(z->graph_dbox, title);
        }
    }
    AnT_Zone *reference = n > 0 ? an_panel_zone(panel, 0) : nullptr;
    int inserted = 0;
    for (int j = 0; j < count; j++) {
        AnT_Zone *z = an_list_count(zones) > 0 ? static_cast<AnT_Zone *>(Kel_Ll_Delete_Position(zones, 0))
                                               : an_zone_create();
        if (!z) return -1;
        if (reference && !an_zone_trace_compatible(reference, an_zone_vector(z, 0), nullptr)) {
            z->panel = nullptr;
            an_zone_contents_dealloc_core(z, 0);
            continue;
        }
        z->index = position + j;
        z->panel = panel;
        z->height = static_cast<int>(new_height);
        if (reference) {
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
    if (source && target && source->zones && target->zones) {
        if (target_zone) {
            const int at = Kel_Ll_Position_Of(target->zones, target_zone);
            /* What is left of the source joins the target after the last
            ** graph filled; after all its graphs when the target graph is
            ** not the panel's. */
            index = an_list_count(target->zones);
            for (int g = at; at >= 0 && g < an_list_count(target->zones) &&
                             an_list_count(source->zones) > 0;
                 g++) {
                AnT_Zone *into = an_panel_zone(target, g);
                auto *from = static_cast<AnT_Zone *>(Kel_Ll_Delete_Position(source->zones, 0));
                /* Each statistic leaves the source graph, first to last
                ** (taken in order, the list emptied at the end). */
                for (int k = 0; k < an_list_count(from->vectors); k++) {
                    auto *v = static_cast<AnT_Vector *>(from->vectors->items[k]);
                    if (an_zone_trace_compatible(into, v, nullptr) &&
                        Kel_Ll_Append_Tail(into->vectors, v) == 1) {
                        v->color = 0;
                        an_vector_polish(v, into);
                    } else {
                        an_dealloc_vector(v);
                    }
                }
                Kel_Ll_Clear(from->vectors);
                an_zone_contents_dealloc_core(from, 0);
                an_panel_abs_minmax_set(target);
                into->data_box.x0 = into->bounds_box.x0 = target->x_min;
                into->data_box.x1 = into->bounds_box.x1 = target->x_max;
                an_zone_ordinate_autosize(into, 1);
                into->y_range_set = 0;
                index = g + 1;
            }
        }
        if (an_list_count(source->zones) > 0)
            an_panelops_add_zones(target, index, an_list_count(source->zones), source->zones, -1, 1);
    }
    an_panel_destroy(source);
}

/* ------------------------------------------------------------------------
** The Panel Operations dialog, the statistic texts and the export
*/
void an_panelops_dbox_start(AnT_Panel *panel) {
    if (panel) Kel_Error_Print(2, "Analysis Panel", "The Panel Operations dialog is not built yet.", "", "");
}
void an_panelops_show_trace_info(AnT_Panel *panel) {
    if (panel) Kel_Error_Print(2, "an_panel", "The Statistic Information window is not built yet.", "", "");
}
void an_panel_export(AnT_Panel *panel) {
    if (panel) Kel_Error_Print(2, "an_panel", "The spreadsheet export is not built yet.", "", "");
}
void an_panel_zone_export(AnT_Zone *zone) {
    if (zone) Kel_Error_Print(2, "an_panel", "The spreadsheet export is not built yet.", "", "");
}
