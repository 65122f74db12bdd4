/*
** Text annotations: fonts and their character cell, word wrapping with tab
** handling, the width and height tests and fits, and opening the text-list
** dialog on an annotation's "text".
*/
#include "annot_int.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

/* ------------------------------------------------------------------------
** Fonts
*/

void annot_text_fontptr_get(int font, QelT_Font **fontptr) {
    // The font number stored in the "font" attribute is the row in this table, so the order of the
    // rows must stay as it is.
    static const struct {
        const char *name;
        int size;
    } fonts[3] = {{"annot_small", 10}, {"annot_medium", 12}, {"annot_large", 14}};
    // Numbers outside 0..2, such as -1 or 7, take row 1, which also keeps the index inside the
    // table.
    int row = font >= 0 && font <= 2 ? font : 1; /* unknown fonts are medium */
    char name[64];
    std::snprintf(name, sizeof name, "%s", fonts[row].name);
    *fontptr = Qel_Font_Register(name, 0, fonts[row].size, 0);
}

// The wrapping column count and the height fit both start from this cell, so they depend on the
// same font choice as the drawing width test.
void annot_text_char_area_get(int font, HuxT_Area *area_ptr) {
    QelT_Font *fontptr = nullptr;
    annot_text_fontptr_get(font, &fontptr);
    Hux_Char_Area_Fontptr(fontptr, area_ptr);
}

// The division rounds down, so a character that fits only in part is not counted: 50 pixels with
// an 8 pixel cell give 6. A font width of 0 or less gives 0, which the wrapping raises to 1.
int annot_text_char_num_get(int line_width, int font_width) {
    return font_width > 0 ? line_width / font_width : 0;
}

/* ------------------------------------------------------------------------
** Tabs.  Expanded, a tab is the byte 1 followed by as many bytes 2 as take
** it to the next column that is a multiple of 4.
*/

void annot_expand_tabs(char *inline_text, char *outline) {
    // The column runs from the start of the string and is not reset at a newline, so tab stops are
    // right only when one line is passed at a time. A tab can grow to four bytes, and outline must
    // have room for that.
    int column = 0;
    for (const char *c = inline_text; *c; c++) {
        if (*c == '\t') {
            // The byte 1 takes a column itself, so at most three bytes 2 follow. At column 5 the
            // pad is 2 and the next column is 8; at column 4 the pad is 3 and the next is again 8.
            int pad = 3 - column % 4;
            *outline++ = '\1';
            for (int i = 0; i < pad; i++) *outline++ = '\2';
            column += 4 - column % 4;
        } else {
            *outline++ = *c;
            column++;
        }
    }
    *outline = '\0';
}

void annot_compress_tabs(char *inline_text, char *outline) {
    for (const char *c = inline_text; *c;) {
        if (*c == '\1') {
            *outline++ = '\t';
            // Only bytes 2 directly behind a byte 1 are dropped; a stray byte 2 is copied as text.
            for (c++; *c == '\2'; c++) {}
        } else {
            *outline++ = *c++;
        }
    }
    *outline = '\0';
}

/* ------------------------------------------------------------------------
** Wrapping
*/

void annot_text_textlist_wordwrap(KelT_Textlist *tlist, int char_per_line,
                                  KelT_Textlist *wrap_tlist) {
    // If the transfer fails, the list is neither given newlines nor wrapped.
    if (Kel_Textlist_Transfer(wrap_tlist, tlist) != 1) return;
    for (int i = 0; i < Kel_Textlist_Count(wrap_tlist); i++) {
        std::string line = Kel_Textlist_Line_Get(wrap_tlist, i);
        line += '\n';
        Kel_Textlist_Line_Set(wrap_tlist, i, line.c_str());
    }
    /* Words longer than a line are kept whole (0): the width tests of
    ** resizing and of "width" rely on an over-long word showing as a line
    ** wider than the box. */
    Kel_Textlist_Wordwrap_Inplace(wrap_tlist, 0, std::max(char_per_line, 1), 0, 2,
                                  annot_expand_tabs, annot_compress_tabs, 0, 0, 0,
                                  KELC_WRAP_PARAGRAPHS | KELC_WRAP_KEEP_LEAD | KELC_WRAP_TABS);
}

// The caller owns the returned list in either case and has to release it; the handlers do so
// through a guard.
KelT_Textlist *annot_text_tlist_get(ObjT_Object *objptr) {
    KelT_Textlist *text = nullptr; /* the attribute's own list */
    if (obj_attr_get(nullptr, objptr, "text", &text) == 1 && text != nullptr)
        return Kel_Textlist_Copy(text);
    // A missing attribute or a null list gives an empty list, so callers need no separate case for
    // an annotation without text.
    return Kel_Textlist_Create();
}

