/*
** Selection data and criteria of the object library: the names and values
** offered for a set of candidates, and the matching rule (comparisons as
** numbers or texts, Require and Consider rows, refused rows).
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "obj.h"

namespace {

// Builds objects from one shared five-entry definition array, offers them as candidates and checks
// what the selection data lists and which objects a set of criteria accepts. The definitions are
// built once for the suite, while each test gets its own selection data and objects. Candidates go
// in before rows are added, because a row's attribute name is looked up among the candidates'
// definitions.
AttrT_Static_Def def(const char *name, int type, double dflt, const char *text) {
    AttrT_Static_Def d;
    obj_attr_static_def_init(&d, name, type);
    d.default_value = dflt;
    d.default_text = text;
    return d;
}

// The definition arrays are static because they point into one another and every object made by a
// test is built on rt. They therefore have to last from the suite's set-up to its tear-down.
class ObjSel : public ::testing::Test {
protected:
    static AttrT_Static_Def row[1], comp[2], defs[5];
    static AttrT_Def rt[5];
    static void SetUpTestSuite() {
        row[0] = def("data rate", AttrC_Double, 0, nullptr);
        comp[0] = def("count", AttrC_Integer, 0, nullptr);
        comp[0].class_word = AttrC_Class_Count;
        comp[1] = def("list", AttrC_Row_List, AttrC_None_Dbl, nullptr);
        comp[1].comp_defs = row;
        comp[1].comp_count = 1;
        defs[0] = def("name", AttrC_String, AttrC_None_Dbl, "n");
        defs[1] = def("rate", AttrC_Double, 10, nullptr);
        defs[2] = def("model", AttrC_String, AttrC_None_Dbl, "router");
        defs[3] = def("Redo", AttrC_Action, AttrC_None_Dbl, nullptr);
        defs[4] = def("channel", AttrC_Compound, AttrC_None_Dbl, nullptr);
        defs[4].comp_defs = comp;
        defs[4].comp_count = 2;
        // Runs last, once the nested rows and all five entries are filled in, since the build
        // reads them to make rt.
        ASSERT_EQ(obj_attr_def_array_build(defs, rt, 5, nullptr), 1);
    }
    static void TearDownTestSuite() { obj_attr_def_array_release(rt, 5); }

    ObjT_Object *make(const char *name, double rate, const char *model) {
        ObjT_Object *o = nullptr;
        // ASSERT_EQ works only in functions returning void, so creation is checked with EXPECT_EQ
        // here.
        EXPECT_EQ(obj_object_create(nullptr, rt, 5, &o), 1);
        obj_attr_set_str(o, "name", 0, name);
        obj_attr_set_dbl(o, "rate", 0, rate);
        obj_attr_set_str(o, "model", 0, model);
        // The fixture owns the object from here on; tests must not destroy what make returns.
        objs_.push_back(o);
        return o;
    }
    void SetUp() override { sd_ = Obj_Sel_Data_Create(); }
    void TearDown() override {
        // The selection data goes first, so it never outlives the objects that were added to it.
        Obj_Sel_Data_Destroy(sd_);
        for (ObjT_Object *o : objs_) obj_object_destroy(o);
    }
    static std::vector<std::string> lines(const KelT_Textlist *t) {
        std::vector<std::string> out;
        // A null list gives an empty vector, so a test that must tell null from empty has to check
        // the pointer itself.
        for (int i = 0; t && i < t->count; i++) out.push_back(static_cast<const char *>(t->items[i]));
        return out;
    }
    ObjT_Sel_Data *sd_ = nullptr;
    std::vector<ObjT_Object *> objs_;
};
AttrT_Static_Def ObjSel::row[1], ObjSel::comp[2], ObjSel::defs[5];
AttrT_Def ObjSel::rt[5];

TEST_F(ObjSel, OffersNamesValuesAndDefinitionsOfTheCandidates) {
    EXPECT_TRUE(lines(Obj_Sel_Data_Name_Tl(sd_)).empty());
    Obj_Sel_Data_Obj_Add(sd_, make("b", 9, "router"));
    Obj_Sel_Data_Obj_Add(sd_, make("a", 100, "router"));
    EXPECT_EQ(lines(Obj_Sel_Data_Name_Tl(sd_)),
              (std::vector<std::string>{"channel", "model", "name", "rate"})); /* no action */
    // The values come back sorted, not in the order added: "b" was the first candidate.
    EXPECT_EQ(lines(Obj_Sel_Data_Val_Tl_Get(sd_, "name")), (std::vector<std::string>{"a", "b"}));
    // Both candidates hold "router", which is offered once.
    EXPECT_EQ(lines(Obj_Sel_Data_Val_Tl_Get(sd_, "model")), (std::vector<std::string>{"router"}));
    EXPECT_EQ(Obj_Sel_Data_Val_Tl_Get(sd_, "no such"), nullptr);
    AttrT_Def *d = Obj_Sel_Data_Attr_Def_Get(sd_, "rate");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->name, "rate");
    Obj_Sel_Data_Reset(sd_);
    EXPECT_EQ(Obj_Sel_Data_Obj_Count(sd_), 0);
    EXPECT_EQ(Obj_Sel_Data_Attr_Def_Get(sd_, "rate"), nullptr);
}

