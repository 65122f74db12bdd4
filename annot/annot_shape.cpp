/*
** Interactive creation of rectangles, ellipses, lines and texts through
** the toolkit's canvas input, and resizing of shapes and texts by a corner
** handle.  One creation or resize runs at a time.
*/
#include "annot_int.h"

#include <cstdio>

int AnnotI_Obj_Type = 0;
int AnnotI_Obj_Subtype = 0;
HuxT_Path AnnotI_Line_Path;

/* Depth of the toolkit's interaction-state stack when the running
** creation began, or -1 when none runs.  Every end of a creation pops the
** stack back to it, whichever step pushed the states. */
static int annotl_base_depth = -1;

/* What text creation hands to the text dialog's destroy hook. */
struct AnnotT_Text_Continuation {
    void (*new_obj_proc)(AnnotT_Obj *aobjptr);
    AnnotT_Obj *aobjptr;
};

/* ------------------------------------------------------------------------
** Shared steps
*/

HuxT_Dbox **annot_palette_slot(void) {
    return AnnotI_Obj_Handlers.palette_ptr_get_proc ? AnnotI_Obj_Handlers.palette_ptr_get_proc()
                                                    : nullptr;
}

static void annot_states_release(void) {
    if (annotl_base_depth < 0) return;
    while (Hux_State_Depth() > annotl_base_depth) Hux_Dealloc_State();
}

/* Pops the state the running step pushed and returns its annotation. */
static AnnotT_Obj *annot_state_take(void) {
    HuxT_State *state = Hux_State_Ptr();
    AnnotT_Obj *aobjptr = state ? static_cast<AnnotT_Obj *>(state->client) : nullptr;
    Hux_Dealloc_State();
    return aobjptr;
}

void annot_obj_draw_bracketed(AnnotT_Obj *aobjptr) {
    HuxT_Bbox box;
    Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
    Hux_Sensarea_Overlap_Hide(&box);
    Annot_Obj_Draw(aobjptr);
    Hux_Sensarea_Overlap_Show(&box);
}

/* A new annotation of the kind in the parent shown, named by default;
** null after the memory message and the cancel. */
static AnnotT_Obj *annot_obj_new(int type) {
    AnnotT_Obj *aobjptr = annot_obj_create(type, AnnotI_Obj_Handlers.current_id_get_proc());
    if (aobjptr == nullptr) {
        Hux_Msg(3, "Insufficient memory to create object", "Operation canceled", nullptr);
        annot_action_cancel();
        return nullptr;
    }
    return aobjptr;
}

static void annot_obj_default_name_set(AnnotT_Obj *aobjptr) {
    char name[ANNOTC_TEXT_SIZE];
    annot_obj_new_name(aobjptr, name);
    obj_attr_set_str(aobjptr->objptr, "name", 0, name);
}

void annot_action_cancel(void) {
    HuxT_Dbox **slot = annot_palette_slot();
    if (slot) Annot_Palette_Reset_Icons(*slot, nullptr);
    Hux_Set_Cursor(1, 0);
    annot_states_release();
    annotl_base_depth = -1;
}

/* ------------------------------------------------------------------------
** Mouse buttons during a creation
*/

/* A press inside the editor's open palette goes to the palette, so that
** another icon can be picked in the middle of a creation. */
static void annot_area_left(void *data, HuxT_Data_Proc toolkit_proc) {
    HuxT_Dbox **slot = annot_palette_slot();
    HuxT_Sensarea *area = slot && *slot ? Hux_Dbox_Sensarea_Get(*slot) : nullptr;
    if (area && in_bbox(&Hux_Point, &area->box)) {
        if (area->left_proc) area->left_proc(area->data);
        return; /* the press was the palette's either way */
    }
    toolkit_proc(data);
}

void annot_locarea_left(void *data) { annot_area_left(data, hux_locpt_left); }

void annot_defpath_left(void *data) { annot_area_left(data, hux_defpath_left); }

void annot_locarea_right(void *data) {
    annot_action_cancel();
    hux_locpt_right(data);
}

static void annot_creation_buttons_set(HuxT_Data_Proc left, HuxT_Data_Proc right) {
    HuxT_Sensarea *area = Hux_Sensarea_Active_Get();
    if (area == nullptr) return;
    area->left_proc = left;
    if (right) area->right_proc = right;
}

/* ------------------------------------------------------------------------
** Commands
*/

