// Tests of attribute descriptions as a tool reads and changes them, and
// of the attributes it adds to objects, stores descriptions into and
// removes.
#include <cmath>

#include "ruv_fixture.h"

using namespace ruvtest;

namespace {

// The base of the tests here. It adds short ways to make typed descriptions and text lists, and a
// way to send the fixture's model through its file text. What its helpers create belongs to the
// calling test, which must destroy it.
struct Xattr : Ruv {
    // Creates a blank description and then gives it its type. The type has to come before a
    // default or a range, because later calls take and check those by the description's type. The
    // caller destroys the handle.
    RuvT_Model_Handle fresh(int type) {
        RuvT_Model_Handle d = Ruv_Model_Create(RuvC_Model_Attr_Desc);
        Ruv_Obj_Extended_Attr_Desc_Type_Set(d, type);
        return d;
    }
    // A null list gives no lines, the same as an empty one, so a comparison with Lines{} cannot
    // tell the two apart.
    static Lines lines_of(const KelT_Textlist *t) {
        Lines out;
        for (int i = 0; t && i < Kel_Textlist_Count(t); i++) out.push_back(Kel_Textlist_Line_Get(t, i));
        return out;
    }
    // The caller owns the list returned and ends it with Kel_Textlist_Destroy.
    static KelT_Textlist *list(const Lines &l) {
        KelT_Textlist *t = Kel_Textlist_Create();
        for (const std::string &s : l) Kel_Textlist_Append(t, s.c_str());
        return t;
    }
    // Builds the full printed line for a message that starts with the number 2. A message with
    // another leading number does not match it and is spelled out, as the "3 Extended ..." one in
    // the symbol map test is.
    static std::string ext(const char *p) { return std::string("2 Extended Attribute Subpackage: ") + p; }
    /* The model written to its file text and read back into a new model:
    ** the read's result, and the "weight" of the new model's node "n". */
    int reads_back(std::string *weight = nullptr) {
        // The text is written from the fixture's model and read into a second, local one, so the
        // fixture's model is not replaced. The weight is taken out as text before nt_model_free,
        // since the site and its attribute belong to the model being freed.
        size_t size = 0;
        char *text = nt_model_file_text(m(), &size);
        NtT_Model back{};
        nt_model_init(&back);
        int rc = nt_model_file_text_read(&back, text, size, "test");
        if (weight) {
            NtT_Site *n = nt_objbase_site_by_name(&back, 0, "n");
            ObjT_Attr *a = nullptr;
            // NAN stands until the attribute is found, so a missing node or a missing "weight"
            // comes out as a text for not-a-number and cannot equal an expected "2.500000".
            double w = NAN;
            if (n && obj_attr_obtain_by_name(n->attr_obj, "weight", &a) == 1) w = a->value.dval;
            *weight = std::to_string(w);
        }
        nt_model_free(&back);
        Kel_Free_Memory(text);
        return rc;
    }
};

/* ========================================================================
** Ranges
*/
TEST_F(Xattr, RangesAreForNumbersAndReadBackTheirKinds) {
    RuvT_Model_Handle d = fresh(RuvC_Attr_Type_Double);
    // The kinds start at -1 so that the unbounded answers below must have been written by the
    // call, not left over from here.
    int lk = -1, hk = -1;
    double lo = 0, hi = 0;
    Ruv_Obj_Attr_Desc_Range_Get(d, &lk, &lo, &hk, &hi);
    EXPECT_EQ(lk, RuvC_Attr_Bound_Unbounded); /* never set */
    EXPECT_EQ(hk, RuvC_Attr_Bound_Unbounded);
    struct Case {
        int kind;
        int read;
        bool warned;
    };
    // Five low kinds go through the same description one after another while the high side stays
    // exclusive at 9. Kinds 7 and -1 are unknown: they warn once and read back as unbounded, but
    // the low number -1.5 is stored all the same and the high bound is still set.
    for (Case c : {Case{RuvC_Attr_Bound_Inclusive, RuvC_Attr_Bound_Inclusive, false},
                   Case{RuvC_Attr_Bound_Exclusive, RuvC_Attr_Bound_Exclusive, false},
                   Case{RuvC_Attr_Bound_Unbounded, RuvC_Attr_Bound_Unbounded, false},
                   Case{7, RuvC_Attr_Bound_Unbounded, true}, Case{-1, RuvC_Attr_Bound_Unbounded, true}}) {
        Lines p = prints_of([&] {
            Ruv_Obj_Extended_Attr_Desc_Range_Set(d, c.kind, -1.5, RuvC_Attr_Bound_Exclusive, 9.0);
        });
        EXPECT_EQ(p, c.warned ? Lines{ext("invalid attribute bound type")} : Lines{}) << c.kind;
        Ruv_Obj_Attr_Desc_Range_Get(d, &lk, &lo, &hk, &hi);
        EXPECT_EQ(lk, c.read) << c.kind;
        EXPECT_EQ(hk, RuvC_Attr_Bound_Exclusive) << c.kind; /* the other bound is set */
        EXPECT_EQ(lo, -1.5);
        EXPECT_EQ(hi, 9.0);
    }
    /* The kinds are the description's own bound kinds. */
    Ruv_Obj_Extended_Attr_Desc_Range_Set(d, RuvC_Attr_Bound_Inclusive, 1, RuvC_Attr_Bound_Exclusive, 2);
    // The low kind sits in the lowest two bits of the flags and the high kind in the next two.
    // Inclusive is 1 and exclusive is 3 there, so the expected value is 1 + 3 * 4 = 13. The mask
    // 15 keeps other flags out of the comparison.
    EXPECT_EQ(obj_attr_props_flags_get(static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr)->desc) & 15,
              1 | 3 << 2);
    Ruv_Model_Destroy(d);

    for (int type : {RuvC_Attr_Type_Toggle, RuvC_Attr_Type_String, RuvC_Attr_Type_Tlist}) {
        RuvT_Model_Handle t = fresh(type);
        // -7 is no bound kind, so finding it afterwards shows that the refused read left the
        // caller's variable alone.
        lk = hk = -7;
        // Two equal lines are expected because the set and the get each refuse a type that is not
        // numeric. The set must also leave the four bound bits of the flags at 0, which is checked
        // below.
        EXPECT_EQ(prints_of([&] {
                      Ruv_Obj_Extended_Attr_Desc_Range_Set(t, 0, 1, 0, 2);
                      Ruv_Obj_Attr_Desc_Range_Get(t, &lk, &lo, &hk, &hi);
                  }),
                  (Lines{ext("attribute type not numeric"), ext("attribute type not numeric")}))
            << type;
        EXPECT_EQ(lk, -7); /* nothing written */
        EXPECT_EQ(obj_attr_props_flags_get(static_cast<ObjT_Attr_Props_Ref *>(t.mdl_ptr)->desc) & 15, 0);
        Ruv_Model_Destroy(t);
    }
}

