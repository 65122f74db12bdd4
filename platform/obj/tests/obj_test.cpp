/*
** Tests of the object library: definition records, objects, sets with
** their handlers, limits, symbols, compound rows, flags, generic data
** structures, query states and the object table.
*/
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "obj.h"

namespace {

/* ---- Fixture: a small definition array ---------------------------------- */

std::vector<std::string> g_calls; /* handler calls, in order */

int rec_test(ObjT_Object *, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    g_calls.push_back(std::string("test ") + attr->def->name);
    if (value->ival == 13 || value->dval == 13.0) {
        obj_attr_error_string_set("Unlucky value.");
        return -1;
    }
    return 1;
}
void rec_pre(ObjT_Object *, ObjT_Attr *attr, const ObjT_Attr_Value *) {
    g_calls.push_back(std::string("pre ") + attr->def->name);
}
void rec_post(ObjT_Object *, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    g_calls.push_back(std::string(value != nullptr ? "post " : "action ") + attr->def->name);
}

AttrT_Static_Def sdef(const char *name, int type, double dflt, const char *dflt_text) {
    AttrT_Static_Def d;
    obj_attr_static_def_init(&d, name, type);
    d.test_hndl = obj_hndl_null_test;
    d.default_value = dflt;
    d.default_text = dflt_text;
    return d;
}

AttrT_Static_Def g_row[2];
AttrT_Static_Def g_comp[2];
AttrT_Static_Def g_defs[10];
AttrT_Def g_rt[10];
constexpr int kCount = 10;
int g_unhint = 0;

void fixture_fill() {
    g_row[0] = sdef("data rate", AttrC_Double, ObjC_Unspec_Dbl, nullptr);
    g_row[0].test_hndl = obj_hndl_dpos_test;
    g_row[1] = sdef("packet formats", AttrC_String, AttrC_None_Dbl, "all formatted");
    g_comp[0] = sdef("count", AttrC_Integer, 1, nullptr);
    g_comp[0].class_word = AttrC_Class_Count;
    g_comp[0].test_hndl = obj_hndl_ipos_test;
    g_comp[0].post_insert_hndl = obj_hndl_count_post_insert;
    g_comp[1] = sdef("list", AttrC_Row_List, AttrC_None_Dbl, nullptr);
    g_comp[1].comp_defs = g_row;
    g_comp[1].comp_count = 2;

    g_defs[0] = sdef("name", AttrC_String, AttrC_None_Dbl, "node");
    g_defs[0].test_hndl = obj_hndl_string_test;
    g_defs[1] = sdef("rate", AttrC_Double, 10, nullptr);
    g_defs[1].low_limit = 0;
    g_defs[1].low_limit_kind = AttrC_Limit_Inclusive;
    g_defs[1].high_limit = 100;
    g_defs[1].high_limit_kind = AttrC_Limit_Exclusive;
    g_defs[1].test_hndl = rec_test;
    g_defs[1].pre_insert_hndl = rec_pre;
    g_defs[1].post_insert_hndl = rec_post;
    g_defs[1].help_lines[0] = "The rate.";
    g_defs[1].help_lines[1] = "In units per second.";
    g_defs[2] = sdef("shape", AttrC_Integer, 0, nullptr);
    g_defs[2].symbol_list = "box,ellipse";
    g_defs[3] = sdef("fill", AttrC_Toggle, 1, nullptr);
    g_defs[3].symbol_list = "no fill,fill";
    g_defs[4] = sdef("channel", AttrC_Compound, AttrC_None_Dbl, nullptr);
    g_defs[4].comp_defs = g_comp;
    g_defs[4].comp_count = 2;
    g_defs[4].post_insert_hndl = obj_comp_attr_post_insert;
    g_defs[5] = sdef("none", AttrC_Double, AttrC_None_Dbl, nullptr);
    g_defs[6] = sdef("Extended Attrs.", AttrC_Extended, AttrC_None_Dbl, nullptr);
    g_defs[6].flags_b = 0;
    g_defs[7] = sdef("Redo", AttrC_Action, AttrC_None_Dbl, nullptr);
    g_defs[7].pre_insert_hndl = rec_pre;
    g_defs[7].post_insert_hndl = rec_post;
    g_defs[8] = sdef("text", AttrC_Text_List, AttrC_None_Dbl, nullptr);
    g_defs[9] = sdef("model", AttrC_Offered, AttrC_None_Dbl, "NONE");
}

class ObjTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fixture_fill();
        ASSERT_EQ(1, obj_attr_def_array_build(g_defs, g_rt, kCount, &g_unhint));
    }
    static void TearDownTestSuite() { obj_attr_def_array_release(g_rt, kCount); }
    void SetUp() override {
        g_calls.clear();
        KelX_Error_Echo_Set(0);
        KelX_Errors_Clear();
        ASSERT_EQ(1, obj_object_create(&owner_, g_rt, kCount, &obj_));
    }
    void TearDown() override { obj_object_destroy(obj_); }

    ObjT_Attr *attr(const char *name) {
        ObjT_Attr *a = nullptr;
        EXPECT_EQ(1, obj_attr_obtain_by_name(obj_, name, &a)) << name;
        return a;
    }
    double dbl(const char *name) {
        double v = -1;
        EXPECT_EQ(1, obj_attr_get(nullptr, obj_, name, &v)) << name;
        return v;
    }
    int num(const char *name) {
        int v = -1;
        EXPECT_EQ(1, obj_attr_get(nullptr, obj_, name, &v)) << name;
        return v;
    }
    std::string text(const char *name) {
        char buf[OBJC_TEXT_SIZE];
        EXPECT_EQ(1, obj_attr_get(nullptr, obj_, name, buf)) << name;
        return buf;
    }

    int owner_ = 0;
    ObjT_Object *obj_ = nullptr;
};

/* ---- Record layout ------------------------------------------------------ */

TEST(ObjLayout, StaticDefKeepsTheTableOrderWithPointerSizedAddressWords) {
    /* Each field starts after the one before it, in the table's order. */
    const size_t offs[] = {offsetof(AttrT_Static_Def, name),
                           offsetof(AttrT_Static_Def, units),
                           offsetof(AttrT_Static_Def, type),
                           offsetof(AttrT_Static_Def, file_type),
                           offsetof(AttrT_Static_Def, flags_a),
                           offsetof(AttrT_Static_Def, comp_defs),
                           offsetof(AttrT_Static_Def, comp_count),
                           offsetof(AttrT_Static_Def, flags_b),
                           offsetof(AttrT_Static_Def, symbol_list),
                           offsetof(AttrT_Static_Def, class_word),
                           offsetof(AttrT_Static_Def, filter_param),
                           offsetof(AttrT_Static_Def, always_one),
                           offsetof(AttrT_Static_Def, query_proc),
                           offsetof(AttrT_Static_Def, test_hndl),
                           offsetof(AttrT_Static_Def, pre_insert_hndl),
                           offsetof(AttrT_Static_Def, post_insert_hndl),
                           offsetof(AttrT_Static_Def, present_hndl),
                           offsetof(AttrT_Static_Def, recalc_hndl),
                           offsetof(AttrT_Static_Def, enum_hndl),
                           offsetof(AttrT_Static_Def, info_hndl),
                           offsetof(AttrT_Static_Def, enum_other_hndl),
                           offsetof(AttrT_Static_Def, zero_21),
                           offsetof(AttrT_Static_Def, default_value),
                           offsetof(AttrT_Static_Def, zero_24),
                           offsetof(AttrT_Static_Def, default_text),
                           offsetof(AttrT_Static_Def, always_two),
                           offsetof(AttrT_Static_Def, zero_27),
                           offsetof(AttrT_Static_Def, low_limit),
                           offsetof(AttrT_Static_Def, low_limit_kind),
                           offsetof(AttrT_Static_Def, zero_31),
                           offsetof(AttrT_Static_Def, high_limit),
                           offsetof(AttrT_Static_Def, high_limit_kind),
                           offsetof(AttrT_Static_Def, zero_35),
                           offsetof(AttrT_Static_Def, help_lines)};
    for (size_t i = 1; i < sizeof offs / sizeof offs[0]; ++i)
        EXPECT_LT(offs[i - 1], offs[i]) << "field " << i;
    EXPECT_EQ(sizeof(void *), sizeof(AttrT_Static_Def::comp_defs));
    EXPECT_EQ(sizeof(void *), sizeof(AttrT_Static_Def::test_hndl));
    EXPECT_EQ(sizeof(double), sizeof(AttrT_Static_Def::default_value));
    EXPECT_EQ(0u, offsetof(AttrT_Def, name)); /* the run-time name is the first word */
    EXPECT_EQ(0u, offsetof(AttrT_Object_Row, static_defs));
}

/* ---- Building definitions ---------------------------------------------- */

TEST_F(ObjTest, BuildFillsNamesDefaultsUnhintCountAndCompoundSubDefinitions) {
    EXPECT_EQ(kCount, g_unhint);
    EXPECT_STREQ("rate", g_rt[1].name);
    EXPECT_EQ(10.0, g_rt[1].props->value.dval);
    EXPECT_STREQ("node", g_rt[0].props->default_text);
    ASSERT_NE(nullptr, g_rt[4].comp_defs);
    EXPECT_STREQ("list", g_rt[4].comp_defs[1].name);
    ASSERT_NE(nullptr, g_rt[4].comp_defs[1].comp_defs);
    EXPECT_STREQ("packet formats", g_rt[4].comp_defs[1].comp_defs[1].name);
    EXPECT_EQ(&g_rt[2], obj_attr_def_find(g_rt, kCount, "shape"));
    EXPECT_EQ(nullptr, obj_attr_def_find(g_rt, kCount, "absent"));
    /* Building again leaves the array as it is. */
    ObjT_Attr_Props *props = g_rt[1].props;
    EXPECT_EQ(1, obj_attr_def_array_build(g_defs, g_rt, kCount, nullptr));
    EXPECT_EQ(props, g_rt[1].props);
}