void Annot_Obj_Create(int annot_obj_type, int annot_obj_subtype) {
    KEL_FN("Annot_Obj_Create");
    if (annotl_base_depth >= 0) annot_states_release(); /* the next creation of a repeat */
    else annotl_base_depth = Hux_State_Depth();
    Hux_Alloc_State();
    AnnotI_Obj_Type = annot_obj_type;
    AnnotI_Obj_Subtype = annot_obj_subtype;
    static int scratch; /* the location input's word; not read here */
    switch (annot_obj_type) {
    case AnnotC_Shape:
        Hux_Locate_Cursor(annot_obj_create_area, "select position", 0, 0, &scratch, 0, 2);
        annot_creation_buttons_set(annot_locarea_left, annot_locarea_right);
        break;
    case AnnotC_Line:
        annot_obj_create_path();
        annot_creation_buttons_set(annot_defpath_left, nullptr);
        break;
    case AnnotC_Text:
        Hux_Locate_Cursor(annot_obj_create_text_core, "select corner", 0, 0, &scratch, 0, 1);
        annot_creation_buttons_set(annot_locarea_left, annot_locarea_right);
        break;
    default: break;
    }
}

void Annot_Obj_Create_Rect(void) {
    KEL_FN("Annot_Obj_Create_Rect");
    Annot_Obj_Create(AnnotC_Shape, AnnotC_Rect_Shape);
}

void Annot_Obj_Create_Shape(void) {
    KEL_FN("Annot_Obj_Create_Shape");
    Annot_Obj_Create(AnnotC_Shape, AnnotC_Rect_Shape);
}

void Annot_Obj_Create_Ellipse(void) {
    KEL_FN("Annot_Obj_Create_Ellipse");
    Annot_Obj_Create(AnnotC_Shape, AnnotC_Ellipse_Shape);
}

void Annot_Obj_Create_Line(void) {
    KEL_FN("Annot_Obj_Create_Line");
    Annot_Obj_Create(AnnotC_Line, 0);
}

void Annot_Obj_Create_Text(void) {
    KEL_FN("Annot_Obj_Create_Text");
    Annot_Obj_Create(AnnotC_Text, 0);
}

/* Repeats the creation in the toolkit's creation mode 1, else ends it. */
static void annot_creation_next(void) {
    if (Hux_Create_Mode() == 1) Annot_Obj_Create(AnnotI_Obj_Type, AnnotI_Obj_Subtype);
    else annot_action_cancel();
}

/* ------------------------------------------------------------------------
** Shapes
*/

void annot_obj_create_area(void) {
    Hux_Alloc_State();
    Hux_Define_Area(annot_obj_create_shape_core, "define bounding box", Hux_Point,
                    Hux_Color_Tool_Fg_Get());
    /* The right button cancels while the box is dragged, too. */
    annot_creation_buttons_set(annot_locarea_left, annot_locarea_right);
}

void annot_obj_create_shape_core(void) {
    AnnotT_Obj *aobjptr = annot_obj_new(AnnotI_Obj_Type);
    if (aobjptr == nullptr) return;

    if (Hux_Rect.width > 2 && Hux_Rect.height > 2) {
        obj_attr_set_int(aobjptr->objptr, "shape", 0, AnnotI_Obj_Subtype);
        HuxT_Bbox box;
        rect_to_bbox(&Hux_Rect, &box);
        Annot_Obj_Dimension_Set(&box);
        bbox_to_rect(&box, &Hux_Rect);
        Annot_Rect_Coord_Hux_To_Loc(&Hux_Rect, aobjptr);
        annot_obj_default_name_set(aobjptr);
        annot_obj_draw_bracketed(aobjptr);
        AnnotI_Obj_Handlers.new_obj_proc(aobjptr);
    } else {
        Hux_Msg(2, "Height and/or width of bounding box not large enough.",
                "Unable to create object.", nullptr);
        Annot_Obj_Destroy(aobjptr);
    }
    annot_creation_next();
}

/* ------------------------------------------------------------------------
** Lines
*/

/* An abandoned path leaves an annotation nobody adopted: free it. */
void annot_obj_create_path_abort(void) {
    Annot_Obj_Destroy(annot_state_take());
    annot_action_cancel();
}

static void annot_defpath_start(AnnotT_Obj *aobjptr) {
    auto *ld = static_cast<AnnotT_Line_Data *>(aobjptr->type_data);
    Hux_Defpath(annot_obj_create_path_core, 11,
                Hux_Display_Words_To_Width(ld->display_word1, ld->display_word2), &AnnotI_Line_Path,
                0, 0, nullptr, nullptr, 0, 1, 0, 0, 0, 0, 1, &Hux_Point,
                annot_obj_create_path_abort);
}

