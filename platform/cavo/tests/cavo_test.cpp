/*
** Tests of the object editing dialogs: attribute dialogs edited through the
** driver run the attribute handlers, frozen and advanced forms, the group,
** user attributes and external-tool actions, the text-list dialog, the
** object's destruction closing its dialogs, and the descriptions.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cavo.h"
#include "hux_driver.h"
#include "nme_testkit.h"

namespace {

namespace drv = hux::driver;

// Drives the dialogs through the drv helpers, as a user would, and checks the object, the dialog's
// table and the handler calls against each other. The CavoTest cases share one set of definitions,
// laid out by defs_fill and built once, and each case gets a fresh object made from them. The
// recording handlers append to g_calls, so a case that compares it must know what ran since the
// last clear. Interface_Dialogs, further down, is a second fixture with its own lists of
// definitions and descriptions.
std::vector<std::string> g_calls;

// Refuses exactly 13, so a case picks the outcome by the value it types. The call is recorded
// before the check, so a refused value still leaves "test rate" in g_calls.
int rec_test(ObjT_Object *, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    g_calls.push_back(std::string("test ") + attr->def->name);
    if (value->dval == 13.0) {
        obj_attr_error_string_set("Unlucky value.");
        return -1;
    }
    return 1;
}
void rec_pre(ObjT_Object *, ObjT_Attr *attr, const ObjT_Attr_Value *) {
    g_calls.push_back(std::string("pre ") + attr->def->name);
}
// A null value marks the run of an action and not a stored edit: Redo is recorded as "action
// Redo", an edit of rate as "post rate".
void rec_post(ObjT_Object *, ObjT_Attr *attr, const ObjT_Attr_Value *value) {
    g_calls.push_back(std::string(value ? "post " : "action ") + attr->def->name);
}
void ruv_handler(ObjT_Object *, ObjT_Attr *action) {
    g_calls.push_back(std::string("ruv ") + action->def->name);
}

AttrT_Static_Def sdef(const char *name, int type, double dflt, const char *text) {
    AttrT_Static_Def d;
    obj_attr_static_def_init(&d, name, type);
    d.test_hndl = obj_hndl_null_test;
    d.default_value = dflt;
    d.default_text = text;
    return d;
}

// Sizes g_defs and g_rt and is passed to the build, create and release calls, so a definition
// added in defs_fill has to raise it.
constexpr int kCount = 7;
// Nested by pointer: "channel" in g_defs refers to g_comp, whose "list" refers to g_row. File
// scope keeps those pointers valid for the whole run.
AttrT_Static_Def g_row[1], g_comp[2], g_defs[kCount];
AttrT_Def g_rt[kCount];

// The order of g_defs is the order of the dialog's rows. The cases compare row names and numbers
// with it, so moving a definition changes what they expect.
void defs_fill() {
    g_row[0] = sdef("data rate", AttrC_Double, 0, nullptr);
    // The default of 1 gives a new object one row, "channel [0].data rate"; the advanced dialog
    // case raises it to 2 to see "channel [1].data rate" appear.
    g_comp[0] = sdef("count", AttrC_Integer, 1, nullptr);
    g_comp[0].class_word = AttrC_Class_Count;
    g_comp[0].test_hndl = obj_hndl_ipos_test;
    g_comp[0].post_insert_hndl = obj_hndl_count_post_insert;
    g_comp[1] = sdef("list", AttrC_Row_List, AttrC_None_Dbl, nullptr);
    g_comp[1].comp_defs = g_row;
    g_comp[1].comp_count = 1;
    g_defs[0] = sdef("name", AttrC_String, AttrC_None_Dbl, "node");
    g_defs[1] = sdef("rate", AttrC_Double, 10, nullptr);
    // rate has all three recording handlers, which lets a case check the order test, pre, post.
    g_defs[1].test_hndl = rec_test;
    g_defs[1].pre_insert_hndl = rec_pre;
    g_defs[1].post_insert_hndl = rec_post;
    g_defs[2] = sdef("channel", AttrC_Compound, AttrC_None_Dbl, nullptr);
    g_defs[2].comp_defs = g_comp;
    g_defs[2].comp_count = 2;
    g_defs[2].post_insert_hndl = obj_comp_attr_post_insert;
    g_defs[3] = sdef("Extended Attrs.", AttrC_Extended, AttrC_None_Dbl, nullptr);
    g_defs[4] = sdef("Redo", AttrC_Action, AttrC_None_Dbl, nullptr);
    // Running an action calls its post-insert handler, with a null value.
    g_defs[4].post_insert_hndl = rec_post;
    g_defs[5] = sdef("text", AttrC_Text_List, AttrC_None_Dbl, nullptr);
    g_defs[6] = sdef("model", AttrC_String, AttrC_None_Dbl, "NONE");
}

struct Hook_Record {
    // Counted and not just flagged, so that a second run of the hook would show.
    int calls = 0;
    HuxT_Dbox *dbox = nullptr;
};
int hook(HuxT_Dbox *dbox, void *state) {
    auto *r = static_cast<Hook_Record *>(state);
    r->calls++;
    // The dialog is on its way out when this runs, so the pointer is kept for comparing and is not
    // followed.
    r->dbox = dbox;
    return 1;
}

// Appends the objects themselves, not copies. data is the address of the case's vector, which must
// stay in place as long as the group can be asked for.
void group_of(void *data, KelT_Ll_Desc *list) {
    for (ObjT_Object *o : *static_cast<std::vector<ObjT_Object *> *>(data))
        Kel_Ll_Append_Tail(list, o);
}

// Keeps the cases apart: SetUp clears the state that lives outside the fixture, namely the driver,
// g_calls, the error list and the registered external-tool actions, and then makes obj_. Objects
// made with make() are listed in made_, which TearDown walks to destroy them.
class CavoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        defs_fill();
        ASSERT_EQ(1, obj_attr_def_array_build(g_defs, g_rt, kCount, nullptr));
    }
    // Runs after the last TearDown, when the objects made from g_rt are gone and its definitions
    // can be released.
    static void TearDownTestSuite() { obj_attr_def_array_release(g_rt, kCount); }
    void SetUp() override {
        drv::reset();
        g_calls.clear();
        KelX_Error_Echo_Set(0);
        // One case expects exactly one error, so those left by an earlier case must go first.
        KelX_Errors_Clear();
        obj_ruv_actions_clear();
        obj_ = make();
    }
    void TearDown() override {
        // The driver is reset while the objects its dialogs show still exist; destroying an object
        // under open dialogs has a case of its own.
        drv::reset();
        for (ObjT_Object *o : made_) obj_object_destroy(o);
    }

    ObjT_Object *make() {
        ObjT_Object *o = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(1, obj_object_create(&owner_, g_rt, kCount, &o));
        made_.push_back(o);
        return o;
    }
    void destroy(ObjT_Object *o) {
        obj_object_destroy(o);
        // Taken out of the list, or TearDown would destroy the object a second time.
        made_.erase(std::remove(made_.begin(), made_.end(), o), made_.end());
    }
    static std::string text(ObjT_Object *o, const char *name) {
        // Starts empty, so there is a valid string to return even if the read stores nothing.
        char t[OBJC_TEXT_SIZE] = "";
        obj_attr_get(nullptr, o, name, t);
        return t;
    }
    static double dbl(ObjT_Object *o, const char *name) {
        // Returned when the read stores nothing; no case expects -1, so it cannot pass for a right
        // answer.
        double v = -1;
        obj_attr_get(nullptr, o, name, &v);
        return v;
    }
    /* The table's column 0, in row order. */
    static std::vector<std::string> rows(HuxT_Dbox *d) {
        std::vector<std::string> out;
        HuxT_Control *t = drv::control(d, "t_attrs");
        // A dialog without this control gives an empty list, as t is tested before its rows are
        // counted.
        for (int r = 0; t && r < Hux_Ctl_Table_Rows_Get(t); r++)
            out.push_back(drv::cell_text(d, "t_attrs", r, 0));
        return out;
    }
    // Looked up anew on each call, because rows move when a compound grows. An unknown name gives
    // -1, which is the table's title row, so shown() then returns "Value".
    static int row(HuxT_Dbox *d, const std::string &name) {
        auto all = rows(d);
        auto it = std::find(all.begin(), all.end(), name);
        return it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }
    // The cases expect 1 for a stored edit, 0 for a refused value and -1 where the cell takes no
    // text.
    static int edit(HuxT_Dbox *d, const std::string &name, const std::string &value) {
        return drv::edit_cell(d, "t_attrs", row(d, name), 1, value);
    }
    static std::string shown(HuxT_Dbox *d, const std::string &name) {
        return drv::cell_text(d, "t_attrs", row(d, name), 1);
    }
    // Compares the pointer with the driver's list and never follows it, so it may be asked about a
    // dialog already destroyed.
    static bool open(HuxT_Dbox *d) {
        auto all = drv::dialogs();
        return std::find(all.begin(), all.end(), d) != all.end();
    }

    // Only its address is used, as the owner argument when objects are created or copied.
    int owner_ = 0;
    // Also in made_, so TearDown destroys it with the rest.
    ObjT_Object *obj_ = nullptr;
    std::vector<ObjT_Object *> made_;
};

