/*
** Tests of the selection dialog: preselection, the index rules and what
** the callbacks receive.
*/
#include "dialogs_fixture.h"

using namespace dlgtest;

namespace {

const char *const kTable = "t_stat_pb";

// The starting values differ from what these tests expect of a callback, so an index still at -99
// shows that none ran. A count of -1 also stands for a callback without a statistic.
struct Seen {
    int calls = 0;
    std::string name; /* "(null)" when no statistic was chosen */
    int count = -1;
    int index = -99;
};

// The statistic is read only during the call and its name is copied, so the checks can run after
// the dialog has closed. "(null)" keeps "no statistic chosen" apart from a statistic whose name is
// empty.
void record(void *state, StatT_Desc *desc, int index) {
    auto *seen = static_cast<Seen *>(state);
    seen->calls++;
    seen->name = desc ? (desc->name ? desc->name : "") : "(null)";
    seen->count = desc ? desc->count : -1;
    seen->index = index;
}

// Each test opens the dialog on a list kept in caller, which stays alive while the dialog is open
// and is destroyed after the base teardown. Both callbacks are record, so ok and cancel are told
// apart by the button pressed and the values received.
class Sel : public Dialogs_Test {
protected:
    // Each call replaces caller without destroying the earlier list. A test that opens more than
    // once has to destroy the list between the calls.
    HuxT_Dbox *open(std::vector<StatT_Desc *> descs, StatT_Desc *current, int index,
                    int position = 0) {
        caller = mk_list(descs);
        return Stat_Dbox_Sel_Desc_Open(caller, record, record, current, index, &seen, position);
    }
    void TearDown() override {
        Dialogs_Test::TearDown();
        Stat_Desc_List_Destroy(caller);
    }
    // The control delivers its content as text, so the tests compare "2" and not the number 2.
    std::string field(HuxT_Dbox *d) {
        return static_cast<const char *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "f_index")));
    }
    bool enabled(HuxT_Dbox *d, const char *ctl) {
        return Hux_Ctl_Is_Enabled(Hux_Dbox_Ctl_Get(d, ctl));
    }
    KelT_Ll_Desc *caller = nullptr;
    Seen seen;
};

} // namespace

// With a count of 4 the highest index accepted is 3: 4 is refused and the dialog stays open, then
// 3 goes through and closes it. cur is a separate object with the same name and group as the
// second list entry, so the preselection cannot rest on the address.
TEST_F(Sel, IndexMustBeLessThanCount) {
    StatT_Desc *cur = mk_stat("q", "g", 4);
    HuxT_Dbox *d = open({mk_stat("a"), mk_stat("q", "g", 4)}, cur, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(field(d), "2");
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(d, "l_div")), std::string("(< 4)"));
    ASSERT_TRUE(drv::set_field(d, "f_index", "4"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(last_message(), "Index must be less than count.");
    EXPECT_EQ(seen.calls, 0);
    EXPECT_TRUE(is_open(d));
    ASSERT_TRUE(drv::set_field(d, "f_index", "3"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.name, "q");
    EXPECT_EQ(seen.index, 3);
    EXPECT_FALSE(is_open(d));
    Stat_Desc_Destroy(cur);
}

// Without a current statistic the first row is selected. Its count is 0, so the index 5 passed in
// is not shown. The packed position becomes the left and top of the dialog.
TEST_F(Sel, CurrentNullPreselectsTheFirst) {
    HuxT_Dbox *d = open({mk_stat("a", nullptr, 0, {"first desc"}), mk_stat("b", "g", 3)}, nullptr,
                        5, Hux_Point_Pack(300, 200));
    ASSERT_NE(d, nullptr);
    HuxT_Bbox b;
    Hux_Dbox_Bounds_Get(d, &b);
    EXPECT_EQ(b.x1, 300);
    EXPECT_EQ(b.y1, 200);
    EXPECT_EQ(Hux_Ctl_Table_Rows_Get(Hux_Dbox_Ctl_Get(d, kTable)), 2);
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 0), "a");
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 1), "n/a");
    // In this table a group is joined to the name with a period, "g.b", where the promotion pop-up
    // uses a colon.
    EXPECT_EQ(drv::cell_text(d, kTable, 1, 0), "g.b");
    EXPECT_EQ(drv::cell_text(d, kTable, 1, 1), "3");
    EXPECT_EQ(drv::cell_text(d, kTable, -1, 0), "Name");
    // The table has two columns, 0 and 1, so column 2 reads "Error"; row -1 is the heading.
    EXPECT_EQ(drv::cell_text(d, kTable, 0, 2), "Error");
    auto *area = static_cast<KelT_Textlist *>(Hux_Ctl_Data_Get(Hux_Dbox_Ctl_Get(d, "e_desc")));
    EXPECT_STREQ(Kel_Textlist_Line_Get(area, 0), "first desc");
    /* A Single statistic: no index, its controls disabled. */
    EXPECT_EQ(field(d), "0");
    EXPECT_FALSE(enabled(d, "f_index"));
    EXPECT_FALSE(enabled(d, "l_index"));
    EXPECT_FALSE(enabled(d, "l_div"));

    /* Clicking the Dimensioned row selects it and enables the index. */
    EXPECT_EQ(drv::type_cell(d, kTable, 1, 0, "rename"), -1);
    EXPECT_TRUE(enabled(d, "f_index"));
    EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(d, "l_div")), std::string("(< 3)"));
    ASSERT_TRUE(drv::set_field(d, "f_index", "two"));
    // Cancel also reports the selected statistic, and unreadable index text does not hold it back.
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.name, "b");
    EXPECT_EQ(seen.count, 3);
    EXPECT_EQ(seen.index, 0); /* no integer: 0 */
}

