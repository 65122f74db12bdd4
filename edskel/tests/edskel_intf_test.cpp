/*
** Tests of the interface tables shared by the model dialogs: the keyword
** rules of both variants, the node type rule, and the attribute statuses.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edskel_intf.h"
#include "hux_driver.h"
#include "nme_testkit_compound.h"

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

namespace {

/* "queues", a compound whose rows hold "size" (an integer from 0 to 100),
** "label" (a text) and "slots", a compound of its own whose rows hold
** "width" (an integer); a new compound of either has one row. */
AttrT_Static_Def g_queue_row[3], g_queue_comp[2], g_queues[1], g_slot_row[1], g_slot_comp[2];
AttrT_Def g_queues_d[1];

struct Compound_Tables : Tables {
    AttrT_Def *queues = nullptr;
    void SetUp() override {
        Tables::SetUp();
        obj_attr_static_def_init(&g_queue_row[0], "size", AttrC_Integer);
        g_queue_row[0].low_limit = 0;
        g_queue_row[0].low_limit_kind = AttrC_Limit_Inclusive;
        g_queue_row[0].high_limit = 100;
        g_queue_row[0].high_limit_kind = AttrC_Limit_Inclusive;
        obj_attr_static_def_init(&g_queue_row[1], "label", AttrC_String);
        obj_attr_static_def_init(&g_slot_row[0], "width", AttrC_Integer);
        tk::compound_static_def(&g_queue_row[2], "slots", g_slot_comp, g_slot_row, 1);
        tk::compound_static_def(&g_queues[0], "queues", g_queue_comp, g_queue_row, 3);
        ASSERT_EQ(obj_attr_def_array_build(g_queues, g_queues_d, 1, nullptr), 1);
    }
    void TearDown() override {
        Tables::TearDown();
        obj_attr_def_array_release(g_queues_d, 1);
    }
    /* A derived model editor's tables with "queues" as a third row. */
    void open_with_compound() {
        open(EDSC_INTF_DERIVED, {}, {"f", nullptr, nullptr});
        queues = obj_attr_def_create(0);
        ASSERT_EQ(obj_attr_def_transfer(&g_queues_d[0], queues, 0), 1);
        Kel_Ll_Append_Tail(t.rows, queues);
        Hux_Ctl_Table_Rows_Set(attrs, 3, 1);
        t.model_assignments = Kel_Ll_Create();
    }
    /* An attribute holding the "queues" assignment's value (read through,
    ** not owned), or none. */
    ObjT_Attr queues_of(KelT_Ll_Desc *list) {
        ObjT_Attr holder{};
        holder.def = queues;
        if (ObjT_Attr_Assign *a = obj_attr_assignlist_find(list, "queues")) holder.value = a->value;
        return holder;
    }
    /* The widths of the slots of each row of an assignment's compound
    ** value, as "w,w;w" (rows by ";"). */
    std::string slots_of(KelT_Ll_Desc *list) {
        std::string out;
        ObjT_Attr holder = queues_of(list);
        for (int i = 0; ObjT_Object *row = obj_comp_attr_row_get(&holder, i); i++) {
            if (i) out += ";";
            ObjT_Attr *slots = nullptr;
            if (obj_attr_obtain_by_name(row, "slots", &slots) != 1) continue;
            for (int k = 0; ObjT_Object *slot = obj_comp_attr_row_get(slots, k); k++) {
                int w = -1;
                obj_attr_get(nullptr, slot, "width", &w);
                out += (k ? "," : "") + std::to_string(w);
            }
        }
        return out;
    }
    /* The rows of an assignment's compound value: size and label of each. */
    std::vector<std::string> rows_of(KelT_Ll_Desc *list) {
        std::vector<std::string> out;
        ObjT_Attr holder = queues_of(list);
        for (int i = 0; ObjT_Object *row = obj_comp_attr_row_get(&holder, i); i++) {
            int size = -1;
            char label[OBJC_TEXT_SIZE] = "";
            obj_attr_get(nullptr, row, "size", &size);
            obj_attr_get(nullptr, row, "label", label);
            out.push_back(std::to_string(size) + "/" + label);
        }
        return out;
    }
};

} // namespace