/* ---- Attribute dialog ---------------------------------------------------- */

TEST_F(CavoTest, EditsRunTheHandlersAndARefusalKeepsTheValue) {
    HuxT_Point at = {30, 40};
    HuxT_Dbox *d = Obj_Dbox_Attr_Open(obj_, &at, "(node) Attributes", nullptr, 8);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(d, drv::dialog("(node) Attributes"));
    HuxT_Bbox box;
    Hux_Dbox_Bounds_Get(d, &box);
    EXPECT_EQ(30, box.x1);
    EXPECT_EQ(40, box.y1);
    // Six names for seven definitions: "Extended Attrs." has no row of its own, and this object
    // has no user attributes to show in its place.
    EXPECT_EQ((std::vector<std::string>{"name", "rate", "channel", "Redo", "text", "model"}),
              rows(d));
    EXPECT_EQ("Value", drv::cell_text(d, "t_attrs", -1, 1));
    EXPECT_EQ("10", shown(d, "rate"));
    EXPECT_EQ("(compound)", shown(d, "channel"));

    EXPECT_EQ(1, edit(d, "rate", "42"));
    // Compared as a whole, so a wrong order, a missing call and a repeated one would each fail.
    EXPECT_EQ((std::vector<std::string>{"test rate", "pre rate", "post rate"}), g_calls);
    EXPECT_EQ(42.0, dbl(obj_, "rate"));
    EXPECT_EQ("42", shown(d, "rate"));
    ObjT_Attr *rate = nullptr;
    obj_attr_obtain_by_name(obj_, "rate", &rate);
    EXPECT_TRUE(rate->value.flags & ObjC_Value_Local);

    EXPECT_EQ(-1, drv::edit_cell(d, "t_attrs", row(d, "name"), 0, "x")); /* names are fixed */
    EXPECT_EQ(-1, edit(d, "channel", "2"));                              /* compound: row by row */

    // Cleared so that the list holds only what the refused edit ran: the test, and neither pre nor
    // post.
    g_calls.clear();
    EXPECT_EQ(0, edit(d, "rate", "13")); /* refused: nothing stored, reported */
    EXPECT_EQ(42.0, dbl(obj_, "rate"));
    EXPECT_EQ((std::vector<std::string>{"test rate"}), g_calls);
    // Counted before the "fast" edit below, so the one error is the refusal of 13.
    ASSERT_EQ(1, KelX_Error_Count());
    EXPECT_NE(std::string(KelX_Error_Text(0)).find("Unlucky value."), std::string::npos);
    EXPECT_EQ(0, edit(d, "rate", "fast")); /* not a number */
    EXPECT_TRUE(drv::press_button(d, "b_close"));
    EXPECT_FALSE(open(d));
}