void annot_obj_create_path(void) {
    HuxT_State *state = Hux_Alloc_State();
    AnnotT_Obj *aobjptr = annot_obj_new(AnnotC_Line);
    if (aobjptr == nullptr) return;
    annot_obj_default_name_set(aobjptr);
    if (state) state->client = aobjptr;
    annot_defpath_start(aobjptr);
}

void annot_line_create_restart(AnnotT_Obj *aobjptr) {
    /* The state stays until the path completes or is abandoned: both take
    ** the annotation from it. */
    HuxT_State *state = Hux_Alloc_State();
    if (state) state->client = aobjptr;
    annot_defpath_start(aobjptr);
    annot_creation_buttons_set(annot_defpath_left, nullptr);
}

void annot_obj_create_path_core(HuxT_Path *path) {
    AnnotT_Obj *aobjptr = annot_state_take();
    if (aobjptr == nullptr) {
        annot_action_cancel();
        return;
    }
    HuxT_Bbox box;
    Hux_Defpath_Bbox(path, &box);
    if (Annot_Obj_Place_Test(box) == 1) {
        Annot_Obj_Line_Insert(path, aobjptr);
        AnnotI_Obj_Handlers.new_obj_proc(aobjptr);
        /* Takes off the band the input left, exactly as it was drawn, then
        ** draws the line itself. */
        Huxrel_Draw_Longpath(path, AnnotC_Pixop_Xor, nullptr);
        Hux_Sensarea_Overlap_Hide(&box);
        Annot_Obj_Draw(aobjptr);
        Hux_Sensarea_Overlap_Show(&box);
        if (Hux_Create_Mode() == 1) Annot_Obj_Create_Line();
        else annot_action_cancel();
        return;
    }
    Huxrel_Draw_Longpath(path, AnnotC_Pixop_Xor, nullptr); /* the band goes */
    Hux_Msg(1, "Specified location must be within the workspace.", nullptr, nullptr);
    annot_line_create_restart(aobjptr);
}

/* ------------------------------------------------------------------------
** Texts
*/

int annot_obj_create_text_continuation(HuxT_Dbox * /*dbox_ptr*/, void *state_ptr) {
    auto *cont = static_cast<AnnotT_Text_Continuation *>(state_ptr);
    if (cont == nullptr) return 1;
    if (cont->new_obj_proc) cont->new_obj_proc(cont->aobjptr);
    Kel_Free_Memory(cont);
    return 1;
}

void annot_obj_create_text_core(void) {
    HuxT_Point corner = Hux_Point; /* the clicked corner */
    AnnotT_Obj *aobjptr = annot_obj_new(AnnotC_Text);
    if (aobjptr == nullptr) return;
    annot_obj_default_name_set(aobjptr);

    HuxT_Dbox *dbox = Annot_Text_Edit(aobjptr);
    if (dbox == nullptr) {
        Annot_Obj_Destroy(aobjptr); /* nobody adopts it */
        annot_action_cancel();
        return;
    }
    double coord[2] = {0, 0};
    AnnotI_Obj_Handlers.coord_trans_hux_to_loc_proc(aobjptr->id, &corner, coord);
    annot_attr_dbl_set(aobjptr->objptr, "x position", coord[0]);
    annot_attr_dbl_set(aobjptr->objptr, "y position", coord[1]);

    auto *cont =
        static_cast<AnnotT_Text_Continuation *>(Kel_Alloc_Memory(sizeof(AnnotT_Text_Continuation)));
    if (cont == nullptr) {
        Kel_Error_Print(2, KelS_Program_Name, "annot_obj_create_text_core:",
                        "out of memory; the new text is not adopted.", nullptr);
    } else {
        cont->new_obj_proc = AnnotI_Obj_Handlers.new_obj_proc;
        cont->aobjptr = aobjptr;
    }
    if (Obj_Dbox_Textlist_Destroy_Hook_Set)
        Obj_Dbox_Textlist_Destroy_Hook_Set(dbox, annot_obj_create_text_continuation, cont);
    annot_action_cancel();
}

/* ------------------------------------------------------------------------
** Resizing
*/

/* The right button while resizing: the resize is abandoned and the
** annotation, erased when it began, is drawn back. */
static void annot_resize_right(void *data) {
    AnnotT_Obj *aobjptr = annot_state_take();
    if (aobjptr) Annot_Obj_Draw(aobjptr);
    hux_locpt_right(data);
}

