// The information handlers of the compound rows: help lines, the title of
// the row kind with the number of rows, and one line per row, from the
// compound attribute or from its row list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yarhdl.h"

namespace {

/* A module kind of our own with a compound of two-attribute rows:
** "name" and "subqueue" {"count", "list" of {"bit capacity", "pk capacity"}}. */
struct Module_Fixture : ::testing::Test {
    // The definitions point to one another through comp_defs, so they are members that last as
    // long as the object built from them, not locals of SetUp.
    AttrT_Static_Def row_sdefs[2];
    AttrT_Static_Def comp_sdefs[2];
    AttrT_Static_Def sdefs[2];
    AttrT_Def defs[2] = {};
    ObjT_Object *obj = nullptr;
    // Borrowed from obj: they are looked up in SetUp and not released on their own in TearDown.
    ObjT_Attr *name = nullptr, *compound = nullptr, *list = nullptr;

    void SetUp() override {
        obj_attr_static_def_init(&row_sdefs[0], "bit capacity", AttrC_Double);
        row_sdefs[0].units = "bits";
        // Left at its default in the tests, so it shows up in the expected rows as "1e+100 bits".
        row_sdefs[0].default_value = 1e100;
        obj_attr_static_def_init(&row_sdefs[1], "pk capacity", AttrC_Double);
        row_sdefs[1].units = "pks";
        row_sdefs[1].default_value = 8;
        obj_attr_static_def_init(&comp_sdefs[0], "count", AttrC_Integer);
        // Gives a fresh object one row, which the handler titles test relies on.
        comp_sdefs[0].default_value = 1;
        // Ties the row list to the count: the tests change the number of rows by setting "count"
        // with ObjC_Set_Insert.
        comp_sdefs[0].post_insert_hndl = obj_hndl_count_post_insert;
        obj_attr_static_def_init(&comp_sdefs[1], "list", AttrC_Row_List);
        comp_sdefs[1].comp_defs = row_sdefs;
        comp_sdefs[1].comp_count = 2;
        comp_sdefs[1].help_lines[0] = "The rows.";
        obj_attr_static_def_init(&sdefs[0], "name", AttrC_String);
        sdefs[0].help_lines[0] = "Name of the module.";
        obj_attr_static_def_init(&sdefs[1], "subqueue", AttrC_Compound);
        sdefs[1].comp_defs = comp_sdefs;
        sdefs[1].comp_count = 2;
        sdefs[1].post_insert_hndl = obj_comp_attr_post_insert;
        sdefs[1].help_lines[0] = "Subqueues of the module,";
        sdefs[1].help_lines[1] = "each with its own capacity.";
        // Runs after all static definitions are filled in, and the object is then created from the
        // built array.
        ASSERT_EQ(obj_attr_def_array_build(sdefs, defs, 2, nullptr), 1);
        ASSERT_EQ(obj_object_create(nullptr, defs, 2, &obj), 1);
        ASSERT_EQ(obj_attr_obtain_by_name(obj, "name", &name), 1);
        ASSERT_EQ(obj_attr_obtain_by_name(obj, "subqueue", &compound), 1);
        // The dotted name reaches through the compound to the list inside it.
        ASSERT_EQ(obj_attr_obtain_by_name(obj, "subqueue.list", &list), 1);
    }
    void TearDown() override {
        // The object goes first, since it was created from the definitions released next.
        obj_object_destroy(obj);
        obj_attr_def_array_release(defs, 2);
    }