TEST_F(CavoTest, AdvancedDialogEditsCompoundRowsAndFrozenOnesOnlyTheEditableNames) {
    HuxT_Dbox *d = Obj_Dbox_Attr_Open(obj_, nullptr, "adv", nullptr, 8 | OBJC_DBOX_ATTR_ADVANCED);
    EXPECT_EQ(8 | OBJC_DBOX_ATTR_ADVANCED, Obj_Dbox_Attr_Options_Get(d));
    EXPECT_EQ(0, Obj_Dbox_Attr_Frozen_Get(d));
    // name is row 0. The advanced form opens the compound out, so channel.count follows rate
    // directly, with no "channel" row between them.
    EXPECT_EQ(1, row(d, "rate"));
    EXPECT_EQ(2, row(d, "channel.count"));
    EXPECT_EQ(3, row(d, "channel [0].data rate"));
    EXPECT_EQ(1, edit(d, "channel.count", "2"));
    EXPECT_EQ(4, row(d, "channel [1].data rate")); /* the rows follow the count */
    EXPECT_EQ(1, edit(d, "channel [1].data rate", "9600"));
    EXPECT_EQ(9600.0, dbl(obj_, "channel [1].data rate"));

    KelT_Textlist *editable = Kel_Textlist_Create();
    Kel_Textlist_Append(editable, "rate");
    // Names the compound as a whole; its rows become editable through it without being listed one
    // by one.
    Kel_Textlist_Append(editable, "channel");
    ObjT_Object *other = make();
    HuxT_Dbox *f = Obj_Dbox_Attr_Open_Frozen(other, nullptr, "frozen", nullptr,
                                             OBJC_DBOX_ATTR_ADVANCED, editable);
    Kel_Textlist_Destroy(editable); /* the dialog keeps its own copy */
    EXPECT_EQ(1, Obj_Dbox_Attr_Frozen_Get(f));
    EXPECT_EQ(-1, edit(f, "name", "x"));
    EXPECT_EQ("node", text(other, "name"));
    EXPECT_EQ(1, edit(f, "rate", "5"));
    EXPECT_EQ(1, edit(f, "channel [0].data rate", "7")); /* a row of an editable compound */
    EXPECT_EQ(7.0, dbl(other, "channel [0].data rate"));
    g_calls.clear();
    // The click itself succeeds even though the action does not run, so the empty g_calls is the
    // real check.
    EXPECT_TRUE(drv::click_cell(f, "t_attrs", row(f, "Redo"), 1)); /* frozen action: not run */
    EXPECT_TRUE(g_calls.empty());

    /* A frozen dialog with no editable list freezes everything. */
    HuxT_Dbox *all = Obj_Dbox_Attr_Open_Frozen(make(), nullptr, "all", nullptr, 8, nullptr);
    EXPECT_EQ(-1, edit(all, "rate", "5"));
}

