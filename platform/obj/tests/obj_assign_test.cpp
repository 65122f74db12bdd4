/*
** Tests of interfaces in the object library: the rows interface
** descriptions make of definitions (renames, merges, hidden attributes,
** edited defaults), the assignment lists (modes, the assignments a rename
** calls for, the check against rows) and their file forms.
*/
#include <gtest/gtest.h>
#include <string.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "obj.h"

namespace {

using Names = std::vector<std::string>;

struct Interface : ::testing::Test {
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    KelT_Ll_Desc *descs = Kel_Ll_Create();
    KelT_Ll_Desc *rows = Kel_Ll_Create();
    KelT_Ll_Desc *assigns = Kel_Ll_Create();

    void SetUp() override {
        /* "rate" and "speed" are integers from 0 to 100, "label" a text. */
        for (const char *n : {"rate", "speed"}) {
            AttrT_Def *d = obj_attr_def_named_create(n, AttrC_Integer);
            d->props->value.ival = 5;
            d->props->low_limit = 0;
            d->props->low_limit_kind = AttrC_Limit_Inclusive;
            d->props->high_limit = 100;
            d->props->high_limit_kind = AttrC_Limit_Inclusive;
            Kel_Ll_Append_Tail(defs, d);
        }
        Kel_Ll_Append_Tail(defs, obj_attr_def_named_create("label", AttrC_String));
    }
    void TearDown() override {
        obj_attrdlist_destroy(defs);
        obj_attr_idlist_destroy(descs);
        obj_attrdlist_destroy(rows);
        obj_attr_assignlist_destroy(assigns);
    }
    AttrT_Def *def(const char *name) {
        for (int i = 0; i < defs->count; i++)
            if (std::string(static_cast<AttrT_Def *>(defs->items[i])->name) == name)
                return static_cast<AttrT_Def *>(defs->items[i]);
        return nullptr;
    }
    ObjT_Attr_Intf_Desc *desc(const char *name, int status, const char *dflt, Names names) {
        ObjT_Attr_Intf_Desc *d = obj_attr_intf_desc_create(name, status, dflt);
        d->names = Kel_Textlist_Create();
        for (const std::string &n : names) Kel_Textlist_Append(d->names, n.c_str());
        Kel_Ll_Append_Tail(descs, d);
        return d;
    }
    Names row_names() {
        Names out;
        for (int i = 0; i < rows->count; i++) out.push_back(static_cast<AttrT_Def *>(rows->items[i])->name);
        return out;
    }
    std::string row_default(int i) {
        char text[OBJC_TEXT_SIZE];
        auto *row = static_cast<AttrT_Def *>(rows->items[i]);
        obj_value_present(row, obj_attr_def_default_value(row), text);
        return text;
    }
};

} // namespace