TEST_F(Xattr, ABoundNamingASymbolReadsAsTheSymbolsNumber) {
    /* A public description of doubles whose bounds name its symbols:
    ** "small" (1.5) inclusive below, "big" (9) exclusive above. */
    auto value = [](double v) {
        // One symbol's value as it stands in the file. std::to_string writes six decimals, so 1.5
        // goes in as 1.500000 and still reads back as exactly 1.5.
        return "{\"type\": 1, \"flags\": 2, \"ival\": 0, \"dval\": " + std::to_string(v) +
               ", \"text\": null, \"lines\": null, \"compound\": null}";
    };
    // The bounds are symbol names here, where Range_Set is given numbers, so the test writes the
    // file text itself. Of flags 29 the low four bits are 13, the same inclusive low and exclusive
    // high as in the range test above.
    const std::string text = "{\"format\": \"attribute description\", \"version\": 2, \"description\": "
                             "{\"type\": 1, \"flags\": 29, \"low\": \"small\", \"high\": \"big\", "
                             "\"symbols\": [{\"name\": \"small\", \"value\": " + value(1.5) +
                             "}, {\"name\": \"big\", \"value\": " + value(9) + "}]}}";
    ASSERT_EQ(Kel_Tfile_Write(OBJC_ATTR_PROPS_FILE_KIND, "levels", text.c_str(), text.size(), nullptr), 1);
    RuvT_Model_Handle d = Ruv_Obj_Extended_Attr_Desc_Public_Load("levels");
    ASSERT_FALSE(Ruv_Model_Invalid(d));
    int lk = -1, hk = -1;
    double lo = 0, hi = 0;
    // The read resolves the names through the symbol map: "small" gives 1.5 and "big" gives 9. The
    // caller gets plain numbers and does not see that symbols stand behind them.
    Ruv_Obj_Attr_Desc_Range_Get(d, &lk, &lo, &hk, &hi);
    EXPECT_EQ(lk, RuvC_Attr_Bound_Inclusive);
    EXPECT_EQ(hk, RuvC_Attr_Bound_Exclusive);
    EXPECT_EQ(lo, 1.5);
    EXPECT_EQ(hi, 9.0);

    /* A copy keeps the bounds, and so does the file written of it. */
    RuvT_Model_Handle copy = Ruv_Model_Copy(d);
    ASSERT_EQ(Ruv_Model_Write(copy, "levels_again"), 1);
    Ruv_Model_Destroy(copy);
    RuvT_Model_Handle again = Ruv_Obj_Extended_Attr_Desc_Public_Load("levels_again");
    // Both are cleared first, because they still hold the 1.5 and 9 of the earlier read and would
    // satisfy the checks even if nothing were written.
    lo = hi = 0;
    // Null may be passed for the kinds when just the numbers are wanted.
    Ruv_Obj_Attr_Desc_Range_Get(again, nullptr, &lo, nullptr, &hi);
    EXPECT_EQ(lo, 1.5);
    EXPECT_EQ(hi, 9.0);
    Ruv_Model_Destroy(again);

    /* A new map: "small" reads its new number; "big" is gone, so nothing is
    ** written for the high bound. */
    KelT_Textlist *names = list({"small"});
    double v = 2.5;
    KelT_Ll_Desc *values = Kel_Ll_Create();
    Kel_Ll_Append_Tail(values, &v);
    Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(d, names, values);
    lo = 0;
    // -7 marks the high number as unwritten. The kind of that bound still reads as exclusive
    // below, so a caller that sees a bounded kind must not assume the number was filled in when
    // the bound names a symbol.
    hi = -7;
    Ruv_Obj_Attr_Desc_Range_Get(d, &lk, &lo, &hk, &hi);
    EXPECT_EQ(lo, 2.5);
    EXPECT_EQ(hi, -7);
    EXPECT_EQ(hk, RuvC_Attr_Bound_Exclusive);
    /* Numbers set take the place of the symbols. */
    Ruv_Obj_Extended_Attr_Desc_Range_Set(d, RuvC_Attr_Bound_Inclusive, 0.5, RuvC_Attr_Bound_Inclusive, 4);
    v = 3;
    // The map is set once more after the numeric range. The low bound stays 0.5 and does not
    // follow "small", which shows that the range call dropped the link to the symbol and did not
    // just cover it for one read.
    Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(d, names, values);
    Ruv_Obj_Attr_Desc_Range_Get(d, &lk, &lo, &hk, &hi);
    EXPECT_EQ(lo, 0.5);
    EXPECT_EQ(hi, 4.0);
    Ruv_Model_Destroy(d);
    Kel_Textlist_Destroy(names);
    Kel_Ll_Destroy(values);
}

/* ========================================================================
** Comments and defaults
*/
TEST_F(Xattr, CommentsAndDefaultsRoundTripInTheirTypesForms) {
    KelT_Textlist *comments = list({"first", "second"});
    // The output list starts with a line of its own, so the checks show that a read replaces what
    // the list held and does not append to it.
    KelT_Textlist *out = list({"stale"});

    RuvT_Model_Handle i = fresh(RuvC_Attr_Type_Int);
    // The value is passed in the form of the description's type: an int here, then a double, a
    // string and a text list further down. The output argument of Basic_Get follows the same rule.
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(i, comments, 42);
    int iv = 0;
    Ruv_Obj_Attr_Desc_Basic_Get(i, out, &iv);
    EXPECT_EQ(iv, 42);
    EXPECT_EQ(lines_of(out), (Lines{"first", "second"}));

    RuvT_Model_Handle d = fresh(RuvC_Attr_Type_Double);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(d, nullptr, 2.9);
    double dv = 0;
    Ruv_Obj_Attr_Desc_Basic_Get(d, out, &dv);
    EXPECT_EQ(dv, 2.9);
    EXPECT_EQ(lines_of(out), Lines{}); /* no comments: emptied */
    /* A number stays a number across the number types, truncated. */
    Ruv_Obj_Extended_Attr_Desc_Type_Set(d, RuvC_Attr_Type_Int);
    Ruv_Obj_Attr_Desc_Basic_Get(d, nullptr, &iv);
    EXPECT_EQ(iv, 2);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(d, nullptr, -3);
    Ruv_Obj_Extended_Attr_Desc_Type_Set(d, RuvC_Attr_Type_Double);
    Ruv_Obj_Attr_Desc_Basic_Get(d, nullptr, &dv);
    EXPECT_EQ(dv, -3.0);

    RuvT_Model_Handle s = fresh(RuvC_Attr_Type_String);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(s, comments, "hello");
    // The caller supplies the room for a string default, and the tests here use a buffer of
    // OBJC_TEXT_SIZE for it.
    char text[OBJC_TEXT_SIZE] = "";
    Ruv_Obj_Attr_Desc_Basic_Get(s, nullptr, text);
    EXPECT_STREQ(text, "hello");

    RuvT_Model_Handle t = fresh(RuvC_Attr_Type_Tlist);
    KelT_Textlist *dflt = list({"a", "b", "c"});
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(t, nullptr, dflt);
    Kel_Textlist_Destroy(dflt); /* the description keeps its copy */
    Ruv_Obj_Attr_Desc_Basic_Get(t, nullptr, out);
    EXPECT_EQ(lines_of(out), (Lines{"a", "b", "c"}));

    /* An unknown type changes nothing and says so. */
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Extended_Attr_Desc_Type_Set(t, 9); }),
              Lines{ext("invalid ruv attr type")});
    // After the refused type 9 the description is still a text list.
    EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(t), RuvC_Attr_Type_Tlist);

    for (RuvT_Model_Handle h : {i, d, s, t}) Ruv_Model_Destroy(h);
    Kel_Textlist_Destroy(comments);
    Kel_Textlist_Destroy(out);
}

