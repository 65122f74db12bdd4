/*
** The annotation attribute handlers named by the annotation attribute
** definitions: names stay unique and dot-free, boxes stay in the work
** area, texts keep room for their lines, and every change of looks is
** bracketed by an erase and a draw.
*/
#include "annot_int.h"

#include <cstring>

/* ------------------------------------------------------------------------
** Helpers
*/

static const char *annot_attr_name(const ObjT_Attr *attr_ptr) {
    return attr_ptr && attr_ptr->def && attr_ptr->def->name ? attr_ptr->def->name : "";
}

/* The work-area test of the box the annotation would have with the named
** one of "x position", "y position", "width", "height" set to value; a
** new size keeps the centre. */
static int annot_box_place_test(ObjT_Object *objptr, const char *changed, double value) {
    const char *names[4] = {"x position", "y position", "width", "height"};
    double v[4]; /* centre x, centre y, width, height */
    for (int i = 0; i < 4; i++)
        v[i] = std::strcmp(names[i], changed) == 0 ? value : annot_attr_dbl(objptr, names[i]);
    AnnotT_Loc_Rect rect = {v[0] - v[2] / 2, v[1] - v[3] / 2, v[2], v[3]};
    HuxT_Bbox box;
    annot_coord_rect_to_bbox(annot_of(objptr)->id, &rect, &box);
    return Annot_Obj_Place_Test(box);
}

/* ------------------------------------------------------------------------
** Test handlers
*/

int annotsp_hndl_name_test(ObjT_Object *objptr, ObjT_Attr *attr_ptr, const ObjT_Attr_Value *value) {
    KEL_FN("annotsp_hndl_name_test");
    const char *name = value && value->text ? value->text : "";
    char current[OBJC_TEXT_SIZE];
    if (obj_attr_value_get(nullptr, attr_ptr, current) == 1 && std::strcmp(current, name) == 0)
        return 1; /* unchanged */
    if (annot_object_name_exists(name)) {
        obj_attr_error_string_set("Name already exists for another object.");
        return -1;
    }
    if (std::strchr(name, '.')) {
        obj_attr_error_string_set("Name may not contain a '.'");
        return -1;
    }
    return obj_hndl_string_test(objptr, attr_ptr, value);
}

int annotsp_hndl_position_test(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                               const ObjT_Attr_Value *value) {
    KEL_FN("annotsp_hndl_position_test");
    /* Anything but "x position" is "y position". */
    const char *changed =
        std::strcmp(annot_attr_name(attr_ptr), "x position") == 0 ? "x position" : "y position";
    return annot_box_place_test(objptr, changed, value ? value->dval : 0);
}

int annotsp_hndl_dimension_test(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                const ObjT_Attr_Value *value) {
    KEL_FN("annotsp_hndl_dimension_test");
    /* Anything but "width" is "height". */
    const char *changed = std::strcmp(annot_attr_name(attr_ptr), "width") == 0 ? "width" : "height";
    return annot_box_place_test(objptr, changed, value ? value->dval : 0);
}

int annotsp_hndl_text_dimension_test(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                     const ObjT_Attr_Value *value) {
    KEL_FN("annotsp_hndl_text_dimension_test");
    AnnotT_Obj *aobjptr = annot_of(objptr);
    double dimension = value ? value->dval : 0;
    int font = annot_attr_int(objptr, "font");
    HuxT_Area cell;
    annot_text_char_area_get(font, &cell);
    AnnotT_Tlist_Guard text(annot_text_tlist_get(objptr));
    HuxT_Bbox box;
    Annot_Bbox_Coord_Loc_To_Hux(aobjptr, &box);
    HuxT_Rect rect;
    bbox_to_rect(&box, &rect);

    if (std::strcmp(annot_attr_name(attr_ptr), "width") == 0) {
        annot_coord_length_loc_to_hux(aobjptr->id, 0, dimension, &rect.width);
        AnnotT_Tlist_Guard wrapped(
            annot_text_wrapped_get(text.list, annot_text_char_num_get(rect.width, cell.width)));
        if (Annot_Obj_Text_Width_Test(font, wrapped.list, rect.width) != 1) return -1;
    } else {
        annot_coord_length_loc_to_hux(aobjptr->id, 1, dimension, &rect.height);
        AnnotT_Tlist_Guard wrapped(
            annot_text_wrapped_get(text.list, annot_text_char_num_get(rect.width, cell.width)));
        if (Annot_Obj_Text_Height_Test(wrapped.list, cell.height, rect.height) != 1) return -1;
    }
    rect_to_bbox(&rect, &box);
    return Annot_Obj_Place_Test(box);
}

