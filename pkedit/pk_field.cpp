/*
** Fields on the grid: snapping to the 5 by 30 grid, the occupancy test,
** hit testing, default names, placing a new field, and drawing and erasing
** a field box with its name and size texts.
*/
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "pk_int.h"

/* ========================================================================
** Grid, occupancy, hit test, names
*/
extern "C" void pk_pos_snap(const HuxT_Point *src_pt_ptr, HuxT_Point *dest_pt_ptr) {
    if (!src_pt_ptr || !dest_pt_ptr) return;
    int x = src_pt_ptr->x, y = src_pt_ptr->y;
    /* C++ remainders take the sign of the value: toward zero. */
    dest_pt_ptr->x = static_cast<short>(x - x % PKC_GRID_X);
    dest_pt_ptr->y = static_cast<short>(y - y % PKC_GRID_Y);
}

static HuxT_Bbox box_of(const HuxT_Rect &r) {
    HuxT_Bbox b;
    rect_to_bbox(&r, &b);
    return b;
}

extern "C" int pk_pos_occupied(const HuxT_Rect *box, int obj_select_flags) {
    PkT_Model *m = PkI_Model_Ptr;
    if (!box || !m) return 0;
    HuxT_Rect r = *box;
    HuxT_Point corner = {r.x, r.y};
    pk_pos_snap(&corner, &corner);
    /* Shrunk by one on every side: a box that only shares an edge with a
    ** field does not meet it. */
    r.x = static_cast<short>(corner.x + 1);
    r.y = static_cast<short>(corner.y + 1);
    r.width = static_cast<short>(r.width - 2);
    r.height = static_cast<short>(r.height - 2);
    HuxT_Bbox probe = box_of(r);
    return pk_index_box_occupied(m, &probe, obj_select_flags);
}

extern "C" PkT_Field *pk_field_find(PkT_Model *model_ptr, HuxT_Point *vp_ptr) {
    if (!model_ptr || !vp_ptr) return nullptr;
    for (int i = 0; i < model_ptr->fields->count; i++) {
        auto *f = static_cast<PkT_Field *>(model_ptr->fields->items[i]);
        HuxT_Bbox b = box_of(f->box);
        if (in_bbox(vp_ptr, &b)) return f;
    }
    return nullptr;
}

extern "C" void pk_model_new_field_name(PkT_Model *model_ptr, char *name_buf) {
    if (!model_ptr || !name_buf) return;
    for (int n = model_ptr->fields->count;; n++) {
        snprintf(name_buf, OBJC_TEXT_SIZE, "field_%d", n);
        if (!pk_index_field_named(model_ptr, name_buf)) return;
    }
}

/* ========================================================================
** Drawing
*/
static int text_width(const char *text, int font) {
    HuxT_Bbox b;
    Hux_String_Box_Calc(text, font, &b);
    return b.x2 - b.x1;
}

static int text_height(const char *text, int font) {
    HuxT_Bbox b;
    Hux_String_Box_Calc(text, font, &b);
    return b.y2 - b.y1;
}

extern "C" void pk_field_texts(const PkT_Field *field, const char *name, PkT_Field_Texts *out) {
    const HuxT_Rect &b = field->box;
    HuxT_Rect &r = out->inner;
    r = HuxT_Rect{static_cast<short>(b.x + 1), static_cast<short>(b.y + 1),
                  static_cast<short>(b.width - 3), static_cast<short>(b.height - 3)};
    if (HuxS_Imp_Mono) r = b;
    int px = b.x + b.width / 2, py = b.y + b.height / 2;
    py -= text_height("Ahy", 0) / 2;
    int taller = text_height((std::string(name) + "A").c_str(), 0) - text_height(name, 0);
    if (taller > 0) py += taller;
    if (field->size == -1) {
        snprintf(out->long_text, sizeof out->long_text, "%s", "(inherited)");
        snprintf(out->short_text, sizeof out->short_text, "%s", "inhrtd.");
    } else {
        snprintf(out->long_text, sizeof out->long_text, "(%d bits)", field->size);
        snprintf(out->short_text, sizeof out->short_text, "%d", field->size);
    }
    int n = text_width(name, 0), lw = text_width(out->long_text, 2),
        sw = text_width(out->short_text, 2);
    bool keep_long = true, keep_short = true;
    int name_x = r.x + 1;
    if (r.height > 30) { /* the size under the name */
        if (r.width > n + 2) name_x = px - n / 2;
        if (r.width <= lw + 2) {
            keep_long = false;
            if (r.width <= sw + 2) keep_short = false;
        }
    } else if (r.width > n + 2 * sw + 3) { /* the size beside the name */
        name_x = px - n / 2;
        if (r.width <= n + 2 * lw + 3) keep_long = false;
    } else {
        if (r.width <= n + lw + 3) {
            keep_long = false;
            if (r.width <= n + sw + 3) keep_short = false;
        }
    }
    out->name_at = HuxT_Point{static_cast<short>(name_x), static_cast<short>(py)};
    out->size_text = keep_long ? out->long_text : keep_short ? out->short_text : nullptr;
}

