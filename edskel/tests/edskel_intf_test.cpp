/*
** Tests of the interface tables shared by the model dialogs: the keyword
** rules of both variants, the node type rule, and the attribute statuses.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edskel_intf.h"
#include "hux_driver.h"

namespace drv = hux::driver;

namespace {

struct Tables : ::testing::Test {
    EdsT_Intf_Tables t{};
    HuxT_Dbox *d = nullptr;
    HuxT_Control *kw = nullptr, *types = nullptr, *attrs = nullptr;
    char *icons[3] = {};
    int changes = 0;
    static inline Tables *t_self = nullptr;
    AttrT_Def *defs[2] = {};

    void SetUp() override { drv::reset(); }
    void TearDown() override {
        drv::reset();
        eds_intf_tables_release(&t);
        Kel_Textlist_Destroy(t.keywords);
        obj_attr_assignlist_destroy(t.assignments);
        obj_attr_assignlist_destroy(t.model_assignments);
        obj_attrdlist_destroy(t.rows);
        for (char *i : icons) Kel_Free_Memory(i);
    }

    void open(int variant, std::vector<const char *> keywords, std::vector<const char *> icon_names) {
        t_self = this;
        Kel_Textlist_Destroy(t.keywords);
        obj_attr_assignlist_destroy(t.assignments);
        obj_attr_assignlist_destroy(t.model_assignments);
        obj_attrdlist_destroy(t.rows);
        eds_intf_tables_release(&t);
        HuxT_Bbox r{0, 0, 400, 400};
        d = Hux_Dbox_Create("tables", &r, 0, nullptr);
        t.dbox = d;
        t.variant = variant;
        t.changed_set = [](HuxT_Dbox *, int c) { t_self->changes += c; };
        t.keywords = Kel_Textlist_Create();
        for (const char *k : keywords) Kel_Textlist_Append(t.keywords, k);
        t.type_count = 3;
        const char *labels[] = {"fixed", "mobile", "satellite"};
        const char *defaults[] = {"fixed_comm", "mobile_comm", "sat_comm"};
        for (int i = 0; i < 3; i++) {
            t.type_labels[i] = labels[i];
            t.default_icons[i] = defaults[i];
            if (icon_names[i]) Kel_Str_Dyn_Replace(&icons[i], icon_names[i]);
            t.type_slots[i] = &icons[i];
        }
        /* Rows: "alpha", an integer from 0 to 10 that its model promotes
        ** (flag 8), and "beta", a text it does not; alpha is assigned. */
        t.rows = Kel_Ll_Create();
        defs[0] = obj_attr_def_named_create("alpha", AttrC_Integer);
        defs[0]->props->flags_b = AttrC_Flag_B_Base | AttrC_Flag_B_8;
        defs[0]->props->value.ival = 4;
        defs[0]->props->low_limit = 0;
        defs[0]->props->low_limit_kind = AttrC_Limit_Inclusive;
        defs[0]->props->high_limit = 10;
        defs[0]->props->high_limit_kind = AttrC_Limit_Inclusive;
        defs[1] = obj_attr_def_named_create("beta", AttrC_String);
        defs[1]->props->flags_b = AttrC_Flag_B_Base;
        defs[1]->props->value.text = nullptr;
        Kel_Str_Dyn_Replace(&defs[1]->props->value.text, "plain");
        for (AttrT_Def *def : defs) Kel_Ll_Append_Tail(t.rows, def);
        t.assignments = Kel_Ll_Create();
        obj_attr_assignlist_modify(t.assignments, defs[0], ObjC_Assign_Promoted, nullptr, 1);
        int w1[] = {100}, w3[] = {100, 60, 100};
        kw = Hux_Ctl_Table_Create("keywords", &r, 9, 0, Kel_Textlist_Count(t.keywords), 1, w1,
                                  eds_intf_keyword_edit, eds_intf_keyword_display,
                                  eds_intf_keyword_convert, eds_intf_keyword_store, nullptr);
        types = Hux_Ctl_Table_Create("obj_types", &r, 4, 0, 3, 3, w3, eds_intf_objtype_edit,
                                     eds_intf_objtype_display, eds_intf_objtype_convert,
                                     eds_intf_objtype_store, nullptr);
        attrs = Hux_Ctl_Table_Create("attrs", &r, 0, 0, 2, 3, w3, eds_intf_attr_edit,
                                     eds_intf_attr_display, eds_intf_attr_convert,
                                     eds_intf_attr_store, nullptr);
        for (HuxT_Control *c : {kw, types, attrs}) {
            Hux_Ctl_Data_Set(c, &t);
            Hux_Dbox_Ctl_Add(d, c);
        }
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("Add", &r, 0, "Add", eds_intf_keyword_add_op));
        Hux_Dbox_Ctl_Add(
            d, Hux_Ctl_Button_Create("Delete", &r, 0, "Delete", eds_intf_keyword_delete_op));
        Hux_Dbox_Show(d);
    }
    std::vector<std::string> keywords() {
        std::vector<std::string> out;
        for (int i = 0; i < Kel_Textlist_Count(t.keywords); i++)
            out.push_back(Kel_Textlist_Line_Get(t.keywords, i));
        return out;
    }
    static std::string last_message() {
        auto m = drv::messages();
        return m.empty() ? "" : drv::message_text(m.back());
    }
};

} // namespace