TEST_F(CavoTest, TheGroupTakesAnEditOnlyWhileItsCheckBoxIsOn) {
    ObjT_Object *a = make(), *b = make();
    // obj_ is in its own group and must still be handled once: three objects with test, pre and
    // post each give the 9 calls expected below, not 12.
    std::vector<ObjT_Object *> group = {obj_, a, b};
    HuxT_Dbox *d = Obj_Dbox_Attr_Open(obj_, nullptr, "g", nullptr, 8);
    EXPECT_FALSE(drv::set_check(d, "c_group", true)); /* no group yet: disabled */
    Obj_Dbox_Attr_Group_Data_Register(d, group_of, &group);
    // The check box is still off, so registering a group must not by itself spread an edit to a.
    EXPECT_EQ(1, edit(d, "name", "first"));
    EXPECT_EQ("node", text(a, "name"));
    ASSERT_TRUE(drv::set_check(d, "c_group", true));
    g_calls.clear();
    EXPECT_EQ(1, edit(d, "rate", "20"));
    EXPECT_EQ(20.0, dbl(a, "rate"));
    EXPECT_EQ(20.0, dbl(b, "rate"));
    /* Each object's handlers ran once. */
    EXPECT_EQ(9u, g_calls.size());
    EXPECT_EQ(0, edit(d, "rate", "13"));
    EXPECT_EQ(20.0, dbl(a, "rate")); /* a refusal goes to nobody */
}

TEST_F(CavoTest, UserAttributesActionsAndExternalToolActionsAreListed) {
    ObjT_Attr *user = nullptr;
    ASSERT_EQ(1, obj_ext_attr_add(obj_, "my.note", AttrC_String, &user));
    ASSERT_EQ(1, obj_ruv_action_register("fixed", "Show In Browser"));
    ASSERT_EQ(1, obj_ruv_action_register("fixed", "Show In Browser")); /* kept once */
    ASSERT_EQ(1, obj_ruv_action_register("fixed", "name"));            /* the object's own */
    // For another type, so it must not count for obj_. Of the three registered for "fixed", one is
    // a repeat and one clashes with the attribute "name", which leaves 1.
    ASSERT_EQ(1, obj_ruv_action_register("duplex_link", "Trace"));
    EXPECT_EQ(1, obj_ruv_actions_add(obj_, "fixed", ruv_handler));
    EXPECT_EQ(1, obj_ruv_actions_add(obj_, "fixed", ruv_handler)); /* no second copy */
    EXPECT_EQ(1, obj_ruv_action_count(obj_));
    ObjT_Attr *ruv = nullptr;
    // The action is listed in the dialog but is no attribute, so the lookup by name has to fail.
    EXPECT_EQ(-1, obj_attr_obtain_by_name(obj_, "Show In Browser", &ruv));

    HuxT_Dbox *d = Obj_Dbox_Attr_Open(obj_, nullptr, "u", nullptr, 8);
    // The user attribute stands where "Extended Attrs." is defined, after channel, and the
    // external-tool action comes last.
    EXPECT_EQ((std::vector<std::string>{"name", "rate", "channel", "my.note", "Redo", "text",
                                        "model", "Show In Browser"}),
              rows(d));
    EXPECT_EQ("promoted", shown(d, "my.note"));
    EXPECT_EQ(1, edit(d, "my.note", "hello"));
    EXPECT_EQ("hello", text(obj_, "my.note"));
    EXPECT_EQ("(action)", shown(d, "Redo"));
    // Returns -1 and yet runs the action: the "action Redo" entry checked below comes from this
    // call.
    EXPECT_EQ(-1, edit(d, "Redo", "x")); /* the click runs it; no text edit */
    EXPECT_TRUE(drv::click_cell(d, "t_attrs", row(d, "Show In Browser"), 1));
    EXPECT_EQ((std::vector<std::string>{"action Redo", "ruv Show In Browser"}), g_calls);

    /* A copy carries no external-tool actions. */
    ObjT_Object *copy = nullptr;
    ASSERT_EQ(1, obj_object_copy(obj_, &copy, &owner_));
    // This object was not made by make(), so it is listed by hand for TearDown to destroy.
    made_.push_back(copy);
    EXPECT_EQ(0, obj_ruv_action_count(copy));
    // An action taken from obj_ must be refused on an object that does not carry it.
    EXPECT_EQ(-1, obj_ruv_action_run(copy, obj_ruv_action_nth(obj_, 0)));
}

