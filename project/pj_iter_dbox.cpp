/*
** The declarative dialog builder: elements placed at a row cursor, their
** controls made on the toolkit, and the enable and value dependencies,
** mutual exclusion and edit field validation wired between them.
*/
#include "pj_iter_dbox.h"

#include <algorithm>
#include <new>
#include <string>

#include "kel.h"
#include "pj_int.h"

namespace {

/* Widths are measured in font 8, table titles in font 4. */
constexpr int Text_Font = 8;
constexpr int Title_Font = 4;

void out_of_memory() { Kel_Error_Print(2, PjC_Package, "Out of memory.", nullptr, nullptr); }
void lookup_failed() {
    Kel_Error_Print(2, PjC_Package, "Lookup on UI elem id failed.", nullptr, nullptr);
}

short clamp16(long v) { return static_cast<short>(std::clamp<long>(v, -32768, 32767)); }

/* The control's box for the element's rectangle. */
HuxT_Bbox pj_iter_rect_to_bbox(const PjT_Iter_Ui_Elem &e) {
    return HuxT_Bbox{e.x, e.y, e.x + e.width, e.y + e.height};
}

/* Takes the declaration's pairs into a list (the list owns them now). */
std::shared_ptr<PjT_Iter_Dep_List> take_pairs(const std::vector<PjT_Iter_Dep_Pair *> &pairs) {
    auto list = std::make_shared<PjT_Iter_Dep_List>();
    list->reserve(pairs.size());
    for (PjT_Iter_Dep_Pair *p : pairs)
        if (p) list->emplace_back(p);
    return list;
}

void free_pairs(const PjT_Iter_Elem_Args &args) {
    for (PjT_Iter_Dep_Pair *p : args.enable_deps) delete p;
    for (PjT_Iter_Dep_Pair *p : args.value_deps) delete p;
}

/* The extents take in the element. */
void extend(PjT_Iter_Dbox_State *s, const PjT_Iter_Ui_Elem &e) {
    s->right_extent = std::max<short>(s->right_extent, clamp16(e.x + e.width));
    s->bottom_extent = std::max<short>(s->bottom_extent, clamp16(e.y + e.height));
}

/* The extents take in the placed element and the cursor moves past it. */
void placed(PjT_Iter_Dbox_State *s, const PjT_Iter_Ui_Elem &e) {
    extend(s, e);
    s->cursor_x = clamp16(e.x + e.width + s->horizontal_spacing);
}

/* A new element at the cursor, appended to the state's list. */
PjT_Iter_Ui_Elem *append(PjT_Iter_Dbox_State *s, int kind, int id, int width, int height) {
    auto e = std::make_unique<PjT_Iter_Ui_Elem>();
    e->dialog = s->dialog;
    e->kind = kind;
    e->id = id;
    e->x = s->cursor_x;
    e->y = s->cursor_y;
    e->width = clamp16(width);
    e->height = clamp16(height);
    s->elements.push_back(std::move(e));
    return s->elements.back().get();
}

/* The element's control made: help texts, added to the dialog, indexed. */
void attach(PjT_Iter_Dbox_State *s, PjT_Iter_Ui_Elem *e, HuxT_Control *c, const char *help) {
    if (!c) return;
    if (help) Hux_Ctl_Strings_Set(c, help, help, nullptr, nullptr);
    if (Hux_Dbox_Ctl_Add(s->dialog, c) != 1) {
        /* Refused (no dialog, or its name taken): the element stays without
        ** a control, so that the layout is still what was declared. */
        Hux_Ctl_Destroy(c);
        return;
    }
    e->control = c;
    s->by_control[c] = e;
}

/* A newline: an element whose right edge is 0; the next row starts at
** the horizontal spacing, the vertical spacing below the lowest edge. */
void newline(PjT_Iter_Dbox_State *s, int id) {
    PjT_Iter_Ui_Elem *e = append(s, PjC_Iter_Ui_Newline, id, -s->cursor_x, 0);
    s->cursor_y = clamp16(s->bottom_extent + s->vertical_spacing);
    placed(s, *e);
}

int check_state(HuxT_Control *c) {
    return static_cast<int>(reinterpret_cast<intptr_t>(Hux_Ctl_Data_Get(c)));
}
void check_set(HuxT_Control *c, int on) {
    Hux_Ctl_Data_Set(c, reinterpret_cast<void *>(static_cast<intptr_t>(on ? 1 : 0)));
}

/* ------------------------------------------------------------------------
** Dependencies
*/
void enable_dependencies(PjT_Iter_Ui_Elem *src) {
    if (!src || !src->enable_dependents) return;
    PjT_Iter_Dbox_State *s = static_cast<PjT_Iter_Dbox_State *>(Hux_Dbox_State_Get(src->dialog));
    if (!s) return;
    for (const auto &pair : *src->enable_dependents) {
        std::vector<PjT_Iter_Ui_Elem *> found = pj_iter_ui_elems_by_id_get(s, pair->id);
        if (found.empty()) {
            lookup_failed();
            return;
        }
        int on = pair->enable ? pair->enable(src) : 1;
        for (PjT_Iter_Ui_Elem *d : found) {
            if (!d->control) continue;
            if ((Hux_Ctl_Is_Enabled(d->control) != 0) != (on != 0))
                Hux_Ctl_Enable_Set(d->control, on);
            Hux_Ctl_Refresh(d->control);
        }
    }
}

void value_dependencies(PjT_Iter_Ui_Elem *src) {
    if (!src || !src->value_dependents) return;
    PjT_Iter_Dbox_State *s = static_cast<PjT_Iter_Dbox_State *>(Hux_Dbox_State_Get(src->dialog));
    if (!s) return;
    for (const auto &pair : *src->value_dependents) {
        PjT_Iter_Ui_Elem *d = pj_iter_ui_elem_by_id_get(s, pair->id);
        if (!d) {
            lookup_failed();
            return;
        }
        if (pair->value) pair->value(d, src);
    }
}

/* The element of a control that called back, or null, reported. */
PjT_Iter_Ui_Elem *elem_of(HuxT_Control *c) {
    PjT_Iter_Ui_Elem *e = pj_iter_ui_elem_by_ctl_get(c);
    if (!e) Kel_Error_Print(2, PjC_Package, "Cannot find ui elem by ctl.", nullptr, nullptr);
    return e;
}

/* A pop-up's or a check box's change. */
int pj_iter_ui_elem_change(HuxT_Control *c) {
    pj_iter_ui_elem_dependencies_handle(pj_iter_ui_elem_by_ctl_get(c));
    return 0;
}

/* A click on a box of a mutually exclusive group (the toolkit has toggled
** it already): one box of the group stays checked, the clicked one. */
int pj_iter_mutex_boxes_click(HuxT_Control *c) {
    PjT_Iter_Ui_Elem *e = elem_of(c);
    if (!e) return 0;
    auto *s = static_cast<PjT_Iter_Dbox_State *>(Hux_Dbox_State_Get(e->dialog));
    std::vector<PjT_Iter_Ui_Elem *> group = pj_iter_ui_elems_by_id_get(s, e->id);
    int checked = 0;
    for (PjT_Iter_Ui_Elem *b : group)
        if (b->control && check_state(b->control)) checked++;
    if (checked == 0) {
        check_set(c, 1);
        Hux_Ctl_Refresh(c);
    } else if (checked > 1) {
        for (PjT_Iter_Ui_Elem *b : group)
            if (b->control && b->control != c) {
                check_set(b->control, 0);
                Hux_Ctl_Refresh(b->control);
            }
    }
    pj_iter_ui_elem_dependencies_handle(e);
    return 0;
}

/* An edit field's focus change: a disabled field that gains the focus
** gives it up; otherwise the validator, then the dependencies and the
** field's earlier focus procedure. */
int pj_iter_edit_field_focus_change(HuxT_Control *c) {
    PjT_Iter_Ui_Elem *e = elem_of(c);
    if (!e) return 0;
    if (Hux_Ctl_Focus_Get() == c && !Hux_Ctl_Is_Enabled(c)) {
        Hux_Ctl_Focus_End(e->dialog);
        return 0;
    }
    if (e->validator && e->validator(c) != 1) return 0;
    pj_iter_ui_elem_dependencies_handle(e);
    return e->previous_focus ? e->previous_focus(c) : 0;
}

int button_width(const char *label) { return std::max(80, pj_iter_str_width_get(label, Text_Font) + 10); }

HuxT_Control *make_button(PjT_Iter_Dbox_State *s, PjT_Iter_Ui_Elem *e, const char *name,
                          const char *label, int options, int is_default, HuxT_Ctl_Proc action) {
    HuxT_Bbox b = pj_iter_rect_to_bbox(*e);
    HuxT_Control *c = Hux_Ctl_Button_Create(name, &b, options, label, action);
    if (c && is_default && s->dialog) Hux_Dbox_Ctl_Default_Set(s->dialog, c);
    return c;
}

KelT_Textlist *textlist_of(const std::vector<const char *> &items) {
    KelT_Textlist *l = Kel_Textlist_Create();
    for (const char *t : items)
        if (l) Kel_Textlist_Append(l, t ? t : "");
    return l;
}

} // namespace