TEST_F(Xattr, ASymbolicDefaultReadsAsItsSymbolsValue) {
    RuvT_Model_Handle d = fresh(RuvC_Attr_Type_Int);
    KelT_Textlist *names = list({"low", "high"});
    int lowv = 1, highv = 5;
    KelT_Ll_Desc *values = Kel_Ll_Create();
    Kel_Ll_Append_Tail(values, &lowv);
    Kel_Ll_Append_Tail(values, &highv);
    Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(d, names, values);
    // The handle's mdl_ptr leads to a reference whose desc is the description itself. The test
    // reaches through it to put a symbol's name where the default's text is kept, which Basic_Set
    // with an int value would not do.
    ObjT_Attr_Props *p = static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr)->desc;
    Kel_Str_Dyn_Replace(&p->value.text, "high"); /* as a stored description holds it */
    int got = -1;
    // The name "high" is looked up in the map and its value 5 is returned as the int default.
    Ruv_Obj_Attr_Desc_Basic_Get(d, nullptr, &got);
    EXPECT_EQ(got, 5);
    /* A symbol the map does not hold writes nothing. */
    Kel_Str_Dyn_Replace(&p->value.text, "Low");
    got = -1;
    Ruv_Obj_Attr_Desc_Basic_Get(d, nullptr, &got);
    EXPECT_EQ(got, -1);
    Kel_Textlist_Destroy(names);
    Kel_Ll_Destroy(values);
    Ruv_Model_Destroy(d);
}

TEST_F(Xattr, ACompoundDefaultMustBeACompoundObject) {
    RuvT_Model_Handle d = fresh(RuvC_Attr_Type_Comp);
    EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(d), RuvC_Attr_Type_Comp);
    // A node is a valid object handle but no compound, so the refusal depends on the kind of
    // object. The description's own object pointer must still be null afterwards.
    RuvT_Obj_Handle node = h(site(NtC_Site_Fixed_Node, "n"));
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Extended_Attr_Desc_Basic_Set(d, nullptr, node); }),
              Lines{ext("setting the default value of a compound attribute requires an ruv "
                        "compound object to be passed in")});
    EXPECT_EQ(static_cast<ObjT_Attr_Props_Ref *>(d.mdl_ptr)->desc->value.object, nullptr);
    Ruv_Model_Destroy(d);
}

TEST_F(Xattr, ACompoundsPartsMoveInAndComeBackAsCopies) {
    RuvT_Model_Handle comp = fresh(RuvC_Attr_Type_Comp);
    RuvT_Model_Handle count = fresh(RuvC_Attr_Type_Int);
    RuvT_Model_Handle rate = fresh(RuvC_Attr_Type_Double);
    RuvT_Model_Handle label = fresh(RuvC_Attr_Type_String);
    // The default is put on the part before it is handed over; after a successful
    // Comp_Attr_Desc_Set the handle no longer holds this description.
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(rate, nullptr, 0.25);
    KelT_Ll_Desc *subs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(subs, &rate);
    Kel_Ll_Append_Tail(subs, &label);
    // Lists a compound's parts as text: "count" with its type number, then one line of name and
    // type number per sub-attribute, such as "rate 1" for a double. The get hands out handles the
    // caller owns, so the lambda destroys the count and the parts before it returns.
    auto parts = [&](RuvT_Model_Handle h) {
        RuvT_Model_Handle c = ruv_model_invalid();
        KelT_Ll_Desc *hs = Kel_Ll_Create();
        KelT_Textlist *names = Kel_Textlist_Create();
        Ruv_Obj_Comp_Attr_Desc_Get(h, &c, hs, names);
        Lines out{"count " + std::to_string(Ruv_Obj_Attr_Desc_Type_Get(c))};
        for (int i = 0; i < hs->count; i++) {
            auto *sh = static_cast<RuvT_Model_Handle *>(hs->items[i]);
            out.push_back(std::string(Kel_Textlist_Line_Get(names, i)) + " " +
                          std::to_string(Ruv_Obj_Attr_Desc_Type_Get(*sh)));
            // Two steps are needed per part: the description behind the handle is destroyed first,
            // then the memory of the handle itself is freed. In the other order the handle would
            // be read after its release.
            Ruv_Model_Destroy(*sh);
            Kel_Free_Memory(sh);
        }
        Ruv_Model_Destroy(c);
        Kel_Ll_Destroy(hs);
        Kel_Textlist_Destroy(names);
        return out;
    };
    EXPECT_EQ(parts(comp), Lines{"count 0"}); /* a blank compound: an Int count, nothing else */

    /* Refusals move nothing. */
    KelT_Textlist *twice = list({"x", "x"});
    RuvT_Model_Handle dcount = fresh(RuvC_Attr_Type_Double);
    // Three refusals with different causes. First the name "x" comes twice; then the count is a
    // Double where an Int is needed; last the target, rate, is no compound, which prints the same
    // text as a bad count.
    EXPECT_EQ(prints_of([&] {
                  Ruv_Obj_Extended_Comp_Attr_Desc_Set(comp, count, subs, twice);
                  Ruv_Obj_Extended_Comp_Attr_Desc_Set(comp, dcount, subs, twice);
                  Ruv_Obj_Extended_Comp_Attr_Desc_Set(rate, count, subs, twice);
              }),
              (Lines{ext("Error installing new attr desc | into obj-list of compound attribute."),
                     ext("Error installing new attr desc | for count attribute of compound "
                         "attribute."),
                     ext("Error installing new attr desc | for count attribute of compound "
                         "attribute.")}));
    // The parts still answer with their own types, so a refused call leaves the handles usable.
    // The successful call below relies on that, since it passes the same subs list again.
    EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(rate), RuvC_Attr_Type_Double);
    EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(label), RuvC_Attr_Type_String);

    KelT_Textlist *names = list({"rate", "label"});
    Ruv_Obj_Extended_Comp_Attr_Desc_Set(comp, count, subs, names);
    EXPECT_EQ(parts(comp), (Lines{"count 0", "rate 1", "label 2"}));
    EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(rate), RuvC_Attr_Type_Int); /* moved out: blank */
    /* Stored and loaded again, the parts are there. */
    ASSERT_EQ(Ruv_Model_Write(comp, "channel"), 1);
    RuvT_Model_Handle pub = Ruv_Obj_Extended_Attr_Desc_Public_Load("channel");
    EXPECT_EQ(parts(pub), (Lines{"count 0", "rate 1", "label 2"}));
    // The handles whose descriptions moved into the compound are destroyed as well, because each
    // still holds a blank description of its own.
    for (RuvT_Model_Handle hd : {comp, count, rate, label, dcount, pub}) Ruv_Model_Destroy(hd);
    Kel_Ll_Destroy(subs);
    Kel_Textlist_Destroy(twice);
    Kel_Textlist_Destroy(names);
}

