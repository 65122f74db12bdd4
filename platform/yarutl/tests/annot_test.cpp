/*
** The annotation records of the model utilities: making, copying, freeing
** and the model-unit extent.
*/
#include <gtest/gtest.h>

#include <vector>

#include "yarutl.h"

namespace {

/* Small attribute sets standing in for the three annotation kinds. */
AttrT_Static_Def def(const char *name, int type) {
    AttrT_Static_Def d{};
    d.name = name;
    d.type = type;
    d.file_type = AttrC_No_File_Type;
    d.flags_a = 1;
    d.flags_b = 3;
    d.always_one = 1;
    d.test_hndl = obj_hndl_null_test;
    d.pre_insert_hndl = obj_hndl_pre_insert;
    d.post_insert_hndl = obj_hndl_post_insert;
    d.present_hndl = obj_hndl_present;
    d.recalc_hndl = obj_hndl_recalc;
    d.info_hndl = obj_hndl_info;
    // A string attribute has no number for a default and takes the "none" value; the others start
    // at 0.
    d.default_value = type == AttrC_String ? AttrC_None_Dbl : 0;
    d.always_two = 2;
    d.low_limit = d.high_limit = AttrC_None_Dbl;
    return d;
}

// One set serves all three annotation kinds. Its five entries must agree with the second dimension
// of box_rt and with the count of 5 in install_rows.
const AttrT_Static_Def box_defs[] = {def("name", AttrC_String), def("x position", AttrC_Double),
                                     def("y position", AttrC_Double), def("width", AttrC_Double),
                                     def("height", AttrC_Double)};
// One array of runtime definitions per kind, at file scope so that the table rows can point at it
// for the whole run.
AttrT_Def box_rt[3][5];

/* Puts the annotation rows into the object table, keeping every row a
** table installed before this test already holds. */
void install_rows() {
    // Static, since the table is handed a pointer into this vector. Being filled also marks the
    // work as done, so later calls return at once.
    static std::vector<AttrT_Object_Row> rows;
    if (!rows.empty()) return;
    // Ids 0 to 52 are carried over, and 53 to 55 are the three annotation kinds.
    rows.resize(56);
    for (int id = 0; id < 56; id++) {
        rows[id] = AttrT_Object_Row{nullptr, nullptr, 0, nullptr, id, 0};
        // Ids from 53 up are not looked up, as the loop below fills them. An id without
        // definitions keeps the empty row set just above.
        int count = id < 53 ? obj_attr_def_count_get(id) : -1;
        AttrT_Def *defs = count > 0 ? obj_attr_def_array_get(id) : nullptr;
        // The address in the first runtime definition's sdef serves as the start of the row's
        // static definitions.
        if (defs) rows[id] = AttrT_Object_Row{defs[0].sdef, defs, count, nullptr, id, 0};
    }
    for (int k = 0; k < 3; k++)
        rows[53 + k] = AttrT_Object_Row{box_defs, box_rt[k], 5, nullptr, 53 + k, 0};
    // Comes after both loops: the lookups above must still see the table that was installed
    // before.
    obj_object_table_set(rows.data(), static_cast<int>(rows.size()));
    // Drops anything the lookups may have reported, so a test does not start with their messages.
    KelX_Errors_Clear();
}

// SetUp runs before every test, but the first call in the process does the work.
class AnnotRecord : public ::testing::Test {
protected:
    void SetUp() override { install_rows(); }
};

/* The model utilities' watches of frees see an annotation just before it
** is freed. */
std::vector<void *> &annots_freed() {
    // The watch is a plain function without a context argument, so the list it fills has to be
    // reachable from outside the test.
    static std::vector<void *> seen;
    return seen;
}
// Keeps the address alone. The record is about to be freed, so the list may be compared later but
// its entries not followed.
void annot_freed(void *rec) { annots_freed().push_back(rec); }

TEST_F(AnnotRecord, DestroyTellsTheWatchesOfFrees) {
    annots_freed().clear();
    ASSERT_EQ(nt_record_free_watch_add(annot_freed), 1);
    AnnotT_Obj *line = annot_obj_create(AnnotC_Line, 0);
    AnnotT_Obj *copy = Annot_Obj_Copy(line);
    ASSERT_TRUE(line && copy);
    Annot_Obj_Destroy(copy);
    Annot_Obj_Destroy(line);
    Annot_Obj_Destroy(nullptr);
    nt_record_free_watch_remove(annot_freed);
    // The order is that of the destroy calls, copy before line, and destroying null adds no entry.
    EXPECT_EQ(annots_freed(), (std::vector<void *>{copy, line}));
}

TEST_F(AnnotRecord, CreateGivesAnUnselectedRecordWithItsKindData) {
    AnnotT_Obj *shape = annot_obj_create(AnnotC_Shape, 4);
    AnnotT_Obj *line = annot_obj_create(AnnotC_Line, 0);
    AnnotT_Obj *text = annot_obj_create(AnnotC_Text, 0);
    ASSERT_TRUE(shape && line && text);
    EXPECT_EQ(shape->selection_state, AnnotC_Unselected);
    EXPECT_EQ(shape->id, 4);
    EXPECT_EQ(shape->type_data, nullptr);
    // The attribute object points back at its record; the copy test expects the same link to lead
    // to the copy.
    EXPECT_EQ(obj_object_owner_get(shape->objptr), shape);
    ASSERT_NE(Annot_Line_Points_Get(line), nullptr);
    // A line has its point list from the start, empty but not null, while a shape carries no kind
    // data at all.
    EXPECT_EQ(Annot_Line_Points_Get(line)->count, 0);
    EXPECT_EQ(static_cast<AnnotT_Text_Data *>(text->type_data)->width_set, 0);
    // 7 is not an annotation kind: the result is null, with no half-made record to free.
    EXPECT_EQ(annot_obj_create(7, 0), nullptr);
    Annot_Obj_Destroy(shape);
    Annot_Obj_Destroy(line);
    Annot_Obj_Destroy(text);
    Annot_Obj_Destroy(nullptr);
}

TEST_F(AnnotRecord, CopyIsIndependent) {
    AnnotT_Obj *line = annot_obj_create(AnnotC_Line, 2);
    Annot_Line_Point_Append(line, 1, 2);
    Annot_Line_Point_Append(line, 3, 4);
    line->selection_state = AnnotC_Selected;
    AnnotT_Obj *copy = Annot_Obj_Copy(line);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->selection_state, AnnotC_Selected);
    EXPECT_EQ(copy->id, 2);
    EXPECT_NE(copy->objptr, line->objptr);
    EXPECT_EQ(obj_object_owner_get(copy->objptr), copy);
    // The original's points are cleared and the record destroyed before the copy is looked at. A
    // shared list or point would show up as a count other than 2 or a lost y of 4.
    Annot_Line_Points_Clear(line);
    Annot_Obj_Destroy(line);
    ASSERT_EQ(Annot_Line_Points_Get(copy)->count, 2);
    EXPECT_DOUBLE_EQ(static_cast<AnnotT_Point *>(Annot_Line_Points_Get(copy)->items[1])->y, 4);
    Annot_Obj_Destroy(copy);
}