// Both list entries are named s, so the group has to decide, and the counts show which one was
// picked. A current statistic without a group skips the first entry, in group g, and finds the
// second, with count 0. Group h matches neither, and unlike a null current this selects nothing,
// so ok reports a null statistic.
TEST_F(Sel, GroupsMatchOnlyLikeGroups) {
    StatT_Desc *no_group = mk_stat("s");
    StatT_Desc *other = mk_stat("s", "h");
    struct Case {
        StatT_Desc *current;
        std::string want;
    } cases[] = {{no_group, "s/0"}, {other, "(null)"}};
    for (auto &c : cases) {
        // The record and the list are local to each round, so neither a call count nor a list
        // carries over, and the fixture's caller is not used.
        Seen s;
        KelT_Ll_Desc *list = mk_list({mk_stat("s", "g", 2), mk_stat("s", nullptr, 0)});
        HuxT_Dbox *d = Stat_Dbox_Sel_Desc_Open(list, record, record, c.current, 0, &s, 0);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(drv::press_button(d, "ok"));
        EXPECT_EQ(s.name + (s.count >= 0 ? "/" + std::to_string(s.count) : ""), c.want);
        Stat_Desc_List_Destroy(list);
    }
    Stat_Desc_Destroy(no_group);
    Stat_Desc_Destroy(other);
}

// An index of -1 leaves the field at "0" although the statistic has a count of 4. The typed -2 is
// then accepted, because ok checks only the upper bound and -2 is less than 4.
TEST_F(Sel, NegativeIndexLeavesTheFieldAndPassesThrough) {
    StatT_Desc *cur = mk_stat("d", nullptr, 4);
    HuxT_Dbox *d = open({mk_stat("d", nullptr, 4)}, cur, -1);
    EXPECT_EQ(field(d), "0");
    ASSERT_TRUE(drv::set_field(d, "f_index", "-2"));
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(seen.index, -2);
    Stat_Desc_Destroy(cur);
}

// The empty list still belongs to caller and goes in TearDown; only the dialog is missing, and no
// callback is made.
TEST_F(Sel, EmptyOrMissingListOpensNothing) {
    EXPECT_EQ(open({}, nullptr, 0), nullptr);
    EXPECT_EQ(Stat_Dbox_Sel_Desc_Open(nullptr, record, record, nullptr, 0, &seen, 0), nullptr);
    EXPECT_EQ(seen.calls, 0);
}

/* The index field is filled in with the caller's index, and enabled with
** its bound, for every statistic that has a count, one included; a
** statistic without a count leaves it as a negative index does. */
TEST_F(Sel, IndexIsFilledInFromACountOfOne) {
    // The text the field shows for a negative index is taken from a real dialog, so the case
    // without a count is compared with actual behaviour and not with a fixed string.
    std::string untouched;
    {
        StatT_Desc *cur = mk_stat("q", "g", 3);
        HuxT_Dbox *d = open({mk_stat("q", "g", 3)}, cur, -1);
        ASSERT_NE(d, nullptr);
        untouched = field(d);
        ASSERT_TRUE(drv::press_button(d, "cancel"));
        // The list is destroyed here because the next open() overwrites caller. Clearing the
        // pointer keeps TearDown from destroying the same list again.
        Stat_Desc_List_Destroy(caller);
        caller = nullptr;
        Stat_Desc_Destroy(cur);
    }
    // In the case {1, 3} the index lies beyond the count and is still shown as 3, since filling in
    // the field does not check the bound. In {0, 7} there is no count, so the 7 is ignored.
    const struct {
        int count, index;
        std::string want;
    } cases[] = {{1, 0, "0"}, {1, 3, "3"}, {2, 1, "1"}, {5, 4, "4"}, {0, 7, untouched}};
    for (const auto &c : cases) {
        StatT_Desc *cur = mk_stat("q", "g", c.count);
        HuxT_Dbox *d = open({mk_stat("a"), mk_stat("q", "g", c.count)}, cur, c.index);
        ASSERT_NE(d, nullptr) << c.count;
        EXPECT_EQ(field(d), c.want) << "count " << c.count;
        EXPECT_EQ(enabled(d, "f_index"), c.count >= 1) << "count " << c.count;
        EXPECT_EQ(Hux_Ctl_Label_Get(Hux_Dbox_Ctl_Get(d, "l_div")),
                  c.count >= 1 ? "(< " + std::to_string(c.count) + ")" : std::string())
            << "count " << c.count;
        // Cancel closes every case, whereas ok would refuse the one with index 3 and count 1 and
        // leave its dialog open.
        ASSERT_TRUE(drv::press_button(d, "cancel"));
        Stat_Desc_List_Destroy(caller);
        caller = nullptr;
        Stat_Desc_Destroy(cur);
    }
}