TEST_F(ObjTest, NoneDefaultIsStoredAsTheExactDouble) {
    double v = 0;
    ASSERT_EQ(1, obj_attr_get(nullptr, obj_, "none", &v));
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    EXPECT_EQ(0xd4b249ad2594c37dULL, bits);
    /* And it survives a round trip through its text. */
    char buf[OBJC_TEXT_SIZE];
    ASSERT_EQ(1, obj_attr_value_get(nullptr, attr("none"), buf));
    ASSERT_EQ(1, obj_attr_value_set_from_text(nullptr, obj_, attr("none"), 0, buf));
    std::memcpy(&bits, &g_rt[5].props->value.dval, sizeof bits);
    EXPECT_EQ(0xd4b249ad2594c37dULL, bits);
    EXPECT_EQ(AttrC_None_Dbl, dbl("none"));
}

TEST_F(ObjTest, ObjectStartsWithDefaultsAndPointsBackToItsOwner) {
    EXPECT_EQ(&owner_, obj_object_owner_get(obj_));
    EXPECT_EQ("node", text("name"));
    EXPECT_EQ(10.0, dbl("rate"));
    EXPECT_EQ(1, num("fill"));
    EXPECT_EQ("NONE", text("model"));
    EXPECT_EQ(ObjC_Value_Own, attr("rate")->value.flags);
    EXPECT_EQ(-1, obj_attr_obtain_by_name(obj_, "absent", nullptr));
    int v = 0;
    EXPECT_EQ(-1, obj_attr_get(nullptr, obj_, "absent", &v));
    EXPECT_EQ(-1, obj_attr_get(nullptr, obj_, "Redo", &v)); /* an action holds no value */
}

TEST_F(ObjTest, AttributesAtTheirDefaultShareTheDefinitionsRecordUntilSetThroughTheObject) {
    /* Which built-in attributes share their definition's record in a new
    ** object: compounds and user attribute lists hold their own. */
    const struct {
        const char *name;
        bool shared;
    } kinds[] = {{"name", true},
                 {"rate", true},
                 {"shape", true},
                 {"fill", true},
                 {"channel", false},
                 {"none", true},
                 {"Extended Attrs.", false},
                 {"Redo", true},
                 {"text", true},
                 {"model", true}};
    ObjT_Object *other = nullptr;
    ASSERT_EQ(1, obj_object_create(&owner_, g_rt, kCount, &other));
    for (int i = 0; i < kCount; i++) {
        ASSERT_STREQ(kinds[i].name, g_rt[i].name);
        ObjT_Attr *a = other->attrs[i];
        EXPECT_EQ(kinds[i].shared, a == g_rt[i].props->shared) << kinds[i].name;
        EXPECT_EQ(kinds[i].shared ? nullptr : other, a->object) << kinds[i].name;
        EXPECT_EQ(&g_rt[i], a->def) << kinds[i].name;
    }

    /* A set gives the object a record of its own; the other objects and
    ** the definition keep the default. */
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "rate", ObjC_Set_Test, 20.0));
    EXPECT_EQ(obj_, obj_->attrs[1]->object);
    EXPECT_EQ(20.0, obj_->attrs[1]->value.dval);
    EXPECT_EQ(g_rt[1].props->shared, other->attrs[1]);
    EXPECT_EQ(10.0, g_rt[1].props->shared->value.dval);
    double rate = 0;
    ASSERT_EQ(1, obj_attr_get(nullptr, other, "rate", &rate));
    EXPECT_EQ(10.0, rate);

    /* By slot the shared record is read as it is; by name the object's own
    ** is made from the default, so the caller may mark it. */
    ObjT_Attr_Slot slot = ObjC_ATTR_SLOT_INIT;
    EXPECT_EQ(g_rt[5].props->shared, obj_attr_slot_find(other, &slot, "none"));
    ObjT_Attr *named = nullptr;
    ASSERT_EQ(1, obj_attr_obtain_by_name(other, "none", &named));
    EXPECT_EQ(other, named->object);
    EXPECT_EQ(named, obj_attr_slot_find(other, &slot, "none"));
    EXPECT_EQ(ObjC_Value_Own, named->value.flags);
    obj_attr_promote(named);
    EXPECT_EQ(-1, obj_attr_get(nullptr, other, "none", &rate));
    EXPECT_EQ(ObjC_Value_Own, g_rt[5].props->shared->value.flags);

    /* A mark on the shared record itself is refused, for every object. */
    KelX_Errors_Clear();
    obj_attr_promote(obj_attr_slot_find(obj_, &slot, "none"));
    obj_attr_assigned_intended(g_rt[0].props->shared);
    EXPECT_EQ(2, KelX_Error_Count());
    EXPECT_EQ(ObjC_Value_Own, g_rt[5].props->shared->value.flags);
    EXPECT_EQ(ObjC_Value_Own, g_rt[0].props->shared->value.flags);
    ASSERT_EQ(1, obj_attr_get(nullptr, obj_, "none", &rate));

    /* A set handed the shared record with its object stores into the
    ** object's own; a shared record of other definitions is refused. */
    ObjT_Attr *shape = obj_->attrs[2];
    ASSERT_EQ(g_rt[2].props->shared, shape);
    EXPECT_EQ(1, obj_attr_value_set_from_text(nullptr, obj_, shape, 0, "ellipse"));
    EXPECT_EQ(1, num("shape"));
    EXPECT_EQ(0, g_rt[2].props->shared->value.ival);
    ObjT_Object *row = obj_comp_attr_row_get(attr("channel"), 0);
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(row->defs[0].props->shared, row->attrs[0]);
    EXPECT_EQ(-1, obj_attr_value_set_from_text(nullptr, obj_, row->attrs[0], 0, "5"));
    EXPECT_EQ(1, obj_attr_value_set_from_text(nullptr, row, row->attrs[0], 0, "5"));
    EXPECT_EQ(5.0, row->attrs[0]->value.dval);

    /* A copy shares what the original shares and copies what it owns. */
    ObjT_Object *copy = nullptr;
    ASSERT_EQ(1, obj_object_copy(obj_, &copy, &owner_));
    EXPECT_EQ(g_rt[0].props->shared, copy->attrs[0]);
    ASSERT_NE(obj_->attrs[1], copy->attrs[1]);
    EXPECT_EQ(copy, copy->attrs[1]->object);
    EXPECT_EQ(20.0, copy->attrs[1]->value.dval);
    ASSERT_EQ(1, obj_attr_set(nullptr, copy, "name", ObjC_Set_Test, "copied"));
    EXPECT_EQ("node", text("name"));
    obj_object_destroy(copy);
    obj_object_destroy(other);
}

/* An object made like another holds records of its own, at the default, in
** its block for what the other owns, and shares the rest; a like of other
** definitions is not looked at. */
TEST_F(ObjTest, AnObjectMadeLikeAnotherHoldsRecordsForWhatTheOtherOwns) {
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "rate", ObjC_Set_Test, 20.0));
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "name", ObjC_Set_Test, "set"));
    ObjT_Object *made = nullptr;
    ASSERT_EQ(1, obj_object_create_like(&owner_, g_rt, kCount, obj_, &made));
    auto *block_begin = reinterpret_cast<const char *>(made);
    auto *block_end = reinterpret_cast<const char *>(made->attrs + kCount) +
                      sizeof(ObjT_Attr) * static_cast<size_t>(made->in_block);
    for (int i = 0; i < kCount; i++) {
        ObjT_Attr *a = made->attrs[i];
        bool own = obj_->attrs[i]->object != nullptr;
        EXPECT_EQ(own, a != g_rt[i].props->shared) << g_rt[i].name;
        EXPECT_EQ(own ? made : nullptr, a->object) << g_rt[i].name;
        if (own) {
            auto *at = reinterpret_cast<const char *>(a);
            EXPECT_TRUE(at >= block_begin && at < block_end) << g_rt[i].name;
        }
    }
    double rate = 0;
    char name[OBJC_TEXT_SIZE];
    ASSERT_EQ(1, obj_attr_get(nullptr, made, "rate", &rate));
    ASSERT_EQ(1, obj_attr_get(nullptr, made, "name", name));
    EXPECT_EQ(10.0, rate); /* the defaults, not the other's values */
    EXPECT_STREQ("node", name);
    EXPECT_EQ(g_rt[0].props->shared->value.flags, made->attrs[0]->value.flags);
    EXPECT_EQ(0u, made->text_bytes); /* the other's texts are not its own: no room for them */
    /* A set stores into the record the object already holds. */
    ObjT_Attr *record = made->attrs[1];
    ASSERT_EQ(1, obj_attr_set(nullptr, made, "rate", ObjC_Set_Test, 30.0));
    ASSERT_EQ(1, obj_attr_set(nullptr, made, "name", ObjC_Set_Test, "made"));
    EXPECT_EQ(record, made->attrs[1]);
    ASSERT_EQ(1, obj_attr_get(nullptr, obj_, "rate", &rate));
    EXPECT_EQ(20.0, rate);
    ObjT_Object *copy = nullptr;
    ASSERT_EQ(1, obj_object_copy(made, &copy, &owner_));
    ASSERT_EQ(1, obj_attr_get(nullptr, copy, "name", name));
    EXPECT_STREQ("made", name);
    obj_object_destroy(copy);
    obj_object_destroy(made);

    ObjT_Object *row = obj_comp_attr_row_get(attr("channel"), 0);
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(1, obj_object_create_like(&owner_, g_rt, kCount, row, &made));
    for (int i = 0; i < kCount; i++)
        if (g_rt[i].props->shared) {
            EXPECT_EQ(g_rt[i].props->shared, made->attrs[i]) << i;
        }
    obj_object_destroy(made);
}