TEST_F(Interface, DescriptionsRenameMergeHideAndRedefault) {
    struct Case {
        const char *what;
        void (*make)(Interface *);
        Names rows;
        std::string first_default;
    } cases[] = {
        {"no description", [](Interface *) {}, {"rate", "speed", "label"}, "5"},
        {"a rename", [](Interface *t) { t->desc("flow", ObjC_Intf_Set, nullptr, {"rate"}); },
         {"flow", "speed", "label"}, "5"},
        {"a merge, with a default",
         [](Interface *t) { t->desc("flow", ObjC_Intf_Set, "9", {"rate", "speed"}); },
         {"flow", "label"}, "9"},
        {"a default that does not read is not taken",
         [](Interface *t) { t->desc("rate", ObjC_Intf_Set, "fast", {}); },
         {"rate", "speed", "label"}, "5"},
        {"a hidden attribute",
         [](Interface *t) { t->desc("rate", ObjC_Intf_Hidden, nullptr, {"rate"}); },
         {"speed", "label"}, "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        obj_attr_idlist_destroy(descs);
        descs = Kel_Ll_Create();
        obj_attrdlist_reset(rows);
        c.make(this);
        EXPECT_EQ(obj_attrdlist_idlist_apply(defs, descs, rows), (int)c.rows.size());
        EXPECT_EQ(row_names(), c.rows);
        EXPECT_EQ(row_default(0), c.first_default);
    }
    /* The rows are copies: the definitions keep their names and defaults. */
    EXPECT_EQ(def("rate")->props->value.ival, 5);
}

TEST_F(Interface, AssignmentModesAndTheRenamesTheyFollow) {
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    ASSERT_EQ(obj_value_set_from_text_symbol(def("rate"), "40", &v), 1);
    EXPECT_EQ(obj_value_set_from_text_symbol(def("rate"), "400", &v), -1); /* out of limits */
    ASSERT_EQ(obj_value_set_from_text_symbol(def("rate"), "40", &v), 1);
    /* Mode 2 on a missing entry makes it with the status given; mode 1
    ** sets status and value; mode 6 only the value. */
    ASSERT_EQ(obj_attr_assignlist_modify(assigns, def("rate"), ObjC_Assign_Set, &v, 2), 1);
    ASSERT_EQ(obj_attr_assignlist_modify(assigns, def("rate"), ObjC_Assign_Hidden, &v, 1), 1);
    ASSERT_EQ(obj_attr_assignlist_modify(assigns, def("rate"), ObjC_Assign_Set, nullptr, 6), 1);
    EXPECT_EQ(obj_attr_assignlist_modify(assigns, def("rate"), 0, nullptr, 3), -1);
    ObjT_Attr_Assign *a = obj_attr_assignlist_find(assigns, "rate");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->status, ObjC_Assign_Hidden);
    EXPECT_EQ(a->value.flags, 0); /* the value went: none was given */
    ASSERT_EQ(obj_attr_assignlist_modify(assigns, def("rate"), 0, &v, 2), 1);
    obj_attr_value_reset(&v);

    /* A rename calls for the assignment under the new name; the old one
    ** then matches no row and is stripped. */
    desc("flow", ObjC_Intf_Set, nullptr, {"rate", "speed"});
    obj_attrdlist_idlist_apply(defs, descs, rows);
    KelT_Ll_Desc *made = obj_idlist_assignlist_create(descs, rows, assigns);
    ASSERT_EQ(Kel_Ll_Count(made), 1);
    EXPECT_STREQ(static_cast<ObjT_Attr_Assign *>(made->items[0])->name, "flow");
    EXPECT_EQ(static_cast<ObjT_Attr_Assign *>(made->items[0])->value.ival, 40);
    EXPECT_EQ(obj_assignlist_unique_add(assigns, made), 1);
    EXPECT_EQ(obj_assignlist_unique_add(assigns, made), 0);
    obj_attr_assignlist_destroy(made);
    char bad[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(Obj_Attr_Assignlist_Validate(assigns, rows, bad), -1);
    EXPECT_STREQ(bad, "rate");
    obj_attr_assignlist_invalid_strip(assigns, rows);
    EXPECT_EQ(Obj_Attr_Assignlist_Validate(assigns, rows, bad), 1);
    ASSERT_EQ(Kel_Ll_Count(assigns), 1);
}

TEST_F(Interface, TheCheckRefusesAValueTheRowDoesNotTake) {
    obj_attrdlist_idlist_apply(defs, descs, rows);
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    v.type = AttrC_Integer;
    v.ival = 500; /* over the limit */
    Kel_Ll_Append_Tail(assigns, obj_attr_assign_create("speed", ObjC_Assign_Set, &v));
    char bad[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(Obj_Attr_Assignlist_Validate(assigns, rows, bad), -1);
    EXPECT_STREQ(bad, "speed");
    /* Promoted, it holds no value of its own: accepted. */
    static_cast<ObjT_Attr_Assign *>(assigns->items[0])->status = ObjC_Assign_Promoted;
    EXPECT_EQ(Obj_Attr_Assignlist_Validate(assigns, rows, bad), 1);
    /* A text attribute set without a text is refused. */
    Kel_Ll_Append_Tail(assigns, obj_attr_assign_create("label", ObjC_Assign_Set, nullptr));
    EXPECT_EQ(Obj_Attr_Assignlist_Validate(assigns, rows, bad), -1);
    EXPECT_STREQ(bad, "label");
}

TEST_F(Interface, FileFormsReadBackAndOldNameListsReadAsPromoted) {
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    ASSERT_EQ(obj_value_set_from_text_symbol(def("label"), "north", &v), 1);
    Kel_Ll_Append_Tail(assigns, obj_attr_assign_create("label", ObjC_Assign_Hidden, &v));
    Kel_Ll_Append_Tail(assigns, obj_attr_assign_create("rate", ObjC_Assign_Promoted, nullptr));
    obj_attr_value_reset(&v);
    desc("flow", ObjC_Intf_Set, "7", {"rate", "speed"});
    char *at = obj_attr_assignlist_text_write(assigns);
    char *dt = obj_attr_idlist_text_write(descs);
    KelT_Ll_Desc *a2 = nullptr, *d2 = nullptr;
    ASSERT_EQ(obj_attr_assignlist_text_read(at, strlen(at), &a2, nullptr), 1);
    ASSERT_EQ(obj_attr_idlist_text_read(dt, strlen(dt), &d2, nullptr), 1);
    char *at2 = obj_attr_assignlist_text_write(a2);
    char *dt2 = obj_attr_idlist_text_write(d2);
    EXPECT_STREQ(at, at2);
    EXPECT_STREQ(dt, dt2);
    EXPECT_STREQ(static_cast<ObjT_Attr_Assign *>(a2->items[0])->value.text, "north");
    for (char *t : {at, dt, at2, dt2}) Kel_Free_Memory(t);
    obj_attr_assignlist_destroy(a2);
    obj_attr_idlist_destroy(d2);

    /* An older list that names an attribute twice keeps it once. */
    const char *old = R"(["rate", "speed", "rate"])";
    ASSERT_EQ(obj_attr_assignlist_text_read(old, strlen(old), &a2, nullptr), 1);
    ASSERT_EQ(Kel_Ll_Count(a2), 2);
    EXPECT_EQ(static_cast<ObjT_Attr_Assign *>(a2->items[1])->status, ObjC_Assign_Promoted);
    obj_attr_assignlist_destroy(a2);

    /* Refusals of both readers: the list comes back null with a reason. */
    using Reader = int (*)(const char *, size_t, KelT_Ll_Desc **, char *);
    struct Bad {
        Reader read;
        const char *text;
    };
    const Reader assigns_read = obj_attr_assignlist_text_read, descs_read = obj_attr_idlist_text_read;
    for (const Bad &bad : std::initializer_list<Bad>{
             {assigns_read, "{}"},
             {assigns_read, "[3]"},
             {assigns_read, R"([{"status": 1}])"},
             {assigns_read, R"([{"name": "a", "value": 4}])"},
             {assigns_read, "[tru"},
             {assigns_read, R"([""])"},
             {assigns_read, R"([{"name": "", "status": 0}])"},
             {assigns_read, R"([{"name": "a", "status": 0}, {"name": "a", "status": 0}])"},
             {descs_read, R"([{"name": "", "status": 0}])"},
             {descs_read, R"([{"name": "flow", "status": 0}, {"name": "flow", "status": 1}])"}}) {
        SCOPED_TRACE(bad.text);
        char why[OBJC_TEXT_SIZE] = "";
        KelT_Ll_Desc *list = reinterpret_cast<KelT_Ll_Desc *>(1);
        EXPECT_EQ(bad.read(bad.text, strlen(bad.text), &list, why), -1);
        EXPECT_EQ(list, nullptr);
        EXPECT_STRNE(why, "");
    }
}

/* The long list writers append their text member by member: it must be
** the text the document of the same entries dumps (members in the order
** of their names, numbers and escapes as the JSON library writes them),
** for texts that need escaping and numbers of every form, and read back. */
TEST_F(Interface, ListTextsAreWhatTheirDocumentsDump) {
    const char *const texts[] = {"plain", "a \"quote\"", "back\\slash", "line\nbreak\ttab",
                                 "\x01control", "caf\xc3\xa9", "bad \xff byte", "del\x7f", ""};
    const double reals[] = {0.1, 1e9, 1e-7, -0.0, 123456789.125, -3.5e300,
                            std::nan(""), HUGE_VAL, -HUGE_VAL};
    KelT_Ll_Desc *list = Kel_Ll_Create();
    int n = 0;
    for (const char *t : texts)
        for (double r : reals) {
            const std::string name = std::string(t) + std::to_string(n++);
            AttrT_Def *d = obj_attr_def_named_create(name.c_str(), n % 2 ? AttrC_Double : AttrC_String);
            ObjT_Attr_Props *p = d->props;
            p->value.type = p->type;
            p->value.dval = r;
            if (p->type == AttrC_String) Kel_Str_Dyn_Replace(&p->value.text, t);
            /* Limits are numbers (the reader refuses others). */
            p->low_limit = std::isfinite(r) ? r : 0;
            p->high_limit = std::isfinite(r) ? -r : 0;
            p->flags_a = -n;
            Kel_Str_Dyn_Replace(&p->own_units, t);
            p->units = p->own_units;
            p->comments = Kel_Textlist_Create();
            Kel_Textlist_Append(p->comments, t);
            p->symbol_count = 2;
            p->symbols = static_cast<char **>(Kel_Alloc_Memory(2 * sizeof(char *)));
            p->symbol_values = static_cast<ObjT_Attr_Value *>(Kel_Alloc_Memory(2 * sizeof(ObjT_Attr_Value)));
            for (int k = 0; k < 2; k++) {
                Kel_Str_Dyn_Replace(&p->symbols[k], (std::string(k ? "s " : "sym") + t).c_str());
                obj_attr_value_init(&p->symbol_values[k]);
                p->symbol_values[k].type = p->type;
                p->symbol_values[k].dval = r;
            }
            Kel_Ll_Append_Tail(list, d);
            ObjT_Attr_Value v;
            obj_attr_value_init(&v);
            v.type = p->type;
            v.dval = r;
            v.ival = -n;
            if (n % 3) {
                v.lines = Kel_Textlist_Create();
                Kel_Textlist_Append(v.lines, t);
            }
            Kel_Ll_Append_Tail(assigns, obj_attr_assign_create(name.c_str(), n % 3, &v));
            obj_attr_value_reset(&v);
            desc(name.c_str(), n % 2, n % 4 ? t : nullptr, {t, "other"});
        }
    struct Writer {
        const char *what;
        char *text;
    };
    for (const Writer &w : {Writer{"definitions", obj_attrdlist_desc_text_write(list)},
                            Writer{"assignments", obj_attr_assignlist_text_write(assigns)},
                            Writer{"descriptions", obj_attr_idlist_text_write(descs)}}) {
        SCOPED_TRACE(w.what);
        ASSERT_NE(w.text, nullptr);
        const nlohmann::json doc = nlohmann::json::parse(w.text);
        EXPECT_EQ(doc.size(), std::size(texts) * std::size(reals));
        EXPECT_TRUE(doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) == w.text);
        Kel_Free_Memory(w.text);
    }
    /* What goes out reads back, every entry. */
    char *t = obj_attrdlist_desc_text_write(list);
    KelT_Ll_Desc *back = nullptr;
    char why[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(obj_attrdlist_desc_text_read(t, strlen(t), &back, why), 1) << why;
    EXPECT_EQ(Kel_Ll_Count(back), list->count);
    Kel_Free_Memory(t);
    obj_attrdlist_destroy(back);
    obj_attrdlist_destroy(list);
}

/* A definition list reads back whatever it holds: "label" is a text with no
** default, which goes out as none and comes back as none. */
TEST_F(Interface, DefinitionListsWithoutDefaultsReadBack) {
    char *t = obj_attrdlist_text_write(defs);
    ASSERT_NE(t, nullptr);
    KelT_Ll_Desc *back = nullptr;
    char why[OBJC_TEXT_SIZE] = "";
    ASSERT_EQ(obj_attrdlist_text_read(t, strlen(t), &back, why), 1) << why;
    ASSERT_EQ(Kel_Ll_Count(back), 3);
    EXPECT_EQ(static_cast<AttrT_Def *>(back->items[0])->props->value.ival, 5);
    EXPECT_EQ(static_cast<AttrT_Def *>(back->items[2])->props->value.text, nullptr);
    char *again = obj_attrdlist_text_write(back);
    EXPECT_STREQ(t, again);
    Kel_Free_Memory(t);
    Kel_Free_Memory(again);
    obj_attrdlist_destroy(back);
}

/* Pruning hidden attributes frees the definitions it takes out (the
** sanitizer run holds this) and keeps the others in order. */
TEST_F(Interface, PruningHiddenAttributesKeepsTheOthers) {
    Kel_Ll_Append_Tail(assigns, obj_attr_assign_create("speed", ObjC_Assign_Hidden, nullptr));
    Kel_Ll_Append_Tail(assigns, obj_attr_assign_create("rate", ObjC_Assign_Promoted, nullptr));
    obj_attrdlist_hidden_prune(defs, assigns);
    ASSERT_EQ(Kel_Ll_Count(defs), 2);
    EXPECT_EQ(def("speed"), nullptr);
    EXPECT_NE(def("rate"), nullptr);
    EXPECT_NE(def("label"), nullptr);
}

namespace {

/* "queues", a compound whose rows hold "size" (an integer from 0 to 100),
** "label" (a text) and "inner", a compound of rows of one "weight" (a
** double); a new compound has no rows. */
AttrT_Static_Def g_inner_row[1], g_inner_comp[2], g_row[3], g_comp[2], g_top[1];
AttrT_Def g_top_d[1];

void comp_defs(AttrT_Static_Def *comp, const AttrT_Static_Def *rows, int count) {
    obj_attr_static_def_init(&comp[0], "count", AttrC_Integer);
    comp[0].post_insert_hndl = obj_hndl_count_post_insert;
    obj_attr_static_def_init(&comp[1], "list", AttrC_Row_List);
    comp[1].comp_defs = rows;
    comp[1].comp_count = count;
}

struct Compound : ::testing::Test {
    AttrT_Def *queues = nullptr;
    KelT_Ll_Desc *rows = Kel_Ll_Create();
    void SetUp() override {
        obj_attr_static_def_init(&g_inner_row[0], "weight", AttrC_Double);
        comp_defs(g_inner_comp, g_inner_row, 1);
        obj_attr_static_def_init(&g_row[0], "size", AttrC_Integer);
        g_row[0].low_limit = 0;
        g_row[0].low_limit_kind = AttrC_Limit_Inclusive;
        g_row[0].high_limit = 100;
        g_row[0].high_limit_kind = AttrC_Limit_Inclusive;
        obj_attr_static_def_init(&g_row[1], "label", AttrC_String);
        obj_attr_static_def_init(&g_row[2], "inner", AttrC_Compound);
        g_row[2].comp_defs = g_inner_comp;
        g_row[2].comp_count = 2;
        comp_defs(g_comp, g_row, 3);
        obj_attr_static_def_init(&g_top[0], "queues", AttrC_Compound);
        g_top[0].comp_defs = g_comp;
        g_top[0].comp_count = 2;
        ASSERT_EQ(obj_attr_def_array_build(g_top, g_top_d, 1, nullptr), 1);
        queues = &g_top_d[0];
        Kel_Ll_Append_Tail(rows, queues);
    }
    void TearDown() override {
        Kel_Ll_Destroy(rows); /* the definition is the array's */
        obj_attr_def_array_release(g_top_d, 1);
    }
    /* An assignment list of "queues" set to the compound form. */
    static std::string list_text(const std::string &compound) {
        return R"([{"name": "queues", "status": 1, "value": {"type": 14, "compound": )" + compound +
               "}}]";
    }
    static KelT_Ll_Desc *read(const std::string &text, char *why = nullptr) {
        KelT_Ll_Desc *list = nullptr;
        obj_attr_assignlist_text_read(text.data(), text.size(), &list, why);
        return list;
    }
    static ObjT_Attr_Value *value_of(KelT_Ll_Desc *list) {
        ObjT_Attr_Assign *a = obj_attr_assignlist_find(list, "queues");
        return a ? &a->value : nullptr;
    }
    /* Row i of a bound compound value, read through a holder. */
    ObjT_Object *row(ObjT_Attr_Value *v, int i) {
        ObjT_Attr holder{};
        holder.def = queues;
        holder.value = *v;
        return obj_comp_attr_row_get(&holder, i);
    }
};

const char *const kTwoRows =
    R"({"count": 2, "rows": [[{"name": "size", "value": {"type": 0, "ival": 7}},)"
    R"( {"name": "inner", "value": {"type": 14, "compound": {"count": 1, "rows":)"
    R"( [[{"name": "weight", "value": {"type": 1, "dval": 0.1}}]]}}}],)"
    R"( [{"name": "label", "value": {"type": 4, "text": "north"}}]]})";

} // namespace

/* A compound value read from a list keeps its rows until the definition
** binds them; bound, it writes the same form again, and a second read
** binds to the same rows. */
TEST_F(Compound, ACompoundValueReadsBindsAndWritesBack) {
    KelT_Ll_Desc *list = read(list_text(kTwoRows));
    ASSERT_NE(list, nullptr);
    ObjT_Attr_Value *v = value_of(list);
    EXPECT_EQ(v->object, nullptr);
    char bad[OBJC_TEXT_SIZE] = "";
    ASSERT_EQ(Obj_Attr_Assignlist_Validate(list, rows, bad), 1) << bad; /* binds */
    ASSERT_NE(v->object, nullptr);
    int size = 0;
    char label[OBJC_TEXT_SIZE] = "";
    ObjT_Object *inner = nullptr;
    ASSERT_EQ(obj_attr_get(nullptr, row(v, 0), "size", &size), 1);
    EXPECT_EQ(size, 7);
    ASSERT_EQ(obj_attr_get(nullptr, row(v, 1), "label", label), 1);
    EXPECT_STREQ(label, "north");
    ASSERT_EQ(obj_attr_get(nullptr, row(v, 0), "inner", &inner), 1);
    int inner_count = 0;
    obj_attr_get(nullptr, inner, "count", &inner_count);
    EXPECT_EQ(inner_count, 1);
    char out[OBJC_TEXT_SIZE] = "";
    obj_value_present(queues, v, out);
    EXPECT_STREQ(out, "(...)");

    char *bound = obj_attr_assignlist_text_write(list);
    KelT_Ll_Desc *again = read(bound);
    ASSERT_NE(again, nullptr);
    char *unbound = obj_attr_assignlist_text_write(again); /* written before its bind */
    ASSERT_EQ(obj_value_compound_bind(queues, value_of(again), nullptr), 1);
    char *rebound = obj_attr_assignlist_text_write(again);
    EXPECT_STREQ(bound, unbound);
    EXPECT_STREQ(bound, rebound);
    EXPECT_NE(std::string(bound).find("\"weight\""), std::string::npos) << bound;
    for (char *t : {bound, unbound, rebound}) Kel_Free_Memory(t);

    /* A copy is deep: the copy's rows are its own. */
    KelT_Ll_Desc *copy = obj_attr_assignlist_copy(list);
    obj_attr_assignlist_destroy(list);
    ASSERT_EQ(obj_attr_get(nullptr, row(value_of(copy), 1), "label", label), 1);
    EXPECT_STREQ(label, "north");
    obj_attr_assignlist_destroy(copy);
    obj_attr_assignlist_destroy(again);

    /* Nothing read: a new compound at the defaults. */
    ObjT_Attr_Value fresh;
    obj_attr_value_init(&fresh);
    ASSERT_EQ(obj_value_compound_bind(queues, &fresh, nullptr), 1);
    EXPECT_EQ(row(&fresh, 0), nullptr);
    obj_attr_value_reset(&fresh);
}

/* Forms the list reader refuses outright, and rows that read but do not fit
** the definition, which its bind (and so the check before a save) refuses,
** leaving the value as it was. */
TEST_F(Compound, CompoundFormsThatDoNotFitAreRefused) {
    for (const char *form : {
             R"(7)",
             R"({"rows": []})",
             R"({"count": 2, "rows": [[]]})",
             R"({"count": 1, "rows": [7]})",
             R"({"count": 1, "rows": [[{"value": null}]]})",
             R"({"count": 1, "rows": [[{"name": "size"}]]})",
             R"({"count": 1, "rows": [[{"name": "size", "value": {"type": 99}}]]})",
             R"({"count": -1, "rows": []})",
         }) {
        SCOPED_TRACE(form);
        char why[OBJC_TEXT_SIZE] = "";
        EXPECT_EQ(read(list_text(form), why), nullptr);
        EXPECT_STRNE(why, "");
    }
    /* Deeper than the reader goes. */
    std::string deep = R"({"count": 0, "rows": []})";
    for (int i = 0; i < 20; i++)
        deep = R"({"count": 1, "rows": [[{"name": "inner", "value": {"type": 14, "compound": )" +
               deep + "}}]]}";
    EXPECT_EQ(read(list_text(deep)), nullptr);

    for (const char *form : {
             R"({"count": 1, "rows": [[{"name": "weight", "value": {"type": 1, "dval": 1}}]]})",
             R"({"count": 1, "rows": [[{"name": "size", "value": {"type": 0, "ival": 500}}]]})",
             R"({"count": 1, "rows": [[{"name": "size", "value": {"type": 4, "text": "7"}}]]})",
             R"({"count": 1, "rows": [[{"name": "label", "value": {"type": 4}}]]})",
             R"({"count": 1, "rows": [[{"name": "inner", "value": {"type": 14, "compound":)"
             R"( {"count": 1, "rows": [[{"name": "size", "value": {"type": 0}}]]}}}]]})",
         }) {
        SCOPED_TRACE(form);
        KelT_Ll_Desc *list = read(list_text(form));
        ASSERT_NE(list, nullptr);
        char why[OBJC_TEXT_SIZE] = "", bad[OBJC_TEXT_SIZE] = "";
        ObjT_Attr_Value *v = value_of(list);
        EXPECT_EQ(obj_value_compound_bind(queues, v, why), -1);
        EXPECT_STRNE(why, "");
        EXPECT_EQ(v->object, nullptr);
        EXPECT_NE(v->text, nullptr); /* still the rows read */
        EXPECT_EQ(Obj_Attr_Assignlist_Validate(list, rows, bad), -1);
        EXPECT_STREQ(bad, "queues");
        obj_attr_assignlist_destroy(list);
    }
    /* Not a compound definition. */
    AttrT_Def *plain = obj_attr_def_named_create("plain", AttrC_Integer);
    ObjT_Attr_Value v;
    obj_attr_value_init(&v);
    EXPECT_EQ(obj_value_compound_bind(plain, &v, nullptr), -1);
    obj_attr_def_destroy(plain);
}