void Annot_Obj_Resize(AnnotT_Obj *aobjptr, int *sel_hn_pptr) {
    KEL_FN("Annot_Obj_Resize");
    if (aobjptr == nullptr || sel_hn_pptr == nullptr) return;
    if (aobjptr->type != AnnotC_Shape && aobjptr->type != AnnotC_Text) return;
    int hn = *sel_hn_pptr;
    if (hn < 0 || hn > 3) return;

    HuxT_State *state = Hux_Alloc_State();
    if (state) state->client = aobjptr;
    HuxT_Bbox box;
    Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
    /* The corner opposite the grabbed handle stays; the cursor goes to the
    ** grabbed one. */
    const int xs[2] = {box.x1, box.x2}, ys[2] = {box.y1, box.y2};
    int gx = hn & 1, gy = hn >> 1;
    HuxT_Point anchor = {static_cast<short>(xs[1 - gx]), static_cast<short>(ys[1 - gy])};
    HuxT_Point cursor = {static_cast<short>(xs[gx]), static_cast<short>(ys[gy])};

    HuxT_Point org = {0, 0};
    AnnotI_Obj_Handlers.org_get_proc(&org);
    Huxrel_Position_Cursor(&cursor, &org);
    Annot_Obj_Draw(aobjptr);
    int color = HuxS_Imp_Mono ? 1 : Hux_Color_Tool_Fg_Get();
    Hux_Define_Area(aobjptr->type == AnnotC_Shape ? annot_shape_resize : annot_text_resize,
                    "resizing object", anchor, color);
    HuxT_Sensarea *area = Hux_Sensarea_Active_Get();
    if (area) area->right_proc = annot_resize_right;
}

void annot_shape_resize(void) {
    AnnotT_Obj *aobjptr = annot_state_take();
    if (aobjptr == nullptr) return;
    HuxT_Bbox box;
    rect_to_bbox(&Hux_Rect, &box);
    if (Annot_Obj_Place_Test(box) != 1) {
        Hux_Msg(2, "Resizing outside of work area not permitted.", "", nullptr);
        Annot_Obj_Dimension_Set(&box);
        bbox_to_rect(&box, &Hux_Rect);
    }
    Annot_Rect_Coord_Hux_To_Loc(&Hux_Rect, aobjptr);
    Annot_Obj_Draw(aobjptr);
}

void annot_text_resize(void) {
    HuxT_Rect rect = Hux_Rect;
    AnnotT_Obj *aobjptr = annot_state_take();
    if (aobjptr == nullptr) return;
    ObjT_Object *obj = aobjptr->objptr;
    int font = annot_attr_int(obj, "font");
    HuxT_Area cell;
    annot_text_char_area_get(font, &cell);
    AnnotT_Tlist_Guard text(annot_text_tlist_get(obj));

    AnnotT_Tlist_Guard wrapped(
        annot_text_wrapped_get(text.list, annot_text_char_num_get(rect.width, cell.width)));
    if (Annot_Obj_Text_Width_Test(font, wrapped.list, rect.width) != 1) {
        double width = Annot_Text_Width_Adjust(obj, wrapped.list, font);
        annot_coord_length_loc_to_hux(aobjptr->id, 0, width, &rect.width);
    }
    AnnotT_Tlist_Guard rewrapped(
        annot_text_wrapped_get(wrapped.list, annot_text_char_num_get(rect.width, cell.width)));
    rect.height = static_cast<short>(Annot_Text_Height_Adjust(obj, rewrapped.list, cell.height));

    HuxT_Bbox box;
    rect_to_bbox(&rect, &box);
    if (Annot_Obj_Place_Test(box) != 1) {
        Hux_Msg(2, "Resizing outside of work area", "not permitted.", nullptr);
        Annot_Obj_Bounds_Set(&box, &rect);
    }
    Annot_Rect_Coord_Hux_To_Loc(&rect, aobjptr);
    Annot_Obj_Draw(aobjptr);
}

/* Ends a line creation whose path is still being drawn (the palette was
** closed): the band goes and the new line is dropped. */
void annot_defpath_cancel(void) {
    if (Hux_Path_Point_Count(&AnnotI_Line_Path) > 0)
        Huxrel_Draw_Longpath(&AnnotI_Line_Path, AnnotC_Pixop_Xor, nullptr);
    Hux_Close_All_Areas(0);
    Hux_Path_Points_Dealloc(&AnnotI_Line_Path);
    annot_obj_create_path_abort();
}