TEST_F(AnnotRecord, CreateAndCopyFailCleanlyWhenMemoryRunsOut) {
    // Each round makes a later allocation fail, from the first to the sixth, so that creation is
    // interrupted at different stages.
    for (int n = 1; n <= 6; n++) {
        KelX_Alloc_Fail_After(n);
        AnnotT_Obj *a = annot_obj_create(AnnotC_Line, 0);
        // 0 switches the forced failure off again, before the destroy and the next round.
        KelX_Alloc_Fail_After(0);
        Annot_Obj_Destroy(a); /* null or whole: both free cleanly */
    }
    AnnotT_Obj *text = annot_obj_create(AnnotC_Text, 0);
    // The text is made first, so the failure hits the first allocation of the copy; the original
    // stays whole and is freed below.
    KelX_Alloc_Fail_After(1);
    EXPECT_EQ(Annot_Obj_Copy(text), nullptr);
    KelX_Alloc_Fail_After(0);
    Annot_Obj_Destroy(text);
}

TEST_F(AnnotRecord, BoundsInModelUnits) {
    AnnotT_Obj *shape = annot_obj_create(AnnotC_Shape, 0);
    obj_attr_set_dbl(shape->objptr, "x position", 0, 10);
    obj_attr_set_dbl(shape->objptr, "y position", 0, 20);
    obj_attr_set_dbl(shape->objptr, "width", 0, 4);
    obj_attr_set_dbl(shape->objptr, "height", 0, 6);
    double x1, x2, y1, y2;
    ASSERT_EQ(Annot_Obj_Bounds_Loc_Get(shape, &x1, &x2, &y1, &y2), 1);
    // The position is the centre of the shape: 10 with width 4 spans 8 to 12, and 20 with height 6
    // spans 17 to 23.
    EXPECT_DOUBLE_EQ(x1, 8);
    EXPECT_DOUBLE_EQ(x2, 12);
    EXPECT_DOUBLE_EQ(y1, 17);
    EXPECT_DOUBLE_EQ(y2, 23);

    AnnotT_Obj *line = annot_obj_create(AnnotC_Line, 0);
    // A line without points has no extent, and the call says so with -1.
    EXPECT_EQ(Annot_Obj_Bounds_Loc_Get(line, &x1, &x2, &y1, &y2), -1);
    Annot_Line_Point_Append(line, 5, -1);
    Annot_Line_Point_Append(line, -3, 9);
    ASSERT_EQ(Annot_Obj_Bounds_Loc_Get(line, &x1, &x2, &y1, &y2), 1);
    // The bounds are the least and greatest coordinates, not the first and last point: x runs from
    // 5 to -3, yet x1 is -3 and x2 is 5.
    EXPECT_DOUBLE_EQ(x1, -3);
    EXPECT_DOUBLE_EQ(x2, 5);
    EXPECT_DOUBLE_EQ(y1, -1);
    EXPECT_DOUBLE_EQ(y2, 9);
    Annot_Obj_Destroy(shape);
    Annot_Obj_Destroy(line);
}

} // namespace