/* ------------------------------------------------------------------------
** The state and its look-ups
*/
void pj_iter_hux_dbox_state_init(PjT_Iter_Dbox_State *s) {
    if (!s) return;
    s->elements.clear();
    s->by_control.clear();
    s->cursor_x = s->cursor_y = 10;
    s->right_extent = s->bottom_extent = 10;
}

void pj_iter_hux_dbox_horiz_spacing_set(PjT_Iter_Dbox_State *s, int pixels) {
    if (s) s->horizontal_spacing = pixels;
}
void pj_iter_hux_dbox_vert_spacing_set(PjT_Iter_Dbox_State *s, int pixels) {
    if (s) s->vertical_spacing = pixels;
}

PjT_Iter_Dep_Pair *pj_iter_elem_id_enable_dep_func_pair_create(int id, PjT_Iter_Enable_Proc proc) {
    auto *p = new (std::nothrow) PjT_Iter_Dep_Pair{id, proc, nullptr};
    if (!p) out_of_memory();
    return p;
}

PjT_Iter_Dep_Pair *pj_iter_elem_id_value_dep_func_pair_create(int id, PjT_Iter_Value_Proc proc) {
    auto *p = new (std::nothrow) PjT_Iter_Dep_Pair{id, nullptr, proc};
    if (!p) out_of_memory();
    return p;
}

