/*
** Drawing of annotations.  Every drawing is exclusive or: drawing an
** annotation a second time with the same attributes removes it.  The
** selection setter, which redraws, lives here too.
*/
#include "annot_int.h"

#include <cstdio>

/* ------------------------------------------------------------------------
** Drawing procedures
*/

static HuxT_Point annot_org_get() {
    HuxT_Point org = {0, 0};
    AnnotI_Obj_Handlers.org_get_proc(&org);
    return org;
}

/* Marks of a selected annotation, in the toolkit's foreground colour. */
static void annot_selection_marks(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr, HuxT_Point *org) {
    if (aobjptr->selection_state == AnnotC_Selected)
        annot_obj_mark_draw(bbox_ptr, AnnotC_Pixop_Xor, Hux_Color_Tool_Fg_Get(), 0, org);
}

void annot_obj_mark_draw(HuxT_Bbox *bboxptr, int pixop, int color, int /*offset*/,
                         HuxT_Point *org) {
    /* On hard copy the marks are painted, not toggled. */
    int hard_copy =
        Hux_Hc_Active() == 1 &&
        ((HuxE_Special_Color_Print == 1 && QelE_Print_Color == 1) || QelS_Window.mode == 1);
    if (hard_copy) pixop = AnnotC_Pixop_Copy;

    const QelT_Device_Procs *dev = QelS_Device_Procs;
    if (dev && dev->context_select) dev->context_select(&QelS_Window);
    if (dev && dev->pixop_set) dev->pixop_set(pixop);
    const HuxT_Point corners[4] = {
        {static_cast<short>(bboxptr->x1), static_cast<short>(bboxptr->y1)},
        {static_cast<short>(bboxptr->x1), static_cast<short>(bboxptr->y2)},
        {static_cast<short>(bboxptr->x2), static_cast<short>(bboxptr->y2)},
        {static_cast<short>(bboxptr->x2), static_cast<short>(bboxptr->y1)},
    };
    for (const HuxT_Point &c : corners) Huxrel_Fill_Circle(&c, 3, color, org);
    if (dev && dev->pixop_set) dev->pixop_set(AnnotC_Pixop_Copy);
}

void annot_rect_draw(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr) {
    HuxT_Point org = annot_org_get();
    int color = annot_attr_int(aobjptr->objptr, "color");
    if (annot_attr_int(aobjptr->objptr, "fill") == 1) Huxrel_Draw_Box(bbox_ptr, color, &org);
    else Huxrel_Fill_Box(bbox_ptr, color, &org);
    annot_selection_marks(aobjptr, bbox_ptr, &org);
}

void annot_ellipse_draw(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr) {
    HuxT_Point org = annot_org_get();
    HuxT_Rect rect;
    bbox_to_rect(bbox_ptr, &rect);
    int color = annot_attr_int(aobjptr->objptr, "color");
    if (annot_attr_int(aobjptr->objptr, "fill") == 1) Huxrel_Draw_Ellipse(&rect, color, &org);
    else Huxrel_Fill_Ellipse(&rect, color, &org);
    annot_selection_marks(aobjptr, bbox_ptr, &org);
}

void annot_line_draw(AnnotT_Obj *aobjptr) {
    if (aobjptr->id != AnnotI_Obj_Handlers.current_id_get_proc()) return;
    const KelT_Ll_Desc *points = Annot_Line_Points_Get(aobjptr);
    if (points == nullptr || points->count < 2) return;
    HuxT_Point org = annot_org_get();
    HuxT_Path path;
    Annot_Line_Path_Build(aobjptr, &path);
    path.selected = aobjptr->selection_state == AnnotC_Selected;
    Hux_Pixop_Set(AnnotC_Pixop_Xor);
    Huxrel_Draw_Longpath(&path, AnnotC_Pixop_Xor, &org);
    Hux_Path_Points_Dealloc(&path);
}

void annot_text_draw(AnnotT_Obj *aobjptr, HuxT_Bbox *bbox_ptr) {
    ObjT_Object *obj = aobjptr->objptr;
    HuxT_Point org = annot_org_get();
    HuxT_Rect rect;
    bbox_to_rect(bbox_ptr, &rect);
    int color = annot_attr_int(obj, "color");
    int justification = annot_attr_int(obj, "justification");
    int font = annot_attr_int(obj, "font");
    AnnotT_Tlist_Guard lines(annot_text_tlist_get(obj));

    int bg = HuxS_Imp_Mono ? 0 : Hux_Color_Tool_Bg_Get();
    int fg = HuxS_Imp_Mono ? 1 : color;
    HuxT_Area cell;
    annot_text_char_area_get(font, &cell);
    QelT_Font *fontptr = nullptr;
    annot_text_fontptr_get(font, &fontptr);
    AnnotT_Tlist_Guard wrapped(
        annot_text_wrapped_get(lines.list, annot_text_char_num_get(rect.width, cell.width)));
    int count = Kel_Textlist_Count(wrapped.list);

    int anchor_x = rect.x;
    if (justification == 1) anchor_x = rect.x + rect.width / 2;
    if (justification == 2) anchor_x = rect.x + rect.width;
    char buffer[ANNOTC_TEXT_SIZE];
    for (int i = 0; i < count; i++) {
        std::snprintf(buffer, sizeof buffer, "%s", Kel_Textlist_Line_Get(wrapped.list, i));
        HuxT_Point anchor = {static_cast<short>(anchor_x),
                             static_cast<short>(rect.y - cell.height / 2 + (i + 1) * cell.height)};
        Huxrel_Text_Draw_Fontptr(buffer, &anchor, justification, 0, fontptr, bg, fg,
                                 AnnotC_Pixop_Xor, &org);
    }
    annot_selection_marks(aobjptr, bbox_ptr, &org);
}

/* ------------------------------------------------------------------------
** Drawing and selection
*/

void Annot_Obj_Draw(AnnotT_Obj *aobjptr) {
    KEL_FN("Annot_Obj_Draw");
    if (Annot_Hide_Flag_Get() || aobjptr == nullptr) return;
    Hux_Pixop_Set(AnnotC_Pixop_Xor);
    HuxT_Bbox box;
    switch (aobjptr->type) {
    case AnnotC_Shape: {
        int shape = annot_attr_int(aobjptr->objptr, "shape");
        if (shape != AnnotC_Rect_Shape && shape != AnnotC_Ellipse_Shape) return;
        Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
        if (shape == AnnotC_Rect_Shape) annot_rect_draw(aobjptr, &box);
        else annot_ellipse_draw(aobjptr, &box);
        break;
    }
    case AnnotC_Line: annot_line_draw(aobjptr); break;
    case AnnotC_Text:
        Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
        annot_text_draw(aobjptr, &box);
        break;
    default: break;
    }
}

void Annot_Set_Selection(AnnotT_Obj *aobjptr, int selection_state, int refresh) {
    KEL_FN("Annot_Set_Selection");
    if (Annot_Hide_Flag_Get() || aobjptr == nullptr) return;
    if (aobjptr->selection_state == selection_state) return;
    if (refresh) Annot_Obj_Draw(aobjptr);
    aobjptr->selection_state = selection_state;
    nt_selection_touch();
    if (refresh) Annot_Obj_Draw(aobjptr);
}
