/*
** Tests of the node editor's statistic dialogs: the promotion dialog's
** answers on the model it was opened for, its capture modes edited with
** the probe editor's dialog, and the query of a statistic wire's source
** statistic (messages, preselection, the composed text).
*/
#include <dlfcn.h>

#include "nd_fixture.h"
#include "stat_dbox.h"

using namespace nd_fixture;

namespace {

// The caller owns the new descriptor and frees it with Stat_Desc_Destroy, or hands it to a list
// that Stat_Desc_List_Destroy frees. A null group makes a statistic that belongs to no group.
StatT_Desc *mk_stat(const char *name, const char *group, int count) {
    StatT_Desc *d = Stat_Desc_Create();
    Yar_Text_Set(&d->name, name);
    Yar_Text_Set(&d->group, group);
    d->count = count;
    return d;
}

// What the completion callback recorded. The starting -1 is neither 0 (a choice) nor 1
// (cancelled), so a check of either fails if the callback never ran.
struct Answer {
    int calls = 0;
    std::string text = "(none)";
    int cancelled = -1;
};

// Completion callback of the queries. It needs client_data to point at an Answer that is still
// alive when the dialog is answered. Null text is stored as "(none)", since a std::string cannot
// be assigned from a null pointer.
void answered(ObjT_Attr_Query_State *q, const char *text, int cancelled) {
    auto *a = static_cast<Answer *>(q->client_data);
    a->calls++;
    a->text = text ? text : "(none)";
    a->cancelled = cancelled;
}

// The query state, definition and properties are members, not locals of query(), because an open
// dialog completes the query only at a button press, long after query() has returned.
struct Stat : Node {
    Answer answer;
    ObjT_Attr_Query_State q{};
    AttrT_Def def{};
    ObjT_Attr_Props props{};

    void SetUp() override {
        Node::SetUp();
        obj_object_table_set(node_test_rows(), ND_TEST_ROWS_COUNT);
        // The statistics are registered by process model name, outside the fixture, so they are
        // cleared both before and after a test. Otherwise "proc_a" from one test could still be
        // found in the next.
        YarX_Process_Model_Stats_Clear();
    }
    void TearDown() override {
        YarX_Process_Model_Stats_Clear();
        Node::TearDown();
    }
    /* A query of the wire's "src stat" whose definition defaults to dflt. */
    ObjT_Attr_Query_State *query(NdT_Connection *wire, const char *dflt = nullptr) {
        // The single state is reused, so one query must be answered before the next call here
        // overwrites it.
        q = ObjT_Attr_Query_State{};
        // Only the pointer is kept: the default text must outlive the query, as the string
        // literals passed by the tests do.
        props.default_text = dflt;
        def.name = "src stat";
        def.props = &props;
        q.object = wire->attr_obj;
        q.attr_def = &def;
        q.completion = answered;
        q.client_data = &answer;
        return &q;
    }
    /* The processor's process model declares these statistics. */
    static void process_stats(NdT_Module *mod, std::vector<StatT_Desc *> stats) {
        // Must be the same name the statistics are registered under below, as it is the link
        // between the module and its statistics.
        obj_attr_set_str(mod->attr_obj, "process model", 0, "proc_a");
        KelT_Ll_Desc *list = Kel_Ll_Create();
        for (StatT_Desc *d : stats) Kel_Ll_Append_Tail(list, d);
        YarX_Process_Model_Stats_Set("proc_a", list);
        // Frees the list with its descriptors, so callers must not free what they passed in. The
        // queries that follow still find the statistics, so they cannot depend on this list.
        Stat_Desc_List_Destroy(list);
    }
};

} // namespace