PjT_Iter_Ui_Elem *pj_iter_ui_elem_by_id_get(PjT_Iter_Dbox_State *s, int id) {
    if (!s) return nullptr;
    for (const auto &e : s->elements)
        if (e->id == id) return e.get();
    return nullptr;
}

std::vector<PjT_Iter_Ui_Elem *> pj_iter_ui_elems_by_id_get(PjT_Iter_Dbox_State *s, int id) {
    std::vector<PjT_Iter_Ui_Elem *> all;
    if (!s) return all;
    for (const auto &e : s->elements)
        if (e->id == id) all.push_back(e.get());
    return all;
}

PjT_Iter_Ui_Elem *pj_iter_ui_elem_by_ctl_get(HuxT_Control *c) {
    if (!c) return nullptr;
    auto *s = static_cast<PjT_Iter_Dbox_State *>(Hux_Dbox_State_Get(Hux_Ctl_Owner(c)));
    if (!s) return nullptr;
    auto it = s->by_control.find(c);
    return it == s->by_control.end() ? nullptr : it->second;
}

int pj_iter_str_width_get(const char *text, int font) {
    HuxT_Area a{};
    Hux_Text_Area(text ? text : "", font, &a);
    return a.width;
}

/* ------------------------------------------------------------------------
** Declarations
*/
void pj_iter_hux_dbox_elem_add(PjT_Iter_Dbox_State *s, int kind, int id, const PjT_Iter_Elem_Args &a) {
    KEL_FN("pj_iter_hux_dbox_elem_add");
    if (!s) {
        free_pairs(a);
        return;
    }
    if (kind < PjC_Iter_Ui_Label || kind > PjC_Iter_Ui_Vspace) {
        Kel_Error_Print(2, PjC_Package, "Invalid UI element type.", nullptr, nullptr);
        free_pairs(a);
        return;
    }
    try {
        auto enables = take_pairs(a.enable_deps);
        auto values = take_pairs(a.value_deps);
        auto deps = [&](PjT_Iter_Ui_Elem *e) {
            e->enable_dependents = enables;
            e->value_dependents = values;
        };
        switch (kind) {
        case PjC_Iter_Ui_Label: {
            PjT_Iter_Ui_Elem *e = append(s, kind, id, pj_iter_str_width_get(a.text, Text_Font), 22);
            deps(e);
            HuxT_Bbox b = pj_iter_rect_to_bbox(*e);
            attach(s, e, Hux_Ctl_Label_Create("", &b, a.options, a.text), nullptr);
            placed(s, *e);
            break;
        }
        case PjC_Iter_Ui_Edit_Field: {
            PjT_Iter_Ui_Elem *e = append(s, kind, id, a.width, a.height);
            deps(e);
            HuxT_Bbox b = pj_iter_rect_to_bbox(*e);
            HuxT_Control *c = Hux_Ctl_Edit_Field_Create(a.name, &b, a.options, a.text);
            if (c) {
                e->previous_focus = Hux_Ctl_Action_Get(c, 8);
                Hux_Ctl_Action_Set(c, 8, pj_iter_edit_field_focus_change);
            }
            attach(s, e, c, a.description);
            placed(s, *e);
            break;
        }
        case PjC_Iter_Ui_Popup_Menu: {
            int widest = 0;
            for (const char *t : a.items) widest = std::max(widest, pj_iter_str_width_get(t, Text_Font));
            PjT_Iter_Ui_Elem *e = append(s, kind, id, widest + 45, 22);
            deps(e);
            HuxT_Bbox b = pj_iter_rect_to_bbox(*e);
            KelT_Textlist *items = textlist_of(a.items);
            HuxT_Control *c = Hux_Ctl_Popup_Menu_Create(a.name, &b, a.options, items, a.current,
                                                        static_cast<int>(a.items.size()));
            Kel_Textlist_Destroy(items);
            if (c) Hux_Ctl_Action_Set(c, 0, pj_iter_ui_elem_change);
            attach(s, e, c, a.description);
            placed(s, *e);
            break;
        }
        case PjC_Iter_Ui_Table: {
            std::vector<int> widths;
            int total = 0;
            for (const PjT_Iter_Table_Column &col : a.columns) {
                int w = col.width == -1 ? pj_iter_str_width_get(col.title, Title_Font) + 20 : col.width;
                widths.push_back(w);
                total += w;
            }
            PjT_Iter_Ui_Elem *e = append(s, kind, id, total + 14, (a.visible_rows + 1) * 27);
            deps(e);
            HuxT_Bbox b = pj_iter_rect_to_bbox(*e);
            HuxT_Control *c = Hux_Ctl_Table_Create(a.name, &b, a.options, 0, a.rows,
                                                   static_cast<int>(widths.size()), widths.data(),
                                                   a.click, a.display, a.convert, a.store, a.tab);
            attach(s, e, c, a.description);
            placed(s, *e);
            break;
        }
        case PjC_Iter_Ui_Checkbox: {
            PjT_Iter_Ui_Elem *e = append(s, kind, id, pj_iter_str_width_get(a.label, Text_Font) + 20, 22);
            deps(e);
            HuxT_Bbox b = pj_iter_rect_to_bbox(*e);
            HuxT_Control *c = Hux_Ctl_Checkbox_Create(a.name, &b, a.options, a.label, a.current);
            if (c) Hux_Ctl_Action_Set(c, 0, pj_iter_ui_elem_change);
            attach(s, e, c, a.description);
            placed(s, *e);
            break;
        }
        case PjC_Iter_Ui_Button: {
            PjT_Iter_Ui_Elem *e = append(s, kind, id, button_width(a.label), 24);
            deps(e);
            attach(s, e, make_button(s, e, a.name, a.label, a.options, a.is_default, a.action),
                   a.description);
            placed(s, *e);
            break;
        }
        case PjC_Iter_Ui_Mutex_Boxes: {
            int widest = 0;
            for (const char *t : a.items) widest = std::max(widest, pj_iter_str_width_get(t, Text_Font));
            const short x0 = s->cursor_x, y0 = s->cursor_y;
            PjT_Iter_Ui_Elem *last = nullptr;
            for (size_t k = 0; k < a.items.size(); k++) {
                int w = 30 + (a.vertical == 1 ? widest : pj_iter_str_width_get(a.items[k], Text_Font));
                PjT_Iter_Ui_Elem *e = append(s, kind, id, w, 22);
                if (a.vertical == 1) {
                    e->x = x0;
                    e->y = clamp16(y0 + 22 * static_cast<long>(k));
                } else {
                    e->x = last ? clamp16(last->x + last->width) : x0;
                    e->y = y0;
                }
                deps(e);
                HuxT_Bbox b = pj_iter_rect_to_bbox(*e);
                std::string name = std::string(a.name ? a.name : "") + std::to_string(k);
                HuxT_Control *c = Hux_Ctl_Checkbox_Create(name.c_str(), &b, a.options, a.items[k],
                                                          static_cast<int>(k) == a.current);
                if (c) Hux_Ctl_Action_Set(c, 0, pj_iter_mutex_boxes_click);
                attach(s, e, c, a.description);
                extend(s, *e); /* every box; the last moves the cursor */
                last = e;
            }
            if (last) placed(s, *last);
            break;
        }
        case PjC_Iter_Ui_Hgroove: {
            const short old_x = s->cursor_x;
            newline(s, id);
            PjT_Iter_Ui_Elem *g = append(s, kind, id, -old_x, 10);
            g->x = old_x;
            deps(g);
            s->bottom_extent = clamp16(g->y + g->height);
            s->cursor_x = clamp16(g->x + g->width + s->horizontal_spacing);
            newline(s, id);
            break;
        }
        case PjC_Iter_Ui_Newline:
            newline(s, id);
            s->elements.back()->enable_dependents = enables;
            s->elements.back()->value_dependents = values;
            break;
        case PjC_Iter_Ui_Hspace: {
            PjT_Iter_Ui_Elem *e = append(s, PjC_Iter_Ui_Hspace, id, a.width, 0);
            e->x = clamp16(e->x - s->horizontal_spacing);
            deps(e);
            placed(s, *e);
            break;
        }
        case PjC_Iter_Ui_Vspace: {
            PjT_Iter_Ui_Elem *e = append(s, PjC_Iter_Ui_Hspace, id, 0, a.height);
            deps(e);
            placed(s, *e);
            s->cursor_y = clamp16(s->cursor_y + a.height);
            break;
        }
        }
    } catch (const std::bad_alloc &) {
        out_of_memory();
    }
}