TEST_F(CavoTest, ExternalToolActionGoesToTheToolkitWithTheObjectDescription) {
    EXPECT_EQ(1, obj_hndl_ruv_action(obj_, Hux_Point_Pack(12, 34), "Show In Browser", "fixed",
                                     "campus.node_0"));
    auto log = drv::log();
    ASSERT_FALSE(log.empty());
    // The packed point comes back as "12,34"; the two numbers differ, so swapped halves would
    // show.
    EXPECT_EQ("action: Show In Browser at 12,34 | name: campus.node_0 | type: fixed", log.back());
    EXPECT_EQ(-1, obj_hndl_ruv_action(nullptr, 0, "x", "fixed", "n"));
}

TEST_F(CavoTest, ARegistryKeepsOneDialogPerObjectAndClosesThemAll) {
    ObjT_AD_Dbox_Registry reg;
    Obj_AD_Dbox_Registry_Init(&reg);
    HuxT_Dbox *first = Obj_Dbox_Attr_Open(obj_, nullptr, "one", &reg, 8);
    HuxT_Dbox *again = Obj_Dbox_Attr_Open(obj_, nullptr, "one again", &reg, 8);
    (void)first;
    EXPECT_EQ(nullptr, drv::dialog("one")); /* the first one closed */
    EXPECT_EQ(again, drv::dialog("one again"));
    HuxT_Dbox *other = Obj_Dbox_Attr_Open(make(), nullptr, "two", &reg, 8);
    // Opened without a registry, so it is not counted and must survive the registry's close.
    HuxT_Dbox *outside = Obj_Dbox_Attr_Open(obj_, nullptr, "free", nullptr, 8);
    // Three dialogs were opened with the registry, but the second replaced the first, which leaves
    // 2, in opening order.
    ASSERT_EQ(2, Obj_AD_Dbox_Registry_Count(&reg));
    EXPECT_EQ(again, Obj_AD_Dbox_Registry_Nth(&reg, 0));
    EXPECT_EQ(other, Obj_AD_Dbox_Registry_Nth(&reg, 1));
    Obj_AD_Dbox_Registry_Close(&reg);
    EXPECT_EQ(0, Obj_AD_Dbox_Registry_Count(&reg));
    EXPECT_TRUE(open(outside));
    EXPECT_EQ(nullptr, Obj_Dbox_Attr_Open(nullptr, nullptr, "none", &reg, 8));
}

TEST_F(CavoTest, DestroyingTheObjectClosesItsDialogsWithoutTheirHooks) {
    ObjT_Object *o = make();
    ObjT_Attr *text_attr = nullptr;
    ASSERT_EQ(1, obj_attr_obtain_by_name(o, "text", &text_attr));
    HuxT_Dbox *a = Obj_Dbox_Attr_Open(o, nullptr, "a", nullptr, 8);
    HuxT_Dbox *b = Obj_Dbox_Attr_Open(o, nullptr, "b", nullptr, 8);
    HuxT_Dbox *t = Obj_Dbox_Textlist_Open(0, o, text_attr, nullptr, 0);
    HuxT_Dbox *kept = Obj_Dbox_Attr_Open(obj_, nullptr, "kept", nullptr, 8);
    Hook_Record rec;
    Obj_Dbox_Textlist_Destroy_Hook_Set(t, hook, &rec);
    drv::press_button(a, "b_close"); /* one closed before: the others stay watched */
    destroy(o);
    EXPECT_FALSE(open(b));
    EXPECT_FALSE(open(t));
    EXPECT_EQ(0, rec.calls);
    // This dialog shows another object, so it must stay open and still take an edit.
    EXPECT_TRUE(open(kept));
    EXPECT_EQ(1, edit(kept, "rate", "3"));
}

/* ---- Text-list dialog ---------------------------------------------------- */