/* A reader's texts go into the room an object was made with while they
** fit and the record is in the block, else into allocations of their own;
** a refused text takes no room, and whatever holds each text, setting,
** copying and destroying the object work as for any other (the sanitizer
** build checks the frees). */
/* A read of an attribute found before answers as the read by name: the
** value in the form of each type, a promoted value, an action, the list
** of user attributes, and a row's attribute through its path. */
TEST_F(ObjTest, AReadOfAnAttributeFoundAnswersAsTheReadByName) {
    ASSERT_EQ(1, obj_attr_set_int(obj_, "channel.count", 0, 2));
    ASSERT_EQ(1, obj_attr_set_dbl(obj_, "channel [1].data rate", 0, 64));
    attr("none")->value.flags |= ObjC_Value_Promoted;
    for (const char *name : {"name", "rate", "shape", "fill", "model", "none", "Redo", "text",
                             "channel", "Extended Attrs.", "channel [1].data rate", "channel.count"}) {
        SCOPED_TRACE(name);
        ObjT_Attr *found = attr(name);
        ASSERT_NE(found, nullptr);
        union Out {
            char text[OBJC_TEXT_SIZE];
            int i;
            double d;
            void *p;
        } by_name, by_found;
        std::memset(&by_name, 0x5a, sizeof by_name);
        std::memset(&by_found, 0x5a, sizeof by_found);
        int s1 = 0, s2 = 0;
        int r1 = obj_attr_get(&s1, obj_, name, &by_name);
        int r2 = obj_attr_found_get(&s2, obj_, name, found, &by_found);
        EXPECT_EQ(r2, r1);
        EXPECT_EQ(s2, s1);
        EXPECT_EQ(std::memcmp(&by_name, &by_found, sizeof by_name), 0);
    }
    EXPECT_EQ(obj_attr_found_get(nullptr, obj_, "rate", nullptr, nullptr), -1);
}

int found_set(int *status, ObjT_Object *obj, const char *name, ObjT_Attr *attr, int mode, ...) {
    va_list args;
    va_start(args, mode);
    int result = obj_attr_found_set_va(status, obj, name, attr, mode, args);
    va_end(args);
    return result;
}
int name_set(int *status, ObjT_Object *obj, const char *name, int mode, ...) {
    va_list args;
    va_start(args, mode);
    int result = obj_attr_set_va(status, obj, name, mode, args);
    va_end(args);
    return result;
}

/* A set of an attribute found before does what the set by name does: the
** value stored or refused (limits, the test handler), the handlers run,
** the mode noted, an action run, and a row's attribute through its path
** and the compound's count stored where the name leads. */
TEST_F(ObjTest, ASetOfAnAttributeFoundDoesWhatTheSetByNameDoes) {
    constexpr int kAll = ObjC_Set_Test | ObjC_Set_Insert | ObjC_Set_Intended;
    struct Case {
        const char *name;
        char kind; /* 's' text, 'd' double, 'i' int, 'a' action */
        double number;
        const char *text;
        int mode;
    };
    const Case cases[] = {
        {"name", 's', 0, "renamed", kAll},
        {"name", 's', 0, "", 0},
        {"rate", 'd', 50, nullptr, kAll},
        {"rate", 'd', 150, nullptr, kAll}, /* over the high limit */
        {"rate", 'd', 13, nullptr, kAll},  /* the test handler refuses it */
        {"rate", 'd', 150, nullptr, 0},    /* no checks */
        {"shape", 'i', 1, nullptr, kAll},
        {"Redo", 'a', 0, nullptr, kAll},
        {"channel.count", 'i', 3, nullptr, kAll},
        {"channel [1].data rate", 'd', 64, nullptr, kAll},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.number) + " mode " +
                     std::to_string(c.mode));
        ObjT_Object *by_name = nullptr;
        ASSERT_EQ(1, obj_object_create(&owner_, g_rt, kCount, &by_name));
        ObjT_Object *by_found = obj_;
        std::vector<std::string> calls[2];
        int results[2], statuses[2], modes[2];
        std::string values[2];
        for (int side = 0; side < 2; side++) {
            ObjT_Object *o = side == 0 ? by_name : by_found;
            ASSERT_EQ(1, obj_attr_set_int(o, "channel.count", 0, 2));
            ObjT_Attr *found = nullptr;
            ASSERT_EQ(1, obj_attr_obtain_by_name(o, c.name, &found));
            g_calls.clear();
            ObjX_Attr_Set_Mode_Reset();
            int &st = statuses[side];
            int &r = results[side];
            if (side == 0) {
                if (c.kind == 's') r = name_set(&st, o, c.name, c.mode, c.text);
                else if (c.kind == 'd') r = name_set(&st, o, c.name, c.mode, c.number);
                else if (c.kind == 'i') r = name_set(&st, o, c.name, c.mode, int(c.number));
                else r = name_set(&st, o, c.name, c.mode);
            } else {
                if (c.kind == 's') r = found_set(&st, o, c.name, found, c.mode, c.text);
                else if (c.kind == 'd') r = found_set(&st, o, c.name, found, c.mode, c.number);
                else if (c.kind == 'i') r = found_set(&st, o, c.name, found, c.mode, int(c.number));
                else r = found_set(&st, o, c.name, found, c.mode);
            }
            modes[side] = ObjX_Attr_Set_Mode_Last();
            calls[side] = g_calls;
            char buf[OBJC_TEXT_SIZE] = "";
            if (c.kind == 's') obj_attr_get(nullptr, o, c.name, buf);
            else if (c.kind == 'd') {
                double d = -1;
                obj_attr_get(nullptr, o, c.name, &d);
                std::snprintf(buf, sizeof buf, "%g", d);
            } else if (c.kind == 'i') {
                int i = -1;
                obj_attr_get(nullptr, o, c.name, &i);
                std::snprintf(buf, sizeof buf, "%d", i);
            }
            values[side] = buf;
        }
        EXPECT_EQ(results[1], results[0]);
        EXPECT_EQ(statuses[1], statuses[0]);
        EXPECT_EQ(modes[1], modes[0]);
        EXPECT_EQ(calls[1], calls[0]);
        EXPECT_EQ(values[1], values[0]);
        obj_object_destroy(by_name);
        obj_object_destroy(obj_);
        ASSERT_EQ(1, obj_object_create(&owner_, g_rt, kCount, &obj_));
    }
}

TEST_F(ObjTest, ReadTextsGoIntoTheRoomTheObjectWasMadeWith) {
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "name", ObjC_Set_Test, "set"));
    ObjT_Object *made = nullptr;
    ASSERT_EQ(1, obj_object_create_like_room(&owner_, g_rt, kCount, obj_, 12, &made));
    EXPECT_EQ(12u, made->text_bytes);
    EXPECT_EQ(0u, made->text_used);
    auto in_room = [&](const char *t) {
        auto *room = reinterpret_cast<const char *>(made->attrs + kCount) +
                     sizeof(ObjT_Attr) * static_cast<size_t>(made->in_block);
        return t >= room && t < room + made->text_bytes;
    };
    ObjT_Attr *name = made->attrs[0];
    ASSERT_EQ(made, name->object); /* a record of the block */
    int err = ObjC_Err_None;
    EXPECT_EQ(-1, obj_attr_text_store_read(&err, made, name, "bad \xff", 5, ObjC_Value_Own));
    EXPECT_EQ(ObjC_Err_Bad_Text, err);
    EXPECT_EQ(0u, made->text_used);
    const char nul[] = {'a', 'b', '\0', 'c'};
    ASSERT_EQ(1, obj_attr_text_store_read(nullptr, made, name, nul, sizeof nul, ObjC_Value_Own));
    EXPECT_STREQ("ab", name->value.text);
    EXPECT_TRUE(in_room(name->value.text));
    EXPECT_EQ(3u, made->text_used);
    ASSERT_EQ(1, obj_attr_text_store_read(nullptr, made, name, "router", 6, ObjC_Value_Own));
    EXPECT_STREQ("router", name->value.text);
    EXPECT_TRUE(in_room(name->value.text));
    EXPECT_EQ(10u, made->text_used);
    KelX_Alloc_Fail_After(1); /* no memory for a text beyond the room: nothing stored */
    EXPECT_EQ(-1, obj_attr_text_store_read(&err, made, name, "longer than the room", 20,
                                           ObjC_Value_Own));
    KelX_Alloc_Fail_After(0);
    EXPECT_EQ(ObjC_Err_No_Value, err);
    EXPECT_STREQ("router", name->value.text);
    ASSERT_EQ(1, obj_attr_text_store_read(nullptr, made, name, "longer than the room", 20,
                                          ObjC_Value_Own));
    EXPECT_STREQ("longer than the room", name->value.text);
    EXPECT_FALSE(in_room(name->value.text));
    EXPECT_EQ(10u, made->text_used);
    /* A record shared until then gets one of its own, outside the block:
    ** its text does not go into the room. */
    ObjT_Object *plain = nullptr;
    ASSERT_EQ(1, obj_object_create_like_room(&owner_, g_rt, kCount, nullptr, 12, &plain));
    ASSERT_EQ(g_rt[0].props->shared, plain->attrs[0]);
    ASSERT_EQ(1, obj_attr_text_store_read(nullptr, plain, plain->attrs[0], "x", 1, ObjC_Value_Own));
    EXPECT_NE(g_rt[0].props->shared, plain->attrs[0]);
    EXPECT_STREQ("x", plain->attrs[0]->value.text);
    EXPECT_EQ(0u, plain->text_used);
    obj_object_destroy(plain);
    ObjT_Object *copy = nullptr;
    ASSERT_EQ(1, obj_object_copy(made, &copy, &owner_));
    char buf[OBJC_TEXT_SIZE];
    ASSERT_EQ(1, obj_attr_get(nullptr, copy, "name", buf));
    EXPECT_STREQ("longer than the room", buf);
    ASSERT_EQ(1, obj_attr_set(nullptr, made, "name", ObjC_Set_Test, "again"));
    ASSERT_EQ(1, obj_attr_get(nullptr, made, "name", buf));
    EXPECT_STREQ("again", buf);
    obj_object_destroy(copy);
    obj_object_destroy(made);
}