void pj_iter_hux_dbox_right_to_left_buttons_add(PjT_Iter_Dbox_State *s, int count,
                                                const PjT_Iter_Button_Decl *buttons) {
    if (!s || count <= 0 || !buttons) return;
    try {
        int right = s->right_extent; /* where the next button ends */
        for (int i = 0; i < count; i++) {
            const PjT_Iter_Button_Decl &d = buttons[i];
            const int w = button_width(d.label);
            PjT_Iter_Ui_Elem *el = append(s, PjC_Iter_Ui_Button, d.id, w, 24);
            el->x = clamp16(right - w);
            el->enable_dependents = std::make_shared<PjT_Iter_Dep_List>();
            el->value_dependents = std::make_shared<PjT_Iter_Dep_List>();
            attach(s, el, make_button(s, el, d.name, d.label, d.options, d.is_default, d.action),
                   d.description);
            extend(s, *el); /* the bottom; no button passes the right extent */
            right = el->x - 10;
        }
    } catch (const std::bad_alloc &) {
        out_of_memory();
    }
}

/* ------------------------------------------------------------------------
** The dialog: bounds, focus, labels, dependencies, drawing
*/
void pj_iter_hux_dbox_bounds_get(PjT_Iter_Dbox_State *s, HuxT_Bbox *box) {
    if (!s || !box) return;
    *box = HuxT_Bbox{4, 4, s->right_extent + 24, s->bottom_extent + 46};
}