KelT_Textlist *annot_text_wrapped_get(KelT_Textlist *tlist, int char_per_line) {
    KelT_Textlist *wrapped = Kel_Textlist_Create();
    // A null tlist leaves the new list empty; the result is null only if the list could not be
    // created.
    if (wrapped && tlist) annot_text_textlist_wordwrap(tlist, char_per_line, wrapped);
    return wrapped;
}

/* ------------------------------------------------------------------------
** Tests and fits
*/

int Annot_Obj_Text_Width_Test(int font, KelT_Textlist *text_list, short width) {
    KEL_FN("Annot_Obj_Text_Width_Test");
    QelT_Font *fontptr = nullptr;
    annot_text_fontptr_get(font, &fontptr);
    char buffer[ANNOTC_TEXT_SIZE];
    for (int i = 0; i < Kel_Textlist_Count(text_list); i++) {
        // A line longer than the buffer is cut, so only its first ANNOTC_TEXT_SIZE - 1 characters
        // are measured.
        std::snprintf(buffer, sizeof buffer, "%s", Kel_Textlist_Line_Get(text_list, i));
        HuxT_Area area = {0, 0};
        Hux_Text_Area_Fontptr(buffer, fontptr, &area);
        // A line exactly as wide as the box still fits, and an empty list passes.
        if (area.width > width) return -1;
    }
    return 1;
}

double Annot_Text_Width_Adjust(ObjT_Object *objptr, KelT_Textlist *t_list, int font) {
    KEL_FN("Annot_Text_Width_Adjust");
    HuxT_Area cell;
    annot_text_char_area_get(font, &cell);
    int widest = 0; /* pixels of the longest line */
    for (int i = 0; i < Kel_Textlist_Count(t_list); i++) {
        int chars = static_cast<int>(std::strlen(Kel_Textlist_Line_Get(t_list, i)));
        // The width is counted in whole cells, not measured as in the width test: with an 8 pixel
        // cell, lines of 5 and 12 characters give 96. The cap matches the cut made by that test's
        // buffer.
        widest = std::max(widest, cell.width * std::min(chars, ANNOTC_TEXT_SIZE - 1));
    }
    double width = 0;
    annot_coord_length_hux_to_loc(annot_of(objptr)->id, 0, static_cast<short>(widest), &width);
    annot_attr_dbl_set(objptr, "width", width);
    return width;
}

int Annot_Obj_Text_Height_Test(KelT_Textlist *t_list, int font_height, int annot_rect) {
    KEL_FN("Annot_Obj_Text_Height_Test");
    // annot_rect is a height in pixels. Three lines of 14 need 42, so 42 passes and 41 fails.
    return Kel_Textlist_Count(t_list) * font_height > annot_rect ? -1 : 1;
}

int Annot_Text_Height_Adjust(ObjT_Object *objptr, KelT_Textlist *tlist, int font_height) {
    KEL_FN("Annot_Text_Height_Adjust");
    int pixels = Kel_Textlist_Count(tlist) * font_height;
    double height = 0;
    annot_coord_length_hux_to_loc(annot_of(objptr)->id, 1, static_cast<short>(pixels), &height);
    // The converted length carries the sign of the scale and is negative where y is reversed, but
    // the attribute must hold a size.
    annot_attr_dbl_set(objptr, "height", std::fabs(height));
    // The result is in pixels, unlike the width fit, which returns the stored model length.
    return pixels;
}

/* ------------------------------------------------------------------------
** The text-list dialog
*/

HuxT_Dbox *Annot_Text_Edit(AnnotT_Obj *aobjptr) {
    KEL_FN("Annot_Text_Edit");
    ObjT_Attr *attr = nullptr;
    if (obj_attr_obtain_by_name(aobjptr->objptr, "text", &attr) != 1) return nullptr;
    if (Obj_Dbox_Textlist_Open == nullptr) return nullptr; /* no dialog library loaded */
    HuxT_Bbox box;
    Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
    // The dialog point is offset from the box's first corner on the canvas: a corner at 80, 90
    // gives 72, 98.
    HuxT_Point point = {static_cast<short>(box.x1 - 8), static_cast<short>(box.y1 + 8)};
    return Obj_Dbox_Textlist_Open(0, aobjptr->objptr, attr, &point, 0);
}