/* ---- Setting values ----------------------------------------------------- */

TEST_F(ObjTest, SetRunsTestThenPreInsertThenStoreThenPostInsert) {
    int status = 0;
    EXPECT_EQ(1, obj_attr_set(&status, obj_, "rate", ObjC_Set_Test | ObjC_Set_Insert, 42.0));
    EXPECT_EQ(1, status);
    EXPECT_EQ((std::vector<std::string>{"test rate", "pre rate", "post rate"}), g_calls);
    EXPECT_EQ(42.0, dbl("rate"));

    g_calls.clear();
    EXPECT_EQ(1, obj_attr_set(nullptr, obj_, "rate", 0, 43.0)); /* option 0: no handlers */
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(43.0, dbl("rate"));
}

TEST_F(ObjTest, RefusedTestKeepsTheOldValueAndItsTextIsReadable) {
    int status = 0;
    EXPECT_EQ(-1, obj_attr_set(&status, obj_, "rate", 7, 13.0));
    EXPECT_EQ(-1, status);
    EXPECT_EQ(10.0, dbl("rate"));
    EXPECT_STREQ("Unlucky value.", obj_attr_error_string_get());
    EXPECT_EQ((std::vector<std::string>{"test rate"}), g_calls); /* no insert handlers */

    /* Through text as well, with the refusal reported by obj_attr_error. */
    int error = 0;
    EXPECT_EQ(-1, obj_attr_value_set(&error, obj_, attr("rate"), 0, 7, "13"));
    EXPECT_EQ(ObjC_Err_Refused, error);
    obj_attr_error(attr("rate")->def, error);
    ASSERT_EQ(1, KelX_Error_Count());
    EXPECT_NE(std::string::npos, std::string(KelX_Error_Text(0)).find("Unlucky value."));
}

TEST_F(ObjTest, LimitsFollowTheirKinds) {
    struct Case {
        double value;
        int result;
        const char *refusal;
    };
    const Case cases[] = {
        {0.0, 1, ""}, /* inclusive low */
        {-0.5, -1, "Value must be at least 0."},
        {99.5, 1, ""},
        {100.0, -1, "Value must be less than 100."}, /* exclusive high */
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.result, obj_attr_set(nullptr, obj_, "rate", ObjC_Set_Test, c.value)) << c.value;
        if (c.result < 0) {
            EXPECT_STREQ(c.refusal, obj_attr_error_string_get());
            EXPECT_NE(c.value, dbl("rate"));
        } else {
            EXPECT_EQ(c.value, dbl("rate"));
        }
    }
}

TEST_F(ObjTest, TextValuesAreParsedByTypeAndBadTextLosesNothing) {
    struct Case {
        const char *attr;
        const char *text;
        int result;
        const char *after;
    };
    /* The longest text a value holds, and one character more. */
    const std::string longest(OBJC_TEXT_SIZE - 1, 'n'), too_long(OBJC_TEXT_SIZE, 'n');
    const Case cases[] = {
        {"shape", "ellipse", 1, "ellipse"}, /* by symbol */
        {"shape", "0", 1, "box"},           /* by number, shown by symbol */
        {"shape", "round", -1, "box"},
        {"fill", "no fill", 1, "no fill"},
        {"rate", "12.5", 1, "12.5"},
        {"rate", "12x", -1, "12.5"},
        {"rate", "", -1, "12.5"},
        {"name", "alpha", 1, "alpha"},
        {"name", "tab\there", -1, "alpha"}, /* the string test */
        {"text", "one\ntwo", 1, "one\ntwo"},
        {"name", longest.c_str(), 1, longest.c_str()},
        {"name", too_long.c_str(), -1, longest.c_str()},
    };
    for (const Case &c : cases) {
        int error = -1;
        EXPECT_EQ(c.result, obj_attr_value_set(&error, obj_, attr(c.attr), 0, 7, c.text))
            << c.attr << " " << c.text;
        EXPECT_EQ(c.result > 0, error == ObjC_Err_None);
        char buf[OBJC_TEXT_SIZE];
        ASSERT_EQ(1, obj_attr_value_get(nullptr, attr(c.attr), buf));
        EXPECT_STREQ(c.after, buf) << c.attr << " " << c.text;
    }
    EXPECT_EQ(0, num("shape"));
    KelT_Ll_Desc *lines = nullptr;
    ASSERT_EQ(1, obj_attr_get(nullptr, obj_, "text", &lines));
    ASSERT_EQ(2, lines->count);
    EXPECT_STREQ("two", static_cast<const char *>(lines->items[1]));
}

/* A text that is not UTF-8 is refused in every set mode, by every path that
** stores a text (a string, a text list, by text), with the refusal text. */
TEST_F(ObjTest, TextThatIsNotUtf8IsRefusedInEveryModeAndKeepsTheOldValue) {
    ASSERT_EQ(1, obj_attr_set_str(obj_, "name", 0, "ok \xc3\xa9t\xc3\xa9")); /* "ok été" */
    for (int mode : {0, int(ObjC_Set_Test), 7, ObjC_Set_Insert | ObjC_Set_Local}) {
        SCOPED_TRACE(mode);
        for (const char *bad : {"\xff\xfe", "a\xc3", "\xed\xa0\x80", "\xc0\xaf"}) {
            obj_attr_error_string_set("");
            int status = 0;
            EXPECT_EQ(-1, obj_attr_set(&status, obj_, "name", mode, bad));
            EXPECT_EQ(-1, status);
            EXPECT_STREQ("The text holds bytes that are not UTF-8.", obj_attr_error_string_get());
            EXPECT_EQ("ok \xc3\xa9t\xc3\xa9", text("name"));
        }
        int error = 0;
        EXPECT_EQ(-1, obj_attr_value_set(&error, obj_, attr("name"), 0, mode, "x\xff"));
        EXPECT_EQ(ObjC_Err_Refused, error);
        EXPECT_EQ(-1, obj_attr_value_set(&error, obj_, attr("text"), 0, mode, "fine\n\xfe"));
        EXPECT_EQ(ObjC_Err_Refused, error);
    }
    EXPECT_TRUE(g_calls.empty()); /* no handler saw a refused text */
    obj_attr_error(attr("name")->def, ObjC_Err_Refused);
    ASSERT_EQ(1, KelX_Error_Count());
    EXPECT_NE(std::string::npos,
              std::string(KelX_Error_Text(0)).find("The text holds bytes that are not UTF-8."));
}

TEST_F(ObjTest, SymbolMapsBothWays) {
    int v = -1;
    EXPECT_EQ(1, obj_attr_symbol_to_value(&g_rt[2], "ellipse", &v));
    EXPECT_EQ(1, v);
    EXPECT_EQ(-1, obj_attr_symbol_to_value(&g_rt[2], "Ellipse", &v));
    EXPECT_STREQ("box", obj_attr_value_to_symbol(&g_rt[2], 0));
    EXPECT_EQ(nullptr, obj_attr_value_to_symbol(&g_rt[2], 2));
    char out[OBJC_TEXT_SIZE];
    obj_hndl_present(obj_, &attr("fill")->value, &g_rt[3], out);
    EXPECT_STREQ("fill", out);
}

TEST_F(ObjTest, ValueFlagsFollowTheSetOptions) {
    ObjT_Attr *rate = attr("rate");
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "rate", ObjC_Set_Local, 1.0));
    EXPECT_EQ(ObjC_Value_Own | ObjC_Value_Local, rate->value.flags);
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "rate", ObjC_Set_Intended, 2.0));
    EXPECT_EQ(ObjC_Value_Own | ObjC_Value_Local | ObjC_Value_Set, rate->value.flags);

    ObjT_Attr *name = attr("name");
    obj_attr_assigned_intended(name);
    EXPECT_EQ(ObjC_Value_Own | ObjC_Value_Set, name->value.flags);
    obj_attr_promote(name);
    EXPECT_EQ(ObjC_Value_Promoted | ObjC_Value_Set, name->value.flags);
    char buf[OBJC_TEXT_SIZE];
    EXPECT_EQ(-1, obj_attr_get(nullptr, obj_, "name", buf)); /* promoted: no value here */
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "name", 0, "back"));
    EXPECT_EQ(ObjC_Value_Own | ObjC_Value_Set, name->value.flags);
}

ObjT_Attr *g_watched = nullptr;
int g_watch_calls = 0;
void store_seen(ObjT_Object *, ObjT_Attr *attr) {
    g_watched = attr;
    g_watch_calls++;
}

/* A text value as a reader makes one: a block the value owns. */
char *owned_text(const char *text) {
    char *t = static_cast<char *>(Kel_Alloc_Memory(strlen(text) + 1));
    memcpy(t, text, strlen(text) + 1);
    return t;
}

