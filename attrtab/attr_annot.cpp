/*
** Attribute definition tables, annotation section: the records of the
** annotation shape, line and text, with the annotation library's special
** handlers bound in their slots.
*/
#include "attr_annot.h"

#include "annot.h"

namespace {

/* The handler slots of one record; unset slots take the object library's
** defaults. */
struct Slots {
    // The handler sets below are initialised by position, so the order test, pre, post must stay
    // as it is.
    AttrT_Test_Hndl test = obj_hndl_null_test;
    AttrT_Pre_Insert_Hndl pre = obj_hndl_pre_insert;
    AttrT_Post_Insert_Hndl post = obj_hndl_post_insert;
};

// Builds one definition row from the values that differ between attributes and fills in the rest
// alike for all rows. The initialiser is positional and must follow the member order of
// AttrT_Static_Def. An action row gets flags 0 whatever flags_b says. A text default goes in
// dflt_text, a numeric one in dflt.
constexpr AttrT_Static_Def rec(const char *name, int type, int flags_b, int class_word, double dflt,
                               const char *dflt_text, const char *symbols, Slots s,
                               const char *help1, const char *help2 = nullptr) {
    return AttrT_Static_Def{name,
                            nullptr,
                            type,
                            AttrC_No_File_Type,
                            1,
                            nullptr,
                            0,
                            type == AttrC_Action ? 0 : flags_b,
                            symbols,
                            class_word,
                            0,
                            1,
                            nullptr,
                            s.test,
                            s.pre,
                            s.post,
                            obj_hndl_present,
                            obj_hndl_recalc,
                            nullptr,
                            obj_hndl_info,
                            nullptr,
                            0,
                            dflt,
                            0,
                            dflt_text,
                            2,
                            0,
                            AttrC_None_Dbl,
                            AttrC_Limit_None,
                            0,
                            AttrC_None_Dbl,
                            AttrC_Limit_None,
                            0,
                            {help1, help2, nullptr, nullptr, nullptr, nullptr}};
}

// Numeric default of the rows that have no number to start from: the names, which carry a default
// text instead, the text lines and the path action.
constexpr double none = AttrC_None_Dbl;

/* Handler sets of the tables. */
constexpr Slots name_slots{annotsp_hndl_name_test, obj_hndl_pre_insert, obj_hndl_post_insert};
// For attributes that only change the look. The erase handler sits before the insert, while the
// old value is still stored, and the draw handler after it, when the new one is in place. Binding
// only one of the two would break that pairing.
constexpr Slots redraw{obj_hndl_null_test, annotsp_hndl_shape_erase_preins,
                       annotsp_hndl_shape_draw_postins};
// The redraw pair with a test in front, shared by the x and y rows of shapes and texts.
constexpr Slots position{annotsp_hndl_position_test, annotsp_hndl_shape_erase_preins,
                         annotsp_hndl_shape_draw_postins};
// Serves the width and height of shapes only; a text's box has its own test and its own sets
// below.
constexpr Slots dimension{annotsp_hndl_dimension_test, annotsp_hndl_shape_erase_preins,
                          annotsp_hndl_shape_draw_postins};
// The line redefinition handler takes the place of the draw handler after the insert. Only the
// "Redefine Path" action uses this set.
constexpr Slots redefine{obj_hndl_null_test, annotsp_hndl_shape_erase_preins,
                         annotsp_hndl_line_redef};
// New lines or another font size can change how high the wrapped text is, so the text height
// handler follows the insert instead of the plain draw. Justification moves lines only within the
// box and so uses redraw.
constexpr Slots text_fit{obj_hndl_null_test, annotsp_hndl_shape_erase_preins,
                         annotsp_hndl_text_height_postins};
// The text is wrapped to the box's width, so a new width also ends in the text height handler.
constexpr Slots text_width{annotsp_hndl_text_dimension_test, annotsp_hndl_shape_erase_preins,
                           annotsp_hndl_text_height_postins};
// Shares the test with text_width but ends in the plain draw handler, as a new height does not
// change the wrapping.
constexpr Slots text_height{annotsp_hndl_text_dimension_test, annotsp_hndl_shape_erase_preins,
                            annotsp_hndl_shape_draw_postins};

} // namespace