void pj_iter_hux_dbox_elem_focus_set(PjT_Iter_Dbox_State *s, int id) {
    PjT_Iter_Ui_Elem *e = pj_iter_ui_elem_by_id_get(s, id);
    if (!e) {
        lookup_failed();
        return;
    }
    if (e->control) Hux_Ctl_Focus_Set(e->control);
}

void pj_iter_long_term_study_config_arrange_labels(HuxT_Dbox *dialog) {
    auto *s = static_cast<PjT_Iter_Dbox_State *>(Hux_Dbox_State_Get(dialog));
    if (!s) return;
    auto row_begin = s->elements.begin();
    while (row_begin != s->elements.end()) {
        auto row_end = std::find_if(row_begin, s->elements.end(),
                                    [](const auto &e) { return e->kind == PjC_Iter_Ui_Newline; });
        if (row_end != s->elements.end()) ++row_end; /* the newline closes its row */
        int top = 32767, bottom = -32768;
        for (auto it = row_begin; it != row_end; ++it) {
            top = std::min<int>(top, (*it)->y);
            bottom = std::max<int>(bottom, (*it)->y + (*it)->height);
        }
        for (auto it = row_begin; it != row_end; ++it) {
            PjT_Iter_Ui_Elem &e = **it;
            if (e.kind != PjC_Iter_Ui_Label) continue;
            e.y = clamp16((top + bottom) / 2 - e.height / 2);
            if (e.control) {
                HuxT_Bbox b = pj_iter_rect_to_bbox(e);
                Hux_Ctl_Bounds_Set(e.control, &b);
            }
        }
        row_begin = row_end;
    }
}