/* A compound description of a count (default 2) and two sub-attributes,
** "rate" (0.25) and "label" ("x"). */
struct Comp_Desc : Xattr {
    RuvT_Model_Handle comp{};
    void SetUp() override {
        Xattr::SetUp();
        comp = fresh(RuvC_Attr_Type_Comp);
        RuvT_Model_Handle count = fresh(RuvC_Attr_Type_Int);
        RuvT_Model_Handle rate = fresh(RuvC_Attr_Type_Double);
        RuvT_Model_Handle label = fresh(RuvC_Attr_Type_String);
        // The count's default decides how many rows the compound's default object has: 2 here
        // gives "count 2 [0.25 x] [0.25 x]". Defaults are set before the parts are joined, because
        // the joining moves them out of these handles.
        Ruv_Obj_Extended_Attr_Desc_Basic_Set(count, nullptr, 2);
        Ruv_Obj_Extended_Attr_Desc_Basic_Set(rate, nullptr, 0.25);
        Ruv_Obj_Extended_Attr_Desc_Basic_Set(label, nullptr, "x");
        KelT_Ll_Desc *subs = Kel_Ll_Create();
        Kel_Ll_Append_Tail(subs, &rate);
        Kel_Ll_Append_Tail(subs, &label);
        KelT_Textlist *names = list({"rate", "label"});
        Ruv_Obj_Extended_Comp_Attr_Desc_Set(comp, count, subs, names);
        for (RuvT_Model_Handle hd : {count, rate, label}) Ruv_Model_Destroy(hd);
        Kel_Ll_Destroy(subs);
        Kel_Textlist_Destroy(names);
    }
    void TearDown() override {
        // The description goes before the base class takes down what SetUp of the base had built,
        // the reverse of the order in which they were made.
        Ruv_Model_Destroy(comp);
        Xattr::TearDown();
    }
    /* A compound object's count and rows, "count N [rate label] ...". */
    static std::string text(RuvT_Obj_Handle h) {
        auto *c = static_cast<ObjT_Object *>(h.obj_ptr);
        if (Ruv_Obj_Invalid(h) || c == nullptr) return "(invalid)";
        ObjT_Attr *count = nullptr, *list = nullptr;
        obj_attr_obtain_by_name(c, "count", &count);
        obj_attr_obtain_by_name(c, "list", &list);
        std::string out = "count " + std::to_string(count ? count->value.ival : -1);
        for (int i = 0; list && list->value.rows && i < list->value.rows->count; i++) {
            auto *row = static_cast<ObjT_Object *>(list->value.rows->items[i]);
            ObjT_Attr *r = nullptr, *l = nullptr;
            obj_attr_obtain_by_name(row, "rate", &r);
            obj_attr_obtain_by_name(row, "label", &l);
            char rate[32];
            // %g drops trailing zeros, so 4.0 shows as "4" and 0.25 as "0.25"; the expected texts
            // are written in that form.
            snprintf(rate, sizeof rate, "%g", r ? r->value.dval : NAN);
            out += std::string(" [") + rate + " " + (l && l->value.text ? l->value.text : "") + "]";
        }
        return out;
    }
    /* The text of the description's default, through a copy destroyed
    ** again. */
    static std::string default_text(RuvT_Model_Handle d) {
        RuvT_Obj_Handle c = Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(d);
        std::string t = text(c);
        // The invalid handle, which text shows as "(invalid)", is not passed on to the destroy
        // call.
        if (!Ruv_Obj_Invalid(c)) Ruv_Obj_Destroy(c);
        return t;
    }
    // Returns a pointer into the object behind h, not a copy: writing through it changes that
    // object, and it ends with the object. The row i must exist.
    static ObjT_Object *row(RuvT_Obj_Handle h, int i) {
        ObjT_Attr *list = nullptr;
        obj_attr_obtain_by_name(static_cast<ObjT_Object *>(h.obj_ptr), "list", &list);
        return static_cast<ObjT_Object *>(list->value.rows->items[i]);
    }
};