TEST_F(ObjTest, AReadersStoreTakesTheValueWithItsFlagsAndRunsNoTestsOrHandlers) {
    obj_attr_store_watch_set(store_seen);
    g_watch_calls = 0;
    unsigned long stores = ObjX_Attr_Store_Count();
    /* A value the test handler and the limits would refuse is stored as
    ** the file has it, into a record of the object's own, with the file's
    ** flags; the watch sees the store. */
    ObjT_Attr *shared = obj_->attrs[1];
    ObjT_Attr_Value v{};
    v.dval = 500;
    ASSERT_EQ(1, obj_attr_value_store_read(obj_, shared, &v, ObjC_Value_Own | ObjC_Value_Set));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(500.0, dbl("rate"));
    EXPECT_NE(shared, obj_->attrs[1]);
    EXPECT_EQ(ObjC_Value_Own | ObjC_Value_Set, obj_->attrs[1]->value.flags);
    EXPECT_EQ(AttrC_Double, obj_->attrs[1]->value.type);
    EXPECT_EQ(obj_->attrs[1], g_watched);
    EXPECT_EQ(1, g_watch_calls);
    EXPECT_EQ(stores + 1, ObjX_Attr_Store_Count());
    EXPECT_EQ(0.0, v.dval); /* left empty */

    /* A text replaces the default it shared (which stays the definition's). */
    v = ObjT_Attr_Value{};
    v.text = owned_text("router");
    ASSERT_EQ(1, obj_attr_value_store_read(obj_, attr("name"), &v, ObjC_Value_Own));
    EXPECT_EQ(nullptr, v.text);
    EXPECT_EQ("router", text("name"));
    ObjT_Object *other = nullptr;
    ASSERT_EQ(1, obj_object_create(&owner_, g_rt, kCount, &other));
    char buf[OBJC_TEXT_SIZE];
    ASSERT_EQ(1, obj_attr_get(nullptr, other, "name", buf));
    EXPECT_STREQ("node", buf);
    obj_object_destroy(other);

    /* Refused, with the value freed and the old one kept: a text that is
    ** not UTF-8, an action, and a value bringing an object of its own. */
    v = ObjT_Attr_Value{};
    v.text = owned_text("bad \xff byte");
    EXPECT_EQ(-1, obj_attr_value_store_read(obj_, attr("name"), &v, ObjC_Value_Own));
    EXPECT_EQ(nullptr, v.text);
    EXPECT_EQ("router", text("name"));
    v = ObjT_Attr_Value{};
    EXPECT_EQ(-1, obj_attr_value_store_read(obj_, obj_->attrs[7], &v, ObjC_Value_Own));
    EXPECT_TRUE(g_calls.empty()); /* the action did not run */
    ObjT_Attr *channel = attr("channel");
    ObjT_Object *rows = channel->value.object;
    ASSERT_NE(nullptr, rows);
    ASSERT_EQ(1, obj_object_create(&owner_, g_rt, kCount, &v.object));
    EXPECT_EQ(-1, obj_attr_value_store_read(obj_, channel, &v, ObjC_Value_Own));
    EXPECT_EQ(nullptr, v.object);
    EXPECT_EQ(rows, channel->value.object);
    EXPECT_EQ(2, g_watch_calls); /* the two stores, no refusal */
    obj_attr_store_watch_set(nullptr);
}

TEST_F(ObjTest, ActionRunsItsPostInsertHandlerOnly) {
    EXPECT_EQ(1, obj_attr_set(nullptr, obj_, "Redo", ObjC_Set_Test | ObjC_Set_Insert));
    EXPECT_EQ((std::vector<std::string>{"action Redo"}), g_calls);
}

/* ---- Compound attributes ------------------------------------------------ */

TEST_F(ObjTest, CompoundRowsAreAddressedByNameAndFollowTheCount) {
    EXPECT_EQ(1, num("channel.count"));
    EXPECT_EQ(ObjC_Unspec_Dbl, dbl("channel [0].data rate"));
    EXPECT_EQ("all formatted", text("channel [0].packet formats"));
    EXPECT_EQ(-1, obj_attr_obtain_by_name(obj_, "channel [1].data rate", nullptr));

    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "channel [0].data rate", 7, 9600.0));
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "channel.count", 7, 3));
    ObjT_Attr *channel = attr("channel");
    EXPECT_NE(nullptr, obj_comp_attr_row_get(channel, 2));
    EXPECT_EQ(9600.0, dbl("channel [0].data rate")); /* existing rows keep their values */
    EXPECT_EQ(ObjC_Unspec_Dbl, dbl("channel [2].data rate"));
    EXPECT_EQ(&owner_, obj_object_owner_get(obj_comp_attr_row_get(channel, 2)));

    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "channel.count", 0, 1)); /* even with option 0 */
    EXPECT_EQ(nullptr, obj_comp_attr_row_get(channel, 1));
    EXPECT_EQ(-1, obj_attr_obtain_by_name(obj_, "channel [2].data rate", nullptr));

    /* The count test refuses a count below 1 and keeps the rows. */
    EXPECT_EQ(-1, obj_attr_set(nullptr, obj_, "channel.count", 7, 0));
    EXPECT_STREQ("Value must be a positive integer.", obj_attr_error_string_get());
    EXPECT_NE(nullptr, obj_comp_attr_row_get(channel, 0));
    EXPECT_EQ(1, obj_comp_attr_update(channel));
    EXPECT_EQ(-1, obj_comp_attr_update(attr("rate")));

    /* Malformed compound names are simply absent. */
    for (const char *bad : {"channel [x].data rate", "channel [0]", "channel [0].", "rate [0].x",
                            "channel [99999999999].data rate", "channel.absent"})
        EXPECT_EQ(-1, obj_attr_obtain_by_name(obj_, bad, nullptr)) << bad;
}

/* ---- Copy, destroy and generic data structures ------------------------- */

int g_ds_live = 0; /* data structures alive */
void *ds_copy(const void *data) {
    ++g_ds_live;
    return new int(*static_cast<const int *>(data));
}
void ds_destroy(void *data) {
    --g_ds_live;
    delete static_cast<int *>(data);
}

TEST_F(ObjTest, CopyIsDeepAndGenericDataFollowsCopyAndDestroy) {
    ObjT_Gen_DS *ds = obj_gen_DS_create();
    ASSERT_NE(nullptr, ds);
    obj_gen_DS_handlers_set(ds, ds_destroy, ds_copy);
    ++g_ds_live;
    obj_gen_DS_install(ds, new int(5));
    obj_attr_aspec_set(attr("channel [0].packet formats"), ds);
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "name", 0, "orig"));
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "channel.count", 0, 2));

    int other_owner = 0;
    ObjT_Object *copy = nullptr;
    ASSERT_EQ(1, obj_object_copy(obj_, &copy, &other_owner));
    EXPECT_EQ(2, g_ds_live);
    EXPECT_EQ(&other_owner, obj_object_owner_get(copy));
    ObjT_Attr *cpf = nullptr;
    ASSERT_EQ(1, obj_attr_obtain_by_name(copy, "channel [0].packet formats", &cpf));
    ASSERT_NE(ds, obj_attr_aspec_get(cpf));
    EXPECT_EQ(5, *static_cast<int *>(obj_gen_DS_get(obj_attr_aspec_get(cpf))));
    EXPECT_EQ(&other_owner, obj_object_owner_get(cpf->object));
    ObjT_Attr *ccount = nullptr;
    ASSERT_EQ(1, obj_attr_obtain_by_name(copy, "channel.count", &ccount));
    EXPECT_EQ(copy, ccount->object->parent->object); /* the copy's compound hangs from the copy */

    ASSERT_EQ(1, obj_attr_set(nullptr, copy, "name", 0, "copy"));
    ASSERT_EQ(1, obj_attr_set(nullptr, copy, "channel.count", 0, 1));
    EXPECT_EQ("orig", text("name"));
    EXPECT_NE(nullptr, obj_comp_attr_row_get(attr("channel"), 1));

    obj_object_destroy(copy);
    EXPECT_EQ(1, g_ds_live);
    obj_object_destroy(obj_);
    obj_ = nullptr;
    EXPECT_EQ(0, g_ds_live);
}

/* A shared structure is one record for every copy: each copy is one holder
** more and each destroy one fewer, the data destroyed once, with the last
** holder, whatever the order; while it has several holders its data and
** procedures stay as they are.  Objects copied with it hold the same one. */
TEST_F(ObjTest, ASharedDataStructureIsHeldByItsCopiesAndDestroyedWithTheLast) {
    for (int order = 0; order < 2; order++) {
        SCOPED_TRACE(order);
        ObjT_Gen_DS *ds = obj_gen_DS_create();
        ASSERT_NE(nullptr, ds);
        obj_gen_DS_handlers_set(ds, ds_destroy, ds_copy);
        ++g_ds_live;
        obj_gen_DS_install(ds, new int(7));
        obj_gen_DS_share(ds);
        obj_gen_DS_share(ds); /* once shared, sharing again adds no holder */
        ObjT_Gen_DS *c1 = obj_gen_DS_copy(ds);
        ObjT_Gen_DS *c2 = obj_gen_DS_copy(c1);
        EXPECT_EQ(ds, c1);
        EXPECT_EQ(ds, c2);
        EXPECT_EQ(1, g_ds_live); /* the copy procedure never ran */
        auto *other = new int(8);
        obj_gen_DS_install(ds, other); /* refused: three holders */
        obj_gen_DS_handlers_set(ds, nullptr, nullptr);
        EXPECT_EQ(7, *static_cast<int *>(obj_gen_DS_get(ds)));
        delete other;

        ObjT_Object *a = nullptr, *b = nullptr;
        ASSERT_EQ(1, obj_object_copy(obj_, &a, &owner_));
        ObjT_Attr *pf = nullptr;
        ASSERT_EQ(1, obj_attr_obtain_by_name(a, "channel [0].packet formats", &pf));
        obj_attr_aspec_set(pf, c2); /* a takes one holder */
        ASSERT_EQ(1, obj_object_copy(a, &b, &owner_));
        ASSERT_EQ(1, obj_attr_obtain_by_name(b, "channel [0].packet formats", &pf));
        EXPECT_EQ(ds, obj_attr_aspec_get(pf));
        EXPECT_EQ(1, g_ds_live);

        obj_gen_DS_destroy(order == 0 ? ds : c1);
        obj_object_destroy(order == 0 ? a : b);
        obj_gen_DS_destroy(order == 0 ? c1 : ds);
        EXPECT_EQ(1, g_ds_live);
        obj_object_destroy(order == 0 ? b : a); /* the last holder */
        EXPECT_EQ(0, g_ds_live);
    }
}