TEST_F(CavoTest, TextListDialogStoresItsLinesOnOkAndRunsTheHookOnceHoweverItCloses) {
    ObjT_Attr *attr = nullptr;
    ASSERT_EQ(1, obj_attr_obtain_by_name(obj_, "text", &attr));
    HuxT_Point at = {100, 60};
    HuxT_Dbox *d = Obj_Dbox_Textlist_Open(0, obj_, attr, &at, 0);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(d, drv::dialog("Text"));
    Hook_Record rec;
    Obj_Dbox_Textlist_Destroy_Hook_Set(d, hook, &rec);
    // The line break splits the text into two lines, which are read back as a list of 2 after OK.
    ASSERT_TRUE(drv::set_field(d, "lines", "first line\nsecond line"));
    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    EXPECT_FALSE(open(d));
    EXPECT_EQ(1, rec.calls);
    EXPECT_EQ(d, rec.dbox);
    KelT_Textlist *lines = nullptr;
    ASSERT_EQ(1, obj_attr_get(nullptr, obj_, "text", &lines));
    ASSERT_EQ(2, Kel_Textlist_Count(lines));
    EXPECT_STREQ("second line", Kel_Textlist_Line_Get(lines, 1));

    /* The dialog opens on the current lines; Cancel stores nothing. */
    d = Obj_Dbox_Textlist_Open(0, obj_, attr, nullptr, 0);
    EXPECT_NE(drv::describe(d).find("first line"), std::string::npos);
    Hook_Record rec2;
    Obj_Dbox_Textlist_Destroy_Hook_Set(d, hook, &rec2);
    drv::set_field(d, "lines", "dropped");
    drv::press_button(d, "b_cancel");
    // The hook belongs to the dialog's going and not to OK, so Cancel runs it too.
    EXPECT_EQ(1, rec2.calls);
    ASSERT_EQ(1, obj_attr_get(nullptr, obj_, "text", &lines));
    // Still the two lines stored by OK; "dropped" would have left 1.
    EXPECT_EQ(2, Kel_Textlist_Count(lines));

    ObjT_Attr *rate = nullptr;
    obj_attr_obtain_by_name(obj_, "rate", &rate);
    // rate is a double, and the dialog opens only on an AttrC_Text_List attribute.
    EXPECT_EQ(nullptr, Obj_Dbox_Textlist_Open(0, obj_, rate, nullptr, 0));
}

/* ---- Descriptions -------------------------------------------------------- */

TEST_F(CavoTest, DescriptionsShowPresentedValuesOfTheNamedAttributes) {
    obj_attr_set_str(obj_, "name", 0, "node_0");
    KelT_Textlist *names = Kel_Textlist_Create();
    // "absent" is no attribute and must be skipped without a gap, so four names give three lines,
    // in the order asked for.
    for (const char *n : {"name", "absent", "rate", "Redo"}) Kel_Textlist_Append(names, n);
    KelT_Textlist *lines = Kel_Textlist_Create();
    Obj_Object_Tooltip_Description_Create(obj_, names, lines);
    std::vector<std::string> got = tk::lines(lines);
    // Redo appears because it was asked for by name; the full description checked further down
    // leaves it out.
    EXPECT_EQ((std::vector<std::string>{"name: node_0", "rate: 10", "Redo: (action)"}), got);

    // Empties the list for the next description; the list itself lives until Kel_Textlist_Destroy.
    Kel_Textlist_Lines_Dealloc(lines);
    Obj_Object_Description_Create(obj_, "top.node_0", "fixed", lines);
    got = tk::lines(lines);
    // Fatal, so that got[0] to got[3] are not read past the end when lines are missing.
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ("name: top.node_0", got[0]);
    EXPECT_EQ("type: fixed", got[1]);
    // The second "name" line is the object's own attribute; got[0] is the path passed in.
    EXPECT_EQ("name: node_0", got[2]);
    EXPECT_EQ("rate: 10", got[3]);
    EXPECT_EQ(got.end(), std::find(got.begin(), got.end(), "Redo: (action)"));
    Kel_Textlist_Destroy(names);
    Kel_Textlist_Destroy(lines);
}