TEST_F(Comp_Desc, TheDefaultIsACompoundObjectOfTheParts) {
    RuvT_Obj_Handle d = Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(comp);
    ASSERT_FALSE(Ruv_Obj_Invalid(d));
    EXPECT_EQ(d.obj_type, RuvC_Obj_Type_Comp);
    // The object is made from a description and is in no model, so its handle carries no model
    // type.
    EXPECT_EQ(d.mdl_type, RuvC_Model_None);
    EXPECT_EQ(text(d), "count 2 [0.25 x] [0.25 x]");
    /* Basic_Get gives a copy of its own too. */
    RuvT_Obj_Handle e = ruv_obj_invalid();
    Ruv_Obj_Attr_Desc_Basic_Get(comp, nullptr, &e);
    EXPECT_NE(e.obj_ptr, d.obj_ptr);
    EXPECT_EQ(text(e), text(d));
    /* The copies outlive the description (each stands on definitions of
    ** its own), and so does a copy of a copy. */
    RuvT_Model_Handle kept = Ruv_Model_Copy(comp);
    // The original description is destroyed while d and e live on. The member then takes the copy,
    // so that TearDown destroys a live handle and not the one ended here.
    Ruv_Model_Destroy(comp);
    comp = kept;
    RuvT_Obj_Handle again = Ruv_Obj_Copy(d);
    Ruv_Obj_Destroy(d);
    EXPECT_EQ(text(again), "count 2 [0.25 x] [0.25 x]");
    EXPECT_EQ(text(e), "count 2 [0.25 x] [0.25 x]");
    EXPECT_EQ(default_text(kept), "count 2 [0.25 x] [0.25 x]");
    Ruv_Obj_Destroy(again);
    Ruv_Obj_Destroy(e);

    /* Stored as a public description and loaded again, the default reads
    ** back from the file. */
    RuvT_Obj_Handle mine = Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(kept);
    // Just the second row changes, to 6.5, so the text read back from the file must show two
    // different rows. With equal rows a default rebuilt from the parts would look the same as one
    // that was stored.
    ASSERT_EQ(obj_attr_set_dbl(row(mine, 1), "rate", 0, 6.5), 1);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(kept, nullptr, mine);
    Ruv_Obj_Destroy(mine);
    ASSERT_EQ(Ruv_Model_Write(kept, "comp_default"), 1);
    RuvT_Model_Handle pub = Ruv_Obj_Extended_Attr_Desc_Public_Load("comp_default");
    ASSERT_FALSE(Ruv_Model_Invalid(pub));
    EXPECT_EQ(default_text(pub), "count 2 [0.25 x] [6.5 x]");
    Ruv_Model_Destroy(pub);

    /* Of another type: the invalid handle, with a word. */
    RuvT_Model_Handle rate = fresh(RuvC_Attr_Type_Double);
    EXPECT_EQ(prints_of([&] { EXPECT_TRUE(Ruv_Obj_Invalid(Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(rate))); }),
              Lines{ext("attribute type not compound")});
    EXPECT_EQ(prints_of([&] {
                  // The handle has a null pointer and the type of a network model. The model type
                  // is what the message names, and the result is an object of the invalid type.
                  EXPECT_EQ(Ruv_Obj_Comp_Obj_From_Attr_Desc_Get({nullptr, RuvC_Model_Nt}).obj_type,
                            RuvC_Obj_Type_Invalid);
              }),
              Lines{ext("invalid model type")});
    Ruv_Model_Destroy(rate);
}

TEST_F(Comp_Desc, ADefaultTakesTheValuesOfTheToolsObjectANodeIsRefused) {
    RuvT_Obj_Handle mine = Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(comp);
    // The changes go to different rows and different attributes, so the expected "[9.5 x] [0.25
    // second]" shows that values are taken row by row.
    ASSERT_EQ(obj_attr_set_dbl(row(mine, 0), "rate", 0, 9.5), 1);
    ASSERT_EQ(obj_attr_set_str(row(mine, 1), "label", 0, "second"), 1);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(comp, nullptr, mine);
    EXPECT_EQ(default_text(comp), "count 2 [9.5 x] [0.25 second]");
    /* The tool's object stays the tool's, as it was. */
    EXPECT_EQ(text(mine), "count 2 [9.5 x] [0.25 second]");
    // A later change to the tool's object must not reach the default, which keeps 9.5 while the
    // object now has 1.0. The stored values are therefore separate from the object passed in.
    ASSERT_EQ(obj_attr_set_dbl(row(mine, 0), "rate", 0, 1.0), 1);
    EXPECT_EQ(default_text(comp), "count 2 [9.5 x] [0.25 second]");
    Ruv_Obj_Destroy(mine);

    /* A node's handle is refused with its text; the default stays. */
    RuvT_Obj_Handle node = h(site(NtC_Site_Fixed_Node, "n"));
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Extended_Attr_Desc_Basic_Set(comp, nullptr, node); }),
              Lines{ext("setting the default value of a compound attribute requires an ruv "
                        "compound object to be passed in")});
    EXPECT_EQ(default_text(comp), "count 2 [9.5 x] [0.25 second]");
}

TEST_F(Comp_Desc, NewPartsMakeTheDefaultAnewAndTheSymbolsGo) {
    RuvT_Obj_Handle a = Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(comp);
    RuvT_Obj_Handle b = Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(comp);
    // The two values differ in the second row's rate alone, so "big" can be told from "small" when
    // the map is read back as "count 2 [0.25 x] [4 x]".
    ASSERT_EQ(obj_attr_set_dbl(row(b, 1), "rate", 0, 4.0), 1);
    KelT_Textlist *names = list({"small", "big"});
    KelT_Ll_Desc *values = Kel_Ll_Create();
    Kel_Ll_Append_Tail(values, &a);
    Kel_Ll_Append_Tail(values, &b);
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(comp, names, values); }), Lines{});
    Ruv_Obj_Destroy(a);
    Ruv_Obj_Destroy(b); /* the map holds values of its own */
    KelT_Textlist *got_names = Kel_Textlist_Create();
    KelT_Ll_Desc *got = Kel_Ll_Create();
    Ruv_Obj_Attr_Desc_Symbol_Map_Get(comp, got_names, got);
    ASSERT_EQ(got->count, 2);
    EXPECT_EQ(lines_of(got_names), (Lines{"small", "big"}));
    auto *big = static_cast<RuvT_Obj_Handle *>(got->items[1]);
    EXPECT_EQ(text(*big), "count 2 [0.25 x] [4 x]");
    for (int i = 0; i < got->count; i++) {
        auto *hd = static_cast<RuvT_Obj_Handle *>(got->items[i]);
        // The map's get returns compound values as handles that belong to the caller: the object
        // is destroyed first, then the memory of the handle.
        Ruv_Obj_Destroy(*hd);
        Kel_Free_Memory(hd);
    }
    /* A node's handle among the values: refused with its text, the map
    ** holding the entries made before it (none). */
    RuvT_Obj_Handle node = h(site(NtC_Site_Fixed_Node, "n"));
    KelT_Ll_Desc *bad = Kel_Ll_Create();
    Kel_Ll_Append_Tail(bad, &node);
    KelT_Textlist *one = list({"node"});
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(comp, one, bad); }),
              Lines{ext("setting the default value of a compound attribute requires an ruv "
                        "compound object to be passed in")});

    /* New parts: a count of default 1 and one sub-attribute. */
    RuvT_Model_Handle count = fresh(RuvC_Attr_Type_Int);
    RuvT_Model_Handle size = fresh(RuvC_Attr_Type_Double);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(count, nullptr, 1);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(size, nullptr, 3.5);
    KelT_Ll_Desc *subs = Kel_Ll_Create();
    Kel_Ll_Append_Tail(subs, &size);
    KelT_Textlist *sub_names = list({"size"});
    Ruv_Obj_Extended_Comp_Attr_Desc_Set(comp, count, subs, sub_names);
    RuvT_Obj_Handle d = Ruv_Obj_Comp_Obj_From_Attr_Desc_Get(comp);
    // The text helper looks for "rate" and "label", which these rows no longer have, so it shows
    // nan and an empty text. The real part, "size", is read on its own below. One row stands
    // because the new count's default is 1.
    EXPECT_EQ(text(d), "count 1 [nan ]"); /* one row, of "size" alone */
    double s = 0;
    ObjT_Attr *sa = nullptr;
    ASSERT_EQ(obj_attr_obtain_by_name(row(d, 0), "size", &sa), 1);
    s = sa->value.dval;
    EXPECT_EQ(s, 3.5);
    Kel_Textlist_Lines_Dealloc(got_names);
    Kel_Ll_Destroy(got);
    // The old list's handles were freed above, so the next read gets a new list; the names list is
    // emptied of its lines and used again.
    got = Kel_Ll_Create();
    Ruv_Obj_Attr_Desc_Symbol_Map_Get(comp, got_names, got);
    EXPECT_EQ(got->count, 0);
    Ruv_Obj_Destroy(d);
    for (RuvT_Model_Handle hd : {count, size}) Ruv_Model_Destroy(hd);
    Kel_Ll_Destroy(subs);
    Kel_Ll_Destroy(bad);
    Kel_Ll_Destroy(values);
    Kel_Ll_Destroy(got);
    for (KelT_Textlist *t : {names, got_names, one, sub_names}) Kel_Textlist_Destroy(t);
}

