/*
** An object table for tests of the annotation library and of the editors
** that host annotations: the rows 0 to 55 with the annotation shape, line
** and text definitions in 53, 54 and 55 and nothing in the others.
*/
#ifndef ANNOT_ROWS_H
#define ANNOT_ROWS_H

#include "attr_annot.h"

#define ANNOT_ROWS_COUNT 56

/* The rows, filled on the first call; hand them to obj_object_table_set. */
inline AttrT_Object_Row *annot_rows() {
    static AttrT_Object_Row rows[ANNOT_ROWS_COUNT];
    static bool filled = false;
    if (filled) return rows;
    filled = true;
    for (int i = 0; i < ANNOT_ROWS_COUNT; i++) rows[i].type_id = i;
    rows[53] = {AnnotI_Shape_Static_Attr_Def,
                AnnotI_Shape_Attr_Def,
                AnnotC_Shape_Attr_Count,
                nullptr,
                53,
                0};
    rows[54] = {
        AnnotI_Line_Static_Attr_Def, AnnotI_Line_Attr_Def, AnnotC_Line_Attr_Count, nullptr, 54, 0};
    rows[55] = {
        AnnotI_Text_Static_Attr_Def, AnnotI_Text_Attr_Def, AnnotC_Text_Attr_Count, nullptr, 55, 0};
    return rows;
}

#endif /* ANNOT_ROWS_H */