/* A copy makes one block: what the original set (and what cannot share)
** is a record in it, with its text, which new values replace in place and
** destroy leaves to the block; what the original shares the copy shares.  Copies of
** copies, each set again and destroyed in turn, hold their own values. */
TEST_F(ObjTest, CopyHoldsTheRecordsOfWhatTheOriginalSetInItsBlock) {
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "name", 0, "orig"));
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "rate", 0, 20.0));
    std::vector<ObjT_Object *> copies;
    const ObjT_Object *from = obj_;
    for (int k = 0; k < 3; k++) {
        ObjT_Object *copy = nullptr;
        ASSERT_EQ(1, obj_object_copy(from, &copy, &owner_));
        copies.push_back(copy);
        from = copy;
        auto *first = reinterpret_cast<ObjT_Attr *>(copy->attrs + copy->count);
        auto in_block = [&](const ObjT_Attr *a) {
            return a >= first && a < first + copy->in_block;
        };
        int own = 0;
        for (int i = 0; i < kCount; i++) {
            ObjT_Attr *a = copy->attrs[i];
            bool shared = a == g_rt[i].props->shared;
            EXPECT_EQ(shared, from->attrs[i] == g_rt[i].props->shared) << g_rt[i].name;
            EXPECT_EQ(!shared, in_block(a)) << g_rt[i].name << " " << k;
            own += !shared;
        }
        EXPECT_EQ(own, copy->in_block);
        for (const char *n : {"name", "rate", "channel"})
            EXPECT_TRUE(in_block(copy->attrs[obj_attr_def_find(g_rt, kCount, n) - g_rt])) << n;
        /* The texts set on the original follow the records in the block. */
        auto *texts = reinterpret_cast<const char *>(first + copy->in_block);
        const char *name = copy->attrs[0]->value.text;
        ASSERT_NE(nullptr, name);
        EXPECT_TRUE(name >= texts && name < texts + copy->text_bytes) << k;
        EXPECT_STREQ(k == 0 ? "orig" : ("copy " + std::to_string(k - 1)).c_str(), name);
        ASSERT_EQ(1, obj_attr_set(nullptr, copy, "name", 0, ("copy " + std::to_string(k)).c_str()));
        /* "shape", set on the first copy only: a record of its own there,
        ** in the block of the copies made from it. */
        EXPECT_EQ(k == 0, copy->attrs[2] == g_rt[2].props->shared) << k;
        if (k == 0) {
            ASSERT_EQ(1, obj_attr_set(nullptr, copy, "shape", 0, 1));
            EXPECT_FALSE(in_block(copy->attrs[2]));
        }
    }
    EXPECT_EQ("orig", text("name"));
    for (int k = 0; k < 3; k++) {
        char name[OBJC_TEXT_SIZE];
        ASSERT_EQ(1, obj_attr_get(nullptr, copies[k], "name", name));
        EXPECT_EQ("copy " + std::to_string(k), std::string(name));
        double rate = 0;
        ASSERT_EQ(1, obj_attr_get(nullptr, copies[k], "rate", &rate));
        EXPECT_EQ(20.0, rate);
    }
    obj_object_destroy(copies[1]);
    obj_object_destroy(copies[0]);
    obj_object_destroy(copies[2]);
}

/* A set through a slot is the set by name: the same checks, handlers and
** flags, a value of another kind refused, and what the slot does not reach
** (a compound path, a user attribute) set by name. */
TEST_F(ObjTest, SlotSetsStoreAsTheSetsByName) {
    ObjT_Attr *ua = nullptr;
    ASSERT_EQ(1, obj_ext_attr_add(obj_, "user rate", AttrC_Double, &ua));
    ObjT_Attr_Slot slot = ObjC_ATTR_SLOT_INIT;
    const int all = ObjC_Set_Test | ObjC_Set_Insert | ObjC_Set_Local;
    EXPECT_EQ(1, obj_attr_slot_set_dbl(obj_, &slot, "rate", all, 42.0));
    EXPECT_EQ((std::vector<std::string>{"test rate", "pre rate", "post rate"}), g_calls);
    EXPECT_EQ(42.0, dbl("rate"));
    EXPECT_EQ(ObjC_Value_Own | ObjC_Value_Local, attr("rate")->value.flags);
    EXPECT_EQ(-1, obj_attr_slot_set_dbl(obj_, &slot, "rate", ObjC_Set_Test, 13.0));  /* refused */
    EXPECT_EQ(-1, obj_attr_slot_set_dbl(obj_, &slot, "rate", ObjC_Set_Test, 100.0)); /* limits */
    EXPECT_EQ(42.0, dbl("rate"));

    struct Case {
        const char *name;
        char kind; /* 'i', 'd', 't' */
        int expect;
    };
    const Case cases[] = {{"name", 't', 1},          {"name", 'd', -1},
                          {"shape", 'i', 1},         {"shape", 't', -1},
                          {"none", 'd', 1},          {"channel [0].data rate", 'd', 1},
                          {"channel.count", 'i', 1}, {"user rate", 'd', 1},
                          {"absent", 'd', -1},       {"Redo", 'i', -1}};
    for (const Case &c : cases) {
        ObjT_Attr_Slot s = ObjC_ATTR_SLOT_INIT;
        int got = c.kind == 'i'   ? obj_attr_slot_set_int(obj_, &s, c.name, 0, 2)
                  : c.kind == 'd' ? obj_attr_slot_set_dbl(obj_, &s, c.name, 0, 7.5)
                                  : obj_attr_slot_set_str(obj_, &s, c.name, 0, "set");
        EXPECT_EQ(c.expect, got) << c.name << " " << c.kind;
    }
    EXPECT_EQ("set", text("name"));
    EXPECT_EQ(2, num("shape"));
    EXPECT_EQ(7.5, dbl("none"));
    EXPECT_EQ(7.5, dbl("channel [0].data rate"));
    EXPECT_EQ(2, num("channel.count"));
    EXPECT_EQ(7.5, dbl("user rate"));
    ObjT_Attr_Slot s = ObjC_ATTR_SLOT_INIT;
    EXPECT_EQ(-1, obj_attr_slot_set_str(obj_, &s, "name", 0, nullptr));
    EXPECT_EQ("set", text("name"));
}

/* Every record an object takes from the record pool (its block, records
** of its own for what is set, user attributes, generic data, compound
** rows) goes back when it is destroyed, copies and objects made like it
** included. */
TEST_F(ObjTest, DestroyGivesBackEveryPooledRecord) {
    long before = KelX_Pool_Live_Count();
    ObjT_Object *o = nullptr;
    ASSERT_EQ(1, obj_object_create(&owner_, g_rt, kCount, &o));
    EXPECT_GT(KelX_Pool_Live_Count(), before);
    ASSERT_EQ(1, obj_attr_set(nullptr, o, "name", 0, "pooled"));
    ASSERT_EQ(1, obj_attr_set(nullptr, o, "rate", 0, 20.0));
    ASSERT_EQ(1, obj_attr_set(nullptr, o, "channel.count", 0, 3));
    ASSERT_EQ(1, obj_ext_attr_add(o, "tx.channel [0].data rate", AttrC_Double, nullptr));
    ObjT_Attr *pf = nullptr;
    ASSERT_EQ(1, obj_attr_obtain_by_name(o, "channel [1].packet formats", &pf));
    obj_attr_aspec_set(pf, obj_gen_DS_create());
    ObjT_Object *copy = nullptr, *like = nullptr, *roomy = nullptr;
    ASSERT_EQ(1, obj_object_copy(o, &copy, &owner_));
    ASSERT_EQ(1, obj_attr_set(nullptr, copy, "rate", 0, 30.0));
    ASSERT_EQ(1, obj_object_create_like(&owner_, g_rt, kCount, copy, &like));
    ASSERT_EQ(1, obj_attr_set(nullptr, like, "channel.count", 0, 1));
    ASSERT_EQ(1, obj_object_copy_room(o, &roomy, &owner_, 24));
    ObjT_Attr_Slot s = ObjC_ATTR_SLOT_INIT;
    ASSERT_EQ(1, obj_attr_slot_set_str(roomy, &s, "name", 0, "in the room"));
    obj_object_destroy(o);
    obj_object_destroy(like);
    obj_object_destroy(roomy);
    obj_object_destroy(copy);
    EXPECT_EQ(KelX_Pool_Live_Count(), before);
}