/* The box widened by 4 left and right and 1 above and below: the sensitive
** areas it overlaps are hidden while the field is drawn. */
static HuxT_Bbox sense_box(const HuxT_Rect &b) {
    return HuxT_Bbox{b.x - 4, b.y - 1, b.x + b.width + 4, b.y + b.height + 1};
}

static void polyline(std::initializer_list<HuxT_Point> points, int color,
                     const HuxT_Point *origin) {
    HuxT_Path path{};
    path.color = color;
    for (const HuxT_Point &p : points) Hux_Path_Point_Append(&path, p.x, p.y);
    Huxrel_Draw_Longpath(&path, 3, origin);
    Hux_Path_Points_Dealloc(&path);
}

static HuxT_Point pt(int x, int y) { return HuxT_Point{static_cast<short>(x), static_cast<short>(y)}; }

extern "C" void pk_field_draw(PkT_Field *fd_ptr, const HuxT_Point *orig_ptr) {
    if (!fd_ptr) return;
    const HuxT_Rect &b = fd_ptr->box;
    HuxT_Bbox sense = sense_box(b);
    Hux_Sensarea_Overlap_Hide(&sense);
    char name[OBJC_TEXT_SIZE];
    pk_field_name_get(fd_ptr, name);
    PkT_Field_Texts t;
    pk_field_texts(fd_ptr, name, &t);
    HuxT_Bbox inner = box_of(t.inner);
    if (!HuxS_Imp_Mono) Huxrel_Fill_Box(&inner, fd_ptr->color, orig_ptr);
    int fg = Hux_Color_Tool_Fg_Get();
    Huxrel_Text_Draw_Fontptr(name, &t.name_at, 0, 1, nullptr, fd_ptr->color, fg, 3, orig_ptr);
    if (t.size_text) {
        HuxT_Point at = pt(t.inner.x + t.inner.width - 1, t.inner.y + t.inner.height);
        Huxrel_Text_Draw_Fontptr(t.size_text, &at, 2, 1, nullptr, fd_ptr->color, fg, 3, orig_ptr);
    }
    int x = b.x, y = b.y, w = b.width, h = b.height;
    if (HuxS_Imp_Mono) {
        Huxrel_Draw_Box(&inner, fg, orig_ptr);
    } else {
        int light = Hux_Mid_Light_Color_Get(fd_ptr->color);
        int dark = Hux_Mid_Dark_Color_Get(fd_ptr->color);
        polyline({pt(x, y + h - 1), pt(x, y), pt(x + w - 1, y)}, light, orig_ptr);
        polyline({pt(x + w - 1, y), pt(x + w - 1, y + h - 1), pt(x, y + h - 1)}, dark, orig_ptr);
        polyline({pt(x + w - 2, y + 1), pt(x + w - 2, y + h - 2), pt(x + 1, y + h - 2)}, dark,
                 orig_ptr);
    }
    if (fd_ptr->selected) {
        HuxT_Rect mark = {static_cast<short>(x + 1), static_cast<short>(y),
                          static_cast<short>(w - 4), static_cast<short>(h - 4)};
        HuxT_Point centre = pt(x + w / 2, y + h / 2 - 1);
        Huxrel_Rect_Mark_Draw(&mark, &centre, 3, HuxS_Imp_Mono ? 1 : fg, orig_ptr);
    }
    Hux_Sensarea_Overlap_Show(&sense);
}