// The index part depends on the count, not on the index: "radio" with count 0 and index 2 gives no
// " [2]", while a null group with count 4 drops only the "radio." prefix.
TEST_F(Stat, ComposedTextHasTheGroupAndIndexPartsThatApply) {
    struct Case {
        const char *group;
        int count;
        int index;
        const char *want;
    } cases[] = {{"radio", 4, 2, "radio.throughput [2]"},
                 {"radio", 0, 2, "radio.throughput"},
                 {nullptr, 4, 2, "throughput [2]"},
                 {"", 0, 0, "throughput"}};
    for (const Case &c : cases) {
        answer = Answer{};
        q = ObjT_Attr_Query_State{};
        q.completion = answered;
        q.client_data = &answer;
        StatT_Desc *d = mk_stat("throughput", c.group, c.count);
        // Calls the dialog's ok step directly, with no wire and no dialog. The state therefore
        // carries just the callback and its data.
        ndsp_hndl_stat_query_ok(&q, d, c.index);
        EXPECT_EQ(answer.text, c.want);
        EXPECT_EQ(answer.cancelled, 0);
        Stat_Desc_Destroy(d);
    }
    answer = Answer{};
    q = ObjT_Attr_Query_State{};
    q.completion = answered;
    q.client_data = &answer;
    ndsp_hndl_stat_query_ok(&q, nullptr, 0); /* nothing chosen */
    EXPECT_EQ(answer.cancelled, 1);
}

// The first tool makes the wire's source, which together with the submodule decides the message.
// Both processor cases differ in the submodule alone: "NONE" leads to the process model's
// statistics, "channel [0]" to the built-in ones.
TEST_F(Stat, SourcesWithoutStatisticsCancelWithTheirMessage) {
    struct Case {
        void (*tool)(void);
        const char *submodule;
        const char *want;
    } cases[] = {
        {nd_create_processor, "NONE", "This module's process model has no external statistics."},
        {nd_create_pttx, "NONE",
         "A submodule (channel) must be designated | before a statistic can be selected."},
        {nd_create_esys, "esys",
         "This esys module has no esys ports which can be | used as source statistics."},
        {nd_create_processor, "channel [0]", "This type of module has no built-in statistics."},
    };
    for (const Case &c : cases) {
        answer = Answer{};
        nd_model_clear_confirm();
        NdT_Connection *wire = joined(c.tool, nd_create_processor, nd_statwire_create);
        ASSERT_NE(wire, nullptr) << c.want;
        obj_attr_set_str(wire->attr_obj, "submodule", 0, c.submodule);
        // The answer travels through the completion callback alone. The query itself must leave
        // the wire's attribute as it was.
        std::string before = attr(wire->attr_obj, "src stat");
        // Null means no dialog was opened. The callback has then already run, once, before the
        // call returns.
        EXPECT_EQ(ndsp_hndl_stat_query(query(wire)), nullptr);
        EXPECT_EQ(last_message(), c.want);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.cancelled, 1);
        EXPECT_EQ(attr(wire->attr_obj, "src stat"), before);
    }
}

TEST_F(Stat, DefaultTextPreselectsAndTheChoiceComesBackAsText) {
    NdT_Connection *wire = joined(nd_create_processor, nd_create_processor, nd_statwire_create);
    ASSERT_NE(wire, nullptr);
    // The order matters: the grouped "throughput" stands before the one without a group, which
    // decides the match by name alone further down.
    process_stats(module_at(0), {mk_stat("load", nullptr, 0), mk_stat("throughput", "radio", 4),
                                 mk_stat("throughput", nullptr, 4)});
    auto *d = static_cast<HuxT_Dbox *>(ndsp_hndl_stat_query(query(wire, "radio.throughput [2]")));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(obj_hux_sensarea_object_get(d), wire->attr_obj);
    EXPECT_EQ(answer.calls, 0);
    // Nothing is selected by hand before ok, so the text that comes back shows which row and index
    // the default text preselected.
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.text, "radio.throughput [2]");

    answer = Answer{};
    d = static_cast<HuxT_Dbox *>(ndsp_hndl_stat_query(query(wire, "throughput [3]")));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(answer.text, "radio.throughput [3]"); /* by name alone: the first one */

    answer = Answer{};
    // A default that matches no statistic still opens the dialog, just without stopping the user
    // from cancelling it.
    d = static_cast<HuxT_Dbox *>(ndsp_hndl_stat_query(query(wire, "gone")));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.cancelled, 1);
}