namespace {

/* What an attribute query's asker received. */
struct Answers {
    // Zero calls means the query is still waiting, which the test must tell apart from a query
    // answered as cancelled.
    int calls = 0;
    bool cancelled = false;
};

// Reached through the query's completion pointer; client_data leads back to the test's record. The
// answer text is ignored, as only the cancelled flag matters here.
void answered(ObjT_Attr_Query_State *q, const char *, int cancelled) {
    auto *a = static_cast<Answers *>(q->client_data);
    a->calls++;
    a->cancelled = cancelled != 0;
}

// Holds the state pointer the dialog passes to its callback. It outlives a single test, so it is
// set to null before each use.
ObjT_Attr_Query_State *callback_state = nullptr;
void state_seen(void *state, StatT_Desc *, int) {
    callback_state = static_cast<ObjT_Attr_Query_State *>(state);
}

} // namespace

// An opened dialog is tied to the queried object and leaves the query unanswered until the user
// acts. If no dialog can be opened, the query is answered as cancelled at once, so that the asker
// is not left waiting.
TEST_F(Sel, QueryDialogIsTiedToTheObjectOrTheQueryIsAnsweredCancelled) {
    Answers answers;
    int token = 0; /* stands for the queried object; never read */
    ObjT_Attr_Query_State q{};
    q.object = reinterpret_cast<ObjT_Object *>(&token);
    q.completion = answered;
    q.client_data = &answers;
    caller = mk_list({mk_stat("a"), mk_stat("b")});
    callback_state = nullptr;
    HuxT_Dbox *d = Stat_Dbox_Sel_Query_Open(&q, caller, state_seen, state_seen, nullptr, 0,
                                            "Edit / Test");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(obj_hux_sensarea_object_get(d), q.object);
    EXPECT_EQ(answers.calls, 0); /* the dialog answers later */
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(callback_state, &q);
    // The object is the address of a local variable, so its tie to the dialog is removed before
    // that variable goes out of scope.
    obj_hux_sensarea_deregister(q.object, d);

    // An empty list is what makes the dialog fail to open. The query is reused, so the single call
    // counted afterwards comes from this attempt alone.
    KelT_Ll_Desc *none = Kel_Ll_Create();
    EXPECT_EQ(Stat_Dbox_Sel_Query_Open(&q, none, state_seen, state_seen, nullptr, 0, "Edit / Test"),
              nullptr);
    EXPECT_EQ(answers.calls, 1);
    EXPECT_TRUE(answers.cancelled);
    EXPECT_NE(tk::errors_text().find("The statistic selection dialog box could not be opened."),
              std::string::npos);
    Kel_Ll_Destroy(none);
}

// built carries both texts, so its case shows that the built properties win over the static
// record. A definition with neither, and a query without a definition, give null.
TEST(StatQuery, CurrentTextIsTheBuiltDefinitionsElseTheStaticRecords) {
    AttrT_Static_Def sdef{};
    sdef.default_text = "static";
    ObjT_Attr_Props props{};
    props.default_text = "built";
    AttrT_Def built{}, unbuilt{}, bare{};
    built.props = &props;
    built.sdef = &sdef;
    unbuilt.sdef = &sdef;
    struct {
        const AttrT_Def *def;
        const char *text;
    } cases[] = {{&built, "built"}, {&unbuilt, "static"}, {&bare, nullptr}, {nullptr, nullptr}};
    for (auto &c : cases) {
        ObjT_Attr_Query_State q{};
        q.attr_def = c.def;
        const char *got = Stat_Query_Current_Text(&q);
        // EXPECT_STREQ compares contents and treats two null pointers as equal, so the null cases
        // can share this check.
        EXPECT_STREQ(got, c.text);
    }
    EXPECT_EQ(Stat_Query_Current_Text(nullptr), nullptr);
}