/* ========================================================================
** Symbol maps
*/
TEST_F(Xattr, SymbolMapsOfEachFormAndTheirRefusals) {
    RuvT_Model_Handle d = fresh(RuvC_Attr_Type_Double);
    KelT_Textlist *two = list({"slow", "fast"});
    double a = 0.5, b = 8.0;
    KelT_Ll_Desc *vals = Kel_Ll_Create();
    Kel_Ll_Append_Tail(vals, &a);
    Kel_Ll_Append_Tail(vals, &b);
    Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(d, two, vals);
    // Reads a map as "name=value" lines. The values come as untyped pointers, so the caller must
    // give the description's type: a wrong one would read the memory in the wrong form. Text lists
    // are shown by their number of lines.
    auto read_map = [&](RuvT_Model_Handle h, int type) {
        KelT_Textlist *names = Kel_Textlist_Create();
        KelT_Ll_Desc *values = Kel_Ll_Create();
        Ruv_Obj_Attr_Desc_Symbol_Map_Get(h, names, values);
        Lines out;
        for (int i = 0; i < Kel_Textlist_Count(names); i++) {
            void *v = Kel_Ll_Position_N(values, i);
            std::string shown = Kel_Textlist_Line_Get(names, i);
            if (type == RuvC_Attr_Type_Double) shown += "=" + std::to_string(*static_cast<double *>(v));
            else if (type == RuvC_Attr_Type_Int) shown += "=" + std::to_string(*static_cast<int *>(v));
            else if (type == RuvC_Attr_Type_String) shown += "=" + std::string(static_cast<char *>(v));
            else shown += "=" + std::to_string(Kel_Textlist_Count(static_cast<KelT_Textlist *>(v)));
            // How a value is released depends on its type: a text list has a destroy call of its
            // own, while numbers and strings are single blocks of memory.
            if (type == RuvC_Attr_Type_Tlist) Kel_Textlist_Destroy(static_cast<KelT_Textlist *>(v));
            else Kel_Free_Memory(v); /* the tool's */
            out.push_back(shown);
        }
        Kel_Textlist_Destroy(names);
        Kel_Ll_Destroy(values);
        return out;
    };
    EXPECT_EQ(read_map(d, RuvC_Attr_Type_Double), (Lines{"slow=0.500000", "fast=8.000000"}));
    /* Three names for two values keep the old map. */
    KelT_Textlist *three = list({"x", "y", "z"});
    // This message starts with 3 and not 2, so it is written out in full and ext is not used. The
    // refusal comes before the old map is touched, as the read after it shows.
    EXPECT_EQ(prints_of([&] { Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(d, three, vals); }),
              Lines{"3 Extended Attribute Subpackage: names and values are of different sizes"});
    EXPECT_EQ(read_map(d, RuvC_Attr_Type_Double), (Lines{"slow=0.500000", "fast=8.000000"}));
    /* An empty map empties it. */
    KelT_Textlist *none = Kel_Textlist_Create();
    KelT_Ll_Desc *no_vals = Kel_Ll_Create();
    Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(d, none, no_vals);
    EXPECT_EQ(read_map(d, RuvC_Attr_Type_Double), Lines{});

    RuvT_Model_Handle s = fresh(RuvC_Attr_Type_String);
    KelT_Ll_Desc *texts = Kel_Ll_Create();
    // The list takes pointers that are not const, so the cast is needed to put string literals
    // into it.
    Kel_Ll_Append_Tail(texts, const_cast<char *>("lo"));
    Kel_Ll_Append_Tail(texts, const_cast<char *>("hi"));
    Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(s, two, texts);
    EXPECT_EQ(read_map(s, RuvC_Attr_Type_String), (Lines{"slow=lo", "fast=hi"}));

    RuvT_Model_Handle t = fresh(RuvC_Attr_Type_Tlist);
    KelT_Ll_Desc *lists = Kel_Ll_Create();
    // The lists of earlier steps serve as values here: the one of three lines reads back as 3, and
    // the empty one as 0, so an empty text list is a valid symbol value.
    Kel_Ll_Append_Tail(lists, three);
    Kel_Ll_Append_Tail(lists, none);
    Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(t, two, lists);
    EXPECT_EQ(read_map(t, RuvC_Attr_Type_Tlist), (Lines{"slow=3", "fast=0"}));

    for (RuvT_Model_Handle hd : {d, s, t}) Ruv_Model_Destroy(hd);
    for (KelT_Textlist *l : {two, three, none}) Kel_Textlist_Destroy(l);
    for (KelT_Ll_Desc *l : {vals, no_vals, texts, lists}) Kel_Ll_Destroy(l);
}