extern "C" {

// The array length comes from AnnotC_Shape_Attr_Count, so a row added or removed here needs that
// constant changed too: too many rows do not compile, and too few leave zeroed records at the end.
// Choices count from 0 in the order of their symbols, so the defaults give a box (0) that is
// filled (1).
const AttrT_Static_Def AnnotI_Shape_Static_Attr_Def[AnnotC_Shape_Attr_Count] = {
    rec("name", AttrC_String, 3, 5, none, "annot_box", nullptr, name_slots,
        "Name of the annotation."),
    rec("shape", AttrC_Integer, 11, 5, 0, nullptr, "box,ellipse", redraw,
        "Outline of the annotation: a box or an ellipse."),
    rec("fill", AttrC_Toggle, 11, 5, 1, nullptr, "no fill,fill", redraw,
        "Whether the shape is drawn as its frame or filled."),
    rec("color", AttrC_Color, 3, 5, 48, nullptr, nullptr, redraw, "Colour of the shape."),
    rec("x position", AttrC_Double, 3, 5, 0, nullptr, nullptr, position,
        "Horizontal position of the centre of the shape."),
    rec("y position", AttrC_Double, 3, 5, 0, nullptr, nullptr, position,
        "Vertical position of the centre of the shape."),
    rec("width", AttrC_Double, 3, 5, 0, nullptr, nullptr, dimension, "Width of the shape."),
    rec("height", AttrC_Double, 3, 5, 0, nullptr, nullptr, dimension, "Height of the shape."),
};

// A line has no position or size rows; its path is redrawn through the action row. The arrow
// symbols run "yes,no", so 0 means an arrow, the opposite sense to the shape's "no fill,fill".
// With every toggle at 0, the defaults describe a dashed spline with both arrows.
const AttrT_Static_Def AnnotI_Line_Static_Attr_Def[AnnotC_Line_Attr_Count] = {
    rec("name", AttrC_String, 3, 5, none, "annot_line", nullptr, name_slots,
        "Name of the annotation."),
    rec("color", AttrC_Color, 3, 5, 11, nullptr, nullptr, redraw, "Colour of the line."),
    rec("drawing style", AttrC_Toggle, 11, 5, 0, nullptr, "spline,line", redraw,
        "Whether the line is drawn as a spline or as straight segments."),
    rec("line style", AttrC_Toggle, 11, 5, 0, nullptr, "dashed,solid", redraw,
        "Whether the line is dashed or solid."),
    rec("head arrow", AttrC_Toggle, 11, 5, 0, nullptr, "yes,no", redraw,
        "Whether the line ends in an arrow head."),
    rec("tail arrow", AttrC_Toggle, 11, 5, 0, nullptr, "yes,no", redraw,
        "Whether the line starts with an arrow head."),
    rec("Redefine Path", AttrC_Action, 0, 5, none, nullptr, nullptr, redefine,
        "Draw the path of the line anew."),
};

// The defaults choose the medium font (1 of "small,medium,large") and left alignment (0). Width
// and height look alike but bind different sets: only the width leads to the text height handler.
const AttrT_Static_Def AnnotI_Text_Static_Attr_Def[AnnotC_Text_Attr_Count] = {
    rec("name", AttrC_String, 3, 5, none, "annot_text", nullptr, name_slots,
        "Name of the annotation."),
    rec("text", AttrC_Text_List, 3, 5, none, nullptr, "name", text_fit,
        "Lines of the text, word-wrapped to the width of its box."),
    rec("color", AttrC_Color, 3, 5, 5, nullptr, nullptr, redraw, "Colour of the text."),
    rec("font", AttrC_Integer, 11, 1, 1, nullptr, "small,medium,large", text_fit,
        "Size of the font of the text."),
    rec("justification", AttrC_Integer, 11, 1, 0, nullptr, "left,center,right", redraw,
        "Alignment of the lines within the box."),
    rec("x position", AttrC_Double, 3, 5, 0, nullptr, nullptr, position,
        "Horizontal position of the centre of the text's box."),
    rec("y position", AttrC_Double, 3, 5, 0, nullptr, nullptr, position,
        "Vertical position of the centre of the text's box."),
    rec("width", AttrC_Double, 3, 5, 0, nullptr, nullptr, text_width, "Width of the text's box."),
    rec("height", AttrC_Double, 3, 5, 0, nullptr, nullptr, text_height,
        "Height of the text's box."),
};

// These writable tables start zeroed. Each shares its length constant with the static table of the
// same kind, so the two keep the same number of entries.
AttrT_Def AnnotI_Shape_Attr_Def[AnnotC_Shape_Attr_Count];
AttrT_Def AnnotI_Line_Attr_Def[AnnotC_Line_Attr_Count];
AttrT_Def AnnotI_Text_Attr_Def[AnnotC_Text_Attr_Count];

} // extern "C"