TEST_F(Tables, KeywordRulesOfBothVariants) {
    struct Case {
        const char *text;
        const char *refusal; /* null: accepted */
    } cases[] = {
        {"", "Keywords must contain at least one character."},
        {"two words", "Keywords must not contain spaces."},
        {"custom_model_list", "Invalid keyword entered. | Keyword is reserved."},
        {"custom_model_list2", nullptr},
        {"router", nullptr},
    };
    for (int variant : {EDSC_INTF_DERIVED, EDSC_INTF_MODEL}) {
        SCOPED_TRACE(variant);
        drv::reset();
        open(variant, {"old"}, {"f", nullptr, nullptr});
        for (const Case &c : cases) {
            size_t before = drv::messages().size();
            int r = drv::edit_cell(d, "keywords", 0, 0, c.text);
            if (c.refusal) {
                EXPECT_EQ(r, 0) << c.text;
                std::string want = c.refusal;
                if (variant == EDSC_INTF_MODEL && !*c.text)
                    want += " | Use Delete button to delete a keyword.";
                EXPECT_EQ(last_message(), want) << c.text;
                Hux_Ctl_Table_Cell_Edit_Quit(kw);
            } else {
                EXPECT_EQ(r, 1) << c.text;
                EXPECT_EQ(drv::messages().size(), before) << c.text;
                EXPECT_EQ(keywords(), std::vector<std::string>{c.text});
            }
        }
    }
}

TEST_F(Tables, AddedKeywordsAndDelete) {
    open(EDSC_INTF_MODEL, {"a"}, {"f", nullptr, nullptr});
    HuxT_Control *add = drv::control(d, "Add"), *del = drv::control(d, "Delete");
    ASSERT_TRUE(drv::press_button(d, "Add"));
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(add));
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(del));
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(kw), 2);
    /* Left empty, the added keyword goes. */
    EXPECT_EQ(Hux_Ctl_Table_Cell_Edit_Close(kw), 1);
    EXPECT_EQ(keywords(), std::vector<std::string>{"a"});
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(kw), 1);
    EXPECT_TRUE(Hux_Ctl_Is_Enabled(add));
    ASSERT_TRUE(drv::press_button(d, "Add"));
    EXPECT_EQ(drv::edit_cell(d, "keywords", 1, 0, "b"), 1);
    EXPECT_EQ(keywords(), (std::vector<std::string>{"a", "b"}));
    Hux_Ctl_Table_Selection_Set(kw, 0, 0);
    ASSERT_TRUE(drv::press_button(d, "Delete"));
    EXPECT_EQ(keywords(), std::vector<std::string>{"b"});
    EXPECT_FALSE(Hux_Ctl_Is_Enabled(del));
    EXPECT_GT(changes, 0);
    /* The interfaces variant edits only rows that hold a keyword. */
    EXPECT_EQ(drv::type_cell(d, "keywords", 0, 0, "c"), 1);
    Hux_Ctl_Table_Cell_Edit_Quit(kw);
    Hux_Ctl_Table_Rows_Set(kw, 3, 0);
    EXPECT_EQ(drv::type_cell(d, "keywords", 2, 0, "x"), -1);
}