TEST_F(CavoTest, AReportListsEachObjectAndIsShownWhenClosed) {
    obj_attr_set_str(obj_, "name", 0, "node_0");
    ObjT_Attr *user = nullptr;
    ASSERT_EQ(1, obj_ext_attr_add(obj_, "cost", AttrC_Double, &user));
    ASSERT_EQ(1, obj_attr_set_dbl(obj_, "cost", 0, 2.5));
    ASSERT_EQ(1, obj_rep_open("ndrep", "Node Model Report: ", "m1", "", "Second header"));
    EXPECT_EQ(-1, obj_rep_open("ndrep", "Node Model Report: ", "m2", "", "")); /* one at a time */
    // Printed twice, first plain and then verbose, so a count of 2 below means listed in both and
    // 1 means verbose only.
    obj_rep_object_print(obj_, "processor", "node_0", 0);
    obj_rep_blank_lines_print(1);
    obj_rep_object_print(obj_, "processor", "node_0", 1);
    HuxT_Dbox *pad = obj_rep_close();
    EXPECT_STREQ("ndrep", obj_rep_last_name());
    std::vector<std::string> got;
    for (int i = 0; i < obj_rep_last_line_count(); i++) got.push_back(obj_rep_last_line(i));
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ("Second header", got[0]); /* the empty first header is left out */
    EXPECT_EQ("processor: node_0", got[1]);
    auto count = [&](const std::string &line) { return std::count(got.begin(), got.end(), line); };
    EXPECT_EQ(2, count("  name: node_0"));
    EXPECT_EQ(2, count("  rate: 10"));
    EXPECT_EQ(2, count("  cost: 2.5")); /* dynamic attributes follow the built-in ones */
    EXPECT_EQ(1, count("  Redo: (action)")); /* actions only when verbose */
    EXPECT_EQ(2, count("processor: node_0"));
    EXPECT_EQ(1, count(""));
    ASSERT_NE(nullptr, pad);
    EXPECT_EQ(pad, drv::dialog("Node Model Report: m1"));
    KelT_Textlist *shown = Kel_Textlist_Create();
    Hux_Pad_Dbox_Contents_Transfer(pad, shown);
    // obj_rep_close has already destroyed the list it filled, so this also shows that the pad
    // holds lines of its own.
    EXPECT_EQ(got, tk::lines(shown));
    Kel_Textlist_Destroy(shown);
    EXPECT_EQ(nullptr, obj_rep_close()); /* none open */
    obj_rep_object_print(obj_, "processor", "after close", 1); /* no report open: nothing */
    // The kept report must not grow from a print made after the close.
    EXPECT_EQ(static_cast<int>(got.size()), obj_rep_last_line_count());
}

} // namespace

/* ========================================================================
** The dialogs of model interfaces
*/
namespace {

// Gives each case two integer definitions and one string, so a merge can be tried within one type
// and across two, and a list of descriptions that starts empty. The callbacks append to answers,
// which shows both which one ran and how often.
struct Interface_Dialogs : ::testing::Test {
    KelT_Ll_Desc *defs = Kel_Ll_Create();
    KelT_Ll_Desc *descs = Kel_Ll_Create();
    std::vector<std::string> answers;
    void SetUp() override {
        drv::reset();
        Kel_Ll_Append_Tail(defs, obj_attr_def_named_create("rate", AttrC_Integer));
        Kel_Ll_Append_Tail(defs, obj_attr_def_named_create("speed", AttrC_Integer));
        Kel_Ll_Append_Tail(defs, obj_attr_def_named_create("label", AttrC_String));
    }
    void TearDown() override {
        // Reset before the lists are destroyed, because the dialogs were opened on these very
        // lists.
        drv::reset();
        obj_attrdlist_destroy(defs);
        obj_attr_idlist_destroy(descs);
    }
    // Static, to serve as a plain function pointer; client is the fixture that was passed at the
    // open.
    static void answered(void *client, KelT_Ll_Desc *) {
        static_cast<Interface_Dialogs *>(client)->answers.push_back("ids");
    }
    static void props_answered(void *client, ObjT_Attr_Intf_Desc *d) {
        static_cast<Interface_Dialogs *>(client)->answers.push_back(std::string("props ") + d->attr_name);
    }
    // The names are destroyed as soon as the dialog is open, so the dialog must not go on using
    // that list. Only OK has an answer procedure; the one for Cancel is null.
    HuxT_Dbox *ids(const std::vector<const char *> &in_use) {
        KelT_Textlist *names = Kel_Textlist_Create();
        for (const char *n : in_use) Kel_Textlist_Append(names, n);
        HuxT_Dbox *d = obj_attr_intf_desc_dbox_open(defs, descs, names, answered, nullptr, this,
                                                    "Rename/Merge Attributes", 4);
        Kel_Textlist_Destroy(names);
        return d;
    }
};

} // namespace