/* A copy made with room keeps the texts set through slots in mode 0 in its
** block while they fit, stored as any set stores (flags, the old value
** given up); what does not fit, or comes in another mode, or is refused,
** or is set on a record outside the block, is stored as without room and
** leaves the room as it was.  Destroying the copy frees only what was
** allocated (the sanitized run's leak checker sees the rest). */
TEST_F(ObjTest, ACopyWithRoomKeepsTheTextsSetThroughSlotsInItsBlock) {
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "name", 0, "orig"));
    ObjT_Object *copy = nullptr;
    ASSERT_EQ(1, obj_object_copy_room(obj_, &copy, &owner_, 15));
    EXPECT_EQ(5u, copy->text_used); /* "orig" */
    EXPECT_EQ(20u, copy->text_bytes);
    auto in_room = [&](const char *t) {
        auto *texts = reinterpret_cast<const char *>(
            reinterpret_cast<ObjT_Attr *>(copy->attrs + copy->count) + copy->in_block);
        return t >= texts + 5 && t < texts + copy->text_bytes;
    };
    struct Case {
        const char *name;
        int mode;
        const char *text;
        int expect;
        bool room;   /* the text lands in the room */
        size_t used; /* the room's use after it */
    };
    const Case cases[] = {
        {"name", 0, "first", 1, true, 11},
        {"name", ObjC_Set_Intended, "mode", 1, false, 11}, /* another mode */
        {"name", 0, "bad \xff", -1, false, 11},            /* not UTF-8: refused */
        {"name", 0, "too long for it", 1, false, 11},      /* does not fit */
        {"name", 0, "\xc3\xa9", 1, true, 14},              /* UTF-8 beyond ASCII */
        {"name", 0, "tail", 1, true, 19},
        {"name", 0, "x", 1, false, 19},   /* one byte short */
        {"name", 0, "", 1, true, 20},     /* the room's last byte */
        {"shape", 0, "1", -1, false, 20}, /* an integer attribute */
    };
    for (const Case &c : cases) {
        ObjT_Attr_Slot s = ObjC_ATTR_SLOT_INIT;
        EXPECT_EQ(c.expect, obj_attr_slot_set_str(copy, &s, c.name, c.mode, c.text)) << c.text;
        EXPECT_EQ(c.used, copy->text_used) << c.text;
        if (c.expect == 1) {
            char got[OBJC_TEXT_SIZE];
            ASSERT_EQ(1, obj_attr_get(nullptr, copy, c.name, got));
            EXPECT_STREQ(c.text, got);
            EXPECT_EQ(c.room, in_room(copy->attrs[0]->value.text)) << c.text;
        }
    }
    EXPECT_EQ(ObjC_Value_Own | ObjC_Value_Set, copy->attrs[0]->value.flags);
    /* A copy of the copy holds its own texts, and the original kept its own. */
    ObjT_Object *again = nullptr;
    ASSERT_EQ(1, obj_object_copy(copy, &again, &owner_));
    obj_object_destroy(copy);
    char got[OBJC_TEXT_SIZE];
    ASSERT_EQ(1, obj_attr_get(nullptr, again, "name", got));
    EXPECT_STREQ("", got);
    EXPECT_EQ("orig", text("name"));
    obj_object_destroy(again);
}

TEST_F(ObjTest, CreateAndCopyFailCleanlyWhenMemoryRunsOut) {
    long before = KelX_Pool_Live_Count();
    for (int n = 1; n <= 40; ++n) {
        ObjT_Object *o = reinterpret_cast<ObjT_Object *>(1);
        KelX_Alloc_Fail_After(n);
        int r = obj_object_create(&owner_, g_rt, kCount, &o);
        KelX_Alloc_Fail_After(0);
        if (r < 0) {
            EXPECT_EQ(nullptr, o);
        } else {
            obj_object_destroy(o);
        }
        KelX_Alloc_Fail_After(n);
        r = obj_object_copy(obj_, &o, &owner_);
        KelX_Alloc_Fail_After(0);
        if (r > 0) obj_object_destroy(o);
        KelX_Alloc_Fail_After(n);
        r = obj_object_create_like(&owner_, g_rt, kCount, obj_, &o);
        KelX_Alloc_Fail_After(0);
        if (r > 0) obj_object_destroy(o);
        EXPECT_EQ(KelX_Pool_Live_Count(), before) << "failing at allocation " << n;
    }
}

/* ---- User attributes ---------------------------------------------------- */

TEST_F(ObjTest, UserAttributesAreFoundByFullNameAndCopied) {
    ObjT_Attr *ua = nullptr;
    ASSERT_EQ(1, obj_ext_attr_add(obj_, "tx.channel [0].data rate", AttrC_Double, &ua));
    EXPECT_EQ(ObjC_Value_Promoted, ua->value.flags & (ObjC_Value_Promoted | ObjC_Value_Own));
    EXPECT_EQ(-1, obj_ext_attr_add(obj_, "tx.channel [0].data rate", AttrC_Double, nullptr));
    EXPECT_EQ(-1, obj_ext_attr_add(obj_, "rate", AttrC_Double, nullptr));
    ASSERT_EQ(1, obj_attr_set(nullptr, obj_, "tx.channel [0].data rate", 7, 64000.0));
    EXPECT_EQ(ObjC_Value_Own, ua->value.flags & ObjC_Value_Own);
    KelT_Ll_Desc *list = nullptr;
    ASSERT_EQ(1, obj_attr_get(nullptr, obj_, "Extended Attrs.", &list));
    EXPECT_EQ(1, list->count);

    ObjT_Object *copy = nullptr;
    ASSERT_EQ(1, obj_object_copy(obj_, &copy, nullptr));
    double v = 0;
    EXPECT_EQ(1, obj_attr_get(nullptr, copy, "tx.channel [0].data rate", &v));
    EXPECT_EQ(64000.0, v);
    EXPECT_EQ(1, obj_ext_attr_count(copy));
    obj_object_destroy(copy);
}

TEST_F(ObjTest, OnlyListedNamesAreEditable) {
    KelT_Textlist *editable = Kel_Textlist_Create();
    Kel_Textlist_Append(editable, "name");
    EXPECT_EQ(0, obj_attr_name_is_frozen("name", editable));
    EXPECT_EQ(1, obj_attr_name_is_frozen("rate", editable));
    EXPECT_EQ(1, obj_attr_name_is_frozen("name", nullptr));
    Kel_Textlist_Destroy(editable);
}

/* ---- Query states ------------------------------------------------------- */

ObjT_Attr_Query_State *g_pending = nullptr;
int g_answers = 0;
void *query_opens(ObjT_Attr_Query_State *q) {
    g_pending = q;
    return &g_pending; /* any non-null dialog */
}
void *query_fails(ObjT_Attr_Query_State *) { return nullptr; }
void count_answer(ObjT_Attr_Query_State *, const char *, int) { ++g_answers; }

TEST_F(ObjTest, QueryIsAnsweredExactlyOnce) {
    g_defs[0].query_proc = query_opens; /* read through the built definition */
    ObjT_Attr *name = attr("name");
    ASSERT_NE(nullptr, obj_attr_query_open(obj_, name, nullptr, nullptr, nullptr, nullptr));
    ASSERT_NE(nullptr, g_pending);
    EXPECT_STREQ("node", g_pending->attr_def->props->default_text);
    EXPECT_EQ(1, obj_attr_query_complete(g_pending, "picked", 0));
    EXPECT_EQ("picked", text("name")); /* the default completion stores the answer */
    EXPECT_EQ(-1, obj_attr_query_complete(g_pending, "again", 0));
    EXPECT_EQ("picked", text("name"));
    EXPECT_EQ(1, KelX_Error_Count());

    /* A procedure that opens nothing and forgets to answer: answered as
    ** cancelled for it. */
    g_defs[0].query_proc = query_fails;
    g_answers = 0;
    EXPECT_EQ(nullptr, obj_attr_query_open(obj_, name, nullptr, nullptr, count_answer, nullptr));
    EXPECT_EQ(1, g_answers);
    g_defs[0].query_proc = nullptr;

    /* A record the caller built itself. */
    ObjT_Attr_Query_State own;
    std::memset(&own, 0, sizeof own);
    own.completion = count_answer;
    EXPECT_EQ(1, obj_attr_query_complete(&own, nullptr, 1));
    EXPECT_EQ(-1, obj_attr_query_complete(&own, nullptr, 1));
    EXPECT_EQ(2, g_answers);
}

/* ---- Enumerate and info handlers ---------------------------------------- */

TEST_F(ObjTest, InfoGivesTheHelpLines) {
    KelT_Ll_Desc *list = Kel_Textlist_Create();
    obj_hndl_info(obj_, attr("rate"), list);
    ASSERT_EQ(2, list->count);
    EXPECT_STREQ("In units per second.", static_cast<const char *>(list->items[1]));
    Kel_Textlist_Destroy(list);
    EXPECT_EQ(nullptr, obj_attr_enum_list(obj_, attr("rate"), 0)); /* names none */
}

/* ---- Object table and single definitions -------------------------------- */

} // namespace

/* An object table in the program, as the tables library exports one. */
static AttrT_Static_Def g_tab_sdefs[1];
static AttrT_Def g_tab_defs[1];
extern "C" {
AttrT_Object_Row ZorI_Object_Table[1] = {{g_tab_sdefs, g_tab_defs, 1, nullptr, 0, 0}};
extern const int ZorI_Object_Table_Count;
const int ZorI_Object_Table_Count = 1;
}