/* "Edit..." opens the compound value table on the assignment's value: its
** rows are set and typed there, a refused text keeps its edit open, OK
** writes the value into both lists and marks the dialog changed, Cancel
** drops the copy, and the table closes when the rows are made again. */
TEST_F(Compound_Tables, ACompoundValueIsEditedInItsTable) {
    open_with_compound();
    EXPECT_EQ(drv::edit_cell(d, "attrs", 2, 2, "Edit..."), -1); /* no assignment yet */
    ASSERT_TRUE(drv::click_cell(d, "attrs", 2, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    EXPECT_EQ(drv::cell_text(d, "attrs", 2, 2), "(...)");
    /* Typed text is no compound value: only the menu's "Edit..." opens. */
    EXPECT_EQ(drv::edit_cell(d, "attrs", 2, 2, "3"), -1);
    ASSERT_TRUE(drv::click_cell(d, "attrs", 2, 2));
    int before = changes;
    EXPECT_EQ(drv::choose_cell_menu(d, "attrs", "Edit..."), 0);
    HuxT_Dbox *ct = drv::dialog("queues Table");
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(ct, "t_rows")), 1);
    EXPECT_EQ(drv::cell_text(ct, "t_rows", -1, 0), "size");
    EXPECT_EQ(drv::cell_text(ct, "t_rows", -1, 1), "label");

    for (const char *refused : {"-1", "10001", "two"}) {
        ASSERT_TRUE(drv::set_field(ct, "f_count", refused));
        ASSERT_TRUE(drv::press_button(ct, "b_count"));
        EXPECT_EQ(last_message().rfind(std::string("Value (") + refused +
                                           ") is not valid for attribute (count).",
                                       0),
                  0u);
        EXPECT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(ct, "t_rows")), 1);
    }
    ASSERT_TRUE(drv::set_field(ct, "f_count", "2"));
    ASSERT_TRUE(drv::press_button(ct, "b_count"));
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(ct, "t_rows")), 2);
    EXPECT_EQ(drv::edit_cell(ct, "t_rows", 0, 0, "7"), 1);
    EXPECT_EQ(drv::edit_cell(ct, "t_rows", 1, 1, "north"), 1);
    EXPECT_EQ(drv::cell_text(ct, "t_rows", 0, 0), "7");
    EXPECT_EQ(drv::edit_cell(ct, "t_rows", 1, 0, "500"), 0);
    EXPECT_EQ(last_message().rfind("Value (500) is not valid for attribute (size).", 0), 0u);
    EXPECT_EQ(changes, before); /* nothing written yet */
    ASSERT_TRUE(drv::retype_cell(ct, "t_rows", "9"));
    ASSERT_TRUE(drv::press_button(ct, "b_ok"));
    EXPECT_EQ(drv::dialog("queues Table"), nullptr);
    EXPECT_EQ(changes, before + 1);
    const std::vector<std::string> written = {"7/", "9/north"};
    EXPECT_EQ(rows_of(t.assignments), written);
    EXPECT_EQ(rows_of(t.model_assignments), written);
    char bad[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(Obj_Attr_Assignlist_Validate(t.assignments, t.rows, bad), 1) << bad;

    /* Cancel leaves the value as it was. */
    ASSERT_TRUE(drv::click_cell(d, "attrs", 2, 2));
    EXPECT_EQ(drv::choose_cell_menu(d, "attrs", "Edit..."), 0);
    ct = drv::dialog("queues Table");
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(drv::cell_text(ct, "t_rows", 1, 0), "9");
    ASSERT_TRUE(drv::set_field(ct, "f_count", "0"));
    ASSERT_TRUE(drv::press_button(ct, "b_count"));
    ASSERT_TRUE(drv::press_button(ct, "b_cancel"));
    EXPECT_EQ(rows_of(t.assignments), written);
    EXPECT_EQ(changes, before + 1);

    /* Making the rows again frees the definitions a table shows: it goes
    ** first (the sanitizer run holds this). */
    ASSERT_TRUE(drv::click_cell(d, "attrs", 2, 2));
    EXPECT_EQ(drv::choose_cell_menu(d, "attrs", "Edit..."), 0);
    ASSERT_NE(drv::dialog("queues Table"), nullptr);
    eds_intf_rows_refill(&t);
    EXPECT_EQ(drv::dialog("queues Table"), nullptr);
}