TEST_F(Interface_Dialogs, RenameMergeRefusesNamesInUseAndMergesOfTwoTypes) {
    HuxT_Dbox *d = ids({"x position", "rate"});
    ASSERT_NE(d, nullptr);
    // The steps build on each other and must keep their order: rate cannot become "flow" while
    // label holds that name, and can once label has its own name back.
    struct Case {
        int row;
        const char *name;
        int result;
        const char *message; /* null: none */
    } cases[] = {
        {0, "", 0, nullptr},
        {0, "x position", 0, "The name (x position) is already in use."},
        {2, "flow", 1, nullptr},
        {0, "flow", 0, "Attributes (rate) and (label) are not of one type."},
        {2, "label", 1, nullptr}, /* back to its own name */
        {0, "flow", 1, nullptr},
        {1, "flow", 1, nullptr}, /* speed merged with rate */
        {1, "rate", 1, nullptr}, /* an attribute's own name is no name in use */
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up in the driver, so each step is measured against the count before it.
        size_t shown = drv::messages().size();
        EXPECT_EQ(drv::edit_cell(d, "t_names", c.row, 1, c.name), c.result);
        // A refused edit is ended by hand, so that the next step starts with no edit under way.
        if (c.result == 0) Hux_Ctl_Table_Cell_Edit_Quit(drv::control(d, "t_names"));
        if (c.message) {
            // Fatal, since back() on an empty list is undefined.
            ASSERT_EQ(drv::messages().size(), shown + 1);
            EXPECT_EQ(drv::messages().back().front(), c.message);
        } else {
            EXPECT_EQ(drv::messages().size(), shown);
        }
    }
    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    EXPECT_EQ(answers, std::vector<std::string>{"ids"});
    /* rate is "flow"; speed is "rate": two renames, label none. */
    ASSERT_EQ(descs->count, 2);
    auto *flow = static_cast<ObjT_Attr_Intf_Desc *>(descs->items[0]);
    EXPECT_STREQ(flow->attr_name, "flow");
    EXPECT_TRUE(obj_attr_intf_desc_covers(flow, "rate"));
    // speed was merged into "flow" and then renamed to "rate", so only rate is left under it.
    EXPECT_FALSE(obj_attr_intf_desc_covers(flow, "speed"));
}

TEST_F(Interface_Dialogs, ARenameKeepsTheDescriptionsPropertiesAndCancelChangesNothing) {
    // An earlier answer: rate is already renamed to "flow", with 3 as its default.
    ObjT_Attr_Intf_Desc *old = obj_attr_intf_desc_create("flow", ObjC_Intf_Set, "3");
    old->names = Kel_Textlist_Create();
    Kel_Textlist_Append(old->names, "rate");
    // From here on it is destroyed with descs in TearDown, so the case does not free it.
    Kel_Ll_Append_Tail(descs, old);
    HuxT_Dbox *d = ids({});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(drv::cell_text(d, "t_names", 0, 1), "flow");
    EXPECT_EQ(drv::edit_cell(d, "t_names", 1, 1, "flow"), 1);
    ASSERT_TRUE(drv::press_button(d, "b_cancel"));
    EXPECT_TRUE(answers.empty()); /* no cancel procedure given */
    ASSERT_EQ(descs->count, 1);
    // Compares pointers: Cancel must leave this very description in place, not an equal copy.
    EXPECT_EQ(descs->items[0], old);
    d = ids({});
    EXPECT_EQ(drv::edit_cell(d, "t_names", 1, 1, "flow"), 1);
    ASSERT_TRUE(drv::press_button(d, "b_ok"));
    ASSERT_EQ(descs->count, 1);
    // Read from the list again, because OK may have put a new description in place of old.
    auto *merged = static_cast<ObjT_Attr_Intf_Desc *>(descs->items[0]);
    EXPECT_STREQ(merged->default_text, "3");
    // rate from the earlier description and speed from the merge make 2.
    EXPECT_EQ(Kel_Textlist_Count(merged->names), 2);
}

/* A property dialog closed with its registry answers as cancelled, once. */
TEST_F(Interface_Dialogs, APropertyDialogClosedWithItsRegistryAnswersCancelled) {
    ObjT_AD_Dbox_Registry registry;
    Obj_AD_Dbox_Registry_Init(&registry);
    ObjT_Attr_Intf_Desc *d = obj_attr_intf_create_from_attr(static_cast<AttrT_Def *>(defs->items[0]));
    Kel_Ll_Append_Tail(descs, d);
    // Borrows a definition that belongs to defs, so it ends with Kel_Ll_Destroy and not with
    // obj_attrdlist_destroy, which TearDown uses on defs.
    KelT_Ll_Desc *props = Kel_Ll_Create();
    Kel_Ll_Append_Tail(props, defs->items[0]);
    // props_answered is given for both outcomes, so the single "props rate" below proves that just
    // one answer came.
    HuxT_Dbox *p = Obj_AD_Dbox_Mod_Open(&registry, static_cast<AttrT_Def *>(defs->items[0]), props, d,
                                        0, 0, 100, 100, props_answered, props_answered, this);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Obj_AD_Dbox_Registry_Count(&registry), 1);
    Obj_AD_Dbox_Registry_Close(&registry);
    EXPECT_EQ(answers, std::vector<std::string>{"props rate"});
    EXPECT_EQ(Obj_AD_Dbox_Registry_Count(&registry), 0);
    Kel_Ll_Destroy(props);
}