namespace {

TEST(ObjTable, TableIsFoundByNameInTheLoadedProgram) {
    g_tab_sdefs[0] = sdef("only", AttrC_Integer, 4, nullptr);
    AttrT_Def *defs = obj_attr_def_array_get(0);
    ASSERT_EQ(g_tab_defs, defs);
    EXPECT_EQ(4, defs[0].props->value.ival);
    EXPECT_EQ(1, obj_attr_def_unhint_count_get(0)); /* no count word: the row's count */
    obj_attr_def_array_release(g_tab_defs, 1);
}

TEST(ObjTable, DefinitionsAreHandedOutByTypeId) {
    static AttrT_Static_Def sdefs[2];
    static AttrT_Def defs[2];
    static int unhint = 0;
    sdefs[0] = sdef("name", AttrC_String, AttrC_None_Dbl, "x");
    sdefs[1] = sdef("priority", AttrC_Integer, 0, nullptr);
    static AttrT_Object_Row rows[2] = {
        {nullptr, nullptr, 0, nullptr, 0, 0},
        {sdefs, defs, 2, &unhint, 1, 0},
    };
    KelX_Error_Echo_Set(0);
    obj_object_table_set(rows, 2);
    EXPECT_EQ(defs, obj_attr_def_array_get(1));
    EXPECT_EQ(2, obj_attr_def_count_get(1));
    EXPECT_EQ(2, obj_attr_def_unhint_count_get(1));
    EXPECT_EQ(2, unhint);
    EXPECT_EQ(nullptr, obj_attr_def_array_get(2));
    EXPECT_EQ(-1, obj_attr_def_unhint_count_get(-1));

    AttrT_Def *single = obj_attr_def_create(0);
    ASSERT_EQ(1, obj_attr_def_transfer(&defs[0], single, 0));
    EXPECT_STREQ("name", single->name);
    EXPECT_NE(defs[0].props, single->props);
    EXPECT_STREQ("x", single->props->value.text);
    obj_attr_def_destroy(single);

    obj_object_table_set(nullptr, 0);
    obj_attr_def_array_release(defs, 2);
}

/* ---- Client states kept with objects ------------------------------------ */

/* A client whose states are heap ints read from one-int blocks; it counts
** what its procedures do. */
struct Int_Client {
    static inline int reads = 0, destroys = 0, copies = 0;
    static void *copy(const KelT_Pstate_Id *, void *s) {
        copies++;
        return new int(*static_cast<int *>(s));
    }
    static void destroy(const KelT_Pstate_Id *, void *s) {
        destroys++;
        delete static_cast<int *>(s);
    }
    static void *read(const KelT_Pstate_Id *, KelT_Pstate_Block *b) {
        reads++;
        int v = 0;
        return Kel_Pstate_Block_Int_Read(b, &v) == 1 ? new int(v) : nullptr;
    }
    static int write(const KelT_Pstate_Id *, void *s, KelT_Pstate_Block *b) {
        Kel_Pstate_Block_Int_Write(b, *static_cast<int *>(s));
        return 1;
    }
    static KelT_Pstate_Block *block(int v) {
        KelT_Pstate_Block *b = Kel_Pstate_Block_Create(nullptr, 0);
        Kel_Pstate_Block_Int_Write(b, v);
        return b;
    }
};

TEST_F(ObjTest, ClientStatesOfAnObjectAreConvertedCopiedAndDestroyedByTheirClient) {
    const KelT_Pstate_Id *id = Kel_Pstate_Handlers_Register(
        "obj_test_int", Int_Client::copy, Int_Client::destroy, Int_Client::read, Int_Client::write,
        nullptr);
    ASSERT_NE(id, nullptr);
    Int_Client::reads = Int_Client::destroys = Int_Client::copies = 0;
    EXPECT_EQ(Obj_Object_Client_State_Access(obj_, id), nullptr);
    EXPECT_EQ(0, Obj_Object_Blocks_To_Client_State_Convert(obj_)); /* no blocks */

    /* A reader leaves a block; the conversion reads it through the client
    ** and keeps the block until it is destroyed. */
    ASSERT_EQ(1, Obj_Object_State_Block_Set(obj_, id->slot, Int_Client::block(41)));
    ASSERT_EQ(1, Obj_Object_State_Block_Set(obj_, id->slot, Int_Client::block(42))); /* replaces */
    EXPECT_EQ(-1, Obj_Object_State_Block_Set(obj_, KELC_PSTATE_MAX_IDS, Int_Client::block(1)));
    EXPECT_EQ(1, Obj_Object_Blocks_To_Client_State_Convert(obj_));
    auto *state = static_cast<int *>(Obj_Object_Client_State_Access(obj_, id));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(*state, 42);
    EXPECT_NE(Obj_Object_State_Block_Get(obj_, id->slot), nullptr);
    Obj_Object_State_Blocks_Destroy(obj_);
    EXPECT_EQ(Obj_Object_State_Block_Get(obj_, id->slot), nullptr);
    EXPECT_EQ(Obj_Object_Client_State_Access(obj_, id), state); /* access leaves it */

    /* A copy of the object gets its own state through the client. */
    ObjT_Object *copy = nullptr;
    ASSERT_EQ(1, obj_object_copy(obj_, &copy, &owner_));
    auto *copied = static_cast<int *>(Obj_Object_Client_State_Access(copy, id));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, state);
    EXPECT_EQ(*copied, 42);
    EXPECT_EQ(Int_Client::copies, 1);
    obj_object_destroy(copy);
    EXPECT_EQ(Int_Client::destroys, 1);

    /* Storing over a state destroys the old one once; a fetch hands it out. */
    ASSERT_EQ(1, Obj_Object_Client_State_Store(obj_, id, new int(7)));
    EXPECT_EQ(Int_Client::destroys, 2);
    auto *fetched = static_cast<int *>(Obj_Object_Client_State_Fetch(obj_, id));
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(*fetched, 7);
    EXPECT_EQ(Obj_Object_Client_State_Access(obj_, id), nullptr);
    delete fetched;
    /* What the object still holds at its end goes with it (TearDown). */
    ASSERT_EQ(1, Obj_Object_Client_State_Store(obj_, id, new int(8)));
    EXPECT_EQ(Int_Client::reads, 1);
}

TEST(ObjRegistry, InitEmptiesTheRegistry) {
    ObjT_AD_Dbox_Registry r;
    memset(&r, 0x5a, sizeof r);
    Obj_AD_Dbox_Registry_Init(&r);
    for (void *w : r.words) EXPECT_EQ(w, nullptr);
    Obj_AD_Dbox_Registry_Init(nullptr);
}

TEST_F(ObjTest, DynamicSetsKeepTheValuesOfNamesThatStay) {
    // A promoted built-in attribute hands out a renamed copy of its
    // definition, which becomes another object's dynamic attribute.
    obj_attr_promote(attr("rate"));
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    ASSERT_EQ(obj_attrdef_promoted_get(obj_, defs, "p", "."), 1);
    ASSERT_EQ(defs->count, 1);
    EXPECT_STREQ(static_cast<AttrT_Def *>(defs->items[0])->name, "p.rate");
    ObjT_Object *other = nullptr;
    ASSERT_EQ(obj_object_create(nullptr, g_rt, 1, &other), 1);
    ASSERT_EQ(obj_object_update(other, defs, nullptr, 0, 0), 1);
    double v = 0;
    EXPECT_EQ(obj_attr_get(nullptr, other, "p.rate", &v), 1);
    EXPECT_EQ(v, 10); // the definition's default
    ASSERT_EQ(obj_attr_set_dbl(other, "p.rate", 0, 20), 1);
    ASSERT_EQ(obj_object_update(other, defs, nullptr, 0, 0), 1);
    EXPECT_EQ(obj_attr_get(nullptr, other, "p.rate", &v), 1);
    EXPECT_EQ(v, 20); // kept across the update
    // The same definitions as promoted ones: a fresh object's attribute
    // holds no value and is handed on under a longer name.
    ObjT_Object *third = nullptr;
    ASSERT_EQ(obj_object_create(nullptr, g_rt, 1, &third), 1);
    ASSERT_EQ(obj_object_update(third, nullptr, defs, 0, 0), 1);
    EXPECT_EQ(obj_attr_get(nullptr, third, "p.rate", &v), -1);
    KelT_Ll_Desc *up = Kel_Ll_Create();
    EXPECT_EQ(obj_attrdef_promoted_get(third, up, "x", "."), 1);
    EXPECT_STREQ(static_cast<AttrT_Def *>(up->items[0])->name, "x.p.rate");
    // An empty set drops them.
    ASSERT_EQ(obj_object_update(other, nullptr, nullptr, 0, 0), 1);
    EXPECT_EQ(obj_attr_get(nullptr, other, "p.rate", &v), -1);
    for (KelT_Ll_Desc *l : {defs, up}) {
        for (int i = 0; i < l->count; i++)
            obj_attr_def_free_contents(static_cast<AttrT_Def *>(l->items[i]));
        Kel_Ll_Destroy(l);
    }
    obj_object_destroy(other);
    obj_object_destroy(third);
}

} // namespace

TEST(ObjSensareas, ClosingAnObjectsAreasForgetsOnlyItsDialogs) {
    int dialogs[3];
    auto *a = reinterpret_cast<ObjT_Object *>(&dialogs[0]); /* only compared */
    auto *b = reinterpret_cast<ObjT_Object *>(&dialogs[1]);
    obj_hux_sensarea_register(a, &dialogs[0]);
    obj_hux_sensarea_register(a, &dialogs[1]);
    obj_hux_sensarea_register(b, &dialogs[2]);
    obj_hux_sensareas_close(a);
    EXPECT_EQ(obj_hux_sensarea_object_get(&dialogs[0]), nullptr);
    EXPECT_EQ(obj_hux_sensarea_object_get(&dialogs[1]), nullptr);
    EXPECT_EQ(obj_hux_sensarea_object_get(&dialogs[2]), b);
    obj_hux_sensareas_close(nullptr);
    obj_hux_sensarea_deregister(b, &dialogs[2]);
}

/* A text read into the caller's buffer is cut to what the buffer holds
** (its last byte the terminator), on both sides of that length; the rest
** of the buffer is left as it was. */
TEST_F(ObjTest, TextReadIsCutToTheBufferOnBothSidesOfItsLength) {
    for (size_t len : {size_t{0}, size_t{1}, size_t{OBJC_TEXT_SIZE - 2}, size_t{OBJC_TEXT_SIZE - 1},
                       size_t{OBJC_TEXT_SIZE}, size_t{OBJC_TEXT_SIZE + 200}}) {
        std::string value(len, 'n');
        ASSERT_EQ(1, obj_attr_set_str(obj_, "name", 0, value.c_str())) << len;
        char buf[OBJC_TEXT_SIZE + 8];
        std::memset(buf, '#', sizeof buf);
        ASSERT_EQ(1, obj_attr_get(nullptr, obj_, "name", buf)) << len;
        size_t kept = std::min(len, size_t{OBJC_TEXT_SIZE - 1});
        EXPECT_EQ(std::string(buf), value.substr(0, kept)) << len;
        EXPECT_EQ(buf[kept + 1], '#') << len;
    }
}