/* A compound inside a row is edited in a table of its own, opened from its
** cell: its OK writes the row's value into the working copy (the outer
** table's OK then writes the whole), its Cancel and the outer one's drop
** it, and it closes before the outer table makes its rows again. */
TEST_F(Compound_Tables, ACompoundInARowIsEditedInATableOfItsOwn) {
    open_with_compound();
    ASSERT_TRUE(drv::click_cell(d, "attrs", 2, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "set"), 1);
    ASSERT_TRUE(drv::click_cell(d, "attrs", 2, 2));
    EXPECT_EQ(drv::choose_cell_menu(d, "attrs", "Edit..."), 0);
    HuxT_Dbox *outer = drv::dialog("queues Table");
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(drv::cell_text(outer, "t_rows", -1, 2), "slots");
    /* Typed text is no compound: only the menu opens the inner table. */
    EXPECT_EQ(drv::edit_cell(outer, "t_rows", 0, 2, "4"), -1);
    auto inner_open = [&] {
        EXPECT_TRUE(drv::click_cell(outer, "t_rows", 0, 2));
        EXPECT_EQ(drv::choose_cell_menu(outer, "t_rows", "Edit..."), 0);
        return drv::dialog("slots Table");
    };
    HuxT_Dbox *inner = inner_open();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(drv::control(inner, "t_rows")), 1);
    ASSERT_TRUE(drv::set_field(inner, "f_count", "2"));
    ASSERT_TRUE(drv::press_button(inner, "b_count"));
    EXPECT_EQ(drv::edit_cell(inner, "t_rows", 0, 0, "3"), 1);
    EXPECT_EQ(drv::edit_cell(inner, "t_rows", 1, 0, "5"), 1);
    ASSERT_TRUE(drv::press_button(inner, "b_ok"));
    EXPECT_EQ(drv::dialog("slots Table"), nullptr);
    EXPECT_EQ(drv::cell_text(outer, "t_rows", 0, 2), "(compound)");
    /* Written into the working copy only: the assignment has it once the
    ** outer table's OK writes. */
    EXPECT_NE(slots_of(t.assignments), "3,5");
    ASSERT_TRUE(drv::press_button(outer, "b_ok"));
    EXPECT_EQ(slots_of(t.assignments), "3,5");
    EXPECT_EQ(slots_of(t.model_assignments), "3,5");
    char bad[OBJC_TEXT_SIZE] = "";
    EXPECT_EQ(Obj_Attr_Assignlist_Validate(t.assignments, t.rows, bad), 1) << bad;

    /* The inner table shows what was written; its Cancel, and the outer
    ** one's after an inner OK, leave the value as it was. */
    ASSERT_TRUE(drv::click_cell(d, "attrs", 2, 2));
    EXPECT_EQ(drv::choose_cell_menu(d, "attrs", "Edit..."), 0);
    outer = drv::dialog("queues Table");
    inner = inner_open();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(drv::cell_text(inner, "t_rows", 1, 0), "5");
    EXPECT_EQ(drv::edit_cell(inner, "t_rows", 1, 0, "8"), 1);
    ASSERT_TRUE(drv::press_button(inner, "b_cancel"));
    inner = inner_open();
    EXPECT_EQ(drv::cell_text(inner, "t_rows", 1, 0), "5");
    EXPECT_EQ(drv::edit_cell(inner, "t_rows", 1, 0, "8"), 1);
    ASSERT_TRUE(drv::press_button(inner, "b_ok"));
    ASSERT_TRUE(drv::press_button(outer, "b_cancel"));
    EXPECT_EQ(drv::dialog("slots Table"), nullptr);
    EXPECT_EQ(slots_of(t.assignments), "3,5");

    /* Rows made again in the outer table: the inner one goes first (the
    ** sanitizer run holds this), and so does it with the outer table. */
    ASSERT_TRUE(drv::click_cell(d, "attrs", 2, 2));
    EXPECT_EQ(drv::choose_cell_menu(d, "attrs", "Edit..."), 0);
    outer = drv::dialog("queues Table");
    ASSERT_NE(inner_open(), nullptr);
    ASSERT_TRUE(drv::set_field(outer, "f_count", "0"));
    ASSERT_TRUE(drv::press_button(outer, "b_count"));
    EXPECT_EQ(drv::dialog("slots Table"), nullptr);
    ASSERT_TRUE(drv::set_field(outer, "f_count", "1"));
    ASSERT_TRUE(drv::press_button(outer, "b_count"));
    ASSERT_NE(inner_open(), nullptr);
    eds_intf_rows_refill(&t);
    EXPECT_EQ(drv::dialog("queues Table"), nullptr);
    EXPECT_EQ(drv::dialog("slots Table"), nullptr);
}