TEST_F(ObjSel, RowsCompareAsNumbersWhenBothAreNumbersElseAsTexts) {
    ObjT_Object *o = make("r10", 9, "router");
    Obj_Sel_Data_Obj_Add(sd_, o);
    struct Case {
        const char *attr;
        // Comparison codes: 0 equal, 1 not equal, 2 greater, 3 less, 4 at least, 5 at most. The
        // object's value stands on the left.
        int comp;
        const char *value;
        int met;
    } cases[] = {
        {"rate", 2, "10", 0},    /* 9 > 10: as numbers, no */
        {"rate", 3, "10", 1},    /* 9 < 10 */
        {"rate", 0, "9.0", 1},   /* equal as numbers */
        {"rate", 4, "9", 1},     /* >= */
        {"rate", 5, "8.5", 0},   /* <= */
        {"name", 2, "r1", 1},    /* "r10" after "r1" as texts */
        {"name", 3, "r9", 1},    /* "r10" before "r9" as texts */
        {"name", 1, "r10", 0},   /* != */
        {"model", 0, "", 0},     /* an empty value is a text like any */
    };
    for (const Case &c : cases) {
        // Fresh criteria for each case, as rows add up and an earlier unmet row would decide the
        // later results.
        ObjT_Sel_Criteria *crit = Obj_Sel_Criteria_Create();
        ASSERT_EQ(Obj_Sel_Criterion_Add(crit, 1, c.attr, c.comp, c.value, nullptr, sd_), 1);
        EXPECT_EQ(Obj_Sel_Criteria_Apply(crit, o), c.met) << c.attr << c.comp << c.value;
        Obj_Sel_Criteria_Destroy(crit);
    }
}

TEST_F(ObjSel, RequireRowsAllAndConsiderRowsAtLeastOne) {
    ObjT_Object *a = make("a", 1, "router"), *b = make("b", 2, "switch"), *c = make("c", 3, "hub");
    for (ObjT_Object *o : {a, b, c}) Obj_Sel_Data_Obj_Add(sd_, o);
    ObjT_Sel_Criteria *crit = Obj_Sel_Criteria_Create();
    EXPECT_EQ(Obj_Sel_Criteria_Apply(crit, a), 1); /* no rows: every object */
    // A second argument of 0 makes a Consider row, 1 a Require row. Object c passes as its "hub"
    // meets one of the two Consider rows and its rate 3 is at least 2.
    ASSERT_EQ(Obj_Sel_Criterion_Add(crit, 0, "model", 0, "router", nullptr, sd_), 1);
    ASSERT_EQ(Obj_Sel_Criterion_Add(crit, 0, "model", 0, "hub", nullptr, sd_), 1);
    ASSERT_EQ(Obj_Sel_Criterion_Add(crit, 1, "rate", 4, "2", nullptr, sd_), 1);
    // Accepted although 9 is no comparison code, because the attribute name is empty. Counted as a
    // Require row it would turn c away below.
    ASSERT_EQ(Obj_Sel_Criterion_Add(crit, 1, "", 9, "", nullptr, sd_), 1); /* empty: passed over */
    EXPECT_EQ(Obj_Sel_Criteria_Apply(crit, a), 0); /* a router, but rate 1 */
    EXPECT_EQ(Obj_Sel_Criteria_Apply(crit, b), 0); /* rate 2, but a switch */
    EXPECT_EQ(Obj_Sel_Criteria_Apply(crit, c), 1);
    Obj_Sel_Criteria_Destroy(crit);
}

TEST_F(ObjSel, RowsAreRefusedForUnknownNamesBadComparisonsAndCompounds) {
    Obj_Sel_Data_Obj_Add(sd_, make("a", 1, "router"));
    ObjT_Sel_Criteria *crit = Obj_Sel_Criteria_Create();
    EXPECT_EQ(Obj_Sel_Criterion_Add(crit, 1, "no such", 0, "x", nullptr, sd_), -1);
    // "rate" is known from the candidate, so only the code is at fault: 6 and -1 lie just outside
    // the range 0 to 5.
    EXPECT_EQ(Obj_Sel_Criterion_Add(crit, 1, "rate", 6, "1", nullptr, sd_), -1);
    EXPECT_EQ(Obj_Sel_Criterion_Add(crit, 1, "rate", -1, "1", nullptr, sd_), -1);
    // "channel" is among the names offered for candidates, yet as a compound it cannot be compared
    // in a row.
    EXPECT_EQ(Obj_Sel_Criterion_Add(crit, 1, "channel", 0, "(...)", nullptr, sd_), -1);
    Obj_Sel_Criteria_Destroy(crit);
}

} // namespace