TEST_F(Stat, PromotionAnswersActOnTheModelItWasOpenedFor) {
    // Kept in a variable because m() follows the installed window and gives the other model once
    // the second window is there.
    NdT_Model *first = m();
    place(nd_create_processor, 100, 100);
    StatT_Intf_Desc *p = Stat_Intf_Desc_Create();
    Yar_Text_Set(&p->orig_name, "load");
    first->promoted_stats = Kel_Ll_Create();
    Kel_Ll_Append_Tail(first->promoted_stats, p);
    // Set by hand so that the change to 0 after ok can be seen.
    first->saved = 1;
    nd_stat_dbox();
    auto *d = static_cast<HuxT_Dbox *>(first->stat_dbox);
    ASSERT_NE(d, nullptr);
    // The model's stat_dbox is still set, so this call gives a message instead of a second dialog.
    nd_stat_dbox();
    EXPECT_EQ(last_message(), "The node statistics dialog box is already open");

    NdT_Env_State *other = second_window();
    ASSERT_NE(other, nullptr);
    NdT_Model *second = m();
    second->saved = 1;
    // The second window is current at this point. Ok must still change the first model, clear its
    // stat_dbox and leave the second model's saved flag at 1.
    ASSERT_TRUE(drv::press_button(d, "ok"));
    EXPECT_EQ(first->stat_dbox, nullptr);
    EXPECT_EQ(first->saved, 0);
    ASSERT_NE(first->promoted_stats, nullptr);
    EXPECT_EQ(first->promoted_stats->count, 1);
    EXPECT_NE(first->promoted_stats->items[0], p); /* a copy of the dialog's list */
    EXPECT_EQ(second->saved, 1);
    EXPECT_EQ(second->stat_dbox, nullptr);

    /* Open again on the first, then close its window: the dialog goes too. */
    nd_install_env(env);
    first->saved = 1;
    nd_stat_dbox();
    d = static_cast<HuxT_Dbox *>(first->stat_dbox);
    ASSERT_NE(d, nullptr);
    // Cancel must not mark the model changed, so saved stays 1. It also closes the dialog, which
    // is why it is opened once more for the window test.
    ASSERT_TRUE(drv::press_button(d, "cancel"));
    EXPECT_EQ(first->saved, 1);
    nd_stat_dbox();
    d = static_cast<HuxT_Dbox *>(first->stat_dbox);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(closing_window_closes(d, other));
}

TEST_F(Stat, PromotedCaptureModeIsEditedWithTheProbeEditorsDialog) {
    /* The node editor links the statistic dialogs but not the probe editor,
    ** which links both: the first capture mode request has its library
    ** loaded, which registers its dialog with the statistic dialogs. */
    KelT_Ll_Desc *proms = Kel_Ll_Create(), *avail = Kel_Ll_Create();
    StatT_Intf_Desc *p = Stat_Intf_Desc_Create();
    Yar_Text_Set(&p->orig_name, "x");
    Yar_Text_Set(&p->orig_group, "g");
    Yar_Text_Set(&p->prom_name, "px");
    Yar_Text_Set(&p->prom_group, "g");
    Kel_Ll_Append_Tail(proms, p);
    Kel_Ll_Append_Tail(avail, mk_stat("x", "g", 0));
    // A lambda without captures converts to a plain function pointer, so it can serve as both
    // callbacks.
    auto ignore = [](void *, KelT_Ll_Desc *) {};
    HuxT_Dbox *d = Stat_Dbox_Intf_Desc_Open(proms, ignore, ignore, avail, nullptr);
    Stat_Desc_List_Destroy(avail); /* the dialog works on copies */
    Stat_Intf_Desc_List_Destroy(proms);
    ASSERT_NE(d, nullptr);
    // Column 6 of row 0 holds the capture mode. The dialog it opens is titled from the promoted
    // name, "px", not from the original "x".
    ASSERT_TRUE(drv::click_cell(d, "t_stat_pro", 0, 6));
    HuxT_Dbox *cmode = drv::dialog("px.capture mode");
    ASSERT_NE(cmode, nullptr);
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so the check
    // cannot load it itself. A handle still adds a reference, which dlclose gives back.
    void *jostu = dlopen("libjostu.so", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(jostu, nullptr);
    if (jostu) dlclose(jostu);
    /* Its answer reaches the promotion dialog's row. */
    ASSERT_TRUE(drv::press_button(cmode, "ok"));
    EXPECT_EQ(drv::dialog("px.capture mode"), nullptr);
    EXPECT_NE(drv::cell_text(d, "t_stat_pro", 0, 6), "");
}