/* ========================================================================
** Public descriptions
*/
TEST_F(Xattr, ALoadedPublicDescriptionTurnsPrivateOnAnyChange) {
    RuvT_Model_Handle d = fresh(RuvC_Attr_Type_Double);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(d, nullptr, 1.25);
    ASSERT_EQ(Ruv_Model_Write(d, "speed"), 1);
    Ruv_Model_Destroy(d);
    EXPECT_EQ(prints_of([&] {
                  // Loading a name that was never stored gives the invalid handle and prints
                  // nothing, so the caller must test the handle to learn of the failure.
                  EXPECT_EQ(Ruv_Model_Invalid(Ruv_Obj_Extended_Attr_Desc_Public_Load("nothing")),
                            1);
              }),
              Lines{});

    KelT_Textlist *two = list({"a", "b"});
    double vals[2] = {1, 2};
    KelT_Ll_Desc *vlist = Kel_Ll_Create();
    Kel_Ll_Append_Tail(vlist, &vals[0]);
    Kel_Ll_Append_Tail(vlist, &vals[1]);
    using Change = void (*)(RuvT_Model_Handle, KelT_Textlist *, KelT_Ll_Desc *);
    // The functions take the same arguments so that one loop can run them; those that need no
    // names or values ignore them. Since they capture nothing, they convert to plain function
    // pointers.
    const Change changes[] = {
        [](RuvT_Model_Handle h, KelT_Textlist *, KelT_Ll_Desc *) {
            // The stored description is already a Double, so even setting the type it has counts
            // as a change and takes the public name away.
            Ruv_Obj_Extended_Attr_Desc_Type_Set(h, RuvC_Attr_Type_Double);
        },
        [](RuvT_Model_Handle h, KelT_Textlist *, KelT_Ll_Desc *) {
            Ruv_Obj_Extended_Attr_Desc_Basic_Set(h, nullptr, 7.0);
        },
        [](RuvT_Model_Handle h, KelT_Textlist *, KelT_Ll_Desc *) {
            Ruv_Obj_Extended_Attr_Desc_Range_Set(h, 0, 0, 2, 0);
        },
        [](RuvT_Model_Handle h, KelT_Textlist *n, KelT_Ll_Desc *v) {
            Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(h, n, v);
        },
    };
    for (Change change : changes) {
        // Loaded anew in each round, because the change of the round before left its handle
        // without the public name.
        RuvT_Model_Handle pub = Ruv_Obj_Extended_Attr_Desc_Public_Load("speed");
        ASSERT_EQ(Ruv_Model_Invalid(pub), 0);
        // Starting from "?" shows that the first call writes the name, and the second check shows
        // that a private description gives an empty text rather than leaving the buffer as it was.
        char name[OBJC_TEXT_SIZE] = "?";
        Ruv_Obj_Attr_Desc_Public_Name_Get(pub, name);
        EXPECT_STREQ(name, "speed");
        change(pub, two, vlist);
        Ruv_Obj_Attr_Desc_Public_Name_Get(pub, name);
        EXPECT_STREQ(name, "");
        Ruv_Model_Destroy(pub);
    }
    /* The stored one stays as written. */
    RuvT_Model_Handle again = Ruv_Obj_Extended_Attr_Desc_Public_Load("speed");
    double v = 0;
    Ruv_Obj_Attr_Desc_Basic_Get(again, nullptr, &v);
    EXPECT_EQ(v, 1.25);
    Ruv_Model_Destroy(again);
    Kel_Textlist_Destroy(two);
    Kel_Ll_Destroy(vlist);
}

TEST_F(Xattr, EveryOperationRefusesAHandleThatIsNoDescription) {
    // A handle of the network model: valid as a model, but of the wrong kind for these calls.
    RuvT_Model_Handle nt = mdl();
    KelT_Textlist *l = Kel_Textlist_Create();
    KelT_Ll_Desc *v = Kel_Ll_Create();
    char name[OBJC_TEXT_SIZE] = "kept";
    int k;
    double x;
    Lines p = prints_of([&] {
        EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(nt), RuvC_Attr_Type_Invalid);
        Ruv_Obj_Extended_Attr_Desc_Type_Set(nt, RuvC_Attr_Type_Int);
        Ruv_Obj_Extended_Attr_Desc_Basic_Set(nt, l, 1);
        Ruv_Obj_Attr_Desc_Basic_Get(nt, l, &k);
        Ruv_Obj_Extended_Attr_Desc_Range_Set(nt, 0, 0, 0, 0);
        Ruv_Obj_Attr_Desc_Range_Get(nt, &k, &x, &k, &x);
        Ruv_Obj_Extended_Attr_Desc_Symbol_Map_Set(nt, l, v);
        Ruv_Obj_Attr_Desc_Symbol_Map_Get(nt, l, v);
        Ruv_Obj_Attr_Desc_Public_Name_Get(nt, name);
        EXPECT_EQ(Ruv_Obj_Extended_Attr_Add(h(site(NtC_Site_Fixed_Node, "n")), "w", nt), 0);
    });
    // Ten calls are made above and each prints the same line once. A call added to the block needs
    // this number raised with it.
    EXPECT_EQ(p, Lines(10, ext("invalid model type")));
    // The refused call left the caller's buffer as it was, unlike the call on a private
    // description, which writes an empty text.
    EXPECT_STREQ(name, "kept");
    Kel_Textlist_Destroy(l);
    Kel_Ll_Destroy(v);
}

/* ========================================================================
** Attributes of objects
*/
TEST_F(Xattr, DescriptionsOfAnObjectsAttributesAreCopies) {
    RuvT_Obj_Handle n = h(site(NtC_Site_Fixed_Node, "n", 0, 3, 4));
    RuvT_Model_Handle x = Ruv_Obj_Attr_Desc_Get(n, "x position");
    ASSERT_EQ(Ruv_Model_Invalid(x), 0);
    EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(x), RuvC_Attr_Type_Double);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(x, nullptr, 99.0);
    RuvT_Model_Handle again = Ruv_Obj_Attr_Desc_Get(n, "x position");
    double v = 0;
    Ruv_Obj_Attr_Desc_Basic_Get(again, nullptr, &v);
    EXPECT_NE(v, 99.0); /* the attribute's own description is untouched */
    /* A built-in attribute keeps its description: every node shares it. */
    m()->saved = 1;
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Extended_Attr_Desc_Set(n, "x position", x), 0); }),
              Lines{});
    EXPECT_EQ(m()->saved, 1);
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Model_Invalid(Ruv_Obj_Attr_Desc_Get(n, "no such")), 1); }),
              Lines{});
    Ruv_Model_Destroy(x);
    Ruv_Model_Destroy(again);
}