namespace {

/* The tables with the property dialog's parts: the definitions the rows
** are made of, the interface descriptions and a registry. */
struct Props_Tables : Tables {
    KelT_Ll_Desc *made_of = Kel_Ll_Create();
    KelT_Ll_Desc *descs = Kel_Ll_Create();
    ObjT_AD_Dbox_Registry registry;
    void open_with_props() {
        open(EDSC_INTF_MODEL, {}, {"f", nullptr, nullptr});
        for (AttrT_Def *def : defs) {
            AttrT_Def *copy = obj_attr_def_create(0);
            obj_attr_def_transfer(def, copy, 0);
            Kel_Ll_Append_Tail(made_of, copy);
        }
        Obj_AD_Dbox_Registry_Init(&registry);
        t.attr_defs = made_of;
        t.intf_descs = &descs;
        t.registry = &registry;
        HuxT_Bbox r{0, 0, 100, 20};
        Hux_Dbox_Ctl_Add(d, Hux_Ctl_Button_Create("edit_props", &r, 0, "Edit Properties",
                                                  eds_intf_props_op));
    }
    void TearDown() override {
        Tables::TearDown(); /* the dialogs answer into descs: they go first */
        obj_attr_idlist_destroy(descs);
        obj_attrdlist_destroy(made_of);
    }
    HuxT_Dbox *props_of(int row) {
        if (!drv::click_cell(d, "attrs", row, 0) || !drv::press_button(d, "edit_props")) return nullptr;
        return drv::dialog(std::string("Attribute Properties: ") + (row ? "beta" : "alpha"));
    }
};

} // namespace

/* A property dialog on an attribute without a description is given a new
** one: Cancel, or the dialog closed by another one, takes it out again;
** OK keeps it with its default; a description there before stays. */
TEST_F(Props_Tables, CancelLeavesTheDescriptionsAsTheyWere) {
    open_with_props();
    HuxT_Dbox *p = props_of(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(drv::press_button(p, "b_cancel"));
    EXPECT_EQ(descs->count, 0);

    p = props_of(0);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(drv::set_field(p, "f_default", "6"));
    int before = changes;
    ASSERT_TRUE(drv::press_button(p, "b_ok"));
    ASSERT_EQ(descs->count, 1);
    auto *kept = static_cast<ObjT_Attr_Intf_Desc *>(descs->items[0]);
    EXPECT_STREQ(kept->default_text, "6");
    EXPECT_EQ(changes, before + 1);

    /* Beta's new description goes when alpha's dialog takes its place;
    ** alpha's own stays through a Cancel. */
    ASSERT_NE(props_of(1), nullptr);
    EXPECT_EQ(descs->count, 2);
    p = props_of(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(drv::dialog("Attribute Properties: beta"), nullptr);
    ASSERT_TRUE(drv::press_button(p, "b_cancel"));
    ASSERT_EQ(descs->count, 1);
    EXPECT_EQ(descs->items[0], kept);
    /* Still open when the tables go: its description goes with it. */
    ASSERT_NE(props_of(1), nullptr);
    eds_intf_tables_release(&t);
    EXPECT_EQ(descs->count, 1);
}

/* Rename/Merge makes the descriptions anew: a property dialog open on one
** of them goes when it opens, and one opened meanwhile goes at its OK. */
TEST_F(Props_Tables, RenameMergeClosesThePropertyDialog) {
    open_with_props();
    ASSERT_NE(props_of(0), nullptr);
    ASSERT_EQ(eds_intf_ids_open(&t, nullptr, 0, nullptr, nullptr), 1);
    EXPECT_EQ(drv::dialog("Attribute Properties: alpha"), nullptr);
    EXPECT_EQ(descs->count, 0);
    HuxT_Dbox *ids = drv::dialog("Rename/Merge Attributes");
    ASSERT_NE(ids, nullptr);
    ASSERT_NE(props_of(1), nullptr);
    ASSERT_EQ(drv::edit_cell(ids, "t_names", 0, 1, "first"), 1);
    ASSERT_TRUE(drv::press_button(ids, "b_ok"));
    EXPECT_EQ(drv::dialog("Attribute Properties: beta"), nullptr);
    ASSERT_NE(obj_attr_intf_desc_list_proname_search(descs, "first"), nullptr);
}

/* A status chosen gives the attribute its definition's default as a value
** not set on the object itself; the row's default keeps its bits. */
TEST_F(Tables, AChosenStatusTakesTheDefaultNotSetOnTheObject) {
    open(EDSC_INTF_MODEL, {}, {"f", nullptr, nullptr});
    defs[1]->props->value.flags |= ObjC_Value_Set;
    EXPECT_EQ(drv::cell_text(d, "attrs", 1, 2), "plain");
    ASSERT_TRUE(drv::click_cell(d, "attrs", 1, 1));
    ASSERT_EQ(drv::choose_cell_menu(d, "attrs", "hidden"), 1);
    ObjT_Attr_Assign *a = obj_attr_assignlist_find(t.assignments, "beta");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->status, ObjC_Assign_Hidden);
    EXPECT_STREQ(a->value.text, "plain");
    EXPECT_EQ(a->value.flags & ObjC_Value_Set, 0);
    EXPECT_NE(defs[1]->props->value.flags & ObjC_Value_Set, 0);
}