void pj_iter_ui_elem_dependencies_handle(PjT_Iter_Ui_Elem *e) {
    enable_dependencies(e);
    value_dependencies(e);
}

void pj_iter_hux_dbox_elems_enable_dependencies_handle(PjT_Iter_Dbox_State *s) {
    if (!s) return;
    for (size_t i = 0; i < s->elements.size(); i++) enable_dependencies(s->elements[i].get());
    if (s->dialog) Hux_Dbox_Refresh_Force(s->dialog);
}

void pj_iter_hux_dbox_elems_value_dependencies_handle(PjT_Iter_Dbox_State *s) {
    if (!s) return;
    for (size_t i = 0; i < s->elements.size(); i++) value_dependencies(s->elements[i].get());
    if (s->dialog) Hux_Dbox_Refresh_Force(s->dialog);
}

int pj_iter_long_term_study_config_draw_handle(HuxT_Dbox *dialog, HuxT_Dbox_Event_Record *) {
    auto *s = static_cast<PjT_Iter_Dbox_State *>(Hux_Dbox_State_Get(dialog));
    if (!s) return 0;
    for (const auto &e : s->elements)
        if (e->kind == PjC_Iter_Ui_Hgroove) Hux_Dbox_Draw_Horiz_Groove(e->y);
    return 0;
}