TEST_F(Tables, TheLastSupportedTypeStaysAndASwitchedTypeGetsItsIconBack) {
    open(EDSC_INTF_DERIVED, {}, {"my_fixed", nullptr, "my_sat"});
    auto cells = [&](int row) {
        return drv::cell_text(d, "obj_types", row, 1) + " " + drv::cell_text(d, "obj_types", row, 2);
    };
    EXPECT_EQ(drv::cell_text(d, "obj_types", -1, 1), "Supported");
    EXPECT_EQ(cells(1), "no ");
    ASSERT_TRUE(drv::click_cell(d, "obj_types", 0, 1));
    EXPECT_EQ(cells(0), "no ");
    ASSERT_TRUE(drv::click_cell(d, "obj_types", 2, 1));
    EXPECT_EQ(last_message(), "Unable to set to 'no'. | At least one node type must be supported.");
    EXPECT_EQ(cells(2), "yes my_sat");
    ASSERT_TRUE(drv::click_cell(d, "obj_types", 0, 1));
    EXPECT_EQ(cells(0), "yes my_fixed");
    ASSERT_TRUE(drv::click_cell(d, "obj_types", 1, 1));
    EXPECT_EQ(cells(1), "yes mobile_comm");
    EXPECT_EQ(changes, 3);
    /* Typing never opens in the types table. */
    EXPECT_EQ(drv::type_cell(d, "obj_types", 0, 2, "x"), -1);
}

TEST_F(Tables, AttributeStatusFollowsTheAssignments) {
    open(EDSC_INTF_DERIVED, {}, {"f", nullptr, nullptr});
    t.model_assignments = obj_attr_assignlist_copy(t.assignments);
    EXPECT_EQ(drv::cell_text(d, "attrs", -1, 0), "Attribute Name");
    /* alpha is promoted: no value here; beta has no assignment: the
    ** default shows, and its status is the operation 0's name. */
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 1), "promoted");
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 2), "");
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 1), "promoted");
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "plain");
    ASSERT_TRUE(drv::click_cell(d, "attrs", 0, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    /* Set takes the definition's default as the initial value, in both
    ** lists of a derived model editor. */
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 1), "set");
    EXPECT_EQ(drv::cell_text(d, "attrs", 0, 2), "4");
    for (KelT_Ll_Desc *list : {t.assignments, t.model_assignments}) {
        ObjT_Attr_Assign *a = obj_attr_assignlist_find(list, "alpha");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->status, ObjC_Assign_Set);
        EXPECT_EQ(a->value.ival, 4);
    }
    EXPECT_EQ(changes, 1);
}

/* "promoted" is offered only for an attribute its model promotes (flag
** 8), hidden and set for every one. */
TEST_F(Tables, PromotedIsOfferedOnlyForAPromotedAttribute) {
    open(EDSC_INTF_MODEL, {}, {"f", nullptr, nullptr});
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 1));
    EXPECT_NE(drv::choose_cell_menu(d, "attrs", "promoted"), 1);
    EXPECT_EQ(obj_attr_assignlist_find(t.assignments, "beta"), nullptr);
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "hidden"), 1);
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 1), "hidden");
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "plain");
    ASSERT_TRUE(drv::click_cell(d, "attrs", 0, 1));
    EXPECT_EQ(drv::choose_cell_menu(d, "attrs", "promoted"), 1);
}

TEST_F(Tables, InitialValuesAreTypedOnceTheAttributeIsAssigned) {
    open(EDSC_INTF_MODEL, {}, {"f", nullptr, nullptr});
    /* beta has no assignment: its value cell does not open. */
    EXPECT_EQ(drv::edit_cell(d, "attrs", 1, 2, "other"), -1);
    EXPECT_EQ(obj_attr_assignlist_find(t.assignments, "beta"), nullptr);
    ASSERT_TRUE(drv::click_cell(d, "attrs", 0, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    struct Case {
        const char *text;
        int result; /* 1 stored, 0 refused */
        const char *shown;
    } cases[] = {{"7", 1, "7"}, {"11", 0, "7"}, {"seven", 0, "7"}, {"0", 1, "0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        int r = drv::edit_cell(d, "attrs", 0, 2, c.text);
        EXPECT_EQ(r, c.result);
        if (r == 0) {
            EXPECT_EQ(last_message().rfind(std::string("Value (") + c.text +
                                               ") is not valid for attribute (alpha).",
                                           0),
                      0u);
            Hux_Ctl_Table_Cell_Edit_Quit(attrs);
        }
        EXPECT_EQ(drv::cell_text(d, "attrs", 0, 2), c.shown);
    }
    EXPECT_EQ(obj_attr_assignlist_find(t.assignments, "alpha")->status, ObjC_Assign_Set);
    /* An open model's dialog keeps no second list. */
    EXPECT_EQ(t.model_assignments, nullptr);
}