/* ------------------------------------------------------------------------
** Insert handlers
*/

void annotsp_hndl_shape_erase_preins(ObjT_Object *objptr, ObjT_Attr *attr_ptr,
                                     const ObjT_Attr_Value * /*value*/) {
    KEL_FN("annotsp_hndl_shape_erase_preins");
    /* An action erases in its own handler; erasing here as well would put
    ** the picture back. */
    if (attr_ptr && attr_ptr->def && attr_ptr->def->props &&
        attr_ptr->def->props->type == AttrC_Action)
        return;
    Annot_Obj_Draw(annot_of(objptr));
}

void annotsp_hndl_shape_draw_postins(ObjT_Object *objptr, ObjT_Attr * /*attr_ptr*/,
                                     const ObjT_Attr_Value * /*value*/) {
    KEL_FN("annotsp_hndl_shape_draw_postins");
    Annot_Obj_Draw(annot_of(objptr));
}

void annotsp_hndl_text_height_postins(ObjT_Object *objptr, ObjT_Attr * /*attr_ptr*/,
                                      const ObjT_Attr_Value * /*value*/) {
    KEL_FN("annotsp_hndl_text_height_postins");
    AnnotT_Obj *aobjptr = annot_of(objptr);
    int font = annot_attr_int(objptr, "font");
    HuxT_Area cell;
    annot_text_char_area_get(font, &cell);
    AnnotT_Tlist_Guard text(annot_text_tlist_get(objptr));

    auto *td = static_cast<AnnotT_Text_Data *>(aobjptr->type_data);
    double width;
    if (td && td->width_set == 0) {
        width = Annot_Text_Width_Adjust(objptr, text.list, font);
        td->width_set = 1;
    } else {
        width = annot_attr_dbl(objptr, "width");
    }
    short pixels = 0;
    annot_coord_length_loc_to_hux(aobjptr->id, 0, width, &pixels);
    AnnotT_Tlist_Guard wrapped(
        annot_text_wrapped_get(text.list, annot_text_char_num_get(pixels, cell.width)));
    Annot_Text_Height_Adjust(objptr, wrapped.list, cell.height);
    annot_obj_draw_bracketed(aobjptr);
}

/* ------------------------------------------------------------------------
** "Redefine Path"
*/

void annotsp_hndl_line_redef(ObjT_Object *objptr, ObjT_Attr * /*attr_ptr*/,
                             const ObjT_Attr_Value * /*value*/) {
    KEL_FN("annotsp_hndl_line_redef");
    AnnotT_Obj *aobjptr = annot_of(objptr);
    if (aobjptr == nullptr || aobjptr->type != AnnotC_Line) return;
    Annot_Obj_Draw(aobjptr); /* erase */
    HuxT_State *state = Hux_Alloc_State();
    if (state) state->client = aobjptr;
    auto *ld = static_cast<AnnotT_Line_Data *>(aobjptr->type_data);
    static HuxT_Point point; /* not read by the path input */
    Hux_Defpath(annot_path_insert, annot_attr_int(objptr, "color"),
                Hux_Display_Words_To_Width(ld->display_word1, ld->display_word2), &AnnotI_Line_Path,
                0, 0, nullptr, nullptr, 0, 1, annot_attr_int(objptr, "line style"),
                annot_attr_int(objptr, "drawing style"), annot_attr_int(objptr, "head arrow"),
                annot_attr_int(objptr, "tail arrow"), 1, &point, annot_line_redefine_abort);
}

void annot_path_insert(HuxT_Path *pathptr) {
    HuxT_State *state = Hux_State_Ptr();
    auto *aobjptr = static_cast<AnnotT_Obj *>(state ? state->client : nullptr);
    Hux_Dealloc_State();
    if (aobjptr == nullptr) return;
    /* The band the input left is replaced by the line's own picture, which
    ** differs from the band when the line is selected or the editor draws
    ** at an origin: the canvas then stays consistent for later erases. */
    Huxrel_Draw_Longpath(pathptr, AnnotC_Pixop_Xor, nullptr);
    Annot_Obj_Line_Insert(pathptr, aobjptr);
    Annot_Obj_Draw(aobjptr);
}

void annot_line_redefine_abort(void) {
    HuxT_State *state = Hux_State_Ptr();
    auto *aobjptr = static_cast<AnnotT_Obj *>(state ? state->client : nullptr);
    Hux_Dealloc_State();
    if (aobjptr) Annot_Obj_Draw(aobjptr);
}