/* A bound that is no finite number is refused and leaves its side
** unbounded, so the model keeps reading back from its file. */
TEST_F(Xattr, BoundsThatAreNoFiniteNumbersLeaveTheirSideUnbounded) {
    struct Case {
        double low, high;
        int low_kind;
        int prints;
    };
    // Low, high, low kind and number of messages. With -INFINITY and NAN both sides are refused,
    // hence 2. In the last case the low side is asked for as unbounded, so its NAN draws no
    // message, though it is not stored either.
    for (Case c : {Case{NAN, 5.0, RuvC_Attr_Bound_Inclusive, 1}, Case{1.0, INFINITY, RuvC_Attr_Bound_Inclusive, 1},
                   Case{-INFINITY, NAN, RuvC_Attr_Bound_Exclusive, 2},
                   Case{NAN, 5.0, RuvC_Attr_Bound_Unbounded, 0}}) {
        SCOPED_TRACE(std::to_string(c.low) + " " + std::to_string(c.high));
        RuvT_Obj_Handle n = h(site(NtC_Site_Fixed_Node, "n"));
        RuvT_Model_Handle d = fresh(RuvC_Attr_Type_Double);
        Ruv_Obj_Extended_Attr_Desc_Basic_Set(d, nullptr, 2.5);
        Lines p = prints_of([&] {
            Ruv_Obj_Extended_Attr_Desc_Range_Set(d, c.low_kind, c.low, RuvC_Attr_Bound_Inclusive, c.high);
        });
        EXPECT_EQ(p, Lines(c.prints, ext("invalid attribute bound value")));
        int lk = -1, hk = -1;
        double lo = 0, hi = 0;
        Ruv_Obj_Attr_Desc_Range_Get(d, &lk, &lo, &hk, &hi);
        // A finite number keeps the kind asked for, and any other number turns its side to
        // unbounded. A refused low side does not affect the high one: NAN and 5.0 give an
        // unbounded low and an inclusive high of 5.
        EXPECT_EQ(lk, std::isfinite(c.low) ? c.low_kind : RuvC_Attr_Bound_Unbounded);
        EXPECT_EQ(hk, std::isfinite(c.high) ? RuvC_Attr_Bound_Inclusive : RuvC_Attr_Bound_Unbounded);
        EXPECT_TRUE(std::isfinite(lo) && std::isfinite(hi));
        // The number of a refused side reads as AttrC_None_Dbl, so what was passed in does not
        // reach the file. The expectation is chosen with isfinite, since a NAN compared with
        // itself is never equal.
        EXPECT_EQ(lo, std::isfinite(c.low) ? c.low : AttrC_None_Dbl);
        EXPECT_EQ(hi, std::isfinite(c.high) ? c.high : AttrC_None_Dbl);
        // The add puts the description into the model, so the file text written by reads_back
        // contains the bounds under test.
        ASSERT_EQ(Ruv_Obj_Extended_Attr_Add(n, "weight", d), 1);
        std::string back;
        EXPECT_EQ(reads_back(&back), 1);
        EXPECT_EQ(back, std::to_string(2.5));
        Ruv_Model_Destroy(d);
        // The node is removed before the next round makes another with the name "n", which
        // reads_back looks up by name.
        Ruv_Obj_Destroy(n);
    }
}

TEST_F(Xattr, AddedAttributesTakeTheirDescriptionAndReadBackFromTheFile) {
    RuvT_Obj_Handle n = h(site(NtC_Site_Fixed_Node, "n"));
    RuvT_Model_Handle d = fresh(RuvC_Attr_Type_Double);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(d, nullptr, 2.5);
    // Set to 1 first, so that the 0 expected after the add must come from the add itself.
    m()->saved = 1;
    ASSERT_EQ(Ruv_Obj_Extended_Attr_Add(n, "weight", d), 1);
    EXPECT_EQ(m()->saved, 0);
    double w = 0;
    // The new attribute starts with its description's default, 2.5, without a value being set on
    // the object.
    EXPECT_EQ(Ruv_Obj_Attr_Get(n, "weight", &w), 1);
    EXPECT_EQ(w, 2.5);
    /* The handle gave its description away and holds a blank one. */
    EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(d), RuvC_Attr_Type_Int);
    std::string back;
    EXPECT_EQ(reads_back(&back), 1);
    EXPECT_EQ(back, std::to_string(2.5));

    /* A name the object holds is refused. */
    Ruv_Obj_Extended_Attr_Desc_Type_Set(d, RuvC_Attr_Type_Int);
    // The name is what is refused: "weight" is still on the object from the first add, and the
    // message carries it after the bar.
    EXPECT_EQ(prints_of([&] { EXPECT_EQ(Ruv_Obj_Extended_Attr_Add(n, "weight", d), 0); }),
              (Lines{ext("unable to add the attribute | weight")}));

    /* A description stored into it replaces its own; the value follows. */
    RuvT_Model_Handle s = fresh(RuvC_Attr_Type_String);
    Ruv_Obj_Extended_Attr_Desc_Basic_Set(s, nullptr, "heavy");
    // The attribute goes from a double to a string. Its old value 2.5 is not converted; it takes
    // the new description's default, so a reader must from now on pass a text buffer where it
    // passed a double.
    ASSERT_EQ(Ruv_Obj_Extended_Attr_Desc_Set(n, "weight", s), 1);
    char text[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(Ruv_Obj_Attr_Get(n, "weight", text), 1);
    EXPECT_STREQ(text, "heavy");
    RuvT_Model_Handle got = Ruv_Obj_Attr_Desc_Get(n, "weight");
    EXPECT_EQ(Ruv_Obj_Attr_Desc_Type_Get(got), RuvC_Attr_Type_String);

    /* Removing: an unknown name quietly, a built-in one not, the added one. */
    EXPECT_EQ(prints_of([&] {
                  // Both removals return 0 and print nothing, so a caller cannot tell an unknown
                  // name from a built-in attribute by the result; the existence check below tells
                  // them apart.
                  EXPECT_EQ(Ruv_Obj_Extended_Attr_Remove(n, "unknown"), 0);
                  EXPECT_EQ(Ruv_Obj_Extended_Attr_Remove(n, "x position"), 0);
              }),
              Lines{});
    EXPECT_EQ(Ruv_Obj_Attr_Exists(n, "x position"), 1);
    EXPECT_EQ(Ruv_Obj_Extended_Attr_Remove(n, "weight"), 1);
    EXPECT_EQ(Ruv_Obj_Attr_Exists(n, "weight"), 0);
    // A second removal finds no such attribute any more and answers 0, like an unknown name.
    EXPECT_EQ(Ruv_Obj_Extended_Attr_Remove(n, "weight"), 0);
    for (RuvT_Model_Handle hd : {d, s, got}) Ruv_Model_Destroy(hd);
}

} // namespace