    /* The lines a handler appends for attr. */
    static std::vector<std::string> info(AttrT_Info_Hndl handler, ObjT_Object *o, ObjT_Attr *attr) {
        // The helper makes and destroys the text list itself. The lines are copied into strings
        // before that, so the result outlives the list.
        KelT_Textlist *list = Kel_Textlist_Create();
        handler(o, attr, list);
        std::vector<std::string> lines;
        for (int i = 0; i < Kel_Textlist_Count(list); i++)
            lines.push_back(Kel_Textlist_Line_Get(list, i));
        Kel_Textlist_Destroy(list);
        return lines;
    }
};

TEST_F(Module_Fixture, CompoundGivesItsHelpTheCountAndEveryRow) {
    // The count must be raised first: by default there is one row, and "subqueue [1]" names the
    // second.
    ASSERT_EQ(obj_attr_set_int(obj, "subqueue.count", ObjC_Set_Test | ObjC_Set_Insert, 2), 1);
    // Changing one row alone shows that each line reports its own row's values while row 0 keeps
    // the defaults.
    ASSERT_EQ(obj_attr_set_dbl(obj, "subqueue [1].bit capacity", ObjC_Set_Test, 4096.0), 1);
    EXPECT_EQ(info(nd_hndl_subq_info, obj, compound),
              (std::vector<std::string>{
                  "Subqueues of the module,", "each with its own capacity.", "Subqueues: 2",
                  "subqueue [0]: bit capacity = 1e+100 bits, pk capacity = 8 pks",
                  "subqueue [1]: bit capacity = 4096 bits, pk capacity = 8 pks"}));
    // From the row list: its own help line, then the same rows.
    ObjT_Object *comp = obj_comp_attr_obj_ptr_get(compound);
    // The list belongs to the compound's inner object, so comp is passed here instead of obj.
    EXPECT_EQ(
        info(nd_hndl_subq_info, comp, list),
        (std::vector<std::string>{"The rows.", "Subqueues: 2",
                                  "subqueue [0]: bit capacity = 1e+100 bits, pk capacity = 8 pks",
                                  "subqueue [1]: bit capacity = 4096 bits, pk capacity = 8 pks"}));
}

TEST_F(Module_Fixture, EveryHandlerTitlesItsRowKind) {
    // All handlers run on the same "subqueue" attribute, so the title and the row label must come
    // from the handler and not from the attribute's name.
    const struct {
        AttrT_Info_Hndl handler;
        const char *title, *row;
    } cases[] = {
        {nd_hndl_subq_info, "Subqueues: 1", "subqueue [0]: "},
        {nd_hndl_pttxch_info, "Point-to-point transmitter channels: 1", "channel [0]: "},
        {nd_hndl_ptrxch_info, "Point-to-point receiver channels: 1", "channel [0]: "},
        {nd_hndl_butxch_info, "Bus transmitter channels: 1", "channel [0]: "},
        {nd_hndl_burxch_info, "Bus receiver channels: 1", "channel [0]: "},
        {nd_hndl_ratxch_info, "Radio transmitter channels: 1", "channel [0]: "},
        {nd_hndl_rarxch_info, "Radio receiver channels: 1", "channel [0]: "},
    };
    for (const auto &c : cases) {
        std::vector<std::string> lines = info(c.handler, obj, compound);
        // Two help lines, the title and one row make 4. This has to be an ASSERT, since the
        // indexing below needs the lines to exist.
        ASSERT_EQ(lines.size(), 4u) << c.title;
        EXPECT_EQ(lines[2], c.title);
        // rfind with position 0 tests for a prefix: a match gives 0, and the values after the
        // label don't matter.
        EXPECT_EQ(lines[3].rfind(c.row, 0), 0u) << lines[3];
    }
}

TEST_F(Module_Fixture, NoRowsAPromotedCompoundAndRowsWithoutValue) {
    // With no rows the title is the last line, so back() also proves that no row follows it.
    ASSERT_EQ(obj_attr_set_int(obj, "subqueue.count", ObjC_Set_Test | ObjC_Set_Insert, 0), 1);
    EXPECT_EQ(info(nd_hndl_subq_info, obj, compound).back(), "Subqueues: 0");

    // Brings back one row, whose promoted value is checked next.
    ASSERT_EQ(obj_attr_set_int(obj, "subqueue.count", ObjC_Set_Test | ObjC_Set_Insert, 1), 1);
    ObjT_Attr *pk = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(obj, "subqueue [0].pk capacity", &pk), 1);
    // One promoted attribute must not hide the rest of its row: the bit capacity is still printed
    // beside "(no value)".
    obj_attr_promote(pk);
    EXPECT_EQ(info(nd_hndl_subq_info, obj, compound).back(),
              "subqueue [0]: bit capacity = 1e+100 bits, pk capacity = (no value)");

    // Comes last, because a promoted compound replaces both the count and the rows with one note.
    obj_attr_promote(compound);
    EXPECT_EQ(info(nd_hndl_subq_info, obj, compound).back(), "Subqueues: not set on this object");
}

TEST_F(Module_Fixture, OtherAttributesGiveTheirHelpAloneAndNullsNothing) {
    // "name" is not a compound, so even a row handler gives just its help line, with no title.
    EXPECT_EQ(info(nd_hndl_ratxch_info, obj, name),
              (std::vector<std::string>{"Name of the module."}));
    EXPECT_TRUE(info(nd_hndl_subq_info, obj, nullptr).empty());
    // Has no result to compare; the test passes here if the call returns normally.
    nd_hndl_subq_info(obj, compound, nullptr); /* no list: nothing to do */
}

} // namespace