extern "C" void pk_field_erase(PkT_Field *fd_ptr, const HuxT_Point *orig_ptr) {
    if (!fd_ptr) return;
    const HuxT_Rect &b = fd_ptr->box;
    HuxT_Bbox sense = sense_box(b);
    Hux_Sensarea_Overlap_Hide(&sense);
    if (fd_ptr->selected) {
        HuxT_Rect mark = {static_cast<short>(b.x + 1), static_cast<short>(b.y + 1),
                          static_cast<short>(b.width - 4), static_cast<short>(b.height - 4)};
        HuxT_Point centre = pt(b.x + b.width / 2, b.y + b.height / 2 - 1);
        Huxrel_Rect_Mark_Draw(&mark, &centre, 6, Hux_Color_Tool_Fg_Get(), orig_ptr);
    }
    HuxT_Bbox whole = box_of(b);
    Huxrel_Erase_Box(&whole, orig_ptr); /* the tool background over the box */
    Hux_Sensarea_Overlap_Show(&sense);
}

extern "C" void pk_model_draw(PkT_Model *model_ptr, const HuxT_Point *orig_ptr) {
    if (!model_ptr) return;
    for (int i = 0; i < model_ptr->fields->count; i++)
        pk_field_draw(static_cast<PkT_Field *>(model_ptr->fields->items[i]), orig_ptr);
}

extern "C" void pk_draw_header(void) {
    if (PkI_Model_Ptr) Hux_Set_Tool_Filename(PkI_Model_Ptr->name);
}

extern "C" int pk_model_redraw(void) {
    KEL_FN("pk_model_redraw");
    pk_model_draw(PkI_Model_Ptr, &PkI_Org);
    pk_draw_header();
    return 1;
}

extern "C" int pk_curmod_draw(void) {
    pk_model_draw(PkI_Model_Ptr, &PkI_Org);
    return 1;
}

/* ========================================================================
** Placing a field
*/
static HuxT_Rect gfx_obj_sz_rect; /* the outline the locate drags */

extern "C" void pk_field_create_button(void) {
    KEL_FN("pk_field_create_button");
    gfx_obj_sz_rect = HuxT_Rect{0, 0, 0, 0};
    pk_field_gfx_w_h_assign(32, &gfx_obj_sz_rect);
    HuxT_State *st = Hux_Alloc_State();
    if (!st) return;
    st->word[1] = reinterpret_cast<void *>(static_cast<intptr_t>(gfx_obj_sz_rect.width));
    st->word[2] = reinterpret_cast<void *>(static_cast<intptr_t>(gfx_obj_sz_rect.height));
    Hux_Locate_Rect(pk_field_locate, "Select location", &gfx_obj_sz_rect, Hux_Color_Tool_Fg_Get(),
                    1, 1);
    Hux_Depress_Button();
}

extern "C" void pk_field_locate(void) {
    KEL_FN("pk_field_locate");
    HuxT_State *st = Hux_State_Ptr();
    if (!st || !PkI_Model_Ptr) return;
    int w = static_cast<int>(reinterpret_cast<intptr_t>(st->word[1]));
    int h = static_cast<int>(reinterpret_cast<intptr_t>(st->word[2]));
    Hux_Dealloc_State();
    HuxT_Rect box = {static_cast<short>(Hux_Point.x - w / 2), static_cast<short>(Hux_Point.y - h / 2),
                     static_cast<short>(w), static_cast<short>(h)};
    if (pk_pos_occupied(&box, 2)) {
        Hux_Msg(2, "The selected position is occupied", "Please select a new location.", nullptr);
        pk_field_create_button();
        return;
    }
    PkT_Field *f = pk_field_create();
    if (!f) {
        Hux_Restore_Button();
        return;
    }
    pk_index_values_mine(PkI_Model_Ptr); /* the new field's, made with it */
    HuxT_Point corner = {box.x, box.y};
    pk_pos_snap(&corner, &corner);
    f->box.x = corner.x;
    f->box.y = corner.y;
    char name[OBJC_TEXT_SIZE];
    pk_model_new_field_name(PkI_Model_Ptr, name);
    obj_attr_set(nullptr, f->object, "name", 0, name);
    if (pk_model_field_add(PkI_Model_Ptr, f) != 1) {
        pk_field_destroy(f);
        Hux_Restore_Button();
        return;
    }
    pk_index_field_added(PkI_Model_Ptr, f);
    pk_field_draw(f, &PkI_Org);
    pk_model_unsave();
    if (Hux_Create_Mode() == 1) {
        /* The next box follows from just under the new one. */
        HuxT_Point below = {f->box.x, static_cast<short>(f->box.y + h + 2)};
        pk_field_create_button();
        Huxrel_Position_Cursor(&below, &PkI_Org);
    } else {
        Hux_Restore_Button();
    }
}
