/*
** What the collection's dialogs share in building: their button records,
** added in order with the first the default, and the layout arithmetic:
** each member gives
** one control rectangle (left, top, right, bottom) from a reference
** rectangle or a top edge.  u is the height of labels and check boxes (18
** in the Logical Object Selection dialog, 24 in Find Node); buttons are
** always 24 high; h is the height of a table row.
*/
#ifndef NT_DBOX_LAYOUT_H
#define NT_DBOX_LAYOUT_H

#include <stddef.h>

#include <string>

#include "hux.h"

namespace nt_layout {

inline HuxT_Bbox box(int l, int t, int r, int b) {
    HuxT_Bbox x;
    x.x1 = l;
    x.y1 = t;
    x.x2 = r;
    x.y2 = b;
    return x;
}
/* A table row's height: the character height of the toolkit's font 4
** plus 11. */
inline int row_height() {
    HuxT_Area area = {0, 0};
    int descent = 0;
    Hux_Char_Area(4, &area, &descent);
    return area.height + 11;
}
inline HuxT_Bbox first_label(int t, int w, int u) { return box(10, t, w + 10, t + u); }
inline HuxT_Bbox right_label(const HuxT_Bbox &r, int w, int u) {
    return box(r.x2, r.y1, r.x2 + w, r.y1 + u);
}
inline HuxT_Bbox below_label(const HuxT_Bbox &r, int u) { return box(r.x1, r.y2, r.x2, r.y2 + u); }
inline HuxT_Bbox below_table(const HuxT_Bbox &r, int w, int n, int h) {
    return box(10, r.y2 + 10, w + 10, r.y2 + (n + 1) * h + 16);
}
inline HuxT_Bbox first_button_width(int t, int w) { return box(10, t, 10 + w, t + 24); }
inline HuxT_Bbox right_button(const HuxT_Bbox &r) { return box(r.x2 + 10, r.y1, r.x2 + 90, r.y1 + 24); }
inline HuxT_Bbox last_button(int t, int x) { return box(x - 80, t, x, t + 24); }
inline HuxT_Bbox left_button(const HuxT_Bbox &r) { return box(r.x1 - 90, r.y1, r.x1 - 10, r.y2); }
/* Check boxes below or right of r: indent moves the left edge by 8, width
** is the box's width. */
inline HuxT_Bbox below_ckbox(const HuxT_Bbox &r, int indent, int width, int u) {
    return box(r.x1 + indent, r.y2 + 8, r.x1 + indent + width, r.y2 + 8 + u);
}
inline HuxT_Bbox right_ckbox(const HuxT_Bbox &r, int width, int u) {
    return box(r.x2 + 8, r.y1, r.x2 + 8 + width, r.y1 + u);
}

/* A button of a dialog's description. */
struct Button {
    const char *name;
    const HuxT_Bbox *rect;
    const char *label;
    HuxT_Ctl_Proc proc;
    const char *help;
    const char *tooltip;
};
/* Adds the buttons with their two help texts; the first is the default. */
template <size_t N> void buttons_add(HuxT_Dbox *d, const Button (&buttons)[N]) {
    bool first = true;
    for (const Button &b : buttons) {
        HuxT_Control *c = Hux_Ctl_Button_Create(b.name, b.rect, 0, b.label, b.proc);
        if (Hux_Dbox_Ctl_Add(d, c) != 1) continue;
        Hux_Ctl_Strings_Set(c, b.help, b.tooltip, "", "");
        if (first) Hux_Dbox_Ctl_Default_Set(d, c);
        first = false;
    }
}

/* A Cancel button's procedure: closes the button's dialog. */
inline int owner_close(HuxT_Control *ctl) {
    Hux_Dbox_Destroy(Hux_Ctl_Owner(ctl));
    return 0;
}
/* The text of the dialog's edit field ("" when it holds none). */
inline std::string field_text(HuxT_Dbox *d, const char *field) {
    const char *t = static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, field)));
    return t ? t : "";
}
/* Puts the text (null: "") into the dialog's edit field and redraws it. */
inline void field_put(HuxT_Dbox *d, const char *field, const char *text) {
    HuxT_Control *ctl = Hux_Dbox_Ctl_Get(d, field);
    Hux_Ctl_Data_Set(ctl, const_cast<char *>(text ? text : ""));
    Hux_Ctl_Refresh(ctl);
}

} // namespace nt_layout

#endif /* NT_DBOX_LAYOUT_H */
